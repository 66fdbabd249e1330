/*
 * Exercises the warranty-claim forms against a test database seeded with work order IE1, one
 * warranty part and one warranty labour line. The fixture adds a second work order, extra free
 * part lines and claims saved through TFormClaim2 on demand. Tests drive TFormClaim2, the claim
 * list TFormClaimBr, the choice TFormClaimTipSec, the code list and code card, and the printed
 * claim form. They check stored rows, the recorded message texts and the documents caught by
 * report::SetPreviewHook. SetModalRunner replaces each modal run with a lambda that plays the
 * user, and TearDown resets it.
 */
#include "aftersales/AftersalesEntry.h"
#include "aftersales/AftersalesSchema.h"
#include "aftersales/claims/ClaimSablonu.h"
#include "aftersales/claims/Claims.h"
#include "aftersales/claims/HasarKod.h"
#include "aftersales/claims/forms/BrFCT.h"
#include "aftersales/claims/forms/Claimvarnek.h"
#include "aftersales/claims/forms/brClaim.h"
#include "connection/DialogRunner.h"
#include "controls/ColorButton.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "stock/cards/StokBr.h"
#include "workshop/workorders/forms/IEBr.h"
#include "report/LayoutDesign.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/TemplateStore.h"
#include "db/Schema.h"
#include "sql/SqlHelpers.h"
#include "money/Money.h"
#include "testsupport/AlanUzunlugu.h"
#include "util/Teshis.h"
#include "util/Utf8.h"
#include "testsupport/TestSupport.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <tuple>

namespace tornaly::aftersales {
namespace {

// Each test starts from the same seeded rows, and the session and database helpers come from
// test::DbTest.
class ClaimFormsTest : public test::DbTest {
protected:
    void registerSchema() override { aftersales::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // The working year here has the same value as the FYILI column of every row inserted
        // below.
        ctx.CalismaYiliNo = 2026;
        ctx.ClaimKodNo = 7;
        // The entry and delivery date both come from the same :T binding. The claim form's default
        // repair date is read from the work order; the damage-row test expects that value in
        // CL_TAMIRTRH.
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, SASI_NO, PLAKA_NO, KM, TESLIM_TRH, ARAC_GIRIS_TRH) "
                               "VALUES ('IE1', 2026, 'WVWZZZ1JZXW000001', '34ABC01', 45000, :T, :T)"),
                {{QStringLiteral("T"), QDateTime(QDate(2026, 3, 1), QTime())}});
        // P1 is 2 at 100, an amount of 200. The amount test and the discount case in the grid test
        // both start from this figure.
        db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, STOK_FIYATI, "
                               "GARANTI_TIPI) VALUES ('IE1', 2026, 1, 'P1', 2, 100, 'G')"));
        // IE1's only labour line, kind G. Its name "Fren ayarı" is what the report check in the
        // new-claim test looks for.
        db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, ARIZA_ADI, QTY, SURE, "
                               "ISCILIK_B_FIYATI, GARANTI_TIPI) VALUES ('IE1', 2026, 1, 'L1', 'Fren ayarı', 1, 2, 50, 'G')"));
    }
    void TearDown() override
    {
        // The modal runner and Targets are reset before the base teardown, so a lambda holding
        // references to a finished test's locals is never called again.
        SetModalRunner({});
        Targets().clear();
        DbTest::TearDown();
    }
    // A second work order, IE2, with one warranty part.
    void ikinciIsEmri()
    {
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, SASI_NO, PLAKA_NO, KM, TESLIM_TRH, ARAC_GIRIS_TRH) "
                               "VALUES ('IE2', 2026, 'WVWZZZ1JZXW000002', '34XYZ99', 9000, :T, :T)"),
                {{QStringLiteral("T"), QDateTime(QDate(2026, 3, 2), QTime())}});
        db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, STOK_FIYATI, "
                               "GARANTI_TIPI) VALUES ('IE2', 2026, 1, 'P2', 1, 40, 'G')"));
    }
    // Adds one more warranty part to IE1 under the given sequence number. Tests call it before a
    // second or third claim of IE1, so that claim has a line of its own; the grid test later finds
    // the claim number written to this line, or cleared from it.
    void serbestParca(int sira)
    {
        db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, STOK_FIYATI, "
                               "GARANTI_TIPI) VALUES ('IE1', 2026, :S, 'P9', 1, 10, 'G')"),
                {{QStringLiteral("S"), sira}});
    }
    // A claim of a work order (IE1 unless given) saved through the form with
    // its damage code and model.
    double formdanKaydet(const QString& hataKod, const QString& isemri = QStringLiteral("IE1"),
                         const QString& model = QStringLiteral("GOLF"))
    {
        // Mode 1 with number 0 opens a new claim for the work order. Only the vehicle model and
        // the damage code are filled, which is what the save requires. When the save is refused,
        // -1 is returned, so callers assert on a positive number.
        TFormClaim2 f(ctx, 1, isemri, 0);
        f.alan(QStringLiteral("CL_ARACTIP"))->setText(model);
        f.hata(QStringLiteral("CD_HATAKOD"))->setText(hataKod);
        f.BtnSakla->click();
        return f.claim().stored() ? f.claim().no() : -1;
    }
};

// The claim form writes the damage row, "Servis Onay", the repair and
// warranty dates and the failed part picked through "Seç"; the customer tab
// reads the customer's card.
TEST_F(ClaimFormsTest, DamageRowApprovalDatesAndPickedPartFromTheForm)
{
    // The customer card is linked to every work order by the UPDATE below; the customer tab is
    // expected to show its name and city.
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, ADRES_1, TEL1, SEMT, ILI) "
                           "VALUES ('C1', 'Deniz Yılmaz', 'Atatürk Cad. 5', '0212 555 00 00', 'Kadıköy', 'İstanbul')"));
    db.exec(QStringLiteral("UPDATE ISEMRI SET CARI_KOD = 'C1'"));
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    // Only the stock list is answered with a pick (number 5, code P-77); any other dialog is
    // rejected, so the rest of the test runs without user input.
    SetModalRunner([](QDialog& d) {
        if (auto* s = qobject_cast<stock::TFormStokBr*>(&d)) {
            s->secilen.StokNo = 5;
            s->secilen.StokKod = QStringLiteral("P-77");
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
    // bos() is false when the form has loaded the work order's data.
    ASSERT_FALSE(f.bos());
    EXPECT_EQ(f.cari(QStringLiteral("FIRMA_ADI"))->text(), QStringLiteral("Deniz Yılmaz"));
    EXPECT_EQ(f.cari(QStringLiteral("ILI"))->text(), QStringLiteral("İstanbul"));
    EXPECT_EQ(f.hata(QStringLiteral("CD_SIRANO"))->text(), QStringLiteral("01"));
    EXPECT_EQ(f.hata(QStringLiteral("CD_IMALATCI"))->text(), QStringLiteral("XXX"));
    EXPECT_EQ(f.tarih(QStringLiteral("CL_TAMIRTRH"))->date(), QDate(2026, 3, 1));
    f.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
    f.hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("E0210"));
    f.hata(QStringLiteral("CD_HATAACIK"))->setText(QStringLiteral("Silecek motoru"));
    f.ChkOnay->setChecked(true);
    f.tarih(QStringLiteral("CL_TAMIRTRH"))->setDate(QDate(2026, 3, 4));
    // The delivery date is set earlier than the repair date, and the read-back expects it stored
    // unchanged.
    f.tarih(QStringLiteral("CL_TESLIMTRH"))->setDate(QDate(2024, 6, 30));
    // "Seç" runs the stock list through the modal runner, so the failed-part field takes the stock
    // code the runner put into secilen.
    f.BtnYPSec->click();
    EXPECT_EQ(f.alan(QStringLiteral("CL_YPNO"))->text(), QStringLiteral("P-77"));
    f.BtnSakla->click();
    // On failure the last message is printed, which is usually the refusal reason.
    ASSERT_TRUE(f.claim().stored()) << messages.lastText().toStdString();
    const QVariantMap no{{QStringLiteral("N"), f.claim().no()}};
    const auto oku = [&](const char* sql) { return Deger(db, QString::fromLatin1(sql), no); };
    EXPECT_EQ(oku("SELECT CL_ONAY FROM CLAIMM WHERE CL_CLAIMNO = :N").toString(), QStringLiteral("E"));
    EXPECT_EQ(oku("SELECT CL_YPNO FROM CLAIMM WHERE CL_CLAIMNO = :N").toString().trimmed(), QStringLiteral("P-77"));
    EXPECT_EQ(Query::toDateTime(oku("SELECT CL_TAMIRTRH FROM CLAIMM WHERE CL_CLAIMNO = :N")).date(), QDate(2026, 3, 4));
    EXPECT_EQ(Query::toDateTime(oku("SELECT CL_TESLIMTRH FROM CLAIMM WHERE CL_CLAIMNO = :N")).date(), QDate(2024, 6, 30));
    EXPECT_EQ(oku("SELECT CD_HATAKOD FROM CLAIMD WHERE CD_CLAIMNO = :N").toString(), QStringLiteral("E0210"));
    EXPECT_EQ(oku("SELECT CD_HATAACIK FROM CLAIMD WHERE CD_CLAIMNO = :N").toString(), QStringLiteral("Silecek motoru"));
    // Screenshots of tabs 0 and 2 are written only when TORNALY_LOOK_DIR is set; nothing asserts
    // on them.
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        f.show();
        for (int i : {0, 2}) {
            f.PageControl1->setCurrentIndex(i);
            QApplication::processEvents();
            f.grab().save(QDir(dir).filePath(QStringLiteral("claim-form-entered-%1.png").arg(i)));
        }
    }
}

