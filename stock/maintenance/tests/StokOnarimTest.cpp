/*
 * Tests for the stock repairs, their windows and the maintenance window's stock commands. The
 * fixture has four cards, depot '7', four movements, one opening slip, two kept quantities and a
 * SATIS table. SetUp and TearDown clear the targets and the registered clean-up steps, and
 * TearDown also resets the modal runner, so each test starts without registrations from another.
 * The tests cover the mismatch list and the clean-up with its recount, the refusal while another
 * connection holds a row, and the cost, main-group and newest-code repairs. They also cover
 * progress reported outside the transaction, a cancel that leaves every table unchanged, when the
 * stock commands are enabled, and the printed decimals.
 */
#include "connection/DialogRunner.h"
#include "mainwindow/Targets.h"
#include "maintenance/ekj.h"
#include "stock/StockEntry.h"
#include "stock/StockSchema.h"
#include "stock/ledger/Maliyet.h"
#include "stock/ledger/StokMik.h"
#include "stock/maintenance/OnarimFormlari.h"
#include "stock/maintenance/StokOnarim.h"
#include "money/Money.h"
#include "progress/UzunIs.h"
#include "report/ReportPreview.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "testsupport/CalismaYili.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

using tornaly::text::S;

// Four cards in one depot: some movements lost their document, some kept
// quantities disagree with their movements.
class StokOnarimTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        // The base setup runs first, and then the registries are emptied.
        DbTest::SetUp();
        Targets().clear();
        UnregisterBelgeTemizlikleri();
        // Item 2's replacement codes form the chain B-2 → B-3 → B-4 → B-3, which ends in a
        // two-card cycle.
        const char* satirlar[] = {
            "INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, MALIYET_FYT_TL, PAY, YENI_KOD) "
            "VALUES (1, 'A-1', 'Filtre', 100, 0, '', NULL)", // a card's main group is never NULL: empty
            "INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, MALIYET_FYT_TL, PAY, YENI_KOD) "
            "VALUES (2, 'B-2', 'Balata', 200, 7, '', 'B-3')",
            "INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, MALIYET_FYT_TL, PAY, YENI_KOD) "
            "VALUES (3, 'B-3', 'Balata Yeni', 210, 0, 'P', 'B-4')",
            "INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, MALIYET_FYT_TL, PAY, YENI_KOD) "
            "VALUES (4, 'B-4', 'Balata En Yeni', 220, NULL, 'P', 'B-3')",
            "INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (7, '7', 'Sayım Deposu')",
            // Opening stock of item 1: 10 at 50; a kept sale; an orphan sale; a purchase of item 3.
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (0, 'D', 1, '7', 10, 0, 50)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (10, 'S', 1, '7', 0, 2, 100)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (99, 'S', 2, '7', 0, 3, 200)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (20, 'A', 3, '7', 4, 0, 150)",
            "INSERT INTO FISTK (HRKNO, TIP, ACIKLAMA1, PERSON_KOD, GIRDEPO) VALUES (0, 'D', 'Devir', 'P01', '7')",
            "INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (1, '7', 7)",
            "INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (2, '7', 0)",
            // A document table of a later subsystem, as its clean-up step reads it.
            "CREATE TABLE SATIS (SATIS_NO DOUBLE PRECISION PRIMARY KEY, TIP VARCHAR(1))",
            "INSERT INTO SATIS VALUES (10, 'R')",
        };
        for (const char* sql : satirlar)
            db.exec(S(sql));
    }
    void TearDown() override
    {
        Targets().clear();
        UnregisterBelgeTemizlikleri();
        // The modal runner is reset before the database is torn down.
        SetModalRunner({});
        DbTest::TearDown();
    }
    static void satisTemizliginiKaydet()
    {
        // This step deletes 'S' movements with no SATIS row. SATIS holds only 10, so only the
        // movement of sale 99 goes.
        RegisterBelgeTemizligi({S("Satış stok hareketleri"), {S("DEPOHRK"), S("SATIS")},
                                S("DELETE FROM DEPOHRK WHERE TIP='S' AND NOT EXISTS (SELECT 1 FROM SATIS "
                                  "WHERE SATIS.SATIS_NO=DEPOHRK.SATISNO)")});
    }
    double sayi(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        // Returning −1 when there is no row keeps a missing value apart from a count of 0.
        return q.next() ? q.value(0).toDouble() : -1;
    }
    QList<double> maliyetler()
    {
        QList<double> m;
        Query q(db, S("SELECT MALIYET_FYT_TL FROM STOK ORDER BY STOK_NO"));
        q.exec();
        while (q.next())
            m << q.value(0).toDouble();
        return m;
    }
};

