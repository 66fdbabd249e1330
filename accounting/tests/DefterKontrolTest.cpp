// The books check: a small company whose documents are made by the services
// the windows use agrees with itself; each way two records can come apart,
// made by hand on top of it, is named by the check with its table and row.
#include "accounting/check/DefterKontrol.h"
#include "accounting/tests/DefterKartlari.h"
#include "accounting/transfer/MuhEntegre.h"
#include "accounting/transfer/TopluMuh.h"
#include "accounts/bank/Banka.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/portfolio/CekSenet.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "reports/ReportsSchema.h"
#include "reports/stock/Maliyet.h"
#include "stock/slips/StokFisi.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <algorithm>

using namespace tornaly;
using namespace tornaly::accounting;

namespace {

using tornaly::text::S;

// Date of most documents in the fixture; the bulk run posts only this day, so a document dated a
// day later stays unposted.
const QDate Gun(2026, 3, 10);

// Builds one small company whose documents come from the same services the windows call, then
// posts part of them, so the ledger check sees both posted and unposted documents.
class DefterKontrolTest : public test::DbTest {
protected:
    // The reports schema is registered as well as the base one, since belgeler() runs
    // reports::TopluHesapla and the check reads STKAYMAL.
    void registerSchema() override { reports::RegisterSchema(); }
    // Order matters: the database must exist before DefterBaglami, and the cards must exist before
    // belgeler() saves documents that name them.
    void SetUp() override
    {
        // Gives the database that every later step writes to.
        test::DbTest::SetUp();
        test::DefterBaglami(ctx, db);
        // The posts in belgeler() run as this user; ElleFisTest shows that diger10 decides whether
        // a user may write vouchers.
        ctx.AktifKullanici.diger10 = S("Y");
        kartlar();
        belgeler();
    }

