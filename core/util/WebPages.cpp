/*
 * Builds and opens calls to pages of a web application. DefinedWebPageCall takes a page's address
 * and login flag from table WEBPAGES and its parameters from WebPageParameterText. OpenWebPageCall
 * hands the call to an installed opener, or else to OpenWebPageInDesktopBrowser, which makes a
 * query URL and opens it through OpenUrl. The opener and the URL hook sit behind one mutex. Each
 * is copied out under the lock and called outside it, so a hook may set hooks itself without
 * blocking on the non-recursive mutex.
 */
#include "util/WebPages.h"
#include "services/ProgramHooks.h"

#include <QDesktopServices>
#include <QMutex>

namespace tornaly {

namespace {
QMutex g_pagesMutex;
std::function<void(const QUrl&)>& urlHook()
{
    // The reference from NewProgramHook is fetched on first use and kept in a static, so every
    // later call reaches the same hook.
    static std::function<void(const QUrl&)>& h = NewProgramHook<std::function<void(const QUrl&)>>();
    return h;
}
std::function<void(const WebPageCall&)>& pageOpener()
{
    static std::function<void(const WebPageCall&)>& h = NewProgramHook<std::function<void(const WebPageCall&)>>();
    return h;
}
} // namespace

void OpenUrl(const QUrl& url)
{
    std::function<void(const QUrl&)> h;
    {
        QMutexLocker l(&g_pagesMutex);
        h = urlHook();
    }
    if (h)
        h(url);
    else
        QDesktopServices::openUrl(url);
}

void SetOpenUrlHook(std::function<void(const QUrl&)> hook)
{
    QMutexLocker l(&g_pagesMutex);
    urlHook() = std::move(hook);
}

QString EncodeFormText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    auto isHex = [](char c) { return QByteArrayView("0123456789abcdefABCDEF").contains(c); };
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                                || c == '-' || c == '.' || c == '_' || c == '~';
        // A "%" followed by two hex digits is taken as an escape already made and kept, so "a%20b"
        // stays as it is while "100%" becomes "100%25".
        const bool escape = c == '%' && i + 2 < utf8.size() && isHex(utf8.at(i + 1)) && isHex(utf8.at(i + 2));
        // Every other byte becomes "%" and two upper-case hex digits, byte by byte of the UTF-8:
        // "ş" gives "%C5%9F".
        if (unreserved || c == '&' || c == '=' || c == '+' || escape)
            out += c;
        else
            out += '%' + QByteArray(1, c).toHex().toUpper();
    }
    return QString::fromLatin1(out);
}

QString WebPageParameterText(const QString& pageId, const QString& rawCallerText)
{
    // A number given to a page is one value; any other page gets the caller's
    // text as its whole parameter text.
    const QString callerText = QString::fromLatin1(QUrl::toPercentEncoding(rawCallerText));
    // callerText keeps only letters, digits and "-._~" unescaped, so "5&pass=x" becomes
    // "5%26pass%3Dx". These two pages keep their prefix even when the number is empty.
    if (pageId == QLatin1String("isemri_hareket"))
        return QStringLiteral("gonder=E&islemtip=T&isemrino=") + callerText;
    if (pageId == QLatin1String("isemri_kapat"))
        return QStringLiteral("gonder=E&islemtip=K&isemrino=") + callerText;
    // These four carry their prefix only together with a number.
    if (callerText.isEmpty())
        return callerText;
    if (pageId == QLatin1String("isemri_ac"))
        return QStringLiteral("isemrino=") + callerText;
    if (pageId == QLatin1String("mal_kabul_tk"))
        return QStringLiteral("teslimatno=&teslimatno2=") + callerText;
    if (pageId == QLatin1String("siparis_gonder"))
        return QStringLiteral("versipno=0&versipno2=") + callerText;
    if (pageId == QLatin1String("stok_fisi"))
        return QStringLiteral("gonder=E&hrkno=") + callerText;
    // Other pages take the raw text through EncodeFormText, which keeps "&" and "=", so "a=1&b=2"
    // arrives as two parameters.
    return EncodeFormText(rawCallerText);
}

WebPageCall DefinedWebPageCall(const Db& db, const QString& pageId, const QString& callerText,
                               const QString& method)
{
    WebPageCall call;
    call.method = method;
    Query q(db, QStringLiteral("SELECT PAGE, LOGIN FROM WEBPAGES WHERE ID=:ID"));
    q.bind(QStringLiteral("ID"), pageId).exec();
    if (q.next()) {
        call.address = q.str(QStringLiteral("PAGE")).trimmed();
        // LOGIN counts only when it is non-null and exactly 1. An unknown ID leaves the address
        // empty and appendLogin false.
        call.appendLogin = !q.isNull(QStringLiteral("LOGIN")) && q.integer(QStringLiteral("LOGIN")) == 1;
    }
    // A page that wants the login is posted, whatever method the caller asked for.
    if (call.appendLogin)
        call.method = QStringLiteral("post");
    call.parameters = WebPageParameterText(pageId, callerText);
    return call;
}

void SetWebPageOpener(std::function<void(const WebPageCall&)> opener)
{
    QMutexLocker l(&g_pagesMutex);
    pageOpener() = std::move(opener);
}

QUrl WebPageUrl(const WebPageCall& call)
{
    // Encoding again keeps escapes and separators, so a text made by WebPageParameterText passes
    // through unchanged, and only other characters get escaped.
    const QString parameters = EncodeFormText(call.parameters.trimmed());
    QString address = call.address;
    if (!parameters.isEmpty())
        address += (address.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("?")) + parameters;
    return QUrl(address);
}

void OpenWebPageInDesktopBrowser(const WebPageCall& call)
{
    if (call.address.isEmpty())
        return;
    OpenUrl(WebPageUrl(call));
}

void OpenDefinedWebPage(const Db& db, const QString& pageId, const QString& callerText, const QString& method)
{
    OpenWebPageCall(DefinedWebPageCall(db, pageId, callerText, method));
}

void OpenWebPageCall(const WebPageCall& call)
{
    if (call.address.isEmpty())
        return;
    std::function<void(const WebPageCall&)> opener;
    {
        QMutexLocker l(&g_pagesMutex);
        opener = pageOpener();
    }
    if (opener)
        opener(call);
    else
        OpenWebPageInDesktopBrowser(call);
}

} // namespace tornaly
