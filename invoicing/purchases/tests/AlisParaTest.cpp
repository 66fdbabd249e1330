// Amounts of the purchase windows and print show in the working year's money
// format: whole lira up to 2004, two decimals after; the quantities and rates
// beside them keep their decimals.
#include "AlisFixture.h"
#include "../../workorder/tests/ParaYillari.h"

#include "invoicing/purchases/AlisListe.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "invoicing/purchases/forms/AlisBak.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "util/Utf8.h"

#include <QLabel>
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
    for (const ParaYili& c : kParaYillari) {
        SCOPED_TRACE(c.yil);
        ParaYiliniSec(ctx, c);

        TFormAlisA f(ctx);
        f.belgeAc(b.alisNo());
        f.show();
        EXPECT_EQ(f.lblBrut->text(), S(c.tutar));
        EXPECT_EQ(f.lblKdv->text(), S(c.kdv));
        EXPECT_EQ(f.lblNet->text(), S(c.net));
        f.hide();

        // The browser's list and its own line grid: quantity, price, VAT rate.
        TFormAlisBak bak(ctx);
        ASSERT_TRUE(bak.seciliSatiraGit(b.alisNo()));
        EXPECT_EQ(bak.TableBak->index(0, alkBrut).data().toString(), S(c.tutar));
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
        for (const char* t : {c.fiyat, c.tutar, c.kdv, c.net, "2,5"})
            EXPECT_TRUE(sayfa.contains(S(t))) << t << " in " << sayfa.join(S("|")).toStdString();
    }
}

} // namespace tornaly::test
