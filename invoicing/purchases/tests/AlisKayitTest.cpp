/*
 * Runs purchase documents through save, change and delete against a test database and checks what
 * each leaves behind: stock quantity, moving-average cost, last price, account postings,
 * waybill-invoice links and order receipts. Each test builds documents with belge from a kind and
 * lines of {part, quantity, price}, stores them with kaydet or AlisKaydet, and reads results back
 * through maliyet, miktar, sonFiyat and num. The expectations assume part 1 starts with 10 at 5,
 * with supplier T001 and customer M001. Table-driven tests call sifirla between cases so that no
 * case sees another's rows. Refusals are checked three ways: Guard returns false, messages holds
 * the expected last text, and the tables are unchanged. Concurrency is covered both by a second
 * connection holding a stale copy and by eight threads, each on its own connection.
 */
#include "AlisFixture.h"

#include "accounts/closing/BorcKapama.h"

#include "guard/FormGuard.h"
#include "services/KurBul.h"
#include "sql/SqlHelpers.h"
#include "invoicing/sales/Satis.h"
#include "stock/ledger/DepoHrk.h"
#include "stock/ledger/Maliyet.h"

#include <atomic>
#include <random>
#include <thread>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace tornaly::test {
namespace {

const QString kI = QStringLiteral("İ");

// The moving average runs in the order purchases are saved; a change or a
// delete takes out exactly what the stored lines put in.
TEST_F(AlisTest, CostFollowsTheSavedOrderAndIsTakenBackExactly)
{
    // One scenario: adimlar runs after a reset, then part parca must show cost maliyet and
    // quantity miktar.
    struct Case {
        const char* ad;
        std::function<void()> adimlar;
        double parca, maliyet, miktar;
    };
    const QList<Case> cases{
        {"first purchase of a part without stock", [&] {
             // Part 2 has no stock before this, so buying 4 at 10 makes its cost exactly 10.
             AlisBelge b = belge(QStringLiteral("R"), {{2, 4, 10}});
             kaydet(b);
         }, 2, 10, 4},
        {"10 at 5 on hand, 10 bought for 80", [&] {
             AlisBelge b = belge(QStringLiteral("R"), {{1, 10, 8}});
             // (10 × 5 + 10 × 8) / 20 = 6.5, with 20 on hand.
             kaydet(b);
         }, 1, 6.5, 20},
        {"that purchase changed to 5 for 40", [&] {
             AlisBelge b = belge(QStringLiteral("R"), {{1, 10, 8}});
             kaydet(b);
             // The change takes out the stored 10 at 8 and puts in 5 at 8: (50 + 40) / 15 = 6.
             b.satirlar[0].MIKTAR = 5;
             kaydet(b);
         }, 1, 6, 15},
        {"that purchase deleted", [&] {
             AlisBelge b = belge(QStringLiteral("R"), {{1, 10, 8}});
             kaydet(b);
             // Taking the 80 back out leaves 50 / 10 = 5, the opening cost.
             EXPECT_TRUE(sil(b.alisNo()));
         }, 1, 5, 10},
        {"two lines of one part count the earlier one", [&] {
             // Lines average in order: 10 at 8 gives 6.5 on 20, then 10 at 11 gives (130 + 110) /
             // 30 = 8.
             AlisBelge b = belge(QStringLiteral("R"), {{1, 10, 8}, {1, 10, 11}});
             kaydet(b);
         }, 1, 8, 30},
        {"back-dated purchase meets today's stock", [&] {
             // Saved first though dated later; the earlier-dated one then averages onto the stock
             // already there, so the result matches the two-line case: 8 on 30.
             AlisBelge son = belge(QStringLiteral("R"), {{1, 10, 8}}, {}, QDate(2026, 3, 10));
             kaydet(son);
             AlisBelge once = belge(QStringLiteral("R"), {{1, 10, 11}}, {}, QDate(2026, 3, 1));
             kaydet(once);
         }, 1, 8, 30},
        {"a customer's return waybill averages like a purchase", [&] {
             // Kind L counts like R, giving the same 6.5 on 20.
             AlisBelge b = belge(QStringLiteral("L"), {{1, 10, 8}});
             kaydet(b);
         }, 1, 6.5, 20},
        {"stock driven to 0, then bought", [&] {
             // A stock movement on part 1 that leaves nothing on hand, as the expected 5 after
             // buying 5 shows; the purchase then sets the cost to its own 7.
             stock::DepoHrkYaz(db, stock::DepoHrkBelge::Belge(77, u'S'),
                               {stock::DepoHrkHareket(u'S', 1, {}, 1, QStringLiteral("1"),
                                                      QDateTime(QDate(2026, 2, 1), QTime()), 10, 9.0)});
             AlisBelge b = belge(QStringLiteral("R"), {{1, 5, 7}});
             kaydet(b);
         }, 1, 7, 5},
        {"deleting the only stock leaves the cost", [&] {
             stock::DepoHrkYaz(db, stock::DepoHrkBelge::Belge(77, u'S'),
                               {stock::DepoHrkHareket(u'S', 1, {}, 1, QStringLiteral("1"),
                                                      QDateTime(QDate(2026, 2, 1), QTime()), 10, 9.0)});
             AlisBelge b = belge(QStringLiteral("R"), {{1, 5, 7}});
             kaydet(b);
             // With nothing on hand after the delete, the cost stays at 7 instead of going back.
             EXPECT_TRUE(sil(b.alisNo()));
         }, 1, 7, 0},
        {"a header discount taken back", [&] {
             AlisBelge b = belge(QStringLiteral("R"), {{1, 10, 8}});
             // A 10% header discount lowers the line's value from 80 to 72.
             b.set(QStringLiteral("YUZDE"), 10.0);
             kaydet(b); // (50 + 72) / 20
             EXPECT_NEAR(maliyet(1), 6.1, 1e-9);
             b.set(QStringLiteral("YUZDE"), 0.0);
             kaydet(b); // 72 out, 80 in
         }, 1, 6.5, 20},
        {"a waybill changed into an invoice-waybill", [&] {
             // Saved as a waybill first, so its stock is already in when it turns into kind R.
             AlisBelge b = belge(kI, {{1, 10, 8}});
             kaydet(b);
             b.set(QStringLiteral("TIP"), QStringLiteral("R"));
             b.set(QStringLiteral("FATIRSNO"), QStringLiteral("F-1"));
             b.set(QStringLiteral("FATARIH"), QDateTime(QDate(2026, 3, 12), QTime()));
             // The re-save must not add the 10 at 8 a second time: cost stays 6.5 and quantity
             // stays 20.
             kaydet(b);
         }, 1, 6.5, 20},
        {"an invoice moves neither stock nor cost", [&] {
             // Kind F on its own leaves part 1 at its opening 10 at 5.
             AlisBelge b = belge(QStringLiteral("F"), {{1, 10, 8}});
             kaydet(b);
         }, 1, 5, 10},
    };
    for (const Case& c : cases) {
        // Every case starts from the same stored state, so one case's rows never feed another
        // case's average.
        sifirla();
        c.adimlar();
        // Cost gets a looser tolerance than quantity because it is the result of divisions.
        EXPECT_NEAR(maliyet(c.parca), c.maliyet, 1e-6) << c.ad;
        EXPECT_NEAR(miktar(c.parca), c.miktar, 1e-9) << c.ad;
    }
}

// Recalculating costs from scratch ("Stok Maliyeti Hesapla", and a stock
// slip priced at the purchases' average) counts the opening stock and the
// purchases of kinds F, R, L and E: part 1 holds 10 at 5, and one document
// of each kind brings 10 at 8.
TEST_F(AlisTest, CostRecalculationCountsThePurchaseKindsFRLE)
{
    struct Case { QString tip; double maliyet; };
    // Kinds F, R, L and E give (50 + 80) / 20 = 6.5; the waybill kind and kind A are left out and
    // keep 5.
    const QList<Case> cases{
        {QStringLiteral("F"), 6.5}, {QStringLiteral("R"), 6.5}, {QStringLiteral("L"), 6.5},
        {QStringLiteral("E"), 6.5}, {kI, 5},                    {QStringLiteral("A"), 5},
    };
    for (const Case& c : cases) {
        sifirla();
        AlisBelge b = belge(c.tip, {{1, 10, 8}});
        // For kind F the save itself leaves the cost at 5, as the saved-order test shows; only the
        // recalculation below brings it to 6.5.
        kaydet(b);
        stock::MaliyetYenidenHesapla(db);
        EXPECT_NEAR(maliyet(1), c.maliyet, 1e-6) << c.tip.toStdString();
        // The purchases' average must exist once part 1 has purchases, and must agree with the
        // recalculated cost.
        const std::optional<double> ortalama = stock::AlislarinOrtalamasi(db, 1);
        ASSERT_TRUE(ortalama.has_value()) << c.tip.toStdString();
        EXPECT_NEAR(*ortalama, c.maliyet, 1e-6) << c.tip.toStdString();
    }
}

TEST_F(AlisTest, SavePostsStockLastPriceAndTheSuppliersCredit)
{
    // Part 1 is 4 at 100 less 10%, which is 360, and the 5% header discount brings it to 342 with
    // 18% VAT; part 2 is 2 at 50 less 5%, which is 95.
    AlisBelge b = belge(QStringLiteral("R"), {{1, 4, 100, 10, 18}, {2, 2, 50}});
    b.set(QStringLiteral("YUZDE"), 5.0);
    // A labour line of SAT_TIP I: 40 less the header's 5% adds 38 to the net but nothing to stock.
    AlisSatir iscilik;
    iscilik.SIRANO = 3;
    iscilik.SAT_TIP = QStringLiteral("I");
    iscilik.STOK_KODU = QStringLiteral("MONTAJ");
    iscilik.STOK_ADI = QStringLiteral("Montaj");
    iscilik.MIKTAR = 1;
    iscilik.FIYAT_TL = 40;
    b.satirlar << iscilik;
    // An empty due date lets the save derive one from the supplier card.
    b.set(QStringLiteral("VADETRH"), QVariant());
    kaydet(b);
    // GER_TUT 342 on 4 pieces; labour has no stock row and no cost.
    EXPECT_DOUBLE_EQ(sonFiyat(1), 85.5);
    // 95 spread over 2 pieces.
    EXPECT_DOUBLE_EQ(sonFiyat(2), 47.5);
    // One stock row per part line and none for labour.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :N AND TIP = 'A'"),
                  {{QStringLiteral("N"), b.alisNo()}}), 2);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT FIYAT FROM DEPOHRK WHERE SATISNO = :N AND TIP = 'A' AND SIRANO = 1"),
                         {{QStringLiteral("N"), b.alisNo()}}), 85.5);
    const double net = b.deger(QStringLiteral("NETTUT")).toDouble();
    // 342 with VAT, plus 95 and 38 with none.
    EXPECT_NEAR(net, 342 * 1.18 + 95 + 38, 1e-9);
    // The supplier's credit, posted under kind A, equals the document's net.
    EXPECT_NEAR(num(QStringLiteral("SELECT ALACAK FROM CARIHRK WHERE CRHRK_TUR = 'A' AND REF_NO = :N"),
                    {{QStringLiteral("N"), b.alisNo()}}), net, 1e-9);
    Query q(db, QStringLiteral("SELECT ACIKLAMA, CARI_KOD, ALT_TIP FROM CARIHRK WHERE REF_NO = :N"));
    q.bind(QStringLiteral("N"), b.alisNo()).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("ACIKLAMA")), b.deger(QStringLiteral("FATIRSNO")).toString() + QStringLiteral(" No.lu Alış Fat."));
    EXPECT_EQ(q.str(QStringLiteral("CARI_KOD")), QStringLiteral("T001"));
    // A purchase leaves the sub-type empty; a return invoice sets it to A, as the next test
    // checks.
    EXPECT_TRUE(q.str(QStringLiteral("ALT_TIP")).isEmpty());
    // Due date: invoice date + the card's 30 days.
    EXPECT_EQ(AlisOku(db, b.alisNo()).deger(QStringLiteral("VADETRH")).toDateTime().date(), QDate(2026, 4, 9));
}

