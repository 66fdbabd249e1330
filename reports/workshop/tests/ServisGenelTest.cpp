// General service lists: the work-order distribution and the vehicle
// entries recognised from chassis-number patterns.
#include "reports/criteria/Kosullar.h"
#include "reports/tests/ServisFixture.h"
#include "reports/workshop/AylikServis.h"
#include "reports/workshop/SaseDesen.h"
#include "reports/workshop/ServisGenel.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/ZipEntry.h"

#include "connection/DialogRunner.h"
#include "db/Dialect.h"
#include "platform/Desktop.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Fixture for the general service lists. It adds three chassis patterns, a type row with no
// factors and seven work orders G1 to G7 on top of ServisFixture, and each test below reads its
// expected figures from these rows.
class ServisGenel : public test::ServisFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first so the rows inserted below are added to what it has already
        // set up.
        ServisFixture::SetUp();
        // There are three pattern kinds: a plain prefix with %, a bracket class [CD] and a negated
        // class [^K]. G4's VRNHC01 matches the second pattern, while G6's VRNHE… matches none of
        // them. No seeded chassis starts with TST, so the third pattern is used only by the
        // matching test.
        db.exec(QStringLiteral("INSERT INTO SASE2MOD (DESEN, MODEL, TIP, MOTOR) VALUES ('VRNS%', 'SEDAN', '1.6', 'M16'),"
                               " ('VRNH[CD]%', 'HB', '1.4', 'M14'), ('TST[^K]%', 'NOTK', 'T', 'X')"));
        // Type Y gets a row whose factors are all zero. Type K gets no row at all. The
        // distribution counts both of them as other, which gives diger = 2 in the "all" case.
        db.exec(QStringLiteral("INSERT INTO IEMTRX (TIP, MEK, BAK, KAP, PDI, GAR, DIGER) VALUES ('Y', 0, 0, 0, 0, 0, NULL)"));
        // Two entries of one sedan on one day, one the next month; a hatchback; a foreign car; a Y and a K.
        giris("G1", "A", "VRNSEDA2024001", at(2026, 3, 5, 9), at(2026, 3, 6));
        // G2 is the only order closing on 7 March. The "closed on 7 March" case therefore finds
        // just one type-B order, counted under bak.
        giris("G2", "B", "VRNSEDA2024001", at(2026, 3, 5, 15), at(2026, 3, 7));
        giris("G3", "A", "VRNSEDA2024001", at(2026, 4, 2, 9), at(2026, 4, 2, 18));
        // G4 opens in March but closes on 1 April, so it drops out of the chassis table that is
        // limited to closings in March.
        giris("G4", "H", "VRNHC01", at(2026, 3, 20), at(2026, 4, 1));
        // The tests treat G5 as the one foreign car: it is left out by yabanci 0 and is the only
        // entry counted by yabanci 2.
        giris("G5", "P", "WVWZZZ1JZXW000001", at(2026, 3, 21), at(2026, 3, 22));
        giris("G6", "Y", "VRNHE002023003", at(2026, 4, 10), at(2026, 4, 11)); // no model pattern: ".Diger"
        giris("G7", "K", "VRNSEDA2022007", at(2026, 4, 11), at(2026, 4, 12));
    }
    // Every entry gets the same customer, model, zero amounts and plate. Only the number, type,
    // chassis and the opening and closing times differ between entries.
    void giris(const char* no, const char* tip, const char* sase, const QDateTime& ac, const QDateTime& kap)
    {
        isEmri({no, tip, "C1", "M1", ac, kap, 0, 0, "34 X 1", sase});
    }
};

// A null QDate passed for any bound leaves that side open. The "opened in March" case gives only
// opening bounds and so ignores closing dates entirely.
GenelTarihler tarihler(const QDate& acBas, const QDate& acSon, const QDate& kapBas, const QDate& kapSon)
{
    GenelTarihler t;
    t.acBas = acBas;
    t.acSon = acSon;
    t.kapBas = kapBas;
    t.kapSon = kapSon;
    return t;
}

} // namespace

