/*
 * Tests the work-order list query built from an IEBrFiltre, the plate search and its index,
 * deleting a work order, the vehicle-history and warranty-window queries, renaming order types,
 * and the invoice-status filter and counts panel. Each test seeds rows with the fixture's
 * addWorkOrder and insert or with the save IsEmriKaydet. It then runs the statement that the
 * function under test fills in and compares the work-order numbers that come back. Refusals are
 * caught by Guard and read back through the scripted messages service, whose answer() sets the
 * user's reply to the next question.
 */
#include "WorkOrderFixture.h"
#include "guard/FormGuard.h"
#include "workshop/workorders/forms/IEBr.h"
#include <QLineEdit>

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

// Runs built queries against the fixture's db and reduces each result to one column, so that a
// test can compare plain string lists.
class WorkOrderListTest : public WorkOrderTest {
protected:
    // Builds the list statement for the filter inside Guard and returns the IS_EMRI_NO of each row
    // in query order. A refused filter yields the single entry "refused", so a test can expect a
    // refusal with the same EXPECT_EQ it uses for results.
    QStringList list(const IEBrFiltre& f)
    {
        Sorgu s;
        // IEBrSorgu fills s; if it fails under Guard, s is not run at all.
        if (!Guard([&] { IEBrSorgu(db, f, s); }))
            return {QStringLiteral("refused")};
        // The statement and its binds come back separately, so user-typed values reach the
        // database only as bound parameters.
        Query q(db, s.statement);
        q.bindAll(s.binds).exec();
        QStringList out;
        while (q.next())
            out << q.str(QStringLiteral("IS_EMRI_NO"));
        return out;
    }
    // Runs an already-built history or warranty statement as it stands, and collects the chosen
    // column from every row.
    QStringList history(const Sorgu& s, const QString& col = QStringLiteral("IS_EMRI_NO"))
    {
        Query q(db, s.statement);
        q.bindAll(s.binds).exec();
        QStringList out;
        while (q.next())
            out << q.str(col);
        return out;
    }
};

TEST_F(WorkOrderListTest, FiltersAsTheUserChoseThem)
{
    const QDate today = SunucuBugun(db);
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("H"),
                 today.addDays(-16), QStringLiteral("34AB12"));
    addWorkOrder(QStringLiteral("S000002"), QStringLiteral("C1"), 10, QStringLiteral("H"), QStringLiteral("H"),
                 today.addDays(-17), QStringLiteral("34AB12"));
    addWorkOrder(QStringLiteral("S000003"), QStringLiteral("C2"), 10, QStringLiteral("B"), QStringLiteral("E"),
                 QDate(2024, 3, 31), QStringLiteral("06X_1"));
    IEBrFiltre f;
    // With no filter set, only the two open orders appear; the closed S000003 is left out.
    EXPECT_EQ(list(f), (QStringList{QStringLiteral("S000001"), QStringLiteral("S000002")}));
    f.durum = IEBrFiltre::Durum::Tumu;
    EXPECT_EQ(list(f).size(), 3);
    // Of the orders written 16 and 17 days back, only the 17-day one passes the fifteen-day
    // filter.
    IEBrFiltre onbes;
    onbes.onbesGun = true;
    onbes.durum = IEBrFiltre::Durum::Tumu;
    EXPECT_EQ(list(onbes), QStringList{QStringLiteral("S000002")});
    IEBrFiltre tip = f;
    tip.tipler = {QStringLiteral("H"), QStringLiteral("B")};
    EXPECT_EQ(list(tip), (QStringList{QStringLiteral("S000002"), QStringLiteral("S000003")}));
    IEBrFiltre plaka = f;
    // The lower-case "x_" finds "06X_1", so case is ignored and the underscore must match itself,
    // not any one character.
    plaka.plaka = QStringLiteral("x_");
    EXPECT_EQ(list(plaka), QStringList{QStringLiteral("S000003")});
    IEBrFiltre gun = f;
    // A range of one day, given as the same start and end date, still includes orders entered on
    // that day.
    gun.girisBas = QDate(2024, 3, 31);
    gun.girisSon = QDate(2024, 3, 31);
    EXPECT_EQ(list(gun), QStringList{QStringLiteral("S000003")});
    IEBrFiltre yil = f;
    yil.yil = QStringLiteral("2024");
    EXPECT_EQ(list(yil), QStringList{QStringLiteral("S000003")});
    // Text that is not a number must be refused with a message instead of being written into the
    // statement.
    yil.yil = QStringLiteral("2024 OR 1=1");
    EXPECT_EQ(list(yil), QStringList{QStringLiteral("refused")});
    EXPECT_EQ(messages.lastText(), QStringLiteral("İ.E.Yılı bir sayı olmalıdır."));
    IEBrFiltre cari = f;
    cari.cariKod = QStringLiteral("YOK");
    // An account code with no orders gives an empty list, not a refusal.
    EXPECT_TRUE(list(cari).isEmpty());
}

