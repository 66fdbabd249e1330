/*
 * Builds a grid of captioned editors, each tied to one column of a row map, and moves values
 * between that map and the editors. add() and addChoice() register columns in order and place each
 * field in two grid cells. load() fills the editors from a row and remembers each shown text with
 * its raw value; store() reads the editors back and reuses the raw value wherever the text is
 * unchanged. The m_loading flag keeps fills done by load() from counting as user edits, and the
 * edited and left signals report typing and focus loss per column.
 */
#include "workshop/vehicles/forms/FieldPanel.h"
#include "util/DateCode.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "guard/FormGuard.h"
#include "db/Database.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tornaly::workshop {

// Null and unconvertible values both give an empty text, so the field shows a blank rather than an
// invalid date.
QString FormatDateTr(const QVariant& value)
{
    if (value.isNull())
        return {};
    const QDateTime d = Query::toDateTime(value);
    return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

bool ParseDateTr(const QString& text, QVariant* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = QVariant(QMetaType(QMetaType::QDateTime));
        return true;
    }
    // The formats are tried in order with the strict two-digit form first; "d.M" also accepts two
    // digits, so both "1.2.2026" and "01.02.2026" parse.
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            // QDate reads a two-digit year in the 1900s, so "31.12.26" first gives 1926 and is
            // moved to 2026, while "31.12.75" stays 1975.
            if (d.year() < 1950)
                d = d.addYears(100);
            *value = QDateTime(d, QTime(0, 0));
            return true;
        }
    }
    // No format matched; *value is left untouched and the caller shows the warning.
    return false;
}

// m_columns is the number of field pairs per grid row; each pair takes a label cell and an editor
// cell.
FieldPanel::FieldPanel(QWidget* parent, int columns) : QWidget(parent), m_grid(new QGridLayout(this)), m_columns(columns)
{
    m_grid->setContentsMargins(4, 4, 4, 4);
    m_grid->setHorizontalSpacing(8);
}

QLineEdit* FieldPanel::add(const QString& column, const QString& caption, Kind kind, int maxLength)
{
    auto* label = new QLabel(caption, this);
    // The caption is kept without its '&' accelerator for messages such as the date warning in
    // store().
    m_captions.insert(column, QString(caption).remove(QLatin1Char('&')));
    auto* ed = new QLineEdit(this);
    ed->setObjectName(QStringLiteral("Ed") + column);
    if (maxLength > 0)
        ed->setMaxLength(maxLength);
    // Every non-text kind is right-aligned and goes through SayiOkur, dates included.
    if (kind != Text) {
        ed->setAlignment(Qt::AlignRight);
        SayiOkur(ed);
    }
    if (kind == Date)
        ed->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    label->setBuddy(ed);
    // Fields fill the grid left to right. With 2 columns the third field (m_count 2) lands at row
    // 1, cells 0–1, and the fourth at row 1, cells 2–3; addWidget() and addChoice() share this
    // counter, so their slots interleave with these.
    const int row = m_count / m_columns;
    const int col = (m_count % m_columns) * 2;
    m_grid->addWidget(label, row, col);
    m_grid->addWidget(ed, row, col + 1);
    ++m_count;
    m_editors.insert(column, ed);
    m_kinds.insert(column, kind);
    // m_order fixes the order that load() and store() walk, so the first unparsable field in this
    // order is the one that gets focus.
    m_order << column;
    // textEdited fires only for user typing, not for setText(); the m_loading check still stops
    // any change during load() from setting m_modified.
    connect(ed, &QLineEdit::textEdited, this, Guarded([this, column] {
        if (m_loading)
            return;
        m_modified = true;
        emit edited(column);
    }));
    // The panel watches each editor for focus loss so it can emit left().
    ed->installEventFilter(this);
    return ed;
}

void FieldPanel::fitToColumns(const Db& db, const QString& table)
{
    // Only text columns are limited; number and date editors keep the maxLength given to add().
    for (const QString& column : m_order)
        if (m_kinds.value(column) == Text)
            KolonaSigdir(m_editors.value(column), db, table, column);
}

QComboBox* FieldPanel::addChoice(const QString& column, const QString& caption,
                                 const QList<std::pair<QString, QString>>& choices)
{
    auto* cb = new QComboBox(this);
    cb->setObjectName(QStringLiteral("Cb") + column);
    // The leading empty item carries empty data, so store() writes an empty string when nothing is
    // chosen.
    cb->addItem(QString(), QString());
    for (const auto& [kod, ad] : choices)
        cb->addItem(ad, kod);
    addWidget(caption, cb);
    m_choices.insert(column, cb);
    // activated comes only from a user's choice, so the selection made in load() does not mark the
    // panel modified.
    connect(cb, &QComboBox::activated, this, Guarded([this, column] {
        if (m_loading)
            return;
        m_modified = true;
        emit edited(column);
    }));
    return cb;
}

bool FieldPanel::eventFilter(QObject* o, QEvent* e)
{
    // Each editor is compared in turn, and the event is passed on untouched, so the editor still
    // loses focus normally.
    if (e->type() == QEvent::FocusOut)
        for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
            if (it.value() == o)
                emit left(it.key());
    return QWidget::eventFilter(o, e);
}

