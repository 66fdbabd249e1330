/*
 * Lists the walk-in customers that PesinCariSorgusu selects and turns the picked row into a
 * TypeCari. PesinCariOku builds the same TypeCari for one code straight from the FISGA slips.
 */
#include "accounts/receipts/PesinCari.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"

#include "accounts/receipts/MakbuzSablon.h"
#include "controls/Arayuz.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

TFormPesinCari::TFormPesinCari(const SessionContext& ctx, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPesinCari"));
    setWindowTitle(QStringLiteral("Peşin Cari"));
    TableBr = new ListeModeli(this);
    TableBr->setCaptions({QStringLiteral("Vergi / TC.KimlikNo"), QStringLiteral("Peşin Cari Adı"),
                          QStringLiteral("Muhasebe Kodu")});
    // The statement is set before the grid exists, but the rows are read only at the end of the
    // constructor, once the grid and buttons are in place.
    TableBr->setStatement(ctx.Database1, PesinCariSorgusu());
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setModel(TableBr);
    SiralanabilirYap(cxGrid);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->verticalHeader()->hide();
    connect(cxGrid, &QTableView::doubleClicked, this, Guarded(this, &TFormPesinCari::BtnSecClick));
    EnterIleCiftTikla(cxGrid);
    BtnSec = KomutDugmesi(this, "BtnSec", QStringLiteral("Seç"));
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("Kapat"));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormPesinCari::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* dl = new QHBoxLayout;
    dl->addStretch();
    dl->addWidget(BtnSec);
    dl->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(cxGrid, 1);
    lay->addLayout(dl);
    TableBr->open();
    TableBr->fetchAll();
    KolonlariAyarla(cxGrid);
    // The first row becomes current so that Seç works at once; an empty list leaves no current
    // row.
    if (TableBr->rowCount() > 0)
        cxGrid->setCurrentIndex(TableBr->index(0, 0));
    resize(620, 420);
}

// A row without a code, or no row at all, yields an empty KOD and nothing happens. Otherwise the
// row's name and accounting code fill the second and fifth fields of the TypeCari, and the rest
// stay empty.
void TFormPesinCari::BtnSecClick()
{
    const int r = cxGrid->currentIndex().row();
    const QString kod = TableBr->deger(r, QStringLiteral("KOD")).toString();
    if (kod.isEmpty())
        return;
    secilen = TypeCariOlustur(kod, TableBr->deger(r, QStringLiteral("ACIKLAMA")).toString(), {}, {},
                              TableBr->deger(r, QStringLiteral("MUH_KARSI")).toString(), {});
    accept();
}

// A default TypeCari, with all fields empty, stands for a cancelled pick.
TypeCari PesinCariSec(const SessionContext& ctx, QWidget* parent)
{
    TFormPesinCari f(ctx, parent);
    return f.exec() == QDialog::Accepted ? f.secilen : TypeCari{};
}

// Only slips with TIP 'P' count. Grouping by KOD with MAX gives one row per code, so when slips
// carry different names or accounting codes, the greatest string of each wins.
TypeCari PesinCariOku(const Db& db, const QString& kod)
{
    Query q(db, QStringLiteral("SELECT KOD, MAX(ACIKLAMA1) AS ACIKLAMA, MAX(MUH_KARSI) AS MUH_KARSI FROM FISGA "
                               "WHERE TIP='P' AND KOD=:K GROUP BY KOD"));
    q.bind(QStringLiteral("K"), kod).exec();
    if (!q.next())
        return {};
    return TypeCariOlustur(q.str(QStringLiteral("KOD")), q.str(QStringLiteral("ACIKLAMA")), {}, {},
                           q.str(QStringLiteral("MUH_KARSI")), {});
}

} // namespace tornaly::accounts
