/*
 * Draws a horizontal header with a row of bands above the column captions. The band row is as tall
 * as the plain header, so sizeHint doubles that height and paintSection draws each caption in the
 * lower half. paintEvent first lets the plain header paint, then draws the bands left to right in
 * the top strip, each band over the columns that follow the previous band.
 */
#include "accounts/ui/BantliBaslik.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace tornaly::accounts {

BantliBaslik::BantliBaslik(QList<Bant> bantlar, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_bantlar(std::move(bantlar))
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

int BantliBaslik::bantYuksekligi() const
{
    // The band height is the plain header's own height, so the caption row and the band row are
    // equally tall.
    return QHeaderView::sizeHint().height();
}

QSize BantliBaslik::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() + bantYuksekligi());
    return s;
}

void BantliBaslik::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const
{
    // The column captions stand under the bands.
    QHeaderView::paintSection(p, rect.adjusted(0, bantYuksekligi(), 0, 0), logicalIndex);
}

void BantliBaslik::paintEvent(QPaintEvent* e)
{
    QHeaderView::paintEvent(e);
    QPainter p(viewport());
    int ilk = 0;
    for (const Bant& b : m_bantlar) {
        // The bands take logical columns in order. Example with 5 columns and bands {2, Kalan}:
        // the first gets ilk 0 and son min(2,5)-1 = 1, the second ilk 2 and son 4. A band that
        // starts past the last column gives son < ilk and stops the loop.
        const int son = b.kolonSayisi == Kalan ? count() - 1 : qMin(ilk + b.kolonSayisi, count()) - 1;
        if (son < ilk)
            break;
        const int sol = sectionViewportPosition(ilk);
        // Viewport positions let the bands move with the columns when the header scrolls.
        const int sag = sectionViewportPosition(son) + sectionSize(son);
        QStyleOptionHeader o;
        initStyleOption(&o);
        o.rect = QRect(sol, 0, sag - sol, bantYuksekligi());
        o.text = b.baslik;
        o.textAlignment = Qt::AlignCenter;
        o.section = ilk;
        style()->drawControl(QStyle::CE_Header, &o, &p, this);
        ilk = son + 1;
    }
}

} // namespace tornaly::accounts
