// The work-order list and the work-order invoice list: which rows each
// criterion lets through, the invoicing state per work order, and every
// total against a plain SQL sum over the same rows.
#include "aftersales/sms/SmsForm.h"
#include "reports/workshop/IsEmriFatura.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "reports/workshop/IsEmriListe.h"
#include "connection/DialogRunner.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "reports/tests/ParaBicimi.h"
#include "reports/tests/ServisFixture.h"
#include "testsupport/IlerlemeSupport.h"

#include <QApplication>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <map>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Fixture shared by every test here. SetUp seeds seven work orders, their part and labour lines,
// and seven invoices with their lines. Two helpers build a criteria record and read back the
// work-order numbers that record lists. Tests that need other data change rows after SetUp, on top
// of these seeds.
class IsEmriListe : public test::ServisFixture {
protected:
    void SetUp() override
    {
        // Runs before any seeding, so the rows below are added on top of whatever the base fixture
        // prepares.
        ServisFixture::SetUp();
        // W1 fully invoiced; W2 within 0.01; W3 labour left to invoice; W4 no
        // lines; W5 charged only on a warranty line; W6 labour hours x quantity;
        // W7 0.02 short.
        isEmri({"W1", "B", "C1", "M1", at(2026, 1, 5), at(2026, 1, 6), 100, 50});
        // W2's plate holds a single quote, which the "plate with a quote, as typed" case searches
        // for literally. Its closing moment at 18:00 is what the day-display test expects to see
        // as plain 07.01.2026.
        isEmri({"W2", "G", "C1", "M1", at(2026, 1, 7), at(2026, 1, 7, 18), 200, 0, "34 'A 2", "VRN2"});
        // W3 gets an empty closing moment, which makes it the only open work order: the "open"
        // case lists just W3, and the list shows it no closing day.
        isEmri({"W3", "H", "C2", "M2", at(2026, 2, 1), {}, 300, 120, "06 XY 3", "WDB3"});
        // W4 closes at 23:30 on 28 February, so a closing range ending that day must reach the
        // day's last hour to list it. With no part or labour lines, it has no invoicing state.
        isEmri({"W4", "A", "C2", "M2", at(2026, 2, 2), at(2026, 2, 28, 23, 30), 0, 10});
        isEmri({"W5", "G", "C3", "M1", at(2026, 3, 1), at(2026, 3, 2), 40, 0});
        // W6 gets no model here; TypeTotalsAndTheSummaryAgreeWithTheListedRows also clears its
        // type, to test the "other" bucket.
        isEmri({"W6", "B", "C1", nullptr, at(2026, 3, 3), at(2026, 3, 3, 12), 0, 80});
        // W7 opens on 30 December 2025 and closes on 2 January 2026. The trailing 2025 makes it
        // the only row the "year 2025" case lets through. The close date puts it before W1 in the
        // default closing-date order of the prints.
        isEmri({"W7", "M", "C2", "M2", at(2025, 12, 30), at(2026, 1, 2), 25, 0, "34 AB 1", "VRN1", 2025});
        parca("W1", 1, "P-1", 2);
        parca("W2", 1, "P-1", 2, "G");
        iscilik("W3", 1, "L1", 1.5, 2, "M", 2.5);
        // A stock code holding a literal % lets the "P%" prefix case check that the percent sign
        // is matched as a character: only W3 comes back, not every code starting with P.
        parca("W3", 2, "P%2", 1, "M", "FILTRE,YAG");
        parca("W5", 1, "P-5", 2, "G", "FİLTRE,YAK");
        iscilik("W6", 1, "L6", 0.5, 2, "M", 1);
        parca("W7", 1, "P-7", 2, "M", "FILTRE,YAK");
        fatura({1, "W1", "C1", at(2026, 1, 6), 180, 100, 50});
        faturaSatiri(1, 1, "W1", "P", "P-1", 2, "M");
        fatura({2, "W2", "C1", at(2026, 1, 7), 240, 200, 0});
        // Invoicing 1.995 against the ordered 2 leaves W2 counted as invoiced, since the gap is
        // within 0.01. The trailing "R" is the value the invoice list's recall case (str1 = "R")
        // finds, so only invoice 2 comes back there.
        faturaSatiri(2, 1, "W2", "P", "P-1", 1.995, "K", "R");
        fatura({3, "W3", "C2", at(2026, 2, 10), 120, 100, 0});
        faturaSatiri(3, 1, "W3", "P", "P%2", 1, "M");
        faturaSatiri(3, 2, "W3", "I", "L1", 1, "M");
        fatura({4, "W5", "C3", at(2026, 3, 2), 48, 40, 0, "G"});
        faturaSatiri(4, 1, "W5", "P", "P-5", 2, "G");
        fatura({5, "W6", "C1", at(2026, 3, 3), 96, 0, 80});
        // The labour line is invoiced at 1, which matches W6's 0.5 hours × 2 ordered, so W6 counts
        // as invoiced.
        faturaSatiri(5, 1, "W6", "I", "L6", 1, "S");
        fatura({6, "W7", "C2", at(2026, 1, 2), 30, 25, 0});
        // 1.98 against the ordered 2 is short by 0.02, past the 0.01 allowance, so W7 stays not
        // invoiced.
        faturaSatiri(6, 1, "W7", "P", "P-7", 1.98, "M");
        // Invoice 7 has no work order. It still appears in the invoice list, but it stays out of
        // the per-customer totals and out of both brand filters, as the invoice tests below
        // expect. Its 23:59 moment checks that a last day reaches its last minute.
        fatura({7, nullptr, "C2", at(2026, 2, 28, 23, 59), 12, 10, 0, "D"});
        faturaSatiri(7, 1, nullptr, "P", "X-1", 1, "M");
    }

    // Baseline criteria record. GeriDon 'T' makes the list apply the record's fields, unlike 'H',
    // which lists everything. Every case starts from this record and sets only the fields it
    // tests.
    TSorgu tamam() const
    {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        s.SorguInt = 1; // "Dahil"
        return s;
    }
    // Parses the record into IsEmriKriter, builds the list statement ordered by work-order number,
    // binds the values the builder returned and collects one field per row (the work-order number
    // by default). EXPECT_TRUE is used because gtest's ASSERT macros only work in void functions.
    // A failed parse is therefore reported, and the query still runs on whatever the criteria
    // hold.
    QStringList liste(const TSorgu& s, const QString& alan = QStringLiteral("IS_EMRI_NO"))
    {
        IsEmriKriter k;
        QString hata;
        EXPECT_TRUE(IsEmriKriterOku(s, &k, &hata)) << hata.toStdString();
        QVariantMap b;
        // The builder fills b with the values for its placeholders, and bindAll must supply them
        // before exec. The fixed ORDER BY lets the result be compared with the expected lists
        // element by element.
        const QString sql = IsEmriListeSql(db, k, QStringLiteral("ORDER BY ISEMRI.IS_EMRI_NO"), &b);
        Query q(db, sql);
        q.bindAll(b).exec();
        QStringList out;
        while (q.next())
            out << q.value(alan).toString();
        return out;
    }
};

} // namespace

// Runs each invoicing-state value from the baseline record and compares the listed work orders.
// Then it reads the state text each row shows.
TEST_F(IsEmriListe, InvoicingStateIsSettledPerWorkOrderAndAPartlyInvoicedOneIsNotInvoiced)
{
    struct Case {
        int fatDurum;
        QStringList beklenen;
    };
    // State 0 lists all seven work orders, 1 the invoiced ones, 2 the not-invoiced ones; W4, with
    // no lines, is in neither 1 nor 2. Worked case: W3 orders labour 1.5 × 2 = 3 but invoices 1,
    // so a partly invoiced work order lands in state 2.
    const QList<Case> cases{{0, {"W1", "W2", "W3", "W4", "W5", "W6", "W7"}},
                            {1, {"W1", "W2", "W6"}},
                            {2, {"W3", "W5", "W7"}}};
    for (const Case& c : cases) {
        TSorgu s = tamam();
        // sec11 carries the state chosen in the case; the state value is printed alongside any
        // mismatch.
        s.sec11 = c.fatDurum;
        EXPECT_EQ(liste(s), c.beklenen) << c.fatDurum;
    }
    // The list shows each work order's state; one without lines has none.
    EXPECT_EQ(liste(tamam(), QStringLiteral("FAT_DURUM")),
              (QStringList{"Faturalanmış", "Faturalanmış", "Faturalanmamış", "", "Faturalanmamış", "Faturalanmış",
                           "Faturalanmamış"}));
}

