#pragma once
#include "context/SessionContext.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class QWebEngineProfile;
class QWebEngineView;

namespace tornaly {

// What a web page call sends. Credentials never travel in the address: a
// call that appends the login sends it in a POST body instead.
struct WebIstegi {
    QString adres;    // the address that is navigated to (never with credentials)
    bool post = false;
    QByteArray govde; // POST body, application/x-www-form-urlencoded
};
WebIstegi WebIstegiHazirla(const QString& adres, const QString& parametre, const QString& metod, bool kullaniciEkle,
                           const QString& login, const QString& sifre);

// "Web Browser": the page called, shown inside the program's window. One
// window for the whole program; closing it frees it (and the page's cookies).
class TFormWebBrowser : public QDialog {
    Q_OBJECT
public:
    explicit TFormWebBrowser(QWidget* parent = nullptr);
    ~TFormWebBrowser() override;

    QLabel* cxLabel1 = nullptr;
    QWebEngineView* WebBrowser3 = nullptr;
    QPushButton* BtnKapat = nullptr;

    // Navigates: a GET never answered from a cache, a POST with its body and
    // its content type. An error is shown by the page itself.
    void git(const WebIstegi& istek);
    // The shown page's title, and its text (handed over when the page gives it).
    QString sayfaBasligi() const;
    void sayfaMetniniAl(std::function<void(const QString&)> al) const;

signals:
    void sayfaYuklendi(bool basarili);

private:
    QWebEngineProfile* m_profil = nullptr;
};
extern QPointer<TFormWebBrowser> FormWebBrowser;

// Brings the web window forward (creating it when missing) and, with an
// address, navigates it. Returns the address navigated to, empty when nothing
// was called.
QString OpenWebPage(const SessionContext& ctx, const QString& adres, const QString& parametre,
                    const QString& metod, bool kullaniciEkle);

// For tests that must not reach an outside address: while a hook is set the
// window hands it each navigation instead of loading it. An empty function
// restores loading.
void SetWebBrowserNavigationHook(std::function<void(const WebIstegi&)> hook);

// While one lives, the dealer's web pages open in the program's web window
// with the session's login; at its end the window goes (before the web
// engine does).
class ProgramWebSayfalari {
public:
    explicit ProgramWebSayfalari(const SessionContext& ctx);
    ~ProgramWebSayfalari();
    ProgramWebSayfalari(const ProgramWebSayfalari&) = delete;
    ProgramWebSayfalari& operator=(const ProgramWebSayfalari&) = delete;
};

} // namespace tornaly
