// The income and expense table's three passes and its month stored in one
// transaction, and the detailed financial sheet's nineteen lines.
#include "reports/ReportsSchema.h"
#include "reports/accounting/FinansalRapor.h"
#include "reports/accounting/GelirGider.h"
#include "reports/accounts/tests/SiralamaDenetimi.h"
#include "reports/tests/MaliFixture.h"
#include "reports/tests/ParaBicimi.h"
#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "connection/DialogRunner.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace tornaly;
using namespace tornaly::reports;
using test::gun;

namespace {

using tornaly::text::S;

// Fixture for the income and expense table in working year 2026: twelve types, five account
// mappings, and vouchers placed on both sides of the March boundaries.
class GelirGiderTablosuTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        env = ReportMenuEnv{&ctx, nullptr, nullptr};
        ctx.CalismaYiliNo = 2026;
        struct Tip {
            const char *kod, *tur, *seviye, *ana, *ad;
        };
        // In the expected values below, level D lines equal their mapped account sums, level M
        // lines the sum of their money children, and level F lines come from formulas. GGANA links
        // each child to its parent.
        for (const Tip& t : {Tip{"1", "E", "M", "", "Gelirler"}, Tip{"10", "E", "F", "1", "Satılan Araç"},
                             Tip{"11", "E", "D", "1", "Servis Gelirleri"}, Tip{"12", "E", "D", "1", "Araç Gelirleri"},
                             Tip{"2", "D", "M", "", "Maliyetler"}, Tip{"21", "D", "D", "2", "Servis Maliyeti"},
                             Tip{"31", "I", "F", "3", "Servis Brüt Kârı"}, Tip{"5", "I", "M", "", "Giderler"},
                             Tip{"51", "I", "D", "5", "Personel"}, Tip{"52", "I", "D", "5", "Kira"},
                             Tip{"6", "E", "F", "", "Dönem Sonucu"}, Tip{"91", "E", "F", "", "Kümülatif Sonuç"}})
            db.exec(S("INSERT INTO GGHESAP (GGKOD, GGTUR, GGSEVIYE, GGANA, GGACIKLAMA) VALUES (:K, :T, :S, :A, :C)"),
                    {{"K", S(t.kod)}, {"T", S(t.tur)}, {"S", S(t.seviye)}, {"A", S(t.ana)}, {"C", S(t.ad)}});
        // Each detail type is fed by one account prefix: 11 from 600, 12 from 601, 21 from 620, 51
        // from 770 and 52 from 760.
        db.exec(S("INSERT INTO MUH2GG (GGKOD, MUHKOD) VALUES ('11', '600'), ('12', '601'), ('21', '620'), "
                  "('51', '770'), ('52', '760')"));
        // March voucher: the credits of 1000 and 50 on accounts starting with 600 give 1050 for
        // 11, and 601's credit gives 200 for 12. The debits give -400 for 21, -300 for 51 and -200
        // for 52.
        fis(1, gun(2026, 3, 5), {{"600.01", 0, 1000}, {"6001", 0, 50}, {"601", 0, 200}, {"620", 400, 0},
                                 {"770", 300, 0}, {"760", 200, 0}});
        // Stamped at midnight starting April 1, so it lies outside March and its 999 must not
        // appear.
        fis(2, gun(2026, 4, 1, 0), {{"600", 0, 999}});
        // Late on February 28, so it lies outside March. Its credit of 100 on 600 is February's
        // only movement, which the cumulative test carries into March.
        fis(3, gun(2026, 2, 28, 23), {{"600", 0, 100}});
        // The one March invoice in ASATIS is what type 10 is expected to count as 1. The failure
        // test renames this table to make the computation throw.
        db.exec(S("INSERT INTO ASATIS (SATIS_NO, TIP, CARIKOD, FATARIH) VALUES (1, 'F', 'M1', :D)"),
                {{"D", gun(2026, 3, 9)}});
    }
    struct Satir {
        const char* hesap;
        double borc, alacak;
    };
    // Writes a voucher header and its lines; faId numbers the lines across every voucher of the
    // fixture, so line ids never repeat.
    void fis(double no, const QDateTime& t, QList<Satir> satirlar)
    {
        db.exec(S("INSERT INTO FIS (FISNO, TARIH) VALUES (:N, :T)"), {{"N", no}, {"T", t}});
        for (const Satir& s : satirlar)
            db.exec(S("INSERT INTO FISAYR (FISNO, FA_ID, HSPKODU, BORC, ALACAK) VALUES (:N, :I, :H, :B, :A)"),
                    {{"N", no}, {"I", ++faId}, {"H", S(s.hesap)}, {"B", s.borc}, {"A", s.alacak}});
    }
    // Reads back the stored month and keeps only lines that have an amount, so the map's size
    // counts the computed lines.
    QMap<QString, double> ay(int a)
    {
        QMap<QString, double> m;
        for (const GGSatir& s : GelirGiderTablosu(db, 2026, a))
            if (s.TUTAR)
                m.insert(s.GGKOD, *s.TUTAR);
        return m;
    }
    int faId = 0;
    // Credit minus debit of a month's voucher lines under an account, summed plainly.
    double hesap(const char* kod, int a)
    {
        // Uses the same prefix match as the mapping, so '600' also picks up 600.01 and 6001. The
        // bounds run from the month's first day up to, but not including, the next month's first
        // day.
        return test::tek(db, S("SELECT SUM(L.ALACAK-L.BORC) FROM FISAYR L JOIN FIS F ON F.FISNO=L.FISNO "
                               "WHERE L.HSPKODU LIKE :K AND F.TARIH>=:B AND F.TARIH<:S"),
                         {{"K", S(kod) + QLatin1Char('%')},
                          {"B", QDate(2026, a, 1).startOfDay()},
                          {"S", QDate(2026, a + 1, 1).startOfDay()}});
    }
    ReportMenuEnv env;
};

} // namespace

