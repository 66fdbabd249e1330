// Layout of banded reports, checked through the layout dump: texts, totals
// and page breaks, no pixels.
#include "context/SessionContext.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/ReportEngine.h"
#include "testsupport/QtPrinters.h"

#include <gtest/gtest.h>
#include <QScopeGuard>

using namespace tornaly;
using namespace tornaly::report;

namespace {

// Parses a Turkish-formatted money text back into a number so footer texts can be compared with
// sums. If ParseMoney rejects the text, it records a non-fatal failure showing that text and
// returns 0.
double parseTr(const QString& s)
{
    double v = 0;
    EXPECT_TRUE(ParseMoney(s, &v)) << s.toStdString();
    return v;
}

// Collects the text of every layout item with this name on the given page, in the order find
// returns them. An empty list means no item of that name was laid out there.
QStringList textsOf(const Document& d, int page, const QString& name)
{
    QStringList out;
    for (const LayoutItem& it : d.find(page, name))
        out << it.text;
    return out;
}

// Two accounts' movements: debit and credit; balance = credit - debit.
SourcePtr movements()
{
    // Each row holds the account code, date, debit (BORC), credit (ALACAK) and the account's
    // opening balance (ACILIS), which repeats on every row of its account. The last debit of
    // 1234567.89 checks thousands separators in totals and balances.
    return RecordsSource({"CARI_KOD", "TARIH", "BORC", "ALACAK", "ACILIS"},
                         {{"120.01", QDate(2024, 1, 5), 100.0, 0.0, 50.0},
                          {"120.01", QDate(2024, 1, 9), 0.0, 30.0, 50.0},
                          {"120.01", QDate(2024, 2, 1), 20.0, 0.0, 50.0},
                          {"320.07", QDate(2024, 1, 3), 0.0, 1000.0, -200.0},
                          {"320.07", QDate(2024, 1, 4), 1234567.89, 0.0, -200.0}});
}

} // namespace

// The group is named by its name or by its field: both start the balance again.
TEST(ReportEngine, RunningBalanceStartsFromEachGroupsOpeningAndResetsOnBreak)
{
    // Both ways of naming the group must reset the running balance at the same rows and give
    // identical output.
    for (const QString& grup : {QStringLiteral("Grup1"), QStringLiteral("CARI_KOD")}) {
        SCOPED_TRACE(grup.toStdString());
        // Each row's balance is the previous one plus credit minus debit. It starts from the row's
        // ACILIS value when grup breaks, and BalanceText formats it. groupBy's second lambda gives
        // the break key and its third gives the group footer caption.
        Report r = ListReportBuilder(QStringLiteral("CARİ HAREKET LİSTESİ"))
                       .source(movements())
                       .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 20)
                       .date(QStringLiteral("TARIH"), QStringLiteral("Hrk.Trh."))
                       .money(QStringLiteral("BORC"), QStringLiteral("Borç"))
                       .money(QStringLiteral("ALACAK"), QStringLiteral("Alacak"))
                       .runningBalance(
                           QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 30,
                           [](const RenderContext& c) { return c.num("ALACAK") - c.num("BORC"); },
                           [](const RenderContext& c) { return c.num("ACILIS"); }, grup,
                           [](const QVariant& v) { return BalanceText(v.toDouble()); })
                       .groupBy(QStringLiteral("CARI_KOD"),
                                [](const RenderContext& c) { return c.str("CARI_KOD"); },
                                [](const RenderContext& c) { return c.str("CARI_KOD") + QStringLiteral(" TOPLAMLARI"); })
                       .summary(QStringLiteral("Genel Toplam"))
                       .build();
        const Document d = Render(r);
        // Five rows, two group footers and a summary all fit on a single page, so every lookup
        // below uses page 1.
        ASSERT_EQ(d.pageCount(), 1);
        // 50 opening, -100, +30, -20; then -200 opening, +1000, -1.234.567,89.
        const QStringList balances = [&] {
            QStringList out;
            for (const LayoutItem& it : d.find(1, QStringLiteral("BAKIYE")))
                if (it.bandKind == BandKind::Detail)
                    out << it.text;
            return out;
        }();
        // The opening balance is folded into the first row rather than printed alone. For 120.01:
        // 50 - 100 = -50 → "50,00 (B)", then -20, then -40. For 320.07: -200 + 1000 = 800 → "(A)",
        // then 800 - 1234567.89 = -1233767.89 → "(B)". Negative balances are marked (B), positive
        // ones (A).
        EXPECT_EQ(balances, (QStringList{"50,00 (B)", "20,00 (B)", "40,00 (B)", "800,00 (A)", "1.233.767,89 (B)"}));
        // Group footers carry the group's own sums, the summary the sums of all.
        const QStringList debitTotals = [&] {
            QStringList out;
            for (const LayoutItem& it : d.find(1, QStringLiteral("BORC")))
                if (it.bandKind == BandKind::GroupFooter || it.bandKind == BandKind::Summary)
                    out << it.text;
            return out;
        }();
        // The group footers come in group order, then the summary. For 120.01: 100 + 0 + 20 = 120.
        // For 320.07: 1234567.89. The summary adds both to give 1234687.89.
        EXPECT_EQ(debitTotals, (QStringList{"120,00", "1.234.567,89", "1.234.687,89"}));
        // GrupToplamBaslik is the item that carries the text from groupBy's third lambda, one per
        // group footer.
        EXPECT_EQ(textsOf(d, 1, QStringLiteral("GrupToplamBaslik")),
                  (QStringList{"120.01 TOPLAMLARI", "320.07 TOPLAMLARI"}));
    }
}

