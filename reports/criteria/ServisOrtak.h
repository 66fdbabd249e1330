#pragma once
#include "db/Database.h"
#include "aftersales/sms/SmsForm.h"
#include "reports/criteria/KriterSatirlari.h"
#include "reports/criteria/RaporOrtak.h"

#include <QString>

class QFormLayout;
class QStandardItem;
class QLineEdit;
class QWidget;

namespace tornaly::reports {

// The customer's instructions of a work order (MUSTALIM_1 to _10) as one
// text, the filled ones in order, one per line.
QString TalimatSql();
QString TalimatMetni(const QStringList& lines);

// Display texts of the work-order codes, read by the server with the row.
const HarfMetinleri& KullanimSekliMetinleri();
const HarfMetinleri& CariGrupMetinleri();
const HarfMetinleri& HasarDurumMetinleri();

// Whole days from vehicle entry to closing, counted in date boundaries.
QString GunFarkiSql(const Db& db, const QString& alias = QStringLiteral("ISEMRI"));

// A prefix match on typed text in Turkish case ("izmir" finds "İZMİR"): the
// typed '%' and '_' match themselves.
QString OnekKosulu(const QString& field, const QString& param);
QString OnekDegeri(const QString& typed);

// What a masked date edit hands to the criteria record: empty when blank,
// else its text (checked when the criteria are read).
QString TarihMetni(const QLineEdit* edit);

// The customers of a list's rows for the SMS form: FIRMA_ADI with the
// phones TEL3, TEL2, TEL1 and TEL4, mobiles first.
QList<aftersales::SmsKisi> SmsKisileri(const Db& db, const QString& sql, const QVariantMap& binds);

// A detail grid's cell: empty for an empty value (a null number's text would
// be "0"); with a number format `bicim` (kParaKolonu for money), the amount
// right-aligned.
QStandardItem* BicimliHucre(const QVariant& deger, const char* bicim);

} // namespace tornaly::reports
