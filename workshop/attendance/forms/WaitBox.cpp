/*
 * A frameless message box with an optional progress bar, centred on the screen. While any box
 * exists, one application-wide filter swallows keys, shortcuts, mouse clicks and wheel turns. The
 * constructor takes the block through waitBoxEngelle and the destructor gives it back through
 * waitBoxBirak, with g_waitBoxAcik counting the open boxes. A box shown with a nonzero
 * auto-destruct time deletes itself when its timer fires, which also releases the input.
 */
#include "workshop/attendance/forms/WaitBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {

// One filter on the application, held while at least one box is open, so
// that two boxes open at once never release the input early or twice.
class WaitBoxGirisFiltresi : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Returning true drops the event for every widget, the box included; paint, move and
            // other events pass on.
            return true;
        default:
            return QObject::eventFilter(o, e);
        }
    }
};

int g_waitBoxAcik = 0;
WaitBoxGirisFiltresi* g_waitBoxFiltre = nullptr;

void waitBoxEngelle()
{
    // Only the first open box installs the filter. Without an application object the install is
    // skipped, though the count still rises.
    if (g_waitBoxAcik++ == 0 && qApp) {
        g_waitBoxFiltre = new WaitBoxGirisFiltresi;
        qApp->installEventFilter(g_waitBoxFiltre);
    }
}

void waitBoxBirak()
{
    // The count never goes below zero, and only the last box to go removes and deletes the filter.
    // With two boxes open the count is 2; the first one closing leaves 1, and the block stays on.
    if (g_waitBoxAcik > 0 && --g_waitBoxAcik == 0 && g_waitBoxFiltre) {
        if (qApp)
            qApp->removeEventFilter(g_waitBoxFiltre);
        delete g_waitBoxFiltre;
        g_waitBoxFiltre = nullptr;
    }
}

} // namespace

TWaitBox::TWaitBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("WaitBox"));
    setWindowTitle(QStringLiteral("Mesaj"));
    setFixedSize(479, 89);
    auto* lay = new QVBoxLayout(this);
    Label = new QLabel(QStringLiteral("Lütfen biraz bekleyin..."), this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setAlignment(Qt::AlignCenter);
    Label->setWordWrap(true);
    ggeWait = new QProgressBar(this);
    ggeWait->setObjectName(QStringLiteral("ggeWait"));
    lay->addWidget(Label, 1);
    lay->addWidget(ggeWait);
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    // An interval of 0 means no auto-close, because showEvent starts the timer only for a nonzero
    // interval.
    Timer->setInterval(0);
    connect(Timer, &QTimer::timeout, this, &TWaitBox::TimerTimer); // unguarded: ui only
    waitBoxEngelle();
}

TWaitBox::~TWaitBox() { waitBoxBirak(); }

bool TWaitBox::GirisEngelli() { return g_waitBoxAcik > 0; }

QString TWaitBox::Text() const { return Label->text(); }

void TWaitBox::setText(const QString& text)
{
    // Empty text is ignored, keeping the default or earlier text.
    if (text.isEmpty())
        return;
    Label->setText(text);
    // repaint paints at once instead of waiting for the event loop, so the text shows even while
    // the caller keeps the thread busy.
    Label->repaint();
}

void TWaitBox::setAutoDestructTime(int seconds)
{
    // Zero leaves the interval as it was; 3 gives 3000 ms.
    if (seconds != 0)
        Timer->setInterval(seconds * 1000);
}

int TWaitBox::autoDestructMs() const { return Timer->interval(); }

void TWaitBox::setMinValue(int v)
{
    ggeWait->setMinimum(v);
    ggeWait->repaint();
}

void TWaitBox::setMaxValue(int v)
{
    ggeWait->setMaximum(v);
    ggeWait->repaint();
}

void TWaitBox::setProgress(int v)
{
    // A value outside the bar's range, equal to the current one, or given while the bar is
    // disabled is dropped without a repaint.
    if (!m_progressBarEnabled || v == ggeWait->value() || v < ggeWait->minimum() || v > ggeWait->maximum())
        return;
    ggeWait->setValue(v);
    ggeWait->repaint();
}

int TWaitBox::minValue() const { return ggeWait->minimum(); }
int TWaitBox::maxValue() const { return ggeWait->maximum(); }

int TWaitBox::Progress() const { return ggeWait->value(); }

void TWaitBox::Show()
{
    show();
    repaint();
}

void TWaitBox::showEvent(QShowEvent* e)
{
    // Without a bar, the bar is hidden and the box is made shorter.
    if (!m_progressBarEnabled) {
        ggeWait->hide();
        setFixedSize(479, 89 - 32);
    }
    // Centred on the screen, not over the window that owns it.
    if (const QScreen* ekran = screen())
        move(ekran->geometry().center() - rect().center());
    if (Timer->interval() != 0)
        Timer->start();
    QDialog::showEvent(e);
}

void TWaitBox::TimerTimer()
{
    Timer->stop();
    // deleteLater runs the destructor from the event loop, which releases the input block.
    deleteLater();
}

TWaitBox* ShowWaitMessage(const QString& text, QWidget* owner, int fontSize, int seconds)
{
    auto* box = new TWaitBox(owner);
    box->setText(text);
    if (fontSize > 0) {
        QFont f = box->Label->font();
        f.setPointSize(fontSize);
        box->Label->setFont(f);
    }
    // Seconds of 0 or less still give one second, so a box made here always closes and deletes
    // itself. The caller need not delete the returned pointer.
    box->setAutoDestructTime(seconds > 0 ? seconds : 1);
    box->Show();
    return box;
}

} // namespace tornaly::workshop
