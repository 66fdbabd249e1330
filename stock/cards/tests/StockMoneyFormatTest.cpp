// Money in the stock windows follows the working year: up to 2004 whole lira
// ("1.235" for 1234.56), after it two decimals; quantities, levels and rates
// beside it keep their own formats.
#include "stock/cards/StokBr.h"
#include "stock/cards/StokKart.h"
#include "stock/cards/StokSakla.h"
#include "stock/catalog/KodListeleri.h"
#include "stock/cards/tests/StokDemoFixture.h"
#include "stock/common/ListeGorunumu.h"
#include "stock/count/MikDevret.h"
#include "stock/movements/DepoHrkForm.h"
#include "money/Money.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

// Every test starts from the stock demo with part 1 priced at 1234.56 and a PAS09 accessory row.
// Each reader below opens its own window, so what it shows follows the working year set just
// before.
class StockMoneyFormatTest : public test::StokDemoTest {
protected:
    void SetUp() override
    {
        StokDemoTest::SetUp();
        // The demo fixture grants stok; maliyet is set to Y here as well, before any window opens.
        ctx.AktifKullanici.maliyet = QStringLiteral("Y");
        StokKarti k = StokKartiOku(db, 1);
        // 1234.56 makes the two years differ visibly: whole lira gives "1.235" and two decimals
        // give "1.234,56".
        k.alan.insert(QStringLiteral("SAT_FYT_TL"), 1234.56);
        // 2.5 is a level, not money, so it must read "2,50" in both years.
        k.alan.insert(QStringLiteral("KRITIK_SEV"), 2.5);
        k.alan.insert(QStringLiteral("KDV"), 20);
        // An empty message from StokKartiKaydet means the card was stored.
        ASSERT_EQ(StokKartiKaydet(db, k), QString());
        // The accessory prices carry decimals: 1234.56 and 2345.67 round to "1.235" and "2.346" in
        // 2004.
        db.exec(QStringLiteral("INSERT INTO AKSESUAR (AKSESUAR_KODU, AKSESUAR_ADI, ALIS_TL, SATIS_TL, KDV) "
                               "VALUES ('PAS09', 'Paspas', 1234.56, 2345.67, 18)"));
    }
    void calismaYili(const char* yil)
    {
        ctx.CalismaYili = QLatin1String(yil);
        // The money formats are set up again from ctx after the year changes, so windows opened
        // afterwards use the new year.
        SetupMoneyFormats(ctx);
    }
    // A cell of a list grid as the grid draws it.
    static QString cizilen(const QTableView* v, int satir, const char* alan)
    {
        auto* m = qobject_cast<BoundQueryModel*>(v->model());
        const QModelIndex i = m->index(satir, m->columnOf(QString::fromLatin1(alan)));
        // Without a TurkceBicim delegate the cell returns a marker text, so a failing comparison
        // shows what went wrong instead of crashing.
        auto* d = qobject_cast<TurkceBicim*>(v->itemDelegateForIndex(i));
        if (!d)
            return QStringLiteral("<temsilci yok>");
        QStyleOptionViewItem o;
        // initStyleOption fills o.text with the text the delegate would paint in the cell.
        d->initStyleOption(&o, i);
        return o.text;
    }
    QString stokKarti(const char* kutu)
    {
        TFormStokSakla f(ctx, StokKartiOku(db, 1));
        f.show();
        // A box can be an edit box or, for a computed price such as LblSATIS_KDVLI, a label.
        if (auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(kutu)))
            return e->text();
        auto* l = f.findChild<QLabel*>(QString::fromLatin1(kutu));
        return l ? l->text() : QStringLiteral("<yok>");
    }
    QString stokListesi(const char* alan)
    {
        TFormStokBr f(ctx, 0, true, nullptr);
        f.show();
        f.EditKod->setText(QStringLiteral("04465-0K240"));
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return in the code box runs the search, which should leave exactly the demo part's row.
        QApplication::sendEvent(f.EditKod, &e);
        return f.DBGrid1->model()->rowCount() == 1 ? cizilen(f.DBGrid1, 0, alan) : QStringLiteral("<satır yok>");
    }
    QString hareketler(const char* alan)
    {
        TFormDepoHrk f(ctx, QString(), 3);
        f.show();
        return f.QHareket->rowCount() > 0 ? cizilen(f.GridHareket, 0, alan) : QStringLiteral("<satır yok>");
    }
    // A box of the accessory card of PAS09, read while the card is open.
    QString aksesuarKarti(const char* kutu)
    {
        QString metin = QStringLiteral("<kart açılmadı>");
        // EditAksesuar blocks in the card's modal loop, so a zero-delay timer runs inside that
        // loop. It reads the box and rejects the card; if no modal dialog is up, the marker text
        // is returned.
        QTimer::singleShot(0, [&] {
            auto* kart = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!kart)
                return;
            if (auto* e = kart->findChild<QLineEdit*>(QString::fromLatin1(kutu)))
                metin = e->text();
            kart->reject();
        });
        // false opens the stored PAS09 card rather than a new one.
        EditAksesuar(ctx, QStringLiteral("PAS09"), false);
        return metin;
    }
    QString sayim(int kolon)
    {
        TFormMikDevret f(ctx, 0);
        f.show();
        // The count grid is searched for the part's own row because its position is not fixed.
        // Columns 9 and 10 hold purchase and sales price.
        f.BtnSonraki->click();
        for (int r = 0; r < f.GridSayim->rowCount(); ++r)
            if (f.GridSayim->item(r, 0)->text() == QLatin1String("04465-0K240"))
                return f.GridSayim->item(r, kolon)->text();
        return QStringLiteral("<satır yok>");
    }
};

