/*
 * Exercises building, saving and deleting IEFatura invoices through the InvoiceTest fixture
 * against a test database. Each test builds an invoice from a seeded work order with build or
 * IsEmriFaturaOlustur and saves it with IEFaturaKaydet. It then checks by SQL what landed in
 * SERFAT, SERFATDT, DEPOHRK, CARIHRK, ISEAYRIN, ISCILIK, ISEMRI and ARAMAPER. Refusals run inside
 * GuardOr, so a failed save or a thrown error comes back as false, and the user's text is read
 * from the fixture's messages, whose queued answers reply to confirmations. Step hooks throw at
 * named steps to show that a save or delete rolls back whole, and SetMuhasebeEntegre installs
 * capturing hooks that each test clears before it ends.
 */
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "InvoiceFixture.h"
#include "invoicing/numbering/FatNo.h"
#include "personnel/Personel.h"
#include "services/KurBul.h"
#include "services/MuhasebeEntegre.h"
#include "stock/ledger/DepoHrk.h"
#include "util/Utf8.h"
#include "workshop/campaigns/Kampanya.h"

#include <optional>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;
// Wraps one named bind value in a map, for the count and scalar queries that take a single
// parameter such as :S.
QVariantMap B(const QString& k, const QVariant& v) { return {{k, v}}; }
} // namespace

TEST_F(InvoiceTest, LinesComeFromTheWorkOrderByKind)
{
    IEFatura f = build(S("W000001"));
    ASSERT_EQ(f.satirlar.size(), 4);
    EXPECT_EQ(f.satirlar[0].PI_KOD, S("YAGFILTRE"));
    EXPECT_DOUBLE_EQ(f.satirlar[0].MIKTAR, 2);
    EXPECT_EQ(f.satirlar[1].GARANTI_TIP, S("G"));
    EXPECT_EQ(f.satirlar[2].PARCA_ISCILIK, S("I"));
    EXPECT_DOUBLE_EQ(f.satirlar[2].MIKTAR, 1.5);
    EXPECT_EQ(f.satirlar[3].PARCA_ISCILIK, S("A")) << "a labour code of group A is a text line";
    EXPECT_EQ(f.satirlar[3].GARANTI_TIP, S("M"));
    for (int i = 0; i < f.satirlar.size(); ++i)
        EXPECT_EQ(f.satirlar[i].SIRA, i + 1);
    // The net is (180 + 300) × 1.2 = 576: the filter's 2 × 100 less its own 10 % gives 180, brake
    // labour 1.5 × 200 gives 300, and the warranty and text lines add nothing.
    EXPECT_EQ(f.deger(S("FAT_NO")).toString(), S("A000001"));
    EXPECT_EQ(f.deger(S("CARI_KOD")).toString(), S("M001"));
    EXPECT_NEAR(f.deger(S("NET_TUTAR")).toDouble(), (180 + 300) * 1.2, 1e-9);

    // Expertise lines only on an expertise invoice; D lines only on a D invoice, billed as M.
    addPart(S("W000001"), 3, S("YAGFILTRE"), 1, 1, 70, S("M"), 0, S("E"));
    // This labour line is added with kind D, so it may only show on an invoice built with D.
    addLabour(S("W000001"), 3, S("DIGER"), 1, 10, S("D"));
    // Built with kind E, the invoice takes only the line flagged for expertise and leaves the four
    // ordinary lines out: one line at the added 70.
    const IEFatura e = build(S("W000001"), S("E"));
    ASSERT_EQ(e.satirlar.size(), 1);
    EXPECT_DOUBLE_EQ(e.satirlar[0].BIRIM_FIYAT, 70);
    // On a D invoice the one D line is billed with GARANTI_TIP M.
    const IEFatura d = build(S("W000001"), S("D"));
    ASSERT_EQ(d.satirlar.size(), 1);
    EXPECT_EQ(d.satirlar[0].GARANTI_TIP, S("M"));
}

TEST_F(InvoiceTest, TheWorkOrdersCampaignSetsTheLineDiscounts)
{
    // W000001: oil filter 2 x 100 at its own 10 %, a warranty pad, brake labour 1.5 h x 200, a text line.
    struct Case {
        // ad names the case in failure output; yp and isc are the campaign's part and labour
        // discounts stored as ISK_YP and ISK_ISC; parcaIsk, iscilikIsk and net are the expected
        // filter discount, labour discount and net total.
        const char* ad;
        double yp, isc;
        double parcaIsk, iscilikIsk, net;
        // The one campaign message the build should show; empty means none.
        QString mesaj;
    };
    // Worked nets: 5 % and 20 % give 200 × 0.95 = 190 and 300 × 0.8 = 240; 0 and 12.5 % give 200
    // and 300 × 0.875 = 262.5; with both at 0 the filter keeps its own 10 %, so 180 and 300.
    const QList<Case> cases{
        {"parts and labour", 5, 20, 5, 20, (190 + 240) * 1.2,
         S("Bu işemri Bahar Kampanyası na dahildir. İşçilikte %20, Parçada %5 isk. uygulanacaktır.")},
        {"labour only: parts take the campaign's 0 too", 0, 12.5, 0, 12.5, (200 + 262.5) * 1.2,
         S("Bu işemri Bahar Kampanyası na dahildir. İşçilikte %12,5, Parçada %0 isk. uygulanacaktır.")},
        {"a campaign without discounts leaves the lines' own", 0, 0, 10, 0, (180 + 300) * 1.2, QString()},
    };
    for (const Case& c : cases) {
        // A fresh campaign is saved for each case and written onto W000001 and the vehicle through
        // the SNO held in the map.
        QVariantMap k = workshop::KampIEYeni(db);
        k[S("ADI")] = S("Bahar Kampanyası");
        k[S("ISK_YP")] = c.yp;
        k[S("ISK_ISC")] = c.isc;
        workshop::KampIEKaydet(db, k);
        workshop::IsEmriKampanyaYaz(db, S("W000001"), S("VF1AAA11111111111"), k.value(S("SNO")).toDouble());
        // Messages raised while storing the campaign are cleared so only those of the build are
        // filtered below.
        messages.clear();

        const IEFatura f = build(S("W000001"));
        ASSERT_EQ(f.satirlar.size(), 4) << c.ad;
        EXPECT_DOUBLE_EQ(f.satirlar[0].ISKONTO, c.parcaIsk) << c.ad;
        EXPECT_DOUBLE_EQ(f.satirlar[2].ISKONTO, c.iscilikIsk) << c.ad;
        EXPECT_DOUBLE_EQ(f.satirlar[3].ISKONTO, 0) << c.ad << ": the text line carries no discount";
        EXPECT_NEAR(f.deger(S("NET_TUTAR")).toDouble(), c.net, 1e-9) << c.ad;
        // Only texts containing the campaign phrase count, so other notices of the build don't
        // disturb the comparison.
        const QStringList kampanyaMesajlari = messages.texts().filter(S("Bu işemri"));
        EXPECT_EQ(kampanyaMesajlari, c.mesaj.isEmpty() ? QStringList() : QStringList{c.mesaj}) << c.ad;
    }
}

