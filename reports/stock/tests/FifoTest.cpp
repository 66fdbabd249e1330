// FIFO: each issue takes the oldest open layer of its part and warehouse,
// in date order whatever order the rows were written in.
#include "StokMaliyetFixture.h"
#include "reports/stock/StokCalisma.h"

#include "report/RaporCikti.h"
#include "reports/stock/MaliAnaliz.h"
#include "testsupport/IlerlemeSupport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>

#include <functional>

using namespace tornaly;
using namespace tornaly::reports;
using namespace tornaly::test;

namespace {

// Fixture helpers that read one part's FIFO cost analysis row for 2026 and single values from the
// FIFOLIFO work table.
class Fifo : public StokMaliyetTest {
protected:
    // Runs the FIFO analysis over all warehouses, or over `depo` when one is given, and returns
    // the row whose STOK_NO equals `stok`. When no row matches it returns a default-constructed
    // row, so a missing part fails on its figures rather than on an index.
    MaliyetSatiri liste(const QString& depo = {}, double stok = 1)
    {
        MaliyetKriter k;
        k.yontem = MaliyetYontemi::Fifo;
        k.yil = 2026;
        k.depo = depo;
        // The cases below expect closings of -3 and -4, and they read them with this setting left
        // false.
        k.negatifSifir = false;
        for (const MaliyetSatiri& r : MaliyetAnalizi(db, ctx, k))
            if (r.STOK_NO == stok)
                return r;
        return {};
    }
    // Wraps an expression in a SELECT over FIFOLIFO and returns the single value; for example,
    // fifo("COUNT(*)") counts the walk's rows.
    double fifo(const QString& sql) { return tek(QStringLiteral("SELECT ") + sql + QStringLiteral(" FROM FIFOLIFO")); }
};

} // namespace

