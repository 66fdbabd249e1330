/*
 * Runs a fixed series of consistency checks over the ledger database and collects each
 * disagreement as a finding: the check's name, the table, the row's key, what was expected and
 * what was found. DefterleriKontrolEt walks the step list from adimlar() in order and hands every
 * step one shared Kontrolcu, which holds the session, the database, the progress and cancel
 * watcher, and the output list. Most steps run one SQL statement that returns only the disagreeing
 * rows, and turn each row into a finding through satirlar and ekle. The table of document kinds,
 * belgeTablolari, drives the mark, orphan-voucher and amount checks; the amount check posts each
 * document again through its hazirla function and compares the result with the stored voucher
 * totals. Cancellation is polled before each step and between vouchers of the amount check, and
 * progress counts 100 units per step.
 */
#include "accounting/check/DefterKontrol.h"
#include "accounting/transfer/MuhKayitlari.h"

#include "context/SessionContext.h"
#include "money/Money.h"
#include "stock/ledger/StokMik.h"
#include "util/Utf8.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace tornaly::accounting {

namespace defterIc {

using text::S;

// Money agrees to half a kuruş, quantities to half a thousandth; a voucher
// balances within the thousandth its save allows.
constexpr double kPara = 0.005;
// Used for stock movement sums, the monthly stock table and any Alan marked adet; a difference of
// 0.0004 passes and one of 0.0006 is reported.
constexpr double kMiktar = 0.0005;
// Bound only as :D in the voucher-balance query, so a voucher whose lines differ by 0.001 between
// debit and credit still counts as balanced.
constexpr double kDenge = 0.0011;

QString para(double v) { return FormatMoney(v, S(",0.00")); }

// Three decimals in the Turkish locale, so the decimal mark is a comma, then trailing zeros are
// trimmed: 12.5 gives "12,500" and then "12,5".
QString miktar(double v)
{
    QString s = QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    // When every decimal was zero the bare comma goes too: 3 gives "3,000", then "3,", then "3".
    // The zero loop always stops at the comma, because 'f' with three places always writes one, so
    // whole-number digits are never trimmed.
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

// Rounds to the nearest whole number before printing, so a key stored as 12.0 prints as "12" and
// 12.6 as "13".
QString no(double v) { return QString::number(qRound64(v)); }

// A NULL value prints as the word "boş" rather than as 0, so a missing number can be told apart
// from a stored zero.
QString no(const QVariant& v) { return v.isNull() ? S("boş") : no(v.toDouble()); }

// One field two sides give: its name and both values.
struct Alan {
    QString ad;
    // beklenen is the value the check derives (row sums, a fresh posting) and bulunan the value
    // stored; findings print them in that order.
    double beklenen = 0, bulunan = 0;
    bool adet = false; // a quantity, else money
};

// The differing fields of a row as the two texts of a finding; false when
// every field agrees.
bool farklar(const QList<Alan>& alanlar, QString* beklenen, QString* bulunan)
{
    // Every field outside its tolerance adds a "name value" pair to both lists, and fields inside
    // it add nothing. For example, Borç 100 against 100.004 passes under kPara, while Borç 100
    // against 100.01 adds a pair to each text.
    QStringList b, f;
    for (const Alan& a : alanlar) {
        // The tolerance is chosen per field, kMiktar for counts and quantities and kPara for
        // money, so one row can mix both kinds.
        if (std::fabs(a.beklenen - a.bulunan) <= (a.adet ? kMiktar : kPara))
            continue;
        b << a.ad + S(" ") + (a.adet ? miktar(a.beklenen) : para(a.beklenen));
        f << a.ad + S(" ") + (a.adet ? miktar(a.bulunan) : para(a.bulunan));
    }
    *beklenen = b.join(S("; "));
    *bulunan = f.join(S("; "));
    // The two texts are still written when nothing differs (both empty), so callers must test the
    // return value before using them.
    return !b.isEmpty();
}

// The document tables that take a voucher number, and how each is posted
// alone (the amounts the check compares with its voucher).
struct BelgeTablosu {
    // The SQL table name; together with anahtar, fisKolonu and kosul it is pasted straight into
    // statements, so it must stay a fixed identifier.
    const char* tablo;
    const char* anahtar;
    // Most tables keep their voucher number in FIS_NO; POLICE uses POL_FISNO, and every query
    // reads this field rather than assuming the name.
    const char* fisKolonu;
    const char* kosul;   // which rows of the table are such documents (on B), or nullptr
    const char* entTip;  // the ENT_TIP letters of the vouchers they go into
    const char* ad;      // in the findings
    const char* iade;    // a return document (on B), or nullptr
    // Builds the posting of one document as it would be made now. The lambdas adapt functions with
    // other signatures and drop the iade flag; only the invoice kinds pass it on.
    MuhHazirlik (*hazirla)(const SessionContext&, const Db&, double no, bool iade);
};

const QList<BelgeTablosu>& belgeTablolari()
{
    // Built once on first use and returned by reference, so the pointers that kaynaklari and
    // Isaretli keep into it stay valid. List order matters: kaynaklari, and through it
    // belgeDurumu, visit the tables in this order.
    static const QList<BelgeTablosu> l{
        {"CARIHRKM", "CARI_NO", "FIS_NO", nullptr, "C", "Cari hareket fişi", nullptr,
         [](const SessionContext& c, const Db& d, double n, bool) { return MuhCariKayit(c, d, n); }},
        {"BANKHRK", "HRK_NO", "FIS_NO", nullptr, "B", "Banka fişi", nullptr,
         [](const SessionContext& c, const Db& d, double n, bool) { return MuhBankaKayit(c, d, n, false); }},
        {"KASAHRKT", "HRKNO", "FIS_NO", "B.REF_TIP='w'", "P", "Kasa hareketi", nullptr,
         [](const SessionContext& c, const Db& d, double n, bool) { return MuhKasaKayit(c, d, n); }},
        {"SERFAT", "SATIS_NO", "FIS_NO", nullptr, "I", "İş emri faturası", nullptr, &MuhIsEmriKayit},
        {"SATIS", "SATIS_NO", "FIS_NO", nullptr, "S", "Satış faturası", "B.TIP IN ('A','E')", &MuhSatisKayit},
        {"ALIS", "ALIS_NO", "FIS_NO", nullptr, "A", "Alış faturası", "B.TIP IN ('A','E')", &MuhAlisKayit},
        {"AALIS", "ALIS_NO", "FIS_NO", nullptr, "L", "Araç alış faturası", "B.TIP IN ('A','E')", &MuhAracAlisKayit},
        // The day's bulk run marks vehicle sales L, a sale posted alone R.
        {"ASATIS", "SATIS_NO", "FIS_NO", nullptr, "LR", "Araç satış faturası", "B.TIP IN ('A','E')",
         &MuhAracSatisKayit},
        {"PRIMFAT", "SATIS_NO", "FIS_NO", nullptr, "+", "Prim faturası", nullptr, &MuhPrimFatKayit},
        {"POLICE", "POL_NO", "POL_FISNO", nullptr, "T", "Poliçe", nullptr, &MuhSigortaKayit},
        {"CSBORDRO", "BORDRONO", "FIS_NO", nullptr, "E", "Çek/senet bordrosu", nullptr,
         [](const SessionContext& c, const Db& d, double n, bool) { return MuhCekSenKayit(c, d, n); }},
        // A cash or offset slip posts as X into a voucher marked M.
        {"FISG", "HRK_NO", "FIS_NO", nullptr, "M", "Kasa/mahsup fişi", nullptr,
         [](const SessionContext& c, const Db& d, double n, bool) { return MuhMasrafKayit(c, d, n); }},
    };
    return l;
}

// Table, column and condition texts in these lists are plain ASCII and are converted as Latin-1;
// the Turkish display names go through S instead.
QString L(const char* s) { return QString::fromLatin1(s); }

// Returns " AND <condition>" so the caller can append it right after its own WHERE terms, or an
// empty string when the table has no row condition.
QString kosulu(const BelgeTablosu& t) { return t.kosul ? S(" AND ") + L(t.kosul) : QString(); }

// The ENT_TIP letters as a list for IN (fixed texts, never typed ones).
QString harfListesi(const QString& harfler)
{
    // Quotes each letter for an IN list: "LR" becomes 'L','R'. Only letters from belgeTablolari
    // reach it, never user input.
    QStringList l;
    for (const QChar h : harfler)
        l << S("'") + h + S("'");
    return l.join(QLatin1Char(','));
}

QString tumEntTipleri()
{
    // Collects each ENT_TIP letter once in list order; L appears in both AALIS and ASATIS but is
    // added only the first time, so the result is "CBPISALR+TEM".
    QString h;
    for (const BelgeTablosu& t : belgeTablolari())
        for (const QChar c : S(t.entTip))
            if (!h.contains(c))
                h += c;
    return h;
}

QList<const BelgeTablosu*> kaynaklari(QChar entTip)
{
    // All tables whose letter set holds the given letter, in list order; 'L' gives AALIS and then
    // ASATIS, while 'R' gives ASATIS alone.
    QList<const BelgeTablosu*> l;
    for (const BelgeTablosu& t : belgeTablolari())
        if (S(t.entTip).contains(entTip))
            l << &t;
    return l;
}

// Shared state of one run. The steps reach the database and session through it, append findings
// with ekle and report progress; the cancel flag it keeps lets later steps and the top-level loop
// stop.
class Kontrolcu {
public:
    // Only references are stored, so the watcher and the output list must outlive the object;
    // DefterleriKontrolEt keeps all of them on its own stack frame.
    Kontrolcu(const SessionContext& ctx, const Db& db, const DefterKontrolIzleyici& iz, QList<DefterBulgusu>& out)
        : ctx(ctx), db(db), m_iz(iz), m_out(out)
    {
    }

    void ekle(const QString& kontrol, const QString& tablo, const QString& anahtar, const QString& beklenen,
              const QString& bulunan)
    {
        m_out << DefterBulgusu{kontrol, tablo, anahtar, beklenen, bulunan};
    }
    // Runs a statement that lists disagreements and hands each row on.
    void satirlar(const QString& sql, const std::function<void(const Query&)>& fn, const QVariantMap& b = {}) const
    {
        // Each call prepares its own statement, binds every named value in b and steps through the
        // result. The callback receives the live query, so it must read its columns before
        // returning.
        Query q(db, sql);
        q.bindAll(b).exec();
        while (q.next())
            fn(q);
    }
    bool iptalMi()
    {
        // Latches: once the watcher reports cancellation the flag stays set and the watcher is not
        // asked again, so every later check in the run sees the same answer.
        if (!m_iptal && m_iz.iptalMi && m_iz.iptalMi())
            m_iptal = true;
        return m_iptal;
    }
    bool iptalEdildi() const { return m_iptal; }
    // Progress inside the running step: `bitti` of `toplam`.
    void ilerle(int bitti, int toplam)
    {
        // Each step spans 100 units. For step index 2 of 15 with 30 of 60 vouchers done, the
        // watcher gets 2*100 + 30*100/60 = 250 of 1500. Nothing is sent when toplam is zero, which
        // also avoids dividing by it.
        if (m_iz.ilerleme && toplam > 0)
            m_iz.ilerleme(m_adim * 100 + bitti * 100 / toplam, m_adimSayisi * 100, m_adimAdi);
    }
    void adimaGec(int adim, int adimSayisi, const QString& ad)
    {
        // Stored so that ilerle can place progress inside this step; the watcher is then told the
        // step starts at adim*100.
        m_adim = adim;
        m_adimSayisi = adimSayisi;
        m_adimAdi = ad;
        if (m_iz.ilerleme)
            m_iz.ilerleme(adim * 100, adimSayisi * 100, ad);
    }

    // Public so that the step functions can pass them on to queries and to the posting builders.
    const SessionContext& ctx;
    const Db& db;

private:
    const DefterKontrolIzleyici& m_iz;
    QList<DefterBulgusu>& m_out;
    bool m_iptal = false;
    int m_adim = 0, m_adimSayisi = 0;
    QString m_adimAdi;
};

// --- stock ---------------------------------------------------------------------

void stokMiktarlari(Kontrolcu& k)
{
    // Each stock and warehouse pair whose movement sum differs from the stored quantity by more
    // than kMiktar becomes one finding, showing the movement total as expected and the stored
    // figure as found.
    for (const stock::StokMikFarki& f : stock::StokMikFarklari(k.db, kMiktar))
        k.ekle(S("Stok miktarı"), S("STOKMIK"), S("Stok No %1, Depo %2").arg(no(f.STOK_NO), f.DEPO_KOD),
               S("Depo hareketlerinin toplamı ") + miktar(f.HAREKET), S("Kayıtlı miktar ") + miktar(f.MIKTAR));
}

// The stored months of the cost table: a month closes with its opening plus
// what came in less what went out (or 0 where that is negative and the run
// counted it so), and opens with what the month before closed with.
void aylikStok(Kontrolcu& k)
{
    const QString kontrol = S("Aylık stok tablosu");
    const QString anahtar = S("%1/%2, Stok No %3, Depo %4");
    // Computed closing of a month row, with each missing part read as 0.
    const QString kalan = S("COALESCE(DB_MIK,0)+COALESCE(GIR_MIK,0)-COALESCE(CIK_MIK,0)");
    // A month the opening slips wrote holds only what it closes with.
    const QString acilisAyi = S("DB_MIK IS NULL AND GIR_MIK IS NULL AND CIK_MIK IS NULL");
    // Closing check. Rows the opening slips wrote are skipped, and so is a row whose stored
    // quantity is near 0 while the computed closing is negative. For example, DB 5, GIR 0, CIK 8
    // gives -3: a stored 0 is accepted, but a stored 2 is reported.
    k.satirlar(S("SELECT YIL, AY, STOK_NO, DEPO_KODU, COALESCE(MIKTAR,0), %1 FROM STKAYMAL "
                 "WHERE AY BETWEEN 1 AND 12 AND NOT (%2) AND ABS(COALESCE(MIKTAR,0)-(%1))>:T "
                 "AND NOT (ABS(COALESCE(MIKTAR,0))<=:T AND %1<0) ORDER BY YIL, AY, STOK_NO, DEPO_KODU")
                   .arg(kalan, acilisAyi),
               [&](const Query& q) {
                   k.ekle(kontrol, S("STKAYMAL"),
                          anahtar.arg(no(q.value(0)), no(q.value(1)), no(q.value(2)), q.text(3)),
                          S("Devir + giriş - çıkış ") + miktar(q.value(5).toDouble()),
                          S("Kalan miktar ") + miktar(q.value(4).toDouble()));
               },
               {{S("T"), kMiktar}});
    // Previous month of each row: month 1 of a year maps to month 12 of the year before, and any
    // other month to the month before it in the same year.
    const QString onceki = S("(CASE WHEN A.AY=1 THEN A.YIL-1 ELSE A.YIL END)");
    const QString oncekiAy = S("(CASE WHEN A.AY=1 THEN 12 ELSE A.AY-1 END)");
    // Opening check. A month's DB_MIK must equal the previous month's MIKTAR for the same item and
    // warehouse. The check runs only when the previous month has at least one row, so the earliest
    // stored month is not reported; an item missing from an existing previous month counts as 0.
    k.satirlar(S("SELECT A.YIL, A.AY, A.STOK_NO, A.DEPO_KODU, COALESCE(A.DB_MIK,0), COALESCE(O.MIKTAR,0) "
                 "FROM STKAYMAL A LEFT JOIN STKAYMAL O ON O.YIL=%1 AND O.AY=%2 AND O.STOK_NO=A.STOK_NO "
                 "AND O.DEPO_KODU=A.DEPO_KODU WHERE A.AY BETWEEN 1 AND 12 "
                 "AND EXISTS (SELECT 1 FROM STKAYMAL P WHERE P.YIL=%1 AND P.AY=%2) "
                 "AND ABS(COALESCE(A.DB_MIK,0)-COALESCE(O.MIKTAR,0))>:T ORDER BY A.YIL, A.AY, A.STOK_NO, A.DEPO_KODU")
                   .arg(onceki, oncekiAy),
               [&](const Query& q) {
                   k.ekle(kontrol, S("STKAYMAL"),
                          anahtar.arg(no(q.value(0)), no(q.value(1)), no(q.value(2)), q.text(3)),
                          S("Önceki ayın kalanı ") + miktar(q.value(5).toDouble()),
                          S("Devir miktarı ") + miktar(q.value(4).toDouble()));
               },
               {{S("T"), kMiktar}});
    // Next month, rolling December over into January of the following year.
    const QString sonraki = S("(CASE WHEN O.AY=12 THEN O.YIL+1 ELSE O.YIL END)");
    const QString sonrakiAy = S("(CASE WHEN O.AY=12 THEN 1 ELSE O.AY+1 END)");
    // Carried-forward check. An item with a non-zero closing is reported when the next month
    // already has rows for other items but none for this one.
    k.satirlar(S("SELECT %1, %2, O.STOK_NO, O.DEPO_KODU, O.MIKTAR FROM STKAYMAL O WHERE O.AY BETWEEN 1 AND 12 "
                 "AND ABS(COALESCE(O.MIKTAR,0))>:T AND EXISTS (SELECT 1 FROM STKAYMAL N WHERE N.YIL=%1 AND N.AY=%2) "
                 "AND NOT EXISTS (SELECT 1 FROM STKAYMAL N WHERE N.YIL=%1 AND N.AY=%2 AND N.STOK_NO=O.STOK_NO "
                 "AND N.DEPO_KODU=O.DEPO_KODU) ORDER BY 1, 2, O.STOK_NO, O.DEPO_KODU")
                   .arg(sonraki, sonrakiAy),
               [&](const Query& q) {
                   k.ekle(kontrol, S("STKAYMAL"),
                          anahtar.arg(no(q.value(0)), no(q.value(1)), no(q.value(2)), q.text(3)),
                          S("Önceki ayın kalanı ") + miktar(q.value(4).toDouble()), S("Ayda satırı yok"));
               },
               {{S("T"), kMiktar}});
    // The opening month of the working year (December before it) holds
    // what the opening slips brought into each warehouse.
    if (k.ctx.CalismaYiliNo <= 0)
        return;
    // Keys are the union of December rows of the year before that hold only a closing, and items
    // whose TIP 'D' movements brought a positive sum in. Each key's December MIKTAR must equal
    // that sum of GIRMIK, and a side that is missing counts as 0.
    k.satirlar(S("SELECT K.STOK_NO, K.DEPO, COALESCE(A.MIKTAR,0), COALESCE(H.M,0) FROM "
                 "(SELECT STOK_NO, DEPO_KODU AS DEPO FROM STKAYMAL WHERE YIL=:Y AND AY=12 AND %1 "
                 "UNION SELECT STOK_NO, DEPO_KODU FROM DEPOHRK WHERE TIP='D' GROUP BY STOK_NO, DEPO_KODU "
                 "HAVING SUM(GIRMIK)>0) K "
                 "LEFT JOIN STKAYMAL A ON A.YIL=:Y AND A.AY=12 AND A.STOK_NO=K.STOK_NO AND A.DEPO_KODU=K.DEPO "
                 "LEFT JOIN (SELECT STOK_NO, DEPO_KODU, SUM(GIRMIK) AS M FROM DEPOHRK WHERE TIP='D' "
                 "GROUP BY STOK_NO, DEPO_KODU) H ON H.STOK_NO=K.STOK_NO AND H.DEPO_KODU=K.DEPO "
                 "WHERE ABS(COALESCE(A.MIKTAR,0)-COALESCE(H.M,0))>:T ORDER BY K.STOK_NO, K.DEPO")
                   .arg(acilisAyi),
               [&](const Query& q) {
                   // The year and month in the key are built from the session, because the query
                   // returns only the stock number and the warehouse.
                   k.ekle(kontrol, S("STKAYMAL"),
                          anahtar.arg(no(double(k.ctx.CalismaYiliNo - 1)), S("12"), no(q.value(0)), q.text(1)),
                          S("Devir fişlerinin toplamı ") + miktar(q.value(3).toDouble()),
                          S("Açılış miktarı ") + miktar(q.value(2).toDouble()));
               },
               {{S("T"), kMiktar}, {S("Y"), k.ctx.CalismaYiliNo - 1}});
}

// --- current accounts, heads and rows ------------------------------------------

// A document head whose totals are the sums of its rows.
struct BasSatir {
    const char* kontrol;
    const char* bas;
    const char* anahtar;
    const char* satirTablosu;
    const char* bagKolonu;
    QList<std::pair<const char*, const char*>> kolonlar; // head column, row column
    const char* satirKosulu; // on the rows, or nullptr
    // When set, a second query lists row groups whose link value matches no head.
    bool sahipsizSatir;      // rows without their head are listed too
};

void basVeSatirlar(Kontrolcu& k, const BasSatir& t)
{
    // For pair i the select list gets the head value and the row total as neighbours, so with two
    // pairs the columns are key, head0, T0, head1, T1. The WHERE terms are joined with OR, so any
    // single column out of tolerance lists the head.
    QStringList secim, toplam, fark;
    int i = 0;
    for (const auto& [bas, satir] : t.kolonlar) {
        secim << S("COALESCE(M.%1,0), COALESCE(S.T%2,0)").arg(L(bas)).arg(i);
        toplam << S("SUM(COALESCE(%1,0)) AS T%2").arg(L(satir)).arg(i);
        fark << S("ABS(COALESCE(M.%1,0)-COALESCE(S.T%2,0))>:T").arg(L(bas)).arg(i);
        ++i;
    }
    // The row condition filters the rows inside the sum subquery; the heads themselves are never
    // filtered.
    const QString satirKosulu = t.satirKosulu ? S(" WHERE ") + L(t.satirKosulu) : QString();
    // LEFT JOIN, so a head that has no rows is compared against totals of 0 instead of being
    // dropped.
    k.satirlar(S("SELECT M.%1, %2 FROM %3 M LEFT JOIN (SELECT %4, %5 FROM %6%7 GROUP BY %4) S ON S.%4=M.%1 "
                 "WHERE %8 ORDER BY M.%1")
                   .arg(L(t.anahtar), secim.join(S(", ")), L(t.bas), L(t.bagKolonu), toplam.join(S(", ")),
                        L(t.satirTablosu), satirKosulu, fark.join(S(" OR "))),
               [&](const Query& q) {
                   QList<Alan> alanlar;
                   int c = 0;
                   for (const auto& kolon : t.kolonlar) {
                       // Column 2+2c holds the row total (expected) and 1+2c the head value
                       // (found); with c = 1 these are columns 4 and 3.
                       alanlar << Alan{L(kolon.first), q.value(2 + 2 * c).toDouble(), q.value(1 + 2 * c).toDouble()};
                       ++c;
                   }
                   QString b, f;
                   // The SQL already selects rows where any column differs; farklar narrows the
                   // texts to just the fields that differ, under the same kPara tolerance.
                   if (farklar(alanlar, &b, &f))
                       k.ekle(S(t.kontrol), L(t.bas), S("%1 %2").arg(L(t.anahtar), no(q.value(0))),
                              S("Satırların toplamı: ") + b, S("Fişin toplamı: ") + f);
               },
               {{S("T"), kPara}});
    if (!t.sahipsizSatir)
        return;
    // Orphan rows, grouped by link value with their count. The row condition, when present, comes
    // first and ends with " AND " so that NOT EXISTS follows it directly.
    k.satirlar(S("SELECT S.%1, COUNT(*) FROM %2 S WHERE %3NOT EXISTS (SELECT 1 FROM %4 M WHERE M.%5=S.%1) "
                 "GROUP BY S.%1 ORDER BY S.%1")
                   .arg(L(t.bagKolonu), L(t.satirTablosu), t.satirKosulu ? L(t.satirKosulu) + S(" AND ") : QString(),
                        L(t.bas), L(t.anahtar)),
               [&](const Query& q) {
                   k.ekle(S(t.kontrol), L(t.satirTablosu), S("%1 %2").arg(L(t.bagKolonu), no(q.value(0))),
                          S("%1 tablosunda başlığı").arg(L(t.bas)),
                          S("Başlıksız %1 satır").arg(q.value(1).toLongLong()));
               });
}

void belgeToplamlari(Kontrolcu& k)
{
    // Only the cash/offset slips and the cheque slips also list orphan rows; the cheque slip rows
    // are limited to BORDRONO<>0 both in the sums and in the orphan search.
    const QList<BasSatir> l{
        {"Cari fiş toplamı", "CARIHRKM", "CARI_NO", "CARIHRK", "CARI_NO",
         {{"BORC", "BORC"}, {"ALACAK", "ALACAK"}, {"BORC_USD", "BORC_USD"}, {"ALACAK_USD", "ALACAK_USD"}}, nullptr,
         false},
        {"Banka fişi toplamı", "BANKHRK", "HRK_NO", "BANKHRKA", "HRK_NO",
         {{"BORC", "BORC"}, {"ALACAK", "ALACAK"}, {"BORC_USD", "BORC_USD"}, {"ALACAK_USD", "ALACAK_USD"}}, nullptr,
         false},
        {"Kasa/mahsup fişi toplamı", "FISG", "HRK_NO", "FISGA", "HRK_NO",
         {{"BORC", "BORC"}, {"ALACAK", "ALACAK"}, {"BORC_USD", "BORC_USD"}, {"ALACAK_USD", "ALACAK_USD"}}, nullptr,
         true},
        {"Çek/senet bordrosu toplamı", "CSBORDRO", "BORDRONO", "CSBORAYR", "BORDRONO", {{"TUTAR_T", "TUTAR"}},
         "BORDRONO<>0", true},
    };
    for (const BasSatir& t : l)
        basVeSatirlar(k, t);
}

// Rows that name a card which does not exist fall out of every balance the
// card shows, while the lists that sum the rows still count them.
void tanimsizKartlar(Kontrolcu& k)
{
    const QString kontrol = S("Tanımsız kart");
    // Movement rows whose CARI_KOD matches no card; the found text carries the row's debit minus
    // credit so the size of the effect shows.
    k.satirlar(S("SELECT H.CARI_NO, H.SIRANO, H.CARI_KOD, COALESCE(H.BORC,0)-COALESCE(H.ALACAK,0) FROM CARIHRK H "
                 "WHERE NOT EXISTS (SELECT 1 FROM CARI C WHERE C.CARI_KOD=H.CARI_KOD) ORDER BY H.CARI_NO, H.SIRANO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("CARIHRK"), S("Cari No %1, Sıra %2").arg(no(q.value(0)), no(q.value(1))),
                          S("Tanımlı bir cari kart"),
                          S("Cari %1 (tutar %2)").arg(q.text(2), para(q.value(3).toDouble())));
               });
    // A bank row counts as defined only when both the bank code and the account number match one
    // BANKAYR row.
    k.satirlar(S("SELECT A.HRK_NO, A.SIRANO, A.BANKA_KOD, A.HESAP_NO, COALESCE(A.BORC,0)-COALESCE(A.ALACAK,0) "
                 "FROM BANKHRKA A WHERE NOT EXISTS (SELECT 1 FROM BANKAYR Y WHERE Y.BANKA_KOD=A.BANKA_KOD "
                 "AND Y.HESAP_NO=A.HESAP_NO) ORDER BY A.HRK_NO, A.SIRANO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("BANKHRKA"), S("Hareket No %1, Sıra %2").arg(no(q.value(0)), no(q.value(1))),
                          S("Tanımlı bir banka hesabı"),
                          S("Banka %1, Hesap %2 (tutar %3)")
                              .arg(q.text(2), q.text(3), para(q.value(4).toDouble())));
               });
    // Cash rows of every REF_TIP are checked against the KASA table, not only transfers.
    k.satirlar(S("SELECT T.REF_TIP, T.HRKNO, T.SIRANO, T.KASAKOD, T.TUTAR FROM KASAHRKT T "
                 "WHERE NOT EXISTS (SELECT 1 FROM KASA K WHERE K.KASAKOD=T.KASAKOD) ORDER BY T.HRKNO, T.REF_TIP, T.SIRANO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("KASAHRKT"),
                          S("Hareket No %1/%2, Sıra %3").arg(no(q.value(1)), q.text(0), no(q.value(2))),
                          S("Tanımlı bir kasa"), S("Kasa %1 (tutar %2)").arg(q.text(3), para(q.value(4).toDouble())));
               });
    // One stock movement row may lack both its stock card and its warehouse; column 6 tells which,
    // and a missing stock card is reported in preference to the warehouse.
    k.satirlar(S("SELECT H.SATISNO, H.ISEMRINO, H.TIP, H.SIRANO, H.STOK_NO, H.DEPO_KODU, "
                 "CASE WHEN EXISTS (SELECT 1 FROM STOK S WHERE S.STOK_NO=H.STOK_NO) THEN 1 ELSE 0 END FROM DEPOHRK H "
                 "WHERE NOT EXISTS (SELECT 1 FROM STOK S WHERE S.STOK_NO=H.STOK_NO) "
                 "OR NOT EXISTS (SELECT 1 FROM DEPO D WHERE D.DEPO_KODU=H.DEPO_KODU) ORDER BY H.STOK_NO, H.DEPO_KODU"),
               [&](const Query& q) {
                   // A non-empty work-order number puts the work order in the key; otherwise the
                   // key uses SATISNO with the row's TIP.
                   const QString belge = q.value(1).toString().isEmpty()
                                             ? S("Belge %1/%2").arg(no(q.value(0)), q.text(2))
                                             : S("İş Emri %1/%2").arg(q.text(1), q.text(2));
                   const bool stokVar = q.value(6).toInt() == 1;
                   k.ekle(kontrol, S("DEPOHRK"), belge + S(", Sıra %1").arg(no(q.value(3))),
                          stokVar ? S("Tanımlı bir depo") : S("Tanımlı bir stok kartı"),
                          stokVar ? S("Depo %1").arg(q.text(5)) : S("Stok No %1").arg(no(q.value(4))));
               });
}

