/*
 * Quote logic is tested against the invoice fixture's database: numbering, saving and reading back
 * with totals, adding parts, currency rates, discount caps, header checks, all-or-nothing saves
 * and deletes, two workstations on one quote, price refresh, searches, and imports from a work
 * order, a sheet or catalogue codes. QuoteTest's SetUp gives the fixture's cards prices, VAT and
 * stock types, adds two foreign parts, labour operations, one euro rate and customer discounts.
 * The helpers yeni, kart and kayitli build quotes on top of that. A refusal is checked as Guard
 * returning false plus the last text in messages, and then row counts confirm that nothing was
 * written.
 */
#include "../../workorder/tests/InvoiceFixture.h"
#include "guard/FormGuard.h"
#include "invoicing/quotes/Teklif.h"
#include "util/Utf8.h"

#include <functional>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;
} // namespace

// The invoice fixture (customer M001, cards YAGFILTRE and BALATA, work order
// W000001) with labour operations, a euro rate and customer discounts.
class QuoteTest : public InvoiceTest {
protected:
    // YAGFILTRE has stock type P and BALATA type A, which the totals test ties to the customer's 5
    // % and 7 % discounts. FAR is priced at 10 EUR and AYNA at 10 USD, but only EUR gets a rate,
    // so AYNA cannot be priced. BAKIM exists under model VS1 at 250 and under ZZ at 200, and
    // SANZIMAN exists only under KH1.
    void SetUp() override
    {
        InvoiceTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.teklif = S("Y");
        db.exec(S("UPDATE STOK SET SAT_FYT_TL = 100, KDV = 20, PAY = 'P', BIRIMI = 'AD' WHERE STOK_KOD_NO = 'YAGFILTRE'"));
        db.exec(S("UPDATE STOK SET SAT_FYT_TL = 300, KDV = 20, PAY = 'A' WHERE STOK_KOD_NO = 'BALATA'"));
        addStockCard(S("FAR"));
        db.exec(S("UPDATE STOK SET SAT_FYT_TL = 1, KDV = 20, FYT_KUR = 'EUR', SAT_FYT_DOVIZ = 10 WHERE STOK_KOD_NO = 'FAR'"));
        addStockCard(S("AYNA"));
        db.exec(S("UPDATE STOK SET SAT_FYT_TL = 1, KDV = 20, FYT_KUR = 'USD', SAT_FYT_DOVIZ = 10 WHERE STOK_KOD_NO = 'AYNA'"));
        addFrt(S("ZZ"), S("YIKAMA"), 0.5, 100);
        addFrt(S("VS1"), S("BAKIM"), 2, 250);
        addFrt(S("ZZ"), S("BAKIM"), 2, 200);
        addFrt(S("KH1"), S("SANZIMAN"), 4, 300);
        // A currency row is inserted only when none exists yet, so rows the base fixture may
        // already hold are not duplicated.
        for (const char* d : {"EUR", "USD"})
            if (count(S("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = :D"), {{S("D"), S(d)}}) == 0)
                insert(S("DOVIZ"), {{S("DOVIZ_KODU"), S(d)}, {S("DOVIZ_ADI"), S(d)}});
        // The EUR rate is dated at midnight of gun, at 30 per euro, so FAR's 10 EUR becomes 300 on
        // quotes dated gun.
        insert(S("KURDEGER"), {{S("DOVIZ_KODU"), S("EUR")}, {S("TARIH"), QDateTime(gun, QTime(0, 0))},
                               {S("TLDEGERI_SATIS"), 30.0}});
        // These are the customer's discounts by category; the tests use PAR 5 for parts of type P,
        // AKS 7 for type A, and ARZ 3 for labour on work-order type A.
        db.exec(S("UPDATE CARI SET IND_YUZ_PAR = 5, IND_YUZ_AKS = 7, IND_YUZ_ARZ = 3, IND_YUZ_HSR = 4, IND_YUZ_BKM = 6 "
                  "WHERE CARI_KOD = 'M001'"));
    }

