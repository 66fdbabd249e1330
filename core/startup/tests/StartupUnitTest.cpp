/*
 * Google Test cases for startup helpers: the byte cipher and its text wrapper, reading and writing
 * the INI connection settings with the password kept in a secret store, the settings dialog,
 * connection labels and profiles, date locks and code checks, password hashing, opening SQLite
 * files without creating them, disk warnings, moving the old data folder, and the program's names
 * and icon. Tests that expect message boxes install a ScriptedMessages through SetMessageService
 * and reset it to nullptr before they end. Each file-based test works inside its own
 * QTemporaryDir.
 */
#include "company/Kilit.h"
#include "connection/ConnectionModule.h"
#include "connection/ConnectionSettings.h"
#include "connection/DialogRunner.h"
#include "connection/SecretStore.h"
#include "connection/Sifre.h"
#include "connection/VeriTabLogin.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "db/udbconn.h"
#include "dm/DATA1.h"
#include "login/PasswordHash.h"
#include "messages/ScriptedMessages.h"
#include "startup/ProgramKimligi.h"
#include "testsupport/QtPrinters.h"

#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tornaly;

namespace {

// Opens the INI file with a fresh QSettings, so a check sees what is on disk rather than what
// ReadConnectionSettings parsed; the key is in "GROUP/name" form.
QString readRaw(const QString& path, const QString& key)
{
    QSettings ini(path, QSettings::IniFormat);
    return ini.value(key).toString();
}

} // namespace

// Checks that Sifrele keeps the length, that SifreCoz undoes it for every tested length and key,
// that the input is cut at 255 bytes, and that a change spreads forward.
TEST(Sifrele, RoundTripsEveryLengthAndChainsLaterBytes)
{
    auto* rng = QRandomGenerator::global();
    // 254 and 255 sit just under and at the 255-byte cap that the 300-byte check relies on.
    for (int len : {0, 1, 2, 17, 254, 255}) {
        // Random bytes, zero included, so the round trip cannot depend on text-only input.
        QByteArray plain(len, '\0');
        for (int i = 0; i < len; ++i)
            plain[i] = char(rng->bounded(256));
        // 0 and 0xFFFF are the two ends of the quint16 key range.
        for (quint16 key : {quint16(0), quint16(1), quint16(0xFFFF), kAyarSifreAnahtari}) {
            const QByteArray enc = Sifrele(plain, key);
            EXPECT_EQ(enc.size(), plain.size());
            EXPECT_EQ(SifreCoz(enc, key), plain) << "len " << len << " key " << key;
        }
    }
    // Longer input is cut to 255 bytes.
    EXPECT_EQ(SifreCoz(Sifrele(QByteArray(300, 'a'), 7), 7), QByteArray(255, 'a'));

    // Changing one enciphered byte changes that byte and every one after it.
    const QByteArray plain("abcdefghijklmnop");
    QByteArray enc = Sifrele(plain, 1234);
    // Flips the lowest bit of byte 5. Bytes 0 to 4 must decode unchanged and bytes 5 to 15 must
    // all differ, so each decoded byte depends on the enciphered bytes before it.
    enc[5] = char(enc.at(5) ^ 0x01);
    const QByteArray dec = SifreCoz(enc, 1234);
    EXPECT_EQ(dec.left(5), plain.left(5));
    for (int i = 5; i < plain.size(); ++i)
        EXPECT_NE(dec.at(i), plain.at(i)) << "byte " << i;

    // Text through a settings value, Turkish letters included.
    for (const QString& s : {QString(), QStringLiteral("şifre-ĞÜİ 1"), QString(300, QChar(0x015F))}) {
        // The text comes back as a prefix of the original whose UTF-8 is at most 255 bytes. For
        // example, 300 copies of U+015F are 600 UTF-8 bytes and come back cut; only input that
        // fits must return whole.
        const QString back = SifreCozMetin(SifreleMetin(s, kAyarSifreAnahtari), kAyarSifreAnahtari);
        EXPECT_EQ(s.left(back.size()), back);
        EXPECT_LE(back.toUtf8().size(), 255);
        if (s.toUtf8().size() <= 255) {
            EXPECT_EQ(back, s);
        }
    }
}

