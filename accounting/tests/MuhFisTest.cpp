/*
 * Tests for how a voucher is built, checked and written. Lines are gathered by
 * MuhFisOlusturucu::AyrHesapGir, which merges or splits them by document kind. FisTabBeforePost
 * then checks the voucher and may adjust its date and month. MuhFisYaz writes the header and lines
 * and draws numbers from the NEWFIS counters. The database cases use MuhTest's chart and its
 * working year 2026. The local helper fis builds the balanced or unbalanced two-line voucher that
 * most checks vary. Each write runs inside a committed Transaction, so counter changes are visible
 * to the next query.
 */
#include "MuhFixture.h"
#include "accounting/transfer/TopluMuh.h"

using namespace tornaly;
using namespace tornaly::accounting;
using tornaly::accounting::test::MuhTest;

namespace {

// The prefix is padded with zeros up to eight characters: "MH" and 123 give "MH" + "000123". An
// empty prefix gives eight digits. When prefix and number already exceed eight, as "ABCDE" +
// "1234" (nine), nothing is cut.
TEST(MuhFisNumara, PrefixZerosAndNumberMakeEightCharacters)
{
    struct Case { const char* onek; qint64 no; const char* beklenen; };
    for (const Case& c : {Case{"MH", 123, "MH000123"}, Case{"T", 7, "T0000007"}, Case{"M", 45, "M0000045"},
                          Case{"", 12, "00000012"}, Case{"ABCDE", 1234, "ABCDE1234"}, Case{"ABCD", 1234, "ABCD1234"}})
        EXPECT_EQ(FisNumarasiBicimle(QLatin1String(c.onek), c.no), QLatin1String(c.beklenen)) << c.onek << c.no;
}

TEST(MuhAyrHesapGir, MergeRulesByKind)
{
    // Two amounts to one account and side: merged (one line) or kept apart.
    struct Case { char tip; bool iade; const char* kod; int satir; };
    // satir is how many lines the repeated code ends on: 1 if the two debits merge, 2 if kept
    // apart. The counter line on "999" adds one more. Non-return kinds C, E and B keep them apart,
    // as kind X does on 191 and 391 but not on 770.
    for (const Case& c : {Case{'C', false, "120.01", 2}, Case{'E', false, "101.01", 2}, Case{'B', false, "102.01", 2},
                          Case{'B', true, "102.01", 1}, Case{'X', false, "191.01", 2}, Case{'X', false, "391.01", 2},
                          Case{'X', false, "770.01", 1}, Case{'A', false, "153.01", 1}, Case{'I', false, "600.01", 1},
                          Case{'S', true, "600.01", 1}, Case{'P', false, "100.01", 1}}) {
        MuhFisOlusturucu o(MuhPolitika::BelgeBazinda(), QLatin1Char(c.tip), c.iade, 7);
        o.AyrHesapGir(QLatin1String(c.kod), 10.0, QLatin1Char('B'), QStringLiteral("ilk"));
        o.AyrHesapGir(QStringLiteral("999"), 5.0, QLatin1Char('A'), QStringLiteral("karşı"));
        // The third amount carries a document number; a merged line takes it along with the last
        // description. Merged debit: 10 + 2.5 = 12.5.
        o.AyrHesapGir(QLatin1String(c.kod), 2.5, QLatin1Char('B'), QStringLiteral("son"), QStringLiteral("BLG"));
        ASSERT_EQ(o.fis.satirlar.size(), c.satir + 1) << c.tip << c.kod;
        if (c.satir == 1) {
            const auto& s = o.fis.satirlar.first();
            EXPECT_EQ(s.BORC, MuhTutar::fromDouble(12.5));
            EXPECT_EQ(s.ACIKLAMA, QStringLiteral("son")); // a merged line shows the last description
            EXPECT_EQ(s.BELGE_NO, QStringLiteral("BLG"));
            EXPECT_EQ(s.ENT_REF_TIP, QLatin1Char(c.tip));
        }
        EXPECT_FALSE(o.HalaEksikMuhKodVar);
    }
}

TEST(MuhAyrHesapGir, SidesNeverMergeAndEmptyCodeBlocksEvenAtZero)
{
    // An amount on the other side of the same code stays its own line. A zero amount adds no line,
    // so three calls leave two lines.
    MuhFisOlusturucu o(MuhPolitika::BelgeBazinda(), QLatin1Char('I'), false, 1);
    o.AyrHesapGir(QStringLiteral("600.01"), 10.0, QLatin1Char('A'), QStringLiteral("a"));
    o.AyrHesapGir(QStringLiteral("600.01"), 4.0, QLatin1Char('B'), QStringLiteral("b"));
    o.AyrHesapGir(QStringLiteral("600.01"), 0.0, QLatin1Char('A'), QStringLiteral("c"));
    EXPECT_EQ(o.fis.satirlar.size(), 2);
    EXPECT_FALSE(o.HalaEksikMuhKodVar);
    // An empty code raises HalaEksikMuhKodVar even with a zero amount, yet adds no line.
    o.AyrHesapGir(QString(), 0.0, QLatin1Char('B'), QStringLiteral("d"));
    EXPECT_TRUE(o.HalaEksikMuhKodVar);
    EXPECT_EQ(o.fis.satirlar.size(), 2);
}

TEST(MuhTutarTest, SumsOfRateProductsStayExact)
{
    // Sixty lines of 0.10 at 18 % sum to exactly 1.08 of VAT; doubles drift.
    MuhTutar t;
    for (int i = 0; i < 60; ++i)
        t += MuhTutar::fromDouble(0.10 * 18 * 0.01);
    EXPECT_EQ(t, MuhTutar::fromDouble(1.08));
}

// Debit on kod and credit on 600.01, dated inside the fixture's working year. ENT_TIP and
// ENT_REF_NO make it a document-linked voucher.
MuhFisi fis(double borc, double alacak, const char* kod = "120.01", QDate tarih = QDate(2026, 3, 10))
{
    MuhFisi f;
    f.TARIH = tarih;
    f.TUR = QLatin1Char('M');
    f.ENT_TIP = QLatin1Char('C');
    f.ENT_REF_NO = 9;
    MuhFisSatiri b;
    b.HSPKODU = QLatin1String(kod);
    b.BORC = MuhTutar::fromDouble(borc);
    MuhFisSatiri a;
    a.HSPKODU = QStringLiteral("600.01");
    a.ALACAK = MuhTutar::fromDouble(alacak);
    f.satirlar << b << a;
    return f;
}

TEST_F(MuhTest, SaveCheckToleranceCodesDatesAndLock)
{
    const auto p = MuhPolitika::BelgeBazinda();
    // A difference of 0.0005 is accepted and 0.002 is refused. The refusal's second message prints
    // both totals as 100.
    MuhFisi f = fis(100.0005, 100);
    EXPECT_EQ(FisTabBeforePost(ctx, db, f, p), FisKontrolSonucu::Kabul);
    f = fis(100.002, 100);
    EXPECT_EQ(FisTabBeforePost(ctx, db, f, p), FisKontrolSonucu::Dengesiz);
    FisKontrolMesaji(FisKontrolSonucu::Dengesiz, f);
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Fiş Borç-Alacak Tutarı Birbirine Eşit Değil.Dengesiz Fiş Kaydı Yapılamaz"),
                           QStringLiteral("Borç : 100  Alacak : 100")}));

    // A wrong code wins over the balance, and the code compares exactly.
    for (const char* kod : {"999.99", "", "120.01 ", "120.1"}) {
        f = fis(100, 50, kod);
        EXPECT_EQ(FisTabBeforePost(ctx, db, f, p), FisKontrolSonucu::HataliKod) << kod;
    }

    // A date from another year is moved into the working year, 2025-07-03 becoming 2026-07-03, and
    // AY is set from its month.
    f = fis(10, 10, "120.01", QDate(2025, 7, 3));
    EXPECT_EQ(FisTabBeforePost(ctx, db, f, p), FisKontrolSonucu::Kabul);
    EXPECT_EQ(f.TARIH, QDate(2026, 7, 3));
    EXPECT_EQ(f.AY, 7);

    // 29 February cannot move into 2026, so the voucher is refused rather than shifted.
    f = fis(10, 10, "120.01", QDate(2024, 2, 29));
    EXPECT_EQ(FisTabBeforePost(ctx, db, f, p), FisKontrolSonucu::GecersizTarih);

    // A voucher dated on the lock date itself is locked; the next day passes.
    db.exec(QStringLiteral("UPDATE PARAMUH SET KILIT_TRH=:T"), {{QStringLiteral("T"), QDateTime(QDate(2026, 3, 10), QTime())}});
    f = fis(10, 10, "120.01", QDate(2026, 3, 10));
    EXPECT_EQ(FisTabBeforePost(ctx, db, f, p), FisKontrolSonucu::KilitliDonem);
    f = fis(10, 10, "120.01", QDate(2026, 3, 11));
    EXPECT_EQ(FisTabBeforePost(ctx, db, f, p), FisKontrolSonucu::Kabul);
}

