#pragma once
#include <QString>

namespace tornaly {

// Creates `path` empty, readable and writable by its owner alone (0600), when
// no file is there yet: a database, its journal files (SQLite gives them the
// database file's mode) and its backups hold every account and password hash.
// False when the file could not be made; true when it is there already.
bool CreatePrivateFile(const QString& path);

} // namespace tornaly
