/*
 * Checks a user's report statement and runs it read-only on SQLite or PostgreSQL, keeping the rows
 * it returns. KullaniciSorguDenetle splits the text into tokens, refuses anything but a single
 * SELECT or WITH free of listed writing words, and returns the text without its trailing
 * semicolons. KullaniciSorguCalistir then wraps that text in an outer SELECT whose bound LIMIT is
 * one more than the row limit, so a single extra row shows the list was cut. On SQLite, an
 * authorizer installed by SaltOkunurBaglanti and a read-only statement check back up the text
 * check. On PostgreSQL, the run goes as one pipeline inside a read-only transaction under a
 * separate role. SorguIptal is shared with the thread that cancels: baglan and ayril bracket each
 * run, and iptal interrupts whatever handle is attached. KullaniciSatirlari keeps SQLite rows as
 * typed cells over one text buffer, and keeps a PostgreSQL result to read from on demand.
 */
#include "reports/userdefined/KullaniciSorgu.h"

#include "db/ReadOnlyOpen.h"
#include "guard/IslemReddi.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlDriver>

#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace tornaly::reports {

namespace {

const QString kSorguBos = QStringLiteral("Sorgu metni boş.");
const QString kTekSelect = QStringLiteral("Kullanıcı tanımlı raporlar yalnızca tek bir SELECT sorgusu çalıştırır.");
const QString kIkinciKomut = QStringLiteral("Tek bir sorgu yazınız: ikinci bir komut çalıştırılamaz.");
// %1 is filled with the refused word in upper case.
const QString kYalnizOkur = QStringLiteral("Kullanıcı tanımlı raporlar yalnızca okur: \"%1\" kullanılamaz.");
const QString kSifreler = QStringLiteral("Kullanıcı şifreleri (RIGHTS.USER_PASS) raporlarda okunamaz.");
const QString kIptal = QStringLiteral("Sorgu iptal edildi.");
const QString kCalismadi = QStringLiteral("Sorgu çalıştırılamadı:\n%1");

// Words that make a statement write, and functions that write, change the
// session's role or run a text as SQL (which would pass the text check).
const QSet<QString>& yazanKelimeler()
{
    // Matched against the lower-cased words of sorguParcalari and against the function names
    // passed to the SQLite authorizer. Since quoted names are lower-cased as well, a table or
    // column named with one of these words, such as "copy", is also refused by the text check.
    static const QSet<QString> s{
        QStringLiteral("insert"),  QStringLiteral("update"),  QStringLiteral("delete"),  QStringLiteral("drop"),
        QStringLiteral("create"),  QStringLiteral("alter"),   QStringLiteral("truncate"), QStringLiteral("merge"),
        QStringLiteral("grant"),   QStringLiteral("revoke"),  QStringLiteral("attach"),  QStringLiteral("detach"),
        QStringLiteral("pragma"),  QStringLiteral("vacuum"),  QStringLiteral("reindex"), QStringLiteral("copy"),
        QStringLiteral("nextval"), QStringLiteral("setval"),  QStringLiteral("set_config"),
        QStringLiteral("query_to_xml"), QStringLiteral("query_to_xmlschema"),
        QStringLiteral("query_to_xml_and_xmlschema"), QStringLiteral("cursor_to_xml"),
        QStringLiteral("cursor_to_xmlschema"), QStringLiteral("table_to_xml"), QStringLiteral("table_to_xmlschema"),
        QStringLiteral("table_to_xml_and_xmlschema"), QStringLiteral("schema_to_xml"),
        QStringLiteral("schema_to_xmlschema"), QStringLiteral("schema_to_xml_and_xmlschema"),
        QStringLiteral("database_to_xml"), QStringLiteral("database_to_xmlschema"),
        QStringLiteral("database_to_xml_and_xmlschema"), QStringLiteral("ts_stat"), QStringLiteral("ts_rewrite"),
        QStringLiteral("lo_import"), QStringLiteral("lo_export"), QStringLiteral("pg_read_file"),
        QStringLiteral("pg_read_binary_file"), QStringLiteral("pg_terminate_backend"),
        QStringLiteral("pg_cancel_backend"), QStringLiteral("pg_reload_conf"), QStringLiteral("load_extension"),
        QStringLiteral("clog_kullanici_ayarla"), QStringLiteral("fts3_tokenizer")};
    return s;
}

// kelime is false for signs and for strings and dollar bodies. Those are recorded as a single "'",
// so their contents are never checked for words. bas is the token's offset in the original text;
// KullaniciSorguDenetle uses it to cut off trailing semicolons.
struct SorguParcasi {
    bool kelime = false; // a name or keyword (quoted names as written, lower case)
    QString metin;
    qsizetype bas = 0;
};

// isLetterOrNumber also accepts non-ASCII letters such as ş, and '$' keeps names like a$b as one
// word.
bool adHarfi(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Splits a statement into words and signs, skipping comments, strings and
// dollar-quoted bodies. Unicode-escaped names are refused: the check could
// not read them.
QList<SorguParcasi> sorguParcalari(const QString& s)
{
    QList<SorguParcasi> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Returns the index of the closing character, searching from `from`. With ciftKacis, a doubled
    // closing character is an escape and is skipped: in 'it''s' the search passes '' and stops at
    // the final quote. If the character never appears, it throws.
    auto kapat = [&](QChar son, qsizetype from, bool ciftKacis) {
        qsizetype j = from;
        while (j < n) {
            if (s.at(j) == son) {
                if (ciftKacis && j + 1 < n && s.at(j + 1) == son) {
                    j += 2;
                    continue;
                }
                return j;
            }
            ++j;
        }
        throw IslemReddi(QStringLiteral("Sorguda kapanmamış bir tırnak ya da açıklama var."));
    };
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            // The newline itself is left for the space branch, and a comment at the very end of
            // the text simply ends the scan.
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            int derinlik = 1;
            i += 2;
            while (i < n && derinlik > 0) {
                if (s.at(i) == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
                    // PostgreSQL nests comments, SQLite does not.
                    throw IslemReddi(QStringLiteral("Sorguda iç içe açıklama (/* /* */ */) kullanılamaz."));
                } else if (s.at(i) == QLatin1Char('*') && i + 1 < n && s.at(i + 1) == QLatin1Char('/')) {
                    --derinlik;
                    i += 2;
                } else {
                    ++i;
                }
            }
            if (derinlik > 0)
                throw IslemReddi(QStringLiteral("Sorguda kapanmamış bir tırnak ya da açıklama var."));
        } else if ((c == QLatin1Char('u') || c == QLatin1Char('U')) && i + 2 < n && s.at(i + 1) == QLatin1Char('&')
                   && (s.at(i + 2) == QLatin1Char('"') || s.at(i + 2) == QLatin1Char('\''))) {
            throw IslemReddi(QStringLiteral("Sorguda Unicode kaçışlı (U&) adlar ve metinler kullanılamaz."));
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && i + 1 < n && s.at(i + 1) == QLatin1Char('\'')
                   && (i == 0 || !adHarfi(s.at(i - 1)))) {
            // PostgreSQL's escape string.
            qsizetype j = i + 2;
            for (;;) {
                if (j >= n)
                    throw IslemReddi(QStringLiteral("Sorguda kapanmamış bir tırnak ya da açıklama var."));
                if (s.at(j) == QLatin1Char('\\')) {
                    // Engines read a backslash in E'...' differently: the check
                    // could not tell where such a text ends.
                    throw IslemReddi(QStringLiteral("Sorguda ters bölü kaçışlı metin (E'...') kullanılamaz."));
                } else if (s.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && s.at(j + 1) == QLatin1Char('\''))
                        j += 2;
                    else
                        break;
                } else {
                    ++j;
                }
            }
            // The whole escape string becomes one "'" token, so its contents are not checked.
            out.append({false, QStringLiteral("'"), i});
            i = j + 1;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype j = kapat(QLatin1Char('\''), i + 1, true);
            // An ordinary string becomes one "'" token; doubled quotes inside it are passed over
            // by kapat.
            out.append({false, QStringLiteral("'"), i});
            i = j + 1;
        } else if (c == QLatin1Char('`') || c == QLatin1Char('[')) {
            // SQLite reads these as quoted names, PostgreSQL "[" as code: the
            // check could not read both the same way.
            throw IslemReddi(QStringLiteral("Sorguda [ ] ya da ` ` içinde ad yazılamaz; adları çift tırnakla yazınız."));
        } else if (c == QLatin1Char('"')) {
            const QChar son = c;
            const qsizetype j = kapat(son, i + 1, true);
            // Doubled quotes are undone and the name is lower-cased, so "DELETE" becomes delete
            // and is checked like the bare word.
            QString ad = s.mid(i + 1, j - i - 1);
            ad.replace(QString(2, son), QString(son));
            out.append({true, ad.toLower(), i});
            i = j + 1;
        } else if (c == QLatin1Char('$') && (i == 0 || !adHarfi(s.at(i - 1)))) {
            // A dollar-quoted body ($$...$$ or $tag$...$tag$); "$1" is a parameter.
            qsizetype j = i + 1;
            // A tag is letters, digits and '_', and may not start with a digit. "$1" therefore
            // ends the scan at once and falls through to the else branch: a "$" sign, followed by
            // the word "1".
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')) && !(j == i + 1 && s.at(j).isDigit()))
                ++j;
            if (j < n && s.at(j) == QLatin1Char('$')) {
                const QString etiket = s.mid(i, j - i + 1);
                // The body ends at the next occurrence of the same tag: $q$ ... $q$ skips
                // everything between the two.
                const qsizetype son = s.indexOf(etiket, j + 1);
                if (son < 0)
                    throw IslemReddi(QStringLiteral("Sorguda kapanmamış bir tırnak ya da açıklama var."));
                out.append({false, QStringLiteral("'"), i});
                i = son + etiket.size();
            } else {
                out.append({false, QString(c), i});
                ++i;
            }
        } else if (adHarfi(c)) {
            qsizetype j = i;
            while (j < n && adHarfi(s.at(j)))
                ++j;
            // A bare word is lower-cased, so SELECT, Select and select all match the lists.
            out.append({true, s.mid(i, j - i).toLower(), i});
            i = j;
        } else {
            out.append({false, QString(c), i});
            ++i;
        }
    }
    return out;
}

