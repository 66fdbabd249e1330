#include "PortfoyFixture.h"
#include "accounts/closing/BorcKapama.h"
#include "accounts/vouchers/CariHrkFis.h"

#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "services/MuhasebeEntegre.h"

using namespace tornaly;
using namespace tornaly::accounts;
using test::S;
using test::kGun;

namespace {


QChar H(const char* s) { return QString::fromUtf8(s).at(0); }

// Every movement of a paper picked from the portfolio, written out by hand:
// the statuses it takes, the status it gives and the rows it mirrors.
struct Gecis {
    const char* tur;
    const char* is;
    const char* sahip;
    const char* giris;
    const char* yeni;
    const char* cariTur;   // CRHRK_TUR, "" when no current-account row
    const char* cariTaraf; // B or A
    const char* cariMetin;
    const char* bankaTip;  // BANKHRKA.TIP, "" when none
    const char* bankaTaraf;
    const char* bankaMetin;
    const char* kasa;      // KASAHRKT.TIP, "" when none
};

const Gecis kGecisler[] = {
    {"1", "Y", "M", "P", "C", "Ç", "B", " Nolu Bordro ile çıkan çekimiz", "", "", "", ""},
    {"2", "Y", "M", "P", "V", "", "", "", "I", "B", " Nolu Bordro ile tahsile verilen çek", ""},
    {"3", "Y", "M", "P", "B", "", "", "", "T", "B", "  Nolu Bordro ile teminata verilen çek", ""},
    {"4", "0", "M", "PK9", "I", "D", "B", " Nolu Bordro ile Borç Dekontu (çek iadesi)", "", "", "", ""},
    {"4", "1", "M", "PK9", "T", "", "", "", "", "", "", "B"},
    {"4", "2", "M", "BV", "T", "", "", "", "V", "V", "", ""},
    {"4", "3", "M", "BV", "K", "", "", "", "I", "A", " Nolu Bordro ile karşılıksız çek iadesi", ""},
    {"4", "4", "M", "P", "K", "", "", "", "", "", "", ""},
    {"4", "5", "M", "C", "K", "D", "A", " Nolu Bordro ile  Alacak Dekontu(karşılıksız çek iadesi)", "", "", "", ""},
    {"4", "6", "M", "BV", "P", "", "", "", "I", "A", " Nolu Bordro ile portfoye çek iadesi", ""},
    {"4", "7", "M", "C", "P", "D", "A", " Nolu Bordro ile  Alacak Dekontu(portföye çek iadesi)", "", "", "", ""},
    {"4", "8", "M", "C", "T", "", "", "", "", "", "", ""},
    {"4", "9", "M", "K", "9", "", "", "", "", "", "", ""},
    {"5", "0", "F", "P", "I", "D", "A", " Nolu Bordro ile çek çıkışı", "", "", "", ""},
    {"5", "1", "F", "P", "T", "", "", "", "I", "A", " Nolu Bordro ile Çekimizin Tahsili", ""},
    {"7", "Y", "M", "P", "C", "E", "B", " Nolu Bordro ile senet çıkışı", "", "", "", ""},
    {"8", "Y", "M", "P", "V", "", "", "", "I", "B", " Nolu Bordro ile tahsile verilen senet", ""},
    {"9", "Y", "M", "P", "B", "", "", "", "T", "B", "  Nolu Bordro ile teminata verilen senet", ""},
    {"L", "0", "M", "PK9", "I", "D", "B", " Nolu Bordro ile Borç Dekontu (senet iadesi)", "", "", "", ""},
    {"L", "1", "M", "PK9", "T", "", "", "", "", "", "", "B"},
    {"L", "2", "M", "BV", "T", "", "", "", "V", "V", "", ""},
    {"L", "3", "M", "BV", "K", "", "", "", "I", "A", " Nolu Bordro ile protestolu senet iadesi", ""},
    {"L", "4", "M", "P", "K", "", "", "", "", "", "", ""},
    {"L", "5", "M", "C", "K", "D", "A", " Nolu Bordro ile  Alacak Dekontu(protestolu senet iadesi)", "", "", "", ""},
    {"L", "6", "M", "BV", "P", "", "", "", "I", "A", " Nolu Bordro ile portfoye senet iadesi", ""},
    {"L", "7", "M", "C", "P", "D", "A", " Nolu Bordro ile  Alacak Dekontu(portföye senet iadesi)", "", "", "", ""},
    {"L", "8", "M", "C", "T", "", "", "", "", "", "", ""},
    {"L", "9", "M", "K", "9", "", "", "", "", "", "", ""},
    {"R", "0", "F", "P", "I", "D", "A", " Nolu Bordro ile iade edilen senet", "", "", "", ""},
    {"R", "1", "F", "P", "T", "", "", "", "", "", "", "A"},
    {"R", "2", "F", "P", "K", "", "", "", "", "", "", ""},
    {"R", "9", "F", "K", "9", "", "", "", "", "", "", ""},
};

class CekSenetTest : public test::PortfoyTest {
protected:
    // A paper that was in hand before the system: an opening card with its
    // opening line, lying where its status says.
    double kagit(QChar csTip, QChar sahip, QChar durum)
    {
        CSKartBilgisi k;
        k.CS_TIP = QString(csTip);
        k.SAHIP = QString(sahip);
        k.CARIKOD = S("C1");
        k.VADETARIH = kGun.addDays(40);
        k.TUTAR = 1500;
        k.TUTAR_DOVIZ = 1500;
        k.DOVIZ_KOD = S("TL");
        k.SERI_NO = S("A-100");
        k.SON_DURUMU = QString(durum);
        k.TARIH = kGun.addDays(-5);
        if (sahip == QLatin1Char('F')) {
            k.BANKA_KOD = S("ZB");
            k.HESAP_NO = S("100");
        }
        if (durum == QLatin1Char('C'))
            k.CIRO_CKOD = S("C2");
        if (durum == QLatin1Char('V') || durum == QLatin1Char('B')) {
            k.CIRO_CKOD = S("ZB");
            k.TEMTAHSP_NO = S("100");
        }
        return CSDevirKaydet(ctx, db, k);
    }

