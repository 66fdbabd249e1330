/*
 * Implements the benchmark helpers declared in BenchSupport.h and the benchmark program's entry
 * point. Cleanups registered with AtBenchEnd gather in one list that RunBenchEnd empties after the
 * benchmarks finish, while the QApplication still exists. The fill helpers build numbered series
 * with recursive CTEs and insert the whole ledger in one statement per table. main prepares the
 * environment, then runs the benchmarks through CountingReporter under valgrind and through the
 * library's own report otherwise.
 */
#include "BenchSupport.h"
#include "report/ReportExport.h"

#include <QPainter>
#include <QPdfWriter>

#include <QApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <QDateTime>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
// A function-local static, so registrations made at any point share one list, which is built on
// first use.
std::vector<std::function<void()>>& cleanups()
{
    static std::vector<std::function<void()>> c;
    return c;
}
} // namespace

void AtBenchEnd(std::function<void()> cleanup)
{
    cleanups().push_back(std::move(cleanup));
}

void RunBenchEnd()
{
    auto& c = cleanups();
    // Cleanups run in reverse order of registration. Each one is moved out and popped before it
    // runs, so a cleanup may register another. A throwing cleanup is swallowed, so the rest still
    // run.
    while (!c.empty()) {
        auto f = std::move(c.back());
        c.pop_back();
        try {
            f();
        } catch (...) {
        }
    }
}

tornaly::ConnectionProfile BenchProfile(const QString& folder, const QString& tag)
{
    using tornaly::ConnectionProfile;
    // Each run gets its own database: tag "Fatura" gives "bench_fatura" followed by the first 10
    // hex digits of a new UUID.
    if (qEnvironmentVariable("TORNALY_TEST_BACKEND") == QLatin1String("postgres")) {
        const QString name = QStringLiteral("bench_") + tag.toLower()
            + QUuid::createUuid().toString(QUuid::Id128).left(10);
        return ConnectionProfile::postgres(qEnvironmentVariable("TORNALY_TEST_PGHOST"),
                                           qEnvironmentVariableIntValue("TORNALY_TEST_PGPORT"), name,
                                           qEnvironmentVariable("TORNALY_TEST_PGUSER"));
    }
    return ConnectionProfile::sqlite(folder + QStringLiteral("/") + tag + QStringLiteral(".sqlite"));
}

QList<int> LedgerRows()
{
    QList<int> rows;
    // Only tokens that parse to a positive number are kept, so "1000, x,0,20000" gives {1000,
    // 20000}; if none is valid, the defaults apply.
    for (const QString& t : qEnvironmentVariable("TORNALY_BENCH_LEDGER_ROWS").split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (t.trimmed().toInt() > 0)
            rows << t.trimmed().toInt();
    return rows.isEmpty() ? QList<int>{10000, 1000000} : rows;
}

void LedgerGrowth(benchmark::internal::Benchmark* b)
{
    for (int rows : LedgerRows())
        b->Arg(rows);
}

void FillFromSeries(const tornaly::Db& db, int rows, const QString& sql, const QVariantMap& binds)
{
    // `sql` is appended after the WITH clause, so it must be the statement's body that reads from
    // N and K.
    tornaly::Query q(db, QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS), "
                                        "K(J) AS (SELECT 1 UNION ALL SELECT J + 1 FROM K WHERE J < 6) ") +
                             sql);
    q.bind(QStringLiteral("ROWS"), rows);
    // Only the keys whose ":" placeholder appears in the statement text are bound.
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key()))
            q.bind(it.key(), it.value());
    q.exec();
}

