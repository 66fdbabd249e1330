// Stored report templates: the format's round trip, damaged templates, the
// store's version check and the end-user designer.
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/PageDesigner.h"
#include "report/RaporCikti.h"
#include "report/ReportDesigner.h"
#include "report/TemplateStore.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace tornaly;
using namespace tornaly::report;
using text::S;

namespace {

// Two pipelines: the master "Belge" with two documents, and "Satırlar", whose rows depend on the
// master record passed in. Master comes first; the tests take the lines as pipelines.at(1).
PipelineSet sampleData()
{
    PipelineSet s;
    Pipeline master;
    master.name = S("Belge");
    master.fields = {S("NO"), S("AD"), S("TUTAR")};
    master.rows = [](const Record*) {
        return RecordsSource({S("NO"), S("AD"), S("TUTAR")},
                             {{S("B1"), S("Çağrı Öztürk"), 120.5}, {S("B2"), S("İpek Işık"), 30.0}});
    };
    Pipeline lines;
    lines.name = S("Satırlar");
    lines.fields = {S("NO"), S("KOD"), S("MIKTAR")};
    lines.rows = [](const Record* m) {
        QVector<QVector<QVariant>> rows;
        // Only B1 has lines, P-1 and P-2; B2 and a null master give an empty source, not a
        // failure.
        if (m && m->value(S("NO")) == S("B1"))
            rows = {{S("B1"), S("P-1"), 2}, {S("B1"), S("P-2"), 3}};
        return RecordsSource({S("NO"), S("KOD"), S("MIKTAR")}, rows);
    };
    s.pipelines = {master, lines};
    return s;
}

// Its detail items stand in this order: NO, AD, TUTAR, KDVLI, the barcode, the box and LOGO, at x
// 0, 30, 100, 140, 0, 95 and 180; the designer tests index and sort them by these places.
Report sampleReport()
{
    Report r;
    r.name = S("Deneme");
    r.title = S("Deneme Formu");
    r.page.marginsMm = {12, 8, 12, 8};
    r.pageHeader.height = 10;
    r.pageHeader.add(Named(Bold(Label(0, 0, 100, 6, S("BAŞLIK ŞÜĞ"))), S("BASLIK")));
    r.pageHeader.add(HLine(0, 8, 190, 0.4));
    r.detail.height = 12;
    r.detail.add(Field(0, 0, 30, 5, S("NO")));
    r.detail.add(Field(30, 0, 60, 5, S("AD")));
    r.detail.add(Field(100, 0, 30, 5, S("TUTAR"), S(",0.00"), Qt::AlignRight | Qt::AlignVCenter));
    // The expression keeps both its text and its compiled form: the text is what a save writes and
    // what the damaged-template test breaks, the compiled form is what rendering evaluates.
    Element e = Expr(140, 0, 40, 5, nullptr, S(",0.00"));
    e.name = S("KDVLI");
    e.expression = S("[TUTAR] * 1.2");
    e.expr = CompileExpression(e.expression);
    r.detail.add(e);
    r.detail.add(BarcodeEl(0, 6, 40, 6, S("NO")));
    r.detail.add(Box(95, 0, 40, 5));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    r.detail.add(Named(Picture(180, 0, 8, 8, img), S("LOGO")));
    SubDetail sd;
    sd.name = S("Satırlar");
    sd.detail = Band(BandKind::SubDetail, S("Satırlar"), 4.5);
    sd.detail.add(Field(10, 0, 30, 4.5, S("KOD")));
    sd.detail.add(Field(50, 0, 20, 4.5, S("MIKTAR")));
    const Pipeline lines = sampleData().pipelines.at(1);
    // The lines pipeline is captured by value, so the source stays valid after sampleData's
    // temporary set is gone.
    sd.source = [lines](const Record& m) { return lines.rows(&m); };
    r.subDetails.append(sd);
    Aggregate toplam;
    toplam.name = S("TOPLAM");
    toplam.field = S("TUTAR");
    // TOPLAM is on the TUTAR field; the summary's total item refers to it by this name.
    r.aggregates.append(toplam);
    r.summary.height = 6;
    r.summary.add(TotalEl(100, 0, 30, 5, S("TOPLAM")));
    r.pageFooter.height = 5;
    r.pageFooter.add(PageNo(150, 0, 40, 5));
    // The master rows are taken with a null record, as nothing stands above the master.
    r.source = sampleData().pipelines.first().rows(nullptr);
    // A fixed print time keeps renders comparable; the round trip still copies it onto the loaded
    // report before comparing dumps.
    r.printTime = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    return r;
}

// Registers two holders: "DENEME", type "F", whose saves the tests find in RESIMLER, and the page
// template "Deneme Sayfa", kept in RBSAYFA. Both fall back to sampleReport and get sampleData
// whatever database and name they are given.
class TemplateDb : public test::DbTest {
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        TemplateHolder h;
        h.name = S("DENEME");
        h.tip = S("F");
        h.builtIn = sampleReport;
        h.data = [](const Db&, const QString&) { return sampleData(); };
        RegisterTemplateHolder(h);
        TemplateHolder p;
        p.name = S("Deneme Sayfa");
        p.rbSayfa = true;
        p.builtIn = sampleReport;
        p.data = h.data;
        RegisterTemplateHolder(p);
    }
    // Gives the first column of the first row as an integer, or -1 when the query returns no row.
    int count(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
};

} // namespace

