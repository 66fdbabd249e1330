/*
 * Moves data between the program and outside files and devices. It exports a model to a
 * timestamped xlsx file and opens it, and it reads spreadsheets after checking their header
 * columns. It also reads stock counts from two sources: a mobile terminal's ISLEMLER table or a
 * semicolon-separated count file. Both count readers resolve every scanned code through findStock,
 * which retries without a four-character suffix. Rows with a card go into rxSayim with a shelf
 * mismatch flag from dikkat; rows without one go into rxHatali. Progress and cancellation go
 * through an optional IsIzleyici via countStep. Some entry points catch their errors and show
 * them, while others let them reach the caller.
 */
#include "dm/DataTransfer.h"
#include "db/DbError.h"
#include "db/ReadOnlyOpen.h"
#include "export/TableExport.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "platform/Desktop.h"
#include "util/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace tornaly {

namespace {

// found stays false when no card matched. In that case only code is filled, by findStock.
struct StokKart {
    bool found = false;
    QString code;  // the code that found the card (after the suffix rule)
    QString STOK_KOD_NO;
    QString RAF_YERI;
};

// The code is bound as a parameter. If several cards share it, only the first returned row is
// used.
StokKart findOne(const Db& db, const QString& code)
{
    Query q(db, QStringLiteral("SELECT STOK_NO, STOK_KOD_NO, RAF_YERI FROM STOK WHERE STOK_KOD_NO = :STOK_KOD_NO"));
    q.bind(QStringLiteral("STOK_KOD_NO"), code).exec();
    StokKart k;
    if (q.next()) {
        k.found = true;
        k.code = code;
        k.STOK_KOD_NO = q.str(QStringLiteral("STOK_KOD_NO"));
        k.RAF_YERI = q.str(QStringLiteral("RAF_YERI"));
    }
    return k;
}

// Some labels print four characters after the part number: a code longer than
// seven characters that finds no card is tried again without them.
StokKart findStock(const Db& db, const QString& scanned)
{
    // For example, "ABC1234WXYZ" (11 characters) finds nothing, so "ABC1234" is tried. A code of
    // seven characters or fewer gets no retry.
    StokKart k = findOne(db, scanned);
    if (!k.found && scanned.size() > 7) {
        const QString shortened = scanned.left(scanned.size() - 4).trimmed();
        k = findOne(db, shortened);
        k.code = shortened;
    }
    // When both tries fail, the reported code goes back to the scanned text, not the shortened
    // one.
    if (!k.found)
        k.code = scanned;
    return k;
}

// Shelves are compared after trimming, so "A1 " and "A1" give no flag, while "A1" and "A2" give
// "X".
QString dikkat(const QString& terminalShelf, const QString& cardShelf)
{
    return terminalShelf.trimmed() == cardShelf.trimmed() ? QString() : QStringLiteral("X");
}

// Quantities come as the terminal writes them: "3", "2.5" or "2,5".
bool parseQuantity(const QString& text, double& value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && std::isfinite(value);
}

// Paths in messages use the platform's own separators.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// One row done of `total`: the progress window hears of it, and "İptal" ends the run here.
void countStep(IsIzleyici* iz, int done, int total)
{
    if (!iz)
        return;
    iz->ilerleme(done, total);
    iz->iptalDenetle();
}

// This is declared here because the entry points below call it before its definition.
void readCountFile(const Db& company, const QString& path, const QString& type, SayimTablolari& out, IsIzleyici* iz);

} // namespace

