/*
 * Tests vehicle lookup at work-order reception, both through AracAra and through
 * IsEmriKart::aracAra, and what the card copies, warns about and asks once a vehicle is found or
 * missing. The card tests follow the same order each time: construct IsEmriKart on ctx, give it a
 * fresh IsEmriKartSorulari, call yeniKayit, then look up or pick. Answers are queued on messages
 * before the call that asks, and the texts shown are compared afterwards. Lambdas assigned to
 * ruhsatSec and cariKartAc, and the check hooks set with SetKampanyaBelgesiKontrol and
 * SetRandevuKontrol, record what the card passes them and decide what it gets back.
 */
#include "guard/FormGuard.h"
#include "WorkOrderFixture.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/workorders/IsEmriKart.h"
#include "workshop/workorders/forms/IsEmri.h"

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

// Fixture for this file's tests: on top of the work-order fixture it stores three vehicles whose
// plates, chassis and engine numbers the tests type.
class ReceptionTest : public WorkOrderTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the database, ctx and customer M001 exist before a vehicle
        // that names M001 as its owner is added.
        WorkOrderTest::SetUp();
        // The vehicle every successful lookup should find: owned by M001, with an engine number
        // and a first-registration date written by the next statement.
        addVehicle(QStringLiteral("VF1AAA11111111111"), QStringLiteral("34AB12"), QStringLiteral("M001"));
        // addVehicle is given no engine number or date here, so they are written directly;
        // 2022-04-01 is the date the card later shows as TESLIM_TRH.
        db.exec(QStringLiteral("UPDATE ARAC SET MOTOR_NO = 'K9K123', TRF_CIKIS_TRH = :T WHERE SASE_NO = 'VF1AAA11111111111'"),
                {{QStringLiteral("T"), QDateTime(QDate(2022, 4, 1), QTime(0, 0))}});
        // A vehicle with no owner; typed as '06 XY 345' in the registration test, it sends the
        // card to the registration pick as an unknown plate does.
        addVehicle(QStringLiteral("VF1BBB22222222222"), QStringLiteral("06XY345"));
        // Its plate fits the pattern of 34AB12 but is another vehicle.
        addVehicle(QStringLiteral("VF1CCC33333333333"), QStringLiteral("34AB812"));
    }
};

// Each case types one value the way a clerk might, with spaces or in lower case, and names the
// chassis expected; '34 AB 12' must not also match the third vehicle's plate 34AB812.
TEST_F(ReceptionTest, FindsByPlateChassisAndEngineAsTyped)
{
    // One lookup: the field searched, the text typed, and the chassis expected, or an empty string
    // when no row should come back.
    struct Case {
        AracAlani alan;
        const char* typed;
        const char* sase;
    };
    // The last two cases carry a LIKE wildcard and a quote with SQL text; both must match nothing,
    // so the typed text is compared as a value, not used as a pattern or as SQL.
    for (const Case& c : {Case{AracAlani::Plaka, "34 AB 12", "VF1AAA11111111111"},
                          Case{AracAlani::Plaka, "34ab12", "VF1AAA11111111111"},
                          Case{AracAlani::Sase, "vf1aaa11111111111", "VF1AAA11111111111"},
                          Case{AracAlani::Motor, "k9k123", "VF1AAA11111111111"},
                          Case{AracAlani::Plaka, "06 X%", ""},
                          Case{AracAlani::Sase, "' OR 1=1 --", ""}}) {
        // Failures inside the loop are labelled with the typed text.
        SCOPED_TRACE(c.typed);
        const QList<QVariantMap> found = AracAra(db, c.alan, QString::fromLatin1(c.typed));
        // Testing the first character tells the cases apart: an empty literal selects the
        // expect-nothing branch.
        if (*c.sase) {
            // ASSERT stops this case before first() is called on an empty list.
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found.first().value(QStringLiteral("SASE_NO")).toString(), QString::fromLatin1(c.sase));
        } else {
            EXPECT_TRUE(found.isEmpty());
        }
    }
}

