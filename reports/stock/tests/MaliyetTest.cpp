// Average cost: what each movement does to a part's figures, the stored
// months and their chain, and the answers to bad input.
#include "StokMaliyetFixture.h"

#include "guard/FormGuard.h"

#include "connection/DialogRunner.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "reports/stock/MaliAnaliz.h"
#include "settings/Settings.h"
#include "stock/cards/StokBr.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/ZipEntry.h"

#include <QRadioButton>
#include <QGroupBox>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace tornaly;
using namespace tornaly::reports;
using namespace tornaly::test;

namespace {

// Fixture for the average-cost tests. Its helpers build a criterion for 2026, pull one part's row
// out of an analysis, and count stored months, so each test only needs to set up its movements and
// the figures it expects.
class Ortalama : public StokMaliyetTest {
protected:
    // Builds a yearly-method criterion for the whole 2026 calendar year. The tests pass an empty
    // warehouse to mean every warehouse, and a code such as "1" or "3" for one warehouse.
    MaliyetKriter yillik(const QString& depo = {})
    {
        MaliyetKriter k;
        k.yontem = MaliyetYontemi::Yillik;
        k.bas = QDate(2026, 1, 1);
        k.son = QDate(2026, 12, 31);
        k.depo = depo;
        return k;
    }
    // Runs the analysis and returns the first row for the given part number. If the part has no
    // row, it returns a default-built row, so the figures compared are the defaults and there is
    // no separate failure. Part numbers here are whole numbers, so comparing doubles for equality
    // is exact.
    MaliyetSatiri parca(const MaliyetKriter& k, double stok = 1)
    {
        for (const MaliyetSatiri& r : MaliyetAnalizi(db, ctx, k))
            if (r.STOK_NO == stok)
                return r;
        return {};
    }
    // Counts the STKAYMAL rows stored for 2026 in the given month. The tests use it to see whether
    // a run stored that month.
    int sakli(int ay) { return int(tek(QStringLiteral("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2026 AND AY = :A"), {{QStringLiteral("A"), ay}})); }
};

// The figures a case expects for one part: opening quantity and amount, quantity and amount in and
// out, quantity left, and average cost. The test derives cost of issues, value left and profit
// from these rather than listing them.
struct Beklenen {
    double dbMik, dbTut, girMik, girTut, cikMik, cikTut, kalMik, ortMaliyet;
};

} // namespace

