#pragma once
#include "controls/KartDiyalogu.h"
#include "accounts/portfolio/CSBordroHrk.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace tornaly::accounts {

// "Çek Senet Kartı" with its history: corrects the descriptive columns of an
// existing card. Amounts, due date, account and bank stay as the slips left
// them; an own paper that no slip has moved may still take another bank account.
class TFormCSKart : public KartDiyalogu, public CSKartAlanlari {
    Q_OBJECT
public:
    TFormCSKart(SessionContext& ctx, double portfoyNo, QWidget* parent = nullptr);
    const CSKartBilgisi& kart() const { return m_kart; }

    QLabel* LblPortfoyNo = nullptr;
    QLabel* LblTuru = nullptr;
    QLabel* LblDurum = nullptr;
    QLineEdit* EditVade = nullptr;
    QWidget* EditTanzim = nullptr;
    QTableWidget* GridHareket = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIptal = nullptr;

public slots:
    void BtnKaydetClick();
    void BtnBankaSecClick();

protected:
    // The view: every field read-only, "&Kapat" only.
    void saltOkunurYap();

private:
    SessionContext& m_ctx;
    Db m_db;
    CSKartBilgisi m_kart;
    int m_hareketSayisi = 0;
};

// The read-only view of a card with its history ("&Kapat" closes).
class TFormCSKGor : public TFormCSKart {
    Q_OBJECT
public:
    TFormCSKGor(SessionContext& ctx, double portfoyNo, QWidget* parent = nullptr);
};

void CekSenetKartiGoster(SessionContext& ctx, double portfoyNo, QWidget* parent = nullptr);
// Corrects a card from the register; returns its number on "&Kaydet", else -1.
// The register never makes a card here: a new one comes through ShowCSDevir.
double ShowCSKart(SessionContext& ctx, bool yeni, double portfoyNo, QWidget* parent = nullptr);

// "Çek Senet Devir Kartı": a paper that was in hand before the system was
// used, keyed in with the status it has today and where it lies.
class TFormCSDevir : public TFormCekSenet {
    Q_OBJECT
public:
    TFormCSDevir(SessionContext& ctx, const CSKartBilgisi& kart, QWidget* parent = nullptr);
    double sonuc = -1;

    QComboBox* CbDurum = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QLabel* LblCariAdi = nullptr;
    QGroupBox* PanelYer = nullptr;
    QLabel* LblYerKod = nullptr;
    QLineEdit* EditYerKod = nullptr;
    QLineEdit* EditYerHesap = nullptr;
    QLabel* LblYerAdi = nullptr;
    QPushButton* BtnYerSec = nullptr;

    // What the location panel's and the account's pickers do once answered.
    void cariSecildi(const QString& kod);
    void yerSecildi(const QString& kod, const QString& hesapNo);

public slots:
    void BtnKaydetClick();
    void BtnYerSecClick();
    void DurumDegisti();

private:
    CSKartBilgisi m_devir;
};

// The statuses an opening card of the type and owner may take, caption and letter.
QList<std::pair<QString, QString>> CSDevirDurumlari(QChar csTip, QChar sahip);

// An opening card: new (numbered at save) or the given one; returns its number or -1.
double ShowCSDevir(SessionContext& ctx, bool yeni, QChar sahip, QChar tip, double portfoyNo,
                   QWidget* parent = nullptr);

} // namespace tornaly::accounts
