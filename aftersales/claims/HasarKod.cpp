/*
 * Keeps the titles of the eight claim code types and stores or deletes one code of a type in
 * CLKODTIP. Saving trims the code, refuses an empty one, inserts a new code or renames an existing
 * one, and turns a duplicate-key error into the "Aynı Kodlu Kayıt Var." refusal, whose exact text
 * the card checks for.
 */
#include "aftersales/claims/HasarKod.h"

#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "sql/RecordUpdate.h"

namespace tornaly::aftersales {

QString HasarKodBaslik(int tip)
{
    // A type outside 1..8 has no title, so its caption is just " Tanımları".
    switch (tip) {
    case 1: return QStringLiteral("Kleym Tipleri");
    case 2: return QStringLiteral("Onay");
    case 3: return QStringLiteral("Müşteri Şikayet (N Kodları)");
    case 4: return QStringLiteral("Arıza Sebepleri (C Kodları)");
    case 5: return QStringLiteral("Harici Onarım");
    case 6: return QStringLiteral("Boya Arıza");
    case 7: return QStringLiteral("Geri Dönüş");
    case 8: return QStringLiteral("Üretici Firma");
    default: return {};
    }
}

QString HasarKodCaption(int tip)
{
    return HasarKodBaslik(tip) + QStringLiteral(" Tanımları");
}

QString AyniKodluKayitVar() { return QStringLiteral("Aynı Kodlu Kayıt Var."); }

QString HasarKodSakla(const Db& db, int tip, const QString& kod, const QString& ad, bool yeni)
{
    // The code is trimmed before both the empty check and the binds, so " C10 " is checked and
    // stored as "C10".
    const QString k = kod.trimmed();
    if (k.isEmpty())
        throw IslemReddi(QStringLiteral(" %s alanı devam etmek için gereklidir.").replace(QStringLiteral("%s"), QStringLiteral("Kod")),
                         MsgIcon::Information);
    // A blank or whitespace-only name is stored as null; any other name is bound untrimmed, with
    // its spaces kept.
    const QVariantMap b{{QStringLiteral("TIP"), tip}, {QStringLiteral("KOD"), k},
                        {QStringLiteral("AD"), ad.trimmed().isEmpty() ? QVariant() : QVariant(ad)}};
    try {
        if (yeni)
            db.exec(QStringLiteral("INSERT INTO CLKODTIP (CC_TIP, CC_KOD, CC_AD) VALUES (:TIP, :KOD, :AD)"), b);
        else
            UpdateRecord(db, QStringLiteral("UPDATE CLKODTIP SET CC_AD = :AD WHERE CC_TIP = :TIP AND CC_KOD = :KOD"), b,
                         QStringLiteral("Hasar kodu"));
    } catch (const DbError& e) {
        // Only a unique-key violation becomes the duplicate refusal; any other database error
        // propagates unchanged to the caller's guard.
        if (!e.isUniqueViolation())
            throw;
        throw IslemReddi(AyniKodluKayitVar(), MsgIcon::Warning);
    }
    return k;
}

bool HasarKodSil(const Db& db, int tip, const QString& kod)
{
    // Any answer but Yes, whether No or Cancel, deletes nothing and returns false.
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return false;
    db.exec(QStringLiteral("DELETE FROM CLKODTIP WHERE CC_TIP = :TIP AND CC_KOD = :KOD"),
            {{QStringLiteral("TIP"), tip}, {QStringLiteral("KOD"), kod}});
    return true;
}

} // namespace tornaly::aftersales
