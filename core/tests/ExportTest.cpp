/*
 * Tests the export of grids and models to spreadsheet, PDF, HTML, XML and text files, driving each
 * dialog through scripted message answers and a hook that records every path handed over for
 * opening. The fixture builds a three-column model whose third column is hidden in the view, with
 * cells holding markup characters and Turkish letters, so tests can check escaping, column
 * visibility and encoding. Workbook contents are checked by reading entries straight out of the
 * written zip package. Further tests cover cancelling, unwritable targets, overwrite confirmation,
 * replacement through a temporary file and the grid pop-up menu installed on the application.
 */
#include "criteria/SorguExport.h"
#include "export/SafeFile.h"
#include "export/GridKomutlari.h"
#include "export/SpreadsheetReader.h"
#include "export/TableExport.h"
#include "messages/ScriptedMessages.h"
#include "platform/Desktop.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/ZipEntry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tornaly;

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageService(&messages);
        // Recording paths instead of launching a viewer lets each test check whether an export
        // tried to open its result and which file; TearDown clears the hook so no later caller
        // reaches this fixture's list after it is destroyed.
        SetOpenDocumentHook([this](const QString& p) { opened << p; });
        model.setHorizontalHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Ünvan"), QStringLiteral("Bakiye")});
        model.appendRow({new QStandardItem(QStringLiteral("120.01")), new QStandardItem(QStringLiteral("Şükrü & Oğul")),
                         new QStandardItem()});
        // The balance is set as a double through DisplayRole rather than as text, so the hidden
        // column holds a numeric value.
        model.item(0, 2)->setData(1234.5, Qt::DisplayRole);
        model.appendRow({new QStandardItem(QStringLiteral("120.02")), new QStandardItem(QStringLiteral("<İğde>")),
                         new QStandardItem(QStringLiteral("x"))});
        view.setModel(&model);
        // Column 2 (Bakiye) is hidden only in the view's header: exports given just the model
        // still see it, while view-driven exports must leave it out.
        view.horizontalHeader()->setSectionHidden(2, true);
    }
    void TearDown() override
    {
        SetOpenDocumentHook({});
        SetMessageService(nullptr);
    }
    ScriptedMessages messages;
    QStandardItemModel model;
    QTableView view;
    // Each test starts with an empty directory that is removed with its contents when the fixture
    // goes, which the empty-directory checks rely on.
    QTemporaryDir dir;
    QStringList opened;
};

TEST_F(ExportTest, SpreadsheetGetsItsExtensionAndVisibleColumnsAndIsOpened)
{
    // The answer has no extension; because the last argument asks for a spreadsheet, the returned
    // and written path is expected to end in ".xlsx".
    messages.answerFile(dir.filePath(QStringLiteral("liste")));
    const QString path = GridExport(QStringLiteral("e"), &view, true);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("liste.xlsx")));
    // The save dialog speaks Turkish.
    EXPECT_EQ(messages.entries().first().text, QStringLiteral("Export Dosyasını Kaydet"));
    EXPECT_EQ(messages.entries().first().caption, QStringLiteral("Seçtiğiniz Export Biçimi (*.xlsx)"));
    ASSERT_EQ(opened, QStringList{path});
    const QString strings = QString::fromUtf8(test::ZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    // Shared strings are stored as XML, so the ampersand must appear as &amp;.
    EXPECT_TRUE(strings.contains(QStringLiteral("Şükrü &amp; Oğul")));
    // Finding no "Bakiye" heading shows the hidden column was dropped from the workbook.
    EXPECT_FALSE(strings.contains(QStringLiteral("Bakiye"))) << "hidden column exported";
}

