#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>
#include <QVector>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tornaly {
class IsIzleyici;
}

namespace tornaly::reports {

// A line of the detailed financial sheet: what was carried in on each side
// before the first day, and what moved on each side within the period.
struct FinansSatiri {
    QString ACIKLAMA, TIPI, htipi;
    std::optional<double> DevredenGiren, DevredenCikan, Giren, Cikan;
    // Carried forward; purchases and sales count the other way round.
    double YarinaDevreden() const;
};

// The nineteen lines over the whole days [bas, son]; each sum read is a step
// of `iz`.
QVector<FinansSatiri> FinansTablosu(const Db& db, const QDate& bas, const QDate& son, IsIzleyici* iz = nullptr);

report::Report FinansalRaporBelgesi(const QVector<FinansSatiri>& satirlar, const QString& baslik,
                                    const ReportMenuEnv& env);

// "Ayrıntılı Finansal Rapor".
class TFormKRapAyr : public QDialog {
    Q_OBJECT
public:
    TFormKRapAyr(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QLineEdit* EditIlk = nullptr;
    QLineEdit* EditSon = nullptr;
    QComboBox* CmbCikti = nullptr;
    QLabel* LblBaslik = nullptr;
    QPushButton* BtnHesapla = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnSayfa = nullptr;
    QPushButton* BtnKapat = nullptr;
    QTableView* Grid = nullptr;
    const QVector<FinansSatiri>& satirlar() const { return m_satirlar; }

public slots:
    // False after the message when a date does not parse or "İptal" stopped
    // the run.
    bool BtnHesaplaClick();
    QString BtnYazdirClick();
    void BtnSayfaClick();

private:
    ReportMenuEnv m_env;
    QVector<FinansSatiri> m_satirlar;
    QStandardItemModel* m_model = nullptr;
};
void FinansalRaporGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
