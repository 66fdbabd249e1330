#pragma once

namespace tornaly::reports {

// The labour reports and the after-sales follow-up lists of the report menu.
void RegisterServisRaporlari2();

} // namespace tornaly::reports
