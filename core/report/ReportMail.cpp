/*
 * Exports a document as a PDF into a fixed folder of the temporary directory, then has the user's
 * mail program open a draft through a "mailto:" address built by MailUrl. The address's query
 * carries the subject, the body with the file's path appended, and an "attach" item naming the
 * same file.
 */
#include "report/ReportMail.h"

#include "guard/IslemReddi.h"
#include "report/ReportExport.h"
#include "util/WebPages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrlQuery>

namespace tornaly::report {

namespace {

// A file name the desktop takes whatever the account's code holds.
QString cleanFileName(const QString& name)
{
    QString n = name.trimmed();
    // Each run of characters other than letters, digits, underscore, dot and hyphen becomes one
    // underscore, and Unicode properties keep Turkish letters, so "Ekstre A/Ş" becomes
    // "Ekstre_A_Ş" before ".pdf" is added.
    n.replace(QRegularExpression(QStringLiteral("[^\\w.-]+"), QRegularExpression::UseUnicodePropertiesOption),
              QStringLiteral("_"));
    // An empty name, or one that begins with a dot such as ".pdf", gets a prefix so the file keeps
    // a base name.
    if (n.isEmpty() || n.startsWith(QLatin1Char('.')))
        n.prepend(QStringLiteral("Belge"));
    if (!n.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        n += QStringLiteral(".pdf");
    return n;
}

} // namespace

QUrl MailUrl(const MailDraft& draft, const QString& pdfPath)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(draft.to.trimmed());
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), draft.subject);
    QString body = draft.body;
    if (!pdfPath.isEmpty())
        body += (body.isEmpty() ? QString() : QStringLiteral("\n\n")) + QStringLiteral("Ek: ") +
                QDir::toNativeSeparators(pdfPath);
    q.addQueryItem(QStringLiteral("body"), body);
    if (!pdfPath.isEmpty())
        q.addQueryItem(QStringLiteral("attach"), QUrl::fromLocalFile(pdfPath).toString());
    url.setQuery(q);
    return url;
}

QString MailDocument(const Document& doc, const MailDraft& draft)
{
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    const QString folder = QStringLiteral("tornaly-eposta");
    if (!dir.mkpath(folder) || !dir.cd(folder))
        throw IslemReddi(QStringLiteral("E-posta eki için geçici klasör açılamadı."), MsgIcon::Warning);
    const QString path = dir.filePath(cleanFileName(draft.fileName));
    ExportDocument(doc, ReportFormat::Pdf, path);
    OpenUrl(MailUrl(draft, QFileInfo(path).absoluteFilePath()));
    return path;
}

} // namespace tornaly::report
