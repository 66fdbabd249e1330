#pragma once
// Which items of a layout designer print nothing: each item is given a place
// of its own, then taken off the design (both positions 0) one at a time; an
// item whose removal leaves the prints as they were prints nothing.
#include "invoicing/designers/LayoutDesigner.h"
#include "report/PrePrinted.h"

#include <QStringList>
#include <functional>

namespace tornaly::test {

// A pre-printed form as the comparison reads it: every placed text with its
// place, the line columns and the lines.
inline QStringList MatbuDokum(const report::PrePrintedForm& f)
{
    QStringList out;
    for (const QList<report::PrePrintedItem>* l : {&f.everyPage, &f.lastPage})
        for (const report::PrePrintedItem& it : *l)
            out << QStringLiteral("%1|%2|%3|%4").arg(it.name, it.text).arg(it.pos.x()).arg(it.pos.y());
    for (const report::PlacedColumn& c : f.columns)
        out << QStringLiteral("%1@%2+%3").arg(c.item).arg(c.left).arg(c.width);
    for (const QStringList& l : f.lines)
        out << l.join(QLatin1Char('|'));
    return out;
}

// The captions of the designer's shown items that print nothing. `row` holds
// what the design needs besides the items (the line block, its columns);
// `bas` prints every document the design is for.
inline QStringList BasmayanKalemler(const invoicing::DesignerSpec& spec, report::LayoutRow row,
                                    const std::function<QStringList(const report::LayoutRow&)>& bas)
{
    const auto kalem = [](const invoicing::DesignerPair& p) {
        return !p.hidden && p.item != QLatin1String("SAYFA") && p.item != QLatin1String("SUTB");
    };
    int n = 0;
    for (const invoicing::DesignerPair& p : spec.pairs)
        if (kalem(p)) {
            row.set(p.sColumn(), 5 + 50 * (n % 4));
            row.set(p.uColumn(), 5 + 6 * (n / 4));
            ++n;
        }
    const QStringList hepsi = bas(row);
    QStringList basmayan;
    for (const invoicing::DesignerPair& p : spec.pairs) {
        if (!kalem(p))
            continue;
        report::LayoutRow yok = row;
        yok.set(p.sColumn(), 0);
        yok.set(p.uColumn(), 0);
        if (bas(yok) == hepsi)
            basmayan << p.caption;
    }
    return basmayan;
}

} // namespace tornaly::test
