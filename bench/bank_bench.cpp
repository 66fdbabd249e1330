// What the user does: the bookkeeper opens a bank account's statement window
// and reads its balances.
//
// A bank account of TORNALY_BENCH_BANK_ROWS (100,000) rows among as many rows
// of other accounts: its three balances, and the statement window's loading
// (first page, kind totals, balance), against the same statements through the engine's own client.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "accounts/AccountsSchema.h"
#include "accounts/bank/Banka.h"
#include "accounts/bank/Bnhrk.h"
#include "context/SessionContext.h"
#include "controls/TarihEdit.h"
#include "sql/SqlHelpers.h"
#include "accounts/ui/ListeModeli.h"
#include "db/Schema.h"

#include <QSqlQuery>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int bankRows() { return BenchSize("TORNALY_BENCH_BANK_ROWS", 100000); }

struct BankDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("bank_bench");
    Db db;
    SessionContext ctx;
    int rows = 0;
    BankDb()
    {
        accounts::RegisterSchema();
        profile = BenchProfile(dir.path(), S("bank"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        rows = bankRows();
        Transaction tx(db);
        // Rows of the measured account (I odd) and of another (I even), over two years.
        Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) "
                      "INSERT INTO BANKHRKA (HRK_NO, SIRANO, TARIH, AY, YIL, TIP, BANKA_KOD, HESAP_NO, BORC, ALACAK, "
                      "BORC_USD, ALACAK_USD, BORC_DVZ, ALACAK_DVZ, DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, TL_USDEGER, "
                      "ACIKLAMA, REF_NO, PORTFOYNO, CS_TIP) "
                      "SELECT I, 1, :T0, 1, 2025, CASE WHEN I % 7 = 0 THEN 'V' WHEN I % 5 = 0 THEN 'I' ELSE 'B' END, "
                      "'BNK', CASE WHEN I % 2 = 1 THEN 'TR01' ELSE 'TR02' END, CASE WHEN I % 3 = 0 THEN 100 + I % 50 ELSE 0 END, "
                      "CASE WHEN I % 3 = 0 THEN 0 ELSE 80 + I % 70 END, 0, 0, 0, 0, 'TL', 'T', 1, 1, 'Hareket', I, "
                      "CASE WHEN I % 11 = 0 THEN I ELSE NULL END, CASE WHEN I % 11 = 0 THEN 'E' ELSE NULL END FROM N"));
        q.bind(S("ROWS"), rows * 2).bind(S("T0"), QDateTime(QDate(2025, 1, 1), QTime(9, 0))).exec();
        // Spread the dates over two years, one per row number.
        db.exec(db.backend() == Backend::PostgreSQL
                    ? S("UPDATE BANKHRKA SET TARIH = TARIH + (HRK_NO * 600) * INTERVAL '1 second'")
                    : S("UPDATE BANKHRKA SET TARIH = strftime('%Y-%m-%d %H:%M:%f', TARIH, '+' || CAST(HRK_NO * 600 AS INTEGER) || ' seconds')"));
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~BankDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

