#include "backup/DatabaseBackup.h"
#include "backup/UBackup.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "sql/SqlHelpers.h"
#include "progress/UzunIs.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TusSupport.h"
#include "util/Teshis.h"
#include "util/ZipReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace tornaly {
namespace {

class BackupTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.AktifKullanici.u_type = QStringLiteral("A");
        db.exec(QStringLiteral("INSERT INTO FIRKIM (EADI, ILI) VALUES (:A, :I)"),
                {{QStringLiteral("A"), QStringLiteral("ŞİŞLİ OTOMOTİV")}, {QStringLiteral("I"), QStringLiteral("İSTANBUL")}});
    }
    void TearDown() override
    {
        for (const ConnectionProfile& p : restored) {
            Db::close(QStringLiteral("restored"));
            try {
                DropDatabase(p);
            } catch (...) {
            }
        }
        DbTest::TearDown();
    }
    ConnectionProfile restoreTarget()
    {
        restored << test::FreshProfile(dir.path());
        return restored.last();
    }
    QString readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The company name in the database restored from a set of the file.
    QString restoredName(const QString& file, const QString& set = {})
    {
        const ConnectionProfile target = restoreTarget();
        RestoreBackup(file, target, set);
        QString name;
        {
            Db back = Db::open(target, QStringLiteral("restored"));
            Query q(back, QStringLiteral("SELECT EADI FROM FIRKIM"));
            q.exec();
            name = q.next() ? q.str(QStringLiteral("EADI")) : QString();
        }
        Db::close(QStringLiteral("restored"));
        return name;
    }
    void setName(const QString& name)
    {
        db.exec(QStringLiteral("UPDATE FIRKIM SET EADI = :A"), {{QStringLiteral("A"), name}});
    }

    QTemporaryDir dir;
    QTemporaryDir config;
    test::ScopedEnv configDir{"TORNALY_CONFIG_DIR", config.path()};
    QList<ConnectionProfile> restored;
};