// A long document: every one of its parts gets its own cost and last price,
// whatever the lines' order, on a save, a change and a delete.
TEST_F(AlisTest, ALongDocumentSetsEveryPartsCostAndLastPrice)
{
    // Parts 4 to 26 exist for this test only, with cost 0, so an odd part's cost comes wholly from
    // its line.
    constexpr int kIlk = 4, kSon = 26;
    for (int p = kIlk; p <= kSon; ++p) {
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, ALIS_FYT_TL, "
                               "MALIYET_FYT_TL) VALUES (:N, :K, :A, 'P', 20, 7, 0)"),
                {{QStringLiteral("N"), p}, {QStringLiteral("K"), QStringLiteral("P-%1").arg(p)},
                 {QStringLiteral("A"), QStringLiteral("Parça %1").arg(p)}});
        // Only even parts get an opening stock, so one document covers both averaging onto stock
        // and a first stock.
        if (p % 2 == 0)
            acilis(p, 10, 5); // even parts hold 10 at 5
    }
    // Lines from the last part down, so the save's part order is not the lines'.
    const auto satirlar = [&](double carpan) {
        QList<Satir> l;
        for (int p = kSon; p >= kIlk; --p)
            l.append({double(p), carpan * (p % 3 + 1), double(p)});
        return l;
    };
    // Even parts average onto 10 at 5: for p = 4 and carpan 1 that is (50 + 2 × 4) / 12 ≈ 4.833.
    // Odd parts simply take the price, so p = 5 gives 5.
    const auto beklenen = [&](int p, double carpan) {
        const double q = carpan * (p % 3 + 1), f = p;
        return p % 2 == 0 ? (50 + q * f) / (10 + q) : f;
    };
    AlisBelge b = belge(QStringLiteral("R"), satirlar(1));
    kaydet(b);
    for (int p = kIlk; p <= kSon; ++p) {
        EXPECT_NEAR(maliyet(p), beklenen(p, 1), 1e-9) << "part " << p;
        EXPECT_DOUBLE_EQ(sonFiyat(p), p) << "part " << p;
        // Even parts hold 10 plus the line; odd parts hold only the line.
        EXPECT_DOUBLE_EQ(miktar(p), (p % 2 == 0 ? 10 : 0) + (p % 3 + 1)) << "part " << p;
    }
    // Every quantity doubled: the first lines' cost out, the new ones' in.
    for (qsizetype i = 0; i < b.satirlar.size(); ++i)
        b.satirlar[i].MIKTAR *= 2;
    // For p = 4 the doubled line is 4 at 4, so (50 + 16) / 14 ≈ 4.714; this holds only if the
    // first 2 at 4 was taken out.
    kaydet(b);
    for (int p = kIlk; p <= kSon; ++p)
        EXPECT_NEAR(maliyet(p), beklenen(p, 2), 1e-6) << "part " << p;
    EXPECT_TRUE(sil(b.alisNo()));
    // Even parts return to the opening 5 once all of the document's lines are taken out.
    for (int p = kIlk; p <= kSon; p += 2)
        EXPECT_NEAR(maliyet(p), 5, 1e-6) << "part " << p;
}

