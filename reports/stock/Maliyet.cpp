/*
 * Computes the stock cost analysis by weighted average, and stores monthly and inflation-adjusted
 * monthly results in STKAYMAL. Each run builds one grouped SQL over purchases, sales, the
 * warehouse ledger and an opening source. satirlariOku reads that SQL into MaliyetSatiri rows, and
 * MaliyetHesapla then derives the average cost, cost of sales, remaining value and margin. A month
 * opens either from the ledger before its first day or from the stored month before it, so stored
 * months must be written in order. AyiSakla and TopluHesapla write ordinary months,
 * DuzeltilmisAyHazirla writes month code 100 + ay, and DuzeltilmisAy reads that code back; FIFO
 * runs are handed to FifoListesi.
 */
#include "reports/stock/Maliyet.h"
#include "util/GunSiniri.h"

#include "context/SessionContext.h"
#include "db/BatchInsert.h"
#include "guard/IslemReddi.h"
#include "reports/criteria/Kosullar.h"
#include "reports/stock/StokCalisma.h"

#include <QLocale>
#include <cmath>
#include <deque>
#include <map>

namespace tornaly::reports {

namespace {

// Refusal text for storing with part filters: stored months must hold every part, because each
// later month opens from them.
const QString kFiltreli = QStringLiteral("Lütfen stok ve grup kriteri vermeden çalıştırınız!");

// Midnight of `d`; the queries compare with `>= :B` and `< :E`, so the window starts at the first
// instant of the start day.
QDateTime gunBasi(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Where the opening of a run comes from.
struct Acilis {
    bool hareketten = true; // from the ledger before the start day, valued at the carried average
    // Read only when `hareketten` is false; `ay` may be a month code above 100 when adjusted
    // months are read.
    int yil = 0, ay = 0;    // else the stored month (yil, ay)
};

// What one grouped line of the sources carries.
struct Toplamlar {
    // In quantity and value (gm, gt), out quantity and value (cm, ct), opening quantity and value
    // (dm, dt), and for a ledger opening the quantity and value taken in before the start day
    // (dgm, dgt) that price it. satirlariOku fills them from result columns 2 to 9 in this order.
    double gm = 0, gt = 0, cm = 0, ct = 0, dm = 0, dt = 0, dgm = 0, dgt = 0;
};

// The sources of a run summed by the server per part (and warehouse when
// `depoBazinda`: the service warehouse's rows then count under the main one).
QString toplamSql(const Db& db, const SessionContext& ctx, const MaliyetKriter& k, const QDate& bas, const QDate& son,
                  bool depoBazinda, bool servis, const Acilis& acilis, QVariantMap* b)
{
    // SRV is always bound, because the movement filter keeps the service warehouse's rows apart in
    // every run.
    b->insert(QStringLiteral("B"), gunBasi(bas));
    b->insert(QStringLiteral("E"), GunSonuSiniri(son));
    b->insert(QStringLiteral("SRV"), ctx.ServisDepoKodu);
    // A single-warehouse filter applies only to a one-line-per-part run; a per-warehouse run
    // always covers every warehouse.
    const bool depoVar = !depoBazinda && !k.depo.isEmpty();
    if (depoVar)
        b->insert(QStringLiteral("W"), k.depo);
    if (depoBazinda)
        b->insert(QStringLiteral("MRK"), MerkezDepoKodu(db, ctx));
    // The warehouse column of each source. When the run is not per warehouse it is a constant '',
    // so GROUP BY collapses to one row per part. Otherwise it is the row's warehouse, with null
    // read as '' and the service warehouse folded into the main one.
    auto depo = [&](const QString& col) {
        if (!depoBazinda)
            return QStringLiteral("''");
        return QStringLiteral("CASE WHEN %1 = :SRV THEN :MRK ELSE COALESCE(%1, '') END").arg(col);
    };
    // Transfers move stock between warehouses: over every warehouse together they cancel out.
    const bool transfer = depoBazinda || depoVar;
    // The year's openings (kind D) are the stored month 12 of the year before,
    // which an opening slip rebuilds from every D row of its warehouse: a month
    // that opens from a stored month must not take them in again.
    QString tipler = acilis.hareketten ? QStringLiteral("'D','L','F','R','U','T','Z','M'")
                                       : QStringLiteral("'L','F','R','U','T','Z','M'");
    if (transfer)
        tipler += QStringLiteral(",'O'");
    const QString depoKosulu = depoVar ? QStringLiteral(" AND DEPO_KODU = :W") : QString();
    // The service warehouse's work-order issues count beside the picked warehouse.
    QString hareket = QStringLiteral("((TIP IN (%1) AND DEPO_KODU <> :SRV%2)").arg(tipler, depoKosulu);
    // `depoKosulu` sits inside the first bracket, so the service 'C' rows added here are not
    // narrowed by the picked warehouse.
    if (servis)
        hareket += QStringLiteral(" OR (TIP = 'C' AND DEPO_KODU = :SRV)");
    hareket += QLatin1Char(')');
    // With waybills counted, the waybill kinds take only lines whose FAT_NO is null, so only
    // waybills not yet invoiced are added beside the invoice kinds.
    const QString alisTipi = k.irsaliyeler
                                 ? QStringLiteral("(A.TIP IN ('F','R','A','E') OR (A.TIP IN ('İ','L') AND LA.FAT_NO IS NULL))")
                                 : QStringLiteral("A.TIP IN ('F','R','A','E')");
    QStringList parcalar;
    // Purchases inside the days give the in quantity and line value. The aliases name the columns
    // of the whole UNION ALL, and the later parts give their values by position in the same order.
    parcalar << QStringLiteral("SELECT LA.STOK_NO, %1 AS DEPO_KODU, LA.MIKTAR AS GM, LA.GER_TUT AS GT, 0.0 AS CM, "
                               "0.0 AS CT, 0.0 AS DM, 0.0 AS DT, 0.0 AS DGM, 0.0 AS DGT "
                               "FROM ALIS A JOIN ALISAYR LA ON LA.ALIS_NO = A.ALIS_NO "
                               "WHERE %2 AND LA.SAT_TIP = 'P' AND A.FATARIH >= :B AND A.FATARIH < :E%3")
                    .arg(depo(QStringLiteral("LA.DEPO_KODU")), alisTipi,
                         depoVar ? QStringLiteral(" AND LA.DEPO_KODU = :W") : QString());
    // Sales inside the days fill the out quantity and value; as with purchases, only lines of
    // SAT_TIP 'P' count.
    parcalar << QStringLiteral("SELECT LS.STOK_NO, %1, 0.0, 0.0, LS.MIKTAR, LS.GER_TUT, 0.0, 0.0, 0.0, 0.0 "
                               "FROM SATIS S JOIN SATISAYR LS ON LS.SATIS_NO = S.SATIS_NO "
                               "WHERE S.TIP IN ('F','R','A','E') AND LS.SAT_TIP = 'P' AND S.FATARIH >= :B "
                               "AND S.FATARIH < :E%2")
                    .arg(depo(QStringLiteral("LS.DEPO_KODU")),
                         depoVar ? QStringLiteral(" AND LS.DEPO_KODU = :W") : QString());
    // Ledger movements inside the days, each valued at its own FIYAT: in as GIRMIK * FIYAT, out as
    // CIKMIK * FIYAT.
    parcalar << QStringLiteral("SELECT STOK_NO, %1, GIRMIK, GIRMIK * FIYAT, CIKMIK, CIKMIK * FIYAT, 0.0, 0.0, 0.0, 0.0 "
                               "FROM DEPOHRK WHERE %2 AND TARIH >= :B AND TARIH < :E")
                    .arg(depo(QStringLiteral("DEPO_KODU")), hareket);
    // Ledger opening: the net quantity before the start day goes into DM, and the intake quantity
    // and value go into DGM and DGT, which satirlariOku turns into the opening value. DT stays 0
    // here.
    if (acilis.hareketten) {
        QString acilisHareketi = hareket;
        // Kinds 'A' and 'S' are added only to the opening's type list. The replace hits the single
        // `TIP IN (` of `hareket`, so the service 'C' branch is left unchanged.
        acilisHareketi.replace(QStringLiteral("TIP IN ("), QStringLiteral("TIP IN ('A','S',"));
        parcalar << QStringLiteral("SELECT STOK_NO, %1, 0.0, 0.0, 0.0, 0.0, GIRMIK - CIKMIK, 0.0, GIRMIK, "
                                   "GIRMIK * FIYAT FROM DEPOHRK WHERE %2 AND TARIH < :B")
                        .arg(depo(QStringLiteral("DEPO_KODU")), acilisHareketi);
    } else {
        // Stored opening: the month's closing MIKTAR valued at its MALIYET, with DGM 0 so no
        // average is recomputed. When the run is not per warehouse, the stored rows of a part (or
        // only the picked warehouse's) sum into one.
        b->insert(QStringLiteral("DY"), acilis.yil);
        b->insert(QStringLiteral("DA"), acilis.ay);
        parcalar << QStringLiteral("SELECT STOK_NO, %1, 0.0, 0.0, 0.0, 0.0, MIKTAR, MIKTAR * MALIYET, 0.0, 0.0 "
                                   "FROM STKAYMAL WHERE YIL = :DY AND AY = :DA%2")
                        .arg(depoBazinda ? QStringLiteral("DEPO_KODU") : QStringLiteral("''"), depoKosulu);
    }
    // Sums the sources per part and warehouse column; with '' as the warehouse this is one row per
    // part. satirlariOku reads columns 0 to 9 by position.
    return QStringLiteral("SELECT H.STOK_NO, H.DEPO_KODU, SUM(H.GM) AS GM, SUM(H.GT) AS GT, SUM(H.CM) AS CM, "
                          "SUM(H.CT) AS CT, SUM(H.DM) AS DM, SUM(H.DT) AS DT, SUM(H.DGM) AS DGM, SUM(H.DGT) AS DGT "
                          "FROM (") +
           parcalar.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") H GROUP BY H.STOK_NO, H.DEPO_KODU");
}

// The yearly sources in the documents' own currencies: every value is the
// line's amount over its rate (1 when the line has none). The opening is
// what came in before the start day less what went out, valued at the
// average of what came in, as in the local run.
QString dovizliToplamSql(const SessionContext& ctx, const MaliyetKriter& k, QVariantMap* b)
{
    // Always runs over k.bas and k.son with one row per part; the stored-month opening and
    // per-warehouse grouping of toplamSql do not apply here.
    b->insert(QStringLiteral("B"), gunBasi(k.bas));
    b->insert(QStringLiteral("E"), GunSonuSiniri(k.son));
    b->insert(QStringLiteral("SRV"), ctx.ServisDepoKodu);
    QString depo, fisDepo;
    if (!k.depo.isEmpty()) {
        b->insert(QStringLiteral("W"), k.depo);
        depo = QStringLiteral(" AND LA.DEPO_KODU = :W");
        fisDepo = QStringLiteral(" AND LF.DEPO_KODU = :W");
    }
    // A line's value in its own currency is GER_TUT over its rate, with a null or zero rate taken
    // as 1: 500 at rate 25 gives 20, and 500 with rate 0 gives 500.
    const QString deger = QStringLiteral("%1.GER_TUT / COALESCE(NULLIF(%1.TL_KURDEGER, 0), 1)");
    const QString alis = deger.arg(QStringLiteral("LA")), fis = deger.arg(QStringLiteral("LF"));
    // The sold lines of the warehouse (every one when none is picked), and the
    // kind I work-order invoices' lines beside it when the service warehouse
    // counts. Work-order invoice lines name no warehouse: they are the service
    // warehouse's.
    const QString satirDepo = QStringLiteral("COALESCE(L.DEPO_KODU, :SRV)");
    // With no warehouse picked, `1 = 1` keeps every sold line; a line without a warehouse is
    // counted under SRV.
    QString satisDepo = k.depo.isEmpty() ? QStringLiteral("1 = 1") : satirDepo + QStringLiteral(" = :W");
    if (k.servisHesapla && !k.depo.isEmpty())
        satisDepo += QStringLiteral(" OR (L.FAT_TUR = 'I' AND ") + satirDepo + QStringLiteral(" = :SRV)");
    const QString zaman = QStringLiteral(" >= :B AND %1 < :E");
    QStringList p;
    // Columns: part, in qty, in value, out qty, out value, opening qty, -, opening in qty, opening in value, currency.
    p << QStringLiteral("SELECT LA.STOK_NO, LA.MIKTAR AS GM, %1 AS GT, 0.0 AS CM, 0.0 AS CT, 0.0 AS DM, 0.0 AS DT, "
                        "0.0 AS DGM, 0.0 AS DGT, LA.DOVIZ_KODU AS DVZ FROM ALIS A JOIN ALISAYR LA ON LA.ALIS_NO = A.ALIS_NO "
                        "WHERE A.TIP IN ('F','R','A','E') AND LA.SAT_TIP = 'P' AND A.FATARIH >= :B AND A.FATARIH < :E%2")
             .arg(alis, depo);
    // Purchases before the start day add to the opening quantity and to the intake quantity and
    // value that price it.
    p << QStringLiteral("SELECT LA.STOK_NO, 0.0, 0.0, 0.0, 0.0, LA.MIKTAR, 0.0, LA.MIKTAR, %1, LA.DOVIZ_KODU "
                        "FROM ALIS A JOIN ALISAYR LA ON LA.ALIS_NO = A.ALIS_NO "
                        "WHERE A.TIP IN ('F','R','A','E') AND LA.SAT_TIP = 'P' AND A.FATARIH < :B%2")
             .arg(alis, depo);
    // Sales find their part through STOK by code, and take their value from GER_TUT_DVZ as stored,
    // not divided by a rate.
    p << QStringLiteral("SELECT ST.STOK_NO, 0.0, 0.0, L.MIKTAR, L.GER_TUT_DVZ, 0.0, 0.0, 0.0, 0.0, L.DOVIZ_KODU "
                        "FROM V_SATIS S JOIN V_SATISAYR L ON L.SATIS_NO = S.SATIS_NO "
                        "JOIN STOK ST ON ST.STOK_KOD_NO = L.STOK_KODU "
                        "WHERE S.TIP IN ('F','R','A','E') AND L.SAT_TIP = 'P' AND (%1) AND S.FATARIH >= :B "
                        "AND S.FATARIH < :E")
             .arg(satisDepo);
    // Sales before the start day lower only the opening quantity; the intake average stays as
    // purchases set it. For example, 10 bought for 200 and 4 sold before B give DM 6, DGM 10 and
    // DGT 200, so DB_TUT becomes 6 * 200 / 10 = 120.
    p << QStringLiteral("SELECT ST.STOK_NO, 0.0, 0.0, 0.0, 0.0, -L.MIKTAR, 0.0, 0.0, 0.0, L.DOVIZ_KODU "
                        "FROM V_SATIS S JOIN V_SATISAYR L ON L.SATIS_NO = S.SATIS_NO "
                        "JOIN STOK ST ON ST.STOK_KOD_NO = L.STOK_KODU "
                        "WHERE S.TIP IN ('F','R','A','E') AND L.SAT_TIP = 'P' AND (%1) AND S.FATARIH < :B")
             .arg(satisDepo);
    // Stock slips outside the service warehouse, narrowed to the picked warehouse when one is
    // given.
    const QString fisKosulu =
        QStringLiteral("FROM FISTK F JOIN FISTKAYR LF ON LF.HRKNO = F.HRKNO WHERE LF.DEPO_KODU <> :SRV") + fisDepo;
    // Slip kinds D, L and T count as intake, and F, R, U and Z as issue, each valued in its own
    // currency.
    p << QStringLiteral("SELECT LF.STOK_NO, CASE WHEN F.TIP IN ('D','L','T') THEN LF.MIKTAR ELSE 0.0 END, "
                        "CASE WHEN F.TIP IN ('D','L','T') THEN %1 ELSE 0.0 END, "
                        "CASE WHEN F.TIP IN ('F','R','U','Z') THEN LF.MIKTAR ELSE 0.0 END, "
                        "CASE WHEN F.TIP IN ('F','R','U','Z') THEN %1 ELSE 0.0 END, 0.0, 0.0, 0.0, 0.0, LF.DOVIZ_KODU ")
             .arg(fis) +
         fisKosulu + QStringLiteral(" AND F.TIP IN ('D','L','F','R','U','T','Z') AND F.TARIH") + zaman.arg(QStringLiteral("F.TARIH"));
    // Slips before the start day: intake kinds add to the opening and to its priced intake, while
    // issue kinds subtract from the opening quantity.
    p << QStringLiteral("SELECT LF.STOK_NO, 0.0, 0.0, 0.0, 0.0, CASE WHEN F.TIP IN ('D','L','T') THEN LF.MIKTAR "
                        "ELSE -LF.MIKTAR END, 0.0, CASE WHEN F.TIP IN ('D','L','T') THEN LF.MIKTAR ELSE 0.0 END, "
                        "CASE WHEN F.TIP IN ('D','L','T') THEN %1 ELSE 0.0 END, LF.DOVIZ_KODU ")
             .arg(fis) +
         fisKosulu + QStringLiteral(" AND F.TIP IN ('D','L','F','R','U','T','Z') AND F.TARIH < :B");
    // MAX(DVZ) gives one currency code per part, the largest among its lines.
    return QStringLiteral("SELECT H.STOK_NO, '' AS DEPO_KODU, SUM(H.GM) AS GM, SUM(H.GT) AS GT, SUM(H.CM) AS CM, "
                          "SUM(H.CT) AS CT, SUM(H.DM) AS DM, SUM(H.DT) AS DT, SUM(H.DGM) AS DGM, SUM(H.DGT) AS DGT, "
                          "MAX(H.DVZ) AS DVZ FROM (") +
           p.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") H GROUP BY H.STOK_NO");
}

// Part filters on the STOK card; a part number of 0 or below sets no part condition.
Kosullar stokKosullari(const MaliyetKriter& k)
{
    Kosullar c;
    if (k.stokNo > 0)
        c.esit(QStringLiteral("ST.STOK_NO"), k.stokNo);
    c.esit(QStringLiteral("ST.PAY"), k.anaGrup);
    c.esit(QStringLiteral("ST.GRUP_NO"), k.grup);
    c.esit(QStringLiteral("ST.ORJ"), k.orjinal);
    c.esit(QStringLiteral("ST.KAYNAK"), k.mensei);
    return c;
}

// `sira` empty: the rows are to be stored, not shown; they come in no
// particular order and carry of the card only its code and cost.
QVector<MaliyetSatiri> satirlariOku(const Db& db, const QString& toplam, const QVariantMap& b, const Kosullar& c,
                                    const QString& sira)
{
    // Display columns and ORDER BY are added only when a sort order is given.
    const bool gosterilecek = !sira.isEmpty();
    Query q(db, QStringLiteral("SELECT G.*, ST.STOK_KOD_NO, ") +
                    (gosterilecek ? QStringLiteral("ST.STOK_ADI_TR, ST.BIRIMI, ST.PAY, ") : QString()) +
                    QStringLiteral("ST.MALIYET_FYT_TL FROM (") + toplam +
                    QStringLiteral(") G JOIN STOK ST ON ST.STOK_NO = G.STOK_NO WHERE 1=1") + c.sql() +
                    (gosterilecek ? QStringLiteral(" ORDER BY ") + sira : QString()));
    q.bindAll(c.binds(b)).exec();
    QVector<MaliyetSatiri> out;
    // Only the currency SQL has a DVZ column, and its presence decides whether DOVIZ_KODU is read.
    const bool dovizli = q.record().indexOf(QStringLiteral("DVZ")) >= 0;
    while (q.next()) {
        MaliyetSatiri r;
        // The first ten columns come from G.* in the order the SQL builders give them; the card
        // columns are read by name.
        r.STOK_NO = q.value(0).toDouble();
        r.DEPO_KODU = q.text(1);
        Toplamlar t{q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                    q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toDouble(), q.value(9).toDouble()};
        r.STOK_KOD = q.value(QStringLiteral("STOK_KOD_NO")).toString();
        if (gosterilecek) {
            r.STOK_AD = q.value(QStringLiteral("STOK_ADI_TR")).toString();
            r.BIRIMI = q.value(QStringLiteral("BIRIMI")).toString();
            r.PAY = q.value(QStringLiteral("PAY")).toString();
        }
        r.MALIYET_FYT_TL = q.value(QStringLiteral("MALIYET_FYT_TL")).toDouble();
        if (dovizli)
            r.DOVIZ_KODU = q.value(QStringLiteral("DVZ")).toString();
        r.T_GIRMIK = t.gm;
        r.T_GIRTUT = t.gt;
        r.T_CIKMIK = t.cm;
        r.T_CIKTUT = t.ct;
        // For a ledger opening dt is 0: 6 left of 10 taken in for 100 gives DB_TUT 6 * 100 / 10 =
        // 60. For a stored opening dgm is 0, and DB_TUT is the stored value.
        r.DB_MIK = t.dm;
        // The ledger opening is valued at the average of everything taken in
        // before the start day, not at the raw intake value (issues would be
        // left out of it).
        r.DB_TUT = t.dt + (t.dgm > 0 ? t.dm * t.dgt / t.dgm : 0.0);
        // ELMIK is the net movement inside the days, without the opening.
        r.ELMIK = t.gm - t.cm;
        out << r;
    }
    return out;
}

// Ties within a part are broken by the warehouse code.
QString siralama(const MaliyetKriter& k)
{
    return k.adaGore ? QStringLiteral("ST.STOK_ADI_TR, ST.STOK_KOD_NO, G.DEPO_KODU")
                     : QStringLiteral("ST.STOK_KOD_NO, G.DEPO_KODU");
}

// (yil, 1) gives (yil - 1, 12); any other month gives the month before it in the same year.
QPair<int, int> oncekiAy(int yil, int ay) { return ay == 1 ? qMakePair(yil - 1, 12) : qMakePair(yil, ay - 1); }

// PostgreSQL lets two runs replace the same stored rows at once only one after the other.
void saklamaKilidi(const Db& db)
{
    // SHARE ROW EXCLUSIVE conflicts with itself, so a second storing run waits here until the
    // first transaction ends; other backends take no explicit lock.
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("LOCK TABLE STKAYMAL IN SHARE ROW EXCLUSIVE MODE"));
}

