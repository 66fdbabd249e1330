#pragma once
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QHeaderView>
#include <QTimer>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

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

// Types a text key by key as the user does, Turkish letters included (a key
// of no ASCII letter goes with its text alone).
inline void HarfHarfYaz(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types into the cell whose editor is open in view `g`: the text replaces
// what it held (Ctrl+A), Enter takes it.
inline void AcikHucreyeYaz(QAbstractItemView* g, const QString& text)
{
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor) << "the cell opens no editor";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate hands the cell over once the key is done
}

// Types into a cell of the grid as the clerk does and stays in it: a click
// chooses the cell, F2 opens its editor (a double click may open the cell's
// picker), the text replaces what it held; the editor stays open with it.
// Returns the editor (none, with a failure, when the cell opens none).
inline QLineEdit* HucreyeYazarkenKal(QTableView* g, int row, int kolon, const QString& text)
{
    const QModelIndex i = g->model()->index(row, kolon);
    EXPECT_TRUE(i.isValid());
    if (!i.isValid())
        return nullptr;
    g->scrollTo(i);
    const QPoint p = g->visualRect(i).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    // The grid's own edit key: a window may bind F2 to one of its commands.
    g->edit(i);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    EXPECT_TRUE(editor) << "the cell opens no editor";
    if (!editor)
        return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
}

// Types into a cell of the grid as the clerk does: a click chooses the
// cell, F2 opens its editor (a double click may open the cell's picker), the
// text replaces what it held (an empty one empties it), Enter takes it.
inline void HucreyeYaz(QTableWidget* g, int row, int kolon, const QString& text)
{
    QTableWidgetItem* i = g->item(row, kolon);
    ASSERT_TRUE(i);
    g->scrollToItem(i);
    const QPoint p = g->visualItemRect(i).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor) << "the cell opens no editor";
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace); // an empty text empties the cell
    HarfHarfYaz(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The closed editor goes now, not at the next turn of an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The pick list of a cell, opened as the clerk opens it (a click chooses the
// cell, F2 opens its list); the list (none, with a failure, when the cell
// opens none). It stays open.
inline QComboBox* HucreninListesi(QTableWidget* g, int row, int kolon)
{
    QTableWidgetItem* i = g->item(row, kolon);
    EXPECT_TRUE(i);
    if (!i)
        return nullptr;
    g->scrollToItem(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(i).center());
    QTest::keyClick(g, Qt::Key_F2);
    for (QComboBox* c : g->viewport()->findChildren<QComboBox*>())
        if (c->isVisible())
            return c;
    ADD_FAILURE() << "the cell opens no pick list";
    return nullptr;
}

// Chooses `secenek` in a cell's pick list as the clerk does: the arrow keys
// walk the list to it, Enter takes it.
inline void HucredenSec(QTableWidget* g, int row, int kolon, const QString& secenek)
{
    QComboBox* c = HucreninListesi(g, row, kolon);
    if (!c)
        return;
    const int hedef = c->findText(secenek);
    ASSERT_GE(hedef, 0) << "not in the list: " << secenek.toStdString();
    while (c->currentIndex() != hedef)
        QTest::keyClick(c, c->currentIndex() < hedef ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(c, Qt::Key_Return);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The texts a pick list offers, in order.
inline QStringList ListeMetinleri(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; c && i < c->count(); ++i)
        l << c->itemText(i);
    return l;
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

// A click on a column's header as the user gives it (the header of a shown
// grid, at the middle of the column's section).
inline void BasliginaTikla(QTableView* g, int kolon)
{
    QApplication::processEvents();
    QHeaderView* h = g->horizontalHeader();
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

// The texts a grid's column shows, top to bottom (the first `adet` rows when given).
inline QStringList KolonMetinleri(const QTableView* g, int kolon, int adet = -1)
{
    const QAbstractItemModel* m = g->model();
    QStringList l;
    for (int r = 0; r < (adet < 0 ? m->rowCount() : std::min(adet, m->rowCount())); ++r)
        l << m->index(r, kolon).data().toString();
    return l;
}

// Whether the grid draws the cell's text whole on one line: the text needs
// no more height in the cell's own width (which a grid that wraps its words
// would break it into) than on an unbounded line.
inline bool TekSatirda(const QTableView* g, int row, int kolon)
{
    const QModelIndex i = g->model()->index(row, kolon);
    QStyleOptionViewItem o;
    o.initFrom(g);
    o.font = g->font();
    o.widget = g;
    o.features = QStyleOptionViewItem::WrapText;
    const QAbstractItemDelegate* d = g->itemDelegateForIndex(i);
    const int satir = d->sizeHint(o, i).height();
    o.rect = g->visualRect(i);
    return d->sizeHint(o, i).height() <= satir;
}

} // namespace tornaly::test