TEST_F(InvoiceTest, WaitingPartsNeedASupervisor)
{
    addWorkOrder(S("W000002"), S("VF1AAA11111111111"), 16000);
    // The part row is added with the figures 2 and 1; the line the supervisor's build makes below
    // carries quantity 1.
    addPart(S("W000002"), 1, S("YAGFILTRE"), 2, 1, 100);
    // With user type K the build is refused with the supervisor message and GuardOr yields false.
    ctx.AktifKullanici.u_type = S("K");
    IEFatura f = YeniIEFatura(ctx, db, S("I"));
    EXPECT_FALSE(GuardOr(false, [&] { return IsEmriFaturaOlustur(ctx, db, f, S("W000002"), 2025); }));
    EXPECT_EQ(messages.texts().last(), S("Bekleyen Parça var Bu Faturayı düzenleyebilmek için Süpervizör Yetkiniz Olmalı!"));

    ctx.AktifKullanici.u_type = S("S");
    messages.clear();
    // A yes is queued for the confirmation the supervisor's build raises.
    messages.answer(MsgYes);
    ASSERT_TRUE(IsEmriFaturaOlustur(ctx, db, f, S("W000002"), 2025));
    ASSERT_EQ(f.satirlar.size(), 1);
    EXPECT_DOUBLE_EQ(f.satirlar[0].MIKTAR, 1);
}

TEST_F(InvoiceTest, SavePostsEverythingAndClosesTheWorkOrder)
{
    IEFatura f = build(S("W000001"));
    // The messages are joined into the failure text so a refused save shows why.
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    // The save sets the sale number on f; SonIEFatSatisNo must report the same latest number.
    const double no = f.satisNo();
    EXPECT_EQ(SonIEFatSatisNo(), no);

    // One SERFAT row and four SERFATDT rows, one per built line.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT WHERE SATIS_NO = :S"), B(S("S"), no)), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFATDT WHERE SATIS_NO = :S"), B(S("S"), no)), 4);
    // One stock row: the warranty part leaves none; 2 pieces at 100.00 less 10 % give 90.00.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S AND TIP = 'C'"), B(S("S"), no)), 1);
    // 90.00 is the piece price after the filter's own 10 %: 100 × 0.9; the 2 pieces go to CIKMIK.
    EXPECT_DOUBLE_EQ(scalar(S("SELECT FIYAT FROM DEPOHRK WHERE SATISNO = :S"), B(S("S"), no)).toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT CIKMIK FROM DEPOHRK WHERE SATISNO = :S"), B(S("S"), no)).toDouble(), 2.0);
    EXPECT_EQ(scalar(S("SELECT DEPO_KODU FROM DEPOHRK WHERE SATISNO = :S"), B(S("S"), no)).toString(), S("2"));
    // Stock card and ledger of the filter both fall by 2; the warranty BALATA's stock is
    // untouched.
    EXPECT_DOUBLE_EQ(stockOf(S("YAGFILTRE")), -2);
    EXPECT_DOUBLE_EQ(ledgerOf(S("YAGFILTRE")), -2);
    EXPECT_DOUBLE_EQ(stockOf(S("BALATA")), 0);

    // The customer's sale movement (CRHRK_TUR S) debits exactly the net total and names the
    // invoice number in its text.
    EXPECT_NEAR(scalar(S("SELECT BORC FROM CARIHRK WHERE CRHRK_TUR = 'S' AND REF_NO = :S"), B(S("S"), no)).toDouble(),
                f.deger(S("NET_TUTAR")).toDouble(), 1e-9);
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM CARIHRK WHERE REF_NO = :S"), B(S("S"), no)).toString(),
              S("A000001 No.lu Servis Fat."));

    // The filter's ISEAYRIN row carries the sale number, the warranty row stays empty, and both
    // ISCILIK rows (the labour and the group A text line) carry it.
    EXPECT_DOUBLE_EQ(scalar(S("SELECT FATURANO FROM ISEAYRIN WHERE SIRANO = 1")).toDouble(), no);
    EXPECT_TRUE(scalar(S("SELECT FATURANO FROM ISEAYRIN WHERE SIRANO = 2")).isNull()) << "warranty part";
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISCILIK WHERE FATURANO = :S"), B(S("S"), no)), 2);

    // The work order closes with KAPANDI E and a stamped TAHMINI_TES_TRH, while TESLIM_TRH stays
    // empty.
    EXPECT_EQ(scalar(S("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'")).toString(), S("E"));
    EXPECT_FALSE(scalar(S("SELECT TAHMINI_TES_TRH FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'")).isNull());
    EXPECT_TRUE(scalar(S("SELECT TESLIM_TRH FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'")).isNull());

    // A 30-day period after 1 March calls on 31 March.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER WHERE IE_NO = 'W000001' AND MUS_TIP = 'S'")), 1);
    EXPECT_EQ(Query::toDate(scalar(S("SELECT ARAMA_TRH FROM ARAMAPER"))), QDate(2025, 3, 31));

    // The series moves one step, from A000001 to A000002.
    EXPECT_EQ(FatNoOku(db).numara(), S("A000002"));

    // Saved again on another date: stock rows and call-back dates replaced, one ledger row.
    IEFatura g = IEFaturaOku(db, no);
    // Re-dated 5 March, the call-back moves to 5 March + 30 days = 4 April; stock is rewritten,
    // not added, so one row and still −2.
    g.set(S("TARIH"), QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, g)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S"), B(S("S"), no)), 1);
    EXPECT_DOUBLE_EQ(stockOf(S("YAGFILTRE")), -2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER")), 1);
    EXPECT_EQ(Query::toDate(scalar(S("SELECT ARAMA_TRH FROM ARAMAPER"))), QDate(2025, 4, 4));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE REF_NO = :S"), B(S("S"), no)), 1);
    EXPECT_EQ(FatNoOku(db).numara(), S("A000002")) << "a re-save takes no new number";
}

// An invoice saved again with the kind "İ" or "L" takes its debt off the
// customer's account; Turkish capitals compare as the letters they are.
// The person who cut a work-order invoice is named on it: the card is kept.
TEST_F(InvoiceTest, ThePersonOnAnInvoiceIsNotDeleted)
{
    // Precondition: the active user is on no work order, so the refusal below can only come from
    // the saved invoice naming them.
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI WHERE PER_KOD = :K"), B(S("K"), ctx.AktifKullanici.per_kod)), 0);
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    // PersonelSil returns the in-use text instead of deleting, and the ISCIUSTA card stays.
    EXPECT_EQ(PersonelSil(db, ctx.AktifKullanici.per_kod), PersonelKullanildiMetni());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISCIUSTA WHERE ISCI_KOD = :K"), B(S("K"), ctx.AktifKullanici.per_kod)), 1);
}

TEST_F(InvoiceTest, AnInvoiceOfKindIOrLLeavesNoAccountMovement)
{
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    const double no = f.satisNo();
    struct Durum {
        const char* tur;
        int hareket; // the customer's movements of the invoice after the save
    } const durumlar[] = {{"İ", 0}, {"F", 1}, {"L", 0}, {"F", 1}};
    // Kinds alternate so each İ or L save follows an F save that has a movement: İ and L leave 0,
    // F brings back 1.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tur);
        IEFatura g = IEFaturaOku(db, no);
        g.set(S("TURU"), S(d.tur));
        ASSERT_TRUE(IEFaturaKaydet(ctx, db, g)) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE REF_NO = :S"), B(S("S"), no)), d.hareket);
    }
}