TEST_F(Fifo, IssuesTakeTheOldestLayerByDate)
{
    // Each case writes its ledger through `hareketler` and then compares the part's cost of sales,
    // closing quantity, closing value, opening quantity and intake quantity with the list.
    struct Case {
        const char* ad;
        std::function<void(Fifo&)> hareketler;
        double satMal, kalMik, kalTut, dbMik, girMik;
        int satirlar; // FIFOLIFO rows: matches, open layers and uncovered issues
    };
    const QList<Case> cases{
        {"purchases and a sale",
         [](Fifo& t) {
             // 10 at 1 and 10 at 2, then 15 issued: 10×1 + 5×2 = 20 is issued, and 5×2 = 10 is
             // left. That gives two matches and one open layer, so 3 rows.
             t.hrk(1, "1", gun(1, 1), "A", 10, 0, 1);
             t.hrk(1, "1", gun(1, 2), "A", 10, 0, 2);
             t.hrk(1, "1", gun(1, 3), "S", 0, 15, 5);
         },
         20, 5, 10, 0, 20, 3},
        {"a layer used up exactly leaves no empty row",
         [](Fifo& t) {
             t.hrk(1, "1", gun(1, 1), "A", 10, 0, 1);
             t.hrk(1, "1", gun(1, 2), "A", 10, 0, 2);
             t.hrk(1, "1", gun(1, 3), "S", 0, 10, 5);
             t.hrk(1, "1", gun(1, 4), "S", 0, 5, 5);
         },
         20, 5, 10, 0, 20, 3},
        {"a purchase back-dated between two sales",
         [](Fifo& t) {
             // In date order: 10 at 1, a sale of 5 taking 5×1, the back-dated 10 at 3, then a sale
             // of 10 taking 5×1 + 5×3. Cost is 25, and 5×3 = 15 is left. That gives three matches
             // and one open layer.
             t.hrk(1, "1", gun(1, 1), "A", 10, 0, 1);
             t.hrk(1, "1", gun(1, 10), "S", 0, 5, 5);
             t.hrk(1, "1", gun(1, 20), "S", 0, 10, 5);
             t.hrk(1, "1", gun(1, 15), "A", 10, 0, 3);
         },
         25, 5, 15, 0, 20, 4},
        {"a sale written before the earlier-dated purchase that covers it",
         [](Fifo& t) {
             // The 5 issued on day 20 takes from the day-5 layer at 1, although that layer was
             // written last. The closing is 5×1 + 10×2 = 25.
             t.hrk(1, "1", gun(1, 10), "A", 10, 0, 2);
             t.hrk(1, "1", gun(1, 20), "S", 0, 5, 5);
             t.hrk(1, "1", gun(1, 5), "A", 10, 0, 1);
         },
         5, 15, 25, 0, 20, 3},
        {"equal dates go in the order they were written",
         [](Fifo& t) {
             // All three rows share one date, so the layer at 2 that was written first is used:
             // 5×2 = 10 is issued, and 5×2 + 10×1 = 20 is left.
             t.hrk(1, "1", gun(1, 1), "A", 10, 0, 2);
             t.hrk(1, "1", gun(1, 1), "A", 10, 0, 1);
             t.hrk(1, "1", gun(1, 1), "S", 0, 5, 5);
         },
         10, 15, 20, 0, 20, 3},
        {"an issue beyond stock is costed nothing and leaves the closing negative",
         [](Fifo& t) {
             // Only 5 of the 8 issued are covered, costing 5×2 = 10. The other 3 become an
             // uncovered row costing nothing, leaving -3 at value 0.
             t.hrk(1, "1", gun(1, 1), "A", 5, 0, 2);
             t.hrk(1, "1", gun(1, 2), "S", 0, 8, 10);
         },
         10, -3, 0, 0, 5, 2},
        {"issued where it never came in",
         [](Fifo& t) { t.hrk(1, "3", gun(1, 2), "S", 0, 4, 10); },
         0, -4, 0, 0, 0, 1},
        {"an opening is a layer counted as opening only",
         [](Fifo& t) {
             // The opening 5 at 1 is used first: 5×1 + 1×2 = 7. It counts in DB_MIK (5), while
             // T_GIRMIK counts only the purchase (5).
             t.hrk(1, "1", gun(1, 1), "D", 5, 0, 1);
             t.hrk(1, "1", gun(1, 2), "A", 5, 0, 2);
             t.hrk(1, "1", gun(1, 3), "S", 0, 6, 4);
         },
         7, 4, 8, 5, 5, 3},
        {"the service warehouse's work-order invoices leave the main warehouse",
         [](Fifo& t) {
             // Per the case's expectations, the 'I'/'G' pair between warehouses "1" and "2" is not
             // walked. The 'C' issue in "2" is costed from warehouse "1"'s layer: 3×1 = 3, leaving
             // 7 at 1.
             t.hrk(1, "1", gun(1, 1), "A", 10, 0, 1);
             t.hrk(1, "1", gun(1, 2), "I", 0, 3, 1);
             t.hrk(1, "2", gun(1, 2), "G", 3, 0, 1);
             t.hrk(1, "2", gun(1, 3), "C", 0, 3, 9);
         },
         3, 7, 7, 0, 10, 2},
        {"two warehouses keep their own layers",
         [](Fifo& t) {
             // The issue in warehouse "3" takes only that warehouse's layer: 4×5 = 20 is issued.
             // The closing is 10×1 + 6×5 = 40, for a quantity of 16.
             t.hrk(1, "1", gun(1, 1), "A", 10, 0, 1);
             t.hrk(1, "3", gun(1, 2), "A", 10, 0, 5);
             t.hrk(1, "3", gun(1, 3), "S", 0, 4, 9);
         },
         20, 16, 40, 0, 20, 3},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty ledger.
        temizle();
        c.hareketler(*this);
        const MaliyetSatiri r = liste();
        EXPECT_NEAR(r.SATMALIYET, c.satMal, 1e-9) << c.ad;
        EXPECT_NEAR(r.KAL_MIK, c.kalMik, 1e-9) << c.ad;
        EXPECT_NEAR(r.KALANTUT, c.kalTut, 1e-9) << c.ad;
        EXPECT_NEAR(r.DB_MIK, c.dbMik, 1e-9) << c.ad;
        EXPECT_NEAR(r.T_GIRMIK, c.girMik, 1e-9) << c.ad;
        EXPECT_EQ(int(fifo(QStringLiteral("COUNT(*)"))), c.satirlar) << c.ad;
        // A layer used up exactly must not leave a row with both quantities zero.
        EXPECT_EQ(int(tek(QStringLiteral("SELECT COUNT(*) FROM FIFOLIFO WHERE GIRMIK = 0 AND CIKMIK = 0"))), 0) << c.ad;
        // The matches cost what the list says was issued.
        EXPECT_NEAR(tek(QStringLiteral("SELECT COALESCE(SUM(MALIYET * CIKMIK), 0) FROM FIFOLIFO")), c.satMal, 1e-9)
            << c.ad;
    }
}

