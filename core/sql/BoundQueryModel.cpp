#include "sql/SqlHelpers.h"
#include "sql/KeptStatements.h"
#include "sql/FastText.h"
#include "sql/ModelDetail.h"
#include "util/ShortBytes.h"
#include "sql/TutarAlanlari.h"
#include "db/KayitBildirimi.h"
#include "db/ChunkedRead.h"
#include "db/Statement.h"
#include "sql/ListeKonum.h"
#include "controls/YazilanHucre.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/ProgramHooks.h"
#include "settings/GridLayout.h"
#include "util/CivilDay.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractProxyModel>
#include <QHash>
#include <QKeyEvent>
#include <QMutex>
#include <QPointer>
#include <QSqlError>
#include <QSqlField>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <optional>

namespace tornaly {

namespace sqlmodel {

bool isPlainIdentifier(const QString& s)
{
    if (s.isEmpty() || !(s.at(0).isLetter() || s.at(0) == QLatin1Char('_')))
        return false;
    for (const QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
            return false;
    return true;
}

} // namespace sqlmodel

using fasttext::dayText;
using fasttext::integerText;
using fasttext::twoDigits;
using fasttext::utf8Text;
using sqlmodel::isPlainIdentifier;
using sqlmodel::kBranchMark;

namespace {

// Where a statement's own top-level clauses are: found by scanning outside
// quotes, comments and parentheses, so that a subquery's ORDER BY or LIMIT
// does not count.
struct StatementShape {
    bool select = false;   // starts with SELECT, WITH or VALUES
    bool limited = false;  // LIMIT, OFFSET, FETCH or FOR at the top level
    int orderBy = -1;      // start of the last top-level ORDER BY
    // Where the branches of a top-level UNION ALL part (the start of UNION,
    // the end of ALL), and whether another set operation (UNION, INTERSECT,
    // EXCEPT) or a WITH at the head joins them otherwise.
    QList<QPair<int, int>> unionAll;
    bool otherSetOperation = false;
};

StatementShape shapeOf(const QString& sql)
{
    StatementShape shape;
    const int n = int(sql.size());
    int depth = 0;
    bool firstWord = true;
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n && sql.at(i) != c)
                ++i;
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            --depth;
            ++i;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int begin = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_')
                             || sql.at(i) == QLatin1Char('$') || sql.at(i) == QLatin1Char('.')))
                ++i;
            const bool wordStart = begin == 0 || !(sql.at(begin - 1).isLetterOrNumber()
                                                   || sql.at(begin - 1) == QLatin1Char(':')
                                                   || sql.at(begin - 1) == QLatin1Char('_'));
            if (!wordStart || depth != 0)
                continue;
            const QString word = sql.mid(begin, i - begin).toUpper();
            if (firstWord) {
                shape.select = word == QLatin1String("SELECT") || word == QLatin1String("WITH")
                    || word == QLatin1String("VALUES");
                // A WITH belongs to every branch of what follows: no split.
                shape.otherSetOperation = word == QLatin1String("WITH");
                firstWord = false;
            }
            if (word == QLatin1String("LIMIT") || word == QLatin1String("OFFSET") || word == QLatin1String("FETCH")
                || word == QLatin1String("FOR"))
                shape.limited = true;
            if (word == QLatin1String("INTERSECT") || word == QLatin1String("EXCEPT"))
                shape.otherSetOperation = true;
            if (word == QLatin1String("UNION")) {
                int j = i;
                while (j < n && sql.at(j).isSpace())
                    ++j;
                if (sql.mid(j, 3).toUpper() == QLatin1String("ALL")
                    && (j + 3 >= n || !(sql.at(j + 3).isLetterOrNumber() || sql.at(j + 3) == QLatin1Char('_'))))
                    shape.unionAll.append({begin, j + 3});
                else
                    shape.otherSetOperation = true;
            }
            if (word == QLatin1String("ORDER")) {
                int j = i;
                while (j < n && sql.at(j).isSpace())
                    ++j;
                if (sql.mid(j, 2).toUpper() == QLatin1String("BY")
                    && (j + 2 >= n || !(sql.at(j + 2).isLetterOrNumber() || sql.at(j + 2) == QLatin1Char('_'))))
                    shape.orderBy = begin;
            }
            continue;
        }
        if (c.isDigit()) { // numbers such as 1e5 are no words
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('.')))
                ++i;
            continue;
        }
        ++i;
    }
    return shape;
}

// The branches of a top-level UNION ALL (before the statement's own order),
// each as its own statement; empty when the statement is none.
QStringList unionBranches(const QString& base, const StatementShape& shape)
{
    if (shape.unionAll.isEmpty() || shape.otherSetOperation)
        return {};
    const int end = shape.orderBy >= 0 ? shape.orderBy : int(base.size());
    QStringList branches;
    int from = 0;
    for (const auto& [unionStart, allEnd] : shape.unionAll) {
        if (unionStart >= end)
            return {};
        branches << base.mid(from, unionStart - from).trimmed();
        from = allEnd;
    }
    branches << base.mid(from, end - from).trimmed();
    return branches;
}

QString withoutTrailingSemicolon(QString sql)
{
    while (!sql.isEmpty() && (sql.back().isSpace() || sql.back() == QLatin1Char(';')))
        sql.chop(1);
    return sql;
}

// The items of an ORDER BY clause (its text after the two words), split at
// top-level commas.
QStringList orderItems(const QString& clause)
{
    QStringList items;
    int depth = 0;
    int from = 0;
    QChar quote;
    for (int i = 0; i < clause.size(); ++i) {
        const QChar c = clause.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            items << clause.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    items << clause.mid(from).trimmed();
    return items;
}

// The statement's own order has an item the keyset cannot follow (an
// expression, a collation) and ends in the list's key, so that it is total as
// it stands. Such a list pages by offset in its own order, whatever its columns.
bool orderIsTotalExpression(const QString& base, int orderBy, int sortColumn, const QStringList& orderKeys)
{
    if (orderBy < 0 || sortColumn >= 0 || orderKeys.isEmpty())
        return false;
    QString clause = base.mid(orderBy).trimmed();
    clause = clause.mid(clause.indexOf(QLatin1String("BY"), 0, Qt::CaseInsensitive) + 2).trimmed();
    QStringList items = orderItems(clause);
    const auto plain = [](QString item) {
        const QString upper = item.toUpper();
        if (upper.endsWith(QLatin1String(" DESC")))
            item.chop(5);
        else if (upper.endsWith(QLatin1String(" ASC")))
            item.chop(4);
        item = item.trimmed();
        return isPlainIdentifier(item.section(QLatin1Char('.'), -1)) && !item.contains(QLatin1Char(' '))
            ? item.section(QLatin1Char('.'), -1)
            : QString();
    };
    const bool expression = std::any_of(items.cbegin(), items.cend(), [&](const QString& i) {
        bool number = false;
        i.toInt(&number);
        return !number && plain(i).isEmpty();
    });
    if (!expression)
        return false;
    const QString last = plain(items.last());
    return !last.isEmpty() && std::any_of(orderKeys.cbegin(), orderKeys.cend(), [&](const QString& k) {
        return k.section(QLatin1Char('.'), -1).compare(last, Qt::CaseInsensitive) == 0;
    });
}

// The output columns of the statements lists have opened, per connection:
// a list opened again plans its pages without first asking the server for
// its columns. The first page checks them, so a changed table is noticed.
// Beside the names, which columns hold text (sorted in the Turkish order).
struct ListColumns {
    QStringList names;
    QList<bool> text;
};
QMutex g_columnsMutex;
QHash<QString, ListColumns> g_columns;

QString columnsKey(const Db& db, const QString& statement)
{
    return db.name() + QChar(0x1f) + statement;
}

QStringList knownColumns(const QString& key, QList<bool>* text = nullptr)
{
    QMutexLocker lock(&g_columnsMutex);
    const ListColumns c = g_columns.value(key);
    if (text)
        *text = c.text;
    return c.names;
}

// Lists built anew for each run (a typed code or day in the text) give a
// new key each time: the kept columns are let go at a bound, as the plans are.
constexpr int kColumnsKept = 512;

void rememberColumns(const QString& key, const QStringList& columns, const QList<bool>& text = {})
{
    QMutexLocker lock(&g_columnsMutex);
    if (columns.isEmpty()) {
        g_columns.remove(key);
        return;
    }
    if (g_columns.size() >= kColumnsKept && !g_columns.contains(key))
        g_columns.clear();
    g_columns.insert(key, {columns, text});
}

QStringList namesOf(const QSqlRecord& r)
{
    QStringList names;
    names.reserve(r.count());
    for (int i = 0; i < r.count(); ++i)
        names << r.fieldName(i);
    return names;
}

// Per column, whether it holds text (a column SQLite cannot type before
// its first row counts as text: there the order of numbers stays theirs).
QList<bool> textsOf(const QSqlRecord& r)
{
    QList<bool> text;
    text.reserve(r.count());
    for (int i = 0; i < r.count(); ++i)
        text << (r.field(i).metaType().id() == QMetaType::QString);
    return text;
}

// A column of codes by its name (CARI_KOD, GRUP_KODU, SASE_NO, PLAKA, an
// ID): codes keep the order of their characters, which their indexes serve
// (codes of capitals, digits and marks come in the same order either way);
// names and other texts go in the Turkish alphabet's.
bool codeColumn(const QString& name)
{
    const QString n = name.section(QLatin1Char('.'), -1).toUpper();
    return n.contains(QLatin1String("KOD")) || n.endsWith(QLatin1String("NO")) || n.contains(QLatin1String("PLAKA"))
        || n == QLatin1String("ID") || n.endsWith(QLatin1String("_ID"));
}

// Forgets the columns learnt of a statement and of its branches.
void forgetColumnsOf(const Db& db, const QString& statement)
{
    rememberColumns(columnsKey(db, statement), {});
    for (const QString& branch : unionBranches(statement, shapeOf(statement)))
        rememberColumns(columnsKey(db, branch), {});
}

// The branches of a top-level UNION ALL when each gives the list's columns
// under the same names (asked of the server once per branch and
// connection); empty otherwise.
QStringList sameColumnBranches(const Db& db, const QString& base, const StatementShape& shape,
                               const QStringList& fields, const std::function<void(Query&)>& bind)
{
    const QStringList branches = unionBranches(base, shape);
    for (const QString& branch : branches) {
        // A branch that names its columns otherwise cannot take the
        // condition and order written in the list's names.
        QStringList names = knownColumns(columnsKey(db, branch));
        if (names.isEmpty()) {
            Query probe(db);
            probe.prepare(QStringLiteral("SELECT * FROM (\n%1\n) TORNALY_PROBE LIMIT 0").arg(branch));
            bind(probe);
            probe.exec();
            names = namesOf(probe.record());
            const QList<bool> texts = textsOf(probe.record());
            probe.finish();
            rememberColumns(columnsKey(db, branch), names, texts);
        }
        if (names.size() != fields.size())
            return {};
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(fields.at(i), Qt::CaseInsensitive) != 0)
                return {};
    }
    return branches;
}

