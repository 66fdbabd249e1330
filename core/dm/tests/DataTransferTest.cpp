/*
 * Exercises the count-file reader, the terminal reader, spreadsheet reading and the table export
 * against real files in a temporary folder. TransferTest builds the stock cards and the terminal's
 * ISLEMLER table in one test database, so the terminal reader can be handed that same connection
 * twice. SpreadsheetTest writes workbooks with libxlsxwriter or a minimal .xls builder. Each
 * fixture routes messages to a scripted service, and the tests check its message count and last
 * text. Damaged inputs are read in child processes that must answer within a limit of processor
 * time, so a crash or a hang shows up as an outcome instead of stopping the run.
 */
#include "dm/DataTransfer.h"
#include "testsupport/ChildRun.h"
#include "testsupport/TestSupport.h"
#include "testsupport/XlsWriter.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <xlsxwriter.h>
#include <atomic>
#include <cmath>
#include <limits>

namespace tornaly {
namespace {

// An open failure is only recorded as a test failure; the path is still returned. The QFile closes
// when the function returns, so the bytes are on disk before the caller reads the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return path;
}

// Bytes that are no file of any kind, the same on every run.
QByteArray garbage(int n)
{
    QByteArray b(n, '\0');
    // The fixed seed makes every run produce the same bytes, so a failure on garbage input can be
    // reproduced.
    quint32 x = 777;
    for (char& c : b) {
        x = x * 1103515245u + 12345u;
        // Takes the top byte of each state as the output byte.
        c = char(x >> 24);
    }
    return b;
}

// The stock cards and the terminal's table, as far as the readers use them.
class TransferTest : public test::DbTest {
protected:
    // Card 3 has a NULL shelf and a code with Turkish capitals, to show that non-ASCII codes still
    // find their card.
    void SetUp() override
    {
        DbTest::SetUp();
        db.exec(QStringLiteral("CREATE TABLE STOK (STOK_NO INTEGER NOT NULL PRIMARY KEY, "
                               "STOK_KOD_NO VARCHAR(30) NOT NULL, RAF_YERI VARCHAR(10))"));
        // ISLEMLER sits beside STOK, so MobilSayimOku(db, db, …) reads the terminal's rows and the
        // cards through the same connection.
        db.exec(QStringLiteral("CREATE TABLE ISLEMLER (TIP VARCHAR(3), BELGE_NO VARCHAR(20), STOK_KOD VARCHAR(30), "
                               "MIKTAR DOUBLE PRECISION, RAF_YERI VARCHAR(10))"));
        const QList<std::tuple<int, QString, QString>> cards = {
            {1, QStringLiteral("1234567"), QStringLiteral("A1")},
            {2, QStringLiteral("ABCDEFG1"), QStringLiteral("B2")},
            {3, QStringLiteral("ŞİLECEK"), QString()},
        };
        for (const auto& [no, code, raf] : cards)
            db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, RAF_YERI) VALUES (:N, :K, :R)"),
                    {{QStringLiteral("N"), no}, {QStringLiteral("K"), code},
                     {QStringLiteral("R"), raf.isNull() ? QVariant() : QVariant(raf)}});
    }
    QString write(const QString& name, const QByteArray& data) { return writeFile(dir, name, data); }
    QTemporaryDir dir;
};

