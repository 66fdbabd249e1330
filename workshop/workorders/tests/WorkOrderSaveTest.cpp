/*
 * Tests for saving a work order with IsEmriKaydet. Each test starts from the fixture's validRow,
 * changes a few fields, and calls IsEmriKaydet with the database, the context, a flag for a new or
 * existing order, the vehicle's last km and, where needed, the card's question set. It then checks
 * the returned KayitSonucu, the texts the message service recorded, and the rows left in ISEMRI,
 * PARAMSER, CLOG_ISEMRI and LOG_ARACSTATU. Refusals are thrown and caught by Guard, which then
 * returns false; questions are answered through messages.answer. The OzelFirmaId setting written
 * here outlives a test, so each test that sets it also clears it.
 */
#include "WorkOrderFixture.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "settings/Settings.h"
#include "sql/LogRoutines.h"
#include "sql/SqlHelpers.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/workorders/forms/IsEmri.h"

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

// Adds one member to WorkOrderTest: the card's question set, which tests pass as the last argument
// of IsEmriKaydet.
class WorkOrderSaveTest : public WorkOrderTest {
protected:
    // The card's window: its notices and questions in the message service's boxes.
    const IsEmriSorulari kart = IsEmriKartSorulari();
};

// Each case breaks exactly one field of a valid row. Each case must end with one message, no
// ISEMRI row, and a PARAMSER serial that still reads 1, so a refused save consumes no work-order
// number.
TEST_F(WorkOrderSaveTest, ChecksRefuseInOrderAndWriteNothing)
{
    // In each case, change overwrites fields of validRow and sonKm is passed as the vehicle's last
    // km. Reddedildi means the save is expected to throw; any other result means it is expected to
    // return that value.
    struct Case {
        const char* name;
        QVariantMap change;
        double sonKm;
        QString message;
        KayitSonucu result;
    };
    // A null QVariant, used to blank TESLIM_TRH so the first-registration check sees no date.
    const QVariant none;
    const QList<Case> cases{
        {"chassis with a blank", {{QStringLiteral("SASI_NO"), QStringLiteral("VF1 AAA")}}, 0,
         QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."), KayitSonucu::Reddedildi},
        {"chassis in lower case", {{QStringLiteral("SASI_NO"), QStringLiteral("vf1aaa")}}, 0,
         QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."), KayitSonucu::Reddedildi},
        {"empty plate", {{QStringLiteral("PLAKA_NO"), QStringLiteral("  ")}}, 0,
         QStringLiteral("PLAKA alanını boş geçemezsiniz."), KayitSonucu::Reddedildi},
        {"plate with a blank", {{QStringLiteral("PLAKA_NO"), QStringLiteral("34 AB 12")}}, 0,
         QStringLiteral("PLAKA' da Hatalı yada Boşluklu Karakter kullandınız."), KayitSonucu::Reddedildi},
        {"no type", {{QStringLiteral("IE_TIP"), QString()}}, 0, QStringLiteral("Lütfen Talimat Tipini Seçin"),
         KayitSonucu::Reddedildi},
        {"km same as last, answered Yes", {{QStringLiteral("KM"), 12000.0}}, 12000,
         QStringLiteral("KM aracın son KM si ile aynı değiştirmek istiyor musunuz?"), KayitSonucu::KmSor},
        {"no first-registration date", {{QStringLiteral("TESLIM_TRH"), none}}, 0,
         QStringLiteral("Trafiğe Çıkış Tarihini Giriniz!"), KayitSonucu::Reddedildi},
    };
    // The row is rebuilt and the message log cleared for each case, so no case's change or text
    // leaks into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QVariantMap row = validRow();
        // Values are copied as given, so an empty string or a null variant reaches the save as a
        // missing value.
        for (auto it = c.change.cbegin(); it != c.change.cend(); ++it)
            row[it.key()] = it.value();
        // A refusal is thrown for the window's guard to show; a question answers.
        if (c.result == KayitSonucu::Reddedildi)
            EXPECT_FALSE(Guard([&] { IsEmriKaydet(db, ctx, row, true, c.sonKm, {}, 0, kart); }));
        else
            EXPECT_EQ(IsEmriKaydet(db, ctx, row, true, c.sonKm, {}, 0, kart), c.result);
        // Exactly one text: the first failing check reports alone and no later check adds its own
        // text.
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 0);
        // The series counter must still read 1 after every case, whichever check refused.
        EXPECT_EQ(scalar(QStringLiteral("SELECT SERI_NO FROM PARAMSER")).toDouble(), 1);
    }
}