TEST_F(ReceptionTest, AFoundVehicleCarriesEachColumnUnderItsOwnName)
{
    // Every column the card takes over holds a value of its own, so a value
    // under another column's name shows.
    QVariantMap arac = ReadArac(db, QStringLiteral("VF1AAA11111111111"));
    // These columns are left empty by SetUp; they get values here, and SaveArac writes them, so
    // the comparison below checks real data in every column.
    arac[QStringLiteral("ARC_MODEL_TRH")] = 2019;
    arac[QStringLiteral("ARC_RENK_KODU")] = QStringLiteral("KIRMIZI");
    arac[QStringLiteral("IC_RENK")] = QStringLiteral("SIYAH");
    arac[QStringLiteral("GAR_SERI_NO1")] = QStringLiteral("G-77");
    arac[QStringLiteral("KAMPANYA")] = 3;
    arac[QStringLiteral("GARANTI_BAS")] = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    arac[QStringLiteral("GARANTI_BIT")] = QDateTime(QDate(2023, 1, 2), QTime(0, 0));
    arac[QStringLiteral("FAT_TRH")] = QDateTime(QDate(2019, 12, 30), QTime(0, 0));
    SaveArac(db, ctx, arac, false); // as the vehicle card saves it
    // The exact set of columns a lookup result must carry, no more and no fewer. The query reads
    // them from ARAC in this order, so q.value(i) lines up with kolonlar.at(i).
    const QStringList kolonlar{QStringLiteral("SASE_NO"),       QStringLiteral("MOTOR_NO"),    QStringLiteral("ARC_MODEL_KODU"),
                               QStringLiteral("ARC_MODEL_TRH"), QStringLiteral("CARI_KOD"),    QStringLiteral("PLAKA"),
                               QStringLiteral("ARC_RENK_KODU"), QStringLiteral("GARANTI_BAS"), QStringLiteral("GARANTI_BIT"),
                               QStringLiteral("GAR_SERI_NO1"),  QStringLiteral("FAT_TRH"),     QStringLiteral("KAMPANYA"),
                               QStringLiteral("TRF_CIKIS_TRH"), QStringLiteral("IC_RENK")};
    Query q(db, QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", "))
                    + QStringLiteral(" FROM ARAC WHERE SASE_NO = 'VF1AAA11111111111'"));
    q.exec();
    ASSERT_TRUE(q.next());
    // All three search fields must return the same keys and the same values for this one vehicle.
    for (const AracAlani alan : {AracAlani::Plaka, AracAlani::Sase, AracAlani::Motor}) {
        const QString typed = alan == AracAlani::Plaka ? QStringLiteral("34 ab 12")
                              : alan == AracAlani::Sase ? QStringLiteral("VF1AAA11111111111")
                                                        : QStringLiteral("K9K123");
        SCOPED_TRACE(typed.toStdString());
        const QList<QVariantMap> found = AracAra(db, alan, typed);
        ASSERT_EQ(found.size(), 1);
        QStringList keys = found.first().keys();
        QStringList expected = kolonlar;
        // Both lists are sorted so the comparison ignores the order in which the keys come back.
        keys.sort();
        expected.sort();
        EXPECT_EQ(keys, expected);
        // Each value is compared with the one read straight from the table, and a failure names
        // the column.
        for (int i = 0; i < kolonlar.size(); ++i)
            EXPECT_EQ(found.first().value(kolonlar.at(i)), q.value(i)) << kolonlar.at(i).toStdString();
    }
}