TEST(ReportTemplate, RoundTripPrintsTheSamePages)
{
    const Report original = sampleReport();
    const QByteArray bytes = SaveReportTemplate(original, S("Belge"));
    Report loaded = LoadReportTemplateText(bytes, sampleData());
    // Copied so the two dumps can differ only in what the template carries.
    loaded.printTime = original.printTime;
    const Document a = Render(original);
    const Document b = Render(loaded);
    ASSERT_EQ(a.pageCount(), b.pageCount());
    EXPECT_EQ(a.dump(), b.dump());
    EXPECT_TRUE(a.texts(1).contains(S("Çağrı Öztürk")));
    EXPECT_TRUE(b.texts(1).contains(S("P-2")));   // the sub-detail runs over its pipeline
    // 120.5 × 1.2 = 144.6, shown through ",0.00" with a decimal comma.
    EXPECT_TRUE(b.texts(1).contains(S("144,60"))); // the expression item: 120.5 * 1.2
    EXPECT_EQ(loaded.page.marginsMm, original.page.marginsMm);
    EXPECT_FALSE(loaded.detail.element(S("LOGO"))->image.isNull());
    // Saving what was loaded gives the same text: nothing is lost on a second trip.
    EXPECT_EQ(SaveReportTemplate(loaded, S("Belge")), bytes);
}

// A barcode keeps its check character and its hidden text through a save.
TEST(ReportTemplate, ABarcodeKeepsItsOptions)
{
    Report r = sampleReport();
    Element b = BarcodeEl(10, 0, 40, 10, S("KOD"), false, 8);
    b.name = S("BARKOD");
    b.barcodeOptions = {.checkCharacter = true, .text = false};
    r.detail.add(b);
    Report loaded = LoadReportTemplateText(SaveReportTemplate(r, S("Belge")), sampleData());
    ASSERT_TRUE(loaded.detail.element(S("BARKOD")));
    // The options are compared whole, so every option set here must come back.
    EXPECT_EQ(loaded.detail.element(S("BARKOD"))->barcodeOptions, b.barcodeOptions);
}

TEST(ReportTemplate, DamagedTemplatesAreRefusedWithTheirReason)
{
    const QByteArray good = SaveReportTemplate(sampleReport(), S("Belge"));
    // Replaces text in the saved JSON; a case only damages the template if the saved text holds
    // the exact substring, e.g. "\"version\": 1" with a space after the colon, otherwise the
    // template loads and the case fails.
    auto with = [&](const QString& from, const QString& to) {
        return QString::fromUtf8(good).replace(from, to).toUtf8();
    };
    const QList<std::pair<const char*, QByteArray>> cases{
        {"not JSON", QByteArray("{\"format\": ")},
        {"another format", with(S("\"tornaly-report\""), S("\"other\""))},
        {"a newer version", with(S("\"version\": 1"), S("\"version\": 9"))},
        {"an unknown kind", with(S("\"kind\": \"Box\""), S("\"kind\": \"Hologram\""))},
        {"a broken expression", with(S("[TUTAR] * 1.2"), S("[TUTAR * 1.2"))},
        {"an unknown pipeline", with(S("\"pipeline\": \"Satırlar\""), S("\"pipeline\": \"Yok\""))},
        {"a rect short of a number", with(S("\"rect\": ["), S("\"rect\": [1, "))},
    };
    // Each damage must throw TemplateError; a load that quietly skips or repairs the fault fails
    // the case.
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(LoadReportTemplateText(bytes, sampleData()), TemplateError) << name;
}

TEST(ReportTemplate, Expressions)
{
    // A report with one record, A = 4 and B = "yaz", for the expressions to read.
    const Report r = [] {
        Report x;
        x.source = RecordsSource({S("A"), S("B")}, {{4, S("yaz")}});
        return x;
    }();
    struct Case {
        const char* text;
        QVariant expected;
    };
    // Division by zero gives 0, not an error; + joins texts when one side is text, as "Adet: 4"
    // shows; a doubled quote inside quotes is one quote.
    const Case cases[]{
        {"[A] * 2 + 1", 9.0},
        {"([A] + 2) * 2", 12.0},
        {"-[A] / 8", -0.5},
        {"[A] / 0", 0.0},
        {"'Adet: ' + [A]", S("Adet: 4")},
        {"[B] + 'ı'", S("yazı")},
        {"'it''s'", S("it's")},
    };
    for (const Case& c : cases) {
        Report x = r;
        // Each case works on a fresh copy of the report, so items from earlier cases do not pile
        // up in the band.
        Element e = Expr(0, 0, 50, 5, CompileExpression(S(c.text)));
        x.detail.height = 5;
        x.detail.add(Named(e, S("E")));
        const QList<LayoutItem> items = Render(x).find(1, S("E"));
        ASSERT_EQ(items.size(), 1) << c.text;
        // Compared as strings, so 9.0 must come out as "9" and -0.5 as "-0.5".
        EXPECT_EQ(items.first().value.toString(), c.expected.toString()) << c.text;
    }
    QStringList used;
    // Only bracketed fields are listed, the spaces inside "[ B ]" trimmed to B; TOTAL('T') and
    // PAGE() add nothing.
    CompileExpression(S("[A] + TOTAL('T') + PAGE() + [ B ]"), &used);
    EXPECT_EQ(used, (QStringList{S("A"), S("B")}));
    // A missing right operand, an unknown function, an unclosed quote or parenthesis, empty
    // brackets and two values with no operator between are each refused.
    for (const char* bad : {"[A] +", "FOO()", "'open", "(1 + 2", "[]", "1 2"})
        EXPECT_THROW(CompileExpression(S(bad)), TemplateError) << bad;
}

