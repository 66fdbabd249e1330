// The demo company's books: every document the demo holds posts, one by one
// as each window's "Muhasebe" hands it over, and again on a fresh demo day by
// day through the bulk run; afterwards every voucher balances, every document
// points to a voucher, and every stored total agrees with its rows.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "accounting/transfer/MuhEntegre.h"
#include "accounting/transfer/TopluMuh.h"
#include "accounts/bank/Banka.h"
#include "dm/DATA1.h"
#include "stock/ledger/StokMik.h"
#include "sql/SqlHelpers.h"
#include "login/Kullanici.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/TestSupport.h"
#include "reports/tests/DemoOturumu.h"
#include "reports/accounting/GelirGider.h"
#include "reports/invoicing/AracFat.h"
#include "reports/menu/ReportRegistry.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QPushButton>

#include <QDate>
#include <set>

using namespace tornaly;

namespace {

using tornaly::text::S;

// A kind of document that posts: its table, number, voucher column, which
// of its rows post (the others, openings and waybills, never do) and the
// day it is dated.
struct Belge {
    char tur;
    const char* tablo;
    const char* no;
    const char* fis;
    const char* kosul;
    const char* tarih;
};

const Belge kBelgeler[] = {
    {'A', "ALIS", "ALIS_NO", "FIS_NO", "TIP IN ('F','R','E','A')", "FATARIH"},
    {'S', "SATIS", "SATIS_NO", "FIS_NO", "TIP IN ('F','R','E','A')", "FATARIH"},
    {'L', "AALIS", "ALIS_NO", "FIS_NO", "TIP IN ('F','R','E','A')", "FATARIH"},
    {'R', "ASATIS", "SATIS_NO", "FIS_NO", "TIP IN ('F','R','E','A')", "FATARIH"},
    {'I', "SERFAT", "SATIS_NO", "FIS_NO", "1 = 1", "TARIH"},
    {'T', "POLICE", "POL_NO", "POL_FISNO", "1 = 1", "POL_TRH"},
    {'+', "PRIMFAT", "SATIS_NO", "FIS_NO", "1 = 1", "FATARIH"},
    {'C', "CARIHRKM", "CARI_NO", "FIS_NO", "TIP <> 'I'", "TARIH"},
    {'B', "BANKHRK", "HRK_NO", "FIS_NO", "TIP <> 'A'", "TARIH"},
    {'P', "KASAHRKT", "HRKNO", "FIS_NO", "REF_TIP = 'w' AND HRK_TURU IN ('B', 'V')", "TARIH"},
    {'X', "FISG", "HRK_NO", "FIS_NO", "1 = 1", "TARIH"},
    {'E', "CSBORDRO", "BORDRONO", "FIS_NO", "1 = 1", "BORDROTRH"},
};

// Return kinds post to the return accounts.
bool iade(const Belge& b, const QString& tip)
{
    if (b.tur == 'A' || b.tur == 'L')
        return tip == QLatin1String("A") || tip == QLatin1String("E");
    if (b.tur == 'S' || b.tur == 'R')
        return tip == QLatin1String("A") || tip == QLatin1String("E");
    return false;
}

class DemoBooksTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        bugun = QDate::currentDate();
        SeedDemoCompany(db, QString::number(bugun.year()));
        demoMesajlari = messages.texts();
        messages.clear();
        // The session as the start-up opens it for the demo's user.
        ASSERT_TRUE(DemoOturumuAc(ctx, db, bugun));
        // Missing codes are listed in the messages, not in the window.
        accounting::SetEksikMuhKodGosterici([this](const accounting::EksikMuhKodlari& e) {
            QStringList l;
            for (const auto* t : {&e.baslik, &e.parcalar, &e.iscilikler})
                for (const QStringList& r : t->satirlar)
                    l << r.join(S("/"));
            eksikKodlar << l.join(S("; "));
        });
    }
    void TearDown() override
    {
        accounting::SetEksikMuhKodGosterici({});
        DbTest::TearDown();
    }

    QVariant deger(const QString& sql, const QVariantMap& b = {}) const
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0) : QVariant();
    }

    // "table number" of every document of a kind that should post but has no voucher.
    QStringList postalanmamis() const
    {
        QStringList l;
        for (const Belge& b : kBelgeler) {
            Query q(db, S("SELECT %1 FROM %2 WHERE (%3) AND (%4 IS NULL OR %4 = 0) ORDER BY %1")
                            .arg(S(b.no), S(b.tablo), S(b.kosul), S(b.fis)));
            q.exec();
            while (q.next())
                l << S("%1 %2").arg(S(b.tablo)).arg(q.value(0).toDouble());
        }
        return l;
    }

    int belgeSayisi() const
    {
        int n = 0;
        for (const Belge& b : kBelgeler)
            n += deger(S("SELECT COUNT(*) FROM %1 WHERE %2").arg(S(b.tablo), S(b.kosul))).toInt();
        return n;
    }

    // Every document posted singly, in number order per kind, as its window
    // does it; after a bulk run only those it left unposted.
    QStringList tekTekPostala(bool yalnizPostalanmamis = false)
    {
        QStringList hatalar;
        for (const Belge& b : kBelgeler) {
            Query q(db, S("SELECT %1, %3 %4 FROM %2 WHERE (%5) ORDER BY %1")
                            .arg(S(b.no), S(b.tablo), S(b.fis),
                                 QLatin1String(b.tur == 'A' || b.tur == 'S' || b.tur == 'L' || b.tur == 'R'
                                                   ? ", TIP"
                                                   : ""),
                                 S(b.kosul)));
            q.exec();
            QList<std::tuple<double, QVariant, QString>> belgeler;
            while (q.next())
                belgeler << std::tuple{q.value(0).toDouble(), q.value(1),
                                       q.record().count() > 2 ? q.value(2).toString() : QString()};
            q.finish();
            std::set<double> postalanan; // a cash transfer's two rows post once
            for (const auto& [no, fis, tip] : belgeler) {
                if (!postalanan.insert(no).second || (yalnizPostalanmamis && fis.toDouble() > 0))
                    continue;
                messages.clear();
                const accounting::MuhasebeKaydiSonucu r = accounting::MuhasebeKayit(
                    ctx, db, MuhasebeEntegreIstegi{QLatin1Char(b.tur), iade(b, tip), fis, no});
                if (r.sonuc != accounting::MuhasebeSonucu::Yazildi)
                    hatalar << S("%1 %2: %3 %4 %5")
                                   .arg(S(b.tablo))
                                   .arg(no)
                                   .arg(int(r.sonuc))
                                   .arg(messages.texts().join(S(" | ")), eksikKodlar.join(S(" | ")));
                eksikKodlar.clear();
            }
        }
        return hatalar;
    }

    // The bulk run of every day a document is dated, then what no class takes, singly.
    QStringList topluPostala()
    {
        std::set<QDate> gunler;
        for (const Belge& b : kBelgeler) {
            Query q(db, S("SELECT DISTINCT %1 FROM %2 WHERE %3").arg(S(b.tarih), S(b.tablo), S(b.kosul)));
            q.exec();
            while (q.next())
                gunler.insert(Query::toDate(q.value(0)));
        }
        QStringList hatalar;
        for (const QDate& gun : gunler) {
            accounting::TopluMuhSecenekleri s;
            s.gun = gun;
            s.siniflar = {accounting::TopluSinif::Alis,      accounting::TopluSinif::Satis,
                          accounting::TopluSinif::AracAlis,  accounting::TopluSinif::AracSatis,
                          accounting::TopluSinif::IsEmri,    accounting::TopluSinif::Cari,
                          accounting::TopluSinif::Banka,     accounting::TopluSinif::Kasa,
                          accounting::TopluSinif::CekSenet};
            const accounting::TopluMuhSonucu r = accounting::TopluMuhasebelestir(ctx, db, s);
            for (const QString& h : r.hatalar)
                hatalar << gun.toString(S("dd.MM.yyyy")) + S(": ") + h;
            for (const accounting::TopluSinifSonucu& c : r.siniflar)
                if (c.dengesiz)
                    hatalar << gun.toString(S("dd.MM.yyyy")) + S(": dengesiz sınıf fişi %1").arg(int(c.sinif));
        }
        // Offset slips, policies, bonus invoices and bank-cash movements have no class.
        return hatalar + tekTekPostala(true);
    }

    // What disagrees in the books: vouchers without lines or out of balance,
    // headers that differ from their lines, stock that differs from the stock
    // ledger.
    QStringList defterFarklari() const
    {
        QStringList l;
        const auto satirlar = [&](const QString& sql, const QString& baslik) {
            Query q(db, sql);
            q.exec();
            while (q.next()) {
                QStringList v;
                for (int i = 0; i < q.record().count(); ++i)
                    v << q.value(i).toString();
                l << baslik + S(": ") + v.join(S(", "));
            }
        };
        satirlar(S("SELECT F.FISNO FROM FIS F WHERE NOT EXISTS (SELECT 1 FROM FISAYR A WHERE A.FISNO = F.FISNO)"),
                 S("satırsız fiş"));
        satirlar(S("SELECT FISNO, SUM(BORC), SUM(ALACAK) FROM FISAYR GROUP BY FISNO "
                   "HAVING ABS(COALESCE(SUM(BORC), 0) - COALESCE(SUM(ALACAK), 0)) >= 0.005"),
                 S("dengesiz fiş"));
        satirlar(S("SELECT F.FISNO FROM FIS F WHERE ABS(COALESCE(F.BORC, 0) - (SELECT COALESCE(SUM(A.BORC), 0) FROM "
                   "FISAYR A WHERE A.FISNO = F.FISNO)) >= 0.005 OR ABS(COALESCE(F.ALACAK, 0) - (SELECT "
                   "COALESCE(SUM(A.ALACAK), 0) FROM FISAYR A WHERE A.FISNO = F.FISNO)) >= 0.005"),
                 S("fiş başlığı satırlarından farklı"));
        for (const stock::StokMikFarki& f : stock::StokMikFarklari(db))
            l << S("stok miktarı: %1 %2 %3").arg(f.STOK_NO).arg(f.DEPO_KOD).arg(f.MIKTAR);
        // No part stands below zero in a depot, kept or by its movements.
        satirlar(S("SELECT S.STOK_KOD_NO, M.DEPO_KOD, M.MIKTAR FROM STOKMIK M JOIN STOK S ON S.STOK_NO = M.STOK_NO "
                   "WHERE M.MIKTAR < 0"),
                 S("eksi stok"));
        satirlar(S("SELECT S.STOK_KOD_NO, H.DEPO_KODU, SUM(H.GIRMIK) - SUM(H.CIKMIK) FROM DEPOHRK H JOIN STOK S ON "
                   "S.STOK_NO = H.STOK_NO GROUP BY S.STOK_KOD_NO, H.DEPO_KODU HAVING SUM(H.GIRMIK) - SUM(H.CIKMIK) < 0"),
                 S("eksi stok hareketi"));
        return l;
    }

    QDate bugun;
    QStringList demoMesajlari;
    QStringList eksikKodlar; // what the missing-codes window would have listed
};

