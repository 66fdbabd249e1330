#pragma once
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

} // namespace tornaly
