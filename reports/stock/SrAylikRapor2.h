#pragma once
#include "reports/menu/ReportRegistry.h"
#include "reports/stock/AylikRakamlar.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QChartView;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace tornaly::reports {

// "Aylık Yedek Parça Raporu": the stored figures of a month, computing a
// month again, the charts over a year, the revenue details, the yearly form.
class TFormServisAylikRapor2 : public QDialog {
    Q_OBJECT
public:
    TFormServisAylikRapor2(const ReportMenuEnv& env, QWidget* parent = nullptr);

    QComboBox* cbYil = nullptr;
    QComboBox* cbAy = nullptr;
    QPushButton* BtnGoster = nullptr;
    QPushButton* BtnHesapla = nullptr;
    QPushButton* BtnServisGelir = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnListe = nullptr;
    QPushButton* BtnParcaTakip = nullptr; // hidden
    QPushButton* BtnKapat = nullptr;
    QWidget* PanelAlim = nullptr;         // purchases, stock and availability: hidden
    QWidget* PanelGrafik = nullptr;
    QChartView* Grafik = nullptr;
    QPushButton* BtnGrafikCik = nullptr;

    // The year and month in work.
    quint16 d_yil = 0;
    quint16 d_ay = 0;

    // The shown figure of a column (or calculated column); empty when the
    // month was never computed.
    QString alanMetni(const QString& alan) const;
    const std::optional<AylikRakamlar>& rakam() const { return m_rakam; }
    const report::ChartSpec& grafik() const { return m_grafik; }

public slots:
    void BtnGosterClick();
    // False when the recompute question was not answered with Yes, or the
    // run was cancelled.
    bool BtnHesaplaClick();
    void GrafikCiz(const QString& field, const QString& caption);
    void BtnGrafikCikClick();
    void DetayClick(bool iscilik, DetayKaynagi kaynak);
    void BtnServisGelirClick();
    QString BtnExcelClick();
    void BtnListeClick();
    void DonemDegisti();

private:
    QWidget* kurRakamlar();
    QWidget* kurAlimlar();
    QWidget* kurGrafik();
    void kurDugmeler(class QHBoxLayout* bar);
    QString firma() const;

    ReportMenuEnv m_env;
    std::optional<AylikRakamlar> m_rakam;
    report::ChartSpec m_grafik;
    QHash<QString, QLineEdit*> m_alanlar;
    QStackedWidget* m_sayfalar = nullptr;
};

// Opens the monthly figures modally; `mode` is kept in the form's tag.
void AylikRaporGoster(ReportMenuEnv& env, int mode = 0);

} // namespace tornaly::reports
