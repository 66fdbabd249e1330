#include "PdiFixture.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"
#include "workshop/pdi/PdiKodlari.h"

#include <memory>

// A save keeps what it does not own: the PDI fault codes' and fault places'
// saves, given the copy their windows hold, leave every column they do not
// show as stored, and refuse a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

class PdiKayitKorumaTest : public test::PdiTest {
public:
    using test::PdiTest::ctx;
    using test::PdiTest::db;
};

using Yer = test::KorunanYer<PdiKayitKorumaTest>;

// A code of the table stored as its card stores it.
std::function<QVariant(PdiKayitKorumaTest&)> kodKur(const PdiKodTablosu& (*tablo)())
{
    return [tablo](PdiKayitKorumaTest& t) -> QVariant {
        PdiKodKaydet(t.db, tablo(), S("KR1"), S("Koruma"), true, {}, YeniKayitSurumu);
        return S("KR1");
    };
}

// The code as its card reads it: its name and the version read.
std::function<std::function<void(bool)>(PdiKayitKorumaTest&, const QVariant&)> kodAc(const PdiKodTablosu& (*tablo)())
{
    return [tablo](PdiKayitKorumaTest& t, const QVariant& kod) -> std::function<void(bool)> {
        const PdiKodTablosu& tb = tablo();
        Query q(t.db, S("SELECT %1, KAYIT_SURUM FROM %2 WHERE %3 = :K").arg(tb.adKolonu, tb.tablo, tb.kodKolonu));
        q.bind(S("K"), kod).exec();
        EXPECT_TRUE(q.next());
        const QString ad = q.str(tb.adKolonu);
        const qint64 surum = KayitSurumuOku(q.value(S("KAYIT_SURUM")));
        return [&t, tablo, kod, ad, surum](bool degistir) {
            PdiKodKaydet(t.db, tablo(), kod.toString(), degistir ? S("Yeni ad") : ad, false, kod.toString(), surum);
        };
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"PDI hata kodu", {{"PDIHATAD", "PDI_HATA_KODU=:K", "PDI_HATA_KODU"}}, {}, kodKur(PdiHataKodlari),
         kodAc(PdiHataKodlari), {}, {S("PDI_HATA_ADI")}, {}},
        {"PDI hata yeri", {{"PDIHYER", "HATA_YERI_KODU=:K", "HATA_YERI_KODU"}}, {}, kodKur(PdiHataYerleri),
         kodAc(PdiHataYerleri), {}, {S("HATA_YERI_ADI")}, {}},
    };
    return l;
}

TEST_F(PdiKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), QDate(2026, 3, 10));
}

} // namespace
