/*
 * Tests the sending of a placed order to the centre through MerkezeAktar, with a separate
 * Central-kind test database as the centre and the fixture's local database as the dealer's. Each
 * test saves orders with `kayitli`, sends them, and checks two things: the BAYIYPSP rows on the
 * centre and the TED_AKTAR state of the local VERSIPMA row. The tests read TED_AKTAR 0 as not
 * sent, 2 as claimed by a workstation mid-send, and 1 as sent and stamped. SetSipGonderAdimi
 * installs a hook called at named steps ("sahiplen", "satir", "claim", "merkezOnay", "damga") so
 * that a test can throw at exactly one of them. The last tests cover the centre and idle-stock
 * comparison and its window, and the upgrade of an older centre's schema on connect.
 */
#include "OrderFixture.h"
#include "connection/DialogRunner.h"
#include "db/Schema.h"
#include "db/udbconn.h"
#include "db/DbError.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "invoicing/orders/VerSipGonder.h"
#include "invoicing/orders/SipAtil.h"
#include "invoicing/orders/forms/SipAtil.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "services/CentralServices.h"

#include <QPushButton>
#include <QTableWidget>
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QMutex>
#include <functional>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;
} // namespace

// The distributor's server is a stand-in database the test creates.
class OrderSendTest : public OrderTest {
protected:
    // The base fixture is set up first, then the centre database is made; `merkez` is the handle
    // every test uses to reach it.
    void SetUp() override
    {
        OrderTest::SetUp();
        central = std::make_unique<TestDatabase>(DatabaseKind::Central);
        merkez = central->db();
    }
    // The step hook is cleared before anything else, because a hook's lambda may capture a
    // finished test's locals. The handle is released before `central` is reset, so no handle
    // outlives the database that owns it.
    void TearDown() override
    {
        SetSipGonderAdimi({});
        merkez = Db();
        central.reset();
        OrderTest::TearDown();
    }

    // `where` is appended directly after the table name, so a caller's text must begin with a
    // space. The method returns -1 when the count query yields no row.
    int merkezde(const QString& where = {})
    {
        Query q(merkez, S("SELECT COUNT(*) FROM BAYIYPSP") + where);
        q.exec();
        return q.next() ? int(q.value(0).toLongLong()) : -1;
    }
    // Returns the order's TED_AKTAR; a NULL value reads as 0 through toInt.
    int gonderim(double no)
    {
        return scalar(S("SELECT TED_AKTAR FROM VERSIPMA WHERE SIPARIS_NO = :N"), {{S("N"), no}}).toInt();
    }

    std::unique_ptr<TestDatabase> central;
    Db merkez;
};

// A three-line order gives three centre rows, and only the last of them is flagged. After the send
// the order is stamped 1, with the time and the user. A second send is refused and leaves the
// count at 3.
TEST_F(OrderSendTest, EachLineGoesToTheCentreAndTheLastIsMarked)
{
    const VerSip s = kayitli({S("FILTRE"), S("BALATA"), S("YAGFILTRE")});
    MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO);

    // The rows are ordered by SIRA_NO so that `son` lines up with the order's lines.
    Query q(merkez, S("SELECT BAYI_KOD, SIP_KOD, CARI_KOD, BAYI_SIPNO, SIRA_NO, STOK_KOD, MIKTAR, VERSIYON, SON_SATIR, "
                      "YIL, CLAIMNO, IENO, SASE_NO, CI_SIRANO FROM BAYIYPSP ORDER BY SIRA_NO"));
    q.exec();
    QList<int> son;
    while (q.next()) {
        EXPECT_EQ(q.str(S("BAYI_KOD")), S("B042"));
        EXPECT_EQ(q.str(S("SIP_KOD")), s.SIP_NO_MAL);
        EXPECT_EQ(q.str(S("CARI_KOD")), S("T042"));
        EXPECT_EQ(q.num(S("BAYI_SIPNO")), s.SIPARIS_NO);
        EXPECT_EQ(q.integer(S("VERSIYON")), 1);
        EXPECT_EQ(q.integer(S("YIL")), 2025);
        // A plain order carries no claim data, so every claim-related column on the centre must be
        // NULL.
        for (const char* k : {"CLAIMNO", "IENO", "SASE_NO", "CI_SIRANO"})
            EXPECT_TRUE(q.value(S(k)).isNull()) << k;
        son << int(q.integer(S("SON_SATIR")));
    }
    EXPECT_EQ(son, (QList<int>{0, 0, 1}));
    EXPECT_EQ(gonderim(s.SIPARIS_NO), 1);
    EXPECT_FALSE(scalar(S("SELECT TED_AKTRH FROM VERSIPMA")).isNull());
    // Only the part up to the slash is compared; the claim tests write the same column in the form
    // 'veli/PC2'.
    EXPECT_EQ(scalar(S("SELECT TED_AKUSR FROM VERSIPMA")).toString().left(4), S("ali/"));

    // Guard returns false when the call is refused, and the refusal's text lands in `messages`.
    EXPECT_FALSE(Guard([&] { MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO); }));
    EXPECT_EQ(messages.texts().last(), S("Gönderilmiş sipariş tekrar gönderilemez!"));
    EXPECT_EQ(merkezde(), 3);
}

