/*
 * Counts and sums the model's current rows with one SQL statement, without reading the rows into
 * the model. totalsRead builds that statement around the model's unordered statement and copies
 * its bound values. TotalsRead::run then executes it on any Db, and totals does both steps at
 * once.
 */
#include "sql/SqlHelpers.h"
#include "sql/ModelDetail.h"

namespace tornaly {

using sqlmodel::isPlainIdentifier;
using sqlmodel::kBranchMark;

BoundQueryModel::Totals BoundQueryModel::totals(const QStringList& fields) const
{
    return totalsRead(fields).run(m_db);
}

// A model that is not open gives an empty TotalsRead, which run turns into zero totals. Each field
// must be a plain identifier and a column of the list, or the call throws. Example:
// {"TUTAR","KDV"} gives COUNT(*) AS TORNALY_COUNT, SUM(TUTAR) AS TORNALY_SUM0, SUM(KDV) AS
// TORNALY_SUM1.
BoundQueryModel::TotalsRead BoundQueryModel::totalsRead(const QStringList& fields) const
{
    TotalsRead r;
    if (!m_open)
        return r;
    QStringList columns{QStringLiteral("COUNT(*) AS TORNALY_COUNT")};
    for (int i = 0; i < fields.size(); ++i) {
        const QString& f = fields.at(i);
        if (!isPlainIdentifier(f) || columnOf(f) < 0)
            throw DbError(DbError::Kind::Other, QStringLiteral("Toplam alınacak alan listede yok: %1").arg(f));
        columns << QStringLiteral("SUM(%1) AS TORNALY_SUM%2").arg(f).arg(i);
    }
    r.statement =
        QStringLiteral("SELECT %1 FROM (\n%2\n) TORNALY_TOTALS").arg(columns.join(QStringLiteral(", ")), m_unorderedStatement);
    // This replaces the statement built above. Two branches become TORNALY_T0 and TORNALY_T1
    // joined by UNION ALL, and the outer query adds up their counts and their TORNALY_SUMn
    // columns.
    if (m_keysetSource.contains(kBranchMark)) {
        // A union read branch by branch is summed branch by branch too: each
        // branch's own sums read only the columns summed (the engine sums a
        // union as a whole only after making every column of every row).
        QStringList branches;
        const QStringList parts = m_keysetSource.split(kBranchMark);
        for (int b = 0; b < parts.size(); ++b)
            branches << QStringLiteral("SELECT %1 FROM (\n%2\n) TORNALY_T%3")
                            .arg(columns.join(QStringLiteral(", ")), parts.at(b), QString::number(b));
        QStringList sums{QStringLiteral("SUM(TORNALY_COUNT)")};
        for (int i = 0; i < fields.size(); ++i)
            sums << QStringLiteral("SUM(TORNALY_SUM%1)").arg(i);
        r.statement = QStringLiteral("SELECT %1 FROM (\n%2\n) TORNALY_TOTALS")
                          .arg(sums.join(QStringLiteral(", ")), branches.join(QStringLiteral("\nUNION ALL\n")));
    }
    r.binds = m_binds;
    r.positional = m_positional;
    r.fields = int(fields.size());
    return r;
}

BoundQueryModel::Totals BoundQueryModel::TotalsRead::run(const Db& db) const
{
    Totals t;
    if (statement.isEmpty())
        return t;
    Query q(db);
    q.prepare(statement);
    if (positional.isValid())
        BindPositional(q, positional);
    q.bindAll(binds);
    q.exec();
    if (q.next()) {
        t.count = q.value(0).toLongLong();
        for (int i = 0; i < fields; ++i)
            t.sums << q.value(i + 1).toDouble();
    }
    return t;
}

} // namespace tornaly