// The stored month's rows (every warehouse) for `ay`, with `acilis` as opening,
// in no particular order: they are written, not shown.
QVector<MaliyetSatiri> depoSatirlari(const Db& db, const SessionContext& ctx, int yil, int ay, const Acilis& acilis,
                                     bool negatifSifir, const MaliyetKatsayilari& kats)
{
    // Default criteria: no part filter, no warehouse and waybills left out. toplamSql does not
    // read the method field.
    MaliyetKriter k;
    k.yontem = MaliyetYontemi::Aylik;
    const QDate bas(yil, ay, 1);
    QVariantMap b;
    // The run is per warehouse (service folded into main) and includes the service work-order
    // issues. The end is the month's last day: one month after the first day, less a day.
    const QString sql = toplamSql(db, ctx, k, bas, bas.addMonths(1).addDays(-1), true, true, acilis, &b);
    // No conditions and no sort, because these rows are written, not shown.
    QVector<MaliyetSatiri> rows = satirlariOku(db, sql, b, Kosullar(), QString());
    for (MaliyetSatiri& r : rows)
        MaliyetHesapla(r, true, negatifSifir, kats);
    return rows;
}

// Replaces every row of month code `ayKodu` of `yil`; the values of each row must follow the order
// of `cols`.
void ayYaz(const Db& db, const QVector<MaliyetSatiri>& rows, int yil, int ayKodu, double dbdKats, bool katsYaz,
           double duz_kats)
{
    // Deleting first makes a rerun replace the month rather than add to it; the caller's
    // transaction keeps the delete and the insert together.
    db.exec(QStringLiteral("DELETE FROM STKAYMAL WHERE YIL = :Y AND AY = :A"),
            {{QStringLiteral("Y"), yil}, {QStringLiteral("A"), ayKodu}});
    QStringList cols{QStringLiteral("YIL"),     QStringLiteral("AY"),      QStringLiteral("STOK_NO"),
                     QStringLiteral("STOK_KOD"), QStringLiteral("MIKTAR"), QStringLiteral("MALIYET"),
                     QStringLiteral("DB_MIK"),  QStringLiteral("DB_TUT"),  QStringLiteral("GIR_MIK"),
                     QStringLiteral("GIR_TUT"), QStringLiteral("CIK_MIK"), QStringLiteral("CIK_TUT"),
                     QStringLiteral("DEPO_KODU")};
    if (katsYaz)
        cols << QStringLiteral("DBD_KATS");
    BatchInsert ins(db, QStringLiteral("STKAYMAL"), cols);
    for (const MaliyetSatiri& r : rows) {
        // MIKTAR and MALIYET hold the closing quantity and average cost, which a later month reads
        // back as MIKTAR * MALIYET for its opening.
        ins.value(yil).value(ayKodu).value(r.STOK_NO).value(r.STOK_KOD).value(r.KAL_MIK).value(r.ORTMALIYET);
        // The opening value is stored scaled by duz_kats, the same factor MaliyetHesapla applied
        // to it.
        ins.value(r.DB_MIK).value(r.DB_TUT * duz_kats).value(r.T_GIRMIK).value(r.T_GIRTUT).value(r.T_CIKMIK);
        ins.value(r.T_CIKTUT).value(r.DEPO_KODU);
        // DBD_KATS is written only when its column was added to `cols`.
        if (katsYaz)
            ins.value(dbdKats);
        ins.endRow();
    }
    // Writes the rows still buffered.
    ins.flush();
}

} // namespace