// --- mirrors ------------------------------------------------------------------------

// The cash rows a document's save writes, as the writer makes them from the
// document's own rows: current-account vouchers paid in cash (C), bank and
// cash movements (B), the cash lines of cash and offset slips (M).
QString kasaAynasiBeklenen()
{
    // The cash rows each source row should have. A positive credit gives a row of type 'B' and a
    // positive debit one of type 'A', so a row with both gives two. The side that maps to 'B'
    // differs by source: credit for C and B, debit for the FISGA lines of type 'K'. The column
    // names R, NO, SIRA, TIP, TUTAR and KASA are what kasaAynalari joins on.
    return S("SELECT 'C' AS R, H.CARI_NO AS NO, H.SIRANO AS SIRA, 'B' AS TIP, H.ALACAK AS TUTAR, H.KASAKOD AS KASA "
             "FROM CARIHRK H JOIN CARIHRKM M ON M.CARI_NO=H.CARI_NO WHERE M.TIP='N' AND H.ALACAK>0 "
             "UNION ALL SELECT 'C', H.CARI_NO, H.SIRANO, 'A', H.BORC, H.KASAKOD "
             "FROM CARIHRK H JOIN CARIHRKM M ON M.CARI_NO=H.CARI_NO WHERE M.TIP='N' AND H.BORC>0 "
             "UNION ALL SELECT 'B', A.HRK_NO, A.SIRANO, 'B', A.ALACAK, A.KASAKOD "
             "FROM BANKHRKA A JOIN BANKHRK H ON H.HRK_NO=A.HRK_NO WHERE H.TIP='I' AND A.ALACAK>0 "
             "UNION ALL SELECT 'B', A.HRK_NO, A.SIRANO, 'A', A.BORC, A.KASAKOD "
             "FROM BANKHRKA A JOIN BANKHRK H ON H.HRK_NO=A.HRK_NO WHERE H.TIP='I' AND A.BORC>0 "
             "UNION ALL SELECT 'M', A.HRK_NO, A.SIRA_NO, 'B', A.BORC, A.KOD "
             "FROM FISGA A JOIN FISG G ON G.HRK_NO=A.HRK_NO WHERE A.TIP='K' AND A.BORC>0 "
             "UNION ALL SELECT 'M', A.HRK_NO, A.SIRA_NO, 'A', A.ALACAK, A.KOD "
             "FROM FISGA A JOIN FISG G ON G.HRK_NO=A.HRK_NO WHERE A.TIP='K' AND A.ALACAK>0");
}

