#pragma once
#include "db/Database.h"

#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace tornaly::invoicing {

// One part's quantities per warehouse as the view V_DEPO gives them
// (DEPOM1..DEPOM10 in the warehouses' display order), then the total.
// Before a part is shown a warehouse reads its name, " DK:" and its code;
// for a part, a warehouse where it has a shelf reads the first 10 characters
// of its name, ">" and the shelf, the others the bare name.
struct DepoSeridiDegerleri {
    QStringList basliklar; // one per warehouse (at most 10), then "Toplam"
    QList<double> miktarlar;
};
QStringList DepoSeridiBasliklari(const Db& db);
DepoSeridiDegerleri DepoSeridiOku(const Db& db, double stokNo);

// The one-row grid of those quantities beside a document's lines.
class TDepoSeridi : public QTableWidget {
public:
    TDepoSeridi(const Db& db, QWidget* parent = nullptr);
    // 0 shows the plain captions and no quantities.
    void goster(double stokNo);

private:
    Db m_db;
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
