/*
 * Serves the quick stock count of one warehouse over STOKMIK joined to STOK: paged lists of count
 * rows, count entries, the reset, difference lists and summaries, booking differences as stock
 * slips, and reading counts from terminal lines or files, spreadsheet rows and mobile ISLEMLER
 * rows. SAYIM_MIK holds the counted quantity and SAYIM_FIILI the stock at the last reset.
 * SayimSifirla sets both, entries and imports add to SAYIM_MIK, and differences compare it with
 * SAYIM_FIILI or the current MIKTAR. The readers split readings into SayimAktarimi's dogru and
 * hatali lists, and SayimAktar writes a list of readings into the count.
 */
#include "stock/count/Sayim.h"
#include "util/Utf8.h"

#include "counters/Counters.h"
#include "db/Dialect.h"
#include "guard/IslemReddi.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"
#include "stock/slips/StokFisi.h"
#include "util/TextFile.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace tornaly::stock {

namespace {
using text::S;

// Leaves out rows whose MERKEZ is 1 but keeps a NULL MERKEZ, which "MERKEZ<>1" alone would drop
// because the comparison with NULL is unknown.
const char* merkezHaricSql = " AND (MERKEZ IS NULL OR MERKEZ<>1)";

// The order of a page: its expressions (the part number settles ties) and
// the values of a row for them.
struct SiraTanimi {
    QStringList ifadeler;
    // Values come back in the order of ifadeler, so value i binds to :Ki in keyset. Each
    // expression is matched by the column it contains; the name expression contains STOK_ADI_TR,
    // and the M.STOK_NO tie-breaker falls through to the last branch.
    QVariantList degerler(const SayimSatiri& r) const
    {
        QVariantList v;
        for (const QString& i : ifadeler) {
            if (i.contains(QLatin1String("RAF_YERI")))
                v << r.RAF_YERI;
            else if (i.contains(QLatin1String("STOK_ADI_TR")))
                v << r.STOK_ADI_TR;
            else if (i.contains(QLatin1String("STOK_KOD_NO")))
                v << r.STOK_KOD_NO;
            else
                v << r.STOK_NO;
        }
        return v;
    }
};

// Names in the Turkish alphabet's order (Ç after C, not after Z); the name
// search and the page bounds compare under the same order, so the pages join.
QString adIfadesi(const Db& db)
{
    // COALESCE gives a nameless part an empty name rather than NULL, so the bound comparisons on
    // it stay defined.
    return db.dialect().turkishOrderExpr(S("COALESCE(S.STOK_ADI_TR, '')"));
}

// Each order ends in M.STOK_NO, so rows that tie on the leading columns still have a fixed order
// and a page can resume exactly where the last one ended.
SiraTanimi siraTanimi(const Db& db, SayimSirasi s)
{
    switch (s) {
    case SayimSirasi::Ad: return {{adIfadesi(db), S("M.STOK_NO")}};
    case SayimSirasi::Raf: return {{S("COALESCE(M.RAF_YERI, '')"), S("S.STOK_KOD_NO"), S("M.STOK_NO")}};
    // Kod and any value not listed fall through to the code order below.
    case SayimSirasi::Kod: break;
    }
    return {{S("S.STOK_KOD_NO"), S("M.STOK_NO")}};
}

// (a, b, c) >= (:K0, :K1, :K2) written out, so both backends use the
// leading column's index: forwards >=, backwards <=, the row itself included.
QString keyset(const QStringList& ifadeler, bool geri, int i = 0)
{
    // Example for [A, B] forwards: "(A > :K0 OR (A = :K0 AND B >= :K1))". Level 0 is not the last,
    // so it writes the strict test and recurses; level 1 is the last and writes the inclusive
    // test.
    const QString p = S(":K%1").arg(i);
    const QString kesin = geri ? S(" < ") : S(" > ");
    // Only the last column compares inclusively, which puts the bound row itself in the page.
    if (i == ifadeler.size() - 1)
        return ifadeler[i] + (geri ? S(" <= ") : S(" >= ")) + p;
    return S("(") + ifadeler[i] + kesin + p + S(" OR (") + ifadeler[i] + S(" = ") + p + S(" AND ") +
           keyset(ifadeler, geri, i + 1) + S("))");
}

// Read by position, in the order of the page's select list: a page reads 16
// values a row, and a name look-up each costs more than the value.
SayimSatiri sayimSatiriOku(const Query& q)
{
    // A NULL value reads as 0 or as an empty string, for example the DEPOHRK sums of a part with
    // no 'D' movements.
    const auto sayi = [&q](int i) { return q.value(i).toDouble(); };
    const auto metin = [&q](int i) { return q.value(i).toString(); };
    SayimSatiri r;
    r.STOK_NO = sayi(0);
    r.MIKTAR = sayi(1);
    r.RAF_YERI = metin(2);
    r.SAYIM_MIK = sayi(3);
    r.SAYIM_FIILI = sayi(4);
    r.STOK_KOD_NO = metin(5);
    r.STOK_ADI_TR = metin(6);
    r.BARKOD = metin(7);
    r.ALIS_FYT_TL = sayi(8);
    r.SAT_FYT_TL = sayi(9);
    r.MALIYET_FYT_TL = sayi(10);
    r.ESKI_PART_NO = metin(11);
    r.YENI_KOD = metin(12);
    r.MODEL_NO = metin(13);
    r.D_BAS_SRK_MIK = sayi(14);
    r.D_BAS_STK_TUT = sayi(15);
    return r;
}

QString karsilastirilan(SayimKarsilastirma k)
{
    // Simdiki compares with the current stock. Every other value, Secilmedi included, compares
    // with SAYIM_FIILI, the stock saved at the last reset.
    return k == SayimKarsilastirma::Simdiki ? S("COALESCE(M.MIKTAR, 0)") : S("COALESCE(M.SAYIM_FIILI, 0)");
}
} // namespace

