// The order lists, pickers and transfer windows sort by a click on a column's
// header, and every command on a row acts on the record shown in that row.
#include "OrderFixture.h"
#include "testsupport/KapanisSupport.h"
#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/VerSipAktarim.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/orders/forms/SipVer.h"
#include "invoicing/orders/forms/SiparisSecim.h"
#include "invoicing/orders/forms/TavsiyeRapor.h"
#include "money/Money.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;

int kolonu(const QTableWidget* t, const QString& baslik)
{
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c)->text() == baslik)
            return c;
    return -1;
}

// A click on the header of the column captioned `baslik`, as the user gives it.
void basligaTikla(QTableWidget* t, const char* baslik)
{
    const int kolon = kolonu(t, S(baslik));
    ASSERT_GE(kolon, 0) << baslik;
    QApplication::processEvents();
    QHeaderView* h = t->horizontalHeader();
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

QStringList degerler(const QTableWidget* t, const char* baslik)
{
    QStringList l;
    const int c = kolonu(t, S(baslik));
    for (int r = 0; r < t->rowCount(); ++r)
        l << (c >= 0 && t->item(r, c) ? t->item(r, c)->text() : S("<yok>"));
    return l;
}

QList<double> tutarlar(const QStringList& metinler)
{
    QList<double> l;
    for (const QString& m : metinler) {
        double v = 0;
        ParseMoney(m, &v);
        l << v;
    }
    return l;
}

// The order numbers of a grid, row by row.
QList<double> nolar(const QTableWidget* t, const char* baslik = "Sipariş No")
{
    QList<double> l;
    for (const QString& m : degerler(t, baslik))
        l << m.toDouble();
    return l;
}

// A click on a row's first cell, as the user gives it.
void satiraTikla(QTableWidget* t, int satir)
{
    QApplication::processEvents();
    t->scrollTo(t->model()->index(satir, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(satir, 0)).center());
}

} // namespace

class OrderSortTest : public OrderTest {
protected:
    void TearDown() override
    {
        SetModalRunner({});
        OrderTest::TearDown();
    }
    // A saved customer order of M001 with one line per part code.
    double musteriSiparisi(const QStringList& kodlar)
    {
        AlSip s = YeniAlSip(ctx, db);
        s.CARI_KODU = S("M001");
        for (const QString& k : kodlar)
            AlSipParcaEkle(ctx, db, s, kart(k).STOK_NO);
        AlSipKaydet(ctx, db, s);
        return s.SIPARIS_NO;
    }
    // The order numbers of a table by their total, `buyukIlk`: the largest first.
    QList<double> toplamaGore(const char* tablo, bool buyukIlk)
    {
        QList<double> l;
        Query q(db, S("SELECT SIPARIS_NO FROM %1 ORDER BY GENEL_TOPLAM %2")
                        .arg(S(tablo), buyukIlk ? S("DESC") : S("ASC")));
        q.exec();
        while (q.next())
            l << q.num(S("SIPARIS_NO"));
        return l;
    }
};

