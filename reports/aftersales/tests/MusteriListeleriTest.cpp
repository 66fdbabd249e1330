// The contact lists: customer information forms, prospects, new service
// customers and the vehicles' owners with their insurance dates.
#include "reports/aftersales/MusteriListeleri.h"
#include "connection/DialogRunner.h"
#include "report/PageSetup.h"
#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "report/ReportDesigner.h"
#include "report/ReportEngine.h"
#include "reports/tests/ListelerFixture.h"
#include "reports/aftersales/AftersalesReports.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/ZipEntry.h"
#include "platform/Desktop.h"
#include "reports/menu/listem.h"
#include "aftersales/sms/SmsForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <QAbstractItemModel>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Test fixture for the contact lists: it seeds four CARI accounts and gives helpers that write
// ARAC vehicles and ISEMRI work orders, so each test only adds the rows its cases filter on.
class MusteriListeleri : public test::ListelerFixture {
protected:
    void SetUp() override
    {
        ListelerFixture::SetUp();
        // The base SetUp runs first so the schema and env exist before these rows; the doubled
        // quote in 'O''Brien Ltd' is the SQL escape, so the stored name holds one apostrophe.
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, TEL1) VALUES ('C1', 'Ali Usta', '111'),"
                               " ('C2', 'O''Brien Ltd', '222'), ('C3', 'Ayşe Kaya', '333'), ('C4', 'Zeki Er', '444')"));
    }
    // Writes one vehicle whose plate is "34 " plus the chassis, e.g. aracKarti("S1", "M1", 2025)
    // gives PLAKA "34 S1"; a default, invalid insurance date is bound as nullDate() rather than as
    // an empty value.
    void aracKarti(const char* sase, const char* model, int yil, const QDateTime& sgBas = {}, const QDateTime& sgBit = {})
    {
        db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, ARC_RENK_KODU, PLAKA, SGBASTRH,"
                               " SGBITRH) VALUES (:S, :M, :Y, 'BEY', :P, :B1, :B2)"),
                {{QStringLiteral("S"), QString::fromUtf8(sase)},
                 {QStringLiteral("M"), QString::fromUtf8(model)},
                 {QStringLiteral("Y"), yil},
                 {QStringLiteral("P"), QStringLiteral("34 ") + QString::fromUtf8(sase)},
                 {QStringLiteral("B1"), sgBas.isValid() ? QVariant(sgBas) : nullDate()},
                 {QStringLiteral("B2"), sgBit.isValid() ? QVariant(sgBit) : nullDate()}});
    }
    // Writes one open work order (KAPANDI 'H') of year 2026 whose ARAC_TIP is copied from the
    // vehicle's model code. The vehicle must be written first: for an unknown chassis the lookup
    // yields an empty model.
    void isEmri(const char* no, const char* sase, const char* cari, const QDateTime& giris, const QDateTime& trafik = {})
    {
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, ARAC_TIP, PLAKA_NO, SASI_NO,"
                               " ARAC_GIRIS_TRH, TESLIM_TRH, KAPANDI) VALUES (:N, 2026, 'B', :C, :M, 'P', :S, :G, :T, 'H')"),
                {{QStringLiteral("N"), QString::fromUtf8(no)},
                 {QStringLiteral("C"), QString::fromUtf8(cari)},
                 {QStringLiteral("S"), QString::fromUtf8(sase)},
                 {QStringLiteral("M"), scalarText(QStringLiteral("SELECT ARC_MODEL_KODU FROM ARAC WHERE SASE_NO=:S"),
                                                  {{QStringLiteral("S"), QString::fromUtf8(sase)}})},
                 {QStringLiteral("G"), giris},
                 {QStringLiteral("T"), trafik.isValid() ? QVariant(trafik) : nullDate()}});
    }
    // Reads the ARC_MODEL_KODU column whatever the statement selects, and returns its first value,
    // or an empty string when no row matches.
    QString scalarText(const QString& sql, const QVariantMap& binds)
    {
        const QStringList v = column(sql, binds, QStringLiteral("ARC_MODEL_KODU"));
        return v.value(0);
    }
};

} // namespace

