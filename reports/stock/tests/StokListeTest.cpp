// The stock lists: movement totals, stock information and idle stock, parts
// consumption and the most used parts, core stock, and the parts that work
// orders and distributor orders wait for. Figures are worked by hand from
// the small ledger below, and totals checked against sums written here.
#include "StokMaliyetFixture.h"

#include "report/ReportEngine.h"
#include "report/RaporCikti.h"
#include "connection/DialogRunner.h"
#include "reports/stock/IscilikMaliyet.h"
#include "reports/stock/ParcaListeleri.h"
#include "testsupport/KapanisSupport.h"
#include "reports/stock/SatisMaliyet.h"
#include "reports/stock/StokListeleri.h"
#include "money/Money.h"
#include "services/KurBul.h"
#include "settings/Settings.h"
#include "sql/SqlHelpers.h"
#include "testsupport/BekleImleciSupport.h"
#include "util/Utf8.h"

#include <QHeaderView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTableView>
#include <cmath>
#include <map>

using namespace tornaly;
using namespace tornaly::reports;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// Base query for most cases: GeriDon 'T' and sec4 -1. Each case overwrites only the fields it
// limits. A case that needs another GeriDon, such as the unlimited runs that use 'H', sets it
// itself.
TSorgu tamam()
{
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    s.sec4 = -1; // the stock information's blank competition level
    return s;
}

// Rows of a statement by the text of its first column.
std::map<QString, QVariantMap> satirlar(const Db& db, const QString& sql, const QVariantMap& b, const QString& key)
{
    // Rows are keyed by the text of column key. A later row with the same key text replaces an
    // earlier one, so the size checks count distinct codes. Column names are upper-cased so that
    // lookups such as "GMIK" match whatever case the driver reports.
    std::map<QString, QVariantMap> out;
    Query q(db, sql);
    // Binds every value the SQL builder put into b before executing. The names in b must match the
    // placeholders the builder wrote.
    q.bindAll(b).exec();
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toUpper(), q.value(i));
        out[row.value(key).toString()] = row;
    }
    return out;
}

// Fixture for the stock lists: the cost fixture's database, card prices for parts 1 and 2, and a
// nine-row movement ledger. env carries only the context; its two other slots are null.
class StokListe : public StokMaliyetTest {
protected:
    void SetUp() override
    {
        StokMaliyetTest::SetUp();
        // env points at ctx, which the base fixture owns, so it stays valid for the whole test.
        env = ReportMenuEnv{&ctx, nullptr, nullptr};
        // Part 1 is FIAT with cost 10, sale 15, currency cost 0.25 and currency sale 0.5. The
        // stock information values multiply these by the quantity, for example 16 × 10 = 160.
        db.exec(S("UPDATE STOK SET MARKAKOD = 'FIAT', MALIYET_FYT_TL = 10, SAT_FYT_TL = 15, MALIYET_FYT_DOVIZ = 0.25,"
                  " SAT_FYT_DOVIZ = 0.5 WHERE STOK_NO = 1"));
        // Part 2 is OPEL, so each brand case picks exactly one of the two parts.
        db.exec(S("UPDATE STOK SET MARKAKOD = 'OPEL', MALIYET_FYT_TL = 4, SAT_FYT_TL = 7 WHERE STOK_NO = 2"));
        // P-1: openings in two warehouses, a purchase, a sale, a purchase
        // in the branch and a transfer to it. P-2: a purchase, a service issue.
        hrk(1, "1", gun(1, 1), "D", 5, 0, 10);
        // By the totals the tests check, the arguments are: part, warehouse, day as month then
        // day, kind, quantity in, quantity out, price. For P-1 this gives openings 5 + 2 = 7, in
        // 10 + 3 + 2 = 15, out 4 + 2 = 6 and balance 16. For P-2 it gives in 6, out 1 and balance
        // 5.
        hrk(1, "3", gun(1, 1), "D", 2, 0, 12);
        hrk(1, "1", gun(2, 10), "A", 10, 0, 11);
        hrk(1, "1", gun(3, 5), "S", 0, 4, 20);
        hrk(1, "3", gun(4, 1), "A", 3, 0, 9);
        // The transfer is two rows on the same day: 2 out of warehouse 1 and 2 into warehouse 3.
        // The all-warehouse balance is unchanged while each warehouse's balance moves.
        hrk(1, "1", gun(5, 1), "O", 0, 2, 11);
        hrk(1, "3", gun(5, 1), "O", 2, 0, 11);
        hrk(2, "1", gun(1, 15), "A", 6, 0, 5);
        // P-2's only issue is in warehouse 2. The stock information therefore shows it as -1
        // there, and its print carries no opening column.
        hrk(2, "2", gun(6, 1), "S", 0, 1, 7);
        // Only the two sale rows get an account: P-1's 4 in March and P-2's 1 in June. The account
        // case therefore sees only those outflows.
        db.exec(S("UPDATE DEPOHRK SET CARIKOD = 'C1' WHERE TIP = 'S'"));
    }
    ReportMenuEnv env;
};

// ---------------------------------------------------------------------------

TEST_F(StokListe, MovementTotalsFollowTheLimits)
{
    // Expected figures per part: quantity in, quantity out, openings (DBMIK) and the resulting
    // balance (ONCEKI_STOK).
    struct Beklenen {
        double gmik, cmik, dbmik, onceki;
    };
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        std::map<QString, Beklenen> beklenen;
    };
    // Warehouse 1 gives P-1 openings 5, in 10, out 4 + 2 = 6 and balance 9. Warehouse 3 gives
    // openings 2, in 3 + 2 = 5 and balance 7, and has no P-2 row. Between 01.02 and 31.03 only the
    // February purchase of 10 and the March sale of 4 fall. The openings still show 7, the balance
    // is 13, and P-2 drops out.
    const QList<Case> cases{
        {"all", [](TSorgu& s) { s.GeriDon = QLatin1Char('H'); },
         {{S("P-1"), {15, 6, 7, 16}}, {S("P-2"), {6, 1, 0, 5}}}},
        // One warehouse: its own openings, so the balance is its stock.
        {"warehouse 1", [](TSorgu& s) { s.SorguStrY = S("1"); },
         {{S("P-1"), {10, 6, 5, 9}}, {S("P-2"), {6, 0, 0, 6}}}},
        {"warehouse 3", [](TSorgu& s) { s.SorguStrY = S("3"); }, {{S("P-1"), {5, 0, 2, 7}}}},
        {"days", [](TSorgu& s) { s.SorguStrA = S("01.02.2026"); s.SorguStrB = S("31.03.2026"); },
         {{S("P-1"), {10, 4, 7, 13}}}},
        // The stock at a past day: the lower day is not read.
        {"stock at a day",
         [](TSorgu& s) {
             // With SorguStrQ 'E' only the upper day counts. P-1 takes in 10 in February and 3 on
             // 1 April and loses the 4 sold in March; the May transfer is later. That gives 7 + 13
             // − 4 = 16. P-2 keeps its 6 because its sale falls in June.
             s.SorguStrQ = S("E");
             s.SorguStrA = S("01.03.2026");
             s.SorguStrB = S("15.04.2026");
         },
         {{S("P-1"), {13, 4, 7, 16}}, {S("P-2"), {6, 0, 0, 6}}}},
        {"brand", [](TSorgu& s) { s.Marka = S("OPEL"); }, {{S("P-2"), {6, 1, 0, 5}}}},
        {"account", [](TSorgu& s) { s.SorguSecStr = S("C1"); s.str3 = S("C1"); },
         {{S("P-1"), {0, 4, 7, 3}}, {S("P-2"), {0, 1, 0, -1}}}},
        {"part codes", [](TSorgu& s) { s.str1 = S("P-2"); s.str2 = S("P-3"); }, {{S("P-2"), {6, 1, 0, 5}}}},
        {"nothing", [](TSorgu& s) { s.str4 = S("Y"); }, {}},
    };
    // In the account case only the C1 sales count as out, yet the openings still appear: P-1 shows
    // 7 − 4 = 3 and P-2 shows 0 − 1 = −1. The part-code range P-2..P-3 matches only P-2, and str4
    // 'Y' returns no rows at all.
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.doldur(s);
        StokHrkKriter k;
        QString hata;
        // A failed read stops the case with its name, since the SQL would otherwise be built from
        // criteria that were not filled.
        ASSERT_TRUE(StokHrkKriterOku(s, ctx.ServisDepoKodu, &k, &hata)) << c.ad;
        QVariantMap b;
        const auto rows = satirlar(db, StokHrkSql(k, &b), b, S("STOK_KODU"));
        // Equal counts, together with the presence of every expected code, mean no unexpected part
        // slipped in, such as P-2 in the warehouse 3 case.
        ASSERT_EQ(rows.size(), c.beklenen.size()) << c.ad;
        for (const auto& [kod, e] : c.beklenen) {
            ASSERT_TRUE(rows.count(kod)) << c.ad << " " << kod.toStdString();
            const QVariantMap& r = rows.at(kod);
            EXPECT_DOUBLE_EQ(r.value(S("GMIK")).toDouble(), e.gmik) << c.ad << " " << kod.toStdString();
            EXPECT_DOUBLE_EQ(r.value(S("CMIK")).toDouble(), e.cmik) << c.ad << " " << kod.toStdString();
            EXPECT_DOUBLE_EQ(r.value(S("DBMIK")).toDouble(), e.dbmik) << c.ad << " " << kod.toStdString();
            EXPECT_DOUBLE_EQ(r.value(S("ONCEKI_STOK")).toDouble(), e.onceki) << c.ad << " " << kod.toStdString();
        }
    }
}

TEST_F(StokListe, MovementValuesAgreeWithTheLedgerAndTheStock)
{
    // GeriDon 'H' and nothing else set: every part, every warehouse and the whole ledger.
    TSorgu s;
    s.GeriDon = QLatin1Char('H');
    StokHrkKriter k;
    QString hata;
    ASSERT_TRUE(StokHrkKriterOku(s, ctx.ServisDepoKodu, &k, &hata));
    QVariantMap b;
    const auto rows = satirlar(db, StokHrkSql(k, &b), b, S("STOK_KODU"));
    double gir = 0, cik = 0;
    // Checks each part, then keeps running totals of the in and out amounts.
    for (const auto& [kod, r] : rows) {
        gir += r.value(S("GIR_TUT")).toDouble();
        cik += r.value(S("CIK_TUT")).toDouble();
        // The stock on hand of every warehouse, beside the movements' balance.
        EXPECT_DOUBLE_EQ(r.value(S("ELMIK")).toDouble(),
                         tek(S("SELECT SUM(MIKTAR) FROM STOKMIK WHERE STOK_NO = :S"), {{S("S"), r.value(S("STOK_NO"))}}))
            << kod.toStdString();
        // ELMIK must equal both the stored stock summed over STOKMIK and the movements' balance.
        // So the stored stock rows track the ledger built in SetUp.
        EXPECT_DOUBLE_EQ(r.value(S("ELMIK")).toDouble(), r.value(S("ONCEKI_STOK")).toDouble()) << kod.toStdString();
    }
    // Openings (TIP 'D') carry no amount in these totals. In is 10 × 11 + 3 × 9 + 2 × 11 + 6 × 5 =
    // 189 and out is 4 × 20 + 2 × 11 + 1 × 7 = 109. The movement print's closing lines show the
    // same figures.
    EXPECT_NEAR(gir, tek(S("SELECT SUM(GIRMIK * FIYAT) FROM DEPOHRK WHERE TIP <> 'D'")), 1e-9);
    EXPECT_NEAR(cik, tek(S("SELECT SUM(CIKMIK * FIYAT) FROM DEPOHRK WHERE TIP <> 'D'")), 1e-9);
    EXPECT_NEAR(gir, 10 * 11 + 3 * 9 + 2 * 11 + 6 * 5, 1e-9);
    EXPECT_NEAR(cik, 4 * 20 + 2 * 11 + 1 * 7, 1e-9);
}

