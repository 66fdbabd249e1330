// What the user does: the service manager saves a service campaign's vehicle
// list, and corrects a vehicle's chassis number over its work orders.
//
// The vehicle periphery's two bulk writes:
// - a service campaign's vehicle list over TORNALY_BENCH_CAMPAIGN_VEHICLES
//   (100,000) vehicles and as many work orders, half of them inside the
//   no-visit period: "Listeyi Sakla" against the bare INSERT ... SELECT run
//   through the engine's own client in one transaction;
// - a chassis-number change over TORNALY_BENCH_CHASSIS_WORKORDERS (200,000)
//   work orders with the chassis tables filled: the change against the same
//   UPDATEs (and the SASEESKI row) as plain prepared statements of the
//   engine's client in one transaction.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "db/Schema.h"
#include "maintenance/VeriOnarim.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/vehicles/SaseDegis.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString sase(int i) { return S("VNK1SED") + QString::number(10000000000LL + i).mid(1); }

struct PeripheryDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    PeripheryDb(const char* tag, int vehicles, int workOrders)
    {
        name = S("periphery_bench_") + S(tag);
        workshop::RegisterSchema();
        profile = BenchProfile(dir.path(), S(tag));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        db.exec(S("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1) "
                  "VALUES ('VRN16', 'VARNEK 1.6', 'VARNEK', 'SEDAN', 'VS1')"));
        Transaction tx(db);
        const auto fill = [&](const char* sql, int rows) {
            Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ") + S(sql));
            q.bind(S("ROWS"), rows);
            if (q.placeholders().contains(S("V"), Qt::CaseInsensitive))
                q.bind(S("V"), vehicles);
            if (q.placeholders().contains(S("ICERDE"), Qt::CaseInsensitive))
                q.bind(S("ICERDE"), QDateTime(QDate(2025, 1, 15), QTime(10, 0)))
                    .bind(S("DISARDA"), QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
            q.exec();
        };
        // Owners of five vehicles each; chassis "VNK1SED" + 10 digits.
        fill("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD, TEL1, ILI) SELECT 'C' || CAST(I AS VARCHAR(10)), "
             "'MÜŞTERİ ' || CAST(I AS VARCHAR(10)), 'K', '0212555' || CAST(I AS VARCHAR(10)), 'İSTANBUL' FROM N",
             vehicles / 5 + 1);
        fill("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, CARI_KOD, PLAKA) SELECT "
             "'VNK1SED' || SUBSTR(CAST(10000000000 + I AS VARCHAR(12)), 2, 10), 'VRN16', 2020 + I % 6, "
             "'C' || CAST(I / 5 + 1 AS VARCHAR(10)), '34' || CAST(I AS VARCHAR(10)) FROM N",
             vehicles);
        // Work orders over the vehicles in turn; every second one inside January 2025.
        // PostgreSQL needs the CASE's type; SQLite keeps the bound text as it is.
        const bool pg = db.backend() == Backend::PostgreSQL;
        fill(qPrintable(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, SASI_NO, IE_TIP, KAPANDI, IPTAL, CARI_KOD, ARAC_GIRIS_TRH) "
                          "SELECT 'W' || CAST(I AS VARCHAR(10)), 2025, "
                          "'VNK1SED' || SUBSTR(CAST(10000000000 + 1 + I % :V AS VARCHAR(12)), 2, 10), 'A', 'E', 'H', 'C1', "
                          "CASE WHEN I % 2 = 0 THEN %1 ELSE %2 END FROM N")
                            .arg(pg ? S("CAST(:ICERDE AS TIMESTAMP)") : S(":ICERDE"),
                                 pg ? S("CAST(:DISARDA AS TIMESTAMP)") : S(":DISARDA"))),
             workOrders);
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~PeripheryDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

