#pragma once
#include <QHash>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace tornaly {
class Db;
}

namespace tornaly::workshop {

// A panel of captioned fields bound to the columns of one row. Text fields
// keep their column's length; numbers are shown and read in the Turkish
// format ("1.234.567,89"), amounts (Money) in the session's money format;
// dates as "31.12.2026", empty for none. Each
// editor carries its column name as object name, with the prefix "Ed".
class FieldPanel : public QWidget {
    Q_OBJECT
public:
    enum Kind { Text, Number, Integer, Date, Money };
    explicit FieldPanel(QWidget* parent = nullptr, int columns = 2);

    QLineEdit* add(const QString& column, const QString& caption, Kind kind = Text, int maxLength = 0);
    // A column of a few coded values shown by name ({code, name}); an empty
    // choice comes first, and a stored code the list does not know is kept.
    QComboBox* addChoice(const QString& column, const QString& caption,
                         const QList<std::pair<QString, QString>>& choices);
    QComboBox* choice(const QString& column) const { return m_choices.value(column); }
    // Any other control under a caption (drop-downs, buttons).
    void addWidget(const QString& caption, QWidget* w);
    // A control (a picker button) right of a column's field, in its cell.
    void addBeside(const QString& column, QWidget* w);
    QLineEdit* editor(const QString& column) const { return m_editors.value(column); }
    void setReadOnly(const QString& column, bool on);
    // The display format of a number column (",0.00" unless set; an amount's
    // is the session's money format).
    void setFormat(const QString& column, const QString& format) { m_formats.insert(column, format); }
    // A number as the column shows it.
    QString numberText(const QString& column, double value) const;
    void setAllReadOnly(bool on);
    // Each text field takes no more than its column of `table` holds.
    void fitToColumns(const Db& db, const QString& table);

    void load(const QVariantMap& row);
    // Writes the edited values into `row`; false (with the Turkish message
    // shown) when a number or date does not parse. A field whose text is still
    // the one load() showed gives back the value loaded, at full precision.
    bool store(QVariantMap& row) const;
    // True once the user typed into a field since the last load().
    bool isModified() const { return m_modified; }
    void setModified(bool on) { m_modified = on; }

signals:
    void edited(const QString& column);
    void left(const QString& column);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QGridLayout* m_grid;
    int m_columns;
    int m_count = 0;
    QHash<QString, QLineEdit*> m_editors;
    QHash<QString, QComboBox*> m_choices;
    QHash<QString, Kind> m_kinds;
    QHash<QString, QString> m_formats;
    QHash<QString, QString> m_captions; // column -> caption without its accelerator
    QStringList m_order;
    QHash<QString, std::pair<QString, QVariant>> m_loaded; // column -> text shown, value loaded
    bool m_modified = false;
    bool m_loading = false;
};

QString FormatDateTr(const QVariant& value);
// Parses "31.12.2026", "31.12.26" or "1.2.2026"; an empty text is a null date.
bool ParseDateTr(const QString& text, QVariant* value);

} // namespace tornaly::workshop