QString aynaKaynagi(const QString& refTip)
{
    // Display name for a REF_TIP; any letter not matched here, M included, is named as a
    // cash/offset slip.
    if (refTip == QLatin1String("C"))
        return S("Cari hareket fişi");
    if (refTip == QLatin1String("B"))
        return S("Banka fişi");
    if (refTip == QLatin1String("E"))
        return S("Çek/senet bordrosu");
    return S("Kasa/mahsup fişi");
}

void kasaAynalari(Kontrolcu& k)
{
    const QString kontrol = S("Kasa aynası");
    const QString anahtar = S("%1 %2, Sıra %3 (%4)");
    // Only the C, B and M mirrors are rebuilt from documents; E rows get their own duplicate and
    // orphan checks below.
    const QString gercek = S("SELECT REF_TIP, HRKNO, SIRANO, TIP, TUTAR, KASAKOD FROM KASAHRKT WHERE REF_TIP IN ('C','B','M')");
    // Type 'B' reads as money coming in and any other type as money going out.
    const auto yon = [](const QString& tip) { return tip == QLatin1String("B") ? S("giriş") : S("çıkış"); };
    // What the documents say against what the cash ledger holds.
    k.satirlar(S("SELECT E.R, E.NO, E.SIRA, E.TIP, E.TUTAR, E.KASA, G.TUTAR, G.KASAKOD, "
                 "CASE WHEN G.HRKNO IS NULL THEN 0 ELSE 1 END FROM (%1) E LEFT JOIN (%2) G ON G.REF_TIP=E.R "
                 "AND G.HRKNO=E.NO AND G.SIRANO=E.SIRA AND G.TIP=E.TIP WHERE G.HRKNO IS NULL "
                 "OR ABS(COALESCE(G.TUTAR,0)-E.TUTAR)>:T OR COALESCE(TRIM(G.KASAKOD),'')<>COALESCE(TRIM(E.KASA),'') "
                 "ORDER BY E.R, E.NO, E.SIRA")
                   .arg(kasaAynasiBeklenen(), gercek),
               [&](const Query& q) {
                   const QString r = q.text(0);
                   const QString a = anahtar.arg(aynaKaynagi(r), no(q.value(1)), no(q.value(2)), yon(q.text(3)));
                   const QString beklenen = S("Kasa %1, tutar %2").arg(q.text(5), para(q.value(4).toDouble()));
                   k.ekle(kontrol, S("KASAHRKT"), a, beklenen,
                          q.value(8).toInt() == 0
                              ? S("Kasa hareketi yok")
                              : S("Kasa %1, tutar %2").arg(q.text(7), para(q.value(6).toDouble())));
               },
               {{S("T"), kPara}});
    // Cash rows no document row stands behind.
    k.satirlar(S("SELECT G.REF_TIP, G.HRKNO, G.SIRANO, G.TIP, G.TUTAR, G.KASAKOD FROM (%2) G LEFT JOIN (%1) E "
                 "ON G.REF_TIP=E.R AND G.HRKNO=E.NO AND G.SIRANO=E.SIRA AND G.TIP=E.TIP WHERE E.NO IS NULL "
                 "ORDER BY G.REF_TIP, G.HRKNO, G.SIRANO")
                   .arg(kasaAynasiBeklenen(), gercek),
               [&](const Query& q) {
                   k.ekle(kontrol, S("KASAHRKT"),
                          anahtar.arg(aynaKaynagi(q.text(0)), no(q.value(1)), no(q.value(2)), yon(q.text(3))),
                          S("Belgede böyle bir kasa satırı yok"),
                          S("Kasa %1, tutar %2").arg(q.text(5), para(q.value(4).toDouble())));
               });
    // Twice the same row.
    k.satirlar(S("SELECT REF_TIP, HRKNO, SIRANO, TIP, COUNT(*) FROM KASAHRKT WHERE REF_TIP IN ('C','B','M','E') "
                 "GROUP BY REF_TIP, HRKNO, SIRANO, TIP HAVING COUNT(*)>1 ORDER BY REF_TIP, HRKNO, SIRANO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("KASAHRKT"),
                          anahtar.arg(aynaKaynagi(q.text(0)), no(q.value(1)), no(q.value(2)), yon(q.text(3))),
                          S("Tek kasa satırı"), S("%1 kasa satırı").arg(q.value(4).toLongLong()));
               });
    // A cheque slip's cash rows without their slip.
    k.satirlar(S("SELECT T.HRKNO, T.SIRANO, T.KASAKOD, T.TUTAR FROM KASAHRKT T WHERE T.REF_TIP='E' "
                 "AND NOT EXISTS (SELECT 1 FROM CSBORDRO B WHERE B.BORDRONO=T.HRKNO) ORDER BY T.HRKNO, T.SIRANO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("KASAHRKT"), S("Çek/senet bordrosu %1, Portföy %2").arg(no(q.value(0)), no(q.value(1))),
                          S("Bordrosu olan kasa satırı"),
                          S("Bordrosu yok: kasa %1, tutar %2").arg(q.text(2), para(q.value(3).toDouble())));
               });
}

