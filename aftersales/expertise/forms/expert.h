#pragma once
#include "aftersales/expertise/Expert.h"
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QAction;

namespace tornaly {
class BoundQueryModel;
}
namespace tornaly::stock {
class TDepoSeridi;
}

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::aftersales {

// "Hasar/Expertiz Bilgileri": one insurance expertise file of a work order
// with its estimate, photos, calls to the insurer and expected payments.
class TFormExpert : public BelgeFormu {
    Q_OBJECT
public:
    explicit TFormExpert(SessionContext& ctx, QWidget* parent = nullptr);

    // "&Yeni" of the list: a new file in insert state.
    void yeniDosya();
    // The empty new file the window opens with, nothing typed yet.
    void bosDosya();
    // "&Değiştir" of the list: the file of a work order in edit state; false when it is gone.
    bool dosyaAc(const QString& isEmriNo);
    const ExpertDosya& dosya() const { return m_d; }
    bool duzenleniyor() const { return degisti(); }

    QLineEdit* alan(const QString& kolon) const;
    QDateEdit* tarih(const QString& kolon) const;
    QCheckBox* belge(const QString& kolon) const;

    QTabWidget* Sayfalar = nullptr;
    QLineEdit* EditAra = nullptr;
    QLineEdit* EdIsEmriNo = nullptr;
    QLabel* LblIeTip = nullptr;
    QLabel* LblCari = nullptr;
    QLabel* LblToplamlar = nullptr;
    QPlainTextEdit* Notlar1 = nullptr;
    QPlainTextEdit* Notlar2 = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnDosyaEkle = nullptr; // the navigator's insert: a new file
    QPushButton* BtnDosyaSil = nullptr;  // the navigator's delete: the file shown
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnAra = nullptr;
    QPushButton* BtnIESec = nullptr;
    QPushButton* BtnHesapla = nullptr;
    QPushButton* BtnIkinciEl = nullptr;
    QPushButton* BtnSigortaSec = nullptr;
    QPushButton* BtnEksperSec = nullptr;
    QPushButton* BtnSms = nullptr;
    QPushButton* BtnSikayet = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnOnExpertiz = nullptr;
    QPushButton* BtnYazdir2 = nullptr;
    QAction* ActYazdir2 = nullptr;    // "Yaz&dır 2" > "Yazdır"
    QAction* ActFormDizayn = nullptr; // "Yaz&dır 2" > "Form Dizaynı"
    QPushButton* BtnParcaYazdir = nullptr;
    QFrame* PanelSikayet = nullptr;
    QLabel* LblSikayetler = nullptr;
    QLabel* LblResimSayisi = nullptr; // the photo grid's footer: its row count
    QLabel* LblIscModel = nullptr; // "İşçilik Model Kodu" of the file's vehicle, on the labour tab
    // Parts
    QLineEdit* EdParcaAra = nullptr;
    QLabel* LblParcaAraTur = nullptr; // "Koda Göre" / "Ada Göre"
    QTableView* GridStok = nullptr;
    QTableWidget* GridParca = nullptr;
    QPushButton* BtnTeklifAktar = nullptr;
    QPushButton* BtnFiyatGuncelle = nullptr;
    QPushButton* BtnFiyatSabitle = nullptr;
    QPushButton* BtnParcaSil = nullptr;
    QPushButton* BtnParcaModel = nullptr; // "Parça - Model  Listesi"
    QPushButton* BtnYeniStok = nullptr;
    QPushButton* BtnYeniIscilik = nullptr;
    QAction* ActStokKarti = nullptr; // the parts grid's "Stok Kartı"
    stock::TDepoSeridi* GridDepo = nullptr;
    // Labour
    QLineEdit* EdIscAra = nullptr;
    QLabel* LblIscAraTur = nullptr;
    QTableView* GridFrt = nullptr;
    QTableWidget* GridIscilik = nullptr;
    QPushButton* BtnIscilikSil = nullptr;
    // Photos, calls, payments
    QTableWidget* GridResim = nullptr;
    QPushButton* BtnResimEkle = nullptr;
    QPushButton* BtnResimSil = nullptr;
    QTableWidget* GridArama = nullptr;
    QPushButton* BtnAramaEkle = nullptr;
    QTableWidget* GridOdeme = nullptr;
    QPushButton* BtnOdemeEkle = nullptr;

    // Grid columns of the parts and labour rows.
    enum ParcaKolon { PSira, PKod, PAd, PAdet, PFiyat, PIskonto, PKdv, PToplam, PTemin, PDvzFiyat, PDoviz, PKur, PKdvTut, PRaf, PKolonSayisi };
    enum IscKolon { IKod, IAd, ISure, IFiyat, IIskonto, IKdv, IToplam, IDvzFiyat, IDoviz, IKur, IKolonSayisi };

public slots:
    void BtnKaydetClick();
    void BtnIptalClick();
    void BtnDosyaEkleClick();
    void BtnDosyaSilClick();
    void BtnAraClick();
    void BtnIESecClick();
    void BtnHesaplaClick();
    void BtnIkinciElClick();
    void BtnSigortaSecClick();
    void BtnEksperSecClick();
    void BtnSmsClick();
    void BtnYazdirClick();
    void BtnOnExpertizClick();
    void BtnYazdir2Click();
    void BtnFormDizaynClick();
    void BtnParcaYazdirClick();
    void EdParcaAraReturn();
    void GridStokSec();
    void GridFrtSec();
    void BtnTeklifAktarClick();
    void BtnFiyatGuncelleClick();
    void BtnFiyatSabitleClick();
    void BtnParcaSilClick();
    void BtnIscilikSilClick();
    void BtnResimEkleClick();
    void BtnAramaEkleClick();
    void BtnOdemeEkleClick();
    // A cell of the parts or labour grid was typed: the row is posted; true
    // when the line took it.
    bool parcaDegisti(int row, int column, const QString& metin);
    bool iscilikDegisti(int row, int column, const QString& metin);
    // "Parça Kod Gir", "Parça Ad Gir", "İşçilik Kod Gir", "İşçilik Ad Gir".
    void aramaTuru(bool iscilik, bool adaGore);
    // The labour search's own fill; answers the number of operations found.
    int iscilikListele(bool adaGore, const QString& metin);
    // Picks a work order and copies its data (shared by "İE Seç/Bul" and tests).
    void isEmriSec(const QString& isEmriNo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sikayetleriGoster();
    QWidget* kurOzet();
    QWidget* kurAyrinti();
    QWidget* kurResimler();
    QWidget* kurParcalar();
    void BtnYeniStokClick();
    void BtnYeniIscilikClick();
    void StokKartiClick();
    QWidget* kurIscilik();
    QWidget* kurSigortaTakip();
    QHBoxLayout* aramaSatiri(QWidget* w, const QString& baslik, const char* ad, QLineEdit*& kutu, QLabel*& tur);
    QTableView* sonucGridi(QWidget* w, const char* ad, BoundQueryModel*& model, const QStringList& basliklar);
    void kurDugmeler();
    void baglantilar();
    QLineEdit* metin(const char* kolon, int uzunluk = 0);
    QDateEdit* tarihAlani(const char* kolon);
    void goster();
    // The text a header field shows for a stored value.
    static QString gosterilen(const QString& kolon, const QVariant& v);
    void gridleriGoster();
    void oku();
    QString alanBasligi(const QWidget* alan) const;
    void duzenle();
    void parcaDepoGoster();
    void resimKoy(const QImage& img, int satir);
    void resimYapistir();
    bool tahminKilitli();
    // Removes the current row of the parts (or labour) grid from the estimate.
    void kalemSil(QTableWidget* grid, bool parca);
    void cariSec(const QString& grup, const char* ad, const char* tel, const char* fax);

    SessionContext& m_ctx;
    Db m_db;
    ExpertDosya m_d;
    QWidget* SayfaParca = nullptr;
    QWidget* SayfaIscilik = nullptr;
    bool m_yukleniyor = false;
    QHash<QString, QString> m_raflar; // part code: its shelf in the main warehouse
    stock::SatirArama* m_stokArama = nullptr;
    stock::SatirArama* m_iscArama = nullptr;
    void parcalariListele(bool adaGore, const QString& metin);
    QHash<QString, QLineEdit*> m_alanlar;
    QHash<QString, QDateEdit*> m_tarihler;
    QHash<QString, QCheckBox*> m_belgeler;
    BoundQueryModel* m_stok = nullptr;
    BoundQueryModel* m_frt = nullptr;
};

// "&Yazdır 2": the designable report of a saved file (stored template or built-in).
void ExpertFormYazdir(const Db& db, const QString& isEmriNo);
// "Form Dizaynı": the report designer on the "EKSPERTIZ" template.
void ExpertFormTasarla(const Db& db, QWidget* parent = nullptr);

// "Hasar/Expertiz": the list of files; mode 0 from the main window.
void ExpertSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::aftersales
