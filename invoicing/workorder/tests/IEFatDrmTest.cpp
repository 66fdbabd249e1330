/*
 * Tests IEFatDrmSorgu directly and TFormIEFatDrm through its widgets and keys against the fixture
 * database. MonitorTest adds two work orders and two customer invoices to InvoiceTest's data.
 * rows() runs the built statement with its binds the way the form does, and numbers() reduces the
 * result to the work-order numbers in row order. The form tests fill ctx.Database1 and CalismaYili
 * before building the window, because the constructor already runs the first query.
 */
#include "InvoiceFixture.h"
#include "ParaYillari.h"
#include "accounts/cards/BrCari.h"
#include "db/Dialect.h"
#include "invoicing/workorder/monitor/IEFatDurum.h"
#include "invoicing/workorder/monitor/forms/IEFatDrm.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "workshop/workorders/forms/IEBr.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QStyledItemDelegate>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include "testsupport/TusSupport.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;
} // namespace

// W000001 (open, parts and labour, invoiced), W000002 (closed, no lines, not
// invoiced), W000003 (open, not invoiced) and an over-the-counter invoice
// without a work-order number.
class MonitorTest : public InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        addWorkOrder(S("W000002"), S("VF1BBB22222222222"), 100, S("A"), S("E"), QDate(2025, 1, 11), S("34CD34"));
        addWorkOrder(S("W000003"), S("VF1CCC33333333333"), 200, S("A"), S("H"), QDate(2025, 1, 12), S("06EF56"));
        // Invoice 1 for W000001 has parts 100, part discount 10, labour 150 and total 250.
        addInvoice(1, S("W000001"), S("I"), QDate(2025, 3, 1), 100, 10, 150, 250);
        // Invoice 2 has no work-order number and a total of 99. It must neither add a row nor sway
        // any filter.
        addInvoice(2, {}, S("I"), QDate(2025, 3, 1), 0, 0, 0, 99);
    }
    void addInvoice(double no, const QString& ie, const QString& tur, const QDate& gun, double par, double parIsk,
                    double isc, double toplam)
    {
        QVariantMap r{{S("SATIS_NO"), no},         {S("FAT_NO"), S("F%1").arg(no)}, {S("FAT_TUR"), tur},
                      {S("TARIH"), QDateTime(gun, QTime(0, 0))}, {S("IND_TUT_PAR"), par},
                      {S("IND_YUZ_PAR"), parIsk},  {S("IND_TUT_ISCI"), isc},        {S("TOPLAM_TUTAR"), toplam}};
        // With an empty ie the column is left out, so IS_EMRI_NO stays NULL.
        if (!ie.isEmpty())
            r.insert(S("IS_EMRI_NO"), ie);
        insert(S("SERFAT"), r);
    }
    QList<QVariantMap> rows(const IEFatDrmFiltre& f)
    {
        // Every bind goes in by name, as in the form, so typed text never reaches the statement
        // text.
        const workshop::Sorgu s = IEFatDrmSorgu(db, f);
        Query q(db, s.statement);
        for (auto it = s.binds.begin(); it != s.binds.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        QList<QVariantMap> out;
        while (q.next()) {
            QVariantMap m;
            // Only these columns are read; the others in the SELECT are not checked here.
            for (const char* c : {"IS_EMRI_NO", "PAR_TUT", "G_PAR_TUT", "ISC_TUT", "G_ISC_TUT", "SF_PAR_TUT",
                                  "SF_PAR_ISK", "SF_TOP_TUT", "GF_PAR_TUT", "GF_ISC_TUT", "IE_TOP", "GF_TOP", "FAT_TOP"})
                m[QString::fromLatin1(c)] = q.value(QString::fromLatin1(c));
            out << m;
        }
        return out;
    }
    QStringList numbers(const IEFatDrmFiltre& f)
    {
        QStringList n;
        for (const QVariantMap& r : rows(f))
            n << r.value(S("IS_EMRI_NO")).toString().trimmed();
        return n;
    }
};

