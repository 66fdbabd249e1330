/*
 * Registers the invoicing area's windows and routines with the main window's entry registry, each
 * under a name from entry:: and each callback reading the session context, owner widget, key and
 * mode from an OpenRequest. RegisterEntryPoints is the only public call. It registers the invoice
 * clean-ups and then the workshop entries, in that order. It then hands the stock area and the
 * quote service their pickers, and registers its own sale, purchase, work-order invoice, order,
 * demo-seed, page-layout and designer entries.
 */
#include "invoicing/InvoicingEntry.h"
#include "stock/labels/BarKodForm.h"
#include "invoicing/InvoicingDemo.h"
#include "context/SessionContext.h"
#include "invoicing/designers/AracSablonlari.h"
#include "invoicing/designers/IsemriAciklama.h"
#include "invoicing/designers/LayoutDesigner.h"
#include "invoicing/designers/TeklifSablonu.h"
#include "invoicing/dialogs/YanFormlar.h"
#include "invoicing/maintenance/FaturaOnarim.h"
#include "invoicing/orders/SiparisBaski.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/orders/forms/SiparisSecim.h"
#include "invoicing/orders/forms/TavsiyeRapor.h"
#include "invoicing/workorder/forms/IEFatBak.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "invoicing/print/SayfaDuz.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "invoicing/purchases/forms/AlisBak.h"
#include "invoicing/quotes/forms/BakTeklif.h"
#include "invoicing/sales/forms/SatisA.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "invoicing/workorder/monitor/forms/IEFatDrm.h"
#include "workshop/WorkshopEntry.h"

#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "services/TeklifSecici.h"
#include "startup/EmbeddedDemo.h"

