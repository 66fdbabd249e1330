// Vehicles that came or never came, the list saved for the distributor and
// the maintenance estimate, with the server's clock held at one moment.
#include "reports/aftersales/SerGelmeyen.h"
#include "report/ReportEngine.h"
#include "reports/tests/ServisFixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Each test starts from ServisFixture's data plus four vehicle cards, with the server clock held
// at simdi so every "days ago" in the cases counts from one fixed moment. No card is made for V3,
// so visits to V3 show what happens to a work order whose chassis has no vehicle card. V2 is the
// only card under customer C2.
class SerGelmeyenT : public test::ServisFixture {
protected:
    void SetUp() override
    {
        ServisFixture::SetUp();
        // The clock object lives in a member so the fixed moment lasts for the whole test. simdi
        // is already set here because data members are initialised before SetUp runs.
        clock = std::make_unique<test::FixedServerClock>(simdi);
        arac("V1", "C1", "34 V 1");
        arac("V2", "C2", "06 V 2");
        arac("V4", "C1", "34 V 4");
        arac("V5", "C1", "34 V 5");
    }
    // Adds one vehicle card. Model and model year are the same for every card, so only chassis,
    // customer and plate vary between vehicles.
    void arac(const char* sase, const char* cari, const char* plaka)
    {
        db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, CARI_KOD, PLAKA)"
                               " VALUES (:S, 'M1', 2024, :C, :P)"),
                {{QStringLiteral("S"), QString::fromUtf8(sase)},
                 {QStringLiteral("C"), QString::fromUtf8(cari)},
                 {QStringLiteral("P"), QString::fromUtf8(plaka)}});
    }
    // Makes a work order through the fixture's isEmri and then corrects it. The UPDATE sets the
    // kilometre reading and the chassis, and writes a typed null when sase is null, so the "-"
    // passed to isEmri never stays as a chassis. The exit moment is always one day after entry,
    // and the customer is always C1.
    void ziyaret(const char* no, const char* tip, const char* sase, const QDateTime& giris, double km = 0)
    {
        isEmri({no, tip, "C1", "M1", giris, giris.addDays(1), 0, 0, "34 X 1", sase ? sase : "-"});
        db.exec(QStringLiteral("UPDATE ISEMRI SET KM=:K, SASI_NO=:S WHERE IS_EMRI_NO=:N"),
                {{QStringLiteral("K"), km},
                 {QStringLiteral("S"), sase ? QVariant(QString::fromUtf8(sase)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("N"), QString::fromUtf8(no)}});
    }
    // Adds a sales portfolio row for a chassis. Passing a null QVariant as satisNo leaves SATIS_NO
    // empty, which the sold-vehicle cases treat as not sold.
    void satis(const char* sase, const QVariant& satisNo, const QDateTime& tarih)
    {
        db.exec(QStringLiteral("INSERT INTO ARCPRTFY (SASE_NO, MODEL_KOD, SATIS_NO, SATIS_TRH, SATIS_CARI, PLAKA)"
                               " VALUES (:S, 'M1', :N, :T, 'C1', 'PL')"),
                {{QStringLiteral("S"), QString::fromUtf8(sase)}, {QStringLiteral("N"), satisNo}, {QStringLiteral("T"), tarih}});
    }
    // The came-vehicle visits of the examples: V1 last seen 59 days ago, V2
    // 61 days ago, V3 without a vehicle card, one work order without a chassis.
    void gelenler()
    {
        // V1 also has a January visit, so its latest visit is G2. The came list must go by the
        // latest visit, not by any visit.
        ziyaret("G1", "B", "V1", at(2026, 1, 10));
        ziyaret("G2", "A", "V1", simdi.addDays(-59));
        ziyaret("G3", "B", "V2", simdi.addDays(-61));
        ziyaret("G4", "B", "V3", at(2026, 2, 1));
        ziyaret("G5", "B", nullptr, at(2026, 2, 2));
    }
    // Runs a generated statement with the bindings it produced and returns the named column row by
    // row, in the order the statement gives. The expected lists below therefore also check
    // sorting.
    QStringList sasiler(const QString& sql, const QVariantMap& b, const char* kolon)
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        QStringList out;
        while (q.next())
            out << q.str(QString::fromLatin1(kolon));
        return out;
    }
    // Builds the criteria as an accepted dialog, with 'T' in GeriDon. Going by the case names,
    // sec2=1 with sec3=0 asks for vehicles that came, sec2=1 with sec3=1 for those not seen for
    // sec1 days, and sec2=0 for sold vehicles. doldur runs last, so it can override any field set
    // here.
    static TSorgu kayit(int sec2, int sec3, int gun, const std::function<void(TSorgu&)>& doldur = {})
    {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        s.sec2 = sec2;
        s.sec3 = sec3;
        s.sec1 = gun;
        if (doldur)
            doldur(s);
        return s;
    }
    // Returns the chassis numbers now in the saved distributor table, sorted so that comparisons
    // do not depend on insert order.
    QStringList saklananlar() { return column(QStringLiteral("SELECT SASI_NO FROM SGELMRAP ORDER BY SASI_NO")); }

    const QDateTime simdi = at(2026, 6, 1, 12);
    std::unique_ptr<test::FixedServerClock> clock;
};

} // namespace

