/*
 * Unit tests for small helpers: dates, padded numbers, area and withholding codes, file dates,
 * form lookup, web page parameters and addresses, the labour catalogue reader and runner, running
 * outside programs, finding programs through settings, and the short byte compare and copy. Most
 * tests walk a table of cases and trace each input, so a failure names the case. The catalogue
 * runs use a fixture that installs ScriptedMessages as the message service and writes shell
 * scripts into a temporary directory. The program tests rely on /bin/sh and POSIX calls.
 */
#include "messages/ScriptedMessages.h"
#include "settings/Settings.h"
#include "testsupport/QtPrinters.h"
#include "util/DateCode.h"
#include "util/FormHelpers.h"
#include "util/Programs.h"
#include "util/ShortBytes.h"
#include "util/WebPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tornaly;

TEST(DateHelpers, MonthsAndDays)
{
    struct Case {
        int year, month;
        QDate first, last, next;
    };
    // February of a leap year and of a common year, December rolling into the next year, a 30-day
    // month and a 31-day month.
    const Case cases[] = {
        {2020, 2, {2020, 2, 1}, {2020, 2, 29}, {2020, 3, 1}},
        {2019, 2, {2019, 2, 1}, {2019, 2, 28}, {2019, 3, 1}},
        {2018, 12, {2018, 12, 1}, {2018, 12, 31}, {2019, 1, 1}},
        {2021, 4, {2021, 4, 1}, {2021, 4, 30}, {2021, 5, 1}},
        {2021, 1, {2021, 1, 1}, {2021, 1, 31}, {2021, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        const MonthRange r = MonthStartEnd(c.year, c.month);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
        EXPECT_EQ(NextMonthStart(c.year, c.month), c.next);
    }
    // Month 13 and month 0 give invalid dates instead of rolling into a neighbouring year.
    EXPECT_FALSE(MonthStartEnd(2020, 13).first.isValid());
    EXPECT_FALSE(NextMonthStart(2020, 0).isValid());

    const QDateTime t(QDate(2021, 3, 4), QTime(13, 45, 7));
    EXPECT_EQ(DateOf(t), QDate(2021, 3, 4));
    EXPECT_EQ(TimeOf(t), QTime(13, 45, 7));
    EXPECT_EQ(DateToYmdText(QDate(2021, 3, 4)), QStringLiteral("20210304"));
    // A year below 1000 is zero-padded to four digits, so the text stays eight characters long.
    EXPECT_EQ(DateToYmdText(QDate(987, 11, 30)), QStringLiteral("09871130"));
}

// A typed date reads as the date fields take it: with or without leading
// zeros, blanks around it ignored; anything else is no date.
TEST(DateHelpers, TypedDates)
{
    struct Case {
        const char* yazilan;
        QDate tarih;
    };
    // Day and month take one or two digits and the year exactly four. Impossible days such as
    // 29.2.2025 and 31.2.2026, other separators and other orders give an invalid QDate.
    const Case cases[] = {
        {"05.05.2026", {2026, 5, 5}}, {"5.5.2026", {2026, 5, 5}}, {"28.2.2026", {2026, 2, 28}},
        {"05.5.2026", {2026, 5, 5}},  {" 1.3.2026 ", {2026, 3, 1}}, {"29.2.2024", {2024, 2, 29}},
        {"29.2.2025", {}},            {"31.2.2026", {}},            {"5.5.26", {}},
        {"5.5.20266", {}},            {"abc", {}},                  {"", {}},
        {"2026-05-05", {}},           {"5/5/2026", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypedDate(QString::fromUtf8(c.yazilan)), c.tarih) << c.yazilan;
    // The caption and the trimmed typed text make up the message shown for a bad date.
    EXPECT_EQ(NotADateText(QStringLiteral("Fatura Kilit Tarihi"), QStringLiteral(" abc ")),
              QStringLiteral("Fatura Kilit Tarihi: \"abc\" geçerli bir tarih değil."));
}

TEST(NumberHelpers, PaddedNumbersAndDigits)
{
    struct Case {
        const char* prefix;
        int width;
        char fill;
        double number;
        const char* expected;
    };
    // The number is rounded before padding, 12.6 to 13, and a width of 0 adds no fill.
    const Case cases[] = {
        {"", 4, '0', 7, "0007"},
        {"", 4, '0', 12345, "12345"},  // wider than the width: kept whole
        {"IE", 6, '0', 42, "IE000042"},
        {"A-", 3, '*', 5, "A-**5"},
        {"", 5, '0', 12.6, "00013"},
        {"", 0, '0', 9, "9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumberPadded(QString::fromUtf8(c.prefix), c.width, QLatin1Char(c.fill), c.number),
                  QString::fromUtf8(c.expected))
            << c.expected;

    // Every non-digit is dropped, Turkish letters included, so a text without digits gives an
    // empty string.
    EXPECT_EQ(ExtractDigits(QStringLiteral("0 (212) 555-12.34 dahili 5")), QStringLiteral("021255512345"));
    EXPECT_EQ(ExtractDigits(QStringLiteral("ŞÇĞ")), QString());
    EXPECT_FALSE(TempPath().isEmpty());
}

TEST(CodeHelpers, AreaCodes)
{
    // The code fills three places between brackets. One leading zero is dropped ("0212" to
    // "(212)", "00" to "(0  )"), and a shorter code is padded on the right with blanks.
    const std::pair<const char*, const char*> cases[] = {
        {"0212", "(212)"}, {"32", "(32 )"}, {"212", "(212)"}, {"", "(   )"}, {"00", "(0  )"}, {"0", "(   )"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FormatParenCode(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(CodeHelpers, VatWithholdingRatios)
{
    // "1" to "9" and lower-case "a" have ratios, while "A", empty, "0", "b" and "ı" give 0. A
    // longer text is read by its first character, as "9xx" gives 0.7.
    const std::pair<const char*, double> cases[] = {
        {"1", 0.5},      {"2", 1.0 / 3}, {"3", 2.0 / 3}, {"4", 1.0}, {"5", 0.1},  {"6", 0.9},
        {"7", 1.0 / 6},  {"8", 0.5},     {"9", 0.7},     {"a", 0.8}, {"A", 0.0},  {"", 0.0},
        {"0", 0.0},      {"b", 0.0},     {"9xx", 0.7},   {"ı", 0.0},
    };
    for (const auto& [code, ratio] : cases)
        EXPECT_DOUBLE_EQ(KdvTevkifatOrani(QString::fromUtf8(code)), ratio) << code;
    EXPECT_TRUE(CheckDamageLabourCode(QStringLiteral("1"), QStringLiteral("G"), QStringLiteral("XYZ"), true));
}

TEST(FileHelpers, FileDate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    // A file that does not exist yet has no date.
    EXPECT_FALSE(FileDateOf(path).isValid());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QDateTime when = FileDateOf(path);
    ASSERT_TRUE(when.isValid());
    // The date must lie within two minutes of the clock, not match it exactly.
    EXPECT_LE(qAbs(when.secsTo(QDateTime::currentDateTime())), 120);
}

TEST(FormHelpers, WorkstationText)
{
    t_user u;
    // A long login with dotted capitals must still fit: the computer name within 15 characters and
    // the combined text within 30, keeping the start of the login.
    u.login = QStringLiteral("SERVİS-DANIŞMANI-UZUN-BİR-KULLANICI");
    const WorkstationId id = SetWorkstationId(u);
    EXPECT_LE(id.computerName.size(), 15);
    EXPECT_LE(id.text.size(), 30);
    EXPECT_TRUE(id.text.startsWith(u.login.left(id.text.size())));
    u.login = QStringLiteral("ali");
    // A short login is joined to the computer name with "/".
    EXPECT_EQ(SetWorkstationId(u).text, QStringLiteral("ali/") + SetWorkstationId(u).computerName);
}

TEST(FormHelpers, EnsureFormCreatesOnce)
{
    int made = 0;
    auto make = [&] {
        ++made;
        return new QWidget;
    };
    // The second call with the same name returns the first widget and does not call `make` again.
    QWidget* a = EnsureForm(QStringLiteral("FormDeneme"), make);
    QWidget* b = EnsureForm(QStringLiteral("FormDeneme"), make);
    EXPECT_EQ(a, b);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a->objectName(), QStringLiteral("FormDeneme"));
    EXPECT_EQ(FindFormByName(QStringLiteral("FormDeneme")), a);
    // Once the widget is deleted, the lookup by name finds nothing.
    delete a;
    EXPECT_EQ(FindFormByName(QStringLiteral("FormDeneme")), nullptr);
}

TEST(WebPages, ParameterTextByPage)
{
    struct Case {
        const char* page;
        const char* caller;
        const char* sent;
    };
    // The two work-order pages keep their prefix with an empty number, and the other four named
    // pages give nothing without a number. An unknown page passes the caller's text as its
    // parameters.
    const Case cases[] = {
        {"isemri_hareket", "123", "gonder=E&islemtip=T&isemrino=123"},
        {"isemri_hareket", "", "gonder=E&islemtip=T&isemrino="},
        {"isemri_kapat", "77", "gonder=E&islemtip=K&isemrino=77"},
        {"isemri_kapat", "", "gonder=E&islemtip=K&isemrino="},
        {"isemri_ac", "9", "isemrino=9"},
        {"isemri_ac", "", ""},
        {"mal_kabul_tk", "55", "teslimatno=&teslimatno2=55"},
        {"mal_kabul_tk", "", ""},
        {"siparis_gonder", "8", "versipno=0&versipno2=8"},
        {"siparis_gonder", "", ""},
        {"stok_fisi", "4", "gonder=E&hrkno=4"},
        {"stok_fisi", "", ""},
        {"baska_sayfa", "a=1&b=2", "a=1&b=2"},
        // A number is one value: nothing typed in it adds a parameter.
        {"isemri_ac", "5&pass=x", "isemrino=5%26pass%3Dx"},
        {"baska_sayfa", "ad=Ayşe Öz", "ad=Ay%C5%9Fe%20%C3%96z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebPageParameterText(QString::fromUtf8(c.page), QString::fromUtf8(c.caller)),
                  QString::fromUtf8(c.sent))
            << c.page << " " << c.caller;
}

TEST(WebPages, AddressOfACall)
{
    // The query follows "?" except after an address ending in "/". Blanks around the parameters
    // are trimmed, and the login flag adds nothing to the address.
    EXPECT_EQ(WebPageUrl({QStringLiteral("http://bayi/isemri.php"), QStringLiteral("isemrino=5"), {}, false}),
              QUrl(QStringLiteral("http://bayi/isemri.php?isemrino=5")));
    EXPECT_EQ(WebPageUrl({QStringLiteral("http://bayi/"), QStringLiteral(" isemrino=5 "), {}, false}),
              QUrl(QStringLiteral("http://bayi/isemrino=5")));
    EXPECT_EQ(WebPageUrl({QStringLiteral("http://bayi/x"), {}, {}, true}), QUrl(QStringLiteral("http://bayi/x")));
}

TEST(LabourCatalogue, CodesOfTheOutputFile)
{
    // Lines end at "\r\n" or "\n", are trimmed, blank ones are skipped, and a code is cut to 15
    // characters.
    const auto codes = ReadLabourCodes(QStringLiteral("AB123\r\n   \r\n  KOD-2  \n0123456789ABCDEFGHIJ\n\nSON"));
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[0].kod, QStringLiteral("AB123"));
    EXPECT_EQ(codes[1].kod, QStringLiteral("KOD-2"));
    EXPECT_EQ(codes[2].kod, QStringLiteral("0123456789ABCDE"));
    EXPECT_EQ(codes[3].kod, QStringLiteral("SON"));
    EXPECT_TRUE(codes[0].ad.isEmpty());
    EXPECT_EQ(codes[0].sure, 0);
}

class LabourCatalogueRun : public ::testing::Test {
protected:
    void SetUp() override { SetMessageService(&messages); }
    void TearDown() override { SetMessageService(nullptr); }
    QString writeScript(const QString& body)
    {
        const QString path = dir.filePath(QStringLiteral("katalog.sh"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The script first changes into its own directory, so "output.txt" is written beside it,
        // next to the stale file the test leaves there.
        f.write(("#!/bin/sh\ncd \"$(dirname \"$0\")\"\n" + body + "\n").toUtf8());
        f.close();
        // Only the owner may read, write and run the script.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    ScriptedMessages messages;
    QTemporaryDir dir;
};

TEST_F(LabourCatalogueRun, ReadsWhatTheProgramWrote)
{
    // The program sees its argument; a stale output.txt from an earlier run is removed first.
    QFile stale(dir.filePath(QStringLiteral("output.txt")));
    stale.open(QIODevice::WriteOnly);
    stale.write("ESKI\n");
    stale.close();
    // The blank line between the codes is skipped, and "K2-%s" takes the argument, giving "K2-VF".
    const QString program = writeScript(QStringLiteral("printf 'K1\\n\\nK2-%s\\n' \"$1\" > output.txt"));
    std::vector<tiscsec> codes;
    // The answer is the number of codes read, and a run that succeeds shows no message.
    EXPECT_EQ(RunLabourCatalogueAt(program, QStringLiteral("VF"), codes), 2);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].kod, QStringLiteral("K1"));
    EXPECT_EQ(codes[1].kod, QStringLiteral("K2-VF"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(LabourCatalogueRun, NoOutputGivesNoCodesAndNoMessage)
{
    QFile stale(dir.filePath(QStringLiteral("output.txt")));
    stale.open(QIODevice::WriteOnly);
    stale.write("ESKI\n");
    stale.close();
    // The script fails and writes nothing, and the stale "ESKI" line must not come back as a code.
    const QString program = writeScript(QStringLiteral("exit 3"));
    // The vector starts non-empty to show that a run without output clears it.
    std::vector<tiscsec> codes{tiscsec{QStringLiteral("X"), {}, 0, {}}};
    EXPECT_EQ(RunLabourCatalogueAt(program, QStringLiteral("VF"), codes), 0);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(LabourCatalogueRun, MissingProgramIsReported)
{
    std::vector<tiscsec> codes;
    // An empty path and a path to a missing file both give zero codes and the same message.
    for (const QString& path : {QString(), dir.filePath(QStringLiteral("yok.exe"))}) {
        messages.clear();
        EXPECT_EQ(RunLabourCatalogueAt(path, QStringLiteral("VF"), codes), 0);
        EXPECT_EQ(messages.lastText(),
                  QStringLiteral("İşçilik Katalog Programı Bulunamadı! Bakım Destek Parametrelerden Kontrol Ediniz!"));
    }
}

TEST(Programs, RunAndWaitAnswersTheExitCode)
{
    // The program's exit code is passed through, and a program that cannot start gives -1.
    EXPECT_EQ(RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")}), 7);
    EXPECT_EQ(RunAndWait(QStringLiteral("/olmayan/program"), {}), -1);
}

// The program ends while the window handles its events (a repaint, a timer):
// the wait must notice the end there too and not wait for ever.
TEST(Programs, RunAndWaitNoticesAnEndSeenByTheEventLoop)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("devam")));
    // The shell writes its process id into the file, then blocks reading one line from this named
    // pipe, and exits with 5 once it gets it.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // The program ends only after it is told to, so it is still running when the first events are handled.
    const QStringList args{QStringLiteral("-c"), QStringLiteral("echo $$ > \"$1\"; read x < \"$2\"; exit 5"),
                           QStringLiteral("sh"), pidFile, QString::fromLocal8Bit(fifo)};
    bool reaped = false;
    int roundsAfter = 0;
    // The watchdog starts only after the program is gone. Each zero-interval timeout is one event
    // round spent inside RunAndWait without it returning, and after 1000 rounds the test aborts
    // instead of hanging.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        // Counts event rounds, not time: the old loop would go round for ever.
        if (++roundsAfter > 1000) {
            ADD_FAILURE() << "RunAndWait still waits for a program that has ended";
            std::abort();
        }
    });
    QTimer::singleShot(0, [&] {
        // Opening the pipe waits until the program reads it; by then its id is written.
        const int fd = ::open(fifo.constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        QFile f(pidFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(f.readAll().trimmed().toLongLong());
        ASSERT_GT(pid, 0);
        // The line is written only after the id is read, which lets the shell exit.
        EXPECT_EQ(::write(fd, "\n", 1), 1);
        ::close(fd);
        // Its end is handled here, by the event loop, before the wait looks again.
        while (::kill(pid, 0) == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // kill with signal 0 still succeeds for a child that ended but has not been reaped, so the
        // loop above runs events until the end has been handled inside this handler.
        reaped = true;
        watchdog.start(0);
    });
    // The handler runs while RunAndWait waits, so the program ends during that wait's own event
    // handling.
    EXPECT_EQ(RunAndWait(QStringLiteral("/bin/sh"), args), 5);
    watchdog.stop();
    EXPECT_TRUE(reaped);
}

TEST(Programs, FindProgramPrefersTheSetting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kestrani"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A name with no setting and no program on the search path gives an empty path.
    EXPECT_TRUE(FindProgram(QStringLiteral("TornalyOlmayan.exe")).isEmpty());
    // The setting is stored under the program's name in the program settings section, and its path
    // is taken as is.
    WriteSetting(QStringLiteral("Kalvesa"), ProgramSettingsSection(), QStringLiteral("Kestrani.exe"), path);
    EXPECT_EQ(FindProgram(QStringLiteral("Kestrani.exe")), path);
    // A configured path that is gone is not replaced by a search: the setting is what the user asked for.
    WriteSetting(QStringLiteral("Kalvesa"), ProgramSettingsSection(), QStringLiteral("Kestrani.exe"),
                 dir.filePath(QStringLiteral("yok")));
    EXPECT_TRUE(FindProgram(QStringLiteral("Kestrani.exe")).isEmpty());
    // An empty setting leaves the search path to find the program.
    WriteSetting(QStringLiteral("Kalvesa"), ProgramSettingsSection(), QStringLiteral("Kestrani.exe"), {});
    // Found on the search path, with or without ".exe".
    EXPECT_FALSE(FindProgram(QStringLiteral("sh.exe")).isEmpty());
}

// The short compare and copy agree with memcmp and memcpy at every length
// they take in words and past it, a difference at any byte, and a copy
// writes nothing beside its bytes.
TEST(ShortBytes, AgreeWithTheLibraryAtEveryLength)
{
    // The longest run tried is 2 * 32 + 3 = 67 bytes. At offset 1, plus the byte checked just past
    // it, that needs 69 bytes, and the copy at offset 3 needs 70.
    char a[80], b[80];
    // a and b start equal, so each difference seen below comes from the one byte flipped.
    for (int i = 0; i < 80; ++i)
        a[i] = b[i] = char('A' + i % 50);
    // Lengths run from 0 through every branch: 1, 2 to 3, 4 to 7, 8 to 32, and past 32 into memcmp
    // and memcpy.
    for (std::size_t n = 0; n <= 2 * ShortBytesMax + 3; ++n) {
        SCOPED_TRACE(n);
        // Offset 1 makes every word load unaligned.
        EXPECT_TRUE(SameShortBytes(a + 1, b + 1, n));
        for (std::size_t at = 0; at < n; ++at) {
            // Flipping each byte in turn shows that the overlapping end words and the stepped
            // words together cover every position.
            b[1 + at] ^= 0x40;
            EXPECT_FALSE(SameShortBytes(a + 1, b + 1, n)) << at;
            b[1 + at] ^= 0x40;
        }
        // A difference just past the end is not seen.
        b[1 + n] ^= 0x40;
        // With the byte just past n flipped, a compare that read beyond its length would fail
        // here.
        EXPECT_TRUE(SameShortBytes(a + 1, b + 1, n));
        b[1 + n] ^= 0x40;

        char to[80];
        // The destination is filled with '#' and written at offset 3, so any byte written before
        // or after the n copied ones shows up.
        std::memset(to, '#', sizeof to);
        CopyShortBytes(to + 3, a + 1, n);
        EXPECT_EQ(std::memcmp(to + 3, a + 1, n), 0);
        for (std::size_t i = 0; i < sizeof to; ++i) {
            if (i < 3 || i >= 3 + n) {
                ASSERT_EQ(to[i], '#') << "byte " << i << " written";
            }
        }
    }
}