// DesenEslesirSql is given two SQL operands and returns a condition. The cases show how it
// behaves: "tsta1" matches TST[^K]% regardless of case, "." and "-" match only themselves, each
// "_" takes exactly one character, and "VRN" fails VRN_% because nothing is left for the "_".
TEST_F(ServisGenel, PatternsWithClassesMatchAlikeOnBothBackends)
{
    struct Case {
        const char* sase;
        const char* desen;
        bool eslesir;
    } cases[] = {
        {"TSTA1", "TST[^K]%", true},  {"TSTK1", "TST[^K]%", false}, {"tsta1", "TST[^K]%", true},
        {"VRNHC1", "VRNH[CD]%", true}, {"VRNHE1", "VRNH[CD]%", false}, {"VRNSEDA2024001", "_______2024%", true},
        {"VRNSEDA2023001", "_______2024%", false}, {"VRN.X", "VRN.%", true}, {"VRNAX", "VRN.%", false},
        {"VRN-1", "VRN-_", true},    {"VRN", "VRN_%", false},
    };
    // The condition is wrapped in CASE so the query returns 1 or 0, which scalar hands back as a
    // double. The CASTs give both bound strings the VARCHAR(30) type the expression is built for.
    const QString sql = QStringLiteral("SELECT CASE WHEN ")
        + DesenEslesirSql(db, QStringLiteral("CAST(:S AS VARCHAR(30))"), QStringLiteral("CAST(:D AS VARCHAR(30))"))
        + QStringLiteral(" THEN 1 ELSE 0 END AS E");
    // Each case binds its chassis to S and its pattern to D. The failure message names both
    // values.
    for (const Case& c : cases)
        EXPECT_EQ(scalar(sql, {{QStringLiteral("S"), QString::fromLatin1(c.sase)}, {QStringLiteral("D"), QString::fromLatin1(c.desen)}}),
                  c.eslesir ? 1.0 : 0.0)
            << c.sase << " " << c.desen;
}

// Types A, B, H and P land in mek, bak, kap and pdi. For example, opened in March gives G1 A, G2
// B, G4 H and G5 P, which is 1 each and a total of 4, while G3 and G6 to G8 open in April.
TEST_F(ServisGenel, DistributionCountsByTheTypeFactorsAndOtherForMissingOnes)
{
    struct Case {
        const char* ad;
        GenelTarihler t;
        IsEmriDagilimi d;
    } cases[] = {
        {"all", {}, {2, 1, 1, 1, 0, 2, 7}},                                   // Y (no factor) and K (no row) are other
        {"opened in March", tarihler(QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}), {1, 1, 1, 1, 0, 0, 4}},
        {"closed on 7 March, last day whole", tarihler({}, {}, QDate(2026, 3, 7), QDate(2026, 3, 7)), {0, 1, 0, 0, 0, 0, 1}},
        {"nothing", tarihler(QDate(2020, 1, 1), QDate(2020, 1, 2), {}, {}), {0, 0, 0, 0, 0, 0, 0}},
    };
    // Each field is compared separately so that a failure names the count that differs.
    for (const Case& c : cases) {
        const IsEmriDagilimi d = IsEmriDagilimHesapla(db, c.t);
        EXPECT_EQ(d.mek, c.d.mek) << c.ad;
        EXPECT_EQ(d.bak, c.d.bak) << c.ad;
        EXPECT_EQ(d.kap, c.d.kap) << c.ad;
        EXPECT_EQ(d.pdi, c.d.pdi) << c.ad;
        EXPECT_EQ(d.gar, c.d.gar) << c.ad;
        EXPECT_EQ(d.diger, c.d.diger) << c.ad;
        EXPECT_EQ(d.toplam, c.d.toplam) << c.ad;
    }
}