// Saved, an invoice of kind "F" is due the account's payment days after its
// date, whatever due date was typed; without payment days, and for the other
// kinds, the typed due date is kept, brought up to the invoice date when it
// lies before it.
TEST_F(InvoiceTest, PaymentDaysDateEverySaveOfAnInvoiceOfKindF)
{
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    const double no = f.satisNo();
    struct Durum {
        int vadeGun;
        const char* tur;
        std::optional<int> yazilan; // the due date typed, days after the invoice date; none: empty
        int kalan;                  // the due date stored
    } const durumlar[] = {{30, "F", 5, 30}, {30, "F", 60, 30},          {30, "İ", 5, 5}, {30, "L", 5, 5},
                          {30, "İ", -3, 0}, {30, "F", -3, 30},          {30, "F", std::nullopt, 30},
                          {0, "F", 5, 5},   {0, "F", std::nullopt, 0}, {0, "F", -3, 0}};
    // Read each row as {payment days, kind, typed, stored}: {30, F, 60, 30} stores day 30 though
    // 60 was typed; {30, İ, −3, 0} raises the typed date to the invoice day; {0, F, empty, 0}
    // falls back to the invoice day; {0, F, 5, 5} keeps the typed 5.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::to_string(d.vadeGun) + " " + d.tur + " " +
                     (d.yazilan ? std::to_string(*d.yazilan) : std::string("empty")));
        // Payment days are set on every CARI row before each save so the save reads this case's
        // value.
        db.exec(S("UPDATE CARI SET VADEGUN = :G"), {{S("G"), d.vadeGun}});
        IEFatura g = IEFaturaOku(db, no);
        g.set(S("TURU"), S(d.tur));
        // An absent typed date is passed as an invalid QVariant.
        g.set(S("VADE_TRH"), d.yazilan ? QVariant(QDateTime(invoiceDay.addDays(*d.yazilan), QTime(0, 0))) : QVariant());
        ASSERT_TRUE(IEFaturaKaydet(ctx, db, g)) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(Query::toDate(scalar(S("SELECT VADE_TRH FROM SERFAT WHERE SATIS_NO = :S"), B(S("S"), no))),
                  invoiceDay.addDays(d.kalan));
    }
}

// An invoice saved again with a later date is due the account's payment days
// after the new date: the invoice, its account movement and the call-back
// row all move with it.
TEST_F(InvoiceTest, AnInvoiceDatedAgainIsDueAfterItsNewDate)
{
    // 30 payment days hold for the whole test.
    db.exec(S("UPDATE CARI SET VADEGUN = 30"));
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    const double no = f.satisNo();
    // Reads a date column for this invoice's number; the query must bind :S.
    const auto vade = [&](const QString& sql) { return Query::toDate(scalar(sql, B(S("S"), no))); };
    ASSERT_EQ(vade(S("SELECT VADE_TRH FROM SERFAT WHERE SATIS_NO = :S")), invoiceDay.addDays(30));

    // Ten days later, so every due date becomes new date + 30, that is invoice day + 40.
    const QDate yeniTarih = invoiceDay.addDays(10);
    IEFatura g = IEFaturaOku(db, no);
    g.set(S("TARIH"), QDateTime(yeniTarih, QTime(0, 0)));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, g)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(vade(S("SELECT VADE_TRH FROM SERFAT WHERE SATIS_NO = :S")), yeniTarih.addDays(30));
    EXPECT_EQ(vade(S("SELECT VADE_TRH FROM CARIHRK WHERE CRHRK_TUR = 'S' AND REF_NO = :S")), yeniTarih.addDays(30));
    EXPECT_EQ(Query::toDate(scalar(S("SELECT ARAMA_TRH FROM ARAMAPER WHERE IE_NO = 'W000001'"))),
              yeniTarih.addDays(30));
}

