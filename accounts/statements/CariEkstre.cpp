/*
 * Reads an account's movements from CARIHRK and turns them into statements. Rows come in one fixed
 * list order, with the plate and the cheque status joined in only when their tables exist. A
 * filter is applied either in SQL (filtreKosulu, for the paged list and its summary) or on rows
 * already read (Filtrele), and both cut whole days the same way. Totals, the carried balance and
 * per-type balances are summed by the database, and due-date means are amount-weighted day counts
 * from kVadeBaslangic. EkstreVerisiOku gathers everything into an EkstreVerisi, which either
 * renders as a fixed report (EkstreBelgesi) or feeds the record pipelines of a designed template
 * (DizaynliEkstre).
 */
#include "accounts/statements/CariEkstre.h"
#include "util/GunSiniri.h"
#include "accounts/ledger/CariHrkTurleri.h"

#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "db/Dialect.h"
#include "sql/SqlHelpers.h"
#include "report/TemplateStore.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace tornaly::accounts {

namespace {

// The origin from which due dates are counted in days for the weighted means, and from which
// VadeOzeti turns a mean back into a date.
const QDate kVadeBaslangic(2000, 1, 1);

// An invalid date gives an empty string, so undated rows print a blank cell.
QString ekstreTarih(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Compares to the cent by rounding each value times 100; for example 10.004 and 9.996 both round
// to 1000 and count as equal.
bool esitMi(double a, double b)
{
    return std::llround(a * 100) == std::llround(b * 100);
}

} // namespace

// An empty filter gives no text. Otherwise both ranges are always written, an unset end printing
// as nothing: with only bas set the date part ends in "- " followed by nothing.
QString CariHrkFiltre::aciklama() const
{
    if (bos())
        return {};
    QString s = QStringLiteral("Tarih :") + ekstreTarih(bas) + QStringLiteral(" - ") + ekstreTarih(son);
    s += QStringLiteral(" Vade :") + ekstreTarih(vadeBas) + QStringLiteral(" - ") + ekstreTarih(vadeSon);
    if (odeme == Odenmisler)
        s += QStringLiteral(" Ödenmişler");
    else if (odeme == Odenmemisler)
        s += QStringLiteral(" Ödenmemişler");
    return s;
}

// A plate of six or more characters after trimming puts the untrimmed plate before the
// description; a shorter or blank one leaves the description as it is.
QString Aciklama2(const QString& plaka, const QString& aciklama)
{
    if (plaka.trimmed().size() >= 6)
        return plaka + QStringLiteral(" Plakalı, ") + aciklama;
    return aciklama;
}

namespace {

// The tables of other areas whose columns the movement list shows.
struct HareketKaynaklari {
    // plaka allows the SERFAT and ISEMRI joins, and cek allows the CSKART join.
    bool plaka = false, cek = false;
};

// Runs on every read that builds the movement statement, making up to six catalog lookups each
// time; the && chains stop at the first missing table or column.
HareketKaynaklari hareketKaynaklari(const Db& db)
{
    const Dialect& d = db.dialect();
    // The plate and the cheque status come from tables other areas own; a
    // company without them still lists its movements.
    HareketKaynaklari k;
    k.plaka = d.tableExists(db, QStringLiteral("SERFAT")) && d.tableExists(db, QStringLiteral("ISEMRI")) &&
              d.columnExists(db, QStringLiteral("SERFAT"), QStringLiteral("IS_EMRI_NO")) &&
              d.columnExists(db, QStringLiteral("ISEMRI"), QStringLiteral("PLAKA_NO"));
    k.cek = d.tableExists(db, QStringLiteral("CSKART")) &&
            d.columnExists(db, QStringLiteral("CSKART"), QStringLiteral("SON_DURUMU"));
    return k;
}

// The expression a column of the list is ordered by; empty for a name that is
// none of the list's columns, or a column whose table the company lacks.
QString siralamaIfadesi(const HareketKaynaklari& k, const QString& alan)
{
    if (alan == QLatin1String("PLAKA_NO"))
        return k.plaka ? QStringLiteral("ISEMRI.PLAKA_NO") : QString();
    if (alan == QLatin1String("SON_DURUMU"))
        return k.cek ? QStringLiteral("CSKART.SON_DURUMU") : QString();
    // The CARIHRK columns the list may be ordered by. A sort name reaches the SQL only as one of
    // these fixed strings or as the two joined columns above.
    static const QStringList kendi = {
        QStringLiteral("TARIH"),      QStringLiteral("REF_NO"),      QStringLiteral("CRHRK_TUR"),
        QStringLiteral("ALT_TIP"),    QStringLiteral("VADE_TRH"),    QStringLiteral("BORC"),
        QStringLiteral("ALACAK"),     QStringLiteral("PORTFOYNO"),   QStringLiteral("ACIKLAMA"),
        QStringLiteral("TL_KURDEGER"), QStringLiteral("TL_USDEGER"), QStringLiteral("ODE_KOD"),
        QStringLiteral("BORC_USD"),   QStringLiteral("ALACAK_USD"),  QStringLiteral("BORC_DVZ"),
        QStringLiteral("ALACAK_DVZ"), QStringLiteral("DOVIZ_KODU"),  QStringLiteral("PARA_BAZ"),
        QStringLiteral("CARI_NO")};
    return kendi.contains(alan) ? QStringLiteral("CARIHRK.") + alan : QString();
}

// The list's order, or its exact reverse: the column chosen first (NULL
// counting as its smallest value on both engines), then the list's own keys
// (on both engines a descending column puts its NULLs where the ascending one
// leaves them last).
QString siralama(bool ters, const QString& ifade = {}, bool azalan = false)
{
    QStringList kalemler;
    // Worked example: "CARIHRK.BORC" ascending gives "CARIHRK.BORC NULLS FIRST". With ters it
    // becomes "DESC NULLS LAST", the exact reverse. azalan and ters together cancel back to the
    // ascending form.
    if (!ifade.isEmpty())
        kalemler << ifade + (azalan != ters ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    // The fixed keys follow the chosen column, each reversed with ters, so the reversed order is
    // the same list read from its end.
    for (const char* k : {"CARIHRK.TARIH", "CARIHRK.CRHRK_TUR", "CARIHRK.REF_NO", "CARIHRK.SIRANO", "CARIHRK.CARI_NO"})
        kalemler << QLatin1String(k) + (ters ? QStringLiteral(" DESC") : QString());
    return QStringLiteral("ORDER BY ") + kalemler.join(QStringLiteral(", "));
}

// The movement statement without its order: the account's rows with the plate
// and the cheque status, cut by `kosul` (conditions on CARIHRK, each starting
// with " AND ").
QString hareketSql(const HareketKaynaklari& k, const QString& kosul)
{
    const bool plaka = k.plaka, cek = k.cek;
    // A missing table's column is selected as NULL under the same name, so satirlariOku reads
    // PLAKA_NO and SON_DURUMU whichever joins run.
    QString sql = QStringLiteral("SELECT CARIHRK.*, %1 AS PLAKA_NO, %2 AS SON_DURUMU FROM CARIHRK ")
                      .arg(plaka ? QStringLiteral("ISEMRI.PLAKA_NO") : QStringLiteral("NULL"),
                           cek ? QStringLiteral("CSKART.SON_DURUMU") : QStringLiteral("NULL"));
    if (plaka)
        sql += QStringLiteral("LEFT OUTER JOIN SERFAT ON (CARIHRK.REF_NO=SERFAT.SATIS_NO AND CARIHRK.CRHRK_TUR='S') "
                              "LEFT OUTER JOIN ISEMRI ON (SERFAT.IS_EMRI_NO=ISEMRI.IS_EMRI_NO) ");
    if (cek)
        sql += QStringLiteral("LEFT OUTER JOIN CSKART ON (CARIHRK.PORTFOYNO=CSKART.PORTFOYNO) ");
    // kosul is appended right after the account condition, which is why each of its conditions
    // must start with "AND ".
    return sql + QStringLiteral("WHERE CARIHRK.CARI_KOD=:CARI_KOD ") + kosul + QLatin1Char(' ');
}

// Reads until the query is exhausted, mapping each row by column name; Aciklama2 is worked out
// here from the plate and description for every row.
QVector<CariHrkSatiri> satirlariOku(Query& q)
{
    QVector<CariHrkSatiri> rows;
    while (q.next()) {
        CariHrkSatiri r;
        r.CARI_NO = q.num(QStringLiteral("CARI_NO"));
        r.SIRANO = int(q.integer(QStringLiteral("SIRANO")));
        r.TARIH = q.dateTime(QStringLiteral("TARIH"));
        r.VADE_TRH = q.dateTime(QStringLiteral("VADE_TRH"));
        r.CRHRK_TUR = q.str(QStringLiteral("CRHRK_TUR"));
        r.ALT_TIP = q.str(QStringLiteral("ALT_TIP"));
        r.REF_NO = q.value(QStringLiteral("REF_NO"));
        r.BORC = q.num(QStringLiteral("BORC"));
        r.ALACAK = q.num(QStringLiteral("ALACAK"));
        r.BORC_USD = q.num(QStringLiteral("BORC_USD"));
        r.ALACAK_USD = q.num(QStringLiteral("ALACAK_USD"));
        r.BORC_DVZ = q.num(QStringLiteral("BORC_DVZ"));
        r.ALACAK_DVZ = q.num(QStringLiteral("ALACAK_DVZ"));
        r.KAPANANB = q.num(QStringLiteral("KAPANANB"));
        r.KAPANANA = q.num(QStringLiteral("KAPANANA"));
        r.TL_KURDEGER = q.num(QStringLiteral("TL_KURDEGER"));
        r.TL_USDEGER = q.num(QStringLiteral("TL_USDEGER"));
        r.PORTFOYNO = q.num(QStringLiteral("PORTFOYNO"));
        r.DOVIZ_KODU = q.str(QStringLiteral("DOVIZ_KODU"));
        r.PARA_BAZ = q.str(QStringLiteral("PARA_BAZ"));
        r.ACIKLAMA = q.str(QStringLiteral("ACIKLAMA"));
        r.BELGE_NO = q.str(QStringLiteral("BELGE_NO"));
        r.ODE_KOD = q.str(QStringLiteral("ODE_KOD"));
        r.ODENDI_MI = q.str(QStringLiteral("ODENDI_MI"));
        r.PLAKA_NO = q.str(QStringLiteral("PLAKA_NO"));
        r.SON_DURUMU = q.str(QStringLiteral("SON_DURUMU"));
        r.Aciklama2 = Aciklama2(r.PLAKA_NO, r.ACIKLAMA);
        rows.append(r);
    }
    return rows;
}

// The account's movements in the list's order; with `ilk` or `son` valid only
// those dated in [ilk, son) (an index range of the account's dates).
QVector<CariHrkSatiri> hareketOku(const Db& db, const QString& cariKod, const QDateTime& ilk, const QDateTime& son)
{
    QString kosul;
    // Each bound is added and bound only when valid, so every placeholder in the text has exactly
    // one binding.
    if (ilk.isValid())
        kosul += QStringLiteral("AND CARIHRK.TARIH>=:ILK ");
    if (son.isValid())
        kosul += QStringLiteral("AND CARIHRK.TARIH<:SON ");
    Query q(db, hareketSql(hareketKaynaklari(db), kosul) + siralama(false));
    q.bind(QStringLiteral("CARI_KOD"), cariKod);
    if (ilk.isValid())
        q.bind(QStringLiteral("ILK"), ilk);
    if (son.isValid())
        q.bind(QStringLiteral("SON"), son);
    q.exec();
    return satirlariOku(q);
}

// The filter's conditions on CARIHRK, as Filtrele applies them to rows read:
// whole days, a row without the date never in a range, and the payment mark.
QString filtreKosulu(const CariHrkFiltre& f, QVariantMap& b)
{
    // Fills b with a value for each placeholder it writes. The FT and FV prefixes keep the two
    // ranges apart; for example a TARIH start becomes :FTBAS.
    QString k;
    auto aralik = [&](const char* alan, const QDate& from, const QDate& to, const char* ad) {
        const QString a = QString::fromLatin1(alan), p = QString::fromLatin1(ad);
        // A start bound keeps rows from the first moment of its day on. SQL compares NULL as not
        // true, so an undated row drops out as soon as either bound is set, as in Filtrele.
        if (from.isValid()) {
            k += QStringLiteral("AND CARIHRK.%1>=:%2BAS ").arg(a, p);
            b.insert(p + QStringLiteral("BAS"), from.startOfDay());
        }
        if (to.isValid()) {
            // The end is strict against GunSonuSiniri(to), the same limit Filtrele uses for the
            // end day.
            k += QStringLiteral("AND CARIHRK.%1<:%2SON ").arg(a, p);
            b.insert(p + QStringLiteral("SON"), GunSonuSiniri(to));
        }
    };
    aralik("TARIH", f.bas, f.son, "FT");
    aralik("VADE_TRH", f.vadeBas, f.vadeSon, "FV");
    // A payment choice keeps only rows marked exactly 'E' or 'H'; any other mark passes only when
    // neither choice is set.
    if (f.odeme == CariHrkFiltre::Odenmisler)
        k += QStringLiteral("AND CARIHRK.ODENDI_MI='E' ");
    else if (f.odeme == CariHrkFiltre::Odenmemisler)
        k += QStringLiteral("AND CARIHRK.ODENDI_MI='H' ");
    return k;
}

} // namespace

// Every movement of the account, unfiltered, in the list order.
QVector<CariHrkSatiri> CariHareketleri(const Db& db, const QString& cariKod)
{
    return hareketOku(db, cariKod, {}, {});
}

QVector<CariHrkSatiri> Filtrele(const QVector<CariHrkSatiri>& rows, const CariHrkFiltre& f)
{
    // An empty filter returns the input unchanged.
    if (f.bos())
        return rows;
    auto gunIcinde = [](const QDateTime& t, const QDate& from, const QDate& to) {
        // A set start keeps times from the start of its day; an invalid time never lies in a range
        // that has a bound.
        if (from.isValid() && (!t.isValid() || t < from.startOfDay()))
            return false;
        // Half-open: the whole end day belongs to the range.
        if (to.isValid() && (!t.isValid() || t >= GunSonuSiniri(to)))
            return false;
        return true;
    };
    QVector<CariHrkSatiri> out;
    for (const CariHrkSatiri& r : rows) {
        if (!gunIcinde(r.TARIH, f.bas, f.son) || !gunIcinde(r.VADE_TRH, f.vadeBas, f.vadeSon))
            continue;
        if (f.odeme == CariHrkFiltre::Odenmisler && r.ODENDI_MI != QLatin1String("E"))
            continue;
        if (f.odeme == CariHrkFiltre::Odenmemisler && r.ODENDI_MI != QLatin1String("H"))
            continue;
        out.append(r);
    }
    return out;
}

namespace {

// The six sums shared by toplamOku, aylikOzetOku and CariHrkListeOzetiOku; toplamlar reads them
// back through these aliases.
const QString kToplamSutunlari = QStringLiteral(
    "SUM(BORC) AS BORCT, SUM(ALACAK) AS ALAT, SUM(BORC_USD) AS BORC_UT, SUM(ALACAK_USD) AS ALA_UT, "
    "SUM(BORC_DVZ) AS BORC_DT, SUM(ALACAK_DVZ) AS ALA_DT");

CariToplam toplamlar(const Query& q)
{
    CariToplam t;
    t.borc = q.num(QStringLiteral("BORCT"));
    t.alacak = q.num(QStringLiteral("ALAT"));
    t.borcUsd = q.num(QStringLiteral("BORC_UT"));
    t.alacakUsd = q.num(QStringLiteral("ALA_UT"));
    t.borcDvz = q.num(QStringLiteral("BORC_DT"));
    t.alacakDvz = q.num(QStringLiteral("ALA_DT"));
    return t;
}

// The sums of the account's rows the condition lets through (it may use :bastrh).
CariToplam toplamOku(const Db& db, const QString& cariKod, const QString& kosul, const QDate& bas)
{
    Query q(db, QStringLiteral("SELECT ") + kToplamSutunlari + QStringLiteral(" FROM CARIHRK WHERE CARI_KOD=:carikodu") +
                    kosul);
    q.bind(QStringLiteral("carikodu"), cariKod);
    // :bastrh is bound only for a valid day, so a caller whose condition uses it must pass one.
    if (bas.isValid())
        q.bind(QStringLiteral("bastrh"), bas.startOfDay());
    q.exec();
    return q.next() ? toplamlar(q) : CariToplam{};
}

// Rows dated strictly before onceki; TARIH< leaves out rows without a date. An invalid day adds no
// condition and gives the account's full sums.
CariToplam toplamOku(const Db& db, const QString& cariKod, const QDate& onceki)
{
    return toplamOku(db, cariKod, onceki.isValid() ? QStringLiteral(" AND TARIH<:bastrh") : QString(), onceki);
}

// Rounds away what the subtraction of two sums leaves below a millionth.
double temiz(double v)
{
    // Rounds to a millionth, so 100.1 - 100.0 gives 0.1 instead of 0.09999999999999432. Adding 0.0
    // turns a negative zero into a plain zero.
    return std::round(v * 1e6) / 1e6 + 0.0;
}

// Takes each field's difference a - b on its own and cleans it with temiz.
CariToplam fark(const CariToplam& a, const CariToplam& b)
{
    CariToplam t;
    t.borc = temiz(a.borc - b.borc);
    t.alacak = temiz(a.alacak - b.alacak);
    t.borcUsd = temiz(a.borcUsd - b.borcUsd);
    t.alacakUsd = temiz(a.alacakUsd - b.alacakUsd);
    t.borcDvz = temiz(a.borcDvz - b.borcDvz);
    t.alacakDvz = temiz(a.alacakDvz - b.alacakDvz);
    return t;
}

// The account's sums over every row of its ledger, and how many of its rows
// are dated before the given day and how many from it on (or undated).
struct AylikOzet {
    CariToplam hesap;
    qint64 once = 0, sonra = 0;
};

// Without a valid day ONCE is 0, so every row counts in sonra. For example, 120 rows with 30 dated
// before bas give once 30 and sonra 90. Undated rows fall into sonra, because the CASE gives 0 for
// a NULL date.
AylikOzet aylikOzetOku(const Db& db, const QString& cariKod, const QDate& bas)
{
    Query q(db, QStringLiteral("SELECT ") + kToplamSutunlari +
                    (bas.isValid() ? QStringLiteral(", SUM(CASE WHEN TARIH<:bastrh THEN 1 ELSE 0 END) AS ONCE")
                                   : QStringLiteral(", 0 AS ONCE")) +
                    QStringLiteral(", COUNT(*) AS ADET FROM CARIHRK WHERE CARI_KOD=:carikodu"));
    q.bind(QStringLiteral("carikodu"), cariKod);
    if (bas.isValid())
        q.bind(QStringLiteral("bastrh"), bas.startOfDay());
    q.exec();
    AylikOzet o;
    if (q.next()) {
        o.hesap = toplamlar(q);
        o.once = q.integer(QStringLiteral("ONCE"));
        o.sonra = q.integer(QStringLiteral("ADET")) - o.once;
    }
    return o;
}

// The balance carried into a statement starting on `bas`: the rows dated
// before it, summed on whichever side of the day holds fewer rows (the
// account's sums less the rows from the day on, or without a date).
CariToplam devirOku(const Db& db, const QString& cariKod, const QDate& bas, const AylikOzet& aylik)
{
    // With once 30 and sonra 90, the 30 earlier rows are summed directly. With once 900 and sonra
    // 100, the 100 later rows are summed and taken from the account's sums. The later side
    // includes TARIH IS NULL, so undated rows stay out of the carried balance either way, as they
    // do in toplamOku.
    if (aylik.once <= aylik.sonra)
        return toplamOku(db, cariKod, bas);
    return fark(aylik.hesap,
                toplamOku(db, cariKod, QStringLiteral(" AND (TARIH>=:bastrh OR TARIH IS NULL)"), bas));
}

// BakiyeDetay over every row of the account, summed by the database.
QVector<BakiyeDetaySatiri> bakiyeDetayOku(const Db& db, const QString& cariKod)
{
    // Each row's open amount is its debit less what was closed of it, minus its credit less what
    // was closed of that, with NULLs counted as 0.
    Query q(db, QStringLiteral("SELECT CRHRK_TUR, ALT_TIP, SUM((COALESCE(BORC, 0)-COALESCE(KAPANANB, 0))-"
                               "(COALESCE(ALACAK, 0)-COALESCE(KAPANANA, 0))) AS KALAN FROM CARIHRK "
                               "WHERE CARI_KOD=:carikodu GROUP BY CRHRK_TUR, ALT_TIP"));
    q.bind(QStringLiteral("carikodu"), cariKod).exec();
    // QMap keeps the groups ordered by type, then subtype.
    QMap<QPair<QString, QString>, double> groups;
    while (q.next())
        groups[{q.str(QStringLiteral("CRHRK_TUR")), q.str(QStringLiteral("ALT_TIP"))}] += q.num(QStringLiteral("KALAN"));
    QVector<BakiyeDetaySatiri> out;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        if (std::abs(it.value()) > 0.1)
            out.append({it.key().first, it.key().second, it.value()});
    return out;
}

} // namespace

// The sums of every row of the account, with no date cut.
CariToplam CariToplamOku(const Db& db, const QString& cariKod)
{
    return toplamOku(db, cariKod, {});
}

CariToplam CariDevirOku(const Db& db, const QString& cariKod, const QDate& bas)
{
    // Without a start day nothing is carried, so the sums are all zero.
    if (!bas.isValid())
        return {};
    return toplamOku(db, cariKod, bas);
}

// Gives the count and the sums of the rows the filter lets through, for the paged list. These are
// the same rows CariHrkParcasi pages through.
CariHrkListeOzeti CariHrkListeOzetiOku(const Db& db, const QString& cariKod, const CariHrkFiltre& filtre)
{
    CariHrkListeOzeti o;
    if (filtre.bos()) {
        // An empty filter sums the whole account once; with no day, once is 0 and sonra is the
        // full count.
        const AylikOzet aylik = aylikOzetOku(db, cariKod, {});
        o.adet = aylik.once + aylik.sonra;
        o.toplam = aylik.hesap;
        return o;
    }
    QVariantMap b;
    const QString kosul = filtreKosulu(filtre, b);
    // Uses the same filterKosulu conditions as CariHrkParcasi, so the count matches the rows the
    // pages can reach.
    Query q(db, QStringLiteral("SELECT COUNT(*) AS ADET, ") + kToplamSutunlari +
                    QStringLiteral(" FROM CARIHRK WHERE CARIHRK.CARI_KOD=:CARI_KOD ") + kosul);
    q.bind(QStringLiteral("CARI_KOD"), cariKod);
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    if (q.next()) {
        o.adet = q.integer(QStringLiteral("ADET"));
        o.toplam = toplamlar(q);
    }
    return o;
}

// Reads one page of adet rows starting at position bas. With sondan the SQL order is reversed, so
// the offset counts from the last row, and the page is then flipped back. For example, with 1000
// rows, bas 0, adet 50 and sondan set, rows 951 to 1000 come back in list order.
QVector<CariHrkSatiri> CariHrkParcasi(const Db& db, const QString& cariKod, const CariHrkFiltre& filtre, qint64 bas,
                                      int adet, bool sondan, const CariHrkSirasi& sira)
{
    // A zero or negative count, or a negative start, returns nothing without querying.
    if (adet <= 0 || bas < 0)
        return {};
    QVariantMap b;
    const QString kosul = filtreKosulu(filtre, b);
    const HareketKaynaklari k = hareketKaynaklari(db);
    Query q(db, hareketSql(k, kosul) + siralama(sondan, siralamaIfadesi(k, sira.alan), sira.azalan) +
                    QStringLiteral(" LIMIT :PARCA_ADET OFFSET :PARCA_BAS"));
    q.bind(QStringLiteral("CARI_KOD"), cariKod);
    q.bind(QStringLiteral("PARCA_ADET"), qint64(adet));
    q.bind(QStringLiteral("PARCA_BAS"), bas);
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    QVector<CariHrkSatiri> rows = satirlariOku(q);
    if (sondan)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

VadeToplamlari VadeToplamlariOku(const Db& db, const QString& cariKod)
{
    // The rows of one due date weigh in with that date's sums, which is what
    // adding them one by one gives.
    Query q(db, QStringLiteral("SELECT VADE_TRH, SUM(BORC) AS B, SUM(ALACAK) AS A, SUM(KAPANANB) AS KB, "
                               "SUM(KAPANANA) AS KA FROM CARIHRK WHERE CARI_KOD=:CARI_KOD GROUP BY VADE_TRH"));
    q.bind(QStringLiteral("CARI_KOD"), cariKod).exec();
    // Each due date becomes one row holding that date's sums, with the other fields left at their
    // defaults, and goes through the same computation as single rows.
    QVector<CariHrkSatiri> gunler;
    while (q.next()) {
        CariHrkSatiri g;
        g.VADE_TRH = q.dateTime(QStringLiteral("VADE_TRH"));
        g.BORC = q.num(QStringLiteral("B"));
        g.ALACAK = q.num(QStringLiteral("A"));
        g.KAPANANB = q.num(QStringLiteral("KB"));
        g.KAPANANA = q.num(QStringLiteral("KA"));
        gunler.append(g);
    }
    return VadeToplamlariHesapla(gunler);
}

VadeToplamlari VadeToplamlariHesapla(const QVector<CariHrkSatiri>& rows)
{
    // Each ...Gun is the amount-weighted mean due day; rows without a due
    // date weigh in the amount only, as an SQL sum would count them.
    struct Ortalama {
        // tutar is the running amount and agirlik the running sum of amount times days since
        // kVadeBaslangic.
        double tutar = 0, agirlik = 0;
        void ekle(double t, const QDateTime& vade)
        {
            tutar += t;
            if (vade.isValid())
                agirlik += double(kVadeBaslangic.daysTo(vade.date())) * t;
        }
        // The tiny addend stops a division by zero, so an empty sum gives 0. Example: 100 at day
        // 10 and 300 at day 30 give 10000 / 400 = 25 days; one more undated 100 pulls it to 10000
        // / 500 = 20.
        double gun() const { return agirlik / (tutar + 0.0000000001); }
    } borc, alacak, kBorc, kAlacak, aBorc, aAlacak;
    for (const CariHrkSatiri& r : rows) {
        borc.ekle(r.BORC, r.VADE_TRH);
        alacak.ekle(r.ALACAK, r.VADE_TRH);
        kBorc.ekle(r.KAPANANB, r.VADE_TRH);
        kAlacak.ekle(r.KAPANANA, r.VADE_TRH);
        // The open sides are the rows' amounts less their closed parts.
        aBorc.ekle(r.BORC - r.KAPANANB, r.VADE_TRH);
        aAlacak.ekle(r.ALACAK - r.KAPANANA, r.VADE_TRH);
    }
    VadeToplamlari t;
    t.borc = borc.tutar, t.borcGun = borc.gun();
    t.alacak = alacak.tutar, t.alacakGun = alacak.gun();
    t.kBorc = kBorc.tutar, t.kBorcGun = kBorc.gun();
    t.kAlacak = kAlacak.tutar, t.kAlacakGun = kAlacak.gun();
    t.aBorc = aBorc.tutar, t.aBorcGun = aBorc.gun();
    t.aAlacak = aAlacak.tutar, t.aAlacakGun = aAlacak.gun();
    return t;
}

CariVadeOzeti VadeOzeti(const VadeToplamlari& t, const QDate& bugun)
{
    CariVadeOzeti o;
    // Balances within a cent of each other count as settled and get '-', with no due date.
    if (esitMi(t.alacak, t.borc)) {
        o.BAKIYE = 0;
        o.BAKIYETIP = QLatin1Char('-');
    } else if (t.alacak > t.borc) {
        o.BAKIYE = t.alacak - t.borc;
        o.BAKIYETIP = QLatin1Char('A');
    } else {
        o.BAKIYE = t.borc - t.alacak;
        o.BAKIYETIP = QLatin1Char('B');
    }
    // A mean of one day or less, which includes an empty sum's 0, gives no date.
    auto vade = [](double gun) { return gun > 1 ? kVadeBaslangic.addDays(qRound64(gun)) : QDate(); };
    o.BORCVTRH = vade(t.borcGun);
    o.ALAVTRH = vade(t.alacakGun);
    o.KBORCVTRH = vade(t.kBorcGun);
    o.KALAVTRH = vade(t.kAlacakGun);
    o.ABORCVTRH = vade(t.aBorcGun);
    o.AALAVTRH = vade(t.aAlacakGun);
    if (o.BAKIYETIP == QLatin1Char('B'))
        o.BAKIYEVTRH = o.ABORCVTRH;
    else if (o.BAKIYETIP == QLatin1Char('A'))
        o.BAKIYEVTRH = o.AALAVTRH;
    // GUN counts the days from the balance's due date to bugun, so it is positive once that date
    // has passed.
    if (o.BAKIYEVTRH.isValid())
        o.GUN = qint64(o.BAKIYEVTRH.daysTo(bugun));
    // KGUN counts the days from the mean date of closed credits to the mean date of closed debits,
    // only when both dates exist.
    if (o.KBORCVTRH.isValid() && o.KALAVTRH.isValid())
        o.KGUN = qint64(o.KALAVTRH.daysTo(o.KBORCVTRH));
    // Example: borc 1000 at day 100, kAlacak 400 at day 120 and aBorc 600 give (100000 - 48000) /
    // 600 ≈ 86.67, rounded to 87 days after the origin. This is computed only when the open side
    // exceeds 1.
    if (o.BAKIYETIP == QLatin1Char('B') && t.aBorc > 1)
        o.KAPATANVADE = kVadeBaslangic.addDays(qRound64((t.borc * t.borcGun - t.kAlacak * t.kAlacakGun) / t.aBorc));
    else if (o.BAKIYETIP == QLatin1Char('A') && t.aAlacak > 1)
        o.KAPATANVADE =
            kVadeBaslangic.addDays(qRound64((t.alacak * t.alacakGun - t.kBorc * t.kBorcGun) / t.aAlacak));
    return o;
}

// Works like bakiyeDetayOku over rows already in memory, with the same 0.1 cut.
QVector<BakiyeDetaySatiri> BakiyeDetay(const QVector<CariHrkSatiri>& rows)
{
    QMap<QPair<QString, QString>, double> groups;
    for (const CariHrkSatiri& r : rows)
        groups[{r.CRHRK_TUR, r.ALT_TIP}] += (r.BORC - r.KAPANANB) - (r.ALACAK - r.KAPANANA);
    QVector<BakiyeDetaySatiri> out;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        if (std::abs(it.value()) > 0.1)
            out.append({it.key().first, it.key().second, it.value()});
    return out;
}

QString EkstreBakiye(double b, int decimals)
{
    // A negative decimals value uses the display format, 0 uses plain grouping, and 2 for example
    // gives ",0.00".
    const QString format = decimals < 0  ? MoneyDisplayFormat()
                           : decimals > 0 ? QStringLiteral(",0.") + QString(decimals, QLatin1Char('0'))
                                          : QStringLiteral(",0");
    // Within a cent of zero the result is a bare zero with no side mark.
    if (std::llround(b * 100) == 0)
        return format.contains(QLatin1Char('.')) ? QStringLiteral("0,00") : QStringLiteral("0");
    // The absolute value is padded to 12 characters, then marked " (B)" when positive and " (A)"
    // when negative; callers that need no padding trim it.
    return FormatMoney(std::abs(b), format).rightJustified(12) + (b > 0 ? QStringLiteral(" (B)") : QStringLiteral(" (A)"));
}

QString BakiyeSmsMetni(const QString& firmaAdi, const QDate& bugun, double b)
{
    // BORC for a positive balance, ALACAK for a negative one, and '-' within a cent of zero. The
    // amount is printed in ",0" as an absolute value.
    const QString taraf = std::llround(b * 100) == 0 ? QStringLiteral("-")
                          : b > 0                    ? QStringLiteral("BORC")
                                                     : QStringLiteral("ALACAK");
    return QStringLiteral("SAYIN ") + firmaAdi + QLatin1Char(' ') + ekstreTarih(bugun) + QStringLiteral(" ITIBARIYLE ") +
           FormatMoney(std::abs(b), QStringLiteral(",0")) + QStringLiteral(" TL ") + taraf +
           QStringLiteral(" BAKIYENIZ MEVCUTTUR");
}

namespace {

// The type, a slash and REF_NO as a whole number: "S" and 1234.0 give "S/1234". The same key fills
// v.kalemler and the hidden KALEM field, so the print-time lookup finds the goods.
QString kalemAnahtari(const QString& tur, const QVariant& refNo)
{
    return tur + QLatin1Char('/') + QString::number(refNo.toDouble(), 'f', 0);
}

} // namespace

QVector<EkstreKalemi> EkstreKalemleriOku(const Db& db, const QString& crhrkTur, const QVariant& refNo)
{
    QVector<EkstreKalemi> out;
    // A null or non-positive reference has no goods and reads nothing.
    if (refNo.isNull() || refNo.toDouble() <= 0)
        return out;
    QStringList sorgular;
    const auto var = [&](const char* tablo) { return db.dialect().tableExists(db, QString::fromLatin1(tablo)); };
    // Type A reads ALISAYR; type S reads SATISAYR and then SERFATDT, joined into one list; each
    // source is used only when its table exists, and other types get nothing.
    if (crhrkTur == QLatin1String("A") && var("ALISAYR"))
        sorgular << QStringLiteral("SELECT STOK_KODU, STOK_ADI, SAT_TIP, MIKTAR, GER_TUT FROM ALISAYR "
                                   "WHERE ALIS_NO = :N ORDER BY SIRANO");
    if (crhrkTur == QLatin1String("S")) {
        if (var("SATISAYR"))
            sorgular << QStringLiteral("SELECT STOK_KODU, STOK_ADI, SAT_TIP, MIKTAR, GER_TUT FROM SATISAYR "
                                       "WHERE SATIS_NO = :N ORDER BY SIRANO");
        if (var("SERFATDT"))
            sorgular << QStringLiteral("SELECT PI_KOD, PI_AD, PARCA_ISCILIK, MIKTAR, GER_TUT FROM SERFATDT "
                                       "WHERE SATIS_NO = :N ORDER BY SIRA");
    }
    for (const QString& sql : std::as_const(sorgular)) {
        Query q(db, sql);
        q.bind(QStringLiteral("N"), refNo.toDouble()).exec();
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                        q.value(4).toDouble()});
    }
    return out;
}

EkstreVerisi EkstreVerisiOku(const Db& db, const QString& cariKod, const QString& cariAd, const CariHrkFiltre& filtre,
                              const EkstreSecenekleri& secenek)
{
    EkstreVerisi v;
    v.cariKod = cariKod;
    v.cariAd = cariAd;
    v.filtre = filtre;
    // Only the period's rows are read, a day wider either side; the filter
    // then cuts the days exactly as it cuts a list of every row.
    const QDateTime ilk = filtre.bas.isValid() ? filtre.bas.addDays(-1).startOfDay() : QDateTime();
    const QDateTime son = filtre.son.isValid() ? filtre.son.addDays(2).startOfDay() : QDateTime();
    const QVector<CariHrkSatiri> okunan = hareketOku(db, cariKod, ilk, son);
    v.satirlar = Filtrele(okunan, filtre);
    // One summary read gives both the account's totals and the row counts that devirOku uses to
    // choose its side.
    const AylikOzet aylik = aylikOzetOku(db, cariKod, filtre.bas);
    v.hesapToplami = aylik.hesap;
    if (filtre.bas.isValid())
        v.devir = devirOku(db, cariKod, filtre.bas, aylik);
    if (secenek.bakiyeDetay)
        v.bakiyeDetay = ilk.isValid() || son.isValid() ? bakiyeDetayOku(db, cariKod) : BakiyeDetay(okunan);
    // The goods of each invoice row, for the local-currency statement.
    if (secenek.detayli && secenek.yerelPara)
        for (const CariHrkSatiri& s : std::as_const(v.satirlar)) {
            const QString anahtar = kalemAnahtari(s.CRHRK_TUR, s.REF_NO);
            // Each invoice key is read once, even when several rows share it.
            if (!v.kalemler.contains(anahtar))
                v.kalemler.insert(anahtar, EkstreKalemleriOku(db, s.CRHRK_TUR, s.REF_NO));
        }
    v.dokumZamani = QDateTime::currentDateTime();
    return v;
}

// ---------------------------------------------------------------------------
// The printed statements.

namespace {

using namespace tornaly::report;

struct EkstreKolonu {
    QString alan;
    QString baslik;
    double genislik;
    bool sag; // amounts stand right
};

QString ekstreTutar(double v)
{
    return FormatMoney(v, MoneyDisplayFormat());
}

// Heading, column titles, one line per record and the closing lines.
Report tablo(const QString& baslik, const EkstreVerisi& v, const QList<EkstreKolonu>& kolonlar,
             const QVector<QVector<QVariant>>& satirlar, const QStringList& kapanis, bool baslikBirKez,
             const QStringList& gizliAlanlar = {})
{
    Report r;
    r.name = QStringLiteral("QuickRep1");
    r.title = baslik;
    r.page.landscape = true;
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 7, false, false};
    r.printTime = v.dokumZamani;
    QStringList alanlar;
    for (const EkstreKolonu& k : kolonlar)
        alanlar.append(k.alan);
    // Hidden fields such as KALEM go into the records without a printed column, so sub-detail
    // bands can look them up.
    alanlar.append(gizliAlanlar);
    r.source = RecordsSource(alanlar, satirlar);

