#pragma once

namespace tornaly::reports {

// The service summaries, the general service lists and the retention rate.
void RegisterServisRaporlari2();

} // namespace tornaly::reports
