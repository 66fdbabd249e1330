// The bank movement list and the current-account list: the criteria reach
// every statement of a run, openings and running balances start again at each
// account, and the totals agree with plain sums written here.
#include "reports/ReportsSchema.h"
#include "reports/accounts/BankaHrk.h"
#include "dm/DatMLis.h"
#include "platform/Desktop.h"
#include "reports/accounts/Kasa.h"
#include "reports/accounts/CariHrkListe.h"
#include "reports/tests/ParaBicimi.h"
#include "reports/accounts/AccountsReports.h"
#include "reports/accounts/CariList.h"
#include "reports/menu/listem.h"
#include "reports/accounts/CekSenet.h"
#include "aftersales/sms/SmsForm.h"
#include "report/RaporCikti.h"
#include "money/Money.h"
#include "testsupport/TestSupport.h"
#include "testsupport/HucreTiklama.h"
#include "report/horLabelsr1.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QApplication>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Builds a local date and time for fixture rows, 10:00 by default, so a row can sit at an exact
// instant such as half a second before midnight on the 31st.
QDateTime at(int y, int m, int d, int h = 10, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

// Each test starts from the same data: two banks with three accounts, three current accounts,
// eight bank lines and five account movements. TearDown clears the session's hidden groups and the
// preview hook so that no test inherits another's.
class FinansListe : public test::DbTest {
protected:
    // Hands the reports schema to the DbTest base, so the tables the inserts below use exist.
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // The context with no data module; the test that fills the bank combo builds its own env
        // with a TDatM.
        env = ReportMenuEnv{&ctx, nullptr, nullptr};
        exec("INSERT INTO BANKA (BANKA_KOD, BANKA_ADI) VALUES ('B1', 'Ziraat'), ('B2', 'Garanti')");
        // H2 is the only account of kind '3'; the "currency accounts" case selects on that kind.
        exec("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, HESAP_ADI, HESAR_TURU) VALUES ('B1', 'H1', 'Ticari', '1'),"
             " ('B1', 'H2', 'Dolar', '3'), ('B2', 'H3', 'Ticari', '1')");
        // The third code holds a quote and a percent sign, so a criterion that builds SQL text or
        // a LIKE pattern from it would match wrongly or fail. Groups K, R and K feed the group and
        // hidden-group cases.
        for (const auto& [kod, ad, grp] : {std::tuple{"120.001", "Ayşe Yılmaz", "K"},
                                           std::tuple{"120.002", "Işık Otomotiv", "R"},
                                           std::tuple{"A'%1", "Tırnaklı Kod", "K"}})
            db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD, TEL1, ILI, SEMT) "
                                   "VALUES (:K, :A, :G, '0224', 'BURSA', 'NİLÜFER')"),
                    {{QStringLiteral("K"), QString::fromUtf8(kod)},
                     {QStringLiteral("A"), QString::fromUtf8(ad)},
                     {QStringLiteral("G"), QString::fromUtf8(grp)}});
        // Bank lines: openings before January on two accounts, January lines
        // on three accounts (one in the last second of the 31st), later months.
        banka(1, 1, at(2025, 12, 20), "A", "B1", "H1", {}, 0, 1000);
        // A credit of 3000 (100 USD) on B1/H2 before January: with the one on B1/H1 it makes the
        // two openings of a January run, 1000 and 3000.
        banka(2, 1, at(2025, 12, 28), "G", "B1", "H2", "120.001", 0, 3000, 0, 100, "USD");
        // Two lines share movement number 3 on the same instant, so only SIRANO orders them.
        banka(3, 1, at(2026, 1, 5), "G", "B1", "H1", "120.001", 0, 500);
        banka(3, 2, at(2026, 1, 5), "H", "B1", "H1", "120.002", 200, 0);
        // Half a second before 1 February: a span ending on 31.01.2026 must still hold it, so the
        // span's end is read as the start of the next day, not as midnight of the 31st.
        banka(4, 1, at(2026, 1, 31, 23, 59, 59, 500), "H", "B1", "H2", "120.002", 600, 0, 20, 0, "USD");
        // B2/H3's first line, a debit of 50 with no opening: its running balance must read 50,00
        // (B), not continue from B1's balance.
        banka(7, 1, at(2026, 1, 15), "M", "B2", "H3", "120.001", 50, 0, 2, 0, "EUR");
        banka(5, 1, at(2026, 2, 10), "I", "B2", "H3", "A'%1", 0, 250);
        // A debit with no current account on B1/H1: grouped under its own account number, it
        // leaves that group at 1000 - 300 = 700.
        banka(6, 1, at(2026, 3, 3), "V", "B1", "H1", {}, 300, 0);
        // Current-account movements in three months.
        cari(1, "120.001", at(2026, 1, 10), "S", 150, 0);
        cari(2, "120.001", at(2026, 2, 5), "N", 0, 40);
        cari(3, "120.001", at(2026, 3, 1), "S", 100, 0);
        cari(4, "120.002", at(2026, 1, 20), "N", 0, 1000);
        cari(5, "120.002", at(2026, 2, 15), "S", 200, 0);
    }
    // Hidden groups and the preview hook are process-wide, so they are reset before the base class
    // closes the database.
    void TearDown() override
    {
        OturumGizliGruplari().clear();
        report::SetPreviewHook({});
        DbTest::TearDown();
    }
    void exec(const char* sql) { db.exec(QString::fromUtf8(sql)); }
    // The USD columns are always written as zero here; one test fills them later as the lira
    // amount over 40. A missing current-account code goes in as a typed null, so
    // COALESCE(CARI_KOD, HESAP_NO) falls back to the account number.
    void banka(double no, double sira, const QDateTime& t, const char* tip, const char* bk, const char* hesap,
               const char* cariKod, double borc, double alacak, double borcDvz = 0, double alacakDvz = 0,
               const char* doviz = "TL")
    {
        db.exec(QStringLiteral("INSERT INTO BANKHRKA (HRK_NO, SIRANO, TARIH, TIP, BANKA_KOD, HESAP_NO, CARI_KOD, BORC,"
                               " ALACAK, BORC_DVZ, ALACAK_DVZ, BORC_USD, ALACAK_USD, DOVIZ_KODU) VALUES (:N, :S, :T,"
                               " :TIP, :B, :H, :C, :BO, :AL, :BD, :AD, 0, 0, :D)"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("S"), sira},
                 {QStringLiteral("T"), t},
                 {QStringLiteral("TIP"), QString::fromUtf8(tip)},
                 {QStringLiteral("B"), QString::fromUtf8(bk)},
                 {QStringLiteral("H"), QString::fromUtf8(hesap)},
                 {QStringLiteral("C"), cariKod ? QVariant(QString::fromUtf8(cariKod)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("BO"), borc},
                 {QStringLiteral("AL"), alacak},
                 {QStringLiteral("BD"), borcDvz},
                 {QStringLiteral("AD"), alacakDvz},
                 {QStringLiteral("D"), QString::fromUtf8(doviz)}});
    }
    // Each movement is its own slip with SIRANO 1 and ODENDI_MI 'H'.
    void cari(double no, const char* kod, const QDateTime& t, const char* tur, double borc, double alacak)
    {
        db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, BORC, ALACAK,"
                               " ODENDI_MI) VALUES (:N, 1, :K, :T, :TUR, :B, :A, 'H')"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("K"), QString::fromUtf8(kod)},
                 {QStringLiteral("T"), t},
                 {QStringLiteral("TUR"), QString::fromUtf8(tur)},
                 {QStringLiteral("B"), borc},
                 {QStringLiteral("A"), alacak}});
    }
    // The card list of every card ("&Tümü"), open on the screen.
    std::unique_ptr<TFormCekSenKartList> tumKartListesi()
    {
        TSorgu s;
        s.GeriDon = QLatin1Char('H');
        // May return no form; the caller asserts on it, so the window is only opened and shown
        // when there is one.
        auto f = CekSenetKartListesi(env, s);
        if (f) {
            f->open();
            f->show();
        }
        return f;
    }
    // A customer's cheque in the portfolio, taken on 2 January, due 2 February.
    void portfoyKarti(int no, const char* kod, double tutar, double usd)
    {
        // A cheque ('Ç'), owner 'M', status 'P', taken on 2 January and due on 2 February; each
        // call needs its own portfolio number.
        db.exec(QStringLiteral("INSERT INTO CSKART (PORTFOYNO, CS_TIP, SAHIP, CARIKOD, SON_DURUMU, TUTAR, TUTAR_USD, "
                               "TARIH, VADETARIH) VALUES (:N, 'Ç', 'M', :K, 'P', :TU, :US, :TR, :V)"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("K"), QString::fromUtf8(kod)},
                 {QStringLiteral("TU"), tutar},
                 {QStringLiteral("US"), usd},
                 {QStringLiteral("TR"), at(2026, 1, 2)},
                 {QStringLiteral("V"), at(2026, 2, 2)}});
    }
    double sum(const QString& sql, const QVariantMap& binds = {})
    {
        Query q(db, sql);
        q.bindAll(binds).exec();
        return q.next() ? q.value(0).toDouble() : 0;
    }
    // The criteria every case starts from: 'T' in GeriDon and -1 in the three selector fields. A
    // case then sets only the field it limits, so its plain-SQL WHERE names that limit alone.
    static TSorgu tamam()
    {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        s.SorguSecLInt = s.SorguSecLInt1 = s.SorguInt = -1;
        return s;
    }
    static QStringList detay(const report::Document& d, const QString& element)
    {
        // Only Detail bands count, so a header or footer item with the same element name is left
        // out; pages are walked in order, so the list keeps the printed row order.
        QStringList out;
        for (int p = 1; p <= d.pageCount(); ++p)
            for (const report::LayoutItem& it : d.find(p, element))
                if (it.bandKind == report::BandKind::Detail)
                    out << it.text;
        return out;
    }
    ReportMenuEnv env;
};

} // namespace

