/*
 * Drives the list form TFormListeBr and its rule helpers against the KOD table the fixture
 * creates. Rule tests need no form: they check how a mode and a right letter map to commands, how
 * a field type picks a search kind, and how search and filter text becomes bound parameters.
 * Fixture tests build a form over four seeded rows and work it through its search edit, grid,
 * header menu, filter dialog and column chooser, then compare the KOD keys the grid shows. Tests
 * that switch the grid-layout setting on put it back and blank their stored layout, so later tests
 * open with default columns.
 */
#include "browse/brListe.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportPaint.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tornaly;

namespace {

TEST(BrowseRules, ModesAndRightsMapToCommands)
{
    // One row per mode and right letter, with the flags BrowseKomutlariniBelirle must return. Mode
    // 0 with right H or an empty right expects the list not to open at all. Modes 1, 2 and 5
    // expect a visible select command that is enabled except in mode 5, and a tag of 1 for modes 1
    // and 2 but 5 for mode 5.
    struct C {
        int mode;
        const char* hak;
        bool acilir, secGorunur, secEtkin, yeni, duzenle, sil;
        int tag;
    } const cases[] = {
        {0, "Y", true, false, false, true, true, true, 0},
        {0, "D", true, false, false, true, true, false, 0},
        {0, "N", true, false, false, true, false, false, 0},
        {0, "O", true, false, false, false, false, false, 0},
        {0, "H", false, false, false, false, false, false, 0},
        {0, "", false, false, false, false, false, false, 0},
        {1, "Y", true, true, true, true, true, true, 1},
        {2, "Y", true, true, true, false, false, true, 1},
        {2, "N", true, true, true, false, false, false, 1},
        {5, "Y", true, true, false, true, true, true, 5},
    };
    for (const auto& c : cases) {
        // One loop covers every case, so each failure is labelled with its mode and right.
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.hak);
        const BrowseKomutlari k = BrowseKomutlariniBelirle(c.mode, QString::fromLatin1(c.hak));
        EXPECT_EQ(k.acilir, c.acilir);
        EXPECT_EQ(k.secGorunur, c.secGorunur);
        EXPECT_EQ(k.secEtkin, c.secEtkin);
        EXPECT_EQ(k.yeni, c.yeni);
        EXPECT_EQ(k.duzenle, c.duzenle);
        EXPECT_EQ(k.sil, c.sil);
        EXPECT_EQ(k.tag, c.tag);
    }
}

TEST(BrowseRules, SearchKindsByFieldType)
{
    // Int and Double search as numbers and QDateTime as a date; LongLong and Bool fall back to
    // text search in this mapping.
    EXPECT_EQ(AramaTuruBelirle(QMetaType::Int), AramaTuru::Sayisal);
    EXPECT_EQ(AramaTuruBelirle(QMetaType::Double), AramaTuru::Sayisal);
    EXPECT_EQ(AramaTuruBelirle(QMetaType::QDateTime), AramaTuru::Tarih);
    EXPECT_EQ(AramaTuruBelirle(QMetaType::LongLong), AramaTuru::Metin);
    EXPECT_EQ(AramaTuruBelirle(QMetaType::Bool), AramaTuru::Metin);
    // Stored timestamps come typed from the database layer; text is never sniffed.
    EXPECT_EQ(AramaTuruBelirle(QMetaType::QString, QDateTime(QDate(2026, 5, 4), QTime(10, 0))), AramaTuru::Tarih);
    // The field type and the value's type match the line above, but the value is held as a string,
    // so the kind stays Metin even though the text reads like a timestamp.
    EXPECT_EQ(AramaTuruBelirle(QMetaType::QString, QStringLiteral("2026-05-04 10:00:00.000")), AramaTuru::Metin);
    EXPECT_EQ(AramaTuruBelirle(QMetaType::QString, QStringLiteral("ABC")), AramaTuru::Metin);
}

TEST(BrowseRules, SearchTextIsParsedOrBoundNeverSpliced)
{
    // SQLite dialect; the expected condition text below is what this backend produces.
    const Dialect d(Backend::SQLite);
    // Numbers are typed Turkish style, with a dot for thousands and a comma for decimals, so
    // 1.234,5 must bind as 1234.5 under the fixed placeholder ARANAN, and the number search
    // compares with >=.
    const AramaKosulu n = AramaKosuluOlustur(d, AramaTuru::Sayisal, QStringLiteral("BORC"), QStringLiteral("1.234,5"));
    ASSERT_TRUE(n.gecerli());
    EXPECT_EQ(n.kosul, QStringLiteral(" AND BORC>=:ARANAN"));
    EXPECT_DOUBLE_EQ(n.binds.value(QStringLiteral("ARANAN")).toDouble(), 1234.5);
    // Empty number text still yields a bind of 0.0 rather than an invalid condition.
    EXPECT_DOUBLE_EQ(AramaKosuluOlustur(d, AramaTuru::Sayisal, QStringLiteral("BORC"), QString())
                         .binds.value(QStringLiteral("ARANAN")).toDouble(), 0.0);
    // Text that is not a number makes the condition invalid instead of reaching SQL; the same
    // holds for a date that is not written dd.mm.yyyy.
    EXPECT_FALSE(AramaKosuluOlustur(d, AramaTuru::Sayisal, QStringLiteral("BORC"), QStringLiteral("1 OR 1=1")).gecerli());
    EXPECT_FALSE(AramaKosuluOlustur(d, AramaTuru::Tarih, QStringLiteral("TARIH"), QStringLiteral("dün")).gecerli());
    // 04.05.2026 is read day first and binds the start of 4 May 2026.
    const AramaKosulu t = AramaKosuluOlustur(d, AramaTuru::Tarih, QStringLiteral("TARIH"), QStringLiteral("04.05.2026"));
    EXPECT_EQ(t.binds.value(QStringLiteral("ARANAN")).toDateTime(), QDate(2026, 5, 4).startOfDay());
    // Text search wraps the value in % on both sides and escapes a typed % and _ with a backslash,
    // so 50%_'x binds as %50\%\_'x%. The apostrophe is left alone because the value is bound, and
    // the typed text never appears in the condition.
    const AramaKosulu m = AramaKosuluOlustur(d, AramaTuru::Metin, QStringLiteral("C.FIRMA_ADI"), QStringLiteral("50%_'x"));
    EXPECT_FALSE(m.kosul.contains(QStringLiteral("50")));
    EXPECT_EQ(m.binds.value(QStringLiteral("ARANAN")).toString(), QStringLiteral("%50\\%\\_'x%"));
    // The column name, unlike the value, goes into the SQL text, so a name that is not a plain
    // column reference makes the condition invalid.
    EXPECT_FALSE(AramaKosuluOlustur(d, AramaTuru::Metin, QStringLiteral("A; DROP TABLE X"), QStringLiteral("a")).gecerli());
}