// The list as it opens: the working year's open work orders in number order,
// whatever the order they were written in, none of another year or closed.
TEST_F(WorkOrderListTest, TheListOpensOnTheYearsOpenWorkOrdersInNumberOrder)
{
    // The numbers are written out of order and mix years and states, so a sorted result proves
    // that the query orders them.
    const struct {
        const char* no;
        int year;
        const char* closed;
    } orders[] = {{"S000009", 2025, "H"}, {"S000002", 2025, "E"}, {"S000004", 2025, "H"}, {"S000001", 2024, "H"},
                  {"S000007", 2025, "H"}, {"S000003", 2026, "H"}, {"S000005", 2025, "E"}, {"S000006", 2024, "E"}};
    // The second value, "H" or "E", is the closed flag: "H" rows come back under Acik and "E" rows
    // under Kapali.
    for (const auto& o : orders)
        addWorkOrder(QString::fromLatin1(o.no), QStringLiteral("VF1AAA11111111111"), 10, QStringLiteral("A"),
                     QString::fromLatin1(o.closed), QDate(o.year, 3, 1));
    const struct {
        const char* year;
        IEBrFiltre::Durum state;
        QStringList found;
    } cases[] = {
        {"2025", IEBrFiltre::Durum::Acik, {QStringLiteral("S000004"), QStringLiteral("S000007"), QStringLiteral("S000009")}},
        {"2025", IEBrFiltre::Durum::Kapali, {QStringLiteral("S000002"), QStringLiteral("S000005")}},
        {"2024", IEBrFiltre::Durum::Acik, {QStringLiteral("S000001")}},
        {"2026", IEBrFiltre::Durum::Kapali, {}},
        {"2025", IEBrFiltre::Durum::Tumu,
         {QStringLiteral("S000002"), QStringLiteral("S000004"), QStringLiteral("S000005"), QStringLiteral("S000007"),
          QStringLiteral("S000009")}},
    };
    // Each case builds a fresh filter, so the year and state are the only settings that differ.
    // The streamed year and state name the failing case.
    for (const auto& c : cases) {
        IEBrFiltre f;
        f.yil = QString::fromLatin1(c.year);
        f.durum = c.state;
        EXPECT_EQ(list(f), c.found) << c.year << " " << int(c.state);
    }
}

