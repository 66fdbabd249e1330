/*
 * Drives the seeded demo company's main window through its money screens and checks what each
 * opened window shows. Each acilinca call comes before the click or command that opens its window.
 * Calls nested in a callback cover windows opened from inside an outer one, such as the bank
 * statement opened from the bank list. The user's rights are set on ctx before the main window is
 * built from it.
 */
#include "accounts/AccountsEntry.h"
#include "accounts/AccountsSchema.h"
#include "accounts/bank/Bnhrk.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/bank/BrBnkHrk.h"
#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/cash/BrMFis.h"
#include "accounts/closing/HizliBorcKapa.h"
#include "accounts/documents/DocBr.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/LookSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

// The fixture joins the database test base, which supplies db and ctx, with the look helpers
// acilinca and sakla.
class BankaLookTest : public test::DbTest, public test::LookSupport {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }

};

// The money desk of the demo company from the main window: banks and their
// statement, bank vouchers, cash slips with a new offset slip, debt closing and
// an account's documents. With TORNALY_LOOK_DIR set the windows are kept as pictures.
TEST_F(BankaLookTest, TheMoneyDeskFromTheMainWindow)
{
    // Targets is emptied before the accounts entry points register, so the commands triggered
    // below resolve against this registration.
    Targets().clear();
    accounts::RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.Database1 = db;
    auto& u = ctx.AktifKullanici;
    // These rights fields are set to Y, and carichodekapa to H, before TAnaForm is built from ctx.
    u.diger09 = u.diger21 = u.cari = u.diger10 = S("Y");
    u.carichodekapa = S("H");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();

    acilinca<TFormBankaBr>("banks.png", [this](TFormBankaBr* f) {
        // The demo seeds hold two banks.
        EXPECT_EQ(f->GridBanka->rowCount(), 2);
        acilinca<TFormBHrkBak>("bank-statement.png", [this](TFormBHrkBak* e) {
            EXPECT_GE(e->QHareket->rowCount(), 1);
            // The papers at the bank are summed when their tab is shown.
            e->Sayfalar->setCurrentIndex(1);
            EXPECT_GE(e->GridDurum->rowCount(), 1);
            // The papers tab gets its own picture, then the statement goes back to its first tab.
            sakla(e, "bank-statement-papers.png");
            e->Sayfalar->setCurrentIndex(0);
        });
        f->BtnHesapHareketleri->click();
    });
    main.triggerCommand(S("TileBankaKayitlari"));

    acilinca<TFormBankHrkBr>("bank-vouchers.png", [this](TFormBankHrkBr* f) {
        EXPECT_GE(f->GridFis->rowCount(), 6);
        // The money columns show two decimals.
        EXPECT_TRUE(f->GridFis->item(0, 2)->text().contains(QLatin1Char(','))) << f->GridFis->item(0, 2)->text().toStdString();
        f->GridFis->selectRow(1);
        // The voucher dialog for the selected second row is only pictured.
        acilinca<QDialog>("bank-voucher.png", [](QDialog*) {});
        f->BtnDuzenle->click();
    });
    main.triggerCommand(S("TileBankaHareketleri"));

    acilinca<TFormMFisBr>("cash-slips.png", [this](TFormMFisBr* f) {
        EXPECT_GE(f->GridFis->rowCount(), 4);
        EXPECT_TRUE(f->GridFis->item(0, 3)->text().contains(QLatin1Char(',')));
        acilinca<QDialog>("offset-slip.png", [](QDialog*) {});
        // The offset slip comes from the YeniV action of the new-slip menu, not from a button.
        f->MenuYeni->findChild<QAction*>(S("YeniV"))->trigger();
    });
    main.triggerCommand(S("TileFisGirisleri"));

    acilinca<TFormCariBr>("accounts.png", [this](TFormCariBr* f) {
        // The list opens on the first search.
        f->listeyiAc();
        // The closing and edit buttons act on the selected account, so selectKod must find it
        // first.
        EXPECT_TRUE(f->selectKod(S("120.101")));
        acilinca<TFormHizliBorcKapa>("debt-closing.png", [](TFormHizliBorcKapa* k) {
            EXPECT_EQ(k->QCari->rowCount(), 1);
            // The due-date closing fills QHrk.
            k->BtnVadeliKapat->click();
            EXPECT_GE(k->QHrk->rowCount(), 1);
        });
        f->BtnBorcKapama->click();
        acilinca<TFormCariSakla>("account-card.png", [this](TFormCariSakla* c) {
            // The documents window opens from inside the account card, so its check is nested in
            // the card's callback.
            acilinca<TFormDocBr>("documents.png", [](TFormDocBr* d) { EXPECT_EQ(d->cxGrid->rowCount(), 2); });
            c->BtnDokuman->click();
        });
        f->BtnDuzenle->click();
    });
    main.triggerCommand(S("TileCariKayitlari"));
}

} // namespace
