/*
 * Helpers that build and fill the read-only grids of the attendance screens and turn dates, times
 * and numbers into their displayed text.
 */
#include "workshop/attendance/forms/PdksIzgara.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace tornaly::workshop {

QTableWidget* PdksIzgara(QWidget* parent, const char* name, const QStringList& basliklar, bool cokluSecim)
{
    auto* g = new QTableWidget(0, int(basliklar.size()), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(basliklar);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(cokluSecim ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Rows are 22 pixels high and the row numbers are hidden.
    g->verticalHeader()->setDefaultSectionSize(22);
    g->verticalHeader()->hide();
    return g;
}

void PdksHucre(QTableWidget* grid, int satir, int sutun, const QString& metin, const QVariant& veri)
{
    auto* item = new QTableWidgetItem(metin);
    // An empty veri leaves Qt::UserRole unset on the cell.
    if (veri.isValid())
        item->setData(Qt::UserRole, veri);
    grid->setItem(satir, sutun, item);
}

void PdksIzgaraBoyutla(QTableWidget* grid)
{
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
}

// An invalid value, such as a NULL column, shows as an empty cell.
QString PdksTarih(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString PdksSaat(const QDateTime& t, bool saniye)
{
    return t.isValid() ? t.toString(saniye ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm")) : QString();
}

QString PdksSayi(double v, int ondalik)
{
    // The Turkish locale is used whatever the system's is: 7.5 with two decimals gives "7,50".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', ondalik);
}

} // namespace tornaly::workshop
