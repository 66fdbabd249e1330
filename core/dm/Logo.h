#pragma once
#include "db/Database.h"

#include <QImage>
#include <QString>

namespace tornaly {

// The company logo's working copy: the logo lives in the database (RESIMLER,
// KOD 'LOGO', TIP 'L') and its copy in "logo.gif" of the working folder.
// A database without a logo removes the copy; a logo whose size differs
// from the copy's (or a missing copy) is written again. Returns the picture
// of the copy, or a null image when there is none.
QImage LogoyuEsitle(const Db& db, const QString& klasor);

// The logo read at the last start-up (the data module's one-row logo table).
const QImage& SirketLogosu();

} // namespace tornaly