// Each case starts from the baseline record, sets only its own fields through doldur, and expects
// exactly the listed numbers in work-order order. The case name is printed with any mismatch.
TEST_F(IsEmriListe, EachCriterionLetsThroughWhatItSays)
{
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    // Customer range with both ends at C2 admits only C2's W3, W4 and W7. The opening range
    // 01.01–07.01 takes W2, opened on 7 January, but not W7, opened on 30 December. The prefix
    // "P-" matches the part codes of W1, W2, W5 and W7, not W3's "P%2".
    const QList<Case> cases{
        {"customer range", [](TSorgu& s) { s.SorguSecStr = QStringLiteral("C2"); s.str3 = QStringLiteral("C2"); }, {"W3", "W4", "W7"}},
        {"plate with a quote, as typed", [](TSorgu& s) { s.SorguStrX = QStringLiteral("34 'A 2"); }, {"W2"}},
        {"types B and G", [](TSorgu& s) { s.SorguSecLInt = 1; s.sec8 = 1; }, {"W1", "W2", "W5", "W6"}},
        {"closed", [](TSorgu& s) { s.SorguSecLInt1 = 1; }, {"W1", "W2", "W4", "W5", "W6", "W7"}},
        {"open", [](TSorgu& s) { s.SorguSecLInt1 = 2; }, {"W3"}},
        {"year 2025", [](TSorgu& s) { s.SorguSecItem = QStringLiteral("2025"); }, {"W7"}},
        {"closing day includes its last hour", [](TSorgu& s) { s.SorguStrA = QStringLiteral("28.02.2026"); s.SorguStrB = QStringLiteral("28.02.2026"); },
         {"W4"}},
        {"opening range", [](TSorgu& s) { s.SorguStrP = QStringLiteral("01.01.2026"); s.SorguStrQ = QStringLiteral("07.01.2026"); }, {"W1", "W2"}},
        {"stock code prefix with a literal %", [](TSorgu& s) { s.SorguOzel = QStringLiteral("P%"); }, {"W3"}},
        {"stock code prefix", [](TSorgu& s) { s.SorguOzel = QStringLiteral("P-"); }, {"W1", "W2", "W5", "W7"}},
        {"warranty lines", [](TSorgu& s) { s.sec10 = 1; }, {"W2", "W5"}},
        {"oil filter, not fuel filter", [](TSorgu& s) { s.str2 = QStringLiteral("X"); }, {"W3"}},
        {"brand", [](TSorgu& s) { s.Marka = QStringLiteral("VRN"); }, {"W1", "W2", "W3", "W4", "W5", "W7"}},
        {"customer group", [](TSorgu& s) { s.SorguSec1 = QStringLiteral("F"); }, {"W3", "W4", "W7"}},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so one case's fields never leak into the next.
        TSorgu s = tamam();
        c.doldur(s);
        EXPECT_EQ(liste(s), c.beklenen) << c.ad;
    }
    // "Tümü" lists everything, whatever the record holds.
    TSorgu s = tamam();
    // With GeriDon 'H', the unmatched plate "yok" is ignored and all seven work orders are listed.
    s.SorguStrX = QStringLiteral("yok");
    s.GeriDon = QLatin1Char('H');
    EXPECT_EQ(liste(s).size(), 7);
    // A hidden account group stays out of every run.
    OturumGizliGruplari() = {QStringLiteral("X")};
    EXPECT_FALSE(liste(tamam()).contains(QStringLiteral("W5")));
    EXPECT_FALSE(liste(s).contains(QStringLiteral("W5")));
    OturumGizliGruplari().clear();
}

// For four criteria runs, compares each type bucket of IsEmriTipToplamlari with a direct SQL sum
// over exactly the work orders the list shows. It then checks that the rendered summary prints the
// same count, total and hours.
TEST_F(IsEmriListe, TypeTotalsAndTheSummaryAgreeWithTheListedRows)
{
    // With W6's type set to NULL, the "other" bucket must count a work order that has no type. The
    // reference SQL uses COALESCE because NULL NOT IN ('G','H') is not true and would drop W6 from
    // the sum.
    db.exec(QStringLiteral("UPDATE ISEMRI SET IE_TIP=NULL WHERE IS_EMRI_NO='W6'"));
    // The runs are: the plain baseline; customer C1 only; invoicing state 2; and closing from
    // 01.02.2026.
    const QList<std::function<void(TSorgu&)>> runs{
        [](TSorgu&) {}, [](TSorgu& s) { s.SorguSecStr = QStringLiteral("C1"); s.str3 = QStringLiteral("C1"); }, [](TSorgu& s) { s.sec11 = 2; },
        [](TSorgu& s) { s.SorguStrA = QStringLiteral("01.02.2026"); }};
    for (int i = 0; i < runs.size(); ++i) {
        TSorgu s = tamam();
        runs[i](s);
        IsEmriKriter k;
        QString hata;
        ASSERT_TRUE(IsEmriKriterOku(s, &k, &hata));
        const QStringList nos = liste(s);
        QVariantMap in;
        QStringList adlar;
        // Each listed number gets its own placeholder, :N0, :N1 and so on, so the IN list is bound
        // rather than pasted. For example, two rows give " IS_EMRI_NO IN (:N0,:N1)".
        for (int j = 0; j < nos.size(); ++j) {
            in.insert(QStringLiteral("N%1").arg(j), nos[j]);
            adlar << QStringLiteral(":N%1").arg(j);
        }
        // An empty list becomes IN (''), which keeps the statement valid; COALESCE then makes
        // every sum 0.
        const QString kume = QStringLiteral(" IS_EMRI_NO IN (") + (adlar.isEmpty() ? QStringLiteral("''") : adlar.join(',')) +
                             QLatin1Char(')');
        const auto toplam = [&](const QString& alan, const QString& tipKosulu) {
            return scalar(QStringLiteral("SELECT COALESCE(SUM(%1),0) FROM ISEMRI WHERE").arg(alan) + kume + tipKosulu, in);
        };
        const TipToplamlari t = IsEmriTipToplamlari(db, k);
        const QString g = QStringLiteral(" AND IE_TIP='G'"), h = QStringLiteral(" AND IE_TIP='H'"),
                      d = QStringLiteral(" AND COALESCE(IE_TIP,'') NOT IN ('G','H')");
        EXPECT_DOUBLE_EQ(t.garantiParca, toplam(QStringLiteral("PAR_TOP_TUTAR"), g)) << i;
        EXPECT_DOUBLE_EQ(t.garantiIscilik, toplam(QStringLiteral("IS_TOP_TUTAR"), g)) << i;
        EXPECT_DOUBLE_EQ(t.hasarParca, toplam(QStringLiteral("PAR_TOP_TUTAR"), h)) << i;
        EXPECT_DOUBLE_EQ(t.hasarIscilik, toplam(QStringLiteral("IS_TOP_TUTAR"), h)) << i;
        EXPECT_DOUBLE_EQ(t.digerParca, toplam(QStringLiteral("PAR_TOP_TUTAR"), d)) << i;
        EXPECT_DOUBLE_EQ(t.digerIscilik, toplam(QStringLiteral("IS_TOP_TUTAR"), d)) << i;
        // The parts and labour totals together must equal the TOP_TUTAR sum of the listed rows.
        EXPECT_DOUBLE_EQ(t.parca() + t.iscilik(), toplam(QStringLiteral("TOP_TUTAR"), {})) << i;

        // The printed summary carries the same figures and the vehicle count.
        const report::Document doc = report::Render(IsEmriOzetRaporu(db, k, s, env));
        QStringList ozet;
        for (int p = 1; p <= doc.pageCount(); ++p)
            ozet << doc.texts(p);
        // The summary must show the number of listed work orders, the grand total with two
        // decimals, and the labour hours of those work orders with one decimal, taken from
        // ISCILIK.SURE.
        EXPECT_TRUE(ozet.contains(QString::number(nos.size()))) << i;
        EXPECT_TRUE(ozet.contains(FormatMoney(t.parca() + t.iscilik(), QStringLiteral(",0.00")))) << i;
        const double saat = scalar(QStringLiteral("SELECT COALESCE(SUM(SURE),0) FROM ISCILIK WHERE ISEMRI_NO IN (") +
                                       (adlar.isEmpty() ? QStringLiteral("''") : adlar.join(',')) + QLatin1Char(')'),
                                   in);
        EXPECT_TRUE(ozet.contains(FormatMoney(saat, QStringLiteral(",0.0")))) << i;
    }
}

// A bad criterion must stop IsEmriListesi with nullptr and leave its reason as the last message. A
// criterion that matches nothing must end in the "no data" message instead of a list.
TEST_F(IsEmriListe, BadCriteriaSayWhyAndNothingRuns)
{
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QString mesaj;
    };
    const QList<Case> cases{
        {"date", [](TSorgu& s) { s.SorguStrA = QStringLiteral("31.02.2026"); }, QStringLiteral("Geçerli bir tarih giriniz: 31.02.2026")},
        {"from after to", [](TSorgu& s) { s.SorguStrP = QStringLiteral("05.03.2026"); s.SorguStrQ = QStringLiteral("01.03.2026"); },
         QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz.")},
        {"year", [](TSorgu& s) { s.SorguSecItem = QStringLiteral("20x6"); }, QStringLiteral("İ.E.Yılı bir sayı olmalıdır: \"20x6\"")},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.doldur(s);
        EXPECT_EQ(IsEmriListesi(env, s), nullptr) << c.ad;
        ASSERT_FALSE(messages.texts().isEmpty()) << c.ad;
        EXPECT_EQ(messages.texts().last(), c.mesaj) << c.ad;
    }
    // Nothing listed: the Part's message and no list.
    TSorgu s = tamam();
    // The plate "YOK 1" matches no work order, so IsEmriListele reports "Sorguya Dahil Bilgi Yok"
    // instead of opening a list.
    s.SorguStrX = QStringLiteral("YOK 1");
    IsEmriListele(env, s);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Sorguya Dahil Bilgi Yok"));
}

