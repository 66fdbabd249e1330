// The debt closing report: its pages against plain sums over the ledger, the
// quick closing that writes everything or nothing, and the form's bad input.
#include "reports/ReportsSchema.h"
#include "reports/accounts/BorcKapamaRapor.h"
#include "reports/tests/MaliFixture.h"
#include "sql/SqlHelpers.h"
#include "money/Money.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>

using namespace tornaly;
using namespace tornaly::reports;
using test::gun;

namespace {

using tornaly::text::S;
// kBaz is the zero day for d(), which counts whole days from it, so weighted due dates can be
// averaged as plain numbers and turned back into dates with kBaz.addDays. For example, d(1 March
// 2026) is 9556 and d(1 April 2026) is 9587.
const QDate kBaz(2000, 1, 1);
double d(const QDate& x) { return double(kBaz.daysTo(x)); }

// Sets up three accounts and five movements. C1 has debits on both sides, C2 has only a debit, and
// C'3% has only a credit, so the quick closing meets three different cases. The third code holds a
// quote and a percent sign, and the filter tests expect exactly its own row back when it is the
// bound.
class BorcKapamaRaporu : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        // The base setup runs before the inserts below, which all go through db.
        DbTest::SetUp();
        // The forms in the later tests are built from env, and env holds the address of ctx. Both
        // are fixture members, so they live as long as each form does.
        env = ReportMenuEnv{&ctx, nullptr, nullptr};
        // Set to the year the movements fall in, which is also the year the ratio test passes to
        // BkOranlar.
        ctx.CalismaYiliNo = 2026;
        // The doubled quote in the SQL literal stores the code C'3%. C1 alone has VADEGUN 30 and
        // TAH_SEKLI 'H', and these show up in its heading "(30 Gün/Havale)" in the movements test.
        // C2 and C'3% share group K, which the hidden-group case relies on.
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD, OZEL_KOD_1, VADEGUN, TAH_SEKLI) VALUES "
                  "('C1', 'Bir', 'T', 'X', 30, 'H'), ('C2', 'İki', 'K', NULL, 0, NULL), ('C''3%', 'Üç', 'K', NULL, 0, 'N')"));
        // C1: debits 100 due 1 March and 50 due 1 April, a cash credit of 120 due 10 March.
        hrk("C1", 1, gun(2026, 2, 1), QDate(2026, 3, 1), 100, 0, "S");
        // Worked sums for C1: 150 in debits against a 120 credit. The closing should close 120 on
        // each side and leave 30 open, due 1 April.
        hrk("C1", 2, gun(2026, 2, 2), QDate(2026, 4, 1), 50, 0, "D");
        hrk("C1", 3, gun(2026, 2, 3), QDate(2026, 3, 10), 0, 120, "N");
        // C2 has a debit and no credit, so nothing can close and its 30 stays open. Its due date
        // of 15 February comes before the plan's start.
        hrk("C2", 4, gun(2026, 1, 20), QDate(2026, 2, 15), 30, 0, "D");
        // The movement kind is a non-ASCII letter. It passes through the const char* parameter as
        // UTF-8 bytes, and hrk turns it back into text with S().
        hrk("C'3%", 5, gun(2026, 2, 5), QDate(2026, 2, 5), 0, 500, S("Ç").toUtf8().constData());
    }
    // Adds one line (SIRANO 1) per movement, with both closed amounts at 0, so every test starts
    // with nothing closed. The due date is stored as midnight of its day.
    void hrk(const char* cari, double no, const QDateTime& t, const QDate& vade, double borc, double alacak,
             const char* tur)
    {
        db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, BORC, ALACAK, "
                  "KAPANANB, KAPANANA) VALUES (:N, 1, :K, :T, :V, :R, :B, :A, 0, 0)"),
                {{"N", no}, {"K", S(cari)}, {"T", t}, {"V", vade.startOfDay()}, {"R", S(tur)}, {"B", borc},
                 {"A", alacak}});
    }
    // Reads back the closed debit amount of one movement number, the figure the closing writes.
    double kapanan(double no) { return test::tek(db, S("SELECT KAPANANB FROM CARIHRK WHERE CARI_NO=:N"), {{"N", no}}); }
    ReportMenuEnv env;
};

} // namespace

