/*
 * Checks how cheque and note slips (a CSBORDRO head with CSBORAYR paper lines) are posted into
 * accounting vouchers through the fixture's post call. SetUp fills in the parameter codes and a
 * bank with two accounts. Each test then writes slips with bordro, posts them and inspects the
 * result: the outcome code, the voucher lines through satirlar or metinli, the FIS header, and the
 * FIS_NO written back on the slip, read through fisNo. The tests cover every slip kind and
 * operation listed, kinds with no rule, reposting, a missing customer, line texts, header fields
 * and unbalanced or incomplete slips.
 */
#include "MuhFixture.h"

#include "accounting/AccountingSchema.h"
#include "accounts/AccountsSchema.h"

#include <numeric>

using namespace tornaly;
using namespace tornaly::accounting;
using tornaly::accounting::test::MuhTest;

namespace {

// Adds slip-writing helpers and bank data to MuhTest, so each test only states a slip's kind,
// operation, counterparts and amounts.
class MuhCekSenTest : public MuhTest {
protected:
    // The base SetUp runs first, so its state is in place before the parameter row is changed and
    // the accounts and bank rows are added.
    void SetUp() override
    {
        MuhTest::SetUp();
        // No WHERE clause, so every PARAFAT row gets these codes; 653.01 appears as the expense
        // line in the returned-with-expense case and 600.01 as the counter line for a note
        // protested in the portfolio.
        db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_PROVIZMAS='653.01', MUH_PROSEN='600.01', "
                               "MUH_ELCEK='102.01', MUH_PROTESMAS='653.01'"));
        // A bank with a commercial (100) and a loan (200) account, each naming its cheque and note codes.
        for (const char* k : {"101.01", "101.02", "102.02", "103.01", "121.01", "121.02", "300.01"})
            hesap(QLatin1String(k));
        db.exec(QStringLiteral("INSERT INTO BANKA (BANKA_KOD, BANKA_ADI) VALUES ('ZB', 'Ziraat')"));
        // Both rows carry identical codes and differ only in HESAR_TURU, so where a 100 case and a
        // 200 case expect different codes (101.01 against 101.02, 121.01 against 121.02), the
        // difference can only come from the account type.
        for (const auto& [no, tur] : {std::pair{"100", "1"}, std::pair{"200", "2"}})
            db.exec(QStringLiteral("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, HESAR_TURU, MUH_CHES, MUH_TAKCEK, "
                                   "MUH_TEMCEK, MUH_TAHSEN, MUH_TEMSEN, MUH_SENKRED) VALUES ('ZB', :N, :T, '102.02', "
                                   "'101.01', '101.02', '121.01', '121.02', '300.01')"),
                    {{QStringLiteral("N"), QLatin1String(no)}, {QStringLiteral("T"), QLatin1String(tur)}});
    }
    // Returns the largest FIS_NO among the matching rows, or 0 when no row matches or FIS_NO is
    // null; 0 is what the tests expect when a post is refused. The condition is spliced in as raw
    // SQL, so callers pass complete predicates such as BORDRONO=800.
    double fisNo(const QString& tablo, const QString& kosul) const
    {
        return deger(QStringLiteral("SELECT COALESCE(MAX(FIS_NO), 0) FROM %1 WHERE %2").arg(tablo, kosul));
    }
    // How a slip's head and lines name their counterparts.
    struct Yer {
        // The head's counterpart code, written to B_CARIKOD; the bank cases set it to the bank
        // code.
        const char* bCariKod = "C001";
        // The head's account number, written to B_HSPNO.
        const char* bHspNo = "";
        const char* bankKod = "";   // the line's bank and account
        const char* hesapNo = "";
        const char* durum = "P";    // the status the line gave
        const char* kasa = "";
        const char* mk = "102.01";  // the line's own code
    };
    // A slip written as the slip form stores it, one line per amount.
    double bordro(double no, const char* bTur, const char* isTur, const char* cari, QList<double> tutarlar,
                  double masraf = 0)
    {
        // Keeps every Yer default except the head's counterpart code.
        Yer y;
        y.bCariKod = cari;
        return bordro(no, bTur, isTur, y, tutarlar, masraf);
    }
    // The head's TUTAR_T is the sum of the amounts, so a slip written here is always balanced
    // unless a test updates it afterwards. Every line gets CARIKOD C001 and the same MASRAF, so a
    // nonzero expense is repeated on each paper line.
    double bordro(double no, const char* bTur, const char* isTur, const Yer& y, QList<double> tutarlar, double masraf = 0)
    {
        db.exec(QStringLiteral("INSERT INTO CSBORDRO (BORDRONO, B_TUR, IS_TUR, B_CARIKOD, B_HSPNO, BORDROTRH, TUTAR_T, "
                               "ACIKLAMA) VALUES (:N, :B, :I, :C, :H, :T, :TT, 'not')"),
                {{QStringLiteral("N"), no}, {QStringLiteral("B"), QString::fromUtf8(bTur)},
                 {QStringLiteral("I"), QString::fromUtf8(isTur)}, {QStringLiteral("C"), QString::fromUtf8(y.bCariKod)},
                 {QStringLiteral("H"), QString::fromUtf8(y.bHspNo)},
                 {QStringLiteral("T"), QDateTime(QDate(2026, 5, 4), QTime())},
                 {QStringLiteral("TT"), std::accumulate(tutarlar.begin(), tutarlar.end(), 0.0)}});
        // Prefix increment numbers the papers from 1, so portfolio numbers are no*10+1, no*10+2
        // and so on; slip 802 with {300, 200} gives 8021 and 8022.
        int p = 0;
        for (double t : tutarlar)
            db.exec(QStringLiteral("INSERT INTO CSBORAYR (BORDRONO, PORTFOYNO, CARIKOD, TUTAR, MASRAF, MUH_KOD, "
                                   "SON_DURUMU, BANK_KOD, HESAP_NO, KASAKOD) VALUES (:N, :P, 'C001', :T, :M, :MK, :D, "
                                   ":BK, :HN, :K)"),
                    {{QStringLiteral("N"), no}, {QStringLiteral("P"), no * 10 + ++p}, {QStringLiteral("T"), t},
                     {QStringLiteral("M"), masraf}, {QStringLiteral("MK"), QString::fromUtf8(y.mk)},
                     {QStringLiteral("D"), QString::fromUtf8(y.durum)},
                     {QStringLiteral("BK"), QString::fromUtf8(y.bankKod)},
                     {QStringLiteral("HN"), QString::fromUtf8(y.hesapNo)},
                     {QStringLiteral("K"), QString::fromUtf8(y.kasa)}});
        // Returning the slip number lets a caller write and post in one expression.
        return no;
    }
};

