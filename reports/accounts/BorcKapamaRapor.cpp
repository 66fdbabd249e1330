/*
 * Builds the debt-closing report window and the queries behind its five pages: movements grouped
 * by account, a per-account summary, a due-day plan, and monthly collection and payment rates. The
 * form turns its controls into a BorcKapamaRaporKriteri. The statement builders turn that into SQL
 * through Kosullar condition sets, and they share one day-number scale, counted from kBkBaz, for
 * every mean and gap. Listele reads the detail, summary and plan rows off the window through
 * RaporVerisiTopla and only then refills the models. Each Hesapla button reads twelve monthly rows
 * for its side. Grid layouts are restored on each fill and saved when the dialog closes.
 */
#include "reports/accounts/BorcKapamaRapor.h"

#include "controls/Siralama.h"
#include "accounts/closing/BorcKapama.h"
#include "context/SessionContext.h"
#include "db/Dialect.h"
#include "dm/DatMLis.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/ListReport.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "settings/GridLayout.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/MaliOrtak.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

namespace tornaly::reports {

namespace {

// Captions and letter keys are written as UTF-8 literals; this turns them into QString so that
// letters such as Ç and İ survive.
QString BkS(const char* s) { return QString::fromUtf8(s); }
// BUGUN and PLANGUN are bound as kBkBaz.daysTo(day) and are subtracted from BkGunNoSql values, so
// both must count from this same day. The gunNo test in BkOzet also measures dates from it.
const QDate kBkBaz(2000, 1, 1);

// Rounded to the nearest whole number, halves to the even neighbour.
int BkTam(double x) { return int(std::nearbyint(x)); }

// Weighted mean day number of `tarih` with weight `w`: a zero total gives 0.
QString BkOrtalama(const Db& db, const QString& tarih, const QString& w)
{
    // The epsilon keeps the division defined. Example: weight 100 on day 10 and 300 on day 20
    // gives (1000+6000)/(400+1e-10), about 17.5.
    return QStringLiteral("SUM(%1*(%2))/(SUM(%2)+0.0000000001)").arg(BkGunNoSql(db, tarih), w);
}

// Maps the account card's collection-method letters to captions, built once. HarfMetniSql turns
// the table into SQL inside the statements, and HarfMetni maps a fetched letter in BkOzet.
const HarfMetinleri& BkTahSekli()
{
    static const HarfMetinleri t{{QStringLiteral("C"), BkS("Çek")},
                                 {QStringLiteral("H"), BkS("Havale")},
                                 {QStringLiteral("K"), BkS("K.Kartı")},
                                 {QStringLiteral("N"), BkS("Nakit")},
                                 {QStringLiteral("S"), BkS("Senet")}};
    return t;
}

const HarfMetinleri& BkHrkTurleri()
{
    static const HarfMetinleri t{
        {QStringLiteral("A"), BkS("Alış Ft.")}, {QStringLiteral("D"), BkS("Dekont")},    {QStringLiteral("E"), BkS("Senet")},
        {QStringLiteral("G"), BkS("Gelen Hvl.")}, {QStringLiteral("H"), BkS("Gönd. Hvl.")}, {QStringLiteral("I"), BkS("Açılış")},
        {QStringLiteral("K"), BkS("K.Kartı")},  {QStringLiteral("L"), BkS("Araç Al.Ft.")}, {QStringLiteral("M"), BkS("Fiş")},
        {QStringLiteral("N"), BkS("Nakit")},    {QStringLiteral("O"), BkS("Özel")},        {QStringLiteral("S"), BkS("Satış Ft.")},
        {QStringLiteral("T"), BkS("Araç Sat.Ft.")}, {QStringLiteral("V"), BkS("Virman")},  {QStringLiteral("X"), BkS("Kasko")},
        {BkS("Ç"), BkS("Çek")}};
    return t;
}

// Maps sub-type letters (ALT_TIP) to captions for the detailed page's Detay column.
const HarfMetinleri& BkAltTipler()
{
    static const HarfMetinleri t{
        {QStringLiteral("A"), BkS("İade")},     {QStringLiteral("B"), BkS("Banko")},    {QStringLiteral("D"), BkS("Diğer")},
        {QStringLiteral("E"), BkS("Hasar")},    {QStringLiteral("G"), BkS("Garanti")},  {QStringLiteral("I"), BkS("İşEmri")},
        {QStringLiteral("K"), BkS("Kampanya")}, {QStringLiteral("M"), BkS("Prim.Srv.")}, {QStringLiteral("N"), BkS("Prim.St.")}};
    return t;
}

// The conditions on the account card: special codes and hidden groups.
void BkCariKosullari(Kosullar& c, const BorcKapamaRaporKriteri& k, const QString& cari)
{
    // The three special codes become equalities on OZEL_KOD_1..3 of the card aliased by `cari`,
    // taken from k.ozel[0..2] in that order.
    for (int i = 0; i < 3; ++i)
        c.esit(cari + QStringLiteral(".OZEL_KOD_%1").arg(i + 1), k.ozel[i]);
    c.gizliGruplar(cari + QStringLiteral(".CARI_GRP_KOD"), k.gizliGruplar);
}

// Code range and group of the movements' accounts.
void BkKodKosullari(Kosullar& c, const BorcKapamaRaporKriteri& k, const QString& kolon)
{
    // Bounds the movement's account code with the first and last code. The movement table has no
    // group column, so the group is matched through a subquery on CARI, bound as :GRP.
    c.aralik(kolon, k.ilkCari, k.sonCari);
    if (!k.grup.isEmpty())
        c.satir(kolon + QStringLiteral(" IN (SELECT CARI_KOD FROM CARI WHERE CARI_GRP_KOD=:%1)").arg(QStringLiteral("GRP")),
                {{QStringLiteral("GRP"), k.grup}});
}

// `t` is the table prefix with its dot ("H."), or empty when the movement table is unaliased, as
// in BkOzet. The function adds the entry-day and due-day ranges, then the closed/open filter; Tumu
// adds nothing.
void BkHareketKosullari(Kosullar& c, const BorcKapamaRaporKriteri& k, const QString& t)
{
    c.gunler(t + QStringLiteral("TARIH"), k.ilkTarih, k.sonTarih);
    c.gunler(t + QStringLiteral("VADE_TRH"), k.ilkVade, k.sonVade);
    // Kapanmislar keeps a row once any part of either side is closed. Aciklar keeps it while
    // either side still has an unclosed remainder. A row of 1000 debit with 400 closed therefore
    // passes both filters.
    if (k.hareket == BorcKapamaRaporKriteri::Kapanmislar)
        c.satir(QStringLiteral("COALESCE(%1KAPANANB,0)>0 OR COALESCE(%1KAPANANA,0)>0").arg(t));
    else if (k.hareket == BorcKapamaRaporKriteri::Aciklar)
        c.satir(QStringLiteral("COALESCE(%1BORC,0)-COALESCE(%1KAPANANB,0)>0 OR "
                               "COALESCE(%1ALACAK,0)-COALESCE(%1KAPANANA,0)>0")
                    .arg(t));
}

// The balance limit on an account's sums; empty when it sets none.
QString BkBakiyeSiniri(const BorcKapamaRaporKriteri& k, QVariantMap& b)
{
    // Debit sum minus credit sum of the grouped account, so it is positive for a debit balance.
    const QString fark = QStringLiteral("(COALESCE(SUM(BORC),0)-COALESCE(SUM(ALACAK),0))");
    QString e;
    switch (k.bakiye) {
    case BorcKapamaRaporKriteri::TumunuYaz:
        // If neither limit is above zero, Tümünü Yaz adds no HAVING. Otherwise it bounds the size
        // of the balance on either side through ABS.
        if (k.minBakiye <= 0 && k.maxBakiye <= 0)
            return {};
        e = QStringLiteral("ABS") + fark;
        break;
    case BorcKapamaRaporKriteri::BorcBakiyesi: e = fark; break;
    // The balance is negated so that a credit balance counts as positive. Example: debits 500 and
    // credits 800 give fark -300, which becomes 300 and passes min 10 and max 1000000. A debit
    // balance becomes negative and fails the minimum.
    case BorcKapamaRaporKriteri::AlacakBakiyesi: e = QStringLiteral("(-") + fark + QLatin1Char(')'); break;
    }
    // Both limits are bound whatever the side. The balance expression is written into both
    // comparisons through %1.
    b.insert(QStringLiteral("BMIN"), k.minBakiye);
    b.insert(QStringLiteral("BMAX"), k.maxBakiye);
    return QStringLiteral(" HAVING %1>=:BMIN AND %1<=:BMAX").arg(e);
}

// Day numbers of 1 or less yield an invalid date, which the grids show blank. This includes the 0
// that a zero-weight mean gives.
QDate BkGunTarihi(double gun) { return gun > 1 ? accounts::BorcKapamaGunTarihi(gun) : QDate(); }

} // namespace

// Turns a date column into a day number on the server, on the scale of kBkBaz.daysTo that BUGUN
// and PLANGUN use. SQLite uses julianday; other backends divide the epoch seconds by 86400.0. The
// time of day remains as a fraction, which BkPlan floors.
QString BkGunNoSql(const Db& db, const QString& expr)
{
    if (db.dialect().backend() == Backend::SQLite)
        return QStringLiteral("(julianday(%1)-2451544.5)").arg(expr);
    return QStringLiteral("(EXTRACT(EPOCH FROM %1)/86400.0-10957)").arg(expr);
}

// Each movement is joined to its card and to a derived table T holding its account's debit, credit
// and balance sums. T's HAVING drops accounts outside the balance limit, and the inner join then
// drops all their movements too.
BkSorgu BkHareketSorgusu(const Db& db, const BorcKapamaRaporKriteri& k, const QDate& bugun)
{
    Kosullar h(QStringLiteral("H")), t(QStringLiteral("T")), c(QStringLiteral("C"));
    BkKodKosullari(h, k, QStringLiteral("H.CARI_KOD"));
    BkHareketKosullari(h, k, QStringLiteral("H."));
    // T takes only the code range and, below, the last due day; h's entry-day and open/closed
    // filters do not touch it. The TB/TA footer therefore covers the account's movements whatever
    // entry-day range is asked for.
    t.aralik(QStringLiteral("CARI_KOD"), k.ilkCari, k.sonCari);
    // A last due day caps T's totals at movements due by then; only the upper bound is given.
    if (k.sonVade.isValid())
        t.gunler(QStringLiteral("VADE_TRH"), {}, k.sonVade);
    BkCariKosullari(c, k, QStringLiteral("C"));
    QVariantMap b;
    const QString having = BkBakiyeSiniri(k, b);
    // Today as a day number. ROUND(:BUGUN - due day) gives days past due, negative for rows not
    // yet due; a row due 10 days ahead shows -10.
    b.insert(QStringLiteral("BUGUN"), double(kBkBaz.daysTo(bugun)));
    // These are a row's open remainders: the debit or credit not yet closed. 1000 debit with 400
    // closed gives ACIKBORC 600, and KALAN adds both sides.
    const QString acikB = QStringLiteral("(COALESCE(H.BORC,0)-COALESCE(H.KAPANANB,0))");
    const QString acikA = QStringLiteral("(COALESCE(H.ALACAK,0)-COALESCE(H.KAPANANA,0))");
    BkSorgu s;
    // The account's heading: code, name, payment term and collection method.
    const QString baslik =
        QStringLiteral("H.CARI_KOD || ' ' || COALESCE(C.FIRMA_ADI,'') || ' (' || CAST(COALESCE(C.VADEGUN,0) AS VARCHAR(10)) "
                       "|| ' Gün/' || ") +
        HarfMetniSql(QStringLiteral("C.TAH_SEKLI"), BkTahSekli(), QString()).section(QStringLiteral(" AS "), 0, 0) +
        QStringLiteral(" || ')' AS CARI");
    // The heading cuts HarfMetniSql's expression before its " AS " alias so it can be
    // concatenated; the same call with an alias gives the TAH_SEKLI column. GUN is filled only
    // while something on the row is still open.
    s.sql = QStringLiteral("SELECT ") + baslik + QStringLiteral(", H.CARI_KOD, C.FIRMA_ADI, C.VADEGUN, ") +
            HarfMetniSql(QStringLiteral("C.TAH_SEKLI"), BkTahSekli(), QStringLiteral("TAH_SEKLI")) +
            QStringLiteral(", H.TARIH, H.VADE_TRH, ") +
            HarfMetniSql(QStringLiteral("H.CRHRK_TUR"), BkHrkTurleri(), QStringLiteral("CRHRK_TUR")) + QStringLiteral(", ") +
            HarfMetniSql(QStringLiteral("H.ALT_TIP"), BkAltTipler(), QStringLiteral("ALT_TIP")) +
            QStringLiteral(", H.BELGE_NO, H.ACIKLAMA, H.PORTFOYNO, "
                           "CASE WHEN H.BORC>0 THEN 'B' WHEN H.ALACAK>0 THEN 'A' ELSE '-' END AS TIP, "
                           "H.BORC, H.ALACAK, H.KAPANANB, H.KAPANANA, %1 AS ACIKBORC, %2 AS ACIKALACAK, "
                           "COALESCE(H.BORC,0)+COALESCE(H.ALACAK,0) AS TUTAR, %1+%2 AS KALAN, "
                           "CASE WHEN %1+%2>0 THEN ROUND(:BUGUN-%3) END AS GUN, H.KAPATAN_VADE, "
                           "T.BBORC, T.BALACAK, T.BAKIYE, H.CARI_NO, H.SIRANO "
                           "FROM CARIHRK H JOIN CARI C ON C.CARI_KOD=H.CARI_KOD "
                           "JOIN (SELECT CARI_KOD, SUM(BORC) AS BBORC, SUM(ALACAK) AS BALACAK, "
                           "COALESCE(SUM(BORC),0)-COALESCE(SUM(ALACAK),0) AS BAKIYE FROM CARIHRK WHERE 1=1")
                .arg(acikB, acikA, BkGunNoSql(db, QStringLiteral("H.VADE_TRH"))) +
            t.sql() + QStringLiteral(" GROUP BY CARI_KOD") + having +
            QStringLiteral(") T ON T.CARI_KOD=H.CARI_KOD WHERE 1=1") + h.sql() + c.sql() +
            // Accounts of one name stay apart: the detailed page makes one block per account.
            QStringLiteral(" ORDER BY C.FIRMA_ADI COLLATE TURKCE, H.CARI_KOD, H.TARIH, H.CRHRK_TUR, H.REF_NO, H.SIRANO, H.CARI_NO");
    // The bind maps are merged by chaining h, then t, then c onto b. BUGUN, BMIN/BMAX and the
    // three condition sets thus reach the query as one map.
    s.binds = c.binds(t.binds(h.binds(b)));
    return s;
}

// Reads every row into memory. detayGrupla later walks this vector and relies on the statement's
// ORDER BY keeping each account's rows together.
QVector<QSqlRecord> BkHareketler(const Db& db, const BkSorgu& s)
{
    Query q(db, s.sql);
    q.bindAll(s.binds).exec();
    QVector<QSqlRecord> out;
    while (q.next())
        out.append(q.record());
    return out;
}

// Returns one row per account. The server sums debits, credits, and their closed and open parts,
// with their weighted mean due and entry day numbers, under h's filters and the balance limit. The
// balance side and the derived dates and day gaps are worked out here.
QVector<BkOzetSatiri> BkOzet(const Db& db, const BorcKapamaRaporKriteri& k, const QDate& bugun)
{
    Kosullar h(QStringLiteral("H")), c(QStringLiteral("C"));
    BkKodKosullari(h, k, QStringLiteral("CARI_KOD"));
    BkHareketKosullari(h, k, QString());
    BkCariKosullari(c, k, QStringLiteral("C"));
    QVariantMap b;
    const QString having = BkBakiyeSiniri(k, b);
    const QString v = QStringLiteral("VADE_TRH"), f = QStringLiteral("TARIH");
    const QString B = QStringLiteral("COALESCE(BORC,0)"), A = QStringLiteral("COALESCE(ALACAK,0)");
    const QString KB = QStringLiteral("COALESCE(KAPANANB,0)"), KA = QStringLiteral("COALESCE(KAPANANA,0)");
    // These are the open debit and open credit of a movement. They are summed into ABORCTUT and
    // AALATUT and serve as the weights of ABORCGUN and AALAGUN.
    const QString AB = B + QLatin1Char('-') + KB, AA = A + QLatin1Char('-') + KA;
    const QString sql =
        QStringLiteral("SELECT C.CARI_KOD, C.FIRMA_ADI, C.VADEGUN, C.TAH_SEKLI, C.OZEL_KOD_1, C.OZEL_KOD_2, "
                       "C.OZEL_KOD_3, C.CARI_GRP_KOD, S.* FROM (SELECT CARI_KOD AS SKOD, "
                       "SUM(%1) AS BORCTUT, SUM(%2) AS ALATUT, SUM(%3) AS KBORCTUT, SUM(%4) AS KALATUT, "
                       "SUM(%5) AS ABORCTUT, SUM(%6) AS AALATUT, ")
            .arg(B, A, KB, KA, AB, AA) +
        QStringList{BkOrtalama(db, v, B) + QStringLiteral(" AS BORCGUN"),
                    BkOrtalama(db, f, B) + QStringLiteral(" AS BORCFGUN"),
                    BkOrtalama(db, v, A) + QStringLiteral(" AS ALAGUN"),
                    BkOrtalama(db, f, A) + QStringLiteral(" AS ALAFGUN"),
                    BkOrtalama(db, v, KB) + QStringLiteral(" AS KBORCGUN"),
                    BkOrtalama(db, f, KB) + QStringLiteral(" AS KBORCFGUN"),
                    BkOrtalama(db, v, KA) + QStringLiteral(" AS KALAGUN"),
                    BkOrtalama(db, f, KA) + QStringLiteral(" AS KALAFGUN"),
                    BkOrtalama(db, v, AB) + QStringLiteral(" AS ABORCGUN"),
                    BkOrtalama(db, v, AA) + QStringLiteral(" AS AALAGUN")}
            .join(QStringLiteral(", ")) +
        QStringLiteral(" FROM CARIHRK WHERE 1=1") + h.sql() + QStringLiteral(" GROUP BY CARI_KOD") + having +
        QStringLiteral(") S JOIN CARI C ON C.CARI_KOD=S.SKOD WHERE 1=1") + c.sql() + QStringLiteral(" ORDER BY C.CARI_KOD");
    Query q(db, sql);
    q.bindAll(c.binds(h.binds(b))).exec();
    QVector<BkOzetSatiri> out;
    while (q.next()) {
        BkOzetSatiri r;
        r.CARI_KOD = q.value(0).toString().trimmed();
        r.FIRMA_ADI = q.value(1).toString().trimmed();
        r.VADEGUN = q.value(2).toInt();
        r.TAH_SEKLI = HarfMetni(q.value(3).toString(), BkTahSekli());
        r.OZEL_KOD_1 = q.value(4).toString().trimmed();
        r.OZEL_KOD_2 = q.value(5).toString().trimmed();
        r.OZEL_KOD_3 = q.value(6).toString().trimmed();
        r.CARI_GRP_KOD = q.value(7).toString().trimmed();
        // Sums and means are read by name from S.*, so these strings must match the aliases in the
        // statement.
        const auto n = [&](const char* name) { return q.value(QString::fromLatin1(name)).toDouble(); };
        r.BORCTUT = n("BORCTUT");
        r.ALATUT = n("ALATUT");
        r.KBORCTUT = n("KBORCTUT");
        r.KALATUT = n("KALATUT");
        r.ABORCTUT = n("ABORCTUT");
        r.AALATUT = n("AALATUT");
        r.BORCGUN = n("BORCGUN");
        r.BORCFGUN = n("BORCFGUN");
        r.ALAGUN = n("ALAGUN");
        r.ALAFGUN = n("ALAFGUN");
        r.KBORCGUN = n("KBORCGUN");
        r.KBORCFGUN = n("KBORCFGUN");
        r.KALAGUN = n("KALAGUN");
        r.KALAFGUN = n("KALAFGUN");
        r.ABORCGUN = n("ABORCGUN");
        r.AALAGUN = n("AALAGUN");
        // Sets the balance side: A when credits exceed debits, B the other way. Equal sums leave
        // BAKIYE unset and mark the side '-'.
        if (r.ALATUT > r.BORCTUT) {
            r.BAKIYE = r.ALATUT - r.BORCTUT;
            r.BAKIYETIP = QStringLiteral("A");
        } else if (r.ALATUT == r.BORCTUT) {
            r.BAKIYETIP = QStringLiteral("-");
        } else {
            r.BAKIYE = r.BORCTUT - r.ALATUT;
            r.BAKIYETIP = QStringLiteral("B");
        }
        r.BORCVTRH = BkGunTarihi(r.BORCGUN);
        r.BORCFTRH = BkGunTarihi(r.BORCFGUN);
        r.ALAVTRH = BkGunTarihi(r.ALAGUN);
        r.ALAFTRH = BkGunTarihi(r.ALAFGUN);
        r.KBORCVTRH = BkGunTarihi(r.KBORCGUN);
        r.KALAVTRH = BkGunTarihi(r.KALAGUN);
        r.ABORCVTRH = BkGunTarihi(r.ABORCGUN);
        r.AALAVTRH = BkGunTarihi(r.AALAGUN);
        r.KBORCFTRH = BkGunTarihi(r.KBORCFGUN);
        r.KALAFTRH = BkGunTarihi(r.KALAFGUN);
        // The balance's due date is the mean due of the side that stays open; a '-' balance gets
        // none.
        if (r.BAKIYETIP == QLatin1String("B"))
            r.BAKIYEVTRH = r.ABORCVTRH;
        else if (r.BAKIYETIP == QLatin1String("A"))
            r.BAKIYEVTRH = r.AALAVTRH;
        // Only dates more than 1000 days after kBkBaz count, and invalid dates give 0 here. GUN is
        // the days from the balance's due date to today. KGUN is the days from the closed credits'
        // mean due to the closed debits' mean due.
        const auto gunNo = [](const QDate& d) { return d.isValid() ? kBkBaz.daysTo(d) : 0; };
        if (gunNo(r.BAKIYEVTRH) > 1000)
            r.GUN = int(r.BAKIYEVTRH.daysTo(bugun));
        if (gunNo(r.KBORCVTRH) > 1000 && gunNo(r.KALAVTRH) > 1000)
            r.KGUN = int(r.KALAVTRH.daysTo(r.KBORCVTRH));
        // Movements without due dates give no day to close on: the date stays
        // blank rather than the base day of the day numbers.
        if (r.BAKIYETIP == QLatin1String("B") && r.ABORCTUT > 1) {
            // Closing due for a debit balance. Example: BORCTUT 1000 with mean due day 100,
            // KALATUT 400 at day 90 and ABORCTUT 600 give (100000-36000)/600 = 106.67, rounded to
            // 107. KAPATANGUN then counts days from the open debits' mean due to that date.
            r.KAPATANVADE = BkGunTarihi(BkTam((r.BORCTUT * r.BORCGUN - r.KALATUT * r.KALAGUN) / r.ABORCTUT));
            if (r.ABORCVTRH.isValid() && r.KAPATANVADE.isValid())
                r.KAPATANGUN = int(r.ABORCVTRH.daysTo(r.KAPATANVADE));
        } else if (r.BAKIYETIP == QLatin1String("A") && r.AALATUT > 1) {
            // Credit side: the same formula with the closed debits taken off the credits.
            r.KAPATANVADE = BkGunTarihi(BkTam((r.ALATUT * r.ALAGUN - r.KBORCTUT * r.KBORCGUN) / r.AALATUT));
            if (r.AALAVTRH.isValid() && r.KAPATANVADE.isValid())
                r.KAPATANGUN = int(r.AALAVTRH.daysTo(r.KAPATANVADE));
        }
        out.append(r);
    }
    return out;
}

// Builds the collection or payment plan. For each account, the open amount of one side is spread
// over 32 buckets by due day, counted from the plan's start day.
QVector<BkPlanSatiri> BkPlan(const Db& db, const BorcKapamaRaporKriteri& k)
{
    // A blank plan day means today; kriterOku already writes today back into the field when it is
    // blank.
    const QDate s = k.planTarih.isValid() ? k.planTarih : QDate::currentDate();
    Kosullar c(QStringLiteral("C"));
    c.aralik(QStringLiteral("C.CARI_KOD"), k.ilkCari, k.sonCari);
    // Unlike the other pages, the group is matched on the card's own column here.
    c.esit(QStringLiteral("C.CARI_GRP_KOD"), k.grup);
    BkCariKosullari(c, k, QStringLiteral("C"));
    const bool alacak = k.bakiye == BorcKapamaRaporKriteri::AlacakBakiyesi;
    QVariantMap b{{QStringLiteral("PLANGUN"), double(kBkBaz.daysTo(s))}};
    // Debit balance keeps accounts whose whole balance T.BAKIYE exceeds the minimum. Credit
    // balance keeps those whose negative balance goes past it: BAKIYE -50 with CMIN 10 gives -40 <
    // 0. Tümünü Yaz adds no balance condition.
    if (k.bakiye == BorcKapamaRaporKriteri::BorcBakiyesi)
        c.satir(QStringLiteral("T.BAKIYE>:CMIN"), {{QStringLiteral("CMIN"), k.minBakiye}});
    else if (alacak)
        c.satir(QStringLiteral("T.BAKIYE+:CMIN<0"), {{QStringLiteral("CMIN"), k.minBakiye}});
    // Credit balance plans the open credits; the other two choices plan the open debits.
    const QString tutar = alacak ? QStringLiteral("COALESCE(ALACAK,0)-COALESCE(KAPANANA,0)")
                                 : QStringLiteral("COALESCE(BORC,0)-COALESCE(KAPANANB,0)");
    // Whole due days from the plan start; earlier days count on the first.
    const QString gun = QStringLiteral("CASE WHEN FLOOR(%1)-:PLANGUN<0 THEN 0 ELSE FLOOR(%1)-:PLANGUN END")
                            .arg(BkGunNoSql(db, QStringLiteral("VADE_TRH")));
    // GUN0..GUN30 take one day each, and GUN31 takes everything later. With the plan starting 10
    // March, a row due 5 March goes to GUN0, one due 12 March to GUN2, and one due 20 April to
    // GUN31. FLOOR drops the time of day first.
    QStringList kolonlar;
    for (int i = 0; i <= 30; ++i)
        kolonlar << QStringLiteral("SUM(CASE WHEN G=%1 THEN TUTAR ELSE 0 END) AS GUN%1").arg(i);
    kolonlar << QStringLiteral("SUM(CASE WHEN G>30 THEN TUTAR ELSE 0 END) AS GUN31");
    // The inner select takes rows open on either side, but TUTAR is only the chosen side's
    // remainder, so rows open only on the other side add 0. T gives each account's whole debit,
    // credit and balance for the balance conditions.
    const QString sql =
        QStringLiteral("SELECT C.CARI_KOD, C.FIRMA_ADI, T.BBORC, T.BALACAK, T.BAKIYE, P.* FROM (SELECT CARI_KOD AS PKOD, ") +
        kolonlar.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT CARI_KOD, ") + tutar +
        QStringLiteral(" AS TUTAR, ") + gun +
        QStringLiteral(" AS G FROM CARIHRK WHERE COALESCE(BORC,0)-COALESCE(KAPANANB,0)>0 OR "
                       "COALESCE(ALACAK,0)-COALESCE(KAPANANA,0)>0) H GROUP BY CARI_KOD) P "
                       "JOIN CARI C ON C.CARI_KOD=P.PKOD "
                       "JOIN (SELECT CARI_KOD AS TKOD, SUM(BORC) AS BBORC, SUM(ALACAK) AS BALACAK, "
                       "COALESCE(SUM(BORC),0)-COALESCE(SUM(ALACAK),0) AS BAKIYE FROM CARIHRK GROUP BY CARI_KOD) T "
                       "ON T.TKOD=P.PKOD WHERE 1=1") +
        c.sql() + QStringLiteral(" ORDER BY C.FIRMA_ADI COLLATE TURKCE, C.CARI_KOD");
    Query q(db, sql);
    q.bindAll(c.binds(b)).exec();
    QVector<BkPlanSatiri> out;
    while (q.next()) {
        BkPlanSatiri r;
        r.CARI_KOD = q.value(0).toString().trimmed();
        r.FIRMA_ADI = q.value(1).toString().trimmed();
        r.BBORC = q.value(2).toDouble();
        r.BALACAK = q.value(3).toDouble();
        r.BAKIYE = q.value(4).toDouble();
        // Reads the 32 columns GUN0 to GUN31 by name into the fixed array, in bucket order.
        for (int i = 0; i < 32; ++i)
            r.GUN[size_t(i)] = q.value(QStringLiteral("GUN%1").arg(i)).toDouble();
        out.append(r);
    }
    return out;
}

// Gives one header per BkPlan bucket, in the same order: the start day marked >=, the next 30
// days, then the last bucket.
QStringList BkPlanBasliklari(const QDate& s)
{
    const QString f = QStringLiteral("dd.MM.yy");
    QStringList t{QStringLiteral(">=") + s.toString(f)};
    for (int i = 1; i <= 30; ++i)
        t << s.addDays(i).toString(f);
    t << QStringLiteral("<=") + s.addDays(31).toString(f);
    return t;
}

// Computes month-by-month collection figures (odemeler false) or payment figures (true) for year
// `yil`, limited by code range and group. The same statement runs twelve times, with :P bound to
// the month's first day and :Q to the next month's first day.
QVector<BkOranSatiri> BkOranlar(const Db& db, int yil, const QString& cari1, const QString& cari2, const QString& grup,
                                bool odemeler, IsIzleyici* iz)
{
    Kosullar c(QStringLiteral("C"));
    c.aralik(QStringLiteral("CARI_KOD"), cari1, cari2);
    if (!grup.isEmpty())
        c.satir(QStringLiteral("CARI_KOD IN (SELECT CARI_KOD FROM CARI WHERE CARI_GRP_KOD=:CGRP)"),
                {{QStringLiteral("CGRP"), grup}});
    // This side's amounts (debits for collections) and the other side's.
    const QString bu = odemeler ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
    const QString kapanan = odemeler ? QStringLiteral("KAPANANA") : QStringLiteral("KAPANANB");
    const QString karsi = odemeler ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
    // Month movements exclude opening rows (kind I). `once` takes everything before the month plus
    // every opening row, whatever its day, to form the carried balance.
    const QString donem = QStringLiteral("(TARIH>=:P AND TARIH<:Q AND CRHRK_TUR<>'I')");
    const QString once = QStringLiteral("(TARIH<:P OR CRHRK_TUR='I')");
    // Sums one column over the month's movements.
    const auto d = [&](const QString& w) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(%2,0) ELSE 0 END)").arg(donem, w);
    };
    // Sums the other side's month amounts, restricted to a list of movement-kind letters.
    const auto tur = [&](const QString& list) {
        return QStringLiteral("SUM(CASE WHEN %1 AND CRHRK_TUR IN (%2) THEN COALESCE(%3,0) ELSE 0 END)")
            .arg(donem, list, karsi);
    };
    // Mean day number of `tarih` over the month, weighted by `w`. A month with no weight gives 0,
    // which BkGunTarihi shows as blank.
    const auto ort = [&](const QString& tarih, const QString& w) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2*COALESCE(%3,0) ELSE 0 END)/"
                              "(SUM(CASE WHEN %1 THEN COALESCE(%3,0) ELSE 0 END)+0.0000000001)")
            .arg(donem, BkGunNoSql(db, tarih), w);
    };
    // The loop reads these columns by index. Columns 0 and 1 are this side's and the other side's
    // month sums, 2 to 4 are the other side by kind, and 5 to 8 are the mean entry day, mean due,
    // mean closed due and mean closing due. Column 9 is the carried balance.
    const QString sql = QStringLiteral("SELECT ") +
                        QStringList{d(bu), d(karsi), tur(BkS("'Ç','E'")), tur(QStringLiteral("'N','G','H','M'")),
                                    tur(QStringLiteral("'V','D','O'")), ort(QStringLiteral("TARIH"), bu),
                                    ort(QStringLiteral("VADE_TRH"), bu), ort(QStringLiteral("VADE_TRH"), kapanan),
                                    ort(QStringLiteral("KAPATAN_VADE"), kapanan),
                                    QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(%2,0)-COALESCE(%3,0) ELSE 0 END)")
                                        .arg(once, bu, karsi)}
                            .join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM CARIHRK WHERE 1=1") + c.sql();
    QVector<BkOranSatiri> out;
    for (int ay = 1; ay <= 12; ++ay) {
        const QDate p(yil, ay, 1);
        Query q(db, sql);
        // The bounds are bound as midnight date-times, so TARIH < :Q leaves out the next month's
        // first day. For December, addMonths moves :Q into the next year.
        q.bindAll(c.binds({{QStringLiteral("P"), p.startOfDay()}, {QStringLiteral("Q"), p.addMonths(1).startOfDay()}}));
        q.exec();
        BkOranSatiri r;
        r.AY = ay;
        if (q.next()) {
            // Example: DEVIR 1000, CARIBORC 500 and TAHSILAT 600 give DSBORC 1500, BAKIYE 900 and
            // TAHSILORAN 40.
            r.DEVIR = q.value(9).toDouble();
            r.CARIBORC = q.value(0).toDouble();
            r.DSBORC = r.DEVIR + r.CARIBORC;
            r.TAHSILAT = q.value(1).toDouble();
            r.BAKIYE = r.DSBORC - r.TAHSILAT;
            r.CEKSENET = q.value(2).toDouble();
            r.NAKIT = q.value(3).toDouble();
            r.DIGER = q.value(4).toDouble();
            // With nothing carried or charged, the rate stays empty and shows as a blank cell.
            if (r.DSBORC != 0)
                r.TAHSILORAN = r.TAHSILAT / r.DSBORC * 100;
            const double trh = q.value(5).toDouble(), vade = q.value(6).toDouble(), kpn = q.value(7).toDouble(),
                         kpt = q.value(8).toDouble();
            r.ORT_TRH = BkGunTarihi(trh);
            r.ORT_VADE = BkGunTarihi(vade);
            r.ORT_KPNVADE = BkGunTarihi(kpn);
            r.ORT_KPTVADE = BkGunTarihi(kpt);
            // The day gaps need a mean closing due. FT_TAHGUN counts from the mean entry day to
            // it, and VADE_GEC_GUN from the mean due; kpt 120.4 and vade 110 give 10.
            if (kpt > 1) {
                r.FT_TAHGUN = BkTam(kpt - trh);
                r.VADE_GEC_GUN = BkTam(kpt - vade);
            }
        }
        out.append(r);
        // Reports each month as one of twelve progress steps.
        RaporAdimi(iz, ay, 12, BkS("%1. ay okundu.").arg(ay));
    }
    return out;
}