TEST(ReportEngine, PageAndGrandTotalsOverThreePages)
{
    // There are 130 rows with amounts i × 10.25. Each amount is a whole number of quarters, so it
    // is exact in binary and the sums agree exactly however they are grouped.
    QVector<QVector<QVariant>> rows;
    double all = 0;
    for (int i = 1; i <= 130; ++i) {
        const double v = i * 10.25;
        rows.append({i, QStringLiteral("Satır %1").arg(i), v});
        // all ends at 10.25 × (130 × 131 / 2) = 10.25 × 8515 = 87278.75.
        all += v;
    }
    // pageTotals adds a page footer that holds this page's sum and the grand total so far. summary
    // adds a report-end total.
    Report r = ListReportBuilder(QStringLiteral("LİSTE"))
                   .source(RecordsSource({"NO", "ACIKLAMA", "TUTAR"}, rows))
                   .number(QStringLiteral("NO"), QStringLiteral("No"), 12)
                   .text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 60)
                   .money(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 30)
                   .pageTotals()
                   .summary()
                   .build();
    const Document d = Render(r);
    // On failure the layout dump is printed, so a wrong page break can be seen.
    ASSERT_EQ(d.pageCount(), 3) << d.dump().toStdString();
    double running = 0;
    int printed = 0;
    for (int p = 1; p <= 3; ++p) {
        double pageSum = 0;
        QList<LayoutItem> footer;
        // Detail amounts are summed from the raw value, not the formatted text. The page-footer
        // TUTAR items are gathered separately.
        for (const LayoutItem& it : d.find(p, QStringLiteral("TUTAR"))) {
            if (it.bandKind == BandKind::Detail) {
                pageSum += it.value.toDouble();
                ++printed;
            } else if (it.bandKind == BandKind::PageFooter) {
                footer << it;
            }
        }
        // running holds the grand total through page p, which is what the second footer item must
        // show.
        running += pageSum;
        // Exactly two footer items are expected per page: the page sum first, then the grand total
        // so far.
        ASSERT_EQ(footer.size(), 2) << "page " << p;
        // The footer text is parsed back and compared with the sum rounded to two decimals, as it
        // was formatted.
        EXPECT_DOUBLE_EQ(parseTr(footer[0].text), RoundTo2(pageSum)) << "Sayfa Toplamı, page " << p;
        EXPECT_DOUBLE_EQ(parseTr(footer[1].text), RoundTo2(running)) << "Genel Toplam, page " << p;
        EXPECT_TRUE(textsOf(d, p, QStringLiteral("Caption")).contains(QStringLiteral("Sayfa Toplamı")));
        // The page footer sits at the foot of the page on every page.
        EXPECT_NEAR(footer[0].rect.bottom(), 297 - 10 - r.pageFooter.height + 0.8 + 4.6, 0.01);
    }
    // Each of the 130 rows is printed exactly once across the three pages: none is lost or
    // repeated at a break.
    EXPECT_EQ(printed, 130);
    // Exact equality holds here because every amount is a multiple of 0.25.
    EXPECT_DOUBLE_EQ(running, all);
    QStringList summary;
    // The summary band is expected on the last page only.
    for (const LayoutItem& it : d.find(3, QStringLiteral("Summary")))
        summary << it.text;
    // For the sum above this text is "87.278,75".
    EXPECT_TRUE(summary.contains(FormatMoney(all, QStringLiteral(",0.00"))));
    // The page number knows the page count.
    EXPECT_TRUE(d.texts(2).contains(QStringLiteral("Sayfa No : 2 / 3")));
}

// Columns that together are wider than the paper are narrowed alike: the last
// one ends at the right margin instead of running off the page, and the
// total under a column stays under it. A list that fits keeps its widths.
TEST(ReportEngine, ColumnsWiderThanThePageAreNarrowedToTheMargin)
{
    // There is one row whose four values fill the four columns declared below.
    const QList<QVariantList> rows{{QStringLiteral("120.001"), QStringLiteral("Ayşe Yılmaz"), 1450.75,
                                    QStringLiteral("İSTANBUL/KADIKÖY")}};
    // ne labels the case in the trace. adGenislik is the width asked for AD. daralir says whether
    // the columns must shrink.
    struct Case {
        const char* ne;
        double adGenislik;
        bool daralir;
    };
    // With AD at 150 the columns ask for 22 + 150 + 24 + 30 = 226 mm, wider than an A4 sheet. With
    // AD at 40 they ask for 116 mm, which fits.
    for (const Case& c : {Case{"too wide", 150, true}, Case{"fits", 40, false}}) {
        SCOPED_TRACE(c.ne);
        Report r = ListReportBuilder(QStringLiteral("LİSTE"))
                       .source(RecordsSource({"KOD", "AD", "TUTAR", "IL"}, rows))
                       .text(QStringLiteral("KOD"), QStringLiteral("Kod"), 22)
                       .text(QStringLiteral("AD"), QStringLiteral("Ad"), c.adGenislik)
                       .money(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 24)
                       .text(QStringLiteral("IL"), QStringLiteral("İl/İlçe"), 30)
                       .summary()
                       .build();
        const Document d = Render(r);
        // sag is the x of the right margin, measured from the paper's left edge.
        const double sag = r.page.pageSizeMm().width() - r.page.marginsMm.right();
        const QList<LayoutItem> il = d.find(1, QStringLiteral("IL"));
        ASSERT_FALSE(il.isEmpty());
        // Every IL item, heading and value alike, must end at or before the right margin.
        for (const LayoutItem& it : il)
            EXPECT_LE(it.rect.right(), sag + 0.01);
        const QList<LayoutItem> ad = d.find(1, QStringLiteral("AD"));
        ASSERT_FALSE(ad.isEmpty());
        // When narrowing happens AD ends up below its requested width. Otherwise it keeps exactly
        // what was asked.
        if (c.daralir)
            EXPECT_LT(ad.first().rect.width(), c.adGenislik);
        else
            EXPECT_NEAR(ad.first().rect.width(), c.adGenislik, 0.01);
        // All TUTAR items on the page, at least the row and its summary total, must share one left
        // edge so the total stays under its column.
        QList<double> tutarSol;
        for (const LayoutItem& it : d.find(1, QStringLiteral("TUTAR")))
            tutarSol << it.rect.left();
        ASSERT_GE(tutarSol.size(), 2) << "the row and its total";
        for (double x : tutarSol)
            EXPECT_NEAR(x, tutarSol.first(), 0.01);
    }
}

