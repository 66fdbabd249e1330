#pragma once
#include "db/Database.h"
#include "db/DbError.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "messages/ScriptedMessages.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>

// A save keeps what it does not own: each place a test lists stores a record
// through the service its window uses, has every empty column set as the
// operations that write them would, opens it as its window does and saves it
// untouched and with one field changed; every other column of every row it
// touches must stay as stored, and a copy older than the stored one is
// refused and writes nothing.

namespace tornaly::test {

// The rows of one table a save touches.
struct KorunanTablo {
    const char* ad;
    const char* kosul; // binds :K, the record's key
    const char* sira;
};

// table -> its rows, one "COLUMN=value|..." line each
using KorunanSatirlar = QMap<QString, QStringList>;

inline KorunanSatirlar KorunanSatirlariOku(const Db& db, const QList<KorunanTablo>& tablolar, const QVariant& anahtar,
                                           const QStringList& yazilan)
{
    KorunanSatirlar out;
    for (const KorunanTablo& t : tablolar) {
        Query q(db, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                        .arg(QLatin1String(t.ad), QLatin1String(t.kosul), QLatin1String(t.sira)));
        q.bind(QStringLiteral("K"), anahtar).exec();
        QStringList l;
        while (q.next()) {
            QStringList m;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                const QString ad = r.fieldName(i).toUpper();
                if (ad != QLatin1String("KAYIT_SURUM") && !yazilan.contains(ad) &&
                    !yazilan.contains(QLatin1String(t.ad) + QLatin1Char('.') + ad)) {
                    const QVariant v = q.value(i);
                    // an empty column is not the same as an empty text
                    m << ad + QLatin1Char('=') + (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
                }
            }
            l << m.join(QLatin1Char('|'));
        }
        out.insert(QLatin1String(t.ad), l);
    }
    return out;
}

// Every table the walks below cover, whichever area's test walks it: a
// walk's table must be on it, and the inventory of the tables that hold a
// record version (KAYIT_SURUM) compares it with the schema.
inline const QStringList& KorunanTablolar()
{
    static const QStringList l = [] {
        QStringList r;
        for (const char* t : {
        "ALIS", "ALISAYR", "ALSIPDET", "ALSIPMAS", "ARAC", "BANKA", "BANKAYR", "BANKHRK", "BANKHRKA", "BELGEFORM", "BELGEFORMCEVAP", "BEYAN", "CARI", "CARIBANKA",
        "CARIHRK", "CARIHRKM", "CARIPER", "CARIPK", "CLAIMD", "CLAIMDI", "CLAIMDP", "CLAIMM", "CSBORDRO", "CSKART",
        "EXPER", "EXPERISC", "EXPERPAR", "FIS", "FISAYR", "FISG", "FISGA", "FISTK", "FISTKAYR", "FRT", "HSPLAN",
        "IEPLAN", "IEPMEK", "ISEMRI", "KAMPDOC", "KAMPIE", "KARALISTE", "KASAHRKT", "MASRAFMR", "MODEL", "MODELKOD", "PDIFORMU", "PDIHATAD", "PDIHYER", "PDIMAST", "PERWORKM", "RANMAST", "RENK", "SATIS", "SATISAYR",
        "SEHIR", "SERFAT", "SERFATDT", "SRTELRAP", "STOK", "STOL", "TARIZPAR", "TAVERGI", "TEKISCI", "TEKLIF", "TEKPARCA", "TELRAP",
        "VERSIPDE", "VERSIPMA"})
            r << QLatin1String(t);
        return r;
    }();
    return l;
}

// The columns a condition or an order names: they tell the rows apart.
inline QStringList KorunanAnahtarlar(const KorunanTablo& t)
{
    QStringList l;
    static const QRegularExpression ad(QStringLiteral("[A-Za-z_][A-Za-z_0-9]*"));
    for (const char* metin : {t.kosul, t.sira}) {
        auto it = ad.globalMatch(QLatin1String(metin));
        while (it.hasNext())
            l << it.next().captured().toUpper();
    }
    return l;
}

// Gives every column the rows were stored with empty (no value, 0, an empty
// text) another value of its type, as the operations that write them would
// have (the direct UPDATE stands for those operations): a number 7 (0 and
// 1 often mean "not set" to a save, which would hide its writing), a text
// as long as the column takes, a date the day before, a yes/no mark
// (`isaretler`) 1; `birak` and the columns that tell the rows apart stay as
// they are.
inline void KorunanSatirlariDoldur(const Db& db, const QList<KorunanTablo>& tablolar, const QVariant& anahtar,
                                   const QStringList& birak, const QDate& gun, const QStringList& isaretler = {})
{
    for (const KorunanTablo& t : tablolar) {
        // PostgreSQL keeps unquoted names in lower case and answers nothing
        // for the upper-case one.
        QSqlRecord r = db.sql().record(QLatin1String(t.ad));
        if (r.isEmpty())
            r = db.sql().record(QString::fromLatin1(t.ad).toLower());
        if (r.isEmpty()) {
            ADD_FAILURE() << "no columns found for " << t.ad;
            continue;
        }
        // SQLite tells dates, lengths and numbers only by their declared type
        QStringList tarihler, sayilar;
        QMap<QString, int> uzunluklar;
        if (db.sql().driverName() == QLatin1String("QSQLITE")) {
            static const QRegularExpression uzunluk(QStringLiteral("\\(\\s*(\\d+)"));
            Query p(db, QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(t.ad)));
            p.exec();
            while (p.next()) {
                const QString tur = p.value(2).toString();
                const QString ad = p.value(1).toString().toUpper();
                if (tur.contains(QLatin1String("DATE"), Qt::CaseInsensitive) ||
                    tur.contains(QLatin1String("TIME"), Qt::CaseInsensitive))
                    tarihler << ad;
                else if (!tur.contains(QLatin1String("CHAR"), Qt::CaseInsensitive) &&
                         !tur.contains(QLatin1String("TEXT"), Qt::CaseInsensitive) &&
                         !tur.contains(QLatin1String("CLOB"), Qt::CaseInsensitive) &&
                         !tur.contains(QLatin1String("BLOB"), Qt::CaseInsensitive) && !tur.isEmpty())
                    sayilar << ad;
                if (const QRegularExpressionMatch m = uzunluk.match(tur); m.hasMatch())
                    uzunluklar.insert(ad, m.captured(1).toInt());
            }
        }
        const QStringList anahtarlar = KorunanAnahtarlar(t);
        for (int i = 0; i < r.count(); ++i) {
            const QString ad = r.fieldName(i).toUpper();
            if (ad == QLatin1String("ID") || ad == QLatin1String("KAYIT_SURUM") || birak.contains(ad) ||
                anahtarlar.contains(ad))
                continue;
            QVariant v;
            QString bos = QStringLiteral("%1 IS NULL").arg(ad);
            const int tur = tarihler.contains(ad)  ? int(QMetaType::QDate)
                            : sayilar.contains(ad) ? int(QMetaType::Double)
                                                   : r.field(i).metaType().id();
            switch (tur) {
            case QMetaType::QString: {
                const int n = uzunluklar.value(ad, r.field(i).length() > 0 ? int(r.field(i).length()) : 1);
                v = QString(qBound(1, n, 40), QLatin1Char('K'));
                bos = QStringLiteral("(%1 IS NULL OR TRIM(%1) = '')").arg(ad); // an empty text is empty too
                break;
            }
            case QMetaType::QDate:
            case QMetaType::QDateTime:
                v = gun.addDays(-1).startOfDay();
                break;
            case QMetaType::QByteArray:
                v = QByteArray("1");
                break;
            case QMetaType::Bool:
                v = true;
                bos = QStringLiteral("(%1 IS NULL OR NOT %1)").arg(ad);
                break;
            default:
                v = isaretler.contains(ad) ? 1 : 7;
                bos = QStringLiteral("(%1 IS NULL OR %1 = 0)").arg(ad); // so is a stored nought
            }
            try {
                db.exec(QStringLiteral("UPDATE %1 SET %2=:V WHERE (%3) AND %4")
                            .arg(QLatin1String(t.ad), ad, QLatin1String(t.kosul), bos),
                        {{QStringLiteral("V"), v}, {QStringLiteral("K"), anahtar}});
            } catch (const DbError& e) {
                ADD_FAILURE() << t.ad << "." << ad.toStdString() << ": " << e.driverText().toStdString();
            }
        }
    }
}

