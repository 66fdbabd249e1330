/*
 * A registry of clean-up steps, guarded by a mutex, plus the stock repairs that the maintenance
 * windows run. BelgeHareketleriniDuzenle copies the registry under the lock and appends the stock
 * slips' own steps. Inside one transaction it runs each step whose tables all exist, then recounts
 * the kept quantities. The other functions each read or update STOK, DEPO, DEPOHRK or STOKMIK. The
 * newest-code repair reads every replacement code once, walks the chains in memory with EnYeniKod,
 * and only then writes inside a transaction.
 */
#include "stock/maintenance/StokOnarim.h"
#include "context/SessionContext.h"
#include "guard/IslemReddi.h"

#include "stock/ledger/StokMik.h"
#include "util/Utf8.h"

#include <QHash>
#include <QMutex>
#include <QSet>

namespace tornaly::stock {

namespace {

using text::S;

// g_mutex guards the step list. The list is a function-local static, so it is built on first use.
QMutex g_mutex;
QList<BelgeTemizligi>& kayitliAdimlar()
{
    static QList<BelgeTemizligi> adimlar;
    return adimlar;
}

// The stock slips' own lines and movements.
QList<BelgeTemizligi> stokFisiAdimlari()
{
    // The slip steps are built on each call and always run after the registered ones. The second
    // step only deletes movements of the listed types that have no FISTK row.
    return {
        {S("Stok fişi kalemleri"), {S("FISTKAYR"), S("FISTK")},
         S("DELETE FROM FISTKAYR WHERE NOT EXISTS (SELECT 1 FROM FISTK WHERE FISTK.HRKNO=FISTKAYR.HRKNO)")},
        {S("Stok fişi hareketleri"), {S("DEPOHRK"), S("FISTK")},
         S("DELETE FROM DEPOHRK WHERE TIP IN ('D','Z','T','U','L','F','R') AND NOT EXISTS (SELECT 1 FROM FISTK "
           "WHERE FISTK.HRKNO=DEPOHRK.SATISNO)")},
    };
}

bool tablolarVar(const Db& db, const BelgeTemizligi& t, TOnarimSonucu& sonuc)
{
    // All missing tables are collected before the step is skipped, and the step is named once in
    // atlanan. For example, {"Yok olan belge", {"YOKTABLO"}} adds "Yok olan belge: YOKTABLO
    // tablosu bu veri tabanında yok".
    QStringList eksik;
    for (const QString& tablo : t.tablolar)
        if (!db.dialect().tableExists(db, tablo))
            eksik << tablo;
    if (eksik.isEmpty())
        return true;
    sonuc.atlanan << S("%1: %2 tablosu bu veri tabanında yok").arg(t.adim, eksik.join(S(", ")));
    return false;
}

} // namespace

void RegisterBelgeTemizligi(const BelgeTemizligi& t)
{
    QMutexLocker l(&g_mutex);
    // A step with the same name is replaced in place, so it keeps the position where it was first
    // registered.
    for (BelgeTemizligi& k : kayitliAdimlar())
        if (k.adim == t.adim) {
            k = t;
            return;
        }
    kayitliAdimlar().append(t);
}

void UnregisterBelgeTemizlikleri()
{
    QMutexLocker l(&g_mutex);
    kayitliAdimlar().clear();
}

TOnarimSonucu BelgeHareketleriniDuzenle(const Db& db)
{
    QList<BelgeTemizligi> adimlar;
    {
        QMutexLocker l(&g_mutex);
        // The list is copied under the lock and the lock is released before any SQL runs. A
        // registration made during a run affects only later runs.
        adimlar = kayitliAdimlar();
    }
    adimlar += stokFisiAdimlari();

    TOnarimSonucu sonuc;
    // The transaction covers the table checks, every step and the recount. If any statement
    // throws, nothing is committed.
    Transaction tr(db);
    for (const BelgeTemizligi& t : std::as_const(adimlar))
        if (tablolarVar(db, t, sonuc))
            sonuc.adimlar.append({t.adim, db.exec(t.sql)});
    // The recount always runs, even when every step was skipped or deleted nothing.
    sonuc.adimlar.append({S("Stok miktarları yeniden hesaplandı"), SP_STOKMIK_UPDATE(db)});
    tr.commit();
    return sonuc;
}

QList<TUyusmayanStok> StokMiktariUyusmayanlar(const Db& db, const QString& depoKodu)
{
    QList<TUyusmayanStok> out;
    // Both sides are read: movements without a kept quantity and a kept
    // quantity without movements are mismatches too.
    Query q(db, S("SELECT X.STOK_NO, SUM(X.HRK) AS HRKMIK, SUM(X.MIK) AS MIKTAR, MIN(STOK.STOK_ADI_TR) AS STOK_ADI_TR, "
                  "MIN(STOK.STOK_KOD_NO) AS STOK_KOD_NO FROM ("
                  "SELECT STOK_NO, GIRMIK-CIKMIK AS HRK, 0 AS MIK FROM DEPOHRK WHERE DEPO_KODU=:DEPO_KODU "
                  "UNION ALL SELECT STOK_NO, 0, MIKTAR FROM STOKMIK WHERE DEPO_KOD=:DEPO_KODU) X "
                  "LEFT OUTER JOIN STOK ON STOK.STOK_NO=X.STOK_NO GROUP BY X.STOK_NO "
                  "HAVING ABS(SUM(X.HRK)-SUM(X.MIK)) > 0.01 ORDER BY MIN(STOK.STOK_KOD_NO), X.STOK_NO"));
    // The one parameter filters both sides of the UNION ALL.
    q.bind(S("DEPO_KODU"), depoKodu).exec();
    while (q.next()) {
        TUyusmayanStok s;
        s.STOK_NO = q.num(S("STOK_NO"));
        s.STOK_KOD_NO = q.str(S("STOK_KOD_NO"));
        s.STOK_ADI_TR = q.str(S("STOK_ADI_TR"));
        s.HRKMIK = q.num(S("HRKMIK"));
        s.MIKTAR = q.num(S("MIKTAR"));
        out << s;
    }
    return out;
}

QList<QPair<QString, QString>> SayimDepolari(const Db& db)
{
    QList<QPair<QString, QString>> out;
    Query q(db, S("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY DEPO_KODU"));
    q.exec();
    while (q.next())
        out.append({q.str(S("DEPO_KODU")), q.str(S("DEPO_ADI"))});
    return out;
}

TOnarimSonucu BaslangicMaliyetiYaz(const Db& db, double stokIskonto)
{
    TOnarimSonucu sonuc;
    Transaction tr(db);
    // A 10% discount gives the factor 0.9, so a sales price of 200 becomes a cost of 180. Any card
    // with a 'D' movement where GIRMIK × FIYAT is positive keeps its cost. Every other card is
    // overwritten, even one whose cost was not zero.
    sonuc.adimlar.append({S("Maliyeti yazılan stok"),
                          db.exec(S("UPDATE STOK SET MALIYET_FYT_TL=SAT_FYT_TL*:ISK WHERE NOT EXISTS (SELECT 1 FROM "
                                    "DEPOHRK WHERE DEPOHRK.STOK_NO=STOK.STOK_NO AND DEPOHRK.TIP='D' AND "
                                    "(DEPOHRK.GIRMIK*DEPOHRK.FIYAT)>0)"),
                                  {{S("ISK"), (100.0 - stokIskonto) / 100.0}})});
    tr.commit();
    return sonuc;
}

TOnarimSonucu AnagrupAta(const SessionContext& ctx, const Db& db)
{
    // The right is checked before the transaction opens, so a refused user writes nothing.
    RequireRight(IsAdministrator(ctx.AktifKullanici));
    TOnarimSonucu sonuc;
    Transaction tr(db);
    // Both NULL and empty main groups become 'P'.
    sonuc.adimlar.append({S("Ana grubu atanan stok"), db.exec(S("UPDATE STOK SET PAY='P' WHERE PAY IS NULL OR PAY=''"))});
    tr.commit();
    return sonuc;
}

QString EnYeniKod(const std::function<QString(const QString&)>& yeniKodu, const QString& stokKod,
                  const QString& yeniKod)
{
    // An item whose replacement is itself ends at once.
    if (stokKod == yeniKod)
        return yeniKod;
    QSet<QString> gorulen;
    QString c = yeniKod, enYeni;
    // Each pass records c as the newest code and moves to its replacement. The walk stops at an
    // empty code or at a code already seen. For example, A→B→C→C returns C, while the cycle X→Y→X,
    // entered at Y, returns X. An empty yeniKod returns an empty string.
    while (!c.isEmpty() && !gorulen.contains(c)) {
        enYeni = c;
        gorulen.insert(c);
        c = yeniKodu(c);
    }
    return enYeni;
}

TOnarimSonucu StokYeniKodlariniGuncelle(const Db& db, const std::function<void(int)>& ilerleme)
{
    TOnarimSonucu sonuc;
    // The chains are walked in memory: one read of the replacement codes.
    QHash<QString, QString> yeniKodlar;
    QList<QPair<QString, QString>> zincirler;
    {
        Query q(db, S("SELECT STOK_KOD_NO, YENI_KOD FROM STOK"));
        q.exec();
        while (q.next()) {
            const QString kod = q.str(S("STOK_KOD_NO")), yeni = q.str(S("YENI_KOD"));
            // When two rows share a STOK_KOD_NO, the row read later replaces the earlier one in
            // the hash.
            yeniKodlar.insert(kod, yeni);
            // Only rows with a replacement code get a chain. The rest are handled by the last
            // update.
            if (!yeni.isEmpty())
                zincirler.append({kod, yeni});
        }
    }
    const auto yeniKodu = [&](const QString& k) { return yeniKodlar.value(k); };
    // Progress is told while no transaction is open: the window may handle events then.
    QList<QString> enYeniler;
    // enYeniler lines up index for index with zincirler, which is what the write loop relies on.
    enYeniler.reserve(zincirler.size());
    for (const auto& z : std::as_const(zincirler)) {
        enYeniler.append(EnYeniKod(yeniKodu, z.first, z.second));
        // Progress is reported at multiples of 100 only. With 253 chains it fires at 100 and 200,
        // and never at the final count.
        if (enYeniler.size() % 100 == 0 && ilerleme)
            ilerleme(int(enYeniler.size()));
    }
    // The transaction opens only after the walk, so the progress callback never runs inside it.
    Transaction tr(db);
    Query yaz(db, S("UPDATE STOK SET YENI_KOD_SON=:EN_YENI_KOD WHERE STOK_KOD_NO=:STOK_KOD_NO"));
    int n = 0;
    for (const auto& z : std::as_const(zincirler))
        yaz.bind(S("EN_YENI_KOD"), enYeniler.at(n++)).bind(S("STOK_KOD_NO"), z.first).exec();
    sonuc.adimlar.append({S("Yeni kodu güncellenen stok"), n});
    // This runs after the chain updates, so it fills only cards that are still without a newest
    // code. Those are cards without a replacement, or cards whose chain gave an empty result.
    sonuc.adimlar.append({S("Yeni kodu kendisi olan stok"),
                          db.exec(S("UPDATE STOK SET YENI_KOD_SON=STOK_KOD_NO WHERE YENI_KOD_SON IS NULL OR "
                                    "YENI_KOD_SON=''"))});
    tr.commit();
    return sonuc;
}

} // namespace tornaly::stock