// A list given its own paper and margins is laid out on them: the page has the
// paper's size, and every item stays inside the margins, the columns narrowed
// to the width between them; a list given none keeps A4 and the usual margins.
TEST(ReportEngine, AListGivenAPaperAndMarginsIsLaidOutOnThem)
{
    // A single row is enough, since only positions and page geometry are checked.
    const QList<QVariantList> rows{{QStringLiteral("120.001"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("X")}};
    struct Case {
        const char* ne;
        bool kendi;
        QSizeF kagit;
        QMarginsF kenar;
    };
    // The first case is Letter paper (215.9 × 279.4) with 12.7 mm margins all round. The second
    // gives no paper or margins and expects A4 (210 × 297) with margins of 12 left and 10 top,
    // right and bottom. Both cases are landscape.
    for (const Case& c : {Case{"letter, half-inch margins", true, QSizeF(215.9, 279.4), QMarginsF(12.7, 12.7, 12.7, 12.7)},
                          Case{"none given", false, QSizeF(210, 297), QMarginsF(12, 10, 10, 10)}}) {
        SCOPED_TRACE(c.ne);
        ListReportBuilder b(QStringLiteral("LİSTE"));
        // landscape is set before any paper, so a later paper call must keep the orientation.
        b.source(RecordsSource({"KOD", "AD", "IL"}, rows)).landscape();
        // Only the first case sets paper and margins. The second relies on the builder's defaults.
        if (c.kendi)
            b.paper(QPageSize::Letter).margins(c.kenar);
        // Three 100 mm columns make 300 mm, wider than either landscape width (279.4 or 297), so
        // both cases must narrow.
        b.text(QStringLiteral("KOD"), QStringLiteral("Kod"), 100)
            .text(QStringLiteral("AD"), QStringLiteral("Ad"), 100)
            .text(QStringLiteral("IL"), QStringLiteral("İl"), 100);
        const Document d = Render(b.build());
        // sizeMm keeps the paper's portrait size even in landscape: width is the short side, and
        // landscape is a separate flag.
        EXPECT_NEAR(d.page.sizeMm.width(), c.kagit.width(), 0.01);
        EXPECT_NEAR(d.page.sizeMm.height(), c.kagit.height(), 0.01);
        EXPECT_TRUE(d.page.landscape);
        EXPECT_EQ(d.page.marginsMm, c.kenar);
        // In landscape the paper's height runs across. Letter gives sag = 279.4 - 12.7 = 266.7 and
        // alt = 215.9 - 12.7 = 203.2. A4 gives sag = 297 - 10 = 287 and alt = 210 - 10 = 200.
        const double sag = c.kagit.height() - c.kenar.right();
        const double alt = c.kagit.width() - c.kenar.bottom();
        const QList<LayoutItem> il = d.find(1, QStringLiteral("IL"));
        ASSERT_FALSE(il.isEmpty());
        // The last column must end exactly at the right margin, not merely inside it, so the
        // narrowed columns fill the whole width.
        EXPECT_NEAR(il.first().rect.right(), sag, 0.01) << "the columns fill the width and end at the margin";
        // Every item of the three columns, headings and values alike, must lie within all four
        // margins.
        for (const QString& ad : {QStringLiteral("KOD"), QStringLiteral("AD"), QStringLiteral("IL")})
            for (const LayoutItem& it : d.find(1, ad)) {
                EXPECT_GE(it.rect.left(), c.kenar.left() - 0.01) << ad.toStdString();
                EXPECT_LE(it.rect.right(), sag + 0.01) << ad.toStdString();
                EXPECT_GE(it.rect.top(), c.kenar.top() - 0.01) << ad.toStdString();
                EXPECT_LE(it.rect.bottom(), alt + 0.01) << ad.toStdString();
            }
    }
}

// A list given a header and footer distance prints its page number and its
// print date and time on one line that far from the paper's top edge, inside
// the top margin, and its page footer ends that far from the bottom edge; the
// title, the column titles and the rows start at the top margin. Without one
// the heading starts at the top margin with the print date alone, as before.
TEST(ReportEngine, AHeaderAndFooterDistancePutsThemInsideTheMargins)
{
    // Sixty rows are enough to run past one landscape Letter page, so the heading is checked on
    // repeated pages.
    QList<QVariantList> rows;
    for (int i = 1; i <= 60; ++i)
        rows << QVariantList{QStringLiteral("K%1").arg(i), double(i)};
    // uzaklik is the distance to set, where 0 means none. tarihUst, sayfaUst and baslikUst are the
    // expected tops of the date, the page number and the title. tarih is the expected date text.
    struct Case {
        const char* ne;
        double uzaklik;
        double tarihUst, sayfaUst, baslikUst;
        const char* tarih;
        double altKenar; // where the page footer ends, from the paper's bottom edge
    };
    // With 6.35 mm, the date and the page number share one line at 6.35 mm inside the 12.7 mm top
    // margin. The title starts at the margin, and the footer ends at 215.9 - 6.35 = 209.55. With
    // none, the date sits at the margin, the page number 5 mm lower, the title at 18.7, and the
    // footer ends at 203.2.
    for (const Case& c : {Case{"a quarter inch", 6.35, 6.35, 6.35, 12.7, "Döküm Tarihi : 04.03.2026 14:35", 6.35},
                          Case{"none given", 0, 12.7, 17.7, 18.7, "Döküm Tarihi : 04.03.2026", 12.7}}) {
        SCOPED_TRACE(c.ne);
        ListReportBuilder b(QStringLiteral("LİSTE"));
        b.source(RecordsSource({"KOD", "TUTAR"}, rows))
            .paper(QPageSize::Letter)
            .landscape()
            .margins(QMarginsF(12.7, 12.7, 12.7, 12.7))
            .pageTotals();
        if (c.uzaklik > 0)
            b.headerFooterDistance(c.uzaklik);
        // Columns are added after the page setup, so their narrowing sees the final paper and
        // margins.
        b.text(QStringLiteral("KOD"), QStringLiteral("Kod"), 40).money(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
        Report r = b.build();
        // A fixed print time keeps the expected date texts stable from run to run.
        r.printTime = QDateTime(QDate(2026, 3, 4), QTime(14, 35));
        const Document d = Render(r);
        ASSERT_GE(d.pageCount(), 2);
        // boy is Letter's short side, which is the page height in landscape.
        const double boy = 215.9;
        for (int sayfa = 1; sayfa <= d.pageCount(); ++sayfa) {
            // bul returns the first item on the page whose text starts with bas. If there is none,
            // it records a failure and returns an empty item, so the checks that follow also fail
            // without crashing.
            const auto bul = [&](const QString& bas) {
                for (const LayoutItem& it : d.pages[sayfa - 1].items)
                    if (it.text.startsWith(bas))
                        return it;
                ADD_FAILURE() << bas.toStdString() << " not on page " << sayfa;
                return LayoutItem{};
            };
            const LayoutItem tarih = bul(QStringLiteral("Döküm Tarihi"));
            EXPECT_EQ(tarih.text, QString::fromUtf8(c.tarih));
            EXPECT_NEAR(tarih.rect.top(), c.tarihUst, 0.01);
            const LayoutItem no = bul(QStringLiteral("Sayfa No"));
            EXPECT_EQ(no.text, QStringLiteral("Sayfa No : %1 / %2").arg(sayfa).arg(d.pageCount()));
            EXPECT_NEAR(no.rect.top(), c.sayfaUst, 0.01);
            // The title is printed exactly once on every page, not only the first.
            const QList<LayoutItem> baslik = d.find(sayfa, QStringLiteral("Baslik"));
            ASSERT_EQ(baslik.size(), 1);
            EXPECT_EQ(baslik.first().text, QStringLiteral("LİSTE"));
            EXPECT_NEAR(baslik.first().rect.top(), c.baslikUst, 0.01);
            double altSinir = 0;
            // Page-footer items only feed altSinir. Page-header items may sit inside the top
            // margin. Everything else must stay within the 12.7 mm top and bottom margins.
            for (const LayoutItem& it : d.pages[sayfa - 1].items) {
                if (it.bandKind == BandKind::PageFooter) {
                    altSinir = std::max(altSinir, it.rect.bottom());
                    continue;
                }
                if (it.bandKind != BandKind::PageHeader) {
                    EXPECT_GE(it.rect.top(), 12.7 - 0.01) << it.text.toStdString();
                    EXPECT_LE(it.rect.bottom(), boy - 12.7 + 0.01) << it.text.toStdString();
                }
            }
            // altSinir stays 0 if a page printed no footer, which would make the distance checks
            // below meaningless.
            EXPECT_GT(altSinir, 0) << "the page totals print";
            // The footer's lowest edge must lie within 1 mm above its distance from the bottom
            // edge. For 6.35 that is between 208.55 and 209.55.
            EXPECT_LE(altSinir, boy - c.altKenar + 0.01);
            EXPECT_GE(altSinir, boy - c.altKenar - 1.0) << "the footer ends at its distance from the edge";
        }
    }
}

// A heading read from its right edge (a number, an amount) keeps a clear gap
// from a next one read from its left edge, so that the two never read as one
// ("Toplam Kapanış", "Hrk.No Tarih", "Alacak Dvz Dvz"); other neighbours keep
// the usual gap.
TEST(ReportEngine, ARightAlignedHeadingKeepsAGapFromALeftAlignedNextOne)
{
    // The source is empty because no rendering happens. Only the heading and detail elements the
    // builder places are inspected.
    Report r = ListReportBuilder(QStringLiteral("LİSTE"))
                   .source(RecordsSource({"NO", "TARIH", "BORC", "TUTAR", "KAPANIS", "ALACAK", "DVZ"}, {}))
                   .number(QStringLiteral("NO"), QStringLiteral("Hrk.No"), 12)
                   .date(QStringLiteral("TARIH"), QStringLiteral("Tarih"))
                   .money(QStringLiteral("BORC"), QStringLiteral("Borç"))
                   .money(QStringLiteral("TUTAR"), QStringLiteral("Toplam"))
                   .date(QStringLiteral("KAPANIS"), QStringLiteral("Kapanış"))
                   .money(QStringLiteral("ALACAK"), QStringLiteral("Alacak Dvz"))
                   .text(QStringLiteral("DVZ"), QStringLiteral("Dvz"), 10)
                   .build();
    // yer maps each named column-heading element to its rectangle. Unnamed heading elements are
    // skipped.
    QMap<QString, QRectF> yer;
    for (const Element& e : r.columnHeader.elements)
        if (!e.name.isEmpty())
            yer.insert(e.name, e.rect);
    // genis marks pairs where a right-aligned column (number or money) is followed by a
    // left-aligned one (date or text). Money followed by money, date by money, and left by right
    // keep the usual 1 mm.
    const struct {
        const char *sol, *sag;
        bool genis;
    } cases[] = {{"NO", "TARIH", true},   {"TARIH", "BORC", false}, {"BORC", "TUTAR", false},
                 {"TUTAR", "KAPANIS", true}, {"KAPANIS", "ALACAK", false}, {"ALACAK", "DVZ", true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(yer.contains(QString::fromLatin1(c.sol)) && yer.contains(QString::fromLatin1(c.sag))) << c.sol;
        // aralik is the clear space between the left heading's right edge and the right heading's
        // left edge.
        const double aralik = yer.value(QString::fromLatin1(c.sag)).left() - yer.value(QString::fromLatin1(c.sol)).right();
        if (c.genis)
            EXPECT_GE(aralik, 3.0) << c.sol << " " << c.sag;
        else
            EXPECT_NEAR(aralik, 1.0, 0.01) << c.sol << " " << c.sag;
    }
    // The values stand under their headings.
    for (const Element& e : r.detail.elements) {
        // Detail elements sharing a heading's name must start at the same x, so a widened gap
        // moves the values along with their heading.
        if (yer.contains(e.name)) {
            EXPECT_NEAR(e.rect.left(), yer.value(e.name).left(), 0.01) << e.name.toStdString();
        }
    }
}

TEST(ReportEngine, HiddenBandsAndColumnsPrintNothingButTotalsStillCount)
{
    // make returns an unbuilt builder, so each call below builds its own Report and a visibility
    // change on one does not affect the others.
    auto make = [] {
        return ListReportBuilder(QStringLiteral("ÖZET"))
            .source(movements())
            .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 20)
            .date(QStringLiteral("TARIH"), QStringLiteral("Hrk.Trh."))
            .money(QStringLiteral("BORC"), QStringLiteral("Borç"))
            .groupBy(QStringLiteral("CARI_KOD"), [](const RenderContext& c) { return c.str("CARI_KOD"); },
                     [](const RenderContext& c) { return c.str("CARI_KOD"); })
            .summary();
    };
    // The detail band switched off at run time: only group sums remain.
    Report r = make().build();
    // setBandVisible returns true when a band of that name exists.
    ASSERT_TRUE(r.setBandVisible(QStringLiteral("Detail"), false));
    Document d = Render(r);
    EXPECT_TRUE(d.find(1, QStringLiteral("Detail")).isEmpty());
    QStringList groupSums;
    for (const LayoutItem& it : d.find(1, QStringLiteral("BORC")))
        if (it.bandKind == BandKind::GroupFooter)
            groupSums << it.text;
    // The group footers still sum the hidden rows' debits: 100 + 20 for 120.01 and 1234567.89 for
    // 320.07.
    EXPECT_EQ(groupSums, (QStringList{"120,00", "1.234.567,89"}));

    // A hidden column leaves no gap: the next column moves to its place.
    Report withDate = make().build();
    // hidden() takes effect on the column added just before it, TARIH, which the checks below
    // confirm.
    Report hiddenDate = ListReportBuilder(QStringLiteral("ÖZET"))
                            .source(movements())
                            .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 20)
                            .date(QStringLiteral("TARIH"), QStringLiteral("Hrk.Trh."))
                            .hidden()
                            .money(QStringLiteral("BORC"), QStringLiteral("Borç"))
                            .build();
    Document dh = Render(hiddenDate);
    EXPECT_TRUE(dh.find(1, QStringLiteral("TARIH")).isEmpty());
    // BORC starts at the left margin of 12, plus CARI_KOD's 20 mm, plus a 1 mm gap. That is where
    // TARIH would otherwise stand.
    EXPECT_NEAR(dh.find(1, QStringLiteral("BORC")).first().rect.x(), 12 + 21, 0.01);

    // A hidden element by name, in every band that carries it.
    ASSERT_TRUE(withDate.setElementVisible(QStringLiteral("TARIH"), false));
    EXPECT_TRUE(Render(withDate).find(1, QStringLiteral("TARIH")).isEmpty());

    // The page heading switched off.
    Report noHeader = make().build();
    // With the page header off, the title item Baslik is gone from page 1.
    noHeader.setBandVisible(QStringLiteral("PageHeader"), false);
    EXPECT_TRUE(Render(noHeader).find(1, QStringLiteral("Baslik")).isEmpty());
}

TEST(ReportEngine, RowConditionLeavesRowsOutOfPrintAndTotals)
{
    // The condition keeps the rows with a positive debit: 100 and 20 for 120.01, and 1234567.89
    // for 320.07.
    Report r = ListReportBuilder(QStringLiteral("FİLTRE"))
                   .source(movements())
                   .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 20)
                   .money(QStringLiteral("BORC"), QStringLiteral("Borç"))
                   .rowCondition([](const RenderContext& c) { return c.num("BORC") > 0; })
                   .summary()
                   .build();
    const Document d = Render(r);
    int rows = 0;
    QString total;
    for (const LayoutItem& it : d.find(1, QStringLiteral("BORC"))) {
        if (it.bandKind == BandKind::Detail)
            ++rows;
        if (it.bandKind == BandKind::Summary)
            total = it.text;
    }
    // Two of the five rows have zero debit and are left out.
    EXPECT_EQ(rows, 3);
    // The summary adds only the kept rows: 100 + 20 + 1234567.89 = 1234687.89.
    EXPECT_EQ(total, QStringLiteral("1.234.687,89"));
}

