#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <initializer_list>

class QAbstractItemView;

namespace tornaly {

// The ellipsis button ("...") of a grid column's cells: drawn at the right
// edge of the current cell of the column; a click on it (pressed while the
// button showed) runs the column's command on that cell.
class HucreDugmesi : public QStyledItemDelegate {
public:
    using Komut = std::function<void(int satir, int kolon)>;
    HucreDugmesi(QAbstractItemView* grid, Komut komut);

    // Where the button of a cell shown in `hucre` stands (viewport
    // coordinates, as the grid's visual rectangles are).
    static QRect alani(const QRect& hucre);

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A text cell with a length of its own (HucreUzunluguRolu) opens with an
    // editor that takes no more.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    bool eventFilter(QObject* o, QEvent* e) override;

protected:
    bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool dugmede(const QModelIndex& index, const QRect& hucre, const QPoint& nokta) const;
    QAbstractItemView* m_grid;
    Komut m_komut;
    bool m_basildi = false;
};

// Gives the cells of `kolonlar` of `grid` their ellipsis button.
void HucreDugmesiKur(QAbstractItemView* grid, std::initializer_list<int> kolonlar, const HucreDugmesi::Komut& komut);

} // namespace tornaly
