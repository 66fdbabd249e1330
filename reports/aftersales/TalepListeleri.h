#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>
#include <memory>

class QPushButton;

class QComboBox;
class QLineEdit;

namespace tornaly::reports {

// ---------------------------------------------------------------------------
// Warranty claims with their part and labour amounts.
struct ClaimKriter {
    bool hepsi = false;
    QString garTip, cari1, cari2, sase, plaka;
    int talep1 = -1, talep2 = -1;
    QDate bas, son;
    int fatura = 0; // 0 all, 1 invoiced, 2 not invoiced
    int onay = 0;   // 0 all, 1..6 as "Merkez Onaylanma Durumu"
};
bool ClaimKriterOku(const TSorgu& s, ClaimKriter* k, QString* hata);
QString ClaimSql(const ClaimKriter& k, QVariantMap* binds);
// The print's criteria line.
QString ClaimKriterMetni(const ClaimKriter& k);
struct ClaimToplam {
    double parca = 0, iscilik = 0;
};
ClaimToplam ClaimToplami(const Db& db, const ClaimKriter& k);
// "GARANTİ TALEP DURUM RAPORU"; with `ayrintili` each claim's parts and labour under it.
report::Report ClaimRaporu(const Db& db, const ClaimKriter& k, bool ayrintili, const ReportMenuEnv& env);

class TFormClaimASor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormClaimASor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *EditGarTip = nullptr, *EditCari1 = nullptr, *EditCari2 = nullptr, *DateEdit1 = nullptr,
              *DateEdit2 = nullptr, *EditTalep1 = nullptr, *EditTalep2 = nullptr, *EditSase = nullptr,
              *EditPlaka = nullptr;
    // The vehicle picker beside "Şase No" and "Plaka No" fills both.
    QPushButton *BtnSaseSec = nullptr, *BtnPlakaSec = nullptr;
    QComboBox *CmbFatura = nullptr, *CmbOnay = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormClaimAList : public report::TListeForm {
    Q_OBJECT
public:
    TFormClaimAList(const ReportMenuEnv& env, const ClaimKriter& k, QWidget* parent = nullptr);
    QPushButton* BtnAyrinti = nullptr;
    QString BtnAyrintiClick();

private:
    ReportMenuEnv m_env;
    ClaimKriter m_k;
};

void ClaimSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void ClaimListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormClaimAList> ClaimListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Damage and insurance assessment files.
struct ExperKriter {
    QString cari1, cari2, ieNo, plaka, sase, marka, exper, sigorta;
    QDate bas, son;
    int ieDurum = 0; // 0 all, 1 closed, 2 open
    int fatura = 0;  // 0 all, 1 invoiced, 2 not invoiced
    QStringList gizliGruplar;
};
bool ExperKriterOku(const TSorgu& s, ExperKriter* k, QString* hata);
QString ExperSql(const ExperKriter& k, QVariantMap* binds);
report::Report ExperRaporu(const Db& db, const ExperKriter& k, const ReportMenuEnv& env);

class TExperSorDlg : public report::TSorguDlg {
    Q_OBJECT
public:
    TExperSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *EditCari1 = nullptr, *EditCari2 = nullptr, *DateEdit1 = nullptr, *DateEdit2 = nullptr,
              *EditIE = nullptr, *EditPlaka = nullptr, *EditSase = nullptr, *EditExper = nullptr,
              *EditSigorta = nullptr;
    // Experts and insurers are accounts of group "S": the pickers write the account's name.
    QPushButton *BtnExperSec = nullptr, *BtnSigortaSec = nullptr;
    QComboBox *leMARKA = nullptr, *CmbIEDurum = nullptr, *CmbFatura = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormExperList : public report::TListeForm {
    Q_OBJECT
public:
    TFormExperList(const ReportMenuEnv& env, const ExperKriter& k, QWidget* parent = nullptr);
};

void ExpertizSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void ExpertizListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormExperList> ExpertizListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// The phone reports: two day ranges, then a preview or a spreadsheet.
enum class TelRapor { Sikayet, Servis, Satis };
struct TelRapKriter {
    QDate bas1, son1, bas2, son2;
};
// The statement of a phone report and the criteria line its print shows.
QString TelRapSql(TelRapor tur, const TelRapKriter& k, QVariantMap* binds);
QString TelRapKriterMetni(TelRapor tur, const TelRapKriter& k);

// The yes and no shares of one survey question among the listed reports,
// whole percents; both 0 when nothing is listed.
struct AnketSorusu {
    QString alan;
    QString soru;
    int evet = 0, hayir = 0;
};
QList<AnketSorusu> AnketYuzdeleri(const Db& db, const TelRapKriter& k);

report::Report TelRapRaporu(const Db& db, TelRapor tur, const TelRapKriter& k);

class TFormTelRap : public QDialog {
    Q_OBJECT
public:
    TFormTelRap(const ReportMenuEnv& env, TelRapor tur, QWidget* parent = nullptr);
    QLineEdit *d1 = nullptr, *d2 = nullptr, *d3 = nullptr, *d4 = nullptr;
    QPushButton *BtnTamam = nullptr, *BtnExcel = nullptr, *BtnVazgec = nullptr;
    // False with a message when a date does not parse.
    bool kriterOku(TelRapKriter* k) const;
    void BtnTamamClick();
    QString BtnExcelClick();

private:
    ReportMenuEnv m_env;
    TelRapor m_tur;
};

void SikayetSorgu(ReportMenuEnv& env, TSorgu& sorgu);
void ServisTelRapGoster(ReportMenuEnv& env, TSorgu& sorgu);
void SatisTelRapGoster(ReportMenuEnv& env, TSorgu& sorgu);

} // namespace tornaly::reports
