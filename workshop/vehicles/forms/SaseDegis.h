#pragma once
#include "context/SessionContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tornaly::workshop {

// "Şase Değiştirme": corrects a mistyped chassis number in every table that
// carries it. Stays open for further changes until "&Kapat".
class TFormSaseDegis : public QDialog {
    Q_OBJECT
public:
    TFormSaseDegis(SessionContext& ctx, const QString& sase, QWidget* parent = nullptr);
    QLineEdit* EdEski = nullptr;
    QLineEdit* EdYeni = nullptr;
    QLabel* LblArac = nullptr;
    QPushButton* BtnSaseSec = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void EskiAra();
    void BtnSaseSecClick();
    void BtnDegistirClick();

private:
    SessionContext& m_ctx;
};

// Opens the dialog on a chassis number (empty: an empty dialog).
void SaseDegistir(SessionContext& ctx, const QString& sase, QWidget* owner = nullptr);

} // namespace tornaly::workshop