TEST_F(FinansListe, BankRunningBalanceStartsFromEachAccountsOpeningAndResetsAtTheNextAccount)
{
    // A January run: the balance has to start from what each account held before 1 January.
    TSorgu s = tamam();
    s.SorguStrA = QStringLiteral("01.01.2026");
    s.SorguStrB = QStringLiteral("31.01.2026");
    BankaKriter k;
    QString hata;
    ASSERT_TRUE(BankaKriterOku(s, &k, &hata)) << hata.toStdString();
    const auto acilis = BankaAcilislari(db, k);
    // B1/H1's opening is the 1000 credit of 20 December, B1/H2's the 3000 of 28 December; B2/H3
    // has nothing before January and so no entry.
    EXPECT_DOUBLE_EQ(acilis.value(QStringLiteral("B1|H1")).kalan(), 1000);
    EXPECT_DOUBLE_EQ(acilis.value(QStringLiteral("B1|H2")).kalan(), 3000);
    EXPECT_FALSE(acilis.contains(QStringLiteral("B2|H3")));

    const report::Document d = report::Render(BankaHrkRaporu(db, k, env));
    // Rows in account order; each balance is everything on its account up to
    // and including the row, written here as one plain sum per row.
    Query rows(db, QStringLiteral("SELECT BANKA_KOD, HESAP_NO, TARIH, HRK_NO, SIRANO FROM BANKHRKA WHERE TARIH>=:A AND "
                                  "TARIH<:B ORDER BY BANKA_KOD, HESAP_NO, TARIH, HRK_NO, SIRANO"));
    // A half-open range, from 1 January 00:00 to before 1 February 00:00, so the line at
    // 23:59:59.500 on the 31st is in.
    rows.bindAll({{QStringLiteral("A"), at(2026, 1, 1, 0)}, {QStringLiteral("B"), at(2026, 2, 1, 0)}}).exec();
    QStringList expected;
    while (rows.next()) {
        // Credit minus debit of every line on the same bank and account up to and including this
        // one in (date, number, sequence) order, December openings included. For B1/H1 this gives
        // 1000 + 500 = 1500 (A), then 1500 - 200 = 1300 (A); for B1/H2, 3000 - 600 = 2400 (A).
        const double b = sum(QStringLiteral("SELECT SUM(ALACAK)-SUM(BORC) FROM BANKHRKA WHERE BANKA_KOD=:BK AND "
                                            "HESAP_NO=:H AND (TARIH<:T OR (TARIH=:T AND (HRK_NO<:N OR (HRK_NO=:N AND "
                                            "SIRANO<=:S))))"),
                             {{QStringLiteral("BK"), rows.value(0)},
                              {QStringLiteral("H"), rows.value(1)},
                              {QStringLiteral("T"), rows.value(2)},
                              {QStringLiteral("N"), rows.value(3)},
                              {QStringLiteral("S"), rows.value(4)}});
        expected << BakiyeMetni(b, QStringLiteral("---   "));
    }
    ASSERT_EQ(expected.size(), 4); // the last second of the 31st is in
    EXPECT_EQ(detay(d, QStringLiteral("BAKIYE")), expected);
    EXPECT_EQ(expected.last(), QStringLiteral("50,00 (B)")); // B2/H3 starts from zero, not from B1's balance

    // Without a start day every account starts from zero.
    TSorgu all = tamam();
    BankaKriter k2;
    ASSERT_TRUE(BankaKriterOku(all, &k2, &hata));
    EXPECT_TRUE(BankaAcilislari(db, k2).isEmpty());
    const QStringList b2 = detay(report::Render(BankaHrkRaporu(db, k2, env)), QStringLiteral("BAKIYE"));
    EXPECT_EQ(b2.first(), QStringLiteral("1.000,00 (A)"));
}

// Each printed line carries its group's balance (bank, account, counter
// account); the grid shows no row number of its own; Backspace empties the
// bank box of the criteria.
TEST_F(FinansListe, BankPrintShowsEachLinesGroupBalanceAndTheGridNoRowNumber)
{
    BankaKriter k;
    QString hata;
    ASSERT_TRUE(BankaKriterOku(tamam(), &k, &hata));
    // The printed KALAN of each line is the total of its group, keyed bank|account|current
    // account.
    const report::Document d = report::Render(BankaHrkRaporu(db, k, env));
    const auto gruplar = BankaGrupToplamlari(db, k);
    // COALESCE picks the account number for lines with no current account, which is how the group
    // key is formed for them.
    Query rows(db, QStringLiteral("SELECT BANKA_KOD, HESAP_NO, COALESCE(CARI_KOD, HESAP_NO) FROM BANKHRKA"
                                  " ORDER BY BANKA_KOD, HESAP_NO, TARIH, HRK_NO, SIRANO"));
    rows.exec();
    QStringList expected;
    while (rows.next())
        expected << FormatMoney(gruplar.value(rows.value(0).toString() + QLatin1Char('|') + rows.value(1).toString() +
                                              QLatin1Char('|') + rows.value(2).toString())
                                    .kalan(),
                                QStringLiteral(",0.00"));
    EXPECT_EQ(detay(d, QStringLiteral("KALAN")), expected);

    auto f = BankaHrkListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    // Only visible columns are checked: a hidden column may carry that heading without showing it.
    for (int c = 0; c < f->model()->columnCount(); ++c) {
        if (!f->Grid->isColumnHidden(c)) {
            EXPECT_NE(f->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("Sıra"));
        }
    }

    TDatM datm(ctx);
    // TFormBankSor fills its bank combo from a data module, which the fixture's env does not
    // carry.
    ReportMenuEnv bankali{&ctx, nullptr, &datm};
    TSorgu s = tamam();
    TFormBankSor dlg(bankali, s);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.LCBanka->setCurrentIndex(dlg.LCBanka->findData(QStringLiteral("B1")));
    // Index 0 is the empty entry, so a match must land above it.
    ASSERT_GT(dlg.LCBanka->currentIndex(), 0);
    dlg.LCBanka->setFocus();
    // Backspace on the combo has to clear the choice back to the empty first entry.
    QTest::keyClick(dlg.LCBanka, Qt::Key_Backspace);
    EXPECT_EQ(dlg.LCBanka->currentIndex(), 0);
    EXPECT_TRUE(dlg.LCBanka->currentData().toString().isEmpty());
}

