/*
 * A dialog that renames a current-account code. The user types an old code or picks one, sees its
 * name, types the new code and presses "Değiştir". CariKodDegisimKontrol checks the codes before
 * the confirmation question, and CariKodDegistir then repeats the checks inside its own
 * transaction and moves every declared column. The handlers run through Guarded, so a refusal
 * thrown inside them is shown rather than escaping the slot.
 */
#include "maintenance/CarKDegis.h"
#include "util/Utf8.h"
#include "context/SessionContext.h"
#include "maintenance/OnarimUyarisi.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "maintenance/VeriOnarim.h"
#include "messages/Messages.h"
#include "services/CariSecici.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly {

using text::S;

// Every lookup and the rename use ctx.Database1, bound once here.
TFormCarKDegis::TFormCarKDegis(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormCarKDegis"));
    setWindowTitle(S("Cari Kodu Değiştirme"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(OnarimUyarisi(S("Lütfen Değiştirme İşlemine Başlamadan Önce Tüm Makinalarda Kalvesa Programını Kapatınız..."),
                         this));
    auto* form = new QFormLayout;
    EditESKI = new QLineEdit(this);
    EditESKI->setObjectName(S("EditESKI"));
    BtnCariSec = new QPushButton(S("Cari Seç"), this);
    BtnCariSec->setObjectName(S("BtnCariSec"));
    // The pick button works only when CoreCariSeciciVar reports that a picker is available.
    BtnCariSec->setEnabled(CoreCariSeciciVar());
    auto* eski = new QHBoxLayout;
    eski->addWidget(EditESKI, 1);
    eski->addWidget(BtnCariSec);
    form->addRow(S("Değiştirilmek İstenen Cari Kod"), eski);
    LblEskiAd = new QLabel(this);
    LblEskiAd->setObjectName(S("LblEskiAd"));
    form->addRow(QString(), LblEskiAd);
    EditYENI = new QLineEdit(this);
    EditYENI->setObjectName(S("EditYENI"));
    form->addRow(S("Yeni Cari Kodu"), EditYENI);
    lay->addLayout(form);
    BtnDegistir = new QPushButton(S("Değiştir"), this);
    BtnDegistir->setObjectName(S("BtnDegistir"));
    BtnKapat = new QPushButton(S("&Kapat"), this);
    BtnKapat->setObjectName(S("BtnKapat"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtnDegistir);
    b->addWidget(BtnKapat);
    lay->addLayout(b);
    resize(520, 220);
    connect(EditESKI, &QLineEdit::returnPressed, this, Guarded(this, &TFormCarKDegis::EditESKIEnter));
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded(this, &TFormCarKDegis::BtnCariSecClick));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormCarKDegis::BtnDegistirClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
}

// An unknown code clears the name label and leaves the focus where it is; a found code shows "code
// - name" and moves the focus to the new code.
void TFormCarKDegis::EditESKIEnter()
{
    Guard([&] {
        WaitCursor wait;
        const auto cari = CariBul(m_db, EditESKI->text().trimmed());
        LblEskiAd->setText(cari.first.isEmpty() ? QString() : cari.first + S(" - ") + cari.second);
        if (!cari.first.isEmpty())
            EditYENI->setFocus();
    });
}

// An empty answer means the picker was closed without a choice; otherwise the code is looked up
// just as when Enter is pressed.
void TFormCarKDegis::BtnCariSecClick()
{
    const QString kod = CoreCariSecimi(m_ctx, this);
    if (kod.isEmpty())
        return;
    EditESKI->setText(kod);
    EditESKIEnter();
}

// Both codes are trimmed before the check and the rename, so surrounding spaces never reach the
// database.
void TFormCarKDegis::BtnDegistirClick()
{
    const QString eski = EditESKI->text().trimmed(), yeni = EditYENI->text().trimmed();
    TCariKodDegisimi k;
    // Guard returns false when the check threw; the guard has already reported it, so nothing more
    // is done here.
    if (!Guard([&] { WaitCursor wait; k = CariKodDegisimKontrol(m_db, eski, yeni); }))
        return;
    if (!k.hata.isEmpty()) {
        ShowError(k.hata);
        (k.odak == TCariKodDegisimi::Odak::Yeni ? EditYENI : EditESKI)->setFocus();
        return;
    }
    // The default answer is No, so pressing Enter at the question does not start the rename.
    if (Messages().show(MsgIcon::Confirmation, eski + S(" kodu ") + yeni + S(" ile değiştirilecektir. Onaylıyormusunuz?"),
                        MsgYes | MsgNo, MsgNo, {}) != MsgYes)
        return;
    Guard([&] {
        TCariKodDegisimi d;
        // OnarimAdimi turns a database failure into a refusal saying nothing changed. A new code
        // taken since the question comes back as hata and is shown; a successful rename shows no
        // message here.
        OnarimAdimi([&] { d = CariKodDegistir(m_db, eski, yeni); });
        if (!d.hata.isEmpty())
            ShowError(d.hata);
    });
}

} // namespace tornaly
