/*
 * Tests the parameter and company-information saves, first through the plain functions
 * (ParametreleriOku, ParametreleriKaydet, FirmaBilgileriKaydet and FirmaBilgileriOku) and then
 * through the TFormParam and TEczBilgiForm windows driven by their widgets. Each form test sets
 * the user in ctx, builds the window, types or sets values, clicks the save button, then reads the
 * database back to check what was stored. The shared messages service answers the questions the
 * code asks and records every text shown, so a count of zero means the save passed silently.
 */
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "parameters/Parametreler.h"
#include "parameters/Sirbilg.h"
#include "parameters/parametr.h"
#include "testsupport/AlanUzunlugu.h"
#include "testsupport/BekleImleciSupport.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

using namespace tornaly;

namespace {

using tornaly::text::S;

// Every test uses the db, ctx and messages members that the test::DbTest fixture provides.
class ParametersTest : public test::DbTest {};

TEST_F(ParametersTest, SaveRulesOfTheParameters)
{
    // A user of type "A" with diger24 "E" may change the invoice lock date and the waiting days;
    // the default t_user further down may not.
    t_user yonetici;
    yonetici.u_type = S("A");
    yonetici.diger24 = S("E");
    TParametreler p = ParametreleriOku(db);
    EXPECT_TRUE(p.PARAMET.value(S("BEKLE_GUN")).isNull()) << "no row yet";
    p.PARAMET.insert(S("BEKLE_GUN"), 0);
    p.PARAMET.insert(S("FAT_KILIT_TRH"), QDate(2026, 1, 31).startOfDay());
    p.PARAMET.insert(S("STOK_ISKONTO"), 12.5);
    p.PARAMSER.insert(S("EMIR_HARF"), S("S"));
    // Only the time of day matters here: the value sits on the 1899-12-30 day, and only its time
    // is checked after the save.
    p.FIRKIM.insert(S("MESAIBAS"), QDateTime(QDate(1899, 12, 30), QTime(8, 30)));
    // The first holiday has an empty half-day flag and reads back as "H"; the second keeps "E".
    p.tatiller = {{QDate(2026, 5, 1), S("Emek ve Dayanışma Günü"), QString()},
                  {QDate(2026, 5, 19), S("Gençlik ve Spor Bayramı"), S("E")}};
    // An empty string means the save was accepted; any other text is the reason for the refusal.
    ASSERT_EQ(ParametreleriKaydet(db, yonetici, p), QString());

    const TParametreler k = ParametreleriOku(db);
    // The waiting days were saved as 0 and read back as 5.
    EXPECT_EQ(k.PARAMET.value(S("BEKLE_GUN")).toInt(), 5) << "0 waiting days are stored as 5";
    EXPECT_EQ(k.PARAMET.value(S("FAT_KILIT_TRH")).toDateTime(), QDate(2026, 1, 31).startOfDay());
    EXPECT_DOUBLE_EQ(k.PARAMET.value(S("STOK_ISKONTO")).toDouble(), 12.5);
    EXPECT_EQ(k.PARAMSER.value(S("EMIR_HARF")).toString(), S("S"));
    EXPECT_EQ(k.FIRKIM.value(S("MESAIBAS")).toDateTime().time(), QTime(8, 30));
    Query q(db, S("SELECT TARIH, CAY, YARIMGUN FROM RESMITAT ORDER BY TARIH"));
    q.exec();
    ASSERT_TRUE(q.next());
    // The row for 1 May 2026 has "05" in CAY.
    EXPECT_EQ(q.str(S("CAY")), S("05"));
    EXPECT_EQ(q.str(S("YARIMGUN")), S("H"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(S("YARIMGUN")), S("E"));
    Query say(db, S("SELECT COUNT(*) AS N FROM PARAMET"));
    say.exec();
    say.next();
    // Saving twice still leaves a single PARAMET row.
    EXPECT_EQ(say.integer(S("N")), 1) << "the settings table keeps one row";

    // A clerk cannot move the invoice lock date or the waiting days, whatever the form sends.
    t_user memur;
    // A default-built user carries no type, so the clerk rules apply.
    TParametreler m = ParametreleriOku(db);
    m.PARAMET.insert(S("FAT_KILIT_TRH"), QDate(2030, 1, 1).startOfDay());
    m.PARAMET.insert(S("BEKLE_GUN"), 30);
    // The same holiday is appended a second time, which must make the save return an error text.
    m.tatiller << m.tatiller.first();
    EXPECT_FALSE(ParametreleriKaydet(db, memur, m).isEmpty()) << "a day twice is refused";
    m.tatiller.removeLast();
    // Once the duplicate is removed, the save passes, yet the clerk's lock date of 2030 and
    // waiting days of 30 are dropped and the stored 2026-01-31 and 5 remain.
    ASSERT_EQ(ParametreleriKaydet(db, memur, m), QString());
    const TParametreler k2 = ParametreleriOku(db);
    EXPECT_EQ(k2.PARAMET.value(S("FAT_KILIT_TRH")).toDateTime(), QDate(2026, 1, 31).startOfDay());
    EXPECT_EQ(k2.PARAMET.value(S("BEKLE_GUN")).toInt(), 5);
}

// The phone number is reduced to its digits, so "0 212 555 12 34" becomes "02125551234". The
// SER_KOD in FIRKIM holds the first five characters of URET_BKOD, "TR123". The third argument
// controls the logo: bytes store it, std::nullopt keeps it, and an empty array clears it.
TEST_F(ParametersTest, CompanyInformationAndLogo)
{
    QVariantMap f = FirmaBilgileriOku(db);
    f.insert(S("EADI"), S("DEMO OTOMOTİV"));
    f.insert(S("TLF"), S("0 212 555 12 34"));
    f.insert(S("URET_BKOD"), S("TR12345678"));
    // The logo lands in RESIMLER as a row with KOD "LOGO" and TIP "L".
    FirmaBilgileriKaydet(db, f, QByteArray("GIF89a"));
    const QVariantMap k = FirmaBilgileriOku(db);
    EXPECT_EQ(k.value(S("TLF")).toString(), S("02125551234"));
    EXPECT_EQ(TekSatirOku(db, S("FIRKIM"), {S("SER_KOD")}).value(S("SER_KOD")).toString(), S("TR123"));
    Query logo(db, S("SELECT KOD, TIP FROM RESIMLER"));
    logo.exec();
    ASSERT_TRUE(logo.next());
    EXPECT_EQ(logo.str(S("KOD")), S("LOGO"));
    EXPECT_EQ(logo.str(S("TIP")), S("L"));
    EXPECT_EQ(FirmaLogosuOku(db), QByteArray("GIF89a"));
    FirmaBilgileriKaydet(db, k, std::nullopt);
    EXPECT_EQ(FirmaLogosuOku(db), QByteArray("GIF89a")) << "no change of the logo keeps it";
    FirmaBilgileriKaydet(db, k, QByteArray());
    EXPECT_TRUE(FirmaLogosuOku(db).isEmpty());
}

// A user of type "K" without diger24 sees the lock date and the waiting days disabled. The
// tracking link stays hidden until the dispatch module is on.
TEST_F(ParametersTest, ParametersFormFollowsRightsAndSaves)
{
    ctx.AktifKullanici.u_type = S("K");
    ctx.AktifKullanici.diger24 = S("H");
    {
        // This inner scope destroys the first window before the administrator's window is built.
        TFormParam f(ctx);
        EXPECT_FALSE(f.alan(S("PARAMET.FAT_KILIT_TRH"))->isEnabled());
        EXPECT_FALSE(f.alan(S("PARAMET.BEKLE_GUN"))->isEnabled());
        EXPECT_TRUE(f.alan(S("PARAMET.TAKIP_LINK"))->isHidden()) << "shown only with the dispatch module";
    }
    ctx.AktifKullanici.u_type = S("A");
    ctx.AktifKullanici.diger24 = S("E");
    TFormParam f(ctx);
    f.show();
    EXPECT_TRUE(f.alan(S("PARAMET.FAT_KILIT_TRH"))->isEnabled());
    f.setDeger(S("PARAMET.ISCLIK_UCR_TOP"), 1234567.891);
    // The money text uses dots for thousands, a comma for decimals and two decimals: 1234567.891
    // shows as "1.234.567,89".
    EXPECT_EQ(static_cast<QLineEdit*>(f.alan(S("PARAMET.ISCLIK_UCR_TOP")))->text(), S("1.234.567,89"));
    static_cast<QLineEdit*>(f.alan(S("PARAMET.BEKLE_GUN")))->setText(S("0"));
    static_cast<QCheckBox*>(f.alan(S("PARAMET.NEGATIF_STOK")))->setChecked(true);
    f.BtnTatilEkle->click();
    // The new holiday row is written straight into its cells, with the date in dd.MM.yyyy form.
    f.GridTatil->item(0, 0)->setText(S("23.04.2026"));
    f.GridTatil->item(0, 1)->setText(S("Ulusal Egemenlik ve Çocuk Bayramı"));
    f.BtnKaydet->click();
    EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const TParametreler k = ParametreleriOku(db);
    EXPECT_EQ(k.PARAMET.value(S("BEKLE_GUN")).toInt(), 5);
    // A ticked box is stored as 1.
    EXPECT_EQ(k.PARAMET.value(S("NEGATIF_STOK")).toInt(), 1);
    // The amount shown rounded and not typed over is saved as it was read.
    EXPECT_DOUBLE_EQ(k.PARAMET.value(S("ISCLIK_UCR_TOP")).toDouble(), 1234567.891);
    ASSERT_EQ(k.tatiller.size(), 1);
    EXPECT_EQ(k.tatiller.first().TARIH, QDate(2026, 4, 23));
}

// The work-order serial shows as its plain number, round or above
// 2,147,483,647, and a save that leaves it untouched is accepted and keeps it.
TEST_F(ParametersTest, TheSerialShowsAsItsNumberAndAnUntouchedSaveKeepsIt)
{
    ctx.AktifKullanici.u_type = S("A");
    // The largest value, 3000000000, is above the int range, so it is compared as a long long
    // further down.
    for (const char* seri : {"1234", "120000", "1000000", "26000000", "3000000000"}) {
        SCOPED_TRACE(seri);
        {
            TFormParam f(ctx);
            f.show();
            static_cast<QLineEdit*>(f.alan(S("PARAMSER.SERI_NO")))->setText(S(seri));
            f.BtnKaydet->click();
            EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
        }
        TFormParam f(ctx);
        f.show();
        // The serial must show with no thousands separators and no exponent, for example "1000000"
        // and "3000000000".
        EXPECT_EQ(static_cast<QLineEdit*>(f.alan(S("PARAMSER.SERI_NO")))->text(), S(seri));
        f.BtnKaydet->click();
        EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(ParametreleriOku(db).PARAMSER.value(S("SERI_NO")).toLongLong(), S(seri).toLongLong());
        // Clearing here keeps each serial's message count to its own messages.
        messages.clear();
    }
}

// The monthly labour wage shows in the working year's money format (whole
// lira up to 2004) while the daily hours beside it keep their decimals; a
// save that leaves the wage untouched stores it as it was read, and a wage
// typed over is stored as typed.
TEST_F(ParametersTest, TheWageShowsTheWorkingYearsMoneyAndIsSavedUnrounded)
{
    // SetupMoneyFormats changes the display format for the whole process, so the guard puts it
    // back when the test ends.
    const auto geriKoy = qScopeGuard([] { ResetMoneyDisplayFormat(); });
    ctx.AktifKullanici.u_type = S("A");
    struct Case {
        const char* yil;
        const char* ucret;
        const char* yazilan;
        double saklanan;
    } const cases[] = {{"2004", "1.235", nullptr, 1234.56}, {"2005", "1.234,56", nullptr, 1234.56},
                       {"2004", "1.235", "2.000,75", 2000.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = QLatin1String(c.yil);
        SetupMoneyFormats(ctx);
        TFormParam f(ctx);
        f.show();
        f.setDeger(S("PARAMET.ISCLIK_UCR_TOP"), 1234.56);
        f.setDeger(S("PARAMET.GUN_CALIS_SAAT"), 7.5);
        auto* ucret = static_cast<QLineEdit*>(f.alan(S("PARAMET.ISCLIK_UCR_TOP")));
        EXPECT_EQ(ucret->text(), QLatin1String(c.ucret));
        // The daily hours show "7,5" in both years; the whole-lira rule touches only the wage.
        EXPECT_EQ(static_cast<QLineEdit*>(f.alan(S("PARAMET.GUN_CALIS_SAAT")))->text(), S("7,5"));
        if (c.yazilan) {
            // The wage is cleared and then typed key by key, so the window sees a real edit rather
            // than a value it set itself.
            ucret->clear();
            QTest::keyClicks(ucret, QLatin1String(c.yazilan));
        }
        f.BtnKaydet->click();
        EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(ParametreleriOku(db).PARAMET.value(S("ISCLIK_UCR_TOP")).toDouble(), c.saklanan);
    }
}

// The invoice lock date and a holiday are read as the date fields read them,
// with or without leading zeros. A date that does not read is refused naming
// its field and nothing is written; only an emptied field clears the lock.
TEST_F(ParametersTest, TypedDatesAreReadWithOrWithoutLeadingZeros)
{
    // An administrator is needed because only they may edit the lock date.
    ctx.AktifKullanici.u_type = S("A");
    ctx.AktifKullanici.diger24 = S("E");
    const QDate kilit(2026, 1, 31);
    struct Case {
        const char* kilit; // typed into "Fatura Kilit Tarihi"; nullptr: left as shown
        const char* tatil; // typed into a new holiday row; nullptr: no row
        const char* red;   // the refusal, nullptr when saved
        QDate kilitSonra, tatilSonra;
    };
    // Dates with one or two digits and with spaces around them are read. Day 31 of February, a
    // two-digit year and a five-digit year are refused, and the message names the field. An empty
    // field stores no lock date.
    const Case cases[] = {
        {"28.02.2026", nullptr, nullptr, QDate(2026, 2, 28), {}},
        {"28.2.2026", nullptr, nullptr, QDate(2026, 2, 28), {}},
        {" 1.3.2026 ", nullptr, nullptr, QDate(2026, 3, 1), {}},
        {"", nullptr, nullptr, {}, {}},
        {"abc", nullptr, "Fatura Kilit Tarihi: \"abc\" geçerli bir tarih değil.", kilit, {}},
        {"31.2.2026", nullptr, "Fatura Kilit Tarihi: \"31.2.2026\" geçerli bir tarih değil.", kilit, {}},
        {"28.2.26", nullptr, "Fatura Kilit Tarihi: \"28.2.26\" geçerli bir tarih değil.", kilit, {}},
        {nullptr, "5.5.2026", nullptr, kilit, QDate(2026, 5, 5)},
        {nullptr, "05.05.2026", nullptr, kilit, QDate(2026, 5, 5)},
        {nullptr, "5.5.20266", "Resmi tatil tarihi: \"5.5.20266\" geçerli bir tarih değil.", kilit, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kilit ? c.kilit : c.tatil);
        // Each case starts from a lock date of 31.01.2026 and no holidays, so the cases do not
        // depend on one another.
        TParametreler p = ParametreleriOku(db);
        p.PARAMET.insert(S("FAT_KILIT_TRH"), kilit.startOfDay());
        p.tatiller.clear();
        ASSERT_EQ(ParametreleriKaydet(db, ctx.AktifKullanici, p), QString());
        TFormParam f(ctx);
        f.show();
        auto* alan = static_cast<QLineEdit*>(f.alan(S("PARAMET.FAT_KILIT_TRH")));
        // The stored date is shown with leading zeros.
        ASSERT_EQ(alan->text(), S("31.01.2026"));
        if (c.kilit) {
            // Selecting all and deleting leaves the field empty before the typing, so the "" case
            // saves an emptied field.
            alan->selectAll();
            QTest::keyClick(alan, Qt::Key_Delete);
            QTest::keyClicks(alan, S(c.kilit));
        }
        if (c.tatil) {
            f.BtnTatilEkle->click();
            f.GridTatil->item(0, 0)->setText(S(c.tatil));
            f.GridTatil->item(0, 1)->setText(S("Emek ve Dayanışma Günü"));
        }
        messages.clear();
        if (c.red) {
            // The save slot is called directly. The helper is given the database, the messages,
            // this action and the refusal text expected.
            EXPECT_TRUE(test::RefusedWithNothingWritten(db, messages, [&] { f.BtnKaydetClick(); }, S(c.red)));
            EXPECT_NE(f.result(), QDialog::Accepted) << "the form stays open";
        } else {
            f.BtnKaydet->click();
            EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
            EXPECT_EQ(f.result(), QDialog::Accepted);
        }
        const TParametreler k = ParametreleriOku(db);
        // When a save is refused, the lock date read back is still 31.01.2026.
        EXPECT_EQ(Query::toDate(k.PARAMET.value(S("FAT_KILIT_TRH"))), c.kilitSonra);
        EXPECT_EQ(k.tatiller.isEmpty() ? QDate() : k.tatiller.first().TARIH, c.tatilSonra);
    }
}

// The image is written as PNG under a .gif name and is chosen through the file question that
// messages.answerFile answers.
TEST_F(ParametersTest, CompanyFormLoadsALogoAndStoresItOnSave)
{
    QTemporaryDir dir;
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString dosya = dir.filePath(S("logo.gif"));
    ASSERT_TRUE(img.save(dosya, "PNG"));
    TEczBilgiForm f(ctx);
    f.alan(S("EADI"))->setText(S("YENİ FİRMA"));
    f.alan(S("TLF"))->setText(S("0 532 000 00 00"));
    messages.answerFile(dosya);
    f.BtnYukle->click();
    // Loading the picture alone writes nothing; the logo only reaches the database when BtnSakla
    // is clicked.
    EXPECT_TRUE(FirmaLogosuOku(db).isEmpty()) << "stored with Sakla, not before";
    f.BtnSakla->click();
    EXPECT_FALSE(FirmaLogosuOku(db).isEmpty());
    EXPECT_EQ(FirmaBilgileriOku(db).value(S("TLF")).toString(), S("05320000000"));
    EXPECT_EQ(FirmaBilgileriOku(db).value(S("EADI")).toString(), S("YENİ FİRMA"));
}

// "&Sakla" of the company form writes the fields the user changed: an empty
// column stays null and a stored name longer than its field is not cut.
TEST_F(ParametersTest, CompanyFormWritesOnlyTheFieldsChanged)
{
    // The name is longer than 35 characters. VERGINO is stored as a null QString variant, and no
    // logo is passed.
    const QString uzun = S("ANADOLU OTOMOTİV SERVİS VE TİCARET A.Ş. (MERKEZ)");
    ASSERT_GT(uzun.size(), 35);
    FirmaBilgileriKaydet(db, {{S("EADI"), uzun}, {S("VERGINO"), QVariant(QMetaType(QMetaType::QString))},
                              {S("TLF"), S("02120000000")}},
                         std::nullopt);
    TEczBilgiForm f(ctx);
    // Only the phone number is edited; the name and tax number are left as they were loaded.
    f.alan(S("TLF"))->setText(S("0 216 111 11 11"));
    f.BtnSakla->click();
    const QVariantMap k = FirmaBilgileriOku(db);
    EXPECT_EQ(k.value(S("TLF")).toString(), S("02161111111"));
    EXPECT_EQ(k.value(S("EADI")).toString(), uzun) << "a name left as it was is not cut to the field";
    EXPECT_TRUE(k.value(S("VERGINO")).isNull()) << "an empty column left alone stays null";
}

// "sync" and "non sync" hang on the pop-up menu of "SENKRONİZASYON YAP" (a
// right click on the box) and answer their keys anywhere in the window; the
// box itself is not ticked by a click; "&Sakla" stores the switch.
TEST_F(ParametersTest, TheCentralTransferSwitchIsOnThePopUpMenuOfItsBox)
{
    TEczBilgiForm f(ctx);
    f.show();
    // Window-wide shortcuts only fire while the window is active, so it is activated before keys
    // are sent.
    QApplication::setActiveWindow(&f);
    QCheckBox* kutu = f.DBCheckBoxACE;
    ASSERT_FALSE(kutu->isChecked());
    // A left click must not tick the box.
    QTest::mouseClick(kutu, Qt::LeftButton);
    EXPECT_FALSE(kutu->isChecked()) << "the box is read-only";

    const QPoint orta = kutu->rect().center();
    // A context-menu event at the centre of the box, carrying its global position, stands in for a
    // right click.
    QContextMenuEvent sag(QContextMenuEvent::Mouse, orta, kutu->mapToGlobal(orta));
    QApplication::sendEvent(kutu, &sag);
    // The menu is looked up by its object name as a child of the box.
    auto* menu = kutu->findChild<QMenu*>(S("PopupACE"));
    ASSERT_NE(menu, nullptr) << "no pop-up menu on the box";
    EXPECT_TRUE(menu->isVisible());
    QStringList yazilar;
    for (QAction* a : menu->actions())
        yazilar << a->text() + S(" ") + a->shortcut().toString();
    // Each action is written as its text plus its shortcut, for example "sync Ctrl+Alt+F12".
    EXPECT_EQ(yazilar, (QStringList{S("sync Ctrl+Alt+F12"), S("non sync Shift+F12")}));
    messages.answer(MsgYes);
    // With the answer Yes, "sync" asks its question and then ticks the box.
    menu->actions().at(0)->trigger();
    menu->close();
    EXPECT_EQ(messages.lastText(), S("Merkeze Veri Gönderme Firması Olarak Ayarlamak istiyor musunuz?"));
    EXPECT_TRUE(kutu->isChecked());

    // When the box is already ticked, Ctrl+Alt+F12 asks nothing. Shift+F12 answered No keeps the
    // tick, and answered Yes removes it. With the box unticked, Ctrl+Alt+F12 asks again, and
    // Cancel leaves it unticked.
    struct Tus {
        QKeySequence tus;
        MsgButton cevap;
        const char* soru;  // empty: asks nothing
        bool isaretli;
    } const tuslar[] = {
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F12), MsgYes, "", true},
        {QKeySequence(Qt::SHIFT | Qt::Key_F12), MsgNo, "Merkeze Veri Göndermeyi iptal etmek İstiyor musunuz?", true},
        {QKeySequence(Qt::SHIFT | Qt::Key_F12), MsgYes, "Merkeze Veri Göndermeyi iptal etmek İstiyor musunuz?", false},
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F12), MsgCancel,
         "Merkeze Veri Gönderme Firması Olarak Ayarlamak istiyor musunuz?", false},
    };
    for (const Tus& t : tuslar) {
        SCOPED_TRACE(t.tus.toString().toStdString());
        messages.clear();
        messages.answer(t.cevap);
        // The keys go to the name field, showing that they work away from the box.
        QTest::keySequence(f.alan(S("EADI")), t.tus);
        EXPECT_EQ(messages.count() ? messages.lastText() : QString(), S(t.soru));
        EXPECT_EQ(kutu->isChecked(), t.isaretli);
    }
    messages.clear();
    messages.answer(MsgYes);
    QTest::keySequence(f.alan(S("EADI")), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F12));
    ASSERT_TRUE(kutu->isChecked());
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    // The ticked switch is stored in ACE as "1".
    EXPECT_EQ(FirmaBilgileriOku(db).value(S("ACE")).toString(), S("1"));
}

