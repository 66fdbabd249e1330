/*
 * Tests the personnel card's storage routines, its edit dialog TFormpersonSakla and the personnel
 * list TFormPersonBr against the fixture's database db, with ctx as the session and messages as
 * the record of what the user was told. Every test writes its cards through kartYaz, which uses
 * the same save routine as the dialog, so that routine's defaults and rules shape the fixture data
 * too. Storage tests call the routines directly and read back what was stored. Window tests build
 * a form, drive it with QTest keys and clicks, and check its widgets, its messages and the rows it
 * wrote.
 */
#include "personnel/PersonBr.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "export/SpreadsheetReader.h"
#include "platform/Desktop.h"
#include "personnel/Personel.h"
#include "personnel/personSakla.h"
#include "history/ChLogBr.h"
#include "controls/Siralama.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace tornaly;

namespace {

using tornaly::text::S;

// Adds helpers on top of test::DbTest, which supplies db, ctx and messages to every test below.
class PersonnelTest : public test::DbTest {
protected:
    // Starts from YeniPersonelKarti so the card carries the defaults a new card gets, then lays
    // code, name and the extra columns over them; a key in ek that is also ISCI_KOD or ISCI_ADI
    // wins, since it is inserted last.
    void kartYaz(const QString& kod, const QString& ad, const QVariantMap& ek = {})
    {
        TPersonelKart k = YeniPersonelKarti(db);
        k.insert(S("ISCI_KOD"), kod);
        k.insert(S("ISCI_ADI"), ad);
        for (auto it = ek.cbegin(); it != ek.cend(); ++it)
            k.insert(it.key(), it.value());
        // The true flag is what these tests pass for a card not yet stored; an empty string back
        // means the save went through, any other text is the refusal. ASSERT_EQ in a void helper
        // returns from the helper only, so the calling test carries on after a failure here.
        ASSERT_EQ(PersonelKaydet(db, k, true, {}), QString());
    }

    // What the grid paints in a column, row by row: its delegate's text of the
    // cell where the grid shows the cell's right edge (its figures stand
    // there) across, else nothing.
    static QStringList gorunenMetinler(const TFormPersonBr& f, int kolon)
    {
        QStringList l;
        // Both this rect and visualRect are in viewport coordinates, so they can be compared
        // directly.
        const QRect ekran = f.dbgridbr->viewport()->rect();
        for (int r = 0; r < f.dbgridbr->model()->rowCount(); ++r) {
            const QModelIndex i = f.dbgridbr->model()->index(r, kolon);
            // A point two pixels inside the cell's right edge decides visibility. Example: a cell
            // from x 100 to 179 gives sag 177; with a viewport running 0 to 150 it counts as off
            // screen and yields an empty string, even though its left part is painted.
            const int sag = f.dbgridbr->visualRect(i).right() - 2;
            if (sag < ekran.left() || sag > ekran.right()) {
                l << QString();
                continue;
            }
            // The delegate's displayText is the text as painted (captions, number format); without
            // a QStyledItemDelegate the raw data is used instead.
            auto* d = qobject_cast<QStyledItemDelegate*>(f.dbgridbr->itemDelegateForIndex(i));
            l << (d ? d->displayText(i.data(), f.dbgridbr->locale()) : i.data().toString());
        }
        return l;
    }

    // The list's filter "Kodu İçerir" the text.
    static FiltreKosulu koduIcerir(const QString& metin)
    {
        FiltreKosulu kod;
        // The same name serves as the filter's field and as its grid column.
        kod.alan = kod.kolon = S("ISCI_KOD");
        kod.baslik = S("Kodu");
        kod.islec = FiltreIslec::Icerir;
        kod.deger = metin;
        return kod;
    }

