/*
 * Item delegate that draws a "..." button over the right edge of the current cell in its columns.
 * A viewport event filter records at mouse press whether the press hit a visible button.
 * editorEvent then runs the command on release only if that flag is set. m_basildi carries the
 * state from press to release.
 */
#include "controls/HucreDugmesi.h"
#include "controls/TutarGenisligi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace tornaly {

namespace {
// Width of the button in pixels, taken from the cell's right edge.
constexpr int kHucreDugmesiGenisligi = 20;
} // namespace

HucreDugmesi::HucreDugmesi(QAbstractItemView* grid, Komut komut)
    : QStyledItemDelegate(grid), m_grid(grid), m_komut(std::move(komut))
{
    // The press decides: a click whose press fell on a cell that showed no
    // button yet only makes that cell current.
    m_grid->viewport()->installEventFilter(this);
}

QRect HucreDugmesi::alani(const QRect& hucre)
{
    // For a cell whose right edge is at 199 the button covers x 180 to 199, the cell's full
    // height.
    return QRect(hucre.right() - kHucreDugmesiGenisligi + 1, hucre.top(), kHucreDugmesiGenisligi, hucre.height());
}

bool HucreDugmesi::dugmede(const QModelIndex& index, const QRect& hucre, const QPoint& nokta) const
{
    return index.isValid() && index == m_grid->currentIndex() && alani(hucre).contains(nokta);
}

void HucreDugmesi::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Cells other than the current one are painted without a button.
    if (index != m_grid->currentIndex()) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    QStyleOptionViewItem metin = option;
    // The text area stops one pixel left of the button, so text is not drawn under it.
    metin.rect.setRight(alani(option.rect).left() - 1);
    QStyledItemDelegate::paint(p, metin, index);
    QStyleOptionButton dugme;
    dugme.rect = alani(option.rect);
    dugme.text = QStringLiteral("...");
    dugme.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle* stil = m_grid->style() ? m_grid->style() : QApplication::style();
    stil->drawControl(QStyle::CE_PushButton, &dugme, p, m_grid);
}

QWidget* HucreDugmesi::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    auto* e = qobject_cast<QLineEdit*>(w);
    // A missing or zero length leaves the editor's default limit; only QLineEdit editors are
    // limited.
    if (const int uzunluk = index.data(HucreUzunluguRolu).toInt(); e && uzunluk > 0)
        e->setMaxLength(uzunluk);
    return w;
}

bool HucreDugmesi::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees the press before the view moves the current cell, so a press on a cell not
    // yet current leaves m_basildi false.
    if (o == m_grid->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            const QPoint nokta = static_cast<QMouseEvent*>(e)->position().toPoint();
            const QModelIndex i = m_grid->indexAt(nokta);
            // Each delegate installs the same viewport filter, so the cell's own delegate is
            // checked to keep another delegate's column from setting this flag.
            m_basildi = dugmede(i, m_grid->visualRect(i), nokta) && m_grid->itemDelegateForIndex(i) == this;
        }
        // The viewport is no editor: the Enter a cell's editor passes up to
        // it must not be taken as that editor's end.
        return false;
    }
    return QStyledItemDelegate::eventFilter(o, e);
}

bool HucreDugmesi::editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // A double click on the button is also swallowed, so it never opens the cell's editor under
    // the button.
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && dugmede(index, option.rect, m->position().toPoint())) {
            // The flag is used once, so a later release without a fresh press on the button runs
            // nothing.
            const bool basildi = m_basildi;
            m_basildi = false;
            if (basildi && e->type() == QEvent::MouseButtonRelease && m_komut)
                m_komut(index.row(), index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(e, model, option, index);
}

void HucreDugmesiKur(QAbstractItemView* grid, std::initializer_list<int> kolonlar, const HucreDugmesi::Komut& komut)
{
    // One delegate, owned by the grid, serves every listed column.
    auto* d = new HucreDugmesi(grid, komut);
    for (const int k : kolonlar)
        grid->setItemDelegateForColumn(k, d);
}

} // namespace tornaly