// A transfer between cash boxes is one B row (SIRANO 0) and its V partner
// (SIRANO -1): the same amount, each box the other's counter box.
void kasaVirmanlari(Kontrolcu& k)
{
    const QString kontrol = S("Kasa virmanı");
    // Groups the transfer rows by HRKNO. A group is listed when it does not have exactly two rows,
    // does not have exactly one B, or its amounts spread by more than kPara.
    k.satirlar(S("SELECT HRKNO, COUNT(*), SUM(CASE WHEN HRK_TURU='B' THEN 1 ELSE 0 END), "
                 "SUM(CASE WHEN HRK_TURU='V' THEN 1 ELSE 0 END), MIN(TUTAR), MAX(TUTAR) FROM KASAHRKT "
                 "WHERE REF_TIP='w' AND HRK_TURU IN ('B','V') GROUP BY HRKNO "
                 "HAVING COUNT(*)<>2 OR SUM(CASE WHEN HRK_TURU='B' THEN 1 ELSE 0 END)<>1 "
                 "OR ABS(MAX(TUTAR)-MIN(TUTAR))>:T ORDER BY HRKNO"),
               [&](const Query& q) {
                   const qint64 adet = q.value(1).toLongLong();
                   // Two rows with exactly one B leave one V, so the pair's shape is right and
                   // only the amounts can be at fault; anything else is reported as a shape
                   // problem with its counts.
                   const bool satirlar = adet == 2 && q.value(2).toLongLong() == 1;
                   k.ekle(kontrol, S("KASAHRKT"), S("Kasa Hareketi %1").arg(no(q.value(0))),
                          satirlar ? S("İki satırda aynı tutar") : S("Bir giriş (B), bir çıkış (V) satırı"),
                          satirlar ? S("Tutarlar %1 ve %2").arg(para(q.value(4).toDouble()), para(q.value(5).toDouble()))
                                   : S("%1 satır: %2 giriş, %3 çıkış")
                                         .arg(adet)
                                         .arg(q.value(2).toLongLong())
                                         .arg(q.value(3).toLongLong()));
               },
               {{S("T"), kPara}});
    // Pairs each B row with the V rows of the same HRKNO; each side's box must be the other side's
    // counter box, and NULL compares equal to blank. Groups without a V row never reach this
    // query.
    k.satirlar(S("SELECT B.HRKNO, B.KASAKOD, B.KARSIKOD, V.KASAKOD, V.KARSIKOD FROM KASAHRKT B JOIN KASAHRKT V "
                 "ON V.HRKNO=B.HRKNO AND V.REF_TIP='w' AND V.HRK_TURU='V' WHERE B.REF_TIP='w' AND B.HRK_TURU='B' "
                 "AND (COALESCE(B.KASAKOD,'')<>COALESCE(V.KARSIKOD,'') OR COALESCE(B.KARSIKOD,'')<>COALESCE(V.KASAKOD,'')) "
                 "ORDER BY B.HRKNO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("KASAHRKT"), S("Kasa Hareketi %1").arg(no(q.value(0))),
                          S("Giriş %1 ← %2").arg(q.text(1), q.text(2)),
                          S("Çıkış %1 → %2").arg(q.text(3), q.text(4)));
               });
}