TEST_F(FinansListe, BankPrintFootsItsTotalsInBothCurrenciesAndBothBalancesWithTheirSides)
{
    TSorgu s = tamam();
    BankaKriter k;
    QString hata;
    ASSERT_TRUE(BankaKriterOku(s, &k, &hata));
    // Whole dollar amounts of zero still show as money in the grid.
    auto f = BankaHrkListesi(env, s);
    ASSERT_TRUE(f);
    f->open();
    const int usd = f->model()->columnOf(QStringLiteral("ALACAK_USD"));
    ASSERT_GE(usd, 0);
    // Before the USD columns are filled every dollar amount is zero, and zero still has to show as
    // "0,00" rather than as a bare 0.
    EXPECT_EQ(f->model()->index(0, usd).data().toString(), QStringLiteral("0,00"));
    // Fills the dollar columns as the lira amount over 40: debits total 200 + 600 + 50 + 300 =
    // 1150 (28,75 $), credits 1000 + 3000 + 500 + 250 = 4750 (118,75 $).
    exec("UPDATE BANKHRKA SET BORC_USD = BORC / 40, ALACAK_USD = ALACAK / 40");
    const report::Document d = report::Render(BankaHrkRaporu(db, k, env));
    // The text of the last item with that name on the last page, where the closing totals are
    // printed; empty when the item is missing.
    const auto metin = [&](const char* ad) {
        const auto it = d.find(d.pageCount(), QString::fromLatin1(ad));
        return it.isEmpty() ? QString() : it.last().text;
    };
    const double borc = sum(QStringLiteral("SELECT SUM(BORC) FROM BANKHRKA"));
    const double alacak = sum(QStringLiteral("SELECT SUM(ALACAK) FROM BANKHRKA"));
    const double borcUsd = sum(QStringLiteral("SELECT SUM(BORC_USD) FROM BANKHRKA"));
    const double alacakUsd = sum(QStringLiteral("SELECT SUM(ALACAK_USD) FROM BANKHRKA"));
    struct Case {
        const char* eleman;
        QString beklenen;
    } cases[] = {
        {"BORC_TOPLAM", FormatMoney(borc, QStringLiteral(",0.00"))},
        {"ALACAK_TOPLAM", FormatMoney(alacak, QStringLiteral(",0.00"))},
        {"BORC_USD_TOPLAM", FormatMoney(borcUsd, QStringLiteral(",0.00"))},
        {"ALACAK_USD_TOPLAM", FormatMoney(alacakUsd, QStringLiteral(",0.00"))},
        // Credits exceed debits here: the balance is a credit, "(A)".
        {"BAKIYE_TL", BakiyeMetni(alacak - borc, QStringLiteral("0,00"))},
        {"BAKIYE_USD", BakiyeMetni(alacakUsd - borcUsd, QStringLiteral("0,00"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(metin(c.eleman), c.beklenen) << c.eleman;
    EXPECT_TRUE(metin("BAKIYE_TL").endsWith(alacak > borc ? QStringLiteral(" (A)") : QStringLiteral(" (B)")));
    QStringList basliklar;
    // The closing captions on the last page have to name both currencies and both balances.
    for (const report::LayoutItem& it : d.find(d.pageCount(), QStringLiteral("Caption")))
        basliklar << it.text;
    for (const char* b : {"Toplam(TL)", "Toplam($)", "Bakiye", "Bakiye($)"})
        EXPECT_TRUE(basliklar.contains(QString::fromUtf8(b))) << b;
}

TEST_F(FinansListe, BankCriteriaReachTheListItsTotalsAndTheGroupSums)
{
    struct Case {
        const char* name;
        std::function<void(TSorgu&)> set;
        // The plain SQL is written independently of the report code, so each case checks the
        // criterion against a second reading of the same rule.
        QString where; // the same limit written as plain SQL over BANKHRKA B
    };
    const QList<Case> cases{
        {"January", [](TSorgu& s) { s.SorguStrA = QStringLiteral("01.01.2026"); s.SorguStrB = QStringLiteral("31.01.2026"); },
         QStringLiteral("B.TARIH>='2026-01-01' AND B.TARIH<'2026-02-01'")},
        {"openings only", [](TSorgu& s) { s.SorguSecLInt = 5; }, QStringLiteral("B.TIP='A'")},
        {"a code with a quote and a percent", [](TSorgu& s) { s.str1 = s.str2 = QStringLiteral("A'%1"); },
         QStringLiteral("B.CARI_KOD='A''%1'")},
        {"one bank", [](TSorgu& s) { s.SorguSecStr = QStringLiteral("B2"); }, QStringLiteral("B.BANKA_KOD='B2'")},
        {"currency accounts", [](TSorgu& s) { s.SorguSecLInt1 = 3; },
         QStringLiteral("EXISTS (SELECT 1 FROM BANKAYR Y WHERE Y.BANKA_KOD=B.BANKA_KOD AND Y.HESAP_NO=B.HESAP_NO "
                        "AND Y.HESAR_TURU='3')")},
        {"account group R", [](TSorgu& s) { s.SorguSec1 = QStringLiteral("R"); },
         QStringLiteral("B.CARI_KOD IN (SELECT CARI_KOD FROM CARI WHERE CARI_GRP_KOD='R')")},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.set(s);
        auto f = BankaHrkListesi(env, s);
        ASSERT_TRUE(f) << c.name;
        f->open();
        const QString plain = QStringLiteral(" FROM BANKHRKA B WHERE ") + c.where;
        const int n = int(sum(QStringLiteral("SELECT COUNT(*)") + plain));
        // A case that matches nothing would pass every equality below emptily, so each one must
        // select at least one row.
        EXPECT_GT(n, 0) << c.name;
        EXPECT_EQ(f->rowCount(), n) << c.name;
        const auto t = f->model()->totals({QStringLiteral("ALACAK"), QStringLiteral("BORC")});
        EXPECT_EQ(t.count, n) << c.name;
        EXPECT_NEAR(t.sums.value(0), sum(QStringLiteral("SELECT SUM(B.ALACAK)") + plain), 0.005) << c.name;
        EXPECT_NEAR(t.sums.value(1), sum(QStringLiteral("SELECT SUM(B.BORC)") + plain), 0.005) << c.name;
        BankaKriter k;
        QString hata;
        ASSERT_TRUE(BankaKriterOku(s, &k, &hata));
        double grupBorc = 0;
        // The group totals come from a separate query; their debits summed over every group must
        // equal the plain debit total under the same criteria.
        for (const BankaToplam& g : BankaGrupToplamlari(db, k))
            grupBorc += g.borc;
        EXPECT_NEAR(grupBorc, sum(QStringLiteral("SELECT SUM(B.BORC)") + plain), 0.005) << c.name;
        // The footer label is filled after the list opens, so the test waits for it before reading
        // its text.
        f->waitForFooter();
        EXPECT_TRUE(f->LblToplam->text().startsWith(QStringLiteral("Kayıt : %1").arg(n))) << c.name;
    }
    // A line without an account is grouped under its account number.
    BankaKriter k;
    QString hata;
    ASSERT_TRUE(BankaKriterOku(tamam(), &k, &hata));
    EXPECT_DOUBLE_EQ(BankaGrupToplamlari(db, k).value(QStringLiteral("B1|H1|H1")).kalan(), 1000 - 300);
    // Whole amounts still show as amounts on the screen ("1.000,00", not "1000").
    auto f = BankaHrkListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    for (const char* alan : {"BORC", "ALACAK"}) {
        const int c = f->model()->columnOf(QString::fromUtf8(alan));
        ASSERT_GE(c, 0) << alan;
        for (int r = 0; r < f->rowCount(); ++r)
            EXPECT_TRUE(f->model()->index(r, c).data().toString().contains(QLatin1Char(','))) << alan << " row " << r;
    }
}

// A span of dates read in date order: the rows each span holds, in order,
// the movement without a date only where no span is asked; on PostgreSQL the
// page is one statement kept prepared over every span, and an order by
// another column is planned for each span's values.
TEST_F(FinansListe, BankListOverADateSpanReadsItsRowsAndKeepsItsPageStatement)
{
    // A movement with no date: only the run with no span should list it.
    banka(8, 1, QDateTime(), "M", "B1", "H1", {}, 5, 0);
    struct Span {
        const char* bas;
        const char* son;
        QString where;
    };
    const QList<Span> spans{
        {"01.01.2026", "31.01.2026", QStringLiteral("TARIH>='2026-01-01' AND TARIH<'2026-02-01'")},
        {"05.01.2026", "05.01.2026", QStringLiteral("TARIH>='2026-01-05' AND TARIH<'2026-01-06'")},
        {"01.01.2000", "31.12.2030", QStringLiteral("TARIH>='2000-01-01' AND TARIH<'2031-01-01'")},
        {"", "", QStringLiteral("1=1")},
    };
    // Both values go through double before being turned into text, so the list's and the plain
    // query's column types do not affect the comparison.
    const auto satir = [](const QVariant& no, const QVariant& sira) {
        return QString::number(no.toDouble()) + QLatin1Char('/') + QString::number(sira.toDouble());
    };
    // Each span is opened three times, so a page statement reused from an earlier opening must
    // still give the rows of the span asked for.
    for (int tur = 0; tur < 3; ++tur)
        for (const Span& sp : spans) {
            TSorgu s = tamam();
            s.SorguStrA = QString::fromLatin1(sp.bas);
            s.SorguStrB = QString::fromLatin1(sp.son);
            auto f = BankaHrkListesi(env, s);
            ASSERT_TRUE(f);
            f->open();
            QStringList beklenen;
            QSqlQuery q(db.sql());
            // TARIH IS NOT NULL sorts false first, so the undated line leads and the dated ones
            // follow by date, number and sequence.
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT HRK_NO, SIRANO FROM BANKHRKA WHERE ") + sp.where
                               + QStringLiteral(" ORDER BY TARIH IS NOT NULL, TARIH, HRK_NO, SIRANO")));
            while (q.next())
                beklenen << satir(q.value(0), q.value(1));
            QStringList gorulen;
            for (int r = 0; r < f->rowCount(); ++r)
                gorulen << satir(f->model()->record(r).value(QStringLiteral("HRK_NO")),
                                 f->model()->record(r).value(QStringLiteral("SIRANO")));
            EXPECT_EQ(gorulen, beklenen) << sp.bas << "-" << sp.son << " round " << tur;
        }
    // Ordered by the amount, or with a bank beside the span, a span's way in
    // turns on its values: planned for each.
    for (int tur = 0; tur < 3; ++tur) {
        TSorgu s = tamam();
        s.SorguStrA = QStringLiteral("01.01.2026");
        s.SorguStrB = QStringLiteral("31.12.2026");
        auto f = BankaHrkListesi(env, s);
        ASSERT_TRUE(f);
        f->open();
        // As a click on the amount's header orders the open list.
        const int borc = f->model()->columnOf(QStringLiteral("BORC"));
        ASSERT_GE(borc, 0);
        // As a click on a header does: the open list must come back ordered by debit, with the
        // span's row count kept.
        f->model()->sort(borc);
        EXPECT_EQ(f->rowCount(),
                  int(sum(QStringLiteral("SELECT COUNT(*) FROM BANKHRKA WHERE TARIH>='2026-01-01' AND TARIH<'2027-01-01'"))));
        for (int r = 1; r < f->rowCount(); ++r)
            EXPECT_LE(f->model()->record(r - 1).value(QStringLiteral("BORC")).toDouble(),
                      f->model()->record(r).value(QStringLiteral("BORC")).toDouble())
                << "row " << r << " round " << tur;
        // The same span with bank B1 added reopens as a second list whose count must match the
        // plain query.
        s.SorguSecStr = QStringLiteral("B1");
        auto b = BankaHrkListesi(env, s);
        ASSERT_TRUE(b);
        b->open();
        EXPECT_EQ(b->rowCount(), int(sum(QStringLiteral("SELECT COUNT(*) FROM BANKHRKA WHERE BANKA_KOD='B1'"
                                                        " AND TARIH>='2026-01-01' AND TARIH<'2027-01-01'"))));
    }
    // pg_prepared_statements exists only on PostgreSQL, so the rest runs there alone.
    if (db.backend() != Backend::PostgreSQL)
        return;
    QSqlQuery q(db.sql());
    // Among the kept page statements of a dated bank list, none may be the debit order, a bank
    // filter or a UNION ALL; those were to be planned per opening. At least one date-ordered page
    // must have been kept prepared.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT statement FROM pg_prepared_statements WHERE statement LIKE '%FROM BANKHRKA%'"
                                      " AND statement LIKE '%TORNALY_PAGE%' AND statement LIKE '%BANKHRKA.TARIH>=%'")));
    int tarihSirasi = 0;
    while (q.next()) {
        const QString st = q.value(0).toString();
        EXPECT_FALSE(st.contains(QLatin1String("UNION ALL"))) << st.toStdString();
        EXPECT_FALSE(st.contains(QLatin1String("ORDER BY borc"), Qt::CaseInsensitive)) << st.toStdString();
        EXPECT_FALSE(st.contains(QLatin1String("BANKHRKA.BANKA_KOD="))) << st.toStdString();
        if (st.contains(QLatin1String("ORDER BY tarih"), Qt::CaseInsensitive))
            ++tarihSirasi;
    }
    EXPECT_GE(tarihSirasi, 1) << "the page of a span in date order is planned anew at every opening";
}