    // Runs the list's own SQL with a filter applied, so a filter's effect can be checked without
    // opening a window.
    QStringList listeKodlari(const TPersonelFiltre& f)
    {
        SqlText sql;
        sql.lines = PersonelListeSatirlari();
        PersonelFiltreUygula(sql, f);
        // The search step needs the database dialect as well as the filter; it comes after the
        // filter lines are in place.
        PersonelAramaUygula(sql, db.dialect(), f);
        Query q(db, sql.text());
        // Typed values travel as bound parameters, which is what lets the search test put quotes
        // and percent signs in a name.
        q.bindAll(sql.binds).exec();
        QStringList out;
        while (q.next())
            out << q.str(S("ISCI_KOD"));
        // Sorted so the check does not depend on the list's own order.
        out.sort();
        return out;
    }
};

TEST_F(PersonnelTest, SaveRulesOfTheCard)
{
    const QDateTime ayrilis = QDate(2025, 3, 1).startOfDay();
    // A woman's card with a military status value, which the save drops.
    kartYaz(S("P1"), S("Ayşe Yılmaz"), {{S("CINSIYET"), S("Bayan")}, {S("ASKERLIK"), 4}, {S("ASTECYIL"), 2020}});
    kartYaz(S("P2"), S("Mehmet Kaya"),
            {{S("CINSIYET"), S("Bay")}, {S("ASKERLIK"), 4}, {S("ASTECYIL"), 2020}, {S("AYRILIS_TRH"), ayrilis}});
    // ASKERLIK 2 is the value under which the save keeps the deferment year, as P3 shows; P2 with
    // 4 loses its year.
    kartYaz(S("P3"), S("Ali Demir"), {{S("CINSIYET"), S("Bay")}, {S("ASKERLIK"), 2}, {S("ASTECYIL"), 2027}});

    const TPersonelKart p1 = PersonelOku(db, S("P1"));
    EXPECT_EQ(p1.value(S("DURUM")).toString(), S("A")) << "a new card is active";
    // 999 and 'B' are the defaults a card from YeniPersonelKarti gets when nothing is set.
    EXPECT_EQ(p1.value(S("LISTE_SIRA")).toInt(), 999);
    EXPECT_EQ(p1.value(S("MEDENI_DURUM")).toString(), S("B"));
    EXPECT_TRUE(p1.value(S("ASKERLIK")).isNull()) << "military service is kept for men only";
    const TPersonelKart p2 = PersonelOku(db, S("P2"));
    EXPECT_EQ(p2.value(S("DURUM")).toString(), S("P")) << "a leaving date makes the card passive";
    EXPECT_EQ(p2.value(S("AYRILIS_TRH")).toDateTime(), ayrilis);
    EXPECT_TRUE(p2.value(S("ASTECYIL")).isNull()) << "a deferment year only with 'Tecilli'";
    EXPECT_EQ(PersonelOku(db, S("P3")).value(S("ASTECYIL")).toInt(), 2027);

    // Refusals leave the stored card as it was.
    TPersonelKart ayni = YeniPersonelKarti(db);
    ayni.insert(S("ISCI_KOD"), S("P1"));
    ayni.insert(S("ISCI_ADI"), S("Başkası"));
    EXPECT_FALSE(PersonelKaydet(db, ayni, true, {}).isEmpty());
    EXPECT_EQ(PersonelOku(db, S("P1")).value(S("ISCI_ADI")).toString(), S("Ayşe Yılmaz"));
    TPersonelKart kodsuz = YeniPersonelKarti(db);
    kodsuz.insert(S("ISCI_ADI"), S("Kodsuz"));
    // A card without a code is refused with this exact text.
    EXPECT_EQ(PersonelKaydet(db, kodsuz, true, {}), S("Lütfen personel kodunu giriniz!"));

    // A stored card keeps its code; trainings are replaced as a set.
    TPersonelKart degis = PersonelOku(db, S("P1"));
    degis.insert(S("ISCI_ADI"), S("Ayşe Yılmaz Kara"));
    QList<TPerEgitim> egitim{{1, S("K1"), S("Fren"), {}, {}, 8}, {2, S("K2"), S("Klima"), {}, {}, 16}};
    // false saves over the stored card; the training list given replaces the stored trainings as a
    // whole.
    ASSERT_EQ(PersonelKaydet(db, degis, false, egitim), QString());
    EXPECT_EQ(PersonelEgitimleri(db, S("P1")).size(), 2);
    // The next number is one above the highest stored: trainings 1 and 2 give 3, an empty list
    // gives 1.
    EXPECT_EQ(SonrakiEgitimSiraNo(PersonelEgitimleri(db, S("P1"))), 3);
    EXPECT_EQ(SonrakiEgitimSiraNo({}), 1);
}

TEST_F(PersonnelTest, CopyTakesOverFieldsButNotCodeLeavingDateOrOrder)
{
    kartYaz(S("U1"), S("Usta Bir"),
            {{S("ADRES1"), S("Atatürk Cad. 5")}, {S("ISCI_UCRET_NET"), 25000.5}, {S("BEDEN_UST"), S("52")},
             {S("LISTE_SIRA"), 3}, {S("AYRILIS_TRH"), QDate(2024, 1, 1).startOfDay()}});
    // Passing a code makes the new card a copy of that stored card.
    const TPersonelKart kopya = YeniPersonelKarti(db, S("U1"));
    EXPECT_EQ(kopya.value(S("ADRES1")).toString(), S("Atatürk Cad. 5"));
    EXPECT_DOUBLE_EQ(kopya.value(S("ISCI_UCRET_NET")).toDouble(), 25000.5);
    EXPECT_EQ(kopya.value(S("BEDEN_UST")).toString(), S("52"));
    EXPECT_TRUE(kopya.value(S("ISCI_KOD")).isNull());
    EXPECT_TRUE(kopya.value(S("AYRILIS_TRH")).isNull());
    // The copy falls back to the default order 999 rather than the source's 3, and to active state
    // since its leaving date is dropped.
    EXPECT_EQ(kopya.value(S("LISTE_SIRA")).toInt(), 999);
    EXPECT_EQ(kopya.value(S("DURUM")).toString(), S("A"));
}

TEST_F(PersonnelTest, ListFiltersAndSearchesBindWhatWasTyped)
{
    // Leaving dates are set relative to today: A3 left ten days ago, A4 leaves in ten days.
    const QDate bugun = QDate::currentDate();
    kartYaz(S("A1"), S("İsmail Işık"), {{S("BOLUMU"), S("M")}});
    kartYaz(S("A2"), S("Zeynep %50"), {{S("BOLUMU"), S("R")}, {S("LISTE_SIRA"), 7}});
    kartYaz(S("A3"), S("Eski Usta"), {{S("BOLUMU"), S("M")}, {S("AYRILIS_TRH"), bugun.addDays(-10).startOfDay()}});
    kartYaz(S("A4"), S("Gidecek Usta"), {{S("BOLUMU"), S("M")}, {S("AYRILIS_TRH"), bugun.addDays(10).startOfDay()}});

    TPersonelFiltre f;
    f.bugun = bugun;
    // The default filter hides only those who have already left, so A4, still to leave, stays.
    EXPECT_EQ(listeKodlari(f), (QStringList{S("A1"), S("A2"), S("A4")})) << "the list opens without leavers";
    f.ayrilanlariGizle = false;
    EXPECT_EQ(listeKodlari(f).size(), 4);
    // durum 2 takes the cards with a leaving date, past or coming; durum 1 then keeps active ones
    // only, and with department M that is A1.
    f.durum = 2;
    EXPECT_EQ(listeKodlari(f), (QStringList{S("A3"), S("A4")}));
    f.durum = 1;
    f.bolum = S("M");
    EXPECT_EQ(listeKodlari(f), QStringList{S("A1")});

    TPersonelFiltre a;
    a.bugun = bugun;
    a.arananAd = S("ışık");
    EXPECT_EQ(listeKodlari(a), QStringList{S("A1")}) << "Turkish case folding";
    // A typed % matches a literal percent sign, not any text; only A2's name holds one.
    a.arananAd = S("%");
    EXPECT_EQ(listeKodlari(a), QStringList{S("A2")}) << "a typed % is a character";
    // A quote in the search text matches no name rather than changing the query.
    a.arananAd = S("' OR 1=1 --");
    EXPECT_TRUE(listeKodlari(a).isEmpty());
    a.arananAd.clear();
    // siraMetni filters on LISTE_SIRA; 7 is A2's list order.
    a.siraMetni = S("7");
    EXPECT_EQ(listeKodlari(a), QStringList{S("A2")});
    a.siraMetni = S("yedi");
    // A non-numeric order text adds no condition, leaving the three cards the default filter
    // shows.
    EXPECT_EQ(listeKodlari(a).size(), 3) << "a text that is no number is ignored";
}

TEST_F(PersonnelTest, PhotoIsScaledAndRefusedAbove50Kb)
{
    QTemporaryDir dir;
    // 800 by 600 scaled to fit 320 by 320 keeping its ratio: the factor is 800/320 = 2.5, so the
    // height becomes 600/2.5 = 240.
    QImage kucuk(800, 600, QImage::Format_RGB32);
    kucuk.fill(Qt::darkCyan);
    const QString kucukDosya = dir.filePath(S("kucuk.jpg"));
    ASSERT_TRUE(kucuk.save(kucukDosya, "JPEG"));
    QString hata;
    const QByteArray jpeg = PersonelFotoHazirla(kucukDosya, &hata);
    ASSERT_FALSE(jpeg.isEmpty()) << hata.toStdString();
    const QImage olcekli = QImage::fromData(jpeg);
    EXPECT_EQ(olcekli.width(), 320);
    EXPECT_EQ(olcekli.height(), 240);
    // At JPEG quality 95: the same picture written at 95 is the same bytes.
    QByteArray beklenen;
    QBuffer tampon(&beklenen);
    tampon.open(QIODevice::WriteOnly);
    QImage(S("%1").arg(kucukDosya)).scaled(320, 320, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&tampon, "JPEG", 95);
    EXPECT_EQ(jpeg, beklenen);

    // Noise does not compress: still above 51,200 bytes at 320 by 320.
    QImage gurultu(320, 320, QImage::Format_RGB32);
    auto* rng = QRandomGenerator::global();
    // Random pixels leave JPEG nothing to compress, so 320 by 320 pixels stay above 50 KB, that is
    // 51,200 bytes.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
            gurultu.setPixel(x, y, rng->generate());
    const QString buyukDosya = dir.filePath(S("buyuk.jpg"));
    // Saved at quality 100 so the source file itself is large too.
    ASSERT_TRUE(gurultu.save(buyukDosya, "JPEG", 100));
    EXPECT_TRUE(PersonelFotoHazirla(buyukDosya, &hata).isEmpty());
    EXPECT_EQ(hata, S("50 KB tan büyük dosya yükleyemezsiniz!"));

    kartYaz(S("F1"), S("Foto Sahibi"));
    TPersonelKart k = PersonelOku(db, S("F1"));
    // The fifth argument carries a photo to store; an empty byte array removes the stored photo,
    // as the next save shows.
    ASSERT_EQ(PersonelKaydet(db, k, false, {}, jpeg), QString());
    EXPECT_EQ(PersonelFotoOku(db, S("F1")), jpeg);
    ASSERT_EQ(PersonelKaydet(db, k, false, {}, QByteArray()), QString());
    EXPECT_TRUE(PersonelFotoOku(db, S("F1")).isEmpty());
}

TEST_F(PersonnelTest, DeleteTakesTheLinesAndRefusesAPersonOfALogin)
{
    kartYaz(S("D1"), S("Silinecek"));
    kartYaz(S("D2"), S("Kullanıcının Personeli"));
    // Gives D1 a training and a photo so the delete can be seen taking them as well.
    ASSERT_EQ(PersonelKaydet(db, PersonelOku(db, S("D1")), false, {{1, S("K"), S("Kurs"), {}, {}, 1}}, QByteArray("x")),
              QString());
    // A login row naming D2 as its person is what blocks D2's deletion.
    db.exec(S("INSERT INTO RIGHTS (LOGIN_NAME, PERSONEL_KOD) VALUES ('AHMET', 'D2')"));
    EXPECT_EQ(PersonelSil(db, S("D1")), QString());
    EXPECT_TRUE(PersonelOku(db, S("D1")).isEmpty());
    EXPECT_TRUE(PersonelEgitimleri(db, S("D1")).isEmpty());
    EXPECT_TRUE(PersonelFotoOku(db, S("D1")).isEmpty());
    // The refusal names the login that holds the person; the card stays.
    EXPECT_TRUE(PersonelSil(db, S("D2")).contains(S("AHMET")));
    EXPECT_FALSE(PersonelOku(db, S("D2")).isEmpty());
}

TEST_F(PersonnelTest, CardFormSavesAndRefusesClosingWhileEditing)
{
    // The tests that save through the forms set the personnel right to 'Y'.
    ctx.AktifKullanici.personel = S("Y");
    // Mode 1 with an empty code opens a blank new card.
    TFormpersonSakla f(ctx, QString(), 1);
    f.show();
    EXPECT_FALSE(static_cast<QLineEdit*>(f.alan(S("ISCI_KOD")))->isReadOnly());
    // A new card counts as in edit, so closing is refused with this message and the window stays
    // up.
    f.close();
    EXPECT_EQ(messages.lastText(), S("Değişikliği Saklayın yada İptal Ediniz"));
    EXPECT_TRUE(f.isVisible());

    QTest::keyClicks(static_cast<QLineEdit*>(f.alan(S("ISCI_KOD"))), S("T9"));
    QTest::keyClicks(static_cast<QLineEdit*>(f.alan(S("ISCI_ADI"))), S("Test Teknisyen"));
    // The form applies the save's rules live: a woman's card disables ASKERLIK, a man's enables
    // it, and ASTECYIL opens only with ASKERLIK 2.
    f.setAlan(S("CINSIYET"), S("Bayan"));
    EXPECT_FALSE(f.alan(S("ASKERLIK"))->isEnabled());
    f.setAlan(S("CINSIYET"), S("Bay"));
    EXPECT_TRUE(f.alan(S("ASKERLIK"))->isEnabled());
    EXPECT_FALSE(f.alan(S("ASTECYIL"))->isEnabled());
    f.setAlan(S("ASKERLIK"), 2);
    EXPECT_TRUE(f.alan(S("ASTECYIL"))->isEnabled());
    // Typing a leaving date sets the state field to 'P' on the form, before any save.
    QTest::keyClicks(static_cast<QLineEdit*>(f.alan(S("AYRILIS_TRH"))), S("01.02.2025"));
    EXPECT_EQ(f.alanDegeri(S("DURUM")).toString(), S("P"));
    // A blank training row added here is stored as one training.
    QTest::mouseClick(f.BtnEgitimEkle, Qt::LeftButton);
    f.BtnSakla->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.kod(), S("T9"));
    const TPersonelKart k = PersonelOku(db, S("T9"));
    EXPECT_EQ(k.value(S("ISCI_ADI")).toString(), S("Test Teknisyen"));
    EXPECT_EQ(k.value(S("DURUM")).toString(), S("P"));
    EXPECT_EQ(k.value(S("AYRILIS_TRH")).toDateTime(), QDate(2025, 2, 1).startOfDay());
    EXPECT_EQ(PersonelEgitimleri(db, S("T9")).size(), 1);