TEST_F(OrderSendTest, AClaimOrderWritesItsNumberOnTheCentresClaim)
{
    // Both dealers hold claim number 123. Only B042's row may receive the order number, so the
    // update must match on both the dealer and the claim.
    merkez.exec(S("INSERT INTO CLAIMM (CL_BAYI, CL_CLAIMNO) VALUES ('B042', 123), ('B999', 123)"));
    VerSip s = kayitli({S("FILTRE")}, S("G"));
    // The header's claim data and the line's CI_SIRANO are expected to be copied onto the centre
    // row.
    db.exec(S("UPDATE VERSIPMA SET CLAIMNO = 123, IENO = 'W000001', SASE_NO = 'VF1AAA11111111111'"));
    db.exec(S("UPDATE VERSIPDE SET CLAIMNO = 123, CI_SIRANO = 2"));
    MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO);
    EXPECT_EQ(SqlLookup(merkez, S("SELECT CL_VERSIP_NO FROM CLAIMM WHERE CL_BAYI = 'B042'")).toDouble(), s.SIPARIS_NO);
    EXPECT_TRUE(SqlLookup(merkez, S("SELECT CL_VERSIP_NO FROM CLAIMM WHERE CL_BAYI = 'B999'")).isNull());
    EXPECT_EQ(SqlLookup(merkez, S("SELECT CI_SIRANO FROM BAYIYPSP")).toInt(), 2);
    EXPECT_EQ(SqlLookup(merkez, S("SELECT IENO FROM BAYIYPSP")).toString(), S("W000001"));
}

// The order's payment type reaches the centre as the order holds it: a
// stored type as it is, a blank type as a blank, none as none.
TEST_F(OrderSendTest, ThePaymentTypeGoesAsTheOrderHoldsIt)
{
    struct Case {
        const char* ad;
        QVariant saklanan;
    };
    const QList<Case> cases{{"a type", S("P1")}, {"blank", S("")}, {"none", QVariant()}};
    for (const Case& c : cases) {
        merkez.exec(S("DELETE FROM BAYIYPSP"));
        const VerSip s = kayitli({S("FILTRE")});
        // The "none" case binds a typed null string so that the column gets SQL NULL. This keeps
        // it apart from the blank case, which stores an empty string.
        db.exec(S("UPDATE VERSIPMA SET ODE_TIP = :T WHERE SIPARIS_NO = :N"),
                {{S("T"), c.saklanan.isNull() ? QVariant(QMetaType(QMetaType::QString)) : c.saklanan},
                 {S("N"), s.SIPARIS_NO}});
        MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO);
        const QVariant giden = SqlLookup(merkez, S("SELECT ODE_TIP FROM BAYIYPSP"));
        // Whether the value is NULL must match in every case; the text itself is compared only
        // where there is one.
        EXPECT_EQ(giden.isNull(), c.saklanan.isNull()) << c.ad;
        if (!c.saklanan.isNull()) {
            EXPECT_EQ(giden.toString(), c.saklanan.toString()) << c.ad;
        }
    }
}