// The navigator moves among the work order's claims; an unsaved change stops it.
// Each code field drops down the codes of its own type; a picked code is
// saved with the claim. The hidden "Gönderme Bilgileri" tab shows what was
// sent and answered, and the save leaves those columns to their owners.
TEST_F(ClaimFormsTest, CodeFieldsListTheirTypesCodesAndTheSentTabStaysHidden)
{
    // One code per type (1 to 6 and 8) is inserted, so each code field's list holding exactly one
    // entry shows that the list is filtered by its own type.
    for (const auto& [tip, kod] : {std::pair{1, "K1"}, std::pair{2, "O1"}, std::pair{3, "N1"}, std::pair{4, "C1"},
                                   std::pair{5, "H1"}, std::pair{8, "U1"}, std::pair{6, "B1"}})
        db.exec(QStringLiteral("INSERT INTO CLKODTIP (CC_TIP, CC_KOD, CC_AD) VALUES (:T, :K, :A)"),
                {{QStringLiteral("T"), tip}, {QStringLiteral("K"), QString::fromLatin1(kod)},
                 {QStringLiteral("A"), QStringLiteral("Kod %1").arg(QString::fromLatin1(kod))}});
    const double no = formdanKaydet(QStringLiteral("E01"));
    ASSERT_GT(no, 0);
    // The sending date and the returned note are written straight into the table after the save;
    // the hidden tab must show them, and a later save must not overwrite them.
    db.exec(QStringLiteral("UPDATE CLAIMM SET CL_GONTRH = :G, CL_DONUSNOT = 'Parça iade edilsin' WHERE CL_CLAIMNO = :N"),
            {{QStringLiteral("G"), QDateTime(QDate(2026, 3, 10), QTime())}, {QStringLiteral("N"), no}});
    // Fields of the same type share a code: both approval types list O1, and both external types
    // list H1.
    struct Alan {
        const char* kolon;
        const char* kod; // the one code of the field's type
    } const alanlar[] = {{"CL_GARTIP", "K1"}, {"CL_ONAYTIP1", "O1"}, {"CL_ONAYTIP2", "O1"}, {"CL_NKOD", "N1"},
                         {"CL_CKOD", "C1"},   {"CL_HARICITIP1", "H1"}, {"CL_HARICITIP2", "H1"}, {"CL_YPFIRKOD", "U1"}};
    {
        TFormClaim2 f(ctx, 2, QString(), no);
        for (const Alan& a : alanlar) {
            SCOPED_TRACE(a.kolon);
            QComboBox* c = f.kodListesi(QString::fromLatin1(a.kolon));
            ASSERT_NE(c, nullptr);
            ASSERT_EQ(c->count(), 1);
            EXPECT_EQ(c->itemText(0), QString::fromLatin1(a.kod));
            // The combo's line edit is the field itself, so picking an entry writes the code into
            // what the save reads.
            EXPECT_EQ(c->lineEdit(), f.alan(QString::fromLatin1(a.kolon)));
            c->setCurrentIndex(0);
            EXPECT_EQ(f.alan(QString::fromLatin1(a.kolon))->text(), QString::fromLatin1(a.kod));
        }
        // The sending tab is the last page and must stay hidden even though it shows data.
        const int sekme = f.PageControl1->count() - 1;
        EXPECT_EQ(f.PageControl1->tabText(sekme), QStringLiteral("Gönderme Bilgileri"));
        EXPECT_FALSE(f.PageControl1->isTabVisible(sekme));
        EXPECT_EQ(f.gonderme(QStringLiteral("CL_GONTRH"))->text(), QStringLiteral("10.03.2026"));
        EXPECT_EQ(f.gonderme(QStringLiteral("CL_DONUSNOT"))->text(), QStringLiteral("Parça iade edilsin"));
        EXPECT_TRUE(f.gonderme(QStringLiteral("CL_DONUSNOT"))->isReadOnly());
        // The save happens inside the block, so the form is gone before the stored columns are
        // read below.
        f.BtnSakla->click();
    }
    // The stored values are trimmed before the compare, so any padding in the column does not
    // count.
    for (const Alan& a : alanlar)
        EXPECT_EQ(Deger(db, QStringLiteral("SELECT %1 FROM CLAIMM WHERE CL_CLAIMNO = :N").arg(QString::fromLatin1(a.kolon)),
                        {{QStringLiteral("N"), no}}).toString().trimmed(),
                  QString::fromLatin1(a.kod))
            << a.kolon;
    EXPECT_EQ(Deger(db, QStringLiteral("SELECT CL_DONUSNOT FROM CLAIMM WHERE CL_CLAIMNO = :N"), {{QStringLiteral("N"), no}})
                  .toString(),
              QStringLiteral("Parça iade edilsin"));
}

// An operation type picked from the list is stored as picked, whatever the
// length of its code (up to the three letters of `CLHATTIP.CH_KOD`), and its
// name shows beside it.
TEST_F(ClaimFormsTest, TheOperationTypePickedFromTheListIsStoredAsPicked)
{
    // Codes of one, two and three letters fill CLHATTIP; only the two- and three-letter ones are
    // picked below.
    for (const auto& [kod, ad] : {std::pair{"1", "Onarim"}, std::pair{"12", "Boya"}, std::pair{"123", "Kaporta"}})
        db.exec(QStringLiteral("INSERT INTO CLHATTIP (CH_KOD, CH_AD) VALUES (:K, :A)"),
                {{QStringLiteral("K"), QString::fromLatin1(kod)}, {QStringLiteral("A"), QString::fromLatin1(ad)}});
    ikinciIsEmri();
    // Each case saves on its own work order, the second on IE2, so each claim gets warranty lines
    // of its own.
    for (const auto& [kod, ad, isemri] : {std::tuple{"12", "Boya", "IE1"}, std::tuple{"123", "Kaporta", "IE2"}}) {
        SCOPED_TRACE(kod);
        messages.clear();
        TFormClaim2 f(ctx, 1, QString::fromLatin1(isemri), 0);
        // The form is shown and activated because the keyboard clicks below must reach a focused
        // combo in an active window.
        f.show();
        QApplication::setActiveWindow(&f);
        f.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
        f.hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("E01"));
        const int i = f.CmbIslemTip->findText(QString::fromLatin1(kod));
        ASSERT_GE(i, 0);
        // Picked with the keyboard from the list, as the user does.
        f.CmbIslemTip->setFocus();
        // Down is pressed once per step from the current index to the code's index, as a user
        // would pick it, rather than setting the index directly.
        for (int k = f.CmbIslemTip->currentIndex(); k < i; ++k)
            QTest::keyClick(f.CmbIslemTip, Qt::Key_Down);
        EXPECT_EQ(f.CmbIslemTip->currentText(), QString::fromLatin1(kod));
        EXPECT_EQ(f.LblIslemAciklama->text(), QString::fromLatin1(ad));
        f.BtnSakla->click();
        ASSERT_TRUE(f.claim().stored()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(Deger(db, QStringLiteral("SELECT CD_ISLEMTIP FROM CLAIMD WHERE CD_CLAIMNO = :N"),
                        {{QStringLiteral("N"), f.claim().no()}})
                      .toString(),
                  QString::fromLatin1(kod));
    }
}

