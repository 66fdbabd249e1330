#include "controls/SatirKolonlari.h"
#include "money/Money.h"
#include "context/SessionContext.h"
#include "util/Utf8.h"
#include "testsupport/CalismaYili.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace tornaly;
using tornaly::text::S;

// A namespace of its own: batched with other tests, its names meet none of theirs.
namespace satirkolonlari_test {
namespace {

enum { K_KOD, K_AD, K_MIKTAR, K_FIYAT, K_TUTAR };

// Lines held as named values, as a package keeps its parts.
const SatirKolonu<QVariantMap> kParcaKolonlari[] = {
    {K_KOD, "Stok Kodu", KayitAlani{"STOK_KOD_NO"}, {.salt = true}},
    {K_AD, "Stok Adı", KayitAlani{"STOK_ADI_TR"}, {.uzunluk = 5, .kural = MetinKurali::Kirp}},
    {K_MIKTAR, "Miktarı", KayitAlani{"MIKTAR", true}, {.sifirGorunur = true}},
    {K_FIYAT, "Birim Fiyatı", KayitAlani{"BRFYT", true}, {.eksiOlur = true}},
    {K_TUTAR, "Tutar", KayitAlani{"TUTAR", true}, {.salt = true, .sifirGorunur = true}},
};

QVariantMap parca()
{
    return {{S("STOK_KOD_NO"), S("AB-1 ")}, {S("STOK_ADI_TR"), S(" Filtre ")}, {S("MIKTAR"), 0.0},
            {S("BRFYT"), 1234.5},          {S("TUTAR"), QVariant(QMetaType(QMetaType::Double))}};
}

} // namespace

// A named field shows as its kind: a text trimmed, an amount as 1.234,56, a
// zero blank unless the column shows its zero, a value not there blank.
TEST(SatirKolonlari, ANamedFieldOfALineHeldAsValuesIsShownByItsKind)
{
    const SatirKolonlari<QVariantMap> kolonlar(kParcaKolonlari);
    QVariantMap s = parca();
    EXPECT_EQ(kolonlar.basliklar(), (QStringList{S("Stok Kodu"), S("Stok Adı"), S("Miktarı"), S("Birim Fiyatı"), S("Tutar")}));
    EXPECT_EQ(kolonlar.metin(s, K_KOD), S("AB-1"));
    EXPECT_EQ(kolonlar.metin(s, K_AD), S("Filtre"));
    EXPECT_EQ(kolonlar.metin(s, K_MIKTAR), S("0,00"));
    EXPECT_EQ(kolonlar.metin(s, K_FIYAT), S("1.234,50"));
    EXPECT_EQ(kolonlar.metin(s, K_TUTAR), QString()) << "a value not there shows a figure";
    s[S("BRFYT")] = 0.0;
    EXPECT_EQ(kolonlar.metin(s, K_FIYAT), QString());
    EXPECT_FALSE(kolonlar.tutarMi(K_KOD));
    EXPECT_TRUE(kolonlar.tutarMi(K_MIKTAR));
    EXPECT_TRUE(kolonlar.alaniVar(K_AD));
    EXPECT_DOUBLE_EQ(kolonlar.tutar(parca(), K_FIYAT), 1234.5);
}

// A record field that is not an amount (a quantity, a time, a rate) shows its
// figure in a working year up to 2004 as it does after it; an amount field
// follows the year's money format.
TEST(SatirKolonlari, ARecordFieldThatIsNotAnAmountShowsAlikeInEveryWorkingYear)
{
    enum { K_SURE, K_ORAN, K_FIYAT_ };
    const SatirKolonu<QVariantMap> kolonTablosu[] = {
        {K_SURE, "Süre", KayitAlani{"SURE"}},
        {K_ORAN, "İsk%", KayitAlani{"ISK_ORAN"}},
        {K_FIYAT_, "Fiyat", KayitAlani{"BRFYT", true}},
    };
    const SatirKolonlari<QVariantMap> kolonlar(kolonTablosu);
    const QVariantMap s{{S("SURE"), 1.25}, {S("ISK_ORAN"), 12.5}, {S("BRFYT"), 1234.56}};
    SessionContext ctx;
    struct Case {
        const char* yil;
        const char* fiyat;
    } const cases[] = {{"2004", "1.235"}, {"2026", "1.234,56"}};
    for (const Case& c : cases) {
        const test::CalismaYiliAyari ayar(ctx, c.yil);
        EXPECT_EQ(kolonlar.metin(s, K_SURE), S("1,25")) << c.yil;
        EXPECT_EQ(kolonlar.metin(s, K_ORAN), S("12,50")) << c.yil;
        EXPECT_EQ(kolonlar.metin(s, K_FIYAT_), S(c.fiyat)) << c.yil;
    }
}

// A typed cell goes under the field's name by the column's rules: an amount
// read as 1.234,56 (emptied: zero), a text trimmed and cut; a figure that does
// not read, a minus where none is taken and a column shown only are refused
// with the line as it was.
TEST(SatirKolonlari, ATypedCellGoesUnderTheFieldsNameByItsRules)
{
    const SatirKolonlari<QVariantMap> kolonlar(kParcaKolonlari);
    struct Case {
        const char* ad;
        int kolon;
        const char* yazilan;
        HucreSonucu sonuc;
        const char* alan;
        QVariant deger; // what the field holds after it
    };
    const Case cases[] = {
        {"an amount", K_MIKTAR, "1.250,5", HucreSonucu::Yazildi, "MIKTAR", 1250.5},
        {"an emptied amount", K_FIYAT, " ", HucreSonucu::Yazildi, "BRFYT", 0.0},
        {"a minus where taken", K_FIYAT, "-3", HucreSonucu::Yazildi, "BRFYT", -3.0},
        {"a minus where not", K_MIKTAR, "-3", HucreSonucu::Reddedildi, "MIKTAR", 0.0},
        {"no figure", K_MIKTAR, "12a", HucreSonucu::Reddedildi, "MIKTAR", 0.0},
        {"a text", K_AD, "  Hava filtresi ", HucreSonucu::Yazildi, "STOK_ADI_TR", S("Hava ")},
        {"a column shown only", K_KOD, "X", HucreSonucu::Reddedildi, "STOK_KOD_NO", S("AB-1 ")},
    };
    for (const Case& c : cases) {
        QVariantMap s = parca();
        EXPECT_EQ(kolonlar.yaz(s, c.kolon, S(c.yazilan)), c.sonuc) << c.ad;
        EXPECT_EQ(s.value(S(c.alan)), c.deger) << c.ad;
        EXPECT_EQ(s.size(), parca().size()) << c.ad << ": another field was written";
        if (c.deger.typeId() == QMetaType::Double) {
            EXPECT_EQ(s.value(S(c.alan)).typeId(), QMetaType::Double) << c.ad;
        }
    }
}

} // namespace satirkolonlari_test
