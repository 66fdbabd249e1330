#include "connection/ConnectionSettings.h"
#include "context/SessionContext.h"
#include "controls/Arayuz.h"
#include "db/DbError.h"
#include "guard/FormGuard.h"
#include "mainwindow/MainWindowEntry.h"
#include "accounting/check/DefterKontrol.h"
#include "accounting/transfer/MuhEntegre.h"
#include "messages/Messages.h"
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"
#include "startup/EmbeddedDemo.h"
#include "startup/FirstSetup.h"
#include "startup/PostgreseTasima.h"
#include "startup/ProgramKimligi.h"
#include "startup/Startup.h"
#include "webbrowser/WebBrowser.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The first set-up of a PostgreSQL server runs on the terminal, with no display.
    if (argc > 1 && qstrcmp(argv[1], "--ilk-kurulum") == 0) {
        QCoreApplication app(argc, argv);
        tornaly::ProgramAdlariniKur();
        tornaly::EskiKlasorleriTasi();
        tornaly::reports::RegisterSchema();
        return tornaly::IlkKurulumKomutu();
    }
    // An embedded installation moved to a PostgreSQL server, on the terminal.
    if (argc > 1 && qstrcmp(argv[1], "--postgresqle-tasi") == 0) {
        QCoreApplication app(argc, argv);
        tornaly::ProgramAdlariniKur();
        tornaly::EskiKlasorleriTasi();
        tornaly::reports::RegisterSchema();
        tornaly::accounting::MuhasebeBaglantisiniKur();
        return tornaly::PostgreseTasiKomutu(tornaly::accounting::DefterBulgulari);
    }
    // An error no form caught is reported, never the end of the program.
    tornaly::GuardedApplication app(argc, argv);
    tornaly::ProgramAdlariniKur();
    tornaly::EskiKlasorleriTasi();
    tornaly::ArayuzuHazirla(app);
    tornaly::reports::RegisterSchema();
    tornaly::reports::RegisterEntryPoints();

    // A first run on a workstation with no server gets the embedded demo.
    try {
        tornaly::EnsureEmbeddedDemo(tornaly::KalvesaIniPath(), tornaly::EmbeddedDataFolder());
    } catch (const tornaly::DbError& e) {
        tornaly::ShowError(e.text());
    }

    tornaly::SessionContext ctx;
    tornaly::TStartup startup(ctx);
    int exitCode = 0;
    startup.run(
        [](tornaly::SessionContext& c) {
            // The dealer's web pages open in the program's own web window.
            const tornaly::ProgramWebSayfalari webSayfalari(c);
            return tornaly::RunMainWindow(c);
        },
        &exitCode);
    startup.freeDataModule();
    return exitCode;
}
