/*
 * Tests the labour-code (FRT) card services against the fixture's database: saving a card through
 * its checks and questions, the currency check, the list query and how it binds typed text, a
 * delete refused while a work order uses the code, the model-based list price, and the group
 * unit-price update. Each test calls a service directly, answers its questions through the
 * fixture's message recorder or EvetHayir, and then reads the FRT table back. Guard gives false
 * when the wrapped call is refused, so the test can then check the message that was recorded.
 */
#include "DispozFixture.h"
#include "workshop/labour/Frt.h"
#include "guard/FormGuard.h"
#include "sql/RecordUpdate.h"

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::DispozTest;

namespace {

// Uses the DispozTest fixture unchanged; the tests rely on rows it provides, among them two M100
// cards and a Z200 card for model ZZ.
class LabourTest : public DispozTest {};

TEST_F(LabourTest, CardSaveChecksCodeVatAndTimeAndDefaultsToUsd)
{
    // A new row already has USD as its currency before anything is typed.
    QVariantMap r = YeniFrtSatiri();
    EXPECT_EQ(r.value(QStringLiteral("DOVIZ_KODU")).toString(), QStringLiteral("USD"));
    r[QStringLiteral("FRT_ADI")] = QStringLiteral("Fren balatası");
    r[QStringLiteral("FRT_KODU")] = QStringLiteral("F1");
    // Choosing type H sets the model code to ZZ, as the next check shows.
    FrtTurSec(r, QStringLiteral("H"));
    EXPECT_EQ(r.value(QStringLiteral("MODEL_KODU")).toString(), QStringLiteral("ZZ"));
    // With no VAT the service refuses the save, so Guard returns false and the refusal is the last
    // recorded message.
    EXPECT_FALSE(Guard([&] { FrtKaydet(db, r, true, {}, {}, {}, EvetHayir()); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Frt Kodu ve Kdv Yazılmadan Kayıt Saklanamaz."));

    r[QStringLiteral("KDV")] = 18.0;
    // The queued No answers the missing-time question in the next save, so nothing is written; the
    // save after it has no queued answer and is written.
    messages.answer(MsgNo);
    EXPECT_FALSE(FrtKaydet(db, r, true, {}, {}, {}, EvetHayir()));
    EXPECT_EQ(messages.lastText(), QStringLiteral("İşçilik Süresini yazmadınız. Kayıt saklansın mı?"));
    EXPECT_TRUE(FrtKaydet(db, r, true, {}, {}, {}, EvetHayir()));
    // The card is read back by code and model, so F1/ZZ now exists with the currency the new row
    // started with.
    const QVariantMap saved = FrtOku(db, QStringLiteral("F1"), QStringLiteral("ZZ"));
    EXPECT_EQ(saved.value(QStringLiteral("KLEIM_TURU")).toString(), QStringLiteral("A")); // the database's default
    EXPECT_EQ(saved.value(QStringLiteral("DOVIZ_KODU")).toString(), QStringLiteral("USD"));

    // a duplicate (code, model) reaches the window's guard and nothing changes
    messages.clear();
    // With a time set the save passes its checks and reaches the insert, which collides with the
    // F1/ZZ row just saved; the DbError reaches the caller instead of becoming a message.
    r[QStringLiteral("FRT_ZAMAN")] = 1.0;
    EXPECT_THROW(FrtKaydet(db, r, true), DbError);
    EXPECT_EQ(messages.count(), 0);
    // Still one F1 row: the failed insert left the table as it was.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FRT WHERE FRT_KODU = 'F1'")), 1);
}

// "Döviz Kodu" takes only a code of the currency list: a typed code that is
// not there is refused and nothing is written; the code the card opened with
// is kept.
TEST_F(LabourTest, ACurrencyCodeNotInTheCurrencyListIsRefused)
{
    // EUR is added only when the currency list lacks it, so the accepted cases below have two
    // listed codes to use.
    if (count(QStringLiteral("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = 'EUR'")) == 0)
        insert(QStringLiteral("DOVIZ"), {{QStringLiteral("DOVIZ_KODU"), QStringLiteral("EUR")},
                                         {QStringLiteral("DOVIZ_ADI"), QStringLiteral("EUR")}});
    QVariantMap yeni = YeniFrtSatiri();
    yeni[QStringLiteral("FRT_KODU")] = QStringLiteral("D1");
    yeni[QStringLiteral("FRT_ADI")] = QStringLiteral("Döviz");
    yeni[QStringLiteral("MODEL_KODU")] = QStringLiteral("ZZ");
    yeni[QStringLiteral("KDV")] = 18.0;
    yeni[QStringLiteral("FRT_ZAMAN")] = 1.0;
    // UDS is not a listed code, so the save is refused before any write.
    yeni[QStringLiteral("DOVIZ_KODU")] = QStringLiteral("UDS");
    EXPECT_FALSE(Guard([&] { FrtKaydet(db, yeni, true, {}, {}, {}, EvetHayir()); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Döviz Kodu Bulunamadı : UDS"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FRT WHERE FRT_KODU = 'D1'")), 0);

    // This copy is passed to every save below as the card the window opened, so each case saves
    // against the same opened values.
    const QVariantMap okunan = FrtOku(db, QStringLiteral("Z200"), QStringLiteral("ZZ"));
    struct Durum { const char* kod; bool kabul; const char* saklanan; };
    // The cases run in order and the stored code carries over: USS is refused so TL stays, TL is
    // accepted and stays, and EUR is accepted and replaces it.
    for (const Durum d : {Durum{"USS", false, "TL"}, Durum{"TL", true, "TL"}, Durum{"EUR", true, "EUR"}}) {
        // Each case reads the stored card again, so it saves from what the previous case left.
        QVariantMap r = FrtOku(db, QStringLiteral("Z200"), QStringLiteral("ZZ"));
        r[QStringLiteral("DOVIZ_KODU")] = QString::fromLatin1(d.kod);
        EXPECT_EQ(Guard([&] { FrtKaydet(db, r, false, QStringLiteral("Z200"), QStringLiteral("ZZ"), okunan, EvetHayir()); }),
                  d.kabul) << d.kod;
        EXPECT_EQ(FrtOku(db, QStringLiteral("Z200"), QStringLiteral("ZZ")).value(QStringLiteral("DOVIZ_KODU")).toString(),
                  QString::fromLatin1(d.saklanan)) << d.kod;
    }
}

TEST_F(LabourTest, SearchBindsTypedTextAsPrefixAndModelExactly)
{
    // A code holding a literal %, so a pattern built from unescaped typed text would match it
    // where it should not.
    addFrt(QStringLiteral("M1%"), QStringLiteral("VS1"), 1, 1);
    // Builds the query, binds the values the builder put into b, runs it and returns code/model
    // pairs in query order.
    const auto kodlar = [&](const FrtArama& a) {
        QVariantMap b;
        Query q(db, FrtListeSorgusu(a, db, b));
        q.bindAll(b).exec();
        QStringList out;
        while (q.next())
            out << q.str(QStringLiteral("FRT_KODU")) + QLatin1Char('/') + q.str(QStringLiteral("MODEL_KODU"));
        return out;
    };
    // Prefix M1 with model VS1 finds both M1% and M100 of VS1; M100 of ZZ is left out because the
    // model is compared exactly.
    EXPECT_EQ(kodlar({QStringLiteral("M1"), {}, QStringLiteral("VS1")}),
              QStringList({QStringLiteral("M1%/VS1"), QStringLiteral("M100/VS1")}));
    // The typed % is matched as a character, so M1% does not also find M100.
    EXPECT_EQ(kodlar({QStringLiteral("M1%"), {}, {}}), QStringList({QStringLiteral("M1%/VS1")}));
    // Quote text goes in as a bound value, so it matches no code instead of widening the
    // condition.
    EXPECT_TRUE(kodlar({QStringLiteral("' OR 1=1 --"), {}, {}}).isEmpty());
}

// The name search folds the Turkish case: "izmir" finds "İZMİR", "ışık" finds "IŞIK",
// "çekici" finds "ÇEKİCİ".
TEST_F(LabourTest, TheNameSearchFindsTheNameInTurkishCase)
{
    // The names are stored in upper case with dotted İ and dotless I; each search below types the
    // lower-case form.
    for (const auto& [kod, ad] : {std::pair{"T1", "İZMİR BAKIMI"}, std::pair{"T2", "IŞIK AYARI"}, std::pair{"T3", "ÇEKİCİ"}}) {
        QVariantMap r = YeniFrtSatiri();
        r[QStringLiteral("FRT_KODU")] = QString::fromLatin1(kod);
        r[QStringLiteral("FRT_ADI")] = QString::fromUtf8(ad);
        r[QStringLiteral("MODEL_KODU")] = QStringLiteral("ZZ");
        r[QStringLiteral("KDV")] = 18.0;
        r[QStringLiteral("FRT_ZAMAN")] = 1.0;
        ASSERT_TRUE(FrtKaydet(db, r, true, {}, {}, {}, EvetHayir())) << kod;
    }
    // Only the name part of FrtArama is filled, so code and model do not narrow the search.
    const auto kodlar = [&](const QString& ad) {
        QVariantMap b;
        Query q(db, FrtListeSorgusu({{}, ad, {}}, db, b));
        q.bindAll(b).exec();
        QStringList out;
        while (q.next())
            out << q.str(QStringLiteral("FRT_KODU"));
        return out;
    };
    // Each lower-case search finds only its own card among the three.
    EXPECT_EQ(kodlar(QStringLiteral("izmir")), QStringList{QStringLiteral("T1")});
    EXPECT_EQ(kodlar(QStringLiteral("ışık")), QStringList{QStringLiteral("T2")});
    EXPECT_EQ(kodlar(QStringLiteral("çekici")), QStringList{QStringLiteral("T3")});
}

TEST_F(LabourTest, CodeOnAWorkOrderCannotBeDeletedForAnyModel)
{
    // A labour line on the fixture's work order carries M100 as its ARIZA_KODU, which blocks the
    // delete.
    insert(QStringLiteral("ISCILIK"), {{QStringLiteral("ISEMRI_NO"), wo}, {QStringLiteral("FYILI"), 2025},
                                       {QStringLiteral("SIRANO"), 1}, {QStringLiteral("ARIZA_KODU"), QStringLiteral("M100")}});
    // Deleting M100 for ZZ is refused and both M100 rows stay, so the use check looks at the code
    // alone, not at the model.
    EXPECT_FALSE(Guard([&] { FrtSil(db, QStringLiteral("M100"), QStringLiteral("ZZ")); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("İşçilik kodu İşemri yada Faturaya İşlenmiş!. Silinemez."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FRT WHERE FRT_KODU = 'M100'")), 2);
    // Z200 is on no work order, so its delete goes through.
    FrtSil(db, QStringLiteral("Z200"), QStringLiteral("ZZ"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FRT WHERE FRT_KODU = 'Z200'")), 0);
}

TEST_F(LabourTest, ListPricePrefersTheVehicleModelOverZz)
{
    // VS1 has its own M100 price of 200; KH1 has none and falls back to the ZZ price of 150, as
    // does an empty model.
    EXPECT_DOUBLE_EQ(FrtListeFiyati(db, QStringLiteral("M100"), QStringLiteral("VS1")), 200);
    EXPECT_DOUBLE_EQ(FrtListeFiyati(db, QStringLiteral("M100"), QStringLiteral("KH1")), 150);
    EXPECT_DOUBLE_EQ(FrtListeFiyati(db, QStringLiteral("M100"), {}), 150);
    // An unknown code gives a price of 0, not an error.
    EXPECT_DOUBLE_EQ(FrtListeFiyati(db, QStringLiteral("YOK"), QStringLiteral("VS1")), 0);
}

TEST_F(LabourTest, GroupPriceUpdate)
{
    // Rounding keeps four decimals: 12.34567 has 7 in the fifth place, so it rounds up to 12.3457.
    EXPECT_DOUBLE_EQ(FiyatDortHane(12.34567), 12.3457);
    EXPECT_DOUBLE_EQ(FiyatDortHane(0.00004), 0);
    EXPECT_DOUBLE_EQ(FiyatDortHane(0.00005), 0);     // halfway goes to even

    struct Case {
        double d;
        double kExpect, bExpect, mExpect, dExpect, hExpect, noneExpect;
    };
    // Each run resets FRT and reprices: K1, M1 and D1 take their group's FRTFYT price (120.5, 100
    // and c.d), B1 keeps its 7 where its group price is 0, and H1 keeps its 9; with c.d at 0, D1
    // takes the 90 passed to the update instead.
    for (const Case c : {Case{80, 120.5, 7, 100, 80, 9, 90}, Case{0, 120.5, 7, 100, 90, 9, 90}}) {
        SCOPED_TRACE(c.d);
        db.exec(QStringLiteral("DELETE FROM FRT"));
        const std::pair<const char*, const char*> kinds[] = {{"K1", "K"}, {"B1", "B"}, {"M1", "M"},
                                                             {"D1", "D"}, {"H1", "H"}};
        // Each card starts at unit price 9, except B1 at 7, each with its own KBMY kind.
        for (auto [kod, kbmy] : kinds)
            addFrt(QString::fromLatin1(kod), QStringLiteral("ZZ"), 1, kbmy[0] == 'B' ? 7 : 9, 18,
                   QString::fromLatin1(kbmy));
        // N1 is inserted without a KBMY; the update gives it kind D and the price 90 in both runs.
        db.exec(QStringLiteral("INSERT INTO FRT (FRT_KODU, MODEL_KODU, FRT_ADI, BIRIM_FIYAT_TL) VALUES ('N1', 'ZZ', 'x', 1)"));
        // Group G has a price but no card, so 555 must not reach any row; the ELSE branch prices
        // groups D and H and any other group.
        db.exec(QStringLiteral("UPDATE FRTFYT SET BR_FIYAT_TL = CASE GRUP_KOD WHEN 'K' THEN 120.5 WHEN 'B' THEN 0 "
                               "WHEN 'M' THEN 100 WHEN 'G' THEN 555 ELSE :D END"),
                {{QStringLiteral("D"), c.d}});
        FrtBirimFiyatGuncelle(db, 90);
        const auto fiyat = [&](const char* k) {
            return scalar(QStringLiteral("SELECT BIRIM_FIYAT_TL FROM FRT WHERE FRT_KODU = :K"),
                          {{QStringLiteral("K"), QString::fromLatin1(k)}}).toDouble();
        };
        EXPECT_DOUBLE_EQ(fiyat("K1"), c.kExpect);
        EXPECT_DOUBLE_EQ(fiyat("B1"), c.bExpect);
        EXPECT_DOUBLE_EQ(fiyat("M1"), c.mExpect);
        EXPECT_DOUBLE_EQ(fiyat("D1"), c.dExpect);
        EXPECT_DOUBLE_EQ(fiyat("H1"), c.hExpect);
        EXPECT_DOUBLE_EQ(fiyat("N1"), c.noneExpect);
        EXPECT_EQ(scalar(QStringLiteral("SELECT KBMY FROM FRT WHERE FRT_KODU = 'N1'")).toString(), QStringLiteral("D"));
    }
}

} // namespace

namespace {
// A card another user deleted while it stood open is not saved for nothing:
// the save says so, and nothing is written.
TEST_F(LabourTest, ACardDeletedElsewhereIsNotSavedForNothing)
{
    // The card is opened first and then deleted, as another user would delete it, before the save.
    QVariantMap r = FrtOku(db, QStringLiteral("Z200"), QStringLiteral("ZZ"));
    ASSERT_FALSE(r.isEmpty());
    FrtSil(db, QStringLiteral("Z200"), QStringLiteral("ZZ"));
    r[QStringLiteral("FRT_ADI")] = QStringLiteral("Yeni ad");
    messages.clear();
    // The save names the opened code and model, finds no row, and refuses with only the
    // record-gone message instead of inserting the card again.
    EXPECT_FALSE(Guard([&] { FrtKaydet(db, r, false, QStringLiteral("Z200"), QStringLiteral("ZZ")); }));
    EXPECT_EQ(messages.texts(), QStringList{RecordGoneText(QStringLiteral("Z200 işçilik kartı"))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FRT WHERE FRT_KODU = 'Z200'")), 0);
}
} // namespace