TEST_F(GelirGiderTablosuTest, DetailFormulaAndTotalLinesOfAMonth)
{
    GelirGiderHesapla(db, 2026, 3);
    const QMap<QString, double> m = ay(3);
    struct Case {
        const char* kod;
        double tutar;
    };
    // The expected amounts are summed straight from the voucher lines rather than typed in, so the
    // check leans on none of the computation's own queries.
    const double s11 = hesap("600", 3), s12 = hesap("601", 3), s21 = hesap("620", 3), s51 = hesap("770", 3),
                 s52 = hesap("760", 3);
    EXPECT_NEAR(s11, 1050, 1e-9); // "600" also collects "600.01" and "6001"
    // Worked values: 31 = 1050 - 400 = 650, 6 = 1050 + 200 - 400 - 300 - 200 = 350, 1 = 1250, 2 =
    // -400 and 5 = -500.
    const QList<Case> cases{{"11", s11},
                            {"12", s12},
                            {"21", s21},
                            {"51", s51},
                            {"52", s52},
                            {"31", s11 + s21},
                            {"10", 1},
                            {"6", s11 + s12 + s21 + s51 + s52},
                            {"1", s11 + s12}, // the vehicle count "10" is no money
                            {"2", s21},
                            {"5", s51 + s52},
                            {"91", s11 + s12 + s21 + s51 + s52}}; // February never computed
    // Each of the twelve types must come back with an amount, no more and no fewer.
    EXPECT_EQ(m.size(), cases.size());
    for (const Case& c : cases)
        EXPECT_NEAR(m.value(S(c.kod), NAN), c.tutar, 1e-9) << c.kod;
    // The expense grand total is 500, the 300 of personnel plus the 200 of rent.
    EXPECT_NEAR(GiderGenelToplami(GelirGiderTablosu(db, 2026, 3)), 500, 1e-9);
    // A month without vouchers stores 0 on every detail line.
    GelirGiderHesapla(db, 2026, 5);
    EXPECT_NEAR(ay(5).value(QStringLiteral("11"), NAN), 0, 1e-9);
}

