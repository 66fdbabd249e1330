#pragma once
#include "accounts/plans/OdePlan.h"
#include "accounts/ui/SecimListesi.h"

namespace tornaly::accounts {

// "ÖDEME - TAHSİLAT PLANI": the payment plans and their picker.
class TFormOdePlanBr : public SecimListesi {
    Q_OBJECT
public:
    TFormOdePlanBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    // Edits a plan in a small dialog; true when saved.
    bool planDuzenle(bool yeni);
public slots:
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
};

// Opens the plans; `aranan`, the key a clerk typed where the list was opened,
// starts the search.
TOdeParam OdePlanSec(SessionContext& ctx, int mode, QWidget* parent = nullptr, const QString& aranan = {});

} // namespace tornaly::accounts
