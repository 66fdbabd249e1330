// Every output writes a file its own reader opens; a cancelled save writes
// nothing; the output names reach preview, printer and files.
#include "messages/ScriptedMessages.h"
#include "report/Barcode.h"
#include "report/ListReport.h"
#include "report/PageSetup.h"
#include "report/RaporCikti.h"
#include "report/ReportChart.h"
#include "report/ReportExport.h"
#include "report/ReportPaint.h"
#include "report/ReportPreview.h"
#include "report/ReportMail.h"
#include "util/WebPages.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/ZipEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace tornaly;
using namespace tornaly::report;

namespace {

// The shared sample: 75 rows whose first balance, 1234567.891, is the one the tests look for as
// "1.234.567,89", and whose firm names carry Turkish letters that every format must keep. The
// tests expect the rendered list to fill exactly two pages.
Document sampleDocument()
{
    QVector<QVector<QVariant>> rows;
    // Codes are padded to three digits, so row 1 reads "120.001" and row 75 "120.075"; the text
    // check finds its rows by these prefixes. Rows after the first get i * 1.5, e.g. 3 for row 2.
    for (int i = 1; i <= 75; ++i)
        rows.append({QStringLiteral("120.%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("Şükrü Güneş İğdır Çığ Öz Ltd. %1").arg(i), i == 1 ? 1234567.891 : i * 1.5});
    // The columns name the fields of RecordsSource as spelled there; build() yields the Report
    // that Render lays out into the pages checked below.
    Report r = ListReportBuilder(QStringLiteral("CARİ HESAP LİSTESİ"))
                   .company(QStringLiteral("Örnek Otomotiv A.Ş."))
                   .source(RecordsSource({"CARI_KOD", "FIRMA_ADI", "BAKIYE"}, rows))
                   .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 22)
                   .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Firma Adı"), 80)
                   .money(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), 30)
                   .pageTotals()
                   .summary()
                   .build();
    return Render(r);
}


// Just enough RTF reading to get the words back: groups, control words,
// \uN? characters, \tab and \par.
QString rtfToText(const QByteArray& rtf)
{
    QString out;
    const QString s = QString::fromLatin1(rtf);
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Group structure is ignored, so words inside header groups also reach the output; the
        // tests only ask whether the text contains a value.
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('\n'))
            continue;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        ++i;
        if (i >= s.size())
            break;
        // A backslash before a non-letter is a control symbol, and the symbol itself is kept, so
        // \\, \{ and \} come out as the literal character.
        if (!s[i].isLetter()) {
            out += s[i];
            continue;
        }
        QString word;
        while (i < s.size() && s[i].isLetter())
            word += s[i++];
        QString num;
        while (i < s.size() && (s[i].isDigit() || s[i] == QLatin1Char('-')))
            num += s[i++];
        if (word == QLatin1String("u")) {
            out += QChar(ushort(num.toShort()));
            if (i < s.size() && s[i] == QLatin1Char('?'))
                ; // the replacement character is skipped by the loop's ++i
            else
                --i;
        } else {
            // Any other control word adds nothing unless it is a tab or a line or paragraph break.
            if (word == QLatin1String("tab"))
                out += QLatin1Char('\t');
            else if (word == QLatin1String("par") || word == QLatin1String("line"))
                out += QLatin1Char('\n');
            // A space ending a control word belongs to it and is skipped by the loop's ++i; any
            // other character is stepped back to so it is read as text. At the end of the string
            // nothing is stepped back and the loop ends.
            if (i < s.size() && s[i] != QLatin1Char(' '))
                --i;
        }
    }
    return out;
}