// Each case starts from a sendable order and applies one disturbance. It then checks the message,
// an unchanged centre count and a TED_AKTAR still at 0.
TEST_F(OrderSendTest, RefusalsWriteNothingAndLeaveTheOrderSendable)
{
    struct Case {
        const char* ad;
        std::function<void()> hazirla;
        bool merkezVar;
        const char* mesaj;
    };
    const QList<Case> cases{
        {"past working year", [&] { ctx.CalismaYili = S("2010"); }, true, "Geçmiş yıl için bağlantı yapamazsınız."},
        {"no central connection", [] {}, false, "Merkez Bağlantısı Kurulamadı!"},
        {"centre busy", [&] { merkez.exec(S("UPDATE BAYIYPSF SET YAZ_FLAG = 0")); }, true,
         "Sipariş Kayıt Dosyası Meşgul!. Lütfen 15-30 saniye sonra tekrar deneyiniz."},
        {"rows of the code already there",
         [&] {
             // A row already on the centre for this dealer under the order's SIP_NO_MAL makes the
             // order count as sent before.
             merkez.exec(S("INSERT INTO BAYIYPSP (BAYI_KOD, SIP_KOD, SIRA_NO, STOK_KOD, MIKTAR) "
                           "VALUES ('B042', :K, 9, 'X', 1)"),
                         {{S("K"), scalar(S("SELECT SIP_NO_MAL FROM VERSIPMA"))}});
         },
         true, "Bu Sipariş Daha Önce Gönderilmiş, Lütfen Sip. No yu Kontrol Ediniz.!"},
        {"brand-dealer order with an accessory",
         [&] {
             // In brand-dealer mode, a PAY of 'A' on FILTRE makes it a part of the wrong order
             // type. The message names the part, its group and its package count.
             ctx.MarkaBayiModu = true;
             db.exec(S("UPDATE STOK SET PAY = 'A' WHERE STOK_KOD_NO = 'FILTRE'"));
         },
         true, "İlgili Sipariş Türüne Ait Olmayan Parça Mevcut.\r\nFILTRE Grup : Aksesuar / Paket Adedi:4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // These steps undo whatever the previous case changed: the orders, the centre rows,
        // YAZ_FLAG, PAY, the year and the mode.
        db.exec(S("DELETE FROM VERSIPDE"));
        db.exec(S("DELETE FROM VERSIPMA"));
        merkez.exec(S("DELETE FROM BAYIYPSP"));
        merkez.exec(S("UPDATE BAYIYPSF SET YAZ_FLAG = 1"));
        db.exec(S("UPDATE STOK SET PAY = 'P' WHERE STOK_KOD_NO = 'FILTRE'"));
        ctx.CalismaYili = S("2025");
        ctx.MarkaBayiModu = false;
        const VerSip s = kayitli({S("FILTRE")});
        c.hazirla();
        // The count is taken after `hazirla`, so the row the fourth case inserts is included in
        // `once`.
        const int once = merkezde();
        bool merkezdeHatasi = false;
        // SiparisMerkezde is rethrown as IslemReddi so that Guard reports its text. Before that,
        // the lambda records whether the exception carried the rows it found on the centre.
        const bool tamam = Guard([&] {
            try {
                // A default Db() stands for a failed central connection.
                MerkezeAktar(ctx, db, c.merkezVar ? merkez : Db(), s.SIPARIS_NO);
            } catch (const SiparisMerkezde& m) {
                merkezdeHatasi = !m.rows().isEmpty();
                throw IslemReddi(m.text());
            }
        });
        EXPECT_FALSE(tamam);
        EXPECT_EQ(messages.texts().last(), S(c.mesaj));
        EXPECT_EQ(merkezde(), once);
        EXPECT_EQ(gonderim(s.SIPARIS_NO), 0);
        if (QLatin1String(c.ad) == QLatin1String("rows of the code already there")) {
            EXPECT_TRUE(merkezdeHatasi);
        }
    }
}

// The hook throws once at the named step. For most steps the test expects no centre rows and
// TED_AKTAR 0. Only a failure at "damga" leaves both rows on the centre and the claim at 2. In
// every case a retry must end with two rows, the stamp at 1 and the claim's order number written.
TEST_F(OrderSendTest, AFailureAtEachStepLeavesOneCopyAtMostAndTheOrderSendable)
{
    merkez.exec(S("INSERT INTO CLAIMM (CL_BAYI, CL_CLAIMNO) VALUES ('B042', 77)"));
    for (const char* adim : {"sahiplen", "satir", "claim", "merkezOnay", "damga"}) {
        SCOPED_TRACE(adim);
        merkez.exec(S("DELETE FROM BAYIYPSP"));
        const VerSip s = kayitli({S("FILTRE"), S("BALATA")}, S("G"));
        db.exec(S("UPDATE VERSIPMA SET CLAIMNO = 77 WHERE SIPARIS_NO = :N"), {{S("N"), s.SIPARIS_NO}});
        int kez = 0;
        SetSipGonderAdimi([&](const char* a) {
            // The `kez++ == 0` test makes the hook throw only the first time the step is reached,
            // so the retry passes the same step.
            if (QLatin1String(a) == QLatin1String(adim) && kez++ == 0)
                throw DbError(DbError::Kind::ConnectionFailed, S("bağlantı koptu"));
        });
        EXPECT_FALSE(Guard([&] { MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO); }));
        const bool merkezeUlasti = QLatin1String(adim) == QLatin1String("damga");
        EXPECT_EQ(merkezde(), merkezeUlasti ? 2 : 0);
        EXPECT_EQ(gonderim(s.SIPARIS_NO), merkezeUlasti ? 2 : 0);

        // The next attempt of the same workstation finishes the send, with one copy on the centre.
        MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO);
        EXPECT_EQ(merkezde(), 2);
        EXPECT_EQ(gonderim(s.SIPARIS_NO), 1);
        EXPECT_EQ(SqlLookup(merkez, S("SELECT CL_VERSIP_NO FROM CLAIMM")).toDouble(), s.SIPARIS_NO);
        // The hook is cleared inside the loop because it captures this iteration's `kez`.
        SetSipGonderAdimi({});
    }
}

