// An account's movements: carried balance, running balance, due-date
// figures, filters, the opener of the source document and the statement's outputs.
#include "accounts/AccountsSchema.h"
#include "accounts/closing/BorcKapama.h"
#include "accounts/statements/carihrk.h"
#include "accounts/tests/BaslikTiklama.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "mainwindow/EntryPoints.h"
#include "money/Money.h"
#include "mainwindow/Targets.h"
#include "report/RaporCikti.h"
#include "report/ReportExport.h"
#include "settings/Settings.h"
#include "report/ReportDesigner.h"
#include "report/ReportPreview.h"
#include "connection/DialogRunner.h"
#include "util/WebPages.h"
#include "testsupport/TestSupport.h"
#include "testsupport/ZipEntry.h"

#include <QCheckBox>
#include <QMap>
#include <QComboBox>
#include <QFile>
#include <QToolButton>
#include <QUrlQuery>
#include <QTableWidget>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

class CariEkstreDb : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('120.001', :AD)"),
                {{QStringLiteral("AD"), QStringLiteral("Çağrı Öztürk İnşaat")}});
    }
    void hareket(double no, const QDateTime& tarih, const char* tur, double borc, double alacak,
                 const QDate& vade = {}, const QString& odendi = QStringLiteral("H"), const QString& kod = QStringLiteral("120.001"))
    {
        db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, BORC, ALACAK, "
                               "BORC_DVZ, ALACAK_DVZ, ODENDI_MI, ACIKLAMA) VALUES (:NO, 1, :KOD, :T, :V, :TUR, :B, :A, 0, 0, :O, :ACK)"),
                {{QStringLiteral("NO"), no},
                 {QStringLiteral("KOD"), kod},
                 {QStringLiteral("T"), tarih},
                 {QStringLiteral("V"), vade.isValid() ? QVariant(vade.startOfDay()) : QVariant()},
                 {QStringLiteral("TUR"), QString::fromUtf8(tur)},
                 {QStringLiteral("B"), borc},
                 {QStringLiteral("A"), alacak},
                 {QStringLiteral("O"), odendi},
                 {QStringLiteral("ACK"), QStringLiteral("Hareket %1").arg(no)}});
    }
    static QDateTime gun(int y, int m, int d, int h = 10) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }
    void ornek()
    {
        hareket(1, gun(2025, 12, 20), "I", 500, 0);          // before the start day: carried
        hareket(2, gun(2026, 1, 5), "S", 1000, 0, QDate(2026, 2, 4));
        hareket(3, gun(2026, 1, 10), "N", 0, 400, QDate(2026, 1, 10), QStringLiteral("E"));
        hareket(4, gun(2026, 1, 31, 18), "S", 250.5, 0, QDate(2026, 3, 2)); // the end day at 18:00
        hareket(5, gun(2026, 2, 1), "D", 0, 100);
    }
    static QStringList bakiyeler(const report::Document& d)
    {
        QStringList out;
        for (int p = 1; p <= d.pageCount(); ++p)
            for (const report::LayoutItem& it : d.find(p, QStringLiteral("BAKIYE")))
                if (it.bandKind == report::BandKind::Detail)
                    out.append(it.text.trimmed());
        return out;
    }
};

} // namespace

