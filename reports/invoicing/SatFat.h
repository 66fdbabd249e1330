#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"

#include <QDate>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tornaly::reports {

// The sales invoice criteria, parsed from the criteria record.
struct SatFatKriter {
    QString cariBas, cariSon, grup, fatNoBas, fatNoSon;
    QDate fatBas, fatSon, vadeBas, vadeSon;
    QString stokBas, stokSon, iscBas, iscSon; // part and labour code ranges
    QString pay;                              // main stock group letter
    QString stokGrup, altGrup;                // limit the shown lines only
    QString turler;                           // one "1"/"0" per kind item, 12 items
    double tutarBas, tutarSon;                // NaN: no limit
    double minCiro = 0;
    QString perBelge, perKalem, odeTip;
    QString ozel1, ozel2, ozel3;
    QStringList gizliGruplar;
    QString baslik;     // the heading's date ranges, each only when its end is given
    QString urunBaslik; // the product report's heading: both ranges as typed
    // Set by SatFatPlanla when the invoice-date range holds a large share of
    // the sales: the backend whose planner is told so.
    std::optional<Backend> genisFatAraligi;
    SatFatKriter();
};
bool SatFatKriterOku(const TSorgu& s, SatFatKriter* k, QString* hata);
// Weighs the invoice-date range against the days the sales span (their first
// and last day, from the date indexes): a range holding more than a 64th of
// them is told to the planner as a wide one, so that a page in the account
// order reads the account index instead of sorting the range's every sale.
// What the list shows is the same either way.
void SatFatPlanla(const Db& db, SatFatKriter* k);
// The texts of the kind check group, in order.
QStringList SatisTipiMaddeleri();
const HarfMetinleri& SatisTipMetinleri();
// The invoice conditions (list, totals and the line report share them).
Kosullar SatFatKosullari(const SatFatKriter& k);
// The line conditions: which lines of a listed invoice show.
Kosullar SatFatKalemKosullari(const SatFatKriter& k);
QString SatFatSql(const SatFatKriter& k, const QString& order, QVariantMap* binds);
// The lines of one invoice (:SATIS_NO) that the criteria show.
QString SatFatKalemSql(const SatFatKriter& k, QVariantMap* binds);
// Every shown line of every listed invoice, with its invoice, in `order` (an
// ORDER BY line of the list; empty: by account), each invoice's lines in
// their order.
QString SatFatUrunSql(const SatFatKriter& k, QVariantMap* binds, const QString& order = {});
QList<QPair<QString, QString>> SatFatSiralamalari(bool artan);

enum class SatFatDokum { Ozet, UrunCari, Detayli };
// The summary in `order` (an ORDER BY line of the list; empty: by account).
report::Report SatFatRaporu(const Db& db, const SatFatKriter& k, SatFatDokum tur, bool dovizli,
                            const ReportMenuEnv& env, const QString& order = {});

// "Satış Faturaları Sorgusu".
class TFormSatFatSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormSatFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit* EditCari1 = nullptr;
    QLineEdit* EditCari2 = nullptr;
    QLineEdit* EditFatTrh1 = nullptr;
    QLineEdit* EditFatTrh2 = nullptr;
    QLineEdit* EditVade1 = nullptr;
    QLineEdit* EditVade2 = nullptr;
    QComboBox* LCGrup = nullptr;
    QLineEdit* EditFatNo1 = nullptr;
    QLineEdit* EditFatNo2 = nullptr;
    QLineEdit* EditStok1 = nullptr;
    QLineEdit* EditStok2 = nullptr;
    QLineEdit* EditIsc1 = nullptr;
    QLineEdit* EditIsc2 = nullptr;
    QComboBox* CmbAnaGrup = nullptr;
    QList<QCheckBox*> CGSatisTipi;
    QLineEdit* EditTutar1 = nullptr;
    QLineEdit* EditTutar2 = nullptr;
    QLineEdit* EditMinCiro = nullptr;
    QComboBox* LCTemsilci = nullptr;
    QComboBox* LCSatisPer = nullptr;
    QComboBox* LCOdeTip = nullptr;
    QComboBox* LCStokGrup = nullptr;
    QComboBox* LCAltGrup = nullptr;
    QComboBox* LCOzel[3] = {nullptr, nullptr, nullptr};

public slots:
    void LCStokGrupChange();

protected:
    bool readControls(TSorgu& s) override;

private:
    Db m_db;
};

// "Satış Faturaları Listesi": the invoices over the shown lines of the current one.
class TFormSatFatLis : public report::TListeForm {
    Q_OBJECT
public:
    TFormSatFatLis(const Db& db, const SatFatKriter& k, const ReportMenuEnv& env, QWidget* parent = nullptr);
    QTableView* GridKalem = nullptr;
    QComboBox* CmbDokum = nullptr;
    QCheckBox* CbDovizli = nullptr;
    QCheckBox* CbArtan = nullptr;
    BoundQueryModel* kalemler() const { return m_kalem; }

public slots:
    void KalemleriGoster();
    void ArtanChange();

private:
    Db m_db2;
    SatFatKriter m_k;
    BoundQueryModel* m_kalem = nullptr;
    QString m_kalemSql;
    QVariantMap m_kalemBinds;
};

void SatFatSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void SatFatListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormSatFatLis> SatFatListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