    // Each labour operation is named as its code plus " İŞÇİLİĞİ" and carries 20 % VAT. sure is
    // the time and fiyat the unit price.
    void addFrt(const QString& model, const QString& kod, double sure, double fiyat)
    {
        insert(S("FRT"), {{S("MODEL_KODU"), model}, {S("FRT_KODU"), kod}, {S("FRT_ADI"), kod + S(" İŞÇİLİĞİ")},
                          {S("FRT_ZAMAN"), sure}, {S("BIRIM_FIYAT_TL"), fiyat}, {S("KDV"), 20.0}});
    }

    // The number is taken from the counter through YeniTeklif. The date is fixed to gun so that
    // rate lookups use 2025-03-01. Customer M001 and type A select the discounts set in SetUp.
    Teklif yeni()
    {
        Teklif t = YeniTeklif(ctx, db);
        t.TEKLIFTRH = gun;
        t.CARI_KODU = S("M001");
        t.IE_TIP = S("A");
        return t;
    }

    // A code search can return several cards, such as prefix matches and cards reached through an
    // old part number, so the exact code is picked. If it is missing, a failure is recorded and an
    // empty StokBilgi is returned.
    StokBilgi kart(const QString& kod)
    {
        const auto r = StokAra(db, StokArama::Kod, kod);
        for (const StokBilgi& s : r)
            if (s.STOK_KOD_NO == kod)
                return s;
        ADD_FAILURE() << kod.toStdString();
        return {};
    }

    // A saved quote of two parts and one labour line.
    Teklif kayitli()
    {
        Teklif t = yeni();
        ParcaEkle(ctx, db, t, kart(S("YAGFILTRE")));
        ParcaEkle(ctx, db, t, kart(S("BALATA")));
        // value(0) takes the first operation found for YIKAMA, which is the ZZ one at 0.5 h and
        // 100.
        FRTEkle(db, t, FrtAra(db, FrtArama::Kod, S("YIKAMA"), {}).value(0));
        TeklifKaydet(ctx, db, t);
        return t;
    }

    // The fixed date also appears in the refusal message, formatted as 01.03.2025.
    QDate gun = QDate(2025, 3, 1);
};

// YeniTeklif takes a number on each call even when the quote is never saved. a is dropped, so only
// b's row exists, and the counter already points one past b.
TEST_F(QuoteTest, NumbersComeFromTheCounterAndAnAbandonedQuoteLeavesAGap)
{
    const Teklif a = YeniTeklif(ctx, db);
    Teklif b = YeniTeklif(ctx, db);
    EXPECT_EQ(b.TEKNO, a.TEKNO + 1);
    EXPECT_EQ(scalar(S("SELECT YENINO FROM NEWTEKLF")).toDouble(), b.TEKNO + 1);
    EXPECT_EQ(b.STATU, 1);
    EXPECT_EQ(b.DURUM, S("R"));
    TeklifKaydet(ctx, db, b);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 1);
    // A number that does not exist opens a new quote with the next number.
    EXPECT_TRUE(TeklifYukle(ctx, db, 999).yeni);
}

TEST_F(QuoteTest, SavedQuoteReadsBackWithItsTotals)
{
    Teklif t = kayitli();
    const auto o = TeklifOku(db, t.TEKNO);
    ASSERT_TRUE(o);
    ASSERT_EQ(o->parcalar.size(), 2);
    ASSERT_EQ(o->iscilikler.size(), 1);
    // Customer discounts by stock type (P 5 %, A 7 %) and by work-order type (A 3 %).
    EXPECT_EQ(o->parcalar.at(0).STOK_KOD_NO, S("BALATA"));
    EXPECT_EQ(o->parcalar.at(0).ISKONTO, 7);
    EXPECT_EQ(o->parcalar.at(1).ISKONTO, 5);
    EXPECT_EQ(o->iscilikler.at(0).ISKONTO, 3);
    const TeklifToplam top = o->toplam();
    EXPECT_DOUBLE_EQ(scalar(S("SELECT NETTUT FROM TEKLIF")).toDouble(), top.NETTUT);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BRUT FROM TEKLIF")).toDouble(), 450);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT INDIRIM FROM TEKLIF")).toDouble(), 300 * 0.07 + 100 * 0.05 + 50 * 0.03);
}

