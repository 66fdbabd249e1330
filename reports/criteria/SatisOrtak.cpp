/*
 * Builds parts of the sales list screens: a row of two codes with a picker button each, a totals
 * footer for a list form, and the text of a date range. KodAraligiSatiri only creates and names
 * the widgets; the caller gets both buttons back and wires their pickers itself.
 */
#include "reports/criteria/SatisOrtak.h"

#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListePattern.h"
#include "sql/SqlHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::reports {

void KodAraligiSatiri(QWidget* dlg, QFormLayout* form, const QString& caption, const QString& name,
                      const QString& buttonText, QLineEdit** from, QLineEdit** to, QPushButton** first,
                      QPushButton** second)
{
    // Both ends and both buttons share one row, named Edit<name>1/2 and Btn<name>1/2, just as
    // CariAraligi names its own.
    auto* row = new QHBoxLayout;
    QLineEdit* e[2];
    QPushButton* b[2];
    for (int i = 0; i < 2; ++i) {
        e[i] = new QLineEdit(dlg);
        e[i]->setObjectName(QStringLiteral("Edit%1%2").arg(name).arg(i + 1));
        b[i] = new QPushButton(buttonText, dlg);
        b[i]->setObjectName(QStringLiteral("Btn%1%2").arg(name).arg(i + 1));
        row->addWidget(e[i]);
        row->addWidget(b[i]);
    }
    form->addRow(caption, row);
    *from = e[0];
    *to = e[1];
    *first = b[0];
    *second = b[1];
}

void ToplamSatiri(report::TListeForm& form, const QString& sayiBasligi, const QList<QPair<QString, QString>>& alanlar)
{
    QStringList fields;
    for (const auto& a : alanlar)
        fields << a.first;
    // Captions and fields are captured by copy; sum i belongs to field i, so the order of
    // `alanlar` sets both the fields summed and their places in the text, e.g. a count of 5 with
    // one pair gives "<count caption> : 5    <caption> : <sum>".
    form.setTotalsFooter(fields, [sayiBasligi, alanlar](const BoundQueryModel::Totals& t) {
        QString text = QStringLiteral("%1 : %2").arg(sayiBasligi).arg(t.count);
        for (int i = 0; i < alanlar.size(); ++i)
            text += QStringLiteral("    %1 : %2").arg(alanlar.at(i).second, FormatMoney(t.sums.value(i), MoneyDisplayFormat()));
        return text;
    });
}

QString AralikMetni(const QDate& a, const QDate& b)
{
    // Only when both ends are missing does it give "Tümü"; a single missing end prints as an empty
    // text, so a start with no end ends in a bare "-".
    if (!a.isValid() && !b.isValid())
        return QStringLiteral("Tümü");
    return a.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-') + b.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace tornaly::reports
