#pragma once
#include <QScrollArea>

class QLayout;

namespace tornaly {

// A row of filters that may be wider than its window: it scrolls sideways
// in a frame as high as the row (and its scroll bar), so that the window
// fits a small screen and the commands beside it stay in sight.
class TYatayKaydirma : public QScrollArea {
public:
    // The row's widgets move into the frame.
    explicit TYatayKaydirma(QLayout* satir, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int yukseklik() const;
};

// Content that scrolls up and down where the screen is lower than it is: the
// frame, drawn without a border, takes `icerik` and sizes it to itself.
QScrollArea* DikeyKaydirma(QWidget* icerik, QWidget* parent);

} // namespace tornaly
