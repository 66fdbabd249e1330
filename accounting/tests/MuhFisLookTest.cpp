// The bookkeeper types a voucher on the demo company, from the main window:
// "Muhasebe" lists the vouchers, "Yeni" opens the entry window (stationery
// bought in cash, with its VAT), the voucher is saved and shown in the list,
// then changed; a posted invoice's voucher is not opened. With
// TORNALY_LOOK_DIR set the windows are kept there as pictures.
#include "accounting/AccountingEntry.h"
#include "accounting/AccountingSchema.h"
#include "accounting/ledger/ElleFis.h"
#include "accounting/ledger/MuhFisBr.h"
#include "accounting/ledger/MuhFisGir.h"
#include "connection/DialogRunner.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/LookSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace tornaly;

namespace {

using tornaly::text::S;

class MuhFisLook : public test::DbTest, public test::LookSupport {
protected:
    void registerSchema() override { accounting::RegisterSchema(); }
    // The runner is cleared first: its lambda holds references to the test body's locals, such as
    // acilan and gun, which no longer exist once the test returns.
    void TearDown() override
    {
        SetModalRunner({});
        // Every visible window is closed, so the next test finds no lists or dialogs still open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        Targets().clear();
        test::DbTest::TearDown();
    }
    QVariant deger(const QString& sql, const QVariantMap& b = {})
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0) : QVariant();
    }
};