// A km below the vehicle's last km is refused only when the OzelFirmaId setting names the
// context's company; elsewhere such a row is saved with no message.
TEST_F(WorkOrderSaveTest, KmBelowTheLastVisitIsRefusedOnlyForTheConfiguredCompany)
{
    struct Case {
        const char* name;
        QString ozelFirmaId;
        int firmaId;
        bool refused;
    };
    // Only the case with "7" and FirmaId 7 matches. The non-numeric "x" with FirmaId 0 is not
    // refused, so an unreadable setting is not treated as company 0.
    const QList<Case> cases{
        {"no company configured", QString(), 7, false},
        {"another company configured", QStringLiteral("9"), 7, false},
        {"this company configured", QStringLiteral("7"), 7, true},
        {"configured id that is not a number", QStringLiteral("x"), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows saved by earlier cases are removed, because the count checked below must be 0 or 1
        // for this case alone.
        db.exec(QStringLiteral("DELETE FROM ISEMRI"));
        messages.clear();
        // Setting and FirmaId are changed together before each save, since the refusal depends on
        // the two matching.
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), c.ozelFirmaId);
        ctx.FirmaId = c.firmaId;
        QVariantMap row = validRow();
        row[QStringLiteral("KM")] = 9000.0;
        // Here 9000 is below the last km of 12000. The refused case returns KmSor with the message
        // rather than throwing.
        EXPECT_EQ(IsEmriKaydet(db, ctx, row, true, 12000, {}, 0, kart), c.refused ? KayitSonucu::KmSor : KayitSonucu::Kaydedildi);
        EXPECT_EQ(messages.texts(), c.refused ? QStringList{QStringLiteral("KM aracın son KM sinden küçük olamaz !")}
                                              : QStringList{});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), c.refused ? 0 : 1);
    }
    // Clears the setting so later tests run with no configured company.
    WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString());
}

TEST_F(WorkOrderSaveTest, AWorkOrderWithoutACustomerIsSaved)
{
    QVariantMap row = validRow();
    row[QStringLiteral("CARI_KOD")] = QString();
    // Called without the question set; no message is expected, so an empty CARI_KOD raises no
    // check.
    EXPECT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi);
    EXPECT_EQ(messages.texts(), QStringList{});
    // Either NULL or an empty string is accepted as the stored "no customer".
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE CARI_KOD IS NULL OR CARI_KOD = ''")), 1);
}

