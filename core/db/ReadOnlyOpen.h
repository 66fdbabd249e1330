#pragma once
#include "db/Database.h"

namespace tornaly {

// Opens a connection that may only read, as Db::open does otherwise: SQLite
// opens the file read-only (QSQLITE_OPEN_READONLY) and keeps the journal mode
// its writers gave it; PostgreSQL starts every transaction read-only.
Db OpenReadOnly(const ConnectionProfile& profile, const QString& name);

} // namespace tornaly