TEST_F(GelirGiderTablosuTest, CumulativeResultCarriesThePreviousMonth)
{
    // February is computed first, because a month's cumulative result adds the previous month's
    // stored cumulative.
    GelirGiderHesapla(db, 2026, 2);
    GelirGiderHesapla(db, 2026, 3);
    EXPECT_NEAR(ay(2).value(QStringLiteral("91")), 100, 1e-9);
    // March's 91 is February's 100 plus March's period result of 350.
    EXPECT_NEAR(ay(3).value(QStringLiteral("91")), 100 + 350, 1e-9);
    // Computing again replaces the month's rows instead of adding to them.
    GelirGiderHesapla(db, 2026, 3);
    // Twelve rows, one per type, after computing March twice.
    EXPECT_EQ(test::tek(db, S("SELECT COUNT(*) FROM GGTABLO WHERE YIL=2026 AND AY=3")), 12);
}

TEST_F(GelirGiderTablosuTest, AFailedMonthKeepsWhatWasStored)
{
    GelirGiderHesapla(db, 2026, 3);
    const QMap<QString, double> once = ay(3);
    // Renaming ASATIS makes the recomputation fail partway through, and the month read afterwards
    // must equal the one read before.
    db.exec(S("ALTER TABLE ASATIS RENAME TO ASATIS_YOK"));
    EXPECT_THROW(GelirGiderHesapla(db, 2026, 3), DbError);
    EXPECT_EQ(ay(3), once);
}

TEST_F(GelirGiderTablosuTest, FormAsksFirstAndPrintsBothTables)
{
    GelirGiderHesapla(db, 2026, 3);
    TFormGGRap f(env);
    f.CmbYil->setCurrentIndex(f.CmbYil->findData(2026));
    // Index 2 of the month combo is March.
    f.CmbAy->setCurrentIndex(2);
    // The data is changed first so a No answer can be told apart from a recomputation. Type 12
    // stays at 200 until the Yes recomputes it to 0.
    db.exec(S("UPDATE FISAYR SET ALACAK=0 WHERE HSPKODU='601'"));
    messages.answer(MsgNo);
    EXPECT_FALSE(f.BtnHesaplaClick());
    EXPECT_EQ(messages.lastText(), S("Bu Ay a ait önceden hesaplanmış değerler silinecektir!. Devam Etmek İstiyor musunuz?"));
    EXPECT_NEAR(ay(3).value(QStringLiteral("12")), 200, 1e-9);
    messages.answer(MsgYes);
    EXPECT_TRUE(f.BtnHesaplaClick());
    EXPECT_NEAR(ay(3).value(QStringLiteral("12")), 0, 1e-9);
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    // true prints the expense table and false the income table; both reach the preview hook in
    // that order.
    f.YazdirClick(true);
    f.YazdirClick(false);
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 2);
    const QString gider = shown.at(0).dump(), gelir = shown.at(1).dump();
    EXPECT_TRUE(gider.contains(S("GİDER TABLOSU")));
    EXPECT_TRUE(gider.contains(S("GENEL TOPLAM")));
    // The grand total of 500 in Turkish number format.
    EXPECT_TRUE(gider.contains(S("500,00")));
    EXPECT_FALSE(gider.contains(S("Araç Gelirleri"))); // income types stay off the expense print
    EXPECT_TRUE(gelir.contains(S("GELİR TABLOSU")));
    EXPECT_FALSE(gelir.contains(S("Giderler"))); // expense types stay off the income print
}