// With the detail's condition set to keep groups, a hidden row still opens
// and closes its group: a group of hidden rows only prints its header and
// footer, and the footer sees the group's last row, hidden or not.
TEST(ReportEngine, HiddenRowsMayStillOpenAndCloseTheirGroups)
{
    for (const bool tut : {false, true}) {
        SCOPED_TRACE(tut);
        // The row condition hides both 320.07 rows, so that whole group consists of hidden rows.
        Report r = ListReportBuilder(QStringLiteral("GRUPLAR"))
                       .source(movements())
                       .date(QStringLiteral("TARIH"), QStringLiteral("Hrk.Trh."))
                       .money(QStringLiteral("BORC"), QStringLiteral("Borç"), 24, false)
                       .groupBy(QStringLiteral("CARI_KOD"),
                                [](const RenderContext& c) { return QStringLiteral("Kod: ") + c.str("CARI_KOD"); },
                                [](const RenderContext& c) { return c.str("CARI_KOD") + QStringLiteral(" son"); })
                       .rowCondition([](const RenderContext& c) { return c.str("CARI_KOD") != QLatin1String("320.07"); })
                       .build();
        // The flag is set on the built report's detail band, after the builder has finished.
        r.detail.hiddenRowsKeepGroups = tut;
        const Document d = Render(r);
        QStringList basliklar, sonlar;
        int satirlar = 0;
        for (const LayoutItem& it : d.find(1, QStringLiteral("GrupBaslik")))
            basliklar << it.text;
        for (const LayoutItem& it : d.find(1, QStringLiteral("GrupToplamBaslik")))
            sonlar << it.text;
        for (const LayoutItem& it : d.find(1, QStringLiteral("BORC")))
            satirlar += it.bandKind == BandKind::Detail;
        // Either way only the three 120.01 rows print as detail.
        EXPECT_EQ(satirlar, 3);
        // When groups are kept, the all-hidden 320.07 group still prints its header and footer.
        // Otherwise it vanishes entirely.
        if (tut) {
            EXPECT_EQ(basliklar, (QStringList{QStringLiteral("Kod: 120.01"), QStringLiteral("Kod: 320.07")}));
            EXPECT_EQ(sonlar, (QStringList{QStringLiteral("120.01 son"), QStringLiteral("320.07 son")}));
        } else {
            EXPECT_EQ(basliklar, QStringList{QStringLiteral("Kod: 120.01")});
            EXPECT_EQ(sonlar, QStringList{QStringLiteral("120.01 son")});
        }
    }
}

