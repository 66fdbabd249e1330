/*
 * Draws the start screen's tiles and places them in groups. TileItem is a square button painted by
 * hand in its colour: lighter on hover, darker when pressed and faded when disabled. TileControl
 * is a scroll area whose canvas holds a title label, one heading label per group and the tiles.
 * relayout places all of them and runs after every addGroup, addTile and resize. Tiles fill each
 * group column by column, with as many rows as the viewport's height allows, and margins and gaps
 * shrink before the canvas grows wider than the viewport.
 */
#include "mainwindow/TileControl.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextLayout>

namespace tornaly {

namespace {
constexpr int kGap = 8;        // between tiles
constexpr int kGroupGap = 44;  // between groups
constexpr int kMargin = 36;
// Height kept for the title row; the group headings sit below it.
constexpr int kTitleHeight = 58;
constexpr int kCaptionHeight = 30;
constexpr int kMinSpace = 12;  // the least margin and gap between groups
} // namespace

TileItem::TileItem(const QString& caption, const QColor& colour, const QString& glyph, QWidget* parent)
    : QAbstractButton(parent), m_colour(colour), m_glyph(glyph)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
    // A fixed size, so no layout stretches the tile; setTileSize changes both dimensions.
    setFixedSize(m_size, m_size);
}

void TileItem::setTileSize(int size)
{
    m_size = size;
    setFixedSize(size, size);
}

QSize TileItem::sizeHint() const { return {m_size, m_size}; }

void TileItem::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void TileItem::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void TileItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Inset by half a pixel so a one-pixel edge falls on pixel centres and stays sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QColor face = m_colour;
    QColor ink = Qt::white;
    if (!isEnabled()) {
        // A module that is not installed: the tile stays in its place, faded.
        face = QColor::fromHsv(face.hue(), face.saturation() / 4, 92);
        ink = QColor(255, 255, 255, 120);
    } else if (isDown()) {
        face = face.darker(125);
    } else if (m_hover) {
        face = face.lighter(112);
    }
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, face.lighter(108));
    g.setColorAt(1, face.darker(108));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    // The white frame marks keyboard focus, or hover on an enabled tile only.
    if (hasFocus() || (m_hover && isEnabled())) {
        p.setPen(QPen(QColor(255, 255, 255, 170), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }

    // The symbol, large and light, in the upper part.
    if (!m_glyph.isEmpty()) {
        QFont gf = font();
        // The glyph size follows the tile: a 120-pixel tile gives a 43-pixel glyph in its upper 46
        // percent.
        gf.setPixelSize(int(m_size * 0.36));
        p.setFont(gf);
        p.setPen(isEnabled() ? QColor(255, 255, 255, 225) : ink);
        p.drawText(QRectF(10, 8, m_size - 20, m_size * 0.46), Qt::AlignLeft | Qt::AlignVCenter, m_glyph);
    }

    // The caption at the bottom, wrapped, without the accelerator marks.
    QFont cf = font();
    cf.setPixelSize(12);
    cf.setBold(true);
    p.setFont(cf);
    p.setPen(ink);
    QString caption = text();
    // Every & is removed, including a doubled &&.
    caption.remove(QLatin1Char('&'));
    // The lower half, less small margins; the caption sits at its bottom and wraps by words.
    const QRectF textBox(9, m_size * 0.50, m_size - 16, m_size * 0.50 - 7);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, caption);
}

