#pragma once
#include "db/Database.h"
#include "report/CrossTab.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace tornaly::reports {

// Which work orders a service summary covers. The date-range run limits
// the closing day; the work-order list hands over its own conditions and
// the joins they name, so the summary agrees with the list.
struct ServisIcmalKapsam {
    Kosullar kosul{QStringLiteral("SI")};
    QString from;    // empty: the conditions name ISEMRI alone
    QString baslik;  // "from - to" under the print's title
};
ServisIcmalKapsam TarihKapsami(const QDate& bas, const QDate& son);
// The work-order list's own conditions, for its composite summary.
struct IsEmriKriter;
ServisIcmalKapsam IsEmriKapsami(const IsEmriKriter& k, const QString& baslik);

// The labour category of a labour code: the highest category its rows carry.
QString Frt1Sql();
// "Bakım", "Dolum", "Hasar", "Kaporta", "Mekanik"; empty for any other code.
QString KbmyMetniSql(const QString& expr);

// Labour of closed work orders per warranty type, split into body, paint and
// mechanical work by the category's factors. Every warranty type is listed.
struct GarantiIscilik {
    QString tip, ad;
    double ktut = 0, ksure = 0, btut = 0, bsure = 0, mtut = 0, msure = 0;
    double ttut() const { return ktut + btut + mtut; }
    double tsure() const { return ksure + bsure + msure; }
};
QList<GarantiIscilik> GarantiIscilikleri(const Db& db, const ServisIcmalKapsam& k);
// Parts of closed work orders per warranty type: spare parts, oil, accessories.
struct GarantiParca {
    QString tip, ad;
    double ptut = 0, ytut = 0, atut = 0;
    double ttut() const { return ptut + ytut + atut; }
};
QList<GarantiParca> GarantiParcalari(const Db& db, const ServisIcmalKapsam& k);
// Work orders per brand and model, open ones too.
struct ModelDagilim {
    QString marka, model;
    qint64 adet = 0;
    double parca = 0, iscilik = 0, toplam = 0;
};
QList<ModelDagilim> ModelDagilimi(const Db& db, const ServisIcmalKapsam& k);
qint64 AracSayisi(const Db& db, const ServisIcmalKapsam& k);

// Rows of the warranty cross-tabs: GARANTI, KATEGORI, TUT, STUT (labour) and
// GARANTI, GRUP, TUT (parts), grouped by the server.
QString IscilikDagilimSql(const Db& db, const ServisIcmalKapsam& k);
QString ParcaDagilimSql(const Db& db, const ServisIcmalKapsam& k);
// The three cross-tabs of "SERVİS RAPORU (GARANTİ)".
QList<report::CrossTab> GarantiCaprazTablolari(const Db& db, const ServisIcmalKapsam& k);

// By closing day: GUN, KATEGORI, TUT, STUT and GUN, GRUP, TUT.
QString TarihIscilikSql(const Db& db);
QString TarihParcaSql(const Db& db);
QVariantMap TarihBinds(const QDate& bas, const QDate& son);
QList<report::CrossTab> TarihCaprazTablolari(const Db& db, const QDate& bas, const QDate& son);
// The closing-day report as read: the rows of its labour query (GUN,
// KATEGORI, TUT, STUT) and of its parts query (GUN, GRUP, TUT), and the
// print's three cross-tabs made from them.
struct TarihIcmalVerisi {
    QVector<QVector<QVariant>> iscilik, parca;
    QList<report::CrossTab> tablolar;
};
TarihIcmalVerisi TarihIcmalOku(const Db& db, const QDate& bas, const QDate& son);

report::Report ModelDagilimRaporu(const QList<ModelDagilim>& rows, const QString& aralik, const ReportMenuEnv& env);
report::Report CaprazRapor(const QString& baslik, const QString& kriter, const QList<report::CrossTab>& tablolar,
                           const ReportMenuEnv& env);