TEST_F(ExportTest, CancelledDialogWritesNothing)
{
    // An empty answer is how the scripted dialog reports a cancel; the export must return an empty
    // path, open nothing and create no file.
    messages.answerFile(QString());
    EXPECT_EQ(GridExport(QStringLiteral("H"), &view, false), QString());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ExportTest, HtmlXmlAndTextEscapeAndKeepTurkishLetters)
{
    // No dialog and no view are involved here, so every model column, hidden or not, is written to
    // the given path.
    ExportModel(model, ExportFormat::Html, dir.filePath(QStringLiteral("a.html")));
    QFile html(dir.filePath(QStringLiteral("a.html")));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString h = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(h.contains(QStringLiteral("&lt;İğde&gt;")));
    EXPECT_TRUE(h.contains(QStringLiteral("<th>Ünvan</th>")));

    ExportModel(model, ExportFormat::Xml, dir.filePath(QStringLiteral("a.xml")));
    QFile xml(dir.filePath(QStringLiteral("a.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&xml);
    QStringList unvan;
    // The whole document is read so that hasError afterwards covers the entire file; each element
    // named after the Ünvan heading contributes its text, showing headings become element names
    // and escaped text reads back unchanged.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QStringLiteral("Ünvan"))
            unvan << r.readElementText();
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(unvan, (QStringList{QStringLiteral("Şükrü & Oğul"), QStringLiteral("<İğde>")}));

    // With the view passed, the text export follows its hidden column: only Kod and Ünvan appear,
    // tab-separated, one newline-ended line per row, with characters written raw rather than
    // escaped.
    ExportModel(model, ExportFormat::Text, dir.filePath(QStringLiteral("a.txt")), &view);
    QFile txt(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(txt.readAll()),
              QStringLiteral("Kod\tÜnvan\n120.01\tŞükrü & Oğul\n120.02\t<İğde>\n"));
}

TEST_F(ExportTest, UnwritableFileIsReportedNotOpened)
{
    // A path inside a folder that does not exist makes the write fail, so GridExport returns an
    // empty path, opens nothing and reports the failure as the last message.
    messages.answerFile(QStringLiteral("/nonexistent-folder/x.html"));
    EXPECT_EQ(GridExport(QStringLiteral("H"), &view, false), QString());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("dosyası yazılamadı")));
}

namespace {
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, which never equals content this test
    // writes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString target = dir.filePath(QStringLiteral("liste.xlsx"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    // The name typed without its extension gets it here: the dialog never saw that file.
    messages.answerFile(dir.filePath(QStringLiteral("liste")));
    // MsgNo answers the overwrite question; the export must then return empty and leave the four
    // old bytes untouched.
    messages.answer(MsgNo);
    EXPECT_EQ(GridExport(QStringLiteral("E"), &view, true), QString());
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("zaten var. Üzerine yazılsın mı?")));
    EXPECT_EQ(contentOf(target), QByteArray("eski"));
    EXPECT_TRUE(opened.isEmpty());

    messages.answerFile(dir.filePath(QStringLiteral("liste")));
    messages.answer(MsgYes);
    EXPECT_EQ(GridExport(QStringLiteral("E"), &view, true), target);
    // An xlsx is a zip package, and zip files begin with "PK", so this shows the old bytes were
    // replaced by a real workbook.
    EXPECT_TRUE(contentOf(target).startsWith("PK")) << "replaced by the spreadsheet";
    // Listing hidden files too catches a dot-named temporary left beside the target by the
    // write-and-replace step.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liste.xlsx")})
        << "no temporary file left beside it";
}

TEST_F(ExportTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    const QString target = dir.filePath(QStringLiteral("rapor.xlsx"));
    SaveFileData(target, "eski");
    // The writer puts partial content into the temporary path, then returns false;
    // SaveThroughTemporary must throw and keep the target as it was.
    EXPECT_THROW(SaveThroughTemporary(target, [](const QString& tmp) {
                     QFile f(tmp);
                     return f.open(QIODevice::WriteOnly) && f.write("yarım") > 0 && false;
                 }),
                 std::runtime_error);
    // SaveFileStream gets the same failing writer, handed a device instead of a path, and must
    // throw as well.
    EXPECT_THROW(SaveFileStream(target, [](QIODevice& d) { return d.write("yarım") > 0 && false; }),
                 std::runtime_error);
    EXPECT_EQ(contentOf(target), QByteArray("eski"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapor.xlsx")});
    // A writer that returns true, here after writing all four bytes, lets the temporary replace
    // the target.
    SaveThroughTemporary(target, [](const QString& tmp) {
        QFile f(tmp);
        return f.open(QIODevice::WriteOnly) && f.write("yeni") == 4;
    });
    EXPECT_EQ(contentOf(target), QByteArray("yeni"));
}

TEST_F(ExportTest, AnOpenQueryGoesToASpreadsheetWithItsCaptionsAndShownText)
{
    // No file answer is queued; SorguExceleAktar chooses its own path, and that path must be the
    // one passed to the open hook.
    const QString path = SorguExceleAktar(model);
    ASSERT_EQ(opened, QStringList{path});
    const QString strings = QString::fromUtf8(test::ZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Ünvan")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Şükrü &amp; Oğul")));
    EXPECT_FALSE(path.startsWith(QDir::tempPath() + QStringLiteral("/aktarim"))) << path.toStdString();
    QFile::remove(path);
}

