#pragma once
#include "db/Database.h"
#include "reports/criteria/KriterSatirlari.h"
#include "reports/criteria/ServisOrtak.h"

#include <QDate>
#include <QString>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tornaly {
struct SessionContext;
}
namespace tornaly::report {
class TListeForm;
}

namespace tornaly::reports {

// Two codes side by side, each with a picker button of `buttonText`.
void KodAraligiSatiri(QWidget* dlg, QFormLayout* form, const QString& caption, const QString& name,
                      const QString& buttonText, QLineEdit** from, QLineEdit** to, QPushButton** first,
                      QPushButton** second);
// Gives a list the footer "<count caption> : n    <caption> : sum ..." with
// the count and sums the server gives over the whole list (field, caption).
void ToplamSatiri(report::TListeForm& form, const QString& sayiBasligi, const QList<QPair<QString, QString>>& alanlar);
// "dd.MM.yyyy-dd.MM.yyyy" of a range, "Tümü" when neither end is set.
QString AralikMetni(const QDate& a, const QDate& b);

} // namespace tornaly::reports
