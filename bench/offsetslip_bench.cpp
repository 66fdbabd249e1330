// What the user does: the cashier saves a collection slip of 50 lines.
//
// A 50-line cash collection slip saved with its mirrors (one cash line, 20
// account lines, 20 stock lines, 9 bank lines: head, lines, cash, account,
// bank and warehouse rows and the stock quantities) against the same rows
// written by prepared statements in one transaction, through plain Qt and
// through the engine's own client. The reference rows are the ones the save
// itself wrote once, renumbered.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "accounts/AccountsSchema.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/MahsupFis.h"
#include "context/SessionContext.h"
#include "db/Schema.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct SlipDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("offsetslip_bench");
    Db db;
    SessionContext ctx;
    SlipDb()
    {
        accounts::RegisterSchema();
        profile = BenchProfile(dir.path(), S("offsetslip"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        ctx.YerelPara = S("TL");
        Transaction tx(db);
        KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
        for (int i = 1; i <= 20; ++i)
            db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES (:K, :A)"),
                    {{S("K"), S("120.%1").arg(i, 3, 10, QLatin1Char('0'))}, {S("A"), S("Müşteri %1").arg(i)}});
        tx.commit();
    }
    ~SlipDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

SlipDb& slipDb()
{
    static std::unique_ptr<SlipDb> p;
    if (!p) {
        p = std::make_unique<SlipDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

MahsupFisi slip()
{
    MahsupFisi f;
    f.TIP = S("N");
    f.TARIH = QDate(2026, 5, 4);
    int sira = 0;
    const auto satir = [&](const QString& tip, const QString& kod, double borc, double alacak) -> MahsupSatiri& {
        MahsupSatiri s;
        s.SIRA_NO = ++sira;
        s.TIP = tip;
        s.KOD = kod;
        s.BORC = borc;
        s.ALACAK = alacak;
        s.KUR_DVZ = 40;
        s.ACIKLAMA1 = S("Satır %1").arg(sira);
        s.ACIKLAMA2 = S("Tahsilat %1").arg(sira);
        f.satirlar << s;
        return f.satirlar.last();
    };
    satir(S("K"), S("MERKEZ"), 5000, 0);
    for (int i = 1; i <= 20; ++i)
        satir(S("C"), S("120.%1").arg(i, 3, 10, QLatin1Char('0')), 0, 100 + i);
    for (int i = 1; i <= 20; ++i) {
        MahsupSatiri& s = satir(S("S"), S("PARCA-%1").arg(i), 0, 50 + i);
        s.STOK_NO = 1000 + i;
        s.MIKTAR = 2;
        s.KDV = 20;
    }
    for (int i = 1; i <= 9; ++i)
        satir(S("B"), S("BNK"), 0, 30 + i).BANKA_KOD = S("TR01");
    return f;
}

void BM_OffsetSlipSave50Lines(benchmark::State& state)
{
    SlipDb& s = slipDb();
    for (auto _ : state) {
        // The form takes the number when the slip is opened, not at the save.
        state.PauseTiming();
        MahsupFisi f = slip();
        f.HRK_NO = YeniMahsupFisNo(s.db);
        state.ResumeTiming();
        benchmark::DoNotOptimize(MahsupFisKaydet(s.ctx, s.db, f));
    }
    state.counters["lines"] = 50;
}
BENCHMARK(BM_OffsetSlipSave50Lines)->Unit(benchmark::kMicrosecond);

// The rows one save wrote, per table, with the columns that carry the
// slip's number (renumbered on each write) and the bank rows' own number.
struct Tablo {
    QString ad, secim;
    QStringList kolonlar;
    QList<QVariantList> satirlar;
};

QList<Tablo> kaydinSatirlari(SlipDb& s, double no)
{
    QList<Tablo> l{{S("FISG"), S("HRK_NO=:N"), {}, {}},
                   {S("FISGA"), S("HRK_NO=:N"), {}, {}},
                   {S("KASAHRKT"), S("HRKNO=:N AND REF_TIP='M'"), {}, {}},
                   {S("CARIHRK"), S("REF_NO=:N AND CRHRK_TUR='M'"), {}, {}},
                   {S("BANKHRKA"), S("REF_NO=:N AND TIP='B'"), {}, {}},
                   {S("DEPOHRK"), S("SATISNO=:N AND TIP='M'"), {}, {}}};
    for (Tablo& t : l) {
        Query q(s.db, S("SELECT * FROM ") + t.ad + S(" WHERE ") + t.secim);
        q.bind(S("N"), no).exec();
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            t.kolonlar << r.fieldName(i).toUpper();
        while (q.next()) {
            QVariantList v;
            for (int i = 0; i < r.count(); ++i)
                v << q.value(i);
            t.satirlar << v;
        }
    }
    return l;
}

// One counter for every side: the Qt and engine runs write into the same
// tables, so each draws numbers the other has not used.
double bareNo = 5e8;

template <class Side>
void slipBare(benchmark::State& state)
{
    SlipDb& s = slipDb();
    // One real save gives the rows; the slip's number is what they carry.
    MahsupFisi f = slip();
    f.HRK_NO = YeniMahsupFisNo(s.db);
    MahsupFisKaydet(s.ctx, s.db, f);
    QList<Tablo> tablolar = kaydinSatirlari(s, f.HRK_NO);
    int satirSayisi = 0;
    Side side(s.db);
    std::vector<std::unique_ptr<typename Side::Query>> ekle;
    for (const Tablo& t : tablolar) {
        QStringList yer;
        for (int i = 0; i < t.kolonlar.size(); ++i)
            yer << S("?");
        ekle.push_back(std::make_unique<typename Side::Query>(side));
        ekle.back()->prepare(S("INSERT INTO ") + t.ad + S(" (") + t.kolonlar.join(S(", ")) + S(") VALUES (") +
                             yer.join(S(", ")) + S(")"));
        satirSayisi += int(t.satirlar.size());
    }
    typename Side::Query mik(side);
    mik.prepare(S("UPDATE STOKMIK SET MIKTAR = MIKTAR + ? WHERE STOK_NO = ? AND DEPO_KOD = ?"));
    for (auto _ : state) {
        const double no = ++bareNo;
        typename Side::Tx tx(side);
        for (int ti = 0; ti < tablolar.size(); ++ti) {
            const Tablo& t = tablolar[ti];
            const bool banka = t.ad == QLatin1String("BANKHRKA");
            int sira = 0;
            for (const QVariantList& v : t.satirlar) {
                ++sira;
                for (int c = 0; c < v.size(); ++c) {
                    QVariant x = v[c];
                    if (!x.isNull() && x.toDouble() == f.HRK_NO && t.kolonlar[c] != QLatin1String("HRK_NO"))
                        x = no;
                    else if (t.kolonlar[c] == QLatin1String("HRK_NO"))
                        x = banka ? no * 100 + sira : no;
                    ekle[size_t(ti)]->addBindValue(x);
                }
                ekle[size_t(ti)]->exec();
            }
        }
        for (const QVariantList& v : tablolar.last().satirlar) {
            const Tablo& d = tablolar.last();
            mik.addBindValue(-v[d.kolonlar.indexOf(S("CIKMIK"))].toDouble());
            mik.addBindValue(v[d.kolonlar.indexOf(S("STOK_NO"))]);
            mik.addBindValue(v[d.kolonlar.indexOf(S("DEPO_KODU"))]);
            mik.exec();
        }
        tx.commit();
    }
    state.counters["rows_per_save"] = satirSayisi;
}
void BM_OffsetSlipSave50LinesBare(benchmark::State& state) { slipBare<QtSide>(state); }
void BM_OffsetSlipSave50LinesEngine(benchmark::State& state) { slipBare<Engine>(state); }
BENCHMARK(BM_OffsetSlipSave50LinesBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OffsetSlipSave50LinesEngine)->Unit(benchmark::kMicrosecond);

} // namespace
