/*
 * Checks a chassis number before the central server is asked, then reads from the central database
 * a vehicle's work orders and the lines of one chosen order. An empty answer from
 * MerkezGecmisKontrol is the go-ahead. The rows of MerkezIsEmirleri supply the service code, year
 * and number that MerkezIsEmriSatirlari needs.
 */
#include "workshop/vehicles/AracGecmisi.h"

#include "workshop/vehicles/RecordIo.h"
#include "company/Kilit.h"

namespace tornaly::workshop {

QString MerkezGecmisKontrol(const QString& sase)
{
    // Length is checked before characters, so a 16-character number gets the length message
    // whatever it contains.
    if (sase.size() != 17)
        return QStringLiteral("Şase 17 hane olmalı!");
    if (!IsUpperAlnumCode(sase))
        return QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız.");
    return {};
}

QList<QVariantMap> MerkezIsEmirleri(const Db& central, const QString& sase, const QString& bayi)
{
    // The dealer's code goes with the question, as the server's procedure takes it;
    // the answer is the vehicle's history at every dealer.
    Q_UNUSED(bayi);
    // Orders on the same reception date are ordered by service code, then by work order number.
    return ReadRows(central,
                    QStringLiteral("SELECT * FROM MRK_ISEMRI WHERE SASI_NO = :SASE ORDER BY ARAC_GIRIS_TRH DESC, "
                                   "SERVIS_KOD, IS_EMRI_NO"),
                    {{QStringLiteral("SASE"), sase}});
}

QList<QVariantMap> MerkezIsEmriSatirlari(const Db& central, int fyili, const QString& servisKod, const QString& isEmriNo)
{
    // All three keys are bound together, so an order number reused at another service or in
    // another year is not mixed in.
    return ReadRows(central,
                    QStringLiteral("SELECT PARCA_ISCILIK, SIRANO, STOK_KOD_NO, STOK_ADI, MIKTAR FROM MRK_ISEMRID "
                                   "WHERE SERVIS_KOD = :S AND FYILI = :Y AND IS_EMRI_NO = :N "
                                   "ORDER BY PARCA_ISCILIK DESC, SIRANO"),
                    {{QStringLiteral("S"), servisKod}, {QStringLiteral("Y"), fyili}, {QStringLiteral("N"), isEmriNo}});
}

} // namespace tornaly::workshop
