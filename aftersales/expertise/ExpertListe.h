#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"
#include "report/TemplateStore.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace tornaly::aftersales {

// The list of files' filter: every criterion is optional.
struct ExpertFiltre {
    QString cariKod;
    QDate hasarBas, hasarSon; // whole days, both inclusive
    QString kmBas, kmSon;     // as typed; a text that is no number is refused
    enum Fatura { Tumu, Faturalandi, Faturalanmadi } fatura = Tumu;
};

struct ExpertListeSorgu {
    QString sql;
    QVariantMap binds;
};
// The list's statement with its values bound. Throws IslemReddi on a
// kilometre that does not parse.
ExpertListeSorgu ExpertListeSql(const ExpertFiltre& f);
QStringList ExpertListeBasliklari();

// ---------------------------------------------------------------------------
// Prints

inline const QString SablonEkspertiz = QStringLiteral("EKSPERTIZ");

// The designable report's data: "_Master", "_Parca", "_Iscilik", "_Toplam",
// "_Evrak". An empty number takes the latest file (the designer's sample).
report::PipelineSet ExpertVeriHatlari(const Db& db, const QString& isEmriNo);
// The built-in layout of the designable report.
report::Report ExpertTasarimDuzeni(const Db& db, const QString& isEmriNo);
// Registers the "EKSPERTIZ" template holder (RESIMLER, TIP "T").
void RegisterExpertSablonu();
// The stored template over the file when there is one, else the built-in layout.
report::Report ExpertFormRaporu(const Db& db, const QString& isEmriNo, QString* note = nullptr);

// "EKSPERTİZ FORMU" or, with `onExpertiz`, "ÖN EKSPERTİZ FORMU" of a saved file.
report::Report ExpertBandFormu(const Db& db, const QString& isEmriNo, bool onExpertiz);
// "EXPERTİZ YEDEK PARÇA LİSTESİ": the parts with warehouse 1's shelf places.
report::Report ExpertParcaListesi(const Db& db, const QString& isEmriNo);

} // namespace tornaly::aftersales
