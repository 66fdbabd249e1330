/*
 * Supplies the rows reports walk through and the helpers that build a layout. Each source fills a
 * Record whose shared FieldSet maps names, without regard to case, to positions in its values; a
 * source is opened and then read with next until it returns false. Query sources run their
 * statement on every open. ReadRowsAhead instead reads a query's rows into memory on a given
 * connection, and reads ahead each marked sub-detail's rows for every master row. GroupedRows
 * shares one statement among all master rows through a GroupedState, and the rest finds bands and
 * elements by name, builds elements and formats values.
 */
#include "report/ReportModel.h"
#include "report/RowsAhead.h"

#include "money/Money.h"
#include "settings/GridLayout.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <cmath>

namespace tornaly::report {

FieldSet::FieldSet(const QStringList& names) : m_names(names)
{
    // Keys are upper-cased; if two names differ only in case, the later one's index replaces the
    // earlier, so "Ad" and "AD" both resolve to the second.
    for (int i = 0; i < names.size(); ++i)
        m_index.insert(names[i].toUpper(), i);
}

int FieldSet::indexOf(const QString& name) const
{
    return m_index.value(name.toUpper(), -1);
}

QVariant Record::value(const QString& field) const
{
    // A record never filled by a source has no field set and gives a null value for every field.
    if (!fields)
        return {};
    const int i = fields->indexOf(field);
    return i < 0 || i >= values.size() ? QVariant() : values[i];
}

namespace {

class QueryReportSource : public ReportSource {
public:
    QueryReportSource(Db db, QString statement, QVariantMap binds)
        : m_db(std::move(db)), m_statement(std::move(statement)), m_binds(std::move(binds))
    {
    }
    void open() override
    {
        // Every open runs the statement again, so each rendering sees the database as it is then;
        // the field set is rebuilt from the result's columns.
        m_query = std::make_unique<Query>(m_db, m_statement);
        m_query->bindAll(m_binds).exec();
        const QSqlRecord rec = m_query->record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        m_fields = std::make_shared<FieldSet>(names);
    }
    bool next(Record& out) override
    {
        // Before the first open there is no query, so reading ends at once.
        if (!m_query || !m_query->next())
            return false;
        out.fields = m_fields;
        const int n = int(m_fields->names().size());
        out.values.resize(n);
        for (int i = 0; i < n; ++i) {
            // The database layer gives dates and times as such on both backends.
            out.values[i] = m_query->value(i);
        }
        return true;
    }

    // The statement's rows, read on `on`.
    SourcePtr readAll(const Db& on, const std::function<void(int)>& step) const
    {
        // Runs the statement on the connection given, not the source's own, and keeps every row in
        // memory in a records source.
        Query q(on, m_statement);
        q.bindAll(m_binds).exec();
        const QSqlRecord rec = q.record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        QVector<QVector<QVariant>> rows;
        while (q.next()) {
            QVector<QVariant> row(names.size());
            for (int i = 0; i < names.size(); ++i)
                row[i] = q.value(i);
            rows.append(std::move(row));
            // Progress is reported every 1000 rows and once more with the final count, so 2500
            // rows report 1000, 2000 and 2500.
            if (step && rows.size() % 1000 == 0)
                step(int(rows.size()));
        }
        if (step)
            step(int(rows.size()));
        return RecordsSource(names, std::move(rows));
    }

private:
    Db m_db;
    QString m_statement;
    QVariantMap m_binds;
    std::unique_ptr<Query> m_query;
    std::shared_ptr<const FieldSet> m_fields;
};

class ModelReportSource : public ReportSource {
public:
    explicit ModelReportSource(const QAbstractItemModel* model) : m_model(model) {}
    void open() override
    {
        // Names come from the header's field-name role, falling back to the displayed header text
        // for models that do not set it; each open restarts at row 0.
        QStringList names;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            QString n = m_model->headerData(c, Qt::Horizontal, FieldNameRole).toString();
            if (n.isEmpty())
                n = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            names << n;
        }
        m_fields = std::make_shared<FieldSet>(names);
        m_row = 0;
    }
    bool next(Record& out) override
    {
        // A model that loads lazily is asked for more until it holds the wanted row or has nothing
        // left, so rows beyond its first batch are still printed.
        while (m_row >= m_model->rowCount() && m_model->canFetchMore({}))
            const_cast<QAbstractItemModel*>(m_model)->fetchMore({});
        if (m_row >= m_model->rowCount())
            return false;
        out.fields = m_fields;
        const int n = int(m_fields->names().size());
        out.values.resize(n);
        for (int c = 0; c < n; ++c)
            out.values[c] = m_model->data(m_model->index(m_row, c), Qt::EditRole);
        ++m_row;
        return true;
    }

private:
    const QAbstractItemModel* m_model;
    std::shared_ptr<const FieldSet> m_fields;
    int m_row = 0;
};

class RecordsReportSource : public ReportSource {
public:
    RecordsReportSource(const QStringList& fields, QVector<QVector<QVariant>> rows)
        : m_fields(std::make_shared<FieldSet>(fields)), m_rows(std::move(rows))
    {
    }
    // Only the position resets; the rows stay, so the same source can be rendered again and again.
    void open() override { m_row = 0; }
    int size() const { return int(m_rows.size()); }
    bool next(Record& out) override
    {
        if (m_row >= m_rows.size())
            return false;
        out.fields = m_fields;
        out.values = m_rows[m_row++];
        return true;
    }

private:
    std::shared_ptr<const FieldSet> m_fields;
    QVector<QVector<QVariant>> m_rows;
    qsizetype m_row = 0;
};

// What GroupedRows' sources share: the statement's rows by key, read once.
struct GroupedState {
    Db db;
    QString statement;
    QVariantMap binds;
    QStringList fields;
    QString rowKey;
    std::function<QString(const QVariant&)> key;
    QHash<QString, QVector<QVector<QVariant>>> rows;
    bool read = false;
    int count = 0;

