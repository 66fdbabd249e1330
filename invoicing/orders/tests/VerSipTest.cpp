/*
 * Tests for placed orders, run against the OrderTest fixture's database, context and message log.
 * They cover the order code, the totals, the line rules applied when parts are added and checked,
 * and refusals that must leave no rows. They also cover saving and reading back, history rows,
 * sent and received orders, sorting, hand-typed receipts, work-order conversion, the back-order
 * check, the list filters, stale-copy refusals and the sales-degree bands. Cases start from
 * `yeni()` for an unsaved order or `kayitli()` for a saved one. `Guard` returns false when the
 * wrapped call is refused, and the refusal's text is then the last entry in `messages`.
 */
#include "OrderFixture.h"
#include "guard/FormGuard.h"
#include "history/ChLogBr.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"
#include "invoicing/orders/VerSipAktarim.h"
#include "invoicing/sales/Satis.h"
#include "util/Utf8.h"

#include <functional>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;
} // namespace

using PlacedOrderTest = OrderTest;

// The code is the type letter, then the year's last digit, then the number zero-padded to five
// digits. A number past five digits keeps all its digits: 123456 in 2025 gives "A5123456".
TEST_F(PlacedOrderTest, TheOrderCodeIsTypeYearDigitAndFiveDigitNumber)
{
    struct Case {
        const char* tur;
        const char* yil;
        double no;
        const char* kod;
    };
    // The last case checks that six-digit numbers are not cut to five.
    const Case cases[] = {{"S", "2024", 123, "S400123"},
                          {"G", "2025", 7, "G500007"},
                          {"Y", "2025", 99999, "Y599999"},
                          {"A", "2025", 123456, "A5123456"}};
    for (const Case& c : cases)
        EXPECT_EQ(SipNoMal(S(c.tur), S(c.yil), c.no), S(c.kod)) << c.kod;
}

TEST_F(PlacedOrderTest, TotalsTakeTheHeaderDiscountOffAmountAndVat)
{
    // The header discount is a percentage taken off every line before VAT.
    VerSip s;
    s.ISKONTO = 10;
    VerSipSatir a, b;
    a.SIP_TUTAR = 100;
    a.KDV = 18;
    b.SIP_TUTAR = 200;
    b.KDV = 8;
    s.satirlar = {a, b};
    const VerSipToplam t = s.toplam();
    EXPECT_DOUBLE_EQ(t.TOPLAM_TUTAR, 300);
    EXPECT_DOUBLE_EQ(t.ISK_TUTAR, 30);
    EXPECT_DOUBLE_EQ(t.NET_TUTAR, 270);
    // VAT is charged per line after the discount: 100·0.9·18% = 16.2 plus 200·0.9·8% = 14.4 gives
    // 30.6.
    EXPECT_NEAR(t.KDV_TUTAR, 30.6, 1e-9);
    // The grand total is net plus VAT: 270 + 30.6.
    EXPECT_NEAR(t.GENEL_TOPLAM, 300.6, 1e-9);
}

