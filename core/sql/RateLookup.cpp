#include "sql/SqlHelpers.h"
#include "services/KurBul.h"

namespace tornaly {

double GetCurrencyRate(const Db& db, const QString& currency, bool, const QDate& date)
{
    // Unlike KurBul, a rate stamped at midnight after the day still counts,
    // and a currency without a rate (the local one too) gives 0.
    const auto kayit = SonKurKaydi(db, currency, date.addDays(1).startOfDay(), true);
    return kayit ? kayit->satis : 0.0;
}


} // namespace tornaly