// Criteria for customer information forms: two dated, invoice and delivery, plus model year, main
// model and customer code. The third form has no MB_NO, and no case lists it.
TEST_F(MusteriListeleri, CustomerInformationByDatesModelYearAndCode)
{
    aracKarti("S1", "M1", 2025);
    aracKarti("S2", "M2", 2026);
    // Preferences: type 2 rows name TV channels and type 3 rows name newspapers, both numbered by
    // T_NO. K1 points at number 1 of each; K2's channel 2 has no row, so its channel text is
    // expected to be empty.
    db.exec(QStringLiteral("INSERT INTO TERCIHLR (T_NO, T_TUR, T_ACIKLAMA) VALUES (1, 2, 'Kanal A'), (1, 3, 'Gazete B')"));
    // K1's invoice falls at 23:30 on 31.01 so that an end date of that day must still take it;
    // K2's birth date is the earliest day and must come back as null.
    db.exec(QStringLiteral("INSERT INTO MBILGFRM (MB_NO, MB_KOD, MB_AD, MB_SASE, MB_FATTRH, MB_TESTRH, MB_OGRENIM,"
                           " MB_TVKANAL1, MB_GAZETE1, MB_DTAR) VALUES"
                           " (1, 'K1', 'Ali', 'S1', :F1, :T1, 'Ü', 1, 1, :D1),"
                           " (2, 'K2', 'Veli', 'S2', :F2, :T2, 'X', 2, NULL, :D2),"
                           " (NULL, 'K3', 'Boş', 'S2', :F2, :T2, NULL, NULL, NULL, NULL)"),
            {{QStringLiteral("F1"), at(2026, 1, 31, 23, 30)},
             {QStringLiteral("T1"), at(2026, 2, 2)},
             {QStringLiteral("F2"), at(2026, 2, 1)},
             {QStringLiteral("T2"), at(2026, 2, 5)},
             {QStringLiteral("D1"), at(1980, 5, 6)},
             {QStringLiteral("D2"), at(1899, 12, 30)}});
    // One case: its name for failure output, an optional filler of the query form, and the MB_KOD
    // values expected in code order.
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    const QList<Case> cases{
        {"all filled forms", {}, {"K1", "K2"}},
        {"invoice to a day, its last hour included", [](TSorgu& s) { s.SorguStrB = QStringLiteral("31.01.2026"); }, {"K1"}},
        {"delivery from a day", [](TSorgu& s) { s.SorguStrX = QStringLiteral("03.02.2026"); }, {"K2"}},
        {"only a model year", [](TSorgu& s) { s.SorguStrQ = QStringLiteral("2026"); }, {"K2"}},
        {"main model", [](TSorgu& s) { s.SorguStrP = QStringLiteral("SEDAN"); }, {"K1"}},
        {"customer code", [](TSorgu& s) { s.SorguSecStr = QStringLiteral("K2"); }, {"K2"}},
    };
    // Each filler goes through tamam(), so an empty filler leaves the form as the dialog returns
    // it. The statement is built without an order, hence the ORDER BY added here for a stable
    // comparison.
    for (const Case& c : cases) {
        MusBilgiKriter k;
        QString hata;
        ASSERT_TRUE(MusBilgiKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        QVariantMap b;
        EXPECT_EQ(column(MusBilgiSql(k, &b) + QStringLiteral(" ORDER BY MBILGFRM.MB_KOD"), b, QStringLiteral("MB_KOD")),
                  c.beklenen)
            << c.ad;
    }
    // Display texts: education, preferences, and no birth date before day 100.
    QVariantMap b;
    // Default criteria, ordered by code, so the first row is K1 ('Ü', channel 1, newspaper 1) and
    // the second K2 ('X', no channel, earliest-day birth date).
    Query q(db, MusBilgiSql({}, &b) + QStringLiteral(" ORDER BY MBILGFRM.MB_KOD"));
    q.bindAll(b).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("OGRENIM")), QStringLiteral("ÜNİVERSİTE"));
    EXPECT_EQ(q.str(QStringLiteral("TVKANAL")), QStringLiteral("Kanal A"));
    EXPECT_EQ(q.str(QStringLiteral("GAZETE")), QStringLiteral("Gazete B"));
    EXPECT_EQ(q.date(QStringLiteral("DOGUM_TRH")), QDate(1980, 5, 6));
    ASSERT_TRUE(q.next());
    // An education code other than the known ones ('X') shows as an empty text, not as the raw
    // code.
    EXPECT_EQ(q.str(QStringLiteral("OGRENIM")), QString());
    EXPECT_EQ(q.str(QStringLiteral("TVKANAL")), QString());
    EXPECT_TRUE(q.isNull(QStringLiteral("DOGUM_TRH")));

    // Each layout prints its own two columns.
    for (int d = 0; d < MusBilgiDokumleri().size(); ++d) {
        const report::Document doc = report::Render(MusBilgiRaporu(db, {}, d, env));
        const QStringList t = doc.texts(1);
        EXPECT_TRUE(t.contains(QStringLiteral("Cari Kodu"))) << d;
        EXPECT_TRUE(t.contains(QStringLiteral("Ali"))) << d << t.join('|').toStdString();
    }
    // Layout 2 is the one that prints the education text.
    const report::Document tv = report::Render(MusBilgiRaporu(db, {}, 2, env));
    EXPECT_TRUE(tv.texts(1).contains(QStringLiteral("ÜNİVERSİTE")));
}

