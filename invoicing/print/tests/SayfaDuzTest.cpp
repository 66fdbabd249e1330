// The invoice page setup: the one-row tidy-up, the size rules and the form's save.
#include "invoicing/InvoicingSchema.h"
#include "invoicing/print/SayfaDuz.h"
#include "report/PageSetup.h"
#include "report/PrePrinted.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {
class SayfaDuzDb : public test::DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }
    int rows()
    {
        Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM SAYFA"));
        q.exec();
        q.next();
        return int(q.integer(QStringLiteral("N")));
    }
};
} // namespace

TEST_F(SayfaDuzDb, TidyKeepsTheFirstRowWholeFontsIncluded)
{
    for (int w : {240, 100, 120})
        db.exec(QStringLiteral("INSERT INTO SAYFA (FONTADI, FONTSTYLE, FONTSIZE, SAYFAGEN, SAYFAYUK, SAYFAISIM, PRBICIMI) "
                               "VALUES ('Courier New', 'Kalın', 12, :W, 140, :N, 1)"),
                {{QStringLiteral("W"), w}, {QStringLiteral("N"), report::PageCustom}});
    SayfaDuzenTopla(db);
    EXPECT_EQ(rows(), 1);
    const SayfaDegerleri v = SayfaOku(db);
    EXPECT_EQ(v.SAYFAGEN, 240);
    EXPECT_EQ(v.PRBICIMI, 1);
    EXPECT_EQ(v.FONTADI, QStringLiteral("Courier New")); // kept, where the old tidy-up emptied it
    EXPECT_EQ(v.FONTSIZE, 12);
}

TEST(SayfaDuzRules, PageNamesAndFontSizes)
{
    int w = 1, h = 1;
    EXPECT_TRUE(SayfaBoyutu(report::PageLegal, &w, &h));
    EXPECT_EQ(QSize(w, h), QSize(203, 355));
    EXPECT_TRUE(SayfaBoyutu(report::PageMektup, &w, &h));
    EXPECT_EQ(QSize(w, h), QSize(230, 274));
    EXPECT_FALSE(SayfaBoyutu(report::PageCustom, &w, &h));
    EXPECT_EQ(QSize(w, h), QSize(230, 274)); // the typed size stays
    EXPECT_EQ(EnBuyukYaziBoyutu(QStringLiteral("Courier New")), 14);
    EXPECT_EQ(EnBuyukYaziBoyutu(QStringLiteral("Arial")), 11);
}

TEST_F(SayfaDuzDb, FormInsertsIntoAnEmptyTableAndLimitsTheSize)
{
    TSayfaDuzForm form(ctx);
    form.CBFontAdi->setCurrentText(QStringLiteral("Courier New"));
    form.SEFontSize->setValue(14);
    EXPECT_EQ(form.SEFontSize->value(), 14);
    form.CBFontAdi->setCurrentText(QStringLiteral("Arial"));
    EXPECT_EQ(form.SEFontSize->value(), 11);
    form.CBSayfa->setCurrentText(report::PageB5);
    form.CBSayfaChange();
    form.RGYazBicim->setCurrentIndex(1);
    form.BtnSakla->click();
    EXPECT_EQ(rows(), 1);
    const SayfaDegerleri v = SayfaOku(db);
    EXPECT_EQ(v.SAYFAISIM, report::PageB5);
    EXPECT_EQ(QSize(v.SAYFAGEN, v.SAYFAYUK), QSize(182, 257));
    EXPECT_EQ(v.PRBICIMI, 1);
    EXPECT_EQ(v.MATBU_BILGI_BASMA, 0);
}

// A user picks the own-size entry with the keyboard: the cursor goes to the
// width, the typed size is kept, both flags are ticked, and "Sakla" stores
// the one row; three rows left by an old program are tidied to one on show.
TEST_F(SayfaDuzDb, UserTypesAnOwnPageSizeAndTheFlags)
{
    for (int w : {240, 100, 120})
        db.exec(QStringLiteral("INSERT INTO SAYFA (SAYFAGEN, SAYFAYUK, SAYFAISIM, PRBICIMI) VALUES (:W, 297, :N, 0)"),
                {{QStringLiteral("W"), w}, {QStringLiteral("N"), report::PageA4}});
    TSayfaDuzForm form(ctx);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(form.SESayfaGen->value(), 240);
    EXPECT_EQ(form.CBSayfa->currentText(), report::PageA4);

    // The list is sorted: A4, B5, own size; Down twice lands on the own size.
    form.CBSayfa->setFocus();
    QTest::keyClick(form.CBSayfa, Qt::Key_Down);
    QTest::keyClick(form.CBSayfa, Qt::Key_Down);
    ASSERT_EQ(form.CBSayfa->currentText(), report::PageCustom);
    EXPECT_EQ(QApplication::focusWidget(), form.SESayfaGen);
    EXPECT_EQ(form.SESayfaGen->value(), 182); // B5 set it on the way; the own size keeps it
    form.SESayfaGen->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.SESayfaYuk);
    form.SESayfaYuk->selectAll();
    QTest::keyClicks(form.SESayfaYuk, QStringLiteral("200"));
    // Letters typed in a list choose nothing that is not listed.
    form.CBFontAyar->setFocus();
    QTest::keyClicks(form.CBFontAyar, QStringLiteral("x"));
    QTest::keyClick(form.CBFontAyar, Qt::Key_End);
    EXPECT_EQ(form.CBFontAyar->currentText(), QStringLiteral("Evet"));
    QTest::mouseClick(form.CBMatbu, Qt::LeftButton, {}, QPoint(8, form.CBMatbu->height() / 2));
    ASSERT_TRUE(form.CBMatbu->isChecked());
    QTest::mouseClick(form.BtnSakla, Qt::LeftButton);

    EXPECT_EQ(rows(), 1);
    const SayfaDegerleri v = SayfaOku(db);
    EXPECT_EQ(v.SAYFAISIM, report::PageCustom);
    EXPECT_EQ(QSize(v.SAYFAGEN, v.SAYFAYUK), QSize(150, 200));
    EXPECT_EQ(v.FONT_AYAR, 1);
    EXPECT_EQ(v.MATBU_BILGI_BASMA, 1);
    const report::InvoicePage sayfa = report::ReadInvoicePage(db);
    EXPECT_TRUE(sayfa.noCompanyHeader);
    EXPECT_TRUE(sayfa.fontForWholeReport);
    EXPECT_EQ(sayfa.page.pageSizeMm().toSize(), QSize(150, 200));
}
