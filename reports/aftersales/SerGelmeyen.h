#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;

namespace tornaly {
class BoundQueryModel;
}

namespace tornaly::reports {

// ---------------------------------------------------------------------------
// Vehicles that came to the workshop, or sold vehicles that never did.
struct SerGelmeyenKriter {
    enum Cikti { Yazdir = 0, AdresEtiket = 1, Excel = 2, Sakla = 3 };
    int cikti = Yazdir;
    bool satilanlar = false;  // "Satılan Araçlar İçinde", else among the vehicles that came
    bool gelmeyenler = false; // "Servise Gelmeyen Araçlar": not seen for `gun` days
    int gun = 0;
    QDate satisBas, satisSon, gelisBas, gelisSon;
};
// The record as the dialog leaves it. "&Hepsi" keeps the list kind shown in
// the dialog, without dates or day limit, and prints.
bool SerGelmeyenKriterOku(const TSorgu& s, SerGelmeyenKriter* k, QString* hata);
// Sold vehicles with no work order other than PDI (a work order without a
// chassis number never hides one).
QString ServiseGelmeyenSql(const SerGelmeyenKriter& k, QVariantMap* binds);
// Per chassis number: visits and the latest one; with a day limit only
// vehicles whose latest visit lies at least that many days before `simdi`.
QString ServiseGelenSql(const SerGelmeyenKriter& k, const QDateTime& simdi, QVariantMap* binds);
report::Report ServiseGelmeyenRaporu(const Db& db, const SerGelmeyenKriter& k, const ReportMenuEnv& env);
report::Report ServiseGelenRaporu(const Db& db, const SerGelmeyenKriter& k, const ReportMenuEnv& env);

// "Merkeze Göndermek İçin Sakla": SGELMRAP emptied and refilled with the
// vehicles that came, in one transaction. A row that meets a key already
// saved is skipped and counted; any other failure leaves SGELMRAP as it was.
struct SaklamaSonucu {
    int satir = 0;
    int eklenen = 0;
    int atlanan = 0;
};
SaklamaSonucu SgelmrapSakla(const Db& db, const SerGelmeyenKriter& k);
QString SaklamaMesaji(const SaklamaSonucu& s);

// "Servise Gelen / Gelmeyen Araçlar".
class TFormSerGelmeyenSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormSerGelmeyenSor(const Db& db, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *MaskEdFB = nullptr, *MaskEDFS = nullptr, *MaskEdAB = nullptr, *MaskEdAS = nullptr;
    QButtonGroup* rg1 = nullptr; // days
    QButtonGroup* rg2 = nullptr; // "Filtre"
    QButtonGroup* rg3 = nullptr; // "Servise Gelme Durumu"
    QLabel* LblBaslik = nullptr;
    QPushButton* BtnEtiket = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnSakla = nullptr;
    void DurumDegisti();
    void FiltreDegisti();
    void GunSecildi();
    void Cikis(int cikti);
    void HepsiClick();

protected:
    bool readControls(TSorgu& s) override;

private:
    Db m_db;
    int m_cikti = 0;
};

void SerGelmeyenSorgula(ReportMenuEnv& env, TSorgu& sorgu);
// Runs the dialog and the chosen output.
void SerGelmeyen(ReportMenuEnv& env);
// The output of a confirmed dialog; returns the message shown, if any.
QString SerGelmeyenCikti(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Maintenance estimate over the maintenance work orders (B, E) per chassis
// number: average interval in days and km, and the next visit (none for a
// single visit). Without `tumu` only vehicles with two visits on different
// moments whose next visit lies less than `gun` days from `simdi`.
QString PeriyodikBakimSql(const Db& db, bool tumu, int gun, const QDateTime& simdi, QVariantMap* binds);
report::Report PeriyodikBakimRaporu(const Db& db, const QString& sql, const QVariantMap& binds, const ReportMenuEnv& env);

// "Tahmini Periyodik Bakım Zamanı".
class TFormPBZaman : public QDialog {
    Q_OBJECT
public:
    TFormPBZaman(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QCheckBox* ChkTum = nullptr;
    QSpinBox* SpinGun = nullptr;
    QPushButton* BtnSorgula = nullptr;
    QPushButton* BtnListe = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnSms = nullptr;
    QTableView* Grid = nullptr;
    void SorgulaClick();
    QString ListeClick();
    QString ExcelClick();
    void SmsClick();
    BoundQueryModel* model() const { return m_model; }

private:
    ReportMenuEnv m_env;
    Db m_db;
    BoundQueryModel* m_model = nullptr;
    QString m_sql;
    QVariantMap m_binds;
};

void PeriyodikBakimGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
