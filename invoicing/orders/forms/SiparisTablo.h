#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QTableWidget;
class QWidget;
class QPushButton;
class QBoxLayout;

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// A read-only grid with the given captions (the order forms' lists).
QTableWidget* SiparisTablosu(QWidget* parent, const char* ad, const QStringList& basliklar);
// Puts a value into a cell as the grids show it (amounts with two decimals,
// days as dd.MM.yyyy); `duzenlenir` lets the user change it.
void SiparisHucre(QTableWidget* t, int satir, int sutun, const QVariant& deger, bool duzenlenir = false);
// Widens the columns to their captions and values (at most 320 pixels each)
// the first time the grid has rows; later fills keep the widths the user set.
void SiparisSutunlariSigdir(QTableWidget* t);

// The part an order editor's information commands work on: the order line's
// or the stock list row's, whichever grid had the focus last.
struct OdaktakiParca {
    double STOK_NO = 0;
    QString STOK_KODU, STOK_ADI;
};
// "S&tok Kartı" (the card of the part; disabled for a stock right H or O) and
// "Stok Hareketleri" (its warehouse movements), added to `yer`.
struct ParcaBilgiDugmeleri {
    QPushButton* BtnStokKarti = nullptr;
    QPushButton* BtnStokHareket = nullptr;
};
ParcaBilgiDugmeleri ParcaBilgiDugmeleriKur(SessionContext& ctx, QWidget* form, QBoxLayout* yer,
                                           std::function<OdaktakiParca()> odaktaki);

} // namespace tornaly::invoicing
