#pragma once
// A header click on a report's grid, as a user does, and what it must do:
// the rows in the column's order by value, the other way round on a second
// click, every row moved whole, the totals rows left at the bottom.
#include "accounts/tests/BaslikTiklama.h"
#include "money/Money.h"

#include <QDate>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace tornaly::test {

enum class SiraTuru { Para, Gun };

inline std::optional<double> siraDegeri(const QString& yazi, SiraTuru tur)
{
    if (yazi.trimmed().isEmpty())
        return std::nullopt;
    if (tur == SiraTuru::Gun) {
        const QDate d = QDate::fromString(yazi.left(10), QStringLiteral("dd.MM.yyyy"));
        return d.isValid() ? std::optional<double>(double(d.toJulianDay())) : std::nullopt;
    }
    double v = 0;
    return ParseMoney(yazi, &v) ? std::optional<double>(v) : std::nullopt;
}

// The column under a caption, -1 when none.
inline int basligin(const QTableView* g, const QString& baslik)
{
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->model()->headerData(c, Qt::Horizontal).toString() == baslik)
            return c;
    return -1;
}

// Clicks the header of `baslik` twice; after each click `satirKomutu` (when
// given) checks the window's command on a row against the record shown there.
inline void BaslikSiralamasiniDenetle(QTableView* g, const QString& baslik, SiraTuru tur, int altSabit = 0,
                                      const std::function<void(int satir)>& satirKomutu = {})
{
    const int kolon = basligin(g, baslik);
    ASSERT_GE(kolon, 0) << baslik.toStdString();
    const auto degerler = [&] {
        QList<double> l;
        const QStringList metinler = kolonMetinleri(g, kolon);
        for (int r = 0; r < metinler.size() - altSabit; ++r)
            l << siraDegeri(metinler.at(r), tur).value_or(-1e18);
        return l;
    };
    const auto satirlar = [&] {
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList hucreler;
            for (int k = 0; k < g->model()->columnCount(); ++k)
                hucreler << g->model()->index(r, k).data().toString();
            l << hucreler.join(QLatin1Char('|'));
        }
        return l;
    };
    const QStringList once = satirlar();
    const QStringList alttakiler = once.mid(once.size() - altSabit);
    QStringList onceSirali = once;
    onceSirali.sort();
    QList<double> artan = degerler();
    ASSERT_GE(artan.size(), 2);
    const QList<double> ilk = artan;
    std::sort(artan.begin(), artan.end());
    ASSERT_NE(ilk, artan) << "the rows are in this order before the click";
    QList<double> azalan = artan;
    std::reverse(azalan.begin(), azalan.end());
    for (const QList<double>& beklenen : {artan, azalan}) {
        basligaTikla(g, kolon);
        EXPECT_EQ(degerler(), beklenen);
        QStringList simdi = satirlar();
        EXPECT_EQ(simdi.mid(simdi.size() - altSabit), alttakiler) << "the totals stay at the bottom";
        simdi.sort();
        EXPECT_EQ(simdi, onceSirali) << "every row moves whole";
        EXPECT_EQ(g->horizontalHeader()->sortIndicatorSection(), kolon);
        if (satirKomutu)
            for (int r : {0, int(beklenen.size()) - 1})
                satirKomutu(r);
    }
}

} // namespace tornaly::test
