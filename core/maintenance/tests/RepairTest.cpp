/*
 * Exercises the maintenance tools against a small SQL database: the account-code rename and its
 * window, the document counter repair, the system management window's commands, rights, outside
 * programs and status bar, and the disk and version checks. RepairTest builds the tables and rows
 * in SetUp, and the tests read results back through say and sayi, which take column N of the first
 * row. BakimFormTest adds a TearDown that drops registered targets and the storage probe, so one
 * window test's registrations do not reach the next. Window tests trigger a command's action or
 * call calistir, queuing the answer to any question on messages before the trigger.
 */
#include "connection/DialogRunner.h"
#include "controls/ColorButton.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "dm/DATA1.h"
#include "maintenance/Bakim.h"
#include "maintenance/CarKDegis.h"
#include "maintenance/VeriOnarim.h"
#include "maintenance/ekj.h"
#include "mainwindow/SeparatePrograms.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "settings/Settings.h"
#include "services/CariSecici.h"
#include "progress/UzunIs.h"
#include "testsupport/CapsLockSupport.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/ProgramSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

using namespace tornaly;

namespace {

using tornaly::text::S;

// A small company with the stock and document tables the repairs read: some
// rows lost their document, some quantities disagree with their movements.
class RepairTest : public test::DbTest {
protected:
    void SetUp() override
    {
        // The base setup runs first; every statement below goes through the db it leaves.
        DbTest::SetUp();
        // The areas declare their account-code columns when linked; core's test declares these.
        CariKodKolonlariTanimla(S("test"), {
            {"ALIS", "CARIKOD"}, {"CARI", "CARI_KOD"}, {"CARIHRK", "CARI_KOD"}, {"DEPOHRK", "CARIKOD"},
            {"ISEMRI", "CARI_KOD"}, {"SATIS", "CARIKOD"}, {"SERFAT", "MUSTERI_KOD"}, {"SERFAT", "CARI_KOD"},
            {"ARAMAPER", "CARI_KOD"}});
        // The column widths matter below: CARIHRK.CARI_KOD holds 15 characters, fewer than the
        // long code of the rollback check. SERFAT and ISEMRI are not created here.
        for (const char* sql : {
                 "CREATE TABLE STOK (STOK_NO DOUBLE PRECISION PRIMARY KEY, STOK_KOD_NO VARCHAR(25), "
                 "STOK_ADI_TR VARCHAR(45), SAT_FYT_TL DOUBLE PRECISION, MALIYET_FYT_TL DOUBLE PRECISION, "
                 "PAY VARCHAR(1), YENI_KOD VARCHAR(25), YENI_KOD_SON VARCHAR(25))",
                 "CREATE TABLE DEPO (DEPO_KODU VARCHAR(11), DEPO_ADI VARCHAR(30))",
                 "CREATE TABLE DEPOHRK (SATISNO DOUBLE PRECISION, ISEMRINO VARCHAR(7), TIP VARCHAR(1), "
                 "STOK_NO DOUBLE PRECISION, DEPO_KODU VARCHAR(11), GIRMIK DOUBLE PRECISION DEFAULT 0, "
                 "CIKMIK DOUBLE PRECISION DEFAULT 0, FIYAT DOUBLE PRECISION, CARIKOD VARCHAR(15))",
                 "CREATE TABLE STOKMIK (STOK_NO DOUBLE PRECISION, DEPO_KOD VARCHAR(11), MIKTAR DOUBLE PRECISION, "
                 "PRIMARY KEY (STOK_NO, DEPO_KOD))",
                 "CREATE TABLE SATIS (SATIS_NO DOUBLE PRECISION PRIMARY KEY, TIP VARCHAR(1), CARIKOD VARCHAR(15))",
                 "CREATE TABLE SATISAYR (SATIS_NO DOUBLE PRECISION, SIRA INTEGER)",
                 "CREATE TABLE ALIS (ALIS_NO DOUBLE PRECISION PRIMARY KEY, TIP VARCHAR(1), CARIKOD VARCHAR(15))",
                 "CREATE TABLE ALISAYR (ALIS_NO DOUBLE PRECISION, STOK_NO DOUBLE PRECISION, MIKTAR DOUBLE PRECISION, "
                 "GER_TUT DOUBLE PRECISION)",
                 "CREATE TABLE CARI (CARI_KOD VARCHAR(15) PRIMARY KEY, FIRMA_ADI VARCHAR(45), AKTARILDI SMALLINT)",
                 "CREATE TABLE CARIHRK (CARI_KOD VARCHAR(15), TUTAR DOUBLE PRECISION)",
                 "CREATE TABLE NEWSTOK (YENINO DOUBLE PRECISION)",
                 "CREATE TABLE NEWALIS (YENINO DOUBLE PRECISION)",
                 "CREATE TABLE NEWSATIS (YENINO DOUBLE PRECISION, SABITHARF VARCHAR(3), FATNO DOUBLE PRECISION)",
             })
            db.exec(S(sql));
        // Worked figures the tests rely on: STOK numbers reach 4 with NEWSTOK at 3, ALIS reaches
        // 20 with no NEWALIS row, and SATIS reaches 11 with two NEWSATIS rows whose FATNO is 5 and
        // 9. Account C1 has two CARIHRK rows, two sales and one purchase; C2 has one CARIHRK row.
        // SATISAYR 99 and ALISAYR 77 have no header row, and STOK rows 3 and 4 carry PAY 'P' with
        // YENI_KOD values pointing at each other.
        const char* satirlar[] = {
            "INSERT INTO STOK VALUES (1, 'A-1', 'Filtre', 100, 0, NULL, NULL, NULL)",
            "INSERT INTO STOK VALUES (2, 'B-2', 'Balata', 200, 0, '', 'B-3', NULL)",
            "INSERT INTO STOK VALUES (3, 'B-3', 'Balata Yeni', 210, 0, 'P', 'B-4', NULL)",
            "INSERT INTO STOK VALUES (4, 'B-4', 'Balata En Yeni', 220, 0, 'P', 'B-3', NULL)",
            "INSERT INTO DEPO VALUES ('1', 'Ana Depo')",
            "INSERT INTO SATIS VALUES (10, 'İ', 'C1')",
            "INSERT INTO SATIS VALUES (11, 'S', 'C1')",
            "INSERT INTO SATISAYR VALUES (10, 1)",
            "INSERT INTO SATISAYR VALUES (99, 1)",
            "INSERT INTO ALIS VALUES (20, 'F', 'C1')",
            "INSERT INTO ALISAYR VALUES (20, 1, 10, 800)",
            "INSERT INTO ALISAYR VALUES (77, 1, 5, 500)",
            // Opening stock of item 1: 10 at 50; a kept sale; a sale of the wrong kind; an orphan sale.
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (0, 'D', 1, '1', 10, 0, 50)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (10, 'S', 1, '1', 0, 2, 100)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (11, 'S', 1, '1', 0, 1, 100)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (99, 'S', 2, '1', 0, 3, 200)",
            "INSERT INTO DEPOHRK (SATISNO, TIP, STOK_NO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT) VALUES (20, 'A', 3, '1', 4, 0, 150)",
            "INSERT INTO STOKMIK VALUES (1, '1', 7)",
            "INSERT INTO STOKMIK VALUES (2, '1', 0)",
            "INSERT INTO CARI VALUES ('C1', 'Birinci Cari', 1)",
            "INSERT INTO CARI VALUES ('C2', 'İkinci Cari', 1)",
            "INSERT INTO CARIHRK VALUES ('C1', 10)",
            "INSERT INTO CARIHRK VALUES ('C1', 20)",
            "INSERT INTO CARIHRK VALUES ('C2', 30)",
            "INSERT INTO NEWSTOK VALUES (3)",
            "INSERT INTO NEWSATIS VALUES (5, 'A', 5)",
            "INSERT INTO NEWSATIS VALUES (6, 'B', 9)",
        };
        for (const char* sql : satirlar)
            db.exec(S(sql));
    }

