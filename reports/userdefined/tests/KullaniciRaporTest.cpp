// User-defined reports only read: every way of writing is refused with the
// tables as they were, the password hashes stay unreadable, a long list is
// cut and says so, and a running statement can be cancelled. Then the
// workshop from the menu, the saved reports and the personnel print.
#include "connection/DialogRunner.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportPaint.h"
#include "reports/ReportsSchema.h"
#include "reports/userdefined/EndUser.h"
#include "reports/userdefined/UserDefinedReports.h"
#include "reports/userdefined/PersonelBilgi.h"
#include "reports/menu/ReportRegistry.h"
#include "reports/tests/ParaBicimi.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"
#include "testsupport/KapanisSupport.h"
#include "controls/KartDiyalogu.h"

#include <QSet>
#include <QDir>
#include <QSemaphore>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <atomic>
#include <functional>
#include <optional>
#include <chrono>
#include <thread>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Refusal texts that the tests compare with IslemReddi::text(). kYalniz takes the refused word,
// which the cases below expect upper-cased even when the statement wrote it in lower case, as in
// nextval becoming NEXTVAL.
const QString kYalniz = QStringLiteral("Kullanıcı tanımlı raporlar yalnızca okur: \"%1\" kullanılamaz.");
const QString kTek = QStringLiteral("Kullanıcı tanımlı raporlar yalnızca tek bir SELECT sorgusu çalıştırır.");
const QString kIkinci = QStringLiteral("Tek bir sorgu yazınız: ikinci bir komut çalıştırılamaz.");
const QString kSifre = QStringLiteral("Kullanıcı şifreleri (RIGHTS.USER_PASS) raporlarda okunamaz.");
const QString kIptal = QStringLiteral("Sorgu iptal edildi.");

// Builds a statement that yields the numbers 1..n in ascending order; sayilar(3) gives the rows 1,
// 2, 3. Because of the base SELECT 1 it always yields at least one row, even for n = 0.
QString sayilar(int n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "SELECT i FROM n ORDER BY i")
        .arg(n);
}

// Gives each test a database with the reports schema, three personnel and one user row with a
// password hash, plus a read-only connection named "kullanici-okur". User statements run on that
// connection, while writes for setup go through db.
class KullaniciRapor : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // LISTE_SIRA orders the personnel as T02 (AYŞE), T01 (ALİ), T03 (VELİ), which is not the
        // ISCI_KOD order; the personnel print test uses this difference. T03 is stored without a
        // TEL1.
        db.exec(QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, MEDENI_DURUM, GOREVI, LISTE_SIRA, TEL1) VALUES "
                               "('T01', 'ALİ KAYA', 'E', 'Usta', 2, '0532 000 00 01'), "
                               "('T02', 'AYŞE ÇELİK', 'B', 'Danışman', 1, '0532 000 00 02'), "
                               "('T03', 'VELİ ŞAHİN', 'D', 'Çırak', 3, NULL)"));
        // The hash is a fixed text, so durum() can show that it stays unchanged and the password
        // tests have a real value that must stay unreadable.
        db.exec(QStringLiteral("INSERT INTO RIGHTS (LOGIN_NAME, USER_NAME, USER_PASS) VALUES "
                               "('ADMIN', 'Yönetici', 'pbkdf2$gizli$ozet')"));
        // Opened after the inserts. TearDown closes it by the same name before the base fixture
        // ends.
        okuyucu = SaltOkunurBaglanti(db, QStringLiteral("kullanici-okur"));
    }
    void TearDown() override
    {
        // The named connection and the modal-dialog stub are cleared before DbTest::TearDown, so
        // neither carries over into the next test.
        Db::close(QStringLiteral("kullanici-okur"));
        SetModalRunner({});
        DbTest::TearDown();
    }
    // What the tables hold, to show that nothing changed.
    QString durum()
    {
        // Returns six values joined by '|': the personnel count, the smallest and largest name,
        // the user count, the largest USER_PASS and the number of saved reports. The writes the
        // tests try would change this string, and a dropped ISCIUSTA would make the query itself
        // fail.
        Query q(db, QStringLiteral("SELECT COUNT(*), MIN(ISCI_ADI), MAX(ISCI_ADI), "
                                   "(SELECT COUNT(*) FROM RIGHTS), (SELECT MAX(USER_PASS) FROM RIGHTS), "
                                   "(SELECT COUNT(*) FROM rb_item) FROM ISCIUSTA"));
        q.exec();
        q.next();
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << q.value(i).toString();
        return out.join(QLatin1Char('|'));
    }
    // Returns the refusal text, or "(çalıştı)" when the statement ran. A case that slips through
    // then fails the comparison with a readable value, while exceptions other than IslemReddi
    // still propagate.
    QString reddi(const QString& sorgu, int limit = 100)
    {
        try {
            KullaniciSorguCalistir(okuyucu, sorgu, limit);
        } catch (const IslemReddi& e) {
            return e.text();
        }
        return QStringLiteral("(çalıştı)");
    }
    QString uzunSorgu() const;
    template <class Pencere>
    void tutarakBaslat(Pencere& pencere, QPushButton* baslat, const std::function<void()>& icinde, int& calisma);
    Db okuyucu;
};

} // namespace

