// What the user does: the parts clerk keys in a supplier's invoice-waybill
// (kind R) of 50 part lines and saves it. Each iteration saves a NEW document
// through the purchase save (checks, totals, its number, the parts' cost put
// in under their locks, last prices, 50 stock rows with STOKMIK, 50 lines,
// the head and the supplier's account row, in one transaction), for a
// supplier and parts with long histories of their own (a tenth of the
// ledger's rows each, beside other accounts' rows), at ledgers of 10,000 and
// 1,000,000 rows; against the same rows of a new document written by
// prepared statements in one transaction, by plain Qt and by the engine's own
// client. After every iteration, outside the timed part, the document is
// taken away again (the save's delete; the reference's rows by hand), so each
// benchmark finds the data as it was, interleaved or not.
#include "BenchSupport.h"
#include "EngineRef.h"
#include "context/SessionContext.h"
#include "db/Schema.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/purchases/Alis.h"
#include "messages/ScriptedMessages.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <type_traits>

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int kSatir = 50;

struct AlisDb {
    QTemporaryDir dir;
    ConnectionProfile profile;
    QString name;
    Db db;
    SessionContext ctx;
    ScriptedMessages messages;

    explicit AlisDb(int ledgerRows)
    {
        invoicing::RegisterSchema();
        SetMessageService(&messages);
        name = S("purchase_bench_%1").arg(ledgerRows);
        profile = BenchProfile(dir.path(), S("purchase%1").arg(ledgerRows));
        CreateDatabase(profile, DatabaseKind::Company);
        db = Db::open(profile, name);
        FillLedgers(db, ledgerRows);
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
            // The supplier's and the document's parts' own years: a tenth of
            // the ledger's rows each, before the document's date.
            const int own = std::max(1000, ledgerRows / 10);
            const QVariantMap t{{S("TARIH"), QDateTime(QDate(2025, 5, 1), QTime(10, 0))}};
            FillFromSeries(db, own,
                           S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, BORC, ALACAK, "
                             "DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, ACIKLAMA, AY, YIL) SELECT 80000000 + I, 1, '320.001', "
                             ":TARIH, 'A', 80000000 + I, CASE WHEN I % 2 = 0 THEN 300 ELSE 0 END, CASE WHEN I % 2 = 0 "
                             "THEN 0 ELSE 300 END, 'TL', 'T', 1, 'Eski alış', 5, 2025 FROM N"),
                           t);
            FillFromSeries(db, own,
                           S("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, "
                             "GIRMIK, CIKMIK, FIYAT) SELECT 80000000 + I / 50, 'A', I % 50 + 1, '320.001', "
                             "(I % 50 + 1) * 37 % 5000 + 1, '1', :TARIH, 5, 2025, 1, 0, 10 FROM N"),
                           t);
            tx.commit();
        }
        db.exec(S("ANALYZE"));
    }
    ~AlisDb()
    {
        SetMessageService(nullptr);
        db = Db();
        Db::close(name);
        DropDatabase(profile);
    }

    // A new document as the clerk keys it in: supplier, number, date, the
    // 50 parts with quantities, prices and discounts.
    AlisBelge yeni()
    {
        AlisBelge belge = YeniAlis(ctx, db, 3);
        AlisCariAta(ctx, db, belge, S("320.001"));
        belge.set(S("FATIRSNO"), S("B-1"));
        belge.set(S("FATARIH"), QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
        for (int i = 1; i <= kSatir; ++i) {
            AlisStokEkle(ctx, db, belge, i * 37 % 5000 + 1);
            belge.satirlar.last().MIKTAR = 1 + i % 4;
            belge.satirlar.last().FIYAT_TL = 10 + i;
            belge.satirlar.last().ISK_ORAN = i % 3 * 5;
        }
        AlisToplamGuncelle(ctx, db, belge);
        return belge;
    }
};

AlisDb& alisDb(int ledgerRows)
{
    static std::map<int, std::unique_ptr<AlisDb>> dbs;
    auto& p = dbs[ledgerRows];
    if (!p) {
        p = std::make_unique<AlisDb>(ledgerRows);
        AtBenchEnd([ledgerRows] { dbs.erase(ledgerRows); });
    }
    return *p;
}

