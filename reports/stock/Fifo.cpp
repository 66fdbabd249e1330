/*
 * Costs stock FIFO per part and warehouse. ParcaParcaOku streams DEPOHRK rows ordered by part,
 * date and a stable tie-break, and hands each part's rows to a callback. yuru matches that part's
 * issues against its intake layers oldest first, FifoYazici writes each pairing into the temporary
 * FIFOLIFO table, and FifoCalistir stores one summary per part and warehouse in STKAYMAL under AY
 * = 200 for the year. FifoListesi reruns that computation, then sums the summaries per part across
 * warehouses, joined with STOK and the quantities on hand. ParcaParcaOku is also the row reader of
 * the inventory's layer valuation.
 */
#include "context/SessionContext.h"
#include "util/GunSiniri.h"
#include "db/BatchInsert.h"
#include "reports/stock/StokCalisma.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <functional>

namespace tornaly::reports {

namespace {

// Tolerance for leftover quantities after floating-point subtraction; anything at or below it
// counts as used up.
constexpr double kEps = 1e-9;

// The order must match the order in which FifoYazici::yaz appends values: part, warehouse, intake
// date/type/ref, issue date/type/ref, three intake amounts, two cost prices, three issue amounts.
const QStringList& fifoKolonlari()
{
    static const QStringList c{QStringLiteral("STOK_NO"),     QStringLiteral("DEPO_KODU"),  QStringLiteral("TARIH"),
                               QStringLiteral("TIP"),         QStringLiteral("REF"),        QStringLiteral("KTARIH"),
                               QStringLiteral("KTIP"),        QStringLiteral("KREF"),       QStringLiteral("GIRMIK"),
                               QStringLiteral("GIRTUT"),      QStringLiteral("GIRTUT_USD"), QStringLiteral("MALIYET"),
                               QStringLiteral("MALIYET_USD"), QStringLiteral("CIKMIK"),     QStringLiteral("CIKTUT"),
                               QStringLiteral("CIKTUT_USD")};
    return c;
}

// One part in one warehouse: its layers and issues in date order.
struct Grup {
    // Both lists keep the date order ParcaParcaOku delivered, which the oldest-first matching
    // relies on.
    QVector<HareketSatiri> girisler, cikislar;
};

// dbMik/dbTut sum type 'D' intakes and girMik/girTut the others; satMal is the cost of what was
// issued at layer prices; miktar and deger are the closing quantity and the value of the layers
// still open.
struct GrupSonucu {
    double dbMik = 0, dbTut = 0, girMik = 0, girTut = 0, cikMik = 0, cikTut = 0, satMal = 0, miktar = 0, deger = 0;
};

class FifoYazici {
public:
    FifoYazici(double stokNo, const QString& depo, BatchInsert& ins) : m_stokNo(stokNo), m_depo(depo), m_ins(ins) {}
    // Writes one FIFOLIFO row for a pairing, a lone layer or a lone issue; the missing side gets
    // NULL date, type and reference and 0 amounts. The intake's prices fill both GIRTUT/GIRTUT_USD
    // and MALIYET/MALIYET_USD.
    void yaz(const HareketSatiri* g, const HareketSatiri* c, double mik)
    {
        const QVariant bos;
        m_ins.value(m_stokNo).value(m_depo);
        if (g)
            m_ins.value(g->tarih).value(g->tip).value(g->ref);
        else
            m_ins.value(bos).value(bos).value(bos);
        if (c)
            m_ins.value(c->tarih).value(c->tip).value(c->ref);
        else
            m_ins.value(bos).value(bos).value(bos);
        m_ins.value(g ? mik : 0.0).value(g ? g->fiyat : 0.0).value(g ? g->usd : 0.0);
        m_ins.value(g ? g->fiyat : 0.0).value(g ? g->usd : 0.0);
        m_ins.value(c ? mik : 0.0).value(c ? c->fiyat : 0.0).value(c ? c->usd : 0.0);
        m_ins.endRow();
        ++yazilan;
    }
    // Rows written through this writer; FifoCalistir adds them to its summary.
    qint64 yazilan = 0;

private:
    double m_stokNo;
    QString m_depo;
    BatchInsert& m_ins;
};

// Each issue takes the oldest open layer at that layer's price; what no
// layer covers is costed 0 and leaves the closing negative.
GrupSonucu yuru(const Grup& g, FifoYazici& w)
{
    GrupSonucu s;
    for (const HareketSatiri& h : g.girisler) {
        if (h.tip == QLatin1String("D")) {
            s.dbMik += h.girmik;
            s.dbTut += h.girmik * h.fiyat;
        } else {
            s.girMik += h.girmik;
            s.girTut += h.girmik * h.fiyat;
        }
    }
    for (const HareketSatiri& h : g.cikislar) {
        s.cikMik += h.cikmik;
        s.cikTut += h.cikmik * h.fiyat;
    }
    // Two cursors walk layers and issues; m and l hold what is left of the current layer and
    // issue. Example: layers 10 at 5 and 5 at 8 against one issue of 12 write pairings of 10 and
    // 2, satMal 50 + 16 = 66; the loop below then writes the 3 left of layer 2 as open stock worth
    // 24.
    const int n = g.girisler.size(), k = g.cikislar.size();
    int i = 0, j = 0;
    double m = n ? g.girisler[0].girmik : 0.0, l = k ? g.cikislar[0].cikmik : 0.0;
    while (i < n && j < k) {
        const double q = std::min(m, l);
        if (q > kEps) {
            w.yaz(&g.girisler[i], &g.cikislar[j], q);
            s.satMal += q * g.girisler[i].fiyat;
        }
        m -= q;
        l -= q;
        // A cursor moves only when its side is used up, so a partly used layer carries its
        // remainder m into the loops below.
        if (m <= kEps && ++i < n)
            m = g.girisler[i].girmik;
        if (l <= kEps && ++j < k)
            l = g.cikislar[j].cikmik;
    }
    // The first pass uses m, which may already be partly consumed; each later layer starts at its
    // full quantity.
    for (; i < n; ++i, m = i < n ? g.girisler[i].girmik : 0.0)
        if (m > kEps) {
            w.yaz(&g.girisler[i], nullptr, m);
            s.miktar += m;
            s.deger += m * g.girisler[i].fiyat;
        }
    // Issues no layer covered lower the closing quantity but add nothing to deger.
    for (; j < k; ++j, l = j < k ? g.cikislar[j].cikmik : 0.0)
        if (l > kEps) {
            w.yaz(nullptr, &g.cikislar[j], l);
            s.miktar -= l;
        }
    return s;
}

} // namespace

void FifoTablosuHazirla(const Db& db)
{
    // Temporary and per connection; IF NOT EXISTS lets every run call this.
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS FIFOLIFO (STOK_NO DOUBLE PRECISION, DEPO_KODU VARCHAR(11), "
                           "TARIH TIMESTAMP, TIP VARCHAR(1), REF DOUBLE PRECISION, KTARIH TIMESTAMP, KTIP VARCHAR(1), "
                           "KREF DOUBLE PRECISION, GIRMIK DOUBLE PRECISION, GIRTUT DOUBLE PRECISION, "
                           "GIRTUT_USD DOUBLE PRECISION, MALIYET DOUBLE PRECISION, MALIYET_USD DOUBLE PRECISION, "
                           "CIKMIK DOUBLE PRECISION, CIKTUT DOUBLE PRECISION, CIKTUT_USD DOUBLE PRECISION)"));
}

