#include "db/udbconn.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/InvoicingSchema.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "startup/EmbeddedDemo.h"
#include "stock/central/MerkezStokFormlari.h"
#include "stock/import/FytXferForm.h"
#include "stock/labels/BarKodForm.h"
#include "stock/prices/FytList.h"
#include "stock/prices/IskKural.h"
#include "testsupport/TestSupport.h"
#include "util/FormHelpers.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The demo company and the demo's stand-in of the distributor's server: the
// price grid, the rules, the import, the pending labels and the dealers'
// stock open over them. With TORNALY_LOOK_DIR set each window is saved as a picture.
class CentralLookTest : public DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }
    void SetUp() override
    {
        invoicing::RegisterEntryPoints();
        DbTest::SetUp();
        SeedDemoCompany(db, QString::number(QDate::currentDate().year()));
        messages.clear();
        ctx.Database1 = db;
        ctx.UretBKod = S("DEMO01");
        ctx.AktifKullanici.stok_fiyat = 2;
        central = std::make_unique<TestDatabase>(DatabaseKind::Central);
        RunCentralDemoSeeds(central->db());
        DBConn().MerkezProfile = central->profile();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(S("Form")))
                delete w;
        report::SetPreviewHook({});
        Db::close(TDBConn::MerkezName);
        DBConn().MerkezProfile = ConnectionProfile();
        central.reset();
        DbTest::TearDown();
    }
    void resim(QWidget* w, const char* ad)
    {
        w->show();
        QCoreApplication::processEvents();
        const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(QString::fromLatin1(ad))));
    }
    std::unique_ptr<TestDatabase> central;
};

TEST_F(CentralLookTest, TheDemoFillsEveryNewWindow)
{
    TFormFytList grid(ctx);
    grid.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_GE(grid.Model->rowCount(), 20);
    resim(&grid, "price-grid.png");

    TFormStkFytBr listeler(ctx, 0);
    EXPECT_EQ(listeler.Liste->rowCount(), 2);
    resim(&listeler, "price-list-dates.png");

    TFormIskKuralBr kurallar(ctx);
    EXPECT_EQ(kurallar.Liste->rowCount(), 3);
    resim(&kurallar, "discount-rules.png");

    TFormFytXfer aktarim(ctx);
    resim(&aktarim, "card-import.png");

    TFormBarKod etiket(ctx);
    etiket.setAttribute(Qt::WA_DeleteOnClose, false);
    etiket.BtnEtiketlenecekClick();
    EXPECT_EQ(etiket.Grid->rowCount(), 4); // the demo's pending labels in the main warehouse
    resim(&etiket, "labels.png");
    QList<report::Document> basilan;
    report::SetPreviewHook([&](const report::Document& d) { basilan << d; });
    messages.answerText(QString());
    etiket.BtnTumunuBas->click();
    ASSERT_EQ(basilan.size(), 1);
    EXPECT_EQ(basilan[0].pageCount(), 12);
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (!dir.isEmpty())
        report::PageImage(basilan[0], 0, 300).save(QDir(dir).filePath(S("label-page.png")));

    messages.answer(MsgYes);
    BayiStokSorgula(ctx, 1, S("04465-0K240"));
    auto* bayi = qobject_cast<TFormAtilSorgula*>(FindFormByName(S("FormAtilSorgula")));
    ASSERT_NE(bayi, nullptr);
    EXPECT_EQ(bayi->Grid->rowCount(), 2);
    resim(bayi, "dealers-stock.png");

    MerkezStokSorgula(ctx, S("90915-YZZD4"));
    auto* merkez = qobject_cast<TFormMerkezYPStok*>(FindFormByName(S("FormMerkezYPStok")));
    ASSERT_NE(merkez, nullptr);
    resim(merkez, "centre-stock.png");

    TFormMerSipBOList bo(ctx);
    bo.Yenile();
    EXPECT_EQ(bo.Grid->rowCount(), 3);
    resim(&bo, "back-orders.png");
}

} // namespace
