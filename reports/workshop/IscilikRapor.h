#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <memory>

class QComboBox;
class QLineEdit;

namespace tornaly::reports {

struct IsEmriKriter;

// ---------------------------------------------------------------------------
// Labour lines of the work orders, one row each.
struct IscilikKriter {
    bool hepsi = false;
    QString kod;      // labour code
    QString anaModel; // main model (MODEL.MODEL)
    QString grup;     // labour category M, K or B; empty for all
    QDate acBas, acSon, kapBas, kapSon;
};
bool IscilikKriterOku(const TSorgu& s, IscilikKriter* k, QString* hata);
Kosullar IscilikKosullari(const IscilikKriter& k);
// The list: amounts, discount, VAT and totals computed by the server, unrounded.
QString IscilikSql(const IscilikKriter& k, QVariantMap* binds);
// "İşçilik Listesi": grouped by labour code, with sums per code and overall.
report::Report IscilikRaporu(const Db& db, const IscilikKriter& k, const TSorgu& s, const ReportMenuEnv& env);

// "İşçilik Sorgusu".
class TFormIscilikSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormIscilikSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit* Edit1 = nullptr;
    QPushButton* BtnSec = nullptr;
    QComboBox* RxLookupEdit3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit *MaskEdRT1 = nullptr, *MaskEdRTSON = nullptr, *DEKapanis1 = nullptr, *DEKapanis2 = nullptr;
    // "&Seç": the labour-code browser; an empty pick leaves the field alone.
    void BtnSecClick();

protected:
    bool readControls(TSorgu& s) override;

private:
    SessionContext* m_ctx;
};

// "İşçilik Raporu".
class TFormIscilikRapor : public report::TListeForm {
    Q_OBJECT
public:
    TFormIscilikRapor(const Db& db, const ReportMenuEnv& env, const IscilikKriter& k, const TSorgu& s,
                      QWidget* parent = nullptr);
};

void IscilikSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void IscilikListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormIscilikRapor> IscilikListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Per technician: standard and actual hours, efficiency, lines, amount and
// work orders. Labour lines whose technician has no personnel card are left out.
struct PersonelKriter {
    bool hepsi = false;
    QString personel;
    QDate acBas, acSon, kapBas, kapSon;
};
bool PersonelKriterOku(const TSorgu& s, PersonelKriter* k, QString* hata);
Kosullar PersonelKosullari(const PersonelKriter& k);
// The grouping over the given conditions (on ISCILIK, ISEMRI and ISCIUSTA).
QString PersonelIscilikSql(const Kosullar& c, const QString& order);
// The same conditions as the work-order list, so the ranking counts the
// labour of exactly the listed work orders.
Kosullar PersonelSiraKosullari(const IsEmriKriter& k);
// "Personel-İşçilik Listesi" over a grouping statement; `tarih` is the date line.
report::Report PersonelIscilikRaporu(const Db& db, const QString& sql, const QVariantMap& binds, const QString& tarih,
                                     const ReportMenuEnv& env);
// The technician ranking of the work-order list, by standard hours.
report::Report PersonelIscilikSirala(const Db& db, const IsEmriKriter& k, const TSorgu& s, const ReportMenuEnv& env);

// "Personel İşçilik Listesi".
class TSorIsciDlg : public report::TSorguDlg {
    Q_OBJECT
public:
    TSorIsciDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *DateIlk = nullptr, *DateSon = nullptr, *DEKapanis1 = nullptr, *DEKapanis2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BtnPerSec = nullptr;
    void BtnPerSecClick();

protected:
    bool readControls(TSorgu& s) override;

private:
    SessionContext* m_ctx;
};

// "Personel İşçilik Raporu".
class TFormPersonelRapor : public report::TListeForm {
    Q_OBJECT
public:
    TFormPersonelRapor(const Db& db, const ReportMenuEnv& env, const PersonelKriter& k, const TSorgu& s,
                       QWidget* parent = nullptr);
};

void PersonelIscilikSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void PersonelIscilikListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormPersonelRapor> PersonelIscilikListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// " Ayrıntılı İcmal": the service summary's model distribution, then the
// technician ranking, both over the list's own conditions. Their figures are
// read off the window's thread under the progress window, on a connection of
// the run's own; empty (nothing to print) when "İptal" stopped the run.
QList<report::Report> AyrintiliIcmal(QWidget* parent, const Db& db, const IsEmriKriter& k, const TSorgu& s,
                                     const ReportMenuEnv& env);

} // namespace tornaly::reports
