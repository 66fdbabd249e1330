/*
 * Helpers for the finance grids: an amount cell that keeps its number beside its text, and a
 * preview of a grid's current rows as a landscape list with the company heading, one 22-wide text
 * column per grid column captioned by its header.
 */
#include "reports/criteria/MaliOrtak.h"

#include "context/SessionContext.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/RaporOrtak.h"

#include <QStandardItem>
#include <QTableView>

namespace tornaly::reports {

QStandardItem* ParaHucresi(const std::optional<double>& tutar)
{
    auto* i = new QStandardItem(tutar ? FormatMoney(*tutar, MoneyDisplayFormat()) : QString());
    // The raw number goes under Qt::UserRole only when present, so an empty cell carries no value.
    if (tutar)
        i->setData(*tutar, Qt::UserRole);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

void GridOnizle(const ReportMenuEnv& env, const QTableView* grid, const QString& baslik, const QString& sayfaAyari)
{
    // Without a grid or a model there is nothing to print.
    if (!grid || !grid->model())
        return;
    report::ListReportBuilder b(baslik);
    FirmaBasligi(env, b);
    b.landscape().fontSize(7).source(report::ModelSource(grid->model()));
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString f = grid->model()->headerData(c, Qt::Horizontal).toString();
        b.text(f, f, 22);
    }
    report::Report r = b.build();
    // env.ctx is used unchecked, so this needs a session.
    report::RaporCikti(env.ctx->Database1, r, sayfaAyari, report::OutputPreview);
}

} // namespace tornaly::reports
