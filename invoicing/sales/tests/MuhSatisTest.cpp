/*
 * Tests how a sale becomes an accounting voucher in two ways: through the transfer (post) of a
 * sale written straight into SATIS and SATISAYR, and through the sale's own save (SatisKaydet),
 * which posts after its commit. The fixture seeds one VAT code, a part with full accounts, a part
 * without a sales account and a labour code with two model cards. Helpers either store a sale as
 * rows or build it through the sale API, and read vouchers back as text. Each test loops over
 * cases that vary the discount rule ISK_DUS, the return flag, the posting switch S_MUH_KAY or the
 * user's right, and compares voucher lines, headers or whole rows.
 */
#include <QScopeGuard>
#include "../../../accounting/tests/FisMetni.h"
#include "../../../accounting/tests/ListeMuhasebesi.h"
#include "../../../accounting/tests/MuhFixture.h"
#include "accounting/AccountingEntry.h"
#include "accounting/transfer/MuhEntegre.h"
#include "guard/FormGuard.h"
#include "invoicing/numbering/FatNo.h"
#include "invoicing/sales/Satis.h"
#include "invoicing/sales/forms/SatisBak.h"


namespace tornaly::accounting::test {

namespace {

class MuhSatisTest : public MuhTest {
protected:
    // The base setup runs first so the tables and base rows exist; the rows below give every
    // expected account in this file its source.
    void SetUp() override
    {
        MuhTest::SetUp();
        // VAT code K1 at rate 20 posts sales VAT to 391.01 and return VAT to 191.01, so every VAT
        // line expected below is 20 % of the net amount.
        db.exec(QStringLiteral("INSERT INTO MUHKDV VALUES ('K1', 'Genel')"));
        db.exec(QStringLiteral("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_S, MUH_KDV_A_IADE) "
                               "VALUES ('K1', 20, '391.01', '191.01')"));
        // Part P1 carries sales, discount and return accounts; the 600.01, 610.01 and 611.01 lines
        // of the expected vouchers come from this card.
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MUH_S, MUH_ISK_S, MUH_IADE_A, MUH_KDV_A) "
                               "VALUES (1, 'P1', '600.01', '610.01', '611.01', 'K1')"));
        // Part P3 has a VAT code but no sales account, so a sale of it ends with missing codes and
        // no voucher.
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MUH_KDV_A) VALUES (3, 'P3', 'K1')"));
        // Labour L1: the card of the greatest model decides.
        db.exec(QStringLiteral("INSERT INTO FRT (FRT_KODU, MODEL_KODU, FRT_ADI, MUH_S, MUH_KDV_A) "
                               "VALUES ('L1', 'A', 'BAKIM', NULL, 'K1')"));
        // Model A's card has a NULL sales account and model B's has 600.02, so a labour line
        // posted to 600.02 shows that B's card was used.
        db.exec(QStringLiteral("INSERT INTO FRT (FRT_KODU, MODEL_KODU, FRT_ADI, MUH_S, MUH_ISK_S, MUH_IADE_A, MUH_KDV_A) "
                               "VALUES ('L1', 'B', 'BAKIM', '600.02', '610.01', '611.01', 'K1')"));
    }
    struct Satir {
        const char* tip;
        double stokNo;
        const char* kod;
        double ger, isk;
    };
    // A sale stored as the sale's save stores it (VAT 20 on every line).
    void satis(double no, const char* cari, const QList<Satir>& satirlar, double tevkifat = 0)
    {
        // Header totals count only lines with a kind, though every line is still written to
        // SATISAYR. Example: one line with ger 100 and isk 10 gives BRUTTUT 110, INR_YUZD 10,
        // KDVTUT 20 and NETTUT 120 less the withheld VAT.
        double ger = 0, isk = 0;
        for (const auto& s : satirlar) {
            if (!*s.tip)
                continue;
            ger += s.ger;
            isk += s.isk;
        }
        // FATIRSNO is "S-" followed by the sale number, which is why the expected texts read S-701
        // or S-801.
        db.exec(QStringLiteral("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATIRSNO, FATARIH, BRUTTUT, INR_YUZD, KDVTUT, "
                               "KDVTEV_TUT, NETTUT, ENT_KOD) VALUES (:N, :C, 'F', :F, :T, :B, :I, :K, :TEV, :NET, 0)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("C"), QLatin1String(cari)},
                 {QStringLiteral("F"), QStringLiteral("S-%1").arg(no)},
                 {QStringLiteral("T"), QDateTime(QDate(2026, 4, 2), QTime(0, 0))}, {QStringLiteral("B"), ger + isk},
                 {QStringLiteral("I"), isk}, {QStringLiteral("K"), ger * 0.2}, {QStringLiteral("TEV"), tevkifat},
                 {QStringLiteral("NET"), ger * 1.2 - tevkifat}});
        // SIRANO counts from 1 in list order, lines without a kind included.
        int sira = 0;
        for (const auto& s : satirlar)
            db.exec(QStringLiteral("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, KDV, GER_TUT, "
                                   "ISK_TUT) VALUES (:N, :S, :P, :SN, :K, 20, :G, :I)"),
                    {{QStringLiteral("N"), no}, {QStringLiteral("S"), ++sira}, {QStringLiteral("P"), QLatin1String(s.tip)},
                     {QStringLiteral("SN"), s.stokNo}, {QStringLiteral("K"), QLatin1String(s.kod)},
                     {QStringLiteral("G"), s.ger}, {QStringLiteral("I"), s.isk}});
    }
    // Returns the largest FIS_NO among matching rows, or 0 when none match or all are NULL, so 0
    // is how the tests express "no voucher". The condition is pasted into the SQL as text, so
    // callers pass a complete predicate.
    double fisNo(const QString& tablo, const QString& kosul) const
    {
        return deger(QStringLiteral("SELECT COALESCE(MAX(FIS_NO), 0) FROM %1 WHERE %2").arg(tablo, kosul));
    }
    // A voucher's header and lines, every column but its numbers.
    QStringList fisMetni(double no) const
    {
        // These number columns differ between two vouchers of one sale posted at different times,
        // so they are left out so that such vouchers compare equal.
        const QSet<QString> numaralar{QStringLiteral("FISNO"), QStringLiteral("FA_ID"), QStringLiteral("YEVMIYE_NO"),
                                      QStringLiteral("FISNUMARA")};
        QStringList out;
        // The header row comes first, then the lines in SIRANO order, so two readings of equal
        // vouchers give equal lists.
        for (const QString& sql : {QStringLiteral("SELECT * FROM FIS WHERE FISNO=:F"),
                                   QStringLiteral("SELECT * FROM FISAYR WHERE FISNO=:F ORDER BY SIRANO")}) {
            Query q(db, sql);
            q.bind(QStringLiteral("F"), no).exec();
            while (q.next()) {
                const QSqlRecord r = q.record();
                QStringList alanlar;
                for (int i = 0; i < r.count(); ++i)
                    if (!numaralar.contains(r.fieldName(i).toUpper()))
                        alanlar << r.fieldName(i).toUpper() + QLatin1Char('=') +
                                       (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
                out << alanlar.join(QLatin1Char(' '));
            }
        }
        return out;
    }
    // A clerk who sells and posts in the sale's year; sales post without asking.
    void satisVeMuhasebeKur()
    {
        MuhasebeBaglantisiniKur();
        // The sales right, store 99 and diger10 "Y"; diger10 is the accounting right the save
        // checks, as the "no right" case of the switch test shows.
        ctx.AktifKullanici.satis = QStringLiteral("Y");
        ctx.AktifKullanici.depo = QStringLiteral("99");
        ctx.AktifKullanici.diger10 = QStringLiteral("Y");
        // The accounting period spans the whole year of the sale, so the sale date falls inside
        // it.
        ctx.DonemBasTarih = QDate(2026, 1, 1);
        ctx.DonemBitTarih = QDate(2026, 12, 31);
        // Switch O makes the save post without asking a question.
        db.exec(QStringLiteral("UPDATE PARAMUH SET S_MUH_KAY = 'O'"));
    }
    // A sale made as the form makes it, one of each line at quantity 1.
    invoicing::Satis satisTaslagi(const char* cari, const char* tip, const QList<Satir>& satirlar)
    {
        // Built in the form's order: date, then customer, then type, then invoice number, then
        // lines; the totals are computed only after every line is in.
        invoicing::Satis s = invoicing::YeniSatis(ctx, db);
        s.set(QStringLiteral("FATARIH"), QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
        invoicing::SatisCariAta(ctx, db, s, QLatin1String(cari));
        invoicing::SatisTipSec(ctx, db, s, QLatin1String(tip));
        // The number the numbering suggests is kept both as the suggestion and as FATIRSNO.
        s.onerilenFatNo = invoicing::FatNoOku(db).numara();
        s.set(QStringLiteral("FATIRSNO"), s.onerilenFatNo);
        for (const Satir& x : satirlar) {
            invoicing::SatisSatir l;
            l.SIRANO = int(s.satirlar.size()) + 1;
            l.SAT_TIP = QLatin1String(x.tip);
            l.STOK_NO = x.stokNo;
            l.STOK_KODU = QLatin1String(x.kod);
            l.STOK_ADI = l.STOK_KODU;
            l.MIKTAR = 1;
            // Price is the amount before discount and the rate is derived from it. Example: ger
            // 100 and isk 10 give FIYAT 110 and ISK_ORAN 9.0909..., which brings the line back to
            // 100 after discount.
            l.FIYAT = x.ger + x.isk;
            l.ISK_ORAN = 100 * x.isk / (x.ger + x.isk);
            l.KDV = 20;
            l.DEPO_KODU = QStringLiteral("1");
            s.satirlar << l;
        }
        // UpdateTotals fills the header totals from the lines, so it must run after the loop.
        invoicing::UpdateTotals(ctx, db, s);
        return s;
    }
};

} // namespace

