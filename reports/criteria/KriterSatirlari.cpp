/*
 * Builds the shared rows of criteria forms: two date edits under one caption, and look-up combo
 * boxes filled from a statement or from the stock groups. Every look-up box starts from the same
 * empty first item with an empty string as data, so each form reads "no choice" the same way. A
 * database error while filling leaves only that item.
 */
#include "reports/criteria/KriterSatirlari.h"

#include "context/SessionContext.h"
#include "report/ListePattern.h"
#include "reports/menu/ReportRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace tornaly::reports {

void TarihAraligi(QWidget* dlg, QFormLayout* form, QLineEdit** from, QLineEdit** to, const char* fromName,
                  const char* toName, const QString& caption)
{
    *from = report::MakeDateEdit(dlg, QString::fromLatin1(fromName));
    *to = report::MakeDateEdit(dlg, QString::fromLatin1(toName));
    // Both edits share one horizontal layout, so the range takes a single form row under its
    // caption.
    auto* row = new QHBoxLayout;
    row->addWidget(*from);
    row->addWidget(*to);
    form->addRow(caption, row);
}

namespace {

QComboBox* bosKutu(QWidget* parent, const QString& name)
{
    auto* cb = new QComboBox(parent);
    cb->setObjectName(name);
    cb->addItem(QString(), QString());
    return cb;
}

} // namespace

QComboBox* KodKutusu(QWidget* parent, const QString& name, const Db& db, const QString& sql)
{
    QComboBox* cb = bosKutu(parent, name);
    try {
        Query q(db, sql);
        q.exec();
        // A one-column statement gives bare codes; with two or more columns the second is shown
        // beside the code, so code "A1" with name "X" shows "A1 - X" and keeps "A1" as data.
        const bool adli = q.record().count() > 1;
        while (q.next()) {
            const QString kod = q.value(0).toString();
            const QString ad = adli ? q.value(1).toString() : QString();
            cb->addItem(ad.isEmpty() ? kod : kod + QStringLiteral(" - ") + ad, kod);
        }
    } catch (const DbError&) {
        // The area that owns the table is not installed: no choices.
    }
    return cb;
}

QComboBox* StokGrupKutusu(QWidget* parent, const QString& name, const Db& db, stock::GrupSirasi sira)
{
    QComboBox* cb = bosKutu(parent, name);
    try {
        for (const stock::GrupKodu& g : stock::Gruplar(db, sira))
            cb->addItem(g.ad.isEmpty() ? g.kod : g.kod + QStringLiteral(" - ") + g.ad, g.kod);
    } catch (const DbError&) {
        // The stock area is not installed: no choices.
    }
    return cb;
}

QComboBox* KodKutusuSatiri(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, const QString& caption,
                           const QString& name, const QString& sql)
{
    QComboBox* box = env.ctx ? KodKutusu(dlg, name, env.ctx->Database1, sql) : bosKutu(dlg, name);
    // Editable, so a code missing from the list can still be typed; KutuKodu then returns that
    // typed text.
    box->setEditable(true);
    form->addRow(caption, box);
    return box;
}

} // namespace tornaly::reports