TEST_F(ReceptionTest, AFoundVehicleFillsTheCardAndProposesTheLastKm)
{
    // S000070 is closed ('E') at 41000 km and S000071 open ('H') at 42000 km; the card proposes
    // 42000 and the warning names only the open one.
    addWorkOrder(QStringLiteral("S000070"), QStringLiteral("VF1AAA11111111111"), 41000, QStringLiteral("A"),
                 QStringLiteral("E"));
    addWorkOrder(QStringLiteral("S000071"), QStringLiteral("VF1AAA11111111111"), 42000, QStringLiteral("A"),
                 QStringLiteral("H"));
    IsEmriKart kart(ctx);
    // sorular is set before yeniKayit, as in every card test here.
    kart.sorular = IsEmriKartSorulari();
    // yeniKayit must succeed so the card has a new row to copy the vehicle into.
    ASSERT_TRUE(kart.yeniKayit());
    // Kopyalandi: the found vehicle's data was copied onto the card's row, under the card's own
    // column names such as SASI_NO.
    EXPECT_EQ(kart.aracAra(AracAlani::Plaka, QStringLiteral("34 ab 12")), IsEmriKart::Bulma::Kopyalandi);
    EXPECT_EQ(kart.row.value(QStringLiteral("CARI_KOD")).toString(), QStringLiteral("M001"));
    EXPECT_EQ(kart.row.value(QStringLiteral("SASI_NO")).toString(), QStringLiteral("VF1AAA11111111111"));
    EXPECT_EQ(kart.row.value(QStringLiteral("MOTOR_NO")).toString(), QStringLiteral("K9K123"));
    EXPECT_EQ(kart.row.value(QStringLiteral("ARAC_MODEL")).toString(), QStringLiteral("2024"));
    // The card's TESLIM_TRH takes the vehicle's TRF_CIKIS_TRH written in SetUp.
    EXPECT_EQ(Query::toDate(kart.row.value(QStringLiteral("TESLIM_TRH"))), QDate(2022, 4, 1));
    EXPECT_EQ(kart.row.value(QStringLiteral("KM")).toDouble(), 42000);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bu aracın açık işemri mevcut !(ieno:S000071)")});

    // The same vehicle again changes nothing but still warns.
    messages.clear();
    // KM is changed by hand so the second lookup can show that it leaves the row alone.
    kart.row[QStringLiteral("KM")] = 43000.0;
    // Ayni: the chassis is the one already on the card, so nothing is copied and the typed 43000
    // km stays, yet the open-work-order warning is shown again.
    EXPECT_EQ(kart.aracAra(AracAlani::Sase, QStringLiteral("VF1AAA11111111111")), IsEmriKart::Bulma::Ayni);
    EXPECT_EQ(kart.row.value(QStringLiteral("KM")).toDouble(), 43000);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bu aracın açık işemri mevcut !(ieno:S000071)")});
}

TEST_F(ReceptionTest, DebtIsShownInTheLocalCurrency)
{
    // One CARIHRK movement with 1234.5 debt and no credit gives M001 a balance, which is shown
    // with a dot for thousands and a comma for decimals: 1234.5 becomes '1.234,50'.
    insert(QStringLiteral("CARIHRK"), {{QStringLiteral("CARI_KOD"), QStringLiteral("M001")},
                                       {QStringLiteral("BORC"), 1234.5},
                                       {QStringLiteral("ALACAK"), 0.0}});
    IsEmriKart kart(ctx);
    kart.sorular = IsEmriKartSorulari();
    kart.yeniKayit();
    kart.aracAra(AracAlani::Plaka, QStringLiteral("34AB12"));
    // Only the first message is checked; the debt warning is expected before any other.
    EXPECT_EQ(messages.texts().first(), QStringLiteral("Seçtiğiniz Carinin 1.234,50 TL Borç Bakiyesi Bulunmaktadır!..."));
}

TEST_F(ReceptionTest, UnknownOrOwnerlessVehicleAsksForTheRegistration)
{
    IsEmriKart kart(ctx);
    kart.sorular = IsEmriKartSorulari();
    kart.yeniKayit();
    // A customer is put on the card first so the test can see the missing plate take it off.
    kart.row[QStringLiteral("CARI_KOD")] = QStringLiteral("M001");
    // The No answer is queued before the call that asks the question.
    messages.answer(MsgNo);
    // Yok: plate 99ZZ999 matches no vehicle; the card asks about the registration and, refused,
    // copies nothing.
    EXPECT_EQ(kart.aracAra(AracAlani::Plaka, QStringLiteral("99ZZ999")), IsEmriKart::Bulma::Yok);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Beyan Kaydını Girmek İster misiniz?")});
    // The typed plate waits for the vehicle card; the customer is taken off.
    EXPECT_EQ(YeniArac().YeniAracPlaka, QStringLiteral("99ZZ999"));
    EXPECT_EQ(YeniArac().YeniAracCariKod, QStringLiteral("M001"));
    EXPECT_TRUE(kart.row.value(QStringLiteral("CARI_KOD")).toString().isEmpty());
    // YeniArac() is state outside the card, so it is cleared before the second half reads it
    // again.
    YeniArac().clear();

    // Yes opens the registration list; its pick is looked up by chassis.
    messages.clear();
    TypeIsEmri gelen;
    // ruhsatSec receives the card's starting values and returns the registration chosen; the
    // returned chassis is then looked up like a found vehicle.
    kart.ruhsatSec = [&](const TypeIsEmri& start) {
        gelen = start;
        TypeIsEmri r;
        r.SasiNo = QStringLiteral("VF1AAA11111111111");
        return r;
    };
    // Secildi: the ownerless vehicle's plate opens the registration list with the plate as typed,
    // and the chassis picked there decides what the card gets.
    EXPECT_EQ(kart.aracAra(AracAlani::Plaka, QStringLiteral("06 XY 345")), IsEmriKart::Bulma::Secildi);
    EXPECT_EQ(gelen.PlakaNo, QStringLiteral("06 XY 345"));
    EXPECT_EQ(kart.row.value(QStringLiteral("CARI_KOD")).toString(), QStringLiteral("M001"));
    // The card shows the picked vehicle's plate 34AB12 and its owner M001, not the plate that was
    // typed.
    EXPECT_EQ(kart.row.value(QStringLiteral("PLAKA_NO")).toString(), QStringLiteral("34AB12"));
}