// Reads a summed STKAYMAL row by position: part, card code, name, unit, main group, card cost,
// then opening and in/out quantities and values. This is the column order of DuzeltilmisAy's
// query.
MaliyetSatiri ParcaToplamlari(const Query& q)
{
    MaliyetSatiri r;
    r.STOK_NO = q.value(0).toDouble();
    r.STOK_KOD = q.text(1);
    r.STOK_AD = q.text(2);
    r.BIRIMI = q.text(3);
    r.PAY = q.text(4);
    r.MALIYET_FYT_TL = q.value(5).toDouble();
    r.DB_MIK = q.value(6).toDouble();
    r.DB_TUT = q.value(7).toDouble();
    r.T_GIRMIK = q.value(8).toDouble();
    r.T_GIRTUT = q.value(9).toDouble();
    r.T_CIKMIK = q.value(10).toDouble();
    r.T_CIKTUT = q.value(11).toDouble();
    return r;
}

bool MaliyetKriter::filtreli() const
{
    // True when any part filter is set; the warehouse and the dates do not count.
    return stokNo > 0 || !anaGrup.isEmpty() || !grup.isEmpty() || !orjinal.isEmpty() || !mensei.isEmpty();
}

void MaliyetHesapla(MaliyetSatiri& r, bool ortalama, bool negatifSifir, const MaliyetKatsayilari& k)
{
    if (ortalama) {
        // Remaining quantity is opening + in - out, e.g. 6 + 4 - 5 = 5. negatifSifir clamps only
        // this figure, not the cost of sales.
        r.KAL_MIK = r.DB_MIK + r.T_GIRMIK - r.T_CIKMIK;
        if (r.KAL_MIK < 0 && negatifSifir)
            r.KAL_MIK = 0;
    }
    // Opening unit cost after the opening coefficient; 0 when there is no positive opening
    // quantity.
    r.DB_MAL = r.DB_MIK > 0 ? r.DB_TUT * k.duz_kats / r.DB_MIK : 0.0;
    r.ORTGIRTUT = r.T_GIRMIK > 0 ? r.T_GIRTUT / r.T_GIRMIK : 0.0;
    r.ORTCIKTUT = r.T_CIKMIK > 0 ? r.T_CIKTUT / r.T_CIKMIK : 0.0;
    r.KAR = 0;
    // With the card cost as basis, the intake is revalued at the card cost per unit instead of the
    // documents' values.
    r.KART_GIRTUT = k.kartMaliyeti ? r.T_GIRMIK * r.MALIYET_FYT_TL : r.T_GIRTUT;
    if (ortalama) {
        const double mik = r.T_GIRMIK + r.DB_MIK;
        // Weighted average over opening and intake. An opening of 6 worth 60 and 4 taken in worth
        // 50 give (60 + 50) / 10 = 11; 5 issued then cost 55, and the 5 left are worth 55.
        r.ORTMALIYET = mik > 0 ? (r.DB_TUT * k.duz_kats + r.KART_GIRTUT) / mik : 0.0;
        r.SATMALIYET = r.T_CIKMIK * r.ORTMALIYET;
        r.KALANTUT = r.KAL_MIK * r.ORTMALIYET;
    }
    // Without the average steps, SATMALIYET, ORTMALIYET and KALANTUT stay as the caller set them.
    // Margin is over cost: sales of 70 against a cost of 55 give KARTUT 15 and KAR about 27.3; KAR
    // stays 0 when the cost is not positive.
    r.KARTUT = r.T_CIKTUT - r.SATMALIYET;
    if (r.SATMALIYET > 0)
        r.KAR = (r.T_CIKTUT - r.SATMALIYET) / r.SATMALIYET * 100.0;
    // The closing coefficient scales the average cost and the remaining value; it is 1 except
    // where DuzeltilmisAy sets it for December.
    r.DUZ_MAL = r.ORTMALIYET * k.ds_duz;
    r.DUZ_TUT = r.KALANTUT * k.ds_duz;
}

