#pragma once
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"
#include "reports/stock/Envanter.h"
#include "reports/stock/Maliyet.h"

#include <QDialog>

class QCheckBox;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tornaly::reports {

// "MALİYET ANALİZİ" (narrow: the continuous-form page) and "ENVANTER LİSTESİ".
report::Report MaliyetRaporu(const QVector<MaliyetSatiri>& rows, const QString& donem, bool dar,
                             const QString& firma);
report::Report EnvanterListesiRaporu(const QVector<MaliyetSatiri>& rows, const QString& donem, bool sifirlariYazma,
                                     const QString& firma);

// The analysis rows in a grid, with their export.
class TFormMaliyetList : public QDialog {
    Q_OBJECT
public:
    TFormMaliyetList(const QVector<MaliyetSatiri>& rows, QWidget* parent = nullptr);
    QTableView* Grid = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;
    QString BtnExcelClick();
};

// "Maliyet Analizi".
class TFormMaliAnaliz : public QDialog {
    Q_OBJECT
public:
    TFormMaliAnaliz(const ReportMenuEnv& env, QWidget* parent = nullptr);
    ~TFormMaliAnaliz() override;

    QLineEdit* Edit1 = nullptr; // "Stok No"
    QPushButton* BtnStokSec = nullptr;
    QComboBox* cmbAnaGrup = nullptr;
    QComboBox* cmbGrup = nullptr;
    QComboBox* cmbOrjinalYerli = nullptr;
    QComboBox* cmbMensei = nullptr;
    QLineEdit* DateEdit1 = nullptr;
    QLineEdit* DateEdit2 = nullptr;
    QComboBox* cmbDepo = nullptr;
    QCheckBox* cbServisHesapla = nullptr;
    QCheckBox* cbFtrszirs = nullptr;
    QCheckBox* cbNegatif = nullptr;
    QCheckBox* cxDovizli = nullptr; // "Dövizli": the yearly run in the documents' currencies
    QCheckBox* CheckBox1 = nullptr;
    // "Hesaplama Yöntemi" and "Sıralama Kriteri": radio groups, ids in item order.
    QButtonGroup* rgYontem = nullptr;
    QButtonGroup* rgSiralama = nullptr;
    QComboBox* cbYil = nullptr;
    QComboBox* cbAy = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox1 = nullptr; // output
    QPushButton* BtnOZYAZ = nullptr;
    QPushButton* BtnEnv = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btnToplu = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QLineEdit* CurrencyEdit1 = nullptr;
    QLineEdit* CurrencyEdit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;

    const QVector<MaliyetSatiri>& satirlar() const { return m_rows; }
    // The criteria as typed; false after the message when a text does not parse.
    bool kriterOku(MaliyetKriter* k);

public slots:
    void BtnOZYAZClick();
    void BtnEnvClick();
    void BitBtn1Click();
    void btnTopluClick();
    void Button1Click();
    void DuzeltilmisCikti(int hangisi); // 2 Excel, 3 cost report, 4 inventory report
    void YontemDegisti();
    void AyDegisti();
    void DepoDegisti();

private:
    QWidget* kurKriterler();
    QWidget* kurYontem();
    QWidget* kurEnflasyon();
    QLayout* kurDugmeler();
    void ayarlariOku();
    void ayarlariYaz();
    void listele(bool envanter);
    void cikti(bool envanter, const QString& donem);
    // The adjusted month's criteria and the coefficient typed for `katsayiAyi`.
    bool duzeltmeKriteri(MaliyetKriter* k, int katsayiAyi, const QLineEdit* katsayi, double* kats);

    ReportMenuEnv m_env;
    QVector<MaliyetSatiri> m_rows;
    MaliyetKriter m_son; // the criteria of the last monthly run
    QString m_donem;     // the reports' period caption
    bool m_aylikGosterildi = false;
    bool NoNegStok = false;
};
void MaliAnalizGoster(ReportMenuEnv& env);

// "Envanter Raporu".
class TFormEnvanter : public QDialog {
    Q_OBJECT
public:
    TFormEnvanter(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QComboBox* RadioGroup1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* DateEdit1 = nullptr;
    QLineEdit* DateEdit2 = nullptr;
    QComboBox* cmbDepo = nullptr;
    QComboBox* cmbAnaGrup = nullptr;
    QComboBox* cmbGrup = nullptr;
    QLineEdit* EditStok = nullptr;
    QLineEdit* EditMarka = nullptr;
    QPushButton* BtnStokSec = nullptr;
    QPushButton* BtnMarka = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BtnOZYAZ = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QLabel* Label5 = nullptr;

public slots:
    // Takes the valuation's criteria; the print prepares by them.
    void BitBtn1Click();
    // Prepares the valuation and reads the list off the window's thread under
    // the progress window, then prints. The written file (empty for the
    // preview, a cancelled save or a cancelled run).
    QString BtnOZYAZClick();

private:
    ReportMenuEnv m_env;
    EnvanterKriter m_hazirlik; // the criteria "Yeni Envanter Hazırla" took
};
void EnvanterGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