// The plate filter finds the saved plates that hold the typed text, case
// ignored the Turkish way, with a typed "%", "_", "*", "?" or "[" taken as
// itself (a wildcard would find "34AB123" by "a*b", "b?2" or "[a]b"); on PostgreSQL the same again with the table scan ruled out, so that
// the plate index answers, and on SQLite the trigram index of the plates
// asked alone: the index finds what the scan finds.
TEST_F(WorkOrderListTest, ThePlateFilterFindsTheSamePlatesByIndexAndByScan)
{
    // Numbers are assigned by the save, so each plate is looked up through the number written back
    // into row.
    QMap<QString, QString> plateOf; // work-order number -> plate
    for (const char* plate : {"34AB123", "06IX12", "35ZZ77", "34AB1234", "16AB9"}) {
        QVariantMap row = validRow();
        row[QStringLiteral("PLAKA_NO")] = QString::fromUtf8(plate);
        ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi) << plate;
        plateOf[row.value(QStringLiteral("IS_EMRI_NO")).toString()] = QString::fromUtf8(plate);
    }
    const struct {
        const char* typed;
        QStringList plates;
    } cases[] = {
        {"ab12", {QStringLiteral("34AB123"), QStringLiteral("34AB1234")}},
        {"AB1234", {QStringLiteral("34AB1234")}},
        {" b9 ", {QStringLiteral("16AB9")}},
        {"ıx", {QStringLiteral("06IX12")}},
        {"IX1", {QStringLiteral("06IX12")}},
        {"ix", {}},
        {"zz", {QStringLiteral("35ZZ77")}},
        {"z_7", {}},
        {"%ab", {}},
        {"7", {QStringLiteral("35ZZ77")}},
        {"34", {QStringLiteral("34AB123"), QStringLiteral("34AB1234")}},
        {"yok", {}},
        {"ıx1", {QStringLiteral("06IX12")}},
        {"ix1", {}},
        {"a*b", {}},
        {"b?2", {}},
        {"[a]b", {}},
        {"*", {}},
    };
    // Only PostgreSQL gets the second pass, which forbids sequential scans so that its plate index
    // must answer.
    const QList<bool> scanAllowed = db.backend() == Backend::PostgreSQL ? QList<bool>{true, false} : QList<bool>{true};
    for (const bool scan : scanAllowed) {
        Transaction tx(db);
        if (!scan)
            db.exec(QStringLiteral("SET LOCAL enable_seqscan = off"));
        for (const auto& c : cases) {
            IEBrFiltre f;
            f.durum = IEBrFiltre::Durum::Tumu;
            f.plaka = QString::fromUtf8(c.typed);
            QStringList plates;
            for (const QString& no : list(f))
                plates << plateOf.value(no, no);
            plates.sort();
            EXPECT_EQ(plates, c.plates) << c.typed << (scan ? " (scan allowed)" : " (by index)");
        }
    }
    if (db.backend() != Backend::SQLite)
        return;
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed).trimmed();
        // toUcs4 counts code points, so "ıx" counts as 2 and is skipped, while " b9 " trims to
        // "b9" and is skipped as well.
        if (typed.toUcs4().size() < 3)
            continue; // no trigram to look up: the list reads every plate
        Query q(db, QStringLiteral("SELECT IS_EMRI_NO FROM ISEMRI_PLAKA_ARAMA WHERE PLAKA GLOB TR_UPPER(:G)"));
        // escapeGlob makes the typed "*", "?" and "[" literal, and the added "*" on each side
        // turns the search into a substring match.
        q.bind(QStringLiteral("G"), QLatin1Char('*') + Dialect::escapeGlob(typed) + QLatin1Char('*')).exec();
        QStringList plates;
        while (q.next())
            plates << plateOf.value(q.str(QStringLiteral("IS_EMRI_NO")));
        plates.sort();
        EXPECT_EQ(plates, c.plates) << c.typed << " (the trigram index alone)";
    }
}

// The plate index follows the work orders: a plate changed on the card is
// found by its new text and no longer by its old one, a deleted work order
// is found no more, and a save that leaves the plate as it was keeps it found.
TEST_F(WorkOrderListTest, ThePlateFilterFollowsAChangedPlateAndADeletedWorkOrder)
{
    QStringList numbers;
    // Two orders share a plate, so that after one is edited the other shows whether the index
    // still keeps an unchanged plate.
    for (const char* plate : {"34AB123", "34AB123", "06KL44"}) {
        QVariantMap row = validRow();
        row[QStringLiteral("PLAKA_NO")] = QString::fromLatin1(plate);
        ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi) << plate;
        numbers << row.value(QStringLiteral("IS_EMRI_NO")).toString();
    }
    const auto found = [&](const char* typed) {
        IEBrFiltre f;
        f.durum = IEBrFiltre::Durum::Tumu;
        f.plaka = QString::fromLatin1(typed);
        return list(f);
    };
    ASSERT_EQ(found("ab123"), (QStringList{numbers[0], numbers[1]}));

    // The card is read back and saved as an update (false), the path the user takes to change a
    // plate.
    QVariantMap first = ReadIsEmri(db, numbers[0]);
    first[QStringLiteral("PLAKA_NO")] = QStringLiteral("35ZR9");
    ASSERT_EQ(IsEmriKaydet(db, ctx, first, false, 0), KayitSonucu::Kaydedildi);
    QVariantMap second = ReadIsEmri(db, numbers[1]);
    // This save leaves the plate alone; the later search "ab123" must still find this order.
    second[QStringLiteral("KM")] = 16000.0;
    ASSERT_EQ(IsEmriKaydet(db, ctx, second, false, 0), KayitSonucu::Kaydedildi);
    EXPECT_EQ(found("ab123"), QStringList{numbers[1]});
    EXPECT_EQ(found("5zr"), QStringList{numbers[0]});

    // The delete asks for confirmation, and this answer lets it go ahead.
    messages.answer(MsgYes);
    ASSERT_TRUE(IsEmriSil(ctx, db, numbers[2], IsEmriSilSorusu()));
    EXPECT_TRUE(found("kl44").isEmpty());
    EXPECT_EQ(found("ab123"), QStringList{numbers[1]});
}

