#pragma once
#include "db/Database.h"
#include "stock/movements/DepoSeridi.h"

#include <QList>
#include <QString>

namespace tornaly::invoicing {

// The per-warehouse strip lives with the stock movements; the documents use it by these names.
using stock::DepoSeridiBasliklari;
using stock::DepoSeridiDegerleri;
using stock::DepoSeridiOku;
class TDepoSeridi : public stock::TDepoSeridi {
public:
    using stock::TDepoSeridi::TDepoSeridi;
};

// The old and equivalent codes of a part (STOKKOD read both ways) with
// their name, sale price and total quantity; a code without a card keeps
// empty values.
struct MuadilKod {
    QString STOK_KOD, STOK_ADI_TR;
    double SAT_FYT_TL = 0, MIK = 0;
};
QList<MuadilKod> MuadilKodlar(const Db& db, const QString& stokKodu);

} // namespace tornaly::invoicing
