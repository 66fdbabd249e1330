#pragma once
#include "workshop/common/IsEmriBelgeFormu.h"
#include "settings/GridLayout.h"
#include "workshop/partsissue/IsDetay.h"

#include <QDialog>
#include <QHash>
#include <QMap>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QToolButton;

namespace tornaly {
class IsIzleyici;
}

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::workshop {


// "Yedek Parça Teslim": the parts counter issues parts to a work order and
// takes returns.
class TFormIsDetay : public IsEmriBelgeFormu {
    Q_OBJECT
public:
    explicit TFormIsDetay(SessionContext& ctx, QWidget* parent = nullptr);

    // The columns of the lines grid.
    enum Kolon {
        K_SIRANO, K_STOK_KOD_NO, K_YEDEK_P_ADI, K_STOK_FIYATI, K_ISK_ORAN, K_DEPO_KODU, K_STOK_MIKTAR,
        K_TESLIM_MIKTAR, K_VERILEN_MIKTAR, K_KALAN, K_TUTAR, K_ISKLU_TUT, K_KDV, K_ISKLU_KDVLI_TUTAR, K_EXP,
        K_FYT_DOVIZ, K_DOVIZ_KODU, K_TL_KURDEGER, K_TESLIM_TRH, K_ISLEM_ACIKLAMASI, K_PER_KOD, K_SERINO,
    };

    IsDetayBelgesi Belge;
    void isemriypac(const QString& isEmriNo);

    QLineEdit* EdAra = nullptr;
    QPushButton* BtnIsEmriSec = nullptr;
    QLabel* LblBaslik = nullptr;
    QLabel* LblDurum = nullptr;
    QLabel* LblToplam = nullptr;
    QLineEdit* EdStokAra = nullptr;
    QLabel* LblAramaMod = nullptr;
    QTableWidget* GridStok = nullptr;
    QTableWidget* GridParca = nullptr;
    QPushButton* BtnSikayetGoster = nullptr;   // "M.Şikayeti Göster"
    QWidget* PanelSikayet = nullptr;           // the customer's ten requests
    QPushButton* BtnTeslimAlanSec = nullptr;   // parts receiver YP_TESLIM_ALAN
    QPushButton* BtnTeslimEdenSec = nullptr;   // parts issuer YPTESLIMEDEN
    QLabel* LblTeslimAlan = nullptr;
    QLabel* LblTeslimEden = nullptr;
    QPushButton* BtnIsEmriIslemleri = nullptr; // "İş Emiri İşlemleri"
    QAction* ActIsEmriAcma = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnIscilikSec = nullptr;
    QPushButton* BtnPaketSec = nullptr;
    QPushButton* BtnFiyatGuncelle = nullptr;
    QPushButton* BtnFiyatSabitle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnStokKarti = nullptr;
    QPushButton* BtnStokHareket = nullptr;
    QPushButton* BtnIsEmriKapama = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnSeriNo = nullptr;
    QPushButton* BtnYeniStokKarti = nullptr;
    QPushButton* BtnYPGarKontrol = nullptr;
    QPushButton* BtnAracGecmisi = nullptr;
    QPushButton* BtnSms = nullptr; // "Sms &Gönder" to the work order's customer
    QPushButton* BtnSipeAktar = nullptr;
    QPushButton* BtnEksperdenAktar = nullptr;
    QPushButton* BtnTekliftenAktar = nullptr;   // "Tekliften Aktar"
    QPushButton* BtnDosyadanAktar = nullptr;    // "Dosyadan Aktar": a terminal's text file
    QPushButton* BtnMobilAktar = nullptr;       // "Mobil Terminalden Aktar": the terminal's database file
    QTableWidget* GridDepoMik = nullptr;        // quantities per warehouse and "Top.Mik"
    QAction* ActKapat = nullptr;                // "Kapat  Alt+F4"
    QPushButton* BtnParcaModel = nullptr;       // "Parca-Model List. [F11]": the models the stock row's part fits
    QAction* ActParcaModel = nullptr;
    QToolButton* BtnYazdir = nullptr;           // "&Yazdır": every line; its drop-down, the receipts
    QAction* ActYazdir = nullptr;               // "Yazdır" F8: the last delivery
    QAction* ActTeslimAlanSec = nullptr;        // "Teslim Alan Seç": as the receiver's picker
    QAction* ActDegistir = nullptr;             // "Değiştir" F3: as "&Düzenle"
    QAction* ActVazgec = nullptr;               // "Vazgeç" F12: as the button
    QAction* ActSakla = nullptr;                // "Sakla" F2: the save, as "&Kaydet"
    QAction* ActKodaGore = nullptr;
    QAction* ActAdaGore = nullptr;
    QAction* ActBarkodaGore = nullptr;
    QAction* ActMerkez = nullptr;
    QAction* ActMerkezOlmayan = nullptr;
    QAction* ActTumStoklar = nullptr;
    QCheckBox* ChkMuadil = nullptr;             // "Eski/Muadil K&odlar"
    QTableWidget* GridMuadil = nullptr;         // the stock row's old and equivalent codes
    QAction* ActGorunumSakla = nullptr;
    QAction* ActStokKarti = nullptr;            // "Stok Kartı" F6
    QAction* ActStokHareket = nullptr;          // "Stok Hareket" Ctrl+H
    QAction* ActSiparisOnerisi = nullptr;       // "Sipariş Önerisi" F7         // "Görünümü Sakla": the lines grid's layout
    QWidget* PanelSorun = nullptr;
    QPlainTextEdit* MemoSorun = nullptr;

public slots:
    void EdAraKeyPress();
    void BtnIsEmriSecClick();
    void EdStokAraKeyPress();
    void GridStokDblClick(bool tarama = false);
    void BtnDuzenleClick();
    void BtnKaydetClick();
    void BtnVazgecClick();
    void BtnIscilikSecClick();
    void BtnPaketSecClick();
    void BtnFiyatGuncelleClick();
    void BtnFiyatSabitleClick();
    void BtnSilClick();
    void BtnStokKartiClick();
    void BtnSeriNoClick();
    void BtnYeniStokKartiClick();
    void BtnStokHareketClick();
    void BtnIsEmriKapamaClick();
    void IsEmriAcmaClick();
    void SikayetGosterClick();
    void TeslimKisiSec(const QString& kolon);
    void setAramaModu(int mod);
    void setMerkezFiltresi(QChar filtre);
    void BtnTekliftenAktarClick();
    void BtnDosyadanAktarClick();
    void BtnMobilAktarClick();
    void BtnAracGecmisiClick();

protected:
    // The delivery's state decides: lines being edited are unsaved work.
    bool kapanisSorusu() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // A typed cell goes to its line by the column's field.
    bool hucreDuzenlendi(QTableWidget* grid, int row, int kolon, const QString& text) override;

private:
    void kurKomutlar();
    void kurParcaGridi(QSplitter* split);
    void kurStokAlani(QSplitter* split);
    QWidget* kurSorunPaneli();
    void kurStokArama();
    void kurTuslar();
    void goster();
    void modAyarla();
    QWidget* kurTeslimSatiri();
    QWidget* kurBaslikPaneli();
    void baslikGoster();
    QWidget* kurSikayetPaneli();
    QWidget* kurDepoMiktarlari();
    QWidget* kurMuadilPaneli();
    void muadilGoster();
    void muadilKoduAra();
    void kurAramaMenusu();
    void depoMiktarGoster();
    void sayimAktar(const SayimTablolari& okunan);
    std::optional<bool> terminaldenOku(const std::function<bool(const Db&, IsIzleyici&)>& okuyucu);
    void teslimYazdir(bool tumu);
    void satirDuzenlendi(int row, const QString& alan, const QString& text);
    double odakStokNo() const;
    SessionContext& m_ctx;
    Db m_db;
    QList<QVariantMap> m_stok;
    stock::SatirArama* m_stokArama = nullptr;
    void stoklariGoster(int mod, const QString& metin);
    QChar m_merkez = u'T';
    QStringList m_depoAdlari; // the warehouses in table order, "name DK:code"
    QStringList m_depoKodlari;
    QList<GridColumnLayout> m_satirDuzeni; // the kept layout of the lines grid
    QMap<QString, QLineEdit*> m_baslikAlanlari; // the header's fields by column
    double m_paketKodu = -1;                    // the chassis's technical-campaign package
    QHash<QString, QString> m_personelAdlari;   // the personnel list, code -> name
    SatirKolonlari<QVariantMap> m_kolonlar;
};

// Opens the parts issue for a work order (modal), or empty (modeless) when no
// number is given. "Yetkiniz yok" for users whose stock right is H.
// "Stoktaki Parti/Seri Nolar" (the stock's picker): the chosen batch or
// serial number of the part, empty on "&Çıkış".
QString PartiSeriNoSec(SessionContext& ctx, const QString& isEmriNo, double stokNo, QWidget* parent = nullptr);

void YPTeslimAc(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);

} // namespace tornaly::workshop
