/*
 * Tests the current-account voucher save, read and delete, and also the preparation of a voucher
 * for an invoice payment. The fixture seeds three accounts, only 120.01 having a term (30 days),
 * cash box MERKEZ, USD and EUR selling rates of 30 and 32, and the delete right "Y". The tests
 * read the results straight from CARIHRKM, CARIHRK and KASAHRKT; a voucher of n lines gives one
 * CARIHRKM row and n CARIHRK rows. The cases cover the rows each voucher kind writes, currency
 * conversion and due dates, the debit-credit balance, refusals, closing data kept across a resave,
 * rollback, delete rights, and the hand-over to accounting.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/cash/Kasa.h"
#include "accounts/closing/BorcKapama.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "services/MuhasebeEntegre.h"
#include "testsupport/TestSupport.h"

#include <cmath>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

class CariHrkFisTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        // diger09 "Y" is the delete right that DeleteRefusesAUserWithoutTheDeleteRight varies; the
        // other tests need it set.
        ctx.AktifKullanici.diger09 = QStringLiteral("Y");
        // Only 120.01 has a term (30 days), which lets the due-date test tell a derived due date
        // from one that was given.
        for (const auto& [kod, vade] : {std::pair{"120.01", 30}, std::pair{"120.02", 0}, std::pair{"320.01", 0}})
            db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, VADEGUN) VALUES (:K, :A, :V)"),
                    {{QStringLiteral("K"), QLatin1String(kod)},
                     {QStringLiteral("A"), QStringLiteral("Hesap ") + QLatin1String(kod)},
                     {QStringLiteral("V"), vade}});
        KasaKaydet(db, {QStringLiteral("MERKEZ"), QStringLiteral("Merkez Kasa")}, true);
        // Both rates are dated 2026-01-01, before every voucher date used here, and are stored
        // with equal buying and selling values.
        kur(QStringLiteral("USD"), 30);
        kur(QStringLiteral("EUR"), 32);
    }

    void kur(const QString& dvz, double satis)
    {
        db.exec(QStringLiteral("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) "
                               "VALUES (:D, :T, :S, :S)"),
                {{QStringLiteral("D"), dvz}, {QStringLiteral("T"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))},
                 {QStringLiteral("S"), satis}});
    }

    // A zero amount leaves BORC or ALACAK as a null QVariant rather than 0. The save refuses a
    // zero amount, and the foreign-line test expects BORC to be null. SIRANO is left for callers
    // to set.
    CariHrkFisSatiri satir(const char* kod, double borc, double alacak)
    {
        CariHrkFisSatiri s;
        s.CARI_KOD = QLatin1String(kod);
        if (borc > 0)
            s.BORC = borc;
        if (alacak > 0)
            s.ALACAK = alacak;
        s.KASAKOD = QStringLiteral("MERKEZ");
        return s;
    }

    // Every voucher is dated 2026-04-10. That date gives AY=4 and YIL=2026 in the ledger check,
    // and it falls before the lock date used in the refusal cases.
    CariHrkFisi fis(const char* tip)
    {
        CariHrkFisi f;
        f.TIP = QLatin1String(tip);
        f.TARIH = QDate(2026, 4, 10);
        return f;
    }

    // Returns the first column of the first row as an int; it is meant only for COUNT(*) queries,
    // which always give one row.
    int say(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        q.next();
        return q.value(0).toInt();
    }
    // Sums the rows of the head, line and cash tables, so a refused or failed save can be shown to
    // have left every table unchanged.
    int tumSatirlar()
    {
        return say(QStringLiteral("SELECT COUNT(*) FROM CARIHRKM")) + say(QStringLiteral("SELECT COUNT(*) FROM CARIHRK")) +
               say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT"));
    }
};

// Each kind with the rows it writes: ledger lines, cash mirrors, balances.
TEST_F(CariHrkFisTest, EachKindWritesItsLinesMirrorsAndBalances)
{
    // kasaB counts cash-in mirrors and kasaA counts cash-out mirrors. An "N" voucher with a credit
    // gives one cash-in mirror of 500; one with two debits gives two cash-out mirrors and a cash
    // balance of -(200+50) = -250. The other kinds write no mirror. bakiye12001 is debit minus
    // credit, e.g. a 500 credit gives -500.
    struct C {
        const char* tip;
        std::vector<std::tuple<const char*, double, double>> satirlar;
        int kasaB, kasaA;      // cash mirrors in / out
        double kasaBakiye;
        double bakiye12001;    // balance of 120.01 afterwards
    } const cases[] = {
        {"N", {{"120.01", 0, 500}}, 1, 0, 500, -500},               // collection
        {"N", {{"120.01", 200, 0}, {"120.02", 50, 0}}, 0, 2, -250, 200}, // payment
        {"D", {{"120.01", 1000, 0}}, 0, 0, 0, 1000},
        {"V", {{"120.01", 0, 75.5}, {"320.01", 75.5, 0}}, 0, 0, 0, -75.5},
        {"I", {{"120.01", 10, 0}}, 0, 0, 0, 10},
        {"F", {{"120.01", 0, 3}}, 0, 0, 0, -3},
        {"O", {{"120.01", 7, 0}}, 0, 0, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        // Lines and mirrors are cleared so each case's balances start at zero. Heads in CARIHRKM
        // are kept, since no check here counts them.
        db.exec(QStringLiteral("DELETE FROM CARIHRK"));
        db.exec(QStringLiteral("DELETE FROM KASAHRKT"));
        CariHrkFisi f = fis(c.tip);
        int sira = 0;
        for (const auto& [kod, b, a] : c.satirlar) {
            f.satirlar << satir(kod, b, a);
            f.satirlar.back().SIRANO = ++sira;
        }
        const double no = CariHrkFisKaydet(ctx, db, f);
        EXPECT_GT(no, 0);
        // One ledger row per voucher line, carrying the voucher kind and the month and year taken
        // from 2026-04-10.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRK WHERE CARI_NO=%1 AND CRHRK_TUR='%2' AND AY=4 AND "
                                     "YIL=2026")
                          .arg(no)
                          .arg(QLatin1String(c.tip))),
                  int(c.satirlar.size()));
        // A cash-in mirror is the row with REF_TIP 'C', HRK_TURU 'w' and TIP 'B' on MERKEZ under
        // the voucher's number.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='C' AND HRK_TURU='w' AND TIP='B' "
                                     "AND KASAKOD='MERKEZ' AND HRKNO=%1")
                          .arg(no)),
                  c.kasaB);
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='C' AND TIP='A' AND HRKNO=%1").arg(no)),
                  c.kasaA);
        EXPECT_NEAR(KasaBakiye(db, QStringLiteral("MERKEZ")), c.kasaBakiye, 1e-9);
        EXPECT_NEAR(CariBakiyeOku(db, QStringLiteral("120.01")).bakiye(), c.bakiye12001, 1e-9);
        const auto okunan = CariHrkFisOku(db, no);
        ASSERT_TRUE(okunan);
        // USD at 30 and the local currency's own amount, derived and not rounded.
        EXPECT_NEAR(okunan->BORC_USD + okunan->ALACAK_USD, (okunan->BORC + okunan->ALACAK) / 30, 1e-9);
        EXPECT_EQ(okunan->satirlar.first().DOVIZ_KODU, QStringLiteral("TL"));
    }
}

TEST_F(CariHrkFisTest, ForeignLinesDueDatesAndTransferBalance)
{
    // A line given in USD: 100 USD at 30 is stored as 3000 in local money, and 3000 / 32 (the EUR
    // rate of DOVIZ_KODU) gives 93.75 in the line's currency. The line's debit stays null.
    CariHrkFisi f = fis("N");
    CariHrkFisSatiri usd = satir("120.01", 0, 0);
    usd.PARA_BAZ = QLatin1Char('U');
    usd.ALACAK_USD = 100;
    usd.DOVIZ_KODU = QStringLiteral("EUR");
    usd.SIRANO = 1;
    usd.VADE_TRH = QDate(2026, 12, 31); // overwritten: cash vouchers take the account's term
    f.satirlar << usd;
    const double no = CariHrkFisKaydet(ctx, db, f);
    const CariHrkFisSatiri s = CariHrkFisOku(db, no)->satirlar.first();
    EXPECT_DOUBLE_EQ(s.ALACAK.toDouble(), 3000);
    EXPECT_DOUBLE_EQ(s.ALACAK_DVZ.toDouble(), 93.75);
    EXPECT_TRUE(s.BORC.isNull());
    // 2026-04-10 plus the account's 30-day term gives 2026-05-10.
    EXPECT_EQ(s.VADE_TRH, QDate(2026, 5, 10));

    CariHrkFisi d = fis("D");
    CariHrkFisSatiri ds = satir("120.01", 10, 0);
    ds.VADE_TRH = QDate(2026, 12, 31);
    d.satirlar << ds;
    // A "D" voucher keeps the due date it was given; the term applies only to the cash voucher
    // above.
    EXPECT_EQ(CariHrkFisOku(db, CariHrkFisKaydet(ctx, db, d))->satirlar.first().VADE_TRH, QDate(2026, 12, 31));

    // 0.1 + 0.2 balances 0.3 at cents; 1,000.00 against 999.99 does not.
    CariHrkFisi v = fis("V");
    // In double arithmetic 0.1 + 0.2 is not exactly 0.3, so this save passes only because the
    // totals are compared after rounding.
    v.satirlar << satir("120.01", 0.1, 0) << satir("120.02", 0.2, 0) << satir("320.01", 0, 0.3);
    EXPECT_NO_THROW(CariHrkFisKaydet(ctx, db, v));
    CariHrkFisi v2 = fis("V");
    v2.satirlar << satir("120.01", 1000, 0) << satir("320.01", 0, 999.99);
    // The count taken before the refused save must still stand after it.
    const int once = tumSatirlar();
    try {
        CariHrkFisKaydet(ctx, db, v2);
        FAIL();
    } catch (const CariHrkFisHatasi& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Borç-Alacak Toplamları Eşit olmalı"));
    }
    EXPECT_EQ(tumSatirlar(), once);
}

TEST_F(CariHrkFisTest, RefusalsWriteNothing)
{
    // ayar changes the voucher, or the context, just before the save. An empty mesaj means only
    // that the refusal names GBP is checked, since its full wording is not fixed here.
    struct C {
        const char* ad;
        std::function<void(CariHrkFisi&)> ayar;
        const char* mesaj;
    };
    const std::vector<C> cases = {
        {"no lines", [](CariHrkFisi& f) { f.satirlar.clear(); }, "Dikkat Hareket Kaydı olmadan Kayıt Yapılmaz"},
        {"deleted cash box", [](CariHrkFisi& f) { f.satirlar[0].KASAKOD = QStringLiteral("YOK"); },
         "Kasa Kodu Seçilmelidir !"},
        {"no cash box", [](CariHrkFisi& f) { f.satirlar[0].KASAKOD.clear(); }, "Kasa Kodu Seçilmelidir !"},
        {"locked date", [this](CariHrkFisi&) { ctx.KilitTarihi = QDate(2026, 4, 30); },
         "İlgili tarih için işlem yapılamaz!"},
        {"no rate for the currency",
         [](CariHrkFisi& f) {
             f.satirlar[0].DOVIZ_KODU = QStringLiteral("GBP");
             f.satirlar[0].PARA_BAZ = QLatin1Char('D');
             f.satirlar[0].ALACAK_DVZ = 5;
         },
         ""},
        {"an amount past the bound", [](CariHrkFisi& f) { f.satirlar[0].ALACAK = 1e15; },
         "1. satırın (120.01) Tutarı en çok 90.000.000.000.000,00 olabilir !"},
        {"a line without an amount", [](CariHrkFisi& f) { f.satirlar[0].ALACAK = QVariant(); },
         "1. satırın (120.01) Tutarı sıfırdan büyük olmalıdır !"},
        {"a zero amount", [](CariHrkFisi& f) { f.satirlar[0].ALACAK = 0.0; },
         "1. satırın (120.01) Tutarı sıfırdan büyük olmalıdır !"},
        {"a negative amount", [](CariHrkFisi& f) { f.satirlar[0].ALACAK = -5.0; },
         "1. satırın (120.01) Tutarı sıfırdan küçük olamaz !"},
        {"an unknown account", [](CariHrkFisi& f) { f.satirlar[0].CARI_KOD = QStringLiteral("YOK-9"); },
         "Cari Kodu Bulunamadı: YOK-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        // Cleared for each case, so the lock date set by one case does not refuse the cases after
        // it.
        ctx.KilitTarihi = QDate();
        CariHrkFisi f = fis("N");
        f.satirlar << satir("120.01", 0, 10);
        c.ayar(f);
        try {
            CariHrkFisKaydet(ctx, db, f);
            FAIL();
        } catch (const CariHrkFisHatasi& e) {
            if (*c.mesaj)
                EXPECT_EQ(e.text(), QString::fromUtf8(c.mesaj));
            else
                EXPECT_TRUE(e.text().contains(QStringLiteral("GBP")));
        }
        // The fixture saves no voucher, so a refusal must leave all three tables empty.
        EXPECT_EQ(tumSatirlar(), 0);
    }
}

// What the debt closing wrote on one ledger row.
struct Kapanis {
    // Zero by default, so Kapanis{} stands for a fully open line; kapanis() returns -1 values when
    // the row is missing.
    double KAPANANB = 0, KAPANANA = 0;
    QDate KAPATAN_VADE;
    bool operator==(const Kapanis&) const = default;
};

// Lets gtest print a Kapanis when a comparison fails.
void PrintTo(const Kapanis& k, std::ostream* o)
{
    *o << k.KAPANANB << " / " << k.KAPANANA << " / " << k.KAPATAN_VADE.toString(Qt::ISODate).toStdString();
}

// A voucher saved again keeps what the debt closing wrote on its lines
// (closed amounts and the closing due date): unchanged, or with another of
// its lines changed or added. Only a line that is new, also one that takes
// the number of a line taken away, starts open; a closed line taken away, or
// one moved to another account or lowered below its closed part, undoes its
// account's closing on both sides.
TEST_F(CariHrkFisTest, ASaveKeepsWhatTheDebtClosingWroteOnItsLines)
{
    // Reads the closing fields of voucher cariNo's line sira.
    const auto kapanis = [this](double cariNo, int sira) {
        Query q(db, QStringLiteral("SELECT KAPANANB, KAPANANA, KAPATAN_VADE FROM CARIHRK WHERE CARI_NO=:N AND "
                                   "SIRANO=:S"));
        q.bind(QStringLiteral("N"), cariNo).bind(QStringLiteral("S"), sira).exec();
        return q.next() ? Kapanis{q.num(QStringLiteral("KAPANANB")), q.num(QStringLiteral("KAPANANA")),
                                  q.date(QStringLiteral("KAPATAN_VADE"))}
                        : Kapanis{-1, -1, {}};
    };
    // Takes the voucher by value, so each case changes its own copy before the save.
    const auto kaydet = [this](CariHrkFisi f, const std::function<void(CariHrkFisi&)>& degistir) {
        degistir(f);
        return CariHrkFisKaydet(ctx, db, f);
    };
    const auto hic = [](CariHrkFisi&) {};
    struct Case {
        const char* ad;
        std::function<void(CariHrkFisi&)> degistir; // the debit voucher, as read, before its save
        bool ikinciKapali;                          // its line 2 still holds its closing
        bool hesapKapali = true;                    // the account's closing stays
    } const cases[] = {
        {"saved again as it is", hic, true},
        {"another line's text changed",
         [](CariHrkFisi& f) { f.satirlar[1].ACIKLAMA = QStringLiteral("düzeltildi"); }, true},
        {"a line added", [this](CariHrkFisi& f) {
             f.satirlar << satir("120.02", 5, 0);
             f.satirlar.back().SIRANO = 3;
         },
         true},
        {"line 2 taken away and a new line under its number", [this](CariHrkFisi& f) {
             f.satirlar.removeLast();
             f.satirlar << satir("120.02", 50, 0);
             f.satirlar.back().SIRANO = 2;
         },
         false, false},
        {"line 2 moved to another account",
         [](CariHrkFisi& f) { f.satirlar[1].CARI_KOD = QStringLiteral("120.01"); }, false, false},
        {"line 2 lowered below its closed part", [](CariHrkFisi& f) { f.satirlar[1].BORC = 40.0; }, false, false},
        {"line 2 lowered to its closed part", [](CariHrkFisi& f) { f.satirlar[1].BORC = 50.0; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(QStringLiteral("DELETE FROM CARIHRK"));
        db.exec(QStringLiteral("DELETE FROM CARIHRKM"));
        CariHrkFisi borc = fis("D");
        // Debits of 100 and 50 on 120.02 followed by a 150 collection on 2026-04-20. The closing
        // run for 120.02 alone closes all three in full, since 100 + 50 = 150, as the assertions
        // below confirm.
        borc.satirlar << satir("120.02", 100, 0) << satir("120.02", 50, 0);
        borc.satirlar[0].SIRANO = 1;
        borc.satirlar[1].SIRANO = 2;
        const double b = CariHrkFisKaydet(ctx, db, borc);
        CariHrkFisi tahsil = fis("N");
        tahsil.TARIH = QDate(2026, 4, 20);
        tahsil.satirlar << satir("120.02", 0, 150);
        tahsil.satirlar[0].SIRANO = 1;
        const double t = CariHrkFisKaydet(ctx, db, tahsil);
        BorcKapamaFiltresi filtre;
        filtre.ilkKod = filtre.sonKod = QStringLiteral("120.02");
        VadeliKapat(db, filtre);
        const Kapanis b1 = kapanis(b, 1), b2 = kapanis(b, 2), t1 = kapanis(t, 1);
        ASSERT_EQ(b1.KAPANANB, 100);
        ASSERT_EQ(b2.KAPANANB, 50);
        ASSERT_EQ(t1.KAPANANA, 150);
        ASSERT_TRUE(t1.KAPATAN_VADE.isValid());

        // The collection is saved again unchanged first; this must not disturb the closing before
        // the debit voucher's change is tried.
        kaydet(*CariHrkFisOku(db, t), hic);
        kaydet(*CariHrkFisOku(db, b), c.degistir);
        EXPECT_EQ(kapanis(t, 1), c.hesapKapali ? t1 : Kapanis{});
        EXPECT_EQ(kapanis(b, 1), c.hesapKapali ? b1 : Kapanis{});
        EXPECT_EQ(kapanis(b, 2), c.ikinciKapali ? b2 : Kapanis{});
        // A resave leaves no stale ledger rows: the row count matches the lines read back.
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRK WHERE CARI_NO=%1").arg(b)),
                  int(CariHrkFisOku(db, b)->satirlar.size()));
    }
}

// The cash mirror write fails after the head and lines went in: nothing stays.
TEST_F(CariHrkFisTest, SaveThatFailsHalfWayLeavesNoRow)
{
    CariHrkFisi f = fis("N");
    f.satirlar << satir("120.01", 0, 10) << satir("120.02", 0, 20);
    const double no = CariHrkFisKaydet(ctx, db, f);
    // KASAHRKT is swapped for a table lacking most columns, so the cash mirror insert fails after
    // the head and lines have been written.
    db.exec(QStringLiteral("ALTER TABLE KASAHRKT RENAME TO KASAHRKT_GECICI"));
    db.exec(QStringLiteral("CREATE TABLE KASAHRKT (HRKNO DOUBLE PRECISION, REF_TIP VARCHAR(1))"));

    CariHrkFisi yeni = fis("N");
    yeni.satirlar << satir("120.01", 0, 99);
    EXPECT_THROW(CariHrkFisKaydet(ctx, db, yeni), DbError);
    // Only the first voucher's one head and two lines remain; the failed voucher left none.
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRKM")), 1);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRK")), 2);

    // A resave that drops a line also fails at the mirror step, and both original lines are still
    // there afterwards.
    CariHrkFisi degisen = *CariHrkFisOku(db, no);
    degisen.satirlar.removeLast();
    EXPECT_THROW(CariHrkFisKaydet(ctx, db, degisen), DbError);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRK WHERE CARI_NO=%1").arg(no)), 2);

    // With the table restored, the first voucher's two mirrors are found, so the failed resave
    // also left the mirrors untouched.
    db.exec(QStringLiteral("DROP TABLE KASAHRKT"));
    db.exec(QStringLiteral("ALTER TABLE KASAHRKT_GECICI RENAME TO KASAHRKT"));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT WHERE HRKNO=%1").arg(no)), 2);
}

TEST_F(CariHrkFisTest, DeleteTakesLinesAndCashMirrorsUnlessPosted)
{
    CariHrkFisi f = fis("N");
    f.satirlar << satir("120.01", 0, 10);
    const double no = CariHrkFisKaydet(ctx, db, f);
    CariHrkFisi v = fis("V");
    v.satirlar << satir("120.01", 5, 0) << satir("320.01", 0, 5);
    const double vno = CariHrkFisKaydet(ctx, db, v);

    // Giving the head a FIS_NO marks it as posted to accounting, and the delete is then refused
    // with MuhasebeFisiVarText.
    db.exec(QStringLiteral("UPDATE CARIHRKM SET FIS_NO=77 WHERE CARI_NO=:N"), {{QStringLiteral("N"), vno}});
    try {
        CariHrkFisSil(ctx, db, vno);
        FAIL();
    } catch (const CariHrkFisHatasi& e) {
        EXPECT_EQ(e.text(), MuhasebeFisiVarText());
    }
    // The "N" voucher is deleted. The one head and two lines left belong to the "V" voucher, which
    // writes no cash mirror, so the mirror table is empty.
    CariHrkFisSil(ctx, db, no);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRKM")), 1);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRK")), 2);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT")), 0);
}

// The delete refuses a user without the delete right itself, whatever window
// calls it: only "Y" deletes.
TEST_F(CariHrkFisTest, DeleteRefusesAUserWithoutTheDeleteRight)
{
    CariHrkFisi f = fis("N");
    f.satirlar << satir("120.01", 0, 10);
    const double no = CariHrkFisKaydet(ctx, db, f);
    // Each of these values is placed in diger09 in turn, and the delete must be refused every
    // time.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger09, {"H", "O", "N", "D", ""},
                                     [&] { CariHrkFisSil(ctx, db, no); });
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    CariHrkFisSil(ctx, db, no);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM CARIHRKM")), 0);
}

TEST_F(CariHrkFisTest, InvoicePaymentOpensItsOwnVoucherAgainAndHandsOverToAccounting)
{
    // Prepares the payment for invoice 4711 as one 1180 credit line whose text is built from the
    // invoice number.
    CariHrkFisi f = FaturaOdemeFisiHazirla(ctx, db, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("B"),
                                           1180, QStringLiteral("MERKEZ"), QStringLiteral("120.01"),
                                           QStringLiteral("F-2026-17"), 4711);
    ASSERT_EQ(f.satirlar.size(), 1);
    EXPECT_EQ(f.satirlar.first().ACIKLAMA, QStringLiteral("F-2026-17 Nolu Fatura Ödemesi."));
    EXPECT_DOUBLE_EQ(f.satirlar.first().ALACAK.toDouble(), 1180);
    EXPECT_EQ(f.ALT_TIP, QStringLiteral("N"));
    const double no = CariHrkFisKaydet(ctx, db, f);

    // Preparing the same invoice again, with 999 this time, returns the voucher already saved: its
    // number, and the 1180 that was stored.
    CariHrkFisi tekrar = FaturaOdemeFisiHazirla(ctx, db, QStringLiteral("S"), QStringLiteral("N"),
                                                QStringLiteral("B"), 999, QStringLiteral("MERKEZ"),
                                                QStringLiteral("120.01"), QStringLiteral("F-2026-17"), 4711);
    EXPECT_EQ(tekrar.CARI_NO, no);
    EXPECT_DOUBLE_EQ(tekrar.ALACAK, 1180);
    EXPECT_EQ(KilitTipiTahmini(tekrar), QStringLiteral("B"));

    QList<MuhasebeEntegreIstegi> istekler;
    MuhasebeAktarimi anahtar = MuhasebeAktarimi::Sor;
    // The first hook records every request it receives; the second returns anahtar, so each call
    // below can choose the answer.
    SetMuhasebeEntegre([&](const SessionContext&, const Db&, const MuhasebeEntegreIstegi& i) { istekler << i; },
                       [&](const Db&, QChar, QChar) { return anahtar; });
    ctx.AktifKullanici.diger10 = QStringLiteral("Y");
    // With right "Y" and the switch at Sor, the user is asked and answers No, so nothing is handed
    // over.
    messages.answer(MsgNo);
    EXPECT_FALSE(CariHrkMuhasebeyeAktar(ctx, db, tekrar));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Muhasebe Kaydı Yapılsın mı?"));
    // With Aktar, the hand-over goes ahead and sends the only request that is recorded.
    anahtar = MuhasebeAktarimi::Aktar;
    EXPECT_TRUE(CariHrkMuhasebeyeAktar(ctx, db, tekrar));
    // With diger10 "O", the hand-over returns false and sends nothing.
    ctx.AktifKullanici.diger10 = QStringLiteral("O");
    EXPECT_FALSE(CariHrkMuhasebeyeAktar(ctx, db, tekrar));
    // Hooks are cleared before the checks, so a failing assertion does not leave them set.
    SetMuhasebeEntegre({}, {});
    ASSERT_EQ(istekler.size(), 1);
    // The single request carries document type 'C' and the saved voucher's number.
    EXPECT_EQ(istekler.first().belgeTuru, QLatin1Char('C'));
    EXPECT_DOUBLE_EQ(istekler.first().kaynakNo, no);
}

} // namespace