TEST_F(ReceptionTest, OpeningAnotherWorkOrderWhileTypingIsRefused)
{
    addWorkOrder(QStringLiteral("S000070"), QStringLiteral("VF1AAA11111111111"), 41000);
    IsEmriKart kart(ctx);
    kart.sorular = IsEmriKartSorulari();
    kart.yeniKayit();
    // A card in the middle of a new record refuses to open another; the number is typed with a
    // leading 'I' and still opens S000070, as the checks below show.
    EXPECT_FALSE(kart.ac(QStringLiteral("IS000070")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Değişikliği Saklayın yada İptal Edin!")});
    // iptal drops the new record, leaving nothing pending, so the same call now succeeds.
    kart.iptal();
    EXPECT_TRUE(kart.ac(QStringLiteral("IS000070")));
    // The opened work order is at once in entry mode.
    EXPECT_TRUE(kart.giriste());
    EXPECT_EQ(kart.row.value(QStringLiteral("IS_EMRI_NO")).toString(), QStringLiteral("S000070"));
}

TEST_F(ReceptionTest, TheIdentityQuestionMendsTheAccountOrTakesTheCustomerOff)
{
    // M001 is a person without an 11-digit identity number.
    struct Case {
        const char* name;
        MsgButton answer;
        QString cardReturns;   // the code the account card comes back with
        bool cardOpened;
        QString customer;      // CARI_KOD afterwards
    };
    // Yes opens the account card on M001 and its return value decides the customer: the code keeps
    // M001, an empty string (cancelled) takes the customer off. No opens nothing and also takes
    // the customer off.
    const QList<Case> cases{
        {"Yes, the card is saved", MsgYes, QStringLiteral("M001"), true, QStringLiteral("M001")},
        {"Yes, the card is cancelled", MsgYes, QString(), true, QString()},
        {"No", MsgNo, QStringLiteral("M001"), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // The answer is queued right after clearing, so each case's question gets its own answer.
        messages.answer(c.answer);
        // A fresh card per case, so one case's row does not carry into the next.
        IsEmriKart kart(ctx);
        kart.sorular = IsEmriKartSorulari();
        kart.yeniKayit();
        QString opened;
        // cariKartAc records the code it was opened on and returns the case's result.
        kart.cariKartAc = [&](const QString& kod) {
            opened = kod;
            return c.cardReturns;
        };
        kart.cariSecildi(QStringLiteral("M001"));
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Lütfen Seçtiğiniz Cari Firma ise Vergi Nosunu, Şahıs ise TC.Kimlik "
                                             "Numarasını Düzgün Giriniz!\r\nŞimdi Girmek İster misiniz?")});
        EXPECT_EQ(opened, c.cardOpened ? QStringLiteral("M001") : QString());
        EXPECT_EQ(kart.row.value(QStringLiteral("CARI_KOD")).toString(), c.customer);
    }
    // An account with a valid identity number is kept without a question.
    db.exec(QStringLiteral("UPDATE CARI SET KIMLIKNO = '12345678901' WHERE CARI_KOD = 'M001'"));
    messages.clear();
    IsEmriKart kart(ctx);
    kart.sorular = IsEmriKartSorulari();
    kart.yeniKayit();
    // With an 11-digit KIMLIKNO on M001 no message of any kind is shown.
    kart.cariSecildi(QStringLiteral("M001"));
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(kart.row.value(QStringLiteral("CARI_KOD")).toString(), QStringLiteral("M001"));
}

