/*
 * Computes a month's service, parts, purchase and stock figures from work orders, service
 * invoices, counter sales, purchases, stock movements and orders, and stores them as one SERRAP2
 * row per year and month. AylikRakamHesapla runs the srap2 helpers in a fixed order, each filling
 * keys of one shared QHash, and sets the labour and parts totals between them.
 * hesaplananlariDoldur then derives the figures that are never stored. AylikRakamSakla computes,
 * then inside one transaction recounts turnover, updates or inserts the row and stamps the log
 * date. The stored rows feed the monthly chart, the yearly revenue form and the list, while the
 * detail breakdowns query the documents directly.
 */
#include "reports/stock/AylikRakamlar.h"

#include "money/Money.h"
#include "sql/LogRoutines.h"
#include "sql/SqlHelpers.h"
#include "report/ListReport.h"
#include "util/DateCode.h"
#include "reports/criteria/RaporOrtak.h"

#include <QLocale>

namespace tornaly::reports {

namespace {
namespace srap2 {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The half-open month [first day, first day of the next month).
QVariantMap ayAraligi(int yil, int ay)
{
    // The keys B and S match the :B and :S placeholders every monthly query uses, with S
    // exclusive.
    return {{QStringLiteral("B"), QDate(yil, ay, 1).startOfDay()},
            {QStringLiteral("S"), NextMonthStart(yil, ay).startOfDay()}};
}

// The table number the monthly service figures stamp in the report log.
constexpr int kAylikRaporLogTablosu = 200;

// Counter-sale revenue: invoices, waybill invoices and their returns, as the
// figures have always counted them.
const QString kBankoTipleri = QStringLiteral("('F','R','A','E')");
// These are the same letters as kBankoTipleri but applied to ALIS.TIP. The stock-bearing list
// differs from them, so the urgent purchases and the other purchase columns may draw on different
// document kinds.
const QString kAlisTipleri = QStringLiteral("('F','R','A','E')");
// Purchases that carry stock: waybills and waybill invoices, with their returns.
const QString kStokluAlisTipleri = QStringLiteral("('İ','R','L','E')");

// The letter is pasted into the SQL text, not bound; every shown call passes a fixed one-letter
// literal.
QString anaGrupParcasi(const QString& kod, const QString& pay)
{
    return kod + QStringLiteral(" IN (SELECT STOK_KOD_NO FROM STOK WHERE PAY='") + pay + QStringLiteral("')");
}
// Like anaGrupParcasi, but selects labour operation codes by their KBMY letter from FRT1.
QString iscilikTuru(const QString& kod, const QString& kbmy)
{
    return kod + QStringLiteral(" IN (SELECT FRT_KODU FROM FRT1 WHERE KBMY='") + kbmy + QStringLiteral("')");
}
// Example: kosulluToplam("X", "1") gives SUM(CASE WHEN X THEN 1 ELSE 0 END), which counts the
// matching rows.
QString kosulluToplam(const QString& kosul, const QString& tutar)
{
    return QStringLiteral("SUM(CASE WHEN ") + kosul + QStringLiteral(" THEN ") + tutar + QStringLiteral(" ELSE 0 END)");
}

// A SUM over no rows comes back NULL, and a null QVariant converts to 0.
double num(const Query& q, int i) { return q.value(i).toDouble(); }

// Counts the month's uncancelled work orders by entry date. IE_TIP_4 is what the three listed
// groups leave: 10 orders with 4 B/A, 1 H and 2 G give 3. IE_TIP_8 counts orders not marked
// closed, including a null KAPANDI.
void isEmirleri(const Db& db, const QVariantMap& ay, QHash<QString, double>& d)
{
    Query q(db, QStringLiteral("SELECT SUM(CASE WHEN IE_TIP IN ('B','A') THEN 1 ELSE 0 END),"
                               " SUM(CASE WHEN IE_TIP IN ('H') THEN 1 ELSE 0 END),"
                               " SUM(CASE WHEN IE_TIP IN ('G') THEN 1 ELSE 0 END), COUNT(*),"
                               " SUM(CASE WHEN COALESCE(KAPANDI,'H')<>'E' THEN 1 ELSE 0 END)"
                               " FROM ISEMRI WHERE ARAC_GIRIS_TRH>=:B AND ARAC_GIRIS_TRH<:S"
                               " AND COALESCE(IPTAL,'H')<>'E'"));
    q.bindAll(ay).exec();
    // An aggregate without GROUP BY always yields one row, so the result of next() is not checked.
    q.next();
    d[QStringLiteral("IE_TIP_1")] = num(q, 0);
    d[QStringLiteral("IE_TIP_2")] = num(q, 1);
    d[QStringLiteral("IE_TIP_3")] = num(q, 2);
    d[QStringLiteral("IE_TPL")] = num(q, 3);
    d[QStringLiteral("IE_TIP_4")] = num(q, 3) - num(q, 0) - num(q, 1) - num(q, 2);
    d[QStringLiteral("IE_TIP_8")] = num(q, 4);
}

// Service invoice lines by invoice kind and line kind, with the oil,
// consumables and labour-kind shares of each group.
void servisFaturalari(const Db& db, const QVariantMap& ay, QHash<QString, double>& d)
{
    const QString kod = QStringLiteral("D.PI_KOD"), tut = QStringLiteral("D.GER_TUT");
    // Columns 3 to 7 are the oil-part share, the consumable-part share and the labour shares of
    // kinds M, K and B. Grouping by invoice kind and line kind gives one loop row per pair.
    Query q(db, QStringLiteral("SELECT F.FAT_TUR, D.PARCA_ISCILIK, SUM(D.GER_TUT), ") +
                    kosulluToplam(anaGrupParcasi(kod, QStringLiteral("Y")), tut) + QStringLiteral(", ") +
                    kosulluToplam(anaGrupParcasi(kod, QStringLiteral("S")), tut) + QStringLiteral(", ") +
                    kosulluToplam(iscilikTuru(kod, QStringLiteral("M")), tut) + QStringLiteral(", ") +
                    kosulluToplam(iscilikTuru(kod, QStringLiteral("K")), tut) + QStringLiteral(", ") +
                    kosulluToplam(iscilikTuru(kod, QStringLiteral("B")), tut) +
                    QStringLiteral(" FROM SERFAT F INNER JOIN SERFATDT D ON (D.SATIS_NO=F.SATIS_NO)"
                                   " WHERE F.TARIH>=:B AND F.TARIH<:S GROUP BY F.FAT_TUR, D.PARCA_ISCILIK"));
    q.bindAll(ay).exec();
    double iscilik = 0;
    while (q.next()) {
        // Both values are trimmed so padded fixed-width codes still compare equal to the letters.
        const QString tur = q.text(0).trimmed(), pi = q.text(1).trimmed();
        const double t = num(q, 2);
        // A labour line of an invoice kind other than I, E or G adds to no revenue key, but it
        // still counts in iscilik and the labour-kind shares.
        if (pi == QLatin1String("I")) {
            if (tur == QLatin1String("I"))
                d[QStringLiteral("IG_MEK_ATL")] += t;
            else if (tur == QLatin1String("E"))
                d[QStringLiteral("IG_KB_ATL")] += t;
            else if (tur == QLatin1String("G"))
                d[QStringLiteral("IG_GAR")] += t;
            // iscilik collects labour lines of every invoice kind; it only feeds GENEL_04 below.
            iscilik += t;
            d[QStringLiteral("GENEL_01")] += num(q, 5);
            d[QStringLiteral("GENEL_02")] += num(q, 6);
            d[QStringLiteral("GENEL_03")] += num(q, 7);
        } else if (pi == QLatin1String("P")) {
            if (tur == QLatin1String("I"))
                d[QStringLiteral("PG_MEK_ATL")] += t;
            else if (tur == QLatin1String("E"))
                d[QStringLiteral("PG_KB_ATL")] += t;
            else if (tur == QLatin1String("G"))
                d[QStringLiteral("PG_GAR")] += t;
            // += is needed here because bankoSatislari later adds the counter sales' oil and
            // consumable shares to these same keys.
            d[QStringLiteral("PG_YAG")] += num(q, 3);
            d[QStringLiteral("PG_SARF")] += num(q, 4);
        }
    }
    // GENEL_04 is labour not of kind M, K or B. Example: 1000 labour with 500 M, 200 K and 100 B
    // gives 200.
    d[QStringLiteral("GENEL_04")] =
        iscilik - d[QStringLiteral("GENEL_01")] - d[QStringLiteral("GENEL_02")] - d[QStringLiteral("GENEL_03")];
}

void bankoSatislari(const Db& db, const QVariantMap& ay, QHash<QString, double>& d)
{
    const QString kod = QStringLiteral("A.STOK_KODU"), tut = QStringLiteral("A.GER_TUT");
    // The CASE puts premium-kind sales (TIP M) in group M and the listed counter kinds in B. GROUP
    // BY 1 groups by that first select column.
    Query q(db, QStringLiteral("SELECT CASE WHEN S.TIP='M' THEN 'M' ELSE 'B' END, A.SAT_TIP, SUM(A.GER_TUT), ") +
                    kosulluToplam(anaGrupParcasi(kod, QStringLiteral("Y")), tut) + QStringLiteral(", ") +
                    kosulluToplam(anaGrupParcasi(kod, QStringLiteral("S")), tut) +
                    QStringLiteral(" FROM SATIS S INNER JOIN SATISAYR A ON (A.SATIS_NO=S.SATIS_NO)"
                                   " WHERE S.FATARIH>=:B AND S.FATARIH<:S AND (S.TIP IN ") +
                    kBankoTipleri + QStringLiteral(" OR S.TIP='M') GROUP BY 1, A.SAT_TIP"));
    q.bindAll(ay).exec();
    while (q.next()) {
        // The first value comes from the CASE as exactly M or B, so only the sale-line kind needs
        // trimming.
        const QString tip = q.text(0), sat = q.text(1).trimmed();
        const double t = num(q, 2);
        // In group M only labour lines count, as PRIM_FAT; its part lines add to nothing.
        if (tip == QLatin1String("M")) {
            if (sat == QLatin1String("I"))
                d[QStringLiteral("PRIM_FAT")] += t;
        } else if (sat == QLatin1String("I")) {
            d[QStringLiteral("YD_F2")] += t;
        } else if (sat == QLatin1String("P") || sat == QLatin1String("F")) {
            // Counter part lines of kind P or F become PG_DIGER, and their oil and consumable
            // shares are added on top of the service invoices' shares.
            d[QStringLiteral("PG_DIGER")] += t;
            d[QStringLiteral("PG_YAG")] += num(q, 3);
            d[QStringLiteral("PG_SARF")] += num(q, 4);
        }
    }
}

QString yetkiliTedarikci(const Db& db)
{
    // MAX yields a single code even when FIRKIM holds several rows; that code is taken as the
    // supplier in alislar.
    Query q(db, QStringLiteral("SELECT MAX(TED_CKOD) FROM FIRKIM"));
    q.exec();
    return q.next() ? q.text(0).trimmed() : QString();
}

// The eight columns are, in order: urgent amount and line count from the supplier, all-kind amount
// and line count from the supplier, other suppliers' oil and consumables, and the overall amount
// and line count. Example: supplier total 5000 with 1200 urgent gives PA_STOK 3800. With 8000
// overall, PA_DIGER is 8000 − 3800 − 1200 = 3000.
void alislar(const Db& db, const QVariantMap& ay, QHash<QString, double>& d)
{
    QVariantMap b = ay;
    b.insert(QStringLiteral("TED"), yetkiliTedarikci(db));
    // COALESCE makes a purchase with no account count as another supplier's; a plain <> would drop
    // NULL rows from that sum.
    const QString ted = QStringLiteral("A.CARIKOD=:TED"), diger = QStringLiteral("COALESCE(A.CARIKOD,'')<>:TED");
    // A purchase line counts as urgent only when its order is an A-kind order in VERSIPMA.
    const QString acil = QStringLiteral("A.TIP IN ") + kStokluAlisTipleri + QStringLiteral(" AND ") + ted +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM VERSIPMA V WHERE V.SIPARIS_NO=L.SIP_NO AND V.SIPARIS_TURU='A')");
    const QString alis = QStringLiteral("A.TIP IN ") + kAlisTipleri;
    const QString tut = QStringLiteral("L.GER_TUT"), bir = QStringLiteral("1");
    Query q(db, QStringLiteral("SELECT ") + kosulluToplam(acil, tut) + QStringLiteral(", ") + kosulluToplam(acil, bir) +
                    QStringLiteral(", ") + kosulluToplam(alis + QStringLiteral(" AND ") + ted, tut) +
                    QStringLiteral(", ") + kosulluToplam(alis + QStringLiteral(" AND ") + ted, bir) +
                    QStringLiteral(", ") +
                    kosulluToplam(alis + QStringLiteral(" AND ") + diger + QStringLiteral(" AND ") +
                                      anaGrupParcasi(QStringLiteral("L.STOK_KODU"), QStringLiteral("Y")),
                                  tut) +
                    QStringLiteral(", ") +
                    kosulluToplam(alis + QStringLiteral(" AND ") + diger + QStringLiteral(" AND ") +
                                      anaGrupParcasi(QStringLiteral("L.STOK_KODU"), QStringLiteral("S")),
                                  tut) +
                    QStringLiteral(", ") + kosulluToplam(alis, tut) + QStringLiteral(", ") + kosulluToplam(alis, bir) +
                    QStringLiteral(" FROM ALIS A INNER JOIN ALISAYR L ON (L.ALIS_NO=A.ALIS_NO)"
                                   " WHERE A.FATARIH>=:B AND A.FATARIH<:S AND L.SAT_TIP<>'I'"));
    // b carries the month bounds plus :TED, the supplier code.
    q.bindAll(b).exec();
    q.next();
    d[QStringLiteral("PA_ACIL")] = num(q, 0);
    d[QStringLiteral("YD_I1")] = num(q, 1);
    d[QStringLiteral("PA_STOK")] = num(q, 2) - num(q, 0);
    d[QStringLiteral("YD_I2")] = num(q, 3) - num(q, 1);
    d[QStringLiteral("PA_YAG")] = num(q, 4);
    d[QStringLiteral("PA_SARF")] = num(q, 5);
    d[QStringLiteral("PA_TPL")] = num(q, 6);
    d[QStringLiteral("YD_I3")] = num(q, 7);
    d[QStringLiteral("PA_DIGER")] = num(q, 6) - d[QStringLiteral("PA_STOK")] - num(q, 0);
}

// The parts in stock before the next month starts and their value at the
// unit cost of their openings and stock-bearing purchases; the server sums.
void ayTasiStoku(const Db& db, int yil, int ay, QHash<QString, double>& d)
{
    // The start of the next month bounds every movement, so the balance is the one at the end of
    // the given month. The same instant is bound under three names because each placeholder
    // appears once in the text.
    const QDateTime t = NextMonthStart(yil, ay).startOfDay();
    // Only items whose stock in exceeds stock out are counted. The unit cost is a weighted average
    // over opening movements (TIP D) and stock-bearing purchases: 10 opened at 5 plus 10 bought
    // for 70 gives 120 / 20 = 6, so a balance of 4 is worth 24. An item without cost rows is still
    // counted, but it is valued at 0.
    Query q(db, QStringLiteral("SELECT COUNT(*), SUM(B.BAKIYE*COALESCE(M.BIRIM,0)) FROM"
                               " (SELECT STOK_NO, SUM(COALESCE(GIRMIK,0))-SUM(COALESCE(CIKMIK,0)) AS BAKIYE"
                               "  FROM DEPOHRK WHERE TARIH<:T1 GROUP BY STOK_NO"
                               "  HAVING SUM(COALESCE(GIRMIK,0))>SUM(COALESCE(CIKMIK,0))) B"
                               " LEFT OUTER JOIN"
                               " (SELECT G.STOK_NO, CASE WHEN SUM(G.MIK)>0 AND SUM(G.TUT)>0 THEN SUM(G.TUT)/SUM(G.MIK)"
                               "  ELSE 0 END AS BIRIM FROM"
                               "  (SELECT STOK_NO, GIRMIK AS MIK, FIYAT*GIRMIK AS TUT FROM DEPOHRK"
                               "   WHERE TIP='D' AND TARIH<:T2"
                               "   UNION ALL SELECT L.STOK_NO, L.MIKTAR, L.GER_TUT FROM ALIS A"
                               "   INNER JOIN ALISAYR L ON (L.ALIS_NO=A.ALIS_NO)"
                               "   WHERE A.TIP IN ") +
                    kStokluAlisTipleri +
                    QStringLiteral(" AND A.FATARIH<:T3) G GROUP BY G.STOK_NO) M ON (M.STOK_NO=B.STOK_NO)"));
    q.bindAll({{QStringLiteral("T1"), t}, {QStringLiteral("T2"), t}, {QStringLiteral("T3"), t}}).exec();
    q.next();
    d[QStringLiteral("YP_STK_KALEM")] = num(q, 0);
    d[QStringLiteral("STK_TUT")] = num(q, 1);
}

// For urgent (A) and stock (S) orders, gives the share of order lines with a back-order, counting
// joined line rows. Example: 20 urgent lines with 5 back-ordered gives 0.25. A kind with no lines
// gives 0 instead of dividing by zero.
void bulunma(const Db& db, const QVariantMap& ay, QHash<QString, double>& d)
{
    Query q(db, QStringLiteral("SELECT SUM(CASE WHEN V.SIPARIS_TURU='A' THEN 1 ELSE 0 END),"
                               " SUM(CASE WHEN V.SIPARIS_TURU='A' AND D.BACK_ORDER>0 THEN 1 ELSE 0 END),"
                               " SUM(CASE WHEN V.SIPARIS_TURU='S' THEN 1 ELSE 0 END),"
                               " SUM(CASE WHEN V.SIPARIS_TURU='S' AND D.BACK_ORDER>0 THEN 1 ELSE 0 END)"
                               " FROM VERSIPMA V INNER JOIN VERSIPDE D ON (D.SIP_NO=V.SIPARIS_NO)"
                               " WHERE V.SIPARIS_TRH>=:B AND V.SIPARIS_TRH<:S"));
    q.bindAll(ay).exec();
    q.next();
    d[QStringLiteral("BUL_ACL_SIP")] = num(q, 0) > 0 ? num(q, 1) / num(q, 0) : 0.0;
    d[QStringLiteral("BUL_STK_SIP")] = num(q, 2) > 0 ? num(q, 3) / num(q, 2) : 0.0;
}

// Stock turnover over this month and the two stored months before it.
double stokDevri(const Db& db, int yil, int ay, double stkTut, double pgTpl)
{
    // addMonths crosses the year boundary, so January also looks back to November and December of
    // the year before.
    const QDate a1 = QDate(yil, ay, 1).addMonths(-1), a2 = QDate(yil, ay, 1).addMonths(-2);
    Query q(db, QStringLiteral("SELECT SUM(COALESCE(STK_TUT,0)), SUM(COALESCE(PG_TPL,0)) FROM SERRAP2"
                               " WHERE (YIL=:Y1 AND AY=:A1) OR (YIL=:Y2 AND AY=:A2)"));
    q.bindAll({{QStringLiteral("Y1"), a1.year()},
               {QStringLiteral("A1"), a1.month()},
               {QStringLiteral("Y2"), a2.year()},
               {QStringLiteral("A2"), a2.month()}})
        .exec();
    // This month's figures come from the arguments, not from a stored row; months missing from
    // SERRAP2 add nothing.
    double s = stkTut, p = pgTpl;
    if (q.next()) {
        s += num(q, 0);
        p += num(q, 1);
    }
    // The three months' parts revenue is annualised over their summed stock value. Example: 30000
    // revenue against 90000 stock gives 30000 × 12 / 90000 = 4. With no stock value the result is
    // 0.
    return s > 0 ? p * 12 / s : 0.0;
}

} // namespace srap2
} // namespace

