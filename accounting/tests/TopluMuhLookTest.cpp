// The bookkeeper's day on the demo company, from the main window's "Sistem
// Yönetimi" window: "Toplu Muhasebeleştirme" posts the demo day (every vehicle
// invoice names the accounts of its model, so none is left), then "Otomatik Muhasebe Hesap
// Planı Kod Atama" shows its rules. With TORNALY_SCREENSHOT_DIR set the
// windows are kept there as pictures.
#include "accounting/AccountingEntry.h"
#include "accounting/AccountingSchema.h"
#include "accounting/bulk/TekMuh.h"
#include "accounting/chart/MuhKodYazForm.h"
#include "CoreEntry.h"
#include "connection/DialogRunner.h"
#include "maintenance/ekj.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/TestSupport.h"
#include "testsupport/LookSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::accounting;

namespace {

class TopluMuhLook : public test::DbTest {
protected:
    void registerSchema() override { accounting::RegisterSchema(); }
    void TearDown() override
    {
        SetModalRunner({});
        Targets().clear();
        test::DbTest::TearDown();
    }
};

TEST_F(TopluMuhLook, TheDemoDayInBulkThenTheCodeRules)
{
    Targets().clear();
    accounting::RegisterEntryPoints();
    {
        Transaction tr(db);
        RunDemoSeeds(db);
        tr.commit();
    }
    Query g(db, QStringLiteral("SELECT MAX(FATARIH) FROM AALIS"));
    g.exec();
    ASSERT_TRUE(g.next());
    const QDate gun = Query::toDate(g.value(0));
    g.finish();
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(gun.year());
    ctx.AktifKullanici.diger10 = QStringLiteral("Y");
    ctx.AktifKullanici.parametre = QStringLiteral("Y"); // the right of the menu "İlk Ö&nce"
    ctx.AktifKullanici.u_type = QStringLiteral("A");
    core::RegisterEntryPoints();
    TAnaForm main(ctx);
    main.resize(1366, 768);
    test::GosterVeSakla(main, QStringLiteral("00-ana-pencere.png"));
    main.triggerCommand(QStringLiteral("TileSistemYonetimi"));
    TBakimForm* acilan = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TBakimForm*>(w); b && b->isVisible())
            acilan = b;
    ASSERT_NE(acilan, nullptr);
    TBakimForm& bakim = *acilan;
    EXPECT_TRUE(bakim.komut(QStringLiteral("TopluMuhasebe"))->isVisible());
    bakim.resize(1040, 560);
    test::GosterVeSakla(bakim, QStringLiteral("01-sistem-yonetimi.png"));

    QString rapor;
    QStringList pencereler;
    SetModalRunner([&](QDialog& d) {
        pencereler << d.windowTitle();
        if (auto* f = qobject_cast<TFormTekMuh*>(&d)) {
            f->resize(760, 600);
            f->DateEdit1->setDate(gun);
            for (QCheckBox* k : {f->CheckBoxAlis, f->CheckBoxSatis, f->CheckBoxAracAlislar, f->CheckBoxAracSatis,
                                 f->CheckBoxIsEmri, f->CheckBoxCari, f->CheckBoxKasa})
                k->click();
            f->CheckBox2->click();
            f->BitBtn1->click();
            f->bekle();
            rapor = f->Memo1->toPlainText();
            test::GosterVeSakla(*f, QStringLiteral("02-toplu-muhasebelestirme.png"));
        } else if (auto* k = qobject_cast<TFormMuhKodYaz*>(&d)) {
            k->resize(900, 640);
            test::GosterVeSakla(*k, QStringLiteral("03-muhasebe-kod-atama.png"));
            EXPECT_EQ(k->Grid[0]->rowCount(), 1);
        }
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(bakim.komut(QStringLiteral("TopluMuhasebe"))->isEnabled());
    bakim.calistir(QStringLiteral("TopluMuhasebe"));
    bakim.calistir(QStringLiteral("MuhKodAtama"));
    EXPECT_EQ(pencereler, (QStringList{QStringLiteral("Toplu Muhsebeleştirme"),
                                       QStringLiteral("Topluca Muhasebe Kodları Atama")}));
    EXPECT_FALSE(rapor.contains(QStringLiteral("Eksik ya da Hatalı"))) << rapor.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Toplu muhasebeleştirme işlemi bitti!")));
    // The vehicle vouchers of the day, both marked L; no purchase waits.
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM FIS WHERE ENT_TIP='L'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    Query b(db, QStringLiteral("SELECT COUNT(*) FROM AALIS WHERE FIS_NO IS NULL"));
    b.exec();
    ASSERT_TRUE(b.next());
    EXPECT_EQ(b.value(0).toInt(), 0);
}

// A bookkeeper with the full accounting right who is no administrator
// reaches the bulk posting from the main window's finance menu; a clerk with
// the read-only letter sees the item, disabled.
TEST_F(TopluMuhLook, TheBookkeeperReachesTheBulkPostingFromTheMainWindow)
{
    Targets().clear();
    accounting::RegisterEntryPoints();
    ctx.Database1 = db;
    ctx.AktifKullanici.u_type = QStringLiteral("K");
    QStringList pencereler;
    SetModalRunner([&](QDialog& d) {
        pencereler << d.windowTitle();
        return int(QDialog::Rejected);
    });
    struct Case {
        const char* hak;
        bool acik;
    };
    for (const Case& c : {Case{"Y", true}, Case{"O", false}, Case{"H", false}}) {
        SCOPED_TRACE(c.hak);
        ctx.AktifKullanici.diger10 = QString::fromLatin1(c.hak);
        pencereler.clear();
        TAnaForm main(ctx);
        main.show();
        QAction* item = main.menuAction(QStringLiteral("TopluMuhasebe1"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(main.isCommandVisible(QStringLiteral("TopluMuhasebe1")));
        EXPECT_EQ(item->isEnabled(), c.acik);
        item->trigger();
        EXPECT_EQ(pencereler, c.acik ? QStringList{QStringLiteral("Toplu Muhsebeleştirme")} : QStringList{});
    }
}

} // namespace
