// Layout rows and the invoice page as the printers read them, on both backends.
#include "report/PageSetup.h"
#include "report/PrePrinted.h"
#include "testsupport/TestSupport.h"

using namespace tornaly;
using namespace tornaly::report;

using PrePrintedDb = test::DbTest;

// ReadLayout with a design id returns that design, while an id of 0 or one that matches no row
// returns the first design by number.
TEST_F(PrePrintedDb, TheNamedDesignElseTheFirstByNumber)
{
    // With no rows found is false, and at() still answers with a zero point instead of failing.
    EXPECT_FALSE(ReadLayout(db, LayoutInvoice).found); // an empty table: every position 0
    EXPECT_EQ(ReadLayout(db, LayoutInvoice).at(QStringLiteral("KR")), QPointF(0, 0));
    // Three designs with KR_S 11, 22 and 33; in each, KR_U is NULL and SAYFA_S is -5.
    for (const auto& [name, kr] : {std::pair{"Birinci", 11}, std::pair{"İkinci", 22}, std::pair{"Üçüncü", 33}})
        db.exec(QStringLiteral("INSERT INTO KOORFAT (FATFORM_ADI, KR_S, KR_U, SAYFA_S) VALUES (:A, :S, NULL, -5)"),
                {{QStringLiteral("A"), QString::fromUtf8(name)}, {QStringLiteral("S"), kr}});
    Query q(db, QStringLiteral("SELECT ID FROM KOORFAT WHERE FATFORM_ADI=:A"));
    q.bind(QStringLiteral("A"), QStringLiteral("Üçüncü")).exec();
    ASSERT_TRUE(q.next());
    // The id is read back because the database assigns it.
    const int third = int(q.integer(QStringLiteral("ID")));

    EXPECT_EQ(ReadLayout(db, LayoutInvoice, third).text(QStringLiteral("FATFORM_ADI")), QStringLiteral("Üçüncü"));
    const LayoutRow first = ReadLayout(db, LayoutInvoice, 0);
    // KR combines KR_S and KR_U, with the NULL KR_U read as 0.
    EXPECT_EQ(first.at(QStringLiteral("KR")), QPointF(11, 0));
    // pageStart comes from SAYFA_S, and the negative start is kept as stored.
    EXPECT_EQ(first.pageStart(), QPointF(-5, 0));
    EXPECT_EQ(ReadLayout(db, LayoutInvoice, 99999).mm(QStringLiteral("KR_S")), 11); // a missing design
    // ReadInitialLayout gives the second design here, KR_S 22, not the one ReadLayout falls back
    // to.
    EXPECT_EQ(ReadInitialLayout(db, LayoutInvoice).mm(QStringLiteral("KR_S")), 22);
}

TEST_F(PrePrintedDb, ClosingFormAndDeclarationUseTheirRowRoles)
{
    // Inserted in the reverse order: the row role decides, not the order on disk.
    db.exec(QStringLiteral("INSERT INTO KOORIEKAPA (SATIR, ALAN9_S, ALAN9_U) VALUES (2, 1, 1)"));
    db.exec(QStringLiteral("INSERT INTO KOORIEKAPA (SATIR, ALAN9_S, ALAN9_U) VALUES (1, 150, 260)"));
    // For the work-order closing form, ReadLayout takes the SATIR 1 row and ReadInitialLayout
    // takes the SATIR 2 row.
    EXPECT_EQ(ReadLayout(db, LayoutWorkOrderClosing).at(QStringLiteral("ALAN9")), QPointF(150, 260));
    EXPECT_EQ(ReadInitialLayout(db, LayoutWorkOrderClosing).at(QStringLiteral("ALAN9")), QPointF(1, 1));
    db.exec(QStringLiteral("INSERT INTO KOORBYN2 (SATIR, SB_SX, SB_UX, SAAD_S) VALUES (1, -3, 4, 70)"));
    const LayoutRow decl = ReadLayout(db, LayoutDeclaration);
    // The declaration's page start comes from SB_SX and SB_UX, here -3 and 4.
    EXPECT_EQ(decl.pageStart(), QPointF(-3, 4));
    EXPECT_EQ(decl.mm(QStringLiteral("SAAD_S")), 70);
}

TEST_F(PrePrintedDb, InvoicePageFromSayfa)
{
    // With an empty SAYFA table the page still defaults to A4, 210 x 297 mm.
    InvoicePage none = ReadInvoicePage(db);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.page.pageSizeMm(), QSizeF(210, 297));

    db.exec(QStringLiteral("INSERT INTO SAYFA (FONTADI, FONTSTYLE, FONTSIZE, SAYFAGEN, SAYFAYUK, SAYFAISIM, "
                           "PRBICIMI, FONT_AYAR) VALUES ('Courier New', :ST, 12, 240, 140, :N, 0, 1)"),
            {{QStringLiteral("ST"), QStringLiteral("Kalın ve İtalik")}, {QStringLiteral("N"), PageCustom}});
    // The style text Kalın ve İtalik gives both bold and italic, FONT_AYAR 1 sets
    // fontForWholeReport, and PRBICIMI 0 keeps the 240 x 140 page unswapped.
    const InvoicePage p = ReadInvoicePage(db);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.page.pageSizeMm(), QSizeF(240, 140));
    EXPECT_EQ(p.font.family, QStringLiteral("Courier New"));
    EXPECT_EQ(p.font.pointSize, 12);
    EXPECT_TRUE(p.font.bold && p.font.italic);
    EXPECT_TRUE(p.fontForWholeReport);
    EXPECT_FALSE(p.noCompanyHeader); // NULL: name and logo are printed
}

// The stored orientation: 0 portrait, any other value landscape.
TEST_F(PrePrintedDb, InvoicePageIsPortraitOnlyForOrientationZero)
{
    db.exec(QStringLiteral("INSERT INTO SAYFA (SAYFAGEN, SAYFAYUK, SAYFAISIM, PRBICIMI) VALUES (240, 140, :N, 0)"),
            {{QStringLiteral("N"), PageCustom}});
    for (const int bicim : {0, 1, 2, -1}) {
        SCOPED_TRACE(bicim);
        // Each pass rewrites the single row; -1 is included to show that negative values also
        // count as landscape.
        db.exec(QStringLiteral("UPDATE SAYFA SET PRBICIMI = :B"), {{QStringLiteral("B"), bicim}});
        EXPECT_EQ(ReadInvoicePage(db).page.landscape, bicim != 0);
    }
}