TEST_F(CariEkstreDb, CarriedAndRunningBalanceOfTheStatement)
{
    ornek();
    CariHrkFiltre f;
    f.bas = QDate(2026, 1, 1);
    f.son = QDate(2026, 1, 31);
    const EkstreVerisi v = EkstreVerisiOku(db, QStringLiteral("120.001"), QStringLiteral("Çağrı Öztürk İnşaat"), f, {});
    EXPECT_DOUBLE_EQ(v.devir.bakiye(), 500);
    ASSERT_EQ(v.satirlar.size(), 3); // the 18:00 movement of the end day is in
    const report::Document d = EkstreBelgesi(v, {});
    EXPECT_EQ(bakiyeler(d), (QStringList{QStringLiteral("500,00 (B)"), QStringLiteral("1.500,00 (B)"),
                                         QStringLiteral("1.100,00 (B)"), QStringLiteral("1.350,50 (B)")}));
    const QString metin = d.texts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(metin.contains(QStringLiteral("(Devir)")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Cari Adı : Çağrı Öztürk İnşaat")));
    // A filter leaves the account's totals of all rows out.
    EXPECT_FALSE(metin.contains(QStringLiteral("Toplam Borç :")));

    // Without a start day nothing is carried: every row is on the statement already.
    const EkstreVerisi tum = EkstreVerisiOku(db, QStringLiteral("120.001"), QString(), {}, {});
    EXPECT_DOUBLE_EQ(tum.devir.bakiye(), 0);
    const QStringList b = bakiyeler(EkstreBelgesi(tum, {}));
    EXPECT_EQ(b.first(), QStringLiteral("0,00"));
    EXPECT_EQ(b.last(), QStringLiteral("1.250,50 (B)"));
    EXPECT_TRUE(EkstreBelgesi(tum, {}).texts(1).join(QLatin1Char('|')).contains(
        QStringLiteral("Toplam Borç : 1.750,50      Toplam Alacak : 500,00      Kalan : 1.250,50 (Borç)")));
}

// "Başlık ve Toplamları Gösterme" prints the heading on the first page only
// and leaves out the band with the page number and the carried balance; the
// running balance still starts from the carried balance.
TEST_F(CariEkstreDb, HeadingOnceLeavesOutThePageNumberAndTheCarriedBalanceLine)
{
    hareket(1, gun(2025, 12, 31), "I", 500, 0); // carried
    for (int i = 0; i < 80; ++i)
        hareket(i + 2, QDateTime(QDate(2026, 1, 1).addDays(i), QTime(10, 0)), "I", 100, 0);
    CariHrkFiltre f;
    f.bas = QDate(2026, 1, 1);
    struct Vaka {
        bool birKez;
        bool baslikIkinciSayfada, sayfaNo, devir;
    };
    for (const Vaka& v : {Vaka{false, true, true, true}, Vaka{true, false, false, false}}) {
        SCOPED_TRACE(v.birKez);
        EkstreSecenekleri s;
        s.baslikBirKez = v.birKez;
        const report::Document d = EkstreBelgesi(EkstreVerisiOku(db, QStringLiteral("120.001"), QStringLiteral("Deneme"), f, s), s);
        ASSERT_GE(d.pageCount(), 2);
        QStringList hepsi;
        for (int p = 1; p <= d.pageCount(); ++p)
            hepsi << d.texts(p);
        const QString tum = hepsi.join(QLatin1Char('|'));
        EXPECT_TRUE(d.texts(1).join(QLatin1Char('|')).contains(QStringLiteral("Cari Adı : Deneme")));
        EXPECT_EQ(d.texts(2).join(QLatin1Char('|')).contains(QStringLiteral("Cari Adı : Deneme")), v.baslikIkinciSayfada);
        EXPECT_EQ(tum.contains(QStringLiteral("Sayfa No :")), v.sayfaNo);
        EXPECT_EQ(tum.contains(QStringLiteral("(Devir)")), v.devir);
        const QStringList b = bakiyeler(d);
        EXPECT_EQ(b.value(v.devir ? 1 : 0), QStringLiteral("600,00 (B)"));
        EXPECT_EQ(b.last(), QStringLiteral("8.500,00 (B)"));
    }
}

// A statement of a part of several years of vouchers: the period's rows as a
// list of every row filtered gives them, the balance carried from all that
// came before, the account's totals and its balance detail over every row,
// whether the period lies early or late in the history or cuts months.
TEST_F(CariEkstreDb, APeriodsStatementOverYearsOfHistory)
{
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('120.002', 'Diğer')"));
    struct Hareket {
        QDate gun;
        double borc, alacak;
        QString kod;
    };
    QVector<Hareket> hareketler;
    for (int y = 2019; y <= 2026; ++y)
        for (const QDate& g : {QDate(y, 1, 1), QDate(y, 3, 14), QDate(y, 3, 15), QDate(y, 7, 31), QDate(y, 12, 31)}) {
            const double tutar = y * 10 + g.month() + g.day() / 100.0;
            hareketler.append({g, tutar, 0, QStringLiteral("120.001")});
            hareketler.append({g, 0, tutar / 3, QStringLiteral("120.001")});
            hareketler.append({g, 1000, 0, QStringLiteral("120.002")}); // another account's rows count nowhere
        }
    for (const Hareket& h : hareketler) {
        CariHrkFisi f;
        f.TIP = h.borc > 0 ? QStringLiteral("D") : QStringLiteral("F");
        f.TARIH = h.gun;
        CariHrkFisSatiri s;
        s.SIRANO = 1;
        s.CARI_KOD = h.kod;
        if (h.borc > 0)
            s.BORC = h.borc;
        else
            s.ALACAK = h.alacak;
        f.satirlar << s;
        CariHrkFisKaydet(ctx, db, f);
    }
    double borc = 0, alacak = 0;
    for (const Hareket& h : hareketler)
        if (h.kod == QStringLiteral("120.001"))
            borc += h.borc, alacak += h.alacak;

    const QString kod = QStringLiteral("120.001");
    const QVector<CariHrkSatiri> tum = CariHareketleri(db, kod);
    ASSERT_EQ(tum.size(), 80);
    struct Donem {
        QDate bas, son;
    } const donemler[] = {
        {QDate(2019, 1, 1), QDate(2019, 12, 31)}, // nothing before it
        {QDate(2022, 1, 1), QDate(2022, 12, 31)},
        {QDate(2025, 1, 1), QDate(2025, 12, 31)}, // last year: most rows lie before it
        {QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {QDate(2024, 3, 15), QDate(2025, 3, 14)}, // cuts months on both days
        {QDate(2023, 3, 16), QDate(2023, 7, 30)}, // rows on neither day
        {QDate(2025, 12, 31), QDate(2025, 12, 31)},
        {QDate(2024, 8, 1), QDate()},              // a start day only
        {QDate(), QDate(2021, 3, 14)},             // an end day only
        {QDate(2030, 1, 1), QDate(2030, 12, 31)}, // after every row
    };
    for (const Donem& d : donemler) {
        SCOPED_TRACE(d.bas.toString(Qt::ISODate).toStdString() + " - " + d.son.toString(Qt::ISODate).toStdString());
        CariHrkFiltre f;
        f.bas = d.bas;
        f.son = d.son;
        const EkstreVerisi v = EkstreVerisiOku(db, kod, QString(), f, {true, false, true, false, false});

        const QVector<CariHrkSatiri> beklenen = Filtrele(tum, f);
        ASSERT_EQ(v.satirlar.size(), beklenen.size());
        for (int i = 0; i < beklenen.size(); ++i) {
            EXPECT_EQ(v.satirlar.at(i).CARI_NO, beklenen.at(i).CARI_NO);
            EXPECT_EQ(v.satirlar.at(i).TARIH, beklenen.at(i).TARIH);
        }
        double devirB = 0, devirA = 0;
        int donemde = 0;
        for (const Hareket& h : hareketler) {
            if (h.kod != kod)
                continue;
            if (d.bas.isValid() && h.gun < d.bas)
                devirB += h.borc, devirA += h.alacak;
            else if (!d.son.isValid() || h.gun <= d.son)
                ++donemde;
        }
        EXPECT_EQ(v.satirlar.size(), donemde);
        EXPECT_NEAR(v.devir.borc, devirB, 1e-6);
        EXPECT_NEAR(v.devir.alacak, devirA, 1e-6);
        const CariToplam eski = CariDevirOku(db, kod, d.bas);
        EXPECT_NEAR(v.devir.borcUsd, eski.borcUsd, 1e-6);
        EXPECT_NEAR(v.devir.alacakDvz, eski.alacakDvz, 1e-6);
        EXPECT_NEAR(v.hesapToplami.borc, borc, 1e-6);
        EXPECT_NEAR(v.hesapToplami.alacak, alacak, 1e-6);

        const QVector<BakiyeDetaySatiri> detay = BakiyeDetay(tum);
        ASSERT_EQ(v.bakiyeDetay.size(), detay.size());
        for (int i = 0; i < detay.size(); ++i) {
            EXPECT_EQ(v.bakiyeDetay.at(i).CRHRK_TUR, detay.at(i).CRHRK_TUR);
            EXPECT_NEAR(v.bakiyeDetay.at(i).BAKIYE, detay.at(i).BAKIYE, 1e-6);
        }

        // The printed statement runs from the carried balance to the account's balance at the end day.
        const QStringList b = bakiyeler(EkstreBelgesi(v, {}));
        EXPECT_EQ(b.first(), EkstreBakiye(devirB - devirA).trimmed());
        double sonBakiye = devirB - devirA;
        for (const CariHrkSatiri& r : beklenen)
            sonBakiye += r.BORC - r.ALACAK;
        EXPECT_EQ(b.last(), EkstreBakiye(sonBakiye).trimmed());
    }
}

TEST_F(CariEkstreDb, AnAccountWithoutMovementsGivesAnEmptyStatement)
{
    const EkstreVerisi v = EkstreVerisiOku(db, QStringLiteral("120.001"), QString(), {}, {true, false, true, false, false});
    const report::Document d = EkstreBelgesi(v, {true, false, true, false, false});
    EXPECT_GE(d.pageCount(), 1);
    EXPECT_EQ(bakiyeler(d), QStringList{QStringLiteral("0,00")});
    const CariVadeOzeti o = VadeOzeti(VadeToplamlariHesapla({}), QDate(2026, 1, 1));
    EXPECT_EQ(o.BAKIYETIP, QLatin1Char('-'));
    EXPECT_TRUE(o.GUN.isNull());
    EXPECT_FALSE(o.KAPATANVADE.isValid());
}

TEST(CariEkstreRules, DueDateFigures)
{
    // 1000 due on day 30 and 3000 due on day 70 after 2000-01-01; 1000 of the
    // first closed by a credit due on day 40.
    CariHrkSatiri a, b, c;
    a.BORC = 1000, a.KAPANANB = 1000, a.VADE_TRH = QDate(2000, 1, 31).startOfDay();
    b.BORC = 3000, b.VADE_TRH = QDate(2000, 3, 11).startOfDay();
    c.ALACAK = 1000, c.KAPANANA = 1000, c.VADE_TRH = QDate(2000, 2, 10).startOfDay();
    const VadeToplamlari t = VadeToplamlariHesapla({a, b, c});
    EXPECT_NEAR(t.borcGun, 60, 1e-6);
    EXPECT_NEAR(t.aBorcGun, 70, 1e-6);
    const CariVadeOzeti o = VadeOzeti(t, QDate(2000, 3, 21));
    EXPECT_EQ(o.BAKIYETIP, QLatin1Char('B'));
    EXPECT_DOUBLE_EQ(o.BAKIYE, 3000);
    EXPECT_EQ(o.BORCVTRH, QDate(2000, 3, 1));
    EXPECT_EQ(o.BAKIYEVTRH, QDate(2000, 3, 11));
    EXPECT_EQ(o.GUN.toInt(), 10);
    EXPECT_EQ(o.KBORCVTRH, QDate(2000, 1, 31));
    EXPECT_EQ(o.KALAVTRH, QDate(2000, 2, 10));
    EXPECT_EQ(o.KGUN.toInt(), -10);
    // (4000*60 - 1000*40) / 3000 = 66.67 -> day 67
    EXPECT_EQ(o.KAPATANVADE, QDate(2000, 1, 1).addDays(67));
}

TEST(CariEkstreRules, TextsOfBalancesPlatesAndSms)
{
    EXPECT_EQ(EkstreBakiye(-1250.5), QStringLiteral("    1.250,50 (A)"));
    EXPECT_EQ(EkstreBakiye(1234567.891), QStringLiteral("1.234.567,89 (B)"));
    EXPECT_EQ(EkstreBakiye(0.004), QStringLiteral("0,00"));
    EXPECT_EQ(Aciklama2(QStringLiteral("34ABC1234"), QStringLiteral("Bakım")), QStringLiteral("34ABC1234 Plakalı, Bakım"));
    EXPECT_EQ(Aciklama2(QStringLiteral(" 34AB "), QStringLiteral("Bakım")), QStringLiteral("Bakım"));
    EXPECT_EQ(BakiyeSmsMetni(QStringLiteral("ALİ ŞAHİN"), QDate(2026, 12, 11), 0),
              QStringLiteral("SAYIN ALİ ŞAHİN 11.12.2026 ITIBARIYLE 0 TL - BAKIYENIZ MEVCUTTUR"));
    EXPECT_EQ(BakiyeSmsMetni(QStringLiteral("X"), QDate(2026, 12, 11), -12345.6),
              QStringLiteral("SAYIN X 11.12.2026 ITIBARIYLE 12.346 TL ALACAK BAKIYENIZ MEVCUTTUR"));
}

TEST(CariEkstreRules, BalanceDetailLeavesOutSmallGroups)
{
    CariHrkSatiri s1, s2, n1;
    s1.CRHRK_TUR = s2.CRHRK_TUR = QStringLiteral("S");
    s1.BORC = 100, s1.KAPANANB = 99.95; // 0.05 open
    s2.ALT_TIP = QStringLiteral("I"), s2.BORC = 300;
    n1.CRHRK_TUR = QStringLiteral("N"), n1.ALACAK = 50;
    const QVector<BakiyeDetaySatiri> d = BakiyeDetay({s1, s2, n1});
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d.at(0).CRHRK_TUR, QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(d.at(0).BAKIYE, -50);
    EXPECT_EQ(d.at(1).ALT_TIP, QStringLiteral("I"));
}

TEST(CariEkstreRules, RelatedDocumentByKind)
{
    struct Case {
        const char* tur;
        double ref;
        double borc;
        bool satis;
        IlgiliIslemHedefi::Tur hedefTur;
        const char* hedef;
        const char* kilit;
    } cases[] = {
        {"N", 0, 100, false, IlgiliIslemHedefi::CariFis, "", "A"},
        {"N", 0, 0, false, IlgiliIslemHedefi::CariFis, "", "B"},
        {"D", 0, 0, false, IlgiliIslemHedefi::CariFis, "", ""},
        {"D", 12, 0, false, IlgiliIslemHedefi::Kayitli, "BordroHrkGir", ""},
        {"Ç", 12, 0, false, IlgiliIslemHedefi::Kayitli, "BordroHrkGir", ""},
        {"V", 0, 0, false, IlgiliIslemHedefi::CariFis, "", ""},
        {"H", 7, 0, false, IlgiliIslemHedefi::Kayitli, "BankaHrkGir", ""},
        {"M", 7, 0, false, IlgiliIslemHedefi::Kayitli, "MahsupFisiGir", ""},
        {"A", 7, 0, false, IlgiliIslemHedefi::Kayitli, "AlisAc", ""},
        {"S", 7, 0, true, IlgiliIslemHedefi::Kayitli, "SatisGoster", ""},
        {"S", 7, 0, false, IlgiliIslemHedefi::Kayitli, "IEFaturaGoster", ""},
        {"T", 7, 0, false, IlgiliIslemHedefi::Yok, "", ""},
    };
    // This installation lacks the documents' openers, whatever tests before
    // this one registered.
    for (const Case& c : cases)
        if (*c.hedef)
            Targets().unregister(QString::fromUtf8(c.hedef));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tur);
        CariHrkSatiri s;
        s.CRHRK_TUR = QString::fromUtf8(c.tur);
        s.REF_NO = c.ref == 0 ? QVariant() : QVariant(c.ref);
        s.BORC = c.borc;
        s.CARI_NO = 55;
        const IlgiliIslemHedefi h = IlgiliIslemBul(s, QStringLiteral("120.001"), c.satis);
        EXPECT_EQ(h.tur, c.hedefTur);
        EXPECT_EQ(h.hedef, QString::fromUtf8(c.hedef));
        EXPECT_EQ(h.kilit, QString::fromUtf8(c.kilit));
        // Openers this installation lacks leave the command disabled.
        EXPECT_EQ(IlgiliIslemAcilabilir(h), c.hedefTur == IlgiliIslemHedefi::CariFis);
    }
}

// The movement list sorts on a click of a column's header, in the database,
// block by block from either end; a second click turns the order round, the
// footer of sums stays last, rows without a due day come first going up, a
// new filter keeps the order, and "İlgili İşlem" takes the row it stands on.
TEST_F(CariEkstreDb, HeaderClicksSortTheMovementsInTheDatabase)
{
    ornek();
    hareket(6, gun(2026, 2, 3), "S", 75, 0, QDate(2026, 1, 15));
    hareket(7, gun(2026, 2, 4), "I", 3200, 0);
    struct BlokBoyu {
        BlokBoyu() { CariHrkListeModeli::setBlokBoyu(2); }
        ~BlokBoyu() { CariHrkListeModeli::setBlokBoyu(256); }
    } blokBoyu;
    TFormCariHrk f(ctx, QStringLiteral("120.001"));
    f.show();
    QAbstractItemModel* m = f.cxGrid1->model();
    const auto kolon = [&](const char* alan) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == QLatin1String(alan))
                return c;
        return -1;
    };
    // The cells of a column read from the last row up, as a grid scrolled to its end reads them.
    const auto alttanUste = [&](int c) {
        QStringList l;
        for (int r = m->rowCount() - 2; r >= 0; --r)
            l.prepend(m->index(r, c).data().toString());
        return l;
    };
    struct Durum {
        const char* alan;
        int tiklama; // after the clicks before
        QStringList noSirasi; // CARI_NO top to bottom
    };
    const QList<Durum> durumlar{
        {"BORC", 1, {"3", "5", "6", "4", "1", "2", "7"}},
        {"BORC", 1, {"7", "2", "1", "4", "6", "3", "5"}}, // equal amounts stay in the date order
        {"VADE_TRH", 1, {"1", "5", "7", "3", "6", "2", "4"}},
        {"ALACAK", 2, {"3", "5", "1", "2", "4", "6", "7"}},
        {"CRHRK_TUR", 1, {"5", "1", "7", "3", "2", "4", "6"}},
    };
    const QString toplam = FormatMoney(500 + 1000 + 250.5 + 75 + 3200, QStringLiteral(",0.00"));
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.alan);
        for (int i = 0; i < d.tiklama; ++i)
            test::basligaTikla(f.cxGrid1, kolon(d.alan));
        ASSERT_EQ(m->rowCount(), 8);
        EXPECT_EQ(alttanUste(kolon("CARI_NO")), d.noSirasi);
        EXPECT_EQ(m->index(7, kolon("BORC")).data().toString(), toplam);
        EXPECT_EQ(f.cxGrid1->horizontalHeader()->sortIndicatorSection(), kolon(d.alan));
        // The first block read from the top gives the same rows.
        f.BtnFiltrele->click();
        EXPECT_EQ(test::kolonMetinleri(f.cxGrid1, kolon("CARI_NO"), 7), d.noSirasi);
        EXPECT_EQ(f.cxGrid1->horizontalHeader()->sortIndicatorSection(), kolon(d.alan));
        // "İlgili İşlem" opens what the row it stands on shows.
        f.cxGrid1->setCurrentIndex(m->index(1, 0));
        EXPECT_EQ(QString::number(f.liste()->satir(f.cxGrid1->currentIndex().row()).CARI_NO, 'f', 0), d.noSirasi.at(1));
    }
    // A filter keeps the order on the rows it lets through.
    f.EditBasTrh->setText(QStringLiteral("01.01.2026"));
    f.BtnFiltrele->click();
    EXPECT_EQ(test::kolonMetinleri(f.cxGrid1, kolon("CARI_NO"), 6),
              (QStringList{"5", "7", "3", "2", "4", "6"}));
}