// An account kept in euros is invoiced for a work order priced in lira: the
// lines take the invoice's currency and rate, keep their lira price, and the
// invoice is saved with its euro figures.
TEST_F(InvoiceTest, AnAccountInEurosIsInvoicedForLinesPricedInLira)
{
    // A euro rate of 30 is seeded and the account moved to EUR, so the built invoice takes EUR at
    // 30.
    addEuroRate(30.0);
    db.exec(S("UPDATE CARI SET DOVIZ = 'EUR' WHERE CARI_KOD = 'M001'"));
    IEFatura f = build(S("W000001"));
    EXPECT_EQ(f.deger(S("DOVIZ_KODU")).toString(), S("EUR"));
    EXPECT_DOUBLE_EQ(f.deger(S("TL_KURDEGER")).toDouble(), 30.0);
    // Under GuardOr a refusal or thrown error becomes a failed assertion showing the messages
    // instead of escaping the test.
    ASSERT_TRUE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, f); }))
        << messages.texts().join(S(" | ")).toStdString();
    const double no = f.satisNo();
    // The 576 lira net at 30 gives 19.2 euro.
    EXPECT_NEAR(scalar(S("SELECT NETTUT_DVZ FROM SERFAT WHERE SATIS_NO = :S"), B(S("S"), no)).toDouble(),
                (180 + 300) * 1.2 / 30, 1e-9);
    // Text lines (PARCA_ISCILIK A) are left out, leaving the filter, the warranty part and the
    // labour in SIRA order.
    Query q(db, S("SELECT SIRA, BIRIM_FIYAT, FYT_DOVIZ, DOVIZ_KODU, TL_KURDEGER FROM SERFATDT "
                  "WHERE SATIS_NO = :S AND PARCA_ISCILIK <> 'A' ORDER BY SIRA"));
    q.bind(S("S"), no).exec();
    // Lira unit prices in that order; each euro price is the lira price / 30, e.g. 100 / 30 ≈
    // 3.333.
    const double fiyatlar[] = {100, 400, 200};
    for (double fiyat : fiyatlar) {
        ASSERT_TRUE(q.next());
        SCOPED_TRACE(q.num(S("SIRA")));
        EXPECT_NEAR(q.num(S("BIRIM_FIYAT")), fiyat, 1e-9) << "the lira price stays";
        EXPECT_NEAR(q.num(S("FYT_DOVIZ")), fiyat / 30, 1e-9);
        EXPECT_EQ(q.str(S("DOVIZ_KODU")).trimmed(), S("EUR"));
        EXPECT_DOUBLE_EQ(q.num(S("TL_KURDEGER")), 30.0);
    }
}

// A part line keeps the stock card's cost price of the day it was first
// saved: a later change of the card's cost leaves it, a change of the line's
// part takes the new part's cost; labour lines keep none.
TEST_F(InvoiceTest, APartLineKeepsTheCostPriceItWasSoldAt)
{
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    const double no = f.satisNo();
    // Collects MALIYET_FYT_TL line by line in SIRA order, a NULL as an invalid QVariant, so labour
    // and text lines compare as empty.
    const auto maliyetler = [&] {
        QList<QVariant> r;
        Query q(db, S("SELECT MALIYET_FYT_TL FROM SERFATDT WHERE SATIS_NO = :S ORDER BY SIRA"));
        q.bind(S("S"), no).exec();
        while (q.next())
            r << (q.isNull(S("MALIYET_FYT_TL")) ? QVariant() : QVariant(q.num(S("MALIYET_FYT_TL"))));
        return r;
    };
    // YAGFILTRE at 50, BALATA (a warranty part) at 80, labour and a text line.
    EXPECT_EQ(maliyetler(), (QList<QVariant>{50.0, 80.0, QVariant(), QVariant()}));

    // Every stock card's cost goes to 65; only the second line, whose part changes to YAGFILTRE,
    // takes it, while the first keeps 50.
    db.exec(S("UPDATE STOK SET MALIYET_FYT_TL = 65"));
    IEFatura g = IEFaturaOku(db, no);
    g.satirlar[1].PI_KOD = S("YAGFILTRE");
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, g)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(maliyetler(), (QList<QVariant>{50.0, 65.0, QVariant(), QVariant()}));
}

TEST_F(InvoiceTest, WorkingPeriodHoldsOnlyWorkOrderInvoices)
{
    // A date outside the working period: the ordinary invoice is refused and nothing is written.
    invoiceDay = QDate(2026, 1, 5);
    IEFatura f = build(S("W000001"));
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, f); }));
    EXPECT_EQ(messages.texts().last(), S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0);

    addPart(S("W000001"), 3, S("YAGFILTRE"), 1, 1, 70, S("M"), 0, S("E"));
    // The expertise invoice on the same day saves, and its account text reads Ekspertiz instead of
    // Servis.
    IEFatura e = build(S("W000001"), S("E"));
    EXPECT_TRUE(IEFaturaKaydet(ctx, db, e)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM CARIHRK")).toString(), S("A000001 No.lu Ekspertiz Fat."));
}

TEST_F(InvoiceTest, BadInputIsRefusedAndNothingWritten)
{
    struct Case {
        const char* ad;
        // bozuk damages the freshly built invoice or the session; mesaj is the expected last
        // message.
        std::function<void(IEFatura&)> bozuk;
        QString mesaj;
    };
    const QList<Case> cases{
        {"no number", [](IEFatura& f) { f.set(S("FAT_NO"), QString()); }, S("Fatura No Yazılmadan Kayıt Saklanamaz.")},
        {"no account", [](IEFatura& f) { f.set(S("CARI_KOD"), QString()); }, S("Cari Kodu Verilmeden Satış Saklanmaz.")},
        {"an account deleted after its pick", [](IEFatura& f) { f.set(S("CARI_KOD"), S("YOK999")); },
         S("Cari kart bulunamadı: YOK999")},
        {"zero price", [](IEFatura& f) { f.satirlar[0].BIRIM_FIYAT = 0; }, S("Birim Fiyat yada Miktar sıfır olamaz !")},
        {"zero quantity", [](IEFatura& f) { f.satirlar[2].MIKTAR = 0; }, S("Birim Fiyat yada Miktar sıfır olamaz !")},
        {"locked date", [this](IEFatura&) { ctx.KilitTarihi = QDate(2025, 3, 31); }, S("İlgili tarih için işlem yapılamaz!")},
        {"currency without rate",
         [](IEFatura& f) {
             // An EUR invoice with rate 0 is refused with the text KurYokMesaji gives for EUR on
             // the invoice day.
             f.set(S("DOVIZ_KODU"), S("EUR"));
             f.set(S("TL_KURDEGER"), 0.0);
         },
         KurYokMesaji(S("EUR"), QDate(2025, 3, 1))},
    };
    for (const Case& c : cases) {
        // The locked-date case writes ctx.KilitTarihi, so it is reset before each case.
        ctx.KilitTarihi = {};
        messages.clear();
        IEFatura f = build(S("W000001"));
        c.bozuk(f);
        EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, f); })) << c.ad;
        ASSERT_FALSE(messages.texts().isEmpty()) << c.ad;
        // An empty mesaj would only require that some message was shown.
        if (!c.mesaj.isEmpty()) {
            EXPECT_EQ(messages.texts().last(), c.mesaj) << c.ad;
        }
        // A refusal must leave no SERFAT, CARIHRK or DEPOHRK row and the work order open (H).
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK")), 0) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK")), 0) << c.ad;
        EXPECT_EQ(scalar(S("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'")).toString(), S("H")) << c.ad;
    }
}

