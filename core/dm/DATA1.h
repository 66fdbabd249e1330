#pragma once
#include <functional>
#include "connection/ConnectionModule.h"
#include "db/Database.h"
#include "dm/DatMLis.h"
#include "dm/LookupLists.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace tornaly {

struct SessionContext;
class BoundQueryModel;
class TDBConn;

// The one-row company table used by report headers.
struct TFirmaKaydi {
    QString KOD, FIRMA_ADI, UNVAN, ADRES1, ADRES2, ADRES3, TEL1, TEL2, FAX, VD, VN, TED_BKOD, KISA_ADI,
        TAM_FIRMA_ADI, TAM_ADRES, MAIL, WEB;
};

// What is known of the storage that holds the company database. -1: not measured.
struct TDiskDurumu {
    qint64 dataFreeMb = -1;
    QString dataDrive;
    qint64 logFreeMb = -1;
    QString logDrive;
    qint64 logFileKb = -1;
    QString logPath;
};

// The volume holding a folder: its root and its free megabytes (-1: unknown).
struct TSurucuDurumu {
    QString drive;
    qint64 freeMb = -1;
};
// How a folder's volume is measured: QStorageInfo unless a test states
// another answer ("the disk is nearly full"); an empty probe restores it.
using StorageProbe = std::function<TSurucuDurumu(const QString& folder)>;
void SetStorageProbe(StorageProbe probe);

// Measures what the backend can tell. An embedded database: the volume of
// its folder and the size of its journal (WAL) file, which lies beside it on
// the same volume. A PostgreSQL server's disks and its write-ahead log lie on
// the server and cannot be measured from a workstation: all stays -1 (no warning).
TDiskDurumu MeasureStorage(const Db& db);
// The low-disk warning and the large-log note, from the measured values.
void DiskUyarilari(const TDiskDurumu& d, const QString& sunucuTamAdi);

// The start-up writes the due vehicle reminders into the call list. Vehicles
// and the call list belong to later subsystems, so the one that owns them
// registers the writer; with none registered nothing is written. The writer
// returns the number of rows inserted.
using VehicleReminderWriter = std::function<int(const Db&, const QDateTime& now)>;
void SetVehicleReminderWriter(VehicleReminderWriter writer);
int RunVehicleReminders(const Db& db, const QDateTime& now);

// The central data module: opens the company database of the session, loads
// the company, accounting and general parameters, checks the working year and
// opens the shared look-up lists.
class TDM1;
// TanimlariYenile on every data module alive; nothing when none is.
void TanimlariYenile(const QString& name);
// The company's name and its dealer and customer codes from a FIRKIM row
// (`column` gives a column's text, empty when there is no row).
void FirmaKodlariniAl(SessionContext& ctx, const std::function<QString(const char*)>& column);

// The chart-of-accounts parameters (PARAMETRE: the VAT codes, the default
// VAT rate and the level settings) read into the session; start-up and the
// account card read them alike.
void HesapParametreleriniYukle(SessionContext& ctx);

class TDM1 : public QObject {
    Q_OBJECT
public:
    TDM1(SessionContext& ctx, const TConnectionSettings& settings, const TDbParamLists& lists,
         QObject* parent = nullptr);
    ~TDM1() override;

    // False when start-up must end (its message has been shown).
    bool DM1Create();
    bool isOpen() const { return m_open; }

    void getfirmaparams();
    void getMuhasebeParam();
    void getParams();

    TFirmaKaydi TFirma;
    QStringList RepIsemriTip; // "TIP=ADI" lines of the work-order types
    // The work-order types as the drop-downs and the list filter offer them.
    TLookupList RepIsemriTipChk;
    // When the company database was last backed up, or "Yedek Alınmamış".
    QString SonYedek;
    // The menu tables; start-up sets their captions (SetMenuItems).
    TMenuTablolari Menuler;

    BoundQueryModel* QMarka;
    BoundQueryModel* TModel;
    BoundQueryModel* QDoviz;
    BoundQueryModel* QKur;
    BoundQueryModel* QSatisPer;
    BoundQueryModel* QModelKod;
    BoundQueryModel* QSehir;
    // The districts (ILCE) of the province QSehir stands on, by name.
    BoundQueryModel* QSemt;
    BoundQueryModel* TPersonel;
    BoundQueryModel* QOdemeTip;
    BoundQueryModel* QDepo;
    BoundQueryModel* QCariozel;
    BoundQueryModel* QCari; // the customer look-up: CARI_KOD, FIRMA_ADI, ACIKLAMA

    // Reopens a shared look-up after its cards changed: "CARI" the customer
    // list, "ISCIUSTA" the personnel list, "CARIG" the special codes, "SEHIR"
    // the provinces, an empty name all of them; others nothing.
    void TanimlariYenile(const QString& name);
    // QSehir moved to another province (its name): QSemt reads its districts.
    void SehirSec(const QString& sehir);
    // The module opened last by DM1Create (the program's), or nullptr.
    static TDM1* current();

private:
    void openCompanyDatabase();
    void openLookups();
    // QSemt follows the first province, as QSehir opens on it.
    void ilkSehriSec();

    SessionContext& m_ctx;
    TConnectionSettings m_settings;
    TDbParamLists m_lists;
    bool m_open = false;
};

} // namespace tornaly
