#pragma once
#include <QList>
#include <QString>

#include <map>

class QObject;

namespace tornaly {

struct SessionContext;

// Money formats of the working year: no decimals up to 2004, two after.
void SetupMoneyFormats(SessionContext& ctx);
// Marks the money fields of a form: every object owned directly by `owner`
// whose "Tag" property is 1 gets the "displayFormat" and "editFormat"
// properties of the money formats (ApplyMoneyFormat4 uses the second set).
void ApplyMoneyFormat(QObject* owner, const SessionContext& ctx);
void ApplyMoneyFormat4(QObject* owner, const SessionContext& ctx);

enum class DecimalRounding {
    HalfAwayFromZero, // 1.005 -> 1.01, -1.005 -> -1.01
    HalfUp,           // halves toward plus infinity: -1.005 -> -1.00
    Ceiling,
    Floor,
    Truncate
};

// Rounds the decimal value the user sees (the double read back to fifteen
// significant digits), so that 1.15 is 1.15 and not the binary value just
// below it. 64-bit safe for every amount the system handles.
double RoundDecimal(double x, int decimals, DecimalRounding mode);

// Two decimals, a half cent upward: 1.005 -> 1.01, -1.005 -> -1.00.
double RoundTo2(double x);
// Two decimals, half up; negative amounts round symmetrically (half away from zero).
double RoundHalfUp2(double x);
// Y rounds up, A rounds down, any other letter truncates, to `decimals` places.
double RoundByType(const QString& letter, unsigned decimals, double x);

// An invoice's totals as its window shows them and the document stores them.
// Every summed figure is rounded to the kuruş, up with the rounding letter Y,
// down with A and half up otherwise; the figures made of others are made of
// the rounded ones, so that Brüt - İskonto = Ara Toplam and Ara Toplam + KDV
// - Tevkifat (+ Masraf) = Net to the kuruş, and the voucher made of the
// stored figures balances.
double FaturaTutariYuvarla(const QString& yuvarTip, double tutar);
struct FaturaToplami {
    double brut = 0, iskonto = 0, kdv = 0, tevkifat = 0, masraf = 0;
    double ara() const { return RoundHalfUp2(brut - iskonto); }
    double net() const { return RoundHalfUp2(ara() + kdv - tevkifat + masraf); }
};
// The sums rounded as above; `tevkifat` (the withheld VAT) comes rounded by
// its own rule.
FaturaToplami FaturaToplamiYuvarla(const QString& yuvarTip, double brut, double iskonto, double kdv,
                                   double tevkifat, double masraf = 0);

// An invoice's figures as a tax inspector adds them up from its lines: each
// line's gross and net amounts to the kuruş as the line shows them (half
// up), the base ("Ara Toplam") the sum of the nets shown, the VAT of each
// rate that rate of the rate's base, rounded by the rounding letter (up with
// Y, down with A, half up otherwise), the VAT the sum of the rates' VAT, and
// the discount the gross less the base. Sums are kept in kuruş, so the
// figures add up exactly.
class FaturaSatirToplami {
public:
    struct KdvDilimi {
        double oran = 0, matrah = 0, kdv = 0;
    };
    explicit FaturaSatirToplami(const QString& yuvarTip = {});
    // A line: its gross amount, its net after every discount and its VAT rate.
    void ekle(double brut, double net, double kdvOrani);
    double brut() const;
    double matrah() const;
    double iskonto() const;
    double kdv() const;
    // The base and VAT of every rate, by rate.
    QList<KdvDilimi> dilimler() const;
    // The invoice's figures; `tevkifat` and `masraf` come rounded by their own rule.
    FaturaToplami toplam(double tevkifat = 0, double masraf = 0) const;

private:
    qint64 kdvKurus(double oran, qint64 matrah) const;
    QString m_yuvarTip;
    qint64 m_brut = 0, m_matrah = 0;
    std::map<double, qint64> m_oranMatrahi;
};

// Formats an amount with a number format of the system (",0.00", ",0",
// "#.##"): "," asks for thousands separators; Turkish separators are used,
// so 1234567.891 with ",0.00" gives "1.234.567,89".
QString FormatMoney(double value, const QString& format);
// Parses an amount typed with Turkish or plain separators; false when it is no number.
bool ParseMoney(const QString& text, double* value);

} // namespace tornaly
