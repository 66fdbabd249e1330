// Cash reports: the slips list with its criteria, the cash list's periods
// with what the box carried in, and the cash book's carried balances per day.
#include "reports/ReportsSchema.h"
#include "reports/accounts/Kasa.h"
#include "connection/DialogRunner.h"
#include "dm/DatMLis.h"
#include "report/RaporCikti.h"
#include "stock/cards/StokBr.h"
#include "testsupport/TestSupport.h"
#include "workshop/labour/forms/FRTBr.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

QDateTime kasaAni(int y, int m, int d, int h = 10) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

class KasaRapor : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        env = ReportMenuEnv{&ctx, nullptr, nullptr};
        db.exec(QStringLiteral("INSERT INTO KASA (KASAKOD, ADI) VALUES ('K1', 'Merkez Kasa'), ('K2', 'Servis Kasa')"));
        // K1: an opening in December, then movements in January, February and March.
        hrk("K1", kasaAni(2025, 12, 30), "I", "B", 500);
        hrk("K1", kasaAni(2026, 1, 7), "w", "B", 300, "C");  // Wednesday
        hrk("K1", kasaAni(2026, 1, 10, 23), "w", "A", 100, "C"); // Saturday evening
        hrk("K1", kasaAni(2026, 1, 11), "w", "A", 1000, "B"); // Sunday: the box goes short
        hrk("K1", kasaAni(2026, 2, 20), "w", "B", 250, "E");
        hrk("K1", kasaAni(2026, 3, 2), "V", "A", 50);
        hrk("K2", kasaAni(2026, 1, 7), "w", "B", 70, "C");
        // A cash slip with a cash line and a stock line.
        db.exec(QStringLiteral("INSERT INTO FISG (HRK_NO, TARIH, TIP, BORC, ALACAK) VALUES (1, :T, 'K', 118, 0)"),
                {{QStringLiteral("T"), kasaAni(2026, 1, 7)}});
        db.exec(QStringLiteral("INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, KOD, ACIKLAMA1, BORC, ALACAK, KDV_TUT) VALUES "
                               "(1, 1, 'K', 'K1', 'Merkez Kasa', 0, 118, 0), (1, 2, 'S', 'P-1', 'Filtre', 118, 0, 18)"));
    }
    void hrk(const char* kasa, const QDateTime& t, const char* tur, const char* tip, double tutar,
             const char* ref = "")
    {
        db.exec(QStringLiteral("INSERT INTO KASAHRKT (KASAKOD, TARIH, HRKNO, SIRANO, HRK_TURU, REF_TIP, TIP, TUTAR, "
                               "TUTAR_USD) VALUES (:K, :T, :N, 1, :H, :R, :TIP, :TU, :US)"),
                {{QStringLiteral("K"), QString::fromUtf8(kasa)},
                 {QStringLiteral("T"), t},
                 {QStringLiteral("N"), ++no},
                 {QStringLiteral("H"), QString::fromUtf8(tur)},
                 {QStringLiteral("R"), QString::fromUtf8(ref)},
                 {QStringLiteral("TIP"), QString::fromUtf8(tip)},
                 {QStringLiteral("TU"), tutar},
                 {QStringLiteral("US"), tutar / 40}});
    }
    double sum(const QString& where, const QVariantMap& b)
    {
        Query q(db, QStringLiteral("SELECT SUM(TUTAR) FROM KASAHRKT WHERE ") + where);
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toDouble() : 0;
    }
    int no = 0;
    ReportMenuEnv env;
};

} // namespace