// Answering Cancel to the same-km question returns Reddedildi instead of throwing, and the save
// writes nothing.
TEST_F(WorkOrderSaveTest, SameKmAnsweredVazgecCancelsTheSave)
{
    QVariantMap row = validRow();
    row[QStringLiteral("KM")] = 12000.0;
    messages.answer(MsgCancel);
    EXPECT_EQ(IsEmriKaydet(db, ctx, row, true, 12000, {}, 0, kart), KayitSonucu::Reddedildi);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("KM aracın son KM si ile aynı değiştirmek istiyor musunuz?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 0);
}

TEST_F(WorkOrderSaveTest, SameKmAnsweredNoSavesAndTypePIsStoredClosedWithoutPlate)
{
    QVariantMap row = validRow();
    row[QStringLiteral("KM")] = 12000.0;
    messages.answer(MsgNo);
    // Answering No to the same-km question lets the save go through as Kaydedildi.
    EXPECT_EQ(IsEmriKaydet(db, ctx, row, true, 12000, {}, 0, kart), KayitSonucu::Kaydedildi);

    // A type P row with no plate and no first-registration date is saved. Both of those checks
    // refuse the same row under the fixture's default type, so they do not apply to P.
    QVariantMap pdi = validRow();
    pdi[QStringLiteral("IE_TIP")] = QStringLiteral("P");
    pdi[QStringLiteral("PLAKA_NO")] = QString();
    pdi[QStringLiteral("TESLIM_TRH")] = QVariant();
    ASSERT_EQ(IsEmriKaydet(db, ctx, pdi, true, 0), KayitSonucu::Kaydedildi);
    const QVariantMap stored = ReadIsEmri(db, pdi.value(QStringLiteral("IS_EMRI_NO")).toString());
    // Type P is stored already closed, and with no date there is no month to store.
    EXPECT_EQ(stored.value(QStringLiteral("KAPANDI")).toString(), QStringLiteral("E"));
    EXPECT_TRUE(stored.value(QStringLiteral("AY")).isNull());
}

// Checks the values a new save stores for fields the row leaves to the save.
TEST_F(WorkOrderSaveTest, StoresDefaultsAndMonthYearOfTheFirstRegistration)
{
    QVariantMap row = validRow();
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi);
    const QVariantMap r = ReadIsEmri(db, row.value(QStringLiteral("IS_EMRI_NO")).toString());
    EXPECT_EQ(r.value(QStringLiteral("S")).toString(), QStringLiteral("H"));
    EXPECT_EQ(r.value(QStringLiteral("KAPANDI")).toString(), QStringLiteral("H"));
    EXPECT_EQ(r.value(QStringLiteral("RADYO_TEYP")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("VURUK")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("PER_KOD")).toString(), QStringLiteral("P1"));
    // AY and YIL come from TESLIM_TRH: the fixture's date of 2 May 2023 gives month 5 and year
    // 2023.
    EXPECT_EQ(r.value(QStringLiteral("AY")).toInt(), 5);
    EXPECT_EQ(r.value(QStringLiteral("YIL")).toInt(), 2023);
    EXPECT_EQ(Query::toDate(r.value(QStringLiteral("TESLIM_TRH"))), QDate(2023, 5, 2));
    // The change history keeps the new row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLOG_ISEMRI WHERE LOG_STATE = 0 AND IS_EMRI_NO = :N"),
                    {{QStringLiteral("N"), row.value(QStringLiteral("IS_EMRI_NO"))}}),
              1);
}

// Past orders for the chassis are at 5000, 20000 and 25000 km, with a maintenance period of 10000
// km.
TEST_F(WorkOrderSaveTest, MaintenanceDueWarnsAboveThePeriodAndNeverStops)
{
    db.exec(QStringLiteral("UPDATE MODEL SET MBAK_PER_KM = 10000"));
    addWorkOrder(QStringLiteral("S000090"), QStringLiteral("VF1AAA11111111111"), 5000, QStringLiteral("B"),
                 QStringLiteral("E"), QDate(2023, 1, 1));
    addWorkOrder(QStringLiteral("S000091"), QStringLiteral("VF1AAA11111111111"), 20000, QStringLiteral("E"),
                 QStringLiteral("E"), QDate(2024, 1, 1));
    addWorkOrder(QStringLiteral("S000092"), QStringLiteral("VF1AAA11111111111"), 25000, QStringLiteral("A"),
                 QStringLiteral("E"), QDate(2024, 6, 1));
    // At 29000 no text is recorded; one km more, at 29001, produces the warning, and both saves
    // return Kaydedildi.
    for (const auto& [km, warns] : {std::pair{29000.0, false}, std::pair{29001.0, true}}) {
        SCOPED_TRACE(km);
        messages.clear();
        QVariantMap row = validRow();
        row[QStringLiteral("KM")] = km;
        EXPECT_EQ(IsEmriKaydet(db, ctx, row, true, 25000, {}, 0, kart), KayitSonucu::Kaydedildi);
        EXPECT_EQ(messages.texts(),
                  warns ? QStringList{QStringLiteral("Aracın bakım zamanı gelmiş!. Son yapılan bakım km si :20000")}
                        : QStringList{});
    }
}