// Adding a part already on the quote returns the existing index and adds no second line. The typed
// quantity 4 and price 80 stay, while the name and VAT are refreshed from the card; the card's
// price of 999 is ignored.
TEST_F(QuoteTest, AddingAPartAgainKeepsQuantityAndPrice)
{
    Teklif t = yeni();
    const int i = ParcaEkle(ctx, db, t, kart(S("YAGFILTRE")));
    t.parcalar[i].MIKTAR = 4;
    t.parcalar[i].BRFYT = 80;
    db.exec(S("UPDATE STOK SET STOK_ADI_TR = 'YAĞ FİLTRESİ', KDV = 10, SAT_FYT_TL = 999 WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    EXPECT_EQ(ParcaEkle(ctx, db, t, kart(S("YAGFILTRE"))), i);
    ASSERT_EQ(t.parcalar.size(), 1);
    EXPECT_EQ(t.parcalar.at(i).MIKTAR, 4);
    EXPECT_EQ(t.parcalar.at(i).BRFYT, 80);
    EXPECT_EQ(t.parcalar.at(i).STOK_ADI_TR, S("YAĞ FİLTRESİ"));
    EXPECT_EQ(t.parcalar.at(i).KDV, 10);
}

// 10 EUR at the day's rate of 30 gives 300. ParcaSatiriniIsle recomputes BRFYT as 10 × rate: a
// rate of 1 or 0 is replaced by 30, and a typed 32 is kept, giving 320.
TEST_F(QuoteTest, ForeignPartsTakeTheRateOfTheQuoteDate)
{
    Teklif t = yeni();
    const int i = ParcaEkle(ctx, db, t, kart(S("FAR")));
    EXPECT_EQ(t.parcalar.at(i).TL_KURDEGER, 30);
    EXPECT_EQ(t.parcalar.at(i).BRFYT, 300);
    struct Case {
        const char* ad;
        double kur;
        double beklenenKur;
    };
    for (const Case& c : {Case{"rate 1 is replaced", 1, 30}, Case{"rate 0 is replaced", 0, 30},
                          Case{"a typed rate stays", 32, 32}}) {
        TeklifParca p = t.parcalar.at(i);
        p.TL_KURDEGER = c.kur;
        ParcaSatiriniIsle(ctx, db, t, p);
        EXPECT_EQ(p.TL_KURDEGER, c.beklenenKur) << c.ad;
        EXPECT_EQ(p.BRFYT, 10 * c.beklenenKur) << c.ad;
    }
    // A local line loses its currency fields.
    TeklifParca p = t.parcalar.at(i);
    // Setting the line's currency to the local one clears both the currency code and the rate.
    p.DOVIZ_KODU = ctx.YerelPara;
    ParcaSatiriniIsle(ctx, db, t, p);
    EXPECT_TRUE(p.DOVIZ_KODU.isEmpty());
    EXPECT_EQ(p.TL_KURDEGER, 0);
    // No dollar rate exists: the part is refused, never priced at 1.
    EXPECT_FALSE(Guard([&] { ParcaEkle(ctx, db, t, kart(S("AYNA"))); }));
    EXPECT_TRUE(messages.texts().last().contains(S("USD için 01.03.2025 tarihinde geçerli bir kur bulunamadı")))
        << messages.texts().last().toStdString();
    EXPECT_EQ(t.parcaSirasi(S("AYNA")), -1);
}

// IskontoSiniri lowers the typed rate in place to the matching cap and returns a message when it
// does. A cap of 0 means no limit, and a rate equal to the cap passes silently. The cap is written
// with a decimal comma, as in 7,5.
TEST_F(QuoteTest, DiscountCaps)
{
    struct Case {
        const char* ad;
        double parcaSiniri, iscilikSiniri;
        bool iscilik;
        double yazilan, kalan;
        QString mesaj;
    };
    const QList<Case> cases{
        {"labour above its cap", 0, 10, true, 15, 10,
         S("Yetkiniz dahilinde uygulayabileceğiniz Max. İşçilik İskontosu %10 olarak belirlenmiştir.")},
        {"part above a cap with decimals", 7.5, 0, false, 12, 7.5,
         S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %7,5 olarak belirlenmiştir.")},
        {"cap 0 allows any rate", 0, 0, false, 60, 60, {}},
        {"at the cap", 10, 10, true, 10, 10, {}},
    };
    for (const Case& c : cases) {
        t_user u;
        u.max_isk_prc = c.parcaSiniri;
        u.max_isk_isc = c.iscilikSiniri;
        double isk = c.yazilan;
        // The bool picks the labour cap (max_isk_isc) instead of the part cap (max_isk_prc).
        const auto m = IskontoSiniri(u, c.iscilik, isk);
        EXPECT_EQ(isk, c.kalan) << c.ad;
        EXPECT_EQ(m.value_or(QString()), c.mesaj) << c.ad;
    }
}

// The chassis must be 17 characters, upper case and without blanks, and the plate must have no
// blanks. Each refusal leaves both TEKLIF and TEKPARCA empty. An empty chassis is accepted.
TEST_F(QuoteTest, BadHeadersAreRefusedAndWriteNothing)
{
    struct Case {
        const char* ad;
        std::function<void(Teklif&)> boz;
        QString mesaj;
    };
    const QList<Case> cases{
        {"chassis of 16", [](Teklif& t) { t.SASE_NO = S("VF1AAA1111111111"); }, S("Şase 17 hane olmalı!")},
        {"chassis with lower case", [](Teklif& t) { t.SASE_NO = S("VF1AAa11111111111"); },
         S("ŞASE de Hatalı yada Boşluklu Karakter kullandınız.")},
        {"chassis with a blank", [](Teklif& t) { t.SASE_NO = S("VF1AAA 1111111111"); },
         S("ŞASE de Hatalı yada Boşluklu Karakter kullandınız.")},
        {"plate with a blank", [](Teklif& t) { t.PLAKA_NO = S("34 AB 12"); },
         S("PLAKA da Hatalı yada Boşluklu Karakter kullandınız.")},
    };
    for (const Case& c : cases) {
        Teklif t = yeni();
        ParcaEkle(ctx, db, t, kart(S("YAGFILTRE")));
        c.boz(t);
        EXPECT_FALSE(Guard([&] { TeklifKaydet(ctx, db, t); })) << c.ad;
        EXPECT_EQ(messages.texts().last(), c.mesaj) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 0) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKPARCA")), 0) << c.ad;
    }
    Teklif bos = yeni();
    bos.SASE_NO.clear();
    EXPECT_TRUE(Guard([&] { TeklifKaydet(ctx, db, bos); }));
}

// Appending a copy of a line gives two lines with the same part, which the stored line key
// rejects. Everything in the save is rolled back: the description stays empty, NETTUT is
// unchanged, there are still two lines, and the changed quantity is not stored.
TEST_F(QuoteTest, ASaveThatFailsLeavesTheStoredQuoteAsItWas)
{
    Teklif t = kayitli();
    const double net = scalar(S("SELECT NETTUT FROM TEKLIF")).toDouble();
    t.ACIKLAMA = S("değişti");
    t.parcalar[0].MIKTAR = 10;
    t.parcalar.append(t.parcalar.at(1)); // the same part twice breaks the line key
    EXPECT_FALSE(Guard([&] { TeklifKaydet(ctx, db, t); }));
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM TEKLIF")).toString(), QString());
    EXPECT_EQ(scalar(S("SELECT NETTUT FROM TEKLIF")).toDouble(), net);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKPARCA")), 2);
    EXPECT_EQ(scalar(S("SELECT MIKTAR FROM TEKPARCA WHERE STOK_KOD_NO = 'BALATA'")).toDouble(), 1);
}

// Both copies are read from the same stored version. The first save wins, and the second is
// refused with the stale-copy message; its cleared line list does not delete the stored lines.
// After reading again, the second workstation can save. Once the quote has been deleted, a later
// save is refused and does not recreate the row.
TEST_F(QuoteTest, TwoWorkstationsSaveTheSameQuote)
{
    const Teklif t = kayitli();
    const Db other = database->open(S("quote-other"));
    Teklif a = *TeklifOku(db, t.TEKNO);
    Teklif b = *TeklifOku(other, t.TEKNO);
    a.ACIKLAMA = S("birinci");
    TeklifKaydet(ctx, db, a);
    b.ACIKLAMA = S("ikinci");
    b.parcalar.clear();
    EXPECT_FALSE(Guard([&] { TeklifKaydet(ctx, other, b); }));
    EXPECT_EQ(messages.texts().last(), EskiKopyaMesaji());
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM TEKLIF")).toString(), S("birinci"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKPARCA")), 2);
    // Read again, the second workstation saves.
    Teklif c = *TeklifOku(other, t.TEKNO);
    c.ACIKLAMA = S("ikinci");
    EXPECT_TRUE(Guard([&] { TeklifKaydet(ctx, other, c); }));
    // A quote deleted meanwhile is not written back.
    TeklifSil(ctx, db, t.TEKNO);
    EXPECT_FALSE(Guard([&] { TeklifKaydet(ctx, other, c); }));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 0);
}

