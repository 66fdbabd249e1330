/*
 * Checks label counts (STOK.ETIKET) and the label window: the count commands touch only the listed
 * warehouse and the parts its condition matches, searches ignore letter case, purchases set counts
 * from summed quantities, and printing builds its rows and leaves ETIKETSIRA empty, even when two
 * workstations print at once. It also checks skip-count parsing, saving on every way out, the save
 * question and writes after a header sort. The fixture gives each of five parts one STOKMIK row,
 * four in warehouse "1" and part 5 in "3", with every count at 2. etiketler reads counts in
 * STOK_NO order, so index 0 to 4 is parts 1 to 5.
 */
#include "guard/FormGuard.h"
#include "invoicing/InvoicingSchema.h"
#include "report/RaporCikti.h"
#include "report/ReportExport.h"
#include "stock/labels/BarKod.h"
#include "stock/labels/BarKodForm.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// Parts 1-4 in the main warehouse "1", part 5 only in warehouse "3".
class LabelsTest : public DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        // Warehouse 3 exists so that part 5 has its stock somewhere other than the warehouse the
        // commands act on.
        db.exec(S("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Şube')"));
        parca(1, "A-1", "BUJİ", "ADET", "1", 2.6, "R2");
        parca(2, "A-2", "YAĞ", "LT.", "1", 4, "R1");
        parca(3, "B-1", "FİLTRE", "ADET", "1", 1, "R3");
        parca(4, "B-2", "CONTA", "", "1", 0.4, "R4");
        parca(5, "C-1", "KAPAK", "ADET", "3", 6, "S1");
        db.exec(S("UPDATE STOK SET ETIKET = 2"));
    }
    void TearDown() override
    {
        report::SetPreviewHook({});
        DbTest::TearDown();
    }
    void parca(int no, const char* kod, const char* ad, const char* birim, const char* depo, double mik, const char* raf)
    {
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, BIRIMI, SAT_FYT_TL, KDV) "
                  "VALUES (:N, :K, :A, :B, 100, 20)"),
                {{S("N"), no}, {S("K"), S(kod)}, {S("A"), S(ad)}, {S("B"), S(birim)}});
        // The quantities 2.6, 4, 1 and 0.4 are chosen for rounding: "equal to stock" turns them
        // into 3, (litres kept) 2, 1 and 0.
        db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, RAF_YERI) VALUES (:N, :D, :M, :R)"),
                {{S("N"), no}, {S("D"), S(depo)}, {S("M"), mik}, {S("R"), S(raf)}});
    }
    QList<int> etiketler()
    {
        QList<int> out;
        Query q(db, S("SELECT ETIKET FROM STOK ORDER BY STOK_NO"));
        q.exec();
        while (q.next())
            out << int(q.integer(S("ETIKET")));
        return out;
    }
    static QStringList kodlar(const QVector<QVector<QVariant>>& rows)
    {
        QStringList out;
        // The code column is found by name in EtiketAlanlari. A null code, as on a skipped
        // position, shows as "-".
        const int k = int(EtiketAlanlari().indexOf(S("STOK_KOD_NO")));
        for (const auto& r : rows)
            out << (r[k].isNull() ? S("-") : r[k].toString());
        return out;
    }
};