bool KartMaliyetiEsas(const Db& db)
{
    // True only when PARAMET's first row has STK_MALIYET 1; no row gives false.
    Query q(db, QStringLiteral("SELECT STK_MALIYET FROM PARAMET"));
    q.exec();
    return q.next() && q.value(0).toInt() == 1;
}

QString MerkezDepoKodu(const Db& db, const SessionContext& ctx)
{
    // Warehouses other than the service one, in display order; when there is none, the code "1" is
    // returned.
    Query q(db, QStringLiteral("SELECT DEPO_KODU FROM DEPO WHERE DEPO_KODU <> :S ORDER BY SIRA, DEPO_KODU"));
    q.bind(QStringLiteral("S"), ctx.ServisDepoKodu).exec();
    return q.next() ? q.text(0) : QStringLiteral("1");
}

QVector<MaliyetSatiri> MaliyetAnalizi(const Db& db, const SessionContext& ctx, const MaliyetKriter& k,
                                      const std::function<void(int, int)>& adim)
{
    MaliyetKatsayilari kats;
    kats.kartMaliyeti = KartMaliyetiEsas(db);
    // FIFO runs take their own path and skip the checks below.
    if (k.yontem == MaliyetYontemi::Fifo)
        return FifoListesi(db, ctx, k, kats, adim);
    QDate bas = k.bas, son = k.son;
    Acilis acilis;
    // The monthly method ignores k.bas and k.son, and runs from the first to the last day of k.ay.
    if (k.yontem == MaliyetYontemi::Aylik) {
        if (k.ay < 1 || k.ay > 12)
            throw IslemReddi(QStringLiteral("Ay 1 ile 12 arasında olmalıdır!"));
        bas = QDate(k.yil, k.ay, 1);
        son = bas.addMonths(1).addDays(-1);
        // The month opens from the stored month before it.
        const auto [db_yil, db_ay] = oncekiAy(k.yil, k.ay);
        acilis = Acilis{false, db_yil, db_ay};
    }
    // For the yearly method both dates must be set and in order.
    if (!bas.isValid() || !son.isValid())
        throw IslemReddi(QStringLiteral("Tarih aralığını giriniz!"));
    if (son < bas)
        throw IslemReddi(QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz!"));
    QVariantMap b;
    // The currency run is taken only for the yearly method. Otherwise the run gives one row per
    // part (not per warehouse), narrowed to k.depo when one is given.
    const QString sql = k.dovizli && k.yontem == MaliyetYontemi::Yillik
                            ? dovizliToplamSql(ctx, k, &b)
                            : toplamSql(db, ctx, k, bas, son, false, k.servisHesapla, acilis, &b);
    QVector<MaliyetSatiri> rows = satirlariOku(db, sql, b, stokKosullari(k), siralama(k));
    for (MaliyetSatiri& r : rows)
        MaliyetHesapla(r, true, k.negatifSifir, kats);
    return rows;
}

void AyiSakla(const Db& db, const SessionContext& ctx, const MaliyetKriter& k)
{
    // Refusals come before the transaction, so a bad request locks and deletes nothing.
    if (k.filtreli())
        throw IslemReddi(kFiltreli);
    if (k.ay < 1 || k.ay > 12)
        throw IslemReddi(QStringLiteral("Ay 1 ile 12 arasında olmalıdır!"));
    MaliyetKatsayilari kats;
    kats.kartMaliyeti = KartMaliyetiEsas(db);
    const auto [db_yil, db_ay] = oncekiAy(k.yil, k.ay);
    // The lock is taken inside the transaction before the read, so a second storing run waits
    // until this one's rows are written.
    Transaction tr(db);
    saklamaKilidi(db);
    const QVector<MaliyetSatiri> rows =
        depoSatirlari(db, ctx, k.yil, k.ay, Acilis{false, db_yil, db_ay}, k.negatifSifir, kats);
    // Ordinary months are written with coefficient 1 and without DBD_KATS.
    ayYaz(db, rows, k.yil, k.ay, 1.0, false, 1.0);
    tr.commit();
}

void TopluHesapla(const Db& db, const SessionContext& ctx, const MaliyetKriter& k, int ilkAy, int sonAy,
                  const std::function<void(int, int)>& adim)
{
    if (k.yontem != MaliyetYontemi::Aylik)
        throw IslemReddi(QStringLiteral("Aylık yöntemi seçmelisiniz!"));
    if (k.filtreli())
        throw IslemReddi(kFiltreli);
    // Also refuses months outside 1 to 12 at either end.
    if (ilkAy < 1 || sonAy > 12 || sonAy < ilkAy)
        throw IslemReddi(QStringLiteral("Son ay ilk aydan önce olamaz!"));
    // Each month opens from the one stored before it, so they run in order;
    // a failing month leaves every stored month as it was.
    Transaction tr(db);
    // adim gets (months done, months in range) before each month: for months 3 to 5 it hears (0,
    // 3), (1, 3) and (2, 3).
    for (int ay = ilkAy; ay <= sonAy; ++ay) {
        if (adim)
            adim(ay - ilkAy, sonAy - ilkAy + 1);
        // Each pass is a full AyiSakla, which reads the month the previous pass stored.
        MaliyetKriter m = k;
        m.ay = ay;
        AyiSakla(db, ctx, m);
    }
    tr.commit();
}

void DuzeltilmisAyHazirla(const Db& db, const SessionContext& ctx, int yil, int ay, double donBasKatsayi,
                          bool negatifSifir)
{
    if (ay < 1 || ay > 12)
        throw IslemReddi(QStringLiteral("Ay 1 ile 12 arasında olmalıdır!"));
    MaliyetKatsayilari kats;
    kats.kartMaliyeti = KartMaliyetiEsas(db);
    // Only January applies the opening coefficient, to the stored December it opens from.
    if (ay == 1)
        kats.duz_kats = donBasKatsayi;
    const auto [db_yil, db_ay] = oncekiAy(yil, ay);
    // January opens from the stored December, every other month from the adjusted month before.
    const Acilis acilis{false, db_yil, ay == 1 ? db_ay : db_ay + 100};
    Transaction tr(db);
    saklamaKilidi(db);
    const QVector<MaliyetSatiri> rows = depoSatirlari(db, ctx, yil, ay, acilis, negatifSifir, kats);
    // Writes DBD_KATS, and scales the stored opening value by the same coefficient.
    ayYaz(db, rows, yil, ay + 100, kats.duz_kats, true, kats.duz_kats);
    tr.commit();
}

QVector<MaliyetSatiri> DuzeltilmisAy(const Db& db, const SessionContext&, const MaliyetKriter& k,
                                     double donIciKatsayi)
{
    MaliyetKatsayilari kats;
    kats.kartMaliyeti = KartMaliyetiEsas(db);
    // The closing coefficient applies only to December.
    if (k.ay == 12)
        kats.ds_duz = donIciKatsayi;
    // The adjusted outputs take every part of the filled groups: a part
    // number left in the analysis box does not narrow them.
    MaliyetKriter gruplar = k;
    gruplar.stokNo = 0;
    Kosullar c = stokKosullari(gruplar);
    // A warehouse narrows the stored rows, which are then summed per part over what remains.
    if (!k.depo.isEmpty())
        c.esit(QStringLiteral("M.DEPO_KODU"), k.depo);
    Query q(db, QStringLiteral("SELECT ST.STOK_NO, MAX(ST.STOK_KOD_NO), MAX(ST.STOK_ADI_TR), MAX(ST.BIRIMI), "
                               "MAX(ST.PAY), MAX(ST.MALIYET_FYT_TL), SUM(M.DB_MIK), SUM(M.DB_TUT), SUM(M.GIR_MIK), "
                               "SUM(M.GIR_TUT), SUM(M.CIK_MIK), SUM(M.CIK_TUT) FROM STKAYMAL M "
                               "JOIN STOK ST ON ST.STOK_NO = M.STOK_NO WHERE M.YIL = :Y AND M.AY = :A") +
                    c.sql() + QStringLiteral(" GROUP BY ST.STOK_NO ORDER BY MAX(ST.STOK_KOD_NO)"));
    // Month code k.ay + 100 selects the adjusted month that DuzeltilmisAyHazirla wrote.
    q.bindAll(c.binds({{QStringLiteral("Y"), k.yil}, {QStringLiteral("A"), k.ay + 100}})).exec();
    QVector<MaliyetSatiri> out;
    while (q.next()) {
        MaliyetSatiri r = ParcaToplamlari(q);
        r.ELMIK = r.T_GIRMIK - r.T_CIKMIK;
        MaliyetHesapla(r, true, k.negatifSifir, kats);
        out << r;
    }
    return out;
}

bool YilOku(const QString& text, int* yil, QString* hata)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Accepts only a whole number from 1900 to 9999 after trimming; on failure *yil is left as it
    // was.
    if (!ok || v < 1900 || v > 9999) {
        *hata = QStringLiteral("\"%1\" geçerli bir yıl değil!").arg(text.trimmed());
        return false;
    }
    *yil = v;
    return true;
}

bool SayiOku(const QString& text, double* out, QString* hata)
{
    QString t = text.trimmed();
    // Empty text is accepted as no value and returned as NaN for the caller to test.
    if (t.isEmpty()) {
        *out = std::nan("");
        return true;
    }
    // "2,5" is two and a half; a point alone is taken as the decimal point too.
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // Unparsable or non-finite results are refused, with the typed text in the message.
    if (!ok || !std::isfinite(v)) {
        *hata = QStringLiteral("\"%1\" geçerli bir sayı değil!").arg(text.trimmed());
        return false;
    }
    *out = v;
    return true;
}

} // namespace tornaly::reports
