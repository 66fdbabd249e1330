#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QMap>
#include <QVector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace tornaly {
class IsIzleyici;
}

namespace tornaly::reports {

enum class BaBsTur { BA, BS };
// "Gruplama Seçeneği".
enum class BaBsGrup { KimlikVergi, KimlikVergiAd, Ad };

// One document of the period with its partner's data.
struct BaBsBelge {
    QString TIP, CARIKOD, FATNO;
    double HRK_NO = 0, NETTUT = 0, KDVTUT = 0;
    QDateTime TARIH;
    QMap<double, double> matrah; // base amount per VAT rate
    // The base of a document that names no rate and has no lines with one
    // (a vehicle invoice with an empty rate): the "other rate" column.
    double digerMatrah = 0;
    QString FIRMA_ADI, KIMLIKNO, VN, ADRES, SEMT, ILI, TEL1, FAKS;
};

// One partner of the form.
struct BaBsOzet {
    QString FIRMA_ADI, KIMLIKNO, VN, ADRES, SEMT, ILI, TEL1, FAKS;
    int SAYI = 0;
    double NETTUT = 0, KDVTUTAR = 0;
    QMap<double, double> kdv; // VAT per rate
    // The VAT the rate columns do not explain (documents without a rate),
    // so that the rate columns and this one add up to KDVTUTAR.
    double digerMatrah = 0, digerKdv = 0;
};

// The shown text of a document kind ("Alış", "Satış", ...).
QString BaBsTipMetni(const QString& tip);

// Every document of the form's kinds dated within [bas, son] (whole days),
// whose amount without VAT is 0 or more, in kind, date, number order. The
// statements run are added to `log` when given; each kind is a step of `iz`.
QVector<BaBsBelge> BaBsBelgeleri(const Db& db, BaBsTur tur, const QDate& bas, const QDate& son,
                                 QStringList* log = nullptr, IsIzleyici* iz = nullptr);
// The log of a run: the statements that read its documents, one after
// another, each followed by a line break, written over `path` in the Turkish
// Windows code page. False, with the reason in `hata`, when it cannot be written.
bool BaBsLogYaz(const QString& path, const QStringList& log, QString* hata);
// Where "Hesapla" keeps its log: "BABSRapor.txt" in the user's data folder.
QString BaBsLogDosyasi();
// The partners whose whole-number total lies within [alt, ust], largest first.
QVector<BaBsOzet> BaBsOzeti(const QVector<BaBsBelge>& belgeler, BaBsGrup grup, double alt, double ust);
// The VAT rates the documents carry, ascending.
QList<double> BaBsOranlari(const QVector<BaBsBelge>& belgeler);
// Whether a document without a rate needs the "other rate" columns.
bool BaBsDigerOranVar(const QVector<BaBsBelge>& belgeler);

// "Mutabakat Formu": one letter per partner.
struct BaBsMektup {
    BaBsTur tur = BaBsTur::BA;
    QDate bas, son, baski;
    QString faks; // the company's fax the reply goes to
};
report::Report MutabakatFormu(const QVector<BaBsOzet>& ozet, const BaBsMektup& m, const ReportMenuEnv& env);

// "BA-BS Raporu".
class TBABSRapor : public QDialog {
    Q_OBJECT
public:
    TBABSRapor(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QLineEdit* dBaslangic = nullptr;
    QLineEdit* dBitis = nullptr;
    QLineEdit* ceAltLimit = nullptr;
    QLineEdit* ceUstLimit = nullptr;
    QComboBox* rgTur = nullptr;
    QComboBox* rgGrup = nullptr;
    QCheckBox* cbTek = nullptr;
    QLineEdit* dtBaski = nullptr;
    QPushButton* BtnHesapla = nullptr;
    QPushButton* BtnMutabakat = nullptr;
    QTableView* GridBelge = nullptr;
    QTableView* GridOzet = nullptr;
    const QVector<BaBsBelge>& belgeler() const { return m_belgeler; }
    const QVector<BaBsOzet>& ozet() const { return m_ozet; }

public slots:
    // False after the message when a criterion does not parse or "İptal"
    // stopped the run.
    bool BtnHesaplaClick();
    void BtnMutabakatClick();

private:
    void gridMenu(QTableView* grid, const QString& title);
    ReportMenuEnv m_env;
    QVector<BaBsBelge> m_belgeler;
    QVector<BaBsOzet> m_ozet;
    QDate m_bas, m_son;
    BaBsTur m_tur = BaBsTur::BA;
    QStandardItemModel* m_belgeModel = nullptr;
    QStandardItemModel* m_ozetModel = nullptr;
};
void BABSRaporGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
