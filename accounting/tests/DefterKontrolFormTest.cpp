// The administrator opens "Sistem Yönetimi" from the main window, takes
// "Veri Düzenleme" ▸ "Defterlerin Tutarlılık Kontrolü", runs the check on the
// demo company and reads the list. With TORNALY_SCREENSHOT_DIR set the
// windows are kept there as pictures.
#include "accounting/AccountingEntry.h"
#include "accounting/check/DefterKontrolForm.h"
#include "CoreEntry.h"
#include "connection/DialogRunner.h"
#include "maintenance/ekj.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "platform/Desktop.h"
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "testsupport/LookSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>
#include <iostream>

using namespace tornaly;
using namespace tornaly::accounting;

namespace {

using tornaly::text::S;

class DefterKontrolForm : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void TearDown() override
    {
        SetModalRunner({});
        Targets().clear();
        test::DbTest::TearDown();
    }
};

TEST_F(DefterKontrolForm, TheAdministratorChecksTheDemoBooksFromTheSystemWindow)
{
    Targets().clear();
    // The program's own registration: every module's window and demo data.
    reports::RegisterEntryPoints();
    {
        Transaction tr(db);
        RunDemoSeeds(db);
        tr.commit();
    }
    // The demo's documents reach the ledgers the check compares.
    for (const char* t : {"FIS", "FISAYR", "CARIHRK", "BANKHRKA", "KASAHRKT", "DEPOHRK", "STOKMIK", "SERFAT", "SATIS"}) {
        Query q(db, S("SELECT COUNT(*) FROM ") + S(t));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.value(0).toInt(), 0) << t;
        std::cout << t << " " << q.value(0).toInt() << "\n";
    }
    ctx.Database1 = db;
    ctx.CalismaYili = S("2026");
    ctx.CalismaYiliNo = 2026;
    ctx.AktifKullanici.u_type = S("A");
    ctx.AktifKullanici.diger10 = S("Y");
    core::RegisterEntryPoints();
    TAnaForm main(ctx);
    main.resize(1366, 768);
    test::GosterVeSakla(main, S("00-ana-pencere.png"));
    main.triggerCommand(S("TileSistemYonetimi"));
    TBakimForm* bakim = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TBakimForm*>(w); b && b->isVisible())
            bakim = b;
    ASSERT_NE(bakim, nullptr);
    // The check stands in "Veri Düzenleme" beside the repairs, for the administrator.
    QAction* komut = bakim->komut(S("DefterKontrolu"));
    ASSERT_NE(komut, nullptr);
    EXPECT_TRUE(bakim->menu(S("VeriDuzenleme"))->actions().contains(komut));
    EXPECT_TRUE(komut->isVisible());
    EXPECT_TRUE(komut->isEnabled());
    EXPECT_EQ(komut->text(), S("Defterlerin Tutarlılık Kontrolü"));

    QList<DefterBulgusu> bulgular;
    int satirlar = -1;
    QString sonuc, bozukSonuc, disari, kayitMetni;
    int bozukSatirlar = -1;
    QStringList acilan;
    SetOpenDocumentHook([&](const QString& p) { acilan << p; });
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    bool acildi = false;
    SetModalRunner([&](QDialog& d) {
        auto* f = qobject_cast<TFormDefterKontrol*>(&d);
        if (!f)
            return int(QDialog::Rejected);
        acildi = true;
        f->show();
        EXPECT_EQ(f->windowTitle(), S("Defterlerin Tutarlılık Kontrolü"));
        EXPECT_LE(f->width(), 1366);
        EXPECT_LE(f->height(), 768);
        EXPECT_FALSE(f->BtnExcel->isEnabled());
        f->BtnKontrol->click();
        EXPECT_FALSE(f->BtnKontrol->isEnabled());
        f->bekle();
        QApplication::processEvents();
        EXPECT_TRUE(f->BtnKontrol->isEnabled());
        EXPECT_FALSE(f->BtnIptal->isEnabled());
        EXPECT_EQ(f->ProgressBar1->value(), f->ProgressBar1->maximum());
        bulgular = f->bulgular();
        satirlar = f->Grid->model()->rowCount();
        sonuc = f->LblSonuc->text();
        EXPECT_EQ(f->BtnExcel->isEnabled(), !bulgular.isEmpty());
        test::GosterVeSakla(*f, S("01-defter-kontrolu.png"));

        // A part's kept quantity goes apart from its movements while the
        // window is open; the next run lists it and the list can be exported.
        Query ilk(db, S("SELECT STOK_NO, DEPO_KOD FROM STOKMIK ORDER BY STOK_NO, DEPO_KOD"));
        ilk.exec();
        EXPECT_TRUE(ilk.next());
        const QVariantMap satir{{S("N"), ilk.value(0)}, {S("D"), ilk.value(1)}};
        ilk.finish();
        db.exec(S("UPDATE STOKMIK SET MIKTAR=MIKTAR+7 WHERE STOK_NO=:N AND DEPO_KOD=:D"), satir);
        f->BtnKontrol->click();
        f->bekle();
        QApplication::processEvents();
        bozukSatirlar = f->Grid->model()->rowCount();
        bozukSonuc = f->LblSonuc->text();
        for (int c = 0; c < f->Grid->model()->columnCount(); ++c)
            kayitMetni += f->Grid->model()->index(0, c).data().toString() + S(" | ");
        test::GosterVeSakla(*f, S("02-defter-kontrolu-bulgu.png"));
        EXPECT_TRUE(f->BtnExcel->isEnabled());
        messages.answerFile(klasor.filePath(S("defter")));
        f->BtnExcel->click();
        disari = klasor.filePath(S("defter.xlsx"));
        f->BtnKapat->click();
        return int(QDialog::Rejected);
    });
    komut->trigger();
    SetOpenDocumentHook({});
    ASSERT_TRUE(acildi);
    // The demo's books agree: the list is empty and says so.
    for (const DefterBulgusu& b : bulgular)
        std::cout << b.metin().toStdString() << "\n";
    EXPECT_TRUE(bulgular.isEmpty());
    EXPECT_EQ(satirlar, bulgular.size());
    EXPECT_EQ(sonuc, S("Uyuşmazlık bulunmadı: defterler birbirini tutuyor."));
    // The changed quantity is the one row of the second run, named with its table and part.
    EXPECT_EQ(bozukSatirlar, 1) << kayitMetni.toStdString();
    EXPECT_EQ(bozukSonuc, S("1 uyuşmazlık bulundu."));
    EXPECT_TRUE(kayitMetni.startsWith(S("Stok miktarı | STOKMIK | Stok No "))) << kayitMetni.toStdString();
    // The list went to the file the administrator named, and was opened.
    EXPECT_EQ(acilan, QStringList{disari});
    QFile dosya(disari);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dosya.readAll().startsWith("PK"));
}

TEST_F(DefterKontrolForm, TheCheckIsForTheAdministratorOnly)
{
    Targets().clear();
    accounting::RegisterEntryPoints();
    ctx.Database1 = db;
    ctx.AktifKullanici.u_type = S("K");
    ctx.AktifKullanici.parametre = S("Y");
    TBakimForm bakim(ctx);
    bakim.show();
    EXPECT_FALSE(bakim.komut(S("DefterKontrolu"))->isEnabled());
}

} // namespace
