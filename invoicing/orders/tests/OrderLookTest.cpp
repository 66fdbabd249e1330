/*
 * Opens the demo company's order screens from the main window and saves a picture of each,
 * checking a few figures along the way. TearDown clears the modal runner, the preview hook and the
 * command targets so no later test inherits them. The test replaces the modal runner with one
 * callback that tells each dialog apart by its type, works it and returns. Every screen a menu
 * command opens, and each one opened from inside such a screen, passes through that callback, and
 * counters record how often each kind appeared.
 */
#include "accounts/cards/BrCari.h"
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/dialogs/DepoSeridi.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/orders/forms/SipVer.h"
#include "invoicing/orders/forms/SiparisSecim.h"
#include "invoicing/orders/forms/TavsiyeRapor.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "invoicing/purchases/forms/AlisBak.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportPaint.h"
#include "sql/SqlHelpers.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/LookSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace tornaly::invoicing {
namespace {

using tornaly::text::S;

class OrderLookTest : public test::DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }
    void TearDown() override
    {
        SetModalRunner({});
        report::SetPreviewHook({});
        Targets().clear();
        DbTest::TearDown();
    }
    void keep(QWidget* w, const QString& name) { look.sakla(w, qPrintable(name)); }
    test::LookSupport look;
    // The row of a list whose cell in `column` starts with `text`.
    static int row(QTableWidget* t, int column, const QString& text)
    {
        // Gives the first row whose cell starts with the text; rows with no item in that column
        // are skipped, and -1 means no match.
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, column) && t->item(r, column)->text().startsWith(text))
                return r;
        return -1;
    }
    static int column(QTableWidget* t, const QString& caption)
    {
        // Captions are compared whole, unlike row's prefix match; -1 when no header has that
        // caption.
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->horizontalHeaderItem(c) && t->horizontalHeaderItem(c)->text() == caption)
                return c;
        return -1;
    }
};

