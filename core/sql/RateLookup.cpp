#include "sql/SqlHelpers.h"
#include "util/GunSiniri.h"
#include "services/KurBul.h"

namespace tornaly {

double GetCurrencyRate(const Db& db, const QString& currency, bool, const QDate& date)
{
    // Unlike KurBul, a rate stamped at midnight after the day still counts,
    // and a currency without a rate (the local one too) gives 0.
    const auto kayit = SonKurKaydi(db, currency, GunSonuSiniri(date), true);
    return kayit ? kayit->satis : 0.0;
}


} // namespace tornaly
