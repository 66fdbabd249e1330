/*
 * Reads the part and labour lines of a quote. Both public readers pass their own SQL and table
 * name to one helper. The helper binds the quote number to :N and turns each result row into a map
 * with SatirOku.
 */
#include "workshop/common/TeklifSatirlari.h"

#include "workshop/common/IsEmriSatirlari.h"

namespace tornaly::workshop {

namespace {
QList<QVariantMap> teklifSatirlari(const Db& db, const char* tablo, const QString& sql, double tekNo)
{
    QList<QVariantMap> out;
    // A quote number of zero or below means there is no quote. Checking for the table first means
    // a database without the quote tables gives an empty list instead of running a query on a
    // missing table.
    if (tekNo <= 0 || !db.dialect().tableExists(db, QString::fromLatin1(tablo)))
        return out;
    Query q(db, sql);
    q.bind(QStringLiteral("N"), tekNo).exec();
    while (q.next())
        out << SatirOku(q);
    return out;
}
} // namespace

QList<QVariantMap> TeklifParcalari(const Db& db, double tekNo)
{
    // ISKONTO is read under the name ISK_ORAN, so each part row carries the discount under the
    // column name the work-order part lines use.
    return teklifSatirlari(db, "TEKPARCA",
                           QStringLiteral("SELECT P.STOK_KOD_NO, P.STOK_ADI_TR, P.MIKTAR, P.BRFYT, P.ISKONTO AS ISK_ORAN, "
                                          "P.KDV, S.STOK_NO FROM TEKLIF T JOIN TEKPARCA P ON P.TEKNO = T.TEKNO "
                                          "JOIN STOK S ON S.STOK_KOD_NO = P.STOK_KOD_NO WHERE T.TEKNO = :N "
                                          "ORDER BY P.STOK_KOD_NO"),
                           tekNo);
}

// Labour lines need no stock card, so unlike the part query there is no join to STOK and every
// labour line of the quote comes back.
QList<QVariantMap> TeklifIscilikleri(const Db& db, double tekNo)
{
    return teklifSatirlari(db, "TEKISCI",
                           QStringLiteral("SELECT I.FRT_KODU, I.FRT_ADI, I.FRT_ZAMAN, I.BRMFYT, I.ISKONTO, I.KDV "
                                          "FROM TEKLIF T JOIN TEKISCI I ON I.TEKNO = T.TEKNO WHERE T.TEKNO = :N "
                                          "ORDER BY I.FRT_KODU"),
                           tekNo);
}

} // namespace tornaly::workshop
