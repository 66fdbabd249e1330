/*
 * Checks KodAdAra, the shared code, name and barcode part search, against eight part cards that
 * SetUp writes into STOK before each test. The fixture's ara turns a mode, a text and the
 * anywhere-in-code flag into an AramaIstegi and returns the STOK_NO of each row found, sorted, so
 * an expected list never depends on the order the search returns. The other two tests read whole
 * rows instead, to check the row limit, the order of an empty search, the extra select expressions
 * and the editor's own condition.
 */
#include "stock/StockSchema.h"
#include "stock/search/KodAdArama.h"
#include "testsupport/TestSupport.h"

#include <algorithm>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

class KodAdAramaTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        struct Kart {
            int no;
            const char* kod;
            const char* ad;
            const char* barkod;
            const char* eski;
        };
        const Kart kartlar[] = {
            {1, "ABC-100", "IŞIK AMPULÜ", "869001", nullptr},
            {2, "abc-200", "ışık anahtarı", "869002", "OLD-9"},
            {3, "İNCE-1", "İnce Conta", "869003", nullptr},
            {4, "X%Y", "Yüzde'li Parça", "869004", nullptr},
            {5, "X_Y", "Alt Çizgili", "869005", nullptr},
            {6, "ZZ-9", "O'Reilly Filtresi", "869006", "ABC-OLD"},
            {8, "OLD-9", "Eski Anahtar", "869008", nullptr},
            {7, "XAY", "Çizgisiz", "869007", nullptr},
        };
        for (const Kart& k : kartlar)
            db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, BARKOD, ESKI_PART_NO) "
                                   "VALUES (:N, :K, :A, 'P', 18, :B, :E)"),
                    {{QStringLiteral("N"), k.no}, {QStringLiteral("K"), QString::fromUtf8(k.kod)},
                     {QStringLiteral("A"), QString::fromUtf8(k.ad)}, {QStringLiteral("B"), QString::fromUtf8(k.barkod)},
                     {QStringLiteral("E"), k.eski ? QVariant(QString::fromUtf8(k.eski)) : QVariant(QMetaType(QMetaType::QString))}});
    }

    QList<int> ara(AramaModu mod, const QString& metin, bool kodIcinde = false)
    {
        AramaIstegi i;
        i.mod = mod;
        i.metin = metin;
        i.kodIcinde = kodIcinde;
        QList<int> out;
        for (const QVariantMap& r : KodAdAra(db, i))
            out << r.value(QStringLiteral("STOK_NO")).toInt();
        // Sorting here is what lets each case list its expected numbers in plain ascending order.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(KodAdAramaTest, OneRulePerMode)
{
    struct Durum {
        AramaModu mod;
        const char* metin;
        QList<int> beklenen;
    };
    // Each case holds a mode, the typed text and the sorted STOK_NO list. For example "ABC-2" in
    // the code mode finds card 2 by its code and card 8 because OLD-9, card 2's old part number,
    // is card 8's code.
    const Durum durumlar[] = {
        // Code: starts with, Turkish case folded; a card whose old part number
        // starts with the text, and the card named as the old part number of
        // a card found (OLD-9 of abc-200).
        {AramaModu::Kod, "abc", {1, 2, 6, 8}},
        {AramaModu::Kod, "ABC-2", {2, 8}},
        {AramaModu::Kod, "ince", {3}},
        {AramaModu::Kod, "BC", {}},
        {AramaModu::Kod, "old-9", {2, 8}},
        {AramaModu::Kod, "  ZZ  ", {6}},
        // Every character typed is literal: "_" and "%" too, and quotes.
        {AramaModu::Kod, "X_", {5}},
        {AramaModu::Kod, "X%", {4}},
        {AramaModu::Kod, "%", {}},
        {AramaModu::Kod, "X%Y' OR '1'='1", {}},
        // Name: contains, Turkish case folded on both backends.
        {AramaModu::Ad, "ışık", {1, 2}},
        {AramaModu::Ad, "IŞIK", {1, 2}},
        {AramaModu::Ad, "işik", {}},
        {AramaModu::Ad, "conta", {3}},
        {AramaModu::Ad, "İNCE", {3}},
        {AramaModu::Ad, "o'reilly", {6}},
        {AramaModu::Ad, "çİzgİ", {5, 7}},
        {AramaModu::Ad, "%", {}},
        // Barcode: the whole barcode only.
        {AramaModu::Barkod, "869004", {4}},
        {AramaModu::Barkod, "86900", {}},
        {AramaModu::Barkod, "86900%", {}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(ara(d.mod, QString::fromUtf8(d.metin)), d.beklenen) << d.metin;
    // The invoices find the text anywhere in the code and the old part
    // number, still literally.
    EXPECT_EQ(ara(AramaModu::Kod, QStringLiteral("bc"), true), (QList<int>{1, 2, 6, 8}));
    // With kodIcinde a "%" still matches only a literal percent sign: card 4 (X%Y) and no other.
    EXPECT_EQ(ara(AramaModu::Kod, QStringLiteral("%"), true), (QList<int>{4}));
}

TEST_F(KodAdAramaTest, EmptyTextListsEverythingInOrderUpToTheLimit)
{
    AramaIstegi i;
    // A text of spaces only counts as empty, and in the code mode an empty text lists every card
    // in code order.
    i.metin = QStringLiteral("  ");
    // With three rows allowed, only the first three come back, and ABC-100 leads them.
    i.sinir = 3;
    QStringList kodlar;
    for (const QVariantMap& r : KodAdAra(db, i))
        kodlar << r.value(QStringLiteral("STOK_KOD_NO")).toString();
    ASSERT_EQ(kodlar.size(), 3);
    EXPECT_EQ(kodlar.first(), QStringLiteral("ABC-100"));
    // The same empty text in the barcode mode finds nothing at all.
    i.mod = AramaModu::Barkod;
    EXPECT_TRUE(KodAdAra(db, i).isEmpty());
}

TEST_F(KodAdAramaTest, FurtherColumnsAndConditionOfTheEditor)
{
    AramaIstegi i;
    i.mod = AramaModu::Ad;
    i.metin = QStringLiteral("ışık");
    // Extra select expressions may carry an alias, and the row is then read by that alias (ESKI).
    i.ekKolonlar = {QStringLiteral("KDV"), QStringLiteral("COALESCE(ESKI_PART_NO, '-') AS ESKI")};
    // The editor's condition is appended as it stands, and its named value comes from ekDegerler;
    // here it drops card 1, leaving card 2 as the only name match.
    i.ekKosul = QStringLiteral("AND STOK_NO <> :HARIC");
    i.ekDegerler = {{QStringLiteral("HARIC"), 1}};
    const QList<QVariantMap> r = KodAdAra(db, i);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("STOK_KOD_NO")).toString(), QStringLiteral("abc-200"));
    EXPECT_EQ(r[0].value(QStringLiteral("KDV")).toDouble(), 18);
    EXPECT_EQ(r[0].value(QStringLiteral("ESKI")).toString(), QStringLiteral("OLD-9"));
}

} // namespace