// This first part checks the refusals. A 2020 range finds nothing, and 31.04.2026 is turned down
// before anything runs.
TEST_F(ServisGenel, FormSaysNothingFoundAndRefusesBadDates)
{
    TFormServisGenel f(env);
    f.DateEdit1->setText(QStringLiteral("01.01.2020"));
    f.DateEdit2->setText(QStringLiteral("02.01.2020"));
    EXPECT_FALSE(f.BitBtn3Click());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Verilen kriterler dahilinde bilgi yok"));
    f.DateEdit1->setText(QStringLiteral("31.04.2026"));
    EXPECT_FALSE(f.BitBtn6Click());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Geçerli bir tarih giriniz: 31.04.2026"));

    // FIRKIM is reduced to one known row. This lets the chart title and the report header be
    // checked against SER_ADI and against SER_KOD followed by EADI.
    db.exec(QStringLiteral("DELETE FROM FIRKIM"));
    db.exec(QStringLiteral("INSERT INTO FIRKIM (SER_KOD, SER_ADI, EADI) VALUES ('S01', 'DEMO SERVİS', 'Demo A.Ş.')"));
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    QString baslik;
    // The previous runner is kept so it can be restored. This runner answers every dialog with
    // Accepted; for the distribution window it also records the chart title and presses BtnListe,
    // which produces the preview caught by the hook.
    const ModalRunner eski = SetModalRunner([&](QDialog& d) {
        if (auto* m = qobject_cast<TFormServisMusSay*>(&d)) {
            baslik = m->grafikBasligi();
            m->BtnListe->click();
        }
        return int(QDialog::Accepted);
    });
    // Empty date fields leave the distribution unbounded, so all seven orders are counted and
    // BitBtn3Click reports success.
    f.DateEdit1->clear();
    f.DateEdit2->clear();
    EXPECT_TRUE(f.BitBtn3Click());
    // Both hooks are restored before the assertions. A failing ASSERT_EQ below returns early, and
    // without this step it would leave the hooks installed.
    SetModalRunner(eski);
    report::SetPreviewHook({});
    EXPECT_EQ(baslik, QStringLiteral("DEMO SERVİS"));
    ASSERT_EQ(shown.size(), 1);
    const QStringList t = shown[0].texts(1);
    EXPECT_TRUE(t.contains(QStringLiteral("İşemri Dağılım Raporu")));
    EXPECT_TRUE(t.contains(QStringLiteral("S01  Demo A.Ş.")));
    // The report counts as charted only if some element that find returns for 1 and "Detail" is a
    // Chart with a non-null image.
    bool grafik = false;
    for (const auto& it : shown[0].find(1, QStringLiteral("Detail")))
        grafik = grafik || (it.kind == report::ElementKind::Chart && !it.image.isNull());
    EXPECT_TRUE(grafik);
}

// Started with "D" as the first parameter, the distribution shows its statement
// (with the bound dates) before it runs; without it, nothing more is said.
TEST_F(ServisGenel, TheDiagnosticStartParameterShowsTheDistributionsStatement)
{
    // This 2020 range finds nothing, so with either parameter list the run ends in the no-data
    // message.
    TFormServisGenel f(env);
    f.DateEdit1->setText(QStringLiteral("01.01.2020"));
    f.DateEdit2->setText(QStringLiteral("02.01.2020"));
    // The first list holds only the program name. The second list adds "D" as the first real
    // parameter.
    for (const QStringList& parametreler : {QStringList{QStringLiteral("tornaly")},
                                            QStringList{QStringLiteral("tornaly"), QStringLiteral("D")}}) {
        // BaslangicParametreleri returns a reference, so this assignment changes the parameters
        // the form reads.
        BaslangicParametreleri() = parametreler;
        // The messages are cleared on each pass so that t holds only the current run's messages.
        messages.clear();
        EXPECT_FALSE(f.BitBtn3Click());
        const QStringList t = messages.texts();
        if (parametreler.size() == 1) {
            EXPECT_EQ(t, QStringList{QStringLiteral("Verilen kriterler dahilinde bilgi yok")});
        } else {
            // With "D", exactly two messages appear: the statement text first and then the no-data
            // message.
            ASSERT_EQ(t.size(), 2);
            EXPECT_TRUE(t.first().startsWith(QStringLiteral("SELECT SUM(IEMTRX.MEK)"))) << t.first().toStdString();
            EXPECT_TRUE(t.first().contains(QStringLiteral("TAHMINI_TES_TRH"))) << t.first().toStdString();
            EXPECT_EQ(t.last(), QStringLiteral("Verilen kriterler dahilinde bilgi yok"));
        }
    }
    // The parameters are cleared again so that later tests start without "D".
    BaslangicParametreleri().clear();
}

