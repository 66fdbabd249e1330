/*
 * Tests the money helpers: rounding by routine, letter and decimal count, invoice totals built
 * line by line, the working year's money formats, Turkish number text and its parsing. Each test
 * feeds literal tables or generated values into the helpers and compares them with expected
 * numbers or with QLocale's own output. The format tests run SetupMoneyFormats on a SessionContext
 * first, because ParaFormat and the related fields come from that call and ApplyMoneyFormat and
 * ApplyMoneyFormat4 read them afterwards. FormatMoney is checked against RoundDecimal followed by
 * QLocale, so both must round halves the same way.
 */
#include "context/SessionContext.h"
#include "money/Money.h"
#include "testsupport/QtPrinters.h"

#include <QLocale>
#include <QObject>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>

using namespace tornaly;

// One row of the rounding table: routine picks the function to call, and letter is used only when
// that function is RoundByType.
struct RoundCase {
    const char* routine;
    const char* letter;
    double in;
    double out;
};

class RoundingTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTable, RoundsTheDecimalTheUserSees)
{
    const RoundCase c = GetParam();
    double got = 0;
    // Any routine name other than the two checked here falls through to RoundByType, called with
    // the row's letter and 2 decimals.
    const std::string r = c.routine;
    if (r == "RoundTo2")
        got = RoundTo2(c.in);
    else if (r == "RoundHalfUp2")
        got = RoundHalfUp2(c.in);
    else
        got = RoundByType(QString::fromLatin1(c.letter), 2, c.in);
    // The message names the routine, letter and input so a failing row can be found among the
    // instances.
    EXPECT_DOUBLE_EQ(got, c.out) << c.routine << "(" << c.letter << ", " << c.in << ")";
}

// Worked from the rows: RoundTo2 takes halves upward (0.125 → 0.13, -0.125 → -0.12), and
// RoundHalfUp2 takes them away from zero (-1.005 → -1.01). For RoundByType, "Y" moves any excess
// up (-1.009 → -1.00) and "A" down (-1.001 → -1.01). Any other letter, including "", "x" and a
// lowercase "a", cuts toward zero (1.009 → 1.00, -1.009 → -1.00).
INSTANTIATE_TEST_SUITE_P(
    Money, RoundingTable,
    ::testing::Values(
        RoundCase{"RoundHalfUp2", "", 1.005, 1.01}, RoundCase{"RoundHalfUp2", "", 1.0049999, 1.00},
        RoundCase{"RoundHalfUp2", "", 0.0, 0.0}, RoundCase{"RoundHalfUp2", "", 2.675, 2.68},
        RoundCase{"RoundHalfUp2", "", 12.34, 12.34}, RoundCase{"RoundHalfUp2", "", -1.005, -1.01},
        RoundCase{"RoundHalfUp2", "", 0.1 + 0.2, 0.30},
        RoundCase{"RoundHalfUp2", "", 21474836.475, 21474836.48},
        RoundCase{"RoundHalfUp2", "", 98765432109.995, 98765432110.00},
        RoundCase{"RoundTo2", "", 2.675, 2.68}, RoundCase{"RoundTo2", "", -1.005, -1.00},
        RoundCase{"RoundTo2", "", 1.005, 1.01}, RoundCase{"RoundTo2", "", 0.125, 0.13},
        RoundCase{"RoundTo2", "", -0.125, -0.12},
        RoundCase{"RoundByType", "Y", 1.001, 1.01}, RoundCase{"RoundByType", "Y", -1.009, -1.00},
        RoundCase{"RoundByType", "A", 1.009, 1.00}, RoundCase{"RoundByType", "A", -1.001, -1.01},
        RoundCase{"RoundByType", "", 1.009, 1.00}, RoundCase{"RoundByType", "x", -1.009, -1.00},
        // The double nearest 1.15 lies below it; the user typed 1.15 and keeps it.
        RoundCase{"RoundByType", "A", 1.15, 1.15}, RoundCase{"RoundByType", "Y", 1.15, 1.15},
        RoundCase{"RoundByType", "Y", 0.1 + 0.2, 0.30},
        // Beyond the 32-bit limit of 21,474,836.47.
        RoundCase{"RoundByType", "Y", 30000000.001, 30000000.01},
        RoundCase{"RoundByType", "A", -30000000.001, -30000000.01},
        RoundCase{"RoundByType", "a", 1.009, 1.00}));

