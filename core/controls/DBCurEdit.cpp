/*
 * Converts money text to a number and runs a line edit bound to one model field. setDataField
 * loads the field's EditRole value into m_value. showValue draws it with the display format, or
 * with "#.##" while the edit is focused and the field can change. The first key that changes text
 * lifts read-only mode and emits editStarted. focusOutEvent and updateRecord write typed text back
 * through CurrencyEditTextToValue and setData. QLineEdit's modified flag, which setText clears, is
 * what tells typed text apart from text that was only shown.
 */
#include "controls/DBCurEdit.h"

#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>

namespace tornaly {

bool CurrencyEditTextToValue(const QString& text, QVariant* value)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = QVariant(QMetaType(QMetaType::Double));
        return true;
    }
    // Only digits and the decimal comma are written back: a minus sign is dropped.
    if (t.startsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('-')))
        t.remove(QLatin1Char('-'));
    QString digits;
    bool comma = false;
    for (const QChar c : t) {
        if (c.isDigit())
            digits += c;
        else if (c == QLatin1Char(',') && !comma) {
            digits += QLatin1Char('.');
            comma = true;
        } else if (c == QLatin1Char('.') || c.isSpace())
            continue;
        else
            return false;
    }
    // Text made only of dots or spaces leaves digits empty, and a lone comma leaves ".", so both
    // are refused.
    if (digits.isEmpty() || digits == QLatin1String("."))
        return false;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (!ok)
        return false;
    *value = v;
    return true;
}

TDBCurrencyEdit::TDBCurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Starts read only; only setEditing(true) lifts it, and only for a field the model flags
    // editable.
    setReadOnly(true);
}

void TDBCurrencyEdit::setDataField(QAbstractItemModel* model, const QModelIndex& index)
{
    m_model = model;
    m_index = index;
    // Ends any edit before loading, so a newly bound row stays read only until a key puts it into
    // edit.
    setEditing(false);
    setValue(index.isValid() ? index.data(Qt::EditRole) : QVariant());
}

void TDBCurrencyEdit::setValue(const QVariant& v)
{
    m_value = v;
    showValue(hasFocus() && canModify());
}

bool TDBCurrencyEdit::canModify() const
{
    return m_model && m_index.isValid() && (m_model->flags(m_index) & Qt::ItemIsEditable);
}

void TDBCurrencyEdit::setEditing(bool on)
{
    m_editing = on && canModify();
    setReadOnly(!m_editing);
}

void TDBCurrencyEdit::showValue(bool editing)
{
    // A null or invalid value shows as empty text in both modes.
    if (m_value.isNull() || !m_value.isValid()) {
        setText(QString());
        return;
    }
    const double v = m_value.toDouble();
    const QString bicim = DisplayFormat.isEmpty() ? MoneyDisplayFormat() : DisplayFormat;
    setText(editing ? FormatMoney(v, QStringLiteral("#.##")) : FormatMoney(v, bicim));
}

bool TDBCurrencyEdit::writeBack()
{
    QVariant v;
    // On text that is no amount, nothing is stored and the text stays selected for correction.
    if (!CurrencyEditTextToValue(text(), &v)) {
        selectAll();
        return false;
    }
    m_value = v;
    // Cleared before setData so that a model signal reaching updateRecord during the write does
    // not write the same text again.
    setModified(false);
    if (m_model && m_index.isValid())
        m_model->setData(m_index, v, Qt::EditRole);
    setEditing(false);
    emit valueChanged(v);
    return true;
}

// isModified is set only by user edits, so a value merely shown is never written back.
bool TDBCurrencyEdit::updateRecord() { return !isModified() || writeBack(); }

void TDBCurrencyEdit::focusInEvent(QFocusEvent* e)
{
    showValue(canModify());
    QLineEdit::focusInEvent(e);
}

void TDBCurrencyEdit::focusOutEvent(QFocusEvent* e)
{
    // Bad text keeps focus: the error is shown, focus is taken back, and the base handler is
    // skipped.
    if (!updateRecord()) {
        ShowError(QStringLiteral("'%1' geçerli bir tutar değil.").arg(text()));
        setFocus();
        return;
    }
    showValue(false);
    QLineEdit::focusOutEvent(e);
}

void TDBCurrencyEdit::keyPressEvent(QKeyEvent* e)
{
    // Esc redisplays the stored value, which discards the typed text and clears the modified flag,
    // so nothing is written later.
    if (e->key() == Qt::Key_Escape) {
        showValue(canModify());
        selectAll();
        return;
    }
    const QString t = e->text();
    // Printable text without Ctrl or Alt counts as typing; shortcuts are judged by the next
    // condition instead.
    const bool yazi = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool degistirir = yazi || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete
                            || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
                            || (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ShiftModifier);
    if (yazi) {
        const QChar c = t.at(0);
        // Only digits, comma, dot and minus may be typed; any other character beeps and never
        // starts an edit.
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char('-')) {
            QApplication::beep(); // refused before the row is put into edit
            return;
        }
    }
    // Only the first text-changing key starts the edit. Keys that change nothing, such as the
    // arrows, pass straight to QLineEdit even while it is read only.
    if (degistirir && !m_editing) {
        if (!canModify())
            return; // the row cannot be put into edit: the key changes nothing
        setEditing(true);
        emit editStarted();
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace tornaly
