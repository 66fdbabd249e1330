#pragma once
#include "accounts/bank/BelgeListesi.h"
#include "accounts/vouchers/BrCarHrk.h"

namespace tornaly::accounts {

// "KASA FİŞİ GİRİŞLERİ": the cash and offset slips with the lines of the
// current one.
class TFormMFisBr : public BelgeListesi {
    Q_OBJECT
public:
    TFormMFisBr(SessionContext& ctx, int mode, const QString& cariKod, const QString& cariAd,
                QWidget* parent = nullptr);

    void listeyiAc(double konum = 0) override;

    QLabel* LblSecilenCari = nullptr;
    QLineEdit* EditKod = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnKapat = nullptr;
    // The receipt of the current slip, to the output chosen beside it.
    QPushButton* BtnSeciliYaz = nullptr;
    QComboBox* CbYazim = nullptr; // "Yazım Seçenekleri"
    QPushButton* BtnSayfaAyari = nullptr;

public slots:
    void YeniClick(const QString& tip) override;
    void BtnDegistirClick();
    void BtnSilClick();
    // Returns the output's file (empty for the preview or the printer).
    QString seciliSatiriYaz(const QString& cikti);

protected:
    void satirlariYukle() override;

private:
    QWidget* kurFiltre();
    QLayout* kurDugmeler();

    QString m_cariKod, m_cariAd;
    QString m_kodFiltresi;
    CariHrkPenceresiIsareti m_acik;
};

// The browse convention; returns the picked HRK_NO, or -1.
double MFisSec(SessionContext& ctx, int mode, const QString& cariKod = {}, const QString& cariAd = {},
               QWidget* parent = nullptr);

} // namespace tornaly::accounts
