/*
 * Loads and saves report designs as JSON and compiles the small expression language used by
 * expression elements. CompileExpression runs a recursive-descent parser that turns text into a
 * closure over RenderContext and can also collect the field names the text refers to.
 * SaveReportTemplate writes a Report's page, fonts, bands, groups, sub-details and plain
 * aggregates under a format tag and a version. LoadReportTemplateText reverses that: it checks the
 * tag and version, compiles expressions again, and binds the master and each sub-detail to
 * pipelines found by name in a PipelineSet. UnknownTemplateFields and AddPipelineBands check a
 * report against that same PipelineSet and extend it.
 */
#include "report/ReportTemplate.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace tornaly::report {

const Pipeline* PipelineSet::find(const QString& name) const
{
    // Names are matched without regard to case. The first pipeline with the name wins, and nullptr
    // means none matched.
    for (const Pipeline& p : pipelines)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Expressions

namespace {

using Fn = std::function<QVariant(const RenderContext&)>;

bool isText(const QVariant& v)
{
    // Only a QString variant counts as text; numbers, dates and invalid values do not.
    return v.typeId() == QMetaType::QString;
}

// Grammar: sum := product (('+'|'-') product)*, product := unary (('*'|'/') unary)*, unary := '-'
// unary | primary, and primary := '(' sum ')' | 'text' | [field] | number | NAME(...). Each rule
// returns a closure, so the text is parsed once and evaluated for every row. m_i is the read
// position, and every failure throws TemplateError quoting the whole expression.
class Parser {
public:
    Parser(const QString& text, QStringList* fields) : m_s(text), m_fields(fields) {}

    Fn parse()
    {
        Fn f = sum();
        skip();
        // Anything left after the top-level sum is an error, quoted up to 8 characters. For
        // example, "1 2" fails at "2".
        if (m_i < m_s.size())
            fail(QStringLiteral("beklenmeyen \"%1\"").arg(m_s.mid(m_i, 8)));
        return f;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw TemplateError(QStringLiteral("İfade okunamadı (%1): %2").arg(why, m_s));
    }
    void skip()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
    }
    // Skips spaces first, so spacing around operators is free. The character is consumed only when
    // it matches.
    bool eat(QChar c)
    {
        skip();
        if (m_i < m_s.size() && m_s.at(m_i) == c) {
            ++m_i;
            return true;
        }
        return false;
    }

    Fn sum()
    {
        Fn left = product();
        // Operators chain to the left, so "10-3-2" builds (10-3)-2 = 5.
        for (;;) {
            if (eat(QLatin1Char('+'))) {
                Fn a = left, b = product();
                left = [a, b](const RenderContext& c) -> QVariant {
                    const QVariant x = a(c), y = b(c);
                    // '+' joins as text when either side is text and adds numbers otherwise. 'A'+1
                    // gives "A1", and 2+3 gives 5.
                    if (isText(x) || isText(y))
                        return x.toString() + y.toString();
                    return x.toDouble() + y.toDouble();
                };
            } else if (eat(QLatin1Char('-'))) {
                Fn a = left, b = product();
                // '-' is always numeric, and text that is not a number counts as 0.
                left = [a, b](const RenderContext& c) -> QVariant { return a(c).toDouble() - b(c).toDouble(); };
            } else {
                return left;
            }
        }
    }

    Fn product()
    {
        Fn left = unary();
        for (;;) {
            if (eat(QLatin1Char('*'))) {
                Fn a = left, b = unary();
                left = [a, b](const RenderContext& c) -> QVariant { return a(c).toDouble() * b(c).toDouble(); };
            } else if (eat(QLatin1Char('/'))) {
                Fn a = left, b = unary();
                // A division by zero prints 0 rather than stopping the print.
                left = [a, b](const RenderContext& c) -> QVariant {
                    // The divisor is evaluated first, so the left side is never evaluated when the
                    // divisor is 0. For example, [A]/0 yields 0.
                    const double d = b(c).toDouble();
                    return d == 0 ? 0.0 : a(c).toDouble() / d;
                };
            } else {
                return left;
            }
        }
    }

    Fn unary()
    {
        // Unary minus binds tighter than * and / and can repeat, so "--2" is 2.
        if (eat(QLatin1Char('-'))) {
            Fn a = unary();
            return [a](const RenderContext& c) -> QVariant { return -a(c).toDouble(); };
        }
        return primary();
    }

    // Reads from just after the opening quote up to the closing one. A doubled quote stands for
    // one quote, so 'it''s' reads as it's. Running off the end throws.
    QString quoted()
    {
        QString out;
        while (m_i < m_s.size()) {
            const QChar ch = m_s.at(m_i++);
            if (ch == QLatin1Char('\'')) {
                if (m_i < m_s.size() && m_s.at(m_i) == QLatin1Char('\'')) {
                    out += ch;
                    ++m_i;
                    continue;
                }
                return out;
            }
            out += ch;
        }
        fail(QStringLiteral("kapanmayan tırnak"));
    }

    Fn primary()
    {
        skip();
        if (m_i >= m_s.size())
            fail(QStringLiteral("eksik ifade"));
        const QChar ch = m_s.at(m_i);
        if (ch == QLatin1Char('(')) {
            ++m_i;
            Fn f = sum();
            if (!eat(QLatin1Char(')')))
                fail(QStringLiteral("kapanmayan parantez"));
            return f;
        }
        if (ch == QLatin1Char('\'')) {
            ++m_i;
            const QString t = quoted();
            return [t](const RenderContext&) -> QVariant { return t; };
        }
        if (ch == QLatin1Char('[')) {
            // A field name runs to the first ']' and is trimmed, so [ Amount ] names Amount and a
            // name can never contain ']'.
            const qsizetype end = m_s.indexOf(QLatin1Char(']'), m_i);
            if (end < 0)
                fail(QStringLiteral("kapanmayan köşeli parantez"));
            const QString field = m_s.mid(m_i + 1, end - m_i - 1).trimmed();
            m_i = end + 1;
            if (field.isEmpty())
                fail(QStringLiteral("boş alan adı"));
            // Every reference is appended, so a field used twice appears twice in the list.
            if (m_fields)
                m_fields->append(field);
            // The field's value is looked up in the context at evaluation time, not at parse time.
            return [field](const RenderContext& c) { return c.value(field); };
        }
        if (ch.isDigit() || ch == QLatin1Char('.')) {
            const qsizetype start = m_i;
            // Digits and dots are gathered first and parsed afterwards. "1.2.3" or a lone "."
            // fails with "sayı".
            while (m_i < m_s.size() && (m_s.at(m_i).isDigit() || m_s.at(m_i) == QLatin1Char('.')))
                ++m_i;
            bool ok = false;
            const double n = m_s.mid(start, m_i - start).toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("sayı"));
            return [n](const RenderContext&) -> QVariant { return n; };
        }
        // Function names ignore case because they are upper-cased, and they must be followed by
        // '('.
        if (ch.isLetter()) {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && (m_s.at(m_i).isLetterOrNumber() || m_s.at(m_i) == QLatin1Char('_')))
                ++m_i;
            const QString name = m_s.mid(start, m_i - start).toUpper();
            if (!eat(QLatin1Char('(')))
                fail(QStringLiteral("\"%1\" bir işlev değil").arg(name));
            // PAGE and ROW take no argument. If ')' does not follow at once, the name falls
            // through to the unknown-function error.
            if (name == QLatin1String("PAGE") && eat(QLatin1Char(')')))
                return [](const RenderContext& c) -> QVariant { return c.page(); };
            if (name == QLatin1String("ROW") && eat(QLatin1Char(')')))
                return [](const RenderContext& c) -> QVariant { return c.rowNumber(); };
            // TOTAL takes exactly one quoted aggregate name, as in TOTAL('Sum1'), and looks it up
            // by that name when evaluated.
            if (name == QLatin1String("TOTAL")) {
                skip();
                if (!eat(QLatin1Char('\'')))
                    fail(QStringLiteral("TOTAL bir toplam adı ister"));
                const QString agg = quoted();
                if (!eat(QLatin1Char(')')))
                    fail(QStringLiteral("kapanmayan parantez"));
                return [agg](const RenderContext& c) -> QVariant { return c.total(agg); };
            }
            fail(QStringLiteral("bilinmeyen işlev %1").arg(name));
        }
        fail(QStringLiteral("beklenmeyen \"%1\"").arg(ch));
    }

    QString m_s;
    qsizetype m_i = 0;
    QStringList* m_fields;
};

} // namespace

