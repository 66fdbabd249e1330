#include "controls/ColorButton.h"
#include "controls/DBCurEdit.h"
#include "company/FirSecO.h"
#include "connection/ConnectionSettings.h"
#include "connection/VeriTabLogin.h"
#include "context/SessionContext.h"
#include "currency/Takv.h"
#include "dialogs/MesajGoster.h"
#include "dialogs/WebBrowser.h"
#include "login/Sifre2.h"
#include "tools/AboutBox.h"
#include "platform/Desktop.h"
#include "testsupport/TestSupport.h"
#include "util/LoopbackPage.h"
#include "util/WebPages.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <functional>
#include <memory>

using namespace tornaly;

namespace {

TEST(WebPage, CredentialsNeverGoIntoTheAddress)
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

// What a browser gets for a request: status and body.
std::pair<int, QString> fetch(const QString& url, const QByteArray* postBody = nullptr)
{
    QNetworkAccessManager net;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    QNetworkReply* reply = postBody ? net.post(request, *postBody) : net.get(request);
    QSignalSpy done(reply, &QNetworkReply::finished);
    EXPECT_TRUE(done.wait(5000));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString body = QString::fromUtf8(reply->readAll());
    delete reply;
    return {status, body};
}

std::pair<int, QString> post(const QString& url, const QByteArray& body) { return fetch(url, &body); }

// The permission bits of a file or folder, as `ls -l` shows them.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
}

// The page that carries the user's login never travels in an address: the
// browser gets a file only the user may read, holding a one-time token that
// its form posts to the loopback; that one POST gets the page, once, and the
// file goes with it.
TEST(WebPage, APostPageReachesTheBrowserThroughAFileOnlyTheUserReads)
{
    QStringList opened;
    SetOpenUrlHook([&](const QUrl& u) { opened << u.toString(); });
    SessionContext ctx;
    ctx.AktifKullanici.login = QStringLiteral("ali");
    ctx.AktifKullanici.password = QStringLiteral("<gizli>");
    EXPECT_TRUE(OpenWebPage(ctx, QString(), QString(), QStringLiteral("GET"), true).isEmpty());
    EXPECT_TRUE(opened.isEmpty()) << "an empty address only shows the window";
    ASSERT_TRUE(FormWebBrowser);

    const QString page = OpenWebPage(ctx, QStringLiteral("http://sms.example/p"), QStringLiteral("msg=Merhaba+D%C3%BCnya"),
                                     QStringLiteral("GET"), true);
    ASSERT_EQ(opened, QStringList{page});
    EXPECT_EQ(FormWebBrowser->cxLabel1->text(), QStringLiteral("Adres: http://sms.example/p"));
    // What goes on the browser's command line: a file, no login, no token.
    const QUrl url(page);
    ASSERT_TRUE(url.isLocalFile()) << page.toStdString();
    const QString file = url.toLocalFile();
    EXPECT_FALSE(page.contains(QStringLiteral("gizli")));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(file).absolutePath()), 0700u);
    QFile starter(file);
    ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
    const QString starterHtml = QString::fromUtf8(starter.readAll());
    starter.close();
    EXPECT_FALSE(starterHtml.contains(QStringLiteral("gizli")));
    const QRegularExpressionMatch action =
        QRegularExpression(QStringLiteral("action=\"(http://127\\.0\\.0\\.1:\\d+/)\"")).match(starterHtml);
    const QRegularExpressionMatch token =
        QRegularExpression(QStringLiteral("name=\"t\" value=\"([0-9a-f]{32})\"")).match(starterHtml);
    ASSERT_TRUE(action.hasMatch() && token.hasMatch()) << starterHtml.toStdString();
    EXPECT_FALSE(page.contains(token.captured(1)));
    const QString server = action.captured(1);

    // Whoever does not hold the file gets nothing, and takes nothing away.
    EXPECT_EQ(fetch(server).first, 404);
    EXPECT_EQ(fetch(server + token.captured(1)).first, 404);
    EXPECT_EQ(post(server, "t=0123456789abcdef0123456789abcdef").first, 404);
    EXPECT_EQ(post(server, "x=" + token.captured(1).toLatin1()).first, 404);
    EXPECT_TRUE(QFile::exists(file));

    const auto [status, html] = post(server, "t=" + token.captured(1).toLatin1());
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(html.contains(QStringLiteral("method=\"post\" action=\"http://sms.example/p\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"msg\" value=\"Merhaba Dünya\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"pass\" value=\"&lt;gizli&gt;\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("submit()")));
    // Served once: the page (and the login in it) is gone, and so is the file.
    EXPECT_NE(post(server, "t=" + token.captured(1).toLatin1()).first, 200);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath()));

    // A page nobody asked for goes with its file when its time is up.
    const QUrl unasked = ServeOnce("<html>gizli</html>", 0);
    ASSERT_TRUE(unasked.isLocalFile());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(unasked.toLocalFile()); }, 5000));

    // A GET carries no login and goes straight to the address.
    const QString get = OpenWebPage(ctx, QStringLiteral("http://x.example/a"), QStringLiteral("q=1"), QString(), false);
    EXPECT_EQ(get, QStringLiteral("http://x.example/a?q=1"));
    EXPECT_EQ(opened.last(), get);
    delete FormWebBrowser.data();
    SetOpenUrlHook({});
}

