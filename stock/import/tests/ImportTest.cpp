/*
 * Tests importing stock and account cards from dBase and Paradox tables. A file is opened with
 * KaynakTabloAc, its rows are staged into FYTTMP with DosyayiSorgula, and cards are written from
 * the staging with KartlariGuncelle; price lists go through FiyatListesiniAktar and
 * FiyatDisketiAktar, and TFormFytXfer runs the same steps from buttons. Helpers write sample
 * tables with shapelib and pxlib, damage their bytes, and open them in a child process, so a
 * reader that gives no answer within the limit fails only its case. Every test starts from the
 * fixture's single card P-2, numbered 50, with the new-number counter at 100. Each damaged or
 * refused input must produce a message naming the file and leave the tables unchanged.
 */
#include "accounts/AccountsSchema.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "stock/import/FytXfer.h"
#include "stock/import/FytXferForm.h"
#include "testsupport/ChildRun.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/Mutants.h"
#include "testsupport/TestSupport.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// One column of a sample dBase file; en and ondalik go to DBFAddField as the field's width and
// decimal places.
struct DbfAlan {
    const char* ad;
    DBFFieldType tur;
    int en, ondalik;
};

// A dBase file written with shapelib's writer; "~" stands for a null value.
QString dbfYaz(const QString& yol, const QList<DbfAlan>& alanlar, const QList<QStringList>& satirlar)
{
    // A failed create is reported but not stopped, so a later failure in this test may come from
    // this call.
    DBFHandle h = DBFCreate(QFile::encodeName(yol).constData());
    EXPECT_NE(h, nullptr);
    for (const DbfAlan& a : alanlar)
        DBFAddField(h, a.ad, a.tur, a.en, a.ondalik);
    // Rows are written by index, so each entry of satirlar must hold at least as many values as
    // alanlar has fields, in the same order.
    for (int r = 0; r < satirlar.size(); ++r)
        for (int f = 0; f < alanlar.size(); ++f) {
            // "~" is compared before the type, so a null can be written into a number column as
            // well as a text column.
            const QString v = satirlar[r][f];
            if (v == QLatin1String("~"))
                DBFWriteNULLAttribute(h, r, f);
            else if (alanlar[f].tur == FTDouble)
                DBFWriteDoubleAttribute(h, r, f, v.toDouble());
            else
                DBFWriteStringAttribute(h, r, f, v.toUtf8().constData());
        }
    // The handle is closed before the path is returned, so the file is complete on disk when a
    // caller opens it.
    DBFClose(h);
    return yol;
}

