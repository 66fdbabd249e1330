/*
 * Shows the pages the program calls inside one shared dialog that has its own off-the-record web
 * engine profile. WebIstegiHazirla turns an address, form text and method into a request and moves
 * any login into a POST body. OpenWebPage creates or raises the global FormWebBrowser, builds that
 * request from the session's user and passes it to git. git either hands the request to the
 * navigation hook or loads it. While a ProgramWebSayfalari lives, the program's web page calls go
 * to OpenWebPage, and its end deletes the window. The hook is read and written only under
 * g_kancaKilidi.
 */
#include "webbrowser/WebBrowser.h"
#include "services/ProgramHooks.h"

#include "util/WebPages.h"

#include <QApplication>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

namespace tornaly {

// QPointer becomes null when the dialog is deleted, whether by Kapat (WA_DeleteOnClose) or by an
// explicit delete, so the next OpenWebPage makes a new window.
QPointer<TFormWebBrowser> FormWebBrowser;

namespace {
QMutex g_kancaKilidi;
std::function<void(const WebIstegi&)>& gezinmeKancasi()
{
    // The hook's storage is fetched once, on first use, and every later call returns the same
    // reference; callers lock g_kancaKilidi around reading or assigning it.
    static std::function<void(const WebIstegi&)>& h = NewProgramHook<std::function<void(const WebIstegi&)>>();
    return h;
}

QByteArray enc(const QString& s)
{
    // Escapes every byte outside the unreserved set, so a password "p&= x" becomes "p%26%3D%20x"
    // and cannot split the form body.
    return QUrl::toPercentEncoding(s);
}

// The engine refuses to start its sandbox for the root user, and a program
// started as root would show no page at all: for root the sandbox is turned
// off, as the engine's own variable does (set by hand, it is left alone).
// Read once, when the first window of the process starts the engine.
void motoruHazirla()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
} // namespace

WebIstegi WebIstegiHazirla(const QString& adres, const QString& parametre, const QString& metod, bool kullaniciEkle,
                           const QString& login, const QString& sifre)
{
    WebIstegi r;
    const QString params = EncodeFormText(parametre.trimmed());
    // A login forces POST whatever the method says: ("get", kullaniciEkle = true) gives POST, so
    // the credentials go in the body and never in the address.
    r.post = metod.trimmed().toUpper() == QLatin1String("POST") || kullaniciEkle;
    if (r.post) {
        QByteArray body = params.toUtf8();
        if (kullaniciEkle) {
            // The "&" goes in only after existing form text: "a=1" gives "a=1&user=…&pass=…", and
            // empty text gives just "user=…&pass=…".
            if (!body.isEmpty())
                body += '&';
            body += "user=" + enc(login) + "&pass=" + enc(sifre);
        }
        r.adres = adres;
        r.govde = body;
        return r;
    }
    // For GET, an address ending in "/" takes the text as a path ("…/gonder/" + "a=1" gives
    // "…/gonder/a=1"); any other address gets "?" first.
    if (params.isEmpty())
        r.adres = adres;
    else if (adres.endsWith(QLatin1Char('/')))
        r.adres = adres + params;
    else
        r.adres = adres + QLatin1Char('?') + params;
    return r;
}

TFormWebBrowser::TFormWebBrowser(QWidget* parent) : QDialog(parent)
{
    // Must run before the first web engine object below is created, because the engine reads the
    // sandbox variable when it starts.
    motoruHazirla();
    setObjectName(QStringLiteral("FormWebBrowser"));
    setWindowTitle(QStringLiteral("Web Browser"));
    auto* lay = new QVBoxLayout(this);
    cxLabel1 = new QLabel(QStringLiteral("Adres : "), this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxLabel1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(cxLabel1);
    // The window's own profile, off the record and without a cache: a call
    // always reaches the server, and nothing the pages set (a login's cookie)
    // is written to disk or outlives the window.
    m_profil = new QWebEngineProfile(this);
    m_profil->setHttpCacheType(QWebEngineProfile::NoCache);
    WebBrowser3 = new QWebEngineView(this);
    WebBrowser3->setObjectName(QStringLiteral("WebBrowser3"));
    // The page is built on m_profil, so this view uses the window's private, cache-less profile
    // and not the default one.
    WebBrowser3->setPage(new QWebEnginePage(m_profil, WebBrowser3));
    connect(WebBrowser3, &QWebEngineView::loadFinished, this, &TFormWebBrowser::sayfaYuklendi); // unguarded: ui only
    lay->addWidget(WebBrowser3, 1);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    BtnKapat->setDefault(true);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    lay->addWidget(BtnKapat, 0, Qt::AlignRight);
    // Closing frees the dialog, which also frees its profile and the cookies a login set.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 640);
}

// m_profil is a child of the dialog, so QObject's child cleanup deletes it only after this body
// has run; deleting the view here removes the page that uses it first.
TFormWebBrowser::~TFormWebBrowser()
{
    // The page goes before its profile.
    delete WebBrowser3;
}

void TFormWebBrowser::git(const WebIstegi& istek)
{
    std::function<void(const WebIstegi&)> kanca;
    {
        // The hook is copied under the lock and called after the lock is released, so a hook can
        // call SetWebBrowserNavigationHook without deadlocking on the non-recursive mutex.
        QMutexLocker l(&g_kancaKilidi);
        kanca = gezinmeKancasi();
    }
    if (kanca) {
        kanca(istek);
        return;
    }
    QWebEngineHttpRequest r(QUrl(istek.adres),
                            istek.post ? QWebEngineHttpRequest::Post : QWebEngineHttpRequest::Get);
    if (istek.post) {
        r.setHeader("Content-Type", "application/x-www-form-urlencoded");
        r.setPostData(istek.govde);
    } else {
        // These headers, together with the NoCache profile, stop a server's max-age from answering
        // a repeated GET without a new request.
        r.setHeader("Cache-Control", "no-cache");
        r.setHeader("Pragma", "no-cache");
    }
    WebBrowser3->load(r);
}

QString TFormWebBrowser::sayfaBasligi() const
{
    return WebBrowser3->title();
}

void TFormWebBrowser::sayfaMetniniAl(std::function<void(const QString&)> al) const
{
    // toPlainText is asynchronous: al runs later, when the page hands over its text, not before
    // this method returns.
    WebBrowser3->page()->toPlainText([al = std::move(al)](const QString& metin) { al(metin); });
}

QString OpenWebPage(const SessionContext& ctx, const QString& adres, const QString& parametre,
                    const QString& metod, bool kullaniciEkle)
{
    if (!FormWebBrowser)
        FormWebBrowser = new TFormWebBrowser(QApplication::activeWindow());
    FormWebBrowser->show();
    if (FormWebBrowser->isMinimized())
        FormWebBrowser->showNormal();
    FormWebBrowser->raise();
    FormWebBrowser->activateWindow();
    // A blank or whitespace-only address only shows, restores and raises the window, and the label
    // keeps its text.
    if (adres.trimmed().isEmpty())
        return {};
    FormWebBrowser->cxLabel1->setText(QStringLiteral("Adres: ") + adres);
    const WebIstegi istek = WebIstegiHazirla(adres, parametre, metod, kullaniciEkle, ctx.AktifKullanici.login,
                                             ctx.AktifKullanici.password);
    FormWebBrowser->git(istek);
    // For a POST this is the bare address, because the body is not part of it.
    return istek.adres;
}

void SetWebBrowserNavigationHook(std::function<void(const WebIstegi&)> hook)
{
    QMutexLocker l(&g_kancaKilidi);
    gezinmeKancasi() = std::move(hook);
}

ProgramWebSayfalari::ProgramWebSayfalari(const SessionContext& ctx)
{
    // ctx is captured by reference, so the SessionContext must outlive this object.
    SetWebPageOpener([&ctx](const WebPageCall& call) {
        OpenWebPage(ctx, call.address, call.parameters, call.method, call.appendLogin);
    });
}

ProgramWebSayfalari::~ProgramWebSayfalari()
{
    // The opener is cleared before the window is deleted, so no call can reach a half-deleted
    // window; delete on a null pointer does nothing.
    SetWebPageOpener({});
    delete FormWebBrowser.data();
}

} // namespace tornaly
