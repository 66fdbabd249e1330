#include "MuhFixture.h"

#include "accounting/chart/GGAtama.h"
#include "accounting/AccountingEntry.h"
#include "accounting/ledger/ElleFis.h"
#include "accounting/ledger/MuhFisGir.h"
#include "accounting/ledger/MuhFisBr.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "mainwindow/Targets.h"
#include "accounting/chart/HesapAylik.h"
#include "accounting/chart/HesapKarti.h"
#include "accounting/chart/HesapPlani.h"
#include "accounting/chart/HesapSec.h"
#include "accounting/chart/MasMer.h"
#include "accounting/chart/MuhKDV.h"
#include "accounting/chart/MuhKodYaz.h"
#include "accounting/chart/MuhKodYazForm.h"
#include "accounting/params/ParaMuh.h"
#include "accounting/params/ParaMuhVeri.h"
#include "stock/cards/StokKart.h"
#include "stock/cards/StokSakla.h"
#include "workshop/labour/Frt.h"
#include "connection/DialogRunner.h"
#include "controls/KartDiyalogu.h"
#include "db/KayitSurumu.h"
#include "db/Schema.h"

#include "testsupport/AlanUzunlugu.h"
#include "testsupport/HucreDugmesiTiklama.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QSqlQuery>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace tornaly;
using namespace tornaly::accounting;
using tornaly::accounting::test::MuhTest;

namespace {

class HesapPlaniTest : public MuhTest {
protected:
    void SetUp() override
    {
        MuhTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO PARAMETRE (MUAVIN_HANE, TALI_HANE, DETAY_HANE, SEVIYE, ALFADURUM, AYRAC) "
                               "VALUES (2, 3, 3, 'T', 'S', '.')"));
        p = HesapParametreleriOku(db);
    }
    HesapKaydi kart(int kebir, const char* m, const char* t, const char* d, const char* ad = "Yeni Hesap")
    {
        HesapKaydi h;
        h.KEBIR = kebir;
        h.MUAVIN = QLatin1String(m);
        h.TALI = QLatin1String(t);
        h.DETAY = QLatin1String(d);
        h.HESAP_ADI = QString::fromUtf8(ad);
        return h;
    }
    HesapParametreleri p;
};

TEST_F(HesapPlaniTest, NewAccountCodesFromTheirParts)
{
    struct Case { int kebir; const char* m; const char* t; const char* d; const char* kod; const char* hata; };
    const QList<Case> cases = {
        {120, "5", "", "", "120.05", nullptr},            // padded to its digit count
        {120, "05", "7", "", "120.05.007", nullptr},      // its parent was just made
        {120, "05", "7", "12", "120.05.007.012", nullptr},
        {120, "09", "1", "", nullptr, "Lütfen önce üst hesap kodunu tanımlayın"}, // 120.09 missing
        {120, "", "1", "", nullptr, "Lütfen önce üst hesap kodunu tanımlayın"},   // skips a level
        {121, "01", "", "", nullptr, "Lütfen önce üst hesap kodunu tanımlayın"},  // no main account 121
        {0, "", "", "", "", nullptr},                                            // nothing, no message
        {125, "", "", "", "125", nullptr},
    };
    for (const Case& c : cases) {
        HesapKaydi h = kart(c.kebir, c.m, c.t, c.d);
        try {
            if (c.kebir == 0) {
                EXPECT_TRUE(HesapKoduOlustur(db, p, h).isEmpty());
                continue;
            }
            const QString kod = HesapKaydet(db, p, h, true);
            EXPECT_EQ(kod, QLatin1String(c.kod)) << c.kebir << c.m << c.t;
            EXPECT_FALSE(c.hata) << c.kebir << c.m << c.t;
        } catch (const HesapHatasi& e) {
            ASSERT_TRUE(c.hata) << e.text().toStdString();
            EXPECT_EQ(e.text(), QString::fromUtf8(c.hata));
        }
    }
    const auto h = HesapOku(db, QStringLiteral("120.05"));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->MUAVIN, QStringLiteral("05"));
    EXPECT_EQ(deger(QStringLiteral("SELECT HSINIF FROM HSPLAN WHERE HKOD='120.05'")), 1);
    EXPECT_EQ(deger(QStringLiteral("SELECT HGRUBU FROM HSPLAN WHERE HKOD='120.05'")), 12);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM HSPLAN WHERE HKOD LIKE '120.09%'")), 0);

    EXPECT_THROW(HesapKaydet(db, p, kart(120, "5", "", ""), true), HesapHatasi); // duplicate
    try {
        HesapKaydet(db, p, kart(120, "5", "", ""), true);
    } catch (const HesapHatasi& e) {
        EXPECT_EQ(e.text(), AyniKodluKayitText());
    }
    try {
        HesapKaydet(db, p, kart(120, "6", "", "", ""), true);
        FAIL();
    } catch (const HesapHatasi& e) {
        EXPECT_EQ(e.text(), HesapAdiKebirYokText());
    }
}

TEST_F(HesapPlaniTest, LevelHelpers)
{
    EXPECT_EQ(BilancoTipi(1), QStringLiteral("A"));
    EXPECT_EQ(BilancoTipi(299), QStringLiteral("A"));
    EXPECT_EQ(BilancoTipi(300), QStringLiteral("P"));
    EXPECT_EQ(BilancoTipi(599), QStringLiteral("P"));
    EXPECT_FALSE(BilancoTipi(600));
    EXPECT_TRUE(HesapParcaKarakteri(QLatin1Char('7'), QStringLiteral("S")));
    EXPECT_FALSE(HesapParcaKarakteri(QLatin1Char('B'), QStringLiteral("S")));
    EXPECT_FALSE(HesapParcaKarakteri(QLatin1Char('B'), QString()));
    EXPECT_TRUE(HesapParcaKarakteri(QLatin1Char('B'), QStringLiteral("A")));
    EXPECT_FALSE(HesapParcaKarakteri(QLatin1Char('-'), QStringLiteral("A")));
    EXPECT_EQ(HesapParcasiniDoldur(QStringLiteral("7"), 3), QStringLiteral("007"));
    EXPECT_EQ(HesapParcasiniDoldur(QString(), 3), QString());
}

TEST_F(HesapPlaniTest, PickerLevelsSearchAndBalanceStrip)
{
    HesapKaydet(db, p, kart(120, "01", "1", ""), true);
    HesapKaydet(db, p, kart(120, "01", "2", "", "İzmir Şubesi"), true);
    // SEVIYE T: posting level is the third one.
    QStringList kodlar;
    for (const auto& h : HesapListesi(db, p, 1, QStringLiteral("120"), {}, false))
        kodlar << h.HKOD;
    EXPECT_EQ(kodlar, (QStringList{QStringLiteral("120.01.001"), QStringLiteral("120.01.002")}));
    EXPECT_EQ(HesapListesi(db, p, 99, QStringLiteral("120"), {}, false).size(), 4);
    const auto adla = HesapListesi(db, p, 99, {}, QStringLiteral("izmir"), false);
    ASSERT_EQ(adla.size(), 1);
    EXPECT_EQ(adla.first().HKOD, QStringLiteral("120.01.002"));
    EXPECT_TRUE(HesapListesi(db, p, 99, {}, QStringLiteral("%"), false).isEmpty()); // typed wildcards are text

    cariFis(1, QStringLiteral("D"), {{"C001", 1500, 0, ""}, {"C002", 0, 1500, ""}});
    cariFis(2, QStringLiteral("D"), {{"C002", 200, 0, ""}, {"C001", 0, 200, ""}});
    ASSERT_EQ(post(QLatin1Char('C'), 1).sonuc, MuhasebeSonucu::Yazildi);
    ASSERT_EQ(post(QLatin1Char('C'), 2).sonuc, MuhasebeSonucu::Yazildi);
    const HesapBakiyesi ana = HesapBakiyesiOku(db, QStringLiteral("120"));
    EXPECT_EQ(ana.borc, 1700);
    EXPECT_EQ(ana.alacak, 1700);
    EXPECT_EQ(ana.bakiyeMetni, QStringLiteral("-"));
    EXPECT_EQ(HesapBakiyesiOku(db, QStringLiteral("120.01")).bakiyeMetni, QStringLiteral("1.300 (Borç)"));
    EXPECT_EQ(HesapBakiyesiOku(db, QStringLiteral("120.02")).bakiyeMetni, QStringLiteral("1.300 (Alacak)"));

    // A used account is not deleted.
    EXPECT_TRUE(HesapKullaniliyor(db, QStringLiteral("120.01")));
    EXPECT_FALSE(HesapKullaniliyor(db, QStringLiteral("120.01.001")));
}

// The balance of a code sums every line whose code starts with it, and only
// those: codes that are prefixes of other codes, codes past them in every
// letter order, and Turkish letters.
TEST_F(HesapPlaniTest, BalanceOfACodeSumsExactlyTheLinesStartingWithIt)
{
    const QStringList kodlar{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"),
                             QStringLiteral("100.01"), QStringLiteral("1000"), QStringLiteral("101"),
                             QStringLiteral("11"), QStringLiteral("1/"), QStringLiteral("2"),
                             QStringLiteral("120.Ş"), QStringLiteral("120.Şİ"), QStringLiteral("120.T"),
                             QStringLiteral("120.ı"), QStringLiteral("9\U0010FFFF"), QStringLiteral("9\U0010FFFFA"),
                             QStringLiteral("A"), QStringLiteral("a")};
    {
        Transaction tx(db);
        Query q(db, QStringLiteral("INSERT INTO FISAYR (FISNO, FA_ID, HSPKODU, BORC, ALACAK, AY) "
                                   "VALUES (1, :ID, :K, :B, :A, 1)"));
        for (int i = 0; i < kodlar.size(); ++i)
            q.bind(QStringLiteral("ID"), i + 1).bind(QStringLiteral("K"), kodlar.at(i))
                .bind(QStringLiteral("B"), double(1 << i)).bind(QStringLiteral("A"), double(i)).exec();
        tx.commit();
    }
    const QStringList sorulanlar{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"),
                                 QStringLiteral("100.0"), QStringLiteral("1000"), QStringLiteral("12"),
                                 QStringLiteral("120.Ş"), QStringLiteral("120."), QStringLiteral("9\U0010FFFF"),
                                 QStringLiteral("a"), QStringLiteral("3"), QString()};
    // Asked twice over: the strip's statement is kept prepared, and from its
    // sixth run the server may plan it once for every code.
    for (int tur = 0; tur < 2; ++tur)
        for (const QString& kod : sorulanlar) {
            double borc = 0, alacak = 0;
            for (int i = 0; i < kodlar.size(); ++i) {
                if (kodlar.at(i).startsWith(kod)) {
                    borc += double(1 << i);
                    alacak += double(i);
                }
            }
            const HesapBakiyesi b = HesapBakiyesiOku(db, kod);
            EXPECT_EQ(b.borc, borc) << kod.toStdString() << " " << tur;
            EXPECT_EQ(b.alacak, alacak) << kod.toStdString() << " " << tur;
        }
    if (db.backend() != Backend::PostgreSQL)
        return;
    // The strip reads it on every row move: its plan is a walk along the kept
    // totals' code index whatever the code (one row per code), so it is kept
    // prepared, not planned again on each move.
    QSqlQuery q(db.sql());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement LIKE '%FROM HSPBAKIYE%$2%'")));
    ASSERT_TRUE(q.next()) << "the balance strip's statement is not kept prepared";
    const QString ad = q.value(0).toString();
    ASSERT_TRUE(q.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan")));
    ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN EXECUTE %1('120.', '120/')").arg(ad)));
    QString plan;
    while (q.next())
        plan += q.value(0).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QLatin1String("HSPBAKIYE"), Qt::CaseInsensitive)) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("FISAYR"), Qt::CaseInsensitive)) << plan.toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("RESET plan_cache_mode")));
}

