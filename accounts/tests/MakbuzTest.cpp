/*
 * Tests how receipt templates turn an amount into balanced voucher lines, how templates are
 * numbered, edited and picked, how cash-sale customers are picked, and how saved cash vouchers
 * print as receipts, reports and text files. The fixture seeds three accounts, a cash box and a
 * firm record. Its helper saves one cash voucher with the given lines and returns its number. Most
 * tests read that voucher back with CariHrkFisOku and hand it to a report or form. Tests that
 * install a preview or text-panel hook rely on TearDown to clear it.
 */
#include "accounts/AccountsSchema.h"
#include "accounts/cash/Kasa.h"
#include "accounts/receipts/MakbuzSablon.h"
#include "accounts/receipts/MakbuzTemplate.h"
#include "accounts/receipts/PesinCari.h"
#include "accounts/ledger/CariHrkTurleri.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "accounts/vouchers/CariHark.h"
#include "accounts/vouchers/CariHrkExcel.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "dialogs/MesajGoster.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "sql/RecordUpdate.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

// Each test gets a fresh database with the accounts schema registered, so template and voucher
// numbering starts from 1 in every test.
class MakbuzTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        // Functions that take `ctx` rather than `db` reach the test database through this field.
        ctx.Database1 = db;
        ctx.AktifKullanici.diger09 = QStringLiteral("Y");
        ctx.AktifKullanici.carihrk = QStringLiteral("H");
        // All three accounts share one address, district, province and phone, which the receipt
        // and voucher-list tests later look for by value.
        for (const auto& [kod, ad] : {std::pair{"120.01", "Ayşe Yılmaz"}, std::pair{"120.02", "Işık Ltd"},
                                      std::pair{"360.01", "Vergi Dairesi"}})
            db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, ADRES_2, SEMT, ILI, TEL1) "
                                   "VALUES (:K, :A, 'Cumhuriyet Cad. 5', 'Çankaya', 'ANKARA', '(312)555 1234')"),
                    {{QStringLiteral("K"), QLatin1String(kod)}, {QStringLiteral("A"), QString::fromUtf8(ad)}});
        // The box's name "Merkez Kasa" is what a cash line later shows as its description.
        KasaKaydet(db, {QStringLiteral("MERKEZ"), QStringLiteral("Merkez Kasa")}, true);
        // The firm name in FIRKIM is the heading the cash receipt is expected to print.
        db.exec(QStringLiteral("INSERT INTO FIRKIM (EADI, ADR1) VALUES ('Tornaly Otomotiv', 'Sanayi Sitesi 3')"));
    }
    void TearDown() override
    {
        // Both hooks are reset here because the tests install lambdas that capture their own
        // locals; a hook left set would call into a finished test.
        report::SetPreviewHook({});
        SetTextPanelHook({});
        test::DbTest::TearDown();
    }

    // Builds a cash voucher ('N') dated 10.04.2026 with document number "M-17", one line per tuple
    // (account, debit, credit), every line on the MERKEZ box. It returns the number the save
    // gives, which callers pass to CariHrkFisOku and the reports.
    double nakitFis(QList<std::tuple<const char*, double, double>> satirlar)
    {
        CariHrkFisi f;
        f.TIP = QStringLiteral("N");
        f.TARIH = QDate(2026, 4, 10);
        f.BELGE_NO = QStringLiteral("M-17");
        for (const auto& [kod, borc, alacak] : satirlar) {
            CariHrkFisSatiri s;
            s.CARI_KOD = QLatin1String(kod);
            // A zero amount is not assigned, so a credit-only line leaves its debit side at its
            // default.
            if (borc > 0)
                s.BORC = borc;
            if (alacak > 0)
                s.ALACAK = alacak;
            s.KASAKOD = QStringLiteral("MERKEZ");
            s.ACIKLAMA = QStringLiteral("Servis tahsilatı");
            f.satirlar << s;
        }
        return CariHrkFisKaydet(ctx, db, f);
    }
};

