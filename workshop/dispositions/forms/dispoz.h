#pragma once
#include "connection/DonPara.h"
#include "workshop/common/IsEmriBelgeFormu.h"
#include "workshop/dispositions/Dispoz.h"

#include <QDialog>
#include <QHash>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::workshop {


// "Müşteri Talimatları": the workshop finishes a work order's lines, adds
// labour from the labour cards, saves the totals, closes and reopens it.
class TFormDispoz : public IsEmriBelgeFormu {
    Q_OBJECT
public:
    explicit TFormDispoz(SessionContext& ctx, QWidget* parent = nullptr);

    // The columns of the parts grid and of the labour grid.
    enum ParcaKolonu {
        KP_SIRANO, KP_STOK_KOD_NO, KP_YEDEK_P_ADI, KP_STOK_MIKTAR, KP_VERILEN_MIKTAR, KP_STOK_FIYATI, KP_ISK_ORAN,
        KP_TUTAR, KP_KDV, KP_ISKLU_KDVLI_TUTAR, KP_ARIZA_KODU, KP_EXP, KP_PER_KOD, KP_ISLEM_ACIKLAMASI, KP_GRUP_DEGER,
    };
    enum IscilikKolonu {
        KI_SIRANO, KI_ARIZA_KODU, KI_ARIZA_ADI, KI_SURE, KI_QTY, KI_ISCILIK_B_FIYATI, KI_TOPLAM, KI_ISK_ORAN, KI_KDV,
        KI_ISKLU_KDVLI_TUTAR, KI_ONARAN_KISI, KI_PERSONEL_ADI, KI_A_T, KI_EXP, KI_ARIZA,
    };

    DispozBelgesi Belge;
    bool edit_mod = false;

    void isemriniac(const QString& isEmriNo);
    void isemridurum();
    void kolonayarla();
    void editmodayarla(bool on);