    // Mode 0 on a stored card keeps its code read-only and starts out of edit.
    TFormpersonSakla duzenle(ctx, S("T9"), 0);
    EXPECT_TRUE(static_cast<QLineEdit*>(duzenle.alan(S("ISCI_KOD")))->isReadOnly()) << "a stored code stays";
    EXPECT_FALSE(duzenle.duzenleniyor());
}

// A date that does not read, typed in a date field of the card or in a date
// cell of its trainings, is refused naming the field: nothing is written and
// the card stays open in edit with what was typed.
TEST_F(PersonnelTest, ADateThatDoesNotReadIsRefusedNamingItsFieldAndKeepsTheTypedWork)
{
    ctx.AktifKullanici.personel = S("Y");
    kartYaz(S("D1"), S("Tarihli Usta"));
    const QDateTime gun = QDate(2026, 3, 5).startOfDay();
    // The stored training's start date gun is checked after each refused save to show it was not
    // touched.
    ASSERT_EQ(PersonelKaydet(db, PersonelOku(db, S("D1")), false, {{1, S("K1"), S("Motor"), gun, gun, 8}}),
              QString());
    struct Durum {
        const char* ne;
        // Column 3 of the training grid is the start date cell, as the sort test below shows with
        // its dates.
        const char* kolon; // a field of the card, or none for the training's start date cell
        const char* mesaj;
    } const durumlar[] = {
        {"birth date", "DTAR", "Doğum Tarihi: \"31.02.2020a\" geçerli bir tarih değil."},
        {"leaving date", "AYRILIS_TRH", "Ayrılış Tarihi: \"31.02.2020a\" geçerli bir tarih değil."},
        {"training start", nullptr, "Baş.Tarih: \"31.02.2020a\" geçerli bir tarih değil."},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        messages.clear();
        // A fresh form per case, so typed text from one case cannot leak into the next.
        TFormpersonSakla f(ctx, S("D1"), 0);
        f.show();
        // A valid change alongside the bad date, which must survive the refusal.
        QTest::keyClicks(static_cast<QLineEdit*>(f.alan(S("ISCI_ADI"))), S(" Yeni"));
        QWidget* yazilan = nullptr;
        if (d.kolon) {
            auto* e = static_cast<QLineEdit*>(f.alan(S(d.kolon)));
            // The field's tab page is brought forward so the field can take focus and keystrokes.
            f.PageControl1->setCurrentWidget(e->parentWidget());
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, S("31.02.2020a"));
            yazilan = e;
        } else {
            f.PageControl1->setCurrentWidget(f.GridEgitim->parentWidget());
            f.GridEgitim->setCurrentCell(0, 3);
            f.GridEgitim->editItem(f.GridEgitim->item(0, 3));
            // The editor editItem opens is a child of the grid's viewport.
            auto* editor = f.GridEgitim->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, S("31.02.2020a"));
            // Tab ends editing, writing the typed text into the cell.
            QTest::keyClick(editor, Qt::Key_Tab);
            yazilan = f.GridEgitim;
        }
        QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
        EXPECT_EQ(messages.lastText(), S(d.mesaj));
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.duzenleniyor());
        // The refused field, or the grid for a cell, must hold the focus.
        EXPECT_EQ(f.focusWidget(), yazilan);
        EXPECT_EQ(static_cast<QLineEdit*>(f.alan(S("ISCI_ADI")))->text(), S("Tarihli Usta Yeni"));
        if (d.kolon)
            EXPECT_EQ(static_cast<QLineEdit*>(f.alan(S(d.kolon)))->text(), S("31.02.2020a"));
        else
            EXPECT_EQ(f.GridEgitim->item(0, 3)->text(), S("31.02.2020a"));
        // Neither the name nor the training's start date reached the database.
        EXPECT_EQ(PersonelOku(db, S("D1")).value(S("ISCI_ADI")).toString(), S("Tarihli Usta")) << "nothing written";
        ASSERT_EQ(PersonelEgitimleri(db, S("D1")).size(), 1);
        EXPECT_EQ(PersonelEgitimleri(db, S("D1")).first().BAS_TARIH, gun);
        // Cancels the edit so the form closes before the next case.
        f.BtnVazgecClick();
    }
}