TEST_F(DemoBooksTest, EveryDemoDocumentPostsSinglyAndTheBooksAgree)
{
    EXPECT_TRUE(demoMesajlari.isEmpty()) << demoMesajlari.join(S(" | ")).toStdString();
    EXPECT_TRUE(defterFarklari().isEmpty()) << defterFarklari().join(S("\n")).toStdString();
    EXPECT_GT(belgeSayisi(), 50);
    const QStringList hatalar = tekTekPostala();
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("\n")).toStdString();
    EXPECT_TRUE(postalanmamis().isEmpty()) << postalanmamis().join(S("\n")).toStdString();
    EXPECT_TRUE(defterFarklari().isEmpty()) << defterFarklari().join(S("\n")).toStdString();
}

TEST_F(DemoBooksTest, EveryDemoDocumentPostsInTheDaysBulkRunAndTheBooksAgree)
{
    const QStringList hatalar = topluPostala();
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("\n")).toStdString();
    // The classes made vouchers of their own, each for the day's documents.
    EXPECT_GE(deger(S("SELECT COUNT(*) FROM FIS WHERE ENT_REF_NO = 0")).toInt(), 10);
    EXPECT_TRUE(postalanmamis().isEmpty()) << postalanmamis().join(S("\n")).toStdString();
    EXPECT_TRUE(defterFarklari().isEmpty()) << defterFarklari().join(S("\n")).toStdString();
}