TEST_F(BackupTest, BackupIsReadBackIntoAFreshDatabase)
{
    BackupOptions o;
    o.folder = dir.filePath(QStringLiteral("yedek"));
    QDir().mkpath(o.folder);
    o.today = QDate(2026, 12, 31);
    o.zip = true;
    o.zipFolder = dir.filePath(QStringLiteral("yedek"));
    EXPECT_EQ(SonYedekTarihi(db), QStringLiteral("Yedek Alınmamış"));
    const BackupResult r = BackupDatabase(ctx, db, o);
    EXPECT_TRUE(SonYedekTarihi(db).startsWith(DisplayText(QDateTime::currentDateTime()).left(8)))
        << "the start-up tells when the database was last backed up: " << SonYedekTarihi(db).toStdString();

    const QString name = BackupDatabaseName(db.profile());
    EXPECT_EQ(r.file, o.folder + QStringLiteral("/") + name + QStringLiteral("_20261231.bak"));
    EXPECT_TRUE(QFile::exists(r.file));
    EXPECT_EQ(QDir(o.folder).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);
    // The archive holds the backup itself.
    ZipReader zip(r.archive);
    ASSERT_TRUE(zip.isOpen());
    QFile bak(r.file);
    ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
    bool ok = false;
    EXPECT_EQ(zip.read(QFileInfo(r.file).fileName(), &ok), bak.readAll());
    EXPECT_TRUE(ok);

    // Rows written after the backup are not in it.
    db.exec(QStringLiteral("DELETE FROM FIRKIM"));
    const ConnectionProfile target = restoreTarget();
    RestoreBackup(r.file, target);
    {
        Db back = Db::open(target, QStringLiteral("restored"));
        Query q(back, QStringLiteral("SELECT EADI, ILI FROM FIRKIM"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(QStringLiteral("EADI")), QStringLiteral("ŞİŞLİ OTOMOTİV"));
        EXPECT_EQ(q.str(QStringLiteral("ILI")), QStringLiteral("İSTANBUL"));
        EXPECT_FALSE(q.next());
        EXPECT_GT(SchemaVersion(back, QStringLiteral("core")), 0);
    }
    Db::close(QStringLiteral("restored"));
}

// A backup holds every account and password hash: the backup, its archive
// (made anew and added to) and a database restored from it are the owner's alone.
TEST_F(BackupTest, BackupsArchivesAndRestoredFilesAreTheOwnersAlone)
{
    const auto mode = [](const QString& path) {
        return int(QFile::permissions(path) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    };
    const int ownerAlone = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    BackupOptions o;
    o.folder = dir.path();
    o.zip = true;
    o.zipFolder = dir.path();
    o.dateSuffix = false;
    o.zipDateSuffix = false;
    const BackupResult r = BackupDatabase(ctx, db, o);
    EXPECT_EQ(mode(r.file), ownerAlone);
    EXPECT_EQ(mode(r.archive), ownerAlone);
    // A second backup, of another day, added to the same archive.
    o.dateSuffix = true;
    o.zipDateSuffix = false;
    o.today = QDate(2026, 12, 31);
    o.zipOverwrite = false;
    const BackupResult added = BackupDatabase(ctx, db, o);
    EXPECT_EQ(added.archive, r.archive);
    EXPECT_EQ(mode(r.archive), ownerAlone);
    if (db.backend() == Backend::SQLite) {
        const ConnectionProfile target = restoreTarget();
        RestoreBackup(r.file, target);
        EXPECT_EQ(mode(target.filePath), ownerAlone);
    }
}

// A file there that is no backup takes no set: it is kept unless
// "Dosya var ise Üzerine yaz" is ticked.
TEST_F(BackupTest, AFileThatIsNoBackupIsKeptUnlessOverwriteIsTicked)
{
    BackupOptions o;
    o.folder = dir.path();
    o.dateSuffix = false;
    const QString file = BackupFileName(o.folder, BackupDatabaseName(db.profile()), o);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("eski yedek");
    f.close();

    o.overwrite = false;
    try {
        BackupDatabase(ctx, db, o);
        FAIL() << "an existing file was overwritten";
    } catch (const BackupError& e) {
        EXPECT_EQ(e.text(), QDir::toNativeSeparators(file) +
                                QStringLiteral(" dosyası bir yedek dosyası değil; yedek ona eklenemez. \"Dosya var ise "
                                               "Üzerine yaz\" seçeneğini işaretleyiniz ya da başka bir klasör seçiniz."));
    }
    EXPECT_EQ(readFile(file), QStringLiteral("eski yedek"));
    EXPECT_EQ(QDir(o.folder).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);

    o.overwrite = true;
    EXPECT_EQ(BackupDatabase(ctx, db, o).file, file);
    EXPECT_NE(readFile(file), QStringLiteral("eski yedek"));
}

TEST_F(BackupTest, BadFoldersAndFilesAreRefusedWithNothingLeftBehind)
{
    BackupOptions o;
    // Not writable even for the superuser.
    o.folder = QStringLiteral("/proc");
    try {
        BackupDatabase(ctx, db, o);
        FAIL() << "backup into a folder that cannot be written";
    } catch (const BackupError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("/proc klasörüne yazılamıyor. Yazma izniniz olan bir klasör seçiniz."));
    }

    // A text file, an empty file and a truncated backup are not backups.
    const QString text = dir.filePath(QStringLiteral("notlar.bak"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("kod;miktar\n");
    t.close();
    const QString empty = dir.filePath(QStringLiteral("bos.bak"));
    QFile(empty).open(QIODevice::WriteOnly);
    o.folder = dir.path();
    o.dateSuffix = false;
    const QString good = BackupDatabase(ctx, db, o).file;
    QFile full(good);
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    full.close();
    const QString cut = dir.filePath(QStringLiteral("yarim.bak"));
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(bytes.left(bytes.size() / 3));
    c.close();

    for (const QString& file : {text, empty, cut}) {
        const ConnectionProfile target = restoreTarget();
        try {
            RestoreBackup(file, target);
            FAIL() << "restored " << file.toStdString();
        } catch (const BackupError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("yedek"))) << e.text().toStdString();
        }
        EXPECT_FALSE(DatabaseExists(target)) << file.toStdString();
    }

    // Never over an existing database.
    try {
        RestoreBackup(good, db.profile());
        FAIL() << "restored over the live database";
    } catch (const BackupError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("zaten var"))) << e.text().toStdString();
    }
}