TEST(KalvesaIni, DefaultsRewrittenKeysAndScrambledPassword)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kalvesa.ini"));

    // No file: defaults, and the fixed catalogue key is written.
    TConnectionSettings s;
    // In a fresh folder there is no file yet, so defaults fill the struct, and the read still
    // writes SERVER/Firmalar to disk, as the raw read below shows.
    ReadConnectionSettings(s, path);
    EXPECT_TRUE(s.SunucuAdi.isEmpty());
    EXPECT_EQ(s.DbKullaniciAdi, QStringLiteral("KALVESA"));
    EXPECT_TRUE(s.DbSifre.isEmpty());
    EXPECT_TRUE(s.MerkezSunucu.isEmpty());
    EXPECT_EQ(s.Surucu, Backend::SQLite);
    EXPECT_EQ(readRaw(path, QStringLiteral("SERVER/Firmalar")), QStringLiteral("KAVBFIRMA"));

    // Damaged and foreign values.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written by hand: empty DBUSER and DBPASS, a foreign Firmalar value, driver text POSTGRES
        // and a line without '=', none of which may stop the read.
        f.write("[SERVER]\nServerAdi=db1\nFirmalar=BASKA\nDBUSER=\nDBPASS=\nSurucu=POSTGRES\n"
                "[MERKEZ]\nSERVERDB=MERKEZDB\ngarbage line without equals\n");
    }
    TConnectionSettings t;
    ReadConnectionSettings(t, path);
    EXPECT_EQ(t.SunucuAdi, QStringLiteral("db1"));
    // The text POSTGRES selects Backend::PostgreSQL.
    EXPECT_EQ(t.Surucu, Backend::PostgreSQL);
    EXPECT_EQ(t.DbKullaniciAdi, QStringLiteral("KALVESA")); // empty key keeps the built-in login
    EXPECT_FALSE(t.MarkaBayiModu);
    EXPECT_EQ(t.MerkezVeritabani, QStringLiteral("MERKEZDB"));
    // The foreign Firmalar value is replaced by the fixed one on read, while MERKEZ/SERVERDB keeps
    // its value.
    EXPECT_EQ(readRaw(path, QStringLiteral("SERVER/Firmalar")), QStringLiteral("KAVBFIRMA"));
    EXPECT_EQ(readRaw(path, QStringLiteral("MERKEZ/SERVERDB")), QStringLiteral("MERKEZDB"));

    // The password never goes into the settings file: the secret store keeps
    // it (here the owner-only file beside it) and gives it back; an empty one
    // stays empty and leaves nothing behind.
    const QString secrets = dir.filePath(QStringLiteral("Kalvesa.secrets"));
    // Two passes: a password holding the INI syntax characters '=', ';' and '[' with Turkish
    // letters, then an empty one.
    for (const QString& pw : {QStringLiteral("Gizli Şifre=;[x]"), QString()}) {
        t.DbSifre = pw;
        t.DbKullaniciAdi = QStringLiteral("sa");
        // Besides returning true, the write must leave no DBPASS key, and the raw bytes of the
        // file must not hold the password text.
        EXPECT_TRUE(WriteServerSettings(t, path));
        EXPECT_FALSE(QSettings(path, QSettings::IniFormat).contains(QStringLiteral("SERVER/DBPASS")));
        QFile ini(path);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_FALSE(ini.readAll().contains("Gizli"));
        if (!pw.isEmpty()) {
            // The secret file is checked only when a password was written: the owner can read it,
            // and group and others can neither read nor write.
            const QFileDevice::Permissions p = QFile(secrets).permissions();
            EXPECT_TRUE(p & QFileDevice::ReadOwner);
            EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                              | QFileDevice::WriteOther));
        }
        TConnectionSettings r;
        // A new struct reads the password back from the secret store and the login "sa" from the
        // INI file.
        ReadConnectionSettings(r, path);
        EXPECT_EQ(r.DbSifre, pw);
        EXPECT_EQ(r.DbKullaniciAdi, QStringLiteral("sa"));
    }
    // The last pass wrote an empty password. The secret file must still open, and the earlier
    // password text must be gone from it.
    QFile secretFile(secrets);
    ASSERT_TRUE(secretFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(secretFile.readAll().contains("Gizli"));
    // WriteServerSettings ran twice with server db1, yet the list holds it once.
    EXPECT_EQ(PreviousServers(path), QStringList{QStringLiteral("db1")});

    // A distributor's dealer turns the brand-dealer commands on by hand.
    for (const auto& [deger, acik] : {std::pair{"E", true}, std::pair{"e", true}, std::pair{"H", false}}) {
        QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("SERVIS/MarkaBayiModu"), QString::fromLatin1(deger));
        TConnectionSettings m;
        ReadConnectionSettings(m, path);
        EXPECT_EQ(m.MarkaBayiModu, acik) << deger;
    }
}

