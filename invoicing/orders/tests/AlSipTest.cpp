/*
 * Tests the customer order service against the OrderFixture database: line pricing, set parts in
 * brand-dealer mode, the user's discount cap, Excel and quote imports, saving and deleting, stock
 * availability, stale-copy refusal, transfer to a sale, list filters and print data. Most tests
 * build orders through YeniAlSip and AlSipParcaEkle, then check the in-memory order or query
 * ALSIPMAS and ALSIPDET directly. A refusal shows as Guard returning false, with the refusal text
 * as the fixture's last message. Several tests run a table of cases and name each one with
 * SCOPED_TRACE or a streamed name.
 */
#include "OrderFixture.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/SiparisBaski.h"
#include "report/ReportTemplate.h"
#include "sql/SqlHelpers.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/sales/Satis.h"
#include "context/SessionContext.h"
#include "util/Utf8.h"
#include "settings/Settings.h"
#include "stock/cards/StokBr.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>

#include <functional>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;
} // namespace

using CustomerOrderTest = OrderTest;

TEST_F(CustomerOrderTest, LinePricesWithVatInOrOutAndBothDiscounts)
{
    // Each case gives the inputs, then the expected gross amount, line discount, total discount,
    // net amount and VAT.
    struct Case {
        const char* ad;
        const char* kdvDahil;
        double fiyat, kdv, miktar, satirIsk, baslikIsk;
        double tutar, kalemIsk, iskTut, gerTut, kdvTutar;
    };
    // With VAT included, 118 at 18% is 100 net, and 2 pieces make 200. The 10% line discount takes
    // 20 and the 5% header discount takes 9 of the remaining 180, so 29 in all, leaving 171 net
    // and 171 × 0.18 = 30.78 VAT, the same as the excluded case at 100.
    const Case cases[] = {
        {"VAT included", "D", 118, 18, 2, 10, 5, 200, 20, 29, 171, 30.78},
        {"VAT excluded", "H", 100, 18, 2, 10, 5, 200, 20, 29, 171, 30.78},
        {"no discounts", "H", 100, 20, 3, 0, 0, 300, 0, 0, 300, 60},
        {"header discount only", "H", 100, 20, 1, 0, 10, 100, 0, 10, 90, 18},
        {"an unknown VAT letter counts as excluded", "X", 100, 18, 1, 0, 0, 100, 0, 0, 100, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        AlSip s;
        s.SIPARIS_TRH = gun;
        s.ISKONTO = c.baslikIsk;
        AlSipSatir l;
        l.KDV_DAHIL = S(c.kdvDahil);
        l.BRM_FYT = c.fiyat;
        l.KDV = c.kdv;
        l.SIP_MIK = c.miktar;
        l.ISK_ORAN = c.satirIsk;
        s.satirlar = {l};
        // Prices the line and the header together; the header discount applies to what the line
        // discount leaves.
        AlSipHesapla(ctx, db, s);
        const AlSipSatir& r = s.satirlar.at(0);
        EXPECT_NEAR(r.TUTAR(), c.tutar, 1e-9);
        EXPECT_NEAR(r.KALEM_ISK(), c.kalemIsk, 1e-9);
        EXPECT_NEAR(r.ISK_TUT, c.iskTut, 1e-9);
        EXPECT_NEAR(r.GER_TUT, c.gerTut, 1e-9);
        EXPECT_NEAR(s.toplam().KDV_TUTAR, c.kdvTutar, 1e-9);
        // The grand total is the gross less both discounts plus VAT, e.g. 200 − 29 + 30.78 =
        // 201.78.
        EXPECT_NEAR(s.toplam().GENEL_TOPLAM, c.tutar - c.iskTut + c.kdvTutar, 1e-9);
        // After pricing the letter is D or H in every case, so "X" is rewritten while its figures
        // match the excluded case.
        EXPECT_TRUE(r.KDV_DAHIL == QLatin1String("D") || r.KDV_DAHIL == QLatin1String("H"));
    }
}

// In brand-dealer mode a new part brings the parts of its set with their
// counts; elsewhere, or for a part already on the order, only the part.
TEST_F(CustomerOrderTest, ABrandDealersNewPartBringsItsSetParts)
{
    // The set of FILTRE is two BALATA, four PASPAS and one KARTSIZ; KARTSIZ is in no expected
    // result, so it never reaches the order.
    for (const auto& [alt, adet] : {std::pair{"BALATA", 2.0}, std::pair{"PASPAS", 4.0}, std::pair{"KARTSIZ", 1.0}})
        insert(S("STOKPKT"), {{S("ANA_STOK"), S("FILTRE")}, {S("ALT_STOK"), S(alt)}, {S("ALT_ADET"), adet}});
    struct Case {
        const char* ad;
        bool markaBayi;
        QStringList once; // parts on the order before, one piece each
        QList<std::pair<QString, double>> want;
    };
    const QList<Case> cases{
        {"not a brand dealer", false, {}, {{S("FILTRE"), 1}}},
        {"a brand dealer", true, {}, {{S("FILTRE"), 1}, {S("BALATA"), 2}, {S("PASPAS"), 4}}},
        {"a set part on the order keeps its quantity", true, {S("PASPAS")},
         {{S("PASPAS"), 1}, {S("FILTRE"), 1}, {S("BALATA"), 2}}},
        // Added again, the part brings nothing more and changes no quantity.
        {"the main part on the order already", true, {S("FILTRE")}, {{S("FILTRE"), 1}, {S("BALATA"), 2}, {S("PASPAS"), 4}}},
    };
    for (const Case& c : cases) {
        // The mode is set per case on the shared context, and each case starts a new order.
        ctx.MarkaBayiModu = c.markaBayi;
        AlSip s = YeniAlSip(ctx, db);
        for (const QString& k : c.once)
            AlSipParcaEkle(ctx, db, s, kart(k).STOK_NO);
        // The return is the index of the FILTRE line, whether the line was added now or was
        // already on the order.
        const int i = AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
        ASSERT_GE(i, 0) << c.ad;
        EXPECT_EQ(s.satirlar.at(i).STOK_KODU, S("FILTRE")) << c.ad;
        QList<std::pair<QString, double>> got;
        for (const AlSipSatir& l : s.satirlar)
            got.append({l.STOK_KODU, l.SIP_MIK});
        // The line order is checked too: parts on the order before come first, then the main part,
        // then its set parts, BALATA before PASPAS.
        EXPECT_EQ(got, c.want) << c.ad;
    }
}

TEST_F(CustomerOrderTest, TheUsersDiscountCapLowersTheCustomersDiscount)
{
    struct Case {
        double sinir, cari, beklenen;
        bool mesaj;
    };
    // A cap of 15 below the customer's 25 gives 15 with the message, a cap of 30 keeps 25
    // silently, and a cap of 0 also keeps 25, so zero acts as no cap.
    const Case cases[] = {{15, 25, 15, true}, {30, 25, 25, false}, {0, 25, 25, false}};
    for (const Case& c : cases) {
        ctx.AktifKullanici.max_isk_prc = c.sinir;
        db.exec(S("UPDATE CARI SET IND_YUZ_PAR = :P WHERE CARI_KOD = 'M001'"), {{S("P"), c.cari}});
        QString mesaj;
        // mesaj is filled only in the case where the customer's discount was lowered.
        EXPECT_EQ(AlSipCariIskontosu(ctx, db, S("M001"), &mesaj), c.beklenen) << c.sinir;
        EXPECT_EQ(!mesaj.isEmpty(), c.mesaj) << c.sinir;
        if (c.mesaj) {
            EXPECT_EQ(mesaj, S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %15 olarak belirlenmiştir."));
        }
    }
}

// An Excel sheet adds its known parts with their quantities and discounts;
// a row whose quantity or price is no number, or whose quantity is not above
// 0, is named with its sheet row and the order keeps none of the sheet.
TEST_F(CustomerOrderTest, ExcelRowsFillTheLinesAndABadRowTakesNone)
{
    SheetTable t;
    // The second sheet below has no column names at all, yet its rows are still read, so the cells
    // are taken by position.
    t.columns = {S("Kod"), S("Miktar"), S("TL"), S("Dvz"), S("Kod"), S("Kur"), S("Isk")};
    // YOK has no card and its "x" cells raise no error, so unknown parts are skipped before their
    // numbers are checked; the row with no code is skipped as well.
    t.rows = {{S("BALATA"), S("4"), S("10"), S("0,5"), S("USD"), S("20"), S("5")},
              {S("YOK"), S("x"), S("x"), S(""), S(""), S(""), S("")},
              {S(""), S("1"), S("1")},
              {S("FILTRE"), S("2"), S("7")}};
    AlSip s = YeniAlSip(ctx, db);
    AlSipExceldenAktar(ctx, db, s, t);
    ASSERT_EQ(s.satirlar.size(), 2);
    EXPECT_EQ(s.satirlar.at(0).STOK_KODU, S("BALATA"));
    EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 4);
    EXPECT_EQ(s.satirlar.at(0).ISK_ORAN, 5);
    EXPECT_EQ(s.satirlar.at(0).DOVIZ_KODU, S("USD"));
    EXPECT_EQ(s.satirlar.at(1).STOK_KODU, S("FILTRE"));
    EXPECT_EQ(s.satirlar.at(1).SIP_MIK, 2);
    // FILTRE's row has no discount cell, which yields 0.
    EXPECT_EQ(s.satirlar.at(1).ISK_ORAN, 0);

    struct Case {
        const char* ad;
        QStringList kotuSatir;
        const char* mesaj;
    };
    const QList<Case> cases{
        {"a quantity that is no number", {S("FILTRE"), S("iki"), S("7")},
         "'iki' geçerli bir sayı değil (Excel satırı 3). Hiçbir satır aktarılmadı."},
        {"no quantity", {S("FILTRE"), S("0"), S("7")},
         "'0' geçerli bir sayı değil (Excel satırı 3). Hiçbir satır aktarılmadı."},
        {"a price that is no number", {S("FILTRE"), S("1"), S("yedi")},
         "'yedi' geçerli bir sayı değil (Excel satırı 3). Hiçbir satır aktarılmadı."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        SheetTable k;
        // The bad row is the second data row, at index 1, and the message calls it Excel row 3.
        k.rows = {{S("BALATA"), S("1"), S("10")}, c.kotuSatir};
        AlSip o = YeniAlSip(ctx, db);
        try {
            // This call must throw IslemReddi; if it returns, the case fails.
            AlSipExceldenAktar(ctx, db, o, k);
            ADD_FAILURE() << "the sheet was taken";
        } catch (const IslemReddi& e) {
            EXPECT_EQ(e.text(), S(c.mesaj));
        }
        // BALATA's good row before the bad one is not kept either: the sheet is taken whole or not
        // at all.
        EXPECT_TRUE(o.satirlar.isEmpty());
    }
}

TEST_F(CustomerOrderTest, ACustomerIsRequiredAndNothingIsWrittenWithoutOne)
{
    AlSip s = YeniAlSip(ctx, db);
    AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
    // Guard returns false because the save is refused, and no row reaches either table.
    EXPECT_FALSE(Guard([&] { AlSipKaydet(ctx, db, s); }));
    EXPECT_EQ(messages.texts().last(), S("Lütfen bir cari seçiniz."));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ALSIPMAS")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ALSIPDET")), 0);
}

