#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tornaly::reports {

// The account list criteria, parsed from the criteria record.
struct CariListeKriter {
    QString grup, kodBas, kodSon, temsilci, il, ilce;
    QString ozelBas[3], ozelSon[3];
    QDate bakiyeTarihi; // balances up to and including this day; none: all movements
    QStringList gizliGruplar;
};
bool CariListeKriterOku(const TSorgu& s, CariListeKriter* k, QString* hata);
Kosullar CariListeKosullari(const CariListeKriter& k);

// The rows the account list reads first (each sums the account's movements);
// more are read as it is scrolled.
inline constexpr int CariListeSayfasi = 64;

// The list: the cards with their debit and credit sums (to the balance day),
// last sale and last collection days, each summed by the server per account.
QString CariListeSql(const CariListeKriter& k, const QString& order, QVariantMap* binds);
QList<QPair<QString, QString>> CariListeSiralamalari();

// "Filtre" of the printed list and the payment plan, with "Minimum Bakiye".
QStringList CariListeFiltreleri();
// The printed rows: the list with BAKIYE (absolute) and BATIP ("A", "B", "-"),
// filtered by the server. `order` is one of CariListeSiralamalari().
QString CariListeBaskiSql(const CariListeKriter& k, int filtre, double minimum, const QString& order,
                          QVariantMap* binds);

report::Report CariListeRaporu(const Db& db, const CariListeKriter& k, int filtre, double minimum, int siralama,
                               bool sonFatura, const ReportMenuEnv& env);
report::Report OdemePlaniRaporu(const Db& db, const CariListeKriter& k, int filtre, double minimum, int siralama,
                                const ReportMenuEnv& env);
// One balance confirmation letter per account of the list.
report::Report MutabakatMektubu(const Db& db, const CariListeKriter& k, int siralama, const ReportMenuEnv& env);

// "Cari Hesap Bilgileri  Sorgusu".
class TSorCariDlg : public report::TSorguDlg {
    Q_OBJECT
public:
    TSorCariDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);

    QComboBox* LCGrup = nullptr;
    QLineEdit* EditKod1 = nullptr;
    QLineEdit* EditKod2 = nullptr;
    QLineEdit* EditTarih = nullptr;
    QComboBox* CBOzel[6] = {};
    QComboBox* LCTemsilci = nullptr;
    QComboBox* LCIl = nullptr;
    QComboBox* LCIlce = nullptr;

public slots:
    void LCIlChange();

protected:
    bool readControls(TSorgu& s) override;

private:
    Db m_db;
};

// "Cari Hesap Listesi".
class TFormCariList : public report::TListeForm {
    Q_OBJECT
public:
    TFormCariList(const ReportMenuEnv& env, const CariListeKriter& k, QWidget* parent = nullptr);

    QComboBox* CBFiltre = nullptr;
    QLineEdit* EditMinBakiye = nullptr;
    QCheckBox* CBSonFatura = nullptr;
    QPushButton* BtnOdemePlan = nullptr;
    QPushButton* BtnMutabakat = nullptr;
    QPushButton* BtnEtiket = nullptr;
    QPushButton* BtnSms = nullptr;

public slots:
    // Each previews its report; false when the minimum does not parse.
    bool BtnYazdirClick();
    bool BtnOdemePlanClick();
    void BtnMutabakatClick();
    void BtnEtiketClick();
    void BtnSmsClick();
    void CBFiltreChange();

private:
    // The place of the order chosen in the sort list.
    int siraIndeksi() const;
    bool minimum(double* v) const;
    ReportMenuEnv m_env;
    CariListeKriter m_kriter;
};

void CariSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void CariListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormCariList> CariListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
