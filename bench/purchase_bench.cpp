// Purchases: re-saving a 50-line invoice-waybill (kind R) through the
// purchase save (checks, totals, the head lock, the parts' cost taken back and
// put in again under their locks, last prices, 50 ledger rows with STOKMIK,
// 50 lines, the head and the supplier's account row, in one transaction)
// against the same rows written by prepared statements in one transaction,
// by plain Qt and by the engine's own client.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/purchases/Alis.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int kSatir = 50;

struct AlisDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name = S("purchase_bench");
    Db db;
    SessionContext ctx;
    AlisBelge belge; // saved, 50 part lines

    AlisDb()
    {
        invoicing::RegisterSchema();
        profile = BenchProfile(dir.path(), S("purchase"));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        ctx.Database1 = db;
        ctx.DonemBasTarih = QDate(2026, 1, 1);
        ctx.DonemBitTarih = QDate(2026, 12, 31);
        ctx.AktifKullanici.alis = S("Y");
        ctx.AktifKullanici.depo = S("1");
        {
            Transaction tx(db);
            db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, VADEGUN) VALUES ('320.001', 'Tedarikçi', 30)"));
            Query q(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
                          "INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, ALIS_FYT_TL, MALIYET_FYT_TL) "
                          "SELECT I, 'P' || CAST(I AS VARCHAR(10)), 'Parça ' || CAST(I AS VARCHAR(10)), 'P', 20, "
                          "5 + I % 300, 5 + I % 300 FROM N"));
            q.exec();
            Query m(db, S("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
                          "INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) SELECT I, '1', 10 + I % 40 FROM N"));
            m.exec();
            tx.commit();
        }
        belge = YeniAlis(ctx, db, 3);
        AlisCariAta(ctx, db, belge, S("320.001"));
        belge.set(S("FATIRSNO"), S("B-1"));
        belge.set(S("FATARIH"), QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
        for (int i = 1; i <= kSatir; ++i) {
            AlisStokEkle(ctx, db, belge, i * 37 % 5000 + 1);
            belge.satirlar.last().MIKTAR = 1 + i % 4;
            belge.satirlar.last().FIYAT_TL = 10 + i;
            belge.satirlar.last().ISK_ORAN = i % 3 * 5;
        }
        AlisKaydet(ctx, db, belge);
    }
    ~AlisDb()
    {
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }
};

AlisDb& alisDb()
{
    static std::unique_ptr<AlisDb> p;
    if (!p) {
        p = std::make_unique<AlisDb>();
        AtBenchEnd([] { p.reset(); });
    }
    return *p;
}

