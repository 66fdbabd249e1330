#pragma once
#include <QString>
#include <QVariant>

namespace tornaly::invoicing {

// The cost price a sold part line was sold at (MALIYET_FYT_TL): the stock
// card's cost when the line was first saved or its part changed, so that a
// later change of the card's cost leaves an old invoice's profit as it was.
struct SatirMaliyeti {
    QVariant fiyat; // empty: none kept (a line saved before it was kept)
    QString kod;    // the part the cost was taken for; empty: not taken yet
    bool operator==(const SatirMaliyeti& o) const { return kod == o.kod && fiyat == o.fiyat; }
};

} // namespace tornaly::invoicing