TEST_F(CustomerOrderTest, SaveWritesHeaderAndLinesWithTotalsOfTheCurrentDiscount)
{
    // The new order takes its staff code from the active user and starts in state 0.
    ctx.AktifKullanici.per_kod = S("P01");
    AlSip s = YeniAlSip(ctx, db);
    EXPECT_EQ(s.PER_KOD, S("P01"));
    EXPECT_EQ(s.STATU, 0);
    s.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
    AlSipParcaEkle(ctx, db, s, kart(S("BALATA")).STOK_NO);
    s.satirlar[0].STOK_KODU = S("filtre"); // codes are compared without regard to case
    // Adding FILTRE again finds the lower-case line at index 0 and adds no line.
    EXPECT_EQ(AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO), 0);
    s.satirlar[0].STOK_KODU = S("FILTRE");
    EXPECT_EQ(s.satirlar.size(), 2);
    // The header discount changes after the lines were priced; the save follows it.
    s.ISKONTO = 10;
    AlSipKaydet(ctx, db, s);
    // The lines total 300, FILTRE 100 and BALATA 200, so the 10% header discount is 30. The net
    // 270 splits into 90 at 20% VAT and 180 at 10%, giving 270 + 18 + 18 = 306.
    EXPECT_NEAR(scalar(S("SELECT ISK_TUTAR FROM ALSIPMAS")).toDouble(), 30, 1e-9);
    EXPECT_NEAR(scalar(S("SELECT GENEL_TOPLAM FROM ALSIPMAS")).toDouble(), 270 + 90 * 0.2 + 180 * 0.1, 1e-9);
    EXPECT_NEAR(scalar(S("SELECT SUM(GER_TUT) FROM ALSIPDET")).toDouble(), 270, 1e-9);
    // A line added without a VAT letter is stored as excluded, H.
    EXPECT_EQ(scalar(S("SELECT KDV_DAHIL FROM ALSIPDET WHERE SIRA_NO = 1")).toString(), S("H"));

    // A delivered quantity written by a sale meanwhile survives the editor's save.
    db.exec(S("UPDATE ALSIPDET SET REZERV_MIK = 1 WHERE SIRA_NO = 1"));
    s.satirlar[1].SIP_MIK = 2;
    AlSipKaydet(ctx, db, s);
    // The saved REZERV_MIK is the database's 1, not the 0 the editor's copy still holds.
    EXPECT_EQ(scalar(S("SELECT REZERV_MIK FROM ALSIPDET WHERE SIRA_NO = 1")).toDouble(), 1);
    const auto o = AlSipOku(db, s.SIPARIS_NO);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->satirlar.at(1).SIP_MIK, 2);

    // The delete is refused while any line has a delivered quantity.
    EXPECT_FALSE(Guard([&] { AlSipSil(ctx, db, s.SIPARIS_NO); }));
    EXPECT_EQ(messages.texts().last(), S("Teslim edilmiş kalemi olan sipariş silinemez!"));
    db.exec(S("UPDATE ALSIPDET SET REZERV_MIK = 0"));
    // Only the delete right deletes, whatever window calls the service.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.al_sip, {"H", "O", "N", "D", ""},
                                     [&] { AlSipSil(ctx, db, s.SIPARIS_NO); });
    // After the refusals for the other letters, "Y" deletes and no line is left.
    ctx.AktifKullanici.al_sip = S("Y");
    AlSipSil(ctx, db, s.SIPARIS_NO);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ALSIPDET")), 0);
}

