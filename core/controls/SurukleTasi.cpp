/*
 * Lets the user drag a panel around its window with the left mouse button. An event filter object,
 * owned by the panel, watches only the panel's own events. A press records where the mouse and the
 * panel stood. The first move lifts the panel out of its layout and onto the window itself. Each
 * move then places it by the mouse's travel, kept inside the window, and the release ends the
 * drag.
 */
#include "controls/SurukleTasi.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tornaly {

namespace {
// The layout under `kok` that holds `w` as an item of its own.
QLayout* tutanDuzen(QLayout* kok, QWidget* w)
{
    if (!kok)
        return nullptr;
    if (kok->indexOf(w) >= 0)
        return kok;
    // Nested layouts are searched depth first; an item that is a widget or a spacer gives a null
    // layout, which the null check at the top ends.
    for (int i = 0; i < kok->count(); ++i)
        if (QLayout* alt = tutanDuzen(kok->itemAt(i)->layout(), w))
            return alt;
    return nullptr;
}

class Tasiyici : public QObject {
public:
    explicit Tasiyici(QWidget* panel) : QObject(panel), m_panel(panel) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_panel)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() != Qt::LeftButton)
                return false;
            // The drag works from two fixed points: the mouse's global start and the panel's
            // top-left in window coordinates. Pressed at (500,300) with the panel at (100,50), a
            // move to (520,290) places it at (120,40).
            m_bas = me->globalPosition().toPoint();
            m_basKonum = m_panel->mapTo(m_panel->window(), QPoint(0, 0));
            m_basildi = true;
            return true;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (!m_basildi || !(me->buttons() & Qt::LeftButton))
                return false;
            // Only the first move lifts the panel; later calls return at once.
            kaldir();
            QWidget* pencere = m_panel->window();
            QPoint hedef = m_basKonum + (me->globalPosition().toPoint() - m_bas);
            // qMax(0, …) keeps the upper bound at or above zero when the panel is wider than the
            // window, so qBound gets a valid range and pins x to 0.
            hedef.setX(qBound(0, hedef.x(), qMax(0, pencere->width() - m_panel->width())));
            hedef.setY(qBound(0, hedef.y(), qMax(0, pencere->height() - m_panel->height())));
            m_panel->move(hedef);
            return true;
        }
        // A release is taken only when the press started a drag.
        case QEvent::MouseButtonRelease:
            if (!m_basildi)
                return false;
            m_basildi = false;
            return true;
        default: return false;
        }
    }

private:
    // Out of its layout, onto the window, where it stood.
    void kaldir()
    {
        if (m_serbest)
            return;
        m_serbest = true;
        // The size is read before the layout lets go, so the panel keeps the size the layout gave
        // it.
        const QSize boyut = m_panel->size();
        if (QWidget* ust = m_panel->parentWidget())
            if (QLayout* l = tutanDuzen(ust->layout(), m_panel))
                l->removeWidget(m_panel);
        QWidget* pencere = m_panel->window();
        if (m_panel->parentWidget() != pencere) {
            // setParent hides a widget, so its visibility is read first and set again after.
            const bool gorunur = m_panel->isVisibleTo(m_panel->parentWidget());
            m_panel->setParent(pencere);
            m_panel->setVisible(gorunur);
        }
        m_panel->resize(boyut);
        // Once the window is the parent, the window coordinates saved at the press are the panel's
        // own position.
        m_panel->move(m_basKonum);
        m_panel->raise();
    }

    QPointer<QWidget> m_panel;
    QPoint m_bas, m_basKonum;
    bool m_basildi = false;
    bool m_serbest = false;
};
} // namespace

void SurukleTasinir(QWidget* panel)
{
    if (!panel)
        return;
    // The filter is a child of the panel, so it is deleted with it.
    panel->installEventFilter(new Tasiyici(panel));
}

} // namespace tornaly
