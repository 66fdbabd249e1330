#pragma once
#include "services/ProgramHooks.h"
#include <QString>
#include <functional>

class QWidget;

namespace tornaly {

struct SessionContext;

// The labour-operation picker belongs to the workshop; the money documents
// of earlier areas reach it through this hook, which the workshop installs.
struct IscilikSecimi {
    QString kod;
    QString ad;
    QString doviz;
    bool bos() const { return kod.isEmpty(); }
};
using IscilikSeciciFn = std::function<IscilikSecimi(SessionContext&, QWidget* owner)>;

// The one installed picker of the program (the libraries are linked statically).
inline IscilikSeciciFn& IscilikSecici()
{
    static IscilikSeciciFn& fn = NewProgramHook<IscilikSeciciFn>();
    return fn;
}
inline void SetIscilikSecici(IscilikSeciciFn secici) { IscilikSecici() = std::move(secici); }
inline bool IscilikSeciciVar() { return bool(IscilikSecici()); }
// The chosen operation; empty when cancelled or not installed.
inline IscilikSecimi IscilikSecimiYap(SessionContext& ctx, QWidget* owner)
{
    return IscilikSecici() ? IscilikSecici()(ctx, owner) : IscilikSecimi{};
}

} // namespace tornaly
