// The work-order print commands: each opens its form in the preview (or on
// the printer), telling the user what the form leaves out on the way.
#include "workshop/prints/IsEmriYaz.h"
#include "workshop/prints/IsEmriSablon.h"

#include "connection/DialogRunner.h"
#include "context/OzelFirma.h"
#include "context/SessionContext.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "report/PageSetup.h"
#include "report/RaporCikti.h"
#include "sql/SqlHelpers.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {

void matbuGoster(const report::PrePrintedResult& r)
{
    // Any element that lands off the page is reported before the preview opens, so the clerk sees
    // the warning first; the document is still shown with whatever fits.
    if (!r.offPage.isEmpty())
        ShowWarning(report::OffPageMessage(r.offPage));
    report::OutputDocument(r.document, report::OutputPreview);
}

// The closing form takes its paper from the invoice page settings, not from a page of its own, and
// draws the work-order data onto the stored closing layout.
report::PrePrintedResult kapanisMatbu(const Db& db, const IsEmriBaskiVerisi& v)
{
    return report::RenderPrePrinted(IsEmriKapanisFormu(report::ReadLayout(db, report::LayoutWorkOrderClosing),
                                                       report::ReadInvoicePage(db).page, v));
}

// The layout of the pre-printed opening form: the only one at once, else the
// one the clerk picks by name (0 when the panel is closed).
int acilisTasarimi(const Db& db, QWidget* parent)
{
    // Designs are read in ID order, so the list lists them by ID and the preselected first row is
    // the lowest ID.
    Query q(db, QStringLiteral("SELECT ID, IEFORM_ADI FROM KOORIE ORDER BY ID"));
    q.exec();
    QList<std::pair<int, QString>> tasarimlar;
    while (q.next())
        tasarimlar.append({q.value(0).toInt(), q.str(QStringLiteral("IEFORM_ADI")).trimmed()});
    // With no design this returns 0 and with exactly one it returns that ID without asking. For
    // example, a single row with ID 7 gives 7 and opens no dialog. Only two or more designs open
    // the panel.
    if (tasarimlar.size() < 2)
        return tasarimlar.isEmpty() ? 0 : tasarimlar.first().first;
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("PanelIEFormSec"));
    dlg.setWindowTitle(QStringLiteral("İş Emri Formu"));
    auto* lay = new QVBoxLayout(&dlg);
    // The stored text uses a CR LF pair, which is turned into a single line break so the label
    // does not show a stray character.
    lay->addWidget(new QLabel(QStringLiteral("Yazdırmak İstediğiniz \r\nİşemri Form Tasarımını Seçiniz !").replace(QStringLiteral("\r\n"), QStringLiteral("\n")), &dlg));
    auto* liste = new QListWidget(&dlg);
    liste->setObjectName(QStringLiteral("ListeIEForm"));
    for (const auto& [id, ad] : tasarimlar) {
        auto* it = new QListWidgetItem(ad, liste);
        // Each row keeps its design ID in the user role, so the result is the ID of the chosen row
        // and not its text.
        it->setData(Qt::UserRole, id);
    }
    // The panel has no OK button. Only activating a row (double-click or Enter) accepts it, and
    // the X button rejects it.
    liste->setCurrentRow(0);
    lay->addWidget(liste);
    QObject::connect(liste, &QListWidget::itemActivated, &dlg, &QDialog::accept); // unguarded: ui only
    auto* kapat = new QPushButton(QStringLiteral("X"), &dlg);
    kapat->setObjectName(QStringLiteral("BtnKapat"));
    lay->addWidget(kapat);
    QObject::connect(kapat, &QPushButton::clicked, &dlg, &QDialog::reject); // unguarded: ui only
    // A closed panel returns -1, which stays apart from 0 ("no design at all"). IsEmriYazdir
    // prints only for values of 0 or more.
    if (RunModal(dlg) != QDialog::Accepted || !liste->currentItem())
        return -1;
    return liste->currentItem()->data(Qt::UserRole).toInt();
}

