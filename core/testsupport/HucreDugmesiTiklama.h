#pragma once
#include "controls/HucreDugmesi.h"

#include <QAbstractItemView>
#include <QTest>

namespace tornaly::test {

// The clerk clicks a cell (unless it is the current one), then the ellipsis
// button it shows.
inline void HucreDugmesineTikla(QAbstractItemView* g, int satir, int kolon)
{
    const QModelIndex i = g->model()->index(satir, kolon);
    g->scrollTo(i);
    const QPoint dugme = HucreDugmesi::alani(g->visualRect(i)).center();
    if (g->currentIndex() != i)
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, dugme);
}

} // namespace tornaly::test
