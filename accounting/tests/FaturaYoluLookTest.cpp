// The invoice road on the demo company, from the main window: the dispositions
// open the brake repair's invoice, paid in cash and posted; its cash voucher;
// the invoice list refuses the posted invoice; the accountant deletes the
// voucher; the invoice then goes. Then the old-invoice list with its balance
// panel, and the cheque payment of the open invoice. With TORNALY_LOOK_DIR
// set the windows are kept there as pictures.
#include "accounting/AccountingEntry.h"
#include "accounting/AccountingSchema.h"
#include "accounting/ledger/MuhFisBr.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/vouchers/CariHark.h"
#include "invoicing/workorder/forms/BrIEFatura.h"
#include "invoicing/workorder/forms/IEFatBak.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/LookSupport.h"
#include "testsupport/TestSupport.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace tornaly;

namespace {

using tornaly::text::S;

class FaturaYoluLook : public test::DbTest, public test::LookSupport {
protected:
    void registerSchema() override { accounting::RegisterSchema(); }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        Targets().clear();
        test::DbTest::TearDown();
    }

    // The messages so far, for a window that did not come.
    template <typename T>
    void acilinca(const char* ad, std::function<void(T*)> fn)
    {
        LookSupport::acilinca<T>(ad, std::move(fn),
                                 [this] { return messages.texts().join(QLatin1Char('|')).toStdString(); });
    }
    template <typename T>
    static T* acik()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    QVariant deger(const QString& sql, const QVariantMap& b = {})
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0) : QVariant();
    }
};