// The demo as a first run leaves it: its documents already agree with the
// books and the stock, its bank movements are posted as the others are, and
// a month of rates lets the first foreign-currency document find its rate.
TEST_F(DemoBooksTest, AFreshDemoHasItsRatesItsBankMovementsPostedAndNoNegativeStock)
{
    EXPECT_TRUE(defterFarklari().isEmpty()) << defterFarklari().join(S("\n")).toStdString();
    EXPECT_GE(deger(S("SELECT COUNT(*) FROM BANKHRK WHERE TIP <> 'A'")).toInt(), 5);
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM BANKHRK WHERE TIP <> 'A' AND (FIS_NO IS NULL OR FIS_NO = 0)")).toInt(), 0);
    for (const char* doviz : {"USD", "EUR", "GBP"})
        for (const int gun : {0, 10, 29}) {
            const double kur = GetCurrencyRate(db, S(doviz), false, bugun.addDays(-gun));
            EXPECT_GT(kur, 1) << doviz << " " << gun;
        }
}

// On the posted demo the income and expense table, worked out by "Hesapla" for
// the month of the demo's documents, shows figures: the cars sold, each
// detail line the month's credit less debit of its accounts, the period
// result their sum; and the vehicle cost report has a sale and a purchase price.
TEST_F(DemoBooksTest, TheIncomeExpenseTableAndTheVehicleCostsShowTheDemosFigures)
{
    ASSERT_TRUE(tekTekPostala().isEmpty());
    const QDate ay = Query::toDate(deger(S("SELECT MAX(FATARIH) FROM ASATIS")));
    ASSERT_TRUE(ay.isValid());
    reports::ReportMenuEnv env;
    env.ctx = &ctx;
    reports::TFormGGRap f(env);
    f.show();
    f.CmbYil->setCurrentIndex(f.CmbYil->findData(ay.year()));
    f.CmbAy->setCurrentIndex(f.CmbAy->findData(ay.month()));
    messages.answer(MsgYes);
    f.BtnHesapla->click();
    if (const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR"); !dir.isEmpty())
        f.grab().save(dir + S("/income-expense-table.png"));
    QMap<QString, double> t;
    for (const reports::GGSatir& r : reports::GelirGiderTablosu(db, ay.year(), ay.month()))
        t.insert(r.GGKOD, r.TUTAR.value_or(0));
    const QVariantMap aralik{{S("B"), QDate(ay.year(), ay.month(), 1).startOfDay()},
                             {S("S"), QDate(ay.year(), ay.month(), 1).addMonths(1).startOfDay()}};
    const auto hesaplar = [&](const QString& onek) {
        QVariantMap b = aralik;
        b.insert(S("O"), onek + S("%"));
        return deger(S("SELECT COALESCE(SUM(COALESCE(L.ALACAK, 0) - COALESCE(L.BORC, 0)), 0) FROM FISAYR L "
                       "JOIN FIS F ON F.FISNO = L.FISNO WHERE L.HSPKODU LIKE :O AND F.TARIH >= :B AND F.TARIH < :S"),
                     b)
            .toDouble();
    };
    EXPECT_EQ(t.value(S("10")), deger(S("SELECT COUNT(*) FROM ASATIS WHERE FATARIH >= :B AND FATARIH < :S"), aralik).toDouble());
    EXPECT_GE(t.value(S("10")), 1);
    EXPECT_NEAR(t.value(S("11")), hesaplar(S("600.002")), 0.005);
    EXPECT_GT(t.value(S("11")), 0) << "the car sale is posted to its sales account";
    EXPECT_NEAR(t.value(S("13")), hesaplar(S("600.001.002")), 0.005);
    double detaylar = 0;
    for (const reports::GGSatir& r : reports::GelirGiderTablosu(db, ay.year(), ay.month()))
        if (r.GGSEVIYE == QLatin1String("D"))
            detaylar += r.TUTAR.value_or(0);
    EXPECT_NEAR(t.value(S("6")), detaylar, 0.005);
    EXPECT_NE(t.value(S("6")), 0);
    EXPECT_NEAR(t.value(S("31")), t.value(S("11")) + t.value(S("21")), 0.005);

    reports::AracFatKriter k;
    QVariantMap b;
    Query q(db, reports::AracSatFatSql(db, k, S("ORDER BY ASATIS.SATIS_NO"), &b));
    q.bindAll(b).exec();
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(S("ARA_TOPLAM")).toDouble(), 0) << "Satış Fiyatı";
    EXPECT_GT(q.value(S("ALIS_NET")).toDouble(), 0) << "Alış Fiyatı";
    EXPECT_FALSE(q.value(S("ARC_MODEL_ADI")).toString().isEmpty());
}

