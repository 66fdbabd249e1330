#pragma once
#include "accounts/cash/MahsupFis.h"
#include "report/ReportModel.h"
#include "context/SessionContext.h"

namespace tornaly::accounts {

// The receipt of a cash or offset slip: company lines, the slip's kind, date
// and numbers, one row per line and the sums of its sides. Page setup key "MFis".
report::Report MahsupMakbuzRaporu(const Db& db, const MahsupFisi& fis, const QDate& bugun);
inline QString MahsupMakbuzAnahtari() { return QStringLiteral("MFis"); }

// The slip browse's receipt of one stored slip ("Seçili Satırı Yaz"): a
// collection or payment receipt title for a cash slip, the slip's kind, and
// its lines other than the cash box lines, one section per code, each closed
// with its total in figures and words and "Teslim Alan". Page setup key "BrMFis".
report::Report KasaFisMakbuzRaporu(const SessionContext& ctx, const Db& db, double hrkNo);
inline QString KasaFisMakbuzAnahtari() { return QStringLiteral("BrMFis"); }

} // namespace tornaly::accounts