TEST(ReportEngine, GroupOnNewPageRepeatsItsHeaderOnFollowingPages)
{
    // Seventy A rows are more than one page holds. A single B row follows as a new group.
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < 70; ++i)
        rows.append({QStringLiteral("A"), i});
    rows.append({QStringLiteral("B"), 1});
    // newPage puts each group on a fresh page. repeatHeader prints the group header again on each
    // page the group continues onto. An empty footer lambda gives no footer caption.
    Report r = ListReportBuilder(QStringLiteral("GRUPLAR"))
                   .source(RecordsSource({"KOD", "NO"}, rows))
                   .number(QStringLiteral("NO"), QStringLiteral("No"), 12)
                   .groupBy(QStringLiteral("KOD"),
                            [](const RenderContext& c) { return QStringLiteral("Kod: ") + c.str("KOD"); }, {},
                            /*newPage*/ true, /*repeatHeader*/ true)
                   .build();
    const Document d = Render(r);
    // The A rows fill pages 1 and 2, and B is pushed onto page 3 by newPage.
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(textsOf(d, 1, QStringLiteral("GrupBaslik")), QStringList{"Kod: A"});
    EXPECT_EQ(textsOf(d, 2, QStringLiteral("GrupBaslik")), QStringList{"Kod: A"}); // repeated
    EXPECT_EQ(textsOf(d, 3, QStringLiteral("GrupBaslik")), QStringList{"Kod: B"}); // own page
}