    struct Ayna {
        QStringList cari, banka, kasa;
    };
    Ayna aynalar(double bordroNo) const
    {
        Ayna a;
        const QVariantMap b{{S("R"), bordroNo}};
        Query c(db, S("SELECT CRHRK_TUR, BORC, ALACAK, ACIKLAMA FROM CARIHRK WHERE REF_NO=:R ORDER BY CARI_NO"));
        c.bindAll(b).exec();
        while (c.next())
            a.cari << c.str(S("CRHRK_TUR")) + (c.num(S("BORC")) > 0 ? S("B") : S("A")) + S("|") + c.str(S("ACIKLAMA"));
        Query k(db, S("SELECT TIP, BORC, ALACAK, ACIKLAMA FROM BANKHRKA WHERE REF_NO=:R AND PORTFOYNO>0 ORDER BY HRK_NO"));
        k.bindAll(b).exec();
        while (k.next())
            a.banka << k.str(S("TIP")) + (k.num(S("BORC")) > 0 ? S("B") : S("A")) + S("|") + k.str(S("ACIKLAMA"));
        Query h(db, S("SELECT TIP FROM KASAHRKT WHERE HRKNO=:R AND REF_TIP='E'"));
        h.bindAll(b).exec();
        while (h.next())
            a.kasa << h.str(S("TIP"));
        return a;
    }
    QString kartDurumu(double p) const
    {
        const auto k = CSKartOku(db, p);
        return k ? k->SON_DURUMU + S("/") + k->CARIKOD + S("/") + k->CIRO_CKOD + S("/") + k->TEMTAHSP_NO : S("yok");
    }
    int aynaSayisi() const { return say(S("CARIHRK")) + say(S("BANKHRKA")) + say(S("KASAHRKT")); }

    CSBordro tekKagit(const Gecis& g, double p)
    {
        CSBordro b = hareket(H(g.tur), H(g.is), {p}, kGun);
        // Bank data and cash box filled, so that only the paper itself can refuse the slip.
        for (CSSatir& s : b.satirlar) {
            if (s.BANK_KOD.isEmpty())
                s.BANK_KOD = S("ZB");
            if (s.HESAP_NO.isEmpty())
                s.HESAP_NO = S("100");
        }
        return b;
    }
};

TEST_F(CekSenetTest, EveryAllowedTransitionSetsStatusLocationAndMirrors)
{
    for (const Gecis& g : kGecisler) {
        for (const QChar once : QString::fromUtf8(g.giris)) {
            const QString ad = S("%1/%2 from %3").arg(S(g.tur), S(g.is), once);
            const QChar csTip = CSKagitTipi(H(g.tur));
            const double p = kagit(csTip, H(g.sahip), once);
            CSBordro b = tekKagit(g, p);
            ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, b); })) << ad.toStdString() << " "
                                                                  << messages.texts().value(0).toStdString();
            const QString no = QString::number(qRound64(b.BORDRONO));
            EXPECT_EQ(CSKartOku(db, p)->SON_DURUMU, S(g.yeni)) << ad.toStdString();
            EXPECT_EQ(metin(S("SELECT SON_DURUMU FROM CSBORAYR WHERE BORDRONO=:B AND PORTFOYNO=:P"),
                            {{S("B"), b.BORDRONO}, {S("P"), p}}),
                      S(g.yeni))
                << ad.toStdString();
            const Ayna a = aynalar(b.BORDRONO);
            const QStringList cari = *g.cariTur ? QStringList{S(g.cariTur) + S(g.cariTaraf) + S("|") + no + S(g.cariMetin)}
                                                : QStringList{};
            EXPECT_EQ(a.cari, cari) << ad.toStdString();
            QStringList banka;
            if (QByteArray(g.bankaTip) == "V") {
                const QString yer = once == QLatin1Char('V') ? S(" takas ") : S(" teminat ");
                const bool cek = csTip != QLatin1Char('E');
                banka << S("VA|") + no + S(" Bordro ile ") + yer + (cek ? S(" çeki") : S(" senedi"))
                      << S("VB|") + no + S(" Bordro ile ") + yer + (cek ? S(" çeki ") : S(" senedi"));
            } else if (*g.bankaTip) {
                banka << S(g.bankaTip) + S(g.bankaTaraf) + S("|") + no + S(g.bankaMetin);
            }
            EXPECT_EQ(a.banka, banka) << ad.toStdString();
            EXPECT_EQ(a.kasa, *g.kasa ? QStringList{S(g.kasa)} : QStringList{}) << ad.toStdString();
            messages.clear();
        }
    }
}

TEST_F(CekSenetTest, PapersKeyedInOnEntrySlipsAreBornInThePortfolio)
{
    struct Giris {
        const char* tur;
        const char* sahip;
        const char* cariTaraf;
        const char* cariTur;
        const char* metin;
        const char* cariKod; // where the card's account points
    };
    const Giris girisler[] = {
        {"0", "M", "A", "Ç", " Nolu Bordro ile çek girişi", "C1"},
        {"6", "M", "A", "E", " Nolu Bordro ile senet girişi", "C1"},
        {"1", "F", "B", "Ç", " Nolu Bordro ile çıkan çekimiz", "C2"},
        {"7", "F", "B", "E", " Nolu Bordro ile senet çıkışı", "C2"},
    };
    for (const Giris& g : girisler) {
        const double p = kagitGir(H(g.tur), 1, kGun).value(0);
        const auto k = CSKartOku(db, p);
        ASSERT_TRUE(k) << g.tur;
        EXPECT_EQ(k->SON_DURUMU, S("P")) << g.tur;
        EXPECT_EQ(k->SAHIP, S(g.sahip)) << g.tur;
        EXPECT_EQ(k->CARIKOD, S(g.cariKod)) << g.tur;
        EXPECT_TRUE(k->CIRO_CKOD.isEmpty()) << g.tur;
        if (S(g.sahip) == S("F")) {
            EXPECT_EQ(k->BORCLUSU, S("Tornaly Otomotiv")) << g.tur;
        }
        const Ayna a = aynalar(k->BORDRONO);
        EXPECT_EQ(a.cari, QStringList{S(g.cariTur) + S(g.cariTaraf) + S("|") +
                                      QString::number(qRound64(k->BORDRONO)) + S(g.metin)})
            << g.tur;
    }
}

