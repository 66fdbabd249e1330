/*
 * Values stock per part into the connection's temporary ENVAN table and reads it back for the
 * inventory print. EnvanterHazirla empties ENVAN inside one transaction and refills it by one of
 * four methods. Two are set-based SQL aggregates over DEPOHRK, giving an age-weighted or a
 * quantity-weighted intake price. The other two, FIFO and LIFO, walk each part's layers over the
 * rows ParcaParcaOku delivers. EnvanterListesi then joins those rows with STOK and the current
 * STOKMIK quantities, and EnvanterRaporu lays the lines out as a list report; the listing reads
 * whatever the last preparation on the same connection left.
 */
#include "reports/stock/Envanter.h"
#include "util/GunSiniri.h"

#include "context/SessionContext.h"
#include "db/BatchInsert.h"
#include "report/ListReport.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/stock/StokCalisma.h"

#include <algorithm>

namespace tornaly::reports {

namespace {

// The movements a preparation reads: the warehouse (or every one but the
// service warehouse), the part and the dates.
QString hareketKosulu(const SessionContext& ctx, const EnvanterKriter& k, QVariantMap* b, bool tarihler)
{
    // Each fragment starts with " AND" so callers append it after a condition of their own, and
    // each placeholder it writes is inserted into `b` in the same branch, so text and bindings
    // match.
    QString s;
    if (!k.depo.isEmpty()) {
        s += QStringLiteral(" AND DEPO_KODU = :W");
        b->insert(QStringLiteral("W"), k.depo);
    } else {
        // Over every warehouse together a transfer moves nothing.
        s += QStringLiteral(" AND DEPO_KODU <> :SRV AND TIP <> 'O'");
        b->insert(QStringLiteral("SRV"), ctx.ServisDepoKodu);
    }
    if (k.stokNo > 0) {
        s += QStringLiteral(" AND STOK_NO = :P");
        b->insert(QStringLiteral("P"), k.stokNo);
    }
    // With `tarihler` false the date limits are neither written nor bound, which katmanYuru uses
    // to read a part's whole history while still choosing parts by the dates.
    if (tarihler && k.bas.isValid()) {
        s += QStringLiteral(" AND TARIH >= :TB");
        b->insert(QStringLiteral("TB"), QDateTime(k.bas, QTime(0, 0)));
    }
    if (tarihler && k.son.isValid()) {
        s += QStringLiteral(" AND TARIH < :TS");
        b->insert(QStringLiteral("TS"), GunSonuSiniri(k.son));
    }
    return s;
}

// Whole days from the movement's day to `:BUGUN`.
QString yasIfadesi(const Db& db)
{
    // Both forms drop the time of day before subtracting, so a movement at any hour of yesterday
    // is 1 day old; SQLite's julianday difference is fractional and is cast to an integer.
    if (db.backend() == Backend::PostgreSQL)
        return QStringLiteral("(CAST(:BUGUN AS DATE) - CAST(TARIH AS DATE))");
    return QStringLiteral("CAST(julianday(date(:BUGUN)) - julianday(date(TARIH)) AS INTEGER)");
}

// One intake layer: its quantity and its unit price in local currency and in USD.
struct Katman {
    double mik = 0, fiyat = 0, usd = 0;
};

// What is left of a part is valued with the layers FIFO (newest) or LIFO
// (oldest) leaves; with nothing left the price is the last intake's.
void katmanlariDegerle(const QVector<Katman>& girisler, double cikan, bool lifo, BatchInsert& ins, double stokNo)
{
    // Example: intakes 10 at 5 and 10 at 7 with 15 issued give b = 5; FIFO walks from the newest
    // layer and takes 5 at 7 (fyt 7, tut 35), LIFO walks from the oldest and takes 5 at 5 (fyt 5,
    // tut 25).
    double toplamGiris = 0, girisDegeri = 0, girisUsd = 0;
    for (const Katman& g : girisler) {
        toplamGiris += g.mik;
        girisDegeri += g.mik * g.fiyat;
        girisUsd += g.mik * g.usd;
    }
    const double b = toplamGiris - cikan;
    // These defaults stand when nothing or less than nothing is left: the last intake's price, and
    // the value of every intake rather than of a remainder. constLast needs a non-empty
    // `girisler`, which the caller checks.
    double fyt = girisler.constLast().fiyat, usd = girisler.constLast().usd, tut = girisDegeri, tutUsd = girisUsd;
    if (b > 1e-9) {
        double kalan = b, deger = 0, degerUsd = 0;
        // Because `cikan` only sums positive issues, b is at most the summed layer quantities, so
        // the walk covers b before the layers run out.
        for (qsizetype n = 0; n < girisler.size() && kalan > 1e-9; ++n) {
            const Katman& g = girisler.at(lifo ? n : girisler.size() - 1 - n);
            const double al = std::min(kalan, g.mik);
            deger += al * g.fiyat;
            degerUsd += al * g.usd;
            kalan -= al;
        }
        fyt = deger / b;
        usd = degerUsd / b;
        tut = fyt * b;
        tutUsd = usd * b;
    }
    // The value order matches the BatchInsert columns in katmanYuru; GIRMIK receives the remaining
    // quantity b, not the intakes.
    ins.value(stokNo).value(b).value(fyt).value(usd).value(tut).value(tutUsd);
    ins.endRow();
}

// Reads every movement of each chosen part regardless of date and values it by layers; a part is
// chosen when it had an intake within the selected dates, warehouse and part.
void katmanYuru(const Db& db, const SessionContext& ctx, const EnvanterKriter& k,
                const std::function<void(int, int)>& adim)
{
    const bool lifo = k.yontem == EnvanterYontemi::Lifo;
    QVariantMap b;
    const QString tum = hareketKosulu(ctx, k, &b, false);
    QVariantMap b2;
    const QString secilen = hareketKosulu(ctx, k, &b2, true);
    // Transfers between warehouses cancel out unless one warehouse is valued.
    const QString tipler = k.depo.isEmpty() ? QStringLiteral("('B','J','O')") : QStringLiteral("('B','J')");
    QString tipKosulu = QStringLiteral("TIP NOT IN ") + tipler;
    // The LIFO option's intakes are of every type (transfers as above).
    if (lifo)
        tipKosulu = QStringLiteral("(%1 OR (GIRMIK > 0%2))")
                        .arg(tipKosulu, k.depo.isEmpty() ? QStringLiteral(" AND TIP <> 'O'") : QString());
    // The date-filtered condition is reused inside the subquery with every ':' turned into ':I_',
    // and its bindings are copied under that prefix below, so outer and inner placeholders bind
    // apart in one map.
    const QString kosul = tipKosulu + tum +
                          QStringLiteral(" AND STOK_NO IN (SELECT STOK_NO FROM DEPOHRK WHERE GIRMIK > 0") +
                          QString(secilen).replace(QStringLiteral(":"), QStringLiteral(":I_")) + QLatin1Char(')');
    for (auto it = b2.cbegin(); it != b2.cend(); ++it)
        b.insert(QStringLiteral("I_") + it.key(), it.value());
    BatchInsert ins(db, QStringLiteral("ENVAN"),
                    {QStringLiteral("STOK_NO"), QStringLiteral("GIRMIK"), QStringLiteral("GIR_FYT"),
                     QStringLiteral("GIR_BFYTUSD"), QStringLiteral("TUT"), QStringLiteral("TUTUSD")});
    int parcalar = 0;
    // ParcaParcaOku calls back once per part with its rows in date order; the number of parts is
    // unknown, so progress is reported with toplam 0.
    ParcaParcaOku(db, kosul, b, [&](const QVector<HareketSatiri>& rows) {
        if (adim)
            adim(++parcalar, 0);
        QVector<Katman> girisler;
        double cikan = 0;
        for (const HareketSatiri& h : rows) {
            if (h.girmik > 0)
                girisler << Katman{h.girmik, h.fiyat, h.usd};
            else if (h.cikmik > 0)
                cikan += h.cikmik;
        }
        // katmanlariDegerle needs at least one layer, so a part with no intake among the walked
        // rows writes nothing here.
        if (!girisler.isEmpty())
            katmanlariDegerle(girisler, cikan, lifo, ins, rows.constFirst().stokNo);
    });
    // Flushed before the next statement so its NOT IN subquery sees every walked part and no part
    // is listed twice.
    ins.flush();
    // A part of the intake set the walk took no intake of stays listed with
    // its intakes and no price.
    db.exec(QStringLiteral("INSERT INTO ENVAN (STOK_NO, GIRMIK) SELECT STOK_NO, SUM(GIRMIK) FROM DEPOHRK "
                           "WHERE GIRMIK > 0") +
                secilen +
                QStringLiteral(" AND STOK_NO NOT IN (SELECT STOK_NO FROM ENVAN) GROUP BY STOK_NO"),
            b2);
}

} // namespace

void EnvanterTablosuHazirla(const Db& db)
{
    // IF NOT EXISTS lets every entry point call this; a temporary table lives with its connection,
    // so preparation and listing must use the same one.
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ENVAN (STOK_NO DOUBLE PRECISION NOT NULL, "
                           "GIR_FYT DOUBLE PRECISION, GIR_BFYTUSD DOUBLE PRECISION, GIRMIK DOUBLE PRECISION, "
                           "CIKMIK DOUBLE PRECISION, TUT DOUBLE PRECISION, TUTUSD DOUBLE PRECISION, "
                           "AGIRFIYAT DOUBLE PRECISION, AGIRFIYAT_USD DOUBLE PRECISION, AGIRTUT DOUBLE PRECISION, "
                           "AGIRTUT_USD DOUBLE PRECISION, TOPGUN DOUBLE PRECISION, CIK_BFYT DOUBLE PRECISION, "
                           "CIK_BFYTUSD DOUBLE PRECISION)"));
}