TEST_F(LabelsTest, CountCommandsChangeOnlyTheCardsTheyAreAbout)
{
    struct Case {
        const char* ad;
        std::function<void()> komut;
        QList<int> beklenen;
    };
    // Each list gives the counts of parts 1-5 after the command. For example, code "B" in
    // warehouse 1 clears B-1 and B-2 only, which gives {2,2,0,0,2}; "A%1" matches A-1 through the
    // typed wildcard; "A_1" matches nothing because "_" is a literal.
    const Case cases[] = {
        // The listed warehouse's cards only: part 5 (warehouse 3) keeps its count.
        {"clear the listed warehouse", [&] { EtiketAdetleriniSil(db, S("1"), {}); }, {0, 0, 0, 0, 2}},
        {"clear a search's rows", [&] { EtiketAdetleriniSil(db, S("1"), {EtiketKosulu::StokKod, S("B")}); },
         {2, 2, 0, 0, 2}},
        // A "%" typed in the search is a wildcard; a "_" is a plain character.
        {"a search with a typed wildcard", [&] { EtiketAdetleriniSil(db, S("1"), {EtiketKosulu::StokKod, S("A%1")}); },
         {0, 2, 2, 2, 2}},
        {"a search with an underscore", [&] { EtiketAdetleriniSil(db, S("1"), {EtiketKosulu::StokKod, S("A_1")}); },
         {2, 2, 2, 2, 2}},
        // A search typed in small letters finds the same parts on every engine.
        {"a code in small letters", [&] { EtiketAdetleriniSil(db, S("1"), {EtiketKosulu::StokKod, S("b")}); },
         {2, 2, 0, 0, 2}},
        {"a name in small letters", [&] { EtiketAdetleriniSil(db, S("1"), {EtiketKosulu::StokAdi, S("buj")}); },
         {0, 2, 2, 2, 2}},
        {"a shelf in small letters", [&] { EtiketAdetleriniSil(db, S("1"), {EtiketKosulu::RafYeri, S("r1")}); },
         {2, 0, 2, 2, 2}},
        // Rounded quantity; litres keep their count; other warehouses untouched.
        {"equal to stock", [&] { EtiketleriStokMiktarinaEsitle(db, S("1")); }, {3, 2, 1, 0, 2}},
        // A half rounds up on every engine.
        {"equal to stock, halves",
         [&] {
             // Parts 3 and 4 get quantities 3.5 and 4.5, which round up to counts 4 and 5.
             db.exec(S("UPDATE STOKMIK SET MIKTAR = STOK_NO + 0.5 WHERE STOK_NO IN (3, 4)"));
             EtiketleriStokMiktarinaEsitle(db, S("1"));
         },
         {3, 2, 4, 5, 2}},
    };
    for (const Case& c : cases) {
        // Every case starts again from count 2 on all parts, so no case depends on the one before
        // it.
        db.exec(S("UPDATE STOK SET ETIKET = 2"));
        c.komut();
        EXPECT_EQ(etiketler(), c.beklenen) << c.ad;
    }
}

// The search fields find a part typed in small letters, Turkish ones too, on
// every engine.
TEST_F(LabelsTest, TheListSearchFindsAPartTypedInSmallLetters)
{
    struct Case {
        EtiketKosulu::Tur tur;
        const char* metin;
        QStringList beklenen;
    };
    const Case cases[] = {
        {EtiketKosulu::StokKod, "a-", {S("A-1"), S("A-2")}},
        {EtiketKosulu::StokAdi, "fil", {S("B-1")}},
        {EtiketKosulu::StokAdi, "yağ", {S("A-2")}},
        {EtiketKosulu::StokAdi, "buji", {S("A-1")}},
        {EtiketKosulu::RafYeri, "r3", {S("B-1")}},
    };
    for (const Case& c : cases) {
        // The query text and its binds come from EtiketListesiSorgusu for this database's dialect
        // and are run directly. Codes are compared trimmed, and "buji" is expected to find "BUJİ".
        const SqlText t = EtiketListesiSorgusu(db.dialect(), S("1"), {c.tur, S(c.metin)}, EtiketSirasi::StokKod);
        Query q(db, t.text());
        q.bindAll(t.binds).exec();
        QStringList bulunan;
        while (q.next())
            bulunan << q.value(S("STOK_KOD_NO")).toString().trimmed();
        EXPECT_EQ(bulunan, c.beklenen) << c.metin;
    }
}

TEST_F(LabelsTest, APurchaseSetsEachPartToItsSummedQuantity)
{
    db.exec(S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_NO, MIKTAR) VALUES "
              "(10, 1, 'P', 1, 2), (10, 2, 'P', 1, 3), (10, 3, 'P', 3, 4), (10, 4, 'I', 4, 9), (11, 1, 'P', 2, 7)"));
    // Purchase 10 traced: part 1 gets 2+3=5, part 3 gets 4, part 4's line is type 'I' and is
    // ignored, and purchase 11 is not read, which gives {5,2,4,2,2}.
    EtiketleriAlistanAl(db, 10);
    // Spare part 1 is on two lines of the purchase: 2 + 3; labour lines and other purchases change nothing.
    EXPECT_EQ(etiketler(), (QList<int>{5, 2, 4, 2, 2}));
    // A summed half rounds up on every engine.
    db.exec(S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_NO, MIKTAR) VALUES "
              "(12, 1, 'P', 2, 1.25), (12, 2, 'P', 2, 1.25), (12, 3, 'P', 3, 0.5)"));
    // Purchase 12 replaces the counts rather than adding to them: part 2 gets 1.25+1.25=2.5, which
    // rounds to 3, and part 3 goes from 4 down to 1.
    EtiketleriAlistanAl(db, 12);
    EXPECT_EQ(etiketler(), (QList<int>{5, 3, 1, 2, 2}));
}

