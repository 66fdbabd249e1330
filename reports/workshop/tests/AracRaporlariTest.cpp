// The vehicle stock on a day, the sales counts, purchases against the
// distributor's orders, received orders and salesperson figures: each
// count and amount against a plain SQL sum written here.
#include "reports/workshop/AracRaporlari.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "reports/tests/ListelerFixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QStandardItemModel>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Fixture over the shared list test database. stok lists the chassis numbers a stock criterion
// selects, ordered by chassis so that the cases can compare plain lists.
class AracRaporlari : public test::ListelerFixture {
protected:
    QStringList stok(const AracStokKriter& k)
    {
        QVariantMap b;
        return column(AracStokSql(k, &b) + QStringLiteral(" ORDER BY ARAC1.SASE_NO"), b, QStringLiteral("SASE_NO"));
    }
    // Criterion for the stock on day d; with dahil, vehicles sold during that day are kept as
    // well.
    static AracStokKriter gunu(const QDate& d, bool dahil)
    {
        AracStokKriter k;
        k.tarih = d;
        k.satilanDahil = dahil;
        return k;
    }
};

} // namespace

TEST_F(AracRaporlari, StockOnADayCountsAVehicleSoldThatDayOnlyWhenAsked)
{
    arac({"V1", "M1", "BEY", at(2026, 3, 10), at(2026, 3, 15, 14), {}, 1000, 180});
    arac({"V2", "M1", "SYH", at(2026, 3, 15, 23, 30), {}, {}, 2000, 360}); // bought in the day's last hour
    arac({"V3", "M2", "BEY", at(2026, 2, 1), at(2026, 2, 28, 23, 59), {}, 3000, 540});
    arac({"V4", "M2", "BEY", at(2026, 1, 1), {}, {}, 4000, 720});
    arac({"V5", "M3", "BEY", {}, {}, at(2026, 3, 1)});                // ordered, not bought
    // V6 is sold at the midnight that starts 16.03: it is still in stock on 15.03 but not on
    // 16.03.
    arac({"V6", "M3", "SYH", at(2026, 3, 14), at(2026, 3, 16, 0, 0), {}, 500, 90});
    struct Case {
        const char* ad;
        QDate gun;
        bool dahil;
        QStringList beklenen;
    };
    // Traced for 15.03 with dahil: V1, sold that day at 14:00, stays; V2, bought at 23:30, counts;
    // V3, sold in February, and V5, never bought, drop out; V6, sold at the next midnight, stays.
    const QList<Case> cases{
        {"sold on the day, asked for", QDate(2026, 3, 15), true, {"V1", "V2", "V4", "V6"}},
        {"sold on the day, not asked for", QDate(2026, 3, 15), false, {"V2", "V4", "V6"}},
        {"the day before", QDate(2026, 3, 14), false, {"V1", "V4", "V6"}},
        {"sold at the next midnight", QDate(2026, 3, 16), false, {"V2", "V4"}},
        {"sold on the day, last minute", QDate(2026, 2, 28), false, {"V4"}},
        {"sold on the day, last minute, asked for", QDate(2026, 2, 28), true, {"V3", "V4"}},
        {"before anything was bought", QDate(2025, 12, 31), true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stok(gunu(c.gun, c.dahil)), c.beklenen) << c.ad;
    // "&Hepsi", or "Tamam" with the day left empty: every vehicle of the
    // portfolio, sold and not yet bought ones included.
    const QStringList hepsi{"V1", "V2", "V3", "V4", "V5", "V6"};
    // 'H' and 'T' are tried in turn; each must read without error and list all six vehicles.
    for (const QChar geriDon : {QLatin1Char('H'), QLatin1Char('T')}) {
        TSorgu s;
        s.GeriDon = geriDon;
        AracStokKriter k;
        QString hata;
        ASSERT_TRUE(AracStokKriterOku(s, &k, &hata));
        EXPECT_EQ(stok(k), hepsi) << QString(geriDon).toStdString();
    }
}

TEST_F(AracRaporlari, StockTotalsAgreeWithAPlainSumOnEveryDayOfHalfAYear)
{
    // Three types over several months, bought and sold at all hours.
    const char* const tipler[] = {"M1", "M2", "M3"};
    const char* const renkler[] = {"BEY", "SYH"};
    // Vehicle i has type i%3 and colour i%2, and is bought at hour (i*5)%24 of day 1+(i*7)%28 of
    // month 1+i%6. Every third vehicle stays unsold; the rest are sold 10+3i days and 3700i
    // seconds later. For i=1: bought 08.02.2026 05:00, sold 21.02.2026 06:01:40.
    for (int i = 0; i < 36; ++i) {
        const QDateTime alis = at(2026, 1 + i % 6, 1 + (i * 7) % 28, (i * 5) % 24);
        const QDateTime satis = i % 3 == 0 ? QDateTime() : alis.addDays(10 + i * 3).addSecs(i * 3700);
        const QByteArray sase = QByteArray("S") + QByteArray::number(i);
        // The last value is 0 for every seventh vehicle, S0 included, which the check at the end
        // reads.
        arac({sase.constData(), tipler[i % 3], renkler[i % 2], alis, satis, {}, 1000.0 + i * 37.5, 100.0 + i, i % 7 ? 1.0 : 0.0});
    }
    // Every fifth day from 1 January to 31 July, each day in both modes.
    for (QDate d(2026, 1, 1); d <= QDate(2026, 7, 31); d = d.addDays(5)) {
        for (bool dahil : {false, true}) {
            const AracStokToplam t = AracStokToplami(db, gunu(d, dahil));
            // GUN is the day's start and YARIN the next day's start, so the day is the half-open
            // span [GUN, YARIN).
            const QVariantMap b{{QStringLiteral("GUN"), d.startOfDay()}, {QStringLiteral("YARIN"), d.addDays(1).startOfDay()}};
            // Bought by the day's end, and not sold before the day's start
            // (asked for) or its end (not asked for).
            const QString sinir = dahil ? QStringLiteral(":GUN") : QStringLiteral(":YARIN");
            // An unsold vehicle has a NULL sale date, which the COALESCE and the IS NOT NULL keep
            // from ever excluding it; a sold vehicle is excluded when it was sold before sinir.
            const QString kosul = QStringLiteral(" FROM ARCPRTFY P LEFT JOIN AALIS A ON A.ALIS_NO=P.ALIS_NO"
                                                 " LEFT JOIN MODEL M ON M.ARC_MODEL_KODU=P.MODEL_KOD"
                                                 " WHERE P.ALIS_TRH<:YARIN AND NOT (COALESCE(P.SATIS_TRH,:YARIN)<") +
                                  sinir + QStringLiteral(" AND P.SATIS_TRH IS NOT NULL)");
            EXPECT_EQ(t.adet, qint64(scalar(QStringLiteral("SELECT COUNT(*)") + kosul, b))) << d.toString().toStdString();
            // Amounts are compared to within half a kuruş, since the sums are floating point.
            EXPECT_NEAR(t.gerTut, scalar(QStringLiteral("SELECT SUM(A.NETTUT)-SUM(A.KDVTUT)") + kosul, b), 0.005)
                << d.toString().toStdString();
            EXPECT_NEAR(t.satisFiyat, scalar(QStringLiteral("SELECT SUM(M.SATIS_FIYAT_DOVIZ)") + kosul, b), 0.005);
        }
    }
    // A purchase rate of 0 leaves the foreign amount empty, not the report broken.
    QVariantMap b;
    // Empty criterion, narrowed to S0 by an extra condition appended to the SQL.
    Query q(db, AracStokSql({}, &b) + QStringLiteral(" AND ARAC1.SASE_NO='S0'"));
    q.bindAll(b).exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.isNull(QStringLiteral("GERTUT_DVZ")));
}

