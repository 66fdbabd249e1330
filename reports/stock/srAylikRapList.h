#pragma once
#include "report/ReportEngine.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"
#include "reports/stock/AylikRakamlar.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tornaly::reports {

// The stored months as printed by "Yazdır": the columns in blocks that fit
// a landscape page, year and month repeated on each.
report::Document AylikListeBelgesi(const QVector<AylikRakamlar>& satirlar, const QString& firma);

// "Aylık Rapor Listesi": the stored monthly figures side by side.
class TFormServisAylikRapList : public QDialog {
    Q_OBJECT
public:
    TFormServisAylikRapList(const ReportMenuEnv& env, QWidget* parent = nullptr);

    QComboBox* cbYil = nullptr;
    QComboBox* cbAy = nullptr;
    QPushButton* BtnGoster = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;
    QTableView* Grid = nullptr;
    // The grid's footer: the sums of the numeric columns.
    QTableView* GridToplam = nullptr;

    const QVector<AylikRakamlar>& satirlar() const { return m_satirlar; }
    const AylikRakamlar& toplam() const { return m_toplam; }

public slots:
    // False (after a message, the list left as it was) when a box holds no number.
    bool BtnGosterClick();
    void BtnYazdirClick();
    QString BtnExcelClick();

private:
    ReportMenuEnv m_env;
    QVector<AylikRakamlar> m_satirlar;
    AylikRakamlar m_toplam;
    QStandardItemModel* m_model = nullptr;
    QStandardItemModel* m_toplamModel = nullptr;
};

} // namespace tornaly::reports