// Prospects filtered by likelihood state, active mark, fleet mark, the rival purchase state,
// record dates, salesperson and city.
TEST_F(MusteriListeleri, ProspectsByLikelihoodStateAndContactChannel)
{
    // PM_DURUM is '2', NULL, 'A' and '0'; PM_SONDURUM is 'B', 'A', 'R' and 'B'; FILOMUS is 'E',
    // NULL, 'H' and 'E'. The last two rows are recorded at 23:59 to test that an end day includes
    // its last minute.
    db.exec(QStringLiteral("INSERT INTO POTANMUS (PM_NO, PM_PER, PM_AD, PM_IL, PM_DURUM, PM_SONDURUM, FILOMUS, PM_IRTIBAT,"
                           " PM_TRH) VALUES"
                           " (1, 'P1', 'Ali', 'İSTANBUL', '2', 'B', 'E', 'Telefon', :T1),"
                           " (2, 'P1', 'Veli', 'ANKARA', NULL, 'A', NULL, NULL, :T2),"
                           " (3, 'P2', 'Can', 'İZMİR', 'A', 'R', 'H', 'Xfuar', :T3),"
                           " (4, 'P2', 'Ece', 'ANKARA', '0', 'B', 'E', 'W', :T3)"),
            {{QStringLiteral("T1"), at(2026, 1, 5)}, {QStringLiteral("T2"), at(2026, 2, 5)}, {QStringLiteral("T3"), at(2026, 3, 5, 23, 59)}});
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    // Worked cases: likelihood 0 matches both the NULL and the '0' state (Veli, Ece); fleet 2
    // matches 'H' and NULL (Veli, Can); SorguSecLInt1 3 matches the 'R' final state (Can); the
    // range 05.02 to 05.03 drops only Ali, recorded on 05.01.
    const QList<Case> cases{
        {"all", {}, {"Ali", "Veli", "Can", "Ece"}},
        {"likelihood %50", [](TSorgu& s) { s.SorguSecLInt = 2; }, {"Ali"}},
        {"likelihood %0 takes the empty state", [](TSorgu& s) { s.SorguSecLInt = 0; }, {"Veli", "Ece"}},
        {"active", [](TSorgu& s) { s.sec1 = 1; }, {"Can"}},
        {"fleet", [](TSorgu& s) { s.sec2 = 1; }, {"Ali", "Ece"}},
        {"not fleet, empty mark included", [](TSorgu& s) { s.sec2 = 2; }, {"Veli", "Can"}},
        {"bought from a rival", [](TSorgu& s) { s.SorguSecLInt1 = 3; }, {"Can"}},
        {"recorded to a day, its last minute included", [](TSorgu& s) { s.str1 = QStringLiteral("05.02.2026"); s.str2 = QStringLiteral("05.03.2026"); }, {"Veli", "Can", "Ece"}},
        {"salesperson and city", [](TSorgu& s) { s.SorguSecStr = QStringLiteral("P2"); s.SorguStrB = QStringLiteral("ANKARA"); }, {"Ece"}},
    };
    for (const Case& c : cases) {
        // The dialog sends -1 when no likelihood is chosen.
        TSorgu s = tamam([&](TSorgu& t) {
            // Set before the filler runs, so a case that chooses a likelihood overrides the -1
            // default.
            t.SorguSecLInt = -1;
            if (c.doldur)
                c.doldur(t);
        });
        PotMusKriter k;
        QString hata;
        ASSERT_TRUE(PotMusKriterOku(s, &k, &hata)) << c.ad;
        QVariantMap b;
        EXPECT_EQ(column(PotMusSql(k, &b) + QStringLiteral(" ORDER BY POTANMUS.PM_NO"), b, QStringLiteral("PM_AD")), c.beklenen)
            << c.ad;
    }
    // Contact channel display for default criteria: 'W' is shown as "Web", NULL as an empty text,
    // and 'Xfuar' comes back with a trailing space.
    QVariantMap b;
    PotMusKriter hepsi;
    EXPECT_EQ(column(PotMusSql(hepsi, &b) + QStringLiteral(" ORDER BY POTANMUS.PM_NO"), b, QStringLiteral("IRTIBAT")),
              (QStringList{"Telefon", "", "Xfuar ", "Web"}));
    // Default criteria give no subtitle; the active mark with type 2 must give exactly the string
    // expected here, spelling included.
    EXPECT_EQ(PotMusAltBaslik(hepsi), QString());
    hepsi.aktif = true;
    hepsi.tip = 2;
    EXPECT_EQ(PotMusAltBaslik(hepsi), QStringLiteral("Filo Olamyan Müşteriler"));
}

