/*
 * Tests posting purchase documents to accounting. The fixture builds a small chart and links the
 * supplier, customer, parts, the labour item "NAKLIYE" and the VAT set "K20" to its accounts, then
 * sets the posting parameters. Each test saves documents with kaydet, posts them with post() or
 * through the save itself, and reads the voucher back: fis() sums it by account, and the text
 * helpers return its lines and header. The cases cover the discount rule ISK_DUS, customer
 * returns, withheld VAT, kuruş rounding across lines, voucher texts, missing codes, posting on
 * save, and the list's "Muhasebe" button.
 */
#include "AlisFixture.h"
#include "../../../accounting/tests/FisMetni.h"
#include "../../../accounting/tests/ListeMuhasebesi.h"

#include "accounting/AccountingEntry.h"
#include "accounting/AccountingSchema.h"
#include "accounting/transfer/MuhEntegre.h"
#include "guard/FormGuard.h"
#include "invoicing/purchases/forms/AlisBak.h"


using namespace tornaly;
using namespace tornaly::invoicing;

namespace tornaly::test {
namespace {

// A chart with the supplier's, goods', discount and VAT accounts; the parts
// post to 153.01 (returns 610.01) and their VAT through the set "K20".
class MuhAlisTest : public AlisTest {
protected:
    // Registers the accounting schema for this fixture, whose chart, VAT-set and voucher tables
    // SetUp and the tests fill and read.
    void registerSchema() override { accounting::RegisterSchema(); }
    void SetUp() override
    {
        AlisTest::SetUp();
        for (const char* k : {"153.01", "191.01", "191.02", "320.01", "120.01", "610.01", "391.09", "649.01", "360.01",
                              "770.01"})
            hesap(QLatin1String(k));
        // The supplier T001 posts to 320.01 and the customer M001, who appears in the return
        // cases, to 120.01.
        db.exec(QStringLiteral("UPDATE CARI SET MUH_KOD = '320.01' WHERE CARI_KOD = 'T001'"));
        db.exec(QStringLiteral("UPDATE CARI SET MUH_KOD = '120.01' WHERE CARI_KOD = 'M001'"));
        // There is no WHERE, so every part gets these codes; the missing-code test clears MUH_A
        // the same way.
        db.exec(QStringLiteral("UPDATE STOK SET MUH_A = '153.01', MUH_IADE_S = '610.01', MUH_ISK_A = '649.01', "
                               "MUH_KDV_A = 'K20'"));
        db.exec(QStringLiteral("INSERT INTO MUHKDV (MUHKDV_KOD, MUHKDV_TANIM) VALUES ('K20', 'KDV')"));
        // Rates 0, 18 and 20 all post to 191.01, and returns to 391.09. The missing-code test
        // deletes the row for 18 to make a rate lack its account.
        for (int kdv : {0, 18, 20})
            db.exec(QStringLiteral("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_A, MUH_KDV_S_IADE) "
                                   "VALUES ('K20', :K, '191.01', '391.09')"),
                    {{QStringLiteral("K"), kdv}});
        // The labour line of parcaVeNakliye finds its accounts here: 770.01 for the purchase and
        // 610.01 for a return, the same as the parts until a test changes it.
        db.exec(QStringLiteral("INSERT INTO FRT (FRT_KODU, MODEL_KODU, FRT_ADI, MUH_A, MUH_IADE_S, MUH_ISK_A, MUH_KDV_A) "
                               "VALUES ('NAKLIYE', 'ZZ', 'Nakliye', '770.01', '610.01', '649.01', 'K20')"));
        // These are the defaults the tests change per case. Switch "O" posts on save, "S" asks and
        // "H" does not post. ISK_DUS "D" deducts discounts from the goods account, and "H" posts
        // them apart on 649.01.
        db.exec(QStringLiteral("INSERT INTO PARAMUH (A_MUH_KAY, ISK_DUS) VALUES ('O', 'D')"));
        // Withheld VAT posts to 360.01.
        db.exec(QStringLiteral("INSERT INTO PARAFAT (MUH_KAY, MUH_KDVTEV_A) VALUES ('E', '360.01')"));
        ctx.CalismaYili = QStringLiteral("2026");
    }
    // For "153.01" the row has KEBIR 153, HSINIF 1, HGRUBU 15 and MUAVIN "01". A code without a
    // dot gets a null MUAVIN.
    void hesap(const QString& kod)
    {
        const QStringList p = kod.split(QLatin1Char('.'));
        const int kebir = p.at(0).toInt();
        db.exec(QStringLiteral("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN) "
                               "VALUES (:K, :A, :S, :G, :KB, :M)"),
                {{QStringLiteral("K"), kod}, {QStringLiteral("A"), kod}, {QStringLiteral("S"), kebir / 100},
                 {QStringLiteral("G"), kebir / 10}, {QStringLiteral("KB"), kebir},
                 {QStringLiteral("M"), p.size() > 1 ? QVariant(p.at(1)) : QVariant(QMetaType(QMetaType::QString))}});
    }
    // (account, debit, credit) of the document's voucher, by account.
    QMap<QString, std::pair<double, double>> fis(double alisNo)
    {
        // Several voucher lines on one account are added together. Each amount is rounded to cents
        // first, so the maps compare exactly with the expected doubles. The join on ALIS.FIS_NO
        // limits the rows to this purchase's voucher.
        QMap<QString, std::pair<double, double>> m;
        Query q(db, QStringLiteral("SELECT R.HSPKODU, R.BORC, R.ALACAK FROM FISAYR R JOIN ALIS A ON A.FIS_NO = R.FISNO "
                                   "WHERE A.ALIS_NO = :N"));
        q.bind(QStringLiteral("N"), alisNo).exec();
        while (q.next()) {
            auto& t = m[q.str(QStringLiteral("HSPKODU"))];
            t.first += std::round(q.num(QStringLiteral("BORC")) * 100) / 100;
            t.second += std::round(q.num(QStringLiteral("ALACAK")) * 100) / 100;
        }
        return m;
    }
    // A purchase of part 1 (100 at 10 % off, 18 % VAT) with 50 of transport labour at 18 %.
    AlisBelge parcaVeNakliye(const QString& tip, const QString& no = {})
    {
        // Part 1 gives 100 less 10 % = 90, and the labour line adds 50. Together 140, with 18 %
        // VAT of 25.2, for 165.2 in all.
        AlisBelge b = belge(tip, {{1, 1, 100, 10, 18}}, no);
        AlisSatir isc;
        isc.SIRANO = 2;
        isc.SAT_TIP = QStringLiteral("I");
        isc.STOK_KODU = QStringLiteral("NAKLIYE");
        isc.STOK_ADI = QStringLiteral("Nakliye");
        isc.MIKTAR = 1;
        isc.FIYAT_TL = 50;
        isc.KDV = 18;
        b.satirlar << isc;
        return b;
    }
    accounting::MuhasebeKaydiSonucu post(double no, bool iade = false)
    {
        // The type 'A' marks a purchase; iade is passed for customer returns.
        return accounting::MuhasebeKayit(ctx, db, MuhasebeEntegreIstegi{QLatin1Char('A'), iade, {}, no});
    }
};

using Fis = QMap<QString, std::pair<double, double>>;

// With discounts deducted the goods post 90. With discounts apart they post 100, and the 10 is
// credited to 649.01. A return of type "A" debits 610.01 with part and labour together (140) and
// credits the customer. Withholding "5" puts 25.2 / 10 = 2.52 on 360.01, so the supplier gets
// 162.68.
TEST_F(MuhAlisTest, PurchaseInvoicesPostTheSupplierGoodsDiscountAndVat)
{
    struct Case {
        const char* ad;
        QString tip;
        QString iskDus;
        QString kdvtev;
        Fis beklenen;
    };
    // 100 at 10 % off with 18 % VAT, and 50 of labour at 18 %.
    const QList<Case> cases{
        {"discounts deducted", QStringLiteral("F"), QStringLiteral("D"), QStringLiteral("0"),
         {{"320.01", {0, 165.2}}, {"153.01", {90, 0}}, {"770.01", {50, 0}}, {"191.01", {25.2, 0}}}},
        {"discounts apart", QStringLiteral("F"), QStringLiteral("H"), QStringLiteral("0"),
         {{"320.01", {0, 165.2}}, {"649.01", {0, 10}}, {"153.01", {100, 0}}, {"770.01", {50, 0}}, {"191.01", {25.2, 0}}}},
        {"a customer's return posts the return accounts", QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("0"),
         {{"120.01", {0, 165.2}}, {"610.01", {140, 0}}, {"391.09", {25.2, 0}}}},
        {"withheld VAT on its own account", QStringLiteral("F"), QStringLiteral("D"), QStringLiteral("5"),
         {{"320.01", {0, 162.68}}, {"360.01", {0, 2.52}}, {"153.01", {90, 0}}, {"770.01", {50, 0}}, {"191.01", {25.2, 0}}}},
    };
    for (const Case& c : cases) {
        // The discount rule is read at posting, so it is set before each case's document is saved
        // and posted.
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS = :D"), {{QStringLiteral("D"), c.iskDus}});
        AlisBelge b = parcaVeNakliye(c.tip);
        b.set(QStringLiteral("KDVTEV"), c.kdvtev);
        kaydet(b);
        // The return flag is set only for type "A", which switches to the return accounts.
        const auto sonuc = post(b.alisNo(), c.tip == QLatin1String("A"));
        EXPECT_EQ(sonuc.sonuc, accounting::MuhasebeSonucu::Yazildi) << c.ad << " " << messages.lastText().toStdString();
        EXPECT_EQ(fis(b.alisNo()), c.beklenen) << c.ad;
    }
}

// A purchase's stored figures add up as its lines show them, and its voucher
// balances with them however the lines' fractions of a kuruş come together:
// 2.175 at 50 % and 1.770 x 3 with 5 % off show 1.033,13 and 5.044,50; seven
// lines of 33,335 show 33,34 each.
TEST_F(MuhAlisTest, APurchaseStoresAndPostsFiguresThatAddUpAsTheLinesShow)
{
    struct Case {
        const char* ad;
        QString iskDus;
        QList<Satir> satirlar;
        double yuzde, masraf; // the expenses spread on the lines ("Dağıt")
        double brut, iskonto, kdv, net;
        Fis beklenen;
    };
    const QList<Satir> rapor{{1, 1, 2175, 50, 20}, {1, 3, 1770, 0, 20}};
    const QList<Satir> yedi(7, Satir{1, 1, 33.335, 0, 20});
    // Seven lines of 33.335 show 33.34 each, 233.38 in all, rather than the 233.345 their plain
    // sum makes. The VAT 46.676 becomes 46.68. In the expense case the goods account takes the
    // subtotal 309.99, not 300 + 10.
    const QList<Case> cases{
        {"the counter sale's figures", QStringLiteral("D"), rapor, 5, 0, 7485, 1407.37, 1215.53, 7293.16,
         {{"320.01", {0, 7293.16}}, {"153.01", {6077.63, 0}}, {"191.01", {1215.53, 0}}}},
        {"the same, discounts apart", QStringLiteral("H"), rapor, 5, 0, 7485, 1407.37, 1215.53, 7293.16,
         {{"320.01", {0, 7293.16}}, {"649.01", {0, 1407.37}}, {"153.01", {7485, 0}}, {"191.01", {1215.53, 0}}}},
        {"seven lines a third of a kuruş over", QStringLiteral("D"), yedi, 0, 0, 233.38, 0, 46.68, 280.06,
         {{"320.01", {0, 280.06}}, {"153.01", {233.38, 0}}, {"191.01", {46.68, 0}}}},
        // 10 of expenses on three lines of 100, each then 103,33.
        {"an expense spread on three lines", QStringLiteral("D"), QList<Satir>(3, Satir{1, 1, 100, 0, 20}), 0, 10,
         300, 0.01, 62, 371.99, {{"320.01", {0, 371.99}}, {"153.01", {309.99, 0}}, {"191.01", {62, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS = :D"), {{QStringLiteral("D"), c.iskDus}});
        AlisBelge b = belge(QStringLiteral("F"), c.satirlar);
        b.set(QStringLiteral("YUZDE"), c.yuzde);
        // The totals are recomputed with the expense before AlisDagit spreads it, the same order
        // as the unit test's spread. Both happen before the save, so the stored lines carry their
        // shares.
        if (c.masraf != 0) {
            b.set(QStringLiteral("MASRAFTUT_TL"), c.masraf);
            AlisToplamGuncelle(ctx, db, b);
            AlisDagit(ctx, db, b);
        }
        kaydet(b);
        const QVariantMap n{{QStringLiteral("N"), b.alisNo()}};
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT BRUTTUT FROM ALIS WHERE ALIS_NO = :N"), n), c.brut);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT INR_YUZD FROM ALIS WHERE ALIS_NO = :N"), n), c.iskonto);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT KDVTUT FROM ALIS WHERE ALIS_NO = :N"), n), c.kdv);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT NETTUT FROM ALIS WHERE ALIS_NO = :N"), n), c.net);
        const auto sonuc = post(b.alisNo());
        EXPECT_EQ(sonuc.sonuc, accounting::MuhasebeSonucu::Yazildi) << messages.lastText().toStdString();
        EXPECT_EQ(fis(b.alisNo()), c.beklenen);
    }
}

