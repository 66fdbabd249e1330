#pragma once
#include "db/Database.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>
#include <QSqlRecord>
#include <QVector>
#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace tornaly {
class IsIzleyici;
}

namespace tornaly::reports {

// The criteria panel of the debt closing report.
struct BorcKapamaRaporKriteri {
    QDate ilkTarih, sonTarih, ilkVade, sonVade;
    QString ilkCari, sonCari, grup;
    enum Hareket { Tumu, Kapanmislar, Aciklar } hareket = Tumu;
    enum Bakiye { TumunuYaz, BorcBakiyesi, AlacakBakiyesi } bakiye = TumunuYaz;
    double minBakiye = 10, maxBakiye = 1000000;
    QDate planTarih;
    QString ozel[3];
    QStringList gizliGruplar;
};

// A statement with its bound values.
struct BkSorgu {
    QString sql;
    QVariantMap binds;
};

// Days from 2000-01-01 of a date column, with the time of day as a fraction.
QString BkGunNoSql(const Db& db, const QString& expr);

// Page 1: the filtered movements of the accounts whose totals pass the
// balance limit, with their open amounts and days overdue on `bugun`.
BkSorgu BkHareketSorgusu(const Db& db, const BorcKapamaRaporKriteri& k, const QDate& bugun);
// Its rows, in its order.
QVector<QSqlRecord> BkHareketler(const Db& db, const BkSorgu& s);

// Page 2: one row per account.
struct BkOzetSatiri {
    QString CARI_KOD, FIRMA_ADI, TAH_SEKLI, OZEL_KOD_1, OZEL_KOD_2, OZEL_KOD_3, CARI_GRP_KOD;
    int VADEGUN = 0;
    double BORCTUT = 0, ALATUT = 0, KBORCTUT = 0, KALATUT = 0, ABORCTUT = 0, AALATUT = 0;
    double BORCGUN = 0, BORCFGUN = 0, ALAGUN = 0, ALAFGUN = 0, KBORCGUN = 0, KBORCFGUN = 0, KALAGUN = 0,
           KALAFGUN = 0, ABORCGUN = 0, AALAGUN = 0;
    double BAKIYE = 0;
    QString BAKIYETIP;
    QDate BORCVTRH, BORCFTRH, ALAVTRH, ALAFTRH, KBORCVTRH, KALAVTRH, ABORCVTRH, AALAVTRH, KBORCFTRH, KALAFTRH,
        BAKIYEVTRH, KAPATANVADE;
    std::optional<int> GUN, KGUN, KAPATANGUN;
};
QVector<BkOzetSatiri> BkOzet(const Db& db, const BorcKapamaRaporKriteri& k, const QDate& bugun);

// Page 3: the open amounts of each account by due day from the plan start.
struct BkPlanSatiri {
    QString CARI_KOD, FIRMA_ADI;
    std::array<double, 32> GUN{}; // GUN0 ... GUN30, GUN31 = after day 30
    double BBORC = 0, BALACAK = 0, BAKIYE = 0;
};
QVector<BkPlanSatiri> BkPlan(const Db& db, const BorcKapamaRaporKriteri& k);
// The plan columns' titles.
QStringList BkPlanBasliklari(const QDate& planTarih);

// Pages 4 and 5: a month of collections (or payments) of the year.
struct BkOranSatiri {
    int AY = 0;
    double DEVIR = 0, CARIBORC = 0, DSBORC = 0, TAHSILAT = 0, BAKIYE = 0, CEKSENET = 0, NAKIT = 0, DIGER = 0;
    std::optional<double> TAHSILORAN;
    QDate ORT_TRH, ORT_VADE, ORT_KPNVADE, ORT_KPTVADE;
    std::optional<int> FT_TAHGUN, VADE_GEC_GUN;
};
// Each month is a step of `iz` when given.
QVector<BkOranSatiri> BkOranlar(const Db& db, int yil, const QString& cari1, const QString& cari2,
                                const QString& grup, bool odemeler, IsIzleyici* iz = nullptr);

// "Hızlı Borç Kapama Yap": the due-date closing of every account in one
// transaction. On failure the message and nothing is written; returns
// whether it ran.
bool HizliBorcKapamaYap(const Db& db);

// "Borç Kapama Rapor".
class TFormBorcKapamaRapor : public QDialog {
    Q_OBJECT
public:
    TFormBorcKapamaRapor(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QLineEdit* IlkTarih = nullptr;
    QLineEdit* SonTarih = nullptr;
    QLineEdit* IlkCari = nullptr;
    QLineEdit* SonCari = nullptr;
    QLineEdit* IlkVade = nullptr;
    QLineEdit* SonVade = nullptr;
    // " Hareket Filtresi " and " Bakiye Filt. ": radio groups, ids in item order.
    QButtonGroup* rgHareketFlt = nullptr;
    QButtonGroup* rgBakiye = nullptr;
    QLineEdit* ceMinBakiye = nullptr;
    QLineEdit* ceMaxBakiye = nullptr;
    QLineEdit* dtPlanTrh = nullptr;
    QComboBox* cbGrup = nullptr;
    QComboBox* cxOzel[3] = {};
    QTabWidget* Sayfalar = nullptr;
    QTableView* GridDetay = nullptr;
    QTableView* GridOzet = nullptr;
    QTableView* GridPlan = nullptr;
    QTableView* GridTahsil = nullptr;
    QTableView* GridOdeme = nullptr;
    QPushButton* BtnListele = nullptr;
    QPushButton* BtnHizli = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnCikis = nullptr;
    QPushButton* BtnHesaplaTahsil = nullptr;
    QPushButton* BtnHesaplaOdeme = nullptr;
    // The movements the detailed page groups.
    const QVector<QSqlRecord>& hareketler() const { return m_hareketler; }
    // What the detailed page shows: each account's movements under its
    // heading, closed by a footer with its sums and balance.
    QStandardItemModel* detayGruplu() const { return m_detayGrup; }
    QStandardItemModel* ozet() const { return m_ozet; }
    QStandardItemModel* plan() const { return m_plan; }
    QStandardItemModel* tahsil() const { return m_tahsil; }
    QStandardItemModel* odeme() const { return m_odeme; }

    // Closing keeps each page's column layout.
    void done(int r) override;

public slots:
    // False after the message when a criterion does not parse.
    bool BtnListeleClick();
    void BtnHizliClick();
    void HesaplaClick(bool odemeler);
    QString BtnExcelClick();
    void BtnYazdirClick();

private:
    bool kriterOku(BorcKapamaRaporKriteri* k);
    ReportMenuEnv m_env;
    QVector<QSqlRecord> m_hareketler;
    QStandardItemModel* m_detayGrup = nullptr;
    void detayGrupla();
    QStandardItemModel* m_ozet = nullptr;
    QStandardItemModel* m_plan = nullptr;
    QStandardItemModel* m_tahsil = nullptr;
    QStandardItemModel* m_odeme = nullptr;
};
void BorcKapamaRaporGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
