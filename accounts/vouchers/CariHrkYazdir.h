#pragma once
#include "report/TemplateStore.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "context/SessionContext.h"
#include "report/ReportModel.h"

namespace tornaly::accounts {

// The company lines printed on vouchers and receipts (FIRKIM).
struct FirmaBasligi {
    QString EADI, ADI, ADR1, ADR2, ADR3, TLF, ILI{}, FAX{};
};
FirmaBasligi FirmaBasligiOku(const Db& db);

// The receipt of one line of a voucher (a cash voucher's, or the designed
// receipt of any kind, headed by its kind's caption): the larger of its
// credit and debit, in figures and in words of the local currency.
report::Report CariMakbuzRaporu(const SessionContext& ctx, const Db& db, const CariHrkFisi& fis, int satir);

// The designed receipt ("MAKBUZ" in RESIMLER, TIP "F"): its one data row
// "Makbuz" carries the receipt's fields with TUTAR and its words YAZI_ILE.
inline const QString SablonMakbuz = QStringLiteral("MAKBUZ");
const QStringList& MakbuzAlanlari();
report::PipelineSet MakbuzVeriHatti(const report::Report& makbuz);
void RegisterMakbuzSablonu();
// "Dizaynlı Yaz": the stored receipt template over the receipt's data, else the built-in receipt.
report::Report DizaynliMakbuz(const SessionContext& ctx, const Db& db, const CariHrkFisi& fis, int satir);
inline QString MakbuzOnceSaklaText() { return QStringLiteral("Lütfen önce kaydı saklayınız."); }

// The heading of a printed voucher: the receipt titles for a cash voucher,
// empty for the other kinds.
QString CariHrkFisBasligi(const QString& tip, double alacak);

// The printed voucher of the voucher browse: one section per account of its
// lines, each closed with its total in figures and words. With `cariKod`
// only that account's lines are printed.
report::Report CariHrkFisRaporu(const SessionContext& ctx, const Db& db, double cariNo, const QString& cariKod = {});

// The printed slip shared by the voucher browse and the cash slip browse:
// the company, the heading texts below, then the rows of `sql` (CARI_KOD,
// FIRMA_ADI, ADRES_1, ADRES_2, SEMT, ILI, TEL1, BORC, ALACAK, ACIKLAMA) in
// one section per CARI_KOD, each closed with its total in figures and words.
struct FisMakbuzBasi {
    QString rapor;      // the report's own title
    QString baslik;     // the receipt title ("T A H S İ L A T …"), may be empty
    QString fisTuru, tarih, referansNo, muhRefNo;
};
report::Report FisMakbuzRaporu(const SessionContext& ctx, const Db& db, const FisMakbuzBasi& bas, const QString& sql,
                               const QVariantMap& binds);

} // namespace tornaly::accounts