// The wages show in the working year's money format (whole lira up to 2004)
// while the years of experience keep their decimals; a save that leaves the
// wage untouched stores it as it was read.
TEST_F(PersonnelTest, WagesShowTheWorkingYearsMoneyAndAreSavedUnrounded)
{
    // SetupMoneyFormats changes the money format for the whole process; the guard puts it back
    // however the test ends.
    const auto geriKoy = qScopeGuard([] { ResetMoneyDisplayFormat(); });
    ctx.AktifKullanici.personel = S("Y");
    TPersonelKart k = YeniPersonelKarti(db);
    k.insert(S("ISCI_KOD"), S("U1"));
    k.insert(S("ISCI_ADI"), S("Ücretli Usta"));
    k.insert(S("ISCI_UCRET_NET"), 25000.56);
    k.insert(S("IS_TEC_YIL"), 2.5);
    ASSERT_EQ(PersonelKaydet(db, k, true, {}), QString());
    // Up to 2004 the wage shows in whole lira with dot grouping, so 25000.56 reads 25.001; from
    // 2005 it shows two decimals after a comma.
    for (const auto& [yil, ucret] : {std::pair{"2004", "25.001"}, std::pair{"2005", "25.000,56"}}) {
        SCOPED_TRACE(yil);
        ctx.CalismaYili = QLatin1String(yil);
        SetupMoneyFormats(ctx);
        TFormpersonSakla f(ctx, S("U1"), 0);
        f.show();
        EXPECT_EQ(static_cast<QLineEdit*>(f.alan(S("ISCI_UCRET_NET")))->text(), QLatin1String(ucret));
        // Years of experience keep their decimals in both years: 2.5 shows as 2,5.
        EXPECT_EQ(static_cast<QLineEdit*>(f.alan(S("IS_TEC_YIL")))->text(), S("2,5"));
        auto* ad = static_cast<QLineEdit*>(f.alan(S("ISCI_ADI")));
        ad->clear();
        // Only the name is changed; the wage field is left as shown.
        QTest::keyClicks(ad, S("Ücretli Usta ") + QLatin1String(yil));
        f.BtnSakla->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
        // Even in 2004, where the field shows 25.001, the stored wage stays 25000.56.
        EXPECT_DOUBLE_EQ(PersonelOku(db, S("U1")).value(S("ISCI_UCRET_NET")).toDouble(), 25000.56);
    }
}

