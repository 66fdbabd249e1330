#include "login/PasswordHash.h"
#include "login/Sifre2.h"
#include "startup/tests/StartupFixture.h"
#include "mainwindow/A_Pro.h"
#include "company/FirmaKatalog.h"
#include "context/SessionContext.h"
#include "db/udbconn.h"
#include "settings/Settings.h"
#include "startup/EmbeddedDemo.h"
#include "startup/Session.h"
#include "startup/FirstSetup.h"
#include "startup/Startup.h"
#include "sql/SqlHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::test {

namespace {
// Message shown when the check of the IX_STOK_2 index fails.
const QString kIndexText = QStringLiteral("DİKKAT ÖNEMLİ HATA OLUŞTU!. LÜTFEN DESTEK HATTINI ARAYINIZ!.");

// What one start left behind: how it ended, whether the main window callback ran, and the session
// context it filled.
struct RunResult {
    TStartup::Exit exit;
    bool mainWindowRan = false;
    SessionContext ctx;
};

RunResult runStartup()
{
    RunResult r;
    // `TStartup` works on `r.ctx`, so the caller receives the session exactly as the start filled
    // it.
    TStartup s(r.ctx);
    r.exit = s.run([&](SessionContext&) {
        r.mainWindowRan = true;
        return 0;
    });
    // Runs after every kind of exit, so each test starts without the data module of the previous
    // one.
    s.freeDataModule();
    return r;
}

// An open window of the company that, like an editor answering its
// unsaved-changes question, reaches the company database while it closes;
// or one whose user keeps it open ("Vazgeç").
class OpenEditor : public QWidget {
public:
    // When set, the window ignores its close event and stays open.
    bool refuse = false;
    QString seen; // the company database the window reached while closing

protected:
    // Records which company database the named connection reaches at the moment the window closes,
    // or "(kapalı)" when that connection is invalid or not open.
    void closeEvent(QCloseEvent* e) override
    {
        const Db db = Db::attach(TDBConn::Database1Name);
        seen = db.isValid() && db.isOpen() ? db.profile().describe() : QStringLiteral("(kapalı)");
        // Ignoring the event keeps the window open, which the change-of-company test expects to
        // cancel the change.
        if (refuse)
            e->ignore();
        else
            QWidget::closeEvent(e);
    }
};
} // namespace

