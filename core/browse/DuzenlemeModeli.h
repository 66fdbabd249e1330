#pragma once
#include "browse/SatirDuzenleyici.h"

#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <functional>

namespace tornaly {

// The grid of a list whose rows are edited in place: the list's rows as they
// are, the row being changed with what was typed over it, and a row added at
// the end while a new record is typed. Only the fields the kind's editor
// allows are editable, and only while the list allows changing (stored rows)
// or adding (the new row).
class TDuzenlemeModeli : public QIdentityProxyModel {
    Q_OBJECT
public:
    // `anahtarOf`: the key of a grid row of the source (none for a heading);
    // `alanOf`: the field of a column.
    TDuzenlemeModeli(TSatirDuzenleme& satir, std::function<QVariant(int row)> anahtarOf,
                     std::function<QString(int column)> alanOf, QObject* parent = nullptr);

    // Changing stored rows / adding rows is allowed (the list's commands).
    void setIzinler(bool degistirme, bool ekleme);
    // The grid row of the new record, -1 while none is added.
    int yeniSatir() const;
    // The grid row of the record being changed or added, -1 when none.
    int duzenlenenSatir() const;
    // Adds the new record's row at the end (the edit has started).
    void yeniSatirEkle();
    // The row being edited has ended (saved or dropped): what it showed goes.
    void duzenlemeBitti();

    int rowCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    // Every cell is edited as itself (the new row has no cell in the list).
    QModelIndex buddy(const QModelIndex& index) const override { return index; }
    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A typed value: starts changing the row's record (read again by its key)
    // when it is not being changed yet. A refusal is shown and takes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    bool satirDuzenleniyor(int row) const;
    int kaynakSatirSayisi() const;
    TSatirDuzenleme& m_satir;
    std::function<QVariant(int)> m_anahtarOf;
    std::function<QString(int)> m_alanOf;
    bool m_degistirme = false;
    bool m_ekleme = false;
    bool m_yeniSatir = false;
};

// The question of a row edited in a grid that is being left ("Satırdaki
// değişiklikler saklansın mı?"): "Evet" stores it through `kaydet` (false when
// refused: the row keeps what was typed), "Hayır" drops it through `vazgec`,
// "Vazgeç" stays. A row with nothing typed is dropped without a word. True
// when the row may be left; `kaydedildi` (when given) tells whether it was stored.
bool SatirBirakilabilir(const TSatirDuzenleme& satir, const std::function<bool()>& kaydet,
                        const std::function<void()>& vazgec, bool* kaydedildi = nullptr);

// The current row of an edited grid moves only when the row it leaves lets
// it: `birak` is asked with the row to go to and answers whether to move
// there; it may also have moved the grid itself (the list read again after a
// save), after which the move asked for is not made. While the row edited
// holds something unsaved, no other row is selected.
class TSatirBekcisi : public QItemSelectionModel {
    Q_OBJECT
public:
    TSatirBekcisi(QAbstractItemModel* model, std::function<bool(const QModelIndex& hedef)> birak,
                  std::function<int()> kilitliSatir, QObject* parent = nullptr);
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    std::function<bool(const QModelIndex&)> m_birak;
    std::function<int()> m_kilitliSatir;
};

} // namespace tornaly