    // With baslikBirKez the heading is the title band, printed once with no page number; otherwise
    // it repeats on every page with the page number.
    Band& bas = baslikBirKez ? r.titleBand : r.pageHeader;
    bas.height = 24;
    bas.add(Sized(Bold(Label(0, 0, 277, 7, baslik, Qt::AlignHCenter | Qt::AlignVCenter)), 11));
    bas.add(Label(0, 8, 120, 5, QStringLiteral("Cari Adı : ") + v.cariAd));
    bas.add(Label(0, 13, 120, 5, QStringLiteral("Cari Kodu : ") + v.cariKod));
    bas.add(PrintDateEl(177, 8, 100, 5, QStringLiteral("Döküm Tarihi : {DATE}")));
    bas.add(Label(0, 18, 277, 5, v.filtre.aciklama()));
    if (!baslikBirKez)
        bas.add(PageNo(177, 13, 100, 5, QStringLiteral("Sayfa No : {PAGE}")));

    r.columnHeader.height = 6;
    r.detail.height = 4.5;
    double x = 0;
    for (const EkstreKolonu& k : kolonlar) {
        const Qt::Alignment a = (k.sag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        r.columnHeader.add(Bold(Label(x, 0, k.genislik, 6, k.baslik, a)));
        // Each field is one unit narrower than its column, leaving a gap before the next one.
        r.detail.add(Named(Field(x, 0, k.genislik - 1, 4.5, k.alan, {}, a), k.alan));
        x += k.genislik;
    }
    r.columnHeader.add(HLine(0, 5.8, x));

    // The summary grows five units per closing line, plus three for the rule above them.
    r.summary.height = 3 + 5 * kapanis.size();
    r.summary.add(HLine(0, 1, x));
    for (int i = 0; i < kapanis.size(); ++i)
        r.summary.add(Named(Bold(Label(0, 2 + 5 * i, x, 5, kapanis.at(i))), QStringLiteral("Kapanis%1").arg(i)));
    return r;
}

QString islemBasligi(const CariHrkSatiri& s)
{
    // Passes the first letter of the type, or a null character when the type is empty.
    return CariHrkTurBasligi(CariHrkEkrani::Ekstre, s.CRHRK_TUR.isEmpty() ? QChar() : s.CRHRK_TUR.at(0), s.REF_NO);
}

Report yerelEkstre(const EkstreVerisi& v, const EkstreSecenekleri& secenek)
{
    const QList<EkstreKolonu> kolonlar{
        {"SNO", "S.No", 9, false},          {"TARIH", "Tarih", 18, false},
        {"ISLEM", "İşlem", 20, false},      {"BORC", "Borç", 24, true},
        {"ALACAK", "Alacak", 24, true},     {"BAKIYE", "Bakiye", 30, true},
        {"BORC_DVZ", "Borç Dvz  ", 22, true}, {"ALACAK_DVZ", "Alacak Dvz ", 22, true},
        {"BAKIYE_DVZ", "Bakiye Dvz  ", 28, true}, {"DOVIZ", "Döviz  ", 12, false},
        {"VADE", "Vade", 18, false},
        {"CEKDRM", secenek.belgeNo ? QStringLiteral("Belge No") : QStringLiteral("ÇekDrm"), 14, false},
        {"ACIKLAMA", "Açıklama", 36, false},
    };
    QVector<QVector<QVariant>> rows;
    // The running balances start from the carried sums, whether or not the carried line is
    // printed.
    double bakiye = v.devir.bakiye();
    double bakiyeDvz = v.devir.bakiyeDvz();
    double borc = v.devir.borc, alacak = v.devir.alacak;
    // "Başlık ve Toplamları Gösterme" leaves the carried-balance line out; the
    // running balance still starts from it.
    if (!secenek.baslikBirKez)
        rows.append({QString(), QString(), QStringLiteral("(Devir)"), ekstreTutar(v.devir.borc), ekstreTutar(v.devir.alacak),
                     EkstreBakiye(bakiye), ekstreTutar(v.devir.borcDvz), ekstreTutar(v.devir.alacakDvz),
                     EkstreBakiye(bakiyeDvz), QString(), QString(), QString(), QString(), QString()});
    int sno = 0;
    for (const CariHrkSatiri& s : v.satirlar) {
        bakiye += s.BORC - s.ALACAK;
        bakiyeDvz += s.BORC_DVZ - s.ALACAK_DVZ;
        borc += s.BORC;
        alacak += s.ALACAK;
        rows.append({QString::number(++sno), ekstreTarih(s.TARIH.date()), islemBasligi(s), ekstreTutar(s.BORC), ekstreTutar(s.ALACAK),
                     EkstreBakiye(bakiye), ekstreTutar(s.BORC_DVZ), ekstreTutar(s.ALACAK_DVZ), EkstreBakiye(bakiyeDvz),
                     s.DOVIZ_KODU, ekstreTarih(s.VADE_TRH.date()), secenek.belgeNo ? s.BELGE_NO : s.SON_DURUMU,
                     s.Aciklama2, kalemAnahtari(s.CRHRK_TUR, s.REF_NO)});
    }
    // The grand totals start from the carried debit and credit. A carried debit of 500 plus 200 on
    // the rows prints a debit of 700.
    QStringList kapanis{QStringLiteral("Genel Toplam      Borç : %1      Alacak : %2      Bakiye : %3")
                            .arg(ekstreTutar(borc), ekstreTutar(alacak), EkstreBakiye(bakiye).trimmed())};
    // With a filter the account's totals of all rows would not match the lines shown.
    if (v.filtre.bos()) {
        const double kalan = v.hesapToplami.bakiye();
        // The side of the account's balance: nothing within a cent of zero, "(Borç)" when
        // positive, and "(Alacak)" when negative.
        const QString taraf = std::llround(kalan * 100) == 0 ? QString()
                              : kalan > 0                    ? QStringLiteral("(Borç)")
                                                             : QStringLiteral("(Alacak)");
        kapanis.append(QStringLiteral("Toplam Borç : %1      Toplam Alacak : %2      Kalan : %3 %4")
                           .arg(ekstreTutar(v.hesapToplami.borc), ekstreTutar(v.hesapToplami.alacak), ekstreTutar(std::abs(kalan)), taraf)
                           .trimmed());
    }
    Report r = tablo(QStringLiteral("Cari Hesap Ekstresi"), v, kolonlar, rows, kapanis, secenek.baslikBirKez,
                     {QStringLiteral("KALEM")});
    if (secenek.detayli) {
        // "Detaylı Ekstre": each invoice row's goods under it.
        SubDetail kalem;
        kalem.name = QStringLiteral("Kalemler");
        // A copy of the goods is captured by the lambda, so the report's source does not depend on
        // v.
        const QHash<QString, QVector<EkstreKalemi>> kalemler = v.kalemler;
        kalem.source = [kalemler](const Record& ana) {
            QVector<QVector<QVariant>> satirlar;
            for (const EkstreKalemi& k : kalemler.value(ana.value(QStringLiteral("KALEM")).toString()))
                satirlar.append({k.STOK_KODU, k.STOK_ADI, FormatMoney(k.MIKTAR, QStringLiteral(",0.##")), k.SAT_TIP,
                                 ekstreTutar(k.GER_TUT)});
            return RecordsSource({QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("MIKTAR"),
                                  QStringLiteral("SAT_TIP"), QStringLiteral("GER_TUT")},
                                 satirlar);
        };
        kalem.readAhead = true;
        kalem.detail.height = 4;
        const Qt::Alignment sol = Qt::AlignLeft | Qt::AlignVCenter;
        const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
        kalem.detail.add(Named(Field(29, 0, 40, 4, QStringLiteral("STOK_KODU"), {}, sol), QStringLiteral("KalemKodu")));
        kalem.detail.add(Named(Field(70, 0, 70, 4, QStringLiteral("STOK_ADI"), {}, sol), QStringLiteral("KalemAdi")));
        kalem.detail.add(Named(Field(141, 0, 20, 4, QStringLiteral("MIKTAR"), {}, sag), QStringLiteral("KalemMiktar")));
        kalem.detail.add(Named(Field(163, 0, 10, 4, QStringLiteral("SAT_TIP"), {}, sol), QStringLiteral("KalemTip")));
        kalem.detail.add(Named(Field(174, 0, 26, 4, QStringLiteral("GER_TUT"), {}, sag), QStringLiteral("KalemTutar")));
        r.subDetails << kalem;
    }
    return r;
}

Report dovizEkstre(const EkstreVerisi& v)
{
    // The foreign-currency statement has no carried line. Its totals start from zero and cover
    // only the rows shown.
    const QList<EkstreKolonu> kolonlar{
        {"TARIH", "Tarih", 18, false},       {"BORC", "Borç", 26, true},         {"ALACAK", "Alacak", 26, true},
        {"BORC_USD", "Borç $", 22, true},    {"ALACAK_USD", "Alacak $", 22, true}, {"BORC_DVZ", "Borç Dvz", 24, true},
        {"ALACAK_DVZ", "Alck. Dvz", 24, true}, {"DOVIZ", "Döviz", 12, false},    {"VADE", "Vade", 18, false},
        {"ACIKLAMA", "Açıklama", 75, false}, {"SNO", "S.No", 10, true},
    };
    QVector<QVector<QVariant>> rows;
    double borc = 0, alacak = 0, borcUsd = 0, alacakUsd = 0;
    int sno = 0;
    for (const CariHrkSatiri& s : v.satirlar) {
        borc += s.BORC;
        alacak += s.ALACAK;
        borcUsd += s.BORC_USD;
        alacakUsd += s.ALACAK_USD;
        rows.append({ekstreTarih(s.TARIH.date()), ekstreTutar(s.BORC), ekstreTutar(s.ALACAK), ekstreTutar(s.BORC_USD), ekstreTutar(s.ALACAK_USD),
                     ekstreTutar(s.BORC_DVZ), ekstreTutar(s.ALACAK_DVZ), s.DOVIZ_KODU, ekstreTarih(s.VADE_TRH.date()), s.Aciklama2,
                     QString::number(++sno)});
    }
    QStringList kapanis{QStringLiteral("Genel Toplam      Alacak : %1      Borç : %2      Kalan : %3")
                            .arg(ekstreTutar(alacak), ekstreTutar(borc), EkstreBakiye(borc - alacak).trimmed())};
    if (v.filtre.bos())
        kapanis.append(QStringLiteral("Toplam Borç : %1      Toplam Alacak : %2      Toplam $ Borç : %3      "
                                      "Toplam $ Alacak : %4      $ Kalan : %5")
                           .arg(ekstreTutar(v.hesapToplami.borc), ekstreTutar(v.hesapToplami.alacak),
                                ekstreTutar(v.hesapToplami.borcUsd), ekstreTutar(v.hesapToplami.alacakUsd),
                                EkstreBakiye(v.hesapToplami.borcUsd - v.hesapToplami.alacakUsd).trimmed()));
    Report r = tablo(QStringLiteral("Cari Hesap Ekstresi"), v, kolonlar, rows, kapanis, false);
    return r;
}

Report bakiyeDetayRaporu(const EkstreVerisi& v)
{
    // One line per type and subtype with its open balance, and no closing lines.
    const QList<EkstreKolonu> kolonlar{{"TUR", "İşlem", 40, false}, {"ALT", "Detay", 40, false},
                                {"BAKIYE", "Bakiye", 40, true}};
    QVector<QVector<QVariant>> rows;
    for (const BakiyeDetaySatiri& b : v.bakiyeDetay)
        rows.append({CariHrkTurBasligi(CariHrkEkrani::Ekstre, b.CRHRK_TUR.isEmpty() ? QChar() : b.CRHRK_TUR.at(0)),
                     AltTipBasligi(AltTipEkrani::BakiyeDetay, b.ALT_TIP,
                                   b.CRHRK_TUR.isEmpty() ? QChar() : b.CRHRK_TUR.at(0)),
                     EkstreBakiye(b.BAKIYE)});
    return tablo(QStringLiteral("Bakiye Detayı"), v, kolonlar, rows, {}, false);
}

} // namespace

report::Document EkstreBelgesi(const EkstreVerisi& v, const EkstreSecenekleri& secenek)
{
    // Only the local-currency statement gets the balance-detail pages after it; the foreign one
    // never does, even when they are asked for.
    report::Document doc = report::Render(secenek.yerelPara ? yerelEkstre(v, secenek) : dovizEkstre(v));
    if (secenek.yerelPara && secenek.bakiyeDetay) {
        const report::Document detay = report::Render(bakiyeDetayRaporu(v));
        doc.pages.append(detay.pages);
    }
    return doc;
}

// ---------------------------------------------------------------------------
// The designed statements.

const QStringList& EkstreSablonAlanlari()
{
    // Fifteen fields per row, SIRA through KALEM, then nine values every record repeats.
    // EkstreVeriHatlari builds its records in exactly this order.
    static const QStringList a{
        QStringLiteral("SIRA"),         QStringLiteral("TARIH"),        QStringLiteral("ISLEM"),
        QStringLiteral("BORC"),         QStringLiteral("ALACAK"),       QStringLiteral("BAKIYE"),
        QStringLiteral("BORC_DVZ"),     QStringLiteral("ALACAK_DVZ"),   QStringLiteral("BAKIYE_DVZ"),
        QStringLiteral("DOVIZ"),        QStringLiteral("VADE"),         QStringLiteral("CEK_DURUM"),
        QStringLiteral("BELGE_NO"),     QStringLiteral("ACIKLAMA"),     QStringLiteral("KALEM"),
        QStringLiteral("CARI_KOD"),     QStringLiteral("CARI_ADI"),     QStringLiteral("FILTRE"),
        QStringLiteral("DEVIR"),        QStringLiteral("DEVIR_DVZ"),    QStringLiteral("TOPLAM_BORC"),
        QStringLiteral("TOPLAM_ALACAK"), QStringLiteral("KALAN"),       QStringLiteral("DOKUM_TARIHI")};
    return a;
}

const QStringList& EkstreKalemAlanlari()
{
    // The goods fields, in the order of the rows the Kalemler pipeline builds.
    static const QStringList a{QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("SAT_TIP"),
                               QStringLiteral("MIKTAR"), QStringLiteral("GER_TUT")};
    return a;
}

report::PipelineSet EkstreVeriHatlari(const EkstreVerisi& v, const EkstreSecenekleri& secenek)
{
    // The local-currency statement runs from the carried balance, the other from zero.
    const bool yerel = secenek.yerelPara;
    const CariToplam devir = yerel ? v.devir : CariToplam{};
    // The running balances, like the local printed statement, start from the carried sums.
    double bakiye = devir.bakiye(), bakiyeDvz = devir.bakiyeDvz();
    double borc = devir.borc, alacak = devir.alacak;
    for (const CariHrkSatiri& s : v.satirlar) {
        borc += s.BORC;
        alacak += s.ALACAK;
    }
    // The carried balance plus the debits and minus the credits of the rows. On the foreign
    // statement the carried part is zero, so this covers the rows alone.
    const double kalan = devir.bakiye() + (borc - devir.borc) - (alacak - devir.alacak);
    // The nine shared values, in the order of the last nine names of EkstreSablonAlanlari. Totals
    // stay numbers so the design's format applies; balances come as text from EkstreBakiye.
    const QVector<QVariant> ortak{v.cariKod,
                                  v.cariAd,
                                  v.filtre.aciklama(),
                                  yerel ? QVariant(EkstreBakiye(devir.bakiye()).trimmed()) : QVariant(QString()),
                                  yerel ? QVariant(EkstreBakiye(devir.bakiyeDvz()).trimmed()) : QVariant(QString()),
                                  borc,
                                  alacak,
                                  EkstreBakiye(kalan).trimmed(),
                                  v.dokumZamani};
    QVector<QVector<QVariant>> satirlar;
    const auto ekle = [&](QVector<QVariant> satir) {
        satir += ortak;
        satirlar.append(satir);
    };
    // The carried line has fifteen values like a movement row, with no number, date or goods key.
    if (yerel)
        ekle({QVariant(), QVariant(), QStringLiteral("(Devir)"), devir.borc, devir.alacak,
              EkstreBakiye(bakiye).trimmed(), devir.borcDvz, devir.alacakDvz, EkstreBakiye(bakiyeDvz).trimmed(),
              QString(), QVariant(), QString(), QString(), QString(), QString()});
    int sira = 0;
    for (const CariHrkSatiri& s : v.satirlar) {
        bakiye += s.BORC - s.ALACAK;
        bakiyeDvz += s.BORC_DVZ - s.ALACAK_DVZ;
        ekle({++sira, s.TARIH.date(), islemBasligi(s), s.BORC, s.ALACAK, EkstreBakiye(bakiye).trimmed(), s.BORC_DVZ,
              s.ALACAK_DVZ, EkstreBakiye(bakiyeDvz).trimmed(), s.DOVIZ_KODU,
              s.VADE_TRH.isValid() ? QVariant(s.VADE_TRH.date()) : QVariant(), s.SON_DURUMU, s.BELGE_NO,
              s.Aciklama2, kalemAnahtari(s.CRHRK_TUR, s.REF_NO)});
    }
    const report::SourcePtr ana = report::RecordsSource(EkstreSablonAlanlari(), satirlar);
    // The main pipeline returns the same source whatever master it is given.
    report::Pipeline ekstre{QStringLiteral("Ekstre"), EkstreSablonAlanlari(),
                            [ana](const report::Record*) { return ana; }};
    // The goods print only on the local-currency statement, as "Detaylı Ekstre" asks.
    QHash<QString, QVector<EkstreKalemi>> kalemler;
    // Otherwise the map stays empty, so the Kalemler pipeline yields no rows.
    if (yerel && secenek.detayli)
        kalemler = v.kalemler;
    report::Pipeline kalem{QStringLiteral("Kalemler"), EkstreKalemAlanlari(), [kalemler](const report::Record* m) {
                               QVector<QVector<QVariant>> rows;
                               // Without a master record the pipeline yields an empty source.
                               if (m)
                                   for (const EkstreKalemi& k : kalemler.value(m->value(QStringLiteral("KALEM")).toString()))
                                       rows.append({k.STOK_KODU, k.STOK_ADI, k.SAT_TIP, k.MIKTAR, k.GER_TUT});
                               return report::RecordsSource(EkstreKalemAlanlari(), rows);
                           }};
    return {{ekstre, kalem}};
}

namespace {

// The design the designer starts from and that prints while none is stored.
report::Report ekstreDuzeni(bool yerel)
{
    using namespace report;
    Report r;
    r.name = yerel ? SablonCariEkstre : SablonDovizliEkstre;
    r.title = QStringLiteral("Cari Hesap Ekstresi");
    r.page.landscape = true;
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 7, false, false};
    // 277 is the full width of the heading and of the rules. Inside the column loop a local w
    // shadows it, so the column-header rule below still spans 277.
    const double w = 277;