    // Reads a count or a flag as an integer; the query must name its value N.
    qint64 say(const char* sql)
    {
        Query q(db, S(sql));
        q.exec();
        // An empty result gives -1, so "no row" stays apart from a count of 0.
        return q.next() ? q.integer(S("N")) : -1;
    }
    // Same as say for values stored as DOUBLE PRECISION, such as the counters; -1 again means no
    // row.
    double sayi(const char* sql)
    {
        Query q(db, S(sql));
        q.exec();
        return q.next() ? q.num(S("N")) : -1;
    }
};

// Each refusal returns its message in hata and leaves the tables as they were; a rename moves the
// declared account-code columns, and a database error partway through keeps none of them.
TEST_F(RepairTest, AccountCodeRenameIsAllOrNothing)
{
    // C2 already has a CARI row, so the new code is refused as in use.
    EXPECT_EQ(CariKodDegistir(db, S("C1"), S("C2")).hata,
              S("Yeni Verilen Kod Kullanımda, Lütfen Kullanılmayan Bir kod Veriniz!"));
    // YOK has no CARI row, so the old code is not found.
    EXPECT_EQ(CariKodDegistir(db, S("YOK"), S("C9")).hata, S("Değiştirilmek İstenen Cari kod Bulunamadı!"));
    // An empty code gets its own message, apart from the not-found one.
    EXPECT_EQ(CariKodDegistir(db, S(""), S("C9")).hata, S("Cari kodlar Boş Olamaz!"));
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM CARIHRK WHERE CARI_KOD='C1'"), 2) << "refusals change nothing";

    // C9 is free, so this rename goes through and returns an empty hata.
    const TCariKodDegisimi d = CariKodDegistir(db, S("C1"), S("C9"));
    ASSERT_TRUE(d.hata.isEmpty());
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM CARIHRK WHERE CARI_KOD='C9'"), 2);
    // Both SATIS rows, 10 and 11, carried C1 and move together.
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM SATIS WHERE CARIKOD='C9'"), 2);
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM ALIS WHERE CARIKOD='C9'"), 1);
    // AKTARILDI was 1 for C1 in SetUp; the renamed account reads 0.
    EXPECT_EQ(say("SELECT AKTARILDI AS N FROM CARI WHERE CARI_KOD='C9'"), 0) << "sent to accounting again";
    // The other account keeps its single row.
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM CARIHRK WHERE CARI_KOD='C2'"), 1);
    // ISEMRI.CARI_KOD is a declared column whose table this fixture never creates, yet the summary
    // names it.
    EXPECT_TRUE(d.sonuc.ozet().contains(S("ISEMRI.CARI_KOD")));

    // A failing column rolls back the columns renamed before it.
    db.exec(S("CREATE TABLE SERFAT (MUSTERI_KOD VARCHAR(3), CARI_KOD VARCHAR(15))"));
    // SERFAT, created just above, takes only 3 characters in MUSTERI_KOD, and the 16-character
    // code below cannot fit there.
    db.exec(S("INSERT INTO SERFAT VALUES ('C9', 'C9')"));
    try {
        CariKodDegistir(db, S("C9"), S("UZUN-BIR-KOD-123"));
        // An engine that does not enforce VARCHAR lengths, as SQLite does not, lets the call
        // succeed and never enters the catch block; only PostgreSQL must throw.
        if (db.backend() == Backend::PostgreSQL)
            FAIL() << "the short column should refuse the long code";
    } catch (const DbError&) {
        // After the throw the two CARIHRK rows and the CARI row still carry C9: nothing of the
        // partial rename is kept.
        EXPECT_EQ(say("SELECT COUNT(*) AS N FROM CARIHRK WHERE CARI_KOD='C9'"), 2);
        EXPECT_EQ(say("SELECT COUNT(*) AS N FROM CARI WHERE CARI_KOD='C9'"), 1);
    }
}

TEST_F(RepairTest, RenameWindowAsksThenRenames)
{
    TFormCarKDegis f(ctx);
    f.EditESKI->setText(S("C1"));
    // Entering the old code looks the account up and shows it in the label as code, dash, name.
    f.EditESKIEnter();
    EXPECT_EQ(f.LblEskiAd->text(), S("C1 - Birinci Cari"));
    f.EditYENI->setText(S("C2"));
    // C2 is taken, so the click shows the refusal without asking.
    f.BtnDegistir->click();
    EXPECT_EQ(messages.lastText(), S("Yeni Verilen Kod Kullanımda, Lütfen Kullanılmayan Bir kod Veriniz!"));
    f.EditYENI->setText(S("C7"));
    // The No answer is queued before the click that asks the confirmation question.
    messages.answer(MsgNo);
    f.BtnDegistir->click();
    EXPECT_EQ(messages.lastText(), S("C1 kodu C7 ile değiştirilecektir. Onaylıyormusunuz?"));
    // Answering No leaves C1 as it was: no CARI row has C7.
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM CARI WHERE CARI_KOD='C7'"), 0);
    messages.answer(MsgYes);
    f.BtnDegistir->click();
    // Yes to the same question renames, moving C1's two movement rows.
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM CARIHRK WHERE CARI_KOD='C7'"), 2);
}

// "Cari Seç" picks the code to change through the accounts' picker, and the
// picked account is looked up as a typed one; without a picker it stays off.
TEST_F(RepairTest, RenameWindowPicksTheAccountToRename)
{
    {
        // With the picker unset, a window built now keeps "Cari Seç" disabled.
        SetCoreCariSecici({});
        TFormCarKDegis f(ctx);
        EXPECT_FALSE(f.BtnCariSec->isEnabled());
    }
    QString secilecek = S("C1");
    // The picker captures secilecek by reference, so clearing it later makes the next pick return
    // an empty code, as a cancel does.
    SetCoreCariSecici([&](SessionContext&, QWidget*) { return secilecek; });
    TFormCarKDegis f(ctx);
    f.show();
    ASSERT_TRUE(f.BtnCariSec->isEnabled());
    f.BtnCariSec->click();
    EXPECT_EQ(f.EditESKI->text(), S("C1"));
    EXPECT_EQ(f.LblEskiAd->text(), S("C1 - Birinci Cari"));
    secilecek.clear(); // cancelled: the field keeps its code
    f.BtnCariSec->click();
    // An empty pick leaves the field and its label as they were.
    EXPECT_EQ(f.EditESKI->text(), S("C1"));
    // The picker is reset so that later tests do not see this one.
    SetCoreCariSecici({});
}

// Only user type A may run the counter repair; the letters K, S and an empty type are each refused
// whatever window calls it.
TEST_F(RepairTest, CounterRepairAndCostTools)
{
    // The administrator's repair, whatever window calls it.
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.u_type, {"K", "S", ""},
                                     [&] { BelgeReferansNolariGuncelle(ctx, db); });
    // With type A the repair runs and returns its summary.
    ctx.AktifKullanici.u_type = S("A");
    // From the fixture: NEWSTOK 3 becomes 5, one past the highest STOK_NO 4; NEWALIS gets a row
    // holding 21, one past ALIS_NO 20; NEWSATIS becomes 12, one past SATIS_NO 11.
    const TOnarimSonucu s = BelgeReferansNolariGuncelle(ctx, db);
    EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWSTOK"), 5);
    EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWALIS"), 21) << "a counter without a row gets one";
    // The two NEWSATIS rows end as one.
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM NEWSATIS"), 1);
    EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWSATIS"), 12);
    EXPECT_DOUBLE_EQ(sayi("SELECT FATNO AS N FROM NEWSATIS"), 9) << "series columns keep their highest value";
    // NEWFIS has no table in this fixture, yet the summary names it.
    EXPECT_TRUE(s.ozet().contains(S("NEWFIS")));

