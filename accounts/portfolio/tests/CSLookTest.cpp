#include "accounts/AccountsEntry.h"
#include "accounts/AccountsSchema.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/portfolio/CSKart.h"
#include "accounts/portfolio/CSListeler.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "report/ReportEngine.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "sql/SqlHelpers.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/LookSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

class CSLookTest : public test::DbTest, public test::LookSupport {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }

};

// The cheque desk of the demo company from the main window: the slips, a slip
// of each family, its print, the register with a paper's history, the card
// view and an opening card. With TORNALY_LOOK_DIR set the windows are kept as pictures.
TEST_F(CSLookTest, TheChequeDeskFromTheMainWindow)
{
    Targets().clear();
    accounts::RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.Database1 = db;
    auto& u = ctx.AktifKullanici;
    u.diger09 = u.diger21 = u.cari = u.diger10 = S("Y");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();

    acilinca<TFormBordroBr>("cs-slips.png", [this](TFormBordroBr* f) {
        // Entry of cheques, of notes, a bank hand-over, a cash collection, an own cheque.
        EXPECT_GE(f->satirSayisi(), 5);
        for (int r = 0; r < f->satirSayisi(); ++r) {
            f->Grid->selectRow(r);
            const QString ad = S("cs-slip-%1.png").arg(r + 1);
            const QByteArray adLatin = ad.toLatin1();
            acilinca<TFormCSBordroHrk>(adLatin.constData(), [this, r](TFormCSBordroHrk* h) {
                EXPECT_GE(h->Grid->rowCount(), 1);
                if (r == 0) {
                    report::Document doc;
                    report::SetPreviewHook([&doc](const report::Document& d) { doc = d; });
                    h->BtnYazdir->click();
                    report::SetPreviewHook({});
                    EXPECT_TRUE(doc.texts(1).join(S("|")).contains(S("ÇEK/SENET BORDROSU")));
                    if (!dir.isEmpty())
                        report::PageImage(doc, 0, 96).save(QDir(dir).filePath(S("cs-slip-print.png")));
                    // The designed slip: the built-in layout with each paper's amount in words.
                    report::SetPreviewHook([&doc](const report::Document& d) { doc = d; });
                    h->BtnDizaynli->click();
                    report::SetPreviewHook({});
                    EXPECT_TRUE(doc.texts(1).join(S("|")).contains(S("Yalnız")));
                    if (!dir.isEmpty())
                        report::PageImage(doc, 0, 96).save(QDir(dir).filePath(S("cs-slip-designed.png")));
                }
            });
            f->BtnDuzenle->click();
        }
        f->Grid->selectRow(0);
        // A new cheque entry: the card dialog with its rates and base.
        acilinca<TFormCSBordroHrk>("cs-new-slip.png", [this](TFormCSBordroHrk* h) {
            h->karsiTarafSecildi(S("120.101"), {});
            acilinca<TFormCekSenet>("cs-card-dialog.png", [](TFormCekSenet* k) {
                k->EditTutar->setText(S("15.000,00"));
                emit k->EditTutar->editingFinished();
                EXPECT_TRUE(k->EditKurDeger->isVisible());
            });
            h->BtnEkle->click();
        });
        f->findChild<QAction*>(S("Yeni0Y"))->trigger();
    });
    main.triggerCommand(S("TileCekSenetBordrolari"));

    acilinca<TFormCekSenBr>("cs-register.png", [this](TFormCekSenBr* f) {
        EXPECT_GE(f->satirSayisi(), 6);
        // The cheque at the bank (listed before the note there) shows its two movements.
        f->CbDurum->setCurrentIndex(f->CbDurum->findData(S("V")));
        f->BtnFiltrele->click();
        ASSERT_EQ(f->satirSayisi(), 2);
        EXPECT_EQ(f->GridHareket->rowCount(), 2);
        sakla(f, "cs-register-bank.png");
        acilinca<TFormCSKart>("cs-card.png", [](TFormCSKart* k) { EXPECT_EQ(k->GridHareket->rowCount(), 2); });
        f->BtnDuzenle->click();
        acilinca<TFormCSDevir>("cs-opening-card.png", [](TFormCSDevir* d) { EXPECT_EQ(d->CbDurum->count(), 6); });
        f->MenuYeni->actions().first()->trigger();
    });
    main.triggerCommand(S("TileCekSenetKarti"));

    TFormCSKGor gor(ctx, SqlLookup(db, S("SELECT MIN(PORTFOYNO) FROM CSKART")).toDouble());
    gor.show();
    EXPECT_GE(gor.GridHareket->rowCount(), 1);
    sakla(&gor, "cs-card-view.png");
}

} // namespace