int savedLines(const Db& db, double alisNo)
{
    Query q(db, S("SELECT COUNT(*) FROM ALISAYR WHERE ALIS_NO = :N"));
    q.bind(S("N"), alisNo).exec();
    return q.next() ? q.value(0).toInt() : 0;
}
bool faultShown(const ScriptedMessages& m)
{
    for (const ScriptedMessages::Entry& e : m.entries())
        if (e.icon == MsgIcon::Error || e.icon == MsgIcon::Warning) {
            std::fprintf(stderr, "-- the save showed: %s\n", qPrintable(e.text));
            return true;
        }
    return false;
}

void BM_AlisKaydet_R50(benchmark::State& state)
{
    AlisDb& s = alisDb(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        AlisBelge b = s.yeni();
        state.ResumeTiming();
        CountOn();
        bool saved = true;
        try {
            AlisKaydet(s.ctx, s.db, b);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "-- the save was refused: %s\n", e.what());
            saved = false;
        }
        CountOff();
        state.PauseTiming();
        // Saved: the document's 50 lines are there and no box told of a fault.
        if (!saved || savedLines(s.db, b.alisNo()) != kSatir || faultShown(s.messages)) {
            state.SkipWithError("save failed");
            break;
        }
        if (!AlisSil(s.ctx, s.db, b.alisNo()))
            state.SkipWithError("delete failed");
        s.messages.clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = kSatir;
}
BENCHMARK(BM_AlisKaydet_R50)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond)->Apply(TwoSeconds);

