/*
 * Maintenance routines behind the system management window: renumbering the document counters,
 * reporting the database's storage size, checkpointing the embedded database's write-ahead log,
 * listing the file dates of the related programs and checking free disk space. Counter renumbering
 * runs in one transaction and, for each counter, first takes the counter's row with a no-op
 * update, then reads the maxima of its sources and the values of its series columns, then replaces
 * the row. The disk functions work on a TDiskDurumu measured by the caller: DiskKontrolu logs
 * low-disk events and returns text lines, and BakimDiskUyarisi shows at most one message. A
 * negative free size means the drive was not measured, and every check here skips it.
 */
#include "maintenance/Bakim.h"
#include "context/SessionContext.h"
#include "db/DbError.h"
#include "dm/DATA1.h"
#include "messages/Messages.h"
#include "sql/LogRoutines.h"
#include "guard/IslemReddi.h"
#include "util/Utf8.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace tornaly {

namespace {

using text::S;

// Asks the database's dialect whether the table exists; a missing table marks a module that is not
// installed, so its counter or source is skipped rather than failing the query.
bool var(const Db& db, const QString& t) { return db.dialect().tableExists(db, t); }

// One source of a counter's next number: a document table and the column holding its numbers.
struct Kaynak {
    const char* tablo;
    const char* kolon;
};

// A counter table, the document columns its next number must exceed, and the series columns whose
// own highest value is carried into the rewritten row.
struct Sayac {
    const char* tablo;
    QList<Kaynak> kaynaklar;
    QStringList seriKolonlari;
};

// The highest value of `kolon` in `tablo`; 0 when empty.
double enBuyuk(const Db& db, const QString& tablo, const QString& kolon)
{
    // The table and column names are spliced into the SQL text, so they come only from the fixed
    // lists below. A query that returns no row also gives 0.
    Query q(db, S("SELECT MAX(%1) AS M FROM %2").arg(kolon, tablo));
    q.exec();
    return q.next() ? q.num(S("M")) : 0;
}

} // namespace

// Each counter's new YENINO is one more than the largest number found across its sources, and the
// counter table is emptied and written back as a single row.
TOnarimSonucu BelgeReferansNolariGuncelle(const SessionContext& ctx, const Db& db)
{
    RequireRight(IsAdministrator(ctx.AktifKullanici));
    // Example: for NEWSATIS, maxima of 120 in SATIS.SATIS_NO, 95 in SERFAT.SATIS_NO and 130 in
    // FISTK.HRKNO give YENINO = 131.
    const QList<Sayac> sayaclar{
        {"NEWSATIS",
         {{"SATIS", "SATIS_NO"}, {"SERFAT", "SATIS_NO"}, {"FISTK", "HRKNO"}},
         {S("SABITHARF"), S("FATNO"), S("IRS_HARF"), S("IRS_NO"), S("IRS_FAT_HARF"), S("IRS_FAT_NO")}},
        {"NEWFIS",
         {{"FIS", "FISNO"}},
         {S("MAHSUP_SB"), S("MAHSUPNO1"), S("ORTAK_NO"), S("ORTAK_SB"), S("OZEL_SB"), S("OZEL1"), S("TAHSIL_SB"),
          S("TAHSILNO1"), S("TEDIYE_SB"), S("TEDIYENO1"), S("TIP"), S("YEVMIYE_NO")}},
        {"NEWALIS", {{"ALIS", "ALIS_NO"}}, {}},
        {"NEWMBFRM", {{"MBILGFRM", "MB_NO"}}, {}},
        {"NEWPTMUS", {{"POTANMUS", "PM_NO"}}, {}},
        {"NEWSTOK", {{"STOK", "STOK_NO"}}, {}},
    };

    TOnarimSonucu sonuc;
    // Every counter is rewritten inside this one transaction, which is committed only after the
    // last counter.
    Transaction tr(db);
    for (const Sayac& s : sayaclar) {
        const QString tablo = S(s.tablo);
        if (!var(db, tablo)) {
            // A counter table missing from this schema is only named in the result, and no source
            // is read for it.
            sonuc.atlanan << S("%1: sayaç tablosu bu veri tabanında yok").arg(tablo);
            continue;
        }
        // Taking the counter's row first makes a workstation that draws a
        // number now wait until the new value is written.
        db.exec(S("UPDATE %1 SET YENINO=YENINO").arg(tablo));
        double yeniNo = 0;
        for (const Kaynak& k : s.kaynaklar) {
            if (!var(db, S(k.tablo))) {
                // A missing source counts as 0, so the counter is still rewritten from the
                // remaining sources; when every source is missing, YENINO becomes 1.
                sonuc.atlanan << S("%1: %2 tablosu yok, 0 sayıldı").arg(tablo, S(k.tablo));
                continue;
            }
            yeniNo = std::max(yeniNo, enBuyuk(db, S(k.tablo), S(k.kolon)));
        }
        QVariantMap satir{{S("YENINO"), yeniNo + 1}};
        for (const QString& kolon : s.seriKolonlari) {
            // A series column absent from this schema is left out of the row, so the insert does
            // not name it.
            if (!db.dialect().columnExists(db, tablo, kolon))
                continue;
            Query q(db, S("SELECT MAX(%1) AS M FROM %2").arg(kolon, tablo));
            q.exec();
            // An empty counter table gives a null value, which the written row then holds for that
            // series column.
            satir.insert(kolon, q.next() ? q.value(S("M")) : QVariant());
        }
        // Emptying the table before the insert leaves exactly one row, however many rows the
        // counter held before.
        db.exec(S("DELETE FROM ") + tablo);
        db.exec(InsertSql(tablo, satir.keys()), satir);
        // The step reports the new number with a count of 1, the one row written; the qint64 cast
        // drops any fraction of the double.
        sonuc.adimlar.append({S("%1 = %2").arg(tablo).arg(qint64(yeniNo + 1)), 1});
    }
    tr.commit();
    return sonuc;
}

