/*
 * Runs work off the window's thread in two ways. TArkaIs starts each body on a new QThread with a
 * fresh IsIzleyici. It queues the body's steps back as ilerledi, turns the thread's end into a
 * single bitti, and keeps a cancel or an exception for the caller. calistir pairs a runner with a
 * modal TIlerlemePenceresi and rethrows the work's error after exec returns. TArkaOkuma hands an
 * ArkaOkumaIsi to the ArkaOkuyucuHavuzu kept under the session connection's name; its reader
 * threads post results to a mailbox object, and teslimEt shows a result only if the read is still
 * its owner's current one.
 */
#include "progress/UzunIs.h"
#include "services/ProgramHooks.h"
#include "guard/FormGuard.h"
#include "db/ClosingNotice.h"
#include "sql/SqlHelpers.h"

#include <QApplication>
#include <QAtomicInt>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWaitCondition>
#include <deque>
#include <mutex>
#include <utility>

namespace tornaly {

namespace {

QMutex& kancaKilidi()
{
    static QMutex m;
    return m;
}

// A program-wide step hook, read and replaced only under kancaKilidi.
std::function<void(int, int)>& adimKancasi()
{
    static std::function<void(int, int)>& k = NewProgramHook<std::function<void(int, int)>>();
    return k;
}

// The window of the innermost running calistir; the QPointer turns null if that window is deleted.
QPointer<TIlerlemePenceresi>& acikPencere()
{
    static QPointer<TIlerlemePenceresi> p;
    return p;
}

} // namespace

bool IsIzleyici::iptalMi() const { return m_iptal.load(); }

void IsIzleyici::iptalDenetle() const
{
    if (iptalMi())
        throw IsIptalEdildi();
}

void IsIzleyici::ilerleme(int bitti, int toplam, const QString& adim)
{
    if (bildir)
        bildir(bitti, toplam, adim);
    // The hook is copied under the lock and run outside it, so a hook that replaces itself does
    // not block on the mutex.
    std::function<void(int, int)> kanca;
    {
        QMutexLocker l(&kancaKilidi());
        kanca = adimKancasi();
    }
    if (kanca)
        kanca(bitti, toplam);
}

void IsIzleyici::setAdimKancasi(std::function<void(int, int)> kanca)
{
    QMutexLocker l(&kancaKilidi());
    adimKancasi() = std::move(kanca);
}

TArkaIs::TArkaIs(QObject* parent) : QObject(parent), m_iz(std::make_shared<IsIzleyici>()) {}

// Cancelling is cooperative, so this blocks until the body returns or checks iptalDenetle.
TArkaIs::~TArkaIs()
{
    if (m_isci) {
        m_iz->iptalEt();
        m_isci->wait();
        delete m_isci;
    }
}

// m_bildirildi starts true, so a runner that has never started reports false; it is false from
// baslat until bitti is emitted.
bool TArkaIs::calisiyor() const { return m_isci && !m_bildirildi; }

bool TArkaIs::iptalIstendi() const { return m_iz->iptalMi(); }

void TArkaIs::iptal() { m_iz->iptalEt(); }

void TArkaIs::baslat(Govde govde)
{
    // Not running means bitti was already sent, and that only happens after isFinished, so the
    // wait below returns at once.
    if (calisiyor())
        return;
    if (m_isci) {
        m_isci->wait();
        delete m_isci;
        m_isci = nullptr;
    }
    // Each run gets a fresh watcher so an earlier cancel does not carry over; the old thread keeps
    // its own copy alive through the shared_ptr.
    m_iz = std::make_shared<IsIzleyici>();
    m_hata = nullptr;
    m_iptalEdildi = false;
    m_bildirildi = false;
    QPointer<TArkaIs> ben(this);
    // Runs on the work's thread and queues the signal to the runner's thread; steps that arrive
    // after the run is reported ended are dropped.
    m_iz->bildir = [ben](int bitti, int toplam, const QString& adim) {
        QMetaObject::invokeMethod(
            ben.data(),
            [ben, bitti, toplam, adim] {
                if (ben && ben->calisiyor())
                    emit ben->ilerledi(bitti, toplam, adim);
            },
            Qt::QueuedConnection);
    };
    auto iz = m_iz;
    // m_iptalEdildi and m_hata are written here and read by the owner only after finished, or
    // after wait in bekle.
    m_isci = QThread::create([this, iz, govde = std::move(govde)] {
        try {
            govde(*iz);
        } catch (const IsIptalEdildi&) {
            m_iptalEdildi = true;
        } catch (...) {
            m_hata = std::current_exception();
        }
    });
    connect(m_isci, &QThread::finished, this, [this] { sonlandi(); }); // unguarded: ui only
    m_isci->start();
}

void TArkaIs::baslat(const ConnectionProfile& profil, std::function<void(const Db&, IsIzleyici&)> govde)
{
    static QAtomicInt sayac;
    // Each run gets its own connection name, for example arkais_0 and then arkais_1, so two runs
    // never share a connection.
    const QString ad = QStringLiteral("arkais_%1").arg(sayac.fetchAndAddRelaxed(1));
    baslat([profil, ad, govde = std::move(govde)](IsIzleyici& iz) {
        // kapat is declared before own, so own is destroyed first and then the connection is
        // closed by name, even when open or govde throws.
        struct Kapat {
            QString ad;
            ~Kapat() { Db::close(ad); }
        } kapat{ad};
        {
            const Db own = Db::open(profil, ad);
            govde(own, iz);
        }
    });
}

// Sends bitti without waiting for the queued finished; sonlandi's m_bildirildi check then keeps
// that queued call from sending it a second time.
void TArkaIs::bekle()
{
    if (!m_isci)
        return;
    m_isci->wait();
    sonlandi();
}

void TArkaIs::sonlandi()
{
    if (m_bildirildi || !m_isci || !m_isci->isFinished())
        return;
    m_bildirildi = true;
    emit bitti();
}

TIlerlemePenceresi::TIlerlemePenceresi(const QString& baslik, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormIlerleme"));
    setWindowTitle(baslik);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    LblAdim = new QLabel(baslik, this);
    LblAdim->setObjectName(QStringLiteral("LblAdim"));
    LblAdim->setMinimumWidth(360);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Busy until the work reports its first step.
    ProgressBar1->setRange(0, 0);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    alt->addWidget(BtnIptal);
    lay->addWidget(LblAdim);
    lay->addWidget(ProgressBar1);
    lay->addLayout(alt);
    // The button disables itself, so one cancel request is sent per run and ilerle stops
    // overwriting the cancelling text.
    connect(BtnIptal, &QPushButton::clicked, this, [this] { // unguarded: ui only
        BtnIptal->setEnabled(false);
        LblAdim->setText(QStringLiteral("İptal ediliyor..."));
        emit iptalIstendi();
    });
}

void TIlerlemePenceresi::ilerle(int bitti, int toplam, const QString& adim)
{
    // Once cancel is asked, later steps leave the label and bar as they are.
    if (!BtnIptal->isEnabled())
        return;
    // Work that does not know its end keeps the bar busy and tells its step.
    if (toplam <= 0) {
        ProgressBar1->setRange(0, 0);
    } else {
        ProgressBar1->setRange(0, toplam);
        // Out-of-range counts are clamped: bitti 7 of toplam 5 shows 5 of 5, and -1 shows 0.
        ProgressBar1->setValue(qBound(0, bitti, toplam));
    }
    if (!adim.isEmpty())
        LblAdim->setText(adim);
}

void TIlerlemePenceresi::bitir()
{
    // m_bitti is set first so that closeEvent and reject let the dialog go.
    m_bitti = true;
    done(QDialog::Accepted);
}

void TIlerlemePenceresi::closeEvent(QCloseEvent* e)
{
    // The window goes when the work ends; closing it asks for the cancel.
    if (!m_bitti) {
        e->ignore();
        if (BtnIptal->isEnabled())
            BtnIptal->click();
        return;
    }
    QDialog::closeEvent(e);
}

// Esc arrives here and is handled like the close box.
void TIlerlemePenceresi::reject()
{
    if (!m_bitti) {
        if (BtnIptal->isEnabled())
            BtnIptal->click();
        return;
    }
    QDialog::reject();
}

namespace {

bool calistir(QWidget* parent, const QString& baslik, const std::function<void(TArkaIs&)>& baslat)
{
    // With no parent given, the active window is used.
    TIlerlemePenceresi p(baslik, parent ? parent : QApplication::activeWindow());
    TArkaIs is;
    // Everything is connected before the work starts; the queued bitti is handled inside exec's
    // loop even when the work ends before exec is entered, and bitir ends exec.
    QObject::connect(&is, &TArkaIs::ilerledi, &p, &TIlerlemePenceresi::ilerle); // unguarded: ui only
    QObject::connect(&is, &TArkaIs::bitti, &p, &TIlerlemePenceresi::bitir);     // unguarded: ui only
    QObject::connect(&p, &TIlerlemePenceresi::iptalIstendi, &is, &TArkaIs::iptal); // unguarded: ui only
    // The outer window is saved and put back, so nested runs restore it.
    const QPointer<TIlerlemePenceresi> onceki = acikPencere();
    acikPencere() = &p;
    baslat(is);
    p.exec();
    // exec returns only after bitir, so the thread has finished; bekle joins it, and its own bitti
    // is suppressed.
    is.bekle();
    acikPencere() = onceki;
    // A failure is rethrown on this thread; a cancel gives false.
    if (is.hata())
        std::rethrow_exception(is.hata());
    return !is.iptalEdildi();
}

} // namespace

bool IlerlemeyleCalistir(QWidget* parent, const QString& baslik, const TArkaIs::Govde& govde)
{
    return calistir(parent, baslik, [&](TArkaIs& is) { is.baslat(govde); });
}

bool IlerlemeyleCalistir(QWidget* parent, const QString& baslik, const ConnectionProfile& profil,
                         const std::function<void(const Db&, IsIzleyici&)>& govde)
{
    return calistir(parent, baslik, [&](TArkaIs& is) { is.baslat(profil, govde); });
}

TIlerlemePenceresi* AcikIlerlemePenceresi() { return acikPencere().data(); }

// One read handed to the readers.
struct ArkaOkumaIsi {
    // Runs on a reader thread and returns the closure that shows the result on the window's
    // thread.
    std::function<std::function<void()>(const Db&)> oku;
    // Set when the read was dropped: it shows nothing, and a reader that has
    // not begun it skips it.
    std::atomic<bool> iptal{false};
    // Written by the reader before `bitti`.
    std::function<void()> goster;
    std::exception_ptr hata;
    QMutex kilit;
    QWaitCondition bittiSinyali;
    bool bitti = false;
    // The window's thread only.
    QPointer<TArkaOkuma> sahip;
    // Delivery can come both from the queued post and from TArkaOkuma::bekle; this flag lets only
    // the first one through.
    bool teslimEdildi = false;

