#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"
#include "report/ReportModel.h"
#include "report/ReportTemplate.h"

namespace tornaly::accounts {

// "ÇEK/SENET BORDROSU": the saved slip's head with its counterpart, one row
// per paper and the slip's total.
report::Report CSBordroRaporu(const Db& db, double bordroNo);

// The designed slip ("CSBORDRO" in RESIMLER, TIP "F"): the master "Bordro"
// carries the head, its counterpart and the total with its words (YAZI_ILE,
// local currency); "BordroSatir" one row per paper with its amount and words
// in the paper's currency.
inline const QString SablonCSBordro = QStringLiteral("CSBORDRO");
const QStringList& CSBordroBasAlanlari();
const QStringList& CSBordroSatirAlanlari();
// The data of a slip; 0 gives the latest slip (the designer's sample).
report::PipelineSet CSBordroVeriHatlari(const SessionContext& ctx, const Db& db, double bordroNo);
void RegisterCSBordroSablonu();
// "Dizaynlı Yaz": the stored template over the slip's data, else the
// built-in layout; `note` tells why a stored template was passed over.
report::Report DizaynliCSBordro(const SessionContext& ctx, const Db& db, double bordroNo, QString* note = nullptr);

} // namespace tornaly::accounts
