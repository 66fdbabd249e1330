/*
 * Draws a report's bands and items on a graphics scene in millimetres, and turns mouse drags, keys
 * and the property row into changes of the report. DesignBands fixes the band order, and each
 * drawn band or item is known by its place in that order and in its band's element list. Drags
 * change only the drawn items until commitGeometry compares them with the report. Every change,
 * from the mouse, the keys or the property row, goes to the edit function given to TSayfaTasarim
 * as a caption and a change of a Report, while undo and redo go to the given undo stack. refresh()
 * lays the scene out again from the report: it moves and restyles the items when the counts still
 * match, and otherwise builds them anew. TCanliOnizleme renders the first page of the design from
 * at most 40 rows of its source.
 */
#include "report/PageDesigner.h"

#include "guard/FormGuard.h"
#include "report/ReportPaint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyleOptionGraphicsItem>
#include <QToolButton>
#include <QUndoStack>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tornaly::report {

// The band order that every band number in the designer refers to: title, page header, column
// header, detail, each group's header and footer, each sub-detail's header, detail and footer,
// then summary and page footer. With one group and no sub-details, the summary is band 6 and the
// page footer band 7. Adding a group shifts the numbers of the bands after it.
QList<Band*> DesignBands(Report& r)
{
    QList<Band*> out{&r.titleBand, &r.pageHeader, &r.columnHeader, &r.detail};
    for (Group& g : r.groups)
        out << &g.header << &g.footer;
    for (SubDetail& s : r.subDetails)
        out << &s.header << &s.detail << &s.footer;
    out << &r.summary << &r.pageFooter;
    return out;
}

// Built once as a static table. Chart has no entry, so DesignKindCaption gives it an empty caption
// and shownText falls back to "Grafik".
const QList<std::pair<ElementKind, QString>>& DesignKinds()
{
    static const QList<std::pair<ElementKind, QString>> t{
        {ElementKind::Label, QStringLiteral("Yazı")},       {ElementKind::Field, QStringLiteral("Alan")},
        {ElementKind::Expression, QStringLiteral("İfade")}, {ElementKind::Memo, QStringLiteral("Not")},
        {ElementKind::Line, QStringLiteral("Çizgi")},       {ElementKind::Box, QStringLiteral("Kutu")},
        {ElementKind::Image, QStringLiteral("Resim")},      {ElementKind::Barcode, QStringLiteral("Barkod")},
        {ElementKind::PageNumber, QStringLiteral("Sayfa No")}, {ElementKind::PrintDate, QStringLiteral("Tarih")},
        {ElementKind::RowNumber, QStringLiteral("Sıra No")}, {ElementKind::Total, QStringLiteral("Toplam")}};
    return t;
}

// A linear search of DesignKinds; a kind not in the table gets an empty string.
QString DesignKindCaption(ElementKind k)
{
    for (const auto& [kind, ad] : DesignKinds())
        if (kind == k)
            return ad;
    return {};
}

// The string that the "Yazı / Alan / İfade" field edits for each kind, returned by reference into
// the element itself. Field, Total and Barcode use field, Expression uses expression, and every
// other kind uses text.
QString& DesignText(Element& e)
{
    switch (e.kind) {
    case ElementKind::Field: return e.field;
    case ElementKind::Expression: return e.expression;
    case ElementKind::Total: return e.field;
    case ElementKind::Barcode: return e.field;
    default: return e.text;
    }
}

// The drawn page's parts; a named namespace, since the sources of one library
// are compiled together.
namespace sayfa {

constexpr double kCaptionMm = 5.0; // the strip above a band that names it
// The empty strip between one band's lower edge and the next band's caption strip.
constexpr double kGapMm = 2.0;
constexpr double kHandleMm = 1.6;  // the corner that resizes an item
constexpr double kEdgeMm = 1.2;    // the lower edge of a band that sets its height
// The smallest width or height that a resize by mouse or key leaves to any item but a line.
constexpr double kMinMm = 1.0;

double snapped(double v, double grid)
{
    return grid > 0 ? std::round(v / grid) * grid : v;
}

// What an item shows on the page: its text, or what it stands for.
QString shownText(const Element& e)
{
    // A field X shows as "[X]" and an empty expression as "= ?". A barcode shows its bound field,
    // or its fixed text when no field is set.
    switch (e.kind) {
    case ElementKind::Field: return QStringLiteral("[%1]").arg(e.field);
    case ElementKind::Expression:
        return e.expression.isEmpty() ? QStringLiteral("= ?") : QStringLiteral("= ") + e.expression;
    case ElementKind::Total: return QStringLiteral("Σ ") + e.field;
    case ElementKind::Barcode: return QStringLiteral("||| ") + (e.field.isEmpty() ? e.text : QStringLiteral("[%1]").arg(e.field));
    case ElementKind::RowNumber: return QStringLiteral("#");
    case ElementKind::Chart: return DesignKindCaption(e.kind).isEmpty() ? QStringLiteral("Grafik") : DesignKindCaption(e.kind);
    default: return e.text;
    }
}

// Only an empty family and a size of 0 or less are filled in, first from the report's font and
// then from DejaVu Sans at 8 points. Bold and italic stay as the element has them.
ReportFont resolved(const ReportFont& f, const ReportFont& base)
{
    ReportFont r = f;
    if (r.family.isEmpty())
        r.family = base.family.isEmpty() ? QStringLiteral("DejaVu Sans") : base.family;
    if (r.pointSize <= 0)
        r.pointSize = base.pointSize > 0 ? base.pointSize : 8;
    return r;
}

class BandGraphic;

// An item drawn at its place in its band (millimetres; the band is its parent).
class ElementGraphic : public QGraphicsItem {
public:
    // band and index name the element by its place in DesignBands and in that band's list, which
    // are the pair that chosen(), choose() and commitGeometry use. As a child of its band, the
    // item's position is in that band's millimetres.
    ElementGraphic(int band, int index, QGraphicsItem* parent) : QGraphicsItem(parent), band(band), index(index)
    {
        setFlag(ItemIsSelectable);
    }

