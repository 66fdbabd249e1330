/*
 * Builds the frame every vehicle catalogue list shares and runs its keys, its footer and its pick.
 * The constructor builds the layout: the descendant's search row, then a read-only, single-row
 * grid over a BoundQueryModel, the count footer and the button row. A descendant fills its search
 * row and then calls runList, which loads the rows and fills the footer, either at once from rows
 * already read or later through the background reader m_sayim. "&Seç" and "&Sil" both act on
 * currentRow. Keys come through eventFilter, which is installed on the grid at construction and on
 * the other focusable widgets only at the first showEvent, after the descendant has added them.
 */
#include "workshop/vehicles/forms/VehicleListBase.h"
#include "controls/KayitGezgini.h"
#include "db/KayitSurumu.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "controls/KayitGezgini.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "workshop/vehicles/Vehicles.h"
#include "context/SessionContext.h"
#include "db/Dialect.h"
#include "export/TableExport.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::workshop {

VehicleListBase::VehicleListBase(SessionContext& ctx, int mode, QWidget* parent, BoundQueryModel* liste)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode)
{
    // One background reader, owned by the dialog and reused by every runList; sayimiBekle waits on
    // it.
    m_sayim = new TArkaOkuma(this);
    auto* lay = new QVBoxLayout(this);
    SearchRow = new QHBoxLayout;
    lay->addLayout(SearchRow);
    // A model passed in is reparented, so the dialog owns it whether or not it built it.
    Liste = liste ? liste : new BoundQueryModel(this);
    Liste->setParent(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(Liste);
    SiralanabilirYap(Grid);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->verticalHeader()->hide();
    // Enter and Insert on the grid are handled in eventFilter.
    Grid->installEventFilter(this);
    lay->addWidget(Grid, 1);
    LblSayi = new QLabel(QStringLiteral("Kayıt Sayısı : 0"), this);
    LblSayi->setObjectName(QStringLiteral("LblSayi"));
    lay->addWidget(LblSayi);

    auto* buttons = new QHBoxLayout;
    // Each button has autoDefault turned off, so a focused button never becomes the dialog's
    // default and Enter is not turned into its click.
    auto make = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    make(BtnYeni, "BtnYeni", QStringLiteral("&Yeni"));
    make(BtnDuzenle, "BtnDuzenle", QStringLiteral("&Düzenle"));
    make(BtnSil, "BtnSil", QStringLiteral("Si&l"));
    buttons->addStretch(1);
    make(BtnSec, "BtnSec", QStringLiteral("&Seç"));
    make(BtnExcel, "BtnExcel", QStringLiteral("Excele Aktar"));
    make(BtnKapat, "BtnKapat", QStringLiteral("&Kapat"));
    lay->addLayout(buttons);
    // "&Seç" shows only in modes 1–4 and 6 and up; modes 0 and 5, and any negative mode, hide it.
    BtnSec->setVisible(mode >= 1 && mode != 5);

    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] { BtnYeniClick(); }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { BtnDuzenleClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] { BtnSecClick(); }));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { BtnExcelClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // isHidden rather than isVisible: it reflects only the explicit setVisible above, so the
    // choice also holds while the dialog is not yet shown.
    connect(Grid, &QTableView::doubleClicked, this, Guarded([this] {
        if (!BtnSec->isHidden())
            BtnSecClick();
        else if (BtnDuzenle->isEnabled())
            BtnDuzenleClick();
    }));
    resize(980, 560);
}

// Column names are upper-cased, so descendants and keyColumn can look values up without caring how
// the driver spells them.
QVariantMap VehicleListBase::currentRow() const
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return {};
    const QSqlRecord rec = Liste->record(i.row());
    QVariantMap row;
    for (int c = 0; c < rec.count(); ++c)
        row.insert(rec.fieldName(c).toUpper(), rec.value(c));
    return row;
}

void VehicleListBase::runList(const QString& statement, const QVariantMap& binds, const QStringList& captions)
{
    m_captions = captions;
    Liste->setCaptions(captions);
    Liste->setStatement(m_db, statement, binds);
    Liste->open();
    // The footer text: caption, count, suffix. For example n = 42 without grouping gives "Kayıt
    // Sayısı : 42" followed by m_sayiEki. With no count yet, it is the caption alone and the
    // suffix is left out.
    const auto sayi = [this](std::optional<qint64> n) {
        return m_sayiBasligi + (!n           ? QString()
                                : m_sayiBinlik ? FormatMoney(double(*n), QStringLiteral(",0"))
                                               : QString::number(*n))
               + (n ? m_sayiEki : QString());
    };
    if (m_toplamlar.isEmpty()) {
        // A list read whole counts its rows; a longer one is counted by the
        // database off the window's thread once its first page shows.
        ListeSayisiniOku(*m_sayim, m_db, *Liste, [this, sayi](std::optional<qint64> n) { LblSayi->setText(sayi(n)); });
    } else {
        const auto yaz = [this, sayi](const BoundQueryModel::Totals& t) {
            QString metin = sayi(t.count);
            for (int i = 0; i < m_toplamlar.size(); ++i)
                metin += QStringLiteral("   ") + m_toplamlar.at(i).second + QStringLiteral(" : ") +
                         FormatMoney(t.sums.value(i), MoneyDisplayFormat());
            LblSayi->setText(metin);
        };
        QStringList alanlar;
        for (const auto& [alan, baslik] : m_toplamlar)
            alanlar << alan;
        // canFetchMore false means every row is already in the model, so there is no need to ask
        // the database.
        if (!Liste->canFetchMore()) {
            // A list read whole is summed from its rows at once.
            m_sayim->birak();
            BoundQueryModel::Totals t;
            t.count = Liste->rowCount();
            for (const QString& alan : alanlar) {
                const int kolon = Liste->columnOf(alan);
                double toplam = 0;
                for (int r = 0; r < Liste->rowCount(); ++r)
                    toplam += Liste->index(r, kolon).data(Qt::EditRole).toDouble();
                t.sums << toplam;
            }
            yaz(t);
        } else {
            // A longer list is counted and summed by the database off the
            // window's thread once its first page shows.
            LblSayi->setText(sayi(std::nullopt));
            // The totals statement is prepared here and copied into the lambda, which runs later
            // on the Db the reader hands in and then calls yaz with the result.
            const BoundQueryModel::TotalsRead oku = Liste->totalsRead(alanlar);
            m_sayim->baslatDeger<BoundQueryModel::Totals>(m_db, [oku](const Db& own) { return oku.run(own); }, yaz);
        }
    }
    Grid->resizeColumnsToContents();
    // Row 0 is made current, so "&Düzenle", "&Sil" and "&Seç" have a row without a click.
    if (Liste->rowCount() > 0)
        Grid->setCurrentIndex(Liste->index(0, 0));
}

