/*
 * Table widget over lines held as records. setKolonlar sets the columns, setSatirlar fills every
 * row and widens narrow columns, satirYenile redraws one row, and a typed cell goes to
 * `duzenlendi` with its row, field and text. m_dolduruluyor marks fills made by the code, so the
 * itemChanged they raise is not reported as typing.
 */
#include "controls/SatirGrid.h"
#include "controls/Siralama.h"
#include "controls/TutarGenisligi.h"

#include "guard/FormGuard.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"

#include <QHeaderView>
#include <QSet>
#include <algorithm>

namespace tornaly {

SatirGrid::SatirGrid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    TutarHucreleriniSigdir(this);
    SiralamaYok(this, QStringLiteral("a document's lines keep the order they were entered in"));
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(22);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* it) {
        // Ignored during a fill, with no handler, or for a cell past the declared columns.
        if (m_dolduruluyor || !duzenlendi || it->column() >= m_kolonlar.size())
            return;
        // Row, field and text are copied before the handler runs, since it may redraw or refill
        // the grid.
        const int row = it->row();
        const QString alan = m_kolonlar.at(it->column()).alan;
        const QString text = it->text();
        Guard([&] { duzenlendi(row, alan, text); });
    }));
}

void SatirGrid::setKolonlar(const QList<Kolon>& k)
{
    m_kolonlar = k;
    setColumnCount(k.size());
    QStringList h;
    for (const auto& c : k)
        h << c.baslik;
    setHorizontalHeaderLabels(h);
}

void SatirGrid::setDuzenlenir(const QString& alan, bool on)
{
    // Takes effect on rows drawn afterwards, since satirYenile sets the editable flag.
    for (auto& c : m_kolonlar)
        if (c.alan == alan)
            c.duzenlenir = on;
}

int SatirGrid::kolon(const QString& alan) const
{
    for (int i = 0; i < m_kolonlar.size(); ++i)
        if (m_kolonlar.at(i).alan == alan)
            return i;
    return -1;
}

void SatirGrid::setSatirlar(const QList<QVariantMap>& satirlar)
{
    m_dolduruluyor = true;
    setRowCount(satirlar.size());
    for (int r = 0; r < satirlar.size(); ++r)
        satirYenile(r, satirlar.at(r));
    m_dolduruluyor = false;
    resizeColumnsToContents();
    // Only columns narrower than their minimum are widened after sizing to their contents.
    for (int c = 0; c < m_kolonlar.size(); ++c)
        if (horizontalHeader()->sectionSize(c) < m_kolonlar.at(c).enAzGenislik)
            setColumnWidth(c, m_kolonlar.at(c).enAzGenislik);
}

void SatirGrid::satirYenile(int r, const QVariantMap& s)
{
    // The flag is saved and restored, so a call from within setSatirlar leaves it set for the rest
    // of that fill.
    const bool once = m_dolduruluyor;
    m_dolduruluyor = true;
    for (int c = 0; c < m_kolonlar.size(); ++c) {
        const Kolon& k = m_kolonlar.at(c);
        const QVariant v = k.hesap ? k.hesap(s) : s.value(k.alan);
        QString text;
        if (k.para && !v.isNull())
            text = FormatMoney(v.toDouble(), QStringLiteral(",0.00"));
        else
            text = DisplayText(v);
        auto* it = item(r, c);
        if (!it) {
            it = new QTableWidgetItem;
            setItem(r, c, it);
        }
        it->setText(text);
        it->setTextAlignment(k.para || v.typeId() == QMetaType::Double ? Qt::AlignRight | Qt::AlignVCenter
                                                                       : Qt::AlignLeft | Qt::AlignVCenter);
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // A computed column is never editable, even when it is marked so.
        if (k.duzenlenir && !k.hesap)
            f |= Qt::ItemIsEditable;
        it->setFlags(f);
    }
    m_dolduruluyor = once;
}

QList<int> SatirGrid::seciliSatirlar() const
{
    QSet<int> s;
    for (const auto& i : selectedIndexes())
        s.insert(i.row());
    // The set drops repeats from several cells of one row, then the rows are sorted. Example:
    // cells (3,0), (3,1) and (1,2) give [1, 3]. With nothing selected, the current row is used.
    QList<int> out(s.cbegin(), s.cend());
    std::sort(out.begin(), out.end());
    if (out.isEmpty() && currentRow() >= 0)
        out << currentRow();
    return out;
}

} // namespace tornaly
