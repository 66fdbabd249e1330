#pragma once
#include "report/ReportEngine.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace tornaly::report {

// Draws one page (0-based) with `dotsPerMm` device dots per millimetre,
// the page's top-left corner at `origin` (device dots).
void PaintPage(QPainter& painter, const Document& doc, int pageIndex, double dotsPerMm,
               const QPointF& origin = {});

// One page as an image (for the preview and for looking at a page in tests).
QImage PageImage(const Document& doc, int pageIndex, double dpi);

// Writes the document as a PDF. Throws std::runtime_error with a Turkish text
// when the file cannot be written; a failed write leaves no file behind.
void WritePdf(const Document& doc, const QString& path);

// Gives the printer the document's paper (size and orientation) for this
// job only; the printer's own settings for other programs are not touched.
void SetPrinterPage(const Document& doc, QPrinter& printer);

// Prints on the given printer, on the document's paper: every page, or the
// printer's page range when one was chosen.
void PrintDocument(const Document& doc, QPrinter& printer);

} // namespace tornaly::report