// Entry and closing moments show as their days in the list, whatever time of
// day a work order was closed at; an open one shows no closing day.
TEST_F(IsEmriListe, TheListShowsEntryAndClosingMomentsAsDays)
{
    // Opens the full list and finds both date columns by name, so a change in column order does
    // not break the test.
    auto f = IsEmriListesi(env, tamam());
    ASSERT_NE(f, nullptr);
    f->open();
    ASSERT_EQ(f->rowCount(), 7);
    const int giris = f->model()->record().indexOf(QStringLiteral("ARAC_GIRIS_TRH"));
    const int kapanis = f->model()->record().indexOf(QStringLiteral("TAHMINI_TES_TRH"));
    ASSERT_GE(giris, 0);
    ASSERT_GE(kapanis, 0);
    std::map<QString, QStringList> gunler;
    // Keyed by work-order number so row order does not matter. data() returns the displayed text,
    // not the stored moment.
    for (int r = 0; r < f->rowCount(); ++r)
        gunler[f->model()->record(r).value(QStringLiteral("IS_EMRI_NO")).toString()] =
            QStringList{f->model()->index(r, giris).data().toString(), f->model()->index(r, kapanis).data().toString()};
    const std::map<QString, QStringList> beklenen{
        {QStringLiteral("W1"), {QStringLiteral("05.01.2026"), QStringLiteral("06.01.2026")}},
        {QStringLiteral("W2"), {QStringLiteral("07.01.2026"), QStringLiteral("07.01.2026")}},
        {QStringLiteral("W3"), {QStringLiteral("01.02.2026"), QString()}},
        {QStringLiteral("W4"), {QStringLiteral("02.02.2026"), QStringLiteral("28.02.2026")}},
        {QStringLiteral("W5"), {QStringLiteral("01.03.2026"), QStringLiteral("02.03.2026")}},
        {QStringLiteral("W6"), {QStringLiteral("03.03.2026"), QStringLiteral("03.03.2026")}},
        {QStringLiteral("W7"), {QStringLiteral("30.12.2025"), QStringLiteral("02.01.2026")}},
    };
    EXPECT_EQ(gunler, beklenen);
}

// Opens the full list and checks the footer count, the line grids under the list and their number
// formats, then the three prints.
TEST_F(IsEmriListe, TheListFormOpensItsRowsAndPrintsItsSummary)
{
    // W3's prices are raised to 1234.5 and 850, so the thousands dot and the decimal comma show:
    // "1.234,50" and "850,00".
    db.exec(QStringLiteral("UPDATE ISEAYRIN SET STOK_FIYATI = 1234.5, STOK_MIKTAR = 1 WHERE ISEMRI_NO = 'W3'"));
    db.exec(QStringLiteral("UPDATE ISCILIK SET ISCILIK_B_FIYATI = 850 WHERE ISEMRI_NO = 'W3'"));
    auto f = IsEmriListesi(env, tamam());
    ASSERT_NE(f, nullptr);
    f->open();
    EXPECT_EQ(f->rowCount(), 7);
    // Waits for the footer before reading it; the footer must begin with the row count, "Sayı= 7".
    f->waitForFooter();
    EXPECT_TRUE(f->LblToplam->text().startsWith(QStringLiteral("Sayı= 7")));
    // The first work order's lines show as the list opens.
    const QString ilk = f->model()->record(0).value(QStringLiteral("IS_EMRI_NO")).toString();
    // The two grids together must hold exactly as many rows as the first work order has part and
    // labour lines.
    EXPECT_EQ(f->YParcaGrid->model()->rowCount() + f->IsciGrid->model()->rowCount(),
              int(scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM ISEAYRIN WHERE ISEMRI_NO = :N)"
                                        " + (SELECT COUNT(*) FROM ISCILIK WHERE ISEMRI_NO = :N)"),
                         {{QStringLiteral("N"), ilk}})))
        << ilk.toStdString();
    // The current row's lines show under the grid.
    for (int r = 0; r < f->rowCount(); ++r)
        if (f->model()->record(r).value(QStringLiteral("IS_EMRI_NO")).toString() == QLatin1String("W3"))
            f->Grid->setCurrentIndex(f->model()->index(r, 0));
    EXPECT_EQ(f->YParcaGrid->model()->rowCount(), 1);
    ASSERT_EQ(f->IsciGrid->model()->rowCount(), 1);
    EXPECT_EQ(f->IsciGrid->model()->index(0, 1).data().toString(), QStringLiteral("L1"));
    // Prices in the money format, hours and quantities as numbers.
    EXPECT_EQ(f->YParcaGrid->model()->index(0, 4).data().toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(f->YParcaGrid->model()->index(0, 3).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(f->IsciGrid->model()->index(0, 3).data().toString(), QStringLiteral("1,5"));
    EXPECT_EQ(f->IsciGrid->model()->index(0, 4).data().toString(), QStringLiteral("850,00"));
    QList<report::Document> shown;
    // The hook receives every rendered document instead of showing a preview. It is reset with an
    // empty function so later tests preview normally. The documents arrive in click order:
    // summary, customer list, detailed list.
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    f->BtnOZYAZClick();
    f->BitBtn5Click();
    f->BitBtn1Click();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 3);
    // The detailed list prints each work order's labour and parts lines under it.
    QStringList ayrinti;
    for (int p = 1; p <= shown[2].pageCount(); ++p)
        ayrinti << shown[2].texts(p);
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("İŞÇİLİKLER")));
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("YEDEK PARÇALAR")));
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("FILTRE,YAG")));
    EXPECT_TRUE(ayrinti.contains(QStringLiteral("L6")));
    EXPECT_TRUE(shown[0].texts(1).contains(QStringLiteral("İŞ EMİRLERİ")));
    EXPECT_TRUE(shown[1].texts(1).contains(QStringLiteral("SERVİS MÜŞTERİ LİSTESİ")));
}

// The detailed work-order list and the work-order invoice list print each
// row's lines under it: those lines are read with the list's statement, off
// the window's thread under the progress window, one step per kind of line.
// "İptal" at any step shows no report and leaves the list usable; run to the
// end each prints what laying out over the statements themselves prints.
TEST_F(IsEmriListe, TheDetailedListsLinesAreReadUnderTheProgressWindowAndACancelShowsNothing)
{
    // Both lists are opened and shown, because after each cancel the test checks they are still
    // visible and enabled.
    auto liste = IsEmriListesi(env, tamam());
    ASSERT_NE(liste, nullptr);
    liste->open();
    liste->show();
    auto faturalar = IsEmriFaturaListesi(env, tamam());
    ASSERT_NE(faturalar, nullptr);
    faturalar->open();
    faturalar->show();
    // Criteria for the reference reports, parsed from the same baseline the forms got.
    IsEmriKriter ik;
    QString hata;
    ASSERT_TRUE(IsEmriKriterOku(tamam(), &ik, &hata));
    IEFaturaKriter fk;
    ASSERT_TRUE(IEFaturaKriterOku(tamam(), &fk, &hata));
    struct Case {
        const char* ad;
        QWidget* form;
        std::function<void()> bas;
        QList<int> adimlar; // the statement's, then each kind of line's
        std::function<report::Report()> rapor;
    } cases[] = {
        {"detailed work-order list", liste.get(), [&] { liste->BitBtn1->click(); }, {1, 2, 3},
         [&] { return IsEmriAyrintiRaporu(db, ik, tamam(), env); }},
        {"work-order invoice list", faturalar.get(), [&] { faturalar->BtnListe->click(); }, {1, 2},
         [&] { return IEFaturaRaporu(db, fk, true, false, env); }},
    };
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    // Database snapshot taken before any run. It is compared at the end, so neither the cancelled
    // prints nor the completed ones may leave a change behind.
    const QStringList once = test::DatabaseSnapshot(db);
    for (const Case& c : cases) {
        // One run per step in adimlar, each cancelled at that step. The run must have shown the
        // cancel point (gorundu), produced no document, ended with the cancel message, closed the
        // progress window, and left the form usable.
        for (int adim : c.adimlar) {
            test::IptalAdimda iptal(adim);
            c.bas();
            EXPECT_TRUE(iptal.gorundu) << c.ad << " " << adim;
            EXPECT_TRUE(shown.isEmpty()) << c.ad << " " << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << c.ad << " " << adim;
            EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << c.ad;
            EXPECT_TRUE(c.form->isVisible() && c.form->isEnabled()) << c.ad;
        }
        // An uncancelled run must produce exactly one document.
        c.bas();
        ASSERT_EQ(shown.size(), 1) << c.ad;
        // Drops every dump line containing "Döküm Tarihi" from both sides. The rest of the shown
        // document must then match, line for line, what rendering the report builder directly
        // produces.
        const auto govde = [](const report::Document& d) {
            QStringList out;
            for (const QString& l : d.dump().split(QLatin1Char('\n')))
                if (!l.contains(QLatin1String("Döküm Tarihi")))
                    out << l;
            return out;
        };
        EXPECT_EQ(govde(shown[0]), govde(report::Render(c.rapor()))) << c.ad;
        shown.clear();
    }
    EXPECT_EQ(test::DatabaseSnapshot(db), once);
    report::SetPreviewHook({});
}

// ---------------------------------------------------------------------------
// Work-order invoices.

