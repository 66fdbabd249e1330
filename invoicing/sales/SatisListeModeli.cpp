/*
 * Fills the sales browser's payment-state column. On each reset the model finds the state, number
 * and net columns again and reads what was paid for the rows just loaded. Each later page of
 * inserted rows adds its own payments to the same cache. data() answers the state column from that
 * cache and the row's net amount through OdemeDurumu, and every other cell comes from the base
 * query model.
 */
#include "invoicing/sales/SatisListeModeli.h"

#include "invoicing/workorder/IEFatListe.h"
#include "invoicing/workorder/IEFatura.h"
#include "sql/TutarAlanlari.h"

namespace tornaly::invoicing {

SatisListeModeli::SatisListeModeli(QObject* parent) : BoundQueryModel(parent)
{
    SetSayiAlanlari(*this, {QStringLiteral("SATIS_NO"), QStringLiteral("FIS_NO"), QStringLiteral("TEKLIF_NO"),
                            QStringLiteral("YUZDE")});
    // An opening comes as one reset with its first page; later pages as rows added.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        // The cache and the column positions are rebuilt at each reset, so nothing from an earlier
        // opening carries over to the new rows.
        m_odenen.clear();
        m_durum = columnOf(QStringLiteral("ODEMEDRM"));
        m_no = columnOf(QStringLiteral("SATIS_NO"));
        m_net = columnOf(QStringLiteral("NETTUT"));
        if (rowCount() > 0)
            odenenleriOku(0, rowCount() - 1);
    });
    connect(this, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int ilk, int son) { odenenleriOku(ilk, son); });
}

double SatisListeModeli::satisNo(int satir) const
{
    // A statement without a SATIS_NO column gives -1 for every row.
    return m_no < 0 ? -1 : BoundQueryModel::data(index(satir, m_no), Qt::EditRole).toDouble();
}

void SatisListeModeli::odenenleriOku(int ilk, int son)
{
    // Without a state column there is nothing to fill, so no payment statement runs.
    if (m_durum < 0)
        return;
    QList<double> nolar;
    nolar.reserve(son - ilk + 1);
    for (int r = ilk; r <= son; ++r)
        nolar << satisNo(r);
    // QHash::insert with a hash merges the page's payments into the cache, so the entries of pages
    // loaded earlier stay.
    m_odenen.insert(SatisOdenenler(db(), nolar));
}

QVariant SatisListeModeli::data(const QModelIndex& index, int role) const
{
    if (m_durum >= 0 && index.column() == m_durum && index.isValid()
        && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        // A missing net column counts as 0. A sale absent from the cache reads as 0 paid, because
        // QHash::value returns a default double.
        const double tutar = m_net < 0 ? 0 : BoundQueryModel::data(this->index(index.row(), m_net), Qt::EditRole).toDouble();
        return OdemeDurumu(m_odenen.value(satisNo(index.row())), tutar);
    }
    return BoundQueryModel::data(index, role);
}

} // namespace tornaly::invoicing