// The denial of the SQLite authorizer, read by the thread that prepared.
thread_local QString t_sqliteRed;
// Our own transaction control on the reading connection.
thread_local bool t_kendiIslemimiz = false;

// Compares case-insensitively; a null name never matches.
bool ayni(const char* a, const char* b) { return a && sqlite3_stricmp(a, b) == 0; }

// Works as an allow-list. SELECT and recursive parts are allowed. Reads are allowed except the
// RIGHTS.USER_PASS column. Functions are allowed unless they appear in the word list. Transactions
// pass only while t_kendiIslemimiz is set. Every other action is denied with the generic read-only
// message.
int sqliteOkumaYetkisi(void*, int action, const char* a, const char* b, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_TRANSACTION:
        if (t_kendiIslemimiz)
            return SQLITE_OK;
        break;
    case SQLITE_READ:
        if (ayni(a, "RIGHTS") && ayni(b, "USER_PASS")) {
            t_sqliteRed = kSifreler;
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        if (b && yazanKelimeler().contains(QString::fromUtf8(b).toLower())) {
            t_sqliteRed = kYalnizOkur.arg(QString::fromUtf8(b).toUpper());
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    default:
        break;
    }
    t_sqliteRed = QStringLiteral("Kullanıcı tanımlı raporlar yalnızca okur; bu komut çalıştırılamaz.");
    return SQLITE_DENY;
}

template <typename T>
T* surucuTutamaci(const Db& db, const char* tur)
{
    // The QVariant must hold a T* under the type name tur or "pg_conn*". An invalid variant,
    // another type name or a null pointer throws as a closed connection.
    const QVariant v = db.sql().driver()->handle();
    // libpq's handle may be named by its struct ("pg_conn*").
    if (!v.isValid() || (qstrcmp(v.typeName(), tur) != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0)
        || !*static_cast<T* const*>(v.constData()))
        throw IslemReddi(QStringLiteral("Veritabanı bağlantısı açık değil."));
    return *static_cast<T* const*>(v.constData());
}

int sqliteAdim(void* p)
{
    // Runs on the stepping thread. A nonzero return makes SQLite stop the step with
    // SQLITE_INTERRUPT.
    auto* iptal = static_cast<SorguIptal*>(p);
    iptal->adim();
    return iptal->istendi() ? 1 : 0;
}

void sqliteKomut(sqlite3* h, const char* komut)
{
    // The flag is set only for this call and is cleared before the error is looked at. SQLite's
    // message is freed before the throw.
    t_kendiIslemimiz = true;
    char* hata = nullptr;
    const int rc = sqlite3_exec(h, komut, nullptr, nullptr, &hata);
    t_kendiIslemimiz = false;
    const QString metin = QString::fromUtf8(hata ? hata : "");
    sqlite3_free(hata);
    if (rc != SQLITE_OK)
        throw IslemReddi(kCalismadi.arg(metin));
}

// Wrapping the user's text as a subquery makes it one query expression and keeps the LIMIT outside
// its reach. The caller appends the placeholder. For example, "select a from t -- x" becomes
// "SELECT * FROM (\nselect a from t -- x\n) rb_sorgu LIMIT ?".
QString sarili(const QString& statement)
{
    // The line breaks keep a closing "--" comment of the statement inside it.
    return QStringLiteral("SELECT * FROM (\n") + statement + QStringLiteral("\n) rb_sorgu LIMIT ");
}

// Attaches the cancel target for the run's lifetime and detaches it in the destructor, even on a
// throw, so iptal never reaches a handle after the run returns. A null iptal does nothing.
struct IptalBagi {
    SorguIptal* iptal;
    IptalBagi(SorguIptal* i, Backend b, void* h) : iptal(i)
    {
        if (iptal)
            iptal->baglan(b, h);
    }
    ~IptalBagi()
    {
        if (iptal)
            iptal->ayril();
    }
};

KullaniciSorguSonucu sqliteCalistir(const Db& okuyucu, const QString& statement, int limit, SorguIptal* iptal)
{
    sqlite3* h = surucuTutamaci<sqlite3>(okuyucu, "sqlite3*");
    KullaniciSorguSonucu out;
    // All the reads then see one snapshot. Bitir is declared only after BEGIN succeeds, so a
    // failed BEGIN leaves nothing to roll back.
    sqliteKomut(h, "BEGIN");
    // The destructor finalizes the statement, removes the progress handler, then rolls back with
    // the transaction flag set. That rollback also ends the transaction when the run succeeds.
    struct Bitir {
        sqlite3* h;
        sqlite3_stmt* st = nullptr;
        ~Bitir()
        {
            sqlite3_finalize(st);
            sqlite3_progress_handler(h, 0, nullptr, nullptr);
            t_kendiIslemimiz = true;
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            t_kendiIslemimiz = false;
        }
    } bitir{h};
    // The "?" becomes parameter 1, the row limit.
    const QByteArray sql = (sarili(statement) + QStringLiteral("?")).toUtf8();
    const char* kalan = nullptr;
    t_sqliteRed.clear();
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &bitir.st, &kalan) != SQLITE_OK)
        throw IslemReddi(t_sqliteRed.isEmpty() ? kCalismadi.arg(QString::fromUtf8(sqlite3_errmsg(h))) : t_sqliteRed);
    // kalan points just past the first statement. Only whitespace may follow it, so any other text
    // is a second statement.
    while (kalan && *kalan && (*kalan == ' ' || *kalan == '\n' || *kalan == '\t' || *kalan == '\r'))
        ++kalan;
    if (!bitir.st || (kalan && *kalan))
        throw IslemReddi(kIkinciKomut);
    // A second check after the authorizer: a statement that SQLite says would write is refused.
    if (!sqlite3_stmt_readonly(bitir.st))
        throw IslemReddi(QStringLiteral("Kullanıcı tanımlı raporlar yalnızca okur; bu komut çalıştırılamaz."));
    // Computed as a 64-bit value, so a limit of INT_MAX cannot overflow. The one extra row is how
    // a cut list is detected.
    sqlite3_bind_int64(bitir.st, 1, sqlite3_int64(limit) + 1);
    const int kolon = sqlite3_column_count(bitir.st);
    for (int c = 0; c < kolon; ++c)
        out.alanlar << QString::fromUtf8(sqlite3_column_name(bitir.st, c));
    IptalBagi bag(iptal, Backend::SQLite, h);
    if (iptal) {
        // A cancel requested before baglan had no handle to interrupt, so it is caught here before
        // stepping starts.
        if (iptal->istendi())
            throw IslemReddi(kIptal);
        // The handler runs every 1000 virtual machine instructions, calling the hook and checking
        // the request.
        sqlite3_progress_handler(h, 1000, &sqliteAdim, iptal);
    }
    // Values of an unprotected connection's columns are read directly only
    // where the connection keeps no mutex (the engine's own rule for them).
    const bool degerle = sqlite3_db_mutex(h) == nullptr;
    std::vector<bool> tarihler(static_cast<size_t>(kolon), false);
    for (int c = 0; c < kolon; ++c) {
        // A column whose declared type contains DATE or TIME, such as DATETIME or TIMESTAMP, is
        // marked so deger turns its text into a date or time.
        const char* tur = sqlite3_column_decltype(bitir.st, c);
        const QByteArray t = QByteArray(tur ? tur : "").toUpper();
        tarihler[size_t(c)] = t.contains("DATE") || t.contains("TIME");
    }
    out.satirlar.basla(kolon, std::move(tarihler));
    // Reserves cells for up to 4096 rows and 16384 bytes of text before the first step.
    out.satirlar.ayir(std::min(limit, 4096), 16384);
    int rc;
    while ((rc = sqlite3_step(bitir.st)) == SQLITE_ROW) {
        // The check comes before the row is stored. With a limit of 2 and three rows, the third
        // row arrives when size is 2, so kesildi is set and that row is never kept.
        if (out.satirlar.size() == limit) {
            out.kesildi = true;
            break;
        }
        out.satirlar.satirAc();
        if (degerle) {
            // A connection without a mutex reads a column's value through one
            // call and its parts without further locking.
            for (int c = 0; c < kolon; ++c) {
                sqlite3_value* v = sqlite3_column_value(bitir.st, c);
                switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER: out.satirlar.tam(sqlite3_value_int64(v)); break;
                case SQLITE_FLOAT: out.satirlar.ondalik(sqlite3_value_double(v)); break;
                case SQLITE_TEXT: {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
                    out.satirlar.metin(t, sqlite3_value_bytes(v));
                    break;
                }
                case SQLITE_BLOB: {
                    const auto* b = static_cast<const char*>(sqlite3_value_blob(v));
                    out.satirlar.ikili(b, sqlite3_value_bytes(v));
                    break;
                }
                default: out.satirlar.bos(); break;
                }
            }
            continue;
        }
        for (int c = 0; c < kolon; ++c) {
            switch (sqlite3_column_type(bitir.st, c)) {
            case SQLITE_INTEGER: out.satirlar.tam(sqlite3_column_int64(bitir.st, c)); break;
            case SQLITE_FLOAT: out.satirlar.ondalik(sqlite3_column_double(bitir.st, c)); break;
            case SQLITE_TEXT:
                out.satirlar.metin(reinterpret_cast<const char*>(sqlite3_column_text(bitir.st, c)),
                                   sqlite3_column_bytes(bitir.st, c));
                break;
            case SQLITE_BLOB:
                out.satirlar.ikili(static_cast<const char*>(sqlite3_column_blob(bitir.st, c)),
                                   sqlite3_column_bytes(bitir.st, c));
                break;
            default: out.satirlar.bos(); break;
            }
        }
    }
    // A cancel wins even when rows were already read, so a partial list is never returned as
    // complete.
    if (rc == SQLITE_INTERRUPT || (iptal && iptal->istendi()))
        throw IslemReddi(kIptal);
    // rc is SQLITE_ROW here only after the loop stopped at the limit.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw IslemReddi(kCalismadi.arg(QString::fromUtf8(sqlite3_errmsg(h))));
    return out;
}

