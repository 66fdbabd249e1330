/*
 * Sets up the list grids of the stock forms. ListeHazirla installs TurkceBicim, which formats each
 * cell by its field name using the converter, date, money and format sets from a ListeAyari, and
 * reapplies captions and hidden columns on every model reset. KolonlariSigdir sizes columns after
 * a read. BaslikSiralama passes a clicked field and direction to a caller that re-reads the list,
 * using the ORDER BY text SiralamaIfadesi builds. SiralanabilirListe keeps the current row across
 * a sort done by the view.
 */
#include "stock/common/ListeGorunumu.h"

#include "controls/Siralama.h"
#include "db/Database.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QHeaderView>
#include <QTableView>
#include <cmath>
#include <memory>

namespace tornaly::stock {

QString TurkceBicim::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.isNull())
        return {};
    // Precedence is converter, then date field, then number, so a field with a converter is never
    // shown as a date or number.
    if (auto it = cevirici.constFind(m_alan); it != cevirici.cend())
        return (*it)(value);
    if (tarihler.contains(m_alan)) {
        const QDate d = Query::toDate(value);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    const int t = value.typeId();
    if (t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong
        || t == QMetaType::UInt || t == QMetaType::ULongLong) {
        const double v = value.toDouble();
        QString f = paralar.contains(m_alan) ? MoneyDisplayFormat() : bicimler.value(m_alan);
        // Without a set format the value picks one: 5.0 gets ",0" and 5.25 gets ",0.00".
        if (f.isEmpty())
            f = std::floor(v) == v ? QStringLiteral(",0") : QStringLiteral(",0.00");
        return FormatMoney(v, f);
    }
    return QStyledItemDelegate::displayText(value, locale);
}

void TurkceBicim::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    const auto* m = qobject_cast<const BoundQueryModel*>(index.model());
    // displayText receives no index, so the field name is stored here first; the base call below
    // reads it when it asks displayText for the cell text.
    m_alan = m ? m->fieldName(index.column()) : QString();
    QStyledItemDelegate::initStyleOption(option, index);
    // The model shows its own text (a date with its clock, a number without
    // separators): dates and numbers are shown from the stored value.
    const QVariant deger = index.data(Qt::EditRole);
    const int t = deger.typeId();
    const bool sayi = t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int ||
                      t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong;
    if (!cevirici.contains(m_alan) && (sayi || tarihler.contains(m_alan)))
        option->text = displayText(deger, option->locale);
    if (!cevirici.contains(m_alan) && !tarihler.contains(m_alan)
        && (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong))
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

void ListeHazirla(QTableView* view, BoundQueryModel* model, const ListeAyari& ayar)
{
    auto* bicim = new TurkceBicim(view);
    bicim->bicimler = ayar.bicimler;
    bicim->tarihler = ayar.tarihler;
    bicim->cevirici = ayar.cevirici;
    bicim->paralar = ayar.paralar;
    // A sort on a column shown as words orders by the words.
    for (auto it = ayar.cevirici.cbegin(); it != ayar.cevirici.cend(); ++it)
        model->setShownText(it.key(), [f = it.value()](const QVariantList& v) { return f(v.value(0)); });
    view->setItemDelegate(bicim);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    // ayar is captured by copy, so the settings outlive the caller's ListeAyari; the lambda runs
    // now and again on each reset, since a new statement can change the columns.
    auto uygula = [view, model, ayar] {
        QStringList caps;
        for (int c = 0; c < model->columnCount(); ++c)
            caps << ayar.basliklar.value(model->fieldName(c), model->fieldName(c));
        model->setCaptions(caps);
        for (int c = 0; c < model->columnCount(); ++c)
            view->setColumnHidden(c, ayar.gizli.contains(model->fieldName(c), Qt::CaseInsensitive));
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, view, uygula);
    uygula();
}