    // prepareGeometryChange has to come before size changes, because boundingRect and shape are
    // derived from size.
    void set(const Element& e, const ReportFont& base)
    {
        prepareGeometryChange();
        m_e = e;
        line = e.kind == ElementKind::Line;
        m_font = resolved(e.font, base);
        setPos(e.rect.topLeft());
        size = e.rect.size();
        update();
    }
    // Changes only the drawn size during a mouse resize; the report learns the new size when
    // commitGeometry runs.
    void resize(const QSizeF& s)
    {
        prepareGeometryChange();
        size = s;
        update();
    }
    // Band coordinates, in the same frame as Element::rect, so commitGeometry can compare the two
    // directly.
    QRectF rect() const { return QRectF(pos(), size); }
    // A kHandleMm square centred on the lower-right corner. For a 20 × 5 mm item that is (19.2,
    // 4.2, 1.6, 1.6).
    QRectF handle() const
    {
        return QRectF(size.width() - kHandleMm / 2, size.height() - kHandleMm / 2, kHandleMm, kHandleMm);
    }

    // The 0.8 mm margin holds the pen and the outline, and the extra kHandleMm holds the corner
    // handle that sticks out past the item.
    QRectF boundingRect() const override
    {
        return QRectF(QPointF(0, 0), size).normalized().adjusted(-0.8, -0.8, 0.8 + kHandleMm, 0.8 + kHandleMm);
    }
    // The clickable area. The handle is added only while the item is selected, so the corner of an
    // unselected item catches no clicks outside its rect.
    QPainterPath shape() const override
    {
        QPainterPath p;
        p.setFillRule(Qt::WindingFill); // the corner lies over the item: both count
        p.addRect(QRectF(QPointF(0, 0), size).normalized().adjusted(-0.8, -0.8, 0.8, 0.8));
        if (isSelected())
            p.addRect(handle());
        return p;
    }

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF r(QPointF(0, 0), size);
        p->save();
        // Keeps at least 0.1 mm, so a line or box with a pen width of 0 still shows.
        const double pen = std::max(m_e.penWidth, 0.1);
        switch (m_e.kind) {
        case ElementKind::Line:
            p->setPen(QPen(Qt::black, pen));
            // Goes from the top-left to the bottom-right corner, so a line with a height of 0 is
            // horizontal.
            p->drawLine(r.topLeft(), r.bottomRight());
            break;
        case ElementKind::Box:
            p->setPen(QPen(Qt::black, pen));
            p->drawRect(r);
            break;
        case ElementKind::Image:
            if (!m_e.image.isNull())
                p->drawImage(r, m_e.image);
            else
                drawText(p, r, DesignKindCaption(m_e.kind));
            break;
        default:
            if (m_e.frame) {
                p->setPen(QPen(Qt::black, pen));
                p->drawRect(r);
            }
            drawText(p, r, shownText(m_e));
            break;
        }
        // The outline every item shows on the drawn page; the chosen ones in blue with their corner.
        QPen outline(isSelected() ? QColor(0, 90, 220) : QColor(170, 170, 170), 0);
        // A width of 0 with a cosmetic pen is one pixel wide at every zoom.
        outline.setCosmetic(true);
        if (!isSelected())
            outline.setStyle(Qt::DotLine);
        p->setPen(outline);
        p->setBrush(Qt::NoBrush);
        p->drawRect(r);
        if (isSelected())
            p->fillRect(handle(), QColor(0, 90, 220));
        p->restore();
    }

    const int band;
    const int index;
    QSizeF size;
    bool line = false;

private:
    void drawText(QPainter* p, const QRectF& r, const QString& text)
    {
        QFont f = ToQFont(m_font);
        // A point is 25.4 / 72 mm; the page is drawn in millimetres.
        const double dpi = p->device() ? p->device()->logicalDpiY() : 96.0;
        // The painter is scaled so that one unit is one millimetre, so the point size is set to
        // the text's height in millimetres times 72 / dpi. At 96 dpi, 8 pt becomes 2.822 mm, which
        // is set as 2.117 pt.
        f.setPointSizeF(m_font.pointSize * 25.4 / 72.0 * 72.0 / dpi);
        p->setFont(f);
        p->setPen(m_e.visible ? Qt::black : Qt::gray);
        Qt::Alignment a = m_e.align;
        // Text with no vertical alignment is centred vertically.
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        // Clips to just outside the item so the text never spills past its frame.
        p->setClipRect(r.adjusted(-0.2, -0.2, 0.2, 0.2));
        // A memo always wraps; other kinds wrap only when wordWrap is set.
        p->drawText(r, int(a) | (m_e.wordWrap || m_e.kind == ElementKind::Memo ? int(Qt::TextWordWrap) : 0), text);
        p->setClipping(false);
    }

    Element m_e;
    ReportFont m_font;
};

