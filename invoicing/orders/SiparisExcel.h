#pragma once
#include "db/Database.h"
#include "export/SpreadsheetReader.h"
#include "invoicing/orders/VerSip.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tornaly::invoicing {

// One row of an order's Excel sheet (StokKodu, Miktar, Fiyat_TL, Fiyat_Döviz,
// DövizKodu, DövizKuru, …) whose code names a stock card.
struct SiparisExcelSatiri {
    int sira = 0; // the row's place among the sheet's rows, from 0
    SipStok kart;
    QStringList hucreler;

    // The cell, trimmed; empty past the row's end.
    QString hucre(int i) const;
    // The cell as a number: 0 and `tamam` false when it is empty or no number.
    double sayi(int i, bool* tamam) const;
    // The currency price, code and rate of the row: a price in the local
    // currency when the sheet gives no currency price or code, rate 1 when it
    // gives no rate.
    struct DovizFiyati {
        double fiyat = 0;
        QString doviz;
        double kur = 1;
    };
    DovizFiyati dovizFiyati(double tlFiyat, const QString& yerelPara) const;
};

// The sheet's rows in order; rows without a code or whose code has no stock
// card are skipped.
QList<SiparisExcelSatiri> SiparisExcelSatirlari(const Db& db, const SheetTable& sayfa);

} // namespace tornaly::invoicing