// A company made before the operation type held three letters gets the wider
// column, its claims kept.
TEST_F(ClaimFormsTest, AnOlderCompanyGetsTheWiderOperationType)
{
    // A claim is saved first; the value stored in its three-letter column must survive the
    // narrowing and the migration.
    const double no = formdanKaydet(QStringLiteral("E01"));
    ASSERT_GT(no, 0);
    // SQLite cannot change a column's type with ALTER TABLE. The CREATE statement in sqlite_master
    // is rewritten under writable_schema, and schema_version is raised so the connection reloads
    // the changed definition.
    if (db.backend() == Backend::SQLite) {
        QString sql = Deger(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'CLAIMD'"))
                          .toString();
        ASSERT_TRUE(sql.contains(QStringLiteral("CD_ISLEMTIP VARCHAR(3)"))) << sql.toStdString();
        sql.replace(QStringLiteral("CD_ISLEMTIP VARCHAR(3)"), QStringLiteral("CD_ISLEMTIP VARCHAR(1)"));
        const qint64 v = Deger(db, QStringLiteral("PRAGMA schema_version")).toLongLong();
        db.exec(QStringLiteral("PRAGMA writable_schema = ON"));
        db.exec(QStringLiteral("UPDATE sqlite_master SET sql = :S WHERE type = 'table' AND name = 'CLAIMD'"),
                {{QStringLiteral("S"), sql}});
        db.exec(QStringLiteral("PRAGMA schema_version = %1").arg(v + 1));
        db.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
    } else {
        db.exec(QStringLiteral("ALTER TABLE CLAIMD ALTER COLUMN CD_ISLEMTIP TYPE VARCHAR(1)"));
    }
    // Cached prepared statements are dropped so the size check below reads the altered column, not
    // the old plan.
    db.clearStatementCache();
    ASSERT_EQ(db.columnSize(QStringLiteral("CLAIMD"), QStringLiteral("CD_ISLEMTIP")), 1);
    // The module's recorded schema version is set back, so ApplyMigrations treats this company
    // database as older and runs the widening step again.
    db.exec(QStringLiteral("UPDATE SCHEMA_SURUM SET SURUM = 11 WHERE MODUL = 'aftersales'"));
    ApplyMigrations(db, DatabaseKind::Company);
    db.clearStatementCache();
    EXPECT_EQ(db.columnSize(QStringLiteral("CLAIMD"), QStringLiteral("CD_ISLEMTIP")), 3);
    EXPECT_EQ(Deger(db, QStringLiteral("SELECT CD_ISLEMTIP FROM CLAIMD WHERE CD_CLAIMNO = :N"), {{QStringLiteral("N"), no}})
                  .toString(),
              QStringLiteral("1"));
    if (db.backend() == Backend::SQLite) {
        // integrity_check must answer "ok" after the hand-edited schema and the migration.
        EXPECT_EQ(Deger(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

// The claim form opens the warranty types (`CLGARTIP`) with the operation
// types: every row, by code, with its name, class and limit.
TEST_F(ClaimFormsTest, TheFormOpensTheWarrantyTypesWithTheOperationTypes)
{
    // The rows are inserted G2 first; the expectations below require the form to list them by
    // code, G1 first, with the fractional limit of G2 kept.
    for (const auto& [kod, ad, sinif, limit] :
         {std::tuple{"G2", "Kampanya", "K", 2500.5}, std::tuple{"G1", "Normal Garanti", "N", 10000.0}})
        db.exec(QStringLiteral("INSERT INTO CLGARTIP (GT_KOD, GT_AD, GT_SINIF, GT_LIMIT) VALUES (:K, :A, :S, :L)"),
                {{QStringLiteral("K"), QString::fromLatin1(kod)}, {QStringLiteral("A"), QString::fromLatin1(ad)},
                 {QStringLiteral("S"), QString::fromLatin1(sinif)}, {QStringLiteral("L"), limit}});
    const double no = formdanKaydet(QStringLiteral("E01"));
    ASSERT_GT(no, 0);
    TFormClaim2 f(ctx, 2, QString(), no);
    ASSERT_EQ(f.QGartip.size(), 2);
    EXPECT_EQ(f.QGartip[0].GT_KOD, QStringLiteral("G1"));
    EXPECT_EQ(f.QGartip[0].GT_AD, QStringLiteral("Normal Garanti"));
    EXPECT_EQ(f.QGartip[0].GT_SINIF, QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(f.QGartip[0].GT_LIMIT, 10000.0);
    EXPECT_EQ(f.QGartip[1].GT_KOD, QStringLiteral("G2"));
    EXPECT_DOUBLE_EQ(f.QGartip[1].GT_LIMIT, 2500.5);
}

// Checks the navigator buttons across three claims of IE1, and that a typed, unsaved change blocks
// navigation with a message.
TEST_F(ClaimFormsTest, NavigatorMovesAmongTheWorkOrdersClaims)
{
    const double ilk = formdanKaydet(QStringLiteral("H01"));
    serbestParca(2);
    const double ikinci = formdanKaydet(QStringLiteral("H02"));
    ASSERT_GT(ilk, 0);
    ASSERT_GT(ikinci, ilk);
    TFormClaim2 f(ctx, 2, QString(), ilk);
    // A claim opened by its number is the only one in the form, so "next" is disabled.
    EXPECT_FALSE(f.BtnSonraki->isEnabled()) << "a claim opened by number is the only one the form holds";
    serbestParca(3);
    // A new claim for IE1 already knows the two stored claims through nolar().
    TFormClaim2 g(ctx, 1, QStringLiteral("IE1"), 0);
    ASSERT_EQ(g.nolar().size(), 2u);
    g.hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("H03"));
    messages.clear();
    // The damage code was typed but not saved, so "first" is refused with the message and nothing
    // is stored.
    g.BtnIlk->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Değişikliği Saklayın yada İptal Ediniz"));
    EXPECT_FALSE(g.claim().stored());
    g.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
    g.BtnSakla->click();
    ASSERT_EQ(g.nolar().size(), 3u);
    struct Case {
        QPushButton* dugme;
        double beklenen;
        const char* hata;
    };
    // The moves go first, next, last, previous; the expected numbers are claim one, claim two, the
    // new third claim and claim two again. The damage code shown proves each claim was loaded, not
    // just its number.
    for (const Case& c : {Case{g.BtnIlk, ilk, "H01"}, Case{g.BtnSonraki, ikinci, "H02"}, Case{g.BtnSon, g.nolar().back(), "H03"},
                          Case{g.BtnOnceki, ikinci, "H02"}}) {
        c.dugme->click();
        EXPECT_DOUBLE_EQ(g.claim().no(), c.beklenen) << c.dugme->objectName().toStdString();
        EXPECT_EQ(g.hata(QStringLiteral("CD_HATAKOD"))->text(), QString::fromLatin1(c.hata));
    }
}

// The page start of "Garanti Talep Formu Sayfa Ayarı" (the first work-order
// design) moves the whole printed claim form: right and down, or left and up.
TEST_F(ClaimFormsTest, TheClaimFormMovesByItsPageStart)
{
    // bas() opens the stored claim and prints it; the first call, before any offset is saved, is
    // the reference print.
    const double no = formdanKaydet(QStringLiteral("H01"));
    ASSERT_GT(no, 0);
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    const auto bas = [&] {
        TFormClaim2 f(ctx, 2, QString(), no);
        f.show();
        QTest::mouseClick(f.BtnKleymFormu, Qt::LeftButton);
    };
    bas();
    // The page start is stored as OZEL3_S for x and OZEL3_U for y in the work-order layout row,
    // and each print follows its save.
    for (const QPoint start : {QPoint(12, 7), QPoint(-75, -20)}) {
        report::OpenLayout open = report::OpenLayoutRow(db, report::WorkOrderLayoutTable());
        report::LayoutRow values = open.row;
        values.set(QStringLiteral("OZEL3_S"), start.x());
        values.set(QStringLiteral("OZEL3_U"), start.y());
        report::SaveLayoutRow(db, report::WorkOrderLayoutTable(), open, values);
        bas();
    }
    report::SetPreviewHook({});
    // One reference print plus one print per offset gives three documents.
    ASSERT_EQ(shown.size(), 3) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    const QList<report::LayoutItem>& once = shown.at(0).pages.value(0).items;
    ASSERT_FALSE(once.isEmpty());
    for (int i = 1; i < shown.size(); ++i) {
        // Every item must sit exactly where the reference put it, moved by the offset: with (12,
        // 7) each rectangle moves 12 right and 7 down, with (-75, -20) 75 left and 20 up.
        const QPointF start = i == 1 ? QPointF(12, 7) : QPointF(-75, -20);
        const QList<report::LayoutItem>& sonra = shown.at(i).pages.value(0).items;
        ASSERT_EQ(sonra.size(), once.size());
        for (int k = 0; k < once.size(); ++k)
            EXPECT_EQ(sonra.at(k).rect, once.at(k).rect.translated(start)) << once.at(k).element.toStdString();
    }
}

// "Kleym &Formu" prints the claim the window holds, in the built-in form and
// in the stored "CLAIM" design: a new claim not saved yet (not the latest
// stored claim, which is another work order's) and a stored claim with what
// was typed into it since it was saved. "&Gar.Kartı" shows what was typed too.
TEST_F(ClaimFormsTest, TheClaimFormPrintsTheClaimTheWindowHolds)
{
    // The claim on IE2 with POLO and H99 is the latest stored claim; the print of IE1's new claim
    // must not show any of its values.
    ikinciIsEmri();
    const double baska = formdanKaydet(QStringLiteral("H99"), QStringLiteral("IE2"), QStringLiteral("POLO"));
    ASSERT_GT(baska, 0);
    RegisterClaimSablonu();
    const report::TemplateHolder* h = report::FindTemplateHolder(SablonClaim);
    ASSERT_TRUE(h);
    // The stored design starts from the built-in one. It adds the work order, vehicle type and
    // description to the detail band and a "ClaimHata" sub-detail with the damage code.
    report::Report tasarim = h->builtIn();
    tasarim.detail.height = 20;
    tasarim.detail.add(report::Field(0, 0, 40, 5, QStringLiteral("CL_ISEMRI")));
    tasarim.detail.add(report::Field(0, 6, 40, 5, QStringLiteral("CL_ARACTIP")));
    tasarim.detail.add(report::Field(0, 12, 80, 5, QStringLiteral("CL_ACIKLA")));
    report::SubDetail hatalar;
    hatalar.name = QStringLiteral("ClaimHata");
    hatalar.detail = report::Band(report::BandKind::SubDetail, hatalar.name, 5);
    hatalar.detail.add(report::Field(0, 0, 40, 5, QStringLiteral("CD_HATAKOD")));
    tasarim.subDetails = {hatalar};

    QList<report::Document> basilan;
    report::SetPreviewHook([&](const report::Document& d) { basilan << d; });
    const auto birak = qScopeGuard([] { report::SetPreviewHook({}); });
    // Typing goes through the keyboard after selectAll, so the typed text replaces the field's
    // content as a user's typing would.
    const auto yaz = [](QLineEdit* alan, const QString& metin) {
        alan->setFocus();
        alan->selectAll();
        QTest::keyClicks(alan, metin);
    };
    struct Case {
        const char* ad;
        int mode;
        QStringList tasarimda, herIkisinde, olmayan;
    };
    // tasarimda must appear in the stored design and on the warranty card, herIkisinde in every
    // print, olmayan in none. The stored case opens IE2's claim and types PASSAT and H77 over POLO
    // and H99.
    const Case cases[] = {
        {"new claim", 1, {QStringLiteral("IE1"), QStringLiteral("GOLF"), QStringLiteral("E0210")},
         {QStringLiteral("Silecek motoru")}, {QStringLiteral("IE2"), QStringLiteral("POLO"), QStringLiteral("H99")}},
        {"stored claim", 2, {QStringLiteral("IE2"), QStringLiteral("PASSAT"), QStringLiteral("H77")},
         {QStringLiteral("Silecek motoru")}, {QStringLiteral("POLO"), QStringLiteral("H99")}},
    };
    // The first pass prints with the built-in form. The second saves the design under "Claim"
    // before printing, so from then on the claim print uses it.
    for (const bool tasarimli : {false, true}) {
        if (tasarimli) {
            int surum = 0;
            report::SaveStoredTemplate(db, *h, report::SaveReportTemplate(tasarim, QStringLiteral("Claim")), surum, true);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.ad) + (tasarimli ? ", designed" : ", built-in"));
            // Mode 2 opens the IE2 claim by its number even though IE1 is passed; mode 1 starts a
            // new IE1 claim.
            TFormClaim2 f(ctx, c.mode, QStringLiteral("IE1"), c.mode == 2 ? baska : 0);
            f.show();
            // Each field is typed on the tab that holds it, so it is visible and can take keyboard
            // focus.
            f.PageControl1->setCurrentIndex(1);
            yaz(f.alan(QStringLiteral("CL_ARACTIP")), c.mode == 1 ? QStringLiteral("GOLF") : QStringLiteral("PASSAT"));
            yaz(f.hata(QStringLiteral("CD_HATAKOD")), c.mode == 1 ? QStringLiteral("E0210") : QStringLiteral("H77"));
            f.PageControl1->setCurrentIndex(3);
            yaz(f.alan(QStringLiteral("CL_ACIKLA")), QStringLiteral("Silecek motoru"));
            messages.clear();
            basilan.clear();
            // The warranty card first, before the claim form takes the fields in.
            if (!tasarimli)
                QTest::mouseClick(f.BtnGarKarti, Qt::LeftButton);
            QTest::mouseClick(f.BtnKleymFormu, Qt::LeftButton);
            ASSERT_EQ(basilan.size(), tasarimli ? 1 : 2) << messages.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(messages.texts(), QStringList{});
            for (int i = 0; i < basilan.size(); ++i) {
                // In the built-in pass the claim form itself is checked only for the description
                // and for the absent values; the card and the stored design must also hold the
                // typed work order, model and damage code.
                const bool kart = !tasarimli && i == 0;
                const QString sayfa = basilan.at(i).texts(1).join(QLatin1Char('|'));
                QStringList beklenen = c.herIkisinde;
                if (tasarimli || kart)
                    beklenen += c.tasarimda;
                for (const QString& t : beklenen)
                    EXPECT_TRUE(sayfa.contains(t)) << t.toStdString() << " in " << sayfa.toStdString();
                for (const QString& t : c.olmayan)
                    EXPECT_FALSE(sayfa.contains(t)) << t.toStdString() << " in " << sayfa.toStdString();
            }
        }
    }
}

// The built-in claim form prints every value whole: the heading's facts and
// a long damage description wrap within the margins, the labour code prints
// as it is ("ELK0210", not its first five letters) with the brand's operation
// code beside it where an external code makes it differ, and a code or name longer
// than its column wraps in a taller row; no text runs past its place.
TEST_F(ClaimFormsTest, TheBuiltInClaimFormPrintsEveryValueWhole)
{
    // The long Turkish names are there to force wrapping in the printed columns.
    const QString isAdi = QStringLiteral("Ön cam silecek motoru ve çubuğu değişimi");
    const QString parcaAdi = QStringLiteral("SİLECEK MOTORU ÖN KOMPLE BAĞLANTI ÇUBUKLU");
    // Every labour line of the work order gets the seven-letter code, longer than five letters,
    // and the long name.
    db.exec(QStringLiteral("UPDATE ISCILIK SET ARIZA_KODU = 'ELK0210', ARIZA_ADI = :A"), {{QStringLiteral("A"), isAdi}});
    db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR) VALUES (1, 'P1', :A)"),
            {{QStringLiteral("A"), parcaAdi}});
    QList<report::Document> basilan;
    report::SetPreviewHook([&](const report::Document& d) { basilan << d; });
    const auto birak = qScopeGuard([] { report::SetPreviewHook({}); });
    TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
    f.show();
    f.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
    f.alan(QStringLiteral("CL_GARTIP"))->setText(QStringLiteral("01"));
    const QString aciklama = QStringLiteral("Araç sahibi ön cam sileceğinin ara sıra durduğunu, yağmurda hiç çalışmadığını "
                                            "bildirdi; motor arızalı bulundu, bağlantı çubukları aşınmış, soket oksitlenmiş. "
                                            "Motor ve çubuklar değiştirildi, kablo demeti kontrol edildi.");
    f.alan(QStringLiteral("CL_ACIKLA"))->setText(aciklama);
    f.hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("H01"));
    // An external code typed on the labour line: the brand's operation code
    // prints beside the labour code.
    QLineEdit* harici = test::HucreyeYazarkenKal(f.GridIscilik, 0, 9, QStringLiteral("X"));
    ASSERT_TRUE(harici);
    QTest::keyClick(harici, Qt::Key_Return);
    QApplication::processEvents();
    QTest::mouseClick(f.BtnKleymFormu, Qt::LeftButton);
    ASSERT_EQ(basilan.size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
    const report::Document& d = basilan.front();
    // sag is the right margin's x position. The checks below allow 0.01 for rounding, so no text
    // may cross either margin.
    const double sag = d.page.pageSizeMm().width() - d.page.marginsMm.right();
    QString hepsi;
    for (int p = 1; p <= d.pageCount(); ++p)
        for (const report::LayoutItem& it : d.pages.at(p - 1).items) {
            if (it.text.isEmpty())
                continue;
            hepsi += it.text + QLatin1Char('|');
            SCOPED_TRACE(it.element.toStdString() + ": " + it.text.toStdString());
            EXPECT_GE(it.rect.left(), d.page.marginsMm.left() - 0.01);
            EXPECT_LE(it.rect.right(), sag + 0.01);
            // A wrapped item's measured height must fit its rectangle; an unwrapped item must fit
            // its width on each of its lines.
            if (it.wordWrap) {
                EXPECT_LE(report::TextHeightMm(it.text, it.font, it.rect.width()), it.rect.height() + 0.01);
            } else {
                for (const QString& satir : it.text.split(QLatin1Char('\n')))
                    EXPECT_LE(report::TextWidthMm(satir, it.font), it.rect.width() + 0.01);
            }
        }
    // Line breaks from wrapping become blanks, so a wrapped value can still be found whole in the
    // collected text.
    hepsi.replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QString& t : {QStringLiteral("ELK0210 (ELK02X)"), isAdi, parcaAdi, aciklama, QStringLiteral("WVWZZZ1JZXW000001"),
                             QStringLiteral("Kleym Tipi: 01"), QStringLiteral("34ABC01")})
        EXPECT_TRUE(hepsi.contains(t)) << t.toStdString() << " in " << hepsi.toStdString();
}

