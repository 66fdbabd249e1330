#pragma once
#include <QString>

#include <functional>

namespace tornaly {

// Shows `watcher` the text of every statement prepared from now on, on any
// connection (a test's look at what the windows run); an empty one ends it.
void WatchStatements(std::function<void(const QString&)> watcher);

} // namespace tornaly