// One place that saves a record, for a test fixture T. `kur` stores it
// through the service with its columns set and answers its key; `ac` opens
// it as the window does and answers the save of that copy (with one field
// changed when told); `baskasi`, when given, is what another operation
// changes meanwhile.
template <class T>
struct KorunanYer {
    const char* ad;
    QList<KorunanTablo> tablolar;
    QStringList yazilan; // columns the save is documented to write ("TABLE.COLUMN" for one table's only)
    std::function<QVariant(T&)> kur;
    std::function<std::function<void(bool degistir)>(T&, const QVariant&)> ac;
    std::function<void(T&, const QVariant&)> baskasi;
    QStringList degisen; // what the changed field writes
    QStringList birak;   // empty columns whose filling would change what the record is
    QStringList isaretler = {}; // number columns that hold a yes/no mark (0 or 1)
};

// A save a window made through its button: a refusal it showed since
// `onceki` messages is thrown as the service threw it; any other message but
// the window's word of a saved record (`saklandi`) fails the save too.
inline void PencereReddiniAt(const ScriptedMessages& messages, qsizetype onceki, const QString& saklandi = {})
{
    QStringList l = messages.texts().mid(onceki);
    for (const QString& m : l)
        if (m == KayitEskiKopyaMesaji() || m == KayitSilinmisMesaji())
            throw IslemReddi(m);
    if (!saklandi.isEmpty())
        l.removeAll(saklandi);
    if (!l.isEmpty())
        throw std::runtime_error(l.join(QLatin1String(" | ")).toStdString());
}