TEST_F(Ortalama, EachMovementMovesTheFiguresTheWayItGoes)
{
    // Each case holds a name for failure messages, the movements it writes, the warehouse filter,
    // the negative-stock option and the expected figures.
    struct Case {
        const char* ad;
        std::function<void(Ortalama&)> hareketler;
        QString depo;
        bool negatifSifir;
        Beklenen b;
    };
    // The cases call alis/satis as (kind, date, part, warehouse, quantity, amount) and hrk as
    // (part, warehouse, date, kind, in, out, price). gun takes month and day, and a year only when
    // it is not 2026.
    const QList<Case> cases{
        {"purchases and a sale",
         [](Ortalama& t) {
             // 10 at 7 plus 10 at 9 gives 20 in for 160, so the average is 8. The sale of 5 brings
             // 100, which leaves 15. Cost of the issue is 5 × 8 = 40 and profit is 100 − 40 = 60.
             t.alis("F", gun(2, 1), 1, "1", 10, 70);
             t.alis("F", gun(3, 1), 1, "1", 10, 90);
             t.satis("F", gun(4, 1), 1, "1", 5, 100);
         },
         {}, true, {0, 0, 20, 160, 5, 100, 15, 8}},
        {"a customer's return comes in",
         [](Ortalama& t) {
             // A purchase of kind "A" still counts as an input: 12 in for 80 + 16 = 96, which
             // averages 8.
             t.alis("F", gun(2, 1), 1, "1", 10, 80);
             t.alis("A", gun(3, 1), 1, "1", 2, 16);
         },
         {}, true, {0, 0, 12, 96, 0, 0, 12, 8}},
        {"a return to the supplier goes out",
         [](Ortalama& t) {
             // A sale of kind "A" counts as an output at its own amount: 3 out for 24, leaving 10
             // − 3 = 7 at 8.
             t.alis("F", gun(2, 1), 1, "1", 10, 80);
             t.satis("A", gun(3, 1), 1, "1", 3, 24);
         },
         {}, true, {0, 0, 10, 80, 3, 24, 7, 8}},
        {"the opening is valued at the average carried into the year, not at all it took in",
         [](Ortalama& t) {
             // In December 2025, 10 come in at 5 and 4 are sold, so 6 open 2026 at 5, worth 30
             // rather than the 50 taken in. February adds 6 for 42, so the average is (30 + 42) /
             // 12 = 6.
             t.hrk(1, "1", gun(12, 1, 2025), "D", 10, 0, 5);
             t.satis("F", gun(12, 15, 2025), 1, "1", 4, 40);
             t.alis("F", gun(2, 1), 1, "1", 6, 42);
         },
         {}, true, {6, 30, 6, 42, 0, 0, 12, 6}},
        {"a transfer leaves every warehouse together unchanged",
         [](Ortalama& t) {
             // The "O" pair takes 4 out of warehouse 1 and puts 4 into warehouse 3. Over every
             // warehouse the two rows cancel, so nothing is counted out.
             t.alis("F", gun(2, 1), 1, "1", 10, 80);
             t.hrk(1, "1", gun(3, 1), "O", 0, 4, 8);
             t.hrk(1, "3", gun(3, 1), "O", 4, 0, 8);
         },
         {}, true, {0, 0, 10, 80, 0, 0, 10, 8}},
        {"a transfer takes out of the warehouse it leaves",
         [](Ortalama& t) {
             // Filtered to warehouse 1, the transfer counts as 4 out at the average 8, which is
             // 32, leaving 6.
             t.alis("F", gun(2, 1), 1, "1", 10, 80);
             t.hrk(1, "1", gun(3, 1), "O", 0, 4, 8);
             t.hrk(1, "3", gun(3, 1), "O", 4, 0, 8);
         },
         QStringLiteral("1"), true, {0, 0, 10, 80, 4, 32, 6, 8}},
        {"a transfer brings into the warehouse it reaches",
         [](Ortalama& t) {
             // Filtered to warehouse 3, only the incoming half is seen: 4 in at the transfer price
             // 8, worth 32, with nothing issued.
             t.alis("F", gun(2, 1), 1, "1", 10, 80);
             t.hrk(1, "1", gun(3, 1), "O", 0, 4, 8);
             t.hrk(1, "3", gun(3, 1), "O", 4, 0, 8);
         },
         QStringLiteral("3"), true, {0, 0, 4, 32, 0, 0, 4, 8}},
        {"a cash-slip line goes out at its price",
         [](Ortalama& t) {
             // An "M" row goes out at its own price of 15, so 2 out brings 30. The cost basis
             // stays at the average 8, and 8 are left.
             t.alis("F", gun(2, 1), 1, "1", 10, 80);
             t.hrk(1, "1", gun(3, 1), "M", 0, 2, 15);
         },
         {}, true, {0, 0, 10, 80, 2, 30, 8, 8}},
        {"issued beyond stock, negatives counted as nothing",
         [](Ortalama& t) {
             // 2 in at 10 and 5 out leaves −3. With negatifSifir set, the quantity left reads 0,
             // so the value left is 0 instead of −30.
             t.alis("F", gun(2, 1), 1, "1", 2, 20);
             t.satis("F", gun(3, 1), 1, "1", 5, 75);
         },
         {}, true, {0, 0, 2, 20, 5, 75, 0, 10}},
        {"issued beyond stock, negatives kept",
         [](Ortalama& t) {
             // The same movements with negatives kept: 3 short, worth −3 × 10 = −30.
             t.alis("F", gun(2, 1), 1, "1", 2, 20);
             t.satis("F", gun(3, 1), 1, "1", 5, 75);
         },
         {}, false, {0, 0, 2, 20, 5, 75, -3, 10}},
        {"the service warehouse's work-order invoices go out, its arrivals stay out",
         [](Ortalama& t) {
             // The "I" row out of warehouse 1 and the "G" row into service warehouse 2 do not
             // count. The service warehouse's "C" issue does: 3 out for 36 at cost 3 × 8 = 24,
             // leaving 7.
             t.alis("F", gun(2, 1), 1, "1", 10, 80);
             t.hrk(1, "1", gun(3, 1), "I", 0, 3, 8);
             t.hrk(1, "2", gun(3, 1), "G", 3, 0, 8);
             t.hrk(1, "2", gun(3, 2), "C", 0, 3, 12);
         },
         {}, true, {0, 0, 10, 80, 3, 36, 7, 8}},
    };
    for (const Case& c : cases) {
        // temizle() is called before each case's movements, because each case's expectations
        // assume only its own movements.
        temizle();
        c.hareketler(*this);
        MaliyetKriter k = yillik(c.depo);
        // The negative-stock option comes from the case, so one movement set can be checked both
        // ways.
        k.negatifSifir = c.negatifSifir;
        const MaliyetSatiri r = parca(k);
        EXPECT_DOUBLE_EQ(r.DB_MIK, c.b.dbMik) << c.ad;
        EXPECT_NEAR(r.DB_TUT, c.b.dbTut, 1e-9) << c.ad;
        EXPECT_DOUBLE_EQ(r.T_GIRMIK, c.b.girMik) << c.ad;
        EXPECT_NEAR(r.T_GIRTUT, c.b.girTut, 1e-9) << c.ad;
        EXPECT_DOUBLE_EQ(r.T_CIKMIK, c.b.cikMik) << c.ad;
        EXPECT_NEAR(r.T_CIKTUT, c.b.cikTut, 1e-9) << c.ad;
        EXPECT_DOUBLE_EQ(r.KAL_MIK, c.b.kalMik) << c.ad;
        EXPECT_NEAR(r.ORTMALIYET, c.b.ortMaliyet, 1e-9) << c.ad;
        // Cost of issues, value left and profit must equal these products. In the first case that
        // is 5 × 8 = 40, 15 × 8 = 120 and 100 − 40 = 60.
        EXPECT_NEAR(r.SATMALIYET, c.b.cikMik * c.b.ortMaliyet, 1e-9) << c.ad;
        EXPECT_NEAR(r.KALANTUT, c.b.kalMik * c.b.ortMaliyet, 1e-9) << c.ad;
        EXPECT_NEAR(r.KARTUT, c.b.cikTut - c.b.cikMik * c.b.ortMaliyet, 1e-9) << c.ad;
    }
}

// The service warehouse's work-order issues count whenever "Servis depoyu
// hesaba kat" is ticked, also beside a picked warehouse (the form ticks it
// for every warehouse but the main one); cleared, they never count.
TEST_F(Ortalama, TickedServiceIssuesCountBesideAPickedWarehouse)
{
    struct Case {
        const char* ad;
        const char* depo;
        bool servis;
        double cikMik;
    };
    const QList<Case> cases{
        {"a branch warehouse, box ticked", "3", true, 4},
        {"a branch warehouse, box cleared", "3", false, 0},
        {"every warehouse, box ticked", "", true, 4},
    };
    // Warehouse 3 takes 10 in with an "L" slip, and in March the service warehouse 2 issues 4 with
    // "C". So the only output that can appear is the service issue.
    hrk(1, "3", gun(2, 1), "L", 10, 0, 5);
    hrk(1, "2", gun(3, 1), "C", 0, 4, 5);
    for (const Case& c : cases)
        for (const MaliyetYontemi y : {MaliyetYontemi::Yillik, MaliyetYontemi::Aylik}) {
            MaliyetKriter k = yillik(QString::fromUtf8(c.depo));
            k.yontem = y;
            k.yil = 2026;
            k.ay = 3;
            k.servisHesapla = c.servis;
            EXPECT_DOUBLE_EQ(parca(k).T_CIKMIK, c.cikMik) << c.ad << (y == MaliyetYontemi::Aylik ? " monthly" : " yearly");
        }
}