    // With STOK and ALIS emptied, both counters restart at 1 rather than one past their old
    // values.
    db.exec(S("DELETE FROM STOK"));
    db.exec(S("DELETE FROM ALIS"));
    BelgeReferansNolariGuncelle(ctx, db);
    EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWSTOK"), 1) << "an empty database starts at 1";
    EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWALIS"), 1);
}

// Adds cleanup for the window tests: registered targets and the storage probe outlive a test, so
// they are cleared before the base teardown.
class BakimFormTest : public RepairTest {
protected:
    void TearDown() override
    {
        // A target left registered would keep its command enabled in the next test.
        Targets().clear();
        SetStorageProbe({});
        RepairTest::TearDown();
    }
};

// The system window opens with the focus on its button panel, and where and
// as large as it was left.
TEST_F(BakimFormTest, OpensWithTheFocusOnTheButtonsWhereItWasLeft)
{
    ctx.AktifKullanici.u_type = S("A");
    // The place and size set on the first window and expected back on the second.
    const QRect yer(70, 60, 900, 500);
    {
        auto* f = new TBakimForm(ctx);
        f->show();
        // Activation is awaited so that the focus the window sets when shown has settled before it
        // is read.
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QWidget* odak = QApplication::focusWidget();
        ASSERT_TRUE(odak);
        EXPECT_TRUE(qobject_cast<QPushButton*>(odak)) << odak->metaObject()->className();
        // The focused button sits directly on the PanelButonlar panel.
        EXPECT_EQ(odak->parentWidget()->objectName(), S("PanelButonlar"));
        f->setGeometry(yer);
        // Closing stores the geometry in the settings file, which the next window reads when
        // shown.
        f->close();
    }
    auto* f = new TBakimForm(ctx);
    f->show();
    EXPECT_EQ(f->geometry().size(), yer.size());
    EXPECT_EQ(f->geometry().topLeft(), yer.topLeft());
    const QString ad = f->objectName();
    f->close();
    // The stored place is erased under the window's object name, so later tests start without a
    // remembered place.
    WriteSetting(S("Kalvesa"), ad, S("Yer"), QString(), StoreFile);
}

