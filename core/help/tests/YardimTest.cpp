// F1 and "Yardım": the help window opens at the section of the window in front.
#include "help/Yardim.h"
#include "testsupport/DugmeMetinleri.h"
#include "tools/AboutBox.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace tornaly;

namespace {

using tornaly::text::S;

// A window of ours built on the about box, without a section of its own.
class KendiBolumuOlmayan : public TAboutBox {};

class YardimTest : public ::testing::Test {
protected:
    void TearDown() override { delete FormYardim.data(); }

    // F1 pressed as a user presses it, on the widget that has the focus.
    static void f1(QWidget* w)
    {
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
    }
    static int yardimPencereleri()
    {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            n += qobject_cast<TFormYardim*>(w) != nullptr;
        return n;
    }
};

TEST_F(YardimTest, EveryLinkOfTheDocumentLeadsToASection)
{
    QFile f(S(":/yardim/Yardim.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    ASSERT_GT(YardimBolumleri().size(), 1);
    EXPECT_TRUE(YardimBolumuVar(S("TAnaForm")));
    EXPECT_TRUE(YardimBolumuVar(S("BelgeTuslari")));
    static const QRegularExpression bag(S(R"re(href="#(\w+)")re"));
    QStringList kirik;
    for (auto m = bag.globalMatch(metin); m.hasNext();)
        if (const QString hedef = m.next().captured(1); !YardimBolumuVar(hedef))
            kirik << hedef;
    EXPECT_TRUE(kirik.isEmpty()) << kirik.join(S(", ")).toStdString();
    // Each section is written once.
    static const QRegularExpression capa(S(R"re(<a name="(\w+)")re"));
    QStringList hepsi;
    for (auto m = capa.globalMatch(metin); m.hasNext();)
        hepsi << m.next().captured(1);
    EXPECT_EQ(hepsi.size(), YardimBolumleri().size());
}

// The work-order invoice's section says how a split payment is taken, with
// the captions of the payment menu as the window shows them.
TEST_F(YardimTest, TheInvoicesSectionSaysHowASplitPaymentIsTaken)
{
    QFile f(S(":/yardim/Yardim.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    const qsizetype bas = metin.indexOf(S(R"(<a name="TFormIEFatura">)"));
    ASSERT_GE(bas, 0);
    const QString bolum = metin.mid(bas, metin.indexOf(S("<h3>"), bas) - bas);
    for (const char* gereken : {"Bölünmüş ödeme (nakit + kart)", "&quot;Nakit Ödeme&quot;", "&quot;POS ile Ödeme&quot;",
                                "&quot;Kasa Kodu&quot;", "&quot;Belge No&quot;"})
        EXPECT_TRUE(bolum.contains(QString::fromUtf8(gereken))) << gereken;
}

// The help names the commands as the windows show them, in Turkish: no
// command list names a button by an English text, and no title or entry of
// the contents writes "İş" as "Is".
TEST_F(YardimTest, TheHelpNamesCommandsAndWindowsInTurkish)
{
    QFile f(S(":/yardim/Yardim.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    static const QRegularExpression komutlar(S(R"re(<b>Komutlar:</b>([^<]*)</p>)re"));
    static const QRegularExpression tus(S(R"re(\s*(\((Alt|Ctrl)\+[^)]*\)|F\d+)\s*$)re"));
    QStringList ingilizce;
    for (auto m = komutlar.globalMatch(metin); m.hasNext();) {
        QString liste = m.next().captured(1).trimmed();
        if (liste.endsWith(QLatin1Char('.')))
            liste.chop(1);
        for (QString komut : liste.split(S(", ")))
            if (test::IngilizceDugmeMetni(komut.remove(tus)))
                ingilizce << komut;
    }
    EXPECT_EQ(ingilizce, QStringList());
    static const QRegularExpression baslik(S(R"re(<h3><a name="\w+"></a>([^<]*)</h3>|<a href="#\w+">([^<]*)</a>)re"));
    static const QRegularExpression is(S(R"re((^|\s)Is(\s|$))re"));
    QStringList asciiIs;
    for (auto m = baslik.globalMatch(metin); m.hasNext();) {
        const auto b = m.next();
        const QString ad = b.captured(1) + b.captured(2);
        if (ad.contains(is))
            asciiIs << ad;
    }
    EXPECT_EQ(asciiIs, QStringList());
}

// The purchase window's section tells that a plain purchase invoice books
// no stock, why, and which kind takes goods that come with the invoice alone.
TEST_F(YardimTest, ThePurchaseSectionTellsWhichKindBooksStock)
{
    QFile f(S(":/yardim/Yardim.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString metin = QString::fromUtf8(f.readAll());
    const qsizetype bas = metin.indexOf(S(R"(<a name="TFormAlisA">)"));
    ASSERT_GE(bas, 0);
    const QString bolum = metin.mid(bas, metin.indexOf(S("<h3>"), bas) - bas);
    EXPECT_TRUE(bolum.contains(S("&quot;Alış Faturası&quot; (F) stoka giriş yazmaz")));
    EXPECT_TRUE(bolum.contains(S("kendi alış irsaliyesiyle")));
    EXPECT_TRUE(bolum.contains(S("yalnız faturayla gelen mal &quot;Alış İrsaliyeli Fatura&quot; (R) ile alınır")));
}

TEST_F(YardimTest, F1OpensOneHelpWindowAtTheSectionOfTheWindowInFront)
{
    TAboutBox kutu;
    kutu.show();
    auto* kapat = kutu.findChild<QWidget*>(S("BtnKapat"));
    ASSERT_NE(kapat, nullptr);
    f1(kapat);
    ASSERT_TRUE(FormYardim);
    EXPECT_TRUE(FormYardim->isVisible());
    EXPECT_EQ(FormYardim->windowTitle(), S("Yardım"));
    EXPECT_EQ(FormYardim->bolum(), S("TAboutBox"));
    EXPECT_EQ(FormYardim->Browser->source().fragment(), S("TAboutBox"));
    EXPECT_TRUE(FormYardim->Browser->toPlainText().contains(S("Program Hakkında")));

    // Another window in front: the same help window comes to it.
    const QPointer<TFormYardim> ilk = FormYardim;
    KendiBolumuOlmayan turemis;
    turemis.show();
    f1(turemis.findChild<QWidget*>(S("BtnKapat")));
    EXPECT_EQ(FormYardim.data(), ilk.data());
    EXPECT_EQ(yardimPencereleri(), 1);
    EXPECT_EQ(FormYardim->bolum(), S("TAboutBox"));

    // A window with no section of its own, opened over one: that one's section.
    QDialog ic(&kutu);
    auto* alan = new QLabel(S("deneme"), &ic);
    alan->setFocusPolicy(Qt::StrongFocus);
    ic.show();
    FormYardim->bolumeGit(QString());
    f1(alan);
    EXPECT_EQ(FormYardim->bolum(), S("TAboutBox"));

    // A window nothing is written for: the contents.
    QWidget yabanci;
    yabanci.setFocusPolicy(Qt::StrongFocus);
    yabanci.show();
    f1(&yabanci);
    EXPECT_EQ(FormYardim->bolum(), QString());
    EXPECT_EQ(yardimPencereleri(), 1);

    // "İçindekiler" and "Geri" in the help window itself.
    FormYardim->bolumeGit(S("TAboutBox"));
    FormYardim->findChild<QPushButton*>(S("BtnIcerik"))->click();
    EXPECT_EQ(FormYardim->bolum(), QString());
    FormYardim->findChild<QPushButton*>(S("BtnGeri"))->click();
    EXPECT_EQ(FormYardim->bolum(), S("TAboutBox"));
}

// The window in front decides: a form of ours shown inside a window with a
// section of its own does not take F1 to its section; inside a window with
// none, it does.
TEST_F(YardimTest, TheWindowInFrontDecidesOverAFormShownInsideIt)
{
    TAboutBox kutu;
    auto* icteki = new TFormYardim(&kutu);
    icteki->setWindowFlags(Qt::Widget);
    kutu.layout()->addWidget(icteki);
    kutu.show();
    ASSERT_FALSE(icteki->isWindow());
    f1(icteki->Browser);
    ASSERT_TRUE(FormYardim);
    EXPECT_NE(FormYardim.data(), icteki);
    EXPECT_EQ(FormYardim->bolum(), S("TAboutBox"));

    QDialog kap;
    auto* kutuIcte = new TAboutBox(&kap);
    kutuIcte->setWindowFlags(Qt::Widget);
    (new QVBoxLayout(&kap))->addWidget(kutuIcte);
    kap.show();
    ASSERT_FALSE(kutuIcte->isWindow());
    FormYardim->bolumeGit(QString());
    f1(kutuIcte->findChild<QWidget*>(S("BtnKapat")));
    EXPECT_EQ(FormYardim->bolum(), S("TAboutBox"));
}

// Over a modal window the help window stands beside it as its child, so it
// is not blocked while the modal window waits; it leaves it afterwards.
TEST_F(YardimTest, OverAModalWindowTheHelpWindowIsUsable)
{
    auto modal = std::make_unique<TAboutBox>();
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    ASSERT_EQ(QApplication::activeModalWidget(), modal.get());
    f1(modal->findChild<QWidget*>(S("BtnKapat")));
    ASSERT_TRUE(FormYardim);
    EXPECT_EQ(FormYardim->parentWidget(), modal.get());
    EXPECT_TRUE(FormYardim->isWindow());
    EXPECT_TRUE(FormYardim->isVisible());
    EXPECT_EQ(FormYardim->bolum(), S("TAboutBox"));

    modal->hide();
    QWidget sonra;
    sonra.setFocusPolicy(Qt::StrongFocus);
    sonra.show();
    f1(&sonra);
    ASSERT_TRUE(FormYardim);
    EXPECT_EQ(FormYardim->parentWidget(), nullptr);
    EXPECT_TRUE(FormYardim->isVisible());
    modal.reset();
    EXPECT_TRUE(FormYardim);
}

// A window that bound F1 to a command of its own: the key still opens the
// help, at once (a button's key would click it only after a delay).
TEST_F(YardimTest, F1IsTheHelpsKeyWhereAWindowBoundItToACommand)
{
    TAboutBox kutu;
    auto* eski = new QPushButton(S("Eski"), &kutu);
    eski->setShortcut(QKeySequence(Qt::Key_F1));
    kutu.show();
    f1(kutu.findChild<QWidget*>(S("BtnKapat")));
    ASSERT_TRUE(FormYardim);
    EXPECT_EQ(FormYardim->bolum(), S("TAboutBox"));
}

// F1 with a modifier is not the help key; the field keeps it.
TEST_F(YardimTest, OnlyThePlainKeyOpensHelp)
{
    TAboutBox kutu;
    kutu.show();
    QApplication::setActiveWindow(&kutu);
    QTest::keyClick(kutu.findChild<QWidget*>(S("BtnKapat")), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(FormYardim);
}

} // namespace