TEST_F(InvoiceTest, UsedNumbers)
{
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f));

    addWorkOrder(S("W000002"), S("VF1AAA11111111111"), 16000);
    addPart(S("W000002"), 1, S("BALATA"), 1, 1, 100);
    // A typed number already used by another invoice is refused with that invoice's number.
    IEFatura g = build(S("W000002"));
    g.set(S("FAT_NO"), S("A000001"));
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, g); }));
    // The refusal names the holder's sale number printed without decimals.
    EXPECT_EQ(messages.texts().last(),
              S("Aynı Fatura Nolu İşemri Faturası Kaydı var !Satış No:") + QString::number(f.satisNo(), 'f', 0));

    // A typed number that is not the series' own leaves the series where it is.
    g.set(S("FAT_NO"), S("X-77"));
    // X-77 is outside the A series, so the counter stays at A000002.
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, g));
    EXPECT_EQ(FatNoOku(db).numara(), S("A000002"));

    // A proposed number another workstation took meanwhile becomes the next free one.
    addWorkOrder(S("W000003"), S("VF1AAA11111111111"), 17000);
    addPart(S("W000003"), 1, S("BALATA"), 1, 1, 100);
    IEFatura h = build(S("W000003"));
    EXPECT_EQ(h.deger(S("FAT_NO")).toString(), S("A000002"));
    // Raising the NEWSATIS counter to 5 after the build makes the proposed A000002 stale; the save
    // takes A000005 and the counter then reads A000006.
    db.exec(S("UPDATE NEWSATIS SET FATNO = 5"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, h));
    EXPECT_EQ(h.deger(S("FAT_NO")).toString(), S("A000005"));
    EXPECT_EQ(FatNoOku(db).numara(), S("A000006"));

    // The unique key stands behind the check.
    EXPECT_THROW(db.exec(S("UPDATE SERFAT SET FAT_NO = 'A000005' WHERE SATIS_NO = :S"), B(S("S"), f.satisNo())),
                 DbError);
}

TEST_F(InvoiceTest, FailureInTheMiddleLeavesNothing)
{
    // Each step name is tried in turn, so a failure at every one of the five steps is covered.
    for (const char* adim : {"arama", "cari", "fatura", "stok", "isemri"}) {
        IEFatura f = build(S("W000001"));
        IEFatKayitSecenekleri sec;
        // The save calls adim with each step's name; this hook throws only at the round's step.
        sec.adim = [&](const QString& a) {
            if (a == S(adim))
                throw DbError(DbError::Kind::Other, S("bağlantı koptu"));
        };
        messages.clear();
        EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, f, sec); })) << adim;
        // The guard tells the user the save failed; the driver's text goes to the log.
        EXPECT_EQ(messages.texts().last(),
                  FailureText(std::make_exception_ptr(DbError(DbError::Kind::Other, S("bağlantı koptu")))))
            << adim;
        // Every table, the filter's stock and the number series must read as before the save,
        // whatever step failed.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0) << adim;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFATDT")), 0) << adim;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK")), 0) << adim;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK")), 0) << adim;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER")), 0) << adim;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEAYRIN WHERE FATURANO IS NOT NULL")), 0) << adim;
        EXPECT_DOUBLE_EQ(stockOf(S("YAGFILTRE")), 0) << adim;
        EXPECT_EQ(scalar(S("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'")).toString(), S("H")) << adim;
        // The series stays at A000001 because the failed save kept no number.
        EXPECT_EQ(FatNoOku(db).numara(), S("A000001")) << adim;
    }
}

TEST_F(InvoiceTest, AccountingHandOverOnlyAfterCommitAndByTheSwitch)
{
    QList<double> aktarilan;
    MuhasebeAktarimi anahtar = MuhasebeAktarimi::Aktar;
    // The first hook records each handed-over source number; the second answers the switch and
    // checks the kind passed is I.
    SetMuhasebeEntegre([&](const SessionContext&, const Db&, const MuhasebeEntegreIstegi& i) { aktarilan << i.kaynakNo; },
                       [&](const Db&, QChar tur, QChar) {
                           EXPECT_EQ(tur, QLatin1Char('I'));
                           return anahtar;
                       });
    // With diger10 at Y the hand-over can run; set to H further down, nothing is handed over even
    // with the switch at Aktar.
    ctx.AktifKullanici.diger10 = S("Y");
    IEFatura f = build(S("W000001"));
    IEFatKayitSecenekleri bozuk;
    bozuk.adim = [](const QString& a) {
        if (a == S("stok"))
            throw DbError(DbError::Kind::Other, S("x"));
    };
    // A failure at the stock step must leave the hand-over list empty.
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, f, bozuk); }));
    EXPECT_TRUE(aktarilan.isEmpty());
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f));
    EXPECT_EQ(aktarilan, QList<double>{f.satisNo()});

    // With Sor the save asks; the queued no keeps the list at one.
    anahtar = MuhasebeAktarimi::Sor;
    messages.answer(MsgNo);
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f));
    EXPECT_EQ(messages.texts().last(), S("Muhasebe Kaydı Yapılsın mı?"));
    EXPECT_EQ(aktarilan.size(), 1);
    ctx.AktifKullanici.diger10 = S("H");
    anahtar = MuhasebeAktarimi::Aktar;
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f));
    EXPECT_EQ(aktarilan.size(), 1);
    // The hooks capture this test's locals by reference, so they are reset before those go away.
    SetMuhasebeEntegre({}, {});
}