// Each code whose kept totals differ from its lines' sums in cents, or
// whose line count differs.
QStringList KeptTotalsApartFromTheLines(const Db& db)
{
    Query q(db, QStringLiteral(
        "SELECT COALESCE(H.HSPKODU, T.HSPKODU), H.BORC, T.BORC, H.ALACAK, T.ALACAK, H.ADET, T.ADET FROM "
        "(SELECT HSPKODU, SUM(COALESCE(BORC, 0)) AS BORC, SUM(COALESCE(ALACAK, 0)) AS ALACAK, COUNT(*) AS ADET "
        "FROM FISAYR WHERE HSPKODU IS NOT NULL GROUP BY HSPKODU) H FULL JOIN HSPBAKIYE T ON T.HSPKODU = H.HSPKODU"));
    q.exec();
    QStringList out;
    while (q.next())
        if (qRound64(q.value(1).toDouble() * 100) != qRound64(q.value(2).toDouble() * 100) ||
            qRound64(q.value(3).toDouble() * 100) != qRound64(q.value(4).toDouble() * 100) ||
            q.value(5).toInt() != q.value(6).toInt())
            out << q.value(0).toString();
    return out;
}

// Every way the vouchers change moves each code's kept totals with them, in
// the same transaction: a document's posting, a voucher typed by hand, its
// change, a rolled-back posting, a voucher deleted; the balance strip reads
// the totals.
// The chart's own levels apart: vouchers typed by hand post on its codes.
class HesapToplamiTest : public MuhTest {};

TEST_F(HesapToplamiTest, KeptTotalsFollowEveryVoucherWrite)
{
    cariFis(1, QStringLiteral("D"), {{"C001", 1500, 0, ""}, {"C002", 0, 1500, ""}});
    cariFis(2, QStringLiteral("D"), {{"C002", 200, 0, ""}, {"C001", 0, 200, ""}});
    double elle = 0;
    struct Adim {
        const char* ne;
        std::function<void()> yap;
        const char* bakiye12001;
        const char* bakiye120;
    };
    const QList<Adim> adimlar{
        {"a document posted", [&] { ASSERT_EQ(post(QLatin1Char('C'), 1).sonuc, MuhasebeSonucu::Yazildi); },
         "1.500 (Borç)", "-"},
        {"a second one", [&] { ASSERT_EQ(post(QLatin1Char('C'), 2).sonuc, MuhasebeSonucu::Yazildi); },
         "1.300 (Borç)", "-"},
        {"a voucher typed by hand",
         [&] {
             ElleFis f;
             f.TARIH = QDate(2026, 5, 4);
             f.TUR = QLatin1Char('M');
             f.satirlar = {ElleFisSatiri{QStringLiteral("120.01"), {}, 0, 100},
                           ElleFisSatiri{QStringLiteral("100.01"), {}, 100, 0}};
             ASSERT_EQ(ElleFisKaydet(muhasebeci(), db, f), FisKontrolSonucu::Kabul);
             elle = f.FISNO;
         },
         "1.200 (Borç)", "100 (Alacak)"},
        {"its lines changed",
         [&] {
             std::optional<ElleFis> f = ElleFisOku(muhasebeci(), db, elle);
             ASSERT_TRUE(f);
             f->satirlar = {ElleFisSatiri{QStringLiteral("120.02"), {}, 0, 10},
                            ElleFisSatiri{QStringLiteral("100.02"), {}, 10, 0}};
             ASSERT_EQ(ElleFisKaydet(muhasebeci(), db, *f), FisKontrolSonucu::Kabul);
         },
         "1.300 (Borç)", "10 (Alacak)"},
        {"a posting rolled back",
         [&] {
             Transaction tx(db);
             ElleFis f;
             f.TARIH = QDate(2026, 5, 4);
             f.satirlar = {ElleFisSatiri{QStringLiteral("120.01"), {}, 5000, 0},
                           ElleFisSatiri{QStringLiteral("600.01"), {}, 0, 5000}};
             ASSERT_EQ(ElleFisKaydet(muhasebeci(), db, f), FisKontrolSonucu::Kabul);
             tx.rollback();
         },
         "1.300 (Borç)", "10 (Alacak)"},
        {"a voucher deleted",
         [&] {
             ASSERT_EQ(MuhFisSil(muhasebeci(), db, elle), FisSilmeSonucu::Silindi);
         },
         "1.300 (Borç)", "-"},
    };
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(a.ne);
        a.yap();
        EXPECT_EQ(KeptTotalsApartFromTheLines(db), QStringList());
        EXPECT_EQ(HesapBakiyesiOku(db, QStringLiteral("120.01")).bakiyeMetni, QString::fromUtf8(a.bakiye12001));
        EXPECT_EQ(HesapBakiyesiOku(db, QStringLiteral("120")).bakiyeMetni, QString::fromUtf8(a.bakiye120));
    }
}

// A database from before the kept totals, whose vouchers already hold lines
// (empty amounts, a line without a code, cents that do not add up exactly in
// binary), gets totals equal to its lines when it is brought up to date.
TEST_F(HesapToplamiTest, UpgradeFillsTheKeptTotalsFromTheVoucherLines)
{
    tornaly::test::TestDatabase old(DatabaseKind::Company, false);
    Db odb = old.db();
    for (const QString& module : SchemaRegistry::modules(DatabaseKind::Company)) {
        QList<SchemaStep> steps = schemaSteps(module, odb.backend());
        if (module == QLatin1String("accounting")) {
            const auto kept = std::find_if(steps.begin(), steps.end(),
                                           [](const SchemaStep& s) { return s.name == QLatin1String("hesap_bakiye"); });
            ASSERT_NE(kept, steps.end());
            steps.erase(kept, steps.end());
        }
        ApplySchemaSteps(odb, module, steps);
    }
    ASSERT_FALSE(odb.dialect().tableExists(odb, QStringLiteral("HSPBAKIYE")));
    struct Satir {
        QVariant kod, borc, alacak;
    } const satirlar[] = {
        {QStringLiteral("120.01"), 0.10, {}},
        {QStringLiteral("120.01"), 0.20, {}},
        {QStringLiteral("120.01"), {}, 0.30},
        {QStringLiteral("120.02"), 1000.01, 999.99},
        {QStringLiteral("600.01"), {}, {}},
        {QVariant(QMetaType(QMetaType::QString)), 5, 5},
    };
    int id = 0;
    for (const Satir& r : satirlar)
        odb.exec(QStringLiteral("INSERT INTO FISAYR (FISNO, FA_ID, HSPKODU, BORC, ALACAK, AY) VALUES (1, :ID, :K, :B, :A, 5)"),
                 {{QStringLiteral("ID"), ++id}, {QStringLiteral("K"), r.kod}, {QStringLiteral("B"), r.borc},
                  {QStringLiteral("A"), r.alacak}});

    ApplyMigrations(odb, DatabaseKind::Company);

    EXPECT_EQ(KeptTotalsApartFromTheLines(odb), QStringList());
    Query n(odb, QStringLiteral("SELECT COUNT(*) FROM HSPBAKIYE"));
    n.exec();
    n.next();
    EXPECT_EQ(n.value(0).toInt(), 3);
    const HesapBakiyesi b = HesapBakiyesiOku(odb, QStringLiteral("120"));
    EXPECT_EQ(qRound64(b.borc * 100), 100031);
    EXPECT_EQ(qRound64(b.alacak * 100), 100029);
    EXPECT_EQ(HesapBakiyesiOku(odb, QStringLiteral("120.01")).bakiyeMetni, QStringLiteral("-"));
    EXPECT_EQ(HesapBakiyesiOku(odb, QStringLiteral("600")).bakiyeMetni, QStringLiteral("-"));
}

