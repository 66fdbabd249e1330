#pragma once
#include "context/SessionContext.h"

namespace tornaly {

// Whether two contexts are one session: the same company database and working
// year on the same server, opened by the same login. A window kept for the run
// is made anew when the session it was made for is no longer the running one.
bool SameSession(const SessionContext& a, const SessionContext& b);

} // namespace tornaly