TEST_F(Ortalama, TotalsAgreeWithPlainSums)
{
    // Three parts over three warehouses and the year, every kind of document.
    for (int p = 1; p <= 3; ++p)
        for (int m = 1; m <= 12; ++m) {
            const char* depo = m % 3 == 0 ? "3" : "1";
            // Months divisible by 3 book to warehouse 3. Quantity in is 5 + p + m % 4 at a unit
            // price of 10 + m, so part 1 in January takes 7 at 11, which is 77.
            alis("F", gun(m, 2), p, depo, 5 + p + m % 4, (5 + p + m % 4) * (10 + m));
            // The sale quantity is 2 + m % 3 at 25.5 each, so part 1 in January sells 3 for 76.5.
            satis("F", gun(m, 20), p, depo, 2 + m % 3, (2 + m % 3) * 25.5);
            // Every fourth month adds a sale of kind "A", and every fifth a purchase of kind "E",
            // so the invoice-line sums include these kinds as well.
            if (m % 4 == 0)
                satis("A", gun(m, 22), p, depo, 1, 11);
            if (m % 5 == 0)
                alis("E", gun(m, 23), p, depo, 1, 9);
        }
    const QVector<MaliyetSatiri> rows = MaliyetAnalizi(db, ctx, yillik());
    ASSERT_EQ(rows.size(), 3);
    for (const MaliyetSatiri& r : rows) {
        const QVariantMap b{{QStringLiteral("P"), r.STOK_NO}};
        // The figures are checked against plain sums over the invoice-line tables and STOKMIK,
        // each bound to the row's part.
        EXPECT_DOUBLE_EQ(r.T_GIRMIK, tek(QStringLiteral("SELECT SUM(MIKTAR) FROM ALISAYR WHERE STOK_NO = :P"), b));
        EXPECT_NEAR(r.T_GIRTUT, tek(QStringLiteral("SELECT SUM(GER_TUT) FROM ALISAYR WHERE STOK_NO = :P"), b), 1e-6);
        EXPECT_DOUBLE_EQ(r.T_CIKMIK, tek(QStringLiteral("SELECT SUM(MIKTAR) FROM SATISAYR WHERE STOK_NO = :P"), b));
        EXPECT_NEAR(r.T_CIKTUT, tek(QStringLiteral("SELECT SUM(GER_TUT) FROM SATISAYR WHERE STOK_NO = :P"), b), 1e-6);
        EXPECT_DOUBLE_EQ(r.KAL_MIK, tek(QStringLiteral("SELECT SUM(MIKTAR) FROM STOKMIK WHERE STOK_NO = :P"), b));
        // What was issued and what is left share out all that was valued.
        EXPECT_NEAR(r.SATMALIYET + r.KALANTUT, r.DB_TUT + r.KART_GIRTUT, 1e-6);
    }
    // One warehouse's figures are its own share of the whole.
    double girMik = 0;
    // Only warehouses 1 and 3 carry movements, so the intake of the two per-warehouse runs must
    // add up to all purchase lines.
    for (const QString& d : {QStringLiteral("1"), QStringLiteral("3")})
        for (const MaliyetSatiri& r : MaliyetAnalizi(db, ctx, yillik(d)))
            girMik += r.T_GIRMIK;
    EXPECT_DOUBLE_EQ(girMik, tek(QStringLiteral("SELECT SUM(MIKTAR) FROM ALISAYR")));
}

TEST_F(Ortalama, MonthsOpenFromTheStoredMonthBefore)
{
    alis("F", gun(12, 5, 2025), 1, "1", 4, 28); // stored December of the year before: 4 at 7
    alis("F", gun(1, 10), 1, "1", 6, 48);
    satis("F", gun(1, 20), 1, "1", 4, 60);
    alis("F", gun(2, 5), 1, "3", 6, 60);
    satis("F", gun(2, 20), 1, "1", 2, 40);
    // The stored December 2025 row is written straight into STKAYMAL, because January's opening is
    // read from it.
    db.exec(QStringLiteral("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, STOK_KOD, DEPO_KODU, MIKTAR, MALIYET) "
                           "VALUES (2025, 12, 1, 'P-1', '1', 4, 7)"));
    MaliyetKriter k;
    k.yontem = MaliyetYontemi::Aylik;
    k.yil = 2026;
    // Runs months 1 to 2 in one batch. Each month opens from the month before, so January is
    // stored before February is worked.
    TopluHesapla(db, ctx, k, 1, 2);
    // January: (4 x 7 + 48) / 10 = 7.6; 6 left in warehouse 1.
    EXPECT_NEAR(tek(QStringLiteral("SELECT MALIYET FROM STKAYMAL WHERE YIL = 2026 AND AY = 1 AND DEPO_KODU = '1'")), 7.6,
                1e-9);
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT MIKTAR FROM STKAYMAL WHERE YIL = 2026 AND AY = 1 AND DEPO_KODU = '1'")), 6);
    // February per warehouse: 1 opens with 6 at 7.6 and issues 2; 3 takes 6 in at 10.
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT MIKTAR FROM STKAYMAL WHERE YIL = 2026 AND AY = 2 AND DEPO_KODU = '1'")), 4);
    EXPECT_NEAR(tek(QStringLiteral("SELECT MALIYET FROM STKAYMAL WHERE YIL = 2026 AND AY = 2 AND DEPO_KODU = '1'")), 7.6,
                1e-9);
    EXPECT_NEAR(tek(QStringLiteral("SELECT MALIYET FROM STKAYMAL WHERE YIL = 2026 AND AY = 2 AND DEPO_KODU = '3'")), 10,
                1e-9);
    // The list of February over every warehouse opens from January's stored value.
    k.ay = 2;
    const MaliyetSatiri r = parca(k);
    EXPECT_DOUBLE_EQ(r.DB_MIK, 6);
    EXPECT_NEAR(r.DB_TUT, 45.6, 1e-9);
    EXPECT_NEAR(r.ORTMALIYET, (45.6 + 60) / 12, 1e-9);

    // The stored chain is what a fresh run of the same months stores.
    auto depo = [&] {
        QStringList out;
        Query q(db, QStringLiteral("SELECT AY, DEPO_KODU, STOK_NO, MIKTAR, MALIYET, DB_MIK, DB_TUT, GIR_MIK, GIR_TUT, "
                                   "CIK_MIK, CIK_TUT FROM STKAYMAL WHERE YIL = 2026 ORDER BY AY, DEPO_KODU, STOK_NO"));
        q.exec();
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < 11; ++i)
                f << QString::number(q.value(i).toDouble(), 'f', 6);
            out << f.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList zincir = depo();
    // The months are cleared and stored again one at a time, January first, because February opens
    // from January's stored row.
    db.exec(QStringLiteral("DELETE FROM STKAYMAL WHERE YIL = 2026"));
    for (int ay = 1; ay <= 2; ++ay) {
        k.ay = ay;
        AyiSakla(db, ctx, k);
    }
    EXPECT_EQ(depo(), zincir);
    // A batch over months already stored must leave the same rows, not a second set.
    TopluHesapla(db, ctx, k, 1, 2);
    EXPECT_EQ(depo(), zincir);
}