QString SayimSayfaSorgusu(const Db& db, const SayimSayfaIstegi& is, QVariantMap& b)
{
    // The map is replaced as a whole, so no binding from an earlier request stays. PrefixCondition
    // adds its own bindings to it.
    b = {{S("DEPO"), is.depo}, {S("ADET"), is.adet}};
    QString sql = S(
        "SELECT M.STOK_NO, M.MIKTAR, M.RAF_YERI, M.SAYIM_MIK, M.SAYIM_FIILI, S.STOK_KOD_NO, S.STOK_ADI_TR, S.BARKOD, "
        "S.ALIS_FYT_TL, S.SAT_FYT_TL, S.MALIYET_FYT_TL, S.ESKI_PART_NO, S.YENI_KOD, S.MODEL_NO, "
        "(SELECT SUM(H.GIRMIK) FROM DEPOHRK H WHERE H.STOK_NO = M.STOK_NO AND H.TIP = 'D') AS D_BAS_SRK_MIK, "
        "(SELECT SUM(H.GIRMIK * H.FIYAT) FROM DEPOHRK H WHERE H.STOK_NO = M.STOK_NO AND H.TIP = 'D') AS D_BAS_STK_TUT "
        "FROM STOKMIK M JOIN STOK S ON S.STOK_NO = M.STOK_NO WHERE M.DEPO_KOD = :DEPO");
    if (!is.kod.isEmpty())
        sql += S(" AND ") + PrefixCondition(db, S("S.STOK_KOD_NO"), is.kod, S("KOD"), b);
    if (!is.ad.isEmpty()) {
        // The typed text in small letters comes first of its spellings in the
        // Turkish order, so a name in capitals or small letters from it is listed.
        sql += S(" AND ") + adIfadesi(db) + S(" >= :AD");
        b[S("AD")] = Dialect::turkishLower(is.ad);
    }
    if (!is.raf.isEmpty())
        sql += S(" AND ") + PrefixCondition(db, S("M.RAF_YERI"), is.raf, S("RAF"), b);
    if (!is.barkod.isEmpty()) {
        // A barcode must match exactly, unlike the code and shelf prefixes.
        sql += S(" AND S.BARKOD = :BARKOD");
        b[S("BARKOD")] = is.barkod;
    }
    if (is.merkezHaric)
        sql += S(merkezHaricSql);
    const SiraTanimi sira = siraTanimi(db, is.sira);
    // baslangic is the row the page starts from. Because the bound is inclusive, that row is
    // listed again.
    if (is.baslangic) {
        // The leading bound again on its own: PostgreSQL takes no index range from the OR alone.
        sql += S(" AND ") + sira.ifadeler[0] + (is.geri ? S(" <= :K0") : S(" >= :K0")) + S(" AND ") +
               keyset(sira.ifadeler, is.geri);
        // Binds K0, K1, … from the start row, in the same order as the expressions in keyset.
        const QVariantList v = sira.degerler(*is.baslangic);
        for (int i = 0; i < v.size(); ++i)
            b[S("K%1").arg(i)] = v[i];
    }
    QStringList order;
    for (const QString& i : sira.ifadeler)
        order << i + (is.geri ? S(" DESC") : QString());
    sql += S(" ORDER BY ") + order.join(S(", ")) + S(" LIMIT :ADET");
    return sql;
}

