#include "invoicing/orders/forms/SiparisTablo.h"

#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoHrkForm.h"

#include <QBoxLayout>
#include <QDate>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace tornaly::invoicing {

QTableWidget* SiparisTablosu(QWidget* parent, const char* ad, const QStringList& basliklar)
{
    auto* t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setObjectName(QString::fromLatin1(ad));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void SiparisHucre(QTableWidget* t, int satir, int sutun, const QVariant& deger, bool duzenlenir)
{
    QString metin;
    if (deger.typeId() == QMetaType::Double)
        metin = FormatMoney(deger.toDouble(), QStringLiteral(",0.00"));
    else if (deger.typeId() == QMetaType::QDate)
        metin = deger.toDate().isValid() ? deger.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    else
        metin = deger.toString();
    auto* h = new QTableWidgetItem(metin);
    if (!duzenlenir)
        h->setFlags(h->flags() & ~Qt::ItemIsEditable);
    if (deger.typeId() == QMetaType::Double || deger.typeId() == QMetaType::Int)
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(satir, sutun, h);
}

void SiparisSutunlariSigdir(QTableWidget* t)
{
    if (t->rowCount() == 0 || t->property("sutunlarSigdi").toBool())
        return;
    t->setProperty("sutunlarSigdi", true);
    t->resizeColumnsToContents();
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->columnWidth(c) > 320)
            t->setColumnWidth(c, 320);
}

ParcaBilgiDugmeleri ParcaBilgiDugmeleriKur(SessionContext& ctx, QWidget* form, QBoxLayout* yer,
                                           std::function<OdaktakiParca()> odaktaki)
{
    ParcaBilgiDugmeleri d;
    d.BtnStokKarti = new QPushButton(QStringLiteral("S&tok Kartı"), form);
    d.BtnStokKarti->setObjectName(QStringLiteral("BtnStokKarti"));
    d.BtnStokHareket = new QPushButton(QStringLiteral("Stok Hareketleri"), form);
    d.BtnStokHareket->setObjectName(QStringLiteral("BtnStokHareket"));
    for (QPushButton* b : {d.BtnStokKarti, d.BtnStokHareket}) {
        b->setAutoDefault(false);
        yer->addWidget(b);
    }
    const QString hak = ctx.AktifKullanici.stok.left(1).toUpper();
    d.BtnStokKarti->setEnabled(hak != QLatin1String("H") && hak != QLatin1String("O") && !hak.isEmpty());
    QObject::connect(d.BtnStokKarti, &QPushButton::clicked, form, Guarded([&ctx, form, odaktaki] {
                         const OdaktakiParca p = odaktaki();
                         if (p.STOK_NO <= 0)
                             return;
                         QString kod = p.STOK_KODU;
                         stock::StokKartiAc(ctx, false, kod, p.STOK_NO, form);
                     }));
    QObject::connect(d.BtnStokHareket, &QPushButton::clicked, form, Guarded([&ctx, form, odaktaki] {
                         const OdaktakiParca p = odaktaki();
                         if (p.STOK_NO > 0)
                             stock::DepoHareketleri(ctx, p.STOK_ADI, p.STOK_NO, form);
                     }));
    return d;
}

} // namespace tornaly::invoicing