    void bitir()
    {
        QMutexLocker l(&kilit);
        bitti = true;
        bittiSinyali.wakeAll();
    }
};

// The readers kept for one session's connection.
class ArkaOkuyucuHavuzu {
public:
    // m_posta belongs to the constructing thread, so results are delivered there.
    ArkaOkuyucuHavuzu(const QString& oturum, const ConnectionProfile& profil)
        : m_oturum(oturum), m_profil(profil), m_posta(new QObject)
    {
    }
    ~ArkaOkuyucuHavuzu()
    {
        bitir();
        // The mailbox is deleted directly only on its own thread; from any other thread
        // deleteLater leaves it to that thread.
        if (m_posta->thread() == QThread::currentThread())
            delete m_posta;
        else
            m_posta->deleteLater();
    }
    ArkaOkuyucuHavuzu(const ArkaOkuyucuHavuzu&) = delete;
    ArkaOkuyucuHavuzu& operator=(const ArkaOkuyucuHavuzu&) = delete;

    const ConnectionProfile& profil() const { return m_profil; }

    void ver(const std::shared_ptr<ArkaOkumaIsi>& is)
    {
        QMutexLocker l(&m_kilit);
        if (m_bitti) {
            // Ended meanwhile: nothing shows.
            is->iptal = true;
            is->bitir();
            return;
        }
        m_sira.push_back(is);
        // m_bosta counts readers waiting for work. With two readers and one of them idle, a single
        // queued read (1 > 1 is false) goes to the idle one; with none idle (1 > 0) a third reader
        // starts, up to kEnFazla.
        if (qsizetype(m_sira.size()) > m_bosta && m_okuyucular.size() < ArkaOkuyucular::kEnFazla) {
            static QAtomicInt sayac;
            const QString ad = QStringLiteral("arkaokuyucu_%1").arg(sayac.fetchAndAddRelaxed(1));
            // The thread uses this; bitir, also called from the destructor, joins every reader
            // before the pool goes.
            QThread* t = QThread::create([this, ad] { dongu(ad); });
            t->setObjectName(QStringLiteral("ArkaOkuyucu"));
            m_okuyucular.append({t, ad});
            t->start();
        }
        m_isVar.wakeOne();
    }

