#pragma once
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"
#include "invoicing/quotes/Teklif.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::invoicing {

// "Teklif Kayıt": one quote with its parts and labour lines. Lines live in
// the form until "Sakla" writes them together with the header.
class TFormTeklifYaz : public BelgeFormu {
    Q_OBJECT
public:
    explicit TFormTeklifYaz(SessionContext& ctx, QWidget* parent = nullptr);

    // -1 or a number that does not exist opens a new quote (its number is taken at once).
    void teklifAc(double tekno);
    const Teklif& teklif() const { return m_t; }
    double sonucNo() const { return m_sonucNo; }

    // The search modes of the parts search edit.
    void aramaModu(StokArama mod);

public slots:
    void BtnSaklaClick();
    void BtnVazgecClick();
    void BtnKapatClick();
    void BtnCariSecClick();
    void BtnHesapClick();
    void ParcaAra();
    void ParcaEkleClick();
    // Lists the labour operations found (the labour search's own fill); answers their number.
    int IscilikAra(bool kodIle, const QString& metin);
    void FrtEkle(int satir);
    void BtnIsEmriClick();
    void BtnPaketClick();
    void BtnExcelAlClick();
    void BtnKatalogClick();
    void BtnFiyatGuncelleClick();
    void BtnTLSabitleClick();
    void BtnExcelAktarClick();
    void BtnYazdirClick();
    void BtnDizaynClick();
    void BtnProformaClick();


private:
    QWidget* kurBaslik();
    QWidget* kurParcalar();
    QWidget* kurDepoStoklari();
    void depoStokGoster(const QString& stokKod);
    QWidget* kurIscilikler();
    QWidget* kurToplamlar();
    void kurDugmeler();
    void basligiGoster();
    void basligiAl();
    void satirlariGoster();
    void toplamlariGoster();
    // A typed cell of a parts (labour) line: true when the line took it.
    bool parcaHucresi(int row, int col, const QString& metin);
    bool iscilikHucresi(int row, int col, const QString& metin);
    void satirSil(bool iscilik);
    void degisiklik();
    // The account of the quote, chosen or typed; a typed code is looked up
    // first (the refusal's text, or empty when it was taken).
    void cariAta(const QString& kod);
    QString cariKoduYazildi(const QString& kod);
    void durumuGuncelle() override;

    SessionContext& m_ctx;
    Db m_db;
    Teklif m_t;
    double m_sonucNo = -1;
    bool m_dolduruluyor = false;
    stock::SatirArama* m_stokArama = nullptr;
    stock::SatirArama* m_iscArama = nullptr;
    void parcaEkle(const StokBilgi& parca);
    QList<FrtBilgi> m_frtler;

public:
    QLabel* DBTextTEKNO = nullptr;
    QDateEdit* DBDateTEKLIFTRH = nullptr;
    QLineEdit* DBEditCARI_KODU = nullptr;
    QLabel* LblCariAdi = nullptr;
    QLineEdit* DBEditSASE_NO = nullptr;
    QLineEdit* DBEditPLAKA_NO = nullptr;
    QLineEdit* DBEditMOTOR_NO = nullptr;
    QComboBox* DBComboMODEL = nullptr;
    QLineEdit* DBEditKM = nullptr;
    QComboBox* DBComboIE_TIP = nullptr;
    QComboBox* DBComboDURUM = nullptr;
    QCheckBox* DBCheckSTATU = nullptr;
    QComboBox* DBComboPER_KOD = nullptr; // chosen from the personnel list
    QLineEdit* DBEditACIKLAMA = nullptr;
    QLineEdit* DBEditACIKLAMA1 = nullptr;
    QLineEdit* DBEditACIKLAMA2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLabel* LblArama = nullptr;
    QLineEdit* EditAra = nullptr;
    QTableWidget* GridStok = nullptr;
    QTableWidget* GridParca = nullptr;
    QTableWidget* GridDepo = nullptr;
    QPushButton* BtnParcaModel = nullptr;
    QLineEdit* EditIscKod = nullptr;
    QLineEdit* EditIscAd = nullptr;
    QTableWidget* GridFrt = nullptr;
    QTableWidget* GridIscilik = nullptr;
    QLineEdit* DBEditYUZDE = nullptr;
    QLabel* DBTextPARCA_TUT = nullptr;
    QLabel* DBTextISCILIK_TUT = nullptr;
    QLabel* DBTextBRUT = nullptr;
    QLabel* DBTextINDIRIM = nullptr;
    QLabel* DBTextGENEL_ISK_TUT = nullptr;
    QLabel* DBTextTOPLAM_TUTAR = nullptr;
    QLabel* DBTextKDVTUT = nullptr;
    QLabel* DBTextNETTUT = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnPaket = nullptr;
    QPushButton* BtnDizayn = nullptr;
};

// Opens the editor modally; the quote's number when it closed with OK, else -1.
double TeklifAc(SessionContext& ctx, double tekno, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