TEST_F(PlacedOrderTest, LineRules)
{
    struct Case {
        const char* ad;
        std::function<void(VerSip&)> yap;
        std::function<void(const VerSip&)> bak;
    };
    // Each case builds on a fresh unsaved order: `yap` changes it and `bak` checks the result.
    const QList<Case> cases{
        {"package of 4 starts at 4", [&](VerSip& s) { VerSipParcaEkle(ctx, db, s, kart(S("FILTRE"))); },
         [](const VerSip& s) { EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 4); }},
        {"no package starts at 1", [&](VerSip& s) { VerSipParcaEkle(ctx, db, s, kart(S("BALATA"))); },
         [](const VerSip& s) { EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 1); }},
        {"a part on the order adds no line and keeps the quantity",
         [&](VerSip& s) {
             VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
             // The quantity is changed by hand, so the next call can show that a repeated part
             // leaves it alone.
             s.satirlar[0].SIP_MIK = 7;
             // Adding a stock card already on the order returns 0 and adds no line.
             EXPECT_EQ(VerSipParcaEkle(ctx, db, s, kart(S("FILTRE"))), 0);
         },
         [](const VerSip& s) {
             EXPECT_EQ(s.satirlar.size(), 1);
             EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 7);
         }},
        {"a dollar line takes the order date's rate",
         [&](VerSip& s) {
             VerSipParcaEkle(ctx, db, s, kart(S("BALATA")));
             VerSipSatir& l = s.satirlar[0];
             l.DOVIZ_KODU = S("USD");
             l.FYT_DOVIZ = 10;
             l.SIP_MIK = 2;
             // Line checking recomputes the line for the order date: the rate comes from that
             // date, the unit price is the foreign price times the rate, and the amount is unit
             // price times quantity.
             VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
         },
         [](const VerSip& s) {
             // 10 USD at a rate of 30 gives a unit price of 300, and 2 units give 600.
             EXPECT_EQ(s.satirlar.at(0).TL_KURDEGER, 30);
             EXPECT_EQ(s.satirlar.at(0).BRM_FYT, 300);
             EXPECT_EQ(s.satirlar.at(0).SIP_TUTAR, 600);
         }},
        {"a local line loses rate, foreign price and currency",
         [&](VerSip& s) { VerSipParcaEkle(ctx, db, s, kart(S("BALATA"))); },
         [](const VerSip& s) {
             EXPECT_EQ(s.satirlar.at(0).TL_KURDEGER, 0);
             EXPECT_EQ(s.satirlar.at(0).FYT_DOVIZ, 0);
             EXPECT_TRUE(s.satirlar.at(0).DOVIZ_KODU.isEmpty());
             // A line with no currency code keeps only its local unit price.
             EXPECT_EQ(s.satirlar.at(0).BRM_FYT, 200);
         }},
        {"back order is ordered less received",
         [&](VerSip& s) {
             VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
             s.satirlar[0].GELEN_MIK = 1;
             // Back order is ordered minus received: the FILTRE package of 4 less 1 received is 3.
             VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, s.satirlar[0]);
         },
         [](const VerSip& s) { EXPECT_EQ(s.satirlar.at(0).BACK_ORDER, 3); }},
        {"line numbers follow the highest",
         [&](VerSip& s) {
             VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
             // Line numbers continue from the highest number present, not from the line count, so
             // 5 is followed by 6.
             s.satirlar[0].SIRA_NO = 5;
             VerSipParcaEkle(ctx, db, s, kart(S("BALATA")));
         },
         [](const VerSip& s) { EXPECT_EQ(s.satirlar.at(1).SIRA_NO, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        VerSip s = yeni();
        c.yap(s);
        c.bak(s);
    }
}

TEST_F(PlacedOrderTest, BadInputGetsItsMessageAndWritesNothing)
{
    struct Case {
        const char* ad;
        bool markaBayi;
        std::function<void(VerSip&)> boz;
        const char* mesaj;
    };
    // Each case has its own message. The flag sets the dealer mode in the context, and the last
    // two cases need it on.
    const QList<Case> cases{
        {"empty order", false, [](VerSip&) {}, "Boş sipariş kaydedilemez!"},
        {"no date", false,
         [&](VerSip& s) {
             VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
             // A valid line is added first so that only the missing date can cause the refusal.
             s.SIPARIS_TRH = {};
         },
         "Lütfen Sipariş Tarihini Giriniz."},
        {"no type", false,
         [&](VerSip& s) {
             VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
             s.SIPARIS_TURU.clear();
         },
         "Sipariş Türünü Belirtiniz!"},
        {"accessory on a stock order", true, [&](VerSip& s) { VerSipParcaEkle(ctx, db, s, kart(S("PASPAS"))); },
         "Sipariş türü ile Parça Grubu uyumsuz!. Siparişe ekleyemezsiniz!"},
        {"26th line", true,
         [&](VerSip& s) {
             VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
             // One line plus 24 copies makes 25. Each copy gets its own stock code and line
             // number, so only the limit refuses the 26th line.
             for (int i = 0; i < 24; ++i) {
                 VerSipSatir l = s.satirlar.at(0);
                 l.STOK_KODU = S("X%1").arg(i);
                 l.SIRA_NO = s.sonrakiSiraNo();
                 s.satirlar.append(l);
             }
             VerSipParcaEkle(ctx, db, s, kart(S("BALATA")));
         },
         "Siparişe 25 kalemden fazla ürün giremezsiniz!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        ctx.MarkaBayiModu = c.markaBayi;
        VerSip s = yeni();
        // The damage and the save run inside one Guard, so a refusal from either the add or the
        // save counts.
        EXPECT_FALSE(Guard([&] {
            c.boz(s);
            VerSipKaydet(ctx, db, s);
        }));
        EXPECT_EQ(messages.texts().last(), S(c.mesaj));
        // Both tables must stay empty: neither the header nor any line may be written.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPMA")), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPDE")), 0);
    }
}

TEST_F(PlacedOrderTest, HeaderAndLinesSaveTogetherAndReadBack)
{
    VerSip s = kayitli({S("FILTRE"), S("BALATA")});
    s.ISKONTO = 10;
    s.satirlar[1].SIP_MIK = 3;
    VerSipKaydet(ctx, db, s);
    const auto o = VerSipOku(db, s.SIPARIS_NO);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->SIP_NO_MAL, SipNoMal(S("S"), S("2025"), s.SIPARIS_NO));
    EXPECT_EQ(o->satirlar.size(), 2);
    EXPECT_EQ(o->satirlar.at(1).SIP_MIK, 3);
    // The totals are stored with the header: 4 filters at 100 plus 3 pads at 200 give 1000, and
    // 10% off leaves 900.
    EXPECT_DOUBLE_EQ(scalar(S("SELECT TOPLAM_TUTAR FROM VERSIPMA")).toDouble(), 4 * 100 + 3 * 200);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT NET_TUTAR FROM VERSIPMA")).toDouble(), 900);
    EXPECT_FALSE(scalar(S("SELECT UPD_DATE FROM VERSIPMA")).isNull());

    // A line that cannot be written fails the save as a whole: header and lines stay as they were.
    s.ISKONTO = 50;
    // Two lines with the same number make the line write fail. The save must then keep the old
    // discount of 10 and both old lines.
    s.satirlar[1].SIRA_NO = s.satirlar[0].SIRA_NO;
    EXPECT_FALSE(Guard([&] { VerSipKaydet(ctx, db, s); }));
    EXPECT_DOUBLE_EQ(scalar(S("SELECT ISKONTO FROM VERSIPMA")).toDouble(), 10);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPDE")), 2);
}

// "Kayıt Geçmişi": every save leaves its history rows in its own transaction;
// a save that fails or is refused leaves none.
TEST_F(PlacedOrderTest, TheHistoryIsWrittenWithTheSaveAndNotWhenItFails)
{
    // Counts the header and line history rows for one order number. The number is printed with no
    // decimals so that it matches the stored key.
    const auto gecmis = [&](double no) {
        return std::pair{count(S("SELECT COUNT(*) FROM CLOG_VERSIPMA WHERE SIPARIS_NO = ") + QString::number(no, 'f', 0)),
                         count(S("SELECT COUNT(*) FROM CLOG_VERSIPDE WHERE SIP_NO = ") + QString::number(no, 'f', 0))};
    };
    VerSip s = kayitli({S("FILTRE"), S("BALATA")});
    const auto ilk = gecmis(s.SIPARIS_NO);
    EXPECT_GE(ilk.first, 1);
    EXPECT_GE(ilk.second, 2);
    // Exactly one history header row with state 0 exists after the first save.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CLOG_VERSIPMA WHERE LOG_STATE = 0")), 1);

    s.satirlar[1].SIP_MIK = 3;
    VerSipKaydet(ctx, db, s);
    const auto ikinci = gecmis(s.SIPARIS_NO);
    EXPECT_GT(ikinci.first, ilk.first);
    EXPECT_GT(ikinci.second, ilk.second);
    // The history line rows record the changed quantity of 3 once.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CLOG_VERSIPDE WHERE SIP_MIK = 3")), 1);

    struct Case {
        const char* ad;
        std::function<void(VerSip&)> boz;
    };
    // Each case breaks a fresh copy in one way: a line that cannot be written, a stale version
    // counter, or no lines at all.
    const QList<Case> cases{
        {"a line that cannot be written", [](VerSip& k) { k.satirlar[1].SIRA_NO = k.satirlar[0].SIRA_NO; }},
        {"a stale copy", [](VerSip& k) { k.KAYIT_SURUM -= 1; }},
        {"an empty order", [](VerSip& k) { k.satirlar.clear(); }},
    };
    for (const Case& c : cases) {
        VerSip k = *VerSipOku(db, s.SIPARIS_NO);
        k.ISKONTO = 50;
        c.boz(k);
        EXPECT_FALSE(Guard([&] { VerSipKaydet(ctx, db, k); })) << c.ad;
        // The history counts must equal those after the second good save, so a refused save writes
        // no history.
        EXPECT_EQ(gecmis(s.SIPARIS_NO), ikinci) << c.ad;
    }

    VerSipSil(ctx, db, s.SIPARIS_NO);
    // Deleting the order adds one history header row with state 2.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CLOG_VERSIPMA WHERE LOG_STATE = 2")), 1);
    // The browser's button shows it.
    ctx.AktifKullanici.u_type = S("A");
    std::unique_ptr<TFormChLogBr> f(ShowChangeLog(ctx, S("VERSIPMA"), s.SIPARIS_NO));
    ASSERT_TRUE(f) << messages.lastText().toStdString();
    // Two saves and the delete give at least three rows in the browser.
    EXPECT_GE(f->TableBr->rowCount(), 3);
}

TEST_F(PlacedOrderTest, ASentOrderKeepsItsLinesAndCannotBeDeleted)
{
    VerSip s = kayitli({S("FILTRE")});
    // The sent flag is set directly in the table, and the order is read back so the in-memory copy
    // carries it.
    db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 1"));
    s = *VerSipOku(db, s.SIPARIS_NO);

    EXPECT_FALSE(Guard([&] { VerSipParcaEkle(ctx, db, s, kart(S("BALATA"))); }));
    EXPECT_EQ(messages.texts().last(), S("Bu Sipariş merkeze aktarılmış. Değişiklik Yapılamaz."));

    // A copy opened before the send cannot change the lines any more.
    VerSip eski = s;
    // The copy claims not to be sent. The save still checks the stored flag and refuses the
    // changed quantity, which stays at 4.
    eski.TED_AKTAR = 0;
    eski.satirlar[0].SIP_MIK = 9;
    EXPECT_FALSE(Guard([&] { VerSipKaydet(ctx, db, eski); }));
    EXPECT_EQ(messages.texts().last(), S("Bu Sipariş merkeze aktarılmış. Değişiklik Yapılamaz."));
    EXPECT_EQ(scalar(S("SELECT SIP_MIK FROM VERSIPDE")).toDouble(), 4);

    // Its free header fields still save.
    s.GOND_TRH = gun;
    s.GONDEREN = S("P01");
    s.CARI_KODU = S("M001");
    VerSipKaydet(ctx, db, s);
    EXPECT_EQ(scalar(S("SELECT GONDEREN FROM VERSIPMA")).toString(), S("P01"));
    // GONDEREN saves on a sent order but CARI_KODU keeps its stored value, so the customer code is
    // not among the fields a sent order accepts.
    EXPECT_EQ(scalar(S("SELECT CARI_KODU FROM VERSIPMA")).toString(), S("D001"));

    EXPECT_FALSE(Guard([&] { VerSipSil(ctx, db, s.SIPARIS_NO); }));
    EXPECT_EQ(messages.texts().last(), S("Bu Sipariş merkeze aktarılmış. Silinemez."));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPMA")), 1);
}

// On a sent order the header's discount (with its totals) and the lines'
// notes are typed and saved like the other free fields.
TEST_F(PlacedOrderTest, ASentOrderSavesItsDiscountAndLineNotes)
{
    // Each case sets a header discount and a note on the second line. One case changes only the
    // note, with a discount of 0.
    const struct {
        const char* ad;
        double iskonto;
        const char* aciklama;
    } cases[] = {{"header discount", 10, ""}, {"line note", 0, "ACIL"}, {"both", 25, "YARIN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        VerSip s = kayitli({S("FILTRE"), S("BALATA")});
        s.TED_AKTAR = SipGonderildi; // "Sipariş Verildi"
        // The order is saved as sent and read back, so the following save runs under the
        // sent-order rules.
        VerSipKaydet(ctx, db, s);
        s = *VerSipOku(db, s.SIPARIS_NO);
        ASSERT_TRUE(s.gonderildi());
        const double gelen = 1;
        // A received quantity is written straight into the table, as a receipt elsewhere would
        // leave it. The save must not overwrite it.
        db.exec(S("UPDATE VERSIPDE SET GELEN_MIK = :G WHERE SIP_NO = :N AND SIRA_NO = :S"),
                {{S("G"), gelen}, {S("N"), s.SIPARIS_NO}, {S("S"), s.satirlar[1].SIRA_NO}});
        s.ISKONTO = c.iskonto;
        s.satirlar[1].ACIKLAMA = S(c.aciklama);
        VerSipKaydet(ctx, db, s);
        const QVariantMap n{{S("N"), s.SIPARIS_NO}};
        EXPECT_DOUBLE_EQ(scalar(S("SELECT ISKONTO FROM VERSIPMA WHERE SIPARIS_NO = :N"), n).toDouble(), c.iskonto);
        // The stored net amount must match the totals recomputed with the new discount.
        EXPECT_NEAR(scalar(S("SELECT NET_TUTAR FROM VERSIPMA WHERE SIPARIS_NO = :N"), n).toDouble(),
                    s.toplam().NET_TUTAR, 1e-9);
        EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM VERSIPDE WHERE SIP_NO = :N AND SIRA_NO = 2"), n).toString(), S(c.aciklama));
        // What purchases wrote on the line stays.
        EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE WHERE SIP_NO = :N AND SIRA_NO = 2"), n).toDouble(), gelen);
        // The save keeps the sent state in TED_AKTAR.
        EXPECT_EQ(scalar(S("SELECT TED_AKTAR FROM VERSIPMA WHERE SIPARIS_NO = :N"), n).toInt(), 1);
    }
}

TEST_F(PlacedOrderTest, DeleteRefusesReceivedOrdersAndTakesLinesWithTheHeader)
{
    const VerSip alinmis = kayitli({S("FILTRE")});
    // Once any line has a received quantity, the delete is refused.
    db.exec(S("UPDATE VERSIPDE SET GELEN_MIK = 1 WHERE SIP_NO = :N"), {{S("N"), alinmis.SIPARIS_NO}});
    EXPECT_FALSE(Guard([&] { VerSipSil(ctx, db, alinmis.SIPARIS_NO); }));
    EXPECT_EQ(messages.texts().last(), S("Teslim alınmış kalemi olan sipariş silinemez!"));

    const VerSip bos = kayitli({S("FILTRE"), S("BALATA")});
    // Only the delete right deletes, whatever window calls the service.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.ver_sip, {"H", "O", "N", "D", ""},
                                     [&] { VerSipSil(ctx, db, bos.SIPARIS_NO); });
    ctx.AktifKullanici.ver_sip = S("Y");
    VerSipSil(ctx, db, bos.SIPARIS_NO);
    // The delete removes the order's lines with its header. The one remaining header is the
    // received order's.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPDE WHERE SIP_NO = :N"), {{S("N"), bos.SIPARIS_NO}}), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPMA")), 1);
}

TEST_F(PlacedOrderTest, SortingByCodeRenumbersTheLines)
{
    addStockCard(S("C1"));
    addStockCard(S("A1"));
    const VerSip s = kayitli({S("FILTRE"), S("C1"), S("A1")});
    // Sorting renumbers the lines from 1 in ascending stock-code order, whatever their earlier
    // numbers.
    VerSipKodaGoreSirala(db, s.SIPARIS_NO);
    const auto o = VerSipOku(db, s.SIPARIS_NO);
    QStringList sira;
    for (const VerSipSatir& l : o->satirlar)
        sira << QString::number(l.SIRA_NO) + l.STOK_KODU;
    EXPECT_EQ(sira, (QStringList{S("1A1"), S("2C1"), S("3FILTRE")}));
}

TEST_F(PlacedOrderTest, TheReceivedQuantityByHandReplacesTheOldOne)
{
    const VerSip s = kayitli({S("BALATA")});
    db.exec(S("UPDATE VERSIPDE SET SIP_MIK = 5, GELEN_MIK = 1, BACK_ORDER = 4"));
    // A received quantity of 0 leaves the stored 1 unchanged.
    VerSipGelenMiktar(db, s.SIPARIS_NO, 1, 0);
    EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 1);
    // A non-zero value replaces the received quantity rather than adding to it, and back order
    // becomes 5 − 3 = 2.
    VerSipGelenMiktar(db, s.SIPARIS_NO, 1, 3);
    EXPECT_EQ(scalar(S("SELECT GELEN_MIK FROM VERSIPDE")).toDouble(), 3);
    EXPECT_EQ(scalar(S("SELECT BACK_ORDER FROM VERSIPDE")).toDouble(), 2);
}