// The rows a new document's save writes, by prepared statements: the same
// number checked, the cards locked and read, cost and last price, the stock
// rows (STOKMIK moves by their quantities), the lines and the head, the
// account row.
template <class Side>
void alisPlain(benchmark::State& state)
{
    AlisDb& s = alisDb(int(state.range(0)));
    const AlisBelge b = s.yeni();
    const bool pg = s.db.backend() == Backend::PostgreSQL;
    const QString tarih = Query::toDbValue(QDateTime(QDate(2026, 3, 14), QTime(0, 0)), s.db.backend()).toString();
    QStringList yer;
    for (int i = 0; i < b.satirlar.size(); ++i)
        yer << S(":P%1").arg(i);
    Side side(s.db);
    using Q = typename Side::Query;
    Q dupe(side), kart(side), oku(side), maliyet(side), ins(side), mik(side), satirIns(side), head(side), cariIns(side);
    dupe.prepare(S("SELECT ALIS_NO FROM ALIS WHERE CARIKOD = '320.001' AND FATIRSNO = 'B-1' AND ALIS_NO <> :N"));
    kart.prepare(S("SELECT STOK_NO FROM STOK WHERE STOK_NO IN (") + yer.join(QLatin1Char(',')) +
                 S(") ORDER BY STOK_NO") + (pg ? S(" FOR UPDATE") : QString()));
    oku.prepare(S("SELECT S.STOK_NO, S.MALIYET_FYT_TL, (SELECT SUM(M.MIKTAR) FROM STOKMIK M WHERE M.STOK_NO = S.STOK_NO) "
                  "FROM STOK S WHERE S.STOK_NO IN (") + yer.join(QLatin1Char(',')) + S(")"));
    maliyet.prepare(S("UPDATE STOK SET MALIYET_FYT_TL = :M, SONALIS_FYT_TL = :T WHERE STOK_NO = :N"));
    ins.prepare(S("INSERT INTO DEPOHRK (SATISNO, ISEMRINO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU, TARIH, AY, YIL, "
                  "GIRMIK, CIKMIK, FIYAT, FYT_USD, SERINO) VALUES (:S, NULL, 'A', :SIRANO, '320.001', :STOK_NO, '1', "
                  ":TARIH, 3, 2026, :GIRMIK, 0, :FIYAT, NULL, NULL)"));
    mik.prepare(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (:STOK_NO, :DEPO_KOD, :MIKTAR) "
                  "ON CONFLICT (STOK_NO, DEPO_KOD) DO UPDATE SET MIKTAR = STOKMIK.MIKTAR + excluded.MIKTAR"));
    satirIns.prepare(S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, STOK_ADI, MIKTAR, KDV, KDV_DAHIL, "
                       "FIYAT_TL, ISK_ORAN, ISK_TUT, MASRAF_TL, GER_TUT, DEPO_KODU, MALIYET_TUT) VALUES (:N, :SIRANO, 'P', "
                       ":STOK_NO, :KOD, :AD, :MIKTAR, :KDV, 'H', :FIYAT, :ISK, :ISKT, 0, :GER, '1', :MAL)"));
    head.prepare(S("INSERT INTO ALIS (ALIS_NO, TIP, CARIKOD, FATIRSNO, FATARIH, IRS_NO, IRSTARIH, BRUTTUT, YUZDE, INR_YUZD, "
                   "MASRAFTUT_TL, KDVTUT, KDVTEV, KDVTEV_TUT, NETTUT, DOVIZ_KODU, TL_KURDEGER) VALUES (:N, 'R', '320.001', "
                   "'B-1', :T, 'B-1', :T, :B, 0, :I, 0, :K, '0', 0, :NET, 'TL', 1)"));
    cariIns.prepare(S("INSERT INTO CARIHRK (CARI_NO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, REF_NO, ALACAK, ALACAK_DVZ, "
                      "DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, ACIKLAMA, BELGE_NO, AY, YIL) VALUES (:C, '320.001', :T, :T, 'A', "
                      ":N, :NET, :NET, 'TL', 'D', 1, 'B-1 No.lu Alış Fat.', 'B-1', 3, 2026)"));
    // Takes the reference's document away again, outside the timed part.
    const auto geriAl = [&](double no) {
        Transaction tx(s.db);
        const QVariantMap n{{S("N"), no}};
        s.db.exec(S("DELETE FROM ALISAYR WHERE ALIS_NO = :N"), n);
        s.db.exec(S("DELETE FROM ALIS WHERE ALIS_NO = :N"), n);
        s.db.exec(S("DELETE FROM CARIHRK WHERE CRHRK_TUR = 'A' AND REF_NO = :N"), n);
        s.db.exec(S("DELETE FROM DEPOHRK WHERE SATISNO = :N AND TIP = 'A'"), n);
        for (const AlisSatir& l : b.satirlar)
            s.db.exec(S("UPDATE STOKMIK SET MIKTAR = MIKTAR - :M WHERE STOK_NO = :SN AND DEPO_KOD = '1'"),
                      {{S("M"), l.MIKTAR}, {S("SN"), l.STOK_NO}});
        tx.commit();
    };
    // Numbers go on across the runs the framework makes of this body; each
    // side has a range of its own.
    constexpr double ilk = std::is_same_v<Side, Engine> ? 5000000 : 9000000;
    static double no = ilk, cariNo = ilk;
    for (auto _ : state) {
        CountOn();
        ++no;
        {
            typename Side::Tx tx(side);
            dupe.bindValue(S(":N"), no);
            dupe.exec();
            while (dupe.next()) {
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
            for (const AlisSatir& l : b.satirlar) {
                ins.bindValue(S(":S"), no);
                ins.bindValue(S(":SIRANO"), l.SIRANO);
                ins.bindValue(S(":STOK_NO"), l.STOK_NO);
                ins.bindValue(S(":TARIH"), tarih);
                ins.bindValue(S(":GIRMIK"), l.MIKTAR);
                ins.bindValue(S(":FIYAT"), l.GER_TUT / l.MIKTAR);
                ins.exec();
                mik.bindValue(S(":STOK_NO"), l.STOK_NO);
                mik.bindValue(S(":DEPO_KOD"), S("1"));
                mik.bindValue(S(":MIKTAR"), l.MIKTAR);
                mik.exec();
            }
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
            head.bindValue(S(":N"), no);
            head.bindValue(S(":T"), tarih);
            head.bindValue(S(":B"), b.deger(S("BRUTTUT")));
            head.bindValue(S(":I"), b.deger(S("INR_YUZD")));
            head.bindValue(S(":K"), b.deger(S("KDVTUT")));
            head.bindValue(S(":NET"), b.deger(S("NETTUT")));
            head.exec();
            cariIns.bindValue(S(":C"), ++cariNo);
            cariIns.bindValue(S(":T"), tarih);
            cariIns.bindValue(S(":N"), no);
            cariIns.bindValue(S(":NET"), b.deger(S("NETTUT")));
            cariIns.exec();
            tx.commit();
        }
        CountOff();
        state.PauseTiming();
        geriAl(no);
        state.ResumeTiming();
    }
    state.counters["lines"] = kSatir;
}
void BM_AlisR50_PlainStatements(benchmark::State& state) { alisPlain<QtSide>(state); }
void BM_AlisR50_Engine(benchmark::State& state) { alisPlain<Engine>(state); }
BENCHMARK(BM_AlisR50_PlainStatements)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond)->Apply(TwoSeconds);
BENCHMARK(BM_AlisR50_Engine)->Apply(LedgerGrowth)->Unit(benchmark::kMicrosecond)->Apply(TwoSeconds);

} // namespace
