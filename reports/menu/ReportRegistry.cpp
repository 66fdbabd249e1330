/*
 * Keeps report menu entries in process-wide tables keyed by menu text, with a second table holding
 * each entry's list of tables under the same key. addPair and addDateRange wrap a dialog step and
 * a report step into one entry, which runs the report step only when the dialog step's result
 * allows it.
 */
#include "reports/menu/ReportRegistry.h"

#include <QHash>

namespace tornaly::reports {

namespace {
// A function-local static exists from its first call, so registration from any file works
// regardless of static initialization order.
QHash<QString, ReportEntry>& entries()
{
    static QHash<QString, ReportEntry> e;
    return e;
}
QHash<QString, QStringList>& entryTables()
{
    static QHash<QString, QStringList> t;
    return t;
}
} // namespace

void ReportRegistry::add(const QString& text, ReportEntry entry, const QStringList& tables)
{
    // Adding an existing text replaces both its entry and its tables.
    entries().insert(text, std::move(entry));
    entryTables().insert(text, tables);
}

void ReportRegistry::addPair(const QString& text, std::function<void(ReportMenuEnv&, TSorgu&)> sorgula,
                             std::function<void(ReportMenuEnv&, const TSorgu&)> listele, const QStringList& tables)
{
    add(
        text,
        [sorgula, listele](ReportMenuEnv& env) {
            TSorgu s;
            sorgula(env, s);
            // listele is skipped when sorgula leaves GeriDon as '0'.
            if (s.GeriDon != QLatin1Char('0'))
                listele(env, s);
        },
        tables);
}

void ReportRegistry::addDateRange(const QString& text, std::function<void(ReportMenuEnv&, TQtrhDlg&)> dialog,
                                  std::function<void(ReportMenuEnv&, const TQtrhDlg&)> report)
{
    add(text, [dialog, report](ReportMenuEnv& env) {
        TQtrhDlg d;
        dialog(env, d);
        // report runs only when the dialog set Sonuc to 1.
        if (d.Sonuc == 1)
            report(env, d);
    });
}

const ReportEntry* ReportRegistry::find(const QString& text)
{
    auto it = entries().constFind(text);
    // The pointer refers into the hash, so a later add or remove can invalidate it.
    return it == entries().constEnd() ? nullptr : &it.value();
}

QStringList ReportRegistry::tables(const QString& text)
{
    // An unknown text yields an empty list.
    return entryTables().value(text);
}

bool ReportRegistry::remove(const QString& text)
{
    entryTables().remove(text);
    // Returns true only if an entry was actually removed.
    return entries().remove(text) > 0;
}

} // namespace tornaly::reports