// The quick closing must close, per account, the smaller of its debit and credit totals on both
// sides.
TEST_F(BorcKapamaRaporu, QuickClosingClosesTheSmallerSideOfEachAccount)
{
    // ASSERT rather than EXPECT: every later check reads what the closing wrote.
    ASSERT_TRUE(HizliBorcKapamaYap(db));
    EXPECT_EQ(messages.lastText(), S("Hızlı Borç Kapama İşlemi Tamamlandı..."));
    // For each account, both the closed debit and the closed credit should equal min(debit,
    // credit). C1 gives min(150, 120) = 120, C2 gives min(30, 0) = 0 and C'3% gives min(0, 500) =
    // 0.
    Query q(db, S("SELECT CARI_KOD, SUM(BORC), SUM(ALACAK), SUM(KAPANANB), SUM(KAPANANA) FROM CARIHRK GROUP BY CARI_KOD"));
    q.exec();
    int n = 0;
    while (q.next()) {
        ++n;
        const double kapanmasi = std::min(q.value(1).toDouble(), q.value(2).toDouble());
        EXPECT_NEAR(q.value(3).toDouble(), kapanmasi, 1e-9) << q.text(0).toStdString();
        EXPECT_NEAR(q.value(4).toDouble(), kapanmasi, 1e-9) << q.text(0).toStdString();
    }
    // Proves that all three accounts were grouped and checked, so the loop cannot pass by reading
    // no rows.
    EXPECT_EQ(n, 3);
    // Due date order: the debit due first is closed in full.
    EXPECT_NEAR(kapanan(1), 100, 1e-9);
    // 120 minus the 100 closed on the earlier debit leaves 20 for the debit due 1 April.
    EXPECT_NEAR(kapanan(2), 20, 1e-9);
}

// A closing that fails part way must report it and leave every table as it was.
TEST_F(BorcKapamaRaporu, FailedQuickClosingSaysSoAndWritesNothing)
{
    // A non-zero closed amount set beforehand makes a rollback visible. After the failure movement
    // 2 must still read 7, not 0 or a newly computed value.
    db.exec(S("UPDATE CARIHRK SET KAPANANB=7 WHERE CARI_NO=2"));
    // Makes every insert into CHFIFO fail, so the closing cannot complete. SQLite needs
    // RAISE(ABORT) inside the trigger; the other backend needs a PL/pgSQL trigger function.
    if (db.dialect().backend() == Backend::SQLite) {
        db.exec(S("CREATE TRIGGER CHFIFO_BOZUK BEFORE INSERT ON CHFIFO BEGIN SELECT RAISE(ABORT, 'bozuk'); END"));
    } else {
        db.exec(S("CREATE FUNCTION CHFIFO_BOZUK() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'bozuk'; END $$ "
                  "LANGUAGE plpgsql"));
        db.exec(S("CREATE TRIGGER CHFIFO_BOZUK BEFORE INSERT ON CHFIFO FOR EACH ROW EXECUTE FUNCTION CHFIFO_BOZUK()"));
    }
    EXPECT_FALSE(HizliBorcKapamaYap(db));
    EXPECT_EQ(messages.lastText(), S("Bir Hata oluştu. Data Güncelleme Yapmamış Olabilirsiniz.\nLütfen Güncelleme Yapınız..."));
    // Nothing the failed run touched may stay: the preset 7 survives, no credit is closed and
    // CHFIFO is empty.
    EXPECT_NEAR(kapanan(2), 7, 1e-9);
    EXPECT_NEAR(test::tek(db, S("SELECT SUM(KAPANANA) FROM CARIHRK")), 0, 1e-9);
    EXPECT_EQ(test::tek(db, S("SELECT COUNT(*) FROM CHFIFO")), 0);
}

