/*
 * Checks the blacklist routines, run against a separate central test database: search, validation,
 * saving and deleting. It also checks the list and entry windows built on them, and the work order
 * card's button that opens the list. The fixture makes the session dealer B01 with user P07, and
 * seeds the central database with neighbour dealer B02 and approver D1. `ekle` plants rows
 * directly, with any dealer or state. Tests that show a window must call `merkezAc` first so the
 * window can attach the central connection by name. `KaraListePencereleri` catches modal dialogs
 * so a test can inspect and answer them without blocking.
 */
#include "WorkOrderFixture.h"
#include "connection/DialogRunner.h"
#include "db/udbconn.h"
#include "guard/IslemReddi.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/vehicles/KaraListe.h"
#include "workshop/vehicles/forms/KaraListe.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

namespace {
using text::S;

// Both chassis values are 17 characters, the only length the search and save routines accept for a
// chassis.
const char kSase1[] = "VF1KARA1111111111";
const char kSase2[] = "VF1KARA2222222222";

// Every window opened modally is recorded and answered by `cevap`.
struct KaraListePencereleri {
    // Holds the objectName of each dialog handed to the runner, in the order they were opened.
    QStringList acilan;
    // When no answer is set, every dialog is reported as Rejected.
    std::function<int(QDialog&)> cevap;
    // The runner in force before this one; the destructor puts it back so later tests do not
    // inherit this capture.
    ModalRunner onceki;
    KaraListePencereleri()
    {
        // The lambda captures `this`, so an instance must outlive every modal call it records;
        // tests keep it as a local.
        onceki = SetModalRunner([this](QDialog& d) {
            acilan << d.objectName();
            return cevap ? cevap(d) : int(QDialog::Rejected);
        });
    }
    ~KaraListePencereleri() { SetModalRunner(onceki); }
};
} // namespace

