// The VAT report's fold by month, then rate, and the BA/BS forms' documents,
// threshold and grouping, on a small set of documents of every kind.
#include "reports/ReportsSchema.h"
#include "dm/DatMLis.h"
#include "reports/accounting/BaBs.h"
#include "reports/accounting/KdvRapor.h"
#include "reports/accounts/tests/SiralamaDenetimi.h"
#include "reports/tests/MaliFixture.h"
#include "report/RaporCikti.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

using namespace tornaly;
using namespace tornaly::reports;
using test::gun;

namespace {

using tornaly::text::S;

class MaliBelgeler : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        env = ReportMenuEnv{&ctx, nullptr, nullptr};
        ctx.CalismaYili = QStringLiteral("2026");
        ctx.CalismaYiliNo = 2026;
        // Four partners. T1 and T2 share one firm name but have different tax numbers. The doubled
        // quote makes the third code M'2%, which has an identity number and no tax number. The
        // grouping test relies on all three of these facts.
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, VN, KIMLIKNO) VALUES "
                  "('T1', 'Tedarik A.Ş.', '1111111111', NULL), ('T2', 'Tedarik A.Ş.', '2222222222', NULL), "
                  "('M1', 'Müşteri Ltd.', '3333333333', NULL), ('M''2%', 'Tırnaklı', NULL, '12345678901')"));
    }
    // Adds one purchase header and its lines. The invoice number is "A" followed by the number, so
    // document 1 becomes "A1", which the document-list test looks up. The header amounts are
    // stored as passed and are never derived from the lines. For example, 228 is 200 of lines plus
    // 28 of VAT.
    void alis(double no, const char* tip, const char* cari, const QDateTime& t, double net, double kdv, double tev,
              QList<QPair<double, double>> satirlar)
    {
        db.exec(S("INSERT INTO ALIS (ALIS_NO, TIP, CARIKOD, FATIRSNO, FATARIH, NETTUT, KDVTUT, KDVTEV_TUT) "
                  "VALUES (:N, :T, :C, :F, :D, :NT, :K, :TV)"),
                {{"N", no}, {"T", S(tip)}, {"C", S(cari)}, {"F", QStringLiteral("A%1").arg(no)}, {"D", t},
                 {"NT", net}, {"K", kdv}, {"TV", tev}});
        // Line numbers restart at 1 for each document, because of the pre-increment on a counter
        // that starts at 0.
        int s = 0;
        for (const auto& [tutar, oran] : satirlar)
            db.exec(S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, GER_TUT, KDV) VALUES (:N, :S, 'S', :G, :K)"),
                    {{"N", no}, {"S", ++s}, {"G", tutar}, {"K", oran}});
    }
    // Sales twin of alis. Invoice numbers here start with "S", and the lines go to SATISAYR.
    void satis(double no, const char* tip, const char* cari, const QDateTime& t, double net, double kdv, double tev,
               QList<QPair<double, double>> satirlar)
    {
        db.exec(S("INSERT INTO SATIS (SATIS_NO, TIP, CARIKOD, FATIRSNO, FATARIH, NETTUT, KDVTUT, KDVTEV_TUT) "
                  "VALUES (:N, :T, :C, :F, :D, :NT, :K, :TV)"),
                {{"N", no}, {"T", S(tip)}, {"C", S(cari)}, {"F", QStringLiteral("S%1").arg(no)}, {"D", t},
                 {"NT", net}, {"K", kdv}, {"TV", tev}});
        int s = 0;
        for (const auto& [tutar, oran] : satirlar)
            db.exec(S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, GER_TUT, KDV) VALUES (:N, :S, 'S', :G, :K)"),
                    {{"N", no}, {"S", ++s}, {"G", tutar}, {"K", oran}});
    }
    // Documents of five months of 2026 and one of 2025.
    void belgeler()
    {
        // The two lines carry 100 at 18 and 100 at 10, so the VAT is 18 + 10 = 28 and the net is
        // 228.
        alis(1, "F", "T1", gun(2026, 1, 15), 228, 28, 0, {{100, 18}, {100, 10}});
        // A purchase-side return of kind A. It lands in the February rate-18 row as a sales
        // return: base 50, VAT 9, and -9 in the sales total.
        alis(2, "A", "M1", gun(2026, 2, 3), 59, 9, 0, {{50, 18}});           // a sales return
        // Kind E becomes May's only row. That row shows a sales return of 30 at rate 8 with 2.4
        // VAT, so the sales total is -2.4.
        alis(3, "E", "M1", gun(2026, 5, 9), 32.4, 2.4, 0, {{30, 8}});        // May: returns only
        // 200 at 18 gives 36 and 300 at 8 gives 24, so the VAT is 60. The expected rows split the
        // 12 of withholding in proportion to VAT: 12·36/60 = 7.2 at rate 18 and 12·24/60 = 4.8 at
        // rate 8.
        satis(1, "F", "M1", gun(2026, 1, 20), 560, 60, 12, {{200, 18}, {300, 8}});
        // This sale of kind A is read as a purchase return. It shows in the March rate-18 row as
        // base 40 with 7.2 VAT, which lowers the purchase total from 180 to 172.8.
        satis(2, "A", "T1", gun(2026, 3, 5), 47.2, 7.2, 0, {{40, 18}});      // a purchase return
        // Timed one hour before 2026 begins, so it stays out of the year's report and out of the
        // 2026 forms.
        satis(3, "F", "M1", gun(2025, 12, 31, 23), 118, 18, 0, {{100, 18}}); // last year
        // A work-order invoice dated 10 February. Its KDV_TUTARI of 36 covers both lines inserted
        // below: 20 on the part and 16 on the labour.
        db.exec(S("INSERT INTO SERFAT (SATIS_NO, CARI_KOD, FAT_NO, TARIH, NET_TUTAR, KDV_TUTARI, KDVTEV_TUT) "
                  "VALUES (1, 'M1', 'IE1', :D, 216, 36, 0)"),
                {{"D", gun(2026, 2, 10)}});
        // The labour line is marked 'G'. It stays out of the VAT report, which is why February at
        // 20 shows only 100. It is still in the BS amount of 180.
        db.exec(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, KDV, GER_TUT, GARANTI_TIP) VALUES "
                  "(1, 1, 'P', 20, 100, ''), (1, 2, 'I', 20, 80, 'G')"));
        // The MASRAF column of 18 is what yields the March rate-18 purchase row: base 1180 − 180 =
        // 1000, VAT 180. A NULL there later lands in the other column.
        db.exec(S("INSERT INTO AALIS (ALIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, NETTUT, KDVTUT, MASRAF) VALUES "
                  "(1, 'F', 'T2', :D, 'AR1', 1180, 180, 18)"),
                {{"D", gun(2026, 3, 1)}});
        // The vehicle sale gives April's rate-1 row: base 101 − 1 = 100, VAT 1.
        db.exec(S("INSERT INTO ASATIS (SATIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, NETTUT, KDVTUT, MASRAF) VALUES "
                  "(1, 'F', 'M1', :D, 'AS1', 101, 1, 1)"),
                {{"D", gun(2026, 4, 1)}});
        // A slip of type 'A' dated 7 January. Its line of type 'P' is the cash purchase.
        db.exec(S("INSERT INTO FISG (HRK_NO, TARIH, TIP) VALUES (1, :D, 'A')"), {{"D", gun(2026, 1, 7)}});
        // BORC 118 with KDV_TUT 18 gives a base of 100 at 18. This adds to the invoice line's 100
        // to make January's rate-18 purchase base of 200. KOD and ACIKLAMA1 become the BA
        // partner's tax number and name.
        db.exec(S("INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, KOD, ACIKLAMA1, KDV, KDV_TUT, BORC, ALACAK) VALUES "
                  "(1, 1, 'P', '9876543210', 'Peşin Satıcı', 18, 18, 118, 0)"));
        // A bonus invoice of 120 net. Its single line below gives 100 at 20: January's rate-20
        // sales row, and a BS amount of 120 − 20 = 100.
        db.exec(S("INSERT INTO PRIMFAT (SATIS_NO, CARIKOD, FATARIH, FATNO, NETTUT, KDVTEV_TUT) VALUES "
                  "(1, 'M1', :D, 'PR1', 120, 0)"),
                {{"D", gun(2026, 1, 25)}});
        db.exec(S("INSERT INTO PRIMFATD (SATIS_NO, SIRANO, KDV, GER_TUT) VALUES (1, 1, 20, 100)"));
    }
    // Menu environment passed to every form built in these tests. It holds the fixture's context
    // and no TDatM.
    ReportMenuEnv env;
};