TEST_F(TransferTest, CountFileKeepsLinesOfTheCallersKind)
{
    const QString path = write(QStringLiteral("sayim.cks"),
                               "1234567;2;B1;01.01.2026;10:00;A1;CKS\n"
                               "1234567;3;B1;01.01.2026;10:01;A1;CKS\r\n"     // read twice: two rows
                               "1234567XXXX;1,5;B1;01.01.2026;10:02;Z9;CKS\n" // label suffix, other shelf
                               "ABCDEFG1;-3;B1;01.01.2026;10:03;B2;CKS\n"     // negative: 0
                               "1234567;9;B1;01.01.2026;10:04;A1;GRS\n"       // other kind: skipped
                               "1234567;9;B1;01.01.2026;10:05;A1;CKS;x\n"     // 8 fields: no kind, skipped
                               "YOKKOD;4;B1;01.01.2026;10:06;A1;CKS\n"        // no card
                               "1234567;abc;B1;01.01.2026;10:07;A1;CKS\n"     // quantity not a number
                               "1234567;5;B1;01.01.2026\n"                     // fields missing
                               "bir açıklama satırı\n"
                               "ŞİLECEK;1;B1;01.01.2026;10:08;;CKSX\n");
    // Expected recognised rows: the first two CKS lines (2 and 3, kept as two separate rows), the
    // suffixed code (found as 1234567 with 1,5 read as 1.5, and shelf Z9 against the card's A1, so
    // DIKKAT is "X"), the negative quantity clamped to 0, and the ŞİLECEK line whose kind field
    // reads CKSX.
    SayimTablolari t;
    ASSERT_TRUE(SayimDosyasiOkuDosya(db, path, QStringLiteral("CKS"), t));
    ASSERT_EQ(t.rxSayim.size(), 5);
    EXPECT_EQ(t.rxSayim[0].MIKTAR, 2);
    EXPECT_EQ(t.rxSayim[1].MIKTAR, 3);
    EXPECT_EQ(t.rxSayim[2].BARKOD, QStringLiteral("1234567"));
    EXPECT_EQ(t.rxSayim[2].STOK_KOD, QStringLiteral("1234567"));
    EXPECT_EQ(t.rxSayim[2].MIKTAR, 1.5);
    EXPECT_EQ(t.rxSayim[2].SRAF, QStringLiteral("Z9"));
    EXPECT_EQ(t.rxSayim[2].RAF, QStringLiteral("A1"));
    EXPECT_EQ(t.rxSayim[2].DIKKAT, QStringLiteral("X"));
    EXPECT_EQ(t.rxSayim[0].DIKKAT, QString());
    EXPECT_EQ(t.rxSayim[3].STOK_KOD, QStringLiteral("ABCDEFG1"));
    EXPECT_EQ(t.rxSayim[3].MIKTAR, 0);
    EXPECT_EQ(t.rxSayim[4].STOK_KOD, QStringLiteral("ŞİLECEK"));
    // Expected rejected rows: the unknown code with its 4, the unreadable quantity kept as 0 with
    // its card's code, and the short line with its 5. The comment line adds nothing to either
    // table.
    ASSERT_EQ(t.rxHatali.size(), 3);
    EXPECT_EQ(t.rxHatali[0].BARKOD, QStringLiteral("YOKKOD"));
    EXPECT_EQ(t.rxHatali[0].MIKTAR, 4);
    EXPECT_EQ(t.rxHatali[1].MIKTAR, 0);
    EXPECT_EQ(t.rxHatali[1].STOK_KOD, QStringLiteral("1234567"));
    EXPECT_EQ(t.rxHatali[2].MIKTAR, 5);
    // Bad lines inside a readable file raise no message.
    EXPECT_EQ(messages.count(), 0);

    // Read with an empty kind, only the line without a kind is taken.
    ASSERT_TRUE(SayimDosyasiOkuDosya(db, path, QString(), t));
    // The same table is reused: five rows shrinking to one shows that the reader empties it before
    // filling it.
    ASSERT_EQ(t.rxSayim.size(), 1);
    EXPECT_EQ(t.rxSayim[0].MIKTAR, 9);
}

TEST_F(TransferTest, SuffixRuleAppliesOnlyToLongCodes)
{
    // "1234567" is seven characters: "123" + suffix must not find it.
    const QString path = write(QStringLiteral("kisa.txt"), "123XXXX;1;B;D;T;A1;CKS\n");
    SayimTablolari t;
    ASSERT_TRUE(SayimDosyasiOkuDosya(db, path, QStringLiteral("CKS"), t));
    // The line is a valid CKS line, so its landing in rxHatali, with its code unchanged, comes
    // from the card lookup and not from the parser.
    EXPECT_TRUE(t.rxSayim.isEmpty());
    ASSERT_EQ(t.rxHatali.size(), 1);
    EXPECT_EQ(t.rxHatali[0].BARKOD, QStringLiteral("123XXXX"));
}

TEST_F(TransferTest, UnreadableCountFilesGiveAMessageAndEmptyTables)
{
    SayimTablolari t;
    // A stale row, so the test shows that a refused file also empties the tables.
    t.rxSayim.append({QStringLiteral("eski"), 1, {}, {}, {}, {}});
    const QList<std::pair<QString, QByteArray>> bad = {
        {QStringLiteral("bos.cks"), QByteArray()},
        {QStringLiteral("bozuk.cks"), QByteArray("PK\x03\x04\x00\x00\x14\x00\xff\xfe", 10)},
    };
    for (const auto& [name, data] : bad) {
        messages.clear();
        EXPECT_FALSE(SayimDosyasiOkuDosya(db, write(name, data), QStringLiteral("CKS"), t)) << name.toStdString();
        EXPECT_EQ(messages.count(), 1) << name.toStdString();
        EXPECT_TRUE(t.rxSayim.isEmpty());
        EXPECT_TRUE(t.rxHatali.isEmpty());
    }
    // Only the last case's message is checked here: the binary file is named as no count file.
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("bir sayım dosyası değil")));

    messages.clear();
    EXPECT_FALSE(SayimDosyasiOkuDosya(db, dir.filePath(QStringLiteral("yok.cks")), QStringLiteral("CKS"), t));
    EXPECT_TRUE(messages.lastText().endsWith(QStringLiteral("dosyası okunamadı.")));

    // The dialog offers the caller's kind first; cancelling reads nothing.
    messages.answerFile(QString());
    EXPECT_FALSE(SayimDosyasiOku(db, QStringLiteral("GRS"), t));
}

