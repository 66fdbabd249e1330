#pragma once
#include "db/Database.h"
#include "guard/IslemReddi.h"

#include <QStringList>
#include <QVariantMap>

namespace tornaly {

// A save found no row to change: the record was deleted, or its key was
// changed, after the window read it. Nothing of the save was kept.
class RecordGone : public IslemReddi {
public:
    explicit RecordGone(const QString& what = {});
};

// The text of that refusal; `what` names the record ("VF1AA... şase numaralı araç").
QString RecordGoneText(const QString& what = {});

// The update of the one record a save writes. An update that changes no row
// has saved nothing: it throws RecordGone, never reports success. Returns the
// rows changed.
int UpdateRecord(const Db& db, const QString& statement, const QVariantMap& binds, const QString& what = {});
// The same written from the listed columns of `values`: "UPDATE table SET
// A = :A, ... WHERE K = :K_K AND ...", the key's values taken from `key`.
// Table and column names come from the program, never from typed text.
int UpdateRecord(const Db& db, const QString& table, const QVariantMap& values, const QStringList& columns,
                 const QVariantMap& key, const QString& what = {});

// Whether a value a window holds differs from the value it read: a null and
// an empty text are the same, numbers compare as numbers (exactly), dates as
// dates and everything else as text.
bool ValueChanged(const QVariant& read, const QVariant& now);
// The columns of `columns` that `now` holds with a value other than `read`'s:
// what a save of an existing record writes, so that a column another
// operation wrote meanwhile (a cost, a mark) keeps that operation's value
// unless the user changed it. Every column `now` holds when `read` is empty
// (a record the window did not read).
QStringList ChangedColumns(const QVariantMap& read, const QVariantMap& now, const QStringList& columns);

} // namespace tornaly
