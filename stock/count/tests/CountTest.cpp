#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "stock/StockSchema.h"
#include "stock/count/Sayim.h"
#include "stock/count/StokAyPrm.h"
#include "stock/ledger/DepoHrk.h"
#include "stock/ledger/StokMik.h"
#include "stock/slips/StokFisi.h"
#include "stock/slips/StokFisBak.h"
#include "testsupport/ChildRun.h"
#include "testsupport/Mutants.h"
#include "testsupport/TestSupport.h"
#include "testsupport/HucreTiklama.h"
#include "util/Utf8.h"

#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QDir>
#include <QMenu>
#include <QTableView>
#include <QFile>
#include <QTemporaryDir>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

using tornaly::text::S;

class StockCountTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.CalismaYiliNo = 2026;
        ctx.AktifKullanici.per_kod = S("P01");
    }
    // A part with `miktar` pieces in warehouse 1 through an opening row.
    void parca(int no, const QString& kod, double miktar, const QString& ad = S("Parça"), double satis = 200)
    {
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, BARKOD, PAY, KDV, FYT_KUR, SAT_FYT_TL, SAT_FYT_USD, "
                  "RAF_YERI) VALUES (:N, :K, :A, :B, 'P', 20, 'TL', :S, :U, 'R1')"),
                {{S("N"), no}, {S("K"), kod}, {S("A"), ad}, {S("B"), S("869%1").arg(no)}, {S("S"), satis}, {S("U"), satis / 40}});
        DepoHrkYaz(db, DepoHrkBelge::Belge(9000 + no, u'D'),
                   {DepoHrkHareket(u'D', 1, StokFisiCariKod(), no, S("1"), QDateTime(QDate(2026, 1, 2), QTime()), miktar, 5.0)});
    }
    double sayim(int no)
    {
        Query q(db, S("SELECT SAYIM_MIK FROM STOKMIK WHERE STOK_NO = :N AND DEPO_KOD = '1'"));
        q.bind(S("N"), no).exec();
        return q.next() ? q.num(S("SAYIM_MIK")) : -1;
    }
    int say(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    QStringList kodlar(const QList<SayimSatiri>& l)
    {
        QStringList out;
        for (const SayimSatiri& s : l)
            out << s.STOK_KOD_NO;
        return out;
    }
};

TEST_F(StockCountTest, APageRowCarriesEveryFieldOfItsPart)
{
    parca(1, S("K-1"), 4, S("Fren Balatası"), 250);
    db.exec(S("UPDATE STOK SET ALIS_FYT_TL = 120, MALIYET_FYT_TL = 130, ESKI_PART_NO = 'E-1', YENI_KOD = 'Y-1', "
              "MODEL_NO = 'M-1' WHERE STOK_NO = 1"));
    db.exec(S("UPDATE STOKMIK SET RAF_YERI = 'A-3', SAYIM_MIK = 2, SAYIM_FIILI = 3 WHERE STOK_NO = 1"));
    for (const SayimSirasi sira : {SayimSirasi::Kod, SayimSirasi::Ad, SayimSirasi::Raf}) {
        const QList<SayimSatiri> sayfa = SayimSayfasi(db, SayimSayfaIstegi{S("1"), sira});
        ASSERT_EQ(sayfa.size(), 1);
        const SayimSatiri& r = sayfa.first();
        EXPECT_EQ(QStringList({r.STOK_KOD_NO, r.STOK_ADI_TR, r.BARKOD, r.RAF_YERI.trimmed(), r.ESKI_PART_NO, r.YENI_KOD,
                               r.MODEL_NO}),
                  QStringList({S("K-1"), S("Fren Balatası"), S("8691"), S("A-3"), S("E-1"), S("Y-1"), S("M-1")}));
        EXPECT_EQ(QList<double>({r.STOK_NO, r.MIKTAR, r.SAYIM_MIK, r.SAYIM_FIILI, r.ALIS_FYT_TL, r.SAT_FYT_TL,
                                 r.MALIYET_FYT_TL, r.D_BAS_SRK_MIK, r.D_BAS_STK_TUT}),
                  QList<double>({1, 4, 2, 3, 120, 250, 130, 4, 20}));
    }
}