TEST_F(AracRaporlari, StockListShowsAccessoriesAndPrintsCountsPerModel)
{
    // Net minus VAT per vehicle: 1000.49-180, 2000-360 and 3000-540 give 820.49 + 1640 + 2460 =
    // 4920.49, the footer's Alış Tutarı.
    arac({"V1", "M1", "BEY", at(2026, 3, 1), {}, {}, 1000.49, 180});
    arac({"V2", "M1", "SYH", at(2026, 3, 2), {}, {}, 2000, 360});
    arac({"V3", "M2", "BEY", at(2026, 3, 3), {}, {}, 3000, 540});
    db.exec(QStringLiteral("INSERT INTO ARCAKS (SASE_NO, AKS_KOD) VALUES ('V1', 'B2'), ('V1', 'A1'), ('V3', 'K')"));
    // Accessory codes come sorted, each behind ", ", so V1's B2 and A1 read ", A1, B2"; a vehicle
    // with none gets an empty string.
    EXPECT_EQ(AracAksesuarlari(db, {}).value(QStringLiteral("V1")), QStringLiteral(", A1, B2"));
    EXPECT_EQ(AracAksesuarlari(db, {}).value(QStringLiteral("V2")), QString());

    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    // All three vehicles were bought before 05.03.2026 and none is sold, so the form holds all
    // three.
    s.SorguStrA = QStringLiteral("05.03.2026");
    auto f = AracStokListesi(env, s);
    ASSERT_NE(f, nullptr);
    f->open();
    ASSERT_EQ(f->rowCount(), 3);
    const QAbstractItemModel* m = f->Grid->model();
    // The accessories are in the grid's last column.
    EXPECT_EQ(m->index(0, m->columnCount() - 1).data().toString(), QStringLiteral(", A1, B2"));
    // The footer is waited for before its label is read.
    f->waitForFooter();
    EXPECT_EQ(f->LblToplam->text(), QStringLiteral("Araç Sayısı : 3    Alış Tutarı : 4.920,49"));
    EXPECT_EQ(f->BtnExcel->text(), QStringLiteral("Excel e Aktar"));
    EXPECT_EQ(f->BtnMaliyet->text(), QStringLiteral("Stok Maliyet Dökümü"));

    QList<report::Document> shown;
    // The hook collects each previewed document; it is cleared before the first assertion, so a
    // failure cannot leave it installed.
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    f->CmbCikti->setCurrentText(report::OutputPreview);
    f->BtnListeClick();
    f->BtnMaliyetClick();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 2);
    const QStringList liste = shown[0].texts(shown[0].pageCount());
    // Per-model counts: M1 has two vehicles, M2 one.
    EXPECT_TRUE(liste.contains(QStringLiteral("Toplam : 2"))) << liste.join('|').toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Toplam : 1"))) << liste.join('|').toStdString();
    // The cost print's lines show whole liras, its group and closing sums the kuruş too.
    const QStringList maliyet = shown[1].texts(shown[1].pageCount());
    for (const char* t : {"820", "1.640", "2.460,49", "2.460,00", "4.920,49"})
        EXPECT_TRUE(maliyet.contains(QString::fromUtf8(t))) << t << " " << maliyet.join('|').toStdString();
    EXPECT_FALSE(maliyet.contains(QStringLiteral("4.920"))) << maliyet.join('|').toStdString();
}

