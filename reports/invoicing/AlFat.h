#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tornaly::reports {

// The purchase invoice criteria, parsed from the criteria record.
struct AlFatKriter {
    QString cariBas, cariSon, grup, sipTipi, perKod, odeTip;
    QDate fatBas, fatSon, irsBas, irsSon, vadeBas, vadeSon;
    QString stokBas, stokSon, iscBas, iscSon;
    QString turler; // one "1"/"0" per kind item, 6 items
    int mod = 0;    // 0 one row per document, 1 one row per line
    QStringList gizliGruplar;
    QString baslik;
};
bool AlFatKriterOku(const TSorgu& s, AlFatKriter* k, QString* hata);
QStringList AlisTipiMaddeleri();
const HarfMetinleri& AlisTipMetinleri();
Kosullar AlFatKosullari(const AlFatKriter& k);
// The documents (mode 0) or their lines (mode 1).
QString AlFatSql(const AlFatKriter& k, const QString& order, QVariantMap* binds);
// Which lines of a document the detail print shows.
Kosullar AlFatDetayKosullari(const AlFatKriter& k);
// The lines of one document (:ALIS_NO) that the criteria show.
QString AlFatDetaySql(const AlFatKriter& k, QVariantMap* binds);
QList<QPair<QString, QString>> AlFatSiralamalari();
// "ALIŞ FATURALARI LİSTESİ" (documents or lines), or with `detay` "ALIŞ FATURALARI AYRINTI LİSTESİ".
// The invoices in `order` (an ORDER BY line of the list; empty: by date).
report::Report AlFatRaporu(const Db& db, const AlFatKriter& k, bool detay, const ReportMenuEnv& env,
                           const QString& order = {});

// "Alış Faturaları Sorgusu".
class TFormAlFatSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormAlFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit* EditCari1 = nullptr;
    QLineEdit* EditCari2 = nullptr;
    QLineEdit* EditFatTrh1 = nullptr;
    QLineEdit* EditFatTrh2 = nullptr;
    QLineEdit* EditIrsTrh1 = nullptr;
    QLineEdit* EditIrsTrh2 = nullptr;
    QLineEdit* EditVade1 = nullptr;
    QLineEdit* EditVade2 = nullptr;
    QComboBox* LCGrup = nullptr;
    QComboBox* CmbSipTipi = nullptr;
    QLineEdit* EditStok1 = nullptr;
    QLineEdit* EditStok2 = nullptr;
    QLineEdit* EditIsc1 = nullptr;
    QLineEdit* EditIsc2 = nullptr;
    QList<QCheckBox*> CGAlisTipi;
    QComboBox* RGRaporTipi = nullptr;
    QComboBox* LCTemsilci = nullptr;
    QComboBox* LCOdeTip = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

// "Alış Faturaları Listesi".
class TFormAlFatLis : public report::TListeForm {
    Q_OBJECT
public:
    TFormAlFatLis(const Db& db, const AlFatKriter& k, const ReportMenuEnv& env, QWidget* parent = nullptr);
    QPushButton* BtnDetay = nullptr;

public slots:
    QString BtnDetayClick();

private:
    Db m_db2;
    AlFatKriter m_k;
    ReportMenuEnv m_env;
};

void AlFatSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void AlFatListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormAlFatLis> AlFatListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
