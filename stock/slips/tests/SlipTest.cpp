/*
 * Tests the stock slip functions against a test database: the DEPOHRK ledger rows each slip type
 * writes, re-save and approval replacing them, and refusals of stale or deleted copies. They also
 * cover rights and input checks, opening-month rows, price sources, Excel import, the shared
 * number counter, and the counter-code key and dialog. The fixture seeds three parts and warehouse
 * 3 and writes a counter-code secret setting, which TearDown clears. Helpers build slips, count
 * rows, format ledger rows and check STOKMIK. Refusals are checked as Guard returning false, with
 * the refusal text last in messages.
 */
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "connection/DialogRunner.h"
#include "services/MuhasebeEntegre.h"
#include "settings/Settings.h"
#include "sql/SqlHelpers.h"
#include "stock/StockSchema.h"
#include "stock/ledger/StokMik.h"
#include "stock/slips/StkFisKK.h"
#include "stock/slips/StokFisi.h"
#include "testsupport/DugmeMetinleri.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

using tornaly::text::S;

class StockSlipTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // Parts 1 to 3 get codes P-1 to P-3, VAT 20, purchase price 10 and sale price 200.
        for (int i = 1; i <= 3; ++i)
            db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, FYT_KUR, ALIS_FYT_TL, SAT_FYT_TL) "
                      "VALUES (:N, :K, 'Parça', 'P', 20, 'TL', 10, 200)"),
                    {{S("N"), i}, {S("K"), S("P-%1").arg(i)}});
        db.exec(S("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yan Depo')"));
        ctx.CalismaYiliNo = 2026;
        ctx.AktifKullanici.per_kod = S("P01");
        ctx.AktifKullanici.diger06 = S("Y");
        // Writes the secret before every test. CounterCodesNeedTheDistributorsSecret rewrites it
        // per case.
        karsiKodSirri(S("deneme-sirri"));
    }
    void TearDown() override
    {
        // Clears the secret setting so it does not carry into later tests.
        karsiKodSirri({});
        DbTest::TearDown();
    }
    static void karsiKodSirri(const QString& sir)
    {
        WriteSetting(S("Kalvesa"), S("Distributor"), S("KarsiKodSirri"), sir);
    }

    // Builds an unsaved slip dated 14 March 2026 with description "Deneme". Each pair is (part
    // number, quantity). Every line's price is overwritten to 5, so the default line of 2 units of
    // part 1 comes to 10 before tax.
    StokFisi fis(QChar tip, const QString& cik, const QString& gir, QList<std::pair<double, double>> satirlar = {{1, 2}})
    {
        StokFisi f = YeniStokFisi(ctx, db, tip);
        f.TARIH = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
        f.ACIKLAMA1 = S("Deneme");
        f.CIKDEPO = cik;
        f.GIRDEPO = gir;
        for (const auto& [stok, miktar] : satirlar) {
            const int i = StokFisineEkle(ctx, f, *StokKartiOzeti(db, stok), {miktar, std::nullopt, true});
            f.satirlar[i].FIYAT = 5;
        }
        return f;
    }
    // Returns the first column of the first row as an int, or -1 when the query yields no row.
    int say(const QString& sql, const QVariantMap& b = {})
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The slip's ledger rows as "warehouse:in/out:line" in line order.
    QStringList hareketler(double hrkno)
    {
        Query q(db, S("SELECT DEPO_KODU, GIRMIK, CIKMIK, SIRANO FROM DEPOHRK WHERE SATISNO = :H ORDER BY SIRANO"));
        q.bind(S("H"), hrkno).exec();
        QStringList out;
        // Warehouse codes are trimmed so padding in DEPO_KODU cannot break the string comparisons.
        while (q.next())
            out << S("%1:%2/%3:%4").arg(q.str(S("DEPO_KODU")).trimmed()).arg(q.num(S("GIRMIK"))).arg(q.num(S("CIKMIK")))
                       .arg(q.integer(S("SIRANO")));
        return out;
    }
    // Expects StokMikFarklari at tolerance 1e-9 to report nothing. On failure the message names
    // the first reported part and warehouse.
    void stokMikDogru()
    {
        const auto f = StokMikFarklari(db, 1e-9);
        EXPECT_TRUE(f.isEmpty()) << "part " << f.value(0).STOK_NO << " in " << f.value(0).DEPO_KOD.toStdString();
    }
};

