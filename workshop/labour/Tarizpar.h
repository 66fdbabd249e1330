#pragma once
#include "db/Database.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tornaly::workshop {

// Parts allowed for a labour code on a labour model; an empty model reads the
// general operations ("ZZ").
QList<QVariantMap> ArizaParcalari(const Db& db, const QString& arizaKodu, const QString& model);

// The labour code tied to a part code: the highest code and how many rows tie
// the part to any labour.
struct ParcaIscilikTanimi {
    QString kod;
    int adet = 0;
};
ParcaIscilikTanimi ParcaIscilikKodu(const Db& db, const QString& parcaKodu);

// The raw editor of parts per labour code: every row, and one row's write.
// A row is keyed by its three codes; `eski` empty inserts. A stored row is
// changed only over the version (KAYIT_SURUM) `eski` was read at: an older
// copy, or one of a row deleted meanwhile, is refused and writes nothing.
// Answers the version the write leaves, for the window's copy of `yeni`.
QList<QVariantMap> TarizparTumu(const Db& db);
qint64 TarizparYaz(const Db& db, const QVariantMap& eski, const QVariantMap& yeni);
// Deletes a row; one another workstation deleted meanwhile is refused.
void TarizparSil(const Db& db, const QVariantMap& satir);

} // namespace tornaly::workshop