// A band: the strip that names it and the area its items stand in.
class BandGraphic : public QGraphicsItem {
public:
    // Takes no mouse buttons; the scene finds bands by geometry in bandAt, so clicks reach the
    // items and the rubber band.
    BandGraphic(int index, double width) : index(index), width(width)
    {
        setAcceptedMouseButtons(Qt::NoButton);
        setZValue(-1);
    }
    void set(const QString& caption, double h)
    {
        prepareGeometryChange();
        m_caption = caption;
        height = h;
        update();
    }
    // Covers the caption strip above y = 0, the band area, and the grab zone of the lower edge.
    QRectF boundingRect() const override { return QRectF(0, -kCaptionMm, width, kCaptionMm + height + kEdgeMm); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        p->save();
        const QRectF strip(0, -kCaptionMm, width, kCaptionMm);
        p->fillRect(strip, current ? QColor(200, 215, 240) : QColor(225, 225, 225));
        QFont f = p->font();
        const double dpi = p->device() ? p->device()->logicalDpiY() : 96.0;
        // A 3 mm caption, using the same millimetre-to-point conversion as ElementGraphic's text.
        f.setPointSizeF(3.0 * 72.0 / dpi);
        p->setFont(f);
        p->setPen(Qt::black);
        p->drawText(strip.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
        p->fillRect(QRectF(0, 0, width, height), Qt::white);
        QPen edge(QColor(120, 120, 120), 0);
        edge.setCosmetic(true);
        p->setPen(edge);
        p->drawLine(QPointF(0, height), QPointF(width, height));
        p->restore();
    }
    // The grab zone runs from half of kEdgeMm above the lower line to kEdgeMm below it. For a band
    // 20 mm high, that is y from 19.4 to 21.2.
    bool onEdge(const QPointF& local) const
    {
        return local.x() >= 0 && local.x() <= width && local.y() >= height - kEdgeMm / 2 && local.y() <= height + kEdgeMm;
    }

    const int index;
    const double width;
    double height = 0;
    bool current = false;

private:
    QString m_caption;
};

} // namespace sayfa

using namespace sayfa;

// The page's items and what the mouse does with them.
class DesignScene : public QGraphicsScene {
public:
    explicit DesignScene(TSayfaTasarim& owner) : QGraphicsScene(&owner), m_owner(owner) {}
    ~DesignScene() override
    {
        // Items going away change the selection: nobody asks about them any more.
        blockSignals(true);
        bands.clear();
        elements.clear();
    }

    // Saves the selection by (band, index), throws away every graphic, makes one band per
    // DesignBands entry with its items as children, lays them out, and selects again. Saved pairs
    // that no longer exist match no item and are ignored.
    void rebuild(Report& r)
    {
        const QList<DesignItem> keep = chosen();
        bands.clear();
        elements.clear();
        {
            // Deleting selected items makes clear() emit selectionChanged. Blocking it keeps
            // showProperties from running while the scene is half built.
            const QSignalBlocker quiet(this);
            clear();
        }
        // The band width is the printable width. For example, 210 mm with 15 mm margins on each
        // side gives 180 mm.
        const double width = r.page.pageSizeMm().width() - r.page.marginsMm.left() - r.page.marginsMm.right();
        const QList<Band*> list = DesignBands(r);
        for (int b = 0; b < list.size(); ++b) {
            auto* band = new BandGraphic(b, width);
            addItem(band);
            bands.append(band);
            for (int i = 0; i < list.at(b)->elements.size(); ++i)
                elements.append(new ElementGraphic(b, i, band));
        }
        sync(r);
        choose(keep);
    }

    // The same bands and items with new places and looks.
    void sync(Report& r)
    {
        const QList<Band*> list = DesignBands(r);
        // Each band sits below its 5 mm caption strip, followed by a 2 mm gap. A first band 10 mm
        // high sits at y = 5, so the next band's caption starts at 17 and that band at 22.
        double y = 0;
        for (BandGraphic* g : bands) {
            const Band* b = list.at(g->index);
            g->set(QStringLiteral("%1 (%2 mm)").arg(BandCaption(b->name)).arg(b->height), b->height);
            y += kCaptionMm;
            g->setPos(0, y);
            y += b->height + kGapMm;
            g->current = g->index == currentBand;
        }
        for (ElementGraphic* e : elements)
            e->set(list.at(e->band)->elements.at(e->index), r.font);
        // A 2 mm margin around all items, so edges and handles are not cut off at the scene's
        // border.
        setSceneRect(itemsBoundingRect().adjusted(-2, -2, 2, 2));
    }

    // Compares only the number of bands and the total number of items; refresh uses this to choose
    // between sync and rebuild.
    bool sameShape(Report& r) const
    {
        const QList<Band*> list = DesignBands(r);
        if (list.size() != bands.size())
            return false;
        qsizetype n = 0;
        for (const Band* b : list)
            n += b->elements.size();
        return n == elements.size();
    }

    // Places bands one under the other again while a band's height is dragged.
    void relayout()
    {
        // Uses each graphic's own height, which the drag has changed, rather than the report's.
        double y = 0;
        for (BandGraphic* g : bands) {
            y += kCaptionMm;
            g->setPos(0, y);
            y += g->height + kGapMm;
        }
    }

    // Returned in the order of elements, as (band, index) pairs; selection() sorts them.
    QList<DesignItem> chosen() const
    {
        QList<DesignItem> out;
        for (ElementGraphic* e : elements)
            if (e->isSelected())
                out.append({e->band, e->index});
        return out;
    }
    void choose(const QList<DesignItem>& items)
    {
        clearSelection();
        for (ElementGraphic* e : elements)
            if (items.contains(DesignItem{e->band, e->index}))
                e->setSelected(true);
    }
    // A linear search; null when no graphic has that pair.
    ElementGraphic* graphic(const DesignItem& item) const
    {
        for (ElementGraphic* e : elements)
            if (e->band == item.first && e->index == item.second)
                return e;
        return nullptr;
    }
    // The hit area spans the caption strip to the end of the edge zone. The zone reaches 1.2 mm
    // into the 2 mm gap, so bands never overlap, and a point in the last 0.8 mm of a gap lies in
    // no band.
    BandGraphic* bandAt(const QPointF& scenePos) const
    {
        for (BandGraphic* g : bands) {
            const QPointF l = g->mapFromScene(scenePos);
            if (l.x() >= 0 && l.x() <= g->width && l.y() >= -kCaptionMm && l.y() <= g->height + kEdgeMm)
                return g;
        }
        return nullptr;
    }

