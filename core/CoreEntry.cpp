/*
 * Registers the core module's windows and routines with the program's target list and supplies the
 * seed data for the demo company. RegisterEntryPoints hands demoSeed to the demo start-up under
 * the name "core", and it adds the maintenance form, the SQL console, the report designer and
 * personnel selection as targets. formKaydet and the personnel check leave a name that is already
 * registered untouched, so an earlier registration under that name is kept. demoSeed writes
 * exchange rates first, then staff, the work-order counter and public holidays, all dated from the
 * current date.
 */
#include "CoreEntry.h"
#include "report/ReportDesigner.h"
#include "context/SessionContext.h"
#include "currency/KurDeger.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "maintenance/ekj.h"
#include "messages/Messages.h"
#include "personnel/PersonBr.h"
#include "sqlconsole/SQLdoor.h"
#include "startup/EmbeddedDemo.h"

#include <cmath>

namespace tornaly::core {

namespace {
// Registers the factory only when the name is still free, so a form already registered under that
// name is kept and this one is dropped.
void formKaydet(const char* ad, FormFactory f)
{
    if (!Targets().isRegistered(QString::fromLatin1(ad)))
        RegisterForm(QString::fromLatin1(ad), std::move(f));
}
// A month of the central bank's rates up to today, stored day by day as
// "TCMB'ndan Kurları Al" stores them, so that the demo's first document in a
// foreign currency finds its rate.
void demoKurlari(const Db& db)
{
    const QDate bugun = QDate::currentDate();
    const struct {
        const char* kod;
        double alis;
    } kurlar[] = {{"USD", 41.8}, {"EUR", 48.9}, {"GBP", 55.7}, {"JPY", 0.27}};
    // Rounds to four decimals: USD on the newest day gives 41.8 × 1.015 = 42.427 buying and 42.427
    // × 1.005 = 42.639135, stored as 42.6391 selling.
    const auto dort = [](double v) { return std::round(v * 10000) / 10000; };
    // Writes 31 rate documents, from 31 days ago up to yesterday. The oldest day has factor 1, and
    // each later day adds 0.0005, up to 1.015 for yesterday.
    for (int gun = 31; gun >= 1; --gun) {
        KurBelgesi belge;
        belge.Tarih = bugun.addDays(-gun); // valid from the next midnight
        const double artis = 1 + 0.0005 * (31 - gun);
        for (const auto& k : kurlar)
            belge.dovizler.append({QString::fromLatin1(k.kod), dort(k.alis * artis), dort(k.alis * artis * 1.005)});
        // Saves one document per day, each holding all four currencies.
        KurlariKaydet(db, belge);
    }
}

// The demo company's staff, work-order numbering, public holidays and rates.
void demoSeed(const Db& db)
{
    demoKurlari(db);
    struct Kisi {
        const char *kod, *ad, *tip, *grup, *bolum, *gorev, *cinsiyet;
        int sira;
    };
    const Kisi kisiler[] = {
        {"P001", "Ahmet Yıldız", "M", "S", "R", "Servis Müdürü", "Bay", 1},
        {"P002", "Elif Şahin", "N", "S", "N", "Servis Danışmanı", "Bayan", 2},
        {"P003", "Murat Öztürk", "N", "S", "N", "Servis Danışmanı", "Bay", 3},
        {"P004", "Hasan Çelik", "F", "S", "M", "Mekanik Formeni", "Bay", 4},
        {"P005", "İbrahim Koç", "U", "S", "M", "Mekanik Teknisyeni", "Bay", 5},
        {"P006", "Serkan Aydın", "U", "S", "E", "Elektrik Teknisyeni", "Bay", 6},
        {"P007", "Gökhan Arslan", "K", "S", "K", "Kaporta Kalfası", "Bay", 7},
        {"P008", "Zeynep Kara", "D", "Y", "Y", "Yedek Parça Sorumlusu", "Bayan", 8},
        {"P009", "Ayşe Demir", "A", "M", "Z", "Muhasebe Asistanı", "Bayan", 9},
    };
    // Hire dates are counted from 1 March three years back. Each person is hired sira months
    // later, so P001 starts on 1 April and P009 on 1 December of that year.
    const QDate bas(QDate::currentDate().year() - 3, 3, 1);
    // Every person is active ('A'), married ('E') and insured ('E'). CIHAZ is "10" plus the list
    // order padded to two digits, so sira 5 gives "1005".
    for (const Kisi& k : kisiler)
        db.exec(QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, ISCI_TIP, GRUBU, BOLUMU, GOREVI, LISTE_SIRA, "
                               "DURUM, CINSIYET, MEDENI_DURUM, IS_BAS_TRH, ISCI_SSK, CIHAZ_ID) VALUES (:KOD, :AD, :TIP, "
                               ":GRUP, :BOLUM, :GOREV, :SIRA, 'A', :CINS, 'E', :BAS, 'E', :CIHAZ)"),
                {{QStringLiteral("KOD"), QString::fromUtf8(k.kod)},
                 {QStringLiteral("AD"), QString::fromUtf8(k.ad)},
                 {QStringLiteral("TIP"), QString::fromUtf8(k.tip)},
                 {QStringLiteral("GRUP"), QString::fromUtf8(k.grup)},
                 {QStringLiteral("BOLUM"), QString::fromUtf8(k.bolum)},
                 {QStringLiteral("GOREV"), QString::fromUtf8(k.gorev)},
                 {QStringLiteral("SIRA"), k.sira},
                 {QStringLiteral("CINS"), QString::fromUtf8(k.cinsiyet)},
                 {QStringLiteral("BAS"), bas.addMonths(k.sira).startOfDay()},
                 {QStringLiteral("CIHAZ"), QStringLiteral("10%1").arg(k.sira, 2, 10, QLatin1Char('0'))}});
    // The demo's user is the service manager, so that the windows that write
    // the clerk's personnel code (stock slips, counts) open for them.
    db.exec(QStringLiteral("UPDATE RIGHTS SET PERSONEL_KOD = 'P001' WHERE LOGIN_NAME = :L"),
            {{QStringLiteral("L"), kDemoKullanici}});
    // Starts the work-order numbering with letter 'S', series 1 and a last number of 0.
    db.exec(QStringLiteral("INSERT INTO PARAMSER (EMIR_HARF, SERI_NO, EMIR_NO) VALUES ('S', 1, 0)"));
    // Holidays are seeded for the current year only.
    const int yil = QDate::currentDate().year();
    const struct {
        int ay, gun;
        const char* ad;
    } tatiller[] = {{1, 1, "Yılbaşı"},
                    {4, 23, "Ulusal Egemenlik ve Çocuk Bayramı"},
                    {5, 1, "Emek ve Dayanışma Günü"},
                    {5, 19, "Atatürk'ü Anma, Gençlik ve Spor Bayramı"},
                    {7, 15, "Demokrasi ve Milli Birlik Günü"},
                    {8, 30, "Zafer Bayramı"},
                    {10, 28, "Cumhuriyet Bayramı Arifesi"},
                    {10, 29, "Cumhuriyet Bayramı"}};
    for (const auto& t : tatiller) {
        const QDate d(yil, t.ay, t.gun);
        // YARIMGUN is 'E' only for 28 October and 'H' for every other day. AY holds the month as
        // two digits, so 23 April gives "04".
        db.exec(QStringLiteral("INSERT INTO RESMITAT (TARIH, RESMITATILAD, YARIMGUN, CAY) VALUES (:T, :AD, :Y, :AY)"),
                {{QStringLiteral("T"), d.startOfDay()},
                 {QStringLiteral("AD"), QString::fromUtf8(t.ad)},
                 {QStringLiteral("Y"), t.ay == 10 && t.gun == 28 ? QStringLiteral("E") : QStringLiteral("H")},
                 {QStringLiteral("AY"), d.toString(QStringLiteral("MM"))}});
    }
}

} // namespace