// Compares each summary row with plain SQL sums and checks which accounts each balance filter lets
// through.
TEST_F(BorcKapamaRaporu, SummaryAgreesWithPlainSumsAndItsBalanceFilter)
{
    // Run first so that ABORCTUT, the open debit, reflects the closed amounts.
    ASSERT_TRUE(HizliBorcKapamaYap(db));
    struct Case {
        BorcKapamaRaporKriteri::Bakiye bakiye;
        double min, max;
        QStringList kodlar;
    };
    // Balances after closing are C1 30 debit, C2 30 debit and C'3% 500 credit. With limits 0–0 all
    // three pass. With 40–1000000 only the 500 passes. The debit filter keeps the two 30s, the
    // credit filter keeps the 500, and an upper bound of 400 leaves no account.
    const QList<Case> cases{{BorcKapamaRaporKriteri::TumunuYaz, 0, 0, {S("C'3%"), S("C1"), S("C2")}},
                            {BorcKapamaRaporKriteri::TumunuYaz, 40, 1000000, {S("C'3%")}},
                            {BorcKapamaRaporKriteri::BorcBakiyesi, 10, 1000000, {S("C1"), S("C2")}},
                            {BorcKapamaRaporKriteri::AlacakBakiyesi, 10, 1000000, {S("C'3%")}},
                            {BorcKapamaRaporKriteri::AlacakBakiyesi, 10, 400, {}}};
    for (const Case& c : cases) {
        BorcKapamaRaporKriteri k;
        k.bakiye = c.bakiye;
        k.minBakiye = c.min;
        k.maxBakiye = c.max;
        QStringList kodlar;
        // 1 June 2026 is the report day that the day counts are measured to.
        for (const BkOzetSatiri& r : BkOzet(db, k, QDate(2026, 6, 1))) {
            kodlar << r.CARI_KOD;
            const QVariantMap b{{"K", r.CARI_KOD}};
            EXPECT_NEAR(r.BORCTUT, test::tek(db, S("SELECT SUM(BORC) FROM CARIHRK WHERE CARI_KOD=:K"), b), 1e-9);
            EXPECT_NEAR(r.ALATUT, test::tek(db, S("SELECT SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD=:K"), b), 1e-9);
            // The open debit is BORC minus KAPANANB summed over the account. For C1 that is 150 −
            // 120 = 30.
            EXPECT_NEAR(r.ABORCTUT, test::tek(db, S("SELECT SUM(BORC-KAPANANB) FROM CARIHRK WHERE CARI_KOD=:K"), b), 1e-9);
        }
        kodlar.sort(); // the server's collation may place the quote anywhere
        QStringList beklenen = c.kodlar;
        beklenen.sort();
        EXPECT_EQ(kodlar, beklenen) << int(c.bakiye) << " " << c.min;
    }
    // The weighted due dates of C1 and the due date that closes its open debit.
    BorcKapamaRaporKriteri k;
    // Narrows the report to C1 alone, with no balance limit.
    k.ilkCari = k.sonCari = QStringLiteral("C1");
    k.minBakiye = k.maxBakiye = 0;
    const auto ozet = BkOzet(db, k, QDate(2026, 6, 1));
    ASSERT_EQ(ozet.size(), 1);
    const BkOzetSatiri& r = ozet.first();
    // Debits weighted by amount: (9556·100 + 9587·50) / 150 = 9566.33. Rounded, that is day 9566,
    // 11 March 2026.
    const double borcGun = (d(QDate(2026, 3, 1)) * 100 + d(QDate(2026, 4, 1)) * 50) / 150;
    EXPECT_NEAR(r.BORCGUN, borcGun, 1e-6);
    EXPECT_EQ(r.BORCVTRH, kBaz.addDays(qint64(std::nearbyint(borcGun))));
    EXPECT_EQ(r.BAKIYETIP, QStringLiteral("B"));
    // C1 has 150 in debits and 120 in credits, so the balance is a debit of 30, marked "B".
    EXPECT_NEAR(r.BAKIYE, 30, 1e-9);
    // The first open debit is what remains of the 50 due 1 April, because the debit due 1 March
    // closed in full.
    EXPECT_EQ(r.ABORCVTRH, QDate(2026, 4, 1));
    // 1 April to 1 June is 61 days.
    EXPECT_EQ(r.GUN, int(QDate(2026, 4, 1).daysTo(QDate(2026, 6, 1))));
    // The closing due date spreads the balance over the difference of the weighted sums:
    // (150·9566.33 − 120·9565) / 30 = (1434950 − 1147800) / 30 = 9571.67. Rounded to 9572, that is
    // 17 March 2026.
    const QDate kapatan = kBaz.addDays(qint64(std::nearbyint((150 * borcGun - 120 * d(QDate(2026, 3, 10))) / 30)));
    EXPECT_EQ(r.KAPATANVADE, kapatan);
    // From 1 April back to 17 March is −15 days, so a closing due date before the open debit's due
    // date gives a negative count.
    EXPECT_EQ(r.KAPATANGUN, int(QDate(2026, 4, 1).daysTo(kapatan)));
}

