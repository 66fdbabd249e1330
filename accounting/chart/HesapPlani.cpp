/*
 * Reads and writes chart-of-accounts rows (HSPLAN) and reads the totals the picker and the monthly
 * page show. HesapParametreleriOku supplies the digit counts, separator and posting level that the
 * other functions take as `p`. For a new card, HesapKaydet pads the level parts, builds the code
 * through HesapKoduOlustur, which asks onekVar whether a parent exists, and then inserts the row.
 * An existing card is updated inside a transaction, after KayitKilitle has been given the version
 * read with the card. satirOku is the single row reader behind HesapOku, HesapListesi and
 * TumHesaplar, while balances and monthly figures are summed over a code prefix, so sub-accounts
 * are included.
 */
#include "accounting/chart/HesapPlani.h"

#include "db/KayitSurumu.h"

#include "accounting/transfer/MuhEntegre.h"
#include "sql/SqlHelpers.h"
#include "db/NullIfEmpty.h"
#include "money/Money.h"

#include <cmath>

namespace tornaly::accounting {

namespace {

// Maps one `SELECT *` row onto HesapKaydi, so a field added to the struct must also be read here.
// KAYIT_SURUM is kept so that a later update can hand it to KayitKilitle.
HesapKaydi satirOku(const Query& q)
{
    HesapKaydi h;
    h.HKOD = q.str(QStringLiteral("HKOD"));
    h.HESAP_ADI = q.str(QStringLiteral("HESAP_ADI"));
    h.KEBIR = int(q.integer(QStringLiteral("KEBIR")));
    h.MUAVIN = q.str(QStringLiteral("MUAVIN"));
    h.TALI = q.str(QStringLiteral("TALI"));
    h.DETAY = q.str(QStringLiteral("DETAY"));
    h.ACIKLAMA = q.str(QStringLiteral("ACIKLAMA"));
    h.BAKIYETIP = q.str(QStringLiteral("BAKIYETIP"));
    h.BILANCOTIP = q.str(QStringLiteral("BILANCOTIP"));
    h.MASRAFM_KOD = q.str(QStringLiteral("MASRAFM_KOD"));
    h.KURFHSP_KOD = q.str(QStringLiteral("KURFHSP_KOD"));
    h.BIRIM = q.str(QStringLiteral("BIRIM"));
    h.KAYIT_SURUM = KayitSurumuOku(q.value(QStringLiteral("KAYIT_SURUM")));
    return h;
}

// True when any HSPLAN code starts with the prefix, e.g. `onek` "120.01" binds L=6 and compares
// SUBSTR(HKOD,1,6). Any deeper account that shares the prefix counts, not only a row equal to it.
bool onekVar(const Db& db, const QString& onek)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM HSPLAN WHERE SUBSTR(HKOD, 1, :L)=:P"));
    q.bind(QStringLiteral("L"), int(onek.size())).bind(QStringLiteral("P"), onek).exec();
    return q.next() && q.value(0).toLongLong() > 0;
}

} // namespace

// Only the first PARAMETRE row is read; with no row, all counts are 0 and the strings are empty.
// Counts are clamped at 0 so padding is never asked for a negative width. Level and alpha letters
// are trimmed because they are compared with single letters, but the separator is kept as stored
// because it is written verbatim into codes.
HesapParametreleri HesapParametreleriOku(const Db& db)
{
    HesapParametreleri p;
    Query q(db, QStringLiteral("SELECT MUAVIN_HANE, TALI_HANE, DETAY_HANE, SEVIYE, ALFADURUM, AYRAC FROM PARAMETRE"));
    q.exec();
    if (q.next()) {
        p.muavinHane = qMax(0, int(q.integer(QStringLiteral("MUAVIN_HANE"))));
        p.taliHane = qMax(0, int(q.integer(QStringLiteral("TALI_HANE"))));
        p.detayHane = qMax(0, int(q.integer(QStringLiteral("DETAY_HANE"))));
        p.seviye = q.str(QStringLiteral("SEVIYE")).trimmed();
        p.alfaDurum = q.str(QStringLiteral("ALFADURUM")).trimmed();
        p.ayrac = q.str(QStringLiteral("AYRAC"));
    }
    return p;
}