TEST_F(StokListe, MovementPrintHidesTheOpeningForTheServiceWarehouse)
{
    // Warehouse 2, the one holding P-2's issue, is treated as the service warehouse: its print has
    // no "D.BAŞI" opening caption, while warehouse 1's print has one.
    for (const auto& [depo, acilisVar] : {std::pair{"2", false}, std::pair{"1", true}}) {
        TSorgu s = tamam();
        s.SorguStrY = S(depo);
        StokHrkKriter k;
        QString hata;
        ASSERT_TRUE(StokHrkKriterOku(s, ctx.ServisDepoKodu, &k, &hata));
        // The report is rendered to a document so that page 1's texts can be searched for
        // captions.
        const report::Document d = report::Render(StokHrkRaporu(db, k, env));
        const QStringList t = d.texts(1);
        EXPECT_EQ(t.contains(S("D.BAŞI")), acilisVar) << depo;
        EXPECT_TRUE(t.contains(S("STOK HAREKETLERİ LİSTESİ"))) << t.join('|').toStdString();
    }
}

TEST_F(StokListe, MovementListSaysWhenNothingMovedAndRefusesBadDays)
{
    TSorgu s = tamam();
    // str4 'Y' yields no rows, so listing ends with the no-movement message instead of a window.
    s.str4 = S("Y");
    StokHrkListele(env, s);
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts().last(), S("Hareket Bilgisi Yok"));
    s = tamam();
    // 31.02.2026 is not a calendar day. No list is built (null), and the message quotes the text
    // as entered.
    s.SorguStrB = S("31.02.2026");
    EXPECT_EQ(StokHrkListesi(env, s), nullptr);
    EXPECT_EQ(messages.texts().last(), S("Geçerli bir tarih giriniz: 31.02.2026"));
    // A brand used once and then emptied no longer limits the list.
    s = tamam();
    s.Marka = S("OPEL");
    // The same TSorgu is used twice. After Marka is cleared, the second list holds both parts, so
    // the brand is read afresh on each call and not carried over from the earlier one.
    auto f = StokHrkListesi(env, s);
    ASSERT_NE(f, nullptr);
    f->open();
    EXPECT_EQ(f->rowCount(), 1);
    s.Marka.clear();
    f = StokHrkListesi(env, s);
    // Two rows, P-1 and P-2; P-3 has no movements and never appears in this list.
    f->open();
    EXPECT_EQ(f->rowCount(), 2);
}

// The list's quantities show their thousands grouped and their fractions only
// where they have some, beside the amounts shown as money.
TEST_F(StokListe, MovementListShowsQuantitiesWithThousandsGrouped)
{
    // 4985 more of P-1 at price 1 bring its in quantity to 15 + 4985 = 5000 and its balance to
    // 5001. Its in amount becomes 110 + 27 + 22 + 4985 = 5144.
    hrk(1, "1", gun(6, 2), "A", 4985, 0, 1);
    // Half a unit of P-2 at 5 gives in 6.5, balance 5.5 and in amount 30 + 2.5 = 32.5. These are
    // the fractions that must show with a comma.
    hrk(2, "1", gun(6, 3), "A", 0.5, 0, 5);
    auto f = StokHrkListesi(env, tamam());
    ASSERT_NE(f, nullptr);
    f->open();
    ASSERT_EQ(f->rowCount(), 2);
    const QStringList alanlar{S("DBMIK"), S("GMIK"), S("CMIK"), S("ONCEKI_STOK"), S("GIR_TUT")};
    // Whole quantities show no decimals ("7", "6") and group thousands with a dot. Fractions use a
    // comma, and amounts always show two decimals.
    const QList<QStringList> beklenen{{S("7"), S("5.000"), S("6"), S("5.001"), S("5.144,00")},
                                      {S("0"), S("6,5"), S("1"), S("5,5"), S("32,50")}};
    const auto* m = f->model();
    for (int r = 0; r < 2; ++r) {
        QStringList got;
        // Reads the display-role text, i.e. what the grid shows, column by column in the order of
        // alanlar.
        for (const QString& a : alanlar)
            got << m->index(r, m->record().indexOf(a)).data().toString();
        EXPECT_EQ(got, beklenen.at(r)) << r;
    }
}

// ---------------------------------------------------------------------------

TEST_F(StokListe, StockInformationSumsTheWarehousesAndValuesThem)
{
    // A stored quantity that the ledger does not hold: the bounds read it,
    // the balance does not.
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (3, '1', 3)"));
    // P-3 has critical level 5, a stored 3 and no movements. It is the part the idle cases list
    // only when sec5 is set.
    db.exec(S("UPDATE STOK SET KRITIK_SEV = 5 WHERE STOK_NO = 3"));
    // Only P-2 carries the mark that the "marked idle" case (sec1) selects.
    db.exec(S("UPDATE STOK SET WIRACC0 = 'E' WHERE STOK_NO = 2"));
    // The October sale keeps P-2 out of every six- and twelve-month idle list. It also takes P-2's
    // warehouse 1 stock to 6 − 1 = 5, so with −1 in warehouse 2 its total is 4.
    hrk(2, "1", gun(10, 1), "S", 0, 1, 7); // part 2 sold in October
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        std::map<QString, double> miktar;
    };
    // P-3 shows 0 because the balance ignores its stored 3; only the bounds case reads that stored
    // value. At 31.03 P-1 has 7 + 10 − 4 = 13 and P-2 has 6, since its issues fall in June and
    // October. The bounds 2,5..3 use a decimal comma and keep only P-3, because P-1 stores 16 and
    // P-2 stores 4.
    const QList<Case> cases{
        // P-1 holds 9 in the main warehouse and 7 in the branch; P-2
        // 5 in the main warehouse and -1 in the service warehouse.
        {"all", [](TSorgu& s) { s.GeriDon = QLatin1Char('H'); }, {{S("P-1"), 16}, {S("P-2"), 4}, {S("P-3"), 0}}},
        {"one warehouse", [](TSorgu& s) { s.SorguStrY = S("3"); }, {{S("P-1"), 7}}},
        {"at a day", [](TSorgu& s) { s.SorguStrP = S("31.03.2026"); }, {{S("P-1"), 13}, {S("P-2"), 6}, {S("P-3"), 0}}},
        {"stored quantity bounds", [](TSorgu& s) { s.SorguSecStr = S("2,5"); s.SorguSecItem = S("3"); },
         {{S("P-3"), 0}}},
        {"brand", [](TSorgu& s) { s.Marka = S("FIAT"); }, {{S("P-1"), 16}}},
        {"marked idle", [](TSorgu& s) { s.sec1 = 1; }, {{S("P-2"), 4}}},
        // No sale, work-order or warranty issue after 04.07.2026 (180 days
        // before 31.12.2026); the core part is left out.
        {"idle six months without core", [](TSorgu& s) { s.sec2 = 1; s.sec3 = 2; }, {{S("P-1"), 16}}},
        {"idle six months with core", [](TSorgu& s) { s.sec5 = 1; s.sec3 = 2; }, {{S("P-1"), 16}, {S("P-3"), 0}}},
        {"idle twelve months with core", [](TSorgu& s) { s.sec5 = 1; s.sec3 = 4; }, {{S("P-3"), 0}}},
        {"never moved with core", [](TSorgu& s) { s.sec5 = 1; }, {{S("P-3"), 0}}},
        {"never moved without core", [](TSorgu& s) { s.sec2 = 1; }, {}},
    };
    // Twelve months back from 31.12.2026 reaches P-1's sale of 5 March, so that case leaves only
    // the never-moved P-3. The six-month window starts after that sale, so P-1 is idle there.
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.doldur(s);
        StokBilgiKriter k;
        QString hata;
        // The reference day 31.12.2026 is passed in, so the idle windows are counted from it and
        // not from today.
        ASSERT_TRUE(StokBilgiKriterOku(s, QDate(2026, 12, 31), &k, &hata)) << c.ad;
        QVariantMap b;
        const auto rows = satirlar(db, StokBilgiSql(k, &b), b, S("STOK_KOD_NO"));
        std::map<QString, double> got;
        for (const auto& [kod, r] : rows)
            got[kod] = r.value(S("MIKTAR")).toDouble();
        // Comparing whole maps checks in one step both which parts were chosen and their
        // quantities.
        EXPECT_EQ(got, c.miktar) << c.ad;
    }
    TSorgu s = tamam();
    // sec2 alone is the never-moved list without core parts; only its subtitle is checked here.
    s.sec2 = 1;
    StokBilgiKriter k;
    QString hata;
    ASSERT_TRUE(StokBilgiKriterOku(s, QDate(2026, 12, 31), &k, &hata));
    EXPECT_EQ(k.altBaslik, S("Atıl Stoklar (Hareketsiz)"));
    QVariantMap b;
    std::map<QString, QVariantMap> rows;
    // Values of part 1 at its card prices.
    s = tamam();
    // The FIAT limit leaves P-1's 16 units. Cost is 16 × 10 = 160, sale 16 × 15 = 240 and
    // difference 80. In currency, sale is 16 × 0.5 = 8 and cost 16 × 0.25 = 4.
    s.Marka = S("FIAT");
    ASSERT_TRUE(StokBilgiKriterOku(s, QDate(2026, 12, 31), &k, &hata));
    rows = satirlar(db, StokBilgiSql(k, &b), b, S("STOK_KOD_NO"));
    const QVariantMap& r = rows.at(S("P-1"));
    EXPECT_DOUBLE_EQ(r.value(S("TOP_MALIYET_TL")).toDouble(), 160);
    EXPECT_DOUBLE_EQ(r.value(S("TOP_SAT_FYT_TL")).toDouble(), 240);
    EXPECT_DOUBLE_EQ(r.value(S("TOP_FARK_FYT_TL")).toDouble(), 80);
    EXPECT_DOUBLE_EQ(r.value(S("TOP_SAT_FYT_DVZ")).toDouble(), 8);
    EXPECT_DOUBLE_EQ(r.value(S("TOP_MALIYET_DVZ")).toDouble(), 4);
    // "TopFarkFyt Dvz" holds the difference, not the sales total.
    EXPECT_DOUBLE_EQ(r.value(S("TOP_FARK_FYT_DVZ")).toDouble(), 4);
}