// Damaged count files, each read in a child on a connection of its own that
// must answer within the limit: refused with the file named and the fault
// told, and nothing handed to the count.
TEST_F(TransferTest, DamagedCountFilesAreRefusedInBoundedTime)
{
    // Three complete lines of 37, 38 and 37 bytes, 112 in all.
    const QByteArray tam = "1234567;2;B1;01.01.2026;10:00;A1;CKS\n"
                           "ABCDEFG1;3;B1;01.01.2026;10:01;B2;CKS\n"
                           "1234567;1;B1;01.01.2026;10:02;A1;CKS\n";
    // Searching back from size - 2 skips the final newline and finds the one that ends the second
    // line. Here son = 37 + 38 = 75.
    const int son = int(tam.lastIndexOf('\n', tam.size() - 2)) + 1; // where the last line starts
    const auto oku = [&](const QString& path) {
        // Each read runs in a child process on a connection it opens itself. The child returns
        // either the number of rows read or the last message, and the parent compares that text.
        return test::RunInChild([&] {
            const Db own = database->open(QStringLiteral("cocuk"));
            messages.clear();
            SayimTablolari t;
            if (SayimDosyasiOkuDosya(own, path, QStringLiteral("CKS"), t))
                return QStringLiteral("%1 rows read").arg(t.rxSayim.size() + t.rxHatali.size());
            return messages.lastText();
        });
    };
    ASSERT_EQ(test::Describe(oku(write(QStringLiteral("tam.cks"), tam))), QStringLiteral("3 rows read"));
    // Cut exactly at a line end the file is a shorter list no reader can tell.
    ASSERT_EQ(test::Describe(oku(write(QStringLiteral("satirda.cks"), test::Cut(tam, son)))), QStringLiteral("2 rows read"));

    const QString yarim = QStringLiteral(" dosyası eksik: son satırı (3. satır) yarım kalmış.");
    // Both texts follow the file's path, which the reader puts in front of them.
    const QString degil = QStringLiteral(" bir sayım dosyası değil (metin dosyası olmalı: kod;miktar;belge;tarih;saat;raf;tip).");
    struct Case {
        const char* what;
        QByteArray data;
        QString says; // after the path
    };
    const QList<Case> cases = {
        {"cut after the code", test::Cut(tam, son + 7), yarim},
        {"cut inside the quantity", test::Cut(tam, son + 8), yarim},
        {"cut inside the date", test::Cut(tam, son + 15), yarim},
        {"cut inside the kind", test::Cut(tam, tam.size() - 2), yarim},
        {"cut one byte short of the kind", test::Cut(tam, tam.size() - 3), yarim},
        {"empty", QByteArray(), QStringLiteral(" dosyası boş.")},
        {"blanks only", "  \r\n \n", QStringLiteral(" dosyası boş.")},
        {"no field separators", "bir not\nbaşka bir not\n", degil},
        {"garbage", garbage(4096), degil},
        {"a zero byte inside", test::Patched(tam, 20, QByteArray(1, '\0')), degil},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(QStringLiteral("hasarli%1.cks").arg(++i), c.data);
        const test::ChildResult r = oku(path);
        EXPECT_EQ(r.outcome, test::ChildResult::Answered) << test::Describe(r).toStdString();
        // Messages name the file with native separators, so the expected text converts the path in
        // the same way.
        EXPECT_EQ(test::Describe(r), QDir::toNativeSeparators(path) + c.says);
    }
}

