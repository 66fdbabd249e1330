/*
 * Checks, for seven save paths of the vehicle catalogue, that a save keeps columns it does not own
 * and refuses an older copy. Each entry of yerler() names a window, the tables and key conditions
 * its save touches, the columns a save may recompute, a setup that stores a record and returns its
 * key, and an opener. The opener loads the stored record into the window and returns a closure
 * that keeps the window alive. Calling the closure with true first types one change into a single
 * field, with false leaves the window as loaded; either way it presses the save button and hands
 * the messages raised since to test::PencereReddiniAt. The order is always setup, then opener with
 * the setup's key, then the closure; the single test passes the list and kGun to
 * test::HerKayitKorunur.
 */
#include "VehicleFixture.h"
#include "testsupport/KayitKorumaSupport.h"
#include "workshop/labour/Frt.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/Registration.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/vehicles/forms/CodeCards.h"
#include "workshop/vehicles/forms/FieldPanel.h"
#include "workshop/vehicles/forms/ModelSakla.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the vehicle card's and the registration
// form's saves, as their windows make them, and the catalogue's and the
// labour card's saves, given the copy their windows hold, leave every column it does not show and every column other
// operations write as stored, and refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

// Re-exports the fixture's database, session context and scripted messages as public, so the free
// setup and opener functions below and the KorunanYer harness, which only receive a reference to
// the fixture, can reach them.
class AracKayitKorumaTest : public test::VehicleTest {
public:
    using test::VehicleTest::ctx;
    using test::VehicleTest::db;
    using test::VehicleTest::messages;
};

using Yer = test::KorunanYer<AracKayitKorumaTest>;
// A fixed day handed to the declaration's save and to the harness, so the stored declaration's
// date does not depend on the day the test runs.
const QDate kGun(2026, 3, 10);

// Stores a vehicle with a plate, an engine number and the fixture's model, with the true flag as
// each setup here passes it, and returns its chassis number; that value is what the entry's
// "SASE_NO=:K" condition binds as :K.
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

// Loads the stored row with the new flag false, so the card opens it as a stored vehicle rather
// than an empty new one, then shows it before any typing.
std::function<void(bool)> aracAc(AracKayitKorumaTest& t, const QVariant& sase)
{
    auto f = std::make_shared<TFormAracSakla>(t.ctx);
    f->loadArac(ReadArac(t.db, sase.toString()), false);
    f->show();
    // The closure owns the card through the shared pointer, so the window lives until the harness
    // drops the closure; the fixture is captured by reference and must outlive it.
    return [&t, f](bool degistir) {
        if (degistir) {
            QLineEdit* e = f->Panel->editor(QStringLiteral("MOTOR_NO"));
            e->setFocus();
            // Select-all followed by insert replaces the whole engine number in one edit, so the
            // field holds exactly "M2" whatever was stored, and the card sees a user change.
            e->selectAll();
            e->insert(QStringLiteral("M2")); // an edit as the user's typing makes it
        }
        // The message count is taken before the click, so only the messages the save itself raises
        // are handed on.
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

// Stores a vehicle and then its declaration; SaveBeyan gets no previous declaration and the
// vehicle's own plate as the former plate, so no plate change is carried to other tables, and the
// declaration is dated kGun.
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
    // The registration right is set before the form is built; the form is then opened on the
    // stored vehicle by its chassis number.
    t.ctx.AktifKullanici.beyan = QStringLiteral("Y");
    auto f = std::make_shared<TFormBeyan>(t.ctx);
    // openVehicle reports whether the vehicle was opened; checking it makes a failed open show
    // here instead of as a later, unrelated difference.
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
        // The form's confirmation text is passed as well, since this form, unlike the cards,
        // reports a successful save with a message (as
        // RegistrationFormSavesAndGuardsUnsavedChanges checks).
        test::PencereReddiniAt(t.messages, onceki, QStringLiteral("Kayıt Saklanmıştır..."));
    };
}