TEST(MakbuzSablonu, AmountsAndTheLinesTheyGive)
{
    MakbuzSablonu s;
    s.HSP_GIDER = QStringLiteral("770");
    s.HSP_KDV = QStringLiteral("191");
    s.HSP_KASA = QStringLiteral("MERKEZ");
    s.HSP_STOPAJ = QStringLiteral("360.01");
    s.HSP_STP_KARSI = QStringLiteral("770.S");
    s.MAK_ACIKLAMA = QStringLiteral("Kira");
    const auto ad = [](const QString& tur, const QString& kod) { return tur + QLatin1Char(':') + kod; };

    // With 1000 at 18 % VAT and 20 % withholding, V is 180 (18 % of 1000) and C is 1180 (1000 +
    // 180). W is 196.67, and N is 1180 − 196.67 = 983.33.
    const MakbuzTutarlari t = MakbuzHesapla(1000, 18, 20);
    EXPECT_DOUBLE_EQ(t.V, 180);
    EXPECT_DOUBLE_EQ(t.C, 1180);
    EXPECT_NEAR(t.W, 196.6666666667, 1e-9);
    EXPECT_NEAR(t.N, 983.3333333333, 1e-9);
    // The `ad` lambda makes each line's first description "kind:code", which the loop below checks
    // against every line's own kind and account.
    const tfislist l = MakbuzSatirlari(s, t, ad);
    struct Beklenen {
        const char *tur, *hesap;
        double borc, alacak;
    };
    // The expected order is expense, VAT, withholding counter-account (all debit), then cash and
    // the withholding account (credit); the kinds are "M", "K" and "C".
    const Beklenen beklenen[] = {{"M", "770", 1000, 0},   {"M", "191", 180, 0},      {"M", "770.S", t.W, 0},
                                 {"K", "MERKEZ", 0, 1180}, {"C", "360.01", 0, t.W}};
    ASSERT_EQ(l.size(), 5);
    double borc = 0, alacak = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(l[i].hes_tur, QLatin1String(beklenen[i].tur)) << i;
        EXPECT_EQ(l[i].hesap, QLatin1String(beklenen[i].hesap)) << i;
        EXPECT_DOUBLE_EQ(l[i].borc, beklenen[i].borc) << i;
        EXPECT_DOUBLE_EQ(l[i].alacak, beklenen[i].alacak) << i;
        EXPECT_EQ(l[i].aciklama1, l[i].hes_tur + QLatin1Char(':') + l[i].hesap);
        EXPECT_EQ(l[i].aciklama2, QStringLiteral("Kira"));
        borc += l[i].borc;
        alacak += l[i].alacak;
    }
    // The lines balance: debits 1000 + 180 + 196.67 = 1376.67 equal credits 1180 + 196.67.
    EXPECT_NEAR(borc, alacak, 1e-9);

    // Without VAT and withholding: the expense against the cash only.
    const tfislist iki = MakbuzSatirlari(s, MakbuzHesapla(500, 0, 0), ad);
    // 500 with both rates at zero gives no VAT or withholding lines, leaving two.
    ASSERT_EQ(iki.size(), 2);
    EXPECT_EQ(iki[0].hes_tur, QStringLiteral("M"));
    EXPECT_EQ(iki[1].hes_tur, QStringLiteral("K"));
    // 1180 less 18 % VAT is 1180 / 1.18 = 1000; at rate 0 the amount comes back unchanged.
    EXPECT_DOUBLE_EQ(KdvHaricTutar(1180, 18), 1000);
    EXPECT_DOUBLE_EQ(KdvHaricTutar(1180, 0), 1180);
}

