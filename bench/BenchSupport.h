#pragma once
#include "db/Database.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TORNALY_COUNT_ON() CALLGRIND_START_INSTRUMENTATION
#define TORNALY_COUNT_OFF() CALLGRIND_STOP_INSTRUMENTATION
#define TORNALY_COUNT_DUMP(name) CALLGRIND_DUMP_STATS_AT(name)
#define TORNALY_UNDER_VALGRIND() (RUNNING_ON_VALGRIND != 0)
#else
#define TORNALY_UNDER_VALGRIND() false
#define TORNALY_COUNT_ON() ((void)0)
#define TORNALY_COUNT_OFF() ((void)0)
#define TORNALY_COUNT_DUMP(name) ((void)(name))
#endif
#include <string>

// Instruction counts: bench/count_instructions.py runs one benchmark under
// callgrind with its instrumentation off at the start; a benchmark that
// counts turns it on for its timed work only (CountOn at the start of an
// iteration, CountOff where its clock stops), every thread of the program
// counted meanwhile. Outside callgrind each is a few instructions.
inline void CountOn() { TORNALY_COUNT_ON(); }
inline void CountOff() { TORNALY_COUNT_OFF(); }
// Writes out what was counted since the last call under `name` (the
// program's reporter does so after each benchmark).
inline void CountDump(const std::string& name) { TORNALY_COUNT_DUMP(name.c_str()); }
inline bool UnderValgrind() { return TORNALY_UNDER_VALGRIND(); }

// Every benchmark reports its CPU beside its wall time, measured alike in
// every program: the wall time (what the user waits, the server's work
// included) chooses the number of iterations, and the CPU column counts
// every thread of the program (the client's own work: the layer, the
// engine's client library, SQLite itself). Applied by BENCHMARK below to
// each benchmark a program registers.
// The fixed number of iterations per repetition asked for (the instruction
// counts: no trial runs that would be counted too), 0 when none.
inline int FixedIterations()
{
    const char* n = std::getenv("TORNALY_BENCH_ITERATIONS");
    return n ? std::max(0, std::atoi(n)) : 0;
}
inline benchmark::internal::Benchmark* WallAndCpu(benchmark::internal::Benchmark* b)
{
    if (FixedIterations() > 0)
        b->Iterations(FixedIterations());
    return b->UseRealTime()->MeasureProcessCPUTime();
}
// At least two seconds a repetition, unless the iterations are fixed
// (->Apply(TwoSeconds) in place of ->MinTime(2.0), which refuses them).
inline void TwoSeconds(benchmark::internal::Benchmark* b)
{
    if (FixedIterations() == 0)
        b->MinTime(2.0);
}
#undef BENCHMARK
#define BENCHMARK(...)                                                                                                 \
    BENCHMARK_PRIVATE_DECLARE(_benchmark_) = WallAndCpu(::benchmark::RegisterBenchmark(#__VA_ARGS__, &__VA_ARGS__))

// Work the benchmark programs do before the application object goes: the
// connections and databases they made are closed and dropped while Qt's SQL
// layer still runs (a static object ends after it, too late).
void AtBenchEnd(std::function<void()> cleanup);
void RunBenchEnd();

// A fresh company database on the backend the run chose
// (TORNALY_TEST_BACKEND=sqlite|postgres), dropped at the end of the run.
tornaly::ConnectionProfile BenchProfile(const QString& folder, const QString& tag);

// Ledger sizes the growth benchmarks run at: 10,000 and 1,000,000 rows, or
// the sizes in TORNALY_BENCH_LEDGER_ROWS (comma separated, e.g. "1000,20000"
// for a quick run).
QList<int> LedgerRows();
// Gives a benchmark one run per ledger size (its range(0)).
void LedgerGrowth(benchmark::internal::Benchmark* b);
// Fills a company database's ledgers with `rows` rows each, in one statement
// per table, as years of postings would: current-account rows over 5,000
// accounts (CARIHRK), stock rows over 5,000 parts (DEPOHRK) and voucher lines
// over 500 accounts (FIS, FISAYR) where the tables exist. Every row lies
// before the documents the benchmarks save.
void FillLedgers(const tornaly::Db& db, int rows);
// After a fill of history, leaves the tables as autovacuum leaves them on
// PostgreSQL: counted, and the pages no later write touched marked visible to
// everyone, so that an index holding every column a read needs answers alone
// (rows of a moment ago would be read from the table page by page). SQLite:
// counted.
void SettleAsAutovacuum(const tornaly::Db& db);
// Runs one statement over a numbered series: N(I) counts 1 to `rows` (the
// documents), K(J) 1 to 6 (a line's place within one). `:ROWS` is bound, and
// each of `binds` the statement names.
void FillFromSeries(const tornaly::Db& db, int rows, const QString& sql, const QVariantMap& binds = {});

namespace tornaly::report {
struct Document;
}
// A document's printed rows as one text line each, with their page.
QList<QPair<int, QString>> PrintedLines(const tornaly::report::Document& d);
// Draws the lines page by page on a landscape A4 PDF with QPainter and no
// layout of any kind (the floor of a printed list); the pages drawn.
int DrawLinesOnPdf(const QString& file, const QList<QPair<int, QString>>& lines);
