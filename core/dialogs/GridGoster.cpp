/*
 * Shows a BoundQueryModel in one non-modal grid window. ShowDataGrid reuses a visible window named
 * FormGridGoster or makes a new one, binds the model and caption through bagla, and brings it
 * forward. Kapat closes the model and then the window, which frees itself on close.
 */
#include "dialogs/GridGoster.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly {

TFormGridGoster::TFormGridGoster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGridGoster"));
    // Closing deletes the window, so a pointer from ShowDataGrid must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(cxGrid, 1);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    BtnKapat->setAutoDefault(false);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &TFormGridGoster::BtnKapatClick));
    resize(760, 480);
}

void TFormGridGoster::bagla(BoundQueryModel* kaynak, const QString& baslik)
{
    // m_kaynak is a QPointer, so it becomes null if the model is destroyed; BtnKapatClick tests
    // for that.
    m_kaynak = kaynak;
    cxGrid->setModel(kaynak);
    setWindowTitle(baslik);
}

void TFormGridGoster::BtnKapatClick()
{
    if (m_kaynak)
        m_kaynak->close();
    close();
}

TFormGridGoster* ShowDataGrid(BoundQueryModel* kaynak, const QString& baslik)
{
    TFormGridGoster* f = nullptr;
    // A window closed a moment ago waits to be freed: it does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FormGridGoster") && w->isVisible())
            f = qobject_cast<TFormGridGoster*>(w);
    if (!f)
        f = new TFormGridGoster(QApplication::activeWindow());
    f->bagla(kaynak, baslik);
    f->show();
    // show() does not restore a minimised window, hence showNormal.
    if (f->isMinimized())
        f->showNormal();
    f->raise();
    f->activateWindow();
    return f;
}

} // namespace tornaly
