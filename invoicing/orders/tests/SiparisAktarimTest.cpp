/*
 * Tests the functions that fill a placed order's lines from other sources: stored suggestions,
 * customer orders, quotes, expertise files, warranty claims, stock levels, spreadsheet rows and
 * the computed order suggestion. Each test stores source rows with the fixture's insert, starts an
 * order with yeni, runs an import and checks the lines and the last message. A refused import is
 * one whose Guard is false. The fixture adds oneri, which stores a suggestion row, and satis,
 * which stores a stock movement, both by part code.
 */
#include "OrderFixture.h"
#include "guard/FormGuard.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/VerSipAktarim.h"
#include "invoicing/orders/forms/TavsiyeRapor.h"
#include "util/Utf8.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;
} // namespace

class OrderImportTest : public OrderTest {
protected:
    double stokNo(const QString& kod) { return kart(kod).STOK_NO; }
    void oneri(const QString& kod, double miktar, const QString& ie, bool verildi = false)
    {
        // Rows are dated nine o'clock on gun; a row stored with verildi set is passed over by the
        // import.
        insert(S("SIPONERI"), {{S("STOK_NO"), stokNo(kod)}, {S("IHTIYAC_MIKTARI"), miktar},
                               {S("TARIH"), QDateTime(gun, QTime(9, 0))}, {S("VERILDI"), verildi}, {S("ISEMRI_NO"), ie}});
    }
    void satis(const QString& kod, const QDate& tarih, double miktar, const QString& tip = QStringLiteral("S"))
    {
        // Each movement is in warehouse 1 at ten o'clock with nothing entered; tip lets a test
        // store movement types other than S, such as I.
        insert(S("DEPOHRK"), {{S("TIP"), tip}, {S("STOK_NO"), stokNo(kod)}, {S("DEPO_KODU"), S("1")},
                              {S("TARIH"), QDateTime(tarih, QTime(10, 0))}, {S("CIKMIK"), miktar}, {S("GIRMIK"), 0.0}});
    }
};

TEST_F(OrderImportTest, SuggestionRowsLeaveOnlyWithTheOrdersSave)
{
    // The two FILTRE rows make one line, and it takes the first row's work order; the BALATA row
    // is already given and stays out.
    oneri(S("FILTRE"), 2.7, S("W000001"));
    oneri(S("FILTRE"), 1, S("W000002"));
    oneri(S("BALATA"), 3, S("W000001"), true);
    VerSip s = yeni();
    ASSERT_TRUE(OnerileriAktar(ctx, db, s));
    ASSERT_EQ(s.satirlar.size(), 1);
    EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 3); // 2.7 gives 2, plus 1
    EXPECT_EQ(s.satirlar.at(0).IS_EMRI_NO, S("W000001"));
    // Importing leaves the rows in place: all three remain until the order is saved.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SIPONERI")), 3);

    // Taking them again into the same order adds nothing.
    OnerileriAktar(ctx, db, s);
    EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 3);

    // An order that is abandoned leaves the suggestions for the next one.
    VerSip vazgecilen = yeni();
    OnerileriAktar(ctx, db, vazgecilen);

    // After the save no suggestion row is left, the already-given BALATA row included.
    VerSipKaydet(ctx, db, s);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SIPONERI")), 0);

    // A second order holding the same rows finds them gone and is refused whole.
    EXPECT_FALSE(Guard([&] { VerSipKaydet(ctx, db, vazgecilen); }));
    // Only the first order is stored; the refused one leaves no header behind.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPMA")), 1);

    VerSip bos = yeni();
    // With no suggestion rows left, a fresh order's import reports false.
    EXPECT_FALSE(OnerileriAktar(ctx, db, bos));
}

