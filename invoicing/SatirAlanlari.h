#pragma once
#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstddef>
#include <variant>

namespace tornaly::invoicing {

// One column of a document's row and the member of the line that keeps it.
// A table of these reads a line from a query once, the same way for every
// document (orders, quotes, sales, invoice lists) instead of field by field.
template <class T>
struct SatirAlani {
    using Uye = std::variant<QString T::*, double T::*, int T::*, qint64 T::*, QDate T::*, QDateTime T::*, QTime T::*>;
    const char* kolon;
    Uye uye;
    bool kirp = false; // a text kept without its padding
};

// Fills `t` from the query's current row by the table.
template <class T, std::size_t N>
void SatiriDoldur(const Query& q, T& t, const SatirAlani<T> (&alanlar)[N])
{
    for (const SatirAlani<T>& a : alanlar) {
        const QString kolon = QString::fromLatin1(a.kolon);
        if (auto m = std::get_if<QString T::*>(&a.uye))
            t.*(*m) = a.kirp ? q.str(kolon).trimmed() : q.str(kolon);
        else if (auto d = std::get_if<double T::*>(&a.uye))
            t.*(*d) = q.num(kolon);
        else if (auto i = std::get_if<int T::*>(&a.uye))
            t.*(*i) = int(q.num(kolon));
        else if (auto n = std::get_if<qint64 T::*>(&a.uye))
            t.*(*n) = q.integer(kolon);
        else if (auto g = std::get_if<QDate T::*>(&a.uye))
            t.*(*g) = q.date(kolon);
        else if (auto z = std::get_if<QDateTime T::*>(&a.uye))
            t.*(*z) = q.dateTime(kolon);
        else if (auto s = std::get_if<QTime T::*>(&a.uye))
            t.*(*s) = q.dateTime(kolon).time();
    }
}

// A line read from the query's current row by the table.
template <class T, std::size_t N>
T SatirOku(const Query& q, const SatirAlani<T> (&alanlar)[N])
{
    T t;
    SatiriDoldur(q, t, alanlar);
    return t;
}

// The selling price a part card gives a new line: the local price and, for a
// card priced in another currency, that price and its currency code (empty
// for a local card).
struct KartFiyati {
    double yerel = 0;
    double doviz = 0;
    QString dovizKodu;
};

inline KartFiyati KartinSatisFiyati(const QString& yerelPara, double satFytTl, double satFytDoviz,
                                    const QString& fytKur)
{
    KartFiyati f;
    f.yerel = satFytTl;
    const QString kur = fytKur.trimmed();
    if (!kur.isEmpty() && kur != yerelPara) {
        f.doviz = satFytDoviz;
        f.dovizKodu = kur;
    }
    return f;
}

} // namespace tornaly::invoicing
