#pragma once
#include "context/SessionContext.h"

#include <QStringList>
#include <QVariantMap>

namespace tornaly::workshop {

// The customer black list on the distributor's server: every dealer sees
// the approved entries of the others and all of its own, and changes only
// its own.

// The states the distributor gives an entry (`ONAY`), by number.
QString KaraListeDurumAdi(int onay);
// The risk values an entry may carry, the empty one first.
QStringList KaraListeRiskleri();

// The list's rows for a search: a name of 3 characters or more (contained,
// whatever the case) and/or a 17-character chassis; with both, an entry
// matching either. Refuses a shorter search (IslemReddi). At most
// KaraListeAzamiSatir rows, ordered by name, each with the dealer's name
// (`SER_ADI2`) and that of whoever set the state (`USER_NAME`); `kesildi`,
// when given, tells whether more entries matched than were returned.
constexpr int KaraListeAzamiSatir = 500;
QList<QVariantMap> KaraListeAra(const Db& central, const QString& ownBayi, const QString& ad, const QString& sase,
                                bool* kesildi = nullptr);

// One entry; empty when there is none.
QVariantMap KaraListeOku(const Db& central, int recId);
// A new entry for this dealer and the logged-in user, with `ad` as its name.
QVariantMap KaraListeYeni(const SessionContext& ctx, const QString& ad);
// True when the entry was made by this dealer.
bool KaraListeKendi(const QVariantMap& kayit, const QString& ownBayi);

// Checks and writes an entry (REC_ID 0: a new one) in one transaction;
// returns the saved name. An entry of another dealer is never changed. A
// stored entry is saved only over the version (KAYIT_SURUM) its window read:
// an older copy, or one of an entry deleted meanwhile, is refused and writes
// nothing. `kayit` takes what was saved, with the version the save left.
QString KaraListeKaydet(const Db& central, const SessionContext& ctx, QVariantMap& kayit);
// Deletes one of this dealer's entries; another dealer's is refused.
void KaraListeSil(const Db& central, const QString& ownBayi, int recId);

} // namespace tornaly::workshop
