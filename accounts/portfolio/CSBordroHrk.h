#pragma once
#include "controls/KartDiyalogu.h"
#include "accounts/portfolio/CekSenet.h"
#include "controls/BelgeFormu.h"
#include "criteria/Sorgu.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace tornaly { class TTarihEdit; }

namespace tornaly::accounts {


// The fields a cheque or note card shows wherever it is opened: the account,
// debtor, serial, amounts and currency, and the cheque's and the note's panels.
struct CSKartAlanlari {
    QLineEdit* EditCariKod = nullptr;
    QLineEdit* EditBorclusu = nullptr;
    QLineEdit* EditSeriNo = nullptr;
    QLineEdit* EditTutar = nullptr;
    QLineEdit* EditTutarUsd = nullptr;
    QLineEdit* EditTutarDvz = nullptr;
    QLineEdit* EditDoviz = nullptr;
    QGroupBox* PanelCek = nullptr;
    QGroupBox* PanelSenet = nullptr;
    QLineEdit* EditBankaKod = nullptr;
    QLineEdit* EditBankaAdi = nullptr;
    QLineEdit* EditHesapNo = nullptr;
    QLineEdit* EditMuhabir = nullptr;
    QLineEdit* EditKesideYer = nullptr;
    QLineEdit* EditPul = nullptr;
    QLineEdit* EditKefil1 = nullptr;
    QLineEdit* EditKefil2 = nullptr;
    QPushButton* BtnBankaSec = nullptr;
};

// "Çek Senet Kartı": the card of a paper on the slip being edited. Works on
// the slip form's line; nothing reaches the database before the slip is saved.
class TFormCekSenet : public KartDiyalogu, public CSKartAlanlari {
    Q_OBJECT
public:
    TFormCekSenet(SessionContext& ctx, const CSSatir& satir, const QDate& bordroTarihi, QChar bTur,
                  const QString& baslik, QWidget* parent = nullptr);
    const CSSatir& satir() const { return m_satir; }

    QWidget* EditVade = nullptr;
    QLineEdit* EditKurDeger = nullptr;   // TL_KURDEGER
    QLineEdit* EditUsdKur = nullptr;     // TL_USDEGER
    QPushButton* BtnKurAra = nullptr;
    QPushButton* BtnUsdKurAra = nullptr;
    QComboBox* ComboParaBaz = nullptr;   // PARA_BAZ: T, U, D
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QLabel* LblGerekliPul = nullptr;

    // The amounts again from the one typed (base T, U or D) and the rates.
    void tutarlariHesapla(QChar baz);
    // A rate picked in the rates window ("Ara"): the dollar's or the card currency's.
    void kurSecildi(bool usd, double kur);
    // A currency typed or changed: its rate of the day, and base D for a foreign one.
    void dovizDegisti();

public slots:
    void BtnSaklaClick();
    void BtnBankaSecClick();

protected:
    void alanlariOku();
    // Saved from the keyboard while still in a field just typed: the amounts
    // follow it first, as leaving the field would have made them.
    void bekleyenleriHesapla();
    QDate kurTarihi() const;
    SessionContext& m_ctx;
    Db m_db;
    CSSatir m_satir;
    QDate m_bordroTarihi;
    QChar m_bTur;
    QString m_baz; // the base the amounts shown were converted from
};

// "Toplu Aktarma": the papers a slip kind may take; several can be marked.
class TFormCSAktar : public QDialog {
    Q_OBJECT
public:
    TFormCSAktar(SessionContext& ctx, QChar bTur, QChar isTur, QWidget* parent = nullptr);
    QList<CSKartBilgisi> secilenler() const;
    void filtrele();

    QTableWidget* Grid = nullptr;
    QLabel* LblSayi = nullptr;
    QLineEdit* EditCariKod = nullptr;
    QLineEdit* EditBorclusu = nullptr;
    QLineEdit* EditBankaAdi = nullptr;
    QLineEdit* EditTutar1 = nullptr; // "Tutar Aralığı", each bound only above 0
    QLineEdit* EditTutar2 = nullptr;
    TTarihEdit* EditVade1 = nullptr; // "VadeTrh.leri", each bound when filled
    TTarihEdit* EditVade2 = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnAktar = nullptr;
    QPushButton* BtnVazgec = nullptr;

private:
    QList<CSKartBilgisi> m_kartlar, m_gorunen;
};

// "Sıra Çek Senet OluşturMA Sorgusu": how many copies and how their due dates are spaced.
class TFormSiraCS : public QDialog {
    Q_OBJECT
public:
    explicit TFormSiraCS(QWidget* parent = nullptr);
    TSorgu sonuc;

