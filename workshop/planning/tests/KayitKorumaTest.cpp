#include "PlanFixture.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"

#include <memory>

// A save keeps what it does not own: the stalls' save, given the copy the
// stall list holds, leaves every column it does not show as stored, and
// refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

class PlanKayitKorumaTest : public test::PlanTest {
public:
    using test::PlanTest::ctx;
    using test::PlanTest::db;
};

using Yer = test::KorunanYer<PlanKayitKorumaTest>;

QVariant stolKur(PlanKayitKorumaTest& t)
{
    StolKaydet(t.db, S("KR1"), S("M"), S("E"), true, YeniKayitSurumu);
    return S("KR1");
}

// The stall's row as the list reads it.
std::function<void(bool)> stolAc(PlanKayitKorumaTest& t, const QVariant& kod)
{
    Query q(t.db, S("SELECT BOLUMU, LIFTVARMI, KAYIT_SURUM FROM STOL WHERE STOLKOD = :K"));
    q.bind(S("K"), kod).exec();
    EXPECT_TRUE(q.next());
    const QString bolum = q.str(S("BOLUMU")), lift = q.str(S("LIFTVARMI"));
    const qint64 surum = KayitSurumuOku(q.value(S("KAYIT_SURUM")));
    return [&t, kod, bolum, lift, surum](bool degistir) {
        StolKaydet(t.db, kod.toString(), degistir ? S("K") : bolum, lift, false, surum);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Stall", {{"STOL", "STOLKOD=:K", "STOLKOD"}}, {}, stolKur, stolAc, {}, {S("BOLUMU")}, {}},
    };
    return l;
}

TEST_F(PlanKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), QDate(2026, 3, 10));
}

} // namespace