// PostgreSQL's error of a result as the message the user reads.
[[noreturn]] void pgHatasi(PGresult* r, SorguIptal* iptal)
{
    // SQLSTATE and the primary message are read first. Cancellation is checked before any code, so
    // a cancelled run reports the cancel rather than the server's error text.
    const char* kod = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const QString durum = QString::fromLatin1(kod ? kod : "");
    const char* ana = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    const QString metin = QString::fromUtf8(ana ? ana : PQresultErrorMessage(r)).trimmed();
    if (iptal && iptal->istendi())
        throw IslemReddi(kIptal);
    // This code, or 42501 with "set role" in the text, is reported as the reading role missing,
    // naming KullaniciRaporRolu.
    if (durum == QLatin1String("42704")
        || (durum == QLatin1String("42501") && metin.contains(QLatin1String("set role"), Qt::CaseInsensitive)))
        throw IslemReddi(QStringLiteral("Kullanıcı tanımlı raporların okuma rolü (%1) bu veritabanında "
                                        "kurulmamış; sistem yöneticinize başvurunuz.")
                             .arg(QString::fromLatin1(KullaniciRaporRolu)));
    // Any other 42501 gives the passwords message when the server text mentions "rights", and
    // otherwise the server's own text.
    if (durum == QLatin1String("42501"))
        throw IslemReddi(metin.contains(QLatin1String("rights"), Qt::CaseInsensitive)
                             ? kSifreler
                             : QStringLiteral("Kullanıcı tanımlı raporlar bu bilgiyi okuyamaz:\n%1").arg(metin));
    if (durum == QLatin1String("25006"))
        throw IslemReddi(QStringLiteral("Kullanıcı tanımlı raporlar yalnızca okur; bu komut çalıştırılamaz."));
    throw IslemReddi(kCalismadi.arg(metin));
}