// "Stok Fişleri" is one of the window's hidden colour buttons: it takes no
// place on the panel and its command still opens the stock slips; the
// panel's buttons are the common ones.
TEST_F(BakimFormTest, TheStockSlipsButtonIsHidden)
{
    ctx.AktifKullanici.u_type = S("A");
    auto* f = new TBakimForm(ctx);
    f->show();
    // StokFisleri still has a button, a TColorButton, only hidden.
    ASSERT_TRUE(f->buton(S("StokFisleri")));
    EXPECT_TRUE(qobject_cast<TColorButton*>(f->buton(S("StokFisleri"))));
    EXPECT_FALSE(f->buton(S("StokFisleri"))->isVisible());
    EXPECT_TRUE(f->buton(S("HizliSayim"))->isVisible());
    // A common panel button is a plain QPushButton and is shown.
    EXPECT_TRUE(qobject_cast<QPushButton*>(f->buton(S("HizliSayim"))));
    f->close();
}

// "Veri Düzenleme" lists the data tools in their order, even for the
// administrator, and nothing besides them.
TEST_F(BakimFormTest, TheDataMenuListsItsToolsAndNothingElse)
{
    ctx.AktifKullanici.u_type = S("A");
    auto* f = new TBakimForm(ctx);
    f->show();
    QStringList girisler;
    // Separators and hidden entries are skipped; only visible texts count, in menu order.
    for (QAction* a : f->menu(S("VeriDuzenleme"))->actions())
        if (a->isVisible() && !a->isSeparator())
            girisler << a->text();
    // The expected list; one entry's text ends with a space, and the comparison is exact.
    const QStringList beklenen = {
        S("Cari Kod Değiştirme"), S("Şase Değiştirme"), S("Sayım Öncesi Döküm"), S("Hızlı Sayım Girişi"),
        S("Belge/Stok Hareketlerini Güncelle "), S("Belge Referans Noları Güncelle"),
        S("Stok Miktarı Depo Hareketi İle Uyuşmayan Ürünler"), S("Barkod Okuyucu Testi"),
        S("Fiyat Disketinden Stokları Güncelle"), S("Stok/Ay Parametre Matrisi"), S("Stok Yeni Kodlarını Güncelle"),
        S("Anagrubu olmayan stoklara YP grubunu ata"), S("DBF ten Veri Aktarımı")};
    EXPECT_EQ(girisler, beklenen);
    // DefterKontrolu is no command of this window: the lookup returns null rather than a hidden
    // action.
    EXPECT_EQ(f->komut(S("DefterKontrolu")), nullptr);
    f->close();
}

TEST_F(BakimFormTest, CommandsFollowTheRegistryAndTheRights)
{
    Targets().clear();
    ctx.AktifKullanici.u_type = S("A");
    // These rights leave FirmaBilgileri disabled and CariKodDegistirme enabled below, for all that
    // the user is of type A.
    ctx.AktifKullanici.parametre = S("H");
    ctx.AktifKullanici.cari = S("Y");
    auto* f = new TBakimForm(ctx);
    f->show();
    // After Targets().clear() nothing is registered under the backup target, so both the entry and
    // its button are off.
    EXPECT_FALSE(f->komut(S("YedekAl"))->isEnabled()) << "the backup module is not registered";
    EXPECT_FALSE(f->buton(S("YedekAl"))->isEnabled());
    // The whole IlkOnce menu is disabled in this state.
    EXPECT_FALSE(f->menu(S("IlkOnce"))->isEnabled());
    EXPECT_FALSE(f->buton(S("FirmaBilgileri"))->isEnabled()) << "the panel button obeys the right too";
    EXPECT_TRUE(f->komut(S("CariKodDegistirme"))->isEnabled());
    EXPECT_TRUE(f->komut(S("BelgeReferansNolari"))->isEnabled());

    int yedek = 0;
    // The routine receives the window as the request's owner.
    RegisterRoutine(QString::fromLatin1(entry::ShowBackupForm), [&](const OpenRequest& r) {
        ++yedek;
        EXPECT_EQ(r.owner, f);
    });
    // Registering updates the window already open; it need not be reopened.
    EXPECT_TRUE(f->komut(S("YedekAl"))->isEnabled()) << "lights up when the module registers";
    f->buton(S("YedekAl"))->click();
    EXPECT_EQ(yedek, 1);

    // Yes is queued for the question the repair asks first.
    messages.answer(MsgYes);
    f->komut(S("BelgeReferansNolari"))->trigger();
    EXPECT_TRUE(messages.texts().contains(S("Belge Referans Noları Güncellensin mi?")));
    // The last message is the completion report, and NEWSTOK reaches 5 as in the direct call.
    EXPECT_TRUE(messages.lastText().startsWith(S("Güncelleme Tamamlandı.")));
    EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWSTOK"), 5);

    // The log: an embedded database's journal is written back and cut; a
    // server keeps its own.
    messages.clear();
    // Yes is queued for the log command's question.
    messages.answer(MsgYes);
    f->komut(S("LogTemizle"))->trigger();
    // On SQLite the journal is the database file's name plus -wal: the user is asked, told it was
    // cleared and then shown its current size; on other backends only a note that the command
    // changes nothing.
    if (db.backend() == Backend::SQLite) {
        EXPECT_TRUE(messages.contains(S("İşleme Devam Etmek İstiyor musunuz?")));
        EXPECT_TRUE(messages.contains(QFileInfo(db.profile().filePath).fileName()
                                      + S("-wal dosyasını temizleme işlemi tamamlanmıştır.")))
            << messages.texts().join(S(" | ")).toStdString();
        EXPECT_TRUE(messages.lastText().startsWith(S("LOG Dosyasının şimdiki boyutu = "))) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWSTOK"), 5) << "the data stay";
    } else {
        EXPECT_TRUE(messages.lastText().contains(S("Bu komut hiçbir şeyi değiştirmez.")));
    }
    f->close();
}

