/*
 * Builds three fixed letter-to-text lookup lists for a work order's payment, use and damage
 * fields. Each list is built once, on first call, into a function-local static and returned by
 * reference, so callers share one instance.
 */
#include "workshop/workorders/IsEmriHarfleri.h"

namespace tornaly::workshop {

namespace {
// Converts the pairs from UTF-8, because the texts hold Turkish letters, and keeps them in the
// order given.
TLookupList harfler(std::initializer_list<std::pair<const char*, const char*>> satirlar)
{
    TLookupList l;
    for (const auto& [harf, metin] : satirlar)
        l.append({QString::fromUtf8(harf), QString::fromUtf8(metin)});
    return l;
}
} // namespace

const TLookupList& OdemeSekilleri()
{
    static const TLookupList l = harfler({{"P", "Peşin"}, {"K", "Kredi Kartı"}, {"A", "Açık Hesap"}, {"C", "Çek/Senet"},
                                          {"S", "Kasko"}, {"G", "Garanti"}});
    return l;
}

const TLookupList& KullanimSekilleri()
{
    static const TLookupList l =
        harfler({{"B", "Binek"},           {"I", "Ticari"},          {"T", "Taksi"},        {"E", "Ödünç Araç"},
                 {"K", "Kiralık Araç"},    {"U", "Kurs Aracı"},      {"S", "Servis Aracı"}, {"O", "Özürlü Aracı"},
                 {"R", "Ralli - Sportif"}, {"M", "Modifiyeli Araç"}, {"L", "LPG li Araç"}});
    return l;
}

const TLookupList& HasarDereceleri()
{
    static const TLookupList l = harfler({{"Y", "Yok"}, {"H", "Hafif"}, {"A", "Ağır"}, {"P", "Pert"}});
    return l;
}

} // namespace tornaly::workshop
