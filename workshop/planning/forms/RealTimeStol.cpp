/*
 * Shows one day's stall occupancy as a Gantt chart that follows the server's clock. A redraw reads
 * the day's rows on a worker thread, over a connection opened under a name unique to that read.
 * The finished signal, or an explicit wait, hands the shared Okuma result to okumaBitti on the
 * window's thread, which builds the bars and row names once. A one-minute timer only moves the
 * bars to the current time, while a ten-minute timer and a date change read the day again. A
 * redraw asked for during a read is remembered and run when that read has been processed.
 */
#include "workshop/planning/forms/RealTimeStol.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"
#include "workshop/planning/forms/Gantt.h"

#include <QAtomicInt>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace tornaly::workshop {

namespace {
using text::S;
}

// Result of one read, shared by the worker that fills tablo or hata and the window that processes
// it later; islendi marks it processed so it is drawn once.
struct TFormRealTimeStol::Okuma {
    QDate gun;
    QList<StolGrafikSatiri> tablo;
    std::exception_ptr hata;
    bool islendi = false;
};

TFormRealTimeStol::TFormRealTimeStol(SessionContext& ctx, QWidget* parent, Saat saat)
    : QDialog(parent), m_ctx(ctx), m_saat(std::move(saat))
{
    setObjectName(QStringLiteral("FormRealTimeStol"));
    setWindowTitle(S("Günlük Gerçek Zamanlı Stall Dolu-Boş Vakitleri"));
    if (!m_saat) {
        // The server's clock, read once: the tick never waits for the database.
        const qint64 fark = QDateTime::currentDateTime().secsTo(ServerNow(ctx.Database1));
        m_saat = [fark] { return QDateTime::currentDateTime().addSecs(fark); };
    }
    DtGun = GunSecici(this);
    Grafik = new TGanttGrafik(this);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = GunSatiri(this, DtGun);
    ust->addStretch(1);
    lay->addLayout(ust);
    lay->addWidget(Grafik, 1);

    TimerDakika = new QTimer(this);
    TimerDakika->setObjectName(QStringLiteral("TimerDakika"));
    TimerDakika->setInterval(60000);
    TimerCizim = new QTimer(this);
    TimerCizim->setObjectName(QStringLiteral("TimerCizim"));
    TimerCizim->setInterval(600000);
    connect(TimerDakika, &QTimer::timeout, this, Guarded([this] { tik(); }));
    connect(TimerCizim, &QTimer::timeout, this, Guarded([this] { yenidenCiz(); }));
    // The date is set before dateChanged is connected, so building the window starts no read;
    // StolGrafikGoster starts the first one.
    DtGun->setDate(m_saat().date());
    connect(DtGun, &QDateEdit::dateChanged, this, Guarded([this] { yenidenCiz(); }));
    resize(1200, 640);
}

TFormRealTimeStol::~TFormRealTimeStol()
{
    if (m_isci) {
        m_isci->wait();
        delete m_isci;
    }
}

// True from a worker's creation until its result is processed, even after the thread itself has
// finished.
bool TFormRealTimeStol::okuyor() const { return m_isci && !m_okuma->islendi; }

void TFormRealTimeStol::yenidenCiz()
{
    // Only one read runs at a time, and further requests collapse into one pending flag, so
    // several date changes during a read cause one extra read.
    if (okuyor()) {
        m_bekleyen = true;
        return;
    }
    // A worker that gets here has finished and been processed; wait only reaps it before it is
    // deleted.
    if (m_isci) {
        m_isci->wait();
        delete m_isci;
        m_isci = nullptr;
    }
    static QAtomicInt sayac;
    auto okuma = std::make_shared<Okuma>();
    okuma->gun = DtGun->date();
    m_okuma = okuma;
    const ConnectionProfile profil = m_ctx.Database1.profile();
    // The counter is shared by every window, so each read's connection name differs, e.g.
    // stolgrafik_0 and then stolgrafik_1.
    const QString ad = QStringLiteral("stolgrafik_%1").arg(sayac.fetchAndAddRelaxed(1));
    m_isci = QThread::create([okuma, profil, ad] {
        try {
            // own is destroyed at the end of the try block, before Db::close releases the named
            // connection; an exception from the read is stored for the window's thread instead of
            // leaving the thread.
            const Db own = Db::open(profil, ad);
            okuma->tablo = StolGrafikOku(own, okuma->gun);
        } catch (...) {
            okuma->hata = std::current_exception();
        }
        Db::close(ad);
    });
    connect(m_isci, &QThread::finished, this, Guarded([this] { okumaBitti(); }));
    m_isci->start();
}

void TFormRealTimeStol::okumayiBekle()
{
    if (!m_isci)
        return;
    m_isci->wait();
    okumaBitti();
}

void TFormRealTimeStol::okumaBitti()
{
    // okumayiBekle and the finished signal can both arrive for the same read; islendi makes the
    // second call return, and a worker that has not finished is left for its signal.
    if (!m_okuma || m_okuma->islendi || !m_isci || !m_isci->isFinished())
        return;
    // Marked before rethrowing, so a failed read is reported only once.
    m_okuma->islendi = true;
    if (m_okuma->hata)
        std::rethrow_exception(m_okuma->hata);
    Tablo = m_okuma->tablo;
    const QDate gun = m_okuma->gun;
    const QDateTime simdi = m_saat();
    m_cubuklar = StolGrafikCiz(Tablo, gun, simdi);
    QStringList adlar;
    for (const StolGrafikSatiri& s : std::as_const(Tablo)) {
        // Row names are indexed by GANUM, padded with empty names; a stall with GANUM 3 grows the
        // list to at least five entries and sets entry 3.
        while (adlar.size() < s.GANUM + 2)
            adlar << QString();
        adlar[s.GANUM] = s.STOLKOD;
    }
    Grafik->setSatirAdlari(adlar);
    tik();
    Grafik->setEksenGun(gun, 60);
    if (m_bekleyen) {
        m_bekleyen = false;
        yenidenCiz();
    }
}

void TFormRealTimeStol::tik()
{
    // Only moves the existing bars to the clock's current time and reads nothing, so a tick makes
    // no database round trip.
    StolGrafikTik(Tablo, m_cubuklar, m_saat());
    Grafik->setCubuklar(m_cubuklar);
}

void TFormRealTimeStol::done(int r)
{
    // The timers stop and the pending flag clears first, so no new read starts while the running
    // one is awaited.
    TimerDakika->stop();
    TimerCizim->stop();
    m_bekleyen = false;
    if (m_isci)
        m_isci->wait();
    QDialog::done(r);
}

void StolGrafikGoster(SessionContext& ctx, QWidget* owner)
{
    TFormRealTimeStol f(ctx, owner);
    f.yenidenCiz();
    // The first day is read and drawn before the window opens, and the timers start only after
    // that.
    f.okumayiBekle();
    f.TimerDakika->start();
    f.TimerCizim->start();
    RunModal(f);
}

} // namespace tornaly::workshop