// When the photo table cannot be read the card says "Fotoğraflar Dosyası
// Açılamadı!" and opens without photos: no photo button works, and the card
// and its trainings are saved without touching the photos.
TEST_F(PersonnelTest, TheCardOpensWithoutPhotosWhenThePhotoTableCannotBeRead)
{
    ctx.AktifKullanici.personel = S("Y");
    kartYaz(S("F2"), S("Foto Tablosuz"));
    // Renaming the photo table makes it unreadable for the rest of this test.
    db.exec(S("ALTER TABLE RESIMLER RENAME TO RESIMLER_KAPALI"));
    struct Case {
        const char* ne;
        QString kod;
        int mode;
        QString yeniKod;  // typed on a new card
    } const cases[] = {
        {"a stored card", S("F2"), 0, QString()},
        {"a new card", QString(), 1, S("F3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ne);
        messages.clear();
        TFormpersonSakla f(ctx, c.kod, c.mode);
        // The warning comes once, while the form is being built, before it is shown.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.lastText(), S("Fotoğraflar Dosyası Açılamadı!"));
        EXPECT_EQ(messages.entries().last().icon, MsgIcon::Warning);
        f.show();
        EXPECT_FALSE(f.BtnResimYukle->isEnabled());
        EXPECT_FALSE(f.BtnResimSil->isEnabled());
        if (!c.yeniKod.isEmpty())
            QTest::keyClicks(static_cast<QLineEdit*>(f.alan(S("ISCI_KOD"))), c.yeniKod);
        auto* ad = static_cast<QLineEdit*>(f.alan(S("ISCI_ADI")));
        ad->selectAll();
        QTest::keyClicks(ad, S("Yeni Ad"));
        QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
        // kod() gives the saved card's code, which is F3 for the new card.
        EXPECT_EQ(PersonelOku(db, f.kod()).value(S("ISCI_ADI")).toString(), S("Yeni Ad"));
    }
}

TEST_F(PersonnelTest, CurriculumVitaeLinesAreWrittenWithTheCard)
{
    kartYaz(S("C1"), S("Özgeçmişli"));
    TPerCV okul;
    okul.BOLUM = 10;
    okul.TARIH1 = QDate(2010, 9, 1);
    okul.BILGI_TXT1 = S("Meslek Lisesi");
    TPerCV dil;
    dil.BOLUM = 20;
    dil.BILGI_TXT1 = S("Almanca");
    dil.BILGI_INT1 = 2;
    // The record holds the lines to write, the row ids to delete and the user text.
    TOzgecmisKaydi o{{okul, dil}, {}, OzgecmisKullanicisi(S("BAYI01"), S("uzun.bir.kullanici.adi"))};
    // The joined "BAYI01;uzun.bir.kullanici.adi" is cut to its first 22 characters: 6 for the
    // prefix, 1 for the semicolon, 15 of the login.
    EXPECT_EQ(o.kullanici, S("BAYI01;uzun.bir.kullan"));
    // std::nullopt in the photo place leaves the stored photo as it is.
    ASSERT_EQ(PersonelKaydet(db, PersonelOku(db, S("C1")), false, {}, std::nullopt, o), QString());
    QList<TPerCV> cv = PersonelOzgecmisi(db, S("C1"));
    ASSERT_EQ(cv.size(), 2);
    // The lines got their ROW_IDs from the database, not from the caller.
    EXPECT_NE(cv.at(0).ROW_ID, cv.at(1).ROW_ID) << "line numbers come from the database";
    EXPECT_EQ(cv.at(0).TARIH1, QDate(2010, 9, 1));
    EXPECT_EQ(cv.at(1).BILGI_INT1, 2);

    cv[1].BILGI_INT1 = 3;
    // Only a line marked degisti is rewritten; the second list deletes the first line by its row
    // id.
    cv[1].degisti = true;
    TOzgecmisKaydi degisim{{cv.at(1)}, {cv.at(0).ROW_ID}, o.kullanici};
    ASSERT_EQ(PersonelKaydet(db, PersonelOku(db, S("C1")), false, {}, std::nullopt, degisim), QString());
    const QList<TPerCV> son = PersonelOzgecmisi(db, S("C1"));
    ASSERT_EQ(son.size(), 1);
    EXPECT_EQ(son.at(0).BILGI_INT1, 3);
    Query q(db, S("SELECT UPD_USER, UPD_DATE FROM PERCV"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(S("UPD_USER")), o.kullanici);
    // Each written line records who wrote it and when.
    EXPECT_TRUE(q.dateTime(S("UPD_DATE")).isValid());

    // Through the card: the page is there for a stored card only.
    ctx.AktifKullanici.login = S("ahmet");
    ctx.UretBKod = S("B1");
    // A new card gets no curriculum vitae page, so no grids.
    EXPECT_TRUE(TFormpersonSakla(ctx, QString(), 1).GridOzgecmis.isEmpty());
    TFormpersonSakla f(ctx, S("C1"), 0);
    // One grid for each of the sections 10, 20, 30 and 40.
    ASSERT_EQ(f.GridOzgecmis.size(), 4);
    EXPECT_EQ(f.GridOzgecmis.value(20)->rowCount(), 1);
    EXPECT_FALSE(f.duzenleniyor());
    // The add button of section 40 is found by object name.
    f.findChild<QPushButton*>(S("BtnOzgecmisEkle40"))->click();
    EXPECT_TRUE(f.duzenleniyor()) << "a curriculum vitae change puts the card in edit";
    f.GridOzgecmis.value(40)->item(0, 0)->setText(S("Usta Bey"));
    f.BtnSakla->click();
    const QList<TPerCV> kart = PersonelOzgecmisi(db, S("C1"));
    ASSERT_EQ(kart.size(), 2);
    // The section 20 line, untouched on the form, keeps its stored value 3.
    EXPECT_EQ(kart.at(0).BILGI_INT1, 3) << "an unchanged line is kept as it was";
    EXPECT_EQ(kart.at(1).BOLUM, 40);
    EXPECT_EQ(kart.at(1).BILGI_TXT1, S("Usta Bey"));
}

TEST_F(PersonnelTest, ListRightsAndPickerResult)
{
    kartYaz(S("L1"), S("Liste Bir"), {{S("BOLUMU"), S("N")}});
    {
        // With 'O' the list opens and shows rows, but every changing button is off.
        ctx.AktifKullanici.personel = S("O");
        TFormPersonBr f(ctx, 0);
        f.openTable();
        EXPECT_EQ(f.TableBr->rowCount(), 1);
        EXPECT_FALSE(f.btnNew->isEnabled());
        EXPECT_FALSE(f.btnEdit->isEnabled());
        EXPECT_FALSE(f.btnDelete->isEnabled());
        EXPECT_FALSE(f.btnCopy->isEnabled());
    }
    {
        // With 'H' the picker returns at once and leaves r as it was.
        ctx.AktifKullanici.personel = S("H");
        TDonPara r;
        r.KodStr = S("dokunulmadı");
        PersonelSec(ctx, 1, r);
        EXPECT_EQ(r.KodStr, S("dokunulmadı")) << "with 'H' the picker returns at once";
    }
    ctx.AktifKullanici.personel = S("Y");
    TDonPara r;
    // The zero-delay timer runs after PersonelSec has opened its modal list, then presses its
    // select button.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFormPersonBr*>(w); f && f->isVisible())
                f->btnSelect->click();
    });
    PersonelSec(ctx, 1, r);
    // The picker returns the chosen card's code, name and department.
    EXPECT_EQ(r.KodStr, S("L1"));
    EXPECT_EQ(r.IlkStr, S("Liste Bir"));
    EXPECT_EQ(r.SonStr, S("N"));
}

// "Kayıt Geçmişi" of the personnel list shows the chosen card's creation and
// its later change, and nothing of another card.
TEST_F(PersonnelTest, HistoryShowsTheChosenCardsChanges)
{
    kartYaz(S("G1"), S("Eski Ad"));
    kartYaz(S("G2"), S("Başka Kişi"));
    TPersonelKart k = PersonelOku(db, S("G1"));
    k.insert(S("ISCI_ADI"), S("Yeni Ad"));
    ASSERT_EQ(PersonelKaydet(db, k, false, {}), QString());

    ctx.AktifKullanici.personel = S("Y");
    ctx.AktifKullanici.u_type = S("A");
    TFormPersonBr f(ctx, 0);
    f.show();
    f.openTable();
    f.locatekeyvalue(S("G1"));
    ASSERT_EQ(f.currentValue(S("ISCI_KOD")).toString(), S("G1"));
    f.btnHistory->click();
    // Takes ownership of the history window the button opened, so it is destroyed when the test
    // ends.
    std::unique_ptr<TFormChLogBr> gecmis;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<TFormChLogBr*>(w))
            gecmis.reset(g);
    ASSERT_TRUE(gecmis);
    EXPECT_EQ(gecmis->windowTitle(), S("Personel Kartları Geçmiş Listesi"));
    // Maps each log state to the name recorded: creation shows the old name, the change shows the
    // new.
    QMap<QString, QString> durumlar; // LOG_STATE -> ISCI_ADI
    QStringList kodlar;
    for (int r = 0; r < gecmis->TableBr->rowCount(); ++r) {
        const auto deger = [&](const char* ad) {
            return gecmis->TableBr->index(r, gecmis->TableBr->columnOf(S(ad))).data().toString();
        };
        kodlar << deger("ISCI_KOD");
        durumlar.insert(deger("LOG_STATE"), deger("ISCI_ADI"));
    }
    // Two rows, both of G1: nothing of G2 shows.
    EXPECT_EQ(kodlar, (QStringList{S("G1"), S("G1")}));
    EXPECT_EQ(durumlar.value(S("Yeni")), S("Eski Ad"));
    EXPECT_EQ(durumlar.value(S("Değiştirildi")), S("Yeni Ad"));
}

