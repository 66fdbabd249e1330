#pragma once
#include "messages/Messages.h"

namespace tornaly {

// A message service put in front of the one in place for as long as it
// lives: every box goes on to that one, except what a derived class answers
// or notes itself in its own show().
class AraciMesajlar : public MessageService {
public:
    AraciMesajlar() : m_onceki(Messages()) { SetMessageService(this); }
    ~AraciMesajlar() override { SetMessageService(&m_onceki); }
    AraciMesajlar(const AraciMesajlar&) = delete;
    AraciMesajlar& operator=(const AraciMesajlar&) = delete;

    MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton defaultButton,
                   const QString& caption) override
    {
        return m_onceki.show(icon, text, buttons, defaultButton, caption);
    }
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& initial) override
    {
        return m_onceki.askText(caption, prompt, initial);
    }
    std::optional<QString> askFreeText(const QString& caption, const QString& prompt) override
    {
        return m_onceki.askFreeText(caption, prompt);
    }
    QString askSaveFile(const QString& caption, const QString& filter, const QString& suggested,
                        const QString& defaultSuffix) override
    {
        return m_onceki.askSaveFile(caption, filter, suggested, defaultSuffix);
    }
    QString askOpenFile(const QString& caption, const QString& filter) override
    {
        return m_onceki.askOpenFile(caption, filter);
    }
    QString askOpenFileWith(const QString& caption, const QString& filter, const QString& selectedFilter,
                            const QString& defaultSuffix) override
    {
        return m_onceki.askOpenFileWith(caption, filter, selectedFilter, defaultSuffix);
    }

private:
    MessageService& m_onceki;
};

} // namespace tornaly
