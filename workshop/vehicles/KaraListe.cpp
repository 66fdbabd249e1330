/*
 * Searches, reads, saves and deletes black-list entries in the central database. KaraListeAra
 * builds its filter from the name and/or chassis given and caps the rows returned. KaraListeYeni
 * supplies the state, dealer and user fields, which KaraListeKaydet also forces onto every new
 * entry. Updates and deletes filter on the caller's dealer code, and a zero row count becomes the
 * "own records only" refusal. Saves run every check before opening the transaction, and the
 * caller's map is replaced only after commit.
 */
#include "workshop/vehicles/KaraListe.h"

#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"
#include "workshop/vehicles/RecordIo.h"

namespace tornaly::workshop {

namespace {
QString karaListeS(const char* s) { return QString::fromUtf8(s); }

// Indexed by the ONAY value, so 1 is the state the search requires before showing another dealer's
// entry.
const char* const kKaraListeDurumlari[] = {"Yeni", "Onay", "Red", "Beklemede"};

QString yalnizKendiKayitlari() { return karaListeS("Yalnız kendi kayıtlarınızı silebilirsiniz!"); }

// Only ASCII capitals and digits pass, so lowercase, spaces or Turkish letters are refused; an
// empty chassis passes, which lets an entry without one be saved.
bool karaListeSaseHarfleri(const QString& sase)
{
    for (const QChar c : sase)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}
} // namespace

QString KaraListeDurumAdi(int onay)
{
    // Values outside the table, such as -1 or 4, give an empty name.
    return onay >= 0 && onay < int(std::size(kKaraListeDurumlari)) ? karaListeS(kKaraListeDurumlari[onay]) : QString();
}

QStringList KaraListeRiskleri()
{
    // The empty first value lets an entry carry no risk at all.
    return {QString(), QStringLiteral("<1.000"), QStringLiteral("<10.000"), QStringLiteral("<100.000"),
            QStringLiteral(">100.000")};
}

QList<QVariantMap> KaraListeAra(const Db& central, const QString& ownBayi, const QString& ad, const QString& sase,
                                bool* kesildi)
{
    const QString a = ad.trimmed();
    const QString s = sase.trimmed();
    // Lengths count after trimming: a 2-letter name alone, or a 16-character chassis alone, is
    // refused.
    const bool adVar = a.size() >= 3;
    const bool saseVar = s.size() == 17;
    if (!adVar && !saseVar)
        throw IslemReddi(karaListeS("Aranılan değer Müşteri Adında en az 3, ŞASE de ise 17 karakter olmalıdır."),
                         MsgIcon::Warning);
    // A name shorter than 3 characters beside a full chassis counts as given,
    // as the search line always took both fields that were filled.
    const bool adKullan = !a.isEmpty();
    const bool saseKullan = !s.isEmpty();
    const QString adKosul = central.dialect().ciLike(QStringLiteral("MUS_ADI"), QStringLiteral(":AD"));
    QString arama;
    if (adKullan && saseKullan)
        arama = QStringLiteral(" AND (") + adKosul + QStringLiteral(" OR KISA_NOT = :SASE)");
    else if (adKullan)
        arama = QStringLiteral(" AND ") + adKosul;
    else
        arama = QStringLiteral(" AND KISA_NOT = :SASE");
    // One dealer code serves both sides of the filter: other dealers' entries appear only when
    // approved (ONAY=1), this dealer's own in every state.
    QVariantMap binds{{QStringLiteral("BAYI_KOD"), ownBayi}};
    if (adKullan)
        binds.insert(QStringLiteral("AD"), QLatin1Char('%') + Dialect::escapeLike(a) + QLatin1Char('%'));
    if (saseKullan)
        binds.insert(QStringLiteral("SASE"), s);
    // One row past the limit tells a cut list from one that matched exactly as many.
    QList<QVariantMap> rows =
        ReadRows(central,
                 QStringLiteral("SELECT KARALISTE.*, SER_ADI2, USER_NAME FROM KARALISTE "
                                "LEFT OUTER JOIN SERVISLR ON (BAYI_KOD=SER_KOD) "
                                "LEFT OUTER JOIN RIGHTS ON (ONAY_PER=PERSONEL_KOD) "
                                "WHERE ((BAYI_KOD<>:BAYI_KOD AND ONAY=1) OR (BAYI_KOD=:BAYI_KOD))") +
                     arama + QStringLiteral(" ORDER BY %1, REC_ID LIMIT %2")
                               .arg(central.dialect().turkishOrderExpr(QStringLiteral("MUS_ADI")))
                               .arg(KaraListeAzamiSatir + 1),
                 binds);
    // The query asks for limit+1 rows: with 500 as the limit, 501 rows set the flag and are cut to
    // 500, while exactly 500 rows leave it false.
    const bool fazla = rows.size() > KaraListeAzamiSatir;
    if (fazla)
        rows.resize(KaraListeAzamiSatir);
    if (kesildi)
        *kesildi = fazla;
    return rows;
}

QVariantMap KaraListeOku(const Db& central, int recId)
{
    return ReadRow(central, QStringLiteral("SELECT * FROM KARALISTE WHERE REC_ID=:REC_ID"),
                   {{QStringLiteral("REC_ID"), recId}});
}

QVariantMap KaraListeYeni(const SessionContext& ctx, const QString& ad)
{
    // REC_ID 0 is what KaraListeKaydet takes as a new entry, and ONAY 0 starts it in the first
    // state of the list.
    return {{QStringLiteral("REC_ID"), 0},
            {QStringLiteral("ONAY"), 0},
            {QStringLiteral("BAYI_KOD"), ctx.UretBKod},
            {QStringLiteral("BAYI_PERKOD"), ctx.AktifKullanici.per_kod},
            {QStringLiteral("BAYI_PER"), ctx.AktifKullanici.per_name},
            {QStringLiteral("MUS_ADI"), ad}};
}

bool KaraListeKendi(const QVariantMap& kayit, const QString& ownBayi)
{
    // Both codes are trimmed, so trailing spaces on either side do not change the answer.
    return Trimmed(kayit, "BAYI_KOD") == ownBayi.trimmed();
}

QString KaraListeKaydet(const Db& central, const SessionContext& ctx, QVariantMap& girilen)
{
    // The checks work on a copy, so the caller's map stays as entered when any check or write
    // throws.
    QVariantMap kayit = girilen;
    const QString ad = Trimmed(kayit, "MUS_ADI");
    if (ad.isEmpty())
        throw IslemReddi(karaListeS("Lütfen Müşteri Adını giriniz!"), MsgIcon::Warning);
    const QString sase = Trimmed(kayit, "KISA_NOT");
    // An empty chassis is allowed; a given one must have exactly 17 characters.
    if (!sase.isEmpty() && sase.size() != 17)
        throw IslemReddi(karaListeS("ŞASE 17 hane olmalı!"), MsgIcon::Warning);
    if (!karaListeSaseHarfleri(sase))
        throw IslemReddi(karaListeS("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    kayit[QStringLiteral("MUS_ADI")] = ad;
    kayit[QStringLiteral("KISA_NOT")] = sase;
    const int recId = kayit.value(QStringLiteral("REC_ID")).toInt();
    // Only these four columns are written on an update; an insert adds the date, state, dealer and
    // user.
    const QStringList yazilan{QStringLiteral("MUS_ADI"), QStringLiteral("KISA_NOT"), QStringLiteral("RISK"),
                              QStringLiteral("ACIKLAMA")};
    Transaction tx(central);
    if (recId == 0) {
        // State, dealer and user are this dealer's own on a new entry,
        // whatever the row brought.
        const QVariantMap yeni = KaraListeYeni(ctx, ad);
        for (auto it = yeni.cbegin(); it != yeni.cend(); ++it)
            if (it.key() != QLatin1String("REC_ID"))
                kayit[it.key()] = it.value();
        // The entry's date comes from the central database, not from this workstation.
        kayit[QStringLiteral("TARIH")] = CentralServerNow(central);
        InsertRow(central, QStringLiteral("KARALISTE"), kayit,
                  yazilan + QStringList{QStringLiteral("TARIH"), QStringLiteral("ONAY"), QStringLiteral("BAYI_KOD"),
                                        QStringLiteral("BAYI_PERKOD"), QStringLiteral("BAYI_PER")});
        // A new entry starts at version 0, so the caller's copy can be saved again.
        kayit[QStringLiteral("KAYIT_SURUM")] = 0;
    } else {
        // The entry as its window read it must still be the stored one.
        kayit[QStringLiteral("KAYIT_SURUM")] =
            KayitKilitle(central, {QStringLiteral("KARALISTE"), QStringLiteral("REC_ID=:REC_ID"), {{QStringLiteral("REC_ID"), recId}}},
                         KayitSurumuOku(kayit.value(QStringLiteral("KAYIT_SURUM"))))
                .surum;
        // The OWN bind limits the update to this dealer's rows, so zero updated rows means the
        // entry belongs to another dealer.
        QVariantMap binds{{QStringLiteral("REC_ID"), recId}, {QStringLiteral("OWN"), ctx.UretBKod}};
        for (const QString& c : yazilan)
            binds.insert(c, kayit.value(c));
        const int n = central.exec(QStringLiteral("UPDATE KARALISTE SET MUS_ADI=:MUS_ADI, KISA_NOT=:KISA_NOT, "
                                                  "RISK=:RISK, ACIKLAMA=:ACIKLAMA "
                                                  "WHERE REC_ID=:REC_ID AND BAYI_KOD=:OWN"),
                                   binds);
        if (n == 0)
            throw IslemReddi(yalnizKendiKayitlari(), MsgIcon::Warning);
    }
    tx.commit();
    // Only now does the caller get the trimmed values and the version the save left.
    girilen = kayit;
    return ad;
}

void KaraListeSil(const Db& central, const QString& ownBayi, int recId)
{
    Transaction tx(central);
    // A missing entry and another dealer's entry both delete nothing and get the same refusal.
    const int n = central.exec(QStringLiteral("DELETE FROM KARALISTE WHERE REC_ID=:REC_ID AND BAYI_KOD=:OWN"),
                               {{QStringLiteral("REC_ID"), recId}, {QStringLiteral("OWN"), ownBayi}});
    if (n == 0)
        throw IslemReddi(yalnizKendiKayitlari(), MsgIcon::Warning);
    tx.commit();
}

} // namespace tornaly::workshop
