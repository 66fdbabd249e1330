/*
 * Stores and reads MUHBAG rules, and turns one rule into a bound UPDATE plus a COUNT with the same
 * WHERE over stock (STOK), labour (FRT) or model (MODEL) cards. MuhBagHesapKolonlari is the shared
 * column list that reading, storing and the assignment all walk. MuhKodYazSorgusu builds the
 * MuhKodYazimi that MuhKodYazEtkilenen, MuhKodYazMetni and MuhKodYaz then take, so it must run
 * first.
 */
#include "accounting/chart/MuhKodYaz.h"

#include "guard/IslemReddi.h"
#include "db/NullIfEmpty.h"

#include <algorithm>

namespace tornaly::accounting {

namespace {

// An engine size as the number it begins with ("1600 cc" is 1600); a text
// that does not begin with a number selects nothing.
QString bagMotorHacmi(const Db& db)
{
    // PostgreSQL takes the leading digits with an optional decimal part and turns a comma into a
    // dot: "1,6 L" becomes 1.6. A text without a leading digit gives a NULL substring, so neither
    // engine filter holds for that card.
    if (db.backend() == Backend::PostgreSQL)
        return QStringLiteral("CAST(REPLACE(SUBSTRING(TRIM(MOTOR_HACIM) FROM '^[0-9]+(?:[.,][0-9]+)?'), ',', '.') "
                              "AS DOUBLE PRECISION)");
    // SQLite's cast reads the leading number of a text.
    return QStringLiteral("(CASE WHEN TRIM(MOTOR_HACIM) GLOB '[0-9]*' "
                          "THEN CAST(REPLACE(TRIM(MOTOR_HACIM), ',', '.') AS REAL) END)");
}

} // namespace

const QStringList& MuhBagHesapKolonlari()
{
    // Built once on the first call and returned by reference. The order matters:
    // MuhKodYazKolonlari takes the first seven (MUH_A to MUH_ISK_A) as the columns every page
    // writes.
    static const QStringList k{QStringLiteral("MUH_A"),      QStringLiteral("MUH_S"),
                               QStringLiteral("MUH_IADE_A"), QStringLiteral("MUH_IADE_S"),
                               QStringLiteral("MUH_KDV_A"),  QStringLiteral("MUH_ISK_S"),
                               QStringLiteral("MUH_ISK_A"),  QStringLiteral("MUH_GRSAT"),
                               QStringLiteral("MUH_GRSATISK"), QStringLiteral("MUH_OTV_S"),
                               QStringLiteral("MUH_KDV_S"),  QStringLiteral("MUH_IADE_KDV_A"),
                               QStringLiteral("MUH_IADE_KDV_S"), QStringLiteral("MUH_OTV_A")};
    return k;
}

QStringList MuhKodYazKolonlari(int bagTip)
{
    // Type 3 adds MUH_OTV_S and gets 8 columns; every other type adds the two warranty columns and
    // gets 9.
    QStringList k = MuhBagHesapKolonlari().mid(0, 7);
    if (bagTip == 3)
        k << QStringLiteral("MUH_OTV_S");
    else
        k << QStringLiteral("MUH_GRSAT") << QStringLiteral("MUH_GRSATISK");
    return k;
}

QList<MuhBag> MuhBaglari(const Db& db, int bagTip)
{
    // SELECT * lets each account column of MuhBagHesapKolonlari be read by name.
    Query q(db, QStringLiteral("SELECT * FROM MUHBAG WHERE BAG_TIP=:T ORDER BY BAG_NO"));
    q.bind(QStringLiteral("T"), bagTip).exec();
    QList<MuhBag> out;
    while (q.next()) {
        MuhBag b;
        b.BAG_NO = int(q.integer(QStringLiteral("BAG_NO")));
        b.BAG_TANIM = q.str(QStringLiteral("BAG_TANIM"));
        b.BAG_TIP = int(q.integer(QStringLiteral("BAG_TIP")));
        // Trimmed, so padded stored values match combo data, and blanks read as empty.
        b.BAG_GRUP1 = q.str(QStringLiteral("BAG_GRUP1")).trimmed();
        b.BAG_GRUP2 = q.str(QStringLiteral("BAG_GRUP2")).trimmed();
        b.BAG_GRUP3 = q.str(QStringLiteral("BAG_GRUP3")).trimmed();
        b.BAG_KDV = int(q.integer(QStringLiteral("BAG_KDV")));
        b.BAG_OTV = int(q.integer(QStringLiteral("BAG_OTV")));
        b.BAG_UYGULA = int(q.integer(QStringLiteral("BAG_UYGULA")));
        for (const QString& k : MuhBagHesapKolonlari())
            b.hesap.insert(k, q.str(k).trimmed());
        out << b;
    }
    return out;
}

void MuhBagSakla(const Db& db, MuhBag& bag)
{
    // One list serves both the UPDATE and the INSERT; BAG_NO is bound separately.
    QStringList kolonlar{QStringLiteral("BAG_TANIM"), QStringLiteral("BAG_TIP"), QStringLiteral("BAG_GRUP1"),
                         QStringLiteral("BAG_GRUP2"), QStringLiteral("BAG_GRUP3"), QStringLiteral("BAG_KDV"),
                         QStringLiteral("BAG_OTV"), QStringLiteral("BAG_UYGULA")};
    kolonlar << MuhBagHesapKolonlari();
    QVariantMap b{{QStringLiteral("BAG_TANIM"), NullIfBlank(bag.BAG_TANIM)},
                  {QStringLiteral("BAG_TIP"), bag.BAG_TIP},
                  {QStringLiteral("BAG_GRUP1"), NullIfBlank(bag.BAG_GRUP1)},
                  {QStringLiteral("BAG_GRUP2"), NullIfBlank(bag.BAG_GRUP2)},
                  {QStringLiteral("BAG_GRUP3"), NullIfBlank(bag.BAG_GRUP3)},
                  {QStringLiteral("BAG_KDV"), bag.BAG_KDV},
                  {QStringLiteral("BAG_OTV"), bag.BAG_OTV},
                  {QStringLiteral("BAG_UYGULA"), bag.BAG_UYGULA}};
    for (const QString& k : MuhBagHesapKolonlari())
        b.insert(k, NullIfBlank(bag.hesap.value(k)));
    // A positive BAG_NO is a stored rule: it is updated in place and keeps its number.
    if (bag.BAG_NO > 0) {
        QStringList set;
        for (const QString& k : kolonlar)
            set << k + QStringLiteral("=:") + k;
        b.insert(QStringLiteral("BAG_NO"), bag.BAG_NO);
        db.exec(QStringLiteral("UPDATE MUHBAG SET %1 WHERE BAG_NO=:BAG_NO").arg(set.join(QStringLiteral(", "))), b);
        return;
    }
    // Two workstations may take the same number: the key refuses the second,
    // which takes the next one.
    for (int deneme = 0;; ++deneme) {
        try {
            // Each attempt has its own transaction. MAX+1 on an empty table gives 1.
            Transaction tx(db);
            Query q(db, QStringLiteral("SELECT COALESCE(MAX(BAG_NO), 0) + 1 FROM MUHBAG"));
            q.exec();
            q.next();
            const int no = int(q.value(0).toLongLong());
            q.finish();
            b.insert(QStringLiteral("BAG_NO"), no);
            db.exec(QStringLiteral("INSERT INTO MUHBAG (BAG_NO, %1) VALUES (:BAG_NO, :%2)")
                        .arg(kolonlar.join(QStringLiteral(", ")), kolonlar.join(QStringLiteral(", :"))),
                    b);
            tx.commit();
            // Set only after the commit, so a failed attempt leaves the caller's rule at 0.
            bag.BAG_NO = no;
            return;
        } catch (const DbError& e) {
            // Only a unique-key clash is retried, for six attempts in all (deneme 0 to 5). Any
            // other error, or a sixth clash, propagates.
            if (deneme >= 5 || !e.isUniqueViolation())
                throw;
        }
    }
}

MuhKodYazimi MuhKodYazSorgusu(const Db& db, const MuhBag& bag, bool sadeceBoslara)
{
    MuhKodYazimi y;
    QStringList set, bos;
    // An empty code adds no SET, so that column keeps its value on the cards.
    for (const QString& k : MuhKodYazKolonlari(bag.BAG_TIP)) {
        const QString kod = bag.hesap.value(k).trimmed();
        if (kod.isEmpty())
            continue;
        set << k + QStringLiteral("=:") + k;
        y.binds.insert(k, kod);
        // MUH_KDV_A is left out of the still-empty test. A rule with MUH_S and MUH_KDV_A only
        // requires "AND MUH_S IS NULL".
        if (k != QLatin1String("MUH_KDV_A"))
            bos << QStringLiteral("AND ") + k + QStringLiteral(" IS NULL");
    }
    if (set.isEmpty())
        throw IslemReddi(QStringLiteral("Hata : En az bir adet muhasebe kodu girmelisiniz!"), MsgIcon::Error);
    QString tablo;
    QStringList kosul;
    // For stock type and labour group, "0" counts like empty and adds no filter; for models only
    // empty does.
    const bool grup1 = !bag.BAG_GRUP1.isEmpty() && bag.BAG_GRUP1 != QLatin1String("0");
    switch (bag.BAG_TIP) {
    case 1:
        tablo = QStringLiteral("STOK");
        // Every base condition starts with WHERE, so each later condition can start with AND.
        kosul << QStringLiteral("WHERE STOK_NO>0");
        if (grup1) {
            kosul << QStringLiteral("AND PAY=:G1");
            y.binds.insert(QStringLiteral("G1"), bag.BAG_GRUP1);
        }
        if (!bag.BAG_GRUP2.isEmpty()) {
            kosul << QStringLiteral("AND GRUP_NO=:G2");
            y.binds.insert(QStringLiteral("G2"), bag.BAG_GRUP2);
        }
        break;
    case 2:
        tablo = QStringLiteral("FRT");
        kosul << QStringLiteral("WHERE FRT_KODU IS NOT NULL");
        if (grup1) {
            kosul << QStringLiteral("AND KBMY=:G1");
            y.binds.insert(QStringLiteral("G1"), bag.BAG_GRUP1);
        }
        break;
    default:
        tablo = QStringLiteral("MODEL");
        kosul << QStringLiteral("WHERE ARC_MODEL_KODU IS NOT NULL");
        if (!bag.BAG_GRUP1.isEmpty()) {
            kosul << QStringLiteral("AND MARKA=:G1");
            y.binds.insert(QStringLiteral("G1"), bag.BAG_GRUP1);
        }
        if (!bag.BAG_GRUP2.isEmpty()) {
            kosul << QStringLiteral("AND MODEL=:G2");
            y.binds.insert(QStringLiteral("G2"), bag.BAG_GRUP2);
        }
        // "1" selects below 1600 and "2" selects 1600 or more; any other value adds no engine
        // filter.
        if (bag.BAG_GRUP3 == QLatin1String("1"))
            kosul << QStringLiteral("AND ") + bagMotorHacmi(db) + QStringLiteral("<1600");
        else if (bag.BAG_GRUP3 == QLatin1String("2"))
            kosul << QStringLiteral("AND ") + bagMotorHacmi(db) + QStringLiteral(">=1600");
        break;
    }
    // A VAT of 0 means any rate. ÖTV filters only model cards.
    if (bag.BAG_KDV > 0) {
        kosul << QStringLiteral("AND KDV=:KDV");
        y.binds.insert(QStringLiteral("KDV"), bag.BAG_KDV);
    }
    if (bag.BAG_TIP == 3 && bag.BAG_OTV > 0) {
        kosul << QStringLiteral("AND OTV=:OTV");
        y.binds.insert(QStringLiteral("OTV"), bag.BAG_OTV);
    }
    if (sadeceBoslara)
        kosul << bos;
    // The UPDATE and the COUNT share one WHERE, so the count covers the same cards the update
    // changes.
    const QString nerede = kosul.join(QLatin1Char(' '));
    y.guncelle = QStringLiteral("UPDATE %1 SET %2 %3").arg(tablo, set.join(QStringLiteral(", ")), nerede);
    y.say = QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(tablo, nerede);
    return y;
}

QString MuhKodYazMetni(const MuhKodYazimi& y)
{
    // Inlines only guncelle. Nulls become NULL, strings are quoted with inner quotes doubled (O'K
    // becomes 'O''K'), and other values use toString.
    QStringList adlar = y.binds.keys();
    // Longer names first, so that :G1 does not eat into :G10.
    std::sort(adlar.begin(), adlar.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString metin = y.guncelle;
    for (const QString& ad : std::as_const(adlar)) {
        const QVariant v = y.binds.value(ad);
        QString deger;
        if (v.isNull())
            deger = QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::QString)
            deger = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            deger = v.toString();
        metin.replace(QLatin1Char(':') + ad, deger);
    }
    return metin;
}

int MuhKodYazEtkilenen(const Db& db, const MuhKodYazimi& y)
{
    QVariantMap b;
    // binds also holds the SET codes, which appear only in the UPDATE. Only names found in the
    // COUNT are bound; for example MUH_S is skipped, while G1 and KDV are kept.
    for (auto it = y.binds.cbegin(); it != y.binds.cend(); ++it)
        if (y.say.contains(QLatin1Char(':') + it.key()))
            b.insert(it.key(), it.value());
    Query q(db, y.say);
    q.bindAll(b).exec();
    // No result row gives 0.
    return q.next() ? int(q.value(0).toLongLong()) : 0;
}

int MuhKodYaz(const Db& db, const MuhKodYazimi& y)
{
    // If exec throws, the transaction is not committed. The return value is whatever db.exec gives
    // for the UPDATE.
    Transaction tx(db);
    const int n = db.exec(y.guncelle, y.binds);
    tx.commit();
    return n;
}

} // namespace tornaly::accounting
