/*
 * Builds the common parts of work-order document windows: a header strip with a work-order number
 * field, a pick button, a title and a bold status label, and row grids that select whole rows and
 * start editing on double click or any key. The second grid builder also fits each plain stored
 * column to its database column's length, and seciliSatirlar turns a grid's selection into row
 * numbers.
 */
#include "workshop/common/IsEmriBelgeFormu.h"

#include "controls/FormKomutlari.h"
#include "controls/KolonUzunlugu.h"
#include "db/Database.h"
#include "db/Dialect.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include <algorithm>

namespace tornaly::workshop {

void IsEmriBelgeFormu::isEmriSeridi(const IsEmriSeridiAdlari& adlar, QLineEdit*& ara, QPushButton*& sec,
                                    QLabel*& baslik, QLabel*& durum)
{
    // The label is made with no object name and becomes the number field's buddy, so its mnemonic
    // moves focus to that field.
    QLabel* etiket = baslikEtiketi(nullptr, QString::fromUtf8(adlar.etiket));
    ara = new QLineEdit(this);
    ara->setObjectName(QString::fromLatin1(adlar.ara));
    ara->setMaximumWidth(120);
    etiket->setBuddy(ara);
    // The number finds a work order to show; it is none of the document.
    KayittanBagimsiz(ara);
    baslikAlani(ara);
    sec = KomutDugmesi(this, adlar.sec, QString::fromUtf8(adlar.secBaslik));
    baslikAlani(sec);
    baslik = baslikEtiketi("LblBaslik");
    durum = toplamEtiketi(adlar.durum);
    durum->setStyleSheet(QStringLiteral("font-weight: bold"));
}

QTableWidget* IsEmriBelgeFormu::isEmriGridiKur(const char* ad, const SatirKolonlari<QVariantMap>& kolonlar,
                                               QWidget* yer)
{
    QTableWidget* g = satirGridiKur(ad, kolonlar.basliklar(), yer);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    return g;
}

QTableWidget* IsEmriBelgeFormu::isEmriGridiKur(const char* ad, const SatirKolonlari<QVariantMap>& kolonlar,
                                               QWidget* yer, const Db& db, const QString& tablo,
                                               const QStringList& olduguGibi)
{
    QTableWidget* g = isEmriGridiKur(ad, kolonlar, yer);
    for (const auto& k : kolonlar.kolonlar()) {
        // Only columns bound to a stored field are fitted; amount and computed fields, and any
        // other column kind, keep the grid's default width.
        const auto* a = std::get_if<KayitAlani>(&k.alan);
        if (!a || a->tutar || a->hesap)
            continue;
        // Fields with no such column in the table are skipped, so a window still builds on a
        // schema that lacks one.
        if (const QString kolon = QString::fromLatin1(a->ad); db.dialect().columnExists(db, tablo, kolon))
            KolonaSigdir(g, k.kolon, db, tablo, kolon, olduguGibi.contains(kolon));
    }
    return g;
}

QList<int> IsEmriBelgeFormu::seciliSatirlar(const QTableWidget* grid)
{
    // selectedIndexes has one entry per cell, so a QSet keeps each row once; sorting then gives
    // top-to-bottom order, e.g. cells in rows 5, 2, 5 give {2, 5}.
    QSet<int> s;
    for (const auto& i : grid->selectionModel()->selectedIndexes())
        s.insert(i.row());
    QList<int> out(s.cbegin(), s.cend());
    std::sort(out.begin(), out.end());
    // With nothing selected, the current row stands in, so a grid with only a cursor still yields
    // one row; with neither, the list is empty.
    if (out.isEmpty() && grid->currentRow() >= 0)
        out << grid->currentRow();
    return out;
}

} // namespace tornaly::workshop
