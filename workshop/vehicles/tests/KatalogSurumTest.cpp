#include "VehicleFixture.h"
#include "db/KayitSurumu.h"
#include "sql/RecordUpdate.h"
#include "testsupport/EskiKopyaSupport.h"
#include "workshop/labour/Frt.h"
#include "workshop/labour/Tarizpar.h"
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/Registration.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/vehicles/forms/CodeLists.h"

#include <QPushButton>

#include <functional>
#include <memory>

namespace tornaly::workshop {
namespace katalog_surum {
using test::EskiKopyaReddedilir;
using test::KopyaKaydet;
using test::ReddiMetni;
using test::SurumluKart;

QString S(const char* s) { return QString::fromUtf8(s); }

// A card of the table below: its record's round of two workstations, then a
// second delete of the record already deleted.
struct SilinenKart {
    SurumluKart kart;
    std::function<QString()> yineSil; // the delete's refusal, empty when it deleted
};

// A window's copy of a stored row and the row as it read it (the window
// writes only what differs from that).
struct Kopya {
    QVariantMap satir;
    QVariantMap okunan;
};

class KatalogSurumTest : public test::VehicleTest {
protected:
    QVariant deger(const char* sql) { return scalar(S(sql)); }
    int sayi(const char* sql) { return count(S(sql)); }
    QVariantMap satir(const char* sql) { return ReadRow(db, S(sql), {}); }
    // Deletes that answer their refusal as text: empty is a delete, anything
    // else fails the round.
    static void silindi(const QString& red) { EXPECT_EQ(red, QString()); }

