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

using stock::MuadilKod;
inline QList<MuadilKod> MuadilKodlar(const Db& db, const QString& stokKodu)
{
    return stock::MuadilKodSatirlari(db, stokKodu);
}

} // namespace tornaly::invoicing