// "Si&l" on a new claim not saved yet asks "Kayıt Silinsin mi?" as on a
// stored one: only Yes throws the claim away.
TEST_F(ClaimFormsTest, DeletingANewClaimAsksFirst)
{
    // The new claim is never saved, so the CLAIMM count at the end stays 0 whatever the answers.
    TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
    f.show();
    f.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
    // No, Cancel and Yes are answered in turn. Each click asks exactly once, and only after Yes is
    // the form empty.
    for (const MsgButton cevap : {MsgNo, MsgCancel, MsgYes}) {
        messages.clear();
        messages.answer(cevap);
        f.BtnSil->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kayıt Silinsin mi?")});
        EXPECT_EQ(f.bos(), cevap == MsgYes);
    }
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM CLAIMM")).toInt(), 0);
}

// The labour grid takes the paint code (its name shows as "Boya Hata"), the
// external flag and code; the part grid takes the discount; Ctrl+Delete
// takes a row off the claim after "Kayıt Silinsin mi?" (only Yes), and the
// save frees its work-order line.
TEST_F(ClaimFormsTest, TheClaimGridsTakeTheirColumnsAndLoseARow)
{
    // Damage code B1 of type 6 is stored, and the labour grid's paint column looks it up.
    HasarKodSakla(db, 6, QStringLiteral("B1"), QStringLiteral("Çizik"), true);
    // A second free part gives the part grid two rows, so one can be removed and one kept.
    serbestParca(2);
    TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
    f.show();
    f.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
    f.hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("H01"));
    ASSERT_EQ(f.GridIscilik->model()->rowCount(), 1);
    ASSERT_EQ(f.GridParca->model()->rowCount(), 2);
    const auto yaz = [](QTableView* g, int satir, int kolon, const QString& metin) {
        QLineEdit* e = test::HucreyeYazarkenKal(g, satir, kolon, metin);
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto hucre = [](QTableView* g, int satir, int kolon) { return g->model()->index(satir, kolon).data().toString(); };
    // "b1" is typed in lower case; the cell shows "B1" and the next column its name, so the lookup
    // ignores case.
    yaz(f.GridIscilik, 0, 6, QStringLiteral("b1"));
    yaz(f.GridIscilik, 0, 8, QStringLiteral("E"));
    yaz(f.GridIscilik, 0, 9, QStringLiteral("HK1"));
    // A discount of 10 on P1 gives 2 × 100 × (100 − 10) / 100 = 180, shown as "180,00" in the
    // amount column.
    yaz(f.GridParca, 0, 3, QStringLiteral("10"));
    EXPECT_EQ(hucre(f.GridIscilik, 0, 6), QStringLiteral("B1"));
    EXPECT_EQ(hucre(f.GridIscilik, 0, 7), QStringLiteral("Çizik"));
    EXPECT_EQ(hucre(f.GridParca, 0, 4), QStringLiteral("180,00"));
    EXPECT_EQ(f.GridIscilik->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Boya Hata"));
    // The grid needs focus for the Ctrl+Delete key to reach it, and row 1, the extra part, is made
    // current.
    f.GridParca->setFocus();
    f.GridParca->setCurrentIndex(f.GridParca->model()->index(1, 0));
    for (const MsgButton cevap : {MsgNo, MsgCancel, MsgYes}) {
        messages.clear();
        messages.answer(cevap);
        QTest::keyClick(f.GridParca, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Kayıt Silinsin mi?")});
        EXPECT_EQ(f.GridParca->model()->rowCount(), cevap == MsgYes ? 1 : 2);
    }
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    ASSERT_TRUE(f.claim().stored()) << messages.lastText().toStdString();
    const QVariantMap no{{QStringLiteral("N"), f.claim().no()}};
    const auto deger = [&](const char* sql) { return Deger(db, QString::fromLatin1(sql), no); };
    EXPECT_EQ(deger("SELECT CS_BOYAKOD FROM CLAIMDI WHERE CS_CLAIMNO = :N").toString().trimmed(), QStringLiteral("B1"));
    EXPECT_EQ(deger("SELECT CS_HARICI FROM CLAIMDI WHERE CS_CLAIMNO = :N").toString().trimmed(), QStringLiteral("E"));
    EXPECT_EQ(deger("SELECT CS_HARICIKOD FROM CLAIMDI WHERE CS_CLAIMNO = :N").toString().trimmed(), QStringLiteral("HK1"));
    EXPECT_DOUBLE_EQ(deger("SELECT CS_ISKONTO FROM CLAIMDP WHERE CS_CLAIMNO = :N").toDouble(), 10);
    EXPECT_EQ(deger("SELECT COUNT(*) FROM CLAIMDP WHERE CS_CLAIMNO = :N").toInt(), 1);
    // With the one labour line marked external, the external total must equal the labour total.
    EXPECT_DOUBLE_EQ(deger("SELECT CL_TPLHARICI FROM CLAIMM WHERE CL_CLAIMNO = :N").toDouble(),
                     deger("SELECT CL_TPLISCILIK FROM CLAIMM WHERE CL_CLAIMNO = :N").toDouble());
    // The part taken off and saved away must leave its work-order line with no claim number.
    EXPECT_TRUE(SqlLookup(db, QStringLiteral("SELECT CLAIMNO FROM ISEAYRIN WHERE SIRANO = 2")).isNull())
        << "the row taken off leaves its work-order line free";
}

// A claim opened, stored or new, shows its labour and part lines: each grid
// has a header section per column, columns and rows of some size, and the
// cells read the lines' values where the view draws them.
TEST_F(ClaimFormsTest, AnOpenedClaimShowsItsLinesInTheGrids)
{
    // The first save takes L1 and P1; the new P9 line is added afterwards.
    const double no = formdanKaydet(QStringLiteral("H01"));
    ASSERT_GT(no, 0);
    serbestParca(2);
    struct Case {
        const char* ad;
        int mode;
        QStringList iscilik, parcalar; // the first column's texts
    };
    // The stored claim shows L1 and P1. A new claim shows no labour line, since L1 is on the
    // stored claim, and only P9 among the parts.
    const Case cases[] = {
        {"stored claim", 2, {QStringLiteral("L1")}, {QStringLiteral("P1")}},
        {"new claim", 1, {}, {QStringLiteral("P9")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        TFormClaim2 f(ctx, c.mode, QStringLiteral("IE1"), c.mode == 2 ? no : 0);
        ASSERT_FALSE(f.bos()) << messages.lastText().toStdString();
        f.show();
        QApplication::processEvents();
        // The labour grid has 10 columns and the part grid 5; every column and row must have some
        // size.
        for (const auto& [g, kodlar, kolonlar] : {std::tuple{f.GridIscilik, c.iscilik, 10}, std::tuple{f.GridParca, c.parcalar, 5}}) {
            SCOPED_TRACE(g->objectName().toStdString());
            EXPECT_EQ(g->horizontalHeader()->count(), kolonlar);
            EXPECT_GT(g->horizontalHeader()->height(), 0);
            ASSERT_EQ(g->verticalHeader()->count(), kodlar.size());
            for (int k = 0; k < kolonlar; ++k)
                EXPECT_GT(g->columnWidth(k), 0) << "column " << k;
            for (int r = 0; r < kodlar.size(); ++r) {
                EXPECT_GT(g->rowHeight(r), 0) << "row " << r;
                const QModelIndex i = g->model()->index(r, 0);
                EXPECT_EQ(i.data().toString(), kodlar.at(r));
                // A non-empty visual rectangle and indexAt round-tripping back to the same index
                // show that each cell is drawn where the model puts it.
                EXPECT_FALSE(g->visualRect(i).isEmpty());
                EXPECT_EQ(g->indexAt(g->visualRect(i).center()), i);
            }
        }
    }
}

// The part grid's "Tutar" is typed: the row keeps its price and quantity and
// takes the discount that gives the amount; an amount below 0 or above price
// x quantity is refused with a message and leaves the row; the save keeps
// the discount the amount gave.
TEST_F(ClaimFormsTest, ThePartGridsAmountIsTypedAndGivesTheDiscount)
{
    TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
    f.show();
    f.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
    f.hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("H01"));
    ASSERT_EQ(f.GridParca->model()->rowCount(), 1); // P1: 2 x 100
    const auto hucre = [&](int kolon) { return f.GridParca->model()->index(0, kolon).data().toString(); };
    struct Case {
        const char* yazilan;
        bool reddedilir;
        QString iskonto, tutar;
    };
    // P1 is worth 200. 150 gives 25 (100 − 150/200 × 100). 250 is above 200 and -1 is below 0, so
    // both are refused with one message each and 25 / 150,00 stay. 200 gives 0. 173,33 gives
    // 13,335, shown as 13,34.
    const Case cases[] = {
        {"150", false, QStringLiteral("25"), QStringLiteral("150,00")},
        {"250", true, QStringLiteral("25"), QStringLiteral("150,00")},
        {"-1", true, QStringLiteral("25"), QStringLiteral("150,00")},
        {"200", false, QStringLiteral("0"), QStringLiteral("200,00")},
        {"173,33", false, QStringLiteral("13,34"), QStringLiteral("173,33")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan);
        messages.clear();
        QLineEdit* e = test::HucreyeYazarkenKal(f.GridParca, 0, 4, QString::fromLatin1(c.yazilan));
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(messages.texts().size(), c.reddedilir ? 1 : 0) << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(hucre(3), c.iskonto);
        EXPECT_EQ(hucre(4), c.tutar);
    }
    // The total caption follows the last accepted amount.
    EXPECT_TRUE(f.LblToplam->text().contains(QStringLiteral("Parça: 173,33"))) << f.LblToplam->text().toStdString();
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    ASSERT_TRUE(f.claim().stored()) << messages.lastText().toStdString();
    const double isk = Deger(db, QStringLiteral("SELECT CS_ISKONTO FROM CLAIMDP WHERE CS_CLAIMNO = :N"),
                             {{QStringLiteral("N"), f.claim().no()}}).toDouble();
    // The stored discount is not the rounded 13,34: 200 × (100 − isk) / 100 must return 173.33
    // within 1e-9.
    EXPECT_NEAR(200 * (100 - isk) / 100, 173.33, 1e-9);
}

// The claim's grids and totals show amounts in the working year's money
// format (whole lira up to 2004); the quantity keeps its decimals.
TEST_F(ClaimFormsTest, ClaimMoneyShowsTheWorkingYearsDecimals)
{
    db.exec(QStringLiteral("UPDATE ISEAYRIN SET STOK_MIKTAR = 2.5, STOK_FIYATI = 1234.56 WHERE ISEMRI_NO = 'IE1'"));
    // 2.5 pieces at 1,234.56 come to 3,086.40.
    struct Case {
        const char* yil;
        const char* fiyat;
        const char* tutar;
    } const cases[] = {{"2004", "1.235", "3.086"}, {"2005", "1.234,56", "3.086,40"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = QLatin1String(c.yil);
        // The money formats are rebuilt after the working year changes; the form reads them when
        // it is constructed.
        SetupMoneyFormats(ctx);
        TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
        ASSERT_EQ(f.GridParca->model()->rowCount(), 1);
        const auto hucre = [&](int kolon) { return f.GridParca->model()->index(0, kolon).data().toString(); };
        // The quantity keeps "2,5" in both years. Price and amount are whole in the first case
        // ("1.235", "3.086") and carry two decimals in the second.
        EXPECT_EQ((QStringList{hucre(1), hucre(2), hucre(4)}),
                  (QStringList{QStringLiteral("2,5"), QString::fromUtf8(c.fiyat), QString::fromUtf8(c.tutar)}));
        // Matching up to "  Ara" checks the whole amount, not just a prefix of it.
        EXPECT_TRUE(f.LblToplam->text().contains(QStringLiteral("Parça: ") + QString::fromUtf8(c.tutar) + QStringLiteral("  Ara")))
            << f.LblToplam->text().toStdString();
    }
}

// "Model" looks its code up: the model and its claim vehicle type stand
// beside the field as it is typed and when a stored claim opens; a code no
// model has shows nothing.
TEST_F(ClaimFormsTest, TheModelCodeShowsItsModelAndClaimVehicleType)
{
    db.exec(QStringLiteral("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, CLAIM_ARCTIP) "
                           "VALUES ('GOLF', 'Golf 1.6', 'VW', 'GOLF16', 'X', '1J')"));
    // The label joins MODEL and CLAIM_ARCTIP of the model row whose code is typed.
    const QString golf = QStringLiteral("GOLF16  G.Talep Kod: 1J");
    TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
    f.show();
    QLineEdit* model = f.alan(QStringLiteral("CL_ARACTIP"));
    auto* bilgi = f.findChild<QLabel*>(QStringLiteral("LblModel"));
    ASSERT_TRUE(bilgi);
    EXPECT_EQ(bilgi->text(), QString());
    // The code is typed key by key, so the lookup runs on each change. "GOLX" matches no model and
    // leaves the label empty.
    for (const auto& [yazilan, gorunen] : {std::pair{"GOLX", QString()}, std::pair{"GOLF", golf}}) {
        model->clear();
        QTest::keyClicks(model, QLatin1String(yazilan));
        EXPECT_EQ(bilgi->text(), gorunen) << yazilan;
    }
    f.hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("H01"));
    f.BtnSakla->click();
    ASSERT_TRUE(f.claim().stored()) << messages.lastText().toStdString();
    // Reopening the stored claim by its number must show the same label without any typing.
    TFormClaim2 g(ctx, 2, QString(), f.claim().no());
    EXPECT_EQ(g.findChild<QLabel*>(QStringLiteral("LblModel"))->text(), golf);
}

// "&Sakla" with a required field left empty names the field, keeps what was
// typed and writes nothing.
TEST_F(ClaimFormsTest, ARefusedSaveNamesTheEmptyField)
{
    // IE3 has neither an entry nor a delivery date: the claim has no repair date.
    db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, SASI_NO, PLAKA_NO, KM) "
                           "VALUES ('IE3', 2026, 'WVWZZZ1JZXW000003', '34DEF03', 100)"));
    // IE3 has a warranty part, so only its missing repair date stops the save.
    db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, STOK_FIYATI, "
                           "GARANTI_TIPI) VALUES ('IE3', 2026, 1, 'P3', 1, 30, 'G')"));
    struct Durum {
        const char* isemri;
        const char* model;
        const char* hataKod;
        const char* alan;
    } const durumlar[] = {{"IE1", "", "H01", "Model"}, {"IE1", "GOLF", "", "HataKod"}, {"IE3", "GOLF", "H01", "Onarım Tarihi"}};
    // A snapshot of the whole database is compared after each refused save, to show that nothing
    // was written.
    const QStringList once = test::DatabaseSnapshot(db);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.alan);
        TFormClaim2 f(ctx, 1, QString::fromLatin1(d.isemri), 0);
        f.show();
        QTest::keyClicks(f.alan(QStringLiteral("CL_ARACTIP")), QString::fromLatin1(d.model));
        QTest::keyClicks(f.hata(QStringLiteral("CD_HATAKOD")), QString::fromLatin1(d.hataKod));
        messages.clear();
        QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("\"%1\" alanı boş bırakılamaz.").arg(QString::fromUtf8(d.alan))});
        EXPECT_FALSE(f.claim().stored());
        // The typed values stay in their fields after the refusal.
        EXPECT_EQ(f.alan(QStringLiteral("CL_ARACTIP"))->text(), QString::fromLatin1(d.model));
        EXPECT_EQ(f.hata(QStringLiteral("CD_HATAKOD"))->text(), QString::fromLatin1(d.hataKod));
        EXPECT_EQ(test::DatabaseSnapshot(db), once);
    }
}

