#include "OrderFixture.h"
#include "guard/FormGuard.h"
#include "invoicing/orders/AlSip.h"

#include <functional>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

using CustomerOrderTest = OrderTest;

TEST_F(CustomerOrderTest, LinePricesWithVatInOrOutAndBothDiscounts)
{
    struct Case {
        const char* ad;
        const char* kdvDahil;
        double fiyat, kdv, miktar, satirIsk, baslikIsk;
        double tutar, kalemIsk, iskTut, gerTut, kdvTutar;
    };
    const Case cases[] = {
        {"VAT included", "D", 118, 18, 2, 10, 5, 200, 20, 29, 171, 30.78},
        {"VAT excluded", "H", 100, 18, 2, 10, 5, 200, 20, 29, 171, 30.78},
        {"no discounts", "H", 100, 20, 3, 0, 0, 300, 0, 0, 300, 60},
        {"header discount only", "H", 100, 20, 1, 0, 10, 100, 0, 10, 90, 18},
        {"an unknown VAT letter counts as excluded", "X", 100, 18, 1, 0, 0, 100, 0, 0, 100, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        AlSip s;
        s.SIPARIS_TRH = gun;
        s.ISKONTO = c.baslikIsk;
        AlSipSatir l;
        l.KDV_DAHIL = S(c.kdvDahil);
        l.BRM_FYT = c.fiyat;
        l.KDV = c.kdv;
        l.SIP_MIK = c.miktar;
        l.ISK_ORAN = c.satirIsk;
        s.satirlar = {l};
        AlSipHesapla(ctx, db, s);
        const AlSipSatir& r = s.satirlar.at(0);
        EXPECT_NEAR(r.TUTAR(), c.tutar, 1e-9);
        EXPECT_NEAR(r.KALEM_ISK(), c.kalemIsk, 1e-9);
        EXPECT_NEAR(r.ISK_TUT, c.iskTut, 1e-9);
        EXPECT_NEAR(r.GER_TUT, c.gerTut, 1e-9);
        EXPECT_NEAR(s.toplam().KDV_TUTAR, c.kdvTutar, 1e-9);
        EXPECT_NEAR(s.toplam().GENEL_TOPLAM, c.tutar - c.iskTut + c.kdvTutar, 1e-9);
        EXPECT_TRUE(r.KDV_DAHIL == QLatin1String("D") || r.KDV_DAHIL == QLatin1String("H"));
    }
}

TEST_F(CustomerOrderTest, TheUsersDiscountCapLowersTheCustomersDiscount)
{
    struct Case {
        double sinir, cari, beklenen;
        bool mesaj;
    };
    const Case cases[] = {{15, 25, 15, true}, {30, 25, 25, false}, {0, 25, 25, false}};
    for (const Case& c : cases) {
        ctx.AktifKullanici.max_isk_prc = c.sinir;
        db.exec(S("UPDATE CARI SET IND_YUZ_PAR = :P WHERE CARI_KOD = 'M001'"), {{S("P"), c.cari}});
        QString mesaj;
        EXPECT_EQ(AlSipCariIskontosu(ctx, db, S("M001"), &mesaj), c.beklenen) << c.sinir;
        EXPECT_EQ(!mesaj.isEmpty(), c.mesaj) << c.sinir;
        if (c.mesaj) {
            EXPECT_EQ(mesaj, S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %15 olarak belirlenmiştir."));
        }
    }
}

TEST_F(CustomerOrderTest, ACustomerIsRequiredAndNothingIsWrittenWithoutOne)
{
    AlSip s = YeniAlSip(ctx, db);
    AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
    EXPECT_FALSE(Guard([&] { AlSipKaydet(ctx, db, s); }));
    EXPECT_EQ(messages.texts().last(), S("Lütfen bir cari seçiniz."));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ALSIPMAS")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ALSIPDET")), 0);
}