// A dealer "B01" on a stand-in central server shared with dealer "B02".
class KaraListeTest : public WorkOrderTest {
protected:
    void SetUp() override
    {
        WorkOrderTest::SetUp();
        // Window code reaches the local database through the session, so it is pointed at the
        // fixture's work-order database.
        ctx.Database1 = db;
        ctx.UretBKod = QStringLiteral("B01");
        ctx.AktifKullanici.per_kod = QStringLiteral("P07");
        ctx.AktifKullanici.per_name = QStringLiteral("ALİ VELİ");
        // The central database is separate from the local one, and `merkez` is the test's own
        // handle for seeding and checking it.
        central = std::make_unique<TestDatabase>(DatabaseKind::Central);
        merkez = central->db();
        // Search rows are expected to carry this name for B02 entries in their SER_ADI2 column.
        merkez.exec(QStringLiteral("INSERT INTO SERVISLR (SER_KOD, SER_ADI2) VALUES ('B02', 'KOMŞU BAYİ')"));
        // `ekle` stamps ONAY_PER 'D1' on every planted row, and the search is expected to return
        // this USER_NAME for it.
        merkez.exec(QStringLiteral("INSERT INTO RIGHTS (PERSONEL_KOD, USER_NAME) VALUES ('D1', 'DAĞITICI')"));
    }
    void TearDown() override
    {
        // The named connection is closed first, then the fixture's handle is dropped, and only
        // then is the database itself released.
        Db::close(TDBConn::MerkezName);
        merkez = Db();
        central.reset();
        WorkOrderTest::TearDown();
    }
    // Goes around KaraListeKaydet, so it can plant another dealer's rows and any approval state.
    // The chassis goes into KISA_NOT, and the highest REC_ID is returned as the new row's number.
    int ekle(const QString& bayi, const QString& ad, int onay, const QString& sase = {})
    {
        merkez.exec(QStringLiteral("INSERT INTO KARALISTE (BAYI_KOD, MUS_ADI, KISA_NOT, ONAY, ONAY_PER) "
                                   "VALUES (:B, :A, :S, :O, 'D1')"),
                    {{QStringLiteral("B"), bayi}, {QStringLiteral("A"), ad}, {QStringLiteral("S"), sase},
                     {QStringLiteral("O"), onay}});
        return SqlInt(QStringLiteral("SELECT MAX(REC_ID) FROM KARALISTE"));
    }
    // Runs a query on the central database and returns the first column of the first row, or -1
    // when there is no row.
    int SqlInt(const QString& sql, const QVariantMap& b = {})
    {
        Query q(merkez, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Turns rows into "NAME/DEALER" strings, for example "YILMAZ ONAY/B02". Values are trimmed so
    // padded columns compare equal, and row order is kept so expectations also check the order.
    QStringList adlar(const QList<QVariantMap>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            out << r.value(QStringLiteral("MUS_ADI")).toString().trimmed() + QLatin1Char('/') +
                       r.value(QStringLiteral("BAYI_KOD")).toString().trimmed();
        return out;
    }
    // Windows and KaraListeBak look the central database up under this name; without it they
    // report "Merkeze Bağlanılamadı!".
    void merkezAc() { central->open(TDBConn::MerkezName); }

    std::unique_ptr<TestDatabase> central;
    Db merkez;
};

// The other dealers' entries show only once approved; every own entry shows.
TEST_F(KaraListeTest, SearchShowsOwnEntriesAndOthersApprovedOnly)
{
    // States used here are 0, 1, 2 and 3. Both B01 rows (states 0 and 2) are expected to show, but
    // only the state 1 row of B02.
    ekle(QStringLiteral("B01"), S("YILMAZ YENİ"), 0);
    ekle(QStringLiteral("B01"), S("YILMAZ RED"), 2);
    ekle(QStringLiteral("B02"), S("YILMAZ ONAY"), 1);
    ekle(QStringLiteral("B02"), S("YILMAZ REDDEDİLEN"), 2);
    ekle(QStringLiteral("B02"), S("YILMAZ BEKLEYEN"), 3);
    ekle(QStringLiteral("B02"), S("YILMAZ YENİ"), 0);
    ekle(QStringLiteral("B02"), S("KAYA ONAY"), 1, QString::fromLatin1(kSase1));
    // Holds a literal % so a typed % can be checked as an ordinary character rather than a
    // wildcard.
    ekle(QStringLiteral("B01"), S("100% DOĞRU"), 0);
    // Expected lists are in result order, alphabetical by name in these cases.
    struct Case {
        const char* ad;
        const char* sase;
        QStringList beklenen;
    } cases[] = {
        {"YILMAZ", "", {S("YILMAZ ONAY/B02"), S("YILMAZ RED/B01"), S("YILMAZ YENİ/B01")}},
        {"yılmaz yeni", "", {S("YILMAZ YENİ/B01")}},     // the Turkish case folds
        {"  KAYA  ", "", {S("KAYA ONAY/B02")}},          // typed blanks are trimmed
        {"", kSase1, {S("KAYA ONAY/B02")}},              // a full chassis alone searches
        {"RED", kSase1, {S("KAYA ONAY/B02"), S("YILMAZ RED/B01")}}, // either matches
        {"0% D", "", {S("100% DOĞRU/B01")}},             // a typed % is a character
        {"_%_", "", {}},
    };
    // In the "RED" case the chassis matches KAYA ONAY and the name matches YILMAZ RED inside its
    // text. YILMAZ REDDEDİLEN also contains RED but belongs to B02 in state 2, so it stays out.
    for (const Case& c : cases)
        EXPECT_EQ(adlar(KaraListeAra(merkez, ctx.UretBKod, S(c.ad), QString::fromLatin1(c.sase))), c.beklenen)
            << c.ad << " " << c.sase;
    // Search rows also carry the dealer's name and the approver's user name from the seeded
    // central tables.
    const auto rows = KaraListeAra(merkez, ctx.UretBKod, QStringLiteral("KAYA"), {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("SER_ADI2")).toString(), S("KOMŞU BAYİ"));
    EXPECT_EQ(rows[0].value(QStringLiteral("USER_NAME")).toString(), S("DAĞITICI"));
}

// A search matching more entries than the list shows says so under the
// list; one matching exactly as many shows them without the notice.
TEST_F(KaraListeTest, AListCutAtItsLimitSaysSo)
{
    {
        // One transaction wraps the limit plus one inserts. The four-digit padding, COK 0000
        // upward, keeps the names in numeric order.
        Transaction tx(merkez);
        for (int i = 0; i <= KaraListeAzamiSatir; ++i)
            ekle(QStringLiteral("B01"), QStringLiteral("COK %1").arg(i, 4, 10, QLatin1Char('0')), 0);
        tx.commit();
    }
    merkezAc();
    // The window is given the connection attached by the name that merkezAc opened.
    TFormKaralisteBr f(ctx, Db::attach(TDBConn::MerkezName));
    f.show();
    // Return in the name field starts the search, the same path a user takes.
    const auto ara = [&] {
        f.EdMusAdi->clear();
        QTest::keyClicks(f.EdMusAdi, QStringLiteral("COK"));
        QTest::keyClick(f.EdMusAdi, Qt::Key_Return);
    };
    ara();
    // With one match more than the limit, the grid holds exactly the limit, and the label reports
    // 500 rows with the cut notice.
    EXPECT_EQ(f.Grid->rowCount(), KaraListeAzamiSatir);
    EXPECT_EQ(f.LblToplam->text(), S("Kayıt Sayısı: 500 (İlk 500 satır gösteriliyor; liste kesildi.)"));
    // Removing one row leaves exactly the limit, so the list is full but the cut notice must not
    // appear.
    merkez.exec(QStringLiteral("DELETE FROM KARALISTE WHERE MUS_ADI = 'COK 0000'"));
    ara();
    EXPECT_EQ(f.Grid->rowCount(), KaraListeAzamiSatir);
    EXPECT_EQ(f.LblToplam->text(), S("Kayıt Sayısı: 500"));
}

// A search needs either a name of at least 3 characters after trimming or a full 17-character
// chassis. " AB " trims to 2 and is refused, a 7-character chassis does not count, and a full
// chassis lets even "AB" through.
TEST_F(KaraListeTest, ShortSearchesAreRefused)
{
    const QString mesaj = S("Aranılan değer Müşteri Adında en az 3, ŞASE de ise 17 karakter olmalıdır.");
    struct Case {
        const char* ad;
        const char* sase;
        bool reddedilir;
    } cases[] = {
        {"", "", true},          {"AB", "", true},      {" AB ", "", true}, {"AB", "VF1KARA", true},
        {"ABC", "", false},      {"", kSase1, false},   {"AB", kSase1, false},
    };
    for (const Case& c : cases) {
        bool reddedildi = false;
        try {
            // Only whether the call throws matters here, so its result is dropped.
            KaraListeAra(merkez, ctx.UretBKod, S(c.ad), QString::fromLatin1(c.sase));
        } catch (const IslemReddi& e) {
            reddedildi = true;
            EXPECT_EQ(e.text(), mesaj);
        }
        EXPECT_EQ(reddedildi, c.reddedilir) << c.ad << "|" << c.sase;
    }
}

// Blank names are refused even with a valid chassis. Chassis of 16 and 18 characters fail the
// length check, and a space, lowercase letters or a dash fail the character check.
TEST_F(KaraListeTest, BadEntriesAreRefusedAndNothingIsWritten)
{
    struct Case {
        const char* ad;
        const char* sase;
        const char* mesaj;
    } cases[] = {
        {"", "", "Lütfen Müşteri Adını giriniz!"},
        {"   ", kSase1, "Lütfen Müşteri Adını giriniz!"},
        {"AHMET", "VF1KARA111111111", "ŞASE 17 hane olmalı!"},
        {"AHMET", "VF1KARA11111111111", "ŞASE 17 hane olmalı!"},
        {"AHMET", "VF1KARA 111111111", "ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."},
        {"AHMET", "vf1kara1111111111", "ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."},
        {"AHMET", "VF1KARA-111111111", "ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."},
    };
    for (const Case& c : cases) {
        // KaraListeYeni builds a fresh row from the session and the name, and KISA_NOT is where
        // the chassis goes.
        QVariantMap r = KaraListeYeni(ctx, S(c.ad));
        r[QStringLiteral("KISA_NOT")] = S(c.sase);
        try {
            KaraListeKaydet(merkez, ctx, r);
            ADD_FAILURE() << c.ad << "|" << c.sase << " saved";
        } catch (const IslemReddi& e) {
            EXPECT_EQ(e.text(), S(c.mesaj)) << c.ad << "|" << c.sase;
        }
    }
    // No case may leave a row behind, so every refusal happens before anything is written.
    EXPECT_EQ(SqlInt(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 0);
}

// A new entry is this dealer's and this user's, new, whatever the row says;
// an entry of another dealer is neither changed nor deleted, even when its
// number reaches the routines without the list's own check.
TEST_F(KaraListeTest, WritesTouchOnlyThisDealersEntries)
{
    // The row claims dealer B02 and state 1. The save is expected to overwrite both with B01 and
    // 0, fill the user fields from the session, trim the name and keep RISK.
    QVariantMap r = KaraListeYeni(ctx, S("  MEHMET ÖZ "));
    r[QStringLiteral("KISA_NOT")] = QString::fromLatin1(kSase2);
    r[QStringLiteral("BAYI_KOD")] = QStringLiteral("B02");
    r[QStringLiteral("ONAY")] = 1;
    r[QStringLiteral("RISK")] = QStringLiteral("<10.000");
    EXPECT_EQ(KaraListeKaydet(merkez, ctx, r), S("MEHMET ÖZ"));
    // The saved row's number is taken as the highest REC_ID, since the table was empty before.
    const int own = SqlInt(QStringLiteral("SELECT MAX(REC_ID) FROM KARALISTE"));
    const QVariantMap k = KaraListeOku(merkez, own);
    EXPECT_EQ(k.value(QStringLiteral("BAYI_KOD")).toString(), QStringLiteral("B01"));
    EXPECT_EQ(k.value(QStringLiteral("ONAY")).toInt(), 0);
    EXPECT_EQ(k.value(QStringLiteral("BAYI_PERKOD")).toString(), QStringLiteral("P07"));
    EXPECT_EQ(k.value(QStringLiteral("BAYI_PER")).toString(), S("ALİ VELİ"));
    EXPECT_EQ(k.value(QStringLiteral("MUS_ADI")).toString(), S("MEHMET ÖZ"));
    EXPECT_EQ(k.value(QStringLiteral("RISK")).toString(), QStringLiteral("<10.000"));
    EXPECT_FALSE(k.value(QStringLiteral("TARIH")).isNull());

    // Planted directly, as if its number came from outside the list window's own check.
    const int other = ekle(QStringLiteral("B02"), S("BAŞKA BAYİNİN"), 1);
    // Changing and deleting another dealer's row are both expected to fail with this same message.
    const QString red = S("Yalnız kendi kayıtlarınızı silebilirsiniz!");
    QVariantMap degisen = KaraListeOku(merkez, other);
    degisen[QStringLiteral("MUS_ADI")] = QStringLiteral("DEGISTI");
    try {
        KaraListeKaydet(merkez, ctx, degisen);
        ADD_FAILURE() << "another dealer's entry changed";
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), red);
    }
    try {
        // Deleting is checked against the dealer code passed in, not against the window.
        KaraListeSil(merkez, ctx.UretBKod, other);
        ADD_FAILURE() << "another dealer's entry deleted";
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), red);
    }
    EXPECT_EQ(KaraListeOku(merkez, other).value(QStringLiteral("MUS_ADI")).toString(), S("BAŞKA BAYİNİN"));

    QVariantMap kendi = KaraListeOku(merkez, own);
    kendi[QStringLiteral("MUS_ADI")] = QStringLiteral("MEHMET OZ");
    kendi[QStringLiteral("ONAY")] = 1; // the state stays the distributor's
    KaraListeKaydet(merkez, ctx, kendi);
    EXPECT_EQ(KaraListeOku(merkez, own).value(QStringLiteral("MUS_ADI")).toString(), QStringLiteral("MEHMET OZ"));
    // The approval state stays 0 even though the row asked for 1.
    EXPECT_EQ(KaraListeOku(merkez, own).value(QStringLiteral("ONAY")).toInt(), 0);
    KaraListeSil(merkez, ctx.UretBKod, own);
    // Once deleted, reading the number gives an empty map.
    EXPECT_TRUE(KaraListeOku(merkez, own).isEmpty());
}