TEST_F(StockCountTest, PagesShareOneRowAndNeverLoopOnEqualNames)
{
    for (int i = 1; i <= 45; ++i)
        parca(i, S("K%1").arg(i, 3, 10, QLatin1Char('0')), 1, S("AYNI AD"));
    for (const SayimSirasi sira : {SayimSirasi::Kod, SayimSirasi::Ad, SayimSirasi::Raf}) {
        SayimSayfaIstegi is{S("1"), sira};
        QList<SayimSatiri> sayfa = SayimSayfasi(db, is);
        ASSERT_EQ(sayfa.size(), 20);
        QSet<double> gorulen;
        for (const SayimSatiri& s : sayfa)
            gorulen.insert(s.STOK_NO);
        int sayfaSayisi = 1;
        while (sayfa.size() == 20 && sayfaSayisi < 10) {
            is.baslangic = sayfa.last();
            const QList<SayimSatiri> sonraki = SayimSayfasi(db, is);
            ASSERT_FALSE(sonraki.isEmpty());
            EXPECT_EQ(sonraki.first().STOK_NO, sayfa.last().STOK_NO) << "the last row opens the next page";
            for (const SayimSatiri& s : sonraki)
                gorulen.insert(s.STOK_NO);
            sayfa = sonraki;
            ++sayfaSayisi;
        }
        EXPECT_EQ(gorulen.size(), 45) << int(sira);
        EXPECT_EQ(sayfaSayisi, 3) << int(sira);

        // Back from the first row of the last page: the page before, sharing that row.
        is.baslangic = sayfa.first();
        is.geri = true;
        const QList<SayimSatiri> onceki = SayimSayfasi(db, is);
        ASSERT_EQ(onceki.size(), 20);
        EXPECT_EQ(onceki.last().STOK_NO, sayfa.first().STOK_NO);
    }
}

