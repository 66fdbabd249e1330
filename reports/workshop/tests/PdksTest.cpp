// Paid shift hours, the monthly efficiency per technician (booked, sold,
// assistant and PDI time, the ratios with their zero divisors) and the
// monthly workload per technician.
#include "reports/workshop/PdksRaporlari.h"
#include "parameters/Parametreler.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "reports/tests/ListelerFixture.h"
#include "testsupport/HucreTiklama.h"

#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Fixture with three technicians in departments M, K and E. T2 is the one matched by the
// department filter used below.
class Pdks : public test::ListelerFixture {
protected:
    void SetUp() override
    {
        ListelerFixture::SetUp();
        // The base fixture runs first so the tables exist.
        db.exec(QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, BOLUMU) VALUES ('T1', 'Usta Bir', 'M'),"
                               " ('T2', 'Usta İki', 'K'), ('T3', 'Çırak', 'E')"));
    }
    // Inserts one PEROKUM booking. A null work-order number is bound as a typed null string, not
    // an empty one. The type code defaults to "I".
    void blok(const char* per, const char* ie, const char* tip, double sure, const QDateTime& t, const char* tipkod = "I")
    {
        db.exec(QStringLiteral("INSERT INTO PEROKUM (TARIH, PER_KOD, IENO, IS_TIP, TIPKOD, FIILISURE) VALUES (:T, :P, :IE, :TP, :K, :S)"),
                {{QStringLiteral("T"), t},
                 {QStringLiteral("P"), QString::fromLatin1(per)},
                 {QStringLiteral("IE"), ie ? QVariant(QString::fromLatin1(ie)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("TP"), QString::fromLatin1(tip)},
                 {QStringLiteral("K"), QString::fromLatin1(tipkod)},
                 {QStringLiteral("S"), sure}});
    }
    // Inserts one labour line under code L. The mark and the assistant are bound as typed nulls
    // when not given, and the actual time defaults to 0.
    void iscilik(const char* ie, int sira, const char* per, double sure, int qty, const char* s = nullptr,
                 const char* yard = nullptr, double fiili = 0)
    {
        db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY, ONARAN_KISI, S, YARD_PER,"
                               " FIILISURE) VALUES (:IE, 2026, :N, 'L', :SU, :Q, :P, :S, :Y, :F)"),
                {{QStringLiteral("IE"), QString::fromLatin1(ie)},
                 {QStringLiteral("N"), sira},
                 {QStringLiteral("SU"), sure},
                 {QStringLiteral("Q"), qty},
                 {QStringLiteral("P"), QString::fromLatin1(per)},
                 {QStringLiteral("S"), s ? QVariant(QString::fromLatin1(s)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("Y"), yard ? QVariant(QString::fromLatin1(yard)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("F"), fiili}});
    }
    // Whole calendar month: day 1 through daysInMonth, so February and 31-day months both end on
    // their last day.
    static PdksVerimKriter ay(int yil, int ay)
    {
        PdksVerimKriter k;
        k.bas = QDate(yil, ay, 1);
        k.son = QDate(yil, ay, k.bas.daysInMonth());
        return k;
    }
    // Returns a pointer into rows. It is valid only while that list lives, and is nullptr when the
    // technician has no row.
    static const PdksVerimSatiri* bul(const QList<PdksVerimSatiri>& rows, const char* per)
    {
        for (const PdksVerimSatiri& r : rows)
            if (r.per == QString::fromLatin1(per))
                return &r;
        return nullptr;
    }
};

} // namespace