// Compares voucher lines against the stored-sale helper for each discount rule, the return flag
// and the grouping of lines.
TEST_F(MuhSatisTest, LinesByDiscountRuleAndReturn)
{
    struct Case {
        const char* ad;
        const char* iskDus;
        bool iade;
        QList<Satir> satirlar;
        QStringList beklenen;
    };
    // The first case: sale 100 after a 10 discount, VAT 20, customer 120; with D the discount is
    // already inside the 100 sales line.
    const QList<Case> cases = {
        {"discount deducted", "D", false, {{"P", 1, "P1", 100, 10}},
         {"120.01 B 120", "600.01 A 100", "391.01 A 20"}},
        {"discount apart", "H", false, {{"P", 1, "P1", 100, 10}},
         {"120.01 B 120", "610.01 B 10", "600.01 A 110", "391.01 A 20"}},
        {"return accounts", "D", true, {{"P", 1, "P1", 100, 10}},
         {"120.01 B 120", "611.01 A 100", "191.01 A 20"}},
        // Two rows of one part and rate are one group; labour follows the
        // parts on the greatest model's card; a row without a kind is left out.
        {"groups, labour after parts", "D", false,
         {{"I", 0, "L1", 50, 0}, {"P", 1, "P1", 30, 0}, {"P", 1, "P1", 20, 0}, {"", 1, "P1", 999, 0}},
         {"120.01 B 120", "600.01 A 50", "391.01 A 20", "600.02 A 50"}},
    };
    // Sale numbers run 701 to 704, one per case; the header check after the loop reads 701, the
    // first case.
    double no = 700;
    for (const Case& c : cases) {
        // The discount rule is read when the posting runs, so it is set before each sale is
        // posted.
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS = :D"), {{QStringLiteral("D"), QLatin1String(c.iskDus)}});
        satis(++no, "C001", c.satirlar);
        // The third argument is the return flag; the return case posts to 611.01 and 191.01
        // instead of 600.01 and 391.01.
        const auto r = post(QLatin1Char('S'), no, c.iade);
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.ad << " " << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(satirlar(r.fisNo), c.beklenen) << c.ad;
        // The sale row keeps the number of the voucher made of it.
        EXPECT_EQ(fisNo(QStringLiteral("SATIS"), QStringLiteral("SATIS_NO=%1").arg(no)), r.fisNo) << c.ad;
    }
    // ENT_REF_NO ties the voucher to the sale number; the header gets entry type S and document
    // type FT.
    Query q(db, QStringLiteral("SELECT ACIKLAMA, ENT_TIP, BELGE_TUR, BELGENO FROM FIS WHERE ENT_REF_NO=701"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("ACIKLAMA")), QStringLiteral("S-701 No.lu Sat.Fat., C001-Müşteri C001 Cari Hes.a"));
    EXPECT_EQ(q.str(QStringLiteral("ENT_TIP")), QStringLiteral("S"));
    EXPECT_EQ(q.str(QStringLiteral("BELGE_TUR")), QStringLiteral("FT"));
}