// Fixture over a KOD table of four rows. Their names cover the Turkish dotted and dotless I, a
// literal % and an apostrophe, and their amounts and dates are spread so that range searches give
// distinct results.
class BrowseTest : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first so that db is ready before the table is created.
        DbTest::SetUp();
        db.exec(QStringLiteral("CREATE TABLE KOD (KOD VARCHAR(10), ADI VARCHAR(30), TUTAR DOUBLE PRECISION, "
                               "TARIH TIMESTAMP)"));
        const struct {
            const char* kod;
            const char* adi;
            double tutar;
            QDate tarih;
        } rows[] = {{"A1", "istanbul şube", 10, {2026, 1, 5}},
                    {"A2", "İZMİR %50", 250, {2026, 2, 1}},
                    {"B1", "O'Brien", 1000, {2026, 3, 1}},
                    {"B2", "Ankara", 5, {2026, 4, 1}}};
        // Values are bound, so the apostrophe and % in the names reach the table as written; each
        // date is stored at the start of its day.
        for (const auto& r : rows)
            db.exec(QStringLiteral("INSERT INTO KOD VALUES (:K, :A, :T, :D)"),
                    {{QStringLiteral("K"), QString::fromUtf8(r.kod)}, {QStringLiteral("A"), QString::fromUtf8(r.adi)},
                     {QStringLiteral("T"), r.tutar}, {QStringLiteral("D"), r.tarih.startOfDay()}});
    }

    // Builds a list form the way a caller would: the SQL in lines with a blank line between WHERE
    // 1=1 and ORDER BY, the captions, the delete statement, TARIH marked as a date search and the
    // key field. openTable is called last, after everything it may read has been set.
    std::unique_ptr<TFormListeBr> form()
    {
        auto f = std::make_unique<TFormListeBr>(db);
        f->TableBrSql.lines = {QStringLiteral("SELECT KOD, ADI, TUTAR, TARIH"), QStringLiteral("FROM KOD"),
                               QStringLiteral("WHERE 1=1"), QString(), QStringLiteral("ORDER BY KOD")};
        f->TableBr->setCaptions({QStringLiteral("Kod"), QStringLiteral("Adı"), QStringLiteral("Tutar"),
                                 QStringLiteral("Tarih")});
        f->QSil = QStringLiteral("DELETE FROM KOD WHERE KOD=:KOD");
        f->fieldKinds.insert(QStringLiteral("TARIH"), AramaTuru::Tarih);
        f->setkeyfield(QStringLiteral("KOD"));
        f->openTable();
        return f;
    }

    // Reads column 0 of the source model row by row, giving the KOD values in list order.
    QStringList keys(TFormListeBr& f)
    {
        QStringList out;
        for (int r = 0; r < f.TableBr->rowCount(); ++r)
            out << f.TableBr->index(r, 0).data().toString();
        return out;
    }

    // Simulates a search: pick the column, type the text, then clear doubleenter so TanimEnter
    // treats the call as a first Enter that runs the search rather than a second one that only
    // moves on.
    void search(TFormListeBr& f, const QString& column, const QString& text)
    {
        f.setSearchColumn(column);
        f.Tanim->setText(text);
        f.doubleenter = false;
        f.TanimEnter();
    }
};

// With the layout switch on, a widened column is kept on every way out of a
// list, Esc, "Kapat" and the close box alike, and the list opens with it.
TEST_F(BrowseTest, EveryWayOutKeepsTheColumnLayout)
{
    // Keeps the global layout setting so it can be put back at the end.
    const bool onceki = IzgaraAyarSakla();
    SetIzgaraAyarSakla(true);
    // Each closing route uses a width 10 wider than the last, so no route can pass on a width
    // stored by an earlier one.
    int genislik = 171;
    // test::Birak closes the form along the route d.yol and is given btnClose for the route that
    // needs the button.
    for (const test::KapanisDenemesi& d : test::kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        {
            // The inner scope destroys the first form before the second is built, so the width can
            // only come back from the stored layout.
            const auto f = form();
            f->show();
            f->dbgridbr->setColumnWidth(1, genislik);
            test::Birak(f.get(), d.yol, f->btnClose);
            EXPECT_FALSE(f->isVisible());
        }
        const auto g = form();
        g->show();
        EXPECT_EQ(g->dbgridbr->columnWidth(1), genislik);
        genislik += 10;
    }
    // Blanks the layout stored under FormListeBr.dbgridbr so that later tests open with default
    // widths.
    WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), QStringLiteral("FormListeBr.dbgridbr"), QString());
    SetIzgaraAyarSakla(onceki);
}

TEST_F(BrowseTest, SearchesBindTheTypedTextOnEveryKind)
{
    auto f = form();
    // Before any search the search column shows the first caption.
    EXPECT_EQ(f->Alan->text(), QStringLiteral("Kod"));
    // Each case searches one column and lists the keys expected. TUTAR keeps rows whose amount is
    // at least the number, so 250 gives A2 and B1; TARIH keeps rows on or after the date. Text
    // searches match anywhere in the value, ignoring case with Turkish folding; _ finds nothing
    // because it is escaped and no value contains it.
    struct C {
        const char* column;
        const char* text;
        QStringList expected;
    } const cases[] = {
        {"ADI", "İST", {QStringLiteral("A1")}},       // Turkish case folding
        {"ADI", "%50", {QStringLiteral("A2")}},       // a typed % is a character
        {"ADI", "'", {QStringLiteral("B1")}},         // an apostrophe is just text
        {"ADI", "_", {}},
        {"TUTAR", "250", {QStringLiteral("A2"), QStringLiteral("B1")}},
        {"TUTAR", "1.000,00", {QStringLiteral("B1")}},
        {"TARIH", "01.03.2026", {QStringLiteral("B1"), QStringLiteral("B2")}},
        {"KOD", "b", {QStringLiteral("B1"), QStringLiteral("B2")}},
    };
    for (const auto& c : cases) {
        search(*f, QString::fromLatin1(c.column), QString::fromUtf8(c.text));
        EXPECT_EQ(keys(*f), c.expected) << c.column << " " << c.text;
    }
    // None of these searches may raise a message.
    EXPECT_EQ(messages.count(), 0);

    // A word in a number search is refused with a message, the list unchanged.
    search(*f, QStringLiteral("TUTAR"), QStringLiteral("yüz"));
    // Only the word for number is checked, not the whole message.
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("sayı")));
    // B1 and B2 are what the last case, KOD b, left; the refused search did not change the list.
    EXPECT_EQ(keys(*f), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
}

