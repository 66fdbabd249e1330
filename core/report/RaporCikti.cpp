/*
 * Sends a report to preview, the printer or an export file, chosen by output name. RaporCikti
 * applies the page setup stored for a key, renders the report and hands the document to
 * OutputDocument. OutputDocument dispatches to the preview, to PrintDocumentAsking, or through
 * SaveChoiceFor to SaveDocumentAs. Function-local hooks, set through the Set*Hook functions,
 * replace the preview window, the whole print job or only the print dialog while they are
 * non-empty. The printer chosen for each layout key is kept in settings under "Yazicilar" and
 * offered again next time.
 */
#include "report/RaporCikti.h"
#include "services/ProgramHooks.h"
#include "export/SafeFile.h"

#include "messages/Messages.h"
#include "report/PageSetup.h"
#include "report/ReportPaint.h"
#include "report/ReportPreview.h"

#include <QApplication>
#include <QFileInfo>
#include "settings/Settings.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace tornaly::report {

namespace {

std::function<void(const Document&)>& previewHook()
{
    // The static reference is bound on the first call, so SetPreviewHook and every later call
    // share one function object.
    static std::function<void(const Document&)>& h = NewProgramHook<std::function<void(const Document&)>>();
    return h;
}

std::function<void(const Document&)>& printHook()
{
    static std::function<void(const Document&)>& h = NewProgramHook<std::function<void(const Document&)>>();
    return h;
}

PrintDialogAnswer& printDialogHook()
{
    // Stays empty, meaning Qt's own print dialog, until SetPrintDialogHook stores a function.
    static PrintDialogAnswer h;
    return h;
}

// Where the printer last chosen for each layout is kept, per workstation.
const QString kPrinterSection = QStringLiteral("Yazicilar");

} // namespace

void SetPreviewHook(std::function<void(const Document&)> hook) { previewHook() = std::move(hook); }
void SetPrintHook(std::function<void(const Document&)> hook) { printHook() = std::move(hook); }
void SetPrintDialogHook(PrintDialogAnswer hook) { printDialogHook() = std::move(hook); }

QStringList ListOutputNames()
{
    // Only these four are offered; OutputDocument also accepts the printer, PDF, HTML, XML and
    // "*".
    return {OutputPreview, OutputWord, OutputExcel, OutputText};
}

bool SaveChoiceFor(const QString& output, SaveChoice* c)
{
    // c is written only for a known file output; any other name leaves it untouched and returns
    // false.
    if (output == OutputWord)
        *c = {QStringLiteral("Worde Aktar"), QStringLiteral("Zengin Metin Biçimi (*.rtf)"), ReportFormat::Rtf};
    else if (output == OutputExcel)
        *c = {QStringLiteral("Excele Aktar"), QStringLiteral("Excel Belgesi (*.xlsx)"), ReportFormat::Xlsx};
    else if (output == OutputText)
        *c = {QStringLiteral("Metin Belgesi Olarak Sakla"), QStringLiteral("Metin Dosyaları (*.txt)"),
              ReportFormat::Text};
    else if (output == OutputPdf)
        *c = {QStringLiteral("PDF Olarak Sakla"), QStringLiteral("PDF Belgesi (*.pdf)"), ReportFormat::Pdf};
    else if (output == OutputHtml)
        *c = {QStringLiteral("HTML Olarak Sakla"), QStringLiteral("HTML Belgesi (*.html *.htm)"), ReportFormat::Html};
    else if (output == OutputXml)
        *c = {QStringLiteral("XML Olarak Sakla"), QStringLiteral("XML Belgesi (*.xml)"), ReportFormat::Xml};
    else
        return false;
    return true;
}

QString SaveDocumentAs(const Document& doc, const SaveChoice& choice)
{
    const QString path = AskExportFile(choice.title, choice.filter, ReportFormatExtension(choice.format), doc.title);
    // An empty path means the user cancelled the file dialog; an export error is shown and also
    // returns empty, so callers see both as nothing written.
    if (path.isEmpty())
        return {};
    try {
        ExportDocument(doc, choice.format, path);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return {};
    }
    return path;
}

bool PrintDocumentAsking(const Document& doc, const QString& layout, QWidget* parent)
{
    // A print hook takes over the whole job, with no dialog, and the job counts as printed.
    if (printHook()) {
        printHook()(doc);
        return true;
    }
    // The layout name, or the title when it is empty, keys the remembered printer; an empty key
    // neither reads nor stores one.
    const QString key = (layout.isEmpty() ? doc.title : layout).trimmed();
    // A printer object of our own: the page layout belongs to this job only.
    QPrinter printer(QPrinter::HighResolution);
    const QString remembered = key.isEmpty() ? QString() : ReadSetting({}, kPrinterSection, key);
    const QPrinterInfo info = remembered.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(remembered);
    // A remembered printer is used only if QPrinterInfo still finds it; otherwise the printer
    // object's default stays.
    if (!info.isNull())
        printer.setPrinterName(info.printerName());
    SetPrinterPage(doc, printer);
    // A (0, 0) range means all pages unless the dialog sets a range.
    printer.setFromTo(0, 0);
    if (!parent)
        parent = QApplication::activeWindow();
    bool accepted = false;
    if (printDialogHook()) {
        accepted = printDialogHook()(printer, parent);
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Yazdır"));
        dialog.setMinMax(1, std::max(1, doc.pageCount()));
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile
                          | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;
    // Only a native job on a named printer is remembered, so printing to a file keeps the earlier
    // choice.
    if (!key.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        WriteSetting({}, kPrinterSection, key, printer.printerName());
    try {
        PrintDocument(doc, printer);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

QString OutputDocument(const Document& doc, const QString& output)
{
    if (output == OutputPageSetupOnly)
        return {};
    // An empty name, OutputPreview and the English "Preview" all open the preview.
    if (output.isEmpty() || output == OutputPreview || output == QLatin1String("Preview")) {
        if (previewHook())
            previewHook()(doc);
        else
            ShowReportPreview(doc, QApplication::activeWindow());
        return {};
    }
    if (output == OutputPrinter) {
        // The print result is dropped; printer output returns an empty path, as preview does.
        PrintDocumentAsking(doc);
        return {};
    }
    SaveChoice choice;
    if (!SaveChoiceFor(output, &choice))
        return {};
    return SaveDocumentAs(doc, choice);
}

void PreviewWithMail(const Document& doc, const MailDraft& draft)
{
    if (previewHook())
        previewHook()(doc);
    else
        ShowReportPreviewWithMail(doc, draft, QApplication::activeWindow());
}

QString RaporCikti(const Db& db, Report& report, const QString& key, const QString& output)
{
    Tdmsayfa& module = dmsayfa();
    if (!key.isEmpty()) {
        // The read values are kept in module.last even when they hold no page, so later readers
        // see this key's setup.
        module.last = ReadPageSetup(db, key, report.name);
        const PageSetupValues& v = module.last;
        // The size and margins apply only when the setup names a page or gives a positive height;
        // QMarginsF takes SOL, UST, SAG and ALT as left, top, right and bottom.
        if (!v.SAYFAISIM.isEmpty() || v.SAYFAYUK > 0) {
            SayfaBoyutUygula(report);
            report.page.marginsMm = QMarginsF(v.SOL, v.UST, v.SAG, v.ALT);
        }
    }
    // With "*" the setup is applied to the report and nothing is rendered.
    if (output == OutputPageSetupOnly)
        return {};
    return OutputDocument(Render(report), output);
}

} // namespace tornaly::report
