#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "context/SessionContext.h"

#include <QLocale>
#include <QObject>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <cstdlib>

namespace tornaly {

namespace {
QString& sessionMoneyFormat()
{
    static QString format = QStringLiteral(",0.00");
    return format;
}
} // namespace

QString MoneyDisplayFormat()
{
    return sessionMoneyFormat();
}

void ResetMoneyDisplayFormat()
{
    sessionMoneyFormat() = QStringLiteral(",0.00");
}

void SetupMoneyFormats(SessionContext& ctx)
{
    const bool upTo2004 = ctx.CalismaYili.compare(QLatin1String("2004")) <= 0;
    ctx.ParaFormat = upTo2004 ? QStringLiteral(",0") : QStringLiteral(",0.00");
    ctx.ParaEditFormat = upTo2004 ? QStringLiteral("#") : QStringLiteral("#.##");
    ctx.ParaOndalik = upTo2004 ? 0 : 2;
    ctx.ParaFormat4 = ctx.ParaFormat;
    sessionMoneyFormat() = ctx.ParaFormat;
    ctx.ParaEditFormat4 = ctx.ParaEditFormat;
    ctx.KurusVar = !upTo2004;
    ctx.YerelPara = QStringLiteral("YTL");
    ctx.YerelKurus = QStringLiteral("YKr");
    ctx.DovizSecenekleri = ctx.YerelPara + QStringLiteral("\r\nUSD\r\nDÖVİZ");
}

namespace {
void applyFormats(QObject* owner, const QString& display, const QString& edit)
{
    if (!owner)
        return;
    for (QObject* child : owner->children()) {
        if (child->property("Tag").toInt() != 1)
            continue;
        child->setProperty("displayFormat", display);
        child->setProperty("editFormat", edit);
    }
}
} // namespace

void ApplyMoneyFormat(QObject* owner, const SessionContext& ctx)
{
    applyFormats(owner, ctx.ParaFormat, ctx.ParaEditFormat);
}

void ApplyMoneyFormat4(QObject* owner, const SessionContext& ctx)
{
    applyFormats(owner, ctx.ParaFormat4, ctx.ParaEditFormat4);
}

namespace {
constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// True when x is the double nearest a decimal of at most fifteen digits with
// no digit past `decimals` (a price, an amount read back or rounded before):
// the fifteen digits below then end in zeros past the cut, so every mode
// keeps them, and reading them back gives x again. One product and one
// division instead of writing the digits out.
bool wholeInDecimals(double x, int decimals)
{
    if (decimals < 0 || decimals > 15)
        return false;
    const double a = std::fabs(x);
    const double k = std::round(a * powersOfTen[decimals]);
    // k and the power are exact doubles: the quotient is the double nearest k e-decimals.
    return k < 1e15 && k / powersOfTen[decimals] == a;
}
} // namespace

double RoundDecimal(double x, int decimals, DecimalRounding mode)
{
    if (!std::isfinite(x) || x == 0.0)
        return x == 0.0 ? 0.0 : x;
    if (wholeInDecimals(x, decimals))
        return x;
    const bool negative = x < 0;
    // Fifteen significant digits: every decimal of up to fifteen digits reads
    // back from its double exactly, and binary noise below that is dropped.
    // (to_chars writes what printf's "%.14e" does, without its cost.)
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x), std::chars_format::scientific, 14).ptr = 0;
    // buf: d.dddddddddddddde[+-]XX
    char digits[16];
    digits[0] = buf[0];
    for (int i = 0; i < 14; ++i)
        digits[i + 1] = buf[i + 2];
    digits[15] = 0;
    const int exponent = std::atoi(buf + 17);
    const int keep = exponent + 1 + decimals; // digits left of the cut

    if (keep >= 15) {
        // Nothing to cut at this precision.
        const double v = std::strtod(buf, nullptr);
        return negative ? -v : v;
    }

    long long kept = 0;
    bool restNonZero = false;
    bool restAboveHalf = false; // strictly more than half
    bool restHalfOrMore = false;
    if (keep <= 0) {
        restNonZero = true;
        if (keep == 0) {
            restHalfOrMore = digits[0] >= '5';
            bool tail = false;
            for (int i = 1; i < 15; ++i)
                tail |= digits[i] != '0';
            restAboveHalf = digits[0] > '5' || (digits[0] == '5' && tail);
        }
    } else {
        for (int i = 0; i < keep; ++i)
            kept = kept * 10 + (digits[i] - '0');
        bool tail = false;
        for (int i = keep + 1; i < 15; ++i)
            tail |= digits[i] != '0';
        restNonZero = digits[keep] != '0' || tail;
        restHalfOrMore = digits[keep] >= '5';
        restAboveHalf = digits[keep] > '5' || (digits[keep] == '5' && tail);
    }

    bool increment = false;
    switch (mode) {
    case DecimalRounding::HalfAwayFromZero: increment = restHalfOrMore; break;
    case DecimalRounding::HalfUp: increment = negative ? restAboveHalf : restHalfOrMore; break;
    case DecimalRounding::Ceiling: increment = !negative && restNonZero; break;
    case DecimalRounding::Floor: increment = negative && restNonZero; break;
    case DecimalRounding::Truncate: increment = false; break;
    }
    if (increment)
        ++kept;
    if (kept == 0)
        return 0.0;
    // Both factors are exact doubles (kept has at most fifteen digits), so
    // one division or product rounds as reading "kept e-decimals" would.
    double v;
    if (decimals >= 0 && decimals <= 22) {
        v = double(kept) / powersOfTen[decimals];
    } else if (decimals < 0 && decimals >= -22) {
        v = double(kept) * powersOfTen[-decimals];
    } else {
        std::snprintf(buf, sizeof buf, "%llde%d", kept, -decimals);
        v = std::strtod(buf, nullptr);
    }
    return negative ? -v : v;
}

