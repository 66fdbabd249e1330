#pragma once
#include "report/ReportEngine.h"
#include "report/ReportMail.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QScrollArea;
class QToolButton;

namespace tornaly::report {

// The print preview: pages at a chosen zoom, page navigation, printing and
// export from the preview.
class TFormOnizleme : public QDialog {
    Q_OBJECT
public:
    explicit TFormOnizleme(Document doc, QWidget* parent = nullptr);

    int currentPage() const { return m_page; } // 0-based
    double zoom() const { return m_zoom; }
    const Document& document() const { return m_doc; }
    // The form the previewed report belongs to (see OnizlemeyiYapan), if one said so.
    QObject* yapan() const { return m_yapan; }

public slots:
    void BtnIlkClick();
    void BtnOncekiClick();
    void BtnSonrakiClick();
    void BtnSonClick();
    void BtnYakinlasClick();
    void BtnUzaklasClick();
    void BtnSigdirClick();
    void BtnYazdirClick();
    // Export by output name ("Word", "Excel", "Text", "PDF", "HTML", "XML").
    QString exportAs(const QString& output);
    // "E-posta ile Gönder": the page as a PDF in a new message of the user's
    // mail program (see MailDocument); returns the PDF written.
    QString BtnEpostaClick();

public:
    // Offers "E-posta ile Gönder" with this draft.
    void setMail(const MailDraft& draft);

private:
    void showPage();
    void setZoom(double z);

    Document m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPointer<QObject> m_yapan;
    QToolButton* m_mail = nullptr;
    MailDraft m_draft;
};

// While it lives, the previews shown are made for `form`: a form that only
// holds its report and is never shown itself, so that its preview is the
// window its user sees. The preview names it (TFormOnizleme::yapan).
class OnizlemeyiYapan {
public:
    explicit OnizlemeyiYapan(QObject* form);
    ~OnizlemeyiYapan();
    OnizlemeyiYapan(const OnizlemeyiYapan&) = delete;
    OnizlemeyiYapan& operator=(const OnizlemeyiYapan&) = delete;

private:
    QPointer<QObject> m_onceki;
};

// Shows the preview modally.
void ShowReportPreview(const Document& doc, QWidget* parent = nullptr);
// Shows the preview modally with "E-posta ile Gönder" (through the modal
// runner, so that tests press its buttons).
void ShowReportPreviewWithMail(const Document& doc, const MailDraft& draft, QWidget* parent = nullptr);

} // namespace tornaly::report
