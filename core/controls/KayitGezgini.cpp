/*
 * Adds first, prior, next and last buttons that move a table view's current row. Each button holds
 * a function that maps the current row and the row count to a target row. git clamps that target
 * into the model's rows.
 */
#include "controls/KayitGezgini.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <functional>

namespace tornaly {

namespace {

void git(QTableView* grid, const std::function<int(int satir, int sayi)>& hedef)
{
    QAbstractItemModel* m = grid->model();
    // With no model or no rows, the buttons do nothing.
    if (!m || m->rowCount() == 0)
        return;
    const QModelIndex simdi = grid->currentIndex();
    // The target is clamped: "Önceki" on row 0 gives -1, which becomes 0, and "Sonraki" on row 9
    // of 10 gives 10, which becomes 9.
    const int r = std::clamp(hedef(simdi.isValid() ? simdi.row() : 0, m->rowCount()), 0, m->rowCount() - 1);
    // With no current cell the column is -1, so column 0 is used.
    grid->setCurrentIndex(m->index(r, std::max(simdi.column(), 0)));
}

} // namespace

QPushButton* GezginDugmesi(QWidget* parent, const char* ad, const QString& baslik, const QString& ipucu)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setToolTip(ipucu);
    b->setAutoDefault(false);
    // The button is capped at its caption's width plus 24 pixels.
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(baslik) + 24);
    return b;
}

void KayitGezginiKur(QTableView* grid, QHBoxLayout* satir)
{
    QWidget* sahip = grid->parentWidget();
    struct Adim {
        const char* ad;
        const char* baslik;
        const char* ipucu;
        std::function<int(int, int)> hedef;
    };
    const Adim adimlar[] = {
        {"BtnIlk", "|<", "İlk", [](int, int) { return 0; }},
        {"BtnOnceki", "<", "Önceki", [](int r, int) { return r - 1; }},
        {"BtnSonraki", ">", "Sonraki", [](int r, int) { return r + 1; }},
        {"BtnSon", ">|", "Son", [grid](int, int) {
             QAbstractItemModel* m = grid->model();
             // Fetches every remaining page first, so the last row is the model's true last row.
             while (m->canFetchMore({}))
                 m->fetchMore({});
             return m->rowCount() - 1;
         }},
    };
    for (const Adim& a : adimlar) {
        QPushButton* b = GezginDugmesi(sahip, a.ad, QString::fromUtf8(a.baslik), QString::fromUtf8(a.ipucu));
        satir->addWidget(b);
        // The connection uses grid as its context, so it is dropped when the grid is destroyed.
        QObject::connect(b, &QPushButton::clicked, grid, [grid, hedef = a.hedef] { git(grid, hedef); });
    }
}

} // namespace tornaly