QString planKeyOf(const Db& db, const QString& statement, int sortColumn, Qt::SortOrder order,
                  const QStringList& orderKeys, int pageSize)
{
    QString key = db.name();
    key += QChar(0x1f);
    key += statement;
    key += QChar(0x1f);
    key += QString::number(sortColumn) + (order == Qt::DescendingOrder ? u'D' : u'A') + QString::number(pageSize);
    for (const QString& k : orderKeys) {
        key += QChar(0x1e);
        key += k;
    }
    return key;
}

const QString kLimitParam = QStringLiteral("TORNALY_PAGE_LIMIT");
const QString kOffsetParam = QStringLiteral("TORNALY_PAGE_OFFSET");
// Written before the positions a paged statement's order gets only to keep
// its pages stable (a comment, ignored by the engines).
const QString kPageTiesMark = QStringLiteral("/* TORNALY_PAGE_TIES */");

} // namespace

namespace {

const char* const kOkunanSira = "tornaly_okunanSira";
const char* const kTazelemeBekliyor = "tornaly_tazelemeBekliyor";
const char* const kTutarAlanlari = "tornaly_tutarAlanlari";
const char* const kTarihAlanlari = "tornaly_tarihAlanlari";
const char* const kMiktarAlanlari = "tornaly_miktarAlanlari";
const char* const kSayiBicimleri = "tornaly_sayiBicimleri";
const char* const kSayiAlanlari = "tornaly_sayiAlanlari";
const char* const kGunAlanlari = "tornaly_gunAlanlari";

// Whether the statement names the table as a whole word (FROM, JOIN, a sub-select).
bool tabloyuOkur(const QString& statement, const QString& tablo)
{
    const auto ayirici = [&](qsizetype k) {
        if (k < 0 || k >= statement.size())
            return true;
        const QChar c = statement.at(k);
        return !(c.isLetterOrNumber() || c == QLatin1Char('_'));
    };
    for (qsizetype i = 0; (i = statement.indexOf(tablo, i, Qt::CaseInsensitive)) >= 0; i += tablo.size())
        if (ayirici(i - 1) && ayirici(i + tablo.size()))
            return true;
    return false;
}

bool ayniSatir(const QSqlRecord& a, const QSqlRecord& b)
{
    if (a.count() != b.count() || a.isEmpty())
        return false;
    for (int c = 0; c < a.count(); ++c)
        if (a.value(c) != b.value(c))
            return false;
    return true;
}

// The proxies between a view's model and the list `m`, the view's own first;
// empty when the view does not show the list. `gosterir` is false then.
QList<const QAbstractProxyModel*> vekiller(const QAbstractItemModel* model, const BoundQueryModel* m, bool* gosterir)
{
    QList<const QAbstractProxyModel*> zincir;
    while (model && model != m) {
        auto* p = qobject_cast<const QAbstractProxyModel*>(model);
        if (!p)
            break;
        zincir << p;
        model = p->sourceModel();
    }
    *gosterir = model && model == m;
    return zincir;
}

// Reads the list again, as many rows as it showed, and puts each view that
// shows it (itself or through proxies) back on the record it stood on (or the
// same place when that record is gone).
void listeyiTazele(BoundQueryModel* m)
{
    struct Gorunum {
        QPointer<QAbstractItemView> view;
        QSqlRecord kayit;
        int satir, kolon;
        QList<const QAbstractProxyModel*> vekil;
    };
    QList<Gorunum> gorunumler;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* v = qobject_cast<QAbstractItemView*>(w);
        bool gosterir = false;
        const QList<const QAbstractProxyModel*> vekil = v ? vekiller(v->model(), m, &gosterir) : QList<const QAbstractProxyModel*>();
        if (!gosterir)
            continue;
        QModelIndex i = v->currentIndex();
        for (const QAbstractProxyModel* p : vekil)
            i = p->mapToSource(i);
        gorunumler.append({v, i.isValid() ? m->record(i.row()) : QSqlRecord(), i.isValid() ? i.row() : -1,
                           i.isValid() ? i.column() : 0, vekil});
    }
    const int okunan = m->rowCount();
    m->open();
    while (m->rowCount() < okunan && m->canFetchMore())
        m->fetchMore();
    for (const Gorunum& g : gorunumler) {
        if (!g.view || g.satir < 0)
            continue;
        int satir = -1;
        for (int r = 0; r < m->rowCount() && satir < 0; ++r)
            if (ayniSatir(m->record(r), g.kayit))
                satir = r;
        if (satir < 0)
            satir = qMin(g.satir, m->rowCount() - 1);
        if (satir < 0)
            continue;
        QModelIndex i = m->index(satir, g.kolon);
        for (auto p = g.vekil.crbegin(); p != g.vekil.crend(); ++p)
            i = (*p)->mapFromSource(i);
        g.view->setCurrentIndex(i);
    }
}

// The list under a view's model (through the models over it, each of which
// lets more rows come) that has rows left to read; none when there is none.
BoundQueryModel* listeOkunacak(QAbstractItemModel* m)
{
    while (m && m->canFetchMore(QModelIndex())) {
        if (auto* liste = qobject_cast<BoundQueryModel*>(m))
            return liste;
        auto* ust = qobject_cast<QAbstractProxyModel*>(m);
        m = ust ? ust->sourceModel() : nullptr;
    }
    return nullptr;
}

// Whether a view has a cell being typed (a view's state is for views to read).
struct GorunumDurumu : QAbstractItemView {
    static bool hucreYaziliyor(const QAbstractItemView* v) { return (v->*&GorunumDurumu::state)() == EditingState; }
};

// Ctrl+End in a view of a list goes to its last record, not to the last row
// read so far: the rest of the list is read before the view moves there. A
// cell being typed keeps the key for itself.
class SonKayitTusu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->key() != Qt::Key_End || !k->modifiers().testFlag(Qt::ControlModifier))
            return false;
        auto* v = qobject_cast<QAbstractItemView*>(o);
        if (!v || GorunumDurumu::hucreYaziliyor(v) || v->rootIndex().isValid())
            return false;
        BoundQueryModel* liste = listeOkunacak(v->model());
        // A list that could not be read keeps the cursor where it is.
        return liste && !Guard([liste] { liste->fetchAll(); });
    }
};