// The current-account rows of bank vouchers with an account (G, H, K): the
// bank row's credit is the account's debit and the other way round.
void bankaCariAynalari(Kontrolcu& k)
{
    const QString kontrol = S("Banka fişinin cari hareketi");
    // Expected mirror rows with the sides swapped: a bank row with ALACAK 500 expects a
    // current-account row with BORC 500. Rows with a blank CARI_KOD are not expected to have a
    // mirror.
    const QString beklenen =
        S("SELECT H.TIP, A.HRK_NO, A.SIRANO, A.CARI_KOD, COALESCE(A.ALACAK,0) AS BORC, COALESCE(A.BORC,0) AS ALACAK "
          "FROM BANKHRKA A JOIN BANKHRK H ON H.HRK_NO=A.HRK_NO WHERE H.TIP IN ('G','H','K') "
          "AND COALESCE(TRIM(A.CARI_KOD),'')<>''");
    // Current-account rows of the same kinds that belong to no CARIHRKM head, which are the ones
    // written for bank vouchers.
    const QString gercek =
        S("SELECT C.CRHRK_TUR, C.REF_NO, C.SIRANO, C.CARI_KOD, COALESCE(C.BORC,0) AS BORC, COALESCE(C.ALACAK,0) AS ALACAK "
          "FROM CARIHRK C WHERE C.CRHRK_TUR IN ('G','H','K') AND NOT EXISTS (SELECT 1 FROM CARIHRKM M "
          "WHERE M.CARI_NO=C.CARI_NO)");
    // Keyed by kind, voucher number and row; a row is listed when it is missing, names another
    // account exactly (untrimmed), or either side differs by more than kPara.
    k.satirlar(S("SELECT E.TIP, E.HRK_NO, E.SIRANO, E.CARI_KOD, E.BORC, E.ALACAK, G.CARI_KOD, G.BORC, G.ALACAK, "
                 "CASE WHEN G.REF_NO IS NULL THEN 0 ELSE 1 END FROM (%1) E LEFT JOIN (%2) G ON G.CRHRK_TUR=E.TIP "
                 "AND G.REF_NO=E.HRK_NO AND G.SIRANO=E.SIRANO WHERE G.REF_NO IS NULL OR G.CARI_KOD<>E.CARI_KOD "
                 "OR ABS(G.BORC-E.BORC)>:T OR ABS(G.ALACAK-E.ALACAK)>:T ORDER BY E.HRK_NO, E.SIRANO")
                   .arg(beklenen, gercek),
               [&](const Query& q) {
                   const QString metin = S("Cari %1, borç %2, alacak %3");
                   k.ekle(kontrol, S("CARIHRK"), S("Banka fişi %1, Sıra %2").arg(no(q.value(1)), no(q.value(2))),
                          metin.arg(q.text(3), para(q.value(4).toDouble()), para(q.value(5).toDouble())),
                          q.value(9).toInt() == 0 ? S("Cari hareketi yok")
                                                  : metin.arg(q.text(6), para(q.value(7).toDouble()),
                                                              para(q.value(8).toDouble())));
               },
               {{S("T"), kPara}});
    // Mirror rows for which no bank row produces a match.
    k.satirlar(S("SELECT G.CRHRK_TUR, G.REF_NO, G.SIRANO, G.CARI_KOD, G.BORC, G.ALACAK FROM (%2) G LEFT JOIN (%1) E "
                 "ON G.CRHRK_TUR=E.TIP AND G.REF_NO=E.HRK_NO AND G.SIRANO=E.SIRANO WHERE E.HRK_NO IS NULL "
                 "ORDER BY G.REF_NO, G.SIRANO")
                   .arg(beklenen, gercek),
               [&](const Query& q) {
                   k.ekle(kontrol, S("CARIHRK"), S("Banka fişi %1, Sıra %2").arg(no(q.value(1)), no(q.value(2))),
                          S("Banka fişinde böyle bir cari satırı yok"),
                          S("Cari %1, borç %2, alacak %3")
                              .arg(q.text(3), para(q.value(4).toDouble()), para(q.value(5).toDouble())));
               });
}

// --- the accounting ledger ----------------------------------------------------------

void muhasebeFisleri(Kontrolcu& k)
{
    const QString kontrol = S("Muhasebe fişi");
    // Voucher heads that have no lines at all.
    k.satirlar(S("SELECT F.FISNO FROM FIS F WHERE NOT EXISTS (SELECT 1 FROM FISAYR A WHERE A.FISNO=F.FISNO) "
                 "ORDER BY F.FISNO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("FIS"), S("Fiş No %1").arg(no(q.value(0))), S("Satırları olan fiş"),
                          S("Satırı yok"));
               });
    // Lines whose debit and credit sums differ by more than kDenge; this test does not look at the
    // head.
    k.satirlar(S("SELECT A.FISNO, SUM(COALESCE(A.BORC,0)), SUM(COALESCE(A.ALACAK,0)) FROM FISAYR A GROUP BY A.FISNO "
                 "HAVING ABS(SUM(COALESCE(A.BORC,0))-SUM(COALESCE(A.ALACAK,0)))>:D ORDER BY A.FISNO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("FISAYR"), S("Fiş No %1").arg(no(q.value(0))), S("Borç = Alacak"),
                          S("Borç %1, Alacak %2").arg(para(q.value(1).toDouble()), para(q.value(2).toDouble())));
               },
               {{S("D"), kDenge}});
    // The inner JOIN leaves out heads without lines, which the first query has already reported.
    k.satirlar(S("SELECT F.FISNO, COALESCE(F.BORC,0), COALESCE(F.ALACAK,0), S.B, S.A FROM FIS F JOIN "
                 "(SELECT FISNO, SUM(COALESCE(BORC,0)) AS B, SUM(COALESCE(ALACAK,0)) AS A FROM FISAYR GROUP BY FISNO) S "
                 "ON S.FISNO=F.FISNO WHERE ABS(COALESCE(F.BORC,0)-S.B)>:T OR ABS(COALESCE(F.ALACAK,0)-S.A)>:T "
                 "ORDER BY F.FISNO"),
               [&](const Query& q) {
                   QString b, f;
                   // Line sums go in as expected and head totals as found, so the finding reads
                   // "Satırların toplamı" against "Fişin toplamı".
                   if (farklar({{S("Borç"), q.value(3).toDouble(), q.value(1).toDouble()},
                                {S("Alacak"), q.value(4).toDouble(), q.value(2).toDouble()}},
                               &b, &f))
                       k.ekle(kontrol, S("FIS"), S("Fiş No %1").arg(no(q.value(0))), S("Satırların toplamı: ") + b,
                              S("Fişin toplamı: ") + f);
               },
               {{S("T"), kPara}});
    // Lines whose FISNO matches no head, one finding per voucher number with the count of lines.
    k.satirlar(S("SELECT A.FISNO, COUNT(*) FROM FISAYR A WHERE NOT EXISTS (SELECT 1 FROM FIS F WHERE F.FISNO=A.FISNO) "
                 "GROUP BY A.FISNO ORDER BY A.FISNO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("FISAYR"), S("Fiş No %1").arg(no(q.value(0))), S("Fiş başlığı"),
                          S("Başlıksız %1 satır").arg(q.value(1).toLongLong()));
               });
    // Each line carries a copy of its head's journal number and voucher number; NULL is read as 0
    // or blank before comparing.
    k.satirlar(S("SELECT A.FISNO, A.SIRANO, F.YEVMIYE_NO, A.YEVMIYE_NO, F.FISNUMARA, A.FISNUMARA FROM FISAYR A "
                 "JOIN FIS F ON F.FISNO=A.FISNO WHERE COALESCE(A.YEVMIYE_NO,0)<>COALESCE(F.YEVMIYE_NO,0) "
                 "OR COALESCE(A.FISNUMARA,'')<>COALESCE(F.FISNUMARA,'') ORDER BY A.FISNO, A.SIRANO"),
               [&](const Query& q) {
                   const QString metin = S("Yevmiye No %1, Fiş Numarası %2");
                   k.ekle(kontrol, S("FISAYR"), S("Fiş No %1, Sıra %2").arg(no(q.value(0)), no(q.value(1))),
                          S("Fişinki: ") + metin.arg(no(q.value(2)), q.text(4)),
                          S("Satırdaki: ") + metin.arg(no(q.value(3)), q.text(5)));
               });
    // A line whose code is missing from HSPLAN; a blank code gets its own wording so it is not
    // shown as an empty account.
    k.satirlar(S("SELECT A.FISNO, A.SIRANO, A.HSPKODU FROM FISAYR A WHERE NOT EXISTS "
                 "(SELECT 1 FROM HSPLAN H WHERE H.HKOD=A.HSPKODU) ORDER BY A.FISNO, A.SIRANO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("FISAYR"), S("Fiş No %1, Sıra %2").arg(no(q.value(0)), no(q.value(1))),
                          S("Hesap planında bir kod"),
                          q.text(2).trimmed().isEmpty() ? S("Hesap kodu boş") : S("Hesap %1").arg(q.text(2)));
               });
}