TEST_F(ServisGenel, EntriesByModelCountOneVehicleOncePerDay)
{
    // This returns the text of the grand-total cell. findRow and findCol with empty key lists pick
    // the totals row and the totals column.
    const auto toplam = [&](const AracGirisKriter& k) {
        const report::CrossTab t = AracGirisTablosu(db, k);
        return t.text(t.findRow({}), t.findCol({}));
    };
    // yabanci 1 takes both the brand's cars and foreign cars. The cases show 0 leaving foreign
    // cars out and 2 keeping only them.
    AracGirisKriter k;
    k.yabanci = 1;
    struct Case {
        const char* ad;
        int sutunlar;
        bool birGiris;
        int yabanci;
        int tip;
        QString toplam;
    } cases[] = {
        {"monthly, once a day", 5, true, 1, 0, "6"},  // G1 and G2 are one entry
        {"monthly, every entry", 5, false, 1, 0, "7"},
        {"daily, once a day", 0, true, 1, 0, "6"},
        {"without foreign cars", 5, true, 0, 0, "5"},
        {"foreign cars only", 5, true, 2, 0, "1"},
        {"type A", 5, true, 1, 2, "2"},               // G1, G3
    };
    // All four criteria fields are set on every pass, so nothing carries over from one case to the
    // next while k is reused.
    for (const Case& c : cases) {
        k.sutunlar = c.sutunlar;
        k.birGiris = c.birGiris;
        k.yabanci = c.yabanci;
        k.tip = c.tip;
        EXPECT_EQ(toplam(k), c.toplam) << c.ad;
    }
    // Every cell of the monthly model/engine table against the database.
    k = AracGirisKriter{};
    k.yabanci = 1;
    k.birGiris = false;
    k.sutunlar = 4;
    const report::CrossTab t = AracGirisTablosu(db, k);
    // The month expression comes from the connection's dialect. This keeps the test's condition
    // the same as the one the table groups by on each backend.
    const QString ay = db.dialect().monthExpr(QStringLiteral("E.ARAC_GIRIS_TRH"));
    // A row at depth 0 or a column at depth 0 adds no condition, so totals compare against wider
    // counts. Only columns of depth 2 add a month condition; every seeded entry falls in 2026.
    for (int r = 0; r < t.rows().size(); ++r)
        for (int c = 0; c < t.cols().size(); ++c) {
            const auto& rl = t.rows()[r];
            const auto& cl = t.cols()[c];
            QString w = QStringLiteral(" WHERE 1=1");
            QVariantMap b;
            if (rl.depth >= 1) {
                // MIN(S.MODEL) chooses a single model when several patterns match the chassis.
                // COALESCE names the unmatched entries '.Diger'.
                w += QStringLiteral(" AND COALESCE((SELECT MIN(S.MODEL) FROM SASE2MOD S WHERE ")
                    + DesenEslesirSql(db, QStringLiteral("E.SASI_NO"), QStringLiteral("S.DESEN"))
                    + QStringLiteral("),'.Diger')=:M");
                b.insert(QStringLiteral("M"), rl.keys[0]);
            }
            if (cl.depth >= 2) {
                w += QStringLiteral(" AND ") + ay + QStringLiteral("=:AY");
                b.insert(QStringLiteral("AY"), cl.keys[1]);
            }
            const double beklenen = scalar(QStringLiteral("SELECT COUNT(*) FROM ISEMRI E") + w, b);
            EXPECT_DOUBLE_EQ(t.value(r, c), beklenen) << r << "," << c;
        }
    // A one-character heading (a month before October) gets a leading blank.
    int aylar = 0;
    // Column keys hold the year at index 0 and the month at index 1. Month 3, for example, is
    // headed " 3", while month 10 would stay "10".
    for (int c = 0; c < t.cols().size(); ++c)
        if (const auto& cl = t.cols()[c]; cl.depth == 2) {
            const QString ay = QString::number(cl.keys[1].toInt());
            EXPECT_EQ(t.colHeading(c, 1), ay.size() == 1 ? QLatin1Char(' ') + ay : ay) << c;
            EXPECT_EQ(t.colHeading(c, 0), QString::number(cl.keys[0].toInt())) << c;
            ++aylar;
        }
    // This check makes sure the heading loop actually ran on at least one month column.
    EXPECT_GT(aylar, 0);
}