// A full start with the fixture's default answers must reach the main window, fill the session and
// write exactly one log row.
TEST_F(StartupTest, SuccessfulStartLogsOnceAndFillsTheSession)
{
    const RunResult r = runStartup();
    // On failure, prints every recorded message to show where the start stopped.
    ASSERT_EQ(r.exit, TStartup::Exit::Ran) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(r.mainWindowRan);
    EXPECT_EQ(r.ctx.CalismaYili, year);
    EXPECT_EQ(r.ctx.CalismaYiliNo, year.toInt());
    EXPECT_EQ(r.ctx.FirmaAdi, QStringLiteral("DEMO"));
    EXPECT_EQ(r.ctx.FirmaId, 7);
    // The alias is the company database name with "MS" appended.
    EXPECT_EQ(r.ctx.FirmaAlias, r.ctx.FirmaVeritabani + QStringLiteral("MS"));
    // The working period runs from 1 January to 31 December of the chosen year.
    EXPECT_EQ(r.ctx.DonemBasTarih, QDate(year.toInt(), 1, 1));
    EXPECT_EQ(r.ctx.DonemBitTarih, QDate(year.toInt(), 12, 31));
    EXPECT_EQ(r.ctx.AktifKullanici.login, loginName);
    EXPECT_EQ(r.ctx.GirisKullaniciAdi, loginName);
    EXPECT_EQ(r.ctx.YerelPara, QStringLiteral("TL"));

    // Exactly one LOG_MODUL row: type 1, with the module name, version and user of this start.
    Query q(company(), QStringLiteral("SELECT TIP, MODUL, VER, KULLANICI FROM LOG_MODUL"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(QStringLiteral("TIP")), 1);
    EXPECT_EQ(q.str(QStringLiteral("MODUL")), QStringLiteral("DURVELTA"));
    EXPECT_EQ(q.str(QStringLiteral("VER")), QStringLiteral("7.2.2"));
    EXPECT_EQ(q.str(QStringLiteral("KULLANICI")), loginName);
    EXPECT_FALSE(q.next());

    // The separate programs and web pages get the password of the session.
    EXPECT_EQ(r.ctx.AktifKullanici.password, loginPassword);
    // The choice and the login name are remembered for the next start.
    EXPECT_EQ(RememberedCompany(), QStringLiteral("DEMO"));
    // The login name is also stored under "Login"/"User Name".
    EXPECT_EQ(ReadSetting({}, QStringLiteral("Login"), QStringLiteral("User Name"), StoreRegistry), loginName);
}

// Every way the start can end before the main window leaves no LOG_MODUL row and closes the
// company database again.
TEST_F(StartupTest, EveryEarlyExitEndsWithoutALogRow)
{
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> arrange;
        TStartup::Exit exit;
        QString message;
        int loginDialogs;
    };
    // The cases, with the number of login dialogs each is expected to show: a cancel in the
    // company dialog shows none.
    const Case cases[] = {
        {"company cancelled", [](StartupTest& t) { t.onCompany = [](TFormFirmaSec& f) { f.BtnIptal->click(); }; },
         TStartup::Exit::CompanyCancelled, {}, 0},
        {"login cancelled", [](StartupTest& t) { t.onLogin = [](TPassWordDlg& d) { d.CancelBtn->click(); }; },
         TStartup::Exit::LoginCancelled, {}, 1},
        {"index not unique, login cancelled",
         [](StartupTest& t) {
             // Replaces the unique index with a non-unique one of the same name. The index message
             // is still expected even though the login is then cancelled.
             t.company().exec(QStringLiteral("DROP INDEX IX_STOK_2"));
             t.company().exec(QStringLiteral("CREATE INDEX IX_STOK_2 ON STOK (STOK_KOD_NO)"));
             t.onLogin = [](TPassWordDlg& d) { d.CancelBtn->click(); };
         },
         TStartup::Exit::IndexNotUnique, kIndexText, 1},
        {"index missing, login accepted",
         [](StartupTest& t) { t.company().exec(QStringLiteral("DROP INDEX IX_STOK_2")); },
         TStartup::Exit::IndexNotUnique, kIndexText, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so database changes and callbacks from one case do not
        // carry into the next.
        TearDown();
        SetUp();
        c.arrange(*this);
        const RunResult r = runStartup();
        EXPECT_EQ(r.exit, c.exit);
        EXPECT_FALSE(r.mainWindowRan);
        EXPECT_EQ(loginDialogs, c.loginDialogs);
        // No case writes a log row, whatever exit it takes.
        EXPECT_EQ(logRows(company()), 0);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.lastText(), c.message);
        }
        // The company database is closed again.
        EXPECT_FALSE(Db::attach(TDBConn::Database1Name).isValid());
    }
}

// While the company dialog is open, no company connection exists yet; a cancel there shows no
// message.
TEST_F(StartupTest, CompanyCancelOpensNoCompanyConnection)
{
    onCompany = [](TFormFirmaSec& f) {
        EXPECT_FALSE(Db::attach(TDBConn::Database1Name).isValid());
        f.BtnIptal->click();
    };
    EXPECT_EQ(runStartup().exit, TStartup::Exit::CompanyCancelled);
    EXPECT_EQ(companyDialogs, 1);
    EXPECT_EQ(messages.count(), 0);
}

// A change of company cannot end without a login: a cancelled login dialog
// comes back until one is accepted.
TEST_F(StartupTest, ACancelledChangeOfLoginAsksAgainUntilALoginIsAccepted)
{
    // A normal start first, so that `ChangeCompany` runs from a logged-in session.
    RunResult r = runStartup();
    ASSERT_EQ(r.exit, TStartup::Exit::Ran);
    const int before = loginDialogs;
    // The first two login dialogs are cancelled and the third is accepted, so 3 dialogs are
    // expected.
    int cancels = 2;
    onLogin = [&](TPassWordDlg& d) {
        if (cancels-- > 0) {
            d.CancelBtn->click();
            return;
        }
        d.EditADI->setText(loginName);
        d.Edit1->setText(loginPassword);
        d.OKBtn->click();
    };
    EXPECT_TRUE(ChangeCompany(r.ctx));
    EXPECT_EQ(loginDialogs - before, 3);
    // Compared in upper case, because the login may be stored in a different letter case than it
    // was typed.
    EXPECT_EQ(r.ctx.AktifKullanici.login.toUpper(), loginName.toUpper());
    // Closes the company connection that the change opened.
    Db::close(TDBConn::Database1Name);
}

