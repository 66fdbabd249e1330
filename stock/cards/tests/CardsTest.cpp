/*
 * Exercises the stock card services against a test database: numbering and defaults of new cards,
 * save checks, refusal of stale or deleted copies, copying, shelves per warehouse, deletion
 * rights, computed prices, equivalent codes and pictures. Each test uses the db, ctx and messages
 * of the DbTest fixture, builds cards with yeniKart and calls the free functions directly.
 * Validation failures come back as returned message strings compared with the message helpers,
 * while refusals of stale copies and missing rights arrive as thrown IslemReddi. count reads one
 * integer from a query to show what did or did not reach the tables.
 */
#include "stock/StockSchema.h"
#include "guard/IslemReddi.h"
#include "stock/cards/StokKart.h"
#include "stock/ledger/DepoHrk.h"
#include "stock/pictures/StokResim.h"
#include "testsupport/TestSupport.h"

#include <QBuffer>
#include <QImage>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

class StockCardTest : public test::DbTest {
protected:
    // Hooks the stock schema into the fixture's database set-up, so the STOK, STOKMIK and STOKRESM
    // tables used below exist.
    void registerSchema() override { stock::RegisterSchema(); }

    // Takes an unsaved card from YeniStokKarti, which already holds a stock number, and sets only
    // the part number and Turkish name; the default name lets tests that care only about the part
    // number omit it.
    StokKarti yeniKart(const QString& no, const QString& ad = QStringLiteral("Fren Balatası"))
    {
        StokKarti k = YeniStokKarti(db, ctx, bugun);
        k.alan.insert(QStringLiteral("STOK_KOD_NO"), no);
        k.alan.insert(QStringLiteral("STOK_ADI_TR"), ad);
        return k;
    }
    // Returns the first column of the first row as an int; meant for COUNT(*), but also used with
    // a plain SELECT to read a stored value.
    int count(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        q.next();
        return q.value(0).toInt();
    }
    // A fixed day keeps the opening dates and movement times independent of the clock.
    const QDate bugun = QDate(2026, 12, 11);
};

TEST_F(StockCardTest, NewCardDefaultsAndNumbersWithGaps)
{
    const StokKarti a = YeniStokKarti(db, ctx, bugun);
    const StokKarti b = YeniStokKarti(db, ctx, bugun); // a was cancelled: its number stays used
    EXPECT_EQ(b.stokNo(), a.stokNo() + 1);
    EXPECT_EQ(a.alan.value(QStringLiteral("BARK_TIP")).toString(), QStringLiteral("E"));
    EXPECT_EQ(a.alan.value(QStringLiteral("ACILIS_TRH")).toDate(), bugun);
    EXPECT_EQ(a.alan.value(QStringLiteral("MERKEZ")).toInt(), 0);
    EXPECT_EQ(a.alan.value(QStringLiteral("FYT_KUR")).toString(), ctx.YerelPara);
}