// Each typed text of the parameters window takes no more than its column:
// typed on, the rest is not taken, rather than refused at the save naming
// the column. The holiday's name, typed in its grid cell, too.
TEST_F(ParametersTest, EachTypedTextTakesNoMoreThanItsColumn)
{
    // With the dispatch module on, the tracking link shows and can be checked.
    ctx.ModulSevk = 1; // "Kargo Takip Link" is shown
    ctx.AktifKullanici.u_type = S("A");
    TFormParam f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    // The text fields map their object names to their table columns. The numeric and date fields
    // are added under their object names with an empty column.
    std::map<QString, QString> alanlar{{S("PARAMET_TAKIP_LINK"), S("PARAMET.TAKIP_LINK")},
                                       {S("PARAMET_ISC_MARK"), S("PARAMET.ISC_MARK")},
                                       {S("PARAMSER_EMIR_HARF"), S("PARAMSER.EMIR_HARF")}};
    for (const char* sayi : {"PARAMET.GARANTI_SURE", "PARAMET.STOK_ISKONTO", "PARAMET.ACIL_ISKONTO",
                             "PARAMET.CLAIM_PRC_ISK", "PARAMET.CLAIM_ISC_ISK", "PARAMSER.SERI_NO",
                             "PARAMET.ISCLIK_UCR_TOP", "PARAMET.CALIS_GUN", "PARAMET.GUN_CALIS_SAAT",
                             "PARAMET.BEKLE_GUN", "PARAMET.POQ_AYL_SAP", "PARAMET.POQ_YIL_SAP",
                             "PARAMET.FAT_KILIT_TRH"})
        alanlar.emplace(f.alan(S(sayi))->objectName(), QString());
    const QStringList farklar = test::UzunlukFarklari(&f, db, alanlar);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(QLatin1Char('\n')).toStdString();

    auto* link = static_cast<QLineEdit*>(f.alan(S("PARAMET.TAKIP_LINK")));
    // The link's page is brought forward before typing into it.
    f.PageControl1->setCurrentIndex(2);
    link->setFocus();
    // After 260 characters are typed, only as many as the column holds stay in the field; the save
    // further down reads back 250.
    QTest::keyClicks(link, QString(260, QLatin1Char('a')));
    EXPECT_EQ(link->text().size(), db.columnSize(S("PARAMET"), S("TAKIP_LINK")));

    f.PageControl1->setCurrentWidget(f.GridTatil->parentWidget());
    f.BtnTatilEkle->click();
    test::HucreyeYaz(f.GridTatil, 0, 0, S("23.04.2026"));
    // Of 60 characters typed into the holiday name cell, 45 are kept, the size of the RESMITATILAD
    // column.
    test::HucreyeYaz(f.GridTatil, 0, 1, QString(60, QLatin1Char('b')));
    EXPECT_EQ(f.GridTatil->item(0, 1)->text().size(), db.columnSize(S("RESMITAT"), S("RESMITATILAD")));
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
    const TParametreler k = ParametreleriOku(db);
    EXPECT_EQ(k.PARAMET.value(S("TAKIP_LINK")).toString(), QString(250, QLatin1Char('a')));
    ASSERT_EQ(k.tatiller.size(), 1);
    EXPECT_EQ(k.tatiller.first().RESMITATILAD, QString(45, QLatin1Char('b')));
}

// A save the parameters refuse says why under the normal cursor.
TEST_F(ParametersTest, ARefusedSaveSaysWhyUnderTheNormalCursor)
{
    // The recording service keeps every text shown, plus the questions asked while the wait cursor
    // was up.
    test::BekleImleciMesajlari kutular;
    SetMessageService(&kutular);
    {
        TFormParam f(ctx);
        f.show();
        // The holiday row is added but left without a date, so the save must refuse.
        f.BtnTatilEkle->click();
        f.BtnKaydet->click();
        EXPECT_TRUE(f.isVisible());
    }
    // The fixture's service is restored before the recording one goes out of scope.
    SetMessageService(&messages);
    EXPECT_EQ(kutular.texts(), QStringList{S("Resmi tatilin tarihini giriniz!")});
    // No question may be asked while the wait cursor is showing.
    EXPECT_EQ(kutular.beklerkenSorulan, QStringList());
    EXPECT_TRUE(ParametreleriOku(db).tatiller.isEmpty());
}

} // namespace