TEST_F(AlisTest, ReturnInvoiceCreditsTheCustomerWithSubTypeA)
{
    // A return invoice for 1 piece of part 3.
    AlisBelge b = belge(QStringLiteral("E"), {{3, 1, 20}});
    kaydet(b);
    Query q(db, QStringLiteral("SELECT ACIKLAMA, CARI_KOD, ALT_TIP, ALACAK FROM CARIHRK WHERE REF_NO = :N"));
    q.bind(QStringLiteral("N"), b.alisNo()).exec();
    ASSERT_TRUE(q.next());
    // The text names a sales return rather than a purchase, and the account is the customer M001.
    EXPECT_TRUE(q.str(QStringLiteral("ACIKLAMA")).endsWith(QStringLiteral(" No.lu Satış İade Fat.")));
    EXPECT_EQ(q.str(QStringLiteral("CARI_KOD")), QStringLiteral("M001"));
    EXPECT_EQ(q.str(QStringLiteral("ALT_TIP")), QStringLiteral("A"));
    // The returned piece enters part 3's stock.
    EXPECT_DOUBLE_EQ(miktar(3), 1);
}

// The clerk books a waybill, later invoices it, changes the invoice and
// deletes both; stock, cost and links are checked at each step.
TEST_F(AlisTest, WaybillInvoiceChangeDelete)
{
    // Waybill IRS-1 for part 1 (10 at 8) and part 2 (2 at 30).
    AlisBelge irs = belge(kI, {{1, 10, 8}, {2, 2, 30}}, QStringLiteral("IRS-1"));
    kaydet(irs);
    EXPECT_DOUBLE_EQ(miktar(1), 20);
    EXPECT_NEAR(maliyet(1), 6.5, 1e-9);
    // A waybill posts nothing to any account.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM CARIHRK")), 0);
    // It is listed as not yet invoiced for its supplier.
    EXPECT_EQ(FaturalanmamisIrsaliyeler(db, QStringLiteral("T001")), QList<double>{irs.alisNo()});

    // A kind A header with no lines; IrsaliyeEkle fills it from the waybill.
    AlisBelge fat = belge(QStringLiteral("A"), {}, QStringLiteral("FAT-9"));
    fat.set(QStringLiteral("CARIKOD"), QStringLiteral("T001"));
    // Guard returns true when the call ends without a refusal.
    ASSERT_TRUE(Guard([&] { IrsaliyeEkle(ctx, db, fat, irs.alisNo()); }));
    EXPECT_EQ(fat.tip(), QStringLiteral("F")); // a return invoice becomes a purchase invoice
    EXPECT_EQ(fat.satirlar.size(), 2);
    EXPECT_EQ(fat.deger(QStringLiteral("IRS_NO")).toString(), QStringLiteral("IRS-1"));
    kaydet(fat);
    const QVariantMap f{{QStringLiteral("F"), fat.alisNo()}, {QStringLiteral("I"), irs.alisNo()}};
    // Invoicing moves no stock again: quantity and cost are as the waybill left them.
    EXPECT_DOUBLE_EQ(miktar(1), 20);
    EXPECT_NEAR(maliyet(1), 6.5, 1e-9);
    // The invoice writes no stock rows of its own; instead, the waybill's lines carry its number
    // in FAT_NO.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :F"), f), 0);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE ALIS_NO = :I AND FAT_NO = :F"), f), 2);
    // The waybill's FATIRSNO records the invoice number.
    EXPECT_EQ(AlisOku(db, irs.alisNo()).deger(QStringLiteral("FATIRSNO")).toString(), QStringLiteral("FAT-9"));
    EXPECT_GT(num(QStringLiteral("SELECT ALACAK FROM CARIHRK WHERE REF_NO = :F"), f), 0);
    EXPECT_TRUE(FaturalanmamisIrsaliyeler(db, QStringLiteral("T001")).isEmpty());

    // The invoiced waybill cannot go first.
    EXPECT_FALSE(sil(irs.alisNo()));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Bu İrsaliye Faturalaştırılmış. Önce Faturalarını Silmelisiniz!"));

    // A line taken off the invoice becomes uninvoiced again.
    fat.satirlar.removeLast();
    // Saving with one line fewer unlinks that waybill line; part 2's stock stays, since it came
    // from the waybill.
    kaydet(fat);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE ALIS_NO = :I AND FAT_NO = :F"), f), 1);
    EXPECT_EQ(FaturalanmamisIrsaliyeler(db, QStringLiteral("T001")), QList<double>{irs.alisNo()});
    EXPECT_DOUBLE_EQ(miktar(2), 2);

    // Changing the waybill keeps its invoiced mark and writes its rows once.
    AlisBelge irs2 = AlisOku(db, irs.alisNo());
    kaydet(irs2);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE ALIS_NO = :I AND FAT_NO = :F"), f), 1);
    // Still exactly two stock rows under the waybill's number, one per line.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :I AND TIP = 'A'"), f), 2);
    EXPECT_NEAR(maliyet(1), 6.5, 1e-9);

    // Deleting the invoice clears every link, the waybill's invoice number and the account
    // posting, yet leaves the stock the waybill brought.
    EXPECT_TRUE(sil(fat.alisNo()));
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE FAT_NO IS NOT NULL")), 0);
    EXPECT_TRUE(AlisOku(db, irs.alisNo()).deger(QStringLiteral("FATIRSNO")).toString().isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM CARIHRK")), 0);
    EXPECT_DOUBLE_EQ(miktar(1), 20);

    // Only now can the waybill be deleted; its delete takes back 10 at 8, so part 1 returns to 10
    // at 5 and part 2 to 0.
    EXPECT_TRUE(sil(irs.alisNo()));
    EXPECT_DOUBLE_EQ(miktar(1), 10);
    EXPECT_NEAR(maliyet(1), 5, 1e-9);
    EXPECT_DOUBLE_EQ(miktar(2), 0);
}

TEST_F(AlisTest, ALineTakenByAnotherInvoiceMeanwhileRefusesTheSave)
{
    // A one-piece waybill, then two invoices that are both filled from it before either is saved.
    AlisBelge irs = belge(kI, {{1, 1, 8}}, QStringLiteral("IRS-2"));
    kaydet(irs);
    AlisBelge a = belge(QStringLiteral("F"), {}, QStringLiteral("FA"));
    AlisBelge b = belge(QStringLiteral("F"), {}, QStringLiteral("FB"));
    ASSERT_TRUE(Guard([&] { IrsaliyeEkle(ctx, db, a, irs.alisNo()); }));
    ASSERT_TRUE(Guard([&] { IrsaliyeEkle(ctx, db, b, irs.alisNo()); }));
    // Invoice a takes the waybill line first.
    kaydet(a);
    // b still holds the line it copied; its save finds the line already linked to a and refuses.
    EXPECT_FALSE(Guard([&] { AlisKaydet(ctx, db, b); }));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("İrsaliye satırı başka bir faturaya aktarılmış. İrsaliyeyi yeniden ekleyiniz."));
    // The refused invoice is not stored at all.
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE ALIS_NO = :N"), {{QStringLiteral("N"), b.alisNo()}}), 0);
}

