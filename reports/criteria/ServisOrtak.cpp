/*
 * Gives the service report criteria their shared pieces: SQL fragments (the ten instruction
 * columns, the day count between entry and estimated completion, a Turkish-case prefix test),
 * conversions of read or typed values into text, cells or LIKE values, fixed code-to-text tables,
 * and the SMS contacts of a query's rows. No state is kept between calls except the tables, which
 * are built on first use and returned by reference. TalimatSql pairs with TalimatMetni, and
 * OnekKosulu with OnekDegeri: the first of each pair builds the SQL and the second the value it
 * takes.
 */
#include "reports/criteria/ServisOrtak.h"

#include "criteria/Sorgu.h"
#include "db/Dialect.h"
#include "workshop/workorders/IsEmriHarfleri.h"
#include "report/ListePattern.h"

#include "money/Money.h"

#include <QFormLayout>
#include <QStandardItem>
#include <QHBoxLayout>
#include <QLineEdit>

namespace tornaly::reports {

// Yields ISEMRI.MUSTALIM_1 to ISEMRI.MUSTALIM_10 in order, joined by ", ". The query must name the
// work-order table ISEMRI and use no other alias.
QString TalimatSql()
{
    QStringList parts;
    for (int i = 1; i <= 10; ++i)
        parts << QStringLiteral("ISEMRI.MUSTALIM_%1").arg(i);
    return parts.join(QStringLiteral(", "));
}

QString TalimatMetni(const QStringList& lines)
{
    // Only null strings are dropped. An empty but non-null line stays and gives a blank line. For
    // {"A", null, "B"} the result is "A\r\nB".
    QStringList filled;
    for (const QString& l : lines)
        if (!l.isNull())
            filled << l;
    return filled.join(QStringLiteral("\r\n"));
}

const HarfMetinleri& KullanimSekliMetinleri() { return workshop::KullanimSekilleri(); }

const HarfMetinleri& CariGrupMetinleri()
{
    // Built once on the first call and returned by reference.
    static const HarfMetinleri t{{QStringLiteral("D"), QStringLiteral("Distribütör")},
                                 {QStringLiteral("F"), QStringLiteral("Filo")},
                                 {QStringLiteral("K"), QStringLiteral("Son Kullanıcı")},
                                 {QStringLiteral("R"), QStringLiteral("Şirket")},
                                 {QStringLiteral("T"), QStringLiteral("Tedarikçi")},
                                 {QStringLiteral("Z"), QStringLiteral("Diğer")}};
    return t;
}

const HarfMetinleri& HasarDurumMetinleri()
{
    static const HarfMetinleri t{
        {QStringLiteral("1"), QStringLiteral("Araç yetkili serviste onarılmıştır.")},
        {QStringLiteral("2"), QStringLiteral("Araç sigorta şirketi tarafından yetkili olmayan servise çekilmiştir.")},
        {QStringLiteral("3"), QStringLiteral("Araç sigorta şirketi tarafından perte çıkarılmıştır.")}};
    return t;
}

QString GunFarkiSql(const Db& db, const QString& alias)
{
    // Both columns are taken under the given alias, so the query's FROM must use that alias.
    return db.dialect().dayDiffExpr(alias + QStringLiteral(".ARAC_GIRIS_TRH"), alias + QStringLiteral(".TAHMINI_TES_TRH"));
}

QString OnekKosulu(const QString& field, const QString& param)
{
    // The Turkish case folds on both sides; the fold is the same on both engines.
    return Dialect(Backend::SQLite).ciLike(field, param);
}

QString TarihMetni(const QLineEdit* edit)
{
    // A blank mask reads back as its separators alone.
    const QString t = report::DateEditValid(edit) ? MaskedDateText(edit->text()) : edit->text();
    // A blank mask such as " . . " is empty once its dots are removed and it is trimmed, so a null
    // QString is returned. Any other text is passed on unchecked.
    return QString(t).remove(QLatin1Char('.')).trimmed().isEmpty() ? QString() : t;
}

// The typed '%' and '_' are escaped, then one '%' is appended. "34 A" gives "34 A%", which is
// bound to OnekKosulu's parameter.
QString OnekDegeri(const QString& typed) { return Dialect::escapeLike(typed) + QLatin1Char('%'); }

QList<aftersales::SmsKisi> SmsKisileri(const Db& db, const QString& sql, const QVariantMap& binds)
{
    // Every entry of binds is bound before the query runs. The SQL must select FIRMA_ADI and TEL1
    // to TEL4 by those names.
    Query q(db, sql);
    q.bindAll(binds).exec();
    QList<aftersales::SmsKisi> kisiler;
    // One contact per row, in the query's order. Rows of the same customer are not merged.
    while (q.next())
        kisiler.append({q.str(QStringLiteral("FIRMA_ADI")),
                        {q.str(QStringLiteral("TEL3")), q.str(QStringLiteral("TEL2")), q.str(QStringLiteral("TEL1")),
                         q.str(QStringLiteral("TEL4"))}});
    return kisiler;
}

QStandardItem* BicimliHucre(const QVariant& deger, const char* bicim)
{
    auto* it = new QStandardItem(deger.isNull() ? QString()
                                 : *bicim     ? FormatMoney(deger.toDouble(), KolonBicimi(bicim))
                                              : deger.toString());
    // Alignment follows the format alone, so an empty money cell is right-aligned too. The item is
    // created with new and belongs to the caller until a model takes it.
    if (*bicim)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

} // namespace tornaly::reports