TEST_F(StokOnarimTest, OrphanCleanupRunsTheRegisteredStepsThenRecounts)
{
    // Item 1 keeps 7 against 10-2; item 2 keeps 0 against -3; item 3 has 4 without a kept row.
    ASSERT_EQ(StokMiktariUyusmayanlar(db, S("7")).size(), 3);
    EXPECT_EQ(StokMiktariUyusmayanlar(db, S("7")).at(2).STOK_KOD_NO, S("B-3"))
        << "movements without a kept quantity are listed too";

    satisTemizliginiKaydet();
    RegisterBelgeTemizligi({S("Yok olan belge"), {S("YOKTABLO")}, S("DELETE FROM YOKTABLO")});
    satisTemizliginiKaydet(); // registering again replaces the step
    // The order of the steps is: the sale step, the YOKTABLO step (skipped), the two slip steps,
    // then the recount. The opening movement has SATISNO 0, which matches FISTK's HRKNO 0, so it
    // stays.
    const TOnarimSonucu s = BelgeHareketleriniDuzenle(db);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP='S'")), 1) << "only the orphan sale goes";
    EXPECT_EQ(s.adimlar.first(), (QPair<QString, int>{S("Satış stok hareketleri"), 1}));
    // Item 1 is 10 − 2 = 8. Item 2 loses its −3 sale and is 0. Item 3 gets a row of 4.
    EXPECT_DOUBLE_EQ(sayi(S("SELECT MIKTAR FROM STOKMIK WHERE STOK_NO=1")), 8);
    EXPECT_DOUBLE_EQ(sayi(S("SELECT MIKTAR FROM STOKMIK WHERE STOK_NO=2")), 0);
    EXPECT_DOUBLE_EQ(sayi(S("SELECT MIKTAR FROM STOKMIK WHERE STOK_NO=3")), 4);
    EXPECT_TRUE(StokMiktariUyusmayanlar(db, S("7")).isEmpty());
    EXPECT_TRUE(StokMikFarklari(db, 1e-9).isEmpty()) << "the recount is stock's own";
    EXPECT_TRUE(s.ozet().contains(S("YOKTABLO"))) << s.ozet().toStdString();
    EXPECT_FALSE(s.ozet().contains(S("FISTK"))) << "the slip tables are in the database: their steps run";

    // On consistent data nothing more goes, and the recount still runs.
    const TOnarimSonucu ikinci = BelgeHareketleriniDuzenle(db);
    EXPECT_EQ(ikinci.toplam(), 0);
    EXPECT_EQ(ikinci.adimlar.last().first, S("Stok miktarları yeniden hesaplandı"));
}

TEST_F(StokOnarimTest, RepairOnADatabaseAnotherWorkstationIsPostingToWritesNothing)
{
    satisTemizliginiKaydet();
    Db diger = database->open(S("diger_istasyon"));
    Transaction tr(diger);
    // This no-op update locks the orphan sale's row until the transaction is rolled back.
    diger.exec(S("UPDATE DEPOHRK SET CIKMIK=CIKMIK WHERE SATISNO=99"));
    TFormStokMiktarGuncelle f(ctx);
    messages.answer(MsgYes);
    f.BtnDuzenle->click();
    EXPECT_EQ(messages.texts().first(), S("Belge Hareketleri Güncellensin mi?"));
    EXPECT_TRUE(messages.lastText().startsWith(S("Kayıt başka bir kullanıcı tarafından kullanılıyor")))
        << messages.lastText().toStdString();
    // The first run left all four movements and the old quantity of 7. Once the lock is released,
    // the second run deletes the orphan sale and leaves three movements.
    tr.rollback();
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM DEPOHRK")), 4) << "nothing half-written";
    EXPECT_DOUBLE_EQ(sayi(S("SELECT MIKTAR FROM STOKMIK WHERE STOK_NO=1")), 7);

    messages.answer(MsgYes);
    f.BtnDuzenle->click();
    EXPECT_TRUE(messages.lastText().startsWith(S("Belge Hareketleriniz Güncellendi.")));
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM DEPOHRK")), 3);
}