namespace {
// Reads a number printed in Turkish style, where dots group thousands and the comma marks
// decimals. For example, "1.234,50" becomes "1234,50", then "1234.50", then 1234.5. t is taken by
// value because remove and replace change it in place.
double sayi(QString t)
{
    return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}
// Lists the invoice numbers the criteria let through, ordered by SATIS_NO, as text so they compare
// directly with the expected lists.
QStringList satislar(const Db& db, const IEFaturaKriter& k)
{
    QVariantMap b;
    Query q(db, IEFaturaListeSql(k, QStringLiteral("ORDER BY Serfat.SATIS_NO"), &b));
    q.bindAll(b).exec();
    QStringList out;
    while (q.next())
        out << QString::number(q.value(QStringLiteral("SATIS_NO")).toInt());
    return out;
}
} // namespace

// A work order without a chassis number is neither the brand's nor another:
// "Marka" and "Marka Dışı" both leave its invoice out.
TEST_F(IsEmriListe, AWorkOrderWithoutAChassisIsNeitherTheBrandsNorAnother)
{
    // W1 loses its chassis number, so invoice 1 should fall out of both brand filters.
    db.exec(QStringLiteral("UPDATE ISEMRI SET SASI_NO=NULL WHERE IS_EMRI_NO='W1'"));
    const struct {
        int marka;
        QStringList liste;
    } cases[] = {{1, {"2", "4", "5", "6", "8"}}, {2, {"3"}}};
    // Invoice 8 belongs to W4, a work order without lines, so the brand filter is checked on an
    // invoice the totals would skip.
    fatura({8, "W4", "C2", at(2026, 2, 28), 11, 10, 0});
    for (const auto& c : cases) {
        TSorgu s = tamam();
        s.SorguSecLInt1 = c.marka;
        IEFaturaKriter k;
        QString hata;
        ASSERT_TRUE(IEFaturaKriterOku(s, &k, &hata)) << c.marka;
        EXPECT_EQ(satislar(db, k), c.liste) << c.marka;
    }
}

// The list takes every condition; the per-customer totals cover only the
// invoices of a work order with at least one line, and ignore the recall
// condition (invoice 7 has no work order, invoice 8 no lines).
TEST_F(IsEmriListe, InvoiceListAndCustomerTotalsTakeTheirOwnConditions)
{
    // Invoice 8 belongs to W4, which has no lines: it must be listed, but it must stay out of the
    // per-customer totals.
    fatura({8, "W4", "C2", at(2026, 2, 28), 11, 10, 0});
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList liste, toplam;
    };
    const QList<Case> cases{
        {"all", [](TSorgu&) {}, {"1", "2", "3", "4", "5", "6", "7", "8"}, {"1", "2", "3", "4", "5", "6"}},
        {"recall lines", [](TSorgu& s) { s.str1 = QStringLiteral("R"); }, {"2"}, {"1", "2", "3", "4", "5", "6"}},
        {"last day up to its last second", [](TSorgu& s) { s.SorguStrP = QStringLiteral("28.02.2026"); s.SorguStrQ = QStringLiteral("28.02.2026"); }, {"7", "8"}, {}},
        {"warranty invoices", [](TSorgu& s) { s.SorguSecLIntC = 3; }, {"4"}, {"4"}},
        {"brand chassis", [](TSorgu& s) { s.SorguSecLInt1 = 1; }, {"1", "2", "4", "5", "6", "8"}, {"1", "2", "4", "5", "6"}},
        {"not the brand; without a work order neither", [](TSorgu& s) { s.SorguSecLInt1 = 2; }, {"3"}, {"3"}},
        {"customer from and entry date", [](TSorgu& s) { s.SorguSecStr = QStringLiteral("C2"); s.SorguStrA = QStringLiteral("01.02.2026"); }, {"3", "4", "8"}, {"3", "4"}},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.doldur(s);
        IEFaturaKriter k;
        QString hata;
        ASSERT_TRUE(IEFaturaKriterOku(s, &k, &hata)) << c.ad;
        EXPECT_EQ(satislar(db, k), c.liste) << c.ad;
        QVariantMap b;
        Query q(db, IEFaturaCariSql(k, &b));
        q.bindAll(b).exec();
        // Sums every per-customer row, so the check does not depend on how the statement groups
        // them.
        double net = 0, parca = 0;
        qint64 sayi = 0;
        while (q.next()) {
            net += q.value(QStringLiteral("NET_TUTAR")).toDouble();
            parca += q.value(QStringLiteral("IND_TUT_PAR")).toDouble();
            sayi += q.value(QStringLiteral("ISFATSAY")).toLongLong();
        }
        // An empty expected set becomes IN (-1), a SATIS_NO no seed uses, so the reference sums
        // come out 0 and ISFATSAY must total 0.
        const QString kume = QStringLiteral(" WHERE SATIS_NO IN (") +
                             (c.toplam.isEmpty() ? QStringLiteral("-1") : c.toplam.join(',')) + QLatin1Char(')');
        EXPECT_DOUBLE_EQ(net, scalar(QStringLiteral("SELECT COALESCE(SUM(NET_TUTAR),0) FROM SERFAT") + kume)) << c.ad;
        EXPECT_DOUBLE_EQ(parca, scalar(QStringLiteral("SELECT COALESCE(SUM(IND_TUT_PAR),0) FROM SERFAT") + kume)) << c.ad;
        // The ISFATSAY counts across all rows must add up to the number of invoices the totals
        // cover.
        EXPECT_EQ(sayi, c.toplam.size()) << c.ad;
    }
}

// A part line's cost is the cost price it was sold at; a line saved before
// that was kept counts at the stock card's cost price, and no cost as zero.
TEST_F(IsEmriListe, PartsProfitUsesTheCostTheLineWasSoldAtElseTheStockCostAndNoCostCountsAsZero)
{
    // Adds a stock card for P-1 with cost 30. It is the only card at first, so P-5, P-7 and P%2
    // have none.
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MALIYET_FYT_TL) VALUES (1, 'P-1', 30)"));
    // Invoice 6 sold its part at a cost of 12 (the part has no card now).
    db.exec(QStringLiteral("UPDATE SERFATDT SET MALIYET_FYT_TL = 12 WHERE SATIS_NO = 6"));
    IEFaturaKriter k;
    QVariantMap b;
    Query q(db, IEFaturaListeSql(k, QStringLiteral("ORDER BY Serfat.SATIS_NO"), &b));
    q.bindAll(b).exec();
    QMap<int, QPair<QVariant, double>> kar;
    while (q.next())
        kar[q.value(QStringLiteral("SATIS_NO")).toInt()] = {q.value(QStringLiteral("TOP_PAR_MALIYET")),
                                                            q.value(QStringLiteral("PARCA_KAR_TUT")).toDouble()};
    // Invoice 1's line has no cost of its own, so its cost is taken from the card: 2 × 30 = 60.
    EXPECT_DOUBLE_EQ(kar[1].first.toDouble(), 60);    // 2 x 30
    EXPECT_DOUBLE_EQ(kar[1].second, 100 - 60 - 1);    // parts - cost - parts discount
    // Invoice 3's part P%2 has no line cost and no card. Its cost stays NULL in TOP_PAR_MALIYET,
    // while the profit counts it as 0.
    EXPECT_TRUE(kar[3].first.isNull());               // no cost rows
    EXPECT_DOUBLE_EQ(kar[3].second, 100 - 0 - 1);
    // Invoice 2's line also takes the card cost: 200 − 1.995 × 30 − 1 = 200 − 59.85 − 1 = 139.15.
    EXPECT_DOUBLE_EQ(kar[2].second, 200 - 1.995 * 30 - 1);
    // Invoice 6 uses its line's own cost of 12 even though P-7 has no card: 1.98 × 12 = 23.76.
    EXPECT_DOUBLE_EQ(kar[6].first.toDouble(), 1.98 * 12);
    // The card's cost changes: the line sold at its cost keeps its profit.
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MALIYET_FYT_TL) VALUES (7, 'P-7', 99)"));
    Query q2(db, IEFaturaListeSql(k, QStringLiteral("ORDER BY Serfat.SATIS_NO"), &b));
    q2.bindAll(b).exec();
    while (q2.next()) {
        if (q2.value(QStringLiteral("SATIS_NO")).toInt() == 6) {
            EXPECT_DOUBLE_EQ(q2.value(QStringLiteral("TOP_PAR_MALIYET")).toDouble(), 1.98 * 12);
        }
    }
}

