#include "db/Database.h"
#include "db/BoundColumns.h"
#include "db/PrivateFile.h"
#include "db/ReadOnlyOpen.h"
#include "db/ClosingNotice.h"
#include "db/KayitBildirimi.h"
#include "db/ConnectionAdvice.h"
#include "db/Dialect.h"
#include "db/Statement.h"
#include "db/StatementWatch.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <atomic>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

#include <sqlite3.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tornaly {

struct Db::State {
    QString name;
    ConnectionProfile profile;
    Dialect dialect{Backend::SQLite};
    int txDepth = 0;
    std::unique_ptr<StatementCache> statements;
    // The declared sizes of the text columns of the tables this connection
    // wrote, by table (upper case) and column (upper case); forgotten with
    // the kept statements when the connection changes its schema.
    QHash<QString, QHash<QString, int>> columnSizes;
    ~State();
};

// Answers about the schema (does a table or a column exist) are asked on
// every save: each connection keeps them until it changes its own schema
// (CREATE, ALTER, DROP) or rolls work back. A table another workstation makes
// meanwhile is seen from the next connection on; schema upgrades run before
// the workstations connect. Kept by the connection's dialect, which lives
// as long as the connection.
namespace {
QMutex g_catalogueMutex;
QHash<const Dialect*, QHash<QString, bool>>& catalogues()
{
    // Never destroyed: connections left open are closed by the registry's own
    // end at process exit, which may come after this table's.
    static auto* c = new QHash<const Dialect*, QHash<QString, bool>>;
    return *c;
}
} // namespace

std::optional<bool> CatalogueAnswer(const Dialect* connection, const QString& question)
{
    QMutexLocker lock(&g_catalogueMutex);
    const auto c = catalogues().constFind(connection);
    if (c == catalogues().constEnd())
        return std::nullopt;
    const auto it = c->constFind(question);
    return it == c->constEnd() ? std::nullopt : std::optional<bool>(*it);
}

void KeepCatalogueAnswer(const Dialect* connection, const QString& question, bool answer)
{
    QMutexLocker lock(&g_catalogueMutex);
    catalogues()[connection].insert(question, answer);
}

void ForgetCatalogueAnswers(const Dialect* connection)
{
    QMutexLocker lock(&g_catalogueMutex);
    catalogues().remove(connection);
}

Db::State::~State()
{
    ForgetCatalogueAnswers(&dialect);
}

namespace {

QMutex g_registryMutex;
QHash<QString, std::shared_ptr<Db::State>>& registry()
{
    static QHash<QString, std::shared_ptr<Db::State>> r;
    return r;
}

// The Turkish case of one character as UTF-8, for every character below
// U+0250 (the Latin letters names are written in), worked out once by the
// same rules as Dialect::turkishUpper/turkishLower: a name then folds a byte
// or two at a time, without a text of its own. Upper-casing needs no context,
// so a text's case is its characters' cases one after another.
struct CaseOf {
    char bytes[7];
    quint8 length;
};
constexpr char32_t kTableEnd = 0x250;
constexpr quint8 kLongWay = 0xFF; // a case too long for the table
struct CaseTable {
    CaseOf upper[kTableEnd];
    CaseOf lower[kTableEnd];
};

const CaseTable& caseTable()
{
    static const CaseTable* table = [] {
        auto* t = new CaseTable;
        for (char32_t c = 0; c < kTableEnd; ++c) {
            const QString one = QString::fromUcs4(&c, 1);
            const QByteArray up = Dialect::turkishUpper(one).toUtf8();
            const QByteArray low = Dialect::turkishLower(one).toUtf8();
            // At most twice the character's own bytes, which the buffer allows for.
            const qsizetype most = c < 0x80 ? 2 : 4;
            const auto keep = [most](CaseOf& to, const QByteArray& from) {
                to.length = from.size() <= most ? quint8(from.size()) : kLongWay;
                if (to.length != kLongWay)
                    std::memcpy(to.bytes, from.constData(), size_t(from.size()));
            };
            keep(t->upper[c], up);
            keep(t->lower[c], low);
        }
        return t;
    }();
    return *table;
}

// Folds UTF-8 through the table into `out` (room for twice the bytes: no
// case in the table is longer than twice its character); the length written,
// or -1 when the text holds a character past the table or bytes that are no
// UTF-8, which the caller folds the long way.
qint64 foldByTable(const unsigned char* s, int n, const CaseOf* map, char* out)
{
    char* o = out;
    for (int i = 0; i < n;) {
        const unsigned char c = s[i];
        char32_t point;
        if (c < 0x80) {
            point = c;
            ++i;
        } else if (c >= 0xC2 && c <= 0xC9 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            point = (char32_t(c & 0x1F) << 6) | char32_t(s[i + 1] & 0x3F);
            if (point >= kTableEnd)
                return -1;
            i += 2;
        } else {
            return -1;
        }
        const CaseOf& to = map[point];
        if (to.length == kLongWay)
            return -1;
        std::memcpy(o, to.bytes, sizeof to.bytes);
        o += to.length;
    }
    return o - out;
}

void sqliteTurkishCase(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool upper)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    const CaseTable& table = caseTable();
    // The result is written where SQLite keeps it: a search folds every name
    // of a table, each without a copy. (The table's cases copy whole slots.)
    if (auto* out = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(n) * 2 + sizeof(CaseOf::bytes)))) {
        const qint64 length = foldByTable(text, n, upper ? table.upper : table.lower, out);
        if (length >= 0) {
            sqlite3_result_text64(ctx, out, sqlite3_uint64(length), sqlite3_free, SQLITE_UTF8);
            return;
        }
        sqlite3_free(out);
    }
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(text), n);
    const QByteArray out = (upper ? Dialect::turkishUpper(s) : Dialect::turkishLower(s)).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void sqliteTrUpper(sqlite3_context* ctx, int argc, sqlite3_value** argv) { sqliteTurkishCase(ctx, argc, argv, true); }
