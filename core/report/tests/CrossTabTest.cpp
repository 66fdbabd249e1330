// Cross-tab sums, their sub-totals and grand totals, on screen and in print.
#include "report/CrossTab.h"
#include "report/ReportEngine.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace tornaly;
using namespace tornaly::report;

namespace {

// Entries by year/month (columns) and model/engine (rows).
QVector<QVector<QVariant>> girisler()
{
    // Eight records whose values give known sums: all of them add to 1021, SEDAN/1.6 in 2026/2
    // cancels to 0 (-1 + 1), VAN adds to 1007 (7 + 1000), and SEDAN/1.6 holds four of the eight
    // records.
    return {{2025, 12, "SEDAN", "1.6", 2.0},  {2026, 1, "SEDAN", "1.6", 3.0}, {2026, 1, "SEDAN", "2.0", 5.0},
            {2026, 2, "SEDAN", "1.6", -1.0},  {2026, 1, "VAN", "2.0", 7.0},   {2026, 10, "VAN", "2.0", 1000.0},
            {2026, 2, ".Diger", "Diger", 4.0}, {2026, 2, "SEDAN", "1.6", 1.0}};
}
// Positions match the record tuples: YIL and AY at 0 and 1 are the column keys, MODEL and MOTOR at
// 2 and 3 the row keys, ADET at 4 the value; elle reads the records by these same positions.
const QStringList kAlanlar{"YIL", "AY", "MODEL", "MOTOR", "ADET"};

// Two row levels by two column levels; an empty value field makes the cells count records instead
// of summing, as the row-counting test relies on.
CrossTab tablo(bool subTotals = true, const QString& value = QStringLiteral("ADET"))
{
    CrossTabSpec s;
    s.caption = QStringLiteral("Araç Girişleri");
    s.rowFields = {"MODEL", "MOTOR"};
    s.rowCaptions = {"Model", "Motor"};
    s.colFields = {"YIL", "AY"};
    s.valueField = value;
    s.subTotals = subTotals;
    auto src = RecordsSource(kAlanlar, girisler());
    return CrossTab::build(s, src);
}

// The sum an independent walk over the rows gives for a row prefix and a column prefix.
double elle(const QStringList& row, const QList<int>& col, bool count = false)
{
    // A record is counted when its first row.size() row keys and first col.size() column keys
    // equal the prefixes, so an empty prefix matches every record and gives the grand total; with
    // count set it returns how many matched instead of their sum.
    double t = 0;
    for (const auto& r : girisler()) {
        bool in = true;
        for (int i = 0; i < row.size(); ++i)
            in = in && r[2 + i].toString() == row[i];
        for (int i = 0; i < col.size(); ++i)
            in = in && r[i].toInt() == col[i];
        if (in)
            t += count ? 1 : r[4].toDouble();
    }
    return t;
}

// findRow and findCol take keys as text, so integer column keys are turned into strings: {2026,
// 10} becomes {"2026", "10"}.
QStringList asText(const QList<int>& v)
{
    QStringList s;
    for (int i : v)
        s << QString::number(i);
    return s;
}

} // namespace

TEST(CrossTab, EveryCellSubTotalAndGrandTotalIsTheSumOfItsRows)
{
    const CrossTab t = tablo();
    // Four leaf lines, three model sub-totals and the grand total ({}): the eight lines the
    // ordering test expects, crossed with 4 + 2 + 1 = 7 column lines.
    const QList<QStringList> rows{{"SEDAN", "1.6"}, {"SEDAN", "2.0"}, {"VAN", "2.0"}, {".Diger", "Diger"},
                                  {"SEDAN"},        {"VAN"},          {".Diger"},     {}};
    const QList<QList<int>> cols{{2025, 12}, {2026, 1}, {2026, 2}, {2026, 10}, {2025}, {2026}, {}};
    for (const QStringList& r : rows)
        for (const QList<int>& c : cols) {
            // Both lookups are asserted before use, so a missing line stops this test instead of
            // reading at index -1.
            const int ri = t.findRow(r), ci = t.findCol(asText(c));
            ASSERT_GE(ri, 0) << r.join('/').toStdString();
            ASSERT_GE(ci, 0) << asText(c).join('/').toStdString();
            EXPECT_DOUBLE_EQ(t.value(ri, ci), elle(r, c)) << r.join('/').toStdString() << " x "
                                                          << asText(c).join('/').toStdString();
            // Filled follows whether any record fell in the cell, not its sum: SEDAN/1.6 by 2026/2
            // sums to 0 yet is filled.
            EXPECT_EQ(t.filled(ri, ci), elle(r, c, true) > 0);
        }
}

