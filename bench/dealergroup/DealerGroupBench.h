#pragma once
// What the dealer group's benchmark programs share: the data set they run on
// and the trace of slow statements.
#include "DealerGroup.h"

#include <QSqlDriver>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace dealergroup {

// TORNALY_BENCH_SLOW_MS=N prints each SQLite statement of the main
// connection that ran N ms or longer, to find what a slow path waits on.
inline int TraceSlow(unsigned, void* limit, void* stmt, void* ns)
{
    const double ms = double(*static_cast<sqlite3_int64*>(ns)) / 1e6;
    if (ms >= *static_cast<double*>(limit))
        std::fprintf(stderr, "-- slow %.1f ms: %s\n", ms, sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
    return 0;
}

// The data set a benchmark runs on: TORNALY_DEALER_DB opens one
// dealergroup_data left; without it one of TORNALY_DEALER_SCALE (default
// 0.02) is made for the run. Its clerk posts every save at once.
struct BenchSet {
    QTemporaryDir dir;
    Company c;
    Clerk clerk;
    BenchSet()
    {
        const QString target = qEnvironmentVariable("TORNALY_DEALER_DB");
        c.profile = Profile(dir.path(), target);
        if (target.isEmpty()) {
            bool ok = false;
            double scale = qEnvironmentVariable("TORNALY_DEALER_SCALE").toDouble(&ok);
            if (!ok || scale <= 0 || scale > 1)
                scale = 0.02;
            Build(c, Sizes::of(scale), [](const QString& s) { std::fprintf(stderr, "-- %s\n", qPrintable(s)); });
        } else {
            Open(c);
        }
        std::fprintf(stderr, "-- %s\n-- %s\n", qPrintable(c.sizes.text()), qPrintable(Counts(c.db)));
        clerk.post = 1;
        SetThreadClerk(&clerk);
        static double slowMs = qEnvironmentVariable("TORNALY_BENCH_SLOW_MS").toDouble();
        if (slowMs > 0 && c.db.backend() == tornaly::Backend::SQLite) {
            const QVariant h = c.db.sql().driver()->handle();
            sqlite3_trace_v2(*static_cast<sqlite3* const*>(h.constData()), SQLITE_TRACE_PROFILE, TraceSlow, &slowMs);
        }
    }
};

} // namespace dealergroup