// Two workstations hold one document. The later save of a copy read before
// the other workstation's save is refused: the stored document, its stock,
// the part's cost and the account stay as the other left them; a copy read
// again saves.
TEST_F(AlisTest, ASaveOverAnOlderCopyIsRefused)
{
    struct Case {
        const char* ad;
        QString tip;
        // baskasi acts on the other connection: it changes or invoices the document after eski was
        // read.
        std::function<void(const Db& other, double alisNo)> baskasi;
    };
    const QList<Case> cases{
        {"the same purchase saved elsewhere", QStringLiteral("R"),
         [&](const Db& other, double no) {
             AlisBelge o = AlisOku(other, no);
             o.set(QStringLiteral("ACIKLAMA"), QStringLiteral("birinci"));
             o.satirlar[0].MIKTAR = 4;
             EXPECT_TRUE(Guard([&] { AlisKaydet(ctx, other, o); })) << messages.lastText().toStdString();
         }},
        {"the waybill invoiced elsewhere", kI,
         [&](const Db& other, double no) {
             AlisBelge f = belge(QStringLiteral("F"), {}, QStringLiteral("FAT-O"));
             ASSERT_TRUE(Guard([&] { IrsaliyeEkle(ctx, other, f, no); }));
             EXPECT_TRUE(Guard([&] { AlisKaydet(ctx, other, f); })) << messages.lastText().toStdString();
         }},
    };
    // A second connection to the same database stands in for the other workstation.
    const Db other = database->open(QStringLiteral("alis-other"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        sifirla();
        AlisBelge b = belge(c.tip, {{1, 10, 8}}, QStringLiteral("B-1"));
        kaydet(b);
        // The copy read before the other workstation acts.
        AlisBelge eski = AlisOku(db, b.alisNo());
        c.baskasi(other, b.alisNo());
        // What is stored after the other workstation's action, kept for comparison after the
        // refused save.
        const AlisBelge saklanan = AlisOku(db, b.alisNo());
        const double mik = miktar(1), mal = maliyet(1);
        const double cari = num(QStringLiteral("SELECT COALESCE(SUM(ALACAK), 0) FROM CARIHRK"));

        eski.set(QStringLiteral("ACIKLAMA"), QStringLiteral("ikinci"));
        // A changed quantity, which would move stock and cost if the save went through.
        eski.satirlar[0].MIKTAR = 20;
        EXPECT_FALSE(Guard([&] { AlisKaydet(ctx, db, eski); }));
        // The save is refused with the stale-copy message.
        EXPECT_EQ(messages.lastText(), BelgeEskiKopyaMesaji());
        const AlisBelge sonra = AlisOku(db, b.alisNo());
        EXPECT_EQ(sonra.deger(QStringLiteral("ACIKLAMA")), saklanan.deger(QStringLiteral("ACIKLAMA")));
        EXPECT_EQ(sonra.deger(QStringLiteral("FATIRSNO")), saklanan.deger(QStringLiteral("FATIRSNO")));
        EXPECT_DOUBLE_EQ(sonra.satirlar.at(0).MIKTAR, saklanan.satirlar.at(0).MIKTAR);
        EXPECT_DOUBLE_EQ(miktar(1), mik);
        EXPECT_NEAR(maliyet(1), mal, 1e-9);
        EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT COALESCE(SUM(ALACAK), 0) FROM CARIHRK")), cari);

        // A fresh read carries the current state, so it saves.
        AlisBelge yeniden = AlisOku(db, b.alisNo());
        yeniden.set(QStringLiteral("ACIKLAMA"), QStringLiteral("ikinci"));
        kaydet(yeniden);
        EXPECT_EQ(AlisOku(db, b.alisNo()).deger(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("ikinci"));
        EXPECT_EQ(AlisOku(db, b.alisNo()).deger(QStringLiteral("FATIRSNO")), saklanan.deger(QStringLiteral("FATIRSNO")));
        // The copy the save leaves behind saves again.
        kaydet(yeniden);
        // Only the description changed, so both saves leave the cost where it was.
        EXPECT_NEAR(maliyet(1), mal, 1e-9);
    }
}

TEST_F(AlisTest, BadInputIsRefusedWithThePartsMessageAndWritesNothing)
{
    // A stored invoice numbered AYNI, needed for the repeated-number case.
    AlisBelge mevcut = belge(QStringLiteral("F"), {{3, 1, 1}}, QStringLiteral("AYNI"));
    kaydet(mevcut);
    // Each refused case must leave this count unchanged.
    const double alisSayisi = num(QStringLiteral("SELECT COUNT(*) FROM ALIS"));
    struct Case {
        const char* ad;
        QString tip;
        std::function<void(AlisBelge&)> boz;
        QString mesaj;
    };
    const QList<Case> cases{
        {"no supplier", QStringLiteral("R"), [](AlisBelge& b) { b.set(QStringLiteral("CARIKOD"), QString()); },
         QStringLiteral("Lütfen Cari ,Alış Tipini ve Fat.No Belirleyin")},
        {"no kind", QStringLiteral("F"), [](AlisBelge& b) { b.set(QStringLiteral("TIP"), QString()); },
         QStringLiteral("Lütfen Cari ,Alış Tipini ve Fat.No Belirleyin")},
        {"invoice without number", QStringLiteral("R"), [](AlisBelge& b) { b.set(QStringLiteral("FATIRSNO"), QString()); },
         QStringLiteral("Fat.No,Fat.Trh .Yazılmadan Saklanamaz.")},
        {"invoice without date", QStringLiteral("F"), [](AlisBelge& b) { b.set(QStringLiteral("FATARIH"), QVariant()); },
         QStringLiteral("Fat.No,Fat.Trh .Yazılmadan Saklanamaz.")},
        {"waybill without number", kI, [](AlisBelge& b) { b.set(QStringLiteral("IRS_NO"), QString()); },
         QStringLiteral("İrs.No/İrs.Trh Yazılmadan Saklanamaz.")},
        {"waybill without date", QStringLiteral("L"), [](AlisBelge& b) { b.set(QStringLiteral("IRSTARIH"), QVariant()); },
         QStringLiteral("İrs.No/İrs.Trh Yazılmadan Saklanamaz.")},
        {"date outside the working year", QStringLiteral("R"),
         [](AlisBelge& b) { b.set(QStringLiteral("FATARIH"), QDateTime(QDate(2025, 12, 31), QTime())); },
         QStringLiteral("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız")},
        {"a repeated number", QStringLiteral("F"), [](AlisBelge& b) { b.set(QStringLiteral("FATIRSNO"), QStringLiteral("AYNI")); },
         QStringLiteral("Aynı Fatura Nolu Kayıt Mevcut!")},
        {"a part line without name", QStringLiteral("R"), [](AlisBelge& b) { b.satirlar[0].STOK_ADI.clear(); },
         QStringLiteral("Stok adı boş olan ürüne rastlandı. Bu ürünün stok kartının olup olmadığını kontrol ediniz.\n"
                        "Stok kartı bulunmayan ürünler için Senkronizasyon ile Yedek Parça günccellemesi yapınız.\n"
                        "Daha sonra Alış ekranındaki \"Stok Bilg.Güncelle\" butonunu tıklayınız.\n"
                        "Aksi halde stok maliyet ve miktarlarınız yanlış hesaplanabilir.")},
        {"a locked period", QStringLiteral("R"), [&](AlisBelge&) { ctx.KilitTarihi = QDate(2026, 3, 31); },
         QStringLiteral("İlgili fatura tarihi için işlem yapılamaz!")},
        {"a foreign line without a rate", QStringLiteral("R"),
         [](AlisBelge& b) {
             // A USD line with no rate stored makes the save refuse; the message names USD and the
             // document's date.
             b.satirlar[0].DOVIZ_KODU = QStringLiteral("USD");
             b.satirlar[0].FIYAT_DOVIZ = 3;
         },
         KurYokMesaji(QStringLiteral("USD"), QDate(2026, 3, 10))},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh document of its kind, and that document is never stored.
        AlisBelge b = belge(c.tip, {{1, 10, 8}});
        c.boz(b);
        EXPECT_FALSE(Guard([&] { AlisKaydet(ctx, db, b); })) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS")), alisSayisi) << c.ad;
        // Part 1 must keep its opening 10 at 5.
        EXPECT_NEAR(maliyet(1), 5, 1e-12) << c.ad;
        EXPECT_DOUBLE_EQ(miktar(1), 10) << c.ad;
        // The locked-period case sets the lock on ctx; it is cleared here so later cases are not
        // refused because of it.
        ctx.KilitTarihi = {};
    }
}

TEST_F(AlisTest, PostedOrSentDocumentIsNeitherChangedNorDeleted)
{
    struct Case {
        const char* ad;
        const char* kolon;
        QVariant deger;
        QString kayitMesaji, silMesaji;
    };
    // Each case marks the stored document directly in ALIS, with either a posting voucher number
    // or an e-invoice status.
    const QList<Case> cases{
        {"posted", "FIS_NO", 12.0, QStringLiteral("Muhasebeleşmiş kayıt değiştirilemez!"),
         QStringLiteral("Muhasebeleşmiş Kayıt Silinemez !")},
        {"sent e-invoice", "EF_STATU", 2, QStringLiteral("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz."),
         QStringLiteral("Yanlızca \"İptal\" yada \"İade\" statüsündeki E-Faturalar silinebilir. Bu statüdeki "
                        "E-Faturayı silemezsiniz!")},
    };
    for (const Case& c : cases) {
        AlisBelge b = belge(QStringLiteral("R"), {{1, 10, 8}});
        kaydet(b);
        // The column name goes into the SQL text, while the value is bound.
        db.exec(QStringLiteral("UPDATE ALIS SET %1 = :V WHERE ALIS_NO = :N").arg(QLatin1String(c.kolon)),
                {{QStringLiteral("V"), c.deger}, {QStringLiteral("N"), b.alisNo()}});
        // A quantity change that would move stock if the save went through.
        b.satirlar[0].MIKTAR = 1;
        EXPECT_FALSE(Guard([&] { AlisKaydet(ctx, db, b); })) << c.ad;
        EXPECT_EQ(messages.lastText(), c.kayitMesaji) << c.ad;
        EXPECT_FALSE(sil(b.alisNo())) << c.ad;
        EXPECT_EQ(messages.lastText(), c.silMesaji) << c.ad;
        // Still the saved 10 at 8 on top of the opening 10 at 5.
        EXPECT_NEAR(maliyet(1), 6.5, 1e-9) << c.ad;
        EXPECT_DOUBLE_EQ(miktar(1), 20) << c.ad;
        // Both marks are cleared on every row, so the delete succeeds and the next case starts
        // again from 10 at 5.
        db.exec(QStringLiteral("UPDATE ALIS SET FIS_NO = NULL, EF_STATU = NULL"));
        ASSERT_TRUE(sil(b.alisNo())) << c.ad;
    }
}

// The delete refuses a user without the delete right itself, whatever window
// calls it, and says so: only "Y" deletes.
// The debt closing's "give invoices a due date" reaches the purchase and sales
// invoices of the listed accounts: an invoice of kind F R A E due on its own
// day (or without a due date) takes the account's term and is a newer copy
// for a form that had it open; waybills, invoices with their own due date and
// accounts outside the filter keep theirs.
TEST_F(AlisTest, DebtClosingGivesInvoicesWithoutADueDateTheAccountsTerm)
{
    // The documents' date; a due date equal to it counts as having no term.
    const QDate gun(2026, 3, 10);
    const QDateTime fatarih(gun, QTime());
    // Both accounts without a term when their documents are saved: an
    // invoice is then due on its own day.
    db.exec(QStringLiteral("UPDATE CARI SET VADEGUN=NULL"));
    // Saves a one-piece part 2 document of the given kind, dated gun with the given due date, and
    // returns its number.
    const auto alis = [&](const QString& tip, const QVariant& vade) {
        invoicing::AlisBelge b = belge(tip, {{2, 1, 10}}, {}, gun);
        b.set(QStringLiteral("VADETRH"), vade);
        kaydet(b);
        return b.alisNo();
    };
    // A null QDateTime value, which leaves the due date empty.
    const QVariant bos(QMetaType(QMetaType::QDateTime));
    const double faturaF = alis(QStringLiteral("F"), bos);
    const double ayniGunR = alis(QStringLiteral("R"), fatarih);
    // Due five days later on its own term, which the closing keeps.
    const double kendiVadesi = alis(QStringLiteral("F"), QDateTime(gun.addDays(5), QTime()));
    const double iadeA = alis(QStringLiteral("A"), bos);
    const double irsaliye = alis(QStringLiteral("L"), bos);

    // The sales save needs the user's sales right.
    ctx.AktifKullanici.satis = QStringLiteral("Y");
    Satis s = YeniSatis(ctx, db);
    s.set(QStringLiteral("FATARIH"), fatarih);
    SatisCariAta(ctx, db, s, QStringLiteral("M001"));
    SatisTipSec(ctx, db, s, QStringLiteral("F"));
    SatisParcaEkle(ctx, db, s, 1);
    ASSERT_TRUE(SatisKaydet(ctx, db, s).kaydedildi) << messages.texts().join(QLatin1Char('|')).toStdString();
    const double satisNo = s.deger(QStringLiteral("SATIS_NO")).toDouble();
    // The terms are set only after saving: T001 gets 30 days and M001 gets 15.
    accounts::VadeGunleriYaz(db, {{QStringLiteral("T001"), {}, 30}, {QStringLiteral("M001"), {}, 15}});

    // Reads one column of one row by its key; tablo, anahtar and kolon go into the SQL text, and
    // the number is bound.
    const auto oku = [&](const char* tablo, const char* anahtar, double no, const char* kolon) {
        return SqlLookup(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3=:N").arg(QLatin1String(kolon),
                                                                               QLatin1String(tablo), QLatin1String(anahtar)),
                         no);
    };
    const auto vade = [&](const char* tablo, const char* anahtar, double no) {
        return Query::toDate(oku(tablo, anahtar, no, "VADETRH"));
    };
    const auto surum = [&](const char* tablo, const char* anahtar, double no) {
        return oku(tablo, anahtar, no, "KAYIT_SURUM").toLongLong();
    };
    // Versions before the closing; a changed document must step its version by one, so an open
    // form's copy becomes stale.
    const qint64 surumF = surum("ALIS", "ALIS_NO", faturaF), surumS = surum("SATIS", "SATIS_NO", satisNo);
    const qint64 surumKendi = surum("ALIS", "ALIS_NO", kendiVadesi);
    // As saved: due on the invoice's own day.
    ASSERT_EQ(vade("ALIS", "ALIS_NO", faturaF), gun);
    ASSERT_EQ(vade("ALIS", "ALIS_NO", iadeA), gun);
    ASSERT_EQ(vade("ALIS", "ALIS_NO", ayniGunR), gun);
    ASSERT_EQ(vade("SATIS", "SATIS_NO", satisNo), gun);

    // Only the supplier first: the customer's documents keep their dates.
    accounts::BorcKapamaFiltresi f;
    // The filter covers the supplier code alone.
    f.ilkKod = f.sonKod = QStringLiteral("T001");
    accounts::VadesizFaturalaraVadeAta(db, f);
    EXPECT_EQ(vade("ALIS", "ALIS_NO", faturaF), gun.addDays(30));
    EXPECT_EQ(vade("ALIS", "ALIS_NO", ayniGunR), gun.addDays(30));
    EXPECT_EQ(vade("ALIS", "ALIS_NO", kendiVadesi), gun.addDays(5));
    EXPECT_EQ(vade("ALIS", "ALIS_NO", iadeA), gun) << "a return of the customer's, outside the filter";
    EXPECT_FALSE(vade("ALIS", "ALIS_NO", irsaliye).isValid()) << "a waybill has no due date to give";
    EXPECT_EQ(vade("SATIS", "SATIS_NO", satisNo), gun);
    // Changed documents step their version, while untouched ones keep theirs.
    EXPECT_EQ(surum("ALIS", "ALIS_NO", faturaF), surumF + 1);
    EXPECT_EQ(surum("ALIS", "ALIS_NO", kendiVadesi), surumKendi);

    // An empty filter reaches every account.
    accounts::VadesizFaturalaraVadeAta(db, {});
    EXPECT_EQ(vade("SATIS", "SATIS_NO", satisNo), gun.addDays(15));
    EXPECT_EQ(vade("ALIS", "ALIS_NO", iadeA), gun.addDays(15));
    EXPECT_EQ(surum("SATIS", "SATIS_NO", satisNo), surumS + 1);
    EXPECT_EQ(vade("ALIS", "ALIS_NO", faturaF), gun.addDays(30)) << "given once, its date is its own";
}

TEST_F(AlisTest, DeleteRefusesAUserWithoutTheDeleteRight)
{
    AlisBelge b = belge(QStringLiteral("R"), {{1, 10, 8}});
    kaydet(b);
    // Each of these rights letters, and an empty one, must make AlisSil refuse.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.alis, {"H", "O", "N", "D", ""},
                                     [&] { AlisSil(ctx, db, b.alisNo()); });
    ctx.AktifKullanici.alis = QStringLiteral("Y");
    // With Y the delete goes through and leaves the table empty.
    ASSERT_TRUE(sil(b.alisNo()));
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS")), 0);
}

