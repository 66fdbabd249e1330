/*
 * Exercises the save, read-back and delete of cash and offset slips against a fresh database each
 * fixture set-up builds, checking the rows each line leaves in the account, cash, bank and stock
 * ledgers. Cases are run in loops that empty the touched tables first, because the fixture's data
 * is built once per test, not once per case. Refusals are caught with Guard and judged by the last
 * message and by toplamSatir staying at zero. The tests also cover the ordering of save, debt
 * closing and re-save, and a ledger failure partway through a save.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/bank/Banka.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/closing/BorcKapama.h"
#include "db/DbError.h"
#include "guard/FormGuard.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

// Shared fixture: every test starts with a 2026 working period, the MERKEZ cash box, bank ZB with
// account 100, account C1 and stock number 7 at 18 percent tax.
class MahsupFisTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        // Set to "Y" here so saves and deletes pass; the delete test shows every other letter is
        // refused.
        ctx.AktifKullanici.diger21 = S("Y");
        ctx.DonemBasTarih = QDate(2026, 1, 1);
        ctx.DonemBitTarih = QDate(2026, 12, 31);
        KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
        BankaKaydet(db, {S("ZB"), S("Ziraat Bankası"), {}}, true);
        BankaHesabi h;
        h.BANKA_KOD = S("ZB");
        h.HESAP_NO = S("100");
        h.HESAR_TURU = S("1");
        BankaHesabiKaydet(ctx, db, h, true);
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV) VALUES (7, 'FLT-1', 'Filtre', 'P', 18)"));
    }
    // Returns the first column of the first row as a double, or 0 when the query yields no row.
    double deger(const QString& sql) const
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toDouble() : 0.0;
    }
    int say(const char* tablo) const { return int(deger(S("SELECT COUNT(*) FROM ") + S(tablo))); }
    // Counts the slip head and line tables and the four ledgers a slip can write to; STOKMIK is
    // left out, so a refused save is judged only by these six.
    int toplamSatir() const
    {
        return say("FISG") + say("FISGA") + say("KASAHRKT") + say("CARIHRK") + say("BANKHRKA") + say("DEPOHRK");
    }

    // KUR_DVZ is 40 and the description copies the code on every line; SIRA_NO is left for fis to
    // number.
    static MahsupSatiri satir(const char* tip, const char* kod, double borc, double alacak)
    {
        MahsupSatiri s;
        s.TIP = S(tip);
        s.KOD = S(kod);
        s.ACIKLAMA1 = S(kod);
        s.BORC = borc;
        s.ALACAK = alacak;
        s.DOVIZ_CINS = S("TL");
        s.KUR_DVZ = 40;
        return s;
    }
    static MahsupFisi fis(const char* tip, QList<MahsupSatiri> l)
    {
        MahsupFisi f;
        f.TIP = S(tip);
        f.TARIH = QDate(2026, 3, 10);
        for (int i = 0; i < l.size(); ++i)
            l[i].SIRA_NO = i + 1;
        f.satirlar = l;
        return f;
    }
};

// Each kind of line: the rows it leaves in the other ledgers; a second save
// leaves one set.
TEST_F(MahsupFisTest, EachLineKindWritesItsLedgerRowsOnce)
{
    // With KDV 18 and quantity 2, the 118 debit gives a net 118 / 1.18 = 100, so the stock entry's
    // price is 100 / 2 = 50, as the second case expects.
    MahsupSatiri stok = satir("S", "FLT-1", 118, 0);
    stok.STOK_NO = 7;
    stok.KDV = 18;
    stok.MIKTAR = 2;
    MahsupSatiri banka = satir("B", "ZB", 0, 40);
    banka.BANKA_KOD = S("100");
    // An expense line carries no debit of its own; its amount comes from the job (100) less the
    // tax (20).
    MahsupSatiri gider = satir("G", "GP", 0, 0);
    gider.ISIN_TUTARI = 100;
    gider.VERGI_TUTARI = 20;
    struct Case {
        const char* ad;
        MahsupFisi fis;
        int kasaB, kasaA, cari, banka, depoGiris;
        double cariAlacak, depoFiyat;
    };
    const QList<Case> cases{
        {"collection from an account", fis("N", {satir("K", "MERKEZ", 100, 0), satir("C", "C1", 0, 100)}), 1, 0, 1, 0,
         0, 100, 0},
        {"payment for stock", fis("M", {satir("K", "MERKEZ", 0, 118), stok}), 0, 1, 0, 0, 2, 0, 50},
        {"offset without cash", fis("V", {satir("C", "C1", 40, 0), banka}), 0, 0, 1, 1, 0, 0, 0},
        {"cash purchase writes no account row", fis("A", {satir("K", "MERKEZ", 0, 50), satir("C", "C1", 50, 0)}), 0,
         1, 0, 0, 0, 0, 0},
        {"expenses write nothing beyond the line",
         fis("V", {satir("M", "ISC", 10, 0), gider, satir("P", "Ali Veli", 0, 90)}), 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // STOKMIK is emptied too, since the stock case writes to it and the next case must start
        // clean.
        for (const char* t : {"FISG", "FISGA", "KASAHRKT", "CARIHRK", "BANKHRKA", "DEPOHRK", "STOKMIK"})
            db.exec(S("DELETE FROM ") + S(t));
        MahsupFisi f = c.fis;
        // Saving, reading back and saving again must replace the first save's ledger rows rather
        // than add a second set, so every count below is for one save.
        const double no = MahsupFisKaydet(ctx, db, f);
        MahsupFisi tekrar = *MahsupFisOku(db, no);
        MahsupFisKaydet(ctx, db, tekrar);
        EXPECT_EQ(say("FISGA"), c.fis.satirlar.size()) << c.ad;
        EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='M' AND TIP='B'"))), c.kasaB) << c.ad;
        EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='M' AND TIP='A'"))), c.kasaA) << c.ad;
        // The cash rows name the slip as their counterpart, never an account.
        EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='M' AND BELGE_NO='-KASA FISI-' AND "
                              "((TIP='B' AND KARSIKOD='-MAHSUP-') OR (TIP='A' AND KARSIKOD='-KASA FISI-'))"))),
                  c.kasaA + c.kasaB)
            << c.ad;
        EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR='M'"))), c.cari) << c.ad;
        EXPECT_DOUBLE_EQ(deger(S("SELECT COALESCE(SUM(ALACAK), 0) FROM CARIHRK")), c.cariAlacak) << c.ad;
        EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM BANKHRKA WHERE TIP='B'"))), c.banka) << c.ad;
        EXPECT_DOUBLE_EQ(deger(S("SELECT COALESCE(SUM(GIRMIK), 0) FROM DEPOHRK WHERE TIP='M'")), c.depoGiris) << c.ad;
        // FIYAT is read from the only DEPOHRK row, so it is checked only in the stock case.
        if (c.depoGiris > 0) {
            EXPECT_DOUBLE_EQ(deger(S("SELECT FIYAT FROM DEPOHRK")), c.depoFiyat) << c.ad;
        }
    }
    // The expense voucher's debit is the job less the withheld tax.
    EXPECT_DOUBLE_EQ(deger(S("SELECT BORC FROM FISGA WHERE TIP='G'")), 80);
}

// A slip saved again keeps the debt closing of its account rows while they
// hold their closed parts; a line lowered below its closed part undoes it.
TEST_F(MahsupFisTest, ASaveKeepsTheDebtClosingOfItsAccountRows)
{
    struct Case {
        const char* ad;
        double alacak;     // the credit line's amount on the second save
        double kapanan;    // closed part of both rows afterwards
    } const cases[] = {{"saved again as it is", 60, 60}, {"the credit lowered below its closed part", 40, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        for (const char* t : {"FISG", "FISGA", "CARIHRK", "CHFIFO"})
            db.exec(S("DELETE FROM ") + S(t));
        MahsupFisi f = fis("V", {satir("C", "C1", 100, 0), satir("C", "C1", 0, 60)});
        const double no = MahsupFisKaydet(ctx, db, f);
        // Closes the 60 credit against the 100 debit, so row 2 is fully closed and row 1 is closed
        // for 60.
        VadeliKapat(db, BorcKapamaFiltresi{});
        ASSERT_EQ(deger(S("SELECT KAPANANA FROM CARIHRK WHERE SIRANO=2")), 60);
        const double cariNo = deger(S("SELECT CARI_NO FROM CARIHRK WHERE SIRANO=1"));
        MahsupFisi tekrar = *MahsupFisOku(db, no);
        // Lowering the credit to 40 leaves it below its closed part of 60, which must undo the
        // closing on both rows.
        tekrar.satirlar[1].ALACAK = c.alacak;
        MahsupFisKaydet(ctx, db, tekrar);
        EXPECT_EQ(say("CARIHRK"), 2);
        // An unchanged CARI_NO shows that the re-save updates the account row in place instead of
        // deleting and reinserting it.
        EXPECT_EQ(deger(S("SELECT CARI_NO FROM CARIHRK WHERE SIRANO=1")), cariNo);
        EXPECT_EQ(deger(S("SELECT KAPANANB FROM CARIHRK WHERE SIRANO=1")), c.kapanan);
        EXPECT_EQ(deger(S("SELECT KAPANANA FROM CARIHRK WHERE SIRANO=2")), c.kapanan);
    }
}

TEST_F(MahsupFisTest, BadSlipsAreRefusedAndWriteNothing)
{
    // The lock falls on 28 February, so the kilitli slip of 1 February is inside the period but
    // locked.
    ctx.KilitTarihi = QDate(2026, 2, 28);
    MahsupSatiri dovizKursuz = satir("C", "C1", 0, 0);
    dovizKursuz.DOVIZ_CINS = S("EUR");
    dovizKursuz.PARA_BAZ = QLatin1Char('D');
    dovizKursuz.ALACAK_DVZ = 10;
    MahsupFisi donemDisi = fis("V", {satir("C", "C1", 10, 0), satir("C", "C1", 0, 10)});
    donemDisi.TARIH = QDate(2027, 1, 5);
    MahsupFisi kilitli = fis("V", {satir("C", "C1", 10, 0), satir("C", "C1", 0, 10)});
    kilitli.TARIH = QDate(2026, 2, 1);
    struct Case {
        const char* ad;
        MahsupFisi fis;
        QString mesaj;
    };
    const QList<Case> cases{
        {"cash out on a collection slip", fis("N", {satir("K", "MERKEZ", 0, 10)}), KasaKuraliText()},
        {"cash in on a payment slip", fis("M", {satir("K", "MERKEZ", 10, 0)}), KasaKuraliText()},
        {"cash in on a cash purchase", fis("A", {satir("K", "MERKEZ", 10, 0)}), KasaKuraliText()},
        {"no lines", fis("V", {}), S("Dikkat Hareket Kaydı olmadan Kayıt Yapılmaz")},
        {"date outside the period", donemDisi, S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız")},
        {"locked date", kilitli, S("İlgili tarih için işlem yapılamaz!")},
        {"unknown cash box", fis("V", {satir("K", "YOK", 10, 0)}), S("Kasa kartı bulunamadı: YOK")},
    };
    // Each case is copied because the save takes the slip by non-const reference.
    for (auto c : cases) {
        messages.clear();
        EXPECT_FALSE(Guard([&] { MahsupFisKaydet(ctx, db, c.fis); })) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        // A refusal must leave nothing behind, not even the slip head.
        EXPECT_EQ(toplamSatir(), 0) << c.ad;
    }
    // The EUR line on base D is checked only for refusal and an empty database; its message is not
    // pinned.
    MahsupFisi f = fis("V", {dovizKursuz});
    EXPECT_FALSE(Guard([&] { MahsupFisKaydet(ctx, db, f); }));
    EXPECT_EQ(toplamSatir(), 0);
}

// Slips the save takes as they are: totals that differ (what "Fark" shows),
// a slip of one side, a stock line of no quantity, which is one piece.
TEST_F(MahsupFisTest, SlipsWhoseTotalsDifferOrWhoseStockLineHasNoQuantityAreSaved)
{
    // Builds the fixture's stock line with a chosen quantity. Quantity 0, 0.00001 and -2 are all
    // stored as 1 at price 118 / 1.18 = 100, while quantity 2 gives 50.
    const auto stok = [](double miktar) {
        MahsupSatiri s = satir("S", "FLT-1", 118, 0);
        s.STOK_NO = 7;
        s.KDV = 18;
        s.MIKTAR = miktar;
        return s;
    };
    struct Case {
        const char* ad;
        MahsupFisi fis;
        double borc, alacak, miktar, depoGiris, depoFiyat;
    };
    const QList<Case> cases{
        {"cash 100 in from an account's 90", fis("N", {satir("K", "MERKEZ", 100, 0), satir("C", "C1", 0, 90)}), 100,
         90, 0, 0, 0},
        {"a payment of its cash line alone", fis("M", {satir("K", "MERKEZ", 0, 50)}), 0, 50, 0, 0, 0},
        {"an offset of nothing", fis("V", {satir("C", "C1", 0, 0)}), 0, 0, 0, 0, 0},
        {"stock of quantity 0", fis("M", {satir("K", "MERKEZ", 0, 118), stok(0)}), 118, 118, 1, 1, 100},
        {"stock of quantity 0,00001", fis("M", {satir("K", "MERKEZ", 0, 118), stok(0.00001)}), 118, 118, 1, 1, 100},
        {"stock of a negative quantity", fis("M", {satir("K", "MERKEZ", 0, 118), stok(-2)}), 118, 118, 1, 1, 100},
        {"stock of quantity 2", fis("M", {satir("K", "MERKEZ", 0, 118), stok(2)}), 118, 118, 2, 2, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        for (const char* t : {"FISG", "FISGA", "KASAHRKT", "CARIHRK", "DEPOHRK", "STOKMIK"})
            db.exec(S("DELETE FROM ") + S(t));
        messages.clear();
        MahsupFisi f = c.fis;
        double no = 0;
        // The save must pass, and a failure prints the last message so the case shows why.
        ASSERT_TRUE(Guard([&] { no = MahsupFisKaydet(ctx, db, f); })) << messages.lastText().toStdString();
        const auto okunan = MahsupFisOku(db, no);
        ASSERT_TRUE(okunan);
        EXPECT_DOUBLE_EQ(deger(S("SELECT BORC FROM FISG")), c.borc);
        EXPECT_DOUBLE_EQ(deger(S("SELECT ALACAK FROM FISG")), c.alacak);
        EXPECT_EQ(say("FISGA"), c.fis.satirlar.size());
        EXPECT_DOUBLE_EQ(deger(S("SELECT COALESCE(MAX(MIKTAR), 0) FROM FISGA WHERE TIP='S'")), c.miktar);
        EXPECT_DOUBLE_EQ(deger(S("SELECT COALESCE(SUM(GIRMIK), 0) FROM DEPOHRK WHERE TIP='M'")), c.depoGiris);
        EXPECT_DOUBLE_EQ(deger(S("SELECT COALESCE(MAX(FIYAT), 0) FROM DEPOHRK WHERE TIP='M'")), c.depoFiyat);
    }
}

TEST_F(MahsupFisTest, ASlipSharingItsVoucherRefusesItsSave)
{
    MahsupFisi a = fis("V", {satir("C", "C1", 10, 0), satir("C", "C1", 0, 10)});
    MahsupSatiri bankaya = satir("B", "ZB", 10, 0);
    bankaya.BANKA_KOD = S("100");
    MahsupFisi b = fis("V", {satir("C", "C1", 0, 10), bankaya});
    const double na = MahsupFisKaydet(ctx, db, a);
    const double nb = MahsupFisKaydet(ctx, db, b);
    // Gives both slips voucher 12 at once, so each is treated as part of a shared accounting
    // voucher.
    db.exec(S("UPDATE FISG SET FIS_NO=12"));
    MahsupFisi tekrar = *MahsupFisOku(db, na);
    // Changing a line is what makes the re-save matter; the refusal must leave C1's debit at the
    // original 10.
    tekrar.satirlar[0].BORC = 20;
    EXPECT_FALSE(Guard([&] { MahsupFisKaydet(ctx, db, tekrar); }));
    EXPECT_TRUE(messages.lastText().startsWith(S("Uyarı: Bu Kayıt Toplu Muhasebeleştirilmiştir.")));
    // Only slip a has a debit account line, so a sum of 10 means its row is untouched.
    EXPECT_DOUBLE_EQ(deger(S("SELECT SUM(BORC) FROM CARIHRK")), 10);
    // A slip with any voucher number, 0 included, is not deleted; one without
    // takes only its own rows.
    for (const char* fisNo : {"12", "0"}) {
        db.exec(S("UPDATE FISG SET FIS_NO=") + QString::fromLatin1(fisNo));
        messages.clear();
        EXPECT_FALSE(Guard([&] { MahsupFisSil(ctx, db, nb); })) << fisNo;
        EXPECT_EQ(messages.lastText(), S("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."));
    }
    EXPECT_EQ(say("FISG"), 2);
    // With no voucher number the delete is allowed, and the G row is added to prove it removes
    // only rows of kind M.
    db.exec(S("UPDATE FISG SET FIS_NO=NULL"));
    db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, CRHRK_TUR, REF_NO, BORC) VALUES (900, 1, 'C1', 'G', :N, 5)"),
            {{S("N"), na}});
    // Leaves the extra G row and slip b's M row, and one slip head.
    MahsupFisSil(ctx, db, na);
    EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR='G'"))), 1);
    EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR='M'"))), 1);
    EXPECT_EQ(say("FISG"), 1);
}

// The delete refuses a user without the cash delete right itself, whatever
// window calls it: only "Y" deletes.
TEST_F(MahsupFisTest, DeleteRefusesAUserWithoutTheDeleteRight)
{
    MahsupFisi a = fis("V", {satir("C", "C1", 10, 0), satir("C", "C1", 0, 10)});
    const double no = MahsupFisKaydet(ctx, db, a);
    // Every letter other than "Y", including the empty one, must be refused; the helper sets the
    // letter in the user record for each try.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger21, {"H", "O", "N", "D", ""},
                                     [&] { MahsupFisSil(ctx, db, no); });
    ctx.AktifKullanici.diger21 = S("Y");
    MahsupFisSil(ctx, db, no);
    EXPECT_EQ(toplamSatir(), 0);
}

TEST_F(MahsupFisTest, AFailingLedgerTakesTheWholeSlipBack)
{
    MahsupSatiri stok = satir("S", "FLT-1", 118, 0);
    stok.STOK_NO = 7;
    stok.MIKTAR = 1;
    // Renaming the cash ledger makes the third line's write fail after the account and stock lines
    // were already written.
    db.exec(S("ALTER TABLE KASAHRKT RENAME TO KASAHRKT_X"));
    MahsupFisi f = fis("N", {satir("C", "C1", 0, 118), stok, satir("K", "MERKEZ", 0, 0)});
    // The DbError must reach the caller, and the rename is undone before counting so toplamSatir
    // can query KASAHRKT.
    EXPECT_THROW(MahsupFisKaydet(ctx, db, f), DbError);
    db.exec(S("ALTER TABLE KASAHRKT_X RENAME TO KASAHRKT"));
    // Zero rows means the account, stock and slip rows written before the failure were rolled back
    // with it.
    EXPECT_EQ(toplamSatir(), 0);
}

} // namespace