TEST(ReportEngine, SubDetailRowsFollowTheirMasterAndMemoTakesFields)
{
    // The report is assembled by hand, without the list builder, to use a sub-detail band
    // directly.
    Report r;
    r.title = QStringLiteral("FATURA");
    r.source = RecordsSource({"FAT_NO", "FIRMA"}, {{1, QStringLiteral("Çağrı Oto")}, {2, QStringLiteral("Işık Ltd")}});
    r.detail.height = 6;
    // The memo replaces [FAT_NO] and [FIRMA] with the current record's values.
    r.detail.add(Named(Memo(0, 0, 60, 5, QStringLiteral("Fatura [FAT_NO] - [FIRMA]")), QStringLiteral("Memo")));
    SubDetail s;
    s.name = QStringLiteral("Satirlar");
    s.detail = Band(BandKind::SubDetail, QStringLiteral("Satir"), 5);
    s.detail.add(Field(5, 0, 30, 5, QStringLiteral("KOD")));
    // c.master() gives the master row the sub-detail row belongs to, so each line prints its
    // invoice number.
    s.detail.add(Expr(40, 0, 30, 5, [](const RenderContext& c) { return c.master()->value("FAT_NO"); }));
    // The source is built afresh for each master record and gives n + 1 rows. Invoice 1 has P1-0
    // and P1-1, and invoice 2 has P2-0 to P2-2.
    s.source = [](const Record& m) {
        const int n = m.value("FAT_NO").toInt();
        QVector<QVector<QVariant>> rows;
        for (int i = 0; i < n + 1; ++i)
            rows.append({QStringLiteral("P%1-%2").arg(n).arg(i)});
        return RecordsSource({"KOD"}, rows);
    };
    s.footer = Band(BandKind::SubDetail, QStringLiteral("SatirToplam"), 5);
    // The footer prints aggregate SAY in format "#", a whole number.
    s.footer.add(TotalEl(5, 0, 30, 5, QStringLiteral("SAY"), QStringLiteral("#")));
    r.subDetails.append(s);
    // SAY counts sub-detail rows. Its report scope means it is not reset per master, so the footer
    // shows 2 after invoice 1 and 2 + 3 = 5 after invoice 2.
    Aggregate count;
    count.name = QStringLiteral("SAY");
    count.func = AggFunc::Count;
    count.subDetail = QStringLiteral("Satirlar");
    count.scope = AggScope::Report;
    r.aggregates.append(count);
    const Document d = Render(r);
    // Each master is followed by its line codes, each paired with the master's number, and then by
    // the running count.
    EXPECT_EQ(d.texts(1), (QStringList{"Fatura 1 - Çağrı Oto", "P1-0", "1", "P1-1", "1", "2", "Fatura 2 - Işık Ltd",
                                       "P2-0", "2", "P2-1", "2", "P2-2", "2", "5"}));
}