// On SQLite the database file and its "-wal" file are measured; a missing WAL file gives size 0.
// Any other backend is asked for pg_database_size. Bytes are divided by 1024 before conversion to
// double, so 1535 bytes shows as 1 KB.
QString VeriTabaniBoyutu(const Db& db)
{
    if (db.backend() == Backend::SQLite) {
        const QString yol = db.profile().filePath;
        const qint64 ana = QFileInfo(yol).size();
        const qint64 wal = QFileInfo(yol + S("-wal")).size();
        return S("Veri Tabanı Dosyası: %1 KB, Günlük (WAL) Dosyası: %2 KB")
            .arg(FormatMoney(double(ana / 1024), S(",0")), FormatMoney(double(wal / 1024), S(",0")));
    }
    Query q(db, S("SELECT pg_database_size(current_database()) AS BOYUT"));
    q.exec();
    const qint64 boyut = q.next() ? q.integer(S("BOYUT")) : 0;
    return S("Veri Tabanı Boyutu: %1 KB").arg(FormatMoney(double(boyut / 1024), S(",0")));
}

// The database is not consulted; the text is the same for every server database.
QString LogTemizlemeMetni(const Db&)
{
    return S("Bu veri tabanında log temizleme işleminin karşılığı yoktur: PostgreSQL günlük (WAL) dosyalarını "
             "kendisi yönetir ve eski dosyaları kendisi siler. Bu komut hiçbir şeyi değiştirmez.");
}

// wal_checkpoint(TRUNCATE) writes the journal's pages into the database and cuts the WAL file
// back. A DbError is turned into a refusal that asks for every program to be closed. The answer is
// the WAL file's size afterwards in whole KB, 0 when the file is gone.
qint64 GunlukDosyasiniTemizle(const Db& db)
{
    try {
        Query q(db, S("PRAGMA wal_checkpoint(TRUNCATE)"));
        q.exec();
        while (q.next()) {
        }
    } catch (const DbError& e) {
        throw IslemReddi(S("Tüm Kalvesa programlarının kapalı olduğundan emin olunuz.\nHata : ") + e.text());
    }
    return QFileInfo(db.profile().filePath + S("-wal")).size() / 1024;
}

namespace {
// Below 500 MB is low, and a negative (unmeasured) size is never low: 499 gives true, 500 false,
// -1 false.
bool dusuk(qint64 mb) { return mb >= 0 && mb < 500; }
// Used for the KB figure of the log file as well as for megabytes.
QString mbMetni(qint64 mb) { return FormatMoney(double(mb), S(",0")); }
} // namespace

