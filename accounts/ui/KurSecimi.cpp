/*
 * Turns a line's currency and typed base text into values. SatirKuruSec asks DovizKuruSec for a
 * rate unless the line is in the local currency. sade folds case and Turkish letters, so
 * SatirParaBazi can match a typed base word to T, U or D. SatirParaBaziYaz wraps that match with a
 * warning.
 */
#include "accounts/ui/KurSecimi.h"

#include "context/SessionContext.h"
#include "currency/dovizk.h"
#include "messages/Messages.h"

namespace tornaly::accounts {

std::optional<double> SatirKuruSec(const SessionContext& ctx, const QString& satirDovizi, bool usd)
{
    const QString doviz = usd ? QStringLiteral("USD") : satirDovizi.trimmed();
    // An empty currency, or the local one, needs no rate and opens no window.
    if (doviz.isEmpty() || doviz == ctx.YerelPara)
        return std::nullopt;
    const double kur = DovizKuruSec(ctx, doviz);
    // A rate of zero or below counts as no choice.
    if (kur <= 0)
        return std::nullopt;
    return kur;
}

namespace {

// Upper case with the Turkish letters as their plain forms: "döviz", "DÖVİZ"
// and "DOVIZ" read alike.
QString sade(const QString& s)
{
    // The two strings pair position by position: "ö" sits at index 6 and maps to duz.at(6), "O".
    static const QString turkce = QStringLiteral("çÇğĞıİöÖşŞüÜ");
    static const QString duz = QStringLiteral("CCGGIIOOSSUU");
    QString t = s.trimmed();
    for (QChar& c : t) {
        const qsizetype i = turkce.indexOf(c);
        c = i >= 0 ? duz.at(i) : c.toUpper();
    }
    return t;
}

} // namespace

std::optional<QChar> SatirParaBazi(const QString& yazilan, const QString& yerelPara)
{
    const QString t = sade(yazilan);
    if (t.isEmpty())
        return std::nullopt;
    // The local code is folded the same way, so its letter case does not matter.
    if (t == QLatin1String("T") || t == QLatin1String("TL") || t == sade(yerelPara))
        return QLatin1Char('T');
    if (t == QLatin1String("U") || t == QLatin1String("USD"))
        return QLatin1Char('U');
    if (t == QLatin1String("D") || t == QLatin1String("DOVIZ") || t == QLatin1String("DVZ"))
        return QLatin1Char('D');
    return std::nullopt;
}

bool SatirParaBaziYaz(const QString& yazilan, const QString& yerelPara, QChar& baz)
{
    const auto b = SatirParaBazi(yazilan, yerelPara);
    if (!b) {
        ShowWarning(QStringLiteral("Para bazı TL, USD veya DÖVİZ olmalıdır."));
        return false;
    }
    // baz changes only on success.
    baz = *b;
    return true;
}

} // namespace tornaly::accounts