// A work order without a chassis number is neither the brand's nor a
// foreign car: "Hariç" and "Yalnızca Y.Araçlar" both leave it out.
TEST_F(ServisGenel, AnEntryWithoutAChassisIsNeitherTheBrandsNorForeign)
{
    // G8 is added and its chassis is cleared afterwards, because giris always stores one.
    giris("G8", "A", "VRNSEDA2024009", at(2026, 3, 25), at(2026, 3, 26));
    db.exec(QStringLiteral("UPDATE ISEMRI SET SASI_NO=NULL WHERE IS_EMRI_NO='G8'"));
    AracGirisKriter k;
    k.sutunlar = 5;
    k.birGiris = false;
    // Eight orders are counted, with no merging by day. Without foreign cars the total is 8 − G5 −
    // G8 = 6, foreign cars alone give G5 = 1, and both together give 8.
    for (const auto& [yabanci, toplam] : {std::pair{0, "6"}, std::pair{2, "1"}, std::pair{1, "8"}}) {
        k.yabanci = yabanci;
        const report::CrossTab t = AracGirisTablosu(db, k);
        EXPECT_EQ(t.text(t.findRow({}), t.findCol({})), QString::fromLatin1(toplam)) << yabanci;
    }
}

TEST_F(ServisGenel, EntriesByChassisReadModelAndYearFromPatterns)
{
    // Empty criteria mean no date bounds. Rows hold model, type and engine from the matched
    // pattern, and columns hold the year read from the chassis.
    const report::CrossTab t = SaseGirisTablosu(db, {});
    struct Case {
        QStringList satir, sutun;
        QString metin;
    } cases[] = {
        {{"SEDAN", "1.6", "M16"}, {"2024"}, "3"},
        {{"SEDAN", "1.6", "M16"}, {"2022"}, "1"},
        {{"HB", "1.4", "M14"}, {"0"}, "1"},          // too short for a year pattern
        {{".Diger", "Diger", "Diger"}, {}, "2"},      // the foreign car and the unmatched hatchback
        {{}, {}, "7"},                                // every work order when no date is given
    };
    // The failure message joins the row keys with "/" so the row being checked can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(t.text(t.findRow(c.satir), t.findCol(c.sutun)), c.metin) << c.satir.join('/').toStdString();
    GenelTarihler mart;
    mart.kapBas = QDate(2026, 3, 1);
    mart.kapSon = QDate(2026, 3, 31);
    // G1 closes on 6 March, G2 on 7 March and G5 on 22 March. G4 closes on 1 April and the others
    // close in April, so only three orders fall in March.
    const report::CrossTab m = SaseGirisTablosu(db, mart);
    EXPECT_EQ(m.text(m.findRow({}), m.findCol({})), QStringLiteral("3")); // G1, G2, G5
}

TEST_F(ServisGenel, EntryDialogReadsItsChoicesAndRefusesABadDate)
{
    // The dialog writes its choices into s, and AracGirisKriterOku then turns s into criteria.
    TSorgu s;
    TFormAracGiris dlg(s);
    dlg.MaskEdit1->setText(QStringLiteral("01.03.2026"));
    dlg.MaskEdit2->setText(QStringLiteral("31.03.2026"));
    // Button 3 of RadioGroup4 comes back as sutunlar 3, button 1 of rgYA as yabanci 1, and the
    // unchecked cbgiris as birGiris false.
    dlg.RadioGroup4->button(3)->setChecked(true);
    dlg.rgYA->button(1)->setChecked(true);
    dlg.cbgiris->setChecked(false);
    EXPECT_TRUE(dlg.OKBtnClick());
    AracGirisKriter k;
    QString hata;
    ASSERT_TRUE(AracGirisKriterOku(s, &k, &hata));
    EXPECT_EQ(k.acBas, QDate(2026, 3, 1));
    EXPECT_EQ(k.sutunlar, 3);
    EXPECT_EQ(k.yabanci, 1);
    EXPECT_FALSE(k.birGiris);
    // The label joins the opening range with the closing range. The empty closing fields appear as
    // " -".
    EXPECT_EQ(k.etiket, QStringLiteral("Giriş:01.03.2026-31.03.2026 Çıkış: -"));

    TSorgu s2;
    TFormAracGiris bad(s2);
    // A day of 40 is refused. After the refusal s2.GeriDon is '0'.
    bad.MaskEdFB->setText(QStringLiteral("40.03.2026"));
    EXPECT_FALSE(bad.OKBtnClick());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Geçerli bir tarih giriniz: 40.03.2026"));
    EXPECT_EQ(s2.GeriDon, QLatin1Char('0'));
}