TEST_F(OrderImportTest, CustomerOrderLinesMergeOrStaySeparate)
{
    // Two saved customer orders for FILTRE, one of 2 parts and one of 3.
    QList<double> nolar;
    for (double miktar : {2.0, 3.0}) {
        AlSip a = YeniAlSip(ctx, db);
        a.CARI_KODU = S("M001");
        AlSipParcaEkle(ctx, db, a, stokNo(S("FILTRE")));
        a.satirlar[0].SIP_MIK = miktar;
        AlSipKaydet(ctx, db, a);
        nolar << a.SIPARIS_NO;
    }
    VerSip tek = yeni();
    // With merging on, the two FILTRE lines add up to one line of 5; with it off each customer
    // line stays separate, the second numbered 2.
    AlinanSiparisAktar(ctx, db, tek, nolar, true);
    ASSERT_EQ(tek.satirlar.size(), 1);
    EXPECT_EQ(tek.satirlar.at(0).SIP_MIK, 5);
    VerSip ayri = yeni();
    AlinanSiparisAktar(ctx, db, ayri, nolar, false);
    ASSERT_EQ(ayri.satirlar.size(), 2);
    EXPECT_EQ(ayri.satirlar.at(0).SIP_MIK, 2);
    EXPECT_EQ(ayri.satirlar.at(1).SIP_MIK, 3);
    EXPECT_EQ(ayri.satirlar.at(1).SIRA_NO, 2);
}

TEST_F(OrderImportTest, AQuoteImportSkipsPartsWithoutCardAndInBrandModeTheWrongGroup)
{
    // KARTSIZ has no stock card, so only FILTRE and PASPAS come in, at the quote's price of 10.
    insert(S("TEKLIF"), {{S("TEKNO"), 8.0}});
    for (const char* k : {"FILTRE", "PASPAS", "KARTSIZ"})
        insert(S("TEKPARCA"), {{S("TEKNO"), 8.0}, {S("STOK_KOD_NO"), S(k)}, {S("MIKTAR"), 2.0}, {S("BRFYT"), 10.0}});
    VerSip s = yeni();
    VerSipTekliftenAktar(ctx, db, s, 8);
    EXPECT_EQ(s.satirlar.size(), 2);
    EXPECT_EQ(s.satirlar.at(0).BRM_FYT, 10);

    // The fixture gives PASPAS a different PAY value from FILTRE. In brand-dealer mode PASPAS does
    // not fit the order type: it is left out and named in the message, the import counts as
    // refused, and FILTRE still comes in.
    ctx.MarkaBayiModu = true;
    VerSip m = yeni();
    EXPECT_FALSE(Guard([&] { VerSipTekliftenAktar(ctx, db, m, 8); }));
    EXPECT_EQ(messages.texts().last(), S("Sipariş türüne uygun olmayan kalemler aktarılmadı!.\r\nAktarılmayan kalemler için "
                                         "uygun sipariş açıp yeniden aktarınız.\r\nPASPAS"));
    ASSERT_EQ(m.satirlar.size(), 1);
    EXPECT_EQ(m.satirlar.at(0).STOK_KODU, S("FILTRE"));
}