TEST_F(BorcKapamaRaporu, AnAccountWithoutDueDatesHasNoClosingDueDate)
{
    // Credits with no due date: the closing due date stays blank, not 01.01.2000.
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C4', 'Dört')"));
    // Inserted by hand because hrk always stores a due date. Here VADE_TRH is NULL.
    db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, BORC, ALACAK, KAPANANB,"
              " KAPANANA) VALUES (6, 1, 'C4', :T, NULL, 'N', 0, 250, 0, 0)"),
            {{"T", gun(2026, 2, 1)}});
    BorcKapamaRaporKriteri k;
    k.ilkCari = k.sonCari = QStringLiteral("C4");
    k.minBakiye = k.maxBakiye = 0;
    const auto ozet = BkOzet(db, k, QDate(2026, 6, 1));
    ASSERT_EQ(ozet.size(), 1);
    EXPECT_EQ(ozet.first().BAKIYETIP, QStringLiteral("A"));
    // With no debit, the whole 250 credit is the open credit.
    EXPECT_NEAR(ozet.first().AALATUT, 250, 1e-9);
    EXPECT_FALSE(ozet.first().KAPATANVADE.isValid());
    EXPECT_FALSE(ozet.first().KAPATANGUN.has_value());
}

// Checks which movement rows the SQL built for each set of criteria returns, and the rules each
// returned row keeps.
TEST_F(BorcKapamaRaporu, MovementsFollowTheFilters)
{
    ASSERT_TRUE(HizliBorcKapamaYap(db));
    struct Case {
        const char* ad;
        std::function<void(BorcKapamaRaporKriteri&)> ayar;
        QList<double> numaralar; // CARI_NO of the rows, in the list's order
    };
    // After the closing, movements 1 and 3 are fully closed, 4 and 5 are untouched, and 2 has 20
    // closed and 30 open. That is why 2 appears in both the open-only and the closed-only lists.
    // Movements dated 1, 2 and 3 February make the date range 2–3 February pick 2 and 3.
    const QList<Case> cases{
        {"all, no limit", [](BorcKapamaRaporKriteri& k) { k.minBakiye = k.maxBakiye = 0; }, {1, 2, 3, 4, 5}},
        {"open only", [](BorcKapamaRaporKriteri& k) {
             k.minBakiye = k.maxBakiye = 0;
             k.hareket = BorcKapamaRaporKriteri::Aciklar;
         }, {2, 4, 5}},
        {"closed only", [](BorcKapamaRaporKriteri& k) {
             k.minBakiye = k.maxBakiye = 0;
             k.hareket = BorcKapamaRaporKriteri::Kapanmislar;
         }, {1, 2, 3}},
        {"a code with a quote and %", [](BorcKapamaRaporKriteri& k) {
             k.minBakiye = k.maxBakiye = 0;
             k.ilkCari = k.sonCari = S("C'3%");
         }, {5}},
        {"group and special code", [](BorcKapamaRaporKriteri& k) {
             k.minBakiye = k.maxBakiye = 0;
             k.grup = QStringLiteral("T");
             k.ozel[0] = QStringLiteral("X");
         }, {1, 2, 3}},
        {"hidden group", [](BorcKapamaRaporKriteri& k) {
             k.minBakiye = k.maxBakiye = 0;
             k.gizliGruplar = {QStringLiteral("K")};
         }, {1, 2, 3}},
        {"debit balances 10 to 1000000", [](BorcKapamaRaporKriteri&) {}, {1, 2, 3, 4}},
        {"February movements", [](BorcKapamaRaporKriteri& k) {
             k.minBakiye = k.maxBakiye = 0;
             k.ilkTarih = QDate(2026, 2, 2);
             k.sonTarih = QDate(2026, 2, 3);
         }, {2, 3}},
    };
    for (const Case& c : cases) {
        BorcKapamaRaporKriteri k;
        // This case is marked by its name, since its lambda is empty. It keeps the default balance
        // limits and changes only the balance kind, which drops C'3% with its credit balance.
        if (QByteArray(c.ad).startsWith("debit"))
            k.bakiye = BorcKapamaRaporKriteri::BorcBakiyesi;
        c.ayar(k);
        // The function returns SQL text and binds instead of rows, so the test runs them itself.
        const BkSorgu s = BkHareketSorgusu(db, k, QDate(2026, 6, 1));
        Query q(db, s.sql);
        q.bindAll(s.binds).exec();
        QList<double> no;
        while (q.next()) {
            no << q.value(QStringLiteral("CARI_NO")).toDouble();
            const double kalan = q.value(QStringLiteral("KALAN")).toDouble();
            // The remaining amount is the sum of the two open columns.
            EXPECT_NEAR(kalan, q.value(QStringLiteral("ACIKBORC")).toDouble() + q.value(QStringLiteral("ACIKALACAK")).toDouble(),
                        1e-9);
            // GUN must be NULL exactly when nothing remains open.
            EXPECT_EQ(q.value(QStringLiteral("GUN")).isNull(), kalan <= 0) << c.ad;
        }
        // Sorted before the comparison so that only membership is tested, not the order of the
        // query.
        std::sort(no.begin(), no.end());
        EXPECT_EQ(no, c.numaralar) << c.ad;
    }
    // Each account's rows carry its heading.
    BorcKapamaRaporKriteri k;
    k.ilkCari = k.sonCari = QStringLiteral("C1");
    const BkSorgu s = BkHareketSorgusu(db, k, QDate(2026, 6, 1));
    Query q(db, s.sql);
    q.bindAll(s.binds).exec();
    ASSERT_TRUE(q.next());
    // The heading carries the code, the name and, in brackets, the account's due days and its
    // collection method.
    EXPECT_EQ(q.value(QStringLiteral("CARI")).toString(), S("C1 Bir (30 Gün/Havale)"));
}