TileControl::TileControl(const QString& title, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size relayout gives it, and the scroll bars appear only when it is
    // larger than the viewport.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("TileCanvas"));
    // Lets the stylesheet's transparent rule apply to the canvas. Since the viewport does not fill
    // either, the scroll area's gradient shows through.
    m_canvas->setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral(
        "QScrollArea { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #16324f, stop:1 #1f4e74); }"
        "#TileCanvas { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    m_title = new QLabel(title, m_canvas);
    m_title->setObjectName(QStringLiteral("TileTitle"));
    QFont tf = m_title->font();
    tf.setPixelSize(30);
    tf.setWeight(QFont::Light);
    m_title->setFont(tf);
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    setWidget(m_canvas);
}

void TileControl::addGroup(const QString& caption)
{
    Group g;
    g.caption = caption;
    g.label = new QLabel(caption, m_canvas);
    QFont f = g.label->font();
    f.setPixelSize(15);
    g.label->setFont(f);
    g.label->setStyleSheet(QStringLiteral("color: #dfe9f3; background: transparent;"));
    m_groups.push_back(g);
    relayout();
}

TileItem* TileControl::addTile(int group, const QString& id, const QString& caption, const QColor& colour,
                               const QString& glyph)
{
    auto* tile = new TileItem(caption, colour, glyph, m_canvas);
    tile->setObjectName(id);
    tile->setTileSize(TileSize);
    // group must be an index given by an earlier addGroup.
    m_groups[group].tiles.push_back(tile);
    relayout();
    return tile;
}

// value() gives an empty list for an unknown group.
QList<TileItem*> TileControl::tiles(int group) const { return m_groups.value(group).tiles; }

void TileControl::resizeEvent(QResizeEvent* e)
{
    // The base class runs first, so the viewport already has its new size.
    QScrollArea::resizeEvent(e);
    relayout();
}

void TileControl::relayout()
{
    // Tiles start below half a margin, the title row and the heading row: 18 + 58 + 30 = 106.
    const int top = kMargin / 2 + kTitleHeight + kCaptionHeight;
    const int available = viewport()->height() - top - kMargin / 2;
    // Rows come from the free height. A viewport 600 high leaves 600 - 106 - 18 = 476; with
    // TileSize 120 that gives 476 / 128 = 3 rows, held between 1 and MaxRows.
    m_rows = std::clamp(available / (TileSize + kGap), 1, int(MaxRows));

    // Each group as wide as its columns of tiles or its heading, whichever is
    // wider; the gaps and margins give way (down to a minimum) before the
    // groups would run past the window's width.
    QList<int> widths;
    int groupsWidth = 0;
    for (Group& g : m_groups) {
        g.label->adjustSize();
        // Rounded-up division: 14 tiles in 3 rows need 5 columns, and an empty group still counts
        // as one column.
        const int columns = g.tiles.isEmpty() ? 1 : (int(g.tiles.size()) + m_rows - 1) / m_rows;
        // The last gap is not counted: 5 columns of 120 give 5 * 128 - 8 = 632, unless the heading
        // is wider.
        widths << std::max(columns * (TileSize + kGap) - kGap, g.label->width());
        groupsWidth += widths.last();
    }
    const int gaps = std::max(int(m_groups.size()) - 1, 0);
    int margin = kMargin, groupGap = kGroupGap;
    const int spare = viewport()->width() - groupsWidth;
    // When room is short, margin and gaps shrink in one proportion. Four groups want 3 * 44 + 72 =
    // 204 spare pixels; with 102 spare the share is 0.5, giving margin 18 and gap 22. With none
    // spare, both are 12.
    if (spare < gaps * kGroupGap + 2 * kMargin) {
        const double share = double(std::max(spare, 0)) / double(gaps * kGroupGap + 2 * kMargin);
        margin = std::max(kMinSpace, int(kMargin * share));
        groupGap = std::max(kMinSpace, int(kGroupGap * share));
    }

    m_title->move(margin, kMargin / 2);
    m_title->adjustSize();
    int x = margin;
    int bottom = top;
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        Group& g = m_groups[i];
        g.label->move(x, kMargin / 2 + kTitleHeight);
        int column = 0, row = 0;
        for (TileItem* tile : g.tiles) {
            // Tiles go down first, then move to the next column once m_rows tiles are placed.
            tile->move(x + column * (TileSize + kGap), top + row * (TileSize + kGap));
            if (++row == m_rows) {
                row = 0;
                ++column;
            }
        }
        // The tallest group sets the bottom of the canvas.
        const int rowsUsed = std::min(int(g.tiles.size()), m_rows);
        bottom = std::max(bottom, top + rowsUsed * (TileSize + kGap));
        x += widths[i] + groupGap;
    }
    // Wide enough for both the groups and the title.
    const int width = std::max(x - groupGap + margin, m_title->x() + m_title->width() + margin);
    // Never smaller than the viewport, so the background covers it; it grows larger only where the
    // content needs it, which brings the scroll bars.
    m_canvas->resize(std::max(width, viewport()->width()), std::max(bottom + kMargin / 2, viewport()->height()));
}

} // namespace tornaly
