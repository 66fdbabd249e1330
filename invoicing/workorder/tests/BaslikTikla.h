#pragma once
#include "testsupport/HucreTiklama.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTest>

namespace tornaly::test {

// A click on a column's header as a user makes it on a shown window.
inline void BasligaTikla(QTableView* grid, int kolon) { BasliginaTikla(grid, kolon); }

// The column whose header reads `baslik` (-1 when none does).
inline int BaslikKolonu(const QTableView* grid, const QString& baslik)
{
    const QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == baslik)
            return c;
    return -1;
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