TEST_F(AracRaporlari, SalesCountsPerTypeAndColourAndTheStockIgnoresTheDates)
{
    // A is bought in December, sold on 10.01 and ordered in November. D, of the other type, is
    // sold at 23:50 on the range's last day and still counts as a January sale.
    arac({"A", "M1", "BEY", at(2025, 12, 1), at(2026, 1, 10), at(2025, 11, 1)});
    arac({"B", "M1", "BEY", at(2026, 1, 5), {}, {}});                   // in stock, bought before the range
    arac({"C", "M1", "BEY", at(2026, 1, 5), at(2026, 2, 10), {}});     // sold after the range
    arac({"D", "M2", "SYH", at(2026, 1, 6), at(2026, 1, 31, 23, 50), at(2026, 1, 2)});
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    s.SorguStrA = QStringLiteral("01.01.2026");
    s.SorguStrB = QStringLiteral("31.01.2026");
    AracSatRapKriter k;
    QString hata;
    ASSERT_TRUE(AracSatRapKriterOku(s, &k, &hata));
    QVariantMap b;
    Query q(db, AracSatRapSql(k, &b) + QStringLiteral(" ORDER BY ARCPRTFY.MODEL_KOD"));
    q.bindAll(b).exec();
    struct Satir {
        const char* model;
        int almik, satmik, sipmik, stok;
    };
    // One row per type, in MODEL_KOD order. Stock counts unsold vehicles whatever the range, so M1
    // has B alone (C is sold, though after the range) and M2 has none.
    const QList<Satir> beklenen{{"M1", 1, 1, 1, 1}, {"M2", 1, 1, 1, 0}};
    for (const Satir& e : beklenen) {
        ASSERT_TRUE(q.next()) << e.model;
        EXPECT_EQ(q.str(QStringLiteral("MODEL_KOD")), QString::fromLatin1(e.model));
        EXPECT_EQ(q.integer(QStringLiteral("ALMIK")), e.almik) << e.model;
        EXPECT_EQ(q.integer(QStringLiteral("SATMIK")), e.satmik) << e.model;
        EXPECT_EQ(q.integer(QStringLiteral("SIPMIK")), e.sipmik) << e.model;
        EXPECT_EQ(q.integer(QStringLiteral("STOKMIK")), e.stok) << e.model;
    }
    EXPECT_FALSE(q.next());
}