// Each account code's kept totals are the sums of its voucher lines.
void hesapBakiyeleri(Kontrolcu& k)
{
    // The key set unions the codes from both sides, so an account present only in HSPBAKIYE or
    // only in the lines is compared against zeros. Line counts must match exactly, and in farklar
    // the count is marked as a quantity, so 5 stored against 6 counted is reported.
    k.satirlar(
        S("SELECT K.HSPKODU, COALESCE(B.BORC,0), COALESCE(H.BORC,0), COALESCE(B.ALACAK,0), COALESCE(H.ALACAK,0), "
          "COALESCE(B.ADET,0), COALESCE(H.ADET,0) FROM "
          "(SELECT HSPKODU FROM HSPBAKIYE UNION SELECT HSPKODU FROM FISAYR WHERE HSPKODU IS NOT NULL) K "
          "LEFT JOIN HSPBAKIYE B ON B.HSPKODU=K.HSPKODU "
          "LEFT JOIN (SELECT HSPKODU, SUM(COALESCE(BORC,0)) AS BORC, SUM(COALESCE(ALACAK,0)) AS ALACAK, COUNT(*) AS ADET "
          "FROM FISAYR WHERE HSPKODU IS NOT NULL GROUP BY HSPKODU) H ON H.HSPKODU=K.HSPKODU "
          "WHERE ABS(COALESCE(B.BORC,0)-COALESCE(H.BORC,0))>:T OR ABS(COALESCE(B.ALACAK,0)-COALESCE(H.ALACAK,0))>:T "
          "OR COALESCE(B.ADET,0)<>COALESCE(H.ADET,0) ORDER BY K.HSPKODU"),
        [&](const Query& q) {
            QString b, f;
            if (farklar({{S("Borç"), q.value(2).toDouble(), q.value(1).toDouble()},
                         {S("Alacak"), q.value(4).toDouble(), q.value(3).toDouble()},
                         {S("Satır sayısı"), q.value(6).toDouble(), q.value(5).toDouble(), true}},
                        &b, &f))
                k.ekle(S("Hesap toplamı"), S("HSPBAKIYE"), S("Hesap %1").arg(q.text(0)), S("Fiş satırları: ") + b,
                       S("Hesap toplamı: ") + f);
        },
        {{S("T"), kPara}});
}

// The voucher a document's mark names exists and is of its kind.
void belgeIsaretleri(Kontrolcu& k)
{
    const QString kontrol = S("Muhasebe işareti");
    for (const BelgeTablosu& t : belgeTablolari()) {
        // One query per document table: documents with a positive voucher number whose voucher is
        // missing, has no ENT_TIP, or has a letter outside the table's set. DISTINCT collapses
        // repeated key and voucher pairs into one finding.
        k.satirlar(S("SELECT DISTINCT B.%1, B.%2, CASE WHEN F.FISNO IS NULL THEN 0 ELSE 1 END, F.ENT_TIP FROM %3 B "
                     "LEFT JOIN FIS F ON F.FISNO=B.%2 WHERE B.%2>0%4 AND (F.FISNO IS NULL OR F.ENT_TIP IS NULL "
                     "OR F.ENT_TIP NOT IN (%5)) ORDER BY B.%1")
                       .arg(L(t.anahtar), L(t.fisKolonu), L(t.tablo), kosulu(t), harfListesi(S(t.entTip))),
                   [&](const Query& q) {
                       // Column 2 tells a missing voucher apart from one of the wrong kind.
                       const bool var = q.value(2).toInt() == 1;
                       k.ekle(kontrol, L(t.tablo), S("%1 %2").arg(S(t.ad), no(q.value(0))),
                              S("Kendi türünden bir muhasebe fişi"),
                              var ? S("Fiş No %1, türü %2").arg(no(q.value(1)), q.text(3))
                                  : S("Fiş No %1 yok").arg(no(q.value(1))));
                   });
    }
}

// A document's voucher number, wherever the document stands.
struct BelgeDurumu {
    // var is true when any table of the letter holds the document; fisNo is its voucher number and
    // may be 0.
    bool var = false;
    double fisNo = 0;
};

BelgeDurumu belgeDurumu(Kontrolcu& k, QChar entTip, double belgeNo)
{
    BelgeDurumu d;
    for (const BelgeTablosu* t : kaynaklari(entTip)) {
        // HAVING COUNT(*)>0 yields a row only when the document exists, and MAX over COALESCE
        // gives one voucher number even when the key is repeated.
        Query q(k.db, S("SELECT MAX(COALESCE(B.%1,0)) FROM %2 B WHERE B.%3=:N%4 HAVING COUNT(*)>0")
                          .arg(L(t->fisKolonu), L(t->tablo), L(t->anahtar), kosulu(*t)));
        q.bind(S("N"), belgeNo).exec();
        if (q.next()) {
            d.var = true;
            d.fisNo = q.value(0).toDouble();
            // The first table with a positive voucher number wins. For letter L and document 7,
            // with FIS_NO 0 in AALIS and 120 in ASATIS, the result is var with voucher 120.
            if (qRound64(d.fisNo) > 0)
                return d;
        }
    }
    return d;
}

// Every voucher of a document kind belongs to documents that point to it:
// a voucher of its own (ENT_REF_NO, the document's number) to that document,
// a class voucher of the day's bulk run to at least one. A document is in
// one voucher only.
void sahipsizFisler(Kontrolcu& k)
{
    const QString kontrol = S("Muhasebe fişinin belgesi");
    // Runs both voucher checks once for each letter any document table uses.
    for (const QChar tip : tumEntTipleri()) {
        const QList<const BelgeTablosu*> tablolar = kaynaklari(tip);
        // Builds an AND of NOT EXISTS across every table of the letter. With a link expression, a
        // document must also have that number; without one, any document pointing at the voucher
        // is enough.
        const auto isaretYok = [&](const QString& bag) {
            QStringList l;
            for (const BelgeTablosu* t : tablolar)
                l << S("NOT EXISTS (SELECT 1 FROM %1 B WHERE B.%2=F.FISNO%3%4)")
                         .arg(L(t->tablo), L(t->fisKolonu), bag.isEmpty() ? QString() : S(" AND B.%1=%2").arg(L(t->anahtar), bag),
                              kosulu(*t));
            return l.join(S(" AND "));
        };
        const QVariantMap b{{S("T"), QString(tip)}};
        // Vouchers of one document (ENT_REF_NO > 0) to which no document of that number points.
        k.satirlar(S("SELECT F.FISNO, F.ENT_REF_NO FROM FIS F WHERE F.ENT_TIP=:T AND F.ENT_REF_NO>0 AND %1 "
                     "ORDER BY F.FISNO")
                       .arg(isaretYok(S("F.ENT_REF_NO"))),
                   [&](const Query& q) {
                       const double fisNo = q.value(0).toDouble(), belgeNo = q.value(1).toDouble();
                       const BelgeDurumu d = belgeDurumu(k, tip, belgeNo);
                       const QString anahtar = S("Fiş No %1").arg(no(fisNo));
                       const QString beklenen = S("Belge %1 bu fişi gösterir").arg(no(belgeNo));
                       // The referenced document exists in no table of the letter.
                       if (!d.var) {
                           k.ekle(kontrol, S("FIS"), anahtar, beklenen, S("Belge %1 yok").arg(no(belgeNo)));
                           return;
                       }
                       // The document exists but carries no positive voucher number.
                       if (qRound64(d.fisNo) <= 0) {
                           k.ekle(kontrol, S("FIS"), anahtar, beklenen,
                                  S("Belge %1 muhasebeleşmemiş görünüyor").arg(no(belgeNo)));
                           return;
                       }
                       Query f(k.db, S("SELECT COALESCE(ENT_REF_NO,0) FROM FIS WHERE FISNO=:F"));
                       f.bind(S("F"), d.fisNo).exec();
                       // The document points to another voucher; a zero ENT_REF_NO on that voucher
                       // marks it as a bulk one, which changes only the wording of the
                       // double-posting finding.
                       const bool toplu = f.next() && qRound64(f.value(0).toDouble()) == 0;
                       k.ekle(S("Çift muhasebe kaydı"), S("FIS"), anahtar, beklenen,
                              toplu ? S("Belge %1 toplu fiş %2 içinde; bu fiş de onun").arg(no(belgeNo), no(d.fisNo))
                                    : S("Belge %1 fiş %2'yi gösteriyor").arg(no(belgeNo), no(d.fisNo)));
                   },
                   b);
        // Bulk vouchers (ENT_REF_NO 0 or NULL) to which no document of the letter points.
        k.satirlar(S("SELECT F.FISNO FROM FIS F WHERE F.ENT_TIP=:T AND COALESCE(F.ENT_REF_NO,0)=0 AND %1 "
                     "ORDER BY F.FISNO")
                       .arg(isaretYok(QString())),
                   [&](const Query& q) {
                       k.ekle(kontrol, S("FIS"), S("Fiş No %1 (toplu)").arg(no(q.value(0))),
                              S("İçindeki belgeler bu fişi gösterir"), S("Bu fişi gösteren belge yok"));
                   },
                   b);
    }
    // The lines of two vouchers that name the same document. Vehicle
    // purchases and sales share the bulk letter and are left out here.
    k.satirlar(S("SELECT ENT_REF_TIP, ENT_REF_NO, MIN(FISNO), MAX(FISNO) FROM FISAYR WHERE ENT_REF_NO>0 "
                 "AND ENT_REF_TIP IS NOT NULL AND ENT_REF_TIP<>'L' GROUP BY ENT_REF_TIP, ENT_REF_NO "
                 "HAVING COUNT(DISTINCT FISNO)>1 ORDER BY ENT_REF_TIP, ENT_REF_NO"),
               [&](const Query& q) {
                   k.ekle(S("Çift muhasebe kaydı"), S("FISAYR"),
                          S("Belge %1 (tür %2)").arg(no(q.value(1)), q.text(0)), S("Tek muhasebe fişi"),
                          S("Fiş %1 ve fiş %2").arg(no(q.value(2)), no(q.value(3))));
               });
}

// --- what each posted document posts now against its voucher ------------------------

struct Isaretli {
    const BelgeTablosu* tablo;
    double no;
    bool iade;
};

struct FisToplami {
    double fisNo = 0;
    // First letters of ENT_TIP and TUR, or a null QChar when the column is blank.
    QChar entTip, tur;
    double entRefNo = 0;
    double borc = 0, alacak = 0;
};