// One expected VAT row per month and rate, in the report's own column order. The totals are
// checked as given. Purchase total: VAT minus returned VAT, e.g. 180 − 7.2 = 172.8. Sales total:
// VAT minus withholding minus returned VAT, e.g. 24 − 4.8 = 19.2.
struct KdvBeklenen {
    int ay;
    double kdv, alisMat, alisKdv, iadeMat, iadeKdv, topAlis, satisMat, satisKdv, tev, sIadeMat, sIadeKdv, topSatis;
};

} // namespace

TEST_F(MaliBelgeler, VatFoldsEveryKindByMonthThenRate)
{
    belgeler();
    // Rows are listed by month, then by rate within a month. The report must produce them in
    // exactly this order, because the loop below compares by position.
    const QList<KdvBeklenen> beklenen{
        {1, 8, 0, 0, 0, 0, 0, 300, 24, 4.8, 0, 0, 19.2},
        {1, 10, 100, 10, 0, 0, 10, 0, 0, 0, 0, 0, 0},
        {1, 18, 200, 36, 0, 0, 36, 200, 36, 7.2, 0, 0, 28.8}, // invoice line and slip line
        {1, 20, 0, 0, 0, 0, 0, 100, 20, 0, 0, 0, 20},         // bonus invoice
        {2, 18, 0, 0, 0, 0, 0, 0, 0, 0, 50, 9, -9},
        {2, 20, 0, 0, 0, 0, 0, 100, 20, 0, 0, 0, 20}, // the warranty line stays out
        {3, 18, 1000, 180, 40, 7.2, 172.8, 0, 0, 0, 0, 0, 0},
        {4, 1, 0, 0, 0, 0, 0, 100, 1, 0, 0, 0, 1},
        {5, 8, 0, 0, 0, 0, 0, 0, 0, 0, 30, 2.4, -2.4},
    };
    // Only 2026 is asked for, so the 31 December 2025 sale must produce no row.
    const QVector<KdvSatiri> r = KdvRaporu(db, 2026);
    // Sizes are asserted before the loop, so that at(i) on the expected list cannot run past its
    // end.
    ASSERT_EQ(r.size(), beklenen.size());
    for (int i = 0; i < r.size(); ++i) {
        const KdvSatiri& s = r.at(i);
        const KdvBeklenen& e = beklenen.at(i);
        // Labels every failure inside the loop with the row's index, month and rate.
        SCOPED_TRACE(QStringLiteral("row %1: month %2 rate %3").arg(i).arg(s.AY).arg(s.KDV).toStdString());
        EXPECT_EQ(s.AY, e.ay);
        EXPECT_DOUBLE_EQ(s.KDV, e.kdv);
        // A tolerance is used rather than exact equality, because the split withholding (4.8, 7.2)
        // and the returns are fractions built by arithmetic on doubles.
        EXPECT_NEAR(s.ALISMATRAH, e.alisMat, 1e-9);
        EXPECT_NEAR(s.ALISKDVTUT, e.alisKdv, 1e-9);
        EXPECT_NEAR(s.ALISIADEMAT, e.iadeMat, 1e-9);
        EXPECT_NEAR(s.ALISIADEKDVTUT, e.iadeKdv, 1e-9);
        EXPECT_NEAR(s.TOPALISKDVTUT, e.topAlis, 1e-9);
        EXPECT_NEAR(s.SATISMATRAH, e.satisMat, 1e-9);
        EXPECT_NEAR(s.SATISKDVTUT, e.satisKdv, 1e-9);
        EXPECT_NEAR(s.SATISKDVTEV, e.tev, 1e-9);
        EXPECT_NEAR(s.SATISIADEMAT, e.sIadeMat, 1e-9);
        EXPECT_NEAR(s.SATISIADEKDVTUT, e.sIadeKdv, 1e-9);
        EXPECT_NEAR(s.TOPSATISKDVTUT, e.topSatis, 1e-9);
    }
    // The sales bases of the year agree with plain sums over the lines.
    double satisMat = 0;
    for (const KdvSatiri& s : r)
        satisMat += s.SATISMATRAH;
    // An independent total from the tables. It sums the 2026 invoice lines of kind F (500), the
    // non-warranty work-order lines (100), the vehicle sale's net minus VAT (100) and the bonus
    // lines (100). This gives 800, which matches 300 + 200 + 100 + 100 + 100 in the rows.
    const double sql =
        test::tek(db, S("SELECT SUM(L.GER_TUT) FROM SATISAYR L JOIN SATIS A ON A.SATIS_NO=L.SATIS_NO WHERE A.TIP='F' "
                        "AND A.FATARIH>=:B"),
                  {{"B", gun(2026, 1, 1, 0)}}) +
        test::tek(db, S("SELECT SUM(GER_TUT) FROM SERFATDT WHERE GARANTI_TIP<>'G'")) +
        test::tek(db, S("SELECT SUM(NETTUT-KDVTUT) FROM ASATIS")) + test::tek(db, S("SELECT SUM(GER_TUT) FROM PRIMFATD"));
    EXPECT_NEAR(satisMat, sql, 1e-9);
}

