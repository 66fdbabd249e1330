/*
 * A calendar-and-time dialog, and a read-only line field that opens it. TDBDateTimeEdit keeps its
 * value in m_deger and shows it as a date or a date and time. On any key except Tab, Backtab or
 * Escape, or on a double click, it runs TDlgDateTime::Execute with that value, and it emits
 * degisti only when the returned value differs. Execute must set ShowDateOnly before anything
 * else, because secilen and the label both read it.
 */
#include "workshop/planning/forms/DlgDateTime.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tornaly::workshop {

QString PlanZamanMetni(const QDateTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

TDlgDateTime::TDlgDateTime(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgDateTime"));
    setWindowTitle(QString::fromUtf8("Zaman Saat Seç"));
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setFirstDayOfWeek(Qt::Monday);
    TimePicker = new QTimeEdit(this);
    TimePicker->setObjectName(QStringLiteral("TimePicker"));
    TimePicker->setDisplayFormat(QStringLiteral("HH:mm"));
    LblSecim = new QLabel(this);
    LblSecim->setObjectName(QStringLiteral("LblSecim"));
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnTamam->setDefault(true);
    BtnVazgec = new QPushButton(QString::fromUtf8("Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Calendar1);
    auto* saat = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Saati"), this);
    lbl->setBuddy(TimePicker);
    saat->addWidget(lbl);
    saat->addWidget(TimePicker);
    saat->addStretch(1);
    lay->addLayout(saat);
    lay->addWidget(LblSecim);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnTamam);
    dugmeler->addWidget(BtnVazgec);
    lay->addLayout(dugmeler);

    connect(BtnTamam, &QPushButton::clicked, this, Guarded([this] { accept(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    connect(Calendar1, &QCalendarWidget::clicked, this, Guarded([this] { etiketiYenile(); }));
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, Guarded([this] { etiketiYenile(); }));
    // Activating a day (a double click or Enter on it) updates the label and accepts at once.
    connect(Calendar1, &QCalendarWidget::activated, this, Guarded([this] {
                etiketiYenile();
                accept();
            }));
    connect(TimePicker, &QTimeEdit::timeChanged, this, Guarded([this] { etiketiYenile(); }));
}

QDateTime TDlgDateTime::secilen() const
{
    // Seconds and milliseconds are dropped, so a start of 14:07:33.120 comes back as 14:07:00. In
    // date-only mode the time is midnight.
    return QDateTime(Calendar1->selectedDate(), ShowDateOnly ? QTime(0, 0) : QTime(TimePicker->time().hour(), TimePicker->time().minute()));
}

void TDlgDateTime::etiketiYenile()
{
    const QDateTime t = secilen();
    LblSecim->setText(ShowDateOnly ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : PlanZamanMetni(t));
}

QDateTime TDlgDateTime::Execute(bool dateOnly, const QDateTime& start)
{
    ShowDateOnly = dateOnly;
    TimePicker->setVisible(!dateOnly);
    TimePicker->setEnabled(!dateOnly);
    // An invalid start opens on now, but "Vazgeç" still returns that invalid start, so an empty
    // field stays empty.
    const QDateTime bas = start.isValid() ? start : QDateTime::currentDateTime();
    Calendar1->setSelectedDate(bas.date());
    TimePicker->setTime(bas.time());
    etiketiYenile();
    // Cancelling returns start untouched, so ComeTimeDate sees no change and emits nothing.
    if (RunModal(*this) != QDialog::Accepted)
        return start;
    return secilen();
}

TDBDateTimeEdit::TDBDateTimeEdit(QWidget* parent) : QLineEdit(parent)
{
    // Typed text never reaches the field: the dialog sets it.
    setReadOnly(true);
}

void TDBDateTimeEdit::setDeger(const QDateTime& t)
{
    m_deger = t;
    // In date-only mode just the day is shown; an invalid value shows as empty in both modes.
    setText(DateOnly ? (t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString()) : PlanZamanMetni(t));
}

void TDBDateTimeEdit::ComeTimeDate()
{
    // A read-only field ignores both keys and double clicks here, so the dialog never opens.
    if (m_saltOkunur)
        return;
    TDlgDateTime dlg(this);
    const QDateTime t = dlg.Execute(DateOnly, m_deger);
    // Accepting an unchanged value emits nothing. Accepting a start that had seconds does emit,
    // because secilen drops them.
    if (t != m_deger) {
        setDeger(t);
        emit degisti(t);
    }
}

void TDBDateTimeEdit::keyPressEvent(QKeyEvent* e)
{
    // Only these keys reach the base class, so focus can move and Escape keeps its usual handling.
    // Every other key, typed characters included, opens the dialog instead.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Escape) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    Guard([this] { ComeTimeDate(); });
}

void TDBDateTimeEdit::mouseDoubleClickEvent(QMouseEvent*)
{
    Guard([this] { ComeTimeDate(); });
}

} // namespace tornaly::workshop