// A closed order and one with parts are refused, each with its own message. An order that has only
// labour is deleted together with its labour lines.
TEST_F(WorkOrderListTest, DeleteRefusesClosedOrWithPartsAndTakesTheLabour)
{
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("E"));
    addWorkOrder(QStringLiteral("S000002"), QStringLiteral("C1"), 10);
    addWorkOrder(QStringLiteral("S000003"), QStringLiteral("C1"), 10);
    insert(QStringLiteral("ISEAYRIN"), {{QStringLiteral("ISEMRI_NO"), QStringLiteral("S000002")},
                                        {QStringLiteral("FYILI"), 2025}, {QStringLiteral("SIRANO"), 1}});
    insert(QStringLiteral("ISCILIK"), {{QStringLiteral("ISEMRI_NO"), QStringLiteral("S000003")},
                                       {QStringLiteral("FYILI"), 2025}, {QStringLiteral("SIRANO"), 1}});
    const auto sil = [&](const char* no) {
        bool silindi = false;
        // Guard keeps a refusal from ending the test, and silindi stays false unless IsEmriSil
        // returns.
        Guard([&] { silindi = IsEmriSil(ctx, db, QString::fromLatin1(no), IsEmriSilSorusu()); });
        return silindi;
    };
    EXPECT_FALSE(sil("S000001"));
    EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("Kapalı işemri silinemez !")));
    EXPECT_FALSE(sil("S000002"));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Bu İşemri Silmek için önce Parçaları silerek iade ediniz!"));
    // Declining the question makes this attempt return false. The next attempt returns true, and
    // the counts then show one order and all labour gone.
    messages.answer(MsgNo);
    EXPECT_FALSE(sil("S000003"));
    EXPECT_TRUE(sil("S000003"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCILIK")), 0);
}

// The refusals of the delete wait for the user with no write transaction
// open: the bulk run and the report connections never wait on a person.
TEST_F(WorkOrderListTest, DeleteAsksAndRefusesWithNoTransactionOpen)
{
    // Notes, for every message shown, whether the watched connection had a transaction open at
    // that moment.
    struct Watching : ScriptedMessages {
        Db watched;
        QList<bool> inTransaction;
        MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton def,
                       const QString& caption) override
        {
            inTransaction << watched.inTransaction();
            return ScriptedMessages::show(icon, text, buttons, def, caption);
        }
    } watching;
    // The handle is copied so that inTransaction() asks the same connection that IsEmriSil writes
    // through.
    watching.watched = db;
    SetMessageService(&watching);
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("E"));
    addWorkOrder(QStringLiteral("S000002"), QStringLiteral("C1"), 10);
    insert(QStringLiteral("ISEAYRIN"), {{QStringLiteral("ISEMRI_NO"), QStringLiteral("S000002")},
                                        {QStringLiteral("FYILI"), 2025}, {QStringLiteral("SIRANO"), 1}});
    EXPECT_FALSE(Guard([&] { IsEmriSil(ctx, db, QStringLiteral("S000001"), IsEmriSilSorusu()); }));
    EXPECT_FALSE(Guard([&] { IsEmriSil(ctx, db, QStringLiteral("S000002"), IsEmriSilSorusu()); }));
    // The fixture's service is restored before any assertion, so a failed ASSERT cannot leave this
    // local object installed.
    SetMessageService(&messages);
    ASSERT_EQ(watching.count(), 4) << watching.texts().join(u'|').toStdString();
    // Every message, both the questions and the refusals, must come while no transaction is open,
    // and none may be left open afterwards.
    EXPECT_EQ(watching.inTransaction, (QList<bool>{false, false, false, false}));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI")), 2);
}