KullaniciSorguSonucu pgCalistir(const Db& okuyucu, const QString& statement, int limit, SorguIptal* iptal)
{
    KullaniciSorguSonucu out;
    // Taking the handle sends whatever the connection still holds back.
    PGconn* c = surucuTutamaci<PGconn>(okuyucu, "PGconn*");
    // Attached before the round trip, so a cancel can reach the server while the statement runs.
    IptalBagi bag(iptal, Backend::PostgreSQL, c);
    if (iptal && iptal->istendi())
        throw IslemReddi(kIptal);
    // The read-only transaction, the reading role, the statement and the
    // rollback go in one round trip. Each is a statement of its own on the
    // extended protocol, so the server itself refuses a second statement in
    // the user's text.
    const QByteArray sql = (sarili(statement) + QStringLiteral("$1")).toUtf8();
    // Sent as text; it is one more than the limit, for the same cut detection used on SQLite.
    const QByteArray sinir = QByteArray::number(qlonglong(limit) + 1);
    const char* deger[1] = {sinir.constData()};
    // SET LOCAL lasts only until the ROLLBACK sent in the same pipeline.
    const QByteArray rol = QByteArrayLiteral("SET LOCAL ROLE ") + KullaniciRaporRolu;
    // With no parameter types, the server infers them. Result format 0 asks for text, which
    // pgDegeri parses.
    const auto gonder = [&](const char* komut, int n, const char* const* v) {
        return PQsendQueryParams(c, komut, n, nullptr, v, nullptr, nullptr, 0) == 1;
    };
    if (PQenterPipelineMode(c) != 1)
        throw IslemReddi(kCalismadi.arg(QString::fromUtf8(PQerrorMessage(c)).trimmed()));
    // The && chain stops at the first send that fails, and a false gitti skips reading any
    // answers.
    bool gitti = gonder("BEGIN TRANSACTION READ ONLY", 0, nullptr) && gonder(rol.constData(), 0, nullptr)
        && gonder(sql.constData(), 1, deger) && gonder("ROLLBACK", 0, nullptr) && PQpipelineSync(c) == 1;
    // The answers in order: BEGIN, SET, the statement, ROLLBACK, the sync.
    PGresult* hata = nullptr;
    PGresult* sonuc = nullptr;
    bool bitti = false;
    // Reads exactly four answers. The first fatal error is kept, and later answers of an aborted
    // pipeline are cleared. Only the statement's rows are kept, and bitti is true only when
    // ROLLBACK itself succeeded.
    for (int i = 0; gitti && i < 4; ++i) {
        PGresult* r = PQgetResult(c);
        // A missing answer marks the exchange failed, and the sync loop below is skipped.
        if (!r) {
            gitti = false;
            break;
        }
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_FATAL_ERROR && !hata)
            hata = r;
        else if (i == 2 && st == PGRES_TUPLES_OK)
            sonuc = r;
        else
            PQclear(r);
        if (i == 3)
            bitti = st == PGRES_COMMAND_OK;
        while (PGresult* kalan = PQgetResult(c)) // the NULL that ends each answer
            PQclear(kalan);
    }
    // Reads up to the sync marker, so the connection can leave pipeline mode.
    while (gitti) {
        PGresult* r = PQgetResult(c);
        if (!r)
            break;
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync)
            break;
    }
    PQexitPipelineMode(c);
    // Clears the error result and the row result on every exit path.
    struct Temizle {
        PGresult *a, *b;
        ~Temizle()
        {
            PQclear(a);
            PQclear(b);
        }
    } temizle{hata, sonuc};
    // A failure leaves the transaction open and aborted: it is rolled back.
    if (!bitti && PQtransactionStatus(c) != PQTRANS_IDLE)
        PQclear(PQexec(c, "ROLLBACK"));
    if (hata)
        pgHatasi(hata, iptal);
    if (!gitti || !sonuc) {
        if (iptal && iptal->istendi())
            throw IslemReddi(kIptal);
        throw IslemReddi(kCalismadi.arg(QString::fromUtf8(PQerrorMessage(c)).trimmed()));
    }
    const int kolon = PQnfields(sonuc);
    // Column names are upper-cased.
    for (int k = 0; k < kolon; ++k)
        out.alanlar << QString::fromUtf8(PQfname(sonuc, k)).toUpper();
    const int n = PQntuples(sonuc);
    // One row beyond the limit means the list was cut.
    out.kesildi = n > limit;
    out.satirlar.basla(kolon);
    // Ownership of the result passes to satirlar, so Temizle must not clear it.
    temizle.b = nullptr; // the list keeps the result
    // Only the first min(n, limit) rows are visible; the extra row stays in the result unread.
    out.satirlar.pgSonucu(sonuc, std::min(n, limit));
    return out;
}

} // namespace