// The movement grid names the entered amount's basis "TL", "USD" and "DOVİZ".
TEST_F(CariEkstreDb, TheGridNamesTheAmountsBasis)
{
    ornek();
    db.exec(QStringLiteral("UPDATE CARIHRK SET PARA_BAZ = CASE WHEN CARI_NO = 2 THEN 'U' WHEN CARI_NO = 4 THEN 'D' ELSE 'T' END"));
    TFormCariHrk f(ctx, QStringLiteral("120.001"));
    f.show();
    QAbstractItemModel* m = f.cxGrid1->model();
    int kolon = -1, no = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == QLatin1String("PARA_BAZ"))
            kolon = c;
        if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == QLatin1String("CARI_NO"))
            no = c;
    }
    ASSERT_GE(kolon, 0);
    ASSERT_GE(no, 0);
    QMap<QString, QString> baz;
    for (int r = 0; r < m->rowCount(); ++r)
        if (const QString n = m->index(r, no).data().toString(); !n.isEmpty())
            baz.insert(n, m->index(r, kolon).data().toString());
    EXPECT_EQ(baz.value(QStringLiteral("2")), QStringLiteral("USD"));
    EXPECT_EQ(baz.value(QStringLiteral("4")), QStringLiteral("DOVİZ"));
    EXPECT_EQ(baz.value(QStringLiteral("5")), QStringLiteral("TL"));
}

