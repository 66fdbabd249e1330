#pragma once
#include "sql/SqlHelpers.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QList>
#include <functional>

class QTableView;

namespace tornaly {

// A list grouped by one of its columns, read in that column's order: before
// the first row of each value a heading row names the column, the value and
// the group's summary (its row count and sums, asked of the database for the
// whole group when the heading is first read). Rows come a page at a time as
// the list's own do.
class TGrupluModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    // The summary of the group whose column holds `value`: the heading's text after the value.
    using Ozet = std::function<QString(const QVariant& value)>;

    TGrupluModel(BoundQueryModel* source, int column, Ozet ozet, QObject* parent = nullptr);

    int grupKolonu() const { return m_column; }
    // The list row of a grid row; -1 for a heading row.
    int kaynakSatiri(int row) const;
    // The grid row of a list row.
    int satirOf(int sourceRow) const;
    bool baslikMi(int row) const { return kaynakSatiri(row) < 0 && row >= 0 && row < m_rows.size(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The list's captions; heading rows have no number.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    // Heading rows were added from `first` on (the view spans them over every column).
    void basliklarEklendi(int first);

private:
    void yenidenKur();
    void ekle(int firstSource, int lastSource);
    QString baslik(int sourceRow) const;
    BoundQueryModel* m_source;
    int m_column;
    Ozet m_ozet;
    // Grid rows: the list row, or -1 - (the list row the heading stands before).
    QList<int> m_rows;
    QList<int> m_satirOf;
    mutable QHash<QString, QString> m_ozetler;
};

// Spans each heading row of `model` over every column of `grid` as the
// headings come (all again when the list is read anew).
void BaslikSatirlariniYay(QTableView* grid, TGrupluModel* model);

// The count and the sums of `fields` over the rows of the list `liste` whose
// column `alan` holds `deger` (none: the rows where it is NULL): the summary
// of one group of a grouped list. Throws DbError.
BoundQueryModel::Totals GrupToplamlari(const Db& db, const SqlText& liste, const QString& alan, const QVariant& deger,
                                       const QStringList& fields);

} // namespace tornaly
