/*
 * Registers the workshop module's entry points. The accounts and stock modules register first,
 * then hooks that other libraries call back through, then routines and form factories keyed by
 * entry name, demo seeds, print templates and checks. Each routine is a lambda that unpacks an
 * OpenRequest (ctx, mode, key, day, owner) into the arguments its target takes. Each form factory
 * builds a non-modal widget that deletes itself on close and returns it to the caller. Where order
 * matters it is noted, as with the planning entry points, which come last.
 */
#include "workshop/WorkshopEntry.h"
#include "services/IscilikSecici.h"
#include "workshop/attendance/PdksDemo.h"
#include "workshop/attendance/forms/CihazdanGelenBak.h"
#include "workshop/attendance/forms/CihazdanGelenm.h"
#include "workshop/attendance/forms/PdksGunluk.h"
#include "workshop/attendance/forms/WorkControl.h"
#include "accounts/AccountsEntry.h"
#include "accounts/cards/BrCari.h"
#include "stock/StockEntry.h"
#include "workshop/prints/IsEmriYaz.h"
#include "workshop/prints/IsEmriSablon.h"
#include "workshop/prints/PrintDemo.h"
#include "workshop/vehicles/VehicleDemo.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/vehicles/forms/CodeLists.h"
#include "workshop/vehicles/forms/KaraListe.h"
#include "workshop/vehicles/forms/ModelSakla.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include "workshop/vehicles/forms/SaseDegis.h"
#include "workshop/workorders/WorkOrderDemo.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/labour/LabourDemo.h"
#include "workshop/maintenance/IsEmriOnarim.h"
#include "workshop/labour/forms/FrtFiyat.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/packages/PaketDemo.h"
#include "workshop/packages/forms/IPaket.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/campaigns/KampanyaDemo.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "workshop/pdi/PdiDemo.h"
#include "workshop/pdi/forms/PDI.h"
#include "workshop/planning/PlanningEntry.h"
#include "workshop/workorders/forms/IEBr.h"
#include "workshop/workorders/forms/IsEmri.h"

#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"

#include <QAbstractItemView>