namespace {

// PostgreSQL's type numbers (pg_type) of the values read as more than text.
enum PgTur : quint32 {
    PgBool = 16, PgBytea = 17, PgInt8 = 20, PgInt2 = 21, PgInt4 = 23, PgOid = 26, PgFloat4 = 700, PgFloat8 = 701,
    PgDate = 1082, PgTimestamp = 1114, PgTimestampTz = 1184, PgNumeric = 1700
};

// Parses one text-format value by its type number. A bool is true only for 't'. Integer values
// that fail to parse become 0, and numeric values become a double, losing digits beyond its
// precision.
QVariant pgDegeri(quint32 tur, const char* p, qsizetype n)
{
    const QByteArrayView v(p, n);
    switch (tur) {
    case PgBool: return QVariant(n > 0 && *p == 't');
    case PgInt2:
    case PgInt4:
    case PgInt8:
    case PgOid: return QVariant(qlonglong(v.toLongLong()));
    case PgFloat4:
    case PgFloat8:
    case PgNumeric: return QVariant(v.toDouble());
    case PgDate: return QVariant(QDate::fromString(QString::fromLatin1(p, n), Qt::ISODate));
    case PgTimestamp:
    case PgTimestampTz: {
        // "2026-03-01 10:00:00[.123456][+03]": the wall-clock time as stored.
        QString t = QString::fromLatin1(p, std::min<qsizetype>(n, 23));
        if (t.size() > 10)
            t[10] = QLatin1Char('T');
        return QVariant(QDateTime::fromString(t, Qt::ISODateWithMs).isValid()
                            ? QDateTime::fromString(t, Qt::ISODateWithMs)
                            : QDateTime::fromString(t.left(19), Qt::ISODate));
    }
    case PgBytea:
        // The "\x" hex form is decoded; a value in any other form is kept as raw bytes.
        return QVariant(v.startsWith("\\x") ? QByteArray::fromHex(QByteArray(p + 2, n - 2)) : QByteArray(p, n));
    // Every other type is returned as UTF-8 text.
    default: return QVariant(QString::fromUtf8(p, n));
    }
}

} // namespace

