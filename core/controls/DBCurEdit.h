#pragma once
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QVariant>

class QAbstractItemModel;

namespace tornaly {

// The amount a money edit's text stands for: thousands dots dropped, the
// decimal comma read; a minus sign is dropped, so "-5" is 5.
// Empty text is null; text that is no amount gives false.
bool CurrencyEditTextToValue(const QString& text, QVariant* value);

// A right-aligned money edit bound to one field of a row (a model index):
// shows the display text when not focused, the edit text while focused and
// the field can be changed. It is read only until its row is put into edit:
// typing, Backspace, Delete, Ctrl+V, Ctrl+X or Shift+Insert do that when the
// field can be changed (editStarted), and are dropped otherwise. A typed
// amount is written back when the edit is left or the record is updated;
// one only looked at is left as it is.
class TDBCurrencyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
public:
    explicit TDBCurrencyEdit(QWidget* parent = nullptr);

    // The display format; empty: the program's money format.
    QString DisplayFormat;
    // The bound field; an invalid index leaves the edit empty. The edit is
    // read only again until a key puts the new row into edit.
    void setDataField(QAbstractItemModel* model, const QModelIndex& index);
    QVariant value() const { return m_value; }
    void setValue(const QVariant& v);
    // Writes the text back to the value and the field and ends the edit;
    // false (and the text selected) when the text is no amount.
    bool writeBack();
    // The record is being updated: writes back a typed amount; true when
    // nothing was typed or it was written.
    bool updateRecord();
    // Puts the row into edit (or ends that) from the form's side.
    void setEditing(bool on);
    bool editing() const { return m_editing; }

signals:
    void valueChanged(const QVariant& v);
    // A key put the row into edit.
    void editStarted();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showValue(bool editing);
    bool canModify() const;
    QAbstractItemModel* m_model = nullptr;
    bool m_editing = false;
    QPersistentModelIndex m_index;
    QVariant m_value;
};

} // namespace tornaly