class ReportOutput : public ::testing::Test {
protected:
    // Routes the dialogs and messages of the code under test to the scripted service, so a test
    // answers file dialogs with answerFile and counts what was shown.
    void SetUp() override { SetMessageService(&messages); }
    // Clears the service and every hook the tests set; the hooks capture a test's locals by
    // reference and must not be called after it ends.
    void TearDown() override
    {
        SetMessageService(nullptr);
        SetPreviewHook({});
        SetPrintHook({});
        SetPrintDialogHook({});
    }
    ScriptedMessages messages;
    // A fresh folder per test, removed with the fixture; the save test relies on it starting
    // empty.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportOutput, EveryFormatWritesAFileItsReaderOpens)
{
    const Document d = sampleDocument();
    // The two-page checks on the PDF and the XML below rest on this.
    ASSERT_EQ(d.pageCount(), 2);
    const QString money = QStringLiteral("1.234.567,89");
    const QString name = QStringLiteral("Şükrü Güneş İğdır Çığ Öz Ltd. 1");

    // PDF, read back by pdftotext.
    const QString pdf = dir.filePath("liste.pdf");
    ExportDocument(d, ReportFormat::Pdf, pdf);
    QProcess p;
    // "-layout" keeps the columns in place and "-" sends the text to standard output;
    // waitForFinished(-1) waits with no time limit.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(-1));
    const QString pdfText = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(pdfText.contains(QStringLiteral("CARİ HESAP LİSTESİ"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(name));
    EXPECT_TRUE(pdfText.contains(money));
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Genel Toplam")));
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    EXPECT_EQ(pdfText.count(QLatin1Char('\f')), 2);

    // XLSX, opened with the zip reader: the texts are shared strings, amounts numbers.
    const QString xlsx = dir.filePath("liste.xlsx");
    ExportDocument(d, ReportFormat::Xlsx, xlsx);
    const QString strings = QString::fromUtf8(test::ZipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("CARİ HESAP LİSTESİ")));
    EXPECT_TRUE(strings.contains(name));
    const QString sheet = QString::fromUtf8(test::ZipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    // The cell holds the unrounded balance as a number; only the shown texts are rounded to
    // "1.234.567,89".
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234567.891</v>"))) << sheet.left(2000).toStdString();

    // RTF, read back to text.
    const QString rtf = dir.filePath("liste.rtf");
    ExportDocument(d, ReportFormat::Rtf, rtf);
    QFile rf(rtf);
    ASSERT_TRUE(rf.open(QIODevice::ReadOnly));
    const QByteArray rtfData = rf.readAll();
    EXPECT_TRUE(rtfData.startsWith("{\\rtf1"));
    const QString rtfText = rtfToText(rtfData);
    EXPECT_TRUE(rtfText.contains(name)) << rtfText.left(500).toStdString();
    EXPECT_TRUE(rtfText.contains(money));

    // HTML, read by Qt's HTML reader.
    const QString html = dir.filePath("liste.html");
    ExportDocument(d, ReportFormat::Html, html);
    QFile hf(html);
    ASSERT_TRUE(hf.open(QIODevice::ReadOnly));
    QTextDocument td;
    // setHtml decodes any entities, so the plain text can be compared with the names as written.
    td.setHtml(QString::fromUtf8(hf.readAll()));
    EXPECT_TRUE(td.toPlainText().contains(name));
    EXPECT_TRUE(td.toPlainText().contains(money));

    // XML: pages, bands and items.
    const QString xml = dir.filePath("liste.xml");
    ExportDocument(d, ReportFormat::Xml, xml);
    QFile xf(xml);
    ASSERT_TRUE(xf.open(QIODevice::ReadOnly));
    QXmlStreamReader xr(&xf);
    int pages = 0;
    QStringList items;
    while (!xr.atEnd()) {
        // readElementText reads on to the item's end tag, so the loop carries on after each item.
        if (xr.readNext() == QXmlStreamReader::StartElement) {
            if (xr.name() == QLatin1String("page"))
                ++pages;
            else if (xr.name() == QLatin1String("item"))
                items << xr.readElementText();
        }
    }
    EXPECT_FALSE(xr.hasError()) << xr.errorString().toStdString();
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(items.contains(name));
    EXPECT_TRUE(items.contains(money));

    // Text: one line per printed row, amounts right-aligned in their column.
    const QString txt = dir.filePath("liste.txt");
    ExportDocument(d, ReportFormat::Text, txt);
    QFile tf(txt);
    ASSERT_TRUE(tf.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(tf.readAll()).split(QLatin1Char('\n'));
    // The trailing space sets row 1 apart from rows 10 to 19, whose names also start with "Ltd.
    // 1"; the name column is padded after it.
    const auto first = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(name + " "); });
    ASSERT_NE(first, lines.end());
    EXPECT_TRUE(first->startsWith(QStringLiteral("120.001")));
    EXPECT_TRUE(first->endsWith(money));
    const auto second = std::find_if(lines.begin(), lines.end(),
                                      [&](const QString& l) { return l.startsWith(QStringLiteral("120.002")); });
    ASSERT_NE(second, lines.end());
    // Row 2's amount, 3, is far shorter than row 1's, so equal line lengths show both are padded
    // to one right edge.
    EXPECT_EQ(second->size(), first->size()); // same right edge
}

TEST_F(ReportOutput, FileOutputsAskByTheirNamesAndACancelledSaveWritesNothing)
{
    const Document d = sampleDocument();
    struct Case {
        QString output;
        QString title;
        QString ext;
    } cases[] = {{"Word", "Worde Aktar", "rtf"},
                 {"Excel", "Excele Aktar", "xlsx"},
                 {"Text", "Metin Belgesi Olarak Sakla", "txt"},
                 {"PDF", "PDF Olarak Sakla", "pdf"},
                 {"HTML", "HTML Olarak Sakla", "html"},
                 {"XML", "XML Olarak Sakla", "xml"}};
    for (const Case& c : cases) {
        messages.clear();
        // With no file answer scripted the save dialog counts as cancelled: the result is empty,
        // the one message is the dialog with the output's own title, and the folder stays empty.
        EXPECT_EQ(OutputDocument(d, c.output), QString()) << c.output.toStdString();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.entries().first().text, c.title);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << c.output.toStdString();

        // Accepted without an extension: the format's own is added.
        messages.answerFile(dir.filePath("cikti"));
        const QString path = OutputDocument(d, c.output);
        EXPECT_EQ(path, dir.filePath("cikti." + c.ext));
        EXPECT_TRUE(QFile::exists(path));
        // Removed so the next case's empty-folder check holds.
        QFile::remove(path);
    }
    // An export that fails is reported and leaves nothing behind.
    messages.clear();
    // The folder "yok/klasor" is never created, so the export cannot write; the two messages are
    // the save dialog and the report of the failure.
    messages.answerFile(dir.filePath("yok/klasor/cikti.rtf"));
    EXPECT_EQ(OutputDocument(d, OutputWord), QString());
    EXPECT_EQ(messages.count(), 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("yok/klasor/cikti.rtf")));
}