void FillLedgers(const tornaly::Db& db, int rows)
{
    using namespace tornaly;
    const auto fill = [&](const char* table, const char* columns, const char* values) {
        // A table missing from the schema is skipped, so the other ledgers are still filled.
        if (!db.dialect().tableExists(db, QString::fromLatin1(table)))
            return;
        Query q(db, QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                                   "WHERE I < :ROWS) SELECT %3 FROM N")
                        .arg(QLatin1String(table), QLatin1String(columns), QLatin1String(values)));
        // Every row gets the same moment, 1 May 2025 at 10:00.
        q.bind(QStringLiteral("ROWS"), rows).bind(QStringLiteral("TARIH"), QDateTime(QDate(2025, 5, 1), QTime(10, 0)));
        q.exec();
    };
    // All inserts commit together. ANALYZE runs after the commit so the statistics count the new
    // rows.
    Transaction tx(db);
    // For I=3, I%3 is 0, giving BORC 0 and ALACAK 80.5; for I=4, BORC is 104.25. I=5001 posts to
    // account 'G1'.
    fill("CARIHRK",
         "CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, BORC, ALACAK, DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, "
         "ACIKLAMA, AY, YIL",
         "90000000 + I, 1, 'G' || CAST(I % 5000 AS VARCHAR(10)), :TARIH, 'N', 90000000 + I, "
         "CASE WHEN I % 3 = 0 THEN 0 ELSE 100.25 + I % 97 END, CASE WHEN I % 3 = 0 THEN 80.5 ELSE 0 END, 'TL', 'T', "
         "1, 'Eski hareket', 5, 2025");
    // I / 20 groups 20 rows per SATISNO, so I=45 gives SATISNO 90000002 with SIRANO 5.
    fill("DEPOHRK", "SATISNO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, GIRMIK, CIKMIK, FIYAT",
         "90000000 + I / 20, 'A', I % 20, 'G1', 90000000 + I % 5000, '1', :TARIH, 5, 2025, 1, 0, 10");
    fill("FIS", "FISNO, TARIH, TUR, BORC, ALACAK, AY, YEVMIYE_NO, FISNUMARA",
         "90000000 + I, :TARIH, 'M', 0, 0, 5, 90000000 + I, 'G' || CAST(I AS VARCHAR(12))");
    fill("FISAYR",
         "FISNO, FA_ID, SIRANO, HSPKODU, ACIKLAMA, BORC, ALACAK, DOVIZ_KOD, TARIH, AY, HSINIF, HGRUBU, KEBIR, MUAVIN, "
         "YEVMIYE_NO, FISNUMARA, TUR",
         "90000000 + I, 90000000 + I, 1, '770.' || CAST(I % 500 AS VARCHAR(10)), 'Eski fiş', "
         "CASE WHEN I % 2 = 0 THEN 10 ELSE 0 END, CASE WHEN I % 2 = 0 THEN 0 ELSE 10 END, 'TL', :TARIH, 5, 7, 77, 770, "
         "CAST(I % 500 AS VARCHAR(10)), 90000000 + I, 'G' || CAST(I AS VARCHAR(12)), 'M'");
    tx.commit();
    db.exec(QStringLiteral("ANALYZE"));
}

void SettleAsAutovacuum(const tornaly::Db& db)
{
    // Only PostgreSQL also vacuums; SQLite only gathers statistics.
    db.exec(db.backend() == tornaly::Backend::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

QList<QPair<int, QString>> PrintedLines(const tornaly::report::Document& d)
{
    QList<QPair<int, QString>> lines;
    for (const tornaly::report::TextRow& row : tornaly::report::TextRows(d)) {
        QStringList parts;
        for (const tornaly::report::LayoutItem* it : row.items)
            parts.append(it->text);
        lines.append({row.page, parts.join(QLatin1Char(' '))});
    }
    return lines;
}

int DrawLinesOnPdf(const QString& file, const QList<QPair<int, QString>>& lines)
{
    QPdfWriter pdf(file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    QPainter p(&pdf);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(7);
    p.setFont(f);
    // The line height is 4.5 mm in device units: at 1200 dpi it is 1200*4.5/25.4, about 212.6. The
    // same value serves as the left margin.
    const double lineHeight = pdf.resolution() * 4.5 / 25.4;
    // One page is open from the start. A new page begins whenever a line's page differs from the
    // previous line's, so lines on pages 0,0,1 give 2.
    int page = 0, pages = 1;
    double y = lineHeight;
    for (const auto& [onPage, text] : lines) {
        if (onPage != page) {
            pdf.newPage();
            page = onPage;
            y = lineHeight;
            ++pages;
        }
        p.drawText(QPointF(lineHeight, y), text);
        y += lineHeight;
    }
    p.end();
    return pages;
}

namespace {

// The console's report, and under callgrind (bench/count_instructions.py)
// the instructions counted since the last benchmark written out under this
// benchmark's name.
class CountingReporter : public ::benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own report.
    CountingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The dump follows the console output and uses the first run's name; an empty run list
        // dumps nothing.
        if (!runs.empty())
            CountDump(runs.front().benchmark_name());
    }
};

} // namespace

// Benchmarks run with the offscreen platform and a private settings folder.
// The backend is chosen like the tests': TORNALY_TEST_BACKEND=sqlite|postgres.
int main(int argc, char** argv)
{
    // The offscreen platform is used only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The folder lives until main returns. It is set before QApplication is built, so settings are
    // written there.
    QTemporaryDir configDir;
    qputenv("TORNALY_CONFIG_DIR", configDir.path().toUtf8());
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    // Under valgrind the report writes out each benchmark's count; otherwise
    // the library's own report, as its flags ask.
    CountingReporter counting;
    ::benchmark::RunSpecifiedBenchmarks(UnderValgrind() ? &counting : nullptr);
    ::benchmark::Shutdown();
    // Runs before `app` is destroyed, while Qt's SQL layer can still close connections.
    RunBenchEnd();
    return 0;
}
