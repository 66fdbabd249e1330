/*
 * Wires the accounting module into the main window. It registers the invoicing entry points first
 * and sets up the ledger connection. It then installs the account pickers that other modules call,
 * the demo seeds, and the forms and routines that the menus open by name.
 */
#include "accounting/AccountingEntry.h"
#include "accounting/bulk/TekMuh.h"
#include "accounting/chart/HesapSec.h"
#include "accounting/chart/MuhKodYazForm.h"
#include "accounting/demo/AccountingDemo.h"
#include "accounting/ledger/MuhFisBr.h"
#include "accounting/chart/GGAtama.h"
#include "accounting/params/ParaMuh.h"
#include "accounting/transfer/MuhEntegre.h"
#include "accounting/transfer/MuhKod.h"
#include "invoicing/InvoicingEntry.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "services/MuhasebeHesapSec.h"
#include "services/HesapSecici.h"
#include "startup/EmbeddedDemo.h"

namespace tornaly::accounting {

void RegisterEntryPoints()
{
    invoicing::RegisterEntryPoints();
    MuhasebeBaglantisiniKur();
    SetEksikMuhKodGosterici(&TFormMuhKodGoster);
    SetMuhasebeHesapSec([](SessionContext& ctx, int mode, QWidget* owner) { return HesapSec(ctx, mode, owner); });
    // The stock, labour and model cards pick their ledger codes from the chart and the VAT sets.
    SetKartMuhKodSecici([](SessionContext& ctx, bool kdvSeti, QWidget* owner) {
        // kdvSeti chooses between the VAT account sets and the full chart, and both pickers open
        // in mode 1, the same mode the general account picker below uses.
        return kdvSeti ? MuhKDVSec(ctx, 1, owner) : HesapSec(ctx, 1, owner);
    });
    SetHesapSecici([](SessionContext& ctx, QWidget* owner) { return HesapSec(ctx, 1, owner); });
    RegisterDemoSetupSeed(QStringLiteral("accounting.setup"), &AccountingDemoAyarlari);
    RegisterDemoSeed(QStringLiteral("accounting"), &AccountingDemoSeed);
    // The voucher list opens non-modal and deletes itself on close, so each request builds a fresh
    // window parented to the requester.
    RegisterForm(QLatin1String(entry::TFormMuhFisBr), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormMuhFisBr(*r.ctx, r.owner);
        // A document's "Muhasebe" opens the list on its own voucher.
        if (!r.key.isEmpty())
            f->fiseGit(r.key.toDouble());
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    // Routines return no widget; TekMuhAc and GGAtamaAc, for example, run their dialog modally to
    // its end.
    RegisterRoutine(QLatin1String(entry::TFormParaMuh), [](const OpenRequest& r) { ParaMuhAc(*r.ctx, r.owner); });
    RegisterRoutine(QLatin1String(entry::MuhKodYazAc), [](const OpenRequest& r) { MuhKodYazAc(*r.ctx, r.owner); });
    RegisterRoutine(QLatin1String(entry::TekMuhAc), [](const OpenRequest& r) { TekMuhAc(*r.ctx, r.owner); });
    RegisterRoutine(QLatin1String(entry::GGAtamaAc), [](const OpenRequest& r) { GGAtamaAc(*r.ctx, r.owner); });
}

} // namespace tornaly::accounting
