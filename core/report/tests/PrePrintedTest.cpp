// Pre-printed layouts: exact millimetre positions, column placement and the
// carried totals across pages, read from the laid-out document.
#include "report/PrePrinted.h"
#include "report/PageSetup.h"

#include <gtest/gtest.h>

using namespace tornaly::report;

namespace {

// Expects exactly one item of that name on the page and returns a default LayoutItem when there is
// none, so the caller's checks fail without indexing an empty list.
LayoutItem only(const Document& d, int page, const QString& name)
{
    const QList<LayoutItem> found = d.find(page, name);
    EXPECT_EQ(found.size(), 1) << name.toStdString() << " on page " << page;
    return found.isEmpty() ? LayoutItem{} : found.first();
}

// A 210 mm wide invoice with its origin at (5, 7): the company name on every page, the net total
// at y 200 on the last page, two columns, and lines from y 100 at 10 mm each, where line i carries
// the amount i * 10.
PrePrintedForm invoiceForm(int lines, double pageHeight = 297)
{
    PrePrintedForm f;
    f.page.sizeMm = {210, pageHeight};
    f.pageStart = {5, 7};
    f.everyPage = {{QStringLiteral("KR"), {20, 30}, QStringLiteral("ÇAĞLAYAN OTOMOTİV"), 80}};
    f.lastPage = {{QStringLiteral("SNETTUT"), {150, 200}, QStringLiteral("1.234.567,89"), 40,
                   Qt::AlignRight | Qt::AlignVCenter}};
    // Block left 10 and a gap of 2 put URUNAD at 10 and TUTAR at 10 + 80 + 2 = 92.
    f.columns = PlaceColumns(10, {{"URUNAD", 0, 80}, {"TUTAR", 0, 30}}, 2);
    f.linesTop = 100;
    f.lineHeight = 10;
    for (int i = 1; i <= lines; ++i) {
        f.lines.append({QStringLiteral("Parça %1").arg(i), QString::number(i * 10)});
        f.lineAmounts.append(i * 10);
    }
    // Carried-total lines write their caption in URUNAD and their amount in TUTAR, formatted by
    // amountText with two decimals.
    f.carriedCaptionColumn = QStringLiteral("URUNAD");
    f.carriedAmountColumn = QStringLiteral("TUTAR");
    f.amountText = [](double v) { return QString::number(v, 'f', 2); };
    return f;
}

} // namespace

