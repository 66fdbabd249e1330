/*
 * Runs the free-text question box. AskFreeTextBox builds TFormMesajInput over the active window,
 * sets the caption and prompt, runs it modally and returns the memo's text only when it is
 * accepted. BtnOnaylaClick refuses a blank text with a warning and keeps the box open.
 * WidgetMessageService::askFreeText forwards to AskFreeTextBox.
 */
#include "dialogs/MesajInput.h"
#include "dialogs/MesajGoster.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly {

TFormMesajInput::TFormMesajInput(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMesajInput"));
    setWindowTitle(QStringLiteral("Kullanıcı Giriş"));
    auto* lay = new QVBoxLayout(this);
    cxLabel1 = new QLabel(QStringLiteral("Mesaj"), this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxLabel1->setWordWrap(true);
    lay->addWidget(cxLabel1);
    Memo1 = NewMessageMemo(this);
    // Tab moves focus out of the memo instead of inserting a tab character.
    Memo1->setTabChangesFocus(true);
    lay->addWidget(Memo1, 1);
    BtnOnayla = new QPushButton(QStringLiteral("Onayla"), this);
    BtnOnayla->setObjectName(QStringLiteral("BtnOnayla"));
    BtnOnayla->setDefault(true);
    BtnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(BtnOnayla);
    butonlar->addWidget(BtnVazgec);
    lay->addLayout(butonlar);
    connect(BtnOnayla, &QPushButton::clicked, this, Guarded(this, &TFormMesajInput::BtnOnaylaClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    Memo1->setFocus();
    resize(440, 300);
}

void TFormMesajInput::BtnOnaylaClick()
{
    // Text made only of spaces or newlines counts as blank; an accepted text is returned
    // untrimmed.
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Lütfen giriş yapınız!"));
        Memo1->setFocus();
        return;
    }
    accept();
}

std::optional<QString> AskFreeTextBox(const QString& caption, const QString& prompt)
{
    NormalCursor normal;
    TFormMesajInput f(QApplication::activeWindow());
    // An empty caption keeps the title "Kullanıcı Giriş".
    if (!caption.isEmpty())
        f.setWindowTitle(caption);
    f.cxLabel1->setText(prompt);
    // Vazgeç, Esc and the close box all reject, giving nullopt.
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return f.Memo1->toPlainText();
}

std::optional<QString> WidgetMessageService::askFreeText(const QString& caption, const QString& prompt)
{
    return AskFreeTextBox(caption, prompt);
}

} // namespace tornaly