// Runs the due-date closing with a default-constructed filter. Any std::exception shows a message
// asking for a data update and returns false; success shows a completion message and returns true.
bool HizliBorcKapamaYap(const Db& db)
{
    try {
        accounts::VadeliKapat(db, accounts::BorcKapamaFiltresi{});
    } catch (const std::exception&) {
        ShowError(BkS("Bir Hata oluştu. Data Güncelleme Yapmamış Olabilirsiniz.\nLütfen Güncelleme Yapınız..."));
        return false;
    }
    ShowInfo(BkS("Hızlı Borç Kapama İşlemi Tamamlandı..."));
    return true;
}

// ---------------------------------------------------------------------------
// The form.

namespace {

// Cell helpers: money goes through ParaHucresi, dates become dd.MM.yyyy, counts become plain
// numbers. Invalid dates and empty counts stay blank.
QStandardItem* BkPara(double v) { return ParaHucresi(v); }
QStandardItem* BkTarih(const QDate& d) { return new QStandardItem(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()); }
QStandardItem* BkSayi(const std::optional<int>& n) { return new QStandardItem(n ? QString::number(*n) : QString()); }

// The grids keep their columns under these names.
const QString kBkDuzen = QStringLiteral("BorcKapaGridDesign.ini");
// All five grids save and restore under the one kBkDuzen file. Columns are fitted to their content
// first, then the saved layout is applied.
void BkDuzen(QTableView* grid)
{
    KolonlariSigdir(grid);
    RestoreGridLayout(kBkDuzen, grid, RestoreFlags{});
}

// Adds a tab holding a QVBoxLayout with one grid. When `page` is given it returns the tab widget,
// and the constructor casts its layout to QVBoxLayout to put widgets above the grid.
QTableView* BkSayfa(QTabWidget* tabs, const QString& caption, const QString& name, QWidget** page = nullptr)
{
    auto* w = new QWidget(tabs);
    auto* lay = new QVBoxLayout(w);
    auto* grid = new QTableView(w);
    grid->setObjectName(name);
    lay->addWidget(grid);
    tabs->addTab(w, caption);
    if (page)
        *page = w;
    return grid;
}

} // namespace