// Every line of a sale's voucher: its account, side and amount, its text by
// the discount rule and the return flag, the invoice number, the company's
// currency and the invoice's cost centre.
TEST_F(MuhSatisTest, EveryLineCarriesItsTextCurrencyAndCostCentre)
{
    // Labour returns and discounts go to accounts of their own, so that no
    // line merges with a part's.
    db.exec(QStringLiteral("UPDATE FRT SET MUH_IADE_A='601.01', MUH_ISK_S='653.01' WHERE MODEL_KODU='B'"));
    // Each sale in this test withholds 6 of VAT, and the withholding line needs this account; the
    // next test shows what happens without it.
    db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_KDVTEV_S='391.02'"));
    struct Case {
        const char* ad;
        const char* iskDus;
        bool iade;
        const char* yerelPara;
        QStringList beklenen; // %1 the invoice text D, %2 the currency
    };
    // The common tail of every line: invoice number, currency, then 3 from ENT_KOD and S.
    const QString sonu = QStringLiteral(" | S-%1 | %2 | 3 | S");
    const QList<Case> cases = {
        {"discounts deducted", "D", false, "TL",
         {"120.01 B 174.00 | S-%1, C001-Müşteri C001 Cari Hes.a Satış", "391.02 B 6.00 | %D KDV Tev.",
          "600.01 A 100.00 | %D, Stok Hrk.", "391.01 A 30.00 | %D, KDV", "600.02 A 50.00 | %D, İşçilik."}},
        {"discounts apart", "H", false, "YTL",
         {"120.01 B 174.00 | S-%1, C001-Müşteri C001 Cari Hes.a Satış", "391.02 B 6.00 | %D KDV Tev.",
          "610.01 B 10.00 | %D, Stok İsk.su", "600.01 A 110.00 | %D, Stok Hrk.", "391.01 A 30.00 | %D, KDV",
          "653.01 B 5.00 | %D, İşçilik İsk.su", "600.02 A 55.00 | %D, İşçilik."}},
        {"return, discounts deducted", "D", true, "TL",
         {"120.01 B 174.00 | S-%1, C001-Müşteri C001 Cari Hes.a Satış", "391.02 B 6.00 | %D KDV Tev.",
          "611.01 A 100.00 | %D, Stok Hrk.-A.İade-", "191.01 A 30.00 | %D, KDV -A.İade-",
          "601.01 A 50.00 | %D, İşçilik.-A.İade-"}},
        {"return, discounts apart", "H", true, "TL",
         {"120.01 B 174.00 | S-%1, C001-Müşteri C001 Cari Hes.a Satış", "391.02 B 6.00 | %D KDV Tev.",
          "610.01 B 10.00 | %D, Stok İsk.su", "611.01 A 110.00 | %D, Stok Hrk.-A.İade-",
          "191.01 A 30.00 | %D, KDV -A.İade-", "653.01 B 5.00 | %D, İşçilik İsk.su",
          "601.01 A 55.00 | %D, İşçiliği.-A.İade-"}},
    };
    // Sales 801 to 804, one per case.
    double no = 800;
    for (const Case& c : cases) {
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS = :D"), {{QStringLiteral("D"), QLatin1String(c.iskDus)}});
        // The currency in each line is the context's local currency at posting time, so TL and YTL
        // both show up as given.
        ctx.YerelPara = QLatin1String(c.yerelPara);
        // Totals: ger 150, isk 15, VAT 30, net 180 less 6 withheld is 174. Deducted: 174 + 6 = 100
        // + 30 + 50. Apart: 174 + 6 + 10 + 5 = 110 + 30 + 55.
        satis(++no, "C001", {{"P", 1, "P1", 100, 10}, {"I", 0, "L1", 50, 5}}, 6);
        // The stored sale's ENT_KOD becomes the 3 in each line's tail and at the end of the
        // header.
        db.exec(QStringLiteral("UPDATE SATIS SET ENT_KOD=3 WHERE SATIS_NO=:N"), {{QStringLiteral("N"), no}});
        const auto r = post(QLatin1Char('S'), no, c.iade);
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi) << c.ad << " " << messages.texts().join(QStringLiteral(" | ")).toStdString();
        const QString n = QString::number(no);
        const QString D = QStringLiteral("S-%1 No.lu Sat.Fat., C001-Müşteri C001").arg(n);
        QStringList beklenen;
        for (const QString& b : c.beklenen)
            beklenen << QString(b).replace(QStringLiteral("%D"), D).replace(QStringLiteral("%1"), n) +
                        sonu.arg(n, QLatin1String(c.yerelPara));
        EXPECT_EQ(FisSatirMetinleri(db, r.fisNo), beklenen) << c.ad;
        // Header: M, entry type S, the customer text, document type FT, invoice number, and the
        // cost centre 3.
        EXPECT_EQ(FisBasligi(db, r.fisNo), QStringLiteral("M S | %1 Cari Hes.a | FT | S-%2 | 3").arg(D, n)) << c.ad;
    }
}