TEST(CustomControls, MoneyEditDropsTheMinusSign)
{
    struct C {
        const char* text;
        bool ok;
        QVariant value;
    } const cases[] = {
        {"1.234,56", true, 1234.56}, {"-5", true, 5.0}, {"5-", true, 5.0}, {"-1.000,5", true, 1000.5},
        {"0,07", true, 0.07},        {"", true, QVariant()}, {"12a", false, QVariant()}, {"1,2,3", false, QVariant()},
    };
    for (const auto& c : cases) {
        QVariant v;
        EXPECT_EQ(CurrencyEditTextToValue(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        if (c.ok && c.value.isValid()) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.value.toDouble()) << c.text;
        }
        if (c.ok && !c.value.isValid()) {
            EXPECT_TRUE(v.isNull()) << c.text;
        }
    }

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 10.0);
    TDBCurrencyEdit edit;
    edit.setDataField(&model, model.index(0, 0));
    EXPECT_EQ(edit.text(), QStringLiteral("10,00"));
    // Only digits and the comma are written back: the minus sign is dropped.
    edit.setText(QStringLiteral("-250,5"));
    ASSERT_TRUE(edit.writeBack());
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 0)).toDouble(), 250.5);
    edit.setText(QStringLiteral("x"));
    EXPECT_FALSE(edit.writeBack());
    EXPECT_DOUBLE_EQ(model.data(model.index(0, 0)).toDouble(), 250.5);
}

TEST(CustomControls, ColorButtonKeysAndColours)
{
    QWidget host;
    auto* b = new TColorButton(&host);
    b->setText(QStringLiteral("Dövi&z Kurları"));
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    EXPECT_EQ(b->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Z));
    QTest::keyClick(host.windowHandle(), Qt::Key_Z, Qt::AltModifier);
    clicks.wait(2000); // an accelerator shows the pressed look before it clicks
    EXPECT_EQ(clicks.count(), 1) << "the accelerator letter clicks";
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3);
    b->setEnabled(false);
    EXPECT_EQ(b->state(), TColorButton::bsDisabled);
    QTest::keyClick(b, Qt::Key_Space);
    QTest::keyClick(b, Qt::Key_Return);
    QTest::keyClick(host.windowHandle(), Qt::Key_Z, Qt::AltModifier);
    QTest::qWait(400); // an accelerator clicks with the pressed look first
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(TColorButton::lightColor(QColor(200, 10, 100)), QColor(255, 74, 164));
    EXPECT_EQ(TColorButton::darkColor(QColor(200, 10, 100)), QColor(136, 0, 36));
    const QRect area(0, 0, 100, 40);
    EXPECT_EQ(TColorButton::pictureRect(TColorButton::alMiddleLeft, area, QSize(10, 10)).right(), area.right());
    EXPECT_EQ(TColorButton::pictureRect(TColorButton::alBottomCenter, area, QSize(10, 10)).top(), 0);
    b->grab(); // paints without a picture or focus
}

} // namespace