// The central connection was never opened here, so both entry points must fail before showing
// anything.
TEST_F(KaraListeTest, WithoutTheCentralConnectionTheListDoesNotOpen)
{
    KaraListePencereleri p;
    KaraListeBak(ctx, QStringLiteral("AHMET"), {});
    EXPECT_TRUE(p.acilan.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{S("Merkeze Bağlanılamadı!")});
    messages.clear();
    // KaraListeKaydi returns an empty result and shows the same message.
    EXPECT_TRUE(KaraListeKaydi(ctx, 0, QStringLiteral("AHMET")).isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{S("Merkeze Bağlanılamadı!")});
}

// The padded name is trimmed into the field and finds the one row. An empty name opens the window
// with no rows and no message. "AY" still opens the window, with no rows and the short-search
// message.
TEST_F(KaraListeTest, TheListOpensOnTheGivenNameOrEmpty)
{
    ekle(QStringLiteral("B02"), S("AYŞE YILMAZ"), 1);
    merkezAc();
    KaraListePencereleri p;
    struct Case {
        const char* ad;
        int satir;
        const char* mesaj;
    } cases[] = {{"  AYŞE  ", 1, ""}, {"", 0, ""}, {"AY", 0, "Aranılan değer Müşteri Adında en az 3, ŞASE de ise 17 karakter olmalıdır."}};
    for (const Case& c : cases) {
        messages.clear();
        // -1 marks a window that never opened. Expecting 0 rows for "AY" therefore proves the
        // window did open.
        int satir = -1;
        QString ad;
        p.cevap = [&](QDialog& d) {
            auto& f = dynamic_cast<TFormKaralisteBr&>(d);
            satir = f.Grid->rowCount();
            ad = f.EdMusAdi->text();
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Kara Liste"));
            return int(QDialog::Rejected);
        };
        KaraListeBak(ctx, S(c.ad), {});
        EXPECT_EQ(satir, c.satir) << c.ad;
        EXPECT_EQ(ad, S(c.ad).trimmed());
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
    }
}

