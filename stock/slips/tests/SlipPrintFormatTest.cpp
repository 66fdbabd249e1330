// The stock slip print prints a line's quantity with its two decimals in
// every working year, and its cost in the year's money format.
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "stock/StockSchema.h"
#include "stock/slips/StkFis.h"
#include "stock/slips/StokFisi.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QPushButton>

using namespace tornaly;
using namespace tornaly::stock;
using tornaly::text::S;

namespace {

// Fixture that registers the stock schema and seeds part 1 with a purchase price of 10 TL, which
// gives the slip line a cost to print.
class SlipPrintFormatTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    // Points the context at the test database with working year number 2026, and gives the active
    // user "Y" in diger06 and stok.
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.CalismaYiliNo = 2026;
        ctx.AktifKullanici.per_kod = S("P01");
        ctx.AktifKullanici.diger06 = S("Y");
        ctx.AktifKullanici.stok = S("Y");
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, BARKOD, PAY, KDV, FYT_KUR, ALIS_FYT_TL) "
                  "VALUES (1, 'P-1', 'Parça', 'B1', 'P', 20, 'TL', 10)"));
    }
    void TearDown() override
    {
        // Clearing the preview hook here means a hook left set by a failed test cannot run after
        // its captured locals are gone.
        report::SetPreviewHook({});
        DbTest::TearDown();
    }
};

TEST_F(SlipPrintFormatTest, TheQuantityKeepsItsDecimalsInEveryYear)
{
    // One type L slip with a single line of 2.5 units of part 1 into warehouse 1 is saved before
    // the loop, so every year prints the same stored slip.
    StokFisi g = YeniStokFisi(ctx, db, u'L');
    g.GIRDEPO = S("1");
    g.ACIKLAMA1 = S("Giriş");
    StokFisineEkle(ctx, g, *StokKartiOzeti(db, 1), {2.5, std::nullopt, true});
    StokFisiKaydet(ctx, db, g);
    const struct {
        const char* yil;
        const char* miktar;
        const char* maliyet;
    } yillar[] = {{"2004", "2,50", "10"}, {"2026", "2,50", "10,00"}};
    for (const auto& y : yillar) {
        SCOPED_TRACE(y.yil);
        // The year and its money formats are set before the form is built, so the form prints with
        // that year's format.
        ctx.CalismaYili = S(y.yil);
        SetupMoneyFormats(ctx);
        auto* f = new TFormStkFis(ctx, g.HRKNO, u'L', nullptr);
        f->show();
        QStringList sayfa;
        // The hook keeps the texts of page 1 of the previewed document. It is set just before the
        // click and cleared right after, so it captures only this print.
        report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
        f->CmbYazdir->setCurrentText(report::OutputPreview);
        f->BtnYazdir->click();
        report::SetPreviewHook({});
        EXPECT_TRUE(sayfa.contains(S(y.miktar))) << sayfa.join(S("|")).toStdString();
        EXPECT_TRUE(sayfa.contains(S(y.maliyet))) << sayfa.join(S("|")).toStdString();
        f->close();
        delete f;
    }
    // Puts year 2026 and its money formats back once the loop has changed them.
    ctx.CalismaYili = S("2026");
    SetupMoneyFormats(ctx);
}

} // namespace
