// The look of the designers on the demo company: run with
// TORNALY_SCREENSHOT_DIR set (and a real display, e.g. under Xvfb) to write
// the screens as PNG files.
#include "accounts/vouchers/CariHrkYazdir.h"
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/designers/LayoutDesigner.h"
#include "invoicing/print/IEFatYaz.h"
#include "maintenance/ekj.h"
#include "report/RaporCikti.h"
#include "report/ReportDesigner.h"
#include "report/ReportPreview.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "workshop/prints/IsEmriSablon.h"
#include "workshop/prints/IsEmriYaz.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace tornaly;
using text::S;

namespace {

// The fixture registers the invoicing schema for the test database.
class DesignerLook : public test::DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }
};

// Showing the widget and processing events lets it lay out and paint before grab() takes the
// picture. The file is name + ".png" in dir.
void shot(QWidget& w, const QString& dir, const QString& name)
{
    w.show();
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(name + S(".png")));
}

// Each collected document gets its own 1000 × 900 preview window, which is shot like any other
// screen.
void preview(const report::Document& d, const QString& dir, const QString& name)
{
    report::TFormOnizleme p(d);
    p.resize(1000, 900);
    shot(p, dir, name);
}

} // namespace

TEST_F(DesignerLook, DemoDesignersAndPrints)
{
    const QString dir = qEnvironmentVariable("TORNALY_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so ordinary runs need no display.
    if (dir.isEmpty())
        GTEST_SKIP() << "screens only on request";
    QDir().mkpath(dir);
    invoicing::RegisterEntryPoints();
    accounts::RegisterMakbuzSablonu();
    {
        Transaction tr(db);
        RunDemoSeeds(db);
        tr.commit();
    }
    ctx.AktifKullanici.fat_tanim = S("Y"); // the invoice designs' right ("Fatura Tasarım İşlemleri")
    TBakimForm bakim(ctx);
    bakim.resize(1040, 560);
    shot(bakim, dir, S("01-sistem-yonetimi"));
    // The menu is popped up, grabbed as part of the whole window, then hidden so it does not cover
    // the later screens.
    bakim.menu(S("FormTasarimi"))->popup(bakim.mapToGlobal(QPoint(120, 20)));
    QApplication::processEvents();
    bakim.grab().save(QDir(dir).filePath(S("02-form-tasarimi-menusu.png")));
    bakim.menu(S("FormTasarimi"))->hide();

    // Every designer from the window's own commands; an item is moved in each.
    const QList<std::tuple<const char*, const char*, const char*>> tasarimcilar{
        {"FaturaTasarimi", "KR_S", "03-fatura-tasarimi"},
        {"IsEmriFormu", "PLAKA_S", "04-is-emri-formu-tasarimi"},
        {"IsEmriKapamaForm", "KR_U", "05-is-emri-kapama-tasarimi"},
        {"TavBeyanname", "SAAD_S", "06-tav-beyannamesi-tasarimi"},
        {"GarantiTalep", "OZEL3_S", "07-garanti-talep-sayfa-ayari"}};
    for (const auto& [komut, editor, dosya] : tasarimcilar) {
        // The runner stands in for each modal run. It raises the named editor by 25 so the preview
        // shows a moved item, shoots the designer and returns Rejected. editor and dosya are
        // copied into named captures because the structured bindings are captured that way.
        SetModalRunner([&, editor = editor, dosya = dosya](QDialog& d) {
            if (auto* t = qobject_cast<invoicing::TLayoutDesigner*>(&d)) {
                if (QSpinBox* s = t->editor(S(editor)))
                    s->setValue(s->value() + 25);
                shot(d, dir, S(dosya));
            }
            return int(QDialog::Rejected);
        });
        bakim.calistir(S(komut));
    }
    SetModalRunner([&](QDialog& d) {
        shot(d, dir, S("08-form-tasarimlari-listesi"));
        return int(QDialog::Rejected);
    });
    // Type 2 lists the KOORFAT designs. No design is passed as open, so any can be deleted.
    invoicing::SelectFormTasarim(ctx, 2, &bakim);

    // The opening form's template: designed, then printed.
    SetModalRunner([&](QDialog& d) {
        if (auto* t = qobject_cast<report::TRaporTasarim*>(&d)) {
            // The new field becomes the grid's last row. Columns 2 and 3 of that row get 120 and
            // 24, and the save click stores the template before the runner returns.
            t->selectBand(3);
            t->addItem(report::ElementKind::Field, S("ARAC_GIRIS_TRH"));
            t->GridOgeler->item(t->GridOgeler->rowCount() - 1, 2)->setText(S("120"));
            t->GridOgeler->item(t->GridOgeler->rowCount() - 1, 3)->setText(S("24"));
            shot(d, dir, S("09-is-emri-acilis-sablonu"));
            t->BtnSakla->click();
        }
        return int(QDialog::Rejected);
    });
    bakim.calistir(S("IsEmriAcilis"));
    // The highest work order number is the one the prints below run on.
    Query q(db, S("SELECT MAX(ISEMRI_NO) AS N FROM ISEAYRIN"));
    q.exec();
    ASSERT_TRUE(q.next());
    const QString ie = q.str(S("N"));
    q.finish();
    QList<report::Document> shown;
    // The hook collects every previewed document in print order instead of showing it. That order
    // decides the file names given at the end.
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    workshop::IsEmriKapaYazdir(db, 1, ie);
    // The work order on its pre-printed form, from the first design.
    report::OutputDocument(report::RenderPrePrinted(workshop::IsEmriAcilisFormu(
                                                        report::ReadLayout(db, report::LayoutWorkOrder),
                                                        workshop::IsEmriBaskiOku(db, ie)))
                               .document,
                           report::OutputPreview);
    Query f(db, S("SELECT MAX(SATIS_NO) AS N FROM SERFAT"));
    f.exec();
    // The invoice is printed only when a SERFAT row exists, so shown may hold three or four
    // documents.
    if (f.next() && f.num(S("N")) > 0)
        invoicing::IEFaturaMatbuYazdir(ctx, db, f.num(S("N")), 0, {});
    f.finish();

    // The receipt: designed, then printed with "Dizaynlı Yaz".
    SetModalRunner([&](QDialog& d) {
        if (auto* t = qobject_cast<report::TRaporTasarim*>(&d)) {
            t->selectBand(3);
            shot(d, dir, S("11-makbuz-sablonu"));
            t->BtnSakla->click();
        }
        return int(QDialog::Rejected);
    });
    // The receipt template is opened, shot and saved, so "Dizaynlı Yaz" below prints from it.
    report::RaporTasarla(db, accounts::SablonMakbuz, &bakim);
    Query c(db, S("SELECT MIN(CARI_KOD) AS K FROM CARI"));
    c.exec();
    c.next();
    // The receipt voucher has one credit line of 1500 for the lowest account code.
    accounts::CariHrkFisi fis;
    fis.TIP = S("N");
    fis.TARIH = QDate(2026, 3, 2);
    fis.BELGE_NO = S("M-0042");
    accounts::CariHrkFisSatiri s;
    s.CARI_KOD = c.str(S("K"));
    s.ALACAK = 1500.0;
    s.ACIKLAMA = S("Peşin ödeme");
    fis.satirlar.append(s);
    c.finish();
    report::OutputDocument(report::Render(accounts::DizaynliMakbuz(ctx, db, fis, 0)), report::OutputPreview);
    // Both hooks are cleared so later tests open and preview normally.
    report::SetPreviewHook({});
    SetModalRunner({});

    const QStringList names{S("10-is-emri-acilis-baskisi"), S("12-is-emri-matbu-onizleme"), S("13-fatura-onizleme"),
                            S("14-dizaynli-makbuz")};
    // The first two documents get names 10 and 12, the last gets 14, and any between get 13. Four
    // documents give 10, 12, 13, 14. Three give 10, 12, 14.
    for (int i = 0; i < shown.size(); ++i)
        preview(shown.at(i), dir, i < 2 ? names.at(i) : i == shown.size() - 1 ? names.at(3) : names.at(2));
    // Two work-order prints and the receipt are expected even when no invoice exists.
    EXPECT_GE(shown.size(), 3);
}
