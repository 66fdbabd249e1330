#include "sql/RecordUpdate.h"
#include "db/Dialect.h"

namespace tornaly {

namespace {
void checkName(const QString& name)
{
    if (!Dialect::isPlainIdentifier(name))
        throw DbError(DbError::Kind::Other, QStringLiteral("Geçersiz kolon adı: %1").arg(name));
}
} // namespace

QString RecordGoneText(const QString& what)
{
    const QString kayit = what.trimmed().isEmpty() ? QStringLiteral("Kayıt") : what.trimmed();
    return QStringLiteral("%1 bulunamadı: siz açtıktan sonra başka bir kullanıcı tarafından silinmiş ya da "
                          "kodu değiştirilmiş. Değişiklikleriniz saklanmadı; kaydı yeniden açınız.")
        .arg(kayit);
}

RecordGone::RecordGone(const QString& what) : IslemReddi(RecordGoneText(what), MsgIcon::Warning) {}

int UpdateRecord(const Db& db, const QString& statement, const QVariantMap& binds, const QString& what)
{
    const int n = db.exec(statement, binds);
    if (n == 0)
        throw RecordGone(what);
    return n;
}

int UpdateRecord(const Db& db, const QString& table, const QVariantMap& values, const QStringList& columns,
                 const QVariantMap& key, const QString& what)
{
    checkName(table);
    if (key.isEmpty())
        throw DbError(DbError::Kind::Other, QStringLiteral("Güncellenecek kaydın anahtarı verilmedi: %1").arg(table));
    QStringList sets, where;
    QVariantMap binds;
    for (const QString& c : columns) {
        checkName(c);
        sets << QStringLiteral("%1 = :%1").arg(c);
        binds.insert(c, values.value(c));
    }
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        checkName(it.key());
        where << QStringLiteral("%1 = :K_%1").arg(it.key());
        binds.insert(QStringLiteral("K_") + it.key(), it.value());
    }
    // A save with no column of its own still checks that its record is there.
    const QString set = sets.isEmpty() ? QStringLiteral("%1 = %1").arg(key.firstKey()) : sets.join(QStringLiteral(", "));
    return UpdateRecord(db,
                        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, set, where.join(QStringLiteral(" AND "))),
                        binds, what);
}

} // namespace tornaly