TEST_F(MuhTest, SeriesFollowTheNumberingMode)
{
    // Counters for the tests below. TIP 'A' gives each voucher type its own series: mahsup "M"
    // from 45, tahsil "T" from 7. ORTAK is the common series used once TIP is 'O'. YENINO is the
    // next voucher number and YEVMIYE_NO the next journal number.
    db.exec(QStringLiteral("UPDATE NEWFIS SET TIP='A', MAHSUP_SB='M', MAHSUPNO1=45, TAHSIL_SB='T', TAHSILNO1=7, "
                           "ORTAK_SB='OR', ORTAK_NO=3, YENINO=10, YEVMIYE_NO=200"));
    auto yaz = [&](QChar tur) {
        MuhFisi f = fis(10, 10);
        f.TUR = tur;
        f.AY = 3;
        Transaction tx(db);
        // Passing 0 as the existing number makes this a new voucher that takes YENINO.
        MuhFisYaz(ctx, db, f, 0);
        tx.commit();
        return f;
    };
    MuhFisi m = yaz(QLatin1Char('M'));
    EXPECT_EQ(m.FISNUMARA, QStringLiteral("M0000045"));
    EXPECT_EQ(m.FISNO, 10);
    EXPECT_EQ(m.YEVMIYE_NO, 200);
    // Only the series of the written type advances, 45 to 46; the other counters stay.
    EXPECT_EQ(deger(QStringLiteral("SELECT MAHSUPNO1 FROM NEWFIS")), 46);
    EXPECT_EQ(deger(QStringLiteral("SELECT TAHSILNO1 FROM NEWFIS")), 7);
    EXPECT_EQ(deger(QStringLiteral("SELECT ORTAK_NO FROM NEWFIS")), 3);

    MuhFisi x = yaz(QLatin1Char('Z')); // no series for this type, but a journal number
    EXPECT_TRUE(x.FISNUMARA.isEmpty());
    EXPECT_EQ(x.YEVMIYE_NO, 201);

    // In common mode C and M both draw from ORTAK, 3 then 4, and the mahsup counter stays at 46.
    db.exec(QStringLiteral("UPDATE NEWFIS SET TIP='O'"));
    EXPECT_EQ(yaz(QLatin1Char('C')).FISNUMARA, QStringLiteral("OR000003"));
    EXPECT_EQ(yaz(QLatin1Char('M')).FISNUMARA, QStringLiteral("OR000004"));
    EXPECT_EQ(deger(QStringLiteral("SELECT MAHSUPNO1 FROM NEWFIS")), 46);

    // Lines copy the header and the chart levels; line ids are unique.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(DISTINCT FA_ID) FROM FISAYR")), 8);
    Query q(db, QStringLiteral("SELECT * FROM FISAYR WHERE FISNO=10 ORDER BY SIRANO"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("HSPKODU")), QStringLiteral("120.01"));
    // The fixture's hesap stores 120.01 with KEBIR 120 and HGRUBU 12, and the line copies them.
    EXPECT_EQ(q.integer(QStringLiteral("KEBIR")), 120);
    EXPECT_EQ(q.integer(QStringLiteral("HGRUBU")), 12);
    EXPECT_EQ(q.str(QStringLiteral("MUAVIN")), QStringLiteral("01"));
    EXPECT_EQ(q.str(QStringLiteral("FISNUMARA")), QStringLiteral("M0000045"));
    EXPECT_EQ(q.num(QStringLiteral("YEVMIYE_NO")), 200);
    EXPECT_EQ(q.str(QStringLiteral("DOVIZ_KOD")), QStringLiteral("TL"));
    EXPECT_EQ(q.integer(QStringLiteral("AY")), 3);
}