// The expertise import keeps to the order type in brand-dealer mode as the
// quote import does: a part of another group stays out and is named.
TEST_F(OrderImportTest, AnExpertiseImportInBrandModeSkipsPartsOfTheWrongGroup)
{
    insert(S("EXPER"), {{S("IS_EMRI_NO"), S("W000007")}});
    int sira = 0;
    for (const char* k : {"FILTRE", "PASPAS"})
        insert(S("EXPERPAR"), {{S("IS_EMRI_NO"), S("W000007")}, {S("SIRANO"), ++sira}, {S("PARCA_NO"), S(k)},
                               {S("YP_AD"), S(k)}, {S("ADET"), 1.0}, {S("BRFIYAT"), 10.0}, {S("KDV"), 20.0}});
    // Each case holds the mode, the codes expected on the order and the code named as skipped, or
    // null when none is.
    const struct {
        const char* ad;
        bool marka;
        QStringList satirlar;
        const char* atlanan;
    } cases[] = {{"outside brand mode", false, {S("FILTRE"), S("PASPAS")}, nullptr},
                 {"brand mode", true, {S("FILTRE")}, "PASPAS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        ctx.MarkaBayiModu = c.marka;
        messages.clear();
        VerSip m = yeni();
        // Guard is true only in the case where nothing is skipped.
        EXPECT_EQ(Guard([&] { EkspertizdenAktar(ctx, db, m, S("W000007")); }), c.atlanan == nullptr);
        QStringList kodlar;
        for (const VerSipSatir& l : m.satirlar)
            kodlar << l.STOK_KODU;
        EXPECT_EQ(kodlar, c.satirlar);
        if (c.atlanan) {
            EXPECT_EQ(messages.texts().last(), S("Sipariş türüne uygun olmayan kalemler aktarılmadı!.\r\nAktarılmayan "
                                                 "kalemler için uygun sipariş açıp yeniden aktarınız.\r\n") + S(c.atlanan));
        }
    }
}

TEST_F(OrderImportTest, AClaimIsOrderedOnceFromItsPartLines)
{
    // Claim 123 has a FILTRE line and a line for a part with no card; only FILTRE is ordered.
    insert(S("CLAIMDP"), {{S("CS_CLAIMNO"), 123.0}, {S("CS_SIRANO"), 1}, {S("CS_PARCA"), S("FILTRE")},
                          {S("CS_MIKTAR"), 2.0}, {S("CS_FIYAT"), 80.0}});
    insert(S("CLAIMDP"), {{S("CS_CLAIMNO"), 123.0}, {S("CS_SIRANO"), 2}, {S("CS_PARCA"), S("KARTSIZ")},
                          {S("CS_MIKTAR"), 1.0}, {S("CS_FIYAT"), 5.0}});
    VerSip s = yeni(S("G"));
    // The claim number, the work order and the line's claim row number are kept; the price is the
    // claim's 80 rather than the card's 100, and KDV is 20 as on FILTRE's card.
    GarantidenAktar(ctx, db, s, 123, S("W000001"), S("VF1AAA11111111111"));
    ASSERT_EQ(s.satirlar.size(), 1);
    EXPECT_EQ(s.CLAIMNO, 123);
    EXPECT_EQ(s.IENO, S("W000001"));
    EXPECT_EQ(s.satirlar.at(0).CI_SIRANO, 1);
    EXPECT_EQ(s.satirlar.at(0).BRM_FYT, 80);
    EXPECT_EQ(s.satirlar.at(0).KDV, 20);
    VerSipKaydet(ctx, db, s);

    // Once an order for the claim is saved, a second import is refused and adds no lines.
    VerSip ikinci = yeni(S("G"));
    EXPECT_FALSE(Guard([&] { GarantidenAktar(ctx, db, ikinci, 123, {}, {}); }));
    EXPECT_EQ(messages.texts().last(), S("Bu garanti talebin daha önce siparişi hazırlanmıştır. Lütfen kontrol ediniz.!"));
    EXPECT_TRUE(ikinci.satirlar.isEmpty());
}

TEST_F(OrderImportTest, StockLevelImportSetsTheShortfall)
{
    // FILTRE's three levels are 5, 8 and 12 with 2 counted in warehouse 1, so the shortfalls are
    // 3, 6 and 10; criteria 0, 1 and 2 give these, replacing the 10 already on the line.
    db.exec(S("UPDATE STOK SET KRITIK_SEV = 5, SIPARIS_SEV = 8, HEDEF_SEV = 12 WHERE STOK_KOD_NO = 'FILTRE'"));
    stokMiktari(S("FILTRE"), S("1"), 2);
    stokMiktari(S("FILTRE"), S("2"), 50); // the service warehouse does not count
    stokMiktari(S("BALATA"), S("1"), 9);
    struct Case {
        int kriter;
        double filtre;
        int satir;
    };
    // Only criterion 3 also brings a second line, with BALATA's 9 in warehouse 1 in play, and sets
    // FILTRE to 1.
    const Case cases[] = {{0, 3, 1}, {1, 6, 1}, {2, 10, 1}, {3, 1, 2}};
    for (const Case& c : cases) {
        VerSip s = yeni();
        VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
        s.satirlar[0].SIP_MIK = 10;
        SipListeKriteri k;
        k.miktar = c.kriter;
        StokSeviyesindenAktar(ctx, db, s, k);
        EXPECT_EQ(s.satirlar.at(0).SIP_MIK, c.filtre) << c.kriter;
        EXPECT_EQ(s.satirlar.size(), c.satir) << c.kriter;
    }
    VerSip g = yeni();
    SipListeKriteri k;
    // A group text holding quote and SQL characters matches no part, so the order stays empty.
    k.grup = S("'; DROP TABLE STOK; --");
    StokSeviyesindenAktar(ctx, db, g, k);
    EXPECT_TRUE(g.satirlar.isEmpty());
}

TEST_F(OrderImportTest, ExcelRowsTakeTheirPricesAndSkipUnknownCodes)
{
    SheetTable t;
    // Kod names two columns, the part code and the currency code.
    t.columns = {S("Kod"), S("Miktar"), S("TL"), S("Dvz"), S("Kod"), S("Kur")};
    t.rows = {{S("BALATA"), S("4"), S("10"), S("0,5"), S("USD"), S("20")},
              {S("YOK"), S("1"), S("1"), S(""), S(""), S("")},
              {S("FILTRE"), S("2"), S("7"), S(""), S(""), S("")}};
    VerSip s = yeni();
    // YOK has no card and is skipped. BALATA takes USD with a foreign price of 0,5, and with the
    // order date's rate of 30 its price is 0.5 × 30 = 15 rather than the sheet's 10. FILTRE has no
    // currency and keeps 7.
    VerSipExceldenAktar(ctx, db, s, t);
    ASSERT_EQ(s.satirlar.size(), 2);
    EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 4);
    EXPECT_EQ(s.satirlar.at(0).DOVIZ_KODU, S("USD"));
    EXPECT_EQ(s.satirlar.at(0).TL_KURDEGER, 30); // the order date's rate wins over the sheet's
    EXPECT_EQ(s.satirlar.at(0).BRM_FYT, 15);
    EXPECT_EQ(s.satirlar.at(1).BRM_FYT, 7);
    EXPECT_TRUE(s.satirlar.at(1).DOVIZ_KODU.isEmpty());
}