TEST(ReportTemplate, UnknownFieldsAreNamed)
{
    Report r = sampleReport();
    r.detail.add(Named(Field(0, 0, 10, 5, S("YOK_ALAN")), S("F9")));
    Element e = Expr(0, 0, 10, 5, nullptr);
    e.name = S("E9");
    e.expression = S("[TUTAR] + [BILINMEZ]");
    r.detail.add(e);
    // Each unknown field reads "band / item name: field", in the order the items stand; an
    // expression names only the fields the data lacks, so [TUTAR] is left out.
    EXPECT_EQ(UnknownTemplateFields(r, sampleData()), (QStringList{S("Detay / F9: YOK_ALAN"), S("Detay / E9: BILINMEZ")}));
    EXPECT_TRUE(UnknownTemplateFields(sampleReport(), sampleData()).isEmpty());
}

// A field prints from the rows of its band: a line's field is no field of the
// document's band, but prints in the lines' band, beside the document's own.
TEST(ReportTemplate, FieldsAreCheckedAgainstTheRowsOfTheirBand)
{
    Report r = sampleReport();
    r.detail.add(Named(Field(0, 0, 10, 5, S("KOD")), S("F8")));
    r.subDetails[0].detail.add(Named(Field(0, 0, 10, 5, S("AD")), S("F7")));
    r.subDetails[0].footer.add(Named(Field(0, 0, 10, 5, S("MIKTAR")), S("F6")));
    r.summary.add(Named(Field(0, 0, 10, 5, S("MIKTAR")), S("F5")));
    // The lines' band and its footer accept the lines' fields and the document's AD; the
    // document's detail rejects the lines' KOD and the summary rejects MIKTAR.
    EXPECT_EQ(UnknownTemplateFields(r, sampleData()), (QStringList{S("Detay / F8: KOD"), S("Özet / F5: MIKTAR")}));
}

// Each data after the document gets an empty band of its own, once; the bands
// print nothing until an item is placed, and then print its rows.
TEST(ReportTemplate, EveryDataGetsABandToPrintIn)
{
    Report r = sampleReport();
    r.subDetails.clear();
    const PipelineSet data = sampleData();
    AddPipelineBands(r, data);
    // The second call finds the band already there and adds none.
    AddPipelineBands(r, data);
    ASSERT_EQ(r.subDetails.size(), 1);
    EXPECT_EQ(r.subDetails[0].name, S("Satırlar"));
    EXPECT_DOUBLE_EQ(r.subDetails[0].detail.height, 0);
    const QString bos = Render(r).dump();
    // With height 0 and no items the band leaves no trace in the dump.
    EXPECT_FALSE(bos.contains(S("Satırlar")));
    r.subDetails[0].detail.height = 5;
    r.subDetails[0].detail.add(Named(Field(0, 0, 20, 5, S("KOD")), S("KOD")));
    // The band goes through a save and a load before rendering, so its link to the pipeline must
    // survive the template; only B1's lines print.
    const Document d = Render(LoadReportTemplateText(SaveReportTemplate(r), data));
    QStringList kodlar;
    for (const LayoutItem& it : d.find(1, S("KOD")))
        kodlar << it.text;
    EXPECT_EQ(kodlar, (QStringList{S("P-1"), S("P-2")}));
}

