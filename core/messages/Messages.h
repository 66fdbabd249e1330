#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;
class QWidget;

namespace tornaly {

enum class MsgIcon { None, Information, Warning, Error, Confirmation };

enum MsgButton : int {
    MsgNone = 0,   // the box was closed without a button
    MsgOk = 1,
    MsgCancel = 2,
    MsgYes = 4,
    MsgNo = 8,
    MsgAbort = 16,
    MsgRetry = 32,
    MsgIgnore = 64,
    MsgAll = 128,
};
using MsgButtons = int;

// Every message box, question and small input of the program goes through
// this service, so that tests can read the exact text and give the answer.
class MessageService {
public:
    virtual ~MessageService() = default;

    // Shows a message; returns the button pressed, or MsgNone when closed.
    virtual MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons,
                           MsgButton defaultButton, const QString& caption) = 0;
    // Asks for one line of text; nullopt when cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt,
                                           const QString& initial) = 0;
    // Asks for a free text of one or more lines with "Onayla" and "Vazgeç";
    // a blank text is refused in the box. nullopt when cancelled. Services
    // without a box of their own answer it as askText.
    virtual std::optional<QString> askFreeText(const QString& caption, const QString& prompt)
    {
        return askText(caption, prompt, {});
    }
    // Asks for a file to write; empty when cancelled. The dialog adds
    // `defaultSuffix` to a name without one and asks before replacing a file.
    virtual QString askSaveFile(const QString& caption, const QString& filter, const QString& suggested,
                                const QString& defaultSuffix = {}) = 0;
    // Asks for a file to read; empty when cancelled.
    virtual QString askOpenFile(const QString& caption, const QString& filter) = 0;
    // The same, with `selectedFilter` (one of `filter`'s entries) chosen at
    // the start and `defaultSuffix` added to a name typed without one.
    virtual QString askOpenFileWith(const QString& caption, const QString& filter, const QString& selectedFilter,
                                    const QString& defaultSuffix)
    {
        (void)selectedFilter;
        (void)defaultSuffix;
        return askOpenFile(caption, filter);
    }
};

MessageService& Messages();
// Installs a service (not owned); nullptr goes back to the on-screen one.
void SetMessageService(MessageService* service);

// Short forms for the common boxes.
void ShowInfo(const QString& text);
void ShowWarning(const QString& text);
void ShowError(const QString& text);
bool AskYesNo(const QString& text, MsgButton defaultButton = MsgYes);
// Yes/No/Cancel: returns MsgYes, MsgNo or MsgCancel (a closed box counts as cancel).
MsgButton AskYesNoCancel(const QString& text);

// Every file and folder dialog of the program runs here (exec's result):
// Caps Lock, which the main window switches on, is off while the dialog is
// open, so that a typed name or folder keeps its case.
int RunFileDialog(QFileDialog& dialog);
// Asks for a folder, starting at `start`; empty when cancelled.
QString AskFolder(QWidget* parent, const QString& caption, const QString& start = {});

// The shared refusal when a user right does not allow a command.
inline QString NoRightText() { return QStringLiteral("Bu İşlemi Yapmaya Yetkiniz Yok!"); }

// QMessageBox and the standard dialogs, for the running program.
class WidgetMessageService : public MessageService {
public:
    MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton defaultButton,
                   const QString& caption) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& initial) override;
    // "Kullanıcı Giriş" (dialogs/MesajInput).
    std::optional<QString> askFreeText(const QString& caption, const QString& prompt) override;
    QString askSaveFile(const QString& caption, const QString& filter, const QString& suggested,
                        const QString& defaultSuffix = {}) override;
    QString askOpenFile(const QString& caption, const QString& filter) override;
    QString askOpenFileWith(const QString& caption, const QString& filter, const QString& selectedFilter,
                            const QString& defaultSuffix) override;
};

} // namespace tornaly
