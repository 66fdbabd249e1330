#include "context/SessionContext.h"
#include "messages/ScriptedMessages.h"
#include "util/WebPages.h"
#include "webbrowser/WebBrowser.h"

#include <QApplication>
#include <QHash>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>
#include <limits>

using namespace tornaly;

namespace {

// Waiting for a page has no bound of its own, however busy the machine: a
// wait ends as soon as the page is there, and a page that never comes is
// caught by the limit of the test's run.
constexpr int kSayfaBekleme = std::numeric_limits<int>::max();

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A web server on the loopback that records every request and answers each
// page with a title that names the request's number; the answer lets any
// cache keep it for an hour. The browser's own asks for an icon get nothing.
class Sunucu : public QObject {
public:
    struct Istek {
        QByteArray metod, hedef, govde;
        QHash<QByteArray, QByteArray> basliklar; // lower-case names
    };
    QList<Istek> istekler;

    Sunucu()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString adres(const char* yol) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(S(yol));
    }

private:
    void oku(QTcpSocket* s)
    {
        QByteArray& buf = m_tampon[s];
        buf += s->readAll();
        const qsizetype son = buf.indexOf("\r\n\r\n");
        if (son < 0)
            return;
        Istek i;
        const QList<QByteArray> satirlar = buf.left(son).split('\n');
        const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
        i.metod = ilk.value(0);
        i.hedef = ilk.value(1);
        for (qsizetype n = 1; n < satirlar.size(); ++n) {
            const qsizetype ikiNokta = satirlar[n].indexOf(':');
            if (ikiNokta > 0)
                i.basliklar.insert(satirlar[n].left(ikiNokta).trimmed().toLower(), satirlar[n].mid(ikiNokta + 1).trimmed());
        }
        const qsizetype uzunluk = i.basliklar.value("content-length").toLongLong();
        if (buf.size() < son + 4 + uzunluk)
            return;
        i.govde = buf.mid(son + 4, uzunluk);
        buf.clear();
        if (i.hedef == "/favicon.ico") {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        istekler << i;
        const QByteArray sayfa = "<html><head><title>Sayfa " + QByteArray::number(istekler.size())
                                 + "</title></head><body>Merhaba</body></html>";
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: max-age=3600\r\n"
                 "Content-Length: "
                 + QByteArray::number(sayfa.size()) + "\r\nConnection: close\r\n\r\n" + sayfa);
        s->disconnectFromHost();
    }
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_tampon;
};

// The logged-in user whose login some pages want.
SessionContext oturum()
{
    SessionContext ctx;
    ctx.AktifKullanici.login = S("ayşe");
    ctx.AktifKullanici.password = S("<gizli> &=");
    return ctx;
}

// Opens the page as the program does and waits until the window shows it.
bool acVeBekle(const SessionContext& ctx, const QString& adres, const char* param, const char* metod, bool login,
               bool* basarili = nullptr)
{
    // The window may not exist yet: its signal is watched from the call on.
    std::unique_ptr<QSignalSpy> yuklendi;
    SetWebBrowserNavigationHook({});
    if (FormWebBrowser)
        yuklendi = std::make_unique<QSignalSpy>(FormWebBrowser.data(), &TFormWebBrowser::sayfaYuklendi);
    else {
        OpenWebPage(ctx, QString(), QString(), S("GET"), false);
        if (!FormWebBrowser)
            return false;
        yuklendi = std::make_unique<QSignalSpy>(FormWebBrowser.data(), &TFormWebBrowser::sayfaYuklendi);
    }
    OpenWebPage(ctx, adres, S(param), S(metod), login);
    if (yuklendi->isEmpty() && !yuklendi->wait(kSayfaBekleme))
        return false;
    if (basarili)
        *basarili = yuklendi->first().value(0).toBool();
    return true;
}