TEST_F(Pdks, PaidShiftHoursLeaveOutWeekendsAndHolidays)
{
    // 20 March is a full holiday and 19 March a half day. 21 March is a Saturday, so its holiday
    // changes nothing.
    const QList<TResmiTatil> tatiller{{QDate(2026, 3, 20), QStringLiteral("Bayram"), QStringLiteral("H")},
                                      {QDate(2026, 3, 19), QStringLiteral("Arife"), QStringLiteral("E")},
                                      {QDate(2026, 3, 21), QStringLiteral("Cumartesi bayram"), QStringLiteral("H")}};
    struct Case {
        const char* ad;
        QDate bas, son;
        double saat;
    };
    const QList<Case> cases{
        {"March: 22 weekdays, one holiday, one half day", QDate(2026, 3, 1), QDate(2026, 3, 31), 20.5 * 8},
        {"one Saturday", QDate(2026, 3, 7), QDate(2026, 3, 7), 0},
        {"one Monday", QDate(2026, 3, 2), QDate(2026, 3, 2), 8},
        {"the last day before the first", QDate(2026, 3, 5), QDate(2026, 3, 4), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MesaiSaatHesapla(c.bas, c.son, 8, tatiller), c.saat) << c.ad;
    // The company's shift, less lunch; the card holds none in a new company.
    EXPECT_DOUBLE_EQ(GunlukMesai(db), 8);
    // The card is replaced, not added to, so only one shift row exists.
    db.exec(QStringLiteral("DELETE FROM FIRKIM"));
    db.exec(QStringLiteral("INSERT INTO FIRKIM (MESAIBAS, MESAIBIT, YEMEKBAS, YEMEKBIT) VALUES (:A, :B, :C, :D)"),
            {{QStringLiteral("A"), at(2000, 1, 1, 8, 30)},
             {QStringLiteral("B"), at(2000, 1, 1, 18, 0)},
             {QStringLiteral("C"), at(2000, 1, 1, 12, 0)},
             {QStringLiteral("D"), at(2000, 1, 1, 12, 30)}});
    // 8:30–18:00 is 9.5 h, less the half-hour lunch, giving 9 h.
    EXPECT_DOUBLE_EQ(GunlukMesai(db), 9);
    db.exec(QStringLiteral("INSERT INTO RESMITAT (TARIH, RESMITATILAD, YARIMGUN) VALUES (:T, 'Bayram', 'H')"),
            {{QStringLiteral("T"), QDate(2026, 3, 2).startOfDay()}});
    // 2 March is now a full holiday, so only Tuesday 3 March counts, at the 9-hour shift.
    EXPECT_DOUBLE_EQ(fn_mesaisaat(db, QDate(2026, 3, 2), QDate(2026, 3, 3)), 9);
}

TEST_F(Pdks, SoldTimeSplitsSeventyThirtyAndCountsOncePerTechnicianAndWorkOrder)
{
    // T1 books three blocks of different kinds on W1; its labour is counted once.
    blok("T1", "W1", "I", 100, at(2026, 3, 3, 9), "I");
    // The three blocks add 100 + 50 + 30 = 180 booked on W1 for T1. W1's labour is still summed
    // once, not per block.
    blok("T1", "W1", "I", 50, at(2026, 3, 3, 11), "A");
    blok("T1", "W1", "GA", 30, at(2026, 3, 4, 9), "B");
    // Labour time in hours, sold time in the bookings' hundredths of an hour.
    iscilik("W1", 1, "T1", 1.2, 1);                // 120 to T1
    iscilik("W1", 2, "T1", 1.0, 2, "E", "T3");     // 140 to T1, 60 to T3
    iscilik("W1", 3, "T1", 0.1, 1, "X");           // another mark adds nothing
    // T3's 40 is booked time on W1, and 30% of it, 12, lands in w[3].
    blok("T3", "W1", "W3", 40, at(2026, 3, 4, 10)); // the assistant booked on it
    // A PDI inspection gives T2 50 units of work-order time.
    db.exec(QStringLiteral("INSERT INTO PDIMAST (PDI_NO, TARIH, SASE_NO, PER_KOD) VALUES ('P1', :T, 'VIN1', 'T2')"),
            {{QStringLiteral("T"), at(2026, 3, 31, 23, 30)}});
    blok("T2", nullptr, "W1", 200, at(2026, 3, 10));
    // The 002 block is left out of booked time. T2's 280 is 200 + 30 + the PDI's 50.
    blok("T2", nullptr, "002", 70, at(2026, 3, 10)); // idle time is not actual time
    blok("T2", nullptr, "WW2", 30, at(2026, 3, 11));
    // Booked at midnight on 1 April, so it falls outside the month.
    blok("T1", "W9", "I", 999, at(2026, 4, 1, 0, 0)); // next month
    const QList<PdksVerimSatiri> r = PdksVerim(db, ay(2026, 3));
    // Only technicians with figures in March appear: T1, T2 and T3.
    ASSERT_EQ(r.size(), 3);
    struct Case {
        const char* per;
        double satilan, i, fiili;
    };
    const QList<Case> cases{{"T1", 260, 180, 180}, {"T2", 0, 50, 280}, {"T3", 60, 0, 40}};
    for (const Case& c : cases) {
        const PdksVerimSatiri* s = bul(r, c.per);
        ASSERT_NE(s, nullptr) << c.per;
        EXPECT_NEAR(s->satilan, c.satilan, 1e-9) << c.per;
        EXPECT_NEAR(s->i, c.i, 1e-9) << c.per;
        EXPECT_NEAR(s->fiili, c.fiili, 1e-9) << c.per;
    }
    const PdksVerimSatiri* t3 = bul(r, "T3");
    EXPECT_NEAR(t3->w[3], 12, 1e-9); // 30 % of the help booked
    const PdksVerimSatiri* t2 = bul(r, "T2");
    EXPECT_NEAR(t2->ww2, 30, 1e-9);
    EXPECT_NEAR(t2->w[1], 200, 1e-9);
    // 22 March weekdays × 8 h × 100, in hundredths of an hour.
    EXPECT_NEAR(t2->topMesai, 22 * 8 * 100, 1e-9);
    // w2 is shift time plus WW2 less booked time: 17600 + 30 − 280.
    EXPECT_NEAR(t2->w2(), 22 * 8 * 100 + 30 - 280, 1e-9);
    EXPECT_EQ(t2->ad, QStringLiteral("Usta İki"));

    // The booked time against a plain sum of the month's blocks and PDI.
    double fiili = 0;
    for (const PdksVerimSatiri& s : r)
        fiili += s.fiili;
    // Half-open bounds, [1 March, 1 April), so the midnight April block stays out.
    const QVariantMap b{{QStringLiteral("A"), QDate(2026, 3, 1).startOfDay()}, {QStringLiteral("B"), QDate(2026, 4, 1).startOfDay()}};
    // Every row's booked time together must equal all March blocks outside W2 and 002, plus 50 per
    // PDI.
    EXPECT_NEAR(fiili,
                scalar(QStringLiteral("SELECT SUM(FIILISURE) FROM PEROKUM WHERE TARIH>=:A AND TARIH<:B AND IS_TIP NOT IN ('W2','002')"), b) +
                    50 * scalar(QStringLiteral("SELECT COUNT(*) FROM PDIMAST WHERE TARIH>=:A AND TARIH<:B"), b),
                1e-9);
    // One technician, and one department.
    PdksVerimKriter k = ay(2026, 3);
    // Filtering on T3 alone still gives its 60 sold as assistant.
    k.per = QStringLiteral("T3");
    ASSERT_EQ(PdksVerim(db, k).size(), 1);
    EXPECT_NEAR(PdksVerim(db, k)[0].satilan, 60, 1e-9);
    k = ay(2026, 3);
    k.bolum = 2; // body and paint
    ASSERT_EQ(PdksVerim(db, k).size(), 1);
    EXPECT_EQ(PdksVerim(db, k)[0].per, QStringLiteral("T2"));
}

TEST_F(Pdks, RatiosWithZeroDivisorsAreZero)
{
    struct Case {
        const char* ad;
        PdksVerimSatiri r;
        double kko, etkinlik, performans, uretkenlik;
    };
    PdksVerimSatiri bos;             // nothing booked, no shift
    // Only workshop time is booked and no work-order time, so the ratios over i are 0. uretkenlik
    // still gives 40 / 100 × 100 = 40.
    PdksVerimSatiri guzYok;          // only workshop time: GUZ 0
    guzYok.w[1] = 100;
    guzYok.fiili = 100;
    guzYok.topMesai = 100;
    guzYok.satilan = 40;
    PdksVerimSatiri tam;
    // i, fiili and topMesai are all 200, so every ratio of 150 sold gives 75, and kko gives 100.
    tam.i = 200;
    tam.fiili = 200;
    tam.topMesai = 200;
    tam.satilan = 150;
    // Copied from the full month, then every divisor is brought down to 0.001. All four ratios
    // must then be 0.
    PdksVerimSatiri kucuk = tam;     // a divisor at 0.001 counts as zero
    kucuk.i = 0.001;
    kucuk.fiili = 0.001;
    kucuk.topMesai = 0.001;
    const QList<Case> cases{
        {"nothing at all", bos, 0, 0, 0, 0},
        {"no work-order time", guzYok, 0, 0, 0, 40},
        {"a full month", tam, 100, 75, 75, 75},
        {"divisors at the limit", kucuk, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.r.kko(), c.kko, 1e-9) << c.ad;
        EXPECT_NEAR(c.r.etkinlik(), c.etkinlik, 1e-9) << c.ad;
        EXPECT_NEAR(c.r.performans(), c.performans, 1e-9) << c.ad;
        EXPECT_NEAR(c.r.uretkenlik(), c.uretkenlik, 1e-9) << c.ad;
        // The two ratios not given exact values must still be finite numbers.
        EXPECT_TRUE(std::isfinite(c.r.mevcudiyet()) && std::isfinite(c.r.karlilik())) << c.ad;
    }
    // Totals: the ratios of the sums, finite even when every sum is 0.
    const PdksVerimToplam t0 = PdksVerimToplami({});
    EXPECT_EQ(t0.performans, 0);
    EXPECT_EQ(t0.kko, 0);
    EXPECT_EQ(t0.uretkenlik, 0);
    const PdksVerimToplam t = PdksVerimToplami({tam, guzYok});
    // Sold times summed: 150 + 40 = 190. i summed: 200 + 0 = 200. The totals add 0.0001 to that
    // divisor, so both ratios are 190 / 200.0001 × 100.
    EXPECT_NEAR(t.etkinlik, 190.0 / (200 + 0.0001) * 100, 1e-9);
    EXPECT_NEAR(t.performans, 190.0 / (200 + 0.0001) * 100, 1e-9);
}

// "Toplam W" on the efficiency print sums W1 to W13 (W2 as computed); the
// unassigned W0 time is not part of it.
TEST_F(Pdks, TheEfficiencyPrintsTotalWLeavesOutW0)
{
    PdksVerimSatiri r;
    r.per = QStringLiteral("T1");
    // Large on purpose: if W0 were counted, the total would be far above 156.
    r.w[0] = 1000;
    r.w[1] = 100;
    r.w[5] = 50;
    r.w[13] = 10;
    r.topMesai = 300;
    // With no WW2 time, W2 is 300 − 200 = 100.
    r.fiili = 200; // W2 = 300 - 200 = 100
    PdksVerimKriter k;
    k.bas = QDate(2026, 3, 1);
    k.son = QDate(2026, 3, 31);
    const report::Document d = report::Render(PdksVerimRaporu({r}, k));
    QStringList t;
    // Texts from every page are searched, since the label may land on any page.
    for (int p = 1; p <= d.pageCount(); ++p)
        t << d.texts(p);
    // The value is expected as the text right after the label.
    const qsizetype i = t.indexOf(QStringLiteral("Toplam W"));
    ASSERT_GE(i, 0) << t.join(QLatin1Char('|')).toStdString();
    // (100 + 100 + 50 + 10) minutes at 0.6.
    EXPECT_EQ(t.value(i + 1), QStringLiteral("156")) << t.join(QLatin1Char('|')).toStdString();
}

TEST_F(Pdks, PeriodFromTheCriteriaAndTheListOpensOnlyWithRows)
{
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QDate bas, son;
    };
    const QList<Case> cases{
        {"a first date: from it to its month's end", [](TSorgu& s) { s.SorguStrA = QStringLiteral("15.03.2026"); },
         QDate(2026, 3, 15), QDate(2026, 3, 31)},
        {"all: the current month", [](TSorgu& s) { s.GeriDon = QLatin1Char('H'); s.SorguStrA = QStringLiteral("15.03.2026"); },
         QDate(2026, 6, 1), QDate(2026, 6, 30)},
        {"both dates", [](TSorgu& s) { s.SorguStrA = QStringLiteral("10.02.2026"); s.SorguStrB = QStringLiteral("20.02.2026"); },
         QDate(2026, 2, 10), QDate(2026, 2, 20)},
    };
    for (const Case& c : cases) {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        c.doldur(s);
        PdksVerimKriter k;
        QString hata;
        // "Today" is passed in, so the "all" case does not depend on the clock.
        ASSERT_TRUE(PdksVerimKriterOku(s, QDate(2026, 6, 17), &k, &hata)) << c.ad;
        EXPECT_EQ(k.bas, c.bas) << c.ad;
        EXPECT_EQ(k.son, c.son) << c.ad;
    }
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    // Month 13 is rejected, and the message quotes the text as entered.
    s.SorguStrA = QStringLiteral("15.13.2026");
    PdksVerimListe(env, s);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Geçerli bir tarih giriniz: 15.13.2026"));
    s.SorguStrA = QStringLiteral("15.03.2026");
    // A valid March period with no bookings yet.
    PdksVerimListe(env, s);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Hareket Bilgisi Yok"));

    // With rows: minutes by default, units on request, and the print.
    blok("T1", "W1", "I", 150, at(2026, 3, 20));
    iscilik("W1", 1, "T1", 1.0, 1);
    auto f = PdksVerimListesi(env, s);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Model->rowCount(), 1);
    EXPECT_FALSE(f->Grid->isColumnHidden(3));  // "İşemri dk"
    // Switching to units hides the minutes column.
    f->SureCinsiClick(1);
    EXPECT_TRUE(f->Grid->isColumnHidden(3));
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    // Both the efficiency print and the help print go to the hook. The help print is the second
    // one.
    f->BtnDokumClick();
    f->BtnYardimClick();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].texts(1).contains(QStringLiteral("Usta Bir")));
    const QStringList yardim = shown[1].texts(shown[1].pageCount());
    EXPECT_TRUE(yardim.contains(QStringLiteral("NOT : Hesaplamalar Birim Cinsinden  [60 dk = 100 Birim] yapılmaktadır.")));
}