void sqliteTrLower(sqlite3_context* ctx, int argc, sqlite3_value** argv) { sqliteTurkishCase(ctx, argc, argv, false); }

// The user the change-history triggers record, kept per connection: every
// workstation has its own connection to the shared file.
void sqliteHistoryUser(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* user = static_cast<const QByteArray*>(sqlite3_user_data(ctx));
    sqlite3_result_text(ctx, user->constData(), int(user->size()), SQLITE_TRANSIENT);
}

void sqliteSetHistoryUser(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* user = static_cast<QByteArray*>(sqlite3_user_data(ctx));
    if (argc == 1 && sqlite3_value_type(argv[0]) != SQLITE_NULL)
        *user = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    else
        user->clear();
    sqlite3_result_null(ctx);
}

void deleteHistoryUser(void* p) { delete static_cast<QByteArray*>(p); }

// SQLite's TURKCE collation: the Turkish alphabet's order as the ICU
// collation PostgreSQL sorts by (and the grids' own sorts) gives it, ties
// broken by the bytes, so that only identical texts are equal (a keyset
// page's "=" and "<" agree). One collator per connection.
QCollator* newTurkishCollator()
{
    return new QCollator(QLocale(QLocale::Turkish, QLocale::Turkey));
}

int sqliteTurkishCompare(void* collator, int na, const void* a, int nb, const void* b)
{
    const auto decode = [](const void* p, int n, QVarLengthArray<QChar, 128>& out) {
        out.resize(n); // UTF-16 takes no more units than UTF-8 takes bytes
        QStringDecoder utf8(QStringDecoder::Utf8);
        QChar* end = utf8.appendToBuffer(out.data(), QByteArrayView(static_cast<const char*>(p), n));
        return QStringView(out.data(), end - out.data());
    };
    QVarLengthArray<QChar, 128> x, y;
    if (const int r = static_cast<const QCollator*>(collator)->compare(decode(a, na, x), decode(b, nb, y)))
        return r;
    if (const int r = std::memcmp(a, b, size_t(std::min(na, nb))))
        return r;
    return na < nb ? -1 : na > nb ? 1 : 0;
}

void deleteTurkishCollator(void* p) { delete static_cast<QCollator*>(p); }

void registerSqliteFunctions(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* h = *static_cast<sqlite3* const*>(v.data());
    if (!h)
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "TR_UPPER", 1, flags, nullptr, sqliteTrUpper, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "TR_LOWER", 1, flags, nullptr, sqliteTrLower, nullptr, nullptr, nullptr);
    // (A failed registration leaves the collator to us.)
    QCollator* collator = newTurkishCollator();
    if (sqlite3_create_collation_v2(h, "TURKCE", SQLITE_UTF8, collator, sqliteTurkishCompare, deleteTurkishCollator)
        != SQLITE_OK)
        delete collator;
    // The getter is freed with the connection; the setter shares its slot and
    // may only be called directly, never from a trigger or view.
    // (A failed registration frees the slot itself.)
    auto* user = new QByteArray;
    if (sqlite3_create_function_v2(h, "CLOG_KULLANICI", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, user, sqliteHistoryUser,
                                   nullptr, nullptr, deleteHistoryUser) == SQLITE_OK)
        sqlite3_create_function_v2(h, "CLOG_KULLANICI_AYARLA", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, user,
                                   sqliteSetHistoryUser, nullptr, nullptr, nullptr);
}

void runSetup(QSqlDatabase& db, const QString& statement, Backend backend)
{
    QSqlQuery q(db);
    if (!q.exec(statement))
        throwDbError(q.lastError(), backend, statement);
}

QString quoteOption(const QString& v)
{
    QString s = v;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    s.replace(QLatin1Char(';'), QLatin1Char(' '));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace

namespace {
// SQLite frees a savepoint's page bitmaps and statement journal on every
// RELEASE, and a document save nests one per ledger writer. With glibc's
// default 128 KiB trim threshold each of those frees handed the top of the
// heap back to the kernel and the next statement took it again: a brk pair
// and a TLB flush on every core per savepoint, two thirds of a save's CPU
// time. A fixed threshold keeps that memory in the process; fixing it turns
// off glibc's own raising of the mmap threshold, so that is set as well
// (blocks up to 4 MiB, COPY buffers among them, stay in the heap).
void keepHeapTop()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

// Every timestamp read becomes a local QDateTime, which asks mktime for the
// offset; with TZ unset glibc reads /etc/localtime's status again on every
// call (a system call per value, a third of a list page's time). Naming the
// same zone file lets it keep what it read. Set once, before the first
// connection reads anything; a TZ the user or a test gave is left alone.
void keepLocalZone()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
            qputenv("TZ", ":/etc/localtime");
    });
#endif
}
} // namespace

namespace {
// Set while OpenReadOnly opens its connection.
thread_local bool t_readOnlyOpen = false;
} // namespace

Db OpenReadOnly(const ConnectionProfile& profile, const QString& name)
{
    t_readOnlyOpen = true;
    struct Reset {
        ~Reset() { t_readOnlyOpen = false; }
    } reset;
    return Db::open(profile, name);
}