    // Kept only once the whole statement is read: a read that fails part
    // way leaves nothing, and the next open reads it afresh.
    void readOn(const Db& on)
    {
        // A second call, from another master row's source or from reading ahead, returns at once,
        // so the statement runs only once per state.
        if (read)
            return;
        QHash<QString, QVector<QVector<QVariant>>> got;
        int n = 0;
        Query q(on, statement);
        q.bindAll(binds).exec();
        while (q.next()) {
            QVector<QVariant> row;
            row.reserve(fields.size());
            for (const QString& f : fields)
                row << q.value(f);
            // Columns are fetched by name in the order of `fields`, so a row's values line up with
            // the field set RecordsSource builds from the same list.
            got[key(q.value(rowKey))].append(std::move(row));
            ++n;
        }
        rows = std::move(got);
        count = n;
        read = true;
    }
};

class GroupedRowsSource : public ReportSource {
public:
    GroupedRowsSource(std::shared_ptr<GroupedState> state, QString key) : m_state(std::move(state)), m_key(std::move(key)) {}
    void open() override
    {
        // Opens on the state's own connection; when the rows were already read ahead on another
        // connection, this returns at once.
        m_state->readOn(m_state->db);
        // A master key with no rows gets an empty in-memory source, so the sub-detail prints
        // nothing for it.
        m_rows = RecordsSource(m_state->fields, m_state->rows.value(m_key));
        m_rows->open();
    }
    bool next(Record& out) override { return m_rows && m_rows->next(out); }
    GroupedState& state() const { return *m_state; }

private:
    std::shared_ptr<GroupedState> m_state;
    QString m_key;
    SourcePtr m_rows;
};

// Reads ahead the rows a sub-detail's sources give for each master row and
// hands them back by master row (in the master's order, so a lookup is one
// step; rows alike get alike sources).
std::function<SourcePtr(const Record&)> readSubDetailAhead(const SubDetail& s, const QVector<QVector<QVariant>>& masters,
                                                          const std::shared_ptr<const FieldSet>& fields, const Db& own,
                                                          const std::function<void(int)>& step)
{
    struct Read {
        QVector<QVector<QVariant>> masters;
        QVector<SourcePtr> sources;
        qsizetype next = 0;
    };
    auto read = std::make_shared<Read>();
    read->masters = masters;
    int rows = 0;
    for (qsizetype i = 0; i < masters.size(); ++i) {
        Record m{fields, masters[i]};
        SourcePtr src = s.source(m);
        // A query source is read into memory on `own` at once; a grouped source keeps its type,
        // but its shared statement is read now, and its later opens reuse that read.
        if (const auto* q = dynamic_cast<const QueryReportSource*>(src.get())) {
            src = q->readAll(own, {});
        } else if (auto* g = dynamic_cast<GroupedRowsSource*>(src.get())) {
            // Counted only for the first master row that reaches this state, since all its sources
            // share the one read.
            if (!g->state().read) {
                g->state().readOn(own);
                rows += g->state().count;
            }
        }
        // Rows in memory, whether given so or just read from a query, add their size to the
        // progress count.
        if (auto* r = dynamic_cast<RecordsReportSource*>(src.get()))
            rows += r->size();
        read->sources.append(std::move(src));
        if (step && (i + 1) % 100 == 0)
            step(rows);
    }
    if (step)
        step(rows);
    return [read, maker = s.source](const Record& master) {
        const qsizetype n = read->masters.size();
        for (qsizetype k = 0; k < n; ++k) {
            // The search starts after the last match and wraps round, so masters asked for in
            // order match on the first comparison; with three masters and next at 1, a request
            // equal to master 0 checks 1, 2, then 0, and next becomes 1.
            const qsizetype i = (read->next + k) % n;
            // Rows compare by their values, so equal master rows get whichever of their sources
            // the search meets first; a row not found falls back to the old maker.
            if (read->masters[i] == master.values) {
                read->next = (i + 1) % n;
                return read->sources[i];
            }
        }
        return maker(master);
    };
}

} // namespace