TEST_F(CekSenetTest, IllegalStatusesAndOwnersAreRefusedWithNothingWritten)
{
    for (const Gecis& g : kGecisler) {
        const QChar csTip = CSKagitTipi(H(g.tur));
        struct Durum {
            QChar sahip, durum;
        };
        QList<Durum> yasak;
        for (const QChar d : QStringLiteral("PCVBTIK9"))
            if (!QString::fromUtf8(g.giris).contains(d))
                yasak << Durum{H(g.sahip), d};
        // The other owner's paper, in a status the kind would take.
        yasak << Durum{H(g.sahip) == QLatin1Char('M') ? QLatin1Char('F') : QLatin1Char('M'), H(g.giris)};
        for (const Durum& y : yasak) {
            const QString ad = S("%1/%2 %3 %4").arg(S(g.tur), S(g.is), y.sahip, y.durum);
            const double p = kagit(csTip, y.sahip, y.durum);
            const QString once = kartDurumu(p);
            const int bordrolar = say(S("CSBORDRO")), satirlar = say(S("CSBORAYR")), ayna = aynaSayisi();
            CSBordro b = tekKagit(g, p);
            messages.clear();
            EXPECT_FALSE(Guard([&] { CSBordroYaz(ctx, db, b); })) << ad.toStdString();
            EXPECT_EQ(messages.texts().value(0), CSKagitAlinamazMesaji(p)) << ad.toStdString();
            EXPECT_EQ(say(S("CSBORDRO")), bordrolar) << ad.toStdString();
            EXPECT_EQ(say(S("CSBORAYR")), satirlar) << ad.toStdString();
            EXPECT_EQ(aynaSayisi(), ayna) << ad.toStdString();
            EXPECT_EQ(kartDurumu(p), once) << ad.toStdString();
        }
    }
}

TEST_F(CekSenetTest, DeletingEachKindRestoresCardAndLedgers)
{
    for (const Gecis& g : kGecisler) {
        for (const QChar once : QString::fromUtf8(g.giris)) {
            const QString ad = S("%1/%2 from %3").arg(S(g.tur), S(g.is), once);
            const double p = kagit(CSKagitTipi(H(g.tur)), H(g.sahip), once);
            const QString kart = kartDurumu(p);
            const int ayna = aynaSayisi();
            CSBordro b = tekKagit(g, p);
            ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, b); })) << ad.toStdString();
            ASSERT_TRUE(Guard([&] { CSBordroSil(ctx, db, b.BORDRONO); })) << ad.toStdString();
            EXPECT_EQ(kartDurumu(p), kart) << ad.toStdString();
            EXPECT_EQ(aynaSayisi(), ayna) << ad.toStdString();
            EXPECT_FALSE(CSBordroOku(db, b.BORDRONO)) << ad.toStdString();
        }
    }
    // The slips that created their papers take them along.
    for (const char* tur : {"0", "1", "6", "7"}) {
        const double p = kagitGir(H(tur), 1, kGun).value(0);
        ASSERT_TRUE(Guard([&] { CSBordroSil(ctx, db, CSKartOku(db, p)->BORDRONO); })) << tur;
        EXPECT_FALSE(CSKartOku(db, p)) << tur;
    }
    EXPECT_EQ(say(S("CARIHRK")), 0);
}

TEST_F(CekSenetTest, EndorsedCustomerChequeGoesBackToThePortfolioWhenItsSlipIsDeleted)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    CSBordro ciro = hareket(QLatin1Char('1'), QLatin1Char('Y'), {p}, kGun.addDays(1));
    CSBordroYaz(ctx, db, ciro);
    EXPECT_EQ(kartDurumu(p), S("C/C1/C2/"));
    EXPECT_EQ(CSDurumBasligi(QLatin1Char('C'), QLatin1Char('M'), H("Ç"), CSDurumYeri::Liste), S("Cirolu"));
    CSBordroSil(ctx, db, ciro.BORDRONO);
    EXPECT_EQ(kartDurumu(p), S("P/C1//"));
}

TEST_F(CekSenetTest, LaterMovementsBlockRemovalUntilTheyAreDeleted)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    const double giris = CSKartOku(db, p)->BORDRONO;
    CSBordro banka = hareket(QLatin1Char('2'), QLatin1Char('Y'), {p}, kGun.addDays(1));
    CSBordroYaz(ctx, db, banka);
    CSBordro tahsil = hareket(QLatin1Char('4'), QLatin1Char('2'), {p}, kGun.addDays(2));
    CSBordroYaz(ctx, db, tahsil);

    const auto sil = [&](double no) {
        messages.clear();
        return Guard([&] { CSBordroSil(ctx, db, no); });
    };
    EXPECT_FALSE(sil(giris));
    EXPECT_EQ(messages.texts().value(0), S("Sonradan İşlem Görmüş Satırları var. Silenemez."));
    EXPECT_FALSE(sil(banka.BORDRONO));
    EXPECT_EQ(kartDurumu(p), S("T/C1/ZB/100"));
    EXPECT_TRUE(sil(tahsil.BORDRONO));
    EXPECT_EQ(kartDurumu(p), S("V/C1/ZB/100"));
    EXPECT_TRUE(sil(banka.BORDRONO));
    EXPECT_TRUE(sil(giris));
    EXPECT_FALSE(CSKartOku(db, p));
}

