/*
 * Fills plain combo boxes, check combos and lookup lists from query rows, and reads check-combo
 * selections back. Each row gives a value (the named field, else the first column) and a
 * description (the named field, else the second column, else the value itself). The
 * FillComboFromSql overloads bind the parameters, run the statement and pass the query on.
 * CheckedItems turns a check combo's short descriptions and checked states into the list the SQL
 * condition builder takes.
 */
#include "sql/SqlHelpers.h"
#include "controls/CheckCombo.h"

#include <QComboBox>

namespace tornaly {

namespace {

QVariant comboValue(const Query& query, const QString& valueField)
{
    // An empty field name means the first column.
    return valueField.isEmpty() ? query.value(0) : query.value(valueField);
}

// The description field, else the second column; `fallback` for a one-column query.
QString comboDescription(const Query& query, const QString& descField, const QString& fallback)
{
    if (!descField.isEmpty())
        return query.str(descField);
    // With no description field, "SELECT code, name" shows name, while "SELECT code" shows the
    // code itself.
    if (query.record().count() > 1)
        return query.value(1).toString();
    return fallback;
}

} // namespace

void FillComboItemsFromQuery(QComboBox* combo, Query& query, const QString& valueField, const QString& descField,
                             const QString& tagField)
{
    // A TCheckComboBox reached through a QComboBox pointer goes to its own overload, so it gets
    // check items.
    if (auto* check = qobject_cast<TCheckComboBox*>(combo)) {
        FillComboItemsFromQuery(check, query, valueField, descField, tagField);
        return;
    }
    if (!combo)
        return;
    // Clearing first means a refill replaces the old items.
    combo->clear();
    while (query.next()) {
        const QVariant value = comboValue(query, valueField);
        combo->addItem(comboDescription(query, descField, value.toString()), value);
        // The tag goes in as an int at Qt::UserRole + 1, one past the role addItem uses for the
        // value.
        if (!tagField.isEmpty())
            combo->setItemData(combo->count() - 1, query.value(tagField).toInt(), Qt::UserRole + 1);
    }
}

void FillComboItemsFromQuery(TCheckComboBox* combo, Query& query, const QString& valueField,
                             const QString& descField, const QString& tagField)
{
    if (!combo)
        return;
    combo->clearItems();
    while (query.next()) {
        const QString code = comboValue(query, valueField).toString();
        combo->addCheckItem(code, comboDescription(query, descField, code),
                            tagField.isEmpty() ? QVariant() : QVariant(query.value(tagField).toInt()));
    }
}

void FillComboItemsFromQuery(TLookupList& items, Query& query, const QString& valueField, const QString& descField)
{
    items.clear();
    while (query.next()) {
        const QString value = comboValue(query, valueField).toString();
        items.append({value, comboDescription(query, descField, value)});
    }
}

void FillComboFromSql(QComboBox* combo, const Db& db, const QString& statement, const QVariant& params,
                      const QString& valueField, const QString& descField)
{
    Query q(db, statement);
    // Parameters must be bound before exec for the statement to use them.
    BindPositional(q, params);
    q.exec();
    // The SQL overload passes no tag field, so its items carry no tags.
    FillComboItemsFromQuery(combo, q, valueField, descField, {});
}

void FillComboFromSql(TLookupList& items, const Db& db, const QString& statement, const QVariant& params,
                      const QString& valueField, const QString& descField)
{
    Query q(db, statement);
    BindPositional(q, params);
    q.exec();
    FillComboItemsFromQuery(items, q, valueField, descField);
}

QList<CheckedItem> CheckedItems(const TCheckComboBox* combo)
{
    QList<CheckedItem> items;
    // A null combo yields an empty list.
    if (combo)
        for (int i = 0; i < combo->count(); ++i)
            items.append({combo->shortDescription(i), combo->isChecked(i)});
    return items;
}

QString CheckedItemsSqlCondition(const TCheckComboBox* combo, const QString& field, int mode, bool allWhenNone)
{
    return CheckedItemsSqlCondition(CheckedItems(combo), field, mode, allWhenNone);
}


} // namespace tornaly