TEST(PrePrinted, ColumnsFollowOrStandAtTheirOwnLeft)
{
    // With a gap of 3, a column whose left is 0 or below follows the previous one at its left plus
    // its width plus the gap, while a positive left stands as given; the first case gives 12, then
    // 12 + 10 + 3 = 25, then 25 + 20 + 3 = 48.
    struct Case {
        const char* what;
        int block;
        QList<ColumnSpec> specs;
        QList<double> lefts;
    } cases[] = {
        {"all follow from the block", 12, {{"A", 0, 10}, {"B", 0, 20}, {"C", -3, 5}}, {12, 25, 48}},
        {"first has its own left", 12, {{"A", 40, 10}, {"B", 0, 20}}, {40, 53}},
        {"absolute left to the left of the previous", 12, {{"A", 0, 50}, {"B", 30, 10}, {"C", 0, 5}}, {12, 30, 43}},
        {"a zero-width column still takes its gap", 0, {{"A", 0, 10}, {"B", 0, 0}, {"C", 0, 5}}, {0, 13, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<PlacedColumn> placed = PlaceColumns(c.block, c.specs, 3);
        ASSERT_EQ(placed.size(), c.lefts.size());
        for (int i = 0; i < placed.size(); ++i)
            EXPECT_DOUBLE_EQ(placed.at(i).left, c.lefts.at(i)) << i;
    }
}

TEST(PrePrinted, WorkOrderColumnsAreWidthsFromTheBlockLeft)
{
    LayoutRow row;
    row.set(QStringLiteral("SUTB_S"), 8);
    row.set(QStringLiteral("SIRA_U"), 20);
    row.set(QStringLiteral("URUNAD_U"), 60);
    row.set(QStringLiteral("MIK_U"), QVariant()); // NULL reads as 0
    // BIRIMF is not in the row at all and, like the NULL MIK, reads as width 0; with a gap of 3
    // the lefts are 8, 8 + 20 + 3 = 31, 31 + 60 + 3 = 94 and 94 + 0 + 3 = 97.
    const QList<PlacedColumn> c = PlaceWidthColumns(row, {"SIRA", "URUNAD", "MIK", "BIRIMF"}, 3);
    EXPECT_DOUBLE_EQ(c.at(0).left, 8);
    EXPECT_DOUBLE_EQ(c.at(1).left, 31);
    EXPECT_DOUBLE_EQ(c.at(2).left, 94);
    EXPECT_DOUBLE_EQ(c.at(3).left, 97);
}

TEST(PrePrinted, ItemsLandAtPageStartPlusTheirPosition)
{
    const PrePrintedResult r = RenderPrePrinted(invoiceForm(2));
    ASSERT_EQ(r.document.pageCount(), 1);
    const LayoutItem name = only(r.document, 1, QStringLiteral("KR"));
    // KR sits at the page start plus its position: 5 + 20 = 25 and 7 + 30 = 37.
    EXPECT_DOUBLE_EQ(name.rect.left(), 25);
    EXPECT_DOUBLE_EQ(name.rect.top(), 37);
    EXPECT_EQ(name.text, QStringLiteral("ÇAĞLAYAN OTOMOTİV"));
    const QList<LayoutItem> amounts = r.document.find(1, QStringLiteral("TUTAR"));
    ASSERT_EQ(amounts.size(), 2);
    // The page start of 5 plus TUTAR's placed left of 10 + 80 + 2.
    EXPECT_DOUBLE_EQ(amounts.at(0).rect.left(), 5 + 10 + 80 + 2);
    // Line rows start at the page start 7 plus linesTop 100 and step by lineHeight 10.
    EXPECT_DOUBLE_EQ(amounts.at(0).rect.top(), 107);
    EXPECT_DOUBLE_EQ(amounts.at(1).rect.top(), 117);
    const LayoutItem net = only(r.document, 1, QStringLiteral("SNETTUT"));
    // SNETTUT sits at 5 + 150 and 7 + 200.
    EXPECT_DOUBLE_EQ(net.rect.left(), 155);
    EXPECT_DOUBLE_EQ(net.rect.top(), 207);
    // The dump states the same positions.
    EXPECT_TRUE(r.document.dump().contains(QStringLiteral("KR")));
}

TEST(PrePrinted, NegativePageStartMovesEverythingUpAndLeft)
{
    PrePrintedForm f = invoiceForm(1);
    f.pageStart = {-4, -6};
    const PrePrintedResult r = RenderPrePrinted(f);
    const LayoutItem name = only(r.document, 1, QStringLiteral("KR"));
    // -4 + 20 = 16 and -6 + 30 = 24.
    EXPECT_DOUBLE_EQ(name.rect.left(), 16);
    EXPECT_DOUBLE_EQ(name.rect.top(), 24);
}

TEST(PrePrinted, CarriedTotalsAndTheLastPage)
{
    // Lines from 100 down to the totals at 200: ten slots of 10 mm.
    struct Case {
        int lines;
        int pages;
        QList<int> linesOnPage;
    } cases[] = {
        {0, 1, {0}},
        {10, 1, {10}},    // fills the last page exactly, no carried line
        {11, 2, {9, 2}},  // the first page keeps a slot for the carried total
        {18, 2, {9, 9}},  // the second page: carried line + 9 lines
        {19, 3, {9, 8, 2}},
    };
    // With 11 lines, for example, the first page prints 9 and gives its tenth slot to the carried
    // total, and the second page opens with the carried line and prints the other 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const PrePrintedResult r = RenderPrePrinted(invoiceForm(c.lines));
        // (200 - 100) / 10 gives ten slots a page.
        EXPECT_EQ(r.linesPerPage, 10);
        ASSERT_EQ(r.document.pageCount(), c.pages);
        // carried mirrors the running sum of the amounts printed so far; after nine lines it is 10
        // + 20 + ... + 90 = 450, which the next page must open with.
        double carried = 0;
        int printed = 0;
        for (int p = 1; p <= c.pages; ++p) {
            const QList<LayoutItem> captions = r.document.find(p, QStringLiteral("URUNAD"));
            int own = 0;
            for (const LayoutItem& it : captions)
                own += it.text.startsWith(QStringLiteral("Parça")) ? 1 : 0;
            EXPECT_EQ(own, c.linesOnPage.at(p - 1)) << "page " << p;
            const bool last = p == c.pages;
            EXPECT_EQ(r.document.find(p, QStringLiteral("SNETTUT")).size(), last ? 1 : 0) << "page " << p;
            EXPECT_EQ(r.document.find(p, QStringLiteral("KR")).size(), 1) << "page " << p;
            const QList<LayoutItem> amounts = r.document.find(p, QStringLiteral("TUTAR"));
            if (p > 1) {
                // The page opens with what the previous page carried.
                EXPECT_EQ(captions.first().text, QStringLiteral("Nakli Yekün"));
                // The opening carried line takes the first line slot at 7 + 100.
                EXPECT_DOUBLE_EQ(captions.first().rect.top(), 107);
                EXPECT_EQ(amounts.first().text, QString::number(carried, 'f', 2));
            }
            for (int i = 0; i < c.linesOnPage.at(p - 1); ++i)
                carried += (++printed) * 10;
            if (!last) {
                EXPECT_EQ(captions.last().text, QStringLiteral("Nakli Yekün"));
                EXPECT_EQ(amounts.last().text, QString::number(carried, 'f', 2));
                // The closing carried line stays above 207, where the total sits on the last page.
                EXPECT_LT(amounts.last().rect.top(), 207);
            }
        }
        EXPECT_EQ(printed, c.lines);
    }
}

TEST(PrePrinted, ItemsOffThePaperAreLeftOutAndNamed)
{
    PrePrintedForm f = invoiceForm(1);
    // VERNO's x of 400 lies past the 210 mm width, and VERD's y of -80 stays above the top edge
    // even after the page start of 7.
    f.everyPage.append({QStringLiteral("VERNO"), {400, 30}, QStringLiteral("123"), 30});
    f.everyPage.append({QStringLiteral("VERD"), {20, -80}, QStringLiteral("Kadıköy"), 30});
    const PrePrintedResult r = RenderPrePrinted(f);
    EXPECT_TRUE(r.document.find(1, QStringLiteral("VERNO")).isEmpty());
    // offPage lists the left-out names in the order they were added.
    EXPECT_EQ(r.offPage, (QStringList{QStringLiteral("VERNO"), QStringLiteral("VERD")}));
    // The message is a fixed text followed by the names joined with a comma and a space.
    EXPECT_EQ(OffPageMessage(r.offPage),
              QStringLiteral("Tasarımdaki şu alanlar sayfanın dışında kaldığı için basılmadı: VERNO, VERD"));
}

TEST(PrePrinted, AnEmptyLayoutPrintsEveryItemAtThePageStart)
{
    // Every position in an empty LayoutRow reads as 0, and the form's page start is not set, so
    // each item and column is expected at the origin.
    const LayoutRow empty;
    PrePrintedForm f;
    f.everyPage = {ItemAt(empty, QStringLiteral("KR"), QStringLiteral("Ad")),
                   ItemAt(empty, QStringLiteral("ADR1"), QStringLiteral("Adres"))};
    f.columns = PlaceColumns(empty, {"SIRA", "URUNAD"}, 2);
    f.lines = {{QStringLiteral("P1"), QStringLiteral("Filtre")}};
    const PrePrintedResult r = RenderPrePrinted(f);
    ASSERT_EQ(r.document.pageCount(), 1);
    EXPECT_EQ(only(r.document, 1, QStringLiteral("KR")).rect.topLeft(), QPointF(0, 0));
    EXPECT_EQ(only(r.document, 1, QStringLiteral("ADR1")).rect.topLeft(), QPointF(0, 0));
}

TEST(PrePrinted, FontStyleTextsReadInOrder)
{
    struct Case {
        QString text;
        bool bold, italic;
    } cases[] = {
        {QStringLiteral("Normal"), false, false},   {QStringLiteral("İtalik"), false, true},
        {QStringLiteral("Kalın"), true, false},     {QStringLiteral("Kalın ve İtalik"), true, true},
        {QString(), false, false},                  {QStringLiteral("Başka"), true, false}, // five letters
    };
    for (const Case& c : cases) {
        ReportFont f;
        // Both flags start set, so each case shows what its text turns off as well as on; an empty
        // text clears both.
        f.bold = f.italic = true;
        ApplyFontStyle(f, c.text);
        EXPECT_EQ(f.bold, c.bold) << c.text.toStdString();
        EXPECT_EQ(f.italic, c.italic) << c.text.toStdString();
    }
}

// The pre-printed documents take their page from the page setup's paper
// name; "Mektup" is its own 230,2 x 274,9 mm page on 10 x 11 inch paper,
// "Legal" its own 203,2 x 355,6 mm page on the printer's legal paper.
TEST(PrePrinted, LayoutPagesByPaperName)
{
    struct Case {
        QString name;
        int width, length;
        QSizeF sizeMm;
        int printerCode;
    } cases[] = {
        {PageA4, 0, 0, {210, 297}, 9},
        {PageB5, 0, 0, {182, 257}, 13},
        {PageMektup, 0, 0, {230.2, 274.9}, 45},
        {PageLegal, 0, 0, {203.2, 355.6}, 5},
        {PageCustom, 150, 100, {150, 100}, 256},
        {PageCustom, 14, 0, {210, 210}, 256},
        {QString(), 0, 0, {210, 297}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Sizes are compared within 0.05 mm; a custom width of 14 with a zero length comes out as
        // 210 x 210.
        const PageSettings p = LayoutPage(c.name, c.width, c.length);
        EXPECT_NEAR(p.pageSizeMm().width(), c.sizeMm.width(), 0.05);
        EXPECT_NEAR(p.pageSizeMm().height(), c.sizeMm.height(), 0.05);
        EXPECT_EQ(p.printerPaperCode, c.printerCode);
    }
    // The last argument asks for landscape, which swaps Mektup to 274.9 x 230.2; toSize compares
    // rounded whole millimetres.
    EXPECT_EQ(LayoutPage(PageMektup, 0, 0, true).pageSizeMm().toSize(), QSizeF(274.9, 230.2).toSize());
}
