// A card deleted by one workstation while another saves a document that names
// it: either the document is saved and the delete is refused, or the card is
// deleted and the save is refused; no row ever names a card that is gone.
// On PostgreSQL the two run at once on two connections, and the order is
// made explicit: the first holds its transaction open until the server shows
// the second waiting for its lock. SQLite runs one write transaction at a
// time, so there the second simply follows the first.
#include "accounting/check/DefterKontrol.h"
#include "accounting/tests/DefterKartlari.h"
#include "accounts/bank/Banka.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cards/CariKart.h"
#include "accounts/cash/Kasa.h"
#include "accounts/portfolio/CekSenet.h"
#include "guard/SatirKontrol.h"
#include "personnel/Personel.h"
#include "invoicing/purchases/Alis.h"
#include "reports/ReportsSchema.h"
#include "stock/cards/StokKart.h"
#include "stock/slips/StokFisi.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "workshop/pdi/BelgeForm.h"
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/workorders/WorkOrders.h"

#include <atomic>
#include <thread>

using namespace tornaly;

namespace {

using tornaly::text::S;

const QDate KsGun(2026, 3, 10);

// One card kind against one document that names it.
struct KartBelgeYarisi {
    const char* ad;
    // Fills a document naming the card, as a window does when the card is
    // picked; the returned step saves it (throws IslemReddi when refused).
    std::function<std::function<void()>(const SessionContext&, const Db&)> belgeHazirla;
    std::function<QString(const SessionContext&, const Db&)> kartSil;  // the refusal, empty when deleted
    QString belgeReddi; // the save's refusal once the card is gone
    QString silmeReddi; // the delete's refusal once the document is there
    QString kartSayisi; // SELECT COUNT(*) of the card
    QString belgeSayisi; // SELECT COUNT(*) of the rows the document wrote naming the card
};

// The refusal an operation ended with, or empty when it went through.
QString reddi(const std::function<void()>& is)
{
    try {
        is();
        return {};
    } catch (const IslemReddi& e) {
        return e.text();
    }
}

class KartSilmeTest : public test::DbTest, public ::testing::WithParamInterface<int> {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        test::DefterBaglami(ctx, db);
        ctx.AktifKullanici.cari = S("Y");
        ctx.AktifKullanici.stok = S("Y");
        ctx.AktifKullanici.diger21 = S("Y");
        for (const char* k : {"100.01", "100.02", "102.01", "120.01", "320.01"})
            db.exec(S("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR) VALUES (:K, :K, 1, 10, 100)"),
                    {{S("K"), S(k)}});
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES ('R1', 'Yarış', '120.01')"));
        test::KasalarVeBanka(ctx, db);
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, ALIS_FYT_TL, SAT_FYT_TL) "
                  "VALUES (1, 'P-1', 'Parça', 'P', 20, 10, 20)"));
        db.exec(S("UPDATE NEWSTOK SET YENINO=2"));
        // The workshop's cards: a person, a vehicle, and a model no vehicle has
        // (so that only the documents below hold it).
        ctx.AktifKullanici.per_kod = S("YP1");
        db.exec(S("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI) VALUES ('YP1', 'Yarış Usta')"));
        for (const char* m : {"YRSARAC", "YRS"})
            db.exec(S("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1) "
                      "VALUES (:M, :M, 'VARNEK', 'SEDAN', 'VS1')"),
                    {{S("M"), S(m)}});
        db.exec(S("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH) VALUES ('VF1YARIS', 'YRSARAC', 2024)"));
    }

    int say(const Db& c, const QString& sql)
    {
        Query q(c, sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }

    static std::function<void()> bankaFisi(const SessionContext& c, const Db& d)
    {
        accounts::BankaHrkFisi f;
        f.TIP = S("G");
        f.TARIH = KsGun;
        accounts::BankaHrkaSatiri s;
        s.SIRANO = 1;
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.BORC = 100;
        s.CARI_KOD = S("R1");
        s.DOVIZ_KODU = S("TL");
        f.satirlar << s;
        return [c, d, f]() mutable { accounts::BankaHrkKaydet(c, d, f); };
    }

    static std::function<void()> stokFisi(const SessionContext& c, const Db& d)
    {
        stock::StokFisi f = stock::YeniStokFisi(c, d, u'D');
        f.TARIH = QDateTime(KsGun, QTime(0, 0));
        f.ACIKLAMA1 = S("Yarış");
        f.GIRDEPO = S("1");
        const int i = stock::StokFisineEkle(c, f, *stock::StokKartiOzeti(d, 1), {2, std::nullopt, true});
        f.satirlar[i].FIYAT = 10;
        return [c, d, f]() mutable { stock::StokFisiKaydet(c, d, f); };
    }

    static std::function<void()> alis(const SessionContext& c, const Db& d)
    {
        invoicing::AlisBelge b = invoicing::YeniAlis(c, d, 3);
        invoicing::AlisCariAta(c, d, b, S("R1"));
        b.set(S("FATIRSNO"), S("A-1"));
        b.set(S("FATARIH"), QDateTime(KsGun, QTime(0, 0)));
        b.set(S("IRS_NO"), S("A-1"));
        b.set(S("IRSTARIH"), QDateTime(KsGun, QTime(0, 0)));
        invoicing::AlisSatir l;
        l.SIRANO = b.yeniSiraNo();
        l.STOK_NO = 1;
        l.STOK_KODU = S("P-1");
        l.STOK_ADI = S("Parça");
        l.DEPO_KODU = S("1");
        l.MIKTAR = 2;
        l.FIYAT_TL = 20;
        l.KDV = 20;
        b.satirlar << l;
        return [c, d, b]() mutable { invoicing::AlisKaydet(c, d, b); };
    }

    static std::function<void()> kasaVirmani(const SessionContext& c, const Db& d)
    {
        accounts::KasaHareketi v;
        v.TARIH = KsGun;
        v.HRK_TURU = u'B';
        v.KASAKOD = S("MERKEZ");
        v.KARSIKOD = S("SUBE");
        v.TUTAR = 200;
        return [c, d, v]() mutable { accounts::KasaHareketKaydet(c, d, v); };
    }

    // A new work order as the reception fills it: customer, vehicle, model
    // and the clerk's person.
    static std::function<void()> isEmri(const SessionContext& c, const Db& d)
    {
        QVariantMap r = workshop::YeniIsEmriSatiri(d, c);
        r[S("IE_TIP")] = S("A");
        r[S("SASI_NO")] = S("VF1YARIS");
        r[S("PLAKA_NO")] = S("34YR01");
        r[S("CARI_KOD")] = S("R1");
        r[S("ARAC_TIP")] = S("YRS");
        r[S("KM")] = 1000.0;
        r[S("TESLIM_TRH")] = QDateTime(QDate(2024, 5, 2), QTime(0, 0));
        return [c, d, r]() mutable {
            if (workshop::IsEmriKaydet(d, c, r, true, 0, {}, 0) != workshop::KayitSonucu::Kaydedildi)
                throw IslemReddi(S("(iş emri saklanmadı)"));
        };
    }

    // A vehicle document filled from the vehicle, for the customer, by the clerk.
    static std::function<void()> aracBelgesi(const SessionContext& c, const Db& d)
    {
        workshop::BelgeFormKaydi b = workshop::BelgeFormYeni(d, c, 1);
        b.row[S("BEL_SASE_NO")] = S("VF1YARIS");
        b.row[S("BEL_MODEL")] = S("YRS");
        b.row[S("BEL_CARI_KOD")] = S("R1");
        b.row[S("BEL_ONAY_PER")] = S("YP1");
        return [c, d, b]() mutable { workshop::BelgeFormKaydet(d, c, b); };
    }

    // An own cheque given to the customer, drawn on bank account ZB / 100.
    static std::function<void()> cekBordrosu(const SessionContext& c, const Db& d)
    {
        accounts::CSBordro b;
        b.B_TUR = QLatin1Char('1');
        b.IS_TUR = QLatin1Char('Y');
        b.BORDROTRH = KsGun;
        b.B_CARIKOD = S("R1");
        accounts::CSSatir k = accounts::CSYeniKagit(c, d, b, {});
        k.kart.VADETARIH = KsGun.addDays(30);
        k.kart.TUTAR = 500;
        k.kart.TUTAR_DOVIZ = 500;
        k.kart.tutarVar = true;
        k.kart.SERI_NO = S("YR-1");
        k.kart.BANKA_KOD = S("ZB");
        k.kart.HESAP_NO = S("100");
        b.satirlar << k;
        return [c, d, b]() mutable { accounts::CSBordroYaz(c, d, b); };
    }

public:
    static QList<KartBelgeYarisi> yarislar()
    {
        const auto cariSil = [](const SessionContext& c, const Db& d) {
            return reddi([&] { accounts::CariSil(c, d, S("R1")); });
        };
        const auto stokSil = [](const SessionContext& c, const Db& d) { return stock::StokKartiSil(c, d, 1); };
        const QString cariVar = S("SELECT COUNT(*) FROM CARI WHERE CARI_KOD = 'R1'");
        const QString stokVar = S("SELECT COUNT(*) FROM STOK WHERE STOK_NO = 1");
        const auto aracSil = [](const SessionContext&, const Db& d) { return workshop::AracSil(d, S("VF1YARIS")); };
        const auto modelSil = [](const SessionContext&, const Db& d) { return workshop::ModelSil(d, S("YRS")); };
        const auto personelSil = [](const SessionContext&, const Db& d) { return PersonelSil(d, S("YP1")); };
        const QString aracVar = S("SELECT COUNT(*) FROM ARAC WHERE SASE_NO = 'VF1YARIS'");
        const QString modelVar = S("SELECT COUNT(*) FROM MODEL WHERE ARC_MODEL_KODU = 'YRS'");
        const QString personelVar = S("SELECT COUNT(*) FROM ISCIUSTA WHERE ISCI_KOD = 'YP1'");
        return {
            {"customer against a bank voucher", &bankaFisi,
             cariSil, S("Cari kart bulunamadı: R1"), accounts::CariHareketVarText(), cariVar,
             S("SELECT COUNT(*) FROM BANKHRKA WHERE CARI_KOD = 'R1'")},
            {"customer against a purchase", &alis, cariSil, S("Cari kart bulunamadı: R1"),
             accounts::CariHareketVarText(), cariVar, S("SELECT COUNT(*) FROM CARIHRK WHERE CARI_KOD = 'R1'")},
            {"part against a purchase", &alis, stokSil, S("Stok kartı bulunamadı: P-1"), stock::HareketliStokMesaji(),
             stokVar, S("SELECT COUNT(*) FROM DEPOHRK WHERE STOK_NO = 1")},
            {"part against a stock slip", &stokFisi, stokSil, S("Stok kartı bulunamadı: P-1"),
             stock::HareketliStokMesaji(), stokVar, S("SELECT COUNT(*) FROM DEPOHRK WHERE STOK_NO = 1")},
            {"cash box against a cash transfer", &kasaVirmani,
             [](const SessionContext&, const Db& d) { return reddi([&] { accounts::KasaSil(d, S("SUBE")); }); },
             S("Kasa kartı bulunamadı: SUBE"), accounts::KasaHareketVarText(),
             S("SELECT COUNT(*) FROM KASA WHERE KASAKOD = 'SUBE'"),
             S("SELECT COUNT(*) FROM KASAHRKT WHERE KASAKOD = 'SUBE'")},
            {"bank account against a bank voucher", &bankaFisi,
             [](const SessionContext&, const Db& d) {
                 return reddi([&] { accounts::BankaHesabiSil(d, S("ZB"), S("100")); });
             },
             S("Banka hesabı bulunamadı: ZB / 100"), accounts::BankaHesapHareketVarText(),
             S("SELECT COUNT(*) FROM BANKAYR WHERE BANKA_KOD = 'ZB' AND HESAP_NO = '100'"),
             S("SELECT COUNT(*) FROM BANKHRKA WHERE BANKA_KOD = 'ZB' AND HESAP_NO = '100'")},
            {"customer against a work order", &isEmri, cariSil, S("Cari kart bulunamadı: R1"),
             accounts::CariHareketVarText(), cariVar, S("SELECT COUNT(*) FROM ISEMRI WHERE CARI_KOD = 'R1'")},
            {"vehicle against a work order", &isEmri, aracSil, S("Araç kartı bulunamadı: VF1YARIS"),
             workshop::AracKullanildiMetni(), aracVar, S("SELECT COUNT(*) FROM ISEMRI WHERE SASI_NO = 'VF1YARIS'")},
            {"model against a work order", &isEmri, modelSil, S("Model kartı bulunamadı: YRS"),
             workshop::ModelKullanildiMetni(), modelVar, S("SELECT COUNT(*) FROM ISEMRI WHERE ARAC_TIP = 'YRS'")},
            {"person against a work order", &isEmri, personelSil, S("Personel kartı bulunamadı: YP1"),
             PersonelKullanildiMetni(), personelVar, S("SELECT COUNT(*) FROM ISEMRI WHERE PER_KOD = 'YP1'")},
            {"customer against a vehicle document", &aracBelgesi, cariSil, S("Cari kart bulunamadı: R1"),
             accounts::CariHareketVarText(), cariVar, S("SELECT COUNT(*) FROM BELGEFORM WHERE BEL_CARI_KOD = 'R1'")},
            {"vehicle against a vehicle document", &aracBelgesi, aracSil, S("Araç kartı bulunamadı: VF1YARIS"),
             workshop::AracKullanildiMetni(), aracVar,
             S("SELECT COUNT(*) FROM BELGEFORM WHERE BEL_SASE_NO = 'VF1YARIS'")},
            {"model against a vehicle document", &aracBelgesi, modelSil, S("Model kartı bulunamadı: YRS"),
             workshop::ModelKullanildiMetni(), modelVar, S("SELECT COUNT(*) FROM BELGEFORM WHERE BEL_MODEL = 'YRS'")},
            {"person against a vehicle document", &aracBelgesi, personelSil, S("Personel kartı bulunamadı: YP1"),
             PersonelKullanildiMetni(), personelVar,
             S("SELECT COUNT(*) FROM BELGEFORM WHERE BEL_PER_KOD = 'YP1' OR BEL_ONAY_PER = 'YP1'")},
            {"customer against a cheque slip", &cekBordrosu, cariSil, S("Cari kart bulunamadı: R1"),
             accounts::CariHareketVarText(), cariVar, S("SELECT COUNT(*) FROM CSBORAYR WHERE CARIKOD = 'R1'")},
            {"bank account against a cheque slip", &cekBordrosu,
             [](const SessionContext&, const Db& d) {
                 return reddi([&] { accounts::BankaHesabiSil(d, S("ZB"), S("100")); });
             },
             S("Banka hesabı bulunamadı: ZB / 100"), accounts::BankaHesapHareketVarText(),
             S("SELECT COUNT(*) FROM BANKAYR WHERE BANKA_KOD = 'ZB' AND HESAP_NO = '100'"),
             S("SELECT COUNT(*) FROM CSKART WHERE BANKA_KOD = 'ZB' AND HESAP_NO = '100'")},
        };
    }

    // Runs `ilk` on `birinci` inside a transaction it keeps open, then
    // `ikinci` on a connection of its own on another thread; once the server
    // shows that connection waiting for a lock (or it has ended without
    // waiting), the first transaction commits. Returns what the second said.
    QString ustUste(const std::function<void(const Db&)>& ilk, const std::function<QString(const Db&)>& ikinci)
    {
        const Db birinci = database->open(S("yaris_birinci"));
        QString ikincininSonucu;
        {
            Transaction tx(birinci);
            ilk(birinci);
            std::atomic<qint64> pid{0};
            std::atomic<bool> bitti{false};
            std::thread is([&] {
                const QString ad = S("yaris_ikinci");
                try {
                    const Db c = database->open(ad);
                    // It waits for the first as long as the first holds its
                    // rows: however late the check below sees it waiting.
                    c.exec(S("SET lock_timeout = 0"));
                    Query p(c, S("SELECT pg_backend_pid()"));
                    p.exec();
                    p.next();
                    pid = p.value(0).toLongLong();
                    ikincininSonucu = ikinci(c);
                } catch (const std::exception& e) {
                    ikincininSonucu = S("(hata) ") + QString::fromUtf8(e.what());
                }
                Db::close(ad);
                bitti = true;
            });
            bool bekliyor = false;
            while (!bitti && !bekliyor) {
                if (pid != 0) {
                    Query q(db, S("SELECT wait_event_type FROM pg_stat_activity WHERE pid = :P"));
                    q.bind(S("P"), pid.load()).exec();
                    bekliyor = q.next() && q.value(0).toString() == QLatin1String("Lock");
                }
                if (!bekliyor)
                    std::this_thread::yield();
            }
            tx.commit();
            is.join();
            EXPECT_TRUE(bekliyor) << "the second workstation never waited for the first";
        }
        Db::close(S("yaris_birinci"));
        return ikincininSonucu;
    }

    // The session of a workstation working on connection `c`.
    SessionContext baglam(const Db& c) const
    {
        SessionContext k = ctx;
        k.Database1 = c;
        return k;
    }

    void defterTemiz()
    {
        const auto bulgular = accounting::DefterleriKontrolEt(ctx, db).bulgular;
        QStringList metin;
        for (const auto& b : bulgular)
            metin << b.metin();
        EXPECT_TRUE(bulgular.isEmpty()) << metin.join(S("\n")).toStdString();
    }
};