namespace tornaly::invoicing {

namespace {

// The layout designers and the fixed note of the system-management window.
void RegisterLayoutDesigners()
{
    // Each row pairs an entry name with a designer function of the same signature, so a new
    // designer needs one row here and no new lambda.
    const QList<std::pair<const char*, void (*)(SessionContext&, QWidget*)>> tasarimcilar{
        {entry::FaturaTasarimGoster, FaturaTasarimGoster},
        {entry::IEFormTasarimGoster, IEFormTasarimGoster},
        {entry::IEKapamaFormTasarimGoster, IEKapamaFormTasarimGoster},
        {entry::BeyannameTasarimGoster, BeyannameTasarimGoster},
        {entry::GarantiFormTasarimGoster, GarantiFormTasarimGoster}};
    for (const auto& [ad, ac] : tasarimcilar)
        RegisterRoutine(QLatin1String(ad), [ac = ac](const OpenRequest& r) { ac(*r.ctx, r.owner); });
    RegisterForm(QString::fromLatin1(entry::TFrmIsemriAciklama), [](const OpenRequest& r) -> QWidget* {
        // The description window is modeless and deletes itself on close, so neither the caller
        // nor the registry has to free it.
        auto* f = new TFrmIsemriAciklama(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    RegisterAracSablonlari();
    RegisterTeklifSablonu();
    RegisterAlSipSablonu();
}

// Parts orders: the lists and the suggestion from the main window, the
// customer order from its button, the receipt transfer for the purchase
// invoice and the waiting parts of a work order.
void RegisterOrders()
{
    RegisterForm(QString::fromLatin1(entry::TFormSipAl),
                 [](const OpenRequest& r) -> QWidget* { return new TFormSipAl(*r.ctx, -1, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::EskiSipVerSec),
                    [](const OpenRequest& r) { EskiSipVerSec(*r.ctx, r.key, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::TFormSipAlBak),
                    [](const OpenRequest& r) { SelectSipAl(*r.ctx, r.mode, r.key, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::TavsiyeSipRaporGoster),
                    [](const OpenRequest& r) { TavsiyeSipRaporGoster(*r.ctx, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::SelectSipAktar),
                    [](const OpenRequest& r) { SelectSipAktar(*r.ctx, r.key, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::IsemriSipKontrolGoster),
                    [](const OpenRequest& r) { IsemriSipKontrolGoster(*r.ctx, r.key, r.owner); });
}

} // namespace

void RegisterEntryPoints()
{
    // Registered first: the invoices' clean-up runs before the work orders'.
    RegisterFaturaTemizlikleri();
    workshop::RegisterEntryPoints();
    // The stock area reaches the purchase picker AlisSec only through this hook, whose callback
    // forwards the context and owner and returns AlisSec's result.
    stock::SetAlisSecici([](SessionContext& ctx, QWidget* owner) { return AlisSec(ctx, owner); });

    RegisterRoutine(QString::fromLatin1(entry::IEFaturaListeSec),
                    [](const OpenRequest& r) { IEFaturaListeSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::IsEmriFaturaKes), [](const OpenRequest& r) {
        // Reads the work order's KAPANDI value for the invoice routine; when no row has that
        // number, kapandi stays an empty QString.
        Query q(r.ctx->Database1, QStringLiteral("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :N"));
        q.bind(QStringLiteral("N"), r.key).exec();
        const QString kapandi = q.next() ? q.str(QStringLiteral("KAPANDI")) : QString();
        // The query is finished before the invoice dialog opens, so its result set is not held
        // open while the user works.
        q.finish();
        IsEmriFaturaKes(*r.ctx, r.key, kapandi, r.mode, r.owner);
    });
    RegisterRoutine(QString::fromLatin1(entry::IEFaturaGoster),
                    [](const OpenRequest& r) { IEFaturaGoster(*r.ctx, r.mode, r.key.isEmpty() ? -1 : r.key.toDouble(), r.owner); });
    RegisterForm(QString::fromLatin1(entry::TFormFatTani), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormFatTani(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    RegisterRoutine(QString::fromLatin1(entry::IsemriDurumSec),
                    [](const OpenRequest& r) { IsemriDurumSec(*r.ctx, r.mode, r.owner); });
    // The main window browses the quotes; documents that take a quote pick one.
    RegisterRoutine(QString::fromLatin1(entry::TeklifSec), [](const OpenRequest& r) { TeklifSec(*r.ctx, r.key, r.owner); });
    // Documents that take a quote call this picker with their own filter text, and it returns what
    // TeklifSec returns.
    SetTeklifSecici([](SessionContext& ctx, const QString& filter, QWidget* owner) { return TeklifSec(ctx, filter, owner); });
    // Counter sales: the browser from the main window, a sale from the account movements.
    RegisterForm(QString::fromLatin1(entry::TFormSatisBak), [](const OpenRequest& r) -> QWidget* {
        // Opens the counter-sales browser with 0 and an empty list as its second and third
        // arguments; it deletes itself on close.
        auto* f = new TFormSatisBak(*r.ctx, 0, {}, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        return f;
    });
    RegisterRoutine(QString::fromLatin1(entry::SatisGoster),
                    [](const OpenRequest& r) { SatisGoster(*r.ctx, r.key.toDouble(), r.owner); });
    // Purchases: the main window's list, and a purchase opened from an account's movements.
    RegisterForm(QString::fromLatin1(entry::TFormAlisBak),
                 [](const OpenRequest& r) -> QWidget* { return new TFormAlisBak(*r.ctx, 0, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::AlisAc),
                    [](const OpenRequest& r) { AlisAc(*r.ctx, -1, r.key.toDouble(), r.owner); });
    RegisterOrders();
    // The demo seed is registered under the name "invoicing" and is given the database when the
    // demo is built.
    RegisterDemoSeed(QStringLiteral("invoicing"), SeedInvoicingDemo);
    RegisterRoutine(QLatin1String(entry::TSayfaDuzForm),
                    [](const OpenRequest& r) { SayfaDuzeniGoster(*r.ctx, r.owner); });
    RegisterLayoutDesigners();
}

} // namespace tornaly::invoicing
