/*
 * Builds the staff-information list report and shows its preview. PersonelBilgiRaporu sets the
 * query, the columns and the page-number footer. The form's QuickRep1 builds that report from its
 * session's Database1, onizle sends it to preview output, and PersonelBilgiGoster keeps one form,
 * replacing it when the session changes.
 */
#include "reports/userdefined/PersonelBilgi.h"

#include "context/SessionContext.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportPreview.h"

#include <QPointer>

namespace tornaly::reports {

QString MedeniDurumYazisi(const QString& harf)
{
    // The code is trimmed first and anything unmatched comes back trimmed as it is: " D " gives
    // "DUL", "X" gives "X", and an empty code gives an empty text.
    const QString h = harf.trimmed();
    if (h == QLatin1String("E"))
        return QStringLiteral("EVLİ");
    if (h == QLatin1String("B"))
        return QStringLiteral("BEKÂR");
    if (h == QLatin1String("D"))
        return QStringLiteral("DUL");
    return h;
}

report::Report PersonelBilgiRaporu(const Db& db)
{
    // A null LISTE_SIRA sorts as 0, and staff with the same order fall back to their code.
    const QString sql = QStringLiteral(
        "SELECT ISCI_KOD, ISCI_ADI, MEDENI_DURUM, COCUK, GOREVI, DTAR, MEZUNIYET, IS_BAS_TRH, IS_TEC_YIL, TEL1 "
        "FROM ISCIUSTA ORDER BY COALESCE(LISTE_SIRA, 0), ISCI_KOD");
    report::ListReportBuilder b(QStringLiteral("PERSONEL BİLGİLERİ"));
    b.source(report::QuerySource(db, sql)).landscape().fontSize(8);
    b.computed(QStringLiteral("NO"), QStringLiteral("NO"), 8,
               [](const report::RenderContext& c) { return QVariant(c.rowNumber()); }, QStringLiteral("#"),
               Qt::AlignCenter);
    b.text(QStringLiteral("ISCI_KOD"), QStringLiteral("KOD"), 20);
    b.text(QStringLiteral("ISCI_ADI"), QStringLiteral("AD-SOYADI"), 44);
    b.computed(QStringLiteral("MDURUM"), QStringLiteral("M.DURUM"), 18, [](const report::RenderContext& c) {
        return QVariant(MedeniDurumYazisi(c.str(QStringLiteral("MEDENI_DURUM"))));
    });
    // Short numbers sit in the middle of their column, clear of the texts beside them.
    const auto ortada = [](const char* alan) {
        // The value passes through unchanged; only the centred alignment sets it apart from a text
        // column. Every name passed in is a string literal, so the captured pointer stays valid
        // for the report's life.
        return [alan](const report::RenderContext& c) { return c.value(QString::fromLatin1(alan)); };
    };
    b.computed(QStringLiteral("COCUK_S"), QStringLiteral("ÇOCUK S."), 16, ortada("COCUK"), QStringLiteral("#"),
               Qt::AlignCenter);
    b.text(QStringLiteral("GOREVI"), QStringLiteral("GÖREV"), 34);
    b.date(QStringLiteral("DTAR"), QStringLiteral("D.TARİHİ"), 20);
    b.text(QStringLiteral("MEZUNIYET"), QStringLiteral("MEZUNİYET"), 28);
    b.date(QStringLiteral("IS_BAS_TRH"), QStringLiteral("İŞE BAŞ."), 20);
    b.computed(QStringLiteral("TEC_YIL"), QStringLiteral("TEC.(YIL)"), 16, ortada("IS_TEC_YIL"), QStringLiteral("#"),
               Qt::AlignCenter);
    b.text(QStringLiteral("TEL1"), QStringLiteral("TELEFON"), 30);
    report::Report r = b.build();
    r.pageFooter.height = 6;
    r.pageFooter.add(report::PageNo(0, 1, 267, 5, QStringLiteral("Sayfa {PAGE}"), Qt::AlignCenter));
    return r;
}

TFormPersonelBilgi::TFormPersonelBilgi(SessionContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormPersonelBilgi"));
    setWindowTitle(QStringLiteral("Personel Bilgileri"));
}

report::Report TFormPersonelBilgi::QuickRep1() const { return PersonelBilgiRaporu(m_ctx.Database1); }

void TFormPersonelBilgi::onizle()
{
    report::Report r = QuickRep1();
    // Declared before RaporCikti so it exists for the whole output call.
    const report::OnizlemeyiYapan yapan(this);
    report::RaporCikti(m_ctx.Database1, r, {}, report::OutputPreview);
}

TFormPersonelBilgi* PersonelBilgiGoster(SessionContext& ctx, QWidget* owner)
{
    // QPointer turns null if the form is deleted elsewhere. The form holds its session by
    // reference, so a call with another session deletes the old form and builds a new one. Every
    // call runs the preview again.
    static QPointer<TFormPersonelBilgi> form;
    static SessionContext* formunOturumu = nullptr;
    if (form && formunOturumu != &ctx)
        delete form.data();
    if (!form) {
        form = new TFormPersonelBilgi(ctx, owner);
        formunOturumu = &ctx;
    }
    form->onizle();
    return form;
}

} // namespace tornaly::reports