TEST_F(CariEkstreDb, FormFiltersAndAClearedFilterShowsAllAgain)
{
    ornek();
    TFormCariHrk f(ctx, QStringLiteral("120.001"));
    EXPECT_EQ(f.gosterilen().size(), 5);
    f.EditBasTrh->setText(QStringLiteral("01.01.2026"));
    f.EditSonTrh->setText(QStringLiteral("31.01.2026"));
    f.RGOdeme->setCurrentIndex(2); // "Ödenmemişler"
    f.BtnFiltrele->click();
    EXPECT_EQ(f.gosterilen().size(), 2);
    EXPECT_EQ(f.DispFlt, QStringLiteral("Tarih :01.01.2026 - 31.01.2026 Vade : -  Ödenmemişler"));
    for (QLineEdit* e : {f.EditBasTrh, f.EditSonTrh})
        e->clear();
    f.RGOdeme->setCurrentIndex(0);
    f.BtnFiltrele->click();
    EXPECT_EQ(f.gosterilen().size(), 5);
    EXPECT_TRUE(f.DispFlt.isEmpty());

    f.EditBasTrh->setText(QStringLiteral("31.02.2026"));
    f.BtnFiltrele->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Geçerli bir tarih giriniz."));
}

// Dates typed into the filter's boxes without leading zeros are dates, as
// the date fields take them.
TEST_F(CariEkstreDb, FilterDatesTypedWithoutLeadingZerosAreTaken)
{
    ornek();
    TFormCariHrk f(ctx, QStringLiteral("120.001"));
    f.show();
    for (const auto& [kutu, yazilan] : {std::pair{f.EditBasTrh, "1.1.2026"}, std::pair{f.EditSonTrh, "31.1.2026"}}) {
        kutu->setFocus();
        kutu->home(false);
        QTest::keyClicks(kutu, QLatin1String(yazilan));
    }
    f.RGOdeme->setCurrentIndex(2); // "Ödenmemişler"
    f.BtnFiltrele->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.lastText().toStdString();
    EXPECT_EQ(f.gosterilen().size(), 2);
    EXPECT_EQ(f.DispFlt, QStringLiteral("Tarih :01.01.2026 - 31.01.2026 Vade : -  Ödenmemişler"));
}