TEST_F(CekSenetTest, RemovingAPaperFromASavedSlipFollowsTheSameRule)
{
    const QList<double> p = kagitGir(QLatin1Char('0'), 2, kGun);
    CSBordro banka = hareket(QLatin1Char('2'), QLatin1Char('Y'), p, kGun.addDays(1));
    CSBordroYaz(ctx, db, banka);
    CSBordro tahsil = hareket(QLatin1Char('4'), QLatin1Char('2'), {p[0]}, kGun.addDays(2));
    CSBordroYaz(ctx, db, tahsil);

    CSBordro b = *CSBordroOku(db, banka.BORDRONO);
    EXPECT_FALSE(CSSatirSilinebilirMi(db, b, b.satirlar[0]));
    EXPECT_TRUE(CSSatirSilinebilirMi(db, b, b.satirlar[1]));
    b.satirlar.removeAt(0);
    EXPECT_FALSE(Guard([&] { CSBordroYaz(ctx, db, b); }));
    EXPECT_EQ(messages.texts().value(0), S("Sonradan İşlem Görmüş Satır Silenemez."));

    b = *CSBordroOku(db, banka.BORDRONO);
    b.satirlar.removeAt(1);
    ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, b); }));
    EXPECT_EQ(kartDurumu(p[1]), S("P/C1//"));
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM BANKHRKA WHERE REF_NO=:R"), {{S("R"), banka.BORDRONO}}), 1);
    EXPECT_EQ(deger(S("SELECT TUTAR_T FROM CSBORDRO WHERE BORDRONO=:R"), {{S("R"), banka.BORDRONO}}), 1000);
}

// A slip saved again keeps what the debt closing wrote on the account rows of
// the papers it keeps; a closed paper taken off undoes the account's closing
// on both sides, an open one leaves it.
TEST_F(CekSenetTest, ASlipSavedAgainKeepsTheDebtClosingOfItsPapers)
{
    struct Case {
        const char* ad;
        int cikan;                   // the paper taken off the slip, -1 none
        double kapanan1, kapananB;   // closed part of the first paper's row and of the debit
    } const cases[] = {
        {"saved again as it is", -1, 1000, 1500},
        {"an open paper taken off", 2, 1000, 1500},
        {"a partly closed paper taken off", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        double bordroNo = 0;
        const QList<double> p = kagitGir(QLatin1Char('0'), 3, kGun, 1000, &bordroNo);
        accounts::CariHrkFisi borc;
        borc.TIP = S("D");
        borc.TARIH = kGun;
        accounts::CariHrkFisSatiri l;
        l.CARI_KOD = S("C1");
        l.BORC = 1500;
        l.VADE_TRH = kGun;
        borc.satirlar << l;
        const double d = accounts::CariHrkFisKaydet(ctx, db, borc);
        accounts::BorcKapamaFiltresi filtre;
        filtre.ilkKod = filtre.sonKod = S("C1");
        accounts::VadeliKapat(db, filtre);
        const auto kagit = [&](double portfoyNo, const char* kolon) {
            return deger(S("SELECT %1 FROM CARIHRK WHERE REF_NO=:R AND PORTFOYNO=:P").arg(S(kolon)),
                         {{S("R"), bordroNo}, {S("P"), portfoyNo}});
        };
        ASSERT_EQ(kagit(p[1], "KAPANANA"), 500);
        const double no = kagit(p[0], "CARI_NO");

        CSBordro b = *CSBordroOku(db, bordroNo);
        if (c.cikan >= 0)
            b.satirlar.removeAt(c.cikan);
        ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, b); })) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CARIHRK WHERE REF_NO=:R AND PORTFOYNO>0"), {{S("R"), bordroNo}}),
                  b.satirlar.size());
        EXPECT_EQ(kagit(p[0], "KAPANANA"), c.kapanan1);
        EXPECT_EQ(kagit(p[0], "CARI_NO"), no);
        EXPECT_EQ(deger(S("SELECT KAPANANB FROM CARIHRK WHERE CARI_NO=:N"), {{S("N"), d}}), c.kapananB);
        EXPECT_EQ(deger(S("SELECT SUM(KAPANANB) - SUM(KAPANANA) FROM CARIHRK WHERE CARI_KOD='C1'")), 0);
        CSBordroSil(ctx, db, bordroNo);
        db.exec(S("DELETE FROM CARIHRK"));
        db.exec(S("DELETE FROM CARIHRKM"));
    }
}

// A slip is begun with the adding right (N, D, Y), but a stored slip is
// changed only with the changing right (D, Y): nothing is written otherwise.
TEST_F(CekSenetTest, AStoredSlipIsChangedOnlyWithTheChangeRight)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    const double no = CSKartOku(db, p)->BORDRONO;
    const auto degistir = [&] {
        CSBordro b = *CSBordroOku(db, no);
        b.ACIKLAMA = S("değişti");
        CSBordroYaz(ctx, db, b);
    };
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger09, {"N", "H", "O", ""}, degistir);
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger09, {"H", "O", ""},
                                     [&] { kagitGir(QLatin1Char('0'), 1, kGun); });
    ctx.AktifKullanici.diger09 = S("N");
    ASSERT_TRUE(Guard([&] { kagitGir(QLatin1Char('0'), 1, kGun); }));
    EXPECT_EQ(say(S("CSBORDRO")), 2);
    for (const char* hak : {"D", "Y"}) {
        ctx.AktifKullanici.diger09 = S(hak);
        ASSERT_TRUE(Guard(degistir)) << hak;
        EXPECT_EQ(metin(S("SELECT ACIKLAMA FROM CSBORDRO WHERE BORDRONO=:B"), {{S("B"), no}}), S("değişti")) << hak;
        db.exec(S("UPDATE CSBORDRO SET ACIKLAMA=NULL WHERE BORDRONO=:B"), {{S("B"), no}});
    }
}