// An opening slip writes its kind D rows and rebuilds the stored month 12 of
// the year before from them: the monthly chain takes the opening once.
TEST_F(Ortalama, TheYearsOpeningSlipCountsOnceInTheMonthlyChain)
{
    // The "D" opening slip is dated 2 January 2026, and the matching December 2025 row, 10 at 5,
    // is stored by hand.
    hrk(1, "1", gun(1, 2), "D", 10, 0, 5);
    db.exec(QStringLiteral("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, STOK_KOD, DEPO_KODU, MIKTAR, MALIYET) "
                           "VALUES (2025, 12, 1, 'P-1', '1', 10, 5)"));
    alis("F", gun(2, 3), 1, "1", 10, 70);
    MaliyetKriter k;
    k.yontem = MaliyetYontemi::Aylik;
    k.yil = 2026;
    TopluHesapla(db, ctx, k, 1, 2);
    const QString ay = QStringLiteral("SELECT %1 FROM STKAYMAL WHERE YIL = 2026 AND AY = :A AND DEPO_KODU = '1'");
    // January opens with the 10 and shows no intake, so the "D" row is not counted a second time
    // as an input.
    EXPECT_DOUBLE_EQ(tek(ay.arg(QStringLiteral("DB_MIK")), {{QStringLiteral("A"), 1}}), 10);
    EXPECT_DOUBLE_EQ(tek(ay.arg(QStringLiteral("GIR_MIK")), {{QStringLiteral("A"), 1}}), 0);
    // February adds 10 for 70: (50 + 70) / 20 = 6.
    EXPECT_DOUBLE_EQ(tek(ay.arg(QStringLiteral("MIKTAR")), {{QStringLiteral("A"), 2}}), 20);
    EXPECT_NEAR(tek(ay.arg(QStringLiteral("MALIYET")), {{QStringLiteral("A"), 2}}), 6, 1e-9);
    // The yearly run, opening from the ledger, ends where the chain ends.
    const MaliyetSatiri y = parca(yillik());
    EXPECT_DOUBLE_EQ(y.KAL_MIK, 20);
    EXPECT_NEAR(y.ORTMALIYET, 6, 1e-9);
}

// Each kind of movement in a stored month: slips and transfers count where
// they happened, the service warehouse's issues under the main warehouse,
// purchases and sales by their invoice lines; the rest of the ledger, and
// rows just outside the month, count nothing.
TEST_F(Ortalama, TheStoredMonthTakesEachKindOfMovementWhereItBelongs)
{
    struct Satir {
        QString depo, kod;
        double girMik, girTut, cikMik, cikTut;
    };
    struct Case {
        const char* ad;
        std::function<void(Ortalama&)> hareket;
        QList<Satir> beklenen; // ordered by warehouse
    };
    // Builds a case that writes one ledger row for part 2 at price 5. Each expected amount is
    // therefore quantity × 5.
    const auto ledger = [](const char* tip, const char* depo, QDateTime t, double gir, double cik) {
        return [=](Ortalama& o) { o.hrk(2, depo, t, tip, gir, cik, 5); };
    };
    // 10 March. The two boundary cases place rows one second before 1 March and exactly at 1
    // April.
    const QDateTime ay = gun(3, 10);
    const QList<Case> cases{
        {"a slip brings parts in", ledger("L", "1", ay, 4, 0), {{"1", "P-2", 4, 20, 0, 0}}},
        {"a slip sends parts out of the branch", ledger("F", "3", ay, 0, 2), {{"3", "P-2", 0, 0, 2, 10}}},
        {"a count's surplus", ledger("U", "1", ay, 3, 0), {{"1", "P-2", 3, 15, 0, 0}}},
        {"a count's shortage", ledger("Z", "3", ay, 0, 1), {{"3", "P-2", 0, 0, 1, 5}}},
        {"kinds R, T and M", [&](Ortalama& o) {
             o.hrk(2, "1", ay, "R", 0, 1, 5);
             o.hrk(2, "1", ay, "T", 2, 0, 5);
             o.hrk(2, "3", ay, "M", 1, 0, 5);
         }, {{"1", "P-2", 2, 10, 1, 5}, {"3", "P-2", 1, 5, 0, 0}}},
        {"a transfer between warehouses", [&](Ortalama& o) {
             o.hrk(2, "1", ay, "O", 0, 3, 5);
             o.hrk(2, "3", ay, "O", 3, 0, 5);
         }, {{"1", "P-2", 0, 0, 3, 15}, {"3", "P-2", 3, 15, 0, 0}}},
        {"the service warehouse issues to a work order", ledger("C", "2", ay, 0, 2), {{"1", "P-2", 0, 0, 2, 10}}},
        {"an issue kind outside the service warehouse", ledger("C", "1", ay, 0, 2), {}},
        {"a slip in the service warehouse", ledger("L", "2", ay, 4, 0), {}},
        {"the ledger rows of a purchase and a sale", [&](Ortalama& o) {
             o.hrk(2, "1", ay, "A", 5, 0, 5);
             o.hrk(2, "1", ay, "S", 0, 5, 5);
         }, {}},
        {"the year's opening", ledger("D", "1", ay, 7, 0), {}},
        {"the month before", ledger("L", "1", QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)), 4, 0), {}},
        {"the month after", ledger("L", "1", QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 4, 0), {}},
        {"invoices, the service warehouse's under the main one", [&](Ortalama& o) {
             // The invoice in service warehouse 2 is stored under warehouse 1. Warehouse 3 keeps
             // its own 4 in at 36 and 1 out at 12.
             o.alis("F", ay, 2, "2", 10, 70);
             o.alis("F", ay, 2, "3", 4, 36);
             o.satis("F", ay, 2, "3", 1, 12);
         }, {{"1", "P-2", 10, 70, 0, 0}, {"3", "P-2", 4, 36, 1, 12}}},
    };
    MaliyetKriter k;
    k.yontem = MaliyetYontemi::Aylik;
    k.yil = 2026;
    k.ay = 3;
    for (const Case& c : cases) {
        temizle();
        c.hareket(*this);
        // Stores March with the monthly method and then reads back part 2's rows, ordered by
        // warehouse to match the expected list.
        AyiSakla(db, ctx, k);
        QList<Satir> stored;
        Query q(db, QStringLiteral("SELECT DEPO_KODU, STOK_KOD, GIR_MIK, GIR_TUT, CIK_MIK, CIK_TUT FROM STKAYMAL "
                                   "WHERE YIL = 2026 AND AY = 3 AND STOK_NO = 2 ORDER BY DEPO_KODU"));
        q.exec();
        while (q.next())
            stored << Satir{q.text(0), q.text(1), q.value(2).toDouble(), q.value(3).toDouble(),
                            q.value(4).toDouble(), q.value(5).toDouble()};
        // No other part may get a stored row from a case that only moves part 2.
        EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STKAYMAL WHERE STOK_NO <> 2")), 0) << c.ad;
        // A count mismatch stops this test, because the pairwise loop below would otherwise index
        // past the shorter list.
        ASSERT_EQ(stored.size(), c.beklenen.size()) << c.ad;
        for (int i = 0; i < stored.size(); ++i) {
            const Satir& s = stored[i];
            const Satir& b = c.beklenen[i];
            EXPECT_EQ(s.depo, b.depo) << c.ad;
            EXPECT_EQ(s.kod, b.kod) << c.ad;
            EXPECT_DOUBLE_EQ(s.girMik, b.girMik) << c.ad;
            EXPECT_NEAR(s.girTut, b.girTut, 1e-9) << c.ad;
            EXPECT_DOUBLE_EQ(s.cikMik, b.cikMik) << c.ad;
            EXPECT_NEAR(s.cikTut, b.cikTut, 1e-9) << c.ad;
        }
    }
}