TEST_F(KullaniciRapor, StatementsThatWriteAreRefusedAndNothingChanges)
{
    // Only PostgreSQL gets the dollar-quoted case at the end.
    const bool pg = okuyucu.backend() == Backend::PostgreSQL;
    struct Case {
        const char* ad;
        QString sorgu;
        QString mesaj;
    };
    const QList<Case> cases{
        {"insert", QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD) VALUES ('X')"), kTek},
        {"update", QStringLiteral("UPDATE ISCIUSTA SET ISCI_ADI = 'X'"), kTek},
        {"delete", QStringLiteral("DELETE FROM ISCIUSTA"), kTek},
        {"drop", QStringLiteral("DROP TABLE ISCIUSTA"), kTek},
        {"two statements", QStringLiteral("SELECT 1; DELETE FROM ISCIUSTA"), kIkinci},
        {"two selects", QStringLiteral("SELECT 1;\nSELECT 2"), kIkinci},
        {"a second statement after a comment", QStringLiteral("SELECT 1 /* ; */; -- x\n DELETE FROM ISCIUSTA"), kIkinci},
        {"writing WITH", QStringLiteral("WITH d AS (DELETE FROM ISCIUSTA RETURNING *) SELECT * FROM d"),
         kYalniz.arg(QStringLiteral("DELETE"))},
        {"writing WITH, quoted", QStringLiteral("WITH d AS (UPDATE \"isciusta\" SET ISCI_ADI = 'x' RETURNING 1) SELECT 1"),
         kYalniz.arg(QStringLiteral("UPDATE"))},
        {"pragma", QStringLiteral("PRAGMA writable_schema = 1"), kTek},
        {"attach", QStringLiteral("ATTACH DATABASE 'baska.db' AS b"), kTek},
        {"select that attaches", QStringLiteral("SELECT 1 FROM ISCIUSTA WHERE 0 = 1 UNION SELECT 2; ATTACH 'x' AS y"),
         kIkinci},
        {"nextval", QStringLiteral("SELECT nextval('sira')"), kYalniz.arg(QStringLiteral("NEXTVAL"))},
        {"role switch", QStringLiteral("SELECT set_config('role', session_user, true)"),
         kYalniz.arg(QStringLiteral("SET_CONFIG"))},
        {"role switch, quoted", QStringLiteral("SELECT \"SET_CONFIG\"('role', session_user, true)"),
         kYalniz.arg(QStringLiteral("SET_CONFIG"))},
        {"text run as SQL", QStringLiteral("SELECT query_to_xml('select user_pass from rights', true, false, '')"),
         kYalniz.arg(QStringLiteral("QUERY_TO_XML"))},
        {"unicode-escaped name", QStringLiteral("SELECT U&\"set\\005fconfig\"('role', 'x', true)"),
         QStringLiteral("Sorguda Unicode kaçışlı (U&) adlar ve metinler kullanılamaz.")},
        {"unclosed comment", QStringLiteral("SELECT 1 /* ) q; DELETE FROM ISCIUSTA"),
         QStringLiteral("Sorguda kapanmamış bir tırnak ya da açıklama var.")},
        {"empty", QStringLiteral("  ;  "), QStringLiteral("Sorgu metni boş.")},
        // Texts the two engines split differently.
        {"nested comment hiding a statement", QStringLiteral("SELECT 1 /* /* */ ; DELETE FROM ISCIUSTA */"),
         QStringLiteral("Sorguda iç içe açıklama (/* /* */ */) kullanılamaz.")},
        {"bracketed name hiding a statement", QStringLiteral("SELECT [a'], 1; DELETE FROM ISCIUSTA; --']"),
         QStringLiteral("Sorguda [ ] ya da ` ` içinde ad yazılamaz; adları çift tırnakla yazınız.")},
        {"escape string hiding a statement", QStringLiteral("SELECT E'\\'; DELETE FROM ISCIUSTA; --'"),
         QStringLiteral("Sorguda ters bölü kaçışlı metin (E'...') kullanılamaz.")},
    };
    // Taken once, before any case runs: every case must leave the tables exactly as in this
    // snapshot.
    const QString once = durum();
    for (const Case& c : cases) {
        // Both checks carry the case name, so a failure shows which statement got past the check
        // or changed the tables.
        EXPECT_EQ(reddi(c.sorgu), c.mesaj) << c.ad;
        EXPECT_EQ(durum(), once) << c.ad;
    }
    // Words inside strings and comments are only text.
    EXPECT_EQ(KullaniciSorguCalistir(okuyucu, QStringLiteral("SELECT 'DELETE; DROP' AS A -- UPDATE\n"), 5)
                  .satirlar.value(0).value(0).toString(),
              QStringLiteral("DELETE; DROP"));
    if (pg) {
        // On PostgreSQL, $x$...$x$ is a dollar-quoted text, so the INSERT inside it is only a
        // value and the trailing semicolon ends the single statement; one row comes back.
        EXPECT_EQ(KullaniciSorguCalistir(okuyucu, QStringLiteral("SELECT $x$INSERT$x$ AS A;"), 5).satirlar.size(), 1);
    }
}

TEST_F(KullaniciRapor, TheReadingConnectionItselfRefusesToWrite)
{
    // Past the text check, the engine keeps the connection from writing.
    const QStringList yazanlar{
        QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD) VALUES ('X')"), QStringLiteral("UPDATE ISCIUSTA SET ISCI_ADI = 'X'"),
        QStringLiteral("DELETE FROM ISCIUSTA"), QStringLiteral("DROP TABLE ISCIUSTA"),
        QStringLiteral("CREATE TABLE YENI (A INTEGER)")};
    // okuyucu.exec skips KullaniciSorguCalistir's text check. A DbError here therefore comes from
    // the connection itself, and durum() confirms that nothing was written.
    const QString once = durum();
    for (const QString& s : yazanlar) {
        EXPECT_THROW(okuyucu.exec(s), DbError) << s.toStdString();
        EXPECT_EQ(durum(), once) << s.toStdString();
    }
}

TEST_F(KullaniciRapor, PasswordHashesAreNeverRead)
{
    struct Case {
        const char* ad;
        QString sorgu;
    };
    // Each case reaches USER_PASS in a different way: by name, through *, through an alias's *, in
    // a WHERE, through a sub-select, through a WITH, and lower-cased inside quotes. Every one must
    // get kSifre.
    const QList<Case> reddedilen{
        {"the column", QStringLiteral("SELECT USER_PASS FROM RIGHTS")},
        {"every column", QStringLiteral("SELECT * FROM RIGHTS")},
        {"through an alias", QStringLiteral("SELECT r.* FROM RIGHTS r")},
        {"in a condition", QStringLiteral("SELECT LOGIN_NAME FROM RIGHTS WHERE USER_PASS LIKE 'p%'")},
        {"through a sub-select", QStringLiteral("SELECT x FROM (SELECT USER_PASS AS x FROM RIGHTS) q")},
        {"through WITH", QStringLiteral("WITH a AS (SELECT * FROM RIGHTS) SELECT LOGIN_NAME FROM a")},
        {"lower case and quoted", QStringLiteral("select \"user_pass\" from rights")},
    };
    for (const Case& c : reddedilen)
        EXPECT_EQ(reddi(c.sorgu), kSifre) << c.ad;
    // The other columns of users stay readable.
    const KullaniciSorguSonucu s =
        KullaniciSorguCalistir(okuyucu, QStringLiteral("SELECT LOGIN_NAME, USER_NAME FROM RIGHTS"), 10);
    // The single ADMIN row's LOGIN_NAME and USER_NAME still come back, which shows that only the
    // hash column is closed.
    ASSERT_EQ(s.satirlar.size(), 1);
    EXPECT_EQ(s.satirlar.first().value(1).toString(), QStringLiteral("Yönetici"));
}