TEST_F(Fifo, OneWarehouseShowsItsOwnFiguresAndAllOfThemAddUp)
{
    for (int p = 1; p <= 3; ++p)
        for (int m = 1; m <= 12; ++m) {
            // Every month each warehouse takes in more than it issues (7 to 9 against 4 to 6, and
            // 3 against 2). No issue is ever uncovered, so intake value splits exactly into cost
            // of sales and closing value.
            hrk(p, "1", gun(m, 1), "A", 6 + p, 0, 10 + m);
            hrk(p, "3", gun(m, 3), "A", 3, 0, 20 + m);
            hrk(p, "1", gun(m, 15), "S", 0, 4 + m % 3, 40);
            hrk(p, "3", gun(m, 16), "S", 0, 2, 45);
        }
    // Warehouses "1" and "3" each run on their own, and their closing values are summed for part
    // 2.
    double kalTut = 0;
    for (const QString& d : {QStringLiteral("1"), QStringLiteral("3")})
        kalTut += liste(d, 2).KALANTUT;
    const MaliyetSatiri hepsi = liste({}, 2);
    EXPECT_NEAR(hepsi.KALANTUT, kalTut, 1e-6); // not once per warehouse
    // Quantities against the ledger; values: what was taken in is either issued or left.
    const QVariantMap b{{QStringLiteral("P"), 2}};
    // The closing quantity must equal the part's net ledger quantity over every warehouse.
    EXPECT_DOUBLE_EQ(hepsi.KAL_MIK, tek(QStringLiteral("SELECT SUM(GIRMIK - CIKMIK) FROM DEPOHRK WHERE STOK_NO = :P"), b));
    EXPECT_DOUBLE_EQ(hepsi.T_CIKMIK, tek(QStringLiteral("SELECT SUM(CIKMIK) FROM DEPOHRK WHERE STOK_NO = :P"), b));
    EXPECT_NEAR(hepsi.SATMALIYET + hepsi.KALANTUT,
                tek(QStringLiteral("SELECT SUM(GIRMIK * FIYAT) FROM DEPOHRK WHERE STOK_NO = :P"), b), 1e-6);
    // ELMIK is checked against the part's quantities held in STOKMIK.
    EXPECT_DOUBLE_EQ(hepsi.ELMIK, tek(QStringLiteral("SELECT SUM(MIKTAR) FROM STOKMIK WHERE STOK_NO = :P"), b));
    // The FIFO set holds one row per part and warehouse.
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2026 AND AY = 200")), 6);
    // AY = 200 rows hold one row per part and warehouse: 3 parts × 2 warehouses gives 6, and 2 of
    // them belong to P-2.
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2026 AND AY = 200 AND STOK_KOD = 'P-2'")),
                     2);
}