Db Db::open(const ConnectionProfile& profile, const QString& name)
{
    keepHeapTop();
    keepLocalZone();
    close(name);
    auto state = std::make_shared<State>();
    state->name = name;
    state->profile = profile;
    state->dialect = Dialect(profile.backend);

    QSqlDatabase db;
    if (profile.backend == Backend::SQLite) {
        if (profile.filePath.isEmpty())
            throw DbError(DbError::Kind::ConnectionFailed,
                          QStringLiteral("Veritabanı dosyası belirtilmemiş ya da veri klasörünün dışında."));
        const QFileInfo fi(profile.filePath);
        if (profile.mustExist && !fi.isFile())
            throw DbError(DbError::Kind::ConnectionFailed,
                          QStringLiteral("Veritabanı dosyası bulunamadı: %1. Şirket seçimini ve bağlantı "
                                         "ayarlarındaki veri klasörünü kontrol ediniz.")
                              .arg(QDir::toNativeSeparators(profile.filePath)));
        if (!fi.absoluteDir().exists())
            QDir().mkpath(fi.absolutePath());
        // SQLite would make a new file readable by everyone (and its journal
        // files after it): an empty file of the owner's alone is a database to it.
        if (!t_readOnlyOpen && !fi.exists())
            CreatePrivateFile(profile.filePath);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(profile.filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(profile.lockTimeoutMs)
                             + (t_readOnlyOpen ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(profile.host);
        db.setPort(profile.port);
        db.setDatabaseName(profile.database);
        db.setUserName(profile.user);
        db.setPassword(profile.password);
        QString opts = QStringLiteral("connect_timeout=%1").arg(qMax(1, profile.connectTimeoutS));
        if (!profile.applicationName.isEmpty())
            opts += QStringLiteral(";application_name=") + quoteOption(profile.applicationName.left(63));
        db.setConnectOptions(opts);
    }

    if (!db.open()) {
        const QSqlError err = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(DbError::Kind::ConnectionFailed, ConnectionFailureText(profile, err.text()),
                      err.nativeErrorCode());
    }

    try {
        if (profile.backend == Backend::SQLite) {
            // A read-only file keeps the journal mode its writers gave it.
            if (!t_readOnlyOpen)
                runSetup(db, QStringLiteral("PRAGMA journal_mode=WAL"), profile.backend);
            runSetup(db, QStringLiteral("PRAGMA synchronous=FULL"), profile.backend);
            runSetup(db, QStringLiteral("PRAGMA foreign_keys=ON"), profile.backend);
            // SQLite keeps 2 MB of pages per connection by default: a save
            // goes down some twenty trees (each table and index it writes),
            // and with a dealership's years in them their upper pages no
            // longer stay between two saves, so each save reads them again
            // from the file. 64 MB holds them; the pages are taken as used.
            runSetup(db, QStringLiteral("PRAGMA cache_size=-65536"), profile.backend);
            registerSqliteFunctions(db);
        } else {
            runSetup(db, QStringLiteral("SET lock_timeout = %1").arg(profile.lockTimeoutMs), profile.backend);
            runSetup(db, QStringLiteral("SET DateStyle = ISO"), profile.backend);
            runSetup(db, QStringLiteral("SET client_min_messages = WARNING"), profile.backend);
            if (t_readOnlyOpen)
                runSetup(db, QStringLiteral("SET default_transaction_read_only = on"), profile.backend);
        }
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw;
    }

    {
        const QVariant h = db.driver()->handle();
        void* handle = h.isValid() ? *static_cast<void* const*>(h.constData()) : nullptr;
        state->statements = std::make_unique<StatementCache>(profile.backend, handle);
    }

    {
        QMutexLocker lock(&g_registryMutex);
        registry().insert(name, state);
    }
    if (!profile.historyUser.isEmpty()) {
        try {
            Db(state).setHistoryUser(profile.historyUser);
        } catch (...) {
            close(name);
            throw;
        }
    }
    return Db(state);
}

Db Db::attach(const QString& name)
{
    QMutexLocker lock(&g_registryMutex);
    return Db(registry().value(name));
}

namespace {
QMutex g_closingMutex;
QList<std::function<void(const QString&)>>& closingListeners()
{
    // Never destroyed: connections may close at process exit after this list's end.
    static auto* l = new QList<std::function<void(const QString&)>>;
    return *l;
}
} // namespace

void WhenConnectionCloses(std::function<void(const QString&)> listener)
{
    QMutexLocker lock(&g_closingMutex);
    closingListeners().append(std::move(listener));
}

void Db::close(const QString& name)
{
    QList<std::function<void(const QString&)>> listeners;
    {
        QMutexLocker lock(&g_closingMutex);
        listeners = closingListeners();
    }
    for (const auto& listener : listeners)
        listener(name);
    std::shared_ptr<State> state;
    {
        QMutexLocker lock(&g_registryMutex);
        state = registry().take(name);
    }
    if (state && state->statements) {
        state->statements->clear();
        state->statements->detach();
    }
    if (QSqlDatabase::contains(name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

bool Db::isOpen() const
{
    return m_state && QSqlDatabase::contains(m_state->name) && QSqlDatabase::database(m_state->name, false).isOpen();
}

Backend Db::backend() const { return m_state->profile.backend; }
const ConnectionProfile& Db::profile() const { return m_state->profile; }
const QString& Db::name() const { return m_state->name; }
const Dialect& Db::dialect() const { return m_state->dialect; }
QSqlDatabase Db::sql() const
{
    // Whoever talks to the connection directly finds the transaction begun.
    if (m_state->statements)
        m_state->statements->flushDeferred();
    return QSqlDatabase::database(m_state->name, false);
}
bool Db::inTransaction() const { return m_state && m_state->txDepth > 0; }

bool Db::readOnly() const
{
    if (!m_state || !m_state->statements)
        return false;
    if (backend() == Backend::SQLite) {
        auto* h = static_cast<sqlite3*>(nativeHandle());
        if (h && sqlite3_db_readonly(h, "main") == 1)
            return true;
        const QFileInfo file(m_state->profile.filePath);
        // A write needs the folder too (the journal and its index beside the file).
        return ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) != 0
            || ::access(QFile::encodeName(file.absolutePath()).constData(), W_OK) != 0;
    }
    Query q(*this, QStringLiteral("SELECT current_setting('transaction_read_only')"));
    q.exec();
    return q.next() && q.text(0) == QLatin1String("on");
}

void Db::setHistoryUser(const QString& user) const
{
    m_state->dialect.setHistoryUser(*this, user);
    m_state->profile.historyUser = user;
}

void* Db::nativeHandle() const
{
    if (!m_state || !m_state->statements)
        return nullptr;
    m_state->statements->flushDeferred();
    return m_state->statements->handle();
}

void Db::clearStatementCache() const
{
    if (!m_state)
        return;
    if (m_state->statements)
        m_state->statements->clear();
    m_state->columnSizes.clear();
    ForgetCatalogueAnswers(&m_state->dialect);
}

int Db::exec(const QString& statement, const QVariantMap& binds) const
{
    Query q(*this, statement);
    q.bindAll(binds);
    q.exec();
    return q.rowsAffected();
}

void Db::execLater(const QString& statement, const QVariantMap& binds) const
{
    Query q(*this, statement);
    q.bindAll(binds);
    q.execLater();
}

// ---------------------------------------------------------------------------

DbError::Kind classifyError(const QSqlError& error, Backend backend)
{
    const QString code = error.nativeErrorCode();
    const QString text = error.text();
    if (backend == Backend::SQLite) {
        bool ok = false;
        const int n = code.toInt(&ok);
        if ((ok && ((n & 0xff) == SQLITE_BUSY || (n & 0xff) == SQLITE_LOCKED))
            || text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
            return DbError::Kind::Busy;
        if (text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
            || (ok && (n == SQLITE_CONSTRAINT_UNIQUE || n == SQLITE_CONSTRAINT_PRIMARYKEY)))
            return DbError::Kind::UniqueViolation;
        if (ok && (n & 0xff) == SQLITE_CANTOPEN)
            return DbError::Kind::ConnectionFailed;
        if (ok && (n & 0xff) == SQLITE_FULL)
            return DbError::Kind::DiskFull;
        // The file was unlinked or moved under the connection.
        if (ok && n == SQLITE_READONLY_DBMOVED)
            return DbError::Kind::FileGone;
        if (ok && (n & 0xff) == SQLITE_READONLY)
            return DbError::Kind::ReadOnly;
        if (ok && (n & 0xff) == SQLITE_IOERR)
            return DbError::Kind::IoError;
        return DbError::Kind::Other;
    }
    if (code == QLatin1String("23505"))
        return DbError::Kind::UniqueViolation;
    if (code == QLatin1String("53100"))
        return DbError::Kind::DiskFull;
    if (code == QLatin1String("25006"))
        return DbError::Kind::ReadOnly;
    if (code == QLatin1String("58030"))
        return DbError::Kind::IoError;
    if (code == QLatin1String("22001"))
        return DbError::Kind::TooLong;
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01")
        || code == QLatin1String("40001") || code == QLatin1String("57014"))
        return DbError::Kind::Busy;
    if (code.startsWith(QLatin1String("08")) || error.type() == QSqlError::ConnectionError)
        return DbError::Kind::ConnectionFailed;
    return DbError::Kind::Other;
}

void throwDbError(const QSqlError& error, Backend backend, const QString& context)
{
    // The user reads a Turkish sentence; the driver's text and the statement
    // go into the error and the log for whoever looks into it.
    const DbError::Kind kind = classifyError(error, backend);
    // The engine's code (a constraint, an SQLSTATE) is no word for the user:
    // it stays in the error and in the log.
    DbError e(kind, DbErrorUserText(kind), error.nativeErrorCode());
    e.setDetail(error.text().trimmed(), context);
    LogDbError(e);
    throw e;
}

// ---------------------------------------------------------------------------

namespace {

StatementCache& cacheOf(const std::shared_ptr<Db::State>& state)
{
    if (!state || !state->statements)
        throw DbError(DbError::Kind::ConnectionFailed, QStringLiteral("Veritabanı bağlantısı açık değil."));
    return *state->statements;
}

bool changesSchema(const QString& statement)
{
    int i = 0;
    while (i < statement.size() && statement.at(i).isSpace())
        ++i;
    const QStringView head = QStringView(statement).mid(i, 6);
    return head.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
        || head.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive)
        || head.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive);
}

// Values bound as given, but for the few types the layer writes in its own form.
bool inLayerForm(const QVariant& value)
{
    // The type read where the value keeps it (typeId() is a call into Qt).
    switch (value.data_ptr().type().id()) {
    case QMetaType::QDateTime: case QMetaType::QDate: case QMetaType::QTime: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Assigned in place (a copy, or the value taken over): no value made on the way.
void setValue(std::vector<QVariant>& values, int index, const QVariant& value, Backend backend)
{
    if (inLayerForm(value))
        values[size_t(index)] = Query::toDbValue(value, backend);
    else
        values[size_t(index)] = value;
}

void setValue(std::vector<QVariant>& values, int index, QVariant&& value, Backend backend)
{
    if (inLayerForm(value))
        values[size_t(index)] = Query::toDbValue(value, backend);
    else
        values[size_t(index)] = std::move(value);
}

} // namespace

Query::Query(const Db& db) : m_db(db) {}

Query::Query(const Db& db, const QString& statement, Planning planning) : Query(db)
{
    prepare(statement, planning);
}

Query::Query(Query&& o) noexcept
    : m_db(std::move(o.m_db)), m_statement(std::move(o.m_statement)), m_placeholders(std::move(o.m_placeholders)),
      m_values(std::move(o.m_values)), m_stmt(std::move(o.m_stmt)), m_generation(o.m_generation), m_row(o.m_row),
      m_prepared(o.m_prepared), m_schemaChange(o.m_schemaChange)
{
}

Query::~Query()
{
    release();
}

void Query::release()
{
    if (!m_stmt)
        return;
    StatementCache* cache = m_db.m_state ? m_db.m_state->statements.get() : nullptr;
    if (!cache || !cache->handle()) {
        m_stmt->detach();
        m_stmt.reset();
        return;
    }
    m_stmt->values.swap(m_values);
    cache->giveBack(m_statement, {std::move(m_stmt), m_generation, m_placeholders});
}

namespace {
std::atomic<bool> gStatementsWatched{false};
std::mutex gStatementWatcherLock;
std::function<void(const QString&)> gStatementWatcher;
} // namespace

void WatchStatements(std::function<void(const QString&)> watcher)
{
    const std::lock_guard<std::mutex> lock(gStatementWatcherLock);
    gStatementWatcher = std::move(watcher);
    gStatementsWatched = bool(gStatementWatcher);
}

Query& Query::prepare(const QString& statement, Planning planning)
{
    if (gStatementsWatched.load(std::memory_order_relaxed)) {
        const std::lock_guard<std::mutex> lock(gStatementWatcherLock);
        if (gStatementWatcher)
            gStatementWatcher(statement);
    }
    release();
    m_statement = statement;
    StatementCache::Entry e = cacheOf(m_db.m_state).take(statement, planning == Planning::SameForEveryValue);
    m_stmt = std::move(e.statement);
    m_generation = e.generation;
    m_placeholders = std::move(e.names);
    m_values.swap(m_stmt->values);
    // Every placeholder starts unbound (NULL): dropping the last run's values
    // and making new ones costs less than assigning over each.
    m_values.clear();
    m_values.resize(size_t(m_placeholders.size()));
    m_stmt->nextBind = 0;
    m_row = -1;
    if (m_stmt->schemaChange < 0)
        m_stmt->schemaChange = m_placeholders.isEmpty() && changesSchema(statement);
    m_schemaChange = m_stmt->schemaChange;
    m_prepared = true;
    return *this;
}

Query& Query::setForwardOnly(bool)
{
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    QStringView key(name);
    if (!key.isEmpty() && key.front() == QLatin1Char(':'))
        key = key.mid(1);
    // Names are nearly always written as in the statement, and bound in its
    // order: the exact match is tried first, from the place after the last one.
    const int n = int(m_placeholders.size());
    for (int k = 0; k < n; ++k) {
        const int i = (m_stmt->nextBind + k) % n;
        const QString& p = m_placeholders.at(i);
        if (p.size() == key.size() && key == p) {
            setValue(m_values, i, value, m_db.backend());
            m_stmt->nextBind = i + 1;
            return *this;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (key.compare(m_placeholders.at(i), Qt::CaseInsensitive) == 0) {
            setValue(m_values, i, value, m_db.backend());
            break;
        }
    }
    return *this;
}

Query& Query::bindAt(int index, const QVariant& value)
{
    if (index >= 0 && index < m_placeholders.size())
        setValue(m_values, index, value, m_db.backend());
    return *this;
}

Query& Query::bindAt(int index, QVariant&& value)
{
    if (index >= 0 && index < m_placeholders.size())
        setValue(m_values, index, std::move(value), m_db.backend());
    return *this;
}



Query& Query::bindAll(const QVariantMap& binds)
{
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        bind(it.key(), it.value());
    return *this;
}

namespace {
// A write on an SQLite file that was deleted or replaced since it was opened
// would go to the lost file and vanish with the connection: refused before
// it begins (one look at the file).
void requireOwnFile(const std::shared_ptr<Db::State>& state)
{
    if (!state || state->profile.backend != Backend::SQLite || !state->statements)
        return;
    auto* h = static_cast<sqlite3*>(state->statements->handle());
    int moved = 0;
    if (h && sqlite3_file_control(h, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
        DbError e = FileGoneError(state->profile.filePath);
        e.setDetail(QStringLiteral("database file moved or deleted"), QString());
        LogDbError(e);
        throw e;
    }
}

// The size of a CHAR(n) or VARCHAR(n) as SQLite keeps its declaration; 0 for any other type.
int declaredSize(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    if (!t.contains(QLatin1String("CHAR")))
        return 0;
    const qsizetype open = t.indexOf(QLatin1Char('('));
    const qsizetype close = t.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return 0;
    bool ok = false;
    const int n = QStringView(t).mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

const QHash<QString, int>& columnSizesOf(const Db& db, QHash<QString, QHash<QString, int>>& known, const QString& table)
{
    if (const auto it = known.constFind(table); it != known.cend())
        return *it;
    QHash<QString, int> sizes;
    if (db.backend() == Backend::SQLite) {
        Query q(db, QStringLiteral("SELECT name, type FROM pragma_table_info(:T)"));
        q.bind(QStringLiteral("T"), table).exec();
        while (q.next())
            if (const int n = declaredSize(q.text(1)); n > 0)
                sizes.insert(q.text(0).toUpper(), n);
    } else {
        Query q(db, QStringLiteral("SELECT UPPER(attname::text), atttypmod - 4 FROM pg_attribute "
                                   "WHERE attrelid = to_regclass(CAST(:T AS TEXT)) AND attnum > 0 "
                                   "AND NOT attisdropped AND atttypid IN (1042, 1043) AND atttypmod > 4"));
        q.bind(QStringLiteral("T"), table.toLower()).exec();
        while (q.next())
            sizes.insert(q.text(0), q.value(1).toInt());
    }
    return *known.insert(table, sizes);
}

// The length of a text as both engines count it: in characters, a pair of
// UTF-16 halves being one.
qsizetype characterCount(const QString& text)
{
    qsizetype n = text.size();
    for (const QChar c : text)
        if (c.isLowSurrogate())
            --n;
    return n;
}

// A text bound for a column of a declared size must fit it: PostgreSQL refuses
// a longer one, SQLite would keep it whole. Both refuse it here, naming the
// column. As on PostgreSQL, spaces past the size are dropped.
void checkTextSizes(const Db& db, QHash<QString, QHash<QString, int>>& known, Statement& s, const QString& text,
                    const QString& table, std::vector<QVariant>& values)
{
    if (!s.sizedColumnsKnown) {
        s.sizedColumnsKnown = true; // also when the look-up below fails: the write then goes as it is
        const std::vector<BoundColumn> bound = BoundColumnsOf(text);
        if (!bound.empty()) {
            const QHash<QString, int>& sizes = columnSizesOf(db, known, table);
            for (const BoundColumn& b : bound)
                if (const int n = sizes.value(b.column); n > 0)
                    s.sizedColumns.push_back({b.placeholder, b.column, n});
        }
    }
    for (const Statement::SizedColumn& c : s.sizedColumns) {
        if (size_t(c.placeholder) >= values.size())
            continue;
        QVariant& v = values[size_t(c.placeholder)];
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString& value = *static_cast<const QString*>(v.constData());
        if (value.size() <= c.size)
            continue;
        const qsizetype length = characterCount(value);
        if (length <= c.size)
            continue;
        qsizetype kept = value.size();
        while (kept > 0 && value.at(kept - 1) == QLatin1Char(' '))
            --kept;
        if (characterCount(value.left(kept)) <= c.size) {
            v = value.left(kept + (c.size - characterCount(value.left(kept))));
            continue;
        }
        DbError e = TooLongError(table, c.column, c.size, length);
        LogDbError(e);
        throw e;
    }
}

} // namespace

int Db::columnSize(const QString& table, const QString& column) const
{
    return columnSizesOf(*this, m_state->columnSizes, UpperName(table)).value(UpperName(column));
}

void Db::requireFits(const QString& table, const QString& column, const QString& text) const
{
    const int size = columnSize(table, column);
    if (size <= 0 || text.size() <= size)
        return;
    qsizetype kept = text.size();
    while (kept > 0 && text.at(kept - 1) == QLatin1Char(' '))
        --kept;
    if (characterCount(text.left(kept)) <= size)
        return;
    DbError e = TooLongError(table.toUpper(), column.toUpper(), size, characterCount(text));
    LogDbError(e);
    throw e;
}

namespace {
const QString& writtenTableOf(Statement& s, const QString& text)
{
    if (!s.writtenTableKnown) {
        s.writtenTable = YazilanTablo(text);
        s.writtenTableKnown = true;
    }
    return s.writtenTable;
}
} // namespace

Query& Query::exec()
{
    if (!m_prepared || !m_stmt)
        throw DbError(DbError::Kind::Other, QStringLiteral("Sorgu hazırlanmadan çalıştırıldı."));
    m_row = -1;
    const QString& table = writtenTableOf(*m_stmt, m_statement);
    if (!table.isEmpty()) {
        // A write outside a transaction is its own transaction.
        if (!m_db.inTransaction())
            requireOwnFile(m_db.m_state);
        checkTextSizes(m_db, m_db.m_state->columnSizes, *m_stmt, m_statement, table, m_values);
    }
    m_stmt->exec(m_values);
    // A write is told to the open lists: at once outside a transaction, after the commit inside one.
    if (!table.isEmpty())
        TabloYazildi(m_db.name(), m_db.inTransaction(), table);
    if (m_schemaChange) {
        // Statements kept over the old tables would read the old columns.
        m_db.clearStatementCache();
        m_generation = 0;
    }
    return *this;
}

Query& Query::execLater()
{
    sendLater({});
    return *this;
}

LaterCount Query::execLaterCounted()
{
    auto n = std::make_shared<int>(-1);
    sendLater(n);
    return LaterCount(m_db, n);
}

void Query::sendLater(const std::shared_ptr<int>& count)
{
    // Outside a transaction an error must reach the caller here, and a
    // schema change must drop the kept statements at once.
    if (!m_db.inTransaction() || m_schemaChange) {
        exec();
        if (count)
            *count = rowsAffected();
        return;
    }
    if (!m_prepared || !m_stmt)
        throw DbError(DbError::Kind::Other, QStringLiteral("Sorgu hazırlanmadan çalıştırıldı."));
    m_row = -1;
    const QString& table = writtenTableOf(*m_stmt, m_statement);
    if (!table.isEmpty())
        checkTextSizes(m_db, m_db.m_state->columnSizes, *m_stmt, m_statement, table, m_values);
    m_stmt->send(m_values, count);
    if (!table.isEmpty())
        TabloYazildi(m_db.name(), true, table);
}

Query& Query::execAhead()
{
    if (m_db.backend() != Backend::PostgreSQL || !m_db.inTransaction() || m_schemaChange)
        return exec();
    if (!m_prepared || !m_stmt)
        throw DbError(DbError::Kind::Other, QStringLiteral("Sorgu hazırlanmadan çalıştırıldı."));
    m_row = -1;
    m_stmt->sendRead(m_values);
    if (const QString& table = writtenTableOf(*m_stmt, m_statement); !table.isEmpty())
        TabloYazildi(m_db.name(), true, table);
    return *this;
}

int LaterCount::value() const
{
    if (!m_n)
        return -1;
    if (*m_n < 0 && m_db.isValid())
        m_db.nativeHandle(); // reads what waits
    if (*m_n < 0)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("İşlem sırasında bir hata oluştu; değişiklikler kaydedilmedi."));
    return *m_n;
}

bool Query::next()
{
    if (m_stmt)
        m_stmt->awaitAhead();
    if (!m_stmt || !m_stmt->next())
        return false;
    ++m_row;
    return true;
}

bool Query::first()
{
    if (m_row == 0)
        return true;
    return m_row < 0 && next();
}

void Query::finish()
{
    if (m_stmt)
        m_stmt->finish();
    m_row = -1;
}

int Query::indexOf(const QString& column) const
{
    if (!m_stmt)
        return -1;
    m_stmt->awaitAhead();
    return m_stmt->fieldIndex(column);
}

QVariant Query::value(const QString& column) const { return value(indexOf(column)); }
QVariant Query::value(int column) const { return m_stmt ? m_stmt->value(column) : QVariant(); }
QString Query::text(int column) const { return m_stmt ? m_stmt->text(column) : QString(); }
QByteArrayView Query::utf8(int column) const { return m_stmt ? m_stmt->utf8(column) : QByteArrayView(); }
Query::StampKind Query::stamp(int column, qint32* julianDay, qint32* msecs) const
{
    return m_stmt ? m_stmt->stamp(column, julianDay, msecs) : StampKind::None;
}
bool Query::cell(int column, Cell* out) const { return m_stmt && m_stmt->cell(column, out); }

void Query::cells(int count, const bool* skip, Cell* out, bool* given) const
{
    if (m_stmt) {
        m_stmt->cells(count, skip, out, given);
        return;
    }
    std::fill(given, given + count, false);
}
QString Query::str(const QString& column) const
{
    const QVariant v = value(column);
    // A timestamp read as text keeps the layer's text form on both backends.
    if (v.typeId() == QMetaType::QDateTime)
        return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return v.toString();
}
double Query::num(const QString& column) const { return value(column).toDouble(); }
qint64 Query::integer(const QString& column) const
{
    const QVariant v = value(column);
    // Whole numbers kept in float columns come back as doubles.
    return v.typeId() == QMetaType::Double ? qRound64(v.toDouble()) : v.toLongLong();
}
QDateTime Query::dateTime(const QString& column) const { return toDateTime(value(column)); }
QDate Query::date(const QString& column) const { return toDate(value(column)); }
bool Query::isNull(const QString& column) const { return !m_stmt || m_stmt->isNull(indexOf(column)); }
QSqlRecord Query::record() const
{
    if (!m_stmt)
        return {};
    m_stmt->awaitAhead();
    QSqlRecord rec = m_stmt->record();
    if (m_row >= 0)
        for (int c = 0; c < rec.count(); ++c)
            rec.setValue(c, m_stmt->value(c));
    return rec;
}
int Query::rowsAffected() const
{
    if (!m_stmt)
        return -1;
    m_stmt->awaitAhead();
    return m_stmt->rowsAffected();
}

namespace {

QString formatTimestamp(const QDate& d, const QTime& t, bool withTime);

// "yyyy-MM-dd HH:mm:ss.zzz" written digit by digit: bound once per row, so
// QDateTime::toString's format parsing shows in every posting.
QString timestampText(const QDate& d, const QTime& t, bool withTime)
{
    // Postings bind one date on every row: it is written once.
    thread_local qint64 lastDay = -1;
    thread_local int lastMs = -1;
    thread_local bool lastWithTime = false;
    thread_local QString lastText;
    const qint64 day = d.toJulianDay();
    const int ms = t.msecsSinceStartOfDay();
    if (day == lastDay && ms == lastMs && withTime == lastWithTime)
        return lastText;
    lastText = formatTimestamp(d, t, withTime);
    lastDay = day;
    lastMs = ms;
    lastWithTime = withTime;
    return lastText;
}

QString formatTimestamp(const QDate& d, const QTime& t, bool withTime)
{
    char buf[24];
    auto put = [&buf](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            buf[at + i] = char('0' + value % 10);
    };
    const int y = d.year();
    if (y < 1 || y > 9999)
        return d.toString(Qt::ISODate) + (withTime ? t.toString(QStringLiteral(" HH:mm:ss.zzz")) : QString());
    put(0, y, 4);
    buf[4] = '-';
    put(5, d.month(), 2);
    buf[7] = '-';
    put(8, d.day(), 2);
    if (!withTime)
        return QString::fromLatin1(buf, 10);
    buf[10] = ' ';
    put(11, t.hour(), 2);
    buf[13] = ':';
    put(14, t.minute(), 2);
    buf[16] = ':';
    put(17, t.second(), 2);
    buf[19] = '.';
    put(20, t.msec(), 3);
    return QString::fromLatin1(buf, 23);
}

} // namespace

namespace {
// A timestamp in the layer's own text form, "yyyy-MM-dd HH:mm:ss" with or
// without ".zzz" (what the layer writes and SQLite gives back), read straight
// off its digits: the same local time QDateTime::fromString makes of it, without
// its parser. Invalid for any other text (read the long way).
QDateTime layerStamp(const QString& s)
{
    const qsizetype n = s.size();
    if (n != 19 && n != 23)
        return {};
    char bytes[23];
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c > 0x7f)
            return {};
        bytes[i] = char(c);
    }
    if (n == 23 && (bytes[19] != '.' || unsigned(bytes[20] - '0') > 9 || unsigned(bytes[21] - '0') > 9
                    || unsigned(bytes[22] - '0') > 9))
        return {};
    QDate date;
    int msecs = 0;
    if (!parseDbStamp(bytes, int(n), &date, &msecs) || date.year() < 1)
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs));
}
} // namespace

QVariant Query::toDbValue(const QVariant& v, Backend backend)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        return timestampText(dt.date(), dt.time(), true);
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return QVariant(QMetaType(QMetaType::QString));
        // SQLite compares dates as text: a date is midnight of its day, in
        // the same form as a timestamp, so that dates and times compare right.
        return timestampText(d, QTime(0, 0), backend == Backend::SQLite);
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

QDateTime Query::toDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    if (const QDateTime dt = layerStamp(s); dt.isValid())
        return dt;
    if (s.size() == 10)
        return QDate::fromString(s, Qt::ISODate).startOfDay();
    if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
        s[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

QDate Query::toDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return toDateTime(v).date();
}

QStringList Query::placeholderNames(const QString& statement)
{
    return scanPlaceholders(statement).names;
}

// ---------------------------------------------------------------------------

Transaction::Transaction(const Db& db) : m_db(db)
{
    auto& depth = m_db.m_state->txDepth;
    m_level = depth + 1;
    StatementCache& conn = cacheOf(m_db.m_state);
    if (m_db.backend() == Backend::PostgreSQL) {
        conn.deferControl(opening()); // goes with the transaction's first statement
    } else {
        if (m_level == 1)
            requireOwnFile(m_db.m_state);
        conn.execDirect(m_level == 1 ? QStringLiteral("BEGIN IMMEDIATE") : QString::fromLatin1(opening()));
    }
    depth = m_level;
}

QByteArray Transaction::opening() const
{
    return m_level == 1 ? QByteArrayLiteral("BEGIN") : "SAVEPOINT tx_" + QByteArray::number(m_level);
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
            // The connection is gone or broken; the server discards the work.
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    auto& depth = m_db.m_state->txDepth;
    const QString statement = m_level == 1 ? QStringLiteral("COMMIT")
                                           : QStringLiteral("RELEASE SAVEPOINT tx_%1").arg(m_level);
    StatementCache& conn = cacheOf(m_db.m_state);
    try {
        // PostgreSQL answers COMMIT of a failed transaction by rolling it back
        // without an error: that must not look like a saved document.
        if (conn.transactionFailed())
            throw DbError(DbError::Kind::Other,
                          QStringLiteral("İşlem sırasında bir hata oluştu; değişiklikler kaydedilmedi."));
        if (m_db.backend() == Backend::PostgreSQL && conn.dropDeferred(opening())) {
            // No statement ran inside: the server never heard of the transaction.
        } else if (m_db.backend() == Backend::PostgreSQL && m_level > 1) {
            conn.deferControl(statement.toLatin1());
        } else {
            conn.execDirect(statement);
        }
    } catch (...) {
        if (m_level == 1)
            IslemBitti(m_db.name(), false);
        try {
            conn.execDirect(m_level == 1 ? QStringLiteral("ROLLBACK")
                                         : QStringLiteral("ROLLBACK TO SAVEPOINT tx_%1").arg(m_level));
        } catch (...) {
        }
        depth = m_level - 1;
        throw;
    }
    depth = m_level - 1;
    if (m_level == 1)
        IslemBitti(m_db.name(), true);
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    auto& depth = m_db.m_state->txDepth;
    depth = m_level - 1;
    // A table made inside the work that is undone is gone again.
    ForgetCatalogueAnswers(&m_db.m_state->dialect);
    StatementCache& conn = cacheOf(m_db.m_state);
    if (m_level == 1)
        IslemBitti(m_db.name(), false);
    if (m_db.backend() == Backend::PostgreSQL) {
        if (conn.dropDeferred(opening()))
            return; // it never reached the server
        // What waits after the opening that did reach it is undone with it.
        conn.discardDeferred();
    }
    if (m_level == 1)
        conn.execDirect(QStringLiteral("ROLLBACK"));
    else
        conn.execDirect(QStringLiteral("ROLLBACK TO SAVEPOINT tx_%1; RELEASE SAVEPOINT tx_%1").arg(m_level));
}

// ---------------------------------------------------------------------------
// Save notices (KayitBildirimi.h)


namespace {
std::atomic<quint64> g_sira{0};

QMutex g_bekleyenKilit;
QHash<QString, QSet<QString>>& bekleyenler()
{
    static QHash<QString, QSet<QString>> h;
    return h;
}

// The word at `i` (after spaces), moving `i` past it.
QStringView kelime(const QString& s, qsizetype& i)
{
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    const qsizetype bas = i;
    while (i < s.size() && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_') || s.at(i) == QLatin1Char('.')))
        ++i;
    return QStringView(s).mid(bas, i - bas);
}
} // namespace

KayitBildirimi& KayitBildirimi::instance()
{
    // Never destroyed: lists may still be connected while the program ends.
    static auto* b = new KayitBildirimi;
    return *b;
}

void KayitBildirimi::bildir(const QString& tablo)
{
    emit tabloKaydedildi(tablo, ++g_sira);
}

quint64 KayitBildirimi::sonSira() { return g_sira.load(); }

void TabloYazildi(const QString& baglanti, bool islemde, const QString& tablo)
{
    if (!islemde) {
        KayitBildirimi::instance().bildir(tablo);
        return;
    }
    QMutexLocker kilit(&g_bekleyenKilit);
    bekleyenler()[baglanti].insert(tablo);
}

void IslemBitti(const QString& baglanti, bool kaydedildi)
{
    QSet<QString> tablolar;
    {
        QMutexLocker kilit(&g_bekleyenKilit);
        tablolar = bekleyenler().take(baglanti);
    }
    if (kaydedildi)
        for (const QString& t : std::as_const(tablolar))
            KayitBildirimi::instance().bildir(t);
}

QString YazilanTablo(const QString& statement)
{
    qsizetype i = 0;
    const QStringView ilk = kelime(statement, i);
    QStringView tablo;
    if (ilk.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0) {
        tablo = kelime(statement, i);
    } else if (ilk.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0
               || ilk.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) {
        const QStringView ara = kelime(statement, i); // INTO / FROM
        if (ara.compare(QLatin1String("INTO"), Qt::CaseInsensitive) == 0
            || ara.compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0)
            tablo = kelime(statement, i);
    }
    return tablo.toString().toUpper();
}

} // namespace tornaly
