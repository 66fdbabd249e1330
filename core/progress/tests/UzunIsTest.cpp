#include "guard/IslemReddi.h"
#include "history/ChangeLogSchema.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QMutex>
#include <QSqlDatabase>
#include <QWaitCondition>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tornaly {
namespace {

class UzunIsTest : public test::DbTest {
protected:
    // Writes `adet` rows in one transaction, one step each, as an import does.
    std::function<void(const Db&, IsIzleyici&)> yazanIs(int adet)
    {
        return [adet](const Db& own, IsIzleyici& iz) {
            Transaction tr(own);
            for (int i = 0; i < adet; ++i) {
                own.exec(QStringLiteral("INSERT INTO FIRKIM (EADI, ILI) VALUES (:A, :I)"),
                         {{QStringLiteral("A"), QStringLiteral("FİRMA %1").arg(i)}, {QStringLiteral("I"), QStringLiteral("İZMİR")}});
                iz.ilerleme(i + 1, adet, QStringLiteral("Satır %1").arg(i + 1));
                iz.iptalDenetle();
            }
            tr.commit();
        };
    }
    int satirlar()
    {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM FIRKIM"));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_F(UzunIsTest, FinishedWorkIsWrittenAndTheWindowGoes)
{
    EXPECT_TRUE(IlerlemeyleCalistir(nullptr, QStringLiteral("Aktarılıyor"), db.profile(), yazanIs(5)));
    EXPECT_EQ(satirlar(), 5);
    EXPECT_EQ(AcikIlerlemePenceresi(), nullptr);
}

// "İptal" pressed in mid-run, at each of several steps: the run ends as
// cancelled and leaves every table as it was.
TEST_F(UzunIsTest, CancelInMidRunWritesNothing)
{
    const QStringList once = test::DatabaseSnapshot(db);
    for (int adim : {1, 3, 6}) {
        test::IptalAdimda iptal(adim);
        EXPECT_FALSE(IlerlemeyleCalistir(nullptr, QStringLiteral("Aktarılıyor"), db.profile(), yazanIs(6))) << adim;
        EXPECT_TRUE(iptal.basildi) << adim;
        EXPECT_TRUE(iptal.gorundu) << "no progress window with İptal on screen at step " << adim;
        EXPECT_EQ(test::DatabaseSnapshot(db), once) << adim;
    }
}

// Esc and the close box do not leave the work running behind a closed
// window: they ask for the cancel, and the window stays until the work ends.
TEST_F(UzunIsTest, EscAndCloseBoxAskForTheCancel)
{
    const QStringList once = test::DatabaseSnapshot(db);
    for (bool esc : {true, false}) {
        bool acikKaldi = false;
        IsIzleyici::setAdimKancasi([&](int bitti, int) {
            if (bitti != 2)
                return;
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    TIlerlemePenceresi* p = AcikIlerlemePenceresi();
                    if (!p)
                        return;
                    if (esc)
                        QTest::keyClick(p, Qt::Key_Escape);
                    else
                        p->close();
                    acikKaldi = p->isVisible();
                },
                Qt::BlockingQueuedConnection);
        });
        EXPECT_FALSE(IlerlemeyleCalistir(nullptr, QStringLiteral("Aktarılıyor"), db.profile(), yazanIs(4))) << esc;
        IsIzleyici::setAdimKancasi({});
        EXPECT_TRUE(acikKaldi) << "the window closed while the work still ran";
        EXPECT_EQ(test::DatabaseSnapshot(db), once);
    }
}

// What the work throws reaches the window's thread, where the guard shows it.
TEST_F(UzunIsTest, RefusalInTheWorkIsThrownOnTheWindowsThread)
{
    try {
        IlerlemeyleCalistir(nullptr, QStringLiteral("Aktarılıyor"), db.profile(), [](const Db& own, IsIzleyici&) {
            own.exec(QStringLiteral("INSERT INTO FIRKIM (EADI) VALUES ('X')"));
            throw IslemReddi(QStringLiteral("Dosya bozuk."));
        });
        FAIL() << "the refusal was lost";
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Dosya bozuk."));
    }
}

// Work on a connection of its own writes history rows that name the user
// logged in on the window's connection, as that connection's own do.
TEST_F(UzunIsTest, WorkOnItsOwnConnectionRecordsTheLoggedInUserInTheHistory)
{
    db.exec(QStringLiteral("CREATE TABLE GECMIS_IS (KOD VARCHAR(10))"));
    EnableChangeLog(db, QStringLiteral("GECMIS_IS"), {{QStringLiteral("KOD"), QStringLiteral("VARCHAR(10)")}});
    SetChangeLogUser(db, QStringLiteral("AYŞE"));
    const auto yaz = [](const QString& kod) {
        return [kod](const Db& own, IsIzleyici&) {
            own.exec(QStringLiteral("INSERT INTO GECMIS_IS (KOD) VALUES (:K)"), {{QStringLiteral("K"), kod}});
        };
    };
    {
        TArkaIs arka;
        arka.baslat(db.profile(), yaz(QStringLiteral("ARKA")));
        arka.bekle();
        EXPECT_FALSE(arka.hata());
    }
    EXPECT_TRUE(IlerlemeyleCalistir(nullptr, QStringLiteral("Aktarılıyor"), db.profile(), yaz(QStringLiteral("PENCERE"))));
    Query q(db, QStringLiteral("SELECT KOD, LOG_USER FROM CLOG_GECMIS_IS ORDER BY KOD"));
    q.exec();
    QStringList seen;
    while (q.next())
        seen << q.str(QStringLiteral("KOD")) + QLatin1Char(' ') + q.str(QStringLiteral("LOG_USER"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ARKA AYŞE"), QStringLiteral("PENCERE AYŞE")}));
}

// The window shows the steps the work reports.
TEST_F(UzunIsTest, WindowShowsTheReportedStep)
{
    QString adimYazisi;
    int deger = -1, en = -1;
    IsIzleyici::setAdimKancasi([&](int bitti, int) {
        if (bitti != 3)
            return;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                // The step's own report was queued before this call, so it has landed.
                TIlerlemePenceresi* p = AcikIlerlemePenceresi();
                adimYazisi = p->LblAdim->text();
                if (const QByteArray dir = qgetenv("TORNALY_LOOK_DIR"); !dir.isEmpty())
                    p->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/ilerleme-penceresi.png"));
                deger = p->ProgressBar1->value();
                en = p->ProgressBar1->maximum();
            },
            Qt::BlockingQueuedConnection);
    });
    EXPECT_TRUE(IlerlemeyleCalistir(nullptr, QStringLiteral("Aktarılıyor"), db.profile(), yazanIs(4)));
    IsIzleyici::setAdimKancasi({});
    EXPECT_EQ(adimYazisi, QStringLiteral("Satır 3"));
    EXPECT_EQ(deger, 3);
    EXPECT_EQ(en, 4);
}

// Holds every read at its start until the test lets them all go.
class OkumaKapisi {
public:
    void gec()
    {
        QMutexLocker l(&m_kilit);
        ++m_gelen;
        m_degisti.wakeAll();
        while (!m_acik)
            m_degisti.wait(&m_kilit);
    }
    // Whether `adet` reads are held.
    bool geldi(int adet)
    {
        QMutexLocker l(&m_kilit);
        // No bound of its own: a read that never comes is caught by the limit of the test's run.
        while (m_gelen < adet)
            m_degisti.wait(&m_kilit);
        return true;
    }
    void ac()
    {
        QMutexLocker l(&m_kilit);
        m_acik = true;
        m_degisti.wakeAll();
    }
    ~OkumaKapisi() { ac(); }

private:
    QMutex m_kilit;
    QWaitCondition m_degisti;
    int m_gelen = 0;
    bool m_acik = false;
};

// Reads off the window's thread share a few readers kept for the session:
// while every reader is busy a further read waits for one (no reader more is
// started), each read shows its own result in its own window, a read started
// again or dropped shows nothing, and a read that fails tells its error and
// leaves the next read its reader. The session's end leaves no reader.
TEST_F(UzunIsTest, ReadsOffTheWindowsThreadShareAFewKeptReadersAndEachShowsItsOwn)
{
    const QString oturum = QStringLiteral("okuma_oturumu");
    const Db on = database->open(oturum);
    on.exec(QStringLiteral("INSERT INTO FIRKIM (EADI, ILI) VALUES ('A', 'İZMİR'), ('B', 'İZMİR'), ('C', 'BURSA')"));
    OkumaKapisi kapi;
    const auto sayan = [&kapi](const QString& il) {
        return std::function<QString(const Db&)>([&kapi, il](const Db& own) {
            kapi.gec();
            Query q(own, QStringLiteral("SELECT COUNT(*) FROM FIRKIM WHERE ILI = :I"));
            q.bind(QStringLiteral("I"), il).exec();
            return il + QLatin1Char('=') + QString::number(q.next() ? q.value(0).toInt() : -1);
        });
    };
    const int en = ArkaOkuyucular::kEnFazla;
    // One more window than readers, and one window whose read is started twice.
    std::vector<std::unique_ptr<TArkaOkuma>> okumalar;
    QList<QStringList> gosterilen(en + 1);
    const auto baslat = [&](int i, const QString& il) {
        okumalar[size_t(i)]->baslat(on, sayan(il), [&gosterilen, i](const QString& t) { gosterilen[i].append(t); });
    };
    for (int i = 0; i <= en; ++i)
        okumalar.push_back(std::make_unique<TArkaOkuma>());
    for (int i = 0; i < en; ++i)
        baslat(i, QStringLiteral("İZMİR"));
    ASSERT_TRUE(kapi.geldi(en));
    EXPECT_EQ(ArkaOkuyucular::baglantilar(oturum).size(), en);
    // Every reader is held: these wait for one.
    baslat(en, QStringLiteral("BURSA"));
    baslat(0, QStringLiteral("BURSA")); // the first window's read again: its first result shows nowhere
    TArkaOkuma dusen;
    dusen.baslat(on, sayan(QStringLiteral("İZMİR")), [&gosterilen](const QString& t) { gosterilen[0].append(t); });
    dusen.birak();
    EXPECT_FALSE(dusen.calisiyor());
    EXPECT_EQ(ArkaOkuyucular::baglantilar(oturum).size(), en);
    for (const QStringList& g : gosterilen)
        EXPECT_TRUE(g.isEmpty());
    kapi.ac();
    for (const auto& o : okumalar)
        o->bekle();
    ArkaOkuyucular::hepsiniBekle();
    EXPECT_EQ(gosterilen[0], QStringList{QStringLiteral("BURSA=1")});
    for (int i = 1; i < en; ++i)
        EXPECT_EQ(gosterilen[i], QStringList{QStringLiteral("İZMİR=2")}) << i;
    EXPECT_EQ(gosterilen[en], QStringList{QStringLiteral("BURSA=1")});
    EXPECT_EQ(ArkaOkuyucular::baglantilar(oturum).size(), en);

    // A read that fails tells its error on the window's thread; the next read runs.
    TArkaOkuma bozuk;
    bool hataOnce = false;
    bozuk.hataOnce = [&hataOnce] { hataOnce = true; };
    QString sonuc;
    bozuk.baslat(on, [](const Db&) -> QString { throw IslemReddi(QStringLiteral("Okunamadı.")); },
                 [&sonuc](const QString& t) { sonuc = t; });
    bozuk.bekle();
    EXPECT_TRUE(hataOnce);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Okunamadı."));
    EXPECT_TRUE(sonuc.isEmpty());
    bozuk.baslat(on, sayan(QStringLiteral("BURSA")), [&sonuc](const QString& t) { sonuc = t; });
    bozuk.bekle();
    EXPECT_EQ(sonuc, QStringLiteral("BURSA=1"));

    // The session's end closes its readers' connections.
    const QStringList baglantilar = ArkaOkuyucular::baglantilar(oturum);
    EXPECT_FALSE(baglantilar.isEmpty());
    Db::close(oturum);
    EXPECT_TRUE(ArkaOkuyucular::baglantilar(oturum).isEmpty());
    for (const QString& ad : baglantilar)
        EXPECT_FALSE(QSqlDatabase::contains(ad)) << ad.toStdString();
}

} // namespace
} // namespace tornaly