TEST_F(StockSlipTest, EachTypeWritesItsLedgerRows)
{
    struct Case {
        char tip;
        const char* cik;
        const char* gir;
        bool onay;
        QStringList rows;
    };
    // An approved transfer (O) writes an out row in warehouse 1 and an in row in warehouse 3,
    // while an unapproved one writes none. The other types write a single row for the default 2
    // units: F, R, U and Z on the out side, L, T and D on the in side.
    const QList<Case> cases{
        {'O', "1", "3", true, {S("1:0/2:1"), S("3:2/0:100001")}},
        {'O', "1", "3", false, {}}, // waits for approval
        {'F', "3", "", false, {S("3:0/2:1")}},
        {'R', "1", "", false, {S("1:0/2:1")}},
        {'U', "1", "", false, {S("1:0/2:1")}},
        {'Z', "3", "", false, {S("3:0/2:1")}},
        {'L', "", "3", false, {S("3:2/0:1")}},
        {'T', "", "1", false, {S("1:2/0:1")}},
        {'D', "", "3", false, {S("3:2/0:1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        StokFisi f = fis(QLatin1Char(c.tip), S(c.cik), S(c.gir));
        f.ONAY = c.onay;
        StokFisiKaydet(ctx, db, f);
        EXPECT_EQ(hareketler(f.HRKNO), c.rows);
        // Whatever the type or approval, there is one line row and the header totals 2 × 5 = 10
        // gross, 20% VAT = 2 and net 12.
        EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTKAYR WHERE HRKNO = :H"), {{S("H"), f.HRKNO}}), 1);
        Query q(db, S("SELECT BRUTTUT, KDVTUT, NETTUT, PERSON_KOD FROM FISTK WHERE HRKNO = :H"));
        q.bind(S("H"), f.HRKNO).exec();
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.num(S("BRUTTUT")), 10);
        EXPECT_DOUBLE_EQ(q.num(S("KDVTUT")), 2);
        EXPECT_DOUBLE_EQ(q.num(S("NETTUT")), 12);
        // The header's PERSON_KOD comes from the active user's per_kod.
        EXPECT_EQ(q.str(S("PERSON_KOD")), S("P01"));
    }
    stokMikDogru();
}

TEST_F(StockSlipTest, ResaveDeleteApproveAndUnapprove)
{
    StokFisi f = fis(u'O', S("1"), S("3"), {{1, 2}, {2, 3}});
    StokFisiKaydet(ctx, db, f);
    // Saved without approval, the two-line transfer writes no movements.
    EXPECT_TRUE(hareketler(f.HRKNO).isEmpty());

    f.ONAY = true;
    StokFisiKaydet(ctx, db, f);
    // After approval, each of the two lines gets an out and an in row, and part 2 has 3 units in
    // warehouse 3.
    EXPECT_EQ(hareketler(f.HRKNO).size(), 4);
    EXPECT_DOUBLE_EQ(StokMikMiktari(db, 2, S("3")), 3);

    // Re-saved with one line less: the set is replaced, not added to.
    StokFisi okunan = *StokFisiOku(db, f.HRKNO);
    EXPECT_TRUE(okunan.ONAY);
    okunan.satirlar.removeLast();
    StokFisiKaydet(ctx, db, okunan);
    EXPECT_EQ(hareketler(f.HRKNO), (QStringList{S("1:0/2:1"), S("3:2/0:100001")}));
    EXPECT_DOUBLE_EQ(StokMikMiktari(db, 2, S("3")), 0);

    // Taking the approval back removes the movements.
    okunan.ONAY = false;
    StokFisiKaydet(ctx, db, okunan);
    EXPECT_TRUE(hareketler(f.HRKNO).isEmpty());
    // Withdrawing approval empties the ledger, so part 1 no longer shows its 2 units in warehouse
    // 3.
    EXPECT_DOUBLE_EQ(StokMikMiktari(db, 1, S("3")), 0);

    okunan.ONAY = true;
    StokFisiKaydet(ctx, db, okunan);
    // Deleting the approved slip removes its header, lines and movements together.
    StokFisiSil(ctx, db, f.HRKNO);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK")), 0);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTKAYR")), 0);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 0);
    stokMikDogru();
}