TEST_F(StockCountTest, SearchesAndDistributorParts)
{
    parca(1, S("AB-1"), 1, S("Balata"));
    parca(2, S("AB-2"), 1, S("Conta"));
    parca(3, S("X'1%"), 1, S("Filtre"));
    db.exec(S("UPDATE STOK SET MERKEZ = 1 WHERE STOK_NO = 2"));
    struct Case {
        SayimSayfaIstegi is;
        QStringList beklenen;
    };
    const QList<Case> cases{
        {{S("1"), SayimSirasi::Kod, S("AB")}, {S("AB-1"), S("AB-2")}},
        {{S("1"), SayimSirasi::Kod, S("X'1%")}, {S("X'1%")}}, // typed quotes and wildcards are plain text
        {{S("1"), SayimSirasi::Ad, {}, S("Conta")}, {S("AB-2"), S("X'1%")}},
        {{S("1"), SayimSirasi::Kod, {}, {}, {}, S("8692")}, {S("AB-2")}},
        {{S("1"), SayimSirasi::Kod, S("AB"), {}, {}, {}, std::nullopt, false, true}, {S("AB-1")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kodlar(SayimSayfasi(db, c.is)), c.beklenen);
}

TEST_F(StockCountTest, TwoClerksCountingOneWarehouseLoseNothing)
{
    parca(1, S("A1"), 10);
    const Db ikinci = database->open(S("ikinci"));
    // Both clerks read the same page, then each writes what they counted.
    const QList<SayimSatiri> a = SayimSayfasi(db, {S("1")});
    const QList<SayimSatiri> b = SayimSayfasi(ikinci, {S("1")});
    ASSERT_EQ(a.size(), 1);
    ASSERT_EQ(b.size(), 1);
    SayimDegisiklikleriniYaz(db, S("1"), {{1, 3, S("R9")}});
    SayimDegisiklikleriniYaz(ikinci, S("1"), {{1, 4, std::nullopt}});
    EXPECT_DOUBLE_EQ(sayim(1), 7);
    EXPECT_EQ(SayimSayfasi(db, {S("1")}).first().RAF_YERI, S("R9"));
}

TEST_F(StockCountTest, DifferenceSlipsBookWhatTheCountSays)
{
    parca(1, S("A1"), 3);             // counted 5: excess 2
    parca(2, S("A2"), 4);             // counted 1: shortage 3
    parca(3, S("A3"), 3);             // never counted: shortage 3
    parca(4, S("A4"), 2);             // counted right
    parca(5, S("A5"), 6);             // distributor-sourced: never booked
    db.exec(S("UPDATE STOK SET MERKEZ = 1 WHERE STOK_NO = 5"));
    SayimSifirla(db, S("1"));
    SayimDegisiklikleriniYaz(db, S("1"), {{1, 5, {}}, {2, 1, {}}, {4, 2, {}}});

    EXPECT_FALSE(Guard([&] { SayimFarkiOzeti(db, S("1"), SayimKarsilastirma::Secilmedi); }));
    EXPECT_EQ(messages.lastText(),
              S("Sayım fişini oluşturmadan önce SAYIM FARKI OLUŞTURMA SEÇENEĞİ ni belirlemeniz gerekmektedir."));

    const SayimFarkOzeti o = SayimFarkiOzeti(db, S("1"), SayimKarsilastirma::Simdiki);
    EXPECT_EQ(o.fazla, 1);
    EXPECT_EQ(o.eksik, 2);
    EXPECT_EQ(o.sayilmamis, 1);

    const SayimFisleri f = SayimFarkiFisleriOlustur(ctx, db, S("1"), SayimKarsilastirma::Simdiki, 10, S("Yıl sonu"));
    ASSERT_GT(f.fazlaFisi, 0);
    ASSERT_GT(f.eksikFisi, 0);
    const StokFisi t = *StokFisiOku(db, f.fazlaFisi);
    const StokFisi z = *StokFisiOku(db, f.eksikFisi);
    EXPECT_EQ(t.TIP, u'T');
    EXPECT_EQ(t.GIRDEPO, S("1"));
    EXPECT_EQ(t.ACIKLAMA1, S("Hızlı Sayım Listesinden Fazla Stoklar"));
    EXPECT_EQ(t.ACIKLAMA2, S("Yıl sonu"));
    ASSERT_EQ(t.satirlar.size(), 1);
    EXPECT_DOUBLE_EQ(t.satirlar[0].MIKTAR, 2);
    EXPECT_DOUBLE_EQ(t.satirlar[0].FIYAT, 180); // sale price 200 less 10 %
    EXPECT_DOUBLE_EQ(t.BRUTTUT, 360);
    EXPECT_EQ(z.TIP, u'Z');
    EXPECT_EQ(z.CIKDEPO, S("1"));
    ASSERT_EQ(z.satirlar.size(), 2);
    EXPECT_DOUBLE_EQ(z.satirlar[0].MIKTAR, 3);
    EXPECT_DOUBLE_EQ(z.satirlar[1].MIKTAR, 3);
    EXPECT_DOUBLE_EQ(z.NETTUT, 6 * 180 * 1.2);
    // The slip list holds both, and the new-slip menu says which way each of
    // the two count slips moves the stock.
    {
        ctx.Database1 = db;
        TFormStokFisBak b(ctx);
        b.show();
        b.Yenile();
        EXPECT_EQ(b.GridFis->model()->rowCount(), 2);
        // The menu, the slip's own caption and the list name a type by the
        // same finding: a surplus raises the stock, a shortage lowers it.
        const struct {
            char tip;
            const char *menu, *liste, *ipucu;
        } turler[] = {{'T', "Sayım Fazlası/Stok Artırma", "Sayım Fazlası", "Stoğa giriş yapar"},
                      {'Z', "Sayım Eksiği/Stok Azaltma", "Sayım Eksiği", "Stoktan çıkış yapar"}};
        for (const auto& t : turler) {
            const QAction* a = b.MenuTip->findChild<QAction*>(S("YeniFis") + QLatin1Char(t.tip));
            ASSERT_NE(a, nullptr) << t.tip;
            EXPECT_EQ(a->text(), S(t.menu)) << t.tip;
            EXPECT_TRUE(a->toolTip().startsWith(S(t.ipucu))) << t.tip;
            EXPECT_EQ(StokFisTipBasligi(QLatin1Char(t.tip), false, false), S(t.menu)) << t.tip;
            EXPECT_EQ(StokFisTipBasligi(QLatin1Char(t.tip), false, true), S(t.liste)) << t.tip;
        }
    }
    // The ledger now agrees with the count, and the count starts again.
    for (const auto& [no, miktar] : {std::pair{1, 5.0}, {2, 1.0}, {3, 0.0}, {4, 2.0}, {5, 6.0}})
        EXPECT_DOUBLE_EQ(StokMikMiktari(db, no, S("1")), miktar) << no;
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM STOKMIK WHERE DEPO_KOD = '1' AND (SAYIM_MIK <> 0 OR SAYIM_FIILI <> MIKTAR)")), 0);
    EXPECT_TRUE(StokMikFarklari(db, 1e-9).isEmpty());
    // Booked counts are gone: run again now, every part holding stock would be
    // an uncounted shortage, and the summary says so before anything is booked.
    const SayimFarkOzeti sonra = SayimFarkiOzeti(db, S("1"), SayimKarsilastirma::Simdiki);
    EXPECT_EQ(sonra.fazla, 0);
    EXPECT_EQ(sonra.eksik, 3);
    EXPECT_EQ(sonra.sayilmamis, 3);
}

// A batch-tracked part counted short is booked as counted, with the rest:
// the count has no batches, so its shortage slip is not batch-checked.
TEST_F(StockCountTest, ABatchTrackedPartCountedShortIsBookedWithTheRest)
{
    parca(1, S("A"), 2); // counted 5
    parca(2, S("B"), 4); // tracked, counted 1
    parca(3, S("C"), 3); // tracked, counted 0
    db.exec(S("UPDATE STOK SET SERITAKIP = 'E' WHERE STOK_NO IN (2, 3)"));
    SayimSifirla(db, S("1"));
    SayimDegisiklikleriniYaz(db, S("1"), {{1, 5, {}}, {2, 1, {}}});
    const SayimFisleri f = SayimFarkiFisleriOlustur(ctx, db, S("1"), SayimKarsilastirma::Simdiki, 0, S("Sayım"));
    EXPECT_GT(f.fazlaFisi, 0) << messages.lastText().toStdString();
    EXPECT_GT(f.eksikFisi, 0);
    for (const auto& [no, miktar] : {std::pair{1, 5.0}, {2, 1.0}, {3, 0.0}})
        EXPECT_DOUBLE_EQ(StokMikMiktari(db, no, S("1")), miktar) << no;
}

TEST_F(StockCountTest, StartOfCountComparisonIsUsedThroughout)
{
    parca(1, S("A1"), 4);
    SayimSifirla(db, S("1")); // SAYIM_FIILI = 4
    DepoHrkYaz(db, DepoHrkBelge::Belge(500, u'S'),
               {DepoHrkHareket(u'S', 1, S("120"), 1, S("1"), QDateTime(QDate(2026, 2, 1), QTime()), 1, 10.0)});
    SayimDegisiklikleriniYaz(db, S("1"), {{1, 3, {}}}); // counted what is there now
    // Against the start (4) one piece is missing; against now (3) nothing is.
    EXPECT_EQ(SayimFarkiOzeti(db, S("1"), SayimKarsilastirma::Simdiki).eksik, 0);
    const SayimFisleri f = SayimFarkiFisleriOlustur(ctx, db, S("1"), SayimKarsilastirma::Baslangic, 0, {});
    EXPECT_EQ(f.fazlaFisi, 0);
    ASSERT_GT(f.eksikFisi, 0);
    EXPECT_DOUBLE_EQ(StokFisiOku(db, f.eksikFisi)->satirlar[0].MIKTAR, 1);
}

TEST_F(StockCountTest, AFailureInTheSlipsLeavesNoSlipAndTheCountsAsTheyWere)
{
    parca(1, S("A1"), 3);
    parca(2, S("A2"), 4);
    SayimSifirla(db, S("1"));
    SayimDegisiklikleriniYaz(db, S("1"), {{1, 5, {}}, {2, 1, {}}});
    // The shortage slip's lines fail to write, after the excess slip is in.
    if (db.backend() == Backend::PostgreSQL) {
        db.exec(S("CREATE FUNCTION ARIZA() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'ariza'; END $$"));
        db.exec(S("CREATE TRIGGER ARIZA BEFORE INSERT ON FISTKAYR FOR EACH ROW WHEN (NEW.STOK_NO = 2) "
                  "EXECUTE FUNCTION ARIZA()"));
    } else {
        db.exec(S("CREATE TRIGGER ARIZA BEFORE INSERT ON FISTKAYR WHEN NEW.STOK_NO = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'ariza'); END"));
    }
    const double sayac = say(S("SELECT CAST(YENINO AS INTEGER) FROM NEWSATIS"));
    EXPECT_FALSE(Guard([&] { SayimFarkiFisleriOlustur(ctx, db, S("1"), SayimKarsilastirma::Simdiki, 0, {}); }));
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 0);
    EXPECT_EQ(say(S("SELECT CAST(YENINO AS INTEGER) FROM NEWSATIS")), sayac);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTKAYR")), 0);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP IN ('T', 'Z')")), 0);
    EXPECT_DOUBLE_EQ(sayim(1), 5);
    EXPECT_DOUBLE_EQ(sayim(2), 1);
    EXPECT_DOUBLE_EQ(StokMikMiktari(db, 1, S("1")), 3);
}

