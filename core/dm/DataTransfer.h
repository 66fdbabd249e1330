#pragma once
#include "db/Database.h"
#include "export/SpreadsheetReader.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace tornaly {

class IsIzleyici;

// A recognised count item (rxSayim).
struct SayimSatiri {
    QString BARKOD;   // the code as scanned, after the suffix rule
    double MIKTAR = 0;
    QString STOK_KOD; // the stock card's STOK_KOD_NO
    QString SRAF;     // the shelf the terminal reported
    QString RAF;      // the shelf on the stock card
    QString DIKKAT;   // "X" when the two shelves differ, else empty
};

// A rejected count line (rxHatali).
struct HataliSatir {
    QString BARKOD;
    double MIKTAR = 0;
    QString STOK_KOD;
};

// The two in-memory tables the count readers fill for the calling form.
struct SayimTablolari {
    QList<SayimSatiri> rxSayim;
    QList<HataliSatir> rxHatali;
    void clear()
    {
        rxSayim.clear();
        rxHatali.clear();
    }
};

// Writes the rows of a table into a new workbook in the per-user data folder
// and opens it with the desktop's spreadsheet program (column captions in the
// first row). Throws std::runtime_error with a Turkish text when it cannot be written.
QString ExceleAktar(const QAbstractItemModel& table);

// Asks for an .xlsx or .xls file and reads its first sheet. False when
// cancelled, or after "Hata:" + the reason (damaged, empty or wrong-kind
// file, or a column of `requiredColumns` missing): the table is then empty.
bool ExceldenOku(SheetTable& table, const QStringList& requiredColumns = {});
// The same without the dialog (callers that already hold a file name, tests).
bool ExceldenOkuDosya(const QString& path, SheetTable& table, const QStringList& requiredColumns = {});

// Reads the items a hand-held terminal scanned for one document from its
// table ISLEMLER (`terminal` is the terminal's database). True when the
// terminal had at least one row for the document. Each row is a step of
// `iz` when given; its "İptal" throws IsIptalEdildi.
bool MobilSayimOku(const Db& company, const Db& terminal, const QString& TIP, const QString& BELGE_NO,
                   SayimTablolari& out, IsIzleyici* iz = nullptr);

// The hand-held terminal's database "MOBILE" on the company's server, as the
// company's connection reaches it: for an embedded company the file
// MOBILE.sqlite beside the company's file, else the database MOBILE of the
// same server with the same login.
ConnectionProfile MobilVeritabani(const ConnectionProfile& company);
// Whether that database can be opened (an embedded one: its file is there).
bool MobilVeritabaniVar(const ConnectionProfile& terminal);
// Opens the terminal's database read-only, reads the document's rows as
// MobilSayimOku does and closes it again. A missing file, a file that is no
// database and one without the terminal's table are refused (IslemReddi
// with the file named): nothing is read and the terminal's file is not written.
bool MobilSayimOku(const Db& company, const ConnectionProfile& terminal, const QString& TIP,
                   const QString& BELGE_NO, SayimTablolari& out, IsIzleyici* iz = nullptr);

// Asks for a terminal's text file (";"-separated, see the file reader) and
// reads the lines of `type`. True when a file was read.
bool SayimDosyasiOku(const Db& company, const QString& type, SayimTablolari& out);
// The open dialog of that file, the caller's kind first; empty when cancelled.
QString SayimDosyasiSor(const QString& type);
// The reader itself: code; quantity; document; date; time; shelf; type.
// A file that cannot be read, is empty or is not text gets a message and
// leaves both tables empty.
bool SayimDosyasiOkuDosya(const Db& company, const QString& path, const QString& type, SayimTablolari& out);
// The same for work off the window's thread: a file it refuses throws
// IslemReddi with the same text, each line is a step of `iz` and its
// "İptal" throws IsIptalEdildi; `out` is filled only when the whole file was read.
void SayimDosyasiOkuIzle(const Db& company, const QString& path, const QString& type, SayimTablolari& out,
                         IsIzleyici& iz);

// The open dialog's filter of the count files.
QString SayimDosyasiFiltre();

} // namespace tornaly
