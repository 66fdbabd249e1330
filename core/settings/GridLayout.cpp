/*
 * Saves a table view's column layout (visibility, order, width, sort and grouping) to the settings
 * and restores it. CaptureGridLayout reads the header in visual order into GridColumnLayout
 * records. GridLayoutToText joins each record's seven fields with semicolons, and ToCommaText
 * quotes them into one comma list. FromCommaText and GridLayoutFromText reverse this, and
 * ApplyGridLayout matches records to columns by field name. The grouped column travels through the
 * view's GroupFieldProperty, which both capture and apply read.
 */
#include "settings/GridLayout.h"
#include "settings/Settings.h"

#include <QHeaderView>
#include <QTableView>

namespace tornaly {

QString ToCommaText(const QStringList& items)
{
    QStringList out;
    for (const QString& item : items) {
        // Empty items are quoted too, so an empty field name comes back as an item instead of
        // vanishing; e.g. a"b becomes "a""b".
        const bool needsQuote = item.isEmpty() || item.contains(QLatin1Char(' ')) || item.contains(QLatin1Char(','))
            || item.contains(QLatin1Char('"'));
        if (needsQuote) {
            QString q = item;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out << item;
        }
    }
    return out.join(QLatin1Char(','));
}

// Blank text gives an empty list, and a trailing comma adds no empty item: for "a," the loop ends
// once i passes n. For "x y",z the result is [x y, z].
QStringList FromCommaText(const QString& text)
{
    QStringList out;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        QString item;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
            // Anything between a closing quote and the next comma is dropped.
            while (i < n && text.at(i) != QLatin1Char(','))
                ++i;
        } else {
            while (i < n && text.at(i) != QLatin1Char(','))
                item += text.at(i++);
        }
        out << item;
        // At the end of the text this steps past n, which ends the loop.
        ++i; // the comma
    }
    return out;
}

QString GridLayoutToText(const QList<GridColumnLayout>& columns)
{
    QStringList items;
    for (const auto& c : columns) {
        items << QStringList{c.field,
                             c.visible ? QStringLiteral("1") : QStringLiteral("0"),
                             QString::number(c.position),
                             QString::number(c.groupIndex),
                             QString::number(c.sortIndex),
                             QString::number(c.sortOrder),
                             QString::number(c.width)}
                     .join(QLatin1Char(';'));
    }
    return ToCommaText(items);
}

QList<GridColumnLayout> GridLayoutFromText(const QString& text)
{
    QList<GridColumnLayout> out;
    if (text.trimmed().isEmpty())
        return out;
    for (const QString& item : FromCommaText(text)) {
        const QStringList f = item.split(QLatin1Char(';'));
        // An item with fewer than seven fields is skipped; any fields past the seventh are
        // ignored.
        if (f.size() < 7)
            continue;
        GridColumnLayout c;
        // Each field is cut before conversion, and the width to five characters; text that is not
        // a number converts to 0, which ApplyGridLayout treats as "keep the current width".
        c.field = f[0].left(50);
        // Only the exact text "1" counts as visible.
        c.visible = f[1].left(50) == QLatin1String("1");
        c.position = f[2].left(50).toInt();
        c.groupIndex = f[3].left(50).toInt();
        c.sortIndex = f[4].left(50).toInt();
        c.sortOrder = f[5].left(50).toInt();
        c.width = f[6].left(5).toInt();
        out << c;
    }
    return out;
}

namespace {

QString columnField(const QTableView* view, int logical)
{
    const auto* model = view->model();
    const QString field = model->headerData(logical, Qt::Horizontal, FieldNameRole).toString();
    return field.isEmpty() ? model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString() : field;
}

// Views with the same object name under one prefix share a single stored layout.
QString settingKey(const QString& prefix, const QTableView* view)
{
    return prefix + QLatin1Char('.') + view->objectName();
}

} // namespace