TEST_F(SerGelmeyenT, CameVehiclesByLatestVisit)
{
    gelenler();
    struct Case {
        const char* ad;
        TSorgu s;
        QStringList beklenen;
    };
    // With a 60-day limit, V1 (last seen 59 days ago) drops out and V2 (61 days) stays. V3 never
    // appears because it has no card, and G5 has no chassis to list. In the fourth case, 1 April
    // 2026 12:00 is exactly 61 days before simdi, so G3 matches only if the end day's hours are
    // included.
    const QList<Case> cases{
        {"came: every vehicle with a card, the day limit is 0", kayit(1, 0, 60), {"V1", "V2"}},
        {"not seen for 60 days: 59 days ago is too recent", kayit(1, 1, 60), {"V2"}},
        {"an earlier visit inside the visit dates does not bring back a recent vehicle",
         kayit(1, 1, 60, [](TSorgu& s) { s.SorguStrX = QStringLiteral("01.01.2026"); s.SorguStrY = QStringLiteral("31.01.2026"); }), {}},
        {"visit dates up to the day 61 days back, its last hour included",
         kayit(1, 1, 60, [](TSorgu& s) { s.SorguStrY = QStringLiteral("01.04.2026"); }), {"V2"}},
        {"not seen for 30 days", kayit(1, 1, 30), {"V1", "V2"}},
    };
    // Each case parses the record into criteria first, so a parse failure stops the test before
    // any SQL is built.
    for (const Case& c : cases) {
        SerGelmeyenKriter k;
        QString hata;
        ASSERT_TRUE(SerGelmeyenKriterOku(c.s, &k, &hata)) << c.ad;
        QVariantMap b;
        EXPECT_EQ(sasiler(ServiseGelenSql(k, simdi, &b), b, "SASI_NO"), c.beklenen) << c.ad;
    }
    // Visit count and latest visit of each vehicle.
    SerGelmeyenKriter k;
    QString hata;
    // With sec3=0 and no day limit, the first row is V1. Its two visits G1 and G2 give ADET 2, and
    // its latest visit, G2, gives SON_GELIS. The firm name is the fixture's name for customer C1,
    // who owns both the card and the work orders.
    ASSERT_TRUE(SerGelmeyenKriterOku(kayit(1, 0, 0), &k, &hata));
    QVariantMap b;
    Query q(db, ServiseGelenSql(k, simdi, &b));
    q.bindAll(b).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(QStringLiteral("ADET")), 2);
    EXPECT_EQ(q.dateTime(QStringLiteral("SON_GELIS")), simdi.addDays(-59));
    EXPECT_EQ(q.str(QStringLiteral("FIRMA_ADI")), QStringLiteral("Ali Usta"));
}