QString HareketSirasi(const Db& db)
{
    // Tie-break for movements with the same TARIH, so they come in the same order on every read.
    return db.backend() == Backend::PostgreSQL ? QStringLiteral("HRK_ID") : QStringLiteral("rowid");
}

// Calls `parca` once per part with all its rows matching `kosul`; the ORDER BY keeps a part's rows
// together, so a change of STOK_NO ends one call.
void ParcaParcaOku(const Db& db, const QString& kosul, const QVariantMap& b,
                   const std::function<void(const QVector<HareketSatiri>&)>& parca)
{
    const bool pg = db.backend() == Backend::PostgreSQL;
    const QString sec = QStringLiteral("SELECT STOK_NO, DEPO_KODU, TARIH, TIP, SATISNO, GIRMIK, CIKMIK, FIYAT, FYT_USD "
                                       "FROM DEPOHRK WHERE ") +
                        kosul;
    const QString sira = QStringLiteral(" ORDER BY STOK_NO, TARIH, ") + HareketSirasi(db);
    QVector<HareketSatiri> rows;
    auto oku = [&](Query& q) {
        while (q.next()) {
            HareketSatiri h;
            h.stokNo = q.value(0).toDouble();
            if (!rows.isEmpty() && rows.constLast().stokNo != h.stokNo) {
                parca(rows);
                rows.clear();
            }
            h.depo = q.text(1);
            h.tarih = q.value(2);
            h.tip = q.text(3);
            h.ref = q.value(4).toDouble();
            h.girmik = q.value(5).toDouble();
            h.cikmik = q.value(6).toDouble();
            h.fiyat = q.value(7).toDouble();
            h.usd = q.value(8).toDouble();
            rows << h;
        }
        // The last part of a result set is handed over here, and `rows` is cleared so nothing
        // carries into the next chunk.
        if (!rows.isEmpty())
            parca(rows);
        rows.clear();
    };
    if (!pg) {
        // SQLite hands the rows over one by one.
        Query q(db, sec + sira);
        q.bindAll(b).exec();
        oku(q);
        return;
    }
    // A chunk of whole parts at a time.
    Query ust(db, QStringLiteral("SELECT MAX(STOK_NO) FROM (SELECT DISTINCT STOK_NO FROM DEPOHRK WHERE STOK_NO > :SON_P "
                                 "ORDER BY STOK_NO LIMIT 2000) X"));
    // Chunks are ranges of STOK_NO. `ust` finds the largest part number among the next 2000
    // distinct parts above the last range without applying `kosul`, so a chunk may hold fewer
    // matching parts, and each part falls wholly into one range.
    Query q(db, sec + QStringLiteral(" AND STOK_NO > :SON_P AND STOK_NO <= :UST_P") + sira);
    // Starts below any part number so the first range begins at the smallest one; the loop ends
    // when no part lies above the last bound.
    double son = -1e300;
    for (;;) {
        ust.bind(QStringLiteral("SON_P"), son).exec();
        if (!ust.next() || ust.value(0).isNull())
            break;
        const double ustP = ust.value(0).toDouble();
        // Each query is finished after its rows are read, so both can be executed again with new
        // bindings on the next round.
        ust.finish();
        // Each chunk binds a fresh copy of the caller's map plus the two range limits.
        QVariantMap bb = b;
        bb.insert(QStringLiteral("SON_P"), son);
        bb.insert(QStringLiteral("UST_P"), ustP);
        q.bindAll(bb).exec();
        oku(q);
        q.finish();
        son = ustP;
    }
}