// Each print heads a group with its first line, also when that line is one
// the print leaves out of its detail: the expense lines under "5" head their
// own groups, the income print shows the period result "6" and closes the
// group of "91" on the cumulative result with its amount.
TEST_F(GelirGiderTablosuTest, ThePrintsHeadEachGroupAndCloseOnTheCumulativeResult)
{
    GelirGiderHesapla(db, 2026, 3);
    TFormGGRap f(env);
    f.CmbYil->setCurrentIndex(f.CmbYil->findData(2026));
    f.CmbAy->setCurrentIndex(2);
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    // The buttons are clicked instead of calling the slots, so the signal wiring is exercised too.
    f.BtnGider->click();
    f.BtnGelir->click();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 2);
    // Collects the fourth ' | '-separated field of every dump line naming the element oge.
    const auto satirlar = [](const report::Document& d, const QString& oge) {
        QStringList l;
        for (const QString& line : d.dump().split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral(" | ") + oge + QStringLiteral(" | ")))
                l << line.section(QStringLiteral(" | "), 3, 3);
        return l;
    };
    const QString gider = shown.at(0).dump();
    const QStringList giderBasliklari = satirlar(shown.at(0), QStringLiteral("GrupBaslik"));
    // Expense amounts print positive: the stored -400, -500, -300 and -200 of 2, 5, 51 and 52 head
    // their groups as 400,00, 500,00, 300,00 and 200,00. Type 31 heads its own with 650,00.
    EXPECT_EQ(giderBasliklari, (QStringList{S("2 Maliyetler  400,00"), S("21 Servis Maliyeti  400,00"),
                                            S("31 Servis Brüt Kârı  650,00"), S("5 Giderler  500,00"),
                                            S("51 Personel  300,00"), S("52 Kira  200,00")}))
        << gider.toStdString();
    EXPECT_TRUE(satirlar(shown.at(0), QStringLiteral("GrupSonTutar")).isEmpty()) << "no cumulative line here";
    const QString gelir = shown.at(1).dump();
    const QStringList gelirBasliklari = satirlar(shown.at(1), QStringLiteral("GrupBaslik"));
    EXPECT_TRUE(gelirBasliklari.contains(S("6 Dönem Sonucu  350,00"))) << gelir.toStdString();
    EXPECT_EQ(satirlar(shown.at(1), QStringLiteral("GrupSonAciklama")), QStringList{S("Kümülatif Sonuç")});
    // With February never computed here, the cumulative result closing the income print equals
    // March's 350,00.
    EXPECT_EQ(satirlar(shown.at(1), QStringLiteral("GrupSonTutar")), QStringList{S("350,00")});
}

// The month's table sorts by a header click; shown again, its lines are in
// their own order and the header claims none.
TEST_F(GelirGiderTablosuTest, TheTableSortsByAHeaderClick)
{
    GelirGiderHesapla(db, 2026, 3);
    TFormGGRap f(env);
    // The form is shown so its header can take clicks.
    f.show();
    f.CmbYil->setCurrentIndex(f.CmbYil->findData(2026));
    f.CmbAy->setCurrentIndex(2);
    // The code column as loaded, before any header sorting.
    const QStringList kodlar = test::kolonMetinleri(f.Grid, 0);
    // Sorts by the Tutar header and checks that the rows follow money order.
    test::BaslikSiralamasiniDenetle(f.Grid, S("Tutar"), test::SiraTuru::Para);
    f.BtnGosterClick();
    EXPECT_EQ(test::kolonMetinleri(f.Grid, 0), kodlar);
    // After the reload, -1 means no column claims a sort indicator.
    EXPECT_EQ(f.Grid->horizontalHeader()->sortIndicatorSection(), -1);
    EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
}

// ---------------------------------------------------------------------------