    QList<BandGraphic*> bands;
    QList<ElementGraphic*> elements;
    // -1 until a band is clicked. insertAt is the snapped point of the last left press, in that
    // band's millimetres.
    int currentBand = -1;
    QPointF insertAt;

protected:
    // The checks run in order: a band's lower edge starts a height drag, the handle of a selected
    // item starts a resize, and otherwise Qt selects first and a press on a selected item starts a
    // move. Holding Ctrl skips all three, so Ctrl-click only changes the selection.
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override
    {
        m_mode = None;
        if (e->button() != Qt::LeftButton) {
            QGraphicsScene::mousePressEvent(e);
            return;
        }
        const QPointF at = e->scenePos();
        if (BandGraphic* b = bandAt(at)) {
            const QPointF l = b->mapFromScene(at);
            // The insertion point is kept inside the band: x is at least 0 and y runs from 0 to
            // the band's height.
            setCurrentBand(b->index, QPointF(std::max(0.0, snapped(l.x(), m_owner.grid())),
                                             std::clamp(snapped(l.y(), m_owner.grid()), 0.0, b->height)));
            if (b->onEdge(l) && !(e->modifiers() & Qt::ControlModifier)) {
                m_mode = Edge;
                m_band = b;
                m_startHeight = b->height;
                m_press = at;
                e->accept();
                return;
            }
        }
        ElementGraphic* hit = nullptr;
        // items() lists the topmost first; band graphics are skipped until an item is found.
        for (QGraphicsItem* i : items(at))
            if ((hit = dynamic_cast<ElementGraphic*>(i)))
                break;
        if (hit && hit->isSelected() && hit->handle().contains(hit->mapFromScene(at)) &&
            !(e->modifiers() & Qt::ControlModifier)) {
            m_mode = Resize;
            m_resized = hit;
            m_start.clear();
            m_start.insert(hit, hit->rect());
            m_press = at;
            e->accept();
            return;
        }
        // The base class updates the selection first, so isSelected() below already reflects this
        // click.
        QGraphicsScene::mousePressEvent(e);
        if (hit && hit->isSelected() && !(e->modifiers() & Qt::ControlModifier)) {
            m_mode = Move;
            m_start.clear();
            // Records the starting rect of every selected item, so they all move together by the
            // same offset.
            for (ElementGraphic* g : elements)
                if (g->isSelected())
                    m_start.insert(g, g->rect());
            m_press = at;
            m_moving = false;
        }
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override
    {
        const double grid = m_owner.grid();
        const QPointF d = e->scenePos() - m_press;
        switch (m_mode) {
        case None: QGraphicsScene::mouseMoveEvent(e); return;
        case Move: {
            // A click that shakes a little moves nothing.
            if (!m_moving && (e->screenPos() - e->buttonDownScreenPos(Qt::LeftButton)).manhattanLength() <
                                 QApplication::startDragDistance())
                return;
            m_moving = true;
            for (auto it = m_start.constBegin(); it != m_start.constEnd(); ++it) {
                auto* parent = static_cast<BandGraphic*>(it.key()->parentItem());
                // x stays between 0 and the band width minus kMinMm (179 for a 180 mm band). y is
                // only kept from going negative.
                const double x = std::clamp(snapped(it.value().x() + d.x(), grid), 0.0, std::max(0.0, parent->width - kMinMm));
                const double y = std::max(0.0, snapped(it.value().y() + d.y(), grid));
                it.key()->setPos(x, y);
            }
            return;
        }
        case Resize: {
            const QRectF r = m_start.value(m_resized);
            const double minW = m_resized->line ? 0.0 : kMinMm;
            // The top-left corner stays fixed while the right and bottom edges snap. A line may
            // shrink to 0 in either direction.
            const double w = std::max(minW, snapped(r.right() + d.x(), grid) - r.x());
            const double h = std::max(minW, snapped(r.bottom() + d.y(), grid) - r.y());
            m_resized->resize(QSizeF(w, h));
            return;
        }
        case Edge:
            // The caption is left blank while the height is dragged; the next sync writes it
            // again.
            m_band->set(QString(), std::max(0.0, snapped(m_startHeight + d.y(), grid)));
            relayout();
            return;
        }
    }

    // Commits at most one edit per gesture. A press on a selected item that never moved past the
    // drag distance commits nothing.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override
    {
        const Mode mode = m_mode;
        m_mode = None;
        QGraphicsScene::mouseReleaseEvent(e);
        Guard([&] {
            if (mode == Move && m_moving)
                m_owner.commitGeometry(QStringLiteral("Taşı"));
            else if (mode == Resize)
                m_owner.commitGeometry(QStringLiteral("Boyutlandır"));
            else if (mode == Edge)
                m_owner.commitGeometry(QStringLiteral("Bant Yüksekliği"));
        });
    }

private:
    // Marks one band as current, redraws the band strips, and reports the band through the owner's
    // bandChosen signal.
    void setCurrentBand(int band, const QPointF& at)
    {
        currentBand = band;
        insertAt = at;
        for (BandGraphic* g : bands) {
            g->current = g->index == band;
            g->update();
        }
        emit m_owner.bandChosen(band);
    }

    enum Mode { None, Move, Resize, Edge };
    TSayfaTasarim& m_owner;
    Mode m_mode = None;
    QPointF m_press;
    bool m_moving = false;
    QHash<ElementGraphic*, QRectF> m_start;
    ElementGraphic* m_resized = nullptr;
    BandGraphic* m_band = nullptr;
    double m_startHeight = 0;
};

namespace {

// The page view: the arrow keys, Delete and the undo keys act on the page
// before any shortcut of the window.
class DesignView : public QGraphicsView {
public:
    DesignView(QGraphicsScene* scene, TSayfaTasarim& owner, std::function<bool(QKeyEvent*)> key)
        : QGraphicsView(scene, &owner), m_key(std::move(key))
    {
    }

protected:
    // When key() claims a ShortcutOverride, the window's shortcut does not fire and the same key
    // arrives next as a KeyPress. key() acts only on the press.
    bool event(QEvent* e) override
    {
        // Asked before a shortcut fires; the key then comes as a key press.
        if (e->type() == QEvent::ShortcutOverride && m_key(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QGraphicsView::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        bool mine = false;
        Guard([&] { mine = m_key(e); });
        if (!mine)
            QGraphicsView::keyPressEvent(e);
    }

private:
    std::function<bool(QKeyEvent*)> m_key;
};

} // namespace

// The two rows are built before the view and the connections, because those use BtnGeriAl,
// BtnYinele and SEYakinlik. The scene is built before showProperties reads the selection.
TSayfaTasarim::TSayfaTasarim(Report& report, QUndoStack& undo, EditFn edit, QWidget* parent)
    : QWidget(parent), m_report(report), m_undo(undo), m_edit(std::move(edit))
{
    setObjectName(QStringLiteral("SayfaTasarim"));
    m_scene = new DesignScene(*this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(kurAracCubugu());
    lay->addWidget(kurOzellikler());
    Gorunum = new DesignView(m_scene, *this, [this](QKeyEvent* e) { return key(e); });
    Gorunum->setObjectName(QStringLiteral("Gorunum"));
    // A rubber band selects every item whose shape it touches, not only the items it fully
    // encloses.
    Gorunum->setDragMode(QGraphicsView::RubberBandDrag);
    Gorunum->setRubberBandSelectionMode(Qt::IntersectsItemShape);
    Gorunum->setRenderHint(QPainter::Antialiasing);
    Gorunum->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Gorunum->setBackgroundBrush(QColor(160, 160, 160));
    Gorunum->setFocusPolicy(Qt::StrongFocus);
    lay->addWidget(Gorunum, 1);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] { showProperties(); }); // unguarded: ui only
    connect(&m_undo, &QUndoStack::canUndoChanged, BtnGeriAl, &QToolButton::setEnabled); // unguarded: ui only
    connect(&m_undo, &QUndoStack::canRedoChanged, BtnYinele, &QToolButton::setEnabled); // unguarded: ui only
    BtnGeriAl->setEnabled(m_undo.canUndo());
    BtnYinele->setEnabled(m_undo.canRedo());
    setZoom(SEYakinlik->value());
    m_scene->rebuild(m_report);
    showProperties();
    // Ctrl+Z and Ctrl+Y ("Geri Al (Ctrl+Z)", "Yinele (Ctrl+Y)") hold in the
    // whole designer: from a field too they undo and redo the page's changes.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            w->installEventFilter(this);
}

// Only Ctrl+Z and Ctrl+Y reach key(), and Shift is allowed because Ctrl+Shift+Z redoes. Keypad and
// Shift are removed before comparing. Returning key()'s result means the field never sees these
// keys.
bool TSayfaTasarim::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers m = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (m != Qt::ControlModifier || (k->key() != Qt::Key_Z && k->key() != Qt::Key_Y))
        return QWidget::eventFilter(o, e);
    bool benim = false;
    Guard([&] { benim = key(k); });
    return benim;
}

namespace {

// A flat tool button with an object name, text and tool tip, optionally checkable.
QToolButton* aracDugmesi(QWidget* parent, const char* name, const QString& text, const QString& tip, bool checkable = false)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    return b;
}

} // namespace