// Without "Dosya var ise Üzerine yaz" each backup is one more set of the same
// file; the restore takes the latest or the one named. Ticked, the file holds
// the new set alone.
TEST_F(BackupTest, BackupsWithoutOverwriteAccumulateAsSetsOfOneFile)
{
    BackupOptions o;
    o.folder = dir.path();
    o.dateSuffix = false;
    o.overwrite = false;
    const QString dbName = BackupDatabaseName(db.profile());
    const QStringList names{QStringLiteral("BİRİNCİ"), QStringLiteral("İKİNCİ"), QStringLiteral("ÜÇÜNCÜ")};
    QStringList sets;
    QString file;
    for (const QString& name : names) {
        setName(name);
        messages.clear();
        const auto r = YedekAl(ctx, db, o, true);
        ASSERT_TRUE(r) << messages.lastText().toStdString();
        EXPECT_EQ(messages.lastText(), dbName + QStringLiteral(" Veritabanı\n") + QDir::toNativeSeparators(r->file)
                                           + QStringLiteral(" dosyasına yedeklendi."));
        file = r->file;
        EXPECT_TRUE(r->set.startsWith(dbName + QLatin1Char('_'))) << r->set.toStdString();
        EXPECT_FALSE(sets.contains(r->set));
        sets << r->set;
        EXPECT_EQ(BackupSets(file), sets);
    }
    EXPECT_EQ(QDir(o.folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(restoredName(file), names.last());
    for (int i = 0; i < sets.size(); ++i)
        EXPECT_EQ(restoredName(file, sets[i]), names[i]) << i;

    const ConnectionProfile target = restoreTarget();
    try {
        RestoreBackup(file, target, QStringLiteral("YOK"));
        FAIL() << "restored a set the file does not have";
    } catch (const BackupError& e) {
        EXPECT_EQ(e.text(), QDir::toNativeSeparators(file) + QStringLiteral(" yedek dosyasında \"YOK\" yedeği yok."));
    }
    EXPECT_FALSE(DatabaseExists(target));

    o.overwrite = true;
    setName(QStringLiteral("DÖRDÜNCÜ"));
    const BackupResult r = BackupDatabase(ctx, db, o);
    EXPECT_EQ(BackupSets(file), QStringList{r.set});
    EXPECT_EQ(restoredName(file), QStringLiteral("DÖRDÜNCÜ"));
}

// A backup file of an earlier version holds the database copy itself (an
// SQLite file or a pg_dump archive): it restores as before, and a backup
// added to it keeps it as the first set.
TEST_F(BackupTest, ABackupFileOfAnEarlierVersionRestoresAndTakesNewSets)
{
    BackupOptions o;
    o.folder = dir.filePath(QStringLiteral("yeni"));
    QDir().mkpath(o.folder);
    o.dateSuffix = false;
    setName(QStringLiteral("ESKİ"));
    const BackupResult r = BackupDatabase(ctx, db, o);
    const QString earlier = dir.filePath(QStringLiteral("eski.bak"));
    ASSERT_TRUE(ZipReader(r.file).extract(r.set, earlier)); // what earlier versions wrote
    EXPECT_EQ(BackupSets(earlier), QStringList{QStringLiteral("eski.bak")});
    EXPECT_EQ(restoredName(earlier), QStringLiteral("ESKİ"));

    ASSERT_TRUE(QFile::remove(r.file));
    ASSERT_TRUE(QFile::copy(earlier, r.file));
    setName(QStringLiteral("YENİ"));
    o.overwrite = false;
    const BackupResult added = BackupDatabase(ctx, db, o);
    const QStringList sets = BackupSets(r.file);
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets.last(), added.set);
    EXPECT_EQ(restoredName(r.file, sets.first()), QStringLiteral("ESKİ"));
    EXPECT_EQ(restoredName(r.file), QStringLiteral("YENİ"));
}

// A set file cut short or with a damaged byte is refused, naming it: no
// database is made and the company's own stays as it was.
TEST_F(BackupTest, ADamagedSetFileIsRefusedNamingIt)
{
    BackupOptions o;
    o.folder = dir.filePath(QStringLiteral("yedek"));
    QDir().mkpath(o.folder);
    o.dateSuffix = false;
    const BackupResult r = BackupDatabase(ctx, db, o);
    QFile full(r.file);
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    full.close();
    QByteArray flipped = bytes;
    flipped[bytes.size() / 2] = char(~flipped[bytes.size() / 2]);
    const QList<std::pair<QString, QByteArray>> cases{{QStringLiteral("yarim.bak"), bytes.left(bytes.size() / 2)},
                                                      {QStringLiteral("bozuk.bak"), flipped}};
    for (const auto& [name, content] : cases) {
        const QString file = dir.filePath(name);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const QStringList before = test::DatabaseSnapshot(db);
        const ConnectionProfile target = restoreTarget();
        try {
            RestoreBackup(file, target);
            FAIL() << "restored " << name.toStdString();
        } catch (const BackupError& e) {
            EXPECT_EQ(e.text(), QDir::toNativeSeparators(file) + QStringLiteral(" yedek dosyası bozuk; geri yüklenmedi."));
        }
        EXPECT_FALSE(DatabaseExists(target)) << name.toStdString();
        EXPECT_EQ(test::DatabaseSnapshot(db), before) << name.toStdString();
    }
}

// Swaps the root pages of two indexes of one key column each: every page
// stays whole, so SQLite's quick check passes, but neither index matches its
// table any more, as after a few bytes of the file went wrong.
void swapIndexPages(const QString& file, const char* first, const char* second)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
    const auto rootPage = [h](const char* index) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, index, -1, SQLITE_STATIC);
        const int page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_finalize(st);
        return page;
    };
    const int a = rootPage(first), b = rootPage(second);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const QByteArray sql = QStringLiteral("PRAGMA writable_schema = ON;"
                                          "UPDATE sqlite_schema SET rootpage = %1 WHERE name = '%2';"
                                          "UPDATE sqlite_schema SET rootpage = %3 WHERE name = '%4';")
                               .arg(b).arg(QLatin1String(first)).arg(a).arg(QLatin1String(second))
                               .toUtf8();
    EXPECT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// A SQLite backup (a database file of the program, whatever server the
