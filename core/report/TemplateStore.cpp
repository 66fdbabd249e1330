/*
 * Keeps a process-wide registry of template holders, and reads and writes the stored report
 * template each holder names. A holder either uses its own read and save functions, or an RBSAYFA
 * row keyed by PASADI, or a RESIMLER row keyed by KOD and TIP. Saving is optimistic: the caller
 * carries the SURUM value it last read, and SaveStoredTemplate rereads it inside a transaction,
 * writing only if it still matches and throwing TemplateChanged otherwise. LoadReportTemplate
 * falls back to the caller's built-in report when nothing usable is stored. QueryPipeline and
 * StatementFields turn SQL statements into pipelines whose field lists are known before any master
 * row exists.
 */
#include "report/TemplateStore.h"

#include <QMutex>
#include <QSqlRecord>

namespace tornaly::report {

namespace {

QList<TemplateHolder>& holders()
{
    static QList<TemplateHolder> h;
    return h;
}

QMutex& holderMutex()
{
    static QMutex m;
    return m;
}

// COALESCE makes a null SURUM read as version 0, the value SaveStoredTemplate's checks expect for
// a fresh row.
QString selectSql(const TemplateHolder& h)
{
    return h.rbSayfa ? QStringLiteral("SELECT TEMPLATE AS T, COALESCE(SURUM,0) AS V FROM RBSAYFA WHERE PASADI=:K")
                     : QStringLiteral("SELECT RESIM AS T, COALESCE(SURUM,0) AS V FROM RESIMLER WHERE KOD=:K AND TIP=:TIP");
}

QVariantMap keyBinds(const TemplateHolder& h)
{
    QVariantMap b{{QStringLiteral("K"), h.name}};
    if (!h.rbSayfa)
        b.insert(QStringLiteral("TIP"), h.tip);
    return b;
}

} // namespace

void RegisterTemplateHolder(const TemplateHolder& holder)
{
    QMutexLocker lock(&holderMutex());
    // A duplicate name replaces the registered holder in place, so names stay unique.
    for (TemplateHolder& h : holders())
        if (h.name == holder.name) {
            h = holder;
            return;
        }
    holders().append(holder);
}

const TemplateHolder* FindTemplateHolder(const QString& name)
{
    QMutexLocker lock(&holderMutex());
    for (const TemplateHolder& h : holders())
        if (h.name == name)
            return &h;
    return nullptr;
}

QStringList TemplateHolderNames()
{
    QMutexLocker lock(&holderMutex());
    QStringList out;
    for (const TemplateHolder& h : holders())
        out.append(h.name);
    return out;
}

// A holder's own read function bypasses both tables. With no matching row the result has exists
// false, empty bytes and version 0.
StoredTemplate ReadStoredTemplate(const Db& db, const TemplateHolder& holder)
{
    if (holder.read)
        return holder.read(db);
    StoredTemplate t;
    Query q(db, selectSql(holder));
    const QVariantMap b = keyBinds(holder);
    for (auto it = b.constBegin(); it != b.constEnd(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    if (!q.next())
        return t;
    t.exists = true;
    t.bytes = q.value(QStringLiteral("T")).toByteArray();
    t.version = int(q.integer(QStringLiteral("V")));
    return t;
}

std::pair<QString, QString> TemplateColumn(const TemplateHolder& holder)
{
    if (holder.read)
        return {holder.table, holder.column};
    return holder.rbSayfa ? std::pair{QStringLiteral("RBSAYFA"), QStringLiteral("TEMPLATE")}
                          : std::pair{QStringLiteral("RESIMLER"), QStringLiteral("RESIM")};
}

// The inserted row has SURUM 0 and no template, so the first save takes the update branch and
// moves it from 0 to 1.
void EnsureTemplateRow(const Db& db, const TemplateHolder& holder)
{
    if (!holder.rbSayfa || holder.read)
        return;
    // Two workstations opening the designer at once: the key lets one row in.
    db.exec(QStringLiteral("INSERT INTO RBSAYFA (PASADI, RBUILD_ADI, SURUM) VALUES (:K, :K2, 0) "
                           "ON CONFLICT (PASADI) DO NOTHING"),
            {{QStringLiteral("K"), holder.name}, {QStringLiteral("K2"), holder.name}});
}

TemplateChanged::TemplateChanged()
    : IslemReddi(QStringLiteral("Bu tasarım siz düzenlerken başka bir iş istasyonunda saklandı."), MsgIcon::Warning)
{
}

// Example: the caller read version 3 and the row still holds 3, so the UPDATE matches SURUM=3,
// writes 4, and version becomes 4. If another workstation saved first, the row reads 4 and
// TemplateChanged is thrown before anything is written.
void SaveStoredTemplate(const Db& db, const TemplateHolder& holder, const QByteArray& bytes, int& version, bool overwrite)
{
    if (holder.save) {
        holder.save(db, bytes, version, overwrite);
        return;
    }
    QVariantMap b = keyBinds(holder);
    b.insert(QStringLiteral("T"), bytes);
    Transaction tr(db);
    const StoredTemplate now = ReadStoredTemplate(db, holder);
    // overwrite skips only this comparison; the UPDATE below still requires the version just read
    // in this transaction.
    if (now.exists && !overwrite && now.version != version) {
        tr.rollback();
        throw TemplateChanged();
    }
    if (!now.exists) {
        // A nonzero version means the caller saw a row that is now gone.
        if (!overwrite && version != 0) {
            tr.rollback();
            throw TemplateChanged();
        }
        b.insert(QStringLiteral("V"), 1);
        b.insert(QStringLiteral("K2"), holder.name);
        db.exec(holder.rbSayfa ? QStringLiteral("INSERT INTO RBSAYFA (PASADI, RBUILD_ADI, TEMPLATE, SURUM) VALUES (:K, :K2, :T, :V)")
                               : QStringLiteral("INSERT INTO RESIMLER (KOD, TIP, RESIM, SURUM) VALUES (:K, :TIP, :T, :V)"),
                b);
        version = 1;
    } else {
        b.insert(QStringLiteral("V"), now.version);
        const QString where = holder.rbSayfa ? QStringLiteral("PASADI=:K") : QStringLiteral("KOD=:K AND TIP=:TIP");
        const QString sql = holder.rbSayfa
                                ? QStringLiteral("UPDATE RBSAYFA SET TEMPLATE=:T, SURUM=COALESCE(SURUM,0)+1 WHERE ")
                                : QStringLiteral("UPDATE RESIMLER SET RESIM=:T, SURUM=COALESCE(SURUM,0)+1 WHERE ");
        // One statement, checked against the version just read: a print reads the old or the new template.
        if (db.exec(sql + where + QStringLiteral(" AND COALESCE(SURUM,0)=:V"), b) != 1) {
            tr.rollback();
            throw TemplateChanged();
        }
        version = now.version + 1;
    }
    tr.commit();
}

// An unregistered name is read through a default holder, which looks in RESIMLER under that KOD
// with TIP "F". Only a TemplateError while loading fills note.
Report LoadReportTemplate(const Db& db, const QString& name, const PipelineSet& data,
                          const std::function<Report()>& builtIn, QString* note)
{
    if (note)
        note->clear();
    const TemplateHolder* h = FindTemplateHolder(name);
    TemplateHolder fallback;
    fallback.name = name;
    const StoredTemplate t = ReadStoredTemplate(db, h ? *h : fallback);
    if (t.bytes.isEmpty())
        return builtIn();
    try {
        return LoadReportTemplateText(t.bytes, data);
    } catch (const TemplateError& e) {
        if (note)
            *note = QStringLiteral("\"%1\" tasarımı kullanılamadı, standart form basıldı.\n%2").arg(name, e.text());
        return builtIn();
    }
}

QStringList StatementFields(const Db& db, const QString& statement, const QVariantMap& binds)
{
    Query q(db, statement);
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    const QSqlRecord rec = q.record();
    QStringList out;
    for (int i = 0; i < rec.count(); ++i)
        out.append(rec.fieldName(i).toUpper());
    return out;
}

Pipeline QueryPipeline(const Db& db, const QString& name, const QString& statement, const QVariantMap& binds,
                       const QString& masterKey)
{
    Pipeline p;
    p.name = name;
    // The master key is bound to null so the statement can run and report its columns before any
    // master row exists.
    QVariantMap probe = binds;
    if (!masterKey.isEmpty())
        probe.insert(masterKey, QVariant());
    p.fields = StatementFields(db, statement, probe);
    // The copies captured here let the pipeline fetch rows after this call returns; a null master
    // binds null.
    p.rows = [db, statement, binds, masterKey](const Record* master) {
        QVariantMap b = binds;
        if (!masterKey.isEmpty())
            b.insert(masterKey, master ? master->value(masterKey) : QVariant());
        return QuerySource(db, statement, b);
    };
    return p;
}

} // namespace tornaly::report