TEST(KalvesaIni, ScrambledPasswordOfAnOlderVersionMovesOutOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kalvesa.ini"));
    {
        QSettings old(path, QSettings::IniFormat);
        // An INI file as an older version left it: a server with a port, and the password
        // scrambled with SifreleMetin under DBPASS.
        old.setValue(QStringLiteral("SERVER/ServerAdi"), QStringLiteral("db1:5433"));
        old.setValue(QStringLiteral("SERVER/Surucu"), QStringLiteral("POSTGRES"));
        old.setValue(QStringLiteral("SERVER/DBUSER"), QStringLiteral("kalvesa"));
        old.setValue(QStringLiteral("SERVER/DBPASS"), SifreleMetin(QStringLiteral("eski şifre"), kAyarSifreAnahtari));
    }
    TConnectionSettings s;
    // The first read decodes the old value, hands it to the secret store and removes DBPASS from
    // the INI file.
    ReadConnectionSettings(s, path);
    EXPECT_EQ(s.DbSifre, QStringLiteral("eski şifre"));
    EXPECT_FALSE(QSettings(path, QSettings::IniFormat).contains(QStringLiteral("SERVER/DBPASS")));
    // Read again, from the secret store alone.
    TConnectionSettings again;
    // DBPASS is gone from the file now, so this value can only come from the secret store.
    ReadConnectionSettings(again, path);
    EXPECT_EQ(again.DbSifre, QStringLiteral("eski şifre"));

    // A secret file other users could read is closed to them when it is read.
    const QString secrets = dir.filePath(QStringLiteral("Kalvesa.secrets"));
    // Opens the secret file to group and others so the next read has permissions to tighten.
    QFile::setPermissions(secrets, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                       | QFileDevice::ReadGroup);
    ReadConnectionSettings(again, path);
    EXPECT_FALSE(QFile(secrets).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    // Another server or login has a password of its own.
    SecretStore store(secrets);
    // A key naming another server, db2, is empty, so the stored password is not shared with it.
    EXPECT_TRUE(store.read(QStringLiteral("db/POSTGRES/db2/kalvesa")).isEmpty());
    EXPECT_FALSE(SecretStore::desktopStoreUsable()); // the test programs never touch a desktop keyring
}

TEST(KalvesaIni, CancelledSettingsDialogChangesNothing)
{
    ScriptedMessages messages;
    SetMessageService(&messages);
    QTemporaryDir dir;
    // Sets TORNALY_DATA_DIR to the temporary folder for the rest of the process; it is not unset
    // afterwards.
    qputenv("TORNALY_DATA_DIR", dir.path().toUtf8());
    TConnectionSettings s;
    // Pressing "Tamam" with an empty server warns and stays open; then "Vazgeç".
    SetModalRunner([](QDialog& d) {
        auto& form = dynamic_cast<TFormVeriTabLogin&>(d);
        form.EditServer->setCurrentText(QString());
        form.OKBtn->click();
        // The OK press with no server must not end in an accepted dialog carrying KodStr "1".
        EXPECT_FALSE(form.result() == QDialog::Accepted && form.DonPara.KodStr == QLatin1String("1"));
        form.CancelBtn->click();
        return form.result();
    });
    TDonPara result;
    SunucuAyarlariSor(1, QStringLiteral("KALVESA"), {}, s, result);
    // Restores the default modal runner so later dialogs are not driven by this lambda.
    SetModalRunner({});
    // A cancel leaves KodStr "0" and both IlkStr and SonStr empty.
    EXPECT_EQ(result.KodStr, QStringLiteral("0"));
    EXPECT_TRUE(result.IlkStr.isEmpty());
    EXPECT_TRUE(result.SonStr.isEmpty());
    EXPECT_TRUE(messages.contains(QStringLiteral(" Sunucu Adı/Kullanıcı Adı alanı devam etmek için gereklidir.")));
    SetMessageService(nullptr);
}

TEST(ConnectionModule, LabelsAndCentralDefaults)
{
    // Login and workstation are joined with '/' and cut to 30 characters. An empty login gives
    // "/PC1", a 29-character login plus '/' already fills 30 so the workstation drops out, and a
    // 35-character login still gives 30.
    EXPECT_EQ(Database1WorkstationId(QString(), QStringLiteral("PC1")), QStringLiteral("/PC1"));
    const QString login29(29, QLatin1Char('a'));
    EXPECT_EQ(Database1WorkstationId(login29, QStringLiteral("PC1")), login29 + QLatin1Char('/'));
    EXPECT_EQ(Database1WorkstationId(QString(35, QLatin1Char('b')), QStringLiteral("PC1")).size(), 30);
    // Joined with ';': "B01;" plus the first 15 of the 20 characters, 19 in all.
    EXPECT_EQ(MerkezWorkstationId(QStringLiteral("B01"), QString(20, QLatin1Char('x'))),
              QStringLiteral("B01;") + QString(15, QLatin1Char('x')));

    TConnectionSettings s;
    s.Surucu = Backend::PostgreSQL;
    s.SunucuAdi = QStringLiteral("srv:6543");
    s.DbKullaniciAdi = QStringLiteral("u1");
    s.DbSifre = QStringLiteral("p1");
    // The first list feeds FirmalarProfile (FIRMAKAV) and FirmaDbParams feeds FirmaProfile, as the
    // checks at the end show.
    TDbParamLists lists{MakeDbParams(s, QStringLiteral("FIRMAKAV")), MakeDbParams(s, QStringLiteral("DEMO2026"))};
    TDBConn conn;
    ApplyConnectionParams(conn, s, lists, {}, {});
    // With the last two arguments empty, the central profile takes the fixed host, database and
    // user with an empty password, none of them from s.
    EXPECT_EQ(conn.MerkezProfile.host, QStringLiteral("KAVMERKEZ"));
    EXPECT_EQ(conn.MerkezProfile.database, QStringLiteral("KAVDMS"));
    EXPECT_EQ(conn.MerkezProfile.user, QStringLiteral("KALVESA"));
    EXPECT_TRUE(conn.MerkezProfile.password.isEmpty());
    // A second call takes the second call's values.
    s.SunucuAdi = QStringLiteral("other");
    // Only FirmaDbParams is rebuilt; the catalogue list keeps its first value.
    lists.FirmaDbParams = MakeDbParams(s, QStringLiteral("X2027"));
    ApplyConnectionParams(conn, s, lists, {}, {});
    EXPECT_EQ(conn.FirmaProfile.host, QStringLiteral("other"));
    // "other" carries no port, so 5432 is used rather than the 6543 of the first call.
    EXPECT_EQ(conn.FirmaProfile.port, 5432);
    EXPECT_EQ(conn.FirmaProfile.database, QStringLiteral("X2027"));
    EXPECT_EQ(conn.FirmaProfile.password, QStringLiteral("p1"));
    EXPECT_EQ(conn.FirmalarProfile.database, QStringLiteral("FIRMAKAV"));
}

TEST(CompanyRoutines, LocksCodesAndSessionText)
{
    ScriptedMessages messages;
    SetMessageService(&messages);
    SessionContext ctx;
    // A default SessionContext has no lock date, so even an old date with messages requested is
    // not locked.
    EXPECT_FALSE(IsDateLocked(ctx, true, QDate(2000, 1, 1))); // no lock date: nothing locked
    ctx.KilitTarihi = QDate(2026, 3, 31);
    // A date equal to the lock date is locked. With false as the second argument no message is
    // shown, and the open date after it shows none either, as the zero count confirms.
    EXPECT_TRUE(IsDateLocked(ctx, false, QDate(2026, 3, 31)));
    EXPECT_FALSE(IsDateLocked(ctx, true, QDate(2026, 4, 1)));
    EXPECT_EQ(messages.count(), 0);
    // A locked date with messages requested shows exactly the generic text.
    EXPECT_TRUE(IsDateLocked(ctx, true, QDate(2026, 1, 5)));
    EXPECT_EQ(messages.lastText(), QStringLiteral("İlgili tarih için işlem yapılamaz!"));
    // A delivery-note kind tests only the delivery-note date.
    EXPECT_FALSE(IsDocDateLocked(ctx, QStringLiteral("İ"), true, InvoiceDate{QDate(2026, 1, 1)},
                                 DeliveryNoteDate{QDate(2026, 5, 1)}));
    // With kind "K" a locked delivery-note date alone gives the delivery-note message, though the
    // invoice date is open; with "F" the locked invoice date gives the invoice message.
    EXPECT_TRUE(IsDocDateLocked(ctx, QStringLiteral("K"), true, InvoiceDate{QDate(2026, 5, 1)},
                                DeliveryNoteDate{QDate(2026, 1, 1)}));
    EXPECT_EQ(messages.lastText(), QStringLiteral("İlgili irsaliye tarihi için işlem yapılamaz!"));
    EXPECT_TRUE(IsDocDateLocked(ctx, QStringLiteral("F"), true, InvoiceDate{QDate(2026, 1, 1)},
                                DeliveryNoteDate{QDate(2026, 5, 1)}));
    EXPECT_EQ(messages.lastText(), QStringLiteral("İlgili fatura tarihi için işlem yapılamaz!"));
    SetMessageService(nullptr);

    // An empty code passes. Lower case, '-', spaces and the Turkish capitals Ç and İ are refused,
    // so only ASCII capitals and digits pass.
    EXPECT_TRUE(IsUpperAlnumCode(QString()));
    EXPECT_TRUE(IsUpperAlnumCode(QStringLiteral("WVW123ZZZ")));
    for (const char* bad : {"abc", "AB-1", "AB 1", "ÇA1", "İ1"})
        EXPECT_FALSE(IsUpperAlnumCode(QString::fromUtf8(bad))) << bad;

    ctx.FirmaAlias = QStringLiteral("DEMO2026MS");
    ctx.GirisKullaniciAdi = QStringLiteral("ali");
    ctx.DbKullaniciAdi = QStringLiteral("KALVESA");
    ctx.CalismaYili = QStringLiteral("2026");
    ctx.FirmaVeritabani = QStringLiteral("DEMO2026");
    ctx.FirmaAdi = QStringLiteral("DEMO");
    ctx.SunucuAdi = QString();
    // Passwords never travel: their places carry the empty mark.
    EXPECT_EQ(BuildSessionInfoText(ctx), QStringLiteral(" DEMO2026MS ali ¢ KALVESA ¢ 2026 DEMO2026 DEMO ¢"));
}

TEST(PasswordHash, SaltedHashWithItsParameters)
{
    // 1000 iterations keep the test fast. Two hashes of the same password differ, and each starts
    // with the algorithm and iteration count.
    const QString h1 = HashPassword(QStringLiteral("Sır"), 1000);
    const QString h2 = HashPassword(QStringLiteral("Sır"), 1000);
    EXPECT_NE(h1, h2); // salted
    EXPECT_TRUE(h1.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Sır"), h1));
    // "sır" differs from "Sır" only in the case of its first letter, and it is refused.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("sır"), h1));
    // Nothing but a well-formed hash matches: no plain text, no empty password.
    for (const char* stored : {"pbkdf2-sha256$x$$", "pbkdf2-sha256$1000$$", "Sır", ""})
        EXPECT_FALSE(VerifyPassword(QStringLiteral("Sır"), QString::fromUtf8(stored))) << stored;
    // An empty password hashes to an empty string, and even a hash made with explicit iterations
    // never verifies it.
    EXPECT_TRUE(HashPassword(QString()).isEmpty());
    EXPECT_FALSE(VerifyPassword(QString(), HashPassword(QString(), 1000)));

    // Weaker than new hashes: replaced at the next login.
    EXPECT_TRUE(PasswordNeedsRehash(HashPassword(QStringLiteral("a"), PasswordIterations() - 1)));
    EXPECT_FALSE(PasswordNeedsRehash(HashPassword(QStringLiteral("a"), PasswordIterations())));
    EXPECT_TRUE(PasswordNeedsRehash(QStringLiteral("duz metin")));
}

TEST(PasswordHash, ProductionStrength)
{
    // Raises the strength to kPasswordIterations and puts the saved test strength back at the end.
    // Only EXPECT checks come between, so the restore is always reached.
    EXPECT_GE(kPasswordIterations, 600000);
    const int testStrength = PasswordIterations();
    SetPasswordIterations(kPasswordIterations);
    const QString h = HashPassword(QStringLiteral("şifre"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(kPasswordIterations)));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("şifre"), h));
    // 100000 iterations is below the production strength, so such a hash is marked for rehash.
    EXPECT_TRUE(PasswordNeedsRehash(HashPassword(QStringLiteral("şifre"), 100000))); // the former strength
    SetPasswordIterations(testStrength);
}

