#pragma once
#include <QIcon>
#include <QString>

namespace tornaly {

// The program's names: "Tornaly" names its folders (no spaces), "Tornaly
// Servis Yazılımı" shows on screen; and its window icon.
void ProgramAdlariniKur();
QIcon ProgramSimgesi();

// Moves the folder an earlier version kept its data in to the program's own
// folder once, keeping every file; never over a folder that already exists.
// Returns true when it moved something.
bool EskiKlasoruTasi(const QString& eski, const QString& yeni);
// The same for the data folder (…/Dolmavik/Tornaly Servis Yazılımı) and the
// settings file of earlier versions; call after ProgramAdlariniKur.
void EskiKlasorleriTasi();

} // namespace tornaly
