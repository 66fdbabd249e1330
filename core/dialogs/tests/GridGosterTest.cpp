#include "dialogs/GridGoster.h"
#include "personnel/Personel.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tornaly;

namespace {

class GridGosterTest : public test::DbTest {
protected:
    void kartYaz(const QString& kod, const QString& ad)
    {
        TPersonelKart k = YeniPersonelKarti(db);
        k.insert(QStringLiteral("ISCI_KOD"), kod);
        k.insert(QStringLiteral("ISCI_ADI"), ad);
        ASSERT_EQ(PersonelKaydet(db, k, true, {}), QString());
    }
};

int gridPencereleri()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QLatin1String("FormGridGoster") && w->isVisible();
    return n;
}

// The program's one data grid window: a column for each field of the data
// set it is given, under the caller's caption, not modal; a second data set
// while it is open takes the same window (brought back when minimised);
// "Kapat" closes the data set and frees the window, and the next call makes
// a new one.
TEST_F(GridGosterTest, OneWindowShowsTheDataSetItIsGivenAndKapatClosesIt)
{
    kartYaz(QStringLiteral("P1"), QStringLiteral("Ayşe Usta"));
    kartYaz(QStringLiteral("P2"), QStringLiteral("Çağrı Kalfa"));
    BoundQueryModel personel;
    personel.setStatement(db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD"));
    personel.open();
    QPointer<TFormGridGoster> f = ShowDataGrid(&personel, QStringLiteral("Personel"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), QStringLiteral("FormGridGoster"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Personel"));
    EXPECT_EQ(f->cxGrid->model()->columnCount(), 2);
    EXPECT_EQ(f->cxGrid->model()->rowCount(), 2);
    EXPECT_EQ(f->cxGrid->model()->index(1, 1).data().toString(), QStringLiteral("Çağrı Kalfa"));

    f->showMinimized();
    BoundQueryModel aktifler;
    aktifler.setStatement(db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI, DURUM FROM ISCIUSTA WHERE ISCI_KOD = 'P2'"));
    aktifler.open();
    const QString baslik = QStringLiteral("Doğum günleri yaklaşmış araç satışı olmuş müşteriler");
    EXPECT_EQ(ShowDataGrid(&aktifler, baslik), f.data()) << "one window";
    EXPECT_EQ(gridPencereleri(), 1);
    EXPECT_FALSE(f->isMinimized());
    EXPECT_EQ(f->windowTitle(), baslik);
    EXPECT_EQ(f->cxGrid->model()->columnCount(), 3);
    EXPECT_EQ(f->cxGrid->model()->rowCount(), 1);

    QTest::mouseClick(f->BtnKapat, Qt::LeftButton);
    EXPECT_FALSE(aktifler.isOpen()) << "Kapat closes the data set it shows";
    EXPECT_TRUE(personel.isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f) << "closing frees the window";
    QPointer<TFormGridGoster> yeni = ShowDataGrid(&personel, QStringLiteral("Personel"));
    ASSERT_TRUE(yeni);
    EXPECT_EQ(yeni->cxGrid->model()->rowCount(), 2);
    EXPECT_EQ(gridPencereleri(), 1);
    yeni->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(yeni);
}

} // namespace