// Clears all rows first, then sets the column count and the per-column date flags.
void KullaniciSatirlari::basla(int kolon, std::vector<bool> tarihKolonlari)
{
    clear();
    m_kolon = kolon;
    m_tarih = std::move(tarihKolonlari);
}

void KullaniciSatirlari::pgSonucu(pg_result* sonuc, qsizetype satir)
{
    // Owns the result; PQclear runs when clear() resets the pointer or the last owner goes. satir
    // is the number of rows deger may read.
    m_pg.reset(sonuc, [](pg_result* r) { PQclear(r); });
    m_satir = satir;
}

void KullaniciSatirlari::ayir(qsizetype satir, qsizetype bayt)
{
    // Reserves cells in row-major order. The text buffer only grows and is never shrunk here.
    m_hucre.reserve(size_t(satir * m_kolon));
    if (m_metin.size() < bayt)
        m_metin.resize(bayt);
}

// Keeps m_kolon, m_tarih and the text buffer: only the fill mark is reset, so the buffer is reused
// by the next run.
void KullaniciSatirlari::clear()
{
    m_satir = 0;
    m_hucre.clear();
    m_dolu = 0;
    m_pg.reset();
}

QVariant KullaniciSatirlari::deger(qsizetype satir, int kolon) const
{
    // Out-of-range requests return an invalid QVariant and never throw.
    if (satir < 0 || satir >= m_satir || kolon < 0 || kolon >= m_kolon)
        return {};
    // A PostgreSQL value is converted from the kept result on each call; nothing is cached.
    if (m_pg) {
        PGresult* r = m_pg.get();
        if (PQgetisnull(r, int(satir), kolon))
            return {};
        return pgDegeri(PQftype(r, kolon), PQgetvalue(r, int(satir), kolon), PQgetlength(r, int(satir), kolon));
    }
    // Cells are row-major: with 3 columns, row 2 column 1 is cell 7.
    const Hucre& h = m_hucre[size_t(satir * m_kolon + kolon)];
    const auto metin = [&] { return m_metin.constData() + h.i; };
    switch (h.tur) {
    case Tur::Bos: return {};
    case Tur::Tam: return QVariant(qlonglong(h.i));
    case Tur::Ondalik: return QVariant(h.d);
    case Tur::Metin:
        // In a date column, text longer than 19 characters is tried as a moment with milliseconds,
        // shorter text without them. A value holding only a day becomes that day's start, and
        // anything else stays as text.
        if (size_t(kolon) < m_tarih.size() && m_tarih[size_t(kolon)]) {
            // "2026-03-01 10:00:00.000" as the layer stores a moment.
            QString t = QString::fromLatin1(metin(), std::min<qsizetype>(h.uzunluk, 23));
            if (t.size() > 10)
                t[10] = QLatin1Char('T');
            const QDateTime an = QDateTime::fromString(t, t.size() > 19 ? Qt::ISODateWithMs : Qt::ISODate);
            if (an.isValid())
                return QVariant(an);
            const QDate gun = QDate::fromString(t.left(10), Qt::ISODate);
            if (gun.isValid())
                return QVariant(gun.startOfDay());
        }
        return QVariant(QString::fromUtf8(metin(), h.uzunluk));
    case Tur::Ikili: return QVariant(QByteArray(metin(), h.uzunluk));
    }
    return {};
}