// Exact-code lookup, giving nullopt when no row matches.
std::optional<HesapKaydi> HesapOku(const Db& db, const QString& kod)
{
    Query q(db, QStringLiteral("SELECT * FROM HSPLAN WHERE HKOD=:K"));
    q.bind(QStringLiteral("K"), kod).exec();
    if (!q.next())
        return std::nullopt;
    return satirOku(q);
}

// An empty part stays empty, so a level left blank is not turned into zeros that HesapKoduOlustur
// would read as filled. A part as long as `hane` or longer is returned unchanged, never cut.
// Example: "5" with hane 3 becomes "005"; with hane 0 it stays "5".
QString HesapParcasiniDoldur(const QString& parca, int hane)
{
    if (parca.isEmpty() || parca.size() >= hane)
        return parca;
    return QString(hane - parca.size(), QLatin1Char('0')) + parca;
}

// Digits are always allowed. ASCII letters are allowed only when alfaDurum is exactly "A", so
// letters such as Ş or İ are refused even then.
bool HesapParcaKarakteri(QChar c, const QString& alfaDurum)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    if (alfaDurum == QLatin1String("A"))
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    return false;
}

std::optional<QString> BilancoTipi(int kebir)
{
    if (kebir >= 1 && kebir <= 299)
        return QStringLiteral("A");
    if (kebir >= 300 && kebir <= 599)
        return QStringLiteral("P");
    return std::nullopt;
}

// The deepest non-empty part wins, checked from DETAY upward, so a filled DETAY gives 'D' whatever
// the parts above hold.
QChar HesapSeviyeHarfi(const HesapKaydi& h)
{
    if (!h.DETAY.isEmpty())
        return QLatin1Char('D');
    if (!h.TALI.isEmpty())
        return QLatin1Char('T');
    if (!h.MUAVIN.isEmpty())
        return QLatin1Char('M');
    return QLatin1Char('K');
}

// Example: KEBIR 120, MUAVIN "01", separator "." gives K "120", parent "120" and code "120.01";
// KEBIR 5 pads to "005". A main account alone is returned without any parent check. Parts that
// skip a level, parts under KEBIR 0, or a negative KEBIR fall to the throw.
QString HesapKoduOlustur(const Db& db, const HesapParametreleri& p, const HesapKaydi& h)
{
    const bool m = !h.MUAVIN.isEmpty(), t = !h.TALI.isEmpty(), d = !h.DETAY.isEmpty();
    if (h.KEBIR == 0 && !m && !t && !d)
        return {};
    const QString K = QStringLiteral("%1").arg(h.KEBIR, 3, 10, QLatin1Char('0'));
    const QString& S = p.ayrac;
    QString ust, kod;
    if (h.KEBIR > 0 && !m && !t && !d)
        return K;
    if (h.KEBIR > 0 && m && !t && !d) {
        ust = K;
        kod = K + S + h.MUAVIN;
    } else if (h.KEBIR > 0 && m && t && !d) {
        ust = K + S + h.MUAVIN;
        kod = ust + S + h.TALI;
    } else if (h.KEBIR > 0 && m && t && d) {
        ust = K + S + h.MUAVIN + S + h.TALI;
        kod = ust + S + h.DETAY;
    } else {
        throw HesapHatasi(UstHesapYokText());
    }
    // The parent prefix must already exist in the chart before the child code is returned.
    if (!onekVar(db, ust))
        throw HesapHatasi(UstHesapYokText());
    return kod;
}

