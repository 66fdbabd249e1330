#pragma once
#include "db/Database.h"

#include <QList>
#include <QString>

namespace tornaly {

// The rows of one table on both sides after a copy.
struct TasinanTablo {
    QString tablo;
    qint64 kaynak = 0;
    qint64 hedef = 0;
};

// Copies every table of an embedded database into a PostgreSQL database of
// the same kind made and migrated by this program version (CreateDatabase):
// the rows the new database was given when it was made (the province and
// country lists) are replaced by the source's, the change-history triggers
// do not fire (the source's history is copied as it is), auto-numbered keys
// go on after the highest copied one, and tables are filled parents first.
// All of it is one transaction on the target; the source is only read. Throws
// DbError with a Turkish text, naming the table, when the source is of
// another schema version, holds a table or column the target lacks, or a row
// the target refuses; the target then holds nothing of the source.
QList<TasinanTablo> VeritabaniniKopyala(const Db& kaynak, const Db& hedef);

} // namespace tornaly
