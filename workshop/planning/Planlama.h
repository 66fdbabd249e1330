#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace tornaly::workshop {

// ---- Occupation ---------------------------------------------------------
// The one rule every planning view follows: an open job (no end entered)
// occupies its stall and its person from its planned start for the whole
// hours of its estimate; the fraction of an hour is dropped, so a job of 1.5
// hours from 09:00 is over at 10:00.
QDateTime IsBitisi(const QDateTime& bas, double tahSure);
// Whether two occupied spans share a moment. A span that ends where the
// other begins does not; an empty span (start = end) never does.
bool Cakisir(const QDateTime& bas1, const QDateTime& bit1, const QDateTime& bas2, const QDateTime& bit2);

// ---- The plan of a work order -------------------------------------------
struct PlanSatiri {
    int SIRANO = 0;
    QString ATOLYE = QStringLiteral("M");
    QString YAPILACAKIS, STOLKOD, PERSON_KOD;
    QVariant TAHSURE; // null until typed
    QDateTime BASTRH, BITRH;
};

struct IsPlani {
    QString ISEMRINO;
    QDateTime IEBASTRH;
    bool yeni = true;    // no IEPLAN row yet
    qint64 surum = 0;    // the stored plan's KAYIT_SURUM as read or last saved
    int sonSira = 0;     // the last stored line's number when the plan existed
    int sakliSonSira = 0; // the highest number stored when read or saved: lines above it are new
    QList<PlanSatiri> satirlar;
    QList<int> silinenler; // stored lines deleted on the form
    QVariantMap isEmri;    // the work order and its customer, read only
};

// Reads the plan of a work order (a new, empty plan when there is none) with
// the work order's details.
IsPlani IsPlanAc(const Db& db, const QString& isEmriNo);
// Appends a line numbered by the plan's rule and returns its index.
int SatirEkle(IsPlani& p);
void SatirSil(IsPlani& p, int index);
// The workshop letter a key typed in the workshop column gives.
QString AtolyeHarfi(const QString& typed);
// Writes the head and every line in one transaction. The stalls and people
// of the plan are locked first (in code order), then every open job is
// checked against every other: a clash is refused naming the stall or person
// and the other work order, and nothing is written. A new plan or a new line
// another workstation stored first is refused too (PlanBaskasiSakladiMetni).
void IsPlanKaydet(const Db& db, IsPlani& p);

// The refusal of a save from a copy whose new plan or new lines another
// workstation stored first.
QString PlanBaskasiSakladiMetni();
// The refusals of a plan line and of a clash.
QString StolCakismaMetni(const QString& stol, const QString& digerIsEmri);
QString PersonelCakismaMetni(const QString& kisi, const QString& digerIsEmri);

// The statements of the save's check. The one whose answer the save reads
// (:N the work order): each line's number, stall and person, whether its
// stall (person) has no card, and the other work order of its first clash on
// the stall and on the person. And the clash question alone, which fails (a
// division by zero) on a clash: on PostgreSQL it goes with the commit.
QString PlanDenetimSorgusu();
QString PlanCakismaSorusu();

// Locks the given stalls and then the given people, each in code order, for
// the rest of the transaction; every writer of plans takes them this way (on
// SQLite the write transaction holds the whole database already).
// The locks go without waiting for their answer (inside a transaction on
// PostgreSQL they join its pipeline): codes without a card are left to the
// writer's own check.
void PlanKilitleriGonder(const Db& db, const QStringList& stollar, const QStringList& kisiler);

// ---- Free stalls and people ---------------------------------------------
struct BosAday {
    QString kod, ad, bolum, pozisyon;
    QDateTime bosZaman; // the latest estimated end of its open jobs; invalid when none
};
QList<BosAday> BosStollar(const Db& db);
QList<BosAday> BosPersoneller(const Db& db);
QString BolumAdi(const QString& harf);
QString PozisyonAdi(const QString& harf);

// An open job of one day, as the day charts draw it.
struct GunIsi {
    QString kod;      // stall or person
    QString isEmriNo;
    QDateTime bas, bit;
    double tahSure = 0;
};
// Open jobs starting on the day, by stall (or person) and start.
QList<GunIsi> GunIsleri(const Db& db, const QDate& gun, bool stolIcin);

// ---- Stalls -------------------------------------------------------------
QString StolSilinemezMetni();
// Deletes a stall no job uses; refuses otherwise.
void StolSil(const Db& db, const QString& kod);
// Stores a stall row (new or changed); the lift letter as the list turns it.
// A changed stall names the version (KAYIT_SURUM) its row was read at: a
// copy older than the stored stall, or of one deleted, is refused and writes
// nothing. Returns the version the save leaves.
qint64 StolKaydet(const Db& db, const QString& kod, const QString& bolum, const QString& lift, bool yeni,
                  qint64 okunanSurum);
QString LiftHarfi(const QString& typed);
// A stall code as typed into a stall field or cell: upper-cased the Turkish
// way (i -> İ), then held to the four letters the stall columns take, so
// that what upper-casing lengthens (ß -> SS) still fits.
QString StolKodu(const QString& typed);
// The stall a typed code names: as StolKodu turns it, unless only the plain
// upper-case form (i -> I) is stored, as codes kept from before are
// ("LIFT" for a typed "lift"); then the stored code.
QString StolKoduBul(const Db& db, const QString& typed);
// Whether a stall of the code is stored.
bool StolKayitli(const Db& db, const QString& kod);

// The names of the service personnel by code, as the plan's grid and its
// sheet show a job's person.
QHash<QString, QString> ServisPersonelAdlari(const Db& db);

// ---- Print ---------------------------------------------------------------
QString PlanYazdirUyarisi();
report::Report IsPlanFisi(const Db& db, const IsPlani& p);

} // namespace tornaly::workshop
