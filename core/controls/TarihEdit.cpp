#include "controls/TarihEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace tornaly {

namespace {
const QDate kBos(1900, 1, 1);
}

TTarihEdit::TTarihEdit(QWidget* parent) : QDateEdit(parent) { kur(); }

TTarihEdit::TTarihEdit(QDate date, QWidget* parent) : QDateEdit(parent)
{
    kur();
    setDate(date);
}

void TTarihEdit::kur()
{
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The calendar is made at the field's first click or key, before Qt may
    // open it (or by Qt when code asks for it, and set up at that first
    // click or key): making it costs a window with many date fields more
    // than its list's first page.
    setCalendarPopup(true);
    installEventFilter(this);
}

namespace {

const char* const kTakvimHazir = "tornaly_takvimHazir";

} // namespace

void TTarihEdit::setBosOlabilir(bool on)
{
    if (on) {
        setMinimumDate(kBos);
        setSpecialValueText(QStringLiteral(" "));
    } else {
        setSpecialValueText({});
    }
}

void TTarihEdit::setTarih(const QDate& d)
{
    if (d.isValid())
        setDate(d);
    else if (!specialValueText().isEmpty())
        setDate(minimumDate());
}

bool TTarihEdit::eventFilter(QObject* o, QEvent* e)
{
    if (o == this) {
        // A click or key that may open the calendar: it is set up first
        // (Turkish, weeks from Monday, a grid), once.
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && calendarPopup() &&
            !property(kTakvimHazir).toBool()) {
            setProperty(kTakvimHazir, true);
            QCalendarWidget* takvim = calendarWidget();
            takvim->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
            takvim->setFirstDayOfWeek(Qt::Monday);
            takvim->setGridVisible(true);
            // The popup is built once; its Show event comes after the edit
            // gave it its own date, so the page is turned there.
            if (QWidget* popup = takvim->window(); popup && popup != window())
                popup->installEventFilter(this);
            takvim->installEventFilter(this);
        }
        return QDateEdit::eventFilter(o, e);
    }
    if (e->type() == QEvent::Show && calendarPopup()) {
        const QDate acilis = bos() || date() <= minimumDate() ? QDate::currentDate() : date();
        calendarWidget()->setCurrentPage(acilis.year(), acilis.month());
    }
    return QDateEdit::eventFilter(o, e);
}

void TTarihEdit::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    // A blank field shows nothing to type over: start from an empty text.
    if (bos())
        lineEdit()->selectAll();
}

void TTarihEdit::keyPressEvent(QKeyEvent* e)
{
    // Typing a digit into a blank field, or over the whole text, starts the
    // date from its day: gg.aa.yyyy fills the sections one after the other.
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isDigit()) {
        const bool hepsi = !lineEdit()->selectedText().isEmpty() && lineEdit()->selectedText() == lineEdit()->text();
        const bool bosti = bos();
        if (bosti) {
            const bool engel = blockSignals(true);
            setDate(QDate::currentDate());
            blockSignals(engel);
        }
        if (hepsi || bosti)
            setSelectedSection(QDateTimeEdit::DaySection);
    }
    // A dot typed after a full section that already moved on to the next one
    // is the clerk's own separator: it must not skip that section too.
    if (t == QLatin1String(".") && m_sonRakam) {
        const QLineEdit* le = lineEdit();
        const int bas = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
        if (bas > 0 && le->text().at(bas - 1) == QLatin1Char('.')) {
            m_sonRakam = false;
            e->accept();
            return;
        }
    }
    m_sonRakam = t.size() == 1 && t.at(0).isDigit();
    QDateEdit::keyPressEvent(e);
    // Delete or Backspace that leaves no digit in a field that may be empty
    // empties it: the field reads as it shows, not as the date it had.
    const QString kalan = lineEdit()->text();
    const bool rakamKalmadi = std::none_of(kalan.cbegin(), kalan.cend(), [](QChar c) { return c.isDigit(); });
    if (!specialValueText().isEmpty() && !bos() && rakamKalmadi)
        setDate(minimumDate());
}

} // namespace tornaly
