/*
 * Shows the missing accounting codes in a modal dialog: three read-only, sortable tables stacked
 * above a close button, one each for the header, the part groups and the labour groups. izgara
 * turns one EksikMuhKodlari::Tablo into a table, with its headings as columns and its rows as
 * cells. TFormMuhKodGoster builds the dialog over the active window and runs it modally, but only
 * when a widget application exists.
 */
#include "accounting/transfer/MuhKod.h"
#include "controls/Arayuz.h"
#include "connection/DialogRunner.h"
#include "controls/Siralama.h"


#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {
QTableWidget* izgara(QWidget* parent, const char* ad, const EksikMuhKodlari::Tablo& t)
{
    auto* g = new QTableWidget(int(t.satirlar.size()), int(t.basliklar.size()), parent);
    g->setObjectName(QLatin1String(ad));
    g->setHorizontalHeaderLabels(t.basliklar);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralanabilirYap(g);
    // A row shorter than the headings leaves its last cells empty, because QStringList::value
    // gives an empty string past the end.
    for (int r = 0; r < t.satirlar.size(); ++r)
        for (int c = 0; c < t.basliklar.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(t.satirlar.at(r).value(c)));
    // The columns are sized to their text first, then the last one stretches to fill whatever
    // width remains.
    g->resizeColumnsToContents();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

TFormMuhKod::TFormMuhKod(const EksikMuhKodlari& eksikler, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMuhKod"));
    setWindowTitle(QStringLiteral("Eksik Muhasebe Kodları"));
    LabelBaslik = BaslikYazisi(new QLabel(QStringLiteral("EKSİK MUHASEBE KODLARI "), this));
    LabelBaslik->setAlignment(Qt::AlignCenter);
    GridBaslik = izgara(this, "GridBaslik", eksikler.baslik);
    GridParca = izgara(this, "GridParca", eksikler.parcalar);
    GridIscilik = izgara(this, "GridIscilik", eksikler.iscilikler);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LabelBaslik);
    // Stretch factors of 1, 2 and 2 give the part and labour tables twice the header table's share
    // of spare height.
    lay->addWidget(GridBaslik, 1);
    lay->addWidget(GridParca, 2);
    lay->addWidget(GridIscilik, 2);
    lay->addLayout(alt);
    resize(760, 560);
}

void TFormMuhKodGoster(const EksikMuhKodlari& eksikler)
{
    // Without a QApplication (a console or test run) no widget can be created, so the codes are
    // not shown at all.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    TFormMuhKod f(eksikler, QApplication::activeWindow());
    RunModal(f);
}

} // namespace tornaly::accounting
