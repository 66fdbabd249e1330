/*
 * Declares the cash-box card dialog, the box list and picker, and the two functions that open them
 * modally. The card's field widgets are public, sonuc holds the saved code once the card is
 * accepted, and m_yeni decides whether the save is an insert of a new box.
 */
#pragma once
#include "controls/KartDiyalogu.h"
#include "accounts/cash/Kasa.h"
#include "accounts/ui/SecimListesi.h"

class QLineEdit;
class QPushButton;

namespace tornaly::accounts {

// "Kasa Tanım Kayıt": one cash box.
class TFormKasaSakla : public KartDiyalogu {
    Q_OBJECT
public:
    TFormKasaSakla(SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent = nullptr);
    QLineEdit* KASAKOD = nullptr;
    QLineEdit* ADI = nullptr;
    QLineEdit* ACIKLAMA1 = nullptr;
    QLineEdit* ACIKLAMA2 = nullptr;
    QLineEdit* ACIKLAMA3 = nullptr;
    QLineEdit* MUH_KOD = nullptr;
    QPushButton* BtnMuhKodSec = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;
    // Trimmed code of the saved box; set only just before accept().
    QString sonuc;

public slots:
    void BtnMuhKodSecClick();
    void BtnSaklaClick();

private:
    SessionContext& m_ctx;
    Db m_db;
    bool m_yeni;
};

// "KASA TANIM KAYITLARI": the cash boxes and their picker.
class TFormKasaBr : public SecimListesi {
    Q_OBJECT
public:
    TFormKasaBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
public slots:
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
};

QString KasaKarti(SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent = nullptr);
QString KasaSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::accounts