// One line of 2 at 50 under invoice number "TF-7". The queries below have no WHERE on the
// document, since this is the only purchase posted in this test.
TEST_F(MuhAlisTest, TextsOfTheVoucher)
{
    AlisBelge b = belge(QStringLiteral("F"), {{1, 2, 50}}, QStringLiteral("TF-7"));
    kaydet(b);
    ASSERT_EQ(post(b.alisNo()).sonuc, accounting::MuhasebeSonucu::Yazildi);
    // The purchase number in the form used in voucher texts: it opens the stock line's text.
    const QString no = accounting::SayiMetni(b.alisNo());
    Query q(db, QStringLiteral("SELECT F.ACIKLAMA, F.BELGE_TUR, F.BELGENO, F.ENT_TIP FROM FIS F JOIN ALIS A ON A.FIS_NO = F.FISNO"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("ACIKLAMA")), QStringLiteral("TF-7 No.lu Alş.Fat T001-Tedarikçi A Hesaptan"));
    EXPECT_EQ(q.str(QStringLiteral("BELGE_TUR")), QStringLiteral("FT"));
    EXPECT_EQ(q.str(QStringLiteral("BELGENO")), QStringLiteral("TF-7"));
    EXPECT_EQ(q.str(QStringLiteral("ENT_TIP")), QStringLiteral("A"));
    q.finish();
    Query s(db, QStringLiteral("SELECT R.ACIKLAMA FROM FISAYR R JOIN ALIS A ON A.FIS_NO = R.FISNO ORDER BY R.SIRANO"));
    s.exec();
    QStringList metinler;
    while (s.next())
        metinler << s.str(QStringLiteral("ACIKLAMA"));
    EXPECT_TRUE(metinler.contains(QStringLiteral("TF-7 No.lu Alş.Fat T001-Tedarikçi A Hesaptan Alış")))
        << metinler.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(metinler.contains(no + QStringLiteral(" R.Nolu TF-7 No.lu Al.Fat, T001-Tedarikçi A, Stok Hrk.")))
        << metinler.join(QLatin1Char('|')).toStdString();
}

