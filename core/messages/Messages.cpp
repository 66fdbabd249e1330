/*
 * Routes every message box, question and file dialog through one replaceable MessageService:
 * Messages() returns the service installed by SetMessageService, or a WidgetMessageService when
 * none is installed. The short forms such as ShowInfo and AskYesNo always ask the current service,
 * so installing a ScriptedMessages catches all of them. WidgetMessageService turns each request
 * into a QMessageBox, QInputDialog or QFileDialog, and runs file dialogs through RunFileDialog.
 * ScriptedMessages logs each request under its mutex and answers from its queues, with a fallback
 * when a queue is empty.
 */
#include "messages/Messages.h"
#include "messages/ScriptedMessages.h"
#include "guard/WaitCursor.h"
#include "util/FormHelpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <atomic>

namespace tornaly {

namespace {
// Not owned; loaded and stored atomically, so a reader on another thread gets either the old
// pointer or the new one.
std::atomic<MessageService*> g_service{nullptr};

WidgetMessageService& widgetService()
{
    // A function-local static, built on its first use and used only while no service is installed.
    static WidgetMessageService s;
    return s;
}

// The file or folder the dialog gives; empty when cancelled.
QString chosenFile(QFileDialog& dlg)
{
    // A dialog that is accepted but has no selection counts as cancelled too.
    if (RunFileDialog(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString defaultCaption(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Warning: return QStringLiteral("Uyarı");
    case MsgIcon::Error: return QStringLiteral("Hata");
    case MsgIcon::Confirmation: return QStringLiteral("Onay");
    case MsgIcon::Information: return QStringLiteral("Bilgi");
    case MsgIcon::None: break;
    }
    // MsgIcon::None, and a caption left empty, fall back to the application's display name.
    return QApplication::applicationDisplayName();
}
} // namespace

MessageService& Messages()
{
    MessageService* s = g_service.load();
    // A null pointer, the state before any install or after SetMessageService(nullptr), selects
    // the on-screen service.
    return s ? *s : widgetService();
}

void SetMessageService(MessageService* service) { g_service.store(service); }

void ShowInfo(const QString& text) { Messages().show(MsgIcon::Information, text, MsgOk, MsgOk, {}); }
void ShowWarning(const QString& text) { Messages().show(MsgIcon::Warning, text, MsgOk, MsgOk, {}); }
void ShowError(const QString& text) { Messages().show(MsgIcon::Error, text, MsgOk, MsgOk, {}); }

bool AskYesNo(const QString& text, MsgButton defaultButton)
{
    // Every result other than MsgYes, including MsgNone from a closed box, reads as No.
    return Messages().show(MsgIcon::Confirmation, text, MsgYes | MsgNo, defaultButton, {}) == MsgYes;
}

MsgButton AskYesNoCancel(const QString& text)
{
    const MsgButton b = Messages().show(MsgIcon::Confirmation, text, MsgYes | MsgNo | MsgCancel, MsgYes, {});
    // A closed box gives MsgNone, which becomes MsgCancel, so callers only ever see three answers.
    return b == MsgNone ? MsgCancel : b;
}

// ---------------------------------------------------------------------------

MsgButton WidgetMessageService::show(MsgIcon icon, const QString& text, MsgButtons buttons,
                                     MsgButton defaultButton, const QString& caption)
{
    NormalCursor normal;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption.isEmpty() ? defaultCaption(icon) : caption);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    struct Def { MsgButton b; const char* caption; QMessageBox::ButtonRole role; };
    static const Def defs[] = {
        {MsgYes, "&Evet", QMessageBox::YesRole},     {MsgNo, "&Hayır", QMessageBox::NoRole},
        {MsgOk, "Tamam", QMessageBox::AcceptRole},   {MsgCancel, "Vazgeç", QMessageBox::RejectRole},
        {MsgAbort, "İptal", QMessageBox::RejectRole}, {MsgRetry, "Tekrar", QMessageBox::AcceptRole},
        {MsgIgnore, "Yoksay", QMessageBox::AcceptRole}, {MsgAll, "Tümü", QMessageBox::AcceptRole},
    };
    QHash<QAbstractButton*, MsgButton> map;
    for (const Def& d : defs) {
        if (!(buttons & d.b))
            continue;
        QPushButton* pb = box.addButton(QString::fromUtf8(d.caption), d.role);
        map.insert(pb, d.b);
        if (d.b == defaultButton)
            box.setDefaultButton(pb);
    }
    // For example, buttons = MsgOk yields one button and no flag with a reject role, so a hidden
    // "Kapat" button is added as the escape button. Esc then clicks it, clickedButton() is not in
    // map, and show returns MsgNone.
    if (map.size() == 1 && !(buttons & (MsgCancel | MsgNo | MsgAbort))) {
        // Qt makes a box's only button its escape button too; Esc and the close
        // box close it without pressing that button.
        QPushButton* kapat = box.addButton(QStringLiteral("Kapat"), QMessageBox::RejectRole);
        box.setEscapeButton(kapat);
        kapat->hide();
    }
    box.exec();
    return map.value(box.clickedButton(), MsgNone);
}

std::optional<QString> WidgetMessageService::askText(const QString& caption, const QString& prompt,
                                                     const QString& initial)
{
    NormalCursor normal;
    bool ok = false;
    const QString s = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                            QLineEdit::Normal, initial, &ok);
    // A false ok means the dialog was cancelled; accepting an empty line returns an empty string,
    // not nullopt.
    if (!ok)
        return std::nullopt;
    return s;
}

QString WidgetMessageService::askSaveFile(const QString& caption, const QString& filter, const QString& suggested,
                                          const QString& defaultSuffix)
{
    NormalCursor normal;
    // The dialog opens in the user's documents folder, never in the program's
    // own, with the suggested name (a bare name goes into that folder) or no
    // name at all: given the folder as its start, the dialog offered the
    // folder's own name ("Documents") as the file's.
    const QString belgeler = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dlg(QApplication::activeWindow(), caption, QString(), filter);
    if (suggested.isEmpty()) {
        dlg.setDirectory(belgeler);
    } else {
        const QFileInfo f(suggested);
        // "rapor.xls" has no '/', so the dialog opens in Documents with that name;
        // "/tmp/x/rapor.xls" opens in /tmp/x with name rapor.xls.
        dlg.setDirectory(suggested.contains(QLatin1Char('/')) ? f.absolutePath() : belgeler);
        dlg.selectFile(f.fileName());
    }
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The suffix is added before the dialog's own question about an existing file.
    dlg.setDefaultSuffix(defaultSuffix);
    return chosenFile(dlg);
}

QString WidgetMessageService::askOpenFile(const QString& caption, const QString& filter)
{
    // Passes no filter or suffix, so the isEmpty checks in askOpenFileWith skip both settings.
    return askOpenFileWith(caption, filter, {}, {});
}

QString WidgetMessageService::askOpenFileWith(const QString& caption, const QString& filter,
                                              const QString& selectedFilter, const QString& defaultSuffix)
{
    NormalCursor normal;
    QFileDialog dlg(QApplication::activeWindow(), caption, {}, filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!selectedFilter.isEmpty())
        dlg.selectNameFilter(selectedFilter);
    if (!defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(defaultSuffix);
    return chosenFile(dlg);
}

int RunFileDialog(QFileDialog& dialog)
{
    // The CapsLockOff guard lives until exec returns, covering the whole time the dialog is open.
    const CapsLockOff capsLockOff;
    return dialog.exec();
}

QString AskFolder(QWidget* parent, const QString& caption, const QString& start)
{
    NormalCursor normal;
    QFileDialog dlg(parent, caption, start);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    return chosenFile(dlg);
}

// ---------------------------------------------------------------------------

ScriptedMessages::ScriptedMessages() = default;
ScriptedMessages::~ScriptedMessages()
{
    // Clears the global pointer only while this object is still the one installed; a service
    // installed after it is left in place.
    if (&Messages() == this)
        SetMessageService(nullptr);
}

void ScriptedMessages::answer(MsgButton button)
{
    QMutexLocker l(&m_mutex);
    m_answers.push_back(button);
}

void ScriptedMessages::answerText(std::optional<QString> text)
{
    QMutexLocker l(&m_mutex);
    m_textAnswers.push_back(std::move(text));
}

void ScriptedMessages::answerFile(const QString& path)
{
    QMutexLocker l(&m_mutex);
    m_fileAnswers.push_back(path);
}

QList<ScriptedMessages::Entry> ScriptedMessages::entries() const
{
    QMutexLocker l(&m_mutex);
    return m_entries;
}

QStringList ScriptedMessages::texts() const
{
    QMutexLocker l(&m_mutex);
    QStringList out;
    for (const auto& e : m_entries)
        out << e.text;
    return out;
}

QString ScriptedMessages::lastText() const
{
    QMutexLocker l(&m_mutex);
    return m_entries.isEmpty() ? QString() : m_entries.last().text;
}

int ScriptedMessages::count() const
{
    QMutexLocker l(&m_mutex);
    return int(m_entries.size());
}

bool ScriptedMessages::contains(const QString& text) const
{
    return texts().contains(text);
}

void ScriptedMessages::clear()
{
    QMutexLocker l(&m_mutex);
    m_entries.clear();
    m_answers.clear();
    m_textAnswers.clear();
    m_fileAnswers.clear();
}

MsgButton ScriptedMessages::show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton,
                                 const QString& caption)
{
    QMutexLocker l(&m_mutex);
    // The entry is recorded before the answer is chosen, so entries() also lists boxes that got
    // the default answer.
    m_entries.append({icon, text, buttons, caption});
    if (!m_answers.empty()) {
        const MsgButton b = m_answers.front();
        m_answers.pop_front();
        return b;
    }
    // Fallback example: MsgYes|MsgNo gives MsgYes, and MsgAbort|MsgRetry gives MsgAbort, the
    // lowest set bit found by the loop from 1 to 128. A buttons value of 0 gives MsgNone.
    if (buttons & MsgOk)
        return MsgOk;
    if (buttons & MsgYes)
        return MsgYes;
    for (int b = 1; b <= MsgAll; b <<= 1)
        if (buttons & b)
            return MsgButton(b);
    return MsgNone;
}

std::optional<QString> ScriptedMessages::askText(const QString& caption, const QString& prompt, const QString&)
{
    QMutexLocker l(&m_mutex);
    // Logged with the prompt as its text and Ok|Cancel as its buttons; initial is ignored. An
    // empty text queue means the request counts as cancelled.
    m_entries.append({MsgIcon::None, prompt, MsgOk | MsgCancel, caption});
    if (m_textAnswers.empty())
        return std::nullopt;
    auto t = m_textAnswers.front();
    m_textAnswers.pop_front();
    return t;
}

QString ScriptedMessages::askSaveFile(const QString& caption, const QString& filter, const QString&, const QString&)
{
    QMutexLocker l(&m_mutex);
    // Logged with the caption as its text and the filter in the caption field; suggested and
    // defaultSuffix are ignored. An empty file queue gives an empty path, which means cancelled.
    m_entries.append({MsgIcon::None, caption, MsgOk | MsgCancel, filter});
    if (m_fileAnswers.empty())
        return {};
    const QString f = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    return f;
}

QString ScriptedMessages::askOpenFile(const QString& caption, const QString& filter)
{
    return askOpenFileWith(caption, filter, {}, {});
}

QString ScriptedMessages::askOpenFileWith(const QString& caption, const QString& filter,
                                          const QString& selectedFilter, const QString& defaultSuffix)
{
    {
        // The braces release the lock before askSaveFile, which locks the same non-recursive
        // QMutex again.
        QMutexLocker l(&m_mutex);
        m_openFilter = selectedFilter;
        m_openSuffix = defaultSuffix;
    }
    // Open requests share the file queue with save requests and are logged the same way, so
    // answerFile feeds both kinds in order.
    return askSaveFile(caption, filter, {});
}

QString ScriptedMessages::lastOpenFilter() const
{
    QMutexLocker l(&m_mutex);
    return m_openFilter;
}

QString ScriptedMessages::lastOpenSuffix() const
{
    QMutexLocker l(&m_mutex);
    return m_openSuffix;
}

} // namespace tornaly