// The stock card's price boxes and computed prices, the stock list's price
// column, the movements' price and the count grid's prices show whole lira in
// 2004; the card's critical level, the VAT rate and the counted quantities
// keep their decimals and formats.
TEST_F(StockMoneyFormatTest, MoneyShowsWholeLiraInA2004WorkingYear)
{
    // The year goes back to 2026 even when an expectation fails, so later tests start from it.
    const auto geri = qScopeGuard([this] { calismaYili("2026"); });
    const struct {
        const char* yer;
        std::function<QString()> oku;
        const char* y2004;
        const char* y2026;
    } yerler[] = {
        {"card: sales price box", [this] { return stokKarti("EditSAT_FYT_TL"); }, "1.235", "1.234,56"},
        {"card: price with VAT", [this] { return stokKarti("LblSATIS_KDVLI"); }, "1.481", "1.481,47"},
        {"card: critical level", [this] { return stokKarti("EditKRITIK_SEV"); }, "2,50", "2,50"},
        {"list: sales price", [this] { return stokListesi("SAT_FYT_TL"); }, "1.235", "1.234,56"},
        {"list: VAT rate", [this] { return stokListesi("KDV"); }, "20", "20"},
        {"movements: price", [this] { return hareketler("FIYAT"); }, "2.350", "2.350,00"},
        {"count: sales price", [this] { return sayim(10); }, "1.235", "1.234,56"},
        {"count: purchase price", [this] { return sayim(9); }, "1.450", "1.450,00"},
        {"accessory card: purchase price", [this] { return aksesuarKarti("EditAlisFiyat"); }, "1.235", "1.234,56"},
        {"accessory card: sales price", [this] { return aksesuarKarti("EditSatisFiyat"); }, "2.346", "2.345,67"},
        {"accessory card: VAT rate", [this] { return aksesuarKarti("EditKdv"); }, "18,00", "18,00"},
    };
    for (const char* yil : {"2004", "2026"}) {
        calismaYili(yil);
        for (const auto& y : yerler) {
            // The trace names the year and the place, so a failure says which box and year
            // differed.
            SCOPED_TRACE(std::string(yil) + " " + y.yer);
            // For example, card 1's sales price 1234.56 must read "1.235" in 2004 and "1.234,56"
            // in 2026, while the VAT rate 20 reads "20" in both.
            EXPECT_EQ(y.oku(), QString::fromUtf8(QLatin1String(yil) == QLatin1String("2004") ? y.y2004 : y.y2026));
        }
    }
}

// A price the card shows as whole lira and the stock level beside it keep
// their decimals when the card is saved without being typed over.
TEST_F(StockMoneyFormatTest, APriceLeftAsShownKeepsItsDecimals)
{
    const auto geri = qScopeGuard([this] { calismaYili("2026"); });
    calismaYili("2004");
    // The record version is noted so that a change in it proves the save really happened.
    const qint64 surum = StokKartiOku(db, 1).KAYIT_SURUM;
    TFormStokSakla f(ctx, StokKartiOku(db, 1));
    f.show();
    ASSERT_EQ(f.fiyatKutulari.value(QStringLiteral("SAT_FYT_TL"))->text(), QStringLiteral("1.235"));
    // Messages are cleared so that a failed save reports only what this save said.
    messages.clear();
    f.BtnKaydet->click();
    const StokKarti k = StokKartiOku(db, 1);
    ASSERT_NE(k.KAYIT_SURUM, surum) << "not saved: " << messages.texts().join(QLatin1Char('\n')).toStdString();
    // The box showed "1.235", yet the stored 1234.56 must survive a save that did not retype it.
    EXPECT_DOUBLE_EQ(k.alan.value(QStringLiteral("SAT_FYT_TL")).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(k.alan.value(QStringLiteral("KRITIK_SEV")).toDouble(), 2.5);
}

} // namespace
