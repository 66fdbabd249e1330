// The account picker ("Cari Seç") answered without a window, for the tests of
// the criteria that pick an account.
#pragma once
#include "accounts/cards/brcari2.h"
#include "connection/DialogRunner.h"

#include <QString>

namespace tornaly::test {

// Answers every account picker with the code `secilecek` holds at the pick;
// an empty code cancels the pick (as any other window is cancelled). Returns
// the runner it replaced, for SetModalRunner afterwards.
inline ModalRunner CariSeciminiYanitla(const QString& secilecek)
{
    return SetModalRunner([&secilecek](QDialog& d) {
        if (auto* c = qobject_cast<accounts::TFormCariBr2*>(&d); c && !secilecek.isEmpty()) {
            c->secilen.CariKod = secilecek;
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
}

} // namespace tornaly::test