TEST_F(KullaniciRapor, TheRowLimitCutsTheListAndSaysSo)
{
    // Each case is {rows produced, limit, rows expected, cut}. For example, 25 rows with limit 10
    // give 10 rows and a cut. A limit equal to the row count (25/25) is not a cut, and 0 rows give
    // 0 rows and no cut.
    struct Case {
        int satir, limit, beklenen;
        bool kesildi;
    } cases[] = {{25, 10, 10, true}, {25, 25, 25, false}, {25, 30, 25, false}, {25, 1, 1, true}, {0, 5, 0, false}};
    for (const Case& c : cases) {
        // The zero-row case uses a SELECT whose WHERE never holds, because sayilar always yields
        // at least one row.
        const QString sorgu = c.satir > 0 ? sayilar(c.satir) : QStringLiteral("SELECT ISCI_KOD FROM ISCIUSTA WHERE 1 = 0");
        // The trailing semicolon shows that a single statement ending in ';' is accepted.
        const KullaniciSorguSonucu s = KullaniciSorguCalistir(okuyucu, sorgu + QStringLiteral(";"), c.limit);
        EXPECT_EQ(s.satirlar.size(), c.beklenen) << c.satir << "/" << c.limit;
        EXPECT_EQ(s.kesildi, c.kesildi) << c.satir << "/" << c.limit;
        // The statement's own order is kept.
        if (c.beklenen > 0) {
            // The first row is 1 and the last equals the number kept; for 25 rows with limit 10
            // the rows are 1..10. This shows the cut keeps the leading rows in the statement's
            // order.
            EXPECT_EQ(s.satirlar.first().value(0).toInt(), 1);
            EXPECT_EQ(s.satirlar.last().value(0).toInt(), c.beklenen);
        }
    }
    // A limit of 0 is refused with its own message.
    EXPECT_EQ(reddi(sayilar(3), 0), QStringLiteral("Satır sınırı en az 1 olmalıdır."));
}

TEST_F(KullaniciRapor, EveryValueReadsBackAsTheEngineStoredIt)
{
    // The rows are kept as the engine gave them and become values only when
    // shown: each kind of value, a null and a cut list read back alike.
    db.exec(QStringLiteral("UPDATE ISCIUSTA SET DTAR = :D WHERE ISCI_KOD = 'T01'"),
            {{QStringLiteral("D"), QDateTime(QDate(1980, 5, 17), QTime(8, 30))}});
    // Limit 2 over the three personnel in ISCI_KOD order keeps T01 and T02 and sets kesildi.
    const KullaniciSorguSonucu s = KullaniciSorguCalistir(
        okuyucu,
        QStringLiteral("SELECT ISCI_KOD, ISCI_ADI, LISTE_SIRA, LISTE_SIRA * 1.5 AS BUCUK, TEL1, DTAR FROM ISCIUSTA "
                       "ORDER BY ISCI_KOD"),
        2);
    ASSERT_EQ(s.satirlar.size(), 2);
    EXPECT_TRUE(s.kesildi);
    EXPECT_EQ(s.satirlar.kolonSayisi(), 6);
    EXPECT_EQ(s.alanlar.value(0).toUpper(), QStringLiteral("ISCI_KOD"));
    const QVector<QVariant> ali = s.satirlar.first();
    EXPECT_EQ(ali.value(1).toString(), QStringLiteral("ALİ KAYA"));
    EXPECT_EQ(ali.value(2).toLongLong(), 2);
    // For T01, LISTE_SIRA 2 × 1.5 = 3.0.
    EXPECT_DOUBLE_EQ(ali.value(3).toDouble(), 3.0);
    EXPECT_EQ(ali.value(4).toString(), QStringLiteral("0532 000 00 01"));
    // A date column reads as a moment on both engines.
    EXPECT_EQ(ali.value(5).toDateTime(), QDateTime(QDate(1980, 5, 17), QTime(8, 30)));
    const QVector<QVariant> ayse = s.satirlar.last();
    EXPECT_EQ(ayse.value(1).toString(), QStringLiteral("AYŞE ÇELİK"));
    EXPECT_TRUE(ayse.value(5).isNull());
    // Reading a row past the last kept one gives a null rather than an error.
    EXPECT_TRUE(s.satirlar.deger(2, 0).isNull()); // past the cut
    EXPECT_EQ(s.satirlar.degerler().size(), 2);
    // The test expects that clearing a copy leaves the original's rows readable.
    KullaniciSorguSonucu kopya = s;
    kopya.satirlar.clear();
    EXPECT_EQ(s.satirlar.deger(1, 0).toString(), QStringLiteral("T02"));
    // The automatic print shows each column as what it holds.
    RbRapor r;
    r.ad = QStringLiteral("Personel");
    // A report with only a name is printed automatically from the result, and texts(1) are the
    // texts of page 1. "1,50" is T02's 1 × 1.5 and "3,00" is T01's 2 × 1.5 with a decimal comma;
    // the date prints as day.month.year.
    const QStringList basilan = report::Render(RbRaporBaski(r, s)).texts(1);
    for (const char* t : {"1,50", "3,00", "17.05.1980", "ALİ KAYA"})
        EXPECT_TRUE(basilan.contains(QString::fromUtf8(t))) << t << " | " << basilan.join(QLatin1Char('|')).toStdString();
}