TEST_F(AlisTest, EInvoiceWaitingForCheckIsMarkedCheckedBySaving)
{
    AlisBelge b = belge(QStringLiteral("F"), {{1, 1, 8}});
    kaydet(b);
    // Status 3 is set directly, and the next save turns it into 4.
    db.exec(QStringLiteral("UPDATE ALIS SET EF_STATU = 3"));
    kaydet(b);
    EXPECT_EQ(num(QStringLiteral("SELECT EF_STATU FROM ALIS")), 4);
}

// Placed-order lines: the received quantity follows the purchases that
// answer the line, at each save and delete, an invoice filled from the order
// ("F") among them.
TEST_F(AlisTest, OrderReceiptsFollowThePurchasesOfTheLine)
{
    db.exec(QStringLiteral("INSERT INTO VERSIPDE (SIP_NO, SIRA_NO, SIP_MIK, GELEN_MIK, BACK_ORDER) "
                           "VALUES (7, 1, 20, 0, 20), (7, 2, 4, 0, 4), (8, 1, 5, 1, 4)"));
    const auto siparisli = [&](const QString& tip, double miktar) {
        AlisBelge b = belge(tip, {{1, miktar, 8}, {2, 2, 3}});
        b.satirlar[0].SIP_NO = 7;
        b.satirlar[0].SIP_SIRA = 1;
        kaydet(b);
        return b;
    };
    // Returns the received and back-order quantities of order 7's line sira.
    const auto gelen = [&](int sira) {
        return std::pair{num(QStringLiteral("SELECT GELEN_MIK FROM VERSIPDE WHERE SIP_NO = 7 AND SIRA_NO = :S"),
                             {{QStringLiteral("S"), sira}}),
                         num(QStringLiteral("SELECT BACK_ORDER FROM VERSIPDE WHERE SIP_NO = 7 AND SIRA_NO = :S"),
                             {{QStringLiteral("S"), sira}})};
    };
    // 6 received, so 20 − 6 = 14 are still to come.
    AlisBelge a = siparisli(kI, 6);
    EXPECT_EQ(gelen(1), (std::pair{6.0, 14.0}));
    // An invoice counts too: 6 + 3 = 9.
    AlisBelge f = siparisli(QStringLiteral("F"), 3);
    EXPECT_EQ(gelen(1), (std::pair{9.0, 11.0}));
    AlisBelge r = siparisli(QStringLiteral("R"), 3);
    EXPECT_EQ(gelen(1), (std::pair{12.0, 8.0}));
    r.satirlar[0].MIKTAR = 1;
    // The change takes back 3 and puts in 1: 12 − 3 + 1 = 10.
    kaydet(r);
    EXPECT_EQ(gelen(1), (std::pair{10.0, 10.0}));
    // Deleting the waybill takes its 6 back, leaving 4.
    EXPECT_TRUE(sil(a.alisNo()));
    EXPECT_EQ(gelen(1), (std::pair{4.0, 16.0}));
    EXPECT_TRUE(sil(f.alisNo()));
    // The 1 left comes from r alone.
    EXPECT_EQ(gelen(1), (std::pair{1.0, 19.0}));
    // Lines of other orders are left as they were.
    EXPECT_EQ(gelen(2), (std::pair{0.0, 4.0}));
    // Order 8 keeps its received 1.
    EXPECT_EQ(num(QStringLiteral("SELECT GELEN_MIK FROM VERSIPDE WHERE SIP_NO = 8")), 1);
}