    // Ends every reader: the reads waiting show nothing, the ones running
    // are waited for, and the connections close.
    void bitir()
    {
        QList<Okuyucu> okuyucular;
        std::deque<std::shared_ptr<ArkaOkumaIsi>> sira;
        {
            // The readers and the queue are taken out under the lock, but the threads are joined
            // after releasing it, because a reader needs m_kilit to leave its loop.
            QMutexLocker l(&m_kilit);
            m_bitti = true;
            okuyucular = std::exchange(m_okuyucular, {});
            sira.swap(m_sira);
            m_isVar.wakeAll();
        }
        for (const auto& is : sira) {
            // Queued reads are marked dropped and finished so that anyone waiting in
            // TArkaOkuma::bekle wakes; they are never posted.
            is->iptal = true;
            is->bitir();
        }
        for (const Okuyucu& o : okuyucular) {
            o.thread->wait();
            delete o.thread;
        }
    }

    // Waits until no read waits or runs, then shows what they gave.
    void bekle()
    {
        {
            QMutexLocker l(&m_kilit);
            // A reader posts its result before it lowers m_calisan, so when this loop ends every
            // result is already queued on m_posta.
            while (!m_sira.empty() || m_calisan > 0)
                m_bos.wait(&m_kilit);
        }
        // Delivers the queued teslimEt calls now; this needs the caller to be on m_posta's thread.
        QCoreApplication::sendPostedEvents(m_posta, QEvent::MetaCall);
    }

