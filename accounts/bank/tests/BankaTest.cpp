/*
 * Tests bank records, bank accounts and bank vouchers against a fresh database that SetUp fills
 * with two banks, three accounts, a cash box, two customer accounts and a USD rate. The helpers
 * build voucher rows and numbered vouchers, and read single values back by SQL. The tests cover
 * several things: account currency rules, refused deletes and stale saves, the account picker, and
 * the mirror rows each voucher kind writes to CARIHRK and KASAHRKT. They also check how a resave
 * treats debt closing, foreign conversion, refused vouchers, rollback, delete scope, rights,
 * repeated POS payments, balances and concurrent saves. A refused call makes Guard return false,
 * and its text is read from messages.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/bank/Banka.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/closing/BorcKapama.h"
#include "accounts/cash/Kasa.h"
#include "db/DbError.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "services/KurBul.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <cmath>
#include <functional>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

// The fixture installs the accounts schema and its shared seed data for every test below.
class BankaTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    // The base SetUp runs first so db and ctx exist before anything is stored.
    void SetUp() override
    {
        test::DbTest::SetUp();
        // The voucher delete accepts only Y here, as the rights test shows letter by letter.
        ctx.AktifKullanici.diger09 = S("Y");
        BankaKaydet(db, {S("ZB"), S("Ziraat Bankası"), S("Merkez")}, true);
        BankaKaydet(db, {S("YK"), S("Yapı Kredi"), S("Sanayi")}, true);
        hesap(S("ZB"), S("100"), S("1"), S("TL"));
        // ZB/200 is the USD account that the foreign-line tests post to.
        hesap(S("ZB"), S("200"), S("3"), S("USD"));
        hesap(S("YK"), S("300"), S("1"), S("TL"));
        KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
        for (const char* c : {"C1", "C2"})
            db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, :K)"), {{S("K"), S(c)}});
        // Only a USD rate is stored, dated before the vouchers' date, so a EUR line finds no rate.
        db.exec(S("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) VALUES ('USD', :T, 39, 40)"),
                {{S("T"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))}});
    }

    // Builds a minimal account and saves it as new. The last argument is true for a new record and
    // false for an update of a copy read earlier.
    void hesap(const QString& banka, const QString& no, const QString& tur, const QString& doviz)
    {
        BankaHesabi h;
        h.BANKA_KOD = banka;
        h.HESAP_NO = no;
        h.HESAR_TURU = tur;
        h.DOVIZ_KODU = doviz;
        BankaHesabiKaydet(ctx, db, h, true);
    }

    // Binds the named values, runs the query and returns the first column of the first row as a
    // double. With no row it returns 0.0, so counts and sums of an empty table read as zero.
    double deger(const QString& sql, const QVariantMap& b = {}) const
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toDouble() : 0.0;
    }
    // The table name is concatenated into the SQL, so only fixed names are passed.
    int say(const QString& tablo) const { return int(deger(S("SELECT COUNT(*) FROM ") + tablo)); }

    // Every row is in TL with a USD value of 40, the same figure as the stored USD selling rate.
    // The cari and kasa codes default to empty, which the refusal cases rely on.
    static BankaHrkaSatiri satir(const char* banka, const char* hesapNo, double borc, double alacak,
                                 const char* cari = "", const char* kasa = "")
    {
        BankaHrkaSatiri s;
        s.BANKA_KOD = S(banka);
        s.HESAP_NO = S(hesapNo);
        s.BORC = borc;
        s.ALACAK = alacak;
        s.CARI_KOD = S(cari);
        s.KASAKOD = S(kasa);
        s.DOVIZ_KODU = S("TL");
        s.TL_USDEGER = 40;
        return s;
    }
    // The list is taken by value, so numbering SIRANO from 1 in list order leaves the caller's
    // rows untouched. Every voucher gets the same date, after the stored rate and the lock date
    // used later.
    BankaHrkFisi fis(const char* tip, QList<BankaHrkaSatiri> satirlar) const
    {
        BankaHrkFisi f;
        f.TIP = S(tip);
        f.TARIH = QDate(2026, 3, 10);
        for (int i = 0; i < satirlar.size(); ++i)
            satirlar[i].SIRANO = i + 1;
        f.satirlar = satirlar;
        return f;
    }
};

TEST_F(BankaTest, AccountsKeepTheirCurrencyByTypeAndRefuseDeletesWhileUsed)
{
    EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("100"))->DOVIZ_KODU, S("TL"));
    hesap(S("YK"), S("301"), S("1"), S("USD"));
    hesap(S("YK"), S("303"), S("3"), S("EUR"));
    EXPECT_EQ(BankaHesabiOku(db, S("YK"), S("301"))->DOVIZ_KODU, S("TL")) << "type 1 always holds the local currency";
    EXPECT_EQ(BankaHesabiOku(db, S("YK"), S("303"))->DOVIZ_KODU, S("EUR"));

    struct Case {
        const char* ad;
        std::function<void()> sil;
        QString mesaj;
    };
    // A voucher row on YK/303 makes that account used, so each case below hits a different
    // refusal.
    auto f = fis("M", {satir("YK", "303", 10, 0)});
    BankaHrkKaydet(ctx, db, f);
    const QList<Case> cases{
        {"bank with accounts", [&] { BankaSil(db, S("YK")); }, BankaHesabiVarText()},
        {"account with a voucher row", [&] { BankaHesabiSil(db, S("YK"), S("303")); }, BankaHesapHareketVarText()},
    };
    for (const auto& c : cases) {
        messages.clear();
        // Each delete must be refused with its own text; a failure prints the case name.
        EXPECT_FALSE(Guard(c.sil)) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
    }
    EXPECT_TRUE(BankaOku(db, S("YK")).has_value());
    // YK/301 carries no row, so its delete goes through once the bank's refusal is out of the way.
    BankaHesabiSil(db, S("YK"), S("301"));
    EXPECT_FALSE(BankaHesabiOku(db, S("YK"), S("301")).has_value());
}

// An account another seat deleted after this one opened it: its save changes
// no row and is refused, and no account comes back.
TEST_F(BankaTest, SavingAnAccountDeletedMeanwhileIsRefused)
{
    // The copy is read before the delete, as another seat would hold it.
    BankaHesabi h = *BankaHesabiOku(db, S("YK"), S("300"));
    BankaHesabiSil(db, S("YK"), S("300"));
    h.HESAP_ADI = S("Yeni ad");
    messages.clear();
    EXPECT_FALSE(Guard([&] { BankaHesabiKaydet(ctx, db, h, false); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_FALSE(BankaHesabiOku(db, S("YK"), S("300")).has_value());
    // Pointed at an existing account, the same copy saves as an update, so the refusal came from
    // the missing row alone.
    h.HESAP_NO = S("100");
    h.BANKA_KOD = S("ZB");
    BankaHesabiKaydet(ctx, db, h, false);
    EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("100"))->HESAP_ADI, S("Yeni ad"));
}

// Two seats read the same bank or account; the first stores its change, the
// second's copy is older and its save is refused with what the first stored
// left standing. The account's change keeps its value days, which no window
// shows.
TEST_F(BankaTest, ASaveOverACopyStoredElsewhereSinceIsRefused)
{
    // VALOR is changed behind the copies, and the account copy is read after this update.
    db.exec(S("UPDATE BANKAYR SET VALOR=3 WHERE BANKA_KOD='ZB' AND HESAP_NO='100'"));
    struct Case {
        const char* ad;
        std::function<void(const QString&)> kaydet; // from a copy read before the other seat's save
        std::function<QString()> okunan;
    };
    BankaKaydi banka = *BankaOku(db, S("ZB"));
    BankaHesabi hesap = *BankaHesabiOku(db, S("ZB"), S("100"));
    // Zeroing the copy's VALOR lets the final check show that neither save writes it.
    hesap.VALOR = 0;
    // Each kaydet starts from the same stored copy, so the second call saves over data that is now
    // older.
    const Case cases[] = {
        {"bank",
         [&](const QString& ad) { BankaKaydi b = banka; b.BANKA_ADI = ad; BankaKaydet(db, b, false); },
         [&] { return BankaOku(db, S("ZB"))->BANKA_ADI; }},
        {"account",
         [&](const QString& ad) { BankaHesabi h = hesap; h.HESAP_ADI = ad; BankaHesabiKaydet(ctx, db, h, false); },
         [&] { return BankaHesabiOku(db, S("ZB"), S("100"))->HESAP_ADI; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        c.kaydet(S("Birinci"));
        EXPECT_EQ(c.okunan(), S("Birinci"));
        messages.clear();
        // The second save of the same copy is refused and the first name stays.
        EXPECT_FALSE(Guard([&] { c.kaydet(S("İkinci")); }));
        EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
        EXPECT_EQ(c.okunan(), S("Birinci"));
    }
    EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("100"))->VALOR, 3);
}

TEST_F(BankaTest, PickerRefusesTheWrongTypeOrCurrency)
{
    struct Case {
        const char* tur;
        const char* doviz;
        const char* tipUyumu;
        const char* tipDoviz;
        std::optional<QString> mesaj;
    };
    // With tipUyumu 1, only types 1 and 3 pass. With 2, type 4 passes and type 1 is refused. An
    // empty tipUyumu passes any type, but tipDoviz TL then refuses a USD account, and 9 refuses
    // type 1.
    const QList<Case> cases{
        {"1", "TL", "1", "", std::nullopt},
        {"3", "USD", "1", "", std::nullopt},
        {"2", "TL", "1", "", S("Hesap Türü Uyumsuz !")},
        {"4", "USD", "1", "", S("Hesap Türü Uyumsuz !")},
        {"5", "TL", "1", "", S("Hesap Türü Uyumsuz !")},
        {"6", "TL", "1", "", S("Hesap Türü Uyumsuz !")},
        {"1", "TL", "2", "", S("Hesap Türü Uyumsuz !")},
        {"4", "USD", "2", "", std::nullopt},
        {"5", "TL", "", "", std::nullopt},
        {"6", "TL", "", "TL", std::nullopt},
        {"3", "USD", "", "TL", S("Döviz Tipi Uyumsuz  !")},
        {"1", "TL", "9", "", S("Hesap Türü Uyumsuz !")},
    };
    for (const auto& c : cases) {
        BankaHesabi h;
        h.HESAP_NO = S("1");
        h.HESAR_TURU = S(c.tur);
        h.DOVIZ_KODU = S(c.doviz);
        EXPECT_EQ(BankaHesapSecKontrol(&h, S(c.tipUyumu), S(c.tipDoviz)), c.mesaj)
            << c.tur << " / " << c.tipUyumu << " / " << c.tipDoviz;
    }
    // An account without a number and a null pointer both get the no-number text.
    BankaHesabi bos;
    EXPECT_EQ(BankaHesapSecKontrol(&bos, {}, {}), S("Hesap No.su Olmayan Kayıt Seçilemez."));
    EXPECT_EQ(BankaHesapSecKontrol(nullptr, {}, {}), S("Hesap No.su Olmayan Kayıt Seçilemez."));
}

// Each kind of voucher: the rows it leaves in every ledger and the account's
// balance afterwards; a second save leaves one set of mirrors.
TEST_F(BankaTest, EachKindWritesItsMirrorsOnceAndTheBalanceFollows)
{
    struct Case {
        const char* tip;
        QList<BankaHrkaSatiri> satirlar;
        int bankaSatiri;
        int cariSatiri;
        double cariBorc, cariAlacak;      // sums of the kind's CARIHRK rows
        int kasaGiris, kasaCikis;         // KASAHRKT rows TIP B / A
        double kasaGirisTutar;
        double zb100Bakiye;               // balance of ZB/100 after the save
    };
    // For G, debits of 1000 and 250 on ZB/100 give two bank rows and two account rows crediting
    // 1250, and a balance of -1250, since the balance is credits minus debits. For I, a 500 credit
    // and a 200 debit give one cash-in row of 500, one cash-out row and a balance of 300.
    const QList<Case> cases{
        {"G", {satir("ZB", "100", 1000, 0, "C1"), satir("ZB", "100", 250, 0, "C2")}, 2, 2, 0, 1250, 0, 0, 0, -1250},
        {"H", {satir("ZB", "100", 0, 400, "C1")}, 1, 1, 400, 0, 0, 0, 0, 400},
        {"K", {satir("ZB", "100", 300, 0, "C1"), satir("ZB", "100", 0, 50, "C2")}, 2, 2, 50, 300, 0, 0, 0, -250},
        {"I", {satir("ZB", "100", 0, 500, "", "MERKEZ"), satir("ZB", "100", 200, 0, "", "MERKEZ")}, 2, 0, 0, 0, 1, 1,
         500, 300},
        {"V", {satir("ZB", "100", 0, 700), satir("YK", "300", 700, 0)}, 2, 0, 0, 0, 0, 0, 0, 700},
        {"R", {satir("ZB", "100", 0, 100.1), satir("YK", "300", 100.1, 0)}, 2, 0, 0, 0, 0, 0, 0, 100.1},
        {"A", {satir("ZB", "100", 5000, 0)}, 1, 0, 0, 0, 0, 0, 0, -5000},
        {"M", {satir("ZB", "100", 0, 12.5)}, 1, 0, 0, 0, 0, 0, 0, 12.5},
    };
    for (const auto& c : cases) {
        // Every table is emptied per case, so the counts and sums belong to this kind alone.
        db.exec(S("DELETE FROM BANKHRKA"));
        db.exec(S("DELETE FROM BANKHRK"));
        db.exec(S("DELETE FROM CARIHRK"));
        db.exec(S("DELETE FROM KASAHRKT"));
        BankaHrkFisi f = fis(c.tip, c.satirlar);
        const double no = BankaHrkKaydet(ctx, db, f);
        // The voucher is read back and saved again. The unchanged counts then show that the resave
        // replaces the mirrors instead of adding to them.
        BankaHrkFisi tekrar = *BankaHrkOku(db, no);
        BankaHrkKaydet(ctx, db, tekrar);
        EXPECT_EQ(say(S("BANKHRK")), 1) << c.tip;
        EXPECT_EQ(say(S("BANKHRKA")), c.bankaSatiri) << c.tip;
        EXPECT_EQ(say(S("CARIHRK")), c.cariSatiri) << c.tip;
        EXPECT_DOUBLE_EQ(deger(S("SELECT COALESCE(SUM(BORC), 0) FROM CARIHRK WHERE CRHRK_TUR=:T AND REF_NO=:N"),
                               {{S("T"), S(c.tip)}, {S("N"), no}}),
                         c.cariBorc) << c.tip;
        EXPECT_DOUBLE_EQ(deger(S("SELECT COALESCE(SUM(ALACAK), 0) FROM CARIHRK WHERE CRHRK_TUR=:T AND REF_NO=:N"),
                               {{S("T"), S(c.tip)}, {S("N"), no}}),
                         c.cariAlacak) << c.tip;
        EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='B' AND TIP='B'"))), c.kasaGiris) << c.tip;
        EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='B' AND TIP='A'"))), c.kasaCikis) << c.tip;
        EXPECT_DOUBLE_EQ(deger(S("SELECT COALESCE(SUM(TUTAR), 0) FROM KASAHRKT WHERE REF_TIP='B' AND TIP='B'")),
                         c.kasaGirisTutar) << c.tip;
        const auto b = BankaBakiyeleriOku(db, S("ZB"), S("100"));
        // Without papers at the bank, the cash and current-account totals both equal the voucher's
        // effect.
        EXPECT_NEAR(b.nakitToplam.bakiye(), c.zb100Bakiye, 1e-9) << c.tip;
        EXPECT_NEAR(b.cariHesapToplam.bakiye(), c.zb100Bakiye, 1e-9) << c.tip;
    }
}

// A voucher saved again keeps what the debt closing wrote on its account
// rows (the row's number, the closed part, the closing due date) while each
// row still holds its closed part on its account; a row that moves to another
// account, falls below its closed part or goes away undoes its account's
// closing on both sides, so the closed debits and credits always agree.
TEST_F(BankaTest, ASaveKeepsWhatTheDebtClosingWroteOnItsAccountRows)
{
    struct Case {
        const char* ad;
        std::function<void(BankaHrkFisi&)> degistir; // the outgoing voucher, as read, before its save
        double kapananB1, kapananB2, kapananA;      // closed parts of its two rows and of the payment
        bool kapanisKaldi;                          // its rows keep their number and closing due date
    };
    // Wraps a change to the second row of the outgoing voucher.
    const auto ikinci = [](std::function<void(BankaHrkaSatiri&)> f) {
        return [f](BankaHrkFisi& fis) { f(fis.satirlar[1]); };
    };
    // The outgoing rows debit C1 by 100 and 40, and the later 120 credit closes all of row 1 and
    // 20 of row 2. Raising row 2, or lowering it to exactly 20, keeps the closing. Lowering it to
    // 10, moving it to C2 or removing it clears every closed part. A kapananB2 of -1 means the row
    // no longer exists.
    const QList<Case> cases{
        {"saved again as it is", [](BankaHrkFisi&) {}, 100, 20, 120, true},
        {"the partly closed row raised", ikinci([](BankaHrkaSatiri& s) { s.ALACAK = 60; }), 100, 20, 120, true},
        {"lowered to its closed part", ikinci([](BankaHrkaSatiri& s) { s.ALACAK = 20; }), 100, 20, 120, true},
        {"lowered below its closed part", ikinci([](BankaHrkaSatiri& s) { s.ALACAK = 10; }), 0, 0, 0, false},
        {"moved to another account", ikinci([](BankaHrkaSatiri& s) { s.CARI_KOD = S("C2"); }), 0, 0, 0, false},
        {"taken away", [](BankaHrkFisi& f) { f.satirlar.removeLast(); }, 0, -1, 0, false},
    };
    // The column name is formatted into the SQL, so an expression such as COUNT(*) also works.
    const auto satirDegeri = [this](const char* kolon, const char* tur, double no, int sira) {
        return deger(S("SELECT %1 FROM CARIHRK WHERE CRHRK_TUR=:T AND REF_NO=:N AND SIRANO=:S").arg(S(kolon)),
                     {{S("T"), S(tur)}, {S("N"), no}, {S("S"), sira}});
    };
    const auto kapanisVadesi = [this](const char* tur, double no, int sira) {
        Query q(db, S("SELECT KAPATAN_VADE FROM CARIHRK WHERE CRHRK_TUR=:T AND REF_NO=:N AND SIRANO=:S"));
        q.bind(S("T"), S(tur)).bind(S("N"), no).bind(S("S"), sira).exec();
        return q.next() ? q.date(S("KAPATAN_VADE")) : QDate();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        // CHFIFO is emptied too, since the closing writes there and the checks count it.
        for (const char* t : {"BANKHRKA", "BANKHRK", "CARIHRK", "KASAHRKT", "CHFIFO"})
            db.exec(S("DELETE FROM ") + S(t));
        BankaHrkFisi giden = fis("H", {satir("ZB", "100", 0, 100, "C1"), satir("ZB", "100", 0, 40, "C1")});
        const double h = BankaHrkKaydet(ctx, db, giden);
        BankaHrkFisi gelen = fis("G", {satir("ZB", "100", 120, 0, "C1")});
        // The incoming payment is dated after the outgoing one, and that date becomes the closing
        // due date checked below.
        gelen.TARIH = QDate(2026, 3, 20);
        const double g = BankaHrkKaydet(ctx, db, gelen);
        BorcKapamaFiltresi filtre;
        VadeliKapat(db, filtre);
        // These asserts make sure the closing happened as the cases assume before anything is
        // changed.
        ASSERT_EQ(satirDegeri("KAPANANB", "H", h, 2), 20);
        ASSERT_EQ(satirDegeri("KAPANANA", "G", g, 1), 120);
        const double no1 = satirDegeri("CARI_NO", "H", h, 1), no2 = satirDegeri("CARI_NO", "H", h, 2);
        const QDate vade = kapanisVadesi("H", h, 2);
        ASSERT_EQ(vade, gelen.TARIH);

        BankaHrkFisi tekrar = *BankaHrkOku(db, h);
        c.degistir(tekrar);
        BankaHrkKaydet(ctx, db, tekrar);
        EXPECT_EQ(satirDegeri("KAPANANB", "H", h, 1), c.kapananB1);
        if (c.kapananB2 >= 0)
            EXPECT_EQ(satirDegeri("KAPANANB", "H", h, 2), c.kapananB2);
        else
            EXPECT_EQ(satirDegeri("COUNT(*)", "H", h, 2), 0);
        EXPECT_EQ(satirDegeri("KAPANANA", "G", g, 1), c.kapananA);
        // The account rows are the resaved voucher's lines plus the single incoming row.
        EXPECT_EQ(say(S("CARIHRK")), tekrar.satirlar.size() + 1);
        EXPECT_EQ(kapanisVadesi("H", h, 1).isValid(), c.kapanisKaldi);
        // CHFIFO rows remain exactly when the closing is kept.
        EXPECT_EQ(say(S("CHFIFO")) > 0, c.kapanisKaldi);
        if (c.kapanisKaldi) {
            EXPECT_EQ(satirDegeri("CARI_NO", "H", h, 1), no1);
            EXPECT_EQ(satirDegeri("CARI_NO", "H", h, 2), no2);
            EXPECT_EQ(kapanisVadesi("H", h, 2), vade);
        }
        // Every account's closed debits agree with its closed credits.
        EXPECT_EQ(deger(S("SELECT COUNT(*) FROM (SELECT CARI_KOD FROM CARIHRK GROUP BY CARI_KOD HAVING "
                          "ABS(SUM(COALESCE(KAPANANB,0)) - SUM(COALESCE(KAPANANA,0))) > 0.005) X")),
                  0);
    }
}

// 100 EUR at 30 gives 3000 TL, and 3000 / 32 gives 93.75 USD, both without rounding.
TEST_F(BankaTest, ForeignLinesConvertWithoutRounding)
{
    BankaHrkaSatiri s = satir("ZB", "200", 0, 0);
    s.DOVIZ_KODU = S("EUR");
    s.PARA_BAZ = QLatin1Char('D');
    s.BORC_DVZ = 100;
    s.TL_KURDEGER = 30;
    s.TL_USDEGER = 32;
    BankaHrkFisi f = fis("M", {s});
    BankaHrkKaydet(ctx, db, f);
    // The save fills the converted amounts back into the voucher passed to it.
    EXPECT_DOUBLE_EQ(f.satirlar[0].BORC, 3000);
    EXPECT_DOUBLE_EQ(f.satirlar[0].BORC_USD, 93.75);

    BankaHrkaSatiri yerel = satir("ZB", "100", 10, 0);
    yerel.TL_KURDEGER = 7;
    BankaHrkFisi g = fis("M", {yerel});
    BankaHrkKaydet(ctx, db, g);
    // A TL line's rate of 7 is stored as 1.
    EXPECT_DOUBLE_EQ(g.satirlar[0].TL_KURDEGER, 1);
}

// Each bad voucher gets its message and writes nothing.
TEST_F(BankaTest, BadVouchersAreRefusedAndWriteNothing)
{
    // The lock date falls before the shared voucher date, so only the voucher re-dated below is
    // locked.
    ctx.KilitTarihi = QDate(2026, 1, 31);
    // No TL rate is given and no EUR rate is stored, so this line expects the missing-rate text.
    BankaHrkaSatiri dovizKursuz = satir("ZB", "200", 0, 0);
    dovizKursuz.DOVIZ_KODU = S("EUR");
    dovizKursuz.PARA_BAZ = QLatin1Char('D');
    dovizKursuz.BORC_DVZ = 100;
    struct Case {
        const char* ad;
        BankaHrkFisi fis;
        QString mesaj;
    };
    BankaHrkFisi kilitli = fis("M", {satir("ZB", "100", 10, 0)});
    kilitli.TARIH = QDate(2026, 1, 15);
    BankaHrkaSatiri uzun = satir("ZB", "100", 10, 0);
    // The description is far over the 200-character limit named in the expected text.
    uzun.ACIKLAMA = QString(100000, QLatin1Char('a'));
    const QList<Case> cases{
        {"unbalanced transfer", fis("V", {satir("ZB", "100", 1000, 0), satir("YK", "300", 0, 999.99)}),
         S("Borç-Alacak Toplamları Eşit Olmalı")},
        {"unbalanced card transfer", fis("R", {satir("ZB", "100", 10, 0)}), S("Borç-Alacak Toplamları Eşit Olmalı")},
        {"no lines", fis("M", {}), S("Dikkat Hareket Kaydı olmadan Kayıt Yapılmaz")},
        {"missing cash box", fis("I", {satir("ZB", "100", 10, 0)}), S("Kasa Kodu Seçilmelidir !")},
        {"unknown cash box", fis("I", {satir("ZB", "100", 10, 0, "", "YOK")}), S("Kasa Kodu Seçilmelidir !")},
        {"locked date", kilitli, S("İlgili tarih için işlem yapılamaz!")},
        {"transfer without account", fis("G", {satir("ZB", "100", 10, 0)}), S("Cari Kodu Seçilmelidir !")},
        {"foreign line without a rate", fis("M", {dovizKursuz}),
         KurYokMesaji(S("EUR"), QDate(2026, 3, 10))},
        {"a description of 100,000 characters", fis("M", {uzun}),
         S("ACIKLAMA alanına en çok 200 karakter yazılabilir; yazılan metin 100000 karakter. Kayıt yapılamadı.")},
    };
    // Each case is copied because cases is const while the save takes a modifiable voucher.
    for (auto c : cases) {
        messages.clear();
        EXPECT_FALSE(Guard([&] { BankaHrkKaydet(ctx, db, c.fis); })) << c.ad;
        EXPECT_TRUE(messages.contains(c.mesaj)) << c.ad << ": " << messages.lastText().toStdString();
        // A refused voucher leaves no row in any of the four tables.
        EXPECT_EQ(say(S("BANKHRK")) + say(S("BANKHRKA")) + say(S("CARIHRK")) + say(S("KASAHRKT")), 0) << c.ad;
    }
    // Sums that differ only as binary floats balance.
    BankaHrkFisi f = fis("V", {satir("ZB", "100", 0.1, 0), satir("ZB", "100", 0.2, 0), satir("YK", "300", 0, 0.3)});
    // The debits 0.1 and 0.2 against the credit 0.3 differ only as binary floats, and the voucher
    // must still save.
    EXPECT_TRUE(Guard([&] { BankaHrkKaydet(ctx, db, f); }));
}

// A ledger that cannot be written halfway through the save takes the whole
// voucher back with it.
TEST_F(BankaTest, AFailureInAnyLedgerLeavesNoRow)
{
    struct Case {
        const char* tip;
        const char* tablo;
        QList<BankaHrkaSatiri> satirlar;
    };
    const QList<Case> cases{
        {"G", "CARIHRK", {satir("ZB", "100", 10, 0, "C1")}},
        {"I", "KASAHRKT", {satir("ZB", "100", 10, 0, "", "MERKEZ")}},
    };
    for (const auto& c : cases) {
        const QString tablo = S(c.tablo);
        // Renaming the ledger table makes its writes fail partway through the save with a DbError.
        db.exec(S("ALTER TABLE ") + tablo + S(" RENAME TO ") + tablo + S("_X"));
        BankaHrkFisi f = fis(c.tip, c.satirlar);
        EXPECT_THROW(BankaHrkKaydet(ctx, db, f), DbError) << c.tip;
        // The table is renamed back before counting, so the counts read real tables that must all
        // be empty.
        db.exec(S("ALTER TABLE ") + tablo + S("_X RENAME TO ") + tablo);
        EXPECT_EQ(say(S("BANKHRK")) + say(S("BANKHRKA")) + say(S("CARIHRK")) + say(S("KASAHRKT")), 0) << c.tip;
    }
}

TEST_F(BankaTest, DeleteTakesOnlyTheVouchersOwnRows)
{
    BankaHrkFisi g = fis("G", {satir("ZB", "100", 100, 0, "C1")});
    const double no = BankaHrkKaydet(ctx, db, g);
    // Rows of other documents that happen to carry the same number.
    db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, CRHRK_TUR, REF_NO, BORC) VALUES (900, 1, 'C1', 'N', :N, 5)"),
            {{S("N"), no}});
    // This cash row shares the number but has REF_TIP C, so it must survive too.
    db.exec(S("INSERT INTO KASAHRKT (HRKNO, SIRANO, REF_TIP, TIP, TUTAR) VALUES (:N, 1, 'C', 'B', 5)"), {{S("N"), no}});
    BankaHrkaSatiri diger = satir("YK", "300", 5, 0);
    // This bank row belongs to voucher 9000 and only points at this number through REF_NO.
    diger.HRK_NO = 9000;
    diger.SIRANO = 1;
    diger.TARIH = QDate(2026, 3, 10);
    diger.TIP = S("B");
    diger.REF_NO = no;
    BankaHrkaYaz(db, diger);

    BankaHrkSil(ctx, db, no);
    EXPECT_EQ(say(S("BANKHRK")), 0);
    EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM BANKHRKA WHERE HRK_NO=9000"))), 1);
    EXPECT_EQ(say(S("BANKHRKA")), 1);
    EXPECT_EQ(say(S("CARIHRK")), 1);
    EXPECT_EQ(say(S("KASAHRKT")), 1);

    BankaHrkFisi i = fis("I", {satir("ZB", "100", 10, 0, "", "MERKEZ")});
    const double kasaNo = BankaHrkKaydet(ctx, db, i);
    // A nonzero FIS_NO blocks the delete. Once it is cleared, the delete also removes the
    // voucher's cash rows.
    db.exec(S("UPDATE BANKHRK SET FIS_NO=77 WHERE HRK_NO=:N"), {{S("N"), kasaNo}});
    EXPECT_FALSE(Guard([&] { BankaHrkSil(ctx, db, kasaNo); }));
    EXPECT_EQ(messages.lastText(), S("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."));
    db.exec(S("UPDATE BANKHRK SET FIS_NO=0 WHERE HRK_NO=:N"), {{S("N"), kasaNo}});
    BankaHrkSil(ctx, db, kasaNo);
    EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='B'"))), 0);
}

// The delete refuses a user without the delete right itself, whatever window
// calls it: only "Y" deletes.
TEST_F(BankaTest, DeleteRefusesAUserWithoutTheDeleteRight)
{
    BankaHrkFisi g = fis("G", {satir("ZB", "100", 100, 0, "C1")});
    const double no = BankaHrkKaydet(ctx, db, g);
    // H, O, N, D and an empty letter are each refused before Y is restored below.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.diger09, {"H", "O", "N", "D", ""},
                                     [&] { BankaHrkSil(ctx, db, no); });
    ctx.AktifKullanici.diger09 = S("Y");
    BankaHrkSil(ctx, db, no);
    EXPECT_EQ(say(S("BANKHRK")), 0);
}

TEST_F(BankaTest, AnInvoicePaidTwiceByPosReopensItsVoucher)
{
    // The same invoice reference is prepared twice, first for 1180 and then for 1200.
    BankaHrkFisi f = BankaHrkFaturaOdemeHazirla(ctx, db, S("I"), S("B"), S("K"), 1180, S("100"), S("ZB"), S("C1"),
                                                S("A-12"), 4711);
    const double no = BankaHrkKaydet(ctx, db, f);
    BankaHrkFisi ikinci = BankaHrkFaturaOdemeHazirla(ctx, db, S("I"), S("B"), S("K"), 1200, S("100"), S("ZB"),
                                                     S("C1"), S("A-12"), 4711);
    // The second preparation reuses the first voucher's number, so its save replaces that voucher.
    EXPECT_EQ(ikinci.HRK_NO, no);
    BankaHrkKaydet(ctx, db, ikinci);
    EXPECT_EQ(say(S("BANKHRK")), 1);
    EXPECT_EQ(say(S("BANKHRKA")), 1);
    EXPECT_DOUBLE_EQ(deger(S("SELECT SUM(ALACAK) FROM CARIHRK WHERE CRHRK_TUR='K'")), 1200);
    // The row description is built from the invoice number passed in.
    EXPECT_EQ(BankaHrkOku(db, no)->satirlar[0].ACIKLAMA, S("A-12 Nolu Fatura Ödemesi."));
}

TEST_F(BankaTest, CashAndGeneralBalancesFollowThePapers)
{
    // A customer's cheque at the bank for collection: its clearing row stays
    // out of the cash balance until the card says collected.
    db.exec(S("INSERT INTO CSKART (PORTFOYNO, CS_TIP, SAHIP, SON_DURUMU, CIRO_CKOD, TEMTAHSP_NO, TUTAR, TUTAR_USD, "
              "TUTAR_DOVIZ, DOVIZ_KOD) VALUES (1, :C, 'M', 'V', 'ZB', '100', 600, 15, 600, 'TL')"),
            {{S("C"), S("Ç")}});
    // The cheque row is written directly, dated before the vouchers, and tied to the card by its
    // portfolio number and type.
    BankaHrkaSatiri cek = satir("ZB", "100", 600, 0);
    cek.HRK_NO = 50;
    cek.SIRANO = 1;
    cek.TARIH = QDate(2026, 3, 1);
    cek.TIP = S("V");
    cek.PORTFOYNO = 1;
    cek.CS_TIP = S("Ç");
    BankaHrkaYaz(db, cek);
    BankaHrkFisi a = fis("A", {satir("ZB", "100", 1000, 0)});
    BankaHrkKaydet(ctx, db, a);

    auto b = BankaBakiyeleriOku(db, S("ZB"), S("100"));
    // The current-account total leaves out the cheque row. The cash total also leaves it out while
    // the card's status is V, and the general total includes it: -1000 - 600 = -1600.
    EXPECT_DOUBLE_EQ(b.cariHesapToplam.bakiye(), -1000);
    EXPECT_DOUBLE_EQ(b.nakitToplam.bakiye(), -1000);
    EXPECT_DOUBLE_EQ(b.genelToplam.bakiye(), -1600);
    // A negative balance prints as its size with a dot for thousands, a comma for decimals and the
    // B mark.
    EXPECT_EQ(BankaBakiyeMetni(b.genelToplam.bakiye()), S("1.600,00 (B)"));

    // Once the card's status changes to T, the cash total counts the cheque row as well.
    db.exec(S("UPDATE CSKART SET SON_DURUMU='T'"));
    b = BankaBakiyeleriOku(db, S("ZB"), S("100"));
    EXPECT_DOUBLE_EQ(b.cariHesapToplam.bakiye(), -1000);
    EXPECT_DOUBLE_EQ(b.nakitToplam.bakiye(), -1600);
    EXPECT_DOUBLE_EQ(b.genelToplam.bakiye(), -1600);
    // Up to the day before the opening only the cheque's row counts.
    EXPECT_DOUBLE_EQ(BankaBakiyeleriOku(db, S("ZB"), S("100"), QDate(2026, 3, 9)).nakitToplam.bakiye(), -600);
    // An account without rows prints a placeholder instead of a zero.
    EXPECT_EQ(BankaBakiyeMetni(BankaBakiyeleriOku(db, S("YK"), S("300")).nakitToplam.bakiye()), S("---   "));
}

// Eight workstations post vouchers on the same accounts at once; afterwards
// every account's balance equals its rows and every voucher has one mirror
// per line.
TEST_F(BankaTest, EightConnectionsKeepEveryBalanceEqualToItsRows)
{
    // Eight workers save six vouchers each, so 48 vouchers must exist afterwards.
    constexpr int kIs = 8, kFis = 6;
    // OnWorkstations returns the errors raised by the workers, and an empty list means every
    // worker finished.
    const QStringList hata = test::OnWorkstations(database->profile(), kIs, [&](const Db& own, int i) {
        // Each worker copies ctx and points it at its own connection.
        SessionContext c = ctx;
        c.Database1 = own;
        for (int n = 0; n < kFis; ++n) {
            // The kind alternates with the parity of i + n. The amount 10 * (i + 1) + n differs
            // for each pair of worker and voucher, for example 32 for worker 2's third voucher.
            const char* tip = (i + n) % 2 ? "G" : "H";
            const double tutar = 10.0 * (i + 1) + n;
            BankaHrkFisi f = fis(tip, {tip[0] == 'G' ? satir("ZB", "100", tutar, 0, "C1") : satir("ZB", "100", 0, tutar, "C2"),
                                       tip[0] == 'G' ? satir("YK", "300", tutar, 0, "C2") : satir("YK", "300", 0, tutar, "C1")});
            // A busy database is retried, at most 52 attempts in all. Any other error is rethrown
            // at once, and so is a busy error after the last attempt.
            for (int deneme = 0;; ++deneme) {
                try {
                    BankaHrkKaydet(c, own, f);
                    break;
                } catch (const DbError& e) {
                    if (!e.isBusy() || deneme > 50)
                        throw;
                }
            }
        }
    });
    EXPECT_TRUE(hata.isEmpty()) << hata.join(S("; ")).toStdString();
    EXPECT_EQ(say(S("BANKHRK")), kIs * kFis);
    // Every bank line must have exactly one account mirror.
    EXPECT_EQ(say(S("CARIHRK")), say(S("BANKHRKA")));
    for (const auto& [banka, no] : {std::pair{"ZB", "100"}, std::pair{"YK", "300"}}) {
        // The stored cash balance must equal credits minus debits of the bank rows, so no
        // concurrent save may be lost.
        const double satirlar = deger(S("SELECT SUM(ALACAK) - SUM(BORC) FROM BANKHRKA WHERE BANKA_KOD=:B AND HESAP_NO=:H"),
                                      {{S("B"), S(banka)}, {S("H"), S(no)}});
        EXPECT_NEAR(BankaBakiyeleriOku(db, S(banka), S(no)).nakitToplam.bakiye(), satirlar, 1e-6) << banka;
    }
    // The accounts' mirrors mirror the bank lines, sides swapped.
    EXPECT_NEAR(deger(S("SELECT SUM(BORC) - SUM(ALACAK) FROM CARIHRK")),
                deger(S("SELECT SUM(ALACAK) - SUM(BORC) FROM BANKHRKA")), 1e-6);
    // Every bank row must have an account row with the same number, kind and order.
    EXPECT_EQ(int(deger(S("SELECT COUNT(*) FROM BANKHRKA A WHERE NOT EXISTS (SELECT 1 FROM CARIHRK C WHERE "
                          "C.REF_NO=A.HRK_NO AND C.CRHRK_TUR=A.TIP AND C.SIRANO=A.SIRANO)"))),
              0);
}

} // namespace