TEST_F(Ortalama, RefusedRunsStoreNothing)
{
    alis("F", gun(1, 10), 1, "1", 6, 48);
    MaliyetKriter k;
    k.yontem = MaliyetYontemi::Aylik;
    k.yil = 2026;
    k.ay = 1;
    // January is stored first, so each refused run can be seen to leave it in place and to store
    // no February.
    AyiSakla(db, ctx, k);
    ASSERT_EQ(sakli(1), 1);
    struct Case {
        const char* ad;
        std::function<void()> is;
        QString mesaj;
    };
    // The copies differ from the stored run in one thing only: a group filter, or the yearly
    // method.
    MaliyetKriter filtreli = k;
    filtreli.grup = QStringLiteral("G1");
    MaliyetKriter yillikK = k;
    yillikK.yontem = MaliyetYontemi::Yillik;
    const QList<Case> cases{
        {"last month before the first", [&] { TopluHesapla(db, ctx, k, 5, 3); },
         QStringLiteral("Son ay ilk aydan önce olamaz!")},
        {"a filtered batch", [&] { TopluHesapla(db, ctx, filtreli, 1, 2); },
         QStringLiteral("Lütfen stok ve grup kriteri vermeden çalıştırınız!")},
        {"storing a filtered month", [&] { AyiSakla(db, ctx, filtreli); },
         QStringLiteral("Lütfen stok ve grup kriteri vermeden çalıştırınız!")},
        {"a batch of the yearly method", [&] { TopluHesapla(db, ctx, yillikK, 1, 2); },
         QStringLiteral("Aylık yöntemi seçmelisiniz!")},
    };
    for (const Case& c : cases) {
        // Each refused run is expected to make Guard return false, with the message as the last
        // text shown.
        EXPECT_FALSE(Guard([&] { c.is(); })) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(sakli(1), 1) << c.ad;
        EXPECT_EQ(sakli(2), 0) << c.ad;
    }
}

// The form keeps its choices in "MaliyetAnaliz": the negative-stock option as
// "-1"/"0" (an empty value, and "True", are true), read back when the form
// opens again, and the output choice by its text; every opening starts on
// "Ön İzleme" whatever output was chosen last.
TEST_F(Ortalama, TheFormKeepsItsChoicesAsTheSettingsStoreThem)
{
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    const auto ayar = [](const char* key) {
        return ReadSetting(QString(), QStringLiteral("MaliyetAnaliz"), QString::fromLatin1(key), StoreRegistry);
    };
    // An empty stored value must open the form with the negative-stock box ticked.
    WriteSetting(QString(), QStringLiteral("MaliyetAnaliz"), QStringLiteral("Negatif"), QString(), StoreRegistry);
    {
        TFormMaliAnaliz f(env);
        EXPECT_TRUE(f.cbNegatif->isChecked()) << "an empty value is true";
        f.cbNegatif->setChecked(false);
        // The form is closed at the end of the block, and the settings are read after that. Index
        // 2 is expected to be saved by its text, "Excel".
        f.ComboBox1->setCurrentIndex(2);
    }
    EXPECT_EQ(ayar("Negatif"), QStringLiteral("0"));
    EXPECT_EQ(ayar("YazimSecenek"), QStringLiteral("Excel"));
    {
        TFormMaliAnaliz f(env);
        EXPECT_FALSE(f.cbNegatif->isChecked());
        // The output choice reopens on index 0 even though "Excel" was stored.
        EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("Ön İzleme"));
        f.cbNegatif->setChecked(true);
    }
    EXPECT_EQ(ayar("Negatif"), QStringLiteral("-1"));
    // A value of "True", as well as "-1", must open the box ticked.
    WriteSetting(QString(), QStringLiteral("MaliyetAnaliz"), QStringLiteral("Negatif"), QStringLiteral("True"), StoreRegistry);
    {
        TFormMaliAnaliz f(env);
        EXPECT_TRUE(f.cbNegatif->isChecked()) << "a value stored as True reads as true";
    }
}

