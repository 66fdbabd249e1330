#pragma once
// The floor of a list window: a plain Qt window, a QTableView over a
// hand-written table model holding the page the engine's own client read
// (no formatting, no footer, no sizing of its own), made, shown and painted
// as the program's window is.
#include "BenchSupport.h"
#include "EngineRef.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// A page of rows as the engine's client read it, row by row.
struct PlainPage {
    int columns = 0;
    std::vector<QVariant> cells;
    int rows() const { return columns > 0 ? int(cells.size()) / columns : 0; }
};

// Runs `q` with `binds` and keeps every value of its result.
inline PlainPage ReadPlainPage(EngineQuery& q, const QVariantMap& binds)
{
    PlainPage p;
    q.bindAll(binds);
    q.exec();
    while (q.next()) {
        if (p.columns == 0)
            p.columns = q.columnCount();
        for (int c = 0; c < p.columns; ++c)
            p.cells.push_back(q.value(c));
    }
    return p;
}

class PlainPageModel : public QAbstractTableModel {
public:
    explicit PlainPageModel(const PlainPage& p, QObject* parent = nullptr) : QAbstractTableModel(parent), m_p(p) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_p.rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_p.columns; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        return m_p.cells[size_t(i.row()) * size_t(m_p.columns) + size_t(i.column())];
    }

private:
    const PlainPage& m_p;
};

// Shows `w`, lets it paint, runs `onClock` (timed and counted, as the
// painting), then (off the clock and off the count: CountOn is the caller's,
// at the start of its iteration) runs `after` and closes it.
template <class OnClock, class After>
void ShowOnce(benchmark::State& state, std::unique_ptr<QWidget> w, OnClock onClock, After after)
{
    w->show();
    QApplication::processEvents();
    onClock(w.get());
    CountOff();
    state.PauseTiming();
    after(w.get());
    w.reset();
    QApplication::processEvents();
    state.ResumeTiming();
}
template <class After>
void ShowOnce(benchmark::State& state, std::unique_ptr<QWidget> w, After after)
{
    ShowOnce(state, std::move(w), [](QWidget*) {}, after);
}

// The plain window over `page` at `size`, made, shown and painted per
// iteration, then `onClock` on the clock (the engine's footer sums where the
// program's window shows them).
template <class OnClock>
void PlainWindowOpenings(benchmark::State& state, const PlainPage& page, QSize size, OnClock onClock)
{
    for (auto _ : state) {
        CountOn();
        auto w = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(w.get());
        auto* view = new QTableView(w.get());
        layout->addWidget(view);
        auto* model = new PlainPageModel(page, w.get());
        view->setModel(model);
        w->resize(size);
        ShowOnce(state, std::move(w), [&onClock](QWidget*) { onClock(); }, [](QWidget*) {});
    }
    state.counters["rows"] = page.rows();
    state.counters["columns"] = page.columns;
}
inline void PlainWindowOpenings(benchmark::State& state, const PlainPage& page, QSize size)
{
    PlainWindowOpenings(state, page, size, [] {});
}