// The switch goes with the invoice's commit; a below-cost window left open
// after the commit sends the posting by the switch as it stands when the
// window closes, and a switch that asks asks after the window.
TEST_F(InvoiceTest, TheSwitchIsReadAgainAfterTheBelowCostWindow)
{
    // Cost 95 above the filter's sold 90 makes a below-cost line, so the window hook runs whenever
    // maliyet_uyari is 1.
    db.exec(S("UPDATE STOK SET MALIYET_FYT_TL = 95 WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    struct Case {
        const char* ad;
        MuhasebeAktarimi once;
        bool pencere;                 // the below-cost window is shown
        MuhasebeAktarimi pencerede;   // the switch as the window leaves it
        int cevap;                    // the answer to "Muhasebe Kaydı Yapılsın mı?"; -1 not asked
        bool aktarildi;
    };
    const Case cases[] = {
        {"no window, posts", MuhasebeAktarimi::Aktar, false, MuhasebeAktarimi::Aktar, -1, true},
        {"no window, never", MuhasebeAktarimi::Aktarma, false, MuhasebeAktarimi::Aktarma, -1, false},
        {"window, unchanged", MuhasebeAktarimi::Aktar, true, MuhasebeAktarimi::Aktar, -1, true},
        {"switched off while the window stood open", MuhasebeAktarimi::Aktar, true, MuhasebeAktarimi::Aktarma, -1, false},
        {"switched on while the window stood open", MuhasebeAktarimi::Aktarma, true, MuhasebeAktarimi::Aktar, -1, true},
        {"asks after the window, yes", MuhasebeAktarimi::Aktarma, true, MuhasebeAktarimi::Sor, 1, true},
        {"asks after the window, no", MuhasebeAktarimi::Aktarma, true, MuhasebeAktarimi::Sor, 0, false},
    };
    ctx.AktifKullanici.diger10 = S("Y");
    // One invoice serves every case; after the first, each case re-saves the same number.
    IEFatura f = build(S("W000001")); // saved new in the first case, again in the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        QList<double> aktarilan;
        MuhasebeAktarimi anahtar = c.once;
        // The hooks read anahtar, which the window hook may change, so the switch is taken as it
        // stands after the window.
        SetMuhasebeEntegre([&](const SessionContext&, const Db&, const MuhasebeEntegreIstegi& i) { aktarilan << i.kaynakNo; },
                           [&](const Db&, QChar tur, QChar) {
                               EXPECT_EQ(tur, QLatin1Char('I'));
                               return anahtar;
                           });
        ctx.AktifKullanici.maliyet_uyari = c.pencere ? 1 : 0;
        messages.clear();
        // An answer is queued only for the two cases that ask.
        if (c.cevap >= 0)
            messages.answer(c.cevap ? MsgYes : MsgNo);
        bool gosterildi = false;
        IEFatKayitSecenekleri sec;
        // The window hook records that it ran and sets the switch as the case's user leaves it.
        sec.fiyatKontrolGoster = [&](double) {
            gosterildi = true;
            anahtar = c.pencerede;
        };
        ASSERT_TRUE(IEFaturaKaydet(ctx, db, f, sec)) << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(gosterildi, c.pencere);
        EXPECT_EQ(aktarilan, c.aktarildi ? QList<double>{f.satisNo()} : QList<double>{});
        EXPECT_EQ(messages.texts().contains(S("Muhasebe Kaydı Yapılsın mı?")), c.cevap >= 0);
    }
    SetMuhasebeEntegre({}, {});
}

TEST_F(InvoiceTest, BelowCostLines)
{
    // BALATA's cost is far above its price, but as a warranty part it must stay off the list.
    db.exec(S("UPDATE STOK SET MALIYET_FYT_TL = 95 WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    db.exec(S("UPDATE STOK SET MALIYET_FYT_TL = 9999 WHERE STOK_KOD_NO = 'BALATA'"));
    ctx.AktifKullanici.maliyet_uyari = 1;
    IEFatura f = build(S("W000001"));
    double gosterilen = 0;
    IEFatKayitSecenekleri sec;
    // The window hook receives the sale number whose lines it should list.
    sec.fiyatKontrolGoster = [&](double no) { gosterilen = no; };
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f, sec));
    EXPECT_EQ(gosterilen, f.satisNo());
    const QList<MaliyetAltiSatir> r = FiyatKontrolSatirlari(db, QLatin1Char('I'), f.satisNo());
    ASSERT_EQ(r.size(), 1) << "the warranty part is never listed";
    EXPECT_EQ(r[0].STOK_KODU, S("YAGFILTRE"));
    EXPECT_DOUBLE_EQ(r[0].FIYAT, 90);
    EXPECT_DOUBLE_EQ(r[0].MALIYET_FYT_TL, 95);
    EXPECT_TRUE(FiyatKontrolSatirlari(db, QLatin1Char('X'), f.satisNo()).isEmpty());
}

TEST_F(InvoiceTest, DeleteUndoesEveryPosting)
{
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f));
    const double no = f.satisNo();

    // Refusals first: a user without the delete right, whatever window calls it.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.iefatura, {"H", "O", "N", "D", "K", ""},
                                     [&] { IEFaturaSil(ctx, db, no); });
    // Every listed value of the delete right, the empty one included, was refused above; from here
    // the right is Y, so refusals come from the invoice's state.
    ctx.AktifKullanici.iefatura = S("Y");
    // Refusals in turn: FIS_NO set, then EF_STATU 4, then a lock date after the invoice's, then a
    // no to the confirmation; each leaves the invoice in place.
    db.exec(S("UPDATE SERFAT SET FIS_NO = 12 WHERE SATIS_NO = :S"), B(S("S"), no));
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaSil(ctx, db, no); }));
    EXPECT_EQ(messages.texts().last(), S("Muhasebeleşmiş Kayıt Silinemez !"));
    db.exec(S("UPDATE SERFAT SET FIS_NO = NULL, EF_STATU = 4 WHERE SATIS_NO = :S"), B(S("S"), no));
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaSil(ctx, db, no); }));
    EXPECT_EQ(messages.texts().last(), S("Bu statüdeki E-Faturayı silemezsiniz!"));
    // EF_STATU 6 passes the status check, so the lock date is what refuses next.
    db.exec(S("UPDATE SERFAT SET EF_STATU = 6 WHERE SATIS_NO = :S"), B(S("S"), no));
    ctx.FatKilitTrh = QDate(2025, 3, 2);
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaSil(ctx, db, no); }));
    EXPECT_EQ(messages.texts().last(), S("02.03.2025 Tarihinden önceki Faturalarda değişiklik yapamazsınız !"));
    ctx.FatKilitTrh = {};
    // A queued no answers the confirmation and the delete stops.
    messages.answer(MsgNo);
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaSil(ctx, db, no); }));
    EXPECT_EQ(messages.texts().last(), S("Satış Silinsin mi?"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 1);

    // A mark of another invoice stays.
    db.exec(S("UPDATE ISEAYRIN SET FATURANO = 999 WHERE SIRANO = 2"));
    // A failure in the middle rolls the whole delete back.
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaSil(ctx, db, no, [](const QString& a) {
        // The hook throws at the account step; the invoice and its stock row must both survive.
        if (a == S("cari"))
            throw DbError(DbError::Kind::Other, S("kesinti"));
    }); }));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK")), 1);

    // The full delete clears the invoice, its lines, stock, account and call-back rows and every
    // mark with this number, while row 2's 999 belongs to another invoice and stays.
    ASSERT_TRUE(IEFaturaSil(ctx, db, no)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFATDT")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEAYRIN WHERE FATURANO = :S"), B(S("S"), no)), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISCILIK WHERE FATURANO IS NOT NULL")), 0);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT FATURANO FROM ISEAYRIN WHERE SIRANO = 2")).toDouble(), 999);
    // Stock returns from −2 to 0, yet the work order is not reopened.
    EXPECT_DOUBLE_EQ(stockOf(S("YAGFILTRE")), 0);
    EXPECT_EQ(scalar(S("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'")).toString(), S("E"))
        << "the work order stays closed";
}