TEST_F(TransferTest, TerminalRowsOfOneCardAreSummed)
{
    // Document F1 of kind BS holds two rows of card 1234567, one suffixed code whose shelf C3
    // differs from the card's B2, and one unknown code. The F2 row and the IE row belong to other
    // documents.
    const QList<std::tuple<QString, QString, QString, double, QString>> rows = {
        {QStringLiteral("BS"), QStringLiteral("F1"), QStringLiteral("1234567"), 2, QStringLiteral("A1")},
        {QStringLiteral("BS"), QStringLiteral("F1"), QStringLiteral("1234567"), 3, QStringLiteral("A1")},
        {QStringLiteral("BS"), QStringLiteral("F1"), QStringLiteral("ABCDEFG10000"), 1, QStringLiteral("C3")},
        {QStringLiteral("BS"), QStringLiteral("F1"), QStringLiteral("YOK"), 7, QStringLiteral("A1")},
        {QStringLiteral("BS"), QStringLiteral("F2"), QStringLiteral("1234567"), 9, QStringLiteral("A1")},
        {QStringLiteral("IE"), QStringLiteral("F1"), QStringLiteral("1234567"), 9, QStringLiteral("A1")},
    };
    for (const auto& [tip, belge, kod, miktar, raf] : rows)
        db.exec(QStringLiteral("INSERT INTO ISLEMLER (TIP, BELGE_NO, STOK_KOD, MIKTAR, RAF_YERI) "
                               "VALUES (:T, :B, :K, :M, :R)"),
                {{QStringLiteral("T"), tip}, {QStringLiteral("B"), belge}, {QStringLiteral("K"), kod},
                 {QStringLiteral("M"), miktar}, {QStringLiteral("R"), raf}});
    SayimTablolari t;
    ASSERT_TRUE(MobilSayimOku(db, db, QStringLiteral("BS"), QStringLiteral("F1"), t));
    ASSERT_EQ(t.rxSayim.size(), 2);
    EXPECT_EQ(t.rxSayim[0].STOK_KOD, QStringLiteral("1234567"));
    // The two F1 rows of 1234567 are summed into one row: 2 + 3 = 5.
    EXPECT_EQ(t.rxSayim[0].MIKTAR, 5);
    // ABCDEFG10000 is reported as ABCDEFG1 after the suffix rule.
    EXPECT_EQ(t.rxSayim[1].BARKOD, QStringLiteral("ABCDEFG1"));
    EXPECT_EQ(t.rxSayim[1].DIKKAT, QStringLiteral("X"));
    ASSERT_EQ(t.rxHatali.size(), 1);
    EXPECT_EQ(t.rxHatali[0].BARKOD, QStringLiteral("YOK"));
    EXPECT_EQ(t.rxHatali[0].MIKTAR, 7);

    // A document with no terminal rows gives false and leaves the tables empty, including the rows
    // from the previous call.
    EXPECT_FALSE(MobilSayimOku(db, db, QStringLiteral("BS"), QStringLiteral("F9"), t));
    EXPECT_TRUE(t.rxSayim.isEmpty());
    // An empty document number also finds no rows.
    EXPECT_FALSE(MobilSayimOku(db, db, QStringLiteral("BS"), QString(), t));
}

class SpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override { SetMessageService(&messages); }
    // Removes the service before `messages` is destroyed, so no later test reports into a dead
    // object.
    void TearDown() override { SetMessageService(nullptr); }
    QString write(const QString& name, const QByteArray& data) { return writeFile(dir, name, data); }
    // The second sheet makes the reader prove that it takes the first one. Column C has no
    // caption, and the third row stops after column B.
    QString writeXlsx(const QString& name)
    {
        const QString path = dir.filePath(name);
        lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Parçalar");
        workbook_add_worksheet(wb, "İkinci");
        worksheet_write_string(ws, 0, 0, "STOK_KOD", nullptr);
        worksheet_write_string(ws, 0, 1, "MIKTAR", nullptr);
        worksheet_write_string(ws, 0, 3, "AÇIKLAMA", nullptr);
        worksheet_write_string(ws, 1, 0, "ŞAFT-01", nullptr);
        worksheet_write_number(ws, 1, 1, 2.5, nullptr);
        worksheet_write_string(ws, 1, 3, "ön düzen", nullptr);
        worksheet_write_number(ws, 2, 0, 1234567, nullptr);
        worksheet_write_number(ws, 2, 1, 3, nullptr);
        // EXPECT, not ASSERT: gtest's ASSERT only compiles inside functions that return void.
        EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
        return path;
    }
    ScriptedMessages messages;
    QTemporaryDir dir;
};