TEST_F(CariEkstreDb, StatementOpensInItsReaders)
{
    ornek();
    const EkstreVerisi v = EkstreVerisiOku(db, QStringLiteral("120.001"), QStringLiteral("Çağrı Öztürk İnşaat"), {}, {});
    const report::Document d = EkstreBelgesi(v, {});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ekstre.pdf"));
    report::ExportDocument(d, report::ReportFormat::Pdf, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(-1));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Cari Hesap Ekstresi")));
    EXPECT_TRUE(text.contains(QStringLiteral("Çağrı Öztürk İnşaat")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.250,50 (B)")));

    const QString xlsx = dir.filePath(QStringLiteral("ekstre.xlsx"));
    report::ExportDocument(EkstreBelgesi(v, {false, false, false, false, false}), report::ReportFormat::Xlsx, xlsx);
    const QString strings = QString::fromUtf8(test::ZipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Alck. Dvz")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Hareket 4")));
}

// "Cari Ekstre Yazdır" sends the statement where "Yazım Seçeneği" says: the
// preview opens on the screen, the file outputs ask where to save.
TEST_F(CariEkstreDb, ThePrintChoiceDecidesWhereTheStatementGoes)
{
    ornek();
    struct Durum {
        const char* secim;
        bool onizleme;
        const char* soru; // the save question, or none
    } const durumlar[] = {
        {"Ön İzleme", true, nullptr},
        {"e-mail", true, nullptr},
        {"Word", false, "Worde Aktar"},
        {"Text", false, "Metin Belgesi Olarak Sakla"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.secim);
        int onizlenen = 0;
        report::SetPreviewHook([&](const report::Document&) { ++onizlenen; });
        messages.clear();
        TFormCariHrk f(ctx, QStringLiteral("120.001"));
        f.RGYazim->setCurrentText(QString::fromUtf8(d.secim));
        ASSERT_EQ(f.RGYazim->currentText(), QString::fromUtf8(d.secim));
        f.BtnEkstre->click();
        report::SetPreviewHook({});
        EXPECT_EQ(onizlenen, d.onizleme ? 1 : 0);
        EXPECT_EQ(messages.texts(), d.soru ? QStringList{QString::fromUtf8(d.soru)} : QStringList{});
    }
}