// "Kullanıcı Hakları", "Version Kontrol Et" and "Veri Tabanı Güncelle" start
// their outside programs as the main window starts the list program: the
// user-rights program with the login text (the passwords in its environment)
// unless its window is already open, the other two as they are; a missing
// one is named.
TEST_F(BakimFormTest, TheOutsideProgramsOfTheWindowStartAsTheListProgramDoes)
{
    Targets().clear();
    ctx.AktifKullanici.u_type = S("A");
    // parametre Y leaves the outside programs of the Faydali menu enabled.
    ctx.AktifKullanici.parametre = S("Y");
    ctx.AktifKullanici.login = S("ahmet");
    ctx.AktifKullanici.password = S("Gizli123");
    auto* f = new TBakimForm(ctx);
    f->show();
    // Visible entries of the Faydali menu, in order.
    QStringList faydali;
    for (QAction* a : f->menu(S("Faydali"))->actions())
        if (a->isVisible())
            faydali << a->text();
    EXPECT_EQ(faydali, (QStringList{S("Version Kontrol Et"), S("Kalvesa Klasörünü Aç"), S("Veri Tabanı Güncelle"),
                                    S("Yedek Al"), S("Veri Tabanı Log Dosyasını Temizle")}));

    // Records program starts and window-raise requests instead of running anything.
    test::ProgramBaslatmalari programlar;
    QTemporaryDir klasor;
    // Stores a program's path in the settings section that the starter reads.
    const auto yerlestir = [&](const QString& ad, const QString& yol) {
        WriteSetting(S("Kalvesa"), ProgramSettingsSection(), ad, yol);
    };
    // The paths are blanked again however the test ends.
    const auto geri = qScopeGuard([&] {
        for (const char* ad : {"sifre.exe", "GuncelTornaly.exe", "Pelinorkav.exe"})
            yerlestir(S(ad), {});
    });
    struct Case {
        const char* komut;
        const char* program;
        // Whether the program is started with the login arguments.
        bool oturum;
    };
    for (const Case& c : {Case{"KullaniciHaklari", "sifre.exe", true}, Case{"VersionKontrol", "GuncelTornaly.exe", false},
                          Case{"VeriTabaniGuncelle", "Pelinorkav.exe", false}}) {
        SCOPED_TRACE(c.komut);
        EXPECT_TRUE(f->komut(S(c.komut))->isEnabled());
        // Missing: named, nothing started.
        yerlestir(S(c.program), klasor.filePath(S("yok")));
        // The path stored just above names a file absent from the temporary folder.
        messages.clear();
        programlar.baslatilan.clear();
        f->komut(S(c.komut))->trigger();
        EXPECT_TRUE(programlar.baslatilan.isEmpty());
        ASSERT_EQ(messages.count(), 1);
        // One message, starting with the program's name in quotes, and no start recorded.
        EXPECT_TRUE(messages.lastText().startsWith(S("\"%1\" programı bulunamadı.").arg(S(c.program))));

        // An existing file at the stored path is enough for the start to be attempted and
        // recorded.
        const QString yol = test::YerTutucuProgram(klasor.path(), S(c.program));
        yerlestir(S(c.program), yol);
        messages.clear();
        f->komut(S(c.komut))->trigger();
        EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
        ASSERT_EQ(programlar.baslatilan.size(), 1);
        const ProgramStart& s = programlar.baslatilan[0];
        // The recorded program is the absolute path of the stored file.
        EXPECT_EQ(s.program, QFileInfo(yol).absoluteFilePath());
        if (c.oturum) {
            // Nine arguments: the second is the login and the third the fixed text checked here,
            // while the password is read from the environment variable named by
            // kLoginPasswordVariable.
            ASSERT_EQ(s.arguments.size(), 9);
            EXPECT_EQ(s.arguments[1], S("ahmet"));
            EXPECT_EQ(s.arguments[2], S("¢"));
            EXPECT_EQ(s.environment.value(QString::fromLatin1(kLoginPasswordVariable)), S("Gizli123"));
        } else {
            // The other two programs start with no arguments.
            EXPECT_TRUE(s.arguments.isEmpty());
        }
    }
    // The user-rights program's window already open: brought forward, not started again.
    programlar.acik = {S("Kullanıcı Hakları")};
    // The user-rights window is now marked open; its panel button raises it instead of starting
    // the program.
    programlar.baslatilan.clear();
    f->buton(S("KullaniciHaklari"))->click();
    EXPECT_TRUE(programlar.baslatilan.isEmpty());
    // The raise request names that window's title.
    EXPECT_EQ(programlar.sorulan.last(), S("Kullanıcı Hakları"));
    f->close();
}

// Shown, the window switches Caps Lock on and shows the company and the
// working year in two panels of its status bar.
TEST_F(BakimFormTest, ShowingSwitchesCapsLockOnAndPutsCompanyAndYearInTheirOwnPanels)
{
    Targets().clear();
    // Records Caps Lock requests without touching the keyboard.
    test::CapsLockIstekleri caps;
    ctx.FirmaAdi = S("DEMO OTOMOTİV");
    ctx.CalismaYili = S("2026");
    auto* f = new TBakimForm(ctx);
    // Building the window requests nothing; showing it requests "on" exactly once.
    EXPECT_TRUE(caps.istenen.isEmpty());
    f->show();
    EXPECT_EQ(caps.istenen, QList<bool>{true});
    QStringList paneller;
    // Only the status bar's direct QLabel children that are visible, each written as
    // objectName=text.
    for (QLabel* l : f->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->isVisible())
            paneller << l->objectName() + S("=") + l->text();
    EXPECT_EQ(paneller, (QStringList{S("PanelFirma=DEMO OTOMOTİV"), S("PanelYil=2026")}));
    f->close();
}