// Until a sort entry is chosen the list stands in service and work-order
// order; its footer sums every amount column of the grid.
TEST_F(IsEmriListe, TheInvoiceListOpensByServiceAndWorkOrderAndSumsEveryAmount)
{
    // Sets SERVIS_KOD to W7 → A, W1 → C, and B for every other work order, so the opening order
    // shows service first and work order second.
    db.exec(QStringLiteral("UPDATE ISEMRI SET SERVIS_KOD = CASE IS_EMRI_NO WHEN 'W7' THEN 'A' WHEN 'W1' THEN 'C' ELSE 'B' END"));
    auto f = IsEmriFaturaListesi(env, tamam());
    ASSERT_NE(f, nullptr);
    f->open();
    f->show();
    QStringList sira;
    for (int r = 0; r < f->model()->rowCount(); ++r)
        if (!f->model()->record(r).value(QStringLiteral("IS_EMRI_NO")).toString().isEmpty())
            sira << QString::number(f->model()->record(r).value(QStringLiteral("SATIS_NO")).toInt());
    // Worked order: 6 (W7, A); then the B group in work-order order W2, W3, W5, W6, giving 2, 3,
    // 4, 5; then 1 (W1, C). Invoice 7 is skipped because its work order is empty.
    EXPECT_EQ(sira, (QStringList{"6", "2", "3", "4", "5", "1"}));
    // No sort entry may be checked when the list opens.
    for (QRadioButton* rb : f->findChildren<QRadioButton*>())
        EXPECT_FALSE(rb->isChecked()) << rb->text().toStdString();
    f->waitForFooter();
    const QString alt = f->LblToplam->text();
    // At the baseline every invoice is listed, so each footer amount must equal the formatted SUM
    // of that column over all of SERFAT.
    for (const char* alan : {"NET_TUTAR", "IND_TUT_PAR", "IND_TUT_ISCI", "TOPLAM_TUTAR", "INDIRIM", "IND_YUZ_PAR",
                             "IND_YUZ_ISCI"}) {
        const double t = scalar(QStringLiteral("SELECT SUM(%1) FROM SERFAT").arg(QString::fromLatin1(alan)));
        EXPECT_TRUE(alt.contains(FormatMoney(t, QStringLiteral(",0.00")))) << alan << " " << alt.toStdString();
    }
    for (const char* baslik : {"KDV'li Tutar :", "Parça :", "İşçilik :", "Tutar :", "Top.İndirim :", "Parça İnd. :",
                               "İşçilik İnd. :", "Parça Maliyet :", "Parça Kar :"})
        EXPECT_TRUE(alt.contains(QString::fromUtf8(baslik))) << baslik << " " << alt.toStdString();
}

// The lines of the invoice a user clicks show under the list, and follow
// the row when another invoice is clicked or the order is changed.
TEST_F(IsEmriListe, TheInvoiceListShowsTheClickedInvoicesLines)
{
    TSorgu s = tamam();
    auto f = IsEmriFaturaListesi(env, s);
    ASSERT_NE(f, nullptr);
    f->open();
    f->resize(1300, 700);
    f->show();
    // Reads the shown lines as "code/kind" from columns 1 and 4, for example "P%2/P".
    const auto satirKodlari = [&] {
        QStringList out;
        const QAbstractItemModel* m = f->IsciTab->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 1).data().toString() + QLatin1Char('/') + m->index(r, 4).data().toString();
        return out;
    };
    // Scrolls the row into view before clicking, because visualRect only gives a usable point for
    // a visible row. Returns false when no row holds that invoice number.
    const auto tikla = [&](double satis) {
        const BoundQueryModel* m = f->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->record(r).value(QStringLiteral("SATIS_NO")).toDouble() == satis) {
                f->Grid->scrollTo(m->index(r, 1));
                QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, f->Grid->visualRect(m->index(r, 1)).center());
                return true;
            }
        return false;
    };
    // The first invoice's lines show as the list opens.
    const QVariant ilk = f->model()->record(0).value(QStringLiteral("SATIS_NO"));
    // The first invoice's lines must be shown before any click; the count is checked against its
    // SERFATDT rows.
    EXPECT_EQ(f->IsciTab->model()->rowCount(),
              int(scalar(QStringLiteral("SELECT COUNT(*) FROM SERFATDT WHERE SATIS_NO=") + ilk.toString())));
    struct Case {
        double satis;
        QStringList kodlar;
    };
    // Clicks 3, 5, 7 and 1 in turn. Each click must replace the lines with that invoice's lines
    // only, in their order.
    for (const Case& c : {Case{3, {"P%2/P", "L1/I"}}, Case{5, {"L6/I"}}, Case{7, {"X-1/P"}}, Case{1, {"P-1/P"}}}) {
        ASSERT_TRUE(tikla(c.satis)) << c.satis;
        EXPECT_EQ(satirKodlari(), c.kodlar) << c.satis;
    }
    // Money in the money format; the line total of invoice 3 from the table.
    // An empty currency price, rate or claim stays empty; a zero is 0,00.
    db.exec(QStringLiteral("UPDATE SERFATDT SET FYT_DOVIZ = 0, TL_KURDEGER = 1 WHERE SATIS_NO = 3 AND SIRA = 2"));
    ASSERT_TRUE(tikla(3));
    const struct {
        int satir, kolon;
        const char* metin;
    } hucreler[] = {{0, 5, "10,00"}, {0, 6, ""}, {0, 8, ""}, {0, 3, ""}, {1, 6, "0,00"}, {1, 8, "1,0000"}};
    for (const auto& h : hucreler)
        EXPECT_EQ(f->IsciTab->model()->index(h.satir, h.kolon).data().toString(), QString::fromUtf8(h.metin))
            << h.satir << "," << h.kolon;
    // Another order reopens the list: the lines are those of its first row.
    f->SiralamaClick(2);
    // After SiralamaClick(2) reopens the list, the grid must hold the new first row's lines
    // without any click.
    const QVariant yeniIlk = f->model()->record(0).value(QStringLiteral("SATIS_NO"));
    EXPECT_EQ(f->IsciTab->model()->rowCount(),
              int(scalar(QStringLiteral("SELECT COUNT(*) FROM SERFATDT WHERE SATIS_NO=") + yeniIlk.toString())));
    ASSERT_TRUE(tikla(2));
    EXPECT_EQ(satirKodlari(), QStringList{QStringLiteral("P-1/P")});
    // Invoice 2's line shows the "R" given to it in SetUp, in column 13.
    EXPECT_EQ(f->IsciTab->model()->index(0, 13).data().toString(), QStringLiteral("R"));
}

// The prints of both lists follow the order chosen in "Sıralama Değiş".
TEST_F(IsEmriListe, PrintsFollowTheOrderTheListChose)
{
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    // Flattens the last document's texts over all its pages and returns where each number first
    // appears (−1 if absent). Comparing two positions gives their print order.
    const auto sira = [&](const QStringList& nolar) {
        QStringList metinler;
        for (int p = 1; p <= shown.last().pageCount(); ++p)
            metinler << shown.last().texts(p);
        QList<qsizetype> yerler;
        for (const QString& no : nolar)
            yerler << metinler.indexOf(no);
        return yerler;
    };
    auto f = IsEmriListesi(env, tamam());
    ASSERT_NE(f, nullptr);
    f->open();
    // Closing order first: W7 (2 January) before W1 (6 January).
    f->BtnOZYAZClick();
    QList<qsizetype> y = sira({QStringLiteral("W1"), QStringLiteral("W7")});
    ASSERT_GE(y.at(0), 0);
    // The first assert guards against W1 missing; the comparison then requires W7 earlier.
    EXPECT_GT(y.at(0), y.at(1));
    // After sorting by work-order number, each of the three prints must add one document and put
    // W1 before W7.
    f->SiralamaClick(0); // "İş Emri No"
    for (const std::function<void()>& baski : std::initializer_list<std::function<void()>>{
             [&] { f->BtnOZYAZClick(); }, [&] { f->BitBtn5Click(); }, [&] { f->BitBtn1Click(); }}) {
        const qsizetype once = shown.size();
        baski();
        ASSERT_EQ(shown.size(), once + 1);
        y = sira({QStringLiteral("W1"), QStringLiteral("W7")});
        ASSERT_GE(y.at(0), 0);
        EXPECT_LT(y.at(0), y.at(1));
    }

    auto g = IsEmriFaturaListesi(env, tamam());
    ASSERT_NE(g, nullptr);
    g->open();
    // Descending invoice date, checked in both the plain and the detailed print.
    g->SiralamaClick(2); // "Fat. Tarihi", the latest first
    for (const bool ayrintili : {false, true}) {
        g->yazdir(ayrintili);
        const QStringList metinler = shown.last().texts(1);
        QList<QDate> tarihler;
        for (const QString& t : metinler) {
            // Only texts that read as dd.MM.yyyy dates in 2026, other than the day of the run, are
            // collected. At least three are needed for the order check to mean something.
            const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
            if (d.isValid() && d.year() == 2026 && d != QDate::currentDate())
                tarihler << d;
        }
        ASSERT_GE(tarihler.size(), 3) << ayrintili;
        // Sorted over reverse iterators means the collected dates run from newest to oldest.
        EXPECT_TRUE(std::is_sorted(tarihler.rbegin(), tarihler.rend())) << ayrintili;
    }
    report::SetPreviewHook({});
}

TEST_F(IsEmriListe, InvoicePrintCarriesPageSumsForward)
{
    // Adds 90 invoices numbered 100 to 189, with net 10 to 99 and dates cycling over 1 to 28
    // April, enough to fill at least two pages.
    for (int i = 0; i < 90; ++i)
        fatura({100.0 + i, "W1", "C1", at(2026, 4, 1 + i % 28), 10.0 + i, 5, 3});
    IEFaturaKriter k;
    const report::Document d = report::Render(IEFaturaRaporu(db, k, false, false, env));
    ASSERT_GE(d.pageCount(), 2);
    double onceki = 0;
    for (int p = 1; p <= d.pageCount(); ++p) {
        double sayfa = 0;
        QList<report::LayoutItem> alt;
        // On page p, the NET_TUTAR detail items are summed, and the page-footer items are kept
        // aside.
        for (const report::LayoutItem& it : d.find(p, QStringLiteral("NET_TUTAR"))) {
            if (it.bandKind == report::BandKind::Detail)
                sayfa += it.value.toDouble();
            else if (it.bandKind == report::BandKind::PageFooter)
                alt << it;
        }
        // The three footer items are the page sum, the running total including this page, and the
        // total carried from earlier pages (0 on page 1). The 0.005 tolerance covers rounding to
        // two printed decimals.
        ASSERT_EQ(alt.size(), 3) << p;
        EXPECT_NEAR(sayi(alt[0].text), sayfa, 0.005) << p;
        EXPECT_NEAR(sayi(alt[1].text), onceki + sayfa, 0.005) << p;
        EXPECT_NEAR(sayi(alt[2].text), onceki, 0.005) << p;
        onceki += sayfa;
    }
    // The carried total after the last page must equal the SERFAT sum, so every invoice is printed
    // exactly once.
    EXPECT_DOUBLE_EQ(onceki, scalar(QStringLiteral("SELECT SUM(NET_TUTAR) FROM SERFAT")));
    EXPECT_TRUE(d.texts(2).contains(QStringLiteral("Devreden Toplam")));
}