namespace {
// The cell's element in the first sheet ("<c r=\"D2\" s=\"2\"><v>1234.56</v></c>").
QString sheetCell(const QString& workbook, const QString& ref)
{
    const QString xml = QString::fromUtf8(test::ZipEntry(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*>.*?</c>").arg(ref)).match(xml);
    return m.captured(0);
}
} // namespace

// Every grid's pop-up menu exports the rows and columns as shown (filtered,
// sorted, hidden columns left out, the headings' captions) into a workbook
// a bookkeeper can sum: amounts and balances as numbers, dates as dates.
TEST_F(ExportTest, TheGridMenuExportsWhatTheGridShows)
{
    QStandardItemModel m;
    m.setHorizontalHeaderLabels({QStringLiteral("Cari Kod"), QStringLiteral("Firma Adı"), QStringLiteral("Tarih"),
                                 QStringLiteral("Tutar"), QStringLiteral("Bakiye"), QStringLiteral("İç Alan")});
    // The third row's code begins with 320, so the filter below drops it; amounts use dot
    // thousands and comma decimals, and balances carry their side as (B) or (A).
    const QStringList rows[] = {
        {QStringLiteral("120.001"), QStringLiteral("ARAS OTO"), QStringLiteral("31.12.2026"), QStringLiteral("1.234,56"),
         QStringLiteral("500,00 (B)"), QStringLiteral("x")},
        {QStringLiteral("120.002"), QStringLiteral("ZİRVE LTD"), QStringLiteral("02.01.2027"), QStringLiteral("-12,50"),
         QStringLiteral("1.200,00 (A)"), QStringLiteral("y")},
        {QStringLiteral("320.001"), QStringLiteral("GİZLENEN"), QStringLiteral("03.01.2027"), QStringLiteral("9,00"),
         QStringLiteral("9,00 (B)"), QStringLiteral("z")},
    };
    for (const QStringList& r : rows) {
        QList<QStandardItem*> items;
        for (const QString& t : r)
            items << new QStandardItem(t);
        m.appendRow(items);
    }
    QSortFilterProxyModel shown;
    shown.setSourceModel(&m);
    shown.setFilterKeyColumn(0);
    // Only the two codes starting 120 pass; sorting Firma Adı descending puts ZİRVE LTD first, so
    // it lands on sheet row 2 and ARAS OTO on row 3.
    shown.setFilterRegularExpression(QStringLiteral("^120"));
    shown.sort(1, Qt::DescendingOrder);
    QTableView grid;
    grid.setModel(&shown);
    grid.horizontalHeader()->setSectionHidden(5, true);
    // Showing the grid gives its viewport a size and screen position, so the right-click point
    // maps to a real place for the menu.
    grid.show();
    // Installed after the grid is built; the right-click sent below is then expected to bring up a
    // menu named GridMenu as a child of the grid.
    GridKomutlariniKur(*qApp);

    const struct {
        const char* action;
        const char* file;
    } cases[] = {{"GridExcel", "cariler.xlsx"}, {"GridPdf", "cariler.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), grid.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(grid.viewport(), &right);
        auto* menu = grid.findChild<QMenu*>(QStringLiteral("GridMenu"));
        ASSERT_NE(menu, nullptr) << "no pop-up menu on the grid";
        EXPECT_TRUE(menu->isVisible());
        // Screenshots are saved only when this environment variable names a folder; they have no
        // effect on the outcome.
        if (const QByteArray dir = qgetenv("TORNALY_LOOK_DIR"); !dir.isEmpty()) {
            grid.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/grid.png"));
            menu->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/grid-menusu.png"));
        }
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(a, nullptr);
        messages.answerFile(dir.filePath(QString::fromLatin1(c.file)));
        a->trigger();
        // Closing the menu and flushing deferred deletes removes it before the next case, so
        // findChild there finds the new menu and not this one.
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(c.file))));
    }
    const QString book = dir.filePath(QStringLiteral("cariler.xlsx"));
    // Five headings come back: the hidden İç Alan column is absent, and the captions are the
    // header labels.
    const SheetTable t = ReadXlsx(book);
    EXPECT_EQ(t.columns, (QStringList{QStringLiteral("Cari Kod"), QStringLiteral("Firma Adı"), QStringLiteral("Tarih"),
                                      QStringLiteral("Tutar"), QStringLiteral("Bakiye")}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0][1], QStringLiteral("ZİRVE LTD"));
    EXPECT_EQ(t.rows[1][0], QStringLiteral("120.001")) << "a code stays text";
    // Numbers, not texts: the amount, a credit balance as a negative number.
    for (const auto& [ref, value] : {std::pair{"D2", "-12.5"}, std::pair{"E2", "-1200"}, std::pair{"D3", "1234.56"},
                                     std::pair{"E3", "500"}}) {
        const QString cell = sheetCell(book, QString::fromLatin1(ref));
        EXPECT_FALSE(cell.contains(QStringLiteral("t=\"s\""))) << ref << " " << cell.toStdString();
        EXPECT_TRUE(cell.contains(QStringLiteral("<v>%1</v>").arg(QString::fromLatin1(value)))) << ref << " " << cell.toStdString();
    }
    // The date is a serial day number with a date format (31.12.2026 = 46387).
    EXPECT_TRUE(sheetCell(book, QStringLiteral("C3")).contains(QStringLiteral("<v>46387</v>")));
    const QString styles = QString::fromUtf8(test::ZipEntry(book, QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("#,##0.00"))) << "no money format";
    // Since an A balance is stored as a negative number, a number format carrying the "(A)" text
    // is what still shows its side.
    EXPECT_TRUE(styles.contains(QStringLiteral("(A)"))) << "the balance lost its side";
    EXPECT_TRUE(styles.contains(QStringLiteral("dd.mm.yyyy")));