// The invoice lock date is read when the delete runs: one stored after the
// session began (the session's copy has none) refuses an invoice dated before
// it; a lock date before the invoice lets it go.
TEST_F(InvoiceTest, DeleteSeesTheLockDateStoredAfterLogin)
{
    // The delete right is granted up front so only the lock date can refuse.
    ctx.AktifKullanici.iefatura = S("Y");
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f));
    const double no = f.satisNo();
    // Precondition: the session holds no lock date, so any refusal must come from PARAMET.
    ASSERT_FALSE(ctx.FatKilitTrh.isValid());
    // Writes a lock date ten days after the invoice, inserting the PARAMET row when the fixture
    // has none.
    if (count(S("SELECT COUNT(*) FROM PARAMET")) == 0)
        insert(S("PARAMET"), {{S("FAT_KILIT_TRH"), QDateTime(invoiceDay.addDays(10), QTime(0, 0))}});
    else
        db.exec(S("UPDATE PARAMET SET FAT_KILIT_TRH = :T"), {{S("T"), QDateTime(invoiceDay.addDays(10), QTime(0, 0))}});
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaSil(ctx, db, no); }));
    EXPECT_EQ(messages.texts().last(), invoiceDay.addDays(10).toString(S("dd.MM.yyyy")) +
                                           S(" Tarihinden önceki Faturalarda değişiklik yapamazsınız !"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 1);
    // Nor is it changed.
    IEFatura g = IEFaturaOku(db, no);
    // A save of the same invoice meets the same lock.
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, g); }));
    EXPECT_EQ(messages.texts().last(), invoiceDay.addDays(10).toString(S("dd.MM.yyyy")) +
                                           S(" Tarihinden önceki Faturalarda değişiklik yapamazsınız !"));

    // A lock ten days before the invoice lets the delete through.
    db.exec(S("UPDATE PARAMET SET FAT_KILIT_TRH = :T"), {{S("T"), QDateTime(invoiceDay.addDays(-10), QTime(0, 0))}});
    ASSERT_TRUE(IEFaturaSil(ctx, db, no)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0);
}

// Deleting an invoice takes back its issues from the service warehouse only:
// an issue row of the same number in another warehouse stays.
TEST_F(InvoiceTest, DeleteKeepsTheIssuesOfOtherWarehouses)
{
    ctx.AktifKullanici.iefatura = S("Y");
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f));
    const double no = f.satisNo();
    // Counts the service warehouse's issue rows of this sale; at least one must exist.
    const int servisteki = count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S AND TIP = 'C' AND DEPO_KODU = :D"),
                                 {{S("S"), no}, {S("D"), ctx.ServisDepoKodu}});
    ASSERT_GT(servisteki, 0);
    const double stokNo = scalar(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'YAGFILTRE'")).toDouble();
    // An issue under the same sale number but warehouse 9, written through the stock ledger.
    stock::DepoHrkBelge baska = stock::DepoHrkBelge::Belge(no, QLatin1Char('C'));
    baska.DEPO_KODU = S("9");
    stock::DepoHrkYaz(db, baska,
                      {stock::DepoHrkHareket(QLatin1Char('C'), 99, S("M001"), stokNo, S("9"),
                                             QDateTime(invoiceDay, QTime(0, 0)), 1, 10.0)});
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S AND TIP = 'C' AND DEPO_KODU = :D"),
                    {{S("S"), no}, {S("D"), ctx.ServisDepoKodu}}),
              servisteki)
        << "writing another warehouse's rows leaves the service warehouse's";

    ASSERT_TRUE(IEFaturaSil(ctx, db, no)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S AND DEPO_KODU = :D"),
                    {{S("S"), no}, {S("D"), ctx.ServisDepoKodu}}),
              0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S AND DEPO_KODU = '9'"), B(S("S"), no)), 1);
    // The filter's stock reads −1: the service warehouse's −2 is undone and warehouse 9's issue
    // stays.
    EXPECT_DOUBLE_EQ(stockOf(S("YAGFILTRE")), -1) << "the service warehouse's issue came back, the other stays";
}

// Two invoices of W000001 share one call-back row: deleting the expertise one keeps it, deleting
// the last removes it.
TEST_F(InvoiceTest, CallBacksStayWhileAnotherInvoiceOfTheWorkOrderRemains)
{
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f));
    addPart(S("W000001"), 3, S("YAGFILTRE"), 1, 1, 70, S("M"), 0, S("E"));
    IEFatura e = build(S("W000001"), S("E"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, e));
    ASSERT_TRUE(IEFaturaSil(ctx, db, e.satisNo()));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER")), 1);
    ASSERT_TRUE(IEFaturaSil(ctx, db, f.satisNo()));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER")), 0);
}

TEST_F(InvoiceTest, StampsComeFromTheServersClock)
{
    // The server's clock stands far from the workstation's.
    const QDateTime sunucu(QDate(2031, 5, 17), QTime(10, 20, 30));
    // While saat is in place the server's time is fixed, and the new invoice takes its date and
    // SAAT from it.
    FixedServerClock saat(sunucu);
    IEFatura yeni = YeniIEFatura(ctx, db, S("I"));
    EXPECT_EQ(yeni.tarih(), sunucu.date());
    EXPECT_EQ(Query::toDateTime(yeni.deger(S("SAAT"))), sunucu);

    // Closing the work order stamps the server's day as the delivery day.
    IEFatura f = build(S("W000001"));
    // Closing the work order stamps TAHMINI_TES_TRH with the server's day.
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(Query::toDate(scalar(S("SELECT TAHMINI_TES_TRH FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'"))),
              sunucu.date());
}