TEST_F(TemplateDb, MissingOrDamagedTemplatesPrintTheBuiltInReportAndSaySo)
{
    QString note;
    const auto builtIn = [] {
        Report r;
        r.name = S("YERLESIK");
        return r;
    };
    // With no stored row the built-in report is used and nothing is said.
    EXPECT_EQ(LoadReportTemplate(db, S("DENEME"), sampleData(), builtIn, &note).name, S("YERLESIK"));
    EXPECT_TRUE(note.isEmpty());
    // Bytes that are no template make the load fall back, with a note that starts with the message
    // below.
    db.exec(S("INSERT INTO RESIMLER (KOD, TIP, RESIM) VALUES ('DENEME', 'F', :R)"), {{S("R"), QByteArray("bozuk")}});
    EXPECT_EQ(LoadReportTemplate(db, S("DENEME"), sampleData(), builtIn, &note).name, S("YERLESIK"));
    EXPECT_TRUE(note.startsWith(S("\"DENEME\" tasarımı kullanılamadı, standart form basıldı."))) << note.toStdString();
    db.exec(S("UPDATE RESIMLER SET RESIM = :R WHERE KOD = 'DENEME'"),
            {{S("R"), SaveReportTemplate(sampleReport(), S("Belge"))}});
    // A valid stored template wins over the built-in, and the note is emptied again.
    EXPECT_EQ(LoadReportTemplate(db, S("DENEME"), sampleData(), builtIn, &note).name, S("Deneme"));
    EXPECT_TRUE(note.isEmpty());
}

TEST_F(TemplateDb, PageTemplateRowIsCreatedOnceAndSavesAreChecked)
{
    const TemplateHolder& h = *FindTemplateHolder(S("Deneme Sayfa"));
    EnsureTemplateRow(db, h);
    // Ensuring twice leaves one row; a fresh row holds no template bytes yet.
    EnsureTemplateRow(db, h);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RBSAYFA WHERE PASADI = 'Deneme Sayfa'")), 1);
    EXPECT_TRUE(ReadStoredTemplate(db, h).bytes.isEmpty());

    // A second connection plays another workstation.
    const Db other = database->open(S("template-other"));
    int mine = ReadStoredTemplate(db, h).version;
    int theirs = ReadStoredTemplate(other, h).version;
    // Both read the same version; the other saves first, so this connection's save with the old
    // version is refused with TemplateChanged and the stored bytes stay theirs.
    SaveStoredTemplate(other, h, QByteArray("theirs"), theirs);
    EXPECT_THROW(SaveStoredTemplate(db, h, QByteArray("mine"), mine), TemplateChanged);
    EXPECT_EQ(ReadStoredTemplate(db, h).bytes, QByteArray("theirs"));
    // The last argument forces the save over the newer version; mine is updated in place by a save
    // that succeeds and reads 2 after the two saves.
    SaveStoredTemplate(db, h, QByteArray("mine"), mine, true);
    EXPECT_EQ(ReadStoredTemplate(db, h).bytes, QByteArray("mine"));
    EXPECT_EQ(mine, 2);

    // Several workstations creating the row at once leave one row.
    const QStringList failed = test::OnWorkstations(database->profile(), 4, [&](const Db& own, int) {
        EnsureTemplateRow(own, *FindTemplateHolder(S("Deneme Sayfa")));
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.join(S("; ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RBSAYFA")), 1);
}

TEST_F(TemplateDb, DesignerChecksFieldsBeforeSavingAndPreviews)
{
    TRaporTasarim f(db, *FindTemplateHolder(S("DENEME")));
    EXPECT_TRUE(f.bandNames().contains(S("Detay (12 mm)")));
    f.selectBand(int(f.bandNames().indexOf(S("Detay (12 mm)"))));
    // An item on a field the data lacks; its generated name is "Alan" followed by its row plus
    // one. Saving refuses with the list of unknown fields and writes no row.
    const int row = f.addItem(ElementKind::Field, S("YOK"));
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), S("Tasarımda bu formun verisinde olmayan alanlar var:\nDetay / Alan%1: YOK").arg(row + 1));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RESIMLER WHERE KOD = 'DENEME'")), 0);

    // The clerk types a known field into the item's text cell.
    f.GridOgeler->item(row, 6)->setText(S("AD"));
    f.GridOgeler->item(row, 3)->setText(S("6,5"));
    // Its size and weight; a size that is no point size is refused and the item keeps its own.
    f.GridOgeler->item(row, 8)->setText(S("abc"));
    // "abc" is refused with a message giving the range, 4 to 72, and the size the item had stays.
    EXPECT_EQ(messages.lastText(), S("\"abc\" bir punto değil (4 ile 72 arası)."));
    f.GridOgeler->item(row, 8)->setText(S("12"));
    f.GridOgeler->item(row, 9)->setCheckState(Qt::Checked);
    f.BtnSakla->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM RESIMLER WHERE KOD = 'DENEME' AND TIP = 'F'")), 1);
    const Report stored = LoadReportTemplateText(ReadStoredTemplate(db, *FindTemplateHolder(S("DENEME"))).bytes, sampleData());
    EXPECT_EQ(stored.detail.elements.last().field, S("AD"));
    EXPECT_EQ(stored.detail.elements.last().rect.y(), 6.5);
    EXPECT_EQ(stored.detail.elements.last().font.pointSize, 12);
    EXPECT_TRUE(stored.detail.elements.last().font.bold);

    QList<Document> shown;
    SetPreviewHook([&](const Document& d) { shown.append(d); });
    // The preview renders the designer's report and hands it to the preview hook.
    f.BtnOnizleme->click();
    SetPreviewHook({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().texts(1).contains(S("BAŞLIK ŞÜĞ")));

    // A second designer that read the old version is asked, and "Hayır" reloads.
    TRaporTasarim g(db, *FindTemplateHolder(S("DENEME")));
    f.SEYukseklik->setValue(20);
    f.BtnSakla->click();
    g.report().detail.height = 30;
    messages.answer(MsgNo);
    g.BtnSakla->click();
    EXPECT_TRUE(messages.lastText().startsWith(S("Bu tasarım siz düzenlerken başka bir iş istasyonunda saklandı.")));
    EXPECT_EQ(g.report().detail.height, 20);
}

