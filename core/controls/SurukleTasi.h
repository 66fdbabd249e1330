#pragma once

class QWidget;

namespace tornaly {

// Lets the user drag `panel` over its window with the mouse, pressing the
// left button on the panel's own area (its title, its border) and not on a
// child that takes the press. The first drag lifts the panel out of the
// layout it sits in; it then stays where it is dropped, inside the window.
void SurukleTasinir(QWidget* panel);

} // namespace tornaly
