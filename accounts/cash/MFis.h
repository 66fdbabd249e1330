#pragma once
#include "accounts/cash/MahsupFis.h"
#include "controls/BelgeFormu.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tornaly::accounts {

// "Mahsup Fişi Girişi": one cash or offset slip with its lines, held in the
// form until "&Sakla" writes everything in one transaction.
class TFormMFis : public BelgeFormu {
    Q_OBJECT
public:
    enum Kolon {
        K_SIRA_NO, K_TIP, K_KOD, K_ACIKLAMA1, K_ACIKLAMA2, K_MIKTAR, K_KDV, K_KDV_TUT, K_BORC, K_ALACAK, K_BORC_USD,
        K_ALACAK_USD, K_BORC_DVZ, K_ALACAK_DVZ, K_PARA_BAZ, K_DOVIZ_CINS, K_KUR_BAZ, K_KUR_DVZ, K_ISIN_TUTARI,
        K_VERGI_TUTARI, K_MUH_KARSI, K_FIS_NO, K_SAYI
    };

    TFormMFis(SessionContext& ctx, const MahsupFisi& fis, const QString& cariKod, const QString& cariAd,
              QWidget* parent = nullptr);

    const MahsupFisi& fis() const { return m_fis; }
    double sonuc = 0;

    // Appends a line of a kind (K, C, S, M, G, B, P); returns its row.
    int satirEkle(const QString& tip);
    // Writes a typed cell as the user would; false when refused.
    bool hucreYaz(int row, Kolon kolon, const QString& text);
    // A current account, cash box or walk-in customer code typed on its
    // line: looked up and filled as the picker fills it, or refused with a
    // message; emptied, it takes what the picker brought.
    bool koduYazildi(int row, const QString& yazilan);
    // The values a picker gives a line: code, name, and for some kinds the
    // account, currency, stock number, VAT, price or bank account.
    void kodSecildi(int row, const QString& kod, const QString& ad, const QString& muhKarsi = {},
                    const QString& doviz = {}, double stokNo = 0, const QString& bankaHesap = {});
    void satirSil(int row);
    // The pickers of a line's ledger code and of its currency or dollar rate.
    void muhKoduSec(int row);
    void kurSec(int row, bool usd);
    // "Şablon Ekle": one line per prepared receipt line.
    void sablonEkle();

    QLabel* LblTipi = nullptr;
    QLabel* LblSecilenCari = nullptr;
    QDateEdit* EditTarih = nullptr;
    QLabel* LblHrkNo = nullptr;
    QLabel* LblToplam = nullptr;
    QTableWidget* GridSatir = nullptr;
    QComboBox* CbSatirTipi = nullptr;
    QPushButton* BtnSatirEkle = nullptr;
    QPushButton* BtnSatirSil = nullptr;
    QPushButton* BtnKodSec = nullptr;
    QPushButton* BtnKdvEkle = nullptr;
    QPushButton* BtnSablon = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnMakbuz = nullptr;
    QPushButton* BtnSayfaAyari = nullptr;

public slots:
    void BtnSaklaClick();
    void BtnVazgecClick();
    void BtnMakbuzClick();
    void BtnSayfaAyariClick();
    void BtnKodSecClick();
    void BtnKdvEkleClick();
    void BtnSablonClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool hucreDuzenlendi(int row, int kolon, const QString& text) override;

private:
    void kurBaslik(const QString& cariKod, const QString& cariAd);
    void kurSatirlar();
    void kurDugmeler();
    // The line computation of a posted line (its amounts, tax, quantity).
    void satirHesapla(int row);
    void satirGoster(int row);
    void tumunuGoster();
    void toplamlariGoster();
    // Looks a typed code up for its line's kind and fills the line; the refusal, or none.
    QString koduBul(int row, const QString& kod);
    // A kind chosen from the list or by its letter ("K Kasa", "k"): false for
    // one the slip does not offer; another kind empties the code and name.
    bool tipYazildi(MahsupSatiri& s, const QString& text) const;
    // A key the kind or code cell takes itself; false: the grid's.
    bool satirTusu(int row, int kolon, const QKeyEvent& k);

    SessionContext& m_ctx;
    Db m_db;
    MahsupFisi m_fis;
    bool m_yeni = true;
};

// Opens a slip: a number above 0 changes it, otherwise a new slip of the
// kind takes its number. Returns the slip number after a save, 0 on cancel.
double MahsupFisiGir(SessionContext& ctx, const QString& tip, const QString& cariKod, const QString& cariAd,
                     double hrkNo, QWidget* parent = nullptr);

} // namespace tornaly::accounts