TEST_F(IsEmriListe, VehiclePickersFillPlateChassisAndEngine)
{
    // Two vehicles of the same model; the picker is made to choose the second, so a first-row
    // default would fail.
    db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, PLAKA, MOTOR_NO, ARC_MODEL_KODU, ARC_MODEL_TRH) VALUES"
                           " ('VRN1SED0001', '34 XY 1', 'M16A0001', 'M1', 2026), ('VRN1SED0002', '06 XY 2', 'M16A0002', 'M1', 2026)"));
    // Points ctx.Database1 at the fixture database for the pickers.
    ctx.Database1 = db;
    // The vehicle list answers with the second vehicle, as a user picks it.
    struct Secici : QObject {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (auto* b = qobject_cast<workshop::TFormAracBr*>(o); b && e->type() == QEvent::Show)
                QTimer::singleShot(0, b, [b] {
                    ASSERT_TRUE(b->locate(QStringLiteral("SASE_NO"), QStringLiteral("VRN1SED0002")));
                    b->BtnSecClick();
                });
            return false;
        }
    } secici;
    // Installed on the whole application because the lists are created inside the button handlers.
    // It is removed before the checks so later tests are unaffected.
    qApp->installEventFilter(&secici);
    TSorgu s;
    TFormIEmriSor d(env, s);
    EXPECT_EQ(d.BtnPlakaSec->text(), QStringLiteral("Plaka Seç"));
    EXPECT_EQ(d.BtnSaseSec->text(), QStringLiteral("Şase Seç"));
    EXPECT_EQ(d.BtnMotorSec->text(), QStringLiteral("Motor Seç"));
    // Each button opens the vehicle list. The same vehicle's plate, chassis and engine numbers
    // must land in their three fields.
    d.BtnPlakaSec->click();
    d.BtnSaseSec->click();
    d.BtnMotorSec->click();
    qApp->removeEventFilter(&secici);
    EXPECT_EQ(d.EditPLAKA->text(), QStringLiteral("06 XY 2"));
    EXPECT_EQ(d.EditSASE->text(), QStringLiteral("VRN1SED0002"));
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("M16A0002"));
}

// The ellipsis beside "Servis Kamp. No" picks a service campaign from the
// campaign list and shows its name; a closed list leaves the field alone.
TEST_F(IsEmriListe, TheCampaignPickerFillsTheServiceCampaignNumber)
{
    ctx.Database1 = db;
    // Creates and saves a campaign; SNO is read after saving, and the field must show it as a
    // whole number.
    QVariantMap k = workshop::KampIEYeni(db);
    k[QStringLiteral("ADI")] = QStringLiteral("KIŞ BAKIMI");
    workshop::KampIEKaydet(db, k);
    const double sno = k.value(QStringLiteral("SNO")).toDouble();
    bool sec = true;
    // SetModalRunner replaces how dialogs are run and returns the previous runner, which is
    // restored at the end. While sec is true, the runner selects row 0 and returns the dialog's
    // result; otherwise it rejects.
    const ModalRunner once = SetModalRunner([&](QDialog& d) {
        auto* liste = qobject_cast<workshop::TFormKampIEBak*>(&d);
        EXPECT_NE(liste, nullptr);
        if (!liste || !sec)
            return int(QDialog::Rejected);
        EXPECT_FALSE(liste->BtnSec->isHidden());
        liste->Grid->setCurrentCell(0, 0);
        liste->BtnSec->click();
        return d.result();
    });
    TSorgu s;
    TFormIEmriSor d(env, s);
    d.show();
    d.BtnSKampSec->click();
    EXPECT_EQ(d.EditSKampNo->text(), QString::number(qint64(sno)));
    EXPECT_EQ(d.LblSKampAdi->text(), QStringLiteral("KIŞ BAKIMI"));
    // A rejected list must leave the number from the first pick in place.
    sec = false;
    d.BtnSKampSec->click();
    EXPECT_EQ(d.EditSKampNo->text(), QString::number(qint64(sno)));
    SetModalRunner(once);
}

TEST_F(IsEmriListe, InvoiceListFindsAWorkOrderByItsNumber)
{
    // Enough invoices that the one sought lies beyond the first page.
    for (int i = 0; i < 240; ++i)
        fatura({100.0 + i, i == 230 ? "W'9" : "W1", "C1", at(2026, 4, 1 + i % 28), 10.0, 5, 3});
    TSorgu s = tamam();
    auto f = IsEmriFaturaListesi(env, s);
    ASSERT_TRUE(f);
    f->open();
    EXPECT_EQ(f->Edit1->parentWidget(), f.get());
    f->Edit1->setText(QStringLiteral("W'9"));
    // Edit1Enter returns true when the number is found and makes that row current.
    ASSERT_TRUE(f->Edit1Enter());
    const QModelIndex i = f->Grid->currentIndex();
    EXPECT_EQ(f->model()->record(i.row()).value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("W'9"));
    // A number not listed leaves the row where it was.
    f->Edit1->setText(QStringLiteral("YOK"));
    // An unlisted number returns false and leaves the current row unchanged.
    EXPECT_FALSE(f->Edit1Enter());
    EXPECT_EQ(f->Grid->currentIndex().row(), i.row());
    EXPECT_EQ(f->ExcelAktar->text(), QStringLiteral("Excel' e Aktar"));
    EXPECT_EQ(f->GorunumuSakla->text(), QStringLiteral("Görünümü Sakla"));
}

TEST_F(IsEmriListe, InvoiceListRefusesABadDateAndSaysWhenEmpty)
{
    TSorgu s = tamam();
    // 32.01.2026 is not a date, so no invoice list is created and the date message is the last
    // one.
    s.SorguStrP = QStringLiteral("32.01.2026");
    EXPECT_EQ(IsEmriFaturaListesi(env, s), nullptr);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Geçerli bir tarih giriniz: 32.01.2026"));
    s = tamam();
    // The plate "YOK" matches nothing, so IsEmriFaturaListe reports the "no data" message.
    s.SorguStrX = QStringLiteral("YOK");
    IsEmriFaturaListe(env, s);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Sorguya Dahil Bilgi Yok"));
}

TEST_F(IsEmriListe, SmsTakesTheListedCustomersMobiles)
{
    // The mobile is stored with spaces and a leading zero. The SMS form must list it as
    // 5321112233.
    db.exec(QStringLiteral("UPDATE CARI SET TEL3='0532 111 22 33' WHERE CARI_KOD='C1'"));
    TSorgu s = tamam();
    s.SorguSecStr = QStringLiteral("C1");
    s.str3 = QStringLiteral("C1");
    auto f = IsEmriListesi(env, s);
    ASSERT_NE(f, nullptr);
    // diger12 is set to "E" on the active user before the button is pressed. The SMS form must
    // then exist as a child of the list, and the last message is printed if it does not.
    ctx.AktifKullanici.diger12 = QStringLiteral("E");
    f->btnSMS->click();
    auto* sms = f->findChild<aftersales::TFormSmsCek*>();
    ASSERT_NE(sms, nullptr) << messages.lastText().toStdString();
    QStringList numaralar;
    for (int r = 0; r < sms->dxTel->rowCount(); ++r)
        numaralar << sms->dxTel->item(r, 1)->text();
    // C1 has three listed work orders (W1, W2, W6), so the number can appear more than once;
    // duplicates are removed before comparing.
    numaralar.removeDuplicates();
    EXPECT_EQ(numaralar, QStringList{QStringLiteral("5321112233")});
    sms->close();
}

// A campaign number with a letter or a fraction is refused naming the field,
// not read as 0, which dropped the campaign from the criteria.
TEST_F(IsEmriListe, TheDialogRefusesACampaignNumberThatIsNotANumber)
{
    // Each typed value must be refused: GeriDon stays other than 'T', and the only message names
    // the field and quotes the text. The messages are cleared after typing so only OK's message
    // counts.
    for (const char* yazilan : {"12a", "1.5", "1,5"}) {
        TSorgu s;
        TFormIEmriSor d(env, s);
        d.show();
        QTest::keyClicks(d.editKampNo, QString::fromUtf8(yazilan));
        messages.clear();
        d.OKBtnClick();
        EXPECT_NE(s.GeriDon, QLatin1Char('T')) << yazilan;
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Kampanya No bir sayı olmalıdır: \"%1\"").arg(QString::fromUtf8(yazilan))})
            << yazilan;
    }
    TSorgu s;
    TFormIEmriSor d(env, s);
    d.show();
    // A whole number is accepted and stored in sec12.
    QTest::keyClicks(d.editKampNo, QStringLiteral("12"));
    d.OKBtnClick();
    EXPECT_EQ(s.GeriDon, QLatin1Char('T'));
    EXPECT_EQ(s.sec12, 12);
}