// Checks the first period IlkDonem gives for each period kind, then checks every period of
// KasaDonemleri against an independent SQL total. Running totals must chain from the list's
// opening balance.
TEST_F(KasaRapor, PeriodsStartWhereThePartSaysAndSumAsPlainSql)
{
    struct Case {
        KasaDonem donem;
        QDate gun, bas, bit;
    };
    // Weekly from Wednesday 7 January 2026 ends on Saturday 10 January, so the first week is
    // short. Monthly from 15 February 2024 covers the whole leap-year month, 1 to 29 February.
    // Daily is just the day itself.
    const QList<Case> firsts{{KasaDonem::Haftalik, QDate(2026, 1, 7), QDate(2026, 1, 7), QDate(2026, 1, 10)},
                             {KasaDonem::Aylik, QDate(2024, 2, 15), QDate(2024, 2, 1), QDate(2024, 2, 29)},
                             {KasaDonem::Gunluk, QDate(2026, 1, 7), QDate(2026, 1, 7), QDate(2026, 1, 7)}};
    for (const Case& c : firsts) {
        const auto p = IlkDonem(c.gun, c.donem);
        EXPECT_EQ(p.first, c.bas) << int(c.donem);
        EXPECT_EQ(p.second, c.bit) << int(c.donem);
    }
    for (KasaDonem d : {KasaDonem::Gunluk, KasaDonem::Haftalik, KasaDonem::Aylik})
        for (bool usd : {false, true}) {
            const KasaListesi l = KasaDonemleri(db, QStringLiteral("K1"), d, usd);
            ASSERT_FALSE(l.donemler.isEmpty());
            double devreden = l.acilis;
            for (const KasaDonemSatiri& r : l.donemler) {
                // Bounds are half-open: from the start of bas to the start of the day after bit.
                // This keeps the whole last day, including the 23:00 Saturday payment.
                const QVariantMap b{{QStringLiteral("A"), r.bas.startOfDay()}, {QStringLiteral("B"), r.bit.addDays(1).startOfDay()}};
                // The USD figures come from TUTAR_USD, which hrk sets to TUTAR/40. The SQL sum
                // reads TUTAR, so the expected value is scaled by 1/40.
                const double k = usd ? 1.0 / 40 : 1.0;
                EXPECT_NEAR(r.tahsilat, k * sum(QStringLiteral("KASAKOD='K1' AND TIP='B' AND TARIH>=:A AND TARIH<:B"), b), 1e-6);
                EXPECT_NEAR(r.odeme, k * sum(QStringLiteral("KASAKOD='K1' AND TIP='A' AND TARIH>=:A AND TARIH<:B"), b), 1e-6);
                // Each row's devreden must equal the opening balance plus every period's bakiye()
                // so far, not just its own.
                devreden += r.bakiye();
                EXPECT_NEAR(r.devreden, devreden, 1e-6);
            }
            // Whatever the periods, the last one ends with everything the box holds.
            EXPECT_NEAR(l.donemler.last().devreden, (usd ? 1.0 / 40 : 1.0) * (500 + 300 - 100 - 1000 + 250 - 50), 1e-6);
        }
    // Weekly: Wednesday to Saturday (the Saturday evening payment in), then Sunday to Saturday.
    const KasaListesi w = KasaDonemleri(db, QStringLiteral("K1"), KasaDonem::Haftalik, false);
    // Looks for the weekly period that contains Saturday 10 January, wherever the list happens to
    // start.
    const auto hafta = std::find_if(w.donemler.cbegin(), w.donemler.cend(),
                                    [](const KasaDonemSatiri& r) { return r.bas <= QDate(2026, 1, 10) && r.bit >= QDate(2026, 1, 10); });
    ASSERT_NE(hafta, w.donemler.cend());
    EXPECT_EQ(hafta->bit, QDate(2026, 1, 10));
    EXPECT_DOUBLE_EQ(hafta->odeme, 100);
    // hafta+1 exists because K1 has later movements in February and March. The next week must
    // start on Sunday 11 January.
    EXPECT_EQ((hafta + 1)->bas, QDate(2026, 1, 11));
}

