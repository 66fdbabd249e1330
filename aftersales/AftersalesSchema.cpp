#include "AftersalesSchema.h"
#include "workshop/WorkshopSchema.h"
#include "db/Schema.h"
#include "maintenance/VeriOnarim.h"
#include "sql/SqlHelpers.h"

#include <QRegularExpression>

namespace tornaly::aftersales {

namespace {
// A damage row's operation type holds the code picked from the operation
// types (`CLHATTIP.CH_KOD`, up to three letters). SQLite alters no column's
// type: the table's stored statement is rewritten and the schema's version
// moves so that every connection reads it again.
void islemTipUzunlugu(const Db& db)
{
    if (db.backend() != Backend::SQLite)
        return;
    Query q(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'CLAIMD'"));
    q.exec();
    if (!q.next())
        return;
    QString tablo = q.value(0).toString();
    q.finish();
    tablo.replace(QRegularExpression(QStringLiteral(R"(\bCD_ISLEMTIP VARCHAR\(1\))")),
                  QStringLiteral("CD_ISLEMTIP VARCHAR(3)"));
    Query v(db, QStringLiteral("PRAGMA schema_version"));
    v.exec();
    const qint64 surum = v.next() ? v.value(0).toLongLong() : 0;
    v.finish();
    db.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    db.exec(QStringLiteral("UPDATE sqlite_master SET sql = :S WHERE type = 'table' AND name = 'CLAIMD'"),
            {{QStringLiteral("S"), tablo}});
    db.exec(QStringLiteral("PRAGMA schema_version = %1").arg(surum + 1));
    db.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
}
} // namespace

void RegisterSchema()
{
    workshop::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("aftersales"), DatabaseKind::Company);
    SchemaRegistry::addCodeStep(QStringLiteral("aftersales"), 12, QStringLiteral("islem_tip_uzunlugu"),
                                islemTipUzunlugu);
    // The columns of this area's tables that hold a current-account code (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("aftersales"), {
        {"CLAIMM", "CL_CARI"},       {"EXPER", "SERVIS_KODU"},   {"EXPER", "SIG_ACENTA_KOD"},
        {"ARAMAPER", "CARI_KOD"},    {"SRTELRAP", "CARI_KOD"},
    });
    // The vehicle a planned call is about: the reminders look the vehicle's
    // calls up by its chassis number, so the chassis change moves it.
    SaseKolonlariTanimla(QStringLiteral("aftersales"), {{"ARAMAPER", "SASE_NO"}});
}

} // namespace tornaly::aftersales
