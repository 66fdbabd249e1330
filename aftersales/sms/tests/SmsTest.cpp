#include "aftersales/AftersalesEntry.h"
#include "aftersales/AftersalesSchema.h"
#include "../../../workshop/common/tests/BaslikTiklama.h"
#include "aftersales/sms/SmsForm.h"
#include "connection/ConnectionSettings.h"
#include "connection/SecretStore.h"
#include "guard/FormGuard.h"
#include "mainwindow/Targets.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"
#include "testsupport/XlsWriter.h"
#include "aftersales/sms/tests/StandInGateway.h"
#include "util/WebPages.h"
#include "util/Utf8.h"
#include "webbrowser/WebBrowser.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/workorders/forms/IsEmri.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QEventLoop>
#include <QTimer>
#include <QTableView>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTime>

#include <algorithm>
#include <tuple>

namespace tornaly::aftersales {
namespace {

using tornaly::text::S;

using standin::StandInGateway;
using standin::requestArrives;

// Records what a sender reports and waits for its next report. The wait ends
// on the report itself; the long guard only keeps a broken run from hanging.
struct Outcomes {
    explicit Outcomes(SmsGonderici* g)
    {
        // The stand-in gateway answers on this machine: however busy it is,
        // the sender waits for the answer (the stalled gateway's test times
        // out by hand).
        g->setZamanAsimi(24 * 3600 * 1000);
        QObject::connect(g, &SmsGonderici::bitti, g, [this](qint64, bool kabul, const QString& mesaj, bool) {
            accepted << kabul;
            texts << mesaj;
            if (loop)
                loop->quit();
        });
    }
    // Until `count` sendings have ended, however long a busy machine takes:
    // a sending that never ends is caught by the limit of the test's run.
    bool wait(int count = 1)
    {
        while (accepted.size() < count) {
            QEventLoop l;
            loop = &l;
            l.exec();
            loop = nullptr;
        }
        return true;
    }
    QList<bool> accepted;
    QStringList texts;
    QEventLoop* loop = nullptr;
};

class SmsTest : public test::DbTest {
protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.diger12 = S("E");
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        SetSmsAdresleri(SmsAdresler{gateway.url("/com.mobilus"), gateway.url("/gateway/f85/xml/"), gateway.url(),
                                    gateway.url(), {}, {}});
    }
    void TearDown() override
    {
        SetSmsAdresleri(std::nullopt);
        DbTest::TearDown();
    }
    int count(const QString& sql) { return SqlLookup(db, sql).toInt(); }
    void settings(int server, const QString& iptal = {})
    {
        SmsAyar a;
        a.kullanici = S("bayi");
        a.sifre = S("gizli&1");
        a.server = server;
        a.iptal = iptal;
        a.orig[0] = S("TORNALY");
        a.varsayilanOrig = 1;
        SmsAyarYaz(db, a, a.sifre);
    }
    qint64 dueCall()
    {
        Query q(db, S("INSERT INTO ARAMAPER (MUS_TIP, ARA_TIP, IE_NO, CARI_KOD) VALUES ('S', 'T', 'W000001', 'C1') "
                      "RETURNING ARAMA_ID"));
        q.exec();
        q.next();
        return q.value(0).toLongLong();
    }
    // Presses "&SMS GÖNDER" answering the confirmation with Yes.
    void send(TFormSmsCek* f)
    {
        messages.answer(MsgYes);
        f->BtnSMSGonder->click();
    }
    StandInGateway gateway;
};

TEST_F(SmsTest, ListNumbersKeepOnlyTurkishMobiles)
{
    struct Case {
        const char* phone;
        const char* want; // empty: dropped
    };
    const Case cases[] = {
        {"0 532 123 45 67", "5321234567"},
        {"0 (532) 123-45-67", ""},        // cut at 16 characters only nine digits follow the 0
        {"5321234567", "5321234567"},
        {"+90 532 123 45 67", ""},        // the first ten digits begin with 9
        {"0212 555 12 12", ""},           // a fixed line
        {"0532123456", ""},               // nine digits after the 0
        {"532 123 45 67 // ek 99", "5321234567"},
        {"  53212  34567 999999", "5321234567"}, // digits after the 16th character are ignored
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmsListeNumarasi(S(c.phone)).value_or(QString()), S(c.want)) << c.phone;

    struct Send {
        const char* number;
        int tur;
        const char* want;
    };
    const Send sends[] = {
        {"5321234567", 1, "905321234567"}, {"05321234567", 2, "905321234567"}, {"905321234567", 4, "905321234567"},
        {"5321234567", 3, "5321234567"},   {" - ", 1, ""},
    };
    for (const Send& s : sends)
        EXPECT_EQ(SmsGonderimNumarasi(S(s.number), s.tur), S(s.want)) << s.number << " kind " << s.tur;

    EXPECT_EQ(SmsDuzMetin(S("Çağrı ŞÖÜİ ığüşöç")), S("Cagri SOUI igusoc"));
    EXPECT_TRUE(SmsUzunlukUygun(QString(159, QLatin1Char('a')), {}));
    EXPECT_FALSE(SmsUzunlukUygun(QString(160, QLatin1Char('a')), {}));
    EXPECT_FALSE(SmsUzunlukUygun(QString(150, QLatin1Char('a')), QString(10, QLatin1Char('b'))));
    EXPECT_EQ(SmsTarihYazisi(QDate(2024, 3, 5)), S("050320240000"));
}

TEST_F(SmsTest, RequestBodiesEscapeTheirValuesPerKind)
{
    SmsIstek i;
    i.kullanici = S(" bayi ");
    i.sifre = S("a&b<c");
    i.bayiKodu = S("kt3827");
    i.metin = S("Randevu < 10:00 & Şube");
    i.numaralar = {S("905321234567"), S("905551112233")};
    i.originator = S("TORNALY");
    i.basTarih = S("050320240000");

    i.tur = 1;
    const QByteArray k1 = SmsGonderXml(i);
    EXPECT_TRUE(k1.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\r\n"));
    EXPECT_TRUE(k1.contains("<UserName>bayi-kt3827</UserName>\r\n"));
    EXPECT_TRUE(k1.contains("<PassWord>a&amp;b&lt;c</PassWord>\r\n"));
    EXPECT_TRUE(k1.contains("<Mesgbody>Randevu &lt; 10:00 &amp; \xDE" "ube</Mesgbody>\r\n"));
    EXPECT_TRUE(k1.contains("<Numbers>905321234567,905551112233</Numbers>"));
    EXPECT_TRUE(k1.contains("<SDate>050320240000</SDate>\r\n<EDate></EDate>\r\n</MainmsgBody>\r\n"));
    i.tur = 2;
    EXPECT_TRUE(SmsGonderXml(i).contains("<UserName>bayi</UserName>"));
    EXPECT_TRUE(SmsKontorXml(i).contains("<Action>4</Action>"));

    i.tur = 3;
    const QString tekMesaj = QString::fromUtf8(SmsTekMesajXml(i));
    EXPECT_TRUE(tekMesaj.contains(S("<d2p1:string>905321234567</d2p1:string>"))) << tekMesaj.toStdString();
    EXPECT_TRUE(tekMesaj.contains(S("<MessageText>Randevu &lt; 10:00 &amp; Şube</MessageText>")));
    EXPECT_TRUE(tekMesaj.contains(S("<Orginator>TORNALY</Orginator>")));
    EXPECT_TRUE(QString::fromUtf8(SmsTokenXml(i)).contains(S("<Password>a&amp;b&lt;c</Password>")));
    EXPECT_EQ(SmsToken(S("\"abc123\"")), S("abc123"));
    EXPECT_EQ(SmsToken(QString()), S("0"));
    EXPECT_EQ(SmsToken(S("Unauthorized")), S("0"));

    i.tur = 4;
    i.iptal = S("IPTAL 3399");
    const QByteArray k4 = SmsFormGonder(i);
    EXPECT_TRUE(k4.startsWith("tarih=050320240000&islem=7&user=bayi&pass=a%26b%3Cc&")) << k4.toStdString();
    i.basTarih.clear();
    EXPECT_TRUE(SmsFormGonder(i).startsWith("islem=1&user=bayi"));
    EXPECT_TRUE(SmsFormGonder(i).endsWith("IPTAL%203399"));
}

TEST_F(SmsTest, GatewayAnswersReadAsTheTablesSay)
{
    struct Case {
        const char* answer;
        bool kabul;
        const char* mesaj;
    };
    const Case sends[] = {
        {"ID:12345", true, "Mesajınız sunucuya iletildi."},
        {" 02 ", false, "Yetersiz kredi.02"},
        {"04", false, "Orijinator yok/yanlış"},
        {"15", false, ""},
        {"XX", false, "Bilinmeyen bir hata oluştu. Hata Kodu: #XX"},
    };
    for (const Case& c : sends) {
        const SmsCevap r = SmsGonderCevabi(S(c.answer));
        EXPECT_EQ(r.kabul, c.kabul) << c.answer;
        EXPECT_EQ(r.mesaj, S(c.mesaj)) << c.answer;
    }
    EXPECT_EQ(SmsKontorCevabi(S("1500\r\nOK")).mesaj, S("Kalan Kontörünüz: 1500"));
    EXPECT_EQ(SmsKontorCevabi(S("2")).mesaj, S("Yetersiz kredi."));
    EXPECT_EQ(SmsKontorCevabi(S("7")).mesaj, QString());
    EXPECT_EQ(SmsKontorCevabi(S("oops")).mesaj, S("Hata:oops"));
}

TEST_F(SmsTest, ThePasswordIsStoredEncryptedAndReadBack)
{
    settings(1);
    const QString stored = SqlLookup(db, S("SELECT SMSSIFRE FROM FIRKIM")).toString();
    EXPECT_FALSE(stored.contains(S("gizli")));
    EXPECT_EQ(SmsAyarOku(db).sifre, S("gizli&1"));

    SmsAyar a;
    a.kullanici = S("u");
    a.sifre = S("p1");
    EXPECT_FALSE(Guard([&] { SmsAyarYaz(db, a, S("p2")); }));
    EXPECT_EQ(messages.lastText(), S("Tekrar girilen şifre farklı!"));
}

// Two seats of one company, each with its own settings folder and secret
// store that keeps the company's database login: the password typed on one
// seat is read (and sent) on the other, and typed again there it still reads
// on the first. A copy of the database without what the seats share reads
// nothing.
TEST_F(SmsTest, ThePasswordTypedOnOneSeatWorksOnEverySeat)
{
    QTemporaryDir klasor1, klasor2;
    auto koltuk = [&](const QTemporaryDir& klasor, const QString& ad, const QString& dbSifre) {
        const QString ini = klasor.filePath(S("Kalvesa.ini"));
        TConnectionSettings s;
        s.Surucu = database->profile().backend;
        s.SunucuAdi = S("sunucu");
        s.DbSifre = dbSifre;
        EXPECT_TRUE(WriteServerSettings(s, ini));
        TConnectionSettings okunan;
        ReadConnectionSettings(okunan, ini);
        ConnectionProfile p = database->profile();
        p.password = okunan.DbSifre;
        return Db::open(p, ad);
    };
    {
        Db koltuk1 = koltuk(klasor1, S("koltuk1"), S("ortak-parola"));
        Db koltuk2 = koltuk(klasor2, S("koltuk2"), S("ortak-parola"));
        auto yaz = [&](const Db& k, const QString& sifre) {
            SmsAyar a;
            a.kullanici = S("bayi");
            a.sifre = sifre;
            a.server = 1;
            SmsAyarYaz(k, a, sifre);
        };
        // A message sent from a seat's SMS window: what reached the gateway.
        auto gonder = [&](const Db& koltuk) -> QByteArray {
            SessionContext c = ctx;
            c.Database1 = koltuk;
            TFormSmsCek* f = SmsFormAc(c, S("Ali"), S("05321234567"), {}, {}, {}, S("SAYIN Ali"), nullptr);
            if (!f)
                return {};
            Outcomes spy(f->gonderici());
            gateway.requests.clear();
            send(f);
            const bool bitti = spy.wait();
            delete f;
            return bitti && spy.accepted == QList<bool>{true} ? gateway.requests.value(0) : QByteArray();
        };
        yaz(koltuk1, S("birinci1"));
        EXPECT_EQ(SmsAyarOku(koltuk2).sifre, S("birinci1")) << "typed on seat 1, read on seat 2";
        EXPECT_TRUE(gonder(koltuk2).contains("birinci1")) << "typed on seat 1, sent from seat 2";
        yaz(koltuk2, S("ikinci2"));
        EXPECT_EQ(SmsAyarOku(koltuk1).sifre, S("ikinci2")) << "typed again on seat 2, seat 1 still reads it";
        EXPECT_TRUE(gonder(koltuk1).contains("ikinci2")) << "and seat 1 still sends";
        EXPECT_EQ(messages.texts().filter(kSmsAyarEksik), QStringList());
    }
    Db::close(S("koltuk1"));
    Db::close(S("koltuk2"));

    // What the seats share is missing: the login's password on a server,
    // the folder's key file for the embedded files.
    QTemporaryDir baska;
    ConnectionProfile p = database->profile();
    if (p.backend == Backend::PostgreSQL) {
        p.password = S("baska-parola");
    } else {
        const QString kopya = baska.filePath(S("kopya.sqlite"));
        db.exec(S("VACUUM INTO '%1'").arg(kopya));
        p.filePath = kopya;
    }
    {
        Db yabanci = Db::open(p, S("yabanci"));
        EXPECT_EQ(SmsAyarOku(yabanci).sifre, QString());
    }
    Db::close(S("yabanci"));
}

// A password an older version stored under the typing seat's own key is read
// on that seat and moves to the company's key, so the other seats read it too.
TEST_F(SmsTest, APasswordStoredByAnOlderVersionMovesToTheCompanysKey)
{
    settings(1);
    const QByteArray eskiVeri = qgetenv("XDG_DATA_HOME");
    QTemporaryDir koltuk1, koltuk2;
    const auto geriAl = qScopeGuard([&] { qputenv("XDG_DATA_HOME", eskiVeri); });
    qputenv("XDG_DATA_HOME", koltuk1.path().toUtf8());
    const QString eskiDepo =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(S("Kalvesa.secrets"));
    ASSERT_TRUE(eskiDepo.startsWith(koltuk1.path()));
    ASSERT_TRUE(SecretStore(eskiDepo).write(S("sms-key"), QString::fromLatin1(QByteArray(32, 'k').toBase64())));
    // "gizli&1" as the older version stored it under that key.
    const QString v1 = S("v1:AQIDBAUGBwgJCgsMCmdzYQaKvsWVHRrfo5PrxhB7LAEEP7U=");
    db.exec(S("UPDATE FIRKIM SET SMSSIFRE = :P"), {{S("P"), v1}});

    qputenv("XDG_DATA_HOME", koltuk2.path().toUtf8());
    EXPECT_EQ(SmsAyarOku(db).sifre, QString()) << "another seat cannot read the old key";
    qputenv("XDG_DATA_HOME", koltuk1.path().toUtf8());
    EXPECT_EQ(SmsAyarOku(db).sifre, S("gizli&1"));
    EXPECT_TRUE(SqlLookup(db, S("SELECT SMSSIFRE FROM FIRKIM")).toString().startsWith(S("v2:")));
    qputenv("XDG_DATA_HOME", koltuk2.path().toUtf8());
    EXPECT_EQ(SmsAyarOku(db).sifre, S("gizli&1"));
}

TEST_F(SmsTest, BadInputGetsItsMessageAndNothingGoesToTheOutbox)
{
    struct Case {
        const char* name;
        std::function<void(TFormSmsCek*)> setup;
        QString mesaj;
    };
    const QList<Case> cases{
        {"no settings", [](TFormSmsCek*) {}, kSmsAyarEksik},
        {"empty text: the same words as missing settings",
         [this](TFormSmsCek* f) { settings(1); f->EditMesaj->clear(); }, kSmsAyarEksik},
        {"no number", [this](TFormSmsCek* f) { settings(1); f->dxTel->setRowCount(0); }, kSmsNumaraYok},
        {"text and cancel text too long",
         [this](TFormSmsCek* f) {
             settings(1, QString(10, QLatin1Char('b')));
             f->EditMesaj->setText(QString(150, QLatin1Char('a')));
         },
         kSmsUzun},
    };
    for (const Case& c : cases) {
        db.exec(S("UPDATE FIRKIM SET SMSKULADI = NULL, SMSSIFRE = NULL, SMS_IPTAL = NULL"));
        TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("Merhaba"));
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->BtnBaslik->isVisible()) << "the title query is not offered";
        EXPECT_TRUE(f->BtnSMSGonder->isVisible());
        c.setup(f);
        send(f);
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.name;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN")), 0) << c.name;
        delete f;
    }