// One for the program, on its own thread (where the views are).
void sonKayitTusunuKur()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    static QPointer<SonKayitTusu> kurulu;
    if (kurulu)
        return;
    kurulu = new SonKayitTusu(app);
    app->installEventFilter(kurulu);
}

} // namespace

// What open() works out from a statement before its first page: how pages
// are read, the columns they were planned on, the first page's statement,
// and the columns as that page gave them. Kept per connection, statement,
// order and page size, so that a list opened again (a search typed again,
// a form opened again) goes straight to its first page.
struct BoundQueryModel::OpenPlan {
    bool paged = false;
    QString pagedStatement;
    QString unorderedStatement;
    QString keysetSource;
    QList<int> keysetColumns;
    QStringList keysetNames;
    QList<bool> keysetDesc;
    QList<bool> keysetTurkish;
    QStringList known; // the columns the pages were planned on; empty: none
    QString firstPage; // a keyset list's first page, as read
    QSqlRecord read; // as the statement gave it
    QSqlRecord record;
    QList<QMetaType> types;
    QStringList fieldNames;
    QStringList names;
};

namespace {

// The kept plans. A plan is made once and never changed: a list keeps the
// one it opened with while another list replaces it.
QMutex g_plansMutex;
QHash<QString, std::shared_ptr<const BoundQueryModel::OpenPlan>> g_plans;
constexpr int kPlansKept = 512;

std::shared_ptr<const BoundQueryModel::OpenPlan> knownPlan(const QString& key)
{
    QMutexLocker lock(&g_plansMutex);
    return g_plans.value(key);
}

void rememberPlan(const QString& key, std::shared_ptr<const BoundQueryModel::OpenPlan> plan)
{
    QMutexLocker lock(&g_plansMutex);
    if (g_plans.size() >= kPlansKept)
        g_plans.clear();
    g_plans.insert(key, std::move(plan));
}

void forgetPlan(const QString& key)
{
    QMutexLocker lock(&g_plansMutex);
    g_plans.remove(key);
}

} // namespace

int KeptListStatements()
{
    int n = 0;
    {
        QMutexLocker lock(&g_columnsMutex);
        n += int(g_columns.size());
    }
    QMutexLocker lock(&g_plansMutex);
    return n + int(g_plans.size());
}

int KeptListStatementsBound() { return kColumnsKept + kPlansKept; }

BoundQueryModel::BoundQueryModel(QObject* parent) : QAbstractTableModel(parent)
{
    sonKayitTusunuKur();
    // A save of a table the open list reads, told after its commit: the list
    // reads itself again once the event loop runs, unless it was opened after
    // that save.
    connect(&KayitBildirimi::instance(), &KayitBildirimi::tabloKaydedildi, this,
            [this](const QString& tablo, quint64 sira) {
                if (!m_open || sira <= property(kOkunanSira).toULongLong() || property(kTazelemeBekliyor).toBool()
                    || !tabloyuOkur(m_statement, tablo))
                    return;
                setProperty(kTazelemeBekliyor, true);
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        setProperty(kTazelemeBekliyor, false);
                        try {
                            listeyiTazele(this);
                        } catch (const DbError&) {
                            // The list keeps what it showed; the next open reads again.
                        }
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
}

void BoundQueryModel::setStatement(const Db& db, const QString& statement, const QVariantMap& binds)
{
    m_db = db;
    m_statement = statement;
    m_binds = binds;
}

void BoundQueryModel::bindInto(Query& q) const
{
    if (m_positional.isValid())
        BindPositional(q, m_positional);
    q.bindAll(m_binds);
}

namespace {
// The list being opened on this thread: open() tells views of it in one
// reset at its end, so its steps (clearing, learning the columns, the first
// page) tell them nothing on their own.
thread_local const BoundQueryModel* t_opening = nullptr;
} // namespace

void BoundQueryModel::clear()
{
    const bool quiet = t_opening == this;
    if (!quiet)
        beginResetModel();
    m_rows.clear();
    m_visibleRows = 0;
    m_record = QSqlRecord();
    m_columnCount = 0;
    m_types.clear();
    m_names.clear();
    m_fieldNames.clear();
    m_open = false;
    m_more = false;
    m_paged = false;
    m_pagesRead = 0;
    m_pagedStatement.clear();
    m_unorderedStatement.clear();
    m_keysetColumns.clear();
    m_keysetNames.clear();
    m_keysetDesc.clear();
    m_keysetTurkish.clear();
    m_keysetSource.clear();
    m_lastKey.clear();
    m_wholeNumbers.clear();
    m_quantityColumns.clear();
    m_amountColumns.clear();
    m_dayColumns.clear();
    m_shown.clear();
    m_plan.reset();
    m_firstPageText.clear();
    m_readRecord = QSqlRecord();
    ++m_columnsVersion;
    if (!quiet)
        endResetModel();
}

void BoundQueryModel::setSort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
}

void BoundQueryModel::sort(int column, Qt::SortOrder order)
{
    setSort(column, order);
    if (m_open)
        open();
}

namespace {
// The most kinds a column shown as words is ordered by spelled out; a column
// of more is ordered by its own values.
constexpr int kMostShownKinds = 200;

// A value read from the database written into a statement: numbers as
// numbers, texts quoted with their quotes doubled; empty for other kinds.
QString codeLiteral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray: {
        QString t = v.toString();
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    default:
        return {};
    }
}
} // namespace

void BoundQueryModel::setShownText(const QString& field, ShownWords shown, const QStringList& reads)
{
    const QString name = field.section(QLatin1Char('.'), -1);
    if (!shown)
        m_shownTexts.remove(name.toUpper());
    else
        m_shownTexts.insert(name.toUpper(), {std::move(shown), reads.isEmpty() ? QStringList{name} : reads});
}

bool BoundQueryModel::sortsByShownText() const
{
    return m_sortColumn >= 0 && !m_shownTexts.isEmpty();
}

QString BoundQueryModel::shownOrderExpr(const QString& field) const
{
    if (!m_open)
        return {};
    return shownOrderOver(m_unorderedStatement.isEmpty() ? withoutTrailingSemicolon(m_statement) : m_unorderedStatement,
                          field);
}

QString BoundQueryModel::shownOrderOver(const QString& source, const QString& field) const
{
    const auto it = m_shownTexts.constFind(field.section(QLatin1Char('.'), -1).toUpper());
    if (it == m_shownTexts.cend())
        return {};
    for (const QString& r : it->reads)
        if (!isPlainIdentifier(r))
            return {};
    // The kinds the rows hold, each spelled out as the words shown for it.
    Query q(m_db);
    q.prepare(QStringLiteral("SELECT DISTINCT %1 FROM (\n%2\n) TORNALY_SHOWN LIMIT %3")
                  .arg(it->reads.join(QStringLiteral(", ")), source)
                  .arg(kMostShownKinds + 1));
    bindInto(q);
    q.exec();
    QStringList whens;
    bool texts = it->reads.size() == 1;
    while (q.next()) {
        if (whens.size() == kMostShownKinds)
            return {};
        QVariantList values;
        QStringList conditions;
        for (int i = 0; i < it->reads.size(); ++i) {
            const QVariant v = q.value(i);
            values << v;
            if (v.isNull()) {
                conditions << it->reads.at(i) + QStringLiteral(" IS NULL");
                continue;
            }
            const QString literal = codeLiteral(v);
            if (literal.isEmpty())
                return {};
            texts = texts && v.typeId() == QMetaType::QString;
            conditions << it->reads.at(i) + QStringLiteral(" = ") + literal;
        }
        whens << QStringLiteral("WHEN %1 THEN %2")
                     .arg(conditions.join(QStringLiteral(" AND ")), codeLiteral(QVariant(it->text(values))));
    }
    q.finish();
    if (whens.isEmpty())
        return {};
    // A code of text met later (a list searched again more widely) goes by itself.
    const QString otherwise = texts ? QStringLiteral(" ELSE ") + it->reads.first() : QString();
    return m_db.dialect().turkishOrderExpr(QStringLiteral("(CASE ") + whens.join(QLatin1Char(' ')) + otherwise
                                           + QStringLiteral(" END)"));
}

