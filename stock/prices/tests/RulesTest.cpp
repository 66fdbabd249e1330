/*
 * Tests the discount rule store and its card. They check which rules a save refuses (a message,
 * nothing written), that a part's own rule wins over its discount group's in the lookup, that a
 * typed part code is resolved to its stock number, that a plan deleted after the rule was saved is
 * still shown and refused on save, and that special prices survive a save that did not type over
 * them. Every test runs on the schema this fixture registers and seeds.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/plans/OdePlan.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "stock/prices/IskKural.h"
#include "stock/prices/StokFiyatlari.h"
#include "testsupport/CalismaYili.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// Account C1; parts 1 and 2 in discount group G1, part 3 in none.
class RulesTest : public DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
        db.exec(S("INSERT INTO STOKISKGRUP (ISKGRUP_KOD, ISKGRUP_ADI) VALUES ('G1', 'BİRİNCİ')"));
        for (int no = 1; no <= 3; ++no)
            db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, ISKGRUP, SAT_FYT_TL) VALUES (:N, :K, :G, 100)"),
                    {{S("N"), no}, {S("K"), S("P-%1").arg(no)}, {S("G"), no < 3 ? QVariant(S("G1")) : QVariant()}});
    }
    // Number of stored rules; -1 when the count query returns no row.
    int kurallar()
    {
        Query q(db, S("SELECT COUNT(*) FROM ISKKURAL"));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_F(RulesTest, RefusedRulesWriteNothing)
{
    IskKurali var;
    var.CARI = S("C1");
    var.STOK_ISKGRUP = S("G1");
    var.ORAN = 10;
    // One valid rule (C1 with group G1) is stored first: the duplicate case collides with it as
    // rule 1, and each refused case must leave the count at 1.
    IskKuraliSakla(db, var);

    struct Case {
        const char* ad;
        std::function<void(IskKurali&)> boz;
        const char* mesaj;
    };
    const Case cases[] = {
        {"names nobody and nothing", [](IskKurali&) {}, "Kural için Cari, Cari Grubu, Stok veya Stok İskonto Grubu giriniz."},
        {"unknown account", [](IskKurali& k) { k.CARI = S("X9"); }, "Cari Kodu Bulunamadı : X9"},
        {"unknown part group", [](IskKurali& k) { k.STOK_ISKGRUP = S("G9"); }, "Stok İskonto Grubu Bulunamadı : G9"},
        {"unknown part", [](IskKurali& k) { k.STOK_NO = 99; }, "Stok Bulunamadı : 99"},
        {"unknown currency", [](IskKurali& k) { k.STOK_NO = 1; k.DOVIZ_KOD = S("XYZ"); }, "Döviz Kodu Bulunamadı : XYZ"},
        {"same account and group again", [](IskKurali& k) { k.CARI = S("C1"); k.STOK_ISKGRUP = S("G1"); k.ORAN = 5; },
         "Aynı cari, stok ve ödeme için kural var (Kural No 1)."},
        {"part and group both", [](IskKurali& k) { k.STOK_NO = 1; k.STOK_ISKGRUP = S("G1"); },
         "Kural bir stok ya da bir stok iskonto grubu için yazılır, ikisi birden için değil."},
        {"special price for a group", [](IskKurali& k) { k.STOK_ISKGRUP = S("G1"); k.FIYAT_TL = 50.0; },
         "Özel fiyat yalnız bir stok için yazılabilir."},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty rule, so only what boz sets is checked; the first case
        // sets nothing at all.
        IskKurali k;
        c.boz(k);
        messages.clear();
        // Guard returns false when the save is refused, and the refusal's text is the last message
        // shown.
        EXPECT_FALSE(Guard([&] { IskKuraliSakla(db, k); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
        EXPECT_EQ(kurallar(), 1) << c.ad;
    }
}

TEST_F(RulesTest, TheLookUpPicksThePartsOwnRuleOverItsGroups)
{
    IskKurali grup;
    grup.CARI = S("C1");
    grup.STOK_ISKGRUP = S("G1");
    grup.ORAN = 10;
    IskKuraliSakla(db, grup);
    IskKurali parca;
    parca.CARI = S("C1");
    parca.STOK_NO = 1;
    parca.ORAN = 15;
    // Part 1 gets a rule of its own at 15 beside its group's rule at 10.
    const int no = IskKuraliSakla(db, parca);
    // Saving the rule again onto itself is no duplicate.
    parca.KURAL_NO = no;
    parca.ORAN = 17;
    EXPECT_EQ(IskKuraliSakla(db, parca), no);

    const struct {
        double stok;
        QVariant oran;
    } cases[] = {{1, 17.0}, {2, 10.0}, {3, QVariant()}};
    for (const auto& c : cases) {
        const IskontoKurali k = IskontoKuraliBul(db, IskontoSorgusuHazirla(S("C1"), {}, {}, c.stok));
        EXPECT_EQ(k.FIYAT_TUR.isNull(), c.oran.isNull()) << c.stok;
        if (!c.oran.isNull()) {
            EXPECT_DOUBLE_EQ(k.ORAN, c.oran.toDouble()) << c.stok;
        }
    }
}

TEST_F(RulesTest, TheCardSavesARuleForATypedPartCode)
{
    // Card number 0 opens an empty card for a new rule.
    TFormIskKuralSakla f(ctx, 0);
    // The part code takes what a part code holds.
    EXPECT_EQ(f.EditStokKod->maxLength(), db.columnSize(S("STOK"), S("STOK_KOD_NO")));
    f.EditCari->setText(S("C1"));
    f.EditStokKod->setText(S("P-9"));
    // P-9 is not a stock code, so the save is refused with the code shown in the message.
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), S("Stok Bulunamadı : P-9"));
    f.EditStokKod->setText(S("P-2"));
    f.BtnSakla->click();
    // saklanan holds the number of the rule the card stored, and the typed code P-2 is stored as
    // stock number 2.
    ASSERT_GT(f.saklanan, 0);
    const IskKurali k = IskKuraliOku(db, f.saklanan);
    EXPECT_DOUBLE_EQ(k.STOK_NO, 2);
    EXPECT_EQ(k.ISLEM, S("-"));
}

// A rule for a payment plan that was removed since keeps the plan when its
// card is saved: the save names the missing plan and writes nothing, where it
// used to store the rule without a plan, for every way of paying.
TEST_F(RulesTest, TheCardKeepsAPlanItsListNoLongerHolds)
{
    accounts::OdePlanKaydet(db, {S("P9"), S("Peşin")}, true);
    IskKurali k;
    k.ODE_KOD = S("P9");
    k.STOK_ISKGRUP = S("G1");
    k.ORAN = 10;
    // The rule is saved while plan P9 exists, then P9 is deleted, so the card opens on a plan the
    // combo's list no longer holds.
    const int no = IskKuraliSakla(db, k);
    accounts::OdePlanSil(db, S("P9"));
    TFormIskKuralSakla f(ctx, no);
    EXPECT_EQ(f.CmbOdeKod->currentData().toString(), S("P9"));
    f.BtnSakla->click();
    // This must be the only message, and the rule must keep P9 with no second rule written.
    EXPECT_EQ(messages.texts(), QStringList{S("Ödeme Kodu Bulunamadı : P9")});
    EXPECT_EQ(IskKuraliOku(db, no).ODE_KOD, S("P9"));
    EXPECT_EQ(kurallar(), 1);
}

// The discount rule card shows its special prices in the working year's money
// format and stores them as they were when saved without being typed over,
// and as typed when typed.
TEST_F(RulesTest, ASpecialPriceLeftAsShownKeepsItsDecimals)
{
    // Same scenario on this fixture: 1234.56 and 99.75 are shown rounded under the 2004 format and
    // with decimals under 2026, and a save without typing must keep both unchanged.
    IskKurali k;
    k.CARI = S("C1");
    k.STOK_NO = 1;
    k.ORAN = 10;
    k.FIYAT_TL = 1234.56;
    k.FIYAT_DOVIZ = 99.75;
    const int no = IskKuraliSakla(db, k);
    const struct {
        const char* yil;
        const char* tl;
        const char* doviz;
    } yillar[] = {{"2004", "1.235", "100"}, {"2026", "1.234,56", "99,75"}};
    for (const auto& y : yillar) {
        SCOPED_TRACE(y.yil);
        // The working year stays set while ayar lives, for the card opened below.
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        {
            TFormIskKuralSakla f(ctx, no);
            EXPECT_EQ(f.EditFiyatTl->text(), S(y.tl));
            EXPECT_EQ(f.EditFiyatDoviz->text(), S(y.doviz));
            f.BtnSakla->click();
        }
        const IskKurali s = IskKuraliOku(db, no);
        EXPECT_DOUBLE_EQ(s.FIYAT_TL.toDouble(), 1234.56) << "special TL price saved untouched";
        EXPECT_DOUBLE_EQ(s.FIYAT_DOVIZ.toDouble(), 99.75) << "special foreign price saved untouched";
    }
    const test::CalismaYiliAyari ayar(ctx, "2004");
    {
        TFormIskKuralSakla f(ctx, no);
        f.EditFiyatTl->selectAll();
        // Typed "2345,67" over the selected field replaces the stored TL price.
        QTest::keyClicks(f.EditFiyatTl, S("2345,67"));
        f.BtnSakla->click();
    }
    EXPECT_DOUBLE_EQ(IskKuraliOku(db, no).FIYAT_TL.toDouble(), 2345.67) << "typed price";
}

} // namespace