void EnvanterHazirla(const Db& db, const SessionContext& ctx, const EnvanterKriter& k,
                     const std::function<void(int, int)>& adim)
{
    // Wraps the optional callback so the set-based methods can report two fixed steps.
    const auto bildir = [&](int bitti, int toplam) {
        if (adim)
            adim(bitti, toplam);
    };
    EnvanterTablosuHazirla(db);
    // The DELETE and the refill share one transaction, so a throw from a statement or from `adim`
    // rolls the DELETE back too and the previous valuation stays.
    Transaction tr(db);
    db.exec(QStringLiteral("DELETE FROM ENVAN"));
    QVariantMap b;
    switch (k.yontem) {
    // Each intake's price is weighted by its age in days plus one, so older intakes weigh more and
    // quantity plays no part in GIR_FYT. Example: 10 today (Y 1) and 20 nine days ago (Y 10) give
    // (10 + 200) / 11 ≈ 19.09.
    case EnvanterYontemi::GirisOrtalamasi: {
        // Only intakes carry a price worth averaging; a movement of today
        // weighs one day, not nothing.
        const QString f = hareketKosulu(ctx, k, &b, true);
        // Without a day in the criteria the ages are counted to today.
        b.insert(QStringLiteral("BUGUN"), QDateTime(k.bugun.isValid() ? k.bugun : QDate::currentDate(), QTime(0, 0)));
        db.exec(QStringLiteral("INSERT INTO ENVAN (STOK_NO, AGIRFIYAT, AGIRFIYAT_USD, AGIRTUT, AGIRTUT_USD, TOPGUN, "
                               "GIRMIK, CIKMIK) SELECT STOK_NO, SUM(Y * FIYAT), SUM(Y * FYT_USD), SUM(Y * FIYAT * GIRMIK), "
                               "SUM(Y * FYT_USD * GIRMIK), SUM(Y), SUM(GIRMIK), SUM(CIKMIK) FROM (SELECT STOK_NO, "
                               "GIRMIK, CIKMIK, COALESCE(FIYAT, 0) AS FIYAT, COALESCE(FYT_USD, 0) AS FYT_USD, "
                               "CASE WHEN GIRMIK > 0 THEN ") +
                    yasIfadesi(db) + QStringLiteral(" + 1 ELSE 0 END AS Y FROM DEPOHRK WHERE 1=1") + f +
                    QStringLiteral(") X GROUP BY STOK_NO"),
                b);
        bildir(1, 2);
        // TOPGUN is 0 for a part with only issues; the guard leaves its GIR_FYT NULL, which the
        // listing shows as unpriced.
        db.exec(QStringLiteral("UPDATE ENVAN SET GIR_FYT = AGIRFIYAT / TOPGUN, GIR_BFYTUSD = AGIRFIYAT_USD / TOPGUN "
                               "WHERE STOK_NO > 0 AND TOPGUN > 0"));
        bildir(2, 2);
        break;
    }
    // Quantity-weighted average of the intake prices: 10 at 5 and 30 at 9 give (50 + 270) / 40 =
    // 8.
    case EnvanterYontemi::OrtalamaMaliyet: {
        const QString f = hareketKosulu(ctx, k, &b, true);
        db.exec(QStringLiteral("INSERT INTO ENVAN (STOK_NO, TUT, TUTUSD, GIRMIK, CIKMIK) SELECT STOK_NO, "
                               "SUM(FIYAT * GIRMIK), SUM(FYT_USD * GIRMIK), SUM(GIRMIK), SUM(CIKMIK) FROM DEPOHRK "
                               "WHERE 1=1") +
                    f + QStringLiteral(" GROUP BY STOK_NO"),
                b);
        bildir(1, 2);
        // The GIRMIK > 0 guard avoids dividing by zero and leaves parts without intakes unpriced.
        db.exec(QStringLiteral("UPDATE ENVAN SET GIR_FYT = TUT / GIRMIK, GIR_BFYTUSD = TUTUSD / GIRMIK "
                               "WHERE STOK_NO > 0 AND GIRMIK > 0"));
        bildir(2, 2);
        break;
    }
    // Both layer methods share one walk; only the type filter and the direction the remaining
    // layers are taken in differ.
    case EnvanterYontemi::Fifo:
    case EnvanterYontemi::Lifo:
        katmanYuru(db, ctx, k, adim);
        break;
    }
    tr.commit();
}

