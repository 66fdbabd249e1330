// A posted document and its voucher stay in step: the money documents saved
// again through their own services, after a day's bulk run or a single
// posting, and copies of them saved from other workstations.
#include "accounting/tests/MuhFixture.h"
#include "accounting/transfer/TopluMuh.h"

#include "accounts/bank/BankHrk.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/portfolio/CekSenet.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "services/BelgeKilidi.h"

#include <QPushButton>

#include <atomic>
#include <functional>

namespace tornaly::accounting::test {
namespace {

using namespace tornaly::accounts;

const QDate Gun(2026, 5, 4);
const QString Soru = QStringLiteral("Muhasebe Kaydı Yapılsın mı?");

// One kind of money document as its window saves it: made with an amount,
// opened and saved again with another, its stored amount and its hand-over
// after the commit.
struct Belge {
    const char* ad;
    QChar tur;          // the posting kind
    TopluSinif sinif;   // its class in the day's bulk run
    QString fisSorgusu; // its voucher mark, by :N
    std::function<double(double tutar)> yap;
    // Opens the document now and gives its save with the new amount, to run later.
    std::function<std::function<void()>(const Db& on, double no, double tutar)> ac;
    std::function<double(double no)> tutar;
    std::function<void(double no)> aktar;
    QString bozuk; // a statement that takes away an account code its posting needs
    bool toplu = true; // a day's bulk run posts it
};

class KayitliBelgeTest : public MuhTest {
protected:
    void SetUp() override
    {
        MuhTest::SetUp();
        ctx.AktifKullanici.diger10 = QStringLiteral("Y");
        ctx.AktifKullanici.diger09 = QStringLiteral("Y"); // the bank and slips right: deletes them
        ctx.AktifKullanici.diger21 = QStringLiteral("Y"); // the cash right: deletes transfers
        ctx.YerelPara = QStringLiteral("TL");
        db.exec(QStringLiteral("INSERT INTO BANKA (BANKA_KOD, BANKA_ADI) VALUES ('ZB', 'Ziraat')"));
        db.exec(QStringLiteral("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, HESAR_TURU, MUH_CHES) VALUES "
                               "('ZB', '1', '1', '102.01')"));
        db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_ELCEK='102.01'"));
        // Every switch asks: a question after a save that changed a posted document would show.
        db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_KAY='S', C_MUH_KAY='S', S_MUH_KAY='S'"));
        db.exec(QStringLiteral("UPDATE PARAMUH SET C_MUH_KAY='S'"));
        MuhasebeBaglantisiniKur();
    }
    void TearDown() override
    {
        SetMuhasebeEntegre({}, {});
        MuhTest::TearDown();
    }

    double fisi(const Belge& b, double no) const
    {
        return deger(b.fisSorgusu, {{QStringLiteral("N"), no}});
    }
    double fisToplami(double fisNo) const
    {
        return deger(QStringLiteral("SELECT COALESCE(SUM(BORC), 0) FROM FISAYR WHERE FISNO=:F"), {{QStringLiteral("F"), fisNo}});
    }
    TopluMuhSonucu topluCalistir(TopluSinif sinif)
    {
        TopluMuhSecenekleri s;
        s.gun = Gun;
        s.siniflar = {sinif};
        return TopluMuhasebelestir(ctx, db, s);
    }