// "Oturum Kimliğini Değiştir": once the other company is chosen, the open
// windows close while the old company's database is still the one they
// reach, so what they save on closing stays in their own company. A window
// its user keeps open stops the change: company, database and login stay.
TEST_F(StartupTest, ChangeOfCompanyClosesTheOpenWindowsBeforeTheOldCompanyCloses)
{
    // A second company, EGE, whose RIGHTS row accepts the same login and password as DEMO.
    Db ege = addCompany(QStringLiteral("EGE"), year, yearDb(year));
    ege.exec(QStringLiteral("INSERT INTO RIGHTS (LOGIN_NAME, USER_NAME, USER_PASS) VALUES (:L, :N, :P)"),
             {{QStringLiteral("L"), loginName},
              {QStringLiteral("N"), QStringLiteral("Ali Veli")},
              {QStringLiteral("P"), HashPassword(loginPassword)}});
    // Builds a company-dialog handler that selects the given company and presses OK.
    const auto choose = [](const QString& company) {
        return [company](TFormFirmaSec& f) {
            f.DBLookupComboBF->setCurrentText(company);
            f.BtnTamam->click();
        };
    };
    struct Case {
        const char* name;
        bool refuse;
        const char* company; // after the command
    };
    // Two cases: the editor closes and the change goes on to EGE, or the editor refuses and the
    // session stays on DEMO.
    for (const Case& c : {Case{"the editor closes", false, "EGE"}, Case{"the editor stays open", true, "DEMO"}}) {
        SCOPED_TRACE(c.name);
        onCompany = choose(QStringLiteral("DEMO"));
        SessionContext ctx;
        TStartup s(ctx);
        const TStartup::Exit exit = s.run([&](SessionContext& session) {
            // Set inside the running session, so the company dialog of the command (not of the
            // start) picks EGE.
            onCompany = choose(QStringLiteral("EGE"));
            // Description of the DEMO database, to compare with what the editor saw and with the
            // state after the command.
            const QString demo = Db::attach(TDBConn::Database1Name).profile().describe();
            TAnaForm w(session);
            w.show();
            OpenEditor editor;
            editor.refuse = c.refuse;
            editor.show();
            const int logins = loginDialogs;
            // The change-of-session command; it closes the open windows before the old company's
            // database.
            w.triggerCommand(QStringLiteral("YeniOturum1"));
            EXPECT_EQ(editor.seen, demo) << "the window closed while the company database was " << editor.seen.toStdString();
            EXPECT_EQ(session.FirmaAdi, QString::fromUtf8(c.company));
            EXPECT_EQ(editor.isVisible(), c.refuse);
            // A login dialog appears only when the change goes through.
            EXPECT_EQ(loginDialogs - logins, c.refuse ? 0 : 1);
            const QString now = Db::attach(TDBConn::Database1Name).profile().describe();
            EXPECT_EQ(now == demo, c.refuse) << now.toStdString();
            // Turns refusal off, so the editor does not block any later close.
            editor.refuse = false;
            return 0;
        });
        ASSERT_EQ(exit, TStartup::Exit::Ran) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        s.freeDataModule();
    }
    // Releases the EGE handle before the fixture tears down.
    ege = Db();
}

// A company of this year whose database is named for last year is refused with a message before
// any login dialog.
TEST_F(StartupTest, DatabaseOfAnotherYearIsRefused)
{
    const QString other = QString::number(year.toInt() - 1);
    addCompany(QStringLiteral("ESKI"), year, yearDb(other));
    onCompany = [](TFormFirmaSec& f) {
        f.DBLookupComboBF->setCurrentText(QStringLiteral("ESKI"));
        f.BtnTamam->click();
    };
    const RunResult r = runStartup();
    EXPECT_EQ(r.exit, TStartup::Exit::DataModuleFailed);
    EXPECT_EQ(loginDialogs, 0);
    EXPECT_TRUE(messages.contains(QStringLiteral("Hata: Firma yılı ile veritabanı ismi uyumsuz!")));
}

// A wrong password, then the right one in lower case, then the right one: `geldi` is set only when
// a login is accepted, so the loop stops after the third attempt.
TEST_F(StartupTest, WrongPasswordIsRefusedUntilTheRightOne)
{
    int attempt = 0;
    onLogin = [&](TPassWordDlg& d) {
        d.EditADI->setText(loginName);
        for (const QString& pw : {QStringLiteral("yanlis"), loginPassword.toLower(), loginPassword}) {
            ++attempt;
            d.Edit1->setText(pw);
            d.OKBtn->click();
            if (d.geldi)
                break;
        }
    };
    const RunResult r = runStartup();
    EXPECT_EQ(r.exit, TStartup::Exit::Ran);
    EXPECT_EQ(attempt, 3);
    // Each of the two refused attempts shows the invalid-login message.
    EXPECT_EQ(messages.texts().count(QStringLiteral("Geçersiz Şifre veya Kullanıcı Adı")), 2);
}

