#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QVector>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tornaly::reports {

// ---------------------------------------------------------------------------
// Cash slips.

struct FisGKriter {
    QDate bas, son;
    QString kasaBas, kasaSon, stokBas, stokSon, cariBas, cariSon, masrafBas, masrafSon;
    int islemTipi = 0; // 1 cash box, 2 stock, 3 account, 4 labour/expense lines; else all
};
bool FisGKriterOku(const TSorgu& s, FisGKriter* k, QString* hata);
Kosullar FisGKosullari(const FisGKriter& k);
QString FisGSql(const FisGKriter& k, const QString& order, QVariantMap* binds);
QList<QPair<QString, QString>> FisGSiralamalari();
// "KASA FİŞLERİ RAPORU", or grouped by code "AYRINTILI KASA FİŞLERİ RAPORU".
// The short print in `order` (an ORDER BY line of the list; empty: by date);
// the detailed one by kind and code.
report::Report FisGRaporu(const Db& db, const FisGKriter& k, bool ayrintili, const ReportMenuEnv& env,
                          const QString& order = {});

// "Kasa Fişleri Sorgusu".
class TFormFisGSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormFisGSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit* EditTrh1 = nullptr;
    QLineEdit* EditTrh2 = nullptr;
    QLineEdit* EditKod[4][2] = {}; // cash box, stock, account, expense; from and to
    QComboBox* RGIslemTipi = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

// "Kasa Fişleri Listesi".
class TFormFisGList : public report::TListeForm {
public:
    using report::TListeForm::TListeForm;
};

void SrFisGSorgu(ReportMenuEnv& env, TSorgu& sorgu);
void SrFisGListe(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormFisGList> FisGListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Cash list: collections and payments of one cash box per period.

enum class KasaDonem { Gunluk, Haftalik, Aylik };
struct KasaDonemSatiri {
    QDate bas, bit;
    double tahsilat = 0, odeme = 0;
    double devreden = 0; // what the box holds at the end of the period
    double bakiye() const { return tahsilat - odeme; }
};
struct KasaListesi {
    double acilis = 0; // held before the first period
    QVector<KasaDonemSatiri> donemler;
};
// The periods between the earliest and the latest movement (at most the last
// 720 days before the latest), each summed by the server per day; the first
// period carries what the box held before it.
KasaListesi KasaDonemleri(const Db& db, const QString& kasaKod, KasaDonem donem, bool usd);
// The first period containing `gun`: the day, the week up to Saturday, or the month.
QPair<QDate, QDate> IlkDonem(const QDate& gun, KasaDonem donem);

// "Kasa Listesi".
class TFormKasaTopList : public QDialog {
    Q_OBJECT
public:
    TFormKasaTopList(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QComboBox* LCKasa = nullptr;
    QComboBox* RGDonem = nullptr;
    QComboBox* RGDoviz = nullptr;
    QLabel* LblBaslik = nullptr;
    QTableView* Grid = nullptr;
    QComboBox* CmbCikti = nullptr;
    QPushButton* BtnHazirla = nullptr;
    QPushButton* BtnSayfa = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnKapat = nullptr;
    const KasaListesi& liste() const { return m_liste; }

public slots:
    void BtnHazirlaClick();
    QString BtnYazdirClick();
    void BtnSayfaClick();

private:
    ReportMenuEnv m_env;
    KasaListesi m_liste;
    QStandardItemModel* m_model = nullptr;
};
void KasaListesiGoster(ReportMenuEnv& env);

// ---------------------------------------------------------------------------
// Cash statement: a cash book per box and day.

// What each box carries into each day of the span (key "box|yyyy-MM-dd"),
// and what it carries out of it.
struct KasaGunu {
    double devreden = 0, tahsilat = 0, odeme = 0;
    double devir() const { return devreden + tahsilat - odeme; }
};
QHash<QString, KasaGunu> KasaGunleri(const Db& db, const QString& kasaKod, const QDate& bas, const QDate& son);
// The span of the statement: empty days are 720 days before and after today.
QPair<QDate, QDate> KasaEkstresiAraligi(const QDate& bas, const QDate& son, const QDate& bugun);
// "KASA EKSTRESİ"; `hergun` starts every day on a new page.
report::Report KasaEkstresiRaporu(const Db& db, const QString& kasaKod, const QDate& bas, const QDate& son,
                                  bool hergun, const ReportMenuEnv& env);
// The same over the days `gunler` holds once it is laid out: the window
// reads them, and the report's rows, off its thread before that.
report::Report KasaEkstresiRaporu(const Db& db, std::shared_ptr<const QHash<QString, KasaGunu>> gunler,
                                  const QString& kasaKod, const QDate& bas, const QDate& son, bool hergun,
                                  const ReportMenuEnv& env);
// The movement kind text of a line.
QString KasaHrkTuruMetni(const QString& hrkTuru, const QString& refTip, const QString& tip);

// "Kasa Ekstresi".
class TFormKasaEx : public QDialog {
    Q_OBJECT
public:
    TFormKasaEx(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QLineEdit* EditIlk = nullptr;
    QLineEdit* EditSon = nullptr;
    QComboBox* LCKasa = nullptr;
    QCheckBox* CBHergun = nullptr;
    QComboBox* CmbCikti = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnSayfa = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    // False after the message when nothing is printed.
    bool BtnYazdirClick();
    void BtnSayfaClick();

private:
    ReportMenuEnv m_env;
};
void KasaEkstresiGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
