#pragma once
#include "db/Database.h"

#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace tornaly::stock {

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
    // `toplamBasligi` names the total's column ("Toplam" when empty).
    TDepoSeridi(const Db& db, QWidget* parent = nullptr, const QString& toplamBasligi = {});
    // 0 shows the plain captions and no quantities.
    void goster(double stokNo);

private:
    Db m_db;
    QString m_toplamBasligi;
};

} // namespace tornaly::stock