QList<SayimSatiri> SayimSayfasi(const Db& db, const SayimSayfaIstegi& is)
{
    QVariantMap b;
    Query q(db, SayimSayfaSorgusu(db, is, b));
    q.bindAll(b).exec();
    QList<SayimSatiri> out;
    while (q.next())
        out << sayimSatiriOku(q);
    // Example: going back from code 50 with adet 3, the query returns 50, 49, 48 and the page
    // shows 48, 49, 50.
    if (is.geri)
        std::reverse(out.begin(), out.end());
    return out;
}

void SayimDegisiklikleriniYaz(const Db& db, const QString& depo, const QList<SayimDegisikligi>& degisiklikler)
{
    // An empty list returns before any transaction is opened.
    if (degisiklikler.isEmpty())
        return;
    // One transaction for all changes: either every entry lands or none does.
    Transaction tx(db);
    Query mik(db, S("UPDATE STOKMIK SET SAYIM_MIK = COALESCE(SAYIM_MIK, 0) + :A WHERE STOK_NO = :N AND DEPO_KOD = :D"));
    Query raf(db, S("UPDATE STOKMIK SET RAF_YERI = :R WHERE STOK_NO = :N AND DEPO_KOD = :D"));
    for (const SayimDegisikligi& d : degisiklikler) {
        // artis is added to SAYIM_MIK, which starts from 0 when NULL. A negative artis subtracts,
        // and a zero one writes nothing.
        if (d.artis != 0)
            mik.bind(S("A"), d.artis).bind(S("N"), d.STOK_NO).bind(S("D"), depo).exec();
        // A set raf, even an empty one, rewrites the shelf. A blank value stores NULL; any other
        // value stores its first 15 characters untrimmed.
        if (d.raf)
            raf.bind(S("R"), d.raf->trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(d.raf->left(15)))
                .bind(S("N"), d.STOK_NO)
                .bind(S("D"), depo)
                .exec();
    }
    tx.commit();
}

void SayimSifirla(const Db& db, const QString& depo)
{
    // After a reset the count is zero and the baseline is the current stock, so a comparison with
    // the start measures against the stock at reset time.
    db.exec(S("UPDATE STOKMIK SET SAYIM_MIK = 0, SAYIM_FIILI = MIKTAR WHERE DEPO_KOD = :D"), {{S("D"), depo}});
}

QList<SayimFarkSatiri> SayimFarkListesi(const Db& db, const QString& depo, bool yalnizFarkli, SayimKarsilastirma k)
{
    // A row is listed when it is counted or its part has any DEPOHRK movement. The EXISTS and both
    // sums match on STOK_NO alone.
    QString sql = S(
        "SELECT S.STOK_KOD_NO, S.STOK_ADI_TR, M.RAF_YERI, M.MIKTAR, M.SAYIM_MIK, S.SAT_FYT_TL, "
        "(SELECT SUM(H.GIRMIK) FROM DEPOHRK H WHERE H.STOK_NO = M.STOK_NO AND H.TIP = 'D') AS DONEMBASMIK, "
        "(SELECT SUM(H.GIRMIK * H.FIYAT) FROM DEPOHRK H WHERE H.STOK_NO = M.STOK_NO AND H.TIP = 'D') AS DBAS_TUT_TL "
        "FROM STOKMIK M JOIN STOK S ON S.STOK_NO = M.STOK_NO WHERE M.DEPO_KOD = :D "
        "AND (COALESCE(M.SAYIM_MIK, 0) > 0 OR EXISTS (SELECT 1 FROM DEPOHRK H WHERE H.STOK_NO = M.STOK_NO))");
    // Without a chosen comparison the list compares with the count's start.
    if (yalnizFarkli)
        sql += S(" AND ABS(COALESCE(M.SAYIM_MIK, 0) - ") + karsilastirilan(k) + S(") > 0.01");
    sql += S(" ORDER BY S.STOK_KOD_NO, M.STOK_NO");
    Query q(db, sql);
    q.bind(S("D"), depo).exec();
    QList<SayimFarkSatiri> out;
    while (q.next()) {
        SayimFarkSatiri r;
        r.STOK_KOD_NO = q.str(S("STOK_KOD_NO"));
        r.STOK_ADI_TR = q.str(S("STOK_ADI_TR"));
        r.RAF_YERI = q.str(S("RAF_YERI"));
        r.MIKTAR = q.num(S("MIKTAR"));
        r.SAYIM_MIK = q.num(S("SAYIM_MIK"));
        r.SAT_FYT_TL = q.num(S("SAT_FYT_TL"));
        r.DONEMBASMIK = q.num(S("DONEMBASMIK"));
        r.DBAS_TUT_TL = q.num(S("DBAS_TUT_TL"));
        out << r;
    }
    return out;
}