TEST_F(CustomerOrderTest, SaveWritesHeaderAndLinesWithTotalsOfTheCurrentDiscount)
{
    ctx.AktifKullanici.per_kod = S("P01");
    AlSip s = YeniAlSip(ctx, db);
    EXPECT_EQ(s.PER_KOD, S("P01"));
    EXPECT_EQ(s.STATU, 0);
    s.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
    AlSipParcaEkle(ctx, db, s, kart(S("BALATA")).STOK_NO);
    s.satirlar[0].STOK_KODU = S("filtre"); // codes are compared without regard to case
    EXPECT_EQ(AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO), 0);
    s.satirlar[0].STOK_KODU = S("FILTRE");
    EXPECT_EQ(s.satirlar.size(), 2);
    // The header discount changes after the lines were priced; the save follows it.
    s.ISKONTO = 10;
    AlSipKaydet(ctx, db, s);
    EXPECT_NEAR(scalar(S("SELECT ISK_TUTAR FROM ALSIPMAS")).toDouble(), 30, 1e-9);
    EXPECT_NEAR(scalar(S("SELECT GENEL_TOPLAM FROM ALSIPMAS")).toDouble(), 270 + 90 * 0.2 + 180 * 0.1, 1e-9);
    EXPECT_NEAR(scalar(S("SELECT SUM(GER_TUT) FROM ALSIPDET")).toDouble(), 270, 1e-9);
    EXPECT_EQ(scalar(S("SELECT KDV_DAHIL FROM ALSIPDET WHERE SIRA_NO = 1")).toString(), S("H"));

    // A delivered quantity written by a sale meanwhile survives the editor's save.
    db.exec(S("UPDATE ALSIPDET SET REZERV_MIK = 1 WHERE SIRA_NO = 1"));
    s.satirlar[1].SIP_MIK = 2;
    AlSipKaydet(ctx, db, s);
    EXPECT_EQ(scalar(S("SELECT REZERV_MIK FROM ALSIPDET WHERE SIRA_NO = 1")).toDouble(), 1);
    const auto o = AlSipOku(db, s.SIPARIS_NO);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->satirlar.at(1).SIP_MIK, 2);

    EXPECT_FALSE(Guard([&] { AlSipSil(db, s.SIPARIS_NO); }));
    EXPECT_EQ(messages.texts().last(), S("Teslim edilmiş kalemi olan sipariş silinemez!"));
    db.exec(S("UPDATE ALSIPDET SET REZERV_MIK = 0"));
    AlSipSil(db, s.SIPARIS_NO);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ALSIPDET")), 0);
}

TEST_F(CustomerOrderTest, AQuotesPartsMergeIntoTheOrder)
{
    insert(S("TEKLIF"), {{S("TEKNO"), 5.0}, {S("CARI_KODU"), S("M001")}});
    insert(S("TEKPARCA"), {{S("TEKNO"), 5.0}, {S("STOK_KOD_NO"), S("FILTRE")}, {S("MIKTAR"), 2.0}, {S("BRFYT"), 90.0},
                           {S("KDV"), 20.0}, {S("ISKONTO"), 5.0}});
    insert(S("TEKPARCA"), {{S("TEKNO"), 5.0}, {S("STOK_KOD_NO"), S("KARTSIZ")}, {S("MIKTAR"), 1.0}, {S("BRFYT"), 1.0}});
    AlSip s = YeniAlSip(ctx, db);
    s.SIPARIS_TRH = gun;
    AlSipTekliftenAktar(ctx, db, s, 5);
    ASSERT_EQ(s.satirlar.size(), 1);
    EXPECT_EQ(s.satirlar.at(0).BRM_FYT, 90);
    EXPECT_EQ(s.satirlar.at(0).ISK_ORAN, 5);
    AlSipTekliftenAktar(ctx, db, s, 5);
    EXPECT_EQ(s.satirlar.size(), 1);
    EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 4);
}

TEST_F(CustomerOrderTest, AvailabilityCountsOpenOrdersAgainstStock)
{
    const double stokNo = kart(S("FILTRE")).STOK_NO;
    insert(S("DEPOHRK"), {{S("TIP"), S("A")}, {S("STOK_NO"), stokNo}, {S("DEPO_KODU"), S("1")}, {S("GIRMIK"), 10.0},
                          {S("CIKMIK"), 0.0}});
    AlSip a = YeniAlSip(ctx, db);
    a.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, a, stokNo);
    a.satirlar[0].SIP_MIK = 3;
    AlSipKaydet(ctx, db, a);
    AlSip teslim = YeniAlSip(ctx, db);
    teslim.CARI_KODU = S("M001");
    teslim.STATU = AlSipTeslim;
    AlSipParcaEkle(ctx, db, teslim, stokNo);
    AlSipKaydet(ctx, db, teslim);
    const AlSipStokDurumu d = AlSipStokDurum(db, stokNo);
    EXPECT_EQ(d.rezerv, 3);
    EXPECT_EQ(d.stok, 10);
    EXPECT_EQ(d.satilabilir(), 7);
}

} // namespace tornaly::test