TEST_F(StokListe, StockInformationRefusesBadNumbersAndPrintsInCurrency)
{
    // Each row names the field to fill (0 lower bound, 1 upper bound, 2 day), the bad text, and
    // the message that must quote it.
    for (const auto& [ad, alan, metin, mesaj] :
         {std::tuple{"lower", 0, "abc", "Geçerli bir miktar giriniz: abc"},
          std::tuple{"upper", 1, "1,2,3", "Geçerli bir miktar giriniz: 1,2,3"},
          std::tuple{"day", 2, "32.01.2026", "Geçerli bir tarih giriniz: 32.01.2026"}}) {
        // The next line picks the field by index. The nested conditional yields a reference to a
        // member, so the assignment writes into the chosen field.
        TSorgu s = tamam();
        (alan == 0 ? s.SorguSecStr : alan == 1 ? s.SorguSecItem : s.SorguStrP) = S(metin);
        EXPECT_EQ(StokBilgiListesi(env, s), nullptr) << ad;
        ASSERT_FALSE(messages.texts().isEmpty()) << ad;
        EXPECT_EQ(messages.texts().last(), S(mesaj)) << ad;
    }
    TSorgu s = tamam();
    s.Marka = S("FIAT");
    StokBilgiKriter k;
    QString hata;
    ASSERT_TRUE(StokBilgiKriterOku(s, QDate(2026, 12, 31), &k, &hata));
    // The TL print must carry the cost total 160. The currency print must carry its own caption
    // and 4, which is P-1's 16 × 0.25.
    for (const auto& [dovizli, baslik, toplam] : {std::tuple{false, "STOK BİLGİLERİ", "160"},
                                                  std::tuple{true, "STOK BİLGİLERİ(DÖVİZLİ DÖKÜM)", "4"}}) {
        const report::Document d = report::Render(StokBilgiRaporu(db, k, dovizli, env));
        const QStringList t = d.texts(1);
        EXPECT_TRUE(t.contains(S(baslik))) << t.join('|').toStdString();
        EXPECT_TRUE(t.contains(S(toplam))) << t.join('|').toStdString();
    }
    s = tamam();
    // Warehouse 9 holds nothing, so the list ends with the no-data message.
    s.SorguStrY = S("9");
    StokBilgiListele(env, s);
    EXPECT_EQ(messages.texts().last(), S("Hareket Bilgisi Yok"));
}

// ---------------------------------------------------------------------------

class ParcaListe : public StokListe {
protected:
    void SetUp() override
    {
        StokListe::SetUp();
        // The account name shown beside C1 in the consumption and back-order lists.
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
        // The orders store M1 or M2 as ARAC_TIP and a year as ARAC_MODEL. The most-used-parts
        // models come out as "Egea/2020" and "Doblo/2021".
        db.exec(S("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1) VALUES"
                  " ('M1', 'Egea 1.4', 'FIAT', 'Egea', '-'), ('M2', 'Doblo 1.6', 'FIAT', 'Doblo', '-')"));
        // W1 and W3 are kind B, and W2 is kind A. W1 is marked E, W3 is marked H, and W2 has no
        // mark. W2's two days, 1 and 5 February, are the only February days among the 2026 orders.
        isEmri("W1", 2026, "B", gun(1, 10), gun(1, 12), "E", "M1", "2020");
        isEmri("W2", 2026, "A", gun(2, 1), gun(2, 5), nullptr, "M2", "2021");
        isEmri("W3", 2026, "B", gun(3, 1), gun(3, 3), "H", "M1", "2020");
        // Last year's work order.
        isEmri("W0", 2025, "K", gun(6, 1, 2025), gun(6, 2, 2025), "E", "M2", "2021");
        // Arguments are order, year, line, part, asked, given, price, mark and issue day. W1 gives
        // 2 of P-1 at 10 and 1 of P-2 at 5, the latter marked R. W2 gives 1 of the 4 asked of P-1
        // and 3 of P-3, and W3 gives 5 of P-2. The given amounts total 20 + 5 + 10 + 6 + 25 + 10 =
        // 76. W0 is in 2025, so it shows only where no year limits the list.
        satir("W1", 2026, 1, 1, 2, 2, 10, nullptr, gun(1, 11));
        satir("W1", 2026, 2, 2, 1, 1, 5, "R", gun(1, 11));
        satir("W2", 2026, 1, 1, 4, 1, 10, nullptr, gun(2, 2));
        satir("W2", 2026, 2, 3, 3, 3, 2, nullptr, gun(2, 2));
        satir("W3", 2026, 1, 2, 5, 5, 5, nullptr, gun(3, 2));
        satir("W0", 2025, 1, 1, 3, 1, 10, nullptr, gun(6, 1, 2025));
    }
    void isEmri(const char* no, int yil, const char* tip, const QDateTime& giris, const QDateTime& kapanis,
                const char* kapandi, const char* aracTip, const char* model)
    {
        // A missing mark is bound as a typed null string, so KAPANDI holds NULL and not an empty
        // text. The waiting-list test relies on W2 having no mark.
        db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, ARAC_GIRIS_TRH, TAHMINI_TES_TRH, KAPANDI, CARI_KOD,"
                  " PLAKA_NO, ARAC_TIP, ARAC_MODEL) VALUES (:N, :Y, :T, :G, :K, :KP, 'C1', '34 AB 12', :AT, :AM)"),
                {{S("N"), S(no)},
                 {S("Y"), yil},
                 {S("T"), S(tip)},
                 {S("G"), giris},
                 {S("K"), kapanis},
                 {S("KP"), kapandi ? QVariant(S(kapandi)) : QVariant(QMetaType(QMetaType::QString))},
                 {S("AT"), S(aracTip)},
                 {S("AM"), S(model)}});
    }
    void satir(const char* no, int yil, int sira, int stok, double istenen, double verilen, double fiyat,
               const char* exp, const QDateTime& teslim)
    {
        // The euro price is the TL price over 40, so the consumption print's euro total is 76 / 40
        // = 1,90. The code and name are built from the part number, e.g. "P-1" and "Parça 1".
        db.exec(S("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_NO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR,"
                  " VERILEN_MIKTAR, STOK_FIYATI, FYT_DOVIZ, DOVIZ_KODU, EXP, TESLIM_TRH)"
                  " VALUES (:N, :Y, :S, :ST, :K, :A, :I, :V, :F, :FD, 'EUR', :E, :T)"),
                {{S("N"), S(no)},
                 {S("Y"), yil},
                 {S("S"), sira},
                 {S("ST"), stok},
                 {S("K"), S("P-%1").arg(stok)},
                 {S("A"), S("Parça %1").arg(stok)},
                 {S("I"), istenen},
                 {S("V"), verilen},
                 {S("F"), fiyat},
                 {S("FD"), fiyat / 40},
                 {S("E"), exp ? QVariant(S(exp)) : QVariant(QMetaType(QMetaType::QString))},
                 {S("T"), teslim}});
    }
    // Rows of a consumption run: "order/line" of each.
    QStringList tuketim(const TSorgu& s, double* tutar = nullptr)
    {
        // EXPECT is used because the helper returns a value. A failed read prints hata and the
        // query still runs.
        YedekParcaKriter k;
        QString hata;
        EXPECT_TRUE(YedekParcaKriterOku(s, &k, &hata)) << hata.toStdString();
        QVariantMap b;
        // The builder's SQL is given an order here so that the lists can be compared. The appended
        // clause relies on the builder naming the tables ISEAYRIN and ISEMRI.
        Query q(db, YedekParcaSql(k, &b) + S(" ORDER BY ISEAYRIN.FYILI, ISEMRI.IS_EMRI_NO, ISEAYRIN.SIRANO"));
        q.bindAll(b).exec();
        QStringList out;
        double t = 0;
        while (q.next()) {
            // Each entry is order, year and line joined by slashes, e.g. "W1/2026/2".
            out << q.value(S("IS_EMRI_NO")).toString() + S("/") + q.value(S("FYILI")).toString() + S("/") + q.value(S("SIRANO")).toString();
            // Only the rows returned are summed, so the total follows the limits.
            t += q.value(S("TUTAR_VERILEN")).toDouble();
        }
        if (tutar)
            *tutar = t;
        return out;
    }
};

TEST_F(ParcaListe, ConsumptionListsTheLinesWithinTheLimits)
{
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    // The recall mark R is only on W1/2. The kind B orders are W1 and W3. W2 is the February order
    // and W3 the one entered on 1 March. W1's lines were issued on 11 January. Parts P-2..P-3 sit
    // on W1/2, W2/2 and W3/1, and OPEL's part 2 on W1/2 and W3/1.
    const QList<Case> cases{
        {"all", [](TSorgu& s) { s.GeriDon = QLatin1Char('H'); },
         {S("W0/2025/1"), S("W1/2026/1"), S("W1/2026/2"), S("W2/2026/1"), S("W2/2026/2"), S("W3/2026/1")}},
        {"recall", [](TSorgu& s) { s.str5 = S("R"); }, {S("W1/2026/2")}},
        {"maintenance orders", [](TSorgu& s) { s.sec1 = 1; }, {S("W1/2026/1"), S("W1/2026/2"), S("W3/2026/1")}},
        {"closed in February", [](TSorgu& s) { s.str3 = S("01.02.2026"); s.str4 = S("28.02.2026"); },
         {S("W2/2026/1"), S("W2/2026/2")}},
        {"opened on the first of March", [](TSorgu& s) { s.SorguStrA = S("01.03.2026"); s.SorguStrB = S("01.03.2026"); },
         {S("W3/2026/1")}},
        {"issued on 11 January", [](TSorgu& s) { s.str1 = S("11.01.2026"); s.str2 = S("11.01.2026"); },
         {S("W1/2026/1"), S("W1/2026/2")}},
        {"part codes", [](TSorgu& s) { s.SorguStrP = S("P-2"); s.str7 = S("P-3"); },
         {S("W1/2026/2"), S("W2/2026/2"), S("W3/2026/1")}},
        {"brand", [](TSorgu& s) { s.Marka = S("OPEL"); }, {S("W1/2026/2"), S("W3/2026/1")}},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.doldur(s);
        EXPECT_EQ(tuketim(s), c.beklenen) << c.ad;
    }
    // Unlimited run: the total of the given amounts must equal the table sum, which is 76.
    TSorgu s;
    s.GeriDon = QLatin1Char('H');
    double tutar = 0;
    tuketim(s, &tutar);
    EXPECT_NEAR(tutar, tek(S("SELECT SUM(STOK_FIYATI * VERILEN_MIKTAR) FROM ISEAYRIN")), 1e-9);
    EXPECT_NEAR(tutar, 2 * 10 + 1 * 5 + 1 * 10 + 3 * 2 + 5 * 5 + 1 * 10, 1e-9);
    s = tamam();
    // No order has the kind sec1 4 selects, so the listing reports no data.
    s.sec1 = 4; // damage orders: none
    YedekParcaListele(env, s);
    EXPECT_EQ(messages.texts().last(), S("Sorguya Ait Bilgi Yok"));
}