TEST_F(WorkOrderSaveTest, AClosedWorkOrderIsNotChanged)
{
    QVariantMap row = validRow();
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi);
    // The order is closed directly in the table, behind the save's back.
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = 'E'"));
    EXPECT_FALSE(IsEmriDegistirilebilir(ReadIsEmri(db, row.value(QStringLiteral("IS_EMRI_NO")).toString())));
    // A card that loaded it before the close cannot write over it either.
    row[QStringLiteral("KM")] = 99999.0;
    // The row still holds the values from before the close; saving it as an existing order throws.
    EXPECT_FALSE(Guard([&] { IsEmriKaydet(db, ctx, row, false, 0); }));
    // 15000 is the KM the first save stored; the 99999 never reached the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KM FROM ISEMRI")).toDouble(), 15000);
    EXPECT_EQ(messages.texts().last(),
              QStringLiteral("Bu İşemrine Kapalı ve/veya Faturası Kesilmiş İşemrini Değiştiremezsiniz!"));
}

// Two workstations open one work order: the older copy is refused and the
// newer save stays; the card that saved goes on from its own save.
TEST_F(WorkOrderSaveTest, AnOlderCopyIsRefused)
{
    QVariantMap row = validRow();
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi);
    const QString no = row.value(QStringLiteral("IS_EMRI_NO")).toString();
    // Two reads of the same stored row stand for the two workstations.
    QVariantMap a = ReadIsEmri(db, no);
    QVariantMap b = ReadIsEmri(db, no);
    b[QStringLiteral("ACIKLAMA")] = QStringLiteral("ikinci");
    // b saves first, which makes a's copy the older one.
    ASSERT_EQ(IsEmriKaydet(db, ctx, b, false, 0), KayitSonucu::Kaydedildi);
    a[QStringLiteral("ACIKLAMA")] = QStringLiteral("birinci");
    // a is refused and the table keeps b's text.
    EXPECT_FALSE(Guard([&] { IsEmriKaydet(db, ctx, a, false, 0); }));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM ISEMRI")).toString(), QStringLiteral("ikinci"));
    // b is not reread between its two saves, yet its second save is accepted.
    b[QStringLiteral("ACIKLAMA")] = QStringLiteral("üçüncü");
    EXPECT_EQ(IsEmriKaydet(db, ctx, b, false, 0), KayitSonucu::Kaydedildi);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACIKLAMA FROM ISEMRI")).toString(), QStringLiteral("üçüncü"));
}

// Totals over two part lines and two labour lines, checked with worked numbers.
TEST(WorkOrderTotals, OneRuleForBothLineKinds)
{
    // As the expected values show, the parts are 2 × 100 less 10% (200 − 20) plus 1 × 50, giving a
    // gross of 250 and a discount of 20.
    const QList<IsEmriSatiri> parts{ParcaSatiri(2, 100, 10, 20, QStringLiteral("M")),
                                    ParcaSatiri(1, 50, 0, 20, QStringLiteral("G"))};
    // The labour lines are 1.5 × 400 × 2 = 1200 with no discount, and 1 × 300 × 1 = 300 less 50%,
    // giving a gross of 1500 and a discount of 150.
    const QList<IsEmriSatiri> labour{IscilikSatiri(1.5, 400, 2, 0, 20, QStringLiteral("S")),
                                     IscilikSatiri(1, 300, 1, 50, 10, QStringLiteral("K"))};
    const IsEmriToplamlari t = IsEmriToplamHesapla(parts, labour);
    EXPECT_DOUBLE_EQ(t.PAR_TOP_TUTAR, 250);
    EXPECT_DOUBLE_EQ(t.IS_TOP_TUTAR, 1500);
    EXPECT_DOUBLE_EQ(t.TOP_TUTAR, 1750);
    EXPECT_DOUBLE_EQ(t.PAR_ISK, 20);
    EXPECT_DOUBLE_EQ(t.ISC_ISK, 150);
    // The subtotal is the gross 1750 less both discounts, 20 + 150, which gives 1580.
    EXPECT_DOUBLE_EQ(t.ARA_TUT, 1580);
    // VAT is taken per line on its discounted amount at that line's own rate.
    EXPECT_DOUBLE_EQ(t.KDV_TUT, 180 * 0.2 + 50 * 0.2 + 1200 * 0.2 + 150 * 0.1);
    EXPECT_DOUBLE_EQ(t.NET_TUT, t.ARA_TUT + t.KDV_TUT);
    // Warranty (G) and service (S) lines are not paid by the customer.
    EXPECT_DOUBLE_EQ(t.GAR_TUT, 50 * 1.2 + 1200 * 1.2);
}

