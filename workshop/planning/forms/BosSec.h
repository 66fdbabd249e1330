#pragma once
#include "context/SessionContext.h"
#include "stock/catalog/KodListeleri.h"
#include "workshop/planning/Planlama.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::workshop {

class TGanttGrafik;

// The twin pickers of a free stall and a free person: a list with the time
// each becomes free, and beside it the picked day's busy hours.
class BosSecimFormu : public QDialog {
    Q_OBJECT
public:
    BosSecimFormu(SessionContext& ctx, bool stolIcin, QWidget* parent = nullptr);

    stock::TypeSec Sonuc;
    QDateEdit* DtGun = nullptr;
    QTableWidget* Grid = nullptr;
    TGanttGrafik* Grafik = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnVazgec = nullptr;

    // Draws the chart of a day (the date picker calls it).
    void gunuCiz(const QDate& gun);

public slots:
    void BtnSecClick();
    void BtnVazgecClick();

private:
    void listeyiDoldur();
    Db m_db;
    bool m_stol;
    QList<BosAday> m_adaylar;
};

class TFormStolSec : public BosSecimFormu {
    Q_OBJECT
public:
    explicit TFormStolSec(SessionContext& ctx, QWidget* parent = nullptr) : BosSecimFormu(ctx, true, parent) {}
};

class TFormBosPerSec : public BosSecimFormu {
    Q_OBJECT
public:
    explicit TFormBosPerSec(SessionContext& ctx, QWidget* parent = nullptr) : BosSecimFormu(ctx, false, parent) {}
};

// The free-from time as the pickers show it ("15.03.2026 Saati 16:00").
QString BosZamanMetni(const QDateTime& t);

// The pickers: KodNo = the code and d1 = its free-from time (invalid when
// it has no open job) after "&Seç"; KodNo empty otherwise.
stock::TypeSec BosStolSec(SessionContext& ctx, QWidget* owner = nullptr);
stock::TypeSec BosPersonelSec(SessionContext& ctx, QWidget* owner = nullptr);

} // namespace tornaly::workshop