TEST_F(ParcaListe, MostUsedPartsRankByQuantityWithTheirModels)
{
    struct Case {
        const char* ad;
        int n;
        const char* kod;
        QStringList parcalar;      // code:quantity in rank order
        QStringList ilkinModelleri; // model/year:quantity of the first part
    };
    // The ranking covers 2026 only. P-2 gives 1 + 5 = 6 and P-1 gives 2 + 1 = 3, since W0's 2025
    // line is excluded; P-3 gives 3, and top 2 drops it. P-2's lines are both on M1 orders, so its
    // models read Egea/2020 6. For P-1 alone, W1 (M1) gave 2 and W2 (M2) gave 1.
    const QList<Case> cases{
        {"top 2", 2, "", {S("P-2:6"), S("P-1:3")}, {S("Egea/2020:6")}},
        {"top 5", 5, "", {S("P-2:6"), S("P-1:3"), S("P-3:3")}, {S("Egea/2020:6")}},
        {"one part", 10, "P-1", {S("P-1:3")}, {S("Egea/2020:2"), S("Doblo/2021:1")}},
    };
    for (const Case& c : cases) {
        QVariantMap b;
        // The period, the number of parts and an optional part code go into the SQL, and their
        // bindings go into b.
        const QString sql = EnCokParcaSql(QDate(2026, 1, 1), QDate(2026, 12, 31), c.n, S(c.kod), &b);
        Query q(db, sql);
        q.bindAll(b).exec();
        QStringList got;
        // ilk keeps the STOK_NO of the first-ranked row, whose models are listed next; -1 means no
        // row has been seen yet.
        double ilk = -1;
        while (q.next()) {
            got << q.value(S("KODU")).toString() + S(":") + QString::number(q.value(S("VERMIK")).toDouble());
            if (ilk < 0)
                ilk = q.value(S("STOK_NO")).toDouble();
        }
        EXPECT_EQ(got, c.parcalar) << c.ad;
        Query m(db, ParcaModelSql(QDate(2026, 1, 1), QDate(2026, 12, 31), ilk, S(c.kod), &b));
        m.bindAll(b).exec();
        QStringList modeller;
        while (m.next())
            modeller << m.text(0) + S("/") + m.text(1) + S(":") + QString::number(m.value(2).toDouble());
        EXPECT_EQ(modeller, c.ilkinModelleri) << c.ad;
    }
    // The form: 25 asked, its panel says so; a part code narrows it to one.
    TFormEnCokParca f(env, nullptr, QDate(2026, 6, 30));
    // The form, opened on 30 June 2026, lists the three parts used in 2026.
    EXPECT_EQ(f.parcalar()->rowCount(), 3);
    f.SpinEdit1->setValue(25);
    // Re-runs the query with the count now set; the panel title follows that count.
    ASSERT_TRUE(f.SorguyuDegistir());
    EXPECT_EQ(f.PanelListe->title(), S("TOP 25 LİST"));
    f.EParca->setText(S("P-3"));
    ASSERT_TRUE(f.SorguyuDegistir());
    // Naming one part sets the count to 1. P-3's only line is on W2, a Doblo order, so there is
    // one model row.
    EXPECT_EQ(f.SpinEdit1->value(), 1);
    EXPECT_EQ(f.parcalar()->rowCount(), 1);
    EXPECT_EQ(f.modeller()->rowCount(), 1);
    // The full print names the three figures of each part's line.
    const QStringList t = report::Render(f.Rapor(false)).texts(1);
    // The full print's line for P-3 names its name, its code and the 3 used on work orders.
    EXPECT_TRUE(t.contains(S("Stok Adı : Parça 3    Stok Kodu : P-3    İ.E.de Kullanılan Miktar : 3")))
        << t.join('|').toStdString();
}

namespace {
// Every filled cell of each field shows its stored value in the field's number format.
void ExpectShownInFormats(const BoundQueryModel& m, const QList<std::pair<const char*, const char*>>& bicimler)
{
    // An empty model would let the loop check nothing, so at least one row is required.
    ASSERT_GT(m.rowCount(), 0);
    for (const auto& [alan, bicim] : bicimler) {
        const int c = m.record().indexOf(S(alan));
        ASSERT_GE(c, 0) << alan;
        for (int r = 0; r < m.rowCount(); ++r) {
            // EditRole gives the stored value, and the display text must equal that value
            // formatted by FormatMoney with the field's pattern. Null cells have no number to
            // format and are skipped.
            const QVariant v = m.index(r, c).data(Qt::EditRole);
            if (!v.isNull()) {
                EXPECT_EQ(m.index(r, c).data().toString(), FormatMoney(v.toDouble(), S(bicim)))
                    << alan << " row " << r;
            }
        }
    }
}
} // namespace

// The consumption grid shows quantities with one decimal, kilometres whole
// with thousands, amounts as money.
TEST_F(ParcaListe, ConsumptionGridShowsEachColumnInItsFormat)
{
    // KM 12345 on every order gives the ",0" pattern thousands to group. The 1.5 on each first
    // line gives ",0.0" a fraction to show.
    db.exec(S("UPDATE ISEMRI SET KM = 12345"));
    db.exec(S("UPDATE ISEAYRIN SET VERILEN_MIKTAR = 1.5 WHERE SIRANO = 1"));
    TSorgu s;
    s.GeriDon = QLatin1Char('H');
    const auto f = YedekParcaListesi(env, s);
    ASSERT_NE(f, nullptr);
    f->open();
    f->model()->fetchAll();
    ExpectShownInFormats(*f->model(), {{"ISTENEN", ",0.0"},
                                       {"VERILEN", ",0.0"},
                                       {"KM", ",0"},
                                       {"FIYAT_TL", ",0.00"},
                                       {"TUTAR_VERILEN", ",0.00"},
                                       {"FIYAT_DVZ", ",0.00"},
                                       {"TUTAR_VERILEN_DVZ", ",0.00"}});
}

// The configured company's vehicles carry a door number where others have
// the engine number: the consumption grid says so.
TEST_F(ParcaListe, ConsumptionGridNamesTheEngineNumberColumnByCompany)
{
    struct Temizle {
        // The destructor clears the setting however the test ends, even on an ASSERT's early
        // return, so later tests see no special company.
        ~Temizle() { WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), QString()); }
    } temizle;
    // A zero company id could not be told apart from the cleared setting, so a real id is
    // required.
    ASSERT_NE(ctx.FirmaId, 0);
    for (const auto& [ozel, baslik] : {std::pair{true, "Kapı No"}, std::pair{false, "Motor No"}}) {
        // The setting holds the current company's id as text when the company is special, and is
        // empty otherwise.
        WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), ozel ? QString::number(ctx.FirmaId) : QString());
        TSorgu s;
        s.GeriDon = QLatin1Char('H');
        const auto f = YedekParcaListesi(env, s);
        ASSERT_NE(f, nullptr);
        f->open();
        QStringList basliklar;
        for (int c = 0; c < f->model()->columnCount(); ++c)
            basliklar << f->model()->headerData(c, Qt::Horizontal).toString();
        // Column 4 is the engine-number column. Its heading must suit the case, and the other
        // heading must appear nowhere.
        EXPECT_EQ(basliklar.value(4), S(baslik)) << basliklar.join('|').toStdString();
        EXPECT_EQ(basliklar.contains(S("Kapı No")), ozel);
        EXPECT_EQ(basliklar.contains(S("Motor No")), !ozel);
    }
}

// The prints' closing lines: each caption followed by its own figures.
TEST_F(ParcaListe, StockPrintsCloseWithTheirCaptionedSums)
{
    // hepsi is unlimited ('H'). fiat narrows the stock information to P-1, so its totals are 160
    // and 240.
    TSorgu hepsi;
    hepsi.GeriDon = QLatin1Char('H');
    TSorgu fiat = tamam();
    fiat.Marka = S("FIAT");
    StokHrkKriter hk;
    StokBilgiKriter bk;
    YedekParcaKriter yk;
    QString hata;
    ASSERT_TRUE(StokHrkKriterOku(hepsi, ctx.ServisDepoKodu, &hk, &hata));
    ASSERT_TRUE(StokBilgiKriterOku(fiat, QDate(2026, 12, 31), &bk, &hata));
    ASSERT_TRUE(YedekParcaKriterOku(hepsi, &yk, &hata));
    struct Case {
        const char* ad;
        report::Report rapor;
        QList<QStringList> satirlar; // caption, then its figures
    };
    // Movements close with 189 in and 109 out from the ledger. Stock information closes with P-1's
    // cost 160 and sale 240. Consumption closes with 6 lines, 76 given and 76 / 40 = 1,90 in
    // euros.
    const QList<Case> cases{
        {"movements", StokHrkRaporu(db, hk, env),
         {{S("Toplam Giriş Tutar :"), S("189,00")}, {S("Toplam Çıkış Tutar :"), S("109,00")}}},
        {"stock information", StokBilgiRaporu(db, bk, false, env),
         {{S("Maliyet Toplam Tutar :"), S("160,00")}, {S("Satış Toplam Tutar :"), S("240,00")}}},
        {"consumption", YedekParcaRaporu(db, yk, env),
         {{S("Kalem Sayısı:"), S("6")}, {S("Genel Toplam :"), S("76,00"), S("1,90")}}},
    };
    for (const Case& c : cases) {
        const report::Document d = report::Render(c.rapor);
        // The closing lines are on the last page, so that page's texts are searched.
        const QStringList t = d.texts(d.pageCount());
        for (const QStringList& satir : c.satirlar) {
            const qsizetype i = t.indexOf(satir.first());
            ASSERT_GE(i, 0) << c.ad << " " << satir.first().toStdString() << " in " << t.join('|').toStdString();
            // The caption must be followed directly by its figures in text order. mid takes the
            // caption plus as many texts as the case expects.
            EXPECT_EQ(t.mid(i, satir.size()), satir) << c.ad << " in " << t.join('|').toStdString();
        }
    }
}

// ---------------------------------------------------------------------------

TEST_F(StokListe, CoreStockSumsEachChainOnItsNewestPart)
{
    temizle();
    struct Parca {
        int no;
        const char* kod;
        const char* son;
        double kritik;
    };
    // Codes form a chain through YENI_KOD_SON: C-OLD1 and C-OLD2 lead to C-NEW, which has a card.
    // X-1 has an empty newest code, and G-OLD points to G-NEW, which has no card. Neither of these
    // appears in any list.
    for (const Parca& p : {Parca{11, "C-OLD1", "C-NEW", 1}, Parca{12, "C-OLD2", "C-NEW", 1},
                           Parca{13, "C-NEW", "C-NEW", 2}, Parca{14, "D-NEW", "D-NEW", 2},
                           Parca{15, "E-NEW", "E-NEW", 2}, Parca{16, "F-NEW", "F-NEW", 1},
                           Parca{17, "X-1", "", 5}, Parca{18, "G-OLD", "G-NEW", 3}})
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, YENI_KOD_SON, KRITIK_SEV, SAT_FYT_TL, MALIYET_FYT_TL)"
                  " VALUES (:N, :K, :Y, :C, 10, 6)"),
                {{S("N"), p.no}, {S("K"), S(p.kod)}, {S("Y"), S(p.son)}, {S("C"), p.kritik}});
    // An old code kept in two warehouses, the service warehouse left out.
    for (const auto& [no, depo, mik] : {std::tuple{11, "1", 1.0}, std::tuple{11, "3", 1.0}, std::tuple{13, "1", 1.0},
                                        std::tuple{13, "2", 10.0}, std::tuple{15, "1", 2.0}, std::tuple{16, "1", 3.0},
                                        std::tuple{17, "1", 1.0}, std::tuple{18, "1", 1.0}})
        db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (:N, :D, :M)"),
                {{S("N"), no}, {S("D"), S(depo)}, {S("M"), mik}});
    // Expected figures per chain: summed critical level, summed stock and their difference.
    struct Beklenen {
        double kritik, miktar, fark;
    };
    // C-NEW sums critical levels 1 + 1 + 2 = 4. Its stock is 1 + 1 for C-OLD1 in warehouses 1 and
    // 3, plus 1 for C-NEW in warehouse 1; C-NEW's 10 in service warehouse 2 is left out. That
    // gives 3, and a difference of 1. D-NEW has no stock (2). E-NEW has 2 − 2 = 0, and F-NEW 1 − 3
    // = −2.
    const std::map<QString, Beklenen> hepsi{{S("C-NEW"), {4, 3, 1}},
                                            {S("D-NEW"), {2, 0, 2}},
                                            {S("E-NEW"), {2, 2, 0}},
                                            {S("F-NEW"), {1, 3, -2}}};
    // Tumu lists every chain, Eksik only positive differences (C, D) and Fazla only negative ones
    // (F). E-NEW, at zero, appears only under Tumu.
    for (const auto& [filtre, kodlar] :
         {std::pair{CoreFiltre::Tumu, QStringList{S("C-NEW"), S("D-NEW"), S("E-NEW"), S("F-NEW")}},
          std::pair{CoreFiltre::Eksik, QStringList{S("C-NEW"), S("D-NEW")}},
          std::pair{CoreFiltre::Fazla, QStringList{S("F-NEW")}}}) {
        QVariantMap b;
        Query q(db, CoreStokSql(filtre, ctx.ServisDepoKodu, &b));
        q.bindAll(b).exec();
        QStringList got;
        while (q.next()) {
            const QString kod = q.value(S("STOK_KOD_NO")).toString();
            got << kod;
            const Beklenen& e = hepsi.at(kod);
            EXPECT_DOUBLE_EQ(q.value(S("KRITIK_SEV")).toDouble(), e.kritik) << kod.toStdString();
            EXPECT_DOUBLE_EQ(q.value(S("MIKTAR")).toDouble(), e.miktar) << kod.toStdString();
            EXPECT_DOUBLE_EQ(q.value(S("CORE_FARK")).toDouble(), e.fark) << kod.toStdString();
            // CORE_EKSIK is null unless the difference is positive, and CORE_FAZLA null unless it
            // is negative, so a row fills at most one of the two.
            EXPECT_EQ(q.value(S("CORE_EKSIK")).isNull(), e.fark <= 0) << kod.toStdString();
            EXPECT_EQ(q.value(S("CORE_FAZLA")).isNull(), e.fark >= 0) << kod.toStdString();
        }
        EXPECT_EQ(got, kodlar) << int(filtre);
    }
    // The print's summary: 4 groups; shortage 1 + 2 at 10; surplus 2 at 10.
    const report::Document d =
        report::Render(CoreStokRaporu(db, CoreFiltre::Tumu, ctx.ServisDepoKodu, S("Tümü"), env));
    // The summary figures are searched on the print's last page.
    const QStringList t = d.texts(d.pageCount());
    for (const char* metin : {"CORE STOK LİSTESİ", "Core Stok Kalem", "4", "Eksik Core Stok Tutarı", "30,00",
                              "Fazla Core Stok Tutarı", "20,00", "Core Stok Satış Tutarı", "90,00"})
        EXPECT_TRUE(t.contains(S(metin))) << metin << " in " << t.join('|').toStdString();
}