// "Tarihler Arası Servis Raporu": the record comes back in every case.
class TFormServTrh : public QDialog {
    Q_OBJECT
public:
    TFormServTrh(TQtrhDlg& rec, QWidget* parent = nullptr);
    QLineEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QPushButton *BtnRapor = nullptr, *BtnVazgec = nullptr;
    // False, with a message, when a date does not parse or the range is reversed.
    bool BtnRaporClick();
    void BtnVazgecClick();

private:
    TQtrhDlg& m_rec;
};

// What the summary by warranty type shows, read before its form is built.
struct ServisIcmalVerisi {
    QList<ModelDagilim> modeller;
    qint64 aracSayisi = 0;
    QList<GarantiIscilik> iscilikler;
    QList<GarantiParca> parcalar;
};
// `adim` hears of each of the four reads done.
ServisIcmalVerisi ServisIcmalOku(const Db& db, const ServisIcmalKapsam& k,
                                 const std::function<void(int bitti, int toplam)>& adim = {});

// "Servis Raporu" by warranty type.
class TFormServisIcmalRapor : public QDialog {
    Q_OBJECT
public:
    TFormServisIcmalRapor(const Db& db, const ReportMenuEnv& env, ServisIcmalKapsam k, QWidget* parent = nullptr);
    // The same over figures already read.
    TFormServisIcmalRapor(const Db& db, const ReportMenuEnv& env, ServisIcmalKapsam k, const ServisIcmalVerisi& v,
                          QWidget* parent = nullptr);
    QTableView *GridModel = nullptr, *GridIscilik = nullptr, *GridParca = nullptr;
    QPushButton *BtnAracTip = nullptr, *BtnDagilim = nullptr, *BtnKapat = nullptr;
    bool bos() const { return m_modeller.isEmpty(); }
    report::Report aracTipRaporu() const;
    report::Report dagilimRaporu() const;
    QString BtnAracTipClick();
    // Reads the cross-tabs off the window's thread under the progress window,
    // then shows them; empty when cancelled.
    QString BtnDagilimClick();

private:
    report::Report dagilimRaporu(const QList<report::CrossTab>& tablolar) const;
    Db m_db;
    ReportMenuEnv m_env;
    ServisIcmalKapsam m_k;
    QList<ModelDagilim> m_modeller;
};

// "Servis Raporu" by closing day.
class TFormServisIcmal2Rapor : public QDialog {
    Q_OBJECT
public:
    TFormServisIcmal2Rapor(const Db& db, const ReportMenuEnv& env, const QDate& bas, const QDate& son,
                           QWidget* parent = nullptr);
    // The same over the report already read (TarihIcmalOku).
    TFormServisIcmal2Rapor(const Db& db, const ReportMenuEnv& env, const QDate& bas, const QDate& son,
                           TarihIcmalVerisi veri, QWidget* parent = nullptr);
    // The labour query's rows (day, category, amount, time units) and the
    // parts query's (day, group, amount).
    QTableView *GridIscilik = nullptr, *GridParca = nullptr;
    QPushButton *BtnListe = nullptr, *BtnKapat = nullptr;
    bool bos() const { return m_veri.iscilik.isEmpty() && m_veri.parca.isEmpty(); }
    report::Report rapor() const;
    QString BtnListeClick();

private:
    Db m_db;
    ReportMenuEnv m_env;
    QString m_kriter;
    TarihIcmalVerisi m_veri;
};

// The summary form filled for the work-order list's criteria, not shown:
// the caller prints its model distribution inside its composite report.
std::unique_ptr<TFormServisIcmalRapor> ServisIcmalListe(const Db& db, const ReportMenuEnv& env, const IsEmriKriter& k,
                                                        const QString& baslik);

void ServisTarihSorgula(ReportMenuEnv& env, TQtrhDlg& rec);
void ServisIcmalGoster(ReportMenuEnv& env, const TQtrhDlg& rec);
void ServisIcmalRaporu(ReportMenuEnv& env, const TQtrhDlg& rec);

} // namespace tornaly::reports
