// The demo company's campaigns opened from the main window's "Kampanya" and
// "Teknik Kampanya" tiles, the service campaign's printed list, and the demo
// vehicle's open work order on the dispositions form with its technical
// campaign. With TORNALY_LOOK_DIR set the windows are kept there as pictures
// (the printed list as PDF).
#include "testsupport/TestSupport.h"
#include "connection/DialogRunner.h"
#include "mainwindow/A_Pro.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportExport.h"
#include "startup/EmbeddedDemo.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/campaigns/forms/DispozKampanya.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

// Gives the base fixture the workshop schema, so the demo seeds below find their tables.
class KampanyaLookTest : public test::DbTest {
protected:
    void registerSchema() override { workshop::RegisterSchema(); }
};

using tornaly::text::S;

// When the variable is unset or empty, every picture and PDF export is skipped, and the test only
// checks.
QString lookDir() { return qEnvironmentVariable("TORNALY_LOOK_DIR"); }

void sakla(QWidget* w, const char* name)
{
    // Events are processed first, so a window shown just before is laid out and painted when it is
    // grabbed.
    QApplication::processEvents();
    if (!lookDir().isEmpty()) {
        // mkpath creates the folder and any missing parents; an existing folder is left as it is.
        QDir().mkpath(lookDir());
        w->grab().save(QDir(lookDir()).filePath(QString::fromLatin1(name)));
    }
}

} // namespace

TEST_F(KampanyaLookTest, DemoCampaignsFromTheMainWindow)
{
    // The command registry starts empty, so the tiles reach only the workshop entry points
    // registered next.
    Targets().clear();
    workshop::RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.AktifKullanici.per_kod = S("P1");
    ctx.AktifKullanici.dispoz = S("Y");
    ctx.AktifKullanici.ie_ackapat = S("E");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    sakla(&main, "main-window.png");

    int listeler = 0, kartlar = 0, teknik = 0;
    QStringList yazilan;
    // Instead of a preview window, the hook keeps the document's texts for the check at the end
    // and, with a look folder, exports the document as PDF.
    report::SetPreviewHook([&](const report::Document& doc) {
        yazilan = doc.texts(1);
        if (!lookDir().isEmpty())
            report::ExportDocument(doc, report::ReportFormat::Pdf, QDir(lookDir()).filePath(S("campaign-list-print.pdf")));
    });
    // Every modal dialog is run through this lambda instead of its own loop. The campaign tile
    // opens the browser, whose edit button opens the card within it, whose print with preview
    // output reaches the hook above. Each dialog returns Rejected so nothing is accepted, and the
    // earlier runner is kept to be restored.
    ModalRunner once = SetModalRunner([&](QDialog& d) {
        if (auto* b = qobject_cast<TFormKampIEBak*>(&d)) {
            b->show();
            ++listeler;
            EXPECT_EQ(b->Grid->rowCount(), 2);
            sakla(b, "campaign-browser.png");
            b->Grid->selectRow(0); // by name: BAHAR BAKIM KAMPANYASI
            b->BtnDuzenle->click();
            return int(QDialog::Rejected);
        }
        if (auto* k = qobject_cast<TFormKampIEYaz*>(&d)) {
            k->show();
            ++kartlar;
            EXPECT_FALSE(k->Yeni);
            EXPECT_GE(k->Grid->rowCount(), 1);
            sakla(k, "campaign-card.png");
            k->CbCikti->setCurrentText(report::OutputPreview);
            k->BtnYazdir->click();
            return int(QDialog::Rejected);
        }
        if (auto* t = qobject_cast<TFormKampanya*>(&d)) {
            t->show();
            ++teknik;
            // The demo's technical campaign has one document listing two chassis.
            EXPECT_EQ(t->GridDoc->rowCount(), 1);
            EXPECT_EQ(t->GridListe->rowCount(), 2);
            sakla(t, "technical-campaign.png");
            return int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
    // Both commands return only after their dialogs have gone through the runner, so the counters
    // are final when the runner is put back.
    main.triggerCommand(S("TileKampanya"));
    main.triggerCommand(S("TileTeknikKampanya"));
    SetModalRunner(once);
    report::SetPreviewHook({});
    EXPECT_EQ(listeler, 1);
    EXPECT_EQ(kartlar, 1);
    EXPECT_EQ(teknik, 1);
    EXPECT_TRUE(yazilan.join(QLatin1Char('\n')).contains(S("BAHAR BAKIM KAMPANYASI")));

    // The demo vehicle's open work order shows its technical campaign.
    Query q(db, S("SELECT IS_EMRI_NO FROM ISEMRI WHERE SASI_NO = 'VNK1SED2024000117' AND KAPANDI = 'H'"));
    q.exec();
    ASSERT_TRUE(q.next());
    const QString wo = q.str(S("IS_EMRI_NO"));
    q.finish();
    TFormDispoz f(ctx);
    f.resize(1366, 768);
    f.show();
    // Opening the order by number shows the technical campaign panel for its chassis; a hidden
    // panel would mean the vehicle has no open technical campaign.
    f.isemriniac(wo);
    auto* p = f.findChild<TeknikKampanyaPaneli*>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isHidden());
    EXPECT_TRUE(p->CbTekKampNo->currentText().contains(S("KLM-2025")));
    sakla(&f, "dispositions-campaign.png");
}
