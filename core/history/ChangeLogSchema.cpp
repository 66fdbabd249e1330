/*
 * Builds and runs the SQL that gives one table a change history: a "CLOG_" + table log table with
 * LOG_STATE, LOG_DATE and LOG_USER ahead of copies of the chosen columns, an index on LOG_DATE,
 * and row triggers that fill it. SQLite gets one trigger per event, while every other backend gets
 * one PL/pgSQL function called by a single trigger. CreateChangeLogIfMissing and EnableChangeLog
 * run that DDL only when the log table is absent, the latter inside its own transaction.
 * ClearChangeLogTables empties existing log tables for an administrator, and SetChangeLogUser
 * hands the connection the user name the triggers record.
 */
#include "history/ChangeLogSchema.h"
#include "context/SessionContext.h"
#include "guard/IslemReddi.h"

#include "db/DbError.h"

namespace tornaly {

namespace {

// Table and column names are pasted straight into SQL text, so any name that
// Dialect::isPlainIdentifier rejects raises DbError before a statement is built.
void requireIdentifier(const QString& name)
{
    if (!Dialect::isPlainIdentifier(name))
        throw DbError(DbError::Kind::Other, QStringLiteral("Geçersiz tablo veya alan adı: %1").arg(name));
}

// Joins the column names, each behind the prefix: columns A and B with "NEW." give "NEW.A, NEW.B".
QString prefixed(const QList<ChangeLogColumn>& columns, const QString& prefix)
{
    QStringList out;
    for (const auto& c : columns)
        out << prefix + c.name;
    return out.join(QLatin1String(", "));
}

} // namespace

QStringList ChangeLogDdl(Backend backend, const QString& table, const QList<ChangeLogColumn>& columns)
{
    requireIdentifier(table);
    // The three log columns come first so that colList and every VALUES list below follow the same
    // order. For table STOK with column KOD VARCHAR(20), this yields CLOG_STOK (LOG_STATE
    // SMALLINT, LOG_DATE TIMESTAMP, LOG_USER VARCHAR(32), KOD VARCHAR(20)).
    QStringList defs{QStringLiteral("LOG_STATE SMALLINT"), QStringLiteral("LOG_DATE TIMESTAMP"),
                     QStringLiteral("LOG_USER VARCHAR(32)")};
    for (const auto& c : columns) {
        requireIdentifier(c.name);
        defs << c.name + QLatin1Char(' ') + c.type;
    }
    const QString logTable = QStringLiteral("CLOG_") + table;
    const QString colList = QStringLiteral("LOG_STATE, LOG_DATE, LOG_USER, ") + prefixed(columns, QString());
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(logTable, defs.join(QLatin1String(",\n    ")));
    out << QStringLiteral("CREATE INDEX IX_%1_DATE ON %1 (LOG_DATE)").arg(logTable);

    if (backend == Backend::SQLite) {
        // Local time with fractional seconds, taken when the trigger fires.
        const QString now = QStringLiteral("strftime('%Y-%m-%d %H:%M:%f','now','localtime')");
        const QString user = Dialect(backend).historyUserExpr();
        struct Ev {
            const char* suffix;
            const char* event;
            int state;
            const char* row;
        };
        // The INS/UPD/DEL suffixes name the three triggers, and the states 0/1/2 are what
        // LOG_STATE holds. DELETE copies the OLD row because a deleted row has no NEW values.
        for (const Ev& e : {Ev{"INS", "INSERT", 0, "NEW."}, Ev{"UPD", "UPDATE", 1, "NEW."},
                            Ev{"DEL", "DELETE", 2, "OLD."}}) {
            // The arg calls fill %1–%5, then %6 with the state, then %7–%9. `now` is inserted in
            // the last call, so its strftime % signs are never read as placeholders.
            out << QStringLiteral("CREATE TRIGGER %1_%2 AFTER %3 ON %4 FOR EACH ROW BEGIN\n"
                                  "    INSERT INTO %1 (%5)\n    VALUES (%6, %7, %8, %9);\nEND")
                       .arg(logTable, QLatin1String(e.suffix), QLatin1String(e.event), table, colList)
                       .arg(e.state)
                       .arg(now, user, prefixed(columns, QLatin1String(e.row)));
        }
        return out;
    }

    const QString values = QStringLiteral("(LOG_STATE, LOG_DATE, LOG_USER, %1)").arg(prefixed(columns, QString()));
    // DELETE logs the OLD values with state 2 and returns early. Otherwise, one INSERT logs the
    // NEW values with state 0 for INSERT and 1 for UPDATE.
    out << QStringLiteral(
               "CREATE OR REPLACE FUNCTION %1_FN() RETURNS trigger LANGUAGE plpgsql AS $$\n"
               "BEGIN\n"
               "    IF TG_OP = 'DELETE' THEN\n"
               "        INSERT INTO %1 %2 VALUES (2, CAST(clock_timestamp() AS TIMESTAMP), %5, %3);\n"
               "        RETURN OLD;\n"
               "    END IF;\n"
               "    INSERT INTO %1 %2 VALUES (CASE WHEN TG_OP = 'INSERT' THEN 0 ELSE 1 END,\n"
               "        CAST(clock_timestamp() AS TIMESTAMP), %5, %4);\n"
               "    RETURN NEW;\n"
               "END\n$$")
               .arg(logTable, values, prefixed(columns, QStringLiteral("OLD.")),
                    prefixed(columns, QStringLiteral("NEW.")), Dialect(backend).historyUserExpr());
    out << QStringLiteral("CREATE TRIGGER %1_TRG AFTER INSERT OR UPDATE OR DELETE ON %2 "
                          "FOR EACH ROW EXECUTE FUNCTION %1_FN()")
               .arg(logTable, table);
    return out;
}

// Only the log table's existence is checked; if it is present, nothing runs, even when its
// triggers are absent.
void CreateChangeLogIfMissing(const Db& db, const QString& table, const QList<ChangeLogColumn>& columns)
{
    if (db.dialect().tableExists(db, QStringLiteral("CLOG_") + table))
        return;
    for (const QString& statement : ChangeLogDdl(db.backend(), table, columns))
        db.exec(statement);
}

void EnableChangeLog(const Db& db, const QString& table, const QList<ChangeLogColumn>& columns)
{
    if (db.dialect().tableExists(db, QStringLiteral("CLOG_") + table))
        return;
    // The commit is reached only if every DDL statement ran without throwing.
    Transaction tx(db);
    CreateChangeLogIfMissing(db, table, columns);
    tx.commit();
}

void ClearChangeLogTables(const SessionContext& ctx, const Db& db, const QStringList& tables)
{
    // The administrator check comes before any transaction or statement.
    RequireRight(IsAdministrator(ctx.AktifKullanici));
    Transaction tx(db);
    // DELETE rather than TRUNCATE so that it runs inside the transaction on both servers.
    for (const QString& t : tables) {
        // Names are checked one by one, so an invalid name later in the list throws after earlier
        // DELETEs have run, before the commit.
        requireIdentifier(t);
        // Listed tables that do not exist are skipped.
        if (db.dialect().tableExists(db, t))
            db.exec(QStringLiteral("DELETE FROM ") + t);
    }
    tx.commit();
}

void SetChangeLogUser(const Db& db, const QString& user)
{
    db.setHistoryUser(user);
}

} // namespace tornaly
