/*
 * Builds line grids from a fixed array of Kolon entries. tablo makes the empty grid with one
 * captioned column per entry, and doldur, given the same array, fills it from rows of named
 * values. Each cell's text comes from hucre, and only entries marked duzenlenir stay editable.
 */
#pragma once
#include "controls/TutarGenisligi.h"
#include "money/Money.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVariantMap>

namespace tornaly::workshop::paket {

// One grid column: the row's column, its caption and whether it is typed in.
struct Kolon {
    const char* ad;
    const char* baslik;
    bool duzenlenir;
};

// Amounts, quantities and rates as every money column shows them: 1.234,56.
inline QString hucre(const QVariant& v)
{
    // A null value, or a key the row lacks, gives an empty cell.
    if (v.isNull())
        return {};
    // Only floating values take the money format; an integer such as 2 shows as plain "2".
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return FormatMoney(v.toDouble(), QStringLiteral(",0.00"));
    return v.toString().trimmed();
}

template <std::size_t N>
QTableWidget* tablo(QWidget* parent, const char* ad, const Kolon (&k)[N])
{
    auto* g = new QTableWidget(0, int(N), parent);
    g->setObjectName(QLatin1String(ad));
    QStringList b;
    for (const Kolon& c : k)
        b << QString::fromUtf8(c.baslik);
    g->setHorizontalHeaderLabels(b);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    TutarHucreleriniSigdir(g);
    return g;
}

template <std::size_t N>
void doldur(QTableWidget* g, const QList<QVariantMap>& rows, const Kolon (&k)[N])
{
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < int(N); ++c) {
            const QVariant v = rows[r].value(QLatin1String(k[c].ad));
            auto* it = new QTableWidgetItem(hucre(v));
            // Amounts stand right-aligned, as in every line grid.
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // tablo sets no edit triggers, so cells that keep their default flags can be typed in.
            if (!k[c].duzenlenir)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            g->setItem(r, c, it);
        }
    g->resizeColumnsToContents();
}

} // namespace tornaly::workshop::paket