TEST_F(FinansListe, BadCriteriaShowAMessageAndRunNothing)
{
    struct Case {
        const char* name;
        std::function<void(TSorgu&)> set;
        QString message;
    };
    // Each bad criterion gives exactly one message, and that message alone: the one for a start
    // after the end, for a day that does not exist, and for a run that matches no row.
    const QList<Case> cases{
        {"from after to", [](TSorgu& s) { s.SorguStrA = QStringLiteral("01.02.2026"); s.SorguStrB = QStringLiteral("31.01.2026"); },
         QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz.")},
        {"no such day", [](TSorgu& s) { s.SorguStrA = QStringLiteral("31.02.2026"); },
         QStringLiteral("Geçerli bir tarih giriniz: 31.02.2026")},
        {"nothing matches", [](TSorgu& s) { s.SorguStrA = QStringLiteral("01.01.2030"); },
         QStringLiteral("Hareket Bilgisi Yok")},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.set(s);
        // Cleared before each case, so the comparison sees only this run's messages.
        messages.clear();
        BankaHrkListele(env, s);
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.name;
    }
    // The balance day of the account list is checked the same way.
    TSorgu s = tamam();
    // The account list's balance day goes through the same date check as the bank list's span.
    s.SorguStrY = QStringLiteral("32.01.2026");
    messages.clear();
    CariListele(env, s);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Geçerli bir tarih giriniz: 32.01.2026")});
    // A minimum that is no amount prints nothing.
    TSorgu t = tamam();
    auto f = CariListesi(env, t);
    ASSERT_TRUE(f);
    f->open();
    int previews = 0;
    report::SetPreviewHook([&](const report::Document&) { ++previews; });
    // A minimum balance that is not an amount: printing returns false with one message, and the
    // hook counts that no preview was made.
    f->EditMinBakiye->setText(QStringLiteral("12a"));
    messages.clear();
    EXPECT_FALSE(f->BtnYazdirClick());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Geçerli bir tutar giriniz: 12a")});
    EXPECT_EQ(previews, 0);
}

TEST_F(FinansListe, AccountListSumsEachAccountUpToTheBalanceDay)
{
    // No balance day, the end of January, and mid-February: with none, the plain sums use a bound
    // in 2100, which holds every movement.
    for (const QString& gun : {QString(), QStringLiteral("31.01.2026"), QStringLiteral("15.02.2026")}) {
        TSorgu s = tamam();
        s.SorguStrY = gun;
        auto f = CariListesi(env, s);
        ASSERT_TRUE(f);
        f->open();
        ASSERT_EQ(f->rowCount(), 3);
        const QDate d = QDate::fromString(gun, QStringLiteral("dd.MM.yyyy"));
        for (int r = 0; r < f->rowCount(); ++r) {
            const QSqlRecord rec = f->model()->record(r);
            const QVariantMap b{{QStringLiteral("K"), rec.value(QStringLiteral("CARI_KOD"))},
                                {QStringLiteral("T"), d.isValid() ? d.addDays(1).startOfDay() : at(2100, 1, 1)}};
            const QString where = QStringLiteral(" FROM CARIHRK WHERE CARI_KOD=:K AND TARIH<:T");
            const double borc = sum(QStringLiteral("SELECT SUM(BORC)") + where, b);
            const double alacak = sum(QStringLiteral("SELECT SUM(ALACAK)") + where, b);
            EXPECT_NEAR(rec.value(QStringLiteral("TOPBORC")).toDouble(), borc, 0.005) << gun.toStdString();
            EXPECT_NEAR(rec.value(QStringLiteral("TOPALA")).toDouble(), alacak, 0.005) << gun.toStdString();
            // The computed columns: the balance and its side.
            const QAbstractItemModel* m = f->Grid->model();
            const int cols = m->columnCount();
            // The last grid column is the side: A for a credit balance, B for a debit, "-" within
            // half a kuruş of zero; the one before it is the absolute balance, read in its edit
            // role.
            EXPECT_EQ(m->index(r, cols - 1).data().toString(),
                      alacak - borc > 0.005 ? QStringLiteral("A") : alacak - borc < -0.005 ? QStringLiteral("B")
                                                                                           : QStringLiteral("-"));
            EXPECT_NEAR(m->index(r, cols - 2).data(Qt::EditRole).toDouble(), std::fabs(alacak - borc), 0.005);
            // The last sale is not limited by the balance day.
            if (rec.value(QStringLiteral("CARI_KOD")).toString() == QLatin1String("120.001")) {
                // The last sale date is 1 March even when the balance day is 31 January.
                EXPECT_EQ(Query::toDateTime(rec.value(QStringLiteral("SON_SAT"))).date(), QDate(2026, 3, 1));
            }
        }
    }
}

// The list carries the card's further columns; a birth date is shown as a
// day only when it lies at least a hundred days after the base date.
TEST_F(FinansListe, AccountListShowsTheCardsFurtherColumns)
{
    // Fills the card's further columns for 120.001 only; money fields must come out with thousands
    // dots and a decimal comma.
    db.exec(QStringLiteral("UPDATE CARI SET MESLEK_KOD = 'MUH', URL = 'www.ornek.com.tr', KIMLIKNO = '12345678901', "
                           "CINSIYET = 'K', DOGUM_TRH = :D, BANKA_1 = 'Ziraat', BANKA_2 = 'Vakıf', SERMAYE = 1234567.8, "
                           "TEMINAT_1 = 2500, TEMINAT_2 = 0.5, TEM_BANK_1 = 'Halk', TEM_BANK_2 = 'İş' "
                           "WHERE CARI_KOD = '120.001'"),
            {{QStringLiteral("D"), at(1985, 5, 6)}});
    // A birth date in January 1900, which the list must leave blank.
    db.exec(QStringLiteral("UPDATE CARI SET DOGUM_TRH = :D WHERE CARI_KOD = '120.002'"),
            {{QStringLiteral("D"), at(1900, 1, 15)}});
    auto f = CariListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    const QAbstractItemModel* m = f->Grid->model();
    const auto hucre = [&](const char* kod, const char* alan) {
        const int c = f->model()->record().indexOf(QString::fromLatin1(alan));
        for (int r = 0; r < f->rowCount(); ++r)
            if (f->model()->record(r).value(QStringLiteral("CARI_KOD")).toString() == QLatin1String(kod))
                return c < 0 ? QStringLiteral("<no column>") : m->index(r, c).data().toString();
        return QStringLiteral("<no row>");
    };
    const struct {
        const char* kod;
        const char* alan;
        QString gorunen;
    } cases[] = {
        {"120.001", "MESLEK_KOD", QStringLiteral("MUH")},
        {"120.001", "URL", QStringLiteral("www.ornek.com.tr")},
        {"120.001", "KIMLIKNO", QStringLiteral("12345678901")},
        {"120.001", "CINSIYET", QStringLiteral("K")},
        {"120.001", "DOGUM_TRH", QStringLiteral("06.05.1985")},
        {"120.001", "BANKA_1", QStringLiteral("Ziraat")},
        {"120.001", "BANKA_2", QStringLiteral("Vakıf")},
        {"120.001", "SERMAYE", QStringLiteral("1.234.567,80")},
        {"120.001", "TEMINAT_1", QStringLiteral("2.500,00")},
        {"120.001", "TEMINAT_2", QStringLiteral("0,50")},
        {"120.001", "TEM_BANK_1", QStringLiteral("Halk")},
        {"120.001", "TEM_BANK_2", QStringLiteral("İş")},
        {"120.002", "DOGUM_TRH", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hucre(c.kod, c.alan), c.gorunen) << c.kod << " " << c.alan;
}

// A birth date shows from the hundredth day after the base date on (the
// day itself at midnight included); the list's statement has no value
// compared as a range, so PostgreSQL keeps it prepared from its second
// opening instead of planning it anew at every one.
TEST_F(FinansListe, AccountListShowsBirthDatesFromTheHundredthDayAndIsKeptPrepared)
{
    // One date exactly at midnight on 9 April 1900 and one a second before midnight on the 8th:
    // the first shows, the second does not.
    db.exec(QStringLiteral("UPDATE CARI SET DOGUM_TRH = :D WHERE CARI_KOD = '120.001'"),
            {{QStringLiteral("D"), at(1900, 4, 9, 0)}});
    db.exec(QStringLiteral("UPDATE CARI SET DOGUM_TRH = :D WHERE CARI_KOD = '120.002'"),
            {{QStringLiteral("D"), at(1900, 4, 8, 23, 59, 59)}});
    // Three openings, so the second and later ones read through the kept statement and still show
    // the same cells.
    for (int acilis = 0; acilis < 3; ++acilis) {
        auto f = CariListesi(env, tamam());
        ASSERT_TRUE(f);
        f->open();
        const int c = f->model()->record().indexOf(QStringLiteral("DOGUM_TRH"));
        ASSERT_GE(c, 0);
        QMap<QString, QString> gorunen;
        for (int r = 0; r < f->rowCount(); ++r)
            gorunen.insert(f->model()->record(r).value(QStringLiteral("CARI_KOD")).toString(),
                           f->Grid->model()->index(r, c).data().toString());
        EXPECT_EQ(gorunen.value(QStringLiteral("120.001")), QStringLiteral("09.04.1900")) << acilis;
        EXPECT_EQ(gorunen.value(QStringLiteral("120.002")), QString()) << acilis;
    }
    if (db.backend() != Backend::PostgreSQL)
        return;
    QSqlQuery q(db.sql());
    // Counts kept statements that carry the list's DOGUM_TRH column and its page marker; at least
    // one must remain.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements"
                                      " WHERE statement LIKE '%AS DOGUM_TRH%FROM CARI%TORNALY_PAGE%'")));
    ASSERT_TRUE(q.next());
    EXPECT_GE(q.value(0).toInt(), 1) << "the account list's statement is planned anew at every opening";
}