TEST_F(MuhFisLook, AVoucherTypedByHandOnTheDemoFromTheMainWindow)
{
    Targets().clear();
    accounting::RegisterEntryPoints();
    {
        Transaction tr(db);
        // Seeds are committed before any window opens, so the windows read the demo data.
        RunDemoSeeds(db);
        tr.commit();
    }
    // The invoice with ODE_TIP 'N' gives a posted invoice's voucher number, used at the end. A
    // missing row reads as 0 and fails the assertion.
    const double faturaFisi = deger(S("SELECT FIS_NO FROM SERFAT WHERE ODE_TIP = 'N'")).toDouble();
    ASSERT_GT(faturaFisi, 0);
    // The working year and period come from that voucher's date, so a voucher typed with the same
    // date falls inside the open period.
    const QDate gun = Query::toDate(deger(S("SELECT TARIH FROM FIS WHERE FISNO = :F"), {{S("F"), faturaFisi}}));
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(gun.year());
    ctx.CalismaYiliNo = gun.year();
    ctx.DonemBasTarih = QDate(gun.year(), 1, 1);
    ctx.DonemBitTarih = QDate(gun.year(), 12, 31);
    // diger10 "Y" is the bookkeeper's right, as in the fixture's muhasebeci().
    ctx.AktifKullanici.diger10 = S("Y");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();

    main.triggerCommand(S("BtnMuhasebe"));
    accounting::TFormMuhFisBr* liste = nullptr;
    // The list opened by the command is found among the visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<accounting::TFormMuhFisBr*>(w); f && f->isVisible())
            liste = f;
    ASSERT_TRUE(liste);
    ASSERT_TRUE(liste->BtnYeni->isEnabled());
    sakla(liste, "mf-01-vouchers.png");

    int acilan = 0;
    // Each modal run of the entry window comes here. The lambda fills the form, clicks "Sakla" and
    // returns the dialog's result, so the list behaves as after a user's save. acilan picks the
    // new voucher (first run) or the change (second).
    SetModalRunner([&](QDialog& d) -> int {
        auto* f = qobject_cast<accounting::TFormMuhFisGir*>(&d);
        EXPECT_TRUE(f);
        if (!f)
            return QDialog::Rejected;
        d.show();
        const auto yaz = [f](int r, accounting::TFormMuhFisGir::Kolon k, const QString& t) {
            f->GridSatir->item(r, k)->setText(t);
        };
        if (++acilan == 1) {
            f->EditTarih->setDate(gun);
            f->CbTur->setCurrentIndex(f->CbTur->findText(S("Tediye")));
            f->EditAciklama->setText(S("Kırtasiye alımı, peşin"));
            // Worked: 2.450,00 stationery plus 20 % VAT of 490,00 gives 2.940,00 of debit. That
            // equals the cash credit, so the difference at LblFark is 0,00. Amounts use dots for
            // thousands and commas for decimals.
            const struct {
                const char* kod;
                const char* aciklama;
                const char* borc;
                const char* alacak;
            } satirlar[] = {{"770.001.001", "Fotokopi kağıdı ve toner", "2.450,00", ""},
                            {"191.001.020", "KDV %20", "490,00", ""},
                            {"100.001.001", "Merkez kasadan ödendi", "", "2.940,00"}};
            for (int i = 0; i < 3; ++i) {
                // A fresh window already has row 0; satirEkle adds a row and returns its index.
                const int r = i == 0 ? 0 : f->satirEkle();
                yaz(r, accounting::TFormMuhFisGir::K_KOD, S(satirlar[i].kod));
                yaz(r, accounting::TFormMuhFisGir::K_ACIKLAMA, S(satirlar[i].aciklama));
                yaz(r, accounting::TFormMuhFisGir::K_BORC, S(satirlar[i].borc));
                yaz(r, accounting::TFormMuhFisGir::K_ALACAK, S(satirlar[i].alacak));
            }
            EXPECT_EQ(f->GridSatir->item(0, accounting::TFormMuhFisGir::K_AD)->text(), S("Kırtasiye"));
            EXPECT_EQ(f->LblFark->text(), S("0,00"));
            sakla(f, "mf-02-new-voucher.png");
        } else {
            EXPECT_EQ(f->GridSatir->rowCount(), 3);
            // The VAT debit drops to 245: debits 2.450 + 245 = 2.695 against a 2.940 credit, so
            // the difference reads -245,00.
            yaz(1, accounting::TFormMuhFisGir::K_BORC, S("245,00"));
            EXPECT_EQ(f->LblFark->text(), S("-245,00"));
            sakla(f, "mf-04-change-unbalanced.png");
            messages.clear();
            // Saving an unbalanced voucher only shows the message; the window stays open for the
            // credit to be lowered to 2.695,00.
            f->BtnSakla->click();
            EXPECT_EQ(messages.texts().value(0),
                      S("Fiş Borç-Alacak Tutarı Birbirine Eşit Değil.Dengesiz Fiş Kaydı Yapılamaz"));
            yaz(2, accounting::TFormMuhFisGir::K_ALACAK, S("2.695,00"));
            yaz(1, accounting::TFormMuhFisGir::K_ACIKLAMA, S("KDV %10"));
        }
        f->BtnSakla->click();
        d.hide();
        return d.result();
    });
    liste->BtnYeni->click();
    ASSERT_EQ(acilan, 1) << messages.texts().join(QLatin1Char('|')).toStdString();
    // After saving, the list has the new voucher selected.
    const double no = liste->seciliFisNo();
    ASSERT_GT(no, 0) << messages.texts().join(QLatin1Char('|')).toStdString();
    // ENT_TIP IS NULL picks the hand-typed voucher; its header BORC is the debit total of 2.940.
    EXPECT_EQ(deger(S("SELECT BORC FROM FIS WHERE FISNO = :F AND ENT_TIP IS NULL"), {{S("F"), no}}).toDouble(), 2940);
    sakla(liste, "mf-03-saved-in-list.png");

    liste->BtnDegistir->click();
    ASSERT_EQ(acilan, 2);
    EXPECT_EQ(deger(S("SELECT BORC FROM FIS WHERE FISNO = :F"), {{S("F"), no}}).toDouble(), 2695);
    sakla(liste, "mf-05-changed-in-list.png");

    // The posted invoice's voucher is changed only by posting the invoice again.
    ASSERT_TRUE(liste->fiseGit(faturaFisi));
    messages.clear();
    liste->BtnDegistir->click();
    // acilan is unchanged, so the entry window never ran. The only message explains that a posted
    // invoice's voucher cannot be opened.
    EXPECT_EQ(acilan, 2);
    EXPECT_EQ(messages.texts(), QStringList{accounting::BelgeFisiMesaji()});

    // "Kapat" closes the list.
    liste->BtnKapat->click();
    EXPECT_FALSE(liste->isVisible());
}

} // namespace