TEST_F(BrowseTest, EmptySearchAsksFirstAndSecondEnterFocusesTheGrid)
{
    auto f = form();
    f->show();
    // Narrows the list to B2 first, so an answer of No can be seen to leave it alone.
    search(*f, QStringLiteral("ADI"), QStringLiteral("Ank"));
    EXPECT_EQ(keys(*f), QStringList{QStringLiteral("B2")});

    // With the box empty and doubleenter cleared, Enter asks whether every record should be
    // listed.
    f->Tanim->clear();
    f->doubleenter = false;
    // answer sets the reply the next question gets; with No the list keeps the earlier B2 result.
    messages.answer(MsgNo);
    QTest::keyClick(f->Tanim, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tüm kayıtları görmek istiyor musunuz?"));
    EXPECT_EQ(keys(*f), QStringList{QStringLiteral("B2")});
    // Typing a character and erasing it leaves the box empty but edited, so the next Enter counts
    // as a first Enter again and asks again.
    QTest::keyClick(f->Tanim, Qt::Key_A);
    QTest::keyClick(f->Tanim, Qt::Key_Backspace);
    messages.answer(MsgYes);
    QTest::keyClick(f->Tanim, Qt::Key_Return);
    EXPECT_EQ(keys(*f).size(), 4) << "a text column gets %% and lists every row";
    // Counts the messages so far, so the next Enter can be shown to ask nothing.
    const int asked = messages.count();
    QTest::keyClick(f->Tanim, Qt::Key_Return);
    EXPECT_EQ(messages.count(), asked) << "the second Enter only moves on";
}

// Ctrl+Alt+D switches the hidden "debug" entry on and off, from the search
// edit and from the grid alike.
TEST_F(BrowseTest, CtrlAltDSwitchesTheDebugEntry)
{
    auto f = form();
    f->show();
    // Activates the window and waits until it is active, so the shortcut reaches the form as it
    // would in normal use.
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_FALSE(f->debug);
    f->Tanim->setFocus();
    // The same key combination toggles the flag from either widget: on from the edit, then off
    // from the grid.
    QTest::keyClick(f->Tanim, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(f->debug);
    f->dbgridbr->setFocus();
    QTest::keyClick(f->dbgridbr, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(f->debug);
}

TEST_F(BrowseTest, PickReturnsTheKeyAndDeleteAsksAndRefreshes)
{
    {
        auto f = form();
        // Mode 0 with full rights only browses, so Enter on a row must leave secim null.
        f->applyMode(0, QStringLiteral("Y"));
        // Row 1 is A2 in KOD order.
        f->dbgridbr->setCurrentIndex(f->TableBr->index(1, 0));
        QTest::keyClick(f->dbgridbr, Qt::Key_Return);
        EXPECT_TRUE(f->secim.isNull()) << "Enter picks nothing in mode 0";

        // Mode 2 switches the same form to picking: new and edit are disabled, Tag becomes 1, and
        // Enter on the current row, still A2, stores its key and accepts the dialog.
        f->applyMode(2, QStringLiteral("Y"));
        EXPECT_FALSE(f->btnNew->isEnabled());
        EXPECT_FALSE(f->btnEdit->isEnabled());
        EXPECT_EQ(f->property("Tag").toInt(), 1);
        QTest::keyClick(f->dbgridbr, Qt::Key_Return);
        EXPECT_EQ(f->secim.toString(), QStringLiteral("A2"));
        EXPECT_EQ(f->result(), QDialog::Accepted);
    }
    {
        // Opened to pick, the search box's second Enter moves to the list,
        // whose Enter picks the row found.
        auto f = form();
        f->applyMode(2, QStringLiteral("Y"));
        f->show();
        QApplication::setActiveWindow(f.get());
        // The first Enter runs the search and leaves only B2. The next Enter in the edit must not
        // accept the dialog; it must move focus to the grid.
        search(*f, QStringLiteral("ADI"), QStringLiteral("Ank"));
        EXPECT_TRUE(f->isVisible());
        QTest::keyClick(f->Tanim, Qt::Key_Return);
        EXPECT_TRUE(f->isVisible()) << "the second Enter only moves to the list";
        EXPECT_EQ(f->focusWidget(), f->dbgridbr);
        QTest::keyClick(f->dbgridbr, Qt::Key_Return);
        EXPECT_EQ(f->secim.toString(), QStringLiteral("B2"));
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_FALSE(f->isVisible());
    }
    auto f = form();
    // Right D does not allow deleting, so deleteok returns false without asking anything.
    f->applyMode(0, QStringLiteral("D"));
    f->dbgridbr->setCurrentIndex(f->TableBr->index(0, 0));
    EXPECT_FALSE(f->deleteok(true)) << "D may not delete";
    EXPECT_EQ(messages.count(), 0);
    f->applyMode(0, QStringLiteral("Y"));
    // Cancel on the confirmation also returns false. Yes deletes the current row, A1, and the list
    // is queried again without it.
    messages.answer(MsgCancel);
    EXPECT_FALSE(f->deleteok(true));
    messages.answer(MsgYes);
    EXPECT_TRUE(f->deleteok(true));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kayıt Silinsin mi?"));
    EXPECT_EQ(keys(*f), (QStringList{QStringLiteral("A2"), QStringLiteral("B1"), QStringLiteral("B2")}));
}

// "Yazdır" shows the rows and the shown columns with the grid's captions
// and texts in the report preview, whose own "Yazdır" asks through the print
// dialog as every report's does; the page is landscape Letter with
// half-inch margins, the columns fitted between them.
TEST_F(BrowseTest, PrintShowsTheGridAsShownInTheReportPreview)
{
    auto f = form();
    // The window title is expected to appear as the report heading.
    f->setWindowTitle(QStringLiteral("Kodlar"));
    f->show();
    // Hiding column 3 (Tarih) shows that only the visible columns are printed.
    f->dbgridbr->setColumnHidden(3, true);
    QList<report::Document> gosterilen;
    // The hook receives the document handed to the preview. It is cleared right after the click,
    // before any ASSERT can return early and leave it set for later tests.
    report::SetPreviewHook([&](const report::Document& d) { gosterilen << d; });
    f->btnPrint->click();
    report::SetPreviewHook({});
    ASSERT_EQ(gosterilen.size(), 1) << messages.lastText().toStdString();
    // The title, the captions, two names with special characters and the amount as the grid
    // formats it (row 2, column 2) must all be among the texts, so the report prints the grid's
    // display text.
    const QStringList yazilar = gosterilen[0].texts(1);
    for (const QString& y : {QStringLiteral("Kodlar"), QStringLiteral("Kod"), QStringLiteral("Adı"),
                             QStringLiteral("Tutar"), QStringLiteral("İZMİR %50"), QStringLiteral("O'Brien"),
                             f->TableBr->index(2, 2).data().toString()})
        EXPECT_TRUE(yazilar.contains(y)) << y.toStdString() << " in " << yazilar.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(yazilar.contains(QStringLiteral("Tarih"))) << "a hidden column is not printed";
    EXPECT_TRUE(gosterilen[0].page.landscape);
    EXPECT_EQ(gosterilen[0].page.paperId, QPageSize::Letter);
    // Half an inch is 12.7 mm, on every side.
    EXPECT_EQ(gosterilen[0].page.marginsMm, QMarginsF(12.7, 12.7, 12.7, 12.7));
    // Every laid-out item must lie inside the margins of landscape Letter, 279.4 by 215.9 mm. That
    // puts the right limit at 266.7 and the bottom at 203.2, with 0.01 mm allowed for rounding.
    for (const report::RenderedPage& p : gosterilen[0].pages)
        for (const report::LayoutItem& it : p.items) {
            EXPECT_GE(it.rect.left(), 12.7 - 0.01) << it.text.toStdString();
            EXPECT_LE(it.rect.right(), 279.4 - 12.7 + 0.01) << it.text.toStdString();
            EXPECT_LE(it.rect.bottom(), 215.9 - 12.7 + 0.01) << it.text.toStdString();
        }
    // Only when TORNALY_LOOK_DIR is set, the first page is also saved in that directory as a 96
    // dpi image to look at by eye.
    if (const QByteArray dir = qgetenv("TORNALY_LOOK_DIR"); !dir.isEmpty())
        report::PageImage(gosterilen[0], 0, 96).save(QString::fromLocal8Bit(dir) + QStringLiteral("/liste-yazdir.png"));
}

TEST_F(BrowseTest, DatabaseErrorsInSearchAndDeleteAreReportedAndTheFormStaysUsable)
{
    auto f = form();
    f->applyMode(0, QStringLiteral("Y"));
    f->show();
    f->dbgridbr->setCurrentIndex(f->TableBr->index(0, 0));
    // A delete the database refuses: one message, the row still there, the list still open.
    f->QSil = QStringLiteral("DELETE FROM KOD_YOK WHERE KOD=:KOD");
    messages.answer(MsgYes);
    EXPECT_FALSE(f->deleteok(true));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Veritabanı işlemi tamamlanamadı")))
        << messages.lastText().toStdString();
    EXPECT_EQ(keys(*f).size(), 4);
    // No transaction may stay open after the failed delete.
    EXPECT_FALSE(db.inTransaction());

    // A search on a list whose table is missing: reported, not the end of the program.
    db.exec(QStringLiteral("ALTER TABLE KOD RENAME TO KOD_ESKI"));
    // Renaming the table away breaks the list's SQL without touching the form.
    messages.clear();
    search(*f, QStringLiteral("ADI"), QStringLiteral("ist"));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Veritabanı işlemi tamamlanamadı")));
    EXPECT_TRUE(f->isVisible());
    // The export of that list fails the same way and writes nothing.
    messages.clear();
    f->btnExportClick();
    // The export may report the same failure, but at most once.
    EXPECT_LE(messages.count(), 1);

    // Once the table is back the same form searches again.
    db.exec(QStringLiteral("ALTER TABLE KOD_ESKI RENAME TO KOD"));
    // With the table renamed back, the same form must search without a message and find A1 for
    // ist.
    messages.clear();
    search(*f, QStringLiteral("ADI"), QStringLiteral("ist"));
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(keys(*f), QStringList{QStringLiteral("A1")});
}

// An exception that escapes an event handler no guard wraps is caught by the
// application's last resort and reported the same way.
TEST_F(BrowseTest, TheApplicationReportsAnErrorNoFormCaught)
{
    // An object whose handler throws a DbError of kind Busy for a User event, with no Guard around
    // the throw.
    class Failing : public QObject {
    public:
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                throw DbError(DbError::Kind::Busy, QStringLiteral("database is locked"));
            return QObject::event(e);
        }
    } failing;
    // The check is only meaningful when the running application is a GuardedApplication, which is
    // expected to catch the exception.
    ASSERT_TRUE(dynamic_cast<GuardedApplication*>(QCoreApplication::instance()));
    QEvent e(QEvent::User);
    // sendEvent delivers the event at once, so the message must already be there when it returns;
    // its text says the database is being used by another user.
    QCoreApplication::sendEvent(&failing, &e);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("başka bir kullanıcı tarafından kullanılıyor")));
    // Guard itself: the action's result tells whether it completed.
    EXPECT_TRUE(Guard([] {}));
    EXPECT_FALSE(Guard([] { throw std::runtime_error("x"); }));
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(BrowseTest, ListOpensWithoutReadingEveryRow)
{
    // The 2000 extra rows go in one transaction that is committed before the form opens. Keys
    // Z00000 to Z01999 sort after the four seeded rows.
    Transaction tx(db);
    for (int i = 0; i < 2000; ++i)
        db.exec(QStringLiteral("INSERT INTO KOD (KOD, ADI, TUTAR) VALUES (:K, 'x', :T)"),
                {{QStringLiteral("K"), QStringLiteral("Z%1").arg(i, 5, 10, QLatin1Char('0'))}, {QStringLiteral("T"), i}});
    tx.commit();
    auto f = form();
    // There are 2004 rows, so a smaller row count together with canFetchMore shows that the model
    // reads in batches.
    EXPECT_LT(f->TableBr->rowCount(), 2004);
    EXPECT_TRUE(f->TableBr->canFetchMore());
    // locatekeyvalue must still reach a key far down the list and make it the current row.
    f->locatekeyvalue(QStringLiteral("Z01500"));
    EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("Z01500"));
}


