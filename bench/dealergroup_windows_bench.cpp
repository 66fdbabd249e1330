// A busy dealer group's ten years (dealergroup/DealerGroup.h): how long each
// window the day's work opens on it takes to show its first page, from the
// click that opens it (or the filter button pressed in it) until the grid
// holds its first rows and the window is shown. The goal is under 100 ms.
// These are absolute times, with no engine floor: the reads each window makes
// are timed against the engine's floor in dealergroup_bench.
//
// TORNALY_DEALER_DB opens a data set dealergroup_data left; without it a data
// set of TORNALY_DEALER_SCALE (default 0.02) is made for the run.
#include "BenchSupport.h"
#include "DealerGroupBench.h"
#include "accounting/ledger/MuhFisBr.h"
#include "accounts/statements/carihrk.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "invoicing/purchases/forms/AlisBak.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "workshop/workorders/forms/IEBr.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using Set = dealergroup::BenchSet;

Set& set()
{
    static Set* s = nullptr;
    if (!s) {
        s = new Set;
        AtBenchEnd([] {
            dealergroup::SetThreadClerk(nullptr);
            delete s;
        });
    }
    return *s;
}

// The vehicle that came back most often, and an account of ordinary size.
QString busyChassis() { return dealergroup::Chassis(1 + (7919 % set().c.sizes.vehicles)); }
QString busyPlate() { return dealergroup::Plate(1 + (7919 % set().c.sizes.vehicles)); }
QString ordinaryCustomer() { return dealergroup::Customer(2 + 4242 % (set().c.sizes.customers - 1)); }

// Opens the window `make` returns, shows it, lets it paint, and closes it.
// A list longer than its first page counts its rows off the window's thread
// after the page shows: the count is waited for off the clock, so that one
// opening's count does not run beside the next opening.
template <class Make>
void opening(benchmark::State& state, Make make)
{
    set(); // the data set is opened before the clock runs
    for (auto _ : state) {
        std::unique_ptr<QWidget> w = make();
        w->show();
        QApplication::processEvents();
        state.PauseTiming();
        if (auto* l = dynamic_cast<workshop::VehicleListBase*>(w.get()))
            l->sayimiBekle();
        else if (auto* a = dynamic_cast<invoicing::TFormAlisBak*>(w.get()))
            a->sayimiBekle();
        else if (auto* s = dynamic_cast<invoicing::TFormSatisBak*>(w.get()))
            s->sayimiBekle();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// "İŞ EMİRLERİ" as the menu opens it: the open work orders of the working year.
void BM_FirstPage_WorkOrderList(benchmark::State& st)
{
    opening(st, [] { return std::make_unique<workshop::TFormIEBr>(set().c.ctx, 0, QString()); });
}
// The work orders the cashier may invoice ("Kesilmemiş", closed).
void BM_FirstPage_WorkOrderInvoicingChooser(benchmark::State& st)
{
    opening(st, [] { return std::make_unique<workshop::TFormIEBr>(set().c.ctx, 10, QString()); });
}
// The open list, a plate typed into the filter over every year and state, "Filtrele".
void BM_FirstPage_WorkOrderListPlate(benchmark::State& state)
{
    Set& s = set();
    workshop::TFormIEBr w(s.c.ctx, 0, QString());
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        w.EdFiltYil->clear();
        w.EdFiltPlaka->setText(busyPlate());
        w.CbDurum->setCurrentIndex(int(workshop::IEBrFiltre::Durum::Tumu));
        w.BtnFiltrele->click();
        QApplication::processEvents();
        state.PauseTiming();
        w.sayimiBekle();
        w.EdFiltPlaka->clear();
        state.ResumeTiming();
    }
}
// The vehicle's past work orders, and its parts and labour over the years.
void BM_FirstPage_VehicleHistory(benchmark::State& st)
{
    opening(st, [] { return std::make_unique<workshop::TFormIEGecmis>(set().c.ctx, busyChassis(), busyPlate()); });
}
void BM_FirstPage_VehiclePartsAndLabour(benchmark::State& st)
{
    opening(st,
            [] { return std::make_unique<workshop::TFormIEGecmisPrcIsc>(set().c.ctx, busyChassis(), busyPlate()); });
}
// "Cari Hareketler" (the statement's window) of the busy account (a twentieth
// of the ledger) and of an ordinary one. Its due-date figures are read off the
// window's thread after the first page: `_DueDates` waits for them on the
// clock, the others after it (so that no opening pays for the one before).
template <bool FiguresTimed>
void accountMovements(benchmark::State& state, const QString& code)
{
    set();
    for (auto _ : state) {
        auto w = std::make_unique<accounts::TFormCariHrk>(set().c.ctx, code);
        w->show();
        QApplication::processEvents();
        if (FiguresTimed)
            w->vadeBekle();
        state.PauseTiming();
        w->vadeBekle();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
void BM_FirstPage_AccountMovements_Busy(benchmark::State& st)
{
    accountMovements<false>(st, S("C1"));
}
void BM_FirstPage_AccountMovements_Busy_DueDates(benchmark::State& st)
{
    accountMovements<true>(st, S("C1"));
}
void BM_FirstPage_AccountMovements_Ordinary(benchmark::State& st)
{
    accountMovements<false>(st, ordinaryCustomer());
}
// The current-account slips of an account, from its card.
void BM_FirstPage_AccountSlips_Busy(benchmark::State& st)
{
    opening(st, [] { return std::make_unique<accounts::TFormCariHrkBr>(set().c.ctx, 0, S("C1"), S("Müşteri 1")); });
}
// The sales, purchases and vouchers lists as the menu opens them.
void BM_FirstPage_SalesList(benchmark::State& st)
{
    opening(st, [] { return std::make_unique<invoicing::TFormSatisBak>(set().c.ctx, 0); });
}
void BM_FirstPage_PurchaseList(benchmark::State& st)
{
    opening(st, [] { return std::make_unique<invoicing::TFormAlisBak>(set().c.ctx, 0); });
}
void BM_FirstPage_VoucherList(benchmark::State& st)
{
    opening(st, [] { return std::make_unique<accounting::TFormMuhFisBr>(set().c.ctx); });
}

BENCHMARK(BM_FirstPage_WorkOrderList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_WorkOrderInvoicingChooser)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_WorkOrderListPlate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_VehicleHistory)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_VehiclePartsAndLabour)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_AccountMovements_Busy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstPage_AccountMovements_Busy_DueDates)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstPage_AccountMovements_Ordinary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_AccountSlips_Busy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_SalesList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_PurchaseList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstPage_VoucherList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
