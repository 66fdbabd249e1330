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

// The cheque and note slip criteria, parsed from the criteria record.
struct CSBordroKriter {
    QString cariBas, cariSon;
    QDate trhBas, trhSon, vadeBas, vadeSon;
    int islemTipi = 0; // 1..12 one slip kind, else all
    QStringList gizliGruplar;
};
bool CSBordroKriterOku(const TSorgu& s, CSBordroKriter* k, QString* hata);
// Slip kinds (B_TUR letter, text) in the order of "İşlem Tipi" items 1 to 12.
const HarfMetinleri& BordroTurleri();
// The party column: the account (with its bank account number), or for a
// slip without account the operation it records.
QString BordroTarafMetni(const QString& bTur, const QString& isTur, const QString& cariKod, const QString& hspNo);
Kosullar CSBordroKosullari(const CSBordroKriter& k);
QString CSBordroSql(const CSBordroKriter& k, const QString& order, QVariantMap* binds);
// The lines of one slip (:BORDRONO).
QString CSBordroKalemSql();
QList<QPair<QString, QString>> CSBordroSiralamalari();
// "ÇEK SENET BORDROLARI ÖZET LİSTESİ" or, with the lines, "... AYRINTILI LİSTESİ".
// The slips in `order` (an ORDER BY line of the list; empty: by number).
report::Report CSBordroRaporu(const Db& db, const CSBordroKriter& k, bool ayrintili, const ReportMenuEnv& env,
                              const QString& order = {});

// "Çek Senet Bordroları Listeleri Sorgusu".
class TCSBorSorDlg : public report::TSorguDlg {
    Q_OBJECT
public:
    TCSBorSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit* EditCari1 = nullptr;
    QLineEdit* EditCari2 = nullptr;
    QLineEdit* EditTrh1 = nullptr;
    QLineEdit* EditTrh2 = nullptr;
    QLineEdit* EditVade1 = nullptr;
    QLineEdit* EditVade2 = nullptr;
    QComboBox* RGIslemTipi = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

// "Çek/Senet Bordroları Listesi": the slips over the lines of the current one.
class TFormCSBorList : public report::TListeForm {
    Q_OBJECT
public:
    TFormCSBorList(const Db& db, const CSBordroKriter& k, const ReportMenuEnv& env, QWidget* parent = nullptr);
    QTableView* GridKalem = nullptr;
    QComboBox* CmbDokum = nullptr;
    QPushButton* BtnCekSenetGor = nullptr;
    BoundQueryModel* kalemler() const { return m_kalem; }

public slots:
    void KalemleriGoster();

private:
    Db m_db2;
    BoundQueryModel* m_kalem = nullptr;
};

void CSBordroSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void CSBordroListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormCSBorList> CSBordroListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