    QLineEdit* Edit2 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* LabelFat = nullptr;
    QLabel* LblBaslik = nullptr;
    QLabel* LblToplam = nullptr;
    QLabel* LblTip = nullptr;        // the work order's type: letter, ":" and name
    QLabel* LblMerkezRafi = nullptr; // the current part's shelf in the main warehouse
    QTableWidget* GridParca = nullptr;
    QTableWidget* GridIscilik = nullptr;
    QLineEdit* EditFRT = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTableWidget* GridFrt = nullptr;
    QCheckBox* cbKmReset = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn15 = nullptr;
    QPushButton* btnIsemriKapat = nullptr;
    QPushButton* btnIsemriAc = nullptr;
    QPushButton* BtnFaturaKes = nullptr;
    QPushButton* btnFiyatGuncelle = nullptr;
    QPushButton* BtnFiyatSabitle = nullptr;
    QPushButton* BtnDisKatalog = nullptr;
    QPushButton* BtnParcayaIscilikAta = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QAction* Yazdr1 = nullptr;
    QPushButton* BitBtn10 = nullptr;
    QPushButton* BtnKapanisForm = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QCheckBox* cbKdvfyt = nullptr;
    QPushButton* BitBtn19 = nullptr;           // "Aracın Geçmişi"
    QPushButton* btnFoto = nullptr;            // "Resim/Döküman Ekle"
    QPushButton* btnMusteriSikayet = nullptr;  // "Müş.Şikayeti/K.Notu Gör"
    QGroupBox* PnlNotlar = nullptr;
    QPushButton* BtnParcalaraIscilikSec = nullptr; // "Parçalara İşçilik Seç"
    QPushButton* BtnIscilikKarti = nullptr;        // "İşçilik Kartı"
    class TeknikKampanyaPaneli* PnlTeknikKampanya = nullptr;
    QGroupBox* PnlIscilikDetay = nullptr;          // "Seçili İşçilik Detayı"
    QLabel* LblOncIscilik = nullptr;
    QLabel* LblIscilikNotlari = nullptr;
    QAction* ParcayaIscilikSec1 = nullptr;
    QAction* ParcalaraIscilikSec1 = nullptr;
    QAction* IscilikParcaSec1 = nullptr;
    QAction* BarkodlaAra1 = nullptr;
    QAction* IscilikKoduGir1 = nullptr;
    QAction* IscilikAdiGir1 = nullptr;
    QAction* ParcaListesineOdaklan1 = nullptr;
    QAction* ParcayaIscilikAta1 = nullptr;
    QAction* ParcaIscilikAtamaSil1 = nullptr;
    QPlainTextEdit* MemoSerOzel = nullptr;  // the vehicle's service note (SERNOT)
    QLineEdit* EdTeklifNo = nullptr;        // "Teklif No": the quote taken over
    QPushButton* BtnTeklifAktar = nullptr;  // "Teklif Aktar"
    QPushButton* BtnEksperdenAktar = nullptr; // "Eksperden Aktar"
    QPushButton* BtnParcaDegisim = nullptr;       // "Parça Değişim Formu"
    QPushButton* BtnParcaDegisimTasarim = nullptr; // "Parça Değişim Formu Tasarımı"
    QLabel* LblGrnTalep = nullptr;          // "Grn.Talep:" and the work order's claims
    QPushButton* BtnGrnTalep = nullptr;     // "Grn.Talep Hazırla/Gör"

public slots:
    void Edit2KeyPress();
    void BitBtn6Click();
    void BtnSaklaClick();
    void BitBtn1Click();
    void BitBtn15Click();
    void btnIsemriKapatClick();
    void btnIsemriAcClick();
    void btnFiyatGuncelleClick();
    void BtnFiyatSabitleClick();
    void BtnDisKatalogClick();
    void YedekParcaClick();
    void EditFRTKeyPress();
    void Edit1KeyPress();
    void FRTEkle();
    void ParcayaIscilikAta1Click();
    void ParcaIscilikAtamaSil1Click();
    void BitBtn7Click();
    void BitBtn10Click();
    void BtnKapanisFormClick();
    void BitBtn2Click();
    // The actual-time column's picker: the attendance readings of the work
    // order for the current labour line. The column is kept hidden, as is
    // everything bound to it.
    void FiiliSureSec();
    void ParcayaIscilikSec1Click();
    void ParcalaraIscilikSec1Click();
    void IscilikParcaSec1Click();
    void BtnIscilikKartiClick();
    void BarkodlaAra1Click();
    void BtnTeklifAktarClick();
    void BtnEksperdenAktarClick();
    void BtnParcaDegisimClick();
    void BtnGrnTalepClick();
    // The personnel picker for the labour line's mechanic.
    void UstaSec(int row);
    // The personnel picker for a parts line's person (PER_KOD).
    void ParcaPersonelSec(int row);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Edited lines keep the window (the refusal); then a changed service
    // note is asked about and kept or dropped, on every way out alike.
    bool kapanisSorusu() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // A typed cell of either grid goes to its line by the column's field.
    bool hucreDuzenlendi(QTableWidget* grid, int row, int kolon, const QString& text) override;

private:
    void kurKomutlar();
    // The labour search's own fill; answers the number of operations found.
    int iscilikListele(bool kod, const QString& metin);
    void goster();
    void parcaDuzenlendi(int row, const QString& alan, const QString& text);
    void iscilikDuzenlendi(int row, const QString& alan, const QString& text);
    // A key typed in the "Exp/R." cell of either grid: "E" (and, on a labour
    // line, "R") is taken; any other character leaves the cell blank, with a
    // beep. False for keys it leaves alone.
    bool expTusu(QTableWidget* grid, const QKeyEvent* k);
    // A work order left to the configured company's reopening page is loaded
    // again once that page has reopened it.
    void sayfadaAcildiysaYenile();
    bool m_sayfadaAciliyor = false;
    // The personnel list in pick mode; a chosen person joins the names shown.
    TDonPara personelSec();
    QWidget* kurNotPaneli();
    QWidget* kurServisNotu();
    QWidget* kurTeklifVeGaranti();
    // The service note: a changed note is kept (`sor`: after the question,
    // No drops the change) before another work order is loaded or the form closes.
    void serNotuBirak(bool sor);
    void claimlariGoster();
    QWidget* kurIscilikDetayi();
    void kurIscilikKomutlari();
    void iscilikDetayiGoster();
    // Opens the fault-code-by-part picker for a part with several labour codes.
    QString parcayaGoreAriza(const QString& parcaKodu);
    void iscilikEklendi(int idx);
    QVariantMap panelNotlari() const;
    bool notlarDegisti() const;
    void notlariAl();
    // The panel's "Sakla" (and "Kapat" answered Yes): the notes are written at once.
    void notlariYaz();
    // The panel's notes written or dropped: edit mode entered by them alone ends.
    void notlarBirakildi();
    void notPaneliGoster();
    // The panel's fields from the work order loaded: typed in while it is open.
    void notPaneliniDoldur();
    // A field of the panel typed in: the work order is being edited.
    void notDuzenlendi();
    bool m_yalnizNotlar = false; // edit mode entered by typing in the notes panel alone
    QHash<QString, QLineEdit*> m_notAlanlari;
    QHash<QString, QComboBox*> m_notSecimleri;
    SessionContext& m_ctx;
    Db m_db;
    QList<QVariantMap> m_frt;
    stock::SatirArama* m_iscArama = nullptr;
    bool ustaKolonu(int kolon) const;
    QHash<QString, QString> m_personel; // mechanic code -> name
    QString m_serNot;     // the note as loaded
    QString m_serNotSase; // the chassis it belongs to
    SatirKolonlari<QVariantMap> m_parcaKolonlari;
    SatirKolonlari<QVariantMap> m_iscilikKolonlari;
};

// Opens the dispositions of a work order modally.
void DispozGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);

} // namespace tornaly::workshop
