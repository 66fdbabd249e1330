/*
 * Provides the cash-box card dialog and the list of boxes that doubles as a box picker.
 * TFormKasaSakla builds its fields, fills them from KasaOku when an existing box is opened, and
 * hands the typed values to KasaKaydet. TFormKasaBr lists the KASA rows and opens the card through
 * KasaKarti for new and edited boxes, then reopens itself positioned on the saved code. KasaKarti
 * checks the user's add or change right in diger21 before showing the card and returns the saved
 * code, or an empty string when refused or cancelled; KasaSec returns the picked key, empty on
 * cancel.
 */
#include "accounts/ui/ListeModeli.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "accounts/cash/KasaBr.h"

#include "context/User.h"
#include "db/DbError.h"
#include "messages/Messages.h"
#include "services/MuhasebeHesapSec.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::accounts {

TFormKasaSakla::TFormKasaSakla(SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1), m_yeni(yeni)
{
    setObjectName(QStringLiteral("FormKasaSakla"));
    setWindowTitle(QStringLiteral("Kasa Tanım Kayıt"));
    auto* form = new QFormLayout;
    // Makes a line edit with the given object name and length limit; when a widget is given to sit
    // beside it, both share one form row in a horizontal layout, with the edit taking the stretch.
    auto alan = [&](QLineEdit*& e, const char* ad, const QString& baslik, int uzunluk, QWidget* yaninda = nullptr) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        e->setMaxLength(uzunluk);
        if (!yaninda) {
            form->addRow(baslik, e);
            return;
        }
        auto* satir = new QHBoxLayout;
        satir->addWidget(e, 1);
        satir->addWidget(yaninda);
        form->addRow(baslik, satir);
    };
    alan(KASAKOD, "KASAKOD", QStringLiteral("&Kodu"), 11);
    alan(ADI, "ADI", QStringLiteral("&Adı"), 36);
    alan(ACIKLAMA1, "ACIKLAMA1", QStringLiteral("Açıklama"), 75);
    alan(ACIKLAMA2, "ACIKLAMA2", QString(), 75);
    alan(ACIKLAMA3, "ACIKLAMA3", QString(), 75);
    BtnMuhKodSec = KomutDugmesi(this, "BtnMuhKodSec", QStringLiteral("Seç"));
    BtnMuhKodSec->setAutoDefault(false);
    // The button works only when a chart-of-accounts picker is available; otherwise the ledger
    // code can only be kept as it was read.
    BtnMuhKodSec->setEnabled(MuhasebeHesapSecVar());
    connect(BtnMuhKodSec, &QPushButton::clicked, this, Guarded(this, &TFormKasaSakla::BtnMuhKodSecClick));
    alan(MUH_KOD, "MUH_KOD", QStringLiteral("Kasa Muhasabe Kodu"), 30, BtnMuhKodSec);
    // The ledger code comes from the chart through "Seç", never typed.
    MUH_KOD->setReadOnly(true);
    BtnSakla = KomutDugmesi(this, "BtnSakla", QStringLiteral("&Sakla"));
    BtnVazgec = KomutDugmesi(this, "BtnVazgec", QStringLiteral("&Vazgeç"));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormKasaSakla::BtnSaklaClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* d = new QHBoxLayout;
    d->addStretch();
    d->addWidget(BtnSakla);
    d->addWidget(BtnVazgec);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(d);
    // Existing box: a code that KasaOku does not find leaves the fields blank, but the code field
    // is still locked below.
    if (!yeni) {
        if (const auto k = KasaOku(m_db, kod)) {
            KASAKOD->setText(k->KASAKOD);
            ADI->setText(k->ADI);
            ACIKLAMA1->setText(k->ACIKLAMA1);
            ACIKLAMA2->setText(k->ACIKLAMA2);
            ACIKLAMA3->setText(k->ACIKLAMA3);
            MUH_KOD->setText(k->MUH_KOD);
        }
        // The code is the box's key, so an existing box's code is shown read-only on a grey
        // background.
        KASAKOD->setReadOnly(true);
        KASAKOD->setStyleSheet(QStringLiteral("background: silver"));
        ADI->setFocus();
    }
    resize(480, 240);
}

