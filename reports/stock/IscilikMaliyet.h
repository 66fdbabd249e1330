#pragma once
#include "context/SessionContext.h"
#include "controls/DegisiklikSorusu.h"
#include "db/Database.h"
#include "reports/menu/ReportRegistry.h"

#include <QList>

class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tornaly::reports {

// The labour unit cost of one month: in local currency and in the foreign
// currency, each kept only when given (`tlVar`, `dvzVar`); an empty month
// has no cost (its labour lines are not costed).
struct IscilikMaliyeti {
    int ay = 0;
    double tl = 0, dvz = 0;
    bool var = false;
    bool tlVar = false, dvzVar = false;
};

// The twelve months of a year, as stored.
QList<IscilikMaliyeti> IscilikMaliyetleri(const Db& db, int yil);
// Whether the user may change the costs: the cost right `maliyet` "Y".
bool IscilikMaliyetiDegistirebilir(const SessionContext& ctx);
// Stores the year's months in one transaction: a month with a cost is
// written (a cost not given as no value), an empty one removed. A user
// without the cost right and a negative cost are refused and nothing is
// written.
void IscilikMaliyetleriniKaydet(const SessionContext& ctx, const Db& db, int yil,
                                const QList<IscilikMaliyeti>& aylar);

// "Aylık İşçilik Maliyeti": the monthly labour unit costs the sales invoice
// cost report reads, one row per month of the chosen year.
class TFormIscilikMaliyet : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    TFormIscilikMaliyet(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QSpinBox* SpinYil = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnKapat = nullptr;
    bool BtnKaydetClick();

protected:
    bool kapanisSorusu() override;

private:
    void yukle();
    void yilDegisti();
    ReportMenuEnv m_env;
    int m_yil = 0;
    bool m_degisti = false;
    bool m_yukleniyor = false;
};

} // namespace tornaly::reports