bool BoundQueryModel::planKeyset(const QString& unordered, const QString& ownOrder, const QStringList& fields,
                                  const QList<bool>& texts)
{
    // Every order item must be a column of the list under a plain, unique
    // name, and the key must be one too: its value continues the next page.
    auto columnNamed = [&fields](const QString& name) {
        if (!isPlainIdentifier(name))
            return -1;
        int found = -1;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (found >= 0 || !isPlainIdentifier(fields.at(i)))
                return -1; // two columns of one name, or a name we cannot write back
            found = i;
        }
        return found;
    };
    QList<int> columns;
    QList<bool> desc;
    if (m_sortColumn >= 0) {
        if (m_sortColumn >= fields.size() || columnNamed(fields.at(m_sortColumn)) != m_sortColumn)
            return false;
        columns << m_sortColumn;
        desc << (m_sortOrder == Qt::DescendingOrder);
    } else if (!ownOrder.isEmpty()) {
        for (QString item : orderItems(ownOrder)) {
            bool down = false;
            const QString upper = item.toUpper();
            if (upper.contains(QLatin1String("NULLS")) || upper.contains(QLatin1String("COLLATE")))
                return false;
            if (upper.endsWith(QLatin1String(" DESC"))) {
                down = true;
                item.chop(5);
            } else if (upper.endsWith(QLatin1String(" ASC"))) {
                item.chop(4);
            }
            item = item.trimmed();
            bool number = false;
            const int ordinal = item.toInt(&number);
            const int c = number ? (ordinal >= 1 && ordinal <= fields.size() ? ordinal - 1 : -1)
                                 : columnNamed(item.section(QLatin1Char('.'), -1));
            if (c < 0 || (number && columnNamed(fields.at(c)) != c))
                return false;
            if (!columns.contains(c)) {
                columns << c;
                desc << down;
            }
        }
    }
    // Every key field the list names: together they tell its rows apart
    // (a document's number and its line number), so that a page never ends
    // inside a run of rows the next page would skip.
    QList<int> keys;
    for (const QString& k : m_orderKeys)
        if (const int c = columnNamed(k.section(QLatin1Char('.'), -1)); c >= 0 && !keys.contains(c))
            keys << c;
    if (keys.isEmpty())
        return false;
    // The keys run in the direction of the order, so that one index scan
    // serves the whole order.
    const bool keyDown = !desc.isEmpty() && !desc.contains(false);
    for (int key : keys)
        if (!columns.contains(key)) {
            columns << key;
            desc << keyDown;
        }
    m_keysetColumns = columns;
    m_keysetDesc = desc;
    m_keysetNames.clear();
    m_keysetTurkish.clear();
    // Texts go in the Turkish alphabet's order; the key and other codes keep
    // the order of their characters, which their indexes serve.
    for (int c : columns) {
        m_keysetNames << fields.at(c);
        m_keysetTurkish << (!keys.contains(c) && texts.value(c) && !codeColumn(fields.at(c)));
    }
    m_keysetSource = unordered;
    return true;
}

bool BoundQueryModel::leadNeverNull() const
{
    return leadIsOneOf(m_neverNull);
}

