#pragma once
#include "accounts/portfolio/CekSenet.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tornaly::accounts {

class ListeModeli;

// The register's filter, as typed; every value is bound.
struct CSKayitFiltresi {
    QString tur;      // "", "MÇ", "FÇ", "ME", "FE": owner and paper type
    QString durum;    // a status letter or empty
    QString cariKod;  // prefix
    QDate vade1, vade2, tarih1, tarih2;
    double tutar1 = 0, tutar2 = 0;
    QString siralama = QStringLiteral("PORTFOYNO"); // PORTFOYNO, TARIH, VADETARIH, TUTAR, CARIKOD, BORCLUSU
};
// The register's statement and its bound values.
QString CSKayitSorgusu(const CSKayitFiltresi& f, QVariantMap& binds);

// "ÇEK SENET KAYITLARI": every card with its history.
class TFormCekSenBr : public QDialog {
    Q_OBJECT
public:
    TFormCekSenBr(const SessionContext& ctx, int mode, QWidget* parent = nullptr);
    void listeyiAc(double konum = 0);
    double portfoyNo() const;
    int satirSayisi() const;
    double secim = -1;

    QTableView* Grid = nullptr;
    QTableWidget* GridHareket = nullptr;
    QLabel* LblBankaAdi = nullptr;
    QComboBox* CbTuru = nullptr;
    QComboBox* CbDurum = nullptr;
    QComboBox* CbSiralama = nullptr;
    QLineEdit* EditCariKod = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnYeni = nullptr;
    QMenu* MenuYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void BtnSilClick();
    void BtnSecClick();
    void YeniDevirClick(QChar sahip, QChar tip);

private:
    QWidget* kurFiltre();
    QLayout* kurDugmeler();
    void hareketleriYukle();
    const SessionContext& m_ctx;
    Db m_db;
    int m_mode;
    ListeModeli* m_model = nullptr;
};
// Returns the slip of the chosen history line (mode 1), or -1.
double CekSenetSec(const SessionContext& ctx, int mode, QWidget* parent = nullptr);

// "ÇEK SENET BORDROLARI": the slips with the lines of the current one.
class TFormBordroBr : public QDialog {
    Q_OBJECT
public:
    TFormBordroBr(const SessionContext& ctx, int mode, QWidget* parent = nullptr);
    void listeyiAc(double konum = 0);
    double bordroNo() const;
    int satirSayisi() const;
    double secim = -1;

    QTableWidget* Grid = nullptr;
    QTableWidget* GridSatir = nullptr;
    QComboBox* CbTuru = nullptr;
    QLineEdit* EditKod = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnYeni = nullptr;
    QMenu* MenuYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void YeniClick(QChar bTur, QChar isTur);
    void BtnDuzenleClick();
    void BtnSilClick();
    void BtnSecClick();

private:
    QWidget* kurFiltre();
    QLayout* kurDugmeler();
    void satirlariYukle();
    const SessionContext& m_ctx;
    Db m_db;
    int m_mode;
    QList<double> m_nolar;
};
double BordroSec(const SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::accounts