TEST_F(CustomerOrderTest, AQuotesPartsMergeIntoTheOrder)
{
    // Quote 5 is for M001 and has two lines; the KARTSIZ line has no VAT or discount.
    insert(S("TEKLIF"), {{S("TEKNO"), 5.0}, {S("CARI_KODU"), S("M001")}});
    insert(S("TEKPARCA"), {{S("TEKNO"), 5.0}, {S("STOK_KOD_NO"), S("FILTRE")}, {S("MIKTAR"), 2.0}, {S("BRFYT"), 90.0},
                           {S("KDV"), 20.0}, {S("ISKONTO"), 5.0}});
    insert(S("TEKPARCA"), {{S("TEKNO"), 5.0}, {S("STOK_KOD_NO"), S("KARTSIZ")}, {S("MIKTAR"), 1.0}, {S("BRFYT"), 1.0}});
    AlSip s = YeniAlSip(ctx, db);
    s.SIPARIS_TRH = gun;
    AlSipTekliftenAktar(ctx, db, s, 5);
    // Only the FILTRE line is taken, with the quote's unit price and discount.
    ASSERT_EQ(s.satirlar.size(), 1);
    EXPECT_EQ(s.satirlar.at(0).BRM_FYT, 90);
    EXPECT_EQ(s.satirlar.at(0).ISK_ORAN, 5);
    // Taking the same quote again merges into the existing line: 2 + 2 = 4, still on one line.
    AlSipTekliftenAktar(ctx, db, s, 5);
    EXPECT_EQ(s.satirlar.size(), 1);
    EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 4);
}

