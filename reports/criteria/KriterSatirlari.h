#pragma once
#include "db/Database.h"
#include "stock/catalog/Kodlar.h"

#include <QString>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace tornaly::reports {

struct ReportMenuEnv;

// The rows that criteria forms share.

// Two masked date edits, "from" and "to", side by side under one caption.
void TarihAraligi(QWidget* dlg, QFormLayout* form, QLineEdit** from, QLineEdit** to, const char* fromName,
                  const char* toName, const QString& caption);

// A look-up box filled from a code/name statement: an empty item first, then
// one item per row with the code (first column) as its data, shown with the
// name (second column, when the row has one) beside it. An area not
// installed leaves only the empty item.
QComboBox* KodKutusu(QWidget* parent, const QString& name, const Db& db, const QString& sql);
// The same box over the stock groups, by code or by name.
QComboBox* StokGrupKutusu(QWidget* parent, const QString& name, const Db& db, stock::GrupSirasi sira);
// The same box, editable, on its own row of a criteria form (only the empty
// item when the menu has no session).
QComboBox* KodKutusuSatiri(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, const QString& caption,
                           const QString& name, const QString& sql);

} // namespace tornaly::reports