    ctx.AktifKullanici.diger12 = S("H");
    EXPECT_EQ(SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x")), nullptr);
    EXPECT_EQ(messages.lastText(), kSmsYetkiYok);
}

TEST_F(SmsTest, AnAcceptedSendMarksTheOutboxRowAndTheCallRow)
{
    settings(1);
    const qint64 arama = dueCall();
    TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("0532 123 45 67"), S("05321234567"), S("0212 1111111"), {},
                               S("SAYIN Ali"), nullptr, arama);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->numaralar(), QStringList{S("5321234567")});
    Outcomes spy(f->gonderici());
    send(f);
    // Written before the answer came: the row waits, the call row is untouched.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN WHERE DURUM = 'B'")), 1);
    EXPECT_EQ(SqlLookup(db, S("SELECT DURUM FROM ARAMAPER")).toString(), QString());
    ASSERT_TRUE(spy.wait());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN WHERE DURUM = 'G' AND DENEME = 1")), 1);
    EXPECT_EQ(SqlLookup(db, S("SELECT DURUM FROM ARAMAPER")).toString(), S("S"));
    EXPECT_EQ(messages.lastText(), S("Mesajınız sunucuya iletildi."));
    ASSERT_EQ(gateway.requests.size(), 1);
    EXPECT_TRUE(gateway.requests[0].contains("<Numbers>905321234567</Numbers>"));
    EXPECT_TRUE(gateway.heads[0].startsWith("POST /com.mobilus "));
    // The password never travels in the address.
    EXPECT_FALSE(gateway.heads[0].contains("gizli"));
    delete f;
}

