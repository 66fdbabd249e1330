#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace tornaly {
class BoundQueryModel;
}

namespace tornaly::reports {

// ---------------------------------------------------------------------------
// Parts consumption: every part line of the work orders within the limits.
struct YedekParcaKriter {
    QString stok1, stok2, grup, anaGrup, marka;
    QDate acilis1, acilis2, cikis1, cikis2, kapanis1, kapanis2;
    bool recall = false;
    QString ieTip; // one work-order type letter, empty for all
    QString sinirlar; // the limits lines of the print
};
bool YedekParcaKriterOku(const TSorgu& s, YedekParcaKriter* k, QString* hata);
QString YedekParcaSql(const YedekParcaKriter& k, QVariantMap* binds);
report::Report YedekParcaRaporu(const Db& db, const YedekParcaKriter& k, const ReportMenuEnv& env);

class TFormYParcaSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormYParcaSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit* MaskEdRT1 = nullptr;
    QLineEdit* MaskEdRTSON = nullptr;
    QLineEdit* DEParca1 = nullptr;
    QLineEdit* DEParca2 = nullptr;
    QLineEdit* DEKapanis1 = nullptr;
    QLineEdit* DEKapanis2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* RxLookupEdit2 = nullptr;
    QComboBox* Rg1 = nullptr;
    QComboBox* cbIETip = nullptr;
    QCheckBox* CheckBoxReCall = nullptr;
    QLineEdit* EditMarka = nullptr;
    QPushButton* BtnMarka = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormYParcaRapor : public report::TListeForm {
    Q_OBJECT
public:
    TFormYParcaRapor(const Db& db, const YedekParcaKriter& k, const ReportMenuEnv& env, QWidget* parent = nullptr);
};
std::unique_ptr<TFormYParcaRapor> YedekParcaListesi(ReportMenuEnv& env, const TSorgu& sorgu);
void YedekParcaSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void YedekParcaListele(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// The most used parts of the work orders closed in a period: the first `n`
// by quantity issued, and the vehicle models one part went into.
QString EnCokParcaSql(const QDate& bas, const QDate& son, int n, const QString& kod, QVariantMap* binds);
QString ParcaModelSql(const QDate& bas, const QDate& son, double stokNo, const QString& kod, QVariantMap* binds);

class TFormEnCokParca : public QDialog {
    Q_OBJECT
public:
    TFormEnCokParca(const ReportMenuEnv& env, QWidget* parent = nullptr, const QDate& bugun = QDate::currentDate());
    QLineEdit* DateEditTrhBasF = nullptr;
    QLineEdit* DateEditSonF = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QLineEdit* EParca = nullptr;
    QPushButton* BtnStokSec = nullptr;
    QPushButton* BtnSorgu = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BtnListele = nullptr;
    QPushButton* BtnOzet = nullptr;
    QPushButton* BtnKapat = nullptr;
    QGroupBox* PanelListe = nullptr;
    QTableView* GridParca = nullptr;
    QTableView* GridModel = nullptr;
    BoundQueryModel* parcalar() const { return m_parca; }
    BoundQueryModel* modeller() const { return m_model; }

public slots:
    // false after the message when a date does not parse.
    bool SorguyuDegistir();
    // The written file (empty for the preview).
    QString Listele(bool ozet);
    // The print "  Listele" (models under each part) or " Özet Listele" makes.
    report::Report Rapor(bool ozet) const;
    void ParcaDegisti();

private:
    ReportMenuEnv m_env;
    Db m_db;
    QDate m_bas, m_son;
    int m_n = 10;
    QString m_kod;
    BoundQueryModel* m_parca = nullptr;
    BoundQueryModel* m_model = nullptr;
};
void EnCokParcaGoster(ReportMenuEnv& env);

// ---------------------------------------------------------------------------
// Core stock: the parts grouped by their newest code, the group's stock
// outside the service warehouse beside the sum of its critical levels.
enum class CoreFiltre { Tumu, Eksik, Fazla };
QString CoreStokSql(CoreFiltre f, const QString& servisDepo, QVariantMap* binds);
report::Report CoreStokRaporu(const Db& db, CoreFiltre f, const QString& servisDepo, const QString& filtreMetni,
                              const ReportMenuEnv& env);

class TFromCoreStkBilSor : public QDialog {
    Q_OBJECT
public:
    TFromCoreStkBilSor(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QComboBox* rgKriter1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void OKBtnClick();
    // The written spreadsheet.
    QString BtnExcelClick();

private:
    ReportMenuEnv m_env;
};
void CoreStokGoster(ReportMenuEnv& env, TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Work orders waiting for parts, and distributor order lines on backorder.
QString IEBackOrderSql(bool kapalilarDahil, QVariantMap* binds, int yil);

class TFormIEBackOrderList : public report::TListeForm {
    Q_OBJECT
public:
    TFormIEBackOrderList(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QCheckBox* CbKapali = nullptr; // "Kapalı İşemirleri Dahil"

public slots:
    void Yenile();

private:
    ReportMenuEnv m_env;
};
void IEBackOrderGoster(ReportMenuEnv& env);

QString BackOrderSql();
class TFormBackOrderList : public report::TListeForm {
    Q_OBJECT
public:
    TFormBackOrderList(const ReportMenuEnv& env, QWidget* parent = nullptr);
};
void BackOrderGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
