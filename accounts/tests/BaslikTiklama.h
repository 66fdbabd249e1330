#pragma once
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTest>

namespace tornaly::test {

// A click on a grid's column header, where a user's mouse lands on it.
inline void basligaTikla(QTableView* grid, int kolon)
{
    QApplication::processEvents();
    QHeaderView* h = grid->horizontalHeader();
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

// The texts of a grid's column, top to bottom (the first `adet` rows when given).
inline QStringList kolonMetinleri(const QTableView* grid, int kolon, int adet = -1)
{
    const QAbstractItemModel* m = grid->model();
    QStringList l;
    for (int r = 0; r < (adet < 0 ? m->rowCount() : adet); ++r)
        l << m->index(r, kolon).data().toString();
    return l;
}

} // namespace tornaly::test