namespace {

// The designer shown on its drawn page, as the clerk opens it.
class PageDesignerTest : public TemplateDb {
protected:
    void SetUp() override
    {
        TemplateDb::SetUp();
        f = std::make_unique<TRaporTasarim>(db, *FindTemplateHolder(S("DENEME")));
        f->show();
        // Waits until the window is shown, so mouse positions on the viewport land on the drawn
        // page; the first tab must hold the page designer.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        ASSERT_EQ(f->SekmeGorunum->currentWidget()->findChild<TSayfaTasarim*>(), f->SayfaTasarim);
        page = f->SayfaTasarim;
        view = page->Gorunum->viewport();
    }
    void TearDown() override
    {
        // The designer goes first, before the base fixture's teardown, since it was built on db.
        f.reset();
        TemplateDb::TearDown();
    }
    // A drag with the mouse on the page from one point to another.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        // The press, a move through the midpoint, a move to the end and the release make the page
        // see a drag, not a click.
        QTest::mousePress(view, Qt::LeftButton, mods, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, mods, to);
    }
    void click(QPoint at, Qt::KeyboardModifiers mods = {}) { QTest::mouseClick(view, Qt::LeftButton, mods, at); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(page->Gorunum, k, mods); }
    // DesignBands lists the report's bands in the designer's order; kDetay and kOzet are places in
    // that list.
    Element& item(int band, int index) { return DesignBands(f->report()).at(band)->elements[index]; }

    std::unique_ptr<TRaporTasarim> f;
    TSayfaTasarim* page = nullptr;
    QWidget* view = nullptr;
    // The sample's detail band and its items: NO (0, 0), AD (30, 0), the barcode (0, 6).
    static constexpr int kDetay = 3;
    static constexpr int kNo = 0;
    static constexpr int kAd = 1;
    static constexpr int kBarkod = 4;
    // The summary band, where the last tests add an item.
    static constexpr int kOzet = 7;
};

} // namespace

TEST_F(PageDesignerTest, MouseMovesAndResizesItemsOnTheGridAndUndoRedoTakesThemBack)
{
    // The name field is dragged 10.3 mm right and 4.2 mm down: it lands on the millimetre grid.
    drag(page->itemPoint({kDetay, kAd}, {5, 2.5}), page->itemPoint({kDetay, kAd}, {15.3, 6.7}));
    // From (30, 0), 10.3 mm right and 4.2 down gives (40.3, 4.2), which snaps to (40, 4).
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(40, 4, 60, 5));
    EXPECT_EQ(page->selection(), (QList<DesignItem>{{kDetay, kAd}}));
    // Its corner is pulled 7.4 mm right and 1.3 mm down.
    drag(page->itemPoint({kDetay, kAd}, {60, 5}), page->itemPoint({kDetay, kAd}, {67.4, 6.3}));
    // The corner at (60, 5) inside the item goes to (67.4, 6.3): the width and height round to 67
    // and 6.
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(40, 4, 67, 6));
    // A click that hardly moves the mouse moves nothing.
    const QPoint p = page->itemPoint({kDetay, kAd}, {10, 3});
    // A 2 by 1 pixel move stays a click; the undo stack holds only the move and the resize.
    drag(p, p + QPoint(2, 1));
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(40, 4, 67, 6));
    EXPECT_EQ(f->undoStack().count(), 2);

    // Each Ctrl+Z takes back one step, first the resize, then the move; the two Ctrl+Y redo both.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(40, 4, 60, 5));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(30, 0, 60, 5));
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(40, 4, 67, 6));
    // The table shows what the page did.
    f->selectBand(kDetay);
    // Column 2 is the left edge and column 4 the width.
    EXPECT_EQ(f->GridOgeler->item(kAd, 2)->text(), S("40"));
    EXPECT_EQ(f->GridOgeler->item(kAd, 4)->text(), S("67"));

    // The band's lower edge is pulled 8.2 mm down.
    drag(page->bandPoint(kDetay, {60, 12}), page->bandPoint(kDetay, {60, 20.2}));
    // 12 + 8.2 = 20.2, snapped to 20.
    EXPECT_EQ(f->report().detail.height, 20);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f->report().detail.height, 12);
}