// New customers are vehicles whose first work order falls within the last N days counted back from
// the server's day.
TEST_F(MusteriListeleri, NewCustomersAreVehiclesFirstSeenWithinTheDays)
{
    // The server clock is pinned to 20.06.2026 09:00 because the statement is built from
    // ServerToday(db); every window below is counted back from that day.
    SetServerClock([](const Db&) { return QDateTime(QDate(2026, 6, 20), QTime(9, 0)); });
    aracKarti("YENI", "M1", 2024);
    aracKarti("ESKI", "M1", 2024);
    aracKarti("SINIR", "M2", 2026);
    // HIC gets no work order, so no case can list it.
    aracKarti("HIC", "M2", 2026);
    isEmri("W1", "YENI", "C1", at(2026, 6, 17));
    isEmri("W2", "ESKI", "C2", at(2026, 6, 17));
    isEmri("W3", "ESKI", "C2", at(2026, 5, 11)); // also 40 days ago
    isEmri("W4", "SINIR", "C3", at(2026, 6, 13, 0, 0)); // the first of the 7 days
    struct Case {
        const char* ad;
        YeniMusKriter k;
        QStringList beklenen;
    };
    // With 7 days the window starts on 13.06, so SINIR's 00:00 order counts, while ESKI's first
    // order, 11.05, is 40 days back. With 3 days only YENI's 17.06 remains. With 60 days ESKI
    // enters, and it is listed once although it has two orders.
    const QList<Case> cases{
        {"7 days", {7, {}, -1, -1, {}}, {"YENI", "SINIR"}},
        {"3 days", {3, {}, -1, -1, {}}, {"YENI"}},
        {"60 days", {60, {}, -1, -1, {}}, {"YENI", "ESKI", "SINIR"}},
        {"model", {7, QStringLiteral("VAN"), -1, -1, {}}, {"SINIR"}},
        {"model years", {7, {}, 2025, 2030, {}}, {"SINIR"}},
    };
    // Rows are compared by chassis in work order number order, so the expected lists follow W1, W2
    // and W4.
    for (const Case& c : cases) {
        QVariantMap b;
        EXPECT_EQ(column(YeniMusSql(c.k, ServerToday(db), &b) + QStringLiteral(" ORDER BY ISEMRI.IS_EMRI_NO"), b,
                         QStringLiteral("SASI_NO")),
                  c.beklenen)
            << c.ad;
    }
}