TEST_F(IsEmriListe, TheDialogStoresBlankDatesAsNoLimitAndOpensOnTheWorkingYear)
{
    TSorgu s;
    TFormIEmriSor d(env, s);
    // The year field starts on the working year, 2026 here.
    EXPECT_EQ(d.EditYIL->text(), QStringLiteral("2026"));
    d.MaskEdit1->setText(QStringLiteral("01.02.2026"));
    // MaskEdit1 fills only the opening-from date, SorguStrP. The blank dates stay empty strings,
    // meaning no limit, and checkie[3] stores sec3 = 1.
    d.checkie[3]->setChecked(true);
    d.OKBtnClick();
    EXPECT_EQ(s.GeriDon, QLatin1Char('T'));
    EXPECT_TRUE(s.SorguStrA.isEmpty());
    EXPECT_TRUE(s.SorguStrQ.isEmpty());
    EXPECT_EQ(s.SorguStrP.str(), QStringLiteral("01.02.2026"));
    EXPECT_EQ(s.sec3, 1);
    // With the year cleared so every year counts, only W3 passes these criteria.
    s.SorguSecItem = QString(); // every year
    EXPECT_EQ(liste(s), (QStringList{"W3"}));
}

TEST_F(IsEmriListe, SpecialCodesDropTheirOwnCodesAndTheListNamesTheCampaign)
{
    // Inserts two codes for group 1 and one each for groups 2 and 3. Each special-code field's
    // completer must offer only its own group's codes, in that order.
    db.exec(QStringLiteral("INSERT INTO CARIG (CG_NO, CG_KOD) VALUES (1, 'BAYİ'), (1, 'FİLO'), (2, 'İST'), (3, 'VIP')"));
    TSorgu s;
    TFormIEmriSor d(env, s);
    d.show();
    struct Case {
        QLineEdit* alan;
        QStringList kodlar;
    } cases[] = {{d.editOzelKod1, {"BAYİ", "FİLO"}}, {d.editOzelKod2, {"İST"}}, {d.editOzelKod3, {"VIP"}}};
    for (const Case& c : cases) {
        ASSERT_NE(c.alan->completer(), nullptr) << c.alan->objectName().toStdString();
        QStringList kodlar;
        const QAbstractItemModel* m = c.alan->completer()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            kodlar << m->index(r, 0).data().toString();
        EXPECT_EQ(kodlar, c.kodlar) << c.alan->objectName().toStdString();
    }
    // A work order of a service campaign shows the campaign's name.
    QVariantMap k = workshop::KampIEYeni(db);
    k[QStringLiteral("ADI")] = QStringLiteral("KIŞ BAKIMI");
    workshop::KampIEKaydet(db, k);
    // Links W1 to the new campaign by SNO. fetchAll loads every row before the campaign column is
    // checked.
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAMPIE_NO=:K WHERE IS_EMRI_NO='W1'"), {{QStringLiteral("K"), k.value(QStringLiteral("SNO"))}});
    auto f = IsEmriListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    f->model()->fetchAll();
    const int kolon = f->model()->columnOf(QStringLiteral("KAMPANYA_ADI"));
    ASSERT_GE(kolon, 0);
    EXPECT_EQ(f->model()->headerData(kolon, Qt::Horizontal).toString(), QStringLiteral("Kampanya Adı"));
    for (int r = 0; r < f->model()->rowCount(); ++r) {
        const QString no = f->model()->record(r).value(QStringLiteral("IS_EMRI_NO")).toString();
        EXPECT_EQ(f->model()->record(r).value(QStringLiteral("KAMPANYA_ADI")).toString(),
                  no == QStringLiteral("W1") ? QStringLiteral("KIŞ BAKIMI") : QString())
            << no.toStdString();
    }
}