TEST_F(FinansListe, AccountListFilterOfThePrintedListAndPlan)
{
    CariListeKriter k;
    QString hata;
    ASSERT_TRUE(CariListeKriterOku(tamam(), &k, &hata));
    struct Case {
        int filtre;
        double minimum;
        QStringList codes;
    };
    // 120.001: debit 250, credit 40 (210 B); 120.002: debit 200, credit 1000 (800 A); A'%1: no movements.
    // "Hareketi Olanlar": a debit total of 100 or more, otherwise a credit total of the minimum.
    const QList<Case> cases{
        {0, 0, {QStringLiteral("120.001"), QStringLiteral("120.002"), QStringLiteral("A'%1")}},
        {1, 100, {QStringLiteral("120.001"), QStringLiteral("120.002")}},
        {1, 500, {QStringLiteral("120.002")}},
        {2, 1000, {QStringLiteral("120.001"), QStringLiteral("120.002")}},
        {2, 5000, {QStringLiteral("120.001"), QStringLiteral("120.002")}},
        {2, 250, {QStringLiteral("120.001"), QStringLiteral("120.002")}},
        {2, 0, {QStringLiteral("120.001"), QStringLiteral("120.002"), QStringLiteral("A'%1")}},
        {3, 0, {QStringLiteral("120.001")}},
        {4, 0, {QStringLiteral("120.002")}},
        {4, 900, {}},
    };
    for (const Case& c : cases) {
        QVariantMap binds;
        // Each case is read through the print statement itself, ordered by code so that the
        // expected lists can be written in code order.
        Query q(db, CariListeBaskiSql(k, c.filtre, c.minimum, QStringLiteral("ORDER BY CARI.CARI_KOD"), &binds));
        q.bindAll(binds).exec();
        QStringList got;
        while (q.next())
            got << q.str(QStringLiteral("CARI_KOD"));
        EXPECT_EQ(got, c.codes) << c.filtre << "/" << c.minimum;
    }
    // The closing balance of the printed list: credit minus debit of the printed rows.
    const report::Document d = report::Render(CariListeRaporu(db, k, 0, 0, 0, true, env));
    const QString all = d.texts(d.pageCount()).join(QLatin1Char('|'));
    // The printed list closes with its credit, debit and balance totals.
    const QStringList kapanis = d.texts(d.pageCount());
    for (const char* t : {"Toplam Alacak :", "1.040,00", "Toplam Borç   :", "450,00", "Toplam Bakiye :", "590,00 (A)"})
        EXPECT_TRUE(kapanis.contains(QString::fromUtf8(t))) << t << " | " << kapanis.join(QLatin1Char('|')).toStdString();
    // The "Son Tahsilat" heading may sit on the last page or on the first.
    EXPECT_TRUE(all.contains(QStringLiteral("Son Tahsilat")) || d.texts(1).contains(QStringLiteral("Son Tahsilat")));
}

// The payment plan prints each balance without its sign (the heading names
// the side) and closes with the signed sum, credit minus debit.
TEST_F(FinansListe, ThePaymentPlanPrintsBalancesWithoutTheirSign)
{
    CariListeKriter k;
    QString hata;
    ASSERT_TRUE(CariListeKriterOku(tamam(), &k, &hata));
    struct Case {
        int filtre;
        const char* bakiye;
        const char* toplam;
    };
    // 120.001: 210 debit; 120.002: 800 credit.
    for (const Case& c : {Case{3, "210,00", "-210,00"}, Case{4, "800,00", "800,00"}}) {
        const report::Document d = report::Render(OdemePlaniRaporu(db, k, c.filtre, 0, 0, env));
        QStringList metinler;
        for (int p = 1; p <= d.pageCount(); ++p)
            metinler << d.texts(p);
        const std::string hepsi = metinler.join(QLatin1Char('|')).toStdString();
        const qsizetype i = metinler.indexOf(QStringLiteral("Toplam Bakiye :"));
        ASSERT_GE(i, 0) << c.filtre << " " << hepsi;
        EXPECT_EQ(metinler.value(i + 1), QString::fromUtf8(c.toplam)) << c.filtre << " " << hepsi;
        // The total's caption and value are taken out first, so the signed total is not mistaken
        // for a signed row.
        metinler.remove(i, 2);
        EXPECT_TRUE(metinler.contains(QString::fromUtf8(c.bakiye))) << c.filtre << " " << hepsi;
        EXPECT_FALSE(metinler.contains(QStringLiteral("-") + QString::fromUtf8(c.bakiye))) << c.filtre << " " << hepsi;
    }
}

TEST_F(FinansListe, AccountCriteriaMatchCodesAsTypedAndHideTheHiddenGroups)
{
    TSorgu s = tamam();
    // Both ends of the code range are the quoted code; exactly one account must come back, so '%'
    // is not read as a wildcard.
    s.SorguStrA = s.SorguStrB = QStringLiteral("A'%1");
    auto f = CariListesi(env, s);
    ASSERT_TRUE(f);
    f->open();
    ASSERT_EQ(f->rowCount(), 1);
    EXPECT_EQ(f->model()->record(0).value(QStringLiteral("CARI_KOD")).toString(), QStringLiteral("A'%1"));

    // Hidden groups go from every run, "&Tümü" included; accounts without a group stay.
    exec("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('120.009', 'Grupsuz')");
    // Hides group K for the session, which takes 120.001 and A'%1 away; 120.002 (R) and the new
    // ungrouped 120.009 stay.
    OturumGizliGruplari() = GizliCariGruplari(true, QStringLiteral("'K'"));
    TSorgu hepsi;
    // 'H' is the "&Tümü" run, which must also leave out the hidden groups.
    hepsi.GeriDon = QLatin1Char('H');
    auto g = CariListesi(env, hepsi);
    ASSERT_TRUE(g);
    g->open();
    QStringList codes;
    for (int r = 0; r < g->rowCount(); ++r)
        codes << g->model()->record(r).value(QStringLiteral("CARI_KOD")).toString();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("120.002"), QStringLiteral("120.009")}));
    // With its first argument false, GizliCariGruplari returns no groups for the same list.
    EXPECT_TRUE(GizliCariGruplari(false, QStringLiteral("'K'")).isEmpty());
}

// The account list's heading names the order its sort list chose.
TEST_F(FinansListe, TheAccountListHeadingNamesItsOrder)
{
    auto f = CariListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    f->show();
    EXPECT_EQ(f->LblBaslik->text(), QStringLiteral("Cari Kodu Sıralı Liste"));
    QRadioButton* firma = nullptr;
    for (QRadioButton* rb : f->findChild<QGroupBox*>(QStringLiteral("RgSiralama"))->findChildren<QRadioButton*>())
        if (rb->text() == QStringLiteral("Firma Adı"))
            firma = rb;
    ASSERT_TRUE(firma);
    // Clicked at x = 4, near the left edge of the radio button, as a user clicks it.
    QTest::mouseClick(firma, Qt::LeftButton, {}, QPoint(4, firma->height() / 2));
    EXPECT_EQ(f->LblBaslik->text(), QStringLiteral("Firma Adı Sıralı Liste"));
    EXPECT_EQ(f->orderName(), QStringLiteral("Firma Adı"));
}

