#pragma once
#include <optional>
#include "controls/BelgeFormu.h"
#include "invoicing/workorder/IEFatura.h"

#include <QDialog>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QDateEdit;
class QComboBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QPlainTextEdit;
class QCheckBox;
class QToolButton;
class QMenu;
class QGroupBox;

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// The work-order invoice: one invoice at a time, lines kept in memory until
// "&Sakla" posts the whole invoice in one transaction.
class TFormIEFatura : public BelgeFormu {
    Q_OBJECT
public:
    TFormIEFatura(SessionContext& ctx, QWidget* parent = nullptr);

    // Form state by its own names.
    int FAT_TUR = 0;
    int SONRAKI_FAT = -1;
    QString ieno, ieDurum;
    int ieFYili = 0;
    double SATISNOSU = -1;
    bool yenikayit = false;
    int popuptag = 0; // the KOORFAT design chosen from the drop-down of "Fa&tura Kes"

    const IEFatura& fatura() const { return m_fatura; }
    IEFatura& fatura() { return m_fatura; }
    // Opens a stored invoice (browse mode).
    void faturaAc(double satisNo);
    // Starts a new invoice of the kind index; false when cancelled or not allowed.
    bool yeniFatura(int turIndex);
    // Builds the invoice from a work order (F4 / Enter in Edit1 / the dispositions).
    bool isEmrindenOlustur(const QString& isEmriNo, int fyili);
    // The show step of IsEmriFaturaKes: an existing I invoice is opened, else asked for.
    void isEmriIcinAc();
    void tabloyuDoldur();
    // Opened from a list, which names the invoice: "&Eski Fatura" picks no other.
    void eskiFaturaGizle();

public:
    QPushButton* BtnMusteriArama = nullptr;

public slots:
    void BtnSAKLAClick();
    void BtnIptalClick();
    void BtnNetHesapClick();
    // "&Fiyatlari Güncelle": the part lines' prices from their stock cards.
    void BitBtn3Click();
    // "Satırı Sil" (Ctrl+Delete): the current line.
    void SatirSilClick();
    // "Müşteri Şikayeti Göster" / its "Kapat": the work order's complaints panel.
    void SikayetGosterClick();
    void SmsGonderClick();
    void IsEmriKapamaClick();
    // "S&eç": EK1 from the ready texts.
    void EK1SecClick();
    // Grid pop-up "Stok Kartı" on a part line.
    void StokKartiClick();
    // F3: a new invoice, the cursor in the work-order number.
    void YeniIsemriFaturaClick();
    void BtnYuvarlaClick();
    void BtnSatirIskClick();
    // "Cari Karttan Isk% Güncelle": the account card's discounts onto the lines.
    void BtnCariIskClick();
    // "&Garanti Talep Ekle": a warranty claim's lines onto a warranty invoice.
    void ClaimEkleClick();
    void SpeedBKRClick();
    // Why the account cannot be changed now (empty: it can), and the change itself.
    QString cariDegisemezse() const;
    void cariAta(const QString& kod);
    // A code typed into the account field: taken as the picker's choice, or the refusal.
    QString cariKoduYazildi(const QString& kod);
    void SpeedButton1Click();
    void Edit1Enter();
    void NakitOdemeClick();
    void BankaOdemeClick();
    void CekSenetOdemeClick();
    // "Ö&deme Sekli": the payment the plan's type names (cash, card, cheque), else the menu.
    void BtnOdemeClick();
    // "Ödeme Planı": the plan and its type into the header (edit mode).
    void SpeedOdePlanClick();
    void OncekiKayitClick();
    void SonrakiKayitClick();
    void BitBtnEskiClick();
    void KurDegeriSecClick();
    void carieditClick();
    void CariHareketlerClick();
    void BtnMusteriAramaClick();
    void BtnEditClick();
    // Printing: pre-printed invoice with the chosen design (popuptag), A4, dispositions.
    void BtnFATKESClick();
    void btnFatA4Click();
    void BtnDispozisyonClick();

protected:
    bool hucreDuzenlendi(int row, int kolon, const QString& text) override;
    bool kapanisSorusu() override;

private:
    // Which cells of a line take typing, by the line's kind and the user's rights.
    bool hucreYazilir(const IEFatSatir& s, int kolon) const;
    // The window's parts, top to bottom.
    QWidget* kurBaslikPaneli();
    QWidget* kurFaturaBasligi();
    QWidget* kurBakiye();
    void kurSatirlar();
    QWidget* kurToplamlar();
    QLayout* kurAraclar();
    void kurKomutlar(QHBoxLayout* komutlar, QHBoxLayout* komutlar2);
    void kurOdemeMenusu();
    void kurTasarimMenusu();
    void kurBaglantilar();
    QWidget* kurEkBilgiler();
    QWidget* kurSikayetPaneli();
    void kurMenuler();
    void postaKutulariniDoldur();
    void cariMesaji();
    void basligiGoster();
    void basligiAl();
    // The invoice date or the due date left: the due date as the save sets it.
    void tarihtenCikildi();
    void toplamGoster();
    void bakiyeGoster();
    void durumuGuncelle() override;
    // Into edit mode or out of it: an invoice being edited asks before it is left.
    void duzenle(bool acik);
    // The kit's keys, the window's own F3 for a new invoice among them.
    void kurTuslar();
    // "Kod" and "Ad" above the lines: Enter moves to the first line whose code
    // (name) starts with the text, case folded the Turkish way.
    void satirAramaKur(QBoxLayout* satir);
    void satirBul(bool kodla);