// Covers the history windows by plate or by the second addWorkOrder value, the way cancelled
// orders are handled, and the warranty look-back dates and their form.
TEST_F(WorkOrderListTest, HistoryByChassisOrPlateAndTheWarrantyWindow)
{
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("E"),
                 QDate(2020, 1, 5), QStringLiteral("34AB12"));
    addWorkOrder(QStringLiteral("S000002"), QStringLiteral("C2"), 10, QStringLiteral("A"), QStringLiteral("E"),
                 QDate(2021, 1, 5), QStringLiteral("34AB12"));
    addWorkOrder(QStringLiteral("S000003"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("H"),
                 QDate(2022, 1, 5), QStringLiteral("06X1"));
    // Marks S000002 as cancelled: the plain history still lists it, but the all-parts-and-labour
    // window and the labour history leave it out.
    db.exec(QStringLiteral("UPDATE ISEMRI SET IPTAL = 'E' WHERE IS_EMRI_NO = 'S000002'"));
    EXPECT_EQ(history(IEGecmisSorgu({}, QStringLiteral("34AB12"))),
              (QStringList{QStringLiteral("S000001"), QStringLiteral("S000002")}));
    EXPECT_EQ(history(IEGecmisSorgu(QStringLiteral("C1"), {})),
              (QStringList{QStringLiteral("S000001"), QStringLiteral("S000003")}));
    // With neither value given, the history is empty and does not list every order.
    EXPECT_TRUE(history(IEGecmisSorgu({}, {})).isEmpty());
    // The all-parts-and-labour window's work orders leave the cancelled one out, as its lines do.
    EXPECT_EQ(history(IEGecmisTumSorgu({}, QStringLiteral("34AB12"))), QStringList{QStringLiteral("S000001")});
    EXPECT_EQ(history(IEGecmisTumSorgu(QStringLiteral("C1"), {})),
              (QStringList{QStringLiteral("S000001"), QStringLiteral("S000003")}));
    // Labour on both plate-34AB12 orders, so the labour history must drop the cancelled S000002
    // itself.
    for (const auto& no : {"S000001", "S000002"})
        insert(QStringLiteral("ISCILIK"), {{QStringLiteral("ISEMRI_NO"), QString::fromLatin1(no)},
                                           {QStringLiteral("FYILI"), 2020}, {QStringLiteral("SIRANO"), 1}});
    EXPECT_EQ(history(IEGecmisIscilikSorgu({}, QStringLiteral("34AB12")), QStringLiteral("ISEMRI_NO")),
              QStringList{QStringLiteral("S000001")});

    // Taking a month as the 30.44 days the 12-month case implies, 24 months is 730.56 days,
    // rounded to 731. Counting back 731 days from 2020-03-01, across the 2020 leap day, lands on
    // 2018-03-01.
    EXPECT_EQ(GarantiBaslangic(QDate(2020, 3, 1), 24), QDate(2018, 3, 1));
    EXPECT_EQ(GarantiBaslangic(QDate(2020, 3, 1), 12), QDate(2019, 3, 2)); // 365.28 days round to 365
    // The same part fitted on S000001 (closed 2020-01-20) and again on S000003.
    db.exec(QStringLiteral("UPDATE ISEMRI SET TAHMINI_TES_TRH = :T WHERE IS_EMRI_NO = 'S000001'"),
            {{QStringLiteral("T"), QDateTime(QDate(2020, 1, 20), QTime(0, 0))}});
    for (const auto& no : {"S000001", "S000003"})
        insert(QStringLiteral("ISEAYRIN"), {{QStringLiteral("ISEMRI_NO"), QString::fromLatin1(no)},
                                            {QStringLiteral("FYILI"), 2020}, {QStringLiteral("SIRANO"), 1},
                                            {QStringLiteral("STOK_KOD_NO"), QStringLiteral("FILTRE1")}});
    // S000003 was received on 2022-01-05. Going back 24 months reaches about 2020-01-05, so
    // S000001, closed on 2020-01-20, falls inside; 12 months reaches only about 2021-01-05.
    EXPECT_EQ(history(YPGarantiSorgu(db, QStringLiteral("S000003"), 24)), QStringList{QStringLiteral("S000001")});
    EXPECT_TRUE(history(YPGarantiSorgu(db, QStringLiteral("S000003"), 12)).isEmpty());
    // The window names the work order and the reception date it counts back from.
    TFormYPGarKontrol f(ctx, QStringLiteral("S000003"));
    // The form's fields are looked up by object name, and the reception date is shown as
    // dd.MM.yyyy.
    for (const auto& [ad, metin] : {std::pair{"EdIsEmriNo", "S000003"}, std::pair{"EdAracGirisTrh", "05.01.2022"}}) {
        auto* e = f.findChild<QLineEdit*>(QLatin1String(ad));
        ASSERT_NE(e, nullptr) << ad;
        EXPECT_EQ(e->text(), QLatin1String(metin)) << ad;
        EXPECT_TRUE(e->isReadOnly()) << ad;
    }
}