// A movement added in 2022 falls before the 720-day window. It must therefore show up only in the
// opening balance.
TEST_F(KasaRapor, LongHistoryStartsSevenHundredTwentyDaysBeforeTheLastMovementAndCarriesTheRestIn)
{
    hrk("K1", kasaAni(2022, 1, 3), "I", "B", 9000);
    const KasaListesi l = KasaDonemleri(db, QStringLiteral("K1"), KasaDonem::Gunluk, false);
    // The latest movement is 2 March 2026; the list starts 720 days before the day after it.
    EXPECT_EQ(l.donemler.first().bas, QDate(2026, 3, 3).addDays(-720));
    // Only the 2022 amount is carried in. The December 2025 opening lies inside the window and
    // stays a period movement.
    EXPECT_DOUBLE_EQ(l.acilis, 9000);
    // 9000 plus the fixture's net -100 gives 8900 at the end.
    EXPECT_DOUBLE_EQ(l.donemler.last().devreden, 9000 + 500 + 300 - 100 - 1000 + 250 - 50);
}

TEST_F(KasaRapor, CashBookCarriesEachDaysBalanceIntoTheNextAndShowsAShortfall)
{
    // The empty first argument brings back both boxes, since K2 appears too. Keys are
    // "code|yyyy-MM-dd". devreden is what the day brought in, and devir() is what it carries out.
    const auto gunler = KasaGunleri(db, {}, QDate(2026, 1, 1), QDate(2026, 1, 31));
    struct Case {
        const char* key;
        double devreden, devir;
    };
    // K1 traced: the 500 December opening plus 300 on the 7th gives 800. Minus 100 on the 10th
    // gives 700. Minus 1000 on the 11th gives -300. K2 starts from 0 and collects 70.
    const QList<Case> cases{{"K1|2026-01-07", 500, 800}, {"K1|2026-01-10", 800, 700}, {"K1|2026-01-11", 700, -300},
                            {"K2|2026-01-07", 0, 70}};
    for (const Case& c : cases) {
        ASSERT_TRUE(gunler.contains(QString::fromLatin1(c.key))) << c.key;
        EXPECT_DOUBLE_EQ(gunler.value(QString::fromLatin1(c.key)).devreden, c.devreden) << c.key;
        EXPECT_DOUBLE_EQ(gunler.value(QString::fromLatin1(c.key)).devir(), c.devir) << c.key;
    }
    const report::Document d =
        report::Render(KasaEkstresiRaporu(db, QStringLiteral("K1"), QDate(2026, 1, 1), QDate(2026, 1, 31), true, env));
    QString all;
    for (int p = 1; p <= d.pageCount(); ++p)
        all += d.texts(p).join(QLatin1Char('|'));
    // The -300 shortfall is printed unsigned, in Turkish number format, after its shortfall
    // caption.
    EXPECT_TRUE(all.contains(QStringLiteral("DEVREDEN KASA AÇIĞI|300,00"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Tahsilat")));
    EXPECT_TRUE(all.contains(QStringLiteral("Ban.Yat.")));
    // Every day on a page of its own: three days of K1 in January.
    EXPECT_EQ(d.pageCount(), 3);
    // With both ends empty, the range runs from 720 days before to 720 days after the given date.
    const auto span = KasaEkstresiAraligi({}, {}, QDate(2026, 6, 1));
    EXPECT_EQ(span.first, QDate(2026, 6, 1).addDays(-720));
    EXPECT_EQ(span.second, QDate(2026, 6, 1).addDays(720));
}

// Each case starts from a fresh TSorgu, changes one set of criteria and expects a row count from
// slip 1's two lines. Zero-row cases instead go through RunList's empty-list path.
TEST_F(KasaRapor, SlipLinesByKindAndRange)
{
    struct Case {
        const char* name;
        std::function<void(TSorgu&)> set;
        int rows;
    };
    const QList<Case> cases{
        {"all", [](TSorgu&) {}, 2},
        {"stock lines", [](TSorgu& s) { s.sec1 = 2; }, 1},
        {"a cash box range", [](TSorgu& s) { s.str1a = s.str1b = QStringLiteral("K1"); }, 1},
        {"a cash box range with stock lines", [](TSorgu& s) { s.str1a = QStringLiteral("K1"); s.sec1 = 2; }, 0},
        {"the day", [](TSorgu& s) { s.SorguStrA = s.SorguStrB = QStringLiteral("07.01.2026"); }, 2},
        {"the day typed without leading zeros",
         [](TSorgu& s) { s.SorguStrA = s.SorguStrB = QStringLiteral("7.1.2026"); }, 2},
        {"the day before", [](TSorgu& s) { s.SorguStrA = s.SorguStrB = QStringLiteral("6.1.2026"); }, 0},
    };
    for (const Case& c : cases) {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        c.set(s);
        auto f = FisGListesi(env, s);
        ASSERT_TRUE(f) << c.name;
        // Cleared so that only the message from this case's RunList is compared.
        messages.clear();
        if (c.rows == 0) {
            // With no rows, RunList returns 0 and shows the given text exactly once.
            EXPECT_EQ(report::RunList(*f, QStringLiteral("Hareket Bilgisi Yok")), 0) << c.name;
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Hareket Bilgisi Yok")}) << c.name;
            continue;
        }
        f->open();
        EXPECT_EQ(f->rowCount(), c.rows) << c.name;
    }
    FisGKriter k;
    QString hata;
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    // Reads the criteria from a default TSorgu. Any error text would go to hata.
    ASSERT_TRUE(FisGKriterOku(s, &k, &hata));
    const report::Document d = report::Render(FisGRaporu(db, k, true, env));
    const QString all = d.texts(1).join(QLatin1Char('|'));
    // Totals are grouped under the stock line's description "Filtre", followed by a grand total.
    EXPECT_TRUE(all.contains(QStringLiteral("Filtre TOPLAMLARI"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Genel Toplam")));
}

// A slip line's kind shows by name for K, S, C and M, any other letter as stored.
TEST_F(KasaRapor, SlipLineKindsShowByNameOrAsStored)
{
    // Adds lines of kinds C, M and an unknown X to slip 1. The query then returns five lines in
    // SIRA_NO order.
    db.exec(QStringLiteral("INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, KOD, ACIKLAMA1, BORC, ALACAK, KDV_TUT) VALUES "
                           "(1, 3, 'C', 'C1', 'Cari', 0, 0, 0), (1, 4, 'M', 'M1', 'Masraf', 0, 0, 0), "
                           "(1, 5, 'X', 'X1', 'Başka', 0, 0, 0)"));
    FisGKriter k;
    QString hata;
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    ASSERT_TRUE(FisGKriterOku(s, &k, &hata));
    QVariantMap b;
    // FisGSql is wrapped as a subquery so its rows can be sorted by SIRA_NO. It fills b with the
    // parameters it needs.
    Query q(db, QStringLiteral("SELECT * FROM (") + FisGSql(k, QString(), &b) + QStringLiteral(") T ORDER BY SIRA_NO"));
    q.bindAll(b).exec();
    QStringList islemler;
    while (q.next())
        islemler << q.str(QStringLiteral("ISLEM"));
    EXPECT_EQ(islemler, (QStringList{QStringLiteral("Kasa"), QStringLiteral("Stok"), QStringLiteral("Cari"),
                                     QStringLiteral("Masraf"), QStringLiteral("X")}));
}

// The modal runner stands in for user choice. It records each dialog's class and answers the stock
// picker with P-77 and the labour picker with RT-9. It rejects any other dialog.
TEST_F(KasaRapor, SlipCriteriaPickPartsAndExpenseCodes)
{
    // The parts range picks from the stock list, the expense range from the
    // labour and expense codes; the first button fills both ends.
    QStringList acilan;
    const ModalRunner once = SetModalRunner([&](QDialog& d) {
        acilan << QString::fromLatin1(d.metaObject()->className());
        if (auto* s = qobject_cast<stock::TFormStokBr*>(&d)) {
            s->secilen.StokNo = 5;
            s->secilen.StokKod = QStringLiteral("P-77");
            return int(QDialog::Accepted);
        }
        if (auto* f = qobject_cast<workshop::TFormFRTBr*>(&d)) {
            f->Sonuc.KodStr = QStringLiteral("RT-9");
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    // Sets the active user's stok field to "Y" before the form is built. Both buttons are then
    // expected to be enabled.
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    TSorgu s;
    TFormFisGSor d(env, s);
    d.show();
    struct Case {
        const char* dugme;
        int satir;
        QString ilk, son;
    } cases[] = {{"BtnSec21", 1, "P-77", "P-77"}, {"BtnSec41", 3, "RT-9", "RT-9"}};
    for (const Case& c : cases) {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(c.dugme));
        ASSERT_NE(b, nullptr) << c.dugme;
        EXPECT_TRUE(b->isEnabled()) << c.dugme;
        b->click();
        EXPECT_EQ(d.EditKod[c.satir][0]->text(), c.ilk) << c.dugme;
        EXPECT_EQ(d.EditKod[c.satir][1]->text(), c.son) << c.dugme;
    }
    // Exactly one picker per click, in click order, and no other dialog.
    EXPECT_EQ(acilan, (QStringList{QStringLiteral("tornaly::stock::TFormStokBr"), QStringLiteral("tornaly::workshop::TFormFRTBr")}));
    // SetModalRunner returned the previous runner, which is put back here so later tests are not
    // affected.
    SetModalRunner(once);
}

// Each day's carried-in line "ÖNCEKİ GÜNDEN DEVREDEN" is placed like the day
// footer: the amount under "TAHSİLATLAR" when it is 0 or more, without its
// sign under "ÖDEMELER" when the box came in short.
TEST_F(KasaRapor, CashBookPlacesTheCarriedInBalanceLikeTheDayFooter)
{
    // January to February covers four K1 days: 7, 10 and 11 January and 20 February. February 20
    // brings in the -300 shortfall.
    const report::Document d =
        report::Render(KasaEkstresiRaporu(db, QStringLiteral("K1"), QDate(2026, 1, 1), QDate(2026, 2, 28), true, env));
    const struct {
        const char* gun;
        QString tahsilat, odeme;
    } cases[] = {{"7.1.2026", QStringLiteral("500,00"), QString()},
                 {"10.1.2026", QStringLiteral("800,00"), QString()},
                 {"11.1.2026", QStringLiteral("700,00"), QString()},
                 {"20.2.2026", QString(), QStringLiteral("300,00")}};
    ASSERT_EQ(d.pageCount(), int(std::size(cases)));
    // Joins the non-empty texts of the named element on a page. An empty result means the element
    // is blank or absent there.
    const auto metin = [&d](int page, const char* element) {
        QStringList out;
        for (const report::LayoutItem& it : d.find(page, QString::fromLatin1(element)))
            if (!it.text.isEmpty())
                out.append(it.text);
        return out.join(QLatin1Char('|'));
    };
    for (int p = 1; p <= d.pageCount(); ++p) {
        const auto& c = cases[p - 1];
        const QString all = d.texts(p).join(QLatin1Char('|'));
        EXPECT_TRUE(all.contains(QString::fromLatin1(c.gun) + QStringLiteral(" Tarihli Kasa Defteri"))) << all.toStdString();
        EXPECT_TRUE(d.texts(p).contains(QStringLiteral("ÖNCEKİ GÜNDEN DEVREDEN"))) << c.gun;
        // A shortfall carried in must never be printed with a minus sign.
        EXPECT_FALSE(all.contains(QStringLiteral("DEVREDEN : -"))) << all.toStdString();
        EXPECT_EQ(metin(p, "DevirTahsilat"), c.tahsilat) << c.gun;
        EXPECT_EQ(metin(p, "DevirOdeme"), c.odeme) << c.gun;
    }
}

// The day footer "GÜNLÜK YEKÜNLER" puts the day's collections under
// "TAHSİLATLAR", its payments under "ÖDEMELER", and the balance carried to the
// next day under the collections, or unsigned under the payments when short.
TEST_F(KasaRapor, CashBookDayFooterAmountsStandInTheirColumns)
{
    const report::Document d =
        report::Render(KasaEkstresiRaporu(db, QStringLiteral("K1"), QDate(2026, 1, 1), QDate(2026, 1, 31), true, env));
    ASSERT_EQ(d.pageCount(), 3);
    // Finds the x of the column's element in the detail band, so footer amounts can be checked
    // against it. Returns -1 when the page has none.
    const auto kolonX = [&d](int page, const char* kolon) {
        for (const report::LayoutItem& it : d.find(page, QString::fromLatin1(kolon)))
            if (it.bandKind == report::BandKind::Detail)
                return it.rect.x();
        return -1.0;
    };
    // Returns the first non-empty item with that name, or a default item whose text is empty.
    const auto oge = [&d](int page, const char* ad) {
        for (const report::LayoutItem& it : d.find(page, QString::fromLatin1(ad)))
            if (!it.text.isEmpty())
                return it;
        return report::LayoutItem{};
    };
    const struct {
        int page;
        const char* ad;
        const char* kolon;
        QString metin;
    } cases[] = {{1, "GunTahsilat", "TAHSILAT", QStringLiteral("300,00")},
                 {1, "DevredenTahsilat", "TAHSILAT", QStringLiteral("800,00")},
                 {3, "GunOdeme", "ODEME", QStringLiteral("1.000,00")},
                 {3, "DevredenOdeme", "ODEME", QStringLiteral("300,00")}};
    for (const auto& c : cases) {
        const report::LayoutItem it = oge(c.page, c.ad);
        EXPECT_EQ(it.text, c.metin) << c.ad << " page " << c.page;
        EXPECT_EQ(it.bandKind, report::BandKind::GroupFooter) << c.ad;
        // Each footer amount lies in the group footer, at exactly the x of its column.
        EXPECT_DOUBLE_EQ(it.rect.x(), kolonX(c.page, c.kolon)) << c.ad << " page " << c.page;
    }
    // The side that does not apply stays blank: no payment-side carry on page 1, no
    // collection-side carry on page 3.
    EXPECT_TRUE(oge(1, "DevredenOdeme").text.isEmpty());
    EXPECT_TRUE(oge(3, "DevredenTahsilat").text.isEmpty());
    EXPECT_EQ(oge(1, "DevredenBaslik").text, QStringLiteral("DEVREDEN KASA YEKÜNU"));
    EXPECT_EQ(oge(3, "DevredenBaslik").text, QStringLiteral("DEVREDEN KASA AÇIĞI"));
    EXPECT_EQ(oge(1, "GrupToplamBaslik").text, QStringLiteral("GÜNLÜK YEKÜNLER"));
}

// "Hazırla" heads the cash list with the box's code and name, the period and
// the currency choice, whose box is captioned "Hsp.Dök.Sçenekleri".
TEST_F(KasaRapor, CashListHeadingNamesTheBoxPeriodAndCurrency)
{
    // Unlike the fixture's env, this one carries a TDatM. The box combo is then selected by code
    // through findData.
    TDatM datm(ctx);
    const ReportMenuEnv menuEnv{&ctx, nullptr, &datm};
    TFormKasaTopList f(menuEnv);
    f.show();
    bool baslikli = false;
    for (const QLabel* l : f.findChildren<QLabel*>())
        baslikli |= l->text() == QStringLiteral("Hsp.Dök.Sçenekleri") && l->buddy() == f.RGDoviz;
    EXPECT_TRUE(baslikli);
    const struct {
        const char* kasa;
        int donem, doviz;
        QString baslik;
    } cases[] = {{"K1", 0, 0, QStringLiteral("K1/Merkez Kasa Günlük TL Değeri Cinsinden Toplamları")},
                 {"K2", 2, 1, QStringLiteral("K2/Servis Kasa Aylık USD Değeri Cinsinden Toplamları")}};
    for (const auto& c : cases) {
        f.LCKasa->setCurrentIndex(f.LCKasa->findData(QString::fromLatin1(c.kasa)));
        f.RGDonem->setCurrentIndex(c.donem);
        f.RGDoviz->setCurrentIndex(c.doviz);
        // Each click rebuilds the heading from the current choices. The second case must replace
        // the first one's box, period and currency.
        f.BtnHazirla->click();
        EXPECT_EQ(f.LblBaslik->text(), c.baslik);
    }
}
