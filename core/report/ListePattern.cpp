/*
 * Provides the building blocks of a list screen: a criteria dialog, masked date edits, a query
 * builder, the list dialog itself and helpers that run its output. A criteria dialog works on a
 * TSorgu record and reports how it closed through GeriDon: 'T' after its controls were read, 'H'
 * for the whole list, '0' when cancelled. ListQuery adds condition lines with numbered bind values
 * and keeps a single order line last. TListeForm shows that query's rows and its computed columns
 * through one model, reads footer totals in the background once the grid has painted, and can
 * group by a column. Header section sizes are measured once and kept for every list in the
 * program.
 */
#include "report/ListePattern.h"
#include "services/ProgramHooks.h"
#include "browse/GrupluModel.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"

#include "export/TableExport.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "progress/UzunIs.h"
#include "report/IzgaraDokum.h"
#include "report/RaporCikti.h"
#include "report/RowsAhead.h"
#include "sql/TutarAlanlari.h"
#include "util/DateCode.h"
#include "util/GunSiniri.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QFocusEvent>
#include <vector>

namespace tornaly::report {

// A criteria form puts its own controls into m_body, which takes all spare height. The three
// buttons sit right-aligned in a row under it, and each click handler is wrapped by Guarded.
TSorguDlg::TSorguDlg(TSorgu& record, const QString& caption, QWidget* parent) : QDialog(parent), m_sorgu(record)
{
    setWindowTitle(caption);
    auto* top = new QVBoxLayout(this);
    m_body = new QWidget(this);
    top->addWidget(m_body, 1);
    auto* row = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("&Tamam"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    LISTEBtn = new QPushButton(QStringLiteral("T&ümü"), this);
    LISTEBtn->setObjectName(QStringLiteral("LISTEBtn"));
    LISTEBtn->setToolTip(QStringLiteral("Tüm Listeyi Ver"));
    CancelBtn = new QPushButton(QStringLiteral("Vazgeç"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    row->addStretch();
    row->addWidget(OKBtn);
    row->addWidget(LISTEBtn);
    row->addWidget(CancelBtn);
    top->addLayout(row);
    connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TSorguDlg::OKBtnClick));
    connect(LISTEBtn, &QPushButton::clicked, this, Guarded(this, &TSorguDlg::LISTEBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, Guarded(this, &TSorguDlg::CancelBtnClick));
}

// Clears every criteria field a dialog fills: strings become empty and the numeric selections
// become -1. A value left over from an earlier run therefore cannot survive in a field that
// readControls leaves untouched.
void TSorguDlg::resetOwnFields(TSorgu& s)
{
    s.SorguStrA = QString();
    s.SorguStrB = QString();
    s.SorguStrP = QString();
    s.SorguStrQ = QString();
    s.SorguStrX = QString();
    s.SorguStrY = QString();
    s.SorguSecStr = QString();
    s.SorguSecLInt = -1;
    s.SorguSecLInt1 = -1;
    s.SorguInt = -1;
    s.ozelkod1.clear();
    s.ozelkod2.clear();
    s.ozelkod3.clear();
}

// Works on a copy, so a readControls that returns false leaves m_sorgu unchanged and the dialog
// open. Only on success does the copy, marked 'T', replace the caller's record.
void TSorguDlg::OKBtnClick()
{
    TSorgu work = m_sorgu;
    resetOwnFields(work);
    if (!readControls(work))
        return;
    work.GeriDon = QLatin1Char('T');
    m_sorgu = work;
    accept();
}

// Marks the record 'H' and closes without reading the controls or clearing any fields, so the
// record keeps the values it already had.
void TSorguDlg::LISTEBtnClick()
{
    m_sorgu.GeriDon = QLatin1Char('H');
    accept();
}

void TSorguDlg::CancelBtnClick()
{
    reject();
}

// Escape and the window's close button both end up here, as does Vazgeç, so every way of
// cancelling leaves GeriDon at '0'.
void TSorguDlg::reject()
{
    m_sorgu.GeriDon = QLatin1Char('0');
    QDialog::reject();
}

namespace {

// A date edit left by the user with a text that is no date: a beep and the
// focus back, no message. Blanks pass; a window that closes or loses the
// screen takes the focus away without a word.
class TarihDenetimi : public QObject {
public:
    using QObject::QObject;

protected:
    // Only focus losses the user causes are checked: tab, backtab, mouse, shortcut and other.
    // Losses through window activation or popups pass unchecked. The filter always returns false,
    // so the edit still receives its focus-out.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut)
            return false;
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::MouseFocusReason
            && r != Qt::ShortcutFocusReason && r != Qt::OtherFocusReason)
            return false;
        auto* edit = static_cast<QLineEdit*>(o);
        if (DateEditValid(edit))
            return false;
        QApplication::beep();
        // Focus is given back only after the current focus change has finished. The check is
        // repeated at that point, because the window may have closed or become inactive in
        // between.
        QTimer::singleShot(0, edit, [edit] { // unguarded: ui only
            if (edit->isVisible() && edit->window()->isActiveWindow()) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
        });
        return false;
    }
};

} // namespace

// Builds a date edit with a digit mask shaped like 31.12.2024 and '_' as the blank character. The
// check filter is parented to the edit, so it is deleted along with it.
QLineEdit* MakeDateEdit(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setInputMask(QStringLiteral("99.99.9999;_"));
    // Clearing the text after the mask is set makes the edit start blank, with only the separators
    // showing.
    e->setText(QString());
    e->installEventFilter(new TarihDenetimi(e));
    return e;
}

// Gives an empty string for a blank edit and the MaskedDateText of the text otherwise. Only the
// local copy t has its dots removed; the edit's text is untouched.
static QString dateEditText(const QLineEdit* edit)
{
    // A blank mask reads as " .  .    " style text: no limit.
    QString t = edit->text();
    // Example: "__.__.____" shown with blanks becomes spaces once the dots are removed, and trims
    // to empty, so it reads as no date.
    if (t.remove(QLatin1Char('.')).trimmed().isEmpty())
        return {};
    return MaskedDateText(edit->text());
}

// An empty date counts as valid, so optional date fields can be left blank; any other text must
// make a valid TypedDate.
bool DateEditValid(const QLineEdit* edit)
{
    const QString t = dateEditText(edit);
    return t.isEmpty() || TypedDate(t).isValid();
}

// The first picker writes the chosen code into both edits, so a single pick gives a one-code
// range. The second picker sets only the upper edit. An empty code leaves both edits as they are.
void BindRangePickers(QPushButton* first, QPushButton* second, QLineEdit* from, QLineEdit* to,
                      std::function<QString()> picker)
{
    QObject::connect(first, &QPushButton::clicked, from, Guarded([=] {
        const QString code = picker();
        if (code.isEmpty())
            return;
        from->setText(code);
        to->setText(code);
    }));
    QObject::connect(second, &QPushButton::clicked, to, Guarded([=] {
        const QString code = picker();
        if (!code.isEmpty())
            to->setText(code);
    }));
}

// Runs the dialog modally on the unit's own record, then copies that record to the caller whatever
// the outcome; GeriDon tells the caller which button closed it. The dialog is deleted on return.
void RunCriteria(TSorgu& unitRecord, TSorgu& caller, const std::function<TSorguDlg*(TSorgu&)>& make)
{
    std::unique_ptr<TSorguDlg> dlg(make(unitRecord));
    dlg->exec();
    caller = unitRecord;
}

// ---------------------------------------------------------------------------

QString ListQuery::bindValue(const QVariant& v)
{
    // The counter is incremented before use, so the first bind is P1, the next P2, and so on. The
    // value is stored under that name and the placeholder ":P1" is returned for the SQL text.
    const QString name = QStringLiteral("P%1").arg(++m_next);
    m_sql.binds.insert(name, v);
    return QLatin1Char(':') + name;
}

ListQuery& ListQuery::line(const QString& text)
{
    // Once an order line exists it stays last, and new lines go in just before it. Example: with
    // lines [SELECT, WHERE 1=1, ORDER BY X], an added "AND ..." is inserted at index 2.
    if (m_hasOrder)
        m_sql.lines.insert(m_sql.lines.size() - 1, text);
    else
        m_sql.lines.append(text);
    return *this;
}

// Each bound is added only when its text is non-empty, and both bounds are inclusive. Example:
// lower "100" and upper "" add just "AND (KOD>=:P1)".
ListQuery& ListQuery::range(const QString& field, const QString& lower, const QString& upper)
{
    if (!lower.isEmpty())
        line(QStringLiteral("AND (%1>=%2)").arg(field, bindValue(lower)));
    if (!upper.isEmpty())
        line(QStringLiteral("AND (%1<=%2)").arg(field, bindValue(upper)));
    return *this;
}

ListQuery& ListQuery::equals(const QString& field, const QVariant& value)
{
    return line(QStringLiteral("AND (%1=%2)").arg(field, bindValue(value)));
}

// The caller's own bind names go into the binds as given, next to the numbered ones. Blank text
// adds no line, but the values are still stored.
ListQuery& ListQuery::conditions(const QString& andText, const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_sql.binds.insert(it.key(), it.value());
    if (!andText.trimmed().isEmpty())
        line(andText.trimmed());
    return *this;
}

bool ListQuery::dateRange(const QString& field, const QString& fromText, const QString& toText, QString* error)
{
    // Blank text sets no bound and passes. A non-blank text that is not a valid date fills *error,
    // when given, and fails.
    auto parse = [&](const QString& t, QDate* d) {
        if (t.trimmed().isEmpty())
            return true;
        *d = TypedDate(t);
        if (!d->isValid()) {
            if (error)
                *error = QStringLiteral("Geçersiz tarih: %1").arg(t.trimmed());
            return false;
        }
        return true;
    };
    QDate from, to;
    // Both texts are parsed before any line is added, so an invalid date adds nothing to the
    // query.
    if (!parse(fromText, &from) || !parse(toText, &to))
        return false;
    // The lower bound is inclusive from 00:00 of the from date. The upper bound compares strictly
    // against the value GunSonuSiniri gives for the to date.
    if (from.isValid())
        line(QStringLiteral("AND (%1>=%2)").arg(field, bindValue(QDateTime(from, QTime(0, 0)))));
    if (to.isValid())
        line(QStringLiteral("AND (%1<%2)").arg(field, bindValue(GunSonuSiniri(to))));
    return true;
}

ListQuery& ListQuery::hiddenGroups(bool diger01, const QStringList& groups)
{
    // Adds a line only when diger01 is set and groups were given. Rows whose group code is NULL
    // are kept either way.
    if (!diger01 || groups.isEmpty())
        return *this;
    QStringList names;
    // Each group gets its own bind value. Example: groups {"A","B"} after two earlier binds give
    // "NOT IN (:P3,:P4)".
    for (const QString& g : groups)
        names << bindValue(g);
    return line(QStringLiteral("AND ((CARI.CARI_GRP_KOD NOT IN (%1)) OR CARI.CARI_GRP_KOD IS NULL)")
                    .arg(names.join(QLatin1Char(','))));
}

ListQuery& ListQuery::orderBy(const QString& orderLine)
{
    // Replaces an earlier order line, so the query never holds more than one, and it is always the
    // last line.
    if (m_hasOrder)
        m_sql.lines.removeLast();
    m_sql.lines.append(orderLine);
    m_hasOrder = true;
    return *this;
}

// ---------------------------------------------------------------------------

namespace {

// What a header section measured, by everything Qt's header measures it by.
// The font goes by a number of its own (its key is long to hash for every
// section), and a section that shows a whole number (a row's number) by
// that number, its text being the number's.
struct HeaderMeasureKey {
    // The style is compared by pointer identity.
    const QStyle* style = nullptr;
    int font = -1;
    int orientation = 0;
    bool sortIndicator = false;
    // For a numbered section, text stays empty and only number is used, so equality and the hash
    // both rely on the same field.
    bool numbered = false;
    qint64 number = 0;
    QString text;
    bool operator==(const HeaderMeasureKey& o) const
    {
        return style == o.style && font == o.font && orientation == o.orientation &&
               sortIndicator == o.sortIndicator && numbered == o.numbered && number == o.number && text == o.text;
    }
};

// Hashes the number or the text, whichever the key was built with, in agreement with operator==.
size_t qHash(const HeaderMeasureKey& k, size_t seed = 0)
{
    return k.numbered ? qHashMulti(seed, k.style, k.font, k.orientation, k.sortIndicator, k.number)
                      : qHashMulti(seed, k.style, k.font, k.orientation, k.sortIndicator, k.text);
}

// Captions and row numbers of every list measured so far in this program.
QHash<HeaderMeasureKey, QSize>& headerMeasures()
{
    // A single static table shared by every header in the program; it lives until the program
    // ends.
    static QHash<HeaderMeasureKey, QSize> measures;
    return measures;
}

// The number of a header's font: the same for fonts of one key. The fonts met
// last are told apart without making their key (a new grid's headers
// mostly have the font the one before had).
int headerFontNumber(const QFont& font)
{
    // Numbers are handed out in order of first meeting (0, 1, 2 ...). The recent list holds the
    // last eight fonts, compared with QFont's ==.
    static QHash<QString, int> numbers;
    static std::vector<std::pair<QFont, int>> recent;
    for (const auto& [known, number] : recent)
        if (known == font)
            return number;
    // The font's key is built only when the font is not among the recent ones.
    const QString key = font.key();
    auto it = numbers.constFind(key);
    if (it == numbers.cend())
        it = numbers.insert(key, int(numbers.size()));
    const int number = it.value();
    // A ninth distinct font pushes out the oldest recent entry. Its number stays in numbers, so it
    // gets the same number when it comes back.
    if (recent.size() >= 8)
        recent.erase(recent.begin());
    recent.emplace_back(font, number);
    return number;
}

// Row numbers grow as a list is scrolled: the measures are kept up to a bound.
constexpr qsizetype kMaxHeaderMeasures = 8192;

// A header section's measure as every list of the program has measured it:
// `measure` measures it as Qt does, the first time only.
template <class Measure>
QSize keptHeaderMeasure(const QHeaderView* h, int section, Measure&& measure)
{
    const Qt::Orientation o = h->orientation();
    HeaderMeasureKey key;
    key.style = h->style();
    key.font = headerFontNumber(h->font());
    key.orientation = int(o);
    key.sortIndicator = h->isSortIndicatorShown();
    // Int, LongLong and UInt display data is keyed by its number. Every other type, including
    // strings, is keyed by its text form.
    const QVariant shown = h->model()->headerData(section, o, Qt::DisplayRole);
    switch (shown.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        key.numbered = true;
        key.number = shown.toLongLong();
        break;
    default: key.text = shown.toString(); break;
    }
    QHash<HeaderMeasureKey, QSize>& measures = headerMeasures();
    const auto it = measures.constFind(key);
    // On a hit the measure callback is not called at all.
    if (it != measures.cend())
        return *it;
    const QSize size = measure();
    // At 8192 entries the table is emptied first and the new measure then becomes its only entry.
    if (measures.size() >= kMaxHeaderMeasures)
        measures.clear();
    measures.insert(std::move(key), size);
    return size;
}

// A header's own measure of a section (its class's, Qt's for Qt's headers).
struct HeaderMeasure : QHeaderView {
    // sectionSizeFromContents is protected, but a class derived from QHeaderView may take its
    // member pointer and call it on any header. The call is virtual, so a header's own override
    // runs.
    static QSize of(const QHeaderView* h, int section)
    {
        return (h->*(&HeaderMeasure::sectionSizeFromContents))(section);
    }
};

class MeasuredHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    // Falls back to Qt's measure whenever something the key does not hold could change the size:
    // no model, a style sheet, or a section giving its own size hint, font or icon.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QAbstractItemModel* m = model();
        const Qt::Orientation o = orientation();
        // A section that brings its own size, font or icon, or a header a
        // style sheet shapes, is measured as Qt measures it.
        if (!m || testAttribute(Qt::WA_StyleSheet) || m->headerData(logicalIndex, o, Qt::SizeHintRole).isValid() ||
            m->headerData(logicalIndex, o, Qt::FontRole).isValid() ||
            m->headerData(logicalIndex, o, Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        // Polishing first settles the font and style that go into the key, so a measure is not
        // stored under an unpolished font.
        ensurePolished();
        return keptHeaderMeasure(this, logicalIndex,
                                 [&] { return QHeaderView::sectionSizeFromContents(logicalIndex); });
    }
};

// Copies one setting of a header to another where they differ (a setter
// called with the value it holds can still lay the header out again).
template <class Get, class Set>
void copySetting(QHeaderView* to, const QHeaderView* from, Get get, Set set)
{
    // The setter is called only when the values differ, since calling it with an equal value can
    // still lay the header out again.
    if ((to->*get)() != (from->*get)())
        (to->*set)((from->*get)());
}

// A header like `old` that keeps its measures.
QHeaderView* measuredLike(QHeaderView* old, QWidget* parent)
{
    // The new header copies the old one's name, orientation, interaction, default sizes,
    // alignment, stretch, sort-indicator and elide settings.
    auto* h = new MeasuredHeader(old->orientation(), parent);
    h->setObjectName(old->objectName());
    copySetting(h, old, &QHeaderView::sectionsClickable, &QHeaderView::setSectionsClickable);
    copySetting(h, old, &QHeaderView::highlightSections, &QHeaderView::setHighlightSections);
    copySetting(h, old, &QHeaderView::sectionsMovable, &QHeaderView::setSectionsMovable);
    copySetting(h, old, &QHeaderView::defaultSectionSize, &QHeaderView::setDefaultSectionSize);
    copySetting(h, old, &QHeaderView::minimumSectionSize, &QHeaderView::setMinimumSectionSize);
    copySetting(h, old, &QHeaderView::defaultAlignment, &QHeaderView::setDefaultAlignment);
    copySetting(h, old, &QHeaderView::stretchLastSection, &QHeaderView::setStretchLastSection);
    copySetting(h, old, &QHeaderView::cascadingSectionResizes, &QHeaderView::setCascadingSectionResizes);
    copySetting(h, old, &QHeaderView::isSortIndicatorShown, &QHeaderView::setSortIndicatorShown);
    // textElideMode's setter belongs to QAbstractItemView, which headers derive from.
    copySetting(h, old, &QHeaderView::textElideMode, &QAbstractItemView::setTextElideMode);
    if (old->isHidden())
        h->hide();
    return h;
}

} // namespace

// The dynamic_cast checks make a second call on the same grid do nothing.
void KeepHeaderMeasures(QTableView* grid)
{
    if (!dynamic_cast<MeasuredHeader*>(grid->horizontalHeader()))
        grid->setHorizontalHeader(measuredLike(grid->horizontalHeader(), grid));
    if (!dynamic_cast<MeasuredHeader*>(grid->verticalHeader()))
        grid->setVerticalHeader(measuredLike(grid->verticalHeader(), grid));
}

// The query's columns followed by the computed ones, in the list's own
// model: the grid reads the query's cells as they are and gets one model.
class TListeForm::Computed : public BoundQueryModel {
public:
    using BoundQueryModel::BoundQueryModel;
    // Computed column k appears at grid column own() + k, after all of the query's own columns.
    QList<ComputedColumn> columns;
    // The grid whose headers are sized from the measures every list keeps
    // (its captions and row numbers measured once in the program); its
    // headers stay Qt's own.
    QPointer<QTableView> grid;