// A send's answer comes in the box the gateway's table gives it: a warning
// for the codes that are no error, information for the message taken; a
// kind 3 or 4 gateway's own answer stands in "Memo1" alone.
TEST_F(SmsTest, EachSendAnswerComesInItsOwnKindOfBox)
{
    struct Case {
        const char* name;
        int tur;
        QList<QByteArray> bodies;
        QString text;     // the last box; empty: no box
        MsgIcon icon;
        QString memo;
    };
    const QList<Case> cases{
        {"taken", 1, {"ID:4711"}, S("Mesajınız sunucuya iletildi."), MsgIcon::Information, S("Mesajınız sunucuya iletildi.")},
        {"unknown originator", 1, {"06"}, S("Tanımsız Originator Bilgisi."), MsgIcon::Warning, S("Tanımsız Originator Bilgisi.")},
        {"no user", 1, {"13"}, S("Rapor istenen kullanıcı yok."), MsgIcon::Warning, S("Rapor istenen kullanıcı yok.")},
        {"bad login", 1, {"01"}, S("Hatalı kullanıcı adı – şifre – bayi kodu01"), MsgIcon::Error, S("Hatalı kullanıcı adı – şifre – bayi kodu01")},
        {"kind 4", 4, {"REF1234 OK"}, {}, MsgIcon::None, S("REF1234 OK")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(S("DELETE FROM SMSGIDEN"));
        settings(c.tur);
        gateway.mode = StandInGateway::Answer;
        gateway.bodies = c.bodies;
        TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
        Outcomes spy(f->gonderici());
        send(f);
        ASSERT_TRUE(spy.wait());
        EXPECT_EQ(f->Memo1->toPlainText(), c.memo);
        const auto kutular = messages.entries();
        ASSERT_FALSE(kutular.isEmpty());
        if (c.text.isEmpty()) {
            EXPECT_NE(kutular.last().text, c.memo); // the last box is the question before the send
        } else {
            EXPECT_EQ(kutular.last().text, c.text);
            EXPECT_EQ(kutular.last().icon, c.icon);
        }
        delete f;
    }
}

// "Kullanıcı Adı" takes no more letters than its column holds.
TEST_F(SmsTest, TheUserNameTakesNoMoreThanItsColumn)
{
    TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
    auto* e = f->findChild<QLineEdit*>(S("editKullanici"));
    ASSERT_NE(e, nullptr);
    e->clear();
    QTest::keyClicks(e, QString(70, QLatin1Char('k')));
    EXPECT_EQ(e->text().size(), 65);
    delete f;
}

TEST_F(SmsTest, AFailingOrNonsenseGatewayLeavesTheRowResendable)
{
    settings(1);
    for (auto mode : {StandInGateway::Fail, StandInGateway::Garbage}) {
        db.exec(S("DELETE FROM SMSGIDEN"));
        db.exec(S("DELETE FROM ARAMAPER"));
        const qint64 arama = dueCall();
        gateway.mode = mode;
        TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"), nullptr, arama);
        Outcomes spy(f->gonderici());
        send(f);
        ASSERT_TRUE(spy.wait()) << mode;
        EXPECT_FALSE(spy.accepted.first()) << mode;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN WHERE DURUM = 'H'")), 1) << mode;
        EXPECT_TRUE(SqlLookup(db, S("SELECT DURUM FROM ARAMAPER")).isNull()) << mode;
        // The connection failure is a warning with the bare text; the reason stays in the outbox.
        ASSERT_GT(messages.count(), 0) << mode;
        EXPECT_EQ(messages.entries().last().text, kSmsBaglanti) << mode;
        EXPECT_EQ(messages.entries().last().icon, MsgIcon::Warning) << mode;
        delete f;
    }
}

// A gateway that talks nonsense or hangs up once it has the message gets it
// once, on every kind: the request is not sent again behind the clerk's back,
// and the row stays in the outbox to be sent again by hand.
TEST_F(SmsTest, AMessageHandedToAGatewayIsSentOnceWhateverItAnswers)
{
    struct Case {
        const char* name;
        int tur;
        QList<StandInGateway::Mode> modes; // one per request the send makes
        QList<QByteArray> bodies;
        const char* sendHead; // the request that carries the message
    };
    using G = StandInGateway;
    const QList<Case> cases{
        {"kind 1, nonsense", 1, {G::Garbage}, {}, "POST /com.mobilus "},
        {"kind 1, hangs up", 1, {G::Hangup}, {}, "POST /com.mobilus "},
        {"kind 2, nonsense", 2, {G::Garbage}, {}, "POST /gateway/f85/xml/ "},
        {"kind 2, hangs up", 2, {G::Hangup}, {}, "POST /gateway/f85/xml/ "},
        {"kind 3, nonsense", 3, {G::Answer, G::Garbage}, {"\"tok1\""}, "POST /api/singletextmessage?authToken=tok1 "},
        {"kind 3, hangs up", 3, {G::Answer, G::Hangup}, {"\"tok1\""}, "POST /api/singletextmessage?authToken=tok1 "},
        {"kind 4, nonsense", 4, {G::Garbage}, {}, "POST / "},
        {"kind 4, hangs up", 4, {G::Hangup}, {}, "POST / "},
    };
    for (const Case& c : cases) {
        db.exec(S("DELETE FROM SMSGIDEN"));
        settings(c.tur);
        gateway.requests.clear();
        gateway.heads.clear();
        gateway.mode = G::Answer; // what a request sent again would get
        gateway.modes = c.modes;
        gateway.bodies = c.bodies;
        TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
        Outcomes spy(f->gonderici());
        send(f);
        ASSERT_TRUE(spy.wait()) << c.name;
        EXPECT_FALSE(spy.accepted.first()) << c.name;
        EXPECT_EQ(gateway.heads.size(), c.modes.size()) << c.name;
        const auto gonderilen = std::count_if(gateway.heads.cbegin(), gateway.heads.cend(),
                                              [&](const QByteArray& h) { return h.startsWith(c.sendHead); });
        EXPECT_EQ(gonderilen, 1) << c.name;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN WHERE DURUM = 'H' AND DENEME = 1")), 1) << c.name;
        EXPECT_EQ(messages.lastText(), kSmsBaglanti) << c.name;
        EXPECT_EQ(messages.entries().last().icon, MsgIcon::Warning) << c.name;
        delete f;
    }
}

TEST_F(SmsTest, AStalledGatewayKeepsTheFormResponsiveUntilTheTimeoutThenResendWorks)
{
    settings(1);
    gateway.mode = StandInGateway::Stall;
    TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
    f->gonderici()->setZamanAsimi(24 * 3600 * 1000); // the test times out by hand
    Outcomes spy(f->gonderici());
    send(f);
    ASSERT_TRUE(requestArrives(gateway));
    EXPECT_TRUE(f->gonderici()->mesgul());
    // A second press while the first is out does nothing at all.
    const int kutular = messages.count();
    f->BtnSMSGonder->click();
    EXPECT_EQ(messages.count(), kutular);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN")), 1);
    f->gonderici()->zamanAsimi();
    ASSERT_EQ(spy.accepted.size(), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN WHERE DURUM = 'H' AND CEVAP = 'Zaman aşımı'")), 1);
    EXPECT_FALSE(f->gonderici()->mesgul());

    // The outbox offers the row again; now the gateway answers.
    gateway.mode = StandInGateway::Answer;
    f->Sayfalar->setCurrentIndex(2);
    f->GridGiden->setCurrentIndex(f->GridGiden->model()->index(0, 0));
    f->BtnTekrarGonder->click();
    ASSERT_TRUE(spy.wait(2));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN WHERE DURUM = 'G' AND DENEME = 2")), 1);
    delete f;
}

TEST_F(SmsTest, KindThreeNeverSendsOnWithTokenZero)
{
    settings(3);
    gateway.body = "Unauthorized";
    TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
    Outcomes spy(f->gonderici());
    send(f);
    ASSERT_TRUE(spy.wait());
    EXPECT_EQ(messages.lastText(), kSmsSifreHatali);
    ASSERT_EQ(gateway.requests.size(), 1); // the login only
    EXPECT_TRUE(gateway.heads[0].startsWith("POST /api/login/ "));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN WHERE DURUM = 'H'")), 1);
    delete f;
}

TEST_F(SmsTest, ReportAndTitleBodiesAndTheReportId)
{
    SmsIstek i;
    i.kullanici = S(" bayi ");
    i.sifre = S("a&b");
    EXPECT_EQ(SmsFormRapor(i, S("1234567")), QByteArray("islem=6&user=bayi&pass=a%26b&ref=1234567"));
    EXPECT_EQ(SmsFormBaslik(i), QByteArray("islem=3&user=bayi&pass=a%26b"));
    struct Case {
        const char* answer;
        int tur;
        const char* want;
    };
    const Case cases[] = {
        {"GonderimKodu: 12345678 OK", 3, "12345678"},
        {"GonderimKodu: 1234", 3, "1234"}, // shorter answer, shorter id
        {"kisa", 3, ""},
        {"OK. Ref: 7654321 kabul", 4, "7654321"},
        {"", 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmsRaporNo(S(c.answer), c.tur), S(c.want)) << c.answer;
}

// "Web Sms/Rapor" and "Başlık Sorgula" against the stand-in: what goes out,
// what the user reads, and that the outbox is left as it was.
TEST_F(SmsTest, ReportAndTitleQueriesAnswerFailAndReadNonsense)
{
    struct Case {
        const char* name;
        int tur;
        bool baslik;                 // "Başlık Sorgula", else "Web Sms/Rapor"
        StandInGateway::Mode mode;
        QList<QByteArray> bodies;
        QList<QByteArray> wantHeads; // request lines, in order
        const char* wantBody;        // of the last request; null: not checked
        QString memo;                // Memo1 afterwards; empty: starts with the connection message
        QByteArray contentType = "text/plain";
    };
    const QList<Case> cases{
        // An answer is read in the charset it declares.
        {"kind 3 report, UTF-8", 3, false, StandInGateway::Answer, {"\"tok1\"", S("Teslim: 1 (Başarılı)").toUtf8()},
         {"POST /api/login/ ", "POST /api/report?authToken=tok1&reportId=12345678 "}, "", S("Teslim: 1 (Başarılı)"),
         "text/plain; charset=utf-8"},
        {"kind 4 report, UTF-8", 4, false, StandInGateway::Answer, {S("Durum: İletildi, kontör 1.250").toUtf8()},
         {"POST / "}, nullptr, S("Durum: İletildi, kontör 1.250"), "text/plain; charset=\"UTF-8\""},
        {"kind 4 report, Latin-1", 4, false, StandInGateway::Answer, {S("Durum: kontör").toLatin1()}, {"POST / "},
         nullptr, S("Durum: kontör"), "text/plain"},
        {"kind 3 report", 3, false, StandInGateway::Answer, {"\"tok1\"", "Teslim: 1"},
         {"POST /api/login/ ", "POST /api/report?authToken=tok1&reportId=12345678 "}, "", S("Teslim: 1")},
        {"kind 4 report", 4, false, StandInGateway::Answer, {"Durum: iletildi"}, {"POST / "},
         "islem=6&user=bayi&pass=gizli%261&ref=7654321", S("Durum: iletildi")},
        {"kind 4 titles", 4, true, StandInGateway::Answer, {"TORNALY\nSERVIS"}, {"POST / "},
         "islem=3&user=bayi&pass=gizli%261", S("TORNALY\nSERVIS")},
        {"kind 3 report, login refused", 3, false, StandInGateway::Answer, {"Unauthorized"}, {"POST /api/login/ "},
         nullptr, kSmsSifreHatali},
        {"kind 4 report, empty answer", 4, false, StandInGateway::Answer, {" "}, {"POST / "}, nullptr, kSmsCevapYok},
        {"kind 4 report, error reply", 4, false, StandInGateway::Fail, {}, {"POST / "}, nullptr, {}},
        {"kind 4 titles, nonsense", 4, true, StandInGateway::Garbage, {}, {"POST / "}, nullptr, {}},
        {"kind 4 report, stalled", 4, false, StandInGateway::Stall, {}, {"POST / "}, nullptr, {}},
    };
    for (const Case& c : cases) {
        db.exec(S("DELETE FROM SMSGIDEN"));
        settings(c.tur);
        // An earlier accepted send whose answer names the report id.
        SmsIstek once;
        once.tur = c.tur;
        once.metin = S("x");
        once.numaralar = {S("5321234567")};
        const qint64 id = SmsGidenYaz(db, ctx, once);
        SmsGidenSonuc(db, id, true, c.tur == 3 ? S("GonderimKodu: 12345678 OK") : S("OK. Ref: 7654321 kabul"));
        gateway.requests.clear();
        gateway.heads.clear();
        gateway.mode = c.mode;
        gateway.bodies = c.bodies;
        gateway.contentType = c.contentType;
        TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
        Outcomes spy(f->gonderici());
        (c.baslik ? f->BtnBaslik : f->BtnWebRapor)->click();
        if (c.mode == StandInGateway::Stall) {
            // The form waits without blocking; the test gives up by hand.
            ASSERT_TRUE(requestArrives(gateway)) << c.name;
            EXPECT_TRUE(f->gonderici()->mesgul()) << c.name;
            f->gonderici()->zamanAsimi();
        }
        ASSERT_TRUE(spy.wait()) << c.name;
        // A reply the network layer cannot read does not make it ask again.
        ASSERT_EQ(gateway.heads.size(), c.wantHeads.size()) << c.name;
        for (qsizetype k = 0; k < gateway.heads.size(); ++k)
            EXPECT_TRUE(gateway.heads[k].startsWith(c.wantHeads[qMin(k, c.wantHeads.size() - 1)]))
                << c.name << ": " << gateway.heads[k].left(90).toStdString();
        if (c.wantBody) {
            EXPECT_EQ(gateway.requests.last(), QByteArray(c.wantBody)) << c.name;
        }
        for (const QByteArray& h : std::as_const(gateway.heads))
            EXPECT_FALSE(h.left(h.indexOf('\n')).contains("gizli")) << c.name; // never in the address
        if (c.memo.isEmpty())
            EXPECT_TRUE(f->Memo1->toPlainText().startsWith(kSmsBaglanti)) << c.name << ": " << f->Memo1->toPlainText().toStdString();
        else
            EXPECT_EQ(f->Memo1->toPlainText(), c.memo) << c.name;
        EXPECT_FALSE(f->gonderici()->mesgul()) << c.name;
        // A query sends nothing and marks nothing.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SMSGIDEN")), 1) << c.name;
        EXPECT_EQ(count(S("SELECT DENEME FROM SMSGIDEN")), 1) << c.name;
        delete f;
    }
}

// "Web Sms/Rapor" asks for the report of the user's own newest send, not of
// another clerk's later one through the same gateway.
TEST_F(SmsTest, TheReportAsksForTheUsersOwnLastSend)
{
    settings(3);
    const std::pair<const char*, const char*> gonderimler[] = {{"K1", "GonderimKodu: 11111111 OK"},
                                                               {"K2", "GonderimKodu: 22222222 OK"}};
    for (const auto& [kullanici, cevap] : gonderimler) {
        SessionContext c = ctx;
        c.AktifKullanici.login = S(kullanici);
        SmsIstek i;
        i.tur = 3;
        i.metin = S("x");
        i.numaralar = {S("5321234567")};
        SmsGidenSonuc(db, SmsGidenYaz(db, c, i), true, S(cevap));
    }
    ctx.AktifKullanici.login = S("K1");
    gateway.requests.clear();
    gateway.heads.clear();
    gateway.mode = StandInGateway::Answer;
    gateway.bodies = {"\"tok1\"", "Teslim: 1"};
    TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
    Outcomes spy(f->gonderici());
    f->BtnWebRapor->click();
    ASSERT_TRUE(spy.wait());
    ASSERT_EQ(gateway.heads.size(), 2);
    EXPECT_TRUE(gateway.heads[1].startsWith("POST /api/report?authToken=tok1&reportId=11111111 "))
        << gateway.heads[1].left(90).toStdString();
    delete f;
}

TEST_F(SmsTest, ReportAndTitleRefusalsSendNothing)
{
    gateway.requests.clear();
    struct Case {
        const char* name;
        int tur;
        bool baslik;
        QString mesaj;
    };
    const Case cases[] = {
        {"kind 3 report without an accepted send", 3, false, kSmsRaporNoYok},
        {"kind 4 report without an accepted send", 4, false, kSmsRaporNoYok},
        {"titles of kind 1", 1, true, kSmsBaslikTuru},
        {"titles of kind 3", 3, true, kSmsBaslikTuru},
    };
    for (const Case& c : cases) {
        settings(c.tur);
        TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
        (c.baslik ? f->BtnBaslik : f->BtnWebRapor)->click();
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.name;
        EXPECT_FALSE(f->gonderici()->mesgul()) << c.name;
        delete f;
    }
    EXPECT_TRUE(gateway.requests.isEmpty());
}

TEST_F(SmsTest, WebPanelOpensInTheDesktopBrowserWithoutCredentials)
{
    QList<QUrl> opened;
    SetOpenUrlHook([&](const QUrl& u) { opened << u; });
    SetSmsAdresleri(SmsAdresler{gateway.url("/com.mobilus"), gateway.url("/gateway/f85/xml/"), gateway.url(),
                                gateway.url(), gateway.url("/login.asp"), gateway.url("/index.php")});
    for (int tur : {1, 2}) {
        settings(tur);
        TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
        f->BtnWebRapor->click();
        ASSERT_EQ(opened.size(), tur) << tur;
        EXPECT_EQ(opened.last().path(), tur == 1 ? S("/login.asp") : S("/index.php"));
        EXPECT_FALSE(opened.last().toString().contains(S("gizli")));
        EXPECT_FALSE(opened.last().toString().contains(S("bayi")));
        delete f;
    }
    // No address set: a message and nothing opens.
    SetSmsAdresleri(SmsAdresler{gateway.url(), gateway.url(), gateway.url(), gateway.url(), {}, {}});
    TFormSmsCek* f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
    f->BtnWebRapor->click();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(messages.lastText(), S("SMS servisinin web sayfası adresi tanımlı değil."));
    EXPECT_TRUE(gateway.requests.isEmpty());
    delete f;
    // In the program the panel comes up inside its web window, as the dealer's pages do (the window's
    // navigation is only recorded here), and not in the desktop's browser.
    QList<WebIstegi> navigated;
    SetWebBrowserNavigationHook([&](const WebIstegi& i) { navigated << i; });
    SetWebPageOpener([this](const WebPageCall& call) {
        OpenWebPage(ctx, call.address, call.parameters, call.method, call.appendLogin);
    });
    SetSmsAdresleri(SmsAdresler{gateway.url("/com.mobilus"), gateway.url("/gateway/f85/xml/"), gateway.url(),
                                gateway.url(), gateway.url("/login.asp"), gateway.url("/index.php")});
    settings(1);
    f = SmsFormAc(ctx, S("Ali"), S("05321234567"), {}, {}, {}, S("x"));
    f->BtnWebRapor->click();
    ASSERT_TRUE(FormWebBrowser);
    EXPECT_TRUE(FormWebBrowser->isVisible());
    EXPECT_EQ(FormWebBrowser->cxLabel1->text(), S("Adres: ") + gateway.url("/login.asp").toString());
    EXPECT_EQ(opened.size(), 2);
    ASSERT_EQ(navigated.size(), 1);
    EXPECT_EQ(QUrl(navigated[0].adres), gateway.url("/login.asp"));
    EXPECT_FALSE(navigated[0].post);
    EXPECT_TRUE(navigated[0].govde.isEmpty());
    delete FormWebBrowser.data();
    delete f;
    SetWebPageOpener({});
    SetWebBrowserNavigationHook({});
    SetOpenUrlHook({});
}

TEST_F(SmsTest, ListsAddTheirNumbersToTheOpenForm)
{
    TFormSmsCek* f = SmsNumaraYukle(ctx, {{S("Ali"), {S("05321234567")}}, {QString(), {S("5559998877")}}});
    ASSERT_TRUE(f);
    TFormSmsCek* g = SmsNumaraYukle(ctx, {{S("Veli"), {S("0532 123 45 67"), S("05440001122")}}});
    EXPECT_EQ(f, g);
    EXPECT_EQ(f->numaralar(), (QStringList{S("5321234567"), S("5440001122"), S("5559998877")}));
    EXPECT_EQ(f->dxTel->item(0, 0)->text(), S("Ali")); // the first party keeps the number
    EXPECT_EQ(f->dxTel->item(2, 0)->text(), S("?????"));
    messages.answer(MsgCancel);
    f->BtnTumunuSil->click();
    EXPECT_EQ(f->dxTel->rowCount(), 3);

    // "Excelden Aktar": every row from the first, name and phone as written;
    // a phone the list holds and a row without a phone are skipped.
    QTemporaryDir dir;
    const QString yol = dir.filePath(S("liste.xls"));
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(test::MinimalXls({{S("Ayşe"), S("05321112233")},
                                  {S("Ali"), S("5321234567")},
                                  {S("Bos"), QVariant()},
                                  {S("Can"), S("05449998877")}}));
    dosya.close();
    messages.answerFile(QString());
    f->BtnExcel->click();
    EXPECT_EQ(f->dxTel->rowCount(), 3); // cancelled: nothing read
    messages.answerFile(yol);
    f->BtnExcel->click();
    ASSERT_EQ(f->dxTel->rowCount(), 5) << messages.lastText().toStdString();
    EXPECT_EQ(messages.lastText(), S("Aktarım tamamlandı"));
    EXPECT_EQ(f->dxTel->item(3, 0)->text(), S("Ayşe"));
    EXPECT_EQ(f->dxTel->item(3, 1)->text(), S("05321112233"));
    EXPECT_EQ(f->dxTel->item(4, 1)->text(), S("05449998877"));
    // A file that is no workbook says so and adds nothing.
    const QString bozuk = dir.filePath(S("bozuk.xls"));
    QFile b(bozuk);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("not a workbook");
    b.close();
    messages.answerFile(bozuk);
    f->BtnExcel->click();
    EXPECT_TRUE(messages.lastText().startsWith(S("Hata:")));
    EXPECT_EQ(f->dxTel->rowCount(), 5);
    delete f;
}




// The work order's windows send their SMS to the work order's customer, also
// where another customer's code reads like the work-order number.
TEST_F(SmsTest, AWorkOrdersSmsGoesToTheWorkOrdersCustomer)
{
    Targets().clear();
    RegisterEntryPoints();
    const auto birak = qScopeGuard([] { Targets().clear(); });
    ctx.AktifKullanici.isemri = S("Y");
    ctx.AktifKullanici.stok = S("Y");
    for (const auto& [kod, ad, tel] : {std::tuple{"M001", "Ali Kaya", "0532 111 11 11"},
                                       std::tuple{"S000010", "Başka Müşteri", "0532 222 22 22"}})
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, TEL1) VALUES (:K, :A, :T)"),
                {{S("K"), S(kod)}, {S("A"), S(ad)}, {S("T"), S(tel)}});
    db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, SASI_NO, PLAKA_NO, KM, IE_TIP, KAPANDI, IPTAL, CARI_KOD, "
              "ARAC_GIRIS_TRH) VALUES ('S000010', 2026, 'VF1AAA11111111111', '34AB12', 100, 'A', 'H', 'H', 'M001', :T)"),
            {{S("T"), QDateTime(QDate(2026, 3, 1), QTime())}});
    // The SMS window belongs to the window that opened it: looked at while that one is open.
    // The card tells the customer the work order is open; the parts issue greets.
    const auto smsBak = [&](const char* metin) {
        TFormSmsCek* sms = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TFormSmsCek*>(w))
                sms = s;
        ASSERT_TRUE(sms) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(sms->numaralar(), QStringList{S("5321111111")});
        EXPECT_EQ(sms->EditMesaj->text(), S(metin));
        delete sms;
    };
    {
        SCOPED_TRACE("TFormIsEmri");
        workshop::TFormIsEmri f(ctx);
        f.show();
        f.BtnIptal->click();
        f.isemriac(S("S000010"));
        f.BtnIptal->click();
        ASSERT_TRUE(f.BtnSms->isEnabled());
        f.BtnSms->click();
        smsBak("SAYIN Ali Kaya 34AB12 PLAKALI ARACINIZA SERVIS IS EMRI ACILMISTIR");
    }
    {
        SCOPED_TRACE("TFormIsDetay");
        workshop::TFormIsDetay f(ctx);
        f.isemriypac(S("S000010"));
        ASSERT_TRUE(f.BtnSms->isEnabled());
        f.BtnSms->click();
        smsBak("SAYIN Ali Kaya");
    }
}

