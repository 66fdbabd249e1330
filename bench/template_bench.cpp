// What the user does: the service adviser prints a work order's closing form
// from a saved template.
//
// A work-order closing form with 100 parts lines printed from a saved
// template, beside the same report built in code over the same data; both
// read the work order and its lines from the database on each run.
#include "BenchSupport.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/prints/IsEmriSablon.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "report/ReportEngine.h"
#include "report/TemplateStore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tornaly;

namespace {

// Seeds one work order, kNo, with 100 parts lines and a stored closing-form template, then times
// rendering that form two ways. Both benchmarks rebuild the data pipelines from the database
// through IsEmriVeriHatlari on every iteration, so the reads are timed with the render. One loads
// the layout from the stored template; the other builds it in code. TemplateDb is made on first
// use by data() and deleted when the benchmarks end.
const QString kNo = QStringLiteral("S000001");

struct TemplateDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    Db db;
    QByteArray stored;
    TemplateDb()
    {
        workshop::RegisterSchema();
        profile = BenchProfile(dir.path(), QStringLiteral("templates"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, QStringLiteral("templatebench"));
        Transaction tx(db);
        // A year-2025 head; its lines below are 2 units each at 10 + i, with KDV 20, ISK_ORAN 5
        // and names containing non-ASCII letters.
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, CARI_KOD, PLAKA_NO, SASI_NO, KM) "
                               "VALUES (:N, 2025, 'C1', '34ABC123', 'VNK1SED2000000001', 12000)"),
                {{QStringLiteral("N"), kNo}});
        for (int i = 1; i <= 100; ++i)
            db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, "
                                   "STOK_FIYATI, KDV, ISK_ORAN) VALUES (:N, 2025, :S, :K, :A, 2, :F, 20, 5)"),
                    {{QStringLiteral("N"), kNo},
                     {QStringLiteral("S"), i},
                     {QStringLiteral("K"), QStringLiteral("P-%1").arg(i)},
                     {QStringLiteral("A"), QStringLiteral("Yağ filtresi Çağdaş %1").arg(i)},
                     {QStringLiteral("F"), 10.0 + i}});
        tx.commit();
        // The template row is ensured, its stored version read, and the code-built starting layout
        // saved under that version, so the stored template holds the same layout inCode starts
        // from.
        workshop::RegisterIsEmriSablonlari();
        const report::TemplateHolder& h = *report::FindTemplateHolder(workshop::SablonIEKapanis);
        report::EnsureTemplateRow(db, h);
        int version = report::ReadStoredTemplate(db, h).version;
        report::SaveStoredTemplate(db, h,
                                   report::SaveReportTemplate(workshop::IsEmriSablonBaslangici(workshop::SablonIEKapanis),
                                                              QStringLiteral("IsEmri")),
                                   version);
    }
    // The handle is released before the named connection is closed and the database dropped.
    ~TemplateDb()
    {
        db = Db();
        Db::close(QStringLiteral("templatebench"));
        DropDatabase(profile);
    }
};

TemplateDb& data()
{
    // Created before any timed loop on first use; AtBenchEnd deletes it.
    static TemplateDb* d = nullptr;
    if (!d) {
        d = new TemplateDb;
        AtBenchEnd([] { delete d; });
    }
    return *d;
}

// The same layout built in code over the same pipelines.
report::Report inCode(const report::PipelineSet& p)
{
    report::Report r = workshop::IsEmriSablonBaslangici(workshop::SablonIEKapanis);
    // The main source reads the first pipeline with no master record; each sub-detail reads the
    // pipeline of its own name, given the current master record.
    r.source = p.pipelines.at(0).rows(nullptr);
    for (report::SubDetail& s : r.subDetails) {
        // find's result is dereferenced, so every sub-detail name needs a matching pipeline.
        const auto rows = p.find(s.name)->rows;
        s.source = [rows](const report::Record& m) { return rows(&m); };
    }
    return r;
}

void BM_ClosingFormInCode(benchmark::State& state)
{
    TemplateDb& d = data();
    int pages = 0;
    for (auto _ : state) {
        const report::Document doc = report::Render(inCode(workshop::IsEmriVeriHatlari(d.db, kNo)));
        pages += doc.pageCount();
    }
    // kAvgIterations divides the summed page counts by the iteration count, reporting pages per
    // render.
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClosingFormInCode)->Unit(benchmark::kMillisecond);

void BM_ClosingFormFromTemplate(benchmark::State& state)
{
    TemplateDb& d = data();
    int pages = 0;
    for (auto _ : state) {
        // The lambda supplies an empty Report as LoadReportTemplate's fallback.
        const report::Report r = report::LoadReportTemplate(d.db, workshop::SablonIEKapanis,
                                                            workshop::IsEmriVeriHatlari(d.db, kNo),
                                                            [] { return report::Report(); });
        const report::Document doc = report::Render(r);
        pages += doc.pageCount();
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClosingFormFromTemplate)->Unit(benchmark::kMillisecond);

} // namespace
