/*
 * Renders laid-out report pages with QPainter onto three kinds of device: an image for the
 * preview, a PDF file, or a printer. PaintPage is the one drawing routine. It maps each item's
 * millimetre rectangle to device dots through a dots-per-millimetre factor and an origin, then
 * draws the item according to its kind. PageImage, WritePdf and PrintDocument each derive that
 * factor from their device's resolution and call PaintPage once per page. layoutFor turns the
 * report's page settings into a QPageLayout with zero margins, and PrintDocument applies it
 * through SetPrinterPage before it opens the printer.
 */
#include "report/ReportPaint.h"
#include "export/SafeFile.h"

#include "report/Barcode.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <stdexcept>

namespace tornaly::report {

namespace {

int textFlags(const LayoutItem& it)
{
    // The item's alignment bits are the base, and text with no vertical bit is centred vertically.
    // For example, AlignRight alone becomes AlignRight|AlignVCenter, while AlignRight|AlignTop is
    // kept as it is.
    int f = int(it.align);
    if (!(f & Qt::AlignVertical_Mask))
        f |= Qt::AlignVCenter;
    if (it.wordWrap)
        f |= Qt::TextWordWrap;
    return f;
}

QPageLayout layoutFor(const PageSettings& page, bool forPrinter = false)
{
    // For a printer, a valid and non-empty printerSizeMm replaces the report's paper and is taken
    // as an exact millimetre size.
    if (forPrinter && page.printerSizeMm.isValid() && !page.printerSizeMm.isEmpty()) {
        const QPageSize size(page.printerSizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
    }
    // A Custom paper id uses sizeMm as an exact size. Any standard id is looked up in Qt's table,
    // so sizeMm plays no part then.
    const QPageSize size = page.paperId == QPageSize::Custom
        ? QPageSize(page.sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
        : QPageSize(page.paperId);
    // The report places everything from the paper's edge; its own margins
    // are inside the layout already.
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

} // namespace

void PaintPage(QPainter& p, const Document& doc, int pageIndex, double dpmm, const QPointF& origin)
{
    // An index outside the document draws nothing and leaves the painter's state as it was.
    if (pageIndex < 0 || pageIndex >= doc.pages.size())
        return;
    // The items change the pen, brush, font and render hints, so save and restore keep those
    // changes from reaching the caller.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Maps millimetres to device dots. At dpmm 10 and origin (5,0), the rectangle (2,3,4,1) mm
    // becomes (25,30,40,10).
    auto dev = [&](const QRectF& mm) {
        return QRectF(origin.x() + mm.x() * dpmm, origin.y() + mm.y() * dpmm, mm.width() * dpmm,
                      mm.height() * dpmm);
    };
    for (const LayoutItem& it : doc.pages[pageIndex].items) {
        const QRectF r = dev(it.rect);
        switch (it.kind) {
        case ElementKind::Line: {
            // The pen is never thinner than one device dot, so hairlines stay visible at low
            // resolution. Flat caps stop the stroke at the end points.
            QPen pen(Qt::black, std::max(1.0, it.penWidth * dpmm));
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            // A line runs from the top-left to the bottom-right corner of its rectangle, so a
            // horizontal rule is a rectangle of zero height.
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ElementKind::Box: {
            p.setPen(QPen(Qt::black, std::max(1.0, it.penWidth * dpmm)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            break;
        }
        case ElementKind::Image:
        case ElementKind::Chart:
            if (!it.image.isNull()) {
                // Keep the picture's proportions inside its frame.
                QSizeF s = QSizeF(it.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                // Centres the scaled picture in its frame. A 200x100 image in a 100x100 frame
                // becomes 100x50 and sits 25 dots down.
                QRectF target(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(),
                              s.height());
                p.drawImage(target, it.image);
            }
            break;
        case ElementKind::Barcode:
            DrawBarcode(p, r, it.text, it.barcodeSymbology, it.barcodeOptions);
            break;
        // All remaining kinds are drawn as their text, in the item's font and in black.
        default: {
            p.setFont(ToQFont(it.font));
            p.setPen(Qt::black);
            const int flags = textFlags(it);
            // A text of one line longer than its place ends in "…" there
            // rather than running into the next column; amounts (right or
            // centred) are drawn whole.
            QString metin = it.text;
            if (!it.wordWrap && (flags & Qt::AlignHorizontal_Mask) == Qt::AlignLeft && !metin.contains(QLatin1Char('\n')) &&
                p.fontMetrics().horizontalAdvance(metin) > r.width())
                metin = p.fontMetrics().elidedText(metin, Qt::ElideRight, int(r.width()));
            p.drawText(r, flags, metin);
            // The frame is drawn after the text and uses the item's pen width.
            if (it.frame) {
                p.setPen(QPen(Qt::black, std::max(1.0, it.penWidth * dpmm)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        }
        }
    }
    p.restore();
}

QImage PageImage(const Document& doc, int pageIndex, double dpi)
{
    const QSizeF mm = doc.page.pageSizeMm();
    const double dpmm = dpi / 25.4;
    // Each side is rounded to the nearest pixel. An A4 width of 210 mm at 96 dpi is 210 × 3.7795 =
    // 793.7, which becomes 794 pixels.
    QImage img(QSize(int(mm.width() * dpmm + 0.5), int(mm.height() * dpmm + 0.5)), QImage::Format_RGB32);
    // Stores the resolution in dots per metre so the image carries its dpi. At 96 dpi, 96 / 0.0254
    // = 3779.5, which rounds to 3780.
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    // A new RGB32 image holds undefined pixels and the items draw only ink, so the page is filled
    // with white first.
    img.fill(Qt::white);
    QPainter p(&img);
    PaintPage(p, doc, pageIndex, dpmm);
    p.end();
    return img;
}

void WritePdf(const Document& doc, const QString& path)
{
    // Written beside the target first, so that a failure leaves no half file.
    SaveFileStream(path, [&](QIODevice& device) {
        QPdfWriter w(&device);
        // At 1200 dpi, dpmm comes to about 47.24 device units per millimetre, which gives fine
        // placement.
        w.setResolution(1200);
        w.setTitle(doc.title);
        w.setCreator(QStringLiteral("Tornaly"));
        w.setPageLayout(layoutFor(doc.page));
        QPainter p;
        // A false result tells SaveFileStream that the write failed.
        if (!p.begin(&w))
            return false;
        const double dpmm = w.resolution() / 25.4;
        for (int i = 0; i < doc.pages.size(); ++i) {
            // The writer already stands on its first page, so newPage is called only between
            // pages.
            if (i > 0)
                w.newPage();
            PaintPage(p, doc, i, dpmm);
        }
        if (doc.pages.isEmpty())
            p.drawText(QPointF(0, 0), QString());
        return p.end();
    });
}

void SetPrinterPage(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(doc.page, true));
    printer.setDocName(doc.title);
}

void PrintDocument(const Document& doc, QPrinter& printer)
{
    SetPrinterPage(doc, printer);
    int first = 0, last = int(doc.pages.size()) - 1;
    // fromPage and toPage are 1-based, and 0 means unset. They become 0-based indices clamped to
    // the document. A range of 2–9 on a 5-page document prints indices 1 to 4, and a toPage of 0
    // keeps the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    // An empty document, or a range that starts past its end, leaves first greater than last and
    // throws before the printer is opened.
    if (first > last)
        throw std::runtime_error(QStringLiteral("Seçilen sayfalar belgede yok.").toStdString());
    QPainter p;
    if (!p.begin(&printer))
        throw std::runtime_error(QStringLiteral("Yazıcıya yazdırılamadı.").toStdString());
    // The scale comes from the printer's own resolution, so the page keeps its millimetre size
    // whatever the device's dpi.
    const double dpmm = printer.resolution() / 25.4;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            printer.newPage();
        PaintPage(p, doc, i, dpmm);
    }
    p.end();
}

} // namespace tornaly::report
