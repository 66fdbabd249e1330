/*
 * Reads query rows into structs from a table of column names and member pointers, so that each
 * caller lists its columns once instead of writing a read loop. SatirlariOku runs the bound query,
 * builds a fresh T for each row, fills every listed member with the Query accessor that matches
 * the member's type, and appends the line to the target.
 */
#pragma once
#include "db/Database.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <type_traits>
#include <variant>

namespace tornaly::aftersales {

// One column of a child table and the member of the line that holds it.
template <class T>
struct SatirAlani {
    const char* kolon;
    // The alternative held here decides at compile time which accessor reads the column.
    std::variant<int T::*, double T::*, QString T::*, QDateTime T::*, QVariant T::*, QByteArray T::*> uye;
};

// Each row `sql` answers, read into a line of `alanlar` and added to `hedef`.
template <class T, class Liste>
void SatirlariOku(const Db& db, const QString& sql, const QVariantMap& binds,
                  std::initializer_list<SatirAlani<T>> alanlar, Liste& hedef)
{
    Query q(db, sql);
    q.bindAll(binds).exec();
    while (q.next()) {
        // Each row starts from a default-constructed T, so members not listed keep their defaults.
        T t;
        for (const SatirAlani<T>& a : alanlar) {
            const QString kolon = QString::fromLatin1(a.kolon);
            std::visit(
                [&](auto uye) {
                    using Tur = std::remove_reference_t<decltype(t.*uye)>;
                    // A QVariant member falls to the last branch and receives the raw value.
                    if constexpr (std::is_same_v<Tur, int>)
                        t.*uye = int(q.integer(kolon));
                    else if constexpr (std::is_same_v<Tur, double>)
                        t.*uye = q.num(kolon);
                    else if constexpr (std::is_same_v<Tur, QString>)
                        t.*uye = q.str(kolon);
                    else if constexpr (std::is_same_v<Tur, QDateTime>)
                        t.*uye = q.dateTime(kolon);
                    else if constexpr (std::is_same_v<Tur, QByteArray>)
                        t.*uye = q.value(kolon).toByteArray();
                    else
                        t.*uye = q.value(kolon);
                },
                a.uye);
        }
        // Liste only needs a push_back that accepts a T.
        hedef.push_back(t);
    }
}

} // namespace tornaly::aftersales