TEST_F(SerGelmeyenT, SoldVehiclesThatNeverCame)
{
    gelenler();                                   // includes a work order without a chassis number
    satis("V1", 1, at(2025, 12, 1));              // came
    satis("V4", 2, at(2025, 12, 15));             // PDI only: never came
    ziyaret("P1", "P", "V4", at(2025, 12, 10));
    satis("V5", 3, at(2026, 1, 20));              // no work order at all
    satis("V6", QVariant(QMetaType(QMetaType::Double)), at(2026, 1, 5)); // not sold
    satis("V7", 4, at(2026, 1, 25));              // a work order without a type is a visit
    // T1 is created with type B, and its IE_TIP is cleared right after, leaving a work order with
    // no type at all.
    isEmri({"T1", "B", "C1", "M1", at(2026, 2, 1), {}, 0, 0, "34 T 1", "V7"});
    db.exec(QStringLiteral("UPDATE ISEMRI SET IE_TIP=NULL WHERE IS_EMRI_NO='T1'"));
    struct Case {
        const char* ad;
        TSorgu s;
        QStringList beklenen;
    };
    // Against these rows only V4 and V5 can qualify. V1 came, V6 has no sale number, and V7's
    // untyped work order counts as a visit, while V4's P-type one does not. The date cases split
    // the two by sale day: 15 December for V4 and 20 January for V5.
    const QList<Case> cases{
        {"all sold", kayit(0, 1, 60), {"V4", "V5"}},
        {"sold in December", kayit(0, 1, 60, [](TSorgu& s) { s.SorguStrA = QStringLiteral("01.12.2025"); s.SorguStrB = QStringLiteral("31.12.2025"); }), {"V4"}},
        {"sold from January", kayit(0, 1, 60, [](TSorgu& s) { s.SorguStrA = QStringLiteral("01.01.2026"); }), {"V5"}},
    };
    for (const Case& c : cases) {
        SerGelmeyenKriter k;
        QString hata;
        ASSERT_TRUE(SerGelmeyenKriterOku(c.s, &k, &hata)) << c.ad;
        QVariantMap b;
        EXPECT_EQ(sasiler(ServiseGelmeyenSql(k, &b), b, "SASE_NO"), c.beklenen) << c.ad;
    }
    SerGelmeyenKriter k;
    QString hata;
    ASSERT_TRUE(SerGelmeyenKriterOku(kayit(0, 1, 60), &k, &hata));
    // Renders the full report for all sold vehicles. Its last page should carry the count label
    // and a "2" for the two vehicles V4 and V5.
    const report::Document d = report::Render(ServiseGelmeyenRaporu(db, k, env));
    const QStringList t = d.texts(d.pageCount());
    EXPECT_TRUE(t.contains(QStringLiteral("Müşteri Sayısı :"))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("2"))) << t.join('|').toStdString();
}

