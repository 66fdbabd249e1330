// The demo company's new vehicle through its inspection, opened from the main
// window's "&PDI" the way the workshop does: faults recorded, the work order
// opened on its card, then the final check list and its print preview. With
// TORNALY_LOOK_DIR set the windows are kept there as pictures.
#include "testsupport/TestSupport.h"
#include "connection/DialogRunner.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "report/ReportPreview.h"
#include "startup/EmbeddedDemo.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/pdi/PdiFormu.h"
#include "workshop/pdi/PdiYaz.h"
#include "workshop/pdi/forms/BelgeFormForm.h"
#include "workshop/pdi/forms/PDI.h"
#include "workshop/pdi/forms/PdiFormuForm.h"
#include "workshop/pdi/forms/PdiKodForm.h"
#include "workshop/vehicles/forms/FieldPanel.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

// DbTest with the workshop schema registered, so the demo seeds find the PDI and work-order
// tables.
class PdiLookTest : public test::DbTest {
protected:
    void registerSchema() override { workshop::RegisterSchema(); }
};

using tornaly::text::S;

// Runs pending events so the widget is painted before its grab. Only when TORNALY_LOOK_DIR is set
// does it create that folder and save the picture under the given name; otherwise nothing is
// written.
void keep(QWidget* w, const char* name)
{
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }
}

TEST_F(PdiLookTest, DemoVehicleFromTheMainWindow)
{
    // The command targets are a shared registry: cleared before the workshop entry points
    // register, and cleared again at the end so later tests start empty.
    Targets().clear();
    workshop::RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.Database1 = db;
    // Dealer mode, the current year as working year, and Y for the user's work-order and PDI
    // rights are set before the main window is built from ctx.
    ctx.MarkaBayiModu = true;
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.AktifKullanici.per_kod = S("P001"); // the demo user's personnel card: it prepares the check list
    ctx.AktifKullanici.isemri = S("Y");
    ctx.AktifKullanici.pdi = S("Y");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    // The command opens the PDI window, which is then found among the visible top-level widgets;
    // the last match wins.
    main.triggerCommand(S("BtnPDI"));
    TFormPDI* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TFormPDI*>(w); p && p->isVisible())
            f = p;
    ASSERT_NE(f, nullptr);
    f->findChild<QAbstractButton*>(S("NavYeni"))->click();
    QLineEdit* sase = f->Alanlar->editor(S("SASE_NO"));
    sase->setText(S("VNK1SED2026000901"));
    QTest::keyClick(sase, Qt::Key_Return);
    f->Alanlar->editor(S("LASTIK_MARKASI"))->setText(S("MICHELIN"));
    f->Alanlar->editor(S("AKU_MARKASI"))->setText(S("VARTA"));
    f->Alanlar->editor(S("ANAHTAR_KNL_NO"))->setText(S("K-4471"));
    f->Alanlar->editor(S("ONAY_VEREN"))->setText(S("P1"));
    QStringList secimler{S("OTP"), S("CZK"), S("SAK"), S("GCK"), S("ICD"), S("LKE")};
    // Replaces the fault picker: each pick takes the next code in order, so the six picks below
    // use the list exactly once.
    f->hataSecici = [&](bool) { return secimler.takeFirst(); };
    for (int satir = 0; satir < 3; ++satir) {
        f->BtnSatirEkle->click();
        // Each of the three lines gets two picks, first with column 1 current, then column 3,
        // taking OTP/CZK, SAK/GCK and ICD/LKE in turn.
        for (int kolon : {1, 3}) {
            f->GridHata->setCurrentCell(satir, kolon);
            f->BtnHataSec->click();
        }
    }
    keep(f, "pdi-editing.png");
    f->findChild<QAbstractButton*>(S("NavSakla"))->click();
    // After the save, BitBtn4 opens the record's work-order card, found the same way as the PDI
    // window.
    f->BitBtn4->click();
    TFormIsEmri* kart = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* k = qobject_cast<TFormIsEmri*>(w); k && k->isVisible())
            kart = k;
    ASSERT_NE(kart, nullptr);
    kart->resize(1280, 760);
    keep(f, "pdi-saved.png");
    keep(kart, "pdi-work-order-card.png");
    kart->Kart.iptal();
    kart->close();

    // The error-code list as its picker.
    {
        // The list windows are built with 1 and 0 as they stand; tablo() fills each grid before it
        // is shown.
        TFormHataPDIBr liste(ctx, 1);
        liste.tablo();
        liste.show();
        QTest::keyClicks(liste.Grid, S("G"));
        keep(&liste, "pdi-error-codes.png");
    }
    // The error-place list and a code's card, opened from it with "Düzelt".
    {
        TFormHataYeriBr liste(ctx, 0);
        liste.tablo(S("OTP"));
        liste.show();
        keep(&liste, "pdi-error-places.png");
        // Modal dialogs go through a replaceable runner. This one shows the card, keeps its
        // picture and returns Rejected, so nothing from Düzelt is saved; the previous runner is
        // kept and restored below.
        ModalRunner kartta = SetModalRunner([&](QDialog& d) {
            d.show();
            keep(&d, "pdi-error-place-card.png");
            return int(QDialog::Rejected);
        });
        liste.BtnDuzenleClick();
        SetModalRunner(kartta);
    }

    // The final check list, answered, and its print preview.
    ModalRunner once = SetModalRunner([&](QDialog& d) {
        // One runner serves both buttons and tells the dialogs apart by type. The check list
        // answers every question with 1, except row 5, which gets 0 and a note. It saves, then
        // previews the print built from the saved document and the print names read for its row.
        if (auto* b = qobject_cast<TFormBelgeForm*>(&d)) {
            b->show();
            for (int r = 0; r < b->GridSoru->rowCount(); ++r)
                b->cevapla(r, r == 5 ? 0 : 1, r == 5 ? S("Antifriz eksik, tamamlandı") : QString());
            b->BtnKaydet->click();
            keep(b, "check-list.png");
            report::TFormOnizleme p(report::Render(SonKontrolYaz(b->belge(), BelgeBaskiAdlariOku(db, b->belge().row))));
            p.resize(900, 1000);
            p.show();
            keep(&p, "check-list-preview.png");
            b->BtnKapat->click();
            return d.result();
        }
        // The PDI form ticks four items, saves, and previews the print built from its row and the
        // texts of LblModelAdi and LblRenkAdi.
        if (auto* p = qobject_cast<TFormPDIFormu*>(&d)) {
            p->show();
            for (const char* k : {"K1_MNOSIPK", "K2_MTS", "K3_ARCRENK", "K11_HASARINC"})
                p->madde(S(k))->setChecked(true);
            p->BtnSakla->click();
            keep(p, "pdi-form.png");
            QVariantMap r = p->row();
            report::TFormOnizleme v(report::Render(PdiFormuYaz(r, p->LblModelAdi->text(), p->LblRenkAdi->text(), S("Usta"))));
            v.resize(900, 1000);
            v.show();
            keep(&v, "pdi-form-preview.png");
            return int(QDialog::Accepted);
        }
        // Any other dialog is rejected.
        return int(QDialog::Rejected);
    });
    f->BtnSonKontrol->click();
    f->BtnPDIForm->click();
    SetModalRunner(once);
    // No message may appear during the whole run; any that did are printed with the failure.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    // Exactly one check list was saved under P001, the personnel code set for the demo user.
    Query q(db, S("SELECT COUNT(*) FROM BELGEFORM WHERE BEL_PER_KOD = 'P001'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q.finish();
    f->close();
    Targets().clear();
}

} // namespace
