#pragma once
#include "accounts/codes/CariKodlari.h"
#include "db/Database.h"
#include "util/Teshis.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace tornaly::reports {

// The conditions of one report run, built once from the criteria record and
// put into every statement of the run (the list, its totals, its openings),
// so that they always agree. Each condition is an " AND (...)" piece whose
// values are bound: a code with a quote or a '%' matches exactly as typed.
class Kosullar {
public:
    // `onEk` prefixes the bind names, so that two sets can share a statement.
    explicit Kosullar(QString onEk = QStringLiteral("K")) : m_onEk(std::move(onEk)) {}

    // field = value; nothing for an empty text or an invalid value.
    Kosullar& esit(const QString& field, const QVariant& value);
    // field >= lower, field <= upper; each only when its end is filled.
    Kosullar& aralik(const QString& field, const QString& lower, const QString& upper);
    // Whole days, half-open: field >= from 00:00 and field < the day after `to`.
    Kosullar& gunler(const QString& field, const QDate& from, const QDate& to);
    // field < day 00:00 (what came before a start day).
    Kosullar& once(const QString& field, const QDate& day);
    // Amounts, both ends included; NaN ends are left out.
    Kosullar& tutarlar(const QString& field, double lower, double upper);
    // field IN (values); nothing for an empty list.
    Kosullar& icinde(const QString& field, const QStringList& values);
    // Leaves out the hidden account groups (accounts without a group stay).
    Kosullar& gizliGruplar(const QString& groupField, const QStringList& groups);
    // A condition of the program's own text without values ("BANKHRKA.TIP='A'").
    Kosullar& satir(const QString& condition);
    // A condition with its own named values (names must start with the prefix).
    Kosullar& satir(const QString& condition, const QVariantMap& values);

    // " AND (...) AND (...)": empty when nothing is limited.
    const QString& sql() const { return m_sql; }
    const QVariantMap& binds() const { return m_binds; }
    bool bos() const { return m_sql.isEmpty(); }
    // The values merged with a statement's own.
    QVariantMap binds(const QVariantMap& own) const;

private:
    QString bind(const QVariant& v);
    QString m_onEk;
    QString m_sql;
    QVariantMap m_binds;
    int m_next = 0;
};

// Reading the typed criteria. Each returns false and a Turkish message in
// `hata` when the text does not parse; an empty text is "no limit".
bool TarihOku(const QString& text, QDate* out, QString* hata);
// Both ends of a day range; a from-day after the to-day is refused too.
bool TarihAraligiOku(const QString& from, const QString& to, QDate* bas, QDate* son, QString* hata);
// An amount typed the Turkish way ("1.234,56") or plainly ("1234.56"); an
// empty text gives NaN.
bool TutarOku(const QString& text, double* out, QString* hata);

// The hidden account groups of the account lists: the parameter switch with
// its list of group codes ("'X','Y'" or "X,Y"); none unless the switch is on.
QStringList GizliCariGruplari(bool diger01, const QString& list);
// The groups this session hides from every account list; the core sets no
// list, so none is hidden unless the installation sets one.
QStringList& OturumGizliGruplari();
// The groups hidden from a user by USERCARI: accounts::KullaniciGizliGruplari.
using accounts::KullaniciGizliGruplari;

// The diagnostic start parameter (util/Teshis.h): a report shows the
// statement it is about to run, with its bound values, before it runs it.
using tornaly::BaslangicParametreleri;
using tornaly::SorguMetniniGoster;

} // namespace tornaly::reports