// Both order lists: a click on "Genel Toplam" puts the orders in the order of
// their totals, a second click turns it round; the lines below, the discount
// they are priced with and the order picked are the row's own order, and a
// list read again stands in its own order with no column claimed sorted.
TEST_F(OrderSortTest, TheOrderListsSortByTheirTotalsAndPickTheOrderShown)
{
    // Placed orders of different totals, one of them with a header discount.
    kayitli({S("FILTRE"), S("BALATA")});
    kayitli({S("PASPAS")});
    kayitli({S("BALATA")});
    db.exec(S("UPDATE VERSIPMA SET ISKONTO = 10"));
    // Customer orders of M001.
    musteriSiparisi({S("BALATA")});
    musteriSiparisi({S("FILTRE"), S("BALATA")});
    musteriSiparisi({S("PASPAS")});

    struct Case {
        const char* ad;
        std::function<std::unique_ptr<SiparisListesiFormu>()> ac;
        const char* tablo;
        bool ciftTikla; // pick with a double click on the row, else with "Seç"
    };
    const Case cases[] = {
        {"placed orders picked for a supplier",
         [&] { return std::make_unique<TFormSipVerBak>(ctx, S("D001")); }, "VERSIPMA", false},
        {"customer orders picked for a customer",
         [&] { return std::make_unique<TFormSipAlBak>(ctx, 1, S("M001")); }, "ALSIPMAS", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ad);
        std::unique_ptr<SiparisListesiFormu> f = k.ac();
        if (auto* v = qobject_cast<TFormSipVerBak*>(f.get())) {
            v->CmbBackOrder->setCurrentIndex(0); // every order, waiting or not
            v->listeyiAc();
        }
        f->show();
        ASSERT_EQ(f->GridSiparis->rowCount(), 3);
        EXPECT_TRUE(BaslikSiralar(f->GridSiparis));
        const QList<double> kendiSirasi = nolar(f->GridSiparis);

        for (bool buyukIlk : {false, true}) {
            basligaTikla(f->GridSiparis, "Genel Toplam");
            const QList<double> sira = toplamaGore(k.tablo, buyukIlk);
            EXPECT_EQ(nolar(f->GridSiparis), sira);
            QList<double> gorulen = tutarlar(degerler(f->GridSiparis, "Genel Toplam"));
            QList<double> beklenen = gorulen;
            std::sort(beklenen.begin(), beklenen.end());
            if (buyukIlk)
                std::reverse(beklenen.begin(), beklenen.end());
            EXPECT_EQ(gorulen, beklenen);
            EXPECT_EQ(f->GridSiparis->horizontalHeader()->sortIndicatorSection(),
                      kolonu(f->GridSiparis, S("Genel Toplam")));
        }
        // The row the user clicks, one the sort gave another order: its
        // order's lines show below, it is the order picked.
        int satir = 0;
        while (satir < 3 && nolar(f->GridSiparis).at(satir) == kendiSirasi.at(satir))
            ++satir;
        ASSERT_LT(satir, 3);
        const double gosterilen = nolar(f->GridSiparis).at(satir);
        satiraTikla(f->GridSiparis, satir);
        EXPECT_EQ(f->currentNo(), gosterilen);
        QStringList kodlar;
        Query q(db, S("SELECT STOK_KODU FROM %1 WHERE SIP_NO = :N ORDER BY SIRA_NO")
                        .arg(S(k.tablo) == S("VERSIPMA") ? S("VERSIPDE") : S("ALSIPDET")));
        q.bind(S("N"), gosterilen).exec();
        while (q.next())
            kodlar << q.str(S("STOK_KODU"));
        const char* kodBasligi = S(k.tablo) == S("VERSIPMA") ? "Parça Kod" : "Stok Kodu";
        EXPECT_EQ(degerler(f->GridDetay, kodBasligi), kodlar);
        if (S(k.tablo) == S("VERSIPMA")) {
            // The discounted price is the row's own order's: 10% off its unit price.
            const QList<double> fiyat = tutarlar(degerler(f->GridDetay, "Birim Fiyatı"));
            const QList<double> iskontolu = tutarlar(degerler(f->GridDetay, "İskontolu F."));
            ASSERT_FALSE(fiyat.isEmpty());
            EXPECT_NEAR(iskontolu.at(0), fiyat.at(0) * 0.9, 0.005);
        }
        // The lines below sort too.
        basligaTikla(f->GridDetay, kodBasligi);
        QStringList artan = kodlar;
        std::sort(artan.begin(), artan.end());
        EXPECT_EQ(degerler(f->GridDetay, kodBasligi), artan);

        if (k.ciftTikla)
            SatiraCiftTikla(f->GridSiparis, satir);
        else
            f->BtnSec->click();
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(f->secilen(), gosterilen);

        // Read again, the list stands in its own order and no column claims it.
        f->listeyiAc(gosterilen);
        EXPECT_EQ(f->GridSiparis->horizontalHeader()->sortIndicatorSection(), -1);
        EXPECT_EQ(f->currentNo(), gosterilen);
    }
}

// The customer orders taken into a placed order: the orders the user marked
// stay marked wherever the sort moves them, and they are taken in the list's
// own order.
TEST_F(OrderSortTest, TheCustomerOrdersToTakeKeepTheirMarksThroughASort)
{
    const double bir = musteriSiparisi({S("BALATA")});
    const double iki = musteriSiparisi({S("FILTRE"), S("BALATA")});
    const double uc = musteriSiparisi({S("PASPAS")});
    TFormSipAktarSat f(ctx);
    f.show();
    ASSERT_EQ(nolar(f.Grid, "Sip.No"), (QList<double>{bir, iki, uc}));
    satiraTikla(f.Grid, 0);
    satiraTikla(f.Grid, 2);
    ASSERT_EQ(f.secilenler(), (QList<double>{bir, uc}));

    basligaTikla(f.Grid, "Genel Toplam");
    basligaTikla(f.Grid, "Genel Toplam");
    const QList<double> sira = toplamaGore("ALSIPMAS", true);
    ASSERT_EQ(nolar(f.Grid, "Sip.No"), sira);
    // Each row is marked as its order was.
    for (int r = 0; r < f.Grid->rowCount(); ++r)
        EXPECT_EQ(f.Grid->item(r, 0)->isSelected(), sira.at(r) != iki) << r;
    EXPECT_EQ(f.secilenler(), (QList<double>{bir, uc}));
    // A mark given after the sort goes to the order in that row.
    satiraTikla(f.Grid, int(sira.indexOf(iki)));
    EXPECT_EQ(f.secilenler(), (QList<double>{bir, iki, uc}));
    satiraTikla(f.Grid, int(sira.indexOf(bir)));
    EXPECT_EQ(f.secilenler(), (QList<double>{iki, uc}));
}