// The demo's work-order invoices carry their account's name as "Cari Adı".
TEST_F(DemoBooksTest, TheDemoInvoicesNameTheirAccounts)
{
    EXPECT_GT(deger(S("SELECT COUNT(*) FROM SERFAT")).toInt(), 0);
    Query q(db, S("SELECT F.FAT_NO, F.CARI_AD, C.FIRMA_ADI FROM SERFAT F JOIN CARI C ON C.CARI_KOD = F.CARI_KOD "
                  "WHERE COALESCE(F.CARI_AD, '') <> COALESCE(C.FIRMA_ADI, '')"));
    q.exec();
    QStringList farkli;
    while (q.next())
        farkli << q.value(0).toString() + S(": ") + q.value(1).toString() + S(" / ") + q.value(2).toString();
    EXPECT_TRUE(farkli.isEmpty()) << farkli.join(S("\n")).toStdString();
}

} // namespace

// With every area's steps registered, a test's copied database of each kind
// holds what running every step gives, schema and rows alike.
TEST(TestDatabaseOfEveryArea, ACopyIsTheSameAsOneMadeByItsSteps)
{
    reports::RegisterSchema();
    for (const DatabaseKind kind : {DatabaseKind::Company, DatabaseKind::Catalogue, DatabaseKind::Central}) {
        SCOPED_TRACE(int(kind));
        EXPECT_TRUE(test::CopyIsAsMadeByItsSteps(kind));
    }
}