TEST_F(Pdks, MonthlyWorkloadPerTechnicianByClosingMonth)
{
    // Inserts a closed work order. Its estimated completion date decides its month, and the year
    // is bound as given.
    const auto ie = [&](const char* no, const QDateTime& kapanis, QVariant yil) {
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, TAHMINI_TES_TRH, KAPANDI) VALUES"
                               " (:N, :Y, 'B', 'C1', :T, 'E')"),
                {{QStringLiteral("N"), QString::fromLatin1(no)}, {QStringLiteral("Y"), yil}, {QStringLiteral("T"), kapanis}});
    };
    // 23:59 on 31 January counts in January. Midnight on 1 February counts in February.
    ie("A1", at(2026, 1, 31, 23, 59), 2026);
    ie("A2", at(2026, 2, 1, 0, 0), 2026);
    // Closed in 2025, so its 999 is left out of the 2026 figures.
    ie("A3", at(2025, 12, 31, 23, 0), 2025);
    iscilik("A1", 1, "T1", 100, 1, nullptr, nullptr, 120);
    iscilik("A1", 2, "T2", 100, 1, nullptr, nullptr, 30);
    iscilik("A2", 1, "T1", 100, 1, nullptr, nullptr, 45);
    iscilik("A3", 1, "T1", 100, 1, nullptr, nullptr, 999);
    // The rows hold actual time per technician and month. T1: 120 + 45 = 165. T2: 30. T3 has no
    // lines and no row.
    const QList<PersYogSatiri> r = AylikPersYog(db, 2026);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].per, QStringLiteral("T2")); // smallest total first
    EXPECT_DOUBLE_EQ(r[1].yillik, 165);
    EXPECT_DOUBLE_EQ(r[1].ay[0], 120);
    EXPECT_DOUBLE_EQ(r[1].ay[1], 45);
    double toplam = 0;
    for (const PersYogSatiri& s : r)
        for (double v : s.ay)
            toplam += v;
    // All month cells must add up to the year's actual time, taken over half-open closing-date
    // bounds: 120 + 30 + 45 = 195.
    EXPECT_DOUBLE_EQ(toplam, scalar(QStringLiteral("SELECT SUM(L.FIILISURE) FROM ISCILIK L INNER JOIN ISEMRI E ON E.IS_EMRI_NO=L.ISEMRI_NO"
                                                   " WHERE E.TAHMINI_TES_TRH>=:A AND E.TAHMINI_TES_TRH<:B"),
                                    {{QStringLiteral("A"), QDate(2026, 1, 1).startOfDay()},
                                     {QStringLiteral("B"), QDate(2027, 1, 1).startOfDay()}}));

    // The form reads the year from the context, so the year is set before the form is built.
    ctx.CalismaYiliNo = 2026;
    TFormAylikPersYog f(env);
    // Row 1 is T1, because T2 with the smaller total comes first.
    EXPECT_EQ(f.Model->rowCount(), 3); // two technicians and the totals
    f.Grid->setCurrentIndex(f.Model->index(1, 0));
    f.BtnGrafikClick();
    EXPECT_EQ(f.grafikBasligi(), QStringLiteral("Aylara Göre T1 İ.E.Çalışma Yoğunluğu Grafiği"));
    EXPECT_FALSE(f.PanelGrafik->isHidden());
    // Closing the chart hides its panel again.
    f.BtnGrafikCikClick();
    EXPECT_TRUE(f.PanelGrafik->isHidden());
}