TEST_F(CustomerOrderTest, AvailabilityCountsOpenOrdersAgainstStock)
{
    const double stokNo = kart(S("FILTRE")).STOK_NO;
    // One movement of 10 into warehouse 1 makes up the part's stock.
    insert(S("DEPOHRK"), {{S("TIP"), S("A")}, {S("STOK_NO"), stokNo}, {S("DEPO_KODU"), S("1")}, {S("GIRMIK"), 10.0},
                          {S("CIKMIK"), 0.0}});
    AlSip a = YeniAlSip(ctx, db);
    a.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, a, stokNo);
    a.satirlar[0].SIP_MIK = 3;
    AlSipKaydet(ctx, db, a);
    AlSip teslim = YeniAlSip(ctx, db);
    teslim.CARI_KODU = S("M001");
    // A delivered order reserves nothing, so only order a's 3 count.
    teslim.STATU = AlSipTeslim;
    AlSipParcaEkle(ctx, db, teslim, stokNo);
    AlSipKaydet(ctx, db, teslim);
    const AlSipStokDurumu d = AlSipStokDurum(db, stokNo);
    EXPECT_EQ(d.rezerv, 3);
    EXPECT_EQ(d.stok, 10);
    // Sellable is stock less reserved: 10 − 3 = 7.
    EXPECT_EQ(d.satilabilir(), 7);

    // The configured company's stock list shows the same figures for the
    // current part; another company's list has no such panel.
    struct Geri {
        // Clears the company setting when the test leaves, including through a failing ASSERT, so
        // later tests see no configured company.
        ~Geri() { WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), QString()); }
    } geri;
    ctx.FirmaId = 7;
    ctx.AktifKullanici.stok = S("Y");
    for (const bool ozel : {true, false}) {
        SCOPED_TRACE(ozel);
        // The panel shows only when OzelFirmaId names the context's company 7; an empty setting
        // hides it.
        WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), ozel ? S("7") : QString());
        stock::TFormStokBr f(ctx, 0, false, nullptr);
        f.show();
        EXPECT_EQ(f.PanelRezerv->isVisible(), ozel);
        f.EditKod->setText(S("FILTRE"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter in the code box runs the search that fills DBGrid1.
        QApplication::sendEvent(f.EditKod, &enter);
        ASSERT_GE(f.DBGrid1->model()->rowCount(), 1);
        // Selecting the row fills the three labels.
        f.DBGrid1->setCurrentIndex(f.DBGrid1->model()->index(0, 0));
        if (ozel) {
            EXPECT_EQ(f.LblRezervMik->text(), S("3"));
            EXPECT_EQ(f.LblStokMik->text(), S("10"));
            EXPECT_EQ(f.LblSatilabilirMik->text(), S("7"));
        }
        // The customer order editor's panel likewise, for the part in focus.
        TFormSipAl e(ctx, a.SIPARIS_NO);
        e.show();
        EXPECT_EQ(e.LblStokDurum->isVisible(), ozel);
        // Focusing the order's first line, column 2, fills the status label with the same three
        // figures.
        e.GridSatir->setCurrentCell(0, 2);
        if (ozel) {
            EXPECT_EQ(e.LblStokDurum->text(), S("Rezerv Mik: 3   Stok Mik: 10   Satılabilir Mik: 7"));
        }
    }
}