TEST_F(StockCardTest, SaveChecksInOrderAndRefusesADuplicatePartNumber)
{
    StokKarti k = yeniKart(QStringLiteral("04465-0K240"));
    ASSERT_EQ(StokKartiKaydet(db, k), QString());
    EXPECT_FALSE(k.yeni);

    struct Case {
        const char* no;
        const char* ad;
        const char* kur;
        QString beklenen;
    };
    // Each row gives part number, name, currency code and expected message. Rows two and three use
    // the unused number 0K241 so only one check fails, and show that blank-only values count as
    // missing.
    const Case cases[] = {
        {" 04465-0K240 ", "Başka", "TL", ParcaNoVarMesaji()}, // found trimmed
        {"04465-0K241", "  ", "TL", StokAdiYokMesaji()},
        {"04465-0K241", "Ad", " ", DovizKoduYokMesaji()},
        {"04465-0K240", "", "", ParcaNoVarMesaji()},          // the part number is checked first
        {"   ", "", "", QStringLiteral("Parça No Bilgisini Vermeden Kayıt Saklanamaz.")}, // no part number: first too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        StokKarti d = yeniKart(QString::fromUtf8(c.no), QString::fromUtf8(c.ad));
        d.alan.insert(QStringLiteral("FYT_KUR"), QString::fromUtf8(c.kur));
        EXPECT_EQ(StokKartiKaydet(db, d), c.beklenen);
    }
    // None of the five refused saves wrote a row; only k is stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOK")), 1);

    // An existing card is never checked again and keeps its part number.
    StokKarti e = StokKartiOku(db, k.stokNo());
    e.alan.insert(QStringLiteral("STOK_KOD_NO"), QStringLiteral("DEĞİŞMEZ"));
    e.alan.insert(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Ön Fren Balatası"));
    // The save succeeds, yet the changed STOK_KOD_NO is not written, as the next lines read back.
    EXPECT_EQ(StokKartiKaydet(db, e), QString());
    const StokKarti okunan = StokKartiOku(db, k.stokNo());
    EXPECT_EQ(okunan.parcaNo(), QStringLiteral("04465-0K240"));
    EXPECT_EQ(okunan.alan.value(QStringLiteral("STOK_ADI_TR")).toString(), QStringLiteral("Ön Fren Balatası"));
}

// Two workstations open one card: the older copy is refused, and so is a
// copy of a card deleted since it was opened.
TEST_F(StockCardTest, AnOlderCopyOrACopyOfADeletedCardIsRefused)
{
    StokKarti k = yeniKart(QStringLiteral("04465-0K240"));
    ASSERT_EQ(StokKartiKaydet(db, k), QString());
    StokKarti a = StokKartiOku(db, k.stokNo());
    StokKarti b = StokKartiOku(db, k.stokNo());
    b.alan.insert(QStringLiteral("STOK_ADI_TR"), QStringLiteral("İkinci"));
    // b saves first, so a now holds what the table held before b's change.
    ASSERT_EQ(StokKartiKaydet(db, b), QString());
    a.alan.insert(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Birinci"));
    // A stale copy is refused by exception, not by a returned message as the field checks are.
    try {
        StokKartiKaydet(db, a);
        FAIL() << "an older copy was saved";
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), KayitEskiKopyaMesaji());
    }
    EXPECT_EQ(StokKartiOku(db, k.stokNo()).alan.value(QStringLiteral("STOK_ADI_TR")).toString(), QStringLiteral("İkinci"));
    // The window that saved goes on from its own save.
    b.alan.insert(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Üçüncü"));
    EXPECT_EQ(StokKartiKaydet(db, b), QString());

    // Read after b's last save, so the only thing this copy misses is the coming deletion.
    const StokKarti silinen = StokKartiOku(db, k.stokNo());
    // The delete needs the "Y" stock right; the delete test below shows other letters refused.
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    ASSERT_EQ(StokKartiSil(ctx, db, k.stokNo()), QString());
    StokKarti kopya = silinen;
    try {
        StokKartiKaydet(db, kopya);
        FAIL() << "a deleted card was saved again";
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), KayitSilinmisMesaji());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOK")), 0);
}

TEST_F(StockCardTest, CopyRuleAndCentralCards)
{
    StokKarti k = yeniKart(QStringLiteral("90915-YZZD4"), QStringLiteral("Yağ Filtresi"));
    k.alan.insert(QStringLiteral("MERKEZ"), 1);
    k.alan.insert(QStringLiteral("ALTGRUP_NO"), QStringLiteral("F1"));
    k.alan.insert(QStringLiteral("MARKAKOD"), QStringLiteral("TOYOTA"));
    k.alan.insert(QStringLiteral("SAT_FYT_TL"), 120.5);
    k.alan.insert(QStringLiteral("BARKOD"), QStringLiteral("8690000000001"));
    ASSERT_EQ(StokKartiKaydet(db, k), QString());

    // The copy appends "*" to the part number, resets MERKEZ to 0, takes the given opening date,
    // keeps prices and barcode, drops subgroup and brand, and gets a new stock number.
    StokKarti kopya = StokKartiKopyala(db, ctx, StokKartiOku(db, k.stokNo()), QDate(2027, 1, 2));
    EXPECT_EQ(kopya.parcaNo(), QStringLiteral("90915-YZZD4*"));
    EXPECT_EQ(kopya.alan.value(QStringLiteral("MERKEZ")).toInt(), 0);
    EXPECT_EQ(kopya.alan.value(QStringLiteral("ACILIS_TRH")).toDate(), QDate(2027, 1, 2));
    EXPECT_DOUBLE_EQ(kopya.alan.value(QStringLiteral("SAT_FYT_TL")).toDouble(), 120.5);
    EXPECT_EQ(kopya.alan.value(QStringLiteral("BARKOD")).toString(), QStringLiteral("8690000000001"));
    EXPECT_FALSE(kopya.alan.contains(QStringLiteral("ALTGRUP_NO")));
    EXPECT_FALSE(kopya.alan.contains(QStringLiteral("MARKAKOD")));
    EXPECT_NE(kopya.stokNo(), k.stokNo());
    EXPECT_EQ(StokKartiKaydet(db, kopya), QString()); // the first copy passes the check
    // True because the original card k carries the same barcode; the copy is excluded by its own
    // stock number.
    EXPECT_TRUE(BarkodBaskaKartta(db, QStringLiteral("8690000000001"), kopya.stokNo()));
    EXPECT_FALSE(BarkodBaskaKartta(db, QStringLiteral("8690000000002"), kopya.stokNo()));
}