TEST_F(HesapPlaniTest, MonthlyPageShowsTheExcessOfEachMonth)
{
    // Amounts with kuruş and thousands: the money format keeps both.
    cariFis(1, QStringLiteral("D"), {{"C001", 1234.56, 0, ""}, {"C002", 0, 1234.56, ""}}, QDate(2026, 3, 5));
    cariFis(2, QStringLiteral("D"), {{"C002", 1500.25, 0, ""}, {"C001", 0, 1500.25, ""}}, QDate(2026, 3, 9));
    ASSERT_EQ(post(QLatin1Char('C'), 1).sonuc, MuhasebeSonucu::Yazildi);
    ASSERT_EQ(post(QLatin1Char('C'), 2).sonuc, MuhasebeSonucu::Yazildi);
    TFormHesapAylik f(ctx, QStringLiteral("120.01"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("120.01 Kodlu Hesabın Aylık Dağılımı"));
    struct Case {
        int row, column;
        const char* text;
    };
    const Case cases[] = {
        {2, 0, "MART"},      {2, 1, "1.234,56"}, {2, 2, "1.500,25"}, {2, 3, "0,00"},
        {2, 4, "265,69"},    {0, 1, "0,00"},     {12, 0, "TOPLAM"},  {12, 1, "1.234,56"},
        {12, 2, "1.500,25"}, {12, 4, "265,69"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.GridYerel->item(c.row, c.column)->text(), QString::fromUtf8(c.text)) << c.row << "," << c.column;
}

// The monthly page, the account picker's balance, a voucher typed by hand and
// a cost centre's months show money in the working year's format (whole lira
// up to 2004); the month names beside them stay as they are.
TEST_F(HesapPlaniTest, MoneyShowsTheWorkingYearsDecimals)
{
    HesapKaydet(db, p, kart(120, "01", "1", "", "Ankara"), true);
    HesapKaydet(db, p, kart(120, "01", "2", "", "Bursa"), true);
    ElleFis elle;
    elle.TARIH = QDate(2026, 3, 5);
    elle.satirlar = {{QStringLiteral("120.01.001"), QStringLiteral("Borç"), 1234.56, 0},
                     {QStringLiteral("120.01.002"), QStringLiteral("Alacak"), 0, 1234.56}};
    ElleFis yazilan = elle;
    ASSERT_EQ(ElleFisKaydet(ctx, db, yazilan), FisKontrolSonucu::Kabul);
    elle.satirlar.last().ALACAK = 1000;
    struct Case {
        const char* yil;
        const char* para;
        const char* fark;
        const char* sifir;
    } const cases[] = {{"2004", "1.235", "235", "0"}, {"2005", "1.234,56", "234,56", "0,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = QLatin1String(c.yil);
        SetupMoneyFormats(ctx);
        const QString para = QLatin1String(c.para);
        {
            TFormHesapAylik f(ctx, QStringLiteral("120.01.001"));
            EXPECT_EQ(f.GridYerel->item(2, 0)->text(), QStringLiteral("MART"));
            EXPECT_EQ(f.GridYerel->item(2, 1)->text(), para);
            EXPECT_EQ(f.GridYerel->item(12, 1)->text(), para);
        }
        {
            TFormHesapSec f(ctx, 1);
            f.show();
            f.EditKod->setText(QStringLiteral("120.01.001"));
            QTest::keyClick(f.EditKod, Qt::Key_Return);
            ASSERT_EQ(f.cxGrid->model()->rowCount(), 1);
            f.cxGrid->setCurrentIndex(f.cxGrid->model()->index(0, 0));
            EXPECT_EQ(f.LabelBorc->text(), para);
        }
        {
            // A voucher being typed, not yet in balance.
            TFormMuhFisGir f(ctx, elle);
            EXPECT_EQ(f.LblBorc->text(), para);
            EXPECT_EQ(f.LblFark->text(), QLatin1String(c.fark));
        }
        // A cost centre's months without movements.
        EXPECT_EQ(MasrafMerkeziAylik(db, QStringLiteral("MM1")).first().at(1), QLatin1String(c.sifir));
    }
}

TEST_F(HesapPlaniTest, MonthlyPageQuantitiesKeepTheirDecimalsAndRunOn)
{
    cariFis(1, QStringLiteral("D"), {{"C001", 10, 0, ""}, {"C002", 0, 10, ""}}, QDate(2026, 3, 5));
    cariFis(2, QStringLiteral("D"), {{"C001", 20, 0, ""}, {"C002", 0, 20, ""}}, QDate(2026, 4, 9));
    ASSERT_EQ(post(QLatin1Char('C'), 1).sonuc, MuhasebeSonucu::Yazildi);
    ASSERT_EQ(post(QLatin1Char('C'), 2).sonuc, MuhasebeSonucu::Yazildi);
    // No posting of this system writes a line's quantity; a company's own
    // vouchers may carry one.
    db.exec(QStringLiteral("UPDATE FISAYR SET MIKTAR=CASE WHEN HSPKODU='120.01' THEN 0.4 ELSE 1.5 END"));
    struct Case {
        const char* kod;
        int row, column;
        const char* text;
    };
    const Case cases[] = {
        {"120.01", 2, 1, "0,4"},  {"120.01", 2, 2, "0"},    {"120.01", 2, 3, "0,4"}, {"120.01", 2, 4, "0,4"},
        {"120.01", 3, 4, "0,8"},  {"120.01", 11, 4, "0,8"}, {"120.01", 12, 1, "0,8"}, {"120.01", 12, 3, ""},
        {"120.01", 12, 4, "0,8"}, {"120", 2, 1, "0,4"},     {"120", 2, 2, "1,5"},     {"120", 2, 3, "-1,1"},
        {"120", 2, 4, "-1,1"},    {"120", 3, 4, "-2,2"},    {"120", 12, 2, "3"},      {"120", 12, 4, "-2,2"},
    };
    for (const Case& c : cases) {
        TFormHesapAylik f(ctx, QLatin1String(c.kod));
        EXPECT_EQ(f.GridBirimli->item(c.row, c.column)->text(), QString::fromUtf8(c.text))
            << c.kod << " " << c.row << "," << c.column;
    }
}

TEST_F(HesapPlaniTest, PickerFormListsOnEnterAndChooses)
{
    HesapKaydet(db, p, kart(120, "01", "1", "", "Ankara"), true);
    TFormHesapSec f(ctx, 1);
    f.show();
    EXPECT_EQ(f.cxGrid->model()->rowCount(), 0);
    f.EditKod->setText(QStringLiteral("120"));
    QTest::keyClick(f.EditKod, Qt::Key_Return);
    ASSERT_EQ(f.cxGrid->model()->rowCount(), 1);
    EXPECT_EQ(f.LabelSonKod->text(), QStringLiteral("120.01.001"));
    f.BtnSec->click();
    EXPECT_EQ(f.secilenKod, QStringLiteral("120.01.001"));
    EXPECT_EQ(f.secilenSeviye, QLatin1Char('T'));
}

// Enter in a search field lists what the field holds; only a second Enter on
// the list that field's text gave moves to the grid, never one after a search
// of the other field or of another text.
TEST_F(HesapPlaniTest, PickerEnterMovesToTheGridOnlyOnTheListItsFieldGave)
{
    HesapKaydet(db, p, kart(120, "01", "1", "", "Ankara"), true);
    HesapKaydet(db, p, kart(120, "01", "2", "", "Bursa"), true);
    TFormHesapSec f(ctx, 1);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Adim { const char* ne; bool kodla; const char* metin; int satir; bool izgarada; };
    const Adim adimlar[] = {
        {"code 120", true, "120", 2, false},
        {"code 120 again", true, "120", 2, true},
        {"name Bursa", false, "Bursa", 1, false},
        {"code 120 after the name", true, "120", 2, false},
        {"name Bursa after the code", false, "Bursa", 1, false},
        {"name Bursa again", false, "Bursa", 1, true},
        {"code 120.01.001", true, "120.01.001", 1, false},
        {"code 120 after another code", true, "120", 2, false},
    };
    for (const Adim& a : adimlar) {
        QLineEdit* alan = a.kodla ? f.EditKod : f.EditAd;
        f.cxGrid->setFocus();
        alan->setFocus(); // entering the field clears it
        EXPECT_TRUE(alan->text().isEmpty()) << a.ne;
        QTest::keyClicks(alan, QString::fromUtf8(a.metin));
        QTest::keyClick(alan, Qt::Key_Return);
        EXPECT_EQ(f.cxGrid->model()->rowCount(), a.satir) << a.ne;
        EXPECT_EQ(f.cxGrid->hasFocus(), a.izgarada) << a.ne;
        if (a.izgarada)
            continue;
        // The same Enter once more goes to the grid of that list.
        QTest::keyClick(alan, Qt::Key_Return);
        EXPECT_TRUE(f.cxGrid->hasFocus()) << a.ne;
        EXPECT_EQ(f.cxGrid->model()->rowCount(), a.satir) << a.ne;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// "Kayıt Sil" answers on Ctrl+Delete as on its button, for any user: it asks
// first and refuses an account a voucher line uses.
TEST_F(HesapPlaniTest, PickerDeleteAsksOnCtrlDeleteAndRefusesAUsedAccount)
{
    cariFis(1, QStringLiteral("D"), {{"C001", 10, 0, ""}, {"C002", 0, 10, ""}});
    ASSERT_EQ(post(QLatin1Char('C'), 1).sonuc, MuhasebeSonucu::Yazildi);
    ctx.AktifKullanici.diger10 = QStringLiteral("N");
    TFormHesapSec f(ctx, 99);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditKod->setText(QStringLiteral("120.01"));
    QTest::keyClick(f.EditKod, Qt::Key_Return);
    ASSERT_EQ(f.cxGrid->model()->rowCount(), 1);
    EXPECT_TRUE(f.BtnSil->isEnabled());
    EXPECT_FALSE(f.BtnYeni->isEnabled());
    messages.answer(MsgYes);
    QTest::keyClick(f.cxGrid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Kayıt Silinsin mi?"), HesapKullanimdaText()}));
    messages.clear();
    messages.answer(MsgNo);
    f.BtnSil->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kayıt Silinsin mi?")});
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM HSPLAN WHERE HKOD='120.01'")), 1);
}

// Two workstations open one account card and one cost-centre card: the
// second save over the copy the first has changed is refused, the card
// stays open and the first save stands.
TEST_F(HesapPlaniTest, ACardSavedOverANewerCopyIsRefused)
{
    const auto yaz = [](QLineEdit* e, const QString& metin) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, metin);
    };
    TFormHesapKarti a(ctx, QStringLiteral("120.01"), 120, QStringLiteral("01"), {}, false);
    TFormHesapKarti b(ctx, QStringLiteral("120.01"), 120, QStringLiteral("01"), {}, false);
    a.show();
    b.show();
    yaz(a.EditHesapAdi, QStringLiteral("Alicilar A"));
    a.BtnSakla->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    yaz(b.EditHesapAdi, QStringLiteral("Alicilar B"));
    b.BtnSakla->click();
    EXPECT_NE(b.result(), QDialog::Accepted);
    EXPECT_EQ(messages.texts(), QStringList{KayitEskiKopyaMesaji()});
    Query q(db, QStringLiteral("SELECT HESAP_ADI FROM HSPLAN WHERE HKOD='120.01'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("HESAP_ADI")), QStringLiteral("Alicilar A"));
    q.finish();
    // A card opened after the first save saves as always.
    TFormHesapKarti c(ctx, QStringLiteral("120.01"), 120, QStringLiteral("01"), {}, false);
    c.show();
    yaz(c.EditHesapAdi, QStringLiteral("Alicilar C"));
    c.BtnSakla->click();
    EXPECT_EQ(c.result(), QDialog::Accepted);

    messages.clear();
    MasrafMerkeziKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis")}, true);
    TFormMasMerKarti m1(ctx, QStringLiteral("SERVIS"), false);
    TFormMasMerKarti m2(ctx, QStringLiteral("SERVIS"), false);
    m1.show();
    m2.show();
    yaz(m1.EditAdi, QStringLiteral("Servis Atolyesi"));
    m1.BtnSakla->click();
    EXPECT_EQ(m1.result(), QDialog::Accepted);
    yaz(m2.EditAdi, QStringLiteral("Servis Deposu"));
    m2.BtnSakla->click();
    EXPECT_NE(m2.result(), QDialog::Accepted);
    EXPECT_EQ(messages.texts(), QStringList{KayitEskiKopyaMesaji()});
    EXPECT_EQ(MasrafMerkezleri(db).value(0).MASRAFM_ADI, QStringLiteral("Servis Atolyesi"));
}

// The exchange-difference account is chosen from every account of the chart;
// a card saved without touching it keeps the one it stores, whatever its
// level, and one the chart no longer holds (another program wrote it, or the
// account went) as well.
TEST_F(HesapPlaniTest, AnEditKeepsTheExchangeDifferenceAccountItStores)
{
    HesapKaydet(db, p, kart(646, "", "", "", "Kambiyo Zararları"), true);
    {
        TFormHesapKarti yeni(ctx, {}, 120, QStringLiteral("01"), {}, true);
        for (const char* kod : {"120", "120.01", "646"})
            EXPECT_GE(yeni.ComboKurFark->findData(QLatin1String(kod)), 0) << kod;
    }
    struct Case { const char* ne; const char* tali; const char* kurFark; };
    const Case cases[] = {
        {"an account below the main level", "1", "120.01"},
        {"a main account", "2", "646"},
        {"an account the chart does not hold", "3", "656.99"},
        {"none", "4", ""},
    };
    for (const Case& c : cases) {
        HesapKaydi h = kart(120, "01", c.tali, "", "Alıcı");
        h.KURFHSP_KOD = QLatin1String(c.kurFark);
        const QString kod = HesapKaydet(db, p, h, true);
        TFormHesapKarti f(ctx, kod, 120, QStringLiteral("01"), {}, false);
        f.show();
        EXPECT_EQ(f.ComboKurFark->currentData().toString(), QLatin1String(c.kurFark)) << c.ne;
        f.EditHesapAdi->setFocus();
        QTest::keyClick(f.EditHesapAdi, Qt::Key_End);
        QTest::keyClicks(f.EditHesapAdi, QStringLiteral(" Bursa"));
        f.BtnSakla->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << c.ne;
        const auto kayitli = HesapOku(db, kod);
        ASSERT_TRUE(kayitli) << c.ne;
        EXPECT_EQ(kayitli->HESAP_ADI, QStringLiteral("Alıcı Bursa")) << c.ne;
        EXPECT_EQ(kayitli->KURFHSP_KOD, QLatin1String(c.kurFark)) << c.ne;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Insert on the lists opens the card for a new record, as "Yeni Kayıt" does;
// the saved record is the one the list then stands on.
TEST_F(HesapPlaniTest, InsertOnTheListsOpensANewCard)
{
    MasrafMerkeziKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis")}, true);
    int acilan = 0;
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        ++acilan;
        if (auto* k = qobject_cast<TFormMasMerKarti*>(&d)) {
            EXPECT_FALSE(k->EditKod->isReadOnly());
            k->EditKod->setFocus();
            QTest::keyClicks(k->EditKod, QStringLiteral("ATOLYE"));
            QTest::keyClicks(k->EditAdi, QStringLiteral("Boya"));
            k->BtnSakla->click();
        } else if (auto* h = qobject_cast<TFormHesapKarti*>(&d)) {
            EXPECT_EQ(h->EditKebir->text(), QStringLiteral("120"));
            EXPECT_EQ(h->EditTali->text(), QStringLiteral("001")); // the row's, to be typed over
            h->EditTali->selectAll();
            QTest::keyClicks(h->EditTali, QStringLiteral("7"));
            QTest::keyClicks(h->EditHesapAdi, QStringLiteral("Bursa"));
            h->BtnSakla->click();
        }
        return d.result();
    });
    TFormMasMerSec m(ctx, 0);
    m.show();
    m.cxGrid->setFocus();
    QTest::keyClick(m.cxGrid, Qt::Key_Insert);
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(m.cxGrid->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("ATOLYE"));
    EXPECT_EQ(MasrafMerkezleri(db).size(), 2);

    ctx.AktifKullanici.diger10 = QStringLiteral("Y");
    HesapKaydet(db, p, kart(120, "01", "1", "", "Ankara"), true);
    TFormHesapSec h(ctx, 1);
    h.show();
    h.EditKod->setText(QStringLiteral("120"));
    QTest::keyClick(h.EditKod, Qt::Key_Return);
    ASSERT_EQ(h.cxGrid->model()->rowCount(), 1);
    h.cxGrid->setFocus();
    QTest::keyClick(h.cxGrid, Qt::Key_Insert);
    SetModalRunner(onceki);
    EXPECT_EQ(acilan, 2);
    EXPECT_EQ(h.EditKod->text(), QStringLiteral("120.01.007"));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM HSPLAN WHERE HKOD='120.01.007' AND HESAP_ADI='Bursa'")), 1);
}

// The account card, opened from the picker for a new account or on the row
// shown, reads the VAT codes and the default VAT rate into the session again,
// with the level settings: a rate changed since start-up reaches the next new
// stock card without a restart.
TEST_F(HesapPlaniTest, TheAccountCardReadsTheVatCodesAndTheDefaultRateIntoTheSession)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger10 = QStringLiteral("Y");
    const struct {
        const char* ne;
        const char* dugme;
        const char* hsp;
        const char* indir;
        double kdv;
    } cases[] = {
        {"Yeni Kayıt", "BtnYeni", "391.01", "191.01", 10},
        {"Değiştir", "BtnDegistir", "391.02", "191.01", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ne);
        ctx.HspKdvKod = QStringLiteral("391");
        ctx.IndirKdvKod = QStringLiteral("191");
        ctx.DfKdv = 18;
        ctx.TaliHane = 0;
        db.exec(QStringLiteral("UPDATE PARAMETRE SET HSP_KDV_KOD=:H, INDIR_KDV_KOD=:I, DF_KDV=:K"),
                {{QStringLiteral("H"), QLatin1String(c.hsp)}, {QStringLiteral("I"), QLatin1String(c.indir)},
                 {QStringLiteral("K"), c.kdv}});
        int acilan = 0;
        const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
            acilan += qobject_cast<TFormHesapKarti*>(&d) ? 1 : 0;
            return int(QDialog::Rejected);
        });
        TFormHesapSec h(ctx, 99);
        h.show();
        h.EditKod->setText(QStringLiteral("120"));
        QTest::keyClick(h.EditKod, Qt::Key_Return);
        ASSERT_GT(h.cxGrid->model()->rowCount(), 0);
        h.findChild<QPushButton*>(QLatin1String(c.dugme))->click();
        SetModalRunner(onceki);
        EXPECT_EQ(acilan, 1);
        EXPECT_EQ(ctx.HspKdvKod, QLatin1String(c.hsp));
        EXPECT_EQ(ctx.IndirKdvKod, QLatin1String(c.indir));
        EXPECT_DOUBLE_EQ(ctx.DfKdv, c.kdv);
        EXPECT_EQ(ctx.TaliHane, 3);
    }
}

// The same card reached from the accounting voucher list ("Yeni" -> voucher
// entry -> "Hesap Seç (F4)" -> "Yeni Kayıt") reads them into the program's
// session, not into a copy the list keeps.
TEST_F(HesapPlaniTest, TheAccountCardOpenedFromAVoucherReadsIntoTheProgramsSession)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    ctx.AktifKullanici.diger10 = QStringLiteral("Y");
    ctx.HesapSeviye = QStringLiteral("M"); // two levels: the posting picker lists 120.01 and 120.02
    ctx.HspKdvKod = QStringLiteral("391");
    ctx.IndirKdvKod = QStringLiteral("191");
    ctx.DfKdv = 18;
    db.exec(QStringLiteral("UPDATE PARAMETRE SET SEVIYE = 'M', HSP_KDV_KOD = '391.01', INDIR_KDV_KOD = '191.01', "
                           "DF_KDV = 10"));
    int kart = 0;
    bool secici = false;
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        kart += qobject_cast<TFormHesapKarti*>(&d) ? 1 : 0;
        if (auto* g = qobject_cast<TFormMuhFisGir*>(&d)) {
            QTimer::singleShot(0, [&] {
                auto* h = qobject_cast<TFormHesapSec*>(QApplication::activeModalWidget());
                if (!h)
                    return;
                secici = true;
                h->EditKod->setText(QStringLiteral("120"));
                QTest::keyClick(h->EditKod, Qt::Key_Return);
                h->BtnYeni->click();
                h->reject();
            });
            g->BtnHesapSec->click();
        }
        return int(QDialog::Rejected);
    });
    {
        TFormMuhFisBr br(ctx);
        br.show();
        br.BtnYeni->click();
    }
    SetModalRunner(onceki);
    ASSERT_TRUE(secici) << "the picker opened";
    ASSERT_EQ(kart, 1) << "the account card opened";
    EXPECT_EQ(ctx.HspKdvKod, QStringLiteral("391.01"));
    EXPECT_EQ(ctx.IndirKdvKod, QStringLiteral("191.01"));
    EXPECT_DOUBLE_EQ(ctx.DfKdv, 10);
}