QVector<EnvanterSatiri> EnvanterListesi(const Db& db, const SessionContext& ctx, const EnvanterBaskiKriteri& k)
{
    // Ensuring the table first makes a listing before any preparation return no rows instead of
    // failing.
    EnvanterTablosuHazirla(db);
    QVariantMap b;
    // The quantity on hand comes from STOKMIK of the chosen warehouse, or of every warehouse but
    // the service one, matching the preparation's default.
    QString depo;
    if (!k.depo.isEmpty()) {
        depo = QStringLiteral("DEPO_KOD = :W");
        b.insert(QStringLiteral("W"), k.depo);
    } else {
        depo = QStringLiteral("DEPO_KOD <> :SRV");
        b.insert(QStringLiteral("SRV"), ctx.ServisDepoKodu);
    }
    Kosullar c;
    c.esit(QStringLiteral("ST.PAY"), k.anaGrup);
    c.esit(QStringLiteral("ST.GRUP_NO"), k.grup);
    c.esit(QStringLiteral("ST.MARKAKOD"), k.marka);
    // NaN marks an empty limit, so only a lower bound on the quantity on hand is applied, with NaN
    // passed again for the upper one.
    if (!std::isnan(k.enAzMiktar))
        c.tutarlar(QStringLiteral("COALESCE(SM.MIK, 0)"), k.enAzMiktar, std::nan(""));
    // LEFT JOINs keep ENVAN rows whose part is missing from STOK or has no stock row, the latter
    // at quantity 0; ordering falls back to STOK_NO where codes tie or are NULL.
    Query q(db, QStringLiteral("SELECT E.STOK_NO, ST.STOK_KOD_NO, ST.STOK_ADI_TR, ST.PAY, ST.GRUP_NO, "
                               "COALESCE(SM.MIK, 0), E.GIRMIK, E.CIKMIK, E.GIR_FYT, E.GIR_BFYTUSD, E.TUT FROM ENVAN E "
                               "LEFT JOIN STOK ST ON ST.STOK_NO = E.STOK_NO LEFT JOIN (SELECT STOK_NO, SUM(MIKTAR) AS MIK "
                               "FROM STOKMIK WHERE ") +
                    depo + QStringLiteral(" GROUP BY STOK_NO) SM ON SM.STOK_NO = E.STOK_NO WHERE 1=1") + c.sql() +
                    QStringLiteral(" ORDER BY ST.STOK_KOD_NO, E.STOK_NO"));
    q.bindAll(c.binds(b)).exec();
    QVector<EnvanterSatiri> out;
    while (q.next()) {
        EnvanterSatiri r;
        r.STOK_NO = q.value(0).toDouble();
        r.STOK_KOD_NO = q.text(1);
        r.STOK_ADI_TR = q.text(2);
        r.PAY = q.text(3);
        r.GRUP_NO = q.text(4);
        r.MIKTAR = q.value(5).toDouble();
        r.GIRMIK = q.value(6).toDouble();
        r.CIKMIK = q.value(7).toDouble();
        r.GIR_FYT = q.value(8).toDouble();
        r.fiyatli = !q.value(8).isNull();
        r.GIR_BFYTUSD = q.value(9).toDouble();
        r.TUT = q.value(10).toDouble();
        // The period-end value uses the quantity on hand, MIKTAR, not the movement balance. FIFO
        // and LIFO rows never fill CIKMIK, so their ENVMIK equals the GIRMIK the walk stored.
        r.envTUT = r.GIR_FYT * r.MIKTAR;
        r.envTUTUSD = r.GIR_BFYTUSD * r.MIKTAR;
        r.ENVMIK = r.GIRMIK - r.CIKMIK;
        out << r;
    }
    return out;
}