namespace {

struct FarkSatiri {
    double STOK_NO = 0;
    QString STOK_KOD_NO, STOK_ADI_TR, FYT_KUR;
    // Positive for a surplus, negative for a shortage.
    double fark = 0; // counted − compared
    // True when the counted quantity is 0.
    bool sayilmamis = false;
    double SAT_FYT_TL = 0, SAT_FYT_USD = 0, SAT_FYT_DOVIZ = 0, KDV = 0;
};

QList<FarkSatiri> farklar(const Db& db, const QString& depo, SayimKarsilastirma k, bool kilitle)
{
    // With kilitle, the dialect's row-lock suffix keeps the rows read for booking locked until the
    // transaction ends.
    Query q(db, S("SELECT M.STOK_NO, M.SAYIM_MIK, ") + karsilastirilan(k) +
                    S(" AS C, S.STOK_KOD_NO, S.STOK_ADI_TR, S.SAT_FYT_TL, S.SAT_FYT_USD, S.SAT_FYT_DOVIZ, S.KDV, S.FYT_KUR "
                      "FROM STOKMIK M JOIN STOK S ON S.STOK_NO = M.STOK_NO WHERE M.DEPO_KOD = :D") +
                    S(merkezHaricSql) + S(" ORDER BY S.STOK_KOD_NO, M.STOK_NO") +
                    (kilitle ? db.dialect().rowLockSuffix() : QString()));
    q.bind(S("D"), depo).exec();
    QList<FarkSatiri> out;
    while (q.next()) {
        FarkSatiri f;
        const double sayim = q.num(S("SAYIM_MIK"));
        f.fark = sayim - q.num(S("C"));
        // Only near-zero float noise is dropped here. A difference of 0.005, hidden from the
        // filtered difference list, is still booked.
        if (std::abs(f.fark) < 1e-9)
            continue;
        f.sayilmamis = sayim == 0;
        f.STOK_NO = q.num(S("STOK_NO"));
        f.STOK_KOD_NO = q.str(S("STOK_KOD_NO"));
        f.STOK_ADI_TR = q.str(S("STOK_ADI_TR"));
        f.FYT_KUR = q.str(S("FYT_KUR"));
        f.SAT_FYT_TL = q.num(S("SAT_FYT_TL"));
        f.SAT_FYT_USD = q.num(S("SAT_FYT_USD"));
        f.SAT_FYT_DOVIZ = q.num(S("SAT_FYT_DOVIZ"));
        f.KDV = q.num(S("KDV"));
        out << f;
    }
    return out;
}

void farkKarsilastirmasiGerekli(SayimKarsilastirma k)
{
    // Both the summary and the slip booking refuse to run, with a warning, until a comparison has
    // been chosen.
    if (k == SayimKarsilastirma::Secilmedi)
        throw IslemReddi(S("Sayım fişini oluşturmadan önce SAYIM FARKI OLUŞTURMA SEÇENEĞİ ni belirlemeniz gerekmektedir."),
                         MsgIcon::Warning);
}

// The discount is clamped to 0..100: 15 gives 0.85, 120 gives 0 and −5 gives 1.
double fiyatCarpani(double yuzde) { return (100 - qBound(0.0, yuzde, 100.0)) / 100; }

} // namespace