// A header click orders the technicians by the column's values above the
// totals row, which stays last; the chart is drawn for the technician shown
// in the row chosen.
TEST_F(Pdks, AHeaderClickSortsTheWorkloadAboveItsTotalsAndTheChartFollowsTheRow)
{
    db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, TAHMINI_TES_TRH, KAPANDI) VALUES"
                           " ('A1', 2026, 'B', 'C1', :T, 'E')"),
            {{QStringLiteral("T"), at(2026, 3, 10, 12, 0)}});
    // Closed in March: the total and the March column hold the same figures.
    iscilik("A1", 1, "T1", 100, 1, nullptr, nullptr, 1200);
    iscilik("A1", 2, "T2", 100, 1, nullptr, nullptr, 30);
    iscilik("A1", 3, "T3", 100, 1, nullptr, nullptr, 200);
    ctx.CalismaYiliNo = 2026;
    TFormAylikPersYog f(env);
    f.show();
    const auto kolon = [&](int c) {
        QStringList l;
        for (int r = 0; r < f.Model->rowCount(); ++r)
            l << f.Model->index(r, c).data().toString();
        return l;
    };
    // Before any click, rows stand in ascending order of total, with the totals row last.
    ASSERT_EQ(kolon(0), (QStringList{"T2", "T3", "T1", "Toplam"}));
    struct Case {
        int kolon;
        QStringList artan; // the technicians, the totals row after them
    };
    // Column 0 orders by code. Column 4 gives the same order as column 1.
    for (const Case& c : {Case{0, {"T1", "T2", "T3"}}, Case{1, {"T2", "T3", "T1"}}, Case{4, {"T2", "T3", "T1"}}}) {
        // Two clicks on the same header: the first sorts ascending, the second reverses it.
        for (const Qt::SortOrder yon : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            test::BasliginaTikla(f.Grid, c.kolon);
            QStringList beklenen = c.artan;
            if (yon == Qt::DescendingOrder)
                std::reverse(beklenen.begin(), beklenen.end());
            EXPECT_EQ(kolon(0), beklenen + QStringList{"Toplam"}) << c.kolon;
            // The totals row keeps 1200 + 30 + 200, shown with a dot as thousands separator,
            // whatever the sort.
            EXPECT_EQ(f.Model->index(3, 1).data().toString(), QStringLiteral("1.430")) << c.kolon;
            // After each sort, the chart title must name the technician now shown in the selected
            // row.
            for (int r = 0; r < 3; ++r) {
                f.Grid->setCurrentIndex(f.Model->index(r, 0));
                f.BtnGrafikClick();
                EXPECT_EQ(f.grafikBasligi(),
                          QStringLiteral("Aylara Göre %1 İ.E.Çalışma Yoğunluğu Grafiği").arg(beklenen.at(r)))
                    << c.kolon << " " << r;
                f.BtnGrafikCikClick();
            }
        }
    }
}