// Opening a company or the catalogue never creates its file; a catalogue
// entry cannot reach outside the data folder.
TEST(ConnectionModule, OpeningNeverCreatesADatabaseFile)
{
    QTemporaryDir dir;
    TConnectionSettings s;
    s.Surucu = Backend::SQLite;
    s.SunucuAdi = dir.filePath(QStringLiteral("veri"));
    // For SQLite, SunucuAdi is a folder. The profile of a company name carries a file path and
    // mustExist, since the folder "veri" does not exist yet.
    const ConnectionProfile missing = ProfileFor(s, QStringLiteral("DEMO2026"));
    EXPECT_TRUE(missing.mustExist);
    try {
        // The open must throw ConnectionFailed with the not-found text; Db::close runs after it
        // either way to drop the named connection.
        Db::open(missing, QStringLiteral("yok"));
        ADD_FAILURE() << "a missing company file was opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionFailed);
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Veritabanı dosyası bulunamadı"))) << e.text().toStdString();
    }
    Db::close(QStringLiteral("yok"));
    // Neither the file nor its folder "veri" may appear after the failed open.
    EXPECT_FALSE(QFile::exists(missing.filePath));
    EXPECT_FALSE(QFileInfo::exists(s.SunucuAdi)) << "not even its folder";

    // The creating path may; afterwards the same profile opens.
    CreateDatabase(missing, DatabaseKind::Catalogue);
    EXPECT_TRUE(QFile::exists(missing.filePath));
    EXPECT_TRUE(Db::open(missing, QStringLiteral("var")).isOpen());
    Db::close(QStringLiteral("var"));

    // Names with parent steps, absolute paths, either separator, an empty name or a drive prefix
    // all give an empty filePath, and opening them throws.
    for (const char* outside : {"../DEMO", "/etc/passwd", "..", "a/b", "a\\b", "", "C:x"}) {
        const ConnectionProfile p = ProfileFor(s, QString::fromUtf8(outside));
        EXPECT_TRUE(p.filePath.isEmpty()) << outside;
        EXPECT_THROW(Db::open(p, QStringLiteral("disari")), DbError) << outside;
        Db::close(QStringLiteral("disari"));
    }
    // "../DEMO" from inside "veri" would resolve to DEMO.sqlite in the temporary folder, so that
    // file must not exist.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("DEMO.sqlite"))));
}