// Posting stops with EksikKod before any voucher is written when any required account code is
// missing.
TEST_F(MuhSatisTest, WithheldVatAndMissingCodesStopBeforeAnyVoucher)
{
    // Withholding 10 is asked for while PARAFAT still has no withholding account.
    satis(801, "C001", {{"P", 1, "P1", 100, 0}}, 10);
    EXPECT_EQ(post(QLatin1Char('S'), 801).sonuc, MuhasebeSonucu::EksikKod);
    EXPECT_TRUE(messages.contains(QStringLiteral("801.Nolu Satış KDV Tev. Muh Kodu Eksik ya da Hatalı")));
    db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_KDVTEV_S = '391.02'"));
    const auto r = post(QLatin1Char('S'), 801);
    ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi);
    // With the account set: customer 120 - 10 = 110, withholding 10, sales 100, VAT 20; both sides
    // come to 120.
    EXPECT_EQ(satirlar(r.fisNo), (QStringList{QStringLiteral("120.01 B 110"), QStringLiteral("391.02 B 10"),
                                              QStringLiteral("600.01 A 100"), QStringLiteral("391.01 A 20")}));

    struct Case {
        const char* ad;
        const char* cari;
        QList<Satir> satirlar;
    };
    const QList<Case> cases = {
        {"customer without account code", "C003", {{"P", 1, "P1", 100, 0}}},
        {"part without sales account", "C001", {{"P", 3, "P3", 100, 0}}},
    };
    double no = 810;
    for (const Case& c : cases) {
        // The voucher count before the post, so the check can show that the refused post added
        // nothing.
        const int fisler = say(QStringLiteral("SELECT COUNT(*) FROM FIS"));
        satis(++no, c.cari, c.satirlar);
        // Cleared so that lastText is the message of this post alone.
        messages.clear();
        EXPECT_EQ(post(QLatin1Char('S'), no).sonuc, MuhasebeSonucu::EksikKod) << c.ad;
        EXPECT_EQ(messages.lastText(), EksikMuhKodMesaji()) << c.ad;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS")), fisler) << c.ad;
        // The sale row gets no voucher number, so the helper returns 0.
        EXPECT_EQ(fisNo(QStringLiteral("SATIS"), QStringLiteral("SATIS_NO=%1").arg(no)), 0) << c.ad;
    }
}