TEST_F(BorcKapamaRaporu, PlanPutsOpenAmountsOnTheirDueDay)
{
    ASSERT_TRUE(HizliBorcKapamaYap(db));
    BorcKapamaRaporKriteri k;
    // Plan days count from 1 March. C1's open 30, due 1 April, lands in slot 31, and C2's 30, due
    // 15 February, falls into slot 0 because it is due before the start. C'3% does not appear,
    // because the debit filter excludes it.
    k.planTarih = QDate(2026, 3, 1);
    k.bakiye = BorcKapamaRaporKriteri::BorcBakiyesi;
    const auto plan = BkPlan(db, k);
    ASSERT_EQ(plan.size(), 2);
    // Ordered by name: "Bir" (C1), "İki" (C2).
    EXPECT_EQ(plan.at(0).CARI_KOD, QStringLiteral("C1"));
    EXPECT_NEAR(plan.at(0).GUN[31], 30, 1e-9); // due 1 April: 31 days on
    EXPECT_NEAR(plan.at(1).GUN[0], 30, 1e-9);  // due before the plan start
    EXPECT_NEAR(plan.at(0).BAKIYE, 30, 1e-9);
    k.bakiye = BorcKapamaRaporKriteri::AlacakBakiyesi;
    k.planTarih = QDate(2026, 2, 1);
    const auto alacak = BkPlan(db, k);
    ASSERT_EQ(alacak.size(), 1);
    // Counting from 1 February, C'3%'s 500 due 5 February lands in slot 4.
    EXPECT_NEAR(alacak.at(0).GUN[4], 500, 1e-9);
    EXPECT_EQ(BkPlanBasliklari(QDate(2026, 3, 1)).first(), QStringLiteral(">=01.03.26"));
    // The last heading is 31 days after the start, the same day as slot 31 above.
    EXPECT_EQ(BkPlanBasliklari(QDate(2026, 3, 1)).last(), QStringLiteral("<=01.04.26"));
}