// "&Yeni" takes the typed name into the entry form and searches for the saved
// name; "&Sil" and "&Düzenle" refuse another dealer's entry and delete an own
// one after the question.
TEST_F(KaraListeTest, ListCommandsWorkOnTheCentralTable)
{
    // The window starts with an empty grid; "AL" is too short, so it is refused with the message
    // and nothing is listed.
    ekle(QStringLiteral("B02"), S("ZEKİ BAŞKA"), 1);
    merkezAc();
    TFormKaralisteBr f(ctx, Db::attach(TDBConn::MerkezName));
    f.show();
    EXPECT_EQ(f.Grid->rowCount(), 0);
    QTest::keyClicks(f.EdMusAdi, QStringLiteral("AL"));
    QTest::keyClick(f.EdMusAdi, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), S("Aranılan değer Müşteri Adında en az 3, ŞASE de ise 17 karakter olmalıdır."));

    KaraListePencereleri p;
    QString varsayilan;
    // Fills the entry form and presses Kaydet, then returns the dialog's own result as a modal run
    // would.
    p.cevap = [&](QDialog& d) {
        auto& e = dynamic_cast<TFormKaraListeEdit&>(d);
        varsayilan = e.EdMusAdi->text();
        e.EdMusAdi->setText(QStringLiteral("ALTAN KOÇ"));
        e.EdSase->setText(QString::fromLatin1(kSase1));
        e.CbRisk->setCurrentText(QStringLiteral(">100.000"));
        e.MemoAciklama->setPlainText(QStringLiteral("ÖDEME YOK"));
        e.BtnKaydet->click();
        return e.result();
    };
    // The form opens with the typed "AL" as its name. After the save, the list searches for the
    // saved name, so column 3 shows the chassis and column 5 shows state 0 as "Yeni".
    f.BtnYeni->click();
    EXPECT_EQ(varsayilan, QStringLiteral("AL"));
    EXPECT_EQ(f.EdMusAdi->text(), S("ALTAN KOÇ"));
    ASSERT_EQ(f.Grid->rowCount(), 1);
    EXPECT_EQ(f.Grid->item(0, 3)->text(), QString::fromLatin1(kSase1));
    EXPECT_EQ(f.Grid->item(0, 5)->text(), QStringLiteral("Yeni"));
    EXPECT_EQ(f.LblToplam->text(), S("Kayıt Sayısı: 1"));

    // "&Vazgeç" writes nothing.
    p.cevap = [](QDialog& d) {
        auto& e = dynamic_cast<TFormKaraListeEdit&>(d);
        e.EdMusAdi->setText(QStringLiteral("VAZGECILEN"));
        e.BtnVazgec->click();
        return e.result();
    };
    // Edit opens on the selected row, which is still the just-saved ALTAN KOÇ entry.
    f.BtnDuzenle->click();
    EXPECT_EQ(SqlInt(QStringLiteral("SELECT COUNT(*) FROM KARALISTE WHERE MUS_ADI='VAZGECILEN'")), 0);

    f.EdMusAdi->setText(S("BAŞKA"));
    f.EdSase->clear();
    // Ara is called directly with name BAŞKA and an empty chassis, which finds only the B02 row;
    // column 6 shows its dealer's name.
    f.Ara();
    ASSERT_EQ(f.Grid->rowCount(), 1);
    EXPECT_EQ(f.Grid->item(0, 6)->text(), S("KOMŞU BAYİ"));
    p.acilan.clear();
    // Both buttons refuse another dealer's row with the same message and open no dialog, and the
    // row count stays 2.
    for (QPushButton* b : {f.BtnDuzenle, f.BtnSil}) {
        messages.clear();
        b->click();
        EXPECT_EQ(messages.texts(), QStringList{S("Yalnız kendi kayıtlarınızı silebilirsiniz!")});
    }
    EXPECT_TRUE(p.acilan.isEmpty());
    EXPECT_EQ(SqlInt(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 2);

    f.EdMusAdi->setText(QStringLiteral("ALTAN"));
    f.Ara();
    ASSERT_EQ(f.Grid->rowCount(), 1);
    messages.clear();
    // Answering No to the question leaves both rows. A second click answered Yes deletes the own
    // row and empties the grid.
    messages.answer(MsgNo);
    f.BtnSil->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Kayıt Silinsin mi?")});
    EXPECT_EQ(SqlInt(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 2);
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(SqlInt(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 1);
    EXPECT_EQ(f.Grid->rowCount(), 0);
}

// A 7-character chassis brings the length message, keeps the dialog open and Rejected, leaves
// Kaydedilen empty and writes nothing.
TEST_F(KaraListeTest, EntryFormRefusesBadChassisAndStaysOpen)
{
    merkezAc();
    TFormKaraListeEdit e(ctx, Db::attach(TDBConn::MerkezName), KaraListeYeni(ctx, QStringLiteral("AHMET")));
    e.show();
    // A new entry shows its state as "Yeni", with the session's dealer code and user name.
    EXPECT_EQ(e.LblDurum->text(), QStringLiteral("Yeni"));
    EXPECT_EQ(e.LblBayi->text(), QStringLiteral("B01"));
    EXPECT_EQ(e.LblBayiPer->text(), S("ALİ VELİ"));
    e.EdSase->setText(QStringLiteral("VF1KARA"));
    e.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), S("ŞASE 17 hane olmalı!"));
    EXPECT_EQ(e.result(), int(QDialog::Rejected));
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(e.Kaydedilen.isEmpty());
    EXPECT_EQ(SqlInt(QStringLiteral("SELECT COUNT(*) FROM KARALISTE")), 0);
}