// Company dialog rules first, then a catalogue that cannot be reached.
TEST_F(StartupTest, CompanyDialogRulesAndCatalogueFailures)
{
    // Hidden companies appear only after the hidden command; a remembered
    // year that no longer exists falls back to the latest year.
    addCompany(QStringLiteral("GIZLI"), year, QString(), QStringLiteral("X"));
    addCompany(QStringLiteral("DEMO"), QString::number(year.toInt() - 2), QString());
    // The remembered year 1999 does not exist, so the dialog falls back to the latest year.
    RememberCompanyChoice(QStringLiteral("DEMO"), QStringLiteral("1999"));
    onCompany = [&](TFormFirmaSec& f) {
        EXPECT_EQ(f.DBLookupComboBF->findText(QStringLiteral("GIZLI")), -1);
        EXPECT_EQ(f.DBLookupComboBF->currentText(), QStringLiteral("DEMO"));
        EXPECT_EQ(f.DBLookupComboBY->count(), 2);
        EXPECT_EQ(f.DBLookupComboBY->currentText(), year);
        f.ShowHiddenCompanies();
        EXPECT_NE(f.DBLookupComboBF->findText(QStringLiteral("GIZLI")), -1);
        // A row without a database name cannot be opened.
        f.DBLookupComboBF->setCurrentText(QStringLiteral("GIZLI"));
        f.BtnTamam->click();
    };
    EXPECT_EQ(runStartup().exit, TStartup::Exit::CompanyCancelled);
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Database Adı Tanımlanmamış."));

    // A catalogue that cannot be reached offers the settings dialog; "Vazgeç"
    // there ends the program with a word on what happens next.
    messages.clear();
    companyDialogs = 0;
    TConnectionSettings bad = settings;
    // A server that cannot be reached: a path under /proc for SQLite, otherwise a socket directory
    // that does not exist.
    bad.SunucuAdi = settings.Surucu == Backend::SQLite ? QStringLiteral("/proc/yok/klasor")
                                                       : QStringLiteral("/nonexistent-socket-dir:1");
    WriteServerSettings(bad);
    // The company dialog never opens; the server dialog appears once and a single connection error
    // is shown.
    EXPECT_EQ(runStartup().exit, TStartup::Exit::CompanyCancelled);
    EXPECT_EQ(companyDialogs, 0);
    EXPECT_EQ(serverDialogs, 1);
    int errors = 0;
    for (const QString& t : messages.texts())
        errors += t.startsWith(QStringLiteral("Sunucu Bağlantı Hatası :")) ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(messages.lastText(), TFormFirmaSec::AyarlarGirilmediMetni());
}

// Without a settings file, the server dialog opens with FIRMAKAV and KALVESA proposed. The values
// confirmed there are stored and used by the session.
TEST_F(StartupTest, UnknownServerAsksForSettingsAndStoresThem)
{
    QFile::remove(KalvesaIniPath());
    onServer = [this](TFormVeriTabLogin& d) {
        EXPECT_EQ(d.EditDatabase->text(), QStringLiteral("FIRMAKAV"));
        EXPECT_EQ(d.EditAdi->text(), QStringLiteral("KALVESA"));
        d.setBackend(settings.Surucu);
        d.EditServer->setCurrentText(settings.SunucuAdi);
        d.EditAdi->setText(settings.DbKullaniciAdi);
        d.OKBtn->click();
    };
    const RunResult r = runStartup();
    EXPECT_EQ(r.exit, TStartup::Exit::Ran) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(serverDialogs, 1);
    TConnectionSettings stored;
    ReadConnectionSettings(stored);
    EXPECT_EQ(stored.SunucuAdi, settings.SunucuAdi);
    EXPECT_EQ(stored.Surucu, settings.Surucu);
    EXPECT_EQ(r.ctx.SunucuAdi, settings.SunucuAdi);
}

