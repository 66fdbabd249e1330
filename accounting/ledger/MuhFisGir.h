#pragma once
#include "accounting/ledger/ElleFis.h"
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::accounting {

// "Muhasebe Fişi": a voucher typed by hand, new or changed, held in the
// window until "&Sakla" writes it in one transaction.
class TFormMuhFisGir : public BelgeFormu {
    Q_OBJECT
public:
    enum Kolon { K_SIRA, K_KOD, K_AD, K_ACIKLAMA, K_BORC, K_ALACAK, K_SAYI };

    TFormMuhFisGir(SessionContext& ctx, const ElleFis& fis, QWidget* parent = nullptr);

    const ElleFis& fis() const { return m_fis; }

    // Appends an empty line and puts the cursor on its code; returns its row.
    int satirEkle();
    // Writes a typed cell as the user would; false when refused (the cell
    // then shows what the line holds).
    bool hucreYaz(int row, Kolon kolon, const QString& text);
    void satirSil(int row);

    QLabel* LblFisNo = nullptr;
    QLabel* LblFisNumara = nullptr;
    QLabel* LblYevmiyeNo = nullptr;
    QDateEdit* EditTarih = nullptr;
    QComboBox* CbTur = nullptr;
    QLineEdit* EditAciklama = nullptr;
    QTableWidget* GridSatir = nullptr;
    QLabel* LblBorc = nullptr;
    QLabel* LblAlacak = nullptr;
    QLabel* LblFark = nullptr;
    QPushButton* BtnSatirEkle = nullptr;
    QPushButton* BtnSatirSil = nullptr;
    QPushButton* BtnHesapSec = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void BtnHesapSecClick();
    void BtnSaklaClick();

protected:
    bool hucreDuzenlendi(int row, int kolon, const QString& text) override;

private:
    QWidget* kurBaslik();
    void kurSatirlar();
    QWidget* kurToplamlar();
    void kurDugmeler();
    void satirGoster(int row);
    void tumunuGoster();
    void toplamlariGoster();
    void baslikOku();

    SessionContext& m_ctx;
    Db m_db;
    ElleFis m_fis;
};

// Opens a voucher typed by hand: a number above 0 changes that voucher (a
// document's voucher, one in a closed period or one deleted meanwhile is
// refused with its message), 0 starts a new one. Returns the voucher number
// after a save, 0 when nothing was saved.
double MuhFisGir(SessionContext& ctx, double fisNo, QWidget* parent = nullptr);

} // namespace tornaly::accounting