// Throws TemplateError on bad text. When fields is non-null, every field name referenced is
// appended to it.
std::function<QVariant(const RenderContext&)> CompileExpression(const QString& text, QStringList* fields)
{
    return Parser(text, fields).parse();
}

// ---------------------------------------------------------------------------
// Writing

namespace {

const QList<std::pair<ElementKind, QString>>& kindNames()
{
    // Pairs each element kind with its name in the file. Writing looks kinds up here and reading
    // looks names up here.
    static const QList<std::pair<ElementKind, QString>> k{
        {ElementKind::Label, QStringLiteral("Label")},       {ElementKind::Field, QStringLiteral("Field")},
        {ElementKind::Expression, QStringLiteral("Expression")}, {ElementKind::Memo, QStringLiteral("Memo")},
        {ElementKind::Line, QStringLiteral("Line")},         {ElementKind::Box, QStringLiteral("Box")},
        {ElementKind::Image, QStringLiteral("Image")},       {ElementKind::Barcode, QStringLiteral("Barcode")},
        {ElementKind::PageNumber, QStringLiteral("PageNumber")}, {ElementKind::PrintDate, QStringLiteral("PrintDate")},
        {ElementKind::RowNumber, QStringLiteral("RowNumber")}, {ElementKind::Total, QStringLiteral("Total")}};
    return k;
}

QJsonObject fontJson(const ReportFont& f)
{
    return {{QStringLiteral("family"), f.family},
            {QStringLiteral("size"), f.pointSize},
            {QStringLiteral("bold"), f.bold},
            {QStringLiteral("italic"), f.italic}};
}

ReportFont fontOf(const QJsonObject& o)
{
    // Missing keys give an empty family, size 0 and both flags false.
    return ReportFont{o.value(QStringLiteral("family")).toString(), o.value(QStringLiteral("size")).toDouble(),
                      o.value(QStringLiteral("bold")).toBool(), o.value(QStringLiteral("italic")).toBool()};
}

QJsonObject elementJson(const Element& e)
{
    QString kind;
    for (const auto& [k, n] : kindNames())
        if (k == e.kind)
            kind = n;
    // kind, name, rect, align and visible are always written. The keys below are written only when
    // they differ from the defaults elementOf assumes, so the file stays short and still reads
    // back the same.
    QJsonObject o{{QStringLiteral("kind"), kind},
                  {QStringLiteral("name"), e.name},
                  {QStringLiteral("rect"), QJsonArray{e.rect.x(), e.rect.y(), e.rect.width(), e.rect.height()}},
                  {QStringLiteral("align"), int(e.align)},
                  {QStringLiteral("visible"), e.visible}};
    auto put = [&](const char* key, const QString& v) {
        if (!v.isEmpty())
            o.insert(QLatin1String(key), v);
    };
    put("text", e.text);
    put("field", e.field);
    put("expression", e.expression);
    put("format", e.format);
    // The font is written only when some part of it is set. An element with no font key reads back
    // as an all-empty font.
    if (!e.font.family.isEmpty() || e.font.pointSize > 0 || e.font.bold || e.font.italic)
        o.insert(QStringLiteral("font"), fontJson(e.font));
    if (e.wordWrap)
        o.insert(QStringLiteral("wordWrap"), true);
    if (e.stretch)
        o.insert(QStringLiteral("stretch"), true);
    if (e.frame)
        o.insert(QStringLiteral("frame"), true);
    // The pen width matters only for lines, boxes and framed elements, so only those store it.
    if (e.kind == ElementKind::Line || e.kind == ElementKind::Box || e.frame)
        o.insert(QStringLiteral("pen"), e.penWidth);
    if (e.kind == ElementKind::Barcode) {
        o.insert(QStringLiteral("symbology"), e.barcodeSymbology);
        if (e.barcodeOptions.checkCharacter)
            o.insert(QStringLiteral("checkCharacter"), true);
        if (!e.barcodeOptions.text)
            o.insert(QStringLiteral("barcodeText"), false);
    }
    // The picture is embedded as base64 text of PNG bytes.
    if (e.kind == ElementKind::Image && !e.image.isNull()) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        e.image.save(&buf, "PNG");
        o.insert(QStringLiteral("image"), QString::fromLatin1(png.toBase64()));
    }
    return o;
}