// The document is saved first and holds the card while the delete starts:
// the delete waits, then finds the document and is refused.
TEST_P(KartSilmeTest, ADeleteThatWaitedForADocumentSeesItAndIsRefused)
{
    const KartBelgeYarisi y = yarislar().at(GetParam());
    SCOPED_TRACE(y.ad);
    QString silme;
    if (db.backend() == Backend::PostgreSQL) {
        silme = ustUste([&](const Db& c) { y.belgeHazirla(baglam(c), c)(); },
                        [&](const Db& c) { return y.kartSil(baglam(c), c); });
    } else {
        y.belgeHazirla(ctx, db)();
        silme = y.kartSil(ctx, db);
    }
    EXPECT_EQ(silme, y.silmeReddi);
    EXPECT_EQ(say(db, y.kartSayisi), 1);
    EXPECT_GT(say(db, y.belgeSayisi), 0);
    defterTemiz();
}

// The card is deleted first and the save starts while the delete holds it:
// the save waits, then finds the card gone and is refused, writing nothing.
TEST_P(KartSilmeTest, ASaveThatWaitedForADeleteFindsTheCardGoneAndIsRefused)
{
    const KartBelgeYarisi y = yarislar().at(GetParam());
    SCOPED_TRACE(y.ad);
    QString kayit;
    if (db.backend() == Backend::PostgreSQL) {
        // The document is filled while the card is there, and saved once the delete holds the card.
        kayit = ustUste([&](const Db& c) { EXPECT_EQ(y.kartSil(baglam(c), c), QString()); },
                        [&](const Db& c) {
                            const SessionContext k = baglam(c);
                            return reddi([&] { y.belgeHazirla(k, c)(); });
                        });
    } else {
        const std::function<void()> kaydet = y.belgeHazirla(ctx, db);
        EXPECT_EQ(y.kartSil(ctx, db), QString());
        kayit = reddi(kaydet);
    }
    EXPECT_EQ(kayit, y.belgeReddi);
    EXPECT_EQ(say(db, y.kartSayisi), 0);
    EXPECT_EQ(say(db, y.belgeSayisi), 0);
    defterTemiz();
}

