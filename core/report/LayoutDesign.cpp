/*
 * Keeps the print designs of invoices, work orders, work-order closings and declarations: each
 * table's columns, reading a design row, saving it under a version check, and moving it to and
 * from a text exchange file in the Turkish Windows code page. A LayoutTable says which columns are
 * stored, which hold text and which go to the file. OpenLayoutRow yields an OpenLayout with the
 * row, its id and version. SaveLayoutRow updates only while that version is unchanged, then
 * refreshes the OpenLayout so the next save compares against the new version. Export runs
 * LayoutFileText, ToCp1254 and WriteLayoutFile; import runs ReadLayoutFile, then ApplyLayoutFile
 * through FromCp1254, laying the file's values over a current row.
 */
#include "report/LayoutDesign.h"

#include "sql/SqlHelpers.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSaveFile>
#include <QSqlRecord>
#include <cmath>

namespace tornaly::report {

namespace {

// Splits a space-separated Latin-1 list into names, dropping empty parts so that double spaces add
// nothing.
QStringList names(const char* spaced)
{
    return QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The columns that hold text; every other layout column is bound and filed as a number. isText
// upper-cases its argument before looking here, so these names stay upper case.
const QStringList& textColumns()
{
    static const QStringList t = names("FATFORM_ADI IEFORM_ADI SABIT1 SABIT2 SABIT3 FONTADI FONTSTYLE FONTRENK "
                                       "SAYFAISIM PRBICIMI");
    return t;
}

} // namespace

bool LayoutTable::isText(const QString& column) const { return textColumns().contains(column.toUpper()); }

// Compares the upper-cased name, so callers may pass any case.
bool LayoutTable::has(const QString& column) const { return columns.contains(column.toUpper()); }

// Built once on first call; fileColumns equals columns, so every stored invoice column also goes
// to the exchange file.
const LayoutTable& InvoiceLayoutTable()
{
    static const LayoutTable t = [] {
        LayoutTable l;
        l.table = LayoutInvoice;
        l.nameColumn = QStringLiteral("FATFORM_ADI");
        l.fileName = QStringLiteral("faturatasarim.txt");
        l.fileColumns = names(
            "VADETRH_S VADETRH_U SAYFA_S SAYFA_U KR_S KR_U ADR1_S ADR1_U ADR2_S ADR2_U ADR3_S ADR3_U PK_S PK_U SEMT_S "
            "SEMT_U IL_S IL_U VERD_S VERD_U VERNO_S VERNO_U CARIKOD_S CARIKOD_U OZEL1_S OZEL1_U OZEL2_S OZEL2_U TRH_S "
            "TRH_U SAAT_S SAAT_U FATNO_S FATNO_U IRSNO_S IRSNO_U FSEVK_S FSEVK_U SUTB_S SUTB_U SIRA_U URUNAD_U BIRIMF_U "
            "MIK_U TUTAR_U DOVIZ_S DOVIZ_U ACIKLA_S ACIKLA_U BRUT_S BRUT_U ISK_S ISK_U ARA_S ARA_U KDV_S KDV_U TOP_S "
            "TOP_U KDVMAT_S KDVMAT_U YAZI_S YAZI_U SABIT1_S SABIT1_U SABIT2_S SABIT2_U SABIT3_S SABIT3_U ALAN1_S "
            "ALAN1_U ALAN2_S ALAN2_U ALAN3_S ALAN3_U ALAN4_S ALAN4_U ALAN5_S ALAN5_U SABIT1 SABIT2 SABIT3 SISKORN_S "
            "SNETTUT_S SNETTUT_U SISKORN_U TOPLAM_VSB ISKS_U ISKS_S KISK_U KISK_S NOT_S NOT_U SIRA_S URUNAD_S BIRIMF_S "
            "MIK_S TUTAR_S SKDV_S SKDV_U SISK_S PRBICIMI KDVO_S KDVO_U OLCU_S OLCU_U SNO_S SNO_U TEL1_S TEL1_U GSM_S "
            "GSM_U ODETIP_S ODETIP_U SEVKYER_S SEVKYER_U SEVKADRES_S SEVKADRES_U SEVKTRH_S SEVKTRH_U BASLIK_VSB");
        l.columns = l.fileColumns;
        return l;
    }();
    return t;
}

// Built the same way as the invoice table, with its own name column and file name.
const LayoutTable& WorkOrderLayoutTable()
{
    static const LayoutTable t = [] {
        LayoutTable l;
        l.table = LayoutWorkOrder;
        l.nameColumn = QStringLiteral("IEFORM_ADI");
        l.fileName = QStringLiteral("IEFormTasarim.txt");
        l.fileColumns = names(
            "FONTADI FONTSTYLE FONTSIZE FONTRENK SAYFAGEN SAYFAYUK SAYFAISIM PRBICIMI SAYFA_S SAYFA_U IENO_S IENO_U "
            "KR_S KR_U ADR1_S ADR1_U ADR2_S ADR2_U ADR3_S ADR3_U PK_S PK_U SEMT_S SEMT_U IL_S IL_U VERD_S VERD_U "
            "VERNO_S VERNO_U CARIKOD_S CARIKOD_U ACTRH_S ACTRH_U KAPTRH_S KAPTRH_U PLAKA_S PLAKA_U RENK_S RENK_U "
            "SASE_S SASE_U MOTOR_S MOTOR_U MODEL_S MODEL_U MODYIL_S MODYIL_U RUHTRH_S RUHTRH_U KM_S KM_U OZEL1_S "
            "OZEL1_U OZEL2_S OZEL2_U OZEL3_S OZEL3_U TAHTRH_S TAHTRH_U TAHSAAT_S TAHSAAT_U TAHTUTAR_S TAHTUTAR_U "
            "IMZA_S IMZA_U SUTB_S SUTB_U SIRA_U URUNAD_U BIRIMF_U MIK_U TUTAR_U DOVIZ_S DOVIZ_U ACIKLA_S ACIKLA_U "
            "EMANET_S EMANET_U YAKIT_S YAKIT_U TALEP1_S TALEP1_U TALEP2_U TALEP2_S ONAYTUT_S ONAYTUT_U PERS_S PERS_U "
            "SABIT1_S SABIT1_U SABIT1 SABIT2_S SABIT2_U SABIT2 SABIT3_S SABIT3_U SABIT3 IEBARKOD_S IEBARKOD_U");
        l.columns = l.fileColumns;
        return l;
    }();
    return t;
}

// The closing and declaration tables set only columns. With fileColumns empty, LayoutFileText
// yields empty bytes, and ApplyLayoutFile returns the current row unchanged for any nonempty file
// that ends with a line end.
const LayoutTable& ClosingLayoutTable()
{
    static const LayoutTable t = [] {
        LayoutTable l;
        l.table = LayoutWorkOrderClosing;
        l.columns = names(
            "SAYFA_S SAYFA_U IENO_S IENO_U CARIKOD_S CARIKOD_U KR_S KR_U ADR1_S ADR1_U ADR2_S ADR2_U ADR3_S ADR3_U "
            "VERD_S VERD_U VERNO_S VERNO_U ACTRH_S ACTRH_U OZEL2_S OZEL2_U KAPTRH_S KAPTRH_U TAHTRH_S TAHTRH_U "
            "TAHSAAT_S TAHSAAT_U TAHTUTAR_S TAHTUTAR_U ONAYTUT_S ONAYTUT_U PERS_S PERS_U IMZA_S IMZA_U PLAKA_S "
            "PLAKA_U RENK_S RENK_U SASE_S SASE_U MOTOR_S MOTOR_U MODEL_S MODEL_U MODYIL_S MODYIL_U RUHTRH_S RUHTRH_U "
            "KM_S KM_U YAKIT_S YAKIT_U TALEP1_S TALEP1_U TALEP2_S TALEP2_U EMANET_S EMANET_U OZEL1_S OZEL1_U SUTB_S "
            "SUTB_U SIRA_S SIRA_U URUNAD_S URUNAD_U MIK_S MIK_U BIRIMF_S BIRIMF_U TUTAR_S TUTAR_U ACIKLA_S ACIKLA_U "
            "SABIT1_S SABIT1_U SABIT2_S SABIT2_U SABIT3_S SABIT3_U PK_S PK_U SEMT_S SEMT_U IL_S IL_U DOVIZ_S DOVIZ_U "
            "ALAN7_S ALAN7_U ALAN8_S ALAN8_U ALAN9_S ALAN9_U TOP_S TOP_U SABIT1 SABIT2 SABIT3 FONTADI FONTSTYLE "
            "FONTSIZE FONTRENK SAYFAGEN SAYFAYUK SAYFAISIM PRBICIMI");
        return l;
    }();
    return t;
}

const LayoutTable& DeclarationLayoutTable()
{
    static const LayoutTable t = [] {
        LayoutTable l;
        l.table = LayoutDeclaration;
        l.columns = names(
            "SB_SX SB_UX SAAD_S SAAD_U SABB_S SABB_U SADY_S SADY_U SADT_S SADT_U SAISAD_S SAISAD_U SAADR_S SAADR_U "
            "SAVD_S SAVD_U SAVN_S SAVN_U SAGV_S SAGV_U SATV_S SATV_U SSTA_S SSTA_U SSTVD_S SSTVD_U SSTVN_S SSTVN_U "
            "SSTADR_S SSTADR_U SP_S SP_U STIP_S STIP_U SSL_S SSL_U SIS2_S SIS2_U SBVN1_S SBVN1_U SR_S SR_U SMD_S SMD_U "
            "SSA_S SSA_U SSH_S SSH_U SMG_S SMG_U SAG_S SAG_U SOY_S SOY_U SKS_S SKS_U SBLG_S SBLG_U SBY_S SBY_U SVD_S "
            "SVD_U SVN_S SVN_U SM_S SM_U SS_S SS_U SC_S SC_U SMRK_S SMRK_U SIH_S SIH_U SIS1_S SIS1_U SIS3_S SIS3_U "
            "SBVN2_S SBVN2_U SAB_S SAB_U");
        return l;
    }();
    return t;
}

// ---------------------------------------------------------------------------
// Reading and saving

namespace {

// For rowRoles tables the id stays 0. chosen holds only when the caller asked for it and the row
// was found.
OpenLayout opened(const LayoutTable& t, LayoutRow row, bool chosen)
{
    OpenLayout o;
    o.id = t.rowRoles() ? 0 : row.mm(QStringLiteral("ID"));
    o.version = row.mm(QStringLiteral("SURUM"));
    o.chosen = chosen && row.found;
    o.row = std::move(row);
    return o;
}

// The WHERE part that picks the design's row: the single SATIR=1 row for rowRoles tables,
// otherwise the row whose ID is bound to KEY_ID.
QString keyCondition(const LayoutTable& t)
{
    return t.rowRoles() ? QStringLiteral("SATIR=1") : QStringLiteral("ID=:KEY_ID");
}

// The version the row holds now; -1 when it is gone.
int currentVersion(const Db& db, const LayoutTable& t, int id)
{
    // COALESCE reads a null SURUM as version 0, which matches the UPDATE's check in SaveLayoutRow.
    Query q(db, QStringLiteral("SELECT COALESCE(SURUM,0) AS V FROM %1 WHERE %2").arg(t.table, keyCondition(t)));
    if (!t.rowRoles())
        q.bind(QStringLiteral("KEY_ID"), id);
    q.exec();
    return q.next() ? int(q.integer(QStringLiteral("V"))) : -1;
}

QVariant bindValue(const LayoutTable& t, const LayoutRow& values, const QString& c)
{
    // Empty texts bind as null rather than as empty strings; numeric columns bind their mm value.
    if (t.isText(c)) {
        const QString s = values.text(c);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    return values.mm(c);
}

} // namespace

LayoutChanged::LayoutChanged()
    : IslemReddi(QStringLiteral("Bu tasarım siz düzenlerken başka bir iş istasyonunda saklandı."), MsgIcon::Warning)
{
}

OpenLayout OpenLayoutRow(const Db& db, const LayoutTable& t, int designId)
{
    // Chosen only when a positive id was asked for and the row read carries that same ID; designId
    // 0 or less, or a row with another ID, leaves chosen false.
    LayoutRow row = ReadLayout(db, t.table, designId);
    return opened(t, row, designId > 0 && row.mm(QStringLiteral("ID")) == designId);
}

LayoutRow InitialLayoutValues(const Db& db, const LayoutTable& t, const OpenLayout& open)
{
    // A chosen design is read again by its id. Otherwise the initial layout seeds the values when
    // found, and failing that the opened row as it is.
    if (open.chosen)
        return ReadLayout(db, t.table, open.id);
    const LayoutRow second = ReadInitialLayout(db, t.table);
    return second.found ? second : open.row;
}

void SaveLayoutRow(const Db& db, const LayoutTable& t, OpenLayout& open, const LayoutRow& values, bool overwrite)
{
    // Binds every stored column by name. The same map later fills the saved row, so the OpenLayout
    // holds exactly what was written.
    QVariantMap b;
    for (const QString& c : t.columns)
        b.insert(c, bindValue(t, values, c));
    int newVersion = 0;
    {
        Transaction tr(db);
        // Optimistic lock: the update matches only while the row's version still equals expected.
        if (open.row.found) {
            int expected = open.version;
            // Overwrite compares against the version the database holds now instead of the one
            // read, so another station's save is replaced rather than refused. A vanished row
            // still fails.
            if (overwrite) {
                expected = currentVersion(db, t, open.id);
                if (expected < 0)
                    throw IslemReddi(QStringLiteral("Tasarım başka bir iş istasyonunda silinmiş; saklanamadı."));
            }
            b.insert(QStringLiteral("KEY_V"), expected);
            if (!t.rowRoles())
                b.insert(QStringLiteral("KEY_ID"), open.id);
            // One statement: a print running meanwhile reads the old row or the new one, never a mix.
            const int n = db.exec(QStringLiteral("UPDATE %1 SET %2, SURUM=COALESCE(SURUM,0)+1 WHERE %3 AND "
                                                 "COALESCE(SURUM,0)=:KEY_V")
                                      .arg(t.table, AssignSql(t.columns), keyCondition(t)),
                                  b);
            // n other than 1 means the row is gone or its version moved. The check runs inside the
            // transaction before rollback, so deletion gets its own message and anything else
            // raises LayoutChanged. Example: opened at version 4, another station saved 5, so the
            // UPDATE with KEY_V 4 touches 0 rows, currentVersion returns 5 and LayoutChanged is
            // thrown.
            if (n != 1) {
                const bool gone = currentVersion(db, t, open.id) < 0;
                tr.rollback();
                if (gone)
                    throw IslemReddi(QStringLiteral("Tasarım başka bir iş istasyonunda silinmiş; saklanamadı."));
                throw LayoutChanged();
            }
            // With expected 4 the UPDATE set SURUM to 5, so newVersion is known without reading it
            // back.
            newVersion = expected + 1;
        } else {
            // A new row: rowRoles tables add SATIR=1 so that keyCondition finds it later, and
            // every new row starts at version 1.
            QStringList cols = t.columns;
            if (t.rowRoles()) {
                cols.prepend(QStringLiteral("SATIR"));
                b.insert(QStringLiteral("SATIR"), 1);
            }
            cols.append(QStringLiteral("SURUM"));
            b.insert(QStringLiteral("SURUM"), 1);
            db.exec(InsertSql(t.table, cols), b);
            newVersion = 1;
            if (!t.rowRoles()) {
                // The new ID is taken as the table's largest ID, read inside the same transaction;
                // 0 when none comes back.
                Query q(db, QStringLiteral("SELECT MAX(ID) AS ID FROM %1").arg(t.table));
                q.exec();
                open.id = q.next() ? int(q.integer(QStringLiteral("ID"))) : 0;
            }
        }
        tr.commit();
    }
    // Starting from the opened row keeps any values outside t.columns. found, SURUM and ID are set
    // so that the next save takes the update branch with newVersion.
    LayoutRow saved = open.row;
    for (const QString& c : t.columns)
        saved.set(c, b.value(c));
    saved.found = true;
    saved.set(QStringLiteral("SURUM"), newVersion);
    if (!t.rowRoles())
        saved.set(QStringLiteral("ID"), open.id);
    open.row = saved;
    open.version = newVersion;
}

// ---------------------------------------------------------------------------
// The exchange file

namespace {

// CP1254 differs from Latin-1 in 0x80..0x9F and in six Turkish letters; the
// five unassigned bytes of that range make a file unreadable.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// Maps one byte to UTF-16. ASCII stays as is, 0x80..0x9F go through kHigh (0 where unassigned),
// six bytes become Turkish letters, and every other byte keeps its Latin-1 code point.
char16_t cp1254(unsigned char c)
{
    if (c < 0x80)
        return c;
    if (c < 0xA0)
        return kHigh[c - 0x80];
    switch (c) {
    case 0xD0: return 0x011E; // Ğ
    case 0xDD: return 0x0130; // İ
    case 0xDE: return 0x015E; // Ş
    case 0xF0: return 0x011F; // ğ
    case 0xFD: return 0x0131; // ı
    case 0xFE: return 0x015F; // ş
    default: return c;
    }
}

} // namespace

// A 0 from cp1254 for a nonzero byte marks an unassigned byte: it becomes U+FFFD and ok turns
// false, while a real zero byte passes as U+0000. Each byte yields one char.
QString FromCp1254(const QByteArray& bytes, bool* ok)
{
    QString out;
    out.reserve(bytes.size());
    bool good = true;
    for (char ch : bytes) {
        const char16_t u = cp1254(static_cast<unsigned char>(ch));
        if (u == 0 && ch != 0)
            good = false;
        out.append(QChar(u == 0 && ch != 0 ? char16_t(0xFFFD) : u));
    }
    if (ok)
        *ok = good;
    return out;
}

QByteArray ToCp1254(const QString& text, bool* ok)
{
    // The reverse map is built once from bytes 0x80..0xFF and skips those that map to 0. Latin-1
    // code points whose bytes were given to Turkish letters have no entry, so they cannot be
    // written.
    static const QHash<char16_t, char> back = [] {
        QHash<char16_t, char> h;
        for (int c = 0x80; c < 0x100; ++c)
            if (const char16_t u = cp1254(static_cast<unsigned char>(c)))
                h.insert(u, char(c));
        return h;
    }();
    QByteArray out;
    out.reserve(text.size());
    bool good = true;
    // Walks UTF-16 units, so a character outside the basic plane gives two '?' and sets ok false.
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        const auto it = back.constFind(u);
        // Characters with no byte become '?' and set ok false; the caller decides whether that is
        // fatal.
        if (it == back.constEnd()) {
            good = false;
            out.append('?');
        } else {
            out.append(*it);
        }
    }
    if (ok)
        *ok = good;
    return out;
}

// Writes one NAME=value line per file column, in fileColumns order, each ending in CR LF. Text
// columns go as they are. Numeric columns that are empty in the row stay empty; otherwise they
// carry their mm value.
QByteArray LayoutFileText(const LayoutTable& t, const LayoutRow& row)
{
    QString text;
    for (const QString& c : t.fileColumns) {
        QString value;
        if (t.isText(c))
            value = row.text(c);
        else if (!row.text(c).isEmpty())
            value = QString::number(row.mm(c));
        text += c + QLatin1Char('=') + value + QStringLiteral("\r\n");
    }
    bool ok = false;
    const QByteArray bytes = ToCp1254(text, &ok);
    // A character outside code page 1254 refuses the export rather than writing '?' into the file.
    if (!ok)
        throw IslemReddi(QStringLiteral("Tasarımdaki bir yazı Türkçe Windows kod sayfasında (1254) yazılamıyor."));
    return bytes;
}

LayoutRow ApplyLayoutFile(const LayoutTable& t, const LayoutRow& current, const QByteArray& bytes,
                          const QString& fileName)
{
    // A file of only whitespace counts as empty.
    if (bytes.trimmed().isEmpty())
        throw IslemReddi(QStringLiteral("%1 dosyası boş.").arg(fileName));
    bool ok = false;
    const QString text = FromCp1254(bytes, &ok);
    if (!ok)
        throw IslemReddi(QStringLiteral("%1 dosyası Türkçe Windows kod sayfasında (1254) okunamadı.").arg(fileName));
    // Splitting on LF leaves an empty last part when the text ends with a line end. For example,
    // "A=1\r\nB=\r\n" splits into "A=1\r", "B=\r" and "", and that empty part is dropped after the
    // check.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Every line ends with its line end: a file that stops inside a line was cut there.
    if (!lines.last().isEmpty())
        throw IslemReddi(QStringLiteral("%1 dosyası eksik: son satırı (%2. satır) yarım kalmış.")
                             .arg(fileName)
                             .arg(lines.size()));
    lines.removeLast();
    // A lookup of the file's columns. Names outside it, lines without '=', and ID are skipped
    // without error.
    QHash<QString, QString> byName;
    for (const QString& c : t.fileColumns)
        byName.insert(c, c);
    QSet<QString> named;
    QList<QPair<QString, QVariant>> changes;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed().toUpper();
        const QString value = line.mid(eq + 1);
        if (name == QLatin1String("ID") || !byName.contains(name))
            continue;
        named.insert(name);
        // An empty value marks the column as present but leaves its current value unchanged.
        if (value.isEmpty())
            continue;
        if (t.isText(name)) {
            changes.append({name, value});
            continue;
        }
        // Numbers must fit a 16-bit signed integer. "40000" or "12mm" stops the import, and the
        // message names the one-based line.
        bool isNumber = false;
        const int n = value.trimmed().toInt(&isNumber);
        if (!isNumber || n < -32768 || n > 32767)
            throw IslemReddi(QStringLiteral("%1 dosyası, %2. satır: %3 için \"%4\" bir tam sayı değil.")
                                 .arg(fileName)
                                 .arg(i + 1)
                                 .arg(name, value));
        changes.append({name, n});
    }
    // The file carries every column of the design, if only as an empty
    // value: one without some was cut short or belongs to another design.
    for (const QString& c : t.fileColumns)
        if (!named.contains(c))
            throw IslemReddi(QStringLiteral("%1 dosyası eksik: %2 satırı yok.").arg(fileName, c));
    // Changes are applied only after every check has passed, so a failing file leaves current
    // untouched; a later line for the same name wins.
    LayoutRow row = current;
    for (const auto& [name, value] : changes)
        row.set(name, value);
    return row;
}

QByteArray ReadLayoutFile(const QString& path)
{
    QFile f(path);
    // A missing file and one that cannot be opened get separate messages.
    if (!f.exists())
        throw IslemReddi(QStringLiteral("Dosya bulunamadı: %1").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        throw IslemReddi(QStringLiteral("Dosya açılamadı: %1 (%2)").arg(path, f.errorString()));
    return f.readAll();
}

void WriteLayoutFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary and replaces the target only on commit, so a failed or short
    // write leaves the old file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw IslemReddi(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, f.errorString()));
}

} // namespace tornaly::report
