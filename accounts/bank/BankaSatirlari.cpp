/*
 * Two grid row editors, one for banks and one for a single bank's accounts. Each editor says which
 * fields may be edited, with key fields open only on a new row. Each reads a stored record into a
 * map keyed by column name and saves or deletes through the bank storage calls. An empty read map
 * marks a new row. The read map's KAYIT_SURUM is handed back to the save.
 */
#include "accounts/bank/BankaSatirlari.h"

#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"

namespace tornaly::accounts {

#define L QStringLiteral

// An existing bank keeps its code, so a delete or save always finds the row it read.
bool BankaSatirDuzenleyici::duzenlenebilir(const QString& alan, bool yeni) const
{
    return alan == QLatin1String("BANKA_ADI") || alan == QLatin1String("BANKA_SUBE") ||
           (yeni && alan == QLatin1String("BANKA_KOD"));
}

std::optional<QVariantMap> BankaSatirDuzenleyici::oku(const QVariant& anahtar) const
{
    const std::optional<BankaKaydi> b = BankaOku(m_db, anahtar.toString());
    if (!b)
        return std::nullopt;
    return QVariantMap{{L("BANKA_KOD"), b->BANKA_KOD},
                       {L("BANKA_ADI"), b->BANKA_ADI},
                       {L("BANKA_SUBE"), b->BANKA_SUBE},
                       {L("KAYIT_SURUM"), b->KAYIT_SURUM}};
}

QVariant BankaSatirDuzenleyici::kaydet(const QVariantMap& okunan, const QVariantMap& kayit)
{
    const bool yeni = okunan.isEmpty();
    // The code is trimmed, and that trimmed code is what the grid gets back as the saved row's
    // key.
    BankaKaydi b{kayit.value(L("BANKA_KOD")).toString().trimmed(), kayit.value(L("BANKA_ADI")).toString(),
                 kayit.value(L("BANKA_SUBE")).toString(), KayitSurumuOku(okunan.value(L("KAYIT_SURUM")))};
    BankaKaydet(m_db, b, yeni);
    return b.BANKA_KOD;
}

void BankaSatirDuzenleyici::sil(const QVariantMap& okunan)
{
    // Deletes by the code as it was read, not as it was edited.
    BankaSil(m_db, okunan.value(L("BANKA_KOD")).toString());
}

bool BankaHesabiSatirDuzenleyici::duzenlenebilir(const QString& alan, bool yeni) const
{
    static const QStringList herZaman = {L("HESAP_ADI"), L("IBAN"), L("KOMISYON")};
    // Account number, type and currency are fixed once the account exists.
    static const QStringList yeniyken = {L("HESAP_NO"), L("HESAR_TURU"), L("DOVIZ_KODU")};
    return herZaman.contains(alan) || (yeni && yeniyken.contains(alan));
}

// A new account starts under this editor's bank, in the session's local currency, with commission
// 0.
QVariantMap BankaHesabiSatirDuzenleyici::yeniKayit() const
{
    return {{L("BANKA_KOD"), m_banka}, {L("DOVIZ_KODU"), m_ctx.YerelPara}, {L("KOMISYON"), 0.0}};
}

std::optional<QVariantMap> BankaHesabiSatirDuzenleyici::oku(const QVariant& anahtar) const
{
    const std::optional<BankaHesabi> h = BankaHesabiOku(m_db, m_banka, anahtar.toString());
    if (!h)
        return std::nullopt;
    return QVariantMap{{L("BANKA_KOD"), h->BANKA_KOD}, {L("HESAP_ADI"), h->HESAP_ADI},
                       {L("HESAR_TURU"), h->HESAR_TURU}, {L("HESAP_NO"), h->HESAP_NO},
                       {L("DOVIZ_KODU"), h->DOVIZ_KODU}, {L("IBAN"), h->IBAN},
                       {L("KOMISYON"), h->KOMISYON}, {L("KAYIT_SURUM"), h->KAYIT_SURUM}};
}

QVariant BankaHesabiSatirDuzenleyici::kaydet(const QVariantMap& okunan, const QVariantMap& kayit)
{
    const bool yeni = okunan.isEmpty();
    BankaHesabi h;
    // An existing account keeps the bank it was read with. A new one takes the editor's bank,
    // which the check below refuses when empty.
    h.BANKA_KOD = yeni ? m_banka : okunan.value(L("BANKA_KOD")).toString();
    h.HESAP_NO = kayit.value(L("HESAP_NO")).toString().trimmed();
    h.HESAP_ADI = kayit.value(L("HESAP_ADI")).toString();
    h.HESAR_TURU = kayit.value(L("HESAR_TURU")).toString();
    h.DOVIZ_KODU = kayit.value(L("DOVIZ_KODU")).toString();
    h.IBAN = kayit.value(L("IBAN")).toString();
    h.KOMISYON = kayit.value(L("KOMISYON")).toDouble();
    h.KAYIT_SURUM = KayitSurumuOku(okunan.value(L("KAYIT_SURUM")));
    if (h.BANKA_KOD.isEmpty())
        throw IslemReddi(L("Banka Kodu Bilgisini Vermeden Kayıt Saklanamaz."), MsgIcon::Warning);
    BankaHesabiKaydet(m_ctx, m_db, h, yeni);
    return h.HESAP_NO;
}

void BankaHesabiSatirDuzenleyici::sil(const QVariantMap& okunan)
{
    // An account is keyed by both codes, taken as they were read.
    BankaHesabiSil(m_db, okunan.value(L("BANKA_KOD")).toString(), okunan.value(L("HESAP_NO")).toString());
}

#undef L

} // namespace tornaly::accounts