// The supplier's orders a delivery answers: sorted, the row the user stands
// on shows its own order's lines, and the quantity typed there is that
// order's; the delivery takes the orders in the order they were added.
TEST_F(OrderSortTest, TheDeliveredQuantityGoesToTheOrderShownAfterASort)
{
    const VerSip a = kayitli({S("FILTRE")});
    const VerSip b = kayitli({S("BALATA")});
    db.exec(S("UPDATE VERSIPDE SET SIP_MIK = 10, BACK_ORDER = 10"));
    TFormSipAktar f(ctx, S("D001"));
    f.show();
    f.siparisEkle(a.SIPARIS_NO);
    f.siparisEkle(b.SIPARIS_NO);
    basligaTikla(f.GridSiparis, "Sipariş No");
    basligaTikla(f.GridSiparis, "Sipariş No");
    ASSERT_EQ(nolar(f.GridSiparis), (QList<double>{b.SIPARIS_NO, a.SIPARIS_NO}));
    struct Case {
        int satir;
        const char* kod;
        const char* miktar;
    };
    const Case cases[] = {{1, "FILTRE", "2"}, {0, "BALATA", "1"}};
    for (const Case& c : cases) {
        satiraTikla(f.GridSiparis, c.satir);
        ASSERT_EQ(degerler(f.GridDetay, "Parça Kod"), QStringList{S(c.kod)}) << c.kod;
        f.GridDetay->item(0, kolonu(f.GridDetay, S("Son Gelen")))->setText(S(c.miktar));
    }
    const QList<SipAktarSatir> alinan = f.aktarilacaklar();
    ASSERT_EQ(alinan.size(), 2);
    EXPECT_EQ(alinan.at(0).STOK_KODU, S("FILTRE"));
    EXPECT_EQ(alinan.at(0).SON_GELEN, 2);
    EXPECT_EQ(alinan.at(1).STOK_KODU, S("BALATA"));
    EXPECT_EQ(alinan.at(1).SON_GELEN, 1);

    // An order added after the sort stands last, and no column claims the order.
    const VerSip c = kayitli({S("PASPAS")});
    f.siparisEkle(c.SIPARIS_NO);
    EXPECT_EQ(nolar(f.GridSiparis), (QList<double>{b.SIPARIS_NO, a.SIPARIS_NO, c.SIPARIS_NO}));
    EXPECT_EQ(f.GridSiparis->horizontalHeader()->sortIndicatorSection(), -1);
}