// "Aylara Göre Hesap Durumu" and "Aylara Göre Durum" open the monthly page of
// the row the list stands on.
TEST_F(HesapPlaniTest, MonthlyPagesOpenForTheCurrentRow)
{
    QStringList basliklar;
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        basliklar << d.windowTitle();
        return 0;
    });
    TFormHesapSec h(ctx, 99);
    h.show();
    h.EditKod->setText(QStringLiteral("120.0"));
    QTest::keyClick(h.EditKod, Qt::Key_Return);
    ASSERT_EQ(h.cxGrid->model()->rowCount(), 2);
    h.cxGrid->setCurrentIndex(h.cxGrid->model()->index(1, 0));
    h.BtnAylik->click();
    MasrafMerkeziKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis")}, true);
    MasrafMerkeziKaydet(db, {QStringLiteral("ATOLYE"), QStringLiteral("Boya")}, true);
    TFormMasMerSec m(ctx, 0);
    m.show();
    m.cxGrid->setCurrentIndex(m.cxGrid->model()->index(1, 0));
    m.BtnAylik->click();
    SetModalRunner(onceki);
    EXPECT_EQ(basliklar, (QStringList{QStringLiteral("120.02 Kodlu Hesabın Aylık Dağılımı"),
                                      QStringLiteral("SERVIS Kodlu Masraf Merkezinin Aylık Dağılımı")}));
}

TEST_F(HesapPlaniTest, LinkParametersWindow)
{
    db.exec(QStringLiteral("DELETE FROM PARAFAT"));
    db.exec(QStringLiteral("UPDATE PARAMUH SET C_MUH_KAY='S'"));
    {
        TFormParaMuh f(ctx);
        QStringList cevaplar = {QStringLiteral("102.01"), QString()};
        f.hesapSecici = [&] { return cevaplar.isEmpty() ? QString() : cevaplar.takeFirst(); };
        f.findChild<QToolButton*>(QStringLiteral("SpeedBMUH_CHES"))->click();
        f.findChild<QToolButton*>(QStringLiteral("SpeedBMUH_CHES"))->click(); // nothing picked: kept
        EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("DBEditMUH_CHES"))->text(), QStringLiteral("102.01"));
        f.BitBtn2->click();
    }
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM PARAFAT")), 0); // Vazgeç wrote nothing
    {
        TFormParaMuh f(ctx);
        f.hesapSecici = [] { return QStringLiteral("391.02"); };
        f.findChild<QToolButton*>(QStringLiteral("SpeedBMUH_KDVTEV_S"))->click();
        auto* rg = f.findChild<QWidget*>(QStringLiteral("RGFMUH_KAY"));
        ASSERT_TRUE(rg);
        const auto radios = rg->findChildren<QAbstractButton*>();
        ASSERT_EQ(radios.size(), 3);
        radios.at(0)->click(); // Evet
        f.BitBtn1->click();
    }
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM PARAFAT")), 1);
    Query q(db, QStringLiteral("SELECT MUH_KDVTEV_S, MUH_KAY FROM PARAFAT"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("MUH_KDVTEV_S")), QStringLiteral("391.02"));
    EXPECT_EQ(q.str(QStringLiteral("MUH_KAY")), QStringLiteral("E"));
    q.finish();
    // Rates finer than the window shows are kept when the window is saved
    // over them; a rate typed anew is taken as typed.
    db.exec(QStringLiteral("UPDATE PARAFAT SET C_VADEFARKO = 2.375, PUL_ORAN = 0.759"));
    {
        TFormParaMuh f(ctx);
        f.findChild<QDoubleSpinBox*>(QStringLiteral("DBEditPUL_ORAN"))->setValue(0.8);
        f.BitBtn1->click();
    }
    Query o(db, QStringLiteral("SELECT C_VADEFARKO, PUL_ORAN FROM PARAFAT"));
    o.exec();
    ASSERT_TRUE(o.next());
    EXPECT_DOUBLE_EQ(o.num(QStringLiteral("C_VADEFARKO")), 2.375);
    EXPECT_DOUBLE_EQ(o.num(QStringLiteral("PUL_ORAN")), 0.8);
    o.finish();
    EXPECT_EQ(MuhasebeAnahtari(db, QLatin1Char('B')), MuhasebeAktarimi::Aktar);
    EXPECT_EQ(MuhasebeAnahtari(db, QLatin1Char('C')), MuhasebeAktarimi::Sor); // untouched switch kept
}

// A rate typed into its box is taken as typed, even the figure the box shows
// for a finer stored rate; a rate left alone keeps every decimal.
TEST_F(HesapPlaniTest, ARateTypedAsTheWindowShowsItIsTaken)
{
    db.exec(QStringLiteral("UPDATE PARAFAT SET PUL_ORAN = 0.948, C_VADEFARKO = 2.375"));
    {
        TFormParaMuh f(ctx);
        f.show();
        auto* pul = f.findChild<QDoubleSpinBox*>(QStringLiteral("DBEditPUL_ORAN"));
        ASSERT_TRUE(pul);
        EXPECT_EQ(pul->text(), QStringLiteral("0,95"));
        QTest::keyClick(pul, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pul, QStringLiteral("0,95"));
        f.BitBtn1->click();
    }
    Query o(db, QStringLiteral("SELECT C_VADEFARKO, PUL_ORAN FROM PARAFAT"));
    o.exec();
    ASSERT_TRUE(o.next());
    EXPECT_DOUBLE_EQ(o.num(QStringLiteral("PUL_ORAN")), 0.95);
    EXPECT_DOUBLE_EQ(o.num(QStringLiteral("C_VADEFARKO")), 2.375);
}

