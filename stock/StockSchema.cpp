#include "StockSchema.h"
#include "CoreSchema.h"
#include "db/Schema.h"
#include "maintenance/VeriOnarim.h"
#include "sql/SqlHelpers.h"

#include <QRegularExpression>

#include <functional>

namespace tornaly::stock {

namespace {
// SQLite alters no column's type nor its constraints: the table's stored
// statement is rewritten by `degistir`.
void stokTanimi(const Db& db, const std::function<void(QString&)>& degistir)
{
    RewriteSqliteTableDefinition(db, QStringLiteral("STOK"), degistir);
}

// The rows already hold both, see the step's SQL.
void payKdvZorunlu(const Db& db)
{
    stokTanimi(db, [](QString& tablo) {
        tablo.replace(QRegularExpression(QStringLiteral(R"(\bPAY VARCHAR\(1\)(?! NOT NULL))")),
                      QStringLiteral("PAY VARCHAR(1) NOT NULL DEFAULT 'P'"));
        tablo.replace(QRegularExpression(QStringLiteral(R"(\bKDV INTEGER\b(?! NOT NULL))")),
                      QStringLiteral("KDV INTEGER NOT NULL DEFAULT 0"));
    });
}

// The origin is a country's name, of 15 letters as on a server's company.
void kaynakUzunlugu(const Db& db)
{
    stokTanimi(db, [](QString& tablo) {
        tablo.replace(QRegularExpression(QStringLiteral(R"(\bKAYNAK VARCHAR\(1\))")), QStringLiteral("KAYNAK VARCHAR(15)"));
    });
}
} // namespace

void RegisterSchema()
{
    core::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("stock"), DatabaseKind::Company);
    SchemaRegistry::addCodeStep(QStringLiteral("stock"), 183, QStringLiteral("pay_kdv_zorunlu"), payKdvZorunlu);
    SchemaRegistry::addCodeStep(QStringLiteral("stock"), 297, QStringLiteral("kaynak_uzunlugu"), kaynakUzunlugu);
    // The columns of this area's tables that hold a current-account code (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("stock"), {
        {"DEPOHRK", "CARIKOD"},      {"ISKKURAL", "CARI"},
    });
    // The stand-in of the distributor's server for the central stock look-ups.
    SchemaRegistry::add(QStringLiteral("merkez_stok"), DatabaseKind::Central);
}

} // namespace tornaly::stock