    QList<Belge> belgeler()
    {
        const auto banka = [this](double tutar) {
            BankaHrkFisi f;
            f.TIP = QStringLiteral("G");
            f.TARIH = Gun;
            BankaHrkaSatiri s;
            s.SIRANO = 1;
            s.BANKA_KOD = QStringLiteral("ZB");
            s.HESAP_NO = QStringLiteral("1");
            s.CARI_KOD = QStringLiteral("C001");
            s.DOVIZ_KODU = QStringLiteral("TL");
            s.BORC = tutar;
            f.satirlar << s;
            return BankaHrkKaydet(ctx, db, f);
        };
        const auto kasa = [this](double tutar) {
            KasaHareketi h;
            h.TARIH = Gun;
            h.HRK_TURU = QLatin1Char('B');
            h.KASAKOD = QStringLiteral("MERKEZ");
            h.KARSIKOD = QStringLiteral("SUBE");
            h.TUTAR = tutar;
            return KasaHareketKaydet(ctx, db, h);
        };
        const auto cari = [this](double tutar) {
            CariHrkFisi f;
            f.TIP = QStringLiteral("V");
            f.TARIH = Gun;
            for (const char* kod : {"C001", "C002"}) {
                CariHrkFisSatiri s;
                s.SIRANO = int(f.satirlar.size()) + 1;
                s.CARI_KOD = QLatin1String(kod);
                (f.satirlar.isEmpty() ? s.BORC : s.ALACAK) = tutar;
                f.satirlar << s;
            }
            return CariHrkFisKaydet(ctx, db, f);
        };
        const auto mahsup = [this](double tutar) {
            MahsupFisi f;
            f.TIP = QStringLiteral("N");
            f.TARIH = Gun;
            MahsupSatiri k;
            k.SIRA_NO = 1;
            k.TIP = QStringLiteral("K");
            k.KOD = QStringLiteral("MERKEZ");
            k.BORC = tutar;
            MahsupSatiri c = k;
            c.SIRA_NO = 2;
            c.TIP = QStringLiteral("C");
            c.KOD = QStringLiteral("C001");
            c.BORC = 0;
            c.ALACAK = tutar;
            f.satirlar << k << c;
            return MahsupFisKaydet(ctx, db, f);
        };
        const auto cek = [this](double tutar) {
            CSBordro b;
            b.B_TUR = QLatin1Char('0');
            b.IS_TUR = QLatin1Char('Y');
            b.BORDROTRH = Gun;
            b.B_CARIKOD = QStringLiteral("C001");
            CSSatir s = CSYeniKagit(ctx, db, b, {});
            s.kart.VADETARIH = Gun.addDays(30);
            s.kart.TUTAR = s.kart.TUTAR_DOVIZ = tutar;
            s.kart.tutarVar = true;
            s.kart.SERI_NO = QStringLiteral("SR1");
            b.satirlar << s;
            return CSBordroKaydet(ctx, db, b);
        };
        return {
            {"bank voucher", QLatin1Char('B'), TopluSinif::Banka,
             QStringLiteral("SELECT COALESCE(FIS_NO, 0) FROM BANKHRK WHERE HRK_NO=:N"), banka,
             [this](const Db& on, double no, double tutar) -> std::function<void()> {
                 BankaHrkFisi f = *BankaHrkOku(on, no);
                 f.satirlar[0].BORC = tutar;
                 f.satirlar[0].BORC_USD = f.satirlar[0].BORC_DVZ = 0;
                 return [this, on, f]() mutable { BankaHrkKaydet(ctx, on, f); };
             },
             [this](double no) {
                 return deger(QStringLiteral("SELECT SUM(BORC) FROM BANKHRKA WHERE HRK_NO=:N"), {{QStringLiteral("N"), no}});
             },
             [this](double no) { BankaHrkMuhasebeyeAktar(ctx, db, *BankaHrkOku(db, no), false); },
             QStringLiteral("UPDATE CARI SET MUH_KOD=NULL WHERE CARI_KOD='C001'")},
            {"cash transfer", QLatin1Char('P'), TopluSinif::Kasa,
             QStringLiteral("SELECT COALESCE(MAX(FIS_NO), 0) FROM KASAHRKT WHERE HRKNO=:N AND REF_TIP='w'"), kasa,
             [this](const Db& on, double no, double tutar) -> std::function<void()> {
                 KasaHareketi h = *KasaHareketOku(on, no, QLatin1Char('B'));
                 h.TUTAR = tutar;
                 h.TUTAR_USD = h.TUTAR_DVZ = 0;
                 return [this, on, h]() mutable { KasaHareketKaydet(ctx, on, h); };
             },
             [this](double no) {
                 return deger(QStringLiteral("SELECT AVG(TUTAR) FROM KASAHRKT WHERE HRKNO=:N AND REF_TIP='w'"),
                              {{QStringLiteral("N"), no}});
             },
             [this](double no) { KasaVirmanMuhasebeyeAktar(ctx, db, no); },
             QStringLiteral("UPDATE KASA SET MUH_KOD=NULL WHERE KASAKOD='SUBE'")},
            {"current-account voucher", QLatin1Char('C'), TopluSinif::Cari,
             QStringLiteral("SELECT COALESCE(FIS_NO, 0) FROM CARIHRKM WHERE CARI_NO=:N"), cari,
             [this](const Db& on, double no, double tutar) -> std::function<void()> {
                 CariHrkFisi f = *CariHrkFisOku(on, no);
                 for (CariHrkFisSatiri& s : f.satirlar) {
                     (s.BORC.toDouble() > 0 ? s.BORC : s.ALACAK) = tutar;
                     s.BORC_USD = s.BORC_DVZ = s.ALACAK_USD = s.ALACAK_DVZ = QVariant();
                 }
                 return [this, on, f]() mutable { CariHrkFisKaydet(ctx, on, f); };
             },
             [this](double no) {
                 return deger(QStringLiteral("SELECT SUM(BORC) FROM CARIHRK WHERE CARI_NO=:N"), {{QStringLiteral("N"), no}});
             },
             [this](double no) { CariHrkMuhasebeyeAktar(ctx, db, *CariHrkFisOku(db, no)); },
             QStringLiteral("UPDATE CARI SET MUH_KOD=NULL WHERE CARI_KOD='C001'")},
            {"offset slip", QLatin1Char('X'), TopluSinif::Cari,
             QStringLiteral("SELECT COALESCE(FIS_NO, 0) FROM FISG WHERE HRK_NO=:N"), mahsup,
             [this](const Db& on, double no, double tutar) -> std::function<void()> {
                 MahsupFisi f = *MahsupFisOku(on, no);
                 f.satirlar[0].BORC = tutar;
                 f.satirlar[1].ALACAK = tutar;
                 for (MahsupSatiri& s : f.satirlar)
                     s.BORC_USD = s.BORC_DVZ = s.ALACAK_USD = s.ALACAK_DVZ = 0;
                 return [this, on, f]() mutable { MahsupFisKaydet(ctx, on, f); };
             },
             [this](double no) {
                 return deger(QStringLiteral("SELECT SUM(BORC) FROM FISGA WHERE HRK_NO=:N"), {{QStringLiteral("N"), no}});
             },
             [this](double no) { MahsupFisMuhasebeyeAktar(ctx, db, *MahsupFisOku(db, no)); },
             QStringLiteral("UPDATE CARI SET MUH_KOD=NULL WHERE CARI_KOD='C001'"), false},
            {"cheque slip", QLatin1Char('E'), TopluSinif::CekSenet,
             QStringLiteral("SELECT COALESCE(FIS_NO, 0) FROM CSBORDRO WHERE BORDRONO=:N"), cek,
             [this](const Db& on, double no, double tutar) -> std::function<void()> {
                 CSBordro b = *CSBordroOku(on, no);
                 b.satirlar[0].kart.TUTAR = b.satirlar[0].kart.TUTAR_DOVIZ = tutar;
                 b.satirlar[0].kart.TUTAR_USD = 0;
                 return [this, on, b]() mutable { CSBordroKaydet(ctx, on, b); };
             },
             [this](double no) {
                 return deger(QStringLiteral("SELECT SUM(TUTAR) FROM CSBORAYR WHERE BORDRONO=:N"), {{QStringLiteral("N"), no}});
             },
             [this](double no) { CSBordroMuhasebeyeAktar(ctx, db, no); },
             QStringLiteral("UPDATE CARI SET MUH_KOD=NULL WHERE CARI_KOD='C001'")},
        };
    }

