#pragma once
#include <functional>
#include "db/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tornaly {

class IsIzleyici;

// What a maintenance run did: rows per step, and the steps left out because
// their tables are not in this database (modules not installed).
struct TOnarimSonucu {
    QList<QPair<QString, int>> adimlar; // step -> rows changed
    QStringList atlanan;                // "TABLE: reason"
    int toplam() const;
    // The lines a message shows after the run.
    QString ozet() const;
};

// The message for a maintenance run that failed: a database held by another
// workstation gets its own sentence; in every case nothing was written.
QString OnarimHataMetni(const DbError& e);

// Runs one repair step under the wait cursor; a database failure becomes a
// refusal that says nothing changed (OnarimHataMetni), for the slot's guard.
void OnarimAdimi(const std::function<void()>& adim);

// Runs a repair off the window's thread under the progress window titled
// `baslik`, on a connection of its own to `db`'s database and in one
// transaction: "İptal" at any step the repair reports, or at the last one
// before its work is stored, writes nothing; the user is told so and the
// answer is empty. What the repair throws is thrown here.
std::optional<TOnarimSonucu> OnarimIlerlemeyle(QWidget* parent, const QString& baslik, const Db& db,
                                               const std::function<TOnarimSonucu(const Db& own, IsIzleyici& iz)>& onarim);

// A column that holds a current-account code; `kosul` limits it to the rows
// whose kind makes the code an account (null: every row).
struct TKodKolonu {
    const char* tablo;
    const char* kolon;
    const char* kosul = nullptr;
};
// Each subsystem declares the account-code columns of its tables in one list
// (from its schema registration); declaring an area again replaces its list.
void CariKodKolonlariTanimla(const QString& alan, const QList<TKodKolonu>& kolonlar);
// Every declared column, area by area.
QList<TKodKolonu> CariKodKolonlari();
// The same for the columns that hold a vehicle's chassis number (the chassis
// change moves them, and a new chassis number must be free in all of them).
void SaseKolonlariTanimla(const QString& alan, const QList<TKodKolonu>& kolonlar);
QList<TKodKolonu> SaseKolonlari();

// The current-account code rename: checks first, then every column in one
// transaction. `hata` is set (and nothing changes) when refused.
struct TCariKodDegisimi {
    QString hata;
    enum class Odak { Yok, Eski, Yeni } odak = Odak::Yok;
    TOnarimSonucu sonuc;
};
// The checks of "Değiştir" before the question.
TCariKodDegisimi CariKodDegisimKontrol(const Db& db, const QString& eski, const QString& yeni);
// `adim` runs after each column is moved, inside the transaction (tests fail it there).
TCariKodDegisimi CariKodDegistir(const Db& db, const QString& eski, const QString& yeni,
                                 const std::function<void(const QString& adim)>& adim = {});
// Code and name of an account; empty when none.
QPair<QString, QString> CariBul(const Db& db, const QString& kod);

} // namespace tornaly
