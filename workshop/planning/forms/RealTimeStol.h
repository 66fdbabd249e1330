#pragma once
#include "context/SessionContext.h"
#include "workshop/planning/StolGrafik.h"

#include <QDialog>
#include <functional>
#include <memory>

class QDateEdit;
class QThread;
class QTimer;

namespace tornaly::workshop {

class TGanttGrafik;

// "Günlük Gerçek Zamanlı Stall Dolu-Boş Vakitleri": every stall's jobs of a
// day; the running job's bar grows each minute and the day is read again
// every ten minutes. The reading runs on a worker with its own connection,
// so the window only paints; a redraw asked for while one is reading waits
// for it instead of piling up.
class TFormRealTimeStol : public QDialog {
    Q_OBJECT
public:
    using Saat = std::function<QDateTime()>;
    TFormRealTimeStol(SessionContext& ctx, QWidget* parent = nullptr, Saat saat = {});
    ~TFormRealTimeStol() override;

    QDateEdit* DtGun = nullptr;
    TGanttGrafik* Grafik = nullptr;
    QTimer* TimerDakika = nullptr;  // 60 s
    QTimer* TimerCizim = nullptr;   // 10 min

    QList<StolGrafikSatiri> Tablo;

    // Starts reading the picked day; the chart is drawn when the reading ends.
    void yenidenCiz();
    // Waits for a reading in progress and draws it (tests and closing).
    void okumayiBekle();
    void tik();
    bool okuyor() const;

protected:
    void done(int r) override;

private:
    void okumaBitti();
    SessionContext& m_ctx;
    Saat m_saat;
    struct Okuma;
    std::shared_ptr<Okuma> m_okuma;
    QThread* m_isci = nullptr;
    bool m_bekleyen = false;
    QList<GanttCubuk> m_cubuklar;
};

void StolGrafikGoster(SessionContext& ctx, QWidget* owner = nullptr);

} // namespace tornaly::workshop
