/*
 * Tests how NewClaimNo and StoreWithNewClaimNo pick a claim number from the rows already in
 * CLAIMM. Each number falls in the block that the working year and the claim code fix, and it is
 * one above the highest number already inside that block. A full block is refused. The last test
 * runs several workstations at once, each storing claims in its own transactions, and checks the
 * count and both ends of the numbers they produced.
 */
#include "aftersales/AftersalesSchema.h"
#include "aftersales/claims/ClaimNo.h"
#include "guard/IslemReddi.h"
#include "testsupport/TestSupport.h"

#include <stdexcept>

namespace tornaly::aftersales {
namespace {

// Each test starts from an empty CLAIMM with working year 2026 and claim code 12 in ctx, which
// puts its numbers in the block just above kBase.
class ClaimNoTest : public test::DbTest {
protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.CalismaYiliNo = 2026;
        ctx.ClaimKodNo = 12;
    }
    // Stores a bare claim that has only the given number, as the number search sees it.
    void claim(double no) { ekle(db, no, QString()); }
    // A claim with the columns every claim has.
    static void ekle(const Db& db, double no, const QString& notu)
    {
        db.exec(QStringLiteral("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, "
                               "CL_ARACTIP, CL_OZELNOT) VALUES (:NO, 'IE1', :T, :T, 'SASE', 0, 'M', :NOTU)"),
                {{QStringLiteral("NO"), no},
                 {QStringLiteral("T"), QDateTime(QDate(2026, 3, 1), QTime())},
                 {QStringLiteral("NOTU"), notu}});
    }
    // The year's last two digits fill the 1e8 place and the code the 1e4 place, so code 12 of 2026
    // owns kBase+1 to kBase+9999.
    static constexpr double kBase = 26 * 100000000.0 + 12 * 10000.0; // 2600120000
};

TEST_F(ClaimNoTest, NumbersStayInTheRangeOfTheYearAndDealerCode)
{
    struct Case {
        const char* ad;
        QList<double> kayitli;
        double beklenen;
    };
    // Rows outside the block never count: kBase+10007 lies in code 13's block, so the case with it
    // still gives kBase+4. In the last case, kBase-5 and 99e8 are outside the block, so kBase+9 is
    // the highest inside and the next number is kBase+10.
    const QList<Case> cases{
        {"no claims yet", {}, kBase + 1},
        {"only last year's claims", {25 * 100000000.0 + 12 * 10000.0 + 55}, kBase + 1},
        {"an old number below every base", {55}, kBase + 1},
        {"claims of this year", {kBase + 1, kBase + 2, kBase + 40}, kBase + 41},
        {"another dealer code's claim above the range", {kBase + 3, kBase + 10000 + 7}, kBase + 4},
        {"next year's claim only", {27 * 100000000.0 + 12 * 10000.0 + 1}, kBase + 1},
        {"this year, last year and above", {kBase - 5, kBase + 9, 99 * 100000000.0}, kBase + 10},
    };
    for (const Case& c : cases) {
        // The table is emptied for each case so that no case sees another's rows.
        db.exec(QStringLiteral("DELETE FROM CLAIMM"));
        for (double no : c.kayitli)
            claim(no);
        EXPECT_DOUBLE_EQ(NewClaimNo(ctx, db), c.beklenen) << c.ad;
    }
}

TEST_F(ClaimNoTest, AFullRangeGivesNoNumberOfTheNextCode)
{
    // kBase+9999 is the last number of the block; one more would be kBase+10000, which is code
    // 13's base, so the call must throw instead.
    claim(kBase + 9999);
    try {
        NewClaimNo(ctx, db);
        ADD_FAILURE() << "a full range gives a number";
    } catch (const IslemReddi& e) {
        // The refusal is matched by a fragment of its text, so any wording around it may change.
        EXPECT_TRUE(e.text().contains(QStringLiteral("talep numaraları dolmuş"))) << e.text().toStdString();
    }
}

TEST_F(ClaimNoTest, ClaimNumbersStayUniqueAcrossWorkstations)
{
    constexpr int kStations = 6;
    constexpr int kClaims = 5;
    // Each station gets its own connection to the same database profile and its own copy of the
    // context pointing at it; the result is a list of failure texts, empty when every station
    // finished.
    const QStringList failures = test::OnWorkstations(database->profile(), kStations, [&](const Db& own, int i) {
        SessionContext c = ctx;
        c.Database1 = own;
        for (int k = 0; k < kClaims; ++k) {
            // Every claim draws and inserts its number inside one transaction, and the callback
            // writes the row under the number it is given.
            Transaction tx(own);
            StoreWithNewClaimNo(c, own, [&](double no) { ekle(own, no, QStringLiteral("ws%1").arg(i)); });
            tx.commit();
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // With 30 rows, the expected minimum kBase+1 and maximum kBase+30 mean the stations used the
    // block's first numbers and left no gap at either end.
    Query q(db, QStringLiteral("SELECT COUNT(*) AS N, MIN(CL_CLAIMNO) AS ALT, MAX(CL_CLAIMNO) AS UST FROM CLAIMM"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(QStringLiteral("N")), kStations * kClaims);
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("ALT")), kBase + 1);
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("UST")), kBase + kStations * kClaims);
}

} // namespace
} // namespace tornaly::aftersales
