/*
 * Serves one HTML page to the desktop's browser through a loopback server and a private starter
 * file. ServeOnce creates the token, the owner-only folder and the listening server, writes the
 * starter file whose form posts the token back, and wires the connection handlers. The shared
 * Handover holds the page, the token and the folder; the lifetime timer, server destruction and
 * the first matching POST all end it, emptying the page and deleting the folder. Each connection
 * gathers its bytes until judge can decide, then gets one answer and is closed.
 */
#include "util/LoopbackPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

namespace tornaly {

namespace {
// Requests whose header exceeds this size before it ends, or whose body claims more, are refused.
constexpr qsizetype kMaxRequest = 8192;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Sixteen bytes from the system's random source become 32 hex characters.
QByteArray randomToken()
{
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    return bytes.toHex();
}

// Every answer says Connection: close with an exact Content-Length, so the browser reads just this
// body and the socket can be dropped.
QByteArray response(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status
           + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
             "Referrer-Policy: no-referrer\r\nConnection: close\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The page until it is served, the token that asks for it and the folder
// of the file that holds the token.
struct Handover {
    QByteArray page;
    QByteArray token;
    std::unique_ptr<QTemporaryDir> folder;

    void end()
    {
        // An empty page makes any later matching POST get 404; resetting the folder deletes it
        // together with the starter file.
        page.fill('\0');
        page.clear();
        folder.reset();
    }
};

// A folder only this user may enter, in the session's runtime folder when
// there is one.
std::unique_ptr<QTemporaryDir> privateFolder()
{
    // An unset or missing runtime folder falls back to the temp folder.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty() || !QDir(base).exists())
        base = QDir::tempPath();
    auto folder = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("tornaly-XXXXXX")));
    // On failure to create or lock down the folder the result is null and ServeOnce gives up.
    if (!folder->isValid()
        || !QFile::setPermissions(folder->path(), kOwnerOnly | QFileDevice::ExeOwner))
        return {};
    return folder;
}

// The file the browser opens: its form posts the token to the server.
QString writeStarter(const QTemporaryDir& folder, quint16 port, const QByteArray& token)
{
    const QString path = folder.filePath(QStringLiteral("sayfa.html"));
    QFile f(path);
    // NewOnly fails if the name already exists, so no file placed there beforehand is reused.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !f.setPermissions(kOwnerOnly))
        return {};
    // The form submits itself on load; the noscript button lets a browser without scripts post it
    // by hand.
    const QByteArray html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>"
        "<body onload=\"document.forms[0].submit()\">\n<form method=\"post\" action=\"http://127.0.0.1:"
        + QByteArray::number(port)
        + "/\" enctype=\"application/x-www-form-urlencoded\">\n<input type=\"hidden\" name=\"t\" value=\"" + token
        + "\">\n<noscript><input type=\"submit\" value=\"Devam\"></noscript>\n</form></body></html>\n";
    if (f.write(html) != html.size() || !f.flush())
        return {};
    return path;
}

enum class Verdict { Incomplete, Ours, Other };

// Whether a request is the one POST of the token: "POST / HTTP/1.1", a
// form body "t=<token>" of the length its header gives.
Verdict judge(const QByteArray& data, const QByteArray& token)
{
    // Until the blank line ending the header arrives, more may come unless 8192 bytes have already
    // been received.
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return data.size() > kMaxRequest ? Verdict::Other : Verdict::Incomplete;
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> words = lines.value(0).trimmed().split(' ');
    // Only a POST to "/" can be ours; any other method or path is answered at once.
    if (words.size() < 2 || words.at(0) != "POST" || words.at(1) != "/")
        return Verdict::Other;
    qsizetype length = -1;
    // Header names are compared case-insensitively; when Content-Length appears more than once,
    // the last one wins.
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            length = line.mid(colon + 1).trimmed().toLongLong(&ok);
            if (!ok)
                return Verdict::Other;
        }
    }
    // A missing or oversized length rejects the request.
    if (length < 0 || length > kMaxRequest)
        return Verdict::Other;
    const QByteArray body = data.mid(headEnd + 4);
    if (body.size() < length)
        return Verdict::Incomplete;
    // Bytes past the stated length are ignored; with a 32-character token the body must be "t="
    // plus that token, 34 bytes.
    return body.left(length) == "t=" + token ? Verdict::Ours : Verdict::Other;
}
} // namespace

QUrl ServeOnce(const QByteArray& html, int lifetimeMs)
{
    // Shared by every lambda below, so the page and folder live until the last handler that holds
    // it is gone.
    auto handover = std::make_shared<Handover>();
    handover->page = html;
    handover->token = randomToken();
    handover->folder = privateFolder();
    if (!handover->folder)
        return {};
    // Port 0 lets the system choose a free port, which the starter file then names.
    auto* server = new QTcpServer(QCoreApplication::instance());
    if (!server->listen(QHostAddress::LocalHost, 0)) {
        delete server;
        return {};
    }
    const QString file = writeStarter(*handover->folder, server->serverPort(), handover->token);
    if (file.isEmpty()) {
        delete server;
        return {};
    }
    // The timer is bound to the server, so it never fires after the server is gone.
    QTimer::singleShot(lifetimeMs, server, [server, handover] {
        handover->end();
        server->close();
        server->deleteLater();
    });
    // The program ending takes the file with it.
    QObject::connect(server, &QObject::destroyed, [handover] { handover->end(); });
    // The handler loops because several connections may be pending when the signal fires.
    QObject::connect(server, &QTcpServer::newConnection, server, [server, handover] {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            // The answer must outlive the server, which goes once it has served.
            socket->setParent(QCoreApplication::instance());
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QPointer<QTcpServer> guard(server);
            // What this connection sent so far; null once it is answered.
            auto received = std::make_shared<std::optional<QByteArray>>(QByteArray());
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, guard, handover, received] {
                // Bytes arriving after the answer are read and thrown away.
                if (!*received) {
                    socket->readAll();
                    return;
                }
                **received += socket->readAll();
                const Verdict v = judge(**received, handover->token);
                if (v == Verdict::Incomplete)
                    return;
                received->reset();
                // Only the first matching POST gets the page; after that the page is empty and the
                // same token gets 404.
                if (v == Verdict::Ours && !handover->page.isEmpty()) {
                    socket->write(response("200 OK", handover->page));
                    handover->end();
                    if (guard) {
                        guard->close();
                        guard->deleteLater();
                    }
                } else {
                    // Anything that is not the token POST gets an empty 404, and the connection is
                    // closed either way.
                    socket->write(response("404 Not Found", QByteArray()));
                }
                socket->disconnectFromHost();
            });
        }
    });
    return QUrl::fromLocalFile(file);
}

} // namespace tornaly
