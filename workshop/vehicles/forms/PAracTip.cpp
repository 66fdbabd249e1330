/*
 * Lists the vehicle models and types recorded against one stock part, or against every part when
 * none is given, in a single window that follows the current row of another table view.
 * ParcaAracTipGoster looks the window up by its object name, builds it only when none exists, and
 * binds it to the caller's view. bindTo then ties it to that view's selection, so each change of
 * current row reads the part code and name from the row and reruns showPart's query.
 */
#include "workshop/vehicles/forms/PAracTip.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "context/SessionContext.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
// Finds the column by the model's own field lookup first, and falls back to a case-insensitive
// match on the header's UserRole data or its caption. With no model, no current row or no matching
// column it answers a null string, which showPart takes as "every part".
QString cellOf(const QAbstractItemView* view, const QString& field)
{
    const QAbstractItemModel* m = view->model();
    const QModelIndex cur = view->currentIndex();
    if (!m || !cur.isValid())
        return {};
    int col = -1;
    if (auto* bq = qobject_cast<const BoundQueryModel*>(m))
        col = bq->columnOf(field);
    for (int c = 0; col < 0 && c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString().compare(field, Qt::CaseInsensitive) == 0 ||
            m->headerData(c, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
            col = c;
    return col < 0 ? QString() : m->index(cur.row(), col).data().toString().trimmed();
}
} // namespace

TFormPAracTip::TFormPAracTip(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormPAracTip"));
    setWindowTitle(QStringLiteral("FormPAracTip"));
    // Closing deletes the window, so the next ParcaAracTipGoster call finds no form under this
    // name and builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    LblStokKod = new QLabel(this);
    LblStokKod->setObjectName(QStringLiteral("LblStokKod"));
    LblStokAdi = new QLabel(this);
    LblStokAdi->setObjectName(QStringLiteral("LblStokAdi"));
    lay->addWidget(LblStokKod);
    lay->addWidget(LblStokAdi);
    Liste = new BoundQueryModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(Liste);
    SiralanabilirYap(Grid);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    lay->addWidget(Grid, 1);
    resize(420, 360);
}

void TFormPAracTip::showPart(const QString& stokKod, const QString& stokAdi)
{
    LblStokKod->setText(stokKod);
    LblStokAdi->setText(stokAdi);
    Liste->setCaptions({QStringLiteral("Araç Model"), QStringLiteral("Araç Tip")});
    // A null code lists every row that has some part; otherwise only the given part's rows are
    // read.
    if (stokKod.isNull())
        Liste->setStatement(m_db, QStringLiteral("SELECT PA_MODEL, PA_TIP FROM PARACTIP WHERE PA_STOK IS NOT NULL "
                                                 "ORDER BY PA_MODEL COLLATE TURKCE, PA_TIP"));
    else
        Liste->setStatement(m_db, QStringLiteral("SELECT PA_MODEL, PA_TIP FROM PARACTIP WHERE PA_STOK = :STOK_KOD_NO "
                                                 "ORDER BY PA_MODEL COLLATE TURKCE, PA_TIP"),
                            {{QStringLiteral("STOK_KOD_NO"), stokKod}});
    Liste->open();
}

void TFormPAracTip::bindTo(int kind, QAbstractItemView* source)
{
    // Only one view is followed at a time: the previous view's connection is cut before a new one
    // is made.
    if (m_follow)
        disconnect(m_follow);
    m_source = source;
    // A kind outside 1 to 5, a missing view or a view without a selection model leaves the window
    // unbound and showing every part's rows.
    if (kind < 1 || kind > 5 || !source || !source->selectionModel()) {
        showPart(QString(), QString());
        return;
    }
    auto follow = [this] {
        if (m_source)
            showPart(cellOf(m_source, QStringLiteral("STOK_KOD_NO")), cellOf(m_source, QStringLiteral("STOK_ADI_TR")));
    };
    m_follow = connect(source->selectionModel(), &QItemSelectionModel::currentChanged, this, Guarded(follow));
    follow();
}

TFormPAracTip* ParcaAracTipGoster(SessionContext& ctx, int kind, QAbstractItemView* source)
{
    auto* f = qobject_cast<TFormPAracTip*>(FindFormByName(QStringLiteral("FormPAracTip")));
    if (!f) {
        // The window belongs to no caller: it stays until the user closes it,
        // whichever caller it was last bound to, but it does not keep the
        // program running once the main window is closed.
        f = new TFormPAracTip(ctx, nullptr);
        f->setAttribute(Qt::WA_QuitOnClose, false);
    }
    f->bindTo(kind, source);
    f->show();
    return f;
}

} // namespace tornaly::workshop