TEST(BrowseRules, FilterValuesAreParsedOrBoundNeverSplicedAndBadOnesNameTheirColumn)
{
    const Dialect d(Backend::SQLite);
    // Builds one condition with the same name for field and column and a fixed caption, so every
    // error message below names Başlık.
    auto kosul = [](const char* kolon, AramaTuru tur, FiltreIslec islec, const char* deger, const char* deger2 = "") {
        FiltreKosulu k;
        k.alan = k.kolon = QString::fromLatin1(kolon);
        k.baslik = QStringLiteral("Başlık");
        k.tur = tur;
        k.islec = islec;
        k.deger = QString::fromUtf8(deger);
        k.deger2 = QString::fromUtf8(deger2);
        return k;
    };
    // A text value that tries to close the quote, plus a number range. Each value gets its own
    // FILTRE<n> parameter, the second bound of a range gets FILTRE<n>B, and the injected text
    // stays inside the bound value with % on both sides.
    const AramaKosulu ok = FiltreKosullariOlustur(
        d, {kosul("ADI", AramaTuru::Metin, FiltreIslec::Icerir, "x' OR 1=1 --"),
            kosul("TUTAR", AramaTuru::Sayisal, FiltreIslec::Arasinda, "1.000,5", "2000")});
    ASSERT_TRUE(ok.gecerli());
    EXPECT_FALSE(ok.kosul.contains(QStringLiteral("OR 1=1")));
    EXPECT_EQ(ok.binds.value(QStringLiteral("FILTRE0")).toString(), QStringLiteral("%x' OR 1=1 --%"));
    EXPECT_DOUBLE_EQ(ok.binds.value(QStringLiteral("FILTRE1")).toDouble(), 1000.5);
    EXPECT_DOUBLE_EQ(ok.binds.value(QStringLiteral("FILTRE1B")).toDouble(), 2000);
    // An empty set of conditions gives an empty condition.
    EXPECT_TRUE(FiltreKosullariOlustur(d, {}).kosul.isEmpty());

    // Bad inputs: a word where a number is needed, a bad second date in a range, a text operator
    // on a number column, and a column name that is not a plain reference. Each comes with the
    // exact message expected.
    struct C {
        FiltreKosulu k;
        const char* hata;
    } const bad[] = {
        {kosul("TUTAR", AramaTuru::Sayisal, FiltreIslec::Esit, "yüz"), "\"Başlık\" filtresinin değeri sayı olmalıdır."},
        {kosul("TARIH", AramaTuru::Tarih, FiltreIslec::Arasinda, "01.01.2026", "dün"),
         "\"Başlık\" filtresinin değeri tarih olmalıdır (gg.aa.yyyy)."},
        {kosul("TUTAR", AramaTuru::Sayisal, FiltreIslec::Icerir, "5"), "\"Başlık\" alanında \"İçerir\" kullanılamaz."},
        {kosul("A; DROP TABLE KOD", AramaTuru::Metin, FiltreIslec::Esit, "a"), "\"Başlık\" alanına göre filtre yapılamaz."},
    };
    for (const auto& c : bad) {
        // Each bad condition follows a valid Bos condition, so one bad condition must void the
        // whole set: hata holds its message and kosul stays empty.
        const AramaKosulu k = FiltreKosullariOlustur(d, {kosul("ADI", AramaTuru::Metin, FiltreIslec::Bos, ""), c.k});
        EXPECT_EQ(k.hata, QString::fromUtf8(c.hata));
        EXPECT_TRUE(k.kosul.isEmpty());
    }
}