void AylikRakamlar::hesaplananlariDoldur()
{
    // A missing key reads as 0, so derived figures still compute when a stored column was NULL.
    const auto v = [this](const char* k) { return deger.value(QString::fromLatin1(k)); };
    // This total includes premium invoices; the yearly form and the list overwrite it without
    // them.
    deger[QStringLiteral("SG_TPL")] = v("IG_TPL") + v("PG_TPL") + v("PRIM_FAT");
    deger[QStringLiteral("PA_TedTop")] = v("PA_ACIL") + v("PA_STOK");
    deger[QStringLiteral("PA_TedTopKalem")] = v("YD_I1") + v("YD_I2");
    // The purchase line count not from the supplier is the overall count minus the supplier's
    // urgent and stock counts.
    deger[QStringLiteral("PA_DigerKalem")] = v("YD_I3") - v("YD_I1") - v("YD_I2");
    deger[QStringLiteral("PA_TedDisiDiger")] = v("PA_DIGER") - v("PA_YAG") - v("PA_SARF");
    deger[QStringLiteral("PG_DigerParca")] = v("PG_TPL") - v("PG_YAG") - v("PG_SARF");
    deger[QStringLiteral("IE_KAPA")] = v("IE_TPL") - v("IE_TIP_8");
}

// These are the stored SERRAP2 columns. Each name is pasted into SQL as a column and bind name, so
// each must be a real column of that table.
const QStringList& AylikHesapKolonlari()
{
    static const QStringList k{
        "IE_TIP_1",   "IE_TIP_2", "IE_TIP_3", "IE_TIP_4", "IE_TIP_8", "IE_TPL",   "IG_MEK_ATL",   "IG_KB_ATL",
        "IG_GAR",     "YD_F2",    "IG_TPL",   "PG_MEK_ATL", "PG_KB_ATL", "PG_GAR", "PG_DIGER",     "PG_TPL",
        "PG_YAG",     "PG_SARF",  "PRIM_FAT", "GENEL_01", "GENEL_02", "GENEL_03", "GENEL_04",     "PA_ACIL",
        "YD_I1",      "PA_STOK",  "YD_I2",    "PA_YAG",   "PA_SARF",  "PA_TPL",   "YD_I3",        "PA_DIGER",
        "YP_STK_KALEM", "STK_TUT", "STK_DEVIR", "BUL_ACL_SIP", "BUL_STK_SIP"};
    return k;
}

