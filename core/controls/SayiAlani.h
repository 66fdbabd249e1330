#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class QDoubleSpinBox;
class QLineEdit;
class QWidget;

namespace tornaly {

// What a clerk is told when a number or money field holds text that is no
// number ("12a5x", "1a0,5b"): the field is not taken and nothing is written.
QString SayiDegilMesaji(const QString& text);

// Reads a number or amount typed into a field, with Turkish separators
// ("1.250,5"). Empty text gives a null value (or 0 for the double form).
// Text that is no number shows SayiDegilMesaji and gives false; the caller
// then leaves its row as it was.
bool SayiOku(const QString& text, QVariant* value);
bool SayiOku(const QString& text, double* value);

// A form's number fields checked through SayiOku before a save reads them:
// the first that holds no number (or, among `tamSayilar`, no whole number)
// gets the message and the focus, and the answer is false, so the caller
// writes nothing.
bool SayiAlanlariGecerli(const QList<QLineEdit*>& alanlar, const QList<QLineEdit*>& tamSayilar = {});

// A figure shown in a field with fewer decimals than it holds: the field
// shows `metin` and keeps `deger`. SayiDegeri gives the kept figure while the
// field still shows that text and the user has not typed into it, and reads
// the text once the user typed (even the figure shown) or the text changed,
// so a save never rounds a figure the user did not touch.
void SayiGoster(QLineEdit* alan, double deger, const QString& metin);
double SayiDegeri(const QLineEdit* alan);
// The same for a spin box, which rounds what it is given to its decimals.
void SayiGoster(QDoubleSpinBox* alan, double deger);
double SayiDegeri(const QDoubleSpinBox* alan);

// A field typed as text that holds a number, an amount or a date, read
// through SayiOku or the date reader: what it takes goes to a column of that
// kind, never into a text column, so no text length holds it.
void SayiOkur(QLineEdit* alan);
bool SayiOkurMu(const QWidget* alan);

} // namespace tornaly