TEST_F(ParcaListe, WorkOrdersWaitingForPartsKeepOpenOrdersWithoutAMark)
{
    // P-3 gets a stock row of 0, so its W1/3 line added next has a stock row, unlike W3/2 on part
    // 99.
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (3, '1', 0)"));
    satir("W1", 2026, 3, 3, 2, 0, 2, nullptr, gun(1, 11)); // on a closed order
    satir("W3", 2026, 2, 99, 2, 0, 2, nullptr, gun(3, 2)); // a part without any stock row
    // Open orders only gives W2/1, with 4 asked and 1 given, leaving 3. W2 has no KAPANDI mark and
    // still counts as open. Every other 2026 line was fully given, or is on part 99 with no stock
    // row. Including closed orders adds W1/3, sorted by entry day: W1 on 10 January before W2 on 1
    // February. W0 still owes 2 but stays out, because the year asked is 2026.
    for (const auto& [kapali, beklenen] :
         {std::pair{false, QStringList{S("W2/1")}}, std::pair{true, QStringList{S("W1/3"), S("W2/1")}}}) {
        QVariantMap b;
        Query q(db, IEBackOrderSql(kapali, &b, 2026) + S(" ORDER BY ISEMRI.ARAC_GIRIS_TRH, ISEMRI.IS_EMRI_NO"));
        q.bindAll(b).exec();
        QStringList got;
        while (q.next()) {
            got << q.value(S("IS_EMRI_NO")).toString() + S("/") + q.value(S("SIRANO")).toString();
            if (q.value(S("IS_EMRI_NO")).toString() == S("W2")) {
                EXPECT_DOUBLE_EQ(q.value(S("KALAN")).toDouble(), 3);
                // MIKTAR is P-1's stock over its warehouses, 9 + 7 = 16, the same balance the
                // movement list shows.
                EXPECT_DOUBLE_EQ(q.value(S("MIKTAR")).toDouble(), 16);
                // The part column joins the code and the name with " , ".
                EXPECT_EQ(q.value(S("YEDEK_P_ADI")).toString(), S("P-1 , Parça 1"));
            }
        }
        EXPECT_EQ(got, beklenen) << kapali;
    }
    // By default the form matches the open-only query with one row. Ticking the closed box reloads
    // it to two.
    TFormIEBackOrderList f(env);
    EXPECT_EQ(f.rowCount(), 1);
    f.CbKapali->setChecked(true);
    EXPECT_EQ(f.rowCount(), 2);
    // The grid's visible headings, left to right: the waiting days between
    // "Kalan Mik." and "StokMik", the order keys not shown.
    f.show();
    // The header is walked in visual order; each visual position is mapped to its logical column,
    // and hidden columns are skipped.
    QHeaderView* h = f.Grid->horizontalHeader();
    QStringList basliklar;
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        if (!h->isSectionHidden(l))
            basliklar << f.Grid->model()->headerData(l, Qt::Horizontal).toString();
    }
    EXPECT_EQ(basliklar, (QStringList{S("Kapalı İ.E."), S("İşEmriNo"), S("Araç Giriş Trh"), S("Plaka"), S("Cari Kod"),
                                      S("Müşteri Adı"), S("Stok Kod"), S("Y.P.Adı"), S("Talep Mik"), S("Verilen Mik"),
                                      S("Kalan Mik."), S("Bekleme (Gün)"), S("StokMik")}));
}

// The waiting work orders are read under the wait cursor; the window then
// waits for the clerk with the normal one.
TEST_F(ParcaListe, WorkOrdersWaitingForPartsOpenUnderTheWaitCursor)
{
    // The watcher records the cursor state for the named window. At least one record must be taken
    // while it is built, and none of them may be false. None may be taken while it is shown. No
    // override cursor may be left once IEBackOrderGoster returns.
    test::BekleImleciIzleyici izleyici(S("FormIEBackOrderList"));
    IEBackOrderGoster(env);
    ASSERT_FALSE(izleyici.kurulurken.isEmpty());
    EXPECT_FALSE(izleyici.kurulurken.contains(false));
    EXPECT_FALSE(izleyici.gosterirken);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StokListe, BackorderListsTheOrderLinesStillOwed)
{
    // Two orders dated 1 February: order 1 coded A-100 and order 2 coded A-090.
    db.exec(S("INSERT INTO VERSIPMA (SIPARIS_NO, SIPARIS_TRH, SIPARIS_TURU, SIP_NO_MAL) VALUES"
              " (1, :T, 'S', 'A-100'), (2, :T, 'A', 'A-090')"),
            {{S("T"), gun(2, 1)}});
    // The lines carry back orders 2, 0 and 1. The form lists two, so P-2's line, with 4 of 4
    // received and back order 0, is left out.
    db.exec(S("INSERT INTO VERSIPDE (SIP_NO, SIRA_NO, STOK_NO, STOK_KODU, STOK_ADI, SIP_MIK, GELEN_MIK, BACK_ORDER)"
              " VALUES (1, 1, 1, 'P-1', 'Parça 1', 5, 3, 2), (1, 2, 2, 'P-2', 'Parça 2', 4, 4, 0),"
              " (2, 1, 1, 'P-1', 'Parça 1', 1, 0, 1)"));
    TFormBackOrderList f(env);
    ASSERT_EQ(f.rowCount(), 2);
    // By part code, then the order's own code.
    EXPECT_EQ(f.model()->index(0, 3).data().toString(), S("A-090"));
    EXPECT_EQ(f.model()->index(1, 3).data().toString(), S("A-100"));
    // The second row is order A-100, whose column 8 shows the stored back order of 2.
    EXPECT_DOUBLE_EQ(f.model()->index(1, 8).data().toDouble(), 2);
}

} // namespace

// Each stock print names its print date with its own caption.
TEST_F(ParcaListe, StockPrintsNameTheirPrintDateWithTheirOwnCaption)
{
    TSorgu hepsi;
    hepsi.GeriDon = QLatin1Char('H');
    StokHrkKriter hk;
    StokBilgiKriter bk;
    YedekParcaKriter yk;
    QString hata;
    ASSERT_TRUE(StokHrkKriterOku(hepsi, ctx.ServisDepoKodu, &hk, &hata));
    ASSERT_TRUE(StokBilgiKriterOku(tamam(), QDate(2026, 12, 31), &bk, &hata));
    ASSERT_TRUE(YedekParcaKriterOku(hepsi, &yk, &hata));
    TFormIEBackOrderList bekleyen(env);
    TFormBackOrderList backOrder(env);
    // The most-used form is given today's date, like the date every print carries.
    TFormEnCokParca enCok(env, nullptr, QDate::currentDate());
    struct Case {
        const char* ad;
        report::Report rapor;
        const char* baslik;
    };
    const QList<Case> cases{
        {"movements", StokHrkRaporu(db, hk, env), "Döküm Trh.:"},
        {"stock information", StokBilgiRaporu(db, bk, false, env), "Döküm Trh :"},
        {"consumption", YedekParcaRaporu(db, yk, env), "Döküm Trh.: "},
        {"core stock", CoreStokRaporu(db, CoreFiltre::Tumu, ctx.ServisDepoKodu, S("Tümü"), env), "Döküm Trh.:"},
        {"work orders waiting for parts", bekleyen.reportBuilder(), "Döküm Trh :"},
        {"back orders", backOrder.reportBuilder(), "Döküm Trh :"},
        {"most used parts", enCok.Rapor(false), "Döküm Trh.:"},
        {"most used parts, summary", enCok.Rapor(true), "Döküm Trh.:"},
    };
    // Each print's date is today as dd.MM.yyyy, written straight after its caption. So each
    // caption's exact spacing and punctuation ("Trh.:", "Trh :", "Trh.: ") is checked.
    const QString bugun = QDate::currentDate().toString(S("dd.MM.yyyy"));
    for (const Case& c : cases) {
        const QStringList t = report::Render(c.rapor).texts(1);
        EXPECT_TRUE(t.contains(S(c.baslik) + bugun)) << c.ad << " in " << t.join('|').toStdString();
        // The longer caption must appear nowhere on page 1.
        EXPECT_FALSE(t.join('|').contains(S("Döküm Tarihi"))) << c.ad;
    }
    // The consumption and most-used-parts prints name their page numbers with their own captions.
    const QList<std::pair<report::Report, const char*>> sayfalar{{YedekParcaRaporu(db, yk, env), "Sayfa No: 1"},
                                                               {enCok.Rapor(false), "Sayfa No 1"},
                                                               {enCok.Rapor(true), "Sayfa No 1"}};
    for (const auto& [rapor, sayfa] : sayfalar) {
        const QStringList t = report::Render(rapor).texts(1);
        EXPECT_TRUE(t.contains(S(sayfa))) << sayfa << " in " << t.join('|').toStdString();
    }
}

// ---------------------------------------------------------------------------