QString ExceleAktar(const QAbstractItemModel& table)
{
    // When the platform gives no writable application data location, the temporary folder is used
    // instead.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    dir += QStringLiteral("/aktarim");
    QDir().mkpath(dir);
    // The millisecond timestamp gives exports from different milliseconds different file names.
    const QString path = QStringLiteral("%1/aktarim_%2.xlsx")
                             .arg(dir, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")));
    ExportModel(table, ExportFormat::Xlsx, path);
    OpenDocument(path);
    return path;
}

// The table is cleared first, so on every false return it is empty. An empty path, as from a
// cancelled dialog, returns false with no message.
bool ExceldenOkuDosya(const QString& path, SheetTable& table, const QStringList& requiredColumns)
{
    table = SheetTable();
    if (path.isEmpty())
        return false;
    try {
        SheetTable t = ReadSpreadsheet(path);
        QStringList missing;
        // All missing columns are gathered so that one message names them together.
        for (const QString& c : requiredColumns)
            if (t.columnIndex(c) < 0)
                missing << c;
        if (!missing.isEmpty())
            throw SpreadsheetError(QStringLiteral("%1 dosyasının ilk satırında beklenen sütunlar yok: %2")
                                       .arg(shown(path), missing.join(QStringLiteral(", "))));
        table = std::move(t);
        return true;
    } catch (const SpreadsheetError& e) {
        ShowError(QStringLiteral("Hata:") + e.text());
    }
    return false;
}

// Cancelling the dialog gives an empty path, which ExceldenOkuDosya turns into false.
bool ExceldenOku(SheetTable& table, const QStringList& requiredColumns)
{
    table = SheetTable();
    const QString path =
        Messages().askOpenFile(QString(), QStringLiteral("Excel 2007 (*.xlsx);;Excel (*.xls)"));
    return ExceldenOkuDosya(path, table, requiredColumns);
}

bool MobilSayimOku(const Db& company, const Db& terminal, const QString& TIP, const QString& BELGE_NO,
                   SayimTablolari& out, IsIzleyici* iz)
{
    // With no document number, false is returned before out is cleared, so it keeps its old
    // contents.
    if (BELGE_NO.isEmpty())
        return false;
    out.clear();
    Query q(terminal, QStringLiteral("SELECT STOK_KOD, MIKTAR, RAF_YERI FROM ISLEMLER "
                                     "WHERE TIP = :TIP AND BELGE_NO = :BELGE_NO ORDER BY STOK_KOD"));
    q.bind(QStringLiteral("TIP"), TIP).bind(QStringLiteral("BELGE_NO"), BELGE_NO).exec();
    // The terminal's rows are read whole before the look-ups: a server
    // connection streams one result at a time.
    struct Row {
        QString code;
        double miktar;
        QString sraf;
    };
    QList<Row> rows;
    while (q.next())
        rows.append({q.str(QStringLiteral("STOK_KOD")).trimmed(), q.num(QStringLiteral("MIKTAR")),
                     q.str(QStringLiteral("RAF_YERI"))});
    int done = 0;
    // Terminal rows come sorted by STOK_KOD, and progress counts those rows.
    for (const Row& row : rows) {
        countStep(iz, ++done, int(rows.size()));
        const StokKart k = findStock(company, row.code);
        if (!k.found) {
            // Unknown codes keep the scanned text and quantity. Their card field is empty.
            out.rxHatali.append({row.code, row.miktar, QString()});
            continue;
        }
        // Scans are merged by card, not by scanned text. For example, "ABC1234WXYZ" with 2 and
        // "ABC1234" with 3 both find card ABC1234 and give one row of 5, which keeps the first
        // row's code and shelves.
        auto same = std::find_if(out.rxSayim.begin(), out.rxSayim.end(),
                                 [&](const SayimSatiri& s) { return s.STOK_KOD == k.STOK_KOD_NO; });
        if (same != out.rxSayim.end()) {
            same->MIKTAR += row.miktar;
            continue;
        }
        out.rxSayim.append({k.code, row.miktar, k.STOK_KOD_NO, row.sraf, k.RAF_YERI, dikkat(row.sraf, k.RAF_YERI)});
    }
    // True means the document had terminal rows, even if every one went to rxHatali.
    const bool any = !rows.isEmpty();
    return any;
}

ConnectionProfile MobilVeritabani(const ConnectionProfile& company)
{
    // For SQLite, MOBILE.sqlite is placed in the company file's folder; for a server, the database
    // MOBILE is used with the same connection settings.
    ConnectionProfile p = company.withDatabase(
        company.backend == Backend::SQLite
            ? QFileInfo(company.filePath).absoluteDir().filePath(QStringLiteral("MOBILE.sqlite"))
            : QStringLiteral("MOBILE"));
    p.mustExist = true;
    p.historyUser.clear();
    return p;
}

// For SQLite only the file's existence is checked; its contents are not opened.
bool MobilVeritabaniVar(const ConnectionProfile& terminal)
{
    if (terminal.backend == Backend::SQLite)
        return QFileInfo(terminal.filePath).isFile();
    // A server check opens and closes its own connection name. Any DbError on the way means false,
    // and other exceptions reach the caller.
    const QString name = QStringLiteral("MOBILE-var");
    try {
        OpenReadOnly(terminal, name);
        Db::close(name);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool MobilSayimOku(const Db& company, const ConnectionProfile& terminal, const QString& TIP,
                   const QString& BELGE_NO, SayimTablolari& out, IsIzleyici* iz)
{
    // The same place text is used in every refusal below: the file path for SQLite, the server
    // description otherwise.
    const QString place = terminal.backend == Backend::SQLite ? shown(terminal.filePath) : terminal.describe();
    // A missing file is refused before any connection is attempted.
    if (terminal.backend == Backend::SQLite && !QFileInfo(terminal.filePath).isFile())
        throw IslemReddi(QStringLiteral("Mobil terminal veri tabanı bulunamadı: %1").arg(place));
    // A connection serves one thread: the reader may run on a work thread.
    const QString name = QStringLiteral("MOBILE-%1").arg(quintptr(QThread::currentThreadId()));
    // The closer is declared before t, so t is destroyed first and the connection is closed
    // afterwards on every exit, thrown ones included.
    struct Closer {
        QString name;
        ~Closer() { Db::close(name); }
    } closer{name};
    Db t;
    try {
        t = OpenReadOnly(terminal, name);
        if (!t.dialect().tableExists(t, QStringLiteral("ISLEMLER")))
            throw IslemReddi(QStringLiteral("%1 bir mobil terminal veri tabanı değil: ISLEMLER tablosu yok.").arg(place));
    } catch (const DbError&) {
        // A server that refuses says so itself; a file of another kind or a
        // damaged one is named.
        if (terminal.backend != Backend::SQLite)
            throw;
        throw IslemReddi(QStringLiteral("%1 okunamadı: bir mobil terminal veri tabanı değil ya da bozuk.").arg(place));
    }
    QStringList missing;
    // All five columns are checked, so one refusal lists every missing column.
    for (const char* c : {"TIP", "BELGE_NO", "STOK_KOD", "MIKTAR", "RAF_YERI"})
        if (!t.dialect().columnExists(t, QStringLiteral("ISLEMLER"), QString::fromLatin1(c)))
            missing << QString::fromLatin1(c);
    if (!missing.isEmpty())
        throw IslemReddi(QStringLiteral("%1: ISLEMLER tablosunda beklenen sütunlar yok: %2")
                             .arg(place, missing.join(QStringLiteral(", "))));
    // The connection opened above stays open for the whole read and is closed by the closer
    // afterwards.
    return MobilSayimOku(company, t, TIP, BELGE_NO, out, iz);
}

QString SayimDosyasiFiltre()
{
    return QStringLiteral("Text (*.txt);;Çikis Dosyasi (*.cks);;Giris Dosyasi (*.grs);;Sayim Dosyasi (*.sym);;"
                          "Tümü (*.*)");
}

// For example, type "SYM" builds "(*.sym)", which moves "Sayim Dosyasi (*.sym)" to the front. An
// empty or unmatched type keeps the original order.
QString SayimDosyasiSor(const QString& type)
{
    // The caller's kind comes first, as the dialog's default.
    QStringList filters = SayimDosyasiFiltre().split(QStringLiteral(";;"));
    const QString own = QStringLiteral("(*.%1)").arg(type.toLower());
    for (int i = 0; i < filters.size(); ++i)
        if (!type.isEmpty() && filters.at(i).endsWith(own)) {
            filters.move(i, 0);
            break;
        }
    return Messages().askOpenFile(QString(), filters.join(QStringLiteral(";;")));
}

bool SayimDosyasiOku(const Db& company, const QString& type, SayimTablolari& out)
{
    const QString path = SayimDosyasiSor(type);
    // A cancelled dialog returns false, and out keeps its old contents.
    if (path.isEmpty())
        return false;
    return SayimDosyasiOkuDosya(company, path, type, out);
}

bool SayimDosyasiOkuDosya(const Db& company, const QString& path, const QString& type, SayimTablolari& out)
{
    // out is cleared first, and readCountFile assigns out only at its end, so after a refusal out
    // is empty.
    out.clear();
    try {
        readCountFile(company, path, type, out, nullptr);
        return true;
    } catch (const IslemReddi& e) {
        ShowError(e.text());
    }
    return false;
}

// Nothing is caught here, so refusals and cancellation reach the caller. out is neither cleared
// beforehand nor changed on a throw.
void SayimDosyasiOkuIzle(const Db& company, const QString& path, const QString& type, SayimTablolari& out,
                         IsIzleyici& iz)
{
    readCountFile(company, path, type, out, &iz);
}

namespace {

void readCountFile(const Db& company, const QString& path, const QString& type, SayimTablolari& out, IsIzleyici* iz)
{
    const TextFileLines file = ReadTextFileLines(path);
    const QString notCount =
        QStringLiteral("%1 bir sayım dosyası değil (metin dosyası olmalı: kod;miktar;belge;tarih;saat;raf;tip).").arg(shown(path));
    // Text that is not plain and oversized files get the same "not a count file" message.
    switch (file.fault) {
    case TextFileLines::None: break;
    case TextFileLines::Unreadable: throw IslemReddi(QStringLiteral("%1 dosyası okunamadı.").arg(shown(path)));
    case TextFileLines::Empty: throw IslemReddi(QStringLiteral("%1 dosyası boş.").arg(shown(path)));
    case TextFileLines::NotText:
    case TextFileLines::TooLarge: throw IslemReddi(notCount);
    }
    // A file in which no line has a ";" is refused as a whole rather than read as empty.
    if (std::none_of(file.lines.cbegin(), file.lines.cend(), [](const QString& l) { return l.contains(QLatin1Char(';')); }))
        throw IslemReddi(notCount);
    // A file cut off inside its last line: that line lacks fields or the
    // end of its kind, and would be dropped or listed without a word.
    if (!file.endsWithLineEnd) {
        const QStringList parts = file.lines.last().split(QLatin1Char(';'));
        // For example, an unterminated last line "K;2;B;d;t;R;SY" has seven fields but a
        // two-character type, so it is refused. "K;2;B;d;t;R;SYM" passes this check.
        if (parts.size() < 7 || (parts.size() == 7 && parts.at(6).trimmed().size() < 3))
            throw IslemReddi(QStringLiteral("%1 dosyası eksik: son satırı (%2. satır) yarım kalmış.")
                                 .arg(shown(path))
                                 .arg(file.lines.size()));
    }

    // Rows build up in a local result that replaces out only once every line is done. A throw
    // part-way, such as a cancellation, leaves out untouched.
    SayimTablolari read;
    int done = 0;
    for (const QString& line : file.lines) {
        countStep(iz, ++done, int(file.lines.size()));
        // Lines without ";", such as blank ones, are skipped silently and do not appear in
        // rxHatali.
        if (!line.contains(QLatin1Char(';')))
            continue;
        // code;quantity;document;date;time;shelf;type. Every field but the type
        // must be closed by its ";"; the type counts only when nothing follows it.
        const QStringList parts = line.split(QLatin1Char(';'));
        const QString code = parts.at(0).trimmed();
        const bool complete = parts.size() >= 7;
        QString lineType;
        // A type is read only when the line has exactly seven fields. For example,
        // "K;1;B;d;t;R;SYM;" has eight fields, so its type is empty and the line is skipped for
        // type "SYM". "SYMX" is cut to "SYM" and matches.
        if (parts.size() == 7)
            lineType = parts.at(6).trimmed().left(3);
        // Only complete lines are filtered by type. Incomplete lines go on to rxHatali whatever
        // their type.
        if (complete && lineType != type)
            continue;

        double miktar = 0;
        // The quantity counts only when its ";" closes it, that is, with at least three fields.
        // For example, "K;5" gives 0 and is not ok. Negative quantities are clamped to 0 and are
        // still treated as valid.
        bool quantityOk = parts.size() >= 3 && parseQuantity(parts.at(1), miktar);
        if (!quantityOk)
            miktar = 0;
        else if (miktar < 0)
            miktar = 0;
        // The look-up runs for incomplete lines too, so their rxHatali row can show the card.
        const StokKart k = findStock(company, code);
        if (!complete || !quantityOk || !k.found) {
            // Unlike the terminal reader, the card code is kept here when the card was found.
            read.rxHatali.append({k.code, miktar, k.found ? k.STOK_KOD_NO : QString()});
            continue;
        }
        const QString sraf = parts.at(5).trimmed();
        // Each line makes its own row. Repeated codes are not merged as the terminal reader merges
        // them.
        read.rxSayim.append({k.code, miktar, k.STOK_KOD_NO, sraf, k.RAF_YERI, dikkat(sraf, k.RAF_YERI)});
    }
    out = std::move(read);
}

} // namespace

} // namespace tornaly