TEST_F(FaturaYoluLook, TheInvoiceRoadOnTheDemoFromTheMainWindow)
{
    Targets().clear();
    accounting::RegisterEntryPoints();
    {
        Transaction tr(db);
        RunDemoSeeds(db);
        tr.commit();
    }
    const QVariant satis = deger(S("SELECT SATIS_NO FROM SERFAT WHERE ODE_TIP = 'N'"));
    ASSERT_FALSE(satis.isNull());
    const QVariantMap sn{{S("S"), satis}};
    const QString ie = deger(S("SELECT IS_EMRI_NO FROM SERFAT WHERE SATIS_NO = :S"), sn).toString();
    const double fis = deger(S("SELECT FIS_NO FROM SERFAT WHERE SATIS_NO = :S"), sn).toDouble();
    const QDate gun = Query::toDate(deger(S("SELECT TARIH FROM SERFAT WHERE SATIS_NO = :S"), sn));
    ASSERT_GT(fis, 0);
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(gun.year());
    ctx.CalismaYiliNo = gun.year();
    ctx.DonemBasTarih = QDate(gun.year(), 1, 1);
    ctx.DonemBitTarih = QDate(gun.year(), 12, 31);
    auto& u = ctx.AktifKullanici;
    u.iefatura = u.satis = u.dispoz = u.diger09 = u.diger10 = u.cari = S("Y");
    u.diger27 = S("H");
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();

    // The dispositions of the brake repair: "İş Emri Fatura" opens its invoice,
    // posted, so neither printed nor changed; "Ö&deme Sekli" opens its cash voucher.
    main.triggerCommand(S("TileIsemriKapat"));
    auto* dispoz = acik<workshop::TFormDispoz>();
    ASSERT_TRUE(dispoz);
    dispoz->isemriniac(ie);
    sakla(dispoz, "fy-01-dispoz.png");
    acilinca<invoicing::TFormIEFatura>("fy-02-posted-invoice.png", [this](invoicing::TFormIEFatura* f) {
        EXPECT_FALSE(f->findChild<QToolButton*>(S("BtnFATKES"))->isEnabled());
        EXPECT_FALSE(f->findChild<QPushButton*>(S("btnFatA4"))->isEnabled());
        acilinca<accounts::TFormCariHarek>("fy-03-cash-voucher.png", [](accounts::TFormCariHarek* m) {
            EXPECT_EQ(m->fis().satirlar.size(), 1);
            EXPECT_EQ(m->fis().satirlar.value(0).KASAKOD, S("MERKEZ"));
        });
        f->findChild<QPushButton*>(S("BtnOdeme"))->click();
    });
    dispoz->BtnFaturaKes->menu()->findChild<QAction*>(S("IsEmriFatura"))->trigger();
    dispoz->close();

    // The invoice list: the posted invoice is refused.
    acilinca<invoicing::TFormBrIEFatura>("fy-04-invoices.png", [&](invoicing::TFormBrIEFatura* l) {
        l->cbAramaSec->setCurrentIndex(0);
        l->Tanim->setText(QString::number(satis.toDouble(), 'f', 0));
        l->TanimEnter();
        ASSERT_EQ(l->currentSatisNo(), satis.toDouble());
        messages.clear();
        l->BitBtnSil->click();
        EXPECT_EQ(messages.lastText(), S("Muhasebeleşmiş Kayıt Silinemez !"));
    });
    main.triggerCommand(S("TileIsemriFatura"));

    // The accountant deletes the invoice's voucher in the voucher list.
    main.triggerCommand(S("BtnMuhasebe"));
    auto* fisler = acik<accounting::TFormMuhFisBr>();
    ASSERT_TRUE(fisler);
    ASSERT_TRUE(fisler->fiseGit(fis));
    sakla(fisler, "fy-05-vouchers.png");
    fisler->BtnSil->click();
    sakla(fisler, "fy-06-voucher-deleted.png");
    EXPECT_TRUE(deger(S("SELECT FIS_NO FROM SERFAT WHERE SATIS_NO = :S"), sn).isNull());
    // The cash payment is posted too: the invoice takes it along only once its voucher is gone.
    const double odemeFisi = deger(S("SELECT FIS_NO FROM CARIHRKM WHERE REF_NO = :S AND REF_TIP = 'I'"), sn).toDouble();
    ASSERT_GT(odemeFisi, 0);
    ASSERT_TRUE(fisler->fiseGit(odemeFisi));
    fisler->BtnSil->click();
    EXPECT_TRUE(deger(S("SELECT FIS_NO FROM CARIHRKM WHERE REF_NO = :S AND REF_TIP = 'I'"), sn).isNull());
    fisler->close();

    // The old-invoice list with the account's balance, then the delete.
    acilinca<invoicing::TFormIEFatBak>("fy-07-old-invoices.png", [&](invoicing::TFormIEFatBak* b) {
        b->FiltreKaldirClick();
        b->findChild<QLineEdit*>(S("EditCARIKOD"))->setText(deger(S("SELECT CARI_KOD FROM SERFAT WHERE SATIS_NO = :S"), sn).toString());
        b->FiltreleClick();
        EXPECT_GE(b->findChild<QTableWidget*>(S("cxGrid1"))->rowCount(), 1);
    });
    invoicing::SelectIEFatura(ctx, 0, &main);
    acilinca<invoicing::TFormBrIEFatura>("fy-08-invoice-deleted.png", [&](invoicing::TFormBrIEFatura* l) {
        l->Tanim->setText(QString::number(satis.toDouble(), 'f', 0));
        l->TanimEnter();
        ASSERT_EQ(l->currentSatisNo(), satis.toDouble());
        messages.clear();
        l->BitBtnSil->click();
        EXPECT_EQ(messages.lastText(), S("Satış Silinsin mi?"));
    });
    main.triggerCommand(S("TileIsemriFatura"));
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM SERFAT WHERE SATIS_NO = :S"), sn).toInt(), 0);

    // The other invoice, not posted: its cheque payment opens the invoice's slip.
    const double acikFatura = deger(S("SELECT MAX(SATIS_NO) FROM SERFAT")).toDouble();
    ASSERT_GT(acikFatura, 0);
    invoicing::TFormIEFatura f(ctx);
    f.faturaAc(acikFatura);
    f.resize(1280, 760);
    f.show();
    sakla(&f, "fy-09-open-invoice.png");
    acilinca<accounts::TFormCSBordroHrk>("fy-10-cheque-payment.png", [](accounts::TFormCSBordroHrk* h) {
        EXPECT_EQ(h->bordro().REF_TIP, S("I"));
        EXPECT_EQ(h->bordro().B_TUR, QLatin1Char('0'));
    });
    f.findChild<QAction*>(S("CekSenetBordrosu"))->trigger();
}

} // namespace
