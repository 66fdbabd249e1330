#include "VehicleFixture.h"
#include "testsupport/KayitKorumaSupport.h"
#include "workshop/labour/Frt.h"
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/Registration.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/vehicles/forms/FieldPanel.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

// A save keeps what it does not own: the vehicle card's and the registration
// form's saves, as their windows make them, and the catalogue's and the
// labour card's saves, given the copy their windows hold, leave every column it does not show and every column other
// operations write as stored, and refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

class AracKayitKorumaTest : public test::VehicleTest {
public:
    using test::VehicleTest::ctx;
    using test::VehicleTest::db;
    using test::VehicleTest::messages;
};

using Yer = test::KorunanYer<AracKayitKorumaTest>;
const QDate kGun(2026, 3, 10);

QVariant aracKur(AracKayitKorumaTest& t)
{
    const QString sase = QStringLiteral("VF1KORU");
    SaveArac(t.db, t.ctx,
             {{QStringLiteral("SASE_NO"), sase},
              {QStringLiteral("PLAKA"), QStringLiteral("34KRU01")},
              {QStringLiteral("MOTOR_NO"), QStringLiteral("M1")},
              {QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("VRN1600")},
              {QStringLiteral("ARC_MODEL_TRH"), 2025}},
             true);
    return sase;
}

std::function<void(bool)> aracAc(AracKayitKorumaTest& t, const QVariant& sase)
{
    auto f = std::make_shared<TFormAracSakla>(t.ctx);
    f->loadArac(ReadArac(t.db, sase.toString()), false);
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            QLineEdit* e = f->Panel->editor(QStringLiteral("MOTOR_NO"));
            e->setFocus();
            e->selectAll();
            e->insert(QStringLiteral("M2")); // an edit as the user's typing makes it
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant beyanKur(AracKayitKorumaTest& t)
{
    const QString sase = QStringLiteral("VF1BEYAN");
    SaveArac(t.db, t.ctx,
             {{QStringLiteral("SASE_NO"), sase},
              {QStringLiteral("PLAKA"), QStringLiteral("34KRU02")},
              {QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("VRN1600")},
              {QStringLiteral("ARC_MODEL_TRH"), 2025}},
             true);
    SaveBeyan(t.db, ReadArac(t.db, sase), {}, QStringLiteral("34KRU02"), kGun);
    return sase;
}

std::function<void(bool)> beyanAc(AracKayitKorumaTest& t, const QVariant& sase)
{
    t.ctx.AktifKullanici.beyan = QStringLiteral("Y");
    auto f = std::make_shared<TFormBeyan>(t.ctx);
    EXPECT_TRUE(f->openVehicle(sase.toString()));
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            QLineEdit* e = f->Arac->editor(QStringLiteral("PLAKA"));
            e->setFocus();
            e->selectAll();
            e->insert(QStringLiteral("34KRU03")); // an edit as the user's typing makes it
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki, QStringLiteral("Kayıt Saklanmıştır..."));
    };
}

// A code card of the catalogue: stored under "TST" through its save, opened
// as its card reads it (with the code it was read under) and saved again.
using KodKaydet = qint64 (*)(const Db&, QVariantMap, bool);
std::function<QVariant(AracKayitKorumaTest&)> kodKartiKur(KodKaydet kaydet, const QVariantMap& yeni)
{
    return [kaydet, yeni](AracKayitKorumaTest& t) {
        kaydet(t.db, yeni, true);
        return QVariant(QStringLiteral("TST"));
    };
}
std::function<std::function<void(bool)>(AracKayitKorumaTest&, const QVariant&)>
kodKartiAc(KodKaydet kaydet, const char* tablo, const char* anahtar, const char* adKolonu)
{
    return [=](AracKayitKorumaTest& t, const QVariant& kod) -> std::function<void(bool)> {
        auto k = std::make_shared<QVariantMap>(
            ReadRow(t.db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(QLatin1String(tablo), QLatin1String(anahtar)),
                    {{QStringLiteral("K"), kod}}));
        k->insert(QStringLiteral("ESKI_KOD"), k->value(QLatin1String(anahtar)));
        return [&t, k, kaydet, adKolonu](bool degistir) {
            if (degistir)
                (*k)[QLatin1String(adKolonu)] = QStringLiteral("YENİ AD");
            (*k)[QStringLiteral("KAYIT_SURUM")] = kaydet(t.db, *k, false);
        };
    };
}

QVariant modelKur(AracKayitKorumaTest& t)
{
    SaveModel(t.db,
              {{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("TST")}, {QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("TEST")},
               {QStringLiteral("MARKA"), QStringLiteral("VARNEK")}, {QStringLiteral("MODEL"), QStringLiteral("SEDAN")},
               {QStringLiteral("OZEL1"), QStringLiteral("VS1")}},
              true);
    return QStringLiteral("TST");
}