// A claim typed and not saved keeps its window on Esc, "&Kapat" and the close
// box with the confirmation "Değişikliği Saklayın yada İptal Ediniz" (OK
// only), and so do lines that
// "Boştaki Kalemleri Ekle" added; after "İptal" or "&Sakla" the window closes
// without a word. An untouched claim, stored or new, closes on every way.
TEST_F(ClaimFormsTest, TheClaimKeepsUnsavedWorkOnEveryWayOut)
{
    const QString uyari = QStringLiteral("Değişikliği Saklayın yada İptal Ediniz");
    const double no = formdanKaydet(QStringLiteral("H01"));
    ASSERT_GT(no, 0);
    serbestParca(2);
    const QStringList once = test::DatabaseSnapshot(db);
    // Each closing way from test::kKapanisYollari is tried on an untouched stored claim and on an
    // untouched new one. Every one must close without a message.
    for (const test::KapanisDenemesi& d : test::kKapanisYollari)
        for (const int mode : {2, 1}) {
            SCOPED_TRACE(std::string(d.ad) + (mode == 1 ? ", new" : ", stored"));
            TFormClaim2 f(ctx, mode, QStringLiteral("IE1"), mode == 2 ? no : 0);
            f.show();
            messages.clear();
            test::Birak(&f, d.yol, f.BtnKapat);
            EXPECT_EQ(messages.texts(), QStringList{});
            EXPECT_FALSE(f.isVisible());
        }
    {
        TFormClaim2 f(ctx, 2, QString(), no);
        f.show();
        f.PageControl1->setCurrentIndex(3);
        QLineEdit* aciklama = f.alan(QStringLiteral("CL_ACIKLA"));
        // test::AlanaYaz leaves "xy" in the description; every closing way must then ask with the
        // confirmation, offer only OK and keep the text.
        test::AlanaYaz(aciklama);
        test::HerYoldaSorar(&f, f.BtnKapat, messages, uyari, std::nullopt);
        ASSERT_FALSE(messages.entries().isEmpty());
        EXPECT_EQ(messages.entries().last().icon, MsgIcon::Confirmation) << "a confirmation, not a warning";
        EXPECT_EQ(int(messages.entries().last().buttons), int(MsgOk));
        EXPECT_EQ(aciklama->text(), QStringLiteral("xy"));
        // Yes answers the cancel's question; cancelling restores the stored, empty description,
        // and Esc then closes without asking.
        messages.answer(MsgYes);
        f.BtnIptal->click();
        EXPECT_EQ(aciklama->text(), QString());
        test::EscSormadanKapatir(&f, messages);
    }
    EXPECT_EQ(test::DatabaseSnapshot(db), once) << "nothing stored";
    {
        // "Boştaki Kalemleri Ekle" adds the free P9 line to the stored claim, giving two parts.
        // That counts as an unsaved change until "&Sakla".
        TFormClaim2 f(ctx, 2, QString(), no);
        f.show();
        f.BtnBostaki->click();
        ASSERT_EQ(f.claim().parcalar.size(), 2u);
        test::HerYoldaSorar(&f, f.BtnKapat, messages, uyari, std::nullopt);
        f.BtnSakla->click();
        test::EscSormadanKapatir(&f, messages);
    }
    // After the save the added line carries the claim's number.
    EXPECT_DOUBLE_EQ(SqlLookup(db, QStringLiteral("SELECT CLAIMNO FROM ISEAYRIN WHERE SIRANO = 2")).toDouble(), no);
}