TEST_F(Fifo, TheLastDateLimitsTheWalk)
{
    hrk(1, "1", gun(1, 1), "A", 10, 0, 1);
    hrk(1, "1", gun(3, 31), "S", 0, 4, 5);
    hrk(1, "1", gun(4, 1), "S", 0, 4, 5);
    MaliyetKriter k;
    k.yontem = MaliyetYontemi::Fifo;
    k.yil = 2026;
    // The upper date is inclusive. The 31 March issue counts and the 1 April one does not, so 4
    // are issued and 10 - 4 = 6 are left.
    k.son = QDate(2026, 3, 31);
    const QVector<MaliyetSatiri> rows = MaliyetAnalizi(db, ctx, k);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].T_CIKMIK, 4);
    EXPECT_DOUBLE_EQ(rows[0].KAL_MIK, 6);
}

// A part whose only rows in a warehouse are of kinds the walk leaves out
// ('G', 'I') is still listed there with the stock it holds, up to the upper
// date; a row after that date lists nothing.
TEST_F(Fifo, APartMovedOnlyByRowsTheWalkLeavesOutIsListedWithItsStock)
{
    struct Case {
        const char* ad;
        const char* tip;
        double gir, cik;
        QString depo;
        QDate son;
        bool listede;
    } const cases[] = {
        {"only a 'G' intake, that warehouse", "G", 5, 0, QStringLiteral("3"), {}, true},
        {"only a 'G' intake, every warehouse", "G", 5, 0, QString(), {}, true},
        {"only an 'I' issue, that warehouse", "I", 0, 2, QStringLiteral("3"), {}, true},
        {"only a 'G' intake before the upper date", "G", 5, 0, QStringLiteral("3"), QDate(2026, 1, 2), true},
        {"only a 'G' intake after the upper date", "G", 5, 0, QStringLiteral("3"), QDate(2026, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        temizle();
        // There is a single row in warehouse "3" on 2 January. An upper date of 2 January keeps
        // it, and 1 January drops it.
        hrk(1, "3", gun(1, 2), c.tip, c.gir, c.cik, 4);
        MaliyetKriter k;
        k.yontem = MaliyetYontemi::Fifo;
        k.yil = 2026;
        k.depo = c.depo;
        k.son = c.son;
        k.negatifSifir = false;
        const QVector<MaliyetSatiri> rows = MaliyetAnalizi(db, ctx, k);
        ASSERT_EQ(rows.size(), c.listede ? 1 : 0);
        if (!c.listede)
            continue;
        EXPECT_DOUBLE_EQ(rows[0].STOK_NO, 1);
        // ELMIK shows the stock the row left, while the walk itself has nothing to close.
        EXPECT_DOUBLE_EQ(rows[0].ELMIK, c.gir - c.cik);
        EXPECT_DOUBLE_EQ(rows[0].KAL_MIK, 0); // nothing walked
        // The part still gets its one stored row for warehouse "3".
        EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2026 AND AY = 200 "
                                            "AND DEPO_KODU = '3'")),
                         1);
    }
}

