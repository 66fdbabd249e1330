#pragma once

// What the paged model's files share and nothing else reads.
#include <QChar>
#include <QString>

namespace tornaly::sqlmodel {

// A column name of letters, digits and underscores (ASCII), not starting with a digit.
bool isPlainIdentifier(const QString& s);

// Parts the branches of a union a keyset list reads branch by branch (a
// character no statement holds).
inline constexpr QChar kBranchMark(0x1d);

} // namespace tornaly::sqlmodel
