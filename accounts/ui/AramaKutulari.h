#pragma once
#include <QString>
#include <functional>

class QTableView;
class QTableWidget;
class QWidget;

namespace tornaly::accounts {

// The search fields above a voucher list: Enter moves to the first row the
// typed text finds, the arrow keys move the list from inside the field.
struct AramaAlani {
    const char* ad;  // objectName of the field
    QString baslik;
    int kolon;       // the grid column searched
    enum Tur { Numara, Tarih } tur = Numara;
    // Also locates as the text is typed: the first row whose text begins
    // with it (letters in any case).
    bool yazdikca = false;
};
QWidget* AramaKutulari(QWidget* parent, QTableWidget* grid, const QList<AramaAlani>& alanlar);

// The row the text finds in the column, -1 when none: a number equal to the
// typed one; a day equal to the typed "gg.aa.yyyy", else the first later one.
int AramaSatiri(const QTableWidget* grid, const AramaAlani& alan, const QString& aranan);

// Up and Down in `alan` (a search field over `liste`) move the list's row.
void OklarListeyiGezer(QWidget* alan, QTableView* liste);

// The first row whose text in the column begins with the typed text (a
// number by its digits, letters in any case); -1 when none.
int KismiAramaSatiri(const QTableWidget* grid, const AramaAlani& alan, const QString& aranan);

// Runs `is` under the guard when Enter is pressed in a field that does not
// report it itself (a date box, whose Enter the dialog would take).
void EnterIle(QWidget* alan, std::function<void()> is);

} // namespace tornaly::accounts