    QSpinBox* EditAdet = nullptr;
    QRadioButton* RbAylik = nullptr;
    QRadioButton* RbGunAra = nullptr;
    QSpinBox* EditGun = nullptr;
    QSpinBox* EditAra = nullptr;
    QPushButton* BtnOnayla = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void BtnOnaylaClick();
    void BtnVazgecClick();
};

// Shows the serial dialog and copies its result to the caller.
void SiraCekSenetSorgu(TSorgu& sorgu, QWidget* parent = nullptr);

// "Bordro Hareketleri Girişi": one cheque/note slip with its papers.
class TFormCSBordroHrk : public BelgeFormu {
    Q_OBJECT
public:
    enum Kolon {
        K_PORTFOYNO, K_VADE, K_KESIDEYER, K_TUTAR, K_TUTAR_USD, K_TUTAR_DVZ, K_DVZ, K_KUR, K_MASRAF, K_KASAKOD,
        K_MUH_KOD, K_CARIKOD, K_BANK_KOD, K_HESAP_NO, K_CIRO_CKOD, K_SAYI
    };
    TFormCSBordroHrk(SessionContext& ctx, const CSBordro& bordro, QWidget* parent = nullptr);

    const CSBordro& bordro() const { return m_bordro; }
    double A_KODU = 0; // the saved slip's number

    // What the buttons do once their dialogs have answered.
    void satirEkle(const CSSatir& s);
    void topluEkle(const QList<CSKartBilgisi>& kartlar);
    void siraOlustur(const TSorgu& sorgu);
    void karsiTarafSecildi(const QString& kod, const QString& hesapNo);
    // The picker of a line's "Kasa Kodu", "Muh.Kodu" or "Banka Kodu" (with
    // "Banka Hesap No"); false for a column without one.
    bool satirKoduSec(int row, Kolon k);

    QLabel* LblTur = nullptr;
    QLabel* LblIsTur = nullptr;
    QWidget* EditTarih = nullptr;
    QLineEdit* EditAciklama = nullptr;
    QLabel* LblRefNo = nullptr;
    QLabel* LblFisNo = nullptr;
    QLabel* LblToplam = nullptr;
    QLabel* LblOrtVade = nullptr;
    QGroupBox* PanelKod = nullptr;
    QLineEdit* EditKod = nullptr;
    QLabel* LblAdi = nullptr;
    QLineEdit* EditHesapNo = nullptr;
    QPushButton* BtnKodSec = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnEkle = nullptr;
    QPushButton* BtnToplu = nullptr;
    QPushButton* BtnSira = nullptr;
    QPushButton* BtnSatirSil = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnDizaynli = nullptr;
    QPushButton* BtnMakbuzDizayn = nullptr;

    // "&Yazdır": the stored slip through the report layer ("Ön İzleme", a printer or a file).
    QString yazdir(const QString& cikti);
    // "Dizaynlı Yaz": the designed slip (the built-in layout while none is stored).
    QString dizaynliYazdir(const QString& cikti);

public slots:
    void BtnEkleClick();
    void BtnTopluClick();
    void BtnSiraClick();
    void BtnSatirSilClick();
    void BtnKaydetClick();
    void BtnKodSecClick();
    void GridDoubleClick(int row);

protected:
    bool hucreDuzenlendi(int row, int kolon, const QString& text) override;

private:
    QWidget* kurBaslik();
    QWidget* kurKodPaneli();
    void kurDugmeler();
    void satirGoster(int row);
    void tumunuGoster();
    void toplamlariGoster();
    void kodAlaniniAl();
    SessionContext& m_ctx;
    Db m_db;
    CSBordro m_bordro;
    QString m_cariDoviz;
    bool m_kolonlarAyarli = false;
};

// Opens a saved slip for change; returns its number after a save, else 0.
double BordroHrkGir(SessionContext& ctx, double bordroNo, QWidget* parent = nullptr);
// A new slip of a kind (`bordroNo` 0) or a saved one; returns the saved number or 0.
double BordroAc(SessionContext& ctx, QChar bTur, QChar isTur, double bordroNo, QWidget* parent = nullptr);
// An invoice's cheque/note payment: its slip again, or a new entry slip of
// the invoice's account. Returns the slip number after a save, else 0.
double CSFaturaOdeme(SessionContext& ctx, const QString& refTip, double refNo, const QString& cariKod,
                     QWidget* parent = nullptr);

} // namespace tornaly::accounts