// "Hesaplama Yöntemi" and "Sıralama Kriteri" are radio groups; the method
// chosen enables its own boxes.
TEST_F(Ortalama, TheMethodAndSortChoicesAreRadioGroups)
{
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormMaliAnaliz f(env);
    // Returns the group's title followed by its buttons' texts. If no group has that name, it
    // returns "yok", so the comparison fails with a readable value.
    const auto secenekler = [&f](const char* ad) {
        QStringList out;
        auto* kutu = f.findChild<QGroupBox*>(QLatin1String(ad));
        if (!kutu)
            return QStringList{QStringLiteral("yok")};
        out << kutu->title();
        for (QRadioButton* r : kutu->findChildren<QRadioButton*>())
            out << r->text();
        return out;
    };
    EXPECT_EQ(secenekler("rgYontem"), (QStringList{QStringLiteral("Hesaplama Yöntemi"), QStringLiteral("Yıllık Envantere Göre"),
                                                  QStringLiteral("Aylık Envantere Göre"), QStringLiteral("FİFO")}));
    EXPECT_EQ(secenekler("rgSiralama"), (QStringList{QStringLiteral("Sıralama Kriteri"), QStringLiteral("Stok Koda a Göre Sıralı"),
                                                    QStringLiteral("Stok Adına Göre Sıralı")}));
    // Button 1 (monthly) enables the year box and disables the start date. Button 0 (yearly) does
    // the reverse.
    f.rgYontem->button(1)->click();
    EXPECT_TRUE(f.cbYil->isEnabled());
    EXPECT_FALSE(f.DateEdit1->isEnabled());
    f.rgYontem->button(0)->click();
    EXPECT_FALSE(f.cbYil->isEnabled());
    EXPECT_TRUE(f.DateEdit1->isEnabled());
}

TEST_F(Ortalama, TheFormReadsTypedTextBeforeAnythingRuns)
{
    alis("F", gun(1, 10), 1, "1", 6, 48);
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormMaliAnaliz f(env);
    f.rgYontem->button(1)->setChecked(true);
    // A year that is not a number stops the run before anything is listed, so there are no rows
    // and the store button stays disabled.
    f.cbYil->setCurrentText(QStringLiteral("20x6"));
    f.BtnOZYAZ->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("\"20x6\" geçerli bir yıl değil!"));
    EXPECT_TRUE(f.satirlar().isEmpty());
    EXPECT_FALSE(f.BitBtn1->isEnabled());

    // A monthly list, then its store after a Yes.
    f.cbYil->setCurrentText(QStringLiteral("2026"));
    f.cbAy->setCurrentText(QStringLiteral("1"));
    // The preview hook takes the document without showing it, so clicking the button does not open
    // a window.
    report::SetPreviewHook([](const report::Document&) {});
    f.BtnOZYAZ->click();
    ASSERT_EQ(f.satirlar().size(), 1);
    ASSERT_TRUE(f.BitBtn1->isEnabled());
    // Answering No to the store question stores nothing. Answering Yes then stores January's one
    // part.
    messages.answer(MsgNo);
    f.BitBtn1->click();
    EXPECT_EQ(sakli(1), 0);
    messages.answer(MsgYes);
    f.BitBtn1->click();
    EXPECT_EQ(sakli(1), 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Hesaplanan Maliyet 2026 Yılı, 1. Ayı Maliyeti Olarak Kaydedildi."));

    // The batch with its months turned round stores nothing.
    f.ComboBox2->setCurrentText(QStringLiteral("5"));
    f.ComboBox3->setCurrentText(QStringLiteral("3"));
    f.btnToplu->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Son ay ilk aydan önce olamaz!"));
    EXPECT_EQ(sakli(5), 0);

    // The January coefficient typed the Turkish way.
    f.CurrencyEdit1->setText(QStringLiteral("1,5"));
    messages.answer(MsgYes);
    f.Button1->click();
    EXPECT_NEAR(tek(QStringLiteral("SELECT DBD_KATS FROM STKAYMAL WHERE YIL = 2026 AND AY = 101")), 1.5, 1e-12);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Enflasyon Düzeltmesi Tamamlandı."));
    f.CurrencyEdit1->setText(QStringLiteral("bir"));
    f.Button1->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("\"bir\" geçerli bir sayı değil!"));
    // The hook is reset so later tests see the default preview.
    report::SetPreviewHook({});
}

// "Hesapla Sakla" runs its months under the progress window: "İptal" at any
// month stores none of them; run through, every month is stored.
TEST_F(Ortalama, TheBatchRunsUnderTheProgressWindowAndACancelStoresNothing)
{
    alis("F", gun(1, 10), 1, "1", 6, 48);
    satis("F", gun(2, 10), 1, "1", 2, 30);
    report::SetPreviewHook([](const report::Document&) {});
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormMaliAnaliz f(env);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.rgYontem->button(1)->setChecked(true);
    f.cbYil->setCurrentText(QStringLiteral("2026"));
    f.ComboBox2->setCurrentText(QStringLiteral("1"));
    f.ComboBox3->setCurrentText(QStringLiteral("3"));
    // Cancels the batch at step 1, 2 and then 3. Each time, the window must have shown, the cancel
    // message must be last, no progress window may stay open and none of the three months may be
    // stored.
    for (int adim : {1, 2, 3}) {
        test::IptalAdimda iptal(adim);
        messages.answer(MsgYes);
        f.btnToplu->click();
        EXPECT_TRUE(iptal.gorundu) << adim;
        EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
        EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << adim;
        for (int ay : {1, 2, 3})
            EXPECT_EQ(sakli(ay), 0) << adim << " " << ay;
    }
    // Run through without a cancel, all three months are stored and the progress window is closed.
    messages.answer(MsgYes);
    f.btnToplu->click();
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Toplu hesaplama tamamlandı!")));
    for (int ay : {1, 2, 3})
        EXPECT_EQ(sakli(ay), 1) << ay;
    EXPECT_EQ(AcikIlerlemePenceresi(), nullptr);
    report::SetPreviewHook({});
}