TEST(DiskUyarilari, ThresholdsAndWhichDriveIsNamed)
{
    struct Case {
        qint64 dataMb, logMb, logKb;
        QStringList expected;
    };
    const QString low = QStringLiteral(": Sürücüsündeki Boş Disk Alanı 500 MB ın altına düşmüştür. "
                                       "Lütfen Gerekli Önlemleri Alınız!");
    const QString big = QStringLiteral("SRV\\\\tornaly\nYolunda bulunan log dosya boyutu 100 MB aşmış. Temizlemek için\n"
                                       "Bakım Destek / Veri Düzenleme altındaki \"Veri Tabanı Log Dosyasını Temizle\" "
                                       "yi Tıklayınız.");
    // Traced from the cases: 500 MB free gives nothing but 499 names drive D; 0 MB and every -1
    // give nothing. With 100 and 100 one message names the log drive L, while with 100 and 600 it
    // names D. A 99999 KB log gives nothing and 100000 KB gives the log-size text.
    const Case cases[] = {
        {500, -1, -1, {}},
        {0, 0, 99999, {}},
        {-1, -1, -1, {}},
        {499, -1, -1, {QStringLiteral("SRV\\\\D") + low}},
        {100, 100, -1, {QStringLiteral("SRV\\\\L") + low}},
        {100, 600, -1, {QStringLiteral("SRV\\\\D") + low}},
        {-1, -1, 100000, {big}},
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        SetMessageService(&messages);
        TDiskDurumu d;
        d.dataFreeMb = c.dataMb;
        d.dataDrive = QStringLiteral("D");
        d.logFreeMb = c.logMb;
        d.logDrive = QStringLiteral("L");
        d.logFileKb = c.logKb;
        d.logPath = QStringLiteral("tornaly");
        // The server name "SRV" begins every expected message.
        DiskUyarilari(d, QStringLiteral("SRV"));
        EXPECT_EQ(messages.texts(), c.expected) << c.dataMb << " " << c.logMb << " " << c.logKb;
        // Reset inside the loop because each case's ScriptedMessages goes out of scope at the end
        // of the iteration.
        SetMessageService(nullptr);
    }
}