TEST_F(StockCountTest, ImportCodesResolveAndApply)
{
    parca(1, S("12345678"), 1);
    parca(2, S("ABC"), 1);
    struct Case {
        const char* satir;
        const char* stok; // part found; empty: faulty
        double miktar;
        const char* raf;
    };
    const QList<Case> cases{
        {"12345678;2;D1;01.01.2026;10:00;RAF-7;S", "12345678", 2, "RAF-7"},
        {"12345678LOT9;1;", "12345678", 1, ""},   // a 4-character suffix after a long code
        {"ABCDEFG;1;", "", 1, ""},                // 7 characters, no second try
        {"ABC9;1;", "", 1, ""},
        {"ABC;3", "", 3, ""},                     // no ";" after the quantity
        {"ABC;-4;", "ABC", 0, ""},                // negative counts as 0
        {"ABC;x;", "", 0, ""},
    };
    QStringList satirlar;
    for (const Case& c : cases)
        satirlar << S(c.satir);
    const SayimAktarimi a = SayimTerminalOku(db, satirlar);
    int d = 0, h = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.satir);
        if (*c.stok) {
            ASSERT_LT(d, a.dogru.size());
            EXPECT_EQ(a.dogru[d].STOK_KOD, S(c.stok));
            EXPECT_DOUBLE_EQ(a.dogru[d].MIKTAR, c.miktar);
            EXPECT_EQ(a.dogru[d].SRAF, S(c.raf));
            ++d;
        } else {
            ASSERT_LT(h, a.hatali.size());
            EXPECT_EQ(a.hatali[h].BARKOD, QString(S(c.satir)).section(QLatin1Char(';'), 0, 0));
            ++h;
        }
    }
    EXPECT_EQ(d, a.dogru.size());
    EXPECT_EQ(h, a.hatali.size());

    // Add twice doubles, replace twice keeps one import.
    const QList<SayimOkunan> bir{{S("x"), 2, S("ABC")}};
    SayimAktar(db, S("1"), bir, true, false);
    SayimAktar(db, S("1"), bir, true, false);
    EXPECT_DOUBLE_EQ(sayim(2), 4);
    SayimAktar(db, S("1"), bir, false, false);
    SayimAktar(db, S("1"), bir, false, false);
    EXPECT_DOUBLE_EQ(sayim(2), 2);
    EXPECT_DOUBLE_EQ(sayim(1), 0);

    EXPECT_FALSE(Guard([&] { SayimAktar(db, {}, bir, true, false); }));
    EXPECT_EQ(messages.lastText(), S("Lütfen Sayım yapacağınız depoyu seçiniz."));
    EXPECT_FALSE(Guard([&] { SayimAktar(db, S("1"), {}, true, false); }));
    EXPECT_EQ(messages.lastText(), S("Aktarılacak sayım mevcut değil!"));

    // Excel: barcode first, then the part number; mobile readings mark a shelf that differs.
    const SayimAktarimi x = SayimExcelOku(db, {{S("8692"), S("3"), S(""), S("R5")}, {S(""), S("1"), S("12345678"), S("")},
                                              {S("0000"), S("1"), S("YOK"), S("")}});
    ASSERT_EQ(x.dogru.size(), 2);
    EXPECT_EQ(x.dogru[0].STOK_KOD, S("ABC"));
    EXPECT_EQ(x.hatali.size(), 1);
    db.exec(S("INSERT INTO ISLEMLER (SIRA_NO, CIHAZ_NO, STOK_KOD, MIKTAR, RAF_YERI, TIP) VALUES (1, '1', 'ABC', 2, 'R1', 'SS')"));
    db.exec(S("INSERT INTO ISLEMLER (SIRA_NO, CIHAZ_NO, STOK_KOD, MIKTAR, RAF_YERI, TIP) VALUES (2, '1', 'ABC', 2, 'R2', 'SS')"));
    db.exec(S("INSERT INTO ISLEMLER (SIRA_NO, CIHAZ_NO, STOK_KOD, MIKTAR, RAF_YERI, TIP) VALUES (3, '1', 'ABC', 9, 'R1', 'XX')"));
    const SayimAktarimi m = SayimMobilOku(db);
    ASSERT_EQ(m.dogru.size(), 2);
    EXPECT_EQ(m.dogru[0].DIKKAT, QString());
    EXPECT_EQ(m.dogru[1].DIKKAT, S("X"));
}