TEST_F(PlacedOrderTest, AWorkOrdersWaitingPartsBecomeAnOrderOnce)
{
    VerSip s = yeni();
    // A work order with no waiting parts is refused before any line is added.
    EXPECT_FALSE(Guard([&] { IsEmrindenSiparis(ctx, db, s, S("W000001")); }));
    EXPECT_EQ(messages.texts().last(), S("İş emrinde bekleyen parça mevcut değil!. İş emrini tekrar kontrol ediniz."));

    addPart(S("W000001"), 3, S("FILTRE"), 3, 1, 100.0);
    IsEmrindenSiparis(ctx, db, s, S("W000001"));
    ASSERT_EQ(s.satirlar.size(), 1);
    // The part recorded with the figures above becomes one line of quantity 2. The line keeps the
    // work order number, that order's line number 3 and the price 100.
    EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 2);
    EXPECT_EQ(s.satirlar.at(0).IS_EMRI_NO, S("W000001"));
    EXPECT_EQ(s.satirlar.at(0).IE_SIRANO, 3);
    EXPECT_EQ(s.satirlar.at(0).BRM_FYT, 100);
    VerSipKaydet(ctx, db, s);

    VerSip ikinci = yeni();
    // After the first order is saved, the same work order has nothing left to order, so a second
    // conversion is refused.
    EXPECT_FALSE(Guard([&] { IsEmrindenSiparis(ctx, db, ikinci, S("W000001")); }));
}