// The layout kept by "Görünümü Sakla" comes back only while the main window's
// "Izgara Kolon Ayarlarını Sakla" is on.
TEST_F(CariEkstreDb, TheStoredLayoutComesBackOnlyWithTheSwitchOn)
{
    ornek();
    const bool onceki = IzgaraAyarSakla();
    {
        TFormCariHrk f(ctx, QStringLiteral("120.001"));
        f.show();
        f.cxGrid1->setColumnHidden(1, true);
        f.BtnGorunum->click();
    }
    for (const bool acik : {false, true}) {
        SCOPED_TRACE(acik);
        SetIzgaraAyarSakla(acik);
        TFormCariHrk f(ctx, QStringLiteral("120.001"));
        f.show();
        EXPECT_EQ(f.cxGrid1->isColumnHidden(1), acik);
    }
    SetIzgaraAyarSakla(onceki);
}

// "Bakiyeyi SMS ile Gönder" opens the SMS window (a window of the after-sales
// area) on the account, with the day's balance in whole units and its side.
TEST_F(CariEkstreDb, TheBalanceGoesToTheSmsWindow)
{
    const QDate gun(2026, 3, 5);
    ornek();
    hareket(6, gun.startOfDay(), "D", 0, 0.3); // the balance: 1.250,20 debit
    test::FixedServerClock saat(QDateTime(gun, QTime(9, 0)));
    {
        TFormCariHrk f(ctx, QStringLiteral("120.001"));
        EXPECT_FALSE(f.BtnSms->isEnabled()) << "no SMS window in this build";
    }
    QList<OpenRequest> acilan;
    RegisterRoutine(QLatin1String(entry::SmsFormAc), [&](const OpenRequest& r) { acilan << r; });
    TFormCariHrk f(ctx, QStringLiteral("120.001"));
    f.show();
    ASSERT_TRUE(f.BtnSms->isEnabled());
    f.BtnSms->click();
    Targets().unregister(QLatin1String(entry::SmsFormAc));
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan[0].key, QStringLiteral("120.001\tSAYIN Çağrı Öztürk İnşaat 05.03.2026 ITIBARIYLE 1.250 TL BORC "
                                            "BAKIYENIZ MEVCUTTUR"));
    EXPECT_EQ(acilan[0].owner, &f);
}

