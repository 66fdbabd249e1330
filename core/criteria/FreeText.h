#pragma once
#include "criteria/Sorgu.h"

namespace tornaly {

// Asks the user for a free text of one or more lines ("Kullanıcı Giriş"
// unless a caption is given). On "Onayla": str1 = "1", str2 = the text (at
// most 255 characters); an empty text is refused and asked again; on
// "Vazgeç" both are empty.
TSorgu AskFreeText(const QString& prompt, const QString& caption = {});

} // namespace tornaly
