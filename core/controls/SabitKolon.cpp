/*
 * Lays a second QTableView, sharing the grid's model and selection model, over the grid's first
 * column, so that column stays put while the grid scrolls sideways. SabitKolonIzleyici is parented
 * to that view, filters events of both views and receives the grid's header, model and selection
 * signals, so its links end with the view. The vertical scroll bars move each other, row heights
 * follow the grid's, and a change of current cell either moves focus to the fixed view or scrolls
 * the grid.
 */
#include "controls/SabitKolon.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QString>
#include <QTableView>

namespace tornaly {

namespace {

// Keeps the fixed view over the grid's first column: its place and size, its
// hidden columns, and the cursor passing between the two.
class SabitKolonIzleyici : public QObject {
public:
    SabitKolonIzleyici(QTableView* grid, QTableView* sabit) : QObject(sabit), m_grid(grid), m_sabit(sabit) {}

    void yerlestir() const
    {
        const QHeaderView* sol = m_grid->verticalHeader();
        // The view starts just past the grid's frame and its vertical header, when that is shown.
        // Its height spans the header and the viewport, so it also covers the grid's first header
        // cell.
        const int x = m_grid->frameWidth() + (sol->isVisible() ? sol->width() : 0);
        m_sabit->horizontalHeader()->setFixedHeight(m_grid->horizontalHeader()->height());
        m_sabit->setColumnWidth(0, m_grid->columnWidth(0));
        m_sabit->setGeometry(x, m_grid->frameWidth(), m_grid->columnWidth(0),
                             m_grid->viewport()->height() + m_grid->horizontalHeader()->height());
    }

    void kolonlariGizle() const
    {
        for (int c = 0; c < m_sabit->model()->columnCount(); ++c)
            m_sabit->setColumnHidden(c, c != 0);
        yerlestir();
    }

    // The grid's current cell in the first column is typed in the fixed view
    // (the grid's own lies under it); another column is scrolled out from
    // under it.
    void gunceliIzle(const QModelIndex& i) const
    {
        if (!i.isValid())
            return;
        if (i.column() == 0) {
            // Focus passes only from the grid, so a current-cell change made elsewhere does not
            // take the focus.
            if (m_grid->hasFocus())
                m_sabit->setFocus();
            return;
        }
        // How far the cell's left edge lies under the fixed view. Example: column 0 is 80 wide and
        // column 2 starts at 50, so 30 pixels are covered and the bar goes back 30. Per-pixel
        // scrolling makes this exact.
        const int ortulen = m_grid->columnWidth(0) - m_grid->columnViewportPosition(i.column());
        if (ortulen > 0)
            m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->value() - ortulen);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_grid && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest))
            yerlestir();
        if (o == m_sabit && e->type() == QEvent::KeyPress) { // a cell being typed has the keys itself
            const int tus = static_cast<QKeyEvent*>(e)->key();
            const QModelIndex i = m_sabit->currentIndex();
            // Right or Tab in the fixed view moves to column 1 of the same row. Any other key
            // returns false and is left to the fixed view.
            if ((tus == Qt::Key_Right || tus == Qt::Key_Tab) && i.isValid() && m_grid->model()->columnCount() > 1) {
                m_grid->setFocus();
                m_grid->setCurrentIndex(m_grid->model()->index(i.row(), 1));
                return true;
            }
        }
        return false;
    }

private:
    QTableView* m_grid;
    QTableView* m_sabit;
};

void kopyala(QTableView* grid, QTableView* sabit)
{
    // The fixed view takes the grid's modes, so it selects and is typed in as the grid is. Its own
    // scroll bars are off because the grid's bars drive it.
    sabit->setFocusPolicy(Qt::StrongFocus);
    sabit->setFrameShape(QFrame::NoFrame);
    sabit->verticalHeader()->hide();
    sabit->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sabit->horizontalHeader()->setSectionsClickable(false);
    sabit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sabit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sabit->setVerticalScrollMode(grid->verticalScrollMode());
    sabit->setSelectionBehavior(grid->selectionBehavior());
    sabit->setSelectionMode(grid->selectionMode());
    sabit->setEditTriggers(grid->editTriggers());
    sabit->setWordWrap(grid->wordWrap());
}

} // namespace

QTableView* IlkKolonuSabitle(QTableView* grid, const QString& ad)
{
    auto* sabit = new QTableView(grid);
    sabit->setObjectName(ad);
    sabit->setModel(grid->model());
    sabit->setSelectionModel(grid->selectionModel());
    kopyala(grid, sabit);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The grid's viewport is stacked under the view, so the view is drawn over column 0.
    grid->viewport()->stackUnder(sabit);
    auto* izleyici = new SabitKolonIzleyici(grid, sabit);
    grid->installEventFilter(izleyici);
    sabit->installEventFilter(izleyici);
    QAbstractItemModel* m = grid->model();
    // Not on a reset: the grid's own model resets while the grid is destroyed.
    QObject::connect(m, &QAbstractItemModel::columnsInserted, izleyici, [izleyici] { izleyici->kolonlariGizle(); });
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, izleyici,
                     [izleyici](int kolon) {
                         if (kolon == 0)
                             izleyici->yerlestir();
                     });
    QObject::connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, izleyici,
                     [izleyici] { izleyici->yerlestir(); });
    // Row heights are copied one by one as the grid's rows are resized.
    QObject::connect(grid->verticalHeader(), &QHeaderView::sectionResized, sabit,
                     [sabit](int satir, int, int yukseklik) { sabit->setRowHeight(satir, yukseklik); });
    // The bars are linked both ways. setValue with the value a bar already has signals nothing, so
    // the pair settles.
    QObject::connect(grid->verticalScrollBar(), &QAbstractSlider::valueChanged, sabit->verticalScrollBar(),
                     &QAbstractSlider::setValue);
    QObject::connect(sabit->verticalScrollBar(), &QAbstractSlider::valueChanged, grid->verticalScrollBar(),
                     &QAbstractSlider::setValue);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, izleyici,
                     [izleyici](const QModelIndex& i) { izleyici->gunceliIzle(i); });
    // The view is hidden and placed once before it is shown.
    izleyici->kolonlariGizle();
    sabit->show();
    return sabit;
}

} // namespace tornaly
