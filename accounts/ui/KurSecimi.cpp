#include "accounts/ui/KurSecimi.h"

#include "context/SessionContext.h"
#include "currency/dovizk.h"

namespace tornaly::accounts {

std::optional<double> SatirKuruSec(const SessionContext& ctx, const QString& satirDovizi, bool usd)
{
    const QString doviz = usd ? QStringLiteral("USD") : satirDovizi.trimmed();
    if (doviz.isEmpty() || doviz == ctx.YerelPara)
        return std::nullopt;
    const double kur = DovizKuruSec(ctx, doviz);
    if (kur <= 0)
        return std::nullopt;
    return kur;
}

QChar SatirParaBazi(const QString& yazilan)
{
    const QString t = yazilan.trimmed().toUpper();
    return t.startsWith(QLatin1Char('D'))   ? QLatin1Char('D')
           : t.startsWith(QLatin1Char('U')) ? QLatin1Char('U')
                                            : QLatin1Char('T');
}

} // namespace tornaly::accounts