TEST_F(MaliBelgeler, VatReportPreviewsFromItsForm)
{
    belgeler();
    int previews = 0;
    // The hook counts each document that would be previewed, so no window is shown.
    report::SetPreviewHook([&](const report::Document&) { ++previews; });
    KdvRaporuGoster(env);
    // Clears the hook so that it does not reach later tests.
    report::SetPreviewHook({});
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
}

TEST_F(MaliBelgeler, BaBsThresholdIsOnTheWholeNumberPart)
{
    // 7999.99 stays out with the initial lower limit, 8000.40 is kept.
    alis(10, "F", "T1", gun(2026, 6, 2), 7999.99 + 1440, 1440, 0, {{7999.99, 18}});
    // The base of 8000.40 has a whole-number part of 8000, which meets the limit, so T2 is kept.
    alis(11, "F", "T2", gun(2026, 6, 3), 8000.40 + 800.04, 800.04, 0, {{8000.40, 10}});
    // Dated 1 July at midnight, just past the period end, so the document query must leave it out.
    alis(12, "F", "T2", gun(2026, 7, 1, 0), 10000, 0, 0, {}); // the day after the period
    // Only the two June documents come back; the July one is out.
    const auto belgeler = BaBsBelgeleri(db, BaBsTur::BA, QDate(2026, 6, 1), QDate(2026, 6, 30));
    ASSERT_EQ(belgeler.size(), 2);
    // The lower limit is 8000 and the upper limit is 999999999. Grouping is by identity or tax
    // number, so T1 and T2 stay separate.
    const auto ozet = BaBsOzeti(belgeler, BaBsGrup::KimlikVergi, 8000, 999999999);
    ASSERT_EQ(ozet.size(), 1);
    EXPECT_EQ(ozet.at(0).VN, QStringLiteral("2222222222"));
    // The summary amount is the base without VAT: 8000.40, not the document net of 8800.44.
    EXPECT_NEAR(ozet.at(0).NETTUT, 8000.40, 1e-9);
    // VAT is keyed by rate, so the 800.04 sits under 10.
    EXPECT_NEAR(ozet.at(0).kdv.value(10), 800.04, 1e-9);
    EXPECT_EQ(ozet.at(0).SAYI, 1);
}