// Serial papers copy their source card, its owner included: the copies of a
// customer's cheque picked on an endorsement slip are customer's cheques
// endorsed with it. A copy goes with the line, or the slip, that made it.
TEST_F(CekSenetTest, SerialCopiesOfAPickedCustomerChequeStayTheCustomers)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    CSBordro b = hareket(QLatin1Char('1'), QLatin1Char('Y'), {p}, kGun.addDays(1));
    const CSSatir kaynak = b.satirlar.first();
    b.satirlar << CSSiraKagitlari(kaynak, CSSiraVadeleri(kaynak.kart.VADETARIH, 2, QLatin1Char('H'), 0));
    ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, b); }));
    QStringList kartlar, satirlar;
    Query k(db, S("SELECT SAHIP, SON_DURUMU, CARIKOD, CIRO_CKOD FROM CSKART ORDER BY PORTFOYNO"));
    k.exec();
    while (k.next())
        kartlar << k.str(S("SAHIP")) + k.str(S("SON_DURUMU")) + k.str(S("CARIKOD")) + k.str(S("CIRO_CKOD"));
    EXPECT_EQ(kartlar, QStringList(3, S("MCC1C2")));
    Query l(db, S("SELECT SAHIP, SON_DURUMU FROM CSBORAYR WHERE BORDRONO=:B ORDER BY PORTFOYNO"));
    l.bind(S("B"), b.BORDRONO).exec();
    while (l.next())
        satirlar << l.str(S("SAHIP")) + l.str(S("SON_DURUMU"));
    EXPECT_EQ(satirlar, QStringList(3, S("MC")));

    CSBordro c = *CSBordroOku(db, b.BORDRONO);
    const double kopya = c.satirlar.last().kart.PORTFOYNO;
    c.satirlar.removeLast();
    ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, c); }));
    EXPECT_FALSE(CSKartOku(db, kopya));
    ASSERT_TRUE(Guard([&] { CSBordroSil(ctx, db, b.BORDRONO); }));
    EXPECT_EQ(say(S("CSKART")), 1);
    EXPECT_EQ(kartDurumu(p), S("P/C1//"));
}

TEST_F(CekSenetTest, AnOlderSlipSavedAgainLeavesTheLatestStatusOnTheCard)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    CSBordro banka = hareket(QLatin1Char('2'), QLatin1Char('Y'), {p}, kGun.addDays(1));
    CSBordroYaz(ctx, db, banka);
    CSBordro karsiliksiz = hareket(QLatin1Char('4'), QLatin1Char('3'), {p}, kGun.addDays(1));
    CSBordroYaz(ctx, db, karsiliksiz);
    CSBordro b = *CSBordroOku(db, banka.BORDRONO);
    b.ACIKLAMA = S("yeniden");
    ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, b); }));
    EXPECT_EQ(CSKartOku(db, p)->SON_DURUMU, S("K"));
    EXPECT_EQ(CSDurumBasligi(QLatin1Char('K'), QLatin1Char('M'), H("Ç"), CSDurumYeri::Liste), S("Karşılıksız"));
    EXPECT_EQ(CSDurumBasligi(QLatin1Char('K'), QLatin1Char('M'), QLatin1Char('E'), CSDurumYeri::Liste), S("Protestolu"));
}

TEST_F(CekSenetTest, AnEntrySlipSavedAgainKeepsWhereALaterSlipPutItsPaper)
{
    struct Vaka {
        const char* ad;
        char giris, tur, is;
    };
    const Vaka vakalar[] = {
        {"customer cheque given for collection", '0', '2', 'Y'},
        {"customer cheque given as collateral", '0', '3', 'Y'},
        {"customer cheque endorsed to a supplier", '0', '1', 'Y'},
        {"customer note given for collection", '6', '8', 'Y'},
        {"own cheque paid at the bank", '1', '5', '1'},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.ad);
        double girisNo = 0;
        const double p = kagitGir(QLatin1Char(v.giris), 1, kGun, 1000, &girisNo).value(0);
        CSBordro sonraki = hareket(QLatin1Char(v.tur), QLatin1Char(v.is), {p}, kGun.addDays(1));
        ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, sonraki); }));
        const QString yer = kartDurumu(p);
        CSBordro giris = *CSBordroOku(db, girisNo);
        giris.ACIKLAMA = S("yeniden");
        giris.satirlar[0].kart.BORCLUSU = S("Düzeltilen Borçlu");
        ASSERT_TRUE(Guard([&] { CSBordroYaz(ctx, db, giris); }));
        EXPECT_EQ(kartDurumu(p), yer);
        EXPECT_EQ(CSKartOku(db, p)->BORCLUSU, S("Düzeltilen Borçlu"));
        const auto sunulan = CSAktarilabilirKartlar(db, QLatin1Char(v.tur), QLatin1Char(v.is));
        EXPECT_FALSE(std::any_of(sunulan.cbegin(), sunulan.cend(),
                                 [p](const CSKartBilgisi& k) { return k.PORTFOYNO == p; }));
    }
}

TEST_F(CekSenetTest, ASlipDatedBeforeThePapersLatestMovementIsRefused)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun.addDays(5)).value(0);
    CSBordro b = hareket(QLatin1Char('2'), QLatin1Char('Y'), {p}, kGun);
    EXPECT_FALSE(Guard([&] { CSBordroYaz(ctx, db, b); }));
    EXPECT_EQ(messages.texts().value(0), CSKagitAlinamazMesaji(p));
    EXPECT_EQ(CSKartOku(db, p)->SON_DURUMU, S("P"));
}

