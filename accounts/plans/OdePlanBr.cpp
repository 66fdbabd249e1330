/*
 * Lists payment plans (ODEPLAN) for browsing and picking, and edits one plan in a small dialog.
 * The list is defined by its query, captions and key column at construction. The new, edit and
 * delete buttons run planDuzenle or remove the plan under the list's key, each ending by reopening
 * the list. OdePlanSec runs the list as a picker and turns the chosen key into the plan's
 * parameters.
 */
#include "accounts/plans/OdePlanBr.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "guard/FormGuard.h"

#include "accounts/bank/BrBanka.h"
#include "accounts/cash/KasaBr.h"
#include "db/DbError.h"
#include "dm/LookupLists.h"
#include "messages/Messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QPushButton>

namespace tornaly::accounts {

TFormOdePlanBr::TFormOdePlanBr(SessionContext& ctx, int mode, QWidget* parent)
    : SecimListesi(ctx, mode, QStringLiteral("Y"), QStringLiteral("ÖDEME - TAHSİLAT PLANI"), parent)
{
    setObjectName(QStringLiteral("FormOdePlanBr"));
    tanimla(QStringLiteral("SELECT ODE_KOD, ADI, ODE_TIP, HESAP_KOD, HESAP_NO FROM ODEPLAN ORDER BY ODE_KOD"),
            {QStringLiteral("Kodu"), QStringLiteral("Adı"), QStringLiteral("Ödeme Tipi"),
             QStringLiteral("Varsayılan Banka/Kasa"), QStringLiteral("Banka Hesap No")},
            QStringLiteral("ODE_KOD"), {{QStringLiteral("Kodu"), QStringLiteral("ODE_KOD")}});
    tekKolonlaAra(QStringLiteral("&Aranan Kod"));
    // The plan-type column shows the caption from OdemeTipleri instead of the stored letter.
    TableBr->setKodBasligi(QStringLiteral("ODE_TIP"),
                           [](const QVariant& v) { return LookupCaption(OdemeTipleri(), v.toString()); });
    // Typing in the search field moves the list to the matching key.
    connect(EditAranan, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { konumlan(t); }));
    listeyiAc();
}