TEST_F(MaliBelgeler, BaBsTakesEachKindOnTheRightForm)
{
    belgeler();
    struct Case {
        BaBsTur tur;
        QDate bas, son;
        QStringList tipler; // kinds in the order read
        double net;         // independent sum of the period's amounts
    };
    // BA sums bases without VAT. That is 200 from A1, 50 from the sales return, 30 from kind E,
    // 1000 from the vehicle purchase and 100 from the slip, giving 1380. All three ALIS kinds are
    // read as "A".
    const QList<Case> cases{
        // BA: purchase invoices (also a sales return), the vehicle purchase, the cash purchase.
        {BaBsTur::BA, QDate(2026, 1, 1), QDate(2026, 12, 31),
         {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("P")},
         200 + 50 + 30 + 1000 + 100},
        // BS: sales (also a purchase return), vehicle sale, work-order invoice, bonus invoice; last year's sale stays out.
        {BaBsTur::BS, QDate(2026, 1, 1), QDate(2026, 12, 31),
         {QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("I"), QStringLiteral("R")},
         (560 - 60 + 12) + 40 + 100 + 180 + (120 - 20)},
    };
    // For each form, checks the kinds in reading order and the sum of NETTUT against the expected
    // list.
    for (const Case& c : cases) {
        const auto b = BaBsBelgeleri(db, c.tur, c.bas, c.son);
        QStringList tipler;
        double net = 0;
        for (const BaBsBelge& x : b) {
            tipler << x.TIP;
            net += x.NETTUT;
        }
        EXPECT_EQ(tipler, c.tipler);
        EXPECT_NEAR(net, c.net, 1e-9);
    }
    // The cash purchase's partner is the tax number typed on the slip line.
    const auto ba = BaBsBelgeleri(db, BaBsTur::BA, QDate(2026, 1, 1), QDate(2026, 12, 31));
    const BaBsBelge& p = ba.last();
    EXPECT_EQ(p.FIRMA_ADI, S("Peşin Satıcı"));
    EXPECT_EQ(p.VN, QStringLiteral("9876543210"));
    // Withheld VAT is added back to the sale's amount; the lines split the base by rate.
    const auto bs = BaBsBelgeleri(db, BaBsTur::BS, QDate(2026, 1, 1), QDate(2026, 1, 31));
    ASSERT_FALSE(bs.isEmpty());
    // 500 of lines plus 12 of withholding.
    EXPECT_NEAR(bs.first().NETTUT, 512, 1e-9);
    EXPECT_NEAR(bs.first().matrah.value(18), 200, 1e-9);
    EXPECT_NEAR(bs.first().matrah.value(8), 300, 1e-9);
}

// A bonus invoice without lines is still on form BS, its whole amount as base.
TEST_F(MaliBelgeler, BaBsKeepsABonusInvoiceWithoutLines)
{
    // This test calls no belgeler(), so this header without lines is the only bonus invoice in
    // February.
    db.exec(S("INSERT INTO PRIMFAT (SATIS_NO, CARIKOD, FATARIH, FATNO, NETTUT, KDVTEV_TUT) VALUES "
              "(2, 'M1', :D, 'PR2', 500, 0)"),
            {{"D", gun(2026, 2, 25)}});
    const auto bs = BaBsBelgeleri(db, BaBsTur::BS, QDate(2026, 2, 1), QDate(2026, 2, 28));
    QStringList fatNo;
    // Looks only at bonus invoices; any other kind in the period is ignored.
    for (const BaBsBelge& b : bs)
        if (b.TIP == QLatin1String("R")) {
            fatNo << b.FATNO;
            EXPECT_NEAR(b.NETTUT, 500, 1e-9);
            // With no lines, no VAT is found, and the whole 500 stays as the amount.
            EXPECT_NEAR(b.KDVTUT, 0, 1e-9);
        }
    // The invoice is listed exactly once: neither dropped nor doubled.
    EXPECT_EQ(fatNo, QStringList{QStringLiteral("PR2")});
}