// The parameters window writes only what was changed in it, and asks before
// leaving changes unsaved on Esc and the close box; "Vazgeç" drops them.
TEST_F(HesapPlaniTest, LinkParametersKeepWhatOthersStoredAndAskBeforeLeavingChanges)
{
    {
        TFormParaMuh f(ctx);
        f.show();
        tornaly::test::EscSormadanKapatir(&f, messages, "nothing changed");
    }
    // Stored values the window shows otherwise (a finer rate, a lock date, a
    // whole number) are no change either.
    db.exec(QStringLiteral("UPDATE PARAFAT SET C_VADEFARKO=2.375, CIROTAKSURE=5, C_V_FARKTIP='L'"));
    db.exec(QStringLiteral("UPDATE PARAMUH SET KILIT_TRH=:D"), {{QStringLiteral("D"), QDateTime(QDate(2025, 12, 31), QTime(0, 0))}});
    {
        TFormParaMuh f(ctx);
        f.show();
        tornaly::test::EscSormadanKapatir(&f, messages, "stored values shown");
    }
    TFormParaMuh f(ctx);
    f.hesapSecici = [] { return QStringLiteral("391.02"); };
    f.show();
    // Another workstation stores a code while this window is open.
    db.exec(QStringLiteral("UPDATE PARAFAT SET MUH_ELCEK='102.01'"));
    f.findChild<QToolButton*>(QStringLiteral("SpeedBMUH_KDVTEV_S"))->click();
    tornaly::test::HerYoldaSorar(&f, nullptr, messages, QStringLiteral("Değişiklikler saklansın mı?"), MsgCancel);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM PARAFAT WHERE MUH_KDVTEV_S IS NOT NULL")), 0);
    messages.clear();
    messages.answer(MsgYes);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Değişiklikler saklansın mı?")});
    EXPECT_FALSE(f.isVisible());
    Query q(db, QStringLiteral("SELECT MUH_KDVTEV_S, MUH_ELCEK, MUH_KAY FROM PARAFAT"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("MUH_KDVTEV_S")), QStringLiteral("391.02"));
    EXPECT_EQ(q.str(QStringLiteral("MUH_ELCEK")), QStringLiteral("102.01"));
    EXPECT_EQ(q.str(QStringLiteral("MUH_KAY")), QStringLiteral("E"));
    q.finish();

    // "Hayır" leaves without saving; "Sakla" writes the one change only.
    TFormParaMuh g(ctx);
    g.hesapSecici = [] { return QStringLiteral("600.01"); };
    g.show();
    g.findChild<QToolButton*>(QStringLiteral("SpeedBMUH_PROSEN"))->click();
    messages.clear();
    messages.answer(MsgNo);
    g.windowHandle()->close();
    QApplication::processEvents();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM PARAFAT WHERE MUH_PROSEN IS NOT NULL")), 0);
    TFormParaMuh h(ctx);
    h.hesapSecici = [] { return QStringLiteral("600.01"); };
    h.show();
    h.findChild<QToolButton*>(QStringLiteral("SpeedBMUH_PROSEN"))->click();
    db.exec(QStringLiteral("UPDATE PARAMUH SET ISK_DUS='H'"));
    messages.clear();
    QTest::mouseClick(h.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM PARAFAT WHERE MUH_PROSEN='600.01'")), 1);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM PARAMUH WHERE ISK_DUS='H'")), 1);
}

// A VAT code set typed in its window as the bookkeeper does (each account
// cell picked with its "..." button), then picked from it with Enter as with
// a double click; "Kapat" picks nothing.
TEST_F(HesapPlaniTest, VatCodeSetsAreTypedInTheirWindowAndPickedWithEnter)
{
    {
        TFormMuhKDV f(ctx, 1);
        f.hesapSecici = [] { return QStringLiteral("391.01"); };
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("KDV Alış-Satış-İade Muhasebe Kodu Tanımlama"));
        EXPECT_TRUE(f.BtnSec->isVisible());
        QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
        tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral("GENEL"));
        tornaly::test::HucreyeYaz(f.GridSet, 0, 1, QStringLiteral("Genel Oranlar"));
        QTest::mouseClick(f.BtnYeniOran, Qt::LeftButton);
        tornaly::test::AcikHucreyeYaz(f.GridOran, QStringLiteral("8"));
        ASSERT_EQ(f.GridOran->rowCount(), 1);
        tornaly::test::HucreyeCiftTikla(f.GridOran, 0, 3); // a double click on an account cell picks nothing
        EXPECT_EQ(f.GridOran->item(0, 3)->text(), QString());
        tornaly::test::HucreDugmesineTikla(f.GridOran, 0, 1); // its "..." fills the purchase VAT account
        tornaly::test::HucreDugmesineTikla(f.GridOran, 0, 2);
        EXPECT_EQ(f.GridOran->item(0, 2)->text(), QStringLiteral("391.01"));
        f.GridOran->setFocus();
        f.GridOran->setCurrentCell(0, 2);
        QTest::keyClick(f.GridOran, Qt::Key_Delete); // empties the sales VAT account again
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV WHERE MUHKDV_KOD='GENEL' AND MUHKDV_TANIM='Genel Oranlar'")), 1);
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDVAYR WHERE MUHKDV_KOD='GENEL' AND KDV=8 AND "
                                     "MUH_KDV_A='391.01' AND MUH_KDV_S IS NULL")),
                  1);
        QTest::mouseClick(f.BtnKapat, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_TRUE(f.secilenKod.isEmpty());
    }
    TFormMuhKDV f(ctx, 1);
    f.show();
    ASSERT_EQ(f.GridSet->rowCount(), 1);
    f.GridSet->setFocus();
    f.GridSet->setCurrentCell(0, 0);
    QTest::keyClick(f.GridSet, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.secilenKod, QStringLiteral("GENEL"));
}

// A stored set's row shows what the list read again shows: a code typed with
// blanks and longer than its column, a description longer than its column.
TEST_F(HesapPlaniTest, AStoredVatSetShowsItsStoredCodeAndDescription)
{
    TFormMuhKDV f(ctx, 1);
    f.show();
    QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral(" GENEL12345XY "));
    tornaly::test::HucreyeYaz(f.GridSet, 0, 1, QString(55, QLatin1Char('a')));
    ASSERT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV")), 1);
    TFormMuhKDV okunan(ctx, 1);
    okunan.show();
    ASSERT_EQ(okunan.GridSet->rowCount(), 1);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(f.GridSet->item(0, c)->text(), okunan.GridSet->item(0, c)->text()) << c;
}

// A VAT code set needs its description: the code alone waits for it, and a
// description emptied again is refused and leaves the stored one.
TEST_F(HesapPlaniTest, AVatSetWithoutADescriptionIsRefused)
{
    for (const QString& bos : {QString(), QStringLiteral("   ")}) {
        try {
            MuhKdvSetKaydet(db, QStringLiteral("YOK"), bos);
            ADD_FAILURE() << "an empty description is stored";
        } catch (const IslemReddi& e) {
            EXPECT_EQ(e.text(), MuhKdvAciklamaYokMesaji());
        }
    }
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV")), 0);
    TFormMuhKDV f(ctx, 1);
    f.show();
    QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral("GENEL"));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV")), 0);
    EXPECT_EQ(messages.texts(), QStringList{});
    tornaly::test::HucreyeYaz(f.GridSet, 0, 1, QStringLiteral("Genel Oranlar"));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV WHERE MUHKDV_KOD='GENEL' AND MUHKDV_TANIM='Genel Oranlar'")), 1);
    tornaly::test::HucreyeYaz(f.GridSet, 0, 1, QStringLiteral(" "));
    EXPECT_EQ(messages.texts(), QStringList{MuhKdvAciklamaYokMesaji()});
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV WHERE MUHKDV_KOD='GENEL' AND MUHKDV_TANIM='Genel Oranlar'")), 1);
    EXPECT_EQ(f.GridSet->item(0, 1)->text(), QStringLiteral("Genel Oranlar"));
}

// A rate is stored only under a set the window has stored: while a new set
// waits for its description, "Yeni Oran" and a rate written to a set no
// longer there are refused with a message, writing nothing.
TEST_F(HesapPlaniTest, ARateWaitsForItsSetToBeStored)
{
    EXPECT_TRUE(tornaly::test::RefusedWithNothingWritten(db, messages, [&] {
        MuhKdvOranKaydet(db, QStringLiteral("YOK"), MuhKdvOrani{8, QStringLiteral("191.01"), {}, {}, {}}, std::nullopt);
    }, MuhKdvSetiYokMesaji()));
    TFormMuhKDV f(ctx, 1);
    f.show();
    QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral("YENI"));
    messages.clear();
    QTest::mouseClick(f.BtnYeniOran, Qt::LeftButton);
    if (f.GridOran->rowCount() > 0)
        tornaly::test::AcikHucreyeYaz(f.GridOran, QStringLiteral("8"));
    EXPECT_EQ(messages.texts(), QStringList{MuhKdvSetiYokMesaji()});
    EXPECT_EQ(f.GridOran->rowCount(), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDVAYR")), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV")), 0);
    // With its description the set is stored, and its rates with it.
    tornaly::test::HucreyeYaz(f.GridSet, 0, 1, QStringLiteral("Yeni Oranlar"));
    QTest::mouseClick(f.BtnYeniOran, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridOran, QStringLiteral("8"));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDVAYR WHERE MUHKDV_KOD='YENI' AND KDV=8")), 1);
}

// A set's code cannot be corrected once the set is stored: a corrected code
// made a second set, and the rate stayed under the first.
TEST_F(HesapPlaniTest, AStoredSetsCodeCannotBeCorrected)
{
    TFormMuhKDV f(ctx, 1);
    f.show();
    QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral("GENEL"));
    tornaly::test::HucreyeYaz(f.GridSet, 0, 1, QStringLiteral("Genel Oranlar"));
    QTest::mouseClick(f.BtnYeniOran, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridOran, QStringLiteral("8"));
    ASSERT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDVAYR WHERE MUHKDV_KOD='GENEL' AND KDV=8")), 1);
    QTableWidgetItem* kod = f.GridSet->item(0, 0);
    EXPECT_FALSE(kod->flags() & Qt::ItemIsEditable);
    QTest::mouseClick(f.GridSet->viewport(), Qt::LeftButton, {}, f.GridSet->visualItemRect(kod).center());
    QTest::keyClick(f.GridSet, Qt::Key_F2);
    bool acik = false;
    for (QLineEdit* e : f.GridSet->viewport()->findChildren<QLineEdit*>())
        acik = acik || e->isVisible();
    EXPECT_FALSE(acik) << "the stored code opens an editor";
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV")), 1);
}

