#include "controls/KolonUzunlugu.h"

#include "db/Database.h"

#include <QLineEdit>

namespace tornaly {

void KolonaSigdir(const Db& db, const QString& tablo, std::initializer_list<KolonAlani> alanlar)
{
    for (const KolonAlani& a : alanlar)
        if (const int uzunluk = db.columnSize(tablo, QLatin1String(a.kolon)); a.alan && uzunluk > 0)
            a.alan->setMaxLength(uzunluk);
}

} // namespace tornaly