std::function<void(bool)> modelAc(AracKayitKorumaTest& t, const QVariant& kod)
{
    const QVariantMap okunan =
        ReadRow(t.db, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = :K"), {{QStringLiteral("K"), kod}});
    auto k = std::make_shared<std::pair<QVariantMap, QVariantMap>>(okunan, okunan);
    k->first.insert(QStringLiteral("ESKI_KOD"), kod);
    return [&t, k](bool degistir) {
        if (degistir)
            k->first[QStringLiteral("ARC_MODEL_ADI")] = QStringLiteral("YENİ AD");
        k->first[QStringLiteral("KAYIT_SURUM")] = SaveModel(t.db, k->first, false, k->second);
        k->second = k->first;
    };
}

QVariant frtKur(AracKayitKorumaTest& t)
{
    QVariantMap r{{QStringLiteral("FRT_KODU"), QStringLiteral("TST")}, {QStringLiteral("MODEL_KODU"), QStringLiteral("ZZ")},
                  {QStringLiteral("FRT_ADI"), QStringLiteral("TEST")}, {QStringLiteral("KDV"), 20.0},
                  {QStringLiteral("FRT_ZAMAN"), 1.5}};
    EXPECT_TRUE(FrtKaydet(t.db, r, true));
    return QStringLiteral("TST");
}

std::function<void(bool)> frtAc(AracKayitKorumaTest& t, const QVariant& kod)
{
    const QVariantMap okunan = FrtOku(t.db, kod.toString(), QStringLiteral("ZZ"));
    auto k = std::make_shared<std::pair<QVariantMap, QVariantMap>>(okunan, okunan);
    return [&t, k](bool degistir) {
        if (degistir)
            k->first[QStringLiteral("FRT_ADI")] = QStringLiteral("YENİ AD");
        FrtKaydet(t.db, k->first, false, QStringLiteral("TST"), QStringLiteral("ZZ"), k->second);
        k->second = k->first;
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Araç kartı", {{"ARAC", "SASE_NO=:K", "SASE_NO"}}, {}, aracKur, aracAc, {}, {QStringLiteral("MOTOR_NO")}, {}},
        {"Ruhsat/beyan formu",
         {{"ARAC", "SASE_NO=:K", "SASE_NO"}, {"BEYAN", "SASE_NO=:K", "SASE_NO"}},
         // the declaration's tax figures follow the vehicle's price and rates,
         // and the parts of the buyer's birth date the date, at every save
         {QStringLiteral("BEYAN.OTV_MAT"), QStringLiteral("BEYAN.OTV_TUT"), QStringLiteral("BEYAN.OTV_IST"),
          QStringLiteral("BEYAN.OTV"), QStringLiteral("BEYAN.OTV_IST_TUT"), QStringLiteral("BEYAN.TEXT_4"),
          QStringLiteral("BEYAN.TEXT_5"), QStringLiteral("BEYAN.AL_DT_GUN"), QStringLiteral("BEYAN.AL_DT_AY"),
          QStringLiteral("BEYAN.AL_DT_YIL")},
         beyanKur,
         beyanAc,
         {},
         // the changed field is the plate
         {QStringLiteral("PLAKA")},
         {}},
        {"Segment kartı",
         {{"MODELKOD", "MODEL_KOD=:K", "MODEL_KOD"}},
         {},
         kodKartiKur(&SaveSegment, {{QStringLiteral("MODEL_KOD"), QStringLiteral("TST")}, {QStringLiteral("MODEL_AD"), QStringLiteral("TEST")},
                                    {QStringLiteral("MARKA"), QStringLiteral("VARNEK")}, {QStringLiteral("ISCILIK_KOD"), QStringLiteral("TS1")}}),
         kodKartiAc(&SaveSegment, "MODELKOD", "MODEL_KOD", "MODEL_AD"),
         {},
         {QStringLiteral("MODEL_AD")},
         {QStringLiteral("MARKA")}},
        {"ÖTV tarifesi kartı",
         {{"TAVERGI", "TARIFE_KOD=:K", "TARIFE_KOD"}},
         {},
         kodKartiKur(&SaveTariff, {{QStringLiteral("TARIFE_KOD"), QStringLiteral("TST")}, {QStringLiteral("TARIFE_AD"), QStringLiteral("TEST")},
                                   {QStringLiteral("TAV"), 1500.0}}),
         kodKartiAc(&SaveTariff, "TAVERGI", "TARIFE_KOD", "TARIFE_AD"),
         {},
         {QStringLiteral("TARIFE_AD")},
         {}},
        {"Renk kartı",
         {{"RENK", "ARC_RENK_KODU=:K", "ARC_RENK_KODU"}},
         {},
         kodKartiKur(&SaveColour, {{QStringLiteral("ARC_RENK_KODU"), QStringLiteral("TST")}, {QStringLiteral("ARC_RENK_ADI"), QStringLiteral("TEST")},
                                   {QStringLiteral("RENK_TIP"), QStringLiteral("D")}}),
         kodKartiAc(&SaveColour, "RENK", "ARC_RENK_KODU", "ARC_RENK_ADI"),
         {},
         {QStringLiteral("ARC_RENK_ADI")},
         {QStringLiteral("MARKA")}},
        {"Model kartı",
         {{"MODEL", "ARC_MODEL_KODU=:K", "ARC_MODEL_KODU"}},
         {},
         modelKur,
         modelAc,
         {},
         {QStringLiteral("ARC_MODEL_ADI")},
         // the brand and segment are picked on the card from stored codes
         {QStringLiteral("MARKA"), QStringLiteral("MODEL_KOD")}},
        {"İşçilik kartı",
         {{"FRT", "FRT_KODU=:K", "MODEL_KODU"}},
         {},
         frtKur,
         frtAc,
         {},
         {QStringLiteral("FRT_ADI")},
         // a currency code names a stored rate
         {QStringLiteral("DOVIZ_KODU"), QStringLiteral("FYT_KUR")}},
    };
    return l;
}

TEST_F(AracKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
