#pragma once
#include "accounts/bank/BankaHrk.h"
#include "context/SessionContext.h"
#include "report/ReportModel.h"

namespace tornaly::accounts {

// The printed bank voucher: the company, "Döküm Tarihi :", the kind, date,
// "Referans No" and "Muh. Ref. No", then its lines grouped by bank and
// account number, each with "Cari", "Tutarı" (the larger of debit and credit)
// and "Açıklama", each group closed with the sum of debit less credit and
// "Teslim Alan". The entry form prints the voucher it shows, the voucher
// list the stored one.
report::Report BankaHrkFisRaporu(const Db& db, const BankaHrkFisi& fis);
inline QString BankaHrkFisAnahtari() { return QStringLiteral("BankHrk"); }

} // namespace tornaly::accounts