// A voucher written again takes the journal and printed numbers it lacks from
// the counters, on its header and its lines; numbers it has are kept.
TEST_F(MuhTest, ARepostFillsEmptyNumbersAndKeepsGivenOnes)
{
    // TIP 'N' gives no printed series, so the first write gets only voucher number 10 and journal
    // number 150.
    db.exec(QStringLiteral("UPDATE NEWFIS SET TIP='N', YENINO=10, YEVMIYE_NO=150"));
    auto yaz = [&](double mevcut) {
        MuhFisi f = fis(10, 10);
        f.TUR = QLatin1Char('M');
        f.AY = 3;
        Transaction tx(db);
        MuhFisYaz(ctx, db, f, mevcut);
        tx.commit();
        return f;
    };
    // Written while the counters gave no printed series.
    const MuhFisi ilk = yaz(0);
    ASSERT_TRUE(ilk.FISNUMARA.isEmpty());
    ASSERT_EQ(ilk.YEVMIYE_NO, 150);
    // The counters change before the rewrite, so what it fills comes from these new values.
    db.exec(QStringLiteral("UPDATE NEWFIS SET TIP='A', MAHSUP_SB='M', MAHSUPNO1=45, YEVMIYE_NO=200"));
    const auto numaralar = [&] {
        Query q(db, QStringLiteral("SELECT H.YEVMIYE_NO, H.FISNUMARA, L.YEVMIYE_NO AS LY, L.FISNUMARA AS LF "
                                   "FROM FIS H JOIN FISAYR L ON L.FISNO=H.FISNO WHERE H.FISNO=:F"));
        q.bind(QStringLiteral("F"), ilk.FISNO).exec();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.num(QStringLiteral("YEVMIYE_NO")))
                       .arg(q.str(QStringLiteral("FISNUMARA")))
                       .arg(q.num(QStringLiteral("LY")))
                       .arg(q.str(QStringLiteral("LF")));
        return out;
    };
    // The rewrite keeps journal number 150 and takes the missing printed number M0000045,
    // advancing MAHSUPNO1 to 46. Both joined rows, one per line, show the same numbers as the
    // header.
    yaz(ilk.FISNO);
    EXPECT_EQ(numaralar(), QStringList(2, QStringLiteral("150 M0000045 150 M0000045")));
    EXPECT_EQ(deger(QStringLiteral("SELECT MAHSUPNO1 FROM NEWFIS")), 46);
    EXPECT_EQ(deger(QStringLiteral("SELECT YEVMIYE_NO FROM NEWFIS")), 200);
    // Given numbers are kept and take nothing from the counters.
    yaz(ilk.FISNO);
    EXPECT_EQ(numaralar(), QStringList(2, QStringLiteral("150 M0000045 150 M0000045")));
    EXPECT_EQ(deger(QStringLiteral("SELECT MAHSUPNO1 FROM NEWFIS")), 46);
    // A journal number lost from a stored voucher is given again.
    db.exec(QStringLiteral("UPDATE FIS SET YEVMIYE_NO=NULL WHERE FISNO=:F"), {{QStringLiteral("F"), ilk.FISNO}});
    yaz(ilk.FISNO);
    EXPECT_EQ(numaralar(), QStringList(2, QStringLiteral("200 M0000045 200 M0000045")));
    EXPECT_EQ(deger(QStringLiteral("SELECT YEVMIYE_NO FROM NEWFIS")), 201);
    EXPECT_EQ(deger(QStringLiteral("SELECT YENINO FROM NEWFIS")), 11);
}