// The settings confirmed in the dialog cannot be written (a folder stands
// where the file goes): the user reads so, and this session goes on with them.
TEST_F(StartupTest, ASettingsFileThatCannotBeWrittenSaysSo)
{
    QFile::remove(KalvesaIniPath());
    // A folder at the file's path makes the settings file impossible to write.
    ASSERT_TRUE(QDir().mkpath(KalvesaIniPath()));
    onServer = [this](TFormVeriTabLogin& d) {
        d.setBackend(settings.Surucu);
        d.EditServer->setCurrentText(settings.SunucuAdi);
        d.EditAdi->setText(settings.DbKullaniciAdi);
        d.OKBtn->click();
    };
    const RunResult r = runStartup();
    // Removes the folder before the assertions, so a failing ASSERT cannot leave it behind for
    // later tests.
    QDir(KalvesaIniPath()).removeRecursively();
    EXPECT_EQ(r.exit, TStartup::Exit::Ran) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(serverDialogs, 1);
    // The only message is an error saying the file was not written; the session still uses the
    // confirmed server.
    ASSERT_EQ(messages.count(), 1) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messages.entries()[0].icon, MsgIcon::Error);
    EXPECT_EQ(messages.lastText(), SettingsFileNotWrittenText());
    EXPECT_EQ(r.ctx.SunucuAdi, settings.SunucuAdi);
}

// The first set-up and the first run's demo end by pointing the settings
// file at the server: a file that cannot be written stops them before
// anything is made, naming the file.
TEST_F(StartupTest, FirstSetupStopsWhenTheSettingsFileCannotBeWritten)
{
    const QString yol = KalvesaIniPath();
    QFile::remove(yol);
    ASSERT_TRUE(QDir().mkpath(yol));
    // Removes the folder even when an assertion ends the test early.
    const auto geriAl = qScopeGuard([&yol] { QDir(yol).removeRecursively(); });
    const QString metin = SettingsFileNotWritableSetupText(yol);
    // The message names the file, written with the platform's native separators.
    EXPECT_TRUE(metin.contains(QDir::toNativeSeparators(yol))) << metin.toStdString();

    // Drops the catalogue and the company database first, so the later checks can show that
    // nothing was created.
    DropDatabase(ProfileFor(settings, FirmalarVeritabani));
    const ConnectionProfile company = ProfileFor(settings, QStringLiteral("FIRMA1_") + year);
    if (DatabaseExists(company))
        DropDatabase(company);
    const IlkKurulumBilgisi b{QStringLiteral("YENİ SERVİS"), year, QStringLiteral("yonetici"),
                              QStringLiteral("Yönetici"), QStringLiteral("Çok$gizli1")};
    try {
        IlkKurulum(settings, b, yol);
        FAIL() << "set up with a settings file that cannot be written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), metin);
    }
    EXPECT_FALSE(DatabaseExists(company));
    EXPECT_FALSE(DatabaseExists(ProfileFor(settings, FirmalarVeritabani)));

    QTemporaryDir data;
    try {
        // The embedded demo stops the same way, and its data folder stays empty.
        EnsureEmbeddedDemo(yol, data.path());
        FAIL() << "a demo made with a settings file that cannot be written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.text(), metin);
    }
    EXPECT_TRUE(QDir(data.path()).isEmpty());
}

TEST_F(StartupTest, EmbeddedDemoOpensWithItsLogin)
{
    // The demo is an embedded SQLite database, so other backends skip this test.
    if (TestBackend() != Backend::SQLite)
        GTEST_SKIP() << "the demo is embedded";
    QTemporaryDir data;
    QFile::remove(KalvesaIniPath());
    // Clears the remembered company, so the start chooses what the demo set up.
    WriteSetting({}, QStringLiteral("Login"), QStringLiteral("Company Name"), {}, StoreRegistry);
    // Returns true when it builds the demo and false when the demo already exists.
    ASSERT_TRUE(EnsureEmbeddedDemo(KalvesaIniPath(), data.path()));
    EXPECT_FALSE(EnsureEmbeddedDemo(KalvesaIniPath(), data.path())); // made once
    loginName = kDemoKullanici;
    loginPassword = kDemoSifre;
    const RunResult r = runStartup();
    ASSERT_EQ(r.exit, TStartup::Exit::Ran) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(serverDialogs, 0);
    EXPECT_EQ(r.ctx.CalismaYili, year);
    EXPECT_EQ(r.ctx.AktifKullanici.isemri, QStringLiteral("Y"));
    EXPECT_EQ(r.ctx.AktifKullanici.diger24, QStringLiteral("E"));
    EXPECT_EQ(r.ctx.AktifKullanici.carihrk, QStringLiteral("H"));
    // Every bit of the price and name rights: the price windows of the system
    // window and the work-order price and name columns alike.
    EXPECT_NE(r.ctx.AktifKullanici.stok_fiyat & 2, 0);
    EXPECT_NE(r.ctx.AktifKullanici.frt_fiyat & 2, 0);
    EXPECT_TRUE(r.ctx.AktifKullanici.ie_yp_fyt && r.ctx.AktifKullanici.ief_is_ad);
}