// "Belge Referans Noları Güncelle" runs under the progress window: "İptal"
// once the counters are worked out, before they are stored, leaves them as
// they were; the same run without a cancel stores them.
TEST_F(BakimFormTest, ARepairCancelledBeforeItIsStoredWritesNothing)
{
    Targets().clear();
    ctx.AktifKullanici.u_type = S("A");
    auto* f = new TBakimForm(ctx);
    f->show();
    // A text snapshot of the whole database before the cancelled run.
    const QStringList once = test::DatabaseSnapshot(db);
    {
        // The progress double cancels at step 1, after the counters are worked out and before they
        // are written.
        test::IptalAdimda iptal(1);
        messages.answer(MsgYes);
        f->komut(S("BelgeReferansNolari"))->trigger();
        // The progress window did appear.
        EXPECT_TRUE(iptal.gorundu);
        EXPECT_EQ(messages.lastText(), IptalEdildiMetni());
        // The database still equals the snapshot: no counter was written.
        EXPECT_EQ(test::DatabaseSnapshot(db), once);
    }
    messages.answer(MsgYes);
    f->komut(S("BelgeReferansNolari"))->trigger();
    EXPECT_TRUE(messages.lastText().startsWith(S("Güncelleme Tamamlandı.")));
    EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWSTOK"), 5);
    f->close();
}

// A clerk or a supervisor who reaches the window cannot copy the whole
// database, run the repairs or the card import that name no right of their
// own, or clear the log.
TEST_F(BakimFormTest, BackupRepairsAndLogNeedTheAdministrator)
{
    Targets().clear();
    int yedek = 0;
    RegisterRoutine(QString::fromLatin1(entry::ShowBackupForm), [&](const OpenRequest&) { ++yedek; });
    // Commands only type A may run; not every one has a panel button.
    const char* komutlar[] = {"YedekAl", "BelgeReferansNolari", "StokYeniKodlari", "AnagrupAta", "LogTemizle",
                              "DBFAktarim"};
    // The clerk K, the supervisor S and an empty type.
    for (const char* tip : {"K", "S", ""}) {
        ctx.AktifKullanici.u_type = S(tip);
        auto* f = new TBakimForm(ctx);
        f->show();
        for (const char* ad : komutlar) {
            SCOPED_TRACE(std::string(tip) + " / " + ad);
            EXPECT_FALSE(f->komut(S(ad))->isEnabled());
            if (QAbstractButton* b = f->buton(S(ad))) {
                EXPECT_FALSE(b->isEnabled());
            }
            messages.clear();
            messages.answer(MsgYes);
            // calistir does not look at the disabled state, so the refusal comes from the command
            // itself: exactly one no-right message and no question, though Yes is queued.
            f->calistir(S(ad));
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.lastText(), NoRightText());
        }
        // The backup routine never ran.
        EXPECT_EQ(yedek, 0);
        // NEWSTOK keeps its fixture value 3, so the counter repair did not run.
        EXPECT_DOUBLE_EQ(sayi("SELECT YENINO AS N FROM NEWSTOK"), 3);
        // STOK still has the two flagged rows of the fixture, so the stock repairs changed
        // nothing.
        EXPECT_EQ(say("SELECT COUNT(*) AS N FROM STOK WHERE YENI_KOD_SON IS NOT NULL OR PAY='P'"), 2);
        f->close();
    }

    ctx.AktifKullanici.u_type = S("A");
    auto* f = new TBakimForm(ctx);
    f->show();
    // The stock repairs stay disabled here: stock registers them.
    for (const char* ad : {"YedekAl", "BelgeReferansNolari", "LogTemizle"})
        EXPECT_TRUE(f->komut(S(ad))->isEnabled()) << ad;
    // The administrator's click reaches the backup routine.
    f->buton(S("YedekAl"))->click();
    EXPECT_EQ(yedek, 1);
    f->close();
}

// Every user opens the window; each tool tests the user's own letters, and
// a panel button those of its menu too, whatever the user type.
TEST_F(BakimFormTest, EachToolFollowsItsOwnRightForEveryUser)
{
    Targets().clear();
    QStringList opened;
    struct Case {
        const char* command;
        const char* target; // registered here; empty: the window's own form
        // Grants on a fresh user the rights that should enable the command.
        std::function<void(t_user&)> allow;
    };
    const Case cases[] = {
        {"HizliSayim", entry::MikDevretAc, [](t_user& u) { u.stok = S("Y"); u.diger06 = S("Y"); }},
        {"SayimOncesiDokum", entry::ShowQRListForm, [](t_user& u) { u.stok = S("Y"); }},
        {"StokAyParametre", entry::TFormStokAyPrm, [](t_user& u) { u.stok = S("Y"); }},
        {"StokFiyatlandirma", entry::TFormFytList, [](t_user& u) { u.stok_fiyat = 2; }},
        {"RTTFiyatlandirma", entry::TFormFytListFRT, [](t_user& u) { u.frt_fiyat = 2; }},
        {"MuhasebeParametreleri", entry::TFormParaMuh, [](t_user& u) { u.diger10 = S("Y"); u.parametre = S("Y"); }},
        {"FaturaTasarimi", entry::FaturaTasarimGoster, [](t_user& u) { u.fat_tanim = S("Y"); }},
        {"Parametreler", "", [](t_user& u) { u.parametre = S("Y"); }},
    };
    // Each command with a target gets a routine that records the command's name.
    for (const Case& c : cases)
        if (*c.target)
            RegisterRoutine(QString::fromLatin1(c.target), [&opened, c](const OpenRequest&) { opened << S(c.command); });
    // A form of the window's own that opens is noted and closed at once.
    const ModalRunner before = SetModalRunner([&opened](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    });
    for (const char* tip : {"K", "S"}) {
        for (const Case& c : cases) {
            for (const bool allowed : {false, true}) {
                SCOPED_TRACE(std::string(tip) + " / " + c.command + (allowed ? " allowed" : " refused"));
                // A fresh user each round, so that rights granted in one case do not carry into
                // the next.
                ctx.AktifKullanici = t_user();
                ctx.AktifKullanici.u_type = S(tip);
                if (allowed)
                    c.allow(ctx.AktifKullanici);
                auto* f = new TBakimForm(ctx);
                f->show();
                // The action and, when there is one, its panel button are enabled exactly when the
                // rights were granted.
                EXPECT_EQ(f->komut(S(c.command))->isEnabled(), allowed);
                if (QAbstractButton* b = f->buton(S(c.command))) {
                    EXPECT_EQ(b->isEnabled(), allowed);
                }
                // A command opening the window's own form is run only when refused, to check its
                // message; with rights only its enabled state is checked.
                if (*c.target || !allowed) {
                    messages.clear();
                    opened.clear();
                    f->calistir(S(c.command));
                    // Allowed: the target opened once and nothing was shown; refused: nothing
                    // opened and only the no-right message appeared.
                    EXPECT_EQ(opened, allowed ? QStringList{S(c.command)} : QStringList());
                    EXPECT_EQ(messages.texts(), allowed ? QStringList() : QStringList{NoRightText()});
                }
                f->close();
            }
        }
    }
    SetModalRunner(before);
}