// The numbers to send to sort by name or number on a header click; "Seçileni
// Sil" takes out the number of the row shown, and numbers added later stand
// in the list's own order again.
TEST_F(SmsTest, TheNumberListSortsByHeaderAndDeletesTheRowShown)
{
    TFormSmsCek* f = SmsNumaraYukle(ctx, {{S("Zeynep"), {S("05321111111")}}, {S("Ali"), {S("05353333333")}},
                                          {S("Mehmet"), {S("05342222222")}}});
    ASSERT_TRUE(f);
    const auto silme = qScopeGuard([f] { delete f; });
    f->show();
    ASSERT_EQ(tornaly::test::KolonMetinleri(f->dxTel, 0), (QStringList{S("Zeynep"), S("Mehmet"), S("Ali")}));
    struct Durum {
        int kolon, tiklama;
        QStringList adlar;
    };
    const Durum durumlar[] = {
        {0, 1, {S("Ali"), S("Mehmet"), S("Zeynep")}},
        {1, 2, {S("Ali"), S("Mehmet"), S("Zeynep")}},
        {0, 2, {S("Zeynep"), S("Mehmet"), S("Ali")}},
    };
    for (const Durum& d : durumlar) {
        for (int i = 0; i < d.tiklama; ++i)
            tornaly::test::BasligaTikla(f->dxTel, d.kolon);
        EXPECT_EQ(tornaly::test::KolonMetinleri(f->dxTel, 0), d.adlar) << d.kolon << "x" << d.tiklama;
    }
    tornaly::test::BasligaTikla(f->dxTel, 0); // Ali, Mehmet, Zeynep
    f->dxTel->selectRow(2);
    f->BtnSeciliSil->click();
    EXPECT_EQ(f->numaralar(), (QStringList{S("5353333333"), S("5342222222")}));
    f->SmsNumaraYukle({{S("Can"), {S("05301111111")}}});
    EXPECT_EQ(tornaly::test::KolonMetinleri(f->dxTel, 0), (QStringList{S("Can"), S("Mehmet"), S("Ali")}));
    EXPECT_EQ(f->dxTel->horizontalHeader()->sortIndicatorSection(), -1);
}

} // namespace
} // namespace tornaly::aftersales