// IsEmriToplamYaz recomputes totals from the ISEAYRIN and ISCILIK rows of one order and year, and
// writes them to ISEMRI.
TEST_F(WorkOrderSaveTest, TotalsAreWrittenFromTheStoredLines)
{
    addWorkOrder(QStringLiteral("S000050"), QStringLiteral("X1"), 10, QStringLiteral("A"), QStringLiteral("H"),
                 QDate(2025, 1, 10));
    insert(QStringLiteral("ISEAYRIN"), {{QStringLiteral("ISEMRI_NO"), QStringLiteral("S000050")},
                                        {QStringLiteral("FYILI"), 2025}, {QStringLiteral("SIRANO"), 1},
                                        {QStringLiteral("VERILEN_MIKTAR"), 3.0}, {QStringLiteral("STOK_FIYATI"), 10.0},
                                        {QStringLiteral("KDV"), 20.0}, {QStringLiteral("ISK_ORAN"), 0.0},
                                        {QStringLiteral("GARANTI_TIPI"), QStringLiteral("M")}});
    insert(QStringLiteral("ISCILIK"), {{QStringLiteral("ISEMRI_NO"), QStringLiteral("S000050")},
                                       {QStringLiteral("FYILI"), 2025}, {QStringLiteral("SIRANO"), 1},
                                       {QStringLiteral("SURE"), 0.5}, {QStringLiteral("ISCILIK_B_FIYATI"), 100.0},
                                       {QStringLiteral("QTY"), 1}, {QStringLiteral("KDV"), 20.0},
                                       {QStringLiteral("ISK_ORAN"), 0.0},
                                       {QStringLiteral("GARANTI_TIPI"), QStringLiteral("M")}});
    IsEmriToplamYaz(db, QStringLiteral("S000050"), 2025);
    // One part line of 3 × 10 = 30 and one labour line of 0.5 × 100 × 1 = 50 give 80.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT TOP_TUTAR FROM ISEMRI")).toDouble(), 80);
    // At 20% VAT, 80 becomes 96.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT NET_TUT FROM ISEMRI")).toDouble(), 96);
}

TEST_F(WorkOrderSaveTest, TheVehicleStatusLogSeesOpenWorkOrders)
{
    addVehicle(QStringLiteral("VF1AAA11111111111"), QStringLiteral("34AB12"), QStringLiteral("M001"));
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("VF1AAA11111111111"), 100);
    // Installs the check that makes LogVehicleStatus look for open work orders on the chassis.
    InstallOpenWorkOrderCheck();
    const QDateTime t(QDate(2026, 3, 2), QTime(10, 0));
    // While S000001 is still open, this call is logged with STATU2 B.
    LogVehicleStatus(ctx, QStringLiteral("K"), QStringLiteral("S000002"), QStringLiteral("K"), 0, t,
                     QStringLiteral("VF1AAA11111111111"), QStringLiteral("B"), QStringLiteral("S"), 100);
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = 'E'"));
    // The same call, made after the order is closed, keeps STATU2 S.
    LogVehicleStatus(ctx, QStringLiteral("K"), QStringLiteral("S000001"), QStringLiteral("K"), 0, t,
                     QStringLiteral("VF1AAA11111111111"), QStringLiteral("B"), QStringLiteral("S"), 100);
    // Removes the installed check so later tests log without it.
    SetOpenWorkOrderCheck({});
    Query q(db, QStringLiteral("SELECT STATU2 FROM LOG_ARACSTATU ORDER BY ID"));
    q.exec();
    QStringList got;
    while (q.next())
        got << q.str(QStringLiteral("STATU2"));
    EXPECT_EQ(got, (QStringList{QStringLiteral("B"), QStringLiteral("S")}));
}

