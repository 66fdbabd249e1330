#pragma once
#include "db/Database.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <functional>
#include <mutex>

namespace tornaly::reports {

// The statements of user-defined reports only read. A statement is checked
// as text first (one SELECT or read-only WITH, no writing word, no function
// that writes or runs text as SQL), then runs on a connection of its own that
// the engine itself keeps from writing: SQLite opens the file read-only and
// an authorizer allows reading alone; PostgreSQL runs it in a read-only
// transaction under the reading role, whose grants leave out the password
// hashes of RIGHTS.

// The role the statements run under on PostgreSQL.
inline constexpr const char* KullaniciRaporRolu = "tornaly_rapor";

// Checks a statement's text; returns it without a closing ";". Throws
// IslemReddi with the reason in Turkish.
QString KullaniciSorguDenetle(const QString& statement);

// Stops a running statement from another thread (the form's "İptal"):
// sqlite3_interrupt on SQLite, PQcancel on PostgreSQL.
class SorguIptal {
public:
    void iptal();
    bool istendi() const { return m_istendi.load(); }
    // Called now and then while SQLite works through a statement, on the
    // thread that runs it (tests cancel from here without racing the work).
    void setAdimKancasi(std::function<void()> kanca) { m_kanca = std::move(kanca); }

    // The runner's side: the connection the statement runs on.
    void baglan(Backend backend, void* handle);
    void ayril();
    void adim();

private:
    std::atomic<bool> m_istendi{false};
    std::mutex m_mutex;
    Backend m_backend = Backend::SQLite;
    void* m_sqlite = nullptr;   // sqlite3*
    void* m_pgIptal = nullptr;  // PGcancel*
    std::function<void()> m_kanca;
};

// A connection for user-defined reports to the company database of `db`,
// opened on the calling thread under `name`: read-only, with the reading
// guard installed. Close it with Db::close(name).
Db SaltOkunurBaglanti(const Db& db, const QString& name);

struct KullaniciSorguSonucu {
    QStringList alanlar;
    QVector<QVector<QVariant>> satirlar;
    bool kesildi = false; // more rows than the limit: the list was cut
};

// Runs a checked statement on a connection from SaltOkunurBaglanti and reads
// at most `limit` rows. A refused or cancelled statement throws IslemReddi;
// nothing is ever written.
KullaniciSorguSonucu KullaniciSorguCalistir(const Db& okuyucu, const QString& statement, int limit,
                                            SorguIptal* iptal = nullptr);

} // namespace tornaly::reports