QJsonObject bandJson(const Band& b)
{
    QJsonArray els;
    for (const Element& e : b.elements)
        els.append(elementJson(e));
    return {{QStringLiteral("height"), b.height},
            {QStringLiteral("visible"), b.visible},
            {QStringLiteral("newPageBefore"), b.newPageBefore},
            {QStringLiteral("elements"), els}};
}

QString aggFunc(AggFunc f)
{
    switch (f) {
    case AggFunc::Count: return QStringLiteral("Count");
    case AggFunc::Min: return QStringLiteral("Min");
    case AggFunc::Max: return QStringLiteral("Max");
    // Sum and any other value both come out as "Sum".
    case AggFunc::Sum: break;
    }
    return QStringLiteral("Sum");
}

QString aggScope(AggScope s)
{
    return s == AggScope::Group ? QStringLiteral("Group") : s == AggScope::Page ? QStringLiteral("Page") : QStringLiteral("Report");
}

} // namespace

QByteArray SaveReportTemplate(const Report& r, const QString& masterPipeline)
{
    // The reader looks each band up by the band's own name, so these keys must stay equal to those
    // names.
    QJsonObject bands{{QStringLiteral("Title"), bandJson(r.titleBand)},
                      {QStringLiteral("PageHeader"), bandJson(r.pageHeader)},
                      {QStringLiteral("ColumnHeader"), bandJson(r.columnHeader)},
                      {QStringLiteral("Detail"), bandJson(r.detail)},
                      {QStringLiteral("Summary"), bandJson(r.summary)},
                      {QStringLiteral("PageFooter"), bandJson(r.pageFooter)}};
    QJsonArray groups;
    for (const Group& g : r.groups)
        groups.append(QJsonObject{{QStringLiteral("name"), g.name},
                                  {QStringLiteral("keyField"), g.keyField},
                                  {QStringLiteral("newPage"), g.newPage},
                                  {QStringLiteral("repeatHeader"), g.repeatHeader},
                                  {QStringLiteral("header"), bandJson(g.header)},
                                  {QStringLiteral("footer"), bandJson(g.footer)}});
    QJsonArray subs;
    for (const SubDetail& s : r.subDetails)
        subs.append(QJsonObject{{QStringLiteral("name"), s.name},
                                {QStringLiteral("pipeline"), s.name},
                                {QStringLiteral("header"), bandJson(s.header)},
                                {QStringLiteral("detail"), bandJson(s.detail)},
                                {QStringLiteral("footer"), bandJson(s.footer)}});
    QJsonArray aggs;
    for (const Aggregate& a : r.aggregates)
        if (!a.value && !a.condition && !a.opening) // computed ones live in the built-in report only
            aggs.append(QJsonObject{{QStringLiteral("name"), a.name},
                                    {QStringLiteral("func"), aggFunc(a.func)},
                                    {QStringLiteral("field"), a.field},
                                    {QStringLiteral("scope"), aggScope(a.scope)},
                                    {QStringLiteral("group"), a.group},
                                    {QStringLiteral("subDetail"), a.subDetail}});
    const QMarginsF m = r.page.marginsMm;
    // The paper is stored as the QPageSize id in integer form. Width and length are written even
    // for standard sizes.
    const QJsonObject page{{QStringLiteral("paper"), int(r.page.paperId)},
                           {QStringLiteral("width"), r.page.sizeMm.width()},
                           {QStringLiteral("length"), r.page.sizeMm.height()},
                           {QStringLiteral("landscape"), r.page.landscape},
                           {QStringLiteral("margins"), QJsonArray{m.left(), m.top(), m.right(), m.bottom()}}};
    // The format tag and the version are the first things the reader checks.
    const QJsonObject root{{QStringLiteral("format"), QStringLiteral("tornaly-report")},
                           {QStringLiteral("version"), TemplateVersion},
                           {QStringLiteral("name"), r.name},
                           {QStringLiteral("title"), r.title},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("font"), fontJson(r.font)},
                           {QStringLiteral("source"), masterPipeline},
                           {QStringLiteral("bands"), bands},
                           {QStringLiteral("groups"), groups},
                           {QStringLiteral("subDetails"), subs},
                           {QStringLiteral("aggregates"), aggs}};
    // The file is indented JSON encoded as UTF-8.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// ---------------------------------------------------------------------------