// `h` is taken by value, so the padding and the built code never reach the caller's copy. An empty
// built code returns empty without writing anything. Optional fields pass through NullIfEmpty
// before they are stored.
QString HesapKaydet(const Db& db, const HesapParametreleri& p, HesapKaydi h, bool yeni)
{
    if (h.KEBIR == 0 || h.HESAP_ADI.trimmed().isEmpty())
        throw HesapHatasi(HesapAdiKebirYokText());
    if (yeni) {
        h.MUAVIN = HesapParcasiniDoldur(h.MUAVIN, p.muavinHane);
        h.TALI = HesapParcasiniDoldur(h.TALI, p.taliHane);
        h.DETAY = HesapParcasiniDoldur(h.DETAY, p.detayHane);
        h.HKOD = HesapKoduOlustur(db, p, h);
        if (h.HKOD.isEmpty())
            return {};
    }
    // Class and group come from the leading digits of KEBIR as text: 120 gives HSINIF 1 and HGRUBU
    // 12, while 5 gives "5", i.e. HSINIF 5 and HGRUBU 5.
    const QString kebir = QString::number(h.KEBIR);
    QVariantMap b{{QStringLiteral("HKOD"), h.HKOD},
                  {QStringLiteral("HESAP_ADI"), h.HESAP_ADI},
                  {QStringLiteral("ACIKLAMA"), NullIfEmpty(h.ACIKLAMA)},
                  {QStringLiteral("BAKIYETIP"), NullIfEmpty(h.BAKIYETIP)},
                  {QStringLiteral("BILANCOTIP"), NullIfEmpty(h.BILANCOTIP)},
                  {QStringLiteral("MASRAFM_KOD"), NullIfEmpty(h.MASRAFM_KOD)},
                  {QStringLiteral("KURFHSP_KOD"), NullIfEmpty(h.KURFHSP_KOD)},
                  {QStringLiteral("BIRIM"), NullIfEmpty(h.BIRIM)}};
    try {
        if (yeni) {
            // The level parts of an existing account never change: its code is made of them.
            b.insert(QStringLiteral("HSINIF"), kebir.left(1).toInt());
            b.insert(QStringLiteral("HGRUBU"), kebir.left(2).toInt());
            b.insert(QStringLiteral("KEBIR"), h.KEBIR);
            b.insert(QStringLiteral("MUAVIN"), NullIfEmpty(h.MUAVIN));
            b.insert(QStringLiteral("TALI"), NullIfEmpty(h.TALI));
            b.insert(QStringLiteral("DETAY"), NullIfEmpty(h.DETAY));
            db.exec(QStringLiteral("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN, TALI, DETAY, "
                                   "ACIKLAMA, BAKIYETIP, BILANCOTIP, MASRAFM_KOD, KURFHSP_KOD, BIRIM) VALUES (:HKOD, "
                                   ":HESAP_ADI, :HSINIF, :HGRUBU, :KEBIR, :MUAVIN, :TALI, :DETAY, :ACIKLAMA, "
                                   ":BAKIYETIP, :BILANCOTIP, :MASRAFM_KOD, :KURFHSP_KOD, :BIRIM)"),
                    b);
        } else {
            // A copy older than the stored card, or of a card gone since, is refused.
            Transaction tx(db);
            // The lock and the version check run inside the same transaction as the update that
            // follows.
            KayitKilitle(db, {QStringLiteral("HSPLAN"), QStringLiteral("HKOD=:HKOD"), {{QStringLiteral("HKOD"), h.HKOD}}},
                         h.KAYIT_SURUM);
            // The update must touch exactly one row; any other count throws before commit, so the
            // commit is reached only after both steps succeed.
            if (db.exec(QStringLiteral("UPDATE HSPLAN SET HESAP_ADI=:HESAP_ADI, ACIKLAMA=:ACIKLAMA, BAKIYETIP=:BAKIYETIP, "
                                       "BILANCOTIP=:BILANCOTIP, MASRAFM_KOD=:MASRAFM_KOD, KURFHSP_KOD=:KURFHSP_KOD, "
                                       "BIRIM=:BIRIM WHERE HKOD=:HKOD"),
                        b) != 1)
                throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
            tx.commit();
        }
    } catch (const DbError& e) {
        // A unique violation, such as an insert of an existing code, becomes the card's
        // duplicate-code message; every other database error is rethrown unchanged.
        if (e.isUniqueViolation())
            throw HesapHatasi(AyniKodluKayitText());
        throw;
    }
    return h.HKOD;
}