QString EnvanterFiyatBasligi(EnvanterYontemi y)
{
    // Lifo breaks out to the final return, which also answers any value outside the enum.
    switch (y) {
    case EnvanterYontemi::GirisOrtalamasi:
        return QStringLiteral("Gir.Br.Fiyat");
    case EnvanterYontemi::OrtalamaMaliyet:
        return QStringLiteral("D.Sonu Ort.Br.Maliyet");
    case EnvanterYontemi::Fifo:
        return QStringLiteral("Fifo Br.Maliyet");
    case EnvanterYontemi::Lifo:
        break;
    }
    return QStringLiteral("Lifo Br.Maliyet");
}

report::Report EnvanterRaporu(const QVector<EnvanterSatiri>& rows, EnvanterYontemi y, const QString& firma)
{
    QVector<QVector<QVariant>> data;
    data.reserve(rows.size());
    // Unpriced lines get null QVariants, so their price and total cells stay blank rather than
    // showing 0.
    for (const EnvanterSatiri& r : rows)
        data.append({r.STOK_KOD_NO, r.STOK_ADI_TR, r.MIKTAR, r.GIRMIK, r.ENVMIK,
                     r.fiyatli ? QVariant(r.GIR_FYT) : QVariant(), r.fiyatli ? QVariant(r.envTUT) : QVariant()});
    report::ListReportBuilder b(QStringLiteral("ENVANTER RAPORU"));
    b.company(firma)
        .source(report::RecordsSource(
            {"STOK_KOD_NO", "STOK_ADI_TR", "MIKTAR", "GIRMIK", "ENVMIK", "GIR_FYT", "envTUT"}, data))
        .computed(QStringLiteral("SIRA"), QString(), 8, &SiraNo, QStringLiteral("#"), Qt::AlignRight)
        .text(QStringLiteral("STOK_KOD_NO"), QStringLiteral("Stok Kodu"), 28)
        .text(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Stok Adı"), 36)
        .number(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 16, QStringLiteral(",0.##"))
        .number(QStringLiteral("GIRMIK"), QStringLiteral("Giriş Mik."), 16, QStringLiteral(",0.##"))
        .number(QStringLiteral("ENVMIK"), QStringLiteral("Env Mik."), 16, QStringLiteral(",0.##"))
        .money(QStringLiteral("GIR_FYT"), EnvanterFiyatBasligi(y), 27, false)
        .money(QStringLiteral("envTUT"), QStringLiteral("Dönem Sonu Tutar"), 33)
        .summary(QStringLiteral("Toplam :"));
    report::Report r = b.build();
    r.name = QStringLiteral("QREnvanter");
    // Only the page-number elements of the built header get this report's caption.
    for (report::Element& e : r.pageHeader.elements)
        if (e.kind == report::ElementKind::PageNumber)
            e.text = QStringLiteral("Sayfa No:{PAGE}");
    return r;
}

} // namespace tornaly::reports
