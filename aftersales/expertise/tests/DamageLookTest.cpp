#include "util/FormHelpers.h"
#include "aftersales/AftersalesEntry.h"
#include "aftersales/AftersalesSchema.h"
#include "aftersales/expertise/forms/brExpert.h"
#include "aftersales/expertise/forms/expert.h"
#include "stock/movements/DepoSeridi.h"
#include "aftersales/phone/forms/TelRapForms.h"
#include "aftersales/sms/SmsForm.h"
#include "aftersales/sms/tests/StandInGateway.h"
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingSchema.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportPaint.h"
#include "sql/SqlHelpers.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/TestSupport.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/workorders/forms/IEBr.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace tornaly::aftersales {
namespace {

using tornaly::text::S;

class DamageLookTest : public test::DbTest {
protected:
    void registerSchema() override
    {
        aftersales::RegisterSchema();
        invoicing::RegisterSchema();
    }
    // The modal runner, preview hook and targets are process-wide and the test's lambdas capture
    // its locals by reference, so they are reset here before the base teardown to keep later tests
    // from calling into a finished test's stack.
    void TearDown() override
    {
        SetModalRunner({});
        report::SetPreviewHook({});
        Targets().clear();
        DbTest::TearDown();
    }
    void keep(QWidget* w, const QString& name)
    {
        // Pending layout and paint events are processed first so the grab shows the widget as it
        // was just left, not half laid out.
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            w->grab().save(QDir(dir).filePath(name));
        }
    }
    // Only the first page of the document is rendered to an image.
    void keepPrint(const report::Document& doc, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
        if (!dir.isEmpty())
            report::PageImage(doc, 0, 110).save(QDir(dir).filePath(name));
    }
};