TEST_F(Ortalama, AdjustedMonthsCarryTheirWarehouseAndCoefficient)
{
    // The stored December 2025 row gives warehouse 3 an opening of 10 at 4, worth 40.
    db.exec(QStringLiteral("INSERT INTO STKAYMAL (YIL, AY, STOK_NO, STOK_KOD, DEPO_KODU, MIKTAR, MALIYET) "
                           "VALUES (2025, 12, 1, 'P-1', '3', 10, 4)"));
    alis("F", gun(1, 10), 1, "3", 10, 60);
    alis("F", gun(2, 10), 1, "3", 5, 50);
    DuzeltilmisAyHazirla(db, ctx, 2026, 1, 1.5, true);
    // January: opening 40 x 1.5 = 60; (60 + 60) / 20 = 6, in warehouse 3.
    EXPECT_NEAR(tek(QStringLiteral("SELECT DB_TUT FROM STKAYMAL WHERE YIL = 2026 AND AY = 101 AND DEPO_KODU = '3'")), 60,
                1e-9);
    EXPECT_NEAR(tek(QStringLiteral("SELECT MALIYET FROM STKAYMAL WHERE YIL = 2026 AND AY = 101 AND DEPO_KODU = '3'")), 6,
                1e-9);
    // February opens from the adjusted January, 20 at 6 = 120. Adding 50 gives 170 over 25, which
    // is 6.8. Its coefficient is stored as 1, not 9.
    DuzeltilmisAyHazirla(db, ctx, 2026, 2, 9.0, true); // February ignores the opening coefficient
    DuzeltilmisAyHazirla(db, ctx, 2026, 2, 9.0, true); // and keeps one set when prepared twice
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2026 AND AY = 102")), 1);
    EXPECT_NEAR(tek(QStringLiteral("SELECT MALIYET FROM STKAYMAL WHERE YIL = 2026 AND AY = 102")), (120 + 50) / 25.0,
                1e-9);
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT DBD_KATS FROM STKAYMAL WHERE YIL = 2026 AND AY = 102")), 1);
    MaliyetKriter k;
    k.yil = 2026;
    k.ay = 2;
    k.depo = QStringLiteral("3");
    // Asked for February with a closing coefficient of 1.25, the adjusted cost still equals the
    // average, and the 25 left are worth 25 × 6.8 = 170.
    const QVector<MaliyetSatiri> rows = DuzeltilmisAy(db, ctx, k, 1.25);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_NEAR(rows[0].DUZ_MAL, rows[0].ORTMALIYET, 1e-12); // the closing coefficient is December's only
    EXPECT_NEAR(rows[0].KALANTUT, 25 * 170 / 25.0, 1e-9);
}

// The adjusted outputs are not narrowed by a part number left in the
// analysis's "Stok No" box.
TEST_F(Ortalama, AdjustedOutputsTakeEveryPartWhateverTheAnalysisPart)
{
    alis("F", gun(1, 10), 1, "3", 10, 60);
    alis("F", gun(1, 11), 2, "3", 4, 20);
    DuzeltilmisAyHazirla(db, ctx, 2026, 1, 1, true);
    MaliyetKriter k;
    k.yil = 2026;
    k.ay = 1;
    // Part number 0 and part number 1 must both return the two parts.
    for (const double stokNo : {0.0, 1.0}) {
        k.stokNo = stokNo;
        EXPECT_EQ(DuzeltilmisAy(db, ctx, k, 1).size(), 2) << stokNo;
    }
}

namespace {

// The analysis rows sort by the clicked column's amounts, each part's figures
// kept on its row.
TEST_F(Ortalama, TheAnalysisListSortsByTheClickedColumnsAmounts)
{
    // The intake amounts 1250, 99 and 10000 sort one way as numbers and another as formatted text.
    // As text, "1.250,00" would come before "10.000,00" and "99,00".
    alis("F", gun(1, 5), 1, "1", 10, 1250);
    alis("F", gun(1, 6), 2, "1", 3, 99);
    alis("F", gun(1, 7), 3, "1", 40, 10000);
    const QVector<MaliyetSatiri> rows = MaliyetAnalizi(db, ctx, yillik());
    ASSERT_EQ(rows.size(), 3);
    TFormMaliyetList f(rows);
    f.show();
    // Finds a column by its header text, or returns −1 if there is none.
    const auto sutun = [&f](const QString& baslik) {
        int c = -1;
        for (int k = 0; k < f.Grid->model()->columnCount(); ++k)
            if (f.Grid->model()->headerData(k, Qt::Horizontal).toString() == baslik)
                c = k;
        return c;
    };
    const int kod = sutun(QStringLiteral("Stok Kod")), tut = sutun(QStringLiteral("GirTut"));
    ASSERT_GE(kod, 0);
    ASSERT_GE(tut, 0);
    // Lets layout settle, scrolls the header so the section is visible, then clicks the middle of
    // that section.
    const auto tikla = [&f](int kolon) {
        QApplication::processEvents();
        QHeaderView* h = f.Grid->horizontalHeader();
        h->setOffsetToSectionPosition(h->visualIndex(kolon));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2));
    };
    // Lists each row as "code=amount", using the text the grid shows.
    const auto satirlar = [&f, kod, tut] {
        QStringList l;
        for (int r = 0; r < f.Grid->model()->rowCount(); ++r)
            l << f.Grid->model()->index(r, kod).data().toString() + QLatin1Char('=') +
                     f.Grid->model()->index(r, tut).data().toString();
        return l;
    };
    // The first click sorts ascending by amount, so 99 comes first. The second click reverses the
    // order.
    tikla(tut);
    EXPECT_EQ(satirlar(), (QStringList{QStringLiteral("P-2=99,00"), QStringLiteral("P-1=1.250,00"),
                                       QStringLiteral("P-3=10.000,00")}));
    tikla(tut);
    EXPECT_EQ(satirlar(), (QStringList{QStringLiteral("P-3=10.000,00"), QStringLiteral("P-1=1.250,00"),
                                       QStringLiteral("P-2=99,00")}));
}

} // namespace

// The form's keys and outputs: Backspace empties the warehouse (ticking the
// service box again) and the part's look-ups; a part picked after a monthly
// run takes the store away; "Excel" writes the grid's own columns; the prints
// number their rows; a FIFO run keeps the period caption of the run before.
// The year and month boxes each carry their own caption.
TEST_F(Ortalama, TheYearAndMonthBoxesCarryTheirOwnCaptions)
{
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormMaliAnaliz f(env);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QList<QLabel*> etiketler = f.findChildren<QLabel*>();
    // Each box needs a visible label with its own text whose buddy is that box.
    for (const auto& [yazi, kutu] : {std::pair{"Yıl", f.cbYil}, std::pair{"Ay", f.cbAy}}) {
        const bool var = std::any_of(etiketler.cbegin(), etiketler.cend(), [&](const QLabel* l) {
            return l->text() == QString::fromUtf8(yazi) && l->buddy() == kutu && l->isVisible();
        });
        EXPECT_TRUE(var) << yazi;
    }
}