// Started with the argument "D", closing a claim with unsaved changes first
// names each dataset that holds them: "M" the claim, "D" its damage row, "DI"
// its labour rows, "DP" its part rows; then the closing box. Started without
// it, only the closing box.
TEST_F(ClaimFormsTest, StartedWithDTheClosingNamesTheUnsavedDatasets)
{
    const QString uyari = QStringLiteral("Değişikliği Saklayın yada İptal Ediniz");
    const double no = formdanKaydet(QStringLiteral("H01"));
    ASSERT_GT(no, 0);
    // The guard clears the start parameters even when an assertion fails, so the "D" argument
    // never leaks into later tests.
    auto geri = qScopeGuard([] { BaslangicParametreleri().clear(); });
    const auto hucreyeYaz = [](QTableView* g, int kolon, const QString& metin) {
        QLineEdit* e = test::HucreyeYazarkenKal(g, 0, kolon, metin);
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto aciklama = [](TFormClaim2& f) {
        f.PageControl1->setCurrentIndex(3);
        test::AlanaYaz(f.alan(QStringLiteral("CL_ACIKLA")));
    };
    const auto hata = [](TFormClaim2& f) {
        f.PageControl1->setCurrentIndex(0);
        test::AlanaYaz(f.hata(QStringLiteral("CD_HATAACIK")));
    };
    const auto iscilik = [&](TFormClaim2& f) { hucreyeYaz(f.GridIscilik, 6, QStringLiteral("B1")); };
    const auto parca = [&](TFormClaim2& f) { hucreyeYaz(f.GridParca, 3, QStringLiteral("10")); };
    struct Durum {
        const char* ad;
        QStringList parametreler;
        std::function<void(TFormClaim2&)> degistir;
        QStringList beklenen;
    };
    const QStringList d{QStringLiteral("tornaly"), QStringLiteral("D")};
    // Each case changes one dataset and expects its name before the closing box. The mixed case
    // expects "M" before "DP". Without "D" only the box appears.
    const QList<Durum> durumlar{
        {"claim", d, aciklama, {QStringLiteral("M"), uyari}},
        {"damage row", d, hata, {QStringLiteral("D"), uyari}},
        {"labour rows", d, iscilik, {QStringLiteral("DI"), uyari}},
        {"part rows", d, parca, {QStringLiteral("DP"), uyari}},
        {"claim and part rows", d, [&](TFormClaim2& f) { aciklama(f); parca(f); },
         {QStringLiteral("M"), QStringLiteral("DP"), uyari}},
        {"without the argument", {QStringLiteral("tornaly")}, aciklama, {uyari}}};
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        BaslangicParametreleri() = c.parametreler;
        TFormClaim2 f(ctx, 2, QString(), no);
        f.show();
        // The change is made after the form is shown with the case's parameters already in place.
        c.degistir(f);
        messages.clear();
        f.BtnKapat->click();
        EXPECT_EQ(messages.texts(), c.beklenen);
        // After the messages the window must still be open.
        EXPECT_TRUE(f.isVisible());
        // The parameters are set back to the program name alone before cancelling, and Yes answers
        // the cancel's question, so the Esc that follows closes without a word.
        BaslangicParametreleri() = {QStringLiteral("tornaly")};
        messages.answer(MsgYes);
        f.BtnIptal->click();
        test::EscSormadanKapatir(&f, messages);
    }
}

// Mode 3 returns the claim's number, work order and chassis together and keeps
// its window; nothing chosen leaves the result as it was. The main window's
// menu opens the list.
TEST_F(ClaimFormsTest, ClaimListModeThreeAndTheMenuEntry)
{
    const double acik = formdanKaydet(QStringLiteral("H01"));
    serbestParca(2);
    const double faturali = formdanKaydet(QStringLiteral("H02"));
    // The second claim is marked invoiced, so mode 3, which shows uninvoiced claims only, lists
    // one row.
    db.exec(QStringLiteral("UPDATE CLAIMM SET CL_FATURA = 'E' WHERE CL_CLAIMNO = :N"), {{QStringLiteral("N"), faturali}});
    QWidget sahip;
    QList<TFormClaimBr*> pencereler;
    bool sec = true;
    // Only the claim list is handled. It checks the row count and the locked invoice filter, then
    // either rejects or selects row 0 and clicks "&Seç", returning the dialog's own result.
    SetModalRunner([&](QDialog& d) {
        auto* b = qobject_cast<TFormClaimBr*>(&d);
        if (!b)
            return int(QDialog::Rejected);
        pencereler << b;
        EXPECT_EQ(b->rowCount(), 1) << "uninvoiced claims only";
        EXPECT_FALSE(b->RgFatura->isEnabled());
        if (!sec)
            return int(QDialog::Rejected);
        b->Grid->setCurrentIndex(b->Grid->model()->index(0, 0));
        b->BtnSec->click();
        return b->result();
    });
    TypeClaim t;
    ASSERT_TRUE(ClaimListeGoster(ctx, 3, t, &sahip));
    EXPECT_DOUBLE_EQ(t.ClaimNo, acik);
    EXPECT_EQ(t.IENO, QStringLiteral("IE1"));
    EXPECT_EQ(t.SaseNo, QStringLiteral("WVWZZZ1JZXW000001"));
    sec = false;
    // The second call rejects, and the marker in IENO shows that a failed pick leaves the result
    // untouched.
    t.IENO = QStringLiteral("KALSIN");
    EXPECT_FALSE(ClaimListeGoster(ctx, 3, t, &sahip));
    EXPECT_EQ(t.IENO, QStringLiteral("KALSIN"));
    // Both calls reached the same window object, and it is hidden after the pick.
    ASSERT_EQ(pencereler.size(), 2);
    EXPECT_EQ(pencereler[0], pencereler[1]) << "one list window serves every call";
    EXPECT_FALSE(pencereler[1]->isVisible());

    // The entry points are registered afresh and the user gets the claim permission, so the menu
    // command is enabled and opens the list.
    Targets().clear();
    RegisterEntryPoints();
    ctx.AktifKullanici.claim = QStringLiteral("Y");
    QStringList acilan;
    SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        return int(QDialog::Rejected);
    });
    TAnaForm main(ctx);
    main.show();
    ASSERT_TRUE(main.isCommandEnabled(QStringLiteral("GarantiTalep1")));
    main.triggerCommand(QStringLiteral("GarantiTalep1"));
    // The dialog is recognised by the object name its constructor sets.
    EXPECT_EQ(acilan, QStringList{QStringLiteral("FormClaimBr")});
}

