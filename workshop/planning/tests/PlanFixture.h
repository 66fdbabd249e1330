#pragma once
#include "../../workorders/tests/WorkOrderFixture.h"
#include "workshop/planning/Planlama.h"

class QTableWidget;

namespace tornaly::test {

// The work-order fixture with three stalls, four people (a foreman, a
// master, an apprentice and a manager) and three open work orders.
class PlanTest : public WorkOrderTest {
protected:
    void SetUp() override;
    void addStall(const QString& kod);
    void addPerson(const QString& kod, const QString& ad, const QString& tip);
    // A stored open (or, with `bitis`, finished) job written as the plan save writes it.
    void addJob(const QString& isEmri, int sira, const QString& stol, const QString& kisi, double saat,
                const QDateTime& bas, const QDateTime& bitis = {});
    // Opens the cell's editor with a double click, types `metin` key by key
    // (over what it held) and leaves it with Enter, as the clerk does; the
    // editor is a text field, or the text field of a drop-down that takes typing.
    static void hucreyeYaz(QTableWidget* g, int satir, int kolon, const QString& metin);
    static QDateTime at(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
    }
};

} // namespace tornaly::test
