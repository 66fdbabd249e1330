/*
 * Frames a row of widgets so it scrolls sideways at the row's own height, and gives a plain
 * vertical scroller for taller content. The frame's height always includes room for the scroll
 * bar.
 */
#include "controls/YatayKaydirma.h"

#include <QLayout>
#include <QScrollBar>

namespace tornaly {

TYatayKaydirma::TYatayKaydirma(QLayout* satir, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("YatayKaydirma"));
    auto* icerik = new QWidget;
    // With no margins, the row's height is only its widgets'.
    satir->setContentsMargins(0, 0, 0, 0);
    icerik->setLayout(satir);
    // Never narrower than the row wants: the fields keep their widths and the row scrolls.
    icerik->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed height: the layout gives the frame exactly what sizeHint asks.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWidget(icerik);
}

int TYatayKaydirma::yukseklik() const
{
    const QWidget* icerik = widget();
    const int h = icerik ? icerik->sizeHint().height() : 0;
    // Room for the scroll bar is always kept, so the bar never covers the row when it appears. A
    // 30-pixel row with a 12-pixel bar gives 42; the frame width is 0 with no frame.
    return h + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth();
}

QSize TYatayKaydirma::sizeHint() const
{
    const QWidget* icerik = widget();
    return {(icerik ? icerik->sizeHint().width() : 0) + 2 * frameWidth(), yukseklik()};
}

// A small minimum width lets the window shrink the frame while the row scrolls.
QSize TYatayKaydirma::minimumSizeHint() const { return {120, yukseklik()}; }

QScrollArea* DikeyKaydirma(QWidget* icerik, QWidget* parent)
{
    auto* k = new QScrollArea(parent);
    k->setFrameShape(QFrame::NoFrame);
    k->setWidgetResizable(true);
    k->setWidget(icerik);
    return k;
}

} // namespace tornaly