SayimFarkOzeti SayimFarkiOzeti(const Db& db, const QString& depo, SayimKarsilastirma k, double yuzde)
{
    farkKarsilastirmasiGerekli(k);
    const double p = fiyatCarpani(yuzde);
    SayimFarkOzeti o;
    // Any nonzero difference that is not positive counts as a shortage.
    for (const FarkSatiri& f : farklar(db, depo, k, false)) {
        if (f.fark > 0)
            ++o.fazla;
        else {
            ++o.eksik;
            if (f.sayilmamis) {
                ++o.sayilmamis;
                // Example: fark −3, price 10 and a 20% discount give 3 × 10 × 0.8 = 24.
                o.sayilmamisTutar += std::abs(f.fark) * f.SAT_FYT_TL * p;
            }
        }
    }
    return o;
}

QString SayimFisleriMesaji(const SayimFisleri& f)
{
    QStringList fisler;
    // A slip number of 0 means no slip was written. The 'f', 0 format prints the number as a whole
    // number without an exponent.
    if (f.fazlaFisi > 0)
        fisler << QStringLiteral("Sayım Fazlası Fişi (T) No: %1").arg(QString::number(f.fazlaFisi, 'f', 0));
    if (f.eksikFisi > 0)
        fisler << QStringLiteral("Sayım Eksiği Fişi (Z) No: %1").arg(QString::number(f.eksikFisi, 'f', 0));
    return fisler.isEmpty() ? QStringLiteral("Sayım farkı fişi oluşturulmadı.")
                            : QStringLiteral("Sayım farkı fişi oluşturuldu.\n") + fisler.join(QLatin1Char('\n'));
}

SayimFisleri SayimFarkiFisleriOlustur(const SessionContext& ctx, const Db& db, const QString& depo,
                                      SayimKarsilastirma k, double yuzde, const QString& aciklama,
                                      bool yalnizSayilanlar)
{
    // The slips are stock slips: their right is the stock slips' own.
    RequireRight(ctx.AktifKullanici.diger06 == QLatin1String("Y"));
    farkKarsilastirmasiGerekli(k);
    const double p = fiyatCarpani(yuzde);
    SayimFisleri sonuc;
    // RetryAfterAsking can run the body again, so each run first clears sonuc and does all its
    // work in a fresh transaction.
    RetryAfterAsking(db, [&] {
        sonuc = {};
        Transaction tx(db);
        const QList<FarkSatiri> satirlar = farklar(db, depo, k, true);
        // With nothing to book, the body returns without a reset or a commit.
        if (satirlar.isEmpty())
            return;
        // The first pass writes the surplus slip 'T' into the warehouse (GIRDEPO). The second
        // writes the shortage slip 'Z' out of it (CIKDEPO).
        for (const bool fazla : {true, false}) {
            StokFisi f;
            f.TIP = fazla ? u'T' : u'Z';
            for (const FarkSatiri& r : satirlar) {
                // With yalnizSayilanlar, rows whose count is 0 are left off both slips.
                if ((r.fark > 0) != fazla || (yalnizSayilanlar && r.sayilmamis))
                    continue;
                StokFisSatiri s;
                s.SIRANO = int(f.satirlar.size()) + 1;
                s.STOK_NO = r.STOK_NO;
                s.STOK_KOD_NO = r.STOK_KOD_NO;
                s.STOK_ADI = r.STOK_ADI_TR;
                s.DEPO_KODU = depo;
                // The quantity is always positive; the slip type carries the direction.
                s.MIKTAR = std::abs(r.fark);
                s.KDV = r.KDV;
                s.KDV_DAHIL = S("H");
                // Every price is reduced by the same multiplier as the summary.
                s.FIYAT = r.SAT_FYT_TL * p;
                s.FYT_USD = r.SAT_FYT_USD * p;
                s.FYT_DOVIZ = r.SAT_FYT_DOVIZ * p;
                s.DOVIZ_KODU = r.FYT_KUR;
                f.satirlar << s;
            }
            if (f.satirlar.isEmpty())
                continue;
            // A counter number is taken only for a slip that has lines.
            f.HRKNO = double(TakeCounterNumber(db, S("NEWSATIS")));
            f.TARIH = QDateTime(ServerToday(db), QTime(0, 0));
            f.ACIKLAMA1 = fazla ? S("Hızlı Sayım Listesinden Fazla Stoklar") : S("Hızlı Sayım Listesinden Eksik Stoklar");
            f.ACIKLAMA2 = aciklama.left(65);
            f.KULLANICI = ctx.AktifKullanici.per_kod;
            f.PERSON_KOD = ctx.AktifKullanici.per_kod;
            (fazla ? f.GIRDEPO : f.CIKDEPO) = depo;
            // The count knows no batches: its shortage is booked by part, as counted.
            StokFisiYaz(ctx, db, f, PartiDenetimi::Atla);
            (fazla ? sonuc.fazlaFisi : sonuc.eksikFisi) = f.HRKNO;
        }
        // Booked differences are cleared at once: a second run finds nothing to book.
        SayimSifirla(db, depo);
        tx.commit();
    });
    return sonuc;
}

