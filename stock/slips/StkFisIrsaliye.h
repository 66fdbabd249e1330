#pragma once
#include "db/Database.h"
#include "report/ReportEngine.h"
#include "report/ReportTemplate.h"
#include "stock/slips/StokFisi.h"

namespace tornaly::stock {

// The configured company's waybill of a stock slip ("İrsaliye Bas"), kept as
// the template "STOKFISI" and designed with "İrsaliye Tasarım".
inline const QString SablonStokFisi = QStringLiteral("STOKFISI");

// The one-row record the template reads: the in- and out-warehouses' names,
// the slip kind's caption, the slip's number, day and description.
QStringList IrsaliyeBasAlanlari();
// The slip's lines.
QStringList IrsaliyeSatirAlanlari();
report::PipelineSet IrsaliyeVeriHatlari(const Db& db, const StokFisi& fis, bool ozelFirma);
// The waybill: the stored template, else the built-in layout; two copies, one after the other.
report::Document IrsaliyeBelgesi(const Db& db, const StokFisi& fis, bool ozelFirma, QString* note = nullptr);
void RegisterIrsaliyeSablonu();

} // namespace tornaly::stock