// Vouchers copy the chart levels only from rows with a main account: a line
// on a class or group row keeps them empty, per document as in the bulk run.
TEST_F(MuhTest, LinesCopyTheLevelsOfTheChartRowTheirCodeNames)
{
    // A class row: HSINIF 1, with zero group and main account and no MUAVIN.
    db.exec(QStringLiteral("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR) VALUES ('1', 'DÖNEN', 1, 0, 0)"));
    struct Case {
        const char* ad;
        MuhPolitika politika;
        QVariant hsinif;
    } cases[] = {{"per document", MuhPolitika::BelgeBazinda(), QVariant()},
                 {"bulk", TopluPolitika(TopluMuhSecenekleri{}, QLatin1Char('S')), QVariant()}};
    for (const Case& c : cases) {
        MuhFisOlusturucu o(c.politika, QLatin1Char('C'), false, 9);
        o.fis.TARIH = QDate(2026, 3, 10);
        o.AyrHesapGir(QStringLiteral("1"), 10.0, QLatin1Char('B'), QStringLiteral("borç"));
        o.AyrHesapGir(QStringLiteral("600.01"), 10.0, QLatin1Char('A'), QStringLiteral("alacak"));
        // The check runs first, as a saving window would; 10 against 10 on codes in the chart is
        // accepted.
        ASSERT_EQ(FisTabBeforePost(ctx, db, o.fis, c.politika), FisKontrolSonucu::Kabul) << c.ad;
        Transaction tx(db);
        const double no = MuhFisYaz(ctx, db, o.fis, 0);
        tx.commit();
        Query q(db, QStringLiteral("SELECT HSINIF, HGRUBU, KEBIR FROM FISAYR WHERE FISNO=:F AND HSPKODU='1'"));
        q.bind(QStringLiteral("F"), no).exec();
        ASSERT_TRUE(q.next()) << c.ad;
        EXPECT_EQ(q.value(QStringLiteral("HSINIF")).isNull(), c.hsinif.isNull()) << c.ad;
        if (!c.hsinif.isNull()) {
            EXPECT_EQ(q.integer(QStringLiteral("HSINIF")), 1) << c.ad;
            EXPECT_EQ(q.integer(QStringLiteral("HGRUBU")), 0) << c.ad;
            EXPECT_EQ(q.integer(QStringLiteral("KEBIR")), 0) << c.ad;
        }
    }
}

} // namespace
