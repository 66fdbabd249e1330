#pragma once
#include <QString>
#include <vector>

namespace tornaly {

// A placeholder of a write that gives a column its value as it stands
// (`INSERT INTO T (A) VALUES (:A)`, `UPDATE T SET A = :A`).
struct BoundColumn {
    int placeholder = 0; // among the statement's distinct placeholders
    QString column;      // upper case, without a table qualifier
};

// The placeholders of an INSERT ... VALUES or an UPDATE ... SET statement that
// stand alone as a column's value; none for other statements, and none for
// values written as expressions.
std::vector<BoundColumn> BoundColumnsOf(const QString& statement);

} // namespace tornaly