// The sales print's heading names every date range given (by its end), each
// on a line of its own: with both, the sale and the order range.
TEST_F(AracRaporlari, TheSalesHeadingNamesEveryRangeGiven)
{
    // One sold and ordered vehicle gives the print something to list under every combination of
    // ranges.
    arac({"A", "M1", "BEY", at(2025, 12, 1), at(2026, 1, 10), at(2026, 2, 1)});
    // Each case fills the query its own way and names the heading lines it expects.
    for (const IkiAralik& c :
         ikiAralikBasliklari(QStringLiteral("Fatura Trh.Aralığı:"), QStringLiteral("Sipariş Trh.Aralığı:"))) {
        AracSatRapKriter k;
        QString hata;
        ASSERT_TRUE(AracSatRapKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        EXPECT_EQ(aralikSatirlari(AracSatRapRaporu(db, k, env)), c.baslik) << c.ad;
    }
}

TEST_F(AracRaporlari, PurchasesAgainstOrdersAreComputedAfreshOnEveryRun)
{
    for (int i = 0; i < 4; ++i) {
        const QByteArray sase = QByteArray("P") + QByteArray::number(i);
        // P0 and P1 carry a customer order date, P2 and P3 none; all four are M1, bought 10 to
        // 13.01.2026.
        arac({sase.constData(), "M1", "BEY", at(2026, 1, 10 + i), {}, i < 2 ? at(2026, 1, 2) : QDateTime()});
    }
    const auto siparis = [&](const char* model, const char* renk, int ay, int yil, int adet) {
        for (int i = 0; i < adet; ++i)
            db.exec(QStringLiteral("INSERT INTO POQDET (MODEL, RENK, AY, YIL) VALUES (:M, :R, :A, :Y)"),
                    {{QStringLiteral("M"), QString::fromLatin1(model)},
                     {QStringLiteral("R"), QString::fromLatin1(renk)},
                     {QStringLiteral("A"), ay},
                     {QStringLiteral("Y"), yil}});
    };
    siparis("M1", "BEY", 12, 2025, 3); // across the year's end
    siparis("M1", "BEY", 1, 2026, 2);
    siparis("M2", "SYH", 2, 2026, 1);  // ordered, never bought
    siparis("M3", "SYH", 6, 2026, 7);  // outside the period
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    // Period November 2025 to February 2026: the December, January and February orders count, the
    // June ones do not.
    s.SorguStrX = QStringLiteral("01.11.2025");
    s.SorguStrY = QStringLiteral("28.02.2026");
    AracAlRapKriter k;
    QString hata;
    ASSERT_TRUE(AracAlRapKriterOku(s, &k, &hata));
    const QList<SonucSatiri> r = AracAlRapSonuc(db, k);
    // Two rows: M1 with 4 bought, 2 of them customer orders, against 3+2 = 5 orders, giving a
    // deviation of 25; and M2 with one order and nothing bought, giving 100.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].model, QStringLiteral("M1"));
    EXPECT_EQ(r[0].modelAdi, QStringLiteral("Sedan 1.6"));
    EXPECT_EQ(r[0].almik, 4);
    EXPECT_EQ(r[0].musSipmik, 2);
    EXPECT_EQ(r[0].sipmik, 5);
    EXPECT_DOUBLE_EQ(r[0].sapma(), 25);
    EXPECT_EQ(r[1].model, QStringLiteral("M2"));
    EXPECT_EQ(r[1].almik, 0);
    EXPECT_DOUBLE_EQ(r[1].sapma(), 100);
    // A second run for one type shows nothing of the first.
    s.SorguStrP = QStringLiteral("M3");
    s.SorguStrX = QStringLiteral("01.06.2026");
    s.SorguStrY = QStringLiteral("30.06.2026");
    ASSERT_TRUE(AracAlRapKriterOku(s, &k, &hata));
    const QList<SonucSatiri> r2 = AracAlRapSonuc(db, k);
    // Only M3's row remains, with its 7 June orders and nothing of M1 or M2 left from the first
    // run.
    ASSERT_EQ(r2.size(), 1);
    EXPECT_EQ(r2[0].sipmik, 7);
    // The list form shows this run's rows only.
    auto f = AracAlRapListesi(env, s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Model->rowCount(), 1);
    // Column 6 reads 100,00, as for M2 above: orders with nothing bought.
    EXPECT_EQ(f->Model->index(0, 6).data().toString(), QStringLiteral("100,00"));
}

TEST_F(AracRaporlari, ReceivedOrdersAndSalespeople)
{
    // Orders 1 and 2 sit on either side of the January/February boundary. Only order 2 has no
    // SATIS_NO, so it alone waits for a vehicle.
    db.exec(QStringLiteral("INSERT INTO MODELKOD (MODEL_KOD, MODEL_AD) VALUES ('SEDAN', 'Sedan'), ('VAN', 'Van')"));
    db.exec(QStringLiteral("INSERT INTO ARCALSIP (SIP_NO, SIP_TARIH, SATIS_PER, CARI_KOD, CARI_AD, MOD_KOD1, RENK1, SATIS_NO)"
                           " VALUES (1, :T1, 'P1', 'C1', 'Ali', 'M1', 'BEY', 10), (2, :T2, 'P1', 'C2', 'Veli', 'M1', 'SYH', NULL),"
                           " (3, :T3, 'P2', 'C3', 'Ayşe', 'M2', 'BEY', 11), (4, :T4, 'P1', 'C4', 'Can', 'M1', 'BEY', 12)"),
            {{QStringLiteral("T1"), at(2026, 1, 31, 23, 30)},
             {QStringLiteral("T2"), at(2026, 2, 1)},
             {QStringLiteral("T3"), at(2026, 2, 3)},
             {QStringLiteral("T4"), at(2026, 3, 3)}});
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    // Order 1, at 23:30 on 31.01, falls inside a range ending that day. VAN as main model picks
    // order 3. P1 with BEY keeps orders 1 and 4 but not 2, which is SYH.
    const QList<Case> cases{
        {"all", [](TSorgu&) {}, {"1", "2", "3", "4"}},
        {"waiting for a vehicle", [](TSorgu& s) { s.sec1 = 1; }, {"2"}},
        {"to a day, its last hour included", [](TSorgu& s) { s.SorguStrY = QStringLiteral("31.01.2026"); }, {"1"}},
        {"main model", [](TSorgu& s) { s.SorguStrB = QStringLiteral("VAN"); }, {"3"}},
        {"salesperson and colour", [](TSorgu& s) { s.SorguStrA = QStringLiteral("P1"); s.SorguStrP = QStringLiteral("BEY"); }, {"1", "4"}},
    };
    for (const Case& c : cases) {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        c.doldur(s);
        AracSipAlKriter k;
        QString hata;
        ASSERT_TRUE(AracSipAlKriterOku(s, &k, &hata)) << c.ad;
        QVariantMap b;
        const QStringList nolar = column(AracSipAlSql(k, &b) + QStringLiteral(" ORDER BY Arcalsip.SIP_NO"), b, QStringLiteral("SIP_NO"));
        // SIP_NO may come back as a decimal, so each value goes through a double to compare whole
        // numbers; for example, 1.0 becomes "1".
        QStringList tam;
        for (const QString& n : nolar)
            tam << QString::number(n.toDouble());
        EXPECT_EQ(tam, c.beklenen) << c.ad;
    }
    // Delivered orders per salesperson and type, against a plain count.
    PerSipKriter k;
    QVariantMap b;
    Query q(db, PerSipSql(k, &b) + QStringLiteral(" ORDER BY ARCALSIP.SATIS_PER, ARCALSIP.MOD_KOD1"));
    q.bindAll(b).exec();
    // Summed over all rows, the MIK counts must equal the three orders that have a sale number.
    qint64 toplam = 0;
    while (q.next())
        toplam += q.integer(QStringLiteral("MIK"));
    EXPECT_EQ(toplam, qint64(scalar(QStringLiteral("SELECT COUNT(*) FROM ARCALSIP WHERE SATIS_NO IS NOT NULL"))));
}

TEST_F(AracRaporlari, EmptyListsAndBadInputSayTheirMessages)
{
    struct Case {
        const char* ad;
        std::function<void(ReportMenuEnv&, const TSorgu&)> liste;
        std::function<void(TSorgu&)> doldur;
        QString mesaj;
    };
    // On an empty database each listing must add exactly one message; the stock, sales and
    // purchase lists share this text.
    const QString sinir = QStringLiteral("Verilen Sınırlara Dahil Bilgi Yok");
    // Bad input: 31.02.2026 is no date, the sales range runs backwards, and "1.1.26" is not
    // accepted as a full date.
    const QList<Case> cases{
        {"stock, empty", &AracStokListele, [](TSorgu&) {}, sinir},
        {"sales, empty", &AracSatRapListele, [](TSorgu&) {}, sinir},
        {"purchases, empty", &AracAlRapListele, [](TSorgu&) {}, sinir},
        {"received orders, empty", &AracSipAlListele, [](TSorgu&) {}, QStringLiteral("Sorguya Ait Bilgi Yok")},
        {"salespeople, empty", &PerSipListele, [](TSorgu&) {}, QStringLiteral("Verilen Sorguya Ait Bilgisi Yok")},
        {"stock, no such day", &AracStokListele, [](TSorgu& s) { s.SorguStrA = QStringLiteral("31.02.2026"); },
         QStringLiteral("Geçerli bir tarih giriniz: 31.02.2026")},
        {"sales, dates reversed", &AracSatRapListele,
         [](TSorgu& s) { s.SorguStrA = QStringLiteral("02.01.2026"); s.SorguStrB = QStringLiteral("01.01.2026"); },
         QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz.")},
        {"purchases, order date", &AracAlRapListele, [](TSorgu& s) { s.SorguStrY = QStringLiteral("1.1.26"); },
         QStringLiteral("Geçerli bir tarih giriniz: 1.1.26")},
    };
    for (const Case& c : cases) {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        c.doldur(s);
        // Counting messages before and after the call checks that each case adds exactly one, not
        // just that the last one matches.
        const int once = messages.texts().size();
        c.liste(env, s);
        ASSERT_EQ(messages.texts().size(), once + 1) << c.ad;
        EXPECT_EQ(messages.texts().last(), c.mesaj) << c.ad;
    }
}

// Every dialog's "&Hepsi" hints "Tüm Listeyi Ver", except the received vehicle orders'.
TEST_F(AracRaporlari, TheDialogsAllButtonAndItsHint)
{
    // One query is shared by all dialogs; each dialog is owned by a unique_ptr and deleted at the
    // end of its case.
    TSorgu s;
    struct Case {
        const char* ad;
        std::function<report::TSorguDlg*()> ac;
        QString ipucu;
    };
    const QString ipucu = QStringLiteral("Tüm Listeyi Ver");
    // The received-orders dialog has no tooltip on its all button, hence the empty expected text.
    const QList<Case> cases{
        {"stock", [&] { return new TFormAracStokSor(env, s); }, ipucu},
        {"sales", [&] { return new TFormAracSatRapSor(env, s); }, ipucu},
        {"purchases", [&] { return new TFormAracAlRapSor(env, s); }, ipucu},
        {"received orders", [&] { return new TFormAracSipAlSorgu(env, s); }, QString()},
        {"salespeople", [&] { return new TFormPerSipSor(env, s); }, ipucu},
    };
    for (const Case& c : cases) {
        std::unique_ptr<report::TSorguDlg> d(c.ac());
        EXPECT_EQ(d->LISTEBtn->text(), QStringLiteral("&Hepsi")) << c.ad;
        EXPECT_EQ(d->LISTEBtn->toolTip(), c.ipucu) << c.ad;
    }
}