QWidget* TSayfaTasarim::kurAracCubugu()
{
    auto* w = new QWidget(this);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    BtnGeriAl = aracDugmesi(w, "BtnGeriAl", QStringLiteral("Geri Al"), QStringLiteral("Geri Al (Ctrl+Z)"));
    BtnYinele = aracDugmesi(w, "BtnYinele", QStringLiteral("Yinele"), QStringLiteral("Yinele (Ctrl+Y)"));
    connect(BtnGeriAl, &QToolButton::clicked, this, Guarded([this] { m_undo.undo(); }));
    connect(BtnYinele, &QToolButton::clicked, this, Guarded([this] { m_undo.redo(); }));
    row->addWidget(BtnGeriAl);
    row->addWidget(BtnYinele);
    CBIzgara = new QCheckBox(QStringLiteral("Izgaraya Yapıştır"), w);
    CBIzgara->setObjectName(QStringLiteral("CBIzgara"));
    // Snapping is on with a 1 mm step from the start, so grid() begins at 1.
    CBIzgara->setChecked(true);
    row->addSpacing(12);
    row->addWidget(CBIzgara);
    SEIzgara = new QDoubleSpinBox(w);
    SEIzgara->setObjectName(QStringLiteral("SEIzgara"));
    SEIzgara->setRange(0.5, 10);
    SEIzgara->setSingleStep(0.5);
    SEIzgara->setDecimals(1);
    SEIzgara->setValue(1);
    SEIzgara->setSuffix(QStringLiteral(" mm"));
    row->addWidget(SEIzgara);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Yakınlık"), w));
    SEYakinlik = new QDoubleSpinBox(w);
    SEYakinlik->setObjectName(QStringLiteral("SEYakinlik"));
    // Zoom runs from 25 to 400 percent in steps of 25.
    SEYakinlik->setRange(25, 400);
    SEYakinlik->setSingleStep(25);
    SEYakinlik->setDecimals(0);
    SEYakinlik->setValue(100);
    SEYakinlik->setSuffix(QStringLiteral(" %"));
    connect(SEYakinlik, &QDoubleSpinBox::valueChanged, this, [this](double z) { setZoom(z); }); // unguarded: ui only
    row->addWidget(SEYakinlik);
    row->addStretch(1);
    return w;
}