std::optional<QString> SayimKoduCoz(const Db& db, const QString& kod, bool merkezHaric)
{
    const QString ek = merkezHaric ? S(merkezHaricSql) : QString();
    // The optional filter is appended to a query on STOK alone, so its MERKEZ is the card's.
    Query q(db, S("SELECT S.STOK_KOD_NO FROM STOK S WHERE S.STOK_KOD_NO = :K") + ek);
    const QString k = kod.trimmed();
    q.bind(S("K"), k).exec();
    if (q.next())
        return q.str(S("STOK_KOD_NO"));
    // The first result is finished before the same query is bound again.
    q.finish();
    // A code longer than 7 characters is tried again without its last 4. For example,
    // "ABC12345678" becomes "ABC1234".
    if (k.size() > 7) {
        q.bind(S("K"), k.left(k.size() - 4).trimmed()).exec();
        if (q.next())
            return q.str(S("STOK_KOD_NO"));
    }
    return std::nullopt;
}

namespace {
QString kartRafi(const Db& db, const QString& stokKod)
{
    // This is the shelf on the stock card (STOK), not the warehouse shelf in STOKMIK.
    return SqlLookup(db, S("SELECT RAF_YERI FROM STOK WHERE STOK_KOD_NO = :K"), QVariantList{stokKod}).toString();
}
// One row done of `toplam`: the progress window hears of it, and "İptal" ends the run here.
void sayimAdimi(IsIzleyici* iz, int bitti, int toplam)
{
    if (!iz)
        return;
    iz->ilerleme(bitti, toplam);
    iz->iptalDenetle();
}
bool sayiOku(QString metin, double* deger)
{
    // A comma is read as the decimal point, so "2,5" gives 2.5. A negative number becomes 0 and
    // still counts as read; unreadable text returns false.
    metin = metin.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *deger = metin.toDouble(&ok);
    if (ok && *deger < 0)
        *deger = 0;
    return ok;
}
} // namespace

SayimAktarimi SayimTerminalOku(const Db& db, const QStringList& satirlar, bool merkezHaric, IsIzleyici* iz)
{
    SayimAktarimi a;
    int okunan = 0;
    for (const QString& satir : satirlar) {
        // Progress advances before the blank test, so blank lines count toward the total too.
        sayimAdimi(iz, ++okunan, int(satirlar.size()));
        if (satir.trimmed().isEmpty())
            continue;
        const QStringList f = satir.split(QLatin1Char(';'));
        SayimOkunan r;
        r.BARKOD = f.value(0).trimmed();
        const auto stok = SayimKoduCoz(db, r.BARKOD, merkezHaric);
        if (stok)
            r.STOK_KOD = *stok;
        if (f.size() < 3) {
            // The quantity counts only when a ";" follows it.
            sayiOku(f.value(1), &r.MIKTAR);
            r.HATA = S("miktar bulunamadı");
            a.hatali << r;
            continue;
        }
        if (!sayiOku(f.value(1), &r.MIKTAR)) {
            r.HATA = S("miktar bulunamadı");
            a.hatali << r;
            continue;
        }
        // Quantity is tested before the part, so a line wrong in both is reported as a quantity
        // error.
        if (!stok) {
            r.HATA = S("Stok bulunamadı");
            a.hatali << r;
            continue;
        }
        // The shelf in field 5 is taken only when a ";" follows it, so the line has more than 6
        // fields. For example, "K;2;doc;date;time;A1;" has 7.
        if (f.size() > 6)
            r.SRAF = f.value(5).trimmed().left(10);
        // The card's shelf is kept next to the read shelf for comparison.
        r.RAF = kartRafi(db, r.STOK_KOD);
        a.dogru << r;
    }
    return a;
}

