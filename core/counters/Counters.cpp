#include "counters/Counters.h"
#include "db/Dialect.h"
#include "messages/Messages.h"

#include <QHash>
#include <array>

namespace tornaly {

QString CounterBusyText()
{
    return QStringLiteral("Diğer Kullanıcı Dosyaya Yazıyor.2-3 saniye sonra OK tuşuna basın.");
}

bool AskToRetryWhileBusy()
{
    // OK alone tries again; Esc and the close box give up, so the box does not
    // come back for as long as the other workstation holds the row.
    return Messages().show(MsgIcon::Error, CounterBusyText(), MsgOk, MsgOk, {}) == MsgOk;
}

namespace {

void checkCounterName(const QString& table)
{
    if (!table.startsWith(QLatin1String("NEW")) || !Dialect::isPlainIdentifier(table))
        throw DbError(DbError::Kind::Other, QStringLiteral("Geçersiz sayaç tablosu: %1").arg(table));
}

// The statement texts of a counter, one per kind, made when first asked for
// (the counter's name checked then): a take runs on every save, and finds
// its text by the counter's name alone.
const QString& takeText(const QString& table, bool zeroMeansOne, bool block)
{
    thread_local QHash<QString, std::array<QString, 4>> texts;
    // The counter taken last is found again without a look-up: a save takes
    // the same counter over and over. Only a counter met for the first time
    // is inserted, and it becomes the one taken last, so the kept place is
    // never one an insert moved.
    thread_local QString lastTable;
    thread_local std::array<QString, 4>* last = nullptr;
    if (!last || table != lastTable) {
        auto it = texts.find(table);
        if (it == texts.end()) {
            checkCounterName(table);
            it = texts.insert(table, {});
        }
        last = &*it;
        lastTable = table;
    }
    QString& text = (*last)[(zeroMeansOne ? 2 : 0) + (block ? 1 : 0)];
    if (text.isEmpty()) {
        const QString step = block ? QStringLiteral(":N") : QStringLiteral("1");
        const QString next = zeroMeansOne
            ? QStringLiteral("CASE WHEN COALESCE(YENINO, 0) <= 0 THEN 1 + %1 ELSE YENINO + %1 END").arg(step)
            : QStringLiteral("COALESCE(YENINO, 0) + %1").arg(step);
        text = QStringLiteral("UPDATE %1 SET YENINO = %2 RETURNING YENINO - %3").arg(table, next, step);
    }
    return text;
}

qint64 takeOnce(const Db& db, const QString& table, const CounterOptions& options, int count = 1)
{
    // One statement reads and moves the counter under its row lock, so the
    // lock is held for that statement only (on its own, outside any document).
    // The table name is one of our fixed counter names, checked above.
    Query take(db, takeText(table, options.zeroMeansOne, count != 1));
    if (count != 1)
        take.bind(QStringLiteral("N"), count);
    take.exec();
    if (!take.next())
        throw DbError(DbError::Kind::Other, QStringLiteral("Sayaç tablosunda satır yok: %1").arg(table));
    const qint64 number = qRound64(take.value(0).toDouble());
    take.finish();
    return number;
}

} // namespace

qint64 TakeCounterNumber(const Db& db, const QString& counterTable, const CounterOptions& options)
{
    return TakeCounterNumbers(db, counterTable, 1, options);
}

qint64 TakeCounterNumbers(const Db& db, const QString& counterTable, int count, const CounterOptions& options)
{
    // The counter's name is checked with its statement's text (takeText),
    // and first of all when the count is refused.
    if (count < 1) {
        checkCounterName(counterTable);
        throw DbError(DbError::Kind::Other, QStringLiteral("Sayaçtan alınacak numara sayısı geçersiz: %1").arg(count));
    }
    for (;;) {
        try {
            return takeOnce(db, counterTable, options, count);
        } catch (const BusyGivenUp&) {
            throw;
        } catch (const DbError& e) {
            // Inside an open write transaction no box may wait for the user while
            // its locks are held: the caller rolls back and asks (RetryAfterAsking).
            if (!e.isBusy() || db.inTransaction())
                throw;
            if (!AskToRetryWhileBusy())
                throw BusyGivenUp(e);
        }
    }
}

void TakeCounterNumberLater(const Db& db, const QString& counterTable)
{
    checkCounterName(counterTable);
    // Outside a transaction the number could be gone before the statement
    // that names it reads it.
    if (!db.inTransaction())
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Sayaç numarası işlemin dışında alınamaz: %1").arg(counterTable));
    thread_local QHash<QString, QString> texts;
    auto it = texts.constFind(counterTable);
    if (it == texts.constEnd())
        it = texts.insert(counterTable,
                          QStringLiteral("UPDATE %1 SET YENINO = COALESCE(YENINO, 0) + 1").arg(counterTable));
    if (db.backend() == Backend::PostgreSQL) {
        // A counter without its row makes the statement naming the number
        // fail (CounterNumberTakenSql), which fails the transaction.
        db.execLater(*it);
        return;
    }
    // SQLite has no round trip to spare: the take is checked at once.
    Query take(db, *it);
    take.exec();
    if (take.rowsAffected() != 1)
        throw DbError(DbError::Kind::Other, QStringLiteral("Sayaç tablosunda satır yok: %1").arg(counterTable));
}

QString CounterNumberTakenSql(const Db& db, const QString& counterTable)
{
    checkCounterName(counterTable);
    const QString taken = QStringLiteral("(SELECT MAX(YENINO) - 1 FROM %1)").arg(counterTable);
    if (db.backend() != Backend::PostgreSQL)
        return taken;
    // Without the counter's row there is no number: the row naming it must
    // not be written with none. The text stands in for the number and fails
    // its conversion when the statement runs.
    return QStringLiteral("CAST(COALESCE(CAST(%1 AS TEXT), 'Sayaç tablosunda satır yok: %2') AS DOUBLE PRECISION)")
        .arg(taken, counterTable);
}

namespace {
// How often a transaction the engine rolled back for a conflict runs again by itself.
constexpr int kConflictRuns = 5;
} // namespace

void RetryAfterAsking(const Db& db, const std::function<void()>& operation)
{
    for (int cakisma = 0;;) {
        try {
            operation();
            return;
        } catch (const BusyGivenUp&) {
            // Answered already, by a take inside the operation.
            throw;
        } catch (const DbError& e) {
            // An enclosing transaction is still open: its owner asks.
            if (!e.isBusy() || db.inTransaction())
                throw;
            // Two transactions that waited for each other: the engine rolled
            // this one back, and it runs again without a word a few times.
            if (e.isConflict() && ++cakisma < kConflictRuns)
                continue;
            if (!AskToRetryWhileBusy())
                throw BusyGivenUp(e);
        }
    }
}

void RetryOnConflict(const Db& db, const std::function<void()>& operation, int attempts)
{
    for (int run = 1;; ++run) {
        try {
            operation();
            return;
        } catch (const DbError& e) {
            // Inside an enclosing transaction the whole of it was rolled back: its owner runs it again.
            if (!e.isConflict() || db.inTransaction() || run >= attempts)
                throw;
        }
    }
}

qint64 PeekCounterNumber(const Db& db, const QString& counterTable)
{
    checkCounterName(counterTable);
    Query q(db, QStringLiteral("SELECT YENINO FROM %1").arg(counterTable));
    q.exec();
    return q.next() ? qRound64(q.value(0).toDouble()) : 0;
}

} // namespace tornaly
