/*
 * Builds the shared message memo and the text panel. NewMessageMemo makes a memo with no wrapping
 * whose viewport filter copies all its text on a double-click. ShowTextPanel passes the text to
 * the hook set by SetTextPanelHook when one is set, and otherwise shows TFormMesajGoster modally;
 * ShowTextPanel2 only forwards to it.
 */
#include "dialogs/MesajGoster.h"
#include "services/ProgramHooks.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly {

namespace {
std::function<void(const QString&)>& panelHook()
{
    // The hook storage comes from NewProgramHook once and is held as a static reference.
    static std::function<void(const QString&)>& h = NewProgramHook<std::function<void(const QString&)>>();
    return h;
}

class CiftTiklamaKopyalar : public QObject {
public:
    // Parented to the memo, so the filter is destroyed with it.
    explicit CiftTiklamaKopyalar(QPlainTextEdit* memo) : QObject(memo), m_memo(memo) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Mouse events reach a QPlainTextEdit through its viewport. Returning true swallows the
        // double-click, so it selects no word.
        if (o == m_memo->viewport() && e->type() == QEvent::MouseButtonDblClick) {
            CopyMemoText(m_memo);
            return true;
        }
        return false;
    }

private:
    QPlainTextEdit* m_memo;
};
} // namespace

void CopyMemoText(QPlainTextEdit* memo)
{
    QApplication::clipboard()->setText(memo->toPlainText());
    // The cursor is copied, its selection cleared and set back, which keeps the caret where it
    // was.
    QTextCursor c = memo->textCursor();
    c.clearSelection();
    memo->setTextCursor(c);
}

QPlainTextEdit* NewMessageMemo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->viewport()->installEventFilter(new CiftTiklamaKopyalar(memo));
    return memo;
}

TFormMesajGoster::TFormMesajGoster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMesajGoster"));
    setWindowTitle(QStringLiteral("Mesaj Panosu"));
    auto* lay = new QVBoxLayout(this);
    Memo1 = NewMessageMemo(this);
    lay->addWidget(Memo1);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    BtnKapat->setDefault(true);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    lay->addWidget(BtnKapat, 0, Qt::AlignRight);
    resize(640, 420);
}

void SetTextPanelHook(std::function<void(const QString&)> hook)
{
    panelHook() = std::move(hook);
}

void ShowTextPanel(const QString& text)
{
    // A non-empty hook replaces the window entirely.
    if (panelHook()) {
        panelHook()(text);
        return;
    }
    // exec() blocks until the panel is closed; the dialog lives on the stack.
    TFormMesajGoster f(QApplication::activeWindow());
    f.Memo1->setPlainText(text);
    f.exec();
}

void ShowTextPanel2(const QString& text)
{
    ShowTextPanel(text);
}

} // namespace tornaly
