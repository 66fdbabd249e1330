#pragma once
#include <QByteArray>
#include <QUrl>

namespace tornaly {

// Hands a page that carries a login (a self-submitting POST form) to the
// desktop's browser so that no other user of the machine can take it. The
// browser is given a file that only this user may read (0600, in a folder
// only this user may enter); the file holds no login, only a one-time token
// that its form posts to a server on the loopback address. That one POST is
// answered with the page, once; anything else gets nothing. The file goes as
// soon as the page is served, or after `lifetimeMs`, or when the program
// ends. The address handed to the browser (which other users can read from
// the process list) names only the file. Returns it; empty when no port
// could be opened or no file written.
QUrl ServeOnce(const QByteArray& html, int lifetimeMs = 120000);

} // namespace tornaly
