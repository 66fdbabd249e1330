#include "workshop/vehicles/SaseDegis.h"

#include "workshop/common/RowValues.h"
#include "workshop/vehicles/RecordIo.h"

namespace tornaly::workshop {

namespace {
using rowvals::K;

bool saseKarakterleri(const QString& s)
{
    for (const QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    return true;
}

// The declared chassis columns present in this database.
QList<TKodKolonu> mevcutSaseKolonlari(const Db& db, TOnarimSonucu* sonuc)
{
    QList<TKodKolonu> l;
    for (const TKodKolonu& k : SaseKolonlari()) {
        const QString tablo = QLatin1String(k.tablo), kolon = QLatin1String(k.kolon);
        if (!db.dialect().tableExists(db, tablo) || !db.dialect().columnExists(db, tablo, kolon)) {
            if (sonuc)
                sonuc->atlanan << QStringLiteral("%1.%2: bu veri tabanında yok").arg(tablo, kolon);
            continue;
        }
        l << k;
    }
    return l;
}
} // namespace

QVariantMap SaseAracOku(const Db& db, const QString& sase)
{
    if (sase.trimmed().isEmpty())
        return {};
    return ReadRow(db, QStringLiteral("SELECT SASE_NO, MOTOR_NO, ARC_MODEL_KODU, PLAKA, CARI_KOD FROM ARAC WHERE SASE_NO = :SASE_NO"),
                   {{K("SASE_NO"), sase.trimmed()}});
}

namespace {
SaseDegisimi saseKontrol(const Db& db, const QString& eski, const QString& yeni, const QList<TKodKolonu>& kolonlar)
{
    SaseDegisimi d;
    if (eski.isEmpty() || yeni.isEmpty() || eski == yeni || yeni.size() != 17) {
        d.hata = QStringLiteral("Şase [ler] Boş / Eşit / 17 haneden farklı Olamaz!");
        return d;
    }
    if (!saseKarakterleri(yeni)) {
        d.hata = QStringLiteral("Yeni Şase No Farklı Karakter içermekte, Lütfen düzeltiniz!");
        d.odak = SaseDegisimi::Odak::Yeni;
        return d;
    }
    // The vehicle of the old number, and whether some document still carries
    // the new one (it would merge two vehicles' histories): every column is
    // asked in the same statement.
    QStringList sorgular;
    for (const TKodKolonu& k : kolonlar)
        sorgular << QStringLiteral("SELECT 1 AS X FROM %1 WHERE %2 = :S").arg(QLatin1String(k.tablo), QLatin1String(k.kolon));
    const QString kullanimda = sorgular.isEmpty()
                                   ? QStringLiteral("0")
                                   : QStringLiteral("CASE WHEN EXISTS (") + sorgular.join(QStringLiteral(" UNION ALL ")) +
                                         QStringLiteral(") THEN 1 ELSE 0 END");
    Query q(db, QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM ARAC WHERE SASE_NO = :E) THEN 1 ELSE 0 END "
                               "AS ESKI, %1 AS YENI").arg(kullanimda));
    q.bind(K("E"), eski.trimmed());
    if (!sorgular.isEmpty())
        q.bind(K("S"), yeni);
    q.exec();
    const bool eskiVar = q.next() && q.integer(K("ESKI")) == 1;
    const bool yeniKullanimda = q.integer(K("YENI")) == 1;
    q.finish();
    if (!eskiVar) {
        d.hata = QStringLiteral("Değiştirilmek İstenen Şase Bulunamadı!");
        d.odak = SaseDegisimi::Odak::Eski;
        return d;
    }
    if (yeniKullanimda) {
        d.hata = QStringLiteral("Yeni Verilen Şase Kullanımda, Lütfen Kullanılmayan Bir Şase Veriniz!");
        d.odak = SaseDegisimi::Odak::Yeni;
    }
    return d;
}
} // namespace

SaseDegisimi SaseDegisimKontrol(const Db& db, const QString& eski, const QString& yeni)
{
    return saseKontrol(db, eski, yeni, mevcutSaseKolonlari(db, nullptr));
}

SaseDegisimi SaseDegistirIslemi(const Db& db, const QString& eski, const QString& yeni,
                                const std::function<void(const QString&)>& adimBitti)
{
    SaseDegisimi d;
    Transaction tr(db);
    const QList<TKodKolonu> kolonlar = mevcutSaseKolonlari(db, &d.sonuc);
    // Other workstations may not write these tables meanwhile: PostgreSQL
    // locks each of them (and gives up at once when one is busy); SQLite's
    // write transaction holds the whole database already.
    if (db.backend() == Backend::PostgreSQL) {
        QStringList tablolar;
        for (const TKodKolonu& k : kolonlar)
            if (!tablolar.contains(QLatin1String(k.tablo)))
                tablolar << QLatin1String(k.tablo);
        tablolar << K("SASEESKI");
        // Sent with the check below: a busy table fails that statement.
        db.execLater(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE NOWAIT").arg(tablolar.join(QLatin1String(", "))));
    }
    // Checked again under the lock: the new number may have been used since the question.
    const SaseDegisimi kontrol = saseKontrol(db, eski, yeni, kolonlar);
    if (!kontrol.hata.isEmpty())
        return kontrol;
    const QVariantMap b{{K("ESASE_NO"), eski}, {K("YSASE_NO"), yeni}};
    // The renames go to the server together, in one round trip; their counts
    // are read from the answers, step by step, before the commit.
    QList<QPair<QString, LaterCount>> adimlar;
    for (const TKodKolonu& k : kolonlar) {
        const QString tablo = QLatin1String(k.tablo), kolon = QLatin1String(k.kolon);
        Query q(db, QStringLiteral("UPDATE %1 SET %2 = :YSASE_NO WHERE %2 = :ESASE_NO").arg(tablo, kolon));
        adimlar.append({tablo + QLatin1Char('.') + kolon, q.bindAll(b).execLaterCounted()});
    }
    for (const auto& [adim, sayi] : adimlar) {
        d.sonuc.adimlar.append({adim, sayi.value()});
        if (adimBitti)
            adimBitti(adim);
    }
    db.execLater(QStringLiteral("INSERT INTO SASEESKI (E_SASE, Y_SASE) VALUES (:ESASE_NO, :YSASE_NO)"), b);
    tr.commit();
    return d;
}

} // namespace tornaly::workshop