TEST(CrossTab, LinesComeInKeyOrderWithSubTotalsAfterTheirGroup)
{
    const CrossTab t = tablo();
    QStringList order;
    // Sub-total and grand-total lines have an empty second heading, so they read as "name|".
    for (int r = 0; r < t.rows().size(); ++r)
        order << t.rowHeading(r, 0) + "|" + t.rowHeading(r, 1);
    // ".Diger" sorts first, as the installations expect for unrecognised vehicles.
    EXPECT_EQ(order, QStringList({".Diger|Diger", ".Diger Toplam|", "SEDAN|1.6", "SEDAN|2.0", "SEDAN Toplam|",
                                  "VAN|2.0", "VAN Toplam|", "Genel Toplam|"}));
    QStringList cols;
    for (int c = 0; c < t.cols().size(); ++c)
        cols << t.colHeading(c, 0) + "|" + t.colHeading(c, 1);
    // Month 10 after month 2: numbers sort as numbers.
    EXPECT_EQ(cols, QStringList({"2025|12", "2025 Toplam|", "2026|1", "2026|2", "2026|10", "2026 Toplam|",
                                 "Genel Toplam|"}));
}

TEST(CrossTab, FormatsAndBlanks)
{
    const CrossTab t = tablo();
    struct Case {
        QStringList row;
        QStringList col;
        QString text;
    } cases[] = {
        {{"VAN", "2.0"}, {"2026", "10"}, "1.000"},   // thousands separated
        {{"SEDAN", "1.6"}, {"2026", "2"}, "0"},      // rows that cancel out still show their zero
        {{"SEDAN", "2.0"}, {"2025", "12"}, ""},      // nothing fell here: blank, not 0
        {{"VAN"}, {}, "1.007"},
        {{}, {}, "1.021"},
    };
    // VAN with no column key is its row total, 7 + 1000 shown as "1.007"; the empty row and column
    // keys give the grand total 1021 as "1.021".
    for (const Case& c : cases)
        EXPECT_EQ(t.text(t.findRow(c.row), t.findCol(c.col)), c.text) << c.row.join('/').toStdString();
    struct Bicim {
        double v;
        const char* format;
        const char* metin;
    } bicimler[] = {{-1234.4, "#,0;-#,0", "-1.234"},
                    {1234.5, "#,0;-#,0", "1.235"},
                    {-1234.567, "#,0.00;-#,0.00", "-1.234,57"},
                    {7.5, "#,0.00;-#,0.00", "7,50"}};
    // The text before ';' formats non-negative values and the text after it negative ones, with
    // '.' between thousands and ',' before decimals; 1234.5 rounds up to "1.235" and -1234.567 to
    // "-1.234,57".
    for (const Bicim& b : bicimler)
        EXPECT_EQ(FormatValue(b.v, QString::fromLatin1(b.format)), QString::fromUtf8(b.metin)) << b.format;
}

TEST(CrossTab, WithoutSubTotalsOrValueFieldCountsRows)
{
    // Without sub-totals only leaf lines (depth 2) and the grand total (depth 0) remain.
    const CrossTab t = tablo(false, {});
    for (const auto& line : t.rows())
        EXPECT_TRUE(line.depth == 2 || line.depth == 0);
    // With no value field the cell counts records: SEDAN/1.6 has four across all columns, and the
    // grand total below has all eight.
    EXPECT_EQ(t.value(t.findRow({"SEDAN", "1.6"}), t.findCol({})), 4.0);
    EXPECT_EQ(t.value(t.findRow({}), t.findCol({})), 8.0);
}

TEST(CrossTab, NullKeysSortFirstAndAnEmptySourceHasOnlyTheGrandTotal)
{
    CrossTabSpec s;
    s.rowFields = {"K"};
    s.colFields = {"C"};
    // A null key heads the rows before "A" and is shown as an empty heading.
    auto src = RecordsSource({"K", "C"}, {{"B", 1}, {QVariant(), 1}, {"A", 2}});
    const CrossTab t = CrossTab::build(s, src);
    EXPECT_EQ(t.rowHeading(0, 0), QString());
    EXPECT_EQ(t.rowHeading(1, 0), QStringLiteral("A"));

    // With no records the table holds only the grand-total line, and its cell text is blank
    // because nothing fell there.
    auto empty = RecordsSource({"K", "C"}, {});
    const CrossTab e = CrossTab::build(s, empty);
    EXPECT_TRUE(e.isEmpty());
    EXPECT_EQ(e.rows().size(), 1);
    EXPECT_EQ(e.text(0, 0), QString());
}

TEST(CrossTab, GridShowsTheSameTextsAsThePrint)
{
    const CrossTab t = tablo();
    std::unique_ptr<QStandardItemModel> m(CrossTabModel(t, nullptr));
    ASSERT_EQ(m->rowCount(), t.rows().size());
    // The first two grid columns carry the row headings (Model, Motor); each column line follows
    // at offset 2.
    ASSERT_EQ(m->columnCount(), 2 + t.cols().size());
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Model"));
    // A column's heading joins its key parts with " / ".
    EXPECT_EQ(m->headerData(2 + t.findCol({"2026", "10"}), Qt::Horizontal).toString(), QStringLiteral("2026 / 10"));
    const int g = t.findRow({}), gc = t.findCol({});
    EXPECT_EQ(m->item(g, 0)->text(), QStringLiteral("Genel Toplam"));
    EXPECT_EQ(m->item(g, 2 + gc)->text(), QStringLiteral("1.021"));
    EXPECT_TRUE(m->item(g, 2 + gc)->font().bold());
}

