#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tornaly {
class BoundQueryModel;
}

namespace tornaly::reports {

// The sales lines of a date range with their cost: a part line at the
// part's average purchase cost up to the invoice, a labour line at the
// month's labour unit cost (`PARAMKEY`), and in the currency view the
// part card's currency cost at the invoice day's rate, with euro figures.
struct SatisMaliyetKriter {
    QDate bas, son;
    int grup = 0;    // 0 all, 1..8 a main group, 9 every part line, 10 every labour line
    QString marka, fatNo;
    int tur = 0;     // 0 all, 1 counter sales, 2 service
    QString yerelPara = QStringLiteral("TL");
};
QString SatisMaliyetSql(const SatisMaliyetKriter& k, QVariantMap* binds);
// The message for the first line (by invoice day) whose card currency or
// euro rate is missing; empty when every line can be valued.
QString SatisMaliyetKurEksigi(const Db& db, const SatisMaliyetKriter& k);
report::Report SatisMaliyetRaporu(const Db& db, const SatisMaliyetKriter& k, bool dovizli);

// "Satış Fatura Maliyet".
class TFormBankoMaliyet : public QDialog {
    Q_OBJECT
public:
    TFormBankoMaliyet(const ReportMenuEnv& env, QWidget* parent = nullptr, const QDate& bugun = QDate::currentDate());
    QLineEdit* DateEdit1 = nullptr;
    QLineEdit* DateEdit2 = nullptr;
    QComboBox* cbGrup = nullptr;
    QComboBox* lcMarka = nullptr;
    QLineEdit* EditFatno = nullptr;
    QComboBox* RadioGroup1 = nullptr;
    QCheckBox* cbDovizli = nullptr;
    QPushButton* BtnListele = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;
    // "İşçilik Maliyetleri": the monthly labour costs the labour lines are costed with.
    QPushButton* BtnIscilik = nullptr;
    QTableView* Grid = nullptr;
    QLabel* LblToplam = nullptr;
    BoundQueryModel* model() const { return m_model; }

public slots:
    // false after the message when a date does not parse.
    bool Listele();
    void Yazdir();
    QString ExceleAktar();
    void DovizliDegisti();

private:
    ReportMenuEnv m_env;
    QDate m_bugun;
    void DipToplamlari();
    SatisMaliyetKriter m_son;
    BoundQueryModel* m_model = nullptr;
    QList<double> m_toplamlar; // of the amount columns, over the whole list
};
void SatisMaliyetGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