TEST_F(CekSenetTest, BadInputGetsItsMessageAndWritesNothing)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    struct Vaka {
        const char* ad;
        std::function<CSBordro()> kur;
        const char* mesaj;
    };
    const auto giris = [&] {
        CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
        CSSatir s = CSYeniKagit(ctx, db, b, {});
        s.kart.VADETARIH = kGun.addDays(20);
        s.kart.TUTAR = 10;
        s.kart.tutarVar = true;
        b.satirlar << s;
        return b;
    };
    const QList<Vaka> vakalar{
        {"no counterpart", [&] { CSBordro b = giris(); b.B_CARIKOD.clear(); return b; }, "Hesap Kodu Seçilmelidir !"},
        {"no lines", [&] { CSBordro b = giris(); b.satirlar.clear(); return b; },
         "Dikkat Hareket Kaydı olmadan Kayıt Yapılmaz"},
        {"no amount", [&] { CSBordro b = giris(); b.satirlar[0].kart.tutarVar = false; return b; }, "Tutar yazılmalıdır!"},
        {"negative amount", [&] { CSBordro b = giris(); b.satirlar[0].kart.TUTAR = -1; return b; }, "Tutar yazılmalıdır!"},
        {"zero amount", [&] { CSBordro b = giris(); b.satirlar[0].kart.TUTAR = 0; return b; }, "Tutar yazılmalıdır!"},
        {"unknown counterpart", [&] { CSBordro b = giris(); b.B_CARIKOD = S("YOK-9"); return b; },
         "Cari kart bulunamadı: YOK-9"},
        {"no due date", [&] { CSBordro b = giris(); b.satirlar[0].kart.VADETARIH = {}; return b; }, "Vade yazılmalıdır!"},
        {"an amount past the bound",
         [&] {
             CSBordro b = giris();
             b.satirlar[0].kart.SERI_NO = S("A-1");
             b.satirlar[0].kart.TUTAR = 1e15;
             return b;
         },
         "1. satırın (A-1) Tutarı en çok 90.000.000.000.000,00 olabilir !"},
        {"an expense past the bound",
         [&] {
             CSBordro b = giris();
             b.satirlar[0].kart.SERI_NO = S("B-2");
             b.satirlar[0].MASRAF = 1e15;
             return b;
         },
         "1. satırın (B-2) Masrafı en çok 90.000.000.000.000,00 olabilir !"},
        {"own cheque without bank",
         [&] {
             CSBordro b = bordro(QLatin1Char('1'), QLatin1Char('Y'), kGun);
             CSSatir s = CSYeniKagit(ctx, db, b, {});
             s.kart.VADETARIH = kGun;
             s.kart.TUTAR = 10;
             s.kart.tutarVar = true;
             b.satirlar << s;
             return b;
         },
         "Banka Hesap Kodu Seçilmelidir !"},
        {"cash collection without a cash box",
         [&] {
             CSBordro b = hareket(QLatin1Char('4'), QLatin1Char('1'), {p}, kGun);
             b.satirlar[0].KASAKOD = S("-");
             return b;
         },
         "Kasa Kodu Seçilmelidir !"},
        {"bank collection without bank data",
         [&] {
             durumaGetir(p, QLatin1Char('V'));
             CSBordro b = hareket(QLatin1Char('4'), QLatin1Char('2'), {p}, kGun);
             b.satirlar[0].HESAP_NO.clear();
             return b;
         },
         "Eksik Banka Kodları veya B.Hesap Noları Var."},
    };
    for (const Vaka& v : vakalar) {
        CSBordro b = v.kur();
        const int bordrolar = say(S("CSBORDRO")), kartlar = say(S("CSKART")), ayna = aynaSayisi();
        messages.clear();
        EXPECT_FALSE(Guard([&] { CSBordroYaz(ctx, db, b); })) << v.ad;
        EXPECT_EQ(messages.texts().value(0), S(v.mesaj)) << v.ad;
        EXPECT_EQ(say(S("CSBORDRO")), bordrolar) << v.ad;
        EXPECT_EQ(say(S("CSKART")), kartlar) << v.ad;
        EXPECT_EQ(aynaSayisi(), ayna) << v.ad;
    }
}

TEST_F(CekSenetTest, APostedSlipCannotBeDeleted)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    const double no = CSKartOku(db, p)->BORDRONO;
    db.exec(S("UPDATE CSBORDRO SET FIS_NO=77 WHERE BORDRONO=:B"), {{S("B"), no}});
    EXPECT_FALSE(Guard([&] { CSBordroSil(ctx, db, no); }));
    EXPECT_EQ(messages.texts().value(0), S("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."));
    EXPECT_TRUE(CSKartOku(db, p));
}

// The delete refuses a user without the delete right itself, whatever window
// calls it: only "Y" deletes.
TEST_F(CekSenetTest, DeleteRefusesAUserWithoutTheDeleteRight)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    const double no = CSKartOku(db, p)->BORDRONO;
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger09, {"H", "O", "N", "D", ""},
                                     [&] { CSBordroSil(ctx, db, no); });
    ctx.AktifKullanici.diger09 = S("Y");
    CSBordroSil(ctx, db, no);
    EXPECT_FALSE(CSKartOku(db, p));
}

TEST_F(CekSenetTest, ClosedDebtsBlockTheDelete)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    const double no = CSKartOku(db, p)->BORDRONO;
    db.exec(S("INSERT INTO CODEKAP (CARI_NO, KCARI_NO) SELECT CARI_NO, 5 FROM CARIHRK WHERE REF_NO=:B"),
            {{S("B"), no}});
    EXPECT_FALSE(Guard([&] { CSBordroSil(ctx, db, no); }));
    EXPECT_EQ(messages.texts().value(0),
              S("Borç Kapama İşlemi Yapılmış Bu Kaydın Silinmesi için Borç Kapama İşlemi Geri Alınmalıdır."));
    EXPECT_TRUE(CSKartOku(db, p));
}