TEST_F(StokOnarimTest, InitialCostMainGroupAndNewestCodes)
{
    // With 10% the factor is 0.9, so the prices 200, 210 and 220 give 180, 189 and 198. Item 1
    // keeps 0 because of its opening movement of 10 at 50.
    BaslangicMaliyetiYaz(db, 10);
    EXPECT_EQ(maliyetler(), (QList<double>{0, 180, 189, 198})) << "item 1 has an opening value";

    // The administrator's repair, whatever window calls it.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.u_type, {"K", "S", ""},
                                     [&] { AnagrupAta(ctx, db); });
    ctx.AktifKullanici.u_type = S("A");
    AnagrupAta(ctx, db);
    // Cards 1 and 2 had an empty main group and are now 'P', so all four cards are 'P'.
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE PAY='P'")), 4);

    const QHash<QString, QString> yeni{{S("A"), S("B")}, {S("B"), S("C")}, {S("C"), S("C")},
                                       {S("X"), S("Y")}, {S("Y"), S("X")}};
    const auto f = [&](const QString& k) { return yeni.value(k); };
    EXPECT_EQ(EnYeniKod(f, S("A"), S("B")), S("C")) << "an item naming itself ends the chain";
    EXPECT_EQ(EnYeniKod(f, S("X"), S("Y")), S("X")) << "a two-item cycle ends where a code repeats";
    EXPECT_EQ(EnYeniKod(f, S("C"), S("C")), S("C"));
    // Z has no entry, so the walk stops after recording Z.
    EXPECT_EQ(EnYeniKod(f, S("Q"), S("Z")), S("Z"));

    StokYeniKodlariniGuncelle(db);
    Query q(db, S("SELECT YENI_KOD_SON FROM STOK ORDER BY STOK_NO"));
    q.exec();
    QStringList son;
    while (q.next())
        son << q.str(S("YENI_KOD_SON"));
    // A-1 has no replacement and keeps its own code. B-2 walks B-3, B-4, then repeats B-3, so it
    // ends at B-4. B-3 walks B-4, then B-3, then repeats, so it ends at B-3. B-4 walks B-3, then
    // B-4, then repeats, so it ends at B-4.
    EXPECT_EQ(son, (QStringList{S("A-1"), S("B-4"), S("B-3"), S("B-4")}));
}

TEST_F(StokOnarimTest, NewestCodeProgressIsToldOutsideTheTransaction)
{
    // 250 items in one chain each: the window is told the progress twice.
    Transaction tr(db);
    // Card Z-i is replaced by Z-(i+1). Z-250 has no card, so every one of these chains ends at
    // Z-250.
    for (int i = 0; i < 250; ++i)
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, YENI_KOD) VALUES (:N, :K, :Y)"),
                {{S("N"), 100 + i}, {S("K"), S("Z-%1").arg(i)}, {S("Y"), S("Z-%1").arg(i + 1)}});
    tr.commit();
    QList<int> adimlar;
    QList<bool> islemIcinde;
    StokYeniKodlariniGuncelle(db, [&](int n) {
        adimlar << n;
        islemIcinde << db.inTransaction();
    });
    // Together with the fixture's three chains there are 253, so progress fires at 100 and 200
    // only.
    EXPECT_EQ(adimlar, (QList<int>{100, 200}));
    EXPECT_EQ(islemIcinde, (QList<bool>{false, false})) << "the window handles events only outside the transaction";
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE YENI_KOD_SON='Z-250'")), 250);
}