// A code card of the catalogue: stored under "TST" through its save, opened
// as its card reads it (with the code it was read under) and saved again.
using KodKaydet = qint64 (*)(const Db&, QVariantMap, bool);
// Returns a setup that stores `yeni` through the given save with the true flag and returns "TST";
// the returned key must equal the code inside `yeni`, which each call in yerler() sets to TST.
std::function<QVariant(AracKayitKorumaTest&)> kodKartiKur(KodKaydet kaydet, const QVariantMap& yeni)
{
    return [kaydet, yeni](AracKayitKorumaTest& t) {
        kaydet(t.db, yeni, true);
        return QVariant(QStringLiteral("TST"));
    };
}
// The code opened in its card, as the list's "Değiştir" opens it, and saved
// with the card's button; the changed field is its name, typed.
// `yukle` fills the card as its opener does.
template <class Kart>
using KartYukle = std::function<void(Kart&, const QVariantMap&)>;
// Shared opener: reads the row by key, lets `yukle` fill the card from it, shows the card and
// returns the save closure. Table and key column are put into the statement text; only the key
// value is bound as :K.
template <class Kart>
std::function<void(bool)> kartlaAc(AracKayitKorumaTest& t, const char* tablo, const char* anahtar, const char* adKolonu,
                                   const QVariant& kod, const KartYukle<Kart>& yukle)
{
    auto f = std::make_shared<Kart>(t.ctx);
    yukle(*f, ReadRow(t.db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(QLatin1String(tablo), QLatin1String(anahtar)),
                      {{QStringLiteral("K"), kod}}));
    f->show();
    return [&t, f, adKolonu](bool degistir) {
        if (degistir) {
            QLineEdit* e = f->Panel->editor(QLatin1String(adKolonu));
            e->setFocus();
            e->selectAll();
            // Typing alternates between two names: if the field already holds "YENI AD" from an
            // earlier round, "DIGER AD" is typed, so every call with true is a real change;
            // keyClicks sends key events over the selected text, replacing it.
            QTest::keyClicks(e, e->text() == QLatin1String("YENI AD") ? QStringLiteral("DIGER AD") : QStringLiteral("YENI AD"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}
// Wraps kartlaAc into an opener for cards loaded through open(row, false); the optional `sonra`
// then fills what open leaves out, such as the segment's brand drop-down or the colour's radio
// buttons.
template <class Kart>
std::function<std::function<void(bool)>(AracKayitKorumaTest&, const QVariant&)>
kodKartiAc(const char* tablo, const char* anahtar, const char* adKolonu, const KartYukle<Kart>& sonra = {})
{
    return [=](AracKayitKorumaTest& t, const QVariant& kod) {
        return kartlaAc<Kart>(t, tablo, anahtar, adKolonu, kod, [sonra](Kart& f, const QVariantMap& row) {
            f.open(row, false);
            if (sonra)
                sonra(f, row);
        });
    };
}

// Stores a model keyed TST with brand, segment and labour code set, so the card's brand and
// segment drop-downs have stored codes to pick from.
QVariant modelKur(AracKayitKorumaTest& t)
{
    SaveModel(t.db,
              {{QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("TST")}, {QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("TEST")},
               {QStringLiteral("MARKA"), QStringLiteral("VARNEK")}, {QStringLiteral("MODEL"), QStringLiteral("SEDAN")},
               {QStringLiteral("OZEL1"), QStringLiteral("VS1")}},
              true);
    return QStringLiteral("TST");
}

// The model card is loaded with loadModel rather than open; otherwise it goes through the same
// read, show, type and save as the code cards.
std::function<void(bool)> modelAc(AracKayitKorumaTest& t, const QVariant& kod)
{
    return kartlaAc<TFormModelSakla>(t, "MODEL", "ARC_MODEL_KODU", "ARC_MODEL_ADI", kod,
                                     [](TFormModelSakla& f, const QVariantMap& row) { f.loadModel(row, false); });
}

// Stores a labour entry keyed TST under model code ZZ; FrtKaydet returns whether it stored the
// row, which is checked so a failed setup shows here.
QVariant frtKur(AracKayitKorumaTest& t)
{
    QVariantMap r{{QStringLiteral("FRT_KODU"), QStringLiteral("TST")}, {QStringLiteral("MODEL_KODU"), QStringLiteral("ZZ")},
                  {QStringLiteral("FRT_ADI"), QStringLiteral("TEST")}, {QStringLiteral("KDV"), 20.0},
                  {QStringLiteral("FRT_ZAMAN"), 1.5}};
    EXPECT_TRUE(FrtKaydet(t.db, r, true));
    return QStringLiteral("TST");
}

// The labour opened in its card and saved with its "Sakla"; the changed
// field is its name, typed.
std::function<void(bool)> frtAc(AracKayitKorumaTest& t, const QVariant& kod)
{
    // The labour card is built from its code and model code and reads its own record, so this
    // opener reads no row itself; the model code must match the one frtKur stored.
    auto f = std::make_shared<TFormFRTSakla>(t.ctx, kod.toString(), QStringLiteral("ZZ"), false);
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            // The labour card exposes its editors through the Alanlar map rather than a
            // FieldPanel, so the name field is looked up there.
            QLineEdit* e = f->Alanlar.value(QStringLiteral("FRT_ADI"));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, e->text() == QLatin1String("YENI AD") ? QStringLiteral("DIGER AD") : QStringLiteral("YENI AD"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    // Built once, on the first call. Each entry gives a display name, the tables with the
    // condition that finds the record by :K, the recomputed columns, the setup and opener above,
    // and, as the comments inside the entries say, the changed field and the columns the card
    // picks from stored codes.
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
         kodKartiAc<TFormTypeSakla>("MODELKOD", "MODEL_KOD", "MODEL_AD",
                                               [](TFormTypeSakla& f, const QVariantMap& row) { f.markaGoster(row); }),
         {},
         {QStringLiteral("MODEL_AD")},
         {QStringLiteral("MARKA")}},
        {"ÖTV tarifesi kartı",
         {{"TAVERGI", "TARIFE_KOD=:K", "TARIFE_KOD"}},
         {},
         kodKartiKur(&SaveTariff, {{QStringLiteral("TARIFE_KOD"), QStringLiteral("TST")}, {QStringLiteral("TARIFE_AD"), QStringLiteral("TEST")},
                                   {QStringLiteral("TAV"), 1500.0}}),
         kodKartiAc<TFormTAVSakla>("TAVERGI", "TARIFE_KOD", "TARIFE_AD"),
         {},
         {QStringLiteral("TARIFE_AD")},
         {}},
        {"Renk kartı",
         {{"RENK", "ARC_RENK_KODU=:K", "ARC_RENK_KODU"}},
         {},
         kodKartiKur(&SaveColour, {{QStringLiteral("ARC_RENK_KODU"), QStringLiteral("TST")}, {QStringLiteral("ARC_RENK_ADI"), QStringLiteral("TEST")},
                                   {QStringLiteral("RENK_TIP"), QStringLiteral("D")}}),
         kodKartiAc<TFormRenkSakla>("RENK", "ARC_RENK_KODU", "ARC_RENK_ADI",
                                    [](TFormRenkSakla& f, const QVariantMap& row) {
                                        // The stored type is trimmed before comparing, as the
                                        // tests trim stored codes; "D" checks the outer radio
                                        // button and "I" the inner, and because both setChecked
                                        // calls run, any other value leaves both unchecked.
                                        const QString tip = row.value(QStringLiteral("RENK_TIP")).toString().trimmed();
                                        f.RbDis->setChecked(tip == QLatin1String("D"));
                                        f.RbIc->setChecked(tip == QLatin1String("I"));
                                    }),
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
    // The one test hands the fixture, its database, the whole list and the fixed day to the
    // harness.
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