// The list's own texts: "EXCEL", "&Kapat" that closes it and the sort box
// "Sıralama Değiştirme Kriteri"; the criteria dialog labels each end of the
// customer range "Cari kod".
TEST_F(IsEmriListe, TheListAndItsDialogCarryTheirOwnCaptions)
{
    {
        TSorgu s;
        TFormIEmriSor d(env, s);
        d.show();
        for (QLineEdit* e : {d.Edit2, d.Edit3}) {
            QLabel* etiket = nullptr;
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->buddy() == e)
                    etiket = l;
            ASSERT_NE(etiket, nullptr) << e->objectName().toStdString();
            EXPECT_EQ(etiket->text(), QStringLiteral("Cari kod")) << e->objectName().toStdString();
        }
    }
    auto f = IsEmriListesi(env, tamam());
    ASSERT_NE(f, nullptr);
    f->open();
    f->show();
    // Found by object name, so the checks hold however the buttons are laid out.
    auto* excel = f->findChild<QPushButton*>(QStringLiteral("BtnExcel"));
    auto* kapat = f->findChild<QPushButton*>(QStringLiteral("BtnKapat"));
    auto* sirala = f->findChild<QGroupBox*>(QStringLiteral("RgSiralama"));
    ASSERT_TRUE(excel && kapat && sirala);
    EXPECT_EQ(excel->text(), QStringLiteral("EXCEL"));
    EXPECT_EQ(kapat->text(), QStringLiteral("&Kapat"));
    EXPECT_EQ(sirala->title(), QStringLiteral("Sıralama Değiştirme Kriteri"));
    // Clicking "&Kapat" must hide the list.
    QTest::mouseClick(kapat, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

// The grid shows the customer's instructions as one field "Talimat" (the ten
// columns they are kept in hidden), a Turkish caption over every column it
// shows, and the customer's postcode, gender and tax office and number; the
// detailed print gives each work order's km.
TEST_F(IsEmriListe, TheGridCaptionsEveryColumnAndJoinsTheInstructions)
{
    // W1 gets instructions 1 and 3, with 2 left empty, and a KM of 987654.
    db.exec(QStringLiteral("UPDATE ISEMRI SET MUSTALIM_1='FREN SESİ', MUSTALIM_3='YAĞ DEĞİŞİMİ', KM=987654"
                           " WHERE IS_EMRI_NO='W1'"));
    auto f = IsEmriListesi(env, tamam());
    ASSERT_NE(f, nullptr);
    f->open();
    f->show();
    f->model()->fetchAll();
    // A visible caption that looks like an upper-case field name counts as uncaptioned and fails.
    const QRegularExpression alanAdi(QStringLiteral("^[A-Z0-9_]+$"));
    QStringList basliklar;
    for (int c = 0; c < f->model()->columnCount(); ++c)
        if (!f->Grid->isColumnHidden(c))
            basliklar << f->model()->headerData(c, Qt::Horizontal).toString();
    for (const QString& b : basliklar)
        EXPECT_FALSE(alanAdi.match(b).hasMatch()) << b.toStdString();
    // These columns need only exist in the model; they may be hidden.
    for (const char* alan : {"PK", "CINSIYET", "VD", "VN"})
        EXPECT_GE(f->model()->columnOf(QString::fromLatin1(alan)), 0) << alan;
    const int talimat = int(basliklar.indexOf(QStringLiteral("Talimat")));
    ASSERT_GE(talimat, 0);
    EXPECT_EQ(basliklar.count(QStringLiteral("Talimat")), 1);
    // kolon is the model index of "Talimat". basliklar counts only visible columns, so its
    // position there can differ.
    int kolon = -1;
    for (int c = 0; c < f->model()->columnCount(); ++c)
        if (f->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Talimat"))
            kolon = c;
    for (int r = 0; r < f->model()->rowCount(); ++r) {
        const QString no = f->model()->record(r).value(QStringLiteral("IS_EMRI_NO")).toString();
        // W1's instructions are joined with CRLF, and the empty MUSTALIM_2 is skipped; every other
        // row shows an empty field.
        EXPECT_EQ(f->model()->index(r, kolon).data().toString(),
                  no == QLatin1String("W1") ? QStringLiteral("FREN SESİ\r\nYAĞ DEĞİŞİMİ") : QString())
            << no.toStdString();
    }
    // A new order keeps the instructions one field.
    f->SiralamaClick(0);
    // After a new sort, the separate instruction columns must still be hidden.
    EXPECT_TRUE(f->Grid->isColumnHidden(f->model()->columnOf(QStringLiteral("MUSTALIM_1"))));
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    f->BitBtn1Click();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 1);
    QStringList metinler;
    for (int p = 1; p <= shown[0].pageCount(); ++p)
        metinler << shown[0].texts(p);
    // The detailed print shows W1's KM with a thousands dot.
    EXPECT_TRUE(metinler.contains(QStringLiteral("987.654"))) << metinler.join(QLatin1Char('|')).toStdString();
}

// Grouped by a column from its header's menu, the work-order list heads each
// group with its count and sums in the footer's words ("Sayı= …"), keeps its
// hidden columns hidden and still shows the current work order's lines.
TEST_F(IsEmriListe, TheListGroupedByAColumnHeadsEachGroupWithItsSumsAndShowsTheCurrentLines)
{
    auto f = IsEmriListesi(env, tamam());
    ASSERT_NE(f, nullptr);
    f->open();
    f->show();
    const int kolon = f->model()->columnOf(QStringLiteral("CARI_KOD"));
    ASSERT_GE(kolon, 0);
    // The header menu is owned by unique_ptr and freed at the end of the test. Triggering its
    // "Grupla" action groups by CARI_KOD.
    std::unique_ptr<QMenu> menu(f->headerMenu(kolon));
    QAction* grupla = menu->findChild<QAction*>(QStringLiteral("Grupla"));
    ASSERT_NE(grupla, nullptr);
    grupla->trigger();
    ASSERT_EQ(f->groupColumn(), kolon);
    QAbstractItemModel* g = f->Grid->model();
    // The grouped grid has the seven work orders plus one heading per customer, C1, C2 and C3.
    ASSERT_EQ(g->rowCount(), f->rowCount() + 3); // three customers: C1, C2, C3
    // Each heading counts and sums the rows under it.
    for (int r = 0; r < g->rowCount();) {
        const QString baslik = g->index(r, 0).data().toString();
        int adet = 0;
        double iscilik = 0;
        for (++r; r < g->rowCount() && f->Grid->columnSpan(r, 0) == 1; ++r) {
            f->Grid->setCurrentIndex(g->index(r, kolon));
            ASSERT_GE(f->currentRow(), 0) << r;
            ++adet;
            iscilik += f->model()->record(f->currentRow()).value(QStringLiteral("IS_TOP_TUTAR")).toDouble();
        }
        // Each heading must carry its row count and labour sum, worded as in the footer.
        EXPECT_TRUE(baslik.contains(QStringLiteral("Sayı= %1    İşçilik : %2")
                                        .arg(adet)
                                        .arg(FormatMoney(iscilik, QStringLiteral(",0.00")))))
            << baslik.toStdString();
    }
    // All ten instruction columns stay hidden while grouped.
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(f->Grid->isColumnHidden(f->model()->columnOf(QStringLiteral("MUSTALIM_%1").arg(i)))) << i;
    // The current row's lines show under the grid.
    for (int r = 0; r < f->rowCount(); ++r)
        if (f->model()->record(r).value(QStringLiteral("IS_EMRI_NO")).toString() == QLatin1String("W3"))
            f->setCurrentRow(r);
    EXPECT_EQ(f->YParcaGrid->model()->rowCount(), 1);
    ASSERT_EQ(f->IsciGrid->model()->rowCount(), 1);
    EXPECT_EQ(f->IsciGrid->model()->index(0, 1).data().toString(), QStringLiteral("L1"));
}

// In a working year up to 2004 the work-order lists show money as whole lira:
// the list's footer and lines grids, its summary and detailed prints, the
// invoice list's lines grid and detailed print. The hours and quantities
// beside them keep their decimals; a later year shows the kuruş.
class WorkshopMoneyFormatTest : public IsEmriListe {
protected:
    // Adds W8 with price 1234.56 on every money field and 1.5 on hours and quantities, plus
    // invoice 8 with a parts discount of 1234.56. Every money cell then either drops or keeps the
    // kuruş, while the 1,5 values keep their decimals.
    void SetUp() override
    {
        IsEmriListe::SetUp();
        isEmri({"W8", "B", "C1", "M1", at(2026, 4, 1), at(2026, 4, 2), 1234.56, 0, "35 MF 8", "VRN8"});
        parca("W8", 1, "P-8", 1.5);
        iscilik("W8", 2, "L8", 1.5, 1);
        db.exec(QStringLiteral("UPDATE ISEAYRIN SET STOK_FIYATI = 1234.56, STOK_MIKTAR = 1.5 WHERE ISEMRI_NO = 'W8'"));
        db.exec(QStringLiteral("UPDATE ISCILIK SET ISCILIK_B_FIYATI = 1234.56 WHERE ISEMRI_NO = 'W8'"));
        fatura({8, "W8", "C1", at(2026, 4, 2), 1234.56, 1234.56, 0});
        faturaSatiri(8, 1, "W8", "P", "P-8", 1.5, "M", nullptr, 1234.56);
        db.exec(QStringLiteral("UPDATE SERFATDT SET BIRIM_FIYAT = 1234.56 WHERE SATIS_NO = 8"));
        db.exec(QStringLiteral("UPDATE SERFAT SET IND_YUZ_PAR = 1234.56 WHERE SATIS_NO = 8"));
    }
    // The baseline record narrowed by W8's plate, so the work-order list holds only W8.
    TSorgu yalnizW8() const
    {
        TSorgu s = tamam();
        s.SorguStrX = QStringLiteral("35 MF 8");
        return s;
    }
};

TEST_F(WorkshopMoneyFormatTest, MoneyFollowsTheWorkingYearAndHoursKeepTheirDecimals)
{
    // kParaYillari pairs a working year with the text 1234.56 must show as in that year.
    // SCOPED_TRACE names the year in any failure, and CalismaYiliAyari sets ctx's working year for
    // this iteration only.
    for (const test::ParaYili& y : test::kParaYillari) {
        SCOPED_TRACE(y.yil);
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        const QString para = QString::fromLatin1(y.tutar);
        IsEmriKriter ik;
        IEFaturaKriter fk;
        QString hata;
        ASSERT_TRUE(IsEmriKriterOku(yalnizW8(), &ik, &hata));
        ASSERT_TRUE(IEFaturaKriterOku(tamam(), &fk, &hata));

        auto liste = IsEmriListesi(env, yalnizW8());
        ASSERT_NE(liste, nullptr);
        liste->open();
        liste->show();
        liste->waitForFooter();
        const QString alt = liste->LblToplam->text();
        EXPECT_TRUE(alt.contains(QStringLiteral("Parça : ") + para)) << alt.toStdString();
        // The footer's hours keep one decimal in every year.
        EXPECT_TRUE(alt.contains(QStringLiteral("Süre : 1,5"))) << alt.toStdString();
        const QAbstractItemModel* parcalar = liste->YParcaGrid->model();
        const QAbstractItemModel* iscilikler = liste->IsciGrid->model();
        ASSERT_EQ(parcalar->rowCount(), 1);
        ASSERT_EQ(iscilikler->rowCount(), 1);
        EXPECT_EQ(parcalar->index(0, 4).data().toString(), para);             // STOK_FIYATI
        EXPECT_EQ(parcalar->index(0, 3).data().toString(), QStringLiteral("1,5")); // STOK_MIKTAR
        EXPECT_EQ(iscilikler->index(0, 4).data().toString(), para);           // ISCILIK_B_FIYATI
        EXPECT_EQ(iscilikler->index(0, 3).data().toString(), QStringLiteral("1,5")); // SURE

        const report::Document ozet = report::Render(IsEmriOzetRaporu(db, ik, yalnizW8(), env));
        const QStringList ozetDegerleri = test::OgeMetinleri(ozet, QStringLiteral("OzetDeger"));
        EXPECT_TRUE(ozetDegerleri.contains(para)) << ozetDegerleri.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ozetDegerleri.contains(QStringLiteral("1,5"))) << ozetDegerleri.join(QLatin1Char('|')).toStdString();

        const report::Document ayrinti = report::Render(IsEmriAyrintiRaporu(db, ik, yalnizW8(), env));
        EXPECT_EQ(test::OgeMetinleri(ayrinti, QStringLiteral("STOK_FIYATI")), QStringList{para});
        EXPECT_EQ(test::OgeMetinleri(ayrinti, QStringLiteral("ISCILIK_B_FIYATI")), QStringList{para});
        // The detailed print shows labour hours with two decimals, "1,50", while the grids show
        // "1,5".
        EXPECT_EQ(test::OgeMetinleri(ayrinti, QStringLiteral("SURE")), QStringList{QStringLiteral("1,50")});
        EXPECT_EQ(test::OgeMetinleri(ayrinti, QStringLiteral("VERILEN_MIKTAR")), QStringList{QStringLiteral("1,5")});

        auto faturalar = IsEmriFaturaListesi(env, tamam());
        ASSERT_NE(faturalar, nullptr);
        faturalar->open();
        faturalar->show();
        // Making invoice 8 current fills IsciTab with its single line, and its parts-discount cell
        // is read from that row.
        for (int r = 0; r < faturalar->model()->rowCount(); ++r)
            if (faturalar->model()->record(r).value(QStringLiteral("SATIS_NO")).toInt() == 8) {
                faturalar->Grid->setCurrentIndex(faturalar->model()->index(r, 0));
                // "Parça İnd.": the invoice's parts discount, an amount.
                const int ind = faturalar->model()->columnOf(QStringLiteral("IND_YUZ_PAR"));
                EXPECT_EQ(faturalar->model()->index(r, ind).data().toString(), para);
            }
        const QAbstractItemModel* satirlar = faturalar->IsciTab->model();
        ASSERT_EQ(satirlar->rowCount(), 1);
        EXPECT_EQ(satirlar->index(0, 5).data().toString(), para);                  // BIRIM_FIYAT
        EXPECT_EQ(satirlar->index(0, 10).data().toString(), QStringLiteral("1,5")); // MIKTAR
        EXPECT_EQ(satirlar->index(0, 14).data().toString(), para);                 // GER_TUT

        // The detailed invoice print must carry the same money text and quantity as the grid.
        const report::Document fatura = report::Render(IEFaturaRaporu(db, fk, true, false, env));
        EXPECT_TRUE(test::OgeMetinleri(fatura, QStringLiteral("BIRIM_FIYAT")).contains(para));
        EXPECT_TRUE(test::OgeMetinleri(fatura, QStringLiteral("MIKTAR")).contains(QStringLiteral("1,5")));
    }
}