namespace {

// The tests use February 2026 as the period. Movements before it feed the carried-in columns, and
// the March one lies just outside it.
class FinansalRaporTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        env = ReportMenuEnv{&ctx, nullptr, nullptr};
        // Adds a cash movement: TIP B counts in and A counts out, as the first test's closing
        // check sums them. HRKNO comes from the shared counter.
        const auto kasa = [&](const QDateTime& t, const char* tip, const char* tur, const char* ref, double tutar) {
            db.exec(S("INSERT INTO KASAHRKT (KASAKOD, TARIH, HRKNO, SIRANO, HRK_TURU, REF_TIP, TIP, TUTAR) "
                      "VALUES ('K1', :T, :N, 1, :H, :R, :TIP, :TU)"),
                    {{"T", t}, {"N", ++no}, {"H", S(tur)}, {"R", S(ref)}, {"TIP", S(tip)}, {"TU", tutar}});
        };
        kasa(gun(2026, 1, 10), "B", "I", "", 500);
        kasa(gun(2026, 2, 5), "B", "w", "C", 300);
        kasa(gun(2026, 2, 6), "A", "w", "C", 100);
        kasa(gun(2026, 2, 7), "B", "B", "V", 40); // one transfer kind with two document kinds
        kasa(gun(2026, 2, 8), "B", "B", "", 60);
        // Midnight starting March 1 falls outside a period ending February 28. It shows up only
        // when both form dates are empty.
        kasa(gun(2026, 3, 1, 0), "B", "w", "C", 999);
        db.exec(S("INSERT INTO CSKART (PORTFOYNO, SAHIP, SON_DURUMU, TARIH, TUTAR) VALUES "
                  "(1, 'M', 'P', :A, 1000), (2, 'M', 'C', :B, 250), (3, 'F', 'P', :C, 700)"),
                {{"A", gun(2026, 1, 20)}, {"B", gun(2026, 2, 10)}, {"C", gun(2026, 2, 11)}});
        db.exec(S("INSERT INTO BANKHRKA (HRK_NO, SIRANO, HESAP_NO, TARIH, TIP, BORC, ALACAK) VALUES "
                  "(1, 1, 'H1', :A, 'G', 800, 0), (2, 1, 'H1', :B, 'H', 0, 90), (3, 1, 'H1', :C, 'R', 55, 0)"),
                {{"A", gun(2026, 2, 12)}, {"B", gun(2026, 2, 13)}, {"C", gun(2026, 2, 14)}});
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('M1', 'Müşteri')"));
        db.exec(S("INSERT INTO ALIS (ALIS_NO, TIP, CARIKOD) VALUES (1, 'F', 'M1')"));
        db.exec(S("INSERT INTO SATIS (SATIS_NO, TIP, CARIKOD) VALUES (1, 'F', 'M1'), (2, 'A', 'M1')"));
        const auto cari = [&](double n, const char* tur, double ref, const QDateTime& t, double b, double a,
                              const char* odendi) {
            db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, BORC, ALACAK, ODENDI_MI) "
                      "VALUES (:N, 1, 'M1', :T, :R, :REF, :B, :A, :O)"),
                    {{"N", n}, {"T", t}, {"R", S(tur)}, {"REF", ref}, {"B", b}, {"A", a}, {"O", S(odendi)}});
        };
        cari(1, "A", 1, gun(2026, 2, 15), 0, 1180, "E");
        cari(2, "S", 1, gun(2026, 2, 16), 2360, 0, "H");
        cari(3, "S", 2, gun(2026, 2, 17), 118, 0, "E"); // a purchase return on a sales document
    }
    int no = 0;
    ReportMenuEnv env;
};

} // namespace

