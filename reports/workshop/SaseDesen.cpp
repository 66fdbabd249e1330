#include "reports/workshop/SaseDesen.h"

#include "db/Dialect.h"

namespace tornaly::reports {

QString DesenEslesirSql(const Db& db, const QString& valueExpr, const QString& patternExpr)
{
    // Neither engine's LIKE knows character classes: SQLite's GLOB and
    // PostgreSQL's SIMILAR TO do, with the wildcards spelt differently.
    if (db.dialect().backend() == Backend::PostgreSQL)
        return QStringLiteral("(UPPER(%1) SIMILAR TO UPPER(%2))").arg(valueExpr, patternExpr);
    return QStringLiteral("(UPPER(%1) GLOB REPLACE(REPLACE(UPPER(%2), '%', '*'), '_', '?'))").arg(valueExpr, patternExpr);
}

} // namespace tornaly::reports