// Every operator narrows the list in the database, conditions combined.
TEST_F(BrowseTest, FilterConditionsNarrowTheListInTheDatabase)
{
    auto f = form();
    // Takes the field, caption, column and kind from the form's own filter fields, matching the
    // name without regard to case, so the conditions are ones the form offers. An unknown name
    // fails the test and returns an empty condition.
    auto kosul = [&](const char* alan, FiltreIslec islec, const char* deger, const char* deger2 = "") {
        for (const FiltreAlani& a : f->filtreAlanlari())
            if (a.alan.compare(QString::fromLatin1(alan), Qt::CaseInsensitive) == 0) {
                FiltreKosulu k{a.alan, a.baslik, a.kolon, a.tur, islec, QString::fromUtf8(deger), QString::fromUtf8(deger2)};
                return k;
            }
        ADD_FAILURE() << alan;
        return FiltreKosulu{};
    };
    // The keys expected for each set of conditions. Text operators ignore case (ankara finds
    // Ankara), and % in Icerir is a plain character. Arasinda includes both ends, so 10 and 250
    // give A1 and A2. Several conditions must all hold, and since every seeded row has a TARIH,
    // Bos finds none.
    struct C {
        QList<FiltreKosulu> kosullar;
        QStringList expected;
    } const cases[] = {
        {{kosul("ADI", FiltreIslec::Icerir, "İz")}, {QStringLiteral("A2")}},
        {{kosul("ADI", FiltreIslec::IleBaslar, "ist")}, {QStringLiteral("A1")}},
        {{kosul("ADI", FiltreIslec::Esit, "ankara")}, {QStringLiteral("B2")}},
        {{kosul("ADI", FiltreIslec::EsitDegil, "ankara")}, {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1")}},
        {{kosul("ADI", FiltreIslec::Icerir, "%")}, {QStringLiteral("A2")}},
        {{kosul("TUTAR", FiltreIslec::Arasinda, "10", "250")}, {QStringLiteral("A1"), QStringLiteral("A2")}},
        {{kosul("TUTAR", FiltreIslec::KucukEsit, "10")}, {QStringLiteral("A1"), QStringLiteral("B2")}},
        {{kosul("TARIH", FiltreIslec::Esit, "01.02.2026")}, {QStringLiteral("A2")}},
        {{kosul("TARIH", FiltreIslec::Arasinda, "05.01.2026", "01.03.2026")},
         {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1")}},
        {{kosul("TARIH", FiltreIslec::BuyukEsit, "01.03.2026"), kosul("TUTAR", FiltreIslec::EsitDegil, "5")},
         {QStringLiteral("B1")}},
        {{kosul("KOD", FiltreIslec::IleBaslar, "B"), kosul("ADI", FiltreIslec::BosDegil, "")},
         {QStringLiteral("B1"), QStringLiteral("B2")}},
        {{kosul("TARIH", FiltreIslec::Bos, "")}, {}},
    };
    for (const auto& c : cases) {
        // setFiltre returns false when it refuses a set, so the message is printed on failure.
        ASSERT_TRUE(f->setFiltre(c.kosullar)) << messages.lastText().toStdString();
        EXPECT_EQ(keys(*f), c.expected) << f->lblFiltre->text().toStdString();
        // A Bos condition needs no value, so only the other cases must have :FILTRE0 in the
        // statement.
        if (c.kosullar.first().islec != FiltreIslec::Bos) {
            EXPECT_TRUE(f->TableBr->statement().contains(QStringLiteral(":FILTRE0")));
        }
    }
    EXPECT_EQ(messages.count(), 0);
    // The search and the filter hold together.
    ASSERT_TRUE(f->setFiltre({kosul("TUTAR", FiltreIslec::BuyukEsit, "10")}));
    // A filter of TUTAR at least 10 plus a search for KOD containing A leaves A1 and A2; the
    // search drops B1, and both drop B2.
    search(*f, QStringLiteral("KOD"), QStringLiteral("A"));
    EXPECT_EQ(keys(*f), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(f->totals().count, 2) << "the footer counts what the search and the filter leave";
}

// "..." (Filtre) opens the filter dialog on the search column with the typed
// text; the user adds a condition, the list narrows, the box above the grid
// says by what and "Filtreyi Temizle" lists every row again.
TEST_F(BrowseTest, FilterDialogFromTheSearchColumnNarrowsTheListAndTheBoxShowsAndClearsIt)
{
    auto f = form();
    f->show();
    // With no filter, the box says so and the clear button is disabled.
    EXPECT_EQ(f->lblFiltre->text(), QStringLiteral("Filtre yok."));
    EXPECT_FALSE(f->btnFiltreTemizle->isEnabled());
    // A click on a cell chooses its column ("Adı") as the search column.
    QTest::mouseClick(f->dbgridbr->viewport(), Qt::LeftButton, {},
                      f->dbgridbr->visualRect(f->TableBr->index(0, 1)).center());
    // The click landed on row 0, column 1, so Adı is now the search column; typing o gives the
    // text the dialog opens with.
    EXPECT_EQ(f->Alan->text(), QStringLiteral("Adı"));
    QTest::keyClicks(f->Tanim, QStringLiteral("o"));

    // A value that is no number: refused with its message, the dialog stays.
    bool acildi = false;
    // The handler is given a top-level window and returns false to pass over any window that is
    // not the filter dialog.
    test::UsttekiPencereyle([&](QWidget* w) {
        auto* d = qobject_cast<TFiltreDlg*>(w);
        if (!d)
            return false;
        acildi = true;
        // The dialog starts with one row built from the search: column Adı, operator İle Başlar,
        // value o.
        EXPECT_EQ(d->satirSayisi(), 1);
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CmbAlan0"))->currentText(), QStringLiteral("Adı"));
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CmbIslec0"))->currentText(), QStringLiteral("İle Başlar"));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("EditDeger0"))->text(), QStringLiteral("o"));
        // Adds a second row for Tutar, whose operator list has no text operators.
        QTest::mouseClick(d->BtnKosulEkle, Qt::LeftButton);
        auto* alan = d->findChild<QComboBox*>(QStringLiteral("CmbAlan1"));
        alan->setCurrentIndex(alan->findText(QStringLiteral("Tutar")));
        auto* islec = d->findChild<QComboBox*>(QStringLiteral("CmbIslec1"));
        EXPECT_EQ(islec->findText(QStringLiteral("İçerir")), -1) << "a number column offers no text operators";
        islec->setCurrentIndex(islec->findText(QStringLiteral("Büyük Eşit")));
        auto* deger = d->findChild<QLineEdit*>(QStringLiteral("EditDeger1"));
        QTest::keyClicks(deger, QStringLiteral("yuz"));
        // The first OK, with yuz, must be refused with the Tutar message and leave the dialog
        // open; the second, with 10, closes it.
        QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messages.lastText(), QStringLiteral("\"Tutar\" filtresinin değeri sayı olmalıdır."));
        deger->clear();
        QTest::keyClicks(deger, QStringLiteral("10"));
        QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
        return true;
    });
    // Clicking Filtre opens the dialog, and the handler above runs while it is open.
    QTest::mouseClick(f->Filtre, Qt::LeftButton);
    EXPECT_TRUE(acildi);
    // B1 is the only row whose name starts with o, and its amount of 1000 also passes the Tutar
    // condition.
    EXPECT_EQ(keys(*f), QStringList{QStringLiteral("B1")});
    EXPECT_EQ(f->lblFiltre->text(), QStringLiteral("Filtre: Adı İle Başlar 'o' ve Tutar Büyük Eşit '10'"));
    // The second condition's value is bound as FILTRE1.
    EXPECT_TRUE(f->TableBr->statement().contains(QStringLiteral(":FILTRE1")));

    // "Özelleştir..." opens the filter as it stands; a row removed with its "X".
    test::UsttekiPencereyle([&](QWidget* w) {
        // Özelleştir reopens the dialog with both rows; BtnSil0 removes the first one, the Adı
        // row.
        auto* d = qobject_cast<TFiltreDlg*>(w);
        if (!d)
            return false;
        EXPECT_EQ(d->satirSayisi(), 2);
        QTest::mouseClick(d->findChild<QToolButton*>(QStringLiteral("BtnSil0")), Qt::LeftButton);
        EXPECT_EQ(d->satirSayisi(), 1);
        QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(f->btnFiltreOzellestir, Qt::LeftButton);
    // With only Tutar at least 10 left, B2 (5) is the one row filtered out.
    const QStringList ondanBuyuk{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1")};
    EXPECT_EQ(keys(*f), ondanBuyuk);
    EXPECT_EQ(f->lblFiltre->text(), QStringLiteral("Filtre: Tutar Büyük Eşit '10'"));

    // "&Vazgeç" leaves the filter as it was.
    test::UsttekiPencereyle([&](QWidget* w) {
        // Clearing every row and then pressing Vazgeç must throw away the dialog's changes.
        auto* d = qobject_cast<TFiltreDlg*>(w);
        if (!d)
            return false;
        QTest::mouseClick(d->BtnTemizle, Qt::LeftButton);
        EXPECT_EQ(d->satirSayisi(), 0);
        QTest::mouseClick(d->BtnVazgec, Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(f->btnFiltreOzellestir, Qt::LeftButton);
    EXPECT_EQ(keys(*f), ondanBuyuk);

    // Clearing the filter brings back all four rows and the no-filter text.
    QTest::mouseClick(f->btnFiltreTemizle, Qt::LeftButton);
    EXPECT_EQ(keys(*f).size(), 4);
    EXPECT_EQ(f->lblFiltre->text(), QStringLiteral("Filtre yok."));
}

// Columns hidden from the header's menu and the column chooser stay hidden
// through a new search and come back with the grid's stored layout.
TEST_F(BrowseTest, ColumnsHiddenFromTheHeaderAreKeptWithTheLayout)
{
    // Keeps the global layout setting so it can be put back at the end.
    const bool sakla = IzgaraAyarSakla();
    SetIzgaraAyarSakla(true);
    // A separate object name keeps this stored layout apart from those of other forms.
    const QString ad = QStringLiteral("FormKolonDeneme");
    // Blanks the stored layout for this name, before the test and again at the end.
    auto temizle = [&] { WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), ad + QStringLiteral(".dbgridbr"), {}); };
    temizle();
    {
        auto f = form();
        f->setObjectName(ad);
        f->show();
        QHeaderView* h = f->dbgridbr->horizontalHeader();
        // A right click on the header shows the column menu.
        QTimer::singleShot(0, [&] {
            // Runs from a zero timer once the menu is up. It must find the active popup, untick
            // the TUTAR column action and close the menu.
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(m);
            // Column actions are found by the object name kolon_ plus the field; TUTAR is ticked
            // while its column shows.
            auto* tutar = m->findChild<QAction*>(QStringLiteral("kolon_TUTAR"));
            ASSERT_TRUE(tutar);
            EXPECT_TRUE(tutar->isChecked());
            tutar->trigger();
            m->close();
        });
        const QPoint p = h->viewport()->rect().center();
        QContextMenuEvent sag(QContextMenuEvent::Mouse, p, h->viewport()->mapToGlobal(p));
        QApplication::sendEvent(h->viewport(), &sag);
        // Lets the queued handler and the events that follow the menu run before the column is
        // checked.
        QTest::qWait(0);
        QApplication::processEvents();
        // TUTAR is column 2.
        EXPECT_TRUE(f->dbgridbr->isColumnHidden(2));

        // The chooser: untick "Tarih".
        test::UsttekiPencereyle([&](QWidget* w) {
            // In the chooser Tutar is already unticked, reflecting the header change; unticking
            // Tarih hides column 3.
            auto* d = qobject_cast<TKolonSeciciDlg*>(w);
            if (!d)
                return false;
            auto* liste = d->LstKolonlar;
            EXPECT_EQ(liste->findItems(QStringLiteral("Tutar"), Qt::MatchExactly).value(0)->checkState(), Qt::Unchecked);
            liste->findItems(QStringLiteral("Tarih"), Qt::MatchExactly).value(0)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
            return true;
        });
        f->KolonSeciciClick();
        EXPECT_TRUE(f->dbgridbr->isColumnHidden(3));
        // A new search queries again, and the hidden columns must survive it.
        search(*f, QStringLiteral("KOD"), QStringLiteral("A"));
        EXPECT_TRUE(f->dbgridbr->isColumnHidden(2)) << "a new search keeps what the user hid";
        EXPECT_TRUE(f->dbgridbr->isColumnHidden(3));
        f->close();
    }
    {
        // A second form built by hand with the same object name but no captions or key field:
        // openTable alone must bring back both hidden columns while Kod stays shown.
        auto f = std::make_unique<TFormListeBr>(db);
        f->setObjectName(ad);
        f->TableBrSql.lines = {QStringLiteral("SELECT KOD, ADI, TUTAR, TARIH"), QStringLiteral("FROM KOD"),
                               QStringLiteral("WHERE 1=1"), QString(), QStringLiteral("ORDER BY KOD")};
        f->openTable();
        EXPECT_FALSE(f->dbgridbr->isColumnHidden(0));
        EXPECT_TRUE(f->dbgridbr->isColumnHidden(2));
        EXPECT_TRUE(f->dbgridbr->isColumnHidden(3));
    }
    temizle();
    SetIzgaraAyarSakla(sakla);
}

// Grouping picked from the header's menu: a heading row before each value
// with the whole group's count and sums (from the database), the rows under
// it; a heading picks nothing; the grouping is kept with the layout.
TEST_F(BrowseTest, GroupingFromTheHeaderShowsHeadingsWithSumsAndIsKeptWithTheLayout)
{
    // Two more Ankara rows make a group of three, B2, C1 and C2, with amounts 5 + 7 + 3 = 15.
    db.exec(QStringLiteral("INSERT INTO KOD (KOD, ADI, TUTAR) VALUES ('C1', 'Ankara', 7), ('C2', 'Ankara', 3)"));
    const bool sakla = IzgaraAyarSakla();
    SetIzgaraAyarSakla(true);
    const QString ad = QStringLiteral("FormGrupDeneme");
    auto temizle = [&] { WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), ad + QStringLiteral(".dbgridbr"), {}); };
    temizle();
    // Opens the header menu on one section and triggers the action named eylem if it exists and is
    // enabled; secildi records whether that happened.
    const auto menudenSec = [](TFormListeBr& f, int section, const char* eylem) {
        QHeaderView* h = f.dbgridbr->horizontalHeader();
        bool secildi = false;
        QTimer::singleShot(0, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m)
                return;
            if (auto* a = m->findChild<QAction*>(QString::fromLatin1(eylem)); a && a->isEnabled()) {
                a->trigger();
                secildi = true;
            }
            m->close();
        });
        // The right click lands 4 pixels into the section at half the header's height, so the menu
        // belongs to that column.
        const QPoint p(h->sectionViewportPosition(section) + 4, h->height() / 2);
        QContextMenuEvent sag(QContextMenuEvent::Mouse, p, h->viewport()->mapToGlobal(p));
        QApplication::sendEvent(h->viewport(), &sag);
        QTest::qWait(0);
        QApplication::processEvents();
        EXPECT_TRUE(secildi) << eylem;
    };
    // Finds the Ankara heading row in the model the grid shows, which holds heading rows besides
    // the data; returns -1 when there is none.
    const auto ankara = [](TFormListeBr& f) {
        QAbstractItemModel* m = f.dbgridbr->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().startsWith(QStringLiteral("Adı: Ankara")))
                return r;
        return -1;
    };
    {
        auto f = form();
        f->setObjectName(ad);
        // TUTAR is totalled, so both the headings and the footer carry a Tutar sum.
        f->setTotals({QStringLiteral("TUTAR")});
        // Mode 1 lets Enter pick a row, so the test can show that a heading picks nothing.
        f->applyMode(1, QStringLiteral("Y"));
        f->show();
        // Grupla on section 1 groups by ADI.
        menudenSec(*f, 1, "Grupla");
        EXPECT_EQ(f->grupAlani(), QStringLiteral("ADI"));
        const int r = ankara(*f);
        ASSERT_GE(r, 0);
        QAbstractItemModel* m = f->dbgridbr->model();
        // The heading holds the caption and value, the group's count of 3 and its Tutar sum of
        // 15,00 in Turkish format.
        EXPECT_EQ(m->index(r, 0).data().toString(), QStringLiteral("Adı: Ankara    Kayıt Sayısı: 3    Tutar: 15,00"));
        // The heading spans all four columns.
        EXPECT_EQ(f->dbgridbr->columnSpan(r, 0), 4);
        QStringList altinda;
        for (int i = 1; i <= 3; ++i)
            altinda << m->index(r + i, 0).data().toString();
        EXPECT_EQ(altinda, (QStringList{QStringLiteral("B2"), QStringLiteral("C1"), QStringLiteral("C2")}));
        // The footer counts all six rows and sums 10 + 250 + 1000 + 5 + 7 + 3 = 1275.
        EXPECT_EQ(f->lblTotals->text(), QStringLiteral("Kayıt Sayısı: 6    Tutar: 1.275,00")) << "the footer sums the list";

        // Enter on a heading leaves secim null. On a data row under it, currentValue maps back to
        // that row's key, C1 at r + 2.
        f->dbgridbr->setCurrentIndex(m->index(r, 0));
        QTest::keyClick(f->dbgridbr, Qt::Key_Return);
        EXPECT_TRUE(f->secim.isNull()) << "a heading picks nothing";
        f->dbgridbr->setCurrentIndex(m->index(r + 2, 0));
        EXPECT_EQ(f->currentValue(QStringLiteral("KOD")).toString(), QStringLiteral("C1"));
        f->close();
    }
    {
        // Reopened under the same object name, the stored grouping comes back by itself. No totals
        // were set this time, so the heading shows only the count.
        auto f = std::make_unique<TFormListeBr>(db);
        f->setObjectName(ad);
        f->TableBrSql.lines = {QStringLiteral("SELECT KOD, ADI, TUTAR, TARIH"), QStringLiteral("FROM KOD"),
                               QStringLiteral("WHERE 1=1"), QString(), QStringLiteral("ORDER BY KOD")};
        f->TableBr->setCaptions({QStringLiteral("Kod"), QStringLiteral("Adı"), QStringLiteral("Tutar"),
                                 QStringLiteral("Tarih")});
        f->setkeyfield(QStringLiteral("KOD"));
        f->openTable();
        f->show();
        EXPECT_EQ(f->grupAlani(), QStringLiteral("ADI"));
        const int r = ankara(*f);
        ASSERT_GE(r, 0);
        EXPECT_EQ(f->dbgridbr->model()->index(r, 0).data().toString(), QStringLiteral("Adı: Ankara    Kayıt Sayısı: 3"));
        // Removing the grouping puts the plain model back in the grid with all six rows.
        menudenSec(*f, 0, "GruplamayiKaldir");
        EXPECT_EQ(f->grupAlani(), QString());
        EXPECT_EQ(f->dbgridbr->model(), f->TableBr);
        EXPECT_EQ(keys(*f).size(), 6);
    }
    temizle();
    SetIzgaraAyarSakla(sakla);
}
} // namespace

// The footer's money sum, asked for without a format, follows the working
// year the program runs in when the list opens (whole lira up to 2004); the
// row count beside it is a count.
TEST_F(BrowseTest, FooterSumsShowTheWorkingYearsMoneyFormat)
{
    // The scope guard puts the money display format back however the test ends.
    const auto geriKoy = qScopeGuard([] { ResetMoneyDisplayFormat(); });
    // With B2 at 0.56 the sum is 10 + 250 + 1000 + 0.56 = 1260.56. For 2004 it shows as whole
    // lira, 1.261; for 2005 with two decimals, 1.260,56.
    db.exec(QStringLiteral("UPDATE KOD SET TUTAR = 0.56 WHERE KOD = 'B2'"));
    for (const auto& [yil, metin] : {std::pair{"2004", "Kayıt Sayısı: 4    Tutar: 1.261"},
                                     std::pair{"2005", "Kayıt Sayısı: 4    Tutar: 1.260,56"}}) {
        SCOPED_TRACE(yil);
        auto f = form();
        f->setTotals({QStringLiteral("TUTAR")});
        // The working year is set and the money formats are rebuilt from ctx before refreshTotals
        // recomputes the footer of the already opened form.
        ctx.CalismaYili = QLatin1String(yil);
        SetupMoneyFormats(ctx);
        f->refreshTotals();
        EXPECT_EQ(f->lblTotals->text(), QString::fromUtf8(metin));
    }
}