QWidget* TSayfaTasarim::kurOzellikler()
{
    auto* w = new QWidget(this);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    CmbYaziTipi = new QFontComboBox(w);
    CmbYaziTipi->setObjectName(QStringLiteral("CmbYaziTipi"));
    CmbYaziTipi->setToolTip(QStringLiteral("Yazı Tipi"));
    CmbYaziTipi->setMaximumWidth(200);
    row->addWidget(CmbYaziTipi);
    SEPunto = new QDoubleSpinBox(w);
    SEPunto->setObjectName(QStringLiteral("SEPunto"));
    SEPunto->setToolTip(QStringLiteral("Punto"));
    SEPunto->setRange(4, 72);
    SEPunto->setDecimals(1);
    SEPunto->setSingleStep(1);
    row->addWidget(SEPunto);
    BtnKalin = aracDugmesi(w, "BtnKalin", QStringLiteral("K"), QStringLiteral("Kalın"), true);
    BtnItalik = aracDugmesi(w, "BtnItalik", QStringLiteral("İ"), QStringLiteral("İtalik"), true);
    QFont kalin = BtnKalin->font();
    kalin.setBold(true);
    BtnKalin->setFont(kalin);
    QFont italik = BtnItalik->font();
    italik.setItalic(true);
    BtnItalik->setFont(italik);
    BtnSola = aracDugmesi(w, "BtnSola", QStringLiteral("Sola"), QStringLiteral("Sola Yasla"), true);
    BtnOrtala = aracDugmesi(w, "BtnOrtala", QStringLiteral("Ortala"), QStringLiteral("Ortala"), true);
    BtnSaga = aracDugmesi(w, "BtnSaga", QStringLiteral("Sağa"), QStringLiteral("Sağa Yasla"), true);
    for (QToolButton* b : {BtnKalin, BtnItalik, BtnSola, BtnOrtala, BtnSaga})
        row->addWidget(b);
    row->addWidget(new QLabel(QStringLiteral("Yazı / Alan / İfade"), w));
    EditMetin = new QLineEdit(w);
    EditMetin->setObjectName(QStringLiteral("EditMetin"));
    row->addWidget(EditMetin, 1);

    // m_filling is set while showProperties fills these controls. Without it, selecting an item
    // would record its own values as edits.
    connect(CmbYaziTipi, &QFontComboBox::currentFontChanged, this, Guarded([this](const QFont& f) {
        if (!m_filling)
            applyToSelection(QStringLiteral("Yazı Tipi"), [family = f.family()](Element& e) { e.font.family = family; });
    }));
    connect(SEPunto, &QDoubleSpinBox::valueChanged, this, Guarded([this](double p) {
        if (!m_filling)
            applyToSelection(QStringLiteral("Punto"), [p](Element& e) { e.font.pointSize = p; });
    }));
    connect(BtnKalin, &QToolButton::toggled, this, Guarded([this](bool on) {
        if (!m_filling)
            applyToSelection(QStringLiteral("Kalın"), [on](Element& e) { e.font.bold = on; });
    }));
    connect(BtnItalik, &QToolButton::toggled, this, Guarded([this](bool on) {
        if (!m_filling)
            applyToSelection(QStringLiteral("İtalik"), [on](Element& e) { e.font.italic = on; });
    }));
    const std::pair<QToolButton*, Qt::Alignment> hizalar[]{
        {BtnSola, Qt::AlignLeft}, {BtnOrtala, Qt::AlignHCenter}, {BtnSaga, Qt::AlignRight}};
    // Only the horizontal bits of the alignment are replaced; AlignRight|AlignBottom with Ortala
    // becomes AlignHCenter|AlignBottom. showProperties runs afterwards so that only one of the
    // three buttons stays checked.
    for (const auto& [b, a] : hizalar)
        connect(b, &QToolButton::clicked, this, Guarded([this, a = a] {
            if (!m_filling)
                applyToSelection(QStringLiteral("Hizala"), [a](Element& e) { e.align = (e.align & ~Qt::AlignHorizontal_Mask) | a; });
            showProperties();
        }));
    // Runs on Enter or when focus leaves the field. Lines, boxes and images keep their text. A
    // barcode gets the text both as its field and as its fixed text.
    connect(EditMetin, &QLineEdit::editingFinished, this, Guarded([this] {
        const QString t = EditMetin->text();
        if (m_filling || selection().isEmpty())
            return;
        applyToSelection(QStringLiteral("Yazı"), [t](Element& e) {
            if (e.kind == ElementKind::Line || e.kind == ElementKind::Box || e.kind == ElementKind::Image)
                return;
            DesignText(e) = t;
            if (e.kind == ElementKind::Barcode)
                e.text = t;
        });
    }));
    return w;
}

