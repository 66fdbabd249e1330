/*
 * Builds the modal print-preview dialog: a toolbar for page navigation, zoom, printing, export and
 * optional mail, above a scroll area that shows the current page as an image. Every change of page
 * or zoom goes through showPage, which renders the page again with PageImage at 96 dpi times the
 * zoom. The handlers are wrapped in Guarded and hand printing, export and mail to helpers declared
 * elsewhere. OnizlemeyiYapan is a scoped guard over one shared pointer. Each preview built while a
 * guard lives records that guard's form, and the destructor restores the previous value, so guards
 * can nest.
 */
#include "report/ReportPreview.h"
#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"

#include "report/RaporCikti.h"
#include "report/ReportPaint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace tornaly::report {

namespace {

QToolButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    // Creates a flat, text-only button whose object name lets it be found by name.
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

// The form whose report is being previewed (OnizlemeyiYapan).
QPointer<QObject>& simdikiYapan()
{
    // A function-local static keeps one pointer for the whole program. Because it is a QPointer,
    // it reads null once the form it points to is destroyed.
    static QPointer<QObject> yapan;
    return yapan;
}

} // namespace

// std::exchange installs the new form and keeps the one it replaced, which the destructor puts
// back. Nested guards therefore unwind in reverse order.
OnizlemeyiYapan::OnizlemeyiYapan(QObject* form) : m_onceki(std::exchange(simdikiYapan(), form)) {}

OnizlemeyiYapan::~OnizlemeyiYapan() { simdikiYapan() = m_onceki; }