// The configured company logs the vehicle's status at every reception save:
// kind "A", the work order in state "A", the reception moment, status "B"
// and the km. Any other company writes no such log.
TEST_F(WorkOrderSaveTest, TheConfiguredCompanyLogsTheVehiclesStatusAtReception)
{
    // The destructor clears the setting even when an ASSERT below ends the test early.
    struct Geri {
        ~Geri() { WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString()); }
    } geri;
    QVariantMap row = validRow();
    // With no company configured, a reception save writes no status log; on failure, the recorded
    // texts are printed.
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LOG_ARACSTATU")), 0);

    // A FirmaId of 0 would make the setting written next meaningless.
    ASSERT_NE(ctx.FirmaId, 0);
    WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString::number(ctx.FirmaId));
    row = validRow();
    // The log's moment joins the date of ARAC_GIRIS_TRH with the time of ARAC_GIRIS_SAAT, whose
    // own date is ignored. Here that gives 2025-02-03 09:41:07, with the 500 ms dropped.
    row[QStringLiteral("ARAC_GIRIS_TRH")] = QDateTime(QDate(2025, 2, 3), QTime(0, 0));
    row[QStringLiteral("ARAC_GIRIS_SAAT")] = QDateTime(QDate(1899, 12, 30), QTime(9, 41, 7, 500));
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi) << messages.texts().join(QLatin1Char('|')).toStdString();
    const QString no = row.value(QStringLiteral("IS_EMRI_NO")).toString();
    row[QStringLiteral("KM")] = 15100.0;
    // The same order saved again as existing, with a new km, adds a second log row.
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, false, 0), KayitSonucu::Kaydedildi) << messages.texts().join(QLatin1Char('|')).toStdString();

    const QList<QVariantMap> log = ReadRows(db, QStringLiteral("SELECT REF_TIP, REF_NO, REF_IENO, IE_DURUM, REF_TARIH, "
                                                               "SASE_NO, STATU1, STATU2, KM FROM LOG_ARACSTATU ORDER BY ID"));
    ASSERT_EQ(log.size(), 2) << "the new work order and its change";
    for (int i = 0; i < 2; ++i) {
        const QVariantMap& l = log[i];
        EXPECT_EQ(l.value(QStringLiteral("REF_TIP")).toString(), QStringLiteral("A"));
        EXPECT_TRUE(l.value(QStringLiteral("REF_NO")).isNull());
        EXPECT_EQ(l.value(QStringLiteral("REF_IENO")).toString(), no);
        EXPECT_EQ(l.value(QStringLiteral("IE_DURUM")).toString(), QStringLiteral("A"));
        EXPECT_EQ(Query::toDateTime(l.value(QStringLiteral("REF_TARIH"))), QDateTime(QDate(2025, 2, 3), QTime(9, 41, 7)));
        EXPECT_EQ(l.value(QStringLiteral("SASE_NO")).toString(), row.value(QStringLiteral("SASI_NO")).toString());
        EXPECT_EQ(l.value(QStringLiteral("STATU1")).toString(), QStringLiteral("B"));
        EXPECT_TRUE(l.value(QStringLiteral("STATU2")).isNull());
    }
    // Each log row carries the km of its own save: 15000 from validRow, then 15100.
    EXPECT_DOUBLE_EQ(log[0].value(QStringLiteral("KM")).toDouble(), 15000);
    EXPECT_DOUBLE_EQ(log[1].value(QStringLiteral("KM")).toDouble(), 15100);
}
