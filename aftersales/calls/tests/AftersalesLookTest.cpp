/*
 * Drives the demo company's after-sales windows from the main window and the entry points, with a
 * modal runner that inspects each dialog instead of waiting for a user. The runner counts what
 * opened, checks row counts and report texts, and presses buttons whose dialogs come back through
 * the same runner. When TORNALY_LOOK_DIR is set it also saves windows and preview pages as
 * pictures. TearDown clears the runner and the targets so no later test meets them.
 */
#include "report/horLabelsr1.h"
#include "aftersales/AftersalesEntry.h"
#include "aftersales/AftersalesSchema.h"
#include "aftersales/calls/forms/AraPeriyotTanim.h"
#include "aftersales/calls/forms/SerAramaSorgu.h"
#include "aftersales/calls/forms/ServisAramaPer.h"
#include "aftersales/claims/forms/Claimvarnek.h"
#include "aftersales/claims/forms/brClaim.h"
#include "aftersales/phone/forms/TelRapForms.h"
#include "connection/DialogRunner.h"
#include "mainwindow/A_Pro.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "sql/SqlHelpers.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/TestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace tornaly::aftersales {
namespace {

class AftersalesLookTest : public test::DbTest {
protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    void TearDown() override
    {
        // The runner lambda holds the test body's locals by reference, so it must be cleared
        // before they go away.
        SetModalRunner({});
        Targets().clear();
        DbTest::TearDown();
    }
    void keep(QWidget* w, const char* name)
    {
        // Pending events run first so layout and painting are done before the grab; without the
        // variable nothing is written.
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
        }
    }
};

