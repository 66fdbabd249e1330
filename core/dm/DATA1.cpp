/*
 * Opens a session's company database and keeps the shared look-up lists that other windows read.
 * DM1Create sets money formats and connection parameters, opens and migrates the database, and
 * reads the company, accounting and general parameter rows into the SessionContext. It then checks
 * that the database name ends in the working year, opens the look-ups, warns about disk space,
 * runs the vehicle reminders and loads the work-order types. A DbError or a year mismatch closes
 * the connection and returns false. Each TDM1 registers itself in a static list for
 * TanimlariYenile, and storage measurement and reminder writing go through replaceable
 * std::function hooks.
 */
#include "dm/DATA1.h"
#include "dm/Logo.h"
#include "backup/DatabaseBackup.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "db/udbconn.h"
#include "dm/Klasorler.h"
#include "history/ChangeLogSchema.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QStorageInfo>
#include "services/ProgramHooks.h"

namespace tornaly {

namespace {

// The reference is bound on the first call only; SetVehicleReminderWriter assigns through it, so
// the new writer replaces the old one in place.
VehicleReminderWriter& reminderWriter()
{
    static VehicleReminderWriter& w = NewProgramHook<VehicleReminderWriter>();
    return w;
}

// Starts empty, and MeasureStorage uses measureVolume while it stays empty; setting an empty probe
// returns to that.
StorageProbe& storageProbe()
{
    static StorageProbe p;
    return p;
}

// A volume that is invalid or not ready gives an empty drive and freeMb -1, which DiskUyarilari
// ignores. The megabytes are truncated: 3,221,225,472 bytes free gives 3072.
TSurucuDurumu measureVolume(const QString& folder)
{
    TSurucuDurumu s;
    const QStorageInfo volume(folder);
    if (!volume.isValid() || !volume.isReady())
        return s;
    s.freeMb = volume.bytesAvailable() / (1024 * 1024);
    s.drive = QDir::toNativeSeparators(volume.rootPath());
    // "C:\" is named "C:", as a drive; the root of a Unix tree stays "/".
    if (s.drive.size() > 1 && (s.drive.endsWith(QLatin1Char('/')) || s.drive.endsWith(QLatin1Char('\\'))))
        s.drive.chop(1);
    return s;
}

} // namespace

void SetStorageProbe(StorageProbe probe) { storageProbe() = std::move(probe); }

// Only SQLite is measured; any other backend returns the defaults of -1 for every size. Data and
// log share one volume measurement, because the journal lies beside the database file.
TDiskDurumu MeasureStorage(const Db& db)
{
    TDiskDurumu d;
    if (db.backend() != Backend::SQLite)
        return d;
    const QString file = db.profile().filePath;
    const QString folder = QFileInfo(file).absolutePath();
    const TSurucuDurumu volume = storageProbe() ? storageProbe()(folder) : measureVolume(folder);
    d.dataDrive = d.logDrive = volume.drive;
    d.dataFreeMb = d.logFreeMb = volume.freeMb;
    // The journal is the WAL file while the database is written in that
    // mode, else the rollback journal; neither present is an empty log.
    d.logPath = file + QStringLiteral("-wal");
    // The -journal file is used only when no -wal file exists and a -journal does. When neither
    // exists the path stays -wal, and the missing file's size of 0 gives logFileKb 0, so no note
    // appears.
    if (!QFileInfo::exists(d.logPath) && QFileInfo::exists(file + QStringLiteral("-journal")))
        d.logPath = file + QStringLiteral("-journal");
    // Truncated to whole kilobytes: 2,560,000 bytes gives 2500.
    d.logFileKb = QFileInfo(d.logPath).size() / 1024;
    d.logPath = QDir::toNativeSeparators(d.logPath);
    return d;
}

// Values of 0 or -1 never warn, because each check needs a positive size. The log drive is checked
// first and the else-branch means at most one low-disk warning appears. For SQLite both drives are
// the same, so the same text would repeat otherwise.
void DiskUyarilari(const TDiskDurumu& d, const QString& sunucuTamAdi)
{
    const QString low = QStringLiteral(": Sürücüsündeki Boş Disk Alanı 500 MB ın altına düşmüştür. "
                                       "Lütfen Gerekli Önlemleri Alınız!");
    const QString sep = QStringLiteral("\\\\");
    if (d.logFreeMb > 0 && d.logFreeMb < 500)
        ShowWarning(sunucuTamAdi + sep + d.logDrive + low);
    else if (d.dataFreeMb > 0 && d.dataFreeMb < 500)
        ShowWarning(sunucuTamAdi + sep + d.dataDrive + low);
    // 99999 KB is just under 100 MB; for example, a 120000 KB log shows the note, with its path
    // after the server name and a double backslash.
    if (d.logFileKb > 99999)
        ShowInfo(sunucuTamAdi + sep + d.logPath + QLatin1Char('\n')
                 + QStringLiteral("Yolunda bulunan log dosya boyutu 100 MB aşmış. Temizlemek için") + QLatin1Char('\n')
                 + QStringLiteral("Bakım Destek / Veri Düzenleme altındaki \"Veri Tabanı Log Dosyasını Temizle\" yi "
                                  "Tıklayınız."));
}

void SetVehicleReminderWriter(VehicleReminderWriter writer) { reminderWriter() = std::move(writer); }

// Returns 0 when no writer is registered, so start-up works without the subsystem that owns the
// vehicles.
int RunVehicleReminders(const Db& db, const QDateTime& now)
{
    const VehicleReminderWriter& w = reminderWriter();
    return w ? w(db, now) : 0;
}

namespace {
// Declared ahead because the destructor needs it and its definition comes later in the file.
TDM1*& currentDataModule();
// Every data module alive: each one's shared look-ups are renewed.
QList<TDM1*>& liveDataModules()
{
    static QList<TDM1*> modules;
    return modules;
}
}

// All thirteen models are created as QObject children of this module, so they are freed with it.
// They exist before DM1Create opens anything, so callers can hold them even if start-up fails.
TDM1::TDM1(SessionContext& ctx, const TConnectionSettings& settings, const TDbParamLists& lists, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_settings(settings), m_lists(lists)
{
    setObjectName(QStringLiteral("DM1"));
    BoundQueryModel** models[] = {&QMarka, &TModel, &QDoviz, &QKur, &QSatisPer, &QModelKod,
                                  &QSehir, &QSemt, &TPersonel, &QOdemeTip, &QDepo, &QCariozel, &QCari};
    for (BoundQueryModel** m : models)
        *m = new BoundQueryModel(this);
    // The menu tables get their captions as the module starts.
    Menuler.SetMenuItems(1);
    // Registered at construction, not at DM1Create, so TanimlariYenile also reaches modules that
    // never opened; those return early on an invalid database.
    liveDataModules().append(this);
}

// Clears the current pointer as well, so current() never returns a destroyed module.
TDM1::~TDM1()
{
    liveDataModules().removeAll(this);
    if (currentDataModule() == this)
        currentDataModule() = nullptr;
}

// Migrations run before the connection is stored in the context, so the parameter reads that
// follow see the current schema. Any DbError thrown here is left to DM1Create's handler.
void TDM1::openCompanyDatabase()
{
    Db db = DBConn().openDatabase1();
    ApplyMigrations(db, DatabaseKind::Company);
    m_ctx.Database1 = db;
    // The history user belongs to the connection: a reopened one is told again.
    if (!m_ctx.AktifKullanici.login.isEmpty())
        SetChangeLogUser(db, m_ctx.AktifKullanici.login);
    if (db.backend() == Backend::SQLite) {
        m_ctx.VeritabaniAdi = QFileInfo(db.profile().filePath).completeBaseName();
        m_ctx.SunucuTamAdi = QHostInfo::localHostName();
    } else {
        Query q(db, QStringLiteral("SELECT current_database() AS DBNAME, "
                                   "COALESCE(host(inet_server_addr()), '') AS SUNUCU"));
        q.exec();
        if (q.next()) {
            m_ctx.VeritabaniAdi = q.str(QStringLiteral("DBNAME"));
            m_ctx.SunucuTamAdi = q.str(QStringLiteral("SUNUCU"));
        }
        // An empty server address falls back to the profile's host. A host starting with '/' is a
        // socket folder, not a name, so the local host name is used instead.
        if (m_ctx.SunucuTamAdi.isEmpty())
            m_ctx.SunucuTamAdi = db.profile().host.startsWith(QLatin1Char('/')) ? QHostInfo::localHostName()
                                                                                : db.profile().host;
    }
    SonYedek = SonYedekTarihi(db);
    getfirmaparams();
    getMuhasebeParam();
    getParams();
}

// The order matters: connection parameters and folders are prepared before the database opens, and
// the year check needs VeritabaniAdi from openCompanyDatabase. Each failure path resets Database1
// and closes the named connection before returning false, so no half-open connection stays behind.
bool TDM1::DM1Create()
{
    m_open = false;
    m_ctx.BazTarih = QDate(2000, 1, 1);
    SetupMoneyFormats(m_ctx);
    ApplyConnectionParams(DBConn(), m_settings, m_lists, m_ctx.AktifKullanici.login, m_ctx.UretBKod);
    KlasorleriKur();

    try {
        openCompanyDatabase();
    } catch (const DbError& e) {
        m_ctx.Database1 = Db();
        Db::close(TDBConn::Database1Name);
        ShowError(QStringLiteral("Hata :") + e.text());
        return false;
    }
    if (m_ctx.Database1.readOnly())
        ShowWarning(ReadOnlyDatabaseText(m_ctx.Database1.profile().describe()));

    // The last four characters of the database name must equal the working year; for example, a
    // name ending in "2024" passes only when CalismaYili is "2024".
    if (m_ctx.VeritabaniAdi.right(4) != m_ctx.CalismaYili) {
        ShowError(QStringLiteral("Hata: Firma yılı ile veritabanı ismi uyumsuz!"));
        m_ctx.Database1 = Db();
        Db::close(TDBConn::Database1Name);
        return false;
    }

    try {
        openLookups();
        // Only a DbError from the disk measurement is swallowed; one from any other step in the
        // outer block still closes the connection.
        try {
            DiskUyarilari(MeasureStorage(m_ctx.Database1), m_ctx.SunucuTamAdi);
        } catch (const DbError&) {
            // Sizes that cannot be read give no warning.
        }
        RunVehicleReminders(m_ctx.Database1, ServerNow(m_ctx.Database1));
        LogoyuEsitle(m_ctx.Database1, Klasorler().TempDizini);
        // Both lists are cleared first, so a second DM1Create does not duplicate entries, and they
        // stay empty when ISEMRITIP is absent.
        RepIsemriTip.clear();
        RepIsemriTipChk.clear();
        // Work-order types come with the workshop's tables.
        if (m_ctx.Database1.dialect().tableExists(m_ctx.Database1, QStringLiteral("ISEMRITIP"))) {
            FillComboFromSql(RepIsemriTipChk, m_ctx.Database1,
                             QStringLiteral("SELECT ISEMRI_TIP, ISEMRI_TIP_ADI FROM ISEMRITIP"));
            // Each pair becomes one line, for example tip "1" and adi "Bakım" gives "1=Bakım".
            for (const auto& [tip, adi] : std::as_const(RepIsemriTipChk))
                RepIsemriTip << tip + QLatin1Char('=') + adi;
        }
        m_ctx.MarkaBayiModu = m_settings.MarkaBayiModu;
        m_ctx.MarkaBayiModu2 = m_ctx.MarkaBayiModu3 = false;
        m_ctx.SunucuTarihi = ServerNow(m_ctx.Database1);
    } catch (const DbError& e) {
        ShowError(e.text());
        m_ctx.Database1 = Db();
        Db::close(TDBConn::Database1Name);
        return false;
    }
    // Set only after every step has succeeded, so current() names a module whose database and
    // look-ups are open.
    m_open = true;
    currentDataModule() = this;
    return true;
}

namespace {
// AYRILDI is 1 only when the leaving date is later than the bound date from personelBinds. A NULL
// leaving date fails the comparison and gives 0.
QString personelSql()
{
    return QStringLiteral("SELECT ISCI_KOD ,ISCI_ADI ,ISCI_TIP ,IS_BAS_TRH ,AYRILIS_TRH ,BOLUMU ,GOREVI ,GRUBU "
                          ",CIHAZ_ID ,EMAIL ,TEL1 ,TEL2 ,LISTE_SIRA, "
                          "CASE WHEN AYRILIS_TRH > :AYRILIS THEN 1 ELSE 0 END AS AYRILDI "
                          "FROM ISCIUSTA ORDER BY ISCI_ADI COLLATE TURKCE");
}
QVariantMap personelBinds()
{
    return {{QStringLiteral("AYRILIS"), QDateTime(QDate(1900, 4, 9), QTime(0, 0))}};
}
QString cariSql() { return QStringLiteral("SELECT CARI_KOD,FIRMA_ADI,ACIKLAMA\nFROM CARI\nORDER BY CARI_KOD"); }
QString cariozelSql() { return QStringLiteral("SELECT CG_NO, CG_KOD FROM CARIG ORDER BY CG_NO, CG_KOD"); }
QString sehirSql() { return QStringLiteral("SELECT * FROM SEHIR ORDER BY SEHIR COLLATE TURKCE"); }
// Districts are matched to a province by ILCE_KOD equal to the province's PLAKA read as an
// integer, with the province picked by its name bound to :SEHIR.
QString semtSql()
{
    return QStringLiteral("SELECT I.ILCE_KOD, I.ILCE_ADI FROM ILCE I JOIN SEHIR S ON I.ILCE_KOD = CAST(S.PLAKA AS INTEGER) "
                          "WHERE S.SEHIR=:SEHIR ORDER BY I.ILCE_ADI COLLATE TURKCE");
}

// Returns a reference so DM1Create and the destructor can assign it.
TDM1*& currentDataModule()
{
    static TDM1* dm = nullptr;
    return dm;
}
} // namespace

// The name is compared exactly, so "cari" renews nothing. A table that is missing leaves its model
// as it was, and renewing the provinces also reloads the districts for the first province.
void TDM1::TanimlariYenile(const QString& name)
{
    const Db db = m_ctx.Database1;
    if (!db.isValid())
        return;
    auto reopen = [&](BoundQueryModel* model, const QString& table, const QString& sql, const QVariantMap& binds) {
        if (!db.dialect().tableExists(db, table))
            return;
        model->close();
        model->setStatement(db, sql, binds);
        model->open();
    };
    if (name.isEmpty() || name == QLatin1String("CARI"))
        reopen(QCari, QStringLiteral("CARI"), cariSql(), {});
    if (name.isEmpty() || name == QLatin1String("ISCIUSTA"))
        reopen(TPersonel, QStringLiteral("ISCIUSTA"), personelSql(), personelBinds());
    if (name.isEmpty() || name == QLatin1String("CARIG"))
        reopen(QCariozel, QStringLiteral("CARIG"), cariozelSql(), {});
    if (name.isEmpty() || name == QLatin1String("SEHIR")) {
        reopen(QSehir, QStringLiteral("SEHIR"), sehirSql(), {});
        ilkSehriSec();
    }
}

// QSemt is closed first, so with no database or no ILCE table it stays empty instead of keeping
// the previous province's districts.
void TDM1::SehirSec(const QString& sehir)
{
    const Db db = m_ctx.Database1;
    QSemt->close();
    if (!db.isValid() || !db.dialect().tableExists(db, QStringLiteral("ILCE")))
        return;
    QSemt->setStatement(db, semtSql(), {{QStringLiteral("SEHIR"), sehir}});
    QSemt->open();
}

TDM1* TDM1::current() { return currentDataModule(); }

void TanimlariYenile(const QString& name)
{
    // A copy: renewing a list runs no window, but keeps the loop safe all the same.
    const QList<TDM1*> modules = liveDataModules();
    for (TDM1* dm : modules)
        dm->TanimlariYenile(name);
}

// Each list is bound to its table name, and ISCIUSTA feeds both QSatisPer and TPersonel. QKur
// keeps only the single newest rate row. The list ends by opening QSemt, since the districts
// depend on QSehir being open.
void TDM1::openLookups()
{
    const Db db = m_ctx.Database1;
    const Dialect& d = db.dialect();
    struct Liste {
        BoundQueryModel* model;
        const char* table;
        QString sql;
        QVariantMap binds;
    };
    QString depoSql = QStringLiteral("SELECT DEPO_KODU, DEPO_ADI FROM DEPO\n");
    QVariantMap depoBinds;
    // With a service depot code set, that depot is left out of the depot list through the bound
    // :SERVIS value.
    if (!m_ctx.ServisDepoKodu.isEmpty()) {
        depoSql += QStringLiteral("WHERE DEPO_KODU<>:SERVIS");
        depoBinds.insert(QStringLiteral("SERVIS"), m_ctx.ServisDepoKodu);
    } else {
        depoSql += QStringLiteral(" ");
    }
    depoSql += QStringLiteral("\nORDER BY SIRA");
    const Liste listeler[] = {
        {QMarka, "MARKALAR", QStringLiteral("SELECT MARKA_KOD FROM MARKALAR ORDER BY MARKA_KOD"), {}},
        {TModel, "MODEL",
         QStringLiteral("SELECT ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, "
                        "CASE WHEN SIP_VERILEBILIR <> 0 THEN 1 ELSE 0 END AS SIP, "
                        "CASE WHEN POQ_VER <> 0 THEN 1 ELSE 0 END AS POQ "
                        "FROM MODEL ORDER BY MARKA COLLATE TURKCE, MODEL COLLATE TURKCE, ARC_MODEL_ADI COLLATE TURKCE"),
         {}},
        {QDoviz, "DOVIZ", QStringLiteral("SELECT * FROM DOVIZ"), {}},
        {QKur, "KURDEGER",
         QStringLiteral("SELECT * FROM KURDEGER WHERE DOVIZ_KODU IN ('USD', 'EUR', 'EURO') "
                        "ORDER BY TARIH DESC LIMIT 1"),
         {}},
        {QSatisPer, "ISCIUSTA",
         QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA WHERE BOLUMU IN ('S', 'H') "
                        "OR (GRUBU = 'A' AND ISCI_TIP = 'M') ORDER BY ISCI_ADI COLLATE TURKCE"),
         {}},
        {QModelKod, "MODELKOD", QStringLiteral("SELECT * FROM MODELKOD"), {}},
        {QSehir, "SEHIR", sehirSql(), {}},
        {TPersonel, "ISCIUSTA", personelSql(), personelBinds()},
        {QCari, "CARI", cariSql(), {}},
        {QOdemeTip, "ODEPLAN", QStringLiteral("SELECT ODE_KOD, ADI, ODE_TIP, HESAP_NO FROM ODEPLAN ORDER BY ODE_KOD"), {}},
        {QDepo, "DEPO", depoSql, depoBinds},
        {QCariozel, "CARIG", cariozelSql(), {}},
    };
    for (const Liste& l : listeler) {
        // A list whose table belongs to a subsystem not in this database stays empty.
        if (!d.tableExists(db, QString::fromLatin1(l.table))) {
            l.model->close();
            continue;
        }
        l.model->setStatement(db, l.sql, l.binds);
        l.model->open();
    }
    ilkSehriSec();
}

// When QSehir has no rows or no SEHIR column, SehirSec gets an empty name and binds that.
void TDM1::ilkSehriSec()
{
    const int kolon = QSehir->columnOf(QStringLiteral("SEHIR"));
    SehirSec(QSehir->rowCount() > 0 && kolon >= 0 ? QSehir->data(QSehir->index(0, kolon)).toString() : QString());
}

void FirmaKodlariniAl(SessionContext& ctx, const std::function<QString(const char*)>& column)
{
    ctx.FirmaEAdi = column("EADI");
    ctx.UretBKod = column("URET_BKOD");
    ctx.DistBKod = column("DIST_BKOD");
    ctx.TedBKod = column("TED_BKOD");
    ctx.UretCKod = column("URET_CKOD");
    ctx.DistCKod = column("DIST_CKOD");
    ctx.TedCKod = column("TED_CKOD");
}

// With no FIRKIM row every lambda call returns an empty string, so the local currency falls back
// to "TL" and "KR" and the company record is blank.
void TDM1::getfirmaparams()
{
    Query q(m_ctx.Database1, QStringLiteral("SELECT * FROM FIRKIM"));
    q.exec();
    const bool row = q.next();
    auto s = [&](const char* c) { return row ? q.str(QString::fromLatin1(c)) : QString(); };
    FirmaKodlariniAl(m_ctx, s);
    const QString yerel = s("YEREL_PARA").trimmed();
    if (yerel.isEmpty()) {
        m_ctx.YerelPara = QStringLiteral("TL");
        m_ctx.YerelKurus = QStringLiteral("KR");
    } else {
        // Currency names are cut to five characters.
        m_ctx.YerelPara = yerel.left(5);
        m_ctx.YerelKurus = s("YEREL_KURUS").trimmed().left(5);
    }
    // The entry-base choices name the company's own local currency first.
    m_ctx.DovizSecenekleri = m_ctx.YerelPara + QStringLiteral("\r\nUSD\r\nDÖVİZ");
    bool ok = false;
    // A non-numeric or empty claim code gives 0; " 12 " gives 12.
    const int claim = s("CLAIM_KOD").trimmed().toInt(&ok);
    m_ctx.ClaimKodNo = ok ? claim : 0;

    TFirma = TFirmaKaydi();
    TFirma.KOD = s("URET_BKOD");
    TFirma.FIRMA_ADI = s("EADI");
    TFirma.UNVAN = s("OZEL1");
    TFirma.ADRES1 = s("ADR1");
    TFirma.ADRES2 = s("ADR2");
    TFirma.ADRES3 = s("ADR3");
    TFirma.TEL1 = s("TLF");
    TFirma.TEL2 = s("TLF2");
    TFirma.FAX = s("FAX");
    TFirma.VD = s("VERGIDAIRE");
    TFirma.VN = s("VERGINO");
    TFirma.TED_BKOD = s("TED_BKOD");
    TFirma.KISA_ADI = s("MESULAD");
    TFirma.TAM_FIRMA_ADI = (s("EADI") + QLatin1Char(' ') + s("OZEL1")).trimmed();
    // With ADR1 "A", ADR2 empty, ADR3 "B" and ILI "C", the trim drops the gap from ADR2, giving "A
    // B /C".
    TFirma.TAM_ADRES = (s("ADR1") + QLatin1Char(' ') + s("ADR2")).trimmed() + QLatin1Char(' ') + s("ADR3")
                     + QStringLiteral(" /") + s("ILI");
    TFirma.MAIL = s("MAIL");
    TFirma.WEB = s("WEB");
    m_ctx.EkKontrolModu = false;
}

// When neither accounting table exists, the function returns before the chart-of-accounts
// parameters are read, so those session values are left as they were.
void TDM1::getMuhasebeParam()
{
    // A database without the accounting tables has no ledger to lock and
    // keeps the accounting defaults.
    const Db& db = m_ctx.Database1;
    if (!db.dialect().tableExists(db, QStringLiteral("PARAMUH"))
        && !db.dialect().tableExists(db, QStringLiteral("PARAMETRE"))) {
        m_ctx.KilitTarihi = QDate();
        return;
    }
    try {
        Query q(m_ctx.Database1, QStringLiteral("SELECT KILIT_TRH FROM PARAMUH"));
        q.exec();
        m_ctx.KilitTarihi = q.next() && !q.isNull(QStringLiteral("KILIT_TRH")) ? q.date(QStringLiteral("KILIT_TRH"))
                                                                                : QDate();
    } catch (const DbError&) {
        // A lock date that cannot be read locks the whole working year.
        const int year = m_ctx.CalismaYiliNo > 0 ? m_ctx.CalismaYiliNo : m_ctx.CalismaYili.toInt();
        m_ctx.KilitTarihi = QDate(year + 1, 1, 1);
    }

    HesapParametreleriniYukle(m_ctx);
}

// With no PARAMETRE row, codes are empty and numbers 0. hane truncates and clamps negatives, so
// 3.7 gives 3 and -2 gives 0, and the single-character settings keep only their first letter.
void HesapParametreleriniYukle(SessionContext& ctx)
{
    Query q(ctx.Database1, QStringLiteral("SELECT * FROM PARAMETRE"));
    q.exec();
    const bool row = q.next();
    auto s = [&](const char* c) { return row ? q.str(QString::fromLatin1(c)) : QString(); };
    auto n = [&](const char* c) { return row ? q.num(QString::fromLatin1(c)) : 0.0; };
    auto hane = [&](const char* c) { return std::max(0, int(n(c))); };
    ctx.HspKdvKod = s("HSP_KDV_KOD");
    ctx.IndirKdvKod = s("INDIR_KDV_KOD");
    ctx.DfKdv = n("DF_KDV");
    ctx.MuavinHane = hane("MUAVIN_HANE");
    ctx.TaliHane = hane("TALI_HANE");
    ctx.DetayHane = hane("DETAY_HANE");
    ctx.HesapSeviye = s("SEVIYE").left(1);
    ctx.AlfaDurum = s("ALFADURUM").left(1);
    ctx.HesapAyrac = s("AYRAC").left(1);
}

// With no PARAMET row every number is 0, every text is empty and FatKilitTrh is a null date.
// Integer settings truncate their stored numbers, and NegatifStok is on only for exactly 1.
void TDM1::getParams()
{
    Query q(m_ctx.Database1, QStringLiteral("SELECT *\nFROM PARAMET"));
    q.exec();
    const bool row = q.next();
    auto s = [&](const char* c) { return row ? q.str(QString::fromLatin1(c)) : QString(); };
    auto n = [&](const char* c) { return row ? q.num(QString::fromLatin1(c)) : 0.0; };
    auto i = [&](const char* c) { return int(n(c)); };
    m_ctx.DovizliBky = i("DOVIZLI_BKY");
    m_ctx.ClaimPrcIsk = n("CLAIM_PRC_ISK");
    m_ctx.ClaimIscIsk = n("CLAIM_ISC_ISK");
    m_ctx.StokIskonto = n("STOK_ISKONTO");
    m_ctx.AcilIskonto = n("ACIL_ISKONTO");
    m_ctx.FatKilitTrh = row && !q.isNull(QStringLiteral("FAT_KILIT_TRH")) ? q.date(QStringLiteral("FAT_KILIT_TRH"))
                                                                            : QDate();
    m_ctx.CariMsgVar = s("CARIMSGVAR");
    m_ctx.SatSipAciklama = i("SATSIP_ACIKLAMA");
    m_ctx.ModulSevk = i("MODUL_SEVK");
    m_ctx.FatYuvarTip = s("FATYUVARTIP");
    m_ctx.NegatifStok = i("NEGATIF_STOK") == 1;
    m_ctx.AktifKullanici.ft_isk_tip = i("FTISKTIP");
    m_ctx.AktifKullanici.maliyet_uyari = i("MALIYET_UYARI");
    m_ctx.IscMark = s("ISC_MARK");
}

} // namespace tornaly
