#pragma once
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"
#include "invoicing/sales/Satis.h"

#include <QTime>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QTimeEdit;

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::invoicing {

class TDepoSeridi;

// "Satış": the parts counter's document editor for the eight kinds of sale.
class TFormSatisA : public BelgeFormu {
    Q_OBJECT
public:
    // The line grid's columns.
    enum Kolon {
        K_SIRANO, K_SAT_TIP, K_STOK_KODU, K_STOK_ADI, K_MIKTAR, K_FIYAT, K_KDV, K_KDV_DAHIL, K_ISK_ORAN, K_GER_TUT,
        K_DEPO_KODU, K_DOVIZ_KODU, K_FYT_DOVIZ, K_IRS_NO, K_FAT_NO, K_KOLON_SAYISI
    };

    // satisNo 0 opens a new document.
    TFormSatisA(SessionContext& ctx, double satisNo, QWidget* parent = nullptr);
    ~TFormSatisA() override;

    const Satis& satis() const { return m_satis; }
    bool duzenleniyor() const { return m_duzenleme; }
    // The lists beside the lines, searched as the search boxes do.
    void stokAra(const QString& metin, int mod); // 0 code, 1 name, 2 barcode
    void iscilikAra(const QString& metin);

    // The account picker ("Kurum Seç F5"); tests answer in its place.
    std::function<QString()> cariSecici;

public slots:
    void BtnSAKLAClick();
    void BtnvazClick();
    void SpeedBKRClick();
    void SpeedBtnODEClick();
    void odemePlaniAta(const QString& kod);
    void SpeedBCariDOVClick();
    void BitBtn6Click();
    void btnYuvarlaClick();
    void BitBtn3Click();
    void NakitOdemeClick();
    void PosOdemeClick();
    void CekSenetOdemeClick();
    void BtnIrsaliyeClick();
    void BtnTeklifClick();
    void BtnFATKESClick();
    void BtnSTKClick();
    void BtnSTKHRKClick();
    void cxButton1Click();
    // The current row of the stock or labour list, added as Enter on it adds it.
    void AlisEkle();
    void FrtEkle();
    void SatirSilClick();
    void MetinSatiriClick();
    void btnSipClick();
    void irsaliyeyifaturalastir(double irsaliyeNo);
    void FiyatlariGuncelleClick();
    void KurGuncelleClick();
    void TLyeSabitleClick();
    void DepoAtaClick();
    void KalemleriExceleAktarClick();
    void SevkCariSecClick();
    void BtnVadeClick();
    // F9: a barcode typed in the stock search is looked up at once; otherwise
    // the focus goes to the stock search.
    void F9Click();

protected:
    bool hucreDuzenlendi(int row, int col, const QString& text) override;

private:
    // "Cari Kodu" is typed as well as picked; either way the account is set by cariAta.
    void cariKoduYazilir();
    // A code typed into "Cari Kodu": taken as the picker's choice, or the refusal.
    QString cariKoduYazildi(const QString& kod);
    void cariAta(const QString& kod);
    QWidget* kurTipSecici();
    QWidget* kurBaslik();
    void kurBelgeAlanlari(QWidget* w, QGridLayout* g);
    void kurOdemeAlanlari(QWidget* w, QGridLayout* g);
    QWidget* kurStokMiktari(QWidget* w);
    void baslikBagla();
    QWidget* kurSatirlar();
    QWidget* kurToplamlar();
    QWidget* kurSayfalar();
    QWidget* kurStokSayfasi();
    void stokListesiniBagla(QComboBox* araMod);
    void satirBul(const QString& metin, QString SatisSatir::*alan);
    QWidget* kurIscilikSayfasi();
    QWidget* kurTahsilatSayfasi();
    QWidget* kurSevkSayfasi();
    QLayout* kurDugmeler();
    void satisAc(double satisNo);
    void basligiGoster();
    void basligiAl();
    // The head as the fields hold it now, read as basligiAl reads it.
    QVariantMap ekrandakiBaslik();
    void satirlariGoster();
    static const SatirKolonlari<SatisSatir>& kolonlar();
    bool hucreYazilir(const SatisSatir& l, int kolon) const;
    void toplamlariGoster();
    bool yuzdeyiAl();
    void satisTipiDegisti();
    void durumuGuncelle() override;
    void duzenlemeyeGec();
    // Into edit mode or out of it: a sale being edited asks before it is left.
    void duzenlemeyiAyarla(bool acik);
    void tahsilatlariGoster();
    void stokMikGoster(double stokNo);
    void muadilGoster();
    void sevkGoster();
    void fiyatSorusu(bool firmaDegisti);

    SessionContext& m_ctx;
    Db m_db;
    Satis m_satis;
    bool m_duzenleme = false;
    bool m_yukleniyor = false;
    QVariantMap m_gosterilenBaslik; // ekrandakiBaslik when opened or last saved
    bool m_kilitli = false;
    bool m_duzenSakli = false; // the lines grid has a stored layout ("Görünümü Sakla")
    bool m_tipBekliyor = false; // a new document before its kind is chosen
    QTime m_gosterilenSaat; // the time the header shows as read
    int m_odakListe = 0; // 1: the stock list had the focus last
    stock::SatirArama* m_stokArama = nullptr;
    stock::SatirArama* m_frtArama = nullptr;
    void AlisEkle(double stokNo);
    void FrtEkle(const QString& kod, const QString& model);
    int m_desenId = 0;   // the pre-printed design chosen
    QMenu* m_odemeMenu = nullptr;

public:
    QGroupBox* cxGbTip = nullptr;
    QList<QRadioButton*> cxRgTip;
    QPushButton* cxButton1 = nullptr;
    QLabel* LblSatisNo = nullptr;
    QLineEdit* EditCARIKOD = nullptr;
    QLabel* LblFirma = nullptr;
    QComboBox* cmbSatisTip = nullptr;
    QLineEdit* EditFATIRSNO = nullptr;
    QDateEdit* EditFATARIH = nullptr;
    QTimeEdit* EditSAAT = nullptr;
    QLineEdit* EditIRSNO = nullptr;
    QDateEdit* EditIRSTARIH = nullptr;
    QDateEdit* EditVADETRH = nullptr;
    QComboBox* cmbODEKOD = nullptr;
    QLabel* LblOdeme = nullptr;
    QLineEdit* EditDOVIZ = nullptr;
    QLineEdit* EditKUR = nullptr;
    QLineEdit* EditYUZDE = nullptr;
    QComboBox* cxDBComboBox1 = nullptr; // KDVTEV
    QComboBox* cxDBImageComboBox1 = nullptr; // EF_STATU, read-only
    QLineEdit* EditEF_GUID = nullptr;        // EF_GUID, read-only
    QComboBox* CmbPostaKutusu = nullptr;
    QLabel* lblAktarildi = nullptr;
    QTableWidget* GridSatir = nullptr;
    QLabel* LblBrut = nullptr;
    QLabel* LblIskonto = nullptr;
    QLabel* LblAra = nullptr;
    QLabel* LblKdv = nullptr;
    QLabel* LblTevkifat = nullptr;
    QLabel* LblNet = nullptr;
    QLabel* LblNetDvz = nullptr;
    QLineEdit* ce1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* EditARA = nullptr;
    QTableWidget* GridStok = nullptr;
    QLineEdit* EditBUL = nullptr;
    QComboBox* CmbBulMod = nullptr; // code or name search of the labour list
    QTableWidget* GridFrt = nullptr;
    QCheckBox* ChkAciklama = nullptr;
    QCheckBox* ChkGenel = nullptr;
    QTableWidget* QTahsilat = nullptr;
    QCheckBox* ChkENT_KOD = nullptr; // "Toplu Ent. Yapma"
    QCheckBox* ChkSTATU = nullptr;   // "Döküm Alındı"
    QLineEdit* EditAranan = nullptr; // "Aranan Stok Kodu" ("Aranan Stok Adı" beside it)
    QWidget* PanelStokMik = nullptr;
    QLabel* LblRezerv = nullptr;
    QLabel* LblStokMik = nullptr;
    QLabel* LblSatilabilir = nullptr;
    QLineEdit* EditSEVK_CARI = nullptr;
    QLabel* LblSevk = nullptr;
    QLineEdit* EditACIKLAMA = nullptr;
    QPushButton* BtnSAKLA = nullptr;
    QPushButton* Btnvaz = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* SpeedBKR = nullptr;
    QPushButton* SpeedBtnODE = nullptr;
    QPushButton* SpeedBCariDOV = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* btnYuvarla = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* btnSip = nullptr;
    QPushButton* BtnTeklif = nullptr;
    QPushButton* BtnIrsaliye = nullptr;
    QPushButton* BtnFATKES = nullptr;
    QPushButton* BtnFATKESMenu = nullptr; // the designs under "Fatura Kes", when there are any
    QPushButton* BtnSTK = nullptr;
    QPushButton* BtnSTKHRK = nullptr;
    QPushButton* BtnVade = nullptr;
    TDepoSeridi* GridDepo = nullptr;       // the current part per warehouse
    QCheckBox* ChkMuadil = nullptr;        // "Eski/Muadil K&odlar"
    QTableWidget* GridMuadil = nullptr;
    QPushButton* BtnParcaModel = nullptr;  // "Parça Model Listesi"
    // "Vade"'s discount-rate picker; tests answer in its place (-1: none chosen).
    std::function<int()> iskontoSecici;
};

// Open sale windows (at most three from the browser) and the sale shown last.
int SatisPencereSayisi();
double SonSatisNo();
void SetSonSatisNo(double no);

// Opens an existing sale non-modally (the account movements' "İlgili İşlem").
void SatisGoster(SessionContext& ctx, double satisNo, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