TEST_F(LabelsTest, APrintGetsItsOwnLabelsAfterTheSkippedPositionsAndLeavesNoQueue)
{
    EtiketBaskisi b;
    b.depo = S("1");
    b.atla = 2;
    // Each pair is a part number and a label count. Part 2 asks for 0 labels and part 5 has no row
    // here, so neither appears. Sorted by code, A-1 comes before B-1 even though it is listed
    // second, and both come after the two skipped positions.
    b.adetler = {{3, 1}, {1, 2}, {5, 4}, {2, 0}}; // part 5 has no row in warehouse 1
    b.sira = EtiketSirasi::StokKod;
    const auto rows = EtiketSatirlari(db, b);
    EXPECT_EQ(kodlar(rows), (QStringList{S("-"), S("-"), S("A-1"), S("A-1"), S("B-1")}));
    // Building the rows must leave no entries behind in the ETIKETSIRA table.
    Query q(db, S("SELECT COUNT(*) FROM ETIKETSIRA"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // The built-in label: one per page of 76.2 x 50.8 mm; skipped positions are blank pages.
    const report::Document doc = report::Render(EtiketRaporu(db, rows));
    // 2 skipped positions plus 3 labels give 5 pages. texts() counts pages from 1 and pages[] from
    // 0, so texts(3) and pages[2] both mean the first A-1 label, and R2 is its shelf.
    ASSERT_EQ(doc.pageCount(), 5);
    EXPECT_NEAR(doc.page.pageSizeMm().width(), 76.2, 0.01);
    EXPECT_NEAR(doc.page.pageSizeMm().height(), 50.8, 0.01);
    EXPECT_TRUE(doc.texts(1).join(QString()).trimmed().isEmpty());
    EXPECT_TRUE(doc.texts(3).contains(S("A-1")));
    EXPECT_TRUE(doc.texts(3).contains(S("R2")));
    bool barkod = false;
    for (const auto& it : doc.pages[2].items)
        barkod = barkod || it.kind == report::ElementKind::Barcode;
    EXPECT_TRUE(barkod);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(S("etiket.pdf"));
    report::ExportDocument(doc, report::ReportFormat::Pdf, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The export is checked only by the "%PDF" header at the start of the file.
    EXPECT_TRUE(f.read(4).startsWith("%PDF"));
}

TEST_F(LabelsTest, TwoWorkstationsPrintingAtOnceNeverGetEachOthersLabels)
{
    QStringList birinci, ikinci;
    // Each of the two workstations prints three labels of a different part on its own connection,
    // and each must get back only its own three codes.
    const QStringList hatalar = OnWorkstations(database->profile(), 2, [&](const Db& own, int i) {
        EtiketBaskisi b;
        b.depo = S("1");
        b.adetler = {{i == 0 ? 1.0 : 3.0, 3}};
        const auto rows = EtiketSatirlari(own, b);
        (i == 0 ? birinci : ikinci) = kodlar(rows);
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("\n")).toStdString();
    EXPECT_EQ(birinci, (QStringList{S("A-1"), S("A-1"), S("A-1")}));
    EXPECT_EQ(ikinci, (QStringList{S("B-1"), S("B-1"), S("B-1")}));
}

TEST_F(LabelsTest, SkipCountTypedWithLettersCountsAsZero)
{
    const struct {
        const char* yazilan;
        int atla;
    } cases[] = {{"3", 3}, {" 2 ", 2}, {"3a", 0}, {"", 0}, {"-4", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AtlanacakEtiket(S(c.yazilan)), c.atla) << c.yazilan;
}

// An edited label count is kept on every way out of the window: Esc,
// "Kapat" and the close box alike ("Otomatik Sakla" ticked).
TEST_F(LabelsTest, EveryWayOutKeepsTheEditedCounts)
{
    int adet = 11;
    for (const test::KapanisDenemesi& d : test::kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        TFormBarKod f(ctx);
        // The form lives on the stack, so closing it must not also delete it.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.show();
        ASSERT_TRUE(f.ChkOtomatikSakla->isChecked());
        // Column 4 holds the count. A different number (11, 12, …) for each way out lets each
        // check find the write from its own path.
        f.Grid->item(1, 4)->setText(QString::number(adet));
        test::Birak(&f, d.yol, f.BtnKapat);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(etiketler().contains(adet)) << etiketler().size();
        ++adet;
    }
}

TEST_F(LabelsTest, TheFormSavesEditsAndPrintsSelectedRowsWithAtLeastOneLabel)
{
    QList<report::Document> basilan;
    report::SetPreviewHook([&](const report::Document& d) { basilan << d; });
    TFormBarKod f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    // Sorted by shelf R1..R4, row 1 is A-1, which is part 1.
    ASSERT_EQ(f.Grid->rowCount(), 4); // warehouse 1 ordered by shelf: A-2, A-1, B-1, B-2
    EXPECT_EQ(f.Grid->item(0, 1)->text(), S("A-2"));

    // An edited count and shelf are written when the list reopens.
    f.Grid->item(1, 4)->setText(S("0"));
    f.Grid->item(1, 6)->setText(S("R9"));
    f.EditStokKod->setText(S("A"));
    f.EditStokKod->returnPressed();
    EXPECT_EQ(etiketler()[0], 0);
    Query q(db, S("SELECT RAF_YERI FROM STOKMIK WHERE STOK_NO = 1 AND DEPO_KOD = '1'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(S("RAF_YERI")), S("R9"));
    ASSERT_EQ(f.Grid->rowCount(), 2);

    // Without "Otomatik Sakla" a "No" discards the edit.
    f.ChkOtomatikSakla->setChecked(false);
    // With A-1 now on shelf R9, row 0 of the "A" list is A-2 (part 2), so a declined save leaves
    // etiketler()[1] at 2.
    f.Grid->item(0, 4)->setText(S("7"));
    messages.answer(MsgNo);
    f.BtnEtiketlenecekClick();
    EXPECT_TRUE(messages.contains(S("Girişleri Saklamak İstiyor musunuz?")));
    EXPECT_EQ(etiketler()[1], 2);

    // A selected part whose count is 0 prints one label; the skip box answered "1".
    f.EditStokKod->clear();
    f.EditStokKod->returnPressed();
    int satir = -1;
    for (int r = 0; r < f.Grid->rowCount(); ++r)
        if (f.Grid->item(r, 1)->text() == S("A-1"))
            satir = r;
    ASSERT_GE(satir, 0);
    f.Grid->selectRow(satir);
    // A-1 has count 0 but still prints one label. With one skipped position the document has 2
    // pages, and the label is on page 2.
    messages.answerText(S("1"));
    f.BtnSecilenleriBas->click();
    ASSERT_EQ(basilan.size(), 1);
    EXPECT_EQ(basilan[0].pageCount(), 2);
    EXPECT_TRUE(basilan[0].texts(2).contains(S("A-1")));
}

// Label counts the clerk declined to save leave the list and the print: the
// row shows, and "Seçilen Etiketleri Bas" prints, the stored count.
TEST_F(LabelsTest, DiscardedCountsAreNeitherShownNorPrinted)
{
    QList<report::Document> basilan;
    report::SetPreviewHook([&](const report::Document& d) { basilan << d; });
    const struct {
        const char* ad;
        QList<std::pair<const char*, MsgButton>> yazilanlar; // MsgNone: "Otomatik Sakla" ticked
        int saklanan;
    } cases[] = {
        {"auto-save", {{"9", MsgNone}}, 9},
        {"Evet", {{"9", MsgYes}}, 9},
        {"Hayır", {{"9", MsgNo}}, 2},
        {"İptal", {{"9", MsgCancel}}, 2},
        {"Evet, then Hayır", {{"9", MsgYes}, {"5", MsgNo}}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(S("UPDATE STOK SET ETIKET = 2"));
        basilan.clear();
        TFormBarKod f(ctx);
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        int satir = -1;
        for (int r = 0; r < f.Grid->rowCount(); ++r)
            if (f.Grid->item(r, 1)->text() == S("A-1"))
                satir = r;
        ASSERT_GE(satir, 0);
        for (const auto& [yazilan, cevap] : c.yazilanlar) {
            // The box is ticked only for MsgNone; otherwise the queued answer replies to the save
            // question that "&Kaydet" asks.
            f.ChkOtomatikSakla->setChecked(cevap == MsgNone);
            f.Grid->item(satir, 4)->setText(S(yazilan));
            if (cevap != MsgNone)
                messages.answer(cevap);
            f.BtnKaydet->click();
        }
        EXPECT_EQ(etiketler()[0], c.saklanan);
        EXPECT_EQ(f.Grid->item(satir, 4)->text(), QString::number(c.saklanan));
        f.Grid->selectRow(satir);
        messages.answerText(S("0"));
        f.BtnSecilenleriBas->click();
        ASSERT_EQ(basilan.size(), 1);
        EXPECT_EQ(basilan[0].pageCount(), c.saklanan) << "one label a page";
        f.ChkOtomatikSakla->setChecked(true);
    }
}

// After "&Kaydet" the edited row shows what is stored, not the text typed:
// a count typed with blanks and a leading zero, a shelf and a barcode typed
// with blanks.
TEST_F(LabelsTest, AWrittenRowShowsTheStoredFigures)
{
    TFormBarKod f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    int satir = -1;
    for (int r = 0; r < f.Grid->rowCount(); ++r)
        if (f.Grid->item(r, 1)->text() == S("A-1"))
            satir = r;
    ASSERT_GE(satir, 0);
    // Column 0's UserRole data carries the part's STOK_NO, which is used to read back that part's
    // stored row.
    const double stokNo = f.Grid->item(satir, 0)->data(Qt::UserRole).toDouble();
    f.ChkOtomatikSakla->setChecked(true);
    // " 07 " must come back as the stored 7, and the shelf and barcode show their stored values
    // rather than the text typed with blanks.
    f.Grid->item(satir, 4)->setText(S(" 07 "));
    f.Grid->item(satir, 6)->setText(S("  R-3  "));
    f.Grid->item(satir, 7)->setText(S(" 8690000000017 "));
    f.BtnKaydet->click();
    Query q(db, S("SELECT S.ETIKET, M.RAF_YERI, S.BARKOD FROM STOK S JOIN STOKMIK M ON M.STOK_NO = S.STOK_NO "
                  "WHERE S.STOK_NO = :N AND M.DEPO_KOD = '1'"));
    q.bind(S("N"), stokNo).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(f.Grid->item(satir, 4)->text(), q.value(0).toString());
    EXPECT_EQ(f.Grid->item(satir, 6)->text(), q.value(1).toString());
    EXPECT_EQ(f.Grid->item(satir, 7)->text(), q.value(2).toString());
    EXPECT_EQ(q.value(0).toInt(), 7);
}

// Counts edited on a list sorted afterwards by a header are written to the
// parts they were typed for.
TEST_F(LabelsTest, EditsOnASortedListAreWrittenToThePartsTheyWereTypedFor)
{
    TFormBarKod f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    // The form is shown and events processed so the header has geometry for the click below.
    f.show();
    ASSERT_EQ(f.Grid->item(0, 1)->text(), S("A-2"));
    f.Grid->item(0, 4)->setText(S("5"));
    QApplication::processEvents();
    QHeaderView* h = f.Grid->horizontalHeader();
    // Clicking the middle of the code header sorts by code. A-2's edited 5 moves with it to row 1,
    // and reopening writes 5 to part 2 only, which gives {2,5,2,2,2}.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2));
    QStringList kodlar;
    for (int r = 0; r < f.Grid->rowCount(); ++r)
        kodlar << f.Grid->item(r, 1)->text();
    ASSERT_EQ(kodlar, (QStringList{S("A-1"), S("A-2"), S("B-1"), S("B-2")}));
    EXPECT_EQ(f.Grid->item(1, 4)->text(), S("5"));
    f.EditStokKod->setText(S("A"));
    f.EditStokKod->returnPressed();
    EXPECT_EQ(etiketler(), (QList<int>{2, 5, 2, 2, 2}));
}

} // namespace
