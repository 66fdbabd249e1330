#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

class QChartView;

namespace tornaly::reports {

const QStringList& AyAdlari();

// Closed work orders per month of a year, by closing date.
struct AylikSayim {
    QString kod, ad;
    std::array<qint64, 12> ay{};
    qint64 yillik = 0;
};
struct AylikYogunluk {
    QList<AylikSayim> modeller; // by the year count, smallest first
    AylikSayim toplam;
};
// Cancelled work orders count nowhere, so the total row is the sum of the models.
// `adim` hears of each statement read (two); what it throws stops the read.
AylikYogunluk AylikIEYogunlugu(const Db& db, int yil, const std::function<void(int bitti, int toplam)>& adim = {});
report::ChartSpec YogunlukGrafigi(const AylikSayim& s, const QString& baslik);
report::Report AylikYogunlukRaporu(const AylikYogunluk& y, const ReportMenuEnv& env);

// Parts and labour invoice amounts per month.
enum class FaturaGrubu { BankoParca, BankoIscilik, IEParca, IEIscilik, GRParca, GRIscilik, ExpParca, ExpIscilik };
struct AyFaturaSatiri {
    int ayNo = 0;
    QString ay;
    std::array<std::array<double, 3>, 8> grup{}; // amount, discount, net
    double servPrimFatNet = 0;
    double parcaTop() const;
    double iscilikTop() const;
    double indirimTut() const;
    double topTut() const;
};
// `adim` as above (two statements).
QList<AyFaturaSatiri> AylikFaturaToplamlari(const Db& db, int yil,
                                            const std::function<void(int bitti, int toplam)>& adim = {});
report::Report AylikFaturaRaporu(const QList<AyFaturaSatiri>& rows, int yil, const ReportMenuEnv& env);

// "İş Emri Yoğunluğunun Aylık Dağılımı".
class TFormAylikIEYog : public QDialog {
    Q_OBJECT
public:
    // Reads the working year's counts itself.
    TFormAylikIEYog(const ReportMenuEnv& env, QWidget* parent = nullptr);
    // Shows counts read before.
    TFormAylikIEYog(const ReportMenuEnv& env, AylikYogunluk veri, QWidget* parent = nullptr);
    QTableView* GridModel = nullptr;
    QTableView* GridToplam = nullptr;
    QWidget* PanelGrafik = nullptr;
    QChartView* Grafik = nullptr;
    QComboBox* CmbCikti = nullptr;
    QPushButton *BtnModelGrafik = nullptr, *BtnToplamGrafik = nullptr, *BtnGrafikCik = nullptr, *BtnYazdir = nullptr;
    const AylikYogunluk& veri() const { return m_veri; }
    QString grafikBasligi() const { return m_baslik; }
    void BtnModelGrafikClick();
    void BtnToplamGrafikClick();
    void BtnGrafikCikClick();
    QString BtnYazdirClick();

private:
    void ciz(const AylikSayim& s, const QString& baslik);
    ReportMenuEnv m_env;
    AylikYogunluk m_veri;
    QString m_baslik;
};

// "Aylık Yedek Parça, İşçilik Fatura Toplamları".
class TFormAylikFatTopList : public QDialog {
    Q_OBJECT
public:
    TFormAylikFatTopList(const ReportMenuEnv& env, QWidget* parent = nullptr);
    // Shows the totals of `yil` read before.
    TFormAylikFatTopList(const ReportMenuEnv& env, int yil, QList<AyFaturaSatiri> rows, QWidget* parent = nullptr);
    QTableView* Grid = nullptr;
    QComboBox* CmbCikti = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnExcel = nullptr;
    const QList<AyFaturaSatiri>& satirlar() const { return m_rows; }
    QString BtnYazdirClick();
    // The grid as a spreadsheet: the written file, empty when none.
    QString BtnExcelClick();

private:
    ReportMenuEnv m_env;
    QList<AyFaturaSatiri> m_rows;
    int m_yil = 0;
};

// Both read their figures off the window's thread under the progress window,
// on a connection of their own; "İptal" shows no form.
void AylikIEYogGoster(ReportMenuEnv& env);
void AylikFatToplamGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
