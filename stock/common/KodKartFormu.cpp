/*
 * Builds a small card dialog: a form of labelled line edits above a right-aligned Kaydet/Vazgeç
 * row. Fields are made by name through kutu and sayiKutusu, which record them so metin and sayi
 * can read them back by that name. sayiKutusu also keeps the text it showed together with the
 * exact value, so an untouched number box returns that value unrounded. Saving calls the
 * caller-set kaydet, and its result decides whether the card closes.
 */
#include "stock/common/KodKartFormu.h"
#include "guard/FormGuard.h"
#include "controls/Arayuz.h"

#include "db/DbError.h"
#include "messages/Messages.h"
#include "money/Money.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::stock {

KodKartFormu::KodKartFormu(const QString& baslik, QWidget* parent) : KartDiyalogu(parent)
{
    setWindowTitle(baslik);
    auto* ana = new QVBoxLayout(this);
    m_ana = ana;
    m_form = new QFormLayout;
    ana->addLayout(m_form);
    auto* kutu = new QHBoxLayout;
    kutu->addStretch(1);
    BtnKaydet = new QPushButton(QStringLiteral("&Kaydet"), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    BtnKaydet->setAutoDefault(false);
    BtnVazgec->setAutoDefault(false);
    kutu->addWidget(BtnKaydet);
    kutu->addWidget(BtnVazgec);
    ana->addLayout(kutu);
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded(this, &KodKartFormu::BtnKaydetClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    setMinimumWidth(380);
}

void KodKartFormu::panelBasligi(const QString& metin)
{
    auto* l = BaslikYazisi(new QLabel(metin, this));
    l->setObjectName(QStringLiteral("PanelBaslik"));
    l->setAlignment(Qt::AlignCenter);
    // Index 0 puts the title above the form, which the constructor added first.
    m_ana->insertWidget(0, l);
}

QLineEdit* KodKartFormu::kutu(const QString& ad, const QString& etiket, const QString& deger, int uzunluk)
{
    auto* e = new QLineEdit(deger, this);
    e->setObjectName(ad);
    if (uzunluk > 0)
        e->setMaxLength(uzunluk);
    m_form->addRow(etiket, e);
    m_kutular.insert(ad, e);
    return e;
}

QLineEdit* KodKartFormu::sayiKutusu(const QString& ad, const QString& etiket, double deger, const QString& bicim)
{
    // Zero shows as an empty box, and sayi reads an empty box as 0, so the two agree.
    const QString gosterilen = deger == 0 ? QString() : FormatMoney(deger, bicim);
    m_sayilar.insert(ad, {gosterilen, deger});
    return kutu(ad, etiket, gosterilen);
}

void KodKartFormu::satirEkle(const QString& etiket, QWidget* w)
{
    m_form->addRow(etiket, w);
}

QString KodKartFormu::metin(const QString& ad) const
{
    const QLineEdit* e = m_kutular.value(ad);
    return e ? e->text() : QString();
}

bool KodKartFormu::sayi(const QString& ad, double* out) const
{
    const QString t = metin(ad).trimmed();
    const auto okunan = m_sayilar.constFind(ad);
    // A box still showing its formatted text gives back the stored value: 2.34567 shown as 2.35
    // returns 2.34567, not the rounded 2.35.
    if (okunan != m_sayilar.constEnd() && t == okunan->metin.trimmed()) {
        *out = okunan->deger;
        return true;
    }
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    if (ParseMoney(t, out))
        return true;
    ShowWarning(QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(t));
    return false;
}

void KodKartFormu::BtnKaydetClick()
{
    if (!kaydet)
        return;
    const QString m = kaydet();
    // A null text accepts; an empty but non-null text keeps the card open without a message; any
    // other text is shown as a warning.
    if (m.isNull())
        accept();
    else if (!m.isEmpty())
        ShowWarning(m);
}

} // namespace tornaly::stock