SayimAktarimi SayimTerminalDosyasiOku(const Db& db, const QString& yol, bool merkezHaric, IsIzleyici* iz)
{
    const QString ad = QDir::toNativeSeparators(yol);
    const TextFileLines dosya = ReadTextFileLines(yol);
    switch (dosya.fault) {
    case TextFileLines::None: break;
    case TextFileLines::Unreadable: throw IslemReddi(S("Hata:%1 dosyası okunamadı.").arg(ad));
    case TextFileLines::Empty: throw IslemReddi(S("Hata:%1 dosyası boş.").arg(ad));
    case TextFileLines::NotText:
    case TextFileLines::TooLarge: throw IslemReddi(S("Hata:%1 bir sayım dosyası değil (metin dosyası olmalı: kod;miktar;...).").arg(ad));
    }
    // At least one line must contain a ";" for the file to be a count file.
    if (std::none_of(dosya.lines.cbegin(), dosya.lines.cend(), [](const QString& l) { return l.contains(QLatin1Char(';')); }))
        throw IslemReddi(S("Hata:%1 bir sayım dosyası değil (metin dosyası olmalı: kod;miktar;...).").arg(ad));
    // A reading holds at most seven fields (code;quantity;document;date;time;
    // shelf;type): a longer line is two readings run together where a line
    // end was lost.
    for (qsizetype i = 0; i < dosya.lines.size(); ++i) {
        const QStringList f = dosya.lines.at(i).split(QLatin1Char(';'));
        // Example: "A;1;d;t;s;R;x;B;2" has 9 fields and rejects the whole file before anything is
        // read.
        if (f.size() > 7)
            throw IslemReddi(S("Hata:%1 dosyası bozuk: %2. satırda %3 alan var, bir okuma en çok 7 alandır.")
                                 .arg(ad)
                                 .arg(i + 1)
                                 .arg(f.size()));
    }
    // A file cut off inside its last line: the quantity there is not closed
    // by its ";". A last line that closes its quantity is a reading, however
    // few fields follow (a shelf counts only when its ";" follows it).
    const int son = int(dosya.lines.last().split(QLatin1Char(';')).size());
    if (!dosya.endsWithLineEnd && son < 3)
        throw IslemReddi(S("Hata:%1 dosyası eksik: son satırı (%2. satır) yarım kalmış.").arg(ad).arg(dosya.lines.size()));
    return SayimTerminalOku(db, dosya.lines, merkezHaric, iz);
}

SayimAktarimi SayimExcelOku(const Db& db, const QList<QStringList>& satirlar, IsIzleyici* iz)
{
    SayimAktarimi a;
    int okunan = 0;
    for (const QStringList& s : satirlar) {
        sayimAdimi(iz, ++okunan, int(satirlar.size()));
        SayimOkunan r;
        // Columns: 0 barcode, 1 quantity, 2 code, 3 shelf. The barcode is looked up first and the
        // code only when the barcode finds no part.
        r.BARKOD = s.value(0).trimmed();
        const QString kod = s.value(2).trimmed();
        std::optional<QString> stok;
        if (!r.BARKOD.isEmpty()) {
            const QVariant v = SqlLookup(db, S("SELECT STOK_KOD_NO FROM STOK WHERE BARKOD = :B"), QVariantList{r.BARKOD});
            if (v.isValid() && !v.isNull())
                stok = v.toString();
        }
        if (!stok && !kod.isEmpty()) {
            const QVariant v = SqlLookup(db, S("SELECT STOK_KOD_NO FROM STOK WHERE STOK_KOD_NO = :K"), QVariantList{kod});
            if (v.isValid() && !v.isNull())
                stok = v.toString();
        }
        const bool miktarVar = sayiOku(s.value(1), &r.MIKTAR);
        if (stok)
            r.STOK_KOD = *stok;
        if (!stok || !miktarVar) {
            // When both the part and the quantity are missing, the part error is the one reported.
            r.HATA = (!stok ? S("Stok bulunamadı") : S("miktar bulunamadı")).left(100);
            a.hatali << r;
            continue;
        }
        // The shelf is cut to 10 characters. Spreadsheet rows get no card shelf, so RAF stays
        // unset.
        r.SRAF = s.value(3).trimmed().left(10);
        a.dogru << r;
    }
    return a;
}