TEST_F(OrderSendTest, AnotherWorkstationsClaimStopsTheSend)
{
    // The server clock is fixed so that the other workstation's claim is exactly 60 seconds old;
    // the stale-claim test uses 3600 seconds.
    const QDateTime simdi(QDate(2025, 5, 6), QTime(10, 0));
    const FixedServerClock saat(simdi);
    const VerSip s = kayitli({S("FILTRE")});
    db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 2, TED_AKUSR = 'veli/PC2', TED_AKZAMAN = :Z"),
            {{S("Z"), simdi.addSecs(-60)}});
    EXPECT_FALSE(Guard([&] { MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO); }));
    EXPECT_EQ(messages.texts().last(), S("Sipariş başka bir istasyondan merkeze gönderiliyor."));
    EXPECT_EQ(merkezde(), 0);
    EXPECT_EQ(gonderim(s.SIPARIS_NO), 2);
}

// The refusals that need no centre come before the connection is made, so a
// clerk never waits for an unreachable centre to be told them.
TEST_F(OrderSendTest, RefusalsBeforeTheConnectionStepOpenNoConnection)
{
    const struct {
        const char* ad;
        const char* yil;
        bool gonderilmis;
        int baglanti;
    } cases[] = {{"past year", "2010", false, 0}, {"sent order", "2025", true, 0}, {"control: sent now", "2025", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        const VerSip s = kayitli({S("FILTRE")});
        if (c.gonderilmis)
            db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 1 WHERE SIPARIS_NO = :N"), {{S("N"), s.SIPARIS_NO}});
        ctx.CalismaYili = S(c.yil);
        int baglanti = 0;
        // The centre is passed as a factory that counts its calls. A past year or an already sent
        // order must be refused before it is ever called.
        const std::function<Db()> baglan = [&] {
            ++baglanti;
            return merkez;
        };
        Guard([&] { MerkezeAktar(ctx, db, baglan, s.SIPARIS_NO); });
        EXPECT_EQ(baglanti, c.baglanti);
        // TED_AKTAR is expected at 1 for the control case and for the order already marked sent,
        // and at 0 for the past year.
        EXPECT_EQ(gonderim(s.SIPARIS_NO), c.baglanti == 1 || c.gonderilmis ? 1 : 0);
    }
}

// A claim left by an attempt cut short (the workstation died, or its claim
// could not be given back) is taken over once it is stale: the order is
// sent, or only stamped when its rows reached the centre. A claim does not
// count as sent, so the reopened editor keeps "Merkeze Aktar".
TEST_F(OrderSendTest, AStaleClaimIsTakenOverAndTheSendFinished)
{
    const QDateTime simdi(QDate(2025, 5, 6), QTime(10, 0));
    const FixedServerClock saat(simdi);
    // A claim one hour old, or one with a NULL time, is expected to count as stale.
    const struct {
        const char* ad;
        QVariant zaman;
        bool merkezeUlasmis;
    } cases[] = {{"cut before the centre", QVariant(simdi.addSecs(-3600)), false},
                 {"cut before the stamp", QVariant(simdi.addSecs(-3600)), true},
                 {"claim without a time", QVariant(QMetaType(QMetaType::QDateTime)), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        merkez.exec(S("DELETE FROM BAYIYPSP"));
        const VerSip s = kayitli({S("FILTRE"), S("BALATA")});
        // For "cut before the stamp", a first attempt fails at "damga", leaving both rows on the
        // centre. The claim is then rewritten as another workstation's.
        if (c.merkezeUlasmis) {
            int kez = 0;
            SetSipGonderAdimi([&](const char* a) {
                if (QLatin1String(a) == QLatin1String("damga") && kez++ == 0)
                    throw DbError(DbError::Kind::ConnectionFailed, S("bağlantı koptu"));
            });
            EXPECT_FALSE(Guard([&] { MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO); }));
            SetSipGonderAdimi({});
            ASSERT_EQ(merkezde(), 2);
        }
        db.exec(S("UPDATE VERSIPMA SET TED_AKTAR = 2, TED_AKUSR = 'veli/PC2', TED_AKZAMAN = :Z WHERE SIPARIS_NO = :N"),
                {{S("Z"), c.zaman}, {S("N"), s.SIPARIS_NO}});
        // A claimed order reads as gonderildi but not as gonderimBitti.
        const VerSip okunan = *VerSipOku(db, s.SIPARIS_NO);
        EXPECT_TRUE(okunan.gonderildi());
        EXPECT_FALSE(okunan.gonderimBitti());

        // Both after a fresh send and after a stamp-only finish, the centre holds exactly two
        // rows, so rows already there are not written a second time.
        EXPECT_TRUE(MerkezeAktar(ctx, db, merkez, s.SIPARIS_NO));
        EXPECT_EQ(merkezde(), 2);
        EXPECT_EQ(gonderim(s.SIPARIS_NO), 1);
        EXPECT_FALSE(scalar(S("SELECT TED_AKTRH FROM VERSIPMA WHERE SIPARIS_NO = :N"), {{S("N"), s.SIPARIS_NO}}).isNull());
    }
}

// Workstations 0 to 3 send the shared order, and 4 to 7 each send their own. The expected outcome
// is five successes (one shared, four own) and three refusals. The centre should hold 3 + 4·2
// rows, with no duplicate (dealer, code, line) key.
TEST_F(OrderSendTest, EightWorkstationsSendingTheSameAndDifferentOrdersLeaveOneCopyEach)
{
    const VerSip ortak = kayitli({S("FILTRE"), S("BALATA"), S("PASPAS")});
    QList<double> ayri;
    for (int i = 0; i < 4; ++i)
        ayri << kayitli({S("FILTRE"), S("BALATA")}).SIPARIS_NO;
    const int n = 8;
    QMutex kilit;
    int basarili = 0;
    QStringList redler;
    const QStringList hatalar = OnWorkstations(database->profile(), n, [&](const Db& own, int i) {
        // Each thread works on a copy of the session, with its own local connection and the login
        // ws<i>. It opens its own named centre connection and closes it when it finishes.
        SessionContext c = ctx;
        c.Database1 = own;
        c.AktifKullanici.login = S("ws%1").arg(i);
        const Db m = central->open(S("merkez_ws%1").arg(i));
        const double no = i < 4 ? ortak.SIPARIS_NO : ayri.at(i - 4);
        try {
            MerkezeAktar(c, own, m, no);
            // `basarili` and `redler` are shared by every thread, so they are changed only under
            // `kilit`.
            QMutexLocker l(&kilit);
            ++basarili;
        } catch (const IslemReddi& r) {
            QMutexLocker l(&kilit);
            redler << r.text();
        } catch (const SiparisMerkezde& r) {
            QMutexLocker l(&kilit);
            redler << r.text();
        }
        Db::close(S("merkez_ws%1").arg(i));
    });
    // `hatalar` holds any failure other than the two refusals caught above.
    ASSERT_TRUE(hatalar.isEmpty()) << hatalar.join(S(" | ")).toStdString();
    EXPECT_EQ(basarili, 5) << redler.join(S(" | ")).toStdString();
    EXPECT_EQ(redler.size(), 3);
    EXPECT_EQ(merkezde(), 3 + 4 * 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM VERSIPMA WHERE TED_AKTAR = 1")), 5);
    // Grouping by the row key and keeping groups with more than one row counts the duplicated
    // keys.
    Query q(merkez, S("SELECT COUNT(*) FROM (SELECT BAYI_KOD, SIP_KOD, SIRA_NO FROM BAYIYPSP "
                      "GROUP BY BAYI_KOD, SIP_KOD, SIRA_NO HAVING COUNT(*) > 1) D"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(OrderSendTest, TheCentreAndIdleStockComparisonShowsEachOrderedLine)
{
    // The helper builds an INSERT from the map's keys, using each column name as its own
    // placeholder name.
    const auto satir = [&](const char* tablo, QVariantMap v) {
        QStringList k = v.keys();
        Query q(merkez, S("INSERT INTO ") + S(tablo) + S(" (") + k.join(S(", ")) + S(") VALUES (:") + k.join(S(", :")) +
                            S(")"));
        for (const QString& a : k)
            q.bind(a, v.value(a));
        q.exec();
    };
    const QDateTime merkezTarihi(QDate(2026, 3, 4), QTime(9, 30));
    // The centre has 5 FILTRE and 0 PASPAS. FILTRE is idle at S01 (3) and S02 (1). S03's row is
    // not marked 'E', so it is not idle. BALATA is idle at S01 (2). Only S01 has a name in
    // SERVISLR.
    satir("MRK_STOK", {{S("STOK_KOD_NO"), S("FILTRE")}, {S("MIKTAR"), 5.0}, {S("UPTRH"), merkezTarihi}});
    satir("MRK_STOK", {{S("STOK_KOD_NO"), S("PASPAS")}, {S("MIKTAR"), 0.0}, {S("UPTRH"), merkezTarihi}});
    const QDateTime eski(QDate(2024, 1, 2), QTime(8, 0));
    satir("SERSTK", {{S("SER_KOD"), S("S01")}, {S("STOK_KOD"), S("FILTRE")}, {S("MIKTAR"), 3.0}, {S("ATIL"), S("E")},
                     {S("UPTRH"), eski}});
    satir("SERSTK", {{S("SER_KOD"), S("S02")}, {S("STOK_KOD"), S("FILTRE")}, {S("MIKTAR"), 1.0}, {S("ATIL"), S("E")}});
    satir("SERSTK", {{S("SER_KOD"), S("S03")}, {S("STOK_KOD"), S("FILTRE")}, {S("MIKTAR"), 9.0}, {S("ATIL"), S("H")}});
    satir("SERSTK", {{S("SER_KOD"), S("S01")}, {S("STOK_KOD"), S("BALATA")}, {S("MIKTAR"), 2.0}, {S("ATIL"), S("E")}});
    satir("SERVISLR", {{S("SER_KOD"), S("S01")}, {S("SER_ADI2"), S("BİRİNCİ BAYİ")}});

    // The same part on two lines: two rows, and each offering dealer twice.
    VerSip s = yeni();
    for (const char* k : {"FILTRE", "BALATA"})
        VerSipParcaEkle(ctx, db, s, kart(S(k)));
    // The duplicated FILTRE line gets SIRA_NO 3 and a quantity of 8.
    s.satirlar.append(s.satirlar.at(0));
    s.satirlar.last().SIRA_NO = 3;
    s.satirlar.last().SIP_MIK = 8;
    SipAtilHazirla(ctx, merkez, s);
    const auto durum = SP_GET_STOKMIK_MULTI(ctx, merkez, 1, s.SIPARIS_NO);
    ASSERT_EQ(durum.size(), 3);
    const struct {
        const char* kod;
        double sip;
        const char* aciklama;
    } beklenen[] = {{"FILTRE", 4, "MERKEZ STOKTA VAR"},
                    {"BALATA", 1, "MERKEZDE KARTI YOK"},
                    {"FILTRE", 8, "MERKEZ STOKTA KISMEN VAR"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(durum.at(i).STOK_KOD, S(beklenen[i].kod)) << i;
        EXPECT_DOUBLE_EQ(durum.at(i).SIP, beklenen[i].sip) << i;
        EXPECT_EQ(durum.at(i).ACIKLAMA, S(beklenen[i].aciklama)) << i;
        EXPECT_EQ(durum.at(i).ORG_TIP, S("ZZ")) << i;
        // When the centre refreshed its figure; none for a part it has no card of.
        EXPECT_EQ(durum.at(i).UPTRH, S(beklenen[i].kod) == S("FILTRE") ? merkezTarihi : QDateTime()) << i;
    }
    const auto atil = AtilStokHavuzu(ctx, merkez);
    QStringList satirlar;
    for (const AtilStokSatir& a : atil)
        satirlar << a.STOK_KOD + u'/' + a.SER_KOD + u'/' + QString::number(a.MIKTAR) + u'/' + a.SER_ADI2;
    // Each FILTRE idle row appears twice, because FILTRE is on two lines. S02 has no name, so its
    // text ends with an empty field. S03 is absent.
    EXPECT_EQ(satirlar, (QStringList{S("BALATA/S01/2/BİRİNCİ BAYİ"), S("FILTRE/S02/1/"), S("FILTRE/S02/1/"),
                                     S("FILTRE/S01/3/BİRİNCİ BAYİ"), S("FILTRE/S01/3/BİRİNCİ BAYİ")}));

    // A second comparison on the same connection shows none of the earlier parts.
    VerSip ikinci = yeni();
    VerSipParcaEkle(ctx, db, ikinci, kart(S("PASPAS")));
    SipAtilHazirla(ctx, merkez, ikinci);
    const auto ikinciDurum = SP_GET_STOKMIK_MULTI(ctx, merkez, 1, ikinci.SIPARIS_NO);
    ASSERT_EQ(ikinciDurum.size(), 1);
    EXPECT_EQ(ikinciDurum.at(0).ACIKLAMA, S("MERKEZ STOKTA YOK"));
    EXPECT_TRUE(AtilStokHavuzu(ctx, merkez).isEmpty());

    // The window shows both grids; its printout lists the idle rows.
    SipAtilHazirla(ctx, merkez, s);
    TFormSipVerAtil f(ctx, merkez, s.SIPARIS_NO);
    EXPECT_EQ(f.GridMerkez->rowCount(), 3);
    EXPECT_EQ(f.GridAtil->rowCount(), 5);
    EXPECT_EQ(f.GridMerkez->horizontalHeaderItem(5)->text(), S("Merkez Gün.Trh"));
    // Row 1 is BALATA, which has no centre card, so its date cell is blank.
    const QStringList tarihler{S("04.03.2026 09:30"), QString(), S("04.03.2026 09:30")};
    for (int r = 0; r < f.GridMerkez->rowCount(); ++r)
        EXPECT_EQ(f.GridMerkez->item(r, 5)->text(), tarihler.at(r)) << "Merkez Gün.Trh of row " << r;
    QStringList basilan;
    // The preview hook captures the printout's texts instead of showing them; it is cleared right
    // after.
    report::SetPreviewHook([&](const report::Document& d) { basilan = d.texts(1); });
    f.BtnYazdir->click();
    report::SetPreviewHook({});
    EXPECT_TRUE(basilan.contains(S("Sipariş / Atıl Stok Karşılaştırma Listesi")));
    EXPECT_TRUE(basilan.contains(S("Atıl Mik")));
    EXPECT_TRUE(basilan.contains(S("BALATA")));
}

// A centre made by an earlier version of the program (its stock table without
// the refresh time) is brought up to date when the program connects to it, so
// that the comparison works on it.
TEST_F(OrderSendTest, AnOlderCentreIsUpgradedWhenTheProgramConnectsToIt)
{
    // This makes the centre look older: the refresh-time column is dropped and the module's schema
    // version is set back to 1.
    merkez.exec(S("ALTER TABLE MRK_STOK DROP COLUMN UPTRH"));
    merkez.exec(S("UPDATE SCHEMA_SURUM SET SURUM = 1 WHERE MODUL = 'merkez_stok'"));
    merkez.exec(S("INSERT INTO MRK_STOK (STOK_KOD_NO, MIKTAR) VALUES ('FILTRE', 5)"));
    // The global centre profile is pointed at the test centre. `geri` undoes this even when an
    // assertion ends the test early: it resets the modal runner, closes the named connection and
    // clears the profile.
    DBConn().MerkezProfile = central->profile();
    struct Geri {
        ~Geri()
        {
            SetModalRunner({});
            Db::close(TDBConn::MerkezName);
            DBConn().MerkezProfile = ConnectionProfile();
        }
    } geri;
    VerSip s = yeni();
    VerSipParcaEkle(ctx, db, s, kart(S("FILTRE")));
    QStringList gorulen;
    // Instead of showing the comparison window, the runner records the codes in the first column
    // of its centre grid.
    SetModalRunner([&](QDialog& d) {
        if (auto* f = qobject_cast<TFormSipVerAtil*>(&d))
            for (int r = 0; r < f->GridMerkez->rowCount(); ++r)
                gorulen << f->GridMerkez->item(r, 0)->text();
        return 0;
    });
    // A DbError here would mean the comparison ran against the table without its refresh-time
    // column.
    try {
        SipAtilKarsilastir(ctx, s, nullptr);
    } catch (const DbError& e) {
        ADD_FAILURE() << "the comparison failed: " << e.what();
    }
    EXPECT_EQ(gorulen, QStringList{S("FILTRE")});
    // Connecting is expected to have raised the module's schema version to 2.
    EXPECT_EQ(SchemaVersion(MerkezBaglantisi(ctx), S("merkez_stok")), 2);
}

} // namespace tornaly::test