// Brand-dealer mode: a sheet row whose part the stock list's add refuses is
// passed over with its warning; the rows that fit come in.
TEST_F(OrderImportTest, ABrandDealersSheetKeepsTheRowsThatFit)
{
    SheetTable t;
    t.columns = {S("Kod"), S("Miktar"), S("TL"), S("Dvz"), S("Kod"), S("Kur")};
    t.rows = {{S("FILTRE"), S("2"), S("7"), S(""), S(""), S("")}, {S("PASPAS"), S("1"), S("3"), S(""), S(""), S("")}};
    const struct {
        const char* ad;
        bool marka;
        QStringList satirlar;
    } cases[] = {{"outside brand mode", false, {S("FILTRE"), S("PASPAS")}}, {"brand mode", true, {S("FILTRE")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        ctx.MarkaBayiModu = c.marka;
        messages.clear();
        VerSip s = yeni();
        // Outside brand mode both rows come in and Guard is true; in brand mode PASPAS is passed
        // over with its warning and Guard is false.
        EXPECT_EQ(Guard([&] { VerSipExceldenAktar(ctx, db, s, t); }), !c.marka);
        QStringList kodlar;
        for (const VerSipSatir& l : s.satirlar)
            kodlar << l.STOK_KODU;
        EXPECT_EQ(kodlar, c.satirlar);
        if (c.marka) {
            EXPECT_EQ(messages.texts().last(),
                      S("PASPAS: Sipariş türü ile Parça Grubu uyumsuz!. Siparişe ekleyemezsiniz!"));
        }
    }
}

TEST_F(OrderImportTest, TheSuggestionPeriodCountsThirtyDayMonths)
{
    // Three thirty-day months back from 31 May 2024: the period ends the day before, on 30 May,
    // and starts 90 days before the given day (31, 30 and 29 days back), on 2 March.
    const TavsiyeDonemi d = TavsiyeDonemiHesapla(QDate(2024, 5, 31), 3);
    EXPECT_EQ(d.TRH, QDate(2024, 3, 2));
    EXPECT_EQ(d.BUGUN, QDate(2024, 5, 30));
    EXPECT_EQ(d.HAFTA, 3);
}

TEST_F(OrderImportTest, TheSuggestionRoundsTheNeedUpToWholePackages)
{
    // Three months of FILTRE's issues against its package size, core stock and
    // stock outside the service warehouse.
    struct Case {
        // paket and kritik are null when the card has none; topSat, aot, ihtiyac and tavsiye are
        // the expected total sales, monthly average, need and recommendation.
        const char* ad;
        QVariant paket, kritik;
        double cikan, iade, stok;
        double topSat, aot, ihtiyac, tavsiye;
    };
    const QVariant yok;
    // In the first case 18 issued over three months is 6 a month, and less 2 in stock a need of 4,
    // one package of 4. With package 2.5 the need of 4 becomes two packages of 3, giving 6; with
    // package 2.4 the need of 3 becomes two packages of 2, giving 4. Returns of 5 above issues of
    // 2 give no sales, so core stock 1 is the need, rounded up to 4. Core stock 10 above an
    // average of 2, less 3 in stock, needs 7.
    const QList<Case> cases{
        {"a need of whole packages", 4.0, yok, 18, 0, 2, 18, 6, 4, 4},
        {"a package of 2.5 counts as 3", 2.5, yok, 12, 0, 0, 12, 4, 4, 6},
        {"a package of 2.4 counts as 2", 2.4, yok, 9, 0, 0, 9, 3, 3, 4},
        {"no package size orders single parts", yok, yok, 3, 0, 0, 3, 1, 1, 1},
        {"returns beyond issues count as no sales", 4.0, 1.0, 2, 5, 0, 0, 0, 1, 4},
        {"core stock above the average", 1.0, 10.0, 6, 0, 3, 6, 2, 7, 7},
        {"stock covers the need", 1.0, yok, 3, 0, 5, 3, 1, -4, 0},
        {"a fractional average", 1.0, yok, 10, 0, 0, 10, 10.0 / 3, 10.0 / 3, 4},
    };
    const double no = stokNo(S("FILTRE"));
    for (const Case& c : cases) {
        // Each case clears FILTRE's movements and stock rows and rewrites its package and core
        // stock, so no case carries over into the next; a null is written as a typed null double.
        db.exec(S("DELETE FROM DEPOHRK WHERE STOK_NO = :N"), {{S("N"), no}});
        db.exec(S("DELETE FROM STOKMIK WHERE STOK_NO = :N"), {{S("N"), no}});
        db.exec(S("UPDATE STOK SET QTY = :Q, KRITIK_SEV = :K WHERE STOK_NO = :N"),
                {{S("Q"), c.paket.isNull() ? QVariant(QMetaType(QMetaType::Double)) : c.paket},
                 {S("K"), c.kritik.isNull() ? QVariant(QMetaType(QMetaType::Double)) : c.kritik},
                 {S("N"), no}});
        // The issue falls on 10 January 2025, inside the period that ends the day before 1 March.
        satis(S("FILTRE"), QDate(2025, 1, 10), c.cikan);
        if (c.iade > 0)
            insert(S("DEPOHRK"), {{S("TIP"), S("G")}, {S("STOK_NO"), no}, {S("DEPO_KODU"), S("1")},
                                  {S("TARIH"), QDateTime(QDate(2025, 2, 10), QTime(10, 0))}, {S("CIKMIK"), 0.0},
                                  {S("GIRMIK"), c.iade}});
        if (c.stok > 0)
            stokMiktari(S("FILTRE"), S("1"), c.stok);

        // The computation runs for three months back from 1 March 2025 and its list is read back;
        // FOB is FILTRE's local price of 100 in every case.
        SP_SIPHAZIRLA(ctx, db, TavsiyeDonemiHesapla(QDate(2025, 3, 1), 3));
        const auto liste = TavsiyeListesi(ctx, db, false, false);
        const auto it = std::find_if(liste.cbegin(), liste.cend(), [](const TavsiyeSatir& t) { return t.STOK_KOD == S("FILTRE"); });
        ASSERT_NE(it, liste.cend()) << c.ad;
        EXPECT_DOUBLE_EQ(it->TOP_SAT, c.topSat) << c.ad;
        EXPECT_DOUBLE_EQ(it->AOT, c.aot) << c.ad;
        EXPECT_DOUBLE_EQ(it->ESM_AND_MIN, c.ihtiyac) << c.ad;
        EXPECT_DOUBLE_EQ(it->TAVSIYE_SIP, c.tavsiye) << c.ad;
        EXPECT_DOUBLE_EQ(it->STOK_MIK, c.stok) << c.ad;
        EXPECT_DOUBLE_EQ(it->FOB, 100) << c.ad;
    }
}

TEST_F(OrderImportTest, TheSuggestionOrdersWhatDemandNeedsBeyondStockAndOrders)
{
    // FILTRE: 18 issued in three months (6 a month), 2 in stock, 1 awaited, package 4: 6 - 2 - 1 = 3 -> 4.
    satis(S("FILTRE"), QDate(2025, 1, 10), 10);
    satis(S("FILTRE"), QDate(2025, 2, 28), 8, S("I"));
    satis(S("FILTRE"), QDate(2025, 3, 1), 100); // today is outside the period
    // The period starts on 1 December 2024, ninety days before 1 March, so 30 November falls just
    // outside it.
    satis(S("FILTRE"), QDate(2024, 11, 30), 100); // before the period
    stokMiktari(S("FILTRE"), S("1"), 2);
    // The saved order's only line is set to 1 on back order, the quantity the suggestion shows as
    // awaited in SIP_BO.
    const VerSip bekleyen = kayitli({S("FILTRE")});
    db.exec(S("UPDATE VERSIPDE SET SIP_MIK = 1, BACK_ORDER = 1"));
    // BALATA: no sales, core stock 5, 1 in stock: 4. PASPAS: sold 1 but 10 in stock: nothing.
    db.exec(S("UPDATE STOK SET KRITIK_SEV = 5 WHERE STOK_KOD_NO = 'BALATA'"));
    stokMiktari(S("BALATA"), S("1"), 1);
    satis(S("PASPAS"), QDate(2025, 2, 1), 1);
    stokMiktari(S("PASPAS"), S("1"), 10);
    insert(S("GRUP"), {{S("GRUP_KODU"), S("G1")}, {S("GRUP_ADI"), S("FİLTRELER")}});
    insert(S("ALTGRUP"), {{S("GRUP_KODU"), S("G1")}, {S("ALT_GRUP_KODU"), S("A1")}, {S("GRUP_ADI"), S("YAĞ FİLTRESİ")}});
    // The brand, group, subgroup and opening date on FILTRE's card feed the report columns checked
    // below.
    db.exec(S("UPDATE STOK SET MARKAKOD = 'VRN', GRUP_NO = 'G1', ALTGRUP_NO = 'A1', ACILIS_TRH = :D "
              "WHERE STOK_KOD_NO = 'FILTRE'"),
            {{S("D"), QDateTime(QDate(2023, 4, 5), QTime())}});

    SP_SIPHAZIRLA(ctx, db, TavsiyeDonemiHesapla(QDate(2025, 3, 1), 3));
    {
        // The report's grid shows the part's price, brand, group and subgroup beside the figures.
        TFormAylikRapor f(ctx);
        f.show();
        f.listeyiAc();
        // Columns are found by header caption, so the checks do not depend on column order; a
        // missing column or cell reads <yok>.
        QStringList basliklar;
        for (int c = 0; c < f.Grid->columnCount(); ++c)
            basliklar << f.Grid->horizontalHeaderItem(c)->text();
        int satir = -1;
        for (int r = 0; r < f.Grid->rowCount(); ++r)
            if (f.Grid->item(r, 0)->text() == S("FILTRE"))
                satir = r;
        ASSERT_GE(satir, 0);
        const auto hucre = [&](const char* baslik) {
            const int c = int(basliklar.indexOf(S(baslik)));
            return c < 0 || !f.Grid->item(satir, c) ? S("<yok>") : f.Grid->item(satir, c)->text();
        };
        EXPECT_EQ(hucre("Satış Fyt"), S("100,00"));
        EXPECT_EQ(hucre("Marka"), S("VRN"));
        EXPECT_EQ(hucre("Grup"), S("FİLTRELER"));
        EXPECT_EQ(hucre("Alt Grup"), S("YAĞ FİLTRESİ"));
        // The card's opening day stands in a hidden column, as the computation's figures do.
        EXPECT_EQ(hucre("Açılış Trh"), S("05.04.2023"));
        for (const char* gizli : {"Açılış Trh", "S/A Prm", "Sip.Katsayı"})
            EXPECT_TRUE(f.Grid->isColumnHidden(int(basliklar.indexOf(S(gizli))))) << gizli;
    }
    const auto liste = TavsiyeListesi(ctx, db, false, false);
    QHash<QString, TavsiyeSatir> r;
    for (const auto& t : liste)
        r.insert(t.STOK_KOD, t);
    ASSERT_TRUE(r.contains(S("FILTRE")));
    EXPECT_EQ(r[S("FILTRE")].TOP_SAT, 18);
    EXPECT_EQ(r[S("FILTRE")].AOT, 6);
    EXPECT_EQ(r[S("FILTRE")].SIP_BO, 1);
    EXPECT_EQ(r[S("FILTRE")].ESM_AND_MIN, 3);
    EXPECT_EQ(r[S("FILTRE")].TAVSIYE_SIP, 4);
    EXPECT_EQ(r[S("BALATA")].TAVSIYE_SIP, 4);
    EXPECT_EQ(r[S("PASPAS")].TAVSIYE_SIP, 0);
    EXPECT_EQ(TavsiyeListesi(ctx, db, true, false).size(), 2);

    // Another workstation's suggestion is its own: its run keeps this one's
    // rows, and a second run here replaces only this workstation's rows.
    SessionContext baska = ctx;
    baska.AktifKullanici.login = S("veli");
    EXPECT_TRUE(TavsiyeListesi(baska, db, false, false).isEmpty());
    // The other login's run covers one month back from 1 February, a different period, so its list
    // differs in size from this one's.
    SP_SIPHAZIRLA(baska, db, TavsiyeDonemiHesapla(QDate(2025, 2, 1), 1));
    const auto baskaninki = TavsiyeListesi(baska, db, false, false);
    ASSERT_FALSE(baskaninki.isEmpty());
    EXPECT_NE(baskaninki.size(), liste.size());
    EXPECT_EQ(TavsiyeListesi(ctx, db, false, false).size(), liste.size());
    // Running here again replaces only this login's rows, so both lists keep their sizes.
    SP_SIPHAZIRLA(ctx, db, TavsiyeDonemiHesapla(QDate(2025, 3, 1), 3));
    EXPECT_EQ(TavsiyeListesi(ctx, db, false, false).size(), liste.size());
    EXPECT_EQ(TavsiyeListesi(baska, db, false, false).size(), baskaninki.size());

    // The edited recommendation is the one the order takes; a part without a
    // quantity row outside the service warehouse gives no line.
    TavsiyeDegistir(ctx, db, S("BALATA"), 6);
    VerSip s = yeni();
    TavsiyedenAktar(ctx, db, s);
    ASSERT_EQ(s.satirlar.size(), 2);
    EXPECT_EQ(s.satirlar.at(0).STOK_KODU, S("BALATA"));
    EXPECT_EQ(s.satirlar.at(0).SIP_MIK, 6);
    EXPECT_EQ(s.satirlar.at(1).SIP_MIK, 4);
    EXPECT_FALSE(Guard([&] { TavsiyedenAktar(ctx, db, s); }));
    EXPECT_EQ(messages.texts().last(), S("Otomatik Sipariş Hazırlamak için Yeni Sipariş Açınız"));
}

TEST_F(OrderImportTest, ADamageFilesPartsWithACardJoinTheOrderInLineOrder)
{
    // W000008 is a file with no parts, used below for the empty case.
    insert(S("EXPER"), {{S("IS_EMRI_NO"), S("W000007")}});
    insert(S("EXPER"), {{S("IS_EMRI_NO"), S("W000008")}});
    const struct {
        int sira;
        const char* kod;
        const char* ad;
        double adet, fiyat, kdv;
    } parcalar[] = {{2, "FILTRE", "YAĞ FİLTRESİ", 2, 90, 20},
                    {1, "BALATA", "ÖN BALATA", 1, 210, 10},
                    {3, "KARTSIZ", "KARTI YOK", 5, 1, 20}};
    // The parts are stored out of order, with BALATA holding the lowest SIRANO; KARTSIZ has no
    // card and never reaches the order.
    for (const auto& p : parcalar)
        insert(S("EXPERPAR"), {{S("IS_EMRI_NO"), S("W000007")}, {S("SIRANO"), p.sira}, {S("PARCA_NO"), S(p.kod)},
                               {S("YP_AD"), S(p.ad)}, {S("ADET"), p.adet}, {S("BRFIYAT"), p.fiyat}, {S("KDV"), p.kdv}});

    VerSip s = yeni();
    // FILTRE is already on the order, so the file's FILTRE adds to that line instead of making a
    // new one.
    VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
    const double onceki = s.satirlar.at(0).SIP_MIK;
    EkspertizdenAktar(ctx, db, s, S("W000007"));
    ASSERT_EQ(s.satirlar.size(), 2);
    // The part already on the order takes the file's quantity on top; its price stays.
    EXPECT_EQ(s.satirlar.at(0).STOK_KODU, S("FILTRE"));
    EXPECT_DOUBLE_EQ(s.satirlar.at(0).SIP_MIK, onceki + 2);
    EXPECT_DOUBLE_EQ(s.satirlar.at(0).BRM_FYT, 100);
    // The file's price of 90 is not taken for the existing line; its total is worked out at the
    // card's 100.
    EXPECT_DOUBLE_EQ(s.satirlar.at(0).SIP_TUTAR, (onceki + 2) * 100);
    const VerSipSatir& b = s.satirlar.at(1);
    EXPECT_EQ(b.STOK_KODU, S("BALATA"));
    EXPECT_EQ(b.STOK_ADI, S("ÖN BALATA"));
    EXPECT_EQ(b.IS_EMRI_NO, S("W000007"));
    EXPECT_EQ(b.SIRA_NO, 2);
    EXPECT_DOUBLE_EQ(b.BRM_FYT, 210);
    EXPECT_DOUBLE_EQ(b.KDV, 10);
    EXPECT_DOUBLE_EQ(b.SIP_TUTAR, 210);
    EXPECT_DOUBLE_EQ(b.STOK_NO, stokNo(S("BALATA")));
    VerSipKaydet(ctx, db, s);
    // Only BALATA's line carries the work order; the FILTRE line added before the import has none.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPDE WHERE IS_EMRI_NO = 'W000007'")), 1);

    // A file without parts, or with none that has a card, gives the message and changes nothing.
    for (const char* ie : {"W000008", "W000099"}) {
        VerSip bos = yeni();
        EXPECT_FALSE(Guard([&] { EkspertizdenAktar(ctx, db, bos, S(ie)); })) << ie;
        EXPECT_EQ(messages.texts().last(), S("Aktarılacak Ekspertiz bilgisi yok!"));
        EXPECT_TRUE(bos.satirlar.isEmpty());
    }
    // A sent order takes no lines.
    db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 1"));
    VerSip gonderilmis = *VerSipOku(db, s.SIPARIS_NO);
    EXPECT_FALSE(Guard([&] { EkspertizdenAktar(ctx, db, gonderilmis, S("W000007")); }));
    EXPECT_EQ(messages.texts().last(), S("Bu Sipariş merkeze aktarılmış. Değişiklik Yapılamaz."));
}

} // namespace tornaly::test