TEST_F(PlacedOrderTest, TheBackOrderCheckListsRecentOrdersAwaitingTheSameParts)
{
    // The server clock is fixed at 1 March 2025, so the window for recent orders is measured from
    // that date.
    FixedServerClock saat(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    VerSip eski = yeni();
    eski.SIPARIS_TRH = QDate(2024, 12, 1);
    VerSipParcaEkle(ctx, db, eski, kart(S("FILTRE")));
    VerSipKaydet(ctx, db, eski);
    VerSip yakin = yeni();
    yakin.SIPARIS_TRH = QDate(2025, 2, 20);
    VerSipParcaEkle(ctx, db, yakin, kart(S("FILTRE")));
    VerSipParcaEkle(ctx, db, yakin, kart(S("PASPAS")));
    VerSipKaydet(ctx, db, yakin);
    const VerSip bu = kayitli({S("FILTRE")});
    const auto bo = BOKontrol(db, bu.SIPARIS_NO);
    ASSERT_EQ(bo.size(), 1);
    // Only the February order is listed; the December order is too old. The February order's
    // PASPAS line is not listed, since only FILTRE is on the order being checked.
    EXPECT_EQ(bo.at(0).SIPARIS_NO, yakin.SIPARIS_NO);
    EXPECT_EQ(bo.at(0).STOK_KODU, S("FILTRE"));
}

TEST_F(PlacedOrderTest, ReceiptCapsKeepReceivedPlusNextWithinTheOrder)
{
    struct Case {
        double sip, gelen, son;
        double sonBeklenen, boBeklenen;
    };
    // Each case gives ordered, received and next quantities and the expected next and back-order
    // values. For example, with 10 ordered and 6 received, a next quantity of 5 is capped to 4 and
    // leaves back order 0. A negative next quantity becomes 0. A negative received quantity counts
    // as 0, so 10 ordered and 3 next leave back order 7.
    const Case cases[] = {{10, 6, 5, 4, 0}, {10, 6, 3, 3, 1}, {10, 6, -2, 0, 4},
                          {10, 6, 4, 4, 0}, {10, 10, 1, 0, 0}, {10, -1, 3, 3, 7}};
    for (const Case& c : cases) {
        SipAktarSatir s;
        s.SIP_MIK = c.sip;
        s.GELEN_MIK = c.gelen;
        s.SON_GELEN = c.son;
        SonGelenKontrol(s);
        EXPECT_EQ(s.SON_GELEN, c.sonBeklenen) << c.sip << "/" << c.gelen << "/" << c.son;
        EXPECT_EQ(s.BACK_ORDER, c.boBeklenen) << c.sip << "/" << c.gelen << "/" << c.son;
        // The kept invariant: received (never below 0) plus next never exceeds the ordered
        // quantity.
        EXPECT_LE(std::max(0.0, s.GELEN_MIK) + s.SON_GELEN, s.SIP_MIK);
    }
}

TEST_F(PlacedOrderTest, TheListFiltersBySendStateAndAwaitedParts)
{
    const VerSip a = kayitli({S("FILTRE")});
    const VerSip b = kayitli({S("BALATA")});
    // Order a is marked sent, and order b is fully received with no back order.
    db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 1 WHERE SIPARIS_NO = :N"), {{S("N"), a.SIPARIS_NO}});
    db.exec(S("UPDATE VERSIPDE SET GELEN_MIK = SIP_MIK, BACK_ORDER = 0 WHERE SIP_NO = :N"), {{S("N"), b.SIPARIS_NO}});
    const auto nolar = [&](const VerSipFiltre& f) {
        QList<double> r;
        for (const auto& l : VerSipListesi(db, f))
            r << l.SIPARIS_NO;
        return r;
    };
    VerSipFiltre f;
    // The default filter lists only orders still awaiting parts, so b, which is fully received, is
    // left out.
    EXPECT_EQ(nolar(f), QList<double>{a.SIPARIS_NO});
    f.bekleyen = false;
    // With awaiting parts off, both orders are listed, the higher order number first.
    EXPECT_EQ(nolar(f), (QList<double>{b.SIPARIS_NO, a.SIPARIS_NO}));
    f.gonderim = 2;
    // State 2 keeps only the order that is not sent; state 0 applies no send filter.
    EXPECT_EQ(nolar(f), QList<double>{b.SIPARIS_NO});
    f.gonderim = 0;
    f.arama = VerSipArama::Stok;
    f.aranan = S("BALATA");
    EXPECT_EQ(nolar(f), QList<double>{b.SIPARIS_NO});
    f.aranan = S("%");
    // The search text is matched literally, so "%" finds no stock code rather than every code.
    EXPECT_TRUE(nolar(f).isEmpty());
}

TEST_F(PlacedOrderTest, ASaveOverACopyChangedElsewhereIsRefusedAndWritesNothing)
{
    struct Case {
        const char* ad;
        // Each case changes the stored order through a second connection: a full save, a sort, or
        // a typed received quantity. Any of these makes a copy read earlier stale.
        std::function<void(const Db& other, double no)> baskasi;
    };
    const QList<Case> cases{
        {"the same order saved elsewhere",
         [&](const Db& other, double no) {
             VerSip o = *VerSipOku(other, no);
             o.ISKONTO = 5;
             o.satirlar[0].SIP_MIK = 7;
             EXPECT_TRUE(Guard([&] { VerSipKaydet(ctx, other, o); })) << messages.lastText().toStdString();
         }},
        {"its lines sorted elsewhere", [&](const Db& other, double no) { VerSipKodaGoreSirala(other, no); }},
        {"a received quantity typed elsewhere", [&](const Db& other, double no) { VerSipGelenMiktar(other, no, 1, 2); }},
    };
    const Db other = database->open(S("siparis-diger"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const VerSip s = kayitli({S("FILTRE"), S("BALATA")});
        VerSip eski = *VerSipOku(db, s.SIPARIS_NO);
        c.baskasi(other, s.SIPARIS_NO);
        // The stored state after the other change is what the refused save must leave intact.
        const VerSip saklanan = *VerSipOku(db, s.SIPARIS_NO);

        eski.ISKONTO = 20;
        eski.satirlar[0].SIP_MIK = 9;
        // The stale copy changes the header, a quantity and the line count, so the check also
        // covers deleted lines.
        eski.satirlar.removeLast();
        EXPECT_FALSE(Guard([&] { VerSipKaydet(ctx, db, eski); }));
        EXPECT_EQ(messages.lastText(), BelgeEskiKopyaMesaji());
        const VerSip sonra = *VerSipOku(db, s.SIPARIS_NO);
        EXPECT_DOUBLE_EQ(sonra.ISKONTO, saklanan.ISKONTO);
        ASSERT_EQ(sonra.satirlar.size(), saklanan.satirlar.size());
        for (int i = 0; i < sonra.satirlar.size(); ++i) {
            EXPECT_EQ(sonra.satirlar.at(i).STOK_KODU, saklanan.satirlar.at(i).STOK_KODU);
            EXPECT_DOUBLE_EQ(sonra.satirlar.at(i).SIP_MIK, saklanan.satirlar.at(i).SIP_MIK);
            EXPECT_DOUBLE_EQ(sonra.satirlar.at(i).GELEN_MIK, saklanan.satirlar.at(i).GELEN_MIK);
        }

        // Opened again, it saves; the copy the save leaves behind saves again.
        VerSip yeniden = sonra;
        yeniden.ISKONTO = 20;
        // A copy read after the change saves. The second save checks that the save updates the
        // copy's version, so an unchanged copy saves again.
        EXPECT_TRUE(Guard([&] { VerSipKaydet(ctx, db, yeniden); })) << messages.lastText().toStdString();
        EXPECT_TRUE(Guard([&] { VerSipKaydet(ctx, db, yeniden); })) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(VerSipOku(db, s.SIPARIS_NO)->ISKONTO, 20);
    }
}

TEST_F(PlacedOrderTest, TheSalesDegreeCountsDaysSinceTheLastSaleOrIssue)
{
    const struct {
        int gun;
        const char* metin;
    } cases[] = {{1, "1-30 gün"},      {30, "1-30 gün"},     {31, "31-90 gün"},     {45, "31-90 gün"},
                 {90, "31-90 gün"},    {91, "91-180 gün"},   {180, "91-180 gün"},   {181, "181-360 gün"},
                 {360, "181-360 gün"}, {361, "361 gün ve üstü"}, {0, "1-30 gün"}, {-1, "361 gün ve üstü"}};
    for (const auto& c : cases)
        EXPECT_EQ(SatisDerecesiMetni(c.gun), S(c.metin)) << c.gun;

    // The latest sale or issue counts; receipts and other kinds do not.
    const double filtre = kart(S("FILTRE")).STOK_NO, balata = kart(S("BALATA")).STOK_NO;
    const auto hareket = [&](double stokNo, const char* tip, const QDate& tarih) {
        // Each movement has a quantity leaving stock of 1 and none entering, timed at 11:00 on the
        // given day.
        insert(S("DEPOHRK"), {{S("TIP"), S(tip)}, {S("STOK_NO"), stokNo}, {S("DEPO_KODU"), S("1")},
                              {S("TARIH"), QDateTime(tarih, QTime(11, 0))}, {S("CIKMIK"), 1.0}, {S("GIRMIK"), 0.0}});
    };
    hareket(filtre, "S", gun.addDays(-200));
    hareket(filtre, "C", gun.addDays(-45));
    hareket(balata, "A", gun.addDays(-3));
    const QHash<double, int> gunler = SonSatisGunleri(db, gun);
    // For FILTRE the later of the "S" and "C" movements counts: 45 days before the given day, not
    // 200. BALATA's only movement is of type "A", so it has no entry.
    EXPECT_EQ(gunler.value(filtre, -1), 45);
    EXPECT_FALSE(gunler.contains(balata));
}

} // namespace tornaly::test