    QFile pdf(dir.filePath(QStringLiteral("cariler.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Every PDF begins with the "%PDF-" header, so the first five bytes show the second action
    // wrote a PDF.
    EXPECT_TRUE(pdf.read(5) == QByteArray("%PDF-"));
}

// A document's lines grid shows its whole numbers as text; those the grid
// sets to the right (quantities, VAT rates, line numbers) reach the workbook
// as numbers a bookkeeper can sum, codes stay text wherever they stand.
TEST_F(ExportTest, WholeNumbersOfAFiguresColumnAreNumbers)
{
    // Each entry describes one column of a single-row grid: its heading, the value set for
    // display, whether it is right-aligned, and the number expected in the sheet.
    const struct {
        const char* baslik;
        QVariant gosterilen;
        bool sagda;
        const char* sayi; // the number written, or nullptr for a text cell
    } hucreler[] = {
        {"Miktar", QStringLiteral("12"), true, "12"},
        {"Adet", QStringLiteral("1.234"), true, "1234"},
        {"KDV", QStringLiteral("20"), true, "20"},
        {"Eksi", QStringLiteral("-3"), true, "-3"},
        {"Sıfır", QStringLiteral("0"), true, "0"},
        {"Satış No", qlonglong(10), false, "10"},
        {"Sıra", 7, false, "7"},
        {"Parça No", QStringLiteral("0012"), true, nullptr},
        {"Hesap Kodu", QStringLiteral("120.001"), false, nullptr},
        {"Kod", QStringLiteral("2026"), false, nullptr},
        {"Ara Kod", QStringLiteral("12 A"), true, nullptr},
    };
    QTableWidget grid(1, int(std::size(hucreler)));
    QStringList basliklar;
    for (int c = 0; c < int(std::size(hucreler)); ++c) {
        basliklar << QString::fromUtf8(hucreler[c].baslik);
        auto* i = new QTableWidgetItem;
        i->setData(Qt::DisplayRole, hucreler[c].gosterilen);
        if (hucreler[c].sagda)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid.setItem(0, c, i);
    }
    grid.setHorizontalHeaderLabels(basliklar);
    const QString book = dir.filePath(QStringLiteral("satirlar.xlsx"));
    messages.answerFile(book);
    ASSERT_EQ(GridExport(QStringLiteral("E"), &grid, true), book);
    for (int c = 0; c < int(std::size(hucreler)); ++c) {
        SCOPED_TRACE(hucreler[c].baslik);
        // Column c lands in sheet column 'A'+c on row 2, below the heading row; eleven columns
        // reach only K, so one letter suffices.
        const QString cell = sheetCell(book, QString(QChar(u'A' + c)) + QStringLiteral("2"));
        if (hucreler[c].sayi) {
            EXPECT_FALSE(cell.contains(QStringLiteral("t=\"s\""))) << cell.toStdString();
            EXPECT_TRUE(cell.contains(QStringLiteral("<v>%1</v>").arg(QString::fromLatin1(hucreler[c].sayi))))
                << cell.toStdString();
        } else {
            EXPECT_TRUE(cell.contains(QStringLiteral("t=\"s\""))) << cell.toStdString();
        }
    }
    const SheetTable t = ReadXlsx(book);
    ASSERT_EQ(t.rows.size(), 1);
    // Reading the workbook back shows the text cells kept their exact shown form, leading zeros
    // and dots included.
    EXPECT_EQ(t.rows[0][7], QStringLiteral("0012"));
    EXPECT_EQ(t.rows[0][8], QStringLiteral("120.001"));
}

// A grid whose pop-up menu is its own actions (a document's lines, a list's
// commands) shows them first and the two exports after them; a triggered
// action of its own still reaches the grid's window.
TEST_F(ExportTest, AGridsOwnActionsComeFirstWithTheExportsAfterThem)
{
    // With this policy the grid's own actions make up its pop-up menu; the expected order is its
    // action, a separator, then the two exports.
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
    int sil = 0;
    auto* satirSil = new QAction(QStringLiteral("Satır Sil"), &view);
    QObject::connect(satirSil, &QAction::triggered, [&] { ++sil; });
    view.addAction(satirSil);
    view.show();
    GridKomutlariniKur(*qApp);
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), view.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view.viewport(), &right);
    auto* menu = view.findChild<QMenu*>(QStringLiteral("GridMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList yazilar;
    for (QAction* a : menu->actions())
        yazilar << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(yazilar, (QStringList{QStringLiteral("Satır Sil"), QStringLiteral("-"), QStringLiteral("Excel'e Aktar"),
                                    QStringLiteral("PDF'e Aktar")}));
    if (const QByteArray dir = qgetenv("TORNALY_LOOK_DIR"); !dir.isEmpty())
        menu->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/grid-kendi-menusu.png"));
    // Triggering the menu's first action must reach the slot connected to the view's own action,
    // counting one deletion.
    menu->actions().first()->trigger();
    EXPECT_EQ(sil, 1);
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the menu is deleted the view still holds exactly its one action: the exports were not
    // added to it, and its own action did not go with the menu.
    EXPECT_EQ(view.actions().size(), 1) << "the grid keeps its action when the menu goes";
}

// A grid with a pop-up menu of its own keeps it.
TEST_F(ExportTest, AGridWithItsOwnMenuKeepsIt)
{
    // With CustomContextMenu the view asks its own handler; the installed commands must leave that
    // alone, so the handler runs once and no GridMenu is made.
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    int own = 0;
    QObject::connect(&view, &QWidget::customContextMenuRequested, [&] { ++own; });
    view.show();
    GridKomutlariniKur(*qApp);
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), view.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view.viewport(), &right);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(view.findChild<QMenu*>(QStringLiteral("GridMenu")), nullptr);
}
