#pragma once
#include "reports/stock/Maliyet.h"

#include <functional>

namespace tornaly::reports {

// The work tables of the cost walks. Each connection has its own, so two
// workstations never empty each other's results.
void FifoTablosuHazirla(const Db& db);
void EnvanterTablosuHazirla(const Db& db);

// The expression that orders a part's ledger rows of one day by when they were written.
QString HareketSirasi(const Db& db);

// The FIFO run of the cost analysis: the walk, then one row per part.
QVector<MaliyetSatiri> FifoListesi(const Db& db, const SessionContext& ctx, const MaliyetKriter& k,
                                   const MaliyetKatsayilari& kats,
                                   const std::function<void(int bitti, int toplam)>& adim = {});

// The part columns and the summed opening, intake and issue figures that a
// per-part statement selects first, in this order: STOK_NO, STOK_KOD_NO,
// STOK_ADI_TR, BIRIMI, PAY, MALIYET_FYT_TL, DB_MIK, DB_TUT, GIR_MIK,
// GIR_TUT, CIK_MIK, CIK_TUT.
MaliyetSatiri ParcaToplamlari(const Query& q);

// Reads a part's ledger rows in date order, part after part, a chunk of
// parts at a time on PostgreSQL (whose client keeps a whole result), so the
// ledger is never held whole. `kosul` limits the rows (bound by `b`);
// `parca` gets each part's rows.
struct HareketSatiri {
    double stokNo = 0;
    QString depo, tip;
    QVariant tarih;
    double ref = 0, girmik = 0, cikmik = 0, fiyat = 0, usd = 0;
};
void ParcaParcaOku(const Db& db, const QString& kosul, const QVariantMap& b,
                   const std::function<void(const QVector<HareketSatiri>&)>& parca);

} // namespace tornaly::reports
