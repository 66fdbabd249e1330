#pragma once
#include "db/Database.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

namespace tornaly {
struct SessionContext;
}

namespace tornaly::reports {

// How the cost of the issued parts is worked out.
enum class MaliyetYontemi { Yillik, Aylik, Fifo };

// The criteria of one cost analysis run.
struct MaliyetKriter {
    MaliyetYontemi yontem = MaliyetYontemi::Yillik;
    QDate bas, son;           // yearly range; `son` alone limits FIFO (empty: every date)
    int yil = 0, ay = 0;      // month of the monthly method
    QString depo;             // empty: every warehouse
    bool servisHesapla = true; // the service warehouse's work-order invoices count
    bool irsaliyeler = false; // purchase waybills not invoiced yet count as purchases
    bool negatifSifir = true; // a negative remaining quantity counts as 0
    bool adaGore = false;     // sorted by part name, else by part code
    bool dovizli = false;     // yearly method over the document lines in their own currency
    // Part filters; a run with any of them cannot be stored.
    double stokNo = 0;
    QString anaGrup, grup, orjinal, mensei;
    bool filtreli() const;
};

// One line of the analysis: a part (or a part in one warehouse when stored).
struct MaliyetSatiri {
    double STOK_NO = 0;
    QString STOK_KOD, STOK_AD, BIRIMI, PAY, DEPO_KODU;
    QString DOVIZ_KODU; // the currency run: the largest currency code of the part's lines
    double MALIYET_FYT_TL = 0;
    double DB_MIK = 0, DB_TUT = 0, T_GIRMIK = 0, T_GIRTUT = 0, T_CIKMIK = 0, T_CIKTUT = 0, ELMIK = 0;
    // Worked out by MaliyetHesapla.
    double DB_MAL = 0, KAL_MIK = 0, ORTMALIYET = 0, SATMALIYET = 0, KALANTUT = 0, ORTGIRTUT = 0, ORTCIKTUT = 0,
           KAR = 0, KARTUT = 0, KART_GIRTUT = 0, DUZ_MAL = 0, DUZ_TUT = 0;
};

// Coefficients in force for one action: the opening one while an adjusted
// January is prepared, the closing one while an adjusted December is printed.
struct MaliyetKatsayilari {
    double duz_kats = 1.0;
    double ds_duz = 1.0;
    bool kartMaliyeti = false; // the part card's cost is the intake value (parameter STK_MALIYET = 1)
};

// The calculated columns of a line. `ortalama` runs the average steps
// (remaining quantity, average cost, cost of sales, remaining value); a FIFO
// line brings them from its walk.
void MaliyetHesapla(MaliyetSatiri& r, bool ortalama, bool negatifSifir, const MaliyetKatsayilari& k);

// Whether the cost analysis takes the part card's cost for the intake.
bool KartMaliyetiEsas(const Db& db);

// The main warehouse: the first one in display order that is not the service warehouse.
QString MerkezDepoKodu(const Db& db, const SessionContext& ctx);

// The analysis rows of a run, one per part, in the chosen order. A FIFO run
// walks the ledger first and stores the year's FIFO set (month code 200).
// `adim` hears of each part the walk has done (`toplam` 0: not known); what
// it throws rolls the walk back.
QVector<MaliyetSatiri> MaliyetAnalizi(const Db& db, const SessionContext& ctx, const MaliyetKriter& k,
                                      const std::function<void(int bitti, int toplam)>& adim = {});

// Stores the month of `k` (every warehouse and part) in STKAYMAL, replacing
// that month in one transaction. A filtered run is refused.
void AyiSakla(const Db& db, const SessionContext& ctx, const MaliyetKriter& k);

// Computes and stores the months `ilkAy`..`sonAy` of `k.yil` in order, each
// opening from the one stored before it; nothing is stored when the range is
// empty, a part filter is given or a month fails.
// `adim(done, total)` is told before each month.
void TopluHesapla(const Db& db, const SessionContext& ctx, const MaliyetKriter& k, int ilkAy, int sonAy,
                  const std::function<void(int, int)>& adim = {});

// The FIFO walk per part and warehouse up to `son` (empty: every date) into
// this connection's FIFOLIFO, and the year's FIFO set (month 200) of STKAYMAL.
struct FifoOzeti {
    qint64 satirlar = 0;   // FIFOLIFO rows written
    qint64 gruplar = 0;    // part and warehouse pairs walked
};
FifoOzeti FifoCalistir(const Db& db, const SessionContext& ctx, int yil, const QString& depo, const QDate& son,
                       const std::function<void(int bitti, int toplam)>& adim = {});

// Prepares the inflation-adjusted month (month code 100 + ay) of every
// warehouse, each opening from its adjusted month before (January: the
// stored December times `donBasKatsayi`); replaces the month in one transaction.
void DuzeltilmisAyHazirla(const Db& db, const SessionContext& ctx, int yil, int ay, double donBasKatsayi,
                          bool negatifSifir);
// The adjusted month as analysis rows per part; December's closing values
// are multiplied by `donIciKatsayi`.
QVector<MaliyetSatiri> DuzeltilmisAy(const Db& db, const SessionContext& ctx, const MaliyetKriter& k,
                                     double donIciKatsayi);

// Reading typed numbers: a year, and a number typed the Turkish way ("2,5").
bool YilOku(const QString& text, int* yil, QString* hata);
bool SayiOku(const QString& text, double* out, QString* hata);

} // namespace tornaly::reports