// The stock list of both order editors: sorted by code from the last, the
// part added (by "Ekle" on the current row and by a double click) is the
// one its row shows; a new search stands in its own order.
TEST_F(OrderSortTest, TheEditorsStockListAddsThePartItsRowShows)
{
    struct Case {
        const char* ad;
        std::function<std::unique_ptr<QWidget>()> ac;
    };
    const Case cases[] = {
        {"placed order", [&] { return std::make_unique<TFormsipver>(ctx, QString(), -1); }},
        {"customer order", [&] { return std::make_unique<TFormSipAl>(ctx, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        std::unique_ptr<QWidget> w = c.ac();
        auto* ver = qobject_cast<TFormsipver*>(w.get());
        auto* al = qobject_cast<TFormSipAl*>(w.get());
        QTableWidget* stok = ver ? ver->GridStok : al->GridStok;
        QTableWidget* satirlar = ver ? ver->GridSatir : al->GridSatir;
        QLineEdit* ara = ver ? ver->EditAra : al->EditAra;
        w->show();
        messages.answer(MsgYes); // every part: the long-list question
        ver ? ver->AraClick() : al->AraClick();
        ASSERT_EQ(degerler(stok, "Stok Kodu"),
                  (QStringList{S("BALATA"), S("FILTRE"), S("PASPAS"), S("YAGFILTRE")}));
        basligaTikla(stok, "Stok Kodu");
        basligaTikla(stok, "Stok Kodu");
        ASSERT_EQ(degerler(stok, "Stok Kodu"),
                  (QStringList{S("YAGFILTRE"), S("PASPAS"), S("FILTRE"), S("BALATA")}));
        satiraTikla(stok, 1);
        ver ? ver->StokEkleClick() : al->StokEkleClick();
        SatiraCiftTikla(stok, 2);
        const int kod = kolonu(satirlar, S(ver ? "Parça Kod" : "Stok Kodu"));
        ASSERT_GE(kod, 0);
        QStringList eklenen;
        for (int r = 0; r < satirlar->rowCount(); ++r)
            eklenen << satirlar->item(r, kod)->text();
        EXPECT_EQ(eklenen, (QStringList{S("PASPAS"), S("FILTRE")}));

        ara->setText(S("FIL"));
        ver ? ver->AraClick() : al->AraClick();
        EXPECT_EQ(stok->horizontalHeader()->sortIndicatorSection(), -1);
        EXPECT_EQ(degerler(stok, "Stok Kodu"), (QStringList{S("FILTRE")}));
    }
}

// A work order's parts check: sorted by code, "Sipariş Detayı" follows the
// row's own part (enabled only where it has an order) and opens that order.
TEST_F(OrderSortTest, TheWorkOrdersPartsCheckOpensTheOrderOfTheRowShown)
{
    // The work order's YAGFILTRE and BALATA are given in full; FILTRE waits for two, ordered below.
    addPart(S("W000001"), 3, S("FILTRE"), 3, 1, 100.0);
    TFormSiparisKontrol k(ctx, S("W000001"));
    SetModalRunner([](QDialog& d) {
        if (auto* f = qobject_cast<TFormsipver*>(&d))
            f->BtnKaydetClick();
        return int(QDialog::Accepted);
    });
    k.BtnHazirlaClick();
    const double siparis = scalar(S("SELECT SIP_NO FROM VERSIPDE WHERE IS_EMRI_NO = 'W000001'")).toDouble();
    ASSERT_GT(siparis, 0);
    k.show();
    const QStringList kendiSirasi{S("YAGFILTRE"), S("BALATA"), S("FILTRE")};
    ASSERT_EQ(degerler(k.Grid, "Parça Kod"), kendiSirasi);
    basligaTikla(k.Grid, "Parça Kod");
    ASSERT_EQ(degerler(k.Grid, "Parça Kod"), (QStringList{S("BALATA"), S("FILTRE"), S("YAGFILTRE")}));
    satiraTikla(k.Grid, 2);
    EXPECT_FALSE(k.BtnDetay->isEnabled());
    satiraTikla(k.Grid, 1);
    EXPECT_TRUE(k.BtnDetay->isEnabled());
    double acilan = 0;
    SetModalRunner([&](QDialog& d) {
        if (auto* f = qobject_cast<TFormsipver*>(&d))
            acilan = f->siparis().SIPARIS_NO;
        return int(QDialog::Rejected);
    });
    k.BtnDetay->click();
    EXPECT_EQ(acilan, siparis);
    // Read again after the order: the parts stand in their own order.
    EXPECT_EQ(degerler(k.Grid, "Parça Kod"), kendiSirasi);
    EXPECT_EQ(k.Grid->horizontalHeader()->sortIndicatorSection(), -1);
}

// The suggestion report: sorted by code from the last, a recommendation typed
// into a row is stored for that row's part.
TEST_F(OrderSortTest, ARecommendationTypedAfterASortIsTheRowsPart)
{
    // Core stocks above the stock held: each part has a recommendation.
    db.exec(S("UPDATE STOK SET KRITIK_SEV = 5"));
    for (const char* kod : {"BALATA", "FILTRE", "PASPAS"})
        stokMiktari(S(kod), S("1"), 1);
    SP_SIPHAZIRLA(ctx, db, TavsiyeDonemiHesapla(gun, 3));
    TFormAylikRapor f(ctx);
    f.show();
    QStringList kodlar = degerler(f.Grid, "Stok Kod");
    ASSERT_GE(kodlar.size(), 2);
    basligaTikla(f.Grid, "Stok Kod");
    basligaTikla(f.Grid, "Stok Kod");
    std::sort(kodlar.begin(), kodlar.end());
    std::reverse(kodlar.begin(), kodlar.end());
    ASSERT_EQ(degerler(f.Grid, "Stok Kod"), kodlar);
    const int tavsiye = kolonu(f.Grid, S("Tavsiye"));
    f.Grid->item(0, tavsiye)->setText(S("7"));
    f.Grid->item(kodlar.size() - 1, tavsiye)->setText(S("2"));
    QHash<QString, double> kayitli;
    for (const TavsiyeSatir& t : TavsiyeListesi(ctx, db, false, false))
        kayitli.insert(t.STOK_KOD, t.TAVSIYE_SIP);
    EXPECT_EQ(kayitli.value(kodlar.first()), 7);
    EXPECT_EQ(kayitli.value(kodlar.last()), 2);
}

} // namespace tornaly::test