namespace {

// Sales cost fixture: the stock list ledger plus P-1 purchases, a receipt slip, March labour
// costs, exchange rates and two invoices.
class SatisMaliyetTest : public StokListe {
protected:
    void SetUp() override
    {
        StokListe::SetUp();
        temizle();
        // P-1's card currency cost is 0.5 USD. The currency view values it at the invoice day's
        // USD rate.
        db.exec(S("UPDATE STOK SET MALIYET_FYT_DOVIZ = 0.5, FYT_KUR = 'USD' WHERE STOK_NO = 1"));
        // P-1 bought at 10 in March, at 16 in April and taken in on a slip at 13.
        alis("F", gun(3, 1), 1, "1", 10, 100);
        // 10 units for 160 in April, i.e. 16 each, after 10 for 100 (10 each) in March.
        alis("F", gun(4, 1), 1, "1", 10, 160);
        // The kind D slip of 5 April adds 5 of P-1 at 13 (65), and this counts toward the April
        // average.
        db.exec(S("INSERT INTO FISTK (HRKNO, TIP, TARIH, ACIKLAMA1, PERSON_KOD) VALUES (1, 'D', :T, '', 'P1')"),
                {{S("T"), gun(4, 5)}});
        db.exec(S("INSERT INTO FISTKAYR (HRKNO, SIRANO, STOK_NO, MIKTAR, FIYAT, FYT_DOVIZ, DOVIZ_KODU)"
                  " VALUES (1, 1, 1, 5, 13, 0.4, 'USD')"));
        // Labour cost for March 2026: 50 in TL and 1.25 in currency per unit, with KEY2 the year
        // and KEY3 the month.
        db.exec(S("INSERT INTO PARAMKEY (KEY1, KEY2, KEY3, NUM1, NUM2) VALUES ('ISCILIK_MLYT', 2026, 3, 50, 1.25)"));
        // USD has 1 March rates (29, 30) and 15 April rates (31, 32); EUR has only 1 March rates
        // (39, 40). The checks below use the second figure: KUR 30 in March, 32 in April, and 40
        // for euros.
        db.exec(S("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) VALUES"
                  " ('USD', :A, 29, 30), ('USD', :B, 31, 32), ('EUR', :A, 39, 40)"),
                {{S("A"), gun(3, 1)}, {S("B"), gun(4, 15)}});
        // Invoice 101 of 10 March: 2 of P-1 for 60, and labour RT-1 with 1.5 units for 300. The
        // labour line has no part number.
        satis(101, "B1", gun(3, 10), {{"P", "P-1", 1, 2, 60, nullptr, 0}, {"I", "RT-1", 0, 1.5, 300, nullptr, 0}});
        // Invoice 102 of 20 April: 1 of P-1 for 40 in euros at the line's own rate 50, 1 of P-2
        // for 50, and 2 labour units for 100. April has no labour cost, and P-2 has no purchase.
        satis(102, "B2", gun(4, 20),
              {{"P", "P-1", 1, 1, 40, "EUR", 50}, {"P", "P-2", 2, 1, 50, nullptr, 0}, {"I", "RT-1", 0, 2, 100, nullptr, 0}});
    }
    struct Satir {
        const char* tip;
        const char* kod;
        double stokNo, miktar, tutar;
        const char* doviz;
        double kur;
    };
    void satis(double no, const char* fatNo, const QDateTime& t, const QList<Satir>& satirlar)
    {
        db.exec(S("INSERT INTO SATIS (SATIS_NO, FATIRSNO, CARIKOD, TIP, FATARIH) VALUES (:N, :F, 'C1', 'F', :T)"),
                {{S("N"), no}, {S("F"), S(fatNo)}, {S("T"), t}});
        // Line numbers restart at 1 on each invoice, giving keys such as "102/3".
        int sira = 0;
        // A zero part number or rate, or a null currency, is written as a typed null. Labour lines
        // therefore store no STOK_NO, and lines without their own rate store no TL_KURDEGER.
        for (const Satir& l : satirlar)
            db.exec(S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, MIKTAR, GER_TUT, DOVIZ_KODU,"
                      " TL_KURDEGER) VALUES (:N, :S, :T, :SN, :K, :M, :G, :D, :R)"),
                    {{S("N"), no},
                     {S("S"), ++sira},
                     {S("T"), S(l.tip)},
                     {S("SN"), l.stokNo > 0 ? QVariant(l.stokNo) : QVariant(QMetaType(QMetaType::Double))},
                     {S("K"), S(l.kod)},
                     {S("M"), l.miktar},
                     {S("G"), l.tutar},
                     {S("D"), l.doviz ? QVariant(S(l.doviz)) : QVariant(QMetaType(QMetaType::QString))},
                     {S("R"), l.kur > 0 ? QVariant(l.kur) : QVariant(QMetaType(QMetaType::Double))}});
    }
    // "invoice/line" -> the named columns.
    std::map<QString, QVariantMap> calis(const SatisMaliyetKriter& k)
    {
        QVariantMap b;
        Query q(db, SatisMaliyetSql(k, &b));
        q.bindAll(b).exec();
        std::map<QString, QVariantMap> out;
        const QSqlRecord rec = q.record();
        while (q.next()) {
            QVariantMap row;
            for (int i = 0; i < rec.count(); ++i)
                row.insert(rec.fieldName(i).toUpper(), q.value(i));
            // Keyed "invoice/line" from SATIS_NO and SIRANO, as in "101/1"; a later duplicate key
            // would replace the earlier row.
            out[q.value(S("SATIS_NO")).toString() + S("/") + q.value(S("SIRANO")).toString()] = row;
        }
        return out;
    }
    // The whole of 2026; every other limit keeps SatisMaliyetKriter's defaults.
    SatisMaliyetKriter yil()
    {
        SatisMaliyetKriter k;
        k.bas = QDate(2026, 1, 1);
        k.son = QDate(2026, 12, 31);
        return k;
    }
};

} // namespace

