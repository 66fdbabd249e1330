/*
 * Reads and writes the two single-row link parameter tables as maps from column name to value.
 * Reading selects the listed columns and gives null values when the table has no row. Each save
 * runs in one transaction per call. The full save writes every listed column. The window's save
 * writes only the columns whose value fails the lenient comparison in ayni against what was read,
 * or inserts a complete first row when the table is empty. ParaMuhDegisti uses the same
 * comparison, so the close question appears exactly when a save would write something.
 */
#include "accounting/params/ParaMuhVeri.h"

namespace tornaly::accounting {

namespace {

// Only the first row the query returns is read. Columns not in the list are never read, so these
// functions leave them alone.
QVariantMap oku(const Db& db, const QString& tablo, const QStringList& kolonlar)
{
    Query q(db, QStringLiteral("SELECT %1 FROM %2").arg(kolonlar.join(QStringLiteral(", ")), tablo));
    q.exec();
    QVariantMap m;
    const bool var = q.next();
    for (const QString& k : kolonlar)
        m.insert(k, var ? q.value(k) : QVariant());
    return m;
}

// One stored value against another: empty and NULL alike, numbers by value,
// dates by day, texts without their padding.
bool ayni(const QVariant& a, const QVariant& b)
{
    // A value counts as blank when it is NULL or only whitespace.
    const bool aBos = a.isNull() || a.toString().trimmed().isEmpty();
    const bool bBos = b.isNull() || b.toString().trimmed().isEmpty();
    // A number field shows an empty figure as 0.
    const auto sifir = [](const QVariant& v) { return v.canConvert<double>() && v.toString() == QLatin1String("0"); };
    if ((aBos && sifir(b)) || (bBos && sifir(a)))
        return true;
    // Once the zero case is out, two blanks are equal and a blank against a non-blank differs.
    if (aBos || bBos)
        return aBos == bBos;
    const auto tarihMi = [](const QVariant& v) {
        return v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime;
    };
    // If either side is a date or datetime, both are turned into dates. A QDateTime at midnight
    // and the same day's QDate match.
    if (tarihMi(a) || tarihMi(b))
        return Query::toDate(a) == Query::toDate(b);
    // When both sides parse as numbers, they are compared by value. The text "18.00" equals the
    // double 18.0, while a letter such as "S" falls through to the text comparison.
    bool sa = false, sb = false;
    const double da = a.toDouble(&sa), db = b.toDouble(&sb);
    if (sa && sb)
        return da == db;
    return a.toString().trimmed() == b.toString().trimmed();
}

// Keeps the order of kolonlar, so the UPDATE lists its columns in the table's declared order.
QStringList degisenler(const QStringList& kolonlar, const QVariantMap& okunan, const QVariantMap& degerler)
{
    QStringList out;
    for (const QString& k : kolonlar)
        if (!ayni(okunan.value(k), degerler.value(k)))
            out << k;
    return out;
}

// Writes `yazilacak` of the row; a table without its row gets it whole.
void yaz(const Db& db, const QString& tablo, const QStringList& kolonlar, const QStringList& yazilacak,
         const QVariantMap& degerler)
{
    // The row count decides between update and insert. The query is finished before the write runs
    // on the same connection.
    Query var(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tablo));
    var.exec();
    const bool satirVar = var.next() && var.value(0).toLongLong() > 0;
    var.finish();
    QVariantMap b;
    if (satirVar) {
        // With a row present and nothing changed, no statement is run.
        if (yazilacak.isEmpty())
            return;
        QStringList atama;
        for (const QString& k : yazilacak) {
            b.insert(k, degerler.value(k));
            atama << k + QStringLiteral("=:") + k;
        }
        // The UPDATE has no WHERE clause, so it changes every row in the table. For these one-row
        // tables, that is the single row.
        db.exec(QStringLiteral("UPDATE %1 SET %2").arg(tablo, atama.join(QStringLiteral(", "))), b);
        return;
    }
    // An insert writes every listed column, not only the changed ones, so the first row comes out
    // complete. Unchanged columns get the values read, which are NULL when the table was empty.
    QStringList yer;
    for (const QString& k : kolonlar) {
        b.insert(k, degerler.value(k));
        yer << QLatin1Char(':') + k;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tablo, kolonlar.join(QStringLiteral(", ")), yer.join(QStringLiteral(", "))),
            b);
}

} // namespace

