#pragma once
#include "workshop/attendance/CalismaKarti.h"

#include "controls/DegisiklikSorusu.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace tornaly {
struct SessionContext;
class TTarihEdit;
} // namespace tornaly

namespace tornaly::workshop {

// "Çalışma Kontrol Kartı": what one employee did on one day, by hand.
// Esc, "&Kapat", the close box and moving to another card ask "Girişleri
// Saklamak İstiyor musunuz?" while the card or the line being edited holds
// typed values that are not saved.
class TFormWorkControl : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    explicit TFormWorkControl(SessionContext& ctx, QWidget* parent = nullptr);

    void git(double kartNo);       // shows a card (0: none)
    void TarihAra();                // "&Tarih Ara" chose a date
    void PersonelAra();             // Enter in "&Personel Kod Ara"
    void YeniKart();
    void KartKaydet();
    void KartSil();
    void Onceki();
    void Sonraki();
    void PersonelSecClick();
    void SatirEkle();
    void SatirKaydet();
    void SatirSil();
    void BitBtn3Click();            // "Toplam Saatleri Hesapla"
    double kartNo() const { return m_kart.KONT_KART_NO; }
    bool degisti() const { return m_kartDegisti || m_satirDegisti; }

    TTarihEdit* EdTarihAra = nullptr;
    QLineEdit* EdPerAra = nullptr;
    QLabel* LblKartNo = nullptr;
    QLineEdit* EdPerKod = nullptr;
    QLabel* LblPerAdi = nullptr;
    QPushButton* BtnPersonelSec = nullptr;
    TTarihEdit* EdTarih = nullptr;
    QLabel* LblVerimli = nullptr;
    QLabel* LblCalis = nullptr;
    QLabel* LblSatilan = nullptr;
    QCheckBox* CbMola = nullptr;
    QTableWidget* GridSatir = nullptr;
    QComboBox* CmbIsTip = nullptr;
    QLineEdit* EdIsEmri = nullptr;
    QDoubleSpinBox* EdSatilan = nullptr;
    QTimeEdit* EdBas = nullptr;
    QTimeEdit* EdBit = nullptr;

protected:
    bool kapanisSorusu() override;

private:
    void degisiklikleriIzle();
    // The line editor's values over `s` (the line as read, or a new one).
    CalismaSatiri satirDegerleri(CalismaSatiri s) const;
    QWidget* kurBaslik();
    QWidget* kurSatirlar();
    QLayout* kurDugmeler();
    void ara(bool tarihten);
    void kartiGoster();
    void satiriSec();
    // Selects the line of that number after a reload (the grid may have
    // been sorted otherwise).
    void satiraGit(int siraNo);
    void kilitle(bool yeni);
    SessionContext& m_ctx;
    CalismaKarti m_kart;
    QList<CalismaSatiri> m_satirlar;
    bool m_yukleniyor = false;
    bool m_kartDegisti = false;
    bool m_satirDegisti = false;
    bool m_satilanDegisti = false; // the sold hours were typed, not only shown rounded
};

} // namespace tornaly::workshop