BankDb& bankDb()
{
    static std::unique_ptr<BankDb> p;
    if (!p) {
        p = std::make_unique<BankDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// The three balances as the bank form, the picker and the statement read them.
void BM_BankaBakiyeleri(benchmark::State& state)
{
    BankDb& s = bankDb();
    double b = 0;
    for (auto _ : state)
        b = BankaBakiyeleriOku(s.db, S("BNK"), S("TR01")).genelToplam.bakiye();
    benchmark::DoNotOptimize(b);
    state.counters["rows"] = s.rows;
}
BENCHMARK(BM_BankaBakiyeleri)->Unit(benchmark::kMicrosecond);

// The identical three statements through the engine.
void BM_BankaBakiyeleri_Engine(benchmark::State& state)
{
    BankDb& s = bankDb();
    const QString toplam = S("SELECT COALESCE(A.DOVIZ_KODU, '') AS DOVIZ, SUM(A.BORC) AS B, SUM(A.ALACAK) AS AL, "
                             "SUM(A.BORC_USD) AS BU, SUM(A.ALACAK_USD) AS AU, SUM(A.BORC_DVZ) AS BD, "
                             "SUM(A.ALACAK_DVZ) AS AD FROM BANKHRKA A WHERE A.BANKA_KOD=:B AND A.HESAP_NO=:H AND ");
    const QString grup = S(" GROUP BY COALESCE(A.DOVIZ_KODU, '') ORDER BY 1");
    Engine e(s.db);
    EngineQuery cari(e, toplam + S("((A.PORTFOYNO IS NULL) OR (A.PORTFOYNO=0))") + grup);
    EngineQuery nakit(e, toplam + NakitBakiyeKosulu() + grup);
    EngineQuery cek(e, S("SELECT COALESCE(DOVIZ_KOD, '') AS DOVIZ, SUM(ABS(TUTAR)) AS T, SUM(ABS(TUTAR_USD)) AS U, "
                         "SUM(ABS(TUTAR_DOVIZ)) AS D FROM CSKART WHERE SON_DURUMU='V' AND SAHIP='M' "
                         "AND TEMTAHSP_NO=:H AND (CIRO_CKOD=:B1 OR (CS_TIP=:CEK AND BANKA_KOD=:B2)) "
                         "GROUP BY COALESCE(DOVIZ_KOD, '') ORDER BY 1"));
    for (auto _ : state) {
        for (EngineQuery* q : {&cari, &nakit}) {
            q->bindValue(S("B"), S("BNK"));
            q->bindValue(S("H"), S("TR01"));
            q->exec();
            q->readAll();
        }
        cek.bindValue(S("H"), S("TR01"));
        cek.bindValue(S("B1"), S("BNK"));
        cek.bindValue(S("B2"), S("BNK"));
        cek.bindValue(S("CEK"), S("Ç"));
        cek.exec();
        cek.readAll();
    }
    state.counters["rows"] = s.rows;
}
BENCHMARK(BM_BankaBakiyeleri_Engine)->Unit(benchmark::kMicrosecond);

const QString kEkstre = S("SELECT TARIH, TIP, BORC, BORC_USD, BORC_DVZ, ALACAK, ALACAK_USD, ALACAK_DVZ, "
                          "TL_KURDEGER, TL_USDEGER, DOVIZ_KODU, PARA_BAZ, CARI_KOD, REF_NO, PORTFOYNO, CS_TIP, "
                          "BELGE_NO, ACIKLAMA, KASAKOD, HRK_NO, SIRANO FROM BANKHRKA WHERE BANKA_KOD=:bkodu AND "
                          "HESAP_NO=:hnosu");

// The statement's date range: arg 0 the whole account, arg 1 its last half
// year.
const QDate kBas(2026, 7, 1), kBit(2026, 12, 31);

// The statement window as it opens (arg 0) or as it applies the range
// (arg 1): the first page of rows, the kind totals and the balance at the
// end day.
void BM_BankaEkstre(benchmark::State& state)
{
    BankDb& s = bankDb();
    const bool aralik = state.range(0) == 1;
    int shown = 0;
    TFormBHrkBak f(s.ctx, S("Banka"), S("BNK"), S("TR01"));
    static_cast<TTarihEdit*>(f.EditTarih1)->setTarih(aralik ? kBas : QDate());
    static_cast<TTarihEdit*>(f.EditTarih2)->setTarih(aralik ? kBit : QDate());
    for (auto _ : state) {
        f.BtnFiltreleClick();
        // The first page as the grid shows it.
        for (int r = 0; r < f.QHareket->rowCount(); ++r)
            benchmark::DoNotOptimize(f.QHareket->data(f.QHareket->index(r, 7)));
        shown = f.QHareket->rowCount();
    }
    state.counters["rows"] = shown;
}
BENCHMARK(BM_BankaEkstre)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same statements bare through the engine: the first page (the list
// model's page, in date order), the kind totals and the cash balance up to
// the end day.
void BM_BankaEkstre_Engine(benchmark::State& state)
{
    BankDb& s = bankDb();
    const bool aralik = state.range(0) == 1;
    const QString kosul = aralik ? S(" AND TARIH>=:trh1 AND TARIH<:trh2") : QString();
    Engine e(s.db);
    EngineQuery sayfa(e, kEkstre + kosul + S(" ORDER BY TARIH, HRK_NO, SIRANO LIMIT %1").arg(BoundQueryModel::DefaultPageSize));
    EngineQuery tur(e, S("SELECT TIP, CS_TIP, SUM(BORC) AS B, SUM(ALACAK) AS A, SUM(BORC_USD) AS BU, "
                         "SUM(ALACAK_USD) AS AU FROM BANKHRKA WHERE BANKA_KOD=:bkodu AND HESAP_NO=:hnosu") +
                       kosul + S(" GROUP BY TIP, CS_TIP ORDER BY TIP, CS_TIP"));
    EngineQuery bakiye(e, S("SELECT COALESCE(A.DOVIZ_KODU, '') AS DOVIZ, SUM(A.BORC) AS B, SUM(A.ALACAK) AS AL, "
                            "SUM(A.BORC_USD) AS BU, SUM(A.ALACAK_USD) AS AU, SUM(A.BORC_DVZ) AS BD, "
                            "SUM(A.ALACAK_DVZ) AS AD FROM BANKHRKA A WHERE A.BANKA_KOD=:bkodu AND A.HESAP_NO=:hnosu "
                            "AND ") + NakitBakiyeKosulu() + (aralik ? S(" AND A.TARIH < :trh2") : QString()) +
                             S(" GROUP BY COALESCE(A.DOVIZ_KODU, '') ORDER BY 1"));
    int rows = 0;
    for (auto _ : state) {
        for (EngineQuery* q : {&sayfa, &tur, &bakiye}) {
            q->bindValue(S("bkodu"), S("BNK"));
            q->bindValue(S("hnosu"), S("TR01"));
            if (aralik) {
                if (q != &bakiye)
                    q->bindValue(S("trh1"), kBas.startOfDay());
                q->bindValue(S("trh2"), kBit.addDays(1).startOfDay());
            }
            q->exec();
            const int n = q->readAll();
            if (q == &sayfa)
                rows = n;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BankaEkstre_Engine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Not a timing: the plans of the balance and statement statements, once.
void BM_Banka_ShowPlans(benchmark::State& state)
{
    BankDb& s = bankDb();
    for (auto _ : state) {
    }
    const bool pg = s.db.backend() == Backend::PostgreSQL;
    const QString toplam = S("SELECT COALESCE(A.DOVIZ_KODU, '') AS DOVIZ, SUM(A.BORC) AS B FROM BANKHRKA A "
                             "WHERE A.BANKA_KOD='BNK' AND A.HESAP_NO='TR01' AND ");
    QString ekstre = kEkstre + S(" ORDER BY TARIH, HRK_NO, SIRANO");
    ekstre.replace(S(":bkodu"), S("'BNK'")).replace(S(":hnosu"), S("'TR01'"));
    for (const QString& text : {toplam + NakitBakiyeKosulu() + S(" GROUP BY COALESCE(A.DOVIZ_KODU, '')"),
                                ekstre + S(" LIMIT 100")}) {
        QSqlQuery q(s.db.sql());
        q.exec((pg ? S("EXPLAIN ") : S("EXPLAIN QUERY PLAN ")) + text);
        std::fprintf(stderr, "-- plan of: %s\n", qPrintable(text.left(100)));
        while (q.next())
            std::fprintf(stderr, "   %s\n", qPrintable(q.value(pg ? 0 : 3).toString()));
    }
}
BENCHMARK(BM_Banka_ShowPlans)->Iterations(1);

} // namespace