namespace tornaly::workshop {

void RegisterEntryPoints()
{
    // The accounts entry points go in first; the account picker hook set below calls into the
    // accounts module.
    accounts::RegisterEntryPoints();
    stock::RegisterEntryPoints();
    RegisterIsEmriTemizlikleri();
    // The registration form picks its owner through the account picker. The
    // vehicles build on the accounts, so the hook is filled here: the accounts
    // library cannot see the vehicle forms.
    SetCariSecici([](SessionContext& ctx, QWidget* owner) { return accounts::CariSec(ctx, 1, owner); });
    // The offset slip's service and expense lines pick their labour operation.
    SetIscilikSecici([](SessionContext& ctx, QWidget* owner) {
        // The labour picker's result is repacked field by field into an IscilikSecimi, in that
        // struct's member order.
        const TDonPara d = FrtSec(ctx, 1, owner);
        return IscilikSecimi{d.KodStr, d.str1, d.dvz};
    });

    // Every routine dereferences r.ctx, so a request for any of these names must carry a session
    // context.
    RegisterRoutine(QString::fromLatin1(entry::ModelSec), [](const OpenRequest& r) { ModelSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::ModelSegmentSec),
                    [](const OpenRequest& r) { ModelSegmentSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::TAVSec), [](const OpenRequest& r) { TAVSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::RenkSec), [](const OpenRequest& r) { RenkSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::AracSec), [](const OpenRequest& r) { AracSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::ParcaAracTipGoster), [](const OpenRequest& r) {
        // qobject_cast yields null when the owner is not an item view, or is null, and the routine
        // then receives null.
        ParcaAracTipGoster(*r.ctx, r.mode, qobject_cast<QAbstractItemView*>(r.owner));
    });
    RegisterRoutine(QString::fromLatin1(entry::SaseDegistir),
                    [](const OpenRequest& r) { SaseDegistir(*r.ctx, r.key, r.owner); });
    // The third argument of KaraListeBak is always passed as an empty string from here.
    RegisterRoutine(QString::fromLatin1(entry::KaraListeBak),
                    [](const OpenRequest& r) { KaraListeBak(*r.ctx, r.key, QString(), r.owner); });
    RegisterForm(QString::fromLatin1(entry::TFrmBeyanList), [](const OpenRequest& r) -> QWidget* {
        // Every form factory in this function follows the same steps: delete on close, non-modal,
        // then return the widget to the caller, which shows it.
        auto* f = new TFrmBeyanList(*r.ctx, 0, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    // Demo seeds are registered under "workshop.*" names, one per area, next to that area's entry
    // points.
    RegisterDemoSeed(QStringLiteral("workshop.vehicles"), SeedVehicleDemo);

    RegisterForm(QString::fromLatin1(entry::TFormIsEmri), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormIsEmri(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    // The work order picker receives the request's mode and key together.
    RegisterRoutine(QString::fromLatin1(entry::IsemriSec),
                    [](const OpenRequest& r) { IsemriSec(*r.ctx, r.mode, r.key, r.owner); });
    RegisterDemoSeed(QStringLiteral("workshop.workorders"), SeedWorkOrderDemo);

    RegisterRoutine(QString::fromLatin1(entry::FrtSec), [](const OpenRequest& r) { FrtSec(*r.ctx, r.mode, r.owner); });
    RegisterForm(QString::fromLatin1(entry::TFormDispoz), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormDispoz(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        // With a key, the form opens that work order before it is returned; with an empty key it
        // opens empty.
        if (!r.key.isEmpty())
            f->isemriniac(r.key);
        return f;
    });
    RegisterForm(QString::fromLatin1(entry::TFormIsDetay), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormIsDetay(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        // The parts issue form uses the key the same way: it opens the given work order, or stays
        // empty when the key is empty.
        if (!r.key.isEmpty())
            f->isemriypac(r.key);
        return f;
    });
    RegisterDemoSeed(QStringLiteral("workshop.labour"), SeedLabourDemo);
    RegisterLabourPriceForms();
    InstallOpenWorkOrderCheck();
    RegisterDemoSeed(QStringLiteral("workshop.prints"), SeedPrintDemo);
    RegisterIsEmriSablonlari();
    RegisterRoutine(QString::fromLatin1(entry::IsEmriYazdir), [](const OpenRequest& r) { IsEmriYazdir(*r.ctx, r.key, r.owner); });
    // This routine receives no owner widget, only the mode and the key.
    RegisterRoutine(QString::fromLatin1(entry::IsEmriDigerForm),
                    [](const OpenRequest& r) { IsEmriDigerFormYazdir(*r.ctx, r.mode, r.key); });

    RegisterRoutine(QString::fromLatin1(entry::CihazdanOkutGoster),
                    [](const OpenRequest& r) { CihazdanOkutGoster(*r.ctx, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::CihazdanGelenBakGoster),
                    [](const OpenRequest& r) { CihazdanGelenBakGoster(*r.ctx, r.owner); });
    // The daily list takes its person from r.key and its day from r.day.
    RegisterRoutine(QString::fromLatin1(entry::PdksGunlukListeGoster),
                    [](const OpenRequest& r) { PdksGunlukListeGoster(*r.ctx, r.key, r.day, r.owner); });
    // The same daily list can also be reached through this hook, which other code calls directly
    // with a person and a day instead of going through an OpenRequest.
    SetPdksGunlukAcici([](SessionContext& ctx, const QString& kisi, const QDate& gun, QWidget* owner) {
        PdksGunlukListeGoster(ctx, kisi, gun, owner);
    });
    RegisterForm(QString::fromLatin1(entry::TFormWorkControl), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormWorkControl(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    RegisterDemoSeed(QStringLiteral("workshop.attendance"), SeedPdksDemo);

    RegisterForm(QString::fromLatin1(entry::TFormPDI), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormPDI(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    RegisterDemoSeed(QStringLiteral("workshop.pdi"), SeedPdiDemo);

    // The main window opens the package list without a type letter, so it
    // lists and edits; the forms that take a package call IPaketSec themselves.
    RegisterRoutine(QString::fromLatin1(entry::IPaketSec),
                    [](const OpenRequest& r) { IPaketSec(*r.ctx, r.key, QString(), QString(), r.owner); });
    RegisterDemoSeed(QStringLiteral("workshop.packages"), SeedPaketDemo);

    RegisterRoutine(QString::fromLatin1(entry::KampanyaBak), [](const OpenRequest& r) { KampanyaBak(*r.ctx, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::TeknikKampanyaGoster),
                    [](const OpenRequest& r) { TeknikKampanyaGoster(*r.ctx, r.owner); });
    KampanyaKontrolleriniKur();
    RegisterDemoSeed(QStringLiteral("workshop.campaigns"), SeedKampanyaDemo);
    // After the work orders: the demo plans some of them.
    RegisterPlanningEntryPoints();
}

} // namespace tornaly::workshop
