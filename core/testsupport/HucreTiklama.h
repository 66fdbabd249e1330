#pragma once
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QTimer>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tornaly::test {

// A double click on a grid cell as the user gives it: press, release, double
// click. The cell's own editor that may open after it is left with Escape,
// unchanged, so that the next step starts from the grid.
inline void HucreyeCiftTikla(QAbstractItemView* g, int row, int col)
{
    const QModelIndex i = g->model()->index(row, col);
    g->scrollTo(i);
    const QPoint p = g->visualRect(i).center();
    const QPoint genel = g->viewport()->mapToGlobal(p);
    QMouseEvent bas(QEvent::MouseButtonPress, p, genel, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &bas);
    QMouseEvent birak(QEvent::MouseButtonRelease, p, genel, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &birak);
    QMouseEvent cift(QEvent::MouseButtonDblClick, p, genel, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &cift);
    if (QWidget* e = QApplication::focusWidget(); e && e != g && g->isAncestorOf(e)) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(e, &esc);
    }
}

// Answers the modal window the next step opens with `islem`, which says
// whether it was the window expected; one it does not recognise fails the
// test and is closed, so that the step never waits.
template <typename F>
void UsttekiPencereyle(F islem)
{
    QTimer::singleShot(0, [islem] {
        QWidget* w = QApplication::activeModalWidget();
        if (!islem(w)) {
            ADD_FAILURE() << "the expected window is not on top";
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        }
    });
}

} // namespace tornaly::test