TEST_F(MakbuzTest, TemplatesAreNumberedAndPickedThroughTheAmountPanel)
{
    MakbuzSablonu bos;
    // A template with none of its fields set is refused with IslemReddi rather than saved.
    EXPECT_THROW(MakbuzSablonKaydet(db, bos), IslemReddi);
    MakbuzSablonu a;
    a.MAK_TANIM = QStringLiteral("Kira makbuzu");
    a.HSP_GIDER = QStringLiteral("770");
    a.HSP_KDV_ORAN = 18;
    a.HSP_KDV = QStringLiteral("191");
    a.HSP_KASA = QStringLiteral("MERKEZ");
    a.HSP_STP_ORAN = 20;
    a.HSP_STOPAJ = QStringLiteral("360.01");
    a.HSP_STP_KARSI = QStringLiteral("770.S");
    EXPECT_EQ(MakbuzSablonKaydet(db, a), 1);
    MakbuzSablonu b = a;
    b.MAK_ID = 0;
    // Clearing MAK_ID makes the copy a new template, which takes the next number.
    EXPECT_EQ(MakbuzSablonKaydet(db, b), 2);
    // A template another user deleted meanwhile is not saved for nothing.
    MakbuzSablonu silinen = b;
    silinen.MAK_ID = 2;
    MakbuzSablonSil(db, 2);
    messages.clear();
    // Guard returns false when the call inside it is refused, and the refusal's text is the one
    // message shown.
    EXPECT_FALSE(Guard([&] { MakbuzSablonKaydet(db, silinen); }));
    EXPECT_EQ(messages.texts(), QStringList{RecordGoneText(QStringLiteral("Makbuz şablonu"))});
    b.MAK_ID = 0;
    EXPECT_EQ(MakbuzSablonKaydet(db, b), 2); // saved as a new template it takes the free number

    TFormMakbuzTemplate f(ctx, 1, nullptr);
    EXPECT_EQ(f.TableBr->rowCount(), 2);
    EXPECT_TRUE(f.PanelTutar->isHidden());
    f.cxGrid->setCurrentIndex(f.TableBr->index(0, 0));
    f.BtnSecClick();
    EXPECT_FALSE(f.PanelTutar->isHidden());
    // "1.180" is 1180 in Turkish grouping. The VAT-excluding button turns it into 1000, so the
    // labels show the figures traced above, with withholding and net to four decimals.
    f.EditGider->setText(QStringLiteral("1.180"));
    f.BtnKdvHaricClick();
    EXPECT_EQ(f.EditGider->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.LblKdv->text(), QStringLiteral("180,00"));
    EXPECT_EQ(f.LblKasa->text(), QStringLiteral("1.180,00"));
    EXPECT_EQ(f.LblStopaj->text(), QStringLiteral("196,6667"));
    EXPECT_EQ(f.LblNet->text(), QStringLiteral("983,3333"));
    // A rate changed in the panel is the template's own.
    f.EditStopajOran->setText(QStringLiteral("0"));
    f.tutarlariGoster();
    // One empty line is planted so that the size check below proves the transfer replaced the list
    // rather than appending to it.
    SonMakbuzSatirlari() = {tfistemp{}};
    f.BtnSecClick(); // "Sec" with the panel open transfers
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.secilen, 1);
    const tfislist& l = SonMakbuzSatirlari();
    // With withholding set to 0 in the panel, only the expense, VAT and cash lines remain. The
    // cash line is described by the box's name, not by its code.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[2].aciklama1, QStringLiteral("Merkez Kasa"));
    // The rate typed in the panel is written back to the stored template.
    EXPECT_DOUBLE_EQ(MakbuzSablonOku(db, 1)->HSP_STP_ORAN, 0);
}

