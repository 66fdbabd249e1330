#pragma once
#include "db/Database.h"

#include <QString>
#include <QStringList>

namespace tornaly {

// The currency codes of DOVIZ, in code order: the one list the windows'
// currency boxes offer.
QStringList DovizKodlari(const Db& db);

// The same with the local currency first, once (a currency box whose empty
// choice is the local one).
QStringList DovizKodlari(const Db& db, const QString& yerelPara);

// Refuses (IslemReddi, "Döviz Kodu Bulunamadı : <code>") a code typed for a
// currency that is not a code of DOVIZ.
void DovizKoduDenetle(const Db& db, const QString& kod);

} // namespace tornaly
