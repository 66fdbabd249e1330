#pragma once
#include <QString>
#include <QList>
#include <QVariant>

#include <functional>

class QAbstractItemModel;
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
// `altSabit`: the last rows of the grid (its totals) stay at the bottom.
// A grid over a model of its own sorts when the model sorts itself: it says so
// with `ModelSiralar`.
void SiralanabilirYap(QTableView* grid, std::function<void(const QList<int>& eskiSira)> tasindi = {},
                      int altSabit = 0);

// A model that puts its rows in order in its own sort().
void ModelSiralar(QAbstractItemModel* model);

// A grid whose rows keep an order of their own (a document's lines, the
// months of a matrix): its header does not sort, for the reason given.
void SiralamaYok(QTableView* grid, const QString& neden);
// A grid that a window sorts by its own means on a header click.
void KendiSiralar(QTableView* grid);
// Whether a header click sorts the grid (by any of the means above), and the
// reason a grid keeps its order (empty when none was given).
bool BaslikSiralar(const QTableView* grid);
QString SiralamaYokNedeni(const QTableView* grid);

// The grid's own order again (a window that orders its list another way):
// a database list reads in its statement's order at its next opening, and the
// header shows no column sorted.
void SiralamayiBirak(QTableView* grid);
// A grid of SiralanabilirYap filled again in its list's order: sorted once
// more by the column and direction its header showed before (as that header
// click does, the window following the rows); nothing for no column.
void SiralamayiYinele(QTableView* grid, int kolon, Qt::SortOrder yon);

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

// The role under which a grid's cell carries the value it sorts by where its
// text is written for reading (a day in words, a moment with a word between
// the day and the hour): a header click compares those values instead.
inline constexpr int SiralamaDegeriRolu = Qt::UserRole + 976;

// How a column's cells compare: as numbers when every filled cell is one
// ("1.234,56", "-12", 3.5), as days when every filled cell is one
// ("31.12.2026", "31.12.2026 14:05", "31 Aralık 2026 Perşembe", a date), else as texts.
enum class SiralamaTuru { Sayi, Tarih, Metin };
SiralamaTuru KolonSiralamaTuru(const QList<QVariant>& hucreler);
// The order of the cells (their indexes, a stable sort) by that comparison.
QList<int> SiralamaDizini(const QList<QVariant>& hucreler, Qt::SortOrder yon);

} // namespace tornaly