TEST_F(KullaniciRapor, ACancelStopsTheRunningStatement)
{
    // Cancelled before it starts.
    {
        SorguIptal iptal;
        iptal.iptal();
        try {
            // When iptal() is called before the run, KullaniciSorguCalistir throws with kIptal
            // instead of returning rows.
            KullaniciSorguCalistir(okuyucu, sayilar(10), 5, &iptal);
            ADD_FAILURE() << "ran";
        } catch (const IslemReddi& e) {
            EXPECT_EQ(e.text(), kIptal);
        }
    }
    if (okuyucu.backend() == Backend::SQLite) {
        // Cancelled from inside the work: the statement would count a
        // hundred million rows.
        SorguIptal iptal;
        int adim = 0;
        // The step hook cancels on its first call. adim ending at 1 shows the hook was not called
        // again after the cancel.
        iptal.setAdimKancasi([&] {
            if (++adim == 1)
                iptal.iptal();
        });
        try {
            KullaniciSorguCalistir(okuyucu,
                                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                  "WHERE i < 100000000) SELECT COUNT(*) FROM n"),
                                   5, &iptal);
            ADD_FAILURE() << "ran";
        } catch (const IslemReddi& e) {
            EXPECT_EQ(e.text(), kIptal);
        }
        EXPECT_EQ(adim, 1);
        // Returning here keeps SQLite away from the lock steps below, which query pg_locks and
        // work only on PostgreSQL.
        return;
    }
    // PostgreSQL: the statement waits for a table another connection holds;
    // once it is seen waiting it is cancelled.
    Db kilit = database->open(QStringLiteral("kullanici-kilit"));
    // The transaction holds the ACCESS EXCLUSIVE lock until tr is reset, so the worker's SELECT on
    // ISCIUSTA blocks.
    auto tr = std::make_unique<Transaction>(kilit);
    kilit.exec(QStringLiteral("LOCK TABLE ISCIUSTA IN ACCESS EXCLUSIVE MODE"));
    SorguIptal iptal;
    std::atomic<bool> bitti{false};
    QString mesaj;
    const Db ana = db;
    // The worker opens its own named read-only connection from ana, writes the outcome into mesaj
    // and sets bitti last; the main thread reads mesaj only after join.
    std::thread is([&] {
        const QString ad = QStringLiteral("kullanici-iptal");
        try {
            const Db ro = SaltOkunurBaglanti(ana, ad);
            KullaniciSorguCalistir(ro, QStringLiteral("SELECT ISCI_KOD FROM ISCIUSTA"), 10, &iptal);
            mesaj = QStringLiteral("(çalıştı)");
        } catch (const IslemReddi& e) {
            mesaj = e.text();
        } catch (const std::exception& e) {
            // The text of any other exception also goes into mesaj, so the final comparison shows
            // what went wrong instead of losing it.
            mesaj = QString::fromUtf8(e.what());
        }
        Db::close(ad);
        bitti = true;
    });
    bool bekliyor = false;
    // Polls pg_locks every 2 ms until an ungranted lock on isciusta shows that the worker's
    // statement is waiting, or until the worker has already ended.
    while (!bitti && !bekliyor) {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND relation = 'isciusta'::regclass"));
        q.exec();
        bekliyor = q.next() && q.value(0).toInt() > 0;
        if (!bekliyor)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The cancel is sent only once the wait has been seen, so it reaches a statement that is
    // running rather than one that has not started yet.
    iptal.iptal();
    // However long a busy machine takes to deliver the cancel: one that never
    // arrives is caught by the limit of the test's run.
    while (!bitti)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The loop above guarantees that bitti is set. It is read before the lock is released, so the
    // worker ended because of the cancel and not because it finally got the table.
    const bool iptalEdildi = bitti;
    tr.reset();
    is.join();
    EXPECT_TRUE(bekliyor);
    EXPECT_TRUE(iptalEdildi);
    EXPECT_EQ(mesaj, kIptal);
}

// A statement that runs long on SQLite; on PostgreSQL one that reads the
// table tutarakBaslat holds.
QString KullaniciRapor::uzunSorgu() const
{
    return db.backend() == Backend::SQLite
               ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000000) "
                                "SELECT COUNT(*) FROM n")
               : QStringLiteral("SELECT ISCI_KOD FROM ISCIUSTA");
}

// Clicks `baslat` and holds the run it starts inside the engine (SQLite: at
// its first progress step, PostgreSQL: waiting for a table another
// connection holds) while `icinde` works the window on its event loop; then
// lets it go. A run started inside the first one ends at once instead of
// waiting; `calisma` counts the runs.
template <class Pencere>
void KullaniciRapor::tutarakBaslat(Pencere& pencere, QPushButton* baslat, const std::function<void()>& icinde,
                                   int& calisma)
{
    const bool sqlite = db.backend() == Backend::SQLite;
    Db kilit;
    std::unique_ptr<Transaction> tutulan;
    // On PostgreSQL, a second connection takes ACCESS EXCLUSIVE on ISCIUSTA inside a transaction.
    // The window's statement then waits until tutulan is reset.
    if (!sqlite) {
        kilit = database->open(QStringLiteral("kullanici-kilit"));
        tutulan = std::make_unique<Transaction>(kilit);
        kilit.exec(QStringLiteral("LOCK TABLE ISCIUSTA IN ACCESS EXCLUSIVE MODE"));
    }
    // birak holds the SQLite step hook, tutuldu makes only the first step wait, and calisti
    // records that icinde ran while the run was held.
    QSemaphore birak;
    std::atomic<bool> tutuldu{false};
    bool calisti = false;
    QObject zamanlayici; // a pending step dies with the helper
    // The window calls this hook with each run's SorguIptal. The first run (calisma 1) is held;
    // any later run cancels itself at once, so it cannot block inside the first.
    pencere.setIptalKancasi([&](SorguIptal& iptal) {
        if (++calisma > 1) {
            iptal.iptal();
            return;
        }
        // On SQLite, the first progress step blocks on birak for at most 60 s, which keeps the run
        // inside the engine; later steps pass straight through.
        if (sqlite)
            iptal.setAdimKancasi([&] {
                if (!tutuldu.exchange(true))
                    birak.tryAcquire(1, 60000); // only a safety valve: the step below releases it
            });
        // The zero timer runs icinde from the event loop while the run is held, not before it
        // starts. Afterwards birak is released for SQLite and the lock is dropped for PostgreSQL,
        // so the run can finish.
        QTimer::singleShot(0, &zamanlayici, [&] {
            icinde();
            calisti = true;
            birak.release();
            tutulan.reset();
        });
    });
    baslat->click();
    // The hook is cleared once click() returns, so later runs of the same window are not held or
    // cancelled.
    pencere.setIptalKancasi({});
    EXPECT_TRUE(calisti) << "the run ended before the window was worked";
    // This reset is repeated for a run that ended before the timer fired, so the lock never
    // outlives the helper.
    tutulan.reset();
    if (!sqlite) {
        // kilit is emptied first, so no handle on "kullanici-kilit" remains when that connection
        // is closed by name.
        kilit = Db();
        Db::close(QStringLiteral("kullanici-kilit"));
    }
}

