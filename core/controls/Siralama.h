#pragma once
#include <QString>
#include <QList>
#include <QVariant>

#include <functional>

class QTableView;

namespace tornaly {

// A list grid sorts by the column whose header is clicked; a second click on
// the same column turns the order round. A list the database reads page by
// page (a BoundQueryModel) is read again from its first page in that order,
// the list's key settling ties; the rows of a grid that holds them all (a
// QTableWidget, a QStandardItemModel) are put in order where they stand:
// amounts, numbers and days by their values, texts alphabetically, empty
// cells first. A grid with widgets in its cells keeps its order.
// `tasindi`, for a grid whose rows stand for the items of a list the window
// keeps: told after each sort of items where each row came from (row i was
// row eskiSira[i]), so that the window puts its list in the same order.
void SiralanabilirYap(QTableView* grid, std::function<void(const QList<int>& eskiSira)> tasindi = {});

// The grid's own order again (a window that orders its list another way):
// a database list reads in its statement's order at its next opening, and the
// header shows no column sorted.
void SiralamayiBirak(QTableView* grid);

// A list put in the order a grid's rows were moved to.
template <typename T>
void SirayaKoy(QList<T>& liste, const QList<int>& eskiSira)
{
    if (eskiSira.size() != liste.size())
        return;
    QList<T> yeni;
    yeni.reserve(liste.size());
    for (int i : eskiSira)
        yeni << liste.at(i);
    liste = std::move(yeni);
}

// How a column's cells compare: as numbers when every filled cell is one
// ("1.234,56", "-12", 3.5), as days when every filled cell is one
// ("31.12.2026", "31.12.2026 14:05", a date), else as texts.
enum class SiralamaTuru { Sayi, Tarih, Metin };
SiralamaTuru KolonSiralamaTuru(const QList<QVariant>& hucreler);
// The order of the cells (their indexes, a stable sort) by that comparison.
QList<int> SiralamaDizini(const QList<QVariant>& hucreler, Qt::SortOrder yon);

} // namespace tornaly