// The terminal's count file, damaged: each read in a child on a connection of
// its own that must answer within the limit, refused with the file named.
TEST_F(StockCountTest, DamagedTerminalFilesAreRefusedInBoundedTime)
{
    parca(1, S("12345678"), 1);
    parca(2, S("ABC"), 1);
    QTemporaryDir dir;
    const auto yaz = [&](const QString& ad, const QByteArray& veri) {
        const QString yol = dir.filePath(ad);
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(veri);
        return yol;
    };
    const auto oku = [&](const QString& yol) {
        return test::RunInChild([&] {
            const Db own = database->open(S("cocuk"));
            try {
                const SayimAktarimi a = SayimTerminalDosyasiOku(own, yol);
                return S("%1 doğru, %2 hatalı").arg(a.dogru.size()).arg(a.hatali.size());
            } catch (const IslemReddi& e) {
                return e.text();
            }
        });
    };
    const QByteArray tam = "12345678;2;D1;01.01.2026;10:00;RAF-7;S\r\nABC;4;\r\n";
    const int son = int(tam.indexOf('\n')) + 1;
    ASSERT_EQ(test::Describe(oku(yaz(S("tam.txt"), tam))), S("2 doğru, 0 hatalı"));
    // The last line needs no line end when it is as whole as the lines before it.
    ASSERT_EQ(test::Describe(oku(yaz(S("sonsuz.txt"), "ABC;1;\r\n12345678;2;"))), S("2 doğru, 0 hatalı"));
    ASSERT_EQ(test::Describe(oku(yaz(S("sonsuz7.txt"), test::Cut(tam, son - 2) + "\r\n" + test::Cut(tam, son - 2)))),
              S("2 doğru, 0 hatalı"));
    // Both lines whole, the second cut at a place of its own.
    const QByteArray uzun = test::Cut(tam, son) + "ABC;4;D2;01.01.2026;10:05;RAF-1;S\r\n";
    // A last line without its line end is a reading once its quantity is
    // closed by its ";", however few fields follow.
    const struct {
        const char* ne;
        QByteArray veri;
    } okunanlar[] = {
        {"cut after the quantity's \";\"", test::Cut(uzun, son + 6)},
        {"cut inside the date", test::Cut(uzun, son + 15)},
        {"cut inside the shelf", test::Cut(uzun, son + 29)},
        {"cut after the time", test::Cut(uzun, son + 26)},
        {"fewer fields than the line before", test::Cut(tam, son) + "ABC;4;"},
    };
    int k = 0;
    for (const auto& c : okunanlar)
        EXPECT_EQ(test::Describe(oku(yaz(S("kisa%1.txt").arg(++k), c.veri))), S("2 doğru, 0 hatalı")) << c.ne;

    const QString yarim = S(" dosyası eksik: son satırı (2. satır) yarım kalmış.");
    const QString degil = S(" bir sayım dosyası değil (metin dosyası olmalı: kod;miktar;...).");
    const struct {
        const char* ne;
        QByteArray veri;
        QString neden;
    } cases[] = {
        {"cut inside the code", test::Cut(tam, son + 2), yarim},
        {"cut after the code", test::Cut(tam, son + 4), yarim},
        {"cut inside the quantity", test::Cut(tam, son + 5), yarim},
        {"two readings run together", test::Patched(tam, son - 1, "*"),
         S(" dosyası bozuk: 1. satırda 9 alan var, bir okuma en çok 7 alandır.")},
        {"empty", QByteArray(), S(" dosyası boş.")},
        {"no field separators", "bir not\r\n", degil},
        {"a zero byte inside", test::Patched(tam, 5, QByteArray(1, '\0')), degil},
        {"garbage", QByteArray(2048, '\0') + "ABC;4;\n", degil},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ne);
        const QString yol = yaz(S("hasarli%1.txt").arg(++i), c.veri);
        const test::ChildResult r = oku(yol);
        EXPECT_EQ(r.outcome, test::ChildResult::Answered) << test::Describe(r).toStdString();
        EXPECT_EQ(test::Describe(r), S("Hata:") + QDir::toNativeSeparators(yol) + c.neden);
    }
}

