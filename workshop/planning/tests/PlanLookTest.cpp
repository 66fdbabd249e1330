// The demo company's workshop day, reached from the main window: the work
// order list's "İş Planlaması" with its stall picker, the live stall chart,
// the stall list, today's appointment with its plan chart, and the
// attendance chart. With TORNALY_LOOK_DIR set the windows are kept there as
// pictures.
#include "testsupport/TestSupport.h"
#include "connection/DialogRunner.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "report/RaporCikti.h"
#include "report/ReportPreview.h"
#include "startup/EmbeddedDemo.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/planning/forms/BosSec.h"
#include "workshop/planning/forms/IsDagit.h"
#include "workshop/planning/forms/RandevuKayit.h"
#include "workshop/planning/forms/RealTimeStol.h"
#include "workshop/planning/forms/StolBr.h"
#include "workshop/planning/forms/StolPerson.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/workorders/forms/IEBr.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

// Fixture for the main-window walk: it registers the workshop schema for the database, and its
// teardown undoes the global hooks the test installs.
class PlanLookTest : public test::DbTest {
protected:
    void registerSchema() override { workshop::RegisterSchema(); }
    void TearDown() override
    {
        // The modal runner set in the test captures that test's locals by reference, so it is
        // cleared here along with the preview hook and the registered targets; otherwise a later
        // test would run its dialogs through a lambda whose captures are gone.
        SetModalRunner({});
        report::SetPreviewHook({});
        Targets().clear();
        test::DbTest::TearDown();
    }
};

// Pending events are processed first so the window is laid out and painted before it is grabbed;
// without TORNALY_LOOK_DIR nothing is written, and with it the folder is created on demand and the
// picture is stored under the given name.
void keep(QWidget* w, const QString& name)
{
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        w->grab().save(QDir(dir).filePath(name));
    }
}

TEST_F(PlanLookTest, TheWorkshopDayFromTheMainWindow)
{
    // The target registry is emptied before RegisterEntryPoints, so the commands triggered below
    // resolve only against the entries added now.
    Targets().clear();
    workshop::RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.AktifKullanici.per_kod = S("P001");
    ctx.AktifKullanici.isemri = S("Y");
    ctx.AktifKullanici.diger15 = S("O");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    keep(&main, S("01-ana-pencere.png"));

    // The work-order list, its first planned work order, "İş Planlaması" and the stall picker.
    const QString planli = ReadRow(db, S("SELECT MIN(ISEMRINO) AS N FROM IEPLAN"), {}).value(S("N")).toString();
    // MIN over an empty IEPLAN yields NULL, which reads as an empty string, so the walk stops here
    // if the demo seeds hold no planned work order.
    ASSERT_FALSE(planli.isEmpty());
    QStringList gorulen;
    // Every modal dialog opened from here on, including the ones opened from inside another
    // dialog, comes back through this runner. That is how gorulen collects all the titles the
    // assertions below look for.
    SetModalRunner([&](QDialog& d) {
        gorulen << d.windowTitle();
        d.resize(d.size());
        d.show();
        if (auto* br = qobject_cast<TFormIEBr*>(&d)) {
            br->CbPlan->setCurrentIndex(1); // "Evet": the planned work orders
            br->BtnFiltrele->click();
            keep(br, S("02-is-emirleri.png"));
            // The planned work order found above is located in the filtered list, so "İş
            // Planlaması" opens the plan for that order.
            br->locate(S("IS_EMRI_NO"), planli);
            br->BtnIsPlan->click();
        } else if (auto* plan = qobject_cast<TFormIsDagit*>(&d)) {
            keep(plan, S("03-is-planlama.png"));
            // Row 0's stall cell is made current before the two picker buttons are clicked; each
            // picker then comes back through this runner and is kept as its own picture.
            plan->Grid->setCurrentCell(0, TFormIsDagit::KStol);
            plan->BtnStolSec->click();
            plan->BtnPersonelSec->click();
        } else if (auto* stol = qobject_cast<TFormStolSec*>(&d)) {
            keep(stol, S("04-bos-stol.png"));
        } else if (auto* kisi = qobject_cast<TFormBosPerSec*>(&d)) {
            keep(kisi, S("05-bos-personel.png"));
        } else if (auto* grafik = qobject_cast<TFormRealTimeStol*>(&d)) {
            keep(grafik, S("06-gercek-zamanli-stall.png"));
        } else if (auto* liste = qobject_cast<TFormStolBr*>(&d)) {
            keep(liste, S("07-stall-kayit.png"));
        } else if (auto* sp = qobject_cast<TFormStolPerson*>(&d)) {
            keep(sp, S("09-randevu-grafigi.png"));
        } else if (auto* pc = qobject_cast<TFormPerCalisGrafik*>(&d)) {
            keep(pc, S("10-calisma-grafigi.png"));
        }
        d.hide();
        // Each dialog is reported as rejected, so no choice made in a picker is applied to the
        // form under it.
        return int(QDialog::Rejected);
    });
    main.triggerCommand(S("TileIsemirleri"));
    main.triggerCommand(S("TileGercekZamanliStall"));
    main.triggerCommand(S("TileStallTanim"));
    // If the check fails, the message lists every title that was seen.
    EXPECT_TRUE(gorulen.contains(S("Atölye İş Planlama"))) << gorulen.join(S(", ")).toStdString();
    EXPECT_TRUE(gorulen.contains(S("Stol ve Zaman Seçimi")));
    EXPECT_TRUE(gorulen.contains(S("Personel ve Zaman Seçimi")));
    EXPECT_TRUE(gorulen.contains(S("Günlük Gerçek Zamanlı Stall Dolu-Boş Vakitleri")));
    EXPECT_TRUE(gorulen.contains(S("STALL KAYIT")));

    // Today's first appointment on the appointment form, and its plan chart.
    main.triggerCommand(S("BtnRandevu"));
    // The appointment form is not returned by the command, so it is looked up among the top-level
    // widgets; only a visible one counts, and the last match found is the one kept.
    TFormRandevu* r = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormRandevu*>(w); f && f->isVisible())
            r = f;
    ASSERT_NE(r, nullptr);
    // MIN(RAN_NO) is NULL on an empty RANMAST and reads as 0.0, which the next assertion rejects.
    const double ilk = ReadRow(db, S("SELECT MIN(RAN_NO) AS N FROM RANMAST"), {}).value(S("N")).toDouble();
    ASSERT_GT(ilk, 0);
    r->ac(ilk);
    keep(r, S("08-randevu.png"));
    // The plan chart opens modally, so its title reaches gorulen through the runner.
    r->BtnGrafik->click();
    EXPECT_TRUE(gorulen.contains(S("Stol ve Personel Dolu Boş Zamanları")));
    // The attendance chart also goes through the runner, which keeps it as picture 10.
    PerCalisGrafikGoster(ctx);
    // The appointment form is not modal, so it is closed explicitly before the main window goes
    // out of scope.
    r->close();
}

} // namespace
