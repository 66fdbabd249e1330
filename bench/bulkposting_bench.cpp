// Posting a day of 2,000 documents in bulk (1,000 sales invoices and 1,000
// work-order invoices of one part each, so three lines a document, no
// merging) against the same two vouchers, their 6,000 lines and the 2,000
// marks written by prepared statements in one transaction, through plain Qt
// and through the engine's own client (sqlite3 C API, libpq).
#include "BenchSupport.h"
#include "EngineRef.h"

#include "accounting/AccountingSchema.h"
#include "accounting/transfer/TopluMuh.h"
#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/Schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounting;

namespace {

constexpr int kBelge = 1000; // per class
const QDate Gun(2026, 4, 2);

struct BulkDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = QStringLiteral("bulkposting_bench");
    Db db;
    SessionContext ctx;

    BulkDb()
    {
        accounting::RegisterSchema();
        profile = BenchProfile(dir.path(), name);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        ctx.CalismaYili = QStringLiteral("2026");
        db.exec(QStringLiteral("INSERT INTO PARAMUH (ISK_DUS) VALUES ('D')"));
        db.exec(QStringLiteral("INSERT INTO PARAFAT (MUH_KAY) VALUES ('E')"));
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES ('C1', 'Müşteri', '120.01')"));
        db.exec(QStringLiteral("INSERT INTO MUHKDV VALUES ('K1', 'Genel')"));
        db.exec(QStringLiteral("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_S) VALUES ('K1', 20, '391.01')"));
        for (const auto& [kod, kebir] : {std::pair{"120.01", 120}, std::pair{"391.01", 391}, std::pair{"600.01", 600}})
            db.exec(QStringLiteral("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN) "
                                   "VALUES (:K, :K, :S, :G, :KB, '01')"),
                    {{QStringLiteral("K"), QLatin1String(kod)}, {QStringLiteral("S"), kebir / 100},
                     {QStringLiteral("G"), kebir / 10}, {QStringLiteral("KB"), kebir}});
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MUH_S, MUH_ISK_S, MUH_KDV_A) "
                               "VALUES (1, 'P1', '600.01', '600.01', 'K1')"));
        Transaction tx(db);
        for (int i = 1; i <= kBelge; ++i) {
            const QVariantMap b{{QStringLiteral("N"), double(i)},
                                {QStringLiteral("D"), QDateTime(Gun, QTime(8, 0).addSecs(i))},
                                {QStringLiteral("F"), QStringLiteral("F%1").arg(i)}};
            db.exec(QStringLiteral("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, NETTUT, FATARIH, FATIRSNO, ENT_KOD) "
                                   "VALUES (:N, 'C1', 'F', 120, :D, :F, 0)"), b);
            db.exec(QStringLiteral("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, KDV, GER_TUT, "
                                   "ISK_TUT) VALUES (:N, 1, 'P', 1, 'P1', 20, 100, 0)"),
                    {{QStringLiteral("N"), double(i)}});
            db.exec(QStringLiteral("INSERT INTO SERFAT (SATIS_NO, CARI_KOD, NET_TUTAR, TARIH, FAT_NO, FAT_TUR, ENT_KOD) "
                                   "VALUES (:N, 'C1', 120, :D, :F, 'I', 0)"), b);
            db.exec(QStringLiteral("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, KDV, GER_TUT, ISK_TUT) "
                                   "VALUES (:N, 1, 'P', 'P1', 20, 100, 0)"),
                    {{QStringLiteral("N"), double(i)}});
        }
        tx.commit();
    }
    ~BulkDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
    // Takes the day's vouchers away again, outside the timed part.
    void geriAl()
    {
        Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        db.exec(QStringLiteral("UPDATE SATIS SET FIS_NO=NULL"));
        db.exec(QStringLiteral("UPDATE SERFAT SET FIS_NO=NULL"));
        tx.commit();
    }
};

