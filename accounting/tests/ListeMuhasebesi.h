#pragma once
#include "accounting/ledger/MuhFisBr.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace tornaly::accounting::test {

// A document list's "Muhasebe" by the user's accounting right, standing on a
// posted document or on one not posted: enabled unless the right is "H", it
// opens the voucher list on the posted document's voucher and nothing for
// the other.
struct ListeMuhasebesi {
    const char* ad;
    const char* hak;
    bool postali; // the list stands on the posted document
    bool acik;    // the button is enabled
    bool acar;    // the voucher list opens on the document's voucher
};
inline constexpr ListeMuhasebesi kListeMuhasebeleri[] = {
    {"posted, right Y", "Y", true, true, true},
    {"posted, right O", "O", true, true, true},
    {"posted, right E", "E", true, true, true},
    {"posted, no letter", "", true, true, true},
    {"not posted", "Y", false, true, false},
    {"right H", "H", true, false, false},
};

// Clicks the list's "Muhasebe" (checking it is enabled as the case says):
// the voucher the voucher list opened on, 0 when none opened.
inline double MuhasebedenAcilanFis(QWidget& liste, const ListeMuhasebesi& c)
{
    auto* dugme = liste.findChild<QPushButton*>(QStringLiteral("BtnMuhasebe"));
    if (!dugme) {
        ADD_FAILURE() << "the list has no \"Muhasebe\"";
        return -1;
    }
    EXPECT_EQ(dugme->isEnabled(), c.acik);
    dugme->click();
    auto* fisler = liste.findChild<TFormMuhFisBr*>();
    return fisler ? fisler->seciliFisNo() : 0;
}

} // namespace tornaly::accounting::test
