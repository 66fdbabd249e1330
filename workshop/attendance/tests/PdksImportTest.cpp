// The device file into PEROKU, the pairing into PEROKUM, and the hand entries.
#include "PdksFixture.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "testsupport/ChildRun.h"
#include "testsupport/Mutants.h"
#include "util/Utf8.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <stdexcept>

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::PdksTest;

namespace {

// Fixed import moment passed to the reader by default. A reading whose date does not convert is
// stored at this moment's date, cut to the minute: 10:15:40 becomes 10:15.
const QDateTime aktarimAni(QDate(2026, 3, 9), QTime(10, 15, 40));
using tornaly::text::S;

// Wraps the device-file reader and the pairing over the fixture's connection, so each test only
// builds readings and checks PEROKU or PEROKUM.
class PdksImportTest : public PdksTest {
protected:
    // Reads the file at the path PdksDosyaYolu takes from the database. tumu is passed through
    // unchanged, and an defaults to aktarimAni so fallback times stay predictable across runs.
    PdksDosyaSonucu oku(bool tumu, const QDateTime& an = aktarimAni)
    {
        return CihazDosyasiOku(db, PdksDosyaYolu(db), tumu, an);
    }
    // Pairs from gun up to 07:00 of the next day. The optional adim is called with the date and
    // badge of each group, and tests use it to act between the pairing's reads and writes. It
    // returns the count the pairing reports, which is 3 for the six readings of the person-code
    // test.
    int esle(const std::function<void(const QDate&, const QString&)>& adim = {})
    {
        return PdksEsle(db, {gun, QDateTime(gun.addDays(1), QTime(7, 0)), {}}, {}, adim);
    }
    // Three groups in pairing order: (day 1, 1001), (day 1, 1002), (day 2, 1001).
    void ucGrup()
    {
        // Record numbers rise 1 to 6 in the group order given above, so a hook that counts calls
        // can single out the second group.
        const QDate ertesi = gun.addDays(1);
        okuma(1, S("1001"), gun, QTime(8, 0), S("C"));
        okuma(2, S("1001"), gun, QTime(17, 0), S("C"));
        okuma(3, S("1002"), gun, QTime(8, 30), S("C"));
        okuma(4, S("1002"), gun, QTime(16, 30), S("C"));
        okuma(5, S("1001"), ertesi, QTime(8, 0), S("C"));
        okuma(6, S("1001"), ertesi, QTime(17, 0), S("C"));
    }
    // The table name is concatenated into the SQL, so only fixed literals are passed here.
    int rows(const char* table) { return count(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)); }
};

// Points the file path at a name that does not exist in the test folder. Guard returns false when
// the call is refused, and the refusal text is kept in messages.
TEST_F(PdksImportTest, AMissingFileIsRefusedAndNothingIsWritten)
{
    db.exec(QStringLiteral("UPDATE FIRKIM SET BBSDIZIN = :Y"), {{QStringLiteral("Y"), klasor.filePath(QStringLiteral("yok.txt"))}});
    EXPECT_FALSE(Guard([&] { oku(false); }));
    EXPECT_EQ(messages.lastText(), S("Dosyaya Ulaşılamadı!, Parametrelerden PDKS Dosyası Yolunu Kontrol Ediniz!"));
    EXPECT_EQ(rows("PEROKU"), 0);
}

// A damaged device file, each read in a child on a connection of its own that
// must answer within the limit: refused with the file named, nothing stored.
TEST_F(PdksImportTest, DamagedDeviceFilesAreRefusedInBoundedTimeAndStoreNothing)
{
    const QString yol = dosya({satir(1, S("1001"), gun, QTime(8, 0)), satir(2, S("1001"), gun, QTime(17, 0), S("I"))});
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tam = f.readAll();
    f.close();
    // The search starts at size − 2, skipping the file's final line end, so the '\n' it finds is
    // the one before the last reading. Adding 1 gives that reading's first byte. Every cut offset
    // below is counted from it.
    const int son = int(tam.lastIndexOf('\n', tam.size() - 2)) + 1; // where the last reading starts
    // Shadows the fixture's oku. Each case rewrites the file with the damaged bytes, then reads it
    // in a child process that returns either the line count or the refusal text.
    const auto oku = [&](const QByteArray& veri) {
        QFile w(yol);
        EXPECT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(veri);
        w.close();
        return test::RunInChild([&] {
            // A connection opened inside the child, so the reader never touches the fixture's
            // connection.
            const Db own = database->open(S("cocuk"));
            try {
                return S("%1 satır okundu").arg(CihazDosyasiOku(own, yol, true, aktarimAni).okunanSatir);
            } catch (const IslemReddi& e) {
                return e.text();
            }
        });
    };
    // Refusal texts name the path in native separators, so the expectations are built the same
    // way.
    const QString ad = QDir::toNativeSeparators(yol);
    const QString yarim = S("%1 dosyası eksik: son satırı (5. satır) yarım kalmış.").arg(ad);
    const QString degil = S("%1 bir PDKS cihaz dosyası değil.").arg(ad);
    // Passing "%1" as the second argument leaves a placeholder for the number of header lines
    // found. The cases fill it with arg(1) or arg(2).
    const QString baslik = S("%1 dosyası eksik: üç başlık satırından yalnız %2 tanesi var.").arg(ad, S("%1"));
    const struct {
        const char* ne;
        QByteArray veri;
        QString mesaj;
    } cases[] = {
        {"cut inside the number", test::Cut(tam, son + 4), yarim},
        {"cut inside the badge", test::Cut(tam, son + 10), yarim},
        {"cut inside the date", test::Cut(tam, son + 26), yarim},
        {"cut inside the time", test::Cut(tam, son + 35), yarim},
        {"cut before the kind", test::Cut(tam, son + 38), yarim},
        {"cut inside the first header line", test::Cut(tam, 10), baslik.arg(1)},
        {"cut after the first header line", test::Cut(tam, 15), baslik.arg(1)},
        {"cut inside the second header line's end", test::Cut(tam, int(tam.indexOf('\n', 16))), baslik.arg(2)},
        {"cut inside the third header line", test::Cut(tam, int(tam.indexOf('\n', 16)) + 4),
         S("%1 dosyası eksik: son satırı (3. satır) yarım kalmış.").arg(ad)},
        {"empty", QByteArray(), S("%1 dosyası boş.").arg(ad)},
        {"a zero byte inside", test::Patched(tam, son + 3, QByteArray(1, '\0')), degil},
        {"garbage", QByteArray(4096, '\x01') + QByteArray(1, '\0'), degil},
    };
    // Each case must be answered within the child's limit. Describe turns the result into text, so
    // a timeout or crash shows up in the failure message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ne);
        // Calls the local lambda, not the fixture's oku.
        const test::ChildResult r = oku(c.veri);
        EXPECT_EQ(r.outcome, test::ChildResult::Answered) << test::Describe(r).toStdString();
        EXPECT_EQ(test::Describe(r).toStdString(), c.mesaj.toStdString());
    }
    // No refused case leaves a row behind.
    EXPECT_EQ(rows("PEROKU"), 0);
    // Whole, the file is read, with or without its last line end.
    EXPECT_EQ(test::Describe(oku(test::Cut(tam, tam.size() - 2))).toStdString(), "5 satır okundu");
    EXPECT_EQ(rows("PEROKU"), 2);
}