TEST_F(SpreadsheetTest, FirstSheetOfBothFormatsReadsAsText)
{
    // The upper-case extension must be accepted as well.
    const QString xlsx = writeXlsx(QStringLiteral("liste.XLSX"));
    const QString xls = write(QStringLiteral("liste.xls"),
                              test::MinimalXls({{QStringLiteral("STOK_KOD"), QStringLiteral("MIKTAR"), QVariant(),
                                                 QStringLiteral("AÇIKLAMA")},
                                                {QStringLiteral("ŞAFT-01"), 2.5, QVariant(), QStringLiteral("ön düzen")},
                                                {1234567.0, 3.0}},
                                               QStringLiteral("Parçalar")));
    for (const QString& path : {xlsx, xls}) {
        SCOPED_TRACE(path.toStdString());
        SheetTable t;
        // The required names are given in another case ("stok_kod"), yet the read succeeds.
        ASSERT_TRUE(ExceldenOkuDosya(path, t, {QStringLiteral("stok_kod"), QStringLiteral("MIKTAR")}))
            << messages.lastText().toStdString();
        EXPECT_EQ(t.sheetName, QStringLiteral("Parçalar"));
        EXPECT_EQ(t.columns, (QStringList{QStringLiteral("STOK_KOD"), QStringLiteral("MIKTAR"), QString(),
                                          QStringLiteral("AÇIKLAMA")}));
        ASSERT_EQ(t.rows.size(), 2);
        // 2.5 becomes "2.5", and the empty caption column gives an empty cell.
        EXPECT_EQ(t.rows[0], (QStringList{QStringLiteral("ŞAFT-01"), QStringLiteral("2.5"), QString(),
                                          QStringLiteral("ön düzen")}));
        // The whole number 1234567 comes back as its digits, and 3.0 as "3", so codes stored as
        // numbers read as codes.
        EXPECT_EQ(t.rows[1][0], QStringLiteral("1234567"));
        EXPECT_EQ(t.rows[1][1], QStringLiteral("3"));
        // A cell beyond a short row's end reads as an empty string.
        EXPECT_EQ(t.rows[1][3], QString());
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SpreadsheetTest, BadWorkbooksGiveOneClearMessage)
{
    const QByteArray xlsx = [&] {
        QFile f(writeXlsx(QStringLiteral("tam.xlsx")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QByteArray flipped = xlsx;
    // Damages every seventh byte but leaves the first 100 and the last 200 bytes untouched.
    for (int i = 100; i < flipped.size() - 200; i += 7)
        flipped[i] = char(flipped[i] ^ 0x5A);
    const QByteArray xls = test::MinimalXls({{QStringLiteral("A")}, {QStringLiteral("B")}});

    struct Case {
        QString name;
        QByteArray data;
        QStringList required;
        QString says;
    };
    const QList<Case> cases = {
        {QStringLiteral("bos.xlsx"), QByteArray(), {}, QStringLiteral("dosyası boş.")},
        {QStringLiteral("metin.xlsx"), "STOK_KOD;MIKTAR\n1;2\n", {}, QStringLiteral("bir Excel dosyası değil")},
        {QStringLiteral("metin.xls"), "STOK_KOD;MIKTAR\n1;2\n", {}, QStringLiteral("bir Excel dosyası değil")},
        {QStringLiteral("yarim.xlsx"), xlsx.left(xlsx.size() / 2), {}, QStringLiteral("bozuk")},
        {QStringLiteral("bozuk.xlsx"), flipped, {}, QStringLiteral("bozuk")},
        {QStringLiteral("yarim.xls"), xls.left(700), {}, QStringLiteral("bozuk")},
        {QStringLiteral("eksik.xlsx"), xlsx, {QStringLiteral("STOK_KOD"), QStringLiteral("FIYAT")},
         QStringLiteral("beklenen sütunlar yok: FIYAT")},
        {QStringLiteral("eksik.xls"), xls, {QStringLiteral("A"), QStringLiteral("MIKTAR")},
         QStringLiteral("beklenen sütunlar yok: MIKTAR")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        messages.clear();
        SheetTable t;
        // A stale column, to show that a refusal clears the table.
        t.columns << QStringLiteral("eski");
        EXPECT_FALSE(ExceldenOkuDosya(write(c.name, c.data), t, c.required));
        EXPECT_TRUE(t.columns.isEmpty());
        EXPECT_TRUE(t.rows.isEmpty());
        // Each bad workbook gives exactly one message, and it starts with "Hata:".
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Hata:")));
        EXPECT_TRUE(messages.lastText().contains(c.says)) << messages.lastText().toStdString();
    }
}


// Cells come typed: numbers as numbers, a date-styled cell as a date (with
// its time when the style shows one), a time as a time, text as text (a
// code with leading zeros included); the text of a date is the date.
TEST_F(SpreadsheetTest, CellsComeTypedWithDatesAsDates)
{
    const QString path = dir.filePath(QStringLiteral("tipli.xlsx"));
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sayfa1");
    const auto bicim = [&](const char* kod) {
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, kod);
        return f;
    };
    lxw_format* gun = bicim("dd.mm.yyyy");
    lxw_format* an = bicim("dd.mm.yyyy hh:mm");
    lxw_format* saat = bicim("hh:mm");
    // The doubled backslash in the C string gives the format a single backslash.
    lxw_format* para = bicim("#,##0.00\\ \"TL\"");
    lxw_format* yerlesik = workbook_add_format(wb);
    format_set_num_format_index(yerlesik, 14);
    const char* basliklar[] = {"KOD", "TARIH", "AN", "GUN", "SAAT", "TUTAR", "ADET", "EVET"};
    for (int c = 0; c < int(std::size(basliklar)); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), basliklar[c], nullptr);
    lxw_datetime tarih{2026, 12, 31, 0, 0, 0};
    lxw_datetime anlik{2026, 12, 31, 14, 5, 0};
    lxw_datetime ocak{2025, 1, 2, 0, 0, 0};
    // A zero date gives a time-only value.
    lxw_datetime sabah{0, 0, 0, 8, 30, 0};
    worksheet_write_string(ws, 1, 0, "0012", nullptr);
    worksheet_write_datetime(ws, 1, 1, &tarih, gun);
    worksheet_write_datetime(ws, 1, 2, &anlik, an);
    worksheet_write_datetime(ws, 1, 3, &ocak, yerlesik);
    worksheet_write_datetime(ws, 1, 4, &sabah, saat);
    // The currency format does not change the value: it reads back as the number 1234.5, and its
    // text carries no currency.
    worksheet_write_number(ws, 1, 5, 1234.5, para);
    worksheet_write_number(ws, 1, 6, 3, nullptr);
    worksheet_write_boolean(ws, 1, 7, 1, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    SheetTable t;
    ASSERT_TRUE(ExceldenOkuDosya(path, t)) << messages.lastText().toStdString();
    // One data row below the captions.
    ASSERT_EQ(t.values.size(), 1);
    struct Case {
        int column;
        QVariant value;
        QString text;
    };
    const Case cases[] = {
        {0, QStringLiteral("0012"), QStringLiteral("0012")},
        {1, QDate(2026, 12, 31), QStringLiteral("31.12.2026")},
        {2, QDateTime(QDate(2026, 12, 31), QTime(14, 5)), QStringLiteral("31.12.2026 14:05")},
        {3, QDate(2025, 1, 2), QStringLiteral("02.01.2025")},
        {4, QTime(8, 30), QStringLiteral("08:30")},
        {5, 1234.5, QStringLiteral("1234.5")},
        {6, 3.0, QStringLiteral("3")},
        {7, true, QStringLiteral("TRUE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(basliklar[c.column]);
        const QVariant v = t.value(0, c.column);
        EXPECT_EQ(v.typeId(), c.value.typeId()) << v.typeName();
        EXPECT_EQ(v, c.value) << v.toString().toStdString();
        EXPECT_EQ(t.rows[0][c.column], c.text);
    }
    // A row beyond the sheet gives an invalid QVariant, not an empty one.
    EXPECT_FALSE(t.value(1, 0).isValid());
    EXPECT_EQ(messages.count(), 0);
}

// What reading a workbook comes to, in a child process: the refusal, or the rows read.
QString readOutcome(const QString& path)
{
    // Calls the reader directly and turns SpreadsheetError into its text, so the child always
    // hands back a string.
    try {
        const SheetTable t = ReadSpreadsheet(path);
        return QStringLiteral("%1 rows read").arg(t.rows.size());
    } catch (const SpreadsheetError& e) {
        return e.text();
    }
}

// Damaged workbooks of both formats: each read in a child that must answer
// within the limit, refused with the file named; none crashes or hangs.
TEST_F(SpreadsheetTest, DamagedWorkbooksAreRefusedInBoundedTime)
{
    const QByteArray xlsx = [&] {
        QFile f(writeXlsx(QStringLiteral("tam.xlsx")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QList<QVariantList> rows{{QStringLiteral("STOK_KOD"), QStringLiteral("MIKTAR")}};
    for (int i = 0; i < 40; ++i)
        rows.append({QStringLiteral("P-%1").arg(i), double(i)});
    const QByteArray xls = test::MinimalXls(rows);
    // 40 data rows below the caption row.
    ASSERT_EQ(readOutcome(write(QStringLiteral("tam.xls"), xls)), QStringLiteral("40 rows read"));
    ASSERT_EQ(readOutcome(dir.filePath(QStringLiteral("tam.xlsx"))), QStringLiteral("2 rows read"));

    // The zip's directory: its end record, and the first member's entry in it.
    const qsizetype end = xlsx.lastIndexOf(QByteArray("PK\x05\x06", 4));
    const qsizetype entry = xlsx.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(end, 0);
    ASSERT_GT(entry, 0);
    // The workbook stream: its first record, and the sheet's dimensions.
    const qsizetype dims = xls.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
    ASSERT_GT(dims, 1536);
    const auto le = test::LittleEndian;

    struct Case {
        const char* what;
        QString name;
        QByteArray data;
        QString says; // the refusal's text after the path; empty: the whole sheet is read
    };
    const QString damaged = QStringLiteral(" okunamadı: dosya bozuk ya da bir Excel dosyası değil.");
    const QList<Case> cases = {
        {"xlsx cut to 30 bytes", QStringLiteral("a.xlsx"), test::Cut(xlsx, 30), damaged},
        {"xlsx cut to 1 KB", QStringLiteral("b.xlsx"), test::Cut(xlsx, 1024), damaged},
        {"xlsx cut at the directory", QStringLiteral("c.xlsx"), test::Cut(xlsx, entry), damaged},
        {"xlsx cut one byte short", QStringLiteral("d.xlsx"), test::Cut(xlsx, xlsx.size() - 1), damaged},
        {"xlsx with 65,535 members", QStringLiteral("e.xlsx"), test::Patched(xlsx, end + 8, le(0xFFFF, 2) + le(0xFFFF, 2)), damaged},
        {"xlsx directory past the end", QStringLiteral("f.xlsx"), test::Patched(xlsx, end + 16, le(0x7FFFFFF0, 4)), damaged},
        {"xlsx directory size wrong", QStringLiteral("g.xlsx"), test::Patched(xlsx, end + 12, le(0x7FFFFFF0, 4)), damaged},
        {"xlsx member of 400 MB", QStringLiteral("h.xlsx"), test::Patched(xlsx, entry + 24, le(400u << 20, 4)), damaged},
        {"xlsx member of 4 GB", QStringLiteral("i.xlsx"), test::Patched(xlsx, entry + 24, le(0xFFFFFFFF, 4)), damaged},
        {"xlsx member short", QStringLiteral("j.xlsx"), test::Patched(xlsx, entry + 24, le(3, 4)), damaged},
        {"xlsx packed size wrong", QStringLiteral("k.xlsx"), test::Patched(xlsx, entry + 20, le(0x7FFFFFF0, 4)), damaged},
        {"xlsx name length wrong", QStringLiteral("l.xlsx"), test::Patched(xlsx, entry + 28, le(0xFFFF, 2)), damaged},
        {"xlsx garbage", QStringLiteral("m.xlsx"), garbage(8192), damaged},
        {"xlsx empty", QStringLiteral("n.xlsx"), QByteArray(), QStringLiteral(" dosyası boş.")},
        {"xls cut to 100 bytes", QStringLiteral("a.xls"), test::Cut(xls, 100), damaged},
        {"xls cut after the header", QStringLiteral("b.xls"), test::Cut(xls, 512), damaged},
        {"xls cut in the directory", QStringLiteral("c.xls"), test::Cut(xls, 1100), damaged},
        {"xls cut in the stream", QStringLiteral("d.xls"), test::Cut(xls, 3000), damaged},
        {"xls cut in the sheet", QStringLiteral("e.xls"), test::Cut(xls, dims + 40), damaged},
        {"xls cut one byte short", QStringLiteral("f.xls"), test::Cut(xls, xls.size() - 1), damaged},
        {"xls record longer than the stream", QStringLiteral("g.xls"), test::Patched(xls, 1536 + 2, le(0xFFFF, 2)), damaged},
        {"xls sheet of 2 billion rows", QStringLiteral("h.xls"), test::Patched(xls, dims + 8, le(0x7FFFFFFF, 4)), damaged},
        // FreeXL bounds the columns by the format and follows the stream's
        // sectors, not its stated size: these are read whole, never in part.
        {"xls sheet of 65,535 columns", QStringLiteral("i.xls"), test::Patched(xls, dims + 14, le(0xFFFF, 2)), {}},
        {"xls stream longer than the file", QStringLiteral("j.xls"), test::Patched(xls, 1024 + 128 + 0x78, le(0x7FFFFFF0, 4)), {}},
        {"xls allocation table count wrong", QStringLiteral("k.xls"), test::Patched(xls, 0x2C, le(0x7FFFFFF0, 4)), damaged},
        {"xls sector size wrong", QStringLiteral("l.xls"), test::Patched(xls, 0x1E, le(30, 2)), damaged},
        {"xls garbage", QStringLiteral("m.xls"), garbage(8192), damaged},
        {"xls empty", QStringLiteral("n.xls"), QByteArray(), QStringLiteral(" dosyası boş.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(c.name, c.data);
        // The path is captured by reference; it stays alive because the child runs before the loop
        // moves on.
        const test::ChildResult r = test::RunInChild([&] { return readOutcome(path); });
        EXPECT_EQ(r.outcome, test::ChildResult::Answered) << test::Describe(r).toStdString();
        // The text is compared only when the child answered, so a crash or a hang gives a single
        // failure, not a second misleading one.
        if (r.outcome == test::ChildResult::Answered) {
            EXPECT_EQ(r.text, c.says.isEmpty() ? QStringLiteral("40 rows read") : QDir::toNativeSeparators(path) + c.says);
        }
    }
}

// The child's limit is the processor time it used, not the clock's: a
// reader that runs away is stopped and said to hang, however busy the machine.
TEST(ChildRunTest, AChildThatRunsAwayIsStoppedAtItsLimitOfProcessorTime)
{
    const test::ChildResult r = test::RunInChild(
        [] {
            // The relaxed atomic increments are side effects, so the compiler must keep the
            // endless loop.
            std::atomic<unsigned long> i{0};
            for (;;)
                i.fetch_add(1, std::memory_order_relaxed);
            // Never reached. It lets the lambda's return type be QString.
            return QString();
        },
        1);
    EXPECT_EQ(r.outcome, test::ChildResult::Hung) << test::Describe(r).toStdString();
}

TEST_F(SpreadsheetTest, ExportedTableOpensAsAWorkbook)
{
    QStandardItemModel m(2, 2);
    m.setHorizontalHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Açıklama")});
    m.setData(m.index(0, 0), QStringLiteral("K1"));
    m.setData(m.index(0, 1), QStringLiteral("Şanzıman"));
    m.setData(m.index(1, 0), QStringLiteral("K2"));
    QString opened;
    // The hook records the path instead of starting a spreadsheet program.
    SetOpenDocumentHook([&](const QString& p) { opened = p; });
    // Puts the per-user data folder, where the export is written, inside the temporary folder.
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const QString path = ExceleAktar(m);
    // The hook is reset before the assertions, so a failing assertion cannot leave it set for
    // later tests.
    SetOpenDocumentHook({});
    EXPECT_EQ(opened, path);
    SheetTable t;
    ASSERT_TRUE(ExceldenOkuDosya(path, t));
    EXPECT_EQ(t.columns, (QStringList{QStringLiteral("Kod"), QStringLiteral("Açıklama")}));
    ASSERT_EQ(t.rows.size(), 2);
    // Cell (1,1) was never set. Only the texts that were set are checked here.
    EXPECT_EQ(t.rows[0][1], QStringLiteral("Şanzıman"));
}

// A cell a workbook cannot hold is written as "<Hatalı Veri!>" and the row
// goes on: a text longer than a cell takes (32,767 characters) and a number
// that is none (not a number, infinite).
TEST_F(SpreadsheetTest, ACellTheWorkbookCannotHoldIsWrittenAsHataliVeri)
{
    const QString hatali = QStringLiteral("<Hatalı Veri!>");
    struct Case {
        const char* ne;
        QVariant deger;
        QString okunan;
    } const cases[] = {
        {"a text a cell takes", QString(32767, QLatin1Char('a')), QString(32767, QLatin1Char('a'))},
        {"a text longer than a cell takes", QString(32768, QLatin1Char('a')), hatali},
        {"a number", 12.5, QStringLiteral("12.5")},
        {"not a number", std::nan(""), hatali},
        {"infinite", std::numeric_limits<double>::infinity(), hatali},
        {"minus infinite", -std::numeric_limits<double>::infinity(), hatali},
    };
    // Column 2 follows each hard cell, to show that the row goes on after it.
    QStandardItemModel m(int(std::size(cases)), 3);
    m.setHorizontalHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Değer"), QStringLiteral("Sonra")});
    for (int r = 0; r < int(std::size(cases)); ++r) {
        m.setData(m.index(r, 0), QStringLiteral("K%1").arg(r));
        m.setData(m.index(r, 1), cases[r].deger);
        m.setData(m.index(r, 2), QStringLiteral("devam %1").arg(r));
    }
    // An empty hook, so that no program is started.
    SetOpenDocumentHook([](const QString&) {});
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const QString path = ExceleAktar(m);
    SetOpenDocumentHook({});
    SheetTable t;
    ASSERT_TRUE(ExceldenOkuDosya(path, t));
    ASSERT_EQ(t.rows.size(), int(std::size(cases)));
    // A long text is told by its length.
    const auto kisa = [](const QString& x) { return x.size() > 40 ? QStringLiteral("%1 characters").arg(x.size()) : x; };
    for (int r = 0; r < int(std::size(cases)); ++r) {
        SCOPED_TRACE(cases[r].ne);
        EXPECT_EQ(kisa(t.rows[r][1]), kisa(cases[r].okunan));
        EXPECT_EQ(t.rows[r][2], QStringLiteral("devam %1").arg(r)) << "the row goes on";
    }
}

} // namespace
} // namespace tornaly