// company runs on) whose indexes no longer match their tables is refused
// whole, naming the file: no database is made from it, no part of one is left
// behind, and the company's own database stays as it was.
TEST_F(BackupTest, ADamagedSqliteBackupIsRefusedAndNothingIsMade)
{
    const QString file = dir.filePath(QStringLiteral("bozuk.bak"));
    CreateDatabase(ConnectionProfile::sqlite(file), DatabaseKind::Company);
    swapIndexPages(file, "sqlite_autoindex_DOVIZ_1", "sqlite_autoindex_AYLAR_1");
    const QStringList before = test::DatabaseSnapshot(db);
    const ConnectionProfile target = ConnectionProfile::sqlite(dir.filePath(QStringLiteral("geri.sqlite")));
    try {
        RestoreBackup(file, target);
        FAIL() << "a damaged backup was restored";
    } catch (const BackupError& e) {
        EXPECT_EQ(e.text(),
                  QDir::toNativeSeparators(file) + QStringLiteral(" yedek dosyası bozuk; geri yüklenmedi."));
    }
    EXPECT_FALSE(DatabaseExists(target));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(test::DatabaseSnapshot(db), before);
}

TEST_F(BackupTest, CommandAsksForTheFolderAndReportsTheFile)
{
    BackupOptions o;
    EXPECT_FALSE(YedekAl(ctx, db, o, true));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Bir klasör Seçiniz!"));

    o.folder = dir.filePath(QStringLiteral("yeni/alt"));
    messages.answer(MsgNo);
    EXPECT_FALSE(YedekAl(ctx, db, o, true));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Belirtilen Klasör Bulunamadı!. Oluşturulmasını İster misiniz?"));
    EXPECT_FALSE(QDir(o.folder).exists());

    messages.clear();
    messages.answer(MsgYes);
    EXPECT_FALSE(YedekAl(ctx, db, o, false));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Yedeklenecek Veri Tabanı Seçmelisiniz!"));

    o.today = QDate(2026, 1, 2);
    const auto r = YedekAl(ctx, db, o, true);
    ASSERT_TRUE(r);
    const QString name = BackupDatabaseName(db.profile());
    EXPECT_EQ(r->file, o.folder + QStringLiteral("/") + name + QStringLiteral("_20260102.bak"));
    EXPECT_EQ(messages.lastText(), name + QStringLiteral(" Veritabanı\n") + QDir::toNativeSeparators(r->file)
                                       + QStringLiteral(" dosyasına yedeklendi."));
}