// The save posts the sale after its commit as the switch says (read with
// the commit) and only for a user with the accounting right. A window that
// stood open after the commit (the below-cost lines) has the switch read
// again: a switch changed meanwhile is the one that counts.
TEST_F(MuhSatisTest, SaleSavePostsByTheSwitchAndTheRight)
{
    // The same setup as satisVeMuhasebeKur, except that the right diger10 and the switch are set
    // per case.
    MuhasebeBaglantisiniKur();
    ctx.AktifKullanici.satis = QStringLiteral("Y");
    ctx.AktifKullanici.depo = QStringLiteral("99");
    ctx.DonemBasTarih = QDate(2026, 1, 1);
    ctx.DonemBitTarih = QDate(2026, 12, 31);
    // A cost of 1000 against a price of 100 puts the line below cost; in the cases with
    // maliyet_uyari 1 this brings up the below-cost window.
    db.exec(QStringLiteral("UPDATE STOK SET MALIYET_FYT_TL = 1000 WHERE STOK_NO = 1"));
    struct Case {
        const char* ad;
        const char* hak;
        const char* anahtar;
        int cevap;               // the answer to "Muhasebe Kaydı Yapılsın mı?"; -1 not asked
        const char* pencerede;   // the switch set while the below-cost window stands open
        bool postalandi;
    };
    // Switches O and E post, S asks, H never posts; the right "H" stops posting even with switch
    // O.
    const Case cases[] = {
        {"switch O posts", "Y", "O", -1, nullptr, true},
        {"switch E posts", "Y", "E", -1, nullptr, true},
        {"switch S asks, yes", "Y", "S", 1, nullptr, true},
        {"switch S asks, no", "Y", "S", 0, nullptr, false},
        {"switch H never", "Y", "H", -1, nullptr, false},
        {"no right", "H", "O", -1, nullptr, false},
        {"switched off while the window stood open", "Y", "O", -1, "H", false},
        {"switched on while the window stood open", "Y", "H", -1, "O", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        ctx.AktifKullanici.diger10 = QLatin1String(c.hak);
        db.exec(QStringLiteral("UPDATE PARAMUH SET S_MUH_KAY = :A"), {{QStringLiteral("A"), QLatin1String(c.anahtar)}});
        // The answer is queued before the save, which asks only under switch S.
        if (c.cevap >= 0)
            messages.answer(c.cevap ? MsgYes : MsgNo);
        invoicing::Satis s = invoicing::YeniSatis(ctx, db);
        s.set(QStringLiteral("FATARIH"), QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
        invoicing::SatisCariAta(ctx, db, s, QStringLiteral("C001"));
        invoicing::SatisTipSec(ctx, db, s, QStringLiteral("F"));
        s.onerilenFatNo = invoicing::FatNoOku(db).numara();
        s.set(QStringLiteral("FATIRSNO"), s.onerilenFatNo);
        invoicing::SatisSatir l;
        l.SIRANO = 1;
        l.SAT_TIP = QStringLiteral("P");
        l.STOK_NO = 1;
        l.STOK_KODU = QStringLiteral("P1");
        l.STOK_ADI = l.STOK_KODU;
        l.MIKTAR = 1;
        l.FIYAT = 100;
        l.KDV = 20;
        l.DEPO_KODU = QStringLiteral("1");
        s.satirlar << l;
        invoicing::UpdateTotals(ctx, db, s);
        invoicing::SatisKayitSecenekleri sec;
        // The below-cost window is enabled only in the cases that change the switch inside it.
        ctx.AktifKullanici.maliyet_uyari = c.pencerede ? 1 : 0;
        bool pencere = false;
        if (c.pencerede)
            sec.fiyatKontrolGoster = [&](double) {
                pencere = true;
                db.exec(QStringLiteral("UPDATE PARAMUH SET S_MUH_KAY = :A"), {{QStringLiteral("A"), QLatin1String(c.pencerede)}});
            };
        bool kaydedildi = false;
        // The save runs inside Guard, which runs the lambda given to it; kaydedildi stays false
        // unless SatisKaydet reports a save.
        Guard([&] { kaydedildi = invoicing::SatisKaydet(ctx, db, s, sec).kaydedildi; });
        ASSERT_TRUE(kaydedildi) << messages.texts().join(QLatin1Char('|')).toStdString();
        // The window must show exactly in the cases that set a switch for it.
        EXPECT_EQ(pencere, c.pencerede != nullptr);
        const double yazilan = fisNo(QStringLiteral("SATIS"), QStringLiteral("SATIS_NO = %1").arg(s.satisNo()));
        EXPECT_EQ(yazilan > 0, c.postalandi);
        // The form's own copy of the sale must hold the same FIS_NO as the stored row, 0 when
        // nothing was posted.
        EXPECT_EQ(s.deger(QStringLiteral("FIS_NO")).toDouble(), yazilan) << "the sale as the form keeps it";
        // Exactly one voucher refers to the sale when it posted, none when it did not.
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE ENT_REF_NO = :N"), {{QStringLiteral("N"), s.satisNo()}}),
                  c.postalandi ? 1 : 0);
    }
    // Clears the posting hook, as the next tests do on leaving, so that tests run after this one
    // post nothing through it.
    SetMuhasebeEntegre({}, {});
}

// The voucher the save posts right after its commit is the one the
// transfer makes of the stored sale, column for column: also when the sale
// was changed after the commit (it is read again then), and a sale whose
// customer or part has no account is saved without a voucher, with the
// missing-codes message, as the transfer refuses it.
TEST_F(MuhSatisTest, TheSavesVoucherIsTheTransfersOfTheStoredSale)
{
    // Switch O and the accounting right, so every save that can post does post.
    satisVeMuhasebeKur();
    // Cost 1000 puts the 100 line below cost, which opens the window in the cases with
    // maliyet_uyari 1.
    db.exec(QStringLiteral("UPDATE STOK SET MALIYET_FYT_TL = 1000 WHERE STOK_NO = 1"));
    struct Case {
        const char* ad;
        const char* cari;
        const char* tip;
        const char* iskDus;
        QList<Satir> satirlar;
        bool degistir; // the sale is changed while the below-cost window stands open
        bool postalanir;
    };
    // The cases differ by customer, type F or A, discount rule and lines; the last two lack
    // account codes and must save without a voucher.
    const Case cases[] = {
        {"part and labour, discount deducted", "C001", "F", "D", {{"P", 1, "P1", 100, 10}, {"I", 0, "L1", 50, 0}}, false, true},
        {"discount apart", "C002", "F", "H", {{"P", 1, "P1", 100, 10}, {"I", 0, "L1", 50, 5}}, false, true},
        {"return invoice", "C001", "A", "D", {{"P", 1, "P1", 80, 0}}, false, true},
        {"changed after the commit", "C001", "F", "D", {{"P", 1, "P1", 100, 0}}, true, true},
        {"customer without account", "C003", "F", "D", {{"P", 1, "P1", 100, 0}}, false, false},
        {"part without sales account", "C001", "F", "D", {{"P", 3, "P3", 100, 0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS = :D"), {{QStringLiteral("D"), QLatin1String(c.iskDus)}});
        invoicing::Satis s = satisTaslagi(c.cari, c.tip, c.satirlar);
        invoicing::SatisKayitSecenekleri sec;
        ctx.AktifKullanici.maliyet_uyari = c.degistir ? 1 : 0;
        if (c.degistir)
            sec.fiyatKontrolGoster = [&](double no) {
                // Another workstation's save: new amounts, a new version.
                const QVariantMap n{{QStringLiteral("N"), no}};
                // The new line amount 70 gives VAT 14 and net 84; the version is raised as another
                // save would raise it.
                db.exec(QStringLiteral("UPDATE SATISAYR SET GER_TUT = 70 WHERE SATIS_NO = :N"), n);
                db.exec(QStringLiteral("UPDATE SATIS SET BRUTTUT = 70, KDVTUT = 14, NETTUT = 84, "
                                       "KAYIT_SURUM = KAYIT_SURUM + 1 WHERE SATIS_NO = :N"),
                        n);
            };
        // Cleared so that lastText holds this save's message.
        messages.clear();
        bool kaydedildi = false;
        Guard([&] { kaydedildi = invoicing::SatisKaydet(ctx, db, s, sec).kaydedildi; });
        ASSERT_TRUE(kaydedildi) << messages.texts().join(QLatin1Char('|')).toStdString();
        const QString kosul = QStringLiteral("SATIS_NO = %1").arg(s.satisNo());
        const double yazilan = fisNo(QStringLiteral("SATIS"), kosul);
        // The form copy's FIS_NO matches the stored one, posted or not.
        EXPECT_EQ(s.deger(QStringLiteral("FIS_NO")).toDouble(), yazilan);
        // A refused posting still leaves the sale saved, with FIS_NO 0, the missing-codes message
        // and no voucher for it.
        if (!c.postalanir) {
            EXPECT_EQ(yazilan, 0);
            EXPECT_EQ(messages.lastText(), EksikMuhKodMesaji());
            EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FIS WHERE ENT_TIP = 'S' AND ENT_REF_NO = :N"),
                          {{QStringLiteral("N"), s.satisNo()}}),
                      0);
            EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM SATIS WHERE ") + kosul), 1) << "the sale stays saved";
            continue;
        }
        ASSERT_GT(yazilan, 0) << messages.texts().join(QLatin1Char('|')).toStdString();
        const QStringList kaydedilen = fisMetni(yazilan);
        ASSERT_FALSE(kaydedilen.isEmpty());
        // BORC=84 can come only from the amounts changed after the commit, so the save read the
        // sale again before posting.
        if (c.degistir) {
            EXPECT_TRUE(kaydedilen.join(QLatin1Char('|')).contains(QStringLiteral("BORC=84")))
                << kaydedilen.join(QLatin1Char('\n')).toStdString();
        }
        // The save's voucher has a journal number, above 0.
        EXPECT_GT(deger(QStringLiteral("SELECT YEVMIYE_NO FROM FIS WHERE FISNO = :F"), {{QStringLiteral("F"), yazilan}}), 0);
        // The save's voucher is deleted before the transfer posts the same stored sale; fisMetni
        // leaves out the numbers that differ between the two.
        ASSERT_EQ(MuhFisSil(muhasebeci(), db, yazilan), FisSilmeSonucu::Silindi);
        // The return flag comes from the sale type, so the type A case posts as a return.
        const auto r = post(QLatin1Char('S'), s.satisNo(), invoicing::SatisIadeTipi(QLatin1String(c.tip)));
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi);
        // The transfer's voucher must match the save's column for column, numbers aside.
        EXPECT_EQ(fisMetni(r.fisNo), kaydedilen);
    }
    SetMuhasebeEntegre({}, {});
}

// A sale's stored figures add up as a tax inspector adds them: the subtotal
// is the sum of the lines as shown, the VAT 20 % of it, the net their sum;
// and the voucher made of them balances, whatever the lines' fractions of a
// kuruş come to together.
TEST_F(MuhSatisTest, ASaleStoresAndPostsFiguresThatAddUpAsTheLinesShow)
{
    // Switch O and the accounting right, so each save posts at once.
    satisVeMuhasebeKur();
    // The posting hook is the program's: later tests of this program post nothing.
    const auto birak = qScopeGuard([] { SetMuhasebeEntegre({}, {}); });
    struct Case {
        const char* ad;
        const char* iskDus;
        QList<Satir> satirlar;
        double yuzde;
        double brut, iskonto, kdv, net;
        QStringList fis;
    };
    // 2.175 at 50 % and 1.770 x 3, 5 % off the header: the lines show
    // 1.033,13 and 5.044,50, together 6.077,63; VAT 1.215,53.
    const QList<Satir> sayim{{"P", 1, "P1", 1087.5, 1087.5}, {"P", 1, "P1", 5310, 0}};
    // Seven lines of 33,335, each shown as 33,34: 233,38 in all, where the
    // unrounded lines come to 233,345.
    const QList<Satir> yedi(7, Satir{"P", 1, "P1", 33.335, 0});
    // BRUTTUT 7485 is 2175 + 5310; the discount 1407.37 is 7485 - 6077.63; the net 7293.16 is
    // 6077.63 + 1215.53. With H the discount is posted as a debit and sales at the full 7485.
    const Case cases[] = {
        {"the counter sale of the report", "D", sayim, 5, 7485, 1407.37, 1215.53, 7293.16,
         {"120.01 B 7293.16", "600.01 A 6077.63", "391.01 A 1215.53"}},
        {"the same, the discount posted apart", "H", sayim, 5, 7485, 1407.37, 1215.53, 7293.16,
         {"120.01 B 7293.16", "610.01 B 1407.37", "600.01 A 7485", "391.01 A 1215.53"}},
        {"seven lines a third of a kuruş over", "D", yedi, 0, 233.38, 0, 46.68, 280.06,
         {"120.01 B 280.06", "600.01 A 233.38", "391.01 A 46.68"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS = :D"), {{QStringLiteral("D"), QLatin1String(c.iskDus)}});
        invoicing::Satis s = satisTaslagi("C001", "F", c.satirlar);
        // A header discount of 5 %; the totals are computed again so that it counts.
        s.set(QStringLiteral("YUZDE"), c.yuzde);
        invoicing::UpdateTotals(ctx, db, s);
        messages.clear();
        bool kaydedildi = false;
        // Empty options: no below-cost window callback is set.
        Guard([&] { kaydedildi = invoicing::SatisKaydet(ctx, db, s, {}).kaydedildi; });
        ASSERT_TRUE(kaydedildi) << messages.texts().join(QLatin1Char('|')).toStdString();
        Query q(db, QStringLiteral("SELECT BRUTTUT, INR_YUZD, KDVTUT, NETTUT, FIS_NO FROM SATIS WHERE SATIS_NO = :N"));
        q.bind(QStringLiteral("N"), s.satisNo()).exec();
        ASSERT_TRUE(q.next());
        // The stored figures are checked exactly as the cases give them, after the save's own
        // computation.
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("BRUTTUT")), c.brut);
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("INR_YUZD")), c.iskonto);
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("KDVTUT")), c.kdv);
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("NETTUT")), c.net);
        const double fis = q.num(QStringLiteral("FIS_NO"));
        ASSERT_GT(fis, 0) << messages.texts().join(QLatin1Char('|')).toStdString();
        // Each voucher balances: 7293.16 = 6077.63 + 1215.53, 1407.37 + 7293.16 = 7485 + 1215.53,
        // 280.06 = 233.38 + 46.68.
        EXPECT_EQ(satirlar(fis), c.fis);
    }
}

