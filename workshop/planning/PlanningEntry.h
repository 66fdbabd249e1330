#pragma once

namespace tornaly::workshop {

// Registers the work plan, the stalls, their charts and the appointments
// with the main window, and the reception's appointment check.
void RegisterPlanningEntryPoints();

} // namespace tornaly::workshop