TEST_F(MaliBelgeler, BaBsDocumentWithoutARateKeepsItsBaseInTheOtherColumn)
{
    belgeler();
    // A vehicle purchase whose rate was left empty.
    db.exec(S("INSERT INTO AALIS (ALIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, NETTUT, KDVTUT, MASRAF) VALUES "
              "(2, 'F', 'T2', :D, 'AR2', 1200, 200, NULL)"),
            {{"D", gun(2026, 3, 2)}});
    const auto ba = BaBsBelgeleri(db, BaBsTur::BA, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // True because at least one document in the list has an other base.
    ASSERT_TRUE(BaBsDigerOranVar(ba));
    // Only AR2 has an empty rate map. Every other document must have some base under a rate and
    // nothing in the other column.
    for (const BaBsBelge& b : ba) {
        double oranli = 0;
        for (double m : b.matrah)
            oranli += m;
        if (b.FATNO == QStringLiteral("AR2")) {
            EXPECT_TRUE(b.matrah.isEmpty());
            EXPECT_NEAR(b.digerMatrah, 1000, 1e-9);
        } else {
            EXPECT_NEAR(b.digerMatrah, 0, 1e-9) << b.FATNO.toStdString();
            EXPECT_GT(oranli, 0) << b.FATNO.toStdString();
        }
    }
    // Each partner's rate columns and the other column add up to its VAT.
    const auto ozet = BaBsOzeti(ba, BaBsGrup::KimlikVergi, 0, 999999999);
    ASSERT_FALSE(ozet.isEmpty());
    // For each summary line, VAT under the rates plus the other VAT must equal KDVTUTAR.
    for (const BaBsOzet& o : ozet) {
        double kdv = o.digerKdv;
        for (double k : o.kdv)
            kdv += k;
        EXPECT_NEAR(kdv, o.KDVTUTAR, 1e-6) << o.FIRMA_ADI.toStdString();
    }
    // T2 joins AR1 (180 at 18) and AR2 (200 in the other column) under its tax number.
    const auto t2 = std::find_if(ozet.begin(), ozet.end(), [](const BaBsOzet& o) { return o.VN == QStringLiteral("2222222222"); });
    ASSERT_NE(t2, ozet.end());
    EXPECT_NEAR(t2->digerMatrah, 1000, 1e-9);
    EXPECT_NEAR(t2->digerKdv, 200, 1e-9);
    EXPECT_NEAR(t2->kdv.value(18), 180, 1e-9);
    // Without such a document no other column is shown.
    EXPECT_FALSE(BaBsDigerOranVar(BaBsBelgeleri(db, BaBsTur::BA, QDate(2026, 3, 1), QDate(2026, 3, 1))));
}

TEST_F(MaliBelgeler, BaBsGroupingByNameJoinsTaxNumbers)
{
    // Two partners with neither a tax number nor an identity number.
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('N1', 'Numarasız Bir'), ('N2', 'Numarasız İki')"));
    // T1 and T2 share a name. At 5000 and 4000 each they are below 8000, but together they make
    // 9000.
    alis(20, "F", "T1", gun(2026, 6, 2), 5000, 0, 0, {});
    alis(21, "F", "T2", gun(2026, 6, 3), 4000, 0, 0, {});
    // The code is bound as a parameter, so its quote is passed as is and not doubled.
    alis(22, "F", "M'2%", gun(2026, 6, 4), 9500, 0, 0, {});
    alis(23, "F", "N1", gun(2026, 6, 5), 9000, 0, 0, {});
    alis(24, "F", "N2", gun(2026, 6, 6), 8500, 0, 0, {});
    const auto b = BaBsBelgeleri(db, BaBsTur::BA, QDate(2026, 6, 1), QDate(2026, 6, 30));
    struct Case {
        BaBsGrup grup;
        QStringList adlar; // largest first, then by name
    };
    // By number, T1 and T2 fall under the limit, and N1 and N2 stay two lines. By name, Tedarik
    // reaches 9000, which ties with Numarasız Bir (9000); the tie is broken by name.
    const QList<Case> cases{
        // Two suppliers of one name stay apart by their tax numbers; partners
        // without any number are not merged into one line.
        {BaBsGrup::KimlikVergi, {S("Tırnaklı"), S("Numarasız Bir"), S("Numarasız İki")}},
        {BaBsGrup::KimlikVergiAd, {S("Tırnaklı"), S("Numarasız Bir"), S("Numarasız İki")}},
        {BaBsGrup::Ad, {S("Tırnaklı"), S("Numarasız Bir"), S("Tedarik A.Ş."), S("Numarasız İki")}}};
    for (const Case& c : cases) {
        QStringList adlar;
        for (const BaBsOzet& o : BaBsOzeti(b, c.grup, 8000, 999999999))
            adlar << o.FIRMA_ADI;
        // The group is printed as an int, to show which case failed.
        EXPECT_EQ(adlar, c.adlar) << int(c.grup);
    }
    // Row 0 is M'2% and keeps its identity number. Row 2 is Tedarik A.Ş., made of two documents
    // with 5000 + 4000 = 9000.
    const auto ozet = BaBsOzeti(b, BaBsGrup::Ad, 8000, 999999999);
    EXPECT_EQ(ozet.at(0).KIMLIKNO, QStringLiteral("12345678901"));
    EXPECT_EQ(ozet.at(2).SAYI, 2);
    EXPECT_NEAR(ozet.at(2).NETTUT, 9000, 1e-9);
}

// The document list shows each document's VAT by rate beside its bases, and
// what of its VAT no rate explains; its last row counts the documents and
// sums every amount column.
TEST_F(MaliBelgeler, BaBsDocumentListShowsTheVatByRateAndSumsEveryAmount)
{
    belgeler();
    TBABSRapor f(env);
    // Shown so the grids lay out as on screen.
    f.show();
    f.dBaslangic->setText(S("01.01.2026"));
    f.dBitis->setText(S("31.12.2026"));
    // BtnHesaplaClick reports through its return value whether the lists were built.
    ASSERT_TRUE(f.BtnHesaplaClick());
    const QAbstractItemModel* m = f.GridBelge->model();
    // Returns the column whose header text matches, or -1 if none does; the ASSERTs below catch
    // that case.
    const auto kolon = [m](const QString& baslik) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == baslik)
                return c;
        return -1;
    };
    // Reads a shown amount in Turkish form. Dots group thousands and the comma is the decimal
    // point, so "1.180,00" becomes 1180.
    const auto tutar = [m](int r, int c) {
        QString t = m->index(r, c).data().toString();
        return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    // Finds a row by its invoice number in column 6 and its kind label in column 0. It returns -1
    // when not found.
    const auto satir = [m](const QString& fatNo, const QString& tip) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 6).data().toString() == fatNo && m->index(r, 0).data().toString() == tip)
                return r;
        return -1;
    };
    struct Case {
        const char* ad;
        const char* fatNo;
        const char* tip;
        double kdv10, kdv18, diger;
    };
    // A1 carries 10 and 18 under two rates. The vehicle purchase carries 180 at 18. The cash
    // purchase has no invoice number, and its line gives 18 at 18.
    const QList<Case> cases{
        {"a purchase at two rates", "A1", "Alış", 10, 18, 0},
        {"a vehicle purchase at its rate", "AR1", "Araç Alış", 0, 180, 0},
        {"a cash purchase at its line's rate", "", "Peşin Alış", 0, 18, 0},
    };
    const int k10 = kolon(S("KDV %10")), k18 = kolon(S("KDV %18")), kDiger = kolon(S("KDV Diğer"));
    ASSERT_GE(k10, 0);
    ASSERT_GE(k18, 0);
    ASSERT_GE(kDiger, 0);
    for (const Case& c : cases) {
        const int r = satir(S(c.fatNo), S(c.tip));
        ASSERT_GE(r, 0) << c.ad;
        // A tolerance of 0.005 covers amounts shown rounded to two decimals.
        EXPECT_NEAR(tutar(r, k10), c.kdv10, 0.005) << c.ad;
        EXPECT_NEAR(tutar(r, k18), c.kdv18, 0.005) << c.ad;
        EXPECT_NEAR(tutar(r, kDiger), c.diger, 0.005) << c.ad;
    }
    // The last row is the totals row: a record count, then a sum in every amount column.
    const int son = m->rowCount() - 1;
    EXPECT_EQ(m->index(son, 0).data().toString(), S("Kayıt Sayısı = ") + QString::number(f.belgeler().size()));
    // From "KDV Hariç Tutar" to the last column, each total must equal the sum of the rows above
    // it and must not be blank.
    for (int c = kolon(S("KDV Hariç Tutar")); c < m->columnCount(); ++c) {
        double toplam = 0;
        for (int r = 0; r < son; ++r)
            toplam += tutar(r, c);
        EXPECT_NEAR(tutar(son, c), toplam, 0.005) << m->headerData(c, Qt::Horizontal).toString().toStdString();
        EXPECT_FALSE(m->index(son, c).data().toString().isEmpty()) << c;
    }
}

