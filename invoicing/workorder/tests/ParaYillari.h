#pragma once
#include "context/SessionContext.h"
#include "money/Money.h"

namespace tornaly::test {

// One line of 2.5 pieces at 1,234.56 as a working year shows its money:
// the price, the amount (3,086.40), its 20 % VAT (617.28) and the amount with
// VAT (3,703.68); whole lira up to 2004, two decimals after.
struct ParaYili {
    const char* yil;
    const char* fiyat;
    const char* tutar;
    const char* kdv;
    const char* net;
};
inline constexpr ParaYili kParaYillari[] = {{"2004", "1.235", "3.086", "617", "3.704"},
                                           {"2005", "1.234,56", "3.086,40", "617,28", "3.703,68"}};

// The session's working year and the money formats that go with it.
inline void ParaYiliniSec(SessionContext& ctx, const ParaYili& y)
{
    ctx.CalismaYili = QString::fromLatin1(y.yil);
    SetupMoneyFormats(ctx);
}

} // namespace tornaly::test
