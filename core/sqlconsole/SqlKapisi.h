#pragma once
#include "context/User.h"
#include "db/Database.h"

#include <QList>
#include <QString>
#include <Qt>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace tornaly {

struct SessionContext;

// Who may use the SQL console: administrators (user type "A") only.
bool SqlKapisiAcabilir(const t_user& user);
QString SqlKapisiYetkiYokMetni();

// The code that opens "S&orgu Çalıştır" for the life of a console: capital
// letters typed with Ctrl (and no other modifier) held. A key with any other
// modifier state starts the code anew; nothing locks the console again.
class TSqlKilidi {
public:
    static constexpr const char* kKod = "QWERTZMPLKJHGVBNCXDYA";
    // A key pressed in the console; true once the code is typed.
    bool tus(int key, Qt::KeyboardModifiers modifiers);
    bool acik() const { return m_acik; }

private:
    QString m_yazilan;
    bool m_acik = false;
};

// The rows a reading statement gave.
struct TSorguSonucu {
    QStringList kolonlar;
    QList<QVariantList> satirlar;
    bool kesildi = false; // more rows than the console shows
};

// The console's work on the company database, on a connection of its own.
// Reading statements run read-only; other statements run in a transaction
// that stays open until the user commits or rolls it back (closing rolls
// back). On SQLite an open write transaction holds the whole database's
// write lock, so there the caller ends it before control returns to the
// user (`islemHemenBiter`). Every call checks the user's right again, so a console left open
// across a change of login cannot be used by someone else.
class TSqlKapisi {
public:
    explicit TSqlKapisi(const SessionContext& ctx);
    ~TSqlKapisi();
    TSqlKapisi(const TSqlKapisi&) = delete;
    TSqlKapisi& operator=(const TSqlKapisi&) = delete;

    static constexpr int kAzamiSatir = 10000;

    // "Sorgu &Aç": a reading statement; the database refuses any write.
    // Inside an open transaction it reads what that transaction wrote and
    // refuses writes as well, leaving the transaction as it was.
    TSorguSonucu sorguAc(const QString& statement);
    // "S&orgu Çalıştır": runs the statements (";" separated) inside the open
    // transaction, starting one when none is open. Returns rows changed.
    int calistir(const QString& statements);
    bool islemAcik() const;
    // Rows the statements of the open transaction changed so far (also those
    // before a statement that failed).
    int islemdeDegisen() const { return m_degisen; }
    // Statements of the open transaction that ran (0: it holds nothing).
    int islemdeCalisan() const { return m_calisan; }
    // True where an open transaction would keep every other seat from
    // saving (SQLite): it is confirmed or rolled back at once.
    bool islemHemenBiter() const;
    // The reading statement whose rows "Sorgu &Aç" showed last; empty before
    // the first one.
    const QString& acikSorgu() const { return m_acikSorgu; }
    void onayla();
    void geriAl();
    // "&Raporu Sakla": a new table of the given name with the rows of the
    // reading statement. Refused (message returned) for an unusable name or
    // an existing table.
    QString raporuSakla(const QString& tablo, const QString& statement);

    const Db& db() const { return m_db; }

private:
    void yetkiKontrol() const;
    const SessionContext& m_ctx;
    QString m_name;
    Db m_db;
    std::unique_ptr<Transaction> m_tr;
    int m_degisen = 0;
    int m_calisan = 0;
    QString m_acikSorgu;
};

} // namespace tornaly