// The account list reads its first page of accounts and the rest as the
// clerk scrolls to the end: every account shows, each with its own sums.
TEST_F(FinansListe, TheAccountListReadsTheRestAsItIsScrolled)
{
    // Six more accounts than one page holds, numbered 320.000 upward, so one page cannot show them
    // all.
    for (int i = 0; i < CariListeSayfasi + 6; ++i)
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, 'Müşteri')"),
                {{QStringLiteral("K"), QStringLiteral("320.%1").arg(i, 3, 10, QLatin1Char('0'))}});
    auto f = CariListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    f->show();
    EXPECT_EQ(f->rowCount(), CariListeSayfasi);
    // The list reads on each time its scroll bar reaches the bottom.
    QScrollBar* kaydirma = f->Grid->verticalScrollBar();
    // Keeps pulling the scroll bar to the bottom until the row count stops growing, processing
    // events each time so each read can land.
    for (int once = -1; once != f->Grid->model()->rowCount();) {
        once = f->Grid->model()->rowCount();
        kaydirma->setValue(kaydirma->maximum());
        QApplication::processEvents();
    }
    // The added accounts plus the three from the fixture.
    const int hepsi = CariListeSayfasi + 6 + 3;
    ASSERT_EQ(f->Grid->model()->rowCount(), hepsi);
    // A'%1 sorts after the 120 and 320 codes, so it arrives with the last read; with no
    // current-account movements its credit total is 0, which the plain sum also gives.
    EXPECT_EQ(f->model()->record(hepsi - 1).value(QStringLiteral("CARI_KOD")).toString(), QStringLiteral("A'%1"));
    EXPECT_NEAR(f->model()->record(hepsi - 1).value(QStringLiteral("TOPALA")).toDouble(),
                sum(QStringLiteral("SELECT SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD='A''%1'"), {}), 0.005);
}

// Clicks the list's sort choice `text` as a user does.
static void siralamaSec(report::TListeForm& f, const QString& text)
{
    QRadioButton* secim = nullptr;
    // Looks for the button by its text among the radios of the RgSiralama group; the last match
    // wins if there are several.
    for (QRadioButton* rb : f.findChild<QGroupBox*>(QStringLiteral("RgSiralama"))->findChildren<QRadioButton*>())
        if (rb->text() == text)
            secim = rb;
    ASSERT_TRUE(secim) << text.toStdString();
    QTest::mouseClick(secim, Qt::LeftButton, {}, QPoint(4, secim->height() / 2));
}

// "Liste Dökümü" prints the rows in the order the sort list chose: the
// bank's rows within each account, the cash slips' lines as listed.
TEST_F(FinansListe, ListPrintsFollowTheOrderTheSortListChose)
{
    // Two slips: number 1 on 10 January, number 2 on 5 January, so the date order and the number
    // order differ.
    db.exec(QStringLiteral("INSERT INTO FISG (HRK_NO, TARIH, TIP, BORC, ALACAK) VALUES (1, :T1, 'K', 118, 0),"
                           " (2, :T2, 'K', 40, 0)"),
            {{QStringLiteral("T1"), at(2026, 1, 10)}, {QStringLiteral("T2"), at(2026, 1, 5)}});
    exec("INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, KOD, ACIKLAMA1, BORC, ALACAK, KDV_TUT) VALUES"
         " (1, 1, 'K', 'K1', 'Merkez Kasa', 0, 118, 0), (1, 2, 'S', 'P-1', 'Filtre', 118, 0, 18),"
         " (2, 1, 'S', 'P-2', 'Conta', 40, 0, 0)");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<report::TListeForm>()> liste;
        const char* alan;
        QStringList ilkSira;
        const char* secim;
        QStringList secilenSira;
    };
    TSorgu kasa;
    kasa.GeriDon = QLatin1Char('T');
    // Bank by date within each account: B1/H1 1, 3, 3, 6; B1/H2 2, 4; B2/H3 7, 5. By credit within
    // each account: 3/2 and 6 at 0 (by number), then 3/1 at 500 and 1 at 1000; 4 at 0 before 2 at
    // 3000; 7 at 0 before 5 at 250.
    const QList<Case> cases{
        // By date within each account; by credit: the smallest first, ties by number.
        {"bank movements", [&] { return BankaHrkListesi(env, tamam()); }, "HRK_NO",
         {"1", "3", "3", "6", "2", "4", "7", "5"}, "Tp.Alacak", {"3", "6", "3", "1", "4", "2", "7", "5"}},
        {"cash slips", [&] { return FisGListesi(env, kasa); }, "KOD", {"P-2", "K1", "P-1"}, "Hrk.No",
         {"K1", "P-1", "P-2"}},
    };
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    for (const Case& c : cases) {
        std::unique_ptr<report::TListeForm> f = c.liste();
        ASSERT_TRUE(f) << c.name;
        f->open();
        f->show();
        // Returns the printed detail texts only when the click has produced exactly one new
        // preview; otherwise it returns an empty list, which fails the comparison.
        const auto basilan = [&] {
            const qsizetype once = shown.size();
            QTest::mouseClick(f->BtnListe, Qt::LeftButton);
            return shown.size() == once + 1 ? detay(shown.last(), QString::fromUtf8(c.alan)) : QStringList();
        };
        EXPECT_EQ(basilan(), c.ilkSira) << c.name;
        siralamaSec(*f, QString::fromUtf8(c.secim));
        EXPECT_EQ(basilan(), c.secilenSira) << c.name;
    }
}

// The payment plan and the confirmation letters follow the order the sort
// list chose, and the plan's heading names it as the printed list's does.
TEST_F(FinansListe, ThePaymentPlanAndTheLettersFollowTheChosenOrder)
{
    // A fourth account with a 75 debit, whose name sorts last but whose code comes first, so name
    // order and code order differ.
    exec("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD) VALUES ('120.000', 'Zeynep Kaya', 'K')");
    cari(6, "120.000", at(2026, 1, 12), "S", 75, 0);
    auto f = CariListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    f->show();
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    siralamaSec(*f, QStringLiteral("Firma Adı"));
    // With index 3 only debit balances are planned: Ayşe's 210 and Zeynep's 75, not Işık's credit.
    f->CBFiltre->setCurrentIndex(3); // "Borç Bakiyeleri"
    ASSERT_TRUE(f->BtnOdemePlan->isEnabled());
    QTest::mouseClick(f->BtnOdemePlan, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    const QString plan = shown.last().texts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(plan.contains(QStringLiteral("Borç Bakiyeleri    Firma Adı Sıralı"))) << plan.toStdString();
    const qsizetype ayse = plan.indexOf(QStringLiteral("Ayşe Yılmaz")), zeynep = plan.indexOf(QStringLiteral("Zeynep Kaya"));
    ASSERT_GE(ayse, 0);
    // In name order Ayşe must precede Zeynep, though 120.000 precedes 120.001 by code.
    EXPECT_LT(ayse, zeynep) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("Işık Otomotiv")));

    QTest::mouseClick(f->BtnMutabakat, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 2);
    const report::Document& mektup = shown.last();
    // One letter per account, all four listed accounts, each on its own page in name order.
    ASSERT_EQ(mektup.pageCount(), 4);
    const QStringList sira{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Işık Otomotiv"), QStringLiteral("Tırnaklı Kod"),
                           QStringLiteral("Zeynep Kaya")};
    for (int p = 1; p <= 4; ++p)
        EXPECT_TRUE(mektup.texts(p).contains(sira.at(p - 1))) << p;

    // The address labels come out in the list's order too.
    bool etiket = false;
    // When the label window is on top, chooses the first sheet, previews it (adding the third
    // document) and closes the window. Any other window is left alone.
    test::UsttekiPencereyle([&](QWidget* w) {
        auto* l = qobject_cast<report::TfrmHorLabelsr1*>(w);
        if (!l)
            return false;
        etiket = true;
        l->SizeCbo->setCurrentIndex(0); // the first label sheet
        l->btnPreview->click();
        l->reject();
        return true;
    });
    QTest::mouseClick(f->BtnEtiket, Qt::LeftButton);
    ASSERT_TRUE(etiket);
    ASSERT_EQ(shown.size(), 3) << messages.texts().join(QLatin1Char('|')).toStdString();
    QStringList etiketler;
    for (int p = 1; p <= shown.last().pageCount(); ++p)
        etiketler << shown.last().texts(p);
    const QString hepsi = etiketler.join(QLatin1Char('|'));
    qsizetype onceki = -1;
    // Each name has to appear later in the label texts than the one before it.
    for (const QString& ad : sira) {
        const qsizetype yer = hepsi.indexOf(ad);
        EXPECT_GT(yer, onceki) << ad.toStdString() << " " << hepsi.toStdString();
        onceki = yer;
    }
}

