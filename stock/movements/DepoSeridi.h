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
    QStringList depolar, raflar; // for a part: each warehouse's name and the part's shelf there
    QList<bool> kayitli;         // for a part: whether it has a quantity row in each warehouse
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
    // For a part, caption each warehouse "Raf:[shelf] / [warehouse]" instead.
    void setRafBasligi(bool on) { m_rafBasligi = on; }
    // For a part, a warehouse where it has a quantity row reads its name and
    // ">" also when no shelf is given there.
    void setBosRafIsaretli(bool on) { m_bosRafIsaretli = on; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // One row, always whole: the height follows the captions, the row and the
    // scroll bar a wide strip needs, measured with the captions and style in place.
    void yuksekligiAyarla();
    Db m_db;
    QString m_toplamBasligi;
    bool m_rafBasligi = false;
    bool m_bosRafIsaretli = false;
};

// The old and equivalent codes of a part (STOKKOD read both ways) with
// their name, sale price and total quantity; a code without a card keeps
// empty values.
struct MuadilKod {
    QString STOK_KOD, STOK_ADI_TR;
    double SAT_FYT_TL = 0, MIK = 0;
};
QList<MuadilKod> MuadilKodSatirlari(const Db& db, const QString& stokKodu);

} // namespace tornaly::stock
