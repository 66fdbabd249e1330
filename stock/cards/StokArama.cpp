/*
 * Builds the stock card search and reads the details shown for a chosen part. StokListeSorgusu
 * turns a criteria struct into a parameterised SELECT over STOK, kept as a list of lines whose
 * fixed slots are overwritten or extended: slot 5 holds the search-box condition, slot 6 the
 * accumulated filters, and slot 7 the ORDER BY. Named binds are collected next to those lines.
 * StokListeKolonlari is the whitelist that decides which column a user-chosen sort may name. The
 * detail lookups read ordered and on-hand totals, per-warehouse quantities, equivalent code pairs
 * and vehicle models, keyed either by the numeric STOK_NO or by the text part code.
 */
#include "stock/cards/StokArama.h"

#include "sql/SqlHelpers.h"
#include "db/Dialect.h"

namespace tornaly::stock {

// The list follows the SELECT column order, including the computed aliases SATIS_KDVLI and
// SATIS_KDVLI_DVZ, so a sort on those aliases passes the whitelist too.
const QStringList& StokListeKolonlari()
{
    // The list is built once on first call and returned by reference for the rest of the run.
    static const QStringList k = {
        QStringLiteral("STOK_NO"), QStringLiteral("STOK_KOD_NO"), QStringLiteral("STOK_ADI_TR"),
        QStringLiteral("MARKAKOD"), QStringLiteral("ALIS_FYT_TL"), QStringLiteral("ALIS_FYT_DOVIZ"),
        QStringLiteral("SAT_FYT_TL"), QStringLiteral("KDV"), QStringLiteral("SATIS_KDVLI"), QStringLiteral("FYT_KUR"),
        QStringLiteral("SAT_FYT_DOVIZ"), QStringLiteral("SATIS_KDVLI_DVZ"), QStringLiteral("ESKI_PART_NO"),
        QStringLiteral("YENI_KOD"), QStringLiteral("YENI_KOD_SON"), QStringLiteral("BARKOD"), QStringLiteral("ORJ"),
        QStringLiteral("PAY"), QStringLiteral("GRUP_NO"), QStringLiteral("ALTGRUP_NO"), QStringLiteral("MODEL_NO"),
        QStringLiteral("STOK_ADI_ING"), QStringLiteral("BARK_TIP"), QStringLiteral("FYT_TRH"),
        QStringLiteral("RESIM_NO"), QStringLiteral("KOORX"), QStringLiteral("KOORY")};
    return k;
}

// Escapes the typed text for LIKE, then turns escaped percent signs back into wildcards. A user
// can therefore type % to skip characters, while anything else escapeLike escapes stays literal.
QString KullaniciDeseni(const QString& typed)
{
    QString p = Dialect::escapeLike(typed);
    p.replace(QStringLiteral("\\%"), QStringLiteral("%"));
    return p;
}

SqlText StokListeSorgusu(const Dialect& d, const StokAramaKriteri& k)
{
    SqlText s;
    // Slot layout: 0 SELECT, 2 columns, 3 FROM, 4 WHERE 1=1, 5 search box, 6 filters, 7 ORDER BY.
    // The 1=1 lets every later condition start with AND. The prices including KDV treat a NULL
    // rate as 0, so a price of 200 at KDV 18 gives 236.
    s.lines = {QStringLiteral("SELECT"), QString(),
               QStringLiteral("STOK_NO, STOK_KOD_NO, STOK_ADI_TR, MARKAKOD, ALIS_FYT_TL, ALIS_FYT_DOVIZ, SAT_FYT_TL, "
                              "KDV, SAT_FYT_TL * (COALESCE(KDV, 0) + 100) / 100 AS SATIS_KDVLI, FYT_KUR, SAT_FYT_DOVIZ, "
                              "SAT_FYT_DOVIZ * (COALESCE(KDV, 0) + 100) / 100 AS SATIS_KDVLI_DVZ, ESKI_PART_NO, "
                              "YENI_KOD, YENI_KOD_SON, BARKOD, ORJ, PAY, GRUP_NO, ALTGRUP_NO, MODEL_NO, STOK_ADI_ING, "
                              "BARK_TIP, FYT_TRH, RESIM_NO, KOORX, KOORY"),
               QStringLiteral("FROM STOK"), QStringLiteral("WHERE 1=1"), QString(), QString(), QString()};

    // Blank or whitespace-only criteria add nothing; any other value is trimmed before binding,
    // and its condition is appended to slot 6, so several filters combine with AND.
    auto filtre = [&](const QString& deger, const QString& kosul, const QString& ad) {
        if (deger.trimmed().isEmpty())
            return;
        s.lines[6] += kosul;
        s.binds.insert(ad, deger.trimmed());
    };
    filtre(k.model, QStringLiteral(" AND STOK_KOD_NO IN (SELECT PA_STOK FROM PARACTIP WHERE PA_MODEL = :MODEL)"),
           QStringLiteral("MODEL"));
    filtre(k.pay, QStringLiteral(" AND STOK.PAY = :PAY"), QStringLiteral("PAY"));
    filtre(k.grup, QStringLiteral(" AND STOK.GRUP_NO = :GRUP"), QStringLiteral("GRUP"));
    filtre(k.altGrup, QStringLiteral(" AND STOK.ALTGRUP_NO = :ALTGRUP"), QStringLiteral("ALTGRUP"));

    // The name and barcode searches list by name, the others by part number.
    const StokAramaKutusu siraKutusu = k.kutu == StokAramaKutusu::Yok ? k.siraKutusu : k.kutu;
    // With no search box active, k.siraKutusu chooses the default order. For example, Yok with
    // siraKutusu Ad sorts by name, while Raf or Muadil sorts by part code.
    QString siralama = siraKutusu == StokAramaKutusu::Ad || siraKutusu == StokAramaKutusu::Barkod
                           ? QStringLiteral("STOK_ADI_TR")
                           : QStringLiteral("STOK_KOD_NO");
    const QString t = k.metin.trimmed();
    // Prefix pattern: typing "ab" binds "ab%", matching codes that start with ab.
    const QString bas = KullaniciDeseni(t) + QLatin1Char('%');
    switch (k.kutu) {
    case StokAramaKutusu::Kod:
        if (!t.isEmpty()) {
            s.lines[5] = QStringLiteral("AND ") + d.ciLike(QStringLiteral("STOK_KOD_NO"), QStringLiteral("ARANAN"));
            s.binds.insert(QStringLiteral("ARANAN"), bas);
            // SQLite reads a LIKE pattern from no index: the folded prefix as a
            // range lets it use the index of the folded code.
            if (d.backend() == Backend::SQLite && !t.contains(QLatin1Char('%'))) {
                // Folding with Turkish rules keeps i/İ consistent with TR_UPPER. For "ab", ALT is
                // "AB" and UST is "AB" plus U+FFFF, a range covering every folded code beginning
                // with AB. The range is skipped when the user typed %, because the text is then no
                // longer a plain prefix.
                const QString alt = Dialect::turkishUpper(t);
                s.lines[5] += QStringLiteral(" AND TR_UPPER(STOK_KOD_NO) >= :ALT AND TR_UPPER(STOK_KOD_NO) < :UST");
                s.binds.insert(QStringLiteral("ALT"), alt);
                s.binds.insert(QStringLiteral("UST"), alt + QChar(0xFFFF));
            }
        }
        break;
    case StokAramaKutusu::Ad:
        if (!t.isEmpty()) {
            s.lines[5] = QStringLiteral("AND (%1 OR %2)")
                             .arg(d.ciLike(QStringLiteral("STOK_ADI_TR"), QStringLiteral("ARANAN")),
                                  d.ciLike(QStringLiteral("STOK_ADI_ING"), QStringLiteral("ARANAN")));
            // A leading % is added, so "filtre" binds "%filtre%" and matches the text anywhere in
            // either the Turkish or the English name.
            s.binds.insert(QStringLiteral("ARANAN"), QLatin1Char('%') + bas);
        }
        break;
    case StokAramaKutusu::Barkod:
        // Barcodes are matched exactly, with no pattern, and unlike the other boxes this condition
        // is set even when the text is empty.
        s.lines[5] = QStringLiteral("AND BARKOD = :ARANAN");
        s.binds.insert(QStringLiteral("ARANAN"), t);
        break;
    case StokAramaKutusu::Muadil:
        if (!t.isEmpty()) {
            const QString p = QStringLiteral("ARANAN");
            // One prefix is bound to six places: the part code, both new codes, the old part
            // number, and both sides of the STOKKOD pairs. Searching an old code therefore lists
            // the current part, and the reverse also holds.
            s.lines[5] = QStringLiteral("AND (%1 OR %2 OR %3 OR %4 OR STOK_KOD_NO IN (SELECT STOK_KOD FROM STOKKOD "
                                        "WHERE %5) OR STOK_KOD_NO IN (SELECT ESKI_KOD FROM STOKKOD WHERE %6))")
                             .arg(d.ciLike(QStringLiteral("STOK_KOD_NO"), p), d.ciLike(QStringLiteral("YENI_KOD"), p),
                                  d.ciLike(QStringLiteral("YENI_KOD_SON"), p), d.ciLike(QStringLiteral("ESKI_PART_NO"), p),
                                  d.ciLike(QStringLiteral("ESKI_KOD"), p), d.ciLike(QStringLiteral("STOK_KOD"), p));
            s.binds.insert(p, bas);
        }
        break;
    case StokAramaKutusu::Raf:
        // Matches the shelf exactly, in any warehouse that holds a quantity row for the part.
        s.lines[5] = QStringLiteral("AND STOK_NO IN (SELECT STOK_NO FROM STOKMIK WHERE RAF_YERI = :ARANAN)");
        s.binds.insert(QStringLiteral("ARANAN"), t);
        break;
    case StokAramaKutusu::Yok:
        break;
    }
    // The sort column goes into the SQL text rather than a bind, so it is accepted only if it
    // appears in the whitelist, compared case-insensitively. An unknown name keeps the default
    // order, and gosterilenSira, when set, replaces the upper-cased name.
    if (!k.siralama.isEmpty() && StokListeKolonlari().contains(k.siralama, Qt::CaseInsensitive))
        siralama = k.gosterilenSira.isEmpty() ? k.siralama.toUpper() : k.gosterilenSira;
    const QString yon = k.azalan ? QStringLiteral(" DESC") : QString();
    // STOK_NO breaks ties in the same direction. For example, a descending sort on stok_adi_tr
    // yields "ORDER BY STOK_ADI_TR DESC, STOK_NO DESC".
    s.lines[7] = QStringLiteral("ORDER BY %1%2, STOK_NO%2").arg(siralama, yon);
    // On first opening, a ninth line limits the list to 50 rows.
    if (k.ilkAcilis)
        s.lines << QStringLiteral("LIMIT 50");
    return s;
}

// The reserve is computed only when siparisler is true; otherwise r.rezerv is left as constructed.
// It sums the outstanding quantity SIP_MIK minus REZERV_MIK, treating NULLs as 0, over orders
// whose status is below 9. The stock figure is all movements in minus all movements out across
// every warehouse: in 10 and 5, out 3 gives 12.
StokRezervi StokRezerviOku(const Db& db, double stokNo, bool siparisler)
{
    StokRezervi r;
    if (siparisler)
        r.rezerv = SqlLookup(db, QStringLiteral("SELECT COALESCE(SUM(COALESCE(D.SIP_MIK, 0) - COALESCE(D.REZERV_MIK, 0)), 0) "
                                                "FROM ALSIPDET D JOIN ALSIPMAS M ON (M.SIPARIS_NO = D.SIP_NO) "
                                                "WHERE D.STOK_NO = :N AND M.STATU < 9"),
                             stokNo)
                       .toDouble();
    r.stok = SqlLookup(db, QStringLiteral("SELECT COALESCE(SUM(GIRMIK), 0) - COALESCE(SUM(CIKMIK), 0) FROM DEPOHRK "
                                          "WHERE STOK_NO = :N"),
                       stokNo)
                 .toDouble();
    return r;
}

// Rows with a zero quantity are skipped. Without a shelf the label reads "name[code]"; with one it
// reads the first ten characters of the name, then ">" and the shelf, so "Merkez Depo Ana" with
// shelf "A3" gives "Merkez Dep>A3". The left join keeps a warehouse code even when no DEPO row
// matches, giving an empty name.
QList<StokDepoMiktari> StokDepoMiktarlari(const Db& db, double stokNo)
{
    Query q(db, QStringLiteral(
                    "SELECT STOKMIK.DEPO_KOD, DEPO.DEPO_ADI, STOKMIK.RAF_YERI, STOKMIK.MIKTAR FROM STOKMIK "
                    "LEFT OUTER JOIN DEPO ON DEPO.DEPO_KODU = STOKMIK.DEPO_KOD "
                    "WHERE STOKMIK.STOK_NO = :STOK_NO AND STOKMIK.MIKTAR <> 0 ORDER BY STOKMIK.DEPO_KOD"));
    q.bind(QStringLiteral("STOK_NO"), stokNo).exec();
    QList<StokDepoMiktari> out;
    while (q.next()) {
        StokDepoMiktari m;
        m.DEPO_KOD = q.value(0).toString();
        const QString ad = q.value(1).toString().trimmed();
        const QString raf = q.value(2).toString().trimmed();
        m.DEPO_ADI = raf.isEmpty() ? QStringLiteral("%1[%2]").arg(ad, m.DEPO_KOD.trimmed())
                                   : ad.left(10) + QLatin1Char('>') + raf;
        m.DEPO_MIK = q.value(3).toDouble();
        out << m;
    }
    return out;
}

// Returns every pair in which the part code appears on either side, so both its newer and its
// older equivalents come back, ordered by the pair.
QList<QPair<QString, QString>> MuadilCiftleri(const Db& db, const QString& parcaNo)
{
    Query q(db, QStringLiteral("SELECT STOK_KOD, ESKI_KOD FROM STOKKOD WHERE STOK_KOD = :STOK_KOD_NO "
                               "OR ESKI_KOD = :STOK_KOD_NO ORDER BY STOK_KOD, ESKI_KOD"));
    q.bind(QStringLiteral("STOK_KOD_NO"), parcaNo).exec();
    QList<QPair<QString, QString>> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QStringList ParcaModelleri(const Db& db)
{
    // GROUP BY makes each model appear once, ordered with the TURKCE collation.
    Query q(db, QStringLiteral("SELECT PA_MODEL FROM PARACTIP GROUP BY PA_MODEL ORDER BY PA_MODEL COLLATE TURKCE"));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<QStringList> ParcaModelSatirlari(const Db& db, const QString& parcaNo)
{
    // The brand comes from the vehicle models, where the workshop keeps them.
    const bool modeller = db.dialect().tableExists(db, QStringLiteral("MODELKOD"));
    // Each row yields five strings: brand, model, type and the two model years. Without MODELKOD
    // the brand is NULL, which toString turns into an empty string.
    Query q(db, modeller ? QStringLiteral("SELECT MARKA, PA_MODEL, PA_TIP, MODEL_YIL1, MODEL_YIL2 FROM PARACTIP "
                                          "LEFT OUTER JOIN MODELKOD ON (PA_MODEL = MODEL_KOD) WHERE PA_STOK = :STOK_KOD_NO")
                         : QStringLiteral("SELECT NULL AS MARKA, PA_MODEL, PA_TIP, MODEL_YIL1, MODEL_YIL2 FROM PARACTIP "
                                          "WHERE PA_STOK = :STOK_KOD_NO"));
    q.bind(QStringLiteral("STOK_KOD_NO"), parcaNo).exec();
    QList<QStringList> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
    return out;
}

} // namespace tornaly::stock