// Started with "D" as its first parameter, the command first shows the names
// it is about to use; without it, it shows nothing of the kind.
TEST_F(BackupTest, TheDiagnosticStartParameterShowsTheNamesFirst)
{
    struct Geri {
        ~Geri() { BaslangicParametreleri().clear(); }
    } geri;
    BackupOptions o;
    o.folder = dir.path();
    o.today = QDate(2026, 1, 2);
    const QString beklenen = QStringLiteral("Bayi db:") + BackupDatabaseName(db.profile()) +
                             QStringLiteral(" Muh.db: Tarih:20260102");
    for (const QString& ilk : {QStringLiteral("D"), QStringLiteral("X")}) {
        SCOPED_TRACE(ilk.toStdString());
        BaslangicParametreleri() = {QStringLiteral("tornaly"), ilk};
        messages.clear();
        ASSERT_TRUE(YedekAl(ctx, db, o, true));
        EXPECT_EQ(messages.contains(beklenen), ilk == QLatin1String("D"));
        if (ilk == QLatin1String("D")) {
            EXPECT_EQ(messages.texts().first(), beklenen) << "before the backup runs";
        }
    }
}

// pg_dump runs while the window handles its events; the backup file
// appears only once the dump is complete.
TEST_F(BackupTest, WindowKeepsHandlingEventsWhileTheServerIsDumped)
{
    if (db.backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite is copied inside the program";
    BackupOptions o;
    o.folder = dir.path();
    o.dateSuffix = false;
    const QString file = BackupFileName(o.folder, BackupDatabaseName(db.profile()), o);
    bool handled = false;
    bool fileWasThere = true;
    QObject events;
    QMetaObject::invokeMethod(
        &events,
        [&] {
            handled = true;
            fileWasThere = QFile::exists(file);
        },
        Qt::QueuedConnection);
    EXPECT_EQ(BackupDatabase(ctx, db, o).file, file);
    EXPECT_TRUE(handled) << "the window froze for the whole dump";
    EXPECT_FALSE(fileWasThere) << "the file appeared before the dump was complete";
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(BackupTest, StoppedDumpLeavesNoFile)
{
    if (db.backend() != Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite is copied inside the program";
    BackupOptions o;
    o.folder = dir.filePath(QStringLiteral("durdur"));
    QDir().mkpath(o.folder);
    QString label;
    QObject events;
    QMetaObject::invokeMethod(
        &events,
        [&] {
            // The clerk sees the progress window and stops the dump.
            TIlerlemePenceresi* wait = AcikIlerlemePenceresi();
            ASSERT_NE(wait, nullptr) << "no progress window while the server is dumped";
            EXPECT_EQ(QApplication::activeModalWidget(), wait);
            label = wait->LblAdim->text();
            EXPECT_EQ(wait->BtnIptal->text(), QStringLiteral("İptal"));
            wait->BtnIptal->click();
        },
        Qt::QueuedConnection);
    EXPECT_FALSE(YedekAl(ctx, db, o, true));
    EXPECT_EQ(label, QStringLiteral("Veritabanı yedekleniyor, lütfen bekleyiniz..."));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Yedekleme durduruldu; yedek dosyası yazılmadı."));
    EXPECT_EQ(QDir(o.folder).entryList(QDir::Files | QDir::Hidden).size(), 0) << "a part of the dump was left behind";
    EXPECT_EQ(SonYedekTarihi(db), QStringLiteral("Yedek Alınmamış"));
}

// Only the administrator copies the whole database, whatever window asks:
// another user gets the refusal and no file is written.
TEST_F(BackupTest, OnlyTheAdministratorBacksUp)
{
    BackupOptions o;
    o.folder = dir.filePath(QStringLiteral("yedek"));
    QDir().mkpath(o.folder);
    for (const char* tur : {"K", "S", ""}) {
        ctx.AktifKullanici.u_type = QLatin1String(tur);
        EXPECT_TRUE(test::RefusedWithNothingWritten(db, messages, [&] { BackupDatabase(ctx, db, o); })) << tur;
        EXPECT_TRUE(QDir(o.folder).isEmpty()) << tur;
    }
    ctx.AktifKullanici.u_type = QStringLiteral("A");
    EXPECT_TRUE(QFile::exists(BackupDatabase(ctx, db, o).file));
}

// The folder's label keeps its Alt+K, and no two captions share a key.
TEST_F(BackupTest, TheFolderLabelKeepsItsAltKeyAndNoKeyIsShared)
{
    TFormBackup form(ctx);
    form.show();
    QLabel* etiket = nullptr;
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->buddy() == form.DirectoryEdit1)
            etiket = l;
    ASSERT_TRUE(etiket);
    EXPECT_EQ(etiket->text(), QStringLiteral("Yedeklerin Alınacağı &Klasörü Seçiniz"));
    EXPECT_EQ(test::CakisanTuslar(&form), QStringList());
}

TEST_F(BackupTest, FormKeepsItsChoicesAndIsReachableFromTheRegistry)
{
    {
        TFormBackup form(ctx);
        EXPECT_FALSE(form.DirectoryEdit2->isEnabled());
        form.cbZip->setChecked(true);
        EXPECT_TRUE(form.DirectoryEdit2->isEnabled());
        EXPECT_TRUE(form.cbzipover->isEnabled());
        form.DirectoryEdit1->setText(dir.path());
        form.cbTarih->setChecked(false);
        form.DirectoryEdit2->setText(dir.path());
        form.BtnYedekAlClick();
        EXPECT_TRUE(messages.lastText().endsWith(QStringLiteral(" dosyasına yedeklendi."))) << messages.lastText().toStdString();
        EXPECT_NE(form.Label5->text(), QStringLiteral("-"));
        EXPECT_TRUE(form.DirectoryEdit1->text().endsWith(QLatin1Char('/')));
    }
    TFormBackup again(ctx);
    EXPECT_TRUE(again.cbZip->isChecked());
    EXPECT_FALSE(again.cbTarih->isChecked());
    EXPECT_NE(again.Label5->text(), QStringLiteral("-"));

    Targets().clear();
    RegisterBackupEntryPoints();
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::ShowBackupForm)));
    Targets().clear();
}

