#pragma once
#include "criteria/Sorgu.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tornaly {
struct SessionContext;
class TDatM;
}

namespace tornaly::reports {

// The record of the service date-range dialog.
struct TQtrhDlg {
    QDateTime BasZaman;
    QDateTime SonZaman;
    int Sonuc = 0;
};

// What a report entry gets from the menu.
struct ReportMenuEnv {
    SessionContext* ctx = nullptr;
    QWidget* menu = nullptr; // the menu form, owner of forms it keeps
    TDatM* datm = nullptr;   // the report data module of the menu: look-ups and the company heading
};

using ReportEntry = std::function<void(ReportMenuEnv&)>;

// The reports the menu can open, by the text of their tree node. Each
// report adds itself here when it is built, with the tables it reads; the
// menu answers a node without an entry, or whose tables are not installed,
// with a message.
class ReportRegistry {
public:
    static void add(const QString& text, ReportEntry entry, const QStringList& tables = {});
    // A criteria dialog and its list: the list runs unless the dialog was
    // cancelled; each run starts from a fresh criteria record.
    static void addPair(const QString& text, std::function<void(ReportMenuEnv&, TSorgu&)> sorgula,
                        std::function<void(ReportMenuEnv&, const TSorgu&)> listele, const QStringList& tables = {});
    // The service date-range dialog and its report: the report runs when
    // the dialog's Sonuc is 1.
    static void addDateRange(const QString& text, std::function<void(ReportMenuEnv&, TQtrhDlg&)> dialog,
                             std::function<void(ReportMenuEnv&, const TQtrhDlg&)> report);
    static const ReportEntry* find(const QString& text);
    // The tables an entry reads (empty when it named none).
    static QStringList tables(const QString& text);
    static bool remove(const QString& text);
};

} // namespace tornaly::reports