// A user given account groups sees only those (and the accounts without a
// group) in the account list opened from the report menu; a user without
// rows sees every group.
TEST_F(FinansListe, TheAccountListShowsOnlyTheGroupsTheUserMaySee)
{
    // The menu entry reads the database from the context, so the test's database is put there
    // first.
    ctx.Database1 = db;
    RegisterAccountsReports();
    exec("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('120.009', 'Grupsuz')");
    // ALİ may see groups R and S, VELİ group K; AYŞE has no rows and so sees every group.
    exec("INSERT INTO USERCARI (USER_KOD, CARI_GRP_KOD) VALUES ('ALİ', 'R'), ('ALİ', 'S'), ('VELİ', 'K')");
    const auto menudenListe = [&](const char* kullanici) {
        ctx.AktifKullanici.login = QString::fromUtf8(kullanici);
        QStringList kodlar;
        // The user presses "&Tümü" in the criteria and reads the list shown.
        struct Kullanici : QObject {
            QStringList* kodlar = nullptr;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() != QEvent::Show)
                    return false;
                if (auto* kriter = qobject_cast<report::TSorguDlg*>(o))
                    QTimer::singleShot(0, kriter, [kriter] { kriter->LISTEBtn->click(); });
                else if (auto* liste = qobject_cast<TFormCariList*>(o))
                    QTimer::singleShot(0, liste, [this, liste] {
                        for (int r = 0; r < liste->rowCount(); ++r)
                            *kodlar << liste->model()->record(r).value(QStringLiteral("CARI_KOD")).toString();
                        liste->reject();
                    });
                return false;
            }
        } secici;
        secici.kodlar = &kodlar;
        qApp->installEventFilter(&secici);
        EXPECT_TRUE(RunReportEntry(ctx, nullptr, QStringLiteral("Cari Hesap Listesi")));
        qApp->removeEventFilter(&secici);
        return kodlar;
    };
    // ALİ gets 120.002 (R) and the ungrouped 120.009.
    EXPECT_EQ(menudenListe("ALİ"), (QStringList{QStringLiteral("120.002"), QStringLiteral("120.009")}));
    EXPECT_EQ(menudenListe("VELİ"),
              (QStringList{QStringLiteral("120.001"), QStringLiteral("120.009"), QStringLiteral("A'%1")}));
    EXPECT_EQ(menudenListe("AYŞE"), (QStringList{QStringLiteral("120.001"), QStringLiteral("120.002"),
                                                QStringLiteral("120.009"), QStringLiteral("A'%1")}));
    Query n(db, QStringLiteral("SELECT COUNT(*) FROM CARIYETKIGRUP"));
    n.exec();
    ASSERT_TRUE(n.next());
    // Rights are stored as groups to hide: for VELİ, every row of CARIYETKIGRUP except one.
    EXPECT_EQ(KullaniciGizliGruplari(db, QStringLiteral("VELİ")).size(), n.value(0).toInt() - 1);
}

TEST_F(FinansListe, ConfirmationLettersOnePagePerAccount)
{
    CariListeKriter k;
    QString hata;
    TSorgu s = tamam();
    s.SorguStrY = QStringLiteral("31.01.2026");
    ASSERT_TRUE(CariListeKriterOku(s, &k, &hata));
    // With the balance day at 31 January, letters go out for all three accounts; 120.001's letter
    // gives its 150 debit, the 10 January sale alone.
    const report::Document d = report::Render(MutabakatMektubu(db, k, 0, env));
    ASSERT_EQ(d.pageCount(), 3);
    const QString first = d.texts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(first.contains(QStringLiteral("Şirketimizdeki cari hesabınız 31.01.2026 tarihi itibariyle; "
                                              "150,00 TL B bakiyesi vermektedir.")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("HATA ve UNUTMA MÜSTESNADIR")));
}

TEST_F(FinansListe, ChequeCardsByStatusKindAndOwnerWithTheirStatusTexts)
{
    int no = 0;
    const auto kart = [&](const char* kod, const char* tip, const char* sahip, const char* durum, double tutar,
                          const QDateTime& vade) {
        db.exec(QStringLiteral("INSERT INTO CSKART (PORTFOYNO, CS_TIP, SAHIP, CARIKOD, SON_DURUMU, TUTAR, TUTAR_USD, "
                               "TARIH, VADETARIH) VALUES (:N, :T, :S, :K, :D, :TU, :US, :TR, :V)"),
                {{QStringLiteral("N"), ++no},
                 {QStringLiteral("T"), QString::fromUtf8(tip)},
                 {QStringLiteral("S"), QString::fromUtf8(sahip)},
                 {QStringLiteral("K"), QString::fromUtf8(kod)},
                 {QStringLiteral("D"), QString::fromUtf8(durum)},
                 {QStringLiteral("TU"), tutar},
                 {QStringLiteral("US"), tutar / 40},
                 {QStringLiteral("TR"), at(2026, 1, 2)},
                 {QStringLiteral("V"), vade}});
    };
    // Due at the very end of 31 March, so the March case's half-open bound before 1 April still
    // holds it.
    kart("120.001", "Ç", "M", "C ", 1000, at(2026, 3, 31, 23, 59, 59)); // endorsed, stored with a blank
    kart("120.001", "E", "M", "K", 400, at(2026, 4, 1));
    kart("120.002", "Ç", "M", "K", 250, at(2026, 2, 1));
    kart("120.002", "Ç", "F", "P", 90, at(2026, 2, 1));
    kart("A'%1", "Ç", "M", "P", 60, at(2026, 5, 1));
    struct Case {
        const char* name;
        std::function<void(TSorgu&)> set;
        QString where;
    };
    // Endorsed is matched with LIKE 'C%' because the status is stored with a trailing blank; the
    // quoted-code case sets both the code selector and str1.
    const QList<Case> cases{
        {"endorsed", [](TSorgu& s) { s.SorguSecLInt = 2; }, QStringLiteral("SON_DURUMU LIKE 'C%'")},
        {"protested or bounced", [](TSorgu& s) { s.SorguSecLInt = 5; }, QStringLiteral("SON_DURUMU='K'")},
        {"notes", [](TSorgu& s) { s.SorguInt = 2; }, QStringLiteral("CS_TIP='E'")},
        {"the firm's own", [](TSorgu& s) { s.SorguSecLInt1 = 1; }, QStringLiteral("SAHIP='F'")},
        {"due in March", [](TSorgu& s) { s.SorguStrX = QStringLiteral("01.03.2026"); s.SorguStrY = QStringLiteral("31.03.2026"); },
         QStringLiteral("VADETARIH>='2026-03-01' AND VADETARIH<'2026-04-01'")},
        {"a code with a quote", [](TSorgu& s) { s.SorguSecStr = s.str1 = QStringLiteral("A'%1"); },
         QStringLiteral("CARIKOD='A''%1'")},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        // The selector field SorguInt is set to 0 here in place of tamam()'s -1, before each case
        // applies its own limit.
        s.SorguInt = 0;
        c.set(s);
        auto f = CekSenetKartListesi(env, s);
        ASSERT_TRUE(f) << c.name;
        f->open();
        const QString plain = QStringLiteral(" FROM CSKART WHERE ") + c.where;
        EXPECT_EQ(f->rowCount(), int(sum(QStringLiteral("SELECT COUNT(*)") + plain))) << c.name;
        EXPECT_NEAR(f->model()->totals({QStringLiteral("TUTAR")}).sums.value(0),
                    sum(QStringLiteral("SELECT SUM(TUTAR)") + plain), 0.005)
            << c.name;
    }
    struct Metin {
        const char* durum;
        const char* tip;
        const char* sahip;
        const char* text;
    };
    // A 'K' status reads Protestolu on a note and Karşılıksız on a cheque; a portfolio cheque
    // owned by 'F' reads Kendi Çekimiz; an unknown status comes back as it is.
    const Metin metinler[] = {{"K", "E", "M", "Protestolu"},  {"K", "Ç", "M", "Karşılıksız"},
                              {"P", "Ç", "M", "Portföyde"},   {"P", "Ç", "F", "Kendi Çekimiz"},
                              {"C ", "Ç", "M", "Cirolu"},      {"X", "Ç", "M", "X"}};
    for (const Metin& m : metinler)
        EXPECT_EQ(CekSenetDurumMetni(QString::fromUtf8(m.durum), QString::fromUtf8(m.tip), QString::fromUtf8(m.sahip)),
                  QString::fromUtf8(m.text))
            << m.durum << m.tip << m.sahip;
    // The grid shows the same texts, read by the server.
    TSorgu s = tamam();
    s.SorguInt = 0;
    auto f = CekSenetKartListesi(env, s);
    f->open();
    QStringList durumlar;
    for (int r = 0; r < f->rowCount(); ++r)
        durumlar << f->model()->record(r).value(QStringLiteral("SON_DURUM")).toString();
    // Sorted, because the list's row order is not what is checked here: the server must give the
    // same texts as CekSenetDurumMetni.
    durumlar.sort();
    EXPECT_EQ(durumlar, (QStringList{QStringLiteral("Cirolu"), QStringLiteral("Karşılıksız"), QStringLiteral("Kendi Çekimiz"),
                                     QStringLiteral("Portföyde"), QStringLiteral("Protestolu")}));
    const report::Document d = report::Render(CekSenetKartRaporu(db, CekSenetKriter(), env));
    // Default criteria sum all five cards: 1000 + 400 + 250 + 90 + 60 = 1800.
    EXPECT_TRUE(d.texts(d.pageCount()).join(QLatin1Char('|')).contains(QStringLiteral("1.800,00")));
}