// Each case writes one slip with a single 1000 paper, posts it and compares the voucher lines,
// given as code, side and amount, with the expected list.
TEST_F(MuhCekSenTest, EachKindPostsItsLines)
{
    struct Case {
        const char* ad;
        const char* bTur;
        const char* isTur;
        double masraf;
        QStringList beklenen;
        // Left out, this gives the Yer defaults: customer C001 on the head, status P, line code
        // 102.01.
        Yer yer = {};
    };
    // The line's code is 102.01 (103.01 for a bounced paper), the customer's 120.01; the
    // bank's accounts: 101.01 collection, 101.02 guarantee, 102.02 cheques paid, 121.01/121.02
    // notes at collection/guarantee, 300.01 loans against notes; cash box 100.01.
    const Yer banka100{"ZB", "100", "ZB", "100"}, banka200{"ZB", "200", "ZB", "200"};
    // Here the head has no counterpart and only the paper line names the bank account; this is how
    // the bounce, back-from-bank, own-cheque and note-collection cases reach the bank's codes.
    const Yer satirBanka100{"", "", "ZB", "100"}, satirBanka200{"", "", "ZB", "200"};
    // With a 50 expense the returned cheque gets two extra lines, 120.01 B 50 and 653.01 A 50. The
    // cash case sets status T and cash box MERKEZ, and the portfolio bounce cases set the line's
    // own code to 103.01.
    const QList<Case> cases = {
        {"cheque entry", "0", "Y", 0, {"102.01 B 1000", "120.01 A 1000"}},
        {"note entry", "6", "Y", 0, {"102.01 B 1000", "120.01 A 1000"}},
        {"cheque given to an account", "1", "Y", 0, {"102.01 A 1000", "120.01 B 1000"}},
        {"note given to an account", "7", "Y", 0, {"102.01 A 1000", "120.01 B 1000"}},
        {"cheque to the bank for collection", "2", "Y", 0, {"102.01 A 1000", "101.01 B 1000"}, banka100},
        {"cheque to the bank as guarantee", "3", "Y", 0, {"102.01 A 1000", "101.02 B 1000"}, banka200},
        {"note to the bank for collection", "8", "Y", 0, {"102.01 A 1000", "121.01 B 1000"}, banka100},
        {"note to the bank as guarantee", "9", "Y", 0, {"102.01 A 1000", "121.02 B 1000"}, banka200},
        {"cheque returned with expense", "4", "0", 50, {"102.01 A 1000", "120.01 B 1000", "120.01 B 50", "653.01 A 50"}},
        {"cheque collected in cash", "4", "1", 0, {"102.01 A 1000", "100.01 B 1000"},
         {"", "", "", "", "T", "MERKEZ"}},
        {"cheque collected at the bank", "4", "2", 0, {"102.01 A 1000", "102.02 B 1000"},
         {"", "", "ZB", "100", "T"}},
        {"cheque bounced at a collection bank", "4", "3", 0, {"102.01 B 1000", "101.01 A 1000"}, satirBanka100},
        {"cheque bounced at a guarantee bank", "4", "3", 0, {"102.01 B 1000", "101.02 A 1000"}, satirBanka200},
        {"cheque bounced in the portfolio", "4", "4", 0, {"102.01 A 1000", "103.01 B 1000"},
         {"", "", "", "", "K", "", "103.01"}},
        {"bounced cheque back from the endorsee", "4", "5", 0, {"103.01 B 1000", "120.01 A 1000"},
         {"", "", "", "", "K", "", "103.01"}},
        {"cheque back from the bank", "4", "6", 0, {"102.01 B 1000", "101.01 A 1000"}, satirBanka100},
        {"cheque back from the endorsee", "4", "7", 0, {"102.01 B 1000", "120.01 A 1000"}},
        {"own cheque back", "5", "0", 0, {"102.01 B 1000", "120.01 A 1000"}},
        {"own cheque paid by the bank", "5", "1", 0, {"102.01 B 1000", "102.02 A 1000"}, satirBanka100},
        {"note returned", "L", "0", 0, {"102.01 A 1000", "120.01 B 1000"}},
        {"note collected at a collection bank", "L", "2", 0, {"102.01 A 1000", "102.02 B 1000"}, satirBanka100},
        {"note collected against a loan", "L", "2", 0, {"102.01 A 1000", "300.01 B 1000"}, satirBanka200},
        {"note protested at the bank", "L", "3", 0, {"102.01 B 1000", "121.01 A 1000"}, satirBanka100},
        {"note protested in the portfolio", "L", "4", 0, {"102.01 A 1000", "600.01 B 1000"}},
        {"note back from the bank", "L", "6", 0, {"102.01 B 1000", "121.02 A 1000"}, satirBanka200},
        {"note back from the endorsee", "L", "7", 0, {"120.01 A 1000", "102.01 B 1000"}},
        {"own note returned", "R", "0", 0, {"102.01 B 1000", "120.01 A 1000"}},
    };
    // The prefix increment makes the first case slip 501, which the header check after the loop
    // reads.
    double no = 500;
    for (const Case& c : cases) {
        bordro(++no, c.bTur, c.isTur, c.yer, {1000}, c.masraf);
        const auto r = post(QLatin1Char('E'), no);
        // ASSERT stops the whole test at the first case that is not written; the fixture's
        // messages are joined into the output to show why.
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.ad << " " << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(satirlar(r.fisNo), c.beklenen) << c.ad;
        // A written voucher's number is stored on the slip head.
        EXPECT_EQ(fisNo(QStringLiteral("CSBORDRO"), QStringLiteral("BORDRONO=%1").arg(no)), r.fisNo) << c.ad;
    }
    // Slip 501 is the cheque entry case, so its header must carry CK and a description that begins
    // with the slip number.
    Query q(db, QStringLiteral("SELECT BELGE_TUR, ACIKLAMA FROM FIS WHERE ENT_TIP='E' AND ENT_REF_NO=501"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("BELGE_TUR")), QStringLiteral("CK"));
    EXPECT_TRUE(q.str(QStringLiteral("ACIKLAMA")).startsWith(QStringLiteral("501 Ref ")));
}

