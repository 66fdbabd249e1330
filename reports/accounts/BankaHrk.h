#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"

#include <QDate>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tornaly::reports {

// The bank movement criteria, parsed from the criteria record.
struct BankaKriter {
    QString grup, cariBas, cariSon, hesapNo, bankaKod;
    int hesapTuru = 0;  // 1..6 one account type, else all
    int hareketTipi = 0; // 1..6 one movement kind, else all
    QDate bas, son;
    QStringList gizliGruplar;
};
bool BankaKriterOku(const TSorgu& s, BankaKriter* k, QString* hata);
// The movement kind letter of a "Hareket Tipi" item (1..6), else empty.
QString BankaHareketHarfi(int item);
const HarfMetinleri& BankaIslemTipleri();
const HarfMetinleri& BankaHesapTurleri();

// The conditions every statement of a run shares; the day range only when asked.
Kosullar BankaKosullari(const BankaKriter& k, bool tarihler = true);
// The movement list with the conditions, ordered by `order` (an ORDER BY line).
QString BankaHrkSql(const BankaKriter& k, const QString& order, QVariantMap* binds);
QList<QPair<QString, QString>> BankaSiralamalari();

struct BankaToplam {
    double borc = 0, alacak = 0, borcDvz = 0, alacakDvz = 0;
    double kalan() const { return alacak - borc; }
};
// Totals per bank, account number and counter account (key "bank|account|counter").
QHash<QString, BankaToplam> BankaGrupToplamlari(const Db& db, const BankaKriter& k);
// The list's row count and sums, as its footer shows them.
struct BankaListeToplami {
    qint64 sayi = 0;
    double alacak = 0, borc = 0;
};
BankaListeToplami BankaListeToplamlari(const Db& db, const BankaKriter& k);
// Each account's balance before the start day (key "bank|account"), summed by
// the server in one statement; empty without a start day.
QHash<QString, BankaToplam> BankaAcilislari(const Db& db, const BankaKriter& k);

// "BANKA HAREKETLERİ KARTLARI LİSTESİ": the rows grouped by account, each
// account's running balance starting from its balance before the start day.
// Each account's rows together, within it in `order` (an ORDER BY line of
// the list; empty: by date).
report::Report BankaHrkRaporu(const Db& db, const BankaKriter& k, const ReportMenuEnv& env, const QString& order = {});

// "Banka İşlemleri Sorgusu".
class TFormBankSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormBankSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);

    QComboBox* LCGrup = nullptr;
    QLineEdit* EditCari1 = nullptr;
    QLineEdit* EditCari2 = nullptr;
    QComboBox* LCBanka = nullptr;
    QComboBox* LCHesap = nullptr;
    QComboBox* RGHesapTuru = nullptr;
    QLineEdit* EditTrh1 = nullptr;
    QLineEdit* EditTrh2 = nullptr;
    QComboBox* RGHareketTipi = nullptr;

public slots:
    void LCBankaChange();

protected:
    bool readControls(TSorgu& s) override;

private:
    Db m_db;
};

// "Banka Hareketleri  Listesi".
class TFormBankList : public report::TListeForm {
public:
    using report::TListeForm::TListeForm;
};

void BankaHrkSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void BankaHrkListele(ReportMenuEnv& env, const TSorgu& sorgu);
// The list form filled for the criteria (not shown); nullptr after the
// message when a criterion does not parse.
std::unique_ptr<TFormBankList> BankaHrkListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