// With other decimal counts the letters keep their direction. At 0 decimals "Y" takes 10.2 to 11
// and "A" takes -10.2 to -11. At 2 decimals even 0.0004 becomes 0.01 under "Y" but 0 under "A".
TEST(Money, RoundByTypeWithOtherDecimals)
{
    EXPECT_DOUBLE_EQ(RoundByType(QStringLiteral("Y"), 0, 10.2), 11.0);
    EXPECT_DOUBLE_EQ(RoundByType(QStringLiteral("A"), 0, -10.2), -11.0);
    EXPECT_DOUBLE_EQ(RoundByType(QStringLiteral("Y"), 3, 1.0001), 1.001);
    EXPECT_DOUBLE_EQ(RoundByType(QStringLiteral("Y"), 2, 0.0004), 0.01);
    EXPECT_DOUBLE_EQ(RoundByType(QStringLiteral("A"), 2, 0.0004), 0.0);
}

// An invoice's figures from its lines as a tax inspector adds them: each
// line to the kuruş as it shows, the base their sum, each rate's VAT that
// rate of its base by the rounding letter, the discount the gross less the
// base; the figures made of them add up.
TEST(Money, InvoiceFiguresAddUpFromTheLinesAsShown)
{
    // One invoice line: gross amount, net amount after the line's discount, and VAT rate in
    // percent.
    struct Satir {
        double brut, net, oran;
    };
    // Expected results for one invoice: name, rounding letter, lines, totals, and the VAT slices
    // in the order dilimler() returns them.
    struct Case {
        const char* ad;
        const char* harf;
        QList<Satir> satirlar;
        double brut, iskonto, matrah, kdv;
        QList<FaturaSatirToplami::KdvDilimi> dilimler;
    };
    // Worked for rapor: the nets 1033.125 and 5044.5 show as 1033.13 and 5044.50, so the base is
    // 6077.63 and the discount is 7485 − 6077.63 = 1407.37. 20% of the base is 1215.526, which
    // gives 1215.53 with no letter or "Y" and 1215.52 with "A".
    const QList<Satir> rapor{{2175, 1033.125, 20}, {5310, 5044.5, 20}};
    // Worked for ikiOran: 18% of 100.25 is 18.045 → 18.05 and 10% of 100.05 is 10.005 → 10.01, so
    // the VAT is 28.06. The slices are expected by ascending rate, even though the 18% line is
    // added first.
    const QList<Satir> ikiOran{{100.25, 100.25, 18}, {100.05, 100.05, 10}};
    const Case cases[] = {
        {"lines of half a kuruş", "", rapor, 7485, 1407.37, 6077.63, 1215.53, {{20, 6077.63, 1215.53}}},
        {"the VAT raised", "Y", rapor, 7485, 1407.37, 6077.63, 1215.53, {{20, 6077.63, 1215.53}}},
        {"the VAT cut down", "A", rapor, 7485, 1407.37, 6077.63, 1215.52, {{20, 6077.63, 1215.52}}},
        {"each rate to the kuruş", "", ikiOran, 200.3, 0, 200.3, 28.06, {{10, 100.05, 10.01}, {18, 100.25, 18.05}}},
        {"a return", "", {{-33.335, -33.335, 20}}, -33.34, 0, -33.34, -6.67, {{20, -33.34, -6.67}}},
        {"no lines", "", {}, 0, 0, 0, 0, {}},
    };
    // Compares in whole kuruş through llround, so sums that differ only by binary noise still
    // count as equal.
    const auto kurus = [](double v) { return std::llround(v * 100); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // The rounding letter is fixed at construction and applies to every line added afterwards.
        FaturaSatirToplami t{QString::fromLatin1(c.harf)};
        for (const Satir& s : c.satirlar)
            t.ekle(s.brut, s.net, s.oran);
        EXPECT_DOUBLE_EQ(t.brut(), c.brut);
        EXPECT_DOUBLE_EQ(t.iskonto(), c.iskonto);
        EXPECT_DOUBLE_EQ(t.matrah(), c.matrah);
        EXPECT_DOUBLE_EQ(t.kdv(), c.kdv);
        const QList<FaturaSatirToplami::KdvDilimi> d = t.dilimler();
        // Sizes must match before the slices are compared index by index; ASSERT stops this case
        // early instead of reading past the end.
        ASSERT_EQ(d.size(), c.dilimler.size());
        for (qsizetype i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i].oran, c.dilimler[i].oran);
            EXPECT_DOUBLE_EQ(d[i].matrah, c.dilimler[i].matrah);
            EXPECT_DOUBLE_EQ(d[i].kdv, c.dilimler[i].kdv);
        }
        // With arguments 1.005 and 2, tevkifat is 1.005 rounded half up to 1.01. The net is
        // expected to be base + VAT − 1.01 + 2.00, which is 101 and 200 in kuruş below, for every
        // case including the empty invoice.
        const FaturaToplami f = t.toplam(1.005, 2);
        EXPECT_DOUBLE_EQ(f.tevkifat, 1.01);
        EXPECT_EQ(kurus(f.ara()), kurus(c.matrah));
        EXPECT_EQ(kurus(f.net()), kurus(c.matrah) + kurus(c.kdv) - 101 + 200);
    }
}

