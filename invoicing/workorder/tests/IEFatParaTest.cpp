// Amounts of the work-order invoice's window, its list and the detailed list
// print show in the working year's money format: whole lira up to 2004, two
// decimals after; the quantities beside them keep their decimals.
#include "InvoiceFixture.h"
#include "ParaYillari.h"

#include "invoicing/print/IEFatListeYaz.h"
#include "invoicing/workorder/IEFatListe.h"
#include "invoicing/workorder/forms/IEFatBak.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "money/Money.h"
#include "report/ReportEngine.h"
#include "util/Utf8.h"

#include <QLabel>
#include <QTableWidget>

namespace tornaly::test {

using namespace tornaly::invoicing;
using text::S;

TEST_F(InvoiceTest, InvoiceMoneyShowsTheWorkingYearsDecimals)
{
    ctx.Database1 = db;
    addWorkOrder(S("W000002"), S("VF1AAA11111111111"), 16000);
    addPart(S("W000002"), 1, S("BALATA"), 2.5, 2.5, 1234.56);
    IEFatura a = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a)) << messages.texts().join(S(" | ")).toStdString();
    for (const ParaYili& c : kParaYillari) {
        SCOPED_TRACE(c.yil);
        ParaYiliniSec(ctx, c);
        {
            TFormIEFatura f(ctx);
            f.faturaAc(a.satisNo());
            const auto etiket = [&](const char* ad) { return f.findChild<QLabel*>(S(ad))->text(); };
            EXPECT_EQ(etiket("DBTextKDV_TUTARI"), S(c.kdv));
            EXPECT_EQ(etiket("DBTextNET_TUTAR"), S(c.net));
            EXPECT_EQ(etiket("LabelKALAN"), S(c.net)); // the invoice is the account's only movement
            auto* grid = f.findChild<QTableWidget*>(S("cxGrid1"));
            int tutar = -1;
            for (int k = 0; k < grid->columnCount(); ++k)
                if (grid->horizontalHeaderItem(k)->text() == S("Tutar"))
                    tutar = k;
            ASSERT_GE(tutar, 0);
            EXPECT_EQ(grid->item(0, tutar)->text(), S(c.tutar));
        }
        // The invoices' list with its totals, and the chosen invoice's lines.
        TFormIEFatBak l(ctx, 0);
        l.listele();
        auto* grid = l.findChild<QTableWidget*>(S("cxGrid1"));
        auto* detay = l.findChild<QTableWidget*>(S("cxGrid2"));
        ASSERT_EQ(grid->rowCount(), 1);
        const QStringList liste{grid->item(0, 8)->text(), grid->item(0, 9)->text(), grid->item(0, 10)->text()};
        EXPECT_EQ(liste, (QStringList{S(c.tutar), S(c.kdv), S(c.net)}));
        EXPECT_EQ(l.findChild<QLabel*>(S("LabelKALAN"))->text(), S(c.net));
        ASSERT_EQ(detay->rowCount(), 1);
        EXPECT_EQ(detay->item(0, 5)->text(), S("2,5"));
        EXPECT_EQ(detay->item(0, 6)->text(), S(c.fiyat));

        // "AYRINTILI İŞ EMRİ FATURASI LİSTESİ": the invoice's amount and the line's price.
        const QStringList sayfa =
            report::Render(AyrintiliIEFatListesi(db, IEFatListe(ctx, db, IEFatListeFiltre{}))).texts(1);
        for (const char* t : {c.net, c.fiyat, "2,5"})
            EXPECT_TRUE(sayfa.contains(S(t))) << t << " in " << sayfa.join(S("|")).toStdString();
    }
}

} // namespace tornaly::test
