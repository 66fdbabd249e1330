/*
 * Builds the filter part of a report query's WHERE clause: each filter method appends " AND (...)"
 * to m_sql and stores its value in m_binds under a generated placeholder, so the SQL text and its
 * values stay in step. Empty inputs add nothing, which lets unset filters pass through. Methods
 * return *this so calls can chain, and binds() merges the collected values into the caller's map.
 * The free functions parse typed dates and amounts into the "no filter" forms these methods skip,
 * and split a hidden-group list for gizliGruplar.
 */
#include "reports/criteria/Kosullar.h"

#include "db/Dialect.h"
#include "messages/Messages.h"
#include "util/DateCode.h"
#include "util/GunSiniri.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

namespace tornaly::reports {

// Placeholder names are m_onEk, an underscore and a running counter, so prefix "k" yields ":k_1",
// then ":k_2". A repeated value still gets a new name.
QString Kosullar::bind(const QVariant& v)
{
    const QString name = QStringLiteral("%1_%2").arg(m_onEk).arg(++m_next);
    m_binds.insert(name, v);
    return QLatin1Char(':') + name;
}

Kosullar& Kosullar::esit(const QString& field, const QVariant& value)
{
    // Invalid, null or empty-string values add no condition.
    if (!value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return *this;
    m_sql += QStringLiteral(" AND (%1=%2)").arg(field, bind(value));
    return *this;
}

Kosullar& Kosullar::aralik(const QString& field, const QString& lower, const QString& upper)
{
    if (!lower.isEmpty())
        m_sql += QStringLiteral(" AND (%1>=%2)").arg(field, bind(lower));
    if (!upper.isEmpty())
        m_sql += QStringLiteral(" AND (%1<=%2)").arg(field, bind(upper));
    return *this;
}

Kosullar& Kosullar::gunler(const QString& field, const QDate& from, const QDate& to)
{
    if (from.isValid())
        m_sql += QStringLiteral(" AND (%1>=%2)").arg(field, bind(from.startOfDay()));
    if (to.isValid())
        m_sql += QStringLiteral(" AND (%1<%2)").arg(field, bind(GunSonuSiniri(to)));
    return *this;
}

Kosullar& Kosullar::once(const QString& field, const QDate& day)
{
    // Unlike gunler, this does not check `day`; it always adds a bound at the start of that day.
    m_sql += QStringLiteral(" AND (%1<%2)").arg(field, bind(day.startOfDay()));
    return *this;
}

Kosullar& Kosullar::tutarlar(const QString& field, double lower, double upper)
{
    // NaN means no bound, which is what TutarOku returns for empty text.
    if (!std::isnan(lower))
        m_sql += QStringLiteral(" AND (%1>=%2)").arg(field, bind(lower));
    if (!std::isnan(upper))
        m_sql += QStringLiteral(" AND (%1<=%2)").arg(field, bind(upper));
    return *this;
}

Kosullar& Kosullar::icinde(const QString& field, const QStringList& values)
{
    if (values.isEmpty())
        return *this;
    QStringList names;
    for (const QString& v : values)
        names << bind(v);
    m_sql += QStringLiteral(" AND (%1 IN (%2))").arg(field, names.join(QLatin1Char(',')));
    return *this;
}

Kosullar& Kosullar::gizliGruplar(const QString& groupField, const QStringList& groups)
{
    if (groups.isEmpty())
        return *this;
    QStringList names;
    for (const QString& g : groups)
        names << bind(g);
    // Rows with a NULL group are kept explicitly, since NULL NOT IN (...) is not true in SQL.
    m_sql += QStringLiteral(" AND ((%1 NOT IN (%2)) OR %1 IS NULL)").arg(groupField, names.join(QLatin1Char(',')));
    return *this;
}

Kosullar& Kosullar::satir(const QString& condition)
{
    m_sql += QStringLiteral(" AND (%1)").arg(condition);
    return *this;
}

Kosullar& Kosullar::satir(const QString& condition, const QVariantMap& values)
{
    // Caller-chosen names go in as given; a name already present is overwritten.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_binds.insert(it.key(), it.value());
    return satir(condition);
}

QVariantMap Kosullar::binds(const QVariantMap& own) const
{
    // Values from m_binds replace same-named entries in `own`.
    QVariantMap all = own;
    for (auto it = m_binds.cbegin(); it != m_binds.cend(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

bool TarihOku(const QString& text, QDate* out, QString* hata)
{
    *out = QDate();
    QString t = text;
    // Text made only of '.', '_' and spaces, such as an empty input mask, means no date: returns
    // true with an invalid date.
    if (t.remove(QLatin1Char('.')).remove(QLatin1Char('_')).trimmed().isEmpty())
        return true;
    *out = TypedDate(text);
    if (out->isValid())
        return true;
    if (hata)
        *hata = QStringLiteral("Geçerli bir tarih giriniz: %1").arg(text.trimmed());
    return false;
}

bool TarihAraligiOku(const QString& from, const QString& to, QDate* bas, QDate* son, QString* hata)
{
    // If `from` fails, `to` is not parsed, and hata holds the first error.
    if (!TarihOku(from, bas, hata) || !TarihOku(to, son, hata))
        return false;
    // Equal dates pass; only a start after the end is rejected.
    if (bas->isValid() && son->isValid() && *bas > *son) {
        if (hata)
            *hata = QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz.");
        return false;
    }
    return true;
}

bool TutarOku(const QString& text, double* out, QString* hata)
{
    const QString t = text.trimmed();
    *out = std::numeric_limits<double>::quiet_NaN();
    if (t.isEmpty())
        return true;
    bool ok = false;
    // Turkish form first ("1.234,56"), then a plain number ("1234.56").
    double v = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    // Infinite results are rejected along with unparsable text.
    if (ok && std::isfinite(v)) {
        *out = v;
        return true;
    }
    if (hata)
        *hata = QStringLiteral("Geçerli bir tutar giriniz: %1").arg(t);
    return false;
}

QStringList GizliCariGruplari(bool diger01, const QString& list)
{
    // When the flag is off the list is empty, so gizliGruplar adds no condition.
    if (!diger01)
        return {};
    QStringList groups;
    for (QString g : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        g = g.trimmed();
        // One pair of surrounding single quotes is stripped, e.g. " 'A1' " becomes A1.
        if (g.size() >= 2 && g.startsWith(QLatin1Char('\'')) && g.endsWith(QLatin1Char('\'')))
            g = g.mid(1, g.size() - 2);
        if (!g.isEmpty())
            groups << g;
    }
    return groups;
}

QStringList& OturumGizliGruplari()
{
    // A single list lives for the whole process and is shared by every caller. It is returned by
    // reference, so callers can change it.
    static QStringList groups;
    return groups;
}

} // namespace tornaly::reports