// Every line of a purchase's voucher: account, side, amount, its text by the
// discount rule and the return flag, the invoice number, the currency and
// the invoice's cost centre.
TEST_F(MuhAlisTest, EveryLineCarriesItsTextCurrencyAndCostCentre)
{
    // A separate return account for labour lets the return cases tell labour (611.01) from parts
    // (610.01).
    hesap(QStringLiteral("611.01"));
    db.exec(QStringLiteral("UPDATE FRT SET MUH_IADE_S='611.01'"));
    struct Case {
        const char* ad;
        QString tip, iskDus;
        // Each entry reads "account side amount | text"; side A is the credit and B the debit, as
        // the supplier's 165.20 on A shows.
        QStringList beklenen; // %H the header text, %D the invoice text
    };
    const QList<Case> cases{
        {"discounts deducted", QStringLiteral("F"), QStringLiteral("D"),
         {"320.01 A 165.20 | %H Alış", "153.01 B 90.00 | %D, Stok Hrk.", "191.01 B 25.20 | %D, KDV",
          "770.01 B 50.00 | %D, İşçilik."}},
        {"discounts apart", QStringLiteral("F"), QStringLiteral("H"),
         {"320.01 A 165.20 | %H Alış", "649.01 A 10.00 | %Dın Stok Hrk.İsk.su", "153.01 B 100.00 | %Dın Stok Hrk.",
          "191.01 B 25.20 | %D, KDV", "770.01 B 50.00 | %Dın Stok Hrk."}},
        {"a customer's return, discounts deducted", QStringLiteral("A"), QStringLiteral("D"),
         {"120.01 A 165.20 | %H Alış", "610.01 B 90.00 | %D, Stok Hrk.-S.İade-", "391.09 B 25.20 | %D, KDV -S.İade-",
          "611.01 B 50.00 | %D, İşçilik.-S.İade-"}},
        {"a customer's return, discounts apart", QStringLiteral("A"), QStringLiteral("H"),
         {"120.01 A 165.20 | %H Alış", "649.01 A 10.00 | %Dın Stok Hrk.İsk.su",
          "610.01 B 100.00 | %Dın Stok Hrk.-S.İade-", "391.09 B 25.20 | %D, KDV -S.İade-",
          "611.01 B 50.00 | %Dın Stok Hrk.-S.İade-"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS = :D"), {{QStringLiteral("D"), c.iskDus}});
        // Each case gets its own invoice number, TF-1 to TF-4, so its texts cannot match an
        // earlier voucher's.
        const QString fatNo = QStringLiteral("TF-%1").arg(++n);
        AlisBelge b = parcaVeNakliye(c.tip, fatNo);
        // Cost centre 4 must reach the header and every line, as the "| 4" parts of the expected
        // texts require.
        b.set(QStringLiteral("ENT_KOD"), 4);
        kaydet(b);
        const auto r = post(b.alisNo(), c.tip == QLatin1String("A"));
        ASSERT_EQ(r.sonuc, accounting::MuhasebeSonucu::Yazildi) << c.ad << " " << messages.lastText().toStdString();
        Query q(db, QStringLiteral("SELECT A.CARIKOD, C.FIRMA_ADI FROM ALIS A JOIN CARI C ON C.CARI_KOD=A.CARIKOD "
                                   "WHERE A.ALIS_NO=:N"));
        q.bind(QStringLiteral("N"), b.alisNo()).exec();
        ASSERT_TRUE(q.next());
        // The texts use the code and name as stored, read back from CARI rather than written out
        // by hand.
        const QString cari = q.str(QStringLiteral("CARIKOD")) + QLatin1Char('-') + q.str(QStringLiteral("FIRMA_ADI"));
        q.finish();
        const QString H = fatNo + QStringLiteral(" No.lu Alş.Fat ") + cari + QStringLiteral(" Hesaptan");
        const QString D = accounting::SayiMetni(b.alisNo()) + QStringLiteral(" R.Nolu ") + fatNo +
                          QStringLiteral(" No.lu Al.Fat, ") + cari;
        QStringList beklenen;
        for (const QString& x : c.beklenen)
            beklenen << QString(x).replace(QStringLiteral("%H"), H).replace(QStringLiteral("%D"), D) +
                            QStringLiteral(" | ") + fatNo + QStringLiteral(" | TL | 4 | A");
        EXPECT_EQ(accounting::test::FisSatirMetinleri(db, r.fisNo), beklenen) << c.ad;
        // The header expected is "M A", the header text, "FT", the invoice number and cost centre
        // 4.
        EXPECT_EQ(accounting::test::FisBasligi(db, r.fisNo), QStringLiteral("M A | ") + H + QStringLiteral(" | FT | ") +
                                                                 fatNo + QStringLiteral(" | 4"))
            << c.ad;
    }
}

TEST_F(MuhAlisTest, MissingCodesPostNothing)
{
    struct Case {
        const char* ad;
        QString sql;
    };
    const QList<Case> cases{
        {"supplier without account", QStringLiteral("UPDATE CARI SET MUH_KOD = '' WHERE CARI_KOD = 'T001'")},
        {"part without goods account", QStringLiteral("UPDATE STOK SET MUH_A = NULL")},
        {"VAT rate without account", QStringLiteral("DELETE FROM MUHKDVAYR WHERE KDV = 18")},
    };
    for (const Case& c : cases) {
        // FIS and FISAYR are emptied so that the counts below see only what this case posts.
        sifirla();
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        db.exec(c.sql);
        AlisBelge b = belge(QStringLiteral("F"), {{1, 1, 100, 0, 18}});
        kaydet(b);
        // A missing code must stop the whole posting: no voucher header is written and the
        // purchase keeps no FIS_NO.
        EXPECT_EQ(post(b.alisNo()).sonuc, accounting::MuhasebeSonucu::EksikKod) << c.ad;
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM FIS")), 0) << c.ad;
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE FIS_NO IS NOT NULL")), 0) << c.ad;
    }
}

// The save hands the invoice over after its commit when the switch says so,
// and only for a user with the accounting right; a waybill is never posted.
TEST_F(MuhAlisTest, SavePostsAfterTheCommitByTheSwitchAndTheRight)
{
    // Sets up the save's hand-over to accounting; SetMuhasebeEntegre({}, {}) at the end clears it
    // again for later tests.
    accounting::MuhasebeBaglantisiniKur();
    struct Case {
        const char* ad;
        QString tip, hak, anahtar;
        bool cevap;
        bool postalandi;
    };
    // diger10 is the accounting right. With "H" nothing is posted even under switch "O", and a
    // waybill of type "İ" is never posted.
    const QList<Case> cases{
        {"switch O posts", QStringLiteral("R"), QStringLiteral("Y"), QStringLiteral("O"), true, true},
        {"switch S asks, yes", QStringLiteral("F"), QStringLiteral("Y"), QStringLiteral("S"), true, true},
        {"switch S asks, no", QStringLiteral("F"), QStringLiteral("Y"), QStringLiteral("S"), false, false},
        {"no right", QStringLiteral("F"), QStringLiteral("H"), QStringLiteral("O"), true, false},
        {"a waybill", QStringLiteral("İ"), QStringLiteral("Y"), QStringLiteral("O"), true, false},
    };
    for (const Case& c : cases) {
        ctx.AktifKullanici.diger10 = c.hak;
        db.exec(QStringLiteral("UPDATE PARAMUH SET A_MUH_KAY = :A"), {{QStringLiteral("A"), c.anahtar}});
        // An answer is queued only when switch "S" makes the save ask.
        if (c.anahtar == QLatin1String("S"))
            messages.answer(c.cevap ? MsgYes : MsgNo);
        AlisBelge b = belge(c.tip, {{1, 1, 100, 0, 18}});
        kaydet(b);
        // Posting is seen only through the stored FIS_NO being above zero.
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE ALIS_NO = :N AND FIS_NO > 0"),
                      {{QStringLiteral("N"), b.alisNo()}}),
                  c.postalandi ? 1 : 0)
            << c.ad;
    }
    SetMuhasebeEntegre({}, {});
}

