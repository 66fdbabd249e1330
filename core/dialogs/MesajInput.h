#pragma once
#include <QDialog>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tornaly {

// "Kullanıcı Giriş": a prompt over a text of several lines. "Onayla" takes
// only a text that is not blank ("Lütfen giriş yapınız!" otherwise, and the
// box stays open); "Vazgeç" and Esc cancel. A double-click on the text copies
// it whole to the clipboard.
class TFormMesajInput : public QDialog {
    Q_OBJECT
public:
    explicit TFormMesajInput(QWidget* parent = nullptr);
    QLabel* cxLabel1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BtnOnayla = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void BtnOnaylaClick();
};

// Shows the box modally with `prompt`; the text typed, or nullopt when cancelled.
std::optional<QString> AskFreeTextBox(const QString& caption, const QString& prompt);

} // namespace tornaly