// A second backup of the day into an archive that already holds it, with
// "Zip Dosyası var ise Üzerine yaz" unticked: the backup is written and
// recorded, so the form says so and shows the day under "En Son Yedekleme:";
// the archive's refusal follows it and the archive stays as it was.
TEST_F(BackupTest, AnArchiveThatRefusesTheBackupDoesNotHideIt)
{
    TFormBackup form(ctx);
    form.DirectoryEdit1->setText(dir.path());
    form.cbTarih->setChecked(true);
    form.CheckBox3->setChecked(true);
    form.cbZip->setChecked(true);
    form.DirectoryEdit2->setText(dir.path());
    form.cbziptrh->setChecked(true);
    form.cbzipover->setChecked(false);
    form.BtnYedekAlClick();
    ASSERT_TRUE(messages.lastText().endsWith(QStringLiteral(" dosyasına yedeklendi."))) << messages.lastText().toStdString();
    const QString name = BackupDatabaseName(db.profile());
    BackupOptions o;
    const QString file = BackupFileName(dir.path(), name, o);
    const QString archive = BackupArchiveName(dir.path(), name, o);
    const QByteArray archived = [&] {
        QFile f(archive);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(archived.isEmpty());

    messages.clear();
    form.Label5->setText(QStringLiteral("-"));
    form.BtnYedekAlClick();
    EXPECT_EQ(messages.texts(),
              (QStringList{name + QStringLiteral(" Veritabanı\n") + QDir::toNativeSeparators(file)
                               + QStringLiteral(" dosyasına yedeklendi."),
                           QStringLiteral("%1 zip dosyasında %2 zaten var.")
                               .arg(QDir::toNativeSeparators(archive), QFileInfo(file).fileName())}));
    EXPECT_EQ(form.Label5->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), archived);
}

