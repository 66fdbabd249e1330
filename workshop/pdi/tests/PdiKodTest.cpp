/*
 * Tests the code tables behind PDI fault lines, running each case against both PdiHataYerleri()
 * and PdiHataKodlari(). A code used on a fault line is reported in use and is refused by PdiKodSil
 * with a message. The database's key also refuses its delete. Once the record is saved without the
 * line, the code can be deleted. A code card with a blank or existing code is refused before any
 * row is written, while re-saving an existing card under its own code is accepted.
 */
#include "PdiFixture.h"
#include "workshop/pdi/PdiKodlari.h"
#include "guard/FormGuard.h"
#include "db/KayitSurumu.h"
#include "util/Utf8.h"

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

namespace {
using tornaly::text::S;
}

TEST_F(PdiTest, ACodeInUseIsNotDeletedUntilItsLineGoes)
{
    // One record with one fault line that uses both the place OTP and the code CZK, so a code from
    // each table is in use.
    const QString no = addPdi(kSase, {{S("OTP"), S("CZK")}});
    struct Case {
        const char* ad;
        const PdiKodTablosu& tablo;
        const char* kod;
        const char* mesaj;
    };
    const QList<Case> cases{
        {"error place", PdiHataYerleri(), "OTP", "Bu Kayıt PDI a işlenmiş. Silinemez!"},
        {"error code", PdiHataKodlari(), "CZK", "Bu Hata Kodu PDI Listesine İşlenmiş.Silinemez!"},
    };
    for (const Case& c : cases) {
        const QString say = S("SELECT COUNT(*) FROM %1").arg(c.tablo.tablo);
        // Row count taken before the refused delete; an equal count afterwards shows the refusal
        // comes before any write.
        const int once = count(say);
        EXPECT_TRUE(PdiKodKullanimda(db, c.tablo, S(c.kod))) << c.ad;
        // Guard returns false when the call is refused, and the refusal's text becomes
        // messages.lastText().
        EXPECT_FALSE(Guard([&] { PdiKodSil(db, c.tablo, S(c.kod)); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
        EXPECT_EQ(count(say), once) << c.ad;
        // The fault line's key refuses the delete in the database as well.
        EXPECT_THROW(db.exec(S("DELETE FROM %1 WHERE %2 = :K").arg(c.tablo.tablo, c.tablo.kodKolonu), {{S("K"), S(c.kod)}}),
                     DbError)
            << c.ad;
    }
    PdiKaydi k = PdiOku(db, no);
    // Saving the record with no fault lines (false: an existing record) frees both codes, so the
    // second loop's deletes succeed.
    k.hatalar.clear();
    PdiKaydet(db, k, false);
    for (const Case& c : cases) {
        PdiKodSil(db, c.tablo, S(c.kod));
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM %1 WHERE %2 = :K").arg(c.tablo.tablo, c.tablo.kodKolonu), {{S("K"), S(c.kod)}}),
                  0)
            << c.ad;
    }
}

TEST_F(PdiTest, ACodeCardRefusesAnEmptyOrDuplicateCode)
{
    struct Case {
        const char* ad;
        const PdiKodTablosu& tablo;
        const char* kod;
        const char* mesaj;
    };
    const QList<Case> cases{
        {"empty error code", PdiHataKodlari(), "  ", "Hata Kodu Bilgisini Vermeden Kayıt Saklanamaz."},
        {"empty error place", PdiHataYerleri(), "", "Hata Yeri Kodu Bilgisini Vermeden Kayıt Saklanamaz."},
        {"existing error code", PdiHataKodlari(), "CZK", "Aynı Kodlu Kayıt Var."},
        {"existing error place", PdiHataYerleri(), "KPT", "Aynı Kodlu Kayıt Var."},
    };
    for (const Case& c : cases) {
        const QString say = S("SELECT COUNT(*) FROM %1").arg(c.tablo.tablo);
        const int once = count(say);
        // Two blanks count as empty like "", and CZK and KPT already exist in the fixture, so all
        // four are refused as new cards.
        EXPECT_FALSE(Guard([&] { PdiKodKaydet(db, c.tablo, S(c.kod), S("Yeni"), true, {}, YeniKayitSurumu); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
        EXPECT_EQ(count(say), once) << c.ad;
    }
    // The existing CZK card saved under its own old code with a new name passes the duplicate
    // check, and the name is read back.
    PdiKodKaydet(db, PdiHataKodlari(), S("CZK"), S("Derin Çizik"), false, S("CZK"), 0);
    EXPECT_EQ(PdiHataAdi(db, S("CZK")), S("Derin Çizik"));
}