// Two workstations open one slip; the second save, made from the older copy,
// is refused and the first one's quantities stay in the slip and the ledger.
TEST_F(StockSlipTest, AnOlderCopyOrACopyOfADeletedSlipIsRefused)
{
    StokFisi f = fis(u'F', S("1"), {}, {{1, 2}});
    StokFisiKaydet(ctx, db, f);
    // Both copies are read from the same saved state. Because b saves first, a becomes the older
    // copy.
    StokFisi a = *StokFisiOku(db, f.HRKNO);
    StokFisi b = *StokFisiOku(db, f.HRKNO);
    b.satirlar[0].MIKTAR = 7;
    StokFisiKaydet(ctx, db, b);
    a.satirlar[0].MIKTAR = 2;
    // The refused save from a leaves b's quantity 7 in both the line row and the ledger.
    EXPECT_FALSE(Guard([&] { StokFisiKaydet(ctx, db, a); }));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_EQ(say(S("SELECT MIKTAR FROM FISTKAYR WHERE HRKNO = :H"), {{S("H"), f.HRKNO}}), 7);
    EXPECT_EQ(hareketler(f.HRKNO), QStringList{S("1:0/7:1")});
    // The window that saved goes on from its own save.
    b.satirlar[0].MIKTAR = 5;
    // b's own save kept it current, so a second save from it passes and replaces the movement.
    EXPECT_TRUE(Guard([&] { StokFisiKaydet(ctx, db, b); }));
    EXPECT_EQ(hareketler(f.HRKNO), QStringList{S("1:0/5:1")});

    // This copy is read before the delete. Saving it afterwards is refused and does not bring the
    // slip back.
    StokFisi silinen = *StokFisiOku(db, f.HRKNO);
    StokFisiSil(ctx, db, f.HRKNO);
    EXPECT_FALSE(Guard([&] { StokFisiKaydet(ctx, db, silinen); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 0);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK")), 0);
    stokMikDogru();
}

// The delete refuses a user without the slips right itself, whatever window
// calls it: only "Y" deletes.
TEST_F(StockSlipTest, DeleteRefusesAUserWithoutTheSlipsRight)
{
    StokFisi f = fis(u'O', S("1"), S("3"), {{1, 2}});
    f.ONAY = true;
    StokFisiKaydet(ctx, db, f);
    // The delete is tried with diger06 set to H, O, N, D and empty, and each try is expected to be
    // refused.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger06, {"H", "O", "N", "D", ""},
                                     [&] { StokFisiSil(ctx, db, f.HRKNO); });
    // Set back to "Y" before the delete that must succeed.
    ctx.AktifKullanici.diger06 = S("Y");
    StokFisiSil(ctx, db, f.HRKNO);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 0);
    stokMikDogru();
}

TEST_F(StockSlipTest, OpeningMonthFollowsEveryOpeningSlip)
{
    // Counts the opening rows in STKAYMAL for December 2025, the month before the slips' March
    // 2026 date, in the given warehouse.
    auto acilis = [&](const char* depo) {
        return say(S("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2025 AND AY = 12 AND DEPO_KODU = :D"), {{S("D"), S(depo)}});
    };
    StokFisi a = fis(u'D', {}, S("1"), {{1, 4}});
    StokFisiKaydet(ctx, db, a);
    StokFisi b = fis(u'D', {}, S("1"), {{2, 6}});
    StokFisiKaydet(ctx, db, b);
    StokFisiKaydet(ctx, db, b); // saved twice: still one row per part
    // Two parts on two opening slips give two rows, even though b was saved twice.
    EXPECT_EQ(acilis("1"), 2);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2025 AND AY = 12 AND (TIP IS NULL OR TIP <> 'D')")), 0)
        << "rows made from the opening are of kind D";

    // Moving b to warehouse 3 keeps a's row in warehouse 1.
    StokFisi tasinan = *StokFisiOku(db, b.HRKNO);
    tasinan.GIRDEPO = S("3");
    // Moving b's entry warehouse moves its opening row, which takes the line's quantity 6 and
    // price 5 as cost.
    StokFisiKaydet(ctx, db, tasinan);
    EXPECT_EQ(acilis("1"), 1);
    EXPECT_EQ(acilis("3"), 1);
    Query m(db, S("SELECT MIKTAR, MALIYET FROM STKAYMAL WHERE DEPO_KODU = '3'"));
    m.exec();
    ASSERT_TRUE(m.next());
    EXPECT_DOUBLE_EQ(m.num(S("MIKTAR")), 6);
    EXPECT_DOUBLE_EQ(m.num(S("MALIYET")), 5);
    // Ends this read before the delete that follows.
    m.finish();

    // Deleting b keeps a's opening in warehouse 1; adding another slip there adds a row.
    StokFisiSil(ctx, db, b.HRKNO);
    EXPECT_EQ(acilis("3"), 0);
    EXPECT_EQ(acilis("1"), 1);
}