// The demo company's claims and due calls, opened the way a user reaches
// them; with TORNALY_LOOK_DIR set the windows are kept there as pictures.
TEST_F(AftersalesLookTest, DemoClaimsAndCallsFromTheMainWindow)
{
    Targets().clear();
    RegisterEntryPoints();
    // The demo seeds must give three claims and at least three service periods and service calls,
    // which the later checks count on.
    RunDemoSeeds(db);
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM CLAIMM")).toInt(), 3);
    EXPECT_GE(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM PERIYOT WHERE SAT_SER = 'S'")).toInt(), 3);
    EXPECT_GE(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM ARAMAPER WHERE MUS_TIP = 'S'")).toInt(), 3);
    ctx.Database1 = db;
    ctx.CalismaYiliNo = QDate::currentDate().year();
    ctx.AktifKullanici.diger16 = QStringLiteral("T");

    int listed = 0, claimed = 0, others = 0, surveys = 0;
    // Every modal dialog opened from here on comes to this lambda, and each branch returns a
    // result as if the user had closed the window.
    SetModalRunner([&](QDialog& d) {
        d.show();
        if (auto* a = qobject_cast<TFormSerTelRapVarnek*>(&d)) {
            ++surveys;
            keep(a, "call-survey.png");
            d.hide();
            return int(QDialog::Rejected);
        }
        if (auto* e = qobject_cast<report::TfrmHorLabelsr1*>(&d)) {
            // The address labels: the first sheet, in preview.
            e->SizeCbo->setCurrentIndex(0);
            e->btnPreview->click();
            return int(QDialog::Accepted);
        }
        if (auto* f = qobject_cast<TFormSerAramaSorgu*>(&d)) {
            ++listed;
            // The list keeps to its period; the demo's open calls show once
            // the period reaches back to them.
            const QDate bitis = f->enddate();
            // Three years back from the period end reaches the demo's open calls; the click takes
            // both fields into the filter and rereads.
            f->DtBas->setDate(bitis.addYears(-3));
            f->BtnFiltrele->click();
            EXPECT_GE(f->rowCount(), 1); // open calls of the delivered work orders
            keep(f, "call-list.png");
            // "&Anket Yap/Gör" on the first due phone call opens its follow-up report.
            if (listed == 1) {
                // Steps down the rows until a phone call enables the survey button or selectRow
                // fails past the last row.
                for (int r = 0; f->selectRow(r) && !f->BtnAnket->isEnabled(); ++r) {
                }
                EXPECT_TRUE(f->BtnAnket->isEnabled()) << "the demo has a due phone call";
                f->BtnAnket->click();
                // The survey window comes back through this same runner, which counts it and
                // rejects it.
                EXPECT_EQ(surveys, 1);
            }
            const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
            if (!dir.isEmpty() && listed == 1) {
                // Each preview hook catches the next previewed document, so the printout and the
                // label dump each save their first page.
                report::SetPreviewHook([&](const report::Document& doc) {
                    report::PageImage(doc, 0, 110).save(QDir(dir).filePath(QStringLiteral("call-list-print.png")));
                });
                f->BtnYazdir->click();
                report::SetPreviewHook([&](const report::Document& doc) {
                    report::PageImage(doc, 0, 110).save(QDir(dir).filePath(QStringLiteral("call-labels.png")));
                });
                f->ChkTelEtiket->setChecked(true);
                f->BtnEtiket->click();
                report::SetPreviewHook({});
            }
        } else if (auto* b = qobject_cast<TFormClaimBr*>(&d)) {
            EXPECT_EQ(b->rowCount(), 3);
            keep(b, "claim-list.png");
            // The approved claim is opened (the claim not sent yet has no card details).
            const double onayli =
                SqlLookup(db, QStringLiteral("SELECT CL_CLAIMNO FROM CLAIMM WHERE CL_DURUM = 'O'")).toDouble();
            for (int r = 0; r < b->rowCount(); ++r) {
                b->Grid->setCurrentIndex(b->Grid->model()->index(r, 0));
                if (b->currentNo() == onayli)
                    break;
            }
            EXPECT_EQ(b->currentNo(), onayli);
            b->BtnDuzenle->click();
        } else if (auto* p = qobject_cast<TFormAraPeriyotTanim*>(&d)) {
            ++others;
            EXPECT_GE(p->DBGrid1->rowCount(), 4);
            keep(p, "call-periods.png");
        } else if (auto* w = qobject_cast<TFormServisAramaPer*>(&d)) {
            ++others;
            EXPECT_GE(w->Grid->rowCount(), 3);
            keep(w, "work-order-calls.png");
        } else if (auto* c = qobject_cast<TFormClaim2*>(&d)) {
            ++claimed;
            keep(c, "claim-form.png");
            // The warranty card: one card per part row, with the claim's details.
            QList<report::Document> kartlar;
            // The hook collects every document the warranty card button previews. Exactly one is
            // expected, and its joined texts must hold each listed label and demo value.
            report::SetPreviewHook([&](const report::Document& doc) { kartlar << doc; });
            c->BtnGarKarti->click();
            report::SetPreviewHook({});
            EXPECT_EQ(kartlar.size(), 1);
            if (!kartlar.isEmpty()) {
                const QStringList t = kartlar.first().texts(1);
                for (const char* s : {"İşemri No:", "Talep No:", "Hasar No:", "E0210", "SLC-MTR-ON", "Servis Onay",
                                      "ÖN SİLECEK MOTORU ÇALIŞMIYOR"})
                    EXPECT_TRUE(t.join(QLatin1Char('|')).contains(QString::fromUtf8(s))) << s;
                const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
                if (!dir.isEmpty())
                    report::PageImage(kartlar.first(), 0, 110).save(QDir(dir).filePath(QStringLiteral("warranty-card.png")));
            }
            if (!qEnvironmentVariable("TORNALY_LOOK_DIR").isEmpty()) {
                auto* tabs = c->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
                // Tabs from index 1 on are saved one by one; the first tab was already kept as
                // claim-form.png.
                for (int i = 1; tabs && i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    keep(c, QStringLiteral("claim-form-%1.png").arg(i).toLatin1().constData());
                }
            }
        }
        d.hide();
        return int(QDialog::Rejected);
    });
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    QApplication::processEvents(); // the start-up call of the due list
    EXPECT_EQ(listed, 0) << "no demo call is due today: the start-up opens nothing";
    // The menu command must open the list even with no call due today, so listed becomes 1.
    main.triggerCommand(QStringLiteral("MusteriAramaSorgu1"));
    EXPECT_EQ(listed, 1);

    OpenRequest r;
    r.target = QString::fromLatin1(entry::ClaimListeSec);
    r.ctx = &ctx;
    r.owner = &main;
    // Entry points are reached through the routines RegisterEntryPoints set up, with the main
    // window as owner.
    Targets().routine(r.target)(r);
    EXPECT_EQ(claimed, 1);

    // The period editor of the maintenance window and the work order's call view.
    r.target = QString::fromLatin1(entry::AraPeriyotGoster);
    Targets().routine(r.target)(r);
    r.target = QString::fromLatin1(entry::ShowServisAramaPer);
    // The smallest work order number among the service calls is the key for the work order's call
    // view.
    r.key = SqlLookup(db, QStringLiteral("SELECT MIN(IE_NO) FROM ARAMAPER WHERE MUS_TIP = 'S'")).toString();
    Targets().routine(r.target)(r);
    EXPECT_EQ(others, 2);
}

} // namespace
} // namespace tornaly::aftersales