BulkDb& bdb()
{
    static std::unique_ptr<BulkDb> p;
    if (!p) {
        p = std::make_unique<BulkDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

void BM_BulkPostDayOf2000(benchmark::State& state)
{
    BulkDb& a = bdb();
    TopluMuhSecenekleri s;
    s.gun = Gun;
    s.siniflar = {TopluSinif::Satis, TopluSinif::IsEmri};
    for (auto _ : state) {
        state.PauseTiming();
        a.geriAl();
        state.ResumeTiming();
        const TopluMuhSonucu r = TopluMuhasebelestir(a.ctx, a.db, s);
        if (r.siniflar.size() != 2 || r.siniflar[0].belgeSayisi + r.siniflar[1].belgeSayisi != 2 * kBelge)
            state.SkipWithError("not posted");
    }
    state.counters["documents"] = 2 * kBelge;
}
BENCHMARK(BM_BulkPostDayOf2000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same two vouchers: head, three lines a document, the document's mark.
template <class Side>
void bare(benchmark::State& state)
{
    BulkDb& a = bdb();
    Side side(a.db);
    typename Side::Query h(side), l(side), us(side), ui(side);
    h.prepare(QStringLiteral("INSERT INTO FIS (FISNO, TARIH, TUR, BORC, ALACAK, AY, ENT_REF_NO, ENT_TIP, YEVMIYE_NO, "
                             "ACIKLAMA, FISNUMARA) VALUES (?, '2026-04-02 00:00:00.000', 'M', 120000, 120000, 4, 0, ?, ?, "
                             "'02.04.2026 Tarihli', 'M0000001')"));
    l.prepare(QStringLiteral("INSERT INTO FISAYR (FISNO, FA_ID, SIRANO, HSPKODU, ACIKLAMA, BORC, ALACAK, DOVIZ_KOD, "
                             "TARIH, AY, ENT_REF_NO, ENT_REF_TIP, HSINIF, HGRUBU, KEBIR, MUAVIN, YEVMIYE_NO, "
                             "FISNUMARA, TUR) VALUES (?, ?, ?, ?, ?, ?, ?, 'TL', '2026-04-02 00:00:00.000', 4, ?, ?, "
                             "?, ?, ?, '01', ?, 'M0000001', 'M')"));
    us.prepare(QStringLiteral("UPDATE SATIS SET FIS_NO=? WHERE SATIS_NO=? AND FIS_NO IS NULL"));
    ui.prepare(QStringLiteral("UPDATE SERFAT SET FIS_NO=? WHERE SATIS_NO=? AND FIS_NO IS NULL"));
    double fisNo = 1e7;
    for (auto _ : state) {
        state.PauseTiming();
        a.geriAl();
        state.ResumeTiming();
        typename Side::Tx tx(side);
        for (const QString& tip : {QStringLiteral("S"), QStringLiteral("I")}) {
            const double no = ++fisNo;
            h.addBindValue(no);
            h.addBindValue(tip);
            h.addBindValue(no);
            h.exec();
            int sira = 0;
            for (int i = 1; i <= kBelge; ++i)
                for (int k = 0; k < 3; ++k) {
                    const QString kod = k == 0 ? QStringLiteral("120.01") : k == 1 ? QStringLiteral("600.01") : QStringLiteral("391.01");
                    const int kebir = kod.left(3).toInt();
                    l.addBindValue(no);
                    l.addBindValue((no - 1e7) * 10000 + sira);
                    l.addBindValue(++sira);
                    l.addBindValue(kod);
                    l.addBindValue(QStringLiteral("F%1 No.lu Sat.Fat., C1-Müşteri, Stok Hrk.").arg(i));
                    l.addBindValue(k == 0 ? 120.0 : 0.0);
                    l.addBindValue(k == 0 ? 0.0 : k == 1 ? 100.0 : 20.0);
                    l.addBindValue(double(i));
                    l.addBindValue(tip);
                    l.addBindValue(kebir / 100);
                    l.addBindValue(kebir / 10);
                    l.addBindValue(kebir);
                    l.addBindValue(no);
                    l.exec();
                }
            auto& u = tip == QLatin1String("S") ? us : ui;
            for (int i = 1; i <= kBelge; ++i) {
                u.addBindValue(no);
                u.addBindValue(double(i));
                u.exec();
            }
        }
        tx.commit();
    }
    state.counters["documents"] = 2 * kBelge;
}
void BM_BulkPostDayOf2000Bare(benchmark::State& state) { bare<QtSide>(state); }
void BM_BulkPostDayOf2000Engine(benchmark::State& state) { bare<Engine>(state); }
BENCHMARK(BM_BulkPostDayOf2000Bare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BulkPostDayOf2000Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
