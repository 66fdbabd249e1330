#pragma once
#include "db/Database.h"
#include "dm/LookupLists.h"
#include "sql/RowStore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;

namespace tornaly {

class TCheckComboBox;

// Sets a statement's parameter from a value. A null value leaves the
// parameter as it is and answers false.
bool SetParamFromVariant(Query& q, const QString& name, const QVariant& value);
// Positional values: a QVariantList gives element i to the i-th placeholder
// (extra elements ignored, missing ones left null); a single non-null value
// goes to the first placeholder; null means none.
void BindPositional(Query& q, const QVariant& params);

// First column of the first row, or `def` when there is no row or it is null.
QVariant SqlLookup(const Db& db, const QString& statement, const QVariant& params = {},
                   const QVariant& def = {});
void ExecSql(const Db& db, const QString& statement, const QVariant& params = {});

// A value as a grid shows it: "31.12.2026" for a day, "31.12.26 14:05" for a
// time of day, "1.234.567,89" for an amount; `wholeNumber` shows a float that
// holds whole numbers (a document number) without decimals.
QString DisplayText(const QVariant& v, bool wholeNumber = false);
// A day from its Julian day number as "31.12.2026", or "31.12.26" with
// `shortYear`: QDate's "dd.MM.yyyy" and "dd.MM.yy" forms.
QString DayText(qint32 julianDay, bool shortYear = false);

// A query model for grids: its statement is bound, it reads rows page by page
// as the view asks for them (on every backend, the count is never taken up
// front), and it carries column captions and field names.
//
// Pages are separate statements, each read to its end before the call
// returns, so nothing is left pending on the connection: postings may run on
// the same connection between two pages. When the order is made of columns of
// the list and a key field settles its ties, the next page starts after the
// last row read (keyset paging: a page near the end costs what the first
// does); NULLs come first in ascending order on both backends, the key runs
// in the direction of the order, and the leading column's NULLs and values
// are read as two ranges, so an ordinary index on it serves every page (on
// SQLite, whose order puts NULLs where the list does, the first page reads
// both in one statement). The list's columns, which plan the order, are
// learnt once per statement and connection and checked by every first page,
// so a list opened again runs one statement for its first page. Otherwise
// pages are LIMIT/OFFSET statements whose order gets the order keys and then
// every column appended. A statement that limits itself (LIMIT, OFFSET,
// FETCH, FOR UPDATE) or is no SELECT is read in one go.
//
// The display role shows dates, times and numbers in the Turkish forms
// ("31.12.2026", "31.12.26 14:05", "1.234.567,89"); the edit role gives the
// values themselves.
//
// Ctrl+End in a view of the list (directly or through models over it) reads
// the rows left and goes to the last record; a cell being typed keeps the key.
class BoundQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int DefaultPageSize = 256;

    explicit BoundQueryModel(QObject* parent = nullptr);