TEST(CrossTab, PrintSplitsWideTablesIntoBlocksAndKeepsEveryTotal)
{
    // Forty columns do not fit across one landscape page.
    QVector<QVector<QVariant>> rows;
    // d % 3 spreads the days over rows M0, M1 and M2; each day's value is its own number, so the
    // grand total is 40 · 41 / 2 = 820.
    for (int d = 1; d <= 40; ++d)
        rows.append({QStringLiteral("M%1").arg(d % 3), d, double(d)});
    CrossTabSpec s;
    s.caption = QStringLiteral("Günlük");
    s.rowFields = {"MODEL"};
    s.colFields = {"GUN"};
    s.valueField = "N";
    auto src = RecordsSource({"MODEL", "GUN", "N"}, rows);
    const CrossTab t = CrossTab::build(s, src);
    CrossTabPrint p;
    p.title = QStringLiteral("GÜNLÜK ARAÇ GİRİŞ FORMU");
    p.criteria = QStringLiteral("Giriş:01.01.2026-31.01.2026");
    const Document d = Render(CrossTabReport(p, {t}));
    QStringList all;
    for (int pg = 1; pg <= d.pageCount(); ++pg)
        all << d.texts(pg);
    EXPECT_TRUE(all.contains(QStringLiteral("GÜNLÜK ARAÇ GİRİŞ FORMU")));
    // 41 columns (40 days and the total) in blocks as wide as landscape A4
    // takes (the bold "Genel Toplam" heading sets the cell width): every
    // block says which it is, every day heads one column.
    int bloklar = 0;
    // The last block's heading has the form "n/n", which gives the block count; at least four are
    // expected for 41 columns.
    for (int n = 2; n < 10; ++n)
        if (all.contains(QStringLiteral("Günlük (%1/%1)").arg(n)))
            bloklar = n;
    ASSERT_GE(bloklar, 4) << all.join(" | ").toStdString();
    for (int b = 2; b <= bloklar; ++b)
        EXPECT_TRUE(all.contains(QStringLiteral("Günlük (%1/%2)").arg(b).arg(bloklar)));
    for (int d = 1; d <= 40; ++d)
        EXPECT_TRUE(all.contains(QString::number(d))) << d;
    // The grand total (1 + ... + 40) once; the total row in every block.
    EXPECT_EQ(all.count(QStringLiteral("820")), 1);
    // One "Genel Toplam" row heading per block, plus the heading of the total column in the block
    // that holds it.
    EXPECT_GE(all.count(QStringLiteral("Genel Toplam")), bloklar + 1);
}

TEST(CrossTab, PrintWidensCellsSoNoHeadingOrAmountIsCut)
{
    // Long column keys, a long row key and a nine-digit total: each printed
    // text of the table fits inside its frame, in the font it prints in.
    CrossTabSpec s;
    s.caption = QStringLiteral("Parça Tutar Garanti Dağılımı");
    s.rowFields = {"GARANTI"};
    s.rowCaptions = {"Garanti Tipi"};
    s.colFields = {"GRUP"};
    s.valueField = "TUT";
    // The grand total is 123456789 + 12 + 40 = 123456841, printed at the end as "123.456.841".
    auto src = RecordsSource({"GARANTI", "GRUP", "TUT"},
                             {{"Müşteri Ödemeli Garanti Dışı", "Yedek Parça Grubu", 123456789.0},
                              {"Garanti", "P", 12.0},
                              {"Garanti", "Aksesuar ve Bakım Ürünleri", 40.0}});
    const CrossTab t = CrossTab::build(s, src);
    CrossTabPrint p;
    p.title = QStringLiteral("SERVİS RAPORU (GARANTİ)");
    const Document d = Render(CrossTabReport(p, {t}));
    int cerceveli = 0;
    for (int pg = 1; pg <= d.pageCount(); ++pg)
        for (const LayoutItem& it : d.pages[pg - 1].items) {
            // Only framed items with text, the table's cells, are measured.
            if (!it.frame || it.text.isEmpty())
                continue;
            ++cerceveli;
            // A heading wrapped in its cell fits in height, every word across.
            if (it.wordWrap) {
                // A height excess up to 0.5 mm is tolerated.
                EXPECT_LE(TextHeightMm(it.text, it.font, it.rect.width()) - 0.5, it.rect.height()) << it.text.toStdString();
                // Wrapping breaks only at spaces, so each word on its own must fit the cell width.
                for (const QString& k : it.text.split(QLatin1Char(' ')))
                    EXPECT_LE(TextWidthMm(k, it.font), it.rect.width()) << k.toStdString();
            } else {
                EXPECT_LE(TextWidthMm(it.text, it.font), it.rect.width()) << it.text.toStdString();
            }
        }
    // Requiring more than ten measured cells keeps the loop from passing on an empty print.
    EXPECT_GT(cerceveli, 10);
    EXPECT_TRUE(d.texts(1).contains(QStringLiteral("Genel Toplam")));
    EXPECT_TRUE(d.texts(1).contains(QStringLiteral("123.456.841")));
}