// The description takes at most its column's 255 characters, typed or pasted
// in: what the memo shows is what "&Kaydet" stores.
TEST_F(KaraListeTest, TheDescriptionIsStoredAsShown)
{
    merkezAc();
    // n-1 characters are inserted as a paste, then one more is typed. For 255 that gives
    // 254+1=255. For 256 and 300 the memo must stop at 255, whichever step crosses the limit.
    for (const int uzunluk : {255, 256, 300}) {
        SCOPED_TRACE(uzunluk);
        TFormKaraListeEdit e(ctx, Db::attach(TDBConn::MerkezName), KaraListeYeni(ctx, QStringLiteral("AHMET %1").arg(uzunluk)));
        e.show();
        e.MemoAciklama->setFocus();
        e.MemoAciklama->insertPlainText(QString(uzunluk - 1, QLatin1Char('a')));
        QTest::keyClicks(e.MemoAciklama, QStringLiteral("b"));
        const QString gorunen = e.MemoAciklama->toPlainText();
        EXPECT_EQ(gorunen.size(), std::min(uzunluk, 255));
        e.BtnKaydet->click();
        ASSERT_EQ(e.result(), int(QDialog::Accepted)) << messages.lastText().toStdString();
        Query q(merkez, QStringLiteral("SELECT ACIKLAMA FROM KARALISTE WHERE MUS_ADI = :A"));
        q.bindAll({{QStringLiteral("A"), QStringLiteral("AHMET %1").arg(uzunluk)}}).exec();
        ASSERT_TRUE(q.next());
        // The stored description must equal exactly the visible text.
        EXPECT_EQ(q.value(0).toString(), gorunen);
    }
}