TEST_F(CustomerOrderTest, ASaveOverACopyChangedElsewhereIsRefusedAndWritesNothing)
{
    AlSip s = YeniAlSip(ctx, db);
    s.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, s, kart(S("FILTRE")).STOK_NO);
    AlSipKaydet(ctx, db, s);
    // This copy is read before the other connection's save, so its version goes stale.
    AlSip eski = *AlSipOku(db, s.SIPARIS_NO);

    // A second connection edits and saves the same order.
    const Db other = database->open(S("alsip-diger"));
    AlSip o = *AlSipOku(other, s.SIPARIS_NO);
    o.ACIKLAMA = S("birinci");
    o.satirlar[0].SIP_MIK = 3;
    ASSERT_TRUE(Guard([&] { AlSipKaydet(ctx, other, o); })) << messages.lastText().toStdString();

    eski.ACIKLAMA = S("ikinci");
    eski.satirlar[0].SIP_MIK = 8;
    // The stale copy's save is refused with the old-copy message, and neither the header nor the
    // line changes.
    EXPECT_FALSE(Guard([&] { AlSipKaydet(ctx, db, eski); }));
    EXPECT_EQ(messages.lastText(), BelgeEskiKopyaMesaji());
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM ALSIPMAS")).toString(), S("birinci"));
    EXPECT_EQ(scalar(S("SELECT SIP_MIK FROM ALSIPDET")).toDouble(), 3);

    AlSip yeniden = *AlSipOku(db, s.SIPARIS_NO);
    yeniden.ACIKLAMA = S("ikinci");
    // A fresh read saves, and saving the same object again also succeeds, so a save brings the
    // copy up to date with what it wrote.
    EXPECT_TRUE(Guard([&] { AlSipKaydet(ctx, db, yeniden); })) << messages.lastText().toStdString();
    EXPECT_TRUE(Guard([&] { AlSipKaydet(ctx, db, yeniden); })) << messages.lastText().toStdString();
    EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM ALSIPMAS")).toString(), S("ikinci"));
}