    // Resetting the model makes views read the new column count and headers again.
    void setColumns(const QList<ComputedColumn>& c)
    {
        beginResetModel();
        columns = c;
        endResetModel();
    }
    int own() const { return BoundQueryModel::columnCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : own() + int(columns.size());
    }
    // The query's own columns keep the base model's indexes. Computed ones are made here, for
    // top-level rows within rowCount only.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        const int o = own();
        if (column < o)
            return BoundQueryModel::index(row, column, parent);
        if (parent.isValid() || row < 0 || row >= rowCount() || column >= o + int(columns.size()))
            return {};
        return createIndex(row, column);
    }
    // A computed value is worked out from the row's record on each call. A double is shown through
    // DisplayText and right-aligned; any other value is shown with toString.
    QVariant data(const QModelIndex& i, int role) const override
    {
        const int o = own();
        if (!i.isValid() || i.column() < o)
            return BoundQueryModel::data(i, role);
        if (i.column() >= o + int(columns.size()) || i.row() >= rowCount())
            return {};
        const QVariant v = columns.at(i.column() - o).value(record(i.row()));
        if (role == Qt::EditRole)
            return v;
        if (role == Qt::DisplayRole)
            return v.typeId() == QMetaType::Double ? DisplayText(v) : v.toString();
        if (role == Qt::TextAlignmentRole && v.typeId() == QMetaType::Double)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // SizeHintRole is answered from the kept measures for both the query's and the computed
    // columns. Computed captions come from the columns list, and sections past the list get
    // nothing.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return keptMeasure(section, o);
        const int own = this->own();
        if (o == Qt::Horizontal && section >= own) {
            if (role == Qt::DisplayRole && section < own + int(columns.size()))
                return columns.at(section - own).caption;
            return {};
        }
        return BoundQueryModel::headerData(section, o, role);
    }
    // A computed column has no field the server could order by.
    void sort(int column, Qt::SortOrder order) override
    {
        if (column < own())
            BoundQueryModel::sort(column, order);
    }

private:
    // A header section's size as the grid's header measures it, kept; none
    // (the header measures it) for another view, a header a style sheet
    // shapes, or while the header measures it the first time.
    QVariant keptMeasure(int section, Qt::Orientation o) const
    {
        // Guards against re-entry. While a header measures a section, Qt's own measuring asks this
        // model for SizeHintRole again; answering nothing for that header lets the real measure
        // run instead of recursing.
        static thread_local const QHeaderView* measuring = nullptr;
        if (!grid)
            return {};
        const QHeaderView* h = o == Qt::Horizontal ? grid->horizontalHeader() : grid->verticalHeader();
        // No kept measure for another view's header, a header on a different model, or one shaped
        // by a style sheet.
        if (!h || h == measuring || h->model() != this || h->testAttribute(Qt::WA_StyleSheet))
            return {};
        h->ensurePolished();
        return keptHeaderMeasure(h, section, [&] {
            const QHeaderView* outer = measuring;
            measuring = h;
            QSize size;
            // The outer header is restored even when measuring throws; otherwise the header would
            // stay marked and never be given kept measures again.
            try {
                size = HeaderMeasure::of(h, section);
            } catch (...) {
                measuring = outer;
                throw;
            }
            measuring = outer;
            return size;
        });
    }
};

