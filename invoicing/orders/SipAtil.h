#pragma once
#include "db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

struct VerSip;

// One part of the order as the centre states its stock.
struct MerkezStokDurum {
    QString STOK_KOD, ADI;
    double SIP = 0;
    QVariant DEPO;       // the centre's quantity; null when the centre has no card
    QString ACIKLAMA;    // "MERKEZ STOK DURUM"
    QDateTime UPTRH;     // when the centre refreshed the figure
    QString ORG_TIP;
};

// One dealer offering an ordered part as idle stock.
struct AtilStokSatir {
    QString STOK_KOD, SER_KOD, ADI, SER_ADI2;
    double SIP = 0, MIKTAR = 0;
    QDateTime UPTRH;
};

// The workstation's set of the order's parts on the centre, one row per
// order line in line order (organisation type "ZZ"); the earlier set goes.
void SipAtilHazirla(const SessionContext& ctx, const Db& central, const VerSip& s);

// The centre's stock statement of the workstation's set. Stands in for the
// distributor's own procedure: the quantity is the centre card's MIKTAR,
// the statement compares it with the ordered quantity, the date is the
// moment of asking (the centre figure is live).
QList<MerkezStokDurum> SP_GET_STOKMIK_MULTI(const SessionContext& ctx, const Db& central, int sorguTipi, double siparisNo);

// The idle stock other dealers offer of the set's parts, by part and quantity.
QList<AtilStokSatir> AtilStokHavuzu(const SessionContext& ctx, const Db& central);

} // namespace tornaly::invoicing
