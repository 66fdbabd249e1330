/*
 * Provides the account-group list, which is built on SecimListesi, and the card that renames one
 * group. Edit on the list refuses fixed groups, opens the card, and reopens the list with the
 * edited code after a save. The card saves through a save function it is given or, when it has
 * none, through CariGrupAdiDegistir. In mode 1, CariGrupSec waits and returns the chosen code; in
 * any other mode it shows the list without waiting. CariGrupKarti looks up the group's current
 * name and runs the card modally.
 */
#include "accounts/codes/CariGrupBr.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"

#include "accounts/codes/CariKodlari.h"
#include "db/DbError.h"
#include "messages/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tornaly::accounts {

TFormCariGrupBr::TFormCariGrupBr(SessionContext& ctx, int mode, QWidget* parent)
    : SecimListesi(ctx, mode, QStringLiteral("Y"), QStringLiteral("Cari Grup Tanımları"), parent)
{
    setObjectName(QStringLiteral("FormCariGrupBr"));
    // The captions follow the column order of the SELECT.
    tanimla(QStringLiteral("SELECT GRUP_KODU, GRUP_ADI FROM CARIYETKIGRUP ORDER BY GRUP_KODU"),
            {QStringLiteral("Grup Kodu"), QStringLiteral("Grup Adı")}, QStringLiteral("GRUP_KODU"),
            {{QStringLiteral("Grup Adı"), QStringLiteral("GRUP_ADI")}, {QStringLiteral("Grup Kodu"), QStringLiteral("GRUP_KODU")}});
    // The groups are set up with the database; the list only renames them.
    btnNew->hide();
    btnDelete->hide();
    connect(EditAranan, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { konumlan(t); }));
    listeyiAc();
    resize(460, 380);
}

void TFormCariGrupBr::btnEditClick()
{
    const QString kod = anahtar().toString();
    if (kod.isEmpty())
        return;
    // Checking for a fixed group here warns before the card opens; CariGrupAdiDegistir checks
    // again when it saves.
    for (const CariGrubu& g : CariGruplari(m_db))
        if (g.GRUP_KODU == kod && g.sabit) {
            ShowWarning(SabitGrupText());
            return;
        }
    // The list is reopened only when the card was accepted, and it is given the edited code.
    if (CariGrupKarti(m_ctx, kod, this))
        listeyiAc(kod);
}

TFormCarigrupSakla::TFormCarigrupSakla(SessionContext& ctx, const QString& kod, const QString& ad,
                                       QWidget* parent, Sakla sakla)
    : KartDiyalogu(parent), m_db(ctx.Database1), m_sakla(std::move(sakla))
{
    setObjectName(QStringLiteral("FormCarigrupSakla"));
    setWindowTitle(QStringLiteral("Cari Grup Kartı"));
    EditKod = new QLineEdit(kod, this);
    EditKod->setObjectName(QStringLiteral("EditKod"));
    EditKod->setReadOnly(true);
    EditAd = new QLineEdit(ad, this);
    EditAd->setObjectName(QStringLiteral("EditAd"));
    // The 30-character limit is enforced on the box only; BtnKaydetClick does not check the length
    // again.
    EditAd->setMaxLength(30);
    BtnKaydet = KomutDugmesi(this, "BtnKaydet", QStringLiteral("&Kaydet"));
    BtnVazgec = KomutDugmesi(this, "BtnVazgec", QStringLiteral("&Vazgeç"));
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded(this, &TFormCarigrupSakla::BtnKaydetClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(EditAd, &QLineEdit::returnPressed, this, Guarded(this, &TFormCarigrupSakla::BtnKaydetClick));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Grup Kodu"), EditKod);
    form->addRow(QStringLiteral("Grup Adı"), EditAd);
    auto* dl = new QHBoxLayout;
    dl->addStretch();
    dl->addWidget(BtnKaydet);
    dl->addWidget(BtnVazgec);
    form->addRow(dl);
    EditAd->setFocus();
}

void TFormCarigrupSakla::BtnKaydetClick()
{
    // With a given save function, a throw from it skips accept(), so the card stays open. Without
    // one, a returned message keeps the card open, while a group that no longer exists returns
    // nullopt and the card closes as on success.
    if (m_sakla) {
        m_sakla(EditKod->text(), EditAd->text().trimmed());
        accept();
        return;
    }
    if (const auto hata = CariGrupAdiDegistir(m_db, EditKod->text(), EditAd->text().trimmed())) {
        ShowWarning(*hata);
        return;
    }
    accept();
}

QString CariGrupSec(SessionContext& ctx, int mode, QWidget* parent)
{
    if (mode != 1) {
        // The list is created on the heap and deletes itself on close, because this function
        // returns at once while the window stays open.
        auto* f = new TFormCariGrupBr(ctx, mode, parent);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        return {};
    }
    TFormCariGrupBr f(ctx, mode, parent);
    return f.exec() == QDialog::Accepted ? f.secim.toString() : QString();
}

bool CariGrupKarti(SessionContext& ctx, const QString& kod, QWidget* parent)
{
    QString ad;
    // When no group has this code, the name stays empty; if several rows match, the last one wins.
    for (const CariGrubu& g : CariGruplari(ctx.Database1))
        if (g.GRUP_KODU == kod)
            ad = g.GRUP_ADI;
    TFormCarigrupSakla f(ctx, kod, ad, parent);
    return f.exec() == QDialog::Accepted;
}

} // namespace tornaly::accounts