// The demo company's parts orders in each state, opened from the main window
// the way the parts clerk reaches them: both order lists, both editors, the
// suggestion and a delivery taken into a purchase invoice.
TEST_F(OrderLookTest, DemoOrdersFromTheMainWindow)
{
    Targets().clear();
    RegisterEntryPoints();
    // The seeds must give three placed and two customer orders, since the list row counts checked
    // below rely on these totals.
    RunDemoSeeds(db);
    ASSERT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM VERSIPMA")).toInt(), 3);
    ASSERT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM ALSIPMAS")).toInt(), 2);
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.CalismaYiliNo = QDate::currentDate().year();
    for (QString* hak : {&ctx.AktifKullanici.ver_sip, &ctx.AktifKullanici.al_sip, &ctx.AktifKullanici.stok,
                         &ctx.AktifKullanici.alis})
        *hak = S("Y");
    // The hook takes every report document and does nothing, so a print that would preview opens
    // no window.
    report::SetPreviewHook([](const report::Document&) {});

    int placed = 0, editors = 0, suggestions = 0, customer = 0, customerEditors = 0, receipts = 0, pickers = 0;
    int purchases = 0;
    // Each modal dialog is handed here instead of running its own loop. The callback shows it,
    // works it by type, hides it and returns Rejected, unless a branch returns the dialog's own
    // result first.
    SetModalRunner([&](QDialog& d) {
        d.show();
        if (auto* f = qobject_cast<TFormsipver*>(&d)) {
            ++editors;
            f->resize(1400, 860);
            // The stock list with a demo part found, its groups and foreign price in sight.
            f->EditAra->setText(S("9"));
            f->AraClick();
            EXPECT_GT(f->GridStok->rowCount(), 0);
            keep(f, S("order-editor-%1.png").arg(editors));
        } else if (auto* b = qobject_cast<TFormSipVerBak*>(&d)) {
            // The same list type also serves as a picker; a visible BtnSec is what marks that use
            // here.
            if (b->BtnSec->isVisibleTo(b)) {
                // The picker of the receipt transfer, limited to the supplier.
                ++pickers;
                keep(b, S("receipt-order-picker.png"));
                // Column 1 holds the order type; the row starting with A is the partly received
                // order the transfer is to take.
                const int r = row(b->GridSiparis, 1, S("A"));
                EXPECT_GE(r, 0) << "the partly received order waits for its parts";
                b->GridSiparis->setCurrentCell(r, 0);
                b->BtnSecClick();
                d.hide();
                return d.result();
            }
            ++placed;
            b->CmbBackOrder->setCurrentIndex(0); // "Hepsi": received orders too
            // The list is reloaded after the filter change, so all three demo orders show.
            b->listeyiAc();
            EXPECT_EQ(b->GridSiparis->rowCount(), 3);
            b->resize(1300, 760);
            keep(b, S("orders-placed-list.png"));
            // The open order and the one sent and partly received, in the editor.
            for (const char* tur : {"S", "A"}) {
                // For each type the first matching row is selected and the editor opened; each
                // editor comes back through this callback as a TFormsipver, which brings editors
                // to two.
                for (int r = 0; r < b->GridSiparis->rowCount(); ++r)
                    if (b->GridSiparis->item(r, 1)->text().startsWith(S(tur))) {
                        b->GridSiparis->setCurrentCell(r, 0);
                        break;
                    }
                b->BtnDuzenleClick();
            }
        } else if (auto* t = qobject_cast<TFormAylikRapor*>(&d)) {
            ++suggestions;
            t->BtnHazirla->click();
            EXPECT_GT(t->Grid->rowCount(), 0);
            t->resize(1300, 700);
            keep(t, S("order-suggestion.png"));
        } else if (auto* c = qobject_cast<TFormSipAlBak*>(&d)) {
            ++customer;
            c->CmbBackOrder->setCurrentIndex(0);
            c->listeyiAc();
            EXPECT_EQ(c->GridSiparis->rowCount(), 2);
            c->resize(1300, 700);
            keep(c, S("customer-orders-list.png"));
            c->GridSiparis->setCurrentCell(0, 0);
            // The edit opens the customer order editor, which comes back through this callback as
            // a TFormSipAl.
            c->BtnDuzenle->click();
        } else if (auto* e = qobject_cast<TFormSipAl*>(&d)) {
            ++customerEditors;
            e->resize(1400, 860);
            // A demo part on the stock list: every warehouse holding it reads "name>shelf".
            e->EditAra->setText(S("9"));
            e->AraClick();
            EXPECT_GT(e->GridStok->rowCount(), 0);
            if (e->GridStok->rowCount() > 0) {
                e->GridStok->setCurrentCell(0, 0);
                QStringList isaretli;
                // The last column is left out of the count. Each header holding '>' stands for one
                // warehouse, and their number must equal the distinct warehouses that have a
                // STOKMIK row for the first listed part.
                for (int c = 0; c + 1 < e->GridDepo->columnCount(); ++c)
                    if (e->GridDepo->horizontalHeaderItem(c)->text().contains(u'>'))
                        isaretli << e->GridDepo->horizontalHeaderItem(c)->text();
                const int tutan = SqlLookup(db, S("SELECT COUNT(DISTINCT M.DEPO_KOD) FROM STOKMIK M JOIN STOK S "
                                                  "ON S.STOK_NO = M.STOK_NO WHERE S.STOK_KOD_NO = :K"),
                                            QVariant(e->GridStok->item(0, 0)->text()))
                                      .toInt();
                EXPECT_GT(tutan, 0);
                EXPECT_EQ(isaretli.size(), tutan) << isaretli.join(u'|').toStdString();
            }
            keep(e, S("customer-order-editor.png"));
        } else if (auto* a = qobject_cast<TFormSipAktar*>(&d)) {
            ++receipts;
            // Choosing an order opens the placed list as a picker, a nested modal handled by the
            // branch above; after it returns, exactly one order is on the transfer.
            a->BtnSiparisSec->click();
            EXPECT_EQ(a->GridSiparis->rowCount(), 1);
            const int son = column(a->GridDetay, S("Son Gelen"));
            EXPECT_GE(son, 0);
            if (a->GridDetay->rowCount() > 0 && son >= 0) {
                a->GridDetay->setCurrentCell(0, son);
                a->GridDetay->item(0, son)->setText(S("5")); // more than awaited: cut to what is left
            }
            keep(a, S("receipt-transfer.png"));
            // Taken into the purchase invoice; the order changes only when the invoice is saved.
            a->BtnAktar->click();
            // The transfer's own result goes back to the caller instead of Rejected.
            d.hide();
            return d.result();
        } else if (auto* l = qobject_cast<TFormAlisBak*>(&d)) {
            // The purchases tile: a new purchase invoice of the distributor
            // takes the delivery; the account picker it opens first gives the
            // distributor.
            ++purchases;
            // The account picker runs modally inside BtnYeniClick. The zero-delay timer fires once
            // that picker's event loop is running, so activeModalWidget is then the picker, which
            // is given the distributor's code and accepted.
            QTimer::singleShot(0, [] {
                auto* secici = qobject_cast<accounts::TFormCariBr*>(QApplication::activeModalWidget());
                ASSERT_TRUE(secici);
                secici->sonuc = S("320.001");
                secici->accept();
            });
            l->BtnYeniClick(1);
            // BtnYeniClick returns no handle, so the purchase window is searched among the
            // top-level widgets; the last match is kept.
            TFormAlisA* f = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<TFormAlisA*>(w))
                    f = a;
            if (!f) {
                ADD_FAILURE() << "no purchase window";
            } else {
                EXPECT_EQ(f->EditCARIKOD->text(), S("320.001"));
                f->resize(1400, 860);
                // BtnSiP is expected to open the receipt transfer, which reaches this callback as
                // a TFormSipAktar and in turn opens the picker; these are counted under receipts
                // and pickers.
                f->BtnSiP->click();
                keep(f, S("purchase-with-receipt.png"));
                delete f;
            }
        }
        d.hide();
        return int(QDialog::Rejected);
    });
    // Each command opens its screens through the callback before triggerCommand returns, so the
    // counters can be checked straight after the four commands.
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    QApplication::processEvents();
    keep(&main, S("main-window.png"));
    main.triggerCommand(S("VerilenSiparisler1"));
    main.triggerCommand(S("TavsiyeSiparis1"));
    main.triggerCommand(S("AlinanSiparisler1"));
    main.triggerCommand(S("TileAlisIslemleri"));
    // Each count must match the chain the commands open: one placed list giving two editors, and
    // one purchase window giving one transfer and one picker.
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(suggestions, 1);
    EXPECT_EQ(customer, 1);
    EXPECT_EQ(customerEditors, 1);
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(purchases, 1);
    // Looking changed nothing: the delivery waits for the purchase invoice's save.
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM VERSIPDE WHERE SON_GELEN <> 0")).toInt(), 0);
}

} // namespace
} // namespace tornaly::invoicing