void TFormKasaSakla::BtnMuhKodSecClick()
{
    // Posting accounts only; a cancelled pick changes nothing.
    const QString kod = MuhasebeHesapSec(m_ctx, 1, this).trimmed();
    if (!kod.isEmpty())
        MUH_KOD->setText(kod.left(MUH_KOD->maxLength()));
}

void TFormKasaSakla::BtnSaklaClick()
{
    // Only a blank code is caught here; a new box whose code is already in use is refused inside
    // KasaKaydet.
    if (KASAKOD->text().trimmed().isEmpty()) {
        ShowInfo(KasaKoduYokText());
        return;
    }
    // The six values go in KasaKaydi field order. A refusal thrown by KasaKaydet skips accept(),
    // so the dialog stays open with the typed values.
    KasaKaydet(m_db, {KASAKOD->text(), ADI->text(), ACIKLAMA1->text(), ACIKLAMA2->text(), ACIKLAMA3->text(),
                      MUH_KOD->text()},
               m_yeni);
    // sonuc carries the trimmed code back to KasaKarti, which returns it only when the dialog was
    // accepted.
    sonuc = KASAKOD->text().trimmed();
    accept();
}

// diger21 is the user's rights string for cash boxes. Mode 1 is the picking mode and only changes
// the title here.
TFormKasaBr::TFormKasaBr(SessionContext& ctx, int mode, QWidget* parent)
    : SecimListesi(ctx, mode, ctx.AktifKullanici.diger21, QStringLiteral("KASA TANIM KAYITLARI"), parent)
{
    setObjectName(QStringLiteral("FormKasaBr"));
    if (mode == 1)
        setWindowTitle(QStringLiteral("LÜTFEN KASAYI SEÇİNİZ"));
    // The list query, its two captions, the key column KASAKOD, and the caption-to-column pairs of
    // the searchable columns.
    tanimla(QStringLiteral("SELECT KASAKOD, ADI FROM KASA ORDER BY KASAKOD"),
            {QStringLiteral("Kasa Kodu"), QStringLiteral("Kasa Adı")}, QStringLiteral("KASAKOD"),
            {{QStringLiteral("Kasa Kodu"), QStringLiteral("KASAKOD")}, {QStringLiteral("Kasa Adı"), QStringLiteral("ADI")}});
    listeyiAc();
}

void TFormKasaBr::btnNewClick()
{
    // A saved new box returns its code, and the list is reopened on it; a refused or cancelled
    // card returns empty and nothing is reloaded.
    const QString kod = KasaKarti(m_ctx, QString(), true, this);
    if (!kod.isEmpty())
        listeyiAc(kod);
}

void TFormKasaBr::btnEditClick()
{
    const QString kod = anahtar().toString();
    if (kod.isEmpty())
        return;
    // The list is reloaded only when the card was saved.
    if (!KasaKarti(m_ctx, kod, false, this).isEmpty())
        listeyiAc(kod);
}

void TFormKasaBr::btnDeleteClick()
{
    const QString kod = anahtar().toString();
    // Deleting needs a current row and an explicit Yes; No and Cancel both keep the box.
    if (kod.isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    // KasaSil refuses a box that any cash movement names; the thrown refusal also skips the
    // reload.
    KasaSil(m_db, kod);
    listeyiAc();
}

QString KasaKarti(SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent)
{
    const QString& hak = ctx.AktifKullanici.diger21;
    // A new box needs the add right and an edit needs the change right. Without it no dialog is
    // shown and the empty result looks the same as a cancel.
    if (yeni ? !RightAdds(hak) : !RightChanges(hak))
        return {};
    TFormKasaSakla f(ctx, kod, yeni, parent);
    return f.exec() == QDialog::Accepted ? f.sonuc : QString();
}

QString KasaSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormKasaBr f(ctx, mode, parent);
    // secim is the picked key as a variant; a cancel gives an empty string.
    return f.exec() == QDialog::Accepted ? f.secim.toString() : QString();
}

} // namespace tornaly::accounts