TEST_F(StockCardTest, ShelvesOnlyWhereThePartHasAQuantityRow)
{
    StokKarti k = yeniKart(QStringLiteral("P1"));
    ASSERT_EQ(StokKartiKaydet(db, k), QString());
    // Writes 5 units at 10.0 TL and 0.3 USD a unit into warehouse "1" only, so warehouse "2" has
    // no quantity row for the part.
    DepoHrkYaz(db, DepoHrkBelge::Belge(1, u'D'),
               {DepoHrkHareket(u'D', 1, StokFisiCariKod(), k.stokNo(), QStringLiteral("1"),
                               QDateTime(bugun, QTime(9, 0)), 5, 10.0, 0.3)});
    k.raflar.insert(QStringLiteral("1"), QStringLiteral("A-01"));
    k.raflar.insert(QStringLiteral("2"), QStringLiteral("B-02"));
    // A shelf for a warehouse without the part's quantity row is refused,
    // naming the warehouse, and nothing of the save is written.
    EXPECT_EQ(StokKartiKaydet(db, k), RafYeriYokMesaji(QStringLiteral("2")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOKMIK WHERE RAF_YERI IS NOT NULL")), 0);
    // An empty shelf for warehouse 2 needs no quantity row, so this save passes.
    k.raflar.insert(QStringLiteral("2"), QString()); // an emptied shelf is no shelf lost
    ASSERT_EQ(StokKartiKaydet(db, k), QString());
    const auto satirlar = StokDepoSatirlari(db, k.stokNo());
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_EQ(satirlar[0].RAF_YERI, QStringLiteral("A-01"));
    EXPECT_DOUBLE_EQ(satirlar[0].MIK, 5);
    EXPECT_TRUE(satirlar[1].RAF_YERI.isEmpty());
    // The listing shows warehouse 2 with an empty shelf, but only warehouse 1 has a STOKMIK row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOKMIK")), 1);

    // The opening figures come from the movement: quantity 5, TL amount 5 × 10.0 = 50, unit USD
    // 0.3.
    const DonemBasi d = DonemBasiBul(db, k.stokNo());
    EXPECT_DOUBLE_EQ(d.miktar, 5);
    EXPECT_DOUBLE_EQ(d.tutarTL, 50);
    EXPECT_DOUBLE_EQ(d.birimUSD, 0.3);
}

TEST_F(StockCardTest, ACardWithMovementsIsNeverDeleted)
{
    StokKarti a = yeniKart(QStringLiteral("A1")), b = yeniKart(QStringLiteral("B1"));
    ASSERT_EQ(StokKartiKaydet(db, a), QString());
    ASSERT_EQ(StokKartiKaydet(db, b), QString());
    // One movement on a alone makes a undeletable, while b stays free of movements.
    DepoHrkYaz(db, DepoHrkBelge::Belge(3, u'S'),
               {DepoHrkHareket(u'S', 1, {}, a.stokNo(), QStringLiteral("1"), QDateTime(bugun, QTime()), 0, 0.0)});
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    EXPECT_EQ(StokKartiSil(ctx, db, a.stokNo()), HareketliStokMesaji());
    // Only the delete right deletes, whatever window calls the service.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.stok, {"H", "O", "N", "D", ""},
                                     [&] { StokKartiSil(ctx, db, b.stokNo()); });
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    EXPECT_EQ(StokKartiSil(ctx, db, b.stokNo()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOK")), 1);
}

TEST_F(StockCardTest, ComputedPricesAndVatRemoval)
{
    QVariantMap k = {{QStringLiteral("SAT_FYT_TL"), 100.0}, {QStringLiteral("SAT_FYT_USD"), 3.0},
                     {QStringLiteral("SAT_FYT_DOVIZ"), 118.0}, {QStringLiteral("KDV"), 18},
                     {QStringLiteral("SONALIS_FYT_TL"), 70.0}, {QStringLiteral("FYT_TRH"), QDateTime(bugun, QTime())}};
    ctx.AcilIskonto = 10;
    ctx.StokIskonto = 25;
    // With SAT_FYT_TL 100: 10% urgent discount gives 90, 25% stock discount gives 75. With VAT 18:
    // 100 × 1.18 = 118, and the USD price 3 × 1.18 = 3.54.
    StokHesapliFiyatlar f = StokHesapliFiyatlariBul(db, ctx, k);
    EXPECT_DOUBLE_EQ(f.ISKLI1, 90);
    EXPECT_DOUBLE_EQ(f.ISKLI2, 75);
    EXPECT_DOUBLE_EQ(f.SATIS_KDVLI, 118);
    EXPECT_DOUBLE_EQ(f.SAT_KDVLI_USD, 3.54);
    EXPECT_DOUBLE_EQ(f.SONALISFYT_USD, 70); // no USD rate for the price date: rate 1
    k.insert(QStringLiteral("KDV"), 0);
    EXPECT_DOUBLE_EQ(StokHesapliFiyatlariBul(db, ctx, k).SATIS_KDVLI, 100);

    k.insert(QStringLiteral("KDV"), 18);
    // SAT_FYT_DOVIZ 118 / 1.18 = 100; the function does not remember it already ran.
    KdvHaricFiyatHesapla(k);
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("SAT_FYT_DOVIZ")).toDouble(), 100);
    KdvHaricFiyatHesapla(k); // each press divides again
    EXPECT_NEAR(k.value(QStringLiteral("SAT_FYT_DOVIZ")).toDouble(), 100 / 1.18, 1e-9);

    k.insert(QStringLiteral("FYT_KUR"), ctx.YerelPara);
    // With the price currency set to the local one, SAT_FYT_TL takes the currency price, here 100
    // / 1.18.
    YerelSatisFiyatiniEsitle(k, ctx);
    EXPECT_NEAR(k.value(QStringLiteral("SAT_FYT_TL")).toDouble(), 100 / 1.18, 1e-9);
}

TEST_F(StockCardTest, EquivalentCodesNeedAPartNumber)
{
    // No part number, nothing written.
    EXPECT_FALSE(MuadilKoduYaz(db, QString(), QStringLiteral("X")));
    EXPECT_TRUE(MuadilKoduYaz(db, QStringLiteral("P1"), QStringLiteral("E1")));
    // The third argument is the old code, so E1 is replaced by E2 and only E2 is listed.
    EXPECT_TRUE(MuadilKoduYaz(db, QStringLiteral("P1"), QStringLiteral("E2"), QStringLiteral("E1")));
    EXPECT_EQ(MuadilKodlar(db, QStringLiteral("P1")), QStringList{QStringLiteral("E2")});
}

// An 8 × 6 red image encoded as PNG in memory; each call yields the same bytes, so a stored
// picture can be compared with a fresh call.
QByteArray pngBytes()
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

TEST_F(StockCardTest, PicturesRefuseNonImagesAndNumberFromOne)
{
    QString hata;
    // Bytes that are not an image return -1, fill hata and write no row.
    EXPECT_EQ(ResimEkle(db, QStringLiteral("Metin"), QByteArrayLiteral("not a picture"), &hata), -1);
    EXPECT_EQ(hata, DosyaHatasiMesaji());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOKRESM")), 0);
    EXPECT_EQ(ResimEkle(db, QStringLiteral("Ön Takım"), pngBytes()), 1);
    EXPECT_EQ(ResimEkle(db, QStringLiteral("Arka Takım"), pngBytes()), 2);
    // A replacement that is not an image is refused and picture 1 keeps its PNG bytes.
    EXPECT_FALSE(ResimDegistir(db, 1, QByteArrayLiteral("\x00\x01"), &hata));
    EXPECT_EQ(ResimOku(db, 1), pngBytes());
    // The last number freed by a delete is not given again; a card keeps the
    // number of a picture deleted under it.
    ResimSil(db, 2);
    EXPECT_EQ(ResimEkle(db, QStringLiteral("Yeni"), pngBytes()), 3);
    // A card inserted directly, pointing at picture 1, to show what a picture delete leaves
    // behind.
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, PAY, KDV, RESIM_NO) VALUES (9001, 'RESIMLI', 'P', 18, 1)"));
    ResimSil(db, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOKRESM WHERE RESIM_NO = 1")), 0);
    // count returns the RESIM_NO value itself, still 1 after the picture row is gone.
    EXPECT_EQ(count(QStringLiteral("SELECT RESIM_NO FROM STOK WHERE STOK_NO = 9001")), 1);

    // a click on a stretched picture is kept in picture pixels and drawn back in place
    const QPoint p = ResimNoktasi({100, 50}, {200, 100}, {800, 600}, true);
    // A 200 × 100 frame stretched over an 800 × 600 picture scales by 4 across and 6 down: (100 ×
    // 4, 50 × 6) = (400, 300); CerceveNoktasi divides back.
    EXPECT_EQ(p, QPoint(400, 300));
    EXPECT_EQ(CerceveNoktasi(p, {200, 100}, {800, 600}, true), QPoint(100, 50));
    // Unstretched, frame and picture pixels coincide and the point is unchanged.
    EXPECT_EQ(ResimNoktasi({100, 50}, {200, 100}, {800, 600}, false), QPoint(100, 50));
}

} // namespace