// Monthly figures for 2026. C1 has two debits (150) and a cash credit (120), all dated February,
// so February gives a ratio of 120 / 150 = 80. March carries 30 and has no movement, so its ratio
// is 0. January has nothing to collect, so it has no ratio at all.
TEST_F(BorcKapamaRaporu, CollectionRatiosByMonth)
{
    ASSERT_TRUE(HizliBorcKapamaYap(db));
    const auto t = BkOranlar(db, 2026, QStringLiteral("C1"), QStringLiteral("C1"), {}, false);
    ASSERT_EQ(t.size(), 12);
    struct Case {
        int ay;
        double devir, borc, tahsilat, nakit;
        std::optional<double> oran;
    };
    const QList<Case> cases{{1, 0, 0, 0, 0, {}}, {2, 0, 150, 120, 120, 80}, {3, 30, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const BkOranSatiri& r = t.at(c.ay - 1);
        EXPECT_NEAR(r.DEVIR, c.devir, 1e-9) << c.ay;
        EXPECT_NEAR(r.CARIBORC, c.borc, 1e-9) << c.ay;
        EXPECT_NEAR(r.TAHSILAT, c.tahsilat, 1e-9) << c.ay;
        EXPECT_NEAR(r.NAKIT, c.nakit, 1e-9) << c.ay;
        // The month-end balance is always the carried amount plus debits minus collections. For
        // February that is 0 + 150 − 120 = 30, which becomes March's carried amount.
        EXPECT_NEAR(r.BAKIYE, c.devir + c.borc - c.tahsilat, 1e-9) << c.ay;
        EXPECT_EQ(r.TAHSILORAN.has_value(), c.oran.has_value()) << c.ay;
        if (r.TAHSILORAN && c.oran) {
            EXPECT_NEAR(*r.TAHSILORAN, *c.oran, 1e-9);
        }
    }
    // January has no movement, so there is no date to average.
    EXPECT_FALSE(t.at(0).ORT_TRH.isValid());
    // Payments mirror it: the cheque credit of the third account is a payment to it.
    const auto o = BkOranlar(db, 2026, S("C'3%"), S("C'3%"), {}, true);
    EXPECT_NEAR(o.at(1).CARIBORC, 500, 1e-9);
    EXPECT_NEAR(o.at(2).DEVIR, 500, 1e-9);
}

// Each refused input must give exactly one message and fill nothing. Valid input fills every page.
TEST_F(BorcKapamaRaporu, FormRefusesBadInputAndFillsItsPages)
{
    TFormBorcKapamaRapor f(env);
    struct Case {
        const char *ilk, *son, *min;
        bool runs;
    };
    // The first case has a start date after the end date, the second a minimum that is not a
    // number, and the third no dates with a zero minimum, which must run.
    const QList<Case> cases{{"10.02.2026", "01.02.2026", "10", false},
                            {"01.02.2026", "", "on", false},
                            {"", "", "0", true}};
    for (const Case& c : cases) {
        messages.clear();
        f.IlkTarih->setText(S(c.ilk));
        f.SonTarih->setText(S(c.son));
        f.ceMinBakiye->setText(S(c.min));
        EXPECT_EQ(f.BtnListeleClick(), c.runs) << c.ilk << c.min;
        EXPECT_EQ(messages.count(), c.runs ? 0 : 1);
        if (!c.runs) {
            EXPECT_EQ(f.ozet()->rowCount(), 0);
        }
    }
    // No closing ran here, so all five movements and all three accounts are listed.
    EXPECT_EQ(f.hareketler().size(), 5);
    EXPECT_EQ(f.ozet()->rowCount(), 3);
    EXPECT_EQ(f.plan()->rowCount(), 3);
    // The detailed page: per account a heading, its movements and a footer
    // whose sums are the account's own.
    QStandardItemModel* g = f.detayGruplu();
    ASSERT_EQ(g, f.GridDetay->model());
    // 5 movement rows plus a heading row and a footer row for each of the 3 accounts gives 11.
    EXPECT_EQ(g->rowCount(), 5 + 2 * 3);
    QStringList basliklar;
    for (int r = 0; r < g->rowCount(); ++r) {
        const QString ilk = g->index(r, 0).data().toString();
        // A footer is recognised by its leading "TB " and a heading by its first cell spanning
        // several columns. The footer's account code is taken from the most recent heading, so
        // each heading must come before its footer.
        if (ilk.startsWith(QStringLiteral("TB "))) {
            const QString kod = basliklar.last().section(QLatin1Char(' '), 0, 0);
            const QVariantMap b{{"K", kod}};
            EXPECT_EQ(g->index(r, 8).data().toString(),
                      FormatMoney(test::tek(db, S("SELECT SUM(BORC) FROM CARIHRK WHERE CARI_KOD=:K"), b), QStringLiteral(",0.00")))
                << kod.toStdString();
            EXPECT_EQ(g->index(r, 9).data().toString(),
                      FormatMoney(test::tek(db, S("SELECT SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD=:K"), b), QStringLiteral(",0.00")))
                << kod.toStdString();
            // "TB " with the account's debit total, "TA " with its credit total, then its balance.
            EXPECT_TRUE(QRegularExpression(S("^TB [0-9.,]+   TA [0-9.,]+   \\S")).match(ilk).hasMatch()) << ilk.toStdString();
        } else if (f.GridDetay->columnSpan(r, 0) > 1) {
            basliklar << ilk;
        }
    }
    EXPECT_EQ(basliklar.size(), 3);
    // Filling the ratio page gives one row per month.
    f.HesaplaClick(false);
    EXPECT_EQ(f.tahsil()->rowCount(), 12);
}

// " Hareket Filtresi " and " Bakiye Filt. " are radio groups, "Tümü" and
// "Tümünü Yaz" chosen at opening; the balance choice filters the summary.
TEST_F(BorcKapamaRaporu, TheFiltersAreRadioGroups)
{
    TFormBorcKapamaRapor f(env);
    // Returns the group's title, then each button's text with "*" on the checked one. A missing
    // group returns "yok", so the comparison fails with readable output instead of a null
    // dereference.
    const auto secenekler = [&f](const char* ad) {
        QStringList out;
        auto* kutu = f.findChild<QGroupBox*>(QLatin1String(ad));
        if (!kutu)
            return QStringList{S("yok")};
        out << kutu->title();
        for (QRadioButton* r : kutu->findChildren<QRadioButton*>())
            out << r->text() + (r->isChecked() ? S("*") : QString());
        return out;
    };
    EXPECT_EQ(secenekler("rgHareketFlt"), (QStringList{S(" Hareket Filtresi "), S("Tümü*"), S("Kapanmışlar"), S("Açıklar")}));
    EXPECT_EQ(secenekler("rgBakiye"),
              (QStringList{S(" Bakiye Filt. "), S("Tümünü Yaz*"), S("Borç Bakiyesi"), S("Alacak Bakiyesi")}));
    f.ceMinBakiye->setText(S("0"));
    // In the balance group, button 2 is the credit choice. With a zero minimum, only the account
    // with a credit balance is left.
    f.rgBakiye->button(2)->click();
    ASSERT_TRUE(f.BtnListeleClick());
    ASSERT_EQ(f.ozet()->rowCount(), 1);
    EXPECT_EQ(f.ozet()->index(0, 0).data().toString(), S("C'3%"));
}

// "Özet Rapor" shows the weighted invoice dates, the closed items' dates and
// the account's codes beside the summary's amounts.
TEST_F(BorcKapamaRaporu, SummaryPageShowsTheInvoiceDatesAndAccountCodes)
{
    TFormBorcKapamaRapor f(env);
    ASSERT_TRUE(f.BtnListeleClick());
    QStandardItemModel* m = f.ozet();
    // Finds the column by its header text and the row by the code in column 0. It returns "?" for
    // a missing header and "-" for a missing code, so a failure shows which one was not found.
    const auto hucre = [m](const QString& kod, const QString& baslik) {
        int kolon = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->horizontalHeaderItem(c)->text() == baslik)
                kolon = c;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == kod)
                return kolon < 0 ? S("?") : m->index(r, kolon).data().toString();
        return S("-");
    };
    // The movements are dated 10 o'clock: their day numbers carry 10/24.
    const double saat = 10.0 / 24;
    // d(1 February) is 9528. (100·9528.42 + 50·9529.42) / 150 = 9528.75, which rounds to day 9529,
    // 2 February 2026.
    const QDate borcF =
        kBaz.addDays(qRound64((100 * (d(QDate(2026, 2, 1)) + saat) + 50 * (d(QDate(2026, 2, 2)) + saat)) / 150));
    const struct {
        const char* kod;
        QString baslik, metin;
    } cases[] = {{"C1", S("Borç Fat.Tarihi"), borcF.toString(S("dd.MM.yyyy"))},
                 {"C1", S("Alacak Fat.Tarihi"), S("03.02.2026")},
                 {"C1", S("Kapanan Borç Vade"), QString()},
                 {"C1", S("Kapanan Alacak Fat.Tarihi"), QString()},
                 {"C1", S("Özel Kod 1"), S("X")},
                 {"C1", S("Özel Kod 2"), QString()},
                 {"C1", S("Cari Grubu"), S("T")},
                 {"C2", S("Cari Grubu"), S("K")}};
    for (const auto& c : cases)
        EXPECT_EQ(hucre(S(c.kod), c.baslik), c.metin) << c.kod << " " << c.baslik.toStdString();
}