TEST_F(PageDesignerTest, ArrowKeysMoveAndShiftArrowsResizeTheChosenItems)
{
    click(page->itemPoint({kDetay, kAd}, {5, 2.5}));
    ASSERT_EQ(page->selection(), (QList<DesignItem>{{kDetay, kAd}}));
    // On the grid each arrow moves 1 mm: two Right and one Down take (30, 0) to (32, 1).
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(32, 1, 60, 5));
    // Shift+arrows grow the width and height by 1 mm each; undo takes back only the last, the
    // height.
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(32, 1, 61, 6));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, kAd).rect, QRectF(32, 1, 61, 5));
    // Without the grid a key moves half a millimetre, with Ctrl a tenth; never off the band's left.
    page->CBIzgara->click();
    key(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(item(kDetay, kAd).rect.x(), 31.5);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(item(kDetay, kAd).rect.y(), 0.9, 1e-9);
    click(page->itemPoint({kDetay, kNo}, {5, 2.5}));
    key(Qt::Key_Left);
    // NO already stands at x 0, so Left leaves it there.
    EXPECT_EQ(item(kDetay, kNo).rect.x(), 0);
    // Delete takes the chosen item away; undo brings it back.
    key(Qt::Key_Delete);
    // With NO removed, AD moves to index 0.
    EXPECT_EQ(item(kDetay, 0).field, S("AD"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, 0).field, S("NO"));
}

// Ctrl+Z and Ctrl+Y ("Geri Al (Ctrl+Z)", "Yinele (Ctrl+Y)") undo and redo
// the page's last change from the fields above it as well, typed in or not.
TEST_F(PageDesignerTest, UndoAndRedoKeysWorkFromTheFields)
{
    click(page->itemPoint({kDetay, kAd}, {5, 2.5}));
    ASSERT_EQ(page->selection(), (QList<DesignItem>{{kDetay, kAd}}));
    key(Qt::Key_Right);
    ASSERT_EQ(item(kDetay, kAd).rect.x(), 31);
    // Every visible, editable line edit of the page bar in turn gets the focus and must pass
    // Ctrl+Z and Ctrl+Y on to the page's undo stack.
    QList<QWidget*> alanlar;
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (e->isVisible() && !e->isReadOnly())
            alanlar << e;
    ASSERT_FALSE(alanlar.isEmpty());
    for (QWidget* alan : alanlar) {
        SCOPED_TRACE((alan->objectName() + S(" in ") + alan->parentWidget()->objectName()).toStdString());
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(item(kDetay, kAd).rect.x(), 30);
        QTest::keyClick(alan, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(item(kDetay, kAd).rect.x(), 31);
    }
    // The point size box is checked too, being a spin box and no line edit.
    page->SEPunto->setFocus();
    QTest::keyClick(page->SEPunto, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, kAd).rect.x(), 30);
    QTest::keyClick(page->SEPunto, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, kAd).rect.x(), 31);
}

TEST_F(PageDesignerTest, SeveralItemsAreChosenWithCtrlOrAFrameAndMoveTogether)
{
    click(page->itemPoint({kDetay, kNo}, {5, 2.5}));
    // Ctrl+click adds the barcode to the chosen NO.
    click(page->itemPoint({kDetay, kBarkod}, {20, 3}), Qt::ControlModifier);
    ASSERT_EQ(page->selection(), (QList<DesignItem>{{kDetay, kNo}, {kDetay, kBarkod}}));
    // Dragging NO 5.2 mm snaps to 5 and moves the barcode by the same amount.
    drag(page->itemPoint({kDetay, kNo}, {5, 2.5}), page->itemPoint({kDetay, kNo}, {10.2, 2.5}));
    EXPECT_EQ(item(kDetay, kNo).rect, QRectF(5, 0, 30, 5));
    EXPECT_EQ(item(kDetay, kBarkod).rect, QRectF(5, 6, 40, 6));
    // One undo takes back both moves.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, kNo).rect.x(), 0);
    EXPECT_EQ(item(kDetay, kBarkod).rect.x(), 0);

    // A frame drawn from beside the page chooses the items it touches.
    click(page->bandPoint(kDetay, {-2, 3}));
    EXPECT_TRUE(page->selection().isEmpty());
    // The frame spans y 11 to 11.5 and x up to 25; only the barcode, 6 to 12 mm down, lies across
    // it, as NO and AD end at 5.
    drag(page->bandPoint(kDetay, {-2, 11}), page->bandPoint(kDetay, {25, 11.5}));
    EXPECT_EQ(page->selection(), (QList<DesignItem>{{kDetay, kBarkod}}));
}