TEST(WebBrowser, CredentialsNeverGoIntoTheAddress)
{
    struct C {
        const char* adres;
        const char* param;
        const char* metod;
        bool login;
        const char* url;
        bool post;
        const char* govde;
    } const cases[] = {
        {"http://sms.example/gonder", " a=1&b=2 ", "get", false, "http://sms.example/gonder?a=1&b=2", false, ""},
        {"http://sms.example/gonder/", "a=1", "GET", false, "http://sms.example/gonder/a=1", false, ""},
        {"http://sms.example/", "", "GET", false, "http://sms.example/", false, ""},
        {"http://sms.example/p", "a=1", "post", false, "http://sms.example/p", true, "a=1"},
        {"http://sms.example/p", "a=1", "GET", true, "http://sms.example/p", true, "a=1&user=ay%C5%9Fe&pass=p%26%3D%20x"},
        {"http://sms.example/p", "", "POST", true, "http://sms.example/p", true, "user=ay%C5%9Fe&pass=p%26%3D%20x"},
        // Typed text is percent-encoded as UTF-8; escapes already there stay.
        {"http://x.example/p", "ad=Ayşe Öz&not=a#b&y=%41%", "get", false,
         "http://x.example/p?ad=Ay%C5%9Fe%20%C3%96z&not=a%23b&y=%41%25", false, ""},
        {"http://x.example/p", "ad=Ayşe", "post", false, "http://x.example/p", true, "ad=Ay%C5%9Fe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adres);
        const WebIstegi r = WebIstegiHazirla(QString::fromUtf8(c.adres), QString::fromUtf8(c.param),
                                             QString::fromUtf8(c.metod), c.login, QStringLiteral("ayşe"),
                                             QStringLiteral("p&= x"));
        EXPECT_EQ(r.adres, QString::fromUtf8(c.url));
        EXPECT_EQ(r.post, c.post);
        EXPECT_EQ(r.govde, QByteArray(c.govde));
        EXPECT_FALSE(r.adres.contains(QStringLiteral("pass")));
    }
}

// Each call reaches the server from the window itself, as it was sent: a GET
// with its parameters in the address (never from a cache: the same page
// called again is asked again), a POST with its body and content type, and
// the login only ever in a POST body. The window shows the page the server
// answered, and it is the same window for every call.
TEST(WebBrowser, PagesLoadInsideTheOneWindowAsTheyWereSent)
{
    ScriptedMessages messages;
    SetMessageService(&messages);
    Sunucu sunucu;
    const SessionContext ctx = oturum();
    const QByteArray login = "user=ay%C5%9Fe&pass=%3Cgizli%3E%20%26%3D";
    struct C {
        const char* yol;
        const char* param;
        const char* metod;
        bool login;
        const char* istek; // method and target the server gets
        QByteArray govde;
    } const cases[] = {
        {"/sayfa", " a=1&b=Öz ", "get", false, "GET /sayfa?a=1&b=%C3%96z", {}},
        {"/klasor/", "a=1", "GET", false, "GET /klasor/a=1", {}},
        {"/sayfa", "", "get", false, "GET /sayfa", {}},
        {"/sayfa", " a=1&b=Öz ", "get", false, "GET /sayfa?a=1&b=%C3%96z", {}}, // the same page again
        {"/gonder", "msg=Merhaba D%C3%BCnya", "POST", false, "POST /gonder", "msg=Merhaba%20D%C3%BCnya"},
        {"/giris", "a=1", "get", true, "POST /giris", "a=1&" + login},
        {"/giris", "", "post", true, "POST /giris", login},
    };
    QPointer<TFormWebBrowser> ilkPencere;
    for (const C& c : cases) {
        SCOPED_TRACE(std::string(c.istek) + " " + c.param);
        const qsizetype once = sunucu.istekler.size();
        bool basarili = false;
        ASSERT_TRUE(acVeBekle(ctx, sunucu.adres(c.yol), c.param, c.metod, c.login, &basarili));
        EXPECT_TRUE(basarili);
        if (!ilkPencere)
            ilkPencere = FormWebBrowser;
        EXPECT_EQ(FormWebBrowser.data(), ilkPencere.data()) << "one window for the whole program";
        EXPECT_TRUE(FormWebBrowser->isVisible());
        EXPECT_FALSE(FormWebBrowser->isModal());
        EXPECT_EQ(FormWebBrowser->cxLabel1->text(), S("Adres: ") + sunucu.adres(c.yol));
        ASSERT_EQ(sunucu.istekler.size(), once + 1);
        const Sunucu::Istek& i = sunucu.istekler.last();
        EXPECT_EQ(i.metod + ' ' + i.hedef, QByteArray(c.istek));
        EXPECT_EQ(i.govde, c.govde);
        EXPECT_FALSE(i.hedef.contains("user=") || i.hedef.contains("pass=") || i.hedef.contains("gizli"));
        if (i.metod == "POST") {
            EXPECT_EQ(i.basliklar.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        }
        EXPECT_EQ(FormWebBrowser->sayfaBasligi(), S("Sayfa ") + QString::number(sunucu.istekler.size()));
    }
    EXPECT_EQ(messages.count(), 0);
    delete FormWebBrowser.data();
}

// A page that cannot be reached is shown as an error inside the window; the
// program shows no message of its own and the window stays open.
TEST(WebBrowser, ANavigationErrorIsShownInsideTheWindow)
{
    ScriptedMessages messages;
    SetMessageService(&messages);
    quint16 kapali = 0;
    {
        QTcpServer bos;
        ASSERT_TRUE(bos.listen(QHostAddress::LocalHost));
        kapali = bos.serverPort();
    }
    const SessionContext ctx = oturum();
    bool basarili = true;
    ASSERT_TRUE(acVeBekle(ctx, QStringLiteral("http://127.0.0.1:%1/yok").arg(kapali), "a=1", "get", false, &basarili));
    EXPECT_FALSE(basarili);
    ASSERT_TRUE(FormWebBrowser);
    EXPECT_TRUE(FormWebBrowser->isVisible());
    QString metin;
    FormWebBrowser->sayfaMetniniAl([&](const QString& m) { metin = m; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !metin.isEmpty(); }, kSayfaBekleme));
    EXPECT_TRUE(metin.contains(S("ERR_CONNECTION_REFUSED"))) << metin.toStdString();
    EXPECT_EQ(messages.count(), 0);
    delete FormWebBrowser.data();
}

// An empty address only brings the window forward (restored when minimised);
// "Kapat" frees the window and the next call makes a new one. While the
// program's pages are wired, a page of the dealer's web application opens
// there with the login; afterwards the window is gone and pages open in the
// desktop's browser again.
TEST(WebBrowser, OneWindowComesForwardClosesAndServesTheProgramsPages)
{
    QList<WebIstegi> gidilen;
    SetWebBrowserNavigationHook([&](const WebIstegi& i) { gidilen << i; });
    QList<QUrl> masaustu;
    SetOpenUrlHook([&](const QUrl& u) { masaustu << u; });
    const SessionContext ctx = oturum();

    EXPECT_TRUE(OpenWebPage(ctx, QString(), S("a=1"), S("GET"), true).isEmpty());
    ASSERT_TRUE(FormWebBrowser);
    QPointer<TFormWebBrowser> ilk = FormWebBrowser;
    EXPECT_TRUE(ilk->isVisible());
    EXPECT_EQ(ilk->windowTitle(), S("Web Browser"));
    EXPECT_EQ(ilk->cxLabel1->text(), S("Adres : "));
    EXPECT_TRUE(gidilen.isEmpty());
    ilk->showMinimized();
    EXPECT_TRUE(OpenWebPage(ctx, S("  "), QString(), S("GET"), false).isEmpty());
    EXPECT_EQ(FormWebBrowser.data(), ilk.data());
    EXPECT_FALSE(ilk->isMinimized());
    EXPECT_TRUE(gidilen.isEmpty());

    ilk->BtnKapat->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ilk.isNull(); }, kSayfaBekleme)) << "closing frees the window";
    EXPECT_TRUE(FormWebBrowser.isNull());

    {
        const ProgramWebSayfalari web(ctx);
        OpenWebPageCall({S("http://bayi.example/siparis"), S("versipno=7"), S("get"), true});
        ASSERT_TRUE(FormWebBrowser);
        EXPECT_NE(FormWebBrowser.data(), ilk.data());
        ASSERT_EQ(gidilen.size(), 1);
        EXPECT_EQ(gidilen[0].adres, S("http://bayi.example/siparis"));
        EXPECT_TRUE(gidilen[0].post);
        EXPECT_EQ(gidilen[0].govde, QByteArray("versipno=7&user=ay%C5%9Fe&pass=%3Cgizli%3E%20%26%3D"));
        EXPECT_TRUE(masaustu.isEmpty());
    }
    EXPECT_TRUE(FormWebBrowser.isNull());
    OpenWebPageCall({S("http://bayi.example/liste"), S("a=1"), S("get"), false});
    EXPECT_EQ(masaustu, QList<QUrl>{QUrl(S("http://bayi.example/liste?a=1"))});
    EXPECT_EQ(gidilen.size(), 1);
    SetOpenUrlHook({});
    SetWebBrowserNavigationHook({});
}

} // namespace