// The delete refuses a user without the delete right itself, whatever window
// calls it: only "Y" deletes.
TEST_F(QuoteTest, DeleteRefusesAUserWithoutTheDeleteRight)
{
    const Teklif t = kayitli();
    // The right field and the letters H, O, N, D and empty are passed to the helper, which expects
    // the delete to be refused for each. The quote is removed only after the right is set back to
    // Y.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.teklif, {"H", "O", "N", "D", ""},
                                     [&] { TeklifSil(ctx, db, t.TEKNO); });
    ctx.AktifKullanici.teklif = S("Y");
    TeklifSil(ctx, db, t.TEKNO);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 0);
}

TEST_F(QuoteTest, DeleteIsAllOrNothing)
{
    const Teklif t = kayitli();
    // With the labour-line table gone, the delete fails part way through. The parts and the header
    // survive, which shows that all three tables are deleted in one transaction.
    db.exec(S("DROP TABLE TEKISCI"));
    EXPECT_FALSE(Guard([&] { TeklifSil(ctx, db, t.TEKNO); }));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKPARCA")), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM TEKLIF")), 1);
}

TEST_F(QuoteTest, PriceRefreshUsesTheCardsAndTheEditorsTotals)
{
    Teklif t = yeni();
    ParcaEkle(ctx, db, t, kart(S("YAGFILTRE")));
    ParcaEkle(ctx, db, t, kart(S("BALATA")));
    t.parcalar.append(TeklifParca{S("KARTSIZ"), S("KARTI OLMAYAN"), 1, 55, 20, 0, 0, {}, 0, {}});
    // With no model given, FrtAra returns only BAKIM/ZZ, so the line starts at 200.
    FRTEkle(db, t, FrtAra(db, FrtArama::Kod, S("BAKIM"), {}).value(0));
    EXPECT_EQ(t.iscilikler.at(0).BRMFYT, 200);
    t.YUZDE = 10;
    TeklifKaydet(ctx, db, t);
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 120 WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = NULL WHERE STOK_KOD_NO = 'BALATA'"));
    // The refresh takes YAGFILTRE's new card price of 120. It keeps 300 for BALATA, whose card
    // price is NULL, and 55 for KARTSIZ, which has no card. For BAKIM it takes the highest price
    // among the code's rows, which is 250 from VS1.
    TeklifFiyatGuncelle(ctx, db, t.TEKNO);
    const Teklif o = *TeklifOku(db, t.TEKNO);
    EXPECT_EQ(o.parcalar.at(o.parcaSirasi(S("YAGFILTRE"))).BRFYT, 120);
    EXPECT_EQ(o.parcalar.at(o.parcaSirasi(S("BALATA"))).BRFYT, 300);  // no price on the card
    EXPECT_EQ(o.parcalar.at(o.parcaSirasi(S("KARTSIZ"))).BRFYT, 55);  // no card
    EXPECT_EQ(o.iscilikler.at(0).BRMFYT, 250);                        // the highest price of the code
    // The header holds exactly what the editor shows for the same lines.
    const TeklifToplam top = o.toplam();
    EXPECT_DOUBLE_EQ(scalar(S("SELECT NETTUT FROM TEKLIF")).toDouble(), top.NETTUT);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT KDVTUT FROM TEKLIF")).toDouble(), top.KDVTUT);
    // Every quantity is 1, so the parts total is 120 + 300 + 55 = 475.
    EXPECT_DOUBLE_EQ(scalar(S("SELECT PARCA_TUT FROM TEKLIF")).toDouble(), 120 + 300 + 55);

    // Parts only: the labour total is 0, and a failing refresh changes nothing.
    Teklif p = yeni();
    ParcaEkle(ctx, db, p, kart(S("YAGFILTRE")));
    TeklifKaydet(ctx, db, p);
    TeklifFiyatGuncelle(ctx, db, p.TEKNO);
    EXPECT_EQ(scalar(S("SELECT ISCILIK_TUT FROM TEKLIF WHERE TEKNO = :N"), {{S("N"), p.TEKNO}}).toDouble(), 0);
    // Labour prices are raised and the parts table is dropped, so refreshing t fails. Its labour
    // line keeps 250, which shows that the labour update is rolled back together with the failed
    // part update.
    db.exec(S("UPDATE FRT SET BIRIM_FIYAT_TL = 999"));
    db.exec(S("DROP TABLE TEKPARCA"));
    EXPECT_FALSE(Guard([&] { TeklifFiyatGuncelle(ctx, db, t.TEKNO); }));
    EXPECT_EQ(scalar(S("SELECT BRMFYT FROM TEKISCI WHERE TEKNO = :N"), {{S("N"), t.TEKNO}}).toDouble(), 250);
}