// "Muhasebe" in the purchase list opens the program's own voucher list on
// the current document's voucher, for a user whose accounting right is not
// "H"; a document not posted opens nothing and says nothing.
TEST_F(MuhAlisTest, PurchaseListsMuhasebeOpensTheDocumentsVoucher)
{
    accounting::RegisterEntryPoints();
    // The program's accounting hooks go with the test: a later one posting a
    // document with missing codes would otherwise wait on the real window.
    const auto geri = qScopeGuard([] {
        SetMuhasebeEntegre({}, {});
        accounting::SetEksikMuhKodGosterici({});
    });
    ctx.DonemBasTarih = QDate(2026, 1, 1);
    ctx.DonemBitTarih = QDate(2026, 12, 31);
    ctx.AktifKullanici.diger27 = QStringLiteral("H");
    // The saves post nothing: the first document is posted by hand.
    db.exec(QStringLiteral("UPDATE PARAMUH SET A_MUH_KAY = 'H'"));
    AlisBelge postali = belge(QStringLiteral("F"), {{1, 1, 100, 0, 18}});
    kaydet(postali);
    // The voucher number expected from the button is read from the purchase after this manual
    // posting.
    ASSERT_EQ(post(postali.alisNo()).sonuc, accounting::MuhasebeSonucu::Yazildi);
    const double fisNo = num(QStringLiteral("SELECT FIS_NO FROM ALIS WHERE ALIS_NO = :N"),
                             {{QStringLiteral("N"), postali.alisNo()}});
    ASSERT_GT(fisNo, 0);
    AlisBelge postasiz = belge(QStringLiteral("F"), {{1, 1, 50, 0, 18}});
    kaydet(postasiz);
    // Each case sets the user's right, picks the posted or the unposted document, and says whether
    // the button should open a voucher. When it does, it must open exactly this voucher number,
    // and otherwise 0.
    for (const auto& c : accounting::test::kListeMuhasebeleri) {
        SCOPED_TRACE(c.ad);
        ctx.AktifKullanici.diger10 = QLatin1String(c.hak);
        // The messages are cleared so that each case's silence is checked on its own.
        messages.clear();
        TFormAlisBak bak(ctx);
        ASSERT_TRUE(bak.seciliSatiraGit(c.postali ? postali.alisNo() : postasiz.alisNo()));
        EXPECT_EQ(accounting::test::MuhasebedenAcilanFis(bak, c), c.acar ? fisNo : 0);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
} // namespace tornaly::test