    // The cards, the chart and the link parameters the documents name.
    void kartlar()
    {
        // Each code is written with its own code as its name and the same class, group and KEBIR;
        // these are the codes the cards and PARAFAT below name.
        for (const char* k : {"100.01", "100.02", "101.01", "102.01", "120.01", "120.02", "320.01", "600.01"})
            db.exec(S("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR) VALUES (:K, :K, 1, 10, 100)"),
                    {{S("K"), S(k)}});
        // Three current cards, each linked to a chart code; T1 has no documents, and one case
        // deletes it to leave a row whose card is missing.
        for (const auto& [kod, muh] : {std::pair{"C1", "120.01"}, std::pair{"C2", "120.02"}, std::pair{"T1", "320.01"}})
            db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES (:K, :K, :M)"),
                    {{S("K"), S(kod)}, {S("M"), S(muh)}});
        // The documents below name the boxes MERKEZ and SUBE and bank ZB account 100.
        test::KasalarVeBanka(ctx, db);
        // The rate is dated 1 January 2026, before every document date in the fixture.
        db.exec(S("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) VALUES ('USD', :T, 39, 40)"),
                {{S("T"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))}});
        // Link parameters read by the posting code; their values are kept as they stand.
        db.exec(S("INSERT INTO PARAMUH (C_MUH_KAY, ISK_DUS) VALUES ('O', 'D')"));
        db.exec(S("INSERT INTO PARAFAT (MUH_KAY, C_MUH_KAY, S_MUH_KAY, MUH_ELCEK, MUH_KESCEK, MUH_KRSCEK, MUH_TAHCEK) "
                  "VALUES ('E', 'E', 'E', '101.01', '101.01', '101.01', '101.01')"));
        // Stock numbers 1 and 2 (codes P-1 and P-2); both stock slips put both cards on every
        // slip.
        for (int i = 1; i <= 2; ++i)
            db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, ALIS_FYT_TL, SAT_FYT_TL) "
                      "VALUES (:N, :K, 'Parça', 'P', 20, 10, 20)"),
                    {{S("N"), i}, {S("K"), S("P-%1").arg(i)}});
        // Sets the counter one past the highest stock number inserted (2 gives 3); otherwise the
        // counter check would report NEWSTOK as behind the numbers it gave.
        db.exec(S("UPDATE NEWSTOK SET YENINO=3"));
    }

    // Only a positive amount is set on its side, so a zero or a negative leaves BORC or ALACAK at
    // the row's default; an empty `kasa` means no box on the row.
    accounts::CariHrkFisSatiri cariSatir(const char* kod, double borc, double alacak, const char* kasa = "")
    {
        accounts::CariHrkFisSatiri s;
        s.CARI_KOD = S(kod);
        if (borc > 0)
            s.BORC = borc;
        if (alacak > 0)
            s.ALACAK = alacak;
        s.KASAKOD = S(kasa);
        return s;
    }
    // Returns the number CariHrkFisKaydet gives, which the cases bind as CARI_NO of CARIHRKM and
    // CARIHRK.
    double cariFisi(const char* tip, QList<accounts::CariHrkFisSatiri> satirlar)
    {
        accounts::CariHrkFisi f;
        f.TIP = S(tip);
        f.TARIH = Gun;
        f.satirlar = satirlar;
        return accounts::CariHrkFisKaydet(ctx, db, f);
    }
    // One line on bank ZB account 100, in TL at rate 40; an empty `cari` or `kasa` leaves that
    // side unnamed. The returned number is bound as HRK_NO of BANKHRK and BANKHRKA.
    double bankaFisi(const char* tip, double borc, double alacak, const char* cari, const char* kasa, QDate tarih = Gun)
    {
        accounts::BankaHrkFisi f;
        f.TIP = S(tip);
        f.TARIH = tarih;
        accounts::BankaHrkaSatiri s;
        s.SIRANO = 1;
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.BORC = borc;
        s.ALACAK = alacak;
        s.CARI_KOD = S(cari);
        s.KASAKOD = S(kasa);
        s.DOVIZ_KODU = S("TL");
        s.TL_USDEGER = 40;
        f.satirlar << s;
        return accounts::BankaHrkKaydet(ctx, db, f);
    }
    // An empty `cik` or `gir` leaves that depot side empty; both stock cards get the same quantity
    // on the slip.
    double stokFisi(QChar tip, const QString& cik, const QString& gir, double miktar, QDate tarih = Gun)
    {
        // A fresh slip of type `tip` takes its number and defaults from YeniStokFisi; the number
        // is read back from `f` after the save.
        stock::StokFisi f = stock::YeniStokFisi(ctx, db, tip);
        f.TARIH = QDateTime(tarih, QTime(0, 0));
        f.ACIKLAMA1 = S("Defter");
        f.CIKDEPO = cik;
        f.GIRDEPO = gir;
        for (double stok : {1.0, 2.0}) {
            // StokFisineEkle returns the index of the row it added, so the price is set on that
            // row; the two cards must exist, since the summary is dereferenced without a check.
            const int i = stock::StokFisineEkle(ctx, f, *stock::StokKartiOzeti(db, stok), {miktar, std::nullopt, true});
            f.satirlar[i].FIYAT = 10;
        }
        // Writes the slip; its HRKNO is read back from `f` right after.
        stock::StokFisiKaydet(ctx, db, f);
        return f.HRKNO;
    }
    // A TL line at rate 40, the same as the bank line; the code is also written as the line's
    // first description.
    accounts::MahsupSatiri mahsupSatir(const char* tip, const char* kod, double borc, double alacak)
    {
        accounts::MahsupSatiri s;
        s.TIP = S(tip);
        s.KOD = S(kod);
        s.ACIKLAMA1 = S(kod);
        s.BORC = borc;
        s.ALACAK = alacak;
        s.DOVIZ_CINS = S("TL");
        s.KUR_DVZ = 40;
        return s;
    }
    // Posts a single document through the accounting link, with the kind in `tur` and the number
    // in `no`; callers check `sonuc` for Yazildi.
    MuhasebeKaydiSonucu post(QChar tur, double no)
    {
        return MuhasebeKayit(ctx, db, MuhasebeEntegreIstegi{tur, false, {}, no});
    }

    // One document of each kind whose rows the check compares, some posted
    // alone, some in the day's bulk run.
    void belgeler()
    {
        // Each card gets 5 in to depot 1 on 2 January and 1 out on Gun, so both cards move in two
        // months; the monthly cost run then fills STKAYMAL for 2026.
        acilis = stokFisi(u'D', {}, S("1"), 5, QDate(2026, 1, 2));
        fire = stokFisi(u'F', S("1"), {}, 1);
        reports::MaliyetKriter k;
        k.yontem = reports::MaliyetYontemi::Aylik;
        k.yil = 2026;
        reports::TopluHesapla(db, ctx, k, 1, 3);

        // A transfer of 100 from C2's credit to C1's debit with no box; `nakit` puts 500 on C1's
        // credit through box MERKEZ, and the cases expect a KASAHRKT row with REF_TIP 'C' for it.
        virman = cariFisi("V", {cariSatir("C1", 100, 0), cariSatir("C2", 0, 100)});
        nakit = cariFisi("N", {cariSatir("C1", 0, 500, "MERKEZ")});
        // Two incoming bank documents on Gun, for C1 and C2; the bulk run below puts both into one
        // voucher.
        gelenHavale = bankaFisi("G", 1000, 0, "C1", "");
        ikinciHavale = bankaFisi("G", 300, 0, "C2", "");
        // A day later: the bulk run below leaves it unposted.
        bankadanKasaya = bankaFisi("I", 0, 250, "", "MERKEZ", Gun.addDays(1));
        // A 200 transfer from MERKEZ to SUBE; the cases show that it leaves two KASAHRKT rows with
        // REF_TIP 'w', one with HRK_TURU 'B' and one with 'V'.
        accounts::KasaHareketi v;
        v.TARIH = Gun;
        v.HRK_TURU = u'B';
        v.KASAKOD = S("MERKEZ");
        v.KARSIKOD = S("SUBE");
        v.TUTAR = 200;
        transfer = accounts::KasaHareketKaydet(ctx, db, v);

        // Box MERKEZ is debited and C2 credited with 75 each, so the slip balances.
        accounts::MahsupFisi m;
        m.TIP = S("V");
        m.TARIH = Gun;
        m.satirlar = {mahsupSatir("K", "MERKEZ", 75, 0), mahsupSatir("C", "C2", 0, 75)};
        // Line numbers are set 1 and 2 by hand; one case moves the line with SIRA_NO 2 away from
        // its head.
        for (int i = 0; i < m.satirlar.size(); ++i)
            m.satirlar[i].SIRA_NO = i + 1;
        mahsup = accounts::MahsupFisKaydet(ctx, db, m);

        // A cheque slip for C1 with one paper of 1500 on bank ZB, due 30 days after Gun.
        accounts::CSBordro b;
        b.B_TUR = u'0';
        b.BORDROTRH = Gun;
        b.B_CARIKOD = S("C1");
        accounts::CSSatir s = accounts::CSYeniKagit(ctx, db, b, {});
        s.kart.VADETARIH = Gun.addDays(30);
        s.kart.TUTAR = 1500;
        s.kart.TUTAR_DOVIZ = 1500;
        s.kart.tutarVar = true;
        s.kart.SERI_NO = S("SR1");
        s.kart.BANKA_KOD = S("ZB");
        s.kart.HESAP_NO = S("100");
        b.satirlar << s;
        bordro = accounts::CSBordroKaydet(ctx, db, b);

        // Posted alone: the transfer between boxes and the cheque slip.
        EXPECT_EQ(post(u'P', transfer).sonuc, MuhasebeSonucu::Yazildi) << messages.texts().join(S(" | ")).toStdString();
        // Each post is expected to write; on failure the collected messages go into the test
        // output.
        EXPECT_EQ(post(u'E', bordro).sonuc, MuhasebeSonucu::Yazildi) << messages.texts().join(S(" | ")).toStdString();
        // The bank's incoming transfers of the day in one class voucher.
        TopluMuhSecenekleri t;
        // Only Gun is in the run, so `bankadanKasaya`, dated a day later, keeps no voucher.
        t.gun = Gun;
        t.siniflar = {TopluSinif::Banka};
        // Any error from the bulk run would leave the fixture half posted, so the errors are
        // printed in the output.
        const TopluMuhSonucu r = TopluMuhasebelestir(ctx, db, t);
        EXPECT_TRUE(r.hatalar.isEmpty()) << r.hatalar.join(S(" | ")).toStdString();
        // Both 'G' documents must carry a voucher number after the run.
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM BANKHRK WHERE FIS_NO IS NOT NULL AND TIP='G'")), 2);
        // Only the two 'G' rows carry a FIS_NO at this point, so the highest number is the bulk
        // voucher; it is bound as :TOPLU.
        topluFis = sayi(S("SELECT MAX(FIS_NO) FROM BANKHRK"));
        // The cheque slip's own voucher, bound as :VFIS in the cases.
        bordroFisi = sayi(S("SELECT FIS_NO FROM CSBORDRO WHERE BORDRONO=:N"), {{S("N"), bordro}});
    }

    // Returns the first column of the first row as a double, or -1 when there is no row; a NULL
    // value, such as MAX over no rows, comes back as 0.
    double sayi(const QString& sql, const QVariantMap& b = {}) const
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toDouble() : -1;
    }

    // Each key is the placeholder name a case's SQL uses for that document or voucher number.
    QVariantMap numaralar() const
    {
        return {{S("ACILIS"), acilis}, {S("FIRE"), fire},       {S("VIRMAN"), virman},  {S("NAKIT"), nakit},
                {S("HAVALE"), gelenHavale}, {S("HAVALE2"), ikinciHavale}, {S("BK"), bankadanKasaya},
                {S("TRANSFER"), transfer}, {S("MAHSUP"), mahsup}, {S("BORDRO"), bordro}, {S("TOPLU"), topluFis},
                {S("VFIS"), bordroFisi}};
    }

    // Runs a statement binding the fixture's numbers it names.
    void boz(const QString& sql)
    {
        // Only the names the statement holds are bound; a name missing from the map binds an empty
        // QVariant.
        const QVariantMap hepsi = numaralar();
        QVariantMap b;
        for (const QString& ad : Query::placeholderNames(sql))
            b.insert(ad, hepsi.value(ad));
        db.exec(sql, b);
    }

    // Joins the findings' texts one per line, for failure output.
    static QString liste(const QList<DefterBulgusu>& l)
    {
        QStringList s;
        for (const DefterBulgusu& b : l)
            s << b.metin();
        return s.join(QLatin1Char('\n'));
    }

    // All stay 0 until belgeler() fills them from the services' return values.
    double acilis = 0, fire = 0, virman = 0, nakit = 0, gelenHavale = 0, ikinciHavale = 0, bankadanKasaya = 0,
           transfer = 0, mahsup = 0, bordro = 0, topluFis = 0, bordroFisi = 0;
};