// The same list, with no computed columns.
TListeForm::TListeForm(const Db& db, const QString& caption, QWidget* parent) : TListeForm(db, caption, {}, parent) {}

TListeForm::TListeForm(const Db& db, const QString& caption, const QList<ComputedColumn>& computed, QWidget* parent)
    : QDialog(parent), m_db(db)
{
    setWindowTitle(caption);
    resize(1000, 600);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_bar = bar;
    m_sortBox = new QGroupBox(QStringLiteral("Sıralama Değiş"), this);
    m_sortBox->setObjectName(QStringLiteral("RgSiralama"));
    new QHBoxLayout(m_sortBox);
    m_sortGroup = new QButtonGroup(this);
    // The sort order has a row of its own, the commands the row below it, so
    // that a list with many commands still fits a 1366-px screen.
    auto* siralama = new QHBoxLayout;
    siralama->addWidget(m_sortBox);
    siralama->addStretch();
    top->addLayout(siralama);
    bar->addStretch();
    m_commands = new QHBoxLayout;
    bar->addLayout(m_commands);
    BtnExcel = new QPushButton(QStringLiteral("Excel'e Aktar"), this);
    BtnExcel->setObjectName(QStringLiteral("BtnExcel"));
    bar->addWidget(BtnExcel);
    CmbCikti = new QComboBox(this);
    CmbCikti->setObjectName(QStringLiteral("CmbCikti"));
    CmbCikti->addItems(ListOutputNames());
    BtnListe = new QPushButton(QStringLiteral("Liste Dökümü"), this);
    BtnListe->setObjectName(QStringLiteral("BtnListe"));
    bar->addWidget(CmbCikti);
    bar->addWidget(BtnListe);
    top->addLayout(bar);
    LblBaslik = new QLabel(this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    LblBaslik->setAlignment(Qt::AlignCenter);
    QFont baslikYazisi = LblBaslik->font();
    baslikYazisi.setBold(true);
    LblBaslik->setFont(baslikYazisi);
    LblBaslik->hide();
    top->addWidget(LblBaslik);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    // The Computed model is also m_model, the model the rest of the form works through.
    m_computed = new Computed(this);
    m_computed->columns = computed;
    m_computed->grid = Grid;
    m_model = m_computed;
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);
    // Only the ungrouped model reports listOpened from here; while grouped, the group model's own
    // reset emits it.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { // unguarded: ui only
        if (!m_group)
            emit listOpened();
    });
    Grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, Guarded([this](const QPoint& p) {
                QHeaderView* h = Grid->horizontalHeader();
                // The menu belongs to this handler and is deleted once exec returns.
                std::unique_ptr<QMenu> m(headerMenu(h->logicalIndexAt(p)));
                m->exec(h->mapToGlobal(p));
            }));
    top->addWidget(Grid, 1);
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    LblToplam->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(LblToplam);
    // The sort box stays hidden until setQuery gives it orders to show.
    m_sortBox->setVisible(false);
    connect(m_sortGroup, &QButtonGroup::idClicked, this, Guarded(this, &TListeForm::SiralamaClick));
    connect(BtnListe, &QPushButton::clicked, this, Guarded(this, &TListeForm::BtnListeClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TListeForm::BtnExcelClick));
}

