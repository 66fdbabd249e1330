#pragma once
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/forms/SiparisTablo.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tornaly {
class TTarihEdit;
}
namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::invoicing {

class SiparisStokPaneli;
class TDepoSeridi;

// "Verilen Siparişler": one parts order to the distributor, its lines, the
// stock list to add parts from, the imports and the send to the centre.
// The header's number, day, account and discount fields come from SiparisBasligi.
class TFormsipver : public BelgeFormu, public SiparisBasligi {
    Q_OBJECT
public:
    // `siparisNo` -1 opens a new order; with a work-order number the new order
    // takes that work order's waiting parts.
    TFormsipver(SessionContext& ctx, const QString& ieno, double siparisNo, QWidget* parent = nullptr);

    const VerSip& siparis() const { return m_sip; }
    bool degisiklikVar() const { return degisti(); }

public slots:
    void BtnKaydetClick();
    // "&Değiştir": the order shown goes into change.
    void BtnDegistirClick();
    // The navigator: 0 the first order, 1 the one before, 2 the one after, 3 the last.
    void Gezin(int yon);
    void BtnVazgecClick();
    void BtnMerkezeAktarClick();
    void BtnBOKontrolClick();
    void BtnGelenMiktarClick();
    void BtnSiralaClick();
    void BtnTavsiyeClick();
    void BtnOnerileriClick();
    void BtnAlinanSipClick();
    void BtnTeklifClick();
    void BtnEkspertizClick();
    void BtnExcelClick();
    void BtnYazdirClick();
    void BtnMerkezYPClick();
    void KodIleAra(const QString& kod);
    void BtnGarantiClick();
    void BtnSorgulaClick();
    void BtnExceldenClick();
    void BtnSatirSilClick();
    void BtnCariClick();
    void AraClick();
    void StokEkleClick();
    // "Merkez Kaynaklı Stoklar" (M), "Merkez Kaynaklı Olmayan Stoklar" (O): the
    // list is opened again with the central-source line.
    void MerkezFiltresi(const QString& merkez);
    // "Aranan Parça Kodu" / the name field: the first line whose code (or name)
    // starts with the text, case folded.
    void SatiraGit(bool kodla);

private:
    void aktar(const std::function<void()>& is);
    // An import into the lines, all or nothing (SiparisIceAktar).
    void iceAktar(const std::function<void(VerSip&)>& al);
    // The order goes to the centre ("Merkeze Aktar"), not marked sent by hand.
    bool merkezeGonderilir() const;
    QWidget* kurBaslik();
    SiparisStokPaneli* kurStokPaneli();
    void kurDugmeler();
    void yukle(double siparisNo);
    void basligiGoster();
    void basligiAl();
    // The account chosen or typed, shown and taken into the order.
    void cariAta(const QString& kod);
    void satirlariGoster();
    void toplamlariGoster();
    void kilitleriUygula();
    // The order is being inserted or changed (not only browsed).
    bool duzenlemede() const;
    void baslikDegisti();
    // A typed cell of the lines: checked, taken and shown.
    bool hucreDuzenlendi(int satir, int sutun, const QString& metin) override;
    void parcaEkle(const SipStok& p);
    // Adds the list's row `sira` (or moves to its line); false when the list went to a newer code instead.
    bool stokEkle(int sira);
    SiparisStokPaneli* m_stokPaneli = nullptr;
    stock::SatirArama* m_stokArama = nullptr;
    void depoGoster();

    SessionContext& m_ctx;
    Db m_db;
    QString m_isEmri; // the work order a new order was opened for
    VerSip m_sip;
    bool m_gosteriliyor = false;
    bool m_duzenleme = false; // inserted, or put into change by "&Değiştir"
    bool m_garantiAlindi = false; // "Garantiden Aktar" ran: one claim per order, its type stays
    QHash<double, int> m_satisGunleri; // days since each listed part's last sale
    bool m_stokOdak = false; // the stock list had the focus last, not the lines
    QString m_merkez;           // "M", "O" or empty: the central-source line of the list

public:
    QLabel* LblKod = nullptr;
    QLabel* LblDurum = nullptr;
    QLabel* LblToplam = nullptr;
    QComboBox* CmbTur = nullptr;
    QCheckBox* ChkVerildi = nullptr;
    TTarihEdit* EditGondTrh = nullptr;
    QLineEdit* EditGonderen = nullptr;
    QLineEdit* EditDistSipNo = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnMerkezSorgula = nullptr;
    QPushButton* BtnMerkezYP = nullptr;
    QPushButton* BtnBayiStok = nullptr;
    QPushButton* BtnListeModu = nullptr;
    QLabel* LblListeModu = nullptr;
    QPushButton* BtnKalemExcel = nullptr;
    QTableWidget* GridSatir = nullptr;
    QComboBox* CmbAramaModu = nullptr;
    QLineEdit* EditAra = nullptr;
    QTableWidget* GridStok = nullptr;
    TDepoSeridi* GridDepo = nullptr;
    QLineEdit* EditAranKod = nullptr;
    QLineEdit* EditAranAd = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIlk = nullptr;
    QPushButton* BtnOnceki = nullptr;
    QPushButton* BtnSonraki = nullptr;
    QPushButton* BtnSon = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnMerkezeAktar = nullptr;
    QPushButton* BtnBOKontrol = nullptr;
    QPushButton* BtnGelenMiktar = nullptr;
    QPushButton* BtnSirala = nullptr;
    QPushButton* BtnTavsiye = nullptr;
    QPushButton* BtnOneriler = nullptr;
    QPushButton* BtnAlinanSip = nullptr;
    QPushButton* BtnTeklif = nullptr;
    QPushButton* BtnEkspertiz = nullptr;
    QPushButton* BtnGaranti = nullptr;
    QPushButton* BtnSorgula = nullptr;
    QPushButton* BtnExcelden = nullptr;
    QPushButton* BtnSatirSil = nullptr;
    QPushButton* BtnStokKarti = nullptr;
    QPushButton* BtnStokHareket = nullptr;
    QPushButton* BtnParcaModel = nullptr;
};

// Opens the order editor modally; -1 when the user has no right to orders.
double SipVerGir(SessionContext& ctx, const QString& ieno, double siparisNo, QWidget* parent = nullptr);

// "Gönderilmiş Sipariş Bilgileri": the rows of an order already on the centre.
class TFormGonderilenSip : public QDialog {
public:
    TFormGonderilenSip(const QList<struct GonderilenSatir>& satirlar, QWidget* parent = nullptr);
    QTableWidget* Grid = nullptr;
};
void GonderilenSipGoster(const QList<struct GonderilenSatir>& satirlar, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
