/*
 * Carries out the version check of a record save and the lock-then-check steps of a card delete,
 * each inside the caller's transaction. KayitKilitle raises KAYIT_SURUM only while it still equals
 * the version the window read, then reads the requested columns under the lock that update holds;
 * kayitVar tells a stale copy from a deleted row. Refusals are thrown as IslemReddi with one of
 * the two messages.
 */
#include "db/KayitSurumu.h"

#include "db/Dialect.h"
#include "guard/IslemReddi.h"

namespace tornaly {

QString KayitEskiKopyaMesaji()
{
    return QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından saklanmış. Değişiklikleriniz "
                          "saklanmadı; kaydı kapatıp yeniden açınız.");
}

QString KayitSilinmisMesaji()
{
    return QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından silinmiş. Değişiklikleriniz "
                          "saklanmadı.");
}

qint64 KayitSurumuOku(const QVariant& deger)
{
    // An invalid or NULL value reads as 0, the same as an empty column.
    return deger.isValid() && !deger.isNull() ? deger.toLongLong() : 0;
}

namespace {

bool kayitVar(const Db& db, const KayitYeri& yer, bool kilitle)
{
    Query q(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(yer.tablo, yer.kosul) +
                    (kilitle ? db.dialect().rowLockSuffix() : QString()));
    q.bindAll(yer.anahtar).exec();
    return q.next();
}

} // namespace

bool SilinecekKaydiKilitle(const Db& db, const KayitYeri& yer)
{
    return kayitVar(db, yer, true);
}

bool KartKullaniliyor(const Db& db, std::initializer_list<KartKullanimi> yerler, const QVariant& kod)
{
    for (const KartKullanimi& y : yerler) {
        const QString tablo = QLatin1String(y.tablo);
        // A missing table is passed over instead of failing the query.
        if (!db.dialect().tableExists(db, tablo))
            continue;
        Query q(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :K").arg(tablo, QLatin1String(y.kolon)));
        q.bind(QStringLiteral("K"), kod).exec();
        if (q.next())
            return true;
    }
    return false;
}

KilitliKayit KayitKilitle(const Db& db, const KayitYeri& yer, qint64 okunanSurum, const QStringList& kolonlar)
{
    KilitliKayit k;
    if (okunanSurum >= 0) {
        // One statement locks, compares and raises the version: a save that
        // waited on another's lock finds the version moved on.
        QVariantMap b = yer.anahtar;
        b.insert(QStringLiteral("KAYIT_SURUM_OKUNAN"), okunanSurum);
        const int n = db.exec(QStringLiteral("UPDATE %1 SET KAYIT_SURUM = KAYIT_SURUM + 1 WHERE (%2) AND "
                                             "KAYIT_SURUM = :KAYIT_SURUM_OKUNAN")
                                  .arg(yer.tablo, yer.kosul),
                              b);
        // No row changed: the row is either at another version or gone, and an unlocked existence
        // check picks the message.
        if (n == 0)
            throw IslemReddi(kayitVar(db, yer, false) ? KayitEskiKopyaMesaji() : KayitSilinmisMesaji(),
                             MsgIcon::Warning);
        k.mevcut = true;
        k.surum = okunanSurum + 1;
    } else if (kayitVar(db, yer, true)) {
        throw IslemReddi(KayitEskiKopyaMesaji(), MsgIcon::Warning);
    }
    if (k.mevcut && !kolonlar.isEmpty()) {
        Query q(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(kolonlar.join(QStringLiteral(", ")), yer.tablo, yer.kosul));
        q.bindAll(yer.anahtar).exec();
        if (q.next())
            for (const QString& c : kolonlar)
                k.degerler.insert(c.toUpper(), q.value(c));
    }
    return k;
}

} // namespace tornaly