TEST_F(Fifo, TwoWorkstationsRunAtOnceEachWithItsOwnWorkTable)
{
    for (int p = 1; p <= 3; ++p)
        for (int m = 1; m <= 6; ++m) {
            hrk(p, "1", gun(m, 1), "A", 10, 0, m);
            hrk(p, "1", gun(m, 20), "S", 0, 7, 20);
        }
    // A single run on the fixture's connection gives the reference row count.
    const FifoOzeti tek1 = FifoCalistir(db, ctx, 2026, {}, {});
    // -1 marks a workstation that never reported.
    std::vector<qint64> satirlar(2, -1);
    // Two connections run the walk at once. The first runs over every warehouse and the second
    // over "1", which holds every row, so both must produce the same work table.
    const QStringList hatalar = OnWorkstations(database->profile(), 2, [&](const Db& own, int i) {
        SessionContext c = ctx;
        c.Database1 = own;
        FifoCalistir(own, c, 2026, i == 0 ? QString() : QStringLiteral("1"), {});
        Query q(own, QStringLiteral("SELECT COUNT(*) FROM FIFOLIFO"));
        q.exec();
        q.next();
        satirlar[size_t(i)] = q.value(0).toLongLong();
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    // Each connection counted only its own FIFOLIFO rows, matching the single run.
    EXPECT_EQ(satirlar[0], tek1.satirlar);
    EXPECT_EQ(satirlar[1], tek1.satirlar);
    // Whichever finished last left one whole set.
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2026 AND AY = 200")), 3);
    // Each part takes in 6×10 = 60 and issues 6×7 = 42, leaving 18. Three parts give 3×18.
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT SUM(MIKTAR) FROM STKAYMAL WHERE YIL = 2026 AND AY = 200")), 3 * 18);
}

// Many rows per part and warehouse, written out of date order with equal
// dates among them: the walk's rows and cost of sales equal what the
// layers and issues overlap in when each is laid end to end in date order,
// worked out here by the server from running sums.
TEST_F(Fifo, ALongLedgerOutOfDateOrderMatchesTheOverlapsOfItsRunningSums)
{
    // Part, warehouse and date come from `i` by separate modular steps, so the written order
    // differs from date order and some dates repeat.
    for (int i = 0; i < 90; ++i) {
        const double p = 1 + i % 3;
        const char* depo = (i / 3) % 2 ? "3" : "1";
        const QDateTime t = gun(1 + (i * 7) % 12, 1 + (i * 5) % 28);
        if (i % 3 == 0)
            hrk(p, depo, t, "A", 10, 0, 5 + i % 7);
        else if (i % 3 == 1)
            hrk(p, depo, t, "S", 0, 7, 12.5);
        else
            hrk(p, depo, t, i % 2 ? "M" : "F", 0, 1 + i % 4, 15);
    }
    const FifoOzeti oz = FifoCalistir(db, ctx, 2026, {}, {});
    // This supplies the tie-break order for rows of equal date, the same order the walk uses.
    const QString sira = HareketSirasi(db);
    // H numbers each part and warehouse's rows by date then tie-break. G and C give each layer and
    // each issue its span [U - M, U] along running totals, leaving out 'G' intakes and 'I' issues.
    // E overlaps every layer span with every issue span. For example, layer 0..10 against issue
    // 0..15 gives 10, and layer 10..20 against it gives 5.
    const QString parcalar =
        QStringLiteral("WITH H AS (SELECT STOK_NO, DEPO_KODU, TIP, GIRMIK, CIKMIK, FIYAT, ROW_NUMBER() OVER ("
                       "PARTITION BY STOK_NO, DEPO_KODU ORDER BY TARIH, %1) AS RN FROM DEPOHRK), "
                       "G AS (SELECT STOK_NO, DEPO_KODU, FIYAT, GIRMIK AS M, SUM(GIRMIK) OVER (PARTITION BY STOK_NO, "
                       "DEPO_KODU ORDER BY RN) AS U FROM H WHERE GIRMIK > 0 AND TIP <> 'G'), "
                       "C AS (SELECT STOK_NO, DEPO_KODU, CIKMIK AS M, SUM(CIKMIK) OVER (PARTITION BY STOK_NO, "
                       "DEPO_KODU ORDER BY RN) AS U FROM H WHERE CIKMIK > 0 AND TIP <> 'I'), "
                       "T AS (SELECT STOK_NO, DEPO_KODU, SUM(GIRMIK) AS GT, SUM(CIKMIK) AS CT FROM H WHERE "
                       "(GIRMIK > 0 AND TIP <> 'G') OR (CIKMIK > 0 AND TIP <> 'I') GROUP BY STOK_NO, DEPO_KODU), "
                       "E AS (SELECT G.FIYAT, CASE WHEN G.U < C.U THEN G.U ELSE C.U END - CASE WHEN G.U - G.M > "
                       "C.U - C.M THEN G.U - G.M ELSE C.U - C.M END AS Q FROM G JOIN C ON (C.STOK_NO = G.STOK_NO AND "
                       "C.DEPO_KODU = G.DEPO_KODU)) ")
            .arg(sira);
    // Each positive overlap is one match row of the walk.
    const double eslesme = tek(parcalar + QStringLiteral("SELECT COUNT(*) FROM E WHERE Q > 0"));
    // A layer whose span ends past the total issued still has quantity open.
    const double acik = tek(parcalar + QStringLiteral("SELECT COUNT(*) FROM G JOIN T ON (T.STOK_NO = G.STOK_NO AND "
                                                      "T.DEPO_KODU = G.DEPO_KODU) WHERE G.U > T.CT"));
    // An issue whose span ends past the total taken in is at least partly uncovered.
    const double karsiliksiz = tek(parcalar + QStringLiteral("SELECT COUNT(*) FROM C JOIN T ON (T.STOK_NO = C.STOK_NO "
                                                             "AND T.DEPO_KODU = C.DEPO_KODU) WHERE C.U > T.GT"));
    // The walk's row count must equal matches plus open layers plus uncovered issues.
    EXPECT_EQ(oz.satirlar, qint64(eslesme + acik + karsiliksiz));
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM FIFOLIFO")), eslesme + acik + karsiliksiz);
    // Cost of sales is each overlap's quantity times its layer's price.
    EXPECT_NEAR(tek(QStringLiteral("SELECT SUM(SAT_MAL) FROM STKAYMAL WHERE YIL = 2026 AND AY = 200")),
                tek(parcalar + QStringLiteral("SELECT SUM(Q * FIYAT) FROM E WHERE Q > 0")), 1e-6);
}

// The cost analysis form walks the ledger off the window's thread under the
// progress window, on a connection of its own, in one transaction: "İptal"
// at a part of the walk or after the list was read shows no report and
// leaves the stored FIFO year as it was; run to the end it shows what the
// walk gives and stores the year.
TEST_F(Fifo, TheFormsRunCancelledInMidWalkStoresNothingAndShowsNothing)
{
    // There are two parts, each taking in 10 and issuing 4, so the walk has one part per step.
    for (int p = 1; p <= 2; ++p) {
        hrk(p, "1", gun(1, 1), "A", 10, 0, 5 + p);
        hrk(p, "1", gun(2, 1), "S", 0, 4, 9);
    }
    int gosterilen = 0;
    report::SetPreviewHook([&](const report::Document&) { ++gosterilen; });
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormMaliAnaliz f(env);
    f.show();
    f.rgYontem->button(int(MaliyetYontemi::Fifo))->setChecked(true);
    f.ComboBox1->setCurrentIndex(0);
    // This is the snapshot each cancelled run must leave the database equal to.
    const QStringList once = test::DatabaseSnapshot(db);
    // Steps: the two parts of the walk, then the list read.
    for (int adim : {1, 2, 3}) {
        // Cancels at the given step: steps 1 and 2 are the parts of the walk, and step 3 is the
        // list read.
        test::IptalAdimda iptal(adim);
        f.BtnOZYAZ->click();
        EXPECT_TRUE(iptal.gorundu) << adim;
        EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
        EXPECT_EQ(gosterilen, 0) << adim;
        EXPECT_TRUE(f.satirlar().isEmpty()) << adim;
        EXPECT_TRUE(f.BtnOZYAZ->isEnabled()) << adim;
        // An unchanged database means the stored FIFO year was not written.
        EXPECT_EQ(test::DatabaseSnapshot(db), once) << adim;
    }
    f.BtnOZYAZ->click();
    EXPECT_EQ(gosterilen, 1);
    ASSERT_EQ(f.satirlar().size(), 2);
    // 10 - 4 = 6 is left for the first part.
    EXPECT_DOUBLE_EQ(f.satirlar()[0].KAL_MIK, 6);
    EXPECT_DOUBLE_EQ(f.satirlar()[0].KALANTUT, liste().KALANTUT);
    // The completed run stores one row per part, both in warehouse "1".
    EXPECT_DOUBLE_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM STKAYMAL WHERE YIL = 2026 AND AY = 200")), 2);
    report::SetPreviewHook({});
}