TEST_F(MaliBelgeler, BaBsFormRefusesBadInputAndPrintsLetters)
{
    belgeler();
    TBABSRapor f(env);
    struct Case {
        const char *bas, *bit, *alt;
        bool runs;
    };
    // The cases are: an end before the start; a limit that is not a number; 31 February; and a
    // valid run with a limit of 100. Each refused case must post exactly one message.
    const QList<Case> cases{{"01.02.2026", "01.01.2026", "8000", false},
                            {"01.01.2026", "31.12.2026", "sekiz", false},
                            {"31.02.2026", "31.12.2026", "8000", false},
                            {"01.01.2026", "31.12.2026", "100", true}};
    for (const Case& c : cases) {
        // Clears messages first, so each case's count is its own.
        messages.clear();
        f.dBaslangic->setText(S(c.bas));
        f.dBitis->setText(S(c.bit));
        f.ceAltLimit->setText(S(c.alt));
        EXPECT_EQ(f.BtnHesaplaClick(), c.runs) << c.bas << " " << c.alt;
        EXPECT_EQ(messages.count(), c.runs ? 0 : 1);
    }
    // The form keeps the last valid run's summary, which the letters below use.
    ASSERT_FALSE(f.ozet().isEmpty());
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    // With the one-firm box unchecked, a single document holds one page per summary line.
    f.BtnMutabakatClick();
    // Checked, with row 0 current, the letter covers just that firm: one page.
    f.cbTek->setChecked(true);
    f.GridOzet->setCurrentIndex(f.GridOzet->model()->index(0, 0));
    f.BtnMutabakatClick();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0).pages.size(), f.ozet().size());
    EXPECT_EQ(shown.at(1).pages.size(), 1);
}