QList<GridColumnLayout> CaptureGridLayout(const QTableView* view)
{
    QList<GridColumnLayout> out;
    if (!view || !view->model())
        return out;
    const QHeaderView* h = view->horizontalHeader();
    // With sorting off, no section matches -1, so every record keeps sortIndex -1.
    const int sortSection = view->isSortingEnabled() ? h->sortIndicatorSection() : -1;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        GridColumnLayout c;
        c.field = columnField(view, logical);
        c.visible = !h->isSectionHidden(logical);
        c.position = visual;
        c.width = h->sectionSize(logical);
        // Only the column named by the group property (case-insensitive) gets groupIndex 0; the
        // rest keep -1.
        const QString group = view->property(GroupFieldProperty).toString();
        if (!group.isEmpty() && group.compare(c.field, Qt::CaseInsensitive) == 0)
            c.groupIndex = 0;
        if (logical == sortSection) {
            c.sortIndex = 0;
            c.sortOrder = h->sortIndicatorOrder() == Qt::AscendingOrder ? 1 : 2;
        }
        out << c;
    }
    return out;
}

void ApplyGridLayout(QTableView* view, const QList<GridColumnLayout>& layout, const RestoreFlags& flags)
{
    if (!view || !view->model())
        return;
    QHeaderView* h = view->horizontalHeader();
    QHash<QString, int> byField;
    // If two columns share a name, the later logical index replaces the earlier one. Records
    // naming no current column are skipped.
    for (int logical = 0; logical < h->count(); ++logical)
        byField.insert(columnField(view, logical), logical);
    for (const auto& c : layout) {
        const auto it = byField.constFind(c.field);
        if (it == byField.cend())
            continue;
        const int logical = it.value();
        if (flags.visibility)
            h->setSectionHidden(logical, !c.visible);
        // Captured records come in ascending position order, so each move leaves the slots already
        // filled undisturbed.
        if (flags.position && c.position >= 0 && c.position < h->count())
            h->moveSection(h->visualIndex(logical), c.position);
        if (flags.grouping) {
            // The grid groups by the column whose index says so; the grid's form applies it.
            const QString group = view->property(GroupFieldProperty).toString();
            // The last record with groupIndex >= 0 becomes the group. A record without one clears
            // the group only when it is currently that record's column.
            if (c.groupIndex >= 0)
                view->setProperty(GroupFieldProperty, c.field);
            else if (group.compare(c.field, Qt::CaseInsensitive) == 0)
                view->setProperty(GroupFieldProperty, QString());
        }
        if (flags.sorting && c.sortIndex >= 0 && c.sortOrder != 0) {
            // An order the grid does not know keeps the order it has.
            Qt::SortOrder order = h->sortIndicatorOrder();
            if (c.sortOrder == 1)
                order = Qt::AscendingOrder;
            else if (c.sortOrder == 2)
                order = Qt::DescendingOrder;
            // Each sorted record re-sorts the view, so the last one applied decides the final
            // sort.
            view->sortByColumn(logical, order);
        } else if (flags.sorting && h->sortIndicatorSection() == logical) {
            // Stored as not sorted: a sort the grid has on the column goes,
            // and the rows come back in their own order.
            view->sortByColumn(-1, Qt::AscendingOrder);
        }
        // A width of zero or less leaves the section as it is.
        if (flags.width && c.width > 0)
            h->resizeSection(logical, c.width);
    }
}

void SaveGridLayout(const QString& prefix, const QTableView* view)
{
    if (!view)
        return;
    // A view with no model captures no columns, so an empty text is written, and RestoreGridLayout
    // then reports nothing restored.
    WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), settingKey(prefix, view),
                 GridLayoutToText(CaptureGridLayout(view)), StoreDefault);
}

bool RestoreGridLayout(const QString& prefix, QTableView* view, const RestoreFlags& flags)
{
    if (!view)
        return false;
    const QString text = ReadSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), settingKey(prefix, view),
                                     StoreDefault);
    if (text.isEmpty())
        return false;
    const QList<GridColumnLayout> layout = GridLayoutFromText(text);
    ApplyGridLayout(view, layout, flags);
    // This is true when at least one record parsed, even if none of them matched a column of this
    // view.
    return !layout.isEmpty();
}

} // namespace tornaly