// The window's disk check on a drive the test says is nearly full: the log
// row, the panel's lines and the warning. A PostgreSQL server's disk cannot
// be measured from the workstation: nothing is logged or warned there.
TEST_F(BakimFormTest, ANearlyFullDiskIsLoggedAndWarned)
{
    struct Case {
        qint64 bosMb;
        bool kayit;
    };
    ctx.AktifKullanici.u_type = S("A");
    ctx.AktifKullanici.login = S("ahmet");
    ctx.SunucuTamAdi = S("SRV");
    // Only an embedded database's drive is measured here.
    const bool gomulu = db.backend() == Backend::SQLite;
    // The probe reports 120, 0, 500 and 90000 MB free: 120 and 0 are logged and warned, while 500
    // itself is not.
    for (const Case& c : {Case{120, true}, Case{0, true}, Case{500, false}, Case{90000, false}}) {
        SCOPED_TRACE(c.bosMb);
        db.exec(S("DELETE FROM LOG_MODUL"));
        messages.clear();
        // Every drive the window asks about is reported as V with this many free MB.
        SetStorageProbe([&](const QString&) { return TSurucuDurumu{S("V"), c.bosMb}; });
        auto* f = new TBakimForm(ctx);
        f->show();
        const QString memo = f->MemoVersiyon->toPlainText();
        f->close();
        SetStorageProbe({});
        // A row is expected only on SQLite and only in the low cases.
        const bool kayitli = gomulu && c.kayit;
        Query q(db, S("SELECT TIP, MODUL, VER, KULLANICI, DETAY FROM LOG_MODUL WHERE TIP = 2"));
        q.exec();
        ASSERT_EQ(q.next(), kayitli);
        if (kayitli) {
            EXPECT_EQ(q.integer(S("TIP")), 2);
            EXPECT_EQ(q.str(S("MODUL")), S("FULL_DATA_DISK"));
            // DETAY holds the drive and its free MB, as V:120.
            EXPECT_EQ(q.str(S("DETAY")), S("V:%1").arg(c.bosMb));
            EXPECT_EQ(q.str(S("KULLANICI")), S("ahmet"));
            EXPECT_FALSE(q.str(S("VER")).isEmpty()) << "the program file's date";
            EXPECT_FALSE(q.next()) << "the journal lies on the same drive: no log-drive row";
            // The warning names the server, the drive and the 500 MB limit.
            EXPECT_EQ(messages.texts(),
                      QStringList{S("SRV\\\\V: Sürücüsündeki Boş Disk Alanı 500 MB ın altına düşmüştür. "
                                    "Lütfen Gerekli Önlemleri Alınız!")});
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.lastText().toStdString();
        }
        // The data-space and log-size lines appear only on SQLite, and no log-space line appears,
        // the journal sharing the data drive.
        EXPECT_EQ(memo.contains(S("Boş Data Alanı V: ")), gomulu) << memo.toStdString();
        EXPECT_EQ(memo.contains(S("LOG Dosya Boyutu: ")), gomulu) << memo.toStdString();
        EXPECT_FALSE(memo.contains(S("Boş Log Alanı"))) << memo.toStdString();
    }
}

