/*
 * Keeps the two PDI code tables, fault codes and fault places, through one table description each.
 * The list, the card and the save and delete services read table, column and message names from
 * that description, so both tables share one code path. A save runs in a transaction, checks the
 * stored version when a code is changed, and turns a database refusal into the duplicate-code
 * message. A delete first checks that no fault line uses the code.
 */
#include "workshop/pdi/PdiKodlari.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

namespace tornaly::workshop {

// Fault codes are stored in PDI_HATA_KODU, but the fault lines refer to them through
// HATA_ADI_KODU; typing in their grid searches the code.
const PdiKodTablosu& PdiHataKodlari()
{
    static const PdiKodTablosu t{QStringLiteral("PDIHATAD"),
                                 QStringLiteral("PDI_HATA_KODU"),
                                 QStringLiteral("PDI_HATA_ADI"),
                                 QStringLiteral("HATA_ADI_KODU"),
                                 QStringLiteral("PDI HATA KOD KAYITLARI"),
                                 QStringLiteral("PDI HATA KODLARI KAYIT KARTI"),
                                 QStringLiteral("Hata Kodu"),
                                 QStringLiteral("Hata Tanımı"),
                                 QStringLiteral("Hata Kodu"),
                                 QStringLiteral("Hata Adı"),
                                 QStringLiteral("Bu Hata Kodu PDI Listesine İşlenmiş.Silinemez!"),
                                 QStringLiteral("Hata Kodu Bilgisini Vermeden Kayıt Saklanamaz."),
                                 true};
    return t;
}

// Fault places use the same column name in both tables, and their grid does not search while
// typing.
const PdiKodTablosu& PdiHataYerleri()
{
    static const PdiKodTablosu t{QStringLiteral("PDIHYER"),
                                 QStringLiteral("HATA_YERI_KODU"),
                                 QStringLiteral("HATA_YERI_ADI"),
                                 QStringLiteral("HATA_YERI_KODU"),
                                 QStringLiteral("PDI HATA YERİ KAYITLARI"),
                                 QStringLiteral("PDI HATA YERİ KAYIT KARTI"),
                                 QStringLiteral("Hata Yeri Kodu"),
                                 QStringLiteral("Hata Yeri Tanımı"),
                                 QStringLiteral("Hata Yeri Kodu"),
                                 QStringLiteral("Hata Yeri Adı"),
                                 QStringLiteral("Bu Kayıt PDI a işlenmiş. Silinemez!"),
                                 QStringLiteral("Hata Yeri Kodu Bilgisini Vermeden Kayıt Saklanamaz."),
                                 false};
    return t;
}

// Table and column names below come from the two descriptions above, never
// from typed text.
bool PdiKodKullanimda(const Db& db, const PdiKodTablosu& t, const QString& kod)
{
    // Counts only the lines whose PDI record exists, through the join with PDIMAST.
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM PDIDET INNER JOIN PDIMAST ON PDIDET.PDI_NO = PDIMAST.PDI_NO "
                               "WHERE %1 = :hKod")
                    .arg(t.detayKolonu));
    q.bind(QStringLiteral("hKod"), kod).exec();
    q.next();
    return q.value(0).toLongLong() > 0;
}

qint64 PdiKodKaydet(const Db& db, const PdiKodTablosu& t, const QString& kod, const QString& ad, bool yeni,
                    const QString& eskiKod, qint64 okunanSurum)
{
    // The code is trimmed before the empty check, so a code made only of spaces is refused.
    const QString k = kod.trimmed();
    if (k.isEmpty())
        throw IslemReddi(t.bosKodMesaji, MsgIcon::Information);
    // When no old code is given, ESKI is the new code, so a change that does not rename the code
    // finds its row by the code itself.
    const QVariantMap binds{{QStringLiteral("KOD"), k}, {QStringLiteral("AD"), ad.trimmed()},
                            {QStringLiteral("ESKI"), eskiKod.isEmpty() ? k : eskiKod}};
    Transaction tx(db);
    // A new code keeps version 0, and the function returns 0 for it.
    qint64 surum = 0;
    if (!yeni) {
        // The copy as it was read must still be the stored code.
        surum = KayitKilitle(db, {t.tablo, t.kodKolonu + QStringLiteral(" = :ESKI"),
                                  {{QStringLiteral("ESKI"), binds.value(QStringLiteral("ESKI"))}}},
                             okunanSurum)
                    .surum;
    }
    try {
        if (yeni)
            db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:KOD, :AD)").arg(t.tablo, t.kodKolonu, t.adKolonu),
                    {{QStringLiteral("KOD"), k}, {QStringLiteral("AD"), binds.value(QStringLiteral("AD"))}});
        else
            db.exec(QStringLiteral("UPDATE %1 SET %2 = :KOD, %3 = :AD WHERE %2 = :ESKI").arg(t.tablo, t.kodKolonu, t.adKolonu),
                    binds);
        // The commit is reached only when the insert or update succeeded.
        tx.commit();
        return surum;
    } catch (const DbError& e) {
        // A code that exists already, or a renamed code the fault lines use.
        if (!e.isBusy() && e.kind() != DbError::Kind::ConnectionFailed)
            throw IslemReddi(QStringLiteral("Aynı Kodlu Kayıt Var."), MsgIcon::Warning);
        // A busy database or a lost connection is passed on unchanged, so the caller can tell it
        // apart from a duplicate code.
        throw;
    }
}

void PdiKodSil(const Db& db, const PdiKodTablosu& t, const QString& kod)
{
    // The use check and the delete run inside one transaction.
    Transaction tx(db);
    if (PdiKodKullanimda(db, t, kod))
        throw IslemReddi(t.kullanimdaMesaji, MsgIcon::Information);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :KOD").arg(t.tablo, t.kodKolonu), {{QStringLiteral("KOD"), kod}});
    tx.commit();
}

} // namespace tornaly::workshop
