#pragma once
#include "report/ReportEngine.h"

#include <QString>
#include <QUrl>

namespace tornaly::report {

// A new message of the user's mail program that carries a printed document.
struct MailDraft {
    QString to;       // the addressee; may be empty
    QString subject;
    QString body;
    QString fileName; // the PDF's name, without folder
};

// The program has no mail path of its own: the document is saved as a PDF in
// a folder of the temporary directory, and the user's mail program opens a
// new message through a "mailto:" address. Mail programs that take a file
// from the address ("attach=") attach the PDF; the message's text names the
// file for those that do not. Returns the PDF written.
QString MailDocument(const Document& doc, const MailDraft& draft);

// The "mailto:" address of a draft with its PDF.
QUrl MailUrl(const MailDraft& draft, const QString& pdfPath);

} // namespace tornaly::report
