#pragma once
// The walk over every window the main window's commands open on the demo
// company (the windows they make and the units they run in a loop of their
// own), and over the windows a double click on a list's first row opens; the
// windows' dialogs handled from inside their loops, no timer. Shared by the
// tests that walk every window.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "mainwindow/Commands.h"
#include "mainwindow/Targets.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "reports/tests/DemoOturumu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <utility>

namespace tornaly::pencere_yolu {

// A window of the main window's commands, made anew each time it is asked for.
struct Pencere {
    QString ad;
    std::function<QWidget*(SessionContext&, QWidget* sahip)> yap;
};

inline QList<Pencere> anaPencereninPencereleri()
{
    QList<Pencere> liste;
    QSet<QString> gorulen;
    for (const Command& c : MainCommands()) {
        FormFactory yap = Targets().form(c.target);
        const QString anahtar = c.target + QLatin1Char('/') + QString::number(c.mode) + QLatin1Char('/') + c.key;
        if (!yap || gorulen.contains(anahtar))
            continue;
        gorulen.insert(anahtar);
        liste << Pencere{c.id, [c, yap](SessionContext& ctx, QWidget* sahip) {
                             OpenRequest r;
                             r.target = c.target;
                             r.ctx = &ctx;
                             r.owner = sahip;
                             r.mode = c.mode;
                             r.key = c.key;
                             r.codeType = c.codeType;
                             if (c.today)
                                 r.day = QDate::currentDate();
                             QWidget* w = yap(r);
                             if (w && !w->isWindow())
                                 w->setWindowFlag(Qt::Window, true);
                             return w;
                         }};
    }
    // The windows registered to be opened that no command of the main window
    // names, opened as a plain request.
    for (const QString& ad : Targets().names()) {
        FormFactory yap = Targets().form(ad);
        if (!yap || gorulen.contains(ad + S("/0/")))
            continue;
        bool komutlu = false;
        for (const QString& g : gorulen)
            komutlu = komutlu || g.startsWith(ad + QLatin1Char('/'));
        if (komutlu)
            continue;
        gorulen.insert(ad + S("/0/"));
        liste << Pencere{ad, [ad, yap](SessionContext& ctx, QWidget* sahip) {
                             OpenRequest r;
                             r.target = ad;
                             r.ctx = &ctx;
                             r.owner = sahip;
                             QWidget* w = yap(r);
                             if (w && !w->isWindow())
                                 w->setWindowFlag(Qt::Window, true);
                             return w;
                         }};
    }
    return liste;
}

// The grids of `pencere` in the order they were made.
inline QList<QAbstractItemView*> izgaralar(QWidget* pencere)
{
    QList<QAbstractItemView*> liste;
    for (QAbstractItemView* v : pencere->findChildren<QAbstractItemView*>())
        if (v->window() == pencere && v->model() && !qobject_cast<QHeaderView*>(v)
            && v->metaObject()->className() != QByteArray("QComboBoxListView"))
            liste << v;
    return liste;
}

// The window's own save command ("Kaydet", "Sakla"), when it shows one the clerk can press.
inline QAbstractButton* kaydetDugmesi(QWidget* pencere)
{
    static const QRegularExpression kaydet(S("^(Kaydet|Sakla)\\b"));
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>())
        if (b->window() == pencere && b->isVisible() && b->isEnabled()
            && (b->text().remove(QLatin1Char('&')).trimmed().contains(kaydet)
                || (b->text().trimmed().size() <= 1 && b->toolTip().trimmed().contains(kaydet))))
            return b;
    return nullptr;
}

// Windows that run their own loop (a dialog's exec()): the one a step waits
// for is handed to that step from inside its loop and closed after it; any
// other is closed from inside its loop as "İptal" would close it. No timer,
// no waiting: the showing posts one event, and the loop delivers it.
class DiyalogKapatici : public QObject {
public:
    std::function<void(QWidget*)> bekleyen;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show)
            return false;
        auto* d = qobject_cast<QDialog*>(o);
        if (!d || !d->isModal())
            return false;
        const QPointer<QDialog> dp = d;
        std::function<void(QWidget*)> adim = std::exchange(bekleyen, {});
        QMetaObject::invokeMethod(
            d,
            [dp, adim] {
                if (dp && adim) {
                    QApplication::setActiveWindow(dp);
                    adim(dp);
                }
                if (dp && dp->isVisible())
                    dp->reject();
                // A window that will not be left (its row refused again) is
                // ended as the walk's own: its loop must not wait.
                if (dp && dp->isVisible())
                    dp->QDialog::done(QDialog::Rejected);
            },
            Qt::QueuedConnection);
        return false;
    }
};

