#pragma once
#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace tornaly {

// "Mesaj Panosu": a long text with both scroll bars and "&Kapat".
class TFormMesajGoster : public QDialog {
    Q_OBJECT
public:
    explicit TFormMesajGoster(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BtnKapat = nullptr;
};

// Shows a text modally. Tests replace the window with a recorder.
void ShowTextPanel(const QString& text);
void ShowTextPanel2(const QString& text);
void SetTextPanelHook(std::function<void(const QString&)> hook);

// Copies all the text of a memo to the clipboard and leaves nothing selected.
void CopyMemoText(QPlainTextEdit* memo);
// The memo "Memo1" of the message windows: both scroll bars, no word wrap,
// and a double-click copies all its text (CopyMemoText).
QPlainTextEdit* NewMessageMemo(QWidget* parent);

} // namespace tornaly
