/*
 * Tests the first-run path of the company dialog and its settings dialog with gtest. Each test
 * points the data and config folders at fresh temporary directories through environment variables.
 * A scripted message service records texts instead of showing them. Modal dialogs are answered by
 * a runner the test installs and TearDown resets.
 */
#include "CoreSchema.h"
#include "company/FirSecO.h"
#include "connection/ConnectionSettings.h"
#include "connection/DialogRunner.h"
#include "connection/VeriTabLogin.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "help/Yardim.h"
#include "messages/ScriptedMessages.h"
#include "platform/Desktop.h"
#include "util/Programs.h"
#include "testsupport/ProgramSupport.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/ScopedEnv.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <functional>

using namespace tornaly;

namespace {

using tornaly::text::S;

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageService(&messages);
        core::RegisterSchema();
    }
    void TearDown() override
    {
        SetModalRunner({});
        SetMessageService(nullptr);
    }
    ScriptedMessages messages;
    QTemporaryDir data, config;
    // Declared after the temporary directories, so their paths exist when the variables are set.
    // Members are destroyed in reverse, so the variables are restored before the directories go.
    test::ScopedEnv dataDir{"TORNALY_DATA_DIR", data.path()};
    test::ScopedEnv configDir{"TORNALY_CONFIG_DIR", config.path()};
};

TEST_F(FirstRunTest, ChangingTheKindDropsTheOtherKindsServer)
{
    TFormVeriTabLogin dlg;
    dlg.setBackend(Backend::SQLite);
    dlg.fillServerList();
    dlg.EditServer->setCurrentText(data.path());
    dlg.setBackend(Backend::PostgreSQL);
    EXPECT_NE(dlg.EditServer->currentText(), data.path()) << "a data folder is no server";
    for (int i = 0; i < dlg.EditServer->count(); ++i)
        EXPECT_FALSE(dlg.EditServer->itemText(i).contains(data.path()));
    dlg.EditServer->setCurrentText(S("sunucu1"));
    dlg.setBackend(Backend::SQLite);
    EXPECT_NE(dlg.EditServer->currentText(), S("sunucu1"));
    dlg.EditServer->setCurrentText(S("/var/run/postgresql"));
    dlg.setBackend(Backend::PostgreSQL);
    EXPECT_EQ(dlg.EditServer->currentText(), S("/var/run/postgresql")) << "a socket folder is a server";

    EXPECT_TRUE(ServerFitsBackend(S("localhost"), Backend::PostgreSQL));
    EXPECT_FALSE(ServerFitsBackend(S("/home/a/Tornaly"), Backend::PostgreSQL));
    EXPECT_FALSE(ServerFitsBackend(S("localhost"), Backend::SQLite));
}

TEST_F(FirstRunTest, CancellingTheSettingsSaysWhatHappensNext)
{
    // Cancels the settings dialog; any other dialog just returns its current result.
    SetModalRunner([](QDialog& d) {
        auto* ayar = qobject_cast<TFormVeriTabLogin*>(&d);
        if (ayar)
            ayar->CancelBtn->click();
        return d.result();
    });
    TConnectionSettings settings;
    TDbParamLists lists;
    SessionContext ctx;
    TFormFirmaSec f(settings, lists, ctx);
    // Calls FormShow directly, so the dialog itself is never shown.
    EXPECT_FALSE(f.FormShow());
    EXPECT_TRUE(f.applicationTerminated());
    EXPECT_EQ(messages.lastText(), TFormFirmaSec::AyarlarGirilmediMetni());
    EXPECT_EQ(messages.count(), 1) << "no connection error after a cancel";
}

