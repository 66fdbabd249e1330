#pragma once
#include "connection/DonPara.h"
#include "db/Database.h"

#include <QString>
#include <QVariantMap>

namespace tornaly { struct SessionContext; }

namespace tornaly::workshop {

// What the work-order card (or the registration form) leaves for the next
// new vehicle card; emptied whenever a card closes.
struct YeniAracBilgisi {
    QString YeniAracMotorNo;
    QString YeniAracSaseNo;
    QString YeniAracCariKod;
    QString YeniAracPlaka;
    void clear() { *this = {}; }
};
YeniAracBilgisi& YeniArac();

QStringList AracColumns();
// The vehicle row, empty when there is none.
QVariantMap ReadArac(const Db& db, const QString& saseNo);
// The columns of the vehicle's model that the card shows, with the colour names.
QVariantMap ReadAracModel(const Db& db, const QString& modelKodu);
QString RenkAdi(const Db& db, const QString& renkKodu);
// A new vehicle row with the presets filled in.
QVariantMap NewAracRow();

// Checks of "&Sakla" in the card's order; a failed one throws IslemReddi.
void CheckAracForSave(const Db& db, const SessionContext& ctx, const QVariantMap& arac, bool isNew);
// How a refusal names a vehicle's row.
QString AracKaydiAdi(const QString& saseNo);
// Writes the vehicle row (warranty defaults applied) in one transaction.
// A check that fails throws IslemReddi; so does a chassis number another workstation saved
// meanwhile throws IslemReddi, and so does a stored vehicle no longer found
// under its number (RecordGone). A stored vehicle gets only the columns that
// differ from `okunan`, the row as the window read it (all when empty).
void SaveArac(const Db& db, const SessionContext& ctx, QVariantMap arac, bool isNew, const QVariantMap& okunan = {});

// Exterior colour picked on the card: a different colour clears the interior one.
void AracExteriorPicked(QVariantMap& arac, const QString& renk);

// "&Sil" of the vehicle list (and of the registration list), once the list
// has asked: deletes the vehicle with its declaration in one transaction, or
// answers the refusal when a document names
// the vehicle ("Bu Araç İşemrinde ve/veya Araç Faturalarında Var!. Silinemez!"),
// empty once deleted.
QString AracKullanildiMetni();
QString AracSil(const Db& db, const QString& saseNo);

// The vehicle list's searches: "contains" on chassis, engine or plate, the
// typed text bound and escaped, blanks ignored.
enum class AracAramaAlani { Sase, Motor, Plaka };
struct AracListeSorgusu {
    QString statement;
    QVariantMap binds;
};
// The first 50 vehicles (limit) or those the search finds (no limit).
AracListeSorgusu AracListeSorgu(const Db& db, bool ilk50);
AracListeSorgusu AracAramaSorgu(const Db& db, AracAramaAlani alan, const QString& typed);
// `AracSaseSec`'s opening filter: chassis numbers like the search field.
AracListeSorgusu AracSaseFiltreSorgu(const Db& db, const QString& sase);
// The pick of the vehicle list.
TDonPara AracSecimi(const QVariantMap& row);

// The distributor's data of a chassis number through the central
// connection (brand-dealer mode). Fills the row and answers true when the
// central server knew the vehicle.
bool AracBilgisiMerkezdenCek(const Db& central, QVariantMap& arac);

} // namespace tornaly::workshop