// The card's "Kara Liste" shows only in the extra-checks mode and opens the
// list on the work order's customer and chassis.
TEST_F(KaraListeTest, WorkOrderCardOpensTheListOnItsCustomer)
{
    ekle(QStringLiteral("B02"), S("AYŞE YILMAZ"), 1);
    // This row matches the work order below only by chassis, since both carry the same
    // 17-character value.
    ekle(QStringLiteral("B02"), S("ŞASESİ TUTAN"), 1, QStringLiteral("VF1AAA11111111111"));
    addWorkOrder(QStringLiteral("S000010"), QStringLiteral("VF1AAA11111111111"), 100);
    {
        // Without the extra-checks mode, the card's button is hidden.
        TFormIsEmri kapali(ctx);
        EXPECT_TRUE(kapali.BtnKaraListe->isHidden());
    }
    ctx.EkKontrolModu = true;
    merkezAc();
    TFormIsEmri f(ctx);
    f.show();
    EXPECT_FALSE(f.BtnKaraListe->isHidden());
    // Cancel is pressed before loading the existing work order with isemriac.
    f.BtnIptal->click();
    f.isemriac(QStringLiteral("S000010"));
    KaraListePencereleri p;
    QStringList bulunan;
    QString sase;
    p.cevap = [&](QDialog& d) {
        auto& l = dynamic_cast<TFormKaralisteBr&>(d);
        sase = l.EdSase->text();
        for (const auto& r : l.Satirlar)
            bulunan << r.value(QStringLiteral("MUS_ADI")).toString();
        return int(QDialog::Rejected);
    };
    f.BtnKaraListe->click();
    EXPECT_EQ(p.acilan, QStringList{QStringLiteral("FormKaralisteBr")});
    EXPECT_EQ(sase, QStringLiteral("VF1AAA11111111111"));
    // Both rows are expected: the one planted by name and the one matching by chassis.
    EXPECT_EQ(bulunan, (QStringList{S("AYŞE YILMAZ"), S("ŞASESİ TUTAN")}));

    // The shared entry-point registry is cleared before and after, so only RegisterEntryPoints'
    // own registration is checked and nothing leaks into other tests.
    Targets().clear();
    workshop::RegisterEntryPoints();
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::KaraListeBak)));
    Targets().clear();
}
