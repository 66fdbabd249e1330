#include "criteria/FreeText.h"
#include "messages/Messages.h"

namespace tornaly {

TSorgu AskFreeText(const QString& prompt, const QString& caption)
{
    TSorgu s;
    const QString baslik = caption.isEmpty() ? QStringLiteral("Kullanıcı Giriş") : caption;
    for (;;) {
        const auto text = Messages().askFreeText(baslik, prompt);
        if (!text)
            return s;
        // Only the two fields: str1 "1" and the text.
        if (!text->trimmed().isEmpty()) {
            s.str1 = QStringLiteral("1");
            s.str2 = *text;
            return s;
        }
        // Confirmed without a text: asked again, never answered as empty.
        ShowWarning(QStringLiteral("Lütfen giriş yapınız!"));
    }
}

} // namespace tornaly