TEST_F(MonitorTest, TwoInvoicesOfOneWorkOrderAreSummedOnOneRow)
{
    // Together with invoice 1 this gives parts 100 + 40 = 140 and total 250 + 120 = 370 on the
    // single W000001 row.
    addInvoice(3, S("W000001"), S("I"), QDate(2025, 3, 5), 40, 5, 60, 120);
    const QList<QVariantMap> r = rows({});
    // Three rows: the counter invoice adds none.
    ASSERT_EQ(r.size(), 3);
    const QVariantMap& w1 = r.at(0);
    EXPECT_EQ(w1.value(S("IS_EMRI_NO")).toString(), S("W000001"));
    // Lines: 2 x 100 customer part, 1 x 400 warranty part, 1.5 x 200 customer labour.
    EXPECT_DOUBLE_EQ(w1.value(S("PAR_TUT")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(w1.value(S("G_PAR_TUT")).toDouble(), 400);
    EXPECT_DOUBLE_EQ(w1.value(S("ISC_TUT")).toDouble(), 300);
    EXPECT_DOUBLE_EQ(w1.value(S("G_ISC_TUT")).toDouble(), 0);
    // 200 + 400 + 300 + 0 = 900.
    EXPECT_DOUBLE_EQ(w1.value(S("IE_TOP")).toDouble(), 900);
    EXPECT_DOUBLE_EQ(w1.value(S("SF_PAR_TUT")).toDouble(), 140);
    EXPECT_DOUBLE_EQ(w1.value(S("SF_TOP_TUT")).toDouble(), 370);
    // With no claims the warranty parts are 0, so FAT_TOP equals the customer total.
    EXPECT_DOUBLE_EQ(w1.value(S("FAT_TOP")).toDouble(), 370);
    // A work order without lines or invoices: empty amounts, zero totals.
    const QVariantMap& w2 = r.at(1);
    // SUM over no lines and no invoices gives NULL, while sifir makes the totals 0.
    EXPECT_TRUE(w2.value(S("PAR_TUT")).isNull());
    EXPECT_TRUE(w2.value(S("SF_TOP_TUT")).isNull());
    EXPECT_DOUBLE_EQ(w2.value(S("IE_TOP")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(w2.value(S("FAT_TOP")).toDouble(), 0);
}

TEST_F(MonitorTest, StateInvoiceAndDateFilters)
{
    using D = IEFatDrmFiltre::FatDurum;
    struct Case {
        const char* name;
        bool kapali, acik;
        D fat;
        QDate fatBas, fatSon;
        QStringList expected;
    };
    // Both boxes or neither give the same three rows. A one-day invoice range includes the whole
    // day, and a range starting 2 March excludes the 1 March invoice.
    const QList<Case> cases{
        {"neither state", false, false, D::Tumu, {}, {}, {S("W000001"), S("W000002"), S("W000003")}},
        {"both states", true, true, D::Tumu, {}, {}, {S("W000001"), S("W000002"), S("W000003")}},
        {"closed", true, false, D::Tumu, {}, {}, {S("W000002")}},
        {"open", false, true, D::Tumu, {}, {}, {S("W000001"), S("W000003")}},
        {"invoiced", false, false, D::Kesilmis, {}, {}, {S("W000001")}},
        // The counter invoice without a work order must not hide every row.
        {"not invoiced", false, false, D::Kesilmemis, {}, {}, {S("W000002"), S("W000003")}},
        {"open and not invoiced", false, true, D::Kesilmemis, {}, {}, {S("W000003")}},
        {"invoice day inside", false, false, D::Tumu, QDate(2025, 3, 1), QDate(2025, 3, 1), {S("W000001")}},
        {"invoice range open at the start", false, false, D::Tumu, {}, QDate(2025, 3, 1), {S("W000001")}},
        {"invoice day after", false, false, D::Tumu, QDate(2025, 3, 2), {}, {}},
    };
    for (const Case& c : cases) {
        IEFatDrmFiltre f;
        f.kapali = c.kapali;
        f.acik = c.acik;
        f.fatDurum = c.fat;
        f.faturaBas = c.fatBas;
        f.faturaSon = c.fatSon;
        // The case name is printed on failure, which tells apart cases that expect the same rows.
        EXPECT_EQ(numbers(f), c.expected) << c.name;
    }
}

TEST_F(MonitorTest, TypedTextIsBoundAndDaysCountWhole)
{
    IEFatDrmFiltre f;
    f.plaka = S("34%");
    // The % is taken literally, so no plate matches.
    EXPECT_TRUE(numbers(f).isEmpty());
    f.plaka = S("ab");
    EXPECT_EQ(numbers(f), QStringList{S("W000001")});
    f = {};
    f.cariKod = S("M001' OR '1'='1");
    // The quote text is bound as a plain value and matches no customer code.
    EXPECT_TRUE(numbers(f).isEmpty());
    f = {};
    f.girisBas = QDate(2025, 1, 11);
    f.girisSon = QDate(2025, 1, 11);
    // An entry 100 ms before midnight must still fall within the 11 January range.
    db.exec(S("UPDATE ISEMRI SET ARAC_GIRIS_TRH = :T WHERE IS_EMRI_NO = 'W000002'"),
            {{S("T"), QDateTime(QDate(2025, 1, 11), QTime(23, 59, 59, 900))}});
    EXPECT_EQ(numbers(f), QStringList{S("W000002")});
    f = {};
    f.yil = 2024;
    // Year 2024 has no work orders; the plate order below then lists W000003 first and W000002
    // last.
    EXPECT_TRUE(numbers(f).isEmpty());
    f.sira = workshop::IEBrFiltre::Sira::Plaka;
    f.yil = 2025;
    EXPECT_EQ(numbers(f), (QStringList{S("W000003"), S("W000001"), S("W000002")}));
}

// Claims and the factor tables come from their own modules; the monitor reads
// them once they are there.
TEST_F(MonitorTest, WarrantyInvoicesThroughClaimsAndFactorTables)
{
    // Each table is created only if missing, so the branches for GT, PI and CLAIMM run.
    const Dialect& d = db.dialect();
    if (!d.tableExists(db, S("CLAIMM")))
        db.exec(S("CREATE TABLE CLAIMM (CL_CLAIMNO DOUBLE PRECISION, CL_ISEMRI VARCHAR(7), CL_FATURA VARCHAR(1))"));
    if (!d.tableExists(db, S("GT")))
        db.exec(S("CREATE TABLE GT (G_T VARCHAR(1), TM DOUBLE PRECISION, TG DOUBLE PRECISION)"));
    if (!d.tableExists(db, S("PI")))
        db.exec(S("CREATE TABLE PI (P_I VARCHAR(1), P DOUBLE PRECISION, I DOUBLE PRECISION)"));
    // Goodwill letter G billed to the customer here.
    insert(S("GT"), {{S("G_T"), S("M")}, {S("TM"), 1}, {S("TG"), 0}});
    // With GT both M and G have TM 1, so W000001's warranty part moves to the customer share:
    // PAR_TUT 200 + 400 = 600 and G_PAR_TUT 0.
    insert(S("GT"), {{S("G_T"), S("G")}, {S("TM"), 1}, {S("TG"), 0}});
    insert(S("PI"), {{S("P_I"), S("P")}, {S("P"), 1}, {S("I"), 0}});
    insert(S("PI"), {{S("P_I"), S("I")}, {S("P"), 0}, {S("I"), 1}});
    // The claims table of the claims module asks for the repair's dates, chassis, km and type.
    auto claim = [&](double no, const char* ie, const char* fatura) {
        const QDateTime gun(QDate(2025, 3, 1), QTime());
        insert(S("CLAIMM"), {{S("CL_CLAIMNO"), no}, {S("CL_ISEMRI"), QString::fromLatin1(ie)},
                             {S("CL_FATURA"), QString::fromLatin1(fatura)}, {S("CL_TAMIRTRH"), gun},
                             {S("CL_TESLIMTRH"), gun}, {S("CL_SASE"), S("VF1AAA11111111111")}, {S("CL_KM"), 1000},
                             {S("CL_ARACTIP"), S("A")}});
    };
    // Claim 7 of W000003 is flagged invoiced ('E') and claim 8 of W000002 is not ('H').
    claim(7, "W000003", "E");
    claim(8, "W000002", "H");
    // A warranty invoice header (type G) without a work-order number, dated 1 April; its lines
    // reach work orders only through claims.
    addInvoice(10, {}, S("G"), QDate(2025, 4, 1), 0, 0, 0, 0);
    auto line = [&](int sira, const char* kind, double price, double qty, const QVariant& isk, double claim) {
        insert(S("SERFATDT"), {{S("SATIS_NO"), 10}, {S("SIRA"), sira}, {S("PARCA_ISCILIK"), QString::fromLatin1(kind)},
                               {S("BIRIM_FIYAT"), price}, {S("MIKTAR"), qty}, {S("KDV"), 20}, {S("ISKONTO"), isk},
                               {S("CLAIM_NO"), claim}});
    };
    line(1, "P", 100, 2, 10, 7);
    line(2, "I", 50, 1, QVariant(QMetaType::fromType<double>()), 7);
    line(3, "P", 999, 1, 0, 8);

    const QList<QVariantMap> r = rows({});
    ASSERT_EQ(r.size(), 3);
    EXPECT_DOUBLE_EQ(r.at(0).value(S("PAR_TUT")).toDouble(), 600);
    EXPECT_DOUBLE_EQ(r.at(0).value(S("G_PAR_TUT")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.at(2).value(S("GF_PAR_TUT")).toDouble(), 180);
    EXPECT_DOUBLE_EQ(r.at(2).value(S("GF_ISC_TUT")).toDouble(), 50);
    // 180 + 50 = 230, and FAT_TOP is the same because W000003 has no customer invoice.
    EXPECT_DOUBLE_EQ(r.at(2).value(S("GF_TOP")).toDouble(), 230);
    EXPECT_DOUBLE_EQ(r.at(2).value(S("FAT_TOP")).toDouble(), 230);
    EXPECT_DOUBLE_EQ(r.at(1).value(S("GF_PAR_TUT")).toDouble(), 999);

    IEFatDrmFiltre f;
    f.fatDurum = IEFatDrmFiltre::FatDurum::Kesilmis;
    // W000003 counts as invoiced through its claim flagged 'E'. W000002's warranty line does not
    // count, since its claim is flagged 'H'.
    EXPECT_EQ(numbers(f), (QStringList{S("W000001"), S("W000003")}));
    f = {};
    f.faturaBas = QDate(2025, 4, 1);
    // From 1 April only the warranty invoice is in range, found through either claim, so W000001's
    // March invoice drops out.
    EXPECT_EQ(numbers(f), (QStringList{S("W000002"), S("W000003")}));
}

TEST_F(MonitorTest, FormOpensOnTodaysReceptionsOfTheWorkingYear)
{
    ctx.Database1 = db;
    const QDate bugun = workshop::SunucuBugun(db);
    ctx.CalismaYili = QString::number(bugun.year());
    // W000004 is closed ('E') and entered today, so it is the only row of the opening list.
    addWorkOrder(S("W000004"), S("VF1DDD44444444444"), 10, S("A"), S("E"), bugun, S("35GH78"));
    TFormIEFatDrm f(ctx, 0);
    EXPECT_EQ(f.windowTitle(), S("İŞ EMİRLERİ FATURA DURUMU"));
    // Mode 0 browses, so Seç is hidden.
    EXPECT_TRUE(f.BtnSec->isHidden());
    ASSERT_EQ(f.Liste->rowCount(), 1);
    EXPECT_EQ(f.currentRow().value(S("IS_EMRI_NO")).toString(), S("W000004"));
    EXPECT_EQ(f.LblSayi->text(), S("Kayıt Sayısı : 1"));

    // A closed work order asks first; "No" opens nothing.
    messages.answer(MsgNo);
    f.BtnDuzenleClick();
    EXPECT_EQ(messages.texts().value(0), S("Bu İş Emri Kapalı, Değişiklik Yapamazsınız, Görmek İstiyor musunuz?"));

    // Clearing does not run the filter; the next run sees every year.
    f.ChkKapali->setChecked(true);
    f.CbFatDurum->setCurrentIndex(2);
    f.BtnFiltreSil->click();
    EXPECT_EQ(f.Liste->rowCount(), 1);
    EXPECT_FALSE(f.ChkKapali->isChecked());
    EXPECT_EQ(f.CbFatDurum->currentIndex(), 0);
    f.BtnFiltrele->click();
    // After clearing, the year clause is gone and all four work orders show.
    EXPECT_EQ(f.Liste->rowCount(), 4);
}

// The monitor's keys as the manager uses them: F6 filters, Enter in the
// number search goes to the first number starting with the text whatever its
// case, Up and Down walk the list, Enter on a row opens it; the plan command
// needs rows; the history commands need a chassis; clearing keeps the
// invoice-date range.
// The monitor's amounts show in the working year's money format (whole lira up
// to 2004), its three computed totals whole in every year.
TEST_F(MonitorTest, AmountsShowTheWorkingYearsDecimals)
{
    ctx.Database1 = db;
    // 1234.56 on W000003 is the figure whose display changes with the money year.
    addInvoice(3, S("W000003"), S("I"), QDate(2025, 3, 5), 1234.56, 0, 0, 1234.56);
    // The delegate's own text of a cell, as the grid paints it.
    struct Acik : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    };
    for (const ParaYili& c : kParaYillari) {
        SCOPED_TRACE(c.yil);
        // Each year's money format must be in the context before the window is built, since the
        // delegate reads it while painting.
        ParaYiliniSec(ctx, c);
        TFormIEFatDrm f(ctx, 0);
        // Clearing and filtering drops today's date range and the year, so W000003 is listed.
        f.BtnFiltreSil->click();
        f.BtnFiltrele->click();
        int satir = -1;
        for (int r = 0; r < f.Liste->rowCount(); ++r)
            if (f.Liste->index(r, f.Liste->columnOf(S("IS_EMRI_NO"))).data().toString().trimmed() == S("W000003"))
                satir = r;
        ASSERT_GE(satir, 0);
        auto* d = qobject_cast<QStyledItemDelegate*>(f.Grid->itemDelegate());
        ASSERT_TRUE(d);
        // Calls the delegate's protected initStyleOption through Acik and returns the text the
        // grid would paint.
        const auto metin = [&](const char* alan) {
            QStyleOptionViewItem o;
            (d->*(&Acik::initStyleOption))(&o, f.Liste->index(satir, f.Liste->columnOf(S(alan))));
            return o.text;
        };
        EXPECT_EQ(metin("SF_PAR_TUT"), S(c.fiyat));
        // The totals are whole numbers in every year: 1234.56 shows as "1.235".
        EXPECT_EQ(metin("FAT_TOP"), S("1.235"));
    }
}

TEST_F(MonitorTest, KeysAndCommandsOfTheMonitor)
{
    ctx.Database1 = db;
    ctx.CalismaYili = S("2025");
    addWorkOrder(S("W000004"), {}, 10, S("A"), S("H"), QDate(2025, 1, 13), S("35GH78"));
    QStringList planlar;
    // Registering IsPlanGir makes the plan button available, and the handler records each
    // requested key.
    RegisterRoutine(QString::fromLatin1(entry::IsPlanGir), [&](const OpenRequest& r) { planlar << r.key; });
    TFormIEFatDrm f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    // Nothing was entered today, so the list is empty and the plan button disabled.
    EXPECT_EQ(f.Liste->rowCount(), 0); // nothing received today
    EXPECT_FALSE(f.BtnIsPlan->isEnabled());

    f.BtnFiltreSil->click();
    f.DtFatBas->setDate(QDate(2025, 3, 1));
    // Clearing keeps the invoice-date range, which is then blanked by hand so it does not filter.
    f.BtnFiltreSil->click();
    EXPECT_EQ(f.DtFatBas->date(), QDate(2025, 3, 1)) << "the invoice-date range stays";
    workshop::BosTarihSil(f.DtFatBas);
    f.EdAraNo->setFocus();
    // F6 from the number search runs the query. The year was cleared, so all four work orders
    // show.
    QTest::keyClick(f.EdAraNo, Qt::Key_F6);
    ASSERT_EQ(f.Liste->rowCount(), 4);
    // CakisanTuslar is expected to return nothing for this window, and its list is printed if it
    // does not.
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(f.BtnIsPlan->isEnabled());

    // Lower-case text still finds W000003.
    QTest::keyClicks(f.EdAraNo, S("w000003"));
    QTest::keyClick(f.EdAraNo, Qt::Key_Return);
    EXPECT_EQ(f.currentRow().value(S("IS_EMRI_NO")).toString().trimmed(), S("W000003"));
    QTest::keyClick(f.EdAraNo, Qt::Key_Down);
    EXPECT_EQ(f.currentRow().value(S("IS_EMRI_NO")).toString().trimmed(), S("W000004"));
    QTest::keyClick(f.EdAraNo, Qt::Key_Up);
    QTest::keyClick(f.EdAraNo, Qt::Key_Up);
    // Down moves to W000004, then two Ups go back through W000003 to W000002.
    EXPECT_EQ(f.currentRow().value(S("IS_EMRI_NO")).toString().trimmed(), S("W000002"));

    f.BtnIsPlan->click();
    EXPECT_EQ(planlar, QStringList{S("W000002")});

    // W000002 is closed: Enter on the row asks first.
    messages.clear();
    messages.answer(MsgNo);
    f.Grid->setFocus();
    // Enter on the grid opens the row, and a closed work order asks first.
    QTest::keyClick(f.Grid, Qt::Key_Return);
    EXPECT_EQ(messages.texts().value(0), S("Bu İş Emri Kapalı, Değişiklik Yapamazsınız, Görmek İstiyor musunuz?"));

    // W000004 has no chassis.
    QTest::keyClick(f.EdAraNo, Qt::Key_Down);
    // From W000002, two Downs reach W000004, which has no chassis.
    QTest::keyClick(f.EdAraNo, Qt::Key_Down);
    ASSERT_EQ(f.currentRow().value(S("IS_EMRI_NO")).toString().trimmed(), S("W000004"));
    messages.clear();
    f.BtnAracIE->click();
    f.BtnAracPrcIsc->click();
    EXPECT_EQ(messages.texts(), (QStringList{S("Lütfen Şasesi Olan Bir Araç Seçin"), S("Lütfen Şase No Yazın")}));
    f.hide();
}

// "Cari  Seç Ctrl-C": Ctrl+C opens the customer picker from wherever the
// cursor stands, also from the text fields that would take the key to copy
// (the window opens with the cursor in the number search); the customer
// picked fills the customer filter.
TEST_F(MonitorTest, CtrlCPicksTheCustomerFromAnyField)
{
    ctx.Database1 = db;
    ctx.CalismaYili = S("2025");
    TFormIEFatDrm f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(QApplication::focusWidget(), f.EdAraNo);
    for (QWidget* alan : std::initializer_list<QWidget*>{f.EdAraNo, f.EdCari, f.EdPlaka, f.BtnFiltreSil}) {
        f.EdCari->clear();
        bool acildi = false;
        // The timer fires once the picker is open modally; it then fills the picker's result and
        // accepts it, so the key press returns.
        QTimer::singleShot(0, [&] {
            if (auto* secici = qobject_cast<accounts::TFormCariBr*>(QApplication::activeModalWidget())) {
                acildi = true;
                secici->sonuc = S("M001");
                secici->accept();
            }
        });
        // Focus comes back to the window after each picker, before the next field is tried.
        QApplication::setActiveWindow(&f); // back from the picker
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(acildi) << "Ctrl+C in " << alan->objectName().toStdString();
        EXPECT_EQ(f.EdCari->text(), S("M001")) << alan->objectName().toStdString();
    }
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    f.hide();
}

// "Filtre Sil F5": F5 clears the filter as the button does, from every field
// where the manager types and from the list, without running it.
TEST_F(MonitorTest, F5ClearsTheFilterFromAnyField)
{
    ctx.Database1 = db;
    ctx.CalismaYili = S("2025");
    TFormIEFatDrm f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.BtnFiltreSil->click();
    f.BtnFiltrele->click();
    const int satirlar = f.Liste->rowCount();
    ASSERT_GT(satirlar, 0);
    // Each field is tried in turn, and the filter is set again before each try.
    for (QWidget* alan : std::initializer_list<QWidget*>{f.EdAraNo, f.EdCari, f.EdPlaka, f.Grid}) {
        SCOPED_TRACE(alan->objectName().toStdString());
        f.EdCari->setText(S("M001"));
        f.EdPlaka->setText(S("34"));
        f.ChkKapali->setChecked(true);
        f.CbFatDurum->setCurrentIndex(2);
        f.DtFatBas->setDate(QDate(2025, 3, 1));
        QApplication::setActiveWindow(&f);
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_F5);
        EXPECT_TRUE(f.EdCari->text().isEmpty());
        EXPECT_TRUE(f.EdPlaka->text().isEmpty());
        EXPECT_FALSE(f.ChkKapali->isChecked());
        EXPECT_EQ(f.CbFatDurum->currentIndex(), 0);
        EXPECT_EQ(f.DtFatBas->date(), QDate(2025, 3, 1)) << "the invoice-date range stays";
        // F5 only clears the fields; the row count stays as it was.
        EXPECT_EQ(f.Liste->rowCount(), satirlar) << "the filter is not run";
        workshop::BosTarihSil(f.DtFatBas);
    }
    EXPECT_TRUE(test::CakisanTuslar(&f).isEmpty()) << test::CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();
    f.hide();
}

} // namespace tornaly::test