namespace tornaly {
namespace {

// Each small dialog, at the size it first opens with, shows all it holds:
// the dialog gets at least its preferred size and no visible control is
// squeezed below its minimum or cut off at the dialog's edge.
TEST(SmallDialogs, ShowTheirWholeContentAtTheirFirstSize)
{
    SessionContext ctx;
    TConnectionSettings settings;
    TDbParamLists lists;
    const QString shots = qEnvironmentVariable("TORNALY_SHOTS");
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogs = {
        {"VeriTabLogin", [] { return new TFormVeriTabLogin; }},
        {"FirmaSec", [&] { return new TFormFirmaSec(settings, lists, ctx); }},
        {"MesajGoster", [] { return new TFormMesajGoster; }},
        {"Takvim", [] { return new TTkvmForm; }},
        {"Sifre", [&] { return new TPassWordDlg(ctx, false); }},
        {"Hakkinda", [] { return new TAboutBox; }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QDialog> d(make());
        d->show();
        QApplication::processEvents();
        EXPECT_GE(d->width(), d->sizeHint().width()) << name;
        EXPECT_GE(d->height(), d->sizeHint().height()) << name;
        const QRect inside = d->rect();
        for (QWidget* w : d->findChildren<QWidget*>()) {
            // The controls the dialog lays out (not the parts inside a control).
            const QLayout* laidOutBy = w->parentWidget() ? w->parentWidget()->layout() : nullptr;
            if (!w->isVisibleTo(d.get()) || w->isWindow() || !laidOutBy || laidOutBy->indexOf(w) < 0)
                continue;
            const QSize min = w->minimumSizeHint();
            if (min.isValid()) {
                EXPECT_GE(w->width(), min.width()) << name << " " << w->objectName().toStdString() << " "
                                                   << w->metaObject()->className();
                EXPECT_GE(w->height(), min.height()) << name << " " << w->objectName().toStdString() << " "
                                                     << w->metaObject()->className();
            }
            const QRect at(w->mapTo(d.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(at)) << name << " " << w->objectName().toStdString() << " "
                                             << w->metaObject()->className();
        }
        if (!shots.isEmpty())
            d->grab().save(QDir(shots).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
}

// Enter in a field of the server settings and of the company choice moves to
// the next control as Tab does, and from the last field to "Tamam"; the
// dialog stays open.
TEST(SmallDialogs, EnterMovesBetweenTheFieldsOfTheSettingsAndCompanyDialogs)
{
    SessionContext ctx;
    TConnectionSettings settings;
    TDbParamLists lists;
    TFormVeriTabLogin ayar;
    TFormFirmaSec firma(settings, lists, ctx);
    struct Case {
        const char* ad;
        QDialog* d;
        QList<QWidget*> sira;
    } cases[] = {
        {"VeriTabLogin", &ayar,
         {ayar.EditTur, ayar.EditServer, ayar.EditDatabase, ayar.EditAdi, ayar.EditSifre, ayar.OKBtn}},
        {"FirmaSec", &firma, {firma.DBLookupComboBF, firma.DBLookupComboBY, firma.BtnTamam}},
    };
    for (const Case& c : cases) {
        c.d->show();
        c.d->activateWindow();
        QApplication::setActiveWindow(c.d);
        QApplication::processEvents();
        for (int i = 0; i + 1 < c.sira.size(); ++i) {
            c.sira[i]->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), c.sira[i]) << c.ad << " " << i;
            for (Qt::Key tus : {Qt::Key_Return, Qt::Key_Enter}) {
                c.sira[i]->setFocus();
                QTest::keyClick(c.sira[i], tus);
                EXPECT_EQ(QApplication::focusWidget(), c.sira[i + 1]) << c.ad << " " << i;
                EXPECT_TRUE(c.d->isVisible()) << c.ad << " " << i;
            }
        }
        c.d->hide();
    }
}

} // namespace
} // namespace tornaly
