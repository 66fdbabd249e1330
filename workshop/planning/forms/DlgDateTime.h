#pragma once
#include <QDateTime>
#include <QDialog>
#include <QLineEdit>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace tornaly::workshop {

// "Zaman Saat Seç": a day on a month calendar and, unless only a date is
// wanted, a time.
class TDlgDateTime : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDateTime(QWidget* parent = nullptr);

    // The chosen value on "Tamam", `start` unchanged on "Vazgeç". A start
    // without a value opens on today and the current time.
    QDateTime Execute(bool dateOnly, const QDateTime& start);

    bool ShowDateOnly = false;
    QCalendarWidget* Calendar1 = nullptr;
    QTimeEdit* TimePicker = nullptr;
    QLabel* LblSecim = nullptr;
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnVazgec = nullptr;

    // The value the dialog holds now.
    QDateTime secilen() const;

private:
    void etiketiYenile();
};

// A single-line field for a date-time value that opens the dialog instead
// of being typed into: any key, a double click or ComeTimeDate().
class TDBDateTimeEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool DateOnly MEMBER DateOnly)
public:
    explicit TDBDateTimeEdit(QWidget* parent = nullptr);

    bool DateOnly = false;
    QDateTime deger() const { return m_deger; }
    void setDeger(const QDateTime& t);
    // A read-only field never opens the dialog.
    void setSaltOkunur(bool on) { m_saltOkunur = on; }
    bool saltOkunur() const { return m_saltOkunur; }

public slots:
    void ComeTimeDate();

signals:
    void degisti(const QDateTime& deger);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QDateTime m_deger;
    bool m_saltOkunur = false;
};

// The date and time as the planning views show them ("15.03.2026 09:30").
QString PlanZamanMetni(const QDateTime& t);

} // namespace tornaly::workshop
