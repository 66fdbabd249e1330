#pragma once
#include "controls/Siralama.h"
#include "db/Database.h"
#include "stock/movements/DepoSeridi.h"

#include <QList>
#include <QString>

namespace tornaly::invoicing {

// The per-warehouse strip lives with the stock movements; the documents use it by these names.
using stock::DepoSeridiBasliklari;
using stock::DepoSeridiDegerleri;
using stock::DepoSeridiOku;
// One row of quantities whose columns are the warehouses: its header does not sort.
class TDepoSeridi : public stock::TDepoSeridi {
public:
    explicit TDepoSeridi(const Db& db, QWidget* parent = nullptr, const QString& toplamBasligi = {})
        : stock::TDepoSeridi(db, parent, toplamBasligi)
    {
        SiralamaYok(this, QStringLiteral("one row: a part's quantity in each warehouse, the warehouses as columns"));
    }
};

using stock::MuadilKod;
inline QList<MuadilKod> MuadilKodlar(const Db& db, const QString& stokKodu)
{
    return stock::MuadilKodSatirlari(db, stokKodu);
}

} // namespace tornaly::invoicing