TEST(ReportEngine, StretchingMemoGrowsItsBandAndEmptySourceStillPrintsTheFrame)
{
    Report r;
    // Forty 'x' characters, each replaced by "uzun metin ", give 440 characters, far more than one
    // 5 mm line in a 40 mm memo.
    r.source = RecordsSource({"NOT"}, {{QString(40, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("uzun metin "))}});
    r.detail.height = 5;
    r.detail.add(Memo(0, 0, 40, 5, QStringLiteral("[NOT]")));
    r.summary.height = 5;
    r.summary.add(Named(Label(0, 0, 40, 5, QStringLiteral("SON")), QStringLiteral("Son")));
    Document d = Render(r);
    const LayoutItem memo = d.find(1, QStringLiteral("Detail")).first();
    // The memo grows from its 5 mm band to more than 15 mm to hold the whole text.
    EXPECT_GT(memo.rect.height(), 15);
    // The summary starts no higher than the grown memo's bottom, so a stretched band pushes what
    // follows down.
    EXPECT_GE(d.find(1, QStringLiteral("Son")).first().rect.y(), memo.rect.bottom() - 0.01);

    // With no rows, the list still prints one page with its title and a summary total of zero.
    Report empty = ListReportBuilder(QStringLiteral("BOŞ LİSTE"))
                       .source(RecordsSource({"A"}, {}))
                       .money(QStringLiteral("A"), QStringLiteral("A"))
                       .summary()
                       .build();
    Document e = Render(empty);
    ASSERT_EQ(e.pageCount(), 1);
    EXPECT_TRUE(e.texts(1).contains(QStringLiteral("BOŞ LİSTE")));
    EXPECT_TRUE(e.texts(1).contains(QStringLiteral("0,00")));
}

TEST(ReportEngine, ValuesAreFormattedTheTurkishWay)
{
    // The ",0.00" format gives dot thousands separators and two comma decimals, rounding
    // 1234567.891 to ...,89.
    EXPECT_EQ(FormatValue(1234567.891, QStringLiteral(",0.00")), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormatValue(QDate(2009, 3, 5), {}), QStringLiteral("05.03.2009"));
    EXPECT_EQ(FormatValue(QDateTime(QDate(2009, 3, 5), QTime(14, 30)), {}), QStringLiteral("05.03.2009 14:30"));
    // Without a format a whole double prints with no decimals.
    EXPECT_EQ(FormatValue(12.0, {}), QStringLiteral("12"));
    // A null value prints as an empty string, even with a format.
    EXPECT_EQ(FormatValue(QVariant(), QStringLiteral(",0.00")), QString());
    // A balance of 0.001 counts as zero and prints dashes instead of an amount.
    EXPECT_EQ(BalanceText(0.001), QStringLiteral("---   "));
    EXPECT_EQ(BalanceText(-1500), QStringLiteral("1.500,00 (B)"));
    EXPECT_EQ(BalanceText(1500), QStringLiteral("1.500,00 (A)"));
}

TEST(ReportEngine, CarriedTotalsAreWhatTheEarlierPagesSummed)
{
    QVector<QVector<QVariant>> rows;
    // Every seventh row has a KAR of -12.25 and the rest have 1.0, so the page sums of KAR can
    // shrink or turn negative.
    for (int i = 1; i <= 130; ++i)
        rows.append({i, i * 3.5, i % 7 == 0 ? -12.25 : 1.0});
    Report r = ListReportBuilder(QStringLiteral("LİSTE"))
                   .source(RecordsSource({"NO", "TUTAR", "KAR"}, rows))
                   .number(QStringLiteral("NO"), QStringLiteral("No"), 12)
                   .money(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 30)
                   .money(QStringLiteral("KAR"), QStringLiteral("Kâr"), 30)
                   .pageTotals()
                   .carriedTotals()
                   .build();
    const Document d = Render(r);
    ASSERT_GE(d.pageCount(), 3);
    for (const QString& col : {QStringLiteral("TUTAR"), QStringLiteral("KAR")}) {
        double before = 0;
        for (int p = 1; p <= d.pageCount(); ++p) {
            double pageSum = 0;
            QList<LayoutItem> footer;
            for (const LayoutItem& it : d.find(p, col)) {
                if (it.bandKind == BandKind::Detail)
                    pageSum += it.value.toDouble();
                else if (it.bandKind == BandKind::PageFooter)
                    footer << it;
            }
            // Each footer holds, in order, the page sum, the total through this page and the total
            // carried in.
            ASSERT_EQ(footer.size(), 3) << "page " << p;
            EXPECT_DOUBLE_EQ(parseTr(footer[0].text), RoundTo2(pageSum)) << col.toStdString() << " page " << p;
            // The second item equals the carried amount plus this page, so it always exceeds the
            // third by exactly the page sum.
            EXPECT_DOUBLE_EQ(parseTr(footer[1].text), RoundTo2(before + pageSum)) << col.toStdString() << " page " << p;
            // The first page carries nothing; later ones carry what came before.
            EXPECT_DOUBLE_EQ(parseTr(footer[2].text), RoundTo2(before)) << col.toStdString() << " page " << p;
            before += pageSum;
        }
        // The caption for the carried line appears from page 2 onward.
        EXPECT_TRUE(textsOf(d, 2, QStringLiteral("Caption")).contains(QStringLiteral("Devreden Toplam")));
    }
}