// "Hesapla" keeps the statements it ran in "BABSRapor.txt" in the user's
// data folder, in the Turkish Windows code page; a log that cannot be written
// is told, and the lists are shown all the same.
TEST_F(MaliBelgeler, BaBsLogIsWrittenInTheTurkishCodePageAndAFailedWriteIsTold)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    // The code page's bytes for the Turkish letters; an old log is replaced whole.
    const QString yol = klasor.filePath(S("alt/BABSRapor.txt"));
    QString hata;
    ASSERT_TRUE(BaBsLogYaz(yol, {S("ŞİRKET çalışanı ĞÜÖ"), S("ığüşöç")}, &hata)) << hata.toStdString();
    // The second write of one line must leave a file holding only that line and its newline.
    ASSERT_TRUE(BaBsLogYaz(yol, {S("ŞİRKET çalışanı ĞÜÖ")}, &hata)) << hata.toStdString();
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xDE\xDDRKET \xE7" "al\xFD\xFE" "an\xFD \xD0\xDC\xD6\n"));
    f.close();
    // A place that cannot take the file: false with the reason, nothing written.
    ASSERT_TRUE(QDir(klasor.path()).mkpath(S("dizin/BABSRapor.txt")));
    hata.clear();
    EXPECT_FALSE(BaBsLogYaz(klasor.filePath(S("dizin/BABSRapor.txt")), {S("SELECT 1")}, &hata));
    // The failure comes with a reason in hata.
    EXPECT_FALSE(hata.isEmpty());

    // The window, with the user's data folder in a folder of the test's own.
    const QByteArray eski = qgetenv("XDG_DATA_HOME");
    const auto geriAl = qScopeGuard([&] { qputenv("XDG_DATA_HOME", eski); });
    // The standard data location follows XDG_DATA_HOME on Linux, so this puts the log under the
    // temporary folder.
    qputenv("XDG_DATA_HOME", klasor.filePath(S("veri")).toUtf8());
    const QString log = BaBsLogDosyasi();
    ASSERT_TRUE(log.startsWith(klasor.filePath(S("veri")))) << log.toStdString();
    belgeler();
    TBABSRapor form(env);
    form.dBaslangic->setText(S("01.01.2026"));
    form.dBitis->setText(S("31.12.2026"));
    messages.clear();
    // A run that writes the log posts no message.
    ASSERT_TRUE(form.BtnHesaplaClick());
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(S(" | ")).toStdString();
    QFile yazilan(log);
    ASSERT_TRUE(yazilan.open(QIODevice::ReadOnly));
    const QByteArray icerik = yazilan.readAll();
    yazilan.close();
    // The log holds the run's statements, starting with a SELECT and ending in a newline.
    EXPECT_TRUE(icerik.startsWith("SELECT ")) << icerik.left(200).toStdString();
    EXPECT_TRUE(icerik.endsWith("\n"));
    // The log's place taken by a folder: the error is shown, the lists stay.
    ASSERT_TRUE(QFile::remove(log));
    // A folder now takes the log's path, so the next write fails.
    ASSERT_TRUE(QDir().mkpath(log));
    messages.clear();
    // The run still succeeds and posts one message naming the log's path in native form.
    ASSERT_TRUE(form.BtnHesaplaClick());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().startsWith(S("Log dosyası yazılamadı: ") + QDir::toNativeSeparators(log)))
        << messages.lastText().toStdString();
    // Both lists are still filled despite the failed log write.
    EXPECT_FALSE(form.belgeler().isEmpty());
    EXPECT_GT(form.GridBelge->model()->rowCount(), 0);
}

// The letter's letterhead names the company's authorised person under the
// company's name, and the reply goes to the company's fax.
TEST_F(MaliBelgeler, BaBsLetterheadNamesTheAuthorisedPerson)
{
    belgeler();
    // Company row with name, authorised person and fax, read through TDatM for the letterhead.
    db.exec(S("INSERT INTO FIRKIM (ADI, MESULAD, ADR1, TLF, FAX) VALUES ('Servis A.Ş.', 'Ali Veli', 'Merkez', '0224', '0224 999')"));
    TDatM datm(ctx);
    // DatMCreate runs before the form is built, so the form finds the company data.
    datm.DatMCreate();
    // Unlike the fixture's env, this environment carries the TDatM.
    ReportMenuEnv firmali{&ctx, nullptr, &datm};
    TBABSRapor f(firmali);
    f.dBaslangic->setText(S("01.01.2026"));
    f.dBitis->setText(S("31.12.2026"));
    f.ceAltLimit->setText(S("100"));
    ASSERT_TRUE(f.BtnHesaplaClick());
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    f.cbTek->setChecked(true);
    f.GridOzet->setCurrentIndex(f.GridOzet->model()->index(0, 0));
    f.BtnMutabakatClick();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 1);
    // The texts of page 1 in order. The authorised person must come right after the company name.
    const QStringList t = shown.first().texts(1);
    const int ad = int(t.indexOf(S("Servis A.Ş.")));
    ASSERT_GE(ad, 0) << t.join('|').toStdString();
    EXPECT_EQ(t.value(ad + 1), S("Ali Veli")) << t.join('|').toStdString();
    EXPECT_TRUE(t.join('|').contains(S("0224 999 numaralı faksımıza"))) << t.join('|').toStdString();
}