// While a report runs only "İptal" answers: "Önizleme", "Sorguyu Çalıştır",
// "Sakla" and "Tasarla" start nothing inside the run, Esc cancels the run
// instead of closing the window, and the commands come back once it ended.
TEST_F(KullaniciRapor, WhileAReportRunsOnlyCancelAnswers)
{
    ctx.Database1 = db;
    // Every modal dialog is rejected at once, so a dialog that a command opened during the run
    // returns without waiting for a user.
    SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    int onizlenen = 0;
    // Counts previews. The count must stay 0, because an Önizleme clicked during the run must show
    // nothing.
    report::SetPreviewHook([&](const report::Document&) { ++onizlenen; });
    TKullaniciRaporDuzen e(ctx, RbRapor{});
    e.show();
    e.EdAd->setText(QStringLiteral("Uzun Liste"));
    e.MemoSql->setPlainText(uzunSorgu());
    struct Durum {
        bool calistir, onizleme, sakla, tasarla, kapat, iptal, gorunur;
    };
    auto durum = [&] {
        return Durum{e.BtnCalistir->isEnabled(), e.BtnOnizleme->isEnabled(), e.BtnSakla->isEnabled(),
                     e.BtnTasarla->isEnabled(),  e.BtnKapat->isEnabled(),    e.BtnIptal->isEnabled(),
                     e.isVisible()};
    };
    std::optional<Durum> icinde;
    std::optional<Durum> sonra;
    int calisma = 0;
    // icinde takes a snapshot while the run is held, clicks the four commands and Esc, then takes
    // a second snapshot. Both snapshots must show only İptal enabled and the window still visible.
    tutarakBaslat(e, e.BtnCalistir, [&] {
        icinde = durum();
        for (QPushButton* b : {e.BtnOnizleme, e.BtnCalistir, e.BtnSakla, e.BtnTasarla})
            b->click();
        QTest::keyClick(&e, Qt::Key_Escape);
        sonra = durum();
    }, calisma);
    ASSERT_TRUE(icinde && sonra);
    // calisma 1 means none of the clicks started a second run; a second run would have reached the
    // hook and cancelled itself.
    EXPECT_EQ(calisma, 1) << "a second run started inside the first";
    for (const auto& [ad, d] : {std::pair{"while running", *icinde}, std::pair{"after the clicks and Esc", *sonra}}) {
        SCOPED_TRACE(ad);
        EXPECT_FALSE(d.calistir);
        EXPECT_FALSE(d.onizleme);
        EXPECT_FALSE(d.sakla);
        EXPECT_FALSE(d.tasarla);
        EXPECT_FALSE(d.kapat);
        EXPECT_TRUE(d.iptal);
        EXPECT_TRUE(d.gorunur);
    }
    EXPECT_EQ(onizlenen, 0);
    // After the run ends, Sorguyu Çalıştır is enabled again and İptal is not.
    EXPECT_EQ(durum().calistir, true);
    EXPECT_EQ(durum().iptal, false);
    EXPECT_TRUE(e.isVisible());
    // A Sakla that got through during the run would have added a row to rb_item.
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM rb_item")).toInt(), 0) << "saved during the run";
    // Esc asked for the cancel; on SQLite it reached the statement before it
    // went on, on a server it may come after the released table was read.
    if (db.backend() == Backend::SQLite) {
        EXPECT_EQ(e.LblDurum->text(), kIptal);
    }
    report::SetPreviewHook({});
}

// The explorer's "Önizleme" runs a saved report the same way: while it runs
// no command of the explorer answers (a second preview, deleting the report,
// opening it), Esc cancels the run instead of closing the window, and the
// commands come back as they were once it ended.
TEST_F(KullaniciRapor, WhileTheExplorerPreviewsNothingElseRuns)
{
    ctx.Database1 = db;
    SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    int onizlenen = 0;
    report::SetPreviewHook([&](const report::Document&) { ++onizlenen; });
    RbRapor r;
    // A report saved in folder 1 that runs uzunSorgu, so the explorer's preview stays inside the
    // engine long enough to be held.
    r.klasor = 1;
    r.ad = QStringLiteral("Uzun Liste");
    r.sorgu = uzunSorgu();
    RbRaporSakla(db, r);
    TRaporGezgini g(ctx, true);
    g.show();
    // sec selects the saved report by name; the test stops here if it cannot be found.
    ASSERT_TRUE(g.sec(r.ad));
    const QList<QWidget*> komutlar{g.Agac,      g.BtnYeniKlasor, g.BtnYeniRapor, g.BtnAc,
                                   g.BtnOnizleme, g.BtnSil,      g.BtnSozluk,    g.BtnKapat};
    // Returns the object names of the enabled commands, the tree included. It is compared before,
    // during and after the run.
    auto acik = [&] {
        QStringList out;
        for (QWidget* w : komutlar)
            if (w->isEnabled())
                out << w->objectName();
        return out;
    };
    const QStringList once = acik();
    QStringList icinde;
    QStringList sonra;
    bool gorunur = false;
    int calisma = 0;
    tutarakBaslat(g, g.BtnOnizleme, [&] {
        icinde = acik();
        // A "Sil" that got through would be answered "Evet".
        for (QPushButton* b : {g.BtnOnizleme, g.BtnSil, g.BtnAc, g.BtnYeniRapor})
            b->click();
        QTest::keyClick(&g, Qt::Key_Escape);
        sonra = acik();
        gorunur = g.isVisible();
    }, calisma);
    EXPECT_EQ(calisma, 1) << "a second run started inside the first";
    // The empty lists show that no command, not even the tree, was enabled while the run was held.
    EXPECT_EQ(icinde, QStringList{});
    EXPECT_EQ(sonra, QStringList{});
    EXPECT_TRUE(gorunur);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(acik(), once);
    // A Sil that got through during the run would have removed the only report in folder 1.
    EXPECT_EQ(RbRaporlar(db, 1).size(), 1) << "deleted during the run";
    // Only on SQLite is the cancel sure to reach the statement before it ends, so only there is
    // the preview count 0 and the last message kIptal.
    if (db.backend() == Backend::SQLite) {
        EXPECT_EQ(onizlenen, 0);
        EXPECT_EQ(messages.lastText(), kIptal);
    }
    report::SetPreviewHook({});
}

