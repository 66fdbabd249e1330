// What the user does: the service manager runs the work-order list report.
//
// The work-order list of the service reports over TORNALY_BENCH_SERVIS_ORDERS
// (10,000) work orders with ten lines each (six parts, four labour; 100,000
// lines); seven in ten invoiced in full, two in ten for their parts only, one
// in ten not at all. Measured:
// - the list as a run makes it: every row with its customer, model, labour
//   hours, days in service and invoicing state, then the totals by type;
// - the bare aggregates through the engine's own client (sqlite3, libpq):
//   the invoicing state per work order and the sums by type, every row read.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Schema.h"
#include "reports/ReportsSchema.h"
#include "reports/workshop/IsEmriListe.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int orders() { return BenchSize("TORNALY_BENCH_SERVIS_ORDERS", 10000); }

struct ServisDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("servis_bench");
    Db db;
    int rows = 0;
    ServisDb()
    {
        reports::RegisterSchema();
        profile = BenchProfile(dir.path(), S("servis"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        rows = orders();
        Transaction tx(db);
        const QString no = S("'S' || SUBSTR(CAST(1000000 + I AS VARCHAR(10)), 2)");
        const QVariantMap zaman{{S("T"), QDateTime(QDate(2026, 6, 1), QTime(9, 0))},
                                {S("U"), QDateTime(QDate(2026, 6, 3), QTime(17, 0))}};
        const auto fill = [&](const QString& sql) { FillFromSeries(db, rows, sql, zaman); };
        db.exec(S("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1) VALUES "
                  "('M0', 'Sedan', 'VRN', 'SEDAN', 'ZZ'), ('M1', 'Van', 'VRN', 'VAN', 'ZZ'), ('M2', 'Hatch', 'VRN', 'HB', 'ZZ')"));
        fill(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD) SELECT 'C' || CAST(I AS VARCHAR(10)), "
               "'Müşteri ' || CAST(I AS VARCHAR(10)), 'K' FROM N WHERE I <= 2000"));
        fill(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, ARAC_TIP, SASI_NO, PLAKA_NO, ARAC_GIRIS_TRH, "
               "TAHMINI_TES_TRH, KAPANDI, YABANCI_ARAC, PAR_TOP_TUTAR, IS_TOP_TUTAR, TOP_TUTAR) SELECT %1, 2026, "
               "SUBSTR('BAGHMZ', 1 + I % 6, 1), 'C' || CAST(1 + I % 2000 AS VARCHAR(10)), 'M' || CAST(I % 3 AS VARCHAR(2)), "
               "'VRN' || CAST(I AS VARCHAR(10)), '34T' || CAST(I AS VARCHAR(10)), :T, :U, 'E', 'H', 600, 400, 1000 FROM N")
                 .arg(no));
        fill(S("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, VERILEN_MIKTAR, STOK_FIYATI, GARANTI_TIPI) "
               "SELECT %1, 2026, J, 'P' || CAST((I * 7 + J) % 3000 AS VARCHAR(10)), 1 + J % 3, 100, 'M' FROM N CROSS JOIN K")
                 .arg(no));
        fill(S("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY, FIILISURE, GARANTI_TIPI) "
               "SELECT %1, 2026, J, 'L' || CAST((I + J) % 500 AS VARCHAR(10)), 1.5, 1, 1.2, 'M' FROM N CROSS JOIN K "
               "WHERE J <= 4")
                 .arg(no));
        fill(S("INSERT INTO SERFAT (SATIS_NO, FAT_NO, FAT_TUR, IS_EMRI_NO, CARI_KOD, TARIH, NET_TUTAR) "
               "SELECT I, 'F' || CAST(I AS VARCHAR(12)), 'I', %1, 'C' || CAST(1 + I % 2000 AS VARCHAR(10)), :U, 1200 "
               "FROM N WHERE I % 10 <> 9")
                 .arg(no));
        fill(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, MIKTAR, KDV, GARANTI_TIP, IENO, REFSIRA) "
               "SELECT I, J, 'P', 'P' || CAST((I * 7 + J) % 3000 AS VARCHAR(10)), 1 + J % 3, 20, 'M', %1, J "
               "FROM N CROSS JOIN K WHERE I % 10 <> 9")
                 .arg(no));
        fill(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, MIKTAR, KDV, GARANTI_TIP, IENO, REFSIRA) "
               "SELECT I, 6 + J, 'I', 'L' || CAST((I + J) % 500 AS VARCHAR(10)), 1.5, 20, 'S', %1, J "
               "FROM N CROSS JOIN K WHERE J <= 4 AND I % 10 < 7")
                 .arg(no));
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~ServisDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

ServisDb& servisDb()
{
    static std::unique_ptr<ServisDb> p;
    if (!p) {
        p = std::make_unique<ServisDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

void BM_IsEmriListesi_TipToplamlari(benchmark::State& state)
{
    ServisDb& s = servisDb();
    IsEmriKriter k; // the whole year, every state
    k.yil = S("2026");
    int n = 0;
    double toplam = 0;
    for (auto _ : state) {
        QVariantMap b;
        Query q(s.db, IsEmriListeSql(s.db, k, S("ORDER BY ISEMRI.IS_EMRI_NO"), &b));
        q.bindAll(b).exec();
        n = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(0));
            ++n;
        }
        const TipToplamlari t = IsEmriTipToplamlari(s.db, k);
        toplam = t.parca() + t.iscilik();
        benchmark::DoNotOptimize(toplam);
    }
    state.counters["rows"] = n;
    state.counters["lines"] = s.rows * 10;
}

void BM_IsEmriListesi_CiplakToplam_Engine(benchmark::State& state)
{
    ServisDb& s = servisDb();
    Engine e(s.db);
    EngineQuery durum(e, FaturaDurumuSql());
    EngineQuery tipler(e, S("SELECT IE_TIP, SUM(PAR_TOP_TUTAR), SUM(IS_TOP_TUTAR) FROM ISEMRI WHERE FYILI = 2026 "
                            "GROUP BY IE_TIP"));
    int n = 0;
    for (auto _ : state) {
        durum.exec();
        n = durum.readAll();
        tipler.exec();
        benchmark::DoNotOptimize(tipler.readAll());
    }
    state.counters["rows"] = n;
}

} // namespace

BENCHMARK(BM_IsEmriListesi_TipToplamlari)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IsEmriListesi_CiplakToplam_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