TEST_F(CustomerOrderTest, TheSaleTakesTheOpenQuantitiesUpToWhatWasOrdered)
{
    // M001 is inserted only when the fixture lacks it.
    if (count(S("SELECT COUNT(*) FROM CARI WHERE CARI_KOD = 'M001'")) == 0)
        insert(S("CARI"), {{S("CARI_KOD"), S("M001")}, {S("FIRMA_ADI"), S("MÜŞTERİ")}});
    AlSip o = YeniAlSip(ctx, db);
    o.CARI_KODU = S("M001");
    o.SEVK_CARI = S("D001");
    o.DOSYA_NO = S("DS-9");
    o.PLAKA = S("34ABC12");
    o.SIPARIS_TRH = QDate(2025, 3, 4);
    AlSipParcaEkle(ctx, db, o, kart(S("FILTRE")).STOK_NO);
    AlSipParcaEkle(ctx, db, o, kart(S("BALATA")).STOK_NO);
    o.satirlar[0].SIP_MIK = 5;
    o.satirlar[1].SIP_MIK = 3;
    AlSipKaydet(ctx, db, o);
    // Two of the filters and every pad were delivered before.
    db.exec(S("UPDATE ALSIPDET SET REZERV_MIK = 2 WHERE STOK_KODU = 'FILTRE'"));
    db.exec(S("UPDATE ALSIPDET SET REZERV_MIK = 3 WHERE STOK_KODU = 'BALATA'"));

    // With SatSipAciklama set to 1, the sale gets a description line first, built from the order's
    // number, date, file number and plate.
    ctx.SatSipAciklama = 1;
    Satis s = YeniSatis(ctx, db);
    SatisSiparisAktar(ctx, db, s, o.SIPARIS_NO);
    EXPECT_EQ(s.cariKod(), S("M001"));
    EXPECT_EQ(s.deger(S("SEVK_CARI")).toString(), S("D001"));
    // The sale has two lines, the description and FILTRE; BALATA has all 3 delivered and brings
    // none.
    ASSERT_EQ(s.satirlar.size(), 2);
    EXPECT_EQ(s.satirlar.at(0).STOK_ADI, S("Sipariş: ") + QString::number(o.SIPARIS_NO, 'f', 0) +
                                             S(" / 04.03.2025 /Dosya: DS-9 /Plaka: 34ABC12"));
    EXPECT_TRUE(s.satirlar.at(0).STOK_KODU.isEmpty());
    const SatisSatir& f = s.satirlar.at(1);
    EXPECT_EQ(f.STOK_KODU, S("FILTRE"));
    // The open quantity is 5 ordered less 2 delivered, at FILTRE's price of 100.
    EXPECT_DOUBLE_EQ(f.MIKTAR, 3);
    EXPECT_DOUBLE_EQ(f.FIYAT, 100);
    EXPECT_DOUBLE_EQ(f.SIP_NO, o.SIPARIS_NO);
    EXPECT_EQ(f.SIP_SIRANO, 1);
    // SIP_SIRANO points at the order line, while SIRANO is the sale line's own number after the
    // description line.
    EXPECT_EQ(f.SIRANO, 2);

    // Taken again: the line grows to what the order leaves open to this sale
    // (5 ordered, 2 delivered elsewhere) and no further, so the order is
    // never over-delivered; a line at or above it is left as typed.
    ctx.SatSipAciklama = 0;
    // 1 is raised to the open 3, while 5 and 7, being at or above it, stay as typed.
    const struct {
        double once, sonra;
    } cases[] = {{3, 3}, {1, 3}, {5, 5}, {7, 7}};
    for (const auto& c : cases) {
        s.satirlar[1].MIKTAR = c.once;
        SatisSiparisAktar(ctx, db, s, o.SIPARIS_NO);
        ASSERT_EQ(s.satirlar.size(), 2) << c.once;
        EXPECT_DOUBLE_EQ(s.satirlar.at(1).MIKTAR, c.sonra) << c.once;
    }
}