// Counts voucher lines on exactly this code; lines of its sub-accounts are not counted.
bool HesapKullaniliyor(const Db& db, const QString& kod)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE HSPKODU=:K"));
    q.bind(QStringLiteral("K"), kod).exec();
    return q.next() && q.value(0).toLongLong() > 0;
}

// Rows without MUAVIN (classes, groups, main accounts) are always left out. Mode 1 with level T or
// D also requires that deeper part, while any other mode or level adds nothing more. A code prefix
// takes precedence over a name, and `tumu` ignores both.
QList<HesapKaydi> HesapListesi(const Db& db, const HesapParametreleri& p, int mod, const QString& kodBasi,
                               const QString& adBasi, bool tumu)
{
    QString sql = QStringLiteral("SELECT * FROM HSPLAN WHERE MUAVIN IS NOT NULL AND MUAVIN<>''");
    if (mod == 1 && p.seviye == QLatin1String("T"))
        sql += QStringLiteral(" AND TALI IS NOT NULL AND TALI<>''");
    if (mod == 1 && p.seviye == QLatin1String("D"))
        sql += QStringLiteral(" AND DETAY IS NOT NULL AND DETAY<>''");
    QVariantMap b;
    if (!tumu && !kodBasi.isEmpty()) {
        sql += QStringLiteral(" AND SUBSTR(HKOD, 1, :L)=:P ORDER BY HKOD");
        b = {{QStringLiteral("L"), int(kodBasi.size())}, {QStringLiteral("P"), kodBasi}};
    } else if (!tumu && !adBasi.isEmpty()) {
        sql += QStringLiteral(" AND ") + db.dialect().ciLike(QStringLiteral("HESAP_ADI"), QStringLiteral("A")) +
               QStringLiteral(" ORDER BY KEBIR, HESAP_ADI COLLATE TURKCE");
        // Name search is a starts-with match: the typed text goes through Dialect::escapeLike with
        // '%' appended, and the dialect builds a case-insensitive comparison.
        b = {{QStringLiteral("A"), Dialect::escapeLike(adBasi) + QLatin1Char('%')}};
    } else {
        sql += QStringLiteral(" ORDER BY HKOD");
    }
    Query q(db, sql);
    q.bindAll(b).exec();
    QList<HesapKaydi> out;
    while (q.next())
        out << satirOku(q);
    return out;
}

QList<HesapKaydi> TumHesaplar(const Db& db)
{
    Query q(db, QStringLiteral("SELECT * FROM HSPLAN ORDER BY HKOD"));
    q.exec();
    QList<HesapKaydi> out;
    while (q.next())
        out << satirOku(q);
    return out;
}

// The first test mirrors HesapListesi's mode 1 filter. The query then looks for another code
// starting with this code plus the separator: for "120.01" and "." it matches "120.01.x" but not
// "120.010".
bool DetayHesapMi(const Db& db, const HesapParametreleri& p, const HesapKaydi& h)
{
    if (h.MUAVIN.isEmpty() || (p.seviye == QLatin1String("T") && h.TALI.isEmpty()) ||
        (p.seviye == QLatin1String("D") && h.DETAY.isEmpty()))
        return false;
    QVariantMap b{{QStringLiteral("K"), h.HKOD}};
    Query q(db, QStringLiteral("SELECT 1 FROM HSPLAN WHERE HKOD<>:K AND ") +
                    PrefixCondition(db, QStringLiteral("HKOD"), h.HKOD + p.ayrac, QStringLiteral("A"), b));
    q.bindAll(b).exec();
    return !q.next();
}