void KolonlariSigdir(QTableView* view)
{
    auto* h = view->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    view->resizeColumnsToContents();
    int widest = -1, w = 0;
    for (int c = 0; c < h->count(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        // Content width plus 12 pixels, capped at 320, so one long value cannot widen a column
        // without bound.
        h->resizeSection(c, qMin(h->sectionSize(c) + 12, 320));
        // The text column whose values (not its caption) are widest takes the
        // rest of the width, so a long name is not squeezed by a short code.
        const QVariant v = view->model()->index(0, c).data(Qt::EditRole);
        const int icerik = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c);
        // The type comes from row 0 only; an empty list gives an invalid value, so no column
        // stretches.
        if (v.typeId() == QMetaType::QString && icerik > w) {
            w = icerik;
            widest = c;
        }
    }
    // With last-section stretch off, the chosen text column is the only one that fills the spare
    // width.
    h->setStretchLastSection(false);
    if (widest >= 0)
        h->setSectionResizeMode(widest, QHeaderView::Stretch);
}

void BaslikSiralama(QTableView* view, BoundQueryModel* model,
                    std::function<void(const QString& alan, bool azalan)> sirala)
{
    auto* h = view->horizontalHeader();
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(true);
    h->setSortIndicator(-1, Qt::AscendingOrder);
    KendiSiralar(view);
    QObject::connect(h, &QHeaderView::sectionClicked, view, [h, model, sirala](int c) {
        // The direction is the one the header shows at the time of the click, and the indicator is
        // set to that same order after the caller has re-read the list.
        const bool azalan = h->sortIndicatorOrder() == Qt::DescendingOrder;
        const QString alan = model->fieldName(c);
        sirala(alan, azalan);
        h->setSortIndicator(c, azalan ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

namespace {
QVariantList satirDegerleri(const QAbstractItemModel* m, int r)
{
    QVariantList l;
    for (int c = 0; r >= 0 && c < m->columnCount(); ++c)
        l << m->index(r, c).data(Qt::EditRole);
    return l;
}
} // namespace

void SiralanabilirListe(QTableView* view)
{
    SiralanabilirYap(view);
    QAbstractItemModel* model = view->model();
    // The current row's values as the list is read again, found after the sort.
    auto onceki = std::make_shared<QVariantList>();
    // This runs before every reset, not only sorts, so onceki holds the row that was current just
    // before the latest re-read.
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, view, [view, model, onceki] { // unguarded: ui only
        *onceki = satirDegerleri(model, view->currentIndex().row());
    });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view, Guarded([view, model, onceki] {
        // A current index that survived the reset needs nothing, and an empty model has no row to
        // go to.
        if (view->currentIndex().isValid() || model->rowCount() == 0)
            return;
        int satir = 0;
        // Rows are matched on all their values; with no match or nothing saved, the first row is
        // used.
        for (int r = 0; !onceki->isEmpty() && r < model->rowCount(); ++r)
            if (satirDegerleri(model, r) == *onceki) {
                satir = r;
                break;
            }
        int kolon = 0;
        // The first visible column is used, or the last column when all are hidden.
        while (kolon + 1 < model->columnCount() && view->isColumnHidden(kolon))
            ++kolon;
        view->setCurrentIndex(model->index(satir, kolon));
        view->scrollTo(view->currentIndex());
    }));
}

QString SiralamaIfadesi(const BoundQueryModel* model, const QString& alan, bool azalan, const QString& anahtar)
{
    // Only a plain identifier that is a column of the model is written into the statement;
    // anything else orders by the key alone.
    if (!model || model->columnOf(alan) < 0 || !Dialect::isPlainIdentifier(alan))
        return QStringLiteral("ORDER BY %1").arg(anahtar);
    const QString yon = azalan ? QStringLiteral(" DESC") : QString();
    const QString gosterilen = model->shownOrderExpr(alan);
    // The key follows as a tie-breaker: field "ad", descending, with key KOD and no shown-text
    // expression gives "ORDER BY AD DESC, KOD".
    return QStringLiteral("ORDER BY %1%2, %3").arg(gosterilen.isEmpty() ? alan.toUpper() : gosterilen, yon, anahtar);
}

} // namespace tornaly::stock