// The trainings of a card sort by a header click, by value; "Eğitim Sil"
// takes the training shown in the chosen row, a new one comes at the bottom
// (the header then shows no order), and the card keeps each training's own
// number.
TEST_F(PersonnelTest, TrainingsSortByHeaderAndEgitimSilTakesTheRowShown)
{
    ctx.AktifKullanici.personel = S("Y");
    kartYaz(S("E1"), S("Eğitimli Usta"));
    const auto gun = [](int d) { return QDate(2026, 3, d).startOfDay(); };
    // Three trainings numbered 1 to 3, with names, dates and hours in different orders.
    ASSERT_EQ(PersonelKaydet(db, PersonelOku(db, S("E1")), false,
                             {{1, S("K1"), S("Motor"), gun(20), gun(21), 16},
                              {2, S("K2"), S("Elektrik"), gun(5), gun(6), 120},
                              {3, S("K3"), S("Boya"), gun(12), gun(12), 8}}),
              QString());
    TFormpersonSakla f(ctx, S("E1"), 0);
    f.show();
    QTableWidget* g = f.GridEgitim;
    const auto kolonu = [g](int c) {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->item(r, c)->text();
        return l;
    };
    // Each click sorts by value: column 2 by name up then down, column 5 hours as numbers (8, 16,
    // 120, not text order), column 3 dates by day.
    struct Tik {
        int kolon;
        QStringList sira;
    } const tiklar[] = {
        {2, {S("Boya"), S("Elektrik"), S("Motor")}},
        {2, {S("Motor"), S("Elektrik"), S("Boya")}},
        {5, {S("8"), S("16"), S("120")}},
        {3, {S("05.03.2026"), S("12.03.2026"), S("20.03.2026")}},
    };
    for (const Tik& t : tiklar) {
        SCOPED_TRACE(t.kolon);
        test::BasliginaTikla(g, t.kolon);
        EXPECT_EQ(kolonu(t.kolon), t.sira);
    }
    // After the date sort the rows keep their own numbers, now 2, 3, 1.
    EXPECT_EQ(kolonu(0), (QStringList{S("2"), S("3"), S("1")})) << "each row keeps its number";
    EXPECT_FALSE(f.duzenleniyor()) << "a sort is no change of the card";

    // Selects the Elektrik row wherever the sort put it.
    g->setCurrentCell(int(kolonu(2).indexOf(S("Elektrik"))), 2);
    f.BtnEgitimSil->click();
    EXPECT_EQ(kolonu(2), (QStringList{S("Boya"), S("Motor")}));
    f.BtnEgitimEkle->click();
    // The new training comes last with number 4, one above the highest kept, and the sort
    // indicator is cleared.
    EXPECT_EQ(kolonu(0), (QStringList{S("3"), S("1"), S("4")}));
    EXPECT_EQ(g->horizontalHeader()->sortIndicatorSection(), -1);
    f.BtnSakla->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << messages.texts().join(QLatin1Char('|')).toStdString();
    QStringList kayitli;
    for (const TPerEgitim& e : PersonelEgitimleri(db, S("E1")))
        kayitli << QString::number(e.SIRA_NO) + S(" ") + e.KURS_AD;
    // Stored by number: 1 and 3 keep theirs, 4 has an empty course name.
    EXPECT_EQ(kayitli, (QStringList{S("1 Motor"), S("3 Boya"), S("4 ")}));
}