TFormOnizleme::TFormOnizleme(Document doc, QWidget* parent)
    : QDialog(parent), m_doc(std::move(doc)), m_yapan(simdikiYapan())
{
    setObjectName(QStringLiteral("FormOnizleme"));
    setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Ön İzleme") : m_doc.title);
    resize(1000, 700);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* first = button(this, QStringLiteral("BtnIlk"), QStringLiteral("|<"), QStringLiteral("İlk Sayfa"));
    auto* prev = button(this, QStringLiteral("BtnOnceki"), QStringLiteral("<"), QStringLiteral("Önceki Sayfa"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LblSayfa"));
    auto* next = button(this, QStringLiteral("BtnSonraki"), QStringLiteral(">"), QStringLiteral("Sonraki Sayfa"));
    auto* last = button(this, QStringLiteral("BtnSon"), QStringLiteral(">|"), QStringLiteral("Son Sayfa"));
    auto* zin = button(this, QStringLiteral("BtnYakinlas"), QStringLiteral("+"), QStringLiteral("Yakınlaştır"));
    auto* zout = button(this, QStringLiteral("BtnUzaklas"), QStringLiteral("-"), QStringLiteral("Uzaklaştır"));
    auto* fit = button(this, QStringLiteral("BtnSigdir"), QStringLiteral("Sayfaya Sığdır"), QString());
    auto* print = button(this, QStringLiteral("BtnYazdir"), QStringLiteral("Yazdır"), QString());
    auto* exp = button(this, QStringLiteral("BtnAktar"), QStringLiteral("Dışa Aktar"), QString());
    m_mail = button(this, QStringLiteral("BtnEposta"), QStringLiteral("E-posta ile Gönder"), QString());
    // The mail button stays hidden until setMail gives it a draft.
    m_mail->hide();
    auto* close = button(this, QStringLiteral("BtnKapat"), QStringLiteral("&Kapat"), QString());
    auto* menu = new QMenu(exp);
    // Adds one menu action per output name. Each lambda captures its name by value, so every
    // action exports in its own format.
    for (const QString& o : {OutputWord, OutputExcel, OutputText, OutputPdf, OutputHtml, OutputXml})
        menu->addAction(o, this, Guarded([this, o] { exportAs(o); }));
    exp->setMenu(menu);
    exp->setPopupMode(QToolButton::InstantPopup);
    for (QWidget* w : std::initializer_list<QWidget*>{first, prev, m_pageLabel, next, last, zin, zout, fit})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(exp);
    bar->addWidget(m_mail);
    bar->addWidget(close);
    top->addLayout(bar);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("ImgSayfa"));
    m_scroll->setWidget(m_image);
    top->addWidget(m_scroll, 1);

    connect(first, &QToolButton::clicked, this, Guarded(this, &TFormOnizleme::BtnIlkClick));
    connect(prev, &QToolButton::clicked, this, Guarded(this, &TFormOnizleme::BtnOncekiClick));
    connect(next, &QToolButton::clicked, this, Guarded(this, &TFormOnizleme::BtnSonrakiClick));
    connect(last, &QToolButton::clicked, this, Guarded(this, &TFormOnizleme::BtnSonClick));
    connect(zin, &QToolButton::clicked, this, Guarded(this, &TFormOnizleme::BtnYakinlasClick));
    connect(zout, &QToolButton::clicked, this, Guarded(this, &TFormOnizleme::BtnUzaklasClick));
    connect(fit, &QToolButton::clicked, this, Guarded(this, &TFormOnizleme::BtnSigdirClick));
    connect(print, &QToolButton::clicked, this, Guarded(this, &TFormOnizleme::BtnYazdirClick));
    connect(m_mail, &QToolButton::clicked, this, Guarded([this] { BtnEpostaClick(); }));
    connect(close, &QToolButton::clicked, this, &QDialog::accept); // unguarded: ui only
    // Renders the first page before the dialog is shown.
    showPage();
}

void TFormOnizleme::showPage()
{
    const int n = m_doc.pageCount();
    // The label shows a 1-based page number. With no pages it reads "0 / 0" and the picture is
    // cleared.
    m_pageLabel->setText(QStringLiteral(" Sayfa %1 / %2 ").arg(n ? m_page + 1 : 0).arg(n));
    if (!n) {
        m_image->clear();
        return;
    }
    const QImage img = PageImage(m_doc, m_page, 96.0 * m_zoom);
    m_image->setPixmap(QPixmap::fromImage(img));
    // Sizing the label to the image lets the scroll area scroll across the whole page.
    m_image->resize(img.size());
}

void TFormOnizleme::setZoom(double z)
{
    // Keeps the zoom between 25% and 400%. From 1.0, repeated zoom-in steps give 1.25, 1.5625 and
    // so on up to 3.81, and the next step clamps to 4.0.
    m_zoom = std::clamp(z, 0.25, 4.0);
    showPage();
}

void TFormOnizleme::BtnIlkClick()
{
    m_page = 0;
    showPage();
}

void TFormOnizleme::BtnOncekiClick()
{
    if (m_page > 0)
        --m_page;
    showPage();
}

void TFormOnizleme::BtnSonrakiClick()
{
    // Stays on the last page instead of stepping past the end.
    if (m_page + 1 < m_doc.pageCount())
        ++m_page;
    showPage();
}

void TFormOnizleme::BtnSonClick()
{
    // With no pages, max keeps the index at 0 rather than -1.
    m_page = std::max(0, m_doc.pageCount() - 1);
    showPage();
}

void TFormOnizleme::BtnYakinlasClick() { setZoom(m_zoom * 1.25); }
void TFormOnizleme::BtnUzaklasClick() { setZoom(m_zoom / 1.25); }

void TFormOnizleme::BtnSigdirClick()
{
    const QSizeF mm = m_doc.page.pageSizeMm();
    // Divides the viewport, less 8 pixels, by the page's size in pixels at 96 dpi, and the smaller
    // of the two fits wins. For example, a 600-pixel-high viewport and a 297 mm page give 592 /
    // 1122.5 ≈ 0.53.
    const double wz = (m_scroll->viewport()->width() - 8) / (mm.width() * 96.0 / 25.4);
    const double hz = (m_scroll->viewport()->height() - 8) / (mm.height() * 96.0 / 25.4);
    setZoom(std::min(wz, hz));
}

void TFormOnizleme::BtnYazdirClick()
{
    PrintDocumentAsking(m_doc, {}, this);
}

QString TFormOnizleme::exportAs(const QString& output)
{
    SaveChoice c;
    // Returns an empty string when SaveChoiceFor yields no choice. Otherwise it returns whatever
    // SaveDocumentAs returns.
    if (!SaveChoiceFor(output, &c))
        return {};
    return SaveDocumentAs(m_doc, c);
}

void ShowReportPreview(const Document& doc, QWidget* parent)
{
    TFormOnizleme f(doc, parent);
    // Runs the dialog with exec. The mail variant below goes through RunModal instead.
    f.exec();
}

void TFormOnizleme::setMail(const MailDraft& draft)
{
    // The draft is copied, so it stays usable after the caller's copy is gone.
    m_draft = draft;
    m_mail->show();
}

QString TFormOnizleme::BtnEpostaClick()
{
    return MailDocument(m_doc, m_draft);
}

void ShowReportPreviewWithMail(const Document& doc, const MailDraft& draft, QWidget* parent)
{
    TFormOnizleme f(doc, parent);
    f.setMail(draft);
    // The draft must be set before the dialog runs, because that is what shows the mail button.
    RunModal(f);
}

} // namespace tornaly::report
