// Every node of the report menu answers a double-click on the company's
// database: its report's criteria dialog opens, or a message says the report
// is not available yet.
#include "dm/DatMLis.h"
#include "progress/UzunIs.h"
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"
#include "reports/menu/listem.h"
#include "sql/LogRoutines.h"
#include "sql/SqlHelpers.h"
#include "currency/KurDeger.h"
#include "services/CariSecici.h"
#include "services/HesapSecici.h"
#include "services/IscilikSecici.h"
#include "services/MuhasebeHesapSec.h"
#include "services/ProgramHooks.h"
#include "services/TeklifSecici.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Cancels every dialog as it is shown, modal or not, noting its caption. The
// progress window of a report's reading is left to close by itself, so that
// the window the report opens is the one noted.
class DialogCloser : public QObject {
public:
    DialogCloser() { qApp->installEventFilter(this); }
    ~DialogCloser() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* d = qobject_cast<QDialog*>(o);
        if (d && e->type() == QEvent::Show && !qobject_cast<TFormListe*>(d)
            && !qobject_cast<TIlerlemePenceresi*>(d)) {
            shown << d->windowTitle();
            QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        }
        return false;
    }
};

class ReportMenuDb : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
};

} // namespace

TEST_F(ReportMenuDb, EveryNodeOpensItsCriteriaOrSaysItIsNotAvailable)
{
    RegisterEntryPoints();
    db.exec(QStringLiteral("INSERT INTO FIRKIM (ADI, ADR1, ILI, TLF) VALUES ('Deneme Otomotiv', 'Sanayi Cad. 5', "
                           "'Bursa', '0224 111 22 33')"));
    ctx.AktifKullanici.diger12 = QStringLiteral("E");
    // An open work order, so that the vehicles-in-service list has a row to show.
    db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, KAPANDI) VALUES ('T000001', 'H')"));
    // A closed work order of the working year with a technician's labour, so
    // that the monthly workload per technician has a row to show.
    const int yil = ctx.CalismaYiliNo > 0 ? ctx.CalismaYiliNo : ServerToday(db).year();
    db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, KAPANDI, TAHMINI_TES_TRH) VALUES ('T000002', :Y, 'E', :T)"),
            {{QStringLiteral("Y"), yil}, {QStringLiteral("T"), QDate(yil, 6, 1).startOfDay()}});
    db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ONARAN_KISI, FIILISURE) VALUES ('T000002', :Y, 1,"
                           " 'T1', 100)"),
            {{QStringLiteral("Y"), yil}});
    TFormListe menu(ctx);
    // The tile's menu made its own data module, with the company for the headings.
    ASSERT_TRUE(menu.DatM);
    EXPECT_EQ(menu.DatM->FirmaBaslik(), QStringLiteral("Deneme Otomotiv"));
    EXPECT_EQ(menu.DatM->FirmaSatirlari().value(0), QStringLiteral("Sanayi Cad. 5 Bursa"));

    DialogCloser closer;
    int answered = 0;
    for (int g = 0; g < menu.tvListe->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = menu.tvListe->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r) {
            const QString text = group->child(r)->text(0);
            const int dialogs = closer.shown.size();
            const int boxes = messages.count();
            menu.tvListe->setCurrentItem(group->child(r));
            menu.tvListeDblClick();
            // A modeless window has no loop of its own that runs the closer's cancel.
            QCoreApplication::sendPostedEvents();
            const bool dialog = closer.shown.size() > dialogs;
            const bool message = messages.count() > boxes;
            EXPECT_TRUE(dialog || message) << text.toStdString();
            if (message && !dialog) {
                EXPECT_EQ(messages.lastText(), RaporHazirDegilMesaji(text)) << text.toStdString();
            }
            ++answered;
        }
    }
    EXPECT_EQ(answered, 69);
    // The finance reports of this library open their criteria.
    for (const char* caption : {"Banka İşlemleri Sorgusu", "Cari Hesap Bilgileri  Sorgusu",
                                "Cari Hareket Listesi Sorgusu", "İş Emri Listesi", "Servis İş Emirleri Fatura Sorgusu",
                                "Servisteki Araçlar Raporu", "Araçların Serviste Kalış Süreleri Sorgusu",
                                "İş Emri Yoğunluğunun Aylık Dağılımı", "Aylık Yedek Parça, İşçilik Fatura Toplamları",
                                "Aylık Yedek Parça Raporu"})
        EXPECT_TRUE(closer.shown.contains(QString::fromUtf8(caption))) << caption;
}

namespace {

// Every hook the areas' entry points install for the whole program goes when
// the test main puts the hooks back after a test, so a later test meets none.
TEST_F(ReportMenuDb, TheHooksTheEntryPointsInstallGoWhenTheyArePutBack)
{
    struct Case {
        const char* ad;
        std::function<bool()> kurulu;
    };
    const QList<Case> cases{
        {"SetMuhasebeHesapSec", [] { return MuhasebeHesapSecVar(); }},
        {"SetKartMuhKodSecici", [] { return bool(KartMuhKodSecici()); }},
        {"SetHesapSecici", [] { return HesapSeciciVar(); }},
        {"SetCoreCariSecici", [] { return CoreCariSeciciVar(); }},
        {"SetTeklifSecici", [] { return TeklifSeciciVar(); }},
        {"SetEksperListesi", [] { return EksperListesiVar(); }},
        {"SetIscilikSecici", [] { return IscilikSeciciVar(); }},
        {"SetStokFiyatGuncelleyici", [] { return StokFiyatGuncelleyiciVar(); }},
    };
    const SavedProgramHooks saved = SaveProgramHooks();
    for (const Case& c : cases)
        EXPECT_FALSE(c.kurulu()) << c.ad << " set before the registration";
    RegisterEntryPoints();
    for (const Case& c : cases)
        EXPECT_TRUE(c.kurulu()) << c.ad << " not installed by the entry points";
    RestoreProgramHooks(saved);
    for (const Case& c : cases)
        EXPECT_FALSE(c.kurulu()) << c.ad << " stayed after the put-back";

    // The hooks that cannot be asked about: the workshop's open-work-order
    // check logs the status given again, and the registration form's account
    // picker asks for the code instead of opening the accounts' window.
    workshop::RegisterEntryPoints();
    RestoreProgramHooks(saved);
    db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, SASI_NO, KAPANDI) VALUES ('H-1', 2026, 'HSASI', 'H')"));
    LogVehicleStatus(ctx, QStringLiteral("IE"), QStringLiteral("H-2"), QStringLiteral("A"), 0,
                     QDateTime(QDate(2026, 2, 2), QTime(9, 0)), QStringLiteral("HSASI"), QString(),
                     QStringLiteral("K"), 0);
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT STATU2 FROM LOG_ARACSTATU WHERE REF_IENO = 'H-2'")).toString(),
              QStringLiteral("K"));
    QString acilan;
    QTimer kapatici;
    QObject::connect(&kapatici, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            acilan = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    kapatici.start(10);
    messages.clear();
    workshop::CariSecimi(ctx, nullptr);
    EXPECT_TRUE(acilan.isEmpty()) << acilan.toStdString();
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Cari Kodu"))) << messages.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