QVector<QVariant> KullaniciSatirlari::value(qsizetype satir) const
{
    QVector<QVariant> out;
    // An out-of-range row returns an empty vector rather than a row of nulls.
    if (satir < 0 || satir >= m_satir)
        return out;
    out.reserve(m_kolon);
    for (int c = 0; c < m_kolon; ++c)
        out.append(deger(satir, c));
    return out;
}

// Copies every row into QVariants; the printing code uses this for its record source.
QVector<QVector<QVariant>> KullaniciSatirlari::degerler() const
{
    QVector<QVector<QVariant>> out;
    out.reserve(m_satir);
    for (qsizetype r = 0; r < m_satir; ++r)
        out.append(value(r));
    return out;
}

QString KullaniciSorguDenetle(const QString& statement)
{
    // Semicolons at the end are dropped first. For "select 1;;", son becomes 2. A text holding
    // only comments leaves son at 0 and is refused as empty.
    const QList<SorguParcasi> p = sorguParcalari(statement);
    qsizetype son = p.size();
    while (son > 0 && !p.at(son - 1).kelime && p.at(son - 1).metin == QLatin1String(";"))
        --son;
    if (son == 0)
        throw IslemReddi(kSorguBos);
    // The first token must be the word select or with, so text starting with "(" or a string is
    // refused.
    if (!p.first().kelime || (p.first().metin != QLatin1String("select") && p.first().metin != QLatin1String("with")))
        throw IslemReddi(kTekSelect);
    for (qsizetype i = 0; i < son; ++i) {
        const SorguParcasi& t = p.at(i);
        if (!t.kelime && t.metin == QLatin1String(";"))
            throw IslemReddi(kIkinciKomut);
        if (t.kelime && yazanKelimeler().contains(t.metin))
            throw IslemReddi(kYalnizOkur.arg(t.metin.toUpper()));
    }
    // The text is cut at the first trailing semicolon and trimmed. "select 1; -- x" therefore
    // returns "select 1", dropping the comment after the semicolon as well.
    return son < p.size() ? statement.left(p.at(son).bas).trimmed() : statement.trimmed();
}