TEST_F(Pdks, DailyControlCardsPerDeviceAndDay)
{
    // Device IDs tie the cards to technicians: C1 is T1 and C2 is T2.
    db.exec(QStringLiteral("UPDATE ISCIUSTA SET CIHAZ_ID='C1' WHERE ISCI_KOD='T1'"));
    db.exec(QStringLiteral("UPDATE ISCIUSTA SET CIHAZ_ID='C2' WHERE ISCI_KOD='T2'"));
    const auto kart = [&](const char* cihaz, const char* per, const char* ie, const char* tipkod, const char* tip, double sure,
                          const QDateTime& t, const char* ariza) {
        db.exec(QStringLiteral("INSERT INTO PEROKUM (TARIH, CIHAZ_ID, PER_KOD, IENO, TIPKOD, IS_TIP, FIILISURE, ARIZA_KODU)"
                               " VALUES (:T, :C, :P, :IE, :K, :TP, :S, :A)"),
                {{QStringLiteral("T"), t},
                 {QStringLiteral("C"), QString::fromLatin1(cihaz)},
                 {QStringLiteral("P"), QString::fromLatin1(per)},
                 {QStringLiteral("IE"), QString::fromLatin1(ie)},
                 {QStringLiteral("K"), QString::fromLatin1(tipkod)},
                 {QStringLiteral("TP"), QString::fromLatin1(tip)},
                 {QStringLiteral("S"), sure},
                 {QStringLiteral("A"), QString::fromLatin1(ariza)}});
    };
    kart("C1", "T1", "W1", "I", "I", 150, at(2026, 3, 31, 9), "L");
    // A second booking of the same line adds to the work-order time: 150 + 50 = 200.
    kart("C1", "T1", "W1", "I", "I", 50, at(2026, 3, 31, 14), "L");   // the same line booked twice
    kart("C1", "T1", "", "W", "W1", 100, at(2026, 3, 31, 15), "");
    kart("C2", "T2", "", "W", "W4", 80, at(2026, 3, 1, 8), "");       // no work-order time: Verim 0
    kart("C1", "T1", "W1", "I", "I", 70, at(2026, 4, 1, 0, 0), "L");  // the next month
    iscilik("W1", 1, "T1", 1.2, 1); // 1.2 hours sold: 120 hundredths
    // Units convert to minutes at 0.6, and the fraction is dropped: 150.9 × 0.6 = 90.54 gives 90.
    EXPECT_EQ(PdksDakika(150), 90);
    EXPECT_EQ(PdksDakika(150.9), 90);
    PdksKartKriter k;
    k.bas = QDate(2026, 3, 1);
    k.son = QDate(2026, 3, 31);
    QVariantMap b;
    // Four March bookings. The April one is left out, and the twice-booked line stays two rows.
    EXPECT_EQ(column(PdksKartSql(db, k, &b) + QStringLiteral(" ORDER BY Perokum.SIRANO"), b, QStringLiteral("FIILISURE")).size(), 4);
    // Totals are keyed by device and day as "device/yyyy-MM-dd", and the empty key holds the grand
    // total.
    const QHash<QString, PdksKartToplam> t = PdksKartToplamlari(db, k);
    const PdksKartToplam c1 = t.value(QStringLiteral("C1/2026-03-31"));
    EXPECT_DOUBLE_EQ(c1.fiiliIE, 200);
    EXPECT_DOUBLE_EQ(c1.calisilan, 100);
    EXPECT_DOUBLE_EQ(c1.satilan, 120);
    // 120 sold over 200 booked on the work order gives 60. The 200 booked over the 100 worked
    // gives 200.
    EXPECT_DOUBLE_EQ(c1.verim(), 60);
    EXPECT_DOUBLE_EQ(c1.uretkenlik(), 200);
    const PdksKartToplam c2 = t.value(QStringLiteral("C2/2026-03-01"));
    // With no work-order time, verim is 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(c2.verim(), 0);
    EXPECT_DOUBLE_EQ(c2.calisilan, 80);
    const PdksKartToplam hepsi = t.value(QString());
    EXPECT_DOUBLE_EQ(hepsi.fiiliIE, 200);
    // The 100 worked on C1 plus the 80 on C2.
    EXPECT_DOUBLE_EQ(hepsi.calisilan, 180);
    EXPECT_DOUBLE_EQ(hepsi.satilan, 120);
    const report::Document d = report::Render(PdksKartRaporu(db, k, true));
    // One page for C1 on 31 March and one for C2 on 1 March.
    EXPECT_EQ(d.pageCount(), 2); // a page per card
    const QStringList ilk = d.texts(1);
    // The first page shows the 150-unit booking as 90 minutes.
    EXPECT_TRUE(ilk.contains(QStringLiteral("90"))) << ilk.join('|').toStdString();
    EXPECT_TRUE(d.texts(d.pageCount()).contains(QStringLiteral("TOPLAM VERİM")));
}