// Reading

namespace {

Element elementOf(const QJsonObject& o, const QString& where)
{
    // `where` names the element's place in error messages, such as "Detail / 3".
    Element e;
    const QString kind = o.value(QStringLiteral("kind")).toString();
    bool known = false;
    for (const auto& [k, n] : kindNames())
        if (n == kind) {
            e.kind = k;
            known = true;
        }
    // A missing or unknown kind name throws and names the element's place.
    if (!known)
        throw TemplateError(QStringLiteral("%1: bilinmeyen öğe türü \"%2\".").arg(where, kind));
    const QJsonArray rect = o.value(QStringLiteral("rect")).toArray();
    // rect must hold exactly four numbers: x, y, width and height in that order.
    if (rect.size() != 4)
        throw TemplateError(QStringLiteral("%1: öğenin yeri eksik.").arg(where));
    e.rect = QRectF(rect.at(0).toDouble(), rect.at(1).toDouble(), rect.at(2).toDouble(), rect.at(3).toDouble());
    e.name = o.value(QStringLiteral("name")).toString();
    e.text = o.value(QStringLiteral("text")).toString();
    e.field = o.value(QStringLiteral("field")).toString();
    e.expression = o.value(QStringLiteral("expression")).toString();
    e.format = o.value(QStringLiteral("format")).toString();
    // Missing keys default to left alignment with vertical centring, visible true, pen width 0.2,
    // symbology 20 and barcode text shown.
    e.align = Qt::Alignment(o.value(QStringLiteral("align")).toInt(int(Qt::AlignLeft | Qt::AlignVCenter)));
    e.font = fontOf(o.value(QStringLiteral("font")).toObject());
    e.visible = o.value(QStringLiteral("visible")).toBool(true);
    e.wordWrap = o.value(QStringLiteral("wordWrap")).toBool();
    e.stretch = o.value(QStringLiteral("stretch")).toBool();
    e.frame = o.value(QStringLiteral("frame")).toBool();
    e.penWidth = o.value(QStringLiteral("pen")).toDouble(0.2);
    e.barcodeSymbology = o.value(QStringLiteral("symbology")).toInt(20);
    e.barcodeOptions.checkCharacter = o.value(QStringLiteral("checkCharacter")).toBool();
    e.barcodeOptions.text = o.value(QStringLiteral("barcodeText")).toBool(true);
    // If the image data does not decode, e.image stays null and no error is raised.
    if (o.contains(QStringLiteral("image")))
        e.image.loadFromData(QByteArray::fromBase64(o.value(QStringLiteral("image")).toString().toLatin1()), "PNG");
    // Expressions are compiled at load, so a syntax error stops the load and not the print run. An
    // expression element with empty text is rejected.
    if (e.kind == ElementKind::Expression) {
        if (e.expression.isEmpty())
            throw TemplateError(QStringLiteral("%1: ifade öğesinin ifadesi yok.").arg(where));
        e.expr = CompileExpression(e.expression);
    }
    return e;
}

void bandOf(Band& b, const QJsonValue& v, const QString& where)
{
    // A missing or non-object value leaves the band untouched, keeping the height and elements it
    // already had.
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    b.height = o.value(QStringLiteral("height")).toDouble();
    b.visible = o.value(QStringLiteral("visible")).toBool(true);
    b.newPageBefore = o.value(QStringLiteral("newPageBefore")).toBool();
    // Elements are replaced, not merged, whenever the band is present in the file.
    b.elements.clear();
    const QJsonArray els = o.value(QStringLiteral("elements")).toArray();
    for (qsizetype i = 0; i < els.size(); ++i)
        b.elements.append(elementOf(els.at(i).toObject(), QStringLiteral("%1 / %2").arg(where).arg(i + 1)));
}

} // namespace

