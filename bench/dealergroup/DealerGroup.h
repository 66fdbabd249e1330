#pragma once
// A busy dealer group's ten years as one company database, for the benchmark
// and the many-workstation run on it. The sizes at --scale 1.0: 20,000
// customers, 30,000 vehicles, 40,000 parts, 400,000 work orders with 4M lines
// (six part and four labour lines each), 200,000 sales and 100,000 purchases,
// 5M current-account rows, 2M stock movements, 200,000 vouchers.
//
// How it is made:
// - the cards a dealership sets up before it works (chart, VAT, links, cash
//   desks, bank, vehicle catalogue) are written as the set-up windows leave them;
// - the ten years of history are set up in bulk, one INSERT ... SELECT over a
//   numbered series per table inside one transaction, since a service call per
//   row would take hours at full size, with the loaded tables' indexes
//   dropped before and made again after the load; the derived tables
//   (warehouse quantities, the
//   counters) are brought to what the rows say, so that the books check
//   finds them in agreement;
// - today's documents (an opening purchase, work orders ready to invoice with
//   their parts issued and labour entered) go through the services the windows call.
#include "context/SessionContext.h"
#include "db/Database.h"
#include "messages/Messages.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <random>

namespace dealergroup {

struct Sizes {
    double scale = 1.0;
    int customers = 0, vehicles = 0, parts = 0, workOrders = 0, sales = 0, purchases = 0, accountRows = 0,
        vouchers = 0;
    int saleLines = 5, purchaseLines = 10; // stock movements: sales*5 + purchases*10
    int readyWorkOrders = 0;               // today's work orders waiting for their invoice
    static Sizes of(double scale);
    QString text() const;
};

// The clerk behind a workstation: answers the questions a save asks as the
// seed draws (posting now or later), confirms, never bills a work order twice
// and gives up after a bounded number of "another user is writing" boxes.
struct Clerk {
    std::mt19937_64* dice = nullptr;
    int post = -1; // the posting question: -1 as the dice draws, 0 later (the bulk run), 1 now
    int busyBoxes = 0;
    QStringList notes;
};
// The clerk of the calling thread (nullptr: answers as a clerk posting now).
void SetThreadClerk(Clerk* c);
Clerk* ThreadClerk();
tornaly::MessageService& ClerkMessages();

struct Company {
    tornaly::ConnectionProfile profile;
    QString connection;
    tornaly::Db db;
    tornaly::SessionContext ctx;
    QDate today;
    Sizes sizes;
    QStringList readyWorkOrders; // "NO|YEAR" of today's work orders waiting for their invoice
    bool dropAtEnd = true;
    ~Company();
};

// The database the run names: TORNALY_TEST_BACKEND picks the engine; `target`
// is a SQLite file or a PostgreSQL database name (on TORNALY_TEST_PG*), or
// empty for a throw-away one dropped at the end.
tornaly::ConnectionProfile Profile(const QString& folder, const QString& target);

// Makes the company at `sizes` on `profile` (which must not exist yet) and
// logs in as the administrator. `log` hears each step with its time.
void Build(Company& c, const Sizes& sizes, const std::function<void(const QString&)>& log);
// Opens a company an earlier Build made and left.
void Open(Company& c);

// Adds `count` workstation logins ("istasyon1", password "sifre1", ...).
void AddClerks(const tornaly::Db& db, int count);
// Logs `login` in on `own`; the session context of that workstation.
tornaly::SessionContext LogIn(const Company& c, const tornaly::Db& own, int station);

// The books check over the whole database: its findings, one line each.
QStringList BooksCheck(const tornaly::SessionContext& ctx, const tornaly::Db& db);

// Row counts of the main tables, for the run's report.
QString Counts(const tornaly::Db& db);

// --- today's work through the services, shared by the benchmark and the stations ---
// A counter sale with `lines` part lines for `customer`; its number.
double CounterSale(const tornaly::SessionContext& ctx, const tornaly::Db& db, const Sizes& s, std::mt19937_64& dice,
                   int lines);
// A purchase of `lines` part lines from a supplier; its number.
double Purchase(const tornaly::SessionContext& ctx, const tornaly::Db& db, const Sizes& s, std::mt19937_64& dice,
                int lines);
// A new work order on a vehicle of the history with parts issued and labour
// entered, ready to invoice: "NO|YEAR".
QString ReadyWorkOrder(const tornaly::SessionContext& ctx, const tornaly::Db& db, const Sizes& s,
                       std::mt19937_64& dice, int parts);
// Invoices a ready work order; its invoice number, or 0 when the save was refused.
double InvoiceWorkOrder(const tornaly::SessionContext& ctx, const tornaly::Db& db, const QString& ready);

// The names of the history's rows.
QString Customer(int i); // 1..customers
QString Chassis(int i);  // 1..vehicles
QString Plate(int i);
double PartNo(int i); // 1..parts
QString PartCode(int i);

} // namespace dealergroup