TEST_F(SatisMaliyetTest, LinesAreCostedAtTheAverageUpToTheirInvoice)
{
    // Five lines: 101/1, 101/2, 102/1, 102/2 and 102/3.
    const auto rows = calis(yil());
    ASSERT_EQ(rows.size(), 5u);
    struct Beklenen {
        const char* satir;
        QVariant maliyet; // null: no cost known
        double kar;
    };
    // March: the average of March's purchase, 10; April: (100 + 160 + 65) / 25 = 13.
    for (const Beklenen& e : {Beklenen{"101/1", 20.0, 40}, Beklenen{"101/2", 75.0, 225}, Beklenen{"102/1", 13.0, 27},
                              Beklenen{"102/2", QVariant(), 50}, Beklenen{"102/3", QVariant(), 100}}) {
        // 101/1 costs 2 × 10 = 20, for a profit of 60 − 20 = 40. 101/2 costs 1.5 × 50 = 75, for
        // 225. 102/1 costs one unit at 13, for 27. P-2 and April labour have no cost, so their
        // cost is null and their profit is the whole sale, 50 and 100.
        ASSERT_TRUE(rows.count(S(e.satir))) << e.satir;
        const QVariantMap& r = rows.at(S(e.satir));
        if (e.maliyet.isNull())
            EXPECT_TRUE(r.value(S("MALIYET_TUT")).isNull()) << e.satir;
        else
            EXPECT_NEAR(r.value(S("MALIYET_TUT")).toDouble(), e.maliyet.toDouble(), 1e-6) << e.satir;
        EXPECT_NEAR(r.value(S("KAR")).toDouble(), e.kar, 1e-6) << e.satir;
    }
    // The currency view: the card's dollar cost at the invoice day's rate, euros at the euro rate.
    const QVariantMap& mart = rows.at(S("101/1"));
    // KUR 30 is the 1 March USD figure, the latest one before 10 March. Cost is 2 × 0.5 × 30 = 30,
    // so KAR2 is 60 − 30 = 30. With no currency of its own, the line is put into euros at 40: 60 /
    // 40 = 1.5 and 30 / 40 = 0.75.
    EXPECT_DOUBLE_EQ(mart.value(S("KUR")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(mart.value(S("MALIYET_TL")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(mart.value(S("KAR2")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(mart.value(S("SATIS_EUR")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(mart.value(S("MALIYET_EUR")).toDouble(), 0.75);
    // The labour line's currency cost is 1.5 units × 1.25 = 1.875.
    EXPECT_NEAR(rows.at(S("101/2")).value(S("MALIYET_TUT_DVZ")).toDouble(), 1.875, 1e-9);
    const QVariantMap& nisan = rows.at(S("102/1"));
    // The 15 April figure 32 applies to 20 April, so the cost is 1 × 0.5 × 32 = 16, and the euros
    // are 40 / 50 = 0.8.
    EXPECT_DOUBLE_EQ(nisan.value(S("KUR")).toDouble(), 32);
    EXPECT_DOUBLE_EQ(nisan.value(S("MALIYET_TL")).toDouble(), 16);
    EXPECT_DOUBLE_EQ(nisan.value(S("SATIS_EUR")).toDouble(), 0.8); // the line's own euros, no rate looked up
    // Totals against the lines as written.
    double satisTop = 0, maliyetTop = 0, karTop = 0;
    for (const auto& [ad, r] : rows) {
        satisTop += r.value(S("GER_TUT")).toDouble();
        maliyetTop += r.value(S("MALIYET_TUT")).toDouble();
        karTop += r.value(S("KAR")).toDouble();
    }
    EXPECT_NEAR(satisTop, tek(S("SELECT SUM(GER_TUT) FROM SATISAYR")), 1e-9);
    EXPECT_NEAR(maliyetTop, 108, 1e-6);
    EXPECT_NEAR(karTop, satisTop - maliyetTop, 1e-6);
}

TEST_F(SatisMaliyetTest, TheMonthlyLabourCostIsKeptFromItsWindowAndCostsTheLabourLines)
{
    // The cost report's "İşçilik Maliyetleri" opens the window of the year.
    QStringList acilan;
    // Every modal dialog is recorded and rejected instead of being run. SetModalRunner returns the
    // previous runner, which is put back right after the click so later dialogs run as before.
    const ModalRunner once = SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        return int(QDialog::Rejected);
    });
    TFormBankoMaliyet rapor(env, nullptr, QDate(2026, 12, 31));
    rapor.show();
    rapor.BtnIscilik->click();
    SetModalRunner(once);
    EXPECT_EQ(acilan, QStringList{S("FormIscilikMaliyet")});

    // The working year sets the year the window opens on, and the Y cost right allows editing.
    ctx.CalismaYiliNo = 2026;
    ctx.AktifKullanici.maliyet = S("Y");
    TFormIscilikMaliyet f(env);
    f.show();
    EXPECT_EQ(f.SpinYil->value(), 2026);
    // Grid rows are months from January at row 0; column 1 is TL and column 2 is currency. Row 2
    // is March's 50.
    EXPECT_EQ(f.Grid->item(2, 1)->text(), S("50,00")); // March as stored
    EXPECT_TRUE(f.Grid->item(3, 1)->text().isEmpty());
    // A negative cost is refused and nothing is written.
    f.Grid->item(3, 1)->setText(S("-5"));
    // April's −5 is refused, naming the month, before anything is written; PARAMKEY still holds
    // only March's row.
    f.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), S("Nisan ayının işçilik maliyeti eksi olamaz."));
    EXPECT_EQ(tek(S("SELECT COUNT(*) FROM PARAMKEY")), 1);
    // Unsaved costs are asked about on every way out.
    test::HerYoldaSorar(&f, f.BtnKapat, messages, S("Değişiklikler saklansın mı?"), MsgCancel);
    // April at 40 a unit; March emptied: its labour line is no longer costed.
    f.Grid->item(3, 1)->setText(S("40"));
    f.Grid->item(2, 1)->setText(QString());
    f.Grid->item(2, 2)->setText(QString());
    f.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), S("Kayıt Saklanmıştır..."));
    // Months are indexed from 0: [2] is March and [3] is April.
    const auto aylar = IscilikMaliyetleri(db, 2026);
    EXPECT_FALSE(aylar[2].var);
    EXPECT_TRUE(aylar[3].var);
    EXPECT_DOUBLE_EQ(aylar[3].tl, 40);
    const auto rows = calis(yil());
    EXPECT_TRUE(rows.at(S("101/2")).value(S("MALIYET_TUT")).isNull());
    EXPECT_NEAR(rows.at(S("102/3")).value(S("MALIYET_TUT")).toDouble(), 80, 1e-9);
    EXPECT_NEAR(rows.at(S("102/3")).value(S("KAR")).toDouble(), 20, 1e-9);
    // Saved: the window closes without a question.
    messages.clear();
    f.BtnKapat->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(f.isVisible());
}

// The labour-cost window keeps what it shows: a save refused on a change of
// year leaves the year whose months are on the screen, a cost left blank is
// stored as no value, and without the cost right nothing is changed.
TEST_F(SatisMaliyetTest, TheLabourCostWindowKeepsItsYearItsBlanksAndItsRight)
{
    ctx.CalismaYiliNo = 2026;
    ctx.AktifKullanici.maliyet = S("Y");
    // Counts the labour rows stored for one year.
    const auto satirlar = [&](int yil) {
        return int(tek(S("SELECT COUNT(*) FROM PARAMKEY WHERE KEY1 = 'ISCILIK_MLYT' AND KEY2 = :Y"), {{S("Y"), yil}}));
    };
    {
        TFormIscilikMaliyet f(env);
        f.show();
        // A bad amount in January, then 2027 with "Evet": the save is refused, 2026 stays on the screen.
        f.Grid->item(0, 1)->setText(S("abc"));
        // A year change with unsaved edits asks whether to save. With "Evet" the save runs, but
        // January's "abc" makes it fail, and the spinner returns to 2026.
        messages.answer(MsgYes);
        f.SpinYil->setValue(2027);
        EXPECT_EQ(messages.lastText(), S("Ocak: geçerli bir tutar giriniz: abc"));
        EXPECT_EQ(f.SpinYil->value(), 2026);
        // Mended and saved, the costs go to the year shown.
        f.Grid->item(0, 1)->setText(S("100"));
        f.BtnKaydet->click();
        EXPECT_EQ(messages.lastText(), S("Kayıt Saklanmıştır..."));
        // January 100 and March 50 make two rows for 2026. Nothing is written for 2027, whose grid
        // opens empty.
        EXPECT_EQ(satirlar(2026), 2);
        EXPECT_EQ(satirlar(2027), 0);
        f.SpinYil->setValue(2027);
        EXPECT_TRUE(f.Grid->item(0, 1)->text().isEmpty());
    }
    // April's local cost alone: its currency cost stays empty and costs no labour line.
    {
        TFormIscilikMaliyet f(env);
        f.show();
        // A new window on 2026, with April given only in TL.
        f.Grid->item(3, 1)->setText(S("40"));
        f.BtnKaydet->click();
        // The blank currency cost is stored as NULL, not 0, and shown empty. 102/3 is costed 2 ×
        // 40 = 80 in TL, with no currency cost.
        EXPECT_TRUE(SqlLookup(db, S("SELECT NUM2 FROM PARAMKEY WHERE KEY2 = 2026 AND KEY3 = 4")).isNull());
        EXPECT_EQ(f.Grid->item(3, 2)->text(), QString());
        EXPECT_EQ(f.Grid->item(2, 2)->text(), S("1,25")); // March keeps its own
        const auto rows = calis(yil());
        EXPECT_NEAR(rows.at(S("102/3")).value(S("MALIYET_TUT")).toDouble(), 80, 1e-9);
        EXPECT_TRUE(rows.at(S("102/3")).value(S("MALIYET_TUT_DVZ")).isNull());
    }
    // Without the cost right the window only shows, and the service refuses.
    ctx.AktifKullanici.maliyet = S("H");
    {
        TFormIscilikMaliyet f(env);
        f.show();
        // Without the right, saving is disabled and no cell can be edited.
        EXPECT_FALSE(f.BtnKaydet->isEnabled());
        EXPECT_EQ(f.Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    QList<IscilikMaliyeti> aylar = IscilikMaliyetleri(db, 2026);
    // June gets values so there is something to save. The helper is given the cost right by
    // reference and the letters to try, including the empty one, and each save must be refused.
    aylar[5] = {6, 10, 1, true, true, true};
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.maliyet, {"H", "O", "N", "D", ""},
                                     [&] { IscilikMaliyetleriniKaydet(ctx, db, 2026, aylar); });
}

TEST_F(SatisMaliyetTest, TheChoicesLimitTheLines)
{
    struct Case {
        const char* ad;
        std::function<void(SatisMaliyetKriter&)> doldur;
        QStringList satirlar;
    };
    // grup 9 keeps the three part lines, and main group 1 keeps the same lines; grup 10 keeps the
    // two labour lines. OPEL is only P-2, and B1 is invoice 101. Ending on 31 March keeps invoice
    // 101. Both invoices are counter sales (tur 1), and neither is service (tur 2).
    const QList<Case> cases{
        {"every part line", [](SatisMaliyetKriter& k) { k.grup = 9; }, {S("101/1"), S("102/1"), S("102/2")}},
        {"every labour line", [](SatisMaliyetKriter& k) { k.grup = 10; }, {S("101/2"), S("102/3")}},
        {"main group", [](SatisMaliyetKriter& k) { k.grup = 1; }, {S("101/1"), S("102/1"), S("102/2")}},
        {"brand", [](SatisMaliyetKriter& k) { k.marka = S("OPEL"); }, {S("102/2")}},
        {"invoice number", [](SatisMaliyetKriter& k) { k.fatNo = S("B1"); }, {S("101/1"), S("101/2")}},
        {"March", [](SatisMaliyetKriter& k) { k.son = QDate(2026, 3, 31); }, {S("101/1"), S("101/2")}},
        {"counter sales", [](SatisMaliyetKriter& k) { k.tur = 1; },
         {S("101/1"), S("101/2"), S("102/1"), S("102/2"), S("102/3")}},
        {"service", [](SatisMaliyetKriter& k) { k.tur = 2; }, {}},
    };
    for (const Case& c : cases) {
        SatisMaliyetKriter k = yil();
        c.doldur(k);
        QStringList got;
        for (const auto& [ad, r] : calis(k))
            got << ad;
        EXPECT_EQ(got, c.satirlar) << c.ad;
    }
    // The form lists, prints and switches its columns with the currency box.
    TFormBankoMaliyet f(env, nullptr, QDate(2026, 4, 30));
    // Printing stays disabled until a list is shown.
    EXPECT_FALSE(f.BtnYazdir->isEnabled());
    f.DateEdit1->setText(S("01.03.2026"));
    // An end left as the blank date mask counts as no end, so from 1 March all five lines of both
    // invoices appear.
    f.DateEdit2->setText(S("  .  .    "));
    ASSERT_TRUE(f.Listele());
    f.model()->fetchAll();
    EXPECT_EQ(f.model()->rowCount(), 5);
    EXPECT_TRUE(f.BtnYazdir->isEnabled());
    const int kar = f.model()->record().indexOf(S("KAR")), kar2 = f.model()->record().indexOf(S("KAR2"));
    EXPECT_FALSE(f.Grid->isColumnHidden(kar));
    EXPECT_TRUE(f.Grid->isColumnHidden(kar2));
    // The currency box swaps the TL profit column for the currency view's profit column.
    f.cbDovizli->click();
    EXPECT_TRUE(f.Grid->isColumnHidden(kar));
    EXPECT_FALSE(f.Grid->isColumnHidden(kar2));
    // An impossible start day is refused, and the message quotes the text entered.
    f.DateEdit1->setText(S("31.02.2026"));
    EXPECT_FALSE(f.Listele());
    EXPECT_EQ(messages.texts().last(), S("Geçerli bir tarih giriniz: 31.02.2026"));
    // The year's print in the TL view ends with a totals caption.
    const report::Document d = report::Render(SatisMaliyetRaporu(db, yil(), false));
    const QStringList t = d.texts(d.pageCount());
    EXPECT_TRUE(t.contains(S("Toplamlar"))) << t.join('|').toStdString();
}

// The sales cost grid shows quantities with at most one decimal, rates with
// up to four, amounts as money.
TEST_F(SatisMaliyetTest, TheGridShowsQuantitiesRatesAndAmountsInTheirFormats)
{
    TFormBankoMaliyet f(env, nullptr, QDate(2026, 12, 31));
    f.DateEdit1->setText(S("01.01.2026"));
    ASSERT_TRUE(f.Listele());
    f.model()->fetchAll();
    ExpectShownInFormats(*f.model(), {{"MIKTAR", ",0.#"},
                                      {"KUR", ",0.####"},
                                      {"GER_TUT", ",0.00"},
                                      {"MALIYET_TUT", ",0.00"},
                                      {"KAR", ",0.00"},
                                      {"MALIYET_TL", ",0.00"}});
}

// The footer sums every amount column the view shows, with its caption; a
// line whose euro rate is missing stops the list with the rate's message.
TEST_F(SatisMaliyetTest, TheFooterSumsTheShownAmountsAndAMissingRateStopsTheList)
{
    std::map<QString, double> toplam;
    // Each column is summed by name over every line. The expected footer parts are built from
    // these sums as money, each caption followed by " : " and its total.
    for (const auto& [ad, r] : calis(yil()))
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            toplam[it.key()] += it.value().toDouble();
    const auto parca = [&](const char* baslik, const char* alan) {
        return S(baslik) + S(" : ") + FormatMoney(toplam[S(alan)], S(",0.00"));
    };
    TFormBankoMaliyet f(env, nullptr, QDate(2026, 12, 31));
    f.show();
    f.DateEdit1->setText(S("01.01.2026"));
    ASSERT_TRUE(f.Listele());
    struct Case {
        bool dovizli;
        QStringList var, yok;
    };
    // The TL view shows TL and currency totals but no euro or TL-from-currency totals. The
    // currency view shows currency, TL-converted and euro totals, but not the TL cost or TL
    // profit.
    const QList<Case> cases{
        {false,
         {parca("Satış Tutar TL", "GER_TUT"), parca("Alış Maliyet Tut.", "MALIYET_TUT"), parca("Kar Tutar", "KAR"),
          parca("Maliyet Tut. Dvz", "MALIYET_TUT_DVZ"), parca("Kar Dvz", "KARDVZ")},
         {S("Satış Tutar (EUR)"), S("Maliyet Tutar (TL)")}},
        {true,
         {parca("Satış Tutar Dvz", "GER_TUT_DVZ"), parca("Maliyet Tut. Dvz", "MALIYET_TUT_DVZ"),
          parca("Kar Dvz", "KARDVZ"), parca("Maliyet Tutar (TL)", "MALIYET_TL"), parca("Kar Tutar (TL)", "KAR2"),
          parca("Satış Tutar (EUR)", "SATIS_EUR"), parca("Maliyet Tutar (EUR)", "MALIYET_EUR"),
          parca("Kar (EUR)", "KAR_EUR")},
         {S("Alış Maliyet Tut."), S("Kar Tutar :")}},
    };
    for (const Case& c : cases) {
        // Clicks only when the box differs from the case, since each click toggles it.
        if (f.cbDovizli->isChecked() != c.dovizli)
            f.cbDovizli->click();
        const QString dip = f.LblToplam->text();
        for (const QString& v : c.var)
            EXPECT_TRUE(dip.contains(v)) << v.toStdString() << " in " << dip.toStdString();
        for (const QString& y : c.yok)
            EXPECT_FALSE(dip.contains(y)) << y.toStdString() << " in " << dip.toStdString();
    }
    // Without the euro's rate the lines not in euros cannot be valued.
    db.exec(S("DELETE FROM KURDEGER WHERE DOVIZ_KODU = 'EUR'"));
    EXPECT_FALSE(f.Listele());
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts().last(), KurYokMesaji(S("EUR"), QDate(2026, 3, 10)));
}

// After a listing refused for a missing rate, "Yazdır" prints the list the
// grid still shows, not the refused range.
TEST_F(SatisMaliyetTest, APrintAfterARefusedListingPrintsTheShownList)
{
    QList<QStringList> basilan;
    // The hook collects the texts of every page of each preview instead of showing it.
    report::SetPreviewHook([&](const report::Document& d) {
        QStringList t;
        for (int p = 1; p <= d.pageCount(); ++p)
            t << d.texts(p);
        basilan << t;
    });
    TFormBankoMaliyet f(env, nullptr, QDate(2026, 12, 31));
    f.show();
    f.DateEdit1->setText(S("01.04.2026"));
    // From 1 April the list holds invoice 102's lines, whose euro values use the 1 March rate that
    // still exists.
    ASSERT_TRUE(f.Listele());
    f.BtnYazdir->click();
    db.exec(S("DELETE FROM KURDEGER WHERE DOVIZ_KODU = 'EUR'"));
    f.DateEdit1->setText(S("01.03.2026"));
    // The refused range starts in March, where invoice 101 needs the deleted euro rate.
    EXPECT_FALSE(f.Listele());
    EXPECT_EQ(messages.texts().last(), KurYokMesaji(S("EUR"), QDate(2026, 3, 10)));
    f.BtnYazdir->click();
    // The hook is cleared before the asserts, so a failure leaves no hook for later tests.
    report::SetPreviewHook({});
    ASSERT_EQ(basilan.size(), 2);
    // The second print must equal the first, the April list still on the grid.
    EXPECT_EQ(basilan[1], basilan[0]);
}

// The currency run takes the sold lines of the picked warehouse (of every
// one when none is picked), whatever the invoice; work-order invoice lines,
// which name no warehouse, belong to the service warehouse, and their kind I
// lines count beside a picked warehouse when "Servis depoyu hesaba kat" is
// ticked.
TEST_F(StokListe, TheCurrencyRunTakesTheWorkOrderInvoicesAsLinesOfTheServiceWarehouse)
{
    temizle();
    // The service invoice tables are emptied, so only the four invoices added here count.
    for (const char* t : {"SERFATDT", "SERFAT"})
        db.exec(S("DELETE FROM ") + S(t));
    // A counter sale of P-1 on 1 March in the given warehouse, in USD at rate 1.
    const auto banko = [this](double no, const char* depo, double mik) {
        db.exec(S("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATARIH) VALUES (:N, 'C1', 'F', :T)"),
                {{S("N"), no}, {S("T"), gun(3, 1)}});
        db.exec(S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, MIKTAR, GER_TUT, TL_KURDEGER,"
                  " DOVIZ_KODU, DEPO_KODU) VALUES (:N, 1, 'P', 1, 'P-1', :M, 10, 1, 'USD', :D)"),
                {{S("N"), no}, {S("M"), mik}, {S("D"), S(depo)}});
    };
    // A work-order invoice of P-1 on 2 March, of kind tur, with no warehouse column.
    const auto servis = [this](double no, const char* tur, double mik) {
        db.exec(S("INSERT INTO SERFAT (SATIS_NO, FAT_TUR, TURU, TARIH) VALUES (:N, :F, 'F', :T)"),
                {{S("N"), no}, {S("F"), S(tur)}, {S("T"), gun(3, 2)}});
        db.exec(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, MIKTAR, KDV, GER_TUT, TL_KURDEGER, "
                  "DOVIZ_KODU) VALUES (:N, 1, 'P', 'P-1', :M, 18, 10, 1, 'USD')"),
                {{S("N"), no}, {S("M"), mik}});
    };
    banko(1, "1", 1);
    banko(2, "3", 2);
    servis(3, "I", 4);
    servis(4, "E", 8);
    struct Case {
        const char* ad;
        const char* depo;
        bool servis;
        double cikMik;
    };
    // Every warehouse gives 1 + 2 + 4 + 8 = 15 either way. Warehouse 1 ticked gives 1 + 4 = 5.
    // Warehouse 3 gives 2 + 4 = 6 ticked and 2 cleared. The service warehouse takes both
    // work-order lines, 4 + 8 = 12. Kind E lines never join a picked warehouse.
    const QList<Case> cases{
        {"every warehouse, box ticked", "", true, 15},
        {"every warehouse, box cleared", "", false, 15},
        {"the main warehouse, box ticked", "1", true, 5},
        {"a branch warehouse, box ticked", "3", true, 6},
        {"a branch warehouse, box cleared", "3", false, 2},
        {"the service warehouse", "2", false, 12},
    };
    for (const Case& c : cases) {
        MaliyetKriter k;
        k.bas = QDate(2026, 1, 1);
        k.son = QDate(2026, 12, 31);
        // Negative results are not turned to zero, and the run is in the documents' currencies.
        k.negatifSifir = false;
        k.dovizli = true;
        k.depo = S(c.depo);
        k.servisHesapla = c.servis;
        const QVector<MaliyetSatiri> rows = MaliyetAnalizi(db, ctx, k);
        // Every line is P-1, so there is one row.
        ASSERT_EQ(rows.size(), 1) << c.ad;
        EXPECT_DOUBLE_EQ(rows.first().T_CIKMIK, c.cikMik) << c.ad;
    }
}

