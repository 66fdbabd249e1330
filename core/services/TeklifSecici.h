#pragma once
#include "db/Database.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace tornaly {

struct SessionContext;

// The quote chooser for documents that take a quote (work orders, expertise
// files, orders, sales); the invoicing library installs it. The filter is the
// one the quote list takes: empty browses, "1" lists active quotes only, any
// other text only offers the pick. Returns the chosen TEKNO, -1 when none.
using TeklifSeciciFn = std::function<double(SessionContext&, const QString& filter, QWidget* owner)>;
void SetTeklifSecici(TeklifSeciciFn secici);
bool TeklifSeciciVar();
double TeklifSecimi(SessionContext& ctx, const QString& filter, QWidget* owner);

// ---------------------------------------------------------------------------
// The expert's list, the other estimate a work order takes over.

// One estimate row of a work order's insurance expertise file, as the
// dispositions (labour) and the parts issue (parts) take it over.
struct EksperSatiri {
    QString kod; // part code or labour code
    QString ad;
    double miktar = 0; // quantity, or the labour's time
    double fiyat = 0;  // unit price in local currency
    double kdv = 0;
    double iskonto = 0;
};

enum class EksperKalem { Parca, Iscilik };

// The after-sales library installs the reader of its expertise files; without
// one the work-order windows offer no "Eksperden Aktar".
using EksperListesiFn = std::function<QList<EksperSatiri>(const Db&, const QString& isEmriNo, EksperKalem)>;
void SetEksperListesi(EksperListesiFn fn);
bool EksperListesiVar();
QList<EksperSatiri> EksperListesi(const Db& db, const QString& isEmriNo, EksperKalem kalem);

} // namespace tornaly