// Beside the cases above, a seeded loop of damaged copies of a twenty-line
// terminal file, each read here (no damage may make the reader loop): it is
// refused with the file named, or every reading it takes is whole. A file cut
// short keeps only whole readings of the start; one changed or lost byte never
// costs a reading without a word.
TEST_F(StockCountTest, RandomlyDamagedTerminalFilesAreRefusedOrReadWhole)
{
    QByteArray tam;
    for (int i = 1; i <= 20; ++i) {
        parca(i, S("K%1").arg(i, 3, 10, QLatin1Char('0')), 1);
        tam += S("K%1;%2;D1;01.01.2026;10:%3;RAF-%4;S\r\n").arg(i, 3, 10, QLatin1Char('0')).arg(i).arg(i, 2, 10, QLatin1Char('0')).arg(i).toUtf8();
    }
    const auto satirlar = [](const SayimAktarimi& a) {
        QStringList l;
        for (const QList<SayimOkunan>* t : {&a.dogru, &a.hatali})
            for (const SayimOkunan& r : *t)
                l << S("%1|%2|%3").arg(r.BARKOD).arg(r.MIKTAR).arg(r.SRAF);
        return l;
    };
    QTemporaryDir dir;
    const QString yol = dir.filePath(S("terminal.txt"));
    const auto oku = [&](const QByteArray& veri) {
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(veri);
        f.close();
        return SayimTerminalDosyasiOku(db, yol);
    };
    const QStringList butun = satirlar(oku(tam));
    ASSERT_EQ(butun.size(), 20);
    for (const test::Mutant& m : test::Mutants(tam, 2041)) {
        SCOPED_TRACE(m.name.toStdString());
        try {
            const QStringList okunan = satirlar(oku(m.bytes));
            if (m.kind == test::Mutant::Cut && !okunan.isEmpty()) {
                // Whole readings of the start; the last may have lost its shelf.
                EXPECT_EQ(okunan.mid(0, okunan.size() - 1), butun.mid(0, okunan.size() - 1));
                const QString son = butun.value(okunan.size() - 1);
                EXPECT_TRUE(okunan.last() == son || okunan.last() == son.left(son.lastIndexOf(QLatin1Char('|')) + 1))
                    << okunan.last().toStdString();
            }
            if (m.kind == test::Mutant::BitFlipped || m.kind == test::Mutant::ByteDeleted) {
                EXPECT_GE(okunan.size(), butun.size());
            }
        } catch (const IslemReddi& e) {
            EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(yol))) << e.text().toStdString();
        }
    }
}

TEST_F(StockCountTest, MatrixHeadingsComeFromTheHeadingRow)
{
    EXPECT_EQ(SipMatrisiOku(db).basliklar.size(), 7);
    db.exec(S("INSERT INTO SIPMTRX (FIYAT, A1, A2, A3, A4, A5, A6, A7) VALUES (100, 1, 2, 3, 4, 5, 6, 7)"));
    SipMatrisi m = SipMatrisiOku(db); // no heading row: the first row's values
    EXPECT_EQ(m.basliklar.first(), S("1"));
    EXPECT_EQ(m.satirlar.size(), 1);
    db.exec(S("INSERT INTO SIPMTRX (FIYAT, A1, A2, A3, A4, A5, A6, A7) VALUES (0, 3, 6, 9, 12, 15, 18, 24)"));
    m = SipMatrisiOku(db);
    EXPECT_EQ(m.basliklar, (QStringList{S("3"), S("6"), S("9"), S("12"), S("15"), S("18"), S("24")}));
    ASSERT_EQ(m.satirlar.size(), 1);
    m.satirlar[0].A[0] = 11.5;
    m.satirlar << SipMatrisSatiri{500, {}};
    SipMatrisiYaz(db, m.satirlar);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM SIPMTRX")), 3);
    EXPECT_DOUBLE_EQ(SipMatrisiOku(db).satirlar[0].A[0].toDouble(), 11.5);
}