TEST_F(ReceptionTest, OneServiceNotePerChassis)
{
    // The steps run in order on one SERNOT table, each building on the state the step before left.
    struct Step {
        const char* name;
        QString sase;
        QString metin;
        qint64 rows;       // SERNOT rows afterwards
        QString stored;    // the note of VF1AAA11111111111 afterwards
    };
    // The second step pads the chassis with spaces and is still expected to replace the first
    // note; a note of blanks deletes the row.
    const QList<Step> steps{
        {"first note", QStringLiteral("VF1AAA11111111111"), QStringLiteral("Sol ön lastik değişecek"), 1,
         QStringLiteral("Sol ön lastik değişecek")},
        {"the same chassis again replaces it", QStringLiteral(" VF1AAA11111111111 "), QStringLiteral("Fren hidroliği"), 1,
         QStringLiteral("Fren hidroliği")},
        {"no chassis writes nothing", QString(), QStringLiteral("?"), 1, QStringLiteral("Fren hidroliği")},
        {"an empty note removes it", QStringLiteral("VF1AAA11111111111"), QStringLiteral("  "), 0, QString()},
    };
    for (const Step& s : steps) {
        // Each step writes, then checks the row count, the note read back and the has-a-note flag.
        SerNotYaz(db, s.sase, s.metin);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SERNOT")), s.rows) << s.name;
        EXPECT_EQ(SerNotOku(db, QStringLiteral("VF1AAA11111111111")), s.stored) << s.name;
        // SerNotVar must agree with whether a note is stored.
        EXPECT_EQ(SerNotVar(db, QStringLiteral("VF1AAA11111111111")), !s.stored.isEmpty()) << s.name;
    }
    // The key refuses a second row for a chassis, whoever writes it.
    SerNotYaz(db, QStringLiteral("VF1AAA11111111111"), QStringLiteral("a"));
    EXPECT_ANY_THROW(db.exec(QStringLiteral("INSERT INTO SERNOT (SASE_NO, SER_NOT) VALUES ('VF1AAA11111111111', 'b')")));
}

