#pragma once
#include "db/Database.h"
#include "workshop/planning/forms/Gantt.h"

#include <QDate>
#include <QList>

namespace tornaly::workshop {

// One bar group of the real-time stall chart: a job of a stall on the day,
// or the stall's "no work" row.
struct StolGrafikSatiri {
    QString STOLKOD;
    int GANUM = 0; // the stall's first chart row: 0, 2, 4, ... in stall order
    QString ISEMRINO;
    QDateTime BAS, BIT;
    double TAHSURE = 0;
    QString PLAKA, CARI_KOD, CARIAD;
    QDateTime ARTANZAMAN; // how far the running job's bar has grown
};

// The working table of a day: every stall in code order with its open jobs
// starting that day (by the whole-hour rule), or one idle row at 08:00.
QList<StolGrafikSatiri> StolGrafikOku(const Db& db, const QDate& gun);
// Its two statements: the stalls, and the day's jobs (:D1 the day, :D2 the next).
QString StolGrafikStollari();
QString StolGrafikIsleri();

// The chart's bars for the table at `simdi`; a running job's ARTANZAMAN
// becomes `simdi`.
QList<GanttCubuk> StolGrafikCiz(QList<StolGrafikSatiri>& tablo, const QDate& gun, const QDateTime& simdi);
// The minute tick: each job running at `simdi` gets its green bar up to
// ARTANZAMAN with the remaining time, and ARTANZAMAN grows by a minute. The
// previous tick's bar of the job is replaced.
void StolGrafikTik(QList<StolGrafikSatiri>& tablo, QList<GanttCubuk>& cubuklar, const QDateTime& simdi);
// "KALAN SÜRE: 1 SAAT :30 DAKİKA "
QString KalanSureMetni(const QDateTime& simdi, const QDateTime& bit);

inline const QColor kIsRengi{216, 228, 235};
inline const QColor kGunRengi{228, 228, 222};

} // namespace tornaly::workshop