// The first reading run into the last header line, a lost header line, and
// a line holding a control character (garbage appended after the last reading
// among them): the file is refused naming it and the line, nothing is written.
// A line whose record number does not read is skipped and listed, the other
// readings are stored. A blank line is no damage.
TEST_F(PdksImportTest, ADamagedLineRefusesTheFileAndALineWithoutANumberIsSkippedAndListed)
{
    const QString r1 = satir(1, S("1001"), gun, QTime(8, 0)), r2 = satir(2, S("1001"), gun, QTime(17, 0), S("I"));
    const QString yol = dosya({r1, r2});
    const QString ad = QDir::toNativeSeparators(yol);
    // The second argument keeps "%1" open for the line number, as in the previous test.
    const QString baslik = S("%1 dosyası bozuk: %2. satır bir başlık satırı olmalı, bir okuma ya da metin olmayan bir "
                             "karakter içeriyor.").arg(ad, S("%1"));
    const QString okumaDegil =
        S("%1 dosyası bozuk: %2. satır bir okuma değil (metin olmayan bir karakter var).").arg(ad, S("%1"));
    const QByteArray h1 = "KAYIT LISTESI\r\n", h2 = "-------------\r\n", h3 = "NO KART\r\n";
    const QByteArray o1 = r1.toLatin1() + "\r\n", o2 = r2.toLatin1() + "\r\n";
    const struct {
        const char* ne;
        QByteArray veri;
        QString mesaj;  // empty: read
        int okumalar = 0; // stored when read
        const char* atlanan = nullptr; // the line skipped and listed
    } cases[] = {
        {"the last header line's end lost", h1 + h2 + "NO KART" + o1 + o2, baslik.arg(3)},
        {"the last header line's end replaced by FF FF FF 7F", h1 + h2 + "NO KA\xFF\xFF\xFF\x7F" + o1 + o2,
         baslik.arg(3)},
        {"the first header line's end turned into a space", "KAYIT LISTESI " + h2 + h3 + o1 + o2, baslik.arg(3)},
        {"a header line missing", h1 + h3 + o1 + o2, baslik.arg(3)},
        {"a control character in a header line", h1 + "----\x01--------\r\n" + h3 + o1 + o2, baslik.arg(2)},
        {"garbage appended after the last reading", h1 + h2 + h3 + o1 + o2 + "\xA7q\x05#\r\nzz\r\n", okumaDegil.arg(6)},
        {"text appended after the last reading", h1 + h2 + h3 + o1 + o2 + "SON\r\n", QString(), 2, "6. satır: SON"},
        {"a line whose number does not read", h1 + h2 + h3 + "  x2    1001           02.03.26 09:00 C\r\n" + o2,
         QString(), 1, "4. satır:   x2    1001           02.03.26 09:00 C"},
        {"a control character inside a reading", h1 + h2 + h3 + o1 + r2.toLatin1().replace(' ', '\x02') + "\r\n",
         okumaDegil.arg(5)},
        {"a blank line after the last reading", h1 + h2 + h3 + o1 + o2 + "   \r\n", QString(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ne);
        // Cases that read store rows, so PEROKU is emptied before each one to keep the counts
        // separate.
        db.exec(S("DELETE FROM PEROKU"));
        QFile w(yol);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(c.veri);
        w.close();
        QString mesaj;
        // Default-constructed, so a refused case compares empty lists below.
        PdksDosyaSonucu r;
        try {
            // Refusals are caught rather than guarded, so the skipped and failed lists of a
            // successful read can be checked too.
            r = oku(true);
        } catch (const IslemReddi& e) {
            mesaj = e.text();
        }
        EXPECT_EQ(mesaj.toStdString(), c.mesaj.toStdString());
        EXPECT_EQ(rows("PEROKU"), c.okumalar);
        // Text appended without a control character, and a reading whose record number does not
        // parse, are skipped and listed with their line number. Control characters refuse the
        // whole file instead.
        EXPECT_EQ(r.atlananSatirlar, c.atlanan ? QStringList{S(c.atlanan)} : QStringList());
        // None of these cases holds a date that fails to convert, so no line may be listed as
        // failed.
        EXPECT_TRUE(r.hataliSatirlar.isEmpty());
    }
}

// Beside the cases above, a seeded loop of damaged copies of a device file,
// each read here (no damage may make the reader loop): refused with the file
// named, or read; a file cut short stores only readings of the whole file,
// never one cut inside its time, kind or work order.
TEST_F(PdksImportTest, RandomlyDamagedDeviceFilesAreRefusedOrStoreOnlyWholeReadings)
{
    QStringList satirlar;
    // Builds 12 readings that alternate badges 1001 (odd i) and 1002, and spread over gun to gun +
    // 3 by i / 4. Each reading has kind C when i is a multiple of 3, and a work order only when i
    // is a multiple of 4. For example, i = 4 gives 1002, gun + 1, 11:20, G, W000004.
    for (int i = 1; i <= 12; ++i)
        satirlar << satir(i, i % 2 ? S("1001") : S("1002"), gun.addDays(i / 4), QTime(7 + i, 5 * i % 60),
                          i % 3 ? S("G") : S("C"), i % 4 ? QString() : S("W%1").arg(i, 6, 10, QLatin1Char('0')));
    const QString yol = dosya(satirlar);
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tam = f.readAll();
    f.close();
    // Joins each stored row's badge, time, kind and work order into one string. Set comparison
    // then checks that rows are whole readings, not counts.
    const auto okumalar = [&] {
        QSet<QString> l;
        Query q(db, S("SELECT CIHAZ_ID, SAAT, TIPKOD, IENO FROM PEROKU"));
        q.exec();
        while (q.next())
            l << S("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                      q.value(3).toString());
        return l;
    };
    // The undamaged file is read first, and its 12 distinct readings are the reference every cut
    // copy is compared against.
    oku(true);
    const QSet<QString> butun = okumalar();
    ASSERT_EQ(butun.size(), 12);
    const QString ad = QDir::toNativeSeparators(yol);
    // Each damaged copy replaces the file and PEROKU is emptied first. A refusal must name the
    // file. Only a Cut copy is further bound to store a subset of the reference, with no line
    // listed as failed.
    for (const test::Mutant& m : test::Mutants(tam, 4190)) {
        SCOPED_TRACE(m.name.toStdString());
        db.exec(S("DELETE FROM PEROKU"));
        QFile w(yol);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(m.bytes);
        w.close();
        try {
            const PdksDosyaSonucu r = oku(true);
            if (m.kind == test::Mutant::Cut) {
                EXPECT_TRUE(r.hataliSatirlar.isEmpty()) << r.hataliSatirlar.join(S(" | ")).toStdString();
                // QSet::contains with a set checks that every stored reading also came from the
                // whole file.
                EXPECT_TRUE(butun.contains(okumalar()));
            }
        } catch (const IslemReddi& e) {
            EXPECT_TRUE(e.text().contains(ad)) << e.text().toStdString();
        }
    }
}

TEST_F(PdksImportTest, ReadingTheFileAgainAddsNoRowsAndARepeatedLineIsOneReading)
{
    dosya({satir(1, S("1001"), gun, QTime(8, 0)), satir(2, S("1001"), gun, QTime(12, 0)),
           satir(3, S("1001"), gun, QTime(12, 0)), satir(4, S("1002"), gun, QTime(8, 30), S("I"), S("W00001"))});
    const PdksDosyaSonucu r = oku(false);
    // Three header lines plus four readings give 7. Only 3 rows are stored, because the two equal
    // readings become one.
    EXPECT_EQ(r.okunanSatir, 7);
    EXPECT_EQ(rows("PEROKU"), 3);
    // The repeated reading carries the number of the later line.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIRANO FROM PEROKU WHERE SAAT = :S"),
                     {{QStringLiteral("S"), QDateTime(gun, QTime(12, 0))}}).toInt(), 3);
    // Reading the same file again, with either flag, must add no row.
    oku(true);
    oku(false);
    EXPECT_EQ(rows("PEROKU"), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKU WHERE IENO = 'W00001' AND TIPKOD = 'I'")), 1);
}

TEST_F(PdksImportTest, AFileWhoseNumberingRestartedIsNotSkipped)
{
    // The first file numbers its readings 1 to 4, so the highest stored number becomes 4.
    dosya({satir(1, S("1001"), gun, QTime(8, 0)), satir(2, S("1001"), gun, QTime(17, 0)),
           satir(3, S("1002"), gun, QTime(8, 0)), satir(4, S("1002"), gun, QTime(17, 0))});
    oku(false);
    // The next day's file numbers from 1 again.
    const QDate ertesi = gun.addDays(1);
    dosya({satir(1, S("1001"), ertesi, QTime(8, 0)), satir(2, S("1001"), ertesi, QTime(17, 0)),
           satir(5, S("1002"), ertesi, QTime(8, 5))});
    // Numbers 1 and 2 are at or below the stored 4, and 5 is above it. The reader counts 2 as
    // renumbered and still writes all 3 new readings.
    const PdksDosyaSonucu r = oku(false);
    EXPECT_EQ(r.yenidenNumarali, 2);
    EXPECT_EQ(r.yazilan, 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKU WHERE TARIH = :G"),
                    {{QStringLiteral("G"), QDateTime(ertesi, QTime(0, 0))}}),
              3);
    // A stored reading at or below the highest number keeps what it has.
    EXPECT_EQ(oku(false).yazilan, 0);
    EXPECT_EQ(rows("PEROKU"), 7);
}

