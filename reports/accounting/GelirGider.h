#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDialog>
#include <QVector>
#include <optional>

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tornaly {
class IsIzleyici;
}

namespace tornaly::reports {

// A line of the income and expense table of one month.
struct GGSatir {
    QString GGKOD, GGACIKLAMA, ACIKLAMA, GGSEVIYE, GGANA, GGTUR, GGTIP;
    std::optional<double> TUTAR; // empty: not computed for the month
};

// Every type with the month's stored amount, in code order.
QVector<GGSatir> GelirGiderTablosu(const Db& db, int yil, int ay);

// "Hesapla": replaces the month's stored amounts in one transaction: the
// detail lines from the vouchers of the month, then the formula lines, then
// the totals from the highest code down. Each pass is a step of `iz`.
void GelirGiderHesapla(const Db& db, int yil, int ay, IsIzleyici* iz = nullptr);

// "GİDER TABLOSU" or "GELİR TABLOSU" of the month.
report::Report GelirGiderBelgesi(const QVector<GGSatir>& satirlar, bool gider, int yil, int ay,
                                 const ReportMenuEnv& env);
// The expense table's "GENEL TOPLAM".
double GiderGenelToplami(const QVector<GGSatir>& satirlar);

// "Gelir-Gider Tablosu".
class TFormGGRap : public QDialog {
    Q_OBJECT
public:
    TFormGGRap(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QComboBox* CmbYil = nullptr;
    QComboBox* CmbAy = nullptr;
    QPushButton* BtnGoster = nullptr;
    QPushButton* BtnHesapla = nullptr;
    QPushButton* BtnGider = nullptr;
    QPushButton* BtnGelir = nullptr;
    QPushButton* BtnKapat = nullptr;
    QTableView* Grid = nullptr;
    const QVector<GGSatir>& satirlar() const { return m_satirlar; }

public slots:
    void BtnGosterClick();
    // False when the question was not answered with Yes or "İptal" stopped
    // the run.
    bool BtnHesaplaClick();
    void YazdirClick(bool gider);

private:
    int yil() const;
    int ay() const;
    ReportMenuEnv m_env;
    QVector<GGSatir> m_satirlar;
    QStandardItemModel* m_model = nullptr;
};
void GelirGiderGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
