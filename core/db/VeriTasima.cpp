/*
 * Copies every row of an SQLite database into a PostgreSQL database, all inside one transaction on
 * the target. VeritabaniniKopyala first checks the two backends and that both sides list the same
 * modules at the same schema versions. It then collects the source's real tables and checks that
 * each of their columns exists in the target. After that it empties the target children first,
 * fills it parents first with user triggers off, moves identity sequences past the copied keys,
 * and compares row counts before committing. The helpers in veriTasimaIc read results, versions,
 * counts and the foreign-key order, and turn SQLite reals into integers. Each refusal throws
 * DbError before tx.commit() is reached.
 */
#include "db/VeriTasima.h"
#include "db/BatchInsert.h"
#include "util/Utf8.h"

#include <QHash>
#include <algorithm>
#include <QMap>
#include <QSet>
#include <cmath>
#include <functional>

namespace tornaly {

namespace veriTasimaIc {

using tornaly::text::S;

const QString kSurumTablosu = QStringLiteral("SCHEMA_SURUM");

// Runs `sql` with `binds` and returns column 0 of each row as text; no rows give an empty list.
QStringList textColumn(const Db& db, const QString& sql, const QVariantMap& binds = {})
{
    Query q(db, sql);
    q.bindAll(binds).exec();
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// Maps each module in SCHEMA_SURUM to its version. A database without that table gives an empty
// map, and the caller then reads every module as version 0.
QMap<QString, int> versions(const Db& db)
{
    QMap<QString, int> m;
    if (!db.dialect().tableExists(db, kSurumTablosu))
        return m;
    Query q(db, S("SELECT MODUL, SURUM FROM SCHEMA_SURUM"));
    q.exec();
    while (q.next())
        m.insert(q.value(0).toString(), q.value(1).toInt());
    return m;
}

qint64 rowCount(const Db& db, const QString& table)
{
    // The table name goes into the text because identifiers cannot be bound; a query with no row
    // gives 0.
    Query q(db, S("SELECT COUNT(*) FROM %1").arg(table));
    q.exec();
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The target's tables, parents before the tables whose keys refer to them.
QStringList parentsFirst(const Db& hedef, const QStringList& tables)
{
    // Maps each table to the tables its foreign keys point at. Self-references are dropped on the
    // lines below, so a table never waits on itself.
    QHash<QString, QSet<QString>> parents; // upper-case names
    Query q(hedef, S("SELECT (SELECT relname FROM pg_class WHERE oid = c.conrelid), "
                     "(SELECT relname FROM pg_class WHERE oid = c.confrelid) FROM pg_constraint c "
                     "WHERE c.contype = 'f' AND c.connamespace = current_schema()::regnamespace"));
    q.exec();
    while (q.next())
        if (q.value(0).toString().compare(q.value(1).toString(), Qt::CaseInsensitive) != 0)
            parents[q.value(0).toString().toUpper()].insert(q.value(1).toString().toUpper());
    QStringList ordered;
    QSet<QString> placed;
    // Depth-first: places a table's parents from `tables` before the table. The depth cap stops a
    // cycle. With tables A and B referring to each other, place(A,0)→B(1)→A(2)→B(3) stops, so A is
    // placed, then B, and the outer call finds A already placed.
    std::function<void(const QString&, int)> place = [&](const QString& t, int depth) {
        if (placed.contains(t) || depth > tables.size())
            return;
        for (const QString& p : parents.value(t))
            if (tables.contains(p))
                place(p, depth + 1);
        // The recursion may already have placed `t`; this check keeps it from being listed twice.
        if (!placed.contains(t)) {
            placed.insert(t);
            ordered << t;
        }
    };
    for (const QString& t : tables)
        place(t, 0);
    return ordered;
}

bool integerType(const QString& type)
{
    // Compares PostgreSQL's information_schema data_type names.
    return type == QLatin1String("integer") || type == QLatin1String("bigint") || type == QLatin1String("smallint");
}

// A value as the target's column takes it: SQLite gives a whole number kept
// as a real (5.0, 1e+06) to an integer column as such.
QVariant forTarget(QVariant v, bool integer)
{
    // 5.0 becomes qint64 5. Values like 2.5, NaN, infinity or anything of magnitude 9e18 or more
    // stay double. The bound keeps the cast inside qint64's range (about 9.22e18).
    if (integer && v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18)
            return QVariant(qint64(d));
    }
    return v;
}

// Throws DbError of kind Other carrying `text`; [[noreturn]] lets callers use it as a guard.
[[noreturn]] void refuse(const QString& text) { throw DbError(DbError::Kind::Other, text); }

} // namespace veriTasimaIc

QList<TasinanTablo> VeritabaniniKopyala(const Db& kaynak, const Db& hedef)
{
    using namespace veriTasimaIc;
    // Only the direction SQLite → PostgreSQL is accepted.
    if (kaynak.backend() != Backend::SQLite || hedef.backend() != Backend::PostgreSQL)
        refuse(S("Taşıma yalnızca gömülü (SQLite) bir veritabanından PostgreSQL'e yapılır."));

    const QMap<QString, int> kaynakSurum = versions(kaynak);
    const QMap<QString, int> hedefSurum = versions(hedef);
    // Each target module must be in the source at the same version, and a missing one counts as 0.
    // For example, target 3 against source 2 is refused. The next loop refuses source modules the
    // target lacks.
    for (auto it = hedefSurum.cbegin(); it != hedefSurum.cend(); ++it) {
        const int k = kaynakSurum.value(it.key(), 0);
        if (k != it.value())
            refuse(S("%1 veritabanı bu program sürümünün şemasında değil (%2: %3, beklenen %4). Önce şirketi "
                     "bu sürümle bir kez açınız; sonra yeniden taşıyınız.")
                       .arg(kaynak.profile().database, it.key())
                       .arg(k)
                       .arg(it.value()));
    }
    for (auto it = kaynakSurum.cbegin(); it != kaynakSurum.cend(); ++it)
        if (!hedefSurum.contains(it.key()))
            refuse(S("%1 veritabanında bu programın tanımadığı bir bölüm var: %2.")
                       .arg(kaynak.profile().database, it.key()));

    // The source's tables (upper-case) and the target's, with their columns' types.
    // The embedded engine's own search indexes (virtual tables and the tables
    // that hold them) have no rows of their own: the server searches otherwise.
    QStringList tablolar;
    QStringList sanal;
    {
        // Each table's creation text is read so that virtual tables can be told apart by their
        // CREATE statement.
        Query q(kaynak, S("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                          "ORDER BY name"));
        q.exec();
        QStringList adlar;
        while (q.next()) {
            adlar << q.value(0).toString().toUpper();
            if (q.value(1).toString().trimmed().startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
                sanal << q.value(0).toString().toUpper();
        }
        // Skips a virtual table and any table named after it plus "_" (a virtual table V also
        // hides V_DATA). The version table is skipped too, since versions were compared above.
        for (const QString& t : adlar) {
            const bool sanalin = std::any_of(sanal.cbegin(), sanal.cend(), [&](const QString& v) {
                return t == v || t.startsWith(v + QLatin1Char('_'));
            });
            if (!sanalin && t.compare(kSurumTablosu, Qt::CaseInsensitive) != 0)
                tablolar << t;
        }
    }
    // Only base tables of the current schema, upper-cased to match the source's upper-cased names.
    QHash<QString, QHash<QString, QString>> hedefKolonlari; // table -> column -> type
    {
        Query q(hedef, S("SELECT C.table_name, C.column_name, C.data_type FROM information_schema.columns C "
                         "JOIN information_schema.tables T ON T.table_schema = C.table_schema AND "
                         "T.table_name = C.table_name AND T.table_type = 'BASE TABLE' "
                         "WHERE C.table_schema = current_schema()"));
        q.exec();
        while (q.next())
            hedefKolonlari[q.value(0).toString().toUpper()].insert(q.value(1).toString().toUpper(),
                                                                    q.value(2).toString());
    }
    QHash<QString, QStringList> kolonlar;
    // Every source table and column must exist in the target; target columns the source lacks are
    // not checked.
    for (const QString& t : tablolar) {
        if (!hedefKolonlari.contains(t))
            refuse(S("Hedef veritabanında %1 tablosu yok; taşıma yapılmadı.").arg(t));
        QStringList l;
        for (const QString& c : textColumn(kaynak, S("SELECT name FROM pragma_table_info(:T) ORDER BY cid"),
                                           {{S("T"), t}})) {
            if (!hedefKolonlari.value(t).contains(c.toUpper()))
                refuse(S("Hedef veritabanında %1.%2 kolonu yok; taşıma yapılmadı.").arg(t, c.toUpper()));
            l << c.toUpper();
        }
        kolonlar.insert(t, l);
    }
    const QStringList sira = parentsFirst(hedef, tablolar);

    QList<TasinanTablo> sonuc;
    // Until commit() runs on the last lines, nothing done through `hedef` below is committed.
    Transaction tx(hedef);
    // What the new database was given when it was made gives way to the source's rows.
    for (auto it = sira.crbegin(); it != sira.crend(); ++it)
        hedef.exec(S("DELETE FROM %1").arg(*it));
    // Filled in parents-first order, the reverse of the deletion above, so each key finds its
    // parent row. User triggers are off while a table fills, so the change-history triggers add
    // nothing.
    for (const QString& t : sira) {
        hedef.exec(S("ALTER TABLE %1 DISABLE TRIGGER USER").arg(t));
        const QStringList& cols = kolonlar.value(t);
        // One flag per entry of `cols`, in the same order, used by forTarget below.
        std::vector<bool> tamSayi;
        for (const QString& c : cols)
            tamSayi.push_back(integerType(hedefKolonlari.value(t).value(c)));
        try {
            // In the order the rows were written: the server numbers a key the
            // embedded file does not keep (a movement's order) as they arrive.
            Query oku(kaynak, S("SELECT %1 FROM %2 ORDER BY rowid").arg(cols.join(S(", ")), t));
            oku.exec();
            // Each row hands one value per column in `cols` order, and endRow closes it; flush is
            // called after the last row.
            BatchInsert yaz(hedef, t, cols);
            while (oku.next()) {
                for (int i = 0; i < cols.size(); ++i)
                    yaz.value(forTarget(oku.value(i), tamSayi[size_t(i)]));
                yaz.endRow();
            }
            yaz.flush();
        } catch (const DbError& e) {
            DbError named(e.kind(), S("%1 tablosu taşınamadı: %2").arg(t, e.text()), e.nativeCode());
            named.setDetail(e.driverText(), e.statement());
            throw named;
        }
        hedef.exec(S("ALTER TABLE %1 ENABLE TRIGGER USER").arg(t));
    }
    // Auto-numbered keys go on after the highest copied one.
    {
        // Identity columns are listed in full and the query finished before any setval statement
        // runs on the target.
        Query q(hedef, S("SELECT table_name, column_name FROM information_schema.columns WHERE "
                         "table_schema = current_schema() AND is_identity = 'YES'"));
        q.exec();
        QList<QPair<QString, QString>> kimlikler;
        while (q.next())
            kimlikler << qMakePair(q.value(0).toString(), q.value(1).toString());
        q.finish();
        for (const auto& [t, c] : kimlikler) {
            // setval(seq, MAX+1, false) makes the next value exactly MAX+1: a highest key of 41
            // gives 42, an empty table gives 1. Table and column fill %1/%2 as identifiers and are
            // bound as text for pg_get_serial_sequence.
            Query s(hedef, S("SELECT setval(pg_get_serial_sequence(:T, :C), COALESCE((SELECT MAX(%2) FROM %1), 0) "
                             "+ 1, false)")
                               .arg(t, c));
            s.bind(S("T"), t).bind(S("C"), c).exec();
        }
    }
    // The counts come in table-name order; any mismatch refuses before commit.
    for (const QString& t : tablolar)
        sonuc << TasinanTablo{t, rowCount(kaynak, t), rowCount(hedef, t)};
    for (const TasinanTablo& r : sonuc)
        if (r.kaynak != r.hedef)
            refuse(S("%1 tablosunun satır sayısı tutmadı (kaynak %2, hedef %3); taşıma geri alındı.")
                       .arg(r.tablo)
                       .arg(r.kaynak)
                       .arg(r.hedef));
    tx.commit();
    return sonuc;
}

} // namespace tornaly