// For each kind without a rule the post reports SatirYok and leaves the slip's FIS_NO at 0.
TEST_F(MuhCekSenTest, KindsWithoutARuleWriteNoVoucherAndNoMark)
{
    // Endorsed papers collected or written off, and notes collected or paid in
    // cash, which only the bulk run posts.
    double no = 600;
    for (const auto& [bTur, isTur] : {std::pair{"4", "8"}, std::pair{"4", "9"}, std::pair{"L", "1"}, std::pair{"R", "1"}}) {
        bordro(++no, bTur, isTur, "C001", {1000});
        EXPECT_EQ(post(QLatin1Char('E'), no).sonuc, MuhasebeSonucu::SatirYok) << bTur << isTur;
        EXPECT_EQ(fisNo(QStringLiteral("CSBORDRO"), QStringLiteral("BORDRONO=%1").arg(no)), 0) << bTur << isTur;
    }
    // After all four posts there is no voucher row at all, so a kind without a rule creates no
    // empty header either.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS")), 0);
}

// A slip is posted once, then changed in two ways, each of which makes a rebuild give no line.
TEST_F(MuhCekSenTest, APostedSlipThatNowGivesNoLineKeepsItsVoucherAndSaysSo)
{
    const double no = bordro(970, "0", "Y", "C001", {300, 200});
    const auto ilk = post(QLatin1Char('E'), no);
    ASSERT_EQ(ilk.sonuc, MuhasebeSonucu::Yazildi);
    const QStringList satirlari = satirlar(ilk.fisNo);
    // Two papers plus one customer line give three lines.
    ASSERT_EQ(satirlari.size(), 3);
    // A type emptied, or changed to a kind without a rule: the rebuild gives no line.
    for (const QString& degisiklik : {QStringLiteral("UPDATE CSBORDRO SET B_TUR='' WHERE BORDRONO=970"),
                                      QStringLiteral("UPDATE CSBORDRO SET B_TUR='4', IS_TUR='8' WHERE BORDRONO=970")}) {
        db.exec(degisiklik);
        // Cleared so that only the message from this post is compared.
        messages.clear();
        const auto r = post(QLatin1Char('E'), no);
        // The repost is refused, and the message names the existing voucher number.
        EXPECT_EQ(r.sonuc, MuhasebeSonucu::Reddedildi) << degisiklik.toStdString();
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Belge muhasebe fişine satır vermiyor; %1 No.lu muhasebe fişi değiştirilmedi.")
                                  .arg(ilk.fisNo)})
            << degisiklik.toStdString();
        // The lines from the first post stay unchanged, and the slip still points at the same
        // voucher.
        EXPECT_EQ(satirlar(ilk.fisNo), satirlari) << degisiklik.toStdString();
        EXPECT_EQ(fisNo(QStringLiteral("CSBORDRO"), QStringLiteral("BORDRONO=970")), ilk.fisNo) << degisiklik.toStdString();
    }
}