    void setStatement(const Db& db, const QString& statement, const QVariantMap& binds = {});
    void setPositional(const QVariant& params) { m_positional = params; }
    void setCaptions(const QStringList& captions) { m_captions = captions; }
    // The caption of an output column named by its field, for a column after
    // those `setCaptions` names (one the statement computes at its end).
    void setFieldCaption(const QString& field, const QString& caption) { m_fieldCaptions[field] = caption; }
    // Output columns that settle ties of the statement's order before the rest
    // of the columns do (a browse gives its key field).
    void setOrderKeys(const QStringList& fields) { m_orderKeys = fields; }
    // Output columns the statement never gives as NULL (a column it searches
    // with LIKE or =, a key): a first page ordered on one of them is read as
    // one range, without asking for the column's NULLs apart.
    void setNeverNull(const QStringList& fields) { m_neverNull = fields; }
    // Output columns whose order reads the statement the same way whatever
    // its values (a span of dates read in date order walks the date's index,
    // a day as ten years): a page read leading with one of them is kept
    // prepared on PostgreSQL, not planned anew at every opening
    // (Query::Planning::SameForEveryValue).
    void setSamePlanWhenLeading(const QStringList& fields) { m_samePlanLeading = fields; }
    // Orders the list by one of its columns (column -1: the statement's own
    // order); the key settles ties. Takes effect at the next open().
    void setSort(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // Orders and reopens an open list (a view's header click); throws DbError.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // A column the list shows as words made of stored codes (a kind letter
    // shown as its caption): `shown` gets the values of the fields `reads`
    // (the column itself when empty) and gives the text shown. A sort on the
    // column orders the rows by those texts in the Turkish alphabet's order,
    // not by the codes. Takes effect at the next open().
    using ShownWords = std::function<QString(const QVariantList& values)>;
    void setShownText(const QString& field, ShownWords shown, const QStringList& reads = {});
    // The expression that orders the open list's rows by what `field` shows
    // (a CASE over the codes its rows hold), written over the list's own
    // column names; empty when the column shows its values as they are, or
    // holds too many kinds to spell out. Reads the codes; throws DbError.
    QString shownOrderExpr(const QString& field) const;
    // True when the open list pages by keyset, false for LIMIT/OFFSET or one go.
    bool isKeyset() const { return !m_keysetColumns.isEmpty(); }
    // Rows of the first page; later pages grow up to MaxPageSize.
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    // Runs the statement and reads its first page; throws DbError.
    void open();
    void close() { clear(); }
    void clear();
    bool isOpen() const { return m_open; }
    const QString& statement() const { return m_statement; }
    const Db& db() const { return m_db; }
    // The column of a field, -1 when none (names compare without case).
    int columnOf(const QString& field) const;
    QString fieldName(int column) const;
    // A column's type as the statement gave it (null cells keep it).
    QMetaType columnType(int column) const
    {
        return column >= 0 && column < m_types.size() ? m_types.at(column) : QMetaType();
    }
    // What the display role shows at a cell: Turkish dates, times and amounts.
    QVariant displayValue(int row, int column) const;
    // The same from the cell as the store keeps it (rawCell(row, column)).
    QVariant displayValue(int row, int column, const RowStore::Raw& v) const;
    // The fields of the list (no values) / the fields with one row's values.
    QSqlRecord record() const { return m_record; }
    QSqlRecord record(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // A flat list's cell without asking the row and column counts through
    // the virtual calls (a grid asks for an index with every cell).
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        return !parent.isValid() && row >= 0 && column >= 0 && row < m_visibleRows && column < m_columnCount
            ? createIndex(row, column)
            : QModelIndex();
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // Reads the next page; throws DbError.
    void fetchMore(const QModelIndex& parent = {}) override;
    // Reads every remaining row with one statement (print, export, going to the end).
    void fetchAll();

    // How many pages have been read since open() (the first page counts).
    int pagesRead() const { return m_pagesRead; }
    // Bytes the rows read so far take.
    qsizetype heldBytes() const { return m_rows.bytes(); }
    // False when the statement is read in one go.
    bool isPaged() const { return m_paged; }

    // The row count and sums of numeric fields over the whole result of the
    // statement (with its binds), computed by the database whatever has been
    // read so far. Fields that are no plain column of the list are refused.
    struct Totals {
        qint64 count = 0;
        QList<double> sums; // in the order of the fields asked for
    };
    Totals totals(const QStringList& fields) const;
    // The statement totals() runs, made here from the list as it stands and
    // run by run() on any connection to the same database, on the thread
    // that holds that connection (a footer summed off the window's thread).
    // A list not open gives an empty statement, which sums nothing.
    struct TotalsRead {
        QString statement;
        QVariantMap binds;
        QVariant positional;
        int fields = 0;
        Totals run(const Db& db) const;
    };
    TotalsRead totalsRead(const QStringList& fields) const;

    static constexpr int MaxPageSize = 8192;

    // Changes whenever the list's columns may have changed (an open, a clear):
    // what a subclass keeps per column is made again when it differs.
    quint64 columnsVersion() const { return m_columnsVersion; }

    // How a statement was opened before: kept by the list layer itself.
    struct OpenPlan;

protected:
    // A subclass that learns something of the rows as they are read (how
    // wide their texts come out) turns this on and is told of the rows, a
    // few at a time, in rowsRead().
    void setWatchRows(bool on) { m_watchRows = on; }
    // Rows `first` to `first + count - 1` just stored, in order, with their
    // cells as the client gave them: row i's cell c is `cells[i * columns + c]`
    // (a text's bytes those the store keeps, valid while the rows are held);
    // `given` likewise is false where a cell came another way (a value the
    // list converted), and the cell then says nothing.
    virtual void rowsRead(int first, int count, const Query::Cell* cells, const bool* given, int columns)
    {
        Q_UNUSED(first);
        Q_UNUSED(count);
        Q_UNUSED(cells);
        Q_UNUSED(given);
        Q_UNUSED(columns);
    }
    // Rows told to rowsRead() at once.
    static constexpr int WatchedRowsAtOnce = 64;
    // A cell as the store keeps it, for subclasses that show it their own way.
    RowStore::Raw rawCell(int row, int column) const
    {
        return row >= 0 && row < m_visibleRows && column >= 0 && column < m_columnCount ? m_rows.raw(row, column)
                                                                                     : RowStore::Raw();
    }

private:
    void bindInto(Query& q) const;
    void readRows(qint64 limit); // limit < 0: all remaining rows
    // readRows' steps: a keyset page's statement, the columns learnt from
    // the first result, one result's rows, and the page told to views.
    QString keysetPageStatement(bool planSized, bool sqliteFirst, bool union2, int group, bool afterLast,
                                QVariantMap& binds) const;
    void learnColumns(const Query& q);
    void learnColumnKinds();
    void readResult(Query& q, qint64 limit, bool firstPage, qint64& read, bool& more);
    void pageRead(qint64 limit, int first, qint64 read, bool more, bool keyset, bool firstPage);
    // Works out how pages are read; true when planned on remembered columns
    // (`known`), which the first page then checks.
    bool planPages(QStringList* known);
    bool planKeyset(const QString& unordered, const QString& ownOrder, const QStringList& fields,
                    const QList<bool>& texts);
    // Keyset column i as it is ordered and compared (a text in the Turkish
    // alphabet's order), and as an ORDER BY item.
    QString keysetSorted(int i) const;
    QString keysetOrderItem(int i, bool placeNulls) const;
    int keysetGroupOf(const QVariantList& key) const;
    bool leadNeverNull() const;
    bool leadIsOneOf(const QStringList& fields) const;
    // group -1: both ranges of the leading column in one statement (where the
    // engine orders NULLs as the list does).
    QString keysetStatement(int group, bool afterLast, QVariantMap& binds) const;

    Db m_db;
    QString m_statement;
    QString m_pagedStatement;
    QString m_unorderedStatement; // for totals: the statement without its own order
    QVariantMap m_binds;
    QVariant m_positional;
    QStringList m_captions;
    QHash<QString, QString> m_fieldCaptions;
    QStringList m_orderKeys;
    QStringList m_neverNull;
    QStringList m_samePlanLeading;
    QSqlRecord m_record;
    int m_columnCount = 0; // m_record's, asked for with every cell
    // Per column, learnt with the record: its type and its name in capitals
    // (a grid asks for them with every cell).
    QList<QMetaType> m_types;
    QStringList m_names;
    QStringList m_fieldNames; // as the engine gives them
    RowStore m_rows;
    bool m_watchRows = false;
    int m_visibleRows = 0;
    QList<int> m_keysetColumns;  // columns of the keyset order, the key last
    QStringList m_keysetNames;   // their names
    QList<bool> m_keysetDesc;
    QList<bool> m_keysetTurkish; // per keyset column: ordered as Turkish text
    QString m_keysetSource;      // the statement without its order
    QVariantList m_lastKey;      // keyset values of the last row read
    QString kesirliMetin(double v, int c) const; // a figure of a column that is not whole numbers
    QList<bool> m_wholeNumbers;   // per column: numbers shown without decimals
    QList<bool> m_quantityColumns; // per column: quantities (decimals only where they have them)
    QList<bool> m_amountColumns;   // per column: amounts, as the list declares them
    QList<bool> m_dayColumns;      // per column: moments shown as their day
    QStringList m_numberFormats;   // per column: a number format of its own (empty: none)
    // The text shown last in each column, with the stored cell it was made
    // of: a column's repeated values (a status, a currency, a day) are shown
    // again without making their text again.
    struct ShownText {
        static constexpr int KeySize = 38;
        char cell[KeySize];
        quint8 size = 0; // 0: nothing kept
        QString text;
    };
    mutable std::vector<ShownText> m_shown;
    quint64 m_columnsVersion = 0;
    // What open() worked out for this statement before (shared by the lists
    // that open it), and the first page's statement as this open read it.
    std::shared_ptr<const OpenPlan> m_plan;
    QString m_firstPageText;
    QSqlRecord m_readRecord; // the columns as the first page's statement gave them
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    struct Shown {
        ShownWords text;
        QStringList reads;
    };
    QHash<QString, Shown> m_shownTexts; // by the field's name in capitals
    // The sort column's order by what it shows, worked out by the open that
    // plans the pages (empty: the column's own values).
    QString shownOrderOver(const QString& source, const QString& field) const;
    bool sortsByShownText() const;
    int m_pageSize = DefaultPageSize;
    int m_nextPage = DefaultPageSize;
    int m_pagesRead = 0;
    bool m_open = false;
    bool m_more = false;
    bool m_paged = false;
};

// A query with field captions, not yet opened; the caller owns it.
std::unique_ptr<BoundQueryModel> OpenSqlQuery(const Db& db, const QString& statement, const QVariant& params,
                                              const QVariant& captions);

// A statement kept as lines that forms complete at run time, with its values.
struct SqlText {
    QStringList lines;
    QVariantMap binds;
    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// A condition true where `column` starts with `prefix`, written as a range
// (`column >= :P AND column < :P_next`) that an index on the column serves;
// it binds its values under `name`. The range compares code points on both
// backends (on PostgreSQL under the "C" collation, whatever the database's),
// so an index that serves it on PostgreSQL is built with COLLATE "C".
QString PrefixCondition(const Db& db, const QString& column, const QString& prefix, const QString& name,
                        QVariantMap& binds);
// The least text greater than every text that starts with `prefix` in code
// point order; empty when there is none (an empty prefix).
QString PrefixRangeEnd(const QString& prefix);

// "INSERT INTO table (A,B) VALUES (:A,:B)": every column bound under its own name.
QString InsertSql(const QString& table, const QStringList& columns);
// "A=:A,B=:B" for an UPDATE of the columns.
QString AssignSql(const QStringList& columns);

// Pads to more than n lines, empties line n when `clear`, then appends " " + text.
void AppendSqlLine(SqlText& sql, int n, const QString& text, bool clear = false);
// Appends a condition to line n and binds its first parameter to `value`.
void AddSqlParamCondition(SqlText& sql, int n, const QString& condition, const QVariant& value,
                          bool clear = false);

// The company server's clock: every number, date and time the program
// stamps on a document comes from here, never from the workstation's clock.
QDateTime ServerNow(const Db& db);
QDate ServerToday(const Db& db);
// The same clock as a statement of the caller's own read it (a column
// `Dialect::nowExpr()`), so that the clock costs no statement of its own;
// the stand-in below wins over the value read, as it does in ServerNow.
QDateTime ServerNowAsRead(const Db& db, const QVariant& read);
// Stands in for the server's clock (tests set a fixed moment; an empty
// function goes back to the server).
void SetServerClock(std::function<QDateTime(const Db&)> clock);
QDateTime CentralServerNow(const Db& central);

// Selling rate of a currency on the latest rate date up to `date` plus one
// day; 0 when there is none. `unused` has no effect.
double GetCurrencyRate(const Db& db, const QString& currency, bool unused, const QDate& date);

struct CheckedItem {
    QString code;
    bool checked = false;
};
// " FIELD in ('a','b')" (mode 1), " (FIELD & 1 > 0 OR FIELD & 4 > 0 )" (mode 2),
// " FIELD in (1,4)" (other modes); empty when no item is used.
QString CheckedItemsSqlCondition(const QList<CheckedItem>& items, const QString& field, int mode,
                                 bool allWhenNone);
// The same over a check combo's items (their short descriptions are the codes).
QString CheckedItemsSqlCondition(const TCheckComboBox* combo, const QString& field, int mode, bool allWhenNone);
QList<CheckedItem> CheckedItems(const TCheckComboBox* combo);

// Drop-down fillers. Each replaces the target's items with one item per row
// of the query, which must have been run, in the query's order. Empty field
// names take the defaults: the value is the first column, the description
// the second.
//
// A combo box: text from the description field (else the second column, else
// the value), item data from the value field, and the tag field, when given,
// under Qt::UserRole + 1. A check combo given as a combo box is filled as one.
void FillComboItemsFromQuery(QComboBox* combo, Query& query, const QString& valueField = {},
                             const QString& descField = {}, const QString& tagField = {});
// A check combo: the short description is the value field as text, the
// description the description field (else the second column).
void FillComboItemsFromQuery(TCheckComboBox* combo, Query& query, const QString& valueField = {},
                             const QString& descField = {}, const QString& tagField = {});
// A shared look-up list (the values and captions grid columns of several
// forms show): a one-column query shows each value as its own caption.
void FillComboItemsFromQuery(TLookupList& items, Query& query, const QString& valueField = {},
                             const QString& descField = {});
// Runs the statement with its positional values and fills the target with the
// filler of its kind, without a tag field.
void FillComboFromSql(QComboBox* combo, const Db& db, const QString& statement, const QVariant& params = {},
                      const QString& valueField = {}, const QString& descField = {});
void FillComboFromSql(TLookupList& items, const Db& db, const QString& statement, const QVariant& params = {},
                      const QString& valueField = {}, const QString& descField = {});

} // namespace tornaly
