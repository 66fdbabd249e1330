/*
 * Hooks the planning screens into the main window: three routines and the appointment form by
 * their entry names, the reception's appointment check, and the planning demo seed. Each open
 * request carries its session context, key, mode and owner widget, which the lambdas hand to the
 * planning calls.
 */
#include "workshop/planning/PlanningEntry.h"

#include "context/SessionContext.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "workshop/planning/forms/IsDagit.h"
#include "workshop/planning/forms/RandevuKayit.h"
#include "workshop/planning/forms/RealTimeStol.h"
#include "workshop/planning/forms/StolBr.h"
#include "workshop/planning/PlanlamaDemo.h"
#include "workshop/planning/Randevu.h"
#include "startup/EmbeddedDemo.h"
#include "workshop/workorders/WorkOrders.h"

namespace tornaly::workshop {

void RegisterPlanningEntryPoints()
{
    RegisterRoutine(QString::fromLatin1(entry::IsPlanGir),
                    [](const OpenRequest& r) { IsPlanGir(*r.ctx, r.key, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::StolSec), [](const OpenRequest& r) { StolSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::StolGrafikGoster),
                    [](const OpenRequest& r) { StolGrafikGoster(*r.ctx, r.owner); });
    // The appointment form is opened non-modal and frees itself when closed, so the main window
    // does not have to delete it.
    RegisterForm(QString::fromLatin1(entry::TFormRandevu), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormRandevu(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    // Reception notice: "Bu Araca Ait Randevu Kaydı Vardır !".
    SetRandevuKontrol(RandevuVarMi);
    // The planning demo data is seeded under this key together with the other embedded demo seeds.
    RegisterDemoSeed(QStringLiteral("workshop.planning"), SeedPlanlamaDemo);
}

} // namespace tornaly::workshop