TEST_F(ReportOutput, PreviewPrinterAndPageSetupOnly)
{
    int previews = 0, prints = 0;
    SetPreviewHook([&](const Document&) { ++previews; });
    SetPrintHook([&](const Document&) { ++prints; });
    const Document d = sampleDocument();
    // An empty name, OutputPreview and "Preview" each end in the preview; the page setup output
    // and an unknown name neither preview nor print, giving three previews, one print and no
    // message.
    for (const QString& o : {QString(), OutputPreview, QStringLiteral("Preview")})
        OutputDocument(d, o);
    OutputDocument(d, OutputPrinter);
    OutputDocument(d, OutputPageSetupOnly);
    OutputDocument(d, QStringLiteral("Bilinmeyen"));
    EXPECT_EQ(previews, 3);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(messages.count(), 0);

    // The preview form pages through the document, zooms and exports.
    TFormOnizleme f(d);
    EXPECT_EQ(f.currentPage(), 0);
    // The second "next" on a two-page document stays on the last page, index 1.
    f.BtnSonrakiClick();
    f.BtnSonrakiClick();
    EXPECT_EQ(f.currentPage(), 1);
    f.BtnIlkClick();
    EXPECT_EQ(f.currentPage(), 0);
    f.BtnSonClick();
    EXPECT_EQ(f.currentPage(), 1);
    const double z = f.zoom();
    f.BtnYakinlasClick();
    EXPECT_GT(f.zoom(), z);
    // The form's print button reaches the same print hook as the printer output.
    f.BtnYazdirClick();
    EXPECT_EQ(prints, 2);
    messages.answerFile(dir.filePath("onizleme.xlsx"));
    // exportAs asks for the file through the scripted service and returns the path it wrote.
    EXPECT_TRUE(QFile::exists(f.exportAs(OutputExcel)));
}

TEST_F(ReportOutput, PrinterGetsThePageOfThisJob)
{
    Report r;
    r.source = RecordsSource({"A"}, {{1}});
    r.detail.height = 5;
    r.detail.add(Field(0, 0, 20, 5, QStringLiteral("A")));
    PageSetupValues v;
    v.SAYFAISIM = PageCustom;
    v.SAYFAGEN = 100;
    v.SAYFAYUK = 140;
    v.PRBICIMI = QStringLiteral("D");
    // A custom 100 × 140 mm page is applied to the report through the page setup values.
    SayfaBoyutUygula(r, v);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("yazici.pdf"));
    PrintDocument(Render(r), printer);
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Below 150 mm the printer is given 210 mm, as for a 21 cm form.
    EXPECT_NEAR(mm.width(), 210, 0.5);
    EXPECT_NEAR(mm.height(), 210, 0.5);
    // The report keeps its own 100 × 140 mm; the 210 mm size goes to the printer only.
    EXPECT_EQ(r.page.pageSizeMm(), QSizeF(100, 140));
}

