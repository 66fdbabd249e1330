/*
 * Test fixture for the workshop planning screens. SetUp seeds stalls, people, a vehicle and three
 * work orders on top of the work-order fixture's data. addJob then writes plan lines through the
 * same open/add/save calls the plan form uses. hucreyeYaz drives a grid cell's editor with real
 * mouse and key events, so tests can check what the form does with typed text.
 */
#include "PlanFixture.h"

#include "testsupport/HucreTiklama.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace tornaly::test {

void PlanTest::SetUp()
{
    // The base SetUp runs first, since every insert below writes through the database it prepares.
    WorkOrderTest::SetUp();
    for (const char* s : {"S1", "S2", "S3"})
        addStall(QString::fromLatin1(s));
    // One person of each type letter F, U, C and M, so the pickers can be checked for which types
    // they list.
    addPerson(QStringLiteral("F1"), QStringLiteral("ALİ FORMEN"), QStringLiteral("F"));
    addPerson(QStringLiteral("U1"), QStringLiteral("CEM USTA"), QStringLiteral("U"));
    addPerson(QStringLiteral("C1"), QStringLiteral("BORA ÇIRAK"), QStringLiteral("C"));
    addPerson(QStringLiteral("M1"), QStringLiteral("ZEKİ MÜDÜR"), QStringLiteral("M"));
    addVehicle(QStringLiteral("VF1AAA11111111111"), QStringLiteral("34AB12"), QStringLiteral("M001"));
    // Each work order uses the one vehicle added above, so anything that shows a work order's
    // plate shows that vehicle's plate.
    for (const char* no : {"A000001", "A000002", "A000003"})
        addWorkOrder(QString::fromLatin1(no), QStringLiteral("VF1AAA11111111111"), 1000);
}

void PlanTest::hucreyeYaz(QTableWidget* g, int satir, int kolon, const QString& metin)
{
    // A single click makes the cell current. The double click that follows on the same point then
    // opens its editor.
    const QRect hucre = g->visualItemRect(g->item(satir, kolon));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
    QWidget* odak = QApplication::focusWidget();
    ASSERT_NE(odak, nullptr);
    auto* ed = qobject_cast<QLineEdit*>(odak);
    // A drop-down that takes typing has no QLineEdit focus of its own, so the text goes to the
    // combo's line edit.
    if (auto* cb = qobject_cast<QComboBox*>(odak))
        ed = cb->lineEdit();
    ASSERT_NE(ed, nullptr) << "the cell takes typing";
    // Selecting everything first makes the typed text replace the cell's old value rather than add
    // to it.
    ed->selectAll();
    test::HarfHarfYaz(ed, metin);
    QTest::keyClick(ed, Qt::Key_Return);
    // The grid hands the text over and drops the editor on its next turn.
    QCoreApplication::processEvents();
    // processEvents does not deliver deleteLater events, so they are sent explicitly. The editor
    // is then destroyed before the caller checks the grid or the plan.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PlanTest::addStall(const QString& kod)
{
    insert(QStringLiteral("STOL"), {{QStringLiteral("STOLKOD"), kod}, {QStringLiteral("LIFTVARMI"), QStringLiteral("E")}});
}

void PlanTest::addPerson(const QString& kod, const QString& ad, const QString& tip)
{
    insert(QStringLiteral("ISCIUSTA"), {{QStringLiteral("ISCI_KOD"), kod},
                                        {QStringLiteral("ISCI_ADI"), ad},
                                        {QStringLiteral("ISCI_TIP"), tip},
                                        {QStringLiteral("GRUBU"), QStringLiteral("S")},
                                        {QStringLiteral("BOLUMU"), QStringLiteral("M")}});
}

// Each call opens the stored plan of the work order again, adds one line and saves it, so several
// calls on one order build up its lines. The line number is set by the caller rather than taken
// from the new row.
void PlanTest::addJob(const QString& isEmri, int sira, const QString& stol, const QString& kisi, double saat,
                      const QDateTime& bas, const QDateTime& bitis)
{
    workshop::IsPlani p = workshop::IsPlanAc(db, isEmri);
    const int i = workshop::SatirEkle(p);
    p.satirlar[i].SIRANO = sira;
    p.satirlar[i].STOLKOD = stol;
    p.satirlar[i].PERSON_KOD = kisi;
    p.satirlar[i].TAHSURE = saat;
    p.satirlar[i].BASTRH = bas;
    p.satirlar[i].BITRH = bitis;
    workshop::IsPlanKaydet(db, p);
}

} // namespace tornaly::test