// Working year 2004 gives whole lira (",0", no kuruş) and 2005 gives two decimals with YTL as the
// local currency. The currency choices are one string joined by CR LF.
TEST(Money, FormatsByWorkingYear)
{
    SessionContext ctx;
    ctx.CalismaYili = QStringLiteral("2004");
    SetupMoneyFormats(ctx);
    EXPECT_EQ(ctx.ParaFormat, QStringLiteral(",0"));
    EXPECT_EQ(ctx.ParaOndalik, 0);
    EXPECT_FALSE(ctx.KurusVar);
    ctx.CalismaYili = QStringLiteral("2005");
    SetupMoneyFormats(ctx);
    EXPECT_EQ(ctx.ParaFormat, QStringLiteral(",0.00"));
    EXPECT_EQ(ctx.ParaFormat4, QStringLiteral(",0.00"));
    EXPECT_EQ(ctx.ParaEditFormat, QStringLiteral("#.##"));
    EXPECT_EQ(ctx.ParaOndalik, 2);
    EXPECT_TRUE(ctx.KurusVar);
    EXPECT_EQ(ctx.YerelPara, QStringLiteral("YTL"));
    EXPECT_EQ(ctx.DovizSecenekleri, QStringLiteral("YTL\r\nUSD\r\nDÖVİZ"));
}

// ApplyMoneyFormat4 marks only direct children of the owner whose Tag is 1. A child with Tag 0,
// and a Tag 1 grandchild under a marked child, get no displayFormat property at all.
TEST(Money, ApplyMoneyFormatMarksOnlyTaggedChildren)
{
    SessionContext ctx;
    ctx.CalismaYili = QStringLiteral("2026");
    SetupMoneyFormats(ctx);
    QObject form;
    auto* money = new QObject(&form);
    money->setProperty("Tag", 1);
    auto* other = new QObject(&form);
    other->setProperty("Tag", 0);
    auto* nested = new QObject(money);
    nested->setProperty("Tag", 1);
    ApplyMoneyFormat4(&form, ctx);
    EXPECT_EQ(money->property("displayFormat").toString(), QStringLiteral(",0.00"));
    EXPECT_FALSE(other->property("displayFormat").isValid());
    EXPECT_FALSE(nested->property("displayFormat").isValid());

    // The plain set follows the working year; a missing owner is no error.
    ctx.CalismaYili = QStringLiteral("2004");
    SetupMoneyFormats(ctx);
    // A null owner must be accepted without throwing. The plain ApplyMoneyFormat then sets both
    // displayFormat and editFormat from the year-2004 formats.
    EXPECT_NO_THROW(ApplyMoneyFormat(nullptr, ctx));
    ApplyMoneyFormat(&form, ctx);
    EXPECT_EQ(money->property("displayFormat").toString(), QStringLiteral(",0"));
    EXPECT_EQ(money->property("editFormat").toString(), QStringLiteral("#"));
    EXPECT_FALSE(other->property("editFormat").isValid());
}