QString BakiyeMetni(double borc, double alacak)
{
    // Both sides are rounded to kuruş before subtracting, so float noise cannot leave a non-zero
    // balance. Example: 1234.56 debit and 0 credit give 123456 kuruş. Amounts under 0.5 take the
    // ",0.00" pattern; 0.75 already takes ",0".
    const qint64 kurus = qRound64(borc * 100) - qRound64(alacak * 100);
    if (kurus == 0)
        return QStringLiteral("-");
    // Whole liras with thousands separators; a balance under one lira keeps
    // its kuruş, so that it never shows as a bare side.
    const double tutar = std::abs(double(kurus)) / 100;
    return FormatMoney(tutar, tutar < 0.5 ? QStringLiteral(",0.00") : QStringLiteral(",0")) +
           (kurus > 0 ? QStringLiteral(" (Borç)") : QStringLiteral(" (Alacak)"));
}

const QStringList& AyAdlari()
{
    // Built once; index 0 is month 1, matching HesapAylik's slot `ay - 1`.
    static const QStringList adlar = {
        QStringLiteral("OCAK"),   QStringLiteral("ŞUBAT"),   QStringLiteral("MART"),  QStringLiteral("NİSAN"),
        QStringLiteral("MAYIS"),  QStringLiteral("HAZİRAN"), QStringLiteral("TEMMUZ"), QStringLiteral("AĞUSTOS"),
        QStringLiteral("EYLÜL"),  QStringLiteral("EKİM"),    QStringLiteral("KASIM"), QStringLiteral("ARALIK")};
    return adlar;
}

HesapBakiyesi HesapBakiyesiOku(const Db& db, const QString& kod)
{
    HesapBakiyesi b;
    // The picker reads it on every row move: the kept totals of the codes
    // under it (a range on their key), however many lines the ledger holds.
    // One row per code: its plan is a walk along the code index whatever the
    // range, so the statement is kept prepared rather than planned per move.
    QVariantMap binds;
    Query q(db, QStringLiteral("SELECT SUM(BORC), SUM(ALACAK) FROM HSPBAKIYE WHERE ")
                    + PrefixCondition(db, QStringLiteral("HSPKODU"), kod, QStringLiteral("K"), binds),
            Query::Planning::SameForEveryValue);
    q.bindAll(binds).exec();
    if (q.next()) {
        b.borc = q.value(0).toDouble();
        b.alacak = q.value(1).toDouble();
    }
    b.bakiyeMetni = BakiyeMetni(b.borc, b.alacak);
    return b;
}

// Twelve zeroed months are filled from grouped FISAYR lines of the code prefix. Months that have
// no lines stay zero, and an AY outside 1..12 is skipped. `giren` sums quantity on debit lines and
// `cikan` on credit lines.
QList<HesapAyi> HesapAylik(const Db& db, const QString& kod)
{
    QList<HesapAyi> aylar(12);
    QVariantMap binds;
    Query q(db, QStringLiteral("SELECT AY, SUM(BORC), SUM(ALACAK), "
                               "SUM(CASE WHEN BORC>0 THEN MIKTAR ELSE 0 END), "
                               "SUM(CASE WHEN ALACAK>0 THEN MIKTAR ELSE 0 END) "
                               "FROM FISAYR WHERE ")
                    + PrefixCondition(db, QStringLiteral("HSPKODU"), kod, QStringLiteral("K"), binds)
                    + QStringLiteral(" GROUP BY AY"));
    q.bindAll(binds).exec();
    while (q.next()) {
        const int ay = q.value(0).toInt();
        if (ay < 1 || ay > 12)
            continue;
        aylar[ay - 1] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()};
    }
    return aylar;
}

} // namespace tornaly::accounting