    // A code card of the catalogue: `yeni` is the record it stores under the
    // code "TST", `adKolonu` the field typed into; `kaydet` and `sil` are the
    // card's save and its list's delete.
    using KodKaydet = qint64 (*)(const Db&, QVariantMap, bool);
    using KodSil = QString (*)(const Db&, const QString&);
    SilinenKart kodKarti(const char* ad, const char* tablo, const char* anahtar, const char* adKolonu,
                         const QVariantMap& yeni, KodKaydet kaydet, KodSil sil)
    {
        const QString nerede = S(" FROM %1 WHERE %2 = 'TST'").arg(S(tablo), S(anahtar));
        const QString kolon = S(adKolonu);
        return {{ad, [this, yeni, kaydet] { kaydet(db, yeni, true); },
                 [this, nerede, anahtar, kolon, kaydet]() -> KopyaKaydet {
                     auto k = std::make_shared<QVariantMap>(ReadRow(db, S("SELECT *") + nerede, {}));
                     k->insert(S("ESKI_KOD"), k->value(S(anahtar)));
                     return [this, k, kolon, kaydet](const QString& metin) {
                         (*k)[kolon] = metin;
                         return ReddiMetni([&] { (*k)[S("KAYIT_SURUM")] = kaydet(db, *k, false); });
                     };
                 },
                 [this, nerede, kolon] { return scalar(S("SELECT ") + kolon + nerede).toString(); },
                 [this, nerede] { return count(S("SELECT COUNT(*)") + nerede); },
                 [this, sil] { silindi(sil(db, S("TST"))); }},
                [this, sil] { return sil(db, S("TST")); }};
    }
};

// The catalogue cards, the labour card with its price row and part rows, and
// the registration declaration refuse a save over a newer copy or of a record
// deleted meanwhile; a delete of a record deleted meanwhile is refused too.
TEST_F(KatalogSurumTest, ASaveOverANewerCopyOrADeletedRecordIsRefused)
{
    addVehicle(S("VF1SRM"), S("34SRM1"));
    const SilinenKart kartlar[] = {
        kodKarti("segment", "MODELKOD", "MODEL_KOD", "MODEL_AD",
                 {{S("MODEL_KOD"), S("TST")}, {S("MODEL_AD"), S("TEST")}, {S("MARKA"), S("VARNEK")}, {S("ISCILIK_KOD"), S("TS1")}},
                 &SaveSegment, &DeleteSegment),
        kodKarti("purchase-tax tariff", "TAVERGI", "TARIFE_KOD", "TARIFE_AD",
                 {{S("TARIFE_KOD"), S("TST")}, {S("TARIFE_AD"), S("TEST")}, {S("TAV"), 1500.0}}, &SaveTariff, &DeleteTariff),
        kodKarti("colour", "RENK", "ARC_RENK_KODU", "ARC_RENK_ADI",
                 {{S("ARC_RENK_KODU"), S("TST")}, {S("ARC_RENK_ADI"), S("TEST")}, {S("RENK_TIP"), S("D")}}, &SaveColour,
                 &DeleteColour),
        {{"model",
          [&] {
              SaveModel(db, {{S("ARC_MODEL_KODU"), S("TST")}, {S("ARC_MODEL_ADI"), S("TEST")}, {S("MARKA"), S("VARNEK")},
                             {S("MODEL"), S("SEDAN")}, {S("OZEL1"), S("VS1")}},
                        true);
          },
          [&]() -> KopyaKaydet {
              auto k = std::make_shared<Kopya>();
              k->satir = satir("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = 'TST'");
              k->satir.insert(S("ESKI_KOD"), k->satir.value(S("ARC_MODEL_KODU")));
              k->okunan = k->satir;
              return [this, k](const QString& metin) {
                  k->satir[S("ARC_MODEL_ADI")] = metin;
                  return ReddiMetni([&] {
                      k->satir[S("KAYIT_SURUM")] = SaveModel(db, k->satir, false, k->okunan);
                      k->okunan = k->satir;
                  });
              };
          },
          [&] { return deger("SELECT ARC_MODEL_ADI FROM MODEL WHERE ARC_MODEL_KODU = 'TST'").toString(); },
          [&] { return sayi("SELECT COUNT(*) FROM MODEL WHERE ARC_MODEL_KODU = 'TST'"); },
          [&] { silindi(DeleteModel(db, S("TST"))); }},
         [&] { return DeleteModel(db, S("TST")); }},
        {{"labour card",
          [&] {
              QVariantMap r{{S("FRT_KODU"), S("TST")}, {S("MODEL_KODU"), S("ZZ")}, {S("FRT_ADI"), S("TEST")},
                            {S("KDV"), 20.0}, {S("FRT_ZAMAN"), 1.5}};
              ASSERT_TRUE(FrtKaydet(db, r, true));
          },
          [&]() -> KopyaKaydet {
              auto k = std::make_shared<Kopya>();
              k->satir = FrtOku(db, S("TST"), S("ZZ"));
              k->okunan = k->satir;
              return [this, k](const QString& metin) {
                  k->satir[S("FRT_ADI")] = metin;
                  return ReddiMetni([&] {
                      FrtKaydet(db, k->satir, false, S("TST"), S("ZZ"), k->okunan);
                      k->okunan = k->satir;
                  });
              };
          },
          [&] { return deger("SELECT FRT_ADI FROM FRT WHERE FRT_KODU = 'TST'").toString(); },
          [&] { return sayi("SELECT COUNT(*) FROM FRT WHERE FRT_KODU = 'TST'"); },
          [&] { FrtSil(db, S("TST"), S("ZZ")); },
          // The card's own refusal names the card.
          RecordGoneText(S("TST işçilik kartı"))},
         [&] { return ReddiMetni([&] { FrtSil(db, S("TST"), S("ZZ")); }); }},
        {{"labour price row",
          [&] {
              QVariantMap r{{S("FRT_KODU"), S("TSF")}, {S("MODEL_KODU"), S("ZZ")}, {S("FRT_ADI"), S("TEST")},
                            {S("KDV"), 20.0}, {S("FRT_ZAMAN"), 1.5}, {S("KBMY"), S("D")}};
              ASSERT_TRUE(FrtKaydet(db, r, true));
          },
          [&]() -> KopyaKaydet {
              // The price form reads every card's row with its version.
              auto r = std::make_shared<QVariantMap>(
                  satir("SELECT FRT_KODU, MODEL_KODU, FRT_ADI, FRT_ZAMAN, KBMY, BIRIM_FIYAT_TL, BIRIM_FIYAT_DVZ, DOVIZ_KODU, "
                        "FRT_ING_ADI, FRT_GRP_KODU, KAYIT_SURUM FROM FRT WHERE FRT_KODU = 'TSF'"));
              return [this, r](const QString& metin) {
                  (*r)[S("FRT_ING_ADI")] = metin;
                  return ReddiMetni([&] { FrtFiyatSatiriKaydet(db, *r, FrtCalismaFiyatlari{}); });
              };
          },
          [&] { return deger("SELECT FRT_ING_ADI FROM FRT WHERE FRT_KODU = 'TSF'").toString(); },
          [&] { return sayi("SELECT COUNT(*) FROM FRT WHERE FRT_KODU = 'TSF'"); },
          [&] { FrtSatiriSil(db, S("TSF"), S("ZZ")); }},
         [&] { return ReddiMetni([&] { FrtSatiriSil(db, S("TSF"), S("ZZ")); }); }},
        {{"labour part row",
          [&] {
              TarizparYaz(db, {}, {{S("IZP_KODU"), S("TST")}, {S("IZP_ARAC_TIPI"), S("ZZ")}, {S("IZP_MALZEME"), S("P-1")},
                                   {S("IZP_GRUP"), S("G")}});
          },
          [&]() -> KopyaKaydet {
              auto r = std::make_shared<QVariantMap>();
              for (const QVariantMap& t : TarizparTumu(db))
                  if (t.value(S("IZP_KODU")).toString().trimmed() == S("TST"))
                      *r = t;
              return [this, r](const QString& metin) {
                  QVariantMap yeni = *r;
                  yeni[S("IZP_GRUP")] = metin;
                  return ReddiMetni([&] {
                      yeni[S("KAYIT_SURUM")] = TarizparYaz(db, *r, yeni);
                      *r = yeni;
                  });
              };
          },
          [&] { return deger("SELECT IZP_GRUP FROM TARIZPAR WHERE IZP_KODU = 'TST'").toString(); },
          [&] { return sayi("SELECT COUNT(*) FROM TARIZPAR WHERE IZP_KODU = 'TST'"); },
          [&] {
              TarizparSil(db, {{S("IZP_KODU"), S("TST")}, {S("IZP_ARAC_TIPI"), S("ZZ")}, {S("IZP_MALZEME"), S("P-1")}});
          }},
         [&] {
             return ReddiMetni([&] {
                 TarizparSil(db, {{S("IZP_KODU"), S("TST")}, {S("IZP_ARAC_TIPI"), S("ZZ")}, {S("IZP_MALZEME"), S("P-1")}});
             });
         }},
        {{"registration declaration",
          [&] { SaveBeyan(db, ReadArac(db, S("VF1SRM")), {}, S("34SRM1"), QDate(2026, 3, 2)); },
          [&]() -> KopyaKaydet {
              // The window holds the vehicle and its declaration, and reads
              // both again after a save.
              auto k = std::make_shared<Kopya>();
              const auto oku = [this, k] {
                  k->satir = ReadArac(db, S("VF1SRM"));
                  k->okunan = ReadBeyan(db, S("VF1SRM"));
              };
              oku();
              return [this, k, oku](const QString& metin) {
                  k->okunan[S("AL_ADI")] = metin;
                  const QString red =
                      ReddiMetni([&] { SaveBeyan(db, k->satir, k->okunan, S("34SRM1"), QDate(2026, 3, 2)); });
                  if (red.isEmpty())
                      oku();
                  return red;
              };
          },
          [&] { return deger("SELECT AL_ADI FROM BEYAN WHERE SASE_NO = 'VF1SRM'").toString(); },
          [&] { return sayi("SELECT COUNT(*) FROM BEYAN WHERE SASE_NO = 'VF1SRM'"); },
          // A declaration goes with its vehicle; the vehicle's delete takes it.
          [&] { silindi(AracSil(db, S("VF1SRM"))); }},
         {}},
    };
    for (const SilinenKart& k : kartlar) {
        EskiKopyaReddedilir(k.kart);
        if (k.yineSil) {
            EXPECT_EQ(k.yineSil(), KayitSilinmisMesaji()) << k.kart.ad << ": a delete of a record deleted meanwhile";
        }
    }
}

// A window that read no declaration for the vehicle does not write over one
// another workstation made meanwhile.
TEST_F(KatalogSurumTest, ADeclarationMadeMeanwhileIsNotOverwritten)
{
    addVehicle(S("VF1SRM"), S("34SRM1"));
    const QVariantMap arac = ReadArac(db, S("VF1SRM"));
    const QVariantMap bizim = ReadBeyan(db, S("VF1SRM"));
    ASSERT_TRUE(bizim.isEmpty());
    SaveBeyan(db, arac, {{S("AL_ADI"), S("OTEKI")}}, S("34SRM1"), QDate(2026, 3, 2));
    QVariantMap yazilan = bizim;
    yazilan.insert(S("AL_ADI"), S("BIZIM"));
    EXPECT_EQ(ReddiMetni([&] { SaveBeyan(db, arac, yazilan, S("34SRM1"), QDate(2026, 3, 2)); }),
              KayitEskiKopyaMesaji());
    EXPECT_EQ(deger("SELECT AL_ADI FROM BEYAN WHERE SASE_NO = 'VF1SRM'").toString().trimmed(), S("OTEKI"));
}

// The segment list deletes a row another workstation deleted while it stood
// shown: the box says so and the list is read again without it.
TEST_F(KatalogSurumTest, TheListTellsOfARowDeletedMeanwhileAndDropsIt)
{
    ctx.AktifKullanici.arac_al = S("Y");
    ctx.AktifKullanici.diger05 = S("Y");
    TFormTypeBr list(ctx, 0);
    list.tablo();
    list.show();
    ASSERT_TRUE(list.locate(S("MODEL_KOD"), S("HB")));
    EXPECT_EQ(DeleteSegment(db, S("HB")), QString()); // the other workstation
    messages.clear();
    list.BtnSil->click();
    EXPECT_EQ(messages.texts(), (QStringList{S("Kayıt Silinsin mi?"), KayitSilinmisMesaji()}));
    EXPECT_FALSE(list.locate(S("MODEL_KOD"), S("HB")));
}

} // namespace katalog_surum
} // namespace tornaly::workshop
