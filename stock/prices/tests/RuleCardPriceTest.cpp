// The discount rule card shows its special prices in the working year's money
// format and stores them as they were when saved without being typed over,
// and as typed when typed.
#include "accounts/AccountsSchema.h"
#include "money/Money.h"
#include "stock/prices/IskKural.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// Fixture with one account C1 and one part, number 1 with code P-1, for a single rule to hang on;
// ctx is pointed at the test database so the card reads and writes there.
class RuleCardPriceTest : public DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, SAT_FYT_TL) VALUES (1, 'P-1', 100)"));
    }
};

TEST_F(RuleCardPriceTest, ASpecialPriceLeftAsShownKeepsItsDecimals)
{
    IskKurali k;
    k.CARI = S("C1");
    k.STOK_NO = 1;
    k.ORAN = 10;
    k.FIYAT_TL = 1234.56;
    k.FIYAT_DOVIZ = 99.75;
    const int no = IskKuraliSakla(db, k);
    // Leaves ctx on working year 2026 with its money formats however the test ends, since the loop
    // below switches years.
    const auto geri = qScopeGuard([this] {
        ctx.CalismaYili = S("2026");
        SetupMoneyFormats(ctx);
    });
    const struct {
        const char* yil;
        const char* tl;
        const char* doviz;
    } yillar[] = {{"2004", "1.235", "100"}, {"2026", "1.234,56", "99,75"}};
    for (const auto& y : yillar) {
        SCOPED_TRACE(y.yil);
        ctx.CalismaYili = S(y.yil);
        SetupMoneyFormats(ctx);
        {
            TFormIskKuralSakla f(ctx, no);
            EXPECT_EQ(f.EditFiyatTl->text(), S(y.tl));
            EXPECT_EQ(f.EditFiyatDoviz->text(), S(y.doviz));
            // Saved without any typing, so the stored prices must stay 1234.56 and 99.75 even
            // where the field showed a rounded text.
            f.BtnSakla->click();
        }
        const IskKurali s = IskKuraliOku(db, no);
        EXPECT_DOUBLE_EQ(s.FIYAT_TL.toDouble(), 1234.56) << "special TL price saved untouched";
        EXPECT_DOUBLE_EQ(s.FIYAT_DOVIZ.toDouble(), 99.75) << "special foreign price saved untouched";
    }
    ctx.CalismaYili = S("2004");
    SetupMoneyFormats(ctx);
    {
        TFormIskKuralSakla f(ctx, no);
        f.EditFiyatTl->selectAll();
        // Text typed with a decimal comma over the rounded field is what gets stored, so the 2004
        // card does store decimals when they are typed.
        QTest::keyClicks(f.EditFiyatTl, S("2345,67"));
        f.BtnSakla->click();
    }
    EXPECT_DOUBLE_EQ(IskKuraliOku(db, no).FIYAT_TL.toDouble(), 2345.67) << "typed price";
}

} // namespace
