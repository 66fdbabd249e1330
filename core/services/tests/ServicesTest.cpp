#include "connection/DialogRunner.h"
#include "services/CentralServices.h"
#include "db/udbconn.h"
#include "sql/SqlHelpers.h"
#include "services/MuhYardimci.h"
#include "services/MuhasebeHesapSec.h"
#include "services/ProgramHooks.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "testsupport/TestSupport.h"

#include <QCoreApplication>

#include <QDateTime>

using namespace tornaly;

namespace {

class ServicesTest : public test::DbTest {};

// The central server's connection is labelled when it is about to open,
// with the dealer code and the login of the session that opens it (the
// login cut to 15), not with the values known before the login.
TEST_F(ServicesTest, CentralConnectionOpensLabelledWithTheDealerCodeAndTheLogin)
{
    const test::TestDatabase central(DatabaseKind::Central, false);
    struct Case {
        const char* dealer;
        const char* login;
        const char* label;
    };
    for (const Case& c : {Case{"B01", "ALI", "Kalvesa;B01 B01;ALI"},
                          Case{"B02", "SERVISDANISMANI01", "Kalvesa;B02 B02;SERVISDANISMANI"}}) {
        SCOPED_TRACE(c.login);
        Db::close(TDBConn::MerkezName);
        DBConn().MerkezProfile = central.profile(); // configured before any login: no label of its own
        ctx.UretBKod = QString::fromUtf8(c.dealer);
        ctx.AktifKullanici.login = QString::fromUtf8(c.login);
        ASSERT_TRUE(MerkezBaglan(ctx));
        const Db open = DBConn().dbMerkez();
        EXPECT_EQ(open.profile().applicationName, QString::fromUtf8(c.label));
        if (open.backend() == Backend::PostgreSQL) {
            // The server's options take no ";": it shows a blank there.
            EXPECT_EQ(SqlLookup(open, QStringLiteral("SELECT current_setting('application_name')")).toString(),
                      QString::fromUtf8(c.label).replace(QLatin1Char(';'), QLatin1Char(' ')));
        }
    }
    Db::close(TDBConn::MerkezName);
    DBConn().MerkezProfile = ConnectionProfile();
}

// A login that may read and write the centre's rows but create nothing
// connects to a centre that is up to date: the centre's stored versions are
// read first and nothing is changed. A centre that lacks something this
// program reads is brought up to date by a login that may do so.
TEST_F(ServicesTest, ALoginWithoutCreateRightsConnectsToAnUpToDateCentre)
{
    if (db.backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "rights of a login are a server's";
    const QString rol = QStringLiteral("tornaly_okur_") + QString::number(QCoreApplication::applicationPid()) +
                        QStringLiteral("_") + QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000);
    db.exec(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE").arg(rol));
    {
        const test::TestDatabase central(DatabaseKind::Central, true);
        const Db sahip = central.db();
        sahip.exec(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"));
        sahip.exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(rol));
        sahip.exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(rol));
        ConnectionProfile okur = central.profile();
        okur.user = rol;
        okur.password.clear();
        ConnectionProfile sahipProfili = central.profile();
        const auto baglan = [&](const ConnectionProfile& p) {
            Db::close(TDBConn::MerkezName);
            DBConn().MerkezProfile = p;
            const bool acik = MerkezBaglan(ctx);
            Db::close(TDBConn::MerkezName);
            return acik;
        };
        const auto fonksiyon = [&] {
            return SqlLookup(sahip, QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = 'tr_lower'")).toInt();
        };
        EXPECT_TRUE(baglan(okur)) << "an up-to-date centre, read only";
        // The centre lacks a function: the reading login cannot add it and is
        // not connected; the owner's login adds it.
        sahip.exec(QStringLiteral("DROP FUNCTION tr_lower(TEXT)"));
        EXPECT_FALSE(baglan(okur));
        EXPECT_EQ(fonksiyon(), 0);
        EXPECT_TRUE(baglan(sahipProfili));
        EXPECT_EQ(fonksiyon(), 1);
        EXPECT_TRUE(baglan(okur)) << "up to date again";
        DBConn().MerkezProfile = ConnectionProfile();
    }
    db.exec(QStringLiteral("DROP ROLE %1").arg(rol));
}

TEST_F(ServicesTest, ServerDateAndCentralConnectionQuestion)
{
    EXPECT_EQ(SunucuTarih(db), SunucuTarihSaat(db).date());
    EXPECT_FALSE(MerkezBaglantiSor(ctx, Db()));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Merkez servera bağlanılsın mı?"));
    EXPECT_TRUE(MerkezBaglantiSor(ctx, db)) << "an open connection is not asked about";
    EXPECT_EQ(messages.count(), 1);
}

// Where the company offers the notes, an account's note is offered; on Yes
// it is shown and the account's movements window opens, as the accounts area
// registered it.
TEST_F(ServicesTest, AccountNoteIsOfferedAndOpensTheMovements)
{
    db.exec(QStringLiteral("CREATE TABLE CARI (CARI_KOD VARCHAR(11), ACIKLAMA VARCHAR(80))"));
    db.exec(QStringLiteral("INSERT INTO CARI VALUES ('C1', 'Çek kabul edilmez')"));
    db.exec(QStringLiteral("INSERT INTO CARI VALUES ('C2', '  ')"));
    QStringList opened;
    RegisterRoutine(QLatin1String(entry::CariHareketGoster), [&](const OpenRequest& r) {
        EXPECT_EQ(r.ctx, &ctx);
        opened << r.key;
    });
    const QString soru = QStringLiteral("Cari ile İlgili Mesaj Var. Görmek İstiyormusunuz?");
    struct Case {
        const char* what;
        const char* msgVar;
        const char* kod;
        MsgButton answer;
        QStringList texts;
        QStringList opened;
    };
    const Case cases[] = {
        {"the company offers no notes", "0", "C1", MsgYes, {}, {}},
        {"a blank note", "1", "C2", MsgYes, {}, {}},
        {"the note declined", "1", "C1", MsgNo, {soru}, {}},
        {"the note read", "1", "C1", MsgYes, {soru, QStringLiteral("Çek kabul edilmez")}, {QStringLiteral("C1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        opened.clear();
        messages.answer(c.answer);
        ctx.CariMsgVar = QLatin1String(c.msgVar);
        CariMesajKontrol(ctx, db, QLatin1String(c.kod), QStringLiteral("Cari"));
        EXPECT_EQ(messages.texts(), c.texts);
        EXPECT_EQ(opened, c.opened);
    }
}

} // namespace

namespace {

TEST(MuhYardimci, KeepDigitsAndChequeSlipCaptions)
{
    using tornaly::CekSenIslemAdi;
    using tornaly::KeepDigits;
    EXPECT_EQ(KeepDigits(QStringLiteral("TR-12 34/5")), QStringLiteral("12345"));
    EXPECT_EQ(KeepDigits(QString()), QString());
    EXPECT_EQ(KeepDigits(QStringLiteral("١٢a٣")), QString()) << "only the ASCII digits count";
    const struct {
        const char *b, *i, *ad;
    } cases[] = {{"0", "9", "Çek Giriş"},         {"4", "7", "Port.e İade"},     {"4", "6", "Port.e İade"},
                 {"4", "9", "Müş.Çek İş."},       {"4", "", "Müş.Çek İş."},      {"5", "1", "Çek Ban.Tah."},
                 {"5", "2", "Kendi Çek İş."},     {"L", "3", "Prot.lu Senet"},   {"L", "8", "Müş.Senet İş."},
                 {"R", "0", "Kendi Senet İade"},  {"9", "", "Senet Çık.(Ban.Tem)"}, {"", "1", " Çek/Senet"},
                 {"X", "1", " Çek/Senet"},        {"42", "31", "Karş.sız Çek"}};
    for (const auto& c : cases)
        EXPECT_EQ(CekSenIslemAdi(QString::fromUtf8(c.b), QString::fromUtf8(c.i)), QString::fromUtf8(c.ad))
            << c.b << "/" << c.i;
}

// A hook a test installs goes back as it was when the test started (the test
// main does this after every test), and one made after that is emptied.
TEST(ProgramHooks, PutBackAsSavedAndHooksMadeSinceEmptied)
{
    using Fn = std::function<int()>;
    Fn& before = NewProgramHook<Fn>();
    before = [] { return 1; };
    const SavedProgramHooks saved = SaveProgramHooks();
    before = [] { return 2; };
    Fn& since = NewProgramHook<Fn>();
    since = [] { return 3; };
    SetMuhasebeHesapSec([](const SessionContext&, int, QWidget*) { return QStringLiteral("100"); });
    RestoreProgramHooks(saved);
    ASSERT_TRUE(before);
    EXPECT_EQ(before(), 1);
    EXPECT_FALSE(since);
    EXPECT_FALSE(MuhasebeHesapSecVar());
}

// The windows' test hooks of the core (the modal runner among them) are
// program hooks: one a test installs is gone when the hooks are put back.
TEST(ProgramHooks, TheModalRunnerATestInstallsIsPutBack)
{
    const ModalRunner onceki = SetModalRunner({});
    const SavedProgramHooks saved = SaveProgramHooks();
    SetModalRunner([](QDialog&) { return 7; });
    RestoreProgramHooks(saved);
    const ModalRunner geri = SetModalRunner(onceki);
    EXPECT_FALSE(geri);
}

} // namespace
