/*
 * Keeps a process-wide registry of row-editor factories by kind, with case ignored, and implements
 * TSatirDuzenleme, a single-row edit session over one editor (m_d). A session is opened by
 * degistir, which reads the record by key, or by ekle, which takes the editor's new-record values.
 * It holds the read values and the typed differences apart, with field names uppercased. kaydet
 * merges them, hands the old and new maps to the editor and closes the session; vazgec closes it
 * without saving.
 */
#include "browse/SatirDuzenleyici.h"

#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"

namespace tornaly {

namespace {

QHash<QString, SatirDuzenleyiciFabrikasi>& kayitlar()
{
    // A function-local static is built on first use, so registering works even from other static
    // initialisers.
    static QHash<QString, SatirDuzenleyiciFabrikasi> k;
    return k;
}

QVariantMap buyukHarfle(const QVariantMap& m)
{
    QVariantMap out;
    // Uppercased keys make field lookups ignore case; when two keys differ only in case, the later
    // one in map order wins.
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        out.insert(it.key().toUpper(), it.value());
    return out;
}

bool ayni(const QVariant& a, const QVariant& b)
{
    // Null, invalid and empty text all count as empty; other values are compared as text, so 5 and
    // "5" are the same.
    const bool bosA = a.isNull() || !a.isValid() || a.toString().isEmpty();
    const bool bosB = b.isNull() || !b.isValid() || b.toString().isEmpty();
    if (bosA || bosB)
        return bosA == bosB;
    return a.toString() == b.toString();
}

} // namespace

void SatirDuzenleyiciKaydet(const QString& tur, SatirDuzenleyiciFabrikasi fabrika)
{
    kayitlar().insert(tur.toUpper(), std::move(fabrika));
}

void SatirDuzenleyiciKaldir(const QString& tur)
{
    kayitlar().remove(tur.toUpper());
}

std::unique_ptr<SatirDuzenleyici> SatirDuzenleyiciOlustur(const QString& tur, const Db& db)
{
    const auto it = kayitlar().constFind(tur.toUpper());
    // A registered empty factory is treated as no factory.
    if (it == kayitlar().cend() || !*it)
        return nullptr;
    return (*it)(db);
}

QHash<QString, SatirDuzenleyiciFabrikasi> SatirDuzenleyiciKayitlari()
{
    return kayitlar();
}

void SatirDuzenleyiciKayitlariniGeriKoy(const QHash<QString, SatirDuzenleyiciFabrikasi>& k)
{
    kayitlar() = k;
}

QVariantMap TSatirDuzenleme::oku(const QVariant& anahtar) const
{
    const std::optional<QVariantMap> kayit = m_d.oku(anahtar);
    // When the editor finds no record, the record is gone, and the operation is refused.
    if (!kayit)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
    return buyukHarfle(*kayit);
}

void TSatirDuzenleme::degistir(const QVariant& anahtar)
{
    // The record is read first, so a failed read leaves the open session untouched.
    QVariantMap okunan = oku(anahtar);
    m_okunan = std::move(okunan);
    m_anahtar = anahtar;
    m_yazilan.clear();
    m_durum = Durum::Degistirme;
}

void TSatirDuzenleme::ekle()
{
    m_okunan = buyukHarfle(m_d.yeniKayit());
    m_anahtar = QVariant();
    m_yazilan.clear();
    m_durum = Durum::Ekleme;
}

bool TSatirDuzenleme::duzenlenebilir(const QString& alan) const
{
    return acik() && m_d.duzenlenebilir(alan.toUpper(), m_durum == Durum::Ekleme);
}

QVariant TSatirDuzenleme::deger(const QString& alan) const
{
    const QString a = alan.toUpper();
    return m_yazilan.contains(a) ? m_yazilan.value(a) : m_okunan.value(a);
}

bool TSatirDuzenleme::yaz(const QString& alan, const QVariant& deger)
{
    if (!duzenlenebilir(alan))
        return false;
    const QString a = alan.toUpper();
    // Typing back the read value removes the entry, so m_yazilan holds only real differences.
    if (ayni(deger, m_okunan.value(a)))
        m_yazilan.remove(a);
    else
        m_yazilan.insert(a, deger);
    return true;
}

QVariant TSatirDuzenleme::kaydet()
{
    if (!acik())
        return {};
    QVariantMap kayit = m_okunan;
    for (auto it = m_yazilan.cbegin(); it != m_yazilan.cend(); ++it)
        kayit.insert(it.key(), it.value());
    const QVariant anahtar =
        m_d.kaydet(m_durum == Durum::Ekleme ? QVariantMap() : m_okunan, kayit);
    // If the editor's save throws, this line is not reached and the typed values stay.
    vazgec();
    return anahtar;
}

void TSatirDuzenleme::vazgec()
{
    m_durum = Durum::Yok;
    m_anahtar = QVariant();
    m_okunan.clear();
    m_yazilan.clear();
}

void TSatirDuzenleme::sil(const QVariant& anahtar)
{
    // The record is read again by key before it is deleted, which refuses the delete if the record
    // is gone.
    m_d.sil(oku(anahtar));
}

} // namespace tornaly