TEST_F(StockSlipTest, BadInputIsRefusedAndWritesNothing)
{
    // A lock date of 31 January 2026 refuses a slip dated 10:00 that day but not the default 14
    // March. Making part 1 batch-tracked lets batch L7, which has no stock, fail.
    ctx.KilitTarihi = QDate(2026, 1, 31);
    db.exec(S("UPDATE STOK SET SERITAKIP = 'E' WHERE STOK_NO = 1"));
    struct Case {
        const char* ad;
        std::function<void(StokFisi&)> boz;
        const char* mesaj;
    };
    const QList<Case> cases{
        {"equal warehouses", [](StokFisi& f) { f.GIRDEPO = f.CIKDEPO; },
         "Lütfen Stokların Çıktığı/Girdiği Depoları Aynı Seçmeyin ve Boş Bırakmayın"},
        {"missing warehouse", [](StokFisi& f) { f.GIRDEPO.clear(); },
         "Lütfen Stokların Çıktığı/Girdiği Depoları Aynı Seçmeyin ve Boş Bırakmayın"},
        {"no in-warehouse", [](StokFisi& f) { f.TIP = u'L'; f.GIRDEPO.clear(); }, "Lütfen Stokların Giriş Deposunu Seçiniz"},
        {"no out-warehouse", [](StokFisi& f) { f.TIP = u'F'; f.CIKDEPO.clear(); }, "Lütfen Stokların Çıkış Deposunu Seçiniz"},
        {"no lines", [](StokFisi& f) { f.satirlar.clear(); }, "Boş Fiş Saklanmaz."},
        {"locked date", [](StokFisi& f) { f.TARIH = QDateTime(QDate(2026, 1, 31), QTime(10, 0)); },
         "İlgili tarih için işlem yapılamaz!"},
        {"batch short", [](StokFisi& f) { f.TIP = u'F'; f.satirlar[0].SERINO = S("L7"); },
         "Hata:Parti/Seri yetersiz/tanımsız stok \r\n L7 parti/seri nolu ürün stokta yeterli değil! \r\n"},
        {"no description", [](StokFisi& f) { f.ACIKLAMA1.clear(); }, "Hata:Açıklama alanı boş bırakılamaz."},
        {"negative quantity", [](StokFisi& f) { f.satirlar[0].MIKTAR = -1; },
         "1. satırın (P-1) Miktarı sıfırdan büyük olmalıdır !"},
        {"zero quantity", [](StokFisi& f) { f.satirlar[0].MIKTAR = 0; },
         "1. satırın (P-1) Miktarı sıfırdan büyük olmalıdır !"},
    };
    for (const Case& c : cases) {
        StokFisi f = fis(u'O', S("1"), S("3"));
        f.ONAY = true;
        c.boz(f);
        EXPECT_FALSE(Guard([&] { StokFisiKaydet(ctx, db, f); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
        EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 0) << c.ad;
        EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTKAYR")), 0) << c.ad;
        EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK")), 0) << c.ad;
        // A refused save must leave every slip table empty and every STOKMIK quantity at zero.
        EXPECT_EQ(say(S("SELECT COUNT(*) FROM STOKMIK WHERE MIKTAR <> 0")), 0) << c.ad;
    }
}

TEST_F(StockSlipTest, BatchInStockPassesAndDeleteRefusals)
{
    db.exec(S("UPDATE STOK SET SERITAKIP = 'E' WHERE STOK_NO = 1"));
    StokFisi giris = fis(u'L', {}, S("1"), {{1, 5}});
    giris.satirlar[0].SERINO = S("L7");
    StokFisiKaydet(ctx, db, giris);
    StokFisi fire = fis(u'F', S("1"), {}, {{1, 5}});
    fire.satirlar[0].SERINO = S("L7");
    // Five units of batch L7 entered into warehouse 1 let a waste slip of the same five pass the
    // batch check.
    EXPECT_TRUE(Guard([&] { StokFisiKaydet(ctx, db, fire); })) << messages.lastText().toStdString();

    // With a FIS_NO set, the delete is refused with the accounting-slip message.
    db.exec(S("UPDATE FISTK SET FIS_NO = 77 WHERE HRKNO = :H"), {{S("H"), fire.HRKNO}});
    EXPECT_FALSE(Guard([&] { StokFisiSil(ctx, db, fire.HRKNO); }));
    EXPECT_EQ(messages.lastText(), S("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."));
    // A lock date at the end of 2026 covers the entry slip's date, so its delete is refused too
    // and both slips and movements stay.
    ctx.KilitTarihi = QDate(2026, 12, 31);
    EXPECT_FALSE(Guard([&] { StokFisiSil(ctx, db, giris.HRKNO); }));
    EXPECT_EQ(messages.lastText(), S("İlgili tarih için işlem yapılamaz!"));
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 2);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK")), 2);
}

TEST_F(StockSlipTest, PricesAndImportRows)
{
    StokFisi f = fis(u'F', S("1"), {}, {{1, 1}, {2, 1}});
    // A manually picked part already on the slip keeps one line; an import adds.
    EXPECT_EQ(StokFisineEkle(ctx, f, *StokKartiOzeti(db, 1)), 0);
    EXPECT_DOUBLE_EQ(f.satirlar[0].MIKTAR, 1);
    // With these options the 2 units are added to the line, giving 3, and the price becomes 7.5.
    StokFisineEkle(ctx, f, *StokKartiOzeti(db, 1), {2, 7.5, true});
    EXPECT_DOUBLE_EQ(f.satirlar[0].MIKTAR, 3);
    EXPECT_DOUBLE_EQ(f.satirlar[0].FIYAT, 7.5);

    struct Case {
        FiyatKaynagi kaynak;
        double fiyat;
    };
    // A 10% stock discount takes the purchase price from 10 to 9 but leaves the sale price at 200.
    // The monthly cost source reads February 2026, the month before the slip date, giving 8.5. The
    // purchase average is 0 here.
    ctx.StokIskonto = 10;
    db.exec(S("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, DEPO_KODU, MALIYET) VALUES (2026, 2, 1, '1', 8.5)"));
    for (const Case& c : {Case{FiyatKaynagi::SatisFiyati, 200}, Case{FiyatKaynagi::AlisFiyati, 9},
                          Case{FiyatKaynagi::AylikMaliyetAnalizi, 8.5}, Case{FiyatKaynagi::AlislarinOrtalamasi, 0}}) {
        StokFisiFiyatlariniGuncelle(ctx, db, f, c.kaynak);
        EXPECT_DOUBLE_EQ(f.satirlar[0].FIYAT, c.fiyat);
    }

    // A January slip reads December of the year before.
    f.TARIH = QDateTime(QDate(2026, 1, 10), QTime());
    db.exec(S("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, DEPO_KODU, MALIYET) VALUES (2025, 12, 1, '1', 6)"));
    StokFisiFiyatlariniGuncelle(ctx, db, f, FiyatKaynagi::AylikMaliyetAnalizi);
    // January 2026 reads December 2025's cost of 6.
    EXPECT_DOUBLE_EQ(f.satirlar[0].FIYAT, 6);

    // P-1 is read as is. YOK is an unknown part and gives the first error. P-2's quantity "x" is
    // the second error. P-3's negative quantity and cost are accepted but read as 0.
    const FisAktarimi a = StokFisiExcelOku(db, {{S("P-1"), 2, 3}, {S("YOK"), 1, 1}, {S("P-2"), S("x"), 1}, {S("P-3"), -4, -2}});
    ASSERT_EQ(a.dogru.size(), 2);
    EXPECT_DOUBLE_EQ(a.dogru[1].miktar, 0);
    EXPECT_DOUBLE_EQ(a.dogru[1].maliyet, 0);
    ASSERT_EQ(a.hatali.size(), 2);
    EXPECT_EQ(a.hatali[0].hata, S("Stok bulunamadı"));
}

TEST_F(StockSlipTest, NumbersComeFromTheSharedCounter)
{
    const double a = YeniStokFisi(ctx, db, u'F').HRKNO;
    const double b = YeniStokFisi(ctx, db, u'F').HRKNO;
    // Consecutive new slips take consecutive HRKNO, and NEWSATIS keeps the next number, one past
    // b.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(say(S("SELECT CAST(YENINO AS INTEGER) FROM NEWSATIS")), int(b) + 1);
}

TEST_F(StockSlipTest, CounterCodeIsAnHmacOfTheKey)
{
    const AnahtarKodu k = YeniAnahtarKodu(S("DLR-01"), u'O', 1234);
    // A key made from a distributor code, type and number parses back into the same distributor
    // and number.
    const auto cozulen = AnahtarKodu::coz(k.metin());
    ASSERT_TRUE(cozulen.has_value());
    EXPECT_EQ(cozulen->bayi, S("DLR-01"));
    EXPECT_EQ(cozulen->no, 1234);
    const QString kod = KarsiKodHesapla(k, "sir");
    // The counter code has 8 characters and changes with both the secret and the key's type.
    EXPECT_EQ(kod.size(), 8);
    EXPECT_NE(kod, KarsiKodHesapla(k, "baska sir"));
    AnahtarKodu baska = k;
    baska.tip = u'F';
    EXPECT_NE(kod, KarsiKodHesapla(baska, "sir"));
    EXPECT_FALSE(AnahtarKodu::coz(S("DLR-12345-O-1")).has_value()); // five random digits

    ctx.UretBKod = S("DLR");
    TFormStkFisKK d(ctx, 20, 55, u'O');
    EXPECT_EQ(d.windowTitle(), S("Stok Fişi Karşıkod Modülü"));
    const QString anahtar = d.EditAnahtar->text();
    // Each dialog builds a fresh key, so two dialogs show different keys.
    EXPECT_NE(TFormStkFisKK(ctx, 20, 55, u'O').EditAnahtar->text(), anahtar) << "a new key on every opening";
    struct Girdi {
        QString yazilan;
        QString mesaj;
    };
    // "12ab" is rejected as malformed, and a well-formed wrong code gets "Hatalı Karşıkod". The
    // ternary picks 00000001 in the case where 00000000 happens to be the right code. After both
    // tries the dialog is still open.
    for (const Girdi& g : {Girdi{S("12ab"), S("Karşı Kod Hatalı Lütfen Yeniden Giriniz!")},
                           Girdi{S("00000000") == KarsiKodHesapla(*AnahtarKodu::coz(anahtar), KarsiKodSirri())
                                     ? S("00000001")
                                     : S("00000000"),
                                 S("Hatalı Karşıkod")}}) {
        d.EditKarsiKod->setText(g.yazilan);
        d.BtnOK->click();
        EXPECT_EQ(messages.lastText(), g.mesaj);
        EXPECT_EQ(d.result(), 0) << "the dialog stays open for another try";
    }
    // Failed tries keep the key, so the right code can still be computed from it.
    EXPECT_EQ(d.EditAnahtar->text(), anahtar);
    d.EditKarsiKod->setText(KarsiKodHesapla(*AnahtarKodu::coz(anahtar), KarsiKodSirri()));
    d.BtnOK->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

// Without the distributor's secret no counter code is worked out or taken:
// the dialog does not open, the clerk is told what to set and the operation
// is not authorised.
TEST_F(StockSlipTest, CounterCodesNeedTheDistributorsSecret)
{
    const AnahtarKodu k = YeniAnahtarKodu(S("DLR"), u'O', 1234);
    // With an empty secret, no counter code is computed and the missing-secret text is shown.
    EXPECT_FALSE(Guard([&] { KarsiKodHesapla(k, QByteArray()); }));
    EXPECT_EQ(messages.lastText(), KarsiKodSirriYokMetni());
    int acilan = 0;
    // The replacement runner answers the dialog with the right code and counts openings. The scope
    // guard restores the previous runner.
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        ++acilan;
        auto& kk = dynamic_cast<TFormStkFisKK&>(d);
        kk.EditKarsiKod->setText(KarsiKodHesapla(*AnahtarKodu::coz(kk.EditAnahtar->text()), KarsiKodSirri()));
        kk.BtnOK->click();
        return kk.result();
    });
    const auto geri = qScopeGuard([&] { SetModalRunner(onceki); });
    for (const bool sirVar : {false, true}) {
        SCOPED_TRACE(sirVar);
        karsiKodSirri(sirVar ? S("deneme-sirri") : QString());
        messages.clear();
        acilan = 0;
        // StkFisKarsiKod succeeds only with the secret set. Without it the dialog never opens and
        // the single message shown is the missing-secret text.
        EXPECT_EQ(StkFisKarsiKod(ctx, 20, 55, u'O'), sirVar);
        EXPECT_EQ(acilan, sirVar ? 1 : 0);
        EXPECT_EQ(messages.texts(), sirVar ? QStringList() : QStringList{KarsiKodSirriYokMetni()});
        EXPECT_EQ(Guard([] { KarsiKodSirri(); }), sirVar);
    }
    // The missing-secret text names the KarsiKodSirri setting.
    EXPECT_TRUE(KarsiKodSirriYokMetni().contains(S("KarsiKodSirri")));
}

