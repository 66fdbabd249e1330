// Amounts of the purchase windows and print show in the working year's money
// format: whole lira up to 2004, two decimals after; the quantities and rates
// beside them keep their decimals.
#include "AlisFixture.h"

#include "invoicing/purchases/AlisListe.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "invoicing/purchases/forms/AlisBak.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "util/Utf8.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>

namespace tornaly::test {

using namespace tornaly::invoicing;
using text::S;

TEST_F(AlisTest, PurchaseMoneyShowsTheWorkingYearsDecimals)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.stok = S("Y");
    AlisBelge b = belge(S("F"), {{1, 2.5, 1234.56, 0, 20}});
    kaydet(b);
    const QString calismaYili = ctx.CalismaYili;
    const auto geriKoy = qScopeGuard([&] {
        ctx.CalismaYili = calismaYili;
        SetupMoneyFormats(ctx);
    });
    // 2.5 pieces at 1,234.56: 3,086.40 gross, 617.28 VAT, 3,703.68 net.
    struct Case {
        const char* yil;
        const char* fiyat;
        const char* brut;
        const char* kdv;
        const char* net;
    } const cases[] = {{"2004", "1.235", "3.086", "617", "3.704"},
                       {"2005", "1.234,56", "3.086,40", "617,28", "3.703,68"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = S(c.yil);
        SetupMoneyFormats(ctx);

        TFormAlisA f(ctx);
        f.belgeAc(b.alisNo());
        f.show();
        EXPECT_EQ(f.lblBrut->text(), S(c.brut));
        EXPECT_EQ(f.lblKdv->text(), S(c.kdv));
        EXPECT_EQ(f.lblNet->text(), S(c.net));
        f.hide();

        // The browser's list and its own line grid: quantity, price, VAT rate.
        TFormAlisBak bak(ctx);
        ASSERT_TRUE(bak.seciliSatiraGit(b.alisNo()));
        EXPECT_EQ(bak.TableBak->index(0, alkBrut).data().toString(), S(c.brut));
        EXPECT_EQ(bak.TableBak->index(0, alkNet).data().toString(), S(c.net));
        ASSERT_EQ(bak.TableDetay->rowCount(), 1);
        const QStringList satir{bak.TableDetay->item(0, 3)->text(), bak.TableDetay->item(0, 4)->text(),
                                bak.TableDetay->item(0, 6)->text()};
        EXPECT_EQ(satir, (QStringList{S("2,5"), S(c.fiyat), S("20")}));

        // "ALIŞ FATURA AYRINTISI": the totals and the line's price.
        QStringList sayfa;
        report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
        bak.YazdirClick(false);
        report::SetPreviewHook({});
        for (const char* t : {c.fiyat, c.brut, c.kdv, c.net, "2,5"})
            EXPECT_TRUE(sayfa.contains(S(t))) << t << " in " << sayfa.join(S("|")).toStdString();
    }
}

} // namespace tornaly::test
