// What the user does: at the end of the day the bookkeeper posts the day's
// 2,000 documents of every class in bulk (purchases, sales, vehicle purchases
// and sales, work-order invoices, current-account, bank and cash movements,
// cheque slips). Against the same work by plain prepared statements in one
// transaction, through plain Qt and through the engine's own client (sqlite3
// C API, libpq): the day's documents read with their lines and the cards'
// account codes, one statement per class, and the vouchers, lines and marks
// the run wrote. The reference writes exactly what the run wrote: one run is
// made first, its vouchers, lines and marks are read and taken away again.
// Every iteration starts from the day unposted (taken back outside the timed
// part), so the benchmarks run in any order, and the last leaves it so.
// Each runs over the day alone (/0) and with the open documents of the
// month (/30) and of the year (/365) before it: each earlier day holds a
// tenth of the day's documents of every class, none of them posted yet, so
// the run's and the reference's day selection meet them.
#include "BenchSupport.h"
#include "EngineRef.h"

#include "accounting/AccountingSchema.h"
#include "accounting/transfer/TopluMuh.h"
#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/Schema.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

using namespace tornaly;
using namespace tornaly::accounting;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QDate Gun(2026, 4, 2);

// Documents of the day per class; 2,000 in all.
constexpr int kAlis = 300, kSatis = 300, kAracAlis = 100, kAracSatis = 100, kIsEmri = 400, kCari = 300, kBanka = 200,
              kKasa = 150, kCek = 150;
constexpr int kBelge = kAlis + kSatis + kAracAlis + kAracSatis + kIsEmri + kCari + kBanka + kKasa + kCek;

// The tables a run marks, with their document number.
const std::vector<std::pair<QString, QString>> kBelgeTablolari{
    {S("ALIS"), S("ALIS_NO")},       {S("SATIS"), S("SATIS_NO")},   {S("AALIS"), S("ALIS_NO")},
    {S("ASATIS"), S("SATIS_NO")},    {S("SERFAT"), S("SATIS_NO")},  {S("CARIHRKM"), S("CARI_NO")},
    {S("BANKHRK"), S("HRK_NO")},     {S("KASAHRKT"), S("HRKNO")},   {S("CSBORDRO"), S("BORDRONO")}};

// What one run wrote, row by row.
struct Yazilan {
    QStringList fisKolonlari, satirKolonlari;
    std::vector<std::vector<QVariant>> fisler, satirlar;
    std::vector<std::vector<std::pair<double, double>>> isaretler; // per table: (document, voucher)
};

// The days before the day whose documents wait unposted, one in this many
// of the day's each.
constexpr int kGecmisBolen = 10;