// Pixels per millimetre are dpi / 25.4 scaled by the zoom. At 96 dpi that is 3.78 at 100 % and
// 7.56 at 200 %.
void TSayfaTasarim::setZoom(double percent)
{
    const double pxPerMm = logicalDpiX() / 25.4 * percent / 100.0;
    Gorunum->setTransform(QTransform::fromScale(pxPerMm, pxPerMm));
}

// 0 when snapping is off, which snapped() treats as no grid.
double TSayfaTasarim::grid() const
{
    return CBIzgara->isChecked() ? SEIzgara->value() : 0.0;
}

void TSayfaTasarim::refresh()
{
    if (m_scene->sameShape(m_report))
        m_scene->sync(m_report);
    else
        m_scene->rebuild(m_report);
    showProperties();
}

// Sorted by band and then index; deleteSelection relies on this order to remove items from the
// last one.
QList<DesignItem> TSayfaTasarim::selection() const
{
    QList<DesignItem> out = m_scene->chosen();
    std::sort(out.begin(), out.end());
    return out;
}

void TSayfaTasarim::select(const QList<DesignItem>& items)
{
    m_scene->choose(items);
}

// Maps a point given in the item's millimetres to view pixels; a null point when no graphic has
// that pair.
QPoint TSayfaTasarim::itemPoint(const DesignItem& item, const QPointF& mm) const
{
    const ElementGraphic* g = m_scene->graphic(item);
    return g ? Gorunum->mapFromScene(g->mapToScene(mm)) : QPoint();
}

QPoint TSayfaTasarim::bandPoint(int band, const QPointF& mm) const
{
    if (band < 0 || band >= m_scene->bands.size())
        return {};
    return Gorunum->mapFromScene(m_scene->bands.at(band)->mapToScene(mm));
}

// The band of the first selected item in sorted order, or the last clicked band when nothing is
// selected.
int TSayfaTasarim::currentBand() const
{
    const QList<DesignItem> sel = selection();
    return sel.isEmpty() ? m_scene->currentBand : sel.first().first;
}

// The last press point only when it lies in the band that currentBand() gives. Otherwise (0, 0),
// for example when the selection is in another band than the last click.
QPointF TSayfaTasarim::insertPoint() const
{
    return m_scene->currentBand == currentBand() ? m_scene->insertAt : QPointF();
}

// Shows the resolved font, alignment and text of the first selected item, and enables the controls
// only while something is selected.
void TSayfaTasarim::showProperties()
{
    m_filling = true;
    const QList<DesignItem> sel = selection();
    const bool any = !sel.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{CmbYaziTipi, SEPunto, BtnKalin, BtnItalik, BtnSola, BtnOrtala, BtnSaga, EditMetin})
        w->setEnabled(any);
    if (any) {
        Element& e = DesignBands(m_report).at(sel.first().first)->elements[sel.first().second];
        const ReportFont f = resolved(e.font, m_report.font);
        CmbYaziTipi->setCurrentFont(QFont(f.family));
        SEPunto->setValue(f.pointSize);
        BtnKalin->setChecked(f.bold);
        BtnItalik->setChecked(f.italic);
        const Qt::Alignment h = e.align & Qt::AlignHorizontal_Mask;
        // An item with no horizontal alignment counts as left-aligned.
        BtnSola->setChecked(h == Qt::AlignLeft || !h);
        BtnOrtala->setChecked(h == Qt::AlignHCenter);
        BtnSaga->setChecked(h == Qt::AlignRight);
        EditMetin->setText(DesignText(e));
    } else {
        EditMetin->clear();
    }
    m_filling = false;
}

// The selection is copied into the change, which is applied to the Report that the edit function
// passes in, by DesignBands place.
void TSayfaTasarim::applyToSelection(const QString& what, const std::function<void(Element&)>& change)
{
    const QList<DesignItem> sel = selection();
    if (sel.isEmpty())
        return;
    m_edit(what, [sel, change](Report& r) {
        const QList<Band*> bands = DesignBands(r);
        for (const DesignItem& i : sel)
            change(bands.at(i.first)->elements[i.second]);
    });
}

// Compares every drawn item and band with the report and sends all differences as one edit. When
// nothing differs, for example a height dragged back to where it was, refresh() restores the drawn
// state, including the band caption blanked during the drag.
void TSayfaTasarim::commitGeometry(const QString& what)
{
    QList<std::pair<DesignItem, QRectF>> places;
    QList<std::pair<int, double>> heights;
    const QList<Band*> bands = DesignBands(m_report);
    for (ElementGraphic* g : m_scene->elements)
        if (bands.at(g->band)->elements.at(g->index).rect != g->rect())
            places.append({{g->band, g->index}, g->rect()});
    for (BandGraphic* g : m_scene->bands)
        if (bands.at(g->index)->height != g->height)
            heights.append({g->index, g->height});
    if (places.isEmpty() && heights.isEmpty()) {
        refresh();
        return;
    }
    m_edit(what, [places, heights](Report& r) {
        const QList<Band*> b = DesignBands(r);
        for (const auto& [item, rect] : places)
            b.at(item.first)->elements[item.second].rect = rect;
        for (const auto& [band, h] : heights)
            b.at(band)->height = h;
    });
}