double RoundTo2(double x) { return RoundDecimal(x, 2, DecimalRounding::HalfUp); }

double RoundHalfUp2(double x) { return RoundDecimal(x, 2, DecimalRounding::HalfAwayFromZero); }

double RoundByType(const QString& letter, unsigned decimals, double x)
{
    DecimalRounding mode = DecimalRounding::Truncate;
    if (letter == QLatin1String("Y"))
        mode = DecimalRounding::Ceiling;
    else if (letter == QLatin1String("A"))
        mode = DecimalRounding::Floor;
    return RoundDecimal(x, int(decimals), mode);
}

double FaturaTutariYuvarla(const QString& yuvarTip, double tutar)
{
    if (yuvarTip == QLatin1String("Y") || yuvarTip == QLatin1String("A"))
        return RoundByType(yuvarTip, 2, tutar);
    return RoundHalfUp2(tutar);
}

FaturaToplami FaturaToplamiYuvarla(const QString& yuvarTip, double brut, double iskonto, double kdv,
                                   double tevkifat, double masraf)
{
    FaturaToplami t;
    t.brut = FaturaTutariYuvarla(yuvarTip, brut);
    t.iskonto = FaturaTutariYuvarla(yuvarTip, iskonto);
    t.kdv = FaturaTutariYuvarla(yuvarTip, kdv);
    t.tevkifat = RoundHalfUp2(tevkifat);
    t.masraf = RoundHalfUp2(masraf);
    return t;
}

namespace {
qint64 kurus(double tutar) { return std::llround(RoundHalfUp2(tutar) * 100.0); }
double liraOf(qint64 kurus) { return double(kurus) / 100.0; }
} // namespace

FaturaSatirToplami::FaturaSatirToplami(const QString& yuvarTip) : m_yuvarTip(yuvarTip) {}

void FaturaSatirToplami::ekle(double brut, double net, double kdvOrani)
{
    const qint64 n = kurus(net);
    m_brut += kurus(brut);
    m_matrah += n;
    m_oranMatrahi[kdvOrani] += n;
}

double FaturaSatirToplami::brut() const { return liraOf(m_brut); }
double FaturaSatirToplami::matrah() const { return liraOf(m_matrah); }
double FaturaSatirToplami::iskonto() const { return liraOf(m_brut - m_matrah); }

qint64 FaturaSatirToplami::kdvKurus(double oran, qint64 matrah) const
{
    return kurus(FaturaTutariYuvarla(m_yuvarTip, oran * double(matrah) / 10000.0));
}

double FaturaSatirToplami::kdv() const
{
    qint64 k = 0;
    for (const auto& [oran, matrah] : m_oranMatrahi)
        k += kdvKurus(oran, matrah);
    return liraOf(k);
}

QList<FaturaSatirToplami::KdvDilimi> FaturaSatirToplami::dilimler() const
{
    QList<KdvDilimi> r;
    for (const auto& [oran, matrah] : m_oranMatrahi)
        r << KdvDilimi{oran, liraOf(matrah), liraOf(kdvKurus(oran, matrah))};
    return r;
}

FaturaToplami FaturaSatirToplami::toplam(double tevkifat, double masraf) const
{
    FaturaToplami t;
    t.brut = brut();
    t.iskonto = iskonto();
    t.kdv = kdv();
    t.tevkifat = RoundHalfUp2(tevkifat);
    t.masraf = RoundHalfUp2(masraf);
    return t;
}

