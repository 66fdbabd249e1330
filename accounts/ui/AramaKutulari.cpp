/*
 * Supplies the keyboard handling and the search fields used over lists. Arrow keys in a field move
 * the list's row, reading the next page at the end of the list. Enter runs an action under the
 * guard. Shortcuts press a button or drop down a menu only while the button is enabled.
 * AramaKutulari lays out one labelled field per AramaAlani, and all fields share one arrow filter.
 * Enter runs the exact search (AramaSatiri) and, where asked, typing runs the prefix search
 * (KismiAramaSatiri). Both run through Guarded, which is what receives the IslemReddi they throw
 * for unreadable input.
 */
#include "accounts/ui/AramaKutulari.h"
#include "db/Dialect.h"

#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "util/DateCode.h"

#include <QLocale>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

namespace tornaly::accounts {

namespace {

// Up and Down inside a search field move the list.
class OkTuslari : public QObject {
public:
    OkTuslari(QTableView* grid, QObject* parent) : QObject(parent), m_grid(grid) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Up || k == Qt::Key_Down) {
                QAbstractItemModel* m = m_grid->model();
                // With no current row, row() is -1, so Down selects row 0; Up from row 0 gives -1
                // and selects nothing.
                const int r = m_grid->currentIndex().row() + (k == Qt::Key_Down ? 1 : -1);
                // A list read page by page reads its next page at its end.
                if (m && r >= m->rowCount() && m->canFetchMore({}))
                    m->fetchMore({});
                if (m && r >= 0 && r < m->rowCount())
                    m_grid->selectRow(r);
                // The arrow key is consumed even when the row cannot move, so it never reaches the
                // field's own cursor handling.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QTableView* m_grid;
};

class EnterSuzgeci : public QObject {
public:
    EnterSuzgeci(std::function<void()> is, QObject* parent) : QObject(parent), m_is(std::move(is)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // The key is consumed after the action, so the dialog never sees this Enter as its
                // default-button press.
                Guard(m_is);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_is;
};

// Keeps digits and '-', so "12.345" becomes "12345" and "A-17" becomes "-17", ready for
// toLongLong.
QString rakamlar(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c.isDigit() || c == QLatin1Char('-'))
            r += c;
    return r;
}

} // namespace

QDate HucreTarihi(const QString& metin)
{
    const QDate d = QDate::fromString(metin, QStringLiteral("dd.MM.yyyy"));
    // A cell that is not "dd.MM.yyyy" is tried as a long Turkish date; if both fail, the result is
    // an invalid date, which the searches skip.
    return d.isValid() ? d : QLocale(QLocale::Turkish).toDate(metin, QLocale::LongFormat);
}

int AramaSatiri(const QTableWidget* grid, const AramaAlani& alan, const QString& aranan)
{
    const QString t = aranan.trimmed();
    // A blank or all-space entry finds nothing and raises no error.
    if (t.isEmpty())
        return -1;
    if (alan.tur == AramaAlani::Numara) {
        bool ok = false;
        // Only the digits count, so "1.234" finds a cell showing "1234". Text with no digits fails
        // here and is refused.
        const qlonglong n = rakamlar(t).toLongLong(&ok);
        if (!ok)
            throw IslemReddi(t + QStringLiteral(" geçerli bir sayı değil."), MsgIcon::Warning);
        // An empty cell's digits convert to 0, so the non-empty check keeps a typed 0 from
        // matching blank cells.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const auto* i = grid->item(r, alan.kolon); i && rakamlar(i->text()).toLongLong() == n && !i->text().isEmpty())
                return r;
        return -1;
    }
    const QDate d = TypedDate(t);
    if (!d.isValid())
        throw IslemReddi(t + QStringLiteral(" geçerli bir tarih değil."), MsgIcon::Warning);
    int sonraki = -1;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const auto* i = grid->item(r, alan.kolon);
        const QDate g = i ? HucreTarihi(i->text()) : QDate();
        if (g == d)
            return r;
        // Without an exact day, the result is the first row in list order whose day is later.
        // Typing 03.03 over rows 01.03 and 05.03 gives the 05.03 row.
        if (sonraki < 0 && g.isValid() && g > d)
            sonraki = r;
    }
    return sonraki;
}