TEST_F(PageDesignerTest, TheBarSetsFontSizeWeightSlantAlignmentAndText)
{
    click(page->itemPoint({kDetay, kNo}, {5, 2.5}));
    click(page->itemPoint({kDetay, kAd}, {5, 2.5}), Qt::ControlModifier);
    // NO and AD are both chosen, so each control below sets both items.
    page->CmbYaziTipi->setCurrentFont(QFont(S("DejaVu Serif")));
    page->SEPunto->setValue(12);
    page->BtnKalin->click();
    page->BtnItalik->click();
    page->BtnSaga->click();
    for (const int i : {kNo, kAd}) {
        const Element& e = item(kDetay, i);
        EXPECT_EQ(e.font.family, S("DejaVu Serif")) << i;
        EXPECT_EQ(e.font.pointSize, 12) << i;
        EXPECT_TRUE(e.font.bold && e.font.italic) << i;
        EXPECT_EQ(e.align, Qt::AlignRight | Qt::AlignVCenter) << i;
    }
    // Five changes, one per control: font, size, bold, italic and alignment, each covering both
    // items.
    EXPECT_EQ(f->undoStack().count(), 5);
    page->BtnOrtala->click();
    // The alignment buttons exclude one another.
    EXPECT_TRUE(page->BtnOrtala->isChecked() && !page->BtnSaga->isChecked());
    EXPECT_EQ(item(kDetay, kAd).align, Qt::AlignHCenter | Qt::AlignVCenter);

    click(page->itemPoint({kDetay, kAd}, {5, 2.5}));
    page->EditMetin->setText(S("TUTAR"));
    // Return confirms the text, which becomes the item's field.
    QTest::keyClick(page->EditMetin, Qt::Key_Return);
    EXPECT_EQ(item(kDetay, kAd).field, S("TUTAR"));
    // Undo walks back every step to the font the report gives.
    while (f->undoStack().canUndo())
        key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item(kDetay, kAd).field, S("AD"));
    // An empty family means the item takes the font the report gives.
    EXPECT_TRUE(item(kDetay, kAd).font.family.isEmpty());
    EXPECT_FALSE(item(kDetay, kAd).font.bold || item(kDetay, kAd).font.italic);
    EXPECT_EQ(item(kDetay, kAd).align, Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(PageDesignerTest, ItemsAreAddedWhereTheBandWasClickedAndThePreviewFollows)
{
    // The live preview has pages before anything is changed.
    ASSERT_FALSE(f->CanliOnizleme->document().pages.isEmpty());
    // Both views fit a 1366 x 768 screen.
    for (int tab : {0, 1}) {
        // Both tabs' size hints must fit a 1366-wide screen and 700 in height.
        f->SekmeGorunum->setCurrentIndex(tab);
        EXPECT_LE(f->minimumSizeHint().width(), 1366) << tab;
        EXPECT_LE(f->minimumSizeHint().height(), 700) << tab;
    }
    EXPECT_LE(f->frameGeometry().width(), 1366);
    EXPECT_LE(f->frameGeometry().height(), 740);
    f->SekmeGorunum->setCurrentIndex(0);
    // The click at (20.2, 1.1) in the summary band makes it the chosen band and gives the new item
    // its place, snapped to (20, 1).
    click(page->bandPoint(kOzet, {20.2, 1.1}));
    EXPECT_EQ(f->ListBantlar->currentRow(), kOzet);
    f->CmbOgeTuru->setCurrentIndex(f->CmbOgeTuru->findText(S("Yazı")));
    f->BtnOgeEkle->click();
    const Element& e = f->report().summary.elements.last();
    EXPECT_EQ(e.kind, ElementKind::Label);
    // A new label is 40 × 5 mm; the summary already held the total item, so the new one is index
    // 1.
    EXPECT_EQ(e.rect, QRectF(20, 1, 40, 5));
    EXPECT_EQ(page->selection(), (QList<DesignItem>{{kOzet, 1}}));
    page->EditMetin->setText(S("GENEL TOPLAM"));
    QTest::keyClick(page->EditMetin, Qt::Key_Return);

    // The live preview prints the sample with the new text and the moved field.
    drag(page->itemPoint({kDetay, kAd}, {5, 2.5}), page->itemPoint({kDetay, kAd}, {15.3, 2.5}));
    const Document& d = f->CanliOnizleme->document();
    EXPECT_TRUE(d.texts(1).contains(S("GENEL TOPLAM")));
    bool found = false;
    for (const LayoutItem& it : d.pages.first().items)
        if (it.text == S("Çağrı Öztürk")) {
            found = true;
            EXPECT_DOUBLE_EQ(it.rect.x(), 12 + 40); // the left margin and the new place
        }
    EXPECT_TRUE(found);
}

TEST_F(PageDesignerTest, LeavingWithChangesAsksEveryWayAndSaklaStoresThePage)
{
    // Untouched (a text confirmed as it was changes nothing), the designer closes without a word.
    click(page->itemPoint({kDetay, kAd}, {5, 2.5}));
    QTest::keyClick(page->EditMetin, Qt::Key_Return);
    page->BtnSola->click();
    EXPECT_EQ(f->undoStack().count(), 0);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));

    // The move leaves the designer with unsaved changes; the question below is expected, answered
    // with MsgNo, and the designer stays usable for the save.
    drag(page->itemPoint({kDetay, kAd}, {5, 2.5}), page->itemPoint({kDetay, kAd}, {15.3, 2.5}));
    test::HerYoldaSorar(f.get(), f->BtnKapat, messages,
                        S("Tasarımdaki değişiklikler saklanmadı. Değişiklikler bırakılsın mı?"), MsgNo);
    f->BtnSakla->click();
    const Report stored = LoadReportTemplateText(ReadStoredTemplate(db, *FindTemplateHolder(S("DENEME"))).bytes, sampleData());
    // The stored AD stands at (40, 0): 10.3 mm snapped to 10, the top unchanged.
    EXPECT_EQ(stored.detail.elements.at(kAd).rect, QRectF(40, 0, 60, 5));
    messages.clear();
    // After the save, closing asks nothing.
    f->BtnKapat->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The items' table sorts by a header click, by value, and keeps that order