// Lays out the criteria and commands in four columns over five tabs. Each tab holds a grid with
// its own model, owned by the dialog.
TFormBorcKapamaRapor::TFormBorcKapamaRapor(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormBorcKapamaRapor"));
    setWindowTitle(BkS("Borç Kapama Rapor"));
    resize(1100, 700);
    auto* top = new QVBoxLayout(this);
    auto* panel = new QGridLayout;
    const auto tarih = [this](const char* name) { return report::MakeDateEdit(this, QString::fromLatin1(name)); };
    IlkTarih = tarih("IlkTarih");
    SonTarih = tarih("SonTarih");
    IlkVade = tarih("IlkVade");
    SonVade = tarih("SonVade");
    dtPlanTrh = tarih("dtPlanTrh");
    // The plan start day is prefilled with today.
    dtPlanTrh->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    auto* sol = new QFormLayout;
    auto* tarihler = new QHBoxLayout;
    tarihler->addWidget(IlkTarih);
    tarihler->addWidget(SonTarih);
    sol->addRow(BkS("Tarihler"), tarihler);
    CariAraligi(this, sol, m_env, QStringLiteral("Cari"), &IlkCari, &SonCari);
    IlkCari->setObjectName(QStringLiteral("IlkCari"));
    SonCari->setObjectName(QStringLiteral("SonCari"));
    auto* vadeler = new QHBoxLayout;
    vadeler->addWidget(IlkVade);
    vadeler->addWidget(SonVade);
    sol->addRow(BkS("Vade"), vadeler);
    cbGrup = CariGrupKutusu(this, sol, m_env);
    cbGrup->setObjectName(QStringLiteral("cbGrup"));
    panel->addLayout(sol, 0, 0);
    auto* orta = new QFormLayout;
    auto* hareketKutusu = new QGroupBox(BkS(" Hareket Filtresi "), this);
    hareketKutusu->setObjectName(QStringLiteral("rgHareketFlt"));
    rgHareketFlt = report::SecenekDugmeleri(hareketKutusu, {BkS("Tümü"), BkS("Kapanmışlar"), BkS("Açıklar")}, 0);
    orta->addRow(hareketKutusu);
    auto* bakiyeKutusu = new QGroupBox(BkS(" Bakiye Filt. "), this);
    bakiyeKutusu->setObjectName(QStringLiteral("rgBakiye"));
    rgBakiye = report::SecenekDugmeleri(bakiyeKutusu, {BkS("Tümünü Yaz"), BkS("Borç Bakiyesi"), BkS("Alacak Bakiyesi")}, 0);
    orta->addRow(bakiyeKutusu);
    // By default balances between 10 and 1000000 are listed.
    ceMinBakiye = new QLineEdit(QStringLiteral("10"), this);
    ceMinBakiye->setObjectName(QStringLiteral("ceMinBakiye"));
    ceMaxBakiye = new QLineEdit(QStringLiteral("1000000"), this);
    ceMaxBakiye->setObjectName(QStringLiteral("ceMaxBakiye"));
    orta->addRow(BkS("Min.Bakiye"), ceMinBakiye);
    orta->addRow(BkS("Maks.Bakiye"), ceMaxBakiye);
    orta->addRow(BkS("Tah.Ödeme Plan Baş.Trh"), dtPlanTrh);
    panel->addLayout(orta, 0, 1);
    auto* sag = new QFormLayout;
    // Each special-code box starts with an empty item, then lists the CARIG codes whose CG_NO is
    // 1, 2 or 3, in code order.
    for (int i = 0; i < 3; ++i) {
        cxOzel[i] = new QComboBox(this);
        cxOzel[i]->setObjectName(QStringLiteral("cxOzel%1").arg(i + 1));
        cxOzel[i]->addItem(QString());
        Query q(m_env.ctx->Database1, QStringLiteral("SELECT CG_KOD FROM CARIG WHERE CG_NO=:N ORDER BY CG_KOD"));
        q.bind(QStringLiteral("N"), i + 1).exec();
        while (q.next())
            cxOzel[i]->addItem(q.value(0).toString().trimmed());
        sag->addRow(BkS("Özel Kod %1").arg(i + 1), cxOzel[i]);
    }
    panel->addLayout(sag, 0, 2);
    auto* komut = new QVBoxLayout;
    BtnListele = new QPushButton(BkS("Listele"), this);
    BtnListele->setObjectName(QStringLiteral("BtnListele"));
    BtnHizli = new QPushButton(BkS("Hızlı Borç Kapama Yap"), this);
    BtnHizli->setObjectName(QStringLiteral("BtnHizli"));
    BtnExcel = new QPushButton(BkS("Excel e Aktar"), this);
    BtnExcel->setObjectName(QStringLiteral("BtnExcel"));
    BtnYazdir = new QPushButton(BkS("Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnCikis = new QPushButton(BkS("&Çıkış"), this);
    BtnCikis->setObjectName(QStringLiteral("BtnCikis"));
    for (QPushButton* b : {BtnListele, BtnHizli, BtnExcel, BtnYazdir, BtnCikis})
        komut->addWidget(b);
    panel->addLayout(komut, 0, 3);
    top->addLayout(panel);
    top->addWidget(new QLabel(BkS("Raporları Düzgün Alabilmek için Borç Kapama Yapınız"), this));
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    GridDetay = BkSayfa(Sayfalar, BkS(" Detaylı  Rapor "), QStringLiteral("DETAYRAP"));
    GridOzet = BkSayfa(Sayfalar, BkS(" Özet Rapor "), QStringLiteral("OZETRAP"));
    GridPlan = BkSayfa(Sayfalar, BkS(" Tahsilatlarımızın Planı "), QStringLiteral("TAHSILPLAN"));
    QWidget* sayfa4 = nullptr;
    QWidget* sayfa5 = nullptr;
    GridTahsil = BkSayfa(Sayfalar, BkS(" Tahsilatlarımızın Oranları  "), QStringLiteral("TAHSILORAN"), &sayfa4);
    GridOdeme = BkSayfa(Sayfalar, BkS(" Ödemelerimizin Oranları "), QStringLiteral("ODEORAN"), &sayfa5);
    // The detail and rate pages cannot be sorted because their row order carries meaning; the
    // summary and plan pages can.
    SiralamaYok(GridDetay, QStringLiteral("movements grouped under each account with its total"));
    SiralanabilirYap(GridOzet);
    SiralanabilirYap(GridPlan);
    SiralamaYok(GridTahsil, QStringLiteral("the months of a year, each carrying the one before"));
    SiralamaYok(GridOdeme, QStringLiteral("the months of a year, each carrying the one before"));
    const QString uyari = BkS("Kapatan Vadenin Doğru Çıkması için \"Vadeli Borç Kapama\" Yapınız");
    BtnHesaplaTahsil = new QPushButton(BkS("Hesapla"), sayfa4);
    BtnHesaplaTahsil->setObjectName(QStringLiteral("BtnHesaplaTahsil"));
    BtnHesaplaOdeme = new QPushButton(BkS("Hesapla"), sayfa5);
    BtnHesaplaOdeme->setObjectName(QStringLiteral("BtnHesaplaOdeme"));
    // Both inserts go to position 0, so the Hesapla button ends on top, with the warning label
    // under it, above the grid.
    static_cast<QVBoxLayout*>(sayfa4->layout())->insertWidget(0, new QLabel(uyari, sayfa4));
    static_cast<QVBoxLayout*>(sayfa4->layout())->insertWidget(0, BtnHesaplaTahsil);
    static_cast<QVBoxLayout*>(sayfa5->layout())->insertWidget(0, new QLabel(uyari, sayfa5));
    static_cast<QVBoxLayout*>(sayfa5->layout())->insertWidget(0, BtnHesaplaOdeme);
    top->addWidget(Sayfalar, 1);
    m_detayGrup = new QStandardItemModel(this);
    GridDetay->setModel(m_detayGrup);
    m_ozet = new QStandardItemModel(this);
    m_plan = new QStandardItemModel(this);
    m_tahsil = new QStandardItemModel(this);
    m_odeme = new QStandardItemModel(this);
    GridOzet->setModel(m_ozet);
    GridPlan->setModel(m_plan);
    GridTahsil->setModel(m_tahsil);
    GridOdeme->setModel(m_odeme);
    connect(BtnListele, &QPushButton::clicked, this, Guarded(this, &TFormBorcKapamaRapor::BtnListeleClick));
    connect(BtnHizli, &QPushButton::clicked, this, Guarded(this, &TFormBorcKapamaRapor::BtnHizliClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormBorcKapamaRapor::BtnExcelClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormBorcKapamaRapor::BtnYazdirClick));
    connect(BtnCikis, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
    // Both Hesapla buttons share HesaplaClick; the flag picks the payment side.
    connect(BtnHesaplaTahsil, &QPushButton::clicked, this, Guarded([this] { HesaplaClick(false); }));
    connect(BtnHesaplaOdeme, &QPushButton::clicked, this, Guarded([this] { HesaplaClick(true); }));
}

// Reads the criteria in a fixed order: entry days, due days, plan day, minimum, maximum. The first
// one that fails is reported through KriterHatasi and stops the read with false, leaving k partly
// filled.
bool TFormBorcKapamaRapor::kriterOku(BorcKapamaRaporKriteri* k)
{
    QString hata;
    double mn = 0, mx = 0;
    if (KriterHatasi(TarihAraligiOku(IlkTarih->text(), SonTarih->text(), &k->ilkTarih, &k->sonTarih, &hata), hata) ||
        KriterHatasi(TarihAraligiOku(IlkVade->text(), SonVade->text(), &k->ilkVade, &k->sonVade, &hata), hata) ||
        KriterHatasi(TarihOku(dtPlanTrh->text(), &k->planTarih, &hata), hata) ||
        KriterHatasi(TutarOku(ceMinBakiye->text(), &mn, &hata), hata) ||
        KriterHatasi(TutarOku(ceMaxBakiye->text(), &mx, &hata), hata))
        return false;
    // A NaN from the amount reader counts as 0. With both limits at 0 and Tümünü Yaz chosen,
    // BkBakiyeSiniri sets no limit.
    k->minBakiye = std::isnan(mn) ? 0 : mn;
    k->maxBakiye = std::isnan(mx) ? 0 : mx;
    if (!k->planTarih.isValid()) {
        k->planTarih = QDate::currentDate();
        dtPlanTrh->setText(k->planTarih.toString(QStringLiteral("dd.MM.yyyy")));
    }
    k->ilkCari = IlkCari->text().trimmed();
    k->sonCari = SonCari->text().trimmed();
    k->grup = cbGrup->currentData().toString();
    // The checked button's id is cast straight to the enum, so the buttons' order must follow the
    // enum's.
    k->hareket = static_cast<BorcKapamaRaporKriteri::Hareket>(rgHareketFlt->checkedId());
    k->bakiye = static_cast<BorcKapamaRaporKriteri::Bakiye>(rgBakiye->checkedId());
    for (int i = 0; i < 3; ++i)
        k->ozel[i] = cxOzel[i]->currentText().trimmed();
    // Hidden account groups come from the session and are applied to every page through
    // BkCariKosullari.
    k->gizliGruplar = OturumGizliGruplari();
    return true;
}

// Returns false when the criteria fail or the read is cancelled. The pages change only after all
// three sets have been read.
bool TFormBorcKapamaRapor::BtnListeleClick()
{
    BorcKapamaRaporKriteri k;
    if (!kriterOku(&k))
        return false;
    const Db& db = m_env.ctx->Database1;
    const QDate bugun = QDate::currentDate();
    // The statement uses the same `bugun` that BkOzet gets, so GUN on the detail and summary pages
    // counts to the same day.
    const BkSorgu s = BkHareketSorgusu(db, k, bugun);
    // The three pages are read off the window's thread under the progress
    // window; "İptal" leaves them as they were.
    QVector<QSqlRecord> hareketler;
    QVector<BkOzetSatiri> ozet;
    QVector<BkPlanSatiri> plan;
    if (!RaporVerisiTopla(this, db, [&](const Db& own, IsIzleyici& iz) {
            hareketler = BkHareketler(own, s);
            RaporAdimi(&iz, 1, 3, BkS("Hareketler okundu."));
            ozet = BkOzet(own, k, bugun);
            RaporAdimi(&iz, 2, 3, BkS("Özet okundu."));
            plan = BkPlan(own, k);
            RaporAdimi(&iz, 3, 3, BkS("Plan okundu."));
        }))
        return false;
    // The detail rows are moved in only after success, so a cancel keeps the previous rows.
    m_hareketler = std::move(hareketler);
    detayGrupla();
    BkDuzen(GridDetay);

    SiralamayiBirak(GridOzet);
    m_ozet->clear();
    // There are 30 headers, one per item appended below in the same order; changing one list needs
    // the same change in the other.
    m_ozet->setHorizontalHeaderLabels(
        {BkS("Cari Kod"), BkS("Firma Adı"), BkS("Vade Gün"), BkS("Tah.Şekli"), BkS("Toplam Borç"), BkS("Borç Vade"),
         BkS("Toplam Alacak"), BkS("Alacak Vade"), BkS("Kapanan Borç"), BkS("Kapanan Alacak"), BkS("Açık Borç"),
         BkS("Açık Borç Vade"), BkS("Açık Alacak"), BkS("Açık Alacak Vade"), BkS("Bakiye"), BkS("B/A"), BkS("Gün"), BkS("K.Gün"),
         BkS("Kapatan Vade"), BkS("Kapatan Gün"), BkS("Borç Fat.Tarihi"), BkS("Alacak Fat.Tarihi"),
         BkS("Kapanan Borç Vade"), BkS("Kapanan Alacak Vade"), BkS("Kapanan Borç Fat.Tarihi"),
         BkS("Kapanan Alacak Fat.Tarihi"), BkS("Özel Kod 1"), BkS("Özel Kod 2"), BkS("Özel Kod 3"), BkS("Cari Grubu")});
    for (const BkOzetSatiri& r : std::as_const(ozet))
        m_ozet->appendRow({new QStandardItem(r.CARI_KOD), new QStandardItem(r.FIRMA_ADI),
                           new QStandardItem(QString::number(r.VADEGUN)), new QStandardItem(r.TAH_SEKLI),
                           BkPara(r.BORCTUT), BkTarih(r.BORCVTRH), BkPara(r.ALATUT), BkTarih(r.ALAVTRH), BkPara(r.KBORCTUT),
                           BkPara(r.KALATUT), BkPara(r.ABORCTUT), BkTarih(r.ABORCVTRH), BkPara(r.AALATUT), BkTarih(r.AALAVTRH),
                           BkPara(r.BAKIYE), new QStandardItem(r.BAKIYETIP), BkSayi(r.GUN), BkSayi(r.KGUN),
                           BkTarih(r.KAPATANVADE), BkSayi(r.KAPATANGUN), BkTarih(r.BORCFTRH), BkTarih(r.ALAFTRH),
                           BkTarih(r.KBORCVTRH), BkTarih(r.KALAVTRH), BkTarih(r.KBORCFTRH), BkTarih(r.KALAFTRH),
                           new QStandardItem(r.OZEL_KOD_1), new QStandardItem(r.OZEL_KOD_2),
                           new QStandardItem(r.OZEL_KOD_3), new QStandardItem(r.CARI_GRP_KOD)});
    BkDuzen(GridOzet);

    SiralamayiBirak(GridPlan);
    m_plan->clear();
    // Five fixed headers plus the 32 day headers, matching BBORC, BALACAK, BAKIYE and the GUN
    // array.
    m_plan->setHorizontalHeaderLabels(QStringList{BkS("Cari Kod"), BkS("Firma Adı"), BkS("Borç"), BkS("Alacak"), BkS("Bakiye")} +
                                      BkPlanBasliklari(k.planTarih));
    for (const BkPlanSatiri& r : std::as_const(plan)) {
        QList<QStandardItem*> row{new QStandardItem(r.CARI_KOD), new QStandardItem(r.FIRMA_ADI), BkPara(r.BBORC),
                                  BkPara(r.BALACAK), BkPara(r.BAKIYE)};
        for (double g : r.GUN)
            row << BkPara(g);
        m_plan->appendRow(row);
    }
    BkDuzen(GridPlan);
    return true;
}

// The result is not used; HizliBorcKapamaYap shows its own message either way.
void TFormBorcKapamaRapor::BtnHizliClick() { HizliBorcKapamaYap(m_env.ctx->Database1); }

// Only the group and code range are read from the controls here, without kriterOku; the other
// criteria do not apply to the rates.
void TFormBorcKapamaRapor::HesaplaClick(bool odemeler)
{
    // The account group chosen, by its code.
    const QString grup = cbGrup->currentData().toString();
    // Uses the session's working year when it is above 0, else the current year.
    const int yil = m_env.ctx->CalismaYiliNo > 0 ? m_env.ctx->CalismaYiliNo : QDate::currentDate().year();
    const QString cari1 = IlkCari->text().trimmed(), cari2 = SonCari->text().trimmed();
    QVector<BkOranSatiri> oranlar;
    if (!RaporVerisiTopla(this, m_env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            oranlar = BkOranlar(own, yil, cari1, cari2, grup, odemeler, &iz);
        }))
        return;
    // Each side has its own model and grid, so the two pages keep their results apart.
    QStandardItemModel* m = odemeler ? m_odeme : m_tahsil;
    m->clear();
    m->setHorizontalHeaderLabels({BkS("Ay"), BkS("Devir"), odemeler ? BkS("Cari Alacak") : BkS("Cari Borç"), BkS("Devir+Dönem"),
                                  odemeler ? BkS("Ödeme") : BkS("Tahsilat"), BkS("Bakiye"), BkS("Çek/Senet"), BkS("Nakit"),
                                  BkS("Diğer"), odemeler ? BkS("Ödeme Oranı") : BkS("Tahsil Oranı"), BkS("Ort.Tarih"),
                                  BkS("Ort.Vade"), BkS("Ort.Kapanan Vade"), BkS("Ort.Kapatan Vade"), BkS("Ft.Tah.Gün"),
                                  BkS("Vade Geç.Gün")});
    // Month names are always spelled in Turkish, whatever the system locale.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    for (const BkOranSatiri& r : std::as_const(oranlar))
        m->appendRow({new QStandardItem(tr.standaloneMonthName(r.AY, QLocale::LongFormat)), BkPara(r.DEVIR),
                      BkPara(r.CARIBORC), BkPara(r.DSBORC), BkPara(r.TAHSILAT), BkPara(r.BAKIYE), BkPara(r.CEKSENET),
                      BkPara(r.NAKIT), BkPara(r.DIGER),
                      r.TAHSILORAN ? BkPara(*r.TAHSILORAN) : new QStandardItem, BkTarih(r.ORT_TRH), BkTarih(r.ORT_VADE),
                      BkTarih(r.ORT_KPNVADE), BkTarih(r.ORT_KPTVADE), BkSayi(r.FT_TAHGUN), BkSayi(r.VADE_GEC_GUN)});
    BkDuzen(odemeler ? GridOdeme : GridTahsil);
}

QString TFormBorcKapamaRapor::BtnExcelClick()
{
    // Exports the first grid found on the current tab; returns an empty string when the tab has
    // none.
    auto* grid = qobject_cast<QTableView*>(Sayfalar->currentWidget()->findChild<QTableView*>());
    return grid ? GridExport(QStringLiteral("E"), grid, true) : QString();
}

void TFormBorcKapamaRapor::BtnYazdirClick()
{
    // Previews the current tab's grid, titled with its trimmed tab caption.
    GridOnizle(m_env, Sayfalar->currentWidget()->findChild<QTableView*>(),
               Sayfalar->tabText(Sayfalar->currentIndex()).trimmed(), QStringLiteral("BorcKapaRap"));
}

// Rebuilds the detail page from m_hareketler. Each account gets a bold heading row spanning all
// columns, then its movement rows, then a bold footer with the money sums. A change of CARI_KOD
// between consecutive rows starts a new block.
void TFormBorcKapamaRapor::detayGrupla()
{
    m_detayGrup->clear();
    GridDetay->clearSpans();
    // Tells how each column's value is shown, and whether it is summed into the footer.
    struct Kolon {
        const char* alan;
        const char* baslik;
        enum { Metin, Tarih, Para, Sayi } tur;
        bool toplam;
    };
    // The first eight columns are non-money fields. The footer's first cell spans exactly these,
    // so its text never covers the sums under BORC and after.
    static const Kolon kolonlar[] = {
        {"TARIH", "Tarih", Kolon::Tarih, false},          {"VADE_TRH", "Vade", Kolon::Tarih, false},
        {"CRHRK_TUR", "Tür", Kolon::Metin, false},        {"ALT_TIP", "Detay", Kolon::Metin, false},
        {"BELGE_NO", "Belge No", Kolon::Metin, false},    {"ACIKLAMA", "Açıklama", Kolon::Metin, false},
        {"PORTFOYNO", "Portföy No", Kolon::Metin, false}, {"TIP", "Tip", Kolon::Metin, false},
        {"BORC", "Borç", Kolon::Para, true},              {"ALACAK", "Alacak", Kolon::Para, true},
        {"KAPANANB", "Kapanan Borç", Kolon::Para, true},  {"KAPANANA", "Kapanan Alacak", Kolon::Para, true},
        {"ACIKBORC", "Açık Borç", Kolon::Para, true},     {"ACIKALACAK", "Açık Alacak", Kolon::Para, true},
        {"TUTAR", "Tutar", Kolon::Para, true},            {"KALAN", "Kalan", Kolon::Para, true},
        {"GUN", "Gün", Kolon::Sayi, false},               {"KAPATAN_VADE", "Kapatan Vade", Kolon::Tarih, false}};
    QStringList basliklar;
    for (const Kolon& k : kolonlar)
        basliklar << BkS(k.baslik);
    m_detayGrup->setHorizontalHeaderLabels(basliklar);
    const int n = int(std::size(kolonlar));
    const auto kalin = [](QStandardItem* it) {
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
        return it;
    };
    // Running sums per column, added to only for Para columns and reset at each account.
    QList<double> toplam(n, 0.0);
    QString hesap;
    // The last record of the current account. Its BBORC and BALACAK come from T and are the same
    // on all of the account's rows.
    QSqlRecord son;
    // The account's footer: its sums, then TB / TA and the balance with its side.
    const auto altBilgi = [&] {
        if (hesap.isEmpty())
            return;
        QList<QStandardItem*> row;
        for (int i = 0; i < n; ++i) {
            if (i == 0) {
                const double tb = son.value(QStringLiteral("BBORC")).toDouble();
                const double ta = son.value(QStringLiteral("BALACAK")).toDouble();
                // Example: TB 1000 and TA 1500 pass 500 to BakiyeMetni for the balance text.
                row << kalin(new QStandardItem(BkS("TB %1   TA %2   %3")
                                                   .arg(FormatMoney(tb, MoneyDisplayFormat()),
                                                        FormatMoney(ta, MoneyDisplayFormat()),
                                                        BakiyeMetni(ta - tb, FormatMoney(0, MoneyDisplayFormat())))));
            } else if (kolonlar[i].toplam) {
                row << kalin(BkPara(toplam[i]));
            } else {
                row << new QStandardItem;
            }
        }
        m_detayGrup->appendRow(row);
        // The footer's first cell spans the eight leading columns.
        GridDetay->setSpan(m_detayGrup->rowCount() - 1, 0, 1, 8);
    };
    for (int r = 0; r < m_hareketler.size(); ++r) {
        const QSqlRecord& rec = m_hareketler.at(r);
        const QString cari = rec.value(QStringLiteral("CARI_KOD")).toString();
        // The r == 0 test starts a heading even when the first row's code equals the empty
        // starting `hesap`.
        if (cari != hesap || r == 0) {
            altBilgi();
            hesap = cari;
            toplam.fill(0.0);
            auto* bas = kalin(new QStandardItem(rec.value(QStringLiteral("CARI")).toString()));
            m_detayGrup->appendRow(bas);
            // The heading spans all 18 columns.
            GridDetay->setSpan(m_detayGrup->rowCount() - 1, 0, 1, n);
        }
        QList<QStandardItem*> row;
        for (int i = 0; i < n; ++i) {
            const QVariant v = rec.value(QString::fromLatin1(kolonlar[i].alan));
            switch (kolonlar[i].tur) {
            // Null dates become blank cells, and GUN is null on rows with nothing open.
            case Kolon::Tarih: row << BkTarih(v.isNull() ? QDate() : Query::toDate(v)); break;
            case Kolon::Para:
                row << BkPara(v.toDouble());
                toplam[i] += v.toDouble();
                break;
            case Kolon::Sayi: row << new QStandardItem(v.isNull() ? QString() : QString::number(v.toLongLong())); break;
            default: row << new QStandardItem(v.toString()); break;
            }
        }
        m_detayGrup->appendRow(row);
        son = rec;
    }
    // Closes the last account's block. With no rows nothing is added, since `hesap` stays empty.
    altBilgi();
}

// Saves the layout of each grid that has been filled; grids never filled have no columns and are
// skipped. The dialog then closes through QDialog::done.
void TFormBorcKapamaRapor::done(int r)
{
    for (QTableView* g : {GridDetay, GridOzet, GridPlan, GridTahsil, GridOdeme})
        if (g->model() && g->model()->columnCount() > 0)
            SaveGridLayout(kBkDuzen, g);
    QDialog::done(r);
}

// Runs the window modally on the stack, parented to the menu window.
void BorcKapamaRaporGoster(ReportMenuEnv& env)
{
    TFormBorcKapamaRapor f(env, env.menu);
    f.exec();
}

} // namespace tornaly::reports