// "SMS Gönder" hands every listed account to the SMS form, mobiles first;
// without the SMS right it says so and opens nothing.
// The card list prints its cards in the order its sort list chose.
TEST_F(FinansListe, TheChequeCardPrintFollowsTheListsOrder)
{
    int no = 0;
    // Inserted in an order that is neither code order nor amount order.
    for (const auto& [kod, tutar] : {std::pair{"120.002", 1000.0}, std::pair{"120.001", 60.0}, std::pair{"A'%1", 250.0}})
        portfoyKarti(++no, kod, tutar, 0);
    auto f = tumKartListesi();
    ASSERT_TRUE(f);
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    const auto basilanSira = [&] {
        QTest::mouseClick(f->BtnListe, Qt::LeftButton);
        // Wrapping both the page texts and each amount in '|' matches only whole items, so "60,00"
        // cannot be found inside another amount.
        const QString t = QLatin1Char('|') + shown.last().texts(1).join(QLatin1Char('|')) + QLatin1Char('|');
        QList<qsizetype> yerler;
        for (const char* tutar : {"|60,00|", "|250,00|", "|1.000,00|"})
            yerler << t.indexOf(QString::fromUtf8(tutar));
        return yerler;
    };
    // By account code first: 120.001 (60), 120.002 (1000), A'%1 (250).
    QList<qsizetype> y = basilanSira();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_LT(y.at(0), y.at(2));
    EXPECT_LT(y.at(2), y.at(1));
    // By amount: 60, then 250, then 1000.
    siralamaSec(*f, QStringLiteral("Tutar"));
    y = basilanSira();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_GE(y.at(0), 0);
    EXPECT_LT(y.at(0), y.at(1));
    EXPECT_LT(y.at(1), y.at(2));
}

TEST_F(FinansListe, AccountListSmsTakesTheListedAccountsMobiles)
{
    // 120.001 has only a mobile in TEL3; 120.002 has a mobile in TEL2 and a landline in TEL4; A'%1
    // keeps only the fixture's 0224 in TEL1.
    exec("UPDATE CARI SET TEL3 = '0532 111 22 33' WHERE CARI_KOD = '120.001'");
    exec("UPDATE CARI SET TEL2 = '(533) 444 55 66', TEL4 = '0224 000 00 00' WHERE CARI_KOD = '120.002'");
    TSorgu s = tamam();
    auto f = CariListesi(env, s);
    ASSERT_TRUE(f);
    f->open();
    // Without the SMS right ('H') the button only shows a message and no SMS form is created.
    ctx.AktifKullanici.diger12 = QStringLiteral("H");
    messages.clear();
    f->BtnSms->click();
    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(f->findChild<aftersales::TFormSmsCek*>(), nullptr);

    ctx.AktifKullanici.diger12 = QStringLiteral("E");
    f->BtnSms->click();
    auto* sms = f->findChild<aftersales::TFormSmsCek*>();
    ASSERT_NE(sms, nullptr) << messages.lastText().toStdString();
    QStringList numaralar;
    for (int r = 0; r < sms->dxTel->rowCount(); ++r)
        numaralar << sms->dxTel->item(r, 0)->text() + QLatin1Char(' ') + sms->dxTel->item(r, 1)->text();
    // Mobiles come out as ten digits with no leading 0, spaces or brackets; the landlines and A'%1
    // are left out.
    EXPECT_EQ(numaralar, (QStringList{QStringLiteral("Ayşe Yılmaz 5321112233"), QStringLiteral("Işık Otomotiv 5334445566")}));
    sms->close();
}

// The card print's page footer gives the volume in both currencies:
// "Toplam İşlem Hacmi" (the amounts) and "Toplam İşlem Hacmi($)" (the dollars).
// With "Excel" the list first exports its grid, then writes the report.
TEST_F(FinansListe, TheChequeCardPrintFootsBothVolumesAndExcelAlsoExportsTheGrid)
{
    int no = 0;
    // Three cards on one account: 1000 + 60 + 250 = 1310 lira and 25 + 1,5 + 6,25 = 32,75 dollars.
    for (const auto& [tutar, usd] : {std::pair{1000.0, 25.0}, std::pair{60.0, 1.5}, std::pair{250.0, 6.25}})
        portfoyKarti(++no, "120.001", tutar, usd);
    const report::Document d = report::Render(CekSenetKartRaporu(db, CekSenetKriter(), env));
    QStringList dip;
    // Only non-empty page-footer items of the last page, in print order.
    for (const report::LayoutItem& it : d.pages.last().items)
        if (it.bandKind == report::BandKind::PageFooter && !it.text.isEmpty())
            dip << it.text;
    EXPECT_EQ(dip, (QStringList{QStringLiteral("Toplam İşlem Hacmi"), QStringLiteral("1.310,00"),
                                QStringLiteral("Toplam İşlem Hacmi($)"), QStringLiteral("32,75")}));

    auto f = tumKartListesi();
    ASSERT_TRUE(f);
    QStringList acilan;
    SetOpenDocumentHook([&](const QString& p) { acilan << QFileInfo(p).fileName(); });
    QTemporaryDir dir;
    const QString izgara = dir.filePath(QStringLiteral("izgara.xlsx"));
    const QString rapor = dir.filePath(QStringLiteral("rapor.xlsx"));
    // Two file answers are queued: the first is taken by the grid export, the second by the
    // report; BtnListeClick returns the report's path.
    messages.answerFile(izgara);
    messages.answerFile(rapor);
    f->CmbCikti->setCurrentText(report::OutputExcel);
    ASSERT_EQ(f->CmbCikti->currentText(), report::OutputExcel);
    EXPECT_EQ(f->BtnListeClick(), rapor);
    EXPECT_TRUE(QFileInfo::exists(izgara));
    EXPECT_TRUE(QFileInfo::exists(rapor));
    // The first document opened is the grid export, so it is written and opened before the report.
    EXPECT_EQ(acilan.value(0), QStringLiteral("izgara.xlsx"));
    SetOpenDocumentHook({});
}

// In a working year up to 2004 the finance lists show money as whole lira:
// the bank list's footer and its printed group balance, the cash book's
// amounts and day totals, and the account lists' balance texts; a later year
// shows the kuruş.
class AccountsMoneyFormatTest : public FinansListe {};

TEST_F(AccountsMoneyFormatTest, MoneyFollowsTheWorkingYear)
{
    // One bank credit and one cash collection of 1234,56 on 1 April, each the only movement of its
    // kind that day.
    banka(8, 1, at(2026, 4, 1), "G", "B2", "H3", "120.001", 0, 1234.56);
    exec("INSERT INTO KASA (KASAKOD, ADI) VALUES ('K1', 'Merkez Kasa')");
    db.exec(QStringLiteral("INSERT INTO KASAHRKT (KASAKOD, TARIH, HRKNO, SIRANO, HRK_TURU, REF_TIP, TIP, TUTAR, TUTAR_USD)"
                           " VALUES ('K1', :T, 1, 1, 'w', 'C', 'B', 1234.56, 30.86)"),
            {{QStringLiteral("T"), at(2026, 4, 1)}});
    TSorgu s = tamam();
    // Both ends on 01.04.2026, so the bank list holds just the new line.
    s.SorguStrA = s.SorguStrB = QStringLiteral("01.04.2026");
    BankaKriter k;
    QString hata;
    ASSERT_TRUE(BankaKriterOku(s, &k, &hata));
    for (const test::ParaYili& y : test::kParaYillari) {
        SCOPED_TRACE(y.yil);
        // Held for one loop pass: each entry of kParaYillari sets the working year and gives that
        // year's text for 1234,56 and for zero.
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        const QString para = QString::fromLatin1(y.tutar), sifir = QString::fromLatin1(y.sifir);

        auto f = BankaHrkListesi(env, s);
        ASSERT_TRUE(f);
        f->open();
        f->waitForFooter();
        EXPECT_EQ(f->LblToplam->text(),
                  QStringLiteral("Kayıt : 1    Alacak : %1    Borç : %2    Bakiye : %1 (A)").arg(para, sifir));
        const report::Document banka = report::Render(BankaHrkRaporu(db, k, env));
        EXPECT_TRUE(test::OgeMetinleri(banka, QStringLiteral("KALAN")).contains(para));
        // The dollar balance nets to nothing: the page footer prints the year's zero.
        EXPECT_TRUE(test::OgeMetinleri(banka, QStringLiteral("BAKIYE_USD")).contains(sifir))
            << test::OgeMetinleri(banka, QStringLiteral("BAKIYE_USD")).join(QLatin1Char('|')).toStdString();

        // The cash book over that single day, each day on its own page: the day's collections
        // total the amount and its payments print as zero.
        const report::Document kasa =
            report::Render(KasaEkstresiRaporu(db, QStringLiteral("K1"), QDate(2026, 4, 1), QDate(2026, 4, 1), true, env));
        EXPECT_TRUE(test::OgeMetinleri(kasa, QStringLiteral("TAHSILAT")).contains(para));
        EXPECT_EQ(test::OgeMetinleri(kasa, QStringLiteral("GunTahsilat")), QStringList{para});
        EXPECT_EQ(test::OgeMetinleri(kasa, QStringLiteral("GunOdeme")), QStringList{sifir});

        // A negative balance reads as a debit, (B), and a positive one as a credit, (A), each in
        // the year's money form.
        EXPECT_EQ(ListeBakiye(-1234.56), para + QStringLiteral(" (B)"));
        EXPECT_EQ(BakiyeMetni(1234.56, QStringLiteral("-")), para + QStringLiteral(" (A)"));
    }
}