std::optional<AylikRakamlar> AylikRakamOku(const Db& db, int yil, int ay)
{
    // Columns are looked up by name, so SELECT * works whatever their order. A NULL column is left
    // out of deger and later reads as 0.
    Query q(db, QStringLiteral("SELECT * FROM SERRAP2 WHERE YIL=:Y AND AY=:A"));
    q.bindAll({{QStringLiteral("Y"), yil}, {QStringLiteral("A"), ay}}).exec();
    // A month that was never stored gives nullopt rather than a row of zeros.
    if (!q.next())
        return std::nullopt;
    AylikRakamlar r;
    r.yil = yil;
    r.ay = ay;
    for (const QString& k : AylikHesapKolonlari())
        if (!q.isNull(k))
            r.deger.insert(k, q.num(k));
    r.hesaplananlariDoldur();
    return r;
}

AylikRakamlar AylikRakamHesapla(const Db& db, int yil, int ay, const AylikAdim& adim)
{
    using namespace srap2;
    AylikRakamlar r;
    r.yil = yil;
    r.ay = ay;
    // Every stored key starts at 0 so the += steps and a helper that leaves a key unset still find
    // a value.
    for (const QString& k : AylikHesapKolonlari())
        r.deger.insert(k, 0.0);
    const QVariantMap aralik = ayAraligi(yil, ay);
    // The progress callback may be empty; steps report 1 to 6 here, and AylikRakamSakla reports
    // the last step after its commit.
    const auto adimAt = [&adim](int n) {
        if (adim)
            adim(n);
    };
    isEmirleri(db, aralik, r.deger);
    adimAt(1);
    servisFaturalari(db, aralik, r.deger);
    adimAt(2);
    bankoSatislari(db, aralik, r.deger);
    adimAt(3);
    const auto v = [&r](const char* k) { return r.deger.value(QString::fromLatin1(k)); };
    // These two totals must come after bankoSatislari, which supplies YD_F2 and PG_DIGER, and
    // before stokDevri, which reads PG_TPL.
    r.deger[QStringLiteral("IG_TPL")] = v("IG_MEK_ATL") + v("IG_KB_ATL") + v("IG_GAR") + v("YD_F2");
    r.deger[QStringLiteral("PG_TPL")] = v("PG_MEK_ATL") + v("PG_KB_ATL") + v("PG_GAR") + v("PG_DIGER");
    alislar(db, aralik, r.deger);
    adimAt(4);
    ayTasiStoku(db, yil, ay, r.deger);
    adimAt(5);
    bulunma(db, aralik, r.deger);
    adimAt(6);
    // The two previous months are read from SERRAP2, so they count only if they were stored first.
    r.deger[QStringLiteral("STK_DEVIR")] = stokDevri(db, yil, ay, v("STK_TUT"), v("PG_TPL"));
    r.hesaplananlariDoldur();
    return r;
}

