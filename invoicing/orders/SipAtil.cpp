/*
 * Builds a per-workstation set of an outgoing order's parts in TMPSIPSTK on the central database,
 * then reads it back against the centre's stock cards (MRK_STOK) and against the idle stock
 * dealers offer (SERSTK rows marked ATIL 'E'). All three functions key rows by the same session
 * value from sa_oturum. SipAtilHazirla must therefore run first for the workstation, or the two
 * readers find no set and return empty lists.
 */
#include "invoicing/orders/SipAtil.h"

#include "context/SessionContext.h"
#include "invoicing/orders/VerSip.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"
#include "util/Utf8.h"

namespace tornaly::invoicing {

namespace {

using text::S;

// The session key for TMPSIPSTK rows, so each workstation keeps and reads only its own set.
QString sa_oturum(const SessionContext& ctx)
{
    return SetWorkstationId(ctx.AktifKullanici).text;
}

} // namespace

void SipAtilHazirla(const SessionContext& ctx, const Db& central, const VerSip& s)
{
    const QString oturum = sa_oturum(ctx);
    // The delete and the inserts are committed together at tr.commit(), so the old set is replaced
    // by the new one as a whole.
    Transaction tr(central);
    central.exec(S("DELETE FROM TMPSIPSTK WHERE OTURUM = :W"), {{S("W"), oturum}});
    Query ins(central, S("INSERT INTO TMPSIPSTK (OTURUM, SIRA, KOD, SIP, ADI, ORG_TIP) "
                         "VALUES (:W, :SIRA, :STOK_KODU, :SIP_MIK, :STOK_ADI, :ORG_TIP)"));
    // SIRA counts from 1 in line order (three lines give 1, 2, 3). The reader's ORDER BY T.SIRA
    // depends on this.
    int sira = 0;
    // Part names are cut to their first 50 characters, and every row gets the organisation type
    // "ZZ".
    for (const VerSipSatir& l : s.satirlar)
        ins.bind(S("W"), oturum)
            .bind(S("SIRA"), ++sira)
            .bind(S("STOK_KODU"), l.STOK_KODU)
            .bind(S("SIP_MIK"), l.SIP_MIK)
            .bind(S("STOK_ADI"), l.STOK_ADI.left(50))
            .bind(S("ORG_TIP"), S("ZZ"))
            .exec();
    tr.commit();
}

QList<MerkezStokDurum> SP_GET_STOKMIK_MULTI(const SessionContext& ctx, const Db& central, int sorguTipi, double siparisNo)
{
    Q_UNUSED(sorguTipi);
    Q_UNUSED(siparisNo);
    // The LEFT OUTER JOIN keeps a part with no centre card, and its MIKTAR comes back null.
    Query q(central, S("SELECT T.KOD, T.ADI, T.SIP, T.ORG_TIP, M.MIKTAR, M.UPTRH FROM TMPSIPSTK T "
                       "LEFT OUTER JOIN MRK_STOK M ON (M.STOK_KOD_NO = T.KOD) WHERE T.OTURUM = :W ORDER BY T.SIRA"));
    q.bind(S("W"), sa_oturum(ctx)).exec();
    QList<MerkezStokDurum> r;
    while (q.next()) {
        MerkezStokDurum d;
        d.STOK_KOD = q.str(S("KOD"));
        d.ADI = q.str(S("ADI"));
        d.SIP = q.num(S("SIP"));
        d.ORG_TIP = q.str(S("ORG_TIP"));
        d.DEPO = q.value(S("MIKTAR"));
        d.UPTRH = q.dateTime(S("UPTRH"));
        const double mik = d.DEPO.toDouble();
        if (d.DEPO.isNull())
            d.ACIKLAMA = S("MERKEZDE KARTI YOK");
        else if (mik <= 0)
            d.ACIKLAMA = S("MERKEZ STOKTA YOK");
        else if (mik < d.SIP)
            d.ACIKLAMA = S("MERKEZ STOKTA KISMEN VAR");
        else
            d.ACIKLAMA = S("MERKEZ STOKTA VAR");
        r.append(d);
    }
    return r;
}

QList<AtilStokSatir> AtilStokHavuzu(const SessionContext& ctx, const Db& central)
{
    // The INNER JOIN keeps only idle rows for parts in this workstation's set. A code that appears
    // on two order lines matches twice, so its idle rows come back once per line. Rows are sorted
    // by code, then by quantity, smallest first.
    Query q(central, S("SELECT BS.STOK_KOD, BS.SER_KOD, VD.ADI, VD.SIP, BS.MIKTAR, SERVISLR.SER_ADI2, BS.UPTRH "
                       "FROM SERSTK BS INNER JOIN TMPSIPSTK VD ON (BS.STOK_KOD = VD.KOD AND VD.OTURUM = :W) "
                       "LEFT OUTER JOIN SERVISLR ON (BS.SER_KOD = SERVISLR.SER_KOD) "
                       "WHERE BS.ATIL = 'E' ORDER BY VD.KOD, BS.MIKTAR, VD.SIRA"));
    q.bind(S("W"), sa_oturum(ctx)).exec();
    QList<AtilStokSatir> r;
    while (q.next())
        r.append({q.str(S("STOK_KOD")), q.str(S("SER_KOD")), q.str(S("ADI")), q.str(S("SER_ADI2")), q.num(S("SIP")),
                  q.num(S("MIKTAR")), q.dateTime(S("UPTRH"))});
    return r;
}

} // namespace tornaly::invoicing