void TListeForm::setComputedColumns(const QList<ComputedColumn>& columns)
{
    m_computed->setColumns(columns);
}

void TListeForm::setSortCaption(const QString& caption)
{
    m_sortBox->setTitle(caption);
}

void TListeForm::addCloseButton()
{
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    m_bar->addWidget(BtnKapat);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

void TListeForm::setOrderKeys(const QStringList& fields)
{
    m_model->setOrderKeys(fields);
}

void TListeForm::setCaptions(const QStringList& captions)
{
    m_model->setCaptions(captions);
}

void TListeForm::hideFields(const QStringList& fields)
{
    // A field the model does not have (columnOf below 0) is skipped.
    const auto gizle = [this, fields] {
        for (const QString& f : fields)
            if (const int c = m_model->columnOf(f); c >= 0)
                Grid->setColumnHidden(c, true);
    };
    gizle();
    // Applied again on every listOpened, so the fields are also hidden after each reopen or
    // regrouping.
    connect(this, &TListeForm::listOpened, Grid, gizle); // unguarded: ui only
}

QString TListeForm::orderName() const
{
    // m_order is -1 when setQuery got no valid order, and the result is then empty.
    return m_order >= 0 && m_order < m_orders.size() ? m_orders[m_order].first : QString();
}

QString TListeForm::orderLine() const
{
    return m_order >= 0 && m_order < m_orders.size() ? m_orders[m_order].second : QString();
}

QString TListeForm::BtnExcelClick()
{
    return GridExport(QStringLiteral("E"), Grid, false);
}

void TListeForm::setQuery(const ListQuery& q, const QList<QPair<QString, QString>>& orders, int order)
{
    m_query = q;
    m_orders = orders;
    // The buttons of an earlier query are removed and deleted. Each order then gets a radio button
    // whose id is its index in orders.
    for (QAbstractButton* b : m_sortGroup->buttons()) {
        m_sortGroup->removeButton(b);
        delete b;
    }
    for (int i = 0; i < orders.size(); ++i) {
        auto* rb = new QRadioButton(orders[i].first, m_sortBox);
        m_sortBox->layout()->addWidget(rb);
        m_sortGroup->addButton(rb, i);
        rb->setChecked(i == order);
    }
    // The box is shown only when there are orders and useSortBox was not called before this point.
    m_sortBox->setVisible(!orders.isEmpty() && !m_useSortBox);
    m_order = -1;
    // An out-of-range order leaves m_order at -1 and does not touch the query's order line.
    if (order >= 0 && order < orders.size()) {
        m_query.orderBy(orders[order].second);
        m_order = order;
    }
}

namespace {

// The footer hook is set and read only under this lock, so setFooterReadHook and a running footer
// read never touch it at once.
QMutex& footerHookLock()
{
    static QMutex m;
    return m;
}

std::function<void()>& footerHook()
{
    static std::function<void()>& h = NewProgramHook<std::function<void()>>();
    return h;
}

} // namespace

// Drops any kept or running footer read before the form is destroyed.
TListeForm::~TListeForm()
{
    dropFooterRead();
}

void TListeForm::open()
{
    // Sums of the list as it was show nowhere.
    dropFooterRead();
    LblToplam->clear();
    // The first page shows at once; the grid reads the next ones as it scrolls.
    m_model->setStatement(m_db, m_query.text(), m_query.binds());
    m_model->open();
    readFooter();
}

void TListeForm::setTotalsFooter(const QStringList& fields,
                                 std::function<QString(const BoundQueryModel::Totals&)> text)
{
    m_totalFields = fields;
    m_totalsText = text;
    // The totals read is taken from the model each time footer() is called. readFooter calls it
    // after open, so it uses the statement just set. m_totalFields and m_totalsText also feed
    // groupSummary.
    footer = [this, fields, text = std::move(text)] {
        const BoundQueryModel::TotalsRead read = m_model->totalsRead(fields);
        return FooterRead([read, text](const Db& own) { return text(read.run(own)); });
    };
}

QString TListeForm::footerPendingText()
{
    return QStringLiteral("Toplamlar hesaplanıyor...");
}

void TListeForm::setFooterReadHook(std::function<void()> hook)
{
    QMutexLocker l(&footerHookLock());
    footerHook() = std::move(hook);
}

void TListeForm::readFooter()
{
    m_footerDropped = false;
    // With no footer set, the label is hidden and nothing is read.
    LblToplam->setVisible(bool(footer));
    if (!footer)
        return;
    FooterRead read = footer();
    // Without a valid database the read runs at once, in this call, on m_db.
    if (!m_db.isValid()) {
        LblToplam->setText(read(m_db));
        return;
    }
    LblToplam->setText(footerPendingText());
    m_keptFooterRead = std::move(read);
    // A hidden form waits for its grid's first paint before it starts reading, so the rows appear
    // before the totals are worked out.
    if (isVisible())
        startKeptFooterRead();
    else
        Grid->viewport()->installEventFilter(this);
}

bool TListeForm::eventFilter(QObject* watched, QEvent* e)
{
    // The start is queued so it runs after this paint and the events pending at that moment.
    // Several paints may queue several starts, but only the first finds a kept read.
    if (e->type() == QEvent::Paint && watched == Grid->viewport() && m_keptFooterRead) {
        // After this paint, once the window's events of the moment are done.
        QMetaObject::invokeMethod(this, [this] { Guard([this] { startKeptFooterRead(); }); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, e);
}

void TListeForm::startKeptFooterRead()
{
    if (!m_keptFooterRead)
        return;
    // The kept read is moved out and then set to null explicitly, since a moved-from std::function
    // has no guaranteed state. This lets the checks elsewhere see that nothing is pending.
    Grid->viewport()->removeEventFilter(this);
    FooterRead read = std::move(m_keptFooterRead);
    m_keptFooterRead = nullptr;
    // A single reader is made per form and reused. When its read fails, the label is cleared.
    if (!m_footerRead) {
        m_footerRead = new TArkaOkuma(this);
        m_footerRead->hataOnce = [this] { LblToplam->clear(); };
    }
    m_footerRead->baslat(
        m_db,
        [read = std::move(read)](const Db& own) {
            // The hook is copied under the lock and called outside it, before each read, so the
            // lock is not held while the hook or the read runs.
            std::function<void()> hook;
            {
                QMutexLocker l(&footerHookLock());
                hook = footerHook();
            }
            if (hook)
                hook();
            return read(own);
        },
        [this](const QString& text) { LblToplam->setText(text); });
}

void TListeForm::dropFooterRead()
{
    m_keptFooterRead = nullptr;
    if (m_footerRead)
        m_footerRead->birak();
}

// Starts a kept read even if the form was never shown, then waits for the reader.
void TListeForm::waitForFooter()
{
    startKeptFooterRead();
    if (m_footerRead)
        m_footerRead->bekle();
}

void TListeForm::done(int result)
{
    // A read that is pending or running when the form closes is dropped and remembered, so
    // showEvent can read the totals again.
    if (m_keptFooterRead || (m_footerRead && m_footerRead->calisiyor())) {
        dropFooterRead();
        m_footerDropped = true;
    }
    QDialog::done(result);
}

void TListeForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Shown again after a close that dropped its sums: read them again.
    if (m_footerDropped && m_model->isOpen())
        Guard([this] { readFooter(); });
}

int TListeForm::rowCount() const
{
    return m_model->rowCount();
}

int TListeForm::currentRow() const
{
    // With grouping, the grid's rows include group headings, and kaynakSatiri maps a grid row back
    // to the query's row. Without a current index the result is -1.
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return -1;
    return m_group ? m_group->kaynakSatiri(i.row()) : i.row();
}

void TListeForm::setCurrentRow(int row, int column)
{
    // Maps a query row to its grid row; a result outside the grid's rows changes nothing.
    const int r = m_group ? m_group->satirOf(row) : row;
    if (r >= 0 && r < Grid->model()->rowCount())
        Grid->setCurrentIndex(Grid->model()->index(r, column));
}

int TListeForm::groupColumn() const
{
    return m_group ? m_group->grupKolonu() : -1;
}

QMenu* TListeForm::headerMenu(int section)
{
    // The caller owns the returned menu.
    auto* m = new QMenu(this);
    // A list that lays its grid out its own way (under headings of its own) keeps it.
    const bool kendi = Grid->model() == m_model || (m_group && Grid->model() == m_group);
    // Columns the grid computes beside the statement's are no order of the database.
    if (kendi && section >= 0 && section < m_model->record().count()) {
        QAction* grupla = m->addAction(QStringLiteral("Bu Kolona Göre Grupla"));
        grupla->setObjectName(QStringLiteral("Grupla"));
        connect(grupla, &QAction::triggered, this, Guarded([this, section] { groupBy(section); }));
    }
    QAction* kaldir = m->addAction(QStringLiteral("Gruplamayı Kaldır"));
    kaldir->setObjectName(QStringLiteral("GruplamayiKaldir"));
    kaldir->setEnabled(m_group != nullptr);
    connect(kaldir, &QAction::triggered, this, Guarded([this] { groupBy(-1); }));
    return m;
}

void TListeForm::groupBy(int column)
{
    // A computed column's index is ignored, and -1 removes grouping.
    if (column >= m_model->record().count())
        return;
    TGrupluModel* eski = m_group;
    m_group = nullptr;
    // Spans and sorting set up for the earlier layout are cleared before the model changes.
    Grid->clearSpans();
    SiralamayiBirak(Grid);
    if (column >= 0) {
        const QString alan = m_model->fieldName(column);
        m_group = new TGrupluModel(m_model, column, [this, alan](const QVariant& v) { return groupSummary(alan, v); },
                                   this);
        BaslikSatirlariniYay(Grid, m_group);
        connect(m_group, &QAbstractItemModel::modelReset, this, [this] { emit listOpened(); }); // unguarded: ui only
        // The server sorts by the group column, so equal values arrive next to each other.
        m_model->setSort(column);
        setGridModel(m_group);
    } else {
        m_model->setSort(-1);
        setGridModel(m_model);
    }
    // The old group model is deleted only after the grid has switched to the new one, so the grid
    // never holds a deleted model.
    delete eski;
    // The header's sort indicator is shown only when the list is ungrouped.
    Grid->horizontalHeader()->setSortIndicatorShown(column < 0);
    open();
}

void TListeForm::setGridModel(QAbstractItemModel* m)
{
    // setModel makes a new selection model. The old one is kept, moved to the new model and set
    // back, and the new one is deleted, so connections made to the grid's selection model survive
    // a model change.
    QItemSelectionModel* secim = Grid->selectionModel();
    Grid->setModel(m);
    QItemSelectionModel* yeni = Grid->selectionModel();
    if (yeni == secim)
        return;
    secim->setModel(m);
    Grid->setSelectionModel(secim);
    delete yeni;
}

QString TListeForm::groupSummary(const QString& field, const QVariant& value) const
{
    try {
        // With no totals text set, only the count shows. Example: 1234 rows read as "Kayıt Sayısı:
        // 1,234" through the ",0" money format.
        const BoundQueryModel::Totals t = GrupToplamlari(m_db, m_query.sql(), field, value, m_totalFields);
        return m_totalsText ? m_totalsText(t)
                            : QStringLiteral("Kayıt Sayısı: %1").arg(FormatMoney(double(t.count), QStringLiteral(",0")));
    } catch (const std::exception&) {
        // A heading is drawn while the grid paints: a summary that cannot be read is left out.
        return {};
    }
}

void TListeForm::SiralamaClick(int index)
{
    // An index out of range is ignored, such as -1 when the sort dialog closes with nothing
    // checked.
    if (index < 0 || index >= m_orders.size())
        return;
    m_query.orderBy(m_orders[index].second);
    m_order = index;
    SiralamayiBirak(Grid);
    // The radio button is checked here as well, because this also runs from the sort dialog and
    // not just from the radio buttons.
    if (QAbstractButton* b = m_sortGroup->button(index))
        b->setChecked(true);
    open();
    // The heading follows the chosen order, for example "Tarih Sıralı Liste".
    if (m_sortHeading)
        LblBaslik->setText(m_orders[index].first + QStringLiteral(" Sıralı Liste"));
}

void TListeForm::useSortBox()
{
    m_useSortBox = true;
    m_sortBox->hide();
    // The button is created only once, however often this is called, and goes first among the
    // commands.
    if (!BtnSiralama) {
        BtnSiralama = new QPushButton(QStringLiteral("Sıralama Değiş"), this);
        BtnSiralama->setObjectName(QStringLiteral("BtnSiralama"));
        m_commands->insertWidget(0, BtnSiralama);
        connect(BtnSiralama, &QPushButton::clicked, this, Guarded(this, &TListeForm::BtnSiralamaClick));
    }
}

void TListeForm::showSortHeading(const QString& initial)
{
    m_sortHeading = true;
    LblBaslik->setText(initial);
    LblBaslik->show();
}

void TListeForm::addGridPrint()
{
    // A second call adds nothing.
    if (BtnYeniDokum)
        return;
    BtnYeniDokum = new QPushButton(QStringLiteral("Yeni Döküm"), this);
    BtnYeniDokum->setObjectName(QStringLiteral("BtnYeniDokum"));
    m_commands->addWidget(BtnYeniDokum);
    connect(BtnYeniDokum, &QPushButton::clicked, this, Guarded(this, &TListeForm::BtnYeniDokumClick));
}

void TListeForm::BtnSiralamaClick()
{
    QStringList items;
    for (const auto& o : std::as_const(m_orders))
        items << o.first;
    TSiralamaDlg dlg(items, m_order, this);
    if (dlg.exec() == QDialog::Accepted)
        SiralamaClick(dlg.secim());
}

void TListeForm::BtnYeniDokumClick()
{
    // The heading is added to the print title only while it is shown and not empty.
    IzgaraOnizle(Grid, LblBaslik->isVisible() && !LblBaslik->text().isEmpty()
                           ? windowTitle() + QStringLiteral(" - ") + LblBaslik->text()
                           : windowTitle(),
                 objectName());
}

// Button ids are the items' indexes. A current index out of range leaves no button checked.
QButtonGroup* SecenekDugmeleri(QGroupBox* box, const QStringList& items, int current)
{
    auto* lay = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(items.at(i), box);
        lay->addWidget(rb);
        group->addButton(rb, i);
        rb->setChecked(i == current);
    }
    return group;
}

TSiralamaDlg::TSiralamaDlg(const QStringList& items, int current, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSiralama"));
    setWindowTitle(QStringLiteral("SIRALAMA DEĞİŞTİR"));
    auto* lay = new QVBoxLayout(this);
    auto* kutu = new QGroupBox(QStringLiteral("Sıralama Kriteri"), this);
    kutu->setObjectName(QStringLiteral("RgSiralamaKriteri"));
    m_group = SecenekDugmeleri(kutu, items, current);
    lay->addWidget(kutu);
    auto* alt = new QHBoxLayout;
    BtnTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    alt->addWidget(BtnTamam);
    alt->addWidget(BtnVazgec);
    lay->addLayout(alt);
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

int TSiralamaDlg::secim() const
{
    // -1 when no button is checked.
    return m_group->checkedId();
}

QString TListeForm::BtnListeClick()
{
    // Without a report builder there is nothing to print, and the result is empty.
    if (!reportBuilder)
        return {};
    // When the flag is set and Excel is chosen, the grid is exported first and the report output
    // follows it.
    if (excelGridFirst && CmbCikti->currentText() == OutputExcel)
        BtnExcelClick();
    return ReportOutputAhead(this, m_db, reportBuilder(), pageSetupKey, CmbCikti->currentText());
}

QString ReportOutputAhead(QWidget* parent, const Db& db, Report r, const QString& pageSetupKey, const QString& output)
{
    // "İptal" shows nothing.
    if (ReadsRowsAhead(r) && db.isValid() && output != OutputPageSetupOnly) {
        const bool bitti = IlerlemeyleCalistir(parent, QStringLiteral("Rapor hazırlanıyor..."), db.profile(),
                                               [&r](const Db& own, IsIzleyici& iz) {
                                                   // Each report of rows read updates the progress with
                                                   // the count so far, then checks for cancellation.
                                                   ReadRowsAhead(r, own, [&iz](int satir) {
                                                       iz.ilerleme(satir, 0,
                                                                   QStringLiteral("%L1 satır okundu.").arg(satir));
                                                       iz.iptalDenetle();
                                                   });
                                               });
        // A cancelled read shows the cancelled message and produces no output at all.
        if (!bitti) {
            ShowInfo(IptalEdildiMetni());
            return {};
        }
    }
    return RaporCikti(db, r, pageSetupKey, output);
}

int RunList(TListeForm& form, const QString& emptyMessage)
{
    {
        // The wait cursor lasts only while the list opens, not while the dialog is shown.
        WaitCursor wait;
        form.open();
    }
    // The count is taken right after open. Since the grid reads further rows as it scrolls, it can
    // be only the rows read so far.
    const int n = form.rowCount();
    // An empty list shows the given message, the dialog is never shown, and the result is 0.
    if (n < 1) {
        Messages().show(MsgIcon::Information, emptyMessage, MsgOk, MsgOk, {});
        return 0;
    }
    form.exec();
    return n;
}

} // namespace tornaly::report