// The stored template of a form when there is one, else its built-in layout;
// a template that cannot be used is named to the clerk.
report::Report sablonlu(const Db& db, const QString& ad, const QString& isEmriNo,
                        const std::function<report::Report()>& yerlesik)
{
    QString neden;
    // When the stored template cannot be used, LoadReportTemplate fills in the reason and the
    // built-in layout from yerlesik is used. The form still prints, and the reason is only shown
    // as a warning.
    report::Report r = report::LoadReportTemplate(db, ad, IsEmriVeriHatlari(db, isEmriNo), yerlesik, &neden);
    if (!neden.isEmpty())
        ShowWarning(neden);
    return r;
}

IsEmriBaskiVerisi bulunanIsEmri(const Db& db, const QString& isEmriNo)
{
    // A number that matches no work order stops the command with a warning-level refusal, so no
    // caller goes on to render an empty form.
    IsEmriBaskiVerisi v = IsEmriBaskiOku(db, isEmriNo);
    if (!v.found)
        throw IslemReddi(QStringLiteral("İş emri bulunamadı."), MsgIcon::Warning);
    return v;
}

} // namespace

void IsEmriKapanisYazdir(const Db& db, const QString& isEmriNo)
{
    // The work order is looked up before any layout is read, so a missing order throws before
    // anything else happens.
    matbuGoster(kapanisMatbu(db, bulunanIsEmri(db, isEmriNo)));
}

void YetkiliServisFormuYazdir(const Db& db, const QString& isEmriNo)
{
    // A blank or whitespace-only number returns silently with no message, unlike the other
    // commands, which refuse with "İş emri bulunamadı".
    if (isEmriNo.trimmed().isEmpty())
        return;
    const IsEmriBaskiVerisi v = bulunanIsEmri(db, isEmriNo);
    QImage resim;
    // Only the first matching picture row is used. With none, the image stays null and the
    // built-in form is built without a picture.
    Query q(db, QStringLiteral("SELECT RESIM FROM RESIMLER WHERE KOD = 'ISEMRIFORM' AND TIP = 'T'"));
    q.exec();
    if (q.next())
        resim.loadFromData(q.value(0).toByteArray());
    // This form goes straight to the printer, while the other commands in this file open the
    // preview.
    report::OutputDocument(report::Render(sablonlu(db, SablonYetkiliServis, isEmriNo,
                                                   [&] { return YetkiliServisFormu(v, resim); })),
                           report::OutputPrinter);
}

void IsEmriDigerFormYazdir(const SessionContext& ctx, int form, const QString& isEmriNo)
{
    const Db& db = ctx.Database1;
    // Form 2 is the authorised-service form and form 3 is the opening template (IsEmriKapaYazdir
    // with mode 1). Any other number prints the built-in work-order form in the preview, shaped by
    // OzelFirmaMi.
    if (form == 2) {
        YetkiliServisFormuYazdir(db, isEmriNo);
        return;
    }
    if (form == 3) {
        IsEmriKapaYazdir(db, 1, isEmriNo);
        return;
    }
    const IsEmriBaskiVerisi v = bulunanIsEmri(db, isEmriNo);
    report::OutputDocument(report::Render(IsmeriFormYaz(v, OzelFirmaMi(ctx))), report::OutputPreview);
}

void IsEmriKapaYazdir(const Db& db, int mode, const QString& isEmriNo)
{
    const IsEmriBaskiVerisi v = bulunanIsEmri(db, isEmriNo);
    // Mode 1 picks the opening template name and any other mode picks the closing one. The
    // built-in fallback receives the same mode.
    report::OutputDocument(report::Render(sablonlu(db, mode == 1 ? SablonIEAcilis : SablonIEKapanis, isEmriNo,
                                                   [&] { return IsEmriKapaYaz(mode, v); })),
                           report::OutputPreview);
}

void IsEmriYazdir(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
{
    const Db& db = ctx.Database1;
    // The order is checked before the design panel opens, so the clerk is never asked to pick a
    // design for a work order that does not exist.
    const IsEmriBaskiVerisi v = bulunanIsEmri(db, isEmriNo);
    const int tasarim = acilisTasarimi(db, parent);
    // A result of 0 (no stored design) still renders, reading the layout with design 0. Only -1,
    // the closed panel, prints nothing.
    if (tasarim >= 0)
        matbuGoster(report::RenderPrePrinted(IsEmriAcilisFormu(report::ReadLayout(db, report::LayoutWorkOrder, tasarim), v)));
}

} // namespace tornaly::workshop
