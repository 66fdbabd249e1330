#include "controls/KolonUzunlugu.h"

#include "db/Database.h"

#include <QLineEdit>

namespace tornaly {

void KolonaSigdir(QLineEdit* alan, const Db& db, const QString& tablo, const QString& kolon)
{
    if (!alan)
        return;
    if (const int uzunluk = db.columnSize(tablo, kolon); uzunluk > 0 && uzunluk < alan->maxLength())
        alan->setMaxLength(uzunluk);
}

void KolonaSigdir(const Db& db, const QString& tablo, std::initializer_list<KolonAlani> alanlar)
{
    for (const KolonAlani& a : alanlar)
        KolonaSigdir(a.alan, db, tablo, QLatin1String(a.kolon));
}

} // namespace tornaly