// The debit and credit a document would post now into a voucher of `fis`'s
// kind; false when its accounts are missing and it cannot be posted.
bool belgeTutari(Kontrolcu& k, const Isaretli& b, const FisToplami& fis, MuhTutar* borc, MuhTutar* alacak)
{
    // A cheque slip in a class voucher posts by the rules of that pass.
    if (L(b.tablo->tablo) == QLatin1String("CSBORDRO") && qRound64(fis.entRefNo) == 0) {
        // The slip is read with the voucher's TUR, or 'M' when TUR is blank, and every line is
        // summed by hand instead of going through hazirla.
        const CekSenBordrosu bordro = CekSenBordrosuOku(k.db, b.no, fis.tur.isNull() ? QLatin1Char('M') : fis.tur);
        for (const CekSenSatiri& s : bordro.satirlar) {
            // A line with a blank account code means the slip cannot be posted; the amounts added
            // so far are left in place, and the caller then reports missing codes instead of
            // comparing.
            if (s.kod.trimmed().isEmpty())
                return false;
            // Only positive amounts count, credited when the side is 'A' and debited otherwise.
            if (s.tutar > 0)
                (s.taraf == QLatin1Char('A') ? *alacak : *borc) += MuhTutar::fromDouble(s.tutar);
        }
        return true;
    }
    // Every other case posts the document through its table's builder; the result is added to the
    // running totals, so several documents of one bulk voucher accumulate.
    const MuhHazirlik h = b.tablo->hazirla(k.ctx, k.db, b.no, b.iade);
    if (h.eksikKod || h.olusturucu.HalaEksikMuhKodVar)
        return false;
    *borc += h.olusturucu.fis.borc();
    *alacak += h.olusturucu.fis.alacak();
    return true;
}

QHash<qint64, FisToplami> fisToplamlari(Kontrolcu& k, const QString& kosul, const QVariantMap& b = {})
{
    QHash<qint64, FisToplami> out;
    // LEFT JOIN, so a voucher without lines still appears with totals of 0; the result is keyed by
    // the rounded voucher number.
    k.satirlar(S("SELECT F.FISNO, F.ENT_TIP, F.TUR, COALESCE(F.ENT_REF_NO,0), SUM(COALESCE(A.BORC,0)), "
                 "SUM(COALESCE(A.ALACAK,0)) FROM FIS F LEFT JOIN FISAYR A ON A.FISNO=F.FISNO WHERE %1 "
                 "GROUP BY F.FISNO, F.ENT_TIP, F.TUR, F.ENT_REF_NO")
                   .arg(kosul),
               [&](const Query& q) {
                   FisToplami t;
                   t.fisNo = q.value(0).toDouble();
                   const QString e = q.text(1).trimmed(), tur = q.text(2).trimmed();
                   t.entTip = e.isEmpty() ? QChar() : e.at(0);
                   t.tur = tur.isEmpty() ? QChar() : tur.at(0);
                   t.entRefNo = q.value(3).toDouble();
                   t.borc = q.value(4).toDouble();
                   t.alacak = q.value(5).toDouble();
                   out.insert(qRound64(t.fisNo), t);
               },
               b);
    return out;
}

void belgeTutarlari(Kontrolcu& k)
{
    const QString kontrol = S("Belge tutarı");
    // Which documents point to which voucher.
    QHash<qint64, QList<Isaretli>> isaretler;
    // Collects every document with a positive voucher number, grouped by that number; the third
    // column is 1 when the table's return condition holds for the row.
    for (const BelgeTablosu& t : belgeTablolari()) {
        k.satirlar(S("SELECT DISTINCT B.%1, B.%2, %3 FROM %4 B WHERE B.%2>0%5")
                       .arg(L(t.anahtar), L(t.fisKolonu),
                            t.iade ? S("CASE WHEN %1 THEN 1 ELSE 0 END").arg(L(t.iade)) : S("0"), L(t.tablo),
                            kosulu(t)),
                   [&](const Query& q) {
                       isaretler[qRound64(q.value(1).toDouble())] << Isaretli{&t, q.value(0).toDouble(),
                                                                           q.value(2).toInt() == 1};
                   });
    }
    // Only vouchers whose letter some document table uses are compared.
    const QHash<qint64, FisToplami> fisler = fisToplamlari(k, S("F.ENT_TIP IN (%1)").arg(harfListesi(tumEntTipleri())));
    QList<qint64> sira = fisler.keys();
    // Sorted so findings come out in voucher order and progress rises steadily.
    std::sort(sira.begin(), sira.end());
    int bitti = 0;
    for (const qint64 fisNo : sira) {
        // Checked once per voucher, because posting documents again is the slowest part of the
        // run.
        if (k.iptalMi())
            return;
        k.ilerle(bitti++, int(sira.size()));
        const QList<Isaretli> belgeler = isaretler.value(fisNo);
        if (belgeler.isEmpty())
            continue; // listed with the vouchers that no document points to
        const FisToplami& fis = fisler[fisNo];
        // Adds up the postings of a voucher's documents. Documents from tables whose letters
        // exclude the voucher's letter are skipped, so a misfiled document does not distort the
        // amount.
        const auto topla = [&](const FisToplami& f, MuhTutar* borc, MuhTutar* alacak, QStringList* eksik) {
            for (const Isaretli& b : belgeler) {
                // The mark check lists a document in a voucher of another kind.
                if (!S(b.tablo->entTip).contains(f.entTip))
                    continue;
                if (!belgeTutari(k, b, f, borc, alacak))
                    *eksik << no(b.no);
            }
        };
        MuhTutar borc, alacak;
        QStringList eksik;
        topla(fis, &borc, &alacak, &eksik);
        // A single document is named in the key; a bulk voucher is shown with its document count
        // instead.
        const QString anahtar = belgeler.size() == 1
                                    ? S("Fiş No %1, %2 %3").arg(no(double(fisNo)), S(belgeler[0].tablo->ad), no(belgeler[0].no))
                                    : S("Fiş No %1 (toplu, %2 belge)").arg(no(double(fisNo))).arg(belgeler.size());
        // Any document with missing codes turns the whole voucher into one missing-codes finding,
        // and its amounts are not compared.
        if (!eksik.isEmpty()) {
            k.ekle(kontrol, S("FIS"), anahtar, S("Belgelerin muhasebe kodları tam"),
                   S("Muhasebe kodu eksik belge: %1").arg(eksik.join(S(", "))));
            continue;
        }
        QString b, f;
        if (!farklar({{S("Borç"), borc.toDouble(), fis.borc}, {S("Alacak"), alacak.toDouble(), fis.alacak}}, &b, &f))
            continue;
        // Read once more: a document posted again meanwhile is not a disagreement.
        const auto yeni = fisToplamlari(k, S("F.FISNO=:F"), {{S("F"), double(fisNo)}});
        // The voucher was deleted in the meantime, so there is nothing left to compare.
        if (!yeni.contains(fisNo))
            continue;
        MuhTutar borc2, alacak2;
        QStringList eksik2;
        topla(yeni[fisNo], &borc2, &alacak2, &eksik2);
        if (eksik2.isEmpty() &&
            farklar({{S("Borç"), borc2.toDouble(), yeni[fisNo].borc}, {S("Alacak"), alacak2.toDouble(), yeni[fisNo].alacak}},
                    &b, &f))
            k.ekle(kontrol, S("FIS"), anahtar, S("Belgenin bugünkü tutarı: ") + b, S("Muhasebe fişinde: ") + f);
    }
}

// --- voucher numbers on lines and mirrors ---------------------------------------------

void fisNumaralari(Kontrolcu& k)
{
    const QString kontrol = S("Satırdaki fiş numarası");
    // Wraps ekle for this check, so each query only supplies the table, the key and the two
    // voucher numbers.
    const auto ekle = [&](const QString& tablo, const QString& anahtar, const QVariant& bas, const QVariant& satir) {
        k.ekle(kontrol, tablo, anahtar, S("Başlıktaki Fiş No %1").arg(no(bas)), S("Satırdaki Fiş No %1").arg(no(satir)));
    };
    // Each FISGA line must carry its FISG head's voucher number, with NULL read as 0.
    k.satirlar(S("SELECT A.HRK_NO, A.SIRA_NO, G.FIS_NO, A.FIS_NO FROM FISGA A JOIN FISG G ON G.HRK_NO=A.HRK_NO "
                 "WHERE COALESCE(A.FIS_NO,0)<>COALESCE(G.FIS_NO,0) ORDER BY A.HRK_NO, A.SIRA_NO"),
               [&](const Query& q) {
                   ekle(S("FISGA"), S("Kasa/mahsup fişi %1, Sıra %2").arg(no(q.value(0)), no(q.value(1))), q.value(2),
                        q.value(3));
               });
    k.satirlar(S("SELECT H.CARI_NO, H.SIRANO, M.FIS_NO, H.FIS_NO FROM CARIHRK H JOIN CARIHRKM M ON M.CARI_NO=H.CARI_NO "
                 "WHERE COALESCE(H.FIS_NO,0)<>COALESCE(M.FIS_NO,0) ORDER BY H.CARI_NO, H.SIRANO"),
               [&](const Query& q) {
                   ekle(S("CARIHRK"), S("Cari hareket fişi %1, Sıra %2").arg(no(q.value(0)), no(q.value(1))),
                        q.value(2), q.value(3));
               });
    // Cash mirror rows and the head table their HRKNO points to; here E rows are checked too,
    // against CSBORDRO.
    const struct {
        const char* ref;
        const char* tablo;
        const char* anahtar;
    } aynalar[] = {{"C", "CARIHRKM", "CARI_NO"}, {"B", "BANKHRK", "HRK_NO"}, {"E", "CSBORDRO", "BORDRONO"},
                   {"M", "FISG", "HRK_NO"}};
    for (const auto& a : aynalar)
        k.satirlar(S("SELECT T.HRKNO, T.SIRANO, B.FIS_NO, T.FIS_NO FROM KASAHRKT T JOIN %1 B ON B.%2=T.HRKNO "
                     "WHERE T.REF_TIP='%3' AND COALESCE(T.FIS_NO,0)<>COALESCE(B.FIS_NO,0) ORDER BY T.HRKNO, T.SIRANO")
                       .arg(L(a.tablo), L(a.anahtar), L(a.ref)),
                   [&](const Query& q) {
                       ekle(S("KASAHRKT"),
                            S("%1 %2, Sıra %3 (kasa)").arg(aynaKaynagi(L(a.ref)), no(q.value(0)), no(q.value(1))),
                            q.value(2), q.value(3));
                   });
    // The two rows of a transfer must carry the same voucher number; a single-row group can never
    // be listed here.
    k.satirlar(S("SELECT HRKNO, MIN(COALESCE(FIS_NO,0)), MAX(COALESCE(FIS_NO,0)) FROM KASAHRKT WHERE REF_TIP='w' "
                 "GROUP BY HRKNO HAVING MIN(COALESCE(FIS_NO,0))<>MAX(COALESCE(FIS_NO,0)) ORDER BY HRKNO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("KASAHRKT"), S("Kasa Hareketi %1").arg(no(q.value(0))),
                          S("İki satırda aynı Fiş No"),
                          S("Fiş No %1 ve %2").arg(no(q.value(1)), no(q.value(2))));
               });
}

