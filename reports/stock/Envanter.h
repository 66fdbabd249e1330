#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <cmath>
#include <functional>

namespace tornaly {
struct SessionContext;
}

namespace tornaly::reports {

// How the stock is valued.
enum class EnvanterYontemi { GirisOrtalamasi, OrtalamaMaliyet, Fifo, Lifo };

// What the preparation reads.
struct EnvanterKriter {
    EnvanterYontemi yontem = EnvanterYontemi::GirisOrtalamasi;
    double stokNo = 0;  // 0: every part
    QDate bas, son;     // movement dates (either may be empty)
    QString depo;       // empty: every warehouse but the service one
    QDate bugun;        // the day the ages of the intakes are counted to
};

// Fills this connection's ENVAN with one valuation row per part. FIFO keeps
// the newest layers for what is left, LIFO the oldest ones. `adim` hears of
// each step done (`toplam` 0 while the number of parts is not known); what it
// throws rolls the preparation back.
void EnvanterHazirla(const Db& db, const SessionContext& ctx, const EnvanterKriter& k,
                     const std::function<void(int bitti, int toplam)>& adim = {});

// What the print shows.
struct EnvanterBaskiKriteri {
    QString depo, anaGrup, grup, marka;
    double enAzMiktar = std::nan(""); // "Miktar>=", NaN when empty
};
struct EnvanterSatiri {
    double STOK_NO = 0;
    QString STOK_KOD_NO, STOK_ADI_TR, PAY, GRUP_NO;
    double MIKTAR = 0, GIRMIK = 0, CIKMIK = 0, GIR_FYT = 0, GIR_BFYTUSD = 0, TUT = 0;
    double envTUT = 0, envTUTUSD = 0, ENVMIK = 0;
    bool fiyatli = true; // false: the preparation gave the part no unit price
};
QVector<EnvanterSatiri> EnvanterListesi(const Db& db, const SessionContext& ctx, const EnvanterBaskiKriteri& k);

// The price column's caption for a method.
QString EnvanterFiyatBasligi(EnvanterYontemi y);
// "ENVANTER RAPORU" over the rows.
report::Report EnvanterRaporu(const QVector<EnvanterSatiri>& rows, EnvanterYontemi y, const QString& firma);

} // namespace tornaly::reports
