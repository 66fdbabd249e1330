#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "messages/ScriptedMessages.h"

#include "testsupport/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace tornaly::test {

// The backend the test command chose: TORNALY_TEST_BACKEND=sqlite|postgres.
Backend TestBackend();
const char* TestBackendName();

// The project's source folder (TORNALY_SOURCE_DIR, which CTest sets for every
// test program), for tests that read files kept beside their sources. Not
// compiled in: an absolute path in an object made it miss the compiler cache in
// every other clone.
QString SourceDir();

// A fresh database of one kind on the chosen backend, with every registered
// module of that kind applied; removed again on destruction. The modules'
// steps run once per test program and shape of schema: each later database
// of that shape is a copy of the first one made (the closed SQLite file, or
// a server database made from it as a template), which holds the same
// schema and rows. With `migrate` false the database is empty (on SQLite the
// file does not exist yet), for tests of making and upgrading a database.
class TestDatabase {
public:
    explicit TestDatabase(DatabaseKind kind = DatabaseKind::Company, bool migrate = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const ConnectionProfile& profile() const { return m_profile; }
    // The connection the fixture opened.
    Db db() const { return m_db; }
    // Another connection to the same database, for this thread.
    Db open(const QString& connectionName) const;
    // Whether the database is a copy of the program's first one of its shape
    // rather than made by running the steps.
    bool copied() const { return m_copied; }

private:
    QTemporaryDir m_dir;
    bool m_copied = false;
    ConnectionProfile m_profile;
    QString m_connectionName;
    Db m_db;
};

// A profile for a database that does not exist yet (SQLite file in `dir`,
// or a unique PostgreSQL database name on the test server).
ConnectionProfile FreshProfile(const QString& dir);

// Runs `work` on `count` threads, each on its own connection to `profile` as a
// separate workstation would, released together. Returns what failed.
QStringList OnWorkstations(const ConnectionProfile& profile, int count,
                           const std::function<void(const Db& own, int index)>& work);

// Every row of every table, one line per table ("NAME: rows digest"), so that
// a test can see that a refused operation wrote nothing anywhere.
QStringList DatabaseSnapshot(const Db& db);

// What a database is made of besides its rows, one sorted line per object:
// tables and their columns, keys and checks, indexes, views, triggers,
// functions, sequences with their state, extensions, grants and the file's or
// database's own settings. Two databases made the same way give the same lines.
QStringList SchemaSnapshot(const Db& db);

// Makes a database of `kind` as every test gets one, and another by running
// every registered step, and compares their schema and rows; checks too that
// the first is a copy and that what a test does to its copy reaches no later one.
::testing::AssertionResult CopyIsAsMadeByItsSteps(DatabaseKind kind);

// Runs `action` through the slots' guard and checks that it was refused with
// `text` (the shared no-right text unless given) and left every table as it was.
::testing::AssertionResult RefusedWithNothingWritten(const Db& db, const ScriptedMessages& messages,
                                                     const std::function<void()>& action,
                                                     const QString& text = NoRightText());

// Gives the user's one-letter right `right` each of `letters` in turn (the
// user type for the administrator's services): each time `action` must be
// refused with the no-right text and write nothing. `right` keeps the last.
void ExpectRefusedForEachLetter(const Db& db, const ScriptedMessages& messages, QString& right,
                                std::initializer_list<const char*> letters, const std::function<void()>& action);

// Holds the server's clock at one moment while it lives, so that a test can
// tell the server's stamps from the workstation's.
class FixedServerClock {
public:
    explicit FixedServerClock(const QDateTime& at);
    ~FixedServerClock();
    FixedServerClock(const FixedServerClock&) = delete;
    FixedServerClock& operator=(const FixedServerClock&) = delete;
};

// The rights every service that writes or posts a money or stock document
// checks (purchases, stock slips, finance vouchers, cash, posting, rates),
// for tests that are not about rights.
void GiveWriteRights(t_user& u);

// The usual fixture: scripted messages, a company database and a context
// with a user who has the write rights above.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Registers the schema modules the test needs; the core by default.
    virtual void registerSchema();

    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> database;
    SessionContext ctx;
    Db db;
};

} // namespace tornaly::test