TEST_F(InvoiceTest, MarksOfOtherOperationsOutliveASave)
{
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    const QVariantMap sn = B(S("S"), f.satisNo());
    IEFatura kopya = IEFaturaOku(db, f.satisNo());
    // Meanwhile the e-invoice exchange and the Excel copy mark the invoice.
    const Db b = database->open(S("B"));
    b.exec(S("UPDATE SERFAT SET EF_STATU = 2, EF_GUID = 'G-1', EXCEL_AKTAR = 1 WHERE SATIS_NO = :S"), sn);
    kopya.set(S("ODEME_SEKLI"), S("NAKİT"));
    // The save writes the edited payment kind but leaves EF_STATU, EF_GUID and EXCEL_AKTAR as the
    // other connection set them.
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, kopya)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT ODEME_SEKLI FROM SERFAT WHERE SATIS_NO = :S"), sn).toString(), S("NAKİT"));
    EXPECT_EQ(scalar(S("SELECT EF_STATU FROM SERFAT WHERE SATIS_NO = :S"), sn).toInt(), 2);
    EXPECT_EQ(scalar(S("SELECT EF_GUID FROM SERFAT WHERE SATIS_NO = :S"), sn).toString(), S("G-1"));
    EXPECT_EQ(scalar(S("SELECT EXCEL_AKTAR FROM SERFAT WHERE SATIS_NO = :S"), sn).toInt(), 1);

    // Sent to the tax office, or posted, in the meantime: the copy is refused and nothing moves.
    struct Case {
        const char* ad;
        const char* isaret;
        QString mesaj;
    };
    const QList<Case> cases{
        {"sent e-invoice", "EF_STATU = 3", S("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz.")},
        {"posted", "FIS_NO = 77", S("Muhasebeleşmiş kayıt değiştirilemez!")}};
    for (const Case& c : cases) {
        // Each case starts from an unsent, unposted row, reads it, then marks it from the other
        // connection so the copy goes stale.
        b.exec(S("UPDATE SERFAT SET EF_STATU = 0, FIS_NO = NULL WHERE SATIS_NO = :S"), sn);
        IEFatura eski = IEFaturaOku(db, f.satisNo());
        b.exec(S("UPDATE SERFAT SET ") + QLatin1String(c.isaret) + S(" WHERE SATIS_NO = :S"), sn);
        eski.set(S("ODEME_SEKLI"), S("KREDİ KARTI"));
        messages.clear();
        // The save is refused with the case's text, the payment kind stays NAKİT and the mark
        // stays.
        EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, eski); })) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(scalar(S("SELECT ODEME_SEKLI FROM SERFAT WHERE SATIS_NO = :S"), sn).toString(), S("NAKİT")) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT WHERE SATIS_NO = :S AND ") + QLatin1String(c.isaret), sn), 1)
            << c.ad;
    }
}

// Two workstations open one invoice: the older copy is refused, and so is a
// copy of an invoice deleted since it was opened.
TEST_F(InvoiceTest, AnOlderCopyOrACopyOfADeletedInvoiceIsRefused)
{
    IEFatura f = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    const double no = f.satisNo();
    const QVariantMap sn = B(S("S"), no);
    // a and b are read from the same saved state; b saves first, so a becomes the older copy.
    IEFatura a = IEFaturaOku(db, no);
    IEFatura b = IEFaturaOku(db, no);
    b.set(S("ODEME_SEKLI"), S("NAKİT"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b)) << messages.texts().join(S(" | ")).toStdString();
    a.set(S("ODEME_SEKLI"), S("KREDİ KARTI"));
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, a); }));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_EQ(scalar(S("SELECT ODEME_SEKLI FROM SERFAT WHERE SATIS_NO = :S"), sn).toString(), S("NAKİT"));
    // The window that saved goes on from its own save.
    b.set(S("ODEME_SEKLI"), S("HAVALE"));
    // b, having saved, holds the newer state and may save again.
    EXPECT_TRUE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, b); }));
    EXPECT_EQ(scalar(S("SELECT ODEME_SEKLI FROM SERFAT WHERE SATIS_NO = :S"), sn).toString(), S("HAVALE"));

    // silinen is read before the delete, so its later save meets a row that no longer exists.
    IEFatura silinen = IEFaturaOku(db, no);
    messages.answer(MsgYes);
    ASSERT_TRUE(GuardOr(false, [&] { return IEFaturaSil(ctx, db, no); })) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_FALSE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, silinen); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT WHERE SATIS_NO = :S"), sn), 0);
}

TEST_F(InvoiceTest, EightWorkstationsInvoiceAtOnce)
{
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        const QString ie = S("C%1").arg(i, 6, 10, QLatin1Char('0'));
        addWorkOrder(ie, S("VF1AAA11111111111"), 20000 + i);
        addPart(ie, 1, S("YAGFILTRE"), 1, 1, 100 + i);
        addPart(ie, 2, S("BALATA"), 2, 2, 50);
        addLabour(ie, 1, S("BAKIM"), 1, 150);
    }
    QList<double> numaralar;
    QMutex kilit;
    // OnWorkstations runs the lambda n times, each with its own connection and index, and returns
    // the errors thrown, so any exception fails the assert.
    const QStringList hatalar = OnWorkstations(database->profile(), n, [&](const Db& own, int i) {
        // Each run copies the session and points Database1 at its own connection.
        SessionContext c = ctx;
        c.Database1 = own;
        const QString ie = S("C%1").arg(i, 6, 10, QLatin1Char('0'));
        IEFatura f = YeniIEFatura(c, own, S("I"));
        f.set(S("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
        if (!IsEmriFaturaOlustur(c, own, f, ie, 2025))
            throw std::runtime_error("build failed");
        if (!IEFaturaKaydet(c, own, f))
            throw std::runtime_error("save failed");
        // Runs may overlap, so the shared list is appended under the mutex.
        QMutexLocker l(&kilit);
        numaralar << f.satisNo();
    });
    ASSERT_TRUE(hatalar.isEmpty()) << hatalar.join(S(" | ")).toStdString()
                                   << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(numaralar.size(), n);
    // Each invoice gets its own FAT_NO and SATIS_NO, and the counter reads 1 + 8 = 9.
    EXPECT_EQ(count(S("SELECT COUNT(DISTINCT FAT_NO) FROM SERFAT")), n);
    EXPECT_EQ(count(S("SELECT COUNT(DISTINCT SATIS_NO) FROM SERFAT")), n);
    EXPECT_EQ(FatNoOku(db).FATNO, 1 + n);
    // Card and ledger agree for both parts; BALATA falls by 2 per work order, −16 in all.
    for (const char* kod : {"YAGFILTRE", "BALATA"})
        EXPECT_DOUBLE_EQ(stockOf(S(kod)), ledgerOf(S(kod))) << kod;
    EXPECT_DOUBLE_EQ(stockOf(S("BALATA")), -2 * n);
    // The debits on M001 add up to the invoices' net totals, with one account movement and one
    // closed work order per invoice.
    EXPECT_NEAR(scalar(S("SELECT SUM(NET_TUTAR) FROM SERFAT")).toDouble(),
                scalar(S("SELECT SUM(BORC) FROM CARIHRK WHERE CARI_KOD = 'M001'")).toDouble(), 1e-6);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK")), n);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI WHERE KAPANDI = 'E'")), n);
}

} // namespace tornaly::test
