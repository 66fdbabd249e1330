/*
 * Drives the workshop forms through the main window the way a user would, after seeding the demo
 * company's data. It checks the row counts and edit modes along the way and, when TORNALY_LOOK_DIR
 * is set, saves a picture of each window. The fixture registers the workshop schema and reads
 * single values. openForm finds the window that a tile command or button has just opened. The
 * order of steps matters: entry points and demo seeds must be in place before the main window's
 * commands run. The modal runner is swapped for the labour commands and then put back.
 */
#include "testsupport/TestSupport.h"
#include "workshop/WorkshopSchema.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "workshop/workorders/forms/IEBr.h"
#include "connection/DialogRunner.h"
#include "workshop/labour/forms/SecFrt.h"

#include <QAction>
#include <QLabel>
#include <QShortcut>
#include <QTest>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

// Fixture over DbTest. It registers the workshop schema, and scalar returns the first column of
// the first row, or an invalid QVariant when the query yields no row.
class DispozLookTest : public test::DbTest {
protected:
    void registerSchema() override { workshop::RegisterSchema(); }
    QVariant scalar(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        // With no row the caller gets an invalid QVariant, whose toString() is empty. That is what
        // the ASSERT_FALSE on the work order number catches.
        return q.next() ? q.value(0) : QVariant();
    }
};

// Looks through the top-level widgets for a visible one that qobject_cast accepts as T and whose
// object name matches. It returns nullptr when there is none, and callers turn that into a stopped
// test with ASSERT_NE.
template <typename T>
T* openForm(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->objectName() == QLatin1String(name) && f->isVisible())
            return f;
    return nullptr;
}