TEST_F(CekSenetTest, ReturnWithExpenseWritesTwoDebitRows)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    CSBordro b = hareket(QLatin1Char('4'), QLatin1Char('0'), {p}, kGun.addDays(1));
    b.satirlar[0].MASRAF = 50;
    CSBordroYaz(ctx, db, b);
    const QString no = QString::number(qRound64(b.BORDRONO));
    EXPECT_EQ(aynalar(b.BORDRONO).cari,
              (QStringList{S("DB|") + no + S(" Nolu Bordro ile Borç Dekontu (çek iadesi)"),
                           S("DB|") + no + S(" Nolu Bordro ile Borç Dekontu (çek iadesi) Masraf")}));
    EXPECT_EQ(deger(S("SELECT SUM(BORC) FROM CARIHRK WHERE REF_NO=:R AND CRHRK_TUR='D'"), {{S("R"), b.BORDRONO}}),
              1050);
    // Saved again: still one row per paper and expense.
    CSBordro tekrar = *CSBordroOku(db, b.BORDRONO);
    CSBordroYaz(ctx, db, tekrar);
    EXPECT_EQ(aynalar(b.BORDRONO).cari.size(), 2);
}

TEST_F(CekSenetTest, CashCollectionSavedTwiceKeepsOneCashRowPerPaper)
{
    const QList<double> p = kagitGir(QLatin1Char('0'), 2, kGun);
    CSBordro b = hareket(QLatin1Char('4'), QLatin1Char('1'), p, kGun.addDays(1));
    CSBordroYaz(ctx, db, b);
    CSBordro tekrar = *CSBordroOku(db, b.BORDRONO);
    CSBordroYaz(ctx, db, tekrar);
    EXPECT_EQ(aynalar(b.BORDRONO).kasa, (QStringList{S("B"), S("B")}));
    EXPECT_EQ(KasaBakiye(db, S("MERKEZ")), 2000);
}

TEST_F(CekSenetTest, AverageDueDateIsWeightedByAmount)
{
    CSBordro b;
    b.BORDROTRH = kGun;
    EXPECT_EQ(b.ortalamaVade(), kGun.startOfDay());
    CSSatir a, c;
    a.kart.TUTAR = 1000;
    a.kart.VADETARIH = kGun.addDays(10);
    c.kart.TUTAR = 3000;
    c.kart.VADETARIH = kGun.addDays(30);
    b.satirlar << a << c;
    EXPECT_EQ(b.ortalamaVade(), kGun.addDays(25).startOfDay());
    b.satirlar[0].kart.TUTAR = 0;
    b.satirlar[1].kart.TUTAR = 0;
    EXPECT_EQ(b.ortalamaVade(), kGun.startOfDay());
    EXPECT_EQ(b.toplam(), 0);
}

TEST(CekSenetSira, MonthlyDueDatesKeepTheSourceDayClampedToMonthEnds)
{
    struct Vaka {
        QDate kaynak;
        QChar kural;
        int gun;
        QList<QDate> beklenen;
    };
    const QList<Vaka> vakalar{
        {QDate(2026, 1, 31), QLatin1Char('H'), 0,
         {QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 4, 30), QDate(2026, 5, 31)}},
        {QDate(2028, 1, 31), QLatin1Char('H'), 0, {QDate(2028, 2, 29), QDate(2028, 3, 31)}},
        {QDate(2026, 1, 30), QLatin1Char('H'), 0, {QDate(2026, 2, 28), QDate(2026, 3, 30), QDate(2026, 4, 30)}},
        {QDate(2026, 11, 15), QLatin1Char('H'), 0, {QDate(2026, 12, 15), QDate(2027, 1, 15)}},
        {QDate(2026, 1, 31), QLatin1Char('G'), 30, {QDate(2026, 3, 2), QDate(2026, 4, 1)}},
    };
    for (const Vaka& v : vakalar)
        EXPECT_EQ(CSSiraVadeleri(v.kaynak, int(v.beklenen.size()), v.kural, v.gun), v.beklenen)
            << v.kaynak.toString(Qt::ISODate).toStdString();
}

TEST(CekSenetDurumu, RemovalRuleAsATable)
{
    const QDate d(2026, 3, 10);
    struct Vaka {
        const char* ad;
        const char* tur;
        const char* is;
        bool yapti; // the line made the card
        QList<CSDigerSatir> diger;
        bool silinir;
    };
    const QList<Vaka> vakalar{
        {"alone", "2", "Y", false, {}, true},
        {"entry with a later line", "0", "Y", true, {{d.addDays(1), 9}}, false},
        {"own issue with any other line", "1", "Y", true, {{d.addDays(-1), 1}}, false},
        {"serial copy of a customer's cheque, moved on", "1", "Y", true, {{d.addDays(1), 9}}, false},
        {"endorsement after the entry", "1", "Y", false, {{d.addDays(-1), 1}}, true},
        {"bank slip, earlier line only", "2", "Y", false, {{d.addDays(-1), 1}}, true},
        {"bank slip, later date", "2", "Y", false, {{d.addDays(-1), 1}, {d.addDays(1), 3}}, false},
        // With one other line, the paper's entry, the line goes whatever the dates say.
        {"bank slip, the entry dated later", "2", "Y", false, {{d.addDays(1), 1}}, true},
        // A customer's paper endorsed after other movements: undone while nothing is later.
        {"endorsement after a trip to the bank", "1", "Y", false, {{d.addDays(-3), 1}, {d.addDays(-2), 2}, {d.addDays(-1), 3}}, true},
        {"endorsement with a later movement", "1", "Y", false, {{d.addDays(-3), 1}, {d.addDays(1), 7}}, false},
        {"same day, higher number", "2", "Y", false, {{d.addDays(-1), 1}, {d, 6}}, false},
        {"same day, lower number", "2", "Y", false, {{d.addDays(-1), 1}, {d, 4}}, true},
        {"opening line is never later", "2", "Y", false, {{QDate(), 0}, {d, 4}}, true},
        // A line that ends the paper (collected, returned) goes even when a later slip exists.
        {"collection with a later slip", "4", "1", false, {{d.addDays(-2), 2}, {d.addDays(2), 8}}, true},
        {"own cheque collected, later slip", "5", "1", false, {{d.addDays(-2), 2}, {d.addDays(2), 8}}, true},
        {"bounced at the bank, later slip", "4", "3", false, {{d.addDays(-2), 2}, {d.addDays(2), 8}}, false},
        {"collection, only earlier lines", "4", "1", false, {{d.addDays(-2), 2}, {d.addDays(-1), 3}}, true},
    };
    for (const Vaka& v : vakalar) {
        const auto g = CSGecisBul(H(v.tur), H(v.is));
        ASSERT_TRUE(g) << v.ad;
        EXPECT_EQ(CSSatirSilinebilir(*g, v.yapti, d, 5, v.diger), v.silinir) << v.ad;
    }
}

