#pragma once
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/forms/SiparisListesi.h"
#include "invoicing/orders/forms/SiparisTablo.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::invoicing {

class SiparisStokPaneli;
class TDepoSeridi;

// "Alınan Siparişler": a customer order taken at the parts counter.
// The header's number, day, account and discount fields come from SiparisBasligi.
class TFormSipAl : public BelgeFormu, public SiparisBasligi {
    Q_OBJECT
public:
    // -1 (and 0, which names no order) opens a new order.
    TFormSipAl(SessionContext& ctx, double siparisNo, QWidget* parent = nullptr);
    const AlSip& siparis() const { return m_sip; }
    bool degisiklikVar() const { return degisti(); }

public slots:
    void BtnKaydetClick();
    void BtnVazgecClick();
    void BtnCariClick();
    void BtnTeklifClick();
    void BtnNetHesapClick();
    void BtnSatirSilClick();
    void BtnYazdirClick();
    void BtnSevkCariClick();
    void BtnKargoClick();
    void AraClick();
    void StokEkleClick();
    void BtnExceldenClick();
    // "Stok Kodu" / "Stok Adı" above the lines: the first line whose code (or
    // name) starts with the text, case folded.
    void SatiraGit(bool kodla);

private:
    QWidget* kurBaslik();
    SiparisStokPaneli* kurStokPaneli();
    void kurDugmeler();
    void basligiGoster();
    void basligiAl();
    // An import into the lines, all or nothing (SiparisIceAktar).
    void iceAktar(const std::function<void(AlSip&)>& al);
    // The account chosen or typed, shown and taken into the order with its discount.
    void cariAta(const QString& kod);
    void satirlariGoster();
    // A typed cell of the lines: the line is worked out again and shown.
    bool hucreDuzenlendi(int satir, int sutun, const QString& metin) override;
    void baslikDegisti();
    void stokDurumuGoster(double stokNo);
    void sevkCarisiniGoster();

    SessionContext& m_ctx;
    Db m_db;
    AlSip m_sip;
    bool m_gosteriliyor = false;
    bool m_stokOdak = false; // the stock list had the focus last, not the lines
    SiparisStokPaneli* m_stokPaneli = nullptr;
    stock::SatirArama* m_stokArama = nullptr;
    void stokEkle(int sira);

public:
    QLabel* LblWebSipNo = nullptr; // "Web Sipariş No": orders taken on the web; read-only here
    QLabel* LblToplam = nullptr;
    QLabel* LblStokDurum = nullptr;
    QTimeEdit* EditSaat = nullptr;
    QLineEdit* EditPlaka = nullptr;
    QLineEdit* EditAciklama = nullptr;
    QLineEdit* EditSevkCari = nullptr;
    QComboBox* CmbPerKod = nullptr;     // "Siparişi Alan", from the personnel list
    QComboBox* CmbHazirlayan = nullptr; // "Siparişi Hazırlayan", from the personnel list
    QLineEdit* EditKargoNo = nullptr;
    QLineEdit* EditDosyaNo = nullptr;
    QPushButton* BtnSevkCari = nullptr;
    QPushButton* BtnKargo = nullptr;
    QPushButton* BtnMerkezSorgula = nullptr;
    QComboBox* CmbStatu = nullptr;
    QComboBox* CmbTur = nullptr; // "Sipariş Türü", a code of ALSIPTIP
    QTableWidget* GridSatir = nullptr;
    QLineEdit* EditAranKod = nullptr;
    QLineEdit* EditAranAd = nullptr;
    QComboBox* CmbAramaModu = nullptr;
    QLineEdit* EditAra = nullptr;
    QTableWidget* GridStok = nullptr;
    TDepoSeridi* GridDepo = nullptr;
    QLabel* LblListeModu = nullptr;
    QPushButton* BtnListeModu = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnTeklif = nullptr;
    QPushButton* BtnNetHesap = nullptr;
    QPushButton* BtnSatirSil = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnDizayn = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnStokKarti = nullptr;
    QPushButton* BtnStokHareket = nullptr;
    QPushButton* BtnStokKayitlari = nullptr;
    QPushButton* BtnExcelden = nullptr;
    QLabel* LblSevkAdi = nullptr;
    QLabel* LblSevkTel = nullptr;
    QLabel* LblSevkAdres = nullptr;
};
double ShowSipAl(SessionContext& ctx, double siparisNo, QWidget* parent = nullptr);

// "Eski Alınan Siparişler": customer orders; mode 1 picks an open order of one customer.
class TFormSipAlBak : public SiparisListesiFormu {
    Q_OBJECT
public:
    TFormSipAlBak(SessionContext& ctx, int mode, const QString& cariKod, QWidget* parent = nullptr);
    void listeyiAc(double siparisNo = -1) override;

protected:
    void siparisAc(double siparisNo) override;
    void siparisSil(double siparisNo) override;
    void satirlariGoster() override;

private:
    SessionContext& m_ctx;
    Db m_db;

public:
    QComboBox* CmbBackOrder = nullptr;
    QLineEdit* EditCari = nullptr;
    QLineEdit* EditPlaka = nullptr;
    QLineEdit* EditSipNo = nullptr;
    QLineEdit* EditWebSipNo = nullptr;
    QLineEdit* EditDosyaNo = nullptr;
    QLineEdit* EditStokKodu = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QPushButton* BtnStokSec = nullptr;
    QComboBox* CmbDurum = nullptr;
    QDateEdit* DtBas = nullptr;
    QDateEdit* DtBit = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
};
double SelectSipAl(SessionContext& ctx, int mode, const QString& cariKod, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