// when it is filled again after a change; a value typed in a row, "Sil" and a
// new item take the item shown in their row.
TEST_F(PageDesignerTest, ItemsTableSortsByHeaderAndEachRowStandsForTheItemShown)
{
    // Tab 1 holds the items' table.
    f->SekmeGorunum->setCurrentIndex(1);
    f->selectBand(kDetay);
    QTableWidget* g = f->GridOgeler;
    const auto kolonu = [g](int c) {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->item(r, c)->text();
        return l;
    };
    // The first click on a column sorts ascending, the next one descending; the sort is stable, so
    // equal values keep the order they had.
    struct Tik {
        int kolon;
        QStringList sol; // the "Sol" column after the click
    } const tiklar[] = {
        {2, {S("0"), S("0"), S("30"), S("95"), S("100"), S("140"), S("180")}},
        {2, {S("180"), S("140"), S("100"), S("95"), S("30"), S("0"), S("0")}},
        // By "Üst": the barcode is the one lower down; the rest keep the order they had.
        {3, {S("180"), S("140"), S("100"), S("95"), S("30"), S("0"), S("0")}},
        {3, {S("0"), S("180"), S("140"), S("100"), S("95"), S("30"), S("0")}},
        {2, {S("0"), S("0"), S("30"), S("95"), S("100"), S("140"), S("180")}},
        {2, {S("180"), S("140"), S("100"), S("95"), S("30"), S("0"), S("0")}},
    };
    for (const Tik& t : tiklar) {
        SCOPED_TRACE(t.kolon);
        test::BasliginaTikla(g, t.kolon);
        EXPECT_EQ(kolonu(2), t.sol);
    }
    // Sorting only reorders the table; the undo stack stays clean.
    EXPECT_TRUE(f->undoStack().isClean()) << "a sort is no change of the design";

    // The width typed in the row of the item at 100 mm is that item's.
    g->item(int(kolonu(2).indexOf(S("100"))), 4)->setText(S("35"));
    EXPECT_EQ(item(kDetay, 2).rect.width(), 35);
    f->undoStack().undo();
    EXPECT_EQ(item(kDetay, 2).rect.width(), 30);
    // After the undo the table is filled again and keeps the descending "Sol" order.
    EXPECT_EQ(kolonu(2), tiklar[1].sol) << "filled again in the order shown";

    // "Sil" takes the box at 95 mm, the row chosen.
    g->setCurrentCell(int(kolonu(2).indexOf(S("95"))), 1);
    f->BtnSil->click();
    QStringList kalan;
    for (const Element& e : DesignBands(f->report()).at(kDetay)->elements)
        kalan << QString::number(e.rect.x());
    // The band keeps its items' own order, while the table shows the descending order.
    EXPECT_EQ(kalan, (QStringList{S("0"), S("30"), S("100"), S("140"), S("0"), S("180")}));
    EXPECT_EQ(kolonu(2), (QStringList{S("180"), S("140"), S("100"), S("30"), S("0"), S("0")}));

    // A new item is told by the row it stands in.
    const int yeni = f->addItem(ElementKind::Label, S("YENİ YAZI"));
    ASSERT_GE(yeni, 0);
    EXPECT_EQ(g->item(yeni, 6)->text(), S("YENİ YAZI"));
}

// A total item the clerk adds in the designer takes the working year's money
// format (whole lira up to 2004), shown in its format cell.
TEST_F(TemplateDb, DesignersTotalItemTakesTheWorkingYearsMoneyFormat)
{
    // SetupMoneyFormats changes the display format for all code after it, so the guard restores it
    // when the test ends.
    const auto geriKoy = qScopeGuard([] { ResetMoneyDisplayFormat(); });
    // 2004 gives ",0", whole lira; 2005 gives ",0.00".
    for (const auto& [yil, bicim] : {std::pair{"2004", ",0"}, std::pair{"2005", ",0.00"}}) {
        SCOPED_TRACE(yil);
        ctx.CalismaYili = QLatin1String(yil);
        SetupMoneyFormats(ctx);
        TRaporTasarim f(db, *FindTemplateHolder(S("DENEME")));
        f.selectBand(int(f.bandNames().indexOf(S("Detay (12 mm)"))));
        const int row = f.addItem(ElementKind::Total, S("TOPLAM"));
        ASSERT_GE(row, 0);
        // Column 7 is the item's format cell.
        EXPECT_EQ(f.GridOgeler->item(row, 7)->text(), QLatin1String(bicim));
    }
}
