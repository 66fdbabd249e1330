#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/CrossTab.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QChartView;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tornaly::reports {

// The two date ranges of the general service lists; invalid ends set no limit.
struct GenelTarihler {
    QDate acBas, acSon;   // opening (vehicle entry)
    QDate kapBas, kapSon; // closing
    // "Giriş>=..." texts of the filled ends, for the criteria label.
    QString etiket() const;
};
bool GenelTarihOku(const QString& acBas, const QString& acSon, const QString& kapBas, const QString& kapSon,
                   GenelTarihler* t, QString* hata);

// How the work orders divide into kinds of work, by the type's factors;
// a type without factors, or without an "other" factor, counts as other.
struct IsEmriDagilimi {
    double mek = 0, bak = 0, kap = 0, pdi = 0, gar = 0, diger = 0;
    qint64 toplam = 0;
};
// The statement the distribution reads, with its bound values.
QString IsEmriDagilimSorgusu(const GenelTarihler& t, QVariantMap* binds);
IsEmriDagilimi IsEmriDagilimHesapla(const Db& db, const GenelTarihler& t);
report::ChartSpec DagilimGrafigi(const IsEmriDagilimi& d, const QString& baslik);
report::Report DagilimRaporu(const Db& db, const IsEmriDagilimi& d, const GenelTarihler& t);
// The distribution for a criteria record (closing dates in SorguStrX/Y,
// opening dates in SorguStrP/Q); false when nothing was shown.
bool IsEmriDagilimListe(ReportMenuEnv& env, const TSorgu& s, QWidget* parent = nullptr);

// The vehicle-entry criteria, read from the dialog's record.
struct AracGirisKriter {
    QDate acBas, acSon, kapBas, kapSon;
    int tip = 0;        // 0 every type, 1-8 one type
    int sutunlar = 5;   // 0-2 daily, 3-5 monthly; model/type/engine, model/engine, model
    int yabanci = 0;    // 0 without foreign vehicles, 1 with, 2 only them
    bool kapanisa = false; // columns by closing date
    bool birGiris = true;  // one vehicle's entries on one day count once
    QString etiket;
};
bool AracGirisKriterOku(const TSorgu& s, AracGirisKriter* k, QString* hata);
// Entries grouped by the server: YIL, AY, GUN (daily only), MODEL, TIP, MOTOR, ADET.
QString AracGirisSql(const Db& db, const AracGirisKriter& k, QVariantMap* binds);
report::CrossTab AracGirisTablosu(const Db& db, const AracGirisKriter& k);
report::Report AracGirisRaporu(const Db& db, const AracGirisKriter& k);
// The same from a table read before.
report::Report AracGirisRaporu(const report::CrossTab& tablo, const AracGirisKriter& k);

// Entries per model year and model, type, engine, by chassis patterns: MODEL, TIP, MOTOR, MYILI, ADET.
QString SaseGirisSql(const Db& db, const GenelTarihler& t, QVariantMap* binds);
report::CrossTab SaseGirisTablosu(const Db& db, const GenelTarihler& t);
report::Report SaseGirisRaporu(const Db& db, const GenelTarihler& t);
report::Report SaseGirisRaporu(const report::CrossTab& tablo, const GenelTarihler& t);

// "Araç Giriş Raporu".
class TFormAracGiris : public QDialog {
    Q_OBJECT
public:
    TFormAracGiris(TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *MaskEdFB = nullptr, *MaskEdFS = nullptr;
    QButtonGroup *RadioGroup1 = nullptr, *RadioGroup4 = nullptr, *rgYA = nullptr, *rgTrh = nullptr;
    QCheckBox* cbgiris = nullptr;
    QPushButton *OKBtn = nullptr, *HepsiBtn = nullptr, *CancelBtn = nullptr;
    bool OKBtnClick();
    void HepsiBtnClick();

private:
    void oku(TSorgu& s) const;
    TSorgu& m_sorgu;
};
void AracGirisSorgu(ReportMenuEnv& env, TSorgu& sorgu);

// "İşemri Dağılım Raporu" on screen: the counts and their chart.
class TFormServisMusSay : public QDialog {
    Q_OBJECT
public:
    TFormServisMusSay(const Db& db, const IsEmriDagilimi& d, const GenelTarihler& t, QWidget* parent = nullptr);
    QTableView* Grid = nullptr;
    QChartView* Grafik = nullptr;
    QPushButton *BtnListe = nullptr, *BtnKapat = nullptr;
    QString grafikBasligi() const { return m_baslik; }
    QString BtnListeClick();

private:
    Db m_db;
    IsEmriDagilimi m_d;
    GenelTarihler m_t;
    QString m_baslik;
};

// "Genel Servis Listeleri": two date ranges and three reports.
class TFormServisGenel : public QDialog {
    Q_OBJECT
public:
    TFormServisGenel(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QLineEdit *DateEdit3 = nullptr, *DateEdit4 = nullptr, *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QPushButton *BitBtn3 = nullptr, *BitBtn1 = nullptr, *BitBtn6 = nullptr, *BtnKapat = nullptr;
    // Each returns false when nothing ran (bad dates, cancelled, nothing found).
    // The figures are read off the window's thread under the progress window.
    bool BitBtn3Click();
    bool BitBtn1Click();
    bool BitBtn6Click();

private:
    bool tarihler(GenelTarihler* t) const;
    ReportMenuEnv m_env;
};

// Finds the open form or makes one, and shows it modeless.
TFormServisGenel* ServisGenelGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
