#pragma once
#include "db/Database.h"

#include <functional>

namespace tornaly {

// The text shown while another workstation holds a counter row.
QString CounterBusyText();

struct CounterOptions {
    // Some forms treat a counter that still holds 0 as 1 before the first take.
    bool zeroMeansOne = false;
};

// Takes the next number from a one-row counter table (`NEWCARI`, `NEWBHRK`, ...):
// reads YENINO under a row lock, writes YENINO + 1 and commits at once, before
// the document is saved, so numbers rise strictly and may have gaps.
// While another connection holds the row the user is told so and may retry
// with OK; "Vazgeç" (or Esc) throws the DbError to the caller, which then
// writes no document. Inside an open transaction the take becomes part of it,
// and a held row throws at once (no box while the transaction holds its
// locks): run the whole operation through RetryAfterAsking.
qint64 TakeCounterNumber(const Db& db, const QString& counterTable, const CounterOptions& options = {});
// Takes `count` numbers at once, as `count` takes in a row would (one
// statement, one round trip): the first of them; the rest follow it.
qint64 TakeCounterNumbers(const Db& db, const QString& counterTable, int count, const CounterOptions& options = {});

// Takes the next number inside the open transaction without waiting for it:
// the take goes with the transaction's other writes (Db::execLater), and a
// statement sent after it names the number it took as
// CounterNumberTakenSql(table), read under the row lock the take holds to
// the commit. A held row fails the transaction where it next waits, as a
// take inside a transaction does: run it through RetryAfterAsking.
void TakeCounterNumberLater(const Db& db, const QString& counterTable);
// A counter without its row refuses the take (SQLite) or fails the
// statement naming the number (PostgreSQL): no row is written without one.
QString CounterNumberTakenSql(const Db& db, const QString& counterTable);

// Runs an operation that opens and commits its own transaction. When it fails
// because another workstation holds a row it needs (a counter, a ledger), its
// transaction has been rolled back by then: the user is told so and OK runs
// the whole operation again; "Vazgeç" (or Esc) throws the DbError on, so the
// operation ends with nothing written and the window keeps what was typed. A
// transaction the engine rolled back for a conflict with another one
// (DbError::isConflict) first runs again a few times without asking.
void RetryAfterAsking(const Db& db, const std::function<void()>& operation);

// The busy box: CounterBusyText() with OK and "Vazgeç"; true for OK.
bool AskToRetryWhileBusy();

// The busy error once the user has answered "Vazgeç": a retry loop around
// the one that asked passes it on without asking again.
class BusyGivenUp : public DbError {
public:
    explicit BusyGivenUp(const DbError& e) : DbError(e) {}
};

// Runs an operation that opens and commits its own transaction again, without
// a word, while the engine rolls it back because it and another
// workstation's transaction waited for each other (DbError::isConflict); its
// locks are gone by then, so no box is shown. After `attempts` runs, or for
// any other failure, the error goes on to the caller.
void RetryOnConflict(const Db& db, const std::function<void()>& operation, int attempts = 5);

// Reads the next number without taking it (for display only).
qint64 PeekCounterNumber(const Db& db, const QString& counterTable);

} // namespace tornaly
