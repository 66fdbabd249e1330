#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"

#include <QDate>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tornaly::reports {

// The cheque and note card criteria, parsed from the criteria record.
struct CekSenetKriter {
    QString grup, cariBas, cariSon, doviz;
    QDate trhBas, trhSon, vadeBas, vadeSon;
    int sonDurum = 0; // 1..8 one status, else all
    int csTip = 0;    // 1 cheques, 2 notes
    int sahip = 0;    // 1 the firm's own, 2 customers'
    QStringList gizliGruplar;
};
bool CekSenetKriterOku(const TSorgu& s, CekSenetKriter* k, QString* hata);
Kosullar CekSenetKosullari(const CekSenetKriter& k);
QString CekSenetKartSql(const CekSenetKriter& k, const QString& order, QVariantMap* binds);
QList<QPair<QString, QString>> CekSenetSiralamalari();
// The status text of a card (which depends on its kind and owner).
QString CekSenetDurumMetni(const QString& sonDurumu, const QString& csTip, const QString& sahip);
// "ÇEK SENET KARTLARI LİSTESİ".
// The cards in `order` (an ORDER BY line of the list; empty: its first order).
report::Report CekSenetKartRaporu(const Db& db, const CekSenetKriter& k, const ReportMenuEnv& env,
                                  const QString& order = {});

// "Çek Senet Kartları Listeleri Sorgusu".
class TCekSenSorDlg : public report::TSorguDlg {
    Q_OBJECT
public:
    TCekSenSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QComboBox* LCGrup = nullptr;
    QLineEdit* EditCari1 = nullptr;
    QLineEdit* EditCari2 = nullptr;
    QLineEdit* EditTrh1 = nullptr;
    QLineEdit* EditTrh2 = nullptr;
    QLineEdit* EditVade1 = nullptr;
    QLineEdit* EditVade2 = nullptr;
    QComboBox* LCDoviz = nullptr;
    QComboBox* RGSonDurum = nullptr;
    QComboBox* RGCsTip = nullptr;
    QComboBox* RGTipi = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

// "Çek Senet Kartları Listesi".
class TFormCekSenKartList : public report::TListeForm {
public:
    using report::TListeForm::TListeForm;
};

void CekSenetKartSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void CekSenetKartListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormCekSenKartList> CekSenetKartListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