// A header click orders the documents by amount above their count and sums,
// which stay last, and the firms by amount; a letter for one firm is the
// letter of the firm shown in the row chosen.
TEST_F(MaliBelgeler, BaBsGridsSortByAHeaderClickAndTheLetterFollowsTheRow)
{
    belgeler();
    TBABSRapor f(env);
    f.show();
    f.dBaslangic->setText(S("01.01.2026"));
    f.dBitis->setText(S("31.12.2026"));
    f.ceAltLimit->setText(S("100"));
    ASSERT_TRUE(f.BtnHesaplaClick());
    const auto tutar = [](const QAbstractItemModel* m, int r, int c) {
        QString t = m->index(r, c).data().toString();
        return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    struct Case {
        QTableView* grid;
        int kolon, altSabit;
    };
    // The documents grid sorts on column 8 and has one fixed totals row at the bottom. The summary
    // grid sorts on column 9 and has no fixed row.
    for (const Case& c : {Case{f.GridBelge, 8, 1}, Case{f.GridOzet, 9, 0}}) {
        const QAbstractItemModel* m = c.grid->model();
        // n is the number of rows the sort may move.
        const int n = m->rowCount() - c.altSabit;
        ASSERT_GT(n, 1) << c.grid->objectName().toStdString();
        // The totals row's label, kept so it can be checked after each sort.
        const QString son = m->index(m->rowCount() - 1, 0).data().toString();
        // The first click sorts ascending and the second descending, checked pair by pair.
        for (const bool artan : {true, false}) {
            // Brings the column into view so the header click lands on it.
            c.grid->scrollTo(m->index(0, c.kolon));
            test::BasliginaTikla(c.grid, c.kolon);
            for (int r = 1; r < n; ++r)
                EXPECT_TRUE(artan ? tutar(m, r - 1, c.kolon) <= tutar(m, r, c.kolon)
                                  : tutar(m, r - 1, c.kolon) >= tutar(m, r, c.kolon))
                    << c.grid->objectName().toStdString() << " " << r;
            // The totals row must stay last in both directions.
            if (c.altSabit) {
                EXPECT_EQ(m->index(m->rowCount() - 1, 0).data().toString(), son);
            }
        }
    }
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    f.cbTek->setChecked(true);
    const QAbstractItemModel* m = f.GridOzet->model();
    // Walks every summary row. Each letter must be one page that contains the firm shown in that
    // row's first column.
    for (int r = 0; r < m->rowCount(); ++r) {
        f.GridOzet->setCurrentIndex(m->index(r, 0));
        f.BtnMutabakatClick();
        ASSERT_EQ(shown.size(), r + 1);
        EXPECT_EQ(shown.last().pages.size(), 1);
        EXPECT_TRUE(shown.last().texts(1).join(QLatin1Char(' ')).contains(m->index(r, 0).data().toString())) << r;
    }
    report::SetPreviewHook({});
}

TEST_F(MaliBelgeler, WorkstationsRunningTheReportsAtOnceGetTheirOwnRows)
{
    belgeler();
    // Results read over the fixture's own connection, used as the yardstick.
    const QVector<KdvSatiri> tek = KdvRaporu(db, 2026);
    const auto ba = BaBsBelgeleri(db, BaBsTur::BA, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // Eight workers, each on its own Db. A worker that throws is listed in failed with its text.
    const QStringList failed = test::OnWorkstations(database->profile(), 8, [&](const Db& own, int) {
        // Three rounds per worker; only row counts are compared.
        for (int i = 0; i < 3; ++i) {
            const QVector<KdvSatiri> r = KdvRaporu(own, 2026);
            if (r.size() != tek.size())
                throw std::runtime_error("VAT rows differ");
            const auto b = BaBsBelgeleri(own, BaBsTur::BA, QDate(2026, 1, 1), QDate(2026, 12, 31));
            if (b.size() != ba.size())
                throw std::runtime_error("BA rows differ");
        }
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
}

// Both grids of the BA-BS form sort by a header click: the documents keep
// their count and sums last, and a letter printed for the current row of the
// sorted summary is the letter of the partner shown in that row.
TEST_F(MaliBelgeler, BaBsGridsSortByAHeaderClickAndALetterGoesToThePartnerShown)
{
    belgeler();
    TBABSRapor f(env);
    f.show();
    f.dBaslangic->setText(QStringLiteral("01.01.2026"));
    f.dBitis->setText(QStringLiteral("31.12.2026"));
    // A limit of 1 lets every partner into the summary, so the sort has rows to move.
    f.ceAltLimit->setText(QStringLiteral("1"));
    ASSERT_TRUE(f.BtnHesaplaClick());
    QTableView* g = f.GridOzet;
    // The first three columns identify a partner, whatever its row position.
    const auto anahtar = [g](int r) {
        return g->model()->index(r, 0).data().toString() + QLatin1Char('|') + g->model()->index(r, 1).data().toString() +
            QLatin1Char('|') + g->model()->index(r, 2).data().toString();
    };
    // Returns page 1's texts when exactly one single-page letter is previewed, and an empty list
    // otherwise. An empty list therefore marks a failed letter.
    const auto mektup = [&f, g](int r) {
        QList<report::Document> shown;
        report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
        f.cbTek->setChecked(true);
        g->setCurrentIndex(g->model()->index(r, 0));
        f.BtnMutabakatClick();
        report::SetPreviewHook({});
        return shown.size() == 1 && shown.at(0).pageCount() == 1 ? shown.at(0).texts(1) : QStringList();
    };
    // Each partner's letter, read before any sort.
    QHash<QString, QStringList> mektuplar;
    // Letters are collected before any sort, keyed by partner.
    for (int r = 0; r < g->model()->rowCount(); ++r)
        mektuplar.insert(anahtar(r), mektup(r));
    // At least two partners are needed for a sort to change the order.
    ASSERT_GE(mektuplar.size(), 2);
    struct Case {
        const char* ad;
        QTableView* grid;
        const char* baslik;
        test::SiraTuru tur;
        int altSabit;
        bool mektup;
    };
    const Case cases[] = {
        {"documents_by_amount", f.GridBelge, "KDV Hariç Tutar", test::SiraTuru::Para, 1, false},
        {"documents_by_day", f.GridBelge, "Tarih", test::SiraTuru::Gun, 1, false},
        {"partners_by_amount", f.GridOzet, "KDV Hariç Tutar", test::SiraTuru::Para, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // The check sorts by the named header and calls back for each row. Only the summary grid
        // compares the current row's letter with the one read before sorting.
        test::BaslikSiralamasiniDenetle(c.grid, S(c.baslik), c.tur, c.altSabit, [&](int r) {
            if (c.mektup) {
                EXPECT_EQ(mektup(r), mektuplar.value(anahtar(r))) << anahtar(r).toStdString();
                EXPECT_FALSE(mektup(r).isEmpty());
            }
        });
    }
    // The totals row still counts every document.
    const QAbstractItemModel* m = f.GridBelge->model();
    // Sorting must not move the totals row or change its count.
    EXPECT_EQ(m->index(m->rowCount() - 1, 0).data().toString(),
              S("Kayıt Sayısı = ") + QString::number(f.belgeler().size()));
    EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
}
