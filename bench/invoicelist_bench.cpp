// The work-order invoice browser over TORNALY_BENCH_INVOICES (200,000)
// invoices of 5,000 accounts, half of them paid through the current account:
// the first page (the list as the browser reads it, each row's payment state
// included), an account search and the balance panel, against the bare
// indexed queries through the engine's own client; the browser's row count
// over the whole list is measured apart.
#include "BenchSize.h"
#include "BenchSupport.h"
#include "EngineRef.h"
#include "accounts/ledger/CariHrk.h"
#include "aftersales/AftersalesSchema.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/workorder/IEFatListe.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int invoices() { return BenchSize("TORNALY_BENCH_INVOICES", 200000); }

struct InvoiceListDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("invoicelist_bench");
    Db db;
    SessionContext ctx;
    int rows = 0;
    InvoiceListDb()
    {
        invoicing::RegisterSchema();
        aftersales::RegisterSchema();
        profile = BenchProfile(dir.path(), S("invoicelist"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        ctx.AktifKullanici.diger27 = S("H");
        rows = invoices();
        Transaction tx(db);
        const auto fill = [&](const char* sql) {
            Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :ROWS) ") + S(sql));
            q.bind(S("ROWS"), rows).bind(S("T"), QDateTime(QDate(2025, 6, 1), QTime(0, 0))).exec();
        };
        fill("INSERT INTO SERFAT (SATIS_NO, FAT_NO, FAT_TUR, TURU, IS_EMRI_NO, CARI_KOD, CARI_AD, ODE_TIP, TARIH, "
             "TOPLAM_TUTAR, KDV_TUTARI, NET_TUTAR, EF_STATU, PER_KOD) SELECT I, 'F' || CAST(I AS VARCHAR(12)), 'I', 'F', "
             "'B' || CAST(I AS VARCHAR(10)), 'C' || CAST(I % 5000 AS VARCHAR(10)), 'MÜŞTERİ ' || CAST(I % 5000 AS VARCHAR(10)), "
             "'A', :T, 1000, 200, 1200, 0, 'P01' FROM N");
        fill("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) SELECT 'C' || CAST(I - 1 AS VARCHAR(10)), "
             "'MÜŞTERİ ' || CAST(I - 1 AS VARCHAR(10)) FROM N WHERE I <= 5000");
        fill("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, REF_TIP, BORC, ALACAK, DOVIZ_KODU, "
             "PARA_BAZ, TL_KURDEGER, ACIKLAMA, AY, YIL) SELECT I, 1, 'C' || CAST(I % 5000 AS VARCHAR(10)), :T, 'K', I, 'I', "
             "0, 600, 'TL', 'T', 1, 'Ödeme', 6, 2025 FROM N WHERE I % 2 = 0");
        tx.commit();
        db.exec(S("ANALYZE"));
    }
    ~InvoiceListDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

InvoiceListDb& listDb()
{
    static std::unique_ptr<InvoiceListDb> p;
    if (!p) {
        p = std::make_unique<InvoiceListDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

// What the browser reads before it shows a list: the first page and that
// page's payments.
void runList(benchmark::State& state, const IEFatListeFiltre& f)
{
    InvoiceListDb& s = listDb();
    int n = 0;
    for (auto _ : state) {
        IEFatListeModeli m;
        m.ac(s.ctx, s.db, f);
        n = m.rowCount();
    }
    state.counters["rows"] = n;
    state.counters["invoices"] = s.rows;
}

// The bare indexed page: as many invoices as the browser's first page, in the
// list's order, with what was paid on each read from the current-account rows
// of that invoice.
void runBare(benchmark::State& state, bool account)
{
    InvoiceListDb& s = listDb();
    Engine e(s.db);
    EngineQuery q(e, S("SELECT F.SATIS_NO, F.FAT_NO, F.FAT_TUR, F.IS_EMRI_NO, F.CARI_KOD, F.CARI_AD, F.ODE_TIP, F.TARIH, "
                       "F.TOPLAM_TUTAR, F.KDV_TUTARI, F.NET_TUTAR, F.FIS_NO, F.EF_STATU, "
                       "(SELECT SUM(H.ALACAK) FROM CARIHRK H WHERE H.REF_NO = F.SATIS_NO AND H.REF_TIP = 'I') AS ODENEN "
                       "FROM SERFAT F WHERE F.SATIS_NO >= 0") +
                         (account ? S(" AND F.CARI_KOD = :CK") : QString()) + S(" ORDER BY F.SATIS_NO DESC LIMIT ") +
                         QString::number(BoundQueryModel::DefaultPageSize));
    int n = 0;
    for (auto _ : state) {
        if (account)
            q.bindValue(S("CK"), S("C123"));
        q.exec();
        n = q.readAll();
    }
    state.counters["rows"] = n;
}

// The same account search bare: the code, or the accounts whose name holds
// the text under the engine's own case folding, then their invoices.
void BM_IEFatListe_AccountSearch_SameSearch_Engine(benchmark::State& state)
{
    InvoiceListDb& s = listDb();
    Engine e(s.db);
    const bool pg = s.db.backend() == Backend::PostgreSQL;
    EngineQuery q(e, S("SELECT F.SATIS_NO, F.FAT_NO, F.FAT_TUR, F.IS_EMRI_NO, F.CARI_KOD, F.CARI_AD, F.TARIH, F.NET_TUTAR, "
                       "(SELECT SUM(H.ALACAK) FROM CARIHRK H WHERE H.REF_NO = F.SATIS_NO AND H.REF_TIP = 'I') AS ODENEN "
                       "FROM SERFAT F WHERE F.CARI_KOD IN (SELECT CAST(:CK AS VARCHAR(11)) UNION SELECT CARI_KOD FROM CARI "
                       "WHERE FIRMA_ADI ") + (pg ? S("ILIKE") : S("LIKE")) +
                         S(" :AD) ORDER BY F.SATIS_NO DESC LIMIT ") + QString::number(BoundQueryModel::DefaultPageSize));
    int n = 0;
    for (auto _ : state) {
        q.bindValue(S("CK"), S("C123"));
        q.bindValue(S("AD"), S("%C123%"));
        q.exec();
        n = q.readAll();
    }
    state.counters["rows"] = n;
}

// The same account search the browser makes, bare: the accounts whose name
// holds the text through the name index (the trigram table on SQLite,
// pg_trgm on PostgreSQL), then the page of the code typed and those
// accounts with what was paid on each invoice. `odenen` gives the payment
// column: the current-account rows only, or every table the browser's
// payment state reads (current account, bank, cheque slips).
void aramaSayfasi(benchmark::State& state, const QString& odenen)
{
    InvoiceListDb& s = listDb();
    Engine e(s.db);
    const bool pg = s.db.backend() == Backend::PostgreSQL;
    EngineQuery adlar(e, pg ? S("SELECT CARI_KOD FROM CARI WHERE TR_UPPER(FIRMA_ADI) LIKE TR_UPPER(:AD) ESCAPE '\\'")
                            : S("SELECT KOD FROM CARI_ADI_ARA WHERE ADI GLOB TR_UPPER(:AD)"));
    const QString aranan = S("C123");
    const auto kodlar = [&] {
        QStringList r{aranan};
        adlar.bindValue(S("AD"), pg ? S("%C123%") : S("*C123*"));
        adlar.exec();
        while (adlar.next())
            if (adlar.value(0).toString() != aranan)
                r << adlar.value(0).toString();
        return r;
    };
    const int n = int(kodlar().size());
    QStringList yerler;
    for (int i = 0; i < n; ++i)
        yerler << S(":CK%1").arg(i);
    EngineQuery sayfa(e, S("SELECT F.SATIS_NO, F.FAT_NO, F.FAT_TUR, F.IS_EMRI_NO, F.CARI_KOD, F.CARI_AD, F.TARIH, "
                           "F.NET_TUTAR, ") + odenen + S(" AS ODENEN FROM SERFAT F WHERE F.SATIS_NO >= 0 AND F.CARI_KOD IN (") +
                             yerler.join(S(", ")) + S(") ORDER BY F.SATIS_NO DESC LIMIT ") +
                             QString::number(BoundQueryModel::DefaultPageSize));
    int rows = 0;
    for (auto _ : state) {
        const QStringList k = kodlar();
        for (int i = 0; i < n; ++i)
            sayfa.bindValue(S("CK%1").arg(i), k.value(i));
        sayfa.exec();
        rows = sayfa.readAll();
    }
    state.counters["rows"] = rows;
}

QString odenenToplami(const char* alan, const char* tablo)
{
    return S("(SELECT SUM(P.%1) FROM %2 P WHERE P.REF_NO = F.SATIS_NO AND P.REF_TIP = 'I')")
        .arg(QLatin1String(alan), QLatin1String(tablo));
}

void BM_IEFatListe_AccountSearch_Indexed_Engine(benchmark::State& state)
{
    aramaSayfasi(state, odenenToplami("ALACAK", "CARIHRK"));
}

void BM_IEFatListe_AccountSearch_SamePayments_Engine(benchmark::State& state)
{
    aramaSayfasi(state, S("COALESCE(") + odenenToplami("ALACAK", "CARIHRK") + S(", 0) + COALESCE(") +
                            odenenToplami("BORC", "BANKHRK") + S(", 0) + COALESCE(") +
                            odenenToplami("TUTAR_T", "CSBORDRO") + S(", 0)"));
}

void BM_IEFatListe_FirstPage(benchmark::State& state) { runList(state, {}); }
void BM_IEFatListe_AccountSearch(benchmark::State& state)
{
    IEFatListeFiltre f;
    f.cariKodAdi = S("C123");
    runList(state, f);
}
void BM_IEFatListe_FirstPage_Engine(benchmark::State& state) { runBare(state, false); }
void BM_IEFatListe_AccountSearch_Engine(benchmark::State& state) { runBare(state, true); }
BENCHMARK(BM_IEFatListe_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IEFatListe_FirstPage_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IEFatListe_AccountSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IEFatListe_AccountSearch_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IEFatListe_AccountSearch_SameSearch_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IEFatListe_AccountSearch_Indexed_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IEFatListe_AccountSearch_SamePayments_Engine)->Unit(benchmark::kMillisecond);

// The footer's "Kayıt Sayısı" over the whole list, against a bare count.
void BM_IEFatListe_Count(benchmark::State& state)
{
    InvoiceListDb& s = listDb();
    IEFatListeModeli m;
    m.ac(s.ctx, s.db, {});
    qint64 n = 0;
    for (auto _ : state)
        n = m.kayitSayisi();
    state.counters["rows"] = double(n);
}
void BM_IEFatListe_Count_Engine(benchmark::State& state)
{
    InvoiceListDb& s = listDb();
    Engine e(s.db);
    EngineQuery q(e, S("SELECT COUNT(*) FROM SERFAT WHERE SATIS_NO >= 0"));
    for (auto _ : state) {
        q.exec();
        q.readAll();
    }
}
BENCHMARK(BM_IEFatListe_Count)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IEFatListe_Count_Engine)->Unit(benchmark::kMillisecond);

// The balance panel of the selected invoice's account.
void BM_IEFatListe_Balance(benchmark::State& state)
{
    InvoiceListDb& s = listDb();
    double b = 0;
    for (auto _ : state)
        b = accounts::CariBakiyeOku(s.db, S("C123")).bakiye();
    benchmark::DoNotOptimize(b);
}
void BM_IEFatListe_Balance_Engine(benchmark::State& state)
{
    InvoiceListDb& s = listDb();
    Engine e(s.db);
    EngineQuery q(e, S("SELECT SUM(CARIHRK.BORC) AS BORCT, SUM(CARIHRK.ALACAK) AS ALAT, SUM(CARIHRK.BORC_USD) AS BORCU, "
                       "SUM(CARIHRK.ALACAK_USD) AS ALAU FROM CARIHRK WHERE CARI_KOD=:CARI_KOD"));
    for (auto _ : state) {
        q.bindValue(S("CARI_KOD"), S("C123"));
        q.exec();
        q.readAll();
    }
}
BENCHMARK(BM_IEFatListe_Balance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IEFatListe_Balance_Engine)->Unit(benchmark::kMicrosecond);

} // namespace
