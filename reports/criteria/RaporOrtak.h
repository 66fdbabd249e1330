#pragma once
#include "db/Database.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QTableView;
class QValueAxis;
class QWidget;

namespace tornaly {
class IsIzleyici;
}

namespace tornaly::report {
class ListReportBuilder;
class Report;
class TListeForm;
}

namespace tornaly::reports {

using HarfMetinleri = QList<QPair<QString, QString>>;

// "CASE field WHEN 'A' THEN 'Açılış' ... END AS alias": the texts of a code
// letter, read by the server with the row. Letters and texts are the
// program's own constants; other letters show nothing.
QString HarfMetniSql(const QString& field, const HarfMetinleri& texts, const QString& alias);
QString HarfMetni(const QString& letter, const HarfMetinleri& texts);

// A balance as the finance lists show it: credit (positive) + " (A)", debit
// as its absolute value + " (B)", zero as `zero`.
QString BakiyeMetni(double creditMinusDebit, const QString& zero);

// A fixed table of print or grid columns marks its money columns with
// kParaKolonu; KolonBicimi gives the format a column shows with: the session's
// money format (read as the text is made) for those, the format itself for
// the others ("" for text).
inline constexpr char kParaKolonu[] = "PARA";
QString KolonBicimi(const QString& bicim);
QString KolonBicimi(const char* bicim);

// Shows a column's amount as a balance text.
class BakiyeDelegate : public QStyledItemDelegate {
public:
    explicit BakiyeDelegate(QString zero, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_zero(std::move(zero))
    {
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    QString m_zero;
};

// A date range a print's heading names: its caption ("Fatura Trh.Aralığı:")
// and its ends.
struct BaslikAraligi {
    QString baslik;
    QDate bas, son;
};
// The heading of a print limited by date ranges: each range whose end is
// given, as caption + "dd.MM.yyyy-dd.MM.yyyy", one to a line; empty when none
// is given.
QString AralikBasliklari(const QList<BaslikAraligi>& araliklar);

// The company's name and lines from the menu's data module on a printed list.
void FirmaBasligi(const ReportMenuEnv& env, report::ListReportBuilder& b);
// A chart's count axis from 0 in whole steps up to the largest value, so that
// every tick reads true.
void TamSayiEkseni(QValueAxis* eksen, double enBuyuk);

// The "Cari Kod" row of a criteria dialog: two codes with a "Cari Seç"
// picker each (the first fills both ends), named `<name>1` and `<name>2`.
// With two `labels` each end has a row of its own under its label.
void CariAraligi(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, const QString& name, QLineEdit** from,
                 QLineEdit** to, const QStringList& labels = {});
// The "Cari Grup" look-up of the menu's data module (empty item first).
QComboBox* CariGrupKutusu(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env);

// "Özel Kod <no>": a look-up of the account special codes of that number
// (`CARIG`), the empty item first, named LCOzel<no>.
QComboBox* OzelKodKutusu(QWidget* dlg, QFormLayout* form, const Db& db, int no);

// The grid's columns sized to their data once the first page is in.
void KolonlariSigdir(QTableView* grid);

// A criteria text that did not parse: the message, and nothing runs.
bool KriterHatasi(bool ok, const QString& hata);

// Collects a report's data off the window's thread under the progress window,
// on a connection of the work's own to `db`'s database: its temporary tables
// live and go with it. Returns false, after telling the user, when "İptal"
// stopped it: the caller then shows no report.
bool RaporVerisiTopla(QWidget* parent, const Db& db, const std::function<void(const Db& own, IsIzleyici& iz)>& topla);
// One step of such a run: `bitti` of `toplam` steps are done, and a pressed
// "İptal" stops the run here. Without a watcher (a plain call) it does nothing.
void RaporAdimi(IsIzleyici* iz, int bitti, int toplam, const QString& adim = {});
// Reads the rows of the report's own statement on `own` during such a run,
// telling the progress window of them; returns how many it read.
int RaporSatirlariniOku(report::Report& r, const Db& own, IsIzleyici& iz);

} // namespace tornaly::reports
