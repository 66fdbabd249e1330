#pragma once
#include "db/Database.h"

#include <QString>

namespace tornaly::accounting {

// Reads of the current row for the postings that go through thousands of
// rows: texts and numbers come from the engine's cell without a QVariant on
// the way; anything else (a date read as text, a number stored as text) is
// read as Query::str and Query::num read it.
inline QString HucreMetni(const Query& q, int kolon)
{
    Query::Cell h;
    if (q.cell(kolon, &h)) {
        if (h.kind == Query::Cell::Kind::Text)
            return QString::fromUtf8(h.utf8);
        if (h.kind == Query::Cell::Kind::Null)
            return {};
    }
    const QVariant v = q.value(kolon);
    if (v.typeId() == QMetaType::QDateTime)
        return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return v.toString();
}

inline double HucreSayisi(const Query& q, int kolon)
{
    Query::Cell h;
    if (q.cell(kolon, &h)) {
        switch (h.kind) {
        case Query::Cell::Kind::Real: return h.real;
        case Query::Cell::Kind::Int: return double(h.integer);
        case Query::Cell::Kind::Null: return 0;
        default: break;
        }
    }
    return q.value(kolon).toDouble();
}

inline QString HucreMetni(const Query& q, const QString& kolon) { return HucreMetni(q, q.indexOf(kolon)); }
inline double HucreSayisi(const Query& q, const QString& kolon) { return HucreSayisi(q, q.indexOf(kolon)); }

} // namespace tornaly::accounting