// The typed text is bound as a value and never becomes part of the SQL, so a quote character or %
// matches nothing. Name searches ignore case but start from the beginning of the name, and
// barcodes match only in full.
TEST_F(QuoteTest, SearchesBindWhatIsTyped)
{
    db.exec(S("UPDATE STOK SET ESKI_PART_NO = 'BALATA' WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    db.exec(S("UPDATE STOK SET BARKOD = '8690001' WHERE STOK_KOD_NO = 'FAR'"));
    const auto kodlar = [](const QList<StokBilgi>& l) {
        QStringList r;
        for (const StokBilgi& s : l)
            r << s.STOK_KOD_NO;
        return r;
    };
    struct Case {
        const char* ad;
        StokArama tur;
        QString metin;
        QStringList beklenen;
    };
    const QList<Case> cases{
        // The parts named as the old part number of the found ones come along.
        {"code prefix with old number", StokArama::Kod, S("YAG"), {S("BALATA"), S("YAGFILTRE")}},
        {"a quote in the text", StokArama::Kod, S("YAG' OR '1'='1"), {}},
        {"a wildcard typed is a character", StokArama::Kod, S("%"), {}},
        {"name, any case", StokArama::Ad, S("ayn"), {S("AYNA")}},
        {"name searched from its start", StokArama::Ad, S("yna"), {}},
        {"barcode exactly", StokArama::Barkod, S("8690001"), {S("FAR")}},
        {"barcode prefix finds nothing", StokArama::Barkod, S("8690"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kodlar(StokAra(db, c.tur, c.metin)), c.beklenen) << c.ad;

    const auto frt = [&](FrtArama tur, const QString& m, const QString& model) {
        QStringList r;
        for (const FrtBilgi& f : FrtAra(db, tur, m, model))
            r << f.FRT_KODU + S("/") + f.MODEL_KODU;
        return r;
    };
    // Without a model only the general operations; with one, its group too.
    EXPECT_EQ(frt(FrtArama::Kod, S("BAKIM"), {}), QStringList{S("BAKIM/ZZ")});
    EXPECT_EQ(frt(FrtArama::Kod, S("BAKIM"), S("VRN1600")), (QStringList{S("BAKIM/VS1"), S("BAKIM/ZZ")}));
    EXPECT_EQ(frt(FrtArama::Kod, S("SANZ"), S("VRN1600")), QStringList{});
    // The name search matches the dotless ı case-insensitively, and "kama" fails because it is not
    // at the start of the name.
    EXPECT_EQ(frt(FrtArama::Ad, S("yıkama"), {}), QStringList{S("YIKAMA/ZZ")});
    EXPECT_EQ(frt(FrtArama::Ad, S("kama"), {}), QStringList{});
    EXPECT_EQ(frt(FrtArama::Kod, S("'"), {}), QStringList{});
}

TEST_F(QuoteTest, WorkOrderImport)
{
    Teklif t = yeni();
    const int i = ParcaEkle(ctx, db, t, kart(S("BALATA")));
    t.parcalar[i].MIKTAR = 5;
    // The import copies the chassis and plate and adds YAGFILTRE with the issued quantity 2, the
    // work order's price 100 and no discount. BALATA, already on the quote, keeps its quantity of
    // 5. Two labour lines arrive, and BAKIM brings its time of 1.5 and its price of 200.
    IsEmrindenAktar(ctx, db, t, S("W000001"));
    EXPECT_EQ(t.SASE_NO, S("VF1AAA11111111111"));
    EXPECT_EQ(t.PLAKA_NO, S("34AB12"));
    ASSERT_EQ(t.parcalar.size(), 2);
    const TeklifParca& yag = t.parcalar.at(t.parcaSirasi(S("YAGFILTRE")));
    EXPECT_EQ(yag.MIKTAR, 2);  // the issued quantity
    EXPECT_EQ(yag.BRFYT, 100); // the work order's price
    EXPECT_EQ(yag.ISKONTO, 0); // no customer discount on imported lines
    EXPECT_EQ(t.parcalar.at(i).MIKTAR, 5); // a line already on the quote keeps its quantity
    ASSERT_EQ(t.iscilikler.size(), 2);
    EXPECT_EQ(t.iscilikler.at(t.iscilikSirasi(S("BAKIM"))).FRT_ZAMAN, 1.5);
    EXPECT_EQ(t.iscilikler.at(t.iscilikSirasi(S("BAKIM"))).BRMFYT, 200);
    // A second import does not double the lines.
    IsEmrindenAktar(ctx, db, t, S("W000001"));
    EXPECT_EQ(t.parcalar.size(), 2);
    EXPECT_EQ(t.iscilikler.size(), 2);
}

// The columns are code, quantity, local price, foreign price, currency, rate and discount, and
// decimals may use a comma. A foreign row is priced from the foreign price: 12 × 30 = 360 when a
// rate of 1 is replaced by the day's rate, and 12 × 31 = 372 with a typed rate of 31. A local
// currency code uses column C and clears the currency.
TEST_F(QuoteTest, ExcelImport)
{
    struct Case {
        const char* ad;
        QStringList satir;
        double miktar, fiyat, isk;
        QString doviz;
        double kur;
    };
    const QList<Case> cases{
        {"three columns: a local line", {S("YAGFILTRE"), S("3"), S("75,5")}, 3, 75.5, 0, {}, 0},
        {"local currency code: the local price", {S("YAGFILTRE"), S("2"), S("80"), S("99"), S("TL"), S("1"), S("4")},
         2, 80, 4, {}, 0},
        {"foreign at rate 1 takes the day's rate", {S("FAR"), S("1"), S("10"), S("12"), S("EUR"), S("1"), S("0")}, 1,
         360, 0, S("EUR"), 30},
        {"foreign with its own rate", {S("FAR"), S("2"), S("10"), S("12"), S("EUR"), S("31"), S("2,5")}, 2, 372, 2.5,
         S("EUR"), 31},
    };
    for (const Case& c : cases) {
        Teklif t = yeni();
        SheetTable s;
        s.columns = {S("A"), S("B"), S("C"), S("D"), S("E"), S("F"), S("G")};
        // The two extra rows, one with an empty code and one with the unknown YOKBOYLE, are
        // skipped, which leaves one line.
        s.rows = {c.satir, {S(""), S("1"), S("1")}, {S("YOKBOYLE"), S("1"), S("1")}};
        ExceldenAktar(ctx, db, t, s);
        ASSERT_EQ(t.parcalar.size(), 1) << c.ad; // empty codes and unknown parts are skipped
        const TeklifParca& p = t.parcalar.first();
        EXPECT_EQ(p.MIKTAR, c.miktar) << c.ad;
        EXPECT_DOUBLE_EQ(p.BRFYT, c.fiyat) << c.ad;
        EXPECT_EQ(p.ISKONTO, c.isk) << c.ad;
        EXPECT_EQ(p.DOVIZ_KODU, c.doviz) << c.ad;
        EXPECT_EQ(p.TL_KURDEGER, c.kur) << c.ad;
    }
    // A row that does not parse, or a foreign row without a rate, refuses the sheet.
    const QList<QStringList> bozuk{{S("BALATA"), S("bir"), S("10")},
                                   {S("BALATA"), S("1"), S("on")},
                                   {S("AYNA"), S("1"), S("10"), S("12"), S("USD"), S("1")}};
    for (const QStringList& b : bozuk) {
        Teklif t = yeni();
        ParcaEkle(ctx, db, t, kart(S("YAGFILTRE")));
        SheetTable s;
        s.rows = {{S("YAGFILTRE"), S("9"), S("1")}, b};
        EXPECT_FALSE(Guard([&] { ExceldenAktar(ctx, db, t, s); })) << b.join(S(",")).toStdString();
        ASSERT_EQ(t.parcalar.size(), 1);
        EXPECT_EQ(t.parcalar.first().MIKTAR, 1);
    }
}

TEST_F(QuoteTest, CatalogueCodesAndPriceMaintenance)
{
    Teklif t = yeni();
    t.MODEL = S("VRN1600");
    // Under VRN1600, BAKIM and YIKAMA are found in the model's group or the general rows, and
    // SANZIMAN, which exists only under KH1, is returned as not found.
    EXPECT_EQ(KatalogKodlariniEkle(db, t, {S("BAKIM"), S("SANZIMAN"), S("YIKAMA")}), QStringList{S("SANZIMAN")});
    EXPECT_EQ(t.iscilikler.size(), 2);

    ParcaEkle(ctx, db, t, kart(S("YAGFILTRE")));
    ParcaEkle(ctx, db, t, kart(S("FAR")));
    t.parcalar[0].ISKONTO = 9;
    t.parcalar[0].MIKTAR = 3;
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 110 WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    db.exec(S("UPDATE STOK SET SAT_FYT_DOVIZ = 11 WHERE STOK_KOD_NO = 'FAR'"));
    // The card prices are refreshed while the typed discount 9 and quantity 3 are kept. FAR is
    // re-rated to 11 EUR × 30 = 330.
    ParcaFiyatGuncelle(ctx, db, t);
    const TeklifParca& yag = t.parcalar.at(t.parcaSirasi(S("YAGFILTRE")));
    EXPECT_EQ(yag.BRFYT, 110);
    EXPECT_EQ(yag.ISKONTO, 9);
    EXPECT_EQ(yag.MIKTAR, 3);
    const TeklifParca& far = t.parcalar.at(t.parcaSirasi(S("FAR")));
    EXPECT_EQ(far.BRFYT, 330); // re-rated at the day's rate
    // Fixing the prices in local currency drops FAR's currency but keeps 330, so after saving no
    // stored line has a currency code.
    FiyatlariTLyeSabitle(t);
    EXPECT_TRUE(t.parcalar.at(t.parcaSirasi(S("FAR"))).DOVIZ_KODU.isEmpty());
    EXPECT_EQ(t.parcalar.at(t.parcaSirasi(S("FAR"))).BRFYT, 330);
    TeklifKaydet(ctx, db, t);
    EXPECT_EQ(scalar(S("SELECT COUNT(*) FROM TEKPARCA WHERE DOVIZ_KODU IS NOT NULL")).toInt(), 0);
}

} // namespace tornaly::test