struct BulkDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    SessionContext ctx;
    Yazilan yazilan;

    void ekle(const char* sql, const QVariantMap& b = {}) { db.exec(S(sql), b); }

    explicit BulkDb(int gecmisGun)
    {
        accounting::RegisterSchema();
        name = S("bulkposting_bench%1").arg(gecmisGun);
        profile = BenchProfile(dir.path(), name);
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        ctx.CalismaYili = QStringLiteral("2026");
        ctx.AktifKullanici.diger10 = QStringLiteral("Y"); // the bookkeeper runs the day
        kartlar();
        Transaction tx(db);
        belgeler(Gun, 0, 1);
        for (int g = 1; g <= gecmisGun; ++g)
            belgeler(Gun.addDays(-g), g * 10000, kGecmisBolen);
        tx.commit();
        db.exec(S("ANALYZE"));
        yakala();
    }
    ~BulkDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }

    // The chart, the parameters and the cards every document names.
    void kartlar()
    {
        ekle("INSERT INTO PARAMUH (ISK_DUS) VALUES ('D')");
        ekle("INSERT INTO PARAFAT (MUH_KAY) VALUES ('E')");
        for (const char* k : {"100.01", "100.02", "102.01", "120.01", "153.01", "191.01", "320.01", "360.01", "391.01",
                              "600.01", "610.01", "610.02", "621.01", "653.01", "770.01"}) {
            const QString kod = QLatin1String(k);
            const int kebir = kod.left(3).toInt();
            ekle("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN) VALUES (:K, :K, :S, :G, :KB, :M)",
                 {{S("K"), kod}, {S("S"), kebir / 100}, {S("G"), kebir / 10}, {S("KB"), kebir}, {S("M"), kod.mid(4)}});
        }
        ekle("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES ('C1', 'Müşteri', '120.01')");
        ekle("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES ('T1', 'Tedarikçi', '320.01')");
        ekle("INSERT INTO KASA (KASAKOD, ADI, MUH_KOD) VALUES ('MERKEZ', 'MERKEZ', '100.01')");
        ekle("INSERT INTO KASA (KASAKOD, ADI, MUH_KOD) VALUES ('SUBE', 'SUBE', '100.02')");
        ekle("INSERT INTO BANKAYR (BANKA_KOD, HESAP_NO, MUH_CHES, MUH_KOMISYON, HESAR_TURU) "
             "VALUES ('ZB', '1', '102.01', '653.01', '1')");
        ekle("INSERT INTO MUHKDV VALUES ('K1', 'Genel')");
        ekle("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_A, MUH_KDV_S) VALUES ('K1', 20, '191.01', '391.01')");
        ekle("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, MUH_A, MUH_S, MUH_ISK_S, MUH_KDV_A) "
             "VALUES (1, 'P1', '153.01', '600.01', '610.01', 'K1')");
        ekle("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, MUH_A, MUH_S, MUH_ISK_S, MUH_IADE_A, "
             "MUH_IADE_S, MUH_OTV_A, MUH_OTV_S, MUH_KDV_A) VALUES ('M1', 'Sedan', 'MRK', 'MDL', '-', '153.01', "
             "'600.01', '610.01', '621.01', '610.02', '770.01', '360.01', 'K1')");
        ekle("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH) VALUES ('SASE1', 'M1', 2026)");
    }

    // A day's documents, each posting cleanly: one in `bolen` of each
    // class's count, numbered from `taban` on.
    void belgeler(QDate gun, int taban, int bolen)
    {
        int saniye = 0;
        const auto an = [&] { return QDateTime(gun, QTime(8, 0).addSecs(++saniye)); };
        const int alisSayisi = kAlis / bolen, satisSayisi = kSatis / bolen, aracAlis = kAracAlis / bolen,
                  aracSatis = kAracSatis / bolen, isEmri = kIsEmri / bolen, cari = kCari / bolen,
                  banka = kBanka / bolen, kasa = kKasa / bolen, cek = kCek / bolen;
        for (int k = 1; k <= alisSayisi + satisSayisi; ++k) {
            const bool alis = k <= alisSayisi;
            const int i = taban + k;
            const QVariantMap b{{S("N"), double(i)}, {S("D"), an()}, {S("F"), S("F%1").arg(i)}};
            db.exec(S("INSERT INTO %1 (%1_NO, CARIKOD, TIP, NETTUT, FATARIH, FATIRSNO, ENT_KOD) "
                      "VALUES (:N, :C, 'F', 120, :D, :F, 0)")
                        .arg(alis ? S("ALIS") : S("SATIS")),
                    {{S("N"), double(i)}, {S("C"), alis ? S("T1") : S("C1")}, {S("D"), b.value(S("D"))}, {S("F"), b.value(S("F"))}});
            db.exec(S("INSERT INTO %1AYR (%1_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, KDV, GER_TUT, ISK_TUT) "
                      "VALUES (:N, 1, 'P', 1, 'P1', 20, 100, 0)")
                        .arg(alis ? S("ALIS") : S("SATIS")),
                    {{S("N"), double(i)}});
        }
        for (int k = 1; k <= aracAlis + aracSatis; ++k) {
            const bool satis = k > aracAlis;
            const int i = taban + k;
            db.exec(S("INSERT INTO %1 (%2, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, NETTUT, KDVTUT, OTV_TUTARI, "
                      "INR_YUZD, MASRAF) VALUES (:N, 'F', :C, :D, :F, 'SASE1', 120000, 20000, 0, 0, 20)")
                        .arg(satis ? S("ASATIS") : S("AALIS"), satis ? S("SATIS_NO") : S("ALIS_NO")),
                    {{S("N"), double(i)}, {S("C"), satis ? S("C1") : S("T1")}, {S("D"), an()}, {S("F"), S("A%1").arg(i)}});
        }
        for (int i = taban + 1; i <= taban + isEmri; ++i) {
            ekle("INSERT INTO SERFAT (SATIS_NO, CARI_KOD, NET_TUTAR, TARIH, FAT_NO, FAT_TUR, ENT_KOD) "
                 "VALUES (:N, 'C1', 120, :D, :F, 'I', 0)",
                 {{S("N"), double(i)}, {S("D"), an()}, {S("F"), S("IE%1").arg(i)}});
            ekle("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, KDV, GER_TUT, ISK_TUT) "
                 "VALUES (:N, 1, 'P', 'P1', 20, 100, 0)",
                 {{S("N"), double(i)}});
        }
        // Offset slips of two accounts' rows, cash collections and cash payments.
        for (int i = taban + 1; i <= taban + cari; ++i) {
            const int tur = i % 3;
            ekle("INSERT INTO CARIHRKM (CARI_NO, TARIH, TIP) VALUES (:N, :T, :P)",
                 {{S("N"), double(i)}, {S("T"), an()}, {S("P"), tur == 0 ? S("V") : S("N")}});
            const auto satir = [&](int sira, double borc, double alacak, const QString& kasa) {
                ekle("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, BORC, ALACAK, KASAKOD) "
                     "VALUES (:N, :S, 'C1', :T, :B, :A, :K)",
                     {{S("N"), double(i)}, {S("S"), sira}, {S("T"), QDateTime(gun, QTime())}, {S("B"), borc},
                      {S("A"), alacak}, {S("K"), kasa}});
            };
            if (tur == 0) {
                satir(1, 100, 0, QString());
                satir(2, 0, 100, QString());
            } else {
                satir(1, tur == 1 ? 0 : 50, tur == 1 ? 50 : 0, S("MERKEZ"));
            }
        }
        for (int i = taban + 1; i <= taban + banka; ++i) {
            ekle("INSERT INTO BANKHRK (HRK_NO, TARIH, TIP) VALUES (:N, :T, 'G')", {{S("N"), double(i)}, {S("T"), an()}});
            ekle("INSERT INTO BANKHRKA (HRK_NO, SIRANO, BANKA_KOD, HESAP_NO, CARI_KOD, KASAKOD, BORC, ALACAK, "
                 "MUH_KARSI, KOMISYON, ACIKLAMA) VALUES (:N, 1, 'ZB', '1', 'C1', '', 500, 0, '', 0, '')",
                 {{S("N"), double(i)}});
        }
        // A transfer is stored as the cash transfer's save stores it: the
        // money in (B, SIRANO 0) and its partner out (V, SIRANO -1).
        for (int i = taban + 1; i <= taban + kasa; ++i) {
            const QVariant t = an();
            const QString giren = i % 2 ? S("MERKEZ") : S("SUBE"), cikan = i % 2 ? S("SUBE") : S("MERKEZ");
            for (const auto& [tur, sira, kasa, karsi] :
                 {std::tuple{S("B"), 0.0, giren, cikan}, std::tuple{S("V"), -1.0, cikan, giren}})
                ekle("INSERT INTO KASAHRKT (HRKNO, TARIH, REF_TIP, SIRANO, HRK_TURU, TIP, TUTAR, KASAKOD, KARSIKOD) "
                     "VALUES (:N, :T, 'w', :S, :H, :P, 200, :K, :C)",
                     {{S("N"), double(i)}, {S("T"), t}, {S("S"), sira}, {S("H"), tur},
                      {S("P"), tur == S("B") ? S("B") : S("A")}, {S("K"), kasa}, {S("C"), karsi}});
        }
        for (int i = taban + 1; i <= taban + cek; ++i) {
            ekle("INSERT INTO CSBORDRO (BORDRONO, B_TUR, IS_TUR, B_CARIKOD, BORDROTRH, TUTAR_T, ACIKLAMA) "
                 "VALUES (:N, '0', 'Y', 'C1', :T, 1000, 'not')",
                 {{S("N"), double(i)}, {S("T"), an()}});
            ekle("INSERT INTO CSBORAYR (BORDRONO, PORTFOYNO, CARIKOD, TUTAR, MASRAF, MUH_KOD, SON_DURUMU, KASAKOD, "
                 "BANK_KOD, HESAP_NO) VALUES (:N, :P, 'C1', 1000, 0, '102.01', 'P', '', '', '')",
                 {{S("N"), double(i)}, {S("P"), double(i * 10 + 1)}});
        }
    }

    static TopluMuhSecenekleri secenekler()
    {
        TopluMuhSecenekleri s;
        s.gun = Gun;
        s.siniflar = {TopluSinif::Alis,  TopluSinif::Satis, TopluSinif::AracAlis, TopluSinif::AracSatis,
                      TopluSinif::IsEmri, TopluSinif::Cari, TopluSinif::Banka,    TopluSinif::Kasa,
                      TopluSinif::CekSenet};
        return s;
    }
    static int yazilanBelge(const TopluMuhSonucu& r)
    {
        int n = 0;
        for (const TopluSinifSonucu& s : r.siniflar)
            n += s.belgeSayisi;
        return r.hatalar.isEmpty() ? n : -1;
    }

    // One run; what it wrote is kept as the reference's rows, then taken away.
    void yakala()
    {
        const TopluMuhSonucu r = TopluMuhasebelestir(ctx, db, secenekler());
        if (yazilanBelge(r) != kBelge)
            throw DbError(DbError::Kind::Other, S("bench day did not post whole: %1").arg(r.hatalar.join(S("; "))));
        const auto oku = [&](const QString& sql, QStringList& kolonlar, std::vector<std::vector<QVariant>>& satirlar) {
            Query q(db, sql);
            q.exec();
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                kolonlar << rec.fieldName(i).toUpper();
            while (q.next()) {
                std::vector<QVariant> v;
                for (int i = 0; i < kolonlar.size(); ++i)
                    v.push_back(Query::toDbValue(q.value(i), db.backend()));
                satirlar.push_back(std::move(v));
            }
        };
        oku(S("SELECT * FROM FIS ORDER BY FISNO"), yazilan.fisKolonlari, yazilan.fisler);
        oku(S("SELECT * FROM FISAYR ORDER BY FISNO, SIRANO"), yazilan.satirKolonlari, yazilan.satirlar);
        for (const auto& [tablo, anahtar] : kBelgeTablolari) {
            std::vector<std::pair<double, double>> l;
            Query q(db, S("SELECT %2, FIS_NO FROM %1 WHERE FIS_NO IS NOT NULL ORDER BY %2").arg(tablo, anahtar));
            q.exec();
            while (q.next())
                l.emplace_back(q.value(0).toDouble(), q.value(1).toDouble());
            yazilan.isaretler.push_back(std::move(l));
        }
        geriAl();
    }

    // Takes the day's vouchers away again, outside the timed part.
    void geriAl()
    {
        Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM FISAYR"));
        db.exec(QStringLiteral("DELETE FROM FIS"));
        for (const auto& [tablo, anahtar] : kBelgeTablolari)
            db.exec(S("UPDATE %1 SET FIS_NO=NULL WHERE FIS_NO IS NOT NULL").arg(tablo));
        tx.commit();
    }
};

