/*
 * Keeps TARIZPAR, the rows that link a labour code for a vehicle model to a part code, each
 * identified by model, labour code and part. Reads list a code's parts for one model, find the
 * labour code for a part, or return every row with its KAYIT_SURUM. TarizparYaz inserts a row, or
 * rewrites one under a version check against the row its window read. TarizparSil deletes one row
 * by the same three codes.
 */
#include "workshop/labour/Tarizpar.h"
#include "workshop/labour/Frt.h"

#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "workshop/common/IsEmriSatirlari.h"

namespace tornaly::workshop {

namespace {
// This order only fixes which keys TarizparYaz binds; the UPDATE names its columns itself.
const char* const kTarizparKolonlari[] = {"IZP_ARAC_TIPI", "IZP_KODU", "IZP_GRUP", "IZP_MALZEME"};

// Values are compared and bound trimmed, so " ZZ" and "ZZ" are the same key.
QString tarizparDegeri(const QVariantMap& r, const char* kolon) { return r.value(QLatin1String(kolon)).toString().trimmed(); }

// One row by its three codes (E_TIP, E_KOD, E_MAL).
QString tarizparKosulu() { return QStringLiteral("IZP_ARAC_TIPI = :E_TIP AND IZP_KODU = :E_KOD AND IZP_MALZEME = :E_MAL"); }

// Every remaining row is read through SatirOku, one map per row.
QList<QVariantMap> tarizparOku(Query& q)
{
    QList<QVariantMap> out;
    while (q.next())
        out << SatirOku(q);
    return out;
}
} // namespace

QList<QVariantMap> ArizaParcalari(const Db& db, const QString& arizaKodu, const QString& model)
{
    Query q(db, QStringLiteral("SELECT IZP_ARAC_TIPI, IZP_KODU, IZP_GRUP, IZP_MALZEME FROM TARIZPAR "
                               "WHERE IZP_KODU = :K AND IZP_ARAC_TIPI = :M ORDER BY IZP_MALZEME"));
    // A blank model means "ZZ"; otherwise only that model's rows come back, with no fallback to
    // "ZZ" rows.
    q.bind(QStringLiteral("K"), arizaKodu.trimmed())
        .bind(QStringLiteral("M"), model.trimmed().isEmpty() ? GenelModel() : model.trimmed())
        .exec();
    return tarizparOku(q);
}

ParcaIscilikTanimi ParcaIscilikKodu(const Db& db, const QString& parcaKodu)
{
    // The aggregate gives one row even when nothing matches, with ADET 0. When a part appears
    // under several codes, ADET shows how many, and ISC_KOD is the greatest; for example, BAKIM-15
    // and FREN-ON give "FREN-ON" and 2.
    Query q(db, QStringLiteral("SELECT MAX(IZP_KODU) AS ISC_KOD, COUNT(*) AS ADET FROM TARIZPAR WHERE IZP_MALZEME = :YPKOD"));
    q.bind(QStringLiteral("YPKOD"), parcaKodu.trimmed()).exec();
    ParcaIscilikTanimi t;
    if (q.next()) {
        t.kod = q.str(QStringLiteral("ISC_KOD")).trimmed();
        t.adet = q.value(1).toInt();
    }
    return t;
}

QList<QVariantMap> TarizparTumu(const Db& db)
{
    // KAYIT_SURUM is included because TarizparYaz needs it from the row passed as `eski`.
    Query q(db, QStringLiteral("SELECT IZP_ARAC_TIPI, IZP_KODU, IZP_GRUP, IZP_MALZEME, KAYIT_SURUM FROM TARIZPAR "
                               "ORDER BY IZP_KODU, IZP_ARAC_TIPI, IZP_MALZEME"));
    q.exec();
    return tarizparOku(q);
}

qint64 TarizparYaz(const Db& db, const QVariantMap& eski, const QVariantMap& yeni)
{
    // Only IZP_GRUP may be blank, and it is then bound as NULL.
    if (tarizparDegeri(yeni, "IZP_KODU").isEmpty() || tarizparDegeri(yeni, "IZP_ARAC_TIPI").isEmpty() || tarizparDegeri(yeni, "IZP_MALZEME").isEmpty())
        throw IslemReddi(QStringLiteral("Araç Model, İşçilik Kodu ve Parça Kodu boş olamaz."));
    QVariantMap b;
    for (const char* k : kTarizparKolonlari) {
        const QString v = tarizparDegeri(yeni, k);
        b.insert(QLatin1String(k), v.isEmpty() ? QVariant() : QVariant(v));
    }
    // An empty `eski` means a new row, and the insert returns version 0.
    if (eski.isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO TARIZPAR (IZP_ARAC_TIPI, IZP_KODU, IZP_GRUP, IZP_MALZEME) "
                               "VALUES (:IZP_ARAC_TIPI, :IZP_KODU, :IZP_GRUP, :IZP_MALZEME)"),
                b);
        return 0;
    }
    // The row is found by its old codes, so the key columns themselves can be changed by this
    // update.
    const QVariantMap anahtar{{QStringLiteral("E_TIP"), tarizparDegeri(eski, "IZP_ARAC_TIPI")},
                              {QStringLiteral("E_KOD"), tarizparDegeri(eski, "IZP_KODU")},
                              {QStringLiteral("E_MAL"), tarizparDegeri(eski, "IZP_MALZEME")}};
    b.insert(anahtar);
    // KayitKilitle checks the version read in `eski` before the UPDATE runs in the same
    // transaction; on a mismatch nothing is written.
    Transaction tx(db);
    // The row as its window read it must still be the stored one.
    const qint64 surum =
        KayitKilitle(db, {QStringLiteral("TARIZPAR"), tarizparKosulu(), anahtar}, KayitSurumuOku(eski.value(QStringLiteral("KAYIT_SURUM"))))
            .surum;
    db.exec(QStringLiteral("UPDATE TARIZPAR SET IZP_ARAC_TIPI = :IZP_ARAC_TIPI, IZP_KODU = :IZP_KODU, IZP_GRUP = :IZP_GRUP, "
                           "IZP_MALZEME = :IZP_MALZEME "
                           "WHERE ") + tarizparKosulu(),
            b);
    tx.commit();
    return surum;
}

void TarizparSil(const Db& db, const QVariantMap& satir)
{
    // Zero deleted rows means the row was already gone, and the delete is refused.
    if (db.exec(QStringLiteral("DELETE FROM TARIZPAR WHERE ") + tarizparKosulu(),
                {{QStringLiteral("E_TIP"), tarizparDegeri(satir, "IZP_ARAC_TIPI")},
                 {QStringLiteral("E_KOD"), tarizparDegeri(satir, "IZP_KODU")},
                 {QStringLiteral("E_MAL"), tarizparDegeri(satir, "IZP_MALZEME")}})
        == 0)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
}

} // namespace tornaly::workshop