// The claim choice has its caption, and says why "&Yeni " is disabled when
// the work order has no unclaimed warranty line (kind G or I).
TEST_F(ClaimFormsTest, TheClaimChoiceNamesItselfAndSaysWhyNoNewClaim)
{
    struct Case {
        const char* ad;
        const char* tur; // the kind of IE1's lines
        bool yeni;
        QString metin;
    };
    const Case cases[] = {
        {"warranty lines", "G", true, QStringLiteral("Claim yapılmamış kalemler var!")},
        {"goodwill lines", "I", true, QStringLiteral("Claim yapılmamış kalemler var!")},
        {"customer lines", "M", false, QStringLiteral("IE1 Garantiye ait işçilik/parça bulunamadı!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        for (const char* t : {"ISEAYRIN", "ISCILIK"})
            db.exec(QStringLiteral("UPDATE %1 SET GARANTI_TIPI = :G").arg(QString::fromLatin1(t)),
                    {{QStringLiteral("G"), QString::fromLatin1(c.tur)}});
        TFormClaimTipSec f(ctx, QStringLiteral("IE1"));
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Garanti Talebi Seç"));
        EXPECT_EQ(f.BtnYeni->isEnabled(), c.yeni);
        EXPECT_EQ(f.LblVar->text(), c.metin);
        EXPECT_TRUE(f.LblVar->isVisible());
    }
}

// Walks the new-claim path from the choice through the claim form, then checks the mode-2 list's
// filter before and after invoicing.
TEST_F(ClaimFormsTest, NewClaimThroughChoiceFormAndList)
{
    // The choice: no claim yet, free lines: only "&Yeni " works.
    {
        // IE1 has no claim yet, so "&Seç" is disabled while free lines enable "&Yeni ".
        TFormClaimTipSec f(ctx, QStringLiteral("IE1"));
        EXPECT_FALSE(f.BtnSec->isEnabled());
        EXPECT_TRUE(f.BtnYeni->isEnabled());
        EXPECT_EQ(f.LblVar->text(), QStringLiteral("Claim yapılmamış kalemler var!"));
    }
    // ClaimIsemriAc: the choice says new, the form fills the model and saves.
    int step = 0;
    // The choice answers "new" through BtnYeniClick. The claim form must open once with IE1's
    // labour and part line, save, and render a report holding the labour name and the work order.
    SetModalRunner([&](QDialog& d) {
        if (auto* t = qobject_cast<TFormClaimTipSec*>(&d)) {
            t->BtnYeniClick();
            return t->result();
        }
        if (auto* c = qobject_cast<TFormClaim2*>(&d)) {
            ++step;
            EXPECT_EQ(c->windowTitle(), QStringLiteral("Garanti Kleym Formu"));
            EXPECT_EQ(c->GridIscilik->model()->rowCount(), 1);
            EXPECT_EQ(c->GridParca->model()->rowCount(), 1);
            c->alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
            c->hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("H01"));
            c->BtnSakla->click();
            EXPECT_TRUE(c->claim().stored()) << messages.lastText().toStdString();
            const report::Document doc = report::Render(ClaimRaporu(db, c->claim()));
            const QString all = doc.texts(1).join(QLatin1Char('|'));
            EXPECT_TRUE(all.contains(QStringLiteral("Fren ayarı"))) << all.toStdString();
            EXPECT_TRUE(all.contains(QStringLiteral("İşemri No: IE1"))) << all.toStdString();
            return int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
    ClaimIsemriAc(ctx, QStringLiteral("IE1"), 2026);
    EXPECT_EQ(step, 1);
    ASSERT_EQ(Deger(db, QStringLiteral("SELECT COUNT(*) FROM CLAIMM")).toInt(), 1);
    // The list in mode 2 shows approved, uninvoiced claims only.
    db.exec(QStringLiteral("UPDATE CLAIMM SET CL_DURUM = 'O', CL_FATURA = 'H'"));
    TFormClaimBr list(ctx, 2);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_FALSE(list.RgDurum->isEnabled());
    // Once the claim is invoiced, running the filter again re-queries and the list empties.
    db.exec(QStringLiteral("UPDATE CLAIMM SET CL_FATURA = 'E'"));
    list.BtnFiltreleClick();
    EXPECT_EQ(list.rowCount(), 0);
}

// The claim form's paired fields stand under the captions the clerk knows
// them by, each pair beside its caption.
TEST_F(ClaimFormsTest, PairedFieldsShareOneCaption)
{
    const double no = formdanKaydet(QStringLiteral("E01"));
    ASSERT_GT(no, 0);
    TFormClaim2 f(ctx, 2, QString(), no);
    // Each caption's buddy is a container widget, and every field of the pair must sit inside it.
    const struct {
        const char* baslik;
        std::vector<const char*> kolonlar;
    } ciftler[] = {
        {"Onay Tip1/Tip2/Kod", {"CL_ONAYTIP1", "CL_ONAYTIP2", "CL_ONAYKOD"}},
        {"Y.P. Önceki KM/İ.E.", {"CL_YPOKM", "CL_YPOIE"}},
        {"İmal.Kod/Firma Adı", {"CL_YPFIRKOD", "CL_YPFIRMA"}},
    };
    for (const auto& c : ciftler) {
        SCOPED_TRACE(c.baslik);
        QLabel* etiket = nullptr;
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(c.baslik))
                etiket = l;
        ASSERT_NE(etiket, nullptr);
        ASSERT_NE(etiket->buddy(), nullptr);
        for (const char* k : c.kolonlar)
            EXPECT_TRUE(etiket->buddy()->isAncestorOf(f.alan(QString::fromLatin1(k)))) << k;
    }
    QLabel* cevap = nullptr;
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Cevap Tarihi / Açıklama"))
            cevap = l;
    ASSERT_NE(cevap, nullptr);
    // The reply caption and the reply note's field share a parent, two levels above the field.
    EXPECT_EQ(cevap->parentWidget(), f.gonderme(QStringLiteral("CL_DONUSNOT"))->parentWidget()->parentWidget());
}

// "Form No Değiştir": the dialog refuses a number another claim holds and
// stays open on it; a free number moves the claim, and the form shows it.
TEST_F(ClaimFormsTest, RenumberingDialogRefusesAUsedNumber)
{
    const double ilk = formdanKaydet(QStringLiteral("H01"));
    serbestParca(2);
    const double ikinci = formdanKaydet(QStringLiteral("H02"));
    ASSERT_GT(ikinci, ilk);
    {
        TFormClaimNo d(ctx, ilk);
        // The old number is shown with the ",0" money format.
        EXPECT_EQ(d.EdEski->text(), FormatMoney(ilk, QStringLiteral(",0")));
        // Text that is not a number is refused with a message naming it, and the dialog is not
        // accepted.
        d.EdYeni->setText(QStringLiteral("on iki"));
        messages.clear();
        d.BtnTamam->click();
        EXPECT_EQ(messages.lastText(), QStringLiteral("\"on iki\" geçerli bir sayı değil."));
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        // A number another claim holds is refused. YeniNo stays -1, and the claim keeps its old
        // number.
        d.EdYeni->setText(QString::number(ikinci, 'f', 0));
        d.BtnTamam->click();
        EXPECT_EQ(messages.lastText(), QStringLiteral("Verilen Nolu Claim Mevcut!,Lütfen Yeni bir tane giriniz."));
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        EXPECT_DOUBLE_EQ(d.YeniNo, -1);
        EXPECT_EQ(Deger(db, QStringLiteral("SELECT COUNT(*) FROM CLAIMM WHERE CL_CLAIMNO = :N"),
                        {{QStringLiteral("N"), ilk}}).toInt(), 1);
        if (const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            d.show();
            QApplication::processEvents();
            d.grab().save(QDir(dir).filePath(QStringLiteral("claim-renumber.png")));
        }
    }
    {
        // A database failure: "Hata :" and the database's words; the dialog stays open, nothing moves.
        db.exec(QStringLiteral("ALTER TABLE ISCILIK RENAME TO ISCILIK_YOK"));
        TFormClaimNo d(ctx, ilk);
        d.EdYeni->setText(QStringLiteral("700"));
        messages.clear();
        d.BtnTamam->click();
        EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Hata :"))) << messages.lastText().toStdString();
        EXPECT_GT(messages.lastText().size(), 6);
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(Deger(db, QStringLiteral("SELECT COUNT(*) FROM CLAIMM WHERE CL_CLAIMNO = :N"),
                        {{QStringLiteral("N"), ilk}}).toInt(), 1);
        db.exec(QStringLiteral("ALTER TABLE ISCILIK_YOK RENAME TO ISCILIK"));
    }
    // The runner types 600 into the renumbering dialog, so "Form No Değiştir" moves the claim, and
    // its damage row follows it to 600.
    SetModalRunner([](QDialog& d) {
        auto* n = qobject_cast<TFormClaimNo*>(&d);
        if (!n)
            return int(QDialog::Rejected);
        n->EdYeni->setText(QStringLiteral("600"));
        n->BtnTamam->click();
        return n->result();
    });
    TFormClaim2 f(ctx, 2, QString(), ilk);
    f.BtnFormNo->click();
    EXPECT_DOUBLE_EQ(f.claim().no(), 600);
    EXPECT_EQ(Deger(db, QStringLiteral("SELECT COUNT(*) FROM CLAIMD WHERE CD_CLAIMNO = 600")).toInt(), 1);
}

// "..." beside "İş&emri No" picks a work order, writes it into the field and
// lists that work order's claims at once; a closed picker changes nothing.
TEST_F(ClaimFormsTest, TheClaimListPicksItsWorkOrderBesideTheField)
{
    ikinciIsEmri();
    ASSERT_GT(formdanKaydet(QStringLiteral("H01")), 0);
    const double ikinci = formdanKaydet(QStringLiteral("H02"), QStringLiteral("IE2"), QStringLiteral("POLO"));
    ASSERT_GT(ikinci, 0);
    // Every work order is marked open, since the picker lists open work orders only.
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = 'H'")); // the picker lists open work orders
    ctx.CalismaYili = QStringLiteral("2026");
    TFormClaimBr list(ctx, 0);
    list.show();
    ASSERT_EQ(list.rowCount(), 2);
    auto* dugme = list.findChild<QPushButton*>(QStringLiteral("BtnIsemriSec"));
    ASSERT_TRUE(dugme);
    // The first pass closes the picker: the field stays empty and both claims stay listed. The
    // second pass picks IE2: the field shows it and the list narrows to one claim.
    for (const bool sec : {false, true}) {
        int secimler = 0;
        SetModalRunner([&](QDialog& d) {
            auto* br = qobject_cast<workshop::TFormIEBr*>(&d);
            if (!br)
                return int(QDialog::Rejected);
            ++secimler;
            if (!sec)
                return int(QDialog::Rejected);
            EXPECT_TRUE(br->locate(QStringLiteral("IS_EMRI_NO"), QStringLiteral("IE2")));
            br->BtnSec->click();
            return d.result();
        });
        QTest::mouseClick(dugme, Qt::LeftButton);
        // The runner is cleared at once, because it captures the loop's locals by reference.
        SetModalRunner({});
        EXPECT_EQ(secimler, 1);
        EXPECT_EQ(list.EdIsemriNo->text(), sec ? QStringLiteral("IE2") : QString());
        ASSERT_EQ(list.rowCount(), sec ? 1 : 2);
    }
    // The remaining row is IE2's claim.
    EXPECT_DOUBLE_EQ(list.Grid->model()->index(0, 0).data().toDouble(), ikinci);
}

// The claim list counts its rows with thousands grouped.
TEST_F(ClaimFormsTest, ClaimListCountsItsRows)
{
    {
        // A thousand claims are inserted in one transaction, so the caption has to group the
        // thousands: "1.000".
        Transaction tx(db);
        for (int i = 1; i <= 1000; ++i)
            db.exec(QStringLiteral("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, "
                                   "CL_ARACTIP) VALUES (:N, 'IE1', :D, :D, 'S', 0, 'M')"),
                    {{QStringLiteral("N"), i}, {QStringLiteral("D"), QDateTime(QDate(2026, 1, 1), QTime())}});
        tx.commit();
    }
    TFormClaimBr list(ctx, 0);
    EXPECT_EQ(list.LblSayi->text(), QStringLiteral("Kayıt Sayısı= 1.000"));
    if (const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        list.show();
        QApplication::processEvents();
        list.grab().save(QDir(dir).filePath(QStringLiteral("claim-list.png")));
    }
}

// The choice among a work order's claims sorts by a click on its header, and
// "Seç" (or a double click) takes the claim the current row shows.
TEST_F(ClaimFormsTest, TheClaimChoiceSortsAndTakesTheClaimShown)
{
    const double ilk = formdanKaydet(QStringLiteral("H01"));
    serbestParca(2);
    const double ikinci = formdanKaydet(QStringLiteral("H02"));
    ASSERT_GT(ilk, 0);
    ASSERT_GT(ikinci, ilk);
    // One header click sorts ascending and puts the first claim on top; a second click reverses
    // it. "Seç" must return the number the top row shows, which proves the claim travels with its
    // sorted row.
    const struct {
        int tiklama;
        double ilkSatir;
    } durumlar[] = {{1, ilk}, {2, ikinci}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.tiklama);
        TFormClaimTipSec f(ctx, QStringLiteral("IE1"));
        f.show();
        QHeaderView* h = f.Grid->horizontalHeader();
        for (int i = 0; i < d.tiklama; ++i) {
            QApplication::processEvents();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionSize(0) / 2, h->height() / 2));
        }
        const QAbstractItemModel* m = f.Grid->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->data(m->index(0, 0)).toString(), QString::number(d.ilkSatir, 'f', 0));
        f.Grid->setCurrentIndex(m->index(0, 0));
        f.BtnSec->click();
        EXPECT_EQ(f.sonuc(), d.ilkSatir);
    }
}

// The claim shows the km without decimals: a save that did not touch it
// keeps the km typed before at its full value.
TEST_F(ClaimFormsTest, ASaveKeepsTheKmItShowsShorterUnlessTyped)
{
    double no = 0;
    {
        TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
        f.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("GOLF"));
        // The km is typed with a decimal and saved as 1500.4. The form then shows "1500", and a
        // save that changes only the model keeps 1500.4.
        f.alan(QStringLiteral("CL_KM"))->setText(QStringLiteral("1500,4"));
        f.hata(QStringLiteral("CD_HATAKOD"))->setText(QStringLiteral("H01"));
        f.BtnSakla->click();
        ASSERT_TRUE(f.claim().stored()) << messages.lastText().toStdString();
        no = f.claim().no();
    }
    const auto km = [&] {
        return Deger(db, QStringLiteral("SELECT CL_KM FROM CLAIMM WHERE CL_CLAIMNO = :N"), {{QStringLiteral("N"), no}})
            .toDouble();
    };
    ASSERT_DOUBLE_EQ(km(), 1500.4);
    TFormClaim2 f(ctx, 2, QString(), no);
    EXPECT_EQ(f.alan(QStringLiteral("CL_KM"))->text(), QStringLiteral("1500"));
    f.alan(QStringLiteral("CL_ARACTIP"))->setText(QStringLiteral("POLO"));
    f.BtnSakla->click();
    EXPECT_EQ(Deger(db, QStringLiteral("SELECT CL_ARACTIP FROM CLAIMM WHERE CL_CLAIMNO = :N"), {{QStringLiteral("N"), no}})
                  .toString(),
              QStringLiteral("POLO"));
    EXPECT_DOUBLE_EQ(km(), 1500.4);
}