std::function<SourcePtr(const Record& master)> GroupedRows(const Db& db, const QString& statement, const QVariantMap& binds,
                                                           const QStringList& fields, const QString& rowKey,
                                                           const QString& masterKey,
                                                           std::function<QString(const QVariant&)> key)
{
    auto state = std::make_shared<GroupedState>();
    state->db = db;
    state->statement = statement;
    state->binds = binds;
    state->fields = fields;
    state->rowKey = rowKey;
    state->key = key;
    // Every master row gets a new source on the same shared state; the master's key column goes
    // through the same `key` function as the rows' key, so both sides compare as text.
    return [state, masterKey, key](const Record& master) -> SourcePtr {
        return std::make_shared<GroupedRowsSource>(state, key(master.value(masterKey)));
    };
}

SourcePtr QuerySource(const Db& db, const QString& statement, const QVariantMap& binds)
{
    return std::make_shared<QueryReportSource>(db, statement, binds);
}

bool ReadsRowsAhead(const Report& report)
{
    // Only a query source can be read ahead; models and rows in memory are left as they are.
    return dynamic_cast<const QueryReportSource*>(report.source.get()) != nullptr;
}

bool ReadRowsAhead(Report& report, const Db& own, const std::function<void(int)>& step)
{
    const auto* q = dynamic_cast<const QueryReportSource*>(report.source.get());
    if (!q)
        return false;
    // The master rows are read on `own` and the report's source becomes their in-memory copy, so
    // rendering no longer runs the statement.
    report.source = q->readAll(own, step);
    // The master rows as laying out walks them, for the sub-details' sources.
    QVector<QVector<QVariant>> masters;
    std::shared_ptr<const FieldSet> fields;
    bool any = false;
    // The master rows are walked only when some sub-detail is marked for reading ahead and has a
    // maker.
    for (const SubDetail& s : report.subDetails)
        any = any || (s.readAhead && s.source);
    if (any) {
        report.source->open();
        Record r;
        while (report.source->next(r)) {
            fields = r.fields;
            masters.append(r.values);
        }
    }
    // With no master rows there is nothing to read ahead, and each sub-detail keeps its own maker.
    for (SubDetail& s : report.subDetails)
        if (s.readAhead && s.source && !masters.isEmpty())
            s.source = readSubDetailAhead(s, masters, fields, own, step);
    return true;
}

SourcePtr ModelSource(const QAbstractItemModel* model)
{
    return std::make_shared<ModelReportSource>(model);
}

SourcePtr RecordsSource(const QStringList& fields, QVector<QVector<QVariant>> rows)
{
    return std::make_shared<RecordsReportSource>(fields, std::move(rows));
}

QString BandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return QStringLiteral("Title");
    case BandKind::PageHeader: return QStringLiteral("PageHeader");
    case BandKind::ColumnHeader: return QStringLiteral("ColumnHeader");
    case BandKind::GroupHeader: return QStringLiteral("GroupHeader");
    case BandKind::GroupFooter: return QStringLiteral("GroupFooter");
    case BandKind::Detail: return QStringLiteral("Detail");
    case BandKind::SubDetail: return QStringLiteral("SubDetail");
    case BandKind::Summary: return QStringLiteral("Summary");
    case BandKind::PageFooter: return QStringLiteral("PageFooter");
    }
    return {};
}