// A template's code fields offer, by name, the expense codes (the labour
// codes kept as expenses, 'H'), the cash boxes and the accounts; what is
// chosen is saved. A code a template holds that no list offers any more is
// shown and saved back as it is.
TEST_F(MakbuzTest, TemplateCodesArePickedFromTheirLists)
{
    // The labour codes belong to the workshop; this stands in for its table.
    db.exec(QStringLiteral("CREATE TABLE FRT (FRT_KODU VARCHAR(15), FRT_ADI VARCHAR(50), KBMY VARCHAR(1))"));
    // Only the 'H' codes (770 and 191) are expected in the expense lists; the 'B' code 100 must
    // not be offered.
    for (const auto& [kod, ad, kbmy] : {std::tuple{"770", "Kira Gideri", "H"}, std::tuple{"191", "KDV Hesabi", "H"},
                                        std::tuple{"100", "Motor Bakimi", "B"}})
        db.exec(QStringLiteral("INSERT INTO FRT (FRT_KODU, FRT_ADI, KBMY) VALUES (:K, :A, :B)"),
                {{QStringLiteral("K"), QLatin1String(kod)},
                 {QStringLiteral("A"), QLatin1String(ad)},
                 {QStringLiteral("B"), QLatin1String(kbmy)}});
    // Every list starts with an empty entry, so a code field can be left blank.
    const QStringList giderler{QString(), QStringLiteral("191"), QStringLiteral("770")};
    struct Alan {
        const char* ad;
        QStringList sunulan;
        const char* secilen;
    };
    const Alan alanlar[] = {
        {"HSP_GIDER", giderler, "770"},
        {"HSP_KDV", giderler, "191"},
        {"HSP_STP_KARSI", giderler, "770"},
        {"HSP_KASA", {QString(), QStringLiteral("MERKEZ")}, "MERKEZ"},
        {"HSP_STOPAJ", {QString(), QStringLiteral("120.01"), QStringLiteral("120.02"), QStringLiteral("360.01")},
         "360.01"},
    };
    TFormMakbuzTemplate f(ctx, 0, nullptr);
    // The callback returns false for any window that is not the template editor. When it finds the
    // editor, it fills the name, checks the codes each combo offers as item data, picks one, and
    // presses OK.
    test::UsttekiPencereyle([&](QWidget* w) {
        if (!w || !w->findChild<QLineEdit*>(QStringLiteral("MAK_TANIM")))
            return false;
        w->findChild<QLineEdit*>(QStringLiteral("MAK_TANIM"))->setText(QStringLiteral("Kira"));
        for (const Alan& a : alanlar) {
            auto* kutu = w->findChild<QComboBox*>(QLatin1String(a.ad));
            // A field with no combo is reported and skipped, so the remaining fields are still
            // checked in the same run.
            if (!kutu) {
                ADD_FAILURE() << a.ad << " is typed freely";
                continue;
            }
            QStringList sunulan;
            for (int i = 0; i < kutu->count(); ++i)
                sunulan << kutu->itemData(i).toString();
            EXPECT_EQ(sunulan, a.sunulan) << a.ad;
            kutu->setCurrentIndex(kutu->findData(QLatin1String(a.secilen)));
        }
        if (auto* stopaj = w->findChild<QComboBox*>(QStringLiteral("HSP_STOPAJ"))) {
            EXPECT_TRUE(stopaj->currentText().contains(QStringLiteral("Vergi Dairesi"))) << "shown by its name";
        }
        QTest::mouseClick(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return true;
    });
    // Editing a new template with OK saves it as template 1, holding exactly the codes picked.
    ASSERT_TRUE(f.sablonDuzenle(true));
    const auto s = MakbuzSablonOku(db, 1);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->HSP_GIDER, QStringLiteral("770"));
    EXPECT_EQ(s->HSP_KDV, QStringLiteral("191"));
    EXPECT_EQ(s->HSP_STP_KARSI, QStringLiteral("770"));
    EXPECT_EQ(s->HSP_KASA, QStringLiteral("MERKEZ"));
    EXPECT_EQ(s->HSP_STOPAJ, QStringLiteral("360.01"));

    // With 770 gone from FRT, no list offers the expense code any more. Pressing OK with nothing
    // changed must still save 770 back.
    db.exec(QStringLiteral("DELETE FROM FRT WHERE FRT_KODU='770'"));
    test::UsttekiPencereyle([](QWidget* w) {
        auto* bb = w ? w->findChild<QDialogButtonBox*>() : nullptr;
        if (!bb)
            return false;
        QTest::mouseClick(bb->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return true;
    });
    ASSERT_TRUE(f.sablonDuzenle(false));
    EXPECT_EQ(MakbuzSablonOku(db, 1)->HSP_GIDER, QStringLiteral("770"));
}

TEST_F(MakbuzTest, CashSaleCustomersOnePerCode)
{
    // Three 'P' rows name two customers, two of them 11111111111; the 'K' row is a cash line, not
    // a customer.
    db.exec(QStringLiteral("INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, KOD, ACIKLAMA1, MUH_KARSI) VALUES "
                           "(1, 1, 'P', '11111111111', 'Ali Veli', '120.99'), (2, 1, 'P', '11111111111', 'Ali Veli', NULL), "
                           "(2, 2, 'K', 'MERKEZ', 'Merkez Kasa', NULL), (3, 1, 'P', '2222222222', 'Kuru Temizleme', NULL)"));
    TFormPesinCari f(ctx, nullptr);
    // Two rows means one per customer code, with the 'K' row left out.
    ASSERT_EQ(f.TableBr->rowCount(), 2);
    f.cxGrid->setCurrentIndex(f.TableBr->index(0, 0));
    f.BtnSecClick();
    EXPECT_EQ(f.secilen.CariKod, QStringLiteral("11111111111"));
    EXPECT_EQ(f.secilen.CariAd, QStringLiteral("Ali Veli"));
    // The customer's counter-account comes out as 120.99, although one of its two rows holds NULL
    // there.
    EXPECT_EQ(f.secilen.CariMuh, QStringLiteral("120.99"));
}

// Enter on a row of the cash-sale customers and of the templates picks, as a
// double click does.
TEST_F(MakbuzTest, EnterOnARowPicksAsADoubleClickDoes)
{
    db.exec(QStringLiteral("INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, KOD, ACIKLAMA1, MUH_KARSI) VALUES "
                           "(1, 1, 'P', '11111111111', 'Ali Veli', '120.99')"));
    TFormPesinCari p(ctx, nullptr);
    p.show();
    ASSERT_EQ(p.TableBr->rowCount(), 1);
    p.cxGrid->setCurrentIndex(p.TableBr->index(0, 0));
    p.cxGrid->setFocus();
    // Return on the focused customer grid makes the pick, setting `secilen` as the pick button
    // does.
    QTest::keyClick(p.cxGrid, Qt::Key_Return);
    EXPECT_EQ(p.secilen.CariKod, QStringLiteral("11111111111"));

    MakbuzSablonu b;
    b.MAK_TANIM = QStringLiteral("Kira makbuzu");
    b.HSP_KASA = QStringLiteral("MERKEZ");
    MakbuzSablonKaydet(db, b);
    TFormMakbuzTemplate m(ctx, 1, nullptr);
    m.show();
    ASSERT_EQ(m.TableBr->rowCount(), 1);
    ASSERT_TRUE(m.PanelTutar->isHidden());
    m.cxGrid->setCurrentIndex(m.TableBr->index(0, 0));
    m.cxGrid->setFocus();
    // Keypad Enter arrives as a key distinct from Return. With the amount panel closed, it opens
    // the panel as the first pick on a template does.
    QTest::keyClick(m.cxGrid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(m.PanelTutar->isHidden());
}

TEST_F(MakbuzTest, CashReceiptPrintsTheSavedLineInFiguresAndWords)
{
    // One credit line of 1234.5 for Ayşe Yılmaz, saved as a cash voucher.
    const double no = nakitFis({{"120.01", 0, 1234.5}});
    const CariHrkFisi fis = *CariHrkFisOku(db, no);
    const report::Document d = report::Render(CariMakbuzRaporu(ctx, db, fis, 0));
    // Joining page 1's texts with '|' lets each `contains` find a value in any item of the page.
    const QString metin = d.texts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(metin.contains(QStringLiteral("Nakit Tahsilat"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("M-17")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Ayşe Yılmaz")));
    // District and province are printed together as "SEMT / ILI".
    EXPECT_TRUE(metin.contains(QStringLiteral("Çankaya / ANKARA")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Tornaly Otomotiv")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Yalnız ")));
    // The amount in figures uses Turkish grouping with the currency: 1234.5 becomes "1.234,50 TL".
    EXPECT_TRUE(metin.contains(QStringLiteral("1.234,50 TL")));

    // The form prints only a saved voucher.
    int gosterilen = 0;
    report::SetPreviewHook([&](const report::Document&) { ++gosterilen; });
    TFormCariHarek f(ctx, fis, QStringLiteral("B"), {}, {}, nullptr);
    f.BtnMakbuzYazClick();
    EXPECT_EQ(gosterilen, 1);
    // Editing a cell leaves the voucher unsaved. The next print is refused with
    // MakbuzOnceSaklaText, and the preview count stays at 1.
    f.hucreYaz(0, TFormCariHarek::K_ACIKLAMA, QStringLiteral("değişti"));
    f.BtnMakbuzYazClick();
    EXPECT_EQ(messages.lastText(), MakbuzOnceSaklaText());
    EXPECT_EQ(gosterilen, 1);
}

// The receipt prints the kind of the voucher header, but none for the
// second-hand vehicle kinds 1 and 2.
TEST_F(MakbuzTest, TheReceiptPrintsNoKindForSecondHandVehicleVouchers)
{
    const double no = nakitFis({{"120.01", 0, 100}});
    const CariHrkFisi fis = *CariHrkFisOku(db, no);
    // Copies the saved voucher with only its kind changed, renders the receipt, and joins the
    // texts of the MAKBUZ_TIP items on page 1.
    const auto tur = [&](const char* tip) {
        CariHrkFisi f = fis;
        f.TIP = QLatin1String(tip);
        QStringList out;
        for (const report::LayoutItem& it : report::Render(CariMakbuzRaporu(ctx, db, f, 0)).find(1, QStringLiteral("MAKBUZ_TIP")))
            out << it.text;
        return out.join(QLatin1Char('|'));
    };
    EXPECT_EQ(tur("N"), QStringLiteral("Nakit Tahsilat"));
    EXPECT_EQ(tur("D"), QStringLiteral("Dekont"));
    EXPECT_EQ(tur("1"), QString());
    EXPECT_EQ(tur("2"), QString());
}

TEST_F(MakbuzTest, VoucherPrintHasOneSectionPerAccountAndExports)
{
    // Account 120.01 gets 100 + 50.25 = 150.25 over two lines and 120.02 gets 10, so the print has
    // two account sections.
    const double no = nakitFis({{"120.01", 0, 100}, {"120.01", 0, 50.25}, {"120.02", 0, 10}});
    const report::Document d = report::Render(CariHrkFisRaporu(ctx, db, no));
    const QString metin = d.dump();
    EXPECT_EQ(d.find(1, QStringLiteral("CariBaslik")).isEmpty(), false);
    EXPECT_TRUE(metin.contains(QStringLiteral(" T A H S İ L A T    M A K B U Z U")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Toplam :150,25 Yanlız ")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Toplam :10,00 Yanlız ")));
    EXPECT_EQ(d.find(1, QStringLiteral("Toplam")).size(), 2);
    // Passing an account code limits the print to that account's section, leaving one total.
    EXPECT_EQ(report::Render(CariHrkFisRaporu(ctx, db, no, QStringLiteral("120.02"))).find(1, QStringLiteral("Toplam")).size(), 1);

    TFormCariHrkBr br(ctx, 0, {}, {}, nullptr);
    // The list form shows one row per voucher line, three here.
    ASSERT_EQ(br.QAyr->rowCount(), 3);
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("fis.txt"));
    // The queued answer stands in for the path the save dialog would ask for; yazdir returns the
    // path it wrote.
    messages.answerFile(yol);
    EXPECT_EQ(br.yazdir(report::OutputText), yol);
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QString yazi = QString::fromUtf8(dosya.readAll());
    EXPECT_TRUE(yazi.contains(QStringLiteral("Işık Ltd")));

    // "Seçili Satırı Yaz": only the current line's account.
    br.CbSeciliSatir->setChecked(true);
    // Makes the 120.02 line current so that "selected line only" prints just that account.
    for (int r = 0; r < br.QAyr->rowCount(); ++r)
        if (br.QAyr->deger(r, QStringLiteral("CARI_KOD")).toString() == QLatin1String("120.02"))
            br.GridAyr->setCurrentIndex(br.QAyr->index(r, 0));
    messages.answerFile(yol);
    // The second print goes to the same path, and its file is read again below.
    br.yazdir(report::OutputText);
    QFile ikinci(yol);
    ASSERT_TRUE(ikinci.open(QIODevice::ReadOnly));
    const QString tek = QString::fromUtf8(ikinci.readAll());
    EXPECT_TRUE(tek.contains(QStringLiteral("Işık Ltd")));
    EXPECT_FALSE(tek.contains(QStringLiteral("Ayşe Yılmaz")));
}

// The voucher list's lines show, after the cash box, the account's address,
// the line's kind, the district, the province and the telephone.
TEST_F(MakbuzTest, TheVoucherListsLinesShowTheAccountsAddressKindAndPhone)
{
    nakitFis({{"120.01", 0, 100}});
    TFormCariHrkBr br(ctx, 0, {}, {}, nullptr);
    ASSERT_EQ(br.QAyr->rowCount(), 1);
    QStringList basliklar;
    for (int c = 0; c < br.QAyr->columnCount(); ++c)
        basliklar << br.QAyr->headerData(c, Qt::Horizontal).toString();
    // Compares the headers from "Kasa" to the end, so columns before the cash box do not affect
    // the test.
    EXPECT_EQ(basliklar.mid(basliklar.indexOf(QStringLiteral("Kasa"))),
              (QStringList{QStringLiteral("Kasa"), QStringLiteral("Adres Satır 1"), QStringLiteral("Adres Satır 2"),
                           QStringLiteral("Tür"), QStringLiteral("İlce"), QStringLiteral("İli"),
                           QStringLiteral("Telefon 1")}));
    const auto hucre = [&br](const char* kolon) {
        return br.QAyr->index(0, br.QAyr->columnOf(QLatin1String(kolon))).data().toString();
    };
    EXPECT_EQ(hucre("ADRES_2"), QStringLiteral("Cumhuriyet Cad. 5"));
    EXPECT_EQ(hucre("CRHRK_TUR"), CariHrkTurBasligi(CariHrkEkrani::FisListesi, QLatin1Char('N')));
    EXPECT_EQ(hucre("SEMT"), QStringLiteral("Çankaya"));
    EXPECT_EQ(hucre("ILI"), QStringLiteral("ANKARA"));
    EXPECT_EQ(hucre("TEL1"), QStringLiteral("(312)555 1234"));
}

// "Listedeki Kayıt Sayısı" counts the listed vouchers with thousands grouped.
TEST_F(MakbuzTest, TheVoucherListsCountGroupsItsThousands)
{
    // Saves 1234 one-line debit vouchers so that the count needs a thousands separator.
    for (int i = 0; i < 1234; ++i) {
        CariHrkFisi f;
        f.TIP = QStringLiteral("I");
        f.TARIH = QDate(2026, 1, 1);
        CariHrkFisSatiri s;
        s.CARI_KOD = QStringLiteral("120.01");
        s.BORC = 1;
        f.satirlar << s;
        CariHrkFisKaydet(ctx, db, f);
    }
    TFormCariHrkBr br(ctx, 0, {}, {}, nullptr);
    EXPECT_EQ(br.LblSayi->text(), QStringLiteral("1.234"));
}

TEST_F(MakbuzTest, ExcelRowsBecomeLinesAndRefusedOnesAreListed)
{
    SheetTable t;
    t.columns = {QStringLiteral("SNo"), QStringLiteral("CariKod"), QStringLiteral("CariAd"), QStringLiteral("Borc"),
                 QStringLiteral("Alacak")};
    // Row 1 is valid with a Turkish-formatted credit, row 2 names an unknown account, row 3 has no
    // account, row 4's amount "on" is not a number, and row 5's "20.5" is valid.
    t.rows = {{QStringLiteral("1"), QStringLiteral("120.01"), QString(), QString(), QStringLiteral("1.500,75")},
              {QStringLiteral("2"), QStringLiteral("999"), QString(), QStringLiteral("5"), QString()},
              {QStringLiteral("3"), QString(), QString(), QStringLiteral("5"), QString()},
              {QStringLiteral("4"), QStringLiteral("120.02"), QString(), QStringLiteral("on"), QString()},
              {QStringLiteral("5"), QStringLiteral("120.02"), QString(), QStringLiteral("20.5"), QString()}};
    EXPECT_TRUE(CariHrkExcelKullanilabilir(t));
    // A sheet without these column headers is not usable for vouchers.
    EXPECT_FALSE(CariHrkExcelKullanilabilir(SheetTable{{}, {QStringLiteral("A")}, {{QStringLiteral("1")}}, {}, {}}));

    QString pano;
    SetTextPanelHook([&](const QString& s) { pano = s; });
    CariHrkFisi fis;
    fis.TIP = QStringLiteral("D");
    fis.TARIH = QDate(2026, 4, 10);
    TFormCariHarek f(ctx, fis, {}, {}, {}, nullptr);
    f.exceldenAl(t); // five columns: no description column, still usable
    // Only rows 1 and 5 become lines.
    ASSERT_EQ(f.fis().satirlar.size(), 2);
    EXPECT_EQ(f.fis().satirlar[0].CARI_KOD, QStringLiteral("120.01"));
    EXPECT_DOUBLE_EQ(f.fis().satirlar[0].ALACAK.toDouble(), 1500.75);
    EXPECT_EQ(f.fis().satirlar[1].SIRANO, 2);
    EXPECT_DOUBLE_EQ(f.fis().satirlar[1].BORC.toDouble(), 20.5);
    // The refused rows go to the text panel: row 2 by its code, row 4 with its reason. Row 3,
    // which has no code, is not listed.
    EXPECT_EQ(pano, AktarilamayanText() + QStringLiteral("\n999\n120.02 (Geçersiz tutar)"));
    // The last message is streamed on failure, so a refused save shows why.
    EXPECT_TRUE(f.kaydet()) << messages.lastText().toStdString();
}

} // namespace
