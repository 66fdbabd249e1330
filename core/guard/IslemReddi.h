#pragma once
#include "messages/Messages.h"

#include <QString>
#include <stdexcept>

namespace tornaly {

// A refused action: a check failed and nothing was written. The guard shows
// text() as it stands, with the icon the refusal asks for; a refusal without
// a text is silent (a user the document refuses without a word).
class IslemReddi : public std::runtime_error {
public:
    // `button`: the box's one button (OK unless the refusal names another).
    explicit IslemReddi(const QString& text, MsgIcon icon = MsgIcon::Error, MsgButton button = MsgOk)
        : std::runtime_error(text.toStdString()), m_text(text), m_icon(icon), m_button(button)
    {
    }
    const QString& text() const { return m_text; }
    MsgIcon icon() const { return m_icon; }
    MsgButton button() const { return m_button; }

private:
    QString m_text;
    MsgIcon m_icon;
    MsgButton m_button;
};

// A service that deletes, posts, backs up or repairs checks the user's right
// itself, whatever window called it: without it, a warning refusal and
// nothing written.
inline void RequireRight(bool allowed, const QString& text = NoRightText())
{
    if (!allowed)
        throw IslemReddi(text, MsgIcon::Warning);
}

} // namespace tornaly
