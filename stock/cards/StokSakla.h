#pragma once
#include "context/SessionContext.h"
#include "controls/KartDiyalogu.h"
#include "stock/cards/StokKart.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tornaly {
class TTarihEdit;
}

namespace tornaly::stock {

class ResimKutusu;

// The stock card "Stok Kayıt": one STOK row with its shelves per warehouse,
// model links, equivalent codes, packaging and picture.
class TFormStokSakla : public tornaly::KartDiyalogu {
    Q_OBJECT
public:
    TFormStokSakla(SessionContext& ctx, StokKarti kart, QWidget* parent = nullptr);

    const StokKarti& kart() const { return m_kart; }
    // The part number as it stood when the card was saved; empty otherwise.
    QString donenParcaNo;

    QLineEdit* EditStokNo = nullptr;
    TTarihEdit* EditTarih = nullptr;
    QLineEdit* EditStokAdiTr = nullptr;
    QLineEdit* EditStokAdiIng = nullptr;
    QLineEdit* EditParcaNo = nullptr;
    QLineEdit* EditKdv = nullptr;
    QComboBox* CmbDoviz = nullptr;
    QComboBox* CmbPay = nullptr;
    QComboBox* CmbBirim = nullptr;
    QCheckBox* ChkPasif = nullptr;
    QCheckBox* ChkGaranti = nullptr;
    QCheckBox* ChkSeriTakip = nullptr; // shown for the configured company only
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIptal = nullptr;
    QTabWidget* PageControl1 = nullptr;

    QComboBox* CmbGrup = nullptr;
    QComboBox* CmbAltGrup = nullptr;
    QLineEdit* EditBarkod = nullptr;
    QComboBox* CmbBarkodTipi = nullptr;
    QPushButton* BtnKdvHaric = nullptr;
    QPushButton* BtnKurSec = nullptr;
    // Price boxes by column name (ALIS_FYT_TL, SAT_FYT_DOVIZ, ...).
    QHash<QString, QLineEdit*> fiyatKutulari;
    QHash<QString, QLabel*> hesapliKutular;

    QComboBox* CmbIskGrup = nullptr;
    QComboBox* CmbOrj = nullptr;
    QComboBox* CmbKaynak = nullptr;
    QLineEdit* EditMarka = nullptr;
    QPushButton* BtnMarkaSec = nullptr;
    QTableWidget* GridModel = nullptr;
    QTableWidget* GridDepo = nullptr;
    QTableWidget* GridMuadil = nullptr;
    QPushButton* BtnMuadilEkle = nullptr;
    QComboBox* CmbAmbalaj = nullptr;
    ResimKutusu* ImgResim = nullptr;
    QCheckBox* ChkSigdir = nullptr;
    QPushButton* BtnResimYukle = nullptr;
    QLabel* LblResimHata = nullptr;
    QSpinBox* SEEtiketSayisi = nullptr;
    QComboBox* CmbEtiketDepo = nullptr;
    // The ledger codes by column (MUH_S, ..., MUH_KDV_A: the VAT code set), read
    // only, each with its "Seç" button.
    QHash<QString, QLineEdit*> muhKodKutulari;
    QHash<QString, QPushButton*> muhKodDugmeleri;

public slots:
    void BtnKaydetClick();
    void BtnIptalClick();
    void BtnKdvHaricClick();
    void BtnKurSecClick();
    void BtnMarkaSecClick();
    void BtnMuadilEkleClick();
    void muadilSec(const QString& degisen = {});
    void modelDegisti(int r, int c);
    void BtnResimYukleClick();
    // "Barkod Etiket Bas": the card's labels in the chosen warehouse, previewed.
    void BtnEtiketBasClick();
    void EditBarkodExit();
    void CmbGrupChange();

protected:
    // Esc, "Kapat" and the close box alike: a card typed on is refused until
    // saved or cancelled; one left as opened closes.
    bool kapanisSorusu() override;
    // Delete in a ledger code empties it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* baslikKur();
    QWidget* detaySayfasi();
    struct DetayKutulari;
    DetayKutulari detayKutulari(QWidget* w);
    void grupDugmeleriniBagla(QPushButton* btnGrup, QPushButton* btnAltGrup);
    QGridLayout* detayIzgarasi(QWidget* w, const DetayKutulari& k);
    QGridLayout* fiyatIzgarasi(QWidget* w);
    void fiyatBirakildi(const QString& ad);
    QWidget* markaSayfasi();
    QWidget* depoSayfasi();
    QWidget* muadilSayfasi();
    QWidget* ambalajSayfasi();
    QWidget* resimSayfasi();
    QWidget* etiketSayfasi();
    QWidget* muhasebeSayfasi();
    void muhKodSec(const QString& kolon);
    void alanlariYukle();
    // Copies the boxes into the card; false (message shown) when a number does not parse.
    bool alanlariTopla();
    void fiyatlariGoster();
    void altGruplariDoldur(const QString& secili);
    void muadilleriOku();
    void modelleriOku();
    void resmiGoster();
    void ambalajGoster();

    SessionContext& m_ctx; // the session the card was opened with, not a copy: a picker reloads into it
    Db m_db;
    StokKarti m_kart;
    bool m_bitti = false;
    QList<QLabel*> m_ambalajEtiketleri;
    QList<QLabel*> m_donemBasi;
};

// Opens the card: a new one (kopyaYeni on, stokNo <= 0), a copy of stokNo
// (kopyaYeni on), or stokNo in edit. `parcaNo` gets the saved part number,
// empty on cancel.
void StokKartiAc(SessionContext& ctx, bool kopyaYeni, QString& parcaNo, double stokNo, QWidget* parent = nullptr);

} // namespace tornaly::stock