// The movement grid reads the rows it shows a block at a time, from the
// nearer end of the list, and sums them in the database. Over a history of
// vouchers of several kinds, due dates and payment marks, with debts closed,
// each filter shows the rows, order, texts and footer sums that reading every
// row and filtering them in memory gave, and the due-date figures and totals
// are those of every row summed one by one.
TEST_F(CariEkstreDb, TheGridShowsPageByPageWhatTheWholeListShowed)
{
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    const QString kod = QStringLiteral("120.001");
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('120.002', 'Diğer')"));
    int n = 0;
    for (int y = 2024; y <= 2026; ++y)
        for (const QDate& g : {QDate(y, 1, 2), QDate(y, 4, 30), QDate(y, 4, 30), QDate(y, 11, 15)}) {
            ++n;
            CariHrkFisi f;
            f.TIP = n % 3 == 0 ? QStringLiteral("F") : QStringLiteral("D");
            f.TARIH = g;
            CariHrkFisSatiri s;
            s.SIRANO = 1;
            s.CARI_KOD = kod;
            if (n % 3 == 0)
                s.ALACAK = 100.10 * n + 0.05;
            else
                s.BORC = 215.35 * n;
            if (n % 4 != 0)
                s.VADE_TRH = g.addDays(15 * (n % 5));
            s.ACIKLAMA = QStringLiteral("Fiş %1").arg(n);
            CariHrkFisi diger = f; // another account's voucher of the day counts nowhere
            f.satirlar << s;
            CariHrkFisKaydet(ctx, db, f);
            s.CARI_KOD = QStringLiteral("120.002");
            diger.satirlar << s;
            CariHrkFisKaydet(ctx, db, diger);
        }
    ornek(); // rows without a reference, with and without a payment mark
    hareket(906, gun(2026, 1, 10), "N", 0, 35.5, QDate(2026, 1, 20), QStringLiteral("E"));
    hareket(907, gun(2026, 1, 10), "D", 12.25, 0, {}, QString());
    hareket(908, gun(2026, 1, 10, 9), "D", 80, 0, QDate(2026, 4, 1), QStringLiteral("H"));
    BorcKapamaFiltresi bk;
    bk.ilkKod = bk.sonKod = kod;
    BorcKapamaCalistir(db, bk);

    // Small blocks, so that the grid reads from both ends and across blocks.
    CariHrkListeModeli::setBlokBoyu(4);
    struct Durum {
        const char* ad;
        const char *bas, *son, *vadeBas, *vadeSon;
        int odeme;
    } const durumlar[] = {
        {"no filter", "", "", "", "", 0},
        {"from a day", "30.04.2025", "", "", "", 0},
        {"up to a day", "", "10.01.2026", "", "", 0},
        {"a period", "01.01.2025", "31.01.2026", "", "", 0},
        {"due dates", "", "", "15.01.2024", "01.04.2026", 0},
        {"paid", "", "", "", "", 1},
        {"unpaid in a period", "01.01.2026", "31.12.2026", "", "", 2},
        {"nothing in range", "01.01.2030", "", "", "", 0},
    };
    const QVector<CariHrkSatiri> tum = CariHareketleri(db, kod);
    ASSERT_GT(tum.size(), 15);
    TFormCariHrk form(ctx, kod);
    form.show();
    QAbstractItemModel* grid = form.cxGrid1->model();
    auto hucre = [&](int r, int c) { return grid->index(r, c).data().toString(); };
    auto kolon = [&](const char* alan) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == QLatin1String(alan))
                return c;
        return -1;
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        form.EditBasTrh->setText(QString::fromLatin1(d.bas));
        form.EditSonTrh->setText(QString::fromLatin1(d.son));
        form.EditVadeBas->setText(QString::fromLatin1(d.vadeBas));
        form.EditVadeSon->setText(QString::fromLatin1(d.vadeSon));
        form.RGOdeme->setCurrentIndex(d.odeme);
        form.BtnFiltrele->click();
        const QVector<CariHrkSatiri> beklenen = Filtrele(tum, form.filtre());
        ASSERT_EQ(grid->rowCount(), beklenen.size() + 1);
        // The grid stands on the last row, as it did with every row read.
        if (!beklenen.isEmpty()) {
            EXPECT_EQ(form.cxGrid1->currentIndex().row(), beklenen.size() - 1);
        }
        // The rows as the grid shows them, read from its last row up.
        double toplam[6] = {};
        for (int r = int(beklenen.size()) - 1; r >= 0; --r) {
            const CariHrkSatiri& s = beklenen.at(r);
            EXPECT_EQ(hucre(r, kolon("CARI_NO")), QString::number(s.CARI_NO, 'f', 0)) << r;
            EXPECT_EQ(hucre(r, kolon("TARIH")), s.TARIH.date().toString(QStringLiteral("dd.MM.yyyy"))) << r;
            EXPECT_EQ(hucre(r, kolon("VADE_TRH")),
                      s.VADE_TRH.isValid() ? s.VADE_TRH.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
            EXPECT_EQ(hucre(r, kolon("BORC")), FormatMoney(s.BORC, QStringLiteral(",0.00"))) << r;
            EXPECT_EQ(hucre(r, kolon("ALACAK")), FormatMoney(s.ALACAK, QStringLiteral(",0.00"))) << r;
            EXPECT_EQ(hucre(r, kolon("ACIKLAMA")), s.Aciklama2) << r;
            toplam[0] += s.BORC, toplam[1] += s.ALACAK, toplam[2] += s.BORC_USD;
            toplam[3] += s.ALACAK_USD, toplam[4] += s.BORC_DVZ, toplam[5] += s.ALACAK_DVZ;
        }
        // Every field of every row, as the statement and "İlgili İşlem" get them.
        const QVector<CariHrkSatiri> gosterilen = form.gosterilen();
        ASSERT_EQ(gosterilen.size(), beklenen.size());
        for (int r = 0; r < beklenen.size(); ++r) {
            const CariHrkSatiri &a = gosterilen.at(r), &b = beklenen.at(r);
            EXPECT_TRUE(a.CARI_NO == b.CARI_NO && a.SIRANO == b.SIRANO && a.TARIH == b.TARIH && a.VADE_TRH == b.VADE_TRH &&
                        a.CRHRK_TUR == b.CRHRK_TUR && a.REF_NO == b.REF_NO && a.BORC == b.BORC && a.ALACAK == b.ALACAK &&
                        a.KAPANANB == b.KAPANANB && a.KAPANANA == b.KAPANANA && a.ODENDI_MI == b.ODENDI_MI &&
                        a.Aciklama2 == b.Aciklama2)
                << r;
        }
        // The footer: the sums of the six amount columns in bold, not selectable.
        const int alt = int(beklenen.size());
        const char* paralar[] = {"BORC", "ALACAK", "BORC_USD", "ALACAK_USD", "BORC_DVZ", "ALACAK_DVZ"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(hucre(alt, kolon(paralar[i])), FormatMoney(toplam[i], QStringLiteral(",0.00"))) << paralar[i];
        EXPECT_EQ(hucre(alt, kolon("TARIH")), QString());
        EXPECT_TRUE(grid->index(alt, 0).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(grid->flags(grid->index(alt, 0)) & Qt::ItemIsSelectable);
        EXPECT_TRUE(alt == 0 || (grid->flags(grid->index(0, 0)) & Qt::ItemIsSelectable));
    }
    CariHrkListeModeli::setBlokBoyu(256);

    // The due-date figures and the account's totals are those of every row.
    form.vadeBekle();
    const CariVadeOzeti v = VadeOzeti(VadeToplamlariHesapla(tum), QDate::currentDate());
    const CariVadeOzeti& o = form.vadeOzeti();
    EXPECT_NEAR(o.BAKIYE, v.BAKIYE, 1e-6);
    EXPECT_EQ(o.BAKIYETIP, v.BAKIYETIP);
    EXPECT_EQ(o.BORCVTRH, v.BORCVTRH);
    EXPECT_EQ(o.ALAVTRH, v.ALAVTRH);
    EXPECT_EQ(o.KBORCVTRH, v.KBORCVTRH);
    EXPECT_EQ(o.KALAVTRH, v.KALAVTRH);
    EXPECT_EQ(o.ABORCVTRH, v.ABORCVTRH);
    EXPECT_EQ(o.AALAVTRH, v.AALAVTRH);
    EXPECT_EQ(o.GUN, v.GUN);
    EXPECT_EQ(o.KGUN, v.KGUN);
    EXPECT_EQ(o.KAPATANVADE, v.KAPATANVADE);
    EXPECT_TRUE(v.KBORCVTRH.isValid() && v.ALAVTRH.isValid() && v.KAPATANVADE.isValid());
    EXPECT_EQ(form.GridVade->item(0, 0)->text(), v.KBORCVTRH.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(form.GridVade->item(0, 3)->text(), v.KAPATANVADE.toString(QStringLiteral("dd.MM.yyyy")));
    const CariToplam t = CariToplamOku(db, kod);
    EXPECT_EQ(form.GridTop->item(0, 0)->text(), FormatMoney(t.borc, QStringLiteral(",0.00")));
    EXPECT_EQ(form.GridTop->item(0, 1)->text(), FormatMoney(t.alacak, QStringLiteral(",0.00")));
    EXPECT_EQ(form.GridTop->item(0, 2)->text(), FormatMoney(std::abs(t.bakiye()), QStringLiteral(",0.00")));
}

// "e-mail" shows the designed statement in the viewer: its fields from "Sıra"
// to "Döküm Tarihi", the carried balance first and the running balance from
// it. The viewer's "E-posta ile Gönder" saves the page as a PDF and opens the
// mail program on a message to the account's address with the PDF attached.
TEST_F(CariEkstreDb, TheDesignedStatementGoesByMailAsAPdf)
{
    RegisterEkstreSablonlari();
    ornek();
    db.exec(QStringLiteral("UPDATE CARI SET EMAIL='muhasebe@ozturk.com.tr' WHERE CARI_KOD='120.001'"));
    QList<QUrl> acilan;
    SetOpenUrlHook([&](const QUrl& u) { acilan << u; });
    QStringList sayfa;
    QString yazilan;
    bool epostaVar = false;
    SetModalRunner([&](QDialog& d) {
        if (auto* o = qobject_cast<report::TFormOnizleme*>(&d)) {
            for (int p = 1; p <= o->document().pageCount(); ++p)
                sayfa << o->document().texts(p);
            auto* b = o->findChild<QToolButton*>(QStringLiteral("BtnEposta"));
            epostaVar = b && b->isVisibleTo(o);
            if (epostaVar)
                yazilan = o->BtnEpostaClick();
        }
        return int(QDialog::Accepted);
    });
    {
        TFormCariHrk f(ctx, QStringLiteral("120.001"));
        f.EditBasTrh->setText(QStringLiteral("01.01.2026"));
        f.EditSonTrh->setText(QStringLiteral("31.01.2026"));
        f.BtnFiltrele->click();
        f.RGYazim->setCurrentText(QStringLiteral("e-mail"));
        f.BtnEkstre->click();
    }
    SetModalRunner({});
    SetOpenUrlHook({});
    const QString metin = sayfa.join(QLatin1Char('|'));
    for (const char* t : {"Sıra", "Tarih", "İşlem", "Borç", "Alacak", "Bakiye", "Borç Dvz", "Alacak Dvz", "Bakiye Dvz",
                          "Döviz", "Vade", "Çek Durum", "Açıklama", "Devir", "Toplam Borç", "Toplam Alacak", "Kalan",
                          "Döküm Tarihi", "(Devir)", "Çağrı Öztürk İnşaat", "120.001"})
        EXPECT_TRUE(sayfa.contains(QString::fromUtf8(t))) << t << " in " << metin.toStdString();
    // From the 500,00 carried to the end day's balance, and the totals with what was carried.
    for (const char* t : {"500,00 (B)", "1.500,00 (B)", "1.100,00 (B)", "1.350,50 (B)", "1.750,50", "400,00"})
        EXPECT_TRUE(sayfa.contains(QString::fromUtf8(t))) << t << " in " << metin.toStdString();
    ASSERT_TRUE(epostaVar);
    ASSERT_EQ(acilan.size(), 1);
    const QUrl& u = acilan.first();
    EXPECT_EQ(u.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(u.path(), QStringLiteral("muhasebe@ozturk.com.tr"));
    const QUrlQuery q(u);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Cari Hesap Ekstresi - Çağrı Öztürk İnşaat"));
    EXPECT_EQ(QUrl(q.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded)).toLocalFile(), yazilan);
    EXPECT_TRUE(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).contains(yazilan));
    QFile pdf(yazilan);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << yazilan.toStdString();
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    pdf.close();
    QFile::remove(yazilan);
}

// "Ekstre Dizayn" opens the designer on the statement the choice names; what
// is stored there is what "e-mail" shows next, while the other statement keeps
// its own design.
TEST_F(CariEkstreDb, TheStatementPrintsTheDesignStoredInTheDesigner)
{
    RegisterEkstreSablonlari();
    ornek();
    QStringList tasarlanan;
    SetModalRunner([&](QDialog& d) {
        if (auto* t = qobject_cast<report::TRaporTasarim*>(&d)) {
            tasarlanan << t->windowTitle();
            t->step(QStringLiteral("başlık"), [](report::Report& r) {
                if (report::Element* e = r.element(QStringLiteral("Baslik")))
                    e->text = QStringLiteral("HESAP DÖKÜMÜ");
            });
            t->BtnSakla->click();
        }
        return int(QDialog::Rejected);
    });
    QList<QStringList> gosterilen;
    report::SetPreviewHook([&](const report::Document& d) { gosterilen << d.texts(1); });
    {
        TFormCariHrk f(ctx, QStringLiteral("120.001"));
        ASSERT_TRUE(f.CBTL->isChecked());
        f.BtnEkstreDizayn->click();
        f.RGYazim->setCurrentText(QStringLiteral("e-mail"));
        f.BtnEkstre->click();
        f.CBTL->setChecked(false);
        f.BtnEkstre->click();
    }
    SetModalRunner({});
    report::SetPreviewHook({});
    ASSERT_EQ(tasarlanan.size(), 1);
    EXPECT_TRUE(tasarlanan.first().contains(QStringLiteral("Cari Ekstre Dizayn"))) << tasarlanan.first().toStdString();
    ASSERT_EQ(gosterilen.size(), 2);
    EXPECT_TRUE(gosterilen[0].contains(QStringLiteral("HESAP DÖKÜMÜ")));
    EXPECT_TRUE(gosterilen[0].contains(QStringLiteral("(Devir)")));
    // The currency statement: its own built-in design, running from zero without a carried row.
    EXPECT_TRUE(gosterilen[1].contains(QStringLiteral("Cari Hesap Ekstresi")));
    EXPECT_FALSE(gosterilen[1].contains(QStringLiteral("(Devir)")));
    EXPECT_TRUE(gosterilen[1].contains(QStringLiteral("500,00 (B)")));
    EXPECT_TRUE(gosterilen[1].contains(QStringLiteral("1.250,50 (B)")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}
