/*
 * Looks up the codes equivalent to a stock code and, for each one, its name, sale price and
 * warehouse quantity, ordered by code.
 */
#include "invoicing/dialogs/DepoSeridi.h"

#include "util/Utf8.h"

namespace tornaly::invoicing {

namespace {

using text::S;

} // namespace

QList<MuadilKod> MuadilKodlar(const Db& db, const QString& stokKodu)
{
    QList<MuadilKod> out;
    if (stokKodu.trimmed().isEmpty())
        return out;
    // STOKKOD links codes in both directions, so the two halves of the UNION gather old and new
    // codes alike, and UNION drops duplicates. The LEFT JOINs keep a code that has no STOK or
    // V_DEPO row.
    Query q(db, S("SELECT K.KOD, S.STOK_ADI_TR, S.SAT_FYT_TL, V.MIK FROM "
                  "(SELECT ESKI_KOD AS KOD FROM STOKKOD WHERE STOK_KOD = :K "
                  "UNION SELECT STOK_KOD AS KOD FROM STOKKOD WHERE ESKI_KOD = :K) K "
                  "LEFT JOIN STOK S ON S.STOK_KOD_NO = K.KOD LEFT JOIN V_DEPO V ON V.STOK_NO = S.STOK_NO "
                  "ORDER BY K.KOD"));
    q.bind(S("K"), stokKodu.trimmed()).exec();
    while (q.next())
        out << MuadilKod{q.str(S("KOD")), q.str(S("STOK_ADI_TR")), q.num(S("SAT_FYT_TL")), q.num(S("MIK"))};
    return out;
}

} // namespace tornaly::invoicing