TEST_F(PdksImportTest, ALineWhoseDateDoesNotConvertIsListedAndStoredOnce)
{
    // The middle line has month 13, so its date does not convert. It is the fifth line of the file
    // once the three header lines are counted.
    dosya({satir(1, S("1001"), gun, QTime(8, 0)), S("      3 1001           02.13.26 09:30 C"),
           satir(4, S("1001"), gun, QTime(17, 0))});
    PdksDosyaSonucu r = oku(false);
    ASSERT_EQ(r.hataliSatirlar.size(), 1);
    EXPECT_TRUE(r.hataliSatirlar[0].startsWith(S("5. satır"))) << r.hataliSatirlar[0].toStdString();
    EXPECT_EQ(rows("PEROKU"), 3);
    // The failed line is stored under its number 3 with the import moment's date, and 10:15:40 cut
    // to 10:15.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SAAT FROM PEROKU WHERE SIRANO = 3")).toDateTime(),
              QDateTime(aktarimAni.date(), QTime(10, 15)));
    // Read again later: the bad line is listed again but not stored twice.
    r = oku(true, aktarimAni.addSecs(3600));
    EXPECT_EQ(r.hataliSatirlar.size(), 1);
    EXPECT_EQ(rows("PEROKU"), 3);
}

TEST_F(PdksImportTest, PairingAfterTheImportAndAgainAddsNoRowsAndKeepsThePersonCode)
{
    // Badge 1001 has entry and exit around two work readings; badge 7777 has only entry and exit.
    // Pairing gives 3 intervals: two presence intervals and one work interval.
    dosya({satir(1, S("1001"), gun, QTime(8, 0)), satir(2, S("1001"), gun, QTime(9, 0), S("I"), S("W00001")),
           satir(3, S("1001"), gun, QTime(11, 30), S("I"), S("W00001")), satir(4, S("1001"), gun, QTime(17, 0)),
           satir(5, S("7777"), gun, QTime(8, 0)), satir(6, S("7777"), gun, QTime(16, 0))});
    oku(false);
    EXPECT_EQ(esle(), 3);
    EXPECT_EQ(araliklar(S("C")), (QStringList{S("08:00-17:00"), S("08:00-16:00")}));
    EXPECT_EQ(araliklar(S("I")), QStringList{S("09:00-11:30")});
    // FIILISURE is in hundredths of an hour: 09:00–11:30 is 2.5 h, stored as 250.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIILISURE FROM PEROKUM WHERE TIPKOD = 'I'")).toDouble(), 250);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IS_TIP FROM PEROKUM WHERE TIPKOD = 'I'")).toString(), S("I"));
    // A badge without a personnel card pairs with an empty person code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKUM WHERE CIHAZ_ID LIKE '7777%' AND "
                                   "(PER_KOD IS NULL OR PER_KOD = '')")),
              1);
    // A person code set by hand must survive a second pairing that adds no rows.
    db.exec(QStringLiteral("UPDATE PEROKUM SET PER_KOD = 'U9' WHERE TIPKOD = 'I'"));
    esle();
    EXPECT_EQ(rows("PEROKUM"), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PER_KOD FROM PEROKUM WHERE TIPKOD = 'I'")).toString(), S("U9"));
}

