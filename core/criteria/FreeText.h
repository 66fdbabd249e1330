#pragma once
#include "criteria/Sorgu.h"

namespace tornaly {

// Asks the user for a free text ("Kullanıcı Giriş" unless a caption is
// given). On OK: str1 = "1", str2 = the text (at most 255 characters); an
// empty text is refused and asked again; on cancel both are empty.
TSorgu AskFreeText(const QString& prompt, const QString& caption = {});

} // namespace tornaly
