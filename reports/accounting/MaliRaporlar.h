#pragma once

namespace tornaly::reports {

// Debt closing, BA/BS, VAT, detailed financial and income/expense reports on the report menu.
void RegisterMaliRaporlar();

} // namespace tornaly::reports
