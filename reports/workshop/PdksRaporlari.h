#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QChartView;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace tornaly {
struct TResmiTatil;
}

namespace tornaly::reports {

// Paid shift hours from the first day to the last (both included): each
// working day Monday to Friday gives the company's shift (FIRKIM: shift end
// minus start, less the lunch break; 8 hours when the card holds none);
// public holidays (RESMITAT) give nothing, half days half a shift.
double MesaiSaatHesapla(const QDate& bas, const QDate& son, double gunlukSaat, const QList<TResmiTatil>& tatiller);
// "Seçilen Tarihler arasındaki tatil günlerinin ve hafta sonlarının düşüldüğü
// mesai saatlerinin toplamı", over the company's shift and holidays.
double fn_mesaisaat(const Db& db, const QDate& bas, const QDate& son);
// The company's daily shift in hours.
double GunlukMesai(const Db& db);

// ---------------------------------------------------------------------------
// "PDKS SORGUSU": technician and dates; mode 1 asks for the first date only.
class TFormPerPdksSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormPerPdksSor(const ReportMenuEnv& env, int mode, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *EditPer = nullptr, *DateEdit1 = nullptr, *DateEdit2 = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};
void PdksSorgu(ReportMenuEnv& env, int mode, TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Daily work control cards: each technician's booked blocks per day.
struct PdksKartKriter {
    QString per;
    QDate bas, son;
};
bool PdksKartKriterOku(const TSorgu& s, PdksKartKriter* k, QString* hata);
QString PdksKartSql(const Db& db, const PdksKartKriter& k, QVariantMap* binds);
// The three sums of a card (or of the whole selection) and its two ratios.
struct PdksKartToplam {
    double fiiliIE = 0;   // actual work-order time (TIPKOD 'I')
    double calisilan = 0; // worked time
    double satilan = 0;   // sold time of the labour lines booked on
    double verim() const { return fiiliIE > 0 ? satilan / fiiliIE * 100 : 0; }
    double uretkenlik() const { return calisilan > 0 ? fiiliIE / calisilan * 100 : 0; }
};
// Per card, keyed "device/yyyy-MM-dd", and for the whole selection (key "").
QHash<QString, PdksKartToplam> PdksKartToplamlari(const Db& db, const PdksKartKriter& k);
// Minutes of a booked block: the whole units x 60 / 100, the fraction dropped.
int PdksDakika(double birim);
// The cards in `order` (an ORDER BY line of the list; empty: by staff code).
report::Report PdksKartRaporu(const Db& db, const PdksKartKriter& k, bool ayriSayfa, const QString& order = {});

class TFormPdksOlcList : public report::TListeForm {
    Q_OBJECT
public:
    TFormPdksOlcList(const ReportMenuEnv& env, const PdksKartKriter& k, QWidget* parent = nullptr);
    QCheckBox* CheckSayfa = nullptr;

private:
    ReportMenuEnv m_env;
    PdksKartKriter m_k;
};
void PdksKontrolKartListe(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormPdksOlcList> PdksKontrolKartListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// The raw reads of the attendance file.
QString PdksBilgiSql(const PdksKartKriter& k, QVariantMap* binds);
// "Pdks Dosya Bilgileri": the device reads under a heading per technician and day.
report::Report PdksBilgiRaporu(const Db& db, const PdksKartKriter& k);
class TFormPdksBilgiList : public report::TListeForm {
    Q_OBJECT
public:
    TFormPdksBilgiList(const ReportMenuEnv& env, const PdksKartKriter& k, QWidget* parent = nullptr);
};
void PdksBilgiListe(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormPdksBilgiList> PdksBilgiListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Monthly efficiency per technician. Times are in units (60 minutes = 100).
struct PdksVerimKriter {
    QString per;
    QDate bas, son; // the period, both days included
    int bolum = 0;  // 0 no department condition, 1 all six, 2 K-B, 3 M-E, 4 M-E-K-B
};
// The period: the first date's month (today's when none), from the first
// date when given, to the last date when given.
bool PdksVerimKriterOku(const TSorgu& s, const QDate& bugun, PdksVerimKriter* k, QString* hata);

struct PdksVerimSatiri {
    QString per, ad, bolum;
    double satilan = 0; // SATILAN_SURE
    double fiili = 0;   // FIILI_SURE: booked time except idle time
    std::array<double, 14> w{}; // W0..W13 as booked (W3 already at 30 %); W2 is computed
    double ww2 = 0, i = 0, topMesai = 0;

    double w2() const { return topMesai + ww2 - fiili; }
    double topUcrli() const { return topMesai + ww2; }
    double guz() const { return i + w[11] + w[13]; }
    double calisilan() const { return guz() + w[1] + w2() + w[4] + w[8] + w[9] + w[12]; }
    double kko() const;
    double etkinlik() const;
    double mevcudiyet() const;
    double uretkenlik() const;
    double karlilik() const;
    double performans() const;
};
// A ratio in percent, 0 when the divisor is 0.001 or less.
double VerimOrani(double pay, double payda);

// The totals line: column sums and the ratios of the sums (each divisor
// increased by 0.0001; Perf% 0 when no work-order time was booked).
struct PdksVerimToplam {
    PdksVerimSatiri top;
    double kko = 0, etkinlik = 0, mevcudiyet = 0, uretkenlik = 0, karlilik = 0, performans = 0;
};
PdksVerimToplam PdksVerimToplami(const QList<PdksVerimSatiri>& rows);

// The statement that sums booked, sold, assistant and PDI time per
// technician for the period (one row per technician, kind and work type).
QString PdksVerimSql(const PdksVerimKriter& k, QVariantMap* binds);
QList<PdksVerimSatiri> PdksVerim(const Db& db, const PdksVerimKriter& k);
report::Report PdksVerimRaporu(const QList<PdksVerimSatiri>& rows, const PdksVerimKriter& k);
report::Report PdksYardimRaporu();

class TFormPdksAylikVerList : public QDialog {
    Q_OBJECT
public:
    TFormPdksAylikVerList(const ReportMenuEnv& env, const PdksVerimKriter& k, QWidget* parent = nullptr);
    QTableView* Grid = nullptr;
    QStandardItemModel* Model = nullptr;
    QButtonGroup* RGFiltre = nullptr;
    QButtonGroup* RGSure = nullptr;
    QComboBox* CmbCikti = nullptr;
    QPushButton *BtnDokum = nullptr, *BtnYardim = nullptr;
    const QList<PdksVerimSatiri>& satirlar() const { return m_rows; }
    // Runs the query with the chosen department; the rows read.
    int ac(int bolum);
    void SureCinsiClick(int id);
    QString BtnDokumClick();
    QString BtnYardimClick();

private:
    void doldur();
    ReportMenuEnv m_env;
    PdksVerimKriter m_k;
    QList<PdksVerimSatiri> m_rows;
};

void PdksVerimListe(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormPdksAylikVerList> PdksVerimListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Monthly work-order workload per technician (actual labour time by the
// month the work order closed).
struct PersYogSatiri {
    QString per;
    double yillik = 0;
    std::array<double, 12> ay{};
};
QList<PersYogSatiri> AylikPersYog(const Db& db, int yil);

class TFormAylikPersYog : public QDialog {
    Q_OBJECT
public:
    TFormAylikPersYog(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QTableView* Grid = nullptr;
    QStandardItemModel* Model = nullptr;
    QWidget* PanelGrafik = nullptr;
    QChartView* Grafik = nullptr;
    QComboBox* CmbCikti = nullptr;
    QPushButton *BtnGrafik = nullptr, *BtnGrafikCik = nullptr, *BtnYazdir = nullptr;
    const QList<PersYogSatiri>& satirlar() const { return m_rows; }
    QString grafikBasligi() const { return m_baslik; }
    void BtnGrafikClick();
    void BtnGrafikCikClick();
    QString BtnYazdirClick();

private:
    ReportMenuEnv m_env;
    int m_yil = 0;
    QList<PersYogSatiri> m_rows;
    QString m_baslik;
};

void AylikPersYogGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