namespace {

// "Muhasebe" in the sales list opens the program's own voucher list on the
// current document's voucher, for a user whose accounting right is not "H";
// a document not posted opens nothing and says nothing.
TEST_F(MuhSatisTest, SalesListsMuhasebeOpensTheDocumentsVoucher)
{
    satisVeMuhasebeKur();
    const auto birak = qScopeGuard([] { SetMuhasebeEntegre({}, {}); });
    // Registers the accounting entry points that the list's Muhasebe command reaches.
    accounting::RegisterEntryPoints();
    // The missing-codes window goes with the test: a later one posting a
    // document with missing codes would otherwise wait on the real window.
    const auto geri = qScopeGuard([] { accounting::SetEksikMuhKodGosterici({}); });
    ctx.AktifKullanici.diger27 = QStringLiteral("H");
    // Saves a one-line sale of 100 under the given switch and returns its number; switch O posts
    // it, switch H leaves it without a voucher.
    const auto kaydet = [&](const char* anahtar) {
        db.exec(QStringLiteral("UPDATE PARAMUH SET S_MUH_KAY = :A"), {{QStringLiteral("A"), QLatin1String(anahtar)}});
        invoicing::Satis s = satisTaslagi("C001", "F", {{"P", 1, "P1", 100, 0}});
        bool kaydedildi = false;
        Guard([&] { kaydedildi = invoicing::SatisKaydet(ctx, db, s, {}).kaydedildi; });
        EXPECT_TRUE(kaydedildi) << messages.texts().join(QLatin1Char('|')).toStdString();
        return s.satisNo();
    };
    // The voucher of the posted sale is the one the list is expected to open.
    const double postali = kaydet("O");
    const double fis = fisNo(QStringLiteral("SATIS"), QStringLiteral("SATIS_NO = %1").arg(postali));
    ASSERT_GT(fis, 0);
    const double postasiz = kaydet("H");
    // Each list case gives the right to use, whether the posted or the unposted sale is current,
    // and whether a voucher should open.
    for (const ListeMuhasebesi& c : kListeMuhasebeleri) {
        SCOPED_TRACE(c.ad);
        ctx.AktifKullanici.diger10 = QLatin1String(c.hak);
        messages.clear();
        // A fresh sales list for each case, opened with the chosen sale as the current document.
        invoicing::TFormSatisBak bak(ctx, 0);
        const double satisNo = c.postali ? postali : postasiz;
        bak.listeyiAc(satisNo);
        ASSERT_EQ(bak.currentSatisNo(), satisNo);
        // The opened voucher's number, or 0 when the right or the unposted sale opens nothing.
        EXPECT_EQ(MuhasebedenAcilanFis(bak, c), c.acar ? fis : 0);
        // No case may show a message, neither for a missing right nor for a document that was not
        // posted.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace

} // namespace tornaly::accounting::test