// The yearly cost analysis in the documents' own currencies: each line's
// amount over its rate; the opening is what came in before the year less
// what went out, at the average of what came in.
TEST_F(StokListe, TheCurrencyRunValuesTheLinesInTheirOwnCurrency)
{
    temizle();
    // A purchase of P-1 into warehouse 1 in USD; its dollars are the TL amount over the rate.
    const auto alisSatiri = [this](double no, const QDateTime& t, double mik, double tutar, double kur) {
        db.exec(S("INSERT INTO ALIS (ALIS_NO, TIP, FATARIH) VALUES (:N, 'F', :T)"), {{S("N"), no}, {S("T"), t}});
        db.exec(S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_NO, MIKTAR, GER_TUT, TL_KURDEGER, DOVIZ_KODU,"
                  " DEPO_KODU) VALUES (:N, 1, 'P', 1, :M, :G, :K, 'USD', '1')"),
                {{S("N"), no}, {S("M"), mik}, {S("G"), tutar}, {S("K"), kur}});
    };
    // A counter sale of P-1 from warehouse 1, built the same way.
    const auto satisSatiri = [this](double no, const QDateTime& t, double mik, double tutar, double kur) {
        db.exec(S("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATARIH) VALUES (:N, 'C1', 'F', :T)"),
                {{S("N"), no}, {S("T"), t}});
        db.exec(S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, MIKTAR, GER_TUT, TL_KURDEGER,"
                  " DOVIZ_KODU, DEPO_KODU) VALUES (:N, 1, 'P', 1, 'P-1', :M, :G, :K, 'USD', '1')"),
                {{S("N"), no}, {S("M"), mik}, {S("G"), tutar}, {S("K"), kur}});
    };
    // A stock slip of the given kind, for P-1 in warehouse 1.
    const auto fis = [this](double no, const char* tip, const QDateTime& t, double mik, double tutar, double kur) {
        db.exec(S("INSERT INTO FISTK (HRKNO, TIP, TARIH, ACIKLAMA1, PERSON_KOD) VALUES (:N, :T, :TR, '', 'P1')"),
                {{S("N"), no}, {S("T"), S(tip)}, {S("TR"), t}});
        db.exec(S("INSERT INTO FISTKAYR (HRKNO, SIRANO, STOK_NO, MIKTAR, GER_TUT, TL_KURDEGER, DOVIZ_KODU, DEPO_KODU)"
                  " VALUES (:N, 1, 1, :M, :G, :K, 'USD', '1')"),
                {{S("N"), no}, {S("M"), mik}, {S("G"), tutar}, {S("K"), kur}});
    };
    // Before the year, 5 units come in at 150 / 30 = 5 dollars and 2 go out at 100 / 50 = 2
    // dollars, leaving an opening of 3 units.
    alisSatiri(1, gun(12, 1, 2025), 5, 150, 30); // 5 dollars before the year
    satisSatiri(1, gun(12, 15, 2025), 2, 100, 50);
    alisSatiri(2, gun(1, 10), 10, 300, 30);       // 10 dollars
    alisSatiri(3, gun(2, 10), 10, 640, 32);       // 20 dollars
    // Kind D slips count as in (2 units, 64 / 32 = 2 dollars) and kind F slips as out (1 unit, 30
    // / 30 = 1 dollar).
    fis(1, "D", gun(2, 20), 2, 64, 32);           // 2 dollars in
    fis(2, "F", gun(2, 21), 1, 30, 30);           // 1 dollar out
    // 4 units sold for 200 / 40 = 5 dollars.
    satisSatiri(2, gun(3, 1), 4, 200, 40);        // 5 dollars
    MaliyetKriter k;
    k.bas = QDate(2026, 1, 1);
    k.son = QDate(2026, 12, 31);
    k.negatifSifir = false;
    k.dovizli = true;
    const QVector<MaliyetSatiri> rows = MaliyetAnalizi(db, ctx, k);
    ASSERT_EQ(rows.size(), 1);
    {
        const MaliyetSatiri& r = rows.first();
        // In: 10 + 10 + 2 = 22 units for 10 + 20 + 2 = 32 dollars. Out: 4 + 1 = 5 units for 5 + 1
        // = 6 dollars.
        EXPECT_DOUBLE_EQ(r.T_GIRMIK, 22);
        EXPECT_NEAR(r.T_GIRTUT, 32, 1e-9);
        EXPECT_DOUBLE_EQ(r.T_CIKMIK, 5);
        EXPECT_NEAR(r.T_CIKTUT, 6, 1e-9);
        // The opening's 3 units are valued at the average of what came in before the year, 5
        // dollars for 5 units, giving 3 dollars. The December sale's own 2 dollars are not used.
        EXPECT_DOUBLE_EQ(r.DB_MIK, 3);
        EXPECT_NEAR(r.DB_TUT, 3, 1e-9);
        EXPECT_EQ(r.DOVIZ_KODU, S("USD"));
        // (3 + 32) / (3 + 22) per unit; 20 left.
        EXPECT_NEAR(r.ORTMALIYET, 35.0 / 25.0, 1e-9);
        // 3 + 22 − 5 = 20 units remain, at 1.4 each, giving 28.
        EXPECT_NEAR(r.KALANTUT, 20 * 35.0 / 25.0, 1e-9);
    }
}
