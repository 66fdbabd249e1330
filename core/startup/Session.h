#pragma once

#include <functional>

namespace tornaly {

struct SessionContext;

// Lets the user choose another company and working year, closes the open
// windows (`closeWindows`, while the old company is still open), reopens the
// company database and logs in again, asking until a login is accepted.
// False when the company choice is cancelled or a window stays open;
// `ctx` and the company database are then unchanged.
bool ChangeCompany(SessionContext& ctx, const std::function<bool()>& closeWindows = {});

} // namespace tornaly