// The fixture built through the services alone must give no finding and must not be cancelled.
TEST_F(DefterKontrolTest, BooksKeptByTheServicesAgree)
{
    // Runs with no watcher, so no progress is reported and nothing cancels it.
    const DefterKontrolSonucu r = DefterleriKontrolEt(ctx, db);
    EXPECT_FALSE(r.iptal);
    EXPECT_TRUE(r.bulgular.isEmpty()) << liste(r.bulgular).toStdString();
    // The fixture reaches every ledger the check compares.
    for (const char* t : {"STOKMIK", "STKAYMAL", "CARIHRK", "CARIHRKM", "BANKHRKA", "KASAHRKT", "FISGA", "CSBORAYR",
                          "FIS", "FISAYR"})
        EXPECT_GT(sayi(S("SELECT COUNT(*) FROM ") + S(t)), 0) << t;
}

// Each way two records can come apart, made by hand: the check names the
// comparison, the table and the row.
TEST_F(DefterKontrolTest, EachDisagreementIsNamedWithItsRow)
{
    // One corruption: the statements that make it, and the comparison, table and key text expected
    // in a finding.
    struct Case {
        const char* ad;
        QStringList boz;
        const char* kontrol;
        const char* tablo;
        const char* anahtar; // a part of the row's key
    };
    // Each case changes rows by hand so that two records disagree in one way the check knows.
    const QList<Case> cases{
        {"stock kept apart from its movements", {S("UPDATE STOKMIK SET MIKTAR=MIKTAR+1 WHERE STOK_NO=1 AND DEPO_KOD='1'")},
         "Stok miktarı", "STOKMIK", "Stok No 1, Depo 1"},
        {"a movement without its kept quantity", {S("DELETE FROM STOKMIK WHERE STOK_NO=2")}, "Stok miktarı", "STOKMIK",
         "Stok No 2"},
        {"a stored month that does not add up", {S("UPDATE STKAYMAL SET MIKTAR=MIKTAR+2 WHERE YIL=2026 AND AY=3 AND STOK_NO=1")},
         "Aylık stok tablosu", "STKAYMAL", "2026/3, Stok No 1"},
        {"a month that does not open with the month before",
         {S("UPDATE STKAYMAL SET MIKTAR=MIKTAR+2, GIR_MIK=GIR_MIK+2 WHERE YIL=2026 AND AY=2 AND STOK_NO=2")},
         "Aylık stok tablosu", "STKAYMAL", "2026/3, Stok No 2"},
        {"an opening month that is not the opening slips",
         {S("UPDATE STKAYMAL SET MIKTAR=9 WHERE YIL=2025 AND AY=12 AND STOK_NO=1")}, "Aylık stok tablosu", "STKAYMAL",
         "2025/12, Stok No 1"},
        {"a voucher head apart from its lines", {S("UPDATE CARIHRKM SET ALACAK=499 WHERE CARI_NO=:NAKIT")},
         "Cari fiş toplamı", "CARIHRKM", "CARI_NO"},
        {"a bank voucher head apart from its lines", {S("UPDATE BANKHRK SET BORC=999 WHERE HRK_NO=:HAVALE")},
         "Banka fişi toplamı", "BANKHRK", "HRK_NO"},
        {"an offset slip head apart from its lines", {S("UPDATE FISG SET BORC=70 WHERE HRK_NO=:MAHSUP")},
         "Kasa/mahsup fişi toplamı", "FISG", "HRK_NO"},
        {"a slip line without its head", {S("UPDATE FISGA SET HRK_NO=HRK_NO+1000 WHERE HRK_NO=:MAHSUP AND SIRA_NO=2")},
         "Kasa/mahsup fişi toplamı", "FISGA", "HRK_NO"},
        {"a cheque slip's total apart from its papers", {S("UPDATE CSBORDRO SET TUTAR_T=1400 WHERE BORDRONO=:BORDRO")},
         "Çek/senet bordrosu toplamı", "CSBORDRO", "BORDRONO"},
        {"a bank row on an account that does not exist", {S("UPDATE BANKHRKA SET HESAP_NO='100 ' WHERE HRK_NO=:HAVALE2")},
         "Tanımsız kart", "BANKHRKA", "Hareket No"},
        {"an account row of a card that does not exist", {S("DELETE FROM CARI WHERE CARI_KOD='T1'"),
                                                          S("UPDATE CARIHRK SET CARI_KOD='T1' WHERE CARI_NO=:NAKIT")},
         "Tanımsız kart", "CARIHRK", "Cari No"},
        {"a cash row of a box that does not exist", {S("UPDATE KASAHRKT SET KASAKOD='YOK' WHERE REF_TIP='B'")},
         "Tanımsız kart", "KASAHRKT", "Hareket No"},
        {"a ledger row of a warehouse that does not exist", {S("UPDATE DEPOHRK SET DEPO_KODU='9' WHERE SATISNO=:FIRE")},
         "Tanımsız kart", "DEPOHRK", "Belge"},
        {"a cash mirror with another amount", {S("UPDATE KASAHRKT SET TUTAR=450 WHERE REF_TIP='C' AND HRKNO=:NAKIT")},
         "Kasa aynası", "KASAHRKT", "Cari hareket fişi"},
        {"a cash mirror gone", {S("DELETE FROM KASAHRKT WHERE REF_TIP='B' AND HRKNO=:BK")}, "Kasa aynası", "KASAHRKT",
         "Banka fişi"},
        {"a cash mirror without its document row", {S("UPDATE KASAHRKT SET SIRANO=7 WHERE REF_TIP='M' AND HRKNO=:MAHSUP")},
         "Kasa aynası", "KASAHRKT", "Kasa/mahsup fişi"},
        {"a cash transfer with a third row",
         {S("INSERT INTO KASAHRKT (TARIH, REF_TIP, HRKNO, SIRANO, HRK_TURU, KASAKOD, KARSIKOD, TIP, TUTAR) "
            "SELECT TARIH, REF_TIP, HRKNO, 1, HRK_TURU, KASAKOD, KARSIKOD, TIP, TUTAR FROM KASAHRKT "
            "WHERE HRKNO=:TRANSFER AND REF_TIP='w' AND HRK_TURU='B'")},
         "Kasa virmanı", "KASAHRKT", "Kasa Hareketi"},
        {"a cash transfer whose rows name other boxes",
         {S("UPDATE KASAHRKT SET KARSIKOD='SUBE' WHERE HRKNO=:TRANSFER AND REF_TIP='w' AND HRK_TURU='V'")},
         "Kasa virmanı", "KASAHRKT", "Kasa Hareketi"},
        {"a bank voucher's account row with another amount",
         {S("UPDATE CARIHRK SET ALACAK=900 WHERE CRHRK_TUR='G' AND REF_NO=:HAVALE")}, "Banka fişinin cari hareketi",
         "CARIHRK", "Banka fişi"},
        {"an account's kept total apart from its voucher lines",
         {S("UPDATE HSPBAKIYE SET ALACAK=ALACAK+10 WHERE HSPKODU=(SELECT MIN(HSPKODU) FROM FISAYR WHERE FISNO=:VFIS)")},
         "Hesap toplamı", "HSPBAKIYE", "Hesap "},
        {"a voucher without lines", {S("DELETE FROM FISAYR WHERE FISNO=:VFIS")}, "Muhasebe fişi", "FIS", "Fiş No"},
        {"a voucher that does not balance",
         {S("UPDATE FISAYR SET BORC=BORC+1 WHERE FISNO=:VFIS AND BORC>0"), S("UPDATE FIS SET BORC=BORC+1 WHERE FISNO=:VFIS")},
         "Muhasebe fişi", "FISAYR", "Fiş No"},
        {"a voucher head apart from its lines", {S("UPDATE FIS SET ALACAK=1 WHERE FISNO=:VFIS")}, "Muhasebe fişi", "FIS",
         "Fiş No"},
        {"a line that lost its journal number", {S("UPDATE FISAYR SET YEVMIYE_NO=NULL WHERE FISNO=:TOPLU")},
         "Muhasebe fişi", "FISAYR", "Fiş No"},
        {"a line on a code the chart does not hold",
         {S("UPDATE FISAYR SET HSPKODU='999.99' WHERE FISNO=:VFIS AND SIRANO=1")}, "Muhasebe fişi", "FISAYR", "Fiş No"},
        {"a document marked with a voucher that does not exist",
         {S("UPDATE BANKHRK SET FIS_NO=987654 WHERE HRK_NO=:HAVALE")}, "Muhasebe işareti", "BANKHRK", "Banka fişi"},
        {"a document marked with a voucher of another kind",
         {S("UPDATE CSBORDRO SET FIS_NO=:TOPLU WHERE BORDRONO=:BORDRO")}, "Muhasebe işareti", "CSBORDRO",
         "Çek/senet bordrosu"},
        {"a voucher whose document lost its mark", {S("UPDATE CSBORDRO SET FIS_NO=NULL WHERE BORDRONO=:BORDRO")},
         "Muhasebe fişinin belgesi", "FIS", "Fiş No"},
        {"a voucher whose document is deleted", {S("DELETE FROM KASAHRKT WHERE HRKNO=:TRANSFER AND REF_TIP='w'")},
         "Muhasebe fişinin belgesi", "FIS", "Fiş No"},
        {"a class voucher no document points to", {S("UPDATE BANKHRK SET FIS_NO=NULL WHERE FIS_NO=:TOPLU")},
         "Muhasebe fişinin belgesi", "FIS", "toplu"},
        {"a document in a class voucher and in one of its own",
         {S("UPDATE FIS SET ENT_TIP='B', ENT_REF_NO=:HAVALE WHERE FISNO=:VFIS")},
         "Çift muhasebe kaydı", "FIS", "Fiş No"},
        {"a document named by the lines of two vouchers",
         {S("UPDATE FISAYR SET ENT_REF_TIP='B', ENT_REF_NO=:HAVALE WHERE FISNO=:VFIS")}, "Çift muhasebe kaydı", "FISAYR",
         "Belge"},
        {"a posted document changed behind its voucher",
         {S("UPDATE BANKHRKA SET BORC=5000 WHERE HRK_NO=:HAVALE"), S("UPDATE BANKHRK SET BORC=5000 WHERE HRK_NO=:HAVALE")},
         "Belge tutarı", "FIS", "toplu"},
        {"a posted cash transfer changed behind its voucher",
         {S("UPDATE KASAHRKT SET TUTAR=250 WHERE HRKNO=:TRANSFER AND REF_TIP='w'")}, "Belge tutarı", "FIS", "Kasa hareketi"},
        {"a slip line without its head's voucher number", {S("UPDATE FISGA SET FIS_NO=55 WHERE HRK_NO=:MAHSUP")},
         "Satırdaki fiş numarası", "FISGA", "Kasa/mahsup fişi"},
        {"a voucher line without its head's voucher number", {S("UPDATE CARIHRK SET FIS_NO=12 WHERE CARI_NO=:VIRMAN")},
         "Satırdaki fiş numarası", "CARIHRK", "Cari hareket fişi"},
        {"a cash mirror without its document's voucher number",
         {S("UPDATE KASAHRKT SET FIS_NO=77 WHERE REF_TIP='C' AND HRKNO=:NAKIT")}, "Satırdaki fiş numarası", "KASAHRKT",
         "Cari hareket fişi"},
        {"a cash transfer whose rows carry two voucher numbers",
         {S("UPDATE KASAHRKT SET FIS_NO=NULL WHERE HRKNO=:TRANSFER AND HRK_TURU='V'")}, "Satırdaki fiş numarası",
         "KASAHRKT", "Kasa Hareketi"},
        {"a journal number used twice", {S("UPDATE FIS SET YEVMIYE_NO=(SELECT YEVMIYE_NO FROM FIS WHERE FISNO=:TOPLU) "
                                           "WHERE FISNO=:VFIS"),
                                         S("UPDATE FISAYR SET YEVMIYE_NO=(SELECT YEVMIYE_NO FROM FIS WHERE FISNO=:TOPLU) "
                                           "WHERE FISNO=:VFIS")},
         "Numara tekrarı", "FIS", "Yevmiye No"},
        {"a counter behind the numbers it gave", {S("UPDATE NEWCARI SET YENINO=1")}, "Sayaç", "NEWCARI", "NEWCARI"},
    };
    // Each case runs in its own transaction and is rolled back, so one corruption never shows up
    // in another case's findings.
    for (const Case& c : cases) {
        Transaction tx(db);
        for (const QString& sql : c.boz)
            boz(sql);
        const DefterKontrolSonucu r = DefterleriKontrolEt(ctx, db);
        // A case passes when some finding has the expected comparison and table, a key holding the
        // expected text, and both the expected and the found value filled in.
        bool bulundu = false;
        for (const DefterBulgusu& b : r.bulgular)
            bulundu |= b.kontrol == S(c.kontrol) && b.tablo == S(c.tablo) && b.anahtar.contains(S(c.anahtar)) &&
                       !b.beklenen.isEmpty() && !b.bulunan.isEmpty();
        // Prints the case's name and every finding, so a miss shows what the check reported
        // instead.
        EXPECT_TRUE(bulundu) << c.ad << "\n" << liste(r.bulgular).toStdString();
        // Undoes this case's changes before the next one starts.
        tx.rollback();
    }
    // Each change was undone: the books agree again.
    EXPECT_TRUE(DefterleriKontrolEt(ctx, db).bulgular.isEmpty());
}