    // The refusal a save gave, empty when it saved.
    static QString reddi(const std::function<void()>& kaydet)
    {
        try {
            kaydet();
        } catch (const IslemReddi& e) {
            return e.text();
        }
        return {};
    }
};

// The offset slip keeps its own wording of the same refusal.
bool topluReddi(const QString& metin) { return metin.startsWith(QStringLiteral("Uyarı: Bu Kayıt Toplu Muhasebeleştirilmiştir.")); }

TEST_F(KayitliBelgeTest, ADocumentInADaysBulkVoucherIsNotChangedBehindIt)
{
    for (const Belge& b : belgeler()) {
        if (!b.toplu)
            continue;
        SCOPED_TRACE(b.ad);
        const double no = b.yap(1000);
        const double diger = b.yap(300);
        // A copy opened before the run and saved after it.
        const auto acikKopya = b.ac(db, no, 7000);
        const auto r = topluCalistir(b.sinif);
        ASSERT_FALSE(r.siniflar.isEmpty()) << r.hatalar.join(QLatin1Char('\n')).toStdString();
        const double fis = fisi(b, no);
        ASSERT_GT(fis, 0);
        ASSERT_EQ(fisi(b, diger), fis);
        const QStringList fisSatirlari = satirlar(fis);

        messages.clear();
        EXPECT_TRUE(topluReddi(reddi([&] { b.ac(db, no, 5000)(); })));
        EXPECT_TRUE(topluReddi(reddi(acikKopya)));
        // Nothing was written: the document, its voucher and its mark are as they were.
        EXPECT_DOUBLE_EQ(b.tutar(no), 1000);
        EXPECT_EQ(satirlar(fis), fisSatirlari);
        EXPECT_EQ(fisi(b, no), fis);
        EXPECT_FALSE(messages.contains(Soru));
    }
}

TEST_F(KayitliBelgeTest, ADocumentPostedAloneHasItsVoucherRebuiltByItsSave)
{
    for (const Belge& b : belgeler()) {
        SCOPED_TRACE(b.ad);
        const double no = b.yap(1000);
        ASSERT_EQ(post(b.tur, no).sonuc, MuhasebeSonucu::Yazildi);
        const double fis = fisi(b, no);
        ASSERT_GT(fis, 0);
        ASSERT_DOUBLE_EQ(fisToplami(fis), 1000);

        messages.clear();
        EXPECT_EQ(reddi([&] { b.ac(db, no, 1500)(); }), QString());
        b.aktar(no);
        // The same voucher follows the document, and nobody was asked.
        EXPECT_DOUBLE_EQ(b.tutar(no), 1500);
        EXPECT_EQ(fisi(b, no), fis);
        EXPECT_DOUBLE_EQ(fisToplami(fis), 1500);
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS")), 1);
        EXPECT_FALSE(messages.contains(Soru));

        // A posting the save cannot make refuses the whole save.
        db.exec(b.bozuk);
        EXPECT_FALSE(reddi([&] { b.ac(db, no, 2000)(); }).isEmpty());
        EXPECT_DOUBLE_EQ(b.tutar(no), 1500);
        EXPECT_DOUBLE_EQ(fisToplami(fis), 1500);
        EXPECT_FALSE(messages.contains(Soru));

        // The next kind starts from an empty ledger and its codes back.
        db.exec(QStringLiteral("UPDATE CARI SET MUH_KOD='120.01' WHERE CARI_KOD='C001'"));
        db.exec(QStringLiteral("UPDATE KASA SET MUH_KOD='100.02' WHERE KASAKOD='SUBE'"));
        MuhFisSil(ctx, db, fis);
    }
}

TEST_F(KayitliBelgeTest, AnOlderCopyOrACopyOfADeletedDocumentIsRefused)
{
    const QList<Belge> l = belgeler();
    const QList<std::function<void(double)>> sil{
        [this](double no) { BankaHrkSil(ctx, db, no); },
        [this](double no) { KasaHareketSil(ctx, db, no); },
        [this](double no) { CariHrkFisSil(ctx, db, no); },
        [this](double no) { MahsupFisSil(ctx, db, no); },
        [this](double no) { CSBordroSil(ctx, db, no); },
    };
    ASSERT_EQ(l.size(), sil.size());
    for (int i = 0; i < l.size(); ++i) {
        const Belge& b = l.at(i);
        SCOPED_TRACE(b.ad);
        const double no = b.yap(1000);
        // Workstations A and B open the document; B saves first, then A.
        const auto a = b.ac(db, no, 3000);
        b.ac(db, no, 2000)();
        EXPECT_EQ(reddi(a), KayitEskiKopyaMesaji());
        EXPECT_DOUBLE_EQ(b.tutar(no), 2000);
        // A copy saved twice from the same window goes on from its own save.
        auto ayniPencere = b.ac(db, no, 2500);
        ayniPencere();
        EXPECT_EQ(reddi(ayniPencere), QString());
        EXPECT_DOUBLE_EQ(b.tutar(no), 2500);

        const auto silinen = b.ac(db, no, 4000);
        sil.at(i)(no);
        EXPECT_EQ(reddi(silinen), KayitSilinmisMesaji());
        EXPECT_DOUBLE_EQ(b.tutar(no), 0);
    }
}

// The bank voucher's window, as the cashier uses it on a posted voucher: one
// posted alone saves with its voucher rebuilt, one inside the day's bulk
// voucher is refused and stays open with the change; nobody is asked to post
// a document its save already changed.
TEST_F(KayitliBelgeTest, APostedBankVoucherSavedFromItsWindow)
{
    ctx.AktifKullanici.diger09 = QStringLiteral("Y"); // the cashier's bank right
    const Belge banka = belgeler().at(0);
    struct Durum {
        const char* ad;
        bool toplu;
        bool kaydedilir;
    };
    for (const Durum& d : {Durum{"posted alone", false, true}, Durum{"in the bulk voucher", true, false}}) {
        SCOPED_TRACE(d.ad);
        const double no = banka.yap(1000);
        if (d.toplu) {
            banka.yap(300);
            ASSERT_FALSE(topluCalistir(TopluSinif::Banka).siniflar.isEmpty());
        } else {
            ASSERT_EQ(post(QLatin1Char('B'), no).sonuc, MuhasebeSonucu::Yazildi);
        }
        const double fis = fisi(banka, no);
        ASSERT_GT(fis, 0);
        const QStringList fisSatirlari = satirlar(fis);

        TFormBankaHrk f(ctx, *BankaHrkOku(db, no));
        f.show();
        ASSERT_TRUE(f.hucreYaz(0, TFormBankaHrk::K_BORC, QStringLiteral("1.500,00")));
        messages.clear();
        f.BtnKaydet->click();
        EXPECT_FALSE(messages.contains(Soru)) << messages.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fisi(banka, no), fis);
        if (d.kaydedilir) {
            EXPECT_FALSE(f.isVisible()) << messages.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_DOUBLE_EQ(banka.tutar(no), 1500);
            EXPECT_DOUBLE_EQ(fisToplami(fis), 1500);
        } else {
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(topluReddi(messages.lastText()));
            EXPECT_DOUBLE_EQ(banka.tutar(no), 1000);
            EXPECT_EQ(satirlar(fis), fisSatirlari);
            f.reject();
        }
    }
}

// A cash transfer as eight workstations and a posting meet it: the rows are
// locked before they are read again, so its pair stays one pair and a
// posting made meanwhile is never deleted behind its voucher.
TEST_F(KayitliBelgeTest, ACashTransferSavedOrDeletedAgainstAnotherWorkstation)
{
    KasaHareketi h;
    h.TARIH = Gun;
    h.HRK_TURU = QLatin1Char('V');
    h.KASAKOD = QStringLiteral("MERKEZ");
    h.KARSIKOD = QStringLiteral("SUBE");
    h.TUTAR = 1000;
    const double no = KasaHareketKaydet(ctx, db, h);
    const KasaHareketi acilan = *KasaHareketOku(db, no, QLatin1Char('V'));

    // Eight workstations save the copy they opened at once: one wins, the rest are told.
    std::atomic<int> kaydeden{0};
    const QStringList hatalar = tornaly::test::OnWorkstations(database->profile(), 8, [&](const Db& own, int k) {
        SessionContext c = ctx;
        c.Database1 = own;
        KasaHareketi kopya = acilan;
        kopya.TUTAR = 1000 + 100 * (k + 1);
        kopya.TUTAR_USD = kopya.TUTAR_DVZ = 0;
        try {
            KasaHareketKaydet(c, own, kopya);
            ++kaydeden;
        } catch (const IslemReddi& e) {
            if (e.text() != KayitEskiKopyaMesaji())
                throw;
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Busy)
                throw;
        }
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kaydeden.load(), 1);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE HRKNO=:N"), {{QStringLiteral("N"), no}}), 2);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(DISTINCT TUTAR) FROM KASAHRKT WHERE HRKNO=:N"), {{QStringLiteral("N"), no}}), 1);
    EXPECT_DOUBLE_EQ(KasaBakiye(db, QStringLiteral("MERKEZ")) + KasaBakiye(db, QStringLiteral("SUBE")), 0);

    // The list shows it unposted; another workstation posts it; the delete is refused.
    const KasaHareketi listede = *KasaHareketOku(db, no, QLatin1Char('V'));
    ASSERT_FALSE(MuhasebelesmisMi(listede.FIS_NO));
    const Db baska = database->open(QStringLiteral("baska"));
    ASSERT_EQ(post(QLatin1Char('P'), no, false, &baska).sonuc, MuhasebeSonucu::Yazildi);
    EXPECT_EQ(reddi([&] { KasaHareketSil(ctx, db, no); }), QStringLiteral("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE HRKNO=:N AND FIS_NO > 0"), {{QStringLiteral("N"), no}}), 2);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS")), 1);
}

} // namespace
} // namespace tornaly::accounting::test