// The names of the personnel list sort by the Turkish alphabet in the
// database, going up and down by the header "Adı", as they do in a grid
// that sorts its own rows.
TEST_F(PersonnelTest, NamesSortInTheTurkishAlphabetInTheListAndInAGrid)
{
    const QStringList turkce{S("Cem"),   S("Çelik"), S("Ilgaz"), S("Işık"),   S("İbrahim"), S("Ozan"),
                             S("Öztürk"), S("Sevgi"), S("Şahin"), S("Uğur"),  S("Ümit"),    S("Zeynep")};
    // Written in an order of neither their codes nor their names.
    const QStringList yazilis{S("Zeynep"), S("İbrahim"), S("Ümit"), S("Cem"),  S("Işık"),   S("Ozan"),
                              S("Sevgi"),  S("Çelik"),   S("Uğur"), S("Ilgaz"), S("Şahin"), S("Öztürk")};
    for (int i = 0; i < yazilis.size(); ++i)
        kartYaz(S("T%1").arg(i, 2, 10, QLatin1Char('0')), yazilis.at(i));
    ctx.AktifKullanici.personel = S("Y");
    TFormPersonBr f(ctx, 0);
    f.resize(900, 560);
    f.show();
    f.openTable();
    const int ad = f.TableBr->columnOf(S("ISCI_ADI"));
    // The first header click sorts up, the second down.
    test::BasliginaTikla(f.dbgridbr, ad);
    EXPECT_EQ(test::KolonMetinleri(f.dbgridbr, ad), turkce);
    test::BasliginaTikla(f.dbgridbr, ad);
    QStringList geriye = turkce;
    std::reverse(geriye.begin(), geriye.end());
    EXPECT_EQ(test::KolonMetinleri(f.dbgridbr, ad), geriye);

    QTableWidget grid(int(yazilis.size()), 1);
    for (int r = 0; r < yazilis.size(); ++r)
        grid.setItem(r, 0, new QTableWidgetItem(yazilis.at(r)));
    // A plain grid made sortable must give the same Turkish order.
    SiralanabilirYap(&grid);
    grid.show();
    test::BasliginaTikla(&grid, 0);
    EXPECT_EQ(test::KolonMetinleri(&grid, 0), turkce);
}

// "Excele Aktar" of the personnel list writes what the grid shows: the
// captions of the department and position codes, the list order as a
// number; and "Liste Sıra" shows its numbers after a filter and a sort.
TEST_F(PersonnelTest, ExportWritesTheShownTextsAndListOrderShowsAfterAFilterAndASort)
{
    kartYaz(S("P001"), S("Ahmet Yıldız"), {{S("BOLUMU"), S("R")}, {S("ISCI_TIP"), S("M")}, {S("LISTE_SIRA"), 2}});
    kartYaz(S("P002"), S("Burak Şen"), {{S("BOLUMU"), S("N")}, {S("ISCI_TIP"), S("A")}, {S("LISTE_SIRA"), 1}});
    kartYaz(S("X003"), S("Cemil Ak"), {{S("BOLUMU"), S("R")}, {S("ISCI_TIP"), S("M")}, {S("LISTE_SIRA"), 3}});
    ctx.AktifKullanici.personel = S("Y");
    TFormPersonBr f(ctx, 0);
    f.resize(900, 560);
    f.show();
    f.openTable();
    QApplication::processEvents();
    const int sira = f.TableBr->columnOf(S("LISTE_SIRA"));
    const int bolum = f.TableBr->columnOf(S("BOLUMU"));
    const auto gorunen = [&](int kolon) { return gorunenMetinler(f, kolon); };
    // The rows show in list order 1, 2, 3, which with these cards puts P002 before P001.
    EXPECT_EQ(gorunen(sira), (QStringList{S("1"), S("2"), S("3")}));
    EXPECT_EQ(gorunen(bolum), (QStringList{S("Servis Danışman"), S("Servis Ofis"), S("Servis Ofis")}));

    QTemporaryDir dir;
    // The hook keeps the written file from being opened; the answered name gets ".xlsx" added.
    SetOpenDocumentHook([](const QString&) {});
    messages.answerFile(dir.filePath(S("personel")));
    f.btnExport->click();
    SetOpenDocumentHook({});
    const SheetTable t = ReadXlsx(dir.filePath(S("personel.xlsx")));
    ASSERT_EQ(t.rows.size(), 3) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.columns.mid(3, 2), (QStringList{S("Bölümü"), S("Pozisyon")}));
    // Column 2 is compared with itself, so it is not checked.
    EXPECT_EQ(t.rows[1].mid(0, 5), (QStringList{S("P001"), S("Ahmet Yıldız"), t.rows[1][2], S("Servis Ofis"), S("Müdür")}));
    EXPECT_EQ(t.rows[0][4], S("Asistan"));
    // The list order is written as a number, not as text.
    EXPECT_EQ(t.values[1][7].toInt(), 2) << "the list order stays a number";

    ASSERT_TRUE(f.setFiltre({koduIcerir(S("P00"))}));
    QApplication::processEvents();
    // The filter leaves P001 and P002, still showing their numbers.
    EXPECT_EQ(gorunen(sira), (QStringList{S("1"), S("2")})) << "after a filter";
    test::BasliginaTikla(f.dbgridbr, f.TableBr->columnOf(S("ISCI_ADI")));
    QApplication::processEvents();
    // Sorting by name puts Ahmet (order 2) before Burak (order 1).
    EXPECT_EQ(gorunen(sira), (QStringList{S("2"), S("1")})) << "after a sort";
}

} // namespace