FifoOzeti FifoCalistir(const Db& db, const SessionContext& ctx, int yil, const QString& depo, const QDate& son,
                       const std::function<void(int, int)>& adim)
{
    FifoTablosuHazirla(db);
    const QString merkez = MerkezDepoKodu(db, ctx);
    QVariantMap b{{QStringLiteral("SRV"), ctx.ServisDepoKodu}};
    // Every row up to the upper date: a part and warehouse with any movement
    // is kept in the set, though the walk takes no 'G' intake or 'I' issue.
    QString kosul = QStringLiteral("STOK_NO IS NOT NULL");
    if (!depo.isEmpty()) {
        // The service warehouse's work-order issues leave the main warehouse's stock.
        kosul += depo == merkez ? QStringLiteral(" AND (DEPO_KODU = :W OR DEPO_KODU = :SRV)")
                                : QStringLiteral(" AND DEPO_KODU = :W");
        b.insert(QStringLiteral("W"), depo);
    }
    if (son.isValid()) {
        kosul += QStringLiteral(" AND TARIH < :E");
        b.insert(QStringLiteral("E"), GunSonuSiniri(son));
    }
    // SRV stays bound only when the condition names it, so the map carries no placeholder the
    // statement lacks.
    if (!kosul.contains(QStringLiteral(":SRV")))
        b.remove(QStringLiteral("SRV"));

    FifoOzeti oz;
    Transaction tr(db);
    // On PostgreSQL the lock makes concurrent runs wait for each other's commit before they touch
    // STKAYMAL.
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("LOCK TABLE STKAYMAL IN SHARE ROW EXCLUSIVE MODE"));
    db.exec(QStringLiteral("DELETE FROM FIFOLIFO"));
    // AY = 200 marks these computed summaries; only this year's rows of that kind are replaced,
    // inside the transaction.
    db.exec(QStringLiteral("DELETE FROM STKAYMAL WHERE YIL = :Y AND AY = 200"), {{QStringLiteral("Y"), yil}});
    BatchInsert fifo(db, QStringLiteral("FIFOLIFO"), fifoKolonlari());
    BatchInsert set(db, QStringLiteral("STKAYMAL"),
                    {QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("STOK_NO"), QStringLiteral("DEPO_KODU"),
                     QStringLiteral("DB_MIK"), QStringLiteral("DB_TUT"), QStringLiteral("GIR_MIK"),
                     QStringLiteral("GIR_TUT"), QStringLiteral("CIK_MIK"), QStringLiteral("CIK_TUT"),
                     QStringLiteral("SAT_MAL"), QStringLiteral("MIKTAR"), QStringLiteral("MALIYET")});
    int parcalar = 0;
    // Rows arrive per part; the callback splits them by warehouse and walks each group separately.
    ParcaParcaOku(db, kosul, b, [&](const QVector<HareketSatiri>& rows) {
        if (adim)
            adim(++parcalar, 0);
        // QMap keeps the warehouses in key order, so each part's summaries are written in a fixed
        // order.
        QMap<QString, Grup> gruplar;
        for (const HareketSatiri& h : rows) {
            // Service-warehouse rows are filed under the main warehouse, so their issues draw on
            // its layers.
            Grup& g = gruplar[h.depo == ctx.ServisDepoKodu ? merkez : h.depo];
            if (h.girmik > 0 && h.tip != QLatin1String("G"))
                g.girisler << h;
            else if (h.cikmik > 0 && h.tip != QLatin1String("I"))
                g.cikislar << h;
        }
        for (auto it = gruplar.cbegin(); it != gruplar.cend(); ++it) {
            FifoYazici w(rows.constFirst().stokNo, it.key(), fifo);
            const GrupSonucu s = yuru(it.value(), w);
            oz.satirlar += w.yazilan;
            ++oz.gruplar;
            set.value(yil).value(200).value(rows.constFirst().stokNo).value(it.key());
            set.value(s.dbMik).value(s.dbTut).value(s.girMik).value(s.girTut).value(s.cikMik).value(s.cikTut);
            // MALIYET is the open layers' value over the closing quantity: 3 left worth 24 gives
            // 8. A closing quantity at or below kEps, including a negative one, stores 0.
            set.value(s.satMal).value(s.miktar).value(s.miktar > kEps ? s.deger / s.miktar : 0.0);
            set.endRow();
        }
    });
    // Both batches are flushed before the STOK_KOD update, which must see every new STKAYMAL row,
    // and before the commit.
    fifo.flush();
    set.flush();
    db.exec(QStringLiteral("UPDATE STKAYMAL SET STOK_KOD = (SELECT STOK_KOD_NO FROM STOK WHERE STOK.STOK_NO = "
                           "STKAYMAL.STOK_NO) WHERE YIL = :Y AND AY = 200"),
            {{QStringLiteral("Y"), yil}});
    tr.commit();
    return oz;
}