template <int Kind>
PeripheryDb& bench(const char* tag, int vehicles, int workOrders)
{
    static std::unique_ptr<PeripheryDb> p;
    if (!p) {
        p = std::make_unique<PeripheryDb>(tag, vehicles, workOrders);
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

int campaignVehicles() { return BenchSize("TORNALY_BENCH_CAMPAIGN_VEHICLES", 100000); }
PeripheryDb& campaignDb() { return bench<1>("campaign", campaignVehicles(), campaignVehicles()); }

KampanyaKriteri ocak()
{
    KampanyaKriteri k;
    k.gelmeBas = QDate(2025, 1, 1);
    k.gelmeSon = QDate(2025, 1, 31);
    return k;
}

void temizle(const Db& db)
{
    db.exec(S("DELETE FROM KAMPIEAY"));
    db.exec(S("DELETE FROM KAMPIE"));
}

void BM_CampaignList_Keep(benchmark::State& state)
{
    PeripheryDb& p = campaignDb();
    QVariantMap k = KampIEYeni(p.db);
    k[S("ADI")] = S("BAHAR");
    int n = 0;
    for (auto _ : state) {
        n = KampanyaListeSakla(p.db, k, ocak());
        state.PauseTiming();
        temizle(p.db);
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
}

// The same statement the list keeps by, and the campaign row, bare.
void BM_CampaignList_Keep_Engine(benchmark::State& state)
{
    PeripheryDb& p = campaignDb();
    Engine e(p.db);
    EngineQuery baslik(e, S("INSERT INTO KAMPIE (SNO, ADI, GELMEBASTRH, GELMESONTRH, TIP, KAYNAK) "
                            "VALUES (1, 'BAHAR', :B, :S, 'S', 'B')"));
    EngineQuery liste(e, S(
        "INSERT INTO KAMPIEAY (SNO, CARI_KOD, SASE_NO, PLAKA, FIRMA_ADI, YETKILI_ADI, YETKILI_SOYAD, MARKA, MODEL, "
        "ARC_MODEL_ADI, ARC_MODEL_KODU, ARC_MODEL_TRH, ADRES_1, ADRES_2, PK, SEMT, ILI, TEL1, TEL2, TEL3, TEL4, EMAIL, "
        "KIMLIKNO, VERGINO) SELECT 1, C.CARI_KOD, A.SASE_NO, A.PLAKA, C.FIRMA_ADI, C.YETKILI_ADI, C.YETKILI_SOYAD, "
        "M.MARKA, M.MODEL, M.ARC_MODEL_ADI, A.ARC_MODEL_KODU, A.ARC_MODEL_TRH, C.ADRES_1, C.ADRES_2, C.PK, C.SEMT, C.ILI, "
        "C.TEL1, C.TEL2, C.TEL3, C.TEL4, C.EMAIL, SUBSTR(C.KIMLIKNO, 1, 10), SUBSTR(C.VN, 1, 11) FROM ARAC A "
        "JOIN CARI C ON C.CARI_KOD = A.CARI_KOD JOIN MODEL M ON M.ARC_MODEL_KODU = A.ARC_MODEL_KODU "
        "WHERE NOT EXISTS (SELECT 1 FROM ISEMRI I WHERE I.SASI_NO = A.SASE_NO AND I.ARAC_GIRIS_TRH >= :B "
        "AND I.ARAC_GIRIS_TRH < :S)"));
    const QDateTime b(QDate(2025, 1, 1), QTime(0, 0)), s(QDate(2025, 2, 1), QTime(0, 0));
    int n = 0;
    for (auto _ : state) {
        Engine::Tx tx(e);
        baslik.bindValue(S("B"), b);
        baslik.bindValue(S("S"), s);
        baslik.exec();
        liste.bindValue(S("B"), b);
        liste.bindValue(S("S"), s);
        liste.exec();
        tx.commit();
        n = liste.rowsAffected();
        state.PauseTiming();
        temizle(p.db);
        state.ResumeTiming();
    }
    state.counters["rows"] = n;
}

int chassisWorkOrders() { return BenchSize("TORNALY_BENCH_CHASSIS_WORKORDERS", 200000); }

// 20,000 vehicles under the 200,000 work orders (ten each), and the other
// chassis tables of the company database filled with a row per vehicle.
PeripheryDb& chassisDb()
{
    static bool filled = false;
    PeripheryDb& p = bench<2>("chassis", chassisWorkOrders() / 10, chassisWorkOrders());
    if (!filled) {
        filled = true;
        for (const TKodKolonu& k : SaseKolonlari()) {
            const QString tablo = QString::fromLatin1(k.tablo), kolon = QString::fromLatin1(k.kolon);
            if (tablo == QLatin1String("ARAC") || tablo == QLatin1String("ISEMRI") ||
                !p.db.dialect().tableExists(p.db, tablo))
                continue;
            // Only tables whose other columns may stay empty are filled.
            try {
                Transaction tx(p.db);
                p.db.exec(S("INSERT INTO %1 (%2) SELECT SASE_NO FROM ARAC").arg(tablo, kolon));
                tx.commit();
            } catch (const DbError&) {
            }
        }
        p.db.exec(S("ANALYZE"));
        Query n(p.db, S("SELECT COUNT(*) FROM ARAC"));
        n.exec();
        if (n.next())
            std::fprintf(stderr, "-- %s vehicles, %s work orders\n", qPrintable(n.value(0).toString()),
                         qPrintable(QString::number(chassisWorkOrders())));
    }
    return p;
}

// Each iteration moves the chassis one way, the next one back. The library
// runs each body several times, so where the chassis stands is kept here.
bool g_ileri = true;
void BM_ChassisChange(benchmark::State& state)
{
    PeripheryDb& p = chassisDb();
    const QString a = sase(7), b = S("VNK1SEDYENI000007");
    bool& ileri = g_ileri;
    for (auto _ : state) {
        const SaseDegisimi d = ileri ? SaseDegistirIslemi(p.db, a, b) : SaseDegistirIslemi(p.db, b, a);
        if (!d.hata.isEmpty()) {
            std::fprintf(stderr, "%s -> %s: %s\n", qPrintable(ileri ? a : b), qPrintable(ileri ? b : a), qPrintable(d.hata));
            state.SkipWithError(qPrintable(d.hata));
            break;
        }
        ileri = !ileri;
    }
    state.counters["workorders"] = chassisWorkOrders();
}

void BM_ChassisChange_Engine(benchmark::State& state)
{
    PeripheryDb& p = chassisDb();
    Engine e(p.db);
    std::vector<std::unique_ptr<EngineQuery>> guncelle;
    for (const TKodKolonu& k : SaseKolonlari())
        if (p.db.dialect().tableExists(p.db, QString::fromLatin1(k.tablo)))
            guncelle.push_back(std::make_unique<EngineQuery>(
                e, S("UPDATE %1 SET %2 = :Y WHERE %2 = :E").arg(QString::fromLatin1(k.tablo), QString::fromLatin1(k.kolon))));
    EngineQuery eski(e, S("INSERT INTO SASEESKI (E_SASE, Y_SASE) VALUES (:E, :Y)"));
    const QString a = sase(7), b = S("VNK1SEDYENI000007");
    bool& ileri = g_ileri;
    for (auto _ : state) {
        Engine::Tx tx(e);
        for (auto& q : guncelle) {
            q->bindValue(S("E"), ileri ? a : b);
            q->bindValue(S("Y"), ileri ? b : a);
            q->exec();
        }
        eski.bindValue(S("E"), ileri ? a : b);
        eski.bindValue(S("Y"), ileri ? b : a);
        eski.exec();
        tx.commit();
        ileri = !ileri;
    }
    state.counters["tables"] = double(guncelle.size());
}

} // namespace

BENCHMARK(BM_CampaignList_Keep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CampaignList_Keep_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChassisChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChassisChange_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