bool TFormOdePlanBr::planDuzenle(bool yeni)
{
    OdePlanKaydi p;
    if (!yeni) {
        // Edit reads the plan under the list's key; a plan that is no longer there ends with false
        // and no dialog.
        const auto o = OdePlanOku(m_db, anahtar().toString());
        if (!o)
            return false;
        p = *o;
    }
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("ÖDEME - TAHSİLAT PLANI"));
    auto* form = new QFormLayout(&d);
    auto* kod = new QLineEdit(p.ODE_KOD, &d);
    kod->setObjectName(QStringLiteral("ODE_KOD"));
    kod->setMaxLength(11);
    // The code is the key, so it is typed only for a new plan.
    kod->setReadOnly(!yeni);
    auto* ad = new QLineEdit(&d);
    ad->setObjectName(QStringLiteral("ADI"));
    // Limits the name to the ADI column's length, which the minimum width below is then measured
    // from.
    KolonaSigdir(ad, m_db, QStringLiteral("ODEPLAN"), QStringLiteral("ADI"));
    // Wide enough to show the whole name the column takes.
    ad->setMinimumWidth(ad->fontMetrics().horizontalAdvance(QString(ad->maxLength(), QLatin1Char('N'))) + 12);
    ad->setText(p.ADI);
    auto* tip = new QComboBox(&d);
    tip->setObjectName(QStringLiteral("ODE_TIP"));
    // Each item shows a type's caption and keeps its letter as data, which is what is saved.
    for (const auto& [harf, baslik] : OdemeTipleri())
        tip->addItem(baslik, harf);
    KayitliKoduGoster(tip, p.ODE_TIP);
    auto* hesap = new QLineEdit(p.HESAP_KOD, &d);
    hesap->setObjectName(QStringLiteral("HESAP_KOD"));
    // The account fields are filled only by the picker button.
    hesap->setReadOnly(true);
    auto* sec = new QPushButton(QStringLiteral("..."), &d);
    sec->setObjectName(QStringLiteral("BtnHesapSec"));
    auto* hl = new QHBoxLayout;
    hl->addWidget(hesap);
    hl->addWidget(sec);
    auto* hesapNo = new QLineEdit(p.HESAP_NO, &d);
    hesapNo->setObjectName(QStringLiteral("HESAP_NO"));
    hesapNo->setReadOnly(true);
    form->addRow(QStringLiteral("Kodu"), kod);
    form->addRow(QStringLiteral("Adı"), ad);
    form->addRow(QStringLiteral("Ödeme Tipi"), tip);
    form->addRow(QStringLiteral("Varsayılan Banka/Kasa"), hl);
    form->addRow(QStringLiteral("Banka Hesap No"), hesapNo);
    // What the plan gives its callers besides its type: the early-payment
    // discount, the late-payment charge and the days they count from.
    const auto oran = [&](const char* ad, double deger) {
        auto* e = new QDoubleSpinBox(&d);
        e->setObjectName(QLatin1String(ad));
        e->setDecimals(2);
        e->setRange(0, 100);
        SayiGoster(e, deger);
        return e;
    };
    auto* eoIndir = oran("EO_INDIR", p.EO_INDIR);
    auto* goVfark = oran("GO_VFARK", p.GO_VFARK);
    auto* vadeGun = new QSpinBox(&d);
    vadeGun->setObjectName(QStringLiteral("VADEGUN"));
    vadeGun->setRange(0, 999);
    vadeGun->setValue(p.VADEGUN);
    form->addRow(QStringLiteral("Erken Ödeme İndirimi"), eoIndir);
    form->addRow(QStringLiteral("Geç Ödeme Farkı"), goVfark);
    form->addRow(QStringLiteral("Gecikme-Erken Ödeme(Gün)"), vadeGun);
    // The picker needs the type and code chosen so far, so they are copied into p first. N picks a
    // cash box and B a bank account; any other type does nothing, and a cancelled picker changes
    // nothing. OdePlanHesapSec fills p, and the code, name and account fields are then refreshed
    // from it.
    connect(sec, &QPushButton::clicked, &d, Guarded([&] {
        p.ODE_TIP = tip->currentData().toString();
        p.ODE_KOD = kod->text();
        if (p.ODE_TIP == QLatin1String("N")) {
            const QString kasa = KasaSec(m_ctx, 1, &d);
            if (kasa.isEmpty())
                return;
            OdePlanHesapSec(p, yeni, kasa, KasaOku(m_db, kasa).value_or(KasaKaydi{}).ADI);
        } else if (p.ODE_TIP == QLatin1String("B")) {
            const TBankParam b = BankaSec(m_ctx, 1, {}, {}, &d);
            if (b.BanKodu.isEmpty())
                return;
            OdePlanHesapSec(p, yeni, b.BanKodu, b.BankAd, b.BankHspNo);
        } else {
            return;
        }
        kod->setText(p.ODE_KOD);
        ad->setText(p.ADI);
        hesap->setText(p.HESAP_KOD);
        hesapNo->setText(p.HESAP_NO);
    }));
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    form->addRow(bb);
    connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept); // unguarded: ui only
    connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject); // unguarded: ui only
    if (d.exec() != QDialog::Accepted)
        return false;
    // The fields are read back into p. HESAP_NO keeps what the picker set, its field being
    // read-only.
    p.ODE_KOD = kod->text();
    p.ADI = ad->text();
    p.ODE_TIP = tip->currentData().toString();
    p.HESAP_KOD = hesap->text();
    p.EO_INDIR = SayiDegeri(eoIndir);
    p.GO_VFARK = SayiDegeri(goVfark);
    p.VADEGUN = vadeGun->value();
    // Saves as a new plan or as a change, then reopens the list positioned on the saved code.
    OdePlanKaydet(m_db, p, yeni);
    listeyiAc(p.ODE_KOD);
    return true;
}

void TFormOdePlanBr::btnNewClick()
{
    planDuzenle(true);
}

void TFormOdePlanBr::btnEditClick()
{
    planDuzenle(false);
}

void TFormOdePlanBr::btnDeleteClick()
{
    const QString kod = anahtar().toString();
    // No key under the cursor, or any answer but Yes, leaves the plan in place.
    if (kod.isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    OdePlanSil(m_db, kod);
    listeyiAc();
}

TOdeParam OdePlanSec(SessionContext& ctx, int mode, QWidget* parent, const QString& aranan)
{
    TFormOdePlanBr f(ctx, mode, parent);
    if (!aranan.isEmpty())
        f.aramayaBasla(aranan);
    // A cancelled picker gives an empty TOdeParam.
    if (f.exec() != QDialog::Accepted)
        return {};
    // The chosen key is turned into the plan's parameters, read from Database1.
    return OdePlanParametresi(ctx.Database1, f.secim.toString());
}

} // namespace tornaly::accounts
