#pragma once
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace tornaly::stock {

// A command button of a window's button row: named, captioned, never the
// default button (Enter in a field must not press it), added to `satir`.
QPushButton* KomutDugmesi(QWidget* parent, QBoxLayout* satir, const char* ad, const QString& baslik);

} // namespace tornaly::stock