// A fixed type such as "P" is refused with a message, while a user type such as "C" is renamed in
// place.
TEST_F(WorkOrderListTest, OnlyTheUserTypesAreRenamed)
{
    EXPECT_FALSE(Guard([&] { IsemriTipAdiDegistir(db, QStringLiteral("P"), QStringLiteral("X")); }));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Sabit İşemri Tipinde Değişiklik Yapamazsınız !")});
    EXPECT_TRUE(Guard([&] { IsemriTipAdiDegistir(db, QStringLiteral("C"), QStringLiteral("Filo Bakım")); }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISEMRI_TIP_ADI FROM ISEMRITIP WHERE ISEMRI_TIP = 'C'")).toString(),
              QStringLiteral("Filo Bakım"));
    // The rename changes a row and adds none, so the type table still holds 14 rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRITIP")), 14);
}

// Lines of work orders and of their invoices, for the invoice-status filter
// and the counts panel.
class InvoiceStatusTest : public WorkOrderListTest {
protected:
    // Creates only the invoice columns these tests read, and only when the tables are missing, so
    // an existing schema is left as it is.
    void SetUp() override
    {
        WorkOrderListTest::SetUp();
        // The invoicing subsystem owns these; the workshop's own database has
        // only the columns the workshop reads.
        if (!db.dialect().tableExists(db, QStringLiteral("SERFAT"))) {
            db.exec(QStringLiteral("CREATE TABLE SERFAT (SATIS_NO DOUBLE PRECISION, FAT_NO VARCHAR(25), "
                                   "FAT_TUR VARCHAR(1), IS_EMRI_NO VARCHAR(7), FYILI SMALLINT)"));
            db.exec(QStringLiteral("CREATE TABLE SERFATDT (SATIS_NO DOUBLE PRECISION, SIRA SMALLINT, "
                                   "PARCA_ISCILIK VARCHAR(1), PI_KOD VARCHAR(25), MIKTAR DOUBLE PRECISION, "
                                   "KDV DOUBLE PRECISION, GARANTI_TIP VARCHAR(1), IENO VARCHAR(7))"));
        }
    }
    // Adds a part line for 2025; both the stock and the given quantity are set to verilen. exp
    // fills EXP, which the panel test sets to "E" for expertise.
    void parca(const QString& ie, int sira, const QString& kod, double verilen, const QString& tip,
               const QString& exp = QString())
    {
        insert(QStringLiteral("ISEAYRIN"), {{QStringLiteral("ISEMRI_NO"), ie}, {QStringLiteral("FYILI"), 2025},
                                            {QStringLiteral("SIRANO"), sira}, {QStringLiteral("STOK_KOD_NO"), kod},
                                            {QStringLiteral("STOK_MIKTAR"), verilen},
                                            {QStringLiteral("VERILEN_MIKTAR"), verilen},
                                            {QStringLiteral("GARANTI_TIPI"), tip}, {QStringLiteral("EXP"), exp}});
    }
    void iscilik(const QString& ie, int sira, const QString& kod, double sure, int qty, const QString& tip,
                 const QString& exp = QString())
    {
        insert(QStringLiteral("ISCILIK"), {{QStringLiteral("ISEMRI_NO"), ie}, {QStringLiteral("FYILI"), 2025},
                                           {QStringLiteral("SIRANO"), sira}, {QStringLiteral("ARIZA_KODU"), kod},
                                           {QStringLiteral("SURE"), sure}, {QStringLiteral("QTY"), qty},
                                           {QStringLiteral("GARANTI_TIPI"), tip}, {QStringLiteral("EXP"), exp}});
    }
    // Adds an invoice header for 2025 whose FAT_NO is "F" followed by the sale number, and whose
    // FAT_TUR gives the kind of invoice.
    void fatura(double satisNo, const QString& tur, const QString& ie)
    {
        insert(QStringLiteral("SERFAT"), {{QStringLiteral("SATIS_NO"), satisNo}, {QStringLiteral("FAT_TUR"), tur},
                                          {QStringLiteral("FAT_NO"), QStringLiteral("F%1").arg(satisNo)},
                                          {QStringLiteral("IS_EMRI_NO"), ie}, {QStringLiteral("FYILI"), 2025}});
    }
    // Adds an invoice line with a fixed KDV of 20. pi is "P" for a part or "I" for labour, and
    // only a line of the matching kind counts for a code.
    void faturaSatiri(double satisNo, int sira, const QString& pi, const QString& kod, double miktar,
                      const QString& tip, const QString& ie)
    {
        insert(QStringLiteral("SERFATDT"), {{QStringLiteral("SATIS_NO"), satisNo}, {QStringLiteral("SIRA"), sira},
                                            {QStringLiteral("PARCA_ISCILIK"), pi}, {QStringLiteral("PI_KOD"), kod},
                                            {QStringLiteral("MIKTAR"), miktar}, {QStringLiteral("KDV"), 20.0},
                                            {QStringLiteral("GARANTI_TIP"), tip}, {QStringLiteral("IENO"), ie}});
    }
    // Lists every order state for working year 2025, so that only the invoice status narrows the
    // result.
    QStringList faturaDurum(IEBrFiltre::Fatura durum)
    {
        IEBrFiltre f;
        f.durum = IEBrFiltre::Durum::Tumu;
        f.fatura = durum;
        f.calismaYili = 2025;
        return list(f);
    }
};

// Codes are matched against what was invoiced: quantities within 0.01, labour as time times count,
// added up across invoices, and ignoring G-kind lines and lines of the wrong kind.
TEST_F(InvoiceStatusTest, TheFilterComparesEachCodeWithWhatWasInvoiced)
{
    const QDate d(2025, 2, 1);
    for (const char* no : {"S000001", "S000002", "S000003", "S000004", "S000005"})
        addWorkOrder(QString::fromLatin1(no), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("E"), d);
    addWorkOrder(QStringLiteral("S000006"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("E"),
                 QDate(2024, 6, 1));
    // S000001: nothing invoiced.
    parca(QStringLiteral("S000001"), 1, QStringLiteral("P1"), 2, QStringLiteral("M"));
    // S000002: the part invoiced, the labour (1.5 h x 2) not.
    parca(QStringLiteral("S000002"), 1, QStringLiteral("P1"), 2, QStringLiteral("M"));
    iscilik(QStringLiteral("S000002"), 1, QStringLiteral("L1"), 1.5, 2, QStringLiteral("M"));
    fatura(1, QStringLiteral("I"), QStringLiteral("S000002"));
    faturaSatiri(1, 1, QStringLiteral("P"), QStringLiteral("P1"), 2, QStringLiteral("M"), QStringLiteral("S000002"));
    // S000003: everything invoiced, the part within the 0.01 tolerance, the
    // labour's time x count on a campaign line, split over two invoices.
    parca(QStringLiteral("S000003"), 1, QStringLiteral("P1"), 2, QStringLiteral("M"));
    iscilik(QStringLiteral("S000003"), 1, QStringLiteral("L1"), 0.5, 2, QStringLiteral("K"));
    fatura(2, QStringLiteral("I"), QStringLiteral("S000003"));
    // 2.004 against the 2 given is 0.004 off, within the 0.01 tolerance, so the part counts as
    // invoiced in full.
    faturaSatiri(2, 1, QStringLiteral("P"), QStringLiteral("P1"), 2.004, QStringLiteral("M"), QStringLiteral("S000003"));
    faturaSatiri(2, 2, QStringLiteral("I"), QStringLiteral("L1"), 0.5, QStringLiteral("K"), QStringLiteral("S000003"));
    fatura(3, QStringLiteral("I"), QStringLiteral("S000003"));
    faturaSatiri(3, 1, QStringLiteral("I"), QStringLiteral("L1"), 0.5, QStringLiteral("K"), QStringLiteral("S000003"));
    // S000004: a warranty part billed on a line of kind G, which does not count.
    parca(QStringLiteral("S000004"), 1, QStringLiteral("P2"), 1, QStringLiteral("G"));
    fatura(4, QStringLiteral("G"), QStringLiteral("S000004"));
    faturaSatiri(4, 1, QStringLiteral("P"), QStringLiteral("P2"), 1, QStringLiteral("G"), QStringLiteral("S000004"));
    // S000005: a labour code billed as a part does not count for the labour.
    iscilik(QStringLiteral("S000005"), 1, QStringLiteral("X1"), 1, 1, QStringLiteral("M"));
    fatura(5, QStringLiteral("I"), QStringLiteral("S000005"));
    faturaSatiri(5, 1, QStringLiteral("P"), QStringLiteral("X1"), 1, QStringLiteral("M"), QStringLiteral("S000005"));
    // S000006: last year's work order, nothing invoiced.
    parca(QStringLiteral("S000006"), 1, QStringLiteral("P1"), 2, QStringLiteral("M"));
    // Moves S000006's part into 2024, outside working year 2025: the order stays under Tumu but
    // falls under neither invoiced filter.
    db.exec(QStringLiteral("UPDATE ISEAYRIN SET FYILI = 2024 WHERE ISEMRI_NO = 'S000006'"));

    struct Case {
        const char* name;
        IEBrFiltre::Fatura durum;
        QStringList expected;
    };
    // S000002 is in both lists, because its part is fully invoiced while its labour is not.
    const QList<Case> cases{
        {"every work order of the year", IEBrFiltre::Fatura::Tumu,
         {QStringLiteral("S000001"), QStringLiteral("S000002"), QStringLiteral("S000003"), QStringLiteral("S000004"),
          QStringLiteral("S000005"), QStringLiteral("S000006")}},
        {"a line invoiced in full", IEBrFiltre::Fatura::Kesilmis, {QStringLiteral("S000002"), QStringLiteral("S000003")}},
        {"a line left to invoice", IEBrFiltre::Fatura::Kesilmemis,
         {QStringLiteral("S000001"), QStringLiteral("S000002"), QStringLiteral("S000004"), QStringLiteral("S000005")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faturaDurum(c.durum), c.expected) << c.name;
}

// For each payer, the panel counts the distinct codes on the order against the codes invoiced to
// that payer.
TEST_F(InvoiceStatusTest, ThePanelCountsCodesByPayerOnBothSides)
{
    const QDate d(2025, 2, 1);
    addWorkOrder(QStringLiteral("S000001"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("E"), d);
    addWorkOrder(QStringLiteral("S000002"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("E"), d);
    addWorkOrder(QStringLiteral("S000003"), QStringLiteral("C1"), 10, QStringLiteral("A"), QStringLiteral("E"), d);
    // S000002: customer part and labour (one code twice), an expertise part, a
    // warranty labour and a goodwill part; invoiced to the customer, the insurer
    // and the distributor (whose line of kind G is not counted).
    parca(QStringLiteral("S000002"), 1, QStringLiteral("P1"), 1, QStringLiteral("M"));
    parca(QStringLiteral("S000002"), 2, QStringLiteral("P1"), 1, QStringLiteral("M"));
    iscilik(QStringLiteral("S000002"), 1, QStringLiteral("L1"), 1, 1, QStringLiteral("K"));
    parca(QStringLiteral("S000002"), 3, QStringLiteral("P3"), 1, QStringLiteral("M"), QStringLiteral("E"));
    iscilik(QStringLiteral("S000002"), 2, QStringLiteral("L2"), 1, 1, QStringLiteral("G"));
    parca(QStringLiteral("S000002"), 4, QStringLiteral("P4"), 1, QStringLiteral("I"));
    fatura(1, QStringLiteral("I"), QStringLiteral("S000002"));
    faturaSatiri(1, 1, QStringLiteral("P"), QStringLiteral("P1"), 2, QStringLiteral("M"), QStringLiteral("S000002"));
    faturaSatiri(1, 2, QStringLiteral("I"), QStringLiteral("L1"), 1, QStringLiteral("K"), QStringLiteral("S000002"));
    fatura(2, QStringLiteral("E"), QStringLiteral("S000002"));
    faturaSatiri(2, 1, QStringLiteral("P"), QStringLiteral("P3"), 1, QStringLiteral("M"), QStringLiteral("S000002"));
    fatura(3, QStringLiteral("G"), QStringLiteral("S000002"));
    faturaSatiri(3, 1, QStringLiteral("I"), QStringLiteral("L2"), 1, QStringLiteral("S"), QStringLiteral("S000002"));
    faturaSatiri(3, 2, QStringLiteral("P"), QStringLiteral("P4"), 1, QStringLiteral("G"), QStringLiteral("S000002"));
    // S000003: a customer part, nothing invoiced.
    parca(QStringLiteral("S000003"), 1, QStringLiteral("P1"), 1, QStringLiteral("M"));

    struct Case {
        const char* no;
        FaturaKalemAdetleri expected;
    };
    // In the pairs the failure message prints, S000002 gives 2/2 (P1, counted once despite two
    // lines, and L1, both invoiced) and 1/1 (P3 on its E invoice). It then gives 2/1 (L2 and P4,
    // with only L2 counted because P4's invoice line is of kind G).
    const QList<Case> cases{
        {"S000001", {}},
        {"S000002", {2, 2, 1, 1, 2, 1}},
        {"S000003", {1, 0, 0, 0, 0, 0}},
    };
    // The six counts are streamed as three pairs, so a failure shows which payer's side differs.
    for (const Case& c : cases) {
        const FaturaKalemAdetleri a = IEFaturaKalemAdetleri(db, QString::fromLatin1(c.no));
        EXPECT_EQ(a, c.expected) << c.no << ": " << a.musIs << '/' << a.musFt << ' ' << a.hsrIs << '/' << a.hsrFt
                                 << ' ' << a.grnIs << '/' << a.grnFt;
    }
}