// The attendance-file print heads each technician's reads of one day with
// the technician and that day.
TEST_F(Pdks, AttendanceFilePrintGroupsPerTechnicianAndDay)
{
    db.exec(QStringLiteral("UPDATE ISCIUSTA SET CIHAZ_ID='C1' WHERE ISCI_KOD='T1'"));
    // Each read stores its day at midnight in TARIH and the full timestamp in SAAT.
    const auto oku = [&](const QDateTime& t, const char* ie) {
        db.exec(QStringLiteral("INSERT INTO PEROKU (CIHAZ_ID, TARIH, SAAT, TIPKOD, IENO) VALUES ('C1', :T, :S, 'I', :IE)"),
                {{QStringLiteral("T"), QDateTime(t.date(), QTime(0, 0))},
                 {QStringLiteral("S"), t},
                 {QStringLiteral("IE"), QString::fromLatin1(ie)}});
    };
    oku(at(2026, 3, 30, 8), "W1");
    // A second read on 30 March must join the first under one heading.
    oku(at(2026, 3, 30, 12), "W2");
    oku(at(2026, 3, 31, 9), "W1");
    PdksKartKriter k;
    // Default criteria, with no period set.
    const report::Document d = report::Render(PdksBilgiRaporu(db, k));
    // Headings are collected from every page, in print order.
    QStringList basliklar;
    for (int p = 1; p <= d.pageCount(); ++p)
        for (const QString& t : d.texts(p))
            if (t.startsWith(QStringLiteral("Personel Adı Soyadı")))
                basliklar << t;
    EXPECT_EQ(basliklar, (QStringList{QStringLiteral("Personel Adı Soyadı : Usta Bir   Personel Kodu : T1   Tarih : 30.03.2026"),
                                      QStringLiteral("Personel Adı Soyadı : Usta Bir   Personel Kodu : T1   Tarih : 31.03.2026")}));
}