TEST(Money, FormatsTurkishNumbers)
{
    struct C {
        double value;
        const char* format;
        const char* text;
    } const cases[] = {
        {1234567.891, ",0.00", "1.234.567,89"},
        {-1234.5, ",0.00", "-1.234,50"},
        {1234.5, ",0", "1.235"},
        {1234.5, "#.##", "1234,5"},
        {1234.0, "#.##", "1234"},
        {-0.001, ",0.00", "0,00"},
        // Optional decimals are shown only where they are not trailing zeros.
        {40.5, ",0.00###", "40,50"},
        {40.12345, ",0.00###", "40,12345"},
        {40.123456, ",0.00###", "40,12346"},
        {1234.5, ",0.00###", "1.234,50"},
        {40.5, "#.#####", "40,5"},
        {40.0, "#.#####", "40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMoney(c.value, QString::fromLatin1(c.format)), QString::fromUtf8(c.text))
            << c.value << " " << c.format;
}

// Amounts are written digit by digit, not through QLocale: every value, from
// cents to sums past a double's whole digits, reads as the Turkish locale
// writes the rounded value, with and without the thousands' points.
TEST(Money, FormatsAsTheTurkishLocaleWritesTheRoundedValue)
{
    // Formats containing a comma are compared with the grouped Turkish locale, and "#" formats
    // with a copy that omits the group separator.
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QLocale duz = tr;
    duz.setNumberOptions(QLocale::OmitGroupSeparator);
    // Hand-picked values: halves at the second decimal, thirds, tiny fractions, and magnitudes
    // well beyond fifteen significant digits, where the locale prints digits the double holds but
    // no decimal input has.
    QList<double> values{0.005, 0.015, 2.675, 999.995, 1e13 + 0.125, 9.0071992547409915e13, 77332761359632.78125,
                         897786300647764.5, 4.5e15, 1e20, 123456789.125, 1.0 / 3, 2.0 / 3, 1e-7, 5e-3, 0.5,
                         // Amounts that are whole in their shown decimals, as read and as summed.
                         0.07, 0.1 + 0.2, 1.005, 99999999999.99, 100000000000.01, 1e11, 1e13 - 0.01, 0.0001, 12.3456};
    // Adds a spread of ordinary amounts: every seventh integer below 3000, scaled down to kuruş
    // and ten-thousandths and up to large sums.
    for (int i = 0; i < 3000; i += 7)
        values << i / 100.0 << i * 0.01 << i * 1.1 << i * 12345.67 << i / 4.0 << i * 0.0001;
    // Exact halves of every size, and numbers with noise in the last bits.
    for (int e = -8; e < 60; ++e) {
        // For each power of two 2^e from 2^-8 to 2^59, adds 3·2^e + 0.5, 2^e / 8 and the double
        // just below 2^e, which lands right at or near rounding boundaries.
        values << std::ldexp(1.0, e) * 3 + 0.5 << std::ldexp(1.0, e) / 8 << std::nextafter(std::ldexp(1.0, e), 0.0);
        values << std::pow(10.0, e / 4.0) * 1.2345678901234567;
    }
    const QList<QPair<const char*, int>> formats{{",0.00", 2}, {",0", 0}, {"#.##", 2}, {",0.0000", 4}};
    for (const double v : std::as_const(values))
        for (const double x : {v, -v})
            for (const auto& [format, decimals] : formats) {
                // The expected text is built in two steps: round half away from zero with
                // RoundDecimal, then let QLocale print the exact decimal count. FormatMoney must
                // therefore round exactly as RoundDecimal does.
                const double rounded = RoundDecimal(x, decimals, DecimalRounding::HalfAwayFromZero);
                const QLocale& l = QByteArray(format).contains(',') ? tr : duz;
                // A negative value that rounds to zero gives -0.0; mapping it to 0.0 keeps the
                // locale from printing "-0,00", matching the "0,00" case above.
                QString expected = l.toString(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
                // "#" formats show optional decimals, so trailing zeros and then a bare comma are
                // cut, e.g. "1234,50" → "1234,5" and "1234,00" → "1234".
                if (QByteArray(format).startsWith('#') && expected.contains(QLatin1Char(','))) {
                    while (expected.endsWith(QLatin1Char('0')))
                        expected.chop(1);
                    if (expected.endsWith(QLatin1Char(',')))
                        expected.chop(1);
                }
                EXPECT_EQ(FormatMoney(x, QString::fromLatin1(format)), expected)
                    << std::setprecision(17) << x << " " << format;
            }
}

// A value already whole in the decimals asked for (a price, an amount read
// back) is its own rounding in every mode; one a little off rounds as its
// fifteen digits say.
TEST(Money, AValueWholeInItsDecimalsIsItsOwnRoundingInEveryMode)
{
    const DecimalRounding modes[] = {DecimalRounding::HalfAwayFromZero, DecimalRounding::HalfUp, DecimalRounding::Ceiling,
                                     DecimalRounding::Floor, DecimalRounding::Truncate};
    // For every decimal count from 0 to 6 and integers of up to fifteen digits, x = k / 10^d must
    // come back bit for bit from every mode and both signs. Values such as 1.05, not exact in
    // binary, must not be pushed to a neighbour by Ceiling, Floor or Truncate.
    for (int d = 0; d <= 6; ++d)
        for (const long long k : {1LL, 7LL, 10LL, 105LL, 1999LL, 123456789LL, 99999999999999LL, 999999999999999LL}) {
            const double x = double(k) / std::pow(10.0, d);
            for (const DecimalRounding m : modes) {
                EXPECT_EQ(RoundDecimal(x, d, m), x) << k << "e-" << d;
                EXPECT_EQ(RoundDecimal(-x, d, m), -x) << k << "e-" << d;
            }
        }
    // Worked contrasts: HalfUp moves halves toward positive infinity (-2.675 → -2.67), while
    // HalfAwayFromZero gives -2.68. A negative decimal count rounds to tens or hundreds (1234.5 at
    // -2 → 1200).
    struct C {
        double x;
        int decimals;
        DecimalRounding mode;
        double rounded;
    } const cases[] = {
        {1.001, 2, DecimalRounding::Ceiling, 1.01},         {-1.001, 2, DecimalRounding::Floor, -1.01},
        {2.999, 2, DecimalRounding::Truncate, 2.99},        {-2.675, 2, DecimalRounding::HalfAwayFromZero, -2.68},
        {-2.675, 2, DecimalRounding::HalfUp, -2.67},        {2.675, 2, DecimalRounding::HalfUp, 2.68},
        {0.1 + 0.2, 2, DecimalRounding::Ceiling, 0.3},      {0.1 + 0.2, 1, DecimalRounding::Floor, 0.3},
        {1.005, 2, DecimalRounding::HalfAwayFromZero, 1.01}, {12.3456, 0, DecimalRounding::Ceiling, 13},
        {1234.5, -2, DecimalRounding::HalfAwayFromZero, 1200}, {0.004, 2, DecimalRounding::Ceiling, 0.01},
        {1e16 + 2, 2, DecimalRounding::Floor, 1e16}, // past fifteen digits: the digits kept
    };
    for (const C& c : cases)
        EXPECT_EQ(RoundDecimal(c.x, c.decimals, c.mode), c.rounded) << std::setprecision(17) << c.x << " " << c.decimals;
}

// Only Turkish text parses: dots group exactly three digits and a comma marks the decimals. So
// "1.5", "1.2345", "12.34.567" and English "1,234.50" are refused. Surrounding spaces and a
// leading "+" are accepted, but exponents, a trailing dot, and a lone sign or comma are not.
TEST(Money, ParsesOnlyTurkishNumbers)
{
    struct C {
        const char* text;
        bool ok;
        double value;
    } const cases[] = {
        {"1.500", true, 1500},        {"1.234.567,89", true, 1234567.89}, {"-12,5", true, -12.5},
        {"40,5", true, 40.5},         {"1500", true, 1500},               {",5", true, 0.5},
        {" 1.000,25 ", true, 1000.25}, {"+3", true, 3},                    {"0", true, 0},
        {"1.5", false, 0},            {"1,234.50", false, 0},             {"1.2345", false, 0},
        {"12.34.567", false, 0},      {"1,2,3", false, 0},                {"40,5a", false, 0},
        {"12a", false, 0},            {"", false, 0},                     {"-", false, 0},
        {",", false, 0},              {"1.", false, 0},                   {"1e5", false, 0},
    };
    for (const auto& c : cases) {
        // Seeded with -999 so a refused text can be shown to leave the output untouched.
        double v = -999;
        EXPECT_EQ(ParseMoney(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -999) << c.text << ": a refused text leaves the value alone";
    }
}