bool BoundQueryModel::leadIsOneOf(const QStringList& fields) const
{
    if (m_keysetNames.isEmpty())
        return false;
    for (const QString& f : fields)
        if (f.section(QLatin1Char('.'), -1).compare(m_keysetNames.at(0), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int BoundQueryModel::keysetGroupOf(const QVariantList& key) const
{
    // Group 0 comes first: NULLs of the leading column going up, its values going down.
    const bool null = key.at(0).isNull() || !key.at(0).isValid();
    return null == m_keysetDesc.at(0) ? 1 : 0;
}

QString BoundQueryModel::keysetSorted(int i) const
{
    return m_keysetTurkish.value(i) ? m_db.dialect().turkishOrderExpr(m_keysetNames.at(i)) : m_keysetNames.at(i);
}

QString BoundQueryModel::keysetOrderItem(int i, bool placeNulls) const
{
    const QString nulls = placeNulls ? (m_keysetDesc.at(i) ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"))
                                     : QString();
    return keysetSorted(i) + (m_keysetDesc.at(i) ? QStringLiteral(" DESC") : QString()) + nulls;
}

QString BoundQueryModel::keysetStatement(int group, bool afterLast, QVariantMap& binds) const
{
    // The leading column's NULLs and values are read as two ranges: inside
    // each, its order needs no NULLS clause and the rows after the last one
    // read start at its value, so an ordinary index on the order's leading
    // column serves every page on both backends. NULL counts as the smallest
    // value of every column.
    const int n = m_keysetColumns.size();
    const QString& lead = m_keysetNames.at(0);
    const bool leadNull = (group == 1) == m_keysetDesc.at(0);
    QStringList where{group < 0 ? QStringLiteral("1=1")
                                : lead + (leadNull ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"))};
    QStringList order{keysetOrderItem(0, false)};
    for (int i = 1; i < n; ++i)
        order << keysetOrderItem(i, true);
    if (afterLast) {
        // Rows after the last one read: (a > x) OR (a = x AND b > y) OR ...,
        // the leading column's bound written apart so that it limits the range.
        QStringList alternatives;
        QStringList equal;
        for (int i = 0; i < n; ++i) {
            // Compared as ordered; equal only when identical under either.
            const QString col = keysetSorted(i);
            const QVariant v = m_lastKey.at(i);
            const bool null = v.isNull() || !v.isValid();
            const QString param = QStringLiteral("TORNALY_K%1").arg(i);
            if (!null)
                binds.insert(param, v);
            if (i == 0 && !null)
                where << QStringLiteral("%1 %2 :%3").arg(col, m_keysetDesc.at(0) ? QStringLiteral("<=")
                                                                                  : QStringLiteral(">="), param);
            QString after;
            if (i == 0 && null)
                after = QString(); // the NULL range holds no greater value
            else if (null)
                after = m_keysetDesc.at(i) ? QString() : col + QStringLiteral(" IS NOT NULL");
            else if (i == 0)
                after = QStringLiteral("%1 %2 :%3").arg(col, m_keysetDesc.at(0) ? QStringLiteral("<") : QStringLiteral(">"), param);
            else
                after = m_keysetDesc.at(i) ? QStringLiteral("(%1 < :%2 OR %1 IS NULL)").arg(col, param)
                                           : QStringLiteral("%1 > :%2").arg(col, param);
            if (!after.isEmpty())
                alternatives << QStringLiteral("(") + QStringList(equal + QStringList{after}).join(QStringLiteral(" AND "))
                        + QStringLiteral(")");
            if (i > 0 || !null)
                equal << (null ? m_keysetNames.at(i) + QStringLiteral(" IS NULL")
                               : QStringLiteral("%1 = :%2").arg(m_keysetNames.at(i), param));
        }
        where << (alternatives.isEmpty() ? QStringLiteral("1=0")
                                         : QStringLiteral("(") + alternatives.join(QStringLiteral("\n   OR "))
                                               + QStringLiteral(")"));
    }
    const QString condition = where.join(QStringLiteral("\n  AND "));
    const QString orderText = order.join(QStringLiteral(", "));
    if (m_keysetSource.contains(kBranchMark)) {
        const QStringList branches = m_keysetSource.split(kBranchMark);
        // A union of branches: each branch reads its own page in its own
        // (index) order, and the pages are merged; the rows after the last
        // one read are the same condition in every branch.
        QStringList pages;
        for (int b = 0; b < branches.size(); ++b)
            pages << QStringLiteral("SELECT * FROM (SELECT * FROM (\n%1\n) TORNALY_U%2\nWHERE %3\nORDER BY %4\nLIMIT :%5) "
                                    "TORNALY_B%2")
                         .arg(branches.at(b), QString::number(b), condition, orderText, kLimitParam);
        return QStringLiteral("SELECT * FROM (\n%1\n) TORNALY_PAGE\nORDER BY %2\nLIMIT :%3")
            .arg(pages.join(QStringLiteral("\nUNION ALL\n")), orderText, kLimitParam);
    }
    return QStringLiteral("SELECT * FROM (\n%1\n) TORNALY_PAGE\nWHERE %2\nORDER BY %3\nLIMIT :%4")
        .arg(m_keysetSource, condition, orderText, kLimitParam);
}

void BoundQueryModel::open()
{
    if (t_opening != this) {
        // One reset for the whole opening: a view lays out its columns,
        // measures its header and reads its cells once, with the first page
        // in place. A failure leaves the list empty, told in the same reset.
        const BoundQueryModel* outer = t_opening;
        // A cell being typed in a grid of the list goes in before the list is read again.
        YazilanHucreyiAl(this);
        beginResetModel();
        t_opening = this;
        try {
            open();
        } catch (...) {
            clear();
            t_opening = outer;
            endResetModel();
            throw;
        }
        t_opening = outer;
        endResetModel();
        return;
    }
    clear();
    QString planKey = planKeyOf(m_db, m_statement, m_sortColumn, m_sortOrder, m_orderKeys, m_pageSize);
    for (const QString& f : m_neverNull) {
        planKey += QChar(0x1d);
        planKey += f;
    }
    // An order by what a column shows is made of the codes the rows hold
    // now: it is worked out again at every open and kept for no other.
    const bool shownSort = sortsByShownText();
    m_plan = shownSort ? nullptr : knownPlan(planKey);
    bool columnsKnown = false;
    QStringList known;
    if (m_plan) {
        // Opened the same way before: straight to the first page.
        m_paged = m_plan->paged;
        m_pagedStatement = m_plan->pagedStatement;
        m_unorderedStatement = m_plan->unorderedStatement;
        m_keysetSource = m_plan->keysetSource;
        m_keysetColumns = m_plan->keysetColumns;
        m_keysetNames = m_plan->keysetNames;
        m_keysetDesc = m_plan->keysetDesc;
        m_keysetTurkish = m_plan->keysetTurkish;
        known = m_plan->known;
        columnsKnown = !known.isEmpty();
    } else {
        columnsKnown = planPages(&known);
    }
    m_nextPage = m_pageSize;
    setProperty(kOkunanSira, KayitBildirimi::sonSira());
    const auto remember = [&] {
        if (m_plan || shownSort)
            return;
        auto plan = std::make_shared<OpenPlan>();
        plan->paged = m_paged;
        plan->pagedStatement = m_pagedStatement;
        plan->unorderedStatement = m_unorderedStatement;
        plan->keysetSource = m_keysetSource;
        plan->keysetColumns = m_keysetColumns;
        plan->keysetNames = m_keysetNames;
        plan->keysetDesc = m_keysetDesc;
        plan->keysetTurkish = m_keysetTurkish;
        plan->known = known;
        plan->firstPage = m_firstPageText;
        plan->read = m_readRecord;
        plan->record = m_record;
        plan->types = m_types;
        plan->fieldNames = m_fieldNames;
        plan->names = m_names;
        rememberPlan(planKey, plan);
        m_plan = std::move(plan);
    };
    if (!columnsKnown) {
        readRows(m_paged ? m_pageSize : -1);
        m_open = true;
        remember();
        return;
    }
    // Pages planned on remembered columns: a statement that no longer
    // gives them is planned again from the server's answer.
    bool stale = false;
    try {
        readRows(m_pageSize);
        stale = m_fieldNames != known;
    } catch (const DbError&) {
        forgetPlan(planKey);
        forgetColumnsOf(m_db, withoutTrailingSemicolon(m_statement));
        if (m_db.inTransaction())
            throw;
        stale = true;
    }
    if (stale) {
        forgetPlan(planKey);
        forgetColumnsOf(m_db, withoutTrailingSemicolon(m_statement));
        open();
        return;
    }
    m_open = true;
    remember();
}

bool BoundQueryModel::planPages(QStringList* known)
{
    const QString base = withoutTrailingSemicolon(m_statement);
    const StatementShape shape = shapeOf(base);
    m_paged = shape.select && !shape.limited;
    bool columnsKnown = false;
    m_unorderedStatement = m_paged && shape.orderBy >= 0 ? base.left(shape.orderBy) : base;
    if (m_paged && orderIsTotalExpression(base, shape.orderBy, m_sortColumn, m_orderKeys)) {
        // An order the keyset cannot follow that already ends in the key
        // pages by its own order: no need to learn the columns first.
        m_pagedStatement = base + QStringLiteral("\nLIMIT :%1 OFFSET :%2").arg(kLimitParam, kOffsetParam);
    } else if (m_paged) {
        // The columns are needed for the order; an empty read of the
        // statement gives them without running it through (once per
        // statement and connection).
        // Names only: a QSqlRecord copies a whole field for each name asked of it.
        QStringList fields;
        QList<bool> texts;
        columnsKnown = !(*known = knownColumns(columnsKey(m_db, base), &texts)).isEmpty();
        if (columnsKnown) {
            fields = *known;
        } else {
            Query probe(m_db);
            probe.prepare(QStringLiteral("SELECT * FROM (\n%1\n) TORNALY_PROBE LIMIT 0").arg(base));
            bindInto(probe);
            probe.exec();
            fields = namesOf(probe.record());
            texts = textsOf(probe.record());
            probe.finish();
            rememberColumns(columnsKey(m_db, base), fields, texts);
            *known = fields; // fresh: this open needs no check, the next one does
        }
        QString ownOrder;
        if (shape.orderBy >= 0) {
            ownOrder = base.mid(shape.orderBy).trimmed();
            ownOrder = ownOrder.mid(ownOrder.indexOf(QLatin1String("BY"), 0, Qt::CaseInsensitive) + 2).trimmed();
        }
        // A column shown as words is ordered by them: an expression the keyset cannot follow.
        const QString shownOrder = m_sortColumn >= 0 && m_sortColumn < fields.size()
            ? shownOrderOver(m_unorderedStatement, fields.at(m_sortColumn))
            : QString();
        const bool keyset = shownOrder.isEmpty() && planKeyset(m_unorderedStatement, ownOrder, fields, texts);
        // Positional values follow the placeholders of the whole text: a
        // branch alone would take the wrong ones.
        if (keyset && !m_positional.isValid()) {
            // A union whose branches give the list's columns is read branch by
            // branch: its source keeps the branches, parted by kBranchMark.
            const QStringList branches =
                sameColumnBranches(m_db, base, shape, fields, [this](Query& q) { bindInto(q); });
            if (branches.size() > 1)
                m_keysetSource = branches.join(kBranchMark);
        }
        if (!keyset) {
            QStringList order;
            QList<int> used;
            // The columns the list is ordered by first: a text column by its
            // name over the statement, in the Turkish order (an ordinal takes
            // no collation); the rest of the columns after them as ordinals.
            bool overNames = false;
            const auto columnNamed = [&fields](const QString& item) {
                const QString name = item.section(QLatin1Char('.'), -1);
                if (!isPlainIdentifier(name) || item.contains(QLatin1Char(' ')))
                    return -1;
                int found = -1;
                for (int i = 0; i < fields.size(); ++i)
                    if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                        if (found >= 0 || !isPlainIdentifier(fields.at(i)))
                            return -1;
                        found = i;
                    }
                return found;
            };
            const auto isKey = [&](int c) {
                return std::any_of(m_orderKeys.cbegin(), m_orderKeys.cend(),
                                   [&](const QString& k) { return columnNamed(k) == c; });
            };
            const auto turkish = [&](int c) { return c >= 0 && texts.value(c) && !isKey(c) && !codeColumn(fields.at(c)); };
            const auto lead = [&](int c, bool down) {
                used << c;
                const bool byName = turkish(c);
                overNames = overNames || byName;
                order << (byName ? m_db.dialect().turkishOrderExpr(fields.at(c)) : QString::number(c + 1))
                        + (down ? QStringLiteral(" DESC") : QString());
            };
            bool ownOrderKept = shape.orderBy >= 0 && m_sortColumn < 0;
            if (!shownOrder.isEmpty()) {
                used << m_sortColumn;
                overNames = true;
                order << shownOrder + (m_sortOrder == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
            } else if (m_sortColumn >= 0 && m_sortColumn < fields.size()) {
                lead(m_sortColumn, m_sortOrder == Qt::DescendingOrder);
            } else if (ownOrderKept) {
                // The statement's own order, when each item names a column
                // of the list and one of them a text, is written over the
                // list's names in the Turkish order; otherwise it stays.
                QString clause = base.mid(shape.orderBy).trimmed();
                clause = clause.mid(clause.indexOf(QLatin1String("BY"), 0, Qt::CaseInsensitive) + 2).trimmed();
                QList<QPair<int, bool>> items;
                for (QString item : orderItems(clause)) {
                    const QString upper = item.toUpper();
                    const bool down = upper.endsWith(QLatin1String(" DESC"));
                    if (down)
                        item.chop(5);
                    else if (upper.endsWith(QLatin1String(" ASC")))
                        item.chop(4);
                    items.append({columnNamed(item.trimmed()), down});
                }
                const bool named = std::none_of(items.cbegin(), items.cend(), [](const auto& i) { return i.first < 0; });
                if (named && std::any_of(items.cbegin(), items.cend(), [&](const auto& i) { return turkish(i.first); })) {
                    ownOrderKept = false;
                    for (const auto& [c, down] : items)
                        if (!used.contains(c))
                            lead(c, down);
                }
            }
            // The positions after here only keep a page's rows in a stable
            // order; a mark before them tells them from the list's own keys.
            const int ties = order.size();
            for (const QString& key : m_orderKeys) {
                const QString name = key.section(QLatin1Char('.'), -1);
                int i = 0;
                while (i < fields.size() && fields.at(i).compare(name, Qt::CaseInsensitive) != 0)
                    ++i;
                if (i == fields.size())
                    i = -1;
                if (i >= 0 && !used.contains(i)) {
                    used << i;
                    order << QString::number(i + 1);
                }
            }
            for (int i = 0; i < fields.size(); ++i) {
                if (!used.contains(i)) {
                    used << i;
                    order << QString::number(i + 1);
                }
            }
            m_pagedStatement = ownOrderKept ? base
                : overNames ? QStringLiteral("SELECT * FROM (\n%1\n) TORNALY_PAGE").arg(m_unorderedStatement)
                            : m_unorderedStatement;
            if (ties < order.size())
                order[ties].prepend(kPageTiesMark + QLatin1Char(' '));
            if (!order.isEmpty())
                m_pagedStatement += (ownOrderKept ? QStringLiteral("\n, ") : QStringLiteral("\nORDER BY "))
                    + order.join(QStringLiteral(", "));
            m_pagedStatement += QStringLiteral("\nLIMIT :%1 OFFSET :%2").arg(kLimitParam, kOffsetParam);
        }
    } else {
        m_pagedStatement = m_statement;
    }
    return columnsKnown;
}

namespace {

// How a column's cells are read: the way its type says first, so that a
// number or a moment is not asked for as text, nor a text as a moment (a
// value of another type still comes through value()).
enum class CellPath : char { Text, Moment, Value, TextMoment };

QVarLengthArray<CellPath, 64> cellPaths(const QList<QMetaType>& types, const QStringList& names,
                                        const QStringList& dates)
{
    QVarLengthArray<CellPath, 64> paths(types.size());
    for (int c = 0; c < types.size(); ++c) {
        // A date the engine gives without its type (SQLite's MAX of a
        // date column) is read as the moment its text holds.
        if (types.at(c).id() == QMetaType::QString && dates.contains(names.at(c), Qt::CaseInsensitive)) {
            paths[c] = CellPath::TextMoment;
            continue;
        }
        switch (types.at(c).id()) {
        case QMetaType::QDateTime: case QMetaType::QDate: paths[c] = CellPath::Moment; break;
        case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Bool:
            paths[c] = CellPath::Value;
            break;
        default: paths[c] = CellPath::Text; break;
        }
    }
    return paths;
}

// Puts one result's cells into the store. Numbers of a column that holds
// fractions show them (learnt on the first page, in the list's own flags,
// taken once: not asked for a copy of its own per number).
struct CellWriter {
    RowStore& rows;
    bool* whole;
    bool learn;

    void number(int c, double d)
    {
        if (learn && whole[c] && d != double(qint64(d)))
            whole[c] = false;
    }
    void value(const Query& q, int c)
    {
        const QVariant v = q.value(c);
        const int t = v.typeId();
        if ((t == QMetaType::Double || t == QMetaType::Float) && !v.isNull())
            number(c, v.toDouble());
        rows.append(v);
    }
    // A cell the client gave as it holds it: a text goes into the store
    // without a QString on the way, and then points at the store's copy.
    void given(Query::Cell& cell, int c)
    {
        switch (cell.kind) {
        case Query::Cell::Kind::Null: rows.appendNull(); break;
        case Query::Cell::Kind::Int: rows.appendInt(cell.integer); break;
        case Query::Cell::Kind::Real:
            number(c, cell.real);
            rows.appendReal(cell.real);
            break;
        case Query::Cell::Kind::Text: cell.utf8 = QByteArrayView(rows.appendText(cell.utf8), cell.utf8.size()); break;
        case Query::Cell::Kind::Moment: rows.appendStamp(cell.julianDay, cell.msecs); break;
        case Query::Cell::Kind::Day: rows.appendDay(cell.julianDay); break;
        case Query::Cell::Kind::Flag: rows.appendFlag(cell.integer != 0); break;
        }
    }
    // A cell asked for by the way its column is read.
    void read(const Query& q, int c, CellPath path)
    {
        qint32 day = 0, msecs = 0;
        if (path == CellPath::Value) {
            value(q, c);
            return;
        }
        if (path == CellPath::TextMoment) {
            const QByteArrayView t = q.utf8(c);
            QDate d;
            int ms = 0;
            if (t.data() && parseDbStamp(t.data(), int(t.size()), &d, &ms))
                rows.appendStamp(qint32(d.toJulianDay()), ms);
            else
                value(q, c);
            return;
        }
        if (const QByteArrayView t = path == CellPath::Text ? q.utf8(c) : QByteArrayView(); t.data()) {
            rows.appendText(t);
        } else if (const Query::StampKind k = q.stamp(c, &day, &msecs); k == Query::StampKind::Moment) {
            // Moments go in as read: a local QDateTime would ask for the time zone each.
            rows.appendStamp(day, msecs);
        } else if (k == Query::StampKind::Day) {
            rows.appendDay(day);
        } else {
            value(q, c);
        }
    }
};

} // namespace

void BoundQueryModel::readRows(qint64 limit)
{
    const bool keyset = m_paged && isKeyset();
    const bool firstPage = m_pagesRead == 0;
    ++m_pagesRead;
    const int first = m_rows.rows();
    bool more = false;
    qint64 read = 0;
    // One statement, or on a keyset list one per range of the leading
    // column (its NULLs, its values) from the last row's on until the page is full.
    // SQLite orders NULLs first going up and last going down, as the list
    // does, so that an index serves the first page of both ranges as one.
    // Elsewhere a page that may start among the NULLs reads both ranges as
    // one union, each range served by the index and cut at the page, so that
    // the page costs one statement (a whole read keeps the two: a union
    // would sort every row).
    // A leading column that is never NULL has one range: its first page is
    // one plain statement on every backend (PostgreSQL then plans one range,
    // not two).
    const bool sqliteFirst = keyset && m_lastKey.isEmpty()
        && (m_db.backend() == Backend::SQLite || leadNeverNull());
    int group = keyset && !m_lastKey.isEmpty() ? keysetGroupOf(m_lastKey) : 0;
    const bool union2 = keyset && group == 0 && !sqliteFirst && limit >= 0;
    const int groups = keyset && !sqliteFirst && !union2 ? 2 : 1;
    bool afterLast = keyset && !m_lastKey.isEmpty();
    for (; group < groups && !more; ++group, afterLast = false) {
        Query direct(m_db);
        QVariantMap keysetBinds;
        QString statement = keyset ? keysetPageStatement(firstPage && limit == m_pageSize, sqliteFirst, union2,
                                                         group, afterLast, keysetBinds)
                                   : m_pagedStatement;
        const qint64 want = limit < 0 ? -1 : limit - read;
        // One row past the page tells whether there is more.
        const qint64 rows = want < 0 ? std::numeric_limits<qint64>::max() : want + 1;
        if (keyset) {
            // A keyset page's size is written into its text: PostgreSQL then
            // keeps one plan for the kept statement instead of planning it
            // for each page size bound (the sizes are few, the texts too).
            statement.replace(QLatin1Char(':') + kLimitParam, QString::number(rows));
            if (firstPage && group == 0)
                m_firstPageText = statement;
        }
        // A read to the end comes a chunk at a time where the engine's client
        // would otherwise hold the whole result before the first row (the
        // rows are kept here once, not twice).
        std::optional<ChunkedRead> parts;
        if (limit < 0 && m_paged)
            parts.emplace(m_db, statement, MaxPageSize);
        else
            direct.prepare(statement, keyset && leadIsOneOf(m_samePlanLeading) ? Query::Planning::SameForEveryValue
                                                                              : Query::Planning::ByText);
        Query& bound = parts ? parts->statement() : direct;
        bindInto(bound);
        bound.bindAll(keysetBinds);
        if (m_paged && !keyset) {
            bound.bind(kLimitParam, rows);
            bound.bind(kOffsetParam, qint64(m_rows.rows()));
        }
        if (parts) {
            while (Query* chunk = parts->nextChunk())
                readResult(*chunk, limit, firstPage, read, more);
        } else {
            direct.exec();
            readResult(direct, limit, firstPage, read, more);
        }
        direct.finish();
    }
    pageRead(limit, first, read, more, keyset, firstPage);
}

QString BoundQueryModel::keysetPageStatement(bool planSized, bool sqliteFirst, bool union2, int group,
                                             bool afterLast, QVariantMap& binds) const
{
    if (planSized && m_plan && !m_plan->firstPage.isEmpty())
        return m_plan->firstPage; // as the plan's first open read it
    if (sqliteFirst)
        return keysetStatement(-1, false, binds);
    if (!union2)
        return keysetStatement(group, afterLast, binds);
    QStringList order;
    for (int i = 0; i < m_keysetNames.size(); ++i)
        order << keysetOrderItem(i, true);
    return QStringLiteral("SELECT * FROM (\nSELECT * FROM (\n%1\n) TORNALY_R0\nUNION ALL\n"
                          "SELECT * FROM (\n%2\n) TORNALY_R1\n) TORNALY_BOTH\nORDER BY %3\nLIMIT :%4")
        .arg(keysetStatement(0, afterLast, binds), keysetStatement(1, false, binds),
             order.join(QStringLiteral(", ")), kLimitParam);
}

void BoundQueryModel::learnColumns(const Query& q)
{
    QSqlRecord rec = q.record();
    const bool quiet = t_opening == this;
    if (!quiet)
        beginResetModel();
    // The plan's columns when the statement gives the same ones (a
    // kept statement gives the very record it gave the plan).
    m_readRecord = rec;
    if (m_plan && !rec.isEmpty() && m_plan->read == rec) {
        m_record = m_plan->record;
        m_types = m_plan->types;
        m_fieldNames = m_plan->fieldNames;
        m_names = m_plan->names;
    } else {
        rec.clearValues();
        m_record = rec;
        m_types.clear();
        m_names.clear();
        m_fieldNames.clear();
        for (int c = 0; c < rec.count(); ++c) {
            const QSqlField f = rec.field(c);
            m_types << f.metaType();
            m_fieldNames << f.name();
            m_names << f.name().toUpper();
        }
    }
    m_columnCount = m_record.count();
    ++m_columnsVersion;
    learnColumnKinds();
    if (!quiet)
        endResetModel();
}

void BoundQueryModel::learnColumnKinds()
{
    // Only the list says which of its float columns hold money; any other
    // float column shows its fractions where the first page has some.
    m_wholeNumbers = QList<bool>(m_columnCount, true);
    m_amountColumns = QList<bool>(m_columnCount, false);
    const QStringList tutarlar = property(kTutarAlanlari).toStringList();
    const QStringList miktarlar = property(kMiktarAlanlari).toStringList();
    const QStringList gunler = property(kGunAlanlari).toStringList();
    m_quantityColumns = QList<bool>(m_columnCount, false);
    m_dayColumns = QList<bool>(m_columnCount, false);
    const QVariantMap bicimler = property(kSayiBicimleri).toMap();
    m_numberFormats = QStringList(m_columnCount);
    const QStringList sayilar = property(kSayiAlanlari).toStringList();
    const BildirilmemisKesirliAlanFn& bildir = BildirilmemisKesirliAlanKancasi();
    for (int c = 0; c < m_columnCount; ++c) {
        const QString& ad = m_fieldNames.at(c);
        if (tutarlar.contains(ad, Qt::CaseInsensitive))
            m_wholeNumbers[c] = false, m_amountColumns[c] = true;
        m_quantityColumns[c] = miktarlar.contains(ad, Qt::CaseInsensitive);
        m_dayColumns[c] = gunler.contains(ad, Qt::CaseInsensitive);
        for (auto it = bicimler.cbegin(); it != bicimler.cend(); ++it)
            if (ad.compare(it.key(), Qt::CaseInsensitive) == 0)
                m_numberFormats[c] = it.value().toString();
        if (bildir && m_types.at(c).id() == QMetaType::Double && !m_amountColumns.at(c) && !m_quantityColumns.at(c)
            && m_numberFormats.at(c).isEmpty() && !sayilar.contains(ad, Qt::CaseInsensitive))
            bildir(*this, ad);
    }
}

void BoundQueryModel::readResult(Query& q, qint64 limit, bool firstPage, qint64& read, bool& more)
{
    if (m_record.isEmpty())
        learnColumns(q);
    const int columns = m_record.count();
    const QVarLengthArray<CellPath, 64> yollar = cellPaths(
        m_types, m_names, property(kTarihAlanlari).toStringList() + property(kGunAlanlari).toStringList());
    CellWriter yaz{m_rows, m_wholeNumbers.data(), firstPage};
    // A list that watches its rows gets their cells as read, a few rows
    // at a time (each row's cells kept beside the ones before it, their
    // texts pointing at the store's copies).
    const bool watch = m_watchRows;
    const int birden = watch ? WatchedRowsAtOnce : 1;
    QVarLengthArray<Query::Cell, 32> hucreler(qsizetype(columns) * birden);
    QVarLengthArray<bool, 32> verilen(qsizetype(columns) * birden);
    int bekleyen = 0; // rows stored and not told yet
    const auto anlat = [&] {
        if (bekleyen > 0)
            rowsRead(m_rows.rows() - bekleyen, bekleyen, hucreler.constData(), verilen.constData(), columns);
        bekleyen = 0;
    };
    // A date kept as text is read from its text below.
    QVarLengthArray<bool, 32> atla(columns);
    for (int c = 0; c < columns; ++c)
        atla[c] = yollar[c] == CellPath::TextMoment;
    while (q.next()) {
        if (limit >= 0 && read >= limit) {
            more = true;
            break;
        }
        m_rows.startRow();
        Query::Cell* const satir = hucreler.data() + qsizetype(bekleyen) * columns;
        bool* const satirda = verilen.data() + qsizetype(bekleyen) * columns;
        q.cells(columns, atla.constData(), satir, satirda);
        for (int c = 0; c < columns; ++c) {
            if (satirda[c])
                yaz.given(satir[c], c);
            else
                yaz.read(q, c, yollar[c]);
        }
        ++read;
        if (watch && ++bekleyen == birden)
            anlat();
    }
    anlat();
}

void BoundQueryModel::pageRead(qint64 limit, int first, qint64 read, bool more, bool keyset, bool firstPage)
{
    m_more = m_paged && more;
    if (!m_more)
        m_rows.squeeze();
    if (firstPage) // whole numbers are learnt on the first page
        m_shown.assign(size_t(m_columnCount), ShownText());
    // The PostgreSQL client held each chunk of the result before its first
    // row was read; after a read of the whole list their pages go back to the
    // system instead of staying on the process beside the rows kept here. (A page
    // read while scrolling is small and its memory serves the next page.)
    if (limit < 0 && read >= MaxPageSize && m_db.backend() == Backend::PostgreSQL)
        malloc_trim(0);
    if (read == 0)
        return;
    if (keyset) {
        m_lastKey.clear();
        for (int c : m_keysetColumns)
            m_lastKey << m_rows.value(m_rows.rows() - 1, c, m_types.at(c));
    }
    if (t_opening == this) {
        // The first page of an opening: its reset tells views of it.
        m_visibleRows = m_rows.rows();
        return;
    }
    // Views learn of the new rows once they are all there.
    beginInsertRows(QModelIndex(), first, first + int(read) - 1);
    m_visibleRows = m_rows.rows();
    endInsertRows();
}

bool BoundQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_open && m_more;
}

void BoundQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Each page costs the server the rows before it too: pages grow, so that
    // reading a long list to its end takes few statements.
    m_nextPage = qMin(m_nextPage * 2, qMax(MaxPageSize, m_pageSize));
    readRows(m_nextPage);
}

void BoundQueryModel::fetchAll()
{
    if (canFetchMore())
        readRows(-1);
}

int LocateRow(BoundQueryModel& m, const QVariantMap& binds, const QString& field, const QVariant& value)
{
    const int c = m.columnOf(field);
    if (c < 0 || !m.isOpen())
        return -1;
    const auto find = [&](int from) {
        for (int r = from; r < m.rowCount(); ++r)
            if (m.data(m.index(r, c), Qt::EditRole) == value)
                return r;
        return -1;
    };
    int row = find(0);
    if (row >= 0 || !m.canFetchMore())
        return row;
    const QString name = m.fieldName(c);
    if (!isPlainIdentifier(name))
        return -1;
    {
        Query q(m.db());
        q.prepare(QStringLiteral("SELECT 1 FROM (\n%1\n) TORNALY_FIND WHERE %2 = :TORNALY_FIND LIMIT 1")
                      .arg(withoutTrailingSemicolon(m.statement()), name));
        q.bindAll(binds);
        q.bind(QStringLiteral("TORNALY_FIND"), value);
        if (!q.exec().next())
            return -1;
    }
    while (row < 0 && m.canFetchMore()) {
        const int from = m.rowCount();
        m.fetchMore();
        row = find(from);
    }
    return row;
}

int BoundQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_visibleRows;
}

int BoundQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant BoundQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_visibleRows || index.column() >= m_columnCount)
        return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole) {
        const int t = m_types.at(c).id();
        const bool number = t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong;
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    if (role == Qt::DisplayRole)
        return displayValue(index.row(), c);
    if (role == Qt::EditRole)
        return m_rows.value(index.row(), c, m_types.at(c));
    return {};
}

QString BoundQueryModel::kesirliMetin(double v, int c) const
{
    // Money (a column the list declares so) in the session's format; any
    // other figure with two decimals in every working year.
    const bool tutar = c < m_amountColumns.size() && m_amountColumns.at(c);
    return FormatMoney(v, tutar ? MoneyDisplayFormat() : QStringLiteral(",0.00"));
}

QVariant BoundQueryModel::displayValue(int row, int c) const
{
    return displayValue(row, c, m_rows.raw(row, c));
}

QVariant BoundQueryModel::displayValue(int row, int c, const RowStore::Raw& v) const
{
    const auto bayrak = [](const QList<bool>& flags, int k) { return k >= 0 && k < flags.size() && flags.at(k); };
    const auto miktarMi = [&](int k) { return bayrak(m_quantityColumns, k); };
    const auto gunMu = [&](int k) { return bayrak(m_dayColumns, k); };
    // DisplayText's forms, made from the stored value as it lies.
    switch (v.kind) {
    case RowStore::Kind::Missing: return {};
    case RowStore::Kind::Null: return QVariant(m_types.at(c));
    case RowStore::Kind::Bytes: return DisplayText(m_rows.value(row, c, m_types.at(c)));
    default: break;
    }
    ShownText* kept = nullptr;
    if (size_t(c) < m_shown.size() && v.stored.size() <= ShownText::KeySize) {
        kept = &m_shown[size_t(c)];
        if (kept->size == v.stored.size() && SameShortBytes(kept->cell, v.stored.data(), size_t(v.stored.size())))
            return kept->text;
    }
    QString text;
    switch (v.kind) {
    case RowStore::Kind::Int:
    case RowStore::Kind::Real:
        if (c < m_numberFormats.size() && !m_numberFormats.at(c).isEmpty()) {
            text = FormatMoney(v.kind == RowStore::Kind::Int ? double(v.integer) : v.real, m_numberFormats.at(c));
            break;
        }
        if (miktarMi(c)) {
            text = FormatMoney(v.kind == RowStore::Kind::Int ? double(v.integer) : v.real, QStringLiteral(",0.##"));
            break;
        }
        if (v.kind == RowStore::Kind::Real) {
            text = c < m_wholeNumbers.size() && m_wholeNumbers.at(c) ? integerText(qint64(v.real))
                                                                    : kesirliMetin(v.real, c);
            break;
        }
        // An amount the statement computes from whole numbers (a COALESCE
        // with 0, a sum of whole prices) comes as an integer: it shows as
        // money all the same.
        text = c < m_wholeNumbers.size() && !m_wholeNumbers.at(c) ? kesirliMetin(double(v.integer), c)
                                                                 : integerText(v.integer);
        break;
    case RowStore::Kind::Stamp:
        text = gunMu(c) ? dayText(v.julianDay, 0, false)
                                                         : dayText(v.julianDay, v.msecs, v.msecs != 0);
        break;
    case RowStore::Kind::Day: text = dayText(v.julianDay, 0, false); break;
    case RowStore::Kind::Clock: {
        char16_t b[5];
        const int minutes = v.msecs / 60000;
        twoDigits(b, minutes / 60);
        b[2] = u':';
        twoDigits(b + 3, minutes % 60);
        text = QString(reinterpret_cast<const QChar*>(b), 5);
        break;
    }
    case RowStore::Kind::Flag: text = v.integer ? QStringLiteral("Evet") : QStringLiteral("Hayır"); break;
    default: text = utf8Text(v.bytes); break;
    }
    if (kept) {
        CopyShortBytes(kept->cell, v.stored.data(), size_t(v.stored.size()));
        kept->size = quint8(v.stored.size());
        kept->text = text;
    }
    return text;
}

QSqlRecord BoundQueryModel::record(int row) const
{
    QSqlRecord rec = m_record;
    if (row < 0 || row >= m_rows.rows())
        return rec;
    for (int c = 0; c < rec.count(); ++c)
        rec.setValue(c, m_rows.value(row, c, m_types.at(c)));
    return rec;
}

int BoundQueryModel::columnOf(const QString& field) const
{
    // The record's own look (which copies each field it passes) only for a
    // name with its table; a plain name is compared with the names kept.
    if (field.contains(QLatin1Char('.')) || m_fieldNames.size() != m_columnCount)
        return m_record.indexOf(field);
    // Names of another length never compare equal, whatever their case.
    for (int c = 0; c < m_columnCount; ++c)
        if (const QString& ad = m_fieldNames.at(c);
            ad.size() == field.size() && field.compare(ad, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString BoundQueryModel::fieldName(int column) const
{
    return column >= 0 && column < m_names.size() ? m_names.at(column) : QString();
}

QVariant BoundQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_record.count())
            return {};
        if (role == FieldNameRole)
            return fieldName(section);
        if (role == Qt::DisplayRole && section < m_captions.size() && !m_captions.at(section).isEmpty())
            return m_captions.at(section);
        if (role == Qt::DisplayRole)
            return m_fieldCaptions.value(fieldName(section), fieldName(section));
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}


std::unique_ptr<BoundQueryModel> OpenSqlQuery(const Db& db, const QString& statement, const QVariant& params,
                                              const QVariant& captions)
{
    auto model = std::make_unique<BoundQueryModel>();
    model->setStatement(db, statement);
    model->setPositional(params.isValid() ? params : QVariant(QVariantList{}));
    QStringList caps;
    if (captions.typeId() == QMetaType::QVariantList || captions.typeId() == QMetaType::QStringList) {
        for (const QVariant& c : captions.toList())
            caps << c.toString();
    } else if (captions.isValid() && !captions.isNull()) {
        caps << captions.toString();
    }
    model->setCaptions(caps);
    return model;
}


void SetTutarAlanlari(BoundQueryModel& model, const QStringList& alanlar)
{
    model.setProperty(kTutarAlanlari, alanlar);
}


BildirilmemisKesirliAlanFn& BildirilmemisKesirliAlanKancasi()
{
    static BildirilmemisKesirliAlanFn& fn = NewProgramHook<BildirilmemisKesirliAlanFn>();
    return fn;
}

void SetSayiBicimleri(BoundQueryModel& model, const QMap<QString, QString>& bicimler)
{
    QVariantMap m;
    for (auto it = bicimler.cbegin(); it != bicimler.cend(); ++it)
        m.insert(it.key(), it.value());
    model.setProperty(kSayiBicimleri, m);
}

void SayiBicimleriEkle(BoundQueryModel& model, const QMap<QString, QString>& bicimler)
{
    QVariantMap m = model.property(kSayiBicimleri).toMap();
    for (auto it = bicimler.cbegin(); it != bicimler.cend(); ++it)
        m.insert(it.key(), it.value());
    model.setProperty(kSayiBicimleri, m);
}

void TutarAlanlariEkle(BoundQueryModel& model, const QStringList& alanlar)
{
    QStringList l = model.property(kTutarAlanlari).toStringList();
    for (const QString& a : alanlar)
        if (!l.contains(a, Qt::CaseInsensitive))
            l << a;
    model.setProperty(kTutarAlanlari, l);
}

void SetSayiAlanlari(BoundQueryModel& model, const QStringList& alanlar)
{
    model.setProperty(kSayiAlanlari, alanlar);
}

void SetMiktarAlanlari(BoundQueryModel& model, const QStringList& alanlar)
{
    model.setProperty(kMiktarAlanlari, alanlar);
}

void SetGunAlanlari(BoundQueryModel& model, const QStringList& alanlar)
{
    model.setProperty(kGunAlanlari, alanlar);
}

void SetTarihAlanlari(BoundQueryModel& model, const QStringList& alanlar)
{
    model.setProperty(kTarihAlanlari, alanlar);
}


} // namespace tornaly