TEST_F(CustomerOrderTest, TheListFindsByItsQuickFieldsAndMarksShippedOrders)
{
    // Builds and saves an order for M001 with a file number and lines; a web number of 0 gives the
    // order a plate instead.
    const auto siparis = [&](const char* dosya, double web, std::initializer_list<std::pair<const char*, double>> kalem) {
        AlSip s = YeniAlSip(ctx, db);
        s.CARI_KODU = S("M001");
        s.DOSYA_NO = S(dosya);
        if (web == 0)
            s.PLAKA = S("34 İZM 01");
        for (const auto& [kod, mik] : kalem) {
            AlSipParcaEkle(ctx, db, s, kart(S(kod)).STOK_NO);
            s.satirlar.last().SIP_MIK = mik;
        }
        AlSipKaydet(ctx, db, s);
        // The web number comes with orders taken on the web, never from the editor.
        if (web > 0)
            db.exec(S("UPDATE ALSIPMAS SET WEB_SIPNO = :W WHERE SIPARIS_NO = :N"), {{S("W"), web}, {S("N"), s.SIPARIS_NO}});
        return s.SIPARIS_NO;
    };
    const double a = siparis("DS-100", 0, {{"FILTRE", 2}, {"BALATA", 1}});
    const double b = siparis("X_9", 77, {{"BALATA", 3}});
    // Order a is shipped in full over two sales lines; b only in part.
    const auto satis = [&](double satisNo, int sira, double sipNo, int sipSira, double miktar) {
        insert(S("SATISAYR"), {{S("SATIS_NO"), satisNo}, {S("SIRANO"), sira}, {S("SAT_TIP"), S("P")},
                               {S("MIKTAR"), miktar}, {S("SIP_NO"), sipNo}, {S("SIP_SIRANO"), sipSira}});
    };
    // Order a's lines ship in full, 2 and 1; order b ships 1 of its 3.
    satis(9001, 1, a, 1, 2);
    satis(9001, 2, a, 2, 1);
    satis(9002, 1, b, 1, 1);

    const auto nolar = [&](const AlSipFiltre& f) {
        QList<double> r;
        for (const AlSipListeSatir& s : AlSipListesi(db, f))
            r << s.SIPARIS_NO;
        return r;
    };
    struct Case {
        const char* ad;
        AlSipFiltre f;
        QList<double> beklenen;
    };
    AlSipFiltre hepsi;
    // Every filter below copies this value and changes one field.
    hepsi.backOrder = 0;
    // Order b is ready and was taken late on the last day of the range; a is new, a day earlier.
    db.exec(S("UPDATE ALSIPMAS SET STATU = 8, SIPARIS_TRH = :T WHERE SIPARIS_NO = :N"),
            {{S("T"), QDateTime(QDate(2025, 3, 10), QTime(23, 59, 59, 500))}, {S("N"), b}});
    db.exec(S("UPDATE ALSIPMAS SET SIPARIS_TRH = :T WHERE SIPARIS_NO = :N"),
            {{S("T"), QDateTime(QDate(2025, 3, 9), QTime(9, 0))}, {S("N"), a}});
    AlSipFiltre web = hepsi, dosya = hepsi, joker = hepsi, stok = hepsi, yok = hepsi, hazir = hepsi, gun = hepsi,
                sonra = hepsi, plaka = hepsi, kucuk = hepsi;
    web.webSipNo = 77;
    plaka.plaka = S("izm"); // the Turkish case: "izm" finds "İZM"
    kucuk.dosyaNo = S("ds-1");
    // "S-1" is found inside "DS-100".
    dosya.dosyaNo = S("S-1");
    // The underscore matches only X_9, taken as a plain character.
    joker.dosyaNo = S("_");
    stok.stokKodu = S("FILTRE");
    // "FIL" does not find FILTRE, so part codes must match whole.
    yok.stokKodu = S("FIL");
    hazir.statu = 8;
    // A one-day range includes b at 23:59:59.5 on that day.
    gun.basTarih = gun.bitTarih = QDate(2025, 3, 10);
    sonra.basTarih = QDate(2025, 3, 11);
    // The newer order comes first: b, dated later, before a.
    const QList<Case> cases{{"all", hepsi, {b, a}},           {"web number", web, {b}},
                            {"part of the file number", dosya, {a}}, {"an underscore is a letter", joker, {b}},
                            {"a part code", stok, {a}},       {"a part code is whole", yok, {}},
                            {"a state", hazir, {b}},          {"one whole day", gun, {b}},
                            {"days after the last order", sonra, {}},
                            {"part of the plate in small letters", plaka, {a}},
                            {"part of the file number in small letters", kucuk, {a}}};
    for (const Case& c : cases)
        EXPECT_EQ(nolar(c.f), c.beklenen) << c.ad;

    // Only a has every line shipped; b's partial shipment leaves its flag false.
    for (const AlSipListeSatir& s : AlSipListesi(db, hepsi))
        EXPECT_EQ(s.sevkEdildi, s.SIPARIS_NO == a) << s.SIPARIS_NO;
}

