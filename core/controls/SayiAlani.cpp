/*
 * Reads typed numbers and amounts through ParseMoney and reports text that is no number with
 * ShowError. It also keeps a full-precision figure beside the shorter text a field shows.
 * SayiGoster stores the figure and the shown text as dynamic properties on the widget. SayiDegeri
 * returns the stored figure only while the field still shows that text or value. A textEdited
 * connection, made once per widget, drops both properties on the first keystroke.
 */
#include "controls/SayiAlani.h"

#include "messages/Messages.h"
#include "money/Money.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <cmath>

namespace tornaly {

QString SayiDegilMesaji(const QString& text)
{
    return QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(text.trimmed());
}

bool SayiOku(const QString& text, QVariant* value)
{
    // Blank or whitespace-only text is accepted as an empty value rather than an error, so a field
    // can be left empty.
    if (text.trimmed().isEmpty()) {
        *value = QVariant();
        return true;
    }
    double v = 0;
    if (!ParseMoney(text, &v)) {
        ShowError(SayiDegilMesaji(text));
        return false;
    }
    *value = v;
    return true;
}

bool SayiOku(const QString& text, double* value)
{
    QVariant v;
    if (!SayiOku(text, &v))
        return false;
    *value = v.toDouble();
    return true;
}

bool SayiAlanlariGecerli(const QList<QLineEdit*>& alanlar, const QList<QLineEdit*>& tamSayilar)
{
    // Plain fields are checked before whole-number ones, and null entries are skipped.
    for (QLineEdit* e : alanlar + tamSayilar) {
        if (!e)
            continue;
        double v = 0;
        bool gecerli = SayiOku(e->text(), &v);
        // For example, "2,5" reads as 2.5, whose floor is 2, so a whole-number field rejects it.
        // Empty text reads as 0 and passes.
        if (gecerli && tamSayilar.contains(e) && v != std::floor(v)) {
            ShowError(SayiDegilMesaji(e->text()));
            gecerli = false;
        }
        if (!gecerli) {
            e->setFocus();
            return false;
        }
    }
    return true;
}

namespace {
constexpr char kTamDeger[] = "tornalyTamDeger";
constexpr char kTamDegerMetni[] = "tornalyTamDegerMetni";
constexpr char kYaziliyor[] = "tornalyTamDegerYaziliyor";

// Once the clerk types into the box, even the very figure it shows, the box
// holds what was typed: the kept figure is let go. Values alone cannot tell,
// as the typed figure equals the shown one.
void yazilincaBirak(QWidget* alan, QLineEdit* metin)
{
    // The flag limits the connection to one per widget, so repeated SayiGoster calls do not stack
    // handlers.
    if (alan->property(kYaziliyor).toBool())
        return;
    alan->setProperty(kYaziliyor, true);
    QObject::connect(metin, &QLineEdit::textEdited, alan, [alan] {
        alan->setProperty(kTamDeger, QVariant());
        alan->setProperty(kTamDegerMetni, QVariant());
    });
}
} // namespace

void SayiGoster(QLineEdit* alan, double deger, const QString& metin)
{
    yazilincaBirak(alan, alan);
    SayiOkur(alan);
    alan->setProperty(kTamDeger, deger);
    alan->setProperty(kTamDegerMetni, metin);
    // The text is set after the properties. setText does not emit textEdited, so the kept figure
    // survives its own display.
    alan->setText(metin);
}

double SayiDegeri(const QLineEdit* alan)
{
    const QVariant metin = alan->property(kTamDegerMetni);
    // For example, with 12.3456 kept and "12,35" shown, this returns 12.3456. Once the text reads
    // "12,4", the text is parsed instead.
    if (metin.isValid() && metin.toString() == alan->text())
        return alan->property(kTamDeger).toDouble();
    double v = 0;
    // Unlike SayiOku, no message is shown here.
    ParseMoney(alan->text(), &v);
    return v;
}

void SayiGoster(QDoubleSpinBox* alan, double deger)
{
    // Typing happens in the spin box's inner line edit, while the properties stay on the spin box
    // itself.
    yazilincaBirak(alan, alan->findChild<QLineEdit*>());
    alan->setValue(deger);
    alan->setProperty(kTamDeger, deger);
    // The value the box holds after its own rounding is stored, so SayiDegeri compares against
    // what the box shows. For example, 1.2345 in a two-decimal box is stored beside its shown
    // 1.23.
    alan->setProperty(kTamDegerMetni, alan->value());
}

double SayiDegeri(const QDoubleSpinBox* alan)
{
    const QVariant gosterilen = alan->property(kTamDegerMetni);
    if (gosterilen.isValid() && gosterilen.toDouble() == alan->value())
        return alan->property(kTamDeger).toDouble();
    return alan->value();
}

void SayiOkur(QLineEdit* alan)
{
    if (alan)
        alan->setProperty("tornalySayiOkur", true);
}

bool SayiOkurMu(const QWidget* alan) { return alan && alan->property("tornalySayiOkur").toBool(); }

} // namespace tornaly