// SHA-256 of the whole file, compared before and after an import to show the source was not
// written.
QByteArray ozet(const QString& yol)
{
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The raw bytes of a file, used as the undamaged original that the damage cases patch or cut.
QByteArray icerik(const QString& yol)
{
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncate replaces any earlier file of the same name, so a name can be written again within one
// test.
QString dosyaYaz(const QString& yol, const QByteArray& veri)
{
    QFile f(yol);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(veri);
    return yol;
}

// A Paradox table (STOK_KOD A25, ADI A45) written with pxlib's writer.
QString paradoxYaz(const QString& yol, const QList<QPair<QByteArray, QByteArray>>& satirlar)
{
    // The field array and both names are allocated through the document's own allocator rather
    // than new.
    pxdoc_t* px = PX_new();
    auto* alanlar = static_cast<pxfield_t*>(px->malloc(px, 2 * sizeof(pxfield_t), "test"));
    auto ad = [&](const char* s) {
        char* a = static_cast<char*>(px->malloc(px, std::strlen(s) + 1, "test"));
        std::strcpy(a, s);
        return a;
    };
    // Code takes record bytes 0 to 24 and the name 25 to 69, so a record is 70 bytes; the damage
    // cases rely on this length.
    alanlar[0] = {ad("STOK_KOD"), pxfAlpha, 25, 0};
    alanlar[1] = {ad("ADI"), pxfAlpha, 45, 0};
    EXPECT_EQ(PX_create_file(px, alanlar, 2, QFile::encodeName(yol).constData(), pxfFileTypNonIndexDB), 0);
    // One buffer is reused for every row; it is cleared before each row so a shorter value never
    // keeps bytes from the row before.
    QByteArray kayit(PX_get_recordsize(px), '\0');
    for (auto [kod, isim] : satirlar) {
        kayit.fill('\0');
        PX_put_data_alpha(px, kayit.data(), 25, kod.data());
        PX_put_data_alpha(px, kayit.data() + 25, 45, isim.data());
        PX_put_record(px, kayit.data());
    }
    // Closing before PX_delete finishes the file on disk before the document is released.
    PX_close(px);
    PX_delete(px);
    return yol;
}

// Bytes that are no table of any kind, the same on every run.
QByteArray cop(int n)
{
    // A fixed seed and a linear congruential step give the same bytes every run; the top byte of
    // each state is used.
    QByteArray b(n, '\0');
    quint32 x = 12345;
    for (char& c : b) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    return b;
}

// What opening a file comes to, in a child process: the refusal's text, or
// the rows read.
QString acilis(const QString& yol)
{
    // The result is returned as text so it can cross the process boundary: either the row count or
    // the refusal message.
    try {
        const auto t = KaynakTabloAc(yol);
        return S("%1 satır okundu").arg(t->satirSayisi());
    } catch (const IslemReddi& e) {
        return e.text();
    }
}

// One damaged sample: a trace label, the bytes to write and the message reason expected.
struct HasarliDosya {
    const char* ad;
    QByteArray veri;
    QString neden; // after "<file> dosyası bozuk ya da eksik: "; empty: not a table at all
};

// Each damaged sample is opened in a child that must answer within the
// limit, with the file named and the fault told.
void hepsiReddedilir(const QTemporaryDir& dir, const QString& uzanti, const QList<HasarliDosya>& cases)
{
    // Files are numbered hasarli1, hasarli2 and so on, so each expected message names the file of
    // its own case.
    int i = 0;
    for (const HasarliDosya& c : cases) {
        SCOPED_TRACE(c.ad);
        const QString ad = S("hasarli%1.%2").arg(++i).arg(uzanti);
        const QString yol = dosyaYaz(dir.filePath(ad), c.veri);
        const ChildResult r = RunInChild([&] { return acilis(yol); });
        // An outcome other than Answered is reported through Describe, and the text check is
        // skipped because there is no text to compare.
        EXPECT_EQ(r.outcome, ChildResult::Answered) << Describe(r).toStdString();
        if (r.outcome != ChildResult::Answered)
            continue;
        // An empty neden expects the "not a dBase or Paradox file" wording; otherwise the file is
        // expected to be recognised but refused as damaged for that reason.
        EXPECT_EQ(r.text, c.neden.isEmpty() ? S("%1 bir dBase (.dbf) ya da Paradox (.db) dosyası değil.").arg(ad)
                                            : S("%1 dosyası bozuk ya da eksik: %2").arg(ad, c.neden));
    }
}

// Card P-2 exists; the file brings P-1 twice, P-2, P-3 and a row without a code.
class ImportTest : public DbTest {
protected:
    // The accounts schema provides STOK, NEWSTOK, FYTTMP, CARI and the other tables these tests
    // query.
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // The form and the price-disk import read the database from ctx, so it must point at the
        // test database before either runs.
        ctx.Database1 = db;
        // The one existing card: P-2 with number 50 and price 55, against which staging finds a
        // match and updates are checked.
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL) VALUES (50, 'P-2', 'ESKİ AD', 55)"));
        // New cards are numbered from this counter, so the first added card gets 100.
        db.exec(S("UPDATE NEWSTOK SET YENINO = 100"));
        // Five rows: P-1 twice, P-2 with only a new name, a row with no code, and P-3; nulls let
        // the tests check that empty values keep a card's own.
        dosya = dbfYaz(dir.filePath(S("stok.dbf")),
                       {{"STOK_KOD", FTString, 25, 0}, {"ADI", FTString, 45, 0}, {"FIYAT", FTDouble, 12, 2},
                        {"GRUP", FTString, 30, 0}, {"MARKA", FTString, 15, 0}},
                       {{S("P-1"), S("FREN BALATASI"), S("100"), S("FRENLER"), S("BOSCH")},
                        {S("P-2"), S("YENİ AD"), S("~"), S("~"), S("~")},
                        {S("P-1"), S("İKİNCİ"), S("1"), S("~"), S("~")},
                        {S("~"), S("KODSUZ"), S("1"), S("~"), S("~")},
                        {S("P-3"), S("FİLTRE"), S("80"), S("FRENLER"), S("~")}});
        // Each pair maps a source field of the file to the staging column it fills.
        harita = {{S("STOK_KOD"), S("STOK_KOD_NO")}, {S("ADI"), S("STOK_ADI_TR")}, {S("FIYAT"), S("SAT_FYT_TL")},
                  {S("GRUP"), S("GRUP_NO")}, {S("MARKA"), S("MARKA")}};
    }
    // Steps 1 to 3 on the form: the file chosen, its fields mapped, queried.
    void dosyayiSorgula(TFormFytXfer& f)
    {
        // The queued path answers the open-file dialog that Btn1 shows.
        messages.answerFile(dosya);
        f.Btn1->click();
        // Mapping is done with hedefVer after the file is loaded, since the source fields come
        // from the chosen file.
        for (const AlanEslesmesi& e : harita)
            f.hedefVer(e.kaynak, e.hedef);
        f.Btn3->click();
    }
    // Returns -1 when the query gives no row, so a missing row never matches an expected count.
    int sayi(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Returns "?" when the query gives no row, distinct from any expected text.
    QString metin(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toString() : S("?");
    }

    // Holds every file the tests write; it is removed with the fixture.
    QTemporaryDir dir;
    QString dosya;
    QList<AlanEslesmesi> harita;
};

// Five file rows stage three: P-1 once despite two rows, P-2, P-3, with the code-less row left
// out. P-1 and the empty code are listed as repeats, and P-1 and P-3 as missing because only P-2
// has a card.
TEST_F(ImportTest, StagingKeepsOneRowPerCodeAndListsRepeatsAndMissingCards)
{
    const QByteArray once = ozet(dosya);
    const auto kaynak = KaynakTabloAc(dosya);
    const SorguSonucu s = DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    EXPECT_EQ(s.dosyada, 5);
    EXPECT_EQ(s.listede, 3);
    EXPECT_EQ(s.tekrarlananlar, (QStringList{S("P-1"), QString()}));
    EXPECT_EQ(s.olmayanlar, (QStringList{S("P-1"), S("P-3")}));
    // The staged P-2 row carries the matching card's number 50.
    EXPECT_EQ(sayi(S("SELECT GER_NO FROM FYTTMP WHERE STOK_KOD_NO = 'P-2'")), 50);
    EXPECT_EQ(ozet(dosya), once); // the source file is never written
    // One group for the name, used by both rows; the brand is recorded.
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM GRUP WHERE GRUP_ADI = 'FRENLER'")), 1);
    // Both FRENLER rows point at one group number, so the group is created once by name and
    // reused.
    EXPECT_EQ(sayi(S("SELECT COUNT(DISTINCT GRUP_NO) FROM FYTTMP WHERE GRUP_NO IS NOT NULL")), 1);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM MARKALAR WHERE MARKA_KOD = 'BOSCH'")), 1);
}

// A date kept as text in the file is read as a typed date is: with one or two
// digits for the day and month.
TEST_F(ImportTest, ADateWrittenAsTextIsReadAsTheDateFieldsReadIt)
{
    // Each code pairs the text written with the date expected: single digits are accepted, 31.02
    // is an impossible date and the null "~" is read as no date.
    const struct {
        const char* kod;
        const char* yazilan;
        QDate okunan;
    } tarihler[] = {{"T-1", "05.05.2026", QDate(2026, 5, 5)},
                    {"T-2", "5.5.2026", QDate(2026, 5, 5)},
                    {"T-3", "31.1.2026", QDate(2026, 1, 31)},
                    {"T-4", "31.02.2026", QDate()},
                    {"T-5", "~", QDate()}};
    QList<QStringList> satirlar;
    for (const auto& t : tarihler)
        satirlar << QStringList{S(t.kod), S(t.yazilan)};
    const QString yol =
        dbfYaz(dir.filePath(S("tarih.dbf")), {{"STOK_KOD", FTString, 25, 0}, {"TARIH", FTString, 10, 0}}, satirlar);
    const auto kaynak = KaynakTabloAc(yol);
    DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, {{S("STOK_KOD"), S("STOK_KOD_NO")}, {S("TARIH"), S("FYT_TRH")}});
    // The expected null QDate for T-4 and T-5 shows that a text that is no valid date stages as no
    // date rather than as an error.
    for (const auto& t : tarihler) {
        const QVariant v = SqlLookup(db, S("SELECT FYT_TRH FROM FYTTMP WHERE STOK_KOD_NO = :K"), QVariantList{S(t.kod)});
        EXPECT_EQ(Query::toDate(v), t.okunan) << t.yazilan;
    }
}

