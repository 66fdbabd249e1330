#pragma once
#include "controls/BelgeFormu.h"
#include "invoicing/purchases/Alis.h"

#include <QDialog>
#include <QVariantMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace tornaly {
struct SessionContext;
class TTarihEdit;
} // namespace tornaly

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::invoicing {

class TDepoSeridi;

// "Alış Kayıt": one purchase document, its lines kept in memory until
// "&Kaydet" posts the whole document in one transaction. Modeless; several
// may be open at once.
class TFormAlisA : public BelgeFormu {
    Q_OBJECT
public:
    // The line grid's columns.
    enum Kolon {
        K_SIRANO, K_SAT_TIP, K_STOK_KODU, K_STOK_ADI, K_MIKTAR, K_FIYAT_TL, K_KDV, K_KDV_DAHIL, K_ISK_ORAN, K_MASRAF_TL,
        K_DOVIZ_KODU, K_FIYAT_DOVIZ, K_TL_KURDEGER, K_DEPO_KODU, K_ISKLU_TUTAR, K_GER_TUT, K_IRS_NO, K_IRS_SIRA, K_FAT_NO,
        K_ISK_FIYAT, K_FIYAT_USD, K_SIP_NO, K_SIP_SIRA, K_SERINO
    };

    TFormAlisA(SessionContext& ctx, QWidget* parent = nullptr);
    ~TFormAlisA() override;

    // -1 when opened from the current-account movements, 0 otherwise.
    int EditMode = 0;

    // Opens a stored document, or a new one of the type number (1..6) when
    // the number is 0 or unknown.
    void belgeAc(double alisNo, int tipNo = 1);
    const AlisBelge& belge() const { return m_belge; }
    AlisBelge& belge() { return m_belge; }
    // The supplier chosen ("Cari Seç F5" without the picker); the lines not
    // saved are dropped unless `satirlariBirak` is false (a code typed).
    void cariAta(const QString& cariKod, bool satirlariBirak = true);
    // Adds a part from a stock card (the stock list's Enter).
    void stokEkle(double stokNo);
    bool kilitli() const { return m_kilitli; }
    bool merkezYetkisi() const { return m_merkezYetkisi; }
    void goster();

    QLineEdit *EditCARIKOD, *EditFATIRSNO, *EditIRS_NO, *EditYUZDE, *EditMASRAF, *EditDOVIZ, *EditKUR, *EditODE_KOD,
        *EditPER_KOD, *EditYuvarla, *EditAranan, *EditArananIscilik, *EditACIKLAMA, *EditBulKod, *EditBulAd;
    TTarihEdit *EditFATARIH, *EditIRSTARIH, *EditVADETRH;
    QComboBox* cbKDVTEV;
    QButtonGroup* RGTIP;
    QCheckBox *cbENT_KOD, *cbGenelIscilik, *cbAciklamaEkle;
    QLabel *LabelFirma, *LabelVDVN, *LabelSaat, *LabelEfStatu, *LabelFisNo, *LabelAciklamalar;
    QLabel *lblBrut, *lblIskonto, *lblAraToplam, *lblKdv, *lblTevkifat, *lblNet, *lblNetDvz, *lblKalem, *lblMiktar;
    QTableWidget *cxGrid1, *GridStok, *GridIscilik;
    QTabWidget* Sayfalar;
    QPushButton *BtnSakla, *BtnIptal, *BtnKapat, *BtnSiP, *BtnIrsaliye, *BtnNetHesap, *BtnYuvarla, *BtnDagit,
        *BtnOdeme, *BtnFiyat, *BtnStokBilg, *BtnSirala, *BtnStokKarti, *BtnStokHrk, *BtnYeniStok, *BtnYeniIscilik,
        *BtnSatirSil, *SpeedCari, *SpeedOdePlan, *SpeedKur, *BtnStokAra, *BtnIscilikAra, *BtnMerkez;
    // "Arama Şekli" of the stock and of the labour list: the search modes' menus.
    QPushButton *BtnStokAramaSekli, *BtnIscilikAramaSekli;
    QMenu* PopupOdeme = nullptr;
    // The supplier's delivery and acceptance numbers, for the configured company only.
    QGroupBox* PanelTedarikci = nullptr;
    QLineEdit* EditMBEL_NO = nullptr;
    QLineEdit* EditMBEL_NO_OK = nullptr;
    TDepoSeridi* GridDepo = nullptr; // the current part per warehouse

public slots:
    void BtnSaklaClick();
    void BtnIptalClick();
    void BtnIrsaliyeClick();
    void BtnSiPClick();
    void BtnNetHesapClick();
    void BtnYuvarlaClick();
    void BtnDagitClick();
    void BtnOdemeClick();
    void NakitOdemeClick();
    void BankaOdemeClick();
    void CekSenetClick();
    void FiyatlariGuncelleClick();
    void StokBilgGuncelleClick();
    void SiralaClick();
    void StokKartiClick();
    void StokHrkClick();
    std::pair<double, QString> komutStogu() const;
    void YeniStokClick();
    void YeniIscilikClick();
    void SatirSilClick();
    void SpeedCariClick();
    void SpeedOdePlanClick();
    void KurDegeriSecClick();
    void StokAraClick();
    void StokListesiSecildi();
    void IscilikAraClick();
    void IscilikSecildi(const QVariantMap& satir);
    // "Seçilen Satırdaki Depoyu Tüm Satırlara Ata".
    void DepoAta();
    // F9: a barcode typed in the stock search is looked up at once; otherwise
    // the focus goes to the stock search.
    void F9Click();
    // "Merkez Kaynaklıları Göster": the distributor's authorisation for this
    // document; granted, it stands until the form closes.
    void MerkezKaynakliClick();

protected:
    bool hucreDuzenlendi(int row, int kolon, const QString& text) override;

private:
    // "Cari Kod" is typed as well as picked; either way the supplier is set by cariAta.
    void cariKoduYazilir();
    // A code typed into "Cari Kodu": taken as the supplier, keeping the lines, or the refusal.
    QString cariKoduYazildi(const QString& kod);
    QWidget* kurBaslik();
    QWidget* kurAlisTipi(QWidget* kutu);
    void kurBaslikAlanlari(QWidget* kutu);
    void baslikDiz(QWidget* kutu, QGridLayout* g);
    QWidget* kurTedarikciPaneli(QWidget* kutu);
    void baslikBagla();
    QWidget* kurSayfalar();
    QWidget* kurSatirlar();
    QWidget* kurToplamlar();
    QLayout* kurDugmeler();
    void basligiGoster();
    void basligiAl();
    // The head as basligiAl() would read it from the fields now.
    QVariantMap ekrandakiBaslik();
    void satirlariGoster();
    static const SatirKolonlari<AlisSatir>& kolonlar();
    void toplamGoster();
    void tipDegisti(int tipNo);
    void kilitDurumu();
    void toplamHesapla();
    int seciliSatir() const;
    // "Aranan Stok Kodu" / "Aranan Stok Adı": the first line whose code or name holds the text.
    void satirBul(bool kodla);

    SessionContext& m_ctx;
    AlisBelge m_belge;
    // The stored document's head as shown when it was opened or last saved.
    QVariantMap m_gosterilenBaslik;
    bool m_yukleniyor = false;
    bool m_kilitli = false;
    bool m_stokListesiSonOdak = false; // the stock list, not the lines, had the focus last
    bool m_duzenSakli = false; // the lines grid has a stored layout ("Görünümü Sakla")
    bool m_merkezYetkisi = false;
    stock::SatirArama* m_stokArama = nullptr;
    stock::SatirArama* m_iscilikArama = nullptr;
};

// Opens a purchase window on a document (modeless, owned by the application).
void AlisAc(SessionContext& ctx, int mode, double alisNo, QWidget* parent = nullptr);
// Windows open now; a fourth one is refused by the browser.
int AlisPencereSayisi();

} // namespace tornaly::invoicing