    SessionContext& m_ctx;
    IEFatura m_fatura;
    // A saved invoice as "Değiştir" opened it for change: left untouched,
    // it leaves nothing unsaved.
    std::optional<IEFatura> m_acilisKopyasi;
    bool m_yukleniyor = false;

    QLineEdit *Edit1, *EditFatNo, *EditCariKod, *EditCariAd, *EditDoviz, *EditKur, *EditOdemeSekli, *EditIsEmri;
    QLineEdit *EditYuvarla, *EditIskonto, *EditOdeKod;
    QLineEdit *EditKOD = nullptr, *EditAD = nullptr;
    QMenu* m_odemeMenu = nullptr;
    QDateEdit *EditTarih, *EditVade;
    QComboBox *cbKDVTEV;
    QLabel *LabelTur, *LabelBakiye, *LabelBakiyeBaslik;
    QTableWidget* cxGrid1;
    QLabel *lblBrut, *lblIndirim, *lblToplam, *lblKdv, *lblTevkifat, *lblNet, *lblParca, *lblIscilik, *lblGaranti;
    QLabel *lblIndTop, *lblTevsiz, *lblUcret, *lblTevsizDvz; // worked out from the totals (IEFatura::hesapli)
    QToolButton* BtnFATKES;
    QPushButton *btnFatA4, *BtnDispozisyon;
    QCheckBox *chcboxdvz, *cbplaka, *cbEk;
    QPushButton *BtnCariIsk = nullptr, *ClaimEkle = nullptr;
    QPushButton *BtnSAKLA, *BtnIptal, *BtnNetHesap, *BtnYuvarla, *BtnSatirIsk, *SpeedBKR, *SpeedButton1, *BtnOdeme,
        *BtnEdit, *BtnKapat, *SpeedOdePlan, *BtnOnceki, *BtnSonraki, *BitBtnEski, *SpeedKur, *cariedit,
        *BtnCariHareketler, *BitBtn3;
    QComboBox* cbPostaKutusu = nullptr;
    QLineEdit *EditPerKod = nullptr, *EditGarantiBelgeNo = nullptr, *EditEK1 = nullptr;
    QLabel* LabelEfStatu = nullptr;
    QCheckBox *cbEntKod = nullptr, *cbStatu = nullptr;
    QPushButton *BtnEK1Sec = nullptr, *BtnSikayet = nullptr, *BtnCariHesapIslemleri = nullptr;
    QAction* CariSec1 = nullptr;             // F5 "Cari Seç": while editing only
    QAction* Degistir1 = nullptr;            // F7 "Degistir": while browsing only
    QPushButton* BtnSms = nullptr;           // "Sms &Gönder" to the invoice's account
    QPushButton* BtnIsEmriKapama = nullptr;  // "&İş Emri Kapama": the dispositions of the invoice's work order
    QGroupBox* PanelSikayet = nullptr;
    QLabel* LabelSikayet = nullptr;
};

// Opens the invoice form on a stored invoice (mode 0 or 2) or a new one
// (mode 1 with -1), modeless.
void IEFaturaGoster(SessionContext& ctx, int mode, double satisNo, QWidget* parent = nullptr);
// The dispositions' "İş Emri Fatura": the invoice of the work order, modal.
void IsEmriFaturaKes(SessionContext& ctx, const QString& isEmriNo, const QString& kapandi, int fyili,
                     QWidget* parent = nullptr);

} // namespace tornaly::invoicing