TEST_F(ImportTest, UpdateTouchesOnlyMappedColumnsAndAddsOnlyWhenAsked)
{
    const auto kaynak = KaynakTabloAc(dosya);
    DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    // With adding off, only P-2 is written; P-1 and P-3 have no card and STOK keeps its one row.
    GuncellemeSonucu g = KartlariGuncelle(db, AktarimTuru::Stok, harita, false);
    EXPECT_EQ(g.eklenen, 0);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 1);
    EXPECT_EQ(metin(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_NO = 50")), S("YENİ AD"));
    // The file's FIYAT for P-2 is null, so the mapped price column keeps 55.
    EXPECT_EQ(sayi(S("SELECT SAT_FYT_TL FROM STOK WHERE STOK_NO = 50")), 55); // empty in the file: kept

    // With adding on, P-1 and P-3 get numbers 100 and 101 from the counter, which then reads 102.
    g = KartlariGuncelle(db, AktarimTuru::Stok, harita, true);
    EXPECT_EQ(g.eklenen, 2);
    EXPECT_EQ(sayi(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'P-1'")), 100);
    EXPECT_EQ(sayi(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'P-3'")), 101);
    EXPECT_EQ(sayi(S("SELECT YENINO FROM NEWSTOK")), 102);
    // The brand and group from P-1's and P-3's rows reach the new cards.
    EXPECT_EQ(metin(S("SELECT MARKAKOD FROM STOK WHERE STOK_KOD_NO = 'P-1'")), S("BOSCH"));
    EXPECT_EQ(metin(S("SELECT G.GRUP_ADI FROM STOK S JOIN GRUP G ON G.GRUP_KODU = S.GRUP_NO WHERE S.STOK_KOD_NO = 'P-3'")),
              S("FRENLER"));

    // A second run finds every card and adds nothing.
    const SorguSonucu s = DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    EXPECT_TRUE(s.olmayanlar.isEmpty());
    g = KartlariGuncelle(db, AktarimTuru::Stok, harita, true);
    EXPECT_EQ(g.eklenen, 0);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 3);
}

TEST_F(ImportTest, BadInputIsRefusedWithNothingWritten)
{
    // A text file with a .dbf name: KaynakTabloAc judges the content, so the extension does not
    // make it a table.
    QFile metinDosyasi(dir.filePath(S("liste.dbf")));
    ASSERT_TRUE(metinDosyasi.open(QIODevice::WriteOnly));
    metinDosyasi.write("KOD;AD\nP-1;FREN\n");
    metinDosyasi.close();
    struct Case {
        const char* ad;
        std::function<void()> calis;
        QString mesaj;
    };
    const auto kaynak = KaynakTabloAc(dosya);
    QList<AlanEslesmesi> kodsuz = harita;
    // Clearing the code's target leaves the map with no STOK_KOD_NO, which both steps refuse.
    kodsuz[0].hedef.clear();
    QList<AlanEslesmesi> sahte = harita;
    // A target that is SQL text instead of a staging column must be refused as a name, both when
    // staging and when updating.
    sahte[1].hedef = S("STOK_ADI_TR=NULL; DELETE FROM STOK");
    const Case cases[] = {
        {"not a dBase or Paradox file", [&] { KaynakTabloAc(metinDosyasi.fileName()); },
         S("liste.dbf bir dBase (.dbf) ya da Paradox (.db) dosyası değil.")},
        {"map without the code", [&] { DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, kodsuz); },
         S("Stok Kodu olmadan aktarım yapılamaz! Lütfen Stok Kodu alanının başlığına 'STOK_KOD' yazınız.")},
        {"target that is no staging column", [&] { DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, sahte); },
         S("\"STOK_ADI_TR=NULL; DELETE FROM STOK\" aktarılabilecek bir hedef alan değil.")},
        {"update with such a target", [&] { KartlariGuncelle(db, AktarimTuru::Stok, sahte, true); },
         S("\"STOK_ADI_TR=NULL; DELETE FROM STOK\" aktarılabilecek bir hedef alan değil.")},
    };
    // For each case the guard must report failure, show that case's message, and leave FYTTMP
    // empty and STOK at its single card.
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(Guard(c.calis)) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM FYTTMP")), 0) << c.ad;
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 1) << c.ad;
    }
}

