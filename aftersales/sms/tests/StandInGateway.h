#pragma once
// The SMS tests' stand-in for a gateway; no real gateway is ever called.
#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace tornaly::aftersales::standin {

// A stand-in gateway on the loopback: it reads one whole request and then
// answers, fails, stalls, talks nonsense or hangs up without a word, as the
// test asks.
class StandInGateway : public QObject {
public:
    enum Mode { Answer, Fail, Stall, Garbage, Hangup };
    StandInGateway()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const char* path = "/") const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QString::fromUtf8(path)));
    }
    Mode mode = Answer;
    QByteArray body = "ID:4711";
    QByteArray contentType = "text/plain"; // of every answer
    QList<QByteArray> bodies; // answered in turn before `body`, one per request
    QList<Mode> modes;        // taken in turn before `mode`, one per request
    QList<QByteArray> requests; // bodies received
    QList<QByteArray> heads;

    std::function<void()> onReceived; // after a whole request was read

private:
    void read(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buf.left(end);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buf.size() < end + 4 + length)
            return;
        heads << head;
        requests << buf.mid(end + 4, length);
        buf.clear();
        if (onReceived)
            onReceived();
        switch (modes.isEmpty() ? mode : modes.takeFirst()) {
        case Answer: {
            const QByteArray body = bodies.isEmpty() ? this->body : bodies.takeFirst();
            s->write("HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body);
            s->disconnectFromHost();
            break;
        }
        case Fail:
            s->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            break;
        case Garbage:
            s->write("\x01\x02 nonsense\r\n\r\n");
            s->disconnectFromHost();
            break;
        case Hangup: s->disconnectFromHost(); break;
        case Stall: break;
        }
    }
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// Waits until the stand-in has read one more request.
inline bool requestArrives(StandInGateway& g)
{
    const qsizetype before = g.requests.size();
    QEventLoop l;
    g.onReceived = [&l] { l.quit(); };
    QTimer::singleShot(60000, &l, &QEventLoop::quit);
    if (g.requests.size() == before)
        l.exec();
    g.onReceived = {};
    return g.requests.size() > before;
}

} // namespace tornaly::aftersales::standin