    QStringList baglantilar()
    {
        QMutexLocker l(&m_kilit);
        QStringList out;
        for (const Okuyucu& o : m_okuyucular)
            out.append(o.baglanti);
        return out;
    }

private:
    struct Okuyucu {
        QThread* thread;
        QString baglanti;
    };

    // A reader's loop, on its own thread: its connection opens with its
    // first read and closes as the reader ends.
    void dongu(const QString& ad)
    {
        Db own;
        for (;;) {
            std::shared_ptr<ArkaOkumaIsi> is;
            {
                QMutexLocker l(&m_kilit);
                ++m_bosta;
                while (m_sira.empty() && !m_bitti)
                    m_isVar.wait(&m_kilit);
                --m_bosta;
                // Ending wins over any queued read.
                if (m_bitti)
                    break;
                is = std::move(m_sira.front());
                m_sira.pop_front();
                ++m_calisan;
            }
            // A dropped read skips the query but is still finished and posted.
            if (!is->iptal) {
                try {
                    if (!own.isValid())
                        own = Db::open(m_profil, ad);
                    is->goster = is->oku(own);
                } catch (const IsIptalEdildi&) {
                    is->iptal = true;
                } catch (...) {
                    // After a failure the connection is released and closed by name, so the next
                    // read opens a fresh one.
                    is->hata = std::current_exception();
                    // The next read starts on a connection of its own again.
                    own = Db();
                    Db::close(ad);
                }
            }
            is->bitir();
            // teslimEt runs later on m_posta's thread.
            QMetaObject::invokeMethod(m_posta, [is] { TArkaOkuma::teslimEt(is); }, Qt::QueuedConnection);
            {
                QMutexLocker l(&m_kilit);
                --m_calisan;
                m_bos.wakeAll();
            }
        }
        // The Db is released before the close by name, so no handle still holds the connection.
        own = Db();
        Db::close(ad);
    }