TEST(CekSenetDurumu, CaptionsByPlace)
{
    struct Vaka {
        const char* durum;
        const char* sahip;
        const char* tip;
        CSDurumYeri yer;
        const char* baslik;
    };
    const Vaka vakalar[] = {
        {"P", "F", "E", CSDurumYeri::Liste, "Borç Senedimiz"},
        {"P", "F", "E", CSDurumYeri::Gecmis, "Kendi Çekimiz"},
        {"B", "M", "Ç", CSDurumYeri::Gecmis, "Bankaya Teminta verildi"},
        {"B", "M", "Ç", CSDurumYeri::KayitGecmisi, "Bankaya Teminata verildi"},
        {"V", "M", "Ç", CSDurumYeri::KayitGecmisi, "Bankaya Tahsile verildi"},
        {"P", "F", "E", CSDurumYeri::KayitGecmisi, "Kendi Çekimiz"},
        {"V", "M", "Ç", CSDurumYeri::Liste, "Bankaya Tahsil verildi"},
        {"V", "M", "Ç", CSDurumYeri::Gecmis, "Bankaya Tahsile verildi"},
        {"B", "M", "Ç", CSDurumYeri::KartGorunum, "Bankaya teminta verildi"},
        {"I", "M", "Ç", CSDurumYeri::Liste, "İade Edildi."},
        {"I", "M", "Ç", CSDurumYeri::KartGorunum, "Müşteriye iade"},
        {"R", "M", "E", CSDurumYeri::Aktarma, "Tahsile Verildi(Protestolu)"},
    };
    for (const Vaka& v : vakalar)
        EXPECT_EQ(CSDurumBasligi(H(v.durum), H(v.sahip), H(v.tip), v.yer), QString::fromUtf8(v.baslik)) << v.baslik;
    EXPECT_EQ(CSBordroKarsiTarafi(QLatin1Char('4'), QLatin1Char('0'), {}, {}),
              QString::fromUtf8("Müşteriye İade M.Çeki İşlem Bordrosu"));
    EXPECT_EQ(CSBordroKarsiTarafi(QLatin1Char('L'), QLatin1Char('9'), {}, {}),
              QString::fromUtf8("Tahsil Edilemeyen M.Senedi İşlem Bordrosu"));
    EXPECT_EQ(CSBordroKarsiTarafi(QLatin1Char('2'), QLatin1Char('Y'), QStringLiteral("ZB"), QStringLiteral("100")),
              QStringLiteral("ZB(100 No.lu)"));
    EXPECT_EQ(CSIslemGecmisBasligi(QLatin1Char('R'), QLatin1Char('2')), QString::fromUtf8("Müşteride Protesto Edildi"));
    EXPECT_EQ(CSIslemGecmisBasligi(QLatin1Char('4'), QLatin1Char('3')), QString::fromUtf8("Bankada Karşılıksız"));
}

} // namespace

namespace {

// The hand-over after a save asks the switch of the slip's paper type and
// leaves kinds whose lines end nothing in accounting alone.
TEST_F(CekSenetTest, ChequeAndNoteSlipsAskTheirOwnSwitch)
{
    QList<QChar> sorulan;
    QList<double> aktarilan;
    MuhasebeAktarimi cek = MuhasebeAktarimi::Aktar, senet = MuhasebeAktarimi::Aktarma;
    SetMuhasebeEntegre([&](const SessionContext&, const Db&, const MuhasebeEntegreIstegi& i) { aktarilan << i.kaynakNo; },
                       [&](const Db&, QChar tur, QChar kagit) {
                           EXPECT_EQ(tur, QLatin1Char('E'));
                           sorulan << kagit;
                           return kagit == QLatin1Char('E') ? senet : cek;
                       });
    kagitGir(QLatin1Char('0'), 1, kGun);
    const double cekBordro = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    const QList<double> senetler = kagitGir(QLatin1Char('6'), 1, kGun);
    const double senetBordro = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));

    EXPECT_TRUE(CSBordroMuhasebeyeAktar(ctx, db, cekBordro));
    EXPECT_FALSE(CSBordroMuhasebeyeAktar(ctx, db, senetBordro));
    EXPECT_EQ(sorulan, (QList<QChar>{H("Ç"), H("E")}));
    EXPECT_EQ(aktarilan, QList<double>{cekBordro});

    // The note switch alone decides for notes.
    cek = MuhasebeAktarimi::Aktarma;
    senet = MuhasebeAktarimi::Aktar;
    EXPECT_TRUE(CSBordroMuhasebeyeAktar(ctx, db, senetBordro));
    EXPECT_FALSE(CSBordroMuhasebeyeAktar(ctx, db, cekBordro));
    EXPECT_EQ(aktarilan, (QList<double>{cekBordro, senetBordro}));

    // A note written off moves nothing in accounting: the switch is not even asked.
    durumaGetir(senetler[0], QLatin1Char('K'));
    CSBordro yaz = hareket(QLatin1Char('L'), QLatin1Char('9'), senetler, kGun.addDays(1));
    CSBordroYaz(ctx, db, yaz);
    sorulan.clear();
    EXPECT_FALSE(CSBordroMuhasebeyeAktar(ctx, db, yaz.BORDRONO));
    EXPECT_TRUE(sorulan.isEmpty());
    SetMuhasebeEntegre({}, {});
}

} // namespace
