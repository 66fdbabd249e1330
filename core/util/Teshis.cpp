/*
 * Gates diagnostic output on one start parameter. TeshisParametresi reads the test-set list when
 * BaslangicParametreleri holds any, else the application's arguments, and answers whether position
 * `sira` is "D". TeshisMesaji and SorguMetniniGoster show their text through ShowInfo only then,
 * and SorguMetni writes each bound value in place of its ":name".
 */
#include "util/Teshis.h"
#include "messages/Messages.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace tornaly {

QStringList& BaslangicParametreleri()
{
    static QStringList parametreler;
    return parametreler;
}

bool TeshisParametresi(int sira)
{
    const QStringList a = BaslangicParametreleri().isEmpty() ? QCoreApplication::arguments() : BaslangicParametreleri();
    // Position 0 is the program's name, so a `sira` below 1 never matches; with {"prog", "D"},
    // sira 1 is true and sira 2 false, as the list is too short.
    return sira >= 1 && a.size() > sira && a.at(sira) == QLatin1String("D");
}

void TeshisMesaji(int sira, const QString& metin)
{
    if (TeshisParametresi(sira))
        ShowInfo(metin);
}

QString SorguMetni(const QString& sql, const QVariantMap& binds)
{
    // A name after a colon (not a PostgreSQL "::" cast) takes its value in place.
    static const QRegularExpression ad(QStringLiteral("(?<![:\\w]):(\\w+)"));
    QString metin;
    qsizetype son = 0;
    for (auto it = ad.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto deger = binds.constFind(m.captured(1));
        // A name with no bound value is left as written: `son` does not move, so its text is
        // copied with the next gap, and "a=:x, b=:y" with only x bound gives "a=5, b=:y".
        if (deger == binds.cend())
            continue;
        metin += sql.mid(son, m.capturedStart() - son);
        const QVariant v = *deger;
        if (v.isNull())
            metin += QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::QDateTime)
            metin += QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QDate)
            metin += QLatin1Char('\'') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
            metin += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            metin += v.toString();
        son = m.capturedEnd();
    }
    return metin + sql.mid(son);
}

void SorguMetniniGoster(int sira, const QString& sql, const QVariantMap& binds)
{
    if (TeshisParametresi(sira))
        ShowInfo(SorguMetni(sql, binds));
}

} // namespace tornaly
