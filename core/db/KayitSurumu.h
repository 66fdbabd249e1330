#pragma once
#include "db/Database.h"

#include <QStringList>
#include <QVariantMap>

namespace tornaly {

// Where one stored record lies: its table and the condition that names it,
// with the values its placeholders take. Table and condition are fixed by
// the program, never typed.
struct KayitYeri {
    QString tablo;       // "BANKHRK"
    QString kosul;       // "HRK_NO=:N"
    QVariantMap anahtar; // {"N": 12}
};

// The version (KAYIT_SURUM) of a record a window holds but has not stored yet.
inline constexpr qint64 YeniKayitSurumu = -1;

// The refusal of a save over a copy older than the stored record, and of a
// save of a record deleted since it was opened.
QString KayitEskiKopyaMesaji();
QString KayitSilinmisMesaji();

// The stored record, locked by the save for the rest of its transaction.
struct KilitliKayit {
    bool mevcut = false; // a stored record; false for a new one
    qint64 surum = 0;    // the version the save leaves: what the window holds next
    QVariantMap degerler; // the columns asked for, as stored now (names in upper case)
    QVariant deger(const QString& kolon) const { return degerler.value(kolon.toUpper()); }
};

// The one gate of every save of a record a window opens, changes and saves;
// called inside the save's transaction before anything is written.
// - A copy read at version `okunanSurum` (>= 0): the stored record must still
//   be at that version; it rises by one under the record's lock, so a second
//   workstation saving the same copy waits and is then refused. A record
//   deleted meanwhile refuses too.
// - A new record (`YeniKayitSurumu`): nothing may be stored there yet (the
//   same window's copy saved before, or another workstation's).
// Then `kolonlar` (the marks other operations own) are read under the lock.
// Throws IslemReddi with the messages above.
KilitliKayit KayitKilitle(const Db& db, const KayitYeri& yer, qint64 okunanSurum, const QStringList& kolonlar = {});

// The first step of a card's delete, inside its transaction and before it
// looks for documents that name the card: locks the card's row to the end of
// the transaction (" FOR UPDATE" on PostgreSQL; SQLite's write transaction
// holds the whole file). A document being saved holds the cards it names
// (KartlarVar), so the delete waits for its commit and its check then sees the
// document; a document saved after the delete waits here and finds the card
// gone. False when the row is not there.
bool SilinecekKaydiKilitle(const Db& db, const KayitYeri& yer);

// One column of a table whose rows name a card.
struct KartKullanimi {
    const char* tablo;
    const char* kolon;
};
// The delete's check after SilinecekKaydiKilitle: whether any row of the
// tables given names `kod`. Tables of subsystems not installed are skipped.
bool KartKullaniliyor(const Db& db, std::initializer_list<KartKullanimi> yerler, const QVariant& kod);

// The version of a stored row as read with it (0 where the column is empty).
qint64 KayitSurumuOku(const QVariant& deger);

} // namespace tornaly
