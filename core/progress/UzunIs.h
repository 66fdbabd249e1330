#pragma once
#include "db/Database.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace tornaly {

// Thrown by work whose user pressed "İptal": every transaction it opened
// rolls back as it unwinds, so a cancelled run writes nothing.
class IsIptalEdildi : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// What work running off the window's thread sees: whether "İptal" was
// pressed and where its progress goes. Safe to call from the work's thread.
class IsIzleyici {
public:
    IsIzleyici() = default;
    virtual ~IsIzleyici() = default;

    bool iptalMi() const;
    // Throws IsIptalEdildi once "İptal" was pressed.
    void iptalDenetle() const;
    // `bitti` of `toplam` steps are done (`toplam` 0: not known); `adim`
    // names the step (may be empty).
    void ilerleme(int bitti, int toplam, const QString& adim = {});
    void iptalEt() { m_iptal = true; }

    // Called on the work's thread after each reported step, before the
    // window hears of it: tests press "İptal" at a chosen step through it.
    static void setAdimKancasi(std::function<void(int bitti, int toplam)> kanca);

    // Where the steps go (the runner sets it).
    std::function<void(int bitti, int toplam, const QString& adim)> bildir;

private:
    std::atomic<bool> m_iptal{false};
};

// Runs one piece of work on a thread of its own and tells the window's
// thread of its steps and its end. One runner runs one piece at a time.
class TArkaIs : public QObject {
    Q_OBJECT
public:
    using Govde = std::function<void(IsIzleyici&)>;

    explicit TArkaIs(QObject* parent = nullptr);
    // Asks the work to stop and waits for it.
    ~TArkaIs() override;

    void baslat(Govde govde);
    // The same, on a connection of its own to `profil` opened on the work's
    // thread (a connection is used by one thread only).
    void baslat(const ConnectionProfile& profil, std::function<void(const Db& own, IsIzleyici&)> govde);
    void iptal();
    bool calisiyor() const;
    bool iptalIstendi() const;
    // Set once the work ended by IsIptalEdildi.
    bool iptalEdildi() const { return m_iptalEdildi; }
    // What the work threw besides IsIptalEdildi, if anything.
    std::exception_ptr hata() const { return m_hata; }
    IsIzleyici& izleyici() { return *m_iz; }

    // Waits for started work and then sends `bitti` (tests; closing).
    void bekle();

signals:
    void ilerledi(int bitti, int toplam, const QString& adim);
    // The work ended (finished, cancelled or failed); sent once per run.
    void bitti();

private:
    void sonlandi();

    QThread* m_isci = nullptr;
    std::shared_ptr<IsIzleyici> m_iz;
    std::exception_ptr m_hata;
    bool m_iptalEdildi = false;
    bool m_bildirildi = true;
};

// The shared progress window: what runs, a bar and "İptal". It cannot be
// closed while the work runs; Esc and the close box ask for the cancel.
class TIlerlemePenceresi : public QDialog {
    Q_OBJECT
public:
    explicit TIlerlemePenceresi(const QString& baslik, QWidget* parent = nullptr);

    QLabel* LblAdim = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BtnIptal = nullptr;

    void ilerle(int bitti, int toplam, const QString& adim);
    void bitir();

signals:
    void iptalIstendi();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    bool m_bitti = false;
};

// Runs `govde` off the window's thread under the shared progress window and
// returns when it ended: true when it finished, false when it was cancelled.
// What the work threw is thrown again here, on the window's thread.
bool IlerlemeyleCalistir(QWidget* parent, const QString& baslik, const TArkaIs::Govde& govde);
// The same on a connection of the work's own to `profil`.
bool IlerlemeyleCalistir(QWidget* parent, const QString& baslik, const ConnectionProfile& profil,
                         const std::function<void(const Db& own, IsIzleyici&)>& govde);

// What a cancelled run tells the user.
inline QString IptalEdildiMetni() { return QStringLiteral("İşlem iptal edildi; hiçbir kayıt yazılmadı."); }

// The shared progress window now open, if any (tests press its "İptal").
TIlerlemePenceresi* AcikIlerlemePenceresi();

// Reads off the window's thread (a list's count or sums, a window's figures)
// run on a few readers kept for the session's connection: each a thread of
// its own with its own connection to the company's database, opened when
// first needed and kept between reads. A read takes an idle reader, or
// starts one while there are fewer than kEnFazla (a long read does not hold
// up another window's), or waits for one. The readers and their connections
// end when the session's connection closes or is opened again (another
// company, sign-out, the program's end, a changed profile).
struct ArkaOkuyucular {
    static constexpr int kEnFazla = 3;
    // The connections of the readers kept now for the connection named
    // `oturum` (tests).
    static QStringList baglantilar(const QString& oturum);
    // Whether `ad` names a kept reader's connection (tests).
    static bool okuyucuBaglantisi(const QString& ad);
    // Waits until no read is waiting or running on any reader and shows what
    // the reads gave (tests, benchmarks).
    static void hepsiniBekle();
    // Ends the readers of every session on `profil`'s database (before it is
    // dropped); reads still waiting show nothing.
    static void bitir(const ConnectionProfile& profil);
};

struct ArkaOkumaIsi;

// A list's whole count (or sums) read off the window's thread on a kept
// reader, once the list's first page shows: the text it makes goes to the
// window when it arrives. A read started again or dropped (the list read
// again, the window gone) shows nothing. A database without a profile to
// connect by is read at once.
class TArkaOkuma : public QObject {
    Q_OBJECT
public:
    explicit TArkaOkuma(QObject* parent = nullptr) : QObject(parent) {}
    // Drops a read still running.
    ~TArkaOkuma() override;
    // `oku` runs on the reader's thread with copies of what it reads by,
    // never the window; `goster` runs on the window's thread with its text.
    void baslat(const Db& db, std::function<QString(const Db& own)> oku, std::function<void(const QString&)> goster);
    // The same for a read that gives another kind of value.
    template <class T>
    void baslatDeger(const Db& db, std::function<T(const Db& own)> oku, std::function<void(const T&)> goster)
    {
        calistir(db, [oku = std::move(oku), goster = std::move(goster)](const Db& own) {
            auto deger = std::make_shared<T>(oku(own));
            return std::function<void()>([goster, deger] { goster(*deger); });
        });
    }
    // Runs on the window's thread before a failed read's error is told.
    std::function<void()> hataOnce;
    void birak();
    bool calisiyor() const { return bool(m_is); }
    // Waits for the read now running and shows what it gave (tests, benchmarks).
    void bekle();

private:
    friend struct ArkaOkuyucular;
    friend class ArkaOkuyucuHavuzu;
    // `oku` runs on the reader's thread and gives what shows its result on the window's thread.
    void calistir(const Db& db, std::function<std::function<void()>(const Db& own)> oku);
    // Shows what the read gave, on the window's thread, once.
    static void teslimEt(const std::shared_ptr<ArkaOkumaIsi>& is);
    std::shared_ptr<ArkaOkumaIsi> m_is;
};

class BoundQueryModel;

// A paged list's row count: a list read whole counts its rows at once; a
// longer one is counted by the database off the window's thread once its
// first page shows. `yaz` gets the count, or nothing while it is read.
void ListeSayisiniOku(TArkaOkuma& sayim, const Db& db, const BoundQueryModel& liste,
                      std::function<void(std::optional<qint64>)> yaz);

} // namespace tornaly
