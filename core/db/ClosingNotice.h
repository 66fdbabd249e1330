#pragma once
#include <QString>
#include <functional>

namespace tornaly {

// `listener` hears the name of every connection that closes or is opened
// again, before it goes (on the thread that closes it): work kept for a
// connection ends there. Listeners stay for the process.
void WhenConnectionCloses(std::function<void(const QString& name)> listener);

} // namespace tornaly