namespace {

// The list's figures stay in sight whatever the list holds: with the demo's
// staff (long duties, more people than the window shows at once, so that the
// grid scrolls) "Liste Sıra" shows its numbers as the list opens, after a
// sort and after a filter; the sort line names the key by its caption.
TEST_F(PersonnelTest, ListOrderStaysInSightWhenTheListScrolls)
{
    struct Kisi {
        const char *kod, *ad, *tip, *grup, *bolum, *gorev;
    };
    const Kisi kisiler[] = {
        {"P001", "Ahmet Yıldız", "M", "S", "R", "Servis Müdürü"},
        {"P002", "Elif Şahin", "N", "S", "N", "Servis Danışmanı"},
        {"P003", "Murat Öztürk", "N", "S", "N", "Servis Danışmanı"},
        {"P004", "Hasan Çelik", "F", "S", "M", "Mekanik Formeni"},
        {"P005", "İbrahim Koç", "U", "S", "M", "Mekanik Teknisyeni"},
        {"P006", "Serkan Aydın", "U", "S", "E", "Elektrik Teknisyeni"},
        {"P007", "Gökhan Arslan", "K", "S", "K", "Kaporta Kalfası"},
        {"P008", "Zeynep Kara", "D", "Y", "Y", "Yedek Parça Sorumlusu"},
        {"P009", "Ayşe Demir", "A", "M", "Z", "Muhasebe Asistanı"},
        {"T01", "AHMET YILMAZ", "U", "S", "M", "Usta"},
        {"T02", "MEHMET KAYA", "K", "S", "K", "Kalfa"},
        {"T03", "AYŞE DEMİR", "U", "S", "E", "Elektrikçi"},
    };
    int sira = 0;
    for (const Kisi& k : kisiler)
        kartYaz(S(k.kod), S(k.ad),
                {{S("ISCI_TIP"), S(k.tip)}, {S("GRUBU"), S(k.grup)}, {S("BOLUMU"), S(k.bolum)},
                 {S("GOREVI"), S(k.gorev)}, {S("LISTE_SIRA"), ++sira}, {S("CIHAZ_ID"), S("10%1").arg(sira)}});
    ctx.AktifKullanici.personel = S("Y");
    TFormPersonBr f(ctx, 0);
    f.show();
    f.openTable();
    QApplication::processEvents();
    const int kolon = f.TableBr->columnOf(S("LISTE_SIRA"));
    // Counts the order cells that are in sight and show only digits.
    const auto bosOlmayan = [&] { return gorunenMetinler(f, kolon).filter(QRegularExpression(S("^\\d+$"))).size(); };
    // Twelve rows must not fit, so that the grid scrolls.
    ASSERT_GT(f.dbgridbr->verticalScrollBar()->maximum(), 0) << "more people than the window shows";
    EXPECT_EQ(bosOlmayan(), 12) << "as the list opens";
    // The sort line names the key by its caption.
    EXPECT_EQ(f.SortField->text(), S("Kodu"));

    test::BasliginaTikla(f.dbgridbr, f.TableBr->columnOf(S("ISCI_ADI")));
    QApplication::processEvents();
    EXPECT_EQ(f.SortField->text(), S("Adı"));
    EXPECT_EQ(bosOlmayan(), 12) << "after a sort";

    ASSERT_TRUE(f.setFiltre({koduIcerir(S("P00"))}));
    QApplication::processEvents();
    // Nine codes start with P00.
    EXPECT_EQ(bosOlmayan(), 9) << "after a filter";
}

} // namespace

// "Aranan P.Kod" and "Aranan Personel Adı Soyadı" go, as the user types, to
// the first row whose code or name starts with the text, whatever its case,
// not to one that holds it further in.
TEST_F(PersonnelTest, TheSearchFieldsGoToTheRowThatStartsWithTheText)
{
    // Each search text occurs in both cards but starts only one of them.
    kartYaz(S("AB10"), S("Ali Velioğlu"), {{S("LISTE_SIRA"), 1}});
    kartYaz(S("10AB"), S("Veli Kaya"), {{S("LISTE_SIRA"), 2}});
    TFormPersonBr f(ctx, 0);
    f.openTable();
    f.show();
    ASSERT_EQ(f.TableBr->rowCount(), 2);
    const int kod = f.TableBr->columnOf(S("ISCI_KOD"));
    struct Durum {
        QLineEdit* alan;
        QString yazilan;
        QString beklenen;
    };
    // "vel" and "Veli " start Veli Kaya only, though Velioğlu holds them too; lower-case "ab" must
    // still find AB10.
    for (const Durum& d : {Durum{f.EditAd, S("vel"), S("10AB")}, Durum{f.EditAd, S("Veli "), S("10AB")},
                           Durum{f.EditAd, S("ali"), S("AB10")}, Durum{f.EditKod, S("10"), S("10AB")},
                           Durum{f.EditKod, S("ab"), S("AB10")}}) {
        SCOPED_TRACE(d.yazilan.toStdString());
        // Starts on the row that does not hold the expected code, so the search has to move the
        // selection.
        const int oteki = f.TableBr->index(0, kod).data(Qt::EditRole).toString() == d.beklenen ? 1 : 0;
        f.dbgridbr->setCurrentIndex(f.TableBr->index(oteki, 0));
        d.alan->clear();
        QTest::keyClicks(d.alan, d.yazilan);
        const QModelIndex i = f.dbgridbr->currentIndex();
        ASSERT_TRUE(i.isValid());
        EXPECT_EQ(f.TableBr->index(i.row(), kod).data(Qt::EditRole).toString(), d.beklenen);
    }
}