// The slip names customer C003 instead of C001; the post reports EksikKod and no voucher row is
// written.
TEST_F(MuhCekSenTest, AMissingAccountBlocksTheVoucher)
{
    const double no = bordro(700, "0", "Y", "C003", {1000});
    EXPECT_EQ(post(QLatin1Char('E'), no).sonuc, MuhasebeSonucu::EksikKod);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS")), 0);
}

} // namespace

namespace {

// Each expected string is the voucher line followed by its text. Entry papers show the plain
// portfolio number (15001), while operations show it grouped (1504*10+1 = 15041, shown as 15.041).
TEST_F(MuhCekSenTest, EachLineTextIsBuiltFromTheSlipThePaperAndTheNote)
{
    struct Case {
        double no;
        const char* bTur;
        const char* isTur;
        double masraf;
        QStringList beklenen;
        Yer yer = {};
    };
    const Yer banka100{"ZB", "100", "ZB", "100"};
    const QList<Case> cases = {
        // Entry papers: plain portfolio number, the customer's name, the slip's note.
        {1500, "0", "", 0,
         {QStringLiteral("102.01 B 1000 | 1.500 Ref Çek Giriş Bor 15001 Nolu Port. Müşteri C001 not"),
          QStringLiteral("120.01 A 1000 | 1.500 Ref Çek Giriş Bor not")}},
        // To the bank: the slip's line names the last paper's owner.
        {1502, "2", "", 0,
         {QStringLiteral("102.01 A 1000 | 1.502 Ref Çek Çık.(Ban.Tah) Bor 15021 Nolu Port. Müşteri C001 not"),
          QStringLiteral("101.01 B 1000 | 1.502 Ref Çek Çık.(Ban.Tah) Bor Müşteri C001 not")},
         banka100},
        // Operations: the portfolio number with digit grouping, the expense texts.
        {1504, "4", "0", 12.5,
         {QStringLiteral("102.01 A 1000 | 1.504 Ref Müş.Çek İade Bor 15.041 Nolu Port. Müşteri C001 not"),
          QStringLiteral("120.01 B 1000 | 1.504 Ref Müş.Çek İade Bor 15.041 Nolu Port. not"),
          QStringLiteral("120.01 B 12.5 | 1.504 Ref Müş.Çek İade Bor 15.041 Nolu Port. Mas. not"),
          QStringLiteral("653.01 A 12.5 | 1.504 Ref Müş.Çek İade Bor 15.041  Nolu Port. Prov.Mas. not")}},
        {1505, "4", "5", 0,
         {QStringLiteral("102.01 B 1000 | 1.505 Ref Karş.sız Çek İade Bor 15.051 Nolu Port. Müşteri C001 not"),
          QStringLiteral("120.01 A 1000 | 1.505 Ref Karş.sız Çek İade Bor 15.051 Nolu Port.")}},
        {1506, "L", "0", 7,
         {QStringLiteral("102.01 A 1000 | 1.506 Ref Müş.Senet İade Bor 15.061 Nolu Port.Müşteri C001 not"),
          QStringLiteral("120.01 B 1000 | 1.506 Ref Müş.Senet İade Bor 15.061 Nolu Port.not"),
          QStringLiteral("120.01 B 7 | 1.506 Ref Müş.Senet İade Bor 15.061 Nolu Port. Mas."),
          QStringLiteral("653.01 A 7 | 1.506 Ref Müş.Senet İade Bor 15.061 Nolu Port. Mas.")}},
    };
    // Each case uses its own fixed slip number, so the texts can be matched exactly.
    for (const Case& c : cases) {
        bordro(c.no, c.bTur, c.isTur, c.yer, {1000}, c.masraf);
        const auto r = post(QLatin1Char('E'), c.no);
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.no;
        // metinli gives each line with its text appended after " | ", unlike satirlar in the first
        // test.
        EXPECT_EQ(metinli(r.fisNo), c.beklenen) << c.no;
    }
}

// Posts two-paper slips of four kinds and checks the voucher header fields against the slip and
// its kind.
TEST_F(MuhCekSenTest, TheVoucherHeaderNamesTheSlip)
{
    struct Case {
        double no;
        const char* bTur;
        const char* belgeTur;
        const char* aciklama;
    };
    const QList<Case> cases = {
        {1500, "0", "CK", "1.500 Ref Çek Giriş Bor "},
        {1501, "6", "SN", "1.501 Ref Senet Giriş Bor "},
        {1502, "7", "SN", "1.502 Ref C/H Senet Çık. Bor "},
        {1503, "1", "CK", "1.503 Ref C/H a Çek Çık. Bor "},
    };
    for (const Case& c : cases) {
        // Two papers (300 and 200) plus one counterpart line should give three voucher lines.
        bordro(c.no, c.bTur, "", "C001", {300, 200});
        const auto r = post(QLatin1Char('E'), c.no);
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.no;
        Query q(db, QStringLiteral("SELECT TUR, ENT_TIP, ENT_REF_NO, BELGENO, BELGE_TUR, ACIKLAMA, TARIH FROM FIS "
                                   "WHERE FISNO=:F"));
        q.bind(QStringLiteral("F"), r.fisNo).exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(QStringLiteral("TUR")), QStringLiteral("M"));
        EXPECT_EQ(q.str(QStringLiteral("ENT_TIP")), QStringLiteral("E"));
        EXPECT_EQ(q.num(QStringLiteral("ENT_REF_NO")), c.no);
        // BELGENO holds the slip number as integer text, with no decimal part.
        EXPECT_EQ(q.str(QStringLiteral("BELGENO")), QString::number(qint64(c.no)));
        EXPECT_EQ(q.str(QStringLiteral("BELGE_TUR")), QLatin1String(c.belgeTur)) << c.no;
        EXPECT_EQ(q.str(QStringLiteral("ACIKLAMA")), QString::fromUtf8(c.aciklama));
        EXPECT_EQ(q.date(QStringLiteral("TARIH")), QDate(2026, 5, 4));
        // Every paper stands on its own line.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE FISNO=:F"), {{QStringLiteral("F"), r.fisNo}}), 3);
        // Every one of the three lines refers back to entity type E and the slip number.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE FISNO=:F AND ENT_REF_TIP='E' AND ENT_REF_NO=:N"),
                      {{QStringLiteral("F"), r.fisNo}, {QStringLiteral("N"), c.no}}),
                  3);
    }
}