TEST_F(ImportTest, AnEmptyCounterGivesTheFirstCardNumberOne)
{
    // With no counter row and no cards, all three codes are missing; they are numbered 1 to 3 and
    // the counter is left at 4.
    db.exec(S("DELETE FROM NEWSTOK"));
    db.exec(S("DELETE FROM STOK"));
    const auto kaynak = KaynakTabloAc(dosya);
    DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    KartlariGuncelle(db, AktarimTuru::Stok, harita, true);
    EXPECT_EQ(sayi(S("SELECT MIN(STOK_NO) FROM STOK")), 1);
    EXPECT_EQ(sayi(S("SELECT YENINO FROM NEWSTOK")), 4);
}

TEST_F(ImportTest, AccountCardsComeInThroughTheirOwnStaging)
{
    // C1 exists with a phone number; the file's null phone for C1 must keep 111, and C2 must be
    // added with 222.
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, TEL1) VALUES ('C1', 'ESKİ', '111')"));
    const QString yol = dbfYaz(dir.filePath(S("cari.dbf")),
                               {{"CARI_KOD", FTString, 11, 0}, {"UNVAN", FTString, 45, 0}, {"TEL", FTString, 17, 0}},
                               {{S("C1"), S("YENİ"), S("~")}, {S("C2"), S("İKİNCİ"), S("222")}});
    const QList<AlanEslesmesi> h{{S("CARI_KOD"), S("CARI_KOD")}, {S("UNVAN"), S("FIRMA_ADI")}, {S("TEL"), S("TEL1")}};
    const auto kaynak = KaynakTabloAc(yol);
    const SorguSonucu s = DosyayiSorgula(db, AktarimTuru::Cari, *kaynak, h);
    EXPECT_EQ(s.olmayanlar, QStringList{S("C2")});
    KartlariGuncelle(db, AktarimTuru::Cari, h, true);
    EXPECT_EQ(metin(S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = 'C1'")), S("YENİ"));
    EXPECT_EQ(metin(S("SELECT TEL1 FROM CARI WHERE CARI_KOD = 'C1'")), S("111"));
    EXPECT_EQ(metin(S("SELECT TEL1 FROM CARI WHERE CARI_KOD = 'C2'")), S("222"));
}

TEST_F(ImportTest, AParadoxTableIsReadLikeADbaseFile)
{
    // P-2 matches the fixture's card and P-9 does not, so the staging reports P-9 as missing.
    const QString yol = paradoxYaz(dir.filePath(S("stok.db")), {{"P-2", "PARADOX ADI"}, {"P-9", "YENİ PARÇA"}});

    const auto kaynak = KaynakTabloAc(yol);
    ASSERT_EQ(kaynak->satirSayisi(), 2);
    const QList<AlanEslesmesi> h{{S("STOK_KOD"), S("STOK_KOD_NO")}, {S("ADI"), S("STOK_ADI_TR")}};
    const SorguSonucu s = DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, h);
    EXPECT_EQ(s.olmayanlar, QStringList{S("P-9")});
    // Adding off: only P-2's name changes.
    KartlariGuncelle(db, AktarimTuru::Stok, h, false);
    EXPECT_EQ(metin(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_NO = 50")), S("PARADOX ADI"));
}

TEST_F(ImportTest, APriceListMatchesByTheWholeCodeSoASecondRunOnlyUpdates)
{
    // Three rows: P-2, a 17-character code not yet on a card, and a row with no code that is
    // counted as refused.
    const QString yol = dbfYaz(dir.filePath(S("Stokfyt.dbf")),
                               {{"KOD", FTString, 25, 0}, {"AD", FTString, 45, 0}, {"KDV", FTDouble, 4, 0},
                                {"FIYAT", FTDouble, 12, 2}, {"ESKIKOD", FTString, 25, 0}, {"YENIKOD", FTString, 25, 0},
                                {"ALTKOD", FTString, 25, 0}, {"MODEL", FTString, 15, 0}},
                               {{S("P-2"), S("FİYATLI AD"), S("20"), S("60"), S("~"), S("~"), S("~"), S("M1")},
                                {S("ABCDEFGHIJKLMNOPQ"), S("UZUN KODLU"), S("20"), S("7"), S("~"), S("~"), S("~"), S("M1")},
                                {S("~"), S("KODSUZ"), S("20"), S("7"), S("~"), S("~"), S("~"), S("~")}});
    // The price table is found by its file name in the folder.
    EXPECT_EQ(FiyatTablosuYolu(dir.path()), yol);
    const auto liste = KaynakTabloAc(yol);
    const QDate bugun(2026, 6, 1);
    FiyatListesiSonucu s = FiyatListesiniAktar(db, *liste, bugun);
    EXPECT_EQ(s.eklenen, 1);
    EXPECT_EQ(s.guncellenen, 1);
    EXPECT_EQ(s.reddedilen, 1);
    EXPECT_EQ(sayi(S("SELECT SAT_FYT_TL FROM STOK WHERE STOK_NO = 50")), 60);
    // The new long-code card takes number 100 from the counter.
    EXPECT_EQ(sayi(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'ABCDEFGHIJKLMNOPQ'")), 100);

    // The second run matches the long code to the card the first run added, so both rows update
    // and STOK stays at two cards.
    s = FiyatListesiniAktar(db, *liste, bugun);
    EXPECT_EQ(s.eklenen, 0);
    EXPECT_EQ(s.guncellenen, 2);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 2);
    // Both runs leave two rows of model M1 in PARACTIP.
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM PARACTIP WHERE PA_MODEL = 'M1'")), 2);
}

// Every card holds a main group and a VAT rate: a card the import brings
// without them is a spare part ("P") at 0 %, a price disk row without a rate
// keeps the card's own, and no writer can empty either.
TEST_F(ImportTest, EveryCardHoldsAMainGroupAndAVatRate)
{
    const auto kaynak = KaynakTabloAc(dosya);
    DosyayiSorgula(db, AktarimTuru::Stok, *kaynak, harita);
    KartlariGuncelle(db, AktarimTuru::Stok, harita, true);
    // The three cards include the fixture's P-2, whose insert set neither PAY nor KDV.
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE PAY = 'P' AND KDV = 0")), 3) << "P-1, P-3 and the fixture's P-2";

    // P-2's rate is set to 18 so the next import can show that a null KDV in the price disk leaves
    // it.
    db.exec(S("UPDATE STOK SET KDV = 18 WHERE STOK_NO = 50"));
    const QString yol = dbfYaz(dir.filePath(S("Stokfyt.dbf")),
                               {{"KOD", FTString, 25, 0}, {"AD", FTString, 45, 0}, {"KDV", FTDouble, 4, 0},
                                {"FIYAT", FTDouble, 12, 2}, {"YENIKOD", FTString, 25, 0}},
                               {{S("P-2"), S("FİYATLI AD"), S("~"), S("60"), S("~")},
                                {S("P-9"), S("YENİ PARÇA"), S("~"), S("7"), S("~")}});
    const auto liste = KaynakTabloAc(yol);
    const FiyatListesiSonucu f = FiyatListesiniAktar(db, *liste, QDate(2026, 6, 1));
    EXPECT_EQ(f.guncellenen, 1);
    EXPECT_EQ(f.eklenen, 1);
    EXPECT_EQ(sayi(S("SELECT KDV FROM STOK WHERE STOK_NO = 50")), 18);
    EXPECT_EQ(metin(S("SELECT PAY FROM STOK WHERE STOK_KOD_NO = 'P-9'")), S("P"));
    EXPECT_EQ(sayi(S("SELECT KDV FROM STOK WHERE STOK_KOD_NO = 'P-9' AND KDV IS NOT NULL")), 0);

    // The database itself refuses to empty either column, whatever writes it.
    for (const char* bosalt : {"UPDATE STOK SET PAY = NULL WHERE STOK_NO = 50", "UPDATE STOK SET KDV = NULL WHERE STOK_NO = 50"})
        EXPECT_THROW(db.exec(QString::fromLatin1(bosalt)), DbError) << bosalt;
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE PAY IS NULL OR KDV IS NULL")), 0);
}

// "Fiyat Disketinden Stokları Güncelle" without a price table, or with one
// that lacks the fields it needs: the message, and no card changes.
TEST_F(ImportTest, APriceDiskWithoutItsTableChangesNoCard)
{
    // bos is an empty folder; eksik holds a Stokfyt.dbf with only KOD and AD, lacking KDV, FIYAT
    // and YENIKOD.
    QTemporaryDir bos, eksik;
    dbfYaz(eksik.filePath(S("Stokfyt.dbf")), {{"KOD", FTString, 25, 0}, {"AD", FTString, 45, 0}},
           {{S("P-2"), S("YENİ AD")}});
    const struct {
        const char* ad;
        QString klasor;
        QString mesaj;
    } cases[] = {
        {"no table", bos.path(), S("Yeni Fiyat Tablosuna Ulaşılamadı! Hata(%1 klasöründe Stokfyt dosyası yok)").arg(bos.path())},
        {"fields missing", eksik.path(),
         S("Yeni Fiyat Tablosuna Ulaşılamadı! Hata(KOD, AD, KDV, FIYAT ve YENIKOD alanları olmalı)")},
    };
    for (const auto& c : cases) {
        messages.clear();
        // A yes is queued for the question the import asks before it starts.
        messages.answer(MsgYes);
        Guard([&] { FiyatDisketiAktar(ctx, c.klasor); });
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(metin(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_NO = 50")), S("ESKİ AD")) << c.ad;
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 1) << c.ad;
    }
}

// A dBase file is believed only as far as it holds whole records: a damaged
// count or a cut-off file is refused, however large the count.
TEST_F(ImportTest, DamagedDbaseFilesAreRefusedInBoundedTime)
{
    const QByteArray tam = icerik(dbfYaz(dir.filePath(S("uc.dbf")),
                                         {{"STOK_KOD", FTString, 25, 0}, {"ADI", FTString, 45, 0}, {"FIYAT", FTDouble, 12, 2}},
                                         {{S("P-1"), S("BİR"), S("1")}, {S("P-2"), S("İKİ"), S("2")}, {S("P-3"), S("ÜÇ"), S("3")}}));
    // The header and record lengths read from bytes 8 to 9 and 10 to 11, little-endian, so the
    // cuts below fall at exact record edges.
    const int baslik = quint8(tam[8]) | quint8(tam[9]) << 8, kayit = quint8(tam[10]) | quint8(tam[11]) << 8;
    ASSERT_EQ(acilis(dir.filePath(S("uc.dbf"))), S("3 satır okundu"));
    // Replaces the four-byte record count at offset 4; this local sayi hides the fixture's query
    // helper.
    const auto sayi = [&](quint64 n) { return Patched(tam, 4, LittleEndian(n, 4)); };
    const QString uc = S("başlığına göre 3 kayıt olmalı, dosyada %1 kayıt var.");
    // Byte 7 is the count's high byte: 3 plus 0x10 shifted 24 places gives 268435459. Cut at
    // header + 5 holds no whole record; header + 2 records + 10 and header + 3 records − 1 each
    // hold two. A record length of zero, a file cut inside the 32-byte header, an empty file and
    // random bytes are not taken as tables.
    hepsiReddedilir(dir, S("dbf"),
                    {
                        {"count 1,000", sayi(1000), S("başlığına göre 1000 kayıt olmalı, dosyada 3 kayıt var.")},
                        {"count 100,000", sayi(100000), S("başlığına göre 100000 kayıt olmalı, dosyada 3 kayıt var.")},
                        {"count 2,000,000", sayi(2000000), S("başlığına göre 2000000 kayıt olmalı, dosyada 3 kayıt var.")},
                        {"one high byte changed", Patched(tam, 7, QByteArray(1, '\x10')),
                         S("başlığına göre 268435459 kayıt olmalı, dosyada 3 kayıt var.")},
                        {"largest count", sayi(0xFFFFFFFFu), S("başlığına göre 4294967295 kayıt olmalı, dosyada 3 kayıt var.")},
                        {"cut inside the first record", Cut(tam, baslik + 5), uc.arg(0)},
                        {"cut inside the last record", Cut(tam, baslik + 2 * kayit + 10), uc.arg(2)},
                        {"cut one byte short", Cut(tam, baslik + 3 * kayit - 1), uc.arg(2)},
                        {"cut inside the field list", Cut(tam, 40), uc.arg(0)},
                        {"header length past the end", Patched(tam, 8, LittleEndian(60000, 2)), uc.arg(0)},
                        {"record length past the end", Patched(tam, 10, LittleEndian(60000, 2)), uc.arg(0)},
                        {"record length zero", Patched(tam, 10, LittleEndian(0, 2)), {}},
                        {"cut inside the header", Cut(tam, 20), {}},
                        {"empty", {}, {}},
                        {"garbage", cop(4096), {}},
                    });
}

// pxlib reads a cut-off Paradox file as a shorter table and follows a looping
// block link without end: the blocks are checked first, and its errors refuse.
TEST_F(ImportTest, DamagedParadoxFilesAreRefusedInBoundedTime)
{
    QList<QPair<QByteArray, QByteArray>> satirlar;
    for (int i = 1; i <= 50; ++i)
        satirlar.append({QByteArray("P-") + QByteArray::number(i), QByteArray("PARÇA")});
    // Fifty 70-byte records: 29 fit a 2048-byte block, since 30 would need 2100 bytes, leaving 21
    // for the second.
    const QByteArray tam = icerik(paradoxYaz(dir.filePath(S("elli.db")), satirlar));
    // Two blocks of 2 KB after a 2 KB header: 29 records in the first, 21 in the second.
    ASSERT_EQ(tam.size(), 6144);
    ASSERT_EQ(acilis(dir.filePath(S("elli.db"))), S("50 satır okundu"));
    // The expected block-count reason for a file holding the given number of whole blocks.
    const auto kisa = [](int bloklar) { return S("başlığına göre 2 veri bloğu olmalı, dosyada %1 blok var.").arg(bloklar); };
    const QString sifreli = S("şifreli ya da şifre alanı bozuk; şifresi kaldırılmadan okunamaz.");
    // Cuts at or before 2148 leave no whole block; cuts from 4096 up to one byte short of 6144
    // leave one. Byte 2048 starts the first block, so its first two bytes are the block's link; 1
    // points back at itself and 9 past the last block. Setting byte 0x79 to 60 changes the first
    // field from 25 to 60, giving 60 + 45 = 105 against a record of 70.
    hepsiReddedilir(dir, S("db"),
                    {
                        {"cut to 64 bytes", Cut(tam, 64), kisa(0)},
                        {"cut to 120 bytes", Cut(tam, 120), kisa(0)},
                        {"cut to 500 bytes", Cut(tam, 500), kisa(0)},
                        {"cut after the header", Cut(tam, 2048), kisa(0)},
                        {"cut inside the first block", Cut(tam, 2148), kisa(0)},
                        {"cut after the first block", Cut(tam, 4096), kisa(1)},
                        {"cut inside the last record", Cut(tam, 5000), kisa(1)},
                        {"cut one byte short", Cut(tam, 6143), kisa(1)},
                        {"count 1,000", Patched(tam, 6, LittleEndian(1000, 4)),
                         S("başlığına göre 1000 kayıt olmalı, veri bloklarında 50 kayıt var.")},
                        {"count 30", Patched(tam, 6, LittleEndian(30, 4)),
                         S("başlığına göre 30 kayıt olmalı, veri bloklarında 50 kayıt var.")},
                        {"block count 60,000", Patched(tam, 0x0C, LittleEndian(60000, 2)),
                         S("başlığına göre 60000 veri bloğu olmalı, dosyada 2 blok var.")},
                        {"a block linked to itself", Patched(tam, 2048, LittleEndian(1, 2)),
                         S("veri bloklarının bağlantısı bozuk (1. blok).")},
                        {"a block linked past the last", Patched(tam, 2048, LittleEndian(9, 2)),
                         S("veri bloklarının bağlantısı bozuk (9. blok).")},
                        {"a block holding too many records", Patched(tam, 2048 + 4, LittleEndian(0x7FFF, 2)),
                         S("1. veri bloğu 469 kayıt diyor, bloğa 29 kayıt sığar.")},
                        {"bytes 36 to 39 set to 00 00 00 10", Patched(tam, 36, QByteArray("\0\0\0\x10", 4)), sifreli},
                        {"an encryption key", Patched(tam, 0x25, LittleEndian(0x12345678, 4)), sifreli},
                        {"an encryption key in the data header", Patched(tam, 0x5C, LittleEndian(0x12345678, 4)), sifreli},
                        {"an index file's type", Patched(tam, 4, QByteArray(1, char(1))), {}},
                        {"a field longer than the record", Patched(tam, 0x79, QByteArray(1, char(60))),
                         S("alanlarının uzunlukları toplamı 105, kayıt uzunluğu 70.")},
                        {"block size unknown", Patched(tam, 5, QByteArray(1, char(7))), {}},
                        {"header length zero", Patched(tam, 2, LittleEndian(0, 2)), {}},
                        {"cut inside the header's counts", Cut(tam, 16), {}},
                        {"empty", {}, {}},
                        {"garbage", cop(6144), {}},
                    });
}

// Beside the cases above, a seeded loop of damaged copies of each kind of
// table: each is refused with the file named, or read with all its rows.
// They are read here, not in a child: no damage may make the reader loop.
TEST_F(ImportTest, RandomlyDamagedTablesAreRefusedOrReadWithAllTheirRows)
{
    // Fifty Paradox rows fill two blocks; twenty dBase rows carry a code, a name and a price.
    QList<QPair<QByteArray, QByteArray>> elli;
    QList<QStringList> yirmi;
    for (int i = 1; i <= 50; ++i) {
        elli.append({QByteArray("P-") + QByteArray::number(i), QByteArray("PARÇA")});
        if (i <= 20)
            yirmi.append({S("P-%1").arg(i), S("PARÇA %1").arg(i), QString::number(i * 1.5)});
    }
    const struct {
        const char* uzanti;
        QByteArray tam;
        int satir;
        quint32 tohum;
    } ornekler[] = {
        {"db", icerik(paradoxYaz(dir.filePath(S("elli.db")), elli)), 50, 3640},
        {"dbf",
         icerik(dbfYaz(dir.filePath(S("yirmi.dbf")),
                       {{"STOK_KOD", FTString, 25, 0}, {"ADI", FTString, 45, 0}, {"FIYAT", FTDouble, 12, 2}}, yirmi)),
         20, 3641},
    };
    for (const auto& o : ornekler) {
        int i = 0;
        // Each seed gives a fixed set of damaged copies, so a failing copy can be found again by
        // its traced name.
        for (const Mutant& m : Mutants(o.tam, o.tohum)) {
            SCOPED_TRACE(m.name.toStdString());
            const QString ad = S("karisik%1.%2").arg(++i).arg(S(o.uzanti));
            const QString yol = dosyaYaz(dir.filePath(ad), m.bytes);
            try {
                // A copy that reads must yield exactly the original row count; a refusal must name
                // this copy's file.
                EXPECT_EQ(KaynakTabloAc(yol)->satirSayisi(), o.satir);
            } catch (const IslemReddi& e) {
                EXPECT_TRUE(e.text().contains(ad)) << e.text().toStdString();
            }
        }
    }
}

// A damaged file chosen in the transfer window or found on the price disk:
// the message names it, and nothing is staged or changed.
TEST_F(ImportTest, ADamagedFileWritesNothing)
{
    const QByteArray tam = icerik(dosya);
    // Cutting five bytes into the first record leaves no whole record against a header count of
    // five.
    const int baslik = quint8(tam[8]) | quint8(tam[9]) << 8;
    const QString kesik = dosyaYaz(dir.filePath(S("kesik.dbf")), Cut(tam, baslik + 5));
    const QString neden = S("kesik.dbf dosyası bozuk ya da eksik: başlığına göre 5 kayıt olmalı, dosyada 0 kayıt var.");

    TFormFytXfer f(ctx);
    f.show();
    QCoreApplication::processEvents();
    messages.answerFile(dosya);
    f.Btn1->click();
    // The first choice loads all five rows into the source grid.
    ASSERT_EQ(f.GridKaynak->rowCount(), 5);
    messages.answerFile(kesik);
    f.Btn1->click();
    EXPECT_EQ(messages.lastText(), neden);
    // The file shown before is gone with the choice: the steps have nothing to read.
    EXPECT_EQ(f.GridKaynak->rowCount(), 0);
    for (const AlanEslesmesi& e : harita)
        f.hedefVer(e.kaynak, e.hedef);
    f.Btn3->click();
    f.ChkEkle->setChecked(true);
    f.Btn4->click();
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM FYTTMP")), 0);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 1);

    QTemporaryDir disket;
    const QByteArray liste = icerik(dbfYaz(disket.filePath(S("Stokfyt.dbf")),
                                           {{"KOD", FTString, 25, 0}, {"AD", FTString, 45, 0}, {"KDV", FTDouble, 4, 0},
                                            {"FIYAT", FTDouble, 12, 2}, {"YENIKOD", FTString, 25, 0}},
                                           {{S("P-2"), S("FİYATLI AD"), S("20"), S("60"), S("~")},
                                            {S("P-7"), S("YENİ"), S("20"), S("7"), S("~")}}));
    // Dropping the last 20 bytes leaves the second record partial, so the header's two records
    // meet one whole record.
    dosyaYaz(disket.filePath(S("Stokfyt.dbf")), Cut(liste, liste.size() - 20));
    messages.clear();
    messages.answer(MsgYes);
    Guard([&] { FiyatDisketiAktar(ctx, disket.path()); });
    EXPECT_EQ(messages.lastText(),
              S("Yeni Fiyat Tablosuna Ulaşılamadı! Hata(Stokfyt.dbf dosyası bozuk ya da eksik: başlığına göre 2 kayıt "
                "olmalı, dosyada 1 kayıt var.)"));
    EXPECT_EQ(metin(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_NO = 50")), S("ESKİ AD"));
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 1);
}

TEST_F(ImportTest, TheFormRunsTheStepsOnAChosenFile)
{
    TFormFytXfer f(ctx);
    dosyayiSorgula(f);
    // P-1 and P-3 have no card; ListTekrar holds the two repeated codes, P-1 and the empty one.
    EXPECT_EQ(messages.lastText(), S("Stok Kartı Olmayan Adet : 2"));
    EXPECT_EQ(f.ListTekrar->count(), 2);
    f.ChkEkle->setChecked(true);
    f.Btn4->click();
    EXPECT_EQ(messages.lastText(), S("Güncelleme işlemi tamamlandı."));
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 3);
}

// Each key typed into the search field puts the staged list on the nearest
// code; the list keeps every staged row.
TEST_F(ImportTest, TheSearchFieldPositionsTheStagedListKeyByKey)
{
    TFormFytXfer f(ctx);
    f.show();
    dosyayiSorgula(f);
    ASSERT_EQ(f.Liste->rowCount(), 3);
    const auto current = [&] {
        const QModelIndex i = f.GridListe->currentIndex();
        return f.Liste->index(i.row(), f.Liste->columnOf(S("STOK_KOD_NO"))).data().toString().trimmed();
    };
    struct Case {
        const char* yazilan;
        const char* kod;
    };
    f.EditAranan->setFocus();
    // Typed text builds up to "P", "P-", "P-2", "P-25"; "P-25" has no exact code, so the list
    // moves to P-3, the first code not below it. Backspace returns to "P-2".
    for (const Case& c : {Case{"P", "P-1"}, Case{"-", "P-1"}, Case{"2", "P-2"}, Case{"5", "P-3"}}) {
        SCOPED_TRACE(c.yazilan);
        QTest::keyClicks(f.EditAranan, S(c.yazilan));
        EXPECT_EQ(f.Liste->rowCount(), 3);
        EXPECT_EQ(current(), S(c.kod));
    }
    QTest::keyClick(f.EditAranan, Qt::Key_Backspace);
    EXPECT_EQ(current(), S("P-2"));
}

// The price disk and the card import run under the progress window; "İptal"
// pressed at any step of a run leaves every table as it was, and the same run
// without a cancel writes.
TEST_F(ImportTest, ACancelledImportWritesNothing)
{
    QTemporaryDir disket;
    dbfYaz(disket.filePath(S("Stokfyt.dbf")),
           {{"KOD", FTString, 25, 0}, {"AD", FTString, 45, 0}, {"KDV", FTDouble, 4, 0}, {"FIYAT", FTDouble, 12, 2},
            {"YENIKOD", FTString, 25, 0}},
           {{S("P-2"), S("FİYATLI AD"), S("20"), S("60"), S("~")},
            {S("P-7"), S("YENİ"), S("20"), S("7"), S("~")},
            {S("P-8"), S("DAHA YENİ"), S("20"), S("8"), S("~")}});
    // The snapshot of every table before any run is the state each cancelled price-disk run must
    // leave.
    const QStringList once = DatabaseSnapshot(db);
    // The steps are the first row and the last.
    for (int adim : {1, 2}) {
        // Cancels at the given step; gorundu shows the progress window was reached.
        IptalAdimda iptal(adim);
        messages.clear();
        messages.answer(MsgYes);
        Guard([&] { FiyatDisketiAktar(ctx, disket.path()); });
        EXPECT_TRUE(iptal.gorundu) << adim;
        EXPECT_EQ(messages.lastText(), S("İşlem iptal edildi; hiçbir kayıt yazılmadı.")) << adim;
        EXPECT_EQ(DatabaseSnapshot(db), once) << adim;
    }

    TFormFytXfer f(ctx);
    f.show();
    messages.answerFile(dosya);
    f.Btn1->click();
    for (const AlanEslesmesi& e : harita)
        f.hedefVer(e.kaynak, e.hedef);
    {
        // Staging cancelled at its first row: nothing staged.
        IptalAdimda iptal(1);
        f.Btn3->click();
        EXPECT_TRUE(iptal.gorundu);
        EXPECT_EQ(DatabaseSnapshot(db), once);
    }
    // Staged again without a cancel, three rows go into FYTTMP; this becomes the state the
    // cancelled updates must leave.
    f.Btn3->click();
    ASSERT_EQ(sayi(S("SELECT COUNT(*) FROM FYTTMP")), 3);
    const QStringList sahnede = DatabaseSnapshot(db);
    f.ChkEkle->setChecked(true);
    // A cancel during the update, whether after updating or after adding, must leave the staged
    // state.
    for (int adim : {1, 2}) {
        // Updated, or updated and added: both undone.
        IptalAdimda iptal(adim);
        f.Btn4->click();
        EXPECT_TRUE(iptal.gorundu) << adim;
        EXPECT_TRUE(f.MemoHata->toPlainText().contains(S("İşlem iptal edildi; hiçbir kayıt yazılmadı."))) << adim;
        EXPECT_EQ(DatabaseSnapshot(db), sahnede) << adim;
    }
    // Without a cancel, the update writes and adds P-1 and P-3, giving three cards.
    f.Btn4->click();
    EXPECT_EQ(messages.lastText(), S("Güncelleme işlemi tamamlandı."));
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK")), 3);

    // The price disk run without a cancel adds P-7 and P-8 and renames P-2, showing the cancelled
    // runs wrote nothing only because they were cancelled.
    messages.answer(MsgYes);
    Guard([&] { FiyatDisketiAktar(ctx, disket.path()); });
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE STOK_KOD_NO IN ('P-7', 'P-8')")), 2);
    EXPECT_EQ(metin(S("SELECT STOK_ADI_TR FROM STOK WHERE STOK_KOD_NO = 'P-2'")), S("FİYATLI AD"));
}

} // namespace
