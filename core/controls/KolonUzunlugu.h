#pragma once
#include <QString>
#include <QStringList>

#include <initializer_list>

class QAbstractItemView;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tornaly {

class Db;

// A typed field and the column of `tablo` it is stored in.
struct KolonAlani {
    QLineEdit* alan;
    const char* kolon;
};

// The field takes no more than its column holds: typed on, the rest is not
// taken, rather than refused at the save with the column's name. The length
// is the one the database declares; a column without one, or a field already
// held shorter, is left as it is.
void KolonaSigdir(QLineEdit* alan, const Db& db, const QString& tablo, const QString& kolon);
// The same for a text of several lines: typed or pasted on, the text is cut
// where the column ends.
void KolonaSigdir(QPlainTextEdit* alan, const Db& db, const QString& tablo, const QString& kolon);
// The same for each of `alanlar`.
void KolonaSigdir(const Db& db, const QString& tablo, std::initializer_list<KolonAlani> alanlar);
// The same for the cells of the grid's column `sutun`, typed into `kolon`:
// the text editor each opens takes no more than the column holds, the spaces
// around the text not counted where the line takes it trimmed, counted where
// it keeps the text as typed (`olduguGibi`). The grid's column
// is given a delegate of its own for it. The delegate the cells had (the
// grid's own where the column had none) does all else: a cell that offers a
// pick list keeps it, and its keys do what they did.
void KolonaSigdir(QAbstractItemView* grid, int sutun, const Db& db, const QString& tablo, const QString& kolon,
                  bool olduguGibi = false);
// The cells of the grid's column `sutun` show a word for the code the line
// keeps in `kolon` ("Dahil" for D, "Döviz" for a base): bound to that column,
// but the word typed or picked is never cut; the form reads it into its code,
// one of `kodlar`.
void KodKolonunaBagla(QAbstractItemView* grid, int sutun, const QString& tablo, const QString& kolon,
                      const QStringList& kodlar);
// A grid's column and the column of the table its cells are stored in;
// `kod`: the cells show a word for a code (KodKolonunaBagla), one of `kodlar`;
// `olduguGibi`: the line keeps the text as typed, spaces and all.
struct HucreKolonu {
    int sutun;
    const char* kolon;
    bool kod = false;
    bool olduguGibi = false;
    QStringList kodlar = {};
};
// The same for each of `kolonlar`.
void KolonaSigdir(QAbstractItemView* grid, const Db& db, const QString& tablo,
                  std::initializer_list<HucreKolonu> kolonlar);

// The column a field was fitted to ("TABLO.KOLON"), empty for a field never
// given one: a field keeps what it was bound to even where the column
// declares no length, so what a window's fields hold can be read from them.
QString BagliKolon(const QWidget* alan);
// The column the cells of the grid's column `sutun` were fitted to, empty for
// a grid column never given one.
QString BagliKolon(const QAbstractItemView* grid, int sutun);
// Whether the cells of the grid's column `sutun` show a word for a code.
bool KodHucresi(const QAbstractItemView* grid, int sutun);
// The codes the words of such cells are read into.
QStringList KodHucresiKodlari(const QAbstractItemView* grid, int sutun);

} // namespace tornaly
