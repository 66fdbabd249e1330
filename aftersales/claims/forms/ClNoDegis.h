#pragma once
#include "context/SessionContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tornaly::aftersales {

// Gives a claim a new number: "Önceki Talep No" shown, "Yeni Talep No" typed.
// "Tamam" renumbers in one transaction and closes with the new number; a
// number in use is refused and the cursor goes back to the new number.
class TFormClaimNo : public QDialog {
    Q_OBJECT
public:
    TFormClaimNo(SessionContext& ctx, double eskiNo, QWidget* parent = nullptr);

    double YeniNo = -1; // the number the claim now has; -1 until renumbered

    QLineEdit* EdEski = nullptr;
    QLineEdit* EdYeni = nullptr;
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnIptal = nullptr;

public slots:
    void BtnTamamClick();

private:
    SessionContext& m_ctx;
    double m_eskiNo;
};

// Asks for the claim's new number and renumbers it; -1 when cancelled.
double ClaimNoDegistir(SessionContext& ctx, double eskiNo, QWidget* parent = nullptr);

} // namespace tornaly::aftersales
