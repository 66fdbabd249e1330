#pragma once
#include "maintenance/VeriOnarim.h"

#include <QStringList>

namespace tornaly {

struct SessionContext;
struct TDiskDurumu;

// "Belge Referans Noları Güncelle": every counter table gets as next number
// 1 + the highest number in use; the series columns of the counter keep
// their highest value. One transaction; counters and documents of modules
// not installed are left out (and named in the result). Only the
// administrator may run it (IslemReddi otherwise).
TOnarimSonucu BelgeReferansNolariGuncelle(const SessionContext& ctx, const Db& db);

// The size line of the database's storage for the versions panel, and the
// text for "Veri Tabanı Log Dosyasını Temizle" on a server, which keeps its
// write-ahead log itself.
QString VeriTabaniBoyutu(const Db& db);
QString LogTemizlemeMetni(const Db& db);
// "Veri Tabanı Log Dosyasını Temizle" on an embedded database: the journal's
// pages are written into the database and its WAL file is cut back (what a
// reader of another connection still needs stays). Answers the journal's
// size in KB afterwards; a database error is refused, asking that every
// program be closed first.
qint64 GunlukDosyasiniTemizle(const Db& db);

// The versions panel's lines of the related programs, in their order: the
// label and the file's date and time, or the label and "<erişilemiyor>" when
// the file cannot be read. Each file read is logged (kind 1, its module id +
// "_T", the date text as version). The first ("Servis : ") is this program,
// `buProgram`; the others are looked for in `klasor`, with and without
// ".exe". `sonTarih` gets the last date text written (empty when none).
QStringList ProgramSurumleri(const SessionContext& ctx, const QString& buProgram, const QString& klasor,
                             QString& sonTarih);

// The system management window's disk check: a measured data drive under
// 500 MB free logs "FULL_DATA_DISK" (kind 2, detail drive ":" megabytes,
// version `surum`), a log drive apart from it "FULL_LOG_DISK"; answers the
// lines for the versions panel. Writes into the company database's log.
QStringList DiskKontrolu(const SessionContext& ctx, const TDiskDurumu& d, const QString& surum);
// Its one message: the low-disk warning (the log drive first), else the note
// on a log file above 99,999 KB.
void BakimDiskUyarisi(const TDiskDurumu& d, const QString& sunucuTamAdi);

} // namespace tornaly
