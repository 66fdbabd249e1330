/*
 * Checks that the orphan clean-up run by stock::BelgeHareketleriniDuzenle removes only rows whose
 * document is gone, using steps that invoicing and workshop each register. SetUp clears the stock
 * side's registered steps, registers the invoicing and workshop ones, then seeds sales, purchases,
 * work-order invoices, work orders, a stock slip and stock movements. Some of these rows point at
 * documents that do not exist. The single test counts what is left per table and movement kind,
 * checks the names and order of the reported steps, and requires that stock quantities agree with
 * the movements afterwards.
 */
#include "invoicing/InvoicingSchema.h"
#include "invoicing/maintenance/FaturaOnarim.h"
#include "stock/ledger/StokMik.h"
#include "stock/maintenance/StokOnarim.h"
#include "testsupport/TestSupport.h"
#include "workshop/maintenance/IsEmriOnarim.h"
#include "util/Utf8.h"

using namespace tornaly;

namespace {

using tornaly::text::S;

// Documents of every kind, some of whose lines and stock movements lost
// their document; the clean-up steps come from the subsystems that own them.
class FaturaOnarimTest : public test::DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // Clearing first means only the steps registered on the next lines run, whatever an
        // earlier test left registered.
        stock::UnregisterBelgeTemizlikleri();
        invoicing::RegisterFaturaTemizlikleri();
        workshop::RegisterIsEmriTemizlikleri();
        // Each kind has a kept and an orphaned case. SATIS 10 and 11 exist but 99 does not. ALIS
        // 20 exists but 77 does not. SERFAT 30 exists but 31 does not. Work order W000001 exists
        // but W000009 does not. The slip with HRKNO 0 exists for the 'D' movement numbered 0,
        // while the 'D' movement numbered 77 has no slip.
        const char* satirlar[] = {
            "INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP) VALUES (10, 'C1', 'İ')",
            "INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP) VALUES (11, 'C1', 'S')",
            "INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP) VALUES (10, 1, 'P')",
            "INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP) VALUES (99, 1, 'P')",
            "INSERT INTO ALIS (ALIS_NO, TIP) VALUES (20, 'F')",
            "INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP) VALUES (20, 1, 'P')",
            "INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP) VALUES (77, 1, 'P')",
            "INSERT INTO SERFAT (SATIS_NO) VALUES (30)",
            "INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, KDV) VALUES (30, 1, 'P', 20)",
            "INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, KDV) VALUES (31, 1, 'P', 20)",
            "INSERT INTO ISEMRI (IS_EMRI_NO) VALUES ('W000001')",
            "INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO) VALUES ('W000001', 2026, 1)",
            "INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO) VALUES ('W000009', 2026, 1)",
            "INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO) VALUES ('W000009', 2026, 1)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, CIKMIK) VALUES (10, 'S', 1, '1', 1)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, CIKMIK) VALUES (11, 'S', 1, '1', 1)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, CIKMIK) VALUES (99, 'S', 1, '1', 1)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK) VALUES (20, 'A', 1, '1', 5)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, CIKMIK) VALUES (30, 'C', 1, '2', 1)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, CIKMIK) VALUES (31, 'C', 1, '2', 1)",
            "INSERT INTO DEPOHRK (ISEMRINO, TIP, STOK_NO, DEPO_KODU, CIKMIK) VALUES ('W000001', 'I', 1, '2', 1)",
            "INSERT INTO DEPOHRK (ISEMRINO, TIP, STOK_NO, DEPO_KODU, GIRMIK) VALUES ('W000009', 'G', 1, '2', 1)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK) VALUES (0, 'D', 1, '1', 10)",
            "INSERT INTO FISTK (HRKNO, TIP, ACIKLAMA1, PERSON_KOD, GIRDEPO) VALUES (0, 'D', 'Devir', 'P01', '1')",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK) VALUES (77, 'D', 1, '1', 4)",
        };
        for (const char* sql : satirlar)
            db.exec(S(sql));
    }
    void TearDown() override
    {
        // The registered steps are cleared again so they do not carry over into the next test.
        stock::UnregisterBelgeTemizlikleri();
        DbTest::TearDown();
    }
    // Counts the rows of a table under a condition pasted straight into the SQL; returns -1 when
    // the count query yields no row.
    int say(const char* tablo, const char* kosul = "1=1")
    {
        Query q(db, S("SELECT COUNT(*) FROM %1 WHERE %2").arg(S(tablo), S(kosul)));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_F(FaturaOnarimTest, EachSubsystemsStepsRemoveOnlyTheirOrphansThenStockRecounts)
{
    // One run of the whole clean-up; its result lists each step under its name, in the order the
    // steps ran.
    const TOnarimSonucu s = stock::BelgeHareketleriniDuzenle(db);
    struct Beklenen {
        const char* tablo;
        const char* kosul;
        int kalan;
        const char* neden;
    };
    // Worked cases: sale 11 exists but is of kind 'S', so its 'S' movement goes along with that of
    // the missing sale 99, leaving only sale 10's. Purchase 20 exists but is of kind 'F', so its
    // 'A' movement goes too. The 'D' row of slip 0 stays, and that of 77 goes.
    const Beklenen beklenen[] = {
        {"SATISAYR", "1=1", 1, "the line of a missing sale goes"},
        {"ALISAYR", "1=1", 1, "the line of a missing purchase goes"},
        {"SERFATDT", "1=1", 1, "the line of a missing work-order invoice goes"},
        {"ISEAYRIN", "1=1", 1, "the part of a missing work order goes"},
        {"ISCILIK", "1=1", 0, "the labour of a missing work order goes"},
        {"DEPOHRK", "TIP='S'", 1, "a sale of another kind and a missing sale lose their movements"},
        {"DEPOHRK", "TIP='A'", 0, "a purchase of kind F is not among İ R L E"},
        {"DEPOHRK", "TIP='C'", 1, "the invoice's movement stays, the orphan goes"},
        {"DEPOHRK", "TIP IN ('I','G')", 1, "the work order's issue stays, the orphan return goes"},
        {"DEPOHRK", "TIP='D'", 1, "the opening slip's row stays, the row of a missing slip goes"},
    };
    for (const Beklenen& b : beklenen)
        EXPECT_EQ(say(b.tablo, b.kosul), b.kalan) << b.tablo << " " << b.kosul << ": " << b.neden;

    QStringList adimlar;
    for (const auto& a : s.adimlar)
        adimlar << a.first;
    // Lines, then movements, for sales, work-order invoices, purchases, work orders and stock
    // slips, with the stock recount last, after every deletion.
    EXPECT_EQ(adimlar, (QStringList{S("Satış kalemleri"), S("Satış stok hareketleri"), S("İş emri fatura kalemleri"),
                                    S("İş emri fatura stok hareketleri"), S("Alış kalemleri"),
                                    S("Alış stok hareketleri"), S("İş emri ayrıntıları"), S("İş emri işçilikleri"),
                                    S("İş emri stok hareketleri"), S("Stok fişi kalemleri"),
                                    S("Stok fişi hareketleri"), S("Stok miktarları yeniden hesaplandı")}));
    // An empty difference list at a tolerance of 1e-9 shows that the recounted quantities match
    // the movements left.
    EXPECT_TRUE(stock::StokMikFarklari(db, 1e-9).isEmpty());
}

} // namespace
