#include "controls/TutarGenisligi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <typeinfo>

namespace tornaly {

namespace {

class TutarDelegesi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        auto* e = qobject_cast<QLineEdit*>(w);
        if (const int uzunluk = index.data(HucreUzunluguRolu).toInt(); e && uzunluk > 0)
            e->setMaxLength(uzunluk);
        return w;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize boyut = QStyledItemDelegate::sizeHint(option, index);
        const QVariant hiza = index.data(Qt::TextAlignmentRole);
        if (!hiza.isValid() || !(Qt::Alignment(hiza.toInt()) & Qt::AlignRight))
            return boyut;
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        o.text = QStringLiteral("1.234.567,89");
        const QWidget* w = option.widget;
        const QStyle* stil = w ? w->style() : QApplication::style();
        boyut.setWidth(std::max(boyut.width(), stil->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), w).width()));
        return boyut;
    }
};

// Widens the amount columns among `ilk`..`son` of the rows `ust`..`alt` to
// their cells' room, never narrows one: a line added or typed into shows its
// amount whole at once, not only after the grid is next sized to its contents.
void tutarKolonlariniGenislet(QTableView* grid, const QModelIndex& ustSol, const QModelIndex& altSag)
{
    const QAbstractItemModel* m = grid->model();
    if (!m || !ustSol.isValid() || !altSag.isValid())
        return;
    QStyleOptionViewItem o;
    o.initFrom(grid);
    o.font = grid->font();
    o.widget = grid;
    QHeaderView* baslik = grid->horizontalHeader();
    for (int c = ustSol.column(); c <= altSag.column(); ++c) {
        int gerek = 0;
        for (int r = ustSol.row(); r <= altSag.row(); ++r) {
            const QModelIndex i = m->index(r, c, ustSol.parent());
            const QVariant hiza = i.data(Qt::TextAlignmentRole);
            if (hiza.isValid() && (Qt::Alignment(hiza.toInt()) & Qt::AlignRight))
                gerek = std::max(gerek, grid->itemDelegateForIndex(i)->sizeHint(o, i).width());
        }
        // The grid's line takes a pixel of the column, as a resize to contents counts it.
        if (gerek > 0 && grid->showGrid())
            ++gerek;
        if (gerek > baslik->sectionSize(c) && baslik->sectionResizeMode(c) == QHeaderView::Interactive)
            baslik->resizeSection(c, gerek);
    }
}

} // namespace

void TutarHucreleriniSigdir(QAbstractItemView* grid)
{
    // Only the plain delegate is replaced: a grid's own delegate draws and edits its cells its own way.
    QAbstractItemDelegate* d = grid->itemDelegate();
    if (d && typeid(*d) != typeid(QStyledItemDelegate))
        return;
    grid->setItemDelegate(new TutarDelegesi(grid));
    if (d && d->parent() == grid)
        d->deleteLater();
    auto* tablo = qobject_cast<QTableView*>(grid);
    if (!tablo || !tablo->model())
        return;
    QPointer<QTableView> g(tablo);
    QAbstractItemModel* m = tablo->model();
    QObject::connect(m, &QAbstractItemModel::dataChanged, tablo, [g](const QModelIndex& a, const QModelIndex& b) {
        if (g && g->model() == a.model())
            tutarKolonlariniGenislet(g, a, b);
    });
    QObject::connect(m, &QAbstractItemModel::rowsInserted, tablo, [g, m](const QModelIndex& ust, int ilk, int son) {
        if (g && g->model() == m && m->columnCount(ust) > 0)
            tutarKolonlariniGenislet(g, m->index(ilk, 0, ust), m->index(son, m->columnCount(ust) - 1, ust));
    });
}

} // namespace tornaly