SayimAktarimi SayimMobilOku(const Db& db, bool merkezHaric, IsIzleyici* iz)
{
    SayimAktarimi a;
    // Reads the 'SS' rows of every device, device by device in their order, and finishes the query
    // before the per-row look-ups run.
    Query q(db, S("SELECT STOK_KOD, MIKTAR, RAF_YERI FROM ISLEMLER WHERE TIP = 'SS' ORDER BY CIHAZ_NO, SIRA_NO"));
    q.exec();
    struct Okunan {
        QString kod, raf;
        double miktar;
    };
    QList<Okunan> okunan;
    while (q.next())
        okunan << Okunan{q.str(S("STOK_KOD")).trimmed(), q.str(S("RAF_YERI")).trimmed(), qMax(0.0, q.num(S("MIKTAR")))};
    q.finish();
    int sira = 0;
    for (const Okunan& o : okunan) {
        sayimAdimi(iz, ++sira, int(okunan.size()));
        SayimOkunan r;
        r.BARKOD = o.kod;
        r.MIKTAR = o.miktar;
        const auto stok = SayimKoduCoz(db, o.kod, merkezHaric);
        if (!stok) {
            // An unresolved reading keeps its raw code as STOK_KOD for display.
            r.STOK_KOD = o.kod;
            r.HATA = S("Stok bulunamadı");
            a.hatali << r;
            continue;
        }
        r.STOK_KOD = *stok;
        r.SRAF = o.raf;
        r.RAF = kartRafi(db, r.STOK_KOD).trimmed();
        // "X" marks a reading whose shelf differs from the card's; both are trimmed before they
        // are compared.
        r.DIKKAT = r.SRAF != r.RAF ? S("X") : QString();
        a.dogru << r;
    }
    return a;
}

int SayimAktar(const Db& db, const QString& depo, const QList<SayimOkunan>& satirlar, bool ilaveEt, bool rafGuncelle,
               IsIzleyici* iz)
{
    // Both checks run before any transaction, so a refused import changes nothing.
    if (depo.trimmed().isEmpty())
        throw IslemReddi(S("Lütfen Sayım yapacağınız depoyu seçiniz."), MsgIcon::Warning);
    if (satirlar.isEmpty())
        throw IslemReddi(S("Aktarılacak sayım mevcut değil!"), MsgIcon::Warning);
    Transaction tx(db);
    // In replace mode the whole warehouse is reset inside the same transaction, so a failure later
    // on keeps the old count.
    if (!ilaveEt)
        SayimSifirla(db, depo);
    // The part is found by code. When the warehouse has no row for it, the update matches nothing,
    // yet the row still counts in the returned total.
    Query mik(db, S("UPDATE STOKMIK SET SAYIM_MIK = COALESCE(SAYIM_MIK, 0) + :M WHERE DEPO_KOD = :D AND "
                    "STOK_NO = (SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :K)"));
    Query raf(db, S("UPDATE STOKMIK SET RAF_YERI = :R WHERE DEPO_KOD = :D AND "
                    "STOK_NO = (SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :K)"));
    int yazilan = 0;
    for (const SayimOkunan& r : satirlar) {
        mik.bind(S("M"), r.MIKTAR).bind(S("D"), depo).bind(S("K"), r.STOK_KOD).exec();
        // The shelf is rewritten only on request and only with a non-blank value; no length limit
        // is applied here.
        if (rafGuncelle && !r.SRAF.trimmed().isEmpty())
            raf.bind(S("R"), r.SRAF.trimmed()).bind(S("D"), depo).bind(S("K"), r.STOK_KOD).exec();
        sayimAdimi(iz, ++yazilan, int(satirlar.size()));
    }
    tx.commit();
    return int(satirlar.size());
}

} // namespace tornaly::stock