inline DiyalogKapatici* kapatici = nullptr;

// Runs `adim` on the window a double click on the first row of list `v`
// opens (beside it, or in a loop of its own); false when it opens none.
inline bool satirdanAc(QAbstractItemView* v, const std::function<void(QWidget*)>& adim)
{
    bool acildi = false;
    const QWidgetList once = QApplication::topLevelWidgets();
    kapatici->bekleyen = [&](QWidget* w) {
        acildi = true;
        adim(w);
    };
    test::HucreyeCiftTikla(v, 0, 0);
    QApplication::processEvents();
    kapatici->bekleyen = {};
    if (acildi)
        return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!once.contains(w) && w->isVisible() && !qobject_cast<QMenu*>(w)) {
            const QPointer<QWidget> wp = w;
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            QApplication::setActiveWindow(w);
            adim(w);
            delete wp.data();
            return true;
        }
    return false;
}

// A window of the walk: `ac` makes it anew, runs the step on it while it is
// open and takes it down again.
struct Yol {
    QString ad;
    std::function<void(SessionContext&, QWidget* sahip, const std::function<void(QWidget*)>& adim)> ac;
};

inline Yol yolu(const Pencere& p)
{
    return {p.ad, [p](SessionContext& ctx, QWidget* sahip, const std::function<void(QWidget*)>& adim) {
                const QPointer<QWidget> w = p.yap(ctx, sahip);
                if (!w)
                    return;
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                w->show();
                QApplication::setActiveWindow(w);
                adim(w);
                delete w.data();
            }};
}

// The units the main window's commands run in a loop of their own: the step
// is run on the window they show, inside that loop.
inline QList<Yol> rutinYollari()
{
    QList<Yol> liste;
    QSet<QString> gorulen;
    for (const Command& c : MainCommands()) {
        RoutineOpener ac = Targets().routine(c.target);
        const QString anahtar = c.target + QLatin1Char('/') + QString::number(c.mode) + QLatin1Char('/') + c.key;
        if (!ac || gorulen.contains(anahtar))
            continue;
        gorulen.insert(anahtar);
        liste << Yol{c.id, [c, ac](SessionContext& ctx, QWidget* sahip, const std::function<void(QWidget*)>& adim) {
                         OpenRequest r;
                         r.target = c.target;
                         r.ctx = &ctx;
                         r.owner = sahip;
                         r.mode = c.mode;
                         r.key = c.key;
                         r.codeType = c.codeType;
                         if (c.today)
                             r.day = QDate::currentDate();
                         const QWidgetList once = QApplication::topLevelWidgets();
                         bool acildi = false;
                         kapatici->bekleyen = [&](QWidget* w) {
                             acildi = true;
                             adim(w);
                         };
                         ac(r);
                         kapatici->bekleyen = {};
                         for (QWidget* w : QApplication::topLevelWidgets())
                             if (!acildi && !once.contains(w) && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                                 const QPointer<QWidget> wp = w;
                                 acildi = true;
                                 w->setAttribute(Qt::WA_DeleteOnClose, false);
                                 QApplication::setActiveWindow(w);
                                 adim(w);
                                 delete wp.data();
                             }
                     }};
    }
    return liste;
}

class PencereYoluTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        ASSERT_TRUE(DemoSirketiAc(ctx, db, QDate::currentDate()));
        messages.clear();
        qApp->installEventFilter(&m_kapatici);
        kapatici = &m_kapatici;
    }

    void TearDown() override
    {
        kapatici = nullptr;
        qApp->removeEventFilter(&m_kapatici);
        DbTest::TearDown();
    }

private:
    DiyalogKapatici m_kapatici;
};

// Whether a box said something (went wrong): a question asked is no refusal.
inline bool reddedildi(const ScriptedMessages& m)
{
    for (const auto& e : m.entries())
        if (e.icon != MsgIcon::Confirmation)
            return true;
    return false;
}

} // namespace tornaly::pencere_yolu