// The check reports its progress and asks whether to cancel; it stops only between comparisons.
TEST_F(DefterKontrolTest, ProgressRunsToTheEndAndCancelStopsBetweenComparisons)
{
    QList<int> adimlar;
    QStringList adlar;
    int toplam = 0;
    DefterKontrolIzleyici iz;
    // Records every done count and the last total, and each step name once, in the order first
    // seen.
    iz.ilerleme = [&](int bitti, int t, const QString& ad) {
        adimlar << bitti;
        toplam = t;
        if (!ad.isEmpty() && !adlar.contains(ad))
            adlar << ad;
    };
    const DefterKontrolSonucu r = DefterleriKontrolEt(ctx, db, iz);
    EXPECT_FALSE(r.iptal);
    // The steps reported must be exactly DefterKontrolAdimlari, in the same order.
    EXPECT_EQ(adlar, DefterKontrolAdimlari());
    ASSERT_FALSE(adimlar.isEmpty());
    // Done counts never go backwards.
    EXPECT_TRUE(std::is_sorted(adimlar.begin(), adimlar.end()));
    // The last report must reach the total, so the run finished.
    EXPECT_EQ(adimlar.last(), toplam);

    // A stock corruption, then a cancel after the first comparison: what
    // was found so far comes back, and the later comparisons never ran.
    Transaction tx(db);
    // A corruption that the first comparison, 'Stok miktarı', finds.
    boz(S("UPDATE STOKMIK SET MIKTAR=MIKTAR+1 WHERE STOK_NO=1"));
    // A counter corruption that only a later comparison would find; it must not appear once the
    // run is cancelled.
    boz(S("UPDATE NEWCARI SET YENINO=1"));
    int soruldu = 0;
    DefterKontrolIzleyici iptal;
    // Returns false on the first call and true from the second, so exactly one comparison runs
    // before the stop.
    iptal.iptalMi = [&] { return ++soruldu > 1; };
    const DefterKontrolSonucu k = DefterleriKontrolEt(ctx, db, iptal);
    EXPECT_TRUE(k.iptal);
    // Only the first comparison's finding comes back.
    ASSERT_EQ(k.bulgular.size(), 1) << liste(k.bulgular).toStdString();
    EXPECT_EQ(k.bulgular[0].kontrol, S("Stok miktarı"));
}

} // namespace
