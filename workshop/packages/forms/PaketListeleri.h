#pragma once
#include "controls/SatirKolonlari.h"
#include "controls/TutarGenisligi.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVariantMap>

namespace tornaly::workshop::paket {

// The package windows' read-only lists (what a search found, the packages
// and their lines in the package list): whole rows chosen, captions and cells
// from a table of columns over named values (KayitAlani), as a line grid shows them.
inline QTableWidget* liste(QWidget* parent, const char* ad, const SatirKolonlari<QVariantMap>& kolonlar)
{
    const QStringList b = kolonlar.basliklar();
    auto* g = new QTableWidget(0, int(b.size()), parent);
    g->setObjectName(QLatin1String(ad));
    g->setHorizontalHeaderLabels(b);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TutarHucreleriniSigdir(g);
    return g;
}

inline void doldur(QTableWidget* g, const QList<QVariantMap>& rows, const SatirKolonlari<QVariantMap>& kolonlar)
{
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (const SatirKolonu<QVariantMap>& k : kolonlar.kolonlar()) {
            auto* it = new QTableWidgetItem(kolonlar.metin(rows[r], k.kolon));
            if (kolonlar.tutarMi(k.kolon))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            g->setItem(r, k.kolon, it);
        }
    g->resizeColumnsToContents();
}

} // namespace tornaly::workshop::paket
