#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"

#include <QDate>

class QCheckBox;
class QPushButton;
class QComboBox;
class QLineEdit;

namespace tornaly::reports {

// The vehicle invoice criteria, parsed from the criteria record.
struct AracFatKriter {
    bool satis = true;
    QString cari, model;
    QDate fatBas, fatSon, vadeBas, vadeSon;
    int cariGrubu = 0; // sales: 1..5 one account group, else all
    QStringList gizliGruplar;
    QString baslik;
};
bool AracFatKriterOku(const TSorgu& s, bool satis, AracFatKriter* k, QString* hata);
Kosullar AracFatKosullari(const AracFatKriter& k);
// Each vehicle sale once, with the latest purchase invoice of its chassis
// (none when the chassis was never bought on an invoice).
QString AracSatFatSql(const Db& db, const AracFatKriter& k, const QString& order, QVariantMap* binds);
QString AracAlFatSql(const Db& db, const AracFatKriter& k, const QString& order, QVariantMap* binds);
// The order the lists open in: by number.
QString AracFatNoSirasi(bool satis);
// The items of "Sıralama Değiş"; each settles ties by number.
QList<QPair<QString, QString>> AracFatSiralamalari(bool satis);
enum class AracFatDokum { Liste, Maliyet };
// The invoices in `order` (an ORDER BY line of the list; empty: by number).
report::Report AracFatRaporu(const Db& db, const AracFatKriter& k, AracFatDokum tur, bool dovizli,
                             const ReportMenuEnv& env, const QString& order = {});

// "Araç Satış Faturaları Sorgusu" (and, without the account group, the purchase one).
class TFormAracSatFatSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormAracSatFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr, bool satis = true);
    QLineEdit* EditCari = nullptr;
    QLineEdit* EditFatTrh1 = nullptr;
    QLineEdit* EditFatTrh2 = nullptr;
    QLineEdit* EditVade1 = nullptr;
    QLineEdit* EditVade2 = nullptr;
    QComboBox* LCModel = nullptr;
    QComboBox* RGCariGrubu = nullptr;

protected:
    bool readControls(TSorgu& s) override;

private:
    bool m_satis;
};
// "Araç Alış Faturaları Sorgusu".
class TFormAracAlFatSor : public TFormAracSatFatSor {
    Q_OBJECT
public:
    TFormAracAlFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr)
        : TFormAracSatFatSor(env, sorgu, parent, false)
    {
    }
};

// "Araç Satış Faturaları Listesi" / "Araç Alış Faturaları Listesi".
class TFormAracSatFatLis : public report::TListeForm {
    Q_OBJECT
public:
    TFormAracSatFatLis(const Db& db, const AracFatKriter& k, const ReportMenuEnv& env, QWidget* parent = nullptr);
    // "Maliyet Raporu" (sales only): the cost report in the output chosen.
    QString BtnMaliyetClick();
    QPushButton* BtnMaliyet = nullptr;
    QCheckBox* CbDovizli = nullptr;

private:
    Db m_vt;
    std::function<report::Report()> m_maliyet;
};
class TFormAracAlFatLis : public TFormAracSatFatLis {
    Q_OBJECT
public:
    using TFormAracSatFatLis::TFormAracSatFatLis;
};

void AracSatFatSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void AracSatFatListele(ReportMenuEnv& env, const TSorgu& sorgu);
void AracAlFatSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void AracAlFatListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormAracSatFatLis> AracFatListesi(ReportMenuEnv& env, const TSorgu& sorgu, bool satis);

} // namespace tornaly::reports