// One database per number of earlier days with open documents.
BulkDb& bdb(int gecmisGun)
{
    static std::map<int, std::unique_ptr<BulkDb>> dbs;
    auto& p = dbs[gecmisGun];
    if (!p) {
        p = std::make_unique<BulkDb>(gecmisGun);
        AtBenchEnd([gecmisGun] { dbs.erase(gecmisGun); });
    }
    return *p;
}

// The day alone, with the month's and with the year's open documents before it.
void Gecmisler(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(30)->Arg(365); }

void BM_BulkPostDayOf2000(benchmark::State& state)
{
    BulkDb& a = bdb(int(state.range(0)));
    const TopluMuhSecenekleri s = BulkDb::secenekler();
    for (auto _ : state) {
        state.PauseTiming();
        a.geriAl();
        state.ResumeTiming();
        CountOn();
        const int yazilan = BulkDb::yazilanBelge(TopluMuhasebelestir(a.ctx, a.db, s));
        CountOff();
        if (yazilan != kBelge)
            state.SkipWithError("not posted");
    }
    a.geriAl();
    state.counters["documents"] = kBelge;
    state.counters["lines"] = double(a.yazilan.satirlar.size());
    state.counters["earlier_days"] = double(state.range(0));
}
BENCHMARK(BM_BulkPostDayOf2000)->Apply(Gecmisler)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reads every row of a result, touching each value as a client that uses
// them would; the number of rows.
int readAll(EngineQuery& q) { return q.readAll(); }
int readAll(QSqlQuery& q)
{
    int rows = 0;
    const int columns = q.record().count();
    qint64 touched = 0;
    while (q.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            touched += q.value(c).toString().size();
    }
    benchmark::DoNotOptimize(touched);
    return rows;
}