// The columns that differ between two readings of the same rows.
inline std::string KorunanFark(const QStringList& once, const QStringList& sonra)
{
    QStringList l;
    for (qsizetype i = 0; i < qMin(once.size(), sonra.size()); ++i) {
        const QStringList a = once[i].split(QLatin1Char('|')), b = sonra[i].split(QLatin1Char('|'));
        for (qsizetype j = 0; j < qMin(a.size(), b.size()); ++j)
            if (a[j] != b[j])
                l << QStringLiteral("row %1: %2 -> %3").arg(i).arg(a[j], b[j].section(QLatin1Char('='), 1));
    }
    if (once.size() != sonra.size())
        l << QStringLiteral("%1 rows -> %2").arg(once.size()).arg(sonra.size());
    return (QStringLiteral(": ") + l.join(QLatin1String("; "))).toStdString();
}

template <class T>
void HerKayitKorunur(std::type_identity_t<T>& t, const Db& db, const QList<KorunanYer<T>>& yerler, const QDate& gun)
{
    for (const KorunanYer<T>& y : yerler) {
        SCOPED_TRACE(y.ad);
        for (const KorunanTablo& tb : y.tablolar)
            EXPECT_TRUE(KorunanTablolar().contains(QLatin1String(tb.ad))) << tb.ad << " is walked but not listed";
        const QVariant anahtar = y.kur(t);
        KorunanSatirlariDoldur(db, y.tablolar, anahtar, y.birak, gun, y.isaretler);
        for (const bool degistir : {false, true}) {
            SCOPED_TRACE(degistir ? "one field changed" : "untouched");
            const auto kaydet = y.ac(t, anahtar);
            if (y.baskasi)
                y.baskasi(t, anahtar);
            QStringList haric = y.yazilan;
            if (degistir)
                haric << y.degisen;
            const KorunanSatirlar once = KorunanSatirlariOku(db, y.tablolar, anahtar, haric);
            const KorunanSatirlar onceTum = KorunanSatirlariOku(db, y.tablolar, anahtar, y.yazilan);
            ASSERT_NO_THROW(kaydet(degistir));
            const KorunanSatirlar sonra = KorunanSatirlariOku(db, y.tablolar, anahtar, haric);
            for (const KorunanTablo& tb : y.tablolar)
                EXPECT_EQ(sonra.value(QLatin1String(tb.ad)), once.value(QLatin1String(tb.ad)))
                    << tb.ad << KorunanFark(once.value(QLatin1String(tb.ad)), sonra.value(QLatin1String(tb.ad)));
            if (degistir) { // the changed field was stored
                EXPECT_NE(KorunanSatirlariOku(db, y.tablolar, anahtar, y.yazilan), onceTum);
            }
        }
        // Two seats open it; the one that saves second had the older copy.
        const auto birinci = y.ac(t, anahtar);
        const auto ikinci = y.ac(t, anahtar);
        ikinci(true);
        const KorunanSatirlar once = KorunanSatirlariOku(db, y.tablolar, anahtar, {});
        EXPECT_THROW(birinci(true), IslemReddi);
        EXPECT_EQ(KorunanSatirlariOku(db, y.tablolar, anahtar, {}), once);
    }
}

} // namespace tornaly::test
