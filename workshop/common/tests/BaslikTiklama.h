#pragma once
#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace tornaly::test {

// A click on a column's header as the user gives it.
inline void BasligaTikla(QTableView* v, int kolon)
{
    QApplication::processEvents(); // the header laid out as a shown window has it
    QHeaderView* h = v->horizontalHeader();
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

// The texts of a grid's column, top to bottom.
inline QStringList KolonMetinleri(const QTableWidget* g, int kolon)
{
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
        l << (g->item(r, kolon) ? g->item(r, kolon)->text() : QString());
    return l;
}

} // namespace tornaly::test
