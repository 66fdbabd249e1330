/*
 * Lays in-place row editing over a list model. TDuzenlemeModeli passes the list's rows through
 * unchanged, except the row held by the shared TSatirDuzenleme, whose typed values are shown over
 * the stored ones. While a new record is added, it appends one extra row past the source's last
 * row; that row maps to no source cell. setData opens the edit on the touched row's key the first
 * time that row is typed into, then stores each value through the editor. duzenlemeBitti is called
 * once the edit is saved or dropped, so the extra row goes and the edited row repaints.
 * TSatirBekcisi lets the current row move only when a callback allows it, and SatirBirakilabilir
 * gives the save, drop or stay answer such a callback can use.
 */
#include "browse/DuzenlemeModeli.h"

#include "guard/FormGuard.h"
#include "messages/Messages.h"

namespace tornaly {

TDuzenlemeModeli::TDuzenlemeModeli(TSatirDuzenleme& satir, std::function<QVariant(int row)> anahtarOf,
                                   std::function<QString(int column)> alanOf, QObject* parent)
    : QIdentityProxyModel(parent), m_satir(satir), m_anahtarOf(std::move(anahtarOf)), m_alanOf(std::move(alanOf))
{
}

void TDuzenlemeModeli::setIzinler(bool degistirme, bool ekleme)
{
    m_degistirme = degistirme;
    m_ekleme = ekleme;
}

int TDuzenlemeModeli::kaynakSatirSayisi() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

int TDuzenlemeModeli::yeniSatir() const
{
    // The new row sits one past the last source row: with 20 rows loaded, it is row 20.
    return m_yeniSatir ? kaynakSatirSayisi() : -1;
}

int TDuzenlemeModeli::duzenlenenSatir() const
{
    // In add mode the edited row is the extra row.
    if (m_satir.durum() == TSatirDuzenleme::Durum::Ekleme)
        return yeniSatir();
    if (m_satir.durum() != TSatirDuzenleme::Durum::Degistirme)
        return -1;
    // The edit holds a key, not a row number, so every loaded row is scanned for that key; the
    // result is -1 when the record is not among the loaded rows.
    for (int r = 0; r < kaynakSatirSayisi(); ++r)
        if (satirDuzenleniyor(r))
            return r;
    return -1;
}

bool TDuzenlemeModeli::satirDuzenleniyor(int row) const
{
    if (m_satir.durum() == TSatirDuzenleme::Durum::Ekleme)
        return m_yeniSatir && row == kaynakSatirSayisi();
    if (m_satir.durum() != TSatirDuzenleme::Durum::Degistirme || row < 0 || row >= kaynakSatirSayisi())
        return false;
    const QVariant anahtar = m_anahtarOf(row);
    // Keys are compared as text, so an integer 42 and a string "42" match; a row without a key,
    // such as a heading, never matches.
    return anahtar.isValid() && anahtar.toString() == m_satir.anahtar().toString();
}

void TDuzenlemeModeli::yeniSatirEkle()
{
    // A second call would announce a second insert of the same row.
    if (m_yeniSatir)
        return;
    const int r = kaynakSatirSayisi();
    beginInsertRows({}, r, r);
    // The flag changes between begin and end, so rowCount grows by one exactly when the views
    // expect it.
    m_yeniSatir = true;
    endInsertRows();
}

void TDuzenlemeModeli::duzenlemeBitti()
{
    // This is read before the extra row goes, because in add mode it is computed from that row.
    const int satir = duzenlenenSatir();
    if (m_yeniSatir) {
        const int r = kaynakSatirSayisi();
        beginRemoveRows({}, r, r);
        m_yeniSatir = false;
        endRemoveRows();
    }
    // After the removal the new row's number is out of range, so only a stored row is repainted.
    if (satir >= 0 && satir < kaynakSatirSayisi())
        emit dataChanged(index(satir, 0), index(satir, columnCount() - 1));
}

int TDuzenlemeModeli::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return kaynakSatirSayisi() + (m_yeniSatir ? 1 : 0);
}

QModelIndex TDuzenlemeModeli::index(int row, int column, const QModelIndex& parent) const
{
    // The extra row has no source cell, so its index is made here; the base class would map it
    // through the source and fail.
    if (!parent.isValid() && m_yeniSatir && row == kaynakSatirSayisi() && column >= 0 && column < columnCount())
        return createIndex(row, column);
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex TDuzenlemeModeli::parent(const QModelIndex& child) const
{
    if (child.isValid() && m_yeniSatir && child.row() == kaynakSatirSayisi())
        return {};
    return QIdentityProxyModel::parent(child);
}

QModelIndex TDuzenlemeModeli::sibling(int row, int column, const QModelIndex& idx) const
{
    // Going through this class's own index lets moves reach and leave the extra row, which the
    // base sibling would look up in the source.
    return index(row, column, parent(idx));
}

QModelIndex TDuzenlemeModeli::mapToSource(const QModelIndex& proxy) const
{
    // Returning no source index keeps base code from asking the source for a row past its end.
    if (proxy.isValid() && m_yeniSatir && proxy.row() == kaynakSatirSayisi())
        return {};
    return QIdentityProxyModel::mapToSource(proxy);
}

QVariant TDuzenlemeModeli::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid())
        return {};
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && satirDuzenleniyor(idx.row())) {
        const QString alan = m_alanOf(idx.column());
        // A stored row shows only the fields typed over it, and its other cells come from the
        // source. A new row shows every field from the editor, including the defaults from
        // yeniKayit.
        if (m_satir.yazildi(alan) || m_satir.durum() == TSatirDuzenleme::Durum::Ekleme) {
            // A new record's cells are typed as text, whatever the kind starts them with.
            const QVariant v = m_satir.deger(alan);
            // A numeric default such as 0 comes back as "0", so the editor opens it as text.
            return m_satir.durum() == TSatirDuzenleme::Durum::Ekleme && v.isValid() ? QVariant(v.toString()) : v;
        }
    }
    // A new row with nothing from an open add shows blank cells.
    if (m_yeniSatir && idx.row() == kaynakSatirSayisi())
        return {};
    return QIdentityProxyModel::data(idx, role);
}