// The matrix window saves a cell left as shown at its stored value, though it
// shows prices without decimals; a price of 0 (the heading row's) is refused;
// and Esc or the close box ask before typed rows are lost.
TEST_F(StockCountTest, TheMatrixKeepsUntouchedValuesAndAsksBeforeLosingTypedRows)
{
    ctx.Database1 = db;
    db.exec(S("INSERT INTO SIPMTRX (FIYAT, A1, A2, A3, A4, A5, A6, A7) VALUES (0, 1, 2, 3, 4, 5, 6, 7)"));
    db.exec(S("INSERT INTO SIPMTRX (FIYAT, A1, A2) VALUES (1234.56, 0.123456, 5)"));
    auto deger = [&](const char* sql) {
        Query q(db, S(sql));
        q.exec();
        return q.next() ? q.value(0).toDouble() : -1.0;
    };
    auto yaz = [](TFormStokAyPrm& f, int r, int c, const QString& metin) {
        if (QLineEdit* e = test::HucreyeYazarkenKal(f.Grid, r, c, metin)) {
            QTest::keyClick(e, Qt::Key_Return);
            QApplication::processEvents();
        }
    };
    {
        auto* f = new TFormStokAyPrm(ctx);
        f->show();
        ASSERT_EQ(f->Grid->rowCount(), 1);
        EXPECT_EQ(f->Grid->item(0, 0)->text(), S("1.235 TL"));
        yaz(*f, 0, 2, S("6"));
        f->BtnSakla->click();
        EXPECT_DOUBLE_EQ(deger("SELECT FIYAT FROM SIPMTRX WHERE FIYAT <> 0"), 1234.56);
        EXPECT_DOUBLE_EQ(deger("SELECT A1 FROM SIPMTRX WHERE FIYAT <> 0"), 0.123456);
        EXPECT_DOUBLE_EQ(deger("SELECT A2 FROM SIPMTRX WHERE FIYAT <> 0"), 6);

        // A new row priced 0 would read as the heading row: refused, nothing written.
        f->BtnEkle->click();
        yaz(*f, 1, 0, S("0"));
        f->BtnSakla->click();
        EXPECT_EQ(messages.lastText(), S("Geçersiz fiyat: 0"));
        EXPECT_EQ(say(S("SELECT COUNT(*) FROM SIPMTRX")), 2);
        EXPECT_DOUBLE_EQ(deger("SELECT A1 FROM SIPMTRX WHERE FIYAT = 0"), 1);

        // Esc asks; Cancel keeps the window and the typed row.
        messages.clear();
        messages.answer(MsgCancel);
        QTest::keyClick(f, Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), QStringList{S("Girişleri Saklamak İstiyor musunuz?")});
        EXPECT_TRUE(f->isVisible());
        // Yes saves what is typed, then the window closes.
        yaz(*f, 1, 0, S("2.500"));
        messages.clear();
        messages.answer(MsgYes);
        QPointer<TFormStokAyPrm> p(f);
        f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
        EXPECT_EQ(messages.texts(), QStringList{S("Girişleri Saklamak İstiyor musunuz?")});
        EXPECT_EQ(say(S("SELECT COUNT(*) FROM SIPMTRX WHERE FIYAT = 2500")), 1);
    }
    // Untouched: closes without a word.
    auto* f = new TFormStokAyPrm(ctx);
    f->show();
    messages.clear();
    QPointer<TFormStokAyPrm> p(f);
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace

namespace {

// The matrix's navigator moves to the first, prior, next and last row and
// opens the current cell for typing; the price column stays on the left,
// beside whatever column the grid is scrolled to, and follows its rows.
TEST_F(StockCountTest, TheMatrixNavigatesAndKeepsThePriceColumnInSight)
{
    ctx.Database1 = db;
    db.exec(S("INSERT INTO SIPMTRX (FIYAT, A1, A2, A3, A4, A5, A6, A7) VALUES (0, 1, 2, 3, 4, 5, 6, 7)"));
    for (int i = 1; i <= 40; ++i)
        db.exec(S("INSERT INTO SIPMTRX (FIYAT, A1, A3, A4, A5, A6, A7) VALUES (:F, 123456789.1234, 223456789.1234, "
                  "323456789.1234, 423456789.1234, 523456789.1234, 987654321.1234)"),
                {{S("F"), i * 100}});
    auto* f = new TFormStokAyPrm(ctx);
    QPointer<TFormStokAyPrm> p(f);
    f->resize(360, 300);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_EQ(f->Grid->rowCount(), 40);
    auto dugme = [&](const char* ad) { return f->findChild<QPushButton*>(QString::fromLatin1(ad)); };
    struct Adim {
        const char* dugme;
        int satir;
    };
    f->Grid->setCurrentCell(5, 2);
    for (const Adim& a : {Adim{"BtnSon", 39}, Adim{"BtnOnceki", 38}, Adim{"BtnIlk", 0}, Adim{"BtnOnceki", 0},
                          Adim{"BtnSonraki", 1}}) {
        QPushButton* b = dugme(a.dugme);
        ASSERT_TRUE(b) << a.dugme;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(f->Grid->currentRow(), a.satir) << a.dugme;
        EXPECT_EQ(f->Grid->currentColumn(), 2) << a.dugme;
    }
    QTest::mouseClick(dugme("BtnDuzenle"), Qt::LeftButton);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && f->Grid->viewport()->isAncestorOf(editor)) << "the cell opens for typing";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, S("42"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate hands the cell over once the key is done
    EXPECT_EQ(f->Grid->item(1, 2)->text(), S("42"));

    auto* sabit = f->findChild<QTableView*>(S("GridFiyat"));
    ASSERT_TRUE(sabit);
    QApplication::processEvents(); // the grid lays out its scroll range
    f->Grid->horizontalScrollBar()->setValue(f->Grid->horizontalScrollBar()->maximum());
    f->Grid->verticalScrollBar()->setValue(f->Grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(f->Grid->horizontalScrollBar()->maximum(), 0) << "the grid is wider than its window " << f->width() << " " << f->Grid->viewport()->width() << " " << f->Grid->horizontalHeader()->length() << " " << f->Grid->horizontalScrollMode();
    EXPECT_TRUE(sabit->isVisible());
    EXPECT_EQ(sabit->verticalScrollBar()->value(), f->Grid->verticalScrollBar()->value());
    const QPoint solUst = f->Grid->viewport()->mapTo(f, QPoint(2, 2));
    const QModelIndex gorunen = sabit->indexAt(sabit->viewport()->mapFrom(f, solUst));
    ASSERT_TRUE(gorunen.isValid()) << "the price column stands at the grid's left edge";
    EXPECT_EQ(gorunen.column(), 0);
    EXPECT_EQ(gorunen.row(), f->Grid->rowAt(2));
    EXPECT_EQ(gorunen.data().toString(), f->Grid->item(gorunen.row(), 0)->text());
    f->Grid->setCurrentCell(39, 0);
    messages.answer(MsgNo);
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
}

} // namespace

#include "testsupport/TurkceDenetim.h"

namespace {

// By name the count lists and pages in the Turkish alphabet's order (Ç after
// C, Ü after U), and a name typed in small letters finds its capitals.
TEST_F(StockCountTest, ByNameListsPagesAndSearchesInTheTurkishOrder)
{
    const QStringList sirali = {S("CAM SİLECEK"), S("ÇELİK HALAT"), S("DİŞLİ"), S("UZUN CIVATA"), S("ÜST KAPAK"), S("ZİNCİR")};
    const QList<int> karisik = {5, 1, 3, 0, 4, 2};
    for (int i = 0; i < karisik.size(); ++i)
        parca(i + 1, S("K%1").arg(i + 1), 1, sirali[karisik[i]]);
    const auto adlar = [](const QList<SayimSatiri>& satirlar) {
        QStringList a;
        for (const SayimSatiri& s : satirlar)
            a << s.STOK_ADI_TR;
        return a;
    };
    EXPECT_EQ(adlar(SayimSayfasi(db, SayimSayfaIstegi{S("1"), SayimSirasi::Ad})), sirali);

    // Pages of two, forwards: each page opens with the last row of the one before.
    SayimSayfaIstegi is{S("1"), SayimSirasi::Ad};
    is.adet = 2;
    QStringList gezilen = adlar(SayimSayfasi(db, is));
    for (int i = 0; i < 10 && gezilen.size() < sirali.size(); ++i) {
        is.baslangic = SayimSayfasi(db, is).last();
        const QStringList sonraki = adlar(SayimSayfasi(db, is));
        ASSERT_FALSE(sonraki.isEmpty());
        EXPECT_EQ(sonraki.first(), gezilen.last());
        gezilen += sonraki.mid(1);
    }
    EXPECT_EQ(gezilen, sirali);

    struct Durum {
        const char* yazilan;
        const char* ilk;
    };
    const Durum durumlar[] = {
        {"çelik", "ÇELİK HALAT"}, {"ÇEL", "ÇELİK HALAT"}, {"ceM", "ÇELİK HALAT"},
        {"üst", "ÜST KAPAK"},     {"dişli", "DİŞLİ"},     {"uz", "UZUN CIVATA"},
    };
    for (const Durum& d : durumlar) {
        SayimSayfaIstegi ara{S("1"), SayimSirasi::Ad};
        ara.ad = QString::fromUtf8(d.yazilan);
        EXPECT_EQ(adlar(SayimSayfasi(db, ara)).value(0), QString::fromUtf8(d.ilk)) << d.yazilan;
    }

    // The statement itself holds no comparison or order outside the Turkish one.
    SayimSayfaIstegi ara{S("1"), SayimSirasi::Ad, {}, S("çİı")};
    ara.baslangic = SayimSayfasi(db, SayimSayfaIstegi{S("1"), SayimSirasi::Ad}).first();
    QVariantMap b;
    EXPECT_EQ(test::TurkceDisiParcalar(SayimSayfaSorgusu(db, ara, b)), QStringList());
}

} // namespace
