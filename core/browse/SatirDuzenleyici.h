#pragma once
#include "db/Database.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace tornaly {

// What a list whose rows are edited in its grid needs of one kind of record:
// the same read, save and delete services (with their refusals and the
// KAYIT_SURUM check) as the record's card window. Field names are in capitals.
class SatirDuzenleyici {
public:
    virtual ~SatirDuzenleyici() = default;

    // The field that names a record (the list's key field).
    virtual QString anahtarAlani() const = 0;
    // Whether a clerk may type `alan` in the grid, on a new record or on a stored one.
    virtual bool duzenlenebilir(const QString& alan, bool yeni) const = 0;
    // The values a new record starts with.
    virtual QVariantMap yeniKayit() const { return {}; }
    // The stored record read by its key, with its KAYIT_SURUM; none when it is gone.
    virtual std::optional<QVariantMap> oku(const QVariant& anahtar) const = 0;
    // Stores `kayit` through the card's save: `okunan` is the record as read
    // (empty for a new one). Returns the key of the stored record. A refusal
    // throws (IslemReddi) and writes nothing.
    virtual QVariant kaydet(const QVariantMap& okunan, const QVariantMap& kayit) = 0;
    // Deletes the record read as `okunan` through the card's delete; a refusal throws.
    virtual void sil(const QVariantMap& okunan) = 0;
};

using SatirDuzenleyiciFabrikasi = std::function<std::unique_ptr<SatirDuzenleyici>(const Db& db)>;

// The kinds of record whose lists are opened with their rows edited in the
// grid register their editor under the kind's name ("SEHIR").
void SatirDuzenleyiciKaydet(const QString& tur, SatirDuzenleyiciFabrikasi fabrika);
void SatirDuzenleyiciKaldir(const QString& tur);
// The editor of a kind; none when the kind registered none.
std::unique_ptr<SatirDuzenleyici> SatirDuzenleyiciOlustur(const QString& tur, const Db& db);
// Every registration as it stands, to put back after a test.
QHash<QString, SatirDuzenleyiciFabrikasi> SatirDuzenleyiciKayitlari();
void SatirDuzenleyiciKayitlariniGeriKoy(const QHash<QString, SatirDuzenleyiciFabrikasi>& kayitlar);

// The question asked when a row edited in a grid is left unsaved.
inline QString SatirDegisiklikSorusu() { return QStringLiteral("Satırdaki değişiklikler saklansın mı?"); }

// One row of a grid being changed or added: what was read of the record,
// what the clerk typed over it, and its save and delete through the kind's
// editor. A window-free class: the grid shows it, tests drive it alone.
class TSatirDuzenleme {
public:
    enum class Durum { Yok, Degistirme, Ekleme };

    explicit TSatirDuzenleme(SatirDuzenleyici& duzenleyici) : m_d(duzenleyici) {}

    Durum durum() const { return m_durum; }
    bool acik() const { return m_durum != Durum::Yok; }
    // Starts changing the stored record `anahtar`, read again by its key (a
    // record deleted meanwhile is refused).
    void degistir(const QVariant& anahtar);
    // Starts a new record with the kind's starting values.
    void ekle();
    // The key of the record being changed (none while adding).
    QVariant anahtar() const { return m_anahtar; }
    bool duzenlenebilir(const QString& alan) const;
    // Whether the kind lets `alan` be typed on a new record or a stored one.
    bool alanIzni(const QString& alan, bool yeni) const { return m_d.duzenlenebilir(alan.toUpper(), yeni); }
    // The value shown: what was typed, else what was read.
    QVariant deger(const QString& alan) const;
    bool yazildi(const QString& alan) const { return m_yazilan.contains(alan.toUpper()); }
    // Takes a typed value; false when the field may not be typed. A value
    // equal to the one shown changes nothing.
    bool yaz(const QString& alan, const QVariant& deger);
    // Something typed is not saved yet.
    bool degisti() const { return !m_yazilan.isEmpty(); }
    // Saves through the kind's editor and ends the row; returns the stored
    // record's key. A refusal throws and the row keeps what was typed.
    QVariant kaydet();
    // Drops what was typed and ends the row.
    void vazgec();
    // Deletes the stored record `anahtar` (read again by its key) through the kind's editor.
    void sil(const QVariant& anahtar);

private:
    QVariantMap oku(const QVariant& anahtar) const;
    SatirDuzenleyici& m_d;
    Durum m_durum = Durum::Yok;
    QVariant m_anahtar;
    QVariantMap m_okunan;
    QVariantMap m_yazilan;
};

} // namespace tornaly