TEST_F(FirstRunTest, AnEmptyCompanyListSaysWhy)
{
    TConnectionSettings s;
    s.Surucu = Backend::SQLite;
    s.SunucuAdi = data.path();
    s.DbKullaniciAdi = S("KALVESA");
    WriteServerSettings(s);
    // The catalogue file the dialog will look for in the data folder.
    const ConnectionProfile catalogue = ProfileFor(s, FirmalarVeritabani);

    // A folder without a catalogue is not given one: the user reads which
    // file is missing and is asked for the settings again (cancelled here).
    int asked = 0;
    SetModalRunner([&](QDialog& d) {
        if (auto* ayar = qobject_cast<TFormVeriTabLogin*>(&d)) {
            ++asked;
            ayar->CancelBtn->click();
        }
        return d.result();
    });
    {
        TConnectionSettings settings;
        TDbParamLists lists;
        SessionContext ctx;
        TFormFirmaSec f(settings, lists, ctx);
        EXPECT_FALSE(f.FormShow());
        EXPECT_EQ(asked, 1);
        // One error naming the missing file, then the text that says the program closes.
        ASSERT_EQ(messages.count(), 2);
        EXPECT_TRUE(messages.texts().first().contains(QFileInfo(catalogue.filePath).fileName()))
            << messages.texts().first().toStdString();
        EXPECT_EQ(messages.lastText(), TFormFirmaSec::AyarlarGirilmediMetni());
    }
    // The failed open created no file, because SQLite profiles require the file to exist.
    EXPECT_FALSE(QFile::exists(catalogue.filePath));

    // A catalogue without companies: the list is empty and says why.
    CreateDatabase(catalogue, DatabaseKind::Catalogue);
    // From here on, any dialog at all fails the test.
    SetModalRunner([&](QDialog& d) {
        ADD_FAILURE() << "no dialog expected: " << d.metaObject()->className();
        return int(QDialog::Rejected);
    });
    TConnectionSettings settings;
    TDbParamLists lists;
    SessionContext ctx;
    TFormFirmaSec f(settings, lists, ctx);
    ASSERT_TRUE(f.FormShow()) << messages.lastText().toStdString();
    EXPECT_FALSE(f.BtnTamam->isEnabled());
    EXPECT_TRUE(f.LblBosListe->isVisibleTo(&f));
    EXPECT_EQ(f.LblBosListe->text(), TFormFirmaSec::BosFirmaListesiMetni());
}

// The company choice starts the updater "GuncelTornaly.exe" with "1" where
// the search path has one, and says nothing where it is missing or does not
// start; the dialog opens all the same.
TEST_F(FirstRunTest, TheCompanyChoiceStartsTheUpdaterQuietly)
{
    QTemporaryDir bin, empty;
    const QString updater = test::YerTutucuProgram(bin.path(), S("GuncelTornaly.exe"));
    struct Case {
        QString path;
        bool accepted;
        int started;
    };
    // The updater is found and starts, is found but refuses to start, or is not on PATH.
    for (const Case& c : {Case{bin.path(), true, 1}, Case{bin.path(), false, 1}, Case{empty.path(), true, 0}}) {
        SCOPED_TRACE(c.path.toStdString() + (c.accepted ? "" : " refused"));
        test::ScopedEnv path("PATH", c.path);
        QList<ProgramStart> started;
        // Records each start instead of launching, and its return value plays the role of the
        // start succeeding or failing.
        SetProgramStartHook([&](const ProgramStart& s) {
            started << s;
            return c.accepted;
        });
        messages.clear();
        {
            TConnectionSettings settings;
            TDbParamLists lists;
            SessionContext ctx;
            TFormFirmaSec f(settings, lists, ctx);
            EXPECT_EQ(f.objectName(), S("FormFirmaSec"));
        }
        SetProgramStartHook({});
        // Started once when found, whatever the hook returned, and never when missing.
        ASSERT_EQ(started.size(), c.started);
        if (c.started) {
            EXPECT_EQ(QFileInfo(started[0].program).canonicalFilePath(), QFileInfo(updater).canonicalFilePath());
            EXPECT_EQ(started[0].arguments, QStringList{S("1")});
        }
        // No message in any case, not even for a refused start.
        EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
    }
}

TEST_F(FirstRunTest, HelpOpensInsideTheProgramWithOrWithoutABrowser)
{
    // With no browser on the desktop, and with one: the help is the program's own window.
    QStringList acilan;
    for (const bool tarayici : {false, true}) {
        SetOpenDocumentHook(tarayici ? std::function<void(const QString&)>([&](const QString& p) { acilan << p; })
                                     : std::function<void(const QString&)>());
        const QByteArray path = qgetenv("PATH");
        // A PATH holding only the empty config folder leaves no browser to find.
        if (!tarayici)
            qputenv("PATH", config.path().toUtf8());
        EXPECT_EQ(HasDesktopBrowser(), tarayici);
        YardimBolumunuAc(QString());
        // PATH is restored before the asserts, so a failure cannot leave it changed.
        qputenv("PATH", path);
        ASSERT_TRUE(FormYardim);
        EXPECT_TRUE(FormYardim->isVisible());
        EXPECT_EQ(FormYardim->windowTitle(), S("Yardım"));
        EXPECT_TRUE(FormYardim->Browser->toPlainText().contains(S("Ana Pencere")));
        delete FormYardim.data();
    }
    // The desktop opener was never called, so help did not leave the program.
    EXPECT_TRUE(acilan.isEmpty());
    SetOpenDocumentHook({});
}

} // namespace