void BM_AlisKaydet_R50(benchmark::State& state)
{
    AlisDb& s = alisDb();
    // The stored document saved again and again: each save leaves the copy
    // the next one starts from (an older copy would be refused as stale).
    for (auto _ : state)
        AlisKaydet(s.ctx, s.db, s.belge);
    state.counters["lines"] = kSatir;
}
BENCHMARK(BM_AlisKaydet_R50)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The rows the save writes, by prepared statements: the head lock, the
// stored lines, the cards locked and read, cost and last price, the ledger
// rows replaced (STOKMIK moves by their difference), the lines and the head,
// the account row replaced.
template <class Side>
void alisPlain(benchmark::State& state)
{
    AlisDb& s = alisDb();
    const AlisBelge b = AlisOku(s.db, s.belge.alisNo());
    const double no = b.alisNo();
    const bool pg = s.db.backend() == Backend::PostgreSQL;
    const QString tarih = Query::toDbValue(QDateTime(QDate(2026, 3, 14), QTime(0, 0)), s.db.backend()).toString();
    QStringList yer;
    for (int i = 0; i < b.satirlar.size(); ++i)
        yer << S(":P%1").arg(i);
    Side side(s.db);
    using Q = typename Side::Query;
    Q lock(side), eski(side), kart(side), oku(side), maliyet(side), del(side), ins(side), mik(side),
        satirSil(side), satirIns(side), head(side), cariSil(side), cariIns(side);
    lock.prepare(S("SELECT TIP, FIS_NO, EF_STATU FROM ALIS WHERE ALIS_NO = :N") + (pg ? S(" FOR UPDATE") : QString()));
    eski.prepare(S("SELECT STOK_NO, MIKTAR, MALIYET_TUT, FAT_NO, SIRANO FROM ALISAYR WHERE ALIS_NO = :N ORDER BY SIRANO"));
    kart.prepare(S("SELECT STOK_NO FROM STOK WHERE STOK_NO IN (") + yer.join(QLatin1Char(',')) +
                 S(") ORDER BY STOK_NO") + (pg ? S(" FOR UPDATE") : QString()));
    oku.prepare(S("SELECT S.STOK_NO, S.MALIYET_FYT_TL, (SELECT SUM(M.MIKTAR) FROM STOKMIK M WHERE M.STOK_NO = S.STOK_NO) "
                  "FROM STOK S WHERE S.STOK_NO IN (") + yer.join(QLatin1Char(',')) + S(")"));
    maliyet.prepare(S("UPDATE STOK SET MALIYET_FYT_TL = :M, SONALIS_FYT_TL = :T WHERE STOK_NO = :N"));
    del.prepare(S("DELETE FROM DEPOHRK WHERE SATISNO = :S AND TIP = 'A' RETURNING STOK_NO, DEPO_KODU, GIRMIK, CIKMIK"));
    ins.prepare(S("INSERT INTO DEPOHRK (SATISNO, ISEMRINO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, "
                  "GIRMIK, CIKMIK, FIYAT, FYT_USD, SERINO) VALUES (:S, NULL, 'A', :SIRANO, '320.001', :STOK_NO, '1', "
                  ":TARIH, 3, 2026, :GIRMIK, 0, :FIYAT, NULL, NULL)"));
    mik.prepare(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (:STOK_NO, :DEPO_KOD, :MIKTAR) "
                  "ON CONFLICT (STOK_NO, DEPO_KOD) DO UPDATE SET MIKTAR = STOKMIK.MIKTAR + excluded.MIKTAR"));
    satirSil.prepare(S("DELETE FROM ALISAYR WHERE ALIS_NO = :N"));
    satirIns.prepare(S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, STOK_ADI, MIKTAR, KDV, KDV_DAHIL, "
                       "FIYAT_TL, ISK_ORAN, ISK_TUT, MASRAF_TL, GER_TUT, DEPO_KODU, MALIYET_TUT) VALUES (:N, :SIRANO, 'P', "
                       ":STOK_NO, :KOD, :AD, :MIKTAR, :KDV, 'H', :FIYAT, :ISK, :ISKT, 0, :GER, '1', :MAL)"));
    head.prepare(S("UPDATE ALIS SET TIP = 'R', CARIKOD = '320.001', FATIRSNO = 'B-1', FATARIH = :T, IRS_NO = 'B-1', "
                   "IRSTARIH = :T, BRUTTUT = :B, YUZDE = 0, INR_YUZD = :I, MASRAFTUT_TL = 0, KDVTUT = :K, KDVTEV = '0', "
                   "KDVTEV_TUT = 0, NETTUT = :NET, DOVIZ_KODU = 'TL', TL_KURDEGER = 1 WHERE ALIS_NO = :N"));
    cariSil.prepare(S("DELETE FROM CARIHRK WHERE CRHRK_TUR = 'A' AND REF_NO = :N"));
    cariIns.prepare(S("INSERT INTO CARIHRK (CARI_NO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, REF_NO, ALACAK, ALACAK_DVZ, "
                      "DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, ACIKLAMA, BELGE_NO, AY, YIL) VALUES (:C, '320.001', :T, :T, 'A', "
                      ":N, :NET, :NET, 'TL', 'D', 1, 'B-1 No.lu Alış Fat.', 'B-1', 3, 2026)"));
    const double cariNo = 900000000;
    for (auto _ : state) {
        typename Side::Tx tx(side);
        lock.bindValue(S(":N"), no);
        lock.exec();
        lock.next();
        eski.bindValue(S(":N"), no);
        eski.exec();
        while (eski.next()) {
        }
        for (int i = 0; i < b.satirlar.size(); ++i)
            kart.bindValue(S(":P%1").arg(i), b.satirlar[i].STOK_NO);
        kart.exec();
        while (kart.next()) {
        }
        for (int i = 0; i < b.satirlar.size(); ++i)
            oku.bindValue(S(":P%1").arg(i), b.satirlar[i].STOK_NO);
        oku.exec();
        std::map<double, std::pair<double, double>> kartlar;
        while (oku.next())
            kartlar[oku.value(0).toDouble()] = {oku.value(1).toDouble(), oku.value(2).toDouble()};
        for (const AlisSatir& l : b.satirlar) {
            maliyet.bindValue(S(":M"), kartlar[l.STOK_NO].first);
            maliyet.bindValue(S(":T"), l.GER_TUT / l.MIKTAR);
            maliyet.bindValue(S(":N"), l.STOK_NO);
            maliyet.exec();
        }
        std::map<double, double> fark;
        del.bindValue(S(":S"), no);
        del.exec();
        while (del.next())
            fark[del.value(0).toDouble()] -= del.value(2).toDouble();
        for (const AlisSatir& l : b.satirlar) {
            ins.bindValue(S(":S"), no);
            ins.bindValue(S(":SIRANO"), l.SIRANO);
            ins.bindValue(S(":STOK_NO"), l.STOK_NO);
            ins.bindValue(S(":TARIH"), tarih);
            ins.bindValue(S(":GIRMIK"), l.MIKTAR);
            ins.bindValue(S(":FIYAT"), l.GER_TUT / l.MIKTAR);
            ins.exec();
            fark[l.STOK_NO] += l.MIKTAR;
        }
        for (const auto& [k, m] : fark) {
            if (m == 0)
                continue;
            mik.bindValue(S(":STOK_NO"), k);
            mik.bindValue(S(":DEPO_KOD"), S("1"));
            mik.bindValue(S(":MIKTAR"), m);
            mik.exec();
        }
        satirSil.bindValue(S(":N"), no);
        satirSil.exec();
        for (const AlisSatir& l : b.satirlar) {
            satirIns.bindValue(S(":N"), no);
            satirIns.bindValue(S(":SIRANO"), l.SIRANO);
            satirIns.bindValue(S(":STOK_NO"), l.STOK_NO);
            satirIns.bindValue(S(":KOD"), l.STOK_KODU);
            satirIns.bindValue(S(":AD"), l.STOK_ADI);
            satirIns.bindValue(S(":MIKTAR"), l.MIKTAR);
            satirIns.bindValue(S(":KDV"), l.KDV);
            satirIns.bindValue(S(":FIYAT"), l.FIYAT_TL);
            satirIns.bindValue(S(":ISK"), l.ISK_ORAN);
            satirIns.bindValue(S(":ISKT"), l.ISK_TUT);
            satirIns.bindValue(S(":GER"), l.GER_TUT);
            satirIns.bindValue(S(":MAL"), l.MALIYET_TUT.value_or(0));
            satirIns.exec();
        }
        head.bindValue(S(":T"), tarih);
        head.bindValue(S(":B"), b.deger(S("BRUTTUT")));
        head.bindValue(S(":I"), b.deger(S("INR_YUZD")));
        head.bindValue(S(":K"), b.deger(S("KDVTUT")));
        head.bindValue(S(":NET"), b.deger(S("NETTUT")));
        head.bindValue(S(":N"), no);
        head.exec();
        cariSil.bindValue(S(":N"), no);
        cariSil.exec();
        cariIns.bindValue(S(":C"), cariNo);
        cariIns.bindValue(S(":T"), tarih);
        cariIns.bindValue(S(":N"), no);
        cariIns.bindValue(S(":NET"), b.deger(S("NETTUT")));
        cariIns.exec();
        tx.commit();
    }
    state.counters["lines"] = kSatir;
}
void BM_AlisR50_PlainStatements(benchmark::State& state) { alisPlain<QtSide>(state); }
void BM_AlisR50_Engine(benchmark::State& state) { alisPlain<Engine>(state); }
BENCHMARK(BM_AlisR50_PlainStatements)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_AlisR50_Engine)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
