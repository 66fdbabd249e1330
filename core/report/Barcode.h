#pragma once
#include <QRectF>
#include <QString>

class QPainter;

namespace tornaly::report {

// How a barcode is drawn beside its symbology: with the check character the
// symbology offers (Code 39's modulo 43 character), and with or without its
// text under the bars.
struct BarcodeOptions {
    bool checkCharacter = false;
    bool text = true;
    bool operator==(const BarcodeOptions&) const = default;
};

// Draws a barcode as bars (not as a picture), so that it stays sharp on any
// printer. Returns false with a reason when the text cannot be encoded in
// the symbology (zint's numbering; 20 is Code 128, 8 Code 39, 13 EAN, 58 QR Code).
bool DrawBarcode(QPainter& painter, const QRectF& rect, const QString& text, int symbology,
                 const BarcodeOptions& options = {}, QString* error = nullptr);

// What a barcode carries: the data its bars encode as the symbology writes
// it (Code 39 between its "*" marks, the check character included) and the
// text drawn under the bars (empty when none).
struct BarcodeReading {
    QString data;
    QString caption;
};
BarcodeReading ReadBarcode(const QString& text, int symbology, const BarcodeOptions& options = {});

// Whether the text can be encoded.
bool BarcodeEncodes(const QString& text, int symbology, QString* error = nullptr);

} // namespace tornaly::report