// Enter on a row of the claim choice and of the claim list picks, as a
// double click does.
// The code list is worked from its search boxes: the arrows move to the
// previous and next row in either box; Enter in "Adı" opens the card of a
// row whose name equals the text, else goes to the grid; Insert on
// "Yeni Kayıt" opens the card for a new code.
TEST_F(ClaimFormsTest, TheCodeListIsWorkedFromItsSearchBoxesAndKeys)
{
    for (const char* k : {"A1", "B2", "C3"})
        HasarKodSakla(db, 1, QString::fromLatin1(k), QStringLiteral("Ad ") + QString::fromLatin1(k), true);
    QStringList acilan; // the cards opened, new or the code changed
    // The runner records each card opened: an existing card shows its code read-only, a new one is
    // recorded as "yeni".
    SetModalRunner([&](QDialog& d) {
        const auto* kod = d.findChild<QLineEdit*>(QStringLiteral("EdKod"));
        acilan << (kod->isReadOnly() ? kod->text() : QStringLiteral("yeni"));
        return int(QDialog::Rejected);
    });
    TFormFctBr f(ctx, 1);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.currentKod(), QStringLiteral("A1"));
    // Both search boxes move the grid: Down from row 0 reaches B2, two more Downs stop at C3, Up
    // returns to B2, and focus stays in the box.
    for (QLineEdit* kutu : {f.EdKod, f.EdAd}) {
        SCOPED_TRACE(kutu->objectName().toStdString());
        f.Grid->setCurrentIndex(f.Grid->model()->index(0, 0));
        kutu->setFocus();
        QTest::keyClick(kutu, Qt::Key_Down);
        EXPECT_EQ(f.currentKod(), QStringLiteral("B2"));
        QTest::keyClick(kutu, Qt::Key_Down);
        QTest::keyClick(kutu, Qt::Key_Down); // stays on the last row
        EXPECT_EQ(f.currentKod(), QStringLiteral("C3"));
        QTest::keyClick(kutu, Qt::Key_Up);
        EXPECT_EQ(f.currentKod(), QStringLiteral("B2"));
        EXPECT_TRUE(kutu->hasFocus());
    }
    f.EdAd->clear();
    // "Ad C" is only part of a name, so Enter moves to the grid and opens no card; "Ad C3" equals
    // C3's name, so Enter opens its card.
    QTest::keyClicks(f.EdAd, QStringLiteral("Ad C"));
    ASSERT_EQ(f.currentKod(), QStringLiteral("C3"));
    QTest::keyClick(f.EdAd, Qt::Key_Return); // not the whole name: to the grid
    EXPECT_TRUE(acilan.isEmpty());
    EXPECT_TRUE(f.Grid->hasFocus());
    f.EdAd->setFocus();
    QTest::keyClicks(f.EdAd, QStringLiteral("3"));
    QTest::keyClick(f.EdAd, Qt::Key_Return);
    EXPECT_EQ(acilan, QStringList{QStringLiteral("C3")});
    f.BtnYeni->setFocus();
    // Insert on "Yeni Kayıt" opens an empty card, recorded as "yeni".
    QTest::keyClick(f.BtnYeni, Qt::Key_Insert);
    EXPECT_EQ(acilan, (QStringList{QStringLiteral("C3"), QStringLiteral("yeni")}));
}

// The code's card takes no more than its columns hold: "Kodu" 15, "Adı" 50.
TEST_F(ClaimFormsTest, TheCodeCardTakesNoMoreThanItsColumns)
{
    // The runner types 20 and 60 letters; the fields must keep 15 and 50, their column sizes.
    int kod = -1, ad = -1;
    SetModalRunner([&](QDialog& d) {
        auto* edKod = d.findChild<QLineEdit*>(QStringLiteral("EdKod"));
        QTest::keyClicks(edKod, QString(20, QLatin1Char('K')));
        kod = edKod->text().size();
        auto* edAd = d.findChild<QLineEdit*>(QStringLiteral("EdAd"));
        QTest::keyClicks(edAd, QString(60, QLatin1Char('a')));
        ad = edAd->text().size();
        return int(QDialog::Rejected);
    });
    HasarKodKartGir(ctx, 1, QString(), QString(), true);
    EXPECT_EQ(kod, 15);
    EXPECT_EQ(ad, 50);
}

// A new code that exists for the type is refused with a warning that offers
// only a cancel button; the card stays open with what was typed.
TEST_F(ClaimFormsTest, ADuplicateCodeIsRefusedWithACancelOnlyWarningAndTheCardStaysOpen)
{
    HasarKodSakla(db, 1, QStringLiteral("A1"), QStringLiteral("Ad"), true);
    bool acik = false;
    // A code that exists for type 1 is saved again. The card must stay visible and unaccepted, the
    // call returns an empty code, and exactly one Cancel-only warning is recorded.
    SetModalRunner([&](QDialog& d) {
        d.show();
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("EdKod")), QStringLiteral("A1"));
        d.findChild<QAbstractButton*>(QStringLiteral("BtnSakla"))->click();
        acik = d.isVisible() && d.result() != QDialog::Accepted;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(HasarKodKartGir(ctx, 1, QString(), QString(), true).isEmpty());
    EXPECT_TRUE(acik);
    ASSERT_EQ(messages.count(), 1);
    const auto e = messages.entries().constLast();
    EXPECT_EQ(e.text, QStringLiteral("Aynı Kodlu Kayıt Var."));
    EXPECT_EQ(e.icon, MsgIcon::Warning);
    EXPECT_EQ(e.buttons, MsgButtons(MsgCancel));
}

// The code's card carries its commands on colour buttons, "&Sakla" on Alt+S
// and "&Vazgeç" on Alt+V: the first saves the typed code, the second leaves
// without a word.
TEST_F(ClaimFormsTest, TheCodeCardsColourButtonsSaveAndCancel)
{
    struct Case {
        const char* dugme;
        Qt::Key tus;
        const char* kod;
        bool saklanir;
    } const cases[] = {{"BtnSakla", Qt::Key_S, "R1", true}, {"BtnVazgec", Qt::Key_V, "R2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dugme);
        bool renkli = false;
        SetModalRunner([&](QDialog& d) {
            d.show();
            auto* b = qobject_cast<TColorButton*>(d.findChild<QAbstractButton*>(QString::fromLatin1(c.dugme)));
            if (!b)
                return int(QDialog::Rejected);
            renkli = true;
            EXPECT_EQ(b->shortcut(), QKeySequence(Qt::ALT | c.tus));
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("EdKod")), QString::fromLatin1(c.kod));
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("EdAd")), QStringLiteral("Renkli"));
            QTest::mouseClick(b, Qt::LeftButton);
            return d.result();
        });
        const QString sonuc = HasarKodKartGir(ctx, 1, QString(), QString(), true);
        EXPECT_TRUE(renkli);
        EXPECT_EQ(sonuc, c.saklanir ? QString::fromLatin1(c.kod) : QString());
        EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM CLKODTIP WHERE CC_KOD=:K"),
                            QVariant(QString::fromLatin1(c.kod)))
                      .toInt(),
                  c.saklanir ? 1 : 0);
    }
}

// Enter on a row picks, as a double click does: in the choice Return takes row 1's number, and in
// the mode-2 list the keypad Enter accepts with a positive pick.
TEST_F(ClaimFormsTest, EnterOnARowPicksTheClaimAsADoubleClickDoes)
{
    const double ilk = formdanKaydet(QStringLiteral("H01"));
    serbestParca(2);
    const double ikinci = formdanKaydet(QStringLiteral("H02"));
    ASSERT_GT(ikinci, ilk);
    {
        TFormClaimTipSec f(ctx, QStringLiteral("IE1"));
        f.show();
        const QAbstractItemModel* m = f.Grid->model();
        ASSERT_EQ(m->rowCount(), 2);
        f.Grid->setFocus();
        f.Grid->setCurrentIndex(m->index(1, 0));
        const double satirdaki = m->data(m->index(1, 0)).toDouble();
        QTest::keyClick(f.Grid, Qt::Key_Return);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_EQ(f.sonuc(), satirdaki);
    }
    db.exec(QStringLiteral("UPDATE CLAIMM SET CL_DURUM = 'O', CL_FATURA = 'H'"));
    TFormClaimBr list(ctx, 2);
    list.show();
    ASSERT_EQ(list.rowCount(), 2);
    list.Grid->setFocus();
    list.Grid->setCurrentIndex(list.Grid->model()->index(1, 0));
    // Key_Enter with KeypadModifier is the keypad's Enter, a separate key from the Return used on
    // the choice above.
    QTest::keyClick(list.Grid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(list.result(), int(QDialog::Accepted));
    EXPECT_GT(list.secilen(), 0);
}

// The claim's fields take no more than their columns hold: the claim's of
// CLAIMM, the damage row's of CLAIMD.
TEST_F(ClaimFormsTest, TheClaimsFieldsTakeNoMoreThanTheirColumns)
{
    using text::S;
    TFormClaim2 f(ctx, 1, QStringLiteral("IE1"), 0);
    // Each field's object name is paired with the column it is checked against; CL_YPOKM and CL_KM
    // are paired with no column.
    const std::map<QString, QString> alanlar{{S("EdCL_GARTIP"), S("CLAIMM.CL_GARTIP")},
                                             {S("EdCL_ONAYTIP1"), S("CLAIMM.CL_ONAYTIP1")},
                                             {S("EdCL_ONAYTIP2"), S("CLAIMM.CL_ONAYTIP2")},
                                             {S("EdCL_ONAYKOD"), S("CLAIMM.CL_ONAYKOD")},
                                             {S("EdCL_HARICITIP1"), S("CLAIMM.CL_HARICITIP1")},
                                             {S("EdCL_HARICITIP2"), S("CLAIMM.CL_HARICITIP2")},
                                             {S("EdCL_NKOD"), S("CLAIMM.CL_NKOD")},
                                             {S("EdCL_CKOD"), S("CLAIMM.CL_CKOD")}, {S("EdCL_TG"), S("CLAIMM.CL_TG")},
                                             {S("EdCL_KAMPNO"), S("CLAIMM.CL_KAMPNO")},
                                             {S("EdCL_ZIYARET"), S("CLAIMM.CL_ZIYARET")},
                                             {S("EdCL_YPNO"), S("CLAIMM.CL_YPNO")}, {S("EdCL_YPOKM"), {}},
                                             {S("EdCL_YPOIE"), S("CLAIMM.CL_YPOIE")},
                                             {S("EdCL_YPFIRKOD"), S("CLAIMM.CL_YPFIRKOD")},
                                             {S("EdCL_YPFIRMA"), S("CLAIMM.CL_YPFIRMA")},
                                             {S("EdCL_ISEMRI"), S("CLAIMM.CL_ISEMRI")},
                                             {S("EdCL_SASE"), S("CLAIMM.CL_SASE")},
                                             {S("EdCL_PLAKA"), S("CLAIMM.CL_PLAKA")}, {S("EdCL_KM"), {}},
                                             {S("EdCL_ARACTIP"), S("CLAIMM.CL_ARACTIP")},
                                             {S("EdCL_MOTOR"), S("CLAIMM.CL_MOTOR")},
                                             {S("EdCL_CARI"), S("CLAIMM.CL_CARI")},
                                             {S("EdCL_ACIKLA"), S("CLAIMM.CL_ACIKLA")},
                                             {S("EdCL_OZELNOT"), S("CLAIMM.CL_OZELNOT")},
                                             {S("EdCD_HATAKOD"), S("CLAIMD.CD_HATAKOD")},
                                             {S("EdCD_IMALATCI"), S("CLAIMD.CD_IMALATCI")},
                                             {S("EdCD_TAMIRKOD"), S("CLAIMD.CD_TAMIRKOD")},
                                             {S("EdCD_ONARKOD"), S("CLAIMD.CD_ONARKOD")},
                                             {S("EdCD_HATAACIK"), S("CLAIMD.CD_HATAACIK")}};
    // UzunlukFarklari returns one text per mismatch it finds, so an empty list is a pass.
    const QStringList farklar = test::UzunlukFarklari(&f, db, alanlar);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tornaly::aftersales
