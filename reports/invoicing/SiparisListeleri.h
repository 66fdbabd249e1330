#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tornaly::reports {

// ---------------------------------------------------------------------------
// Parts orders received from customers.
struct SipAlKriter {
    QString cari1, cari2, tip;
    QDate bas, son;
    int miktar = 0; // 0 all, 1 with a line nothing is reserved for, 2 with a reserved line
    bool grupla = false;
    // The dates the print header shows: those of the last run accepted with "&Tamam".
    QDate baslikBas, baslikSon;
};
bool SipAlKriterOku(const TSorgu& s, SipAlKriter* k, QString* hata);
QString SipAlSql(const SipAlKriter& k, QVariantMap* binds);
// The lines of every listed order, in one statement, ordered by order.
QString SipAlSatirSql(const SipAlKriter& k, QVariantMap* binds);
QString SipAlSiralama(const SipAlKriter& k);
// The orders with their lines under each.
report::Report SipAlRaporu(const Db& db, const SipAlKriter& k, const ReportMenuEnv& env);

class TFormSrSipAl : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormSrSipAl(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *EditCari1 = nullptr, *EditCari2 = nullptr, *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QComboBox *leTIP = nullptr, *CmbMiktar = nullptr;
    QCheckBox* CheckGrupla = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormSipAlList : public report::TListeForm {
    Q_OBJECT
public:
    TFormSipAlList(const ReportMenuEnv& env, const SipAlKriter& k, QWidget* parent = nullptr);
};

void SipAlSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void SipAlListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormSipAlList> SipAlListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Parts orders given to suppliers and the distributor.
struct SipVerKriter {
    QString no1, no2, cari1, cari2, parca1, parca2, tip;
    QDate bas, son;
    bool backOrder = false;
    bool grupla = false;
    // The dates the print header shows: those of the last run accepted with "&Tamam".
    QDate baslikBas, baslikSon;
};
bool SipVerKriterOku(const TSorgu& s, SipVerKriter* k, QString* hata);
QString SipVerSql(const SipVerKriter& k, QVariantMap* binds);
QString SipVerSatirSql(const SipVerKriter& k, QVariantMap* binds);
QString SipVerSiralama(const SipVerKriter& k);
report::Report SipVerRaporu(const Db& db, const SipVerKriter& k, const ReportMenuEnv& env);

class TFormSrSipV : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormSrSipV(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *EditNo1 = nullptr, *EditNo2 = nullptr, *EditCari1 = nullptr, *EditCari2 = nullptr;
    QLineEdit *EditParca1 = nullptr, *EditParca2 = nullptr, *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QComboBox *leTIP = nullptr, *CmbMiktar = nullptr;
    QCheckBox* CheckGrupla = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormSipVerList : public report::TListeForm {
    Q_OBJECT
public:
    TFormSipVerList(const ReportMenuEnv& env, const SipVerKriter& k, QWidget* parent = nullptr);
};

void SipVerSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void SipVerListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormSipVerList> SipVerListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
