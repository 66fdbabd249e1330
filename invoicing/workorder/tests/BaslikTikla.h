#pragma once
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTest>

namespace tornaly::test {

// A click on a column's header as a user makes it on a shown window.
inline void BasligaTikla(QTableView* grid, int kolon)
{
    QApplication::processEvents();
    QHeaderView* h = grid->horizontalHeader();
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

// The column whose header reads `baslik` (-1 when none does).
inline int BaslikKolonu(const QTableView* grid, const QString& baslik)
{
    const QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == baslik)
            return c;
    return -1;
}

// The texts of a column, top to bottom.
inline QStringList KolonMetinleri(const QTableView* grid, int kolon)
{
    QStringList l;
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, kolon).data().toString();
    return l;
}

// A double click on a row's cell, as on the screen.
inline void SatiraCiftTikla(QTableView* grid, int satir, int kolon)
{
    const QModelIndex i = grid->model()->index(satir, kolon);
    grid->scrollTo(i);
    const QPoint nokta = grid->visualRect(i).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, nokta);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, nokta);
}

} // namespace tornaly::test