// --- numbers ---------------------------------------------------------------------------

void numaralar(Kontrolcu& k)
{
    const QString kontrol = S("Numara tekrarı");
    // The printed invoice series that work-order invoices and sales share.
    k.satirlar(S("SELECT N, COUNT(*) FROM (SELECT FAT_NO AS N FROM SERFAT WHERE COALESCE(TRIM(FAT_NO),'')<>'' "
                 "UNION ALL SELECT FATIRSNO FROM SATIS WHERE TIP IN ('F','R','A','E','M','N') "
                 "AND COALESCE(TRIM(FATIRSNO),'')<>'') X GROUP BY N HAVING COUNT(*)>1 ORDER BY N"),
               [&](const Query& q) {
                   QStringList belgeler;
                   // For each repeated number, lists every document using it, sorted by document
                   // number, and joins them into the found text.
                   Query b(k.db, S("SELECT 'İş emri faturası', SATIS_NO FROM SERFAT WHERE FAT_NO=:N UNION ALL "
                                   "SELECT 'Satış', SATIS_NO FROM SATIS WHERE FATIRSNO=:N AND TIP IN ('F','R','A','E','M','N') "
                                   "ORDER BY 2"));
                   b.bind(S("N"), q.value(0)).exec();
                   while (b.next())
                       belgeler << b.text(0) + S(" ") + no(b.value(1));
                   k.ekle(kontrol, S("SATIS/SERFAT"), S("Fatura No %1").arg(q.text(0)), S("Tek belge"),
                          belgeler.join(S(", ")));
               });
    // Journal numbers above zero must be unique across all vouchers.
    k.satirlar(S("SELECT YEVMIYE_NO, COUNT(*), MIN(FISNO), MAX(FISNO) FROM FIS WHERE YEVMIYE_NO>0 GROUP BY YEVMIYE_NO "
                 "HAVING COUNT(*)>1 ORDER BY YEVMIYE_NO"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("FIS"), S("Yevmiye No %1").arg(no(q.value(0))), S("Tek fiş"),
                          S("%1 fiş (Fiş No %2 … %3)").arg(q.value(1).toLongLong()).arg(no(q.value(2)), no(q.value(3))));
               });
    // A voucher number may repeat across TUR values but not within one.
    k.satirlar(S("SELECT TUR, FISNUMARA, COUNT(*), MIN(FISNO), MAX(FISNO) FROM FIS WHERE COALESCE(TRIM(FISNUMARA),'')<>'' "
                 "GROUP BY TUR, FISNUMARA HAVING COUNT(*)>1 ORDER BY TUR, FISNUMARA"),
               [&](const Query& q) {
                   k.ekle(kontrol, S("FIS"), S("Fiş Numarası %1 (tür %2)").arg(q.text(1), q.text(0)), S("Tek fiş"),
                          S("%1 fiş (Fiş No %2 … %3)").arg(q.value(2).toLongLong()).arg(no(q.value(3)), no(q.value(4))));
               });
}

// A counter behind a number already used gives that number again.
void sayaclar(Kontrolcu& k)
{
    // sayac is the counter table and kolon its column, and each using table must stay below the
    // counter's next value; kosul filters every using table, so only transfer rows count for the
    // cash counter.
    const struct {
        const char* sayac;
        const char* kolon;
        QList<std::pair<const char*, const char*>> kullananlar;
        const char* kosul;
    } l[] = {
        {"NEWSATIS", "YENINO", {{"SATIS", "SATIS_NO"}, {"SERFAT", "SATIS_NO"}, {"FISTK", "HRKNO"}}, nullptr},
        {"NEWALIS", "YENINO", {{"ALIS", "ALIS_NO"}}, nullptr},
        {"NEWFIS", "YENINO", {{"FIS", "FISNO"}}, nullptr},
        {"NEWFIS", "YEVMIYE_NO", {{"FIS", "YEVMIYE_NO"}}, nullptr},
        {"NEWFISAYR", "YENINO", {{"FISAYR", "FA_ID"}}, nullptr},
        {"NEWCARI", "YENINO", {{"CARIHRKM", "CARI_NO"}, {"CARIHRK", "CARI_NO"}}, nullptr},
        {"NEWBHRK", "YENINO", {{"BANKHRK", "HRK_NO"}, {"BANKHRKA", "HRK_NO"}}, nullptr},
        {"NEWKASA", "YENINO", {{"KASAHRKT", "HRKNO"}}, "REF_TIP='w'"},
        {"NEWFISG", "YENINO", {{"FISG", "HRK_NO"}}, nullptr},
        {"NEWCSHRK", "YENINO", {{"CSBORDRO", "BORDRONO"}}, nullptr},
        {"NEWCSNO", "YENINO", {{"CSKART", "PORTFOYNO"}}, nullptr},
        {"NEWSTOK", "YENINO", {{"STOK", "STOK_NO"}}, nullptr},
    };
    for (const auto& s : l) {
        // The counter's current value is read as the number it will give next.
        Query c(k.db, S("SELECT MAX(%1) FROM %2").arg(L(s.kolon), L(s.sayac)));
        c.exec();
        // A counter table with no rows or a NULL value is skipped.
        if (!c.next() || c.value(0).isNull())
            continue;
        // A counter that holds 0 gives 1 first.
        const double sonraki = std::max(1.0, c.value(0).toDouble());
        // Finished before the using tables are queried, so only one statement is open at a time.
        c.finish();
        for (const auto& [tablo, kolon] : s.kullananlar) {
            Query m(k.db, S("SELECT MAX(%1) FROM %2%3")
                              .arg(L(kolon), L(tablo), s.kosul ? S(" WHERE ") + L(s.kosul) : QString()));
            m.exec();
            if (!m.next() || m.value(0).isNull())
                continue;
            const double enBuyuk = m.value(0).toDouble();
            // Reported when the highest used number has reached the next number: a counter at 120
            // with 120 already used in SATIS expects 121.
            if (qRound64(enBuyuk) >= qRound64(sonraki))
                k.ekle(S("Sayaç"), L(s.sayac), S("%1.%2").arg(L(s.sayac), L(s.kolon)),
                       S("%1 (%2.%3 en büyük %4)").arg(no(enBuyuk + 1), L(tablo), L(kolon), no(enBuyuk)),
                       S("Sıradaki numara %1").arg(no(sonraki)));
        }
    }
}

struct Adim {
    const char* ad;
    void (*calis)(Kontrolcu&);
};

const QList<Adim>& adimlar()
{
    // List order is both the run order and the progress numbering, and DefterKontrolAdimlari shows
    // the names in the same order.
    static const QList<Adim> l{
        {"Stok miktarları", &stokMiktarlari},
        {"Aylık stok tablosu", &aylikStok},
        {"Belge toplamları", &belgeToplamlari},
        {"Tanımsız kartlar", &tanimsizKartlar},
        {"Kasa aynaları", &kasaAynalari},
        {"Kasa virmanları", &kasaVirmanlari},
        {"Banka fişlerinin cari hareketleri", &bankaCariAynalari},
        {"Muhasebe fişleri", &muhasebeFisleri},
        {"Hesap toplamları", &hesapBakiyeleri},
        {"Muhasebe işaretleri", &belgeIsaretleri},
        {"Muhasebe fişlerinin belgeleri", &sahipsizFisler},
        {"Belge tutarları", &belgeTutarlari},
        {"Satırlardaki fiş numaraları", &fisNumaralari},
        {"Numara tekrarları", &numaralar},
        {"Sayaçlar", &sayaclar},
    };
    return l;
}

} // namespace defterIc

QString DefterBulgusu::metin() const
{
    // One line per finding, with the fields separated by " | " and the last two labelled.
    return kontrol + QStringLiteral(" | ") + tablo + QStringLiteral(" | ") + anahtar + QStringLiteral(" | beklenen: ") +
           beklenen + QStringLiteral(" | bulunan: ") + bulunan;
}

QStringList DefterKontrolAdimlari()
{
    QStringList l;
    for (const defterIc::Adim& a : defterIc::adimlar())
        l << QString::fromUtf8(a.ad);
    return l;
}

DefterKontrolSonucu DefterleriKontrolEt(const SessionContext& ctx, const Db& db, const DefterKontrolIzleyici& izleyici)
{
    DefterKontrolSonucu sonuc;
    defterIc::Kontrolcu k(ctx, db, izleyici, sonuc.bulgular);
    const QList<defterIc::Adim>& l = defterIc::adimlar();
    for (int i = 0; i < l.size(); ++i) {
        // Cancellation is checked before each step; findings from finished steps, and from a step
        // that stopped part way, stay in the result.
        if (k.iptalMi())
            break;
        k.adimaGec(i, int(l.size()), QString::fromUtf8(l[i].ad));
        l[i].calis(k);
    }
    sonuc.iptal = k.iptalEdildi();
    // The closing full-progress report is sent only when the run was not cancelled.
    if (!sonuc.iptal && izleyici.ilerleme)
        izleyici.ilerleme(int(l.size()) * 100, int(l.size()) * 100, QString());
    return sonuc;
}

// Runs every check with only a session and a database, passing no watcher, and returns each
// finding as its single-line text.
QStringList DefterBulgulari(const SessionContext& ctx, const Db& db)
{
    QStringList l;
    for (const DefterBulgusu& b : DefterleriKontrolEt(ctx, db).bulgular)
        l << b.metin();
    return l;
}

} // namespace tornaly::accounting