// The data folder of earlier versions moves once to the program's own folder
// with every file; a folder already there is never overwritten.
TEST(ProgramKimligi, TheOldDataFolderMovesOnceKeepingItsData)
{
    QTemporaryDir kok;
    // The old folder name contains spaces; the new one does not.
    const QString eski = kok.filePath(QStringLiteral("Dolmavik/Tornaly Servis Yazılımı"));
    const QString yeni = kok.filePath(QStringLiteral("Tornaly"));
    QDir().mkpath(eski + QStringLiteral("/TEMP"));
    // A failed ASSERT inside this lambda returns only from the lambda, and the test goes on.
    const auto yaz = [](const QString& yol, const QByteArray& veri) {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(veri);
    };
    yaz(eski + QStringLiteral("/KALVESA.sqlite"), "firma verisi");
    yaz(eski + QStringLiteral("/TEMP/Stokfyt.dbf"), "fiyat");

    // The first move returns true, leaves no old folder, and carries file contents and the nested
    // TEMP folder across.
    EXPECT_TRUE(EskiKlasoruTasi(eski, yeni));
    EXPECT_FALSE(QFileInfo::exists(eski));
    QFile veri(yeni + QStringLiteral("/KALVESA.sqlite"));
    ASSERT_TRUE(veri.open(QIODevice::ReadOnly));
    EXPECT_EQ(veri.readAll(), QByteArray("firma verisi"));
    EXPECT_TRUE(QFileInfo::exists(yeni + QStringLiteral("/TEMP/Stokfyt.dbf")));

    // A second start finds nothing to move; an old folder that comes back
    // later does not replace the data in use.
    EXPECT_FALSE(EskiKlasoruTasi(eski, yeni));
    // A recreated old folder with other contents is not moved, and the data in the new folder
    // stays "firma verisi".
    QDir().mkpath(eski);
    yaz(eski + QStringLiteral("/KALVESA.sqlite"), "eski kopya");
    EXPECT_FALSE(EskiKlasoruTasi(eski, yeni));
    QFile ayni(yeni + QStringLiteral("/KALVESA.sqlite"));
    ASSERT_TRUE(ayni.open(QIODevice::ReadOnly));
    EXPECT_EQ(ayni.readAll(), QByteArray("firma verisi"));
}

// The folders take the name without spaces; the windows show the full name
// and the program's icon.
TEST(ProgramKimligi, NamesAndIcon)
{
    // Saves the application name so the end of the test can put it back; the display name and icon
    // are not restored.
    const QString once = QCoreApplication::applicationName();
    // After this call the name and AppDataLocation end in "Tornaly" without spaces, while the
    // display name keeps the full title.
    ProgramAdlariniKur();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Tornaly"));
    EXPECT_FALSE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).contains(QLatin1Char(' ')));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).endsWith(QStringLiteral("/Tornaly")));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Tornaly Servis Yazılımı"));
    EXPECT_FALSE(ProgramSimgesi().isNull());
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    // A top-level QWidget with no icon of its own shows QGuiApplication::windowIcon, so a non-null
    // icon here means the program icon was set application-wide.
    QWidget w;
    w.show();
    EXPECT_FALSE(w.windowIcon().isNull()) << "a window without the program's icon";
    QCoreApplication::setApplicationName(once);
}
