#include "report/IzgaraDokum.h"

#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"

#include <QHeaderView>
#include <QTableView>

namespace tornaly::report {

void IzgaraOnizle(QTableView* grid, const QString& title, const QString& name)
{
    // The rows and columns as shown, as a report in the preview: its "Yazdır"
    // asks through the print dialog and remembers the printer, as every report does.
    QAbstractItemModel* model = grid->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    const QHeaderView* h = grid->horizontalHeader();
    QList<int> kolonlar;
    double genislik = 0;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int c = h->logicalIndex(visual);
        if (!grid->isColumnHidden(c)) {
            kolonlar << c;
            genislik += qMax(grid->columnWidth(c), 20);
        }
    }
    QStringList alanlar;
    for (int c : std::as_const(kolonlar))
        alanlar << QStringLiteral("K%1").arg(c);
    QVector<QVector<QVariant>> satirlar;
    satirlar.reserve(model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r) {
        QVector<QVariant> satir;
        for (int c : std::as_const(kolonlar))
            satir << model->index(r, c).data(Qt::DisplayRole).toString();
        satirlar << satir;
    }
    ListReportBuilder b(title);
    b.name(name).landscape().source(RecordsSource(alanlar, std::move(satirlar)));
    // A landscape A4 less its margins, shared as the grid shares its width.
    constexpr double kullanilir = 277;
    for (int i = 0; i < kolonlar.size(); ++i)
        b.text(alanlar.at(i), model->headerData(kolonlar.at(i), Qt::Horizontal).toString(),
               kullanilir * qMax(grid->columnWidth(kolonlar.at(i)), 20) / qMax(genislik, 1.0));
    OutputDocument(Render(b.build()), OutputPreview);
}

} // namespace tornaly::report