QVariant TDuzenlemeModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && m_yeniSatir && section == kaynakSatirSayisi())
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("*")) : QVariant();
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags TDuzenlemeModeli::flags(const QModelIndex& idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    const bool yeni = m_yeniSatir && idx.row() == kaynakSatirSayisi();
    // The new row has no source flags, so it is given enabled and selectable here.
    Qt::ItemFlags f = yeni ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : QIdentityProxyModel::flags(idx);
    if (!(f & Qt::ItemIsEnabled))
        return f;
    // A stored row needs a key, so headings are never editable.
    const bool izin = yeni ? m_ekleme : (m_degistirme && m_anahtarOf(idx.row()).isValid());
    // The new row becomes editable only while the editor really is in add mode.
    if (!izin || (yeni && m_satir.durum() != TSatirDuzenleme::Durum::Ekleme))
        return f;
    if (m_satir.alanIzni(m_alanOf(idx.column()), yeni))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDuzenlemeModeli::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    // Checking flags again puts programmatic writes under the same permissions.
    if (!idx.isValid() || role != Qt::EditRole || !(flags(idx) & Qt::ItemIsEditable))
        return false;
    const int row = idx.row();
    const QString alan = m_alanOf(idx.column());
    bool alindi = false;
    // Any refusal raised inside, such as oku's for a record no longer in the database, leaves
    // alindi false, and the cell takes nothing.
    Guard([&] {
        if (!satirDuzenleniyor(row)) {
            // Only one row holds typed values at a time, so typing into another row is ignored
            // rather than throwing those values away.
            if (m_satir.degisti())
                return; // another row holds what is not saved yet
            const QVariant anahtar = m_anahtarOf(row);
            if (!anahtar.isValid())
                return;
            // The record is read again by its key, and earlier typed values are cleared.
            m_satir.degistir(anahtar);
        }
        alindi = m_satir.yaz(alan, value);
    });
    if (alindi)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return alindi;
}

bool TDuzenlemeModeli::canFetchMore(const QModelIndex& parent) const
{
    // The new record's row stays last: no page comes under it while it is typed.
    return !m_yeniSatir && QIdentityProxyModel::canFetchMore(parent);
}

void TDuzenlemeModeli::fetchMore(const QModelIndex& parent)
{
    if (!m_yeniSatir)
        QIdentityProxyModel::fetchMore(parent);
}

TSatirBekcisi::TSatirBekcisi(QAbstractItemModel* model, std::function<bool(const QModelIndex& hedef)> birak,
                             std::function<int()> kilitliSatir, QObject* parent)
    : QItemSelectionModel(model, parent), m_birak(std::move(birak)), m_kilitliSatir(std::move(kilitliSatir))
{
}

void TSatirBekcisi::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex simdiki = currentIndex();
    // Only a move to a different row asks birak. A move within the same row, or to or from an
    // invalid index, passes. If birak says no, the move asked for is dropped.
    if (simdiki.isValid() && index.isValid() && index.row() != simdiki.row() && m_birak && !m_birak(index))
        return;
    QItemSelectionModel::setCurrentIndex(index, command);
}

void TSatirBekcisi::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    // A single index is selected without a check; only selections of ranges are held to the locked
    // row.
    QItemSelectionModel::select(index, command);
}

void TSatirBekcisi::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    // While a row is locked, a selection is applied only if all of its cells lie in that row. For
    // example, with row 5 locked, a drag over rows 5 and 6 is refused whole. An empty selection
    // passes.
    const int kilitli = m_kilitliSatir ? m_kilitliSatir() : -1;
    if (kilitli >= 0)
        for (const QModelIndex& i : selection.indexes())
            if (i.row() != kilitli)
                return;
    QItemSelectionModel::select(selection, command);
}

bool SatirBirakilabilir(const TSatirDuzenleme& satir, const std::function<bool()>& kaydet,
                        const std::function<void()>& vazgec, bool* kaydedildi)
{
    if (kaydedildi)
        *kaydedildi = false;
    if (!satir.acik())
        return true;
    // The edit is open but nothing was typed, so it is dropped silently.
    if (!satir.degisti()) {
        vazgec();
        return true;
    }
    switch (AskYesNoCancel(SatirDegisiklikSorusu())) {
    case MsgYes:
        // A failed save keeps the row and its typed values, and refuses the move.
        if (!kaydet())
            return false;
        if (kaydedildi)
            *kaydedildi = true;
        return true;
    case MsgNo:
        vazgec();
        return true;
    // Cancel, or any other answer, keeps the grid on the row.
    default:
        return false;
    }
}

} // namespace tornaly