// A report's name, statement or row limit typed and not saved is asked about
// on Esc, "Kapat" and the close box: "Hayır" keeps the window with the
// typing, "Evet" closes it and the stored report stays as it was. A run's
// result is no part of the report; after "Sakla" the window closes quietly.
TEST_F(KullaniciRapor, TheReportCardAsksBeforeTypedWorkIsLost)
{
    ctx.Database1 = db;
    RbRapor r;
    r.ad = QStringLiteral("Personel Listesi");
    r.sorgu = QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD");
    r.satirSiniri = 5;
    RbRaporSakla(db, r);
    // Casts the dialog that KartHerYoldaSorar creates back to the report card, so its fields and
    // its Kapat button can be reached.
    const auto kart = [](QDialog* d) { return static_cast<TKullaniciRaporDuzen*>(d); };
    // The three fields whose unsaved typing must be asked about. Each goes through the same close
    // checks with the default closing question.
    const std::pair<const char*, std::function<QWidget*(QDialog*)>> alanlar[] = {
        {"name", [&](QDialog* d) { return kart(d)->EdAd; }},
        {"statement", [&](QDialog* d) { return kart(d)->MemoSql; }},
        {"row limit", [&](QDialog* d) { return kart(d)->SESinir; }},
    };
    for (const auto& [ad, alan] : alanlar) {
        SCOPED_TRACE(ad);
        test::KartHerYoldaSorar(messages, {[&]() -> std::unique_ptr<QDialog> {
                                               // Each round opens a new card on the stored report,
                                               // so typing from one field's round cannot carry into
                                               // the next.
                                               auto e = std::make_unique<TKullaniciRaporDuzen>(ctx, RbRaporOku(db, r.id));
                                               e->show();
                                               return e;
                                           },
                                           alan, [&](QDialog* d) -> QAbstractButton* { return kart(d)->BtnKapat; },
                                           VarsayilanKapanisSorusu()});
    }
    // After every round, including the ones answered "Evet", the stored name, statement and row
    // limit are unchanged.
    const RbRapor okunan = RbRaporOku(db, r.id);
    EXPECT_EQ(okunan.ad, r.ad);
    EXPECT_EQ(okunan.sorgu, r.sorgu);
    EXPECT_EQ(okunan.satirSiniri, 5);

    TKullaniciRaporDuzen e(ctx, okunan);
    e.show();
    // A run fills the grid, and the Esc below must close the card without a question, because a
    // result is not unsaved work.
    e.BtnCalistir->click();
    ASSERT_GT(e.Grid->rowCount(), 0);
    test::EscSormadanKapatir(&e, messages, "a run's result");
    e.show();
    // AlanaYaz types into the name; the saved name then reads "Personel Listesi" followed by "xy".
    test::AlanaYaz(e.EdAd);
    e.BtnSakla->click();
    test::EscSormadanKapatir(&e, messages, "saved");
    EXPECT_EQ(RbRaporOku(db, r.id).ad, QStringLiteral("Personel Listesixy"));
}

TEST_F(KullaniciRapor, SavedReportsKeepTheirStatementAndLayout)
{
    RbRapor r;
    r.ad = QStringLiteral("Personel Listesi");
    r.sorgu = QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD");
    r.satirSiniri = 2;
    RbRaporSakla(db, r);
    // Saving gives the report its id.
    ASSERT_GT(r.id, 0);
    RbRapor yazan = r;
    // A stored statement goes through the same check as a run one, so a DELETE cannot be saved.
    yazan.sorgu = QStringLiteral("DELETE FROM ISCIUSTA");
    EXPECT_THROW(RbRaporSakla(db, yazan), IslemReddi);

    // The designer keeps its layout with the report, checking the version it read.
    const report::TemplateHolder h = RbTasarimSahibi(db, r.id);
    report::StoredTemplate t = h.read(db);
    EXPECT_TRUE(t.exists);
    EXPECT_TRUE(t.bytes.isEmpty());
    const report::PipelineSet veri = h.data(db, {});
    ASSERT_EQ(veri.pipelines.size(), 1);
    EXPECT_EQ(veri.pipelines.first().fields, (QStringList{QStringLiteral("ISCI_KOD"), QStringLiteral("ISCI_ADI")}));
    report::Report tasarim = h.builtIn();
    tasarim.title = QStringLiteral("Tasarlanmış");
    const QByteArray bytes = report::SaveReportTemplate(tasarim, QStringLiteral("Sorgu"));
    int surum = t.version;
    report::SaveStoredTemplate(db, h, bytes, surum);
    // eski still holds the version read before the save above, so saving with it is refused with
    // TemplateChanged.
    int eski = t.version;
    EXPECT_THROW(report::SaveStoredTemplate(db, h, bytes, eski), report::TemplateChanged);

    // Saving the statement again leaves the designer's layout alone.
    r.sorgu = QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_ADI");
    // Saving again with a new ORDER BY must keep satirSiniri 2, keep the designer's bytes, and
    // still leave one report in folder 1.
    RbRaporSakla(db, r);
    const RbRapor okunan = RbRaporOku(db, r.id);
    EXPECT_EQ(okunan.sorgu, r.sorgu);
    EXPECT_EQ(okunan.satirSiniri, 2);
    EXPECT_FALSE(okunan.tasarim.isEmpty());
    EXPECT_EQ(RbRaporlar(db, 1).size(), 1);

    // Limit 2 over three personnel, so the saved report's data is cut.
    const KullaniciSorguSonucu v = RbRaporVerisi(db, okunan);
    EXPECT_TRUE(v.kesildi);
    const report::Document d = report::Render(RbRaporBaski(okunan, v));
    EXPECT_TRUE(d.texts(1).join(QLatin1Char('|')).contains(QStringLiteral("ALİ KAYA")));

    RbRaporSil(db, r.id);
    EXPECT_TRUE(RbRaporlar(db, 1).isEmpty());
}