int KismiAramaSatiri(const QTableWidget* grid, const AramaAlani& alan, const QString& aranan)
{
    // Number fields compare by digits only, other fields by trimmed text; both the typed text and
    // the cells go through the same formatting.
    const auto bicim = [&](const QString& t) { return alan.tur == AramaAlani::Numara ? rakamlar(t) : t.trimmed(); };
    // Turkish upper-casing makes "i" match "İ" and "ı" match "I", which plain upper-casing would
    // not.
    const QString t = Dialect::turkishUpper(bicim(aranan));
    if (t.isEmpty())
        return -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const auto* i = grid->item(r, alan.kolon); i && Dialect::turkishUpper(bicim(i->text())).startsWith(t))
            return r;
    return -1;
}

void OklarListeyiGezer(QWidget* alan, QTableView* liste)
{
    // The filter is parented to the field, so it is deleted with it.
    alan->installEventFilter(new OkTuslari(liste, alan));
}

void EnterIle(QWidget* alan, std::function<void()> is)
{
    alan->installEventFilter(new EnterSuzgeci(std::move(is), alan));
}

void YeniTusu(QWidget* yer, QPushButton* yeni, QMenu* menu, Qt::ShortcutContext baglam)
{
    auto* ekle = new QShortcut(QKeySequence(Qt::Key_Insert), yer);
    ekle->setContext(baglam);
    QObject::connect(ekle, &QShortcut::activated, yer, Guarded([yeni, menu] {
                         // The shortcut stays active while the button is disabled, so the check
                         // has to be made here. The menu opens under the button's bottom-left
                         // corner.
                         if (yeni->isEnabled())
                             menu->popup(yeni->mapToGlobal(QPoint(0, yeni->height())));
                     }));
}

void ListeTuslari(QWidget* yer, QPushButton* yeni, QMenu* menu, QPushButton* sil, const QKeySequence& silTusu,
                  Qt::ShortcutContext baglam)
{
    YeniTusu(yer, yeni, menu, baglam);
    TusDugmeyeBasar(yer, silTusu, sil, baglam);
}

void TusDugmeyeBasar(QWidget* yer, const QKeySequence& tus, QPushButton* dugme, Qt::ShortcutContext baglam)
{
    auto* k = new QShortcut(tus, yer);
    k->setContext(baglam);
    // The button's click is only forwarded while it is enabled, so a disabled command cannot be
    // run from the keyboard.
    QObject::connect(k, &QShortcut::activated, yer, Guarded([dugme] {
                         if (dugme->isEnabled())
                             dugme->click();
                     }));
}

QWidget* AramaKutulari(QWidget* parent, QTableWidget* grid, const QList<AramaAlani>& alanlar)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // One filter object serves every field and is owned by the returned widget.
    auto* oklar = new OkTuslari(grid, w);
    for (const AramaAlani& a : alanlar) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QLatin1String(a.ad));
        // Date fields are 100 wide and number fields 90.
        e->setMaximumWidth(a.tur == AramaAlani::Tarih ? 100 : 90);
        if (a.tur == AramaAlani::Tarih)
            e->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
        e->installEventFilter(oklar);
        auto* l = new QLabel(a.baslik, w);
        // Making the field the label's buddy lets the label's mnemonic move the focus to it.
        l->setBuddy(e);
        h->addWidget(l);
        h->addWidget(e);
        // `a` is captured by copy because the loop variable does not outlive this call. A search
        // that finds nothing leaves the selection where it was.
        QObject::connect(e, &QLineEdit::returnPressed, w, Guarded([grid, e, a] {
                             const int r = AramaSatiri(grid, a, e->text());
                             if (r >= 0)
                                 grid->selectRow(r);
                         }));
        // The prefix search runs only on edits made by the user, not on text set by code.
        if (a.yazdikca)
            QObject::connect(e, &QLineEdit::textEdited, w, Guarded([grid, a](const QString& t) {
                                 const int r = KismiAramaSatiri(grid, a, t);
                                 if (r >= 0)
                                     grid->selectRow(r);
                             }));
    }
    h->addStretch();
    return w;
}

} // namespace tornaly::accounts
