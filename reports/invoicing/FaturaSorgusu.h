#pragma once
#include "reports/menu/ReportRegistry.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace tornaly::report {
class TListeForm;
}

namespace tornaly::reports {

// The two columns of an invoice list's criteria dialog, the left one opened
// with the account range and the invoice dates; `govde` holds them.
struct FaturaSorguKolonlari {
    QFormLayout* sol = nullptr;
    QFormLayout* sag = nullptr;
};
FaturaSorguKolonlari FaturaSorgusuAc(QWidget* dlg, QWidget* govde, const ReportMenuEnv& env, QLineEdit** cari1, QLineEdit** cari2,
                                     QLineEdit** fat1, QLineEdit** fat2);

// The rows "Y.Parça olan" and "İşçilik olan": a range of stock codes and one
// of labour codes, each end with its picker.
void ParcaIscilikAraliklari(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, QLineEdit** stok1,
                            QLineEdit** stok2, QLineEdit** isc1, QLineEdit** isc2);

// A box of the document types, one check box a type named `ad`1, `ad`2, …,
// `satir` boxes to a column; the boxes go to `kutular`.
void BelgeTipiKutusu(QWidget* dlg, QFormLayout* form, const QString& baslik, const QString& ad,
                     const QStringList& maddeler, int satir, bool secili, QList<QCheckBox*>* kutular);
// The ticks of the type boxes as "1"/"0" letters.
QString BelgeTipiBitleri(const QList<QCheckBox*>& kutular);

// The document list's footer: its count and the sums of the gross, discount,
// subtotal, VAT and grand total.
void BelgeToplamlari(report::TListeForm& f, const QString& sayiBasligi, const QString& iskontoAlani,
                     const QString& iskontoBasligi);

} // namespace tornaly::reports
