/*
 * Builds the pieces shared by the invoice criteria dialogs and lists. FaturaSorgusuAc lays out a
 * two-column form body and opens its left column with the account and invoice-date ranges; the
 * caller then adds its own rows to the returned columns. The stock and labour code ranges are
 * bound to pickers. BelgeTipiKutusu fills a list of document-type check boxes, and
 * BelgeTipiBitleri later reads that same list, in the same order, into "1"/"0" letters.
 * BelgeToplamlari gives a list its footer of count and money sums.
 */
#include "reports/invoicing/FaturaSorgusu.h"

#include "context/SessionContext.h"
#include "dm/DatMLis.h"
#include "report/ListePattern.h"
#include "reports/criteria/KriterSatirlari.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/SatisOrtak.h"
#include "stock/cards/StokBr.h"
#include "workshop/labour/forms/FRTBr.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::reports {

FaturaSorguKolonlari FaturaSorgusuAc(QWidget* dlg, QWidget* govde, const ReportMenuEnv& env, QLineEdit** cari1, QLineEdit** cari2,
                                     QLineEdit** fat1, QLineEdit** fat2)
{
    // The layout is installed on govde, so the two form columns sit side by side inside it; later
    // rows from the caller go into k.sol or k.sag.
    auto* grid = new QHBoxLayout(govde);
    FaturaSorguKolonlari k{new QFormLayout, new QFormLayout};
    grid->addLayout(k.sol);
    grid->addLayout(k.sag);
    CariAraligi(dlg, k.sol, env, QStringLiteral("Cari"), cari1, cari2);
    TarihAraligi(dlg, k.sol, fat1, fat2, "EditFatTrh1", "EditFatTrh2", QStringLiteral("Fatura Tarihi"));
    return k;
}

void ParcaIscilikAraliklari(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, QLineEdit** stok1,
                            QLineEdit** stok2, QLineEdit** isc1, QLineEdit** isc2)
{
    QPushButton *s1 = nullptr, *s2 = nullptr, *r1 = nullptr, *r2 = nullptr;
    KodAraligiSatiri(dlg, form, QStringLiteral("Y.Parça olan"), QStringLiteral("Stok"), QStringLiteral("Stok Seç"), stok1,
                     stok2, &s1, &s2);
    KodAraligiSatiri(dlg, form, QStringLiteral("İşçilik olan"), QStringLiteral("Isc"), QStringLiteral("RTT Seç"), isc1, isc2,
                     &r1, &r2);
    SessionContext* ctx = env.ctx;
    // Each pair of buttons shares one picker for both ends of the range. The stock picker gives an
    // empty code when the chosen record has no positive StokNo.
    report::BindRangePickers(s1, s2, *stok1, *stok2, [ctx, dlg] {
        stock::TypeStok t;
        stock::StokSecKayit(*ctx, 1, t, dlg);
        return t.StokNo > 0 ? t.StokKod : QString();
    });
    // The labour picker returns the code text of the FRTSec result as it is.
    report::BindRangePickers(r1, r2, *isc1, *isc2, [ctx, dlg] { return workshop::FRTSec(*ctx, 1, dlg).KodStr; });
}

void BelgeTipiKutusu(QWidget* dlg, QFormLayout* form, const QString& baslik, const QString& ad,
                     const QStringList& maddeler, int satir, bool secili, QList<QCheckBox*>* kutular)
{
    auto* tipler = new QGroupBox(baslik, dlg);
    tipler->setObjectName(ad);
    auto* tl = new QGridLayout(tipler);
    for (int i = 0; i < maddeler.size(); ++i) {
        auto* cb = new QCheckBox(maddeler.at(i), tipler);
        // The names are 1-based, so with ad "CGSatisTipi" the first box is CGSatisTipi1.
        cb->setObjectName(ad + QString::number(i + 1));
        cb->setChecked(secili);
        // Boxes fill a column top to bottom before the next column starts, and satir must not be
        // zero. With satir 6 and 12 items, i = 6 lands at row 0, column 1.
        tl->addWidget(cb, i % satir, i / satir);
        *kutular << cb;
    }
    form->addRow(tipler);
}

QString BelgeTipiBitleri(const QList<QCheckBox*>& kutular)
{
    QList<bool> tik;
    for (QCheckBox* cb : kutular)
        tik << cb->isChecked();
    // Letter i of the result belongs to the i-th box appended to kutular, so callers must read
    // from the same list that BelgeTipiKutusu filled.
    return CheckGroupToBits(tik);
}

void BelgeToplamlari(report::TListeForm& f, const QString& sayiBasligi, const QString& iskontoAlani,
                     const QString& iskontoBasligi)
{
    // Only the discount column and its caption vary from list to list; the other four sums always
    // use the same field names.
    ToplamSatiri(f, sayiBasligi,
                 {{QStringLiteral("BRUTTUT"), QStringLiteral("Brüt Toplam")},
                  {iskontoAlani, iskontoBasligi},
                  {QStringLiteral("ARA_TOPLAM"), QStringLiteral("Ara Toplam")},
                  {QStringLiteral("KDVTUT"), QStringLiteral("KDV Toplam")},
                  {QStringLiteral("NETTUT"), QStringLiteral("Genel Toplam")}});
}

} // namespace tornaly::reports
