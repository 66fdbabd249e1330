#pragma once
#include "util/Programs.h"

#include <QString>
#include <QStringList>

namespace tornaly {

struct SessionContext;

// The login text handed to the separate programs, one value per argument in
// the order alias, login name, password, database user, database password,
// working year, company database, company name, server; "¢" stands for an
// empty value. The two passwords are always "¢" here: they travel in the
// environment variables below, which other users of the machine cannot read.
QStringList SessionInfoArguments(const SessionContext& ctx);
inline constexpr char kLoginPasswordVariable[] = "TORNALY_GIRIS_SIFRE";
inline constexpr char kDatabasePasswordVariable[] = "TORNALY_VT_SIFRE";

// How a separate program of the main window is started: the login text for
// the sibling programs; the login name alone for the accounting company
// definition ("Sarvelo.exe"), its password in the environment.
ProgramStart SeparateProgramStart(const SessionContext& ctx, const QString& programFile, const QString& path);

// The title of the window a running copy of the program shows ("Liste.exe":
// "List", "Onarvik.exe": "Sistem Yönetimi", "Kestrani.exe": "Muhasebe",
// "sifre.exe": "Kullanıcı Hakları"); empty for the others.
QString SeparateProgramWindowTitle(const QString& programFile);

// Brings the program's running copy forward where the desktop lets it
// (BringProgramWindowForward); otherwise finds and starts it, a missing
// program or a refused start reported. True when raised or started.
bool StartSeparateProgram(const SessionContext& ctx, const QString& programFile);

// An outside program started with `arguments` alone (no login text): found
// as the separate programs are, a missing program or a refused start reported.
bool StartOutsideProgram(const QString& programFile, const QStringList& arguments = {});
// The same where nobody needs to hear of it (the updater of the company
// choice): nothing is said when it is missing or does not start.
void StartOutsideProgramQuietly(const QString& programFile, const QStringList& arguments);

} // namespace tornaly