TEST_F(ReceptionTest, CampaignAndAppointmentWarningsComeFromTheirAreas)
{
    // One combination of the two checks and the warnings expected, in the order shown.
    struct Case {
        const char* name;
        bool kampanya, randevu;
        QStringList expected;
    };
    const QList<Case> cases{
        {"neither", false, false, {}},
        {"a campaign document", true, false, {QStringLiteral("Bu Araçla ilgili Mesajlar var !!!")}},
        {"an appointment today", false, true, {QStringLiteral("Bu Araca Ait Randevu Kaydı Vardır !")}},
        {"both, in order", true, true,
         {QStringLiteral("Bu Araçla ilgili Mesajlar var !!!"), QStringLiteral("Bu Araca Ait Randevu Kaydı Vardır !")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString sorulanSase, sorulanPlaka;
        QDate sorulanGun;
        // The hooks capture this iteration's locals by reference and are replaced on the next
        // iteration.
        SetKampanyaBelgesiKontrol([&](const Db&, const QString& sase) {
            sorulanSase = sase;
            return c.kampanya;
        });
        SetRandevuKontrol([&](const Db&, const QString&, const QString& plaka, const QDate& gun) {
            sorulanPlaka = plaka;
            sorulanGun = gun;
            return c.randevu;
        });
        messages.clear();
        IsEmriKart kart(ctx);
        kart.sorular = IsEmriKartSorulari();
        kart.yeniKayit();
        // The lookup succeeds in every case; only the warnings differ.
        EXPECT_EQ(kart.aracAra(AracAlani::Plaka, QStringLiteral("34AB12")), IsEmriKart::Bulma::Kopyalandi);
        EXPECT_EQ(messages.texts(), c.expected);
        EXPECT_EQ(sorulanSase, QStringLiteral("VF1AAA11111111111"));
        EXPECT_EQ(sorulanPlaka, QStringLiteral("34AB12"));
        // The appointment check is asked about the server's today, as SunucuBugun reads it.
        EXPECT_EQ(sorulanGun, SunucuBugun(db));
    }
    // Empty hooks are set after the loop because the lambdas refer to locals that go out of scope.
    SetKampanyaBelgesiKontrol({});
    SetRandevuKontrol({});
}

TEST_F(ReceptionTest, PhonesTypedOnTheCardGoToTheAccountWithTheSave)
{
    // M001 starts with both numbers stored; the card then changes TEL3 and repeats TEL1 unchanged.
    db.exec(QStringLiteral("UPDATE CARI SET TEL1 = '02121111111', TEL3 = '05321111111' WHERE CARI_KOD = 'M001'"));
    IsEmriKart kart(ctx);
    kart.sorular = IsEmriKartSorulari();
    kart.yeniKayit();
    kart.aracAra(AracAlani::Plaka, QStringLiteral("34AB12"));
    kart.row[QStringLiteral("IE_TIP")] = QStringLiteral("A");
    kart.row[QStringLiteral("KM")] = 50000.0;
    kart.row[QStringLiteral("TEL3")] = QStringLiteral("05329999999");
    kart.row[QStringLiteral("TEL1")] = QStringLiteral("02121111111");
    // A refused save writes no phone either.
    kart.row[QStringLiteral("PLAKA_NO")] = QString();
    // Guard is expected to report failure because the plate is empty; the CARI row keeps its old
    // TEL3 afterwards.
    EXPECT_FALSE(Guard([&] { kart.sakla(); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("PLAKA alanını boş geçemezsiniz."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEL3 FROM CARI WHERE CARI_KOD = 'M001'")).toString(),
              QStringLiteral("05321111111"));
    kart.row[QStringLiteral("PLAKA_NO")] = QStringLiteral("34AB12");
    // On failure the messages shown are printed beside the result.
    EXPECT_EQ(kart.sakla(), KayitSonucu::Kaydedildi) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEL3 FROM CARI WHERE CARI_KOD = 'M001'")).toString(),
              QStringLiteral("05329999999"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEL1 FROM CARI WHERE CARI_KOD = 'M001'")).toString(),
              QStringLiteral("02121111111"));
}

// Where the company offers the accounts' notes, a found owner and a picked
// customer each offer theirs; elsewhere nothing is asked.
TEST_F(ReceptionTest, TheCustomersNoteIsOfferedWhereTheCompanyOffersNotes)
{
    // M001 gets a note to offer and a valid identity number, so the identity question does not mix
    // with the note question.
    db.exec(QStringLiteral("UPDATE CARI SET ACIKLAMA = 'Ödemeyi peşin alın', KIMLIKNO = '12345678901' "
                           "WHERE CARI_KOD = 'M001'"));
    const QString soru = QStringLiteral("AYŞE YILMAZ ile İlgili Mesaj Var. Görmek İstiyormusunuz?");
    // '1' turns the offer on through ctx.CariMsgVar, '0' turns it off.
    for (const char* msgVar : {"1", "0"}) {
        SCOPED_TRACE(msgVar);
        ctx.CariMsgVar = QString::fromLatin1(msgVar);
        const bool sorar = ctx.CariMsgVar == QLatin1String("1");
        messages.clear();
        // No is queued for the note question so nothing further opens.
        messages.answer(MsgNo);
        IsEmriKart kart(ctx);
        kart.sorular = IsEmriKartSorulari();
        kart.yeniKayit();
        kart.aracAra(AracAlani::Plaka, QStringLiteral("34AB12"));
        // Only containment is checked after the lookup, since other warnings may come with it.
        EXPECT_EQ(messages.texts().contains(soru), sorar) << messages.texts().join(QLatin1Char('|')).toStdString();
        messages.clear();
        messages.answer(MsgNo);
        // Picking the same customer by hand asks the same question, and nothing else.
        kart.cariSecildi(QStringLiteral("M001"));
        EXPECT_EQ(messages.texts(), sorar ? QStringList{soru} : QStringList{});
    }
}