AylikRakamlar AylikRakamSakla(const Db& db, int yil, int ay, const AylikAdim& adim)
{
    // The documents are summed before the write starts, so the row is locked
    // only while it is written; the turnover reads the stored months again
    // inside the transaction.
    AylikRakamlar r = AylikRakamHesapla(db, yil, ay, adim);
    const QStringList& kolonlar = AylikHesapKolonlari();
    // b collects every column's value plus YIL and AY, serving both the UPDATE and the INSERT.
    QVariantMap b{{QStringLiteral("YIL"), yil}, {QStringLiteral("AY"), ay}};
    QStringList atamalar, adlar, yerler;
    for (const QString& k : kolonlar) {
        atamalar << k + QStringLiteral("=:") + k;
        adlar << k;
        yerler << QStringLiteral(":") + k;
    }
    Transaction tx(db);
    r.deger[QStringLiteral("STK_DEVIR")] = srap2::stokDevri(db, yil, ay, r["STK_TUT"], r["PG_TPL"]);
    for (const QString& k : kolonlar)
        b.insert(k, r.deger.value(k));
    Query u(db, QStringLiteral("UPDATE SERRAP2 SET ") + atamalar.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE YIL=:YIL AND AY=:AY"));
    u.bindAll(b).exec();
    // No row changed means the month has no stored row yet, so the same values are inserted
    // instead.
    if (u.rowsAffected() == 0)
        db.exec(QStringLiteral("INSERT INTO SERRAP2 (YIL, AY, ") + adlar.join(QStringLiteral(", ")) +
                    QStringLiteral(") VALUES (:YIL, :AY, ") + yerler.join(QStringLiteral(", ")) + QStringLiteral(")"),
                b);
    // The report log's date of these figures (table 200), with the store.
    SP_SET_LOGDATE(db, srap2::kAylikRaporLogTablosu, ServerNow(db));
    tx.commit();
    // The final step is reported only after the commit succeeds.
    if (adim)
        adim(AylikAdimSayisi);
    return r;
}

const QList<AylikGrafikAlani>& AylikGrafikAlanlari()
{
    using srap2::S;
    // Some fields are SQL expressions aliased TPLM; AylikGrafik pastes the field into its SELECT
    // and reads the value by position, so the alias is never looked up.
    static const QList<AylikGrafikAlani> a{
        {QStringLiteral("IE_TIP_1"), S("Mekanik İ.E. Sayısı")},
        {QStringLiteral("IE_TIP_2"), S("Ekspertiz İ.E Sayısı")},
        {QStringLiteral("IE_TIP_3"), S("Garanti İ.E Sayısı")},
        {QStringLiteral("IE_TIP_4"), S("Diğer İ.E Sayısı")},
        {QStringLiteral("IE_TPL"), S("İşemri Sayısı Toplam")},
        {QStringLiteral("IG_MEK_ATL"), S("İşemri İşçilik Geliri")},
        {QStringLiteral("IG_KB_ATL"), S("Ekspertiz İşçilik Geliri")},
        {QStringLiteral("IG_GAR"), S("Garanti İşçilik Geliri")},
        {QStringLiteral("YD_F2"), S("Banko İşçilik Geliri")},
        {QStringLiteral("IG_TPL"), S("Toplam İşçilik Geliri")},
        {QStringLiteral("PG_MEK_ATL"), S("İşemri Parça Geliri")},
        {QStringLiteral("PG_KB_ATL"), S("Ekspertiz Parça Geliri")},
        {QStringLiteral("PG_GAR"), S("Garanti Par. Geliri")},
        {QStringLiteral("PG_DIGER"), S("Banko Parça Geliri")},
        {QStringLiteral("PG_TPL"), S("Toplam Parça Geliri")},
        {QStringLiteral("IG_TPL+PG_TPL AS TPLM"), S("Toplam Servis Geliri")},
        {QStringLiteral("PG_YAG"), S("Yağ Geliri")},
        {QStringLiteral("PG_SARF"), S("Sarf Malzeme Geliri")},
        {QStringLiteral("PG_TPL-PG_YAG-PG_SARF AS TPLM"), S("Diğer Parça Gelirleri")},
        {QStringLiteral("PRIM_FAT"), S("Servis Prim Fatura Toplamı")},
        {QStringLiteral("GENEL_01"), S("Mekanik İşçilik Geliri")},
        {QStringLiteral("GENEL_02"), S("Kaporta İşçilik Geliri")},
        {QStringLiteral("GENEL_03"), S("Boya İşçilik Geliri")},
        {QStringLiteral("GENEL_04"), S("Diğer İşçilik Geliri")},
        {QStringLiteral("PA_ACIL"), S("Yet.Ted.Parça Alış (Acil)")},
        {QStringLiteral("PA_STOK"), S("Yet.Ted.Parça Alış (Stok)")},
        {QStringLiteral("PA_ACIL+PA_STOK AS TPLM"), S("Yet.Ted.Toplam Alış")},
        {QStringLiteral("PA_DIGER"), S("Yet.Ted. Dışı Parça Alış")},
        {QStringLiteral("PA_YAG"), S("Yet.Ted. Dışı Yağ Alımı")},
        {QStringLiteral("PA_SARF"), S("Yet.Ted. Dışı Sarf Malzeme Alımı")},
        {QStringLiteral("PA_DIGER-PA_YAG-PA_SARF AS TPLM"), S("Yet.Ted. Dışı Diğer Parça Alımları")},
        {QStringLiteral("PA_TPL"), S("Toplam Parça Alış")},
        {QStringLiteral("YP_STK_KALEM"), S("Yedek Parça Kalem")},
        {QStringLiteral("STK_TUT"), S("Aylık Stok Tutarı")},
        {QStringLiteral("STK_DEVIR"), S("Stok Devir Oranı")},
        {QStringLiteral("BUL_STK_SIP"), S("Parça Bulunma (Stok Sip)")},
        {QStringLiteral("BUL_ACL_SIP"), S("Parça Bulunma (Acil Sip)")}};
    return a;
}

report::ChartSpec AylikGrafik(const Db& db, int yil, const AylikGrafikAlani& alan)
{
    // The field comes from the fixed table above, never from typed text.
    QList<double> v(12, 0.0);
    Query q(db, QStringLiteral("SELECT AY, ") + alan.alan + QStringLiteral(" FROM SERRAP2 WHERE YIL=:Y ORDER BY AY"));
    q.bindAll({{QStringLiteral("Y"), yil}}).exec();
    while (q.next()) {
        const int ay = q.value(0).toInt();
        if (ay >= 1 && ay <= 12)
            v[ay - 1] = q.value(1).toDouble();
    }
    report::ChartSpec c;
    c.kind = report::ChartSpec::Bar;
    c.title = QStringLiteral("Aylara Göre ") + alan.baslik + QStringLiteral(" Grafiği");
    // The twelve labels line up with v, index 0 being month 1.
    c.categories = {srap2::S("Ocak"),  srap2::S("Şubat"), srap2::S("Mart"),  srap2::S("Nisan"),
                    srap2::S("Mayıs"), srap2::S("Haziran"), srap2::S("Temmuz"), srap2::S("Ağus."),
                    srap2::S("Eylül"), srap2::S("Ekim"),  srap2::S("Kasım"), srap2::S("Aralık")};
    c.series = {{alan.baslik, v}};
    c.valueFormat = QStringLiteral("#,#");
    return c;
}

namespace {
namespace srap2 {

struct DetayTuru {
    // The null-letter entry must stay last: detayTopla never compares against it and uses its
    // index for every unmatched letter.
    const char* harf; // null: no kind given
    const char* baslik;
};
const QList<DetayTuru> kIscilikTurleri{{"K", "KAPORTA"},     {"B", "BOYA"},           {"M", "MEKANIK"},
                                       {"I", "DIS ISCILIK"}, {"Y", "YOL YARDIM"},     {"H", "HIZMET  MASRAF"},
                                       {"D", "DIGER"},       {nullptr, "TANIMSIZ"}};
const QList<DetayTuru> kParcaTurleri{{"P", "YEDEK PARÇA"}, {"A", "AKSESUAR"}, {"Y", "YAĞ"},   {"S", "SARF MALZEME"},
                                     {"2", "İKİNCİ EL"},   {"L", "ALET"},     {"T", "LASTİK"}, {"D", "DİĞER"},
                                     {nullptr, "TANIMSIZ"}};

// The revenue lines of one source summed by the labour kind of their labour
// operation, or by the main group of their part; lines whose code is neither
// are not counted.
AylikDetay detayTopla(const Db& db, int yil, int ay, DetayKaynagi kaynak, bool iscilik)
{
    // The row is chosen by iscilik and the column by int(kaynak), so each DetayKaynagi value must
    // index its own title here.
    static const char* const basliklar[2][4] = {
        {"İŞEMRİ FATURA PARÇA GELİRİ", "EKSPERTİZ FATURA PARÇA GELİRİ", "GARANTİ FATURA PARÇA GELİRİ",
         "BANKO FATURA PARÇA GELİRİ"},
        {"İŞEMRİ FATURA İŞÇİLİKLERİ", "EKSPERTİZ FATURA İŞÇİLİKLERİ", "GARANTİ FATURA İŞÇİLİKLERİ",
         "BANKO FATURA İŞÇİLİKLERİ"}};
    const QList<DetayTuru>& turler = iscilik ? kIscilikTurleri : kParcaTurleri;
    const bool banko = kaynak == DetayKaynagi::Banko;
    // Counter sales keep their code in SATISAYR.STOK_KODU, and service invoices in
    // SERFATDT.PI_KOD.
    const QString kod = banko ? QStringLiteral("A.STOK_KODU") : QStringLiteral("D.PI_KOD");
    const QString tur = iscilik ? QStringLiteral("K.KBMY") : QStringLiteral("K.PAY");
    const QString kart = iscilik ? QStringLiteral(" INNER JOIN FRT1 K ON (K.FRT_KODU=%1)").arg(kod)
                                 : QStringLiteral(" INNER JOIN STOK K ON (K.STOK_KOD_NO=%1)").arg(kod);
    const QString harf = iscilik ? QStringLiteral("'I'") : QStringLiteral("'P'");
    QVariantMap b = ayAraligi(yil, ay);
    QString sql;
    if (banko) {
        sql = QStringLiteral("SELECT ") + tur +
              QStringLiteral(", SUM(A.GER_TUT) FROM SATIS S INNER JOIN SATISAYR A ON (A.SATIS_NO=S.SATIS_NO)") + kart +
              QStringLiteral(" WHERE A.SAT_TIP=") + harf + QStringLiteral(" AND S.TIP IN ") + kBankoTipleri +
              QStringLiteral(" AND S.FATARIH>=:B AND S.FATARIH<:S GROUP BY ") + tur;
    } else {
        // Service invoice kind per source: IsEmri bills kind I, Ekspertiz E, and any other
        // non-counter source G.
        b.insert(QStringLiteral("TUR"), kaynak == DetayKaynagi::IsEmri      ? QStringLiteral("I")
                                        : kaynak == DetayKaynagi::Ekspertiz ? QStringLiteral("E")
                                                                            : QStringLiteral("G"));
        sql = QStringLiteral("SELECT ") + tur +
              QStringLiteral(", SUM(D.GER_TUT) FROM SERFAT S INNER JOIN SERFATDT D ON (D.SATIS_NO=S.SATIS_NO)") + kart +
              QStringLiteral(" WHERE D.PARCA_ISCILIK=") + harf +
              QStringLiteral(" AND S.FAT_TUR=:TUR AND S.TARIH>=:B AND S.TARIH<:S GROUP BY ") + tur;
    }
    AylikDetay d;
    d.BASLIK = S(basliklar[iscilik ? 1 : 0][int(kaynak)]);
    for (const DetayTuru& t : turler)
        d.basliklar << S(t.baslik);
    d.basliklar << QStringLiteral("TOPLAM");
    const int n = int(turler.size());
    // There is one slot per kind, and the extra last slot holds TOPLAM.
    d.tutarlar = QVector<double>(n + 1, 0.0);
    Query q(db, sql);
    q.bindAll(b).exec();
    while (q.next()) {
        const QString h = q.text(0).trimmed();
        const double t = q.value(1).toDouble();
        // Example with parts: letter Y lands in slot 2; an unknown letter or a NULL group, which
        // trims to empty, lands in the TANIMSIZ slot.
        int i = n - 1; // a letter of no listed kind counts as undefined
        for (int k = 0; k < n - 1; ++k)
            if (h == QLatin1String(turler[k].harf))
                i = k;
        d.tutarlar[i] += t;
        // The total includes the undefined slot, so it equals the sum of all matched lines.
        d.tutarlar[n] += t;
    }
    return d;
}

} // namespace srap2
} // namespace

AylikDetay IscilikDetayi(const Db& db, int yil, int ay, DetayKaynagi kaynak)
{
    return srap2::detayTopla(db, yil, ay, kaynak, true);
}

AylikDetay ParcaDetayi(const Db& db, int yil, int ay, DetayKaynagi kaynak)
{
    return srap2::detayTopla(db, yil, ay, kaynak, false);
}

report::Report AylikDetayRaporu(const AylikDetay& detay, const QString& firma)
{
    // The report is a single record: BASLIK plus fields T0, T1 and so on, one per heading, each
    // shown as a money column.
    QStringList alanlar{QStringLiteral("BASLIK")};
    QVector<QVariant> satir{detay.BASLIK};
    for (int i = 0; i < detay.basliklar.size(); ++i) {
        alanlar << QStringLiteral("T%1").arg(i);
        satir << detay.tutarlar.value(i);
    }
    report::ListReportBuilder b(detay.BASLIK);
    b.company(firma).landscape().name(QStringLiteral("QRDetay"));
    b.source(report::RecordsSource(alanlar, {satir}));
    for (int i = 0; i < detay.basliklar.size(); ++i)
        b.money(alanlar[i + 1], detay.basliklar[i], 28, false);
    report::Report r = b.build();
    // The page is set to Letter after build, so this overrides whatever page size the builder
    // chose.
    r.page.paperId = QPageSize::Letter;
    r.page.sizeMm = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
    return r;
}

QString ServisGelirYiliSql()
{
    // The yearly form's revenue leaves the premium invoices out.
    return QStringLiteral("SELECT A.AYNO, A.AYADI, S.*, S.IG_TPL + S.PG_TPL AS SG_TPL FROM AYLAR A "
                          "LEFT OUTER JOIN SERRAP2 S ON (S.AY=A.AYNO AND S.YIL=:Y) ORDER BY A.AYNO");
}

QVector<ServisGelirSatiri> ServisGelirYili(const Db& db, int yil)
{
    QVector<ServisGelirSatiri> out;
    Query q(db, ServisGelirYiliSql());
    q.bindAll({{QStringLiteral("Y"), yil}}).exec();
    while (q.next()) {
        ServisGelirSatiri s;
        s.AYNO = q.value(0).toInt();
        s.AYADI = q.text(1);
        // A NULL YIL means no stored row for that month, so rakam stays empty and the form shows
        // blank cells.
        if (!q.isNull(QStringLiteral("YIL"))) {
            AylikRakamlar r;
            r.yil = yil;
            r.ay = s.AYNO;
            for (const QString& k : AylikHesapKolonlari())
                if (!q.isNull(k))
                    r.deger.insert(k, q.num(k));
            r.hesaplananlariDoldur();
            // The yearly form's revenue leaves the premium invoices out.
            r.deger[QStringLiteral("SG_TPL")] = r["IG_TPL"] + r["PG_TPL"];
            s.rakam = r;
        }
        out << s;
    }
    return out;
}

report::Report ServisGelirRaporu(const QVector<ServisGelirSatiri>& satirlar, int yil, const QString& bayiKodu,
                                 const QString& bayiAdi)
{
    using srap2::S;
    static const QList<QPair<QString, QString>> kolonlar{
        {QStringLiteral("IE_TPL"), S("Tpl.ie.")},           {QStringLiteral("IG_MEK_ATL"), S("İ.E.İşç.Ciro")},
        {QStringLiteral("IG_KB_ATL"), S("Exp.İşç.Ciro")},  {QStringLiteral("IG_GAR"), S("Gar.İşç.Ciro")},
        {QStringLiteral("YD_F2"), S("Bnk.İşç.Ciro")},      {QStringLiteral("PG_MEK_ATL"), S("İ.E.Par.Ciro")},
        {QStringLiteral("PG_KB_ATL"), S("Exp.Par.Ciro")},  {QStringLiteral("PG_GAR"), S("Gar.Par.Ciro")},
        {QStringLiteral("PG_DIGER"), S("Bnk.Par.Ciro")},   {QStringLiteral("PG_YAG"), S("Yağ Ciro")},
        {QStringLiteral("PG_SARF"), S("Sarf M.Ciro")},     {QStringLiteral("SG_TPL"), S("Toplam Ciro")},
        {QStringLiteral("PRIM_FAT"), S("Sr.Prm Fat")}};
    QStringList alanlar{QStringLiteral("AYADI")};
    for (const auto& k : kolonlar)
        alanlar << k.first;
    QVector<QVector<QVariant>> veri;
    for (const ServisGelirSatiri& s : satirlar) {
        QVector<QVariant> r{s.AYADI};
        for (const auto& k : kolonlar)
            r << (s.rakam && s.rakam->deger.contains(k.first) ? QVariant(s.rakam->deger.value(k.first)) : QVariant());
        veri << r;
    }
    report::ListReportBuilder b(S("BAYİ SERVİS VE YEDEK PARÇA SATIŞ FORMU"));
    b.name(QStringLiteral("QRServisGelir"))
        .landscape()
        .fontSize(7)
        .companyLines({S("Bayi Kodu :") + QStringLiteral(" ") + bayiKodu, S("Bayi Adı  :") + QStringLiteral(" ") + bayiAdi})
        .subtitle(QString::number(yil))
        .source(report::RecordsSource(alanlar, veri))
        .text(QStringLiteral("AYADI"), S("Ay"), 20);
    for (const auto& k : kolonlar)
        b.money(k.first, k.second, k.first == QLatin1String("IE_TPL") ? 14 : 19, true,
                k.first == QLatin1String("IE_TPL") ? QStringLiteral(",0") : QString());
    b.summary(QStringLiteral("Toplam"));
    report::Report r = b.build();
    const double h = 6;
    // The footer grows to at least 7 so the 6-high note fits, anchored to the footer's bottom
    // edge.
    r.pageFooter.height = std::max(r.pageFooter.height, h + 1);
    r.pageFooter.add(report::Named(
        report::Label(0, r.pageFooter.height - h, 277, h,
                      S("NOT : Yağ ve Sarf Malzeme Ciroları Toplam Ciroya Dahildir. Ayrıca Hesaplanmamalıdır.")),
        QStringLiteral("LblNot")));
    return r;
}

const QList<AylikListeKolonu>& AylikListeKolonlari()
{
    using srap2::S;
    const QString sayi = QStringLiteral(",0"), para = QString::fromLatin1(kParaKolonu), oran = QStringLiteral("% ,0.00");
    // The list is static and built on the first call, so sayi, para and oran are read only then.
    static const QList<AylikListeKolonu> k{
        {QStringLiteral("YIL"), S("Yıl"), QStringLiteral("#")},
        {QStringLiteral("AY"), S("Ay"), QStringLiteral("#")},
        {QStringLiteral("IE_TIP_1"), S("P.B./Arıza İ.E.Sayısı"), sayi},
        {QStringLiteral("IE_TIP_2"), S("Hasar İ.E Sayısı"), sayi},
        {QStringLiteral("IE_TIP_3"), S("Garanti İ.E Sayısı"), sayi},
        {QStringLiteral("IE_TIP_4"), S("Diğer İ.E Sayısı"), sayi},
        {QStringLiteral("IE_TPL"), S("Top.İşemriSayısı"), sayi},
        {QStringLiteral("IG_MEK_ATL"), S("İşemri İşçilik"), para},
        {QStringLiteral("IG_KB_ATL"), S("Ekspertiz İşçilik"), para},
        {QStringLiteral("IG_GAR"), S("Garanti İşçilik"), para},
        {QStringLiteral("YD_F2"), S("Banko İşçilik"), para},
        {QStringLiteral("IG_TPL"), S("Toplam İşçilik Cirosu"), para},
        {QStringLiteral("PG_MEK_ATL"), S("İşemri Parça"), para},
        {QStringLiteral("PG_KB_ATL"), S("Ekspertiz Parça"), para},
        {QStringLiteral("PG_GAR"), S("Garanti Parça"), para},
        {QStringLiteral("PG_DIGER"), S("Banko Parça"), para},
        {QStringLiteral("PG_TPL"), S("Toplam Parça Cirosu"), para},
        {QStringLiteral("PG_YAG"), S("Yağ Geliri"), para},
        {QStringLiteral("PG_SARF"), S("Sarf Geliri"), para},
        {QStringLiteral("PG_DigerParca"), S("Diğer Parça Gelirleri"), para},
        {QStringLiteral("PRIM_FAT"), S("Ser.Prim Fat."), para},
        {QStringLiteral("SG_TPL"), S("Servis Cirosu"), para},
        {QStringLiteral("PA_YAG"), S("Ted.Dışı Yağ Alışı"), para},
        {QStringLiteral("PA_SARF"), S("Ted.Dışı Sarf Alışı"), para},
        {QStringLiteral("PA_TedDisiDiger"), S("Ted.Dış.DiğerAlış"), para},
        {QStringLiteral("PA_DIGER"), S("Yet.Ted.DışıPar.Alış"), para},
        {QStringLiteral("PA_DigerKalem"), S("Yet.Ted.DışıPar.Klm"), sayi},
        {QStringLiteral("PA_ACIL"), S("Yet.Ted.Par.Alış(Acil)"), para},
        {QStringLiteral("YD_I1"), S("Yet.Ted.Par.Klm(Acil)"), sayi},
        {QStringLiteral("PA_STOK"), S("Yet.Ted.Par.Alış(Stok)"), para},
        {QStringLiteral("YD_I2"), S("Yet.Ted.Par.Klm(Stok)"), sayi},
        {QStringLiteral("PA_TedTop"), S("Yet.Ted.Top.Par.Alış"), para},
        {QStringLiteral("PA_TedTopKalem"), S("Yet.Ted.Top.Par.Kalem"), sayi},
        {QStringLiteral("PA_TPL"), S("Top.Parça Alış"), para},
        {QStringLiteral("YD_I3"), S("Top.Par.Al.Klm"), sayi},
        {QStringLiteral("YP_STK_KALEM"), S("Yedek Parça Kalem"), sayi},
        {QStringLiteral("STK_TUT"), S("Aylık Stok Tutarı"), para},
        {QStringLiteral("STK_DEVIR"), S("Stok Devir Oranı"), oran},
        {QStringLiteral("BUL_STK_SIP"), S("Parça Bulunma (Stok Sip)"), oran},
        {QStringLiteral("BUL_ACL_SIP"), S("Parça Bulunma (Acil Sip)"), oran},
        {QStringLiteral("GENEL_01"), S("İşçilik Cirosu(Mekanik)"), para},
        {QStringLiteral("GENEL_02"), S("İşçilik Cirosu(Kaporta)"), para},
        {QStringLiteral("GENEL_03"), S("İşçilik Cirosu(Boya)"), para},
        {QStringLiteral("GENEL_04"), S("İşçilik Cirosu(Diğer)"), para}};
    return k;
}

// Sums the stored columns per year and month under the optional year and month filters. If toplam
// is given, it is reset and then filled with the same sums over all filtered rows, leaving its
// year and month at their defaults.
QVector<AylikRakamlar> AylikRaporListesi(const Db& db, const AylikListeKriteri& k, AylikRakamlar* toplam)
{
    // The stored columns the list sums; the calculated ones follow from them.
    static const QStringList kolonlar{
        "IE_TPL",   "IE_TIP_1", "IE_TIP_2", "IE_TIP_3", "IE_TIP_4", "IG_MEK_ATL", "IG_KB_ATL",    "IG_GAR",
        "IG_TPL",   "PG_MEK_ATL", "PG_KB_ATL", "PG_YAG", "PG_SARF", "PG_GAR",     "PG_DIGER",     "PG_TPL",
        "PA_ACIL",  "PA_STOK",  "PA_YAG",   "PA_SARF",  "PA_DIGER", "PA_TPL",     "YP_STK_KALEM", "STK_TUT",
        "STK_DEVIR", "BUL_STK_SIP", "BUL_ACL_SIP", "YD_F2", "YD_I1", "YD_I2",    "YD_I3",        "GENEL_01",
        "GENEL_02", "GENEL_03", "GENEL_04", "PRIM_FAT"};
    QStringList toplamlar;
    for (const QString& c : kolonlar)
        toplamlar << QStringLiteral("SUM(") + c + QStringLiteral(") AS ") + c;
    // WHERE 1=1 lets each optional filter be appended with AND.
    QString kosul = QStringLiteral(" FROM SERRAP2 WHERE 1=1");
    QVariantMap b;
    if (k.yil) {
        kosul += QStringLiteral(" AND YIL=:YIL");
        b.insert(QStringLiteral("YIL"), *k.yil);
    }
    if (k.ay) {
        kosul += QStringLiteral(" AND AY=:AY");
        b.insert(QStringLiteral("AY"), *k.ay);
    }
    // Derived figures are recomputed from the summed columns, not summed themselves.
    const auto oku = [&](const Query& q, AylikRakamlar& r) {
        for (const QString& c : kolonlar)
            r.deger.insert(c, q.num(c));
        r.hesaplananlariDoldur();
        // The list's revenue leaves the premium invoices out.
        r.deger[QStringLiteral("SG_TPL")] = r["IG_TPL"] + r["PG_TPL"];
    };
    QVector<AylikRakamlar> out;
    Query q(db, QStringLiteral("SELECT YIL, AY, ") + toplamlar.join(QStringLiteral(", ")) + kosul +
                    QStringLiteral(" GROUP BY YIL, AY ORDER BY YIL, AY"));
    q.bindAll(b).exec();
    while (q.next()) {
        AylikRakamlar r;
        r.yil = q.value(0).toInt();
        r.ay = q.value(1).toInt();
        oku(q, r);
        out << r;
    }
    if (toplam) {
        *toplam = {};
        Query t(db, QStringLiteral("SELECT ") + toplamlar.join(QStringLiteral(", ")) + kosul);
        t.bindAll(b).exec();
        if (t.next())
            oku(t, *toplam);
    }
    return out;
}

QString AylikRakamMetni(double v, const QString& bicim)
{
    // A format starting with % drops its first two characters: "% ,0.00" becomes ",0.00" and the
    // result is prefixed with "% ".
    if (bicim.startsWith(QLatin1Char('%')))
        return QStringLiteral("% ") + FormatMoney(v, bicim.mid(2));
    if (bicim == QLatin1String("#"))
        return QString::number(qRound64(v));
    return FormatMoney(v, KolonBicimi(bicim));
}

} // namespace tornaly::reports
