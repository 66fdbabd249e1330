#pragma once
// Small helpers the finance report tests share: documents written with only
// the columns a report reads.
#include "db/Database.h"

#include <QDateTime>
#include <QVariantMap>

namespace tornaly::test {

inline QDateTime gun(int y, int m, int d, int h = 10) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

inline void yaz(const Db& db, const char* sql, const QVariantMap& b) { db.exec(QString::fromUtf8(sql), b); }

inline double tek(const Db& db, const QString& sql, const QVariantMap& b = {})
{
    Query q(db, sql);
    q.bindAll(b).exec();
    return q.next() ? q.value(0).toDouble() : 0;
}

} // namespace tornaly::test
