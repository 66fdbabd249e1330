/*
 * Shows a BoundQueryModel with a heading row placed before each run of equal values in one column,
 * so a list sorted by that column reads as groups. m_rows maps each grid row to a source row (0 or
 * more), or to a heading stored as -1 minus the source row it precedes; m_satirOf maps the other
 * way. Both are rebuilt when the source resets and extended when it appends a page. A heading
 * shows the column's caption, the value and a summary from the Ozet callback, which is cached per
 * value. GrupToplamlari computes such a summary by wrapping the list query, and
 * BaslikSatirlariniYay uses basliklarEklendi to span the headings across the grid.
 */
#include "browse/GrupluModel.h"

#include "guard/FormGuard.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTableView>

namespace tornaly {

TGrupluModel::TGrupluModel(BoundQueryModel* source, int column, Ozet ozet, QObject* parent)
    : QAbstractProxyModel(parent), m_source(source), m_column(column), m_ozet(std::move(ozet))
{
    // The source's resets, inserts and changes reach this model only through the connections
    // below.
    QAbstractProxyModel::setSourceModel(source);
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        beginResetModel();
        yenidenKur();
        endResetModel();
        // 0 tells the view to redo every span.
        emit basliklarEklendi(0);
    });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Pages are added at the end of the list.
        const int eski = int(m_rows.size());
        ekle(first, last);
        emit basliklarEklendi(eski);
    });
    connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
        emit dataChanged(mapFromSource(a), mapFromSource(b));
    });
    yenidenKur();
}

void TGrupluModel::yenidenKur()
{
    m_rows.clear();
    m_satirOf.clear();
    m_ozetler.clear();
    const int n = m_source->rowCount();
    for (int r = 0; r < n; ++r) {
        // A heading starts at row 0 and wherever the raw value differs from the previous row's.
        // Values A, A, B give m_rows [-1,0,1,-3,2] and m_satirOf [1,2,4]. Only neighbouring rows
        // are compared, so an unsorted list repeats headings for the same value.
        if (r == 0 || m_source->index(r, m_column).data(Qt::EditRole) != m_source->index(r - 1, m_column).data(Qt::EditRole))
            m_rows << -1 - r;
        m_satirOf << int(m_rows.size());
        m_rows << r;
    }
}

void TGrupluModel::ekle(int firstSource, int lastSource)
{
    QList<int> yeni;
    for (int r = firstSource; r <= lastSource; ++r) {
        // The first new row is compared with the last row already loaded, so a group that runs
        // across a page boundary gets no second heading.
        if (r == 0 || m_source->index(r, m_column).data(Qt::EditRole) != m_source->index(r - 1, m_column).data(Qt::EditRole))
            yeni << -1 - r;
        yeni << r;
    }
    if (yeni.isEmpty())
        return;
    const int ilk = int(m_rows.size());
    // One insert announces the new source rows and their headings together.
    beginInsertRows(QModelIndex(), ilk, ilk + int(yeni.size()) - 1);
    for (int v : std::as_const(yeni)) {
        // Each source row records the grid row it is about to take; headings get no entry.
        if (v >= 0)
            m_satirOf << int(m_rows.size());
        m_rows << v;
    }
    endInsertRows();
}

int TGrupluModel::kaynakSatiri(int row) const
{
    // Gives -1 both for a heading and for a row out of range.
    return row >= 0 && row < m_rows.size() && m_rows.at(row) >= 0 ? m_rows.at(row) : -1;
}

int TGrupluModel::satirOf(int sourceRow) const
{
    return sourceRow >= 0 && sourceRow < m_satirOf.size() ? m_satirOf.at(sourceRow) : -1;
}

QModelIndex TGrupluModel::index(int row, int column, const QModelIndex& parent) const
{
    return !parent.isValid() && row >= 0 && column >= 0 && row < m_rows.size() && column < columnCount()
        ? createIndex(row, column)
        : QModelIndex();
}

QModelIndex TGrupluModel::parent(const QModelIndex&) const
{
    return {};
}

int TGrupluModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TGrupluModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_source->columnCount();
}

QModelIndex TGrupluModel::mapToSource(const QModelIndex& proxy) const
{
    const int r = proxy.isValid() ? kaynakSatiri(proxy.row()) : -1;
    return r >= 0 ? m_source->index(r, proxy.column()) : QModelIndex();
}

QModelIndex TGrupluModel::mapFromSource(const QModelIndex& source) const
{
    const int r = source.isValid() ? satirOf(source.row()) : -1;
    return r >= 0 ? index(r, source.column()) : QModelIndex();
}

