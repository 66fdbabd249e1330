/*
 * Turns an order spreadsheet into rows that name known stock cards and gives each row trimmed
 * cells, parsed numbers and a currency price with fallbacks. SiparisExcelSatirlari builds the
 * rows, hucre feeds sayi, and sayi feeds dovizFiyati.
 */
#include "invoicing/orders/SiparisExcel.h"

#include "money/Money.h"

namespace tornaly::invoicing {

QString SiparisExcelSatiri::hucre(int i) const { return i < hucreler.size() ? hucreler.at(i).trimmed() : QString(); }

double SiparisExcelSatiri::sayi(int i, bool* tamam) const
{
    const QString metin = hucre(i);
    double v = 0;
    *tamam = !metin.isEmpty() && ParseMoney(metin, &v);
    return *tamam ? v : 0.0;
}

SiparisExcelSatiri::DovizFiyati SiparisExcelSatiri::dovizFiyati(double tlFiyat, const QString& yerelPara) const
{
    DovizFiyati d;
    bool dvzTamam = false;
    d.fiyat = sayi(3, &dvzTamam);
    d.doviz = hucre(4);
    // Price (cell 3) and code (cell 4) are needed together: a price of "12,5" with an empty code
    // still falls back to tlFiyat in yerelPara.
    if (!dvzTamam || d.doviz.isEmpty()) {
        d.fiyat = tlFiyat;
        d.doviz = yerelPara;
    }
    bool kurTamam = false;
    d.kur = sayi(5, &kurTamam);
    if (!kurTamam)
        d.kur = 1;
    return d;
}

QList<SiparisExcelSatiri> SiparisExcelSatirlari(const Db& db, const SheetTable& sayfa)
{
    QList<SiparisExcelSatiri> out;
    for (int r = 0; r < sayfa.rows.size(); ++r) {
        SiparisExcelSatiri s;
        // Set before the skips, so sira keeps the sheet position and skipped rows leave gaps.
        s.sira = r;
        s.hucreler = sayfa.rows.at(r);
        const QString kod = s.hucre(0);
        if (kod.isEmpty())
            continue;
        const auto kart = SipStokOku(db, kod);
        if (!kart)
            continue; // codes without a stock card are skipped
        s.kart = *kart;
        out << s;
    }
    return out;
}

} // namespace tornaly::invoicing