QString BandCaption(const QString& bandName)
{
    static const QHash<QString, QString> adlar{{QStringLiteral("Title"), QStringLiteral("Başlık")},
                                              {QStringLiteral("PageHeader"), QStringLiteral("Sayfa Üstü")},
                                              {QStringLiteral("ColumnHeader"), QStringLiteral("Kolon Başlıkları")},
                                              {QStringLiteral("Detail"), QStringLiteral("Detay")},
                                              {QStringLiteral("Summary"), QStringLiteral("Özet")},
                                              {QStringLiteral("PageFooter"), QStringLiteral("Sayfa Altı")}};
    // Names without a caption here, including the group and sub-detail band kinds, come back
    // unchanged.
    return adlar.value(bandName, bandName);
}

Element* Band::element(const QString& n)
{
    for (Element& e : elements)
        if (e.name == n)
            return &e;
    return nullptr;
}

Band* Report::band(const QString& n)
{
    // Fixed bands are searched first, then groups, then sub-details; with duplicate names the
    // first one found wins.
    for (Band* b : {&titleBand, &pageHeader, &columnHeader, &detail, &summary, &pageFooter})
        if (b->name == n)
            return b;
    for (Group& g : groups) {
        if (g.header.name == n)
            return &g.header;
        if (g.footer.name == n)
            return &g.footer;
    }
    for (SubDetail& s : subDetails)
        for (Band* b : {&s.header, &s.detail, &s.footer})
            if (b->name == n)
                return b;
    return nullptr;
}

Element* Report::element(const QString& n)
{
    QList<Band*> all{&titleBand, &pageHeader, &columnHeader, &detail, &summary, &pageFooter};
    for (Group& g : groups)
        all << &g.header << &g.footer;
    for (SubDetail& s : subDetails)
        all << &s.header << &s.detail << &s.footer;
    for (Band* b : all)
        if (Element* e = b->element(n))
            return e;
    return nullptr;
}

bool Report::setBandVisible(const QString& n, bool visible)
{
    Band* b = band(n);
    if (b)
        b->visible = visible;
    return b;
}

bool Report::setElementVisible(const QString& n, bool visible)
{
    bool found = false;
    QList<Band*> all{&titleBand, &pageHeader, &columnHeader, &detail, &summary, &pageFooter};
    for (Group& g : groups)
        all << &g.header << &g.footer;
    for (SubDetail& s : subDetails)
        all << &s.header << &s.detail << &s.footer;
    // A column has one element per band under the same name: switch them all.
    for (Band* b : all)
        for (Element& e : b->elements)
            if (e.name == n) {
                e.visible = visible;
                found = true;
            }
    return found;
}

QVariant RenderContext::value(const QString& field) const
{
    // The current row wins; a field it lacks is taken from the master row, so a sub-detail line
    // can print its master's columns, and a field neither has gives a null value.
    if (m_record && m_record->has(field))
        return m_record->value(field);
    if (m_master)
        return m_master->value(field);
    return {};
}

double RenderContext::total(const QString& aggregate) const
{
    return m_total ? m_total(aggregate) : 0.0;
}

// ---------------------------------------------------------------------------

static Element make(ElementKind kind, double x, double y, double w, double h)
{
    Element e;
    e.kind = kind;
    e.rect = QRectF(x, y, w, h);
    return e;
}

Element Label(double x, double y, double w, double h, const QString& text, Qt::Alignment align)
{
    Element e = make(ElementKind::Label, x, y, w, h);
    e.text = text;
    e.align = align;
    return e;
}

Element Field(double x, double y, double w, double h, const QString& field, const QString& format,
              Qt::Alignment align)
{
    Element e = make(ElementKind::Field, x, y, w, h);
    e.field = field;
    // The element is named after its field, so setElementVisible with a field name switches that
    // column in every band.
    e.name = field;
    e.format = format;
    e.align = align;
    return e;
}

Element Expr(double x, double y, double w, double h, std::function<QVariant(const RenderContext&)> fn,
             const QString& format, Qt::Alignment align)
{
    Element e = make(ElementKind::Expression, x, y, w, h);
    e.expr = std::move(fn);
    e.format = format;
    e.align = align;
    return e;
}

Element Memo(double x, double y, double w, double h, const QString& text, bool stretch)
{
    Element e = make(ElementKind::Memo, x, y, w, h);
    e.text = text;
    e.wordWrap = true;
    e.stretch = stretch;
    e.align = Qt::AlignLeft | Qt::AlignTop;
    return e;
}

Element HLine(double x, double y, double w, double pen)
{
    Element e = make(ElementKind::Line, x, y, w, 0);
    e.penWidth = pen;
    return e;
}

