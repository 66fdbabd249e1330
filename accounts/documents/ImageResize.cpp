/*
 * A dialog with limits for width, height and JPEG quality, and a button that picks a picture and
 * writes its shrunken copy through ResimBoyutla. The path of that copy is kept in sonDosya.
 */
#include "accounts/documents/ImageResize.h"
#include "accounts/documents/Dokuman.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "util/Utf8.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace tornaly::accounts {

using text::S;

TFormImageResize::TFormImageResize(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("FormImageResize"));
    setWindowTitle(S("Resim Boyutlandır"));
    auto* form = new QFormLayout(this);
    const auto sayi = [this](const char* ad, int enCok, int deger) {
        auto* e = new QSpinBox(this);
        e->setObjectName(S(ad));
        // Width and height start their range at 0, which ResimBoyutla reads as "no limit" for that
        // side; quality runs from 0 to 100.
        e->setRange(0, enCok);
        e->setValue(deger);
        return e;
    };
    EditMaxWidth = sayi("EditMaxWidth", 20000, 1600);
    EditMaxHeight = sayi("EditMaxHeight", 20000, 1600);
    EditQuality = sayi("EditQuality", 100, 80);
    form->addRow(S("Max.Width"), EditMaxWidth);
    form->addRow(S("Max.Height"), EditMaxHeight);
    form->addRow(S("Quality"), EditQuality);
    BtnDosyaSec = new QPushButton(S("Dosya Seç ve Kaydet"), this);
    BtnDosyaSec->setObjectName(S("BtnDosyaSec"));
    form->addRow(BtnDosyaSec);
    connect(BtnDosyaSec, &QPushButton::clicked, this, Guarded(this, &TFormImageResize::BtnDosyaSecClick));
}

void TFormImageResize::BtnDosyaSecClick()
{
    const QString yol = Messages().askOpenFile(
        S("Dosya Seç ve Kaydet"), S("Resimler (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;Tümü (*.*)"));
    // A cancelled dialog leaves sonDosya as it was; errors from ResimBoyutla are thrown as
    // IslemReddi.
    if (yol.isEmpty())
        return;
    sonDosya = ResimBoyutla(yol, {}, EditMaxWidth->value(), EditQuality->value(), EditMaxHeight->value());
}

} // namespace tornaly::accounts