Report LoadReportTemplateText(const QByteArray& bytes, const PipelineSet& data)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    // Invalid JSON, or a root that is not an object, throws with Qt's parse error text.
    if (doc.isNull() || !doc.isObject())
        throw TemplateError(QStringLiteral("Tasarım okunamadı: %1.").arg(err.errorString()));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("tornaly-report"))
        throw TemplateError(QStringLiteral("Tasarım bu programın rapor biçiminde değil."));
    const int version = root.value(QStringLiteral("version")).toInt();
    // Only versions from 1 through TemplateVersion are accepted. A missing version reads as 0 and
    // is rejected too.
    if (version < 1 || version > TemplateVersion)
        throw TemplateError(QStringLiteral("Tasarımın sürümü (%1) bu programdan yeni.").arg(version));
    Report r;
    // A missing name keeps the name a new Report starts with.
    r.name = root.value(QStringLiteral("name")).toString(r.name);
    r.title = root.value(QStringLiteral("title")).toString();
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    // A missing paper id defaults to A4, and a missing size to 210 x 297 mm.
    r.page.paperId = QPageSize::PageSizeId(page.value(QStringLiteral("paper")).toInt(int(QPageSize::A4)));
    r.page.sizeMm = QSizeF(page.value(QStringLiteral("width")).toDouble(210), page.value(QStringLiteral("length")).toDouble(297));
    r.page.landscape = page.value(QStringLiteral("landscape")).toBool();
    const QJsonArray m = page.value(QStringLiteral("margins")).toArray();
    // Margins that are not exactly four numbers leave the default margins in place.
    if (m.size() == 4)
        r.page.marginsMm = QMarginsF(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(), m.at(3).toDouble());
    if (root.contains(QStringLiteral("font")))
        r.font = fontOf(root.value(QStringLiteral("font")).toObject());
    const QJsonObject bands = root.value(QStringLiteral("bands")).toObject();
    // Each fixed band is read from the key equal to its own name, and that name also serves as its
    // place in error messages.
    for (Band* b : {&r.titleBand, &r.pageHeader, &r.columnHeader, &r.detail, &r.summary, &r.pageFooter})
        bandOf(*b, bands.value(b->name), b->name);
    for (const QJsonValue& gv : root.value(QStringLiteral("groups")).toArray()) {
        const QJsonObject g = gv.toObject();
        Group grp;
        grp.name = g.value(QStringLiteral("name")).toString();
        grp.keyField = g.value(QStringLiteral("keyField")).toString();
        grp.newPage = g.value(QStringLiteral("newPage")).toBool();
        grp.repeatHeader = g.value(QStringLiteral("repeatHeader")).toBool();
        // Group band names come from the group name, so group "G" gets "GHeader" and "GFooter".
        // The band is reset before it is read.
        grp.header = Band(BandKind::GroupHeader, grp.name + QStringLiteral("Header"));
        grp.footer = Band(BandKind::GroupFooter, grp.name + QStringLiteral("Footer"));
        bandOf(grp.header, g.value(QStringLiteral("header")), grp.header.name);
        bandOf(grp.footer, g.value(QStringLiteral("footer")), grp.footer.name);
        r.groups.append(grp);
    }
    for (const QJsonValue& sv : root.value(QStringLiteral("subDetails")).toArray()) {
        const QJsonObject s = sv.toObject();
        SubDetail sd;
        // The "pipeline" key comes first, with "name" as the fallback.
        sd.name = s.value(QStringLiteral("pipeline")).toString(s.value(QStringLiteral("name")).toString());
        const Pipeline* p = data.find(sd.name);
        // A sub-detail whose pipeline is not in `data` stops the whole load.
        if (!p)
            throw TemplateError(QStringLiteral("Tasarımdaki \"%1\" verisi bu formda yok.").arg(sd.name));
        // The pipeline's rows function is copied by value into the source, which calls it with the
        // address of the current master record.
        const auto rows = p->rows;
        sd.source = [rows](const Record& master) { return rows(&master); };
        sd.header = Band(BandKind::SubDetail, sd.name + QStringLiteral("Header"));
        sd.detail = Band(BandKind::SubDetail, sd.name);
        sd.footer = Band(BandKind::SubDetail, sd.name + QStringLiteral("Footer"));
        bandOf(sd.header, s.value(QStringLiteral("header")), sd.header.name);
        bandOf(sd.detail, s.value(QStringLiteral("detail")), sd.detail.name);
        bandOf(sd.footer, s.value(QStringLiteral("footer")), sd.footer.name);
        r.subDetails.append(sd);
    }
    for (const QJsonValue& av : root.value(QStringLiteral("aggregates")).toArray()) {
        const QJsonObject a = av.toObject();
        Aggregate agg;
        agg.name = a.value(QStringLiteral("name")).toString();
        const QString f = a.value(QStringLiteral("func")).toString();
        // An unrecognised function name becomes Sum, and an unrecognised scope becomes Report.
        agg.func = f == QLatin1String("Count") ? AggFunc::Count
                   : f == QLatin1String("Min") ? AggFunc::Min
                   : f == QLatin1String("Max") ? AggFunc::Max
                                               : AggFunc::Sum;
        agg.field = a.value(QStringLiteral("field")).toString();
        const QString s = a.value(QStringLiteral("scope")).toString();
        agg.scope = s == QLatin1String("Group") ? AggScope::Group : s == QLatin1String("Page") ? AggScope::Page : AggScope::Report;
        agg.group = a.value(QStringLiteral("group")).toString();
        agg.subDetail = a.value(QStringLiteral("subDetail")).toString();
        r.aggregates.append(agg);
    }
    const QString source = root.value(QStringLiteral("source")).toString();
    // An empty source means the first pipeline. If there are no pipelines, or the named one is
    // missing, the load throws.
    const Pipeline* master = source.isEmpty() ? (data.pipelines.isEmpty() ? nullptr : &data.pipelines.first()) : data.find(source);
    if (!master)
        throw TemplateError(QStringLiteral("Tasarımdaki \"%1\" verisi bu formda yok.").arg(source));
    // The master's rows are fetched with no parent record, whereas sub-detail sources pass the
    // master record.
    r.source = master->rows(nullptr);
    return r;
}