namespace {
// The pages of a PDF file and the size (pt) of its first page.
struct PdfPages {
    int count = 0;
    QSizeF firstPt;
};
// Reads the raw file as Latin-1 text; a file that cannot be opened gives count 0 and an empty
// size.
PdfPages readPdfPages(const QString& path)
{
    QFile f(path);
    PdfPages out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QString text = QString::fromLatin1(f.readAll());
    // "[^s]" keeps the "/Pages" tree node out of the count, so only the page objects, one per
    // printed page, match.
    out.count = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    // The first "/MediaBox [0 0 w h]" found gives the first page's size in points.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"))
                                          .match(text);
    if (m.hasMatch())
        out.firstPt = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return out;
}
} // namespace

// "Yazdır" of the preview and the printer output ask through the print
// dialog, which sees the document's paper; the pages and copies chosen
// there are printed, and a cancelled dialog prints nothing.
TEST_F(ReportOutput, PrintingAsksThroughThePrintDialog)
{
    const Document d = sampleDocument();
    ASSERT_EQ(d.pageCount(), 2);
    TFormOnizleme f(d);
    // Shown so the print button sits in a visible form, the parent the dialog is expected to get.
    f.show();
    auto* yazdir = f.findChild<QToolButton*>(QStringLiteral("BtnYazdir"));
    ASSERT_NE(yazdir, nullptr);

    struct Case {
        const char* name;
        bool accept;
        // A "from" of 0 leaves the range alone and every page prints; 2 to 2 asks for the second
        // page only.
        int from, to;
        int pages; // printed; -1: no file
    } cases[] = {
        {"every page", true, 0, 0, 2},
        {"second page only", true, 2, 2, 1},
        {"cancelled", false, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.name)));
        QSizeF offeredMm;
        QWidget* parent = nullptr;
        int asked = 0;
        // The hook takes the dialog's place: it records the parent and the paper offered, then
        // sets what a person would pick; its return value decides whether printing goes on.
        SetPrintDialogHook([&](QPrinter& p, QWidget* w) {
            ++asked;
            parent = w;
            offeredMm = p.pageLayout().fullRect(QPageLayout::Millimeter).size();
            // The person picks the PDF printer, a page range and two copies.
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
            if (c.from > 0) {
                p.setPrintRange(QPrinter::PageRange);
                p.setFromTo(c.from, c.to);
            }
            p.setCopyCount(2);
            return c.accept;
        });
        yazdir->click();
        EXPECT_EQ(asked, 1);
        // The dialog is parented to the preview form, and the paper it offers is the document's
        // own.
        EXPECT_EQ(parent, &f);
        EXPECT_NEAR(offeredMm.width(), d.page.pageSizeMm().width(), 0.5);
        EXPECT_NEAR(offeredMm.height(), d.page.pageSizeMm().height(), 0.5);
        if (c.pages < 0) {
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        const PdfPages pdf = readPdfPages(file);
        EXPECT_EQ(pdf.count, c.pages);
        // Points become millimetres at 72 per inch, e.g. 595.28 pt × 25.4 / 72 ≈ 210 mm.
        EXPECT_NEAR(pdf.firstPt.width() * 25.4 / 72, d.page.pageSizeMm().width(), 1);
        EXPECT_NEAR(pdf.firstPt.height() * 25.4 / 72, d.page.pageSizeMm().height(), 1);
    }

    // The printer output of the list forms goes through the same dialog.
    int asked = 0;
    // The comma expression counts the call and then returns false, cancelling; nothing is printed
    // and no message is shown.
    SetPrintDialogHook([&](QPrinter&, QWidget*) { return ++asked, false; });
    OutputDocument(d, OutputPrinter);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(messages.count(), 0);
}