TEST_F(PdksImportTest, NothingPairsAcrossMidnight)
{
    // Two readings on either side of midnight.
    okuma(1, S("1001"), gun, QTime(22, 0), S("C"));
    okuma(2, S("1001"), gun.addDays(1), QTime(6, 0), S("C"));
    PdksEsle(db, {gun, QDateTime(gun.addDays(3), QTime(0, 0)), {}});
    // Each day gets its own zero-length interval, so the 22:00 and 06:00 readings never join.
    EXPECT_EQ(araliklar(S("C")), QStringList{S("22:00-22:00")});
    EXPECT_EQ(araliklar(S("C"), gun.addDays(1)), QStringList{S("06:00-06:00")});
}

TEST_F(PdksImportTest, IntervalsThatNoLongerMatchStayUntilAUserDeletesThem)
{
    // Only work and leave readings, and no entry or exit reading yet.
    okuma(1, S("1001"), gun, QTime(9, 0), S("I"), S("W00001"));
    okuma(2, S("1001"), gun, QTime(10, 0), S("I"), S("W00002"));
    okuma(3, S("1001"), gun, QTime(11, 0), S("M"), S("005"));
    esle();
    EXPECT_EQ(araliklar(S("C")), QStringList{S("09:00-11:00")}); // ("C", -1): no entry/exit reading yet
    // Four rows: the presence interval plus the two work intervals and the one leave interval, as
    // the later TIPKOD counts show.
    EXPECT_EQ(rows("PEROKUM"), 4);
    // The second work interval is assigned to a labour line; then entry and
    // exit readings arrive and the work readings are corrected.
    db.exec(QStringLiteral("UPDATE PEROKUM SET ARIZA_KODU = 'M100' WHERE TIPKOD = 'I' AND SIRANO_BAS = 2"));
    okuma(4, S("1001"), gun, QTime(8, 0), S("C"));
    okuma(5, S("1001"), gun, QTime(17, 0), S("C"));
    // Deletes the W00002 work reading and the leave reading; their intervals stay in PEROKUM.
    db.exec(QStringLiteral("DELETE FROM PEROKU WHERE SIRANO IN (2, 3)"));
    esle();
    // The pairing adds and changes intervals, it never deletes one.
    EXPECT_EQ(araliklar(S("C")), (QStringList{S("08:00-17:00"), S("09:00-11:00")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKUM WHERE ARIZA_KODU = 'M100'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKUM WHERE TIPKOD = 'M'")), 1);
    EXPECT_EQ(rows("PEROKUM"), 5);
}

// Neither a re-pairing nor "Hesapla" removes an interval: the import's
// presence interval and an interval the user corrected by hand stay.
TEST_F(PdksImportTest, RePairingAndHesaplaKeepThePresenceAndHandCorrectedIntervals)
{
    okuma(1, S("1001"), gun, QTime(8, 0), S("C"));
    okuma(2, S("1001"), gun, QTime(9, 0), S("I"), S("W00001"));
    okuma(3, S("1001"), gun, QTime(17, 0), S("C"));
    esle();
    ASSERT_EQ(araliklar(S("C")), QStringList{S("08:00-17:00")});
    // Opens the work interval through the form path and changes its type to "005", as a user
    // correcting it by hand would.
    const int sirano = scalar(QStringLiteral("SELECT SIRANO FROM PEROKUM WHERE TIPKOD = 'I'")).toInt();
    PdksAralikGirisi g = PdksAralikOku(db, sirano);
    g.IS_TIP = S("005");
    // The save goes through Guard, so any refusal text is printed on failure.
    ASSERT_TRUE(Guard([&] { PdksAralikKaydet(db, g); })) << messages.lastText().toStdString();
    esle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKUM WHERE IS_TIP = '005'")), 1);
    // PdksHesapla returns an empty list here, and it neither removes the hand-changed interval nor
    // the presence interval.
    EXPECT_TRUE(PdksHesapla(db).isEmpty());
    EXPECT_EQ(araliklar(S("C")), QStringList{S("08:00-17:00")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKUM WHERE IS_TIP = '005'")), 1);
}

// "Hesapla" writes the person code of the badge's card on the intervals it finds again.
TEST_F(PdksImportTest, HesaplaRefreshesThePersonCodeOfTheIntervalsItFindsAgain)
{
    okuma(1, S("1001"), gun, QTime(9, 0), S("I"), S("W00001"));
    okuma(2, S("1001"), gun, QTime(11, 0), S("C"));
    // With no pairing run before it, the first PdksHesapla creates the work interval that the
    // update below finds.
    EXPECT_TRUE(PdksHesapla(db).isEmpty());
    db.exec(QStringLiteral("UPDATE PEROKUM SET PER_KOD = 'ESKI' WHERE TIPKOD = 'I'"));
    EXPECT_TRUE(PdksHesapla(db).isEmpty());
    // Badge 1001's card belongs to U1 in the fixture, and PdksHesapla writes that code over
    // "ESKI". The pairing instead keeps a hand-set code.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PER_KOD FROM PEROKUM WHERE TIPKOD = 'I'")).toString(), S("U1"));
}

TEST_F(PdksImportTest, RePairingWhileAnotherWorkstationAssignsIntervalsLosesNoAssignment)
{
    okuma(1, S("1001"), gun, QTime(8, 0), S("C"));
    okuma(2, S("1001"), gun, QTime(9, 0), S("I"), S("W00001"));
    okuma(3, S("1001"), gun, QTime(10, 0), S("I"), S("W00002"));
    okuma(4, S("1001"), gun, QTime(17, 0), S("C"));
    esle();
    // The assignment matches on work order, interval number and person code together, so it
    // changes a row only while that row is still the same interval.
    const QString ata = QStringLiteral("UPDATE PEROKUM SET ARIZA_KODU = :A, IE_SIRANO = :S, IS_TIP = :T, "
                                       "SATILAN_SURE = :SS WHERE IENO = :IENO AND SIRANO = :B AND PER_KOD = :P");
    const auto atama = [&](const Db& baska, const QString& ieno) {
        const int sirano = scalar(QStringLiteral("SELECT SIRANO FROM PEROKUM WHERE IENO = :I"), {{QStringLiteral("I"), ieno}}).toInt();
        baska.exec(ata, {{QStringLiteral("A"), QStringLiteral("M100")}, {QStringLiteral("S"), 1},
                         {QStringLiteral("T"), QStringLiteral("GA")}, {QStringLiteral("SS"), 1.5},
                         {QStringLiteral("IENO"), ieno}, {QStringLiteral("B"), sirano},
                         {QStringLiteral("P"), QStringLiteral("U1")}});
    };
    // A second connection stands for the other workstation.
    const Db baska = database->open(QStringLiteral("dispoz"));
    // The readings change meanwhile: W00002's reading moves, so both work intervals are rewritten.
    db.exec(QStringLiteral("UPDATE PEROKU SET SAAT = :S WHERE SIRANO = 3"), {{QStringLiteral("S"), QDateTime(gun, QTime(10, 30))}});
    atama(baska, S("W00001"));
    // On PostgreSQL the second assignment is made from inside the step hook, after the pairing has
    // read the stored intervals and before it writes. On SQLite it is made before the pairing
    // starts.
    if (db.backend() == Backend::PostgreSQL) {
        // Between the pairing's read of the stored intervals and its writes.
        esle([&](const QDate&, const QString&) { atama(baska, S("W00002")); });
    } else {
        // SQLite lets no other writer in during the pairing's transaction.
        atama(baska, S("W00002"));
        esle();
    }
    Query q(db, QStringLiteral("SELECT IENO, ARIZA_KODU, IE_SIRANO, IS_TIP, SATILAN_SURE, SAATBIT FROM PEROKUM "
                               "WHERE TIPKOD = 'I' ORDER BY IENO"));
    q.exec();
    QStringList got;
    while (q.next())
        got << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(q.str(QStringLiteral("IENO")), q.str(QStringLiteral("ARIZA_KODU")))
                   .arg(q.integer(QStringLiteral("IE_SIRANO")))
                   .arg(q.str(QStringLiteral("IS_TIP")))
                   .arg(q.num(QStringLiteral("SATILAN_SURE")))
                   .arg(q.dateTime(QStringLiteral("SAATBIT")).toString(QStringLiteral("HH:mm")));
    // Both assignments survive with the new end times, and no interval is doubled: one presence
    // row and two work rows.
    EXPECT_EQ(got, (QStringList{S("W00001 M100 1 GA 1.5 10:30"), S("W00002 M100 1 GA 1.5 17:00")}));
    EXPECT_EQ(rows("PEROKUM"), 3);
}

TEST_F(PdksImportTest, AFailingDayAndBadgeLeavesNoneOfItsRowsAndKeepsTheGroupsBeforeIt)
{
    const QDate ertesi = gun.addDays(1);
    // Three groups. The failure is raised in the second, so the first must stay written and the
    // third must never be reached.
    ucGrup();
    struct Case {
        const char* ad;
        // The hook counts groups and acts only on the second. It writes a 1002 row of its own so
        // the test can check that this row is undone too.
        std::function<void()> hata; // runs inside the second group, after a row of its own was written
    };
    const QList<Case> cases{
        {"an error of the program", [] { throw std::runtime_error("kesildi"); }},
        {"an error of the database", [&] { db.exec(QStringLiteral("INSERT INTO PEROKUM (SIRANO) VALUES ('x')")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // Clears the previous case's intervals so both cases start with no pairing done.
        db.exec(QStringLiteral("DELETE FROM PEROKUM"));
        int grup = 0;
        const auto adim = [&](const QDate&, const QString&) {
            if (++grup != 2)
                return;
            db.exec(QStringLiteral("INSERT INTO PEROKUM (TARIH, CIHAZ_ID, TIPKOD, ESLEME_NO) VALUES (:T, '1002', 'Y', 9)"),
                    {{QStringLiteral("T"), QDateTime(gun, QTime(0, 0))}});
            c.hata();
        };
        EXPECT_ANY_THROW(PdksEsle(db, {gun, QDateTime(gun.addDays(3), QTime(0, 0)), {}}, {}, adim));
        // The hook ran for two groups only, so the run stopped at the failing group.
        EXPECT_EQ(grup, 2); // the run ended at the failure
        EXPECT_EQ(araliklar(S("C")), QStringList{S("08:00-17:00")});
        EXPECT_EQ(rows("PEROKUM"), 1);
        // Neither the pairing's 1002 rows nor the hook's own inserted row remain.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKUM WHERE CIHAZ_ID LIKE '1002%'")), 0);
        // The connection is usable and a second run pairs the rest without doubling.
        PdksEsle(db, {gun, QDateTime(gun.addDays(3), QTime(0, 0)), {}});
        EXPECT_EQ(araliklar(S("C")), (QStringList{S("08:00-17:00"), S("08:30-16:30")}));
        EXPECT_EQ(araliklar(S("C"), ertesi), QStringList{S("08:00-17:00")});
        EXPECT_EQ(rows("PEROKUM"), 3);
    }
}

// Without a step hook the groups are written many to a statement: a database
// error in one of them must still undo that day and badge alone.
TEST_F(PdksImportTest, ADayAndBadgeRefusedByTheDatabaseInABatchIsUndoneAloneAndEndsTheRun)
{
    const QDate ertesi = gun.addDays(1);
    ucGrup();
    // A hand interval whose start a unique index makes the second group's own.
    db.exec(QStringLiteral("INSERT INTO PEROKUM (TARIH, CIHAZ_ID, TIPKOD, SAATBAS) VALUES (:T, '9999', 'M', :S)"),
            {{QStringLiteral("T"), QDateTime(gun, QTime(0, 0))}, {QStringLiteral("S"), QDateTime(gun, QTime(8, 30))}});
    db.exec(QStringLiteral("CREATE UNIQUE INDEX UX_PEROKUM_TEST ON PEROKUM (SAATBAS)"));
    // The first group stays. The second leaves no 1002 row, and the third day gets no interval,
    // because the run ends at the failure.
    EXPECT_THROW(PdksEsle(db, {gun, QDateTime(gun.addDays(3), QTime(0, 0)), {}}), DbError);
    EXPECT_EQ(araliklar(S("C")), QStringList{S("08:00-17:00")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKUM WHERE CIHAZ_ID LIKE '1002%'")), 0);
    EXPECT_EQ(araliklar(S("C"), ertesi), QStringList{});
    db.exec(QStringLiteral("DROP INDEX UX_PEROKUM_TEST"));
    // With the index dropped, the rerun reports 3 and leaves 4 rows: the hand interval plus one
    // per group.
    EXPECT_EQ(PdksEsle(db, {gun, QDateTime(gun.addDays(3), QTime(0, 0)), {}}), 3);
    EXPECT_EQ(araliklar(S("C"), ertesi), QStringList{S("08:00-17:00")});
    EXPECT_EQ(rows("PEROKUM"), 4);
}

TEST_F(PdksImportTest, OvertimeAndLeaveByHand)
{
    addVehicle(QStringLiteral("VF1AAA11111111111"));
    // Two work orders: one dated 2026 and one dated 2025.
    addWorkOrder(QStringLiteral("W000001"), QStringLiteral("VF1AAA11111111111"), 1000, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(2026, 1, 10));
    addWorkOrder(QStringLiteral("W000002"), QStringLiteral("VF1AAA11111111111"), 1000, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(2025, 6, 10));
    struct Case {
        const char* ad;
        std::function<void(PdksAralikGirisi&)> boz;
        const char* mesaj;
    };
    // Each case breaks one field of an otherwise valid entry, and must be refused with its own
    // text without writing a row.
    const QList<Case> cases{
        {"no person", [](PdksAralikGirisi& g) { g.PER_KOD.clear(); }, "Lütfen Personel Seçiniz!.."},
        {"no type", [](PdksAralikGirisi& g) { g.IS_TIP.clear(); }, "Lütfen İş Tipini Seçiniz!.."},
        {"no start", [](PdksAralikGirisi& g) { g.SAATBAS = {}; }, "Lütfen Başlama Saatini Giriniz!.."},
        {"no end", [](PdksAralikGirisi& g) { g.SAATBIT = {}; }, "Lütfen Bitiş Saatini Giriniz!.."},
        {"last year's work order", [](PdksAralikGirisi& g) { g.IENO = QStringLiteral("W000002"); },
         "Kayıtlı İş Emri Bulunamadı!.."},
        {"unknown work order", [](PdksAralikGirisi& g) { g.IENO = QStringLiteral("W999999"); },
         "Kayıtlı İş Emri Bulunamadı!.."},
    };
    // A valid entry for person U1 from 08:00 to 09:30 on a work order.
    const auto iyi = [] {
        PdksAralikGirisi g;
        g.PER_KOD = QStringLiteral("U1");
        g.TARIH = QDate(2026, 3, 2);
        g.SAATBAS = QTime(8, 0);
        g.SAATBIT = QTime(9, 30);
        g.IS_TIP = QStringLiteral("I");
        g.IENO = QStringLiteral("W000001");
        return g;
    };
    for (const Case& c : cases) {
        PdksAralikGirisi g = iyi();
        c.boz(g);
        EXPECT_FALSE(Guard([&] { PdksAralikKaydet(db, g); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
        EXPECT_EQ(rows("PEROKUM"), 0) << c.ad;
    }
    // The save returns the new row's number.
    const int no = PdksAralikKaydet(db, iyi());
    ASSERT_GT(no, 0);
    Query q(db, QStringLiteral("SELECT * FROM PEROKUM WHERE SIRANO = :S"));
    q.bind(QStringLiteral("S"), no).exec();
    ASSERT_TRUE(q.next());
    // 1.5 hours in hundredths of an hour.
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("FIILISURE")), 150);
    EXPECT_EQ(q.str(QStringLiteral("TIPKOD")), S("M")); // "I:İş Emri" is stored as M, as the entry form does
    // The badge is taken from the person's card.
    EXPECT_EQ(q.str(QStringLiteral("CIHAZ_ID")), S("1001"));
    EXPECT_EQ(q.dateTime(QStringLiteral("SAATBAS")), QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    q.finish();
    // Leave empties a work-order number typed earlier; overtime past midnight stays positive.
    PdksAralikGirisi izin = PdksAralikOku(db, no);
    izin.IS_TIP = QStringLiteral("005");
    izin.SAATBAS = QTime(23, 0);
    // 23:00 to 01:00 is counted across midnight: 2 hours, stored as 200.
    izin.SAATBIT = QTime(1, 0);
    PdksAralikKaydet(db, izin);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IENO FROM PEROKUM")).toString(), QString());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FIILISURE FROM PEROKUM")).toDouble(), 200);
    PdksAralikGirisi mesai = iyi();
    mesai.IS_TIP = QStringLiteral("WW2");
    const int m = PdksAralikKaydet(db, mesai);
    // Type "WW2" is stored with TIPKOD "I", unlike type "I", which is stored as "M".
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIPKOD FROM PEROKUM WHERE SIRANO = :S"), {{QStringLiteral("S"), m}}).toString(), S("I"));

    // Assigned by the dispositions after the form was opened: change and delete refuse.
    PdksAralikGirisi acik = PdksAralikOku(db, m);
    // A non-zero sold time is enough for AralikKilitli to report the interval as locked.
    db.exec(QStringLiteral("UPDATE PEROKUM SET SATILAN_SURE = 2 WHERE SIRANO = :S"), {{QStringLiteral("S"), m}});
    EXPECT_TRUE(AralikKilitli(db, m));
    EXPECT_FALSE(Guard([&] { PdksAralikKaydet(db, acik); }));
    EXPECT_EQ(messages.lastText(), S("Arıza Kodu atanmış işlem üzerinde değişiklik yapılamaz!.."));
    EXPECT_FALSE(Guard([&] { PdksAralikSil(db, m); }));
    EXPECT_EQ(messages.lastText(), S("Arıza Kodu atanmış işlem silinemez!.."));
    EXPECT_EQ(rows("PEROKUM"), 2);
    // The unlocked first interval can still be deleted, leaving only the locked one.
    PdksAralikSil(db, no);
    EXPECT_EQ(rows("PEROKUM"), 1);
}

TEST_F(PdksImportTest, IntervalFilterBindsWhatWasTyped)
{
    // Inserts a hand interval with a type, a day and a person code. The last row's code contains a
    // quote and a comment marker.
    const auto ekle = [&](const char* isTip, const QDate& g, const char* per) {
        insert(QStringLiteral("PEROKUM"), {{QStringLiteral("IS_TIP"), S(isTip)}, {QStringLiteral("TARIH"), QDateTime(g, QTime(0, 0))},
                                           {QStringLiteral("PER_KOD"), S(per)}, {QStringLiteral("TIPKOD"), S("M")}});
    };
    ekle("W1", gun, "U1");
    ekle("001", gun, "U1");
    ekle("GA", gun, "U2");
    ekle("M", gun.addDays(1), "U1");
    ekle("WW2", gun.addDays(2), "U1'--");
    struct Case {
        const char* ad;
        PdksAralikFiltresi f;
        int satir;
    };
    // The filter fields are positional here: type, first day, last day, person code and a flag.
    const QList<Case> cases{
        {"all", {}, 5},
        {"W1 with its code", {S("W1"), {}, {}, {}, false}, 2},
        {"work orders take M and GA", {S("I"), {}, {}, {}, false}, 2},
        {"the last day counts whole", {{}, gun, gun.addDays(1), {}, false}, 4},
        {"typed code is a value", {{}, {}, {}, S("U1'--"), false}, 1},
    };
    for (const Case& c : cases) {
        QVariantMap b;
        // PdksAralikSorgusu fills b with the bind values, and the returned SQL is wrapped as a
        // subquery so it can be counted.
        const QString sql = PdksAralikSorgusu(c.f, b);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") X"), b), c.satir) << c.ad;
    }
}

TEST_F(PdksImportTest, HandEnteredReadingsAreCheckedNumberedAndPaired)
{
    addVehicle(QStringLiteral("VF1AAA11111111111"));
    addWorkOrder(QStringLiteral("W000001"), QStringLiteral("VF1AAA11111111111"), 1000, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(2026, 1, 10));
    // The working year the hand-entry checks use; the one valid work order is dated in 2026.
    ctx.CalismaYiliNo = 2026;
    const auto g = [&](const char* kart, const char* tip, const char* ieno, const QTime& t) {
        PdksOkumaGirisi o;
        o.CIHAZ_ID = S(kart);
        o.TARIH = gun;
        o.SAAT = t;
        o.TIPKOD = S(tip);
        o.IENO = S(ieno);
        return o;
    };
    struct Case {
        const char* ad;
        PdksOkumaGirisi o;
        const char* mesaj;
    };
    // One day before the earliest date the form accepts.
    PdksOkumaGirisi eski = g("1001", "C", "", QTime(8, 0));
    eski.TARIH = QDate(1902, 9, 25);
    const QList<Case> cases{
        {"no badge", g("", "C", "", QTime(8, 0)), "Lütfen personel seçiniz!"},
        {"date before 26.09.1902", eski, "Lütfen tarih/saat giriniz!"},
        {"no time", g("1001", "C", "", QTime()), "Lütfen tarih/saat giriniz!"},
        {"work without its number", g("1001", "I", "", QTime(8, 0)), "Lütfen İş tipi/İşemri/Mazeret kodunu giriniz!"},
        {"no type", g("1001", "", "", QTime(8, 0)), "Lütfen İş tipi/İşemri/Mazeret kodunu giriniz!"},
        {"unknown work order", g("1001", "I", "W000009", QTime(8, 0)), "İş emri no sistemde mevcut değil!"},
    };
    // Each refused entry must leave PEROKU empty.
    for (const Case& c : cases) {
        EXPECT_FALSE(Guard([&] { PdksOkumaKaydet(db, ctx, c.o); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
    }
    EXPECT_EQ(rows("PEROKU"), 0);
    // On PostgreSQL, SIRANO is made an identity column, and PdksGirisModu reports true afterwards.
    if (db.backend() == Backend::PostgreSQL)
    {
        db.exec(QStringLiteral("ALTER TABLE PEROKU ALTER COLUMN SIRANO SET NOT NULL"));
        db.exec(QStringLiteral("ALTER TABLE PEROKU ALTER COLUMN SIRANO ADD GENERATED BY DEFAULT AS IDENTITY"));
        EXPECT_TRUE(PdksGirisModu(db));
    }
    // Each saved reading gets a larger number than the one before.
    const int a = PdksOkumaKaydet(db, ctx, g("1001", "I", "W000001", QTime(9, 0)));
    const int b = PdksOkumaKaydet(db, ctx, g("1001", "I", "W000001", QTime(11, 30)));
    const int c = PdksOkumaKaydet(db, ctx, g("1001", "C", "", QTime(12, 0)));
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // A C reading saved with an empty work order is stored with "C" in IENO and 99 in PORTNO.
    EXPECT_EQ(scalar(QStringLiteral("SELECT IENO FROM PEROKU WHERE SIRANO = :S"), {{QStringLiteral("S"), c}}).toString(), S("C"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PORTNO FROM PEROKU WHERE SIRANO = :S"), {{QStringLiteral("S"), c}}).toInt(), 99);
    EXPECT_TRUE(PdksHesapla(db).isEmpty());
    // PdksHesapla pairs the hand readings into two work intervals, 09:00–11:30 and 11:30–12:00.
    // Running it again adds no rows.
    EXPECT_EQ(araliklar(S("I")), (QStringList{S("09:00-11:30"), S("11:30-12:00")}));
    EXPECT_TRUE(PdksHesapla(db).isEmpty());
    EXPECT_EQ(rows("PEROKUM"), 2);
}

} // namespace