namespace {
// The related programs in the panel's order: label, file, module id.
struct IlgiliProgram {
    const char* etiket;
    const char* dosya;
    const char* modul;
};
// The panel shows the programs in this order. A null file marks this running program, whose path
// the caller supplies.
constexpr IlgiliProgram kIlgiliProgramlar[] = {
    {"Servis : ", nullptr, "DURVELTA"},          {"Satış  : ", "Merovan.exe", "MEROVAN"},
    {"Liste  : ", "Liste.exe", "LISTE"},         {"Bakım  : ", "Onarvik.exe", "BAKIM"},
    {"Şifre  : ", "sifre.exe", "SIFRE"},         {"DataGün: ", "VeriPelinor.exe", "FIRMGUN"},
    {"Muhsebe: ", "Kestrani.exe", "MUHASEBE"},
};

// The program's file in `klasor`, with or without ".exe"; one that cannot be read is not there.
QFileInfo programDosyasi(const QString& klasor, const QString& dosya)
{
    // Tries the name as given, then without its last four characters (the ".exe" suffix); the
    // first readable file wins.
    for (const QString& ad : {dosya, dosya.chopped(4)}) {
        const QFileInfo f(QDir(klasor).filePath(ad));
        if (f.isFile() && f.isReadable())
            return f;
    }
    // A default QFileInfo is not a file, so the caller shows the entry as "<erişilemiyor>".
    return {};
}
} // namespace

QStringList ProgramSurumleri(const SessionContext& ctx, const QString& buProgram, const QString& klasor,
                             QString& sonTarih)
{
    QStringList satirlar;
    // Cleared first so that a run in which no file can be read leaves it empty.
    sonTarih.clear();
    for (const IlgiliProgram& p : kIlgiliProgramlar) {
        const QFileInfo f = p.dosya ? programDosyasi(klasor, S(p.dosya)) : QFileInfo(buProgram);
        if (!f.isFile() || !f.isReadable()) {
            satirlar << S(p.etiket) + S("<erişilemiyor>");
            continue;
        }
        // Each readable file overwrites the text, so it ends as the date of the last readable file
        // in table order, not the newest date.
        sonTarih = f.lastModified().toString(S("dd.MM.yyyy HH:mm"));
        satirlar << S(p.etiket) + sonTarih;
        LogModuleUsage(ctx, 1, S(p.modul) + S("_T"), sonTarih, {}, {});
    }
    return satirlar;
}

QStringList DiskKontrolu(const SessionContext& ctx, const TDiskDurumu& d, const QString& surum)
{
    QStringList satirlar;
    // The log drive counts separately only when it is named and differs from the data drive; with
    // both on the same drive, only the data line and log are produced.
    const bool ayriLog = !d.logDrive.isEmpty() && d.logDrive != d.dataDrive;
    if (dusuk(d.dataFreeMb))
        LogModuleUsage(ctx, 2, S("FULL_DATA_DISK"), surum, {}, d.dataDrive + S(":") + QString::number(d.dataFreeMb));
    if (ayriLog && dusuk(d.logFreeMb))
        LogModuleUsage(ctx, 2, S("FULL_LOG_DISK"), surum, {}, d.logDrive + S(":") + QString::number(d.logFreeMb));
    // The empty line sets the disk lines apart from the lines the panel already holds.
    if (d.dataFreeMb >= 0)
        satirlar << QString() << S("Boş Data Alanı %1: %2 MB").arg(d.dataDrive, mbMetni(d.dataFreeMb));
    if (ayriLog && d.logFreeMb >= 0)
        satirlar << S("Boş Log Alanı %1: %2 MB").arg(d.logDrive, mbMetni(d.logFreeMb));
    if (d.logFileKb >= 0)
        satirlar << S("LOG Dosya Boyutu: %1 KB").arg(mbMetni(d.logFileKb));
    return satirlar;
}

// The priority is: log drive low, then data drive low, then log file above 99,999 KB. Example:
// data 300 MB, log 800 MB and a 150,000 KB log file give only the data drive warning.
void BakimDiskUyarisi(const TDiskDurumu& d, const QString& sunucuTamAdi)
{
    // Two backslashes, so the message reads as the server name, "\\" and the drive.
    const QString sep = S("\\\\");
    const QString dusukMetin = S(": Sürücüsündeki Boş Disk Alanı 500 MB ın altına düşmüştür. Lütfen Gerekli Önlemleri "
                                 "Alınız!");
    if (dusuk(d.logFreeMb))
        ShowWarning(sunucuTamAdi + sep + d.logDrive + dusukMetin);
    else if (dusuk(d.dataFreeMb))
        ShowWarning(sunucuTamAdi + sep + d.dataDrive + dusukMetin);
    else if (d.logFileKb > 99999)
        ShowInfo(sunucuTamAdi + sep + d.logPath + S("\n") + S("Yolunda bulunan log dosya boyutu 100 MB aşmış. Temizlemek için")
                 + S("\n") + S("Veri Düzenleme altındaki \"Veri Tabanı Log Dosyasını Temizle\" yi Tıklayınız."));
}

} // namespace tornaly