QString TGrupluModel::baslik(int sourceRow) const
{
    const QString deger = m_source->index(sourceRow, m_column).data(Qt::DisplayRole).toString();
    // The raw value's text keys the summary cache, so each value's summary is asked for once until
    // the next reset clears m_ozetler.
    const QString anahtar = m_source->index(sourceRow, m_column).data(Qt::EditRole).toString();
    auto it = m_ozetler.constFind(anahtar);
    if (it == m_ozetler.cend())
        it = m_ozetler.insert(anahtar, m_ozet ? m_ozet(m_source->index(sourceRow, m_column).data(Qt::EditRole)) : QString());
    const QString kolon = m_source->headerData(m_column, Qt::Horizontal).toString();
    // Gives "caption: value", with "(boş)" for an empty value, followed by four spaces and the
    // summary when there is one.
    return QStringLiteral("%1: %2").arg(kolon, deger.isEmpty() ? QStringLiteral("(boş)") : deger)
        + (it.value().isEmpty() ? QString() : QStringLiteral("    ") + it.value());
}

QVariant TGrupluModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int v = m_rows.at(index.row());
    if (v >= 0)
        return m_source->data(m_source->index(v, index.column()), role);
    switch (role) {
    case Qt::DisplayRole:
        // Only column 0 carries the text; the view spans it across all columns.
        return index.column() == 0 ? QVariant(baslik(-1 - v)) : QVariant();
    case Qt::FontRole: {
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::BackgroundRole:
        return QBrush(QColor(0xE8, 0xE8, 0xE8));
    default:
        return {};
    }
}

QVariant TGrupluModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return m_source->headerData(section, orientation, role);
    const int r = kaynakSatiri(section);
    // Headings have no row number.
    return r >= 0 ? m_source->headerData(r, orientation, role) : QVariant();
}

Qt::ItemFlags TGrupluModel::flags(const QModelIndex& index) const
{
    // Headings can be selected but are never editable.
    if (index.isValid() && kaynakSatiri(index.row()) < 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return m_source->flags(mapToSource(index));
}

bool TGrupluModel::canFetchMore(const QModelIndex& parent) const
{
    // The source loads the rows; they arrive here through rowsInserted.
    return !parent.isValid() && m_source->canFetchMore();
}

void TGrupluModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        m_source->fetchMore();
}

void BaslikSatirlariniYay(QTableView* grid, TGrupluModel* model)
{
    QObject::connect(model, &TGrupluModel::basliklarEklendi, grid, Guarded([grid, model](int ilk) {
                         // 0 means everything was rebuilt, so the old spans are cleared; otherwise
                         // only the rows from ilk on get spans.
                         if (ilk == 0)
                             grid->clearSpans();
                         for (int r = ilk; r < model->rowCount(); ++r)
                             if (model->baslikMi(r))
                                 grid->setSpan(r, 0, 1, qMax(1, model->columnCount()));
                     }));
}

BoundQueryModel::Totals GrupToplamlari(const Db& db, const SqlText& liste, const QString& alan, const QVariant& deger,
                                       const QStringList& fields)
{
    // The list is wrapped as the derived table X. For example, fields TUTAR and ADET give SELECT
    // COUNT(*), SUM(X.TUTAR), SUM(X.ADET) FROM (...) X WHERE X.alan = :GRUP_DEGERI.
    QString sql = QStringLiteral("SELECT COUNT(*)");
    for (const QString& f : fields)
        sql += QStringLiteral(", SUM(X.%1)").arg(f);
    // NULL never matches "=", so a null or missing value is looked up with IS NULL.
    const bool bos = deger.isNull() || !deger.isValid();
    sql += QStringLiteral(" FROM (%1) X WHERE X.%2 %3").arg(liste.text(), alan,
                                                             bos ? QStringLiteral("IS NULL") : QStringLiteral("= :GRUP_DEGERI"));
    Query q(db, sql);
    // The list's own binds are passed on, because the inner text still refers to them.
    for (auto it = liste.binds.cbegin(); it != liste.binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!bos)
        q.bind(QStringLiteral("GRUP_DEGERI"), deger);
    q.exec();
    BoundQueryModel::Totals t;
    // With no result row, count stays 0 and no sums are given.
    if (q.next()) {
        t.count = q.value(0).toLongLong();
        for (int i = 0; i < fields.size(); ++i)
            t.sums << q.value(i + 1).toDouble();
    }
    return t;
}

} // namespace tornaly