// Each stock repair of the maintenance window runs under the progress
// window: "İptal" at its last step, when its work is done and not yet
// stored, leaves every table as it was; the same repair without a cancel
// changes what it repairs.
TEST_F(StokOnarimTest, ARepairCancelledBeforeItIsStoredWritesNothing)
{
    satisTemizliginiKaydet();
    ctx.AktifKullanici.stok = S("Y");
    ctx.AktifKullanici.diger06 = S("E");
    // These rights enable the stock commands, and the administrator type is needed for the
    // main-group and newest-code repairs.
    ctx.AktifKullanici.stok_fiyat = 2;
    ctx.AktifKullanici.maliyet = S("Y");
    ctx.AktifKullanici.u_type = S("A");
    ctx.StokIskonto = 10;
    db.exec(S("INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) "
              "VALUES (0, 'D', 2, '7', 3, 0, 40)"));
    stock::RegisterEntryPoints();
    // The runner clicks BtnDuzenle on any dialog that has one, so the documents' repair runs
    // without a person.
    SetModalRunner([&](QDialog& d) {
        if (auto* b = d.findChild<QPushButton*>(S("BtnDuzenle")))
            b->click();
        return int(QDialog::Accepted);
    });
    auto* f = new TBakimForm(ctx);
    f->show();
    struct Onarim {
        const char* komut;
        bool soru; // asks before it runs
    };
    for (const Onarim& o : {Onarim{"BelgeStokHareketleri", true}, Onarim{"BaslangicMaliyeti", true},
                            Onarim{"StokMaliyetiHesapla", true}, Onarim{"AnagrupAta", true},
                            Onarim{"StokYeniKodlari", false}}) {
        SCOPED_TRACE(o.komut);
        const QStringList once = test::DatabaseSnapshot(db);
        {
            test::IptalAdimda iptal(1);
            messages.clear();
            if (o.soru)
                messages.answer(MsgYes);
            f->komut(S(o.komut))->trigger();
            EXPECT_TRUE(iptal.gorundu);
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni());
            // The snapshot taken after the cancel must match the one taken before.
            EXPECT_EQ(test::DatabaseSnapshot(db), once);
        }
        if (o.soru)
            messages.answer(MsgYes);
        f->komut(S(o.komut))->trigger();
        // The same command run without a cancel must change at least one table.
        EXPECT_NE(test::DatabaseSnapshot(db), once) << messages.lastText().toStdString();
    }
    f->close();
}

