#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "report/ReportModel.h"
#include "sql/SqlHelpers.h"

#include <QList>
#include <QString>

namespace tornaly::stock {

// The condition line of the label list: a search or the pending labels.
struct EtiketKosulu {
    enum Tur { Yok, StokKod, StokAdi, RafYeri, Bekleyen } tur = Yok;
    QString metin; // the typed start of the code, name or shelf
};
// The four orders of the list and of the printed labels: "Raf Yeri",
// "Stok Kod", "Stok Adı", "Barkodu".
enum class EtiketSirasi { RafYeri, StokKod, StokAdi, Barkod };
QString EtiketSiraSatiri(EtiketSirasi sira);

// The label list of a warehouse: STOK_NO, STOK_KOD_NO, STOK_ADI_TR, BIRIMI,
// ETIKET, MIKTAR, RAF_YERI, BARKOD, DEPO_KOD. A search finds the typed start
// in any case of letters.
SqlText EtiketListesiSorgusu(const Dialect& d, const QString& depo, const EtiketKosulu& kosul, EtiketSirasi sira);

// One row's edits in the list.
struct EtiketDuzeltmesi {
    double STOK_NO = 0;
    QString STOK_KOD_NO;
    QString RAF_YERI;
    QString BARKOD;
    int ETIKET = 0;
};
// Writes the shelves of the warehouse and the cards' barcodes and counts, in
// one transaction.
void EtiketDuzeltmeleriniYaz(const Db& db, const QString& depo, const QList<EtiketDuzeltmesi>& satirlar);

// "Adetleri Sil": clears the counts of the cards the list shows (the
// warehouse and condition of the list), not of every card.
int EtiketAdetleriniSil(const Db& db, const QString& depo, const EtiketKosulu& kosul);
// "Stok Miktarına Eşitle": the counts of the warehouse's parts become their
// quantity there, rounded; parts counted in "LT." keep theirs.
int EtiketleriStokMiktarinaEsitle(const Db& db, const QString& depo);
// "Alış Fat. Seç": each part of the purchase gets its purchased quantity as
// its count, summed over the purchase's lines of that part.
int EtiketleriAlistanAl(const Db& db, double alisNo);

// Labels of one print: the parts in the order to print, `atla` blank
// positions first. Each print queues its rows under a key of its own, so
// two workstations printing at once never get each other's labels; the rows
// are gone again when the call returns.
struct EtiketBaskisi {
    QString depo;
    int atla = 0;
    QList<QPair<double, int>> adetler; // STOK_NO, labels
    EtiketSirasi sira = EtiketSirasi::RafYeri;
};
// The fields of one label.
QStringList EtiketAlanlari();
QVector<QVector<QVariant>> EtiketSatirlari(const Db& db, const EtiketBaskisi& baski);

// A typed skip count: a text that is no whole number counts as 0.
int AtlanacakEtiket(const QString& typed);

// The report of the labels: the stored "BARKOD" design, else the built-in
// 76.2 x 50.8 mm label with the part number, name, a Code 39 barcode of
// STOK_NO and the shelf. `note` says why a stored design was passed over.
report::Report EtiketRaporu(const Db& db, const QVector<QVector<QVariant>>& satirlar, QString* note = nullptr);
report::Report YerlesikEtiketRaporu();
// Registers the "BARKOD" design with the report designer.
void RegisterEtiketSablonu();
inline const QString EtiketSablonu = QStringLiteral("BARKOD");

} // namespace tornaly::stock