TEST_F(SerGelmeyenT, SavingForTheDistributorIsOneTransaction)
{
    gelenler();
    // Adds a stale row with a chassis that no query returns, so the first save shows the table is
    // emptied before it is refilled.
    db.exec(QStringLiteral("INSERT INTO SGELMRAP (SASI_NO, ADET) VALUES ('ESKI', 9)"));
    SerGelmeyenKriter gelmeyen, gelen;
    QString hata;
    ASSERT_TRUE(SerGelmeyenKriterOku(kayit(1, 1, 60), &gelmeyen, &hata));
    ASSERT_TRUE(SerGelmeyenKriterOku(kayit(1, 0, 0), &gelen, &hata));

    // Refilled: the old list goes, the query's rows come, counted.
    SaklamaSonucu s = SgelmrapSakla(db, gelmeyen);
    EXPECT_EQ(s.satir, 1);
    EXPECT_EQ(s.eklenen, 1);
    EXPECT_EQ(s.atlanan, 0);
    EXPECT_EQ(saklananlar(), QStringList{QStringLiteral("V2")});
    EXPECT_EQ(column(QStringLiteral("SELECT FIRMA_ADI FROM SGELMRAP")), QStringList{QStringLiteral("O'Brien Ltd")});
    EXPECT_EQ(SaklamaMesaji(s), QStringLiteral("1 kayıt Saklandı!"));

    // A row that meets a key is skipped; the message gives the query's rows.
    db.exec(QStringLiteral("CREATE UNIQUE INDEX UX_SGELMRAP_PLAKA ON SGELMRAP (PLAKA)"));
    db.exec(QStringLiteral("UPDATE ARAC SET PLAKA='34 AYNI' WHERE SASE_NO IN ('V1','V2')"));
    s = SgelmrapSakla(db, gelen);
    EXPECT_EQ(s.satir, 2);
    EXPECT_EQ(s.eklenen, 1);
    EXPECT_EQ(s.atlanan, 1);
    EXPECT_EQ(saklananlar().size(), 1);
    EXPECT_EQ(SaklamaMesaji(s), QStringLiteral("2 kayıt Saklandı!"));
    // The index is dropped so the plate collision does not interfere with the failure case below.
    db.exec(QStringLiteral("DROP INDEX UX_SGELMRAP_PLAKA"));

    // A failure on the second row leaves the saved list as it was.
    if (db.backend() == Backend::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER SG_HATA BEFORE INSERT ON SGELMRAP WHEN NEW.SASI_NO='V2'"
                               " BEGIN SELECT RAISE(ABORT, 'olmaz'); END"));
    } else {
        db.exec(QStringLiteral("CREATE FUNCTION SG_HATA() RETURNS trigger AS $f$ BEGIN IF NEW.SASI_NO='V2' THEN"
                               " RAISE EXCEPTION 'olmaz'; END IF; RETURN NEW; END $f$ LANGUAGE plpgsql"));
        db.exec(QStringLiteral("CREATE TRIGGER SG_HATA BEFORE INSERT ON SGELMRAP FOR EACH ROW EXECUTE FUNCTION SG_HATA()"));
    }
    // Taken before the failing save, so the comparison shows that both the emptying of the table
    // and any rows inserted before the failing one are undone.
    const QStringList once = saklananlar();
    EXPECT_THROW(SgelmrapSakla(db, gelen), DbError);
    EXPECT_EQ(saklananlar(), once);
    // The throw must not leave a transaction open on the connection.
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(SerGelmeyenT, TheSaveOutputAndBadInput)
{
    gelenler();
    // Messages are cleared so that lastText shows only what this call produced.
    messages.clear();
    // With SorguInt set to Sakla, SerGelmeyenCikti both returns the save message and shows it.
    EXPECT_EQ(SerGelmeyenCikti(env, kayit(1, 1, 60, [](TSorgu& s) { s.SorguInt = SerGelmeyenKriter::Sakla; })),
              QStringLiteral("1 kayıt Saklandı!"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("1 kayıt Saklandı!"));
    // An impossible date and a start after the end. Each must be rejected before anything is
    // written.
    const QList<std::function<void(TSorgu&)>> kotu{
        [](TSorgu& s) { s.SorguStrX = QStringLiteral("31.02.2026"); },
        [](TSorgu& s) { s.SorguStrX = QStringLiteral("01.05.2026"); s.SorguStrY = QStringLiteral("01.04.2026"); },
    };
    // The table is emptied first, so an empty table after each call proves the bad input saved
    // nothing.
    db.exec(QStringLiteral("DELETE FROM SGELMRAP"));
    for (const auto& d : kotu) {
        messages.clear();
        TSorgu s = kayit(1, 1, 60, d);
        s.SorguInt = SerGelmeyenKriter::Sakla;
        // A rejected input returns an empty string and shows exactly one message.
        EXPECT_EQ(SerGelmeyenCikti(env, s), QString());
        EXPECT_EQ(messages.count(), 1);
        EXPECT_TRUE(saklananlar().isEmpty());
    }
}

TEST_F(SerGelmeyenT, TheDialogEnablesByChoiceAndHepsiStartsClean)
{
    TSorgu birim;
    birim.SorguStrX = QStringLiteral("01.01.2020"); // left over from an earlier run
    birim.sec2 = 0;
    // The dialog writes its choices back into birim, as the checks after LISTEBtn show.
    TFormSerGelmeyenSor f(db, birim);
    // Defaults: not seen for 60 days, among the vehicles that came.
    EXPECT_TRUE(f.MaskEdAS->isEnabled());
    EXPECT_FALSE(f.MaskEdFB->isEnabled());
    EXPECT_TRUE(f.BtnSakla->isEnabled());
    // The default last-service end is simdi's date minus 60 days, in the field's dd.MM.yyyy form.
    // Choosing the first day option moves it to 30 days back.
    EXPECT_EQ(f.MaskEdAS->text(), simdi.date().addDays(-60).toString(QStringLiteral("dd.MM.yyyy")));
    f.rg1->button(0)->click();
    EXPECT_EQ(f.MaskEdAS->text(), simdi.date().addDays(-30).toString(QStringLiteral("dd.MM.yyyy")));
    f.rg3->button(0)->click(); // came: the list of those who came is saved too
    EXPECT_EQ(f.LblBaslik->text(), QStringLiteral("Servise Gelen Araçlar"));
    EXPECT_TRUE(f.BtnSakla->isEnabled());
    // Among the vehicles that came, the day choice is disabled.
    EXPECT_FALSE(f.rg1->button(0)->isEnabled());
    f.rg2->button(0)->click(); // among the sold
    // For the sold list, saving is disabled and only the sale date field is enabled.
    EXPECT_FALSE(f.BtnSakla->isEnabled());
    EXPECT_TRUE(f.MaskEdFB->isEnabled());
    EXPECT_FALSE(f.MaskEdAS->isEnabled());
    // LISTEBtn returns 'H' and clears the stale date and both choices. The parsed criteria then
    // ask for sold vehicles, with no day limit, to be printed.
    f.LISTEBtn->click();
    EXPECT_EQ(birim.GeriDon, QLatin1Char('H'));
    EXPECT_TRUE(birim.SorguStrX.isEmpty());
    EXPECT_EQ(birim.sec2, 0);
    EXPECT_EQ(birim.sec3, 0);
    SerGelmeyenKriter k;
    QString hata;
    ASSERT_TRUE(SerGelmeyenKriterOku(birim, &k, &hata));
    EXPECT_TRUE(k.satilanlar);
    EXPECT_EQ(k.gun, 0);
    EXPECT_EQ(k.cikti, SerGelmeyenKriter::Yazdir);
}

// A typed "Son Servis Tarihi" end stays when the status or the filter
// changes, and "Tamam" lists with it; the day choice alone fills it.
TEST_F(SerGelmeyenT, ATypedLastServiceDateStaysWhenTheChoicesChange)
{
    TSorgu birim;
    TFormSerGelmeyenSor f(db, birim);
    // The dialog is shown so the key clicks reach a visible widget.
    f.show();
    // selectAll makes the typed text replace the default date instead of being added to it.
    f.MaskEdAS->selectAll();
    QTest::keyClicks(f.MaskEdAS, QStringLiteral("15.03.2026"));
    // The text is kept as the field reports it, so any input mask's formatting is compared like
    // for like.
    const QString yazilan = f.MaskEdAS->text();
    // Each radio group is switched away and back; none of these clicks may rewrite the typed end
    // date.
    f.rg3->button(0)->click();
    f.rg3->button(1)->click();
    f.rg2->button(0)->click();
    f.rg2->button(1)->click();
    EXPECT_EQ(f.MaskEdAS->text(), yazilan);
    f.OKBtn->click();
    // Tamam passes the typed end date into SorguStrY.
    EXPECT_EQ(birim.SorguStrY, yazilan);
    // A new dialog on the same record still fills the field from the day choice once that choice
    // is clicked.
    TFormSerGelmeyenSor g(db, birim);
    g.rg1->button(0)->click();
    EXPECT_EQ(g.MaskEdAS->text(), simdi.date().addDays(-30).toString(QStringLiteral("dd.MM.yyyy")));
}

TEST_F(SerGelmeyenT, MaintenancePeriodsAndTheNextVisit)
{
    // Visit types B and E count as maintenance and A does not. V1's two visits are 200 days and
    // 10,000 km apart, so that is its period, and the next visit falls 200 days after 18 December
    // 2025, on 6 July 2026 at 10:00.
    ziyaret("B11", "B", "V1", at(2025, 6, 1, 10), 10000);
    ziyaret("B12", "E", "V1", at(2025, 12, 18, 10), 20000);   // 200 days, 10,000 km
    ziyaret("B21", "B", "V2", at(2026, 1, 1), 5000);
    ziyaret("B22", "B", "V2", at(2026, 3, 2), 8000);
    // V2's three visits span 120 days and 6,000 km over two intervals, so each period averages 60
    // days and 3,000 km. Sixty days after 1 May is 30 June.
    ziyaret("B23", "E", "V2", at(2026, 5, 1), 11000);         // 120 days over two intervals
    ziyaret("B24", "A", "V2", at(2026, 5, 20), 99000);        // not a maintenance visit
    // A single visit gives a period of 0 and no next visit.
    ziyaret("B31", "B", "V4", at(2026, 5, 20), 700);          // a single visit
    ziyaret("B51", "B", "NOCARD", at(2026, 1, 1), 100);
    ziyaret("B52", "B", "NOCARD", at(2026, 3, 1, 22), 2100);  // no vehicle card
    struct Beklenen {
        const char* sase;
        int adet;
        double gun, km;
        QDateTime sonraki; // invalid: none shown
        bool kart;
    };
    const QList<Beklenen> beklenen{
        {"NOCARD", 2, 59.5, 2000, at(2026, 4, 30), false},
        {"V1", 2, 200, 10000, at(2026, 7, 6, 10), true},
        {"V2", 3, 60, 3000, at(2026, 6, 30), true},
        {"V4", 1, 0, 0, {}, true},
    };
    // The statement is wrapped in a subquery so the test can sort by chassis. With true, every
    // vehicle with maintenance visits comes back despite the 30-day argument, including V4 with no
    // next visit and NOCARD, which was due long before.
    QVariantMap b;
    Query q(db, QStringLiteral("SELECT * FROM (") + PeriyodikBakimSql(db, true, 30, simdi, &b) +
                    QStringLiteral(") T ORDER BY SASI_NO"));
    q.bindAll(b).exec();
    for (const Beklenen& e : beklenen) {
        ASSERT_TRUE(q.next()) << e.sase;
        EXPECT_EQ(q.str(QStringLiteral("SASI_NO")), QString::fromUtf8(e.sase));
        EXPECT_EQ(q.integer(QStringLiteral("BAKIM_ADET")), e.adet) << e.sase;
        EXPECT_NEAR(q.num(QStringLiteral("PERIYOT_GUN")), e.gun, 1e-6) << e.sase;
        EXPECT_NEAR(q.num(QStringLiteral("PERIYOT_KM")), e.km, 1e-6) << e.sase;
        // The next visit is compared with one second of slack rather than for exact equality.
        if (e.sonraki.isValid())
            EXPECT_LE(std::abs(q.dateTime(QStringLiteral("SONRAKI_GELIS")).secsTo(e.sonraki)), 1) << e.sase;
        else
            EXPECT_TRUE(q.value(QStringLiteral("SONRAKI_GELIS")).isNull()) << e.sase;
        // A null plate marks only the vehicle that has no card.
        EXPECT_EQ(q.isNull(QStringLiteral("PLAKA")), !e.kart) << e.sase;
    }
    EXPECT_FALSE(q.next());

    // Within the window around now: V2 is due in 28.9 days, V1 in 34.9, and
    // the vehicle without a card was due 32.1 days ago.
    struct Pencere {
        int gun;
        QStringList beklenen;
    };
    // With false, only vehicles whose next visit lies within gun days of simdi, before or after
    // it, are listed, in the statement's own order.
    for (const Pencere& p : QList<Pencere>{{30, {"V2"}}, {40, {"NOCARD", "V2", "V1"}}, {20, {}}}) {
        QVariantMap pb;
        EXPECT_EQ(sasiler(PeriyodikBakimSql(db, false, p.gun, simdi, &pb), pb, "SASI_NO"), p.beklenen) << p.gun;
    }

    // The grid shows the next visit as a moment on both engines, and none for a single visit.
    TFormPBZaman f(env);
    // Checking ChkTum lists every vehicle, so all four rows appear.
    f.ChkTum->setChecked(true);
    f.SorgulaClick();
    // The chassis is read from the form's model and the shown text through the grid's model, so
    // the date format checked is the one on screen.
    const int sase = f.model()->columnOf(QStringLiteral("SASI_NO")), sonraki = f.model()->columnOf(QStringLiteral("SONRAKI_GELIS"));
    QMap<QString, QString> gorunen;
    for (int r = 0; r < f.model()->rowCount(); ++r)
        gorunen.insert(f.model()->data(f.model()->index(r, sase)).toString(),
                       f.Grid->model()->index(r, sonraki).data().toString());
    EXPECT_EQ(gorunen.value(QStringLiteral("V1")), QStringLiteral("06.07.26 10:00"));
    EXPECT_EQ(gorunen.value(QStringLiteral("V4")), QString());
    EXPECT_EQ(gorunen.size(), 4);
}