INSTANTIATE_TEST_SUITE_P(EveryCardADocumentNames, KartSilmeTest,
                         ::testing::Range(0, int(KartSilmeTest::yarislar().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             QString ad = QString::fromLatin1(KartSilmeTest::yarislar().at(i.param).ad);
                             ad.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return ad.toStdString();
                         });

// The cards a save names are asked kind by kind, many at once; what is
// refused is still the first card missing in the order the document names
// them, and a card named twice, blank or with spaces around is taken as
// one card by card did.
class KartlarVarTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        for (const char* k : {"R1", "R2"})
            db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, :K)"), {{S("K"), S(k)}});
        Transaction tx(db);
        for (int i = 1; i <= 600; ++i)
            db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR) VALUES (:N, :K, :K)"),
                    {{S("N"), i}, {S("K"), S("P-%1").arg(i)}});
        tx.commit();
    }
    QString dene(const QList<KartAnahtari>& kartlar)
    {
        Transaction tx(db);
        const QString r = reddi([&] { KartlarVar(db, kartlar); });
        tx.rollback();
        return r;
    }
    static KartAnahtari cari(const char* kod) { return {KartTuru::Cari, S(kod), {}, {}}; }
    static KartAnahtari stok(int no) { return {KartTuru::Stok, double(no), {}, S("P-%1").arg(no)}; }
};