// Covers two refusals that write nothing, then a repost that keeps the voucher and its journal
// number.
TEST_F(MuhCekSenTest, AnUnbalancedSlipIsRefusedAndARepostKeepsItsVoucher)
{
    // A slip whose total is not the sum of its papers.
    bordro(800, "0", "", "C001", {300, 200});
    // The papers still sum to 500, so the head total of 450 no longer matches them.
    db.exec(QStringLiteral("UPDATE CSBORDRO SET TUTAR_T=450 WHERE BORDRONO=800"));
    // Refused, and the slip keeps FIS_NO 0.
    EXPECT_EQ(post(QLatin1Char('E'), 800).sonuc, MuhasebeSonucu::Reddedildi);
    EXPECT_EQ(fisNo(QStringLiteral("CSBORDRO"), QStringLiteral("BORDRONO=800")), 0);

    // A bounced cheque back from a credit-card account has no credit line.
    Yer kart{"", "", "ZB", "500"};
    // An account of type 5 with only the collection and guarantee codes, named by the paper line
    // in the next slip.
    db.exec(QStringLiteral("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, HESAR_TURU, MUH_TAKCEK, MUH_TEMCEK) "
                           "VALUES ('ZB', '500', '5', '101.01', '101.02')"));
    // A bounce operation (4, 3) on account 500 is refused, and the slip gets no voucher number.
    bordro(801, "4", "3", kart, {1000});
    EXPECT_EQ(post(QLatin1Char('E'), 801).sonuc, MuhasebeSonucu::Reddedildi);
    EXPECT_EQ(fisNo(QStringLiteral("CSBORDRO"), QStringLiteral("BORDRONO=801")), 0);

    // Posting a posted slip again rebuilds its voucher under the same numbers.
    bordro(802, "0", "", "C001", {300, 200});
    const auto ilk = post(QLatin1Char('E'), 802);
    ASSERT_EQ(ilk.sonuc, MuhasebeSonucu::Yazildi);
    const QString numara = QString::number(deger(QStringLiteral("SELECT YEVMIYE_NO FROM FIS WHERE FISNO=:F"),
                                                 {{QStringLiteral("F"), ilk.fisNo}}));
    // Portfolio 8022 is the second paper (802*10+2). The total is raised to 300+250 = 550 so the
    // slip stays balanced.
    db.exec(QStringLiteral("UPDATE CSBORAYR SET TUTAR=250 WHERE BORDRONO=802 AND PORTFOYNO=8022"));
    db.exec(QStringLiteral("UPDATE CSBORDRO SET TUTAR_T=550 WHERE BORDRONO=802"));
    const auto ikinci = post(QLatin1Char('E'), 802);
    ASSERT_EQ(ikinci.sonuc, MuhasebeSonucu::Yazildi);
    // The rebuild reuses the voucher number and rewrites the lines with the new amounts.
    EXPECT_EQ(ikinci.fisNo, ilk.fisNo);
    EXPECT_EQ(satirlar(ikinci.fisNo), (QStringList{QStringLiteral("102.01 B 300"), QStringLiteral("102.01 B 250"),
                                                   QStringLiteral("120.01 A 550")}));
    // The journal number read before the repost is kept.
    EXPECT_EQ(QString::number(deger(QStringLiteral("SELECT YEVMIYE_NO FROM FIS WHERE FISNO=:F"),
                                    {{QStringLiteral("F"), ilk.fisNo}})),
              numara);
    // Only one E voucher exists: the refused slips 800 and 801 wrote none, and the repost of 802
    // added none.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE ENT_TIP='E'")), 1);
}

} // namespace
