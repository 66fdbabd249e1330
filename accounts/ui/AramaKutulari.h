#pragma once
#include <QDate>
#include <QKeySequence>
#include <QString>
#include <functional>

class QAbstractItemView;
class QMenu;
class QPushButton;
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

// The day a list cell shows, as "gg.aa.yyyy" or in the long Turkish date.
QDate HucreTarihi(const QString& metin);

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

// `tus` presses `dugme` while it is enabled: within `yer` (Qt::WidgetShortcut)
// or anywhere in its window (Qt::WindowShortcut), where a field that takes
// the key itself keeps it.
void TusDugmeyeBasar(QWidget* yer, const QKeySequence& tus, QPushButton* dugme,
                     Qt::ShortcutContext baglam = Qt::WidgetShortcut);

// Insert drops down the "new" menu under its button while the button is
// enabled: within `yer` (Qt::WidgetShortcut) or anywhere in its window
// (Qt::WindowShortcut).
void YeniTusu(QWidget* yer, QPushButton* yeni, QMenu* menu, Qt::ShortcutContext baglam = Qt::WidgetShortcut);

// The keys of a list of documents or cards: Insert drops down the "new" menu
// under its button, `silTusu` presses the delete command; each only while its
// command is enabled. With Qt::WidgetShortcut they work while `yer` (the
// list) has the focus; with Qt::WindowShortcut anywhere in `yer`'s window,
// where a field that takes the key itself (Delete in a text) keeps it.
void ListeTuslari(QWidget* yer, QPushButton* yeni, QMenu* menu, QPushButton* sil, const QKeySequence& silTusu,
                  Qt::ShortcutContext baglam = Qt::WidgetShortcut);

} // namespace tornaly::accounts