// The demo company's damage file, its prints, the SMS window, the complaint
// reports and charts, opened from the main window the way a user reaches them.
TEST_F(DamageLookTest, DemoDamageFileSmsAndComplaintsFromTheMainWindow)
{
    // Targets are cleared before the entry points are registered, so triggerCommand below resolves
    // only the commands registered here.
    Targets().clear();
    RegisterEntryPoints();
    // The demo company as the start-up makes it: its parameters, then every demo seed.
    SeedDemoCompany(db, QString::number(QDate::currentDate().year()));
    // Exactly one file is required because the list dialog later expects a single row, and the
    // file window's checks need at least one part line.
    ASSERT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM EXPER")).toInt(), 1);
    EXPECT_GE(SqlLookup(db, S("SELECT COUNT(*) FROM EXPERPAR")).toInt(), 1);
    EXPECT_GE(SqlLookup(db, S("SELECT COUNT(*) FROM TELRAP")).toInt(), 4);
    ctx.Database1 = db;
    ctx.CalismaYiliNo = QDate::currentDate().year();
    ctx.AktifKullanici.exper = S("Y");
    ctx.AktifKullanici.diger12 = S("E");

    // The SMS account of the demo, talking to a stand-in gateway.
    standin::StandInGateway gateway;
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    SetSmsAdresleri(SmsAdresler{gateway.url("/com.mobilus"), gateway.url(), gateway.url(), gateway.url(), {}, {}});
    SmsAyar ayar;
    ayar.kullanici = S("bayi");
    ayar.sifre = S("gizli");
    ayar.orig[0] = S("TORNALY");
    ayar.varsayilanOrig = 1;
    SmsAyarYaz(db, ayar, ayar.sifre);
    // The scope guard restores the SMS addresses on every exit, including an early return from a
    // failed ASSERT.
    const auto geriAl = qScopeGuard([] { SetSmsAdresleri(std::nullopt); });

    // The runner and dosyaBak raise these counters; after the triggers the test expects 1 file, 2
    // lists and 5 charts.
    int files = 0, lists = 0, charts = 0;
    // The file window, opened beside its list without waiting.
    const auto dosyaBak = [&](TFormExpert* f) {
        ++files;
        EXPECT_FALSE(f->dosya().parcalar.isEmpty());
        // The parts tab with a search, its warehouse strip and the new-card commands.
        f->Sayfalar->setCurrentIndex(3);
        // Searching by the first part line's own code ensures the stock grid finds at least that
        // part.
        f->EdParcaAra->setText(f->dosya().parcalar.first().PARCA_NO);
        f->EdParcaAraReturn();
        EXPECT_GE(f->GridStok->model()->rowCount(), 1);
        EXPECT_EQ(f->GridDepo->horizontalHeaderItem(f->GridDepo->columnCount() - 1)->text(), S("Top.Mik"));
        // For the part each warehouse is captioned with the part's shelf there.
        EXPECT_TRUE(f->GridDepo->horizontalHeaderItem(0)->text().startsWith(S("Raf:[")))
            << f->GridDepo->horizontalHeaderItem(0)->text().toStdString();
        // Its one row is drawn whole, not cut by the strip's own height.
        QApplication::processEvents();
        // The first cell's rectangle must fit in the viewport: its bottom may be at most viewport
        // height minus 1, the last visible pixel row.
        const QRect satir = f->GridDepo->visualItemRect(f->GridDepo->item(0, 0));
        EXPECT_GT(satir.height(), 0);
        EXPECT_LE(satir.bottom(), f->GridDepo->viewport()->height() - 1) << "viewport " << f->GridDepo->viewport()->height();
        EXPECT_TRUE(f->BtnYeniStok->isVisibleTo(f));
        // Each tab is made current before the grab, since only the current page is painted; files
        // are named by tab index, e.g. damage-file-0.png.
        for (int i = 0; i < f->Sayfalar->count(); ++i) {
            f->Sayfalar->setCurrentIndex(i);
            keep(f, S("damage-file-%1.png").arg(i));
        }
        // The lines show their currency, price and rate; the labour tab its model code.
        const auto basliklar = [](QTableWidget* g) {
            QStringList b;
            for (int c = 0; c < g->columnCount(); ++c)
                b << g->horizontalHeaderItem(c)->text();
            return b;
        };
        EXPECT_TRUE(basliklar(f->findChild<QTableWidget*>(S("GridParca"))).contains(S("Kur")));
        EXPECT_TRUE(basliklar(f->findChild<QTableWidget*>(S("GridIscilik"))).contains(S("Döviz Kuru")));
        EXPECT_TRUE(f->LblIscModel->text().startsWith(S("İşçilik Model Kodu : "))) << f->LblIscModel->text().toStdString();
        QList<report::Document> prints;
        // Each of the four print commands is expected to send one document to the preview hook;
        // the hook is cleared right after, so later previews don't append to this local list.
        report::SetPreviewHook([&](const report::Document& doc) { prints << doc; });
        f->BtnYazdir->click();
        f->BtnOnExpertiz->click();
        f->ActYazdir2->trigger();
        f->BtnParcaYazdir->click();
        report::SetPreviewHook({});
        EXPECT_EQ(prints.size(), 4);
        const char* const names[] = {"damage-form.png", "damage-pre-form.png", "damage-designable.png",
                                     "damage-parts.png"};
        // Bounded by both the list size and 4 so the names array is never overrun if extra
        // documents arrive.
        for (int i = 0; i < prints.size() && i < 4; ++i)
            keepPrint(prints[i], S(names[i]));
        f->BtnSms->click();
        TFormSmsCek* sms = nullptr;
        // The SMS window is searched for among top-level windows; if several match, the last one
        // found is used.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TFormSmsCek*>(w))
                sms = s;
        EXPECT_TRUE(sms);
        if (sms) {
            EXPECT_TRUE(sms->EditMesaj->text().startsWith(S("SAYIN ")));
            keep(sms, S("sms-form.png"));
            // Sent through the stand-in gateway: the outbox row is marked
            // once the gateway has taken the message.
            // However busy the machine, the sender waits for the gateway on it.
            QEventLoop l;
            // The finished signal is connected and the timeout raised to 24 h (24 × 3600 × 1000 =
            // 86,400,000 ms) before the click, so a slow machine neither misses the signal nor
            // times out.
            QObject::connect(sms->gonderici(), &SmsGonderici::bitti, &l, &QEventLoop::quit);
            sms->gonderici()->setZamanAsimi(24 * 3600 * 1000);
            // A "yes" is queued for the confirmation the send asks for.
            messages.answer(MsgYes);
            sms->BtnSMSGonder->click();
            // The loop runs only while the sender is still busy; if it had already finished, the
            // signal would have fired and exec would never return.
            if (sms->gonderici()->mesgul())
                l.exec();
            // Status 'G' on exactly one outbox row shows the gateway accepted the message; the
            // last message text is printed on failure.
            EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM SMSGIDEN WHERE DURUM = 'G'")).toInt(), 1)
                << messages.lastText().toStdString();
            keep(sms, S("sms-sent.png"));
            sms->Sayfalar->setCurrentIndex(2);
            keep(sms, S("sms-outbox.png"));
            delete sms;
        }
        // The demo holds the second-hand factors: the value is worn from the sale price, not 0.
        f->BtnIkinciEl->click();
        const double ikinciEl = f->dosya().bas.value(S("IKI_EL_DEGERI")).toDouble();
        // On failure every input of the second-hand value is printed: sale price, km, damage date,
        // warranty start, the wear factor and the ZAMANX row count.
        EXPECT_GT(ikinciEl, 0) << messages.lastText().toStdString() << " fyt "
                               << f->dosya().bas.value(S("SATIS_FYT")).toString().toStdString() << " km "
                               << f->dosya().bas.value(S("KM")).toString().toStdString() << " h "
                               << f->dosya().bas.value(S("HASAR_TRH")).toString().toStdString() << " g "
                               << f->dosya().bas.value(S("GARANTI_BAS")).toString().toStdString() << " x "
                               << SqlLookup(db, S("SELECT ARAC_YIPRANMA_X FROM PARAMET")).toString().toStdString()
                               << " z " << SqlLookup(db, S("SELECT COUNT(*) FROM ZAMANX")).toInt();
        // The worn value must stay strictly below the sale price.
        EXPECT_LT(ikinciEl, f->dosya().bas.value(S("SATIS_FYT")).toDouble());
        keep(f, S("damage-second-hand.png"));
    };
    // Showing the dialog lets it be laid out and grabbed; hiding it and returning Rejected makes
    // each caller see a cancelled dialog, so nothing waits for input.
    SetModalRunner([&](QDialog& d) {
        d.show();
        if (auto* b = qobject_cast<TFormBrExpert*>(&d)) {
            ++lists;
            EXPECT_EQ(b->rowCount(), 1);
            keep(b, S("damage-list.png"));
            // "Değiştir" opens the file window non-modally, so it is looked up by object name and
            // deleted here once checked.
            b->BtnDegistir->click();
            auto* f = qobject_cast<TFormExpert*>(FindFormByName(S("FormExpert")));
            EXPECT_TRUE(f && !f->isModal() && f->isVisible());
            if (f) {
                dosyaBak(f);
                delete f;
            }
        } else if (auto* t = qobject_cast<TFormTelrpBr*>(&d)) {
            ++lists;
            // The filter's start date is passed to BosTarihSil before filtering; at least the four
            // seeded TELRAP rows must then be listed.
            workshop::BosTarihSil(t->DtAraBas);
            t->BtnFiltrele->click();
            EXPECT_GE(t->rowCount(), 4);
            keep(t, S("complaint-list.png"));
        } else if (auto* g = qobject_cast<TFormSikayetGrafik*>(&d)) {
            ++charts;
            g->resize(900, 560);
            keep(g, S("complaint-chart-%1.png").arg(charts));
        }
        d.hide();
        return int(QDialog::Rejected);
    });
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    QApplication::processEvents();
    // The list dialog runs through the modal runner inside this call, so the file count is final
    // when it returns.
    main.triggerCommand(S("TileHasar"));
    EXPECT_EQ(files, 1);
    main.triggerCommand(S("MusteriSikayetTelefon1"));
    // Each chart command opens one chart dialog; the chart counter numbers their screenshots 1 to
    // 5.
    for (const char* c : {"SikayetOrani1", "SikayetDagilimi1", "SikayetUrun1", "SikayetAracTip1", "SikayetModelYili1"})
        main.triggerCommand(S(c));
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(charts, 5);

    // "Eksperden Aktar": the expert's list into the work order's parts issue
    // and its dispositions, each opened by its tile.
    const QString ie = SqlLookup(db, S("SELECT IS_EMRI_NO FROM EXPER")).toString();
    ctx.AktifKullanici.stok = S("Y");
    ctx.AktifKullanici.dispoz = S("Y");
    ctx.AktifKullanici.diger20 = S("E");
    // The pointer argument only carries the window type; the first top-level window of that type
    // is returned, or null when none is open.
    const auto tekPencere = [](auto* ornek) {
        using T = std::remove_pointer_t<decltype(ornek)>;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<T*>(w))
                return f;
        return static_cast<T*>(nullptr);
    };
    main.triggerCommand(S("TileIsemriYedekParca"));
    auto* parcalar = tekPencere(static_cast<workshop::TFormIsDetay*>(nullptr));
    ASSERT_TRUE(parcalar);
    parcalar->isemriypac(ie);
    parcalar->BtnDuzenle->click();
    ASSERT_TRUE(parcalar->BtnEksperdenAktar->isEnabled());
    // The demo's work order already holds a part under a warranty claim, and
    // the list goes only into a work order without parts: refused, unchanged.
    const int onceki = parcalar->GridParca->rowCount();
    parcalar->BtnEksperdenAktar->click();
    // Which outcome is checked depends on whether the work order already had part lines before the
    // click.
    if (onceki > 0) {
        EXPECT_EQ(messages.lastText(), S("Eksper listesini aktarmak için parçaları siliniz"));
        EXPECT_EQ(parcalar->GridParca->rowCount(), onceki);
    } else {
        EXPECT_EQ(parcalar->GridParca->rowCount(), SqlLookup(db, S("SELECT COUNT(*) FROM EXPERPAR")).toInt());
    }
    parcalar->resize(1366, 860);
    keep(parcalar, S("eksperden-aktar-parts.png"));
    // Editing is cancelled so the parts issue window leaves the work order's parts as they were.
    parcalar->BtnVazgecClick();
    main.triggerCommand(S("TileIsemriKapat"));
    auto* dispoz = tekPencere(static_cast<workshop::TFormDispoz*>(nullptr));
    ASSERT_TRUE(dispoz);
    dispoz->isemriniac(ie);
    dispoz->editmodayarla(true);
    ASSERT_TRUE(dispoz->BtnEksperdenAktar->isEnabled());
    const int iscilikOnce = dispoz->GridIscilik->rowCount();
    dispoz->BtnEksperdenAktar->click();
    // The dispositions take every EXPERISC labour line on top of those already present; the last
    // message is printed on failure.
    EXPECT_EQ(dispoz->GridIscilik->rowCount(), iscilikOnce + SqlLookup(db, S("SELECT COUNT(*) FROM EXPERISC")).toInt())
        << messages.lastText().toStdString();
    dispoz->resize(1366, 860);
    keep(dispoz, S("eksperden-aktar-labour.png"));
    // Edit mode is left again before the test ends.
    dispoz->editmodayarla(false);
}

} // namespace
} // namespace tornaly::aftersales