// Two accounts of one name whose days interleave: each keeps one block,
// headed by its code, whose footer sums its own movements.
TEST_F(BorcKapamaRaporu, AccountsOfOneNameKeepOneBlockEach)
{
    // Both accounts share one name and their movements fall on alternate days: 1 and 3 March for
    // D1, 2 and 4 March for D2.
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, VADEGUN) VALUES ('D1', 'Aynı Ad', 0), ('D2', 'Aynı Ad', 0)"));
    hrk("D1", 11, gun(2026, 3, 1), QDate(2026, 3, 1), 100, 0, "D");
    hrk("D2", 12, gun(2026, 3, 2), QDate(2026, 3, 2), 70, 0, "D");
    hrk("D1", 13, gun(2026, 3, 3), QDate(2026, 3, 3), 40, 0, "D");
    hrk("D2", 14, gun(2026, 3, 4), QDate(2026, 3, 4), 5, 0, "D");
    TFormBorcKapamaRapor f(env);
    f.ceMinBakiye->setText(S("0"));
    ASSERT_TRUE(f.BtnListeleClick());
    QStandardItemModel* g = f.detayGruplu();
    QStringList bloklar; // "code: debit of the footer"
    QString kod;
    for (int r = 0; r < g->rowCount(); ++r) {
        const QString ilk = g->index(r, 0).data().toString();
        if (ilk.startsWith(QStringLiteral("TB ")))
            bloklar << kod + S(": ") + g->index(r, 8).data().toString();
        else if (f.GridDetay->columnSpan(r, 0) > 1)
            kod = ilk.section(QLatin1Char(' '), 0, 0);
    }
    // D1's footer must sum 100 + 40 = 140 and D2's 70 + 5 = 75, even though their days interleave.
    EXPECT_EQ(bloklar.filter(QRegularExpression(S("^D[12]:"))), (QStringList{S("D1: 140,00"), S("D2: 75,00")}));
    // Five accounts, C1, C2, C'3%, D1 and D2, each with exactly one block.
    EXPECT_EQ(bloklar.size(), 5) << bloklar.join(S(" | ")).toStdString();
}
