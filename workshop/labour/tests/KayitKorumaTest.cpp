#include "testsupport/KayitKorumaSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/labour/Tarizpar.h"

#include <memory>

// A save keeps what it does not own: the editor of parts per labour code,
// given the row it read, leaves every column it does not show as stored, and
// refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

class IscilikKayitKorumaTest : public test::DbTest {
public:
    using test::DbTest::ctx;
    using test::DbTest::db;

protected:
    void registerSchema() override { workshop::RegisterSchema(); }
};

using Yer = test::KorunanYer<IscilikKayitKorumaTest>;

QVariant tarizparKur(IscilikKayitKorumaTest& t)
{
    TarizparYaz(t.db, {},
                {{S("IZP_KODU"), S("KR1")}, {S("IZP_ARAC_TIPI"), S("GOLF")}, {S("IZP_GRUP"), S("G1")},
                 {S("IZP_MALZEME"), S("P-1")}});
    return S("KR1");
}

// The row as the editor lists it.
std::function<void(bool)> tarizparAc(IscilikKayitKorumaTest& t, const QVariant& kod)
{
    QVariantMap eski;
    for (const QVariantMap& r : TarizparTumu(t.db))
        if (r.value(S("IZP_KODU")).toString().trimmed() == kod.toString())
            eski = r;
    EXPECT_FALSE(eski.isEmpty());
    return [&t, eski](bool degistir) {
        QVariantMap yeni = eski;
        if (degistir)
            yeni[S("IZP_GRUP")] = S("G2");
        TarizparYaz(t.db, eski, yeni);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"İşçiliğe göre parça", {{"TARIZPAR", "IZP_KODU=:K", "IZP_KODU"}}, {}, tarizparKur, tarizparAc, {},
         {S("IZP_GRUP")}, {}},
    };
    return l;
}

TEST_F(IscilikKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), QDate(2026, 3, 10));
}

} // namespace