void SorguIptal::iptal()
{
    // The flag is set before the mutex is taken, so the running thread's checks see the request
    // even while baglan or ayril holds the lock.
    m_istendi = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_sqlite)
        sqlite3_interrupt(static_cast<sqlite3*>(m_sqlite));
    if (m_pgIptal) {
        char hata[256];
        // PQcancel's error text is written to a local buffer and not used.
        PQcancel(static_cast<PGcancel*>(m_pgIptal), hata, int(sizeof hata));
    }
}

void SorguIptal::baglan(Backend backend, void* handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_backend = backend;
    // SQLite keeps the connection handle itself, while PostgreSQL keeps a cancel object taken from
    // the connection.
    if (backend == Backend::SQLite)
        m_sqlite = handle;
    else
        m_pgIptal = PQgetCancel(static_cast<PGconn*>(handle));
}

void SorguIptal::ayril()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sqlite = nullptr;
    // The cancel object is freed under the same mutex iptal uses, so iptal never touches a freed
    // object.
    if (m_pgIptal)
        PQfreeCancel(static_cast<PGcancel*>(m_pgIptal));
    m_pgIptal = nullptr;
}

void SorguIptal::adim()
{
    // Runs from SQLite's progress handler on the thread running the statement.
    if (m_kanca)
        m_kanca();
}

Db SaltOkunurBaglanti(const Db& db, const QString& name)
{
    // Copies the caller's profile and requires that the database already exist.
    ConnectionProfile p = db.profile();
    p.mustExist = true;
    if (p.backend == Backend::PostgreSQL)
        p.lockTimeoutMs = 0; // a report waits for a held table until it is cancelled
    Db okuyucu = OpenReadOnly(p, name);
    if (p.backend == Backend::SQLite)
        sqlite3_set_authorizer(surucuTutamaci<sqlite3>(okuyucu, "sqlite3*"), &sqliteOkumaYetkisi, nullptr);
    return okuyucu;
}

KullaniciSorguSonucu KullaniciSorguCalistir(const Db& okuyucu, const QString& statement, int limit, SorguIptal* iptal)
{
    // A SQLite connection whose main database is not open read-only is refused before any check
    // runs.
    if (okuyucu.backend() == Backend::SQLite && sqlite3_db_readonly(surucuTutamaci<sqlite3>(okuyucu, "sqlite3*"), "main") != 1)
        throw IslemReddi(QStringLiteral("Kullanıcı tanımlı raporlar yalnızca okuma bağlantısında çalışır."));
    if (limit < 1)
        throw IslemReddi(QStringLiteral("Satır sınırı en az 1 olmalıdır."));
    // The checked and trimmed text is what runs. Any backend other than SQLite takes the
    // PostgreSQL path.
    const QString metin = KullaniciSorguDenetle(statement);
    return okuyucu.backend() == Backend::SQLite ? sqliteCalistir(okuyucu, metin, limit, iptal)
                                                : pgCalistir(okuyucu, metin, limit, iptal);
}

} // namespace tornaly::reports