// "Yeni Set" under a code already stored is refused naming the code: the
// stored set keeps its description and the grid shows the code once.
TEST_F(HesapPlaniTest, ANewSetUnderAStoredCodeIsRefusedAndTheStoredSetStays)
{
    MuhKdvSetKaydet(db, QStringLiteral("GENEL"), QStringLiteral("Genel Oranlar"));
    EXPECT_THROW(MuhKdvYeniSetKaydet(db, QStringLiteral("GENEL"), QStringLiteral("Başka")), IslemReddi);
    TFormMuhKDV f(ctx, 1);
    f.show();
    QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral("GENEL"));
    messages.clear();
    tornaly::test::HucreyeYaz(f.GridSet, f.GridSet->rowCount() - 1, 1, QStringLiteral("Yeni Oranlar"));
    EXPECT_EQ(messages.texts(), QStringList{MuhKdvSetiZatenVarMesaji(QStringLiteral("GENEL"))});
    EXPECT_TRUE(messages.texts().value(0).contains(QStringLiteral("GENEL")));
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV WHERE MUHKDV_TANIM='Genel Oranlar'")), 1);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV")), 1);
    int satir = 0;
    for (int r = 0; r < f.GridSet->rowCount(); ++r)
        satir += f.GridSet->item(r, 0) && f.GridSet->item(r, 0)->text().trimmed() == QStringLiteral("GENEL");
    EXPECT_EQ(satir, 1) << "the grid shows the code twice";
    // A new code is stored as before.
    QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral("YENI"));
    messages.clear();
    tornaly::test::HucreyeYaz(f.GridSet, f.GridSet->rowCount() - 1, 1, QStringLiteral("Yeni Oranlar"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV WHERE MUHKDV_KOD='YENI' AND MUHKDV_TANIM='Yeni Oranlar'")), 1);
}

// A new set typed but not stored (its description missing) is unsaved work:
// Esc, "Kapat" and the close box ask before it is let go, and "Seç" does not
// pick it; a window with nothing typed closes without a word.
TEST_F(HesapPlaniTest, ANewSetWithoutItsDescriptionIsAskedAboutOnEveryWayOut)
{
    {
        TFormMuhKDV f(ctx, 1);
        f.show();
        tornaly::test::EscSormadanKapatir(&f, messages, "nothing typed");
    }
    TFormMuhKDV f(ctx, 1);
    f.show();
    QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral("YENI"));
    tornaly::test::HerYoldaSorar(&f, f.BtnKapat, messages, VarsayilanKapanisSorusu(), MsgNo);
    messages.clear();
    QTest::mouseClick(f.BtnSec, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{MuhKdvAciklamaYokMesaji()});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.secilenKod.isEmpty());
    messages.clear();
    messages.answer(MsgYes);
    QTest::mouseClick(f.BtnKapat, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{VarsayilanKapanisSorusu()});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV")), 0);
}

// Picking a stored set closes the window too: a set typed on another row and
// not stored is asked about first, and "Hayır" keeps the window open.
TEST_F(HesapPlaniTest, PickingAStoredSetAsksAboutATypedUnstoredOne)
{
    MuhKdvSetKaydet(db, QStringLiteral("GENEL"), QStringLiteral("Genel Oranlar"));
    TFormMuhKDV f(ctx, 1);
    f.show();
    QTest::mouseClick(f.BtnYeniSet, Qt::LeftButton);
    tornaly::test::AcikHucreyeYaz(f.GridSet, QStringLiteral("YENI"));
    for (const MsgButton cevap : {MsgNo, MsgYes}) {
        for (int r = 0; r < f.GridSet->rowCount(); ++r)
            if (f.GridSet->item(r, 0) && f.GridSet->item(r, 0)->text() == QStringLiteral("GENEL"))
                f.GridSet->setCurrentCell(r, 1);
        messages.clear();
        messages.answer(cevap);
        QTest::mouseClick(f.BtnSec, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{VarsayilanKapanisSorusu()});
        EXPECT_EQ(f.isVisible(), cevap == MsgNo);
        EXPECT_EQ(f.secilenKod, cevap == MsgNo ? QString() : QStringLiteral("GENEL"));
    }
}

// The stock card's VAT code picks a set in the set window: "Seç" writes the
// set's code into the card, "Kapat" leaves the card's set as it was.
TEST_F(HesapPlaniTest, TheStockCardPicksItsVatSetAndKapatKeepsTheOldOne)
{
    Targets().clear();
    accounting::RegisterEntryPoints();
    auto geri = qScopeGuard([] { Targets().clear(); });
    ctx.Database1 = db;
    MuhKdvSetKaydet(db, QStringLiteral("ESKI"), QStringLiteral("Eski Oranlar"));
    MuhKdvSetKaydet(db, QStringLiteral("GENEL"), QStringLiteral("Genel Oranlar"));
    stock::StokKarti k = stock::YeniStokKarti(db, ctx, QDate(2026, 3, 2));
    k.alan.insert(QStringLiteral("STOK_KOD_NO"), QStringLiteral("P-KDV"));
    k.alan.insert(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Parça"));
    k.alan.insert(QStringLiteral("FYT_KUR"), QStringLiteral("TL"));
    k.alan.insert(QStringLiteral("MUH_KDV_A"), QStringLiteral("ESKI"));
    ASSERT_EQ(stock::StokKartiKaydet(db, k), QString());

    stock::TFormStokSakla kart(ctx, stock::StokKartiOku(db, k.stokNo()));
    kart.show();
    auto* kdvSeti = kart.findChild<QLineEdit*>(QStringLiteral("MUH_KDV_A"));
    auto* sec = kart.findChild<QPushButton*>(QStringLiteral("BtnSecMUH_KDV_A"));
    ASSERT_TRUE(kdvSeti && sec) << "the stock card shows no VAT code set";
    EXPECT_EQ(kdvSeti->text(), QStringLiteral("ESKI"));
    const auto setPenceresinde = [&](const QString& set, bool secilir) {
        QTimer::singleShot(0, [=] {
            auto* w = qobject_cast<TFormMuhKDV*>(QApplication::activeModalWidget());
            ASSERT_TRUE(w) << "no set window";
            for (int r = 0; r < w->GridSet->rowCount(); ++r)
                if (w->GridSet->item(r, 0)->text() == set)
                    w->GridSet->setCurrentCell(r, 1);
            QTest::mouseClick(secilir ? w->BtnSec : w->BtnKapat, Qt::LeftButton);
        });
        QTest::mouseClick(sec, Qt::LeftButton);
    };
    setPenceresinde(QStringLiteral("GENEL"), true);
    EXPECT_EQ(kdvSeti->text(), QStringLiteral("GENEL"));
    setPenceresinde(QStringLiteral("ESKI"), false);
    EXPECT_EQ(kdvSeti->text(), QStringLiteral("GENEL")) << "\"Kapat\" changed the card's set";
    QTest::mouseClick(kart.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(kart.result(), QDialog::Accepted) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOK_KOD_NO='P-KDV' AND MUH_KDV_A='GENEL'")), 1);
}

// A wrong rate and a set no card names are deleted from the window after
// the question; a set that cards still name is refused with their count and
// nothing is deleted.
TEST_F(HesapPlaniTest, VatRatesAndUnusedSetsAreDeletedAndASetCardsNameIsKept)
{
    MuhKdvSetKaydet(db, QStringLiteral("GENEL"), QStringLiteral("Genel Oranlar"));
    MuhKdvSetKaydet(db, QStringLiteral("ESKI"), QStringLiteral("Eski Oranlar"));
    for (const double kdv : {1.0, 10.0, 18.0})
        MuhKdvOranKaydet(db, QStringLiteral("GENEL"), MuhKdvOrani{kdv, QStringLiteral("191.01"), {}, {}, {}}, std::nullopt);
    MuhKdvOranKaydet(db, QStringLiteral("ESKI"), MuhKdvOrani{8, QStringLiteral("191.01"), {}, {}, {}}, std::nullopt);
    // Two stock cards and a labour card name the set, saved as their windows save them.
    for (const char* kod : {"P-1", "P-2"}) {
        stock::StokKarti k = stock::YeniStokKarti(db, ctx, QDate(2026, 3, 2));
        k.alan.insert(QStringLiteral("STOK_KOD_NO"), QString::fromLatin1(kod));
        k.alan.insert(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Parça"));
        k.alan.insert(QStringLiteral("FYT_KUR"), QStringLiteral("TL"));
        k.alan.insert(QStringLiteral("MUH_KDV_A"), QStringLiteral("GENEL"));
        ASSERT_EQ(stock::StokKartiKaydet(db, k), QString());
    }
    QVariantMap frt = workshop::YeniFrtSatiri();
    frt[QStringLiteral("FRT_KODU")] = QStringLiteral("BAKIM");
    frt[QStringLiteral("MODEL_KODU")] = QStringLiteral("ZZ");
    frt[QStringLiteral("FRT_ADI")] = QStringLiteral("Bakım");
    frt[QStringLiteral("FRT_ZAMAN")] = 1.0;
    frt[QStringLiteral("KDV")] = 20.0;
    frt[QStringLiteral("MUH_KDV_A")] = QStringLiteral("GENEL");
    ASSERT_TRUE(workshop::FrtKaydet(db, frt, true));
    ASSERT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE MUH_KDV_A='GENEL'")), 2);
    ASSERT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM FRT WHERE MUH_KDV_A='GENEL'")), 1);
    TFormMuhKDV f(ctx, 0);
    f.show();
    const auto setSec = [&](const QString& kod) {
        for (int r = 0; r < f.GridSet->rowCount(); ++r)
            if (f.GridSet->item(r, 0)->text() == kod)
                f.GridSet->setCurrentCell(r, 1);
    };
    setSec(QStringLiteral("GENEL"));
    ASSERT_EQ(f.GridOran->rowCount(), 3);
    f.GridOran->setCurrentCell(1, 0);
    messages.answer(MsgNo);
    QTest::mouseClick(f.BtnOranSil, Qt::LeftButton);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDVAYR WHERE MUHKDV_KOD='GENEL'")), 3);
    messages.answer(MsgYes);
    QTest::mouseClick(f.BtnOranSil, Qt::LeftButton);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDVAYR WHERE MUHKDV_KOD='GENEL' AND KDV IN (1, 18)")), 2);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDVAYR WHERE MUHKDV_KOD='GENEL'")), 2);
    EXPECT_EQ(f.GridOran->rowCount(), 2);

    messages.clear();
    EXPECT_TRUE(tornaly::test::RefusedWithNothingWritten(db, messages, [&] {
        messages.answer(MsgYes);
        f.BtnSetSilClick();
    }, MuhKdvSetiKullaniliyorMesaji(3)));
    EXPECT_EQ(MuhKdvSetiKullaniliyorMesaji(3), QStringLiteral("Bu KDV seti 3 kartta kullanılıyor, silinemez."));

    setSec(QStringLiteral("ESKI"));
    messages.answer(MsgYes);
    QTest::mouseClick(f.BtnSetSil, Qt::LeftButton);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV WHERE MUHKDV_KOD='ESKI'")), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDVAYR WHERE MUHKDV_KOD='ESKI'")), 0);
    EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM MUHKDV")), 1);
    ASSERT_EQ(f.GridSet->rowCount(), 1);
    EXPECT_EQ(f.GridSet->item(0, 0)->text(), QStringLiteral("GENEL"));
}

// A set that only the link parameters or a bulk code assignment rule names is
// refused as a set cards name: deleting it would leave them naming no set.
TEST_F(HesapPlaniTest, ASetTheLinkParametersOrAnAssignmentRuleNameIsNotDeleted)
{
    const std::function<void(const QString&)> adlandiranlar[] = {
        [&](const QString& set) {
            ParaMuhKaydi k = ParaMuhOku(db);
            k.PARAFAT.insert(QStringLiteral("MUH_KDV_A"), set);
            ParaMuhKaydet(db, k);
        },
        [&](const QString& set) {
            MuhBag b;
            b.BAG_TANIM = QStringLiteral("Yedek parça");
            b.hesap.insert(QStringLiteral("MUH_KDV_A"), set);
            MuhBagSakla(db, b);
        },
    };
    int i = 0;
    for (const auto& adlandir : adlandiranlar) {
        const QString set = QStringLiteral("SET%1").arg(++i);
        MuhKdvSetKaydet(db, set, QStringLiteral("Oranlar"));
        adlandir(set);
        messages.clear();
        EXPECT_TRUE(tornaly::test::RefusedWithNothingWritten(db, messages, [&] { MuhKdvSetSil(db, set); },
                                                             QStringLiteral("Bu KDV seti muhasebe bağlantı parametrelerinde "
                                                                            "veya toplu muhasebe kodu atama kurallarında "
                                                                            "kullanılıyor, silinemez.")))
            << set.toStdString();
    }
}

