#include "progress/UzunIs.h"
#include "guard/FormGuard.h"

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

namespace tornaly {

namespace {

QMutex& kancaKilidi()
{
    static QMutex m;
    return m;
}

std::function<void(int, int)>& adimKancasi()
{
    static std::function<void(int, int)> k;
    return k;
}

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

TArkaIs::~TArkaIs()
{
    if (m_isci) {
        m_iz->iptalEt();
        m_isci->wait();
        delete m_isci;
    }
}

bool TArkaIs::calisiyor() const { return m_isci && !m_bildirildi; }

bool TArkaIs::iptalIstendi() const { return m_iz->iptalMi(); }

void TArkaIs::iptal() { m_iz->iptalEt(); }

void TArkaIs::baslat(Govde govde)
{
    if (calisiyor())
        return;
    if (m_isci) {
        m_isci->wait();
        delete m_isci;
        m_isci = nullptr;
    }
    m_iz = std::make_shared<IsIzleyici>();
    m_hata = nullptr;
    m_iptalEdildi = false;
    m_bildirildi = false;
    QPointer<TArkaIs> ben(this);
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
    const QString ad = QStringLiteral("arkais_%1").arg(sayac.fetchAndAddRelaxed(1));
    baslat([profil, ad, govde = std::move(govde)](IsIzleyici& iz) {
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
    connect(BtnIptal, &QPushButton::clicked, this, [this] { // unguarded: ui only
        BtnIptal->setEnabled(false);
        LblAdim->setText(QStringLiteral("İptal ediliyor..."));
        emit iptalIstendi();
    });
}

void TIlerlemePenceresi::ilerle(int bitti, int toplam, const QString& adim)
{
    if (!BtnIptal->isEnabled())
        return;
    // Work that does not know its end keeps the bar busy and tells its step.
    if (toplam <= 0) {
        ProgressBar1->setRange(0, 0);
    } else {
        ProgressBar1->setRange(0, toplam);
        ProgressBar1->setValue(qBound(0, bitti, toplam));
    }
    if (!adim.isEmpty())
        LblAdim->setText(adim);
}

void TIlerlemePenceresi::bitir()
{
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
    TIlerlemePenceresi p(baslik, parent ? parent : QApplication::activeWindow());
    TArkaIs is;
    QObject::connect(&is, &TArkaIs::ilerledi, &p, &TIlerlemePenceresi::ilerle); // unguarded: ui only
    QObject::connect(&is, &TArkaIs::bitti, &p, &TIlerlemePenceresi::bitir);     // unguarded: ui only
    QObject::connect(&p, &TIlerlemePenceresi::iptalIstendi, &is, &TArkaIs::iptal); // unguarded: ui only
    const QPointer<TIlerlemePenceresi> onceki = acikPencere();
    acikPencere() = &p;
    baslat(is);
    p.exec();
    is.bekle();
    acikPencere() = onceki;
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

TArkaOkuma::~TArkaOkuma()
{
    birak();
}

void TArkaOkuma::baslat(const Db& db, std::function<QString(const Db&)> oku, std::function<void(const QString&)> goster)
{
    calistir(db, [oku = std::move(oku), goster = std::move(goster)](const Db& own) {
        auto metin = std::make_shared<QString>(oku(own));
        return std::function<void()>([goster, metin] { goster(*metin); });
    });
}

void TArkaOkuma::calistir(const Db& db, std::function<std::function<void()>(const Db&)> oku)
{
    birak();
    if (!db.isValid()) {
        oku(db)();
        return;
    }
    // The run outlives a window gone meanwhile: it ends on its own thread
    // and goes, its connection closed, without being heard.
    auto* is = new TArkaIs(QCoreApplication::instance());
    is->setObjectName(QStringLiteral("ArkaOkuma"));
    m_is = is;
    auto goster = std::make_shared<std::function<void()>>();
    connect(is, &TArkaIs::bitti, is, &QObject::deleteLater); // unguarded: ui only
    connect(is, &TArkaIs::bitti, this, Guarded([this, is, goster] {
                if (m_is != is)
                    return;
                m_is = nullptr;
                if (is->iptalEdildi())
                    return;
                if (is->hata())
                    std::rethrow_exception(is->hata());
                if (*goster)
                    (*goster)();
            }));
    is->baslat(db.profile(), [oku = std::move(oku), goster](const Db& own, IsIzleyici& iz) {
        iz.iptalDenetle();
        std::function<void()> g = oku(own);
        iz.iptalDenetle();
        *goster = std::move(g);
    });
}

void TArkaOkuma::birak()
{
    if (!m_is)
        return;
    m_is->iptal();
    disconnect(m_is, nullptr, this, nullptr);
    m_is = nullptr;
}

void TArkaOkuma::bekle()
{
    if (m_is)
        m_is->bekle();
}

} // namespace tornaly
