#pragma once
#include "context/User.h"

namespace tornaly {

// The rule a command's right follows: which letter of the user's rights it
// tests and how. The main window's commands and the forms' command tables
// both use it.

using RightField = QString t_user::*;

enum class RightTest {
    None,
    NotH,    // the letter is not "H" (an empty letter counts as "H")
    IsO,     // the letter is exactly "O"
    IsY,     // the letter is exactly "Y"
    RorT,    // the letter is "R" or "T"
    IsA,     // the user type is "A"
    Adds,    // the letter allows adding (N, D or Y)
    Changes, // the letter allows changing (D or Y)
    Deletes, // the letter allows deleting (Y)
};

struct RightRule {
    RightTest test = RightTest::None;
    RightField field = nullptr;
    bool passes(const t_user& user) const;

    static RightRule opens(RightField f) { return {RightTest::NotH, f}; }
    static RightRule adds(RightField f) { return {RightTest::Adds, f}; }
    static RightRule changes(RightField f) { return {RightTest::Changes, f}; }
    static RightRule deletes(RightField f) { return {RightTest::Deletes, f}; }
    static RightRule administrator() { return {RightTest::IsA, nullptr}; }
};

inline bool RightRule::passes(const t_user& user) const
{
    if (test == RightTest::None)
        return true;
    if (test == RightTest::IsA)
        return IsAdministrator(user);
    const QString& letter = user.*field;
    switch (test) {
    case RightTest::NotH: return RightOpens(letter);
    case RightTest::IsO: return letter == QLatin1String("O");
    case RightTest::IsY: return letter == QLatin1String("Y");
    case RightTest::RorT: return letter == QLatin1String("R") || letter == QLatin1String("T");
    case RightTest::Adds: return RightAdds(letter);
    case RightTest::Changes: return RightChanges(letter);
    case RightTest::Deletes: return RightDeletes(letter);
    default: return true;
    }
}

} // namespace tornaly
