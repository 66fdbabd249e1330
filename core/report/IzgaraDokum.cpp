#include "report/IzgaraDokum.h"

#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"

#include <QHeaderView>
#include <QTableView>

namespace tornaly::report {

void IzgaraOnizle(QTableView* grid, const QString& title, const QString& name, const IzgaraSayfasi& sayfa)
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
    b.name(name).paper(sayfa.kagit).landscape().margins(sayfa.kenarMm).source(RecordsSource(alanlar, std::move(satirlar)));
    if (sayfa.ustAltMm > 0)
        b.headerFooterDistance(sayfa.ustAltMm);
    // The landscape page less its margins (277 mm on A4), shared as the grid
    // shares its width.
    const double kullanilir = sayfa.kagit == QPageSize::A4
                                  ? 277
                                  : QPageSize(sayfa.kagit).size(QPageSize::Millimeter).height() -
                                        sayfa.kenarMm.left() - sayfa.kenarMm.right();
    for (int i = 0; i < kolonlar.size(); ++i)
        b.text(alanlar.at(i), model->headerData(kolonlar.at(i), Qt::Horizontal).toString(),
               kullanilir * qMax(grid->columnWidth(kolonlar.at(i)), 20) / qMax(genislik, 1.0));
    OutputDocument(Render(b.build()), OutputPreview);
}

} // namespace tornaly::report