TEST(MasMerTypeAheadTest, AnUnmatchedCharacterIsDroppedAgain)
{
    const QStringList kodlar = {QStringLiteral("10"), QStringLiteral("77"), QStringLiteral("770"), QStringLiteral("80")};
    MasMerArama a;
    for (const char c : {'7', '7', 'X'})
        a = MasMerTypeAhead(kodlar, a.metin, QLatin1Char(c));
    EXPECT_EQ(a.metin, QStringLiteral("77"));
    EXPECT_EQ(a.satir, 1);
    a = MasMerTypeAhead(kodlar, a.metin, QLatin1Char('0'));
    EXPECT_EQ(a.metin, QStringLiteral("770"));
    EXPECT_EQ(a.satir, 2);
    EXPECT_EQ(MasMerTypeAhead(kodlar, QString(36, QLatin1Char('1')), QLatin1Char('8')).metin, QStringLiteral("8"));
}

TEST_F(HesapPlaniTest, CostCentres)
{
    try {
        MasrafMerkeziKaydet(db, {QString(), QStringLiteral("Boş")}, true);
        FAIL();
    } catch (const MasMerHatasi& e) {
        EXPECT_EQ(e.text(), MasMerKodYokText());
    }
    MasrafMerkeziKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis")}, true);
    MasrafMerkeziKaydet(db, {QStringLiteral("BOS"), QStringLiteral("Kullanılmayan")}, true);
    EXPECT_THROW(MasrafMerkeziKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("x")}, true), MasMerHatasi);
    cariFis(1, QStringLiteral("D"), {{"C001", 10, 0, ""}, {"C002", 0, 10, ""}});
    const auto r = post(QLatin1Char('C'), 1);
    db.exec(QStringLiteral("UPDATE FISAYR SET MASRAFM_KOD='SERVIS' WHERE FISNO=:F"), {{QStringLiteral("F"), r.fisNo}});
    try {
        MasrafMerkeziSil(db, QStringLiteral("SERVIS"));
        FAIL();
    } catch (const MasMerHatasi& e) {
        EXPECT_EQ(e.text(), MasMerKullanimdaText());
    }
    MasrafMerkeziSil(db, QStringLiteral("BOS"));
    EXPECT_EQ(MasrafMerkezleri(db).size(), 1);
    // Deleted once more from a list read before: refused, not reported done.
    try {
        MasrafMerkeziSil(db, QStringLiteral("BOS"));
        FAIL();
    } catch (const MasMerHatasi& e) {
        EXPECT_EQ(e.text(), KayitSilinmisMesaji());
    }

    // Monthly page: debit 500 against credit 200 leaves 300 on the debit side.
    db.exec(QStringLiteral("UPDATE FISAYR SET AY=6, BORC=CASE WHEN BORC>0 THEN 500 ELSE 0 END, "
                           "ALACAK=CASE WHEN ALACAK>0 THEN 200 ELSE 0 END WHERE FISNO=:F"),
            {{QStringLiteral("F"), r.fisNo}});
    const auto aylar = MasrafMerkeziAylik(db, QStringLiteral("SERVIS"));
    ASSERT_EQ(aylar.size(), 13);
    EXPECT_EQ(aylar.at(5), (QStringList{QStringLiteral("HAZİRAN"), QStringLiteral("500,00"), QStringLiteral("200,00"),
                                        QStringLiteral("300 (Borç)")}));
    EXPECT_EQ(aylar.at(0).at(3), QStringLiteral("-"));
    EXPECT_EQ(aylar.at(12).at(3), QStringLiteral("300 (Borç)"));
}

TEST_F(HesapPlaniTest, CostCentreMonthlyPageShowsAmountsAndRemainders)
{
    MasrafMerkeziKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis")}, true);
    struct Fis {
        double no;
        QDate tarih;
        double tutar;
        const char* isaretli; // the lines that carry the cost centre
    };
    const Fis fisler[] = {{1, QDate(2026, 3, 5), 1234.56, "'120.01','120.02'"},
                          {2, QDate(2026, 4, 9), 1500.40, "'120.01'"},
                          {3, QDate(2026, 6, 1), 0.40, "'120.01'"},
                          {4, QDate(2026, 7, 1), 2000, "'120.02'"}};
    for (const Fis& f : fisler) {
        cariFis(f.no, QStringLiteral("D"), {{"C001", f.tutar, 0, ""}, {"C002", 0, f.tutar, ""}}, f.tarih);
        const auto r = post(QLatin1Char('C'), f.no);
        ASSERT_EQ(r.sonuc, MuhasebeSonucu::Yazildi);
        db.exec(QStringLiteral("UPDATE FISAYR SET MASRAFM_KOD='SERVIS' WHERE FISNO=:F AND HSPKODU IN (%1)")
                    .arg(QLatin1String(f.isaretli)),
                {{QStringLiteral("F"), r.fisNo}});
    }
    const auto aylar = MasrafMerkeziAylik(db, QStringLiteral("SERVIS"));
    ASSERT_EQ(aylar.size(), 13);
    const QList<QStringList> beklenen = {
        {QStringLiteral("OCAK"), QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("-")},
        {QStringLiteral("MART"), QStringLiteral("1.234,56"), QStringLiteral("1.234,56"), QStringLiteral("-")},
        {QStringLiteral("NİSAN"), QStringLiteral("1.500,40"), QStringLiteral("0,00"), QStringLiteral("1.500 (Borç)")},
        {QStringLiteral("HAZİRAN"), QStringLiteral("0,40"), QStringLiteral("0,00"), QStringLiteral("0,40 (Borç)")},
        {QStringLiteral("TEMMUZ"), QStringLiteral("0,00"), QStringLiteral("2.000,00"), QStringLiteral("2.000 (Alacak)")},
        {QStringLiteral("TOPLAM"), QStringLiteral("2.735,36"), QStringLiteral("3.234,56"), QStringLiteral("499 (Alacak)")},
    };
    const int satirlar[] = {0, 2, 3, 5, 6, 12};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(aylar.at(satirlar[i]), beklenen.at(i)) << satirlar[i];
}

// A click on a column's header as the user gives it.
void basligaTikla(QTableView* v, int kolon)
{
    QApplication::processEvents();
    QHeaderView* h = v->horizontalHeader();
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

QStringList kolonu(const QAbstractItemModel* m, int kolon)
{
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, kolon).data().toString();
    return l;
}

// The account and cost centre pickers sort by a header click; what is chosen
// (by the button, a double click or a typed code) is the record the row shows.
TEST_F(HesapPlaniTest, PickersSortByHeaderAndChooseTheRowShown)
{
    for (const auto& [tali, ad] : {std::pair{"1", "Ankara"}, std::pair{"2", "İzmir Şubesi"}, std::pair{"3", "Bursa"}})
        HesapKaydet(db, p, kart(120, "01", tali, "", ad), true);
    {
        TFormHesapSec f(ctx, 1);
        f.show();
        f.EditKod->setText(QStringLiteral("120"));
        QTest::keyClick(f.EditKod, Qt::Key_Return);
        ASSERT_EQ(f.cxGrid->model()->rowCount(), 3);
        basligaTikla(f.cxGrid, 1);
        basligaTikla(f.cxGrid, 1);
        EXPECT_EQ(kolonu(f.cxGrid->model(), 1),
                  (QStringList{QStringLiteral("İzmir Şubesi"), QStringLiteral("Bursa"), QStringLiteral("Ankara")}));
        EXPECT_EQ(kolonu(f.cxGrid->model(), 0), (QStringList{QStringLiteral("120.01.002"), QStringLiteral("120.01.003"),
                                                             QStringLiteral("120.01.001")}));
        f.cxGrid->setCurrentIndex(f.cxGrid->model()->index(1, 0));
        EXPECT_EQ(f.LabelBakiye->text(), HesapBakiyesiOku(db, QStringLiteral("120.01.003")).bakiyeMetni);
        f.BtnSec->click();
        EXPECT_EQ(f.secilenKod, QStringLiteral("120.01.003"));
    }
    MasrafMerkeziKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis")}, true);
    MasrafMerkeziKaydet(db, {QStringLiteral("BOS"), QStringLiteral("Kullanılmayan")}, true);
    MasrafMerkeziKaydet(db, {QStringLiteral("ATOLYE"), QStringLiteral("Boya Atölyesi")}, true);
    TFormMasMerSec f(ctx, 1);
    f.show();
    basligaTikla(f.cxGrid, 1);
    EXPECT_EQ(kolonu(f.cxGrid->model(), 0),
              (QStringList{QStringLiteral("ATOLYE"), QStringLiteral("BOS"), QStringLiteral("SERVIS")}));
    // The code typed on the list finds its row whichever order it stands in.
    basligaTikla(f.cxGrid, 1);
    ASSERT_EQ(kolonu(f.cxGrid->model(), 0),
              (QStringList{QStringLiteral("SERVIS"), QStringLiteral("BOS"), QStringLiteral("ATOLYE")}));
    f.cxGrid->setFocus();
    for (const auto& [tus, kod] : {std::pair{"b", "BOS"}, std::pair{"s", "SERVIS"}, std::pair{"a", "ATOLYE"}}) {
        QTest::keyClick(f.cxGrid, Qt::Key_Left); // a key of another kind starts the typed code again
        QTest::keyClicks(f.cxGrid, QLatin1String(tus));
        EXPECT_EQ(f.cxGrid->currentIndex().siblingAtColumn(0).data().toString(), QLatin1String(kod)) << tus;
    }
    tornaly::test::HucreyeCiftTikla(f.cxGrid, 1, 1);
    EXPECT_EQ(f.secilenKod, QStringLiteral("BOS"));

    // The income-expense types by their description: the accounts shown and
    // added are the row's type's.
    db.exec(QStringLiteral("INSERT INTO GGHESAP (GGKOD, GGTUR, GGSEVIYE, GGACIKLAMA) VALUES "
                           "('G1', 'G', 'A', 'GELİRLER'), ('G1.01', 'G', 'D', 'Parça'), ('G1.02', 'G', 'D', 'Atölye')"));
    ASSERT_TRUE(GelirGiderHesabiEkle(db, QStringLiteral("G1.01"), QStringLiteral("600.001"), u'M'));
    ASSERT_TRUE(GelirGiderHesabiEkle(db, QStringLiteral("G1.02"), QStringLiteral("600.009"), u'M'));
    TFormGGAtama gg(ctx);
    gg.show();
    gg.GridTurler->setCurrentCell(1, 0);
    basligaTikla(gg.GridTurler, 1);
    ASSERT_EQ(kolonu(gg.GridTurler->model(), 0),
              (QStringList{QStringLiteral("G1.02"), QStringLiteral("G1"), QStringLiteral("G1.01")}));
    gg.GridTurler->setCurrentCell(0, 0);
    ASSERT_TRUE(gg.BtnSil->isEnabled()) << "a detail type takes accounts";
    EXPECT_EQ(kolonu(gg.GridHesaplar->model(), 0), QStringList{QStringLiteral("600.009")});
    gg.GridHesaplar->setCurrentCell(0, 0);
    messages.answer(MsgYes);
    gg.BtnSil->click();
    EXPECT_TRUE(GelirGiderHesaplari(db, QStringLiteral("G1.02")).isEmpty());
    EXPECT_EQ(GelirGiderHesaplari(db, QStringLiteral("G1.01")), QStringList{QStringLiteral("600.001")});
}


} // namespace