// "Excel" on the invoice-totals form writes its grid as a spreadsheet, month
// names and amounts as the grid shows them, and opens it.
TEST_F(ServisGenel, TheInvoiceTotalsFormExportsItsGridFromItsExcelButton)
{
    // The open hook records the path instead of opening the file, so the test can check what would
    // have been shown.
    QStringList acilan;
    SetOpenDocumentHook([&](const QString& p) { acilan << p; });
    ReportMenuEnv e = env;
    TFormAylikFatTopList f(e, 2026, AylikFaturaToplamlari(db, 2026));
    f.show();
    auto* excel = f.findChild<QPushButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(excel, nullptr);
    EXPECT_EQ(excel->text(), QStringLiteral("Excel"));
    QTemporaryDir dir;
    // The save answer has no extension. The file written and opened is faturalar.xlsx inside the
    // temporary directory, which removes it when the test ends.
    messages.answerFile(dir.filePath(QStringLiteral("faturalar")));
    excel->click();
    SetOpenDocumentHook({});
    const QString yol = dir.filePath(QStringLiteral("faturalar.xlsx"));
    ASSERT_EQ(acilan, QStringList{yol});
    // An .xlsx file is a zip archive of XML parts. The grid's texts are found among its shared
    // strings.
    const QString metinler = QString::fromUtf8(test::ZipEntry(yol, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(metinler.contains(QStringLiteral("Aylar")));
    EXPECT_TRUE(metinler.contains(f.Grid->model()->index(0, 0).data().toString()));
}

// The monthly service windows and the general service lists read their
// figures off the window's thread under the progress window, on a connection
// of their own: "İptal" at any step shows no window and no report, writes
// nothing and leaves the lists' window usable; run to the end, each shows the
// figures read on the window's own connection.
TEST_F(ServisGenel, EveryServiceRunCancelledAtAnyStepShowsNothingAndAFullRunShowsTheSameFigures)
{
    // The lists window stays shown throughout so that after each cancelled run its visibility and
    // its three buttons can be checked.
    ReportMenuEnv e = env;
    TFormServisGenel f(e);
    f.show();
    f.DateEdit1->clear();
    f.DateEdit2->clear();
    QStringList formlar;
    QList<report::Document> raporlar;
    // The criteria dialog is accepted as it stands and returns before being recorded. As a result,
    // formlar only ever lists result windows. Each result window's figures are checked against a
    // reading made on db here, before its object name is recorded.
    const ModalRunner eski = SetModalRunner([&](QDialog& d) {
        if (auto* g = qobject_cast<TFormAracGiris*>(&d)) {
            g->OKBtn->click(); // the entry criteria as they come: every type, monthly
            return int(QDialog::Accepted);
        }
        if (auto* y = qobject_cast<TFormAylikIEYog*>(&d)) {
            const AylikYogunluk b = AylikIEYogunlugu(db, 2026);
            EXPECT_EQ(y->veri().toplam.ay, b.toplam.ay);
            EXPECT_EQ(y->veri().modeller.size(), b.modeller.size());
            EXPECT_EQ(y->GridModel->model()->rowCount(), b.modeller.size());
        } else if (auto* t = qobject_cast<TFormAylikFatTopList*>(&d)) {
            const QList<AyFaturaSatiri> b = AylikFaturaToplamlari(db, 2026);
            EXPECT_EQ(t->satirlar().size(), b.size());
            // The loop stops at the shorter list, so a size mismatch reported above does not index
            // past either end.
            for (int i = 0; i < std::min(b.size(), t->satirlar().size()); ++i)
                EXPECT_DOUBLE_EQ(t->satirlar()[i].topTut(), b[i].topTut()) << i;
        } else if (auto* m = qobject_cast<TFormServisMusSay*>(&d)) {
            // The first row's seventh column is compared with the total of the distribution taken
            // over all dates.
            const QString toplam = m->Grid->model()->index(0, 6).data().toString();
            EXPECT_EQ(toplam, QString::number(IsEmriDagilimHesapla(db, {}).toplam));
        }
        formlar << d.objectName();
        return int(QDialog::Accepted);
    });
    report::SetPreviewHook([&](const report::Document& d) { raporlar << d; });
    // The criteria are read from an untouched dialog, exactly as the runner accepts them. The
    // expected report for the model run is therefore built with the same choices.
    AracGirisKriter giris;
    {
        TSorgu s;
        TFormAracGiris dlg(s);
        dlg.OKBtn->click();
        QString hata;
        ASSERT_TRUE(AracGirisKriterOku(s, &giris, &hata)) << hata.toStdString();
    }
    struct Case {
        const char* ad;
        std::function<void()> calistir;
        QList<int> adimlar;
        QString form;                        // the window a full run shows, or
        std::function<report::Report()> rapor; // the report it previews
    } cases[] = {
        {"monthly work-order density", [&] { AylikIEYogGoster(e); }, {1, 2}, QStringLiteral("FormAylikIEYog"), {}},
        {"monthly invoice totals", [&] { AylikFatToplamGoster(e); }, {1, 2}, QStringLiteral("FormAylikFatTopList"), {}},
        {"work-order distribution", [&] { f.BitBtn3->click(); }, {1}, QStringLiteral("FormServisMusSay"), {}},
        {"entries by model", [&] { f.BitBtn1->click(); }, {1}, {}, [&] { return AracGirisRaporu(db, giris); }},
        {"entries by chassis", [&] { f.BitBtn6->click(); }, {1}, {}, [&] { return SaseGirisRaporu(db, GenelTarihler{}); }},
    };
    // A snapshot taken before any run is compared at the end to show that no run, cancelled or
    // full, wrote anything.
    const QStringList once = test::DatabaseSnapshot(db);
    for (const Case& c : cases) {
        for (int adim : c.adimlar) {
            messages.clear();
            // Each step listed in adimlar is cancelled once. The monthly windows are cancelled at
            // steps 1 and 2, and the lists at step 1 only.
            test::IptalAdimda iptal(adim);
            c.calistir();
            EXPECT_TRUE(iptal.gorundu) << c.ad << " " << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << c.ad << " " << adim;
            EXPECT_TRUE(formlar.isEmpty()) << c.ad << " " << adim;
            EXPECT_TRUE(raporlar.isEmpty()) << c.ad << " " << adim;
            EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << c.ad;
            EXPECT_TRUE(f.isVisible() && f.BitBtn1->isEnabled() && f.BitBtn3->isEnabled() && f.BitBtn6->isEnabled())
                << c.ad;
        }
        // The full run shows either the one expected window or one report. The report's dump must
        // equal the rendering of the report built directly on db.
        c.calistir();
        if (c.rapor) {
            EXPECT_TRUE(formlar.isEmpty()) << c.ad;
            ASSERT_EQ(raporlar.size(), 1) << c.ad;
            EXPECT_EQ(raporlar[0].dump(), report::Render(c.rapor()).dump()) << c.ad;
        } else {
            EXPECT_EQ(formlar, QStringList{c.form}) << c.ad;
        }
        // Both lists are emptied so that the next case starts from nothing.
        formlar.clear();
        raporlar.clear();
    }
    EXPECT_EQ(test::DatabaseSnapshot(db), once);
    report::SetPreviewHook({});
    SetModalRunner(eski);
}
