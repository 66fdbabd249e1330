#pragma once
#include "db/Database.h"
#include "report/ReportTemplate.h"

#include <functional>
#include <utility>

namespace tornaly::report {

struct StoredTemplate {
    bool exists = false; // the row is there (its template may still be empty)
    QByteArray bytes;
    int version = 0;
};

// A report that prints from a stored template when there is one: where the
// template is kept, the built-in layout and the data it offers the designer.
struct TemplateHolder {
    QString name;        // RESIMLER.KOD, or RBSAYFA.PASADI
    bool rbSayfa = false;
    QString tip = QStringLiteral("F"); // RESIMLER.TIP
    QString title;       // the designer's caption
    std::function<Report()> builtIn;
    // The data of one document; an empty key gives a sample (the latest
    // document) for the designer's preview.
    std::function<PipelineSet(const Db&, const QString& key)> data;
    // A template kept somewhere of the holder's own (user-defined reports):
    // read and saved through these instead of RESIMLER or RBSAYFA.
    std::function<StoredTemplate(const Db&)> read;
    std::function<void(const Db&, const QByteArray& bytes, int& version, bool overwrite)> save;
    // Where such a holder keeps the template: its table and column.
    QString table, column;
};
// The table and the column the holder's template is kept in.
std::pair<QString, QString> TemplateColumn(const TemplateHolder& holder);

void RegisterTemplateHolder(const TemplateHolder& holder);
const TemplateHolder* FindTemplateHolder(const QString& name);
QStringList TemplateHolderNames();

StoredTemplate ReadStoredTemplate(const Db& db, const TemplateHolder& holder);
// An RBSAYFA row is created once, under its unique page name.
void EnsureTemplateRow(const Db& db, const TemplateHolder& holder);

// Another workstation stored the template after it was read.
class TemplateChanged : public IslemReddi {
public:
    TemplateChanged();
};
// Stores the whole template in one statement and one transaction, checking
// the version read (`version` is updated); `overwrite` leaves the check out.
void SaveStoredTemplate(const Db& db, const TemplateHolder& holder, const QByteArray& bytes, int& version,
                        bool overwrite = false);

// The report to print: the stored template of `name` over `data`, else the
// built-in report. `note` receives why a stored template was passed over
// (damaged, or refers to data the form does not offer); empty otherwise.
Report LoadReportTemplate(const Db& db, const QString& name, const PipelineSet& data,
                          const std::function<Report()>& builtIn, QString* note = nullptr);

// The column names a statement returns (it is run with its values bound,
// reading no row).
QStringList StatementFields(const Db& db, const QString& statement, const QVariantMap& binds = {});

// A pipeline over a statement: the master's rows, or (with `masterKey`) the
// rows for the master row's value of that field bound as `:masterKey`.
Pipeline QueryPipeline(const Db& db, const QString& name, const QString& statement, const QVariantMap& binds = {},
                       const QString& masterKey = {});

} // namespace tornaly::report
