#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <memory>

class QComboBox;
class QLineEdit;

namespace tornaly::reports {

// ---------------------------------------------------------------------------
// Vehicles in service: the open work orders, newest entry first.
QString ServistekiAraclarSql(const Db& db, bool kapali, const QDate& bas, const QDate& son, QVariantMap* binds);
// "İ.E. Açık Olan Servisteki Araçlar Listesi" / "İ.E. Kapalı olan Servisteki Araçlar Listesi".
report::Report ServistekiAraclarRaporu(const Db& db, bool kapali, const QDate& bas, const QDate& son,
                                       const ReportMenuEnv& env);

// "Servisteki Araçlar Raporu".
class TFormServisRapor : public report::TListeForm {
    Q_OBJECT
public:
    TFormServisRapor(const Db& db, const ReportMenuEnv& env, QWidget* parent = nullptr);
    QLineEdit* DateEdit1 = nullptr; // "Araç Giriş Tarihi" from
    QLineEdit* DateEdit2 = nullptr; // and to, for the closed list only
    QPushButton* BtnAcik = nullptr;
    QPushButton* BtnKapali = nullptr;
    // Each print reads the dates as they stand; the open list has none.
    QString BtnAcikClick();
    QString BtnKapaliClick();

private:
    Db m_db;
    ReportMenuEnv m_env;
};

void ServistekiAraclarGoster(ReportMenuEnv& env);
std::unique_ptr<TFormServisRapor> ServistekiAraclarFormu(ReportMenuEnv& env);

// ---------------------------------------------------------------------------
// Time in service of closed work orders.
struct KalisSureKriter {
    bool hepsi = false;
    QString model, plaka, sase;
    QDate bas, son;
};
bool KalisSureKriterOku(const TSorgu& s, KalisSureKriter* k, QString* hata);
QString KalisSureSql(const Db& db, const KalisSureKriter& k, const QString& order, QVariantMap* binds);
QList<QPair<QString, QString>> KalisSureSiralamalari();
// "Araçların Serviste Kalış Süreleri", with count, total and average days.
// The vehicles in `order` (an ORDER BY line of the list; empty: by account name).
report::Report KalisSureRaporu(const Db& db, const KalisSureKriter& k, const TSorgu& s, const ReportMenuEnv& env,
                               const QString& order = {});

// "Araçların Serviste Kalış Süreleri Sorgusu".
class TFormAracKalSureSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormAracKalSureSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QComboBox* leMODEL = nullptr;
    QLineEdit *DateEditSGBAS1 = nullptr, *DateEditSGBAS2 = nullptr, *EditPlaka = nullptr, *EditSASE = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

// "Araçların Serviste Kalış Süreleri Raporu".
class TFormAracKalSureLis : public report::TListeForm {
    Q_OBJECT
public:
    TFormAracKalSureLis(const Db& db, const ReportMenuEnv& env, const KalisSureKriter& k, const TSorgu& s,
                        QWidget* parent = nullptr);
};

void AracKalisSureSorgu(ReportMenuEnv& env, TSorgu& sorgu);
void AracKalisSureListe(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormAracKalSureLis> AracKalisSureListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
