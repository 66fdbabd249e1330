// Amounts of the counter sales' windows and list print show in the working
// year's money format: whole lira up to 2004, two decimals after; the
// quantities beside them keep their decimals.
#include "SalesFixture.h"
#include "../../workorder/tests/ParaYillari.h"
#include "invoicing/dialogs/FiyatKontrol.h"
#include "invoicing/sales/forms/SatisA.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "util/Utf8.h"

#include <QLabel>
#include <QTableView>
#include <QTableWidget>

namespace tornaly::test {

using namespace tornaly::invoicing;
using text::S;

TEST_F(SalesTest, SalesMoneyShowsTheWorkingYearsDecimals)
{
    ctx.Database1 = db;
    Satis s = newSale(S("F"));
    addLine(s, filtre, 2.5, 1234.56);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    // A cost above the price (the line's amount), for the below-cost check.
    db.exec(S("UPDATE STOK SET MALIYET_FYT_TL = 3086.4 WHERE STOK_NO = :N"), {{S("N"), filtre}});
    for (const ParaYili& c : kParaYillari) {
        SCOPED_TRACE(c.yil);
        ParaYiliniSec(ctx, c);

        std::unique_ptr<TFormSatisA> f(new TFormSatisA(ctx, s.satisNo()));
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        EXPECT_EQ(f->LblBrut->text(), S(c.tutar));
        EXPECT_EQ(f->LblKdv->text(), S(c.kdv));
        EXPECT_EQ(f->LblNet->text(), S(c.net));
        f->close();

        // "Fiyatı Maliyetin Altındaki Stoklar": the price and the cost.
        TFormFiyatKontrol k(db, QLatin1Char('B'), s.satisNo());
        ASSERT_EQ(k.satirSayisi(), 1);
        auto* maliyetler = k.findChild<QTableWidget*>(S("cxGrid1"));
        EXPECT_EQ((QStringList{maliyetler->item(0, 2)->text(), maliyetler->item(0, 3)->text()}),
                  (QStringList{S(c.fiyat), S(c.tutar)}));

        // The browser's own line grid: quantity, price, amount, VAT rate.
        TFormSatisBak b(ctx, 0);
        ASSERT_EQ(b.TableBak->rowCount(), 1);
        b.GridBak->setCurrentIndex(b.TableBak->index(0, 1));
        ASSERT_EQ(b.Table1->rowCount(), 1);
        const QStringList satir{b.Table1->item(0, 2)->text(), b.Table1->item(0, 3)->text(),
                                b.Table1->item(0, 4)->text(), b.Table1->item(0, 5)->text()};
        EXPECT_EQ(satir, (QStringList{S("2,5"), S(c.fiyat), S(c.tutar), S("20")}));

        // "AYRINTILI SATIŞ FATURASI LİSTESİ": the invoice's amount, the line's price and amount.
        QStringList sayfa;
        report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
        b.YazdirClick(false);
        report::SetPreviewHook({});
        for (const char* t : {c.fiyat, c.tutar, c.net, "2,5"})
            EXPECT_TRUE(sayfa.contains(S(t))) << t << " in " << sayfa.join(S("|")).toStdString();
    }
}

} // namespace tornaly::test
