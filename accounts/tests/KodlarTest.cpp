/*
 * Checks the accounts code lists on a fresh database. It covers the seeded provinces, districts
 * and countries and that loading them again adds nothing. It also covers customer groups, the
 * three special-code lists gathered from customer cards, and payment plans with their in-use
 * guard. Further tests check the totals the demo seed leaves and the payment plan card dialog. The
 * dialog tests fill the modal dialog from a zero-delay timer, so the callback runs only after
 * planDuzenle has opened it.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/codes/CariKodlari.h"
#include "accounts/plans/OdePlan.h"
#include "testsupport/TestSupport.h"

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

// Registers the accounts schema so each test starts from a database holding the seeded lists.
class KodlarTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
};

// A new company has Turkey's provinces with their plate and area codes, the
// districts of each, and the countries, so that a customer can be saved at once.
TEST_F(KodlarTest, ANewCompanyHasTheProvincesDistrictsAndCountries)
{
    // Binds each named parameter from the map, runs the statement and returns the first column of
    // the first row. It returns -1 when no row comes back, so a missing result fails the
    // comparison instead of reading as zero.
    const auto sayi = [&](const QString& sql, const QVariantMap& b = {}) {
        Query q(db, sql);
        for (auto it = b.cbegin(); it != b.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM SEHIR")), 81);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(DISTINCT PLAKA) FROM SEHIR")), 81);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ILCE")), 973);
    // Every district's ILCE_KOD must equal some province's plate read as a number, e.g. plate "06"
    // casts to 6. A district pointing at no province makes this count non-zero.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ILCE WHERE ILCE_KOD NOT IN (SELECT CAST(PLAKA AS INTEGER) FROM SEHIR)")), 0);

    // Each sample province gives its name, two-digit plate, four-digit area code, how many
    // districts it must list and one district that must be among them.
    struct Il {
        const char* ad;
        const char* plaka;
        const char* alan;
        int ilceSayisi;
        const char* birIlce;
    } const iller[] = {{"ADANA", "01", "0322", 15, "Seyhan"},      {"ANKARA", "06", "0312", 25, "Çankaya"},
                       {"İSTANBUL", "34", "0212", 39, "Kadıköy"},  {"İZMİR", "35", "0232", 30, "Karşıyaka"},
                       {"HAKKARİ", "30", "0438", 5, "Yüksekova"},  {"ŞANLIURFA", "63", "0414", 13, "Eyyübiye"},
                       {"IĞDIR", "76", "0476", 4, "Tuzluca"},       {"DÜZCE", "81", "0380", 8, "Akçakoca"}};
    const QList<Sehir> sehirler = Sehirler(db);
    for (const Il& il : iller) {
        const QString ad = QString::fromUtf8(il.ad);
        SCOPED_TRACE(il.ad);
        const auto bulunan = std::find_if(sehirler.cbegin(), sehirler.cend(), [&](const Sehir& s) { return s.SEHIR == ad; });
        // ASSERT ends the test here when the province is missing, since the dereferences below
        // would read past the end.
        ASSERT_NE(bulunan, sehirler.cend());
        EXPECT_EQ(bulunan->PLAKA, QLatin1String(il.plaka));
        EXPECT_EQ(bulunan->ALANKODU, QLatin1String(il.alan));
        // Districts are looked up by province name, not by plate.
        const QStringList ilceler = Ilceler(db, ad);
        EXPECT_EQ(ilceler.size(), il.ilceSayisi);
        EXPECT_TRUE(ilceler.contains(QString::fromUtf8(il.birIlce)));
    }

    const QStringList ulkeler = Ulkeler(db);
    EXPECT_GT(ulkeler.size(), 190);
    for (const char* ulke : {"TÜRKİYE", "ALMANYA", "KKTC", "BİRLEŞİK ARAP EMİRLİKLERİ"})
        EXPECT_TRUE(ulkeler.contains(QString::fromUtf8(ulke))) << ulke;
    // Turkey must appear exactly once, with its telephone code stored as the text '90'.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ULKE WHERE ULKE_ADI = :U AND ULKE_TELKOD = '90'"),
                   {{QStringLiteral("U"), QStringLiteral("TÜRKİYE")}}),
              1);

    // Loading again adds nothing, and a company's own list stays its own.
    IlIlceUlkeYukle(db);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ILCE")), 973);
    // Once the country list is cut to one entry, a reload must not bring the others back.
    db.exec(QStringLiteral("DELETE FROM ULKE WHERE ULKE_ADI <> 'ALMANYA'"));
    IlIlceUlkeYukle(db);
    EXPECT_EQ(Ulkeler(db), QStringList{QStringLiteral("ALMANYA")});
}

TEST_F(KodlarTest, GroupsSpecialCodesAndProvinces)
{
    // Renaming group K is refused with the fixed-group message, while renaming Z returns no
    // message and takes effect.
    EXPECT_EQ(CariGrupAdiDegistir(db, QStringLiteral("K"), QStringLiteral("X")), SabitGrupText());
    EXPECT_EQ(CariGrupAdiDegistir(db, QStringLiteral("Z"), QStringLiteral("Öteki")), std::nullopt);
    // bulundu is overwritten on each row coded Z, so it reflects the last such row.
    bool bulundu = false;
    for (const CariGrubu& g : CariGruplari(db))
        if (g.GRUP_KODU == QLatin1String("Z"))
            bulundu = g.GRUP_ADI == QStringLiteral("Öteki");
    EXPECT_TRUE(bulundu);

    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, OZEL_KOD_1, OZEL_KOD_2) VALUES ('A', 'VIP', 'KURUMSAL')"));
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, OZEL_KOD_1, OZEL_KOD_3) VALUES ('B', '', 'VIP')"));
    // Three codes come from the two cards: VIP and KURUMSAL from A in lists 1 and 2, and VIP from
    // B in list 3. B's empty first code is skipped, and a second call finds nothing new and
    // returns 0.
    EXPECT_EQ(CariKartlardakiGruplariGetir(db), 3);
    EXPECT_EQ(CariKartlardakiGruplariGetir(db), 0);
    EXPECT_EQ(CariOzelKodlari(db, 1), QStringList{QStringLiteral("VIP")});

    // Trailing blanks do not count: blanks alone are no code, and a code
    // differing from a listed one only by them is not added again.
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, OZEL_KOD_1, OZEL_KOD_2, OZEL_KOD_3) "
                           "VALUES ('C', 'VIP ', 'BAYI ', '   ')"));
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, OZEL_KOD_2) VALUES ('D', 'BAYI')"));
    // Only BAYI in list 2 is new. 'VIP ' matches the listed VIP, 'BAYI ' and 'BAYI' become one
    // code, and the blank third column adds nothing.
    EXPECT_EQ(CariKartlardakiGruplariGetir(db), 1);
    EXPECT_EQ(CariOzelKodlari(db, 1), QStringList{QStringLiteral("VIP")});
    // List 2 now holds KURUMSAL and BAYI.
    EXPECT_EQ(CariOzelKodlari(db, 2).size(), 2);
    EXPECT_EQ(CariOzelKodlari(db, 3), QStringList{QStringLiteral("VIP")});

    CariOzelKodEkle(db, 1, QStringLiteral("KURUMSAL"));
    // KURUMSAL in list 1 is on no card and goes without a message. In list 2, card A uses it, so
    // deleting it is refused.
    EXPECT_EQ(CariOzelKodSil(db, 1, QStringLiteral("KURUMSAL")), std::nullopt);
    EXPECT_EQ(CariOzelKodSil(db, 2, QStringLiteral("KURUMSAL")), OzelKodKullanilmisText());

    // The lists a company starts with go, so that entering them is seen from the start.
    db.exec(QStringLiteral("DELETE FROM ILCE"));
    // Both tables are emptied so the counts below come only from what is entered here.
    db.exec(QStringLiteral("DELETE FROM SEHIR"));
    SehirKaydet(db, {QStringLiteral("ANKARA"), QStringLiteral("0312"), QStringLiteral("06")});
    // Districts are attached by plate "06", while Ilceler finds them by province name.
    IlceEkle(db, QStringLiteral("06"), QStringLiteral("Çankaya"));
    IlceEkle(db, QStringLiteral("06"), QStringLiteral("Keçiören"));
    EXPECT_EQ(Ilceler(db, QStringLiteral("ANKARA")).size(), 2);
    // Deleting the province also removes its districts, as the district count of zero below shows.
    SehirSil(db, *SehirOku(db, QStringLiteral("ANKARA")));
    EXPECT_TRUE(Sehirler(db).isEmpty());
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM ILCE"));
    q.exec();
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(KodlarTest, PaymentPlansKeepTheirCodeAndCannotGoWhileUsed)
{
    OdePlanKaydi p{QStringLiteral("PESIN"), QStringLiteral("Peşin"), QStringLiteral("N")};
    // true saves the plan as new, and false at the later call updates it.
    OdePlanKaydet(db, p, true);
    // Picking a cash box for an existing plan keeps the code documents carry.
    OdePlanHesapSec(p, false, QStringLiteral("MERKEZ"), QStringLiteral("Merkez Kasa"));
    EXPECT_EQ(p.ODE_KOD, QStringLiteral("PESIN"));
    EXPECT_EQ(p.HESAP_KOD, QStringLiteral("MERKEZ"));
    OdePlanKaydet(db, p, false);
    OdePlanKaydi yeni{QString(), QString(), QStringLiteral("N")};
    OdePlanHesapSec(yeni, true, QStringLiteral("SERVIS"), QStringLiteral("Servis Kasası"));
    EXPECT_EQ(yeni.ODE_KOD, QStringLiteral("SERVIS"));
    EXPECT_EQ(yeni.ADI, QStringLiteral("Servis Kasası"));

    // A ledger row naming PESIN puts the plan in use, so OdePlanSil must throw OdePlanHatasi. FAIL
    // is reached only if nothing is thrown.
    db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, ODE_KOD) VALUES (1, 1, 'X', 'PESIN')"));
    try {
        OdePlanSil(db, QStringLiteral("PESIN"));
        FAIL();
    } catch (const OdePlanHatasi& e) {
        EXPECT_EQ(e.text(), OdePlanKullanilmisText());
    }
    OdePlanKaydet(db, yeni, true);
    OdePlanSil(db, QStringLiteral("SERVIS"));
    EXPECT_FALSE(OdePlanOku(db, QStringLiteral("SERVIS")).has_value());
    // An unknown code yields parameters whose Kodu is empty rather than an exception.
    const TOdeParam t = OdePlanParametresi(db, QStringLiteral("PESIN"));
    EXPECT_EQ(t.Kodu, QStringLiteral("PESIN"));
    EXPECT_EQ(t.odetip, QStringLiteral("N"));
    EXPECT_TRUE(OdePlanParametresi(db, QStringLiteral("YOK")).Kodu.isEmpty());
}

} // namespace

#include "accounts/cash/Kasa.h"
#include "accounts/demo/AccountsDemo.h"
#include "accounts/ledger/CariHrk.h"

namespace {

class DemoTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
};

TEST_F(DemoTest, DemoSeedGivesAccountsCashBoxesPlansAndVouchers)
{
    {
        // The seed runs in one transaction, committed before any count is read.
        Transaction tx(db);
        AccountsDemoSeed(db);
        tx.commit();
    }
    // Runs a literal statement with no parameters and returns the first column of its first row.
    auto say = [&](const char* sql) {
        Query q(db, QLatin1String(sql));
        q.exec();
        q.next();
        return q.value(0).toInt();
    };
    EXPECT_GE(say("SELECT COUNT(*) FROM CARI"), 20);
    EXPECT_EQ(say("SELECT COUNT(*) FROM KASA"), 2);
    EXPECT_EQ(say("SELECT COUNT(*) FROM ODEPLAN"), 5);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CARIHRKM"), 6);
    EXPECT_GT(say("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='C'"), 0);
    // The cash box also takes the bank withdrawal, the cash slips of the demo
    // and the cheque collected at the counter, and gives the service desk's
    // box its float by a transfer.
    EXPECT_DOUBLE_EQ(KasaBakiye(db, QStringLiteral("MERKEZ")),
                     25000 + 2000 + 7500 - 5000 + 850.5 + 4000 + 1750 - 1200 - 600 + 4300 - 1500);
    // The service box holds exactly the 1500 float that the last term above takes out of MERKEZ.
    EXPECT_DOUBLE_EQ(KasaBakiye(db, QStringLiteral("SERVIS")), 1500);
    // Papers in several places: portfolio, bank, collected, own, opening card.
    EXPECT_EQ(say("SELECT COUNT(*) FROM CSKART"), 7);
    // Each of the three end states must occur on at least one cheque or note card.
    for (const char* durum : {"P", "V", "T"})
        EXPECT_GE(say((std::string("SELECT COUNT(*) FROM CSKART WHERE SON_DURUMU='") + durum + "'").c_str()), 1) << durum;
    EXPECT_EQ(say("SELECT COUNT(*) FROM CSKART WHERE SAHIP='F'"), 1);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CSKART WHERE B_TUR='D'"), 1);
    EXPECT_EQ(say("SELECT COUNT(*) FROM BANKA"), 2);
    // The bank accounts must span four distinct account types.
    EXPECT_EQ(say("SELECT COUNT(DISTINCT HESAR_TURU) FROM BANKAYR"), 4);
    EXPECT_EQ(say("SELECT COUNT(*) FROM BANKHRK"), 6);
    EXPECT_EQ(say("SELECT COUNT(*) FROM FISG"), 4);
    EXPECT_EQ(say("SELECT COUNT(*) FROM FISGA WHERE TIP='P'"), 1);
    // Customer 120.001 must end at 3450.75 less 2000, i.e. 1450.75.
    EXPECT_DOUBLE_EQ(CariBakiyeOku(db, QStringLiteral("120.001")).bakiye(), 3450.75 - 2000);
}

} // namespace

// The plan card keeps the early-payment discount, the late charge and their
// days, and OdePlanSec returns them with the plan.
#include "accounts/plans/OdePlanBr.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

TEST_F(KodlarTest, PlanCardKeepsDiscountChargeAndDays)
{
    // The form takes its database from ctx, so ctx must point at the fixture's db before the form
    // is made.
    ctx.Database1 = db;
    TFormOdePlanBr br(ctx, 0);
    // planDuzenle runs the dialog's own event loop, and this zero-delay timer fires inside it. The
    // callback fills the fields by object name and accepts. A failing ASSERT here only leaves the
    // lambda.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->findChild<QLineEdit*>(QStringLiteral("ODE_KOD"))->setText(QStringLiteral("VADE30"));
        d->findChild<QLineEdit*>(QStringLiteral("ADI"))->setText(QStringLiteral("30 Gün"));
        d->findChild<QDoubleSpinBox*>(QStringLiteral("EO_INDIR"))->setValue(2.5);
        d->findChild<QDoubleSpinBox*>(QStringLiteral("GO_VFARK"))->setValue(3.25);
        d->findChild<QSpinBox*>(QStringLiteral("VADEGUN"))->setValue(30);
        d->accept();
    });
    // true opens the card for a new plan. On failure, the messages the fixture gathered are
    // printed.
    ASSERT_TRUE(br.planDuzenle(true)) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    const TOdeParam p = OdePlanParametresi(db, QStringLiteral("VADE30"));
    EXPECT_DOUBLE_EQ(p.Iskon, 2.5);
    EXPECT_DOUBLE_EQ(p.VFark, 3.25);
    EXPECT_EQ(p.VadeGun, 30);
}

// The plan's code and name take no more than their columns as they are typed.
TEST_F(KodlarTest, PlanCardFieldsTakeNoMoreThanTheirColumns)
{
    ctx.Database1 = db;
    TFormOdePlanBr br(ctx, 0);
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        for (const char* alan : {"ODE_KOD", "ADI"}) {
            auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(alan));
            e->setFocus();
            // Sixty letters exceed both columns, so typing must stop at the column size. keyClicks
            // sends key events, which setText would bypass.
            QTest::keyClicks(e, QString(60, QLatin1Char('A')));
            EXPECT_EQ(e->text().size(), db.columnSize(QStringLiteral("ODEPLAN"), QString::fromLatin1(alan))) << alan;
        }
        // The whole name shows in its field.
        auto* ad = d->findChild<QLineEdit*>(QStringLiteral("ADI"));
        // The field must be at least as wide as the pixel width of the full name in its font.
        EXPECT_GE(ad->width(), ad->fontMetrics().horizontalAdvance(ad->text()));
        d->accept();
    });
    ASSERT_TRUE(br.planDuzenle(true)) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    // The saved code has 11 letters and the name 36, the sizes the fields cut the typed input to.
    EXPECT_EQ(OdePlanOku(db, QString(11, QLatin1Char('A')))->ADI, QString(36, QLatin1Char('A')));
}

} // namespace