// A row of values as a side binds it, made ready before the clock: typed
// for the engine's client (bound by position, as a client holding its data
// typed would), the QVariants themselves for Qt's.
EngineRow readyRow(Engine& e, const std::vector<QVariant>& r)
{
    EngineRow row;
    for (const QVariant& v : r)
        row.emplace_back(v, e.backend());
    return row;
}
std::vector<QVariant> readyRow(QtSide&, const std::vector<QVariant>& r) { return r; }
void bindRow(EngineQuery& q, const EngineRow& r) { q.bindRow(r); }
void bindRow(QSqlQuery& q, const std::vector<QVariant>& r)
{
    for (const QVariant& v : r)
        q.addBindValue(v);
}
// The day's bounds a reader takes, by name.
EngineRow readyDates(EngineQuery& q, const QVariantMap& gun)
{
    QList<std::pair<QString, QVariant>> values;
    for (auto it = gun.cbegin(); it != gun.cend(); ++it)
        values.append({it.key(), it.value()});
    return q.ready(values);
}
QVariantMap readyDates(QSqlQuery&, const QVariantMap& gun) { return gun; }
void bindDates(EngineQuery& q, const EngineRow& r) { q.bindRow(r); }
void bindDates(QSqlQuery& q, const QVariantMap& gun)
{
    for (auto it = gun.cbegin(); it != gun.cend(); ++it)
        q.bindValue(it.key(), it.value());
}