// A newcomer's server: one command makes the catalogue, the company of the
// year and the administrator, who can then log in.
TEST_F(StartupTest, FirstSetupPreparesAFreshServerForTheFirstLogin)
{
    // Set-up data: company name, year, administrator login, administrator name and password.
    IlkKurulumBilgisi b{QStringLiteral("YENİ SERVİS"), year, QStringLiteral("yonetici"), QStringLiteral("Yönetici"),
                        QStringLiteral("Çok$gizli1")};
    const ConnectionProfile company = ProfileFor(settings, QStringLiteral("FIRMA1_") + year);
    if (DatabaseExists(company))
        DropDatabase(company);

    // A server that already lists a company keeps it as it was.
    try {
        IlkKurulum(settings, b, KalvesaIniPath());
        FAIL() << "set up over an existing catalogue";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("zaten kurulu"))) << e.text().toStdString();
    }
    EXPECT_EQ(TFirmaKatalog(catalogue()).companies(true), QStringList{QStringLiteral("DEMO")});
    EXPECT_FALSE(DatabaseExists(company));

    // Without a catalogue, an empty administrator password is refused before the catalogue is
    // created.
    DropDatabase(ProfileFor(settings, FirmalarVeritabani));
    IlkKurulumBilgisi noPassword = b;
    noPassword.yoneticiSifre.clear();
    EXPECT_THROW(IlkKurulum(settings, noPassword, KalvesaIniPath()), DbError);
    EXPECT_FALSE(DatabaseExists(ProfileFor(settings, FirmalarVeritabani)));

    // The demo's user logged in last: the new company's login box proposes
    // its own administrator, never the other company's user.
    RememberLoginName(QStringLiteral("DEMO"), QStringLiteral("DEMO"));
    WriteSetting({}, QStringLiteral("Login"), QStringLiteral("User Name"), QStringLiteral("DEMO"), StoreRegistry);
    IlkKurulum(settings, b, KalvesaIniPath());
    // The login box proposes the new company's administrator in upper case, keeps DEMO for DEMO,
    // and proposes nothing for an unknown company.
    for (const auto& [firma, beklenen] : {std::pair{QStringLiteral("YENİ SERVİS"), QStringLiteral("YONETICI")},
                                         std::pair{QStringLiteral("DEMO"), QStringLiteral("DEMO")},
                                         std::pair{QStringLiteral("BAŞKA FİRMA"), QString()}}) {
        SessionContext c;
        c.FirmaAdi = firma;
        TPassWordDlg dlg(c, false);
        EXPECT_EQ(dlg.EditADI->text(), beklenen) << firma.toStdString();
    }
    // The administrator logs in with the upper-case login and the password from the set-up.
    loginName = QStringLiteral("YONETICI");
    loginPassword = b.yoneticiSifre;
    const RunResult r = runStartup();
    EXPECT_EQ(r.exit, TStartup::Exit::Ran) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(r.ctx.AktifKullanici.login, QStringLiteral("YONETICI"));
    // The administrator is a member of staff: the stock slips open for them.
    EXPECT_EQ(r.ctx.AktifKullanici.per_kod, QStringLiteral("P001"));
    {
        // A separate named connection checks the company name in FIRKIM and that the
        // administrator's password is stored as a hash.
        const Db db = Db::open(company, QStringLiteral("first_setup"));
        Query q(db, QStringLiteral("SELECT EADI FROM FIRKIM"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(QStringLiteral("EADI")), QStringLiteral("YENİ SERVİS"));
        Query u(db, QStringLiteral("SELECT USER_PASS FROM RIGHTS WHERE LOGIN_NAME = 'YONETICI'"));
        u.exec();
        ASSERT_TRUE(u.next());
        EXPECT_TRUE(IsPasswordHash(u.str(QStringLiteral("USER_PASS"))));
    }
    // Closes that connection and all others before dropping the new company database.
    Db::close(QStringLiteral("first_setup"));
    DBConn().closeAll();
    DropDatabase(company);
}

} // namespace tornaly::test