TEST_F(Ortalama, TheFormsKeysOutputsAndCaptionsFollowTheirRun)
{
    alis("F", gun(1, 10), 1, "1", 6, 48);
    alis("F", gun(1, 11), 2, "1", 2, 30);
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormMaliAnaliz f(env);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

    // Backspace on each look-up box.
    f.cmbDepo->setCurrentIndex(f.cmbDepo->findData(QStringLiteral("1")));
    EXPECT_FALSE(f.cbServisHesapla->isChecked()) << "the main warehouse leaves the service issues out";
    // Each box is moved off index 0 first (the warehouse box already is). Backspace must then
    // bring it back to index 0 with empty data.
    for (QComboBox* c : {f.cmbDepo, f.cmbAnaGrup, f.cmbOrjinalYerli}) {
        SCOPED_TRACE(c->objectName().toStdString());
        if (c != f.cmbDepo)
            c->setCurrentIndex(1);
        ASSERT_GT(c->currentIndex(), 0);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Backspace);
        EXPECT_EQ(c->currentIndex(), 0);
        EXPECT_TRUE(c->currentData().toString().isEmpty());
    }
    EXPECT_TRUE(f.cbServisHesapla->isChecked()) << "no warehouse takes the service issues in";

    QList<report::Document> gosterilen;
    // Collects every document sent to preview, so the count shows how many prints were made.
    report::SetPreviewHook([&](const report::Document& d) { gosterilen.append(d); });
    // A yearly list: its print numbers the rows and captions the period.
    f.rgYontem->button(0)->setChecked(true);
    f.DateEdit1->setText(QStringLiteral("01.01.2026"));
    f.DateEdit2->setText(QStringLiteral("31.12.2026"));
    f.ComboBox1->setCurrentText(QStringLiteral("Ön İzleme"));
    f.BtnOZYAZ->click();
    ASSERT_EQ(gosterilen.size(), 1);
    const QString yillik = gosterilen.constLast().dump();
    EXPECT_TRUE(yillik.contains(QStringLiteral("Tarih Aralığı : 01.01.2026 - 31.12.2026"))) << yillik.toStdString();
    // The row numbers the print shows.
    const auto siralar = [](const QString& dump) {
        QStringList l;
        for (const QString& line : dump.split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("| Detail | SIRA |")))
                l << line.section(QLatin1String(" | "), 3, 3);
        return l;
    };
    EXPECT_EQ(siralar(yillik), (QStringList{QStringLiteral("1"), QStringLiteral("2")})) << yillik.toStdString();
    // The second print button must number its rows 1 and 2 in the same way.
    f.BtnEnv->click();
    ASSERT_EQ(gosterilen.size(), 2);
    EXPECT_EQ(siralar(gosterilen.constLast().dump()), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // FIFO sets no period of its own.
    f.rgYontem->button(2)->setChecked(true);
    f.BtnOZYAZ->click();
    ASSERT_EQ(gosterilen.size(), 3);
    EXPECT_TRUE(gosterilen.constLast().dump().contains(QStringLiteral("Tarih Aralığı : 01.01.2026 - 31.12.2026")));

    // "Excel": the grid's columns in the workbook.
    QTemporaryDir dir;
    const QString kitap = dir.filePath(QStringLiteral("maliyet.xlsx"));
    f.rgYontem->button(0)->setChecked(true);
    f.ComboBox1->setCurrentText(QStringLiteral("Excel"));
    // The file dialog is answered with a path in the temporary folder. The headers are then looked
    // for in the workbook's shared strings and first sheet.
    messages.answerFile(kitap);
    f.BtnOZYAZ->click();
    const QByteArray metinler = test::ZipEntry(kitap, QStringLiteral("xl/sharedStrings.xml")) +
                                test::ZipEntry(kitap, QStringLiteral("xl/worksheets/sheet1.xml"));
    for (const char* baslik : {"AnaGrup", "DepoMik", "OrtGirTut", "DuzeltilmisTut"})
        EXPECT_TRUE(metinler.contains(baslik)) << baslik;
    EXPECT_EQ(gosterilen.size(), 3) << "no print shown";
    // The adjusted month's "Excele Aktar" writes the same columns.
    const QString duzeltilmis = dir.filePath(QStringLiteral("duzeltilmis.xlsx"));
    f.cbYil->setCurrentText(QStringLiteral("2026"));
    f.cbAy->setCurrentText(QStringLiteral("1"));
    messages.answerFile(duzeltilmis);
    f.Button2->click();
    EXPECT_TRUE(test::ZipEntry(duzeltilmis, QStringLiteral("xl/sharedStrings.xml")).contains("DuzeltilmisMlyt"));
    EXPECT_EQ(gosterilen.size(), 3) << "no print shown";
    // The coefficients show six decimals once typed.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.CurrencyEdit1->setFocus();
    // Ctrl+A selects the old text so that the typing replaces it. Tab leaves the box, after which
    // the value shows six decimals.
    QTest::keyClick(f.CurrencyEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.CurrencyEdit1, QStringLiteral("1,5"));
    QTest::keyClick(f.CurrencyEdit1, Qt::Key_Tab);
    EXPECT_EQ(f.CurrencyEdit1->text(), QStringLiteral("1,500000"));

    // A monthly run, then a part picked: its store is gone.
    const ModalRunner once = SetModalRunner([](QDialog& d) {
        if (auto* s = qobject_cast<stock::TFormStokBr*>(&d)) {
            s->secilen.StokNo = 2;
            s->secilen.StokKod = QStringLiteral("P-2");
            s->secilen.StokAd = QStringLiteral("Parça 2");
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    f.ComboBox1->setCurrentText(QStringLiteral("Ön İzleme"));
    f.rgYontem->button(1)->setChecked(true);
    f.cbYil->setCurrentText(QStringLiteral("2026"));
    f.cbAy->setCurrentText(QStringLiteral("1"));
    f.BtnOZYAZ->click();
    ASSERT_TRUE(f.BitBtn1->isEnabled());
    // Picking a part after the monthly run must disable the store button.
    f.BtnStokSec->click();
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("2"));
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    SetModalRunner(once);
    report::SetPreviewHook({});
}

// The currency run's column prints on the wide cost report only.
TEST_F(Ortalama, TheNarrowCostReportHasNoCurrencyColumn)
{
    MaliyetSatiri r;
    r.STOK_KOD = QStringLiteral("P-1");
    r.DOVIZ_KODU = QStringLiteral("EUR");
    // With the narrow layout false, the currency column prints; with it true, it does not.
    for (const bool dar : {false, true}) {
        const QString dump = report::Render(MaliyetRaporu({r}, QString(), dar, QString())).dump();
        EXPECT_EQ(dump.contains(QStringLiteral("| DOVIZ_KODU | EUR |")), !dar) << dar;
    }
}