void FieldPanel::addBeside(const QString& column, QWidget* w)
{
    // Expects a column already added with add(); its label stays where it was.
    QLineEdit* ed = m_editors.value(column);
    int row = 0, col = 0, rows = 0, cols = 0;
    m_grid->getItemPosition(m_grid->indexOf(ed), &row, &col, &rows, &cols);
    // The editor is taken out and put back in the same cell inside a horizontal box, where it
    // stretches and w keeps its own size.
    m_grid->removeWidget(ed);
    auto* cell = new QHBoxLayout;
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(ed, 1);
    cell->addWidget(w);
    m_grid->addLayout(cell, row, col);
}

void FieldPanel::addWidget(const QString& caption, QWidget* w)
{
    // This uses the same slot counter as add(), but the control is not put in m_order, so load()
    // and store() ignore it.
    const int row = m_count / m_columns;
    const int col = (m_count % m_columns) * 2;
    m_grid->addWidget(new QLabel(caption, this), row, col);
    m_grid->addWidget(w, row, col + 1);
    ++m_count;
}

void FieldPanel::setReadOnly(const QString& column, bool on)
{
    // Unknown columns and choice columns are ignored.
    if (QLineEdit* e = m_editors.value(column))
        e->setReadOnly(on);
}

void FieldPanel::setAllReadOnly(bool on)
{
    for (QLineEdit* e : std::as_const(m_editors))
        e->setReadOnly(on);
    // A combo box has no read-only state, so it is disabled instead.
    for (QComboBox* c : std::as_const(m_choices))
        c->setEnabled(!on);
}

QString FieldPanel::numberText(const QString& column, double value) const
{
    // Money columns ignore setFormat() and follow the session's money format.
    if (m_kinds.value(column) == Money)
        return FormatMoney(value, MoneyDisplayFormat());
    return FormatMoney(value, m_formats.value(column, QStringLiteral(",0.00")));
}

void FieldPanel::load(const QVariantMap& row)
{
    m_loading = true;
    // m_loaded is rebuilt from scratch, so a field cannot reuse a value from an earlier row.
    m_loaded.clear();
    for (const QString& c : std::as_const(m_order)) {
        const QVariant v = row.value(c);
        QString text;
        // A column missing from row yields an invalid QVariant, which counts as null and shows an
        // empty field.
        switch (m_kinds.value(c)) {
        case Text:
            text = v.toString().trimmed();
            break;
        case Number:
        case Money:
            text = v.isNull() ? QString() : numberText(c, v.toDouble());
            break;
        case Integer:
            text = v.isNull() ? QString() : QString::number(v.toLongLong());
            break;
        case Date:
            text = FormatDateTr(v);
            break;
        }
        m_editors.value(c)->setText(text);
        // The text is read back from the editor instead of taken from `text`, so a value cut by
        // maxLength still compares equal in store().
        m_loaded.insert(c, {m_editors.value(c)->text(), v});
    }
    for (auto it = m_choices.cbegin(); it != m_choices.cend(); ++it)
        KayitliKoduGoster(it.value(), row.value(it.key()).toString().trimmed());
    m_loading = false;
    m_modified = false;
}

bool FieldPanel::store(QVariantMap& row) const
{
    for (const QString& c : m_order) {
        const QString text = m_editors.value(c)->text();
        const auto loaded = m_loaded.constFind(c);
        // An unchanged field gives back the loaded value: 12.3456 shown as "12,35" is stored as
        // 12.3456, not as 12.35.
        if (loaded != m_loaded.cend() && loaded->first == text) {
            row.insert(c, loaded->second);
            continue;
        }
        switch (m_kinds.value(c)) {
        case Text:
            row.insert(c, text.trimmed());
            break;
        case Number:
        case Money: {
            double v = 0;
            // An empty number field stores a null double, not zero.
            if (text.trimmed().isEmpty())
                row.insert(c, QVariant(QMetaType(QMetaType::Double)));
            else if (ParseMoney(text, &v))
                row.insert(c, v);
            else {
                // The first unparsable field stops the walk, so row may already hold the values of
                // earlier columns.
                ShowWarning(SayiDegilMesaji(text));
                m_editors.value(c)->setFocus();
                return false;
            }
            break;
        }
        case Integer: {
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            if (text.trimmed().isEmpty())
                row.insert(c, QVariant(QMetaType(QMetaType::Int)));
            else if (ok)
                row.insert(c, v);
            else {
                ShowWarning(SayiDegilMesaji(text));
                m_editors.value(c)->setFocus();
                return false;
            }
            break;
        }
        case Date: {
            QVariant v;
            if (!ParseDateTr(text, &v)) {
                // The warning names the field by its caption and falls back to the column name.
                ShowWarning(NotADateText(m_captions.value(c, c), text));
                m_editors.value(c)->setFocus();
                return false;
            }
            row.insert(c, v);
            break;
        }
        }
    }
    // Choice columns are always written from the current item, whether or not they changed.
    for (auto it = m_choices.cbegin(); it != m_choices.cend(); ++it)
        row.insert(it.key(), it.value()->currentData().toString());
    return true;
}

} // namespace tornaly::workshop