// These are the only PARAMUH columns the window reads or writes. Any other column in the table
// keeps what it holds.
const QStringList& ParaMuhKolonlari()
{
    static const QStringList k = {QStringLiteral("A_MUH_KAY"), QStringLiteral("AA_MUH_KAY"),
                                  QStringLiteral("S_MUH_KAY"), QStringLiteral("SA_MUH_KAY"),
                                  QStringLiteral("C_MUH_KAY"), QStringLiteral("ISK_DUS"),
                                  QStringLiteral("KILIT_TRH")};
    return k;
}

// The PARAFAT columns the window edits. The list is built once on first use.
const QStringList& ParaFatKolonlari()
{
    static const QStringList k = {
        QStringLiteral("DEF_KASA"),     QStringLiteral("MUH_KDVTEV_A"),  QStringLiteral("MUH_KDVTEV_S"),
        QStringLiteral("MUH_KDV_A"),    QStringLiteral("C_MUH_KAY"),     QStringLiteral("S_MUH_KAY"),
        QStringLiteral("C_V_FARKSURE"), QStringLiteral("S_V_FARKSURE"),  QStringLiteral("C_V_FARKTIP"),
        QStringLiteral("S_V_FARKTIP"),  QStringLiteral("C_VADEFARKO"),   QStringLiteral("S_VADEFARKO"),
        QStringLiteral("PUL_ORAN"),     QStringLiteral("REEISKONFAIZ"),  QStringLiteral("CIROTAKSURE"),
        QStringLiteral("MUH_ELCEK"),    QStringLiteral("MUH_KESCEK"),    QStringLiteral("MUH_KRSCEK"),
        QStringLiteral("MUH_TAHCEK"),   QStringLiteral("MUH_ELSEN"),     QStringLiteral("MUH_BORCSEN"),
        QStringLiteral("MUH_PROSEN"),   QStringLiteral("MUH_PROVIZMAS"), QStringLiteral("MUH_PROTESMAS"),
        QStringLiteral("MUH_KAY"),      QStringLiteral("MUH_CHES"),      QStringLiteral("MUH_TAHSEN"),
        QStringLiteral("MUH_KESCEKB"),  QStringLiteral("MUH_TAKCEK"),    QStringLiteral("MUH_TEMSEN"),
        QStringLiteral("MUH_TEMCEK"),   QStringLiteral("MUH_SENKRED"),   QStringLiteral("MUH_CEKREDI"),
        QStringLiteral("MUH_OTVIND")};
    return k;
}

ParaMuhKaydi ParaMuhOku(const Db& db)
{
    return {oku(db, QStringLiteral("PARAMUH"), ParaMuhKolonlari()),
            oku(db, QStringLiteral("PARAFAT"), ParaFatKolonlari())};
}

// Passing the full list as the columns to write makes this an update of every listed column.
void ParaMuhKaydet(const Db& db, const ParaMuhKaydi& k)
{
    Transaction tx(db);
    yaz(db, QStringLiteral("PARAMUH"), ParaMuhKolonlari(), ParaMuhKolonlari(), k.PARAMUH);
    yaz(db, QStringLiteral("PARAFAT"), ParaFatKolonlari(), ParaFatKolonlari(), k.PARAFAT);
    tx.commit();
}

// Columns are diffed per table. A table with nothing changed and a row present is left untouched.
void ParaMuhKaydet(const Db& db, const ParaMuhKaydi& okunan, const ParaMuhKaydi& k)
{
    Transaction tx(db);
    yaz(db, QStringLiteral("PARAMUH"), ParaMuhKolonlari(), degisenler(ParaMuhKolonlari(), okunan.PARAMUH, k.PARAMUH),
        k.PARAMUH);
    yaz(db, QStringLiteral("PARAFAT"), ParaFatKolonlari(), degisenler(ParaFatKolonlari(), okunan.PARAFAT, k.PARAFAT),
        k.PARAFAT);
    tx.commit();
}

// True when either table has at least one column that would be written.
bool ParaMuhDegisti(const ParaMuhKaydi& okunan, const ParaMuhKaydi& k)
{
    return !degisenler(ParaMuhKolonlari(), okunan.PARAMUH, k.PARAMUH).isEmpty() ||
           !degisenler(ParaFatKolonlari(), okunan.PARAFAT, k.PARAFAT).isEmpty();
}

} // namespace tornaly::accounting
