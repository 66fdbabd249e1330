#pragma once
#include "context/SessionContext.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/VerSipAktarim.h"
#include "invoicing/orders/forms/SiparisListesi.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tornaly::invoicing {

// The back-order panel: lines of recent orders still awaiting parts of this order.
void BOKontrolGoster(const QList<BOSatir>& satirlar, QWidget* parent = nullptr);

// "Sipariş Aktar": the customer orders to take into a placed order; their
// numbers in list order, empty after "Vazgeç".
class TFormSipAktarSat : public QDialog {
    Q_OBJECT
public:
    TFormSipAktarSat(SessionContext& ctx, QWidget* parent = nullptr);
    QList<double> secilenler() const;

    QTableWidget* Grid = nullptr;
    QPushButton* BtnAktar = nullptr;
    QPushButton* BtnVazgec = nullptr;

private:
    QList<double> m_nolar;
};
QList<double> AlinanSipAktarSec(SessionContext& ctx, QWidget* parent = nullptr);

// "Sipariş Listesi Hazırlama Sorgusu": the criteria of the stock-level import.
class TSipSorDlg : public QDialog {
    Q_OBJECT
public:
    TSipSorDlg(SessionContext& ctx, QWidget* parent = nullptr);
    SipListeKriteri kriter() const;

    QComboBox* CmbGrup = nullptr;
    QComboBox* CmbMarka = nullptr;
    QList<QRadioButton*> Kriterler;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnVazgec = nullptr;
};
std::optional<SipListeKriteri> SipListeSorgu(SessionContext& ctx, QWidget* parent = nullptr);

// "Alışa Sipariş Aktar": the supplier's orders a delivery answers and, per
// line, the quantity delivered now. Nothing is written here: the chosen
// quantities go to the purchase invoice, whose save records them.
class TFormSipAktar : public QDialog {
    Q_OBJECT
public:
    TFormSipAktar(SessionContext& ctx, const QString& cariKod, QWidget* parent = nullptr);
    // The lines with a quantity delivered now, in order and line order.
    QList<SipAktarSatir> aktarilacaklar() const;
    void siparisEkle(double siparisNo);

public slots:
    void BtnSiparisSecClick();
    void BtnAktarClick();

private:
    void detayiGoster();
    void sonGelenDegisti(int satir, int sutun);
    // The order on GridSiparis's current row; -1 for none.
    double gosterilenSiparis() const;

    SessionContext& m_ctx;
    Db m_db;
    QString m_cari;
    QList<double> m_siparisler;
    QHash<double, QList<SipAktarSatir>> m_satirlar;
    bool m_gosteriliyor = false;

public:
    QTableWidget* GridSiparis = nullptr;
    QTableWidget* GridDetay = nullptr;
    QPushButton* BtnSiparisSec = nullptr;
    QPushButton* BtnAktar = nullptr;
    QPushButton* BtnVazgec = nullptr;
};
// The lines chosen for the purchase invoice; nothing when cancelled.
std::optional<QList<SipAktarSatir>> SelectSipAktar(SessionContext& ctx, const QString& cariKod,
                                                   QWidget* parent = nullptr);

// "Eski Verilen Siparişler": the placed orders; opens, creates and deletes
// them and, for a supplier, picks one.
class TFormSipVerBak : public SiparisListesiFormu {
    Q_OBJECT
public:
    TFormSipVerBak(SessionContext& ctx, const QString& cariKod, QWidget* parent = nullptr);
    void listeyiAc(double siparisNo = -1) override;

protected:
    void siparisAc(double siparisNo) override;
    void siparisSil(double siparisNo) override;
    void satirlariGoster() override;
    // Other suppliers' orders may be looked at, never picked for this supplier.
    bool secilebilir() const override { return !m_cariKaldirildi; }

private:
    VerSipFiltre filtre() const;
    // Rebuilds the one search condition from the field or list used last.
    void ara(VerSipArama arama, const QString& metin);

    SessionContext& m_ctx;
    Db m_db;
    QString m_cari;
    bool m_cariKaldirildi = false; // the account limit is lifted for looking around
    VerSipArama m_arama = VerSipArama::Yok;
    QString m_aranan;
    QList<VerSipListeSatir> m_liste;

public:
    QLineEdit* EditSipNo = nullptr;
    QLineEdit* EditCari = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QPushButton* BtnStokSec = nullptr;
    QLineEdit* EditStok = nullptr;
    QComboBox* CmbTur = nullptr;
    QComboBox* CmbGonderim = nullptr;
    QComboBox* CmbBackOrder = nullptr;
    QPushButton* BtnGecmis = nullptr;
    // "Cari &Filtresini Kaldır" / "Cari &Filtrele": lifts and restores the
    // account limit of a picker opened for one supplier.
    QPushButton* BtnCariFiltre = nullptr;
    // "&Merkezden Backorder Sorgulama": the centre's open back orders (brand-dealer mode).
    QPushButton* BtnMerkezBO = nullptr;
};
double EskiSipVerSec(SessionContext& ctx, const QString& cariKod, QWidget* parent = nullptr);

// "Sipariş Kontrol": a work order's parts with what was ordered and received.
class TFormSiparisKontrol : public QDialog {
    Q_OBJECT
public:
    TFormSiparisKontrol(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);
    void oku();

public slots:
    void BtnDetayClick();
    void BtnHazirlaClick();

private:
    SessionContext& m_ctx;
    Db m_db;
    QString m_ie;
    struct Satir {
        int SIRANO = 0;
        QString STOK_KOD_NO, YEDEK_P_ADI;
        double kalan = 0, SIP_NO = 0, SIP_MIK = 0, GELEN_MIK = 0;
        bool siparisVar = false;
    };
    QList<Satir> m_satirlar;

public:
    QTableWidget* Grid = nullptr;
    QPushButton* BtnDetay = nullptr;
    QPushButton* BtnHazirla = nullptr;
    QPushButton* BtnKapat = nullptr;
};
void IsemriSipKontrolGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
