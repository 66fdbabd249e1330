/*
 * Registers everything the reports module opens from the main window. The accounting and
 * after-sales modules register their own entry points first. The list window is then registered
 * under its entry name, followed by each report group's menu entries.
 */
#include "reports/ReportsEntry.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/accounts/AccountsReports.h"
#include "reports/aftersales/AftersalesReports.h"
#include "reports/demo/ReportsDemo.h"
#include "reports/invoicing/InvoicingReports.h"
#include "reports/menu/listem.h"
#include "reports/stock/StockReports.h"
#include "reports/userdefined/UserDefinedReports.h"
#include "reports/workshop/WorkshopReports.h"
#include "accounting/AccountingEntry.h"
#include "aftersales/AftersalesEntry.h"

#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"

namespace tornaly::reports {

void RegisterEntryPoints()
{
    accounting::RegisterEntryPoints();
    aftersales::RegisterEntryPoints();
    // Each request builds a fresh non-modal list window with the request's context and owner. The
    // window deletes itself when closed, so the caller never frees it.
    RegisterForm(QString::fromLatin1(entry::TFormListe), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormListe(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    RegisterAccountsReports();
    RegisterAccountingReports();
    RegisterInvoicingReports();
    RegisterStockReports();
    RegisterWorkshopReports();
    RegisterAftersalesReports();
    RegisterUserDefinedReports();
    RegisterReportsDemo();
}

} // namespace tornaly::reports
