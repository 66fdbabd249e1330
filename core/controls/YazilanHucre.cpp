#include "controls/YazilanHucre.h"

#include "messages/AraciMesajlar.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QThread>

namespace tornaly {

namespace {

// The editor of a cell that `w` is or lies in, and its grid; none when `w`
// is not in a cell's editor.
struct HucreEditoru {
    QAbstractItemView* grid = nullptr;
    QWidget* editor = nullptr;
};

// Whether a grid has a cell's editor open (its state, which Qt keeps to the
// grid and its kind).
struct GridDurumu : QAbstractItemView {
    static bool duzenleniyor(const QAbstractItemView* grid)
    {
        return (grid->*(&GridDurumu::state))() == EditingState;
    }
};

HucreEditoru editorOf(QWidget* w)
{
    for (QWidget* e = w; e && !e->isWindow(); e = e->parentWidget()) {
        QWidget* viewport = e->parentWidget();
        auto* grid = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (!grid || grid->viewport() != viewport)
            continue;
        // The editor a key or a double click opened on the current cell; a
        // widget the window put in a cell is no typing.
        if (GridDurumu::duzenleniyor(grid) && grid->indexWidget(grid->currentIndex()) == e)
            return {grid, e};
        return {};
    }
    return {};
}

HucreEditoru acikEditor()
{
    if (HucreEditoru h = editorOf(QApplication::focusWidget()); h.editor)
        return h;
    if (QWidget* w = QApplication::activeWindow())
        return editorOf(w->focusWidget());
    return {};
}

// Notes whether a box said a warning or an error while it lived.
class RedSayaci : public AraciMesajlar {
public:
    bool reddedildi() const { return m_red; }

    MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton defaultButton,
                   const QString& caption) override
    {
        if (icon == MsgIcon::Warning || icon == MsgIcon::Error)
            m_red = true;
        return AraciMesajlar::show(icon, text, buttons, defaultButton, caption);
    }

private:
    bool m_red = false;
};

bool al(const HucreEditoru& h)
{
    static bool aliniyor = false;
    if (!h.editor || aliniyor)
        return true;
    aliniyor = true;
    const RedSayaci sayac;
    // The grid's own slots, as its delegate calls them on Enter: the grid
    // knows which of its cells the editor types.
    QPointer<QWidget> editor = h.editor;
    QPointer<QAbstractItemView> grid = h.grid;
    emit grid->itemDelegate()->commitData(editor);
    if (editor && grid)
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    aliniyor = false;
    return !sayac.reddedildi();
}

// Whether a click on `w` starts a command: a button, a grid's header, a tab,
// a menu.
bool komutTiklamasi(QObject* hedef, QEvent::Type tur)
{
    for (QObject* o = hedef; o; o = o->parent()) {
        if (qobject_cast<QMenu*>(o))
            return tur == QEvent::MouseButtonRelease;
        if (tur != QEvent::MouseButtonPress && tur != QEvent::MouseButtonDblClick)
            return false;
        if (qobject_cast<QAbstractButton*>(o) || qobject_cast<QHeaderView*>(o) || qobject_cast<QTabBar*>(o)
            || qobject_cast<QMenuBar*>(o))
            return true;
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isWindow())
            return false;
    }
    return false;
}

bool icinde(QObject* o, const QWidget* editor)
{
    for (; o; o = o->parent())
        if (o == editor)
            return true;
    return false;
}

class HucreKorumasi : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* hedef, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        if (e->type() != QEvent::Shortcut && !komutTiklamasi(hedef, e->type()))
            return false;
        const HucreEditoru h = acikEditor();
        // A click inside the editor (its own button, its pop-up) is typing.
        if (!h.editor || icinde(hedef, h.editor))
            return false;
        return !al(h);
    }
};

} // namespace

bool YazilanHucreyiAl() { return al(acikEditor()); }

bool YazilanHucreyiAl(QAbstractItemView* grid)
{
    if (!grid)
        return true;
    HucreEditoru h = editorOf(QApplication::focusWidget());
    if (h.grid != grid)
        h = editorOf(grid->window()->focusWidget());
    return h.grid == grid ? al(h) : true;
}

bool YazilanHucreyiAl(const QAbstractItemModel* model)
{
    if (!model || QThread::currentThread() != model->thread() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    const HucreEditoru h = acikEditor();
    if (!h.grid)
        return true;
    for (const QAbstractItemModel* m = h.grid->model(); m;) {
        if (m == model)
            return al(h);
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m);
        m = proxy ? proxy->sourceModel() : nullptr;
    }
    return true;
}

void YazilanHucreKorumasiKur(QCoreApplication* app)
{
    static QPointer<HucreKorumasi> kurulu;
    if (kurulu)
        return;
    kurulu = new HucreKorumasi(app);
    app->installEventFilter(kurulu);
}

} // namespace tornaly
