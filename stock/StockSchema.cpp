#include "StockSchema.h"
#include "CoreSchema.h"
#include "db/Schema.h"
#include "maintenance/VeriOnarim.h"
#include "sql/SqlHelpers.h"

#include <QRegularExpression>

namespace tornaly::stock {

namespace {
// SQLite alters no column's constraints: the table's stored statement gets
// them (the rows already hold both, see the step's SQL), and the schema's
// version moves so that every connection reads it again.
void payKdvZorunlu(const Db& db)
{
    if (db.backend() != Backend::SQLite)
        return;
    Query q(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'STOK'"));
    q.exec();
    if (!q.next())
        return;
    QString tablo = q.value(0).toString();
    q.finish();
    tablo.replace(QRegularExpression(QStringLiteral(R"(\bPAY VARCHAR\(1\)(?! NOT NULL))")),
                  QStringLiteral("PAY VARCHAR(1) NOT NULL DEFAULT 'P'"));
    tablo.replace(QRegularExpression(QStringLiteral(R"(\bKDV INTEGER\b(?! NOT NULL))")),
                  QStringLiteral("KDV INTEGER NOT NULL DEFAULT 0"));
    Query v(db, QStringLiteral("PRAGMA schema_version"));
    v.exec();
    const qint64 surum = v.next() ? v.value(0).toLongLong() : 0;
    v.finish();
    db.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    db.exec(QStringLiteral("UPDATE sqlite_master SET sql = :S WHERE type = 'table' AND name = 'STOK'"),
            {{QStringLiteral("S"), tablo}});
    db.exec(QStringLiteral("PRAGMA schema_version = %1").arg(surum + 1));
    db.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
}
} // namespace

void RegisterSchema()
{
    core::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("stock"), DatabaseKind::Company);
    SchemaRegistry::addCodeStep(QStringLiteral("stock"), 183, QStringLiteral("pay_kdv_zorunlu"), payKdvZorunlu);
    // The columns of this area's tables that hold a current-account code (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("stock"), {
        {"DEPOHRK", "CARIKOD"},      {"ISKKURAL", "CARI"},
    });
    // The stand-in of the distributor's server for the central stock look-ups.
    SchemaRegistry::add(QStringLiteral("merkez_stok"), DatabaseKind::Central);
}

} // namespace tornaly::stock