TEST_F(KartlarVarTest, TheFirstCardMissingInTheOrderNamedIsRefused)
{
    QList<KartAnahtari> hepsi; // 600 parts: more than one statement holds
    for (int i = 600; i >= 1; --i)
        hepsi << stok(i);
    QList<KartAnahtari> ortadaEksik = hepsi;
    ortadaEksik.insert(550, stok(9999));
    const struct {
        const char* ad;
        QList<KartAnahtari> kartlar;
        QString reddi;
    } durumlar[] = {
        {"every card there", {cari("R1"), stok(1), stok(2), cari("R2"), stok(3)}, {}},
        {"named twice, blank, spaces around", {cari("R1"), stok(1), cari("R1"), stok(1), cari(""), stok(0), cari(" R2 ")}, {}},
        {"a part, then a customer missing", {cari("R1"), stok(1), stok(9999), cari("YOK"), stok(2)},
         S("Stok kartı bulunamadı: P-9999")},
        {"a customer, then a part missing", {stok(1), cari("YOK"), stok(9999)}, S("Cari kart bulunamadı: YOK")},
        {"the customer's code in another case", {cari("r1")}, S("Cari kart bulunamadı: r1")},
        {"600 parts", hepsi, {}},
        {"one missing among 600 parts", ortadaEksik, S("Stok kartı bulunamadı: P-9999")},
        {"the missing one past the first statement", hepsi + QList<KartAnahtari>{cari("YOK"), stok(8888)},
         S("Cari kart bulunamadı: YOK")},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(dene(d.kartlar), d.reddi);
    }
}

} // namespace
