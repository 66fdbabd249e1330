#pragma once

class QWidget;

namespace tornaly {

// Whether `w` or a widget it stands in is kept out of its card's record
// (KartDiyalogu::kayittanBagimsiz, marked when the card reads its fields):
// typing there loses no work.
bool KayittanBagimsiz(const QWidget* w);

} // namespace tornaly
