#include "controls/TutarGenisligi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <typeinfo>

namespace tornaly {

namespace {

class TutarDelegesi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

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
}

} // namespace tornaly
