#pragma once
#include "report/TemplateStore.h"

namespace tornaly::workshop {

// The stored templates of the work-order forms and their names.
inline const QString SablonIEAcilis = QStringLiteral("IE Açılış Tasarım");
inline const QString SablonIEKapanis = QStringLiteral("IE Kapanış Tasarım");
inline const QString SablonYetkiliServis = QStringLiteral("Yetkili Servis Formu");
inline const QString SablonEkspertiz = QStringLiteral("EKSPERTIZ");
inline const QString SablonParcaDegisim = QStringLiteral("PARCADEGISIM");

// The work order's data for a template: "IsEmri" (the work order with its
// customer, model and colour), "Yedekparça" (its parts lines) and
// "İşçilikler" (its labour lines), each line with IskTut and
// IskluKdvliTutar. An empty number takes the latest work order (the
// designer's sample).
report::PipelineSet IsEmriVeriHatlari(const Db& db, const QString& isEmriNo);

// The layout a new work-order template starts from.
report::Report IsEmriSablonBaslangici(const QString& title);

// Registers the work-order template holders ("IE Açılış Tasarım" and "IE
// Kapanış Tasarım" in RBSAYFA, "Yetkili Servis Formu" and "EKSPERTIZ" in
// RESIMLER) and the IETasarimAc routine.
void RegisterIsEmriSablonlari();

// "Parça Değişim Formu" of a work order: its stored template ("Parça Değişim
// Formu Tasarımı") when there is one, else the built-in layout; `note` says
// why a stored template was passed over.
report::Report ParcaDegisimFormu(const Db& db, const QString& isEmriNo, QString* note = nullptr);

// IETasarimAc: mode 1 designs the opening form, any other the closing form.
void IETasarimAc(const Db& db, int mode, QWidget* parent = nullptr);

} // namespace tornaly::workshop