// The versions panel: each related program's label with its file's date,
// or "<erişilemiyor>" for a file that is not there; each file found is
// logged as kind 1 under its module id + "_T", and the last date found is
// the disk check's version.
TEST_F(RepairTest, TheVersionsPanelListsTheRelatedProgramsAndLogsTheFoundOnes)
{
    // Two placeholder files; the other programs of the list are absent.
    QTemporaryDir klasor;
    const QString liste = test::YerTutucuProgram(klasor.path(), S("Liste.exe"));
    const QString sifre = test::YerTutucuProgram(klasor.path(), S("sifre"));
    const auto tarihi = [](const QString& path) {
        return QFileInfo(path).lastModified().toString(S("dd.MM.yyyy HH:mm"));
    };
    ctx.AktifKullanici.login = S("ahmet");
    db.exec(S("DELETE FROM LOG_MODUL"));
    QString son;
    // The first argument is taken as this program's own path, here a file that does not exist; son
    // receives the last date found.
    const QStringList satirlar = ProgramSurumleri(ctx, klasor.filePath(S("Durvelta.exe")), klasor.path(), son);
    // Seven lines in a fixed order with padded labels; only the two created files show a date.
    EXPECT_EQ(satirlar, (QStringList{S("Servis : <erişilemiyor>"), S("Satış  : <erişilemiyor>"),
                                     S("Liste  : ") + tarihi(liste), S("Bakım  : <erişilemiyor>"),
                                     S("Şifre  : ") + tarihi(sifre), S("DataGün: <erişilemiyor>"),
                                     S("Muhsebe: <erişilemiyor>")}));
    // sifre is the last file found in list order, so its date is returned.
    EXPECT_EQ(son, tarihi(sifre));
    QStringList kayitlar;
    Query q(db, S("SELECT TIP, MODUL, VER, KULLANICI, DETAY FROM LOG_MODUL ORDER BY ID"));
    q.exec();
    while (q.next()) {
        kayitlar << S("%1 %2 %3 %4").arg(q.integer(S("TIP"))).arg(q.str(S("MODUL")), q.str(S("VER")), q.str(S("KULLANICI")));
        EXPECT_TRUE(q.str(S("DETAY")).isEmpty());
    }
    // Only found files are logged, as kind 1 under the module id plus _T, with the file's date and
    // the login.
    EXPECT_EQ(kayitlar, (QStringList{S("1 LISTE_T ") + tarihi(liste) + S(" ahmet"),
                                     S("1 SIFRE_T ") + tarihi(sifre) + S(" ahmet")}));

    // This program is the first line; the window lists its own folder.
    db.exec(S("DELETE FROM LOG_MODUL"));
    // With the list program passed as this program's path, the first line is found and logged
    // under its own module id.
    ProgramSurumleri(ctx, liste, klasor.path(), son);
    EXPECT_EQ(say("SELECT COUNT(*) AS N FROM LOG_MODUL WHERE MODUL = 'DURVELTA_T'"), 1);
    // The window is never shown, yet its memo is already filled on construction.
    auto* f = new TBakimForm(ctx);
    const QStringList memo = f->MemoVersiyon->toPlainText().split(QLatin1Char('\n'));
    f->close();
    // At least the seven version lines; disk lines may follow them.
    ASSERT_GE(memo.size(), 7);
    // The window puts its own executable on the first line.
    EXPECT_EQ(memo[0], S("Servis : ") + tarihi(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(memo[1], S("Satış  : <erişilemiyor>"));
}

// A log drive apart from the data drive is logged and named on its own; the
// note on a large log comes only when no drive is low.
TEST_F(RepairTest, DiskCheckRowsLinesAndMessage)
{
    struct Case {
        qint64 dataMb, logMb, logKb;
        QStringList moduller;
        QString mesaj;
    };
    const QString dusuk = S(": Sürücüsündeki Boş Disk Alanı 500 MB ın altına düşmüştür. Lütfen Gerekli Önlemleri Alınız!");
    const QString buyuk = S("SRV\\\\/v/db-wal\nYolunda bulunan log dosya boyutu 100 MB aşmış. Temizlemek için\n"
                            "Veri Düzenleme altındaki \"Veri Tabanı Log Dosyasını Temizle\" yi Tıklayınız.");
    // Data 100 and log 200 are both under 500, so both rows are written and the one message names
    // the log drive L; data 100 alone names D, and the large log is not mentioned while a drive is
    // low; log 499 alone logs only the log drive; with both at 900, a log of 100000 KB brings the
    // note to clear it and 99999 KB does not; -1 everywhere means nothing was measured.
    const Case cases[] = {
        {100, 200, 5, {S("FULL_DATA_DISK"), S("FULL_LOG_DISK")}, S("SRV\\\\L") + dusuk},
        {100, 900, 200000, {S("FULL_DATA_DISK")}, S("SRV\\\\D") + dusuk},
        {900, 499, 5, {S("FULL_LOG_DISK")}, S("SRV\\\\L") + dusuk},
        {900, 900, 100000, {}, buyuk},
        {900, 900, 99999, {}, QString()},
        {-1, -1, -1, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataMb);
        db.exec(S("DELETE FROM LOG_MODUL"));
        messages.clear();
        // Data drive D and a separate log drive L, so each can be logged on its own.
        TDiskDurumu d;
        d.dataDrive = S("D");
        d.dataFreeMb = c.dataMb;
        d.logDrive = S("L");
        d.logFreeMb = c.logMb;
        d.logFileKb = c.logKb;
        d.logPath = S("/v/db-wal");
        // DiskKontrolu writes the rows with the given version text and returns the memo lines;
        // BakimDiskUyarisi then shows the message, prefixed with the server name, one at most in
        // each case here.
        const QStringList satirlar = DiskKontrolu(ctx, d, S("01.02.2026 10:00"));
        BakimDiskUyarisi(d, S("SRV"));
        QStringList moduller;
        Query q(db, S("SELECT MODUL, DETAY, VER FROM LOG_MODUL ORDER BY ID"));
        q.exec();
        while (q.next()) {
            moduller << q.str(S("MODUL"));
            EXPECT_EQ(q.str(S("VER")), S("01.02.2026 10:00"));
            // DETAY is the letter and free MB of the drive the row is for.
            EXPECT_EQ(q.str(S("DETAY")), moduller.last() == S("FULL_DATA_DISK") ? S("D:%1").arg(c.dataMb)
                                                                               : S("L:%1").arg(c.logMb));
        }
        EXPECT_EQ(moduller, c.moduller);
        EXPECT_EQ(messages.texts(), c.mesaj.isEmpty() ? QStringList() : QStringList{c.mesaj});
        if (c.dataMb >= 0) {
            // Each figure goes through FormatMoney with the ",0" pattern.
            EXPECT_TRUE(satirlar.contains(S("Boş Data Alanı D: %1 MB").arg(FormatMoney(double(c.dataMb), S(",0")))));
            EXPECT_TRUE(satirlar.contains(S("Boş Log Alanı L: %1 MB").arg(FormatMoney(double(c.logMb), S(",0")))));
            EXPECT_TRUE(satirlar.contains(S("LOG Dosya Boyutu: %1 KB").arg(FormatMoney(double(c.logKb), S(",0")))));
        } else {
            // A run with nothing measured gives no lines at all.
            EXPECT_TRUE(satirlar.isEmpty());
        }
    }
}

} // namespace
