#include "guard/IslemReddi.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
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

} // namespace
} // namespace tornaly