QVector<MaliyetSatiri> FifoListesi(const Db& db, const SessionContext& ctx, const MaliyetKriter& k,
                                   const MaliyetKatsayilari& kats, const std::function<void(int, int)>& adim)
{
    // A year of 0 or less in the criteria means the session's working year.
    const int yil = k.yil > 0 ? k.yil : ctx.CalismaYiliNo;
    // Each listing reruns the FIFO computation for that year, warehouse and end date before
    // reading STKAYMAL.
    FifoCalistir(db, ctx, yil, k.depo, k.son, adim);
    // SRV is bound in every case because the on-hand subquery always leaves out the service
    // warehouse.
    QVariantMap b{{QStringLiteral("Y"), yil}, {QStringLiteral("SRV"), ctx.ServisDepoKodu}};
    QString depoKosulu, stokmikKosulu;
    if (!k.depo.isEmpty()) {
        depoKosulu = QStringLiteral(" AND M.DEPO_KODU = :W");
        stokmikKosulu = QStringLiteral(" AND DEPO_KOD = :W");
        b.insert(QStringLiteral("W"), k.depo);
    }
    // MAX over STOK columns and SM.MIK only collapses values repeated per warehouse row;
    // SUM(M.MIKTAR * M.MALIYET) rebuilds each warehouse's remaining value, which is 0 where its
    // quantity was not positive.
    Query q(db, QStringLiteral("SELECT ST.STOK_NO, MAX(ST.STOK_KOD_NO), MAX(ST.STOK_ADI_TR), MAX(ST.BIRIMI), "
                               "MAX(ST.PAY), MAX(ST.MALIYET_FYT_TL), SUM(M.DB_MIK), SUM(M.DB_TUT), SUM(M.GIR_MIK), "
                               "SUM(M.GIR_TUT), SUM(M.CIK_MIK), SUM(M.CIK_TUT), SUM(M.SAT_MAL), SUM(M.MIKTAR), "
                               "SUM(M.MIKTAR * M.MALIYET), MAX(SM.MIK) FROM STKAYMAL M "
                               "JOIN STOK ST ON ST.STOK_NO = M.STOK_NO "
                               "LEFT JOIN (SELECT STOK_NO, SUM(MIKTAR) AS MIK FROM STOKMIK WHERE DEPO_KOD <> :SRV") +
                    stokmikKosulu +
                    QStringLiteral(" GROUP BY STOK_NO) SM ON SM.STOK_NO = M.STOK_NO "
                                   "WHERE M.YIL = :Y AND M.AY = 200") +
                    depoKosulu + QStringLiteral(" GROUP BY ST.STOK_NO ORDER BY MAX(ST.STOK_KOD_NO)"));
    q.bindAll(b).exec();
    QVector<MaliyetSatiri> out;
    while (q.next()) {
        MaliyetSatiri r = ParcaToplamlari(q);
        r.SATMALIYET = q.value(12).toDouble();
        r.KAL_MIK = q.value(13).toDouble();
        // KALANTUT feeds the average below: 3 at 8 in one warehouse and 1 at 12 in another give 36
        // / 4 = 9.
        r.KALANTUT = q.value(14).toDouble();
        // Over several warehouses the unit cost is the value over the
        // quantity, not a sum of the warehouses' unit costs.
        r.ORTMALIYET = r.KAL_MIK > kEps ? r.KALANTUT / r.KAL_MIK : 0.0;
        r.ELMIK = q.value(15).toDouble();
        MaliyetHesapla(r, false, k.negatifSifir, kats);
        out << r;
    }
    return out;
}

} // namespace tornaly::reports