TEST_F(StokOnarimTest, MaintenanceWindowRunsStocksRoutinesOnlyWhenStockIsLinked)
{
    const QStringList stokKomutlari{S("BelgeStokHareketleri"), S("StokMiktariUyusmayan"), S("BaslangicMaliyeti"),
                                    S("StokMaliyetiHesapla"), S("AnagrupAta"), S("StokYeniKodlari")};
    // A stock clerk with the price, cost and stock-slip rights.
    ctx.AktifKullanici.stok = S("Y");
    ctx.AktifKullanici.diger06 = S("E");
    ctx.AktifKullanici.stok_fiyat = 2;
    ctx.AktifKullanici.maliyet = S("Y");
    // The newest-code and main-group repairs are the administrator's.
    ctx.AktifKullanici.u_type = S("A");
    auto* f = new TBakimForm(ctx);
    f->show();
    for (const QString& k : stokKomutlari)
        EXPECT_FALSE(f->komut(k)->isEnabled()) << k.toStdString() << ": the stock library is not registered";

    stock::RegisterEntryPoints();
    for (const QString& k : stokKomutlari)
        ASSERT_TRUE(f->komut(k)->isEnabled()) << k.toStdString();

    // "Stok Maliyeti Hesapla" from the window and stock's own recalculation agree.
    db.exec(S("INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) "
              "VALUES (0, 'D', 2, '7', 3, 0, 40)"));
    messages.answer(MsgYes);
    f->komut(S("StokMaliyetiHesapla"))->trigger();
    EXPECT_EQ(messages.texts().first(), S("Stok Maliyetleri Güncellenecektir! Devam Etmek İstiyor musunuz?"));
    EXPECT_TRUE(messages.lastText().startsWith(S("Maliyetler Güncellendi."))) << messages.lastText().toStdString();
    const QList<double> pencereden = maliyetler();
    // The expected costs are 50 for item 1, from its opening 10 at 50, and 40 for item 2, from the
    // opening 3 at 40 inserted above.
    EXPECT_NEAR(pencereden.at(0), 50, 1e-6);
    EXPECT_NEAR(pencereden.at(1), 40, 1e-6);
    // Every cost is overwritten with 999 so that the direct recalculation can be compared with the
    // window's result.
    db.exec(S("UPDATE STOK SET MALIYET_FYT_TL=999"));
    MaliyetYenidenHesapla(db);
    EXPECT_EQ(maliyetler().mid(0, 2), pencereden.mid(0, 2));
    EXPECT_EQ(maliyetler().mid(2), (QList<double>{999, 999})) << "cards without receipts keep their cost";

    messages.answer(MsgNo);
    f->komut(S("AnagrupAta"))->trigger();
    // Answering No leaves only cards 3 and 4 with 'P'.
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE PAY='P'")), 2) << "No changes nothing";
    messages.answer(MsgYes);
    f->komut(S("AnagrupAta"))->trigger();
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE PAY='P'")), 4);

    f->komut(S("StokYeniKodlari"))->trigger();
    EXPECT_TRUE(messages.lastText().startsWith(S("Güncelleme Tamamlandı.")));
    // B-2 and B-4 both end at B-4.
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE YENI_KOD_SON='B-4'")), 2);

    // The two windows open modally through the registry.
    QStringList acilan;
    // The runner records each dialog's object name, so the test can check that both windows
    // opened.
    SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        if (auto* b = d.findChild<QPushButton*>(S("BtnDuzenle")))
            b->click();
        return int(QDialog::Accepted);
    });
    satisTemizliginiKaydet();
    messages.answer(MsgYes);
    f->komut(S("BelgeStokHareketleri"))->trigger();
    f->komut(S("StokMiktariUyusmayan"))->trigger();
    EXPECT_EQ(acilan, (QStringList{S("FormStokMiktarGuncelle"), S("FormStkMikUyaman")}));
    // After the window ran the clean-up and the recount, the kept quantities match the ledger.
    EXPECT_TRUE(StokMikFarklari(db, 1e-9).isEmpty()) << "the clean-up ran from the window";
    f->close();
    delete f;
}

// The list of quantities that disagree with their movements prints both
// quantities with their two decimals in every working year.
TEST_F(StokOnarimTest, TheMismatchListPrintsQuantitiesWithTheirDecimalsInEveryYear)
{
    // Item 1 now keeps 7.5 against movements of 10 − 2 = 8.
    db.exec(S("UPDATE STOKMIK SET MIKTAR = 7.5 WHERE STOK_NO = 1"));
    ctx.Database1 = db;
    for (const char* yil : {"2004", "2026"}) {
        SCOPED_TRACE(yil);
        const test::CalismaYiliAyari ayar(ctx, yil);
        TFormStkMikUyaman f(ctx);
        f.show();
        f.LookupDepo->setCurrentIndex(f.LookupDepo->findData(S("7")));
        ASSERT_GT(f.Grid->rowCount(), 0);
        QStringList sayfa;
        // The zero timer fires once the preview's modal loop is running. It reads page 1 and
        // rejects the preview, which lets the click return.
        QTimer::singleShot(0, [&] {
            if (auto* o = qobject_cast<report::TFormOnizleme*>(QApplication::activeModalWidget())) {
                sayfa = o->document().texts(1);
                o->reject();
            }
        });
        f.BtnListe->click();
        // In the ",0.00" pattern with a decimal comma, 7.5 prints as "7,50" and 8 as "8,00".
        EXPECT_TRUE(sayfa.contains(S("7,50"))) << "kept quantity: " << sayfa.join(S("|")).toStdString();
        EXPECT_TRUE(sayfa.contains(S("8,00"))) << "movements' quantity: " << sayfa.join(S("|")).toStdString();
    }
}

} // namespace
