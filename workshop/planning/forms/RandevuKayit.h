#pragma once
#include "context/SessionContext.h"
#include "controls/KartDiyalogu.h"
#include "workshop/planning/Randevu.h"

#include <QMap>
#include <utility>

#include <QDialog>
#include <QHash>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tornaly {
class TTarihEdit;
}

namespace tornaly::workshop {

// "Randevu Kayıt Formu": one appointment with its instructions and its work
// plan by stall and person. An appointment typed and not saved is asked about
// on Esc and the close box ("Kapat - F10" is off while it is edited).
class TFormRandevu : public KartDiyalogu {
    Q_OBJECT
public:
    explicit TFormRandevu(SessionContext& ctx, QWidget* parent = nullptr);

    Randevu R;
    bool Duzenleniyor = false;
    bool bosMu() const { return R.row.isEmpty(); }
    void ac(double ranNo);

    QLineEdit* EdRanNo = nullptr;
    QLineEdit* EdSiraNo = nullptr;
    QLineEdit* EdKayitTarihi = nullptr;
    TTarihEdit* DtRanTarih = nullptr;
    QLineEdit* EdRanSaat = nullptr;
    QLineEdit* EdCariKod = nullptr;
    QLineEdit* EdCariAd = nullptr;
    QLineEdit* EdTelefon = nullptr;
    QLineEdit* EdSase = nullptr;
    QLineEdit* EdPlaka = nullptr;
    QComboBox* CbModel = nullptr;
    QLineEdit* EdModelYil = nullptr;
    QLineEdit* EdToplamSure = nullptr;
    QLineEdit* EdGeldi = nullptr;
    QPlainTextEdit* MemoAciklama = nullptr;
    QTabWidget* Sayfalar = nullptr;
    QTableWidget* GridTalimat = nullptr;
    QTableWidget* GridPlan = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnIsemriAc = nullptr;
    QPushButton* BtnOncekiIsEmirleri = nullptr;
    QPushButton* BtnMerkezGecmis = nullptr;
    QPushButton* BtnGrafik = nullptr;
    QPushButton* BtnPaket = nullptr;
    QPushButton* BtnAracSec = nullptr;
    QPushButton* BtnTalimatEkle = nullptr;
    QPushButton* BtnTalimatSil = nullptr;
    QPushButton* BtnTalimatPersonel = nullptr;
    QPushButton* BtnPlanEkle = nullptr;
    QPushButton* BtnPlanSil = nullptr;
    QAction* ActSaklaYazdir = nullptr;
    QAction* ActIptal = nullptr;
    QAction* ActRandevuSec = nullptr;
    QAction* ActYeniKayit = nullptr;
    QAction* ActKapat = nullptr;
    QAction* ActDegistir = nullptr;
    QList<QLabel*> LblIskontolar;

    // Hides the commands that pick another appointment (EditRandevu).
    void tekKayitModu();

public slots:
    void BtnYeniClick();
    void BtnDegistirClick();
    void BtnKaydetClick();
    void BtnIptalClick();
    void BtnKapatClick();
    void BtnSecClick();
    void BtnIsemriAcClick();
    void BtnOncekiIsEmirleriClick();
    void BtnMerkezGecmisClick();
    void BtnGrafikClick();
    void BtnPaketClick();
    void BtnAracSecClick();
    void BtnTalimatEkleClick();
    void BtnTalimatSilClick();
    void BtnTalimatPersonelClick();
    void BtnPlanEkleClick();
    void BtnPlanSilClick();
    void EdSaseEnter();
    void EdPlakaEnter();
    void DtRanTarihExit();

private:
    QWidget* kurBaslik();
    QWidget* kurSayfalar();
    QLayout* kurDugmeler();
    void kurMenu();
    void goster();
    void formdanAl();
    void talimatlariGoster();
    void planiGoster();
    void talimatDegisti(int satir, int kolon);
    void planDegisti(int satir, int kolon);
    void dugmeler();
    void iskontolariGoster();

    SessionContext& m_ctx;
    Db m_db;
    bool m_dolduruluyor = false;
    QHash<QString, QString> m_servisPersoneli; // code -> name
    // Texts typed into plan cells and refused, by (line, column): they stay
    // in their cells until corrected, and the save refuses them.
    QMap<std::pair<int, int>, QString> m_planReddi;
    // Durations typed into instruction lines and refused, by line: the same.
    QMap<int, QString> m_talimatReddi;
    void planReddiniSil(int satir);
};

// "Randevu Kayıtları": the appointments of a date range.
class TFormRanBr : public QDialog {
    Q_OBJECT
public:
    TFormRanBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);

    TTarihEdit* DtBas = nullptr;
    TTarihEdit* DtBit = nullptr;
    QLineEdit* EdMusteri = nullptr;
    QLineEdit* EdPlaka = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnListele = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnKapat = nullptr;
    double Secilen = 0;

    void listele(const RandevuFiltre& f);

public slots:
    void BtnListeleClick();
    void BtnYeniClick();
    void BtnDegistirClick();
    void BtnSilClick();
    void BtnSecClick();
    void BtnYazdirClick();

private:
    double secili() const;
    SessionContext& m_ctx;
    Db m_db;
    int m_mode;
    QList<QVariantMap> m_satirlar;
};

int EditRandevu(SessionContext& ctx, bool yeni, double ranNo, QWidget* owner = nullptr);
double SelectRandevu(SessionContext& ctx, int mode, const QDate& bit, const QDate& bas, QWidget* owner = nullptr);

} // namespace tornaly::workshop