Element VLine(double x, double y, double h, double pen)
{
    Element e = make(ElementKind::Line, x, y, 0, h);
    e.penWidth = pen;
    return e;
}

Element Box(double x, double y, double w, double h, double pen)
{
    Element e = make(ElementKind::Box, x, y, w, h);
    e.penWidth = pen;
    return e;
}

Element Picture(double x, double y, double w, double h, const QImage& image)
{
    Element e = make(ElementKind::Image, x, y, w, h);
    e.image = image;
    return e;
}

Element BarcodeEl(double x, double y, double w, double h, const QString& fieldOrText, bool isField, int symbology)
{
    Element e = make(ElementKind::Barcode, x, y, w, h);
    (isField ? e.field : e.text) = fieldOrText;
    e.barcodeSymbology = symbology;
    return e;
}

Element ChartEl(double x, double y, double w, double h, const ChartSpec& chart)
{
    Element e = make(ElementKind::Chart, x, y, w, h);
    e.chart = chart;
    return e;
}

Element PageNo(double x, double y, double w, double h, const QString& text, Qt::Alignment align)
{
    Element e = make(ElementKind::PageNumber, x, y, w, h);
    e.text = text;
    e.align = align;
    return e;
}

Element PrintDateEl(double x, double y, double w, double h, const QString& text, Qt::Alignment align)
{
    Element e = make(ElementKind::PrintDate, x, y, w, h);
    e.text = text;
    e.align = align;
    return e;
}

Element RowNo(double x, double y, double w, double h, bool inGroup)
{
    Element e = make(ElementKind::RowNumber, x, y, w, h);
    e.align = Qt::AlignRight | Qt::AlignVCenter;
    e.text = inGroup ? QStringLiteral("group") : QString();
    return e;
}

Element TotalEl(double x, double y, double w, double h, const QString& aggregate, const QString& format,
                Qt::Alignment align)
{
    Element e = make(ElementKind::Total, x, y, w, h);
    e.field = aggregate;
    e.name = aggregate;
    e.format = format;
    e.align = align;
    return e;
}

Element Named(Element e, const QString& name)
{
    e.name = name;
    return e;
}

Element Bold(Element e)
{
    e.font.bold = true;
    return e;
}

Element Sized(Element e, double pointSize)
{
    e.font.pointSize = pointSize;
    return e;
}

QString FormatValue(const QVariant& value, const QString& format)
{
    // Invalid and null values print as nothing, whatever the format.
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QDate) {
        return value.toDate().toString(format.isEmpty() ? QStringLiteral("dd.MM.yyyy") : format);
    }
    if (type == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (format.isEmpty())
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                            : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        return dt.toString(format);
    }
    const bool numeric = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int
        || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
    const bool numberFormat = !format.isEmpty()
        && (format[0] == QLatin1Char(',') || format[0] == QLatin1Char('#') || format[0] == QLatin1Char('0'));
    // Formats starting with ',', '#' or '0' are number formats; others, such as a date format on a
    // number, fall through to the plain cases below.
    if (numberFormat) {
        bool ok = numeric;
        double d = value.toDouble(&ok);
        // A value that does not convert to a number, such as the text "abc" under ",0.00", prints
        // as its own text.
        if (!ok)
            return value.toString();
        if (format == QLatin1String("#"))
            return FormatMoney(d, QStringLiteral("0"));
        // "#,0.00;-#,0.00": the negative section only repeats the sign FormatMoney gives.
        return FormatMoney(d, format.section(QLatin1Char(';'), 0, 0));
    }
    if (numeric && (type == QMetaType::Double || type == QMetaType::Float)) {
        const double d = value.toDouble();
        // Whole doubles print without a decimal part, 3.0 as "3"; the 1e15 bound keeps the cast to
        // qint64 within range.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        // Other doubles use Turkish separators with up to 15 significant digits, so 2.5 prints as
        // "2,5".
        return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, 'g', 15);
    }
    return value.toString();
}

QString BalanceText(double creditMinusDebit, const QString& format)
{
    // Rounding first makes a remainder such as 0.004 print as zero rather than as a tiny credit.
    const double r = RoundDecimal(creditMinusDebit, 2, DecimalRounding::HalfAwayFromZero);
    if (r == 0.0)
        return QStringLiteral("---   ");
    // The sign only picks the letter: 12.5 gives the amount 12.5 with " (A)", and -12.5 the same
    // amount with " (B)".
    return FormatMoney(std::fabs(r), format) + (r > 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)"));
}

} // namespace tornaly::report
