#pragma once
#include "connection/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tornaly {

class Db;
struct SessionContext;

// What the books check says of one company and year: a line for each row on
// which its records disagree (empty when the books agree).
using TasimaDefterKontrolu = std::function<QStringList(const SessionContext&, const Db&)>;

// Moves the embedded installation in the folder `kaynak.SunucuAdi` to the
// PostgreSQL server of `hedef`: the companies catalogue and every company and
// working year it lists, each database copied whole (VeritabaniniKopyala).
// Refuses, touching nothing, when the server already holds the catalogue or
// one of the company databases. After the copy each company and year is
// checked on arrival: every table's rows counted on both sides, and the books
// check run on both; the target's findings must be the source's. Any failure
// drops every database the move made. The embedded files are only read. On
// success the settings file `iniPath` names the server. Returns the lines to
// show (one per database, with its tables and rows, and the books check's
// verdict; then what of the settings could not be kept). `ayarlarYazildi`
// says whether the settings file and the password were both kept. Throws
// DbError with a Turkish text.
QStringList PostgreseTasi(const TConnectionSettings& kaynak, const TConnectionSettings& hedef,
                          const QString& iniPath, const TasimaDefterKontrolu& kontrol,
                          bool* ayarlarYazildi = nullptr);

// "tornaly --postgresqle-tasi [--kaynak FOLDER] [--sunucu HOST[:PORT]] [--kullanici DBUSER]":
// the embedded folder defaults to the one this workstation's settings name
// (else the embedded data folder); the database password comes in
// TORNALY_DB_PASSWORD. Needs a QCoreApplication and the schema modules
// registered. Returns the process exit code.
int PostgreseTasiKomutu(const TasimaDefterKontrolu& kontrol);

} // namespace tornaly