TEST_F(FinansalRaporTest, NineteenLinesOfAPeriod)
{
    // February only: January movements count as carried in, and the March one not at all.
    const auto r = FinansTablosu(db, QDate(2026, 2, 1), QDate(2026, 2, 28));
    ASSERT_EQ(r.size(), 19);
    const double X = NAN; // no source for the field: it stays empty
    struct Case {
        int satir;
        double dg, g, dc, c;
    };
    // Each case gives the line index, then the expected DevredenGiren, Giren, DevredenCikan and
    // Cikan.
    const QList<Case> cases{
        {0, 500, X, X, X},    {1, X, 100, X, X},   {2, X, 300, X, 100}, {3, X, X, X, X},     {5, 1000, X, X, X},
        {8, X, X, X, 250},    {9, X, X, X, 700},   {10, X, 800, X, 90}, {12, X, 55, X, 0},   {15, X, 1180, X, 1180},
        {16, X, X, X, X},     {17, X, 118, X, 118}, {18, X, X, X, 2360},
    };
    // A NaN expectation requires an empty optional; any other requires a value within 1e-9.
    const auto esit = [](const std::optional<double>& v, double e) {
        return std::isnan(e) ? !v.has_value() : (v.has_value() && std::fabs(*v - e) < 1e-9);
    };
    for (const Case& c : cases) {
        const FinansSatiri& s = r.at(c.satir);
        EXPECT_TRUE(esit(s.DevredenGiren, c.dg)) << s.ACIKLAMA.toStdString();
        EXPECT_TRUE(esit(s.Giren, c.g)) << s.ACIKLAMA.toStdString();
        EXPECT_TRUE(esit(s.DevredenCikan, c.dc)) << s.ACIKLAMA.toStdString();
        EXPECT_TRUE(esit(s.Cikan, c.c)) << s.ACIKLAMA.toStdString();
    }
    // The trailing space is part of the expected caption.
    EXPECT_EQ(r.at(1).ACIKLAMA, S("Kasa Virman "));
    EXPECT_NEAR(r.at(18).YarinaDevreden(), 2360, 1e-9); // sales count the other way round
    // The cash lines' carried-forward amounts must add up to every cash movement before March: 500
    // + 300 - 100 + 40 + 60 = 800.
    double kasa = 0;
    for (const FinansSatiri& s : r)
        if (s.TIPI == QLatin1String("KASA"))
            kasa += s.YarinaDevreden();
    EXPECT_NEAR(kasa, test::tek(db, S("SELECT SUM(CASE WHEN TIP='B' THEN TUTAR ELSE -TUTAR END) FROM KASAHRKT "
                                      "WHERE TARIH<:S"),
                                {{"S", QDate(2026, 3, 1).startOfDay()}}),
                1e-9);
}

// "Sayfa Ayarı" starts a new page setup from the report's own margins.
TEST_F(FinansalRaporTest, PageSetupStartsFromTheReportsMargins)
{
    TFormKRapAyr f(env);
    // The report is computed first, so that it has margins to compare.
    ASSERT_TRUE(f.BtnHesaplaClick());
    const QMarginsF m = FinansalRaporBelgesi(f.satirlar(), f.LblBaslik->text(), env).page.marginsMm;
    report::PageSetupValues v;
    // Every modal dialog is answered with Rejected after the page-setup dialog's values are
    // captured, and the previous runner is put back afterwards.
    const ModalRunner once = SetModalRunner([&](QDialog& d) {
        if (auto* s = qobject_cast<report::TFormSayfaAyarla*>(&d))
            v = s->values();
        return int(QDialog::Rejected);
    });
    f.BtnSayfa->click();
    SetModalRunner(once);
    EXPECT_EQ(v.PRBICIMI, S("D"));
    EXPECT_EQ((QList<int>{v.SOL, v.SAG, v.UST, v.ALT}),
              (QList<int>{int(m.left()), int(m.right()), int(m.top()), int(m.bottom())}));
    EXPECT_EQ(v.SOL, 12);
}