    const QString m_oturum;
    const ConnectionProfile m_profil;
    // Where the readers post their results: it lives on the window's thread.
    QObject* m_posta;
    QMutex m_kilit;
    QWaitCondition m_isVar;
    QWaitCondition m_bos;
    std::deque<std::shared_ptr<ArkaOkumaIsi>> m_sira;
    QList<Okuyucu> m_okuyucular;
    qsizetype m_bosta = 0;
    int m_calisan = 0;
    bool m_bitti = false;
};

namespace {

bool ayniYer(const ConnectionProfile& a, const ConnectionProfile& b)
{
    // Every listed field must match, so a changed password or lock timeout also counts as a
    // different place.
    return a.backend == b.backend && a.filePath == b.filePath && a.host == b.host && a.port == b.port
           && a.database == b.database && a.user == b.user && a.password == b.password
           && a.applicationName == b.applicationName && a.lockTimeoutMs == b.lockTimeoutMs
           && a.mustExist == b.mustExist;
}

QMutex& havuzKilidi()
{
    static QMutex m;
    return m;
}

// The kept readers by the name of the session's connection.
QHash<QString, std::shared_ptr<ArkaOkuyucuHavuzu>>& havuzlar()
{
    // Never destroyed: ended with the application (below) or as sessions close.
    static auto* h = new QHash<QString, std::shared_ptr<ArkaOkuyucuHavuzu>>;
    return *h;
}

// Matches are taken out of the map under the lock and returned, so their bitir, which joins
// threads, runs without havuzKilidi held.
QList<std::shared_ptr<ArkaOkuyucuHavuzu>> havuzlariAl(const std::function<bool(const QString&, const ArkaOkuyucuHavuzu&)>& hangi)
{
    QList<std::shared_ptr<ArkaOkuyucuHavuzu>> out;
    QMutexLocker l(&havuzKilidi());
    for (auto it = havuzlar().begin(); it != havuzlar().end();) {
        if (hangi(it.key(), **it)) {
            out.append(*it);
            it = havuzlar().erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

void hepsiniBitir()
{
    for (const auto& h : havuzlariAl([](const QString&, const ArkaOkuyucuHavuzu&) { return true; }))
        h->bitir();
}

std::shared_ptr<ArkaOkuyucuHavuzu> havuz(const Db& db)
{
    static std::once_flag kuruldu;
    // On first use, registers that a session connection's closing ends its pool and that the
    // application's shutdown ends them all.
    std::call_once(kuruldu, [] {
        WhenConnectionCloses([](const QString& ad) {
            for (const auto& h : havuzlariAl([&ad](const QString& oturum, const ArkaOkuyucuHavuzu&) { return oturum == ad; }))
                h->bitir();
        });
        qAddPostRoutine(hepsiniBitir);
    });
    std::shared_ptr<ArkaOkuyucuHavuzu> eski;
    std::shared_ptr<ArkaOkuyucuHavuzu> h;
    {
        QMutexLocker l(&havuzKilidi());
        // operator[] inserts an empty entry, which is filled just below.
        auto& yer = havuzlar()[db.name()];
        // The same connection name on another profile: the old pool is taken out and ended after
        // the lock is released.
        if (yer && !ayniYer(yer->profil(), db.profile()))
            eski = std::exchange(yer, nullptr);
        if (!yer)
            yer = std::make_shared<ArkaOkuyucuHavuzu>(db.name(), db.profile());
        h = yer;
    }
    // The readers of the session's former profile end.
    if (eski)
        eski->bitir();
    return h;
}

} // namespace

QStringList ArkaOkuyucular::baglantilar(const QString& oturum)
{
    std::shared_ptr<ArkaOkuyucuHavuzu> h;
    {
        QMutexLocker l(&havuzKilidi());
        h = havuzlar().value(oturum);
    }
    // With no pool for oturum, the list is empty.
    return h ? h->baglantilar() : QStringList();
}

// This prefix matches the names that ver gives readers.
bool ArkaOkuyucular::okuyucuBaglantisi(const QString& ad) { return ad.startsWith(QStringLiteral("arkaokuyucu_")); }

void ArkaOkuyucular::hepsiniBekle()
{
    QList<std::shared_ptr<ArkaOkuyucuHavuzu>> hepsi;
    {
        QMutexLocker l(&havuzKilidi());
        // A copy is taken so the blocking bekle calls run without havuzKilidi.
        hepsi = havuzlar().values();
    }
    for (const auto& h : hepsi)
        h->bekle();
}

void ArkaOkuyucular::bitir(const ConnectionProfile& profil)
{
    for (const auto& h : havuzlariAl([&profil](const QString&, const ArkaOkuyucuHavuzu& h) {
             // Only the database's location is compared, not the user or password as in ayniYer,
             // so every session on that database ends.
             return h.profil().backend == profil.backend && h.profil().filePath == profil.filePath
                    && h.profil().host == profil.host && h.profil().port == profil.port
                    && h.profil().database == profil.database;
         }))
        h->bitir();
}

TArkaOkuma::~TArkaOkuma()
{
    birak();
}

void TArkaOkuma::baslat(const Db& db, std::function<QString(const Db&)> oku, std::function<void(const QString&)> goster)
{
    calistir(db, [oku = std::move(oku), goster = std::move(goster)](const Db& own) {
        // The text is held in a shared_ptr captured by the closure that shows it later on the
        // window's thread.
        auto metin = std::make_shared<QString>(oku(own));
        return std::function<void()>([goster, metin] { goster(*metin); });
    });
}

void TArkaOkuma::calistir(const Db& db, std::function<std::function<void()>(const Db&)> oku)
{
    // Any earlier read is dropped first. A Db that is not valid is read and shown at once on this
    // thread, with no pool and no Guard.
    birak();
    if (!db.isValid()) {
        oku(db)();
        return;
    }
    auto is = std::make_shared<ArkaOkumaIsi>();
    is->oku = std::move(oku);
    is->sahip = this;
    // m_is identifies the current read; teslimEt compares against it.
    m_is = is;
    havuz(db)->ver(is);
}

void TArkaOkuma::teslimEt(const std::shared_ptr<ArkaOkumaIsi>& is)
{
    if (is->teslimEdildi)
        return;
    is->teslimEdildi = true;
    TArkaOkuma* sahip = is->sahip.data();
    // Nothing is shown when the owner is gone or has started another read since.
    if (!sahip || sahip->m_is != is)
        return;
    // m_is is cleared before showing, so goster may start a new read.
    sahip->m_is.reset();
    if (is->iptal)
        return;
    // On failure, hataOnce runs first and the exception is rethrown inside Guard; otherwise the
    // result closure runs.
    Guard([sahip, &is] {
        if (is->hata) {
            if (sahip->hataOnce)
                sahip->hataOnce();
            std::rethrow_exception(is->hata);
        }
        if (is->goster)
            is->goster();
    });
}

void TArkaOkuma::birak()
{
    if (!m_is)
        return;
    // A reader that has not begun this read skips it; a read already running still finishes, but
    // teslimEt ignores it because m_is no longer matches.
    m_is->iptal = true;
    m_is.reset();
}

void TArkaOkuma::bekle()
{
    const std::shared_ptr<ArkaOkumaIsi> is = m_is;
    if (!is)
        return;
    {
        QMutexLocker l(&is->kilit);
        while (!is->bitti)
            is->bittiSinyali.wait(&is->kilit);
    }
    // Delivers directly; the queued post that follows then finds teslimEdildi set.
    teslimEt(is);
}

void ListeSayisiniOku(TArkaOkuma& sayim, const Db& db, const BoundQueryModel& liste,
                      std::function<void(std::optional<qint64>)> yaz)
{
    // A list read whole is counted by rowCount, and any count still being read is dropped.
    if (!liste.canFetchMore()) {
        sayim.birak();
        yaz(liste.rowCount());
        return;
    }
    // Nothing is reported while counting; the totals read is copied into the closure, run on the
    // reader's connection, and its number text is turned back into a qint64.
    yaz(std::nullopt);
    const BoundQueryModel::TotalsRead oku = liste.totalsRead({});
    sayim.baslat(
        db, [oku](const Db& own) { return QString::number(oku.run(own).count); },
        [yaz](const QString& n) { yaz(n.toLongLong()); });
}

} // namespace tornaly