void VehicleListBase::sayimiBekle()
{
    m_sayim->bekle();
}

bool VehicleListBase::locate(const QString& column, const QString& text)
{
    const int col = Liste->columnOf(column);
    if (col < 0)
        return false;
    // Both sides are trimmed and upper-cased with Turkish rules, so typing " hb " looks for rows
    // starting with "HB".
    const QString wanted = Dialect::turkishUpper(text.trimmed());
    // Every row is fetched first, so a match beyond the first page is still found. On a long list
    // this reads all of it.
    Liste->fetchAll();
    for (int r = 0; r < Liste->rowCount(); ++r) {
        const QString v = Dialect::turkishUpper(Liste->data(Liste->index(r, col)).toString().trimmed());
        // A prefix match: the first row that matches wins.
        if (v.startsWith(wanted)) {
            Grid->setCurrentIndex(Liste->index(r, col));
            Grid->scrollTo(Grid->currentIndex());
            return true;
        }
    }
    return false;
}

void VehicleListBase::BtnSecClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // The key is trimmed, so padding in the stored value does not reach the caller of result().
    m_result = row.value(keyColumn()).toString().trimmed();
    accept();
}

void VehicleListBase::BtnExcelClick()
{
    GridExport(QStringLiteral("E"), Grid, true);
}

bool VehicleListBase::aracSil(const QString& saseNo, const QString& soru, MsgIcon simge, MsgButtons dugmeler)
{
    const QString sase = saseNo.trimmed();
    if (sase.isEmpty())
        return false;
    // Yes is the default button. Any other answer (No, Cancel or closing the box) deletes nothing.
    if (Messages().show(simge, soru, dugmeler, MsgYes, {}) != MsgYes)
        return false;
    // AracSil answers with its refusal text, which is empty when the vehicle was deleted.
    return silindi(AracSil(m_db, sase));
}

QHBoxLayout* VehicleListBase::gezginEkle()
{
    auto* gezgin = new QHBoxLayout;
    KayitGezginiKur(Grid, gezgin);
    gezgin->addStretch(1);
    // Relies on the dialog's layout being the QVBoxLayout built in the constructor. The navigator
    // goes right under the grid, above the count.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->insertLayout(lay->indexOf(Grid) + 1, gezgin);
    return gezgin;
}

bool VehicleListBase::silindi(const QString& red)
{
    if (red.isEmpty())
        return true;
    // Every refusal is shown, but only the "already deleted" text counts as gone. A code in use
    // returns false.
    Messages().show(MsgIcon::Information, red, MsgCancel, MsgCancel, {});
    // A row another workstation deleted is gone all the same: the list is read again.
    return red == KayitSilinmisMesaji();
}

void VehicleListBase::showEvent(QShowEvent* e)
{
    // The descendants add their search fields and buttons after this frame
    // is built: Insert starts a new row wherever the focus is, as on the grid.
    if (!m_aramaTuslari) {
        // The flag stops a second showing from installing the filter twice.
        m_aramaTuslari = true;
        // The grid and its children are left out because the grid's own branch in eventFilter
        // handles Insert.
        for (QWidget* w : findChildren<QWidget*>())
            if (w != Grid && !Grid->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
                w->installEventFilter(this);
    }
    QDialog::showEvent(e);
}

bool VehicleListBase::eventFilter(QObject* o, QEvent* e)
{
    // Insert starts a new row from the grid, the search fields and the buttons alike.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Insert && o != Grid
        && o->isWidgetType() && isAncestorOf(static_cast<QWidget*>(o)) && BtnYeni->isEnabled()) {
        BtnYeniClick();
        return true;
    }
    if (o == Grid && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Guard is called directly here because this code does not pass through a Guarded
            // connection.
            Guard([this] {
                if (!BtnSec->isHidden())
                    BtnSecClick();
                else if (BtnDuzenle->isEnabled())
                    BtnDuzenleClick();
            });
            // The key is consumed, so the grid does not also move its current row on Enter.
            return true;
        }
        if (k->key() == Qt::Key_Insert && BtnYeni->isEnabled()) {
            BtnYeniClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tornaly::workshop
