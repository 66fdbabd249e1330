#pragma once
#include "db/Database.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct pg_result;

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

// The rows of a run as the engine handed them over: numbers inline, texts
// in one buffer. A cell becomes a QVariant only when it is asked for, so a
// long list costs no allocation per cell until it is shown.
class KullaniciSatirlari {
public:
    qsizetype size() const { return m_satir; }
    bool isEmpty() const { return m_satir == 0; }
    int kolonSayisi() const { return m_kolon; }
    QVariant deger(qsizetype satir, int kolon) const;
    // One row's values; an empty row out of range.
    QVector<QVariant> value(qsizetype satir) const;
    QVector<QVariant> first() const { return value(0); }
    QVector<QVariant> last() const { return value(m_satir - 1); }
    // Every row, for a print.
    QVector<QVector<QVariant>> degerler() const;
    void clear();

    // The reader's side. `tarihKolonlari`: SQLite columns declared as dates,
    // whose stored text reads back as a moment.
    void basla(int kolon, std::vector<bool> tarihKolonlari = {});
    void satirAc() { ++m_satir; }
    void bos() { m_hucre.push_back(Hucre{Tur::Bos, 0, 0}); }
    void tam(qint64 v) { m_hucre.push_back(Hucre{Tur::Tam, 0, v}); }
    void ondalik(double v)
    {
        Hucre h{Tur::Ondalik, 0, 0};
        h.d = v;
        m_hucre.push_back(h);
    }
    void metin(const char* p, qsizetype n) { ekle(Tur::Metin, p, n); }
    void ikili(const char* p, qsizetype n) { ekle(Tur::Ikili, p, n); }
    void ayir(qsizetype satir, qsizetype bayt);
    // PostgreSQL's result itself, kept: its first `satir` rows are the
    // list, each value read by its column's type when asked for.
    void pgSonucu(pg_result* sonuc, qsizetype satir);

private:
    enum class Tur : quint8 { Bos, Tam, Ondalik, Metin, Ikili };
    struct Hucre {
        Tur tur;
        quint32 uzunluk;
        union {
            qint64 i; // a whole number, or where a text starts in the buffer
            double d;
        };
    };
    void ekle(Tur t, const char* p, qsizetype n)
    {
        if (m_dolu + n > m_metin.size())
            m_metin.resize(std::max(m_metin.size() * 2, m_dolu + n + 4096)); // new bytes stay unset
        if (n > 0)
            std::memcpy(m_metin.data() + m_dolu, p, size_t(n));
        m_hucre.push_back(Hucre{t, quint32(n), qint64(m_dolu)});
        m_dolu += n;
    }
    int m_kolon = 0;
    qsizetype m_satir = 0;
    std::vector<Hucre> m_hucre;
    QByteArray m_metin; // texts one after the other; m_dolu bytes are used
    qsizetype m_dolu = 0;
    std::shared_ptr<pg_result> m_pg;
    std::vector<bool> m_tarih;
};

struct KullaniciSorguSonucu {
    QStringList alanlar;
    KullaniciSatirlari satirlar;
    bool kesildi = false; // more rows than the limit: the list was cut
};

// Runs a checked statement on a connection from SaltOkunurBaglanti and reads
// at most `limit` rows. A refused or cancelled statement throws IslemReddi;
// nothing is ever written.
KullaniciSorguSonucu KullaniciSorguCalistir(const Db& okuyucu, const QString& statement, int limit,
                                            SorguIptal* iptal = nullptr);

} // namespace tornaly::reports