// The order print's data: each line comes with its part's quantity in every
// warehouse (DEPOM1.., in the warehouses' order) and in all (MIK), for the
// stored template to print.
TEST_F(CustomerOrderTest, ThePrintsLinesCarryThePartsStockPerWarehouse)
{
    const double stokNo = kart(S("FILTRE")).STOK_NO;
    // FILTRE holds 5 in warehouse 1 and 2 in warehouse 2.
    stokMiktari(S("FILTRE"), S("1"), 5);
    stokMiktari(S("FILTRE"), S("2"), 2);
    AlSip a = YeniAlSip(ctx, db);
    a.CARI_KODU = S("M001");
    AlSipParcaEkle(ctx, db, a, stokNo);
    AlSipKaydet(ctx, db, a);
    const report::PipelineSet veri = AlSipVeriHatlari(db, a.SIPARIS_NO);
    const report::Pipeline* satirlar = veri.find(S("_Detay"));
    ASSERT_TRUE(satirlar);
    // DEPOM10 exists although only two warehouses hold the part, so the fields do not depend on
    // this part's stock.
    for (const char* alan : {"DEPOM1", "DEPOM2", "DEPOM10", "MIK", "RAF_YERI"})
        EXPECT_TRUE(satirlar->fields.contains(S(alan))) << alan;
    report::Record m;
    // A master record holding the order number selects this order's detail rows.
    m.fields = std::make_shared<report::FieldSet>(QStringList{S("SIPARIS_NO")});
    m.values = {a.SIPARIS_NO};
    report::SourcePtr kaynak = satirlar->rows(&m);
    kaynak->open();
    report::Record r;
    ASSERT_TRUE(kaynak->next(r));
    const double toplam = SqlLookup(db, S("SELECT SUM(MIKTAR) FROM STOKMIK WHERE STOK_NO = :N"), stokNo).toDouble();
    EXPECT_DOUBLE_EQ(toplam, 7);
    // MIK is the sum over the warehouses: 5 + 2 = 7.
    EXPECT_DOUBLE_EQ(r.value(S("MIK")).toDouble(), toplam);
    EXPECT_DOUBLE_EQ(r.value(S("DEPOM1")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(r.value(S("DEPOM2")).toDouble(), 2);
}

} // namespace tornaly::test