// A document mailed from the viewer: a PDF in the temporary folder under a
// name the desktop takes, and a "mailto:" message to the address (or none)
// that attaches it and names it in its text.
TEST_F(ReportOutput, AMailedDocumentIsAPdfTheMessageAttaches)
{
    // The draft's fourth value gives the file name: "Ekstre_120/001 A" is expected as
    // "Ekstre_120_001_A.pdf", the slash and space replaced and ".pdf" added; the second already
    // ends in ".pdf" and keeps its Turkish letters, only its space replaced.
    struct Durum {
        const char* ad;
        MailDraft taslak;
        const char* dosya;
    } const durumlar[] = {
        {"address and a code with a slash", {QStringLiteral("ali@ornek.com.tr"), QStringLiteral("Ekstre"), QStringLiteral("Merhaba"),
                                             QStringLiteral("Ekstre_120/001 A")}, "Ekstre_120_001_A.pdf"},
        {"no address, Turkish letters kept", {QString(), QStringLiteral("Çağrı Öztürk"), QString(),
                                              QStringLiteral("Ekstre_Çağrı Öztürk.pdf")}, "Ekstre_Çağrı_Öztürk.pdf"},
    };
    const Document doc = sampleDocument();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QList<QUrl> acilan;
        // The hook collects the URLs the desktop would open instead of starting a mail program; it
        // is cleared right after the call.
        SetOpenUrlHook([&](const QUrl& u) { acilan << u; });
        const QString pdf = MailDocument(doc, d.taslak);
        SetOpenUrlHook({});
        EXPECT_EQ(QFileInfo(pdf).fileName(), QString::fromUtf8(d.dosya));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5).startsWith("%PDF"));
        f.close();
        // The file is removed before the assertions below, which could end the case early and
        // leave it in the temporary folder.
        QFile::remove(pdf);
        ASSERT_EQ(acilan.size(), 1);
        EXPECT_EQ(acilan[0].scheme(), QStringLiteral("mailto"));
        // A mailto URL's path is the address, empty in the second case.
        EXPECT_EQ(acilan[0].path(), d.taslak.to);
        const QUrlQuery q(acilan[0]);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), d.taslak.subject);
        // The attachment is a file URL; turned back into a local path it must be the PDF written.
        EXPECT_EQ(QUrl(q.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded)).toLocalFile(), pdf);
        EXPECT_TRUE(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).endsWith(QStringLiteral("Ek: ") + pdf));
    }
}

// A Code 39 barcode carries its modulo 43 check character when asked, and
// its text under the bars unless told otherwise.
TEST(ReportPieces, ABarcodeCarriesItsCheckCharacterAndItsTextAsAsked)
{
    struct Case {
        BarcodeOptions secenek;
        const char* veri;
        const char* altYazi;
    };
    // "I123": I 18 + 1 + 2 + 3 = 24, which is O.
    const Case cases[] = {{{}, "*I123*", "*I123*"},
                          {{.checkCharacter = true}, "*I123O*", "*I123O*"},
                          {{.checkCharacter = true, .text = false}, "*I123O*", ""}};
    for (const Case& c : cases) {
        // The same "I123" is read under each option set; data and caption keep the start and stop
        // "*".
        const BarcodeReading r = ReadBarcode(QStringLiteral("I123"), 8, c.secenek);
        EXPECT_EQ(r.data, QString::fromLatin1(c.veri)) << c.veri << c.altYazi;
        // With the text switched off the caption is empty while the data still carries the check
        // character.
        EXPECT_EQ(r.caption, QString::fromLatin1(c.altYazi)) << c.veri << c.altYazi;
    }
}

TEST(ReportPieces, BarcodesAndCharts)
{
    EXPECT_TRUE(BarcodeEncodes(QStringLiteral("ABC-12345"), 20));
    QString err;
    EXPECT_FALSE(BarcodeEncodes(QStringLiteral("ABC"), 13, &err)); // EAN takes digits only
    EXPECT_FALSE(err.isEmpty());
    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Drawn with 13, the twelve digits must give bars: along row 30 more than 50 of the 400 pixels
    // must be dark, below gray 128.
    EXPECT_TRUE(DrawBarcode(p, QRectF(0, 0, 400, 100), QStringLiteral("869000000000"), 13));
    p.end();
    int dark = 0;
    for (int x = 0; x < 400; ++x)
        dark += qGray(img.pixel(x, 30)) < 128;
    EXPECT_GT(dark, 50);

    ChartSpec c;
    c.title = QStringLiteral("Aylık İşemri");
    c.categories = {"Ocak", "Şubat", "Mart"};
    c.series = {{QStringLiteral("Adet"), {12, 30, 7}}};
    const QImage chart = ChartImage(c, QSizeF(80, 50));
    ASSERT_FALSE(chart.isNull());
    bool coloured = false;
    // The chart is only checked to draw something: any pixel on a 4-pixel grid darker than gray
    // 200; the scan stops at the first.
    for (int y = 0; y < chart.height() && !coloured; y += 4)
        for (int x = 0; x < chart.width() && !coloured; x += 4)
            coloured = qGray(chart.pixel(x, y)) < 200;
    EXPECT_TRUE(coloured);
}