// A failure at any step inside the save leaves the stored state as it was:
// no document, no stock row, cost and last price unchanged.
TEST_F(AlisTest, AFailureMidSaveChangesNothing)
{
    AlisBelge eski = belge(QStringLiteral("R"), {{1, 10, 8}});
    kaydet(eski);
    // Part 1's cost and last price after the one stored purchase.
    const double cost = maliyet(1), last = sonFiyat(1);
    // Step names passed to the adim hook; throwing at each one in turn must roll the whole save
    // back.
    for (const char* adim : {"maliyet", "stok", "belge", "cari"}) {
        for (bool degisiklik : {false, true}) {
            // Either a new two-part document or a price change of the stored one.
            AlisBelge b = degisiklik ? AlisOku(db, eski.alisNo()) : belge(QStringLiteral("R"), {{1, 5, 20}, {2, 1, 3}});
            if (degisiklik)
                b.satirlar[0].FIYAT_TL = 30;
            AlisKayitSecenekleri s;
            // The hook is called at each named step and throws only at the chosen one.
            s.adim = [&](const QString& a) {
                if (a == QLatin1String(adim))
                    throw DbError(DbError::Kind::Other, QStringLiteral("kesildi"));
            };
            EXPECT_FALSE(Guard([&] { AlisKaydet(ctx, db, b, s); })) << adim;
            // The error comes back with the Hata: prefix instead of escaping Guard.
            EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Hata:"))) << messages.lastText().toStdString();
            EXPECT_NEAR(maliyet(1), cost, 1e-12) << adim << degisiklik;
            EXPECT_DOUBLE_EQ(sonFiyat(1), last) << adim << degisiklik;
            // Part 1 still holds the stored 20, and part 2 never received its line.
            EXPECT_DOUBLE_EQ(miktar(1), 20) << adim << degisiklik;
            EXPECT_DOUBLE_EQ(miktar(2), 0) << adim << degisiklik;
            EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS")), 1) << adim << degisiklik;
            // The stored line keeps its price of 8, so a change is rolled back as well.
            EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT FIYAT_TL FROM ALISAYR")), 8) << adim << degisiklik;
        }
    }
    // And a delete that fails keeps everything too.
    AlisKayitSecenekleri s;
    s.adim = [](const QString& a) {
        if (a == QLatin1String("stok"))
            throw DbError(DbError::Kind::Other, QStringLiteral("kesildi"));
    };
    // A delete broken at the stock step.
    EXPECT_FALSE(Guard([&] { AlisSil(ctx, db, eski.alisNo(), s); }));
    EXPECT_NEAR(maliyet(1), cost, 1e-12);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS")), 1);
}