// The demo company's open maintenance work order on the dispositions and the
// parts issue, opened from the main window's tiles the way the workshop does;
// with TORNALY_LOOK_DIR set the windows are kept there as pictures.
TEST_F(DispozLookTest, DemoWorkOrderFromTheMainWindow)
{
    // Targets() is cleared before the entry points are registered and again at the end, so this
    // test's commands stand alone.
    Targets().clear();
    workshop::RegisterEntryPoints();
    RunDemoSeeds(db);
    // Picks the seeded work order whose DISPOZ_YAP is 'E'. Every later step uses this number.
    const QString no = scalar(QStringLiteral("SELECT IS_EMRI_NO FROM ISEMRI WHERE DISPOZ_YAP = 'E'")).toString();
    ASSERT_FALSE(no.isEmpty());
    ctx.Database1 = db;
    ctx.CalismaYiliNo = QDate::currentDate().year();
    auto& u = ctx.AktifKullanici;
    // The chained assignment sets all five right fields to "Y" at once.
    u.stok = u.dispoz = u.diger20 = u.iefatura = u.ie_ackapat = QStringLiteral("Y");
    u.per_kod = QStringLiteral("P1");
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    // keep runs pending events first, so layout and painting are done before grab(). It writes a
    // file only when the directory variable is set.
    auto keep = [&](QWidget* w, const char* name) {
        QApplication::processEvents();
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
        }
    };
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();

    main.triggerCommand(QStringLiteral("TileIsemriKapat"));
    auto* d = openForm<TFormDispoz>("FormDispoz");
    ASSERT_NE(d, nullptr);
    d->Edit2->setText(no);
    // The key handler loads the work order typed into Edit2. The 4 parts rows and 2 labour rows
    // come from the demo seeds.
    d->Edit2KeyPress();
    EXPECT_EQ(d->GridParca->rowCount(), 4);
    EXPECT_EQ(d->GridIscilik->rowCount(), 2);
    d->EditFRT->setText(QStringLiteral("KLIMA"));
    d->EditFRTKeyPress();
    ASSERT_GE(d->GridFrt->rowCount(), 1);
    d->GridFrt->setCurrentCell(0, 0);
    // Adds the current card of the search grid as a labour line, so the labour grid goes from 2
    // rows to 3.
    d->FRTEkle();
    EXPECT_EQ(d->GridIscilik->rowCount(), 3);
    keep(d, "dispositions-editing.png");
    d->BtnSakla->click();
    // Saving ends edit mode.
    EXPECT_FALSE(d->edit_mod);
    keep(d, "dispositions-saved.png");
    // The labour commands' windows, pictured as they open.
    {
        QStringList acilan;
        // SetModalRunner hands back the previous runner, which is kept in once and restored
        // afterwards. Each modal dialog is recorded by name, shown and grabbed, then rejected, so
        // none of them blocks the test or commits anything.
        const ModalRunner once = SetModalRunner([&](QDialog& w) {
            acilan << w.objectName();
            w.resize(w.sizeHint().expandedTo(w.size()));
            w.show();
            keep(&w, (QStringLiteral("dispositions-") + w.objectName() + QStringLiteral(".png")).toLatin1().constData());
            w.hide();
            return int(QDialog::Rejected);
        });
        d->GridIscilik->setCurrentCell(0, 0);
        d->IscilikParcaSec1->trigger();
        // F8 has no menu item; its key opens the editor.
        for (QShortcut* k : d->findChildren<QShortcut*>())
            if (k->key() == QKeySequence(Qt::Key_F8))
                emit k->activated();
        SetModalRunner(once);
        // The picker from IscilikParcaSec1 opens first, then the F8 editor.
        EXPECT_EQ(acilan, (QStringList{QStringLiteral("FormSecFrt"), QStringLiteral("FormFRTSTK")}));
    }
    d->close();

    main.triggerCommand(QStringLiteral("TileIsemriYedekParca"));
    auto* p = openForm<TFormIsDetay>("FormIsDetay");
    ASSERT_NE(p, nullptr);
    p->EdAra->setText(no);
    p->EdAraKeyPress();
    // BtnDuzenle puts the parts issue document into editing. Without it the stock search and the
    // double-click below would have nothing to add to.
    p->BtnDuzenle->click();
    ASSERT_TRUE(p->Belge.duzenleme);
    p->EdStokAra->setText(QStringLiteral("28800"));
    p->EdStokAraKeyPress();
    ASSERT_GE(p->GridStok->rowCount(), 1);
    p->GridStok->setCurrentCell(0, 0);
    // The double-click adds the current stock row to the document.
    p->GridStokDblClick();
    keep(p, "parts-issue-editing.png");
    p->BtnKaydet->click();
    EXPECT_FALSE(p->Belge.duzenleme);
    keep(p, "parts-issue-saved.png");
    p->BtnSikayetGoster->click();
    keep(p, "parts-issue-complaints.png");
    // "İş Emri &Açma": the shared card on this work order.
    p->ActIsEmriAcma->trigger();
    auto* kart = openForm<TFormIsEmri>("FormIsEmri");
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(kart->EdIsEmriNo->text(), no);
    kart->resize(1200, 720);
    keep(kart, "card-from-parts-issue.png");
    // The card is cancelled with Kart.iptal() before it is closed.
    kart->Kart.iptal();
    kart->close();
    p->close();

    // The vehicle that came back: its service note and past work orders.
    const QString gecmis = scalar(QStringLiteral("SELECT MAX(IS_EMRI_NO) FROM ISEMRI WHERE SASI_NO = 'VNK1SED2023000342'")).toString();
    // The shared card is cancelled before isemriac loads the latest work order for that chassis
    // number.
    TFormIsEmri* k = PaylasilanIsEmriKarti(ctx, &main);
    k->Kart.iptal();
    k->isemriac(gecmis);
    k->resize(1200, 720);
    // LblUyari shows only when the vehicle has a service note.
    EXPECT_TRUE(k->LblUyari->isVisible());
    keep(k, "card-service-note.png");
    k->BtnGecmis->click();
    auto* g = openForm<QDialog>("FormIEGecmis");
    ASSERT_NE(g, nullptr);
    g->resize(1200, 600);
    keep(g, "card-past-work-orders.png");
    g->close();
    // Opens the parts and labour history for the chassis number with an empty second argument,
    // parented to the main window.
    ShowIEGecmisPrcIsc(ctx, QStringLiteral("VNK1SED2023000342"), {}, &main);
    auto* pi = openForm<QDialog>("FormIEGecmisPrcIsc");
    ASSERT_NE(pi, nullptr);
    pi->resize(1200, 600);
    keep(pi, "vehicle-parts-and-labour.png");
    pi->close();
    k->close();
    Targets().clear();
}

} // namespace
