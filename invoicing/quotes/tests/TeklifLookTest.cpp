// The demo company's quotes opened from the main window's "Teklif" tile: the
// list, the editor on a quote with a foreign part, the quote form and the
// proforma. With TORNALY_LOOK_DIR set the windows are kept there as pictures
// and the two prints as PDF.
#include "testsupport/TestSupport.h"
#include "aftersales/AftersalesSchema.h"
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/quotes/forms/BakTeklif.h"
#include "invoicing/quotes/forms/TeklifYaz.h"
#include "mainwindow/A_Pro.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportExport.h"
#include "startup/EmbeddedDemo.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

class TeklifLookTest : public test::DbTest {
protected:
    void registerSchema() override
    {
        invoicing::RegisterSchema();
        aftersales::RegisterSchema();
    }
};

using tornaly::text::S;
QString lookDir() { return qEnvironmentVariable("TORNALY_LOOK_DIR"); }

// Pending events are processed first so the widget is painted in its latest state before it is
// grabbed. Nothing is saved unless TORNALY_LOOK_DIR is set. The directory is created if it is
// missing. On a non-offscreen platform the whole primary screen is saved as well, under the name
// with ".png" replaced, so "quote-list.png" also gives "quote-list-screen.png".
void sakla(QWidget* w, const char* name)
{
    QApplication::processEvents();
    if (!lookDir().isEmpty()) {
        QDir().mkpath(lookDir());
        w->grab().save(QDir(lookDir()).filePath(QString::fromLatin1(name)));
        // On a real display the whole screen too, with the main window behind.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(lookDir()).filePath(QString::fromLatin1(name).replace(QStringLiteral(".png"), QStringLiteral("-screen.png"))));
    }
}

} // namespace

TEST_F(TeklifLookTest, DemoQuotesFromTheMainWindow)
{
    // Targets() is emptied and then filled only by invoicing::RegisterEntryPoints(), so the tile
    // command below resolves against this registration alone.
    Targets().clear();
    invoicing::RegisterEntryPoints();
    // The seed year and the context's working year are the same current-year string, so the seeded
    // quotes fall in the year the main window works in.
    SeedDemoCompany(db, QString::number(QDate::currentDate().year()));
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    // The quote right "Y" is the letter that the delete test in the other file shows to be the
    // only one accepted.
    ctx.AktifKullanici.teklif = S("Y");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();

    QList<report::Document> basilan;
    // Each previewed document is collected here instead of shown. The first one is exported as
    // quote-form.pdf and any later one as quote-proforma.pdf, which matches the clicks on
    // BtnYazdir and then BtnProforma in the editor branch.
    report::SetPreviewHook([&](const report::Document& doc) {
        basilan << doc;
        if (!lookDir().isEmpty())
            report::ExportDocument(doc, report::ReportFormat::Pdf,
                                   QDir(lookDir()).filePath(basilan.size() == 1 ? S("quote-form.pdf") : S("quote-proforma.pdf")));
    });
    int listeler = 0, editorler = 0;
    // Every modal dialog opened from here on is passed to this runner instead of being executed.
    // The previous runner is kept in once and put back after the tile command.
    ModalRunner once = SetModalRunner([&](QDialog& d) {
        if (auto* l = qobject_cast<TFormBakTeklif*>(&d)) {
            l->show();
            ++listeler;
            EXPECT_GE(l->GridTeklif->model()->rowCount(), 2);
            sakla(l, "quote-list.png");
            // The quote with the foreign headlamp.
            for (int r = 0; r < l->GridTeklif->model()->rowCount(); ++r) {
                // Selecting row r loads that quote's lines into GridParca. The loop stops on the
                // first quote that has DEMO-FAR-EUR; if none has it, the last row stays selected.
                l->GridTeklif->setCurrentIndex(l->GridTeklif->model()->index(r, 1));
                bool doviz = false;
                for (int i = 0; i < l->GridParca->rowCount(); ++i)
                    doviz = doviz || l->GridParca->item(i, 0)->text() == S("DEMO-FAR-EUR");
                if (doviz)
                    break;
            }
            sakla(l, "quote-list-lines.png");
            // The edit button opens the editor as another modal dialog through this same runner,
            // so the TFormTeklifYaz branch runs before the list returns Rejected.
            l->BtnDuzenle->click();
            return int(QDialog::Rejected);
        }
        if (auto* e = qobject_cast<TFormTeklifYaz*>(&d)) {
            e->resize(1366, 768);
            e->show();
            ++editorler;
            // The warehouse strip follows the quote line the clerk stands on.
            e->GridParca->setCurrentCell(0, 2);
            sakla(e, "quote-editor.png");
            // Both print buttons reach the preview hook, which is how basilan ends up with exactly
            // two documents.
            e->findChild<QPushButton*>(S("BtnYazdir"))->click();
            e->findChild<QPushButton*>(S("BtnProforma"))->click();
            return int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
    // The whole chain of list, editor and prints runs inside this call, so the counters and
    // documents are complete once it returns.
    main.triggerCommand(S("TileTeklif"));
    SetModalRunner(once);
    report::SetPreviewHook({});
    EXPECT_EQ(listeler, 1);
    EXPECT_EQ(editorler, 1);
    ASSERT_EQ(basilan.size(), 2);
    // The quote form, which is the first document collected, must show the headlamp line.
    EXPECT_TRUE(basilan.first().texts(1).join(QLatin1Char('\n')).contains(S("SOL ÖN FAR KOMPLE")));
}
