/*
 * Changes a vehicle's chassis number through a dialog that can make several changes before it
 * closes. The old number is typed (Enter looks it up) or picked from the declaration list, and
 * EskiAra shows the vehicle's plate and model. BtnDegistirClick checks the pair, asks for
 * confirmation, then performs the change. Each change is recorded in order, so SaseDegistir can
 * answer the number the vehicle carries at the end.
 */
#include "workshop/vehicles/forms/SaseDegis.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "guard/WaitCursor.h"
#include "db/DbError.h"
#include "messages/Messages.h"
#include "workshop/vehicles/SaseDegis.h"
#include "workshop/vehicles/forms/Beyan.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::workshop {

TFormSaseDegis::TFormSaseDegis(SessionContext& ctx, const QString& sase, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormSaseDegis"));
    setWindowTitle(QStringLiteral("Şase Değiştirme"));
    auto* lay = new QVBoxLayout(this);
    auto* bilgi = new QLabel(QStringLiteral("Lütfen Değiştirme İşlemine Başlamadan Önce Tüm Makinalarda Kalvesa Programını "
                                            "Kapatınız...\nŞase No 17 hane olmalı ve büyük harf olmalı"),
                             this);
    bilgi->setWordWrap(true);
    lay->addWidget(bilgi);
    auto* f = new QFormLayout;
    EdEski = new QLineEdit(this);
    EdEski->setObjectName(QStringLiteral("EdEski"));
    EdEski->setMaxLength(17);
    BtnSaseSec = new QPushButton(QStringLiteral("Şase Seç"), this);
    BtnSaseSec->setObjectName(QStringLiteral("BtnSaseSec"));
    auto* eh = new QHBoxLayout;
    eh->addWidget(EdEski, 1);
    eh->addWidget(BtnSaseSec);
    f->addRow(QStringLiteral("Değiştirilmek İstenen Şase"), eh);
    LblArac = new QLabel(this);
    LblArac->setObjectName(QStringLiteral("LblArac"));
    f->addRow(QString(), LblArac);
    EdYeni = new QLineEdit(this);
    EdYeni->setObjectName(QStringLiteral("EdYeni"));
    EdYeni->setMaxLength(17);
    f->addRow(QStringLiteral("Yeni Şase"), EdYeni);
    lay->addLayout(f);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BtnDegistir = new QPushButton(QStringLiteral("Değiştir"), this);
    BtnDegistir->setObjectName(QStringLiteral("BtnDegistir"));
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    // With no auto-default button, Enter in the old-number field only fires its returnPressed
    // lookup and never presses a button.
    for (QPushButton* b : {BtnSaseSec, BtnDegistir, BtnKapat})
        b->setAutoDefault(false);
    alt->addWidget(BtnDegistir);
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);
    connect(EdEski, &QLineEdit::returnPressed, this, Guarded([this] { EskiAra(); }));
    connect(BtnSaseSec, &QPushButton::clicked, this, Guarded([this] { BtnSaseSecClick(); }));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded([this] { BtnDegistirClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    resize(520, 220);
    // A number passed in fills both fields and is looked up at once; a blank one leaves the dialog
    // empty.
    if (!sase.trimmed().isEmpty()) {
        EdEski->setText(sase.trimmed());
        EdYeni->setText(sase.trimmed());
        // A database error here must end in the one Turkish message, not escape the constructor.
        Guard([this] { EskiAra(); });
    }
}

// When no vehicle carries the number, the label is cleared and the new-number field is left as it
// was; on a hit the old number is copied into it, ready to be edited.
void TFormSaseDegis::EskiAra()
{
    const QVariantMap a = SaseAracOku(m_ctx.Database1, EdEski->text().trimmed());
    LblArac->setText(a.isEmpty() ? QString()
                                 : QStringLiteral("Plaka: %1   Model: %2")
                                       .arg(a.value(QStringLiteral("PLAKA")).toString().trimmed(),
                                            a.value(QStringLiteral("ARC_MODEL_KODU")).toString().trimmed()));
    if (a.isEmpty())
        return;
    EdYeni->setText(EdEski->text().trimmed());
    EdYeni->setFocus();
}

void TFormSaseDegis::BtnSaseSecClick()
{
    const TypeIsEmri s = BeyanListesiSec(m_ctx, 1, this);
    if (s.SasiNo.trimmed().isEmpty())
        return;
    EdEski->setText(s.SasiNo.trimmed());
    EskiAra();
}

void TFormSaseDegis::BtnDegistirClick()
{
    // Only a-z are raised: a Turkish letter stays and is refused by the check.
    QString buyuk = EdYeni->text();
    // For example, "wdb12345678901234" becomes "WDB12345678901234" before the check sees it.
    for (QChar& c : buyuk)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    EdYeni->setText(buyuk);
    const QString eski = EdEski->text().trimmed(), yeni = EdYeni->text().trimmed();
    // Focuses whichever field the check or the change blamed, then shows its message; the same
    // handling serves both steps.
    auto reddet = [this](const SaseDegisimi& d) {
        if (d.odak == SaseDegisimi::Odak::Eski)
            EdEski->setFocus();
        else if (d.odak == SaseDegisimi::Odak::Yeni)
            EdYeni->setFocus();
        ShowError(d.hata);
    };
    const SaseDegisimi k = SaseDegisimKontrol(m_ctx.Database1, eski, yeni);
    if (!k.hata.isEmpty())
        return reddet(k);
    // The default answer is No, so Enter does not confirm the change.
    if (Messages().show(MsgIcon::Confirmation,
                        eski + QStringLiteral(" Şasesi ") + yeni + QStringLiteral(" ile değiştirilecektir. Onaylıyormusunuz?"),
                        MsgYes | MsgNo, MsgNo, {})
        != MsgYes)
        return;
    SaseDegisimi d;
    {
        WaitCursor wait;
        // A database error ends the action as a refusal whose text starts with "Hata:", instead of
        // passing on the raw error.
        try {
            d = SaseDegistirIslemi(m_ctx.Database1, eski, yeni);
        } catch (const DbError& e) {
            throw IslemReddi(QStringLiteral("Hata:") + e.text());
        }
    }
    if (!d.hata.isEmpty())
        return reddet(d);
    // The new number becomes the old one in the dialog, so a further change continues from where
    // the vehicle now stands.
    m_degisenler.append({eski, yeni});
    EdEski->setText(yeni);
    EskiAra();
}

QString TFormSaseDegis::guncelNumara(const QString& sase) const
{
    // A number may move more than once: the changes are followed in order.
    QString n = sase.trimmed();
    // With changes A→B then B→C, A becomes B and then C, B becomes C, and a number that was never
    // changed comes back as it is.
    for (const auto& [eski, yeni] : m_degisenler)
        if (n == eski)
            n = yeni;
    return n;
}

QString SaseDegistir(SessionContext& ctx, const QString& sase, QWidget* owner)
{
    // The dialog lives on the stack so that its change list can still be read after RunModal
    // returns.
    TFormSaseDegis f(ctx, sase, owner);
    RunModal(f);
    return f.guncelNumara(sase);
}

} // namespace tornaly::workshop