// With "Zip Dosyası oluştur" ticked, a zip folder that is not chosen, missing
// or not writable stops only the archive: the backup is written and recorded,
// and the archive's problem is said after it.
TEST_F(BackupTest, AZipFolderProblemDoesNotPreventTheBackup)
{
    const struct {
        const char* ad;
        QString zipFolder;
        QString hata;
    } durumlar[] = {
        {"not chosen", QStringLiteral("  "), QStringLiteral("Zip dosyası için bir klasör seçiniz!")},
        {"missing", dir.filePath(QStringLiteral("yok")), QStringLiteral("Belirtilen Klasör Bulunamadı!.")},
        {"not writable", QStringLiteral("/proc"),
         QStringLiteral("/proc klasörüne yazılamıyor. Yazma izniniz olan bir klasör seçiniz.")},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QTemporaryDir yedekler;
        BackupOptions o;
        o.folder = yedekler.path();
        o.dateSuffix = false;
        o.zip = true;
        o.zipFolder = d.zipFolder;
        BackupResult r;
        ASSERT_NO_THROW(r = BackupDatabase(ctx, db, o));
        EXPECT_TRUE(QFileInfo(r.file).isFile()) << r.file.toStdString();
        EXPECT_EQ(r.archiveError, d.hata);
        EXPECT_TRUE(r.archive.isEmpty());
        EXPECT_EQ(restoredName(r.file), QStringLiteral("ŞİŞLİ OTOMOTİV"));
    }
}

// The SQLite copy runs under the progress window; "İptal" in mid-copy leaves
// the earlier backup as it was, no part file, and no backup recorded.
TEST_F(BackupTest, CancelledCopyKeepsTheEarlierFileAndRecordsNothing)
{
    if (db.backend() != Backend::SQLite)
        GTEST_SKIP() << "pg_dump is stopped in StoppedDumpLeavesNoFile";
    BackupOptions o;
    o.folder = dir.filePath(QStringLiteral("iptal"));
    o.dateSuffix = false;
    QDir().mkpath(o.folder);
    const QString file = BackupFileName(o.folder, BackupDatabaseName(db.profile()), o);
    {
        QFile eski(file);
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("önceki yedek");
    }
    {
        test::IptalAdimda iptal(2);
        EXPECT_FALSE(YedekAl(ctx, db, o, true));
        EXPECT_TRUE(iptal.gorundu) << "no progress window with İptal while the file was copied";
    }
    EXPECT_EQ(messages.lastText(), QStringLiteral("Yedekleme iptal edildi; yedek dosyası yazılmadı."));
    EXPECT_EQ(QDir(o.folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(readFile(file), QStringLiteral("önceki yedek"));
    EXPECT_EQ(SonYedekTarihi(db), QStringLiteral("Yedek Alınmamış"));

    // Without a cancel the same command completes and replaces it with its set.
    const auto r = YedekAl(ctx, db, o, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(BackupSets(file), QStringList{r->set});
    EXPECT_NE(SonYedekTarihi(db), QStringLiteral("Yedek Alınmamış"));
}

} // namespace
} // namespace tornaly