namespace {

// What QLocale(Turkish).toString(value, 'f', decimals) writes ("1.234.567,89",
// "-5,50"), digit by digit from to_chars. The two round alike except on an
// exact half, where QLocale goes away from zero and to_chars to even: such a
// value (its digits after the last shown read exactly "500") takes QLocale's way.
QString turkishFixed(double value, int decimals, bool grouping)
{
    char buf[400];
    const auto rest = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals + 3);
    if (rest.ec != std::errc() || !std::isfinite(value) || decimals < 0 || decimals > 30
        || std::string_view(rest.ptr - 3, 3) == "500") {
        static const QLocale grouped(QLocale::Turkish, QLocale::Turkey);
        static const QLocale plain = [] {
            QLocale l(QLocale::Turkish, QLocale::Turkey);
            l.setNumberOptions(QLocale::OmitGroupSeparator);
            return l;
        }();
        return (grouping ? grouped : plain).toString(value, 'f', decimals);
    }
    const auto shown = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    const char* p = buf;
    const char* end = shown.ptr;
    QString out;
    out.reserve(qsizetype(end - p) * 4 / 3 + 2);
    if (*p == '-') {
        out += QLatin1Char('-');
        ++p;
    }
    const char* point = std::find(p, end, '.');
    const qsizetype whole = point - p;
    for (qsizetype i = 0; i < whole; ++i) {
        if (grouping && i > 0 && (whole - i) % 3 == 0)
            out += QLatin1Char('.');
        out += QLatin1Char(p[i]);
    }
    if (point < end) {
        out += QLatin1Char(',');
        out += QLatin1String(point + 1, end);
    }
    return out;
}

// The common amount: one that is a whole number of its last shown decimal
// (cents of a price, a total) comes out of its multiple exactly. Its
// fifteen-digit form has only zeros after that decimal, so rounding changes
// nothing and the text is the multiple's digits; written with one allocation.
bool wholeInDecimals(double value, int minDecimals, int maxDecimals, bool grouping, QString* out)
{
    static constexpr double scales[] = {1, 10, 100, 1000, 10000};
    if (maxDecimals > 4)
        return false;
    const double scaled = value * scales[maxDecimals];
    if (!(std::fabs(scaled) < 1e13) || scaled != std::trunc(scaled))
        return false;
    const qint64 whole = qint64(scaled);
    quint64 u = whole < 0 ? quint64(-whole) : quint64(whole);
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    while (n <= maxDecimals)
        digits[n++] = u'0';
    // Trailing zeros beyond the decimals always shown are dropped.
    int cut = 0;
    while (cut < maxDecimals - minDecimals && digits[cut] == u'0')
        ++cut;
    const int shownDecimals = maxDecimals - cut;
    const int intDigits = n - maxDecimals;
    char16_t text[48];
    int k = 0;
    if (whole < 0)
        text[k++] = u'-';
    for (int i = 0; i < intDigits; ++i) {
        if (grouping && i > 0 && (intDigits - i) % 3 == 0)
            text[k++] = u'.';
        text[k++] = digits[n - 1 - i];
    }
    if (shownDecimals > 0) {
        text[k++] = u',';
        for (int i = 0; i < shownDecimals; ++i)
            text[k++] = digits[maxDecimals - 1 - i];
    }
    *out = QString(reinterpret_cast<const QChar*>(text), k);
    return true;
}

} // namespace

QString FormatMoney(double value, const QString& format)
{
    // After the decimal point, "0" is a digit always shown and "#" one shown
    // only when it is not a trailing zero: ",0.00###" gives "40,50" and "40,12345".
    const int dot = int(format.indexOf(QLatin1Char('.')));
    int minDecimals = 0, maxDecimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < format.size(); ++i) {
            const QChar c = format.at(i);
            if (c == QLatin1Char('0')) {
                ++maxDecimals;
                minDecimals = maxDecimals;
            } else if (c == QLatin1Char('#')) {
                ++maxDecimals;
            }
        }
    const bool grouping = format.contains(QLatin1Char(','));
    if (QString fast; wholeInDecimals(value, minDecimals, maxDecimals, grouping, &fast))
        return fast;
    const double rounded = RoundDecimal(value, maxDecimals, DecimalRounding::HalfAwayFromZero);
    QString text = turkishFixed(rounded == 0.0 ? 0.0 : rounded, maxDecimals, grouping);
    if (maxDecimals > minDecimals) {
        int cut = 0;
        while (cut < maxDecimals - minDecimals && text.at(text.size() - 1 - cut) == QLatin1Char('0'))
            ++cut;
        text.chop(cut);
        if (minDecimals == 0 && text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text;
}

bool ParseMoney(const QString& text, double* value)
{
    // Turkish only: "." groups thousands (in threes) and "," is the decimal
    // sign, so "1.500" is fifteen hundred. Anything else ("1.5", "1,2,3",
    // "40,5a") is refused rather than guessed.
    static const QRegularExpression turkish(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)?(?:,(\\d+))?$"));
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    const QRegularExpressionMatch m = turkish.match(t);
    if (t.isEmpty() || !m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    QString plain = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
    plain.remove(QLatin1Char('.'));
    if (!m.captured(3).isEmpty())
        plain += QLatin1Char('.') + m.captured(3);
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v == 0.0 ? 0.0 : v;
    return true;
}

} // namespace tornaly
