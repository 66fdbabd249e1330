#pragma once
#include "accounts/bank/BelgeListesi.h"

namespace tornaly::accounts {

// "BANKA HAREKETLERİ": the bank vouchers with the lines of the current one.
class TFormBankHrkBr : public BelgeListesi {
    Q_OBJECT
public:
    TFormBankHrkBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);

    void listeyiAc(double konum = 0) override;

    QComboBox* CbTipi = nullptr;
    QLineEdit* EditCariKod = nullptr;
    QLineEdit* EditBankaKod = nullptr;
    QLineEdit* EditHesapNo = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QPushButton* BtnBankaSec = nullptr;
    QPushButton* BtnGecmis = nullptr;
    QPushButton* BtnSeciliYaz = nullptr; // "Seçili Satırı Yaz": the current voucher's print
    QPushButton* BtnKapat = nullptr;

public slots:
    void YeniClick(const QString& tip) override;
    void BtnDuzenleClick();
    void BtnSilClick();
    void BtnFiltreleClick();
    void BtnFiltreKaldirClick();

protected:
    void satirlariYukle() override;

private:
    QWidget* kurFiltre();
    QLayout* kurDugmeler();
};

// The browse convention; returns the picked HRK_NO, or -1.
double BankaHrkSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::accounts