void RegisterEntryPoints()
{
    RegisterDemoSeed(QStringLiteral("core"), demoSeed);
    // The maintenance form opens with the request's session context and owner window.
    formKaydet(entry::TBakimForm, [](const OpenRequest& r) -> QWidget* { return BakimFormAc(*r.ctx, r.owner); });
    formKaydet(entry::TFormSQL, [](const OpenRequest& r) -> QWidget* {
        // The console opens for administrators only, whatever opened it.
        if (!SqlKapisiAcabilir(r.ctx->AktifKullanici)) {
            // Returning nullptr after the warning means no window opens for a user who lacks the
            // right.
            ShowWarning(SqlKapisiYetkiYokMetni());
            return nullptr;
        }
        return new TFormSQL(*r.ctx, r.owner);
    });
    // The end-user designer of a stored template, by the template's name.
    RegisterRoutine(QString::fromLatin1(entry::RaporTasarla),
                    [](const OpenRequest& r) { report::RaporTasarla(r.ctx->Database1, r.key, r.owner); });
    // As with formKaydet, an existing PersonelSec registration is kept.
    if (!Targets().isRegistered(QString::fromLatin1(entry::PersonelSec)))
        RegisterRoutine(QString::fromLatin1(entry::PersonelSec), [](const OpenRequest& r) {
            // The routine runs the selection in the request's mode and discards the result it
            // fills.
            TDonPara sonuc;
            PersonelSec(*r.ctx, r.mode, sonuc, r.owner);
        });
}

} // namespace tornaly::core
