#include "VehicleFixture.h"
#include "testsupport/KayitKorumaSupport.h"
#include "workshop/vehicles/Registration.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/vehicles/forms/FieldPanel.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

// A save keeps what it does not own: the vehicle card's and the registration
// form's saves, as their windows make them, leave every column it does not show and every column other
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

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Araç kartı", {{"ARAC", "SASE_NO=:K", "SASE_NO"}}, {}, aracKur, aracAc, {}, {QStringLiteral("MOTOR_NO")}, {}},
        {"Ruhsat/beyan formu",
         {{"ARAC", "SASE_NO=:K", "SASE_NO"}, {"BEYAN", "SASE_NO=:K", "SASE_NO"}},
         // the declaration's tax figures follow the vehicle's price and rates,
         // and the parts of the buyer's birth date the date, at every save
         {QStringLiteral("OTV_MAT"), QStringLiteral("OTV_TUT"), QStringLiteral("OTV_IST"), QStringLiteral("OTV"),
          QStringLiteral("OTV_IST_TUT"), QStringLiteral("TEXT_4"), QStringLiteral("TEXT_5"), QStringLiteral("AL_DT_GUN"),
          QStringLiteral("AL_DT_AY"), QStringLiteral("AL_DT_YIL")},
         beyanKur,
         beyanAc,
         {},
         // a field typed puts the vehicle into edit: the model's rates and
         // price fill what is still empty, and the figures follow them
         {QStringLiteral("PLAKA"), QStringLiteral("KDV"), QStringLiteral("OTV"), QStringLiteral("ARAC_BEDEL"),
          QStringLiteral("KDV_SIZ"), QStringLiteral("ATF")},
         {}},
    };
    return l;
}

TEST_F(AracKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