// The same vouchers, lines and marks by prepared statements in one
// transaction, or (`sinifBasina`) in one transaction per class voucher as
// the run commits them: the second tells the statements' work from the cost
// of the run's durable commits.
template <class Side>
void bare(benchmark::State& state, bool sinifBasina = false)
{
    BulkDb& a = bdb(int(state.range(0)));
    const Yazilan& y = a.yazilan;
    Side side(a.db);
    const auto ekle = [](const QString& tablo, const QStringList& kolonlar) {
        QStringList yerler;
        for (int i = 0; i < kolonlar.size(); ++i)
            yerler << S("?");
        return S("INSERT INTO %1 (%2) VALUES (%3)").arg(tablo, kolonlar.join(S(", ")), yerler.join(S(", ")));
    };
    typename Side::Query fis(side), satir(side);
    fis.prepare(ekle(S("FIS"), y.fisKolonlari));
    satir.prepare(ekle(S("FISAYR"), y.satirKolonlari));
    std::vector<std::unique_ptr<typename Side::Query>> isaret;
    for (const auto& [tablo, anahtar] : kBelgeTablolari) {
        isaret.push_back(std::make_unique<typename Side::Query>(side));
        isaret.back()->prepare(S("UPDATE %1 SET FIS_NO=? WHERE %2=? AND FIS_NO IS NULL").arg(tablo, anahtar));
    }
    // Every value the statements bind, made ready before the clock: the
    // vouchers, their lines and the marks (voucher, document) per table.
    using Row = decltype(readyRow(side, {}));
    std::vector<Row> fisler, satirlar;
    std::vector<std::vector<Row>> isaretler(y.isaretler.size());
    for (const auto& r : y.fisler)
        fisler.push_back(readyRow(side, r));
    for (const auto& r : y.satirlar)
        satirlar.push_back(readyRow(side, r));
    for (size_t t = 0; t < y.isaretler.size(); ++t)
        for (const auto& [belge, fisNo] : y.isaretler[t])
            isaretler[t].push_back(readyRow(side, {QVariant(fisNo), QVariant(belge)}));
    // Per voucher: its row, its lines and the marks naming it.
    struct FisParcasi {
        size_t fis = 0;
        std::vector<size_t> satirlar;
        std::vector<std::pair<size_t, size_t>> isaretler; // (table, mark)
    };
    std::vector<FisParcasi> parcalar;
    if (sinifBasina) {
        const qsizetype fisNoF = y.fisKolonlari.indexOf(S("FISNO")), fisNoS = y.satirKolonlari.indexOf(S("FISNO"));
        for (size_t f = 0; f < y.fisler.size(); ++f) {
            FisParcasi p;
            p.fis = f;
            const double no = y.fisler[f][size_t(fisNoF)].toDouble();
            for (size_t l = 0; l < y.satirlar.size(); ++l)
                if (y.satirlar[l][size_t(fisNoS)].toDouble() == no)
                    p.satirlar.push_back(l);
            for (size_t t = 0; t < y.isaretler.size(); ++t)
                for (size_t m = 0; m < y.isaretler[t].size(); ++m)
                    if (y.isaretler[t][m].second == no)
                        p.isaretler.emplace_back(t, m);
            parcalar.push_back(std::move(p));
        }
    }
    // The day's documents as the run reads them: each class's heads with
    // their lines and the account codes of their cards.
    const QVariantMap gun{{S(":D1"), Query::toDbValue(QDateTime(Gun, QTime(0, 0)), a.db.backend())},
                          {S(":D2"), Query::toDbValue(QDateTime(Gun.addDays(1), QTime(0, 0)), a.db.backend())}};
    std::vector<std::pair<std::unique_ptr<typename Side::Query>, bool>> okuyucular; // (query, dated)
    std::vector<decltype(readyDates(std::declval<typename Side::Query&>(), gun))> tarihler; // a dated reader's bounds
    for (const char* sql : {
             "SELECT A.ALIS_NO, A.TIP, A.CARIKOD, A.NETTUT, A.FATARIH, A.FATIRSNO, C.MUH_KOD, Y.SIRANO, Y.STOK_NO, "
             "Y.KDV, Y.GER_TUT, Y.ISK_TUT, ST.MUH_A, ST.MUH_ISK_S, ST.MUH_KDV_A FROM ALIS A JOIN ALISAYR Y ON "
             "Y.ALIS_NO = A.ALIS_NO LEFT JOIN CARI C ON C.CARI_KOD = A.CARIKOD LEFT JOIN STOK ST ON ST.STOK_NO = "
             "Y.STOK_NO WHERE A.FATARIH >= :D1 AND A.FATARIH < :D2 AND A.FIS_NO IS NULL ORDER BY A.ALIS_NO, Y.SIRANO",
             "SELECT A.SATIS_NO, A.TIP, A.CARIKOD, A.NETTUT, A.FATARIH, A.FATIRSNO, C.MUH_KOD, Y.SIRANO, Y.STOK_NO, "
             "Y.KDV, Y.GER_TUT, Y.ISK_TUT, ST.MUH_S, ST.MUH_ISK_S, ST.MUH_KDV_A FROM SATIS A JOIN SATISAYR Y ON "
             "Y.SATIS_NO = A.SATIS_NO LEFT JOIN CARI C ON C.CARI_KOD = A.CARIKOD LEFT JOIN STOK ST ON ST.STOK_NO = "
             "Y.STOK_NO WHERE A.FATARIH >= :D1 AND A.FATARIH < :D2 AND A.FIS_NO IS NULL ORDER BY A.SATIS_NO, Y.SIRANO",
             "SELECT A.ALIS_NO, A.TIP, A.CARIKOD, A.FATARIH, A.FATIRSNO, A.NETTUT, A.KDVTUT, A.OTV_TUTARI, A.INR_YUZD, "
             "A.MASRAF, C.MUH_KOD, M.MUH_A, M.MUH_ISK_S, M.MUH_OTV_A, M.MUH_KDV_A FROM AALIS A LEFT JOIN CARI C ON "
             "C.CARI_KOD = A.CARIKOD LEFT JOIN ARAC R ON R.SASE_NO = A.SASE_NO LEFT JOIN MODEL M ON M.ARC_MODEL_KODU = "
             "R.ARC_MODEL_KODU WHERE A.FATARIH >= :D1 AND A.FATARIH < :D2 AND A.FIS_NO IS NULL ORDER BY A.ALIS_NO",
             "SELECT A.SATIS_NO, A.TIP, A.CARIKOD, A.FATARIH, A.FATIRSNO, A.NETTUT, A.KDVTUT, A.OTV_TUTARI, A.INR_YUZD, "
             "A.MASRAF, C.MUH_KOD, M.MUH_S, M.MUH_ISK_S, M.MUH_OTV_S, M.MUH_KDV_A FROM ASATIS A LEFT JOIN CARI C ON "
             "C.CARI_KOD = A.CARIKOD LEFT JOIN ARAC R ON R.SASE_NO = A.SASE_NO LEFT JOIN MODEL M ON M.ARC_MODEL_KODU = "
             "R.ARC_MODEL_KODU WHERE A.FATARIH >= :D1 AND A.FATARIH < :D2 AND A.FIS_NO IS NULL ORDER BY A.SATIS_NO",
             "SELECT A.SATIS_NO, A.CARI_KOD, A.NET_TUTAR, A.TARIH, A.FAT_NO, A.FAT_TUR, C.MUH_KOD, Y.SIRA, "
             "Y.PARCA_ISCILIK, Y.PI_KOD, Y.KDV, Y.GER_TUT, Y.ISK_TUT, ST.MUH_S, ST.MUH_KDV_A FROM SERFAT A JOIN "
             "SERFATDT Y ON Y.SATIS_NO = A.SATIS_NO LEFT JOIN CARI C ON C.CARI_KOD = A.CARI_KOD LEFT JOIN STOK ST ON "
             "ST.STOK_KOD_NO = Y.PI_KOD WHERE A.TARIH >= :D1 AND A.TARIH < :D2 AND A.FIS_NO IS NULL ORDER BY "
             "A.SATIS_NO, Y.SIRA",
             "SELECT A.CARI_NO, A.TARIH, A.TIP, Y.SIRANO, Y.CARI_KOD, Y.BORC, Y.ALACAK, Y.KASAKOD, C.MUH_KOD, K.MUH_KOD "
             "FROM CARIHRKM A JOIN CARIHRK Y ON Y.CARI_NO = A.CARI_NO LEFT JOIN CARI C ON C.CARI_KOD = Y.CARI_KOD LEFT "
             "JOIN KASA K ON K.KASAKOD = Y.KASAKOD WHERE A.TARIH >= :D1 AND A.TARIH < :D2 AND A.FIS_NO IS NULL ORDER BY "
             "A.CARI_NO, Y.SIRANO",
             "SELECT A.HRK_NO, A.TARIH, A.TIP, Y.SIRANO, Y.BANKA_KOD, Y.HESAP_NO, Y.CARI_KOD, Y.BORC, Y.ALACAK, "
             "Y.KOMISYON, B.MUH_CHES, B.MUH_KOMISYON, C.MUH_KOD FROM BANKHRK A JOIN BANKHRKA Y ON Y.HRK_NO = A.HRK_NO "
             "LEFT JOIN BANKAYR B ON B.BANKA_KOD = Y.BANKA_KOD AND B.HESAP_NO = Y.HESAP_NO LEFT JOIN CARI C ON "
             "C.CARI_KOD = Y.CARI_KOD WHERE A.TARIH >= :D1 AND A.TARIH < :D2 AND A.FIS_NO IS NULL ORDER BY A.HRK_NO, "
             "Y.SIRANO",
             "SELECT A.HRKNO, A.TARIH, A.SIRANO, A.HRK_TURU, A.TIP, A.TUTAR, A.KASAKOD, A.KARSIKOD, K.MUH_KOD, "
             "KK.MUH_KOD FROM KASAHRKT A LEFT JOIN KASA K ON K.KASAKOD = A.KASAKOD LEFT JOIN KASA KK ON KK.KASAKOD = "
             "A.KARSIKOD WHERE A.TARIH >= :D1 AND A.TARIH < :D2 AND A.FIS_NO IS NULL ORDER BY A.HRKNO, A.SIRANO",
             "SELECT A.BORDRONO, A.B_TUR, A.B_CARIKOD, A.BORDROTRH, A.TUTAR_T, Y.PORTFOYNO, Y.TUTAR, Y.MUH_KOD, "
             "C.MUH_KOD FROM CSBORDRO A JOIN CSBORAYR Y ON Y.BORDRONO = A.BORDRONO LEFT JOIN CARI C ON C.CARI_KOD = "
             "A.B_CARIKOD WHERE A.BORDROTRH >= :D1 AND A.BORDROTRH < :D2 AND A.FIS_NO IS NULL ORDER BY A.BORDRONO",
             "SELECT HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN FROM HSPLAN",
             "SELECT MUHKDV_KOD, KDV, MUH_KDV_A, MUH_KDV_S FROM MUHKDVAYR"}) {
        okuyucular.emplace_back(std::make_unique<typename Side::Query>(side), QByteArray(sql).contains(":D1"));
        okuyucular.back().first->prepare(S(sql));
        tarihler.push_back(okuyucular.back().second ? readyDates(*okuyucular.back().first, gun)
                                                    : typename decltype(tarihler)::value_type());
    }
    const auto belgeleriOku = [&] {
        int satir = 0;
        for (size_t i = 0; i < okuyucular.size(); ++i) {
            auto& [q, tarihli] = okuyucular[i];
            if (tarihli)
                bindDates(*q, tarihler[i]);
            q->exec();
            satir += readAll(*q);
        }
        return satir;
    };
    for (auto _ : state) {
        state.PauseTiming();
        a.geriAl();
        state.ResumeTiming();
        CountOn();
        if (sinifBasina) {
            if (belgeleriOku() == 0)
                state.SkipWithError("no documents read");
            for (const FisParcasi& p : parcalar) {
                typename Side::Tx tx(side);
                bindRow(fis, fisler[p.fis]);
                fis.exec();
                for (size_t l : p.satirlar) {
                    bindRow(satir, satirlar[l]);
                    satir.exec();
                }
                for (const auto& [t, m] : p.isaretler) {
                    bindRow(*isaret[t], isaretler[t][m]);
                    isaret[t]->exec();
                }
                tx.commit();
            }
            CountOff();
            continue;
        }
        typename Side::Tx tx(side);
        if (belgeleriOku() == 0)
            state.SkipWithError("no documents read");
        for (const Row& r : fisler) {
            bindRow(fis, r);
            fis.exec();
        }
        for (const Row& r : satirlar) {
            bindRow(satir, r);
            satir.exec();
        }
        for (size_t t = 0; t < isaretler.size(); ++t)
            for (const Row& r : isaretler[t]) {
                bindRow(*isaret[t], r);
                isaret[t]->exec();
            }
        tx.commit();
        CountOff();
    }
    a.geriAl();
    state.counters["documents"] = kBelge;
    state.counters["lines"] = double(y.satirlar.size());
    state.counters["earlier_days"] = double(state.range(0));
}
void BM_BulkPostDayOf2000Bare(benchmark::State& state) { bare<QtSide>(state); }
void BM_BulkPostDayOf2000Engine(benchmark::State& state) { bare<Engine>(state); }
void BM_BulkPostDayOf2000EnginePerVoucher(benchmark::State& state) { bare<Engine>(state, true); }
BENCHMARK(BM_BulkPostDayOf2000Bare)->Apply(Gecmisler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BulkPostDayOf2000Engine)->Apply(Gecmisler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BulkPostDayOf2000EnginePerVoucher)->Apply(Gecmisler)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