TEST(ReportEngine, ASubtitleOfTwoLinesGetsRoomForBoth)
{
    // Two date ranges under the title: the label holds both lines and the
    // column headings start below it.
    const QList<QVariantList> rows{{QStringLiteral("A"), 1.0}};
    // The second subtitle has two lines separated by a newline.
    for (const QString& alt : {QStringLiteral("01.01.2026 - 31.01.2026"),
                               QStringLiteral("01.01.2026 - 31.01.2026\n05.01.2026 - 02.02.2026")}) {
        SCOPED_TRACE(alt.toStdString());
        const Document d = Render(ListReportBuilder(QStringLiteral("LİSTE"))
                                      .source(RecordsSource({"KOD", "N"}, rows))
                                      .subtitle(alt)
                                      .text(QStringLiteral("KOD"), QStringLiteral("Kod"), 22)
                                      .money(QStringLiteral("N"), QStringLiteral("Tutar"), 24)
                                      .build());
        const QList<LayoutItem> a = d.find(1, QStringLiteral("AltBaslik"));
        ASSERT_EQ(a.size(), 1);
        // The label must be at least as tall as its text measured at its own width and font,
        // allowing 0.5 mm.
        EXPECT_GE(a.first().rect.height() + 0.01, TextHeightMm(alt, a.first().font, a.first().rect.width()) - 0.5);
        const QList<LayoutItem> kod = d.find(1, QStringLiteral("KOD"));
        ASSERT_FALSE(kod.isEmpty());
        // The column's first item starts at or below the subtitle's bottom, so a taller subtitle
        // pushes the headings down.
        EXPECT_GE(kod.first().rect.top(), a.first().rect.bottom());
    }
}

// A total item and a balance text made without a format show money as the
// working year does (whole lira up to 2004), while a quantity total beside
// them keeps the decimals of its own format.
TEST(ReportEngine, MoneyDefaultsShowTheWorkingYearsDecimals)
{
    // SetupMoneyFormats changes a shared money display format that BalanceText and totals read.
    // The guard restores it whenever the test ends.
    const auto geriKoy = qScopeGuard([] { ResetMoneyDisplayFormat(); });
    struct Case {
        const char* yil;
        const char* toplam;
        const char* bakiye;
    } const cases[] = {{"2004", "1.235", "1.235 (A)"}, {"2005", "1.234,56", "1.234,56 (A)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        SessionContext ctx;
        ctx.CalismaYili = QLatin1String(c.yil);
        SetupMoneyFormats(ctx);
        Report r;
        r.source = RecordsSource({"TUTAR", "MIKTAR"}, {{1000.0, 1.5}, {234.56, 0.25}});
        // Each aggregate is named after its field and sets no function. The MIKTAR result of 1.5 +
        // 0.25 = 1.75 shows they sum.
        for (const char* alan : {"TUTAR", "MIKTAR"}) {
            Aggregate a;
            a.name = QLatin1String(alan);
            a.field = QLatin1String(alan);
            r.aggregates.append(a);
        }
        r.summary.height = 5;
        // No format is given, so this total follows the working year's money format.
        r.summary.add(Named(TotalEl(0, 0, 30, 5, QStringLiteral("TUTAR")), QStringLiteral("Toplam")));
        // An explicit format keeps MIKTAR at "1,75" in both years, independent of the money
        // setting.
        r.summary.add(Named(TotalEl(40, 0, 30, 5, QStringLiteral("MIKTAR"), QStringLiteral(",0.00##")),
                            QStringLiteral("Miktar")));
        const Document d = Render(r);
        EXPECT_EQ(textsOf(d, 1, QStringLiteral("Toplam")), QStringList{QLatin1String(c.toplam)});
        EXPECT_EQ(textsOf(d, 1, QStringLiteral("Miktar")), QStringList{QStringLiteral("1,75")});
        // BalanceText takes the year's decimals too, and a positive balance is marked (A).
        EXPECT_EQ(BalanceText(1234.56), QLatin1String(c.bakiye));
    }
}

// A list's value wider than its column prints whole in a smaller font; a
// value that fits keeps the report's font.
TEST(ReportEngine, ListValueWiderThanItsColumnPrintsWholeInASmallerFont)
{
    const QString uzun = QStringLiteral("(216)555 12 34 Merkez");
    // The first value is far longer than a 20 mm column. The second, "(216)555", fits at the
    // normal size.
    Report r = ListReportBuilder(QStringLiteral("LİSTE"))
                   .source(RecordsSource({"TEL1"}, {{uzun}, {QStringLiteral("(216)555")}}))
                   .text(QStringLiteral("TEL1"), QStringLiteral("Telefonu"), 20)
                   .build();
    const Document d = Render(r);
    QList<LayoutItem> satirlar;
    for (const LayoutItem& it : d.find(1, QStringLiteral("TEL1")))
        if (it.bandKind == BandKind::Detail)
            satirlar << it;
    ASSERT_EQ(satirlar.size(), 2) << d.dump().toStdString();
    EXPECT_EQ(satirlar[0].text, uzun);
    // The shrunk font is small enough that the long text fits within its column width.
    EXPECT_LE(TextWidthMm(satirlar[0].text, satirlar[0].font), satirlar[0].rect.width());
    EXPECT_LT(satirlar[0].font.pointSize, satirlar[1].font.pointSize);
    // A value that fits keeps the report's 8 pt font.
    EXPECT_DOUBLE_EQ(satirlar[1].font.pointSize, 8);
}