TEST_F(FinansalRaporTest, FormRefusesBadDatesAndPrints)
{
    TFormKRapAyr f(env);
    struct Case {
        const char *ilk, *son;
        bool runs;
    };
    // A start after the end and the nonexistent 31 February each fail with exactly one message,
    // while two empty fields run with none.
    for (const Case& c : {Case{"01.03.2026", "01.02.2026", false}, Case{"31.02.2026", "", false}, Case{"", "", true}}) {
        messages.clear();
        f.EditIlk->setText(S(c.ilk));
        f.EditSon->setText(S(c.son));
        EXPECT_EQ(f.BtnHesaplaClick(), c.runs) << c.ilk;
        EXPECT_EQ(messages.count(), c.runs ? 0 : 1) << c.ilk;
    }
    // Both dates empty: everything of the last ten years is in the period.
    EXPECT_NEAR(f.satirlar().at(2).Giren.value_or(0), 300 + 999, 1e-9);
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    // A single preview document is expected.
    f.BtnYazdirClick();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).dump().contains(S("Toplam Yarına Devreden :")));
    // Lines print the four amounts; what each group carries forward prints
    // under the group, and no column of its own is headed.
    const QStringList metin = shown.at(0).texts(1);
    EXPECT_TRUE(metin.contains(S("Yarına Devreden :")));
    EXPECT_FALSE(metin.contains(S("Yarına Devreden")));
    for (const char* baslik : {"Devreden Giren", "Devreden Çıkan", "Giren", "Çıkan"})
        EXPECT_TRUE(metin.contains(S(baslik))) << baslik;
    // The cash group's carried forward, under its lines.
    double kasa = 0;
    // Formatted with the Turkish locale and two decimals, as the print shows it.
    for (const FinansSatiri& s : f.satirlar())
        if (s.TIPI == QLatin1String("KASA"))
            kasa += s.YarinaDevreden();
    EXPECT_TRUE(metin.contains(QLocale(QLocale::Turkish).toString(kasa, 'f', 2))) << metin.join(QLatin1Char('|')).toStdString();
}

// In a working year up to 2004 the income and expense table shows money as
// whole lira: its grid, the amounts heading each printed group and the
// expense print's grand total; a later year shows the kuruş.
class AccountingMoneyFormatTest : public GelirGiderTablosuTest {};

TEST_F(AccountingMoneyFormatTest, MoneyFollowsTheWorkingYear)
{
    // One May voucher with a debit of 1234.56 on 770 gives type 51 an amount of -1234.56.
    fis(5, gun(2026, 5, 10), {{"770", 1234.56, 0}});
    GelirGiderHesapla(db, 2026, 5);
    for (const test::ParaYili& y : test::kParaYillari) {
        SCOPED_TRACE(y.yil);
        // ayar sets the working year that decides the expected money text for this iteration.
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        const QString para = S(y.tutar);
        TFormGGRap f(env);
        f.CmbYil->setCurrentIndex(f.CmbYil->findData(2026));
        // Index 4 of the month combo is May.
        f.CmbAy->setCurrentIndex(4);
        f.BtnGoster->click();
        QString personel;
        // Column 0 holds the type code and column 2 its amount.
        for (int r = 0; r < f.Grid->model()->rowCount(); ++r)
            if (f.Grid->model()->index(r, 0).data().toString() == QLatin1String("51"))
                personel = f.Grid->model()->index(r, 2).data().toString();
        EXPECT_EQ(personel, S("-") + para); // credit minus debit
        QList<report::Document> shown;
        report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
        f.BtnGider->click();
        report::SetPreviewHook({});
        ASSERT_EQ(shown.size(), 1);
        const QStringList basliklar = test::OgeMetinleri(shown.at(0), S("GrupBaslik"));
        EXPECT_TRUE(basliklar.contains(S("51 Personel  ") + para)) << basliklar.join(QLatin1Char('|')).toStdString();
        // The grand total is looked up on the last page, and its amount is the text right after
        // the caption.
        const QStringList son = shown.at(0).texts(shown.at(0).pageCount());
        const qsizetype i = son.indexOf(S("GENEL TOPLAM"));
        ASSERT_GE(i, 0);
        EXPECT_EQ(son.value(i + 1), para) << son.join(QLatin1Char('|')).toStdString();
    }
}
