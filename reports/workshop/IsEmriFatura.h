#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace tornaly::reports {

struct IEFaturaKriter {
    bool hepsi = false;
    QString cariBas, cariSon, perKod, odeTip, plaka, sase, ieTip;
    QDate girisBas, girisSon, fatBas, fatSon;
    int marka = 0;   // 1 the brand's chassis prefix, 2 others
    int fatTur = 0;  // 1..4: I, E, G, D
    bool recall = false;
    QStringList gizliGruplar;
    QString kriter;  // the criteria text the prints show
};
bool IEFaturaKriterOku(const TSorgu& s, IEFaturaKriter* k, QString* hata);
// The conditions of the list, over aliases Serfat, Isemri and CR; those of
// the per-customer totals (`cariToplami`) leave out the recall condition.
Kosullar IEFaturaKosullari(const IEFaturaKriter& k, bool cariToplami = false);
QString IEFaturaListeSql(const IEFaturaKriter& k, const QString& order, QVariantMap* binds);
// Per customer: the sums of the invoices of a work order with lines that
// the conditions take, and their count (ISFATSAY).
QString IEFaturaCariSql(const IEFaturaKriter& k, QVariantMap* binds);
QList<QPair<QString, QString>> IEFaturaSiralamalari();

// "İŞ EMRİ FATURALARI AYRINTILI/ÖZET LİSTE", local or document currency.
// The invoices in `order` (an ORDER BY line of the list; empty: by service and work order).
report::Report IEFaturaRaporu(const Db& db, const IEFaturaKriter& k, bool ayrintili, bool dovizli,
                              const ReportMenuEnv& env, const QString& order = {});
// "CARİLERE GÖRE İ.E.FATURA TUTARLARI".
report::Report IEFaturaCariRaporu(const Db& db, const IEFaturaKriter& k, const ReportMenuEnv& env);

// "Servis İş Emirleri Fatura Sorgusu".
class TFormIEmriFatSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormIEmriFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *MaskEdFB = nullptr, *MaskEdFS = nullptr, *DateEdit1 = nullptr,
              *DateEdit2 = nullptr, *EditPLAKA = nullptr, *EditSASE = nullptr;
    QComboBox *cbIsemriTip = nullptr, *RadioGroup2 = nullptr, *RadioGroup3 = nullptr, *cxDBLookupComboBox1 = nullptr,
              *cxMusTem = nullptr;
    QCheckBox* CheckBoxReCall = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

// "İş Emri Faturaları Listesi".
class TFormIsEmirFatList : public report::TListeForm {
    Q_OBJECT
public:
    TFormIsEmirFatList(const Db& db, const ReportMenuEnv& env, const IEFaturaKriter& k, QWidget* parent = nullptr);
    QPushButton* BitBtn1 = nullptr; // " Liste Dökümü"
    QPushButton* BitBtn2 = nullptr; // "Özet Döküm"
    QPushButton* BitBtn4 = nullptr; // "Carilere Göre Döküm"
    QCheckBox* ChkDoviz = nullptr;  // "Dövizli Döküm"
    QString yazdir(bool ayrintili);
    QString BitBtn4Click();
    // "İşEmri No &Ara": Enter goes to the typed work order's first invoice
    // in the list; false, with the row left alone, when it is not listed.
    QLineEdit* Edit1 = nullptr;
    bool Edit1Enter();
    // The grid's menu: "Excel' e Aktar" and "Görünümü Sakla" (the columns'
    // layout, restored when the list opens again).
    QAction* ExcelAktar = nullptr;
    QAction* GorunumuSakla = nullptr;
    void GorunumuSaklaClick();
    // The lines (SERFATDT) of the invoice in the current row, under the list.
    QTableView* IsciTab = nullptr;
    void satirlariGoster(int row);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Db m_db;
    ReportMenuEnv m_env;
    IEFaturaKriter m_k;
    QStandardItemModel* m_satirlar = nullptr;
};

void IsEmriFaturaSorgu(ReportMenuEnv& env, TSorgu& sorgu);
void IsEmriFaturaListe(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormIsEmirFatList> IsEmriFaturaListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