    Band& bas = r.pageHeader;
    bas.height = 24;
    bas.add(Named(Sized(Bold(Label(0, 0, w, 7, QStringLiteral("Cari Hesap Ekstresi"), Qt::AlignCenter)), 11),
                  QStringLiteral("Baslik")));
    bas.add(Label(0, 8, 20, 5, QStringLiteral("Cari Adı :")));
    bas.add(Named(Field(20, 8, 130, 5, QStringLiteral("CARI_ADI")), QStringLiteral("CariAdi")));
    bas.add(Label(0, 13, 20, 5, QStringLiteral("Cari Kodu :")));
    bas.add(Named(Field(20, 13, 130, 5, QStringLiteral("CARI_KOD")), QStringLiteral("CariKodu")));
    bas.add(Label(187, 8, 25, 5, QStringLiteral("Döküm Tarihi")));
    bas.add(Named(Field(212, 8, 65, 5, QStringLiteral("DOKUM_TARIHI"), QStringLiteral("dd.MM.yyyy HH:mm")),
                  QStringLiteral("DokumTarihi")));
    bas.add(PageNo(187, 13, 90, 5, QStringLiteral("Sayfa No : {PAGE}"), Qt::AlignLeft | Qt::AlignVCenter));
    bas.add(Named(Field(0, 18, w, 5, QStringLiteral("FILTRE")), QStringLiteral("Filtre")));