// Eight workstations post, re-post and delete purchases of the same parts;
// afterwards each part's stock value is its opening value plus what every
// stored line put in, as any serial order of the saves gives.
TEST_F(AlisTest, EightWorkstationsKeepCostInStepWithTheStoredLines)
{
    // Part 2 opens with 4 at 12, worth 48; part 1's 10 at 5, worth 50, is listed next to it below.
    acilis(2, 4, 12);
    constexpr int kThreads = 8, kRounds = 6;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kThreads; ++w) {
        // Each worker opens its own named connection and closes it at the end.
        threads.emplace_back([&, w] {
            const QString name = QStringLiteral("alis_worker_%1").arg(w);
            try {
                Db c = database->open(name);
                // A fixed seed per worker keeps its sequence of actions the same on every run.
                std::mt19937 rng(977 + w);
                // The worker's own stored documents, oldest first.
                QList<double> kendi;
                for (int r = 0; r < kRounds; ++r) {
                    // A draw of 3 deletes the oldest own document and 2 re-posts the newest; 0, 1,
                    // and any draw made while the list is empty save a new one.
                    const int is = int(rng() % 4);
                    // The whole action is retried while the database is busy, up to about fifty
                    // times; any other error ends the worker.
                    for (int attempt = 0;; ++attempt) {
                        try {
                            // The outer transaction makes a busy database come back here.
                            Transaction tx(c);
                            if (is == 3 && !kendi.isEmpty()) {
                                const double no = kendi.takeFirst();
                                AlisSil(ctx, c, no);
                            } else if (is == 2 && !kendi.isEmpty()) {
                                AlisBelge b = AlisOku(c, kendi.last());
                                for (AlisSatir& s : b.satirlar) {
                                    s.MIKTAR = 1 + double(rng() % 9);
                                    s.FIYAT_TL = 1 + double(rng() % 300) / 7.0;
                                }
                                AlisKaydet(ctx, c, b);
                            } else {
                                AlisBelge b = YeniAlis(ctx, c, r % 2 ? 3 : 2);
                                AlisCariAta(ctx, c, b, QStringLiteral("T001"));
                                const QString no = QStringLiteral("W%1-%2").arg(w).arg(r);
                                b.set(QStringLiteral("FATIRSNO"), no);
                                b.set(QStringLiteral("IRS_NO"), no);
                                b.set(QStringLiteral("FATARIH"), QDateTime(QDate(2026, 4, 1), QTime()));
                                b.set(QStringLiteral("IRSTARIH"), QDateTime(QDate(2026, 4, 1), QTime()));
                                // Three lines, each on part 1 or part 2 at random, with a line
                                // discount of 0, 5 or 10%.
                                for (int s = 1; s <= 3; ++s) {
                                    AlisSatir l;
                                    l.SIRANO = s;
                                    l.STOK_NO = 1 + double(rng() % 2);
                                    l.STOK_KODU = QStringLiteral("P");
                                    l.STOK_ADI = QStringLiteral("P");
                                    l.DEPO_KODU = QStringLiteral("1");
                                    l.MIKTAR = 1 + double(rng() % 9);
                                    l.FIYAT_TL = 1 + double(rng() % 300) / 7.0;
                                    l.ISK_ORAN = double(rng() % 3) * 5;
                                    b.satirlar << l;
                                }
                                // A header discount of 0 or 3%.
                                b.set(QStringLiteral("YUZDE"), double(rng() % 2) * 3);
                                AlisKaydet(ctx, c, b);
                                // The number is known only after the save, and is kept for later
                                // re-posts and deletes.
                                kendi << b.alisNo();
                            }
                            // Committed only after the whole action has succeeded.
                            tx.commit();
                            break;
                        } catch (const DbError& e) {
                            if (!e.isBusy() || attempt > 50)
                                throw;
                        }
                    }
                }
            } catch (const std::exception& e) {
                // Counted so the main thread can assert that no worker failed.
                ++failures;
                ADD_FAILURE() << "worker " << w << ": " << e.what();
            }
            Db::close(name);
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // Opening values indexed by part number; index 0 is unused.
    const double acilisDegeri[] = {0, 50, 48};
    for (int p = 1; p <= 2; ++p) {
        const QVariantMap n{{QStringLiteral("N"), p}};
        // The stock value is quantity times moving-average cost.
        const double deger = miktar(p) * maliyet(p);
        // Opening value plus the cost amount of every stored line of the part; the join to ALIS
        // means only lines of stored documents count.
        const double beklenen =
            acilisDegeri[p] + num(QStringLiteral("SELECT COALESCE(SUM(R.MALIYET_TUT), 0) FROM ALISAYR R JOIN ALIS A "
                                                 "ON A.ALIS_NO = R.ALIS_NO WHERE R.STOK_NO = :N"), n);
        // A relative tolerance, because the values grow with the number of lines.
        EXPECT_NEAR(deger, beklenen, 1e-6 * std::max(1.0, beklenen)) << "part " << p;
        // The quantity must equal the net of the stock movement rows.
        EXPECT_DOUBLE_EQ(miktar(p), num(QStringLiteral("SELECT SUM(GIRMIK - CIKMIK) FROM DEPOHRK WHERE STOK_NO = :N"), n));
    }
    // At least one document survives the mix of actions.
    EXPECT_GT(num(QStringLiteral("SELECT COUNT(*) FROM ALIS")), 0);
}

} // namespace
} // namespace tornaly::test