// Each mode names its operation in the caption and the instruction; any
// other mode keeps the stock slip's caption with the warranty-invoice text.
// The buttons read "Tamam" and "İptal".
TEST_F(StockSlipTest, EachAuthorisationModeNamesItsOperation)
{
    struct Case {
        int kip;
        const char *baslik, *aciklama;
    };
    // Modes 20 to 60 each name their own operation. Mode 70 keeps the stock slip caption but shows
    // the warranty-invoice text, broken by CR LF.
    const Case cases[] = {
        {20, "Stok Fişi Karşıkod Modülü", "Stok Fişi İçin Distirbütör den Karşı Kodu Alınız"},
        {30, "YP Alış Karşıkod Modülü", "YP Alış İçin Distirbütör den Karşı Kodu Alınız"},
        {40, "İşemri Garanti Fat. Silme Kontrolü", "İşemri Gar.Fat. Silmek için Distirbütör den Karşı Kodu Alınız"},
        {50, "İşemri YP.Garanti Seçme Kontrolü", "İşemri YP.Garanti Seçimi için Distirbütör den Karşı Kodu Alınız"},
        {60, "Araç Fatura Silme Kontrolü", "Araç Fatura Silme için Distirbütör den Karşı Kodu Alınız"},
        {70, "Stok Fişi Karşıkod Modülü", "İşemri Garanti Fatura Silmek için Distirbütör \r\nden Karşı Kodu Alınız"},
    };
    ctx.UretBKod = S("DLR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kip);
        // Type G and number 7 must come back out of the key shown in the dialog.
        TFormStkFisKK d(ctx, c.kip, 7, u'G');
        EXPECT_EQ(d.windowTitle(), S(c.baslik));
        EXPECT_EQ(d.LblBaslik->text(), S(c.aciklama));
        EXPECT_EQ(d.BtnOK->text(), S("Tamam"));
        EXPECT_EQ(test::IngilizceDugmeMetinleri(&d), QStringList()) << "every button reads Turkish";
        EXPECT_TRUE(d.BtnOK->isDefault());
        const auto anahtar = AnahtarKodu::coz(d.EditAnahtar->text());
        ASSERT_TRUE(anahtar.has_value());
        EXPECT_EQ(anahtar->bayi, S("DLR"));
        EXPECT_EQ(anahtar->tip, u'G');
        EXPECT_EQ(anahtar->no, 7);
        d.show();
        // Cancel closes the dialog as rejected.
        d.BtnCancel->click();
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
    }
}

} // namespace