    struct Kolon {
        const char* baslik;
        const char* alan;
        double genislik;
        QString bicim;
        bool sag;
    };
    const QString para = MoneyDisplayFormat();
    // The widths add up to exactly 277. BAKIYE and BAKIYE_DVZ have no format because their values
    // already arrive as text.
    const Kolon kolonlar[] = {
        {"Sıra", "SIRA", 10, "#", true},          {"Tarih", "TARIH", 18, "dd.MM.yyyy", false},
        {"İşlem", "ISLEM", 22, "", false},        {"Borç", "BORC", 24, para, true},
        {"Alacak", "ALACAK", 24, para, true},  {"Bakiye", "BAKIYE", 30, "", true},
        {"Borç Dvz", "BORC_DVZ", 22, para, true}, {"Alacak Dvz", "ALACAK_DVZ", 22, para, true},
        {"Bakiye Dvz", "BAKIYE_DVZ", 28, "", true}, {"Döviz", "DOVIZ", 12, "", false},
        {"Vade", "VADE", 18, "dd.MM.yyyy", false}, {"Çek Durum", "CEK_DURUM", 19, "", false},
        {"Açıklama", "ACIKLAMA", 28, "", false},
    };
    r.columnHeader.height = 6;
    r.detail.height = 4.5;
    double x = 0;
    for (const Kolon& k : kolonlar) {
        const Qt::Alignment a = (k.sag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const QString alan = QString::fromLatin1(k.alan);
        // Each column keeps a gap on both sides, so that no heading or figure meets its neighbour's.
        const double x0 = x + 1, w = k.genislik - 2;
        r.columnHeader.add(Bold(Label(x0, 0, w, 6, QString::fromUtf8(k.baslik), a)));
        r.detail.add(Named(Field(x0, 0, w, 4.5, alan, k.bicim, a), alan));
        x += k.genislik;
    }
    r.columnHeader.add(HLine(0, 5.8, w));

    SubDetail kalem;
    kalem.name = QStringLiteral("Kalemler");
    kalem.detail = Band(BandKind::SubDetail, QStringLiteral("Kalemler"), 4);
    const Qt::Alignment sol = Qt::AlignLeft | Qt::AlignVCenter, sag = Qt::AlignRight | Qt::AlignVCenter;
    kalem.detail.add(Named(Field(28, 0, 40, 4, QStringLiteral("STOK_KODU"), {}, sol), QStringLiteral("KalemKodu")));
    kalem.detail.add(Named(Field(70, 0, 70, 4, QStringLiteral("STOK_ADI"), {}, sol), QStringLiteral("KalemAdi")));
    kalem.detail.add(Named(Field(141, 0, 20, 4, QStringLiteral("MIKTAR"), QStringLiteral(",0.##"), sag),
                           QStringLiteral("KalemMiktar")));
    kalem.detail.add(Named(Field(163, 0, 10, 4, QStringLiteral("SAT_TIP"), {}, sol), QStringLiteral("KalemTip")));
    kalem.detail.add(Named(Field(174, 0, 26, 4, QStringLiteral("GER_TUT"), MoneyDisplayFormat(), sag),
                           QStringLiteral("KalemTutar")));
    r.subDetails << kalem;

    Band& son = r.summary;
    son.height = 14;
    son.add(HLine(0, 1, w));
    // Each total is a 28-wide label with its 40-wide value right after it.
    const auto toplam = [&](double x0, const QString& baslik, const QString& alan, const QString& bicim) {
        son.add(Bold(Label(x0, 3, 28, 5, baslik)));
        son.add(Named(Bold(Field(x0 + 28, 3, 40, 5, alan, bicim, sag)), alan));
    };
    toplam(0, QStringLiteral("Toplam Borç"), QStringLiteral("TOPLAM_BORC"), MoneyDisplayFormat());
    toplam(75, QStringLiteral("Toplam Alacak"), QStringLiteral("TOPLAM_ALACAK"), MoneyDisplayFormat());
    toplam(150, QStringLiteral("Kalan"), QStringLiteral("KALAN"), {});
    // Only the local layout shows DEVIR, which the foreign data leaves empty.
    if (yerel) {
        son.add(Bold(Label(0, 8, 28, 5, QStringLiteral("Devir"))));
        son.add(Named(Field(28, 8, 40, 5, QStringLiteral("DEVIR"), {}, sag), QStringLiteral("DEVIR")));
    }
    return r;
}

} // namespace

void RegisterEkstreSablonlari()
{
    // Registers two holders, one for the local-currency statement and one for the foreign one,
    // both of type "F".
    for (const bool yerel : {true, false}) {
        report::TemplateHolder h;
        h.name = yerel ? SablonCariEkstre : SablonDovizliEkstre;
        h.tip = QStringLiteral("F");
        h.title = yerel ? QStringLiteral("Cari Ekstre Dizayn") : QStringLiteral("Dövizli Cari Ekstre Dizayn");
        h.builtIn = [yerel] { return ekstreDuzeni(yerel); };
        // The designer's sample: the last month of the account moved last, or
        // the account named by the key.
        h.data = [yerel](const Db& db, const QString& key) {
            QString kod = key;
            QDate son;
            // An empty key takes the latest dated movement of any account; a key takes that
            // account's latest. With no match, kod stays the key and no date is set.
            Query q(db, QStringLiteral("SELECT CARI_KOD, TARIH FROM CARIHRK WHERE TARIH IS NOT NULL") +
                            (kod.isEmpty() ? QString() : QStringLiteral(" AND CARI_KOD=:K")) +
                            QStringLiteral(" ORDER BY TARIH DESC LIMIT 1"));
            if (!kod.isEmpty())
                q.bind(QStringLiteral("K"), kod);
            q.exec();
            if (q.next()) {
                kod = q.str(QStringLiteral("CARI_KOD"));
                son = q.dateTime(QStringLiteral("TARIH")).date();
            }
            q.finish();
            CariHrkFiltre f;
            // The sample starts one month before the latest movement and runs to the end; with no
            // date found it covers the whole ledger.
            if (son.isValid())
                f.bas = son.addMonths(-1);
            EkstreSecenekleri s;
            s.yerelPara = yerel;
            // Goods are asked for in both samples, but EkstreVeriHatlari passes them on only for
            // the local one.
            s.detayli = true;
            const QString ad = SqlLookup(db, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD=:K"), kod).toString();
            return EkstreVeriHatlari(EkstreVerisiOku(db, kod, ad, f, s), s);
        };
        report::RegisterTemplateHolder(h);
    }
}

report::Report DizaynliEkstre(const Db& db, const EkstreVerisi& v, const EkstreSecenekleri& secenek, QString* note)
{
    // The same pipelines feed a stored design and the built-in layout alike.
    const report::PipelineSet veri = EkstreVeriHatlari(v, secenek);
    return report::LoadReportTemplate(
        db, secenek.yerelPara ? SablonCariEkstre : SablonDovizliEkstre, veri,
        [&] {
            report::Report r = ekstreDuzeni(secenek.yerelPara);
            // Pipeline 0 is the main one, and its rows do not depend on a master.
            r.source = veri.pipelines.at(0).rows(nullptr);
            const report::Pipeline kalem = veri.pipelines.at(1);
            // The built-in layout has one sub-detail, Kalemler, at index 0, and it is bound to
            // pipeline 1 for each master record.
            r.subDetails[0].source = [kalem](const report::Record& m) { return kalem.rows(&m); };
            return r;
        },
        note);
}

} // namespace tornaly::accounts