QStringList UnknownTemplateFields(const Report& r, const PipelineSet& data)
{
    // A field prints from the row of its band: the master's bands read the
    // master's row, a sub-detail's bands their own rows and then the master's.
    const QString masterName = data.pipelines.isEmpty() ? QString() : data.pipelines.first().name;
    auto fieldsOf = [&](const QString& pipeline) {
        QStringList out;
        // An unknown pipeline contributes no field names.
        if (const Pipeline* p = data.find(pipeline))
            for (const QString& f : p->fields)
                out.append(f.toUpper());
        return out;
    };
    const QStringList masterFields = fieldsOf(masterName);
    QStringList out;
    // Gathers the field names each element uses, then reports each one not in `known` as "band
    // caption / element / field".
    auto check = [&](const Band& b, const QStringList& known) {
        for (const Element& e : b.elements) {
            QStringList used;
            // A barcode is checked only when it takes its value from a field.
            if (e.kind == ElementKind::Field || (e.kind == ElementKind::Barcode && !e.field.isEmpty()))
                used.append(e.field);
            if (e.kind == ElementKind::Expression) {
                try {
                    // A bad expression becomes a report line carrying its parse error instead of
                    // throwing. Fields appended before the error are still checked.
                    CompileExpression(e.expression, &used);
                } catch (const TemplateError& err) {
                    out.append(QStringLiteral("%1 / %2: %3").arg(BandCaption(b.name), e.name, err.text()));
                }
            }
            if (e.kind == ElementKind::Memo) {
                // Memo text refers to fields as [Name], and each bracketed part, trimmed, counts
                // as a field. "Total: [Amount] TL" yields Amount.
                static const QRegularExpression ref(QStringLiteral("\\[([^\\]]+)\\]"));
                for (auto it = ref.globalMatch(e.text); it.hasNext();)
                    used.append(it.next().captured(1).trimmed());
            }
            for (const QString& f : used)
                if (!known.contains(f.toUpper()))
                    out.append(QStringLiteral("%1 / %2: %3").arg(BandCaption(b.name), e.name.isEmpty() ? QStringLiteral("?") : e.name, f));
        }
    };
    for (const Band* b : {&r.titleBand, &r.pageHeader, &r.columnHeader, &r.detail, &r.summary, &r.pageFooter})
        check(*b, masterFields);
    for (const Group& g : r.groups) {
        check(g.header, masterFields);
        check(g.footer, masterFields);
    }
    for (const SubDetail& s : r.subDetails) {
        // A sub-detail's bands may use their own pipeline's fields as well as the master's.
        const QStringList known = fieldsOf(s.name) + masterFields;
        check(s.header, known);
        check(s.detail, known);
        check(s.footer, known);
    }
    return out;
}

void AddPipelineBands(Report& r, const PipelineSet& data)
{
    // Starts at index 1 because the first pipeline is the master. Each later pipeline with no
    // sub-detail of the same name, ignoring case, gets one with zero-height bands.
    for (int i = 1; i < data.pipelines.size(); ++i) {
        const QString& name = data.pipelines.at(i).name;
        const bool has = std::any_of(r.subDetails.cbegin(), r.subDetails.cend(),
                                     [&](const SubDetail& s) { return s.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (has)
            continue;
        SubDetail s;
        s.name = name;
        s.header = Band(BandKind::SubDetail, name + QStringLiteral("Header"), 0);
        s.detail = Band(BandKind::SubDetail, name, 0);
        s.footer = Band(BandKind::SubDetail, name + QStringLiteral("Footer"), 0);
        // The source is bound the same way the loader binds it: the rows function is copied and
        // receives the master record's address.
        if (const Pipeline* p = data.find(name)) {
            const auto rows = p->rows;
            s.source = [rows](const Record& master) { return rows(&master); };
        }
        r.subDetails.append(s);
    }
}

} // namespace tornaly::report