// Folders and the reports in a folder are listed in the Turkish alphabet.
TEST_F(KullaniciRapor, FoldersAndReportsAreListedInTheTurkishAlphabet)
{
    // In Turkish order, Ç follows C, dotless I/ı comes before dotted İ/i, and Ü follows U. A plain
    // code-point sort would put the lower-case and non-ASCII initials after Zaman.
    const char* adlar[] = {"Zaman", "Ücret", "ışık", "Çalışan", "Uğur", "ilçe", "İade", "Cari", "Irmak"};
    const QString beklenen = QString::fromUtf8("Cari, Çalışan, Irmak, ışık, İade, ilçe, Uğur, Ücret, Zaman");
    // Folders that already exist are recorded, so only the nine added here are compared.
    QSet<int> onceki;
    for (const RbKlasor& k : RbKlasorler(db))
        onceki.insert(k.id);
    for (const char* ad : adlar) {
        RbKlasorEkle(db, QString::fromUtf8(ad), 0);
        RbRapor r;
        r.ad = QString::fromUtf8(ad);
        // Every report goes into folder 1, so RbRaporlar(db, 1) lists exactly these nine.
        r.klasor = 1;
        r.sorgu = QStringLiteral("SELECT ISCI_KOD FROM ISCIUSTA");
        RbRaporSakla(db, r);
    }
    QStringList klasorler, raporlar;
    for (const RbKlasor& k : RbKlasorler(db))
        if (!onceki.contains(k.id))
            klasorler << k.ad;
    for (const RbRapor& r : RbRaporlar(db, 1))
        raporlar << r.ad;
    EXPECT_EQ(klasorler.join(QStringLiteral(", ")), beklenen);
    EXPECT_EQ(raporlar.join(QStringLiteral(", ")), beklenen);
}

TEST_F(KullaniciRapor, TheDictionaryChangesOnlyWhenStartedWithD)
{
    const QList<RbTablo> tablolar{{QStringLiteral("ISCIUSTA"), QStringLiteral("Personel")}};
    const QList<RbAlan> alanlar{{QStringLiteral("ISCIUSTA"), QStringLiteral("ISCI_ADI"), QStringLiteral("Adı"), true,
                                 true, false}};
    try {
        // Without the D flag, saving must throw, and RbTablolar stays empty afterwards.
        RbSozlukSakla(db, false, tablolar, alanlar);
        ADD_FAILURE() << "saved";
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Veri sözlüğü yalnızca program \"D\" parametresiyle başlatıldığında "
                                           "değiştirilebilir."));
    }
    EXPECT_TRUE(RbTablolar(db).isEmpty());
    RbSozlukSakla(db, true, tablolar, alanlar);
    ASSERT_EQ(RbTablolar(db).size(), 1);
    ASSERT_EQ(RbAlanlar(db, QStringLiteral("ISCIUSTA")).size(), 1);
    // The one stored field reads back with siralanabilir false.
    EXPECT_FALSE(RbAlanlar(db).first().siralanabilir);
    // The window offers the saving only with "D".
    TVeriSozlugu kapali(ctx, false);
    EXPECT_FALSE(kapali.BtnSakla->isEnabled());
    TVeriSozlugu acik(ctx, true);
    EXPECT_TRUE(acik.BtnSakla->isEnabled());
    // The explorer's "Veri Sözlüğü" shows the dictionary to every report
    // writer; without "D" nothing in it can be typed into or saved.
    for (const bool d : {false, true}) {
        SCOPED_TRACE(d ? "started with D" : "started without D");
        TRaporGezgini g(ctx, d);
        g.show();
        QStringList gorulen;
        // The modal runner looks at the dictionary window that the explorer opens. It collects the
        // label in column 2 of the first field row and checks that Sakla and editing follow d.
        SetModalRunner([&](QDialog& pencere) {
            if (auto* s = qobject_cast<TVeriSozlugu*>(&pencere)) {
                gorulen << s->GridAlanlar->item(0, 2)->text();
                EXPECT_EQ(s->BtnSakla->isEnabled(), d);
                EXPECT_EQ(s->GridAlanlar->editTriggers() == QAbstractItemView::NoEditTriggers, !d);
                EXPECT_EQ(s->GridTablolar->editTriggers() == QAbstractItemView::NoEditTriggers, !d);
            }
            return int(QDialog::Rejected);
        });
        // Veri Sözlüğü is enabled in both cases; only saving and editing depend on D.
        EXPECT_TRUE(g.BtnSozluk->isEnabled());
        g.BtnSozluk->click();
        SetModalRunner({});
        EXPECT_EQ(gorulen, QStringList{QStringLiteral("Adı")});
    }
}