namespace {

// The cost-centre browse's search: Backspace searches the shorter text again
// and moves the list to its nearest code; Esc ends the search and leaves the
// browse open.
TEST_F(HesapPlaniTest, CostCentreSearchBackspaceMovesTheListAndEscKeepsTheBrowse)
{
    ctx.Database1 = db;
    for (const char* k : {"B1", "B2", "B21"})
        MasrafMerkeziKaydet(db, {QLatin1String(k), QLatin1String(k)}, true);
    TFormMasMerSec f(ctx, 1);
    f.show();
    f.cxGrid->setFocus();
    const auto satir = [&f] { return f.cxGrid->currentIndex().siblingAtColumn(0).data().toString(); };
    QTest::keyClicks(f.cxGrid, QStringLiteral("b21"));
    EXPECT_EQ(satir(), QStringLiteral("B21"));
    QTest::keyClick(f.cxGrid, Qt::Key_Backspace);
    EXPECT_EQ(satir(), QStringLiteral("B2"));
    EXPECT_TRUE(f.LabelAranan->text().endsWith(QStringLiteral("b2"), Qt::CaseInsensitive)) << f.LabelAranan->text().toStdString();
    QTest::keyClick(f.cxGrid, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.LabelAranan->text().contains(QStringLiteral("b2"), Qt::CaseInsensitive));
    QTest::keyClick(f.cxGrid, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// Income and expense accounts: only a detail type takes accounts, an account
// is listed once per type, and "&Sil" asks first.
TEST_F(HesapPlaniTest, IncomeExpenseTypesKeepTheirAccountsOnce)
{
    ctx.Database1 = db;
    db.exec(QStringLiteral("INSERT INTO GGHESAP (GGKOD, GGTUR, GGSEVIYE, GGACIKLAMA) VALUES "
                           "('G1', 'G', 'A', 'GELİRLER'), ('G1.01', 'G', 'D', 'Parça')"));
    EXPECT_TRUE(accounting::GelirGiderHesabiEkle(db, QStringLiteral("G1.01"), QStringLiteral("600.001"), u'M'));
    EXPECT_FALSE(accounting::GelirGiderHesabiEkle(db, QStringLiteral("G1.01"), QStringLiteral("600.001"), u'M'));
    EXPECT_TRUE(accounting::GelirGiderHesabiEkle(db, QStringLiteral("G1.01"), QStringLiteral("600.002"), u'D'));
    EXPECT_EQ(accounting::GelirGiderHesaplari(db, QStringLiteral("G1.01")),
              (QStringList{QStringLiteral("600.001"), QStringLiteral("600.002")}));

    accounting::TFormGGAtama f(ctx);
    ASSERT_EQ(f.GridTurler->rowCount(), 2);
    f.GridTurler->setCurrentCell(0, 0);
    EXPECT_FALSE(f.BtnEkle->isEnabled()) << "a group type takes no accounts";
    EXPECT_FALSE(f.BtnSil->isEnabled());
    f.GridTurler->setCurrentCell(1, 0);
    ASSERT_TRUE(f.BtnSil->isEnabled());
    ASSERT_EQ(f.GridHesaplar->rowCount(), 2);
    f.GridHesaplar->setCurrentCell(0, 0);
    for (const MsgButton cevap : {MsgNo, MsgYes}) {
        messages.clear();
        messages.answer(cevap);
        f.BtnSil->click();
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Muhasebe Hesap Kodunu Silmek İstediğinizden Emin misiniz?")});
    }
    EXPECT_EQ(accounting::GelirGiderHesaplari(db, QStringLiteral("G1.01")), QStringList{QStringLiteral("600.002")});
    EXPECT_EQ(f.GridHesaplar->rowCount(), 1);
}

// The income and expense types and the account code rules sort by a header
// click; the row the user then stands on shows its own record, and "&Sil"
// deletes the account the row shows.
TEST_F(HesapPlaniTest, AssignmentListsSortByHeaderAndActOnTheRowShown)
{
    ctx.Database1 = db;
    db.exec(QStringLiteral("INSERT INTO GGHESAP (GGKOD, GGTUR, GGSEVIYE, GGACIKLAMA) VALUES ('G1.01', 'G', 'D', "
                           "'Parça'), ('G1.02', 'G', 'D', 'Yağ'), ('G1.03', 'G', 'D', 'Boya')"));
    for (const auto& [tur, hesap] : {std::pair{"G1.01", "600.001"}, std::pair{"G1.02", "602.001"},
                                     std::pair{"G1.02", "602.002"}, std::pair{"G1.03", "601.001"}})
        ASSERT_TRUE(accounting::GelirGiderHesabiEkle(db, QLatin1String(tur), QLatin1String(hesap), u'D'));
    for (const auto& [tanim, kdv] : {std::pair{"Yedek Parça", 18}, std::pair{"Aksesuar", 8}, std::pair{"Lastik", 20}}) {
        MuhBag b;
        b.BAG_TIP = 1;
        b.BAG_TANIM = QString::fromUtf8(tanim);
        b.BAG_KDV = kdv;
        b.hesap.insert(QStringLiteral("MUH_A"), QStringLiteral("153.01"));
        MuhBagSakla(db, b);
    }
    accounting::TFormGGAtama gg(ctx);
    gg.show();
    accounting::TFormMuhKodYaz kurallar(ctx);
    kurallar.show();
    QTableWidget* kuralGrid = kurallar.Grid[0];

    struct Case {
        const char* ad;
        QTableWidget* grid;
        int kolon;
        QStringList artan;                       // the column after the first click
        std::function<QString(int)> sec;         // the user stands on a row: what the window shows
        std::function<QString(int)> gosterilen;  // what that row names
    };
    const QList<Case> cases = {
        {"income and expense types by description", gg.GridTurler, 1,
         {QStringLiteral("Boya"), QStringLiteral("Parça"), QStringLiteral("Yağ")},
         [&](int r) {
             gg.GridTurler->setCurrentCell(r, 0);
             return kolonu(gg.GridHesaplar->model(), 0).join(QLatin1Char(','));
         },
         [&](int r) { return GelirGiderHesaplari(db, gg.GridTurler->item(r, 0)->text()).join(QLatin1Char(',')); }},
        {"account code rules by VAT, as numbers", kuralGrid, 3,
         {QStringLiteral("8"), QStringLiteral("18"), QStringLiteral("20")},
         [&](int r) {
             kuralGrid->setCurrentCell(r, 0);
             return kurallar.EdTanim->text() + QLatin1Char('/') + QString::number(kurallar.SpKdv->value());
         },
         [&](int r) { return kuralGrid->item(r, 4)->text() + QLatin1Char('/') + kuralGrid->item(r, 3)->text(); }},
    };
    for (const Case& c : cases) {
        basligaTikla(c.grid, c.kolon);
        EXPECT_EQ(kolonu(c.grid->model(), c.kolon), c.artan) << c.ad;
        basligaTikla(c.grid, c.kolon);
        QStringList azalan = c.artan;
        std::reverse(azalan.begin(), azalan.end());
        EXPECT_EQ(kolonu(c.grid->model(), c.kolon), azalan) << c.ad;
        for (int r = 0; r < c.grid->rowCount(); ++r)
            EXPECT_EQ(c.sec(r), c.gosterilen(r)) << c.ad << " row " << r;
    }

    // On "Yağ", the accounts sorted the other way round: "&Sil" deletes the
    // account shown in the first row, and the refilled list claims no order.
    const QList<QTableWidgetItem*> yag = gg.GridTurler->findItems(QStringLiteral("G1.02"), Qt::MatchExactly);
    ASSERT_EQ(yag.size(), 1);
    gg.GridTurler->setCurrentCell(yag.first()->row(), 0);
    basligaTikla(gg.GridHesaplar, 0);
    basligaTikla(gg.GridHesaplar, 0);
    ASSERT_EQ(kolonu(gg.GridHesaplar->model(), 0), (QStringList{QStringLiteral("602.002"), QStringLiteral("602.001")}));
    gg.GridHesaplar->setCurrentCell(0, 0);
    messages.answer(MsgYes);
    gg.BtnSil->click();
    EXPECT_EQ(GelirGiderHesaplari(db, QStringLiteral("G1.02")), QStringList{QStringLiteral("602.001")});
    EXPECT_EQ(kolonu(gg.GridHesaplar->model(), 0), QStringList{QStringLiteral("602.001")});
    EXPECT_EQ(gg.GridHesaplar->horizontalHeader()->sortIndicatorSection(), -1);
}

} // namespace

namespace {

// "Muhasebe" on the current-account voucher list opens the voucher list on
// the head's own voucher, in another year than the working one too.
TEST_F(HesapPlaniTest, VoucherListsMuhasebeOpensTheHeadsVoucher)
{
    Targets().clear();
    accounting::RegisterEntryPoints();
    ctx.Database1 = db;
    ctx.AktifKullanici.diger10 = QStringLiteral("Y");
    for (const auto& [no, gun] : {std::pair{11.0, QDate(2024, 2, 1)}, std::pair{12.0, QDate(2024, 6, 5)}})
        db.exec(QStringLiteral("INSERT INTO FIS (FISNO, TARIH, TUR, BORC, ALACAK) VALUES (:N, :T, 'M', 5, 5)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("T"), QDateTime(gun, QTime(0, 0))}});
    db.exec(QStringLiteral("INSERT INTO CARIHRKM (CARI_NO, TARIH, TIP, BORC, ALACAK, FIS_NO) VALUES "
                           "(7, :T, 'D', 5, 5, 12)"),
            {{QStringLiteral("T"), QDateTime(QDate(2024, 6, 5), QTime(0, 0))}});
    accounts::TFormCariHrkBr br(ctx, 0, QString(), QString(), nullptr);
    ASSERT_TRUE(br.BtnMuhasebe->isEnabled());
    br.BtnMuhasebe->click();
    TFormMuhFisBr* acilan = br.findChild<TFormMuhFisBr*>();
    ASSERT_TRUE(acilan) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(acilan->seciliFisNo(), 12.0);
    acilan->close();
    Targets().clear();
}

// The account card and the journal voucher take no more in a text field than
// its column holds; the code's parts follow the chart's parameters.
TEST_F(HesapPlaniTest, TheEditorsFieldsTakeNoMoreThanTheirColumns)
{
    const auto q = [](const char* t) { return QString::fromLatin1(t); };
    const tornaly::test::UzunlukPenceresi pencereler[] = {
        {"account card",
         [this] { return std::make_unique<TFormHesapKarti>(ctx, QString(), 120, QStringLiteral("01"), QString(), true); },
         {{q("EditHesapAdi"), q("HSPLAN.HESAP_ADI")}, {q("EditAciklama"), q("HSPLAN.ACIKLAMA")},
          {q("EditMasrafM"), q("HSPLAN.MASRAFM_KOD")}, {q("EditBirim"), q("HSPLAN.BIRIM")},
          {q("EditKebir"), {}}, {q("EditMuavin"), {}}, {q("EditTali"), {}}, {q("EditDetay"), {}}}},
        {"journal voucher", [this] { return std::make_unique<TFormMuhFisGir>(ctx, ElleFis{}); },
         {{q("EditAciklama"), q("FIS.ACIKLAMA")}}},
    };
    const QStringList farklar = tornaly::test::UzunlukFarklari(db, pencereler);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(QLatin1Char('\n')).toStdString();
}

} // namespace
