// Makes the dealer group's ten years (DealerGroup.h) and runs the books check
// on it. The engine is TORNALY_TEST_BACKEND's (sqlite or postgres, the latter
// on TORNALY_TEST_PGHOST/PORT/USER).
//   dealergroup_data [--scale 0.02] [--db FILE-or-NAME]
// Without --db the database is a throw-away one, dropped at the end; with it
// the company stays for dealergroup_bench and dealergroup_workstations.
#include "DealerGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>

using namespace tornaly;

namespace {
// Writes one line to standard output and passes Build its progress messages; std::endl flushes
// each line, so progress shows as it comes.
void say(const QString& s)
{
    std::cout << s.toStdString() << std::endl;
}
} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QApplication start without a display; a platform the caller
    // already chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configDir;
    // Set before QApplication is made; the temporary directory lives until main returns.
    qputenv("TORNALY_CONFIG_DIR", configDir.path().toUtf8());
    QApplication app(argc, argv);
    double scale = 0.02;
    QString target;
    const QStringList args = QCoreApplication::arguments();
    // Each flag takes the next argument. A flag given last, or any other argument, gets the usage
    // text and status 2.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--scale") && i + 1 < args.size())
            scale = args[++i].toDouble();
        else if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            target = args[++i];
        else {
            std::cerr << "usage: dealergroup_data [--scale 0.02] [--db FILE-or-NAME]\n";
            return 2;
        }
    }
    // A scale that does not parse reads as 0 and is refused here; for example, --scale abc gives
    // 0.
    if (scale <= 0 || scale > 1.0) {
        std::cerr << "--scale takes a number above 0 and at most 1\n";
        return 2;
    }
    // The directory handed to Profile outlives the Company in the try block, which is destroyed
    // first when that block ends.
    QTemporaryDir dir;
    int rc = 0;
    try {
        dealergroup::Company c;
        c.profile = dealergroup::Profile(dir.path(), target);
        c.dropAtEnd = target.isEmpty();
        const dealergroup::Sizes sizes = dealergroup::Sizes::of(scale);
        say(QStringLiteral("Dealer group on %1, %2")
                .arg(c.profile.backend == Backend::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"),
                     sizes.text()));
        QElapsedTimer t;
        t.start();
        dealergroup::Build(c, sizes, say);
        say(QStringLiteral("made in %1 s: %2").arg(t.elapsed() / 1000.0, 0, 'f', 1).arg(dealergroup::Counts(c.db)));
        t.restart();
        const QStringList findings = dealergroup::BooksCheck(c.ctx, c.db);
        say(QStringLiteral("books check: %1 finding(s) in %2 s").arg(findings.size()).arg(t.elapsed() / 1000.0, 0, 'f', 1));
        for (const QString& f : findings.mid(0, 40))
            say(QStringLiteral("  ") + f);
        // The status is 1 whenever the books check finds anything, though only the first 40
        // findings are printed. The catches below give 3 on any error.
        rc = findings.isEmpty() ? 0 : 1;
    } catch (const DbError& e) {
        std::cerr << "database error: " << e.text().toStdString() << " / " << e.driverText().toStdString() << "\n";
        rc = 3;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        rc = 3;
    }
    SetMessageService(nullptr);
    return rc;
}