TEST_F(KullaniciRapor, TheWorkshopFromTheMenuWritesRunsAndPrintsAReport)
{
    ctx.Database1 = db;
    // "Report Builder" is removed first, so RegisterUserDefinedReports can add it again during
    // this test.
    ReportRegistry::remove(QStringLiteral("Report Builder"));
    RegisterUserDefinedReports();
    QList<report::Document> onizlenen;
    report::SetPreviewHook([&](const report::Document& d) { onizlenen << d; });
    QStringList gorulen;
    int adim = 0;
    // The modal runner drives the whole flow. On the explorer's first showing it makes a new
    // report, which opens the card; the card types, runs, tries a DELETE, saves and is accepted.
    // Back in the explorer, the saved report is selected and previewed.
    SetModalRunner([&](QDialog& d) {
        gorulen << d.windowTitle();
        if (auto* g = qobject_cast<TRaporGezgini*>(&d)) {
            // adim limits the script to the explorer's first showing; any later explorer dialog is
            // simply rejected.
            if (adim++ == 0) {
                g->BtnYeniRaporClick();
                EXPECT_TRUE(g->sec(QStringLiteral("Personel Listesi")));
                g->BtnOnizleme->click();
            }
            return int(QDialog::Rejected);
        }
        if (auto* e = qobject_cast<TKullaniciRaporDuzen*>(&d)) {
            e->EdAd->setText(QStringLiteral("Personel Listesi"));
            e->MemoSql->setPlainText(QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD"));
            // Limit 2 over three personnel gives two grid rows and the cut notice in LblDurum.
            e->SESinir->setValue(2);
            e->BtnCalistir->click();
            EXPECT_EQ(e->Grid->rowCount(), 2);
            EXPECT_EQ(e->LblDurum->text(), QStringLiteral("İlk 2 satır gösteriliyor; liste kesildi."));
            e->MemoSql->setPlainText(QStringLiteral("DELETE FROM ISCIUSTA"));
            e->BtnCalistir->click();
            EXPECT_EQ(messages.lastText(), kTek);
            e->MemoSql->setPlainText(QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD"));
            e->BtnSakla->click();
            // Only when TORNALY_LOOK_DIR is set is a picture of the card saved there; otherwise
            // nothing is written.
            const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
            if (!dir.isEmpty()) {
                e->BtnCalistir->click();
                QDir().mkpath(dir);
                e->grab().save(QDir(dir).filePath(QStringLiteral("user-report-workshop.png")));
            }
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    const ReportEntry* giris = ReportRegistry::find(QStringLiteral("Report Builder"));
    ASSERT_TRUE(giris);
    (*giris)(env);
    // Called directly, KullaniciRaporAc returns the workshop the menu entry made. After Quick
    // Report, both the workshop and its explorer must still be the same ones.
    TmyEndUserSolution* ilk = KullaniciRaporAc(ctx, nullptr, false);
    TRaporGezgini* gezgin = ilk->explorer();
    // "Quick Report" opens the same workshop and explorer.
    (*ReportRegistry::find(QStringLiteral("Quick Report")))(env);
    EXPECT_EQ(KullaniciRaporAc(ctx, nullptr, false), ilk);
    EXPECT_EQ(ilk->explorer(), gezgin);
    report::SetPreviewHook({});
    // The titles record the order of the dialogs: the explorer first, then the report card it
    // opened.
    EXPECT_EQ(gorulen.value(0), QStringLiteral("Report Explorer"));
    EXPECT_EQ(gorulen.value(1), QStringLiteral("Kullanıcı Tanımlı Rapor"));
    ASSERT_EQ(onizlenen.size(), 1);
    const QString sayfa = onizlenen.first().texts(1).join(QLatin1Char('|'));
    if (!qEnvironmentVariable("TORNALY_LOOK_DIR").isEmpty())
        report::PageImage(onizlenen.first(), 0, 90)
            .save(QDir(qEnvironmentVariable("TORNALY_LOOK_DIR")).filePath(QStringLiteral("user-report-print.png")));
    // ISCI_KOD order with limit 2 keeps T01 and T02, so AYŞE prints and VELİ does not, and the
    // page carries the cut notice.
    EXPECT_TRUE(sayfa.contains(QStringLiteral("AYŞE ÇELİK"))) << sayfa.toStdString();
    EXPECT_FALSE(sayfa.contains(QStringLiteral("VELİ ŞAHİN"))) << sayfa.toStdString();
    EXPECT_TRUE(sayfa.contains(QStringLiteral("İlk 2 satır basıldı; liste kesildi."))) << sayfa.toStdString();
    // The workshop was made with no parent, so the test deletes it.
    delete ilk;
}

TEST_F(KullaniciRapor, PersonnelPrintShowsTheMaritalStateInWords)
{
    struct Case {
        QString harf, yazi;
    };
    const QList<Case> cases{{QStringLiteral("E"), QStringLiteral("EVLİ")},
                            {QStringLiteral("B"), QStringLiteral("BEKÂR")},
                            {QStringLiteral("D"), QStringLiteral("DUL")},
                            {QString(), QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(MedeniDurumYazisi(c.harf), c.yazi) << c.harf.toStdString();

    ctx.Database1 = db;
    QList<report::Document> onizlenen;
    report::SetPreviewHook([&](const report::Document& d) { onizlenen << d; });
    TFormPersonelBilgi* f = PersonelBilgiGoster(ctx, nullptr);
    // The second call returns the same form and previews again, which gives two documents.
    EXPECT_EQ(PersonelBilgiGoster(ctx, nullptr), f);
    report::SetPreviewHook({});
    ASSERT_EQ(onizlenen.size(), 2);
    const report::Document& d = onizlenen.first();
    EXPECT_TRUE(d.page.landscape);
    if (!qEnvironmentVariable("TORNALY_LOOK_DIR").isEmpty())
        report::PageImage(d, 0, 90).save(
            QDir(qEnvironmentVariable("TORNALY_LOOK_DIR")).filePath(QStringLiteral("personnel-print.png")));
    const QStringList t = d.texts(1);
    const QString hepsi = t.join(QLatin1Char('|'));
    for (const char* s : {"PERSONEL BİLGİLERİ", "AD-SOYADI", "M.DURUM", "ÇOCUK S.", "TEC.(YIL)", "Sayfa 1", "EVLİ",
                          "BEKÂR", "0532 000 00 01"})
        EXPECT_TRUE(hepsi.contains(QString::fromUtf8(s))) << s;
    // In the personnel list's order.
    EXPECT_LT(t.indexOf(QStringLiteral("AYŞE ÇELİK")), t.indexOf(QStringLiteral("ALİ KAYA")));
    EXPECT_LT(t.indexOf(QStringLiteral("ALİ KAYA")), t.indexOf(QStringLiteral("VELİ ŞAHİN")));
    delete f;
}

// A fraction the user's statement reads shows in the workshop's grid as the
// lists show money: whole lira in a working year up to 2004, the kuruş after;
// a whole number stays as it is.
class UserReportMoneyFormatTest : public KullaniciRapor {};

TEST_F(UserReportMoneyFormatTest, AFractionFollowsTheWorkingYear)
{
    ctx.Database1 = db;
    for (const test::ParaYili& y : test::kParaYillari) {
        SCOPED_TRACE(y.yil);
        // Sets the working year for this round; the text expected for each year comes from
        // kParaYillari.
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        TKullaniciRaporDuzen e(ctx, RbRapor{});
        // For T01, 2 × 617.28 = 1234.56, shown in the year's money format, while the whole-number
        // column stays "2" in every year.
        e.MemoSql->setPlainText(QStringLiteral("SELECT LISTE_SIRA, LISTE_SIRA * 617.28 AS TUTAR FROM ISCIUSTA"
                                               " WHERE ISCI_KOD = 'T01'"));
        e.BtnCalistir->click();
        ASSERT_EQ(e.Grid->rowCount(), 1);
        EXPECT_EQ(e.Grid->item(0, 0)->text(), QStringLiteral("2"));
        EXPECT_EQ(e.Grid->item(0, 1)->text(), QString::fromLatin1(y.tutar));
    }
}
