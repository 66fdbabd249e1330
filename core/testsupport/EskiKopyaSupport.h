#pragma once
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace tornaly::test {

// What a save answered: empty when it saved, else the refusal's text.
inline QString ReddiMetni(const std::function<void()>& kaydet)
{
    try {
        kaydet();
        return {};
    } catch (const IslemReddi& e) {
        return e.text();
    }
}

// A copy of a stored record as its window holds it: saves the text typed into
// one of its fields and answers as ReddiMetni.
using KopyaKaydet = std::function<QString(const QString& metin)>;

// A card whose window saves over the version it read (KAYIT_SURUM), driven
// through the services its windows use.
struct SurumluKart {
    const char* ad;
    std::function<void()> kaydet;      // stores one record of the card
    std::function<KopyaKaydet()> ac;   // opens that record as its window does
    std::function<QString()> saklanan; // the field's stored value
    std::function<int()> sayi;         // the card's stored records
    std::function<void()> sil;         // deletes the record
    QString silinmisMesaji{};          // the refusal of a copy of the deleted record; KayitSilinmisMesaji() when empty
};

// Two workstations open the same record: the one that saves second is
// refused with the older-copy message and writes nothing; the first saves
// again from the same window; a copy of a record deleted meanwhile is refused
// and brings nothing back.
inline void EskiKopyaReddedilir(const SurumluKart& k)
{
    SCOPED_TRACE(k.ad);
    k.kaydet();
    ASSERT_EQ(k.sayi(), 1);
    const KopyaKaydet bizim = k.ac();
    const KopyaKaydet oteki = k.ac();
    EXPECT_EQ(oteki(QStringLiteral("OTEKI")), QString());
    EXPECT_EQ(bizim(QStringLiteral("BIZIM")), KayitEskiKopyaMesaji());
    EXPECT_EQ(k.saklanan().trimmed(), QStringLiteral("OTEKI"));
    EXPECT_EQ(oteki(QStringLiteral("YINE")), QString()) << "the window keeps the version its save left";
    EXPECT_EQ(k.saklanan().trimmed(), QStringLiteral("YINE"));

    const KopyaKaydet silinmis = k.ac();
    k.sil();
    EXPECT_EQ(silinmis(QStringLiteral("GERI")), k.silinmisMesaji.isEmpty() ? KayitSilinmisMesaji() : k.silinmisMesaji);
    EXPECT_EQ(k.sayi(), 0);
}

} // namespace tornaly::test