// Moves by key. The offset is added first and the result is then snapped. With a 1 mm grid, x = 3
// and dx = 1 gives 4, and an item from 3 to 13 with dw = 1 gets width snapped(14) - 3 = 11.
void TSayfaTasarim::moveSelection(double dx, double dy, double dw, double dh)
{
    const QList<DesignItem> sel = selection();
    if (sel.isEmpty())
        return;
    const double g = grid();
    const QString what = dw != 0 || dh != 0 ? QStringLiteral("Boyutlandır") : QStringLiteral("Taşı");
    m_edit(what, [sel, dx, dy, dw, dh, g](Report& r) {
        const QList<Band*> bands = DesignBands(r);
        for (const DesignItem& i : sel) {
            Element& e = bands.at(i.first)->elements[i.second];
            const bool line = e.kind == ElementKind::Line;
            QRectF rc = e.rect;
            if (dx != 0)
                rc.moveLeft(std::max(0.0, snapped(rc.x() + dx, g)));
            if (dy != 0)
                rc.moveTop(std::max(0.0, snapped(rc.y() + dy, g)));
            if (dw != 0)
                rc.setWidth(std::max(line ? 0.0 : kMinMm, snapped(rc.right() + dw, g) - rc.x()));
            if (dh != 0)
                rc.setHeight(std::max(line ? 0.0 : kMinMm, snapped(rc.bottom() + dh, g) - rc.y()));
            e.rect = rc;
        }
    });
}

// The selection is cleared before the removal, so no item stays selected under an index that the
// removal shifts or ends.
void TSayfaTasarim::deleteSelection()
{
    QList<DesignItem> sel = selection();
    if (sel.isEmpty())
        return;
    m_scene->clearSelection();
    m_edit(QStringLiteral("Sil"), [sel](Report& r) {
        const QList<Band*> bands = DesignBands(r);
        // From the last, so that the places of the others stay.
        for (auto it = sel.crbegin(); it != sel.crend(); ++it)
            bands.at(it->first)->elements.removeAt(it->second);
    });
}

// Ctrl+Z and Ctrl+Y work even with nothing selected, and Ctrl+Shift+Z redoes. The key is claimed
// on ShortcutOverride too, but only a KeyPress acts. Without a selection, Delete and the arrows
// are left to others.
bool TSayfaTasarim::key(QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    const bool press = e->type() == QEvent::KeyPress;
    const bool ctrl = m.testFlag(Qt::ControlModifier);
    const bool shift = m.testFlag(Qt::ShiftModifier);
    if (ctrl && (e->key() == Qt::Key_Z || e->key() == Qt::Key_Y)) {
        if (press) {
            if (e->key() == Qt::Key_Y || shift)
                m_undo.redo();
            else
                m_undo.undo();
        }
        return true;
    }
    if (selection().isEmpty())
        return false;
    if (e->key() == Qt::Key_Delete) {
        if (press)
            deleteSelection();
        return true;
    }
    double dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
    }
    if (press) {
        // A grid step; without the grid half a millimetre, with Ctrl a tenth.
        const double step = ctrl ? 0.1 : grid() > 0 ? grid() : 0.5;
        if (shift)
            moveSelection(0, 0, dx * step, dy * step);
        else
            moveSelection(dx * step, dy * step, 0, 0);
    }
    return true;
}

// ---------------------------------------------------------------------------

TCanliOnizleme::TCanliOnizleme(const PipelineSet& data, QWidget* parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("CanliOnizleme"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    CBCanli = new QCheckBox(QStringLiteral("Canlı Önizleme"), this);
    CBCanli->setObjectName(QStringLiteral("CBCanli"));
    // The live preview starts switched on; draw() does nothing while it is off.
    CBCanli->setChecked(true);
    lay->addWidget(CBCanli);
    auto* scroll = new QScrollArea(this);
    LblSayfa = new QLabel(scroll);
    LblSayfa->setObjectName(QStringLiteral("LblSayfa"));
    LblSayfa->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblSayfa->setWordWrap(true);
    scroll->setWidget(LblSayfa);
    scroll->setWidgetResizable(true);
    lay->addWidget(scroll, 1);
}

namespace {

// The first rows of a source: a preview shows one page, not a whole year.
class FirstRows : public ReportSource {
public:
    // Wraps a source and gives at most n of its rows; open() starts the count again.
    FirstRows(SourcePtr s, int n) : m_s(std::move(s)), m_n(n) {}
    void open() override
    {
        m_s->open();
        m_read = 0;
    }
    // The count is checked first, so with n = 40 the 41st call returns false without reading the
    // wrapped source.
    bool next(Record& out) override { return m_read++ < m_n && m_s->next(out); }

private:
    SourcePtr m_s;
    int m_n;
    int m_read = 0;
};

} // namespace

// Saves the design as template text and loads it back against m_data, so the preview reads the
// design as a saved template would. The designer's own report is not changed.
void TCanliOnizleme::draw(const Report& report, const QString& master)
{
    if (!CBCanli->isChecked())
        return;
    try {
        Report r = LoadReportTemplateText(SaveReportTemplate(report, master), m_data);
        // Only the first 40 rows feed the preview; a report with no source is rendered as it is.
        if (r.source)
            r.source = std::make_shared<FirstRows>(r.source, 40);
        m_doc = Render(r);
        // An empty render shows a message instead of a picture.
        if (m_doc.pages.isEmpty()) {
            LblSayfa->setText(QStringLiteral("Basılacak sayfa yok."));
            return;
        }
        const QImage page = PageImage(m_doc, 0, 60);
        LblSayfa->setPixmap(QPixmap::fromImage(page));
    } catch (const std::runtime_error& e) {
        // A design half made (an unknown field, a formula being typed) shows why it cannot print yet.
        m_doc = Document();
        LblSayfa->setText(QString::fromUtf8(e.what()));
    }
}

} // namespace tornaly::report
