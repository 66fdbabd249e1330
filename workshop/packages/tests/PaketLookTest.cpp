// The demo company's packages opened from the main window's "Periyodik Bakım
// ve İşçilik Paketleri", one of them taken into the open work order at the
// parts counter, and the chassis change opened on a demo vehicle. With
// TORNALY_LOOK_DIR set the windows are kept there as pictures.
#include "testsupport/TestSupport.h"
#include "connection/DialogRunner.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/packages/forms/IPaket.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/vehicles/forms/SaseDegis.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

class PaketLookTest : public test::DbTest {
protected:
    void registerSchema() override { workshop::RegisterSchema(); }
};

using tornaly::text::S;

void paketResmi(QWidget* w, const char* name)
{
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
}

TEST_F(PaketLookTest, DemoPackagesFromTheMainWindow)
{
    Targets().clear();
    workshop::RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.AktifKullanici.per_kod = S("P1");
    ctx.AktifKullanici.isemri = S("Y");
    ctx.AktifKullanici.stok = S("Y");
    ctx.AktifKullanici.ie_ackapat = S("E");
    ctx.AktifKullanici.diger20 = S("E");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();

    int listeler = 0, editorler = 0;
    double bakimPaketi = -1;
    ModalRunner once = SetModalRunner([&](QDialog& d) {
        if (auto* e = qobject_cast<TFormIPaketYaz*>(&d)) {
            e->show();
            e->EdAranan->setText(S("0"));
            e->StokAra();
            e->EdIscKodAra->setText(S("B"));
            e->IscilikAra(false);
            paketResmi(e, ++editorler == 1 ? "package-editor.png" : "package-editor-2.png");
            return int(QDialog::Rejected);
        }
        if (auto* l = qobject_cast<TFormIPaketGor*>(&d)) {
            l->show();
            ++listeler;
            if (listeler == 1) {
                l->CbTip->setCurrentIndex(l->CbTip->findData(QString()));
                paketResmi(l, "package-list.png");
                for (const QVariantMap& r : l->rows())
                    if (r.value(S("MERBAY")).toString() == QLatin1String("B"))
                        bakimPaketi = r.value(S("IPNO")).toDouble();
                EXPECT_TRUE(l->git(bakimPaketi));
                l->BtnDuzelt->click();
                return int(QDialog::Rejected);
            }
            // The demo vehicle has an open technical campaign, so the chooser
            // opens on campaign packages; the clerk switches to maintenance.
            EXPECT_EQ(l->CbTip->currentData().toString(), S("T"));
            l->CbTip->setCurrentIndex(l->CbTip->findData(S("B")));
            EXPECT_TRUE(l->git(bakimPaketi));
            paketResmi(l, "package-chooser.png");
            l->BtnSec->click();
            return l->result();
        }
        if (auto* s = qobject_cast<TFormSaseDegis*>(&d)) {
            s->show();
            s->EdYeni->setText(S("VNK1SED2024000118"));
            paketResmi(s, "chassis-change.png");
            return int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
    main.triggerCommand(S("PeriyodikBakim1"));
    EXPECT_EQ(listeler, 1);
    EXPECT_EQ(editorler, 1);
    ASSERT_GT(bakimPaketi, 0);

    // The parts counter takes the maintenance package into the open work order.
    Query q(db, S("SELECT IS_EMRI_NO FROM ISEMRI WHERE KAPANDI = 'H' ORDER BY IS_EMRI_NO"));
    q.exec();
    ASSERT_TRUE(q.next());
    const QString wo = q.str(S("IS_EMRI_NO"));
    q.finish();
    {
        TFormIsDetay f(ctx);
        f.resize(1280, 760);
        f.show();
        f.isemriypac(wo);
        f.BtnDuzenle->click();
        const int satirlar = f.GridParca->rowCount();
        messages.answer(MsgYes);
        messages.answer(MsgYes);
        f.BtnPaketSec->click();
        // The parts the work order has already are not taken twice.
        EXPECT_EQ(f.GridParca->rowCount(), satirlar + 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(listeler, 2);
        paketResmi(&f, "parts-counter-package.png");
        f.BtnVazgec->click();
    }

    OpenRequest r;
    r.target = S(entry::SaseDegistir);
    r.ctx = &ctx;
    r.key = S("VNK1SED2024000117");
    Targets().routine(r.target)(r);
    SetModalRunner(once);
    Targets().clear();
}

} // namespace