// " Ayarla" opens the report designer on the list's print; "Liste Dökümü"
// prints the list's rows in the built-in design until one is stored, then in
// the stored one.
TEST_F(MusteriListeleri, NewCustomerListDesignsItsPrintAndPrintsTheDesign)
{
    // The template is registered before the list opens, and the first print uses the built-in
    // design.
    RegisterYeniMusteriSablonu();
    SetServerClock([](const Db&) { return QDateTime(QDate(2026, 6, 20), QTime(9, 0)); });
    aracKarti("YENI", "M1", 2024);
    isEmri("W1", "YENI", "C1", at(2026, 6, 17));
    TSorgu s;
    // GeriDon 'T' and a 7 day window make the listing open with YENI's row without showing the
    // query dialog.
    s.GeriDon = QLatin1Char('T');
    s.sec1 = 7;
    auto f = YeniMusteriListesi(env, s);
    ASSERT_TRUE(f);
    f->show();
    f->open();
    ASSERT_NE(f->BtnAyarla, nullptr);
    EXPECT_EQ(f->BtnAyarla->text(), QStringLiteral(" Ayarla"));
    QList<QStringList> basilan;
    // Each preview appends the texts of its page 1, so the prints made before and after the design
    // can be compared.
    report::SetPreviewHook([&](const report::Document& d) { basilan << d.texts(1); });
    // The preview output is chosen so that "Liste Dökümü" goes to the hook rather than to a
    // printer or a file.
    f->CmbCikti->setCurrentText(report::OutputPreview);
    f->BtnListe->click();

    QStringList acilan;
    // Stands in for every modal dialog: it records the title, and in the designer renames the
    // Baslik element's text and stores the design with BtnSakla, then returns Rejected. The
    // previous runner is kept and restored after the click.
    const ModalRunner once = SetModalRunner([&](QDialog& d) {
        acilan << d.windowTitle();
        if (auto* t = qobject_cast<report::TRaporTasarim*>(&d)) {
            t->step(QStringLiteral("başlık"), [](report::Report& r) {
                if (report::Element* e = r.element(QStringLiteral("Baslik")))
                    e->text = QStringLiteral("YENİ MÜŞTERİLERİMİZ");
            });
            t->BtnSakla->click();
        }
        return int(QDialog::Rejected);
    });
    f->BtnAyarla->click();
    SetModalRunner(once);
    f->BtnListe->click();
    report::SetPreviewHook({});
    // Exactly one modal dialog opened, the designer, so storing needed no further confirmation
    // box.
    EXPECT_EQ(acilan, QStringList{QStringLiteral("Yeni Müşteri Raporu Dizayn")});
    ASSERT_EQ(basilan.size(), 2);
    for (const QString& t : {QStringLiteral("Yeni Müşteri"), QStringLiteral("YENI"), QStringLiteral("Ali Usta")})
        EXPECT_TRUE(basilan[0].contains(t)) << t.toStdString() << " in " << basilan[0].join(QLatin1Char('|')).toStdString();
    for (const QString& t : {QStringLiteral("YENİ MÜŞTERİLERİMİZ"), QStringLiteral("YENI"), QStringLiteral("Ali Usta")})
        EXPECT_TRUE(basilan[1].contains(t)) << t.toStdString() << " in " << basilan[1].join(QLatin1Char('|')).toStdString();
    // The stored design replaces the built-in heading instead of adding beside it, while the data
    // rows still print.
    EXPECT_FALSE(basilan[1].contains(QStringLiteral("Yeni Müşteri")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

// Vehicle owners between two account codes, with insurance start and end days and a model year.
TEST_F(MusteriListeleri, VehicleOwnersBetweenTwoCodesAndInsuranceDays)
{
    // S1's insurance ends at 23:30 on 31.12.2026, so an end day of 31.12.2026 must still take it.
    aracKarti("S1", "M1", 2024, at(2026, 1, 1), at(2026, 12, 31, 23, 30));
    aracKarti("S2", "M1", 2025, at(2026, 2, 1), at(2027, 1, 31));
    aracKarti("S3", "M2", 2025, at(2026, 3, 1), at(2027, 2, 28));
    isEmri("W1", "S1", "C1", at(2026, 1, 2));
    isEmri("W2", "S1", "C1", at(2026, 2, 2)); // the same owner twice: one row
    isEmri("W3", "S2", "C2", at(2026, 2, 2));
    isEmri("W4", "S3", "C4", at(2026, 3, 2));
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    // Code bounds C1 and C2 include both ends and drop S3, owned by C4; a start day of 01.02.2026
    // drops S1, which starts on 01.01.
    const QList<Case> cases{
        {"all", {}, {"S1", "S2", "S3"}},
        {"both code bounds included", [](TSorgu& s) { s.SorguSecStr = QStringLiteral("C1"); s.str3 = QStringLiteral("C2"); }, {"S1", "S2"}},
        {"insurance end to a day, its last hour included", [](TSorgu& s) { s.SorguStrY = QStringLiteral("31.12.2026"); }, {"S1"}},
        {"insurance start from a day", [](TSorgu& s) { s.SorguStrA = QStringLiteral("01.02.2026"); }, {"S2", "S3"}},
        {"model year", [](TSorgu& s) { s.SorguStrQ = QStringLiteral("2025"); }, {"S2", "S3"}},
    };
    for (const Case& c : cases) {
        SrArcKriter k;
        QString hata;
        ASSERT_TRUE(SrArcKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        QVariantMap b;
        EXPECT_EQ(column(SrArcSql(k, &b) + QStringLiteral(" ORDER BY Arac.SASE_NO"), b, QStringLiteral("SASE_NO")), c.beklenen)
            << c.ad;
    }
}

// With no matching rows, or with a field that fails to parse, each listing posts exactly one
// message and opens nothing.
TEST_F(MusteriListeleri, EmptyListsAndBadInputSayTheirMessagesAndNothingRuns)
{
    struct Case {
        const char* ad;
        std::function<void(ReportMenuEnv&, const TSorgu&)> liste;
        std::function<void(TSorgu&)> doldur;
        QString mesaj;
    };
    // Bad values cover a non-integer year ("20x6", "2026.5", "iki"), an impossible day (30.02) and
    // a reversed range; each message quotes the text typed.
    const QList<Case> cases{
        {"customer information, empty", &MusteriBilgiListele, {}, QStringLiteral("Verilen Sorguya Ait Bilgisi Yok")},
        {"new customers, empty", &YeniMusteriListe, {}, QStringLiteral("Verilen Sınırlara Dahil Kayıt Yok")},
        {"vehicle owners, empty", &SrArcListe, {}, QStringLiteral("Verilen Sınırlara Dahil Bilgi Yok")},
        {"customer information, model year", &MusteriBilgiListele, [](TSorgu& s) { s.SorguStrQ = QStringLiteral("20x6"); },
         QStringLiteral("Model Yılı tam sayı olmalıdır: 20x6")},
        {"vehicle owners, model year", &SrArcListe, [](TSorgu& s) { s.SorguStrQ = QStringLiteral("2026.5"); },
         QStringLiteral("Model Yılı tam sayı olmalıdır: 2026.5")},
        {"new customers, model year", &YeniMusteriListe, [](TSorgu& s) { s.str3 = QStringLiteral("iki"); },
         QStringLiteral("Model Yılı tam sayı olmalıdır: iki")},
        {"new customers, registration day", &YeniMusteriListe, [](TSorgu& s) { s.str4 = QStringLiteral("30.02.2026"); },
         QStringLiteral("Geçerli bir tarih giriniz: 30.02.2026")},
        {"prospects, birth day", &PotMusteriListele, [](TSorgu& s) { s.str3 = QStringLiteral("99.99.1999"); },
         QStringLiteral("Geçerli bir tarih giriniz: 99.99.1999")},
        {"customer information, delivery days reversed", &MusteriBilgiListele,
         [](TSorgu& s) { s.SorguStrX = QStringLiteral("02.01.2026"); s.SorguStrY = QStringLiteral("01.01.2026"); },
         QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz.")},
    };
    for (const Case& c : cases) {
        // Counting messages before each call checks for exactly one new message, not just that the
        // last one matches.
        const int once = messages.texts().size();
        c.liste(env, tamam(c.doldur));
        ASSERT_EQ(messages.texts().size(), once + 1) << c.ad;
        EXPECT_EQ(messages.texts().last(), c.mesaj) << c.ad;
    }
}

// "Sms Modülü" in the report menu opens the empty SMS window for a user with
// the SMS right; without it the node says so and opens nothing.
TEST_F(MusteriListeleri, TheSmsNodeOpensTheSmsWindow)
{
    // The menu is built from the registered after-sales reports, and it reads the company database
    // from ctx.
    RegisterAftersalesReports();
    ctx.Database1 = db;
    // Finds the SMS window among the visible top-level widgets, or returns null when none is
    // shown.
    const auto acikSms = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<aftersales::TFormSmsCek*>(w); f && f->isVisible())
                return f;
        return static_cast<aftersales::TFormSmsCek*>(nullptr);
    };
    // The SMS right is the user's diger12 field: "H" is tried first and must open nothing, then
    // "E" must open the window.
    for (const char* hak : {"H", "E"}) {
        SCOPED_TRACE(hak);
        ctx.AktifKullanici.diger12 = QString::fromLatin1(hak);
        messages.clear();
        TFormListe menu(ctx);
        menu.show();
        // The node is searched through the whole tree and must occur exactly once.
        const auto bulunan = menu.tvListe->findItems(SmsNodeText, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(bulunan.size(), 1);
        // The node chosen and double-clicked, as the menu's other reports are opened.
        menu.tvListe->setCurrentItem(bulunan.first());
        menu.tvListeDblClick();
        aftersales::TFormSmsCek* sms = acikSms();
        if (QString::fromLatin1(hak) == QStringLiteral("E")) {
            ASSERT_NE(sms, nullptr) << messages.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
            // Closed so that it cannot be found again as a visible window later in the test.
            sms->close();
        } else {
            EXPECT_EQ(sms, nullptr);
            EXPECT_FALSE(messages.texts().isEmpty());
        }
    }
}

// "Sıralama Değiş" opens the "SIRALAMA DEĞİŞTİR" box; "&Tamam" orders the
// list by the chosen item and names it in the heading, "&Vazgeç" changes
// nothing; "Yeni Döküm" previews the grid as it is shown.
TEST_F(MusteriListeleri, TheSortBoxOrdersTheListAndNewPrintShowsTheGrid)
{
    // Inserted in code order K1 Zerrin, K2 Ahmet, K3 Melek, so code order differs from both name
    // order and city order.
    db.exec(QStringLiteral("INSERT INTO MBILGFRM (MB_NO, MB_KOD, MB_AD, MB_IL) VALUES"
                           " (1, 'K1', 'Zerrin', 'ANKARA'), (2, 'K2', 'Ahmet', 'İZMİR'), (3, 'K3', 'Melek', 'ADANA')"));
    auto f = MusteriBilgiListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    f->show();
    const auto adlar = [&] {
        QStringList out;
        const int c = f->model()->columnOf(QStringLiteral("MB_AD"));
        for (int r = 0; r < f->model()->rowCount(); ++r)
            out << f->model()->index(r, c).data().toString();
        return out;
    };
    EXPECT_EQ(f->LblBaslik->text(), QStringLiteral("Cari Kodu Sıralı Liste"));
    EXPECT_EQ(adlar(), (QStringList{QStringLiteral("Zerrin"), QStringLiteral("Ahmet"), QStringLiteral("Melek")}));
    ASSERT_TRUE(f->BtnSiralama);
    EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("RgSiralama"))->isVisible()) << "no row of choices";

    // Handles the next top window: it skips any that is not the sort box, ticks the item's radio
    // button on its indicator side and then clicks "&Tamam" or "&Vazgeç". The button press that
    // opens the box comes after the handler is set.
    const auto sec = [&](const char* item, bool tamamla) {
        bool acildi = false;
        test::UsttekiPencereyle([&](QWidget* w) {
            auto* d = qobject_cast<report::TSiralamaDlg*>(w);
            if (!d)
                return false;
            acildi = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("SIRALAMA DEĞİŞTİR"));
            EXPECT_EQ(d->findChild<QGroupBox*>(QStringLiteral("RgSiralamaKriteri"))->title(),
                      QStringLiteral("Sıralama Kriteri"));
            for (QRadioButton* rb : d->findChildren<QRadioButton*>())
                if (rb->text() == QString::fromUtf8(item))
                    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(4, rb->height() / 2));
            QTest::mouseClick(tamamla ? d->BtnTamam : d->BtnVazgec, Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(f->BtnSiralama, Qt::LeftButton);
        EXPECT_TRUE(acildi) << item;
    };
    sec("Adı", true);
    EXPECT_EQ(f->LblBaslik->text(), QStringLiteral("Adı Sıralı Liste"));
    EXPECT_EQ(adlar(), (QStringList{QStringLiteral("Ahmet"), QStringLiteral("Melek"), QStringLiteral("Zerrin")}));
    sec("İli", false);
    EXPECT_EQ(f->LblBaslik->text(), QStringLiteral("Adı Sıralı Liste"));
    EXPECT_EQ(adlar().first(), QStringLiteral("Ahmet"));
    // Ordering by city gives ADANA (Melek), ANKARA (Zerrin) and İZMİR (Ahmet).
    sec("İli", true);
    EXPECT_EQ(f->LblBaslik->text(), QStringLiteral("İli Sıralı Liste"));
    EXPECT_EQ(adlar(), (QStringList{QStringLiteral("Melek"), QStringLiteral("Zerrin"), QStringLiteral("Ahmet")}));

    // The grid itself: its shown columns, in its order, under the heading.
    const int adres = f->model()->columnOf(QStringLiteral("MB_ADRES1"));
    ASSERT_GE(adres, 0);
    // Hiding the address column lets the print be checked to follow the grid's shown columns.
    f->Grid->setColumnHidden(adres, true);
    QList<report::Document> gosterilen;
    report::SetPreviewHook([&](const report::Document& d) { gosterilen << d; });
    ASSERT_TRUE(f->BtnYeniDokum);
    QTest::mouseClick(f->BtnYeniDokum, Qt::LeftButton);
    report::SetPreviewHook({});
    ASSERT_EQ(gosterilen.size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
    const QStringList t = gosterilen[0].texts(1);
    // The print's heading joins the list's title and the current sort heading.
    EXPECT_TRUE(t.contains(QStringLiteral("Müşteri Bilgileri Listesi - İli Sıralı Liste"))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cari Adı")));
    EXPECT_FALSE(t.contains(QStringLiteral("Adres 1"))) << "a hidden column is not printed";
    EXPECT_LT(t.indexOf(QStringLiteral("Melek")), t.indexOf(QStringLiteral("Ahmet"))) << "rows in the grid's order";

    // "Liste Dökümü" prints the list in the order chosen as well.
    report::SetPreviewHook([&](const report::Document& d) { gosterilen << d; });
    // "Liste Dökümü" first shows the options box; the handler accepts it with the layout already
    // ticked.
    test::UsttekiPencereyle([](QWidget* w) {
        auto* d = qobject_cast<TFormListeSecenek*>(w);
        if (d)
            QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
        return d != nullptr;
    });
    QTest::mouseClick(f->BtnListe, Qt::LeftButton);
    report::SetPreviewHook({});
    ASSERT_EQ(gosterilen.size(), 2);
    const QStringList liste = gosterilen[1].texts(1);
    // The second print keeps the city order chosen in the sort box: Melek, Zerrin, Ahmet.
    const qsizetype melek = liste.indexOf(QStringLiteral("Melek")), zerrin = liste.indexOf(QStringLiteral("Zerrin")),
                    ahmet = liste.indexOf(QStringLiteral("Ahmet"));
    ASSERT_GE(melek, 0) << liste.join('|').toStdString();
    EXPECT_LT(melek, zerrin);
    EXPECT_LT(zerrin, ahmet);
}

// Each list's print and export commands carry their own captions.
TEST_F(MusteriListeleri, TheListsCommandsCarryTheirCaptions)
{
    struct Case {
        const char* ad;
        std::function<std::unique_ptr<report::TListeForm>()> ac;
        QString liste, excel;
    };
    // The captions differ only by leading spaces, and each is compared exactly.
    const QList<Case> cases{
        {"customer information", [&]() -> std::unique_ptr<report::TListeForm> { return MusteriBilgiListesi(env, tamam()); },
         QStringLiteral("Liste Dökümü"), QStringLiteral("Excel")},
        {"prospects", [&]() -> std::unique_ptr<report::TListeForm> { return PotMusteriListesi(env, tamam()); },
         QStringLiteral("Liste Dökümü"), QStringLiteral(" Excel")},
        {"vehicle owners", [&]() -> std::unique_ptr<report::TListeForm> { return SrArcListesi(env, tamam()); },
         QStringLiteral(" Liste Dökümü"), QStringLiteral("  Excel")},
    };
    for (const Case& c : cases) {
        auto f = c.ac();
        ASSERT_TRUE(f) << c.ad;
        EXPECT_EQ(f->BtnListe->text(), c.liste) << c.ad;
        EXPECT_EQ(f->BtnExcel->text(), c.excel) << c.ad;
    }
}

// The vehicle-owner list's "  Excel" writes its query (the fields by name),
// not the grid under its captions.
TEST_F(MusteriListeleri, VehicleOwnerExcelWritesTheQuery)
{
    // The open-document hook catches the path of the exported file instead of opening it; the
    // shared strings of the workbook must hold the field name and not its caption.
    auto f = SrArcListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    QStringList acilan;
    SetOpenDocumentHook([&](const QString& p) { acilan << p; });
    f->BtnExcel->click();
    SetOpenDocumentHook({});
    ASSERT_EQ(acilan.size(), 1);
    const QString metinler = QString::fromUtf8(test::ZipEntry(acilan.first(), QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(metinler.contains(QStringLiteral("SASE_NO"))) << metinler.toStdString();
    EXPECT_FALSE(metinler.contains(QStringLiteral("Şasi No"))) << metinler.toStdString();
    // The exported file is removed so the test leaves no file behind.
    QFile::remove(acilan.first());
}

// "Liste Dökümü" shows the box "Liste Seçenekleri" with the five layouts:
// "&Tamam" prints the layout ticked, with its two columns, and the box opens
// the next time on that layout; closed otherwise it prints nothing.
TEST_F(MusteriListeleri, TheListPrintAsksForItsLayoutInTheListOptionsBox)
{
    db.exec(QStringLiteral("INSERT INTO MBILGFRM (MB_NO, MB_KOD, MB_AD, MB_TEL1, MB_SIRFAX, MB_EMAIL, MB_MESLEK) VALUES"
                           " (1, 'K1', 'Zerrin', '555 1', '555 2', 'z@ornek.tr', 'Mimar')"));
    auto f = MusteriBilgiListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    f->show();
    QList<report::Document> gosterilen;
    report::SetPreviewHook([&](const report::Document& d) { gosterilen << d; });
    // Cases run in order and carry state: the first closes the box and keeps layout 0 ticked, the
    // second ticks the Email layout and expects the box to open on 0, and the third expects index
    // 1, the layout the second case chose.
    struct Case {
        const char* duzen; // the layout ticked; nullptr closes the box
        int acik;          // the layout ticked when the box opens
        QStringList kolonlar;
    };
    const QList<Case> cases{
        {nullptr, 0, {}},
        {"Müş.Adı/Adresi/Email/Mesleği", 0, {"E-Mail", "z@ornek.tr", "Mesleği", "Mimar"}},
        {"Müş.Adı/Adresi/Tel/Fax", 1, {"Tel.", "555 1", "Fax.", "555 2"}},
    };
    for (const Case& c : cases) {
        gosterilen.clear();
        bool acildi = false;
        test::UsttekiPencereyle([&](QWidget* w) {
            auto* d = qobject_cast<TFormListeSecenek*>(w);
            if (!d)
                return false;
            acildi = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Liste Seçenekleri"));
            EXPECT_EQ(d->BtnTamam->text(), QStringLiteral("&Tamam"));
            QStringList duzenler;
            for (QRadioButton* rb : d->findChildren<QRadioButton*>()) {
                duzenler << rb->text();
                if (rb->isChecked()) {
                    // The radio button ticked when the box opens must be the layout stored by the
                    // previous accepted print.
                    EXPECT_EQ(rb->text(), MusBilgiDokumleri().at(c.acik));
                }
                if (c.duzen && rb->text() == QString::fromUtf8(c.duzen))
                    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(4, rb->height() / 2));
            }
            // The box lists the layouts exactly as MusBilgiDokumleri names them, in that order.
            EXPECT_EQ(duzenler, MusBilgiDokumleri());
            if (c.duzen)
                QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
            else
                d->reject();
            return true;
        });
        QTest::mouseClick(f->BtnListe, Qt::LeftButton);
        EXPECT_TRUE(acildi);
        if (!c.duzen) {
            EXPECT_TRUE(gosterilen.isEmpty());
            continue;
        }
        ASSERT_EQ(gosterilen.size(), 1) << c.duzen;
        const QStringList t = gosterilen[0].texts(1);
        EXPECT_TRUE(t.contains(QStringLiteral("Müşteri Bilgileri Listesi")));
        for (const QString& k : c.kolonlar)
            EXPECT_TRUE(t.contains(k)) << c.duzen << " " << k.toStdString() << " " << t.join('|').toStdString();
    }
    report::SetPreviewHook({});
}

// The print's heading names every date range given (by its end), each on a
// line of its own: with both, the invoice and the delivery range.
TEST_F(MusteriListeleri, TheCustomerInformationHeadingNamesEveryRangeGiven)
{
    // The fixture supplies one case for each combination of the two ranges, with the heading lines
    // expected; layout 0 is rendered for each case.
    for (const IkiAralik& c :
         ikiAralikBasliklari(QStringLiteral("Fatura Trh.Aralığı:"), QStringLiteral("Teslim Trh.Aralığı:"))) {
        MusBilgiKriter k;
        QString hata;
        ASSERT_TRUE(MusBilgiKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        EXPECT_EQ(aralikSatirlari(MusBilgiRaporu(db, k, 0, env)), c.baslik) << c.ad;
    }
}
