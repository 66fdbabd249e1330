/*
 * A list window over one SQL statement: a search line, a filter strip, a strip for grouping by a
 * column, a grid, a totals line and buttons. The statement's lines in TableBrSql, with the filter
 * conditions added by listeSql, are opened in TableBr, a paged query model that every column
 * lookup goes through. The grid shows TableBr itself, a grouping model over it, or the row-editing
 * model wrapped around either. Rows edited in the grid go through TSatirDuzenleme and the kind's
 * SatirDuzenleyici. Any step that reopens, reorders or regroups the list first calls
 * satirdanCikilabilir, so unsaved typing is saved or dropped. Opened modally with the select
 * button shown, the window returns the picked row's key through createform.
 */
#include "browse/brListe.h"
#include "browse/DuzenlemeModeli.h"
#include "browse/GrupluModel.h"

#include "dialogs/MesajGoster.h"
#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/IzgaraDokum.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "messages/Messages.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tornaly {

// Widgets are built top to bottom. The filter strip is filled before the grid exists because it
// reads only the filter conditions. The group strip is filled once TableBr exists.
TFormListeBr::TFormListeBr(const Db& db, QWidget* parent) : DuzenlemeDiyalogu(parent), m_db(db)
{
    setObjectName(QStringLiteral("FormListeBr"));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Aranan Değer"), this));
    Tanim = new QLineEdit(this);
    Tanim->setObjectName(QStringLiteral("Tanim"));
    // Enter in the search box is handled in eventFilter, on the key's release.
    Tanim->installEventFilter(this);
    top->addWidget(Tanim, 1);
    top->addWidget(new QLabel(QStringLiteral("Aramak İstenilen "), this));
    Alan = new QLineEdit(this);
    Alan->setObjectName(QStringLiteral("Alan"));
    // The search column is set only through setSearchColumn, by a click on a cell or by the key
    // field.
    Alan->setReadOnly(true);
    top->addWidget(Alan);
    Filtre = new QToolButton(this);
    Filtre->setObjectName(QStringLiteral("Filtre"));
    Filtre->setText(QStringLiteral("..."));
    top->addWidget(Filtre);
    top->addWidget(new QLabel(QStringLiteral("Sıralanan Alan"), this));
    SortField = new QLabel(this);
    SortField->setObjectName(QStringLiteral("SortField"));
    top->addWidget(SortField);
    btnSelect = new QPushButton(QStringLiteral("&Seç"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    // Shown only by hazirla or applyMode, when the list is opened for picking.
    btnSelect->hide();
    top->addWidget(btnSelect);
    lay->addLayout(top);
    FiltreKutusu = new QWidget(this);
    FiltreKutusu->setObjectName(QStringLiteral("FiltreKutusu"));
    auto* filtreLay = new QHBoxLayout(FiltreKutusu);
    filtreLay->setContentsMargins(0, 0, 0, 0);
    lblFiltre = new QLabel(FiltreKutusu);
    lblFiltre->setObjectName(QStringLiteral("lblFiltre"));
    filtreLay->addWidget(lblFiltre, 1);
    btnFiltreOzellestir = new QPushButton(QStringLiteral("Özelleştir..."), FiltreKutusu);
    btnFiltreOzellestir->setObjectName(QStringLiteral("btnFiltreOzellestir"));
    btnFiltreOzellestir->setAutoDefault(false);
    filtreLay->addWidget(btnFiltreOzellestir);
    btnFiltreTemizle = new QPushButton(QStringLiteral("Filtreyi Temizle"), FiltreKutusu);
    btnFiltreTemizle->setObjectName(QStringLiteral("btnFiltreTemizle"));
    btnFiltreTemizle->setAutoDefault(false);
    filtreLay->addWidget(btnFiltreTemizle);
    lay->addWidget(FiltreKutusu);
    filtreKutusunuGoster();
    GrupSeridi = new QFrame(this);
    GrupSeridi->setObjectName(QStringLiteral("GrupSeridi"));
    GrupSeridi->setFrameShape(QFrame::StyledPanel);
    auto* seritLay = new QHBoxLayout(GrupSeridi);
    seritLay->setContentsMargins(4, 2, 4, 2);
    GrupKolonu = new QLabel(GrupSeridi);
    GrupKolonu->setObjectName(QStringLiteral("GrupKolonu"));
    GrupKolonu->setFrameShape(QFrame::Box);
    GrupKolonu->setMargin(2);
    GrupKolonu->setCursor(Qt::OpenHandCursor);
    // The grouped column's label can be dragged off the strip to remove the grouping (see
    // eventFilter).
    GrupKolonu->installEventFilter(this);
    seritLay->addWidget(GrupKolonu);
    lblGrupSeridi = new QLabel(GrupSeridi);
    lblGrupSeridi->setObjectName(QStringLiteral("lblGrupSeridi"));
    seritLay->addWidget(lblGrupSeridi, 1);
    lay->addWidget(GrupSeridi);

    // TableBr stays the source of every column name, caption and value, even when the grid shows a
    // grouping or editing model over it.
    TableBr = new BoundQueryModel(this);
    // A reopened list gives the header new sections: what the user made of them is kept.
    connect(TableBr, &QAbstractItemModel::modelAboutToBeReset, this, Guarded([this] {
        // The layout is captured only while the header's sections still match this model's
        // columns. openTable puts it back after each later open.
        if (TableBr->columnCount() > 0 && dbgridbr->horizontalHeader()->count() == TableBr->columnCount())
            m_oturumDuzeni = CaptureGridLayout(dbgridbr);
    }));
    dbgridbr = new QTableView(this);
    dbgridbr->setObjectName(QStringLiteral("dbgridbr"));
    dbgridbr->setModel(TableBr);
    dbgridbr->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells cannot be typed in until duzenlemeyiKur sets edit triggers for a list with a row
    // editor.
    dbgridbr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list is ordered by the database (a header click reopens it in the
    // column's order), not by the view over the rows read so far.
    dbgridbr->setSortingEnabled(false);
    dbgridbr->horizontalHeader()->setSectionsClickable(true);
    dbgridbr->horizontalHeader()->setSortIndicatorShown(false);
    connect(dbgridbr->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded(this, &TFormListeBr::SortColumnClick));
    KendiSiralar(dbgridbr);
    // Enter, Insert and Ctrl+Delete on the grid are handled in eventFilter before the view sees
    // them.
    dbgridbr->installEventFilter(this);
    dbgridbr->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgridbr->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, Guarded([this](const QPoint& p) {
        // The menu is built again on each request so its check boxes follow the columns' current
        // visibility. WA_DeleteOnClose frees it after use.
        QMenu* m = kolonMenusu(this, dbgridbr->horizontalHeader()->logicalIndexAt(p));
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(dbgridbr->horizontalHeader()->mapToGlobal(p));
    }));
    // Presses and moves on the header feed the drag of a column onto the group strip.
    dbgridbr->horizontalHeader()->viewport()->installEventFilter(this);
    // The connection holds for the selection model the grid has now. gridModeliniKur and
    // duzenlemeyiKur connect again whenever the grid gets a new one.
    connect(dbgridbr->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { emit gecerliSatirDegisti(); }));
    lay->addWidget(dbgridbr, 1);
    grupSeridiniGoster();
    lblTotals = new QLabel(this);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    lblTotals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotals->hide();
    lay->addWidget(lblTotals);

    auto* bottom = new QHBoxLayout;
    // The helper captures the bottom layout by reference and is used only while the constructor
    // runs.
    auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        bottom->addWidget(b);
    };
    button(btnNew, "btnNew", QStringLiteral("Yeni"));
    button(btnEdit, "btnEdit", QStringLiteral("&Değiştir"));
    button(btnDelete, "btnDelete", QStringLiteral("Kayıt Sil"));
    button(btnPrint, "btnPrint", QStringLiteral("Yazdır"));
    button(btnExport, "btnExport", QStringLiteral("Excele Aktar"));
    bottom->addStretch();
    button(btnClose, "btnClose", QStringLiteral("Kapat"));
    btnClose->setToolTip(QStringLiteral("Alt-F4"));
    lay->addLayout(bottom);

    PopupMenuListeBr = new QMenu(this);
    PopupMenuListeBr->setObjectName(QStringLiteral("PopupMenuListeBr"));
    auto* dbg = PopupMenuListeBr->addAction(QStringLiteral("debug"));
    dbg->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+D")));
    dbg->setVisible(false);
    // In debug mode, search() shows the statement text before it opens the list.
    connect(dbg, &QAction::triggered, this, Guarded([this] { debug = !debug; }));
    // A hidden entry is disabled and its key never fires: the key lives on
    // an action of the form itself.
    auto* dbgTus = new QAction(this);
    dbgTus->setObjectName(QStringLiteral("debugTusu"));
    dbgTus->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+D")));
    dbgTus->setShortcutContext(Qt::WindowShortcut);
    addAction(dbgTus);
    connect(dbgTus, &QAction::triggered, this, Guarded([this] { debug = !debug; }));

    // search() writes its condition into the fourth line. listeSql adds the filter conditions to
    // the line that starts with WHERE.
    TableBrSql.lines = {QStringLiteral("SELECT *"), QString(), QStringLiteral("WHERE 1=1"), QString()};

    connect(btnNew, &QPushButton::clicked, this, Guarded(this, &TFormListeBr::btnNewClick));
    connect(btnEdit, &QPushButton::clicked, this, Guarded(this, &TFormListeBr::btnEditClick));
    connect(btnSelect, &QPushButton::clicked, this, Guarded(this, &TFormListeBr::btnSelectClick));
    connect(btnPrint, &QPushButton::clicked, this, Guarded(this, &TFormListeBr::btnPrintClick));
    connect(btnExport, &QPushButton::clicked, this, Guarded(this, &TFormListeBr::btnExportClick));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    connect(Filtre, &QToolButton::clicked, this, Guarded(this, &TFormListeBr::FiltreClick));
    connect(btnFiltreOzellestir, &QPushButton::clicked, this, Guarded(this, &TFormListeBr::FiltreOzellestirClick));
    connect(btnFiltreTemizle, &QPushButton::clicked, this, Guarded(this, &TFormListeBr::FiltreTemizleClick));
    // A single click makes the clicked column the search column.
    connect(dbgridbr, &QTableView::clicked, this, Guarded([this](const QModelIndex& idx) {
        setSearchColumn(TableBr->fieldName(idx.column()));
    }));
    // With the select button shown, a double click picks the row. Otherwise it edits, when editing
    // is allowed.
    connect(dbgridbr, &QTableView::doubleClicked, this, Guarded([this] {
        if (!btnSelect->isHidden())
            btnSelectClick();
        else if (btnEdit->isEnabled())
            btnEdit->click();
    }));
}

TFormListeBr::~TFormListeBr() = default;

// Every open goes through here: initial, refresh, search, sort and grouping all reopen TableBr
// from listeSql.
void TFormListeBr::openTable()
{
    // listeSql throws IslemReddi when a filter is set on a statement without a WHERE line. Callers
    // wrap the open in Guard.
    const SqlText sql = listeSql();
    TableBr->setStatement(m_db, sql.text(), sql.binds);
    // The key settles the order of rows the list's own order leaves tied.
    TableBr->setOrderKeys(key_field.isEmpty() ? QStringList() : QStringList{key_field});
    TableBr->open();
    learnKinds();
    refreshTotals();
    // On later opens, the layout captured at the model's reset is put back without its grouping
    // and sorting parts, which m_grup and TableBr's sort hold.
    if (m_duzenYuklendi && !m_oturumDuzeni.isEmpty()) {
        RestoreFlags yerlesim;
        yerlesim.grouping = false;
        yerlesim.sorting = false;
        ApplyGridLayout(dbgridbr, m_oturumDuzeni, yerlesim);
    }
    // The saved layout for this form's objectName is restored once, on the first open that has
    // columns. m_duzenYuklendi is set before grupla, because grupla reopens the list through
    // tablerefresh and would otherwise restore again. A saved group column that is not in the list
    // is cleared, so it is not saved again.
    if (!m_duzenYuklendi && TableBr->columnCount() > 0) {
        RestoreGridLayout(objectName(), dbgridbr, {});
        m_duzenYuklendi = true;
        const QString grup = dbgridbr->property(GroupFieldProperty).toString();
        if (!grup.isEmpty() && TableBr->columnOf(grup) >= 0)
            grupla(grup);
        else
            dbgridbr->setProperty(GroupFieldProperty, QString());
    }
    // Captions come with the open list: show the search column's again, and
    // the key's as the order of a list no header click or group ordered.
    const int col = TableBr->columnOf(aramaKolonu);
    if (col >= 0)
        Alan->setText(TableBr->headerData(col, Qt::Horizontal).toString());
    const int anahtar = TableBr->columnOf(key_field);
    // The key's caption names the order only while no column sort and no group order the list.
    if (anahtar >= 0 && TableBr->sortColumn() < 0 && !m_grup)
        SortField->setText(TableBr->headerData(anahtar, Qt::Horizontal).toString());
}

void TFormListeBr::SortColumnClick(int column)
{
    // A click outside the columns (-1) does nothing.
    if (column < 0 || column >= TableBr->columnCount())
        return;
    // A grouped list keeps its group column's order; that column's click turns it round.
    if (m_grup && column != m_grup->grupKolonu())
        return;
    // Reordering reads the list again, so an unsaved edited row must be saved or dropped first.
    if (!satirdanCikilabilir())
        return;
    // A second click on the sorted column turns its order round.
    const Qt::SortOrder order = TableBr->sortColumn() == column && TableBr->sortOrder() == Qt::AscendingOrder
        ? Qt::DescendingOrder
        : Qt::AscendingOrder;
    const int previousColumn = TableBr->sortColumn();
    const Qt::SortOrder previousOrder = TableBr->sortOrder();
    try {
        // If the reopen throws, the model's sort goes back to the previous column and order, and
        // the exception reaches the Guarded wrapper, which reports it.
        TableBr->sort(column, order);
    } catch (...) {
        // The list keeps the order it is shown in; the guard tells why.
        TableBr->setSort(previousColumn, previousOrder);
        throw;
    }
    auto* header = dbgridbr->horizontalHeader();
    // The indicator is shown only after the sorted open succeeded.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    SortField->setText(TableBr->headerData(column, Qt::Horizontal).toString());
    // The first row is made current in the sorted column.
    if (TableBr->rowCount() > 0)
        setCurrentSourceRow(0, column);
}

void TFormListeBr::setTotals(const QStringList& fields, const SessionContext& ctx)
{
    setTotals(fields, ctx.ParaFormat);
}

// The fields and format are kept. A closed list gets its totals on the next openTable.
void TFormListeBr::setTotals(const QStringList& fields, const QString& paraFormat)
{
    m_totalFields = fields;
    m_paraFormat = paraFormat;
    if (TableBr->isOpen())
        refreshTotals();
}

void TFormListeBr::refreshTotals()
{
    // Cleared first, so a closed list keeps no sums from its last open.
    m_totals = {};
    if (!TableBr->isOpen()) {
        lblTotals->hide();
        return;
    }
    m_totals = TableBr->totals(m_totalFields);
    lblTotals->setText(ozetMetni(m_totals));
    lblTotals->show();
}

// Column kinds are learnt once per field name and kept across reopenings, unless fieldKinds
// declares them.
void TFormListeBr::learnKinds()
{
    // Computed columns have no declared type: the first row's values tell what they hold.
    const QSqlRecord rec = TableBr->record();
    const QSqlRecord first = TableBr->rowCount() > 0 ? TableBr->record(0) : QSqlRecord();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toUpper();
        if (m_learnedKinds.contains(name))
            continue;
        const auto type = QMetaType::Type(rec.field(i).metaType().id());
        const QVariant sample = first.isEmpty() ? QVariant() : first.value(i);
        // A text column whose first value is empty or null is left undecided, so a later open with
        // a value can decide. Until then setSearchColumn treats it as Metin.
        if (type == QMetaType::QString && (sample.isNull() || !sample.isValid()))
            continue;
        m_learnedKinds.insert(name, AramaTuruBelirle(type, sample));
    }
}

void TFormListeBr::setSearchColumn(const QString& field)
{
    if (field.isEmpty())
        return;
    const QString upper = field.toUpper();
    // fieldOrigins maps the upper-cased result field to the column named in the SQL condition.
    // Without an entry, the field name itself is used.
    aramaKolonu = fieldOrigins.value(upper, field);
    // A declared kind comes first, then a learnt one, then Metin.
    if (fieldKinds.contains(upper))
        aramaTuru = fieldKinds.value(upper);
    else
        aramaTuru = m_learnedKinds.value(upper, AramaTuru::Metin);
    const int col = TableBr->columnOf(field);
    // A field not in the open list shows its own name instead of a caption.
    Alan->setText(col >= 0 ? TableBr->headerData(col, Qt::Horizontal).toString() : field);
    Alan->setToolTip(aramaKolonu);
}

// The key field also becomes the search column, and its caption is shown as the order.
void TFormListeBr::setkeyfield(const QString& xkf)
{
    key_field = xkf;
    setSearchColumn(xkf);
    SortField->setText(Alan->text());
}

// A modal call returns the picked key only when the dialog was accepted. A modeless one returns
// nothing and frees itself on close.
QVariant TFormListeBr::createform(bool modal, bool secaktif, bool tableopen, bool btnvisible, bool tabledit)
{
    hazirla(secaktif, tableopen, btnvisible, tabledit);
    if (modal) {
        const TypeModal r = showandfree(true);
        return r.modalresult == QDialog::Accepted ? r.secimresult : QVariant();
    }
    showandfree(false);
    return {};
}

void TFormListeBr::hazirla(bool secaktif, bool tableopen, bool btnvisible, bool tabledit)
{
    // Buttons are settled before the row editor is built, and the editor is built before the first
    // open, so the first open already goes through the editing model.
    btnSelect->setVisible(secaktif);
    if (!btnvisible)
        disablebuttons();
    editable = tabledit;
    if (editable)
        duzenlemeyiKur();
    if (tableopen) {
        // A failing open is reported and the window is still shown, empty.
        Guard([this] { openTable(); });
        if (TableBr->rowCount() > 0)
            setCurrentSourceRow(0);
        // Set again after the open, so the search and order labels get the key column's caption.
        if (!key_field.isEmpty())
            setkeyfield(key_field);
    }
}

TypeModal TFormListeBr::showandfree(bool modal)
{
    TypeModal r;
    if (modal) {
        // secim was filled by btnSelectClick before accept().
        r.modalresult = exec();
        r.secimresult = secim;
        return r;
    }
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    return r;
}

// Turns the grid's current row into a row of TableBr, through the grouping model when there is
// one.
int TFormListeBr::currentRow() const
{
    const int row = dbgridbr->currentIndex().row();
    if (m_duzenModel && row >= 0 && row == m_duzenModel->yeniSatir())
        return -1; // the new record's row is no row of the list
    return m_grup ? m_grup->kaynakSatiri(row) : row;
}

QVariant TFormListeBr::currentValue(const QString& field) const
{
    const int row = currentRow();
    const int col = TableBr->columnOf(field);
    if (row < 0 || col < 0)
        return {};
    // EditRole gives the stored value, not the shown text.
    return TableBr->data(TableBr->index(row, col), Qt::EditRole);
}

void TFormListeBr::setkeyvalue(const QVariant& xval)
{
    // An argument with empty text means the current row's key. A null QVariant has empty text too.
    key_value = xval.toString().isEmpty() ? currentValue(key_field) : xval;
}

void TFormListeBr::locatekeyvalue(const QVariant& xval)
{
    Guard([&] { locate(xval); });
}

// Reads the list again, then moves to the row whose key matches. Without a target it moves to the
// last row, after fetching them all.
void TFormListeBr::locate(const QVariant& xval)
{
    tablerefresh();
    // A non-empty argument wins over the stored key_value.
    const QVariant target = !xval.toString().isEmpty() ? xval : key_value;
    int row = -1;
    if (target.isNull() || !target.isValid()) {
        TableBr->fetchAll();
        row = TableBr->rowCount() - 1;
    } else {
        const int col = TableBr->columnOf(key_field);
        // Rows are matched as text, so a key of 42 matches a stored "42". Without a key column in
        // the list, no row is searched.
        for (int r = 0; col >= 0; ++r) {
            // On reaching the end of the rows read so far, the next page is fetched. The search
            // stops when nothing more can be fetched or the fetch added no rows.
            if (r >= TableBr->rowCount()) {
                if (!TableBr->canFetchMore())
                    break;
                TableBr->fetchMore();
                if (r >= TableBr->rowCount())
                    break;
            }
            if (TableBr->data(TableBr->index(r, col), Qt::EditRole).toString() == target.toString()) {
                row = r;
                break;
            }
        }
    }
    if (row >= 0)
        setCurrentSourceRow(row);
}

bool TFormListeBr::newok() const
{
    return btnNew->isEnabled() && !btnNew->isHidden();
}

bool TFormListeBr::editok() const
{
    // A row without a key (a group heading, the new row) cannot be edited.
    const QVariant key = currentValue(key_field);
    return btnEdit->isEnabled() && !btnEdit->isHidden() && key.isValid() && !key.isNull();
}

bool TFormListeBr::deleteok(bool xdel)
{
    const QVariant key = currentValue(key_field);
    if (!btnDelete->isEnabled() || btnDelete->isHidden() || !key.isValid() || key.isNull())
        return false;
    // Asked even when the caller deletes the row itself (xdel false), and the answer is returned.
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return false;
    if (xdel)
        return deleteselected();
    return true;
}

void TFormListeBr::tablerefresh()
{
    TableBr->close();
    Guard([this] { openTable(); });
}

// Runs QSil in a transaction and reads the list again, even after a failed delete. It returns true
// only when no exception reached Guard.
bool TFormListeBr::deleteselected()
{
    if (QSil.isEmpty())
        return false;
    const bool deleted = Guard([this] {
        Transaction tx(m_db);
        Query q(m_db, QSil);
        // Each placeholder is bound to the current row's value of the field with the same name.
        // This has to happen before tablerefresh, which loses the current row.
        for (const QString& p : q.placeholders())
            q.bind(p, currentValue(p));
        q.exec();
        tx.commit();
    });
    tablerefresh();
    return deleted;
}

// Hides all buttons except select and close. izinleriGuncelle then takes grid editing away with
// the hidden new and edit buttons.
void TFormListeBr::disablebuttons()
{
    for (QPushButton* b : {btnNew, btnEdit, btnDelete, btnExport, btnPrint})
        b->hide();
    izinleriGuncelle();
}

void TFormListeBr::applyMode(int mode, const QString& hak)
{
    // The mode and the right string decide which commands are shown and enabled.
    const BrowseKomutlari k = BrowseKomutlariniBelirle(mode, hak);
    setProperty("Tag", k.tag);
    btnSelect->setVisible(k.secGorunur);
    btnSelect->setEnabled(k.secEtkin);
    btnNew->setEnabled(k.yeni);
    btnEdit->setEnabled(k.duzenle);
    btnDelete->setEnabled(k.sil);
    // The grid's edit and new permissions follow the buttons just set.
    izinleriGuncelle();
    if (k.aramaOdak)
        Tanim->setFocus();
}

// A failed search is reported by GuardOr as false. Any false result resets doubleenter, so the
// next Enter searches again.
bool TFormListeBr::TanimEnter()
{
    if (GuardOr(false, [this] { return search(); }))
        return true;
    doubleenter = false;
    return false;
}

// The first Enter searches. A second Enter with nothing typed in between moves focus to the grid.
// Other keys released in the box, and focus coming in, reset doubleenter.
bool TFormListeBr::search()
{
    if (doubleenter) {
        // The second Enter (nothing typed since) goes to the list, where
        // Enter picks.
        if (currentRow() < 0 && TableBr->rowCount() > 0)
            setCurrentSourceRow(0);
        dbgridbr->setFocus();
        return false;
    }
    if (!satirdanCikilabilir())
        return false;
    doubleenter = true;
    const QString text = Tanim->text();
    // An empty search would list every record, so it asks first.
    if (text.trimmed().isEmpty() && AskYesNoCancel(QStringLiteral("Tüm kayıtları görmek istiyor musunuz?")) != MsgYes)
        return false;
    // The condition is built for the database dialect and the search column's kind. An invalid one
    // carries its message in hata.
    const AramaKosulu k = AramaKosuluOlustur(m_db.dialect(), aramaTuru, aramaKolonu, text);
    if (!k.gecerli()) {
        ShowWarning(k.hata);
        doubleenter = false;
        return false;
    }
    // The list is closed before its statement changes.
    TableBr->close();
    // The fourth line must exist before it is written.
    while (TableBrSql.lines.size() < 4)
        TableBrSql.lines << QString();
    // Each search replaces the previous condition instead of adding to it.
    TableBrSql.lines[3] = k.kosul;
    // The previous search's ARANAN value is dropped, so a condition without that bind carries no
    // old value.
    TableBrSql.binds.remove(QStringLiteral("ARANAN"));
    for (auto it = k.binds.cbegin(); it != k.binds.cend(); ++it)
        TableBrSql.binds.insert(it.key(), it.value());
    if (debug)
        ShowTextPanel2(TableBrSql.text());
    // Unguarded here: a failure reaches TanimEnter's GuardOr.
    openTable();
    return true;
}

void TFormListeBr::btnSelectClick()
{
    if (btnSelect->isHidden() || !btnSelect->isEnabled())
        return;
    const QVariant key = currentValue(key_field);
    // currentRow() is negative on the new record's row and the key is invalid on a group heading.
    if (currentRow() < 0 || !key.isValid())
        return; // a group's heading row picks nothing
    // Read by showandfree after exec returns.
    secim = key;
    accept();
}

void TFormListeBr::btnPrintClick()
{
    Guard([this] { printGrid(dbgridbr); });
}

void TFormListeBr::printGrid(QTableView* grid)
{
    // Letter paper, landscape, half-inch margins, the header and footer a
    // quarter inch from the edges; the columns fitted to the width.
    report::IzgaraOnizle(grid, windowTitle(), QStringLiteral("FormListeBr"),
                         {QPageSize::Letter, QMarginsF(12.7, 12.7, 12.7, 12.7), 6.35});
}

void TFormListeBr::btnExportClick()
{
    // The export writes every row, not the pages read so far: once the file
    // is chosen, one statement reads the rest (a cancelled export reads nothing).
    Guard([this] { GridExport(QStringLiteral("E"), dbgridbr, true); });
}

void TFormListeBr::FiltreClick()
{
    // The dialog starts from one condition on the search column made of the
    // typed text: a number equal to it, the last 30 days, a text starting with it.
    if (aramaTuru == AramaTuru::Yok)
        return;
    FiltreKosulu k;
    k.kolon = aramaKolonu;
    k.tur = aramaTuru;
    // If several fields match the column, the last one's name and caption are used.
    for (const FiltreAlani& a : filtreAlanlari())
        if (a.kolon.compare(aramaKolonu, Qt::CaseInsensitive) == 0) {
            k.alan = a.alan;
            k.baslik = a.baslik;
        }
    if (k.alan.isEmpty())
        k.alan = k.baslik = aramaKolonu;
    const QString text = Tanim->text().trimmed();
    switch (aramaTuru) {
    case AramaTuru::Sayisal: {
        // Unreadable text gives 0. The value is written with up to 15 significant digits and a
        // comma as the decimal mark, e.g. 12.5 becomes "12,5".
        double v = 0;
        if (!ParseMoney(text, &v))
            v = 0;
        k.islec = FiltreIslec::Esit;
        k.deger = QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        break;
    }
    case AramaTuru::Tarih: {
        // Between now and the same time 30 days earlier, as "dd.MM.yyyy HH:mm".
        const QDateTime simdi = QDateTime::currentDateTime();
        k.islec = FiltreIslec::Arasinda;
        k.deger = simdi.addDays(-30).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        k.deger2 = simdi.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        break;
    }
    default:
        k.islec = FiltreIslec::IleBaslar;
        k.deger = text;
        break;
    }
    filtreDialogu({k});
}

void TFormListeBr::FiltreOzellestirClick()
{
    // The dialog starts from the conditions in force.
    filtreDialogu(m_filtre);
}

void TFormListeBr::FiltreTemizleClick()
{
    // An empty list removes every condition and reopens the list.
    setFiltre({});
}

void TFormListeBr::filtreDialogu(const QList<FiltreKosulu>& kosullar)
{
    TFiltreDlg dlg(m_db.dialect(), filtreAlanlari(), kosullar, this);
    // A cancelled dialog changes nothing.
    if (dlg.exec() == QDialog::Accepted)
        setFiltre(dlg.kosullar());
}

QList<FiltreAlani> TFormListeBr::filtreAlanlari() const
{
    QList<FiltreAlani> out;
    // One entry per model column, in the model's order. Kinds are resolved as in setSearchColumn.
    for (int c = 0; c < TableBr->columnCount(); ++c) {
        FiltreAlani a;
        a.alan = TableBr->fieldName(c);
        const QString upper = a.alan.toUpper();
        a.baslik = TableBr->headerData(c, Qt::Horizontal).toString();
        a.kolon = fieldOrigins.value(upper, a.alan);
        a.tur = fieldKinds.contains(upper) ? fieldKinds.value(upper) : m_learnedKinds.value(upper, AramaTuru::Metin);
        out << a;
    }
    return out;
}

bool TFormListeBr::setFiltre(const QList<FiltreKosulu>& kosullar)
{
    // Filtering reopens the list, so an unsaved edited row must be dealt with first.
    if (!satirdanCikilabilir())
        return false;
    const AramaKosulu k = FiltreKosullariOlustur(m_db.dialect(), kosullar);
    // Invalid conditions are reported and the filter in force stays.
    if (!k.gecerli()) {
        ShowWarning(k.hata);
        return false;
    }
    const QList<FiltreKosulu> eskiFiltre = m_filtre;
    const AramaKosulu eskiSql = m_filtreSql;
    m_filtre = kosullar;
    m_filtreSql = k;
    // listeSql is run only to check that the statement can take the conditions. If it throws, the
    // previous filter is restored before the exception goes on.
    try {
        (void)listeSql();
    } catch (...) {
        m_filtre = eskiFiltre;
        m_filtreSql = eskiSql;
        throw;
    }
    filtreKutusunuGoster();
    tablerefresh();
    if (TableBr->rowCount() > 0)
        setCurrentSourceRow(0);
    return true;
}

void TFormListeBr::filtreKutusunuGoster()
{
    QStringList parcalar;
    for (const FiltreKosulu& k : std::as_const(m_filtre))
        parcalar << FiltreKosuluMetni(k);
    // Example: two conditions show as "Filtre: A ve B". The clear button is enabled only while a
    // condition is in force.
    lblFiltre->setText(parcalar.isEmpty() ? QStringLiteral("Filtre yok.")
                                          : QStringLiteral("Filtre: ") + parcalar.join(QStringLiteral(" ve ")));
    btnFiltreTemizle->setEnabled(!parcalar.isEmpty());
}

SqlText TFormListeBr::listeSql() const
{
    SqlText sql = TableBrSql;
    // Without filter conditions, the list's own statement is used unchanged.
    if (m_filtreSql.kosul.isEmpty())
        return sql;
    // The conditions follow the list's WHERE line, before its search and order lines.
    int yer = -1;
    // If several lines start with WHERE, the last one takes the conditions.
    for (int i = 0; i < sql.lines.size(); ++i)
        if (sql.lines.at(i).trimmed().startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive))
            yer = i;
    if (yer < 0)
        throw IslemReddi(QStringLiteral("Bu listede filtre kullanılamaz."));
    sql.lines[yer] += m_filtreSql.kosul;
    // A filter bind with the same name as a search bind replaces it.
    for (auto it = m_filtreSql.binds.cbegin(); it != m_filtreSql.binds.cend(); ++it)
        sql.binds.insert(it.key(), it.value());
    return sql;
}

QMenu* TFormListeBr::kolonMenusu(QWidget* parent, int section)
{
    auto* m = new QMenu(parent);
    m->setObjectName(QStringLiteral("KolonMenusu"));
    const QHeaderView* h = dbgridbr->horizontalHeader();
    // Columns are listed in the header's shown order. Each action toggles its own logical column.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        QAction* a = m->addAction(TableBr->headerData(logical, Qt::Horizontal).toString());
        a->setObjectName(QStringLiteral("kolon_") + TableBr->fieldName(logical));
        a->setCheckable(true);
        a->setChecked(!h->isSectionHidden(logical));
        connect(a, &QAction::toggled, this, Guarded([this, logical](bool on) {
            // The last shown column stays.
            int gorunen = 0;
            // With one column shown, unchecking it throws IslemReddi, which the Guarded wrapper
            // reports, and the column stays.
            for (int c = 0; c < TableBr->columnCount(); ++c)
                gorunen += dbgridbr->isColumnHidden(c) ? 0 : 1;
            if (!on && gorunen <= 1)
                throw IslemReddi(QStringLiteral("En az bir kolon gösterilmelidir."));
            dbgridbr->setColumnHidden(logical, !on);
        }));
    }
    m->addSeparator();
    QAction* secici = m->addAction(QStringLiteral("Kolon Seçici..."));
    secici->setObjectName(QStringLiteral("KolonSecici"));
    connect(secici, &QAction::triggered, this, Guarded(this, &TFormListeBr::KolonSeciciClick));
    m->addSeparator();
    // Grouping by a column is offered only when the menu was opened on a section.
    if (section >= 0 && section < TableBr->columnCount()) {
        QAction* grupla = m->addAction(QStringLiteral("Bu Kolona Göre Grupla"));
        grupla->setObjectName(QStringLiteral("Grupla"));
        const QString alan = TableBr->fieldName(section);
        connect(grupla, &QAction::triggered, this, Guarded([this, alan] { this->grupla(alan); }));
    }
    QAction* kaldir = m->addAction(QStringLiteral("Gruplamayı Kaldır"));
    kaldir->setObjectName(QStringLiteral("GruplamayiKaldir"));
    kaldir->setEnabled(m_grup != nullptr);
    connect(kaldir, &QAction::triggered, this, Guarded([this] { grupla(QString()); }));
    return m;
}

void TFormListeBr::setCurrentSourceRow(int row, int column)
{
    // A row of TableBr is turned into a grid row through the grouping model. A negative result
    // moves nothing.
    const int r = m_grup ? m_grup->satirOf(row) : row;
    if (r >= 0)
        dbgridbr->setCurrentIndex(dbgridbr->model()->index(r, column));
}

QString TFormListeBr::grupAlani() const
{
    return m_grup ? TableBr->fieldName(m_grup->grupKolonu()) : QString();
}

// An empty field removes the grouping. A field that is not in the list is ignored.
void TFormListeBr::grupla(const QString& alan)
{
    const int kolon = alan.isEmpty() ? -1 : TableBr->columnOf(alan);
    if (!alan.isEmpty() && kolon < 0)
        return;
    if (!satirdanCikilabilir())
        return;
    // A new model gives the header new sections: what the user made of them stays.
    const QList<GridColumnLayout> duzen = CaptureGridLayout(dbgridbr);
    RestoreFlags yerlesim;
    yerlesim.grouping = false;
    yerlesim.sorting = false;
    TGrupluModel* eski = m_grup;
    // The old grouping model is deleted only after the grid has its replacement, so the view never
    // refers to a freed model.
    m_grup = nullptr;
    // Old heading spans are cleared before BaslikSatirlariniYay lays out the new model's.
    dbgridbr->clearSpans();
    if (kolon >= 0) {
        m_grup = new TGrupluModel(TableBr, kolon, [this, alan](const QVariant& deger) { return grupOzeti(alan, deger); },
                                  this);
        BaslikSatirlariniYay(dbgridbr, m_grup);
        gridModeliniKur(m_grup);
        // The grouped list is ordered by the group column, ascending. tablerefresh below reopens
        // it in that order.
        TableBr->setSort(kolon, Qt::AscendingOrder);
        SortField->setText(TableBr->headerData(kolon, Qt::Horizontal).toString());
    } else {
        gridModeliniKur(TableBr);
        TableBr->setSort(-1);
        SortField->setText(Alan->text());
    }
    delete eski;
    ApplyGridLayout(dbgridbr, duzen, yerlesim);
    // Kept on the grid so the saved layout records the group column and openTable can restore it.
    dbgridbr->setProperty(GroupFieldProperty, kolon >= 0 ? TableBr->fieldName(kolon) : QString());
    dbgridbr->horizontalHeader()->setSortIndicatorShown(false);
    grupSeridiniGoster();
    tablerefresh();
    setCurrentSourceRow(0);
}

QString TFormListeBr::grupOzeti(const QString& alan, const QVariant& deger) const
{
    // The whole group's count and sums, whatever has been read of it.
    try {
        // GrupToplamlari counts and sums the whole group with the list's statement, not only the
        // rows fetched so far.
        return ozetMetni(GrupToplamlari(m_db, listeSql(), alan, deger, m_totalFields));
    } catch (const std::exception&) {
        // A heading is drawn while the grid paints: a summary that cannot be read is left out.
        return {};
    }
}

QString TFormListeBr::ozetMetni(const BoundQueryModel::Totals& t) const
{
    // Example: "Kayıt Sayısı: 12", followed by one "caption: sum" per total field, each separated
    // by four spaces.
    QStringList parts{QStringLiteral("Kayıt Sayısı: %1").arg(FormatMoney(double(t.count), QStringLiteral(",0")))};
    const QString para = m_paraFormat.isEmpty() ? MoneyDisplayFormat() : m_paraFormat;
    // Sums pair with m_totalFields by position. Extra fields or sums are left out.
    for (int i = 0; i < m_totalFields.size() && i < t.sums.size(); ++i) {
        const int col = TableBr->columnOf(m_totalFields.at(i));
        const QString caption = TableBr->headerData(col, Qt::Horizontal).toString();
        parts << QStringLiteral("%1: %2").arg(caption, FormatMoney(t.sums.at(i), para));
    }
    return parts.join(QStringLiteral("    "));
}

void TFormListeBr::KolonSeciciClick()
{
    TKolonSeciciDlg dlg(dbgridbr, this);
    dlg.exec();
}

bool TFormListeBr::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the search box is acted on at release. The press is swallowed so it never reaches
    // the dialog's default button.
    if (o == Tanim) {
        if (e->type() == QEvent::FocusIn)
            doubleenter = false;
        if (e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                TanimEnter();
            else
                doubleenter = false;
        }
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                return true; // not the dialog's default button
        }
    }
    if (o == dbgridbr && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys a cell being typed lets go of are the cell's.
        if (editable && acikHucre())
            return QDialog::eventFilter(o, e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter saves a row edited in the grid; otherwise it picks.
            if (m_satir && m_satir->degisti())
                satiriKaydet();
            else
                btnSelectClick();
            return true;
        }
        // Insert with no modifier adds a row. Ctrl+Delete deletes the current one.
        if (editable && m_duzenModel && k->key() == Qt::Key_Insert && k->modifiers() == Qt::NoModifier) {
            Guard([this] { satirEkle(); });
            return true;
        }
        if (editable && m_duzenModel && k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
            satiriSil();
            return true;
        }
    }
    // Dragging a column header onto the group strip, or the grouped column out of it.
    QWidget* baslik = dbgridbr->horizontalHeader()->viewport();
    if ((o == baslik || o == GrupKolonu) &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
         e->type() == QEvent::MouseButtonRelease)) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint global = me->globalPosition().toPoint();
        // A left press on the header or the group label marks a possible drag. The press is not
        // swallowed, so a plain click still sorts.
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
            surukBitir();
            QString alan;
            if (o == GrupKolonu) {
                alan = grupAlani();
            } else {
                const QHeaderView* h = dbgridbr->horizontalHeader();
                const int x = me->position().toPoint().x();
                // Example: for a section from x=100 to 180, a press at 102 is within 4 pixels of
                // its edge and starts no drag, while a press at 110 does.
                const int bolum = h->logicalIndexAt(x);
                // Not at a section's edge, where the header resizes it.
                const int sol = bolum >= 0 ? h->sectionViewportPosition(bolum) : 0;
                const int sag = bolum >= 0 ? sol + h->sectionSize(bolum) : 0;
                if (bolum >= 0 && x - sol > 4 && sag - x > 4)
                    alan = TableBr->fieldName(bolum);
            }
            if (!alan.isEmpty()) {
                m_surukKaynak = o;
                m_surukBaslangic = global;
                m_surukAlan = alan;
            }
        } else if (e->type() == QEvent::MouseMove && m_surukKaynak == o && (me->buttons() & Qt::LeftButton)) {
            // Dragging starts only after the mouse has moved the platform's drag distance. From
            // then on, moves are swallowed so the header does not move sections, and the strip is
            // highlighted while the mouse is over it.
            if (!m_surukleniyor && (global - m_surukBaslangic).manhattanLength() >= QApplication::startDragDistance()) {
                m_surukleniyor = true;
                static_cast<QWidget*>(o)->setCursor(Qt::ClosedHandCursor);
            }
            if (m_surukleniyor) {
                GrupSeridi->setAutoFillBackground(seritUstunde(global));
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease && m_surukKaynak == o) {
            const bool surukleniyordu = m_surukleniyor;
            const QString alan = m_surukAlan;
            surukBitir();
            if (surukleniyordu) {
                const bool ustunde = seritUstunde(global);
                // A header dropped on the strip groups by its column. The group label dropped off
                // the strip removes the grouping. Other drops do nothing.
                if (o == baslik && ustunde)
                    Guard([this, alan] { grupla(alan); });
                else if (o == GrupKolonu && !ustunde)
                    Guard([this] { grupla(QString()); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFormListeBr::surukBitir()
{
    // Puts back the cursor of whichever widget the drag started on, clears the drag state and
    // unhighlights the strip.
    if (m_surukleniyor && m_surukKaynak == GrupKolonu)
        GrupKolonu->setCursor(Qt::OpenHandCursor);
    else if (m_surukleniyor)
        dbgridbr->horizontalHeader()->viewport()->unsetCursor();
    m_surukKaynak = nullptr;
    m_surukAlan.clear();
    m_surukleniyor = false;
    GrupSeridi->setAutoFillBackground(false);
}

bool TFormListeBr::seritUstunde(const QPoint& global) const
{
    // A hidden strip never counts as under the mouse.
    return GrupSeridi->isVisible() && GrupSeridi->rect().contains(GrupSeridi->mapFromGlobal(global));
}

void TFormListeBr::grupSeridiniGoster()
{
    // The Highlight role is what the strip paints while eventFilter turns its background on during
    // a drag.
    GrupSeridi->setBackgroundRole(QPalette::Highlight);
    const QString alan = grupAlani();
    if (alan.isEmpty()) {
        GrupKolonu->hide();
        GrupKolonu->clear();
        lblGrupSeridi->setText(QStringLiteral("Gruplamak için bir kolon başlığını buraya sürükleyin."));
        return;
    }
    GrupKolonu->setText(TableBr->headerData(TableBr->columnOf(alan), Qt::Horizontal).toString());
    GrupKolonu->show();
    lblGrupSeridi->setText(QStringLiteral("Gruplamayı kaldırmak için kolonu şeridin dışına sürükleyin."));
}

void TFormListeBr::gridModeliniKur(QAbstractItemModel* m)
{
    // With an editing model, only its source changes and the grid keeps its row-guarding selection
    // model. Otherwise setModel gives the grid a new selection model, which needs the signal
    // again.
    if (m_duzenModel) {
        m_duzenModel->setSourceModel(m);
        return;
    }
    dbgridbr->setModel(m);
    connect(dbgridbr->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { emit gecerliSatirDegisti(); }));
}

// Runs once. It wraps the grid's current model in the editing model and puts a selection model in
// front that asks before the edited row is left.
void TFormListeBr::duzenlemeyiKur()
{
    if (m_duzenModel)
        return;
    // kayitTuru names the kind whose registered editor is used.
    m_duzenleyici = SatirDuzenleyiciOlustur(kayitTuru, m_db);
    if (!m_duzenleyici) {
        editable = false; // no editor for the kind: the list stays read-only
        return;
    }
    m_satir = std::make_unique<TSatirDuzenleme>(*m_duzenleyici);
    m_duzenModel = new TDuzenlemeModeli(
        *m_satir, [this](int row) { return satirAnahtari(row); },
        [this](int column) { return TableBr->fieldName(column); }, this);
    m_duzenModel->setSourceModel(dbgridbr->model());
    izinleriGuncelle();
    // The view does not delete a selection model it drops, so each replaced one is deleted here.
    QItemSelectionModel* eski = dbgridbr->selectionModel();
    dbgridbr->setModel(m_duzenModel);
    delete eski;
    eski = dbgridbr->selectionModel();
    // The guard lets the current row move only when satirBirak agrees, and a failure while leaving
    // counts as a refusal. It is told the edited row only while something typed is unsaved.
    auto* bekci = new TSatirBekcisi(
        m_duzenModel, [this](const QModelIndex& hedef) { return GuardOr(false, [&] { return satirBirak(hedef); }); },
        [this] { return m_satir && m_satir->degisti() ? m_duzenModel->duzenlenenSatir() : -1; }, dbgridbr);
    dbgridbr->setSelectionModel(bekci);
    delete eski;
    connect(bekci, &QItemSelectionModel::currentRowChanged, this, Guarded([this] { emit gecerliSatirDegisti(); }));
    // The list read again (a search, a save elsewhere): the row being edited stays the current one.
    connect(m_duzenModel, &QAbstractItemModel::modelReset, this, Guarded([this] {
        if (!m_satir->acik())
            return;
        if (const int r = m_duzenModel->duzenlenenSatir(); r >= 0)
            dbgridbr->setCurrentIndex(m_duzenModel->index(r, 0));
    }));
    // Cells open for typing on a double click, the edit key, or any key typed.
    dbgridbr->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

QWidget* TFormListeBr::acikHucre() const
{
    // The grid's cell editors are the shown children of its viewport.
    for (QWidget* w : dbgridbr->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            return w;
    return nullptr;
}

void TFormListeBr::izinleriGuncelle()
{
    if (m_duzenModel)
        m_duzenModel->setIzinler(btnEdit->isEnabled() && !btnEdit->isHidden(), newok());
}

QVariant TFormListeBr::satirAnahtari(int gridRow) const
{
    // Returns the key of the record shown on a grid row, or an invalid value for a heading, the
    // new record's row, or a null key.
    if (!m_duzenleyici || gridRow < 0)
        return {};
    const int row = m_grup ? m_grup->kaynakSatiri(gridRow) : gridRow;
    const int col = TableBr->columnOf(m_duzenleyici->anahtarAlani());
    if (row < 0 || row >= TableBr->rowCount() || col < 0)
        return {};
    const QVariant v = TableBr->data(TableBr->index(row, col), Qt::EditRole);
    return v.isNull() ? QVariant() : v;
}

int TFormListeBr::duzenlenebilirKolon(bool yeni, int tercih) const
{
    // The preferred column if it is shown and typeable, else the first such column in shown order,
    // else -1.
    const auto uygun = [&](int c) {
        return c >= 0 && c < TableBr->columnCount() && !dbgridbr->isColumnHidden(c) &&
               m_satir->alanIzni(TableBr->fieldName(c), yeni);
    };
    if (uygun(tercih))
        return tercih;
    const QHeaderView* h = dbgridbr->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        if (uygun(h->logicalIndex(v)))
            return h->logicalIndex(v);
    return -1;
}

void TFormListeBr::satirEkle()
{
    if (!editable || !m_duzenModel || !newok() || !satirdanCikilabilir())
        return;
    // A second Insert returns to the new row already being added instead of starting another.
    if (m_satir->durum() != TSatirDuzenleme::Durum::Ekleme) {
        m_satir->ekle();
        m_duzenModel->yeniSatirEkle();
    }
    const int kolon = duzenlenebilirKolon(true, 0);
    // With no typeable column, the new row becomes current in column 0 but no editor opens.
    const QModelIndex i = m_duzenModel->index(m_duzenModel->yeniSatir(), qMax(0, kolon));
    dbgridbr->setFocus();
    dbgridbr->setCurrentIndex(i);
    dbgridbr->scrollTo(i);
    if (kolon >= 0)
        dbgridbr->edit(i);
}

void TFormListeBr::btnNewClick()
{
    // On a list without a row editor, the button does nothing.
    if (editable)
        satirEkle();
}

void TFormListeBr::btnEditClick()
{
    if (editable)
        satiriDuzenle();
}

void TFormListeBr::satiriDuzenle()
{
    if (!editable || !m_duzenModel)
        return;
    // A cell already being typed stays as it is.
    if (acikHucre())
        return;
    const QModelIndex simdiki = dbgridbr->currentIndex();
    if (!simdiki.isValid())
        return;
    // The new record's row has no key yet, so it skips editok.
    const bool yeni = simdiki.row() == m_duzenModel->yeniSatir();
    if (!yeni && !editok())
        return;
    const int kolon = duzenlenebilirKolon(yeni, simdiki.column());
    dbgridbr->setFocus();
    if (kolon < 0)
        return;
    const QModelIndex i = m_duzenModel->index(simdiki.row(), kolon);
    dbgridbr->setCurrentIndex(i);
    dbgridbr->edit(i);
}

bool TFormListeBr::satiriSil()
{
    if (!editable || !m_duzenModel)
        return false;
    const int row = dbgridbr->currentIndex().row();
    // An unsaved new row is dropped without asking.
    if (row >= 0 && row == m_duzenModel->yeniSatir()) {
        satirVazgec(); // a new record not stored yet: its row goes
        return true;
    }
    const QVariant anahtar = satirAnahtari(row);
    if (!btnDelete->isEnabled() || btnDelete->isHidden() || !anahtar.isValid())
        return false;
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return false;
    // A refused delete is reported by Guard and the list stays as it was.
    if (!Guard([&] { m_satir->sil(anahtar); }))
        return false;
    if (m_satir->acik())
        satirVazgec();
    // Example: after deleting the last of 10 rows (row 9), the list has 9 rows and row 8 becomes
    // current.
    const int kaynak = currentRow();
    tablerefresh();
    if (TableBr->rowCount() > 0)
        setCurrentSourceRow(qBound(0, kaynak, TableBr->rowCount() - 1));
    return true;
}

void TFormListeBr::satirVazgec()
{
    if (!m_satir)
        return;
    // Drops the typing and tells the editing model that the row is no longer being edited.
    m_satir->vazgec();
    m_duzenModel->duzenlemeBitti();
}

// Returns false only when the save was refused. Then the message has been shown and the row keeps
// what was typed.
bool TFormListeBr::kaydet(const QVariant& sonraGidilecek)
{
    if (!m_satir || !m_satir->acik())
        return true;
    if (!m_satir->degisti()) {
        satirVazgec();
        return true;
    }
    QVariant anahtar;
    if (!Guard([&] { anahtar = m_satir->kaydet(); }))
        return false; // said; the row keeps what was typed
    m_duzenModel->duzenlemeBitti();
    // The list is read again and shows the saved record where it now stands.
    key_value = anahtar;
    // After a save, the list moves to the row the user was heading for, if one was given, else to
    // the saved record.
    locatekeyvalue(sonraGidilecek.isValid() ? sonraGidilecek : anahtar);
    return true;
}

bool TFormListeBr::satiriKaydet()
{
    return kaydet({});
}

bool TFormListeBr::satirSorusu(const QVariant& sonraGidilecek, bool* kaydedildi)
{
    if (kaydedildi)
        *kaydedildi = false;
    // Without a row editor there is never anything to ask about.
    if (!m_satir)
        return true;
    // SatirBirakilabilir receives the save and drop steps. kaydedildi tells the caller whether a
    // save happened.
    return SatirBirakilabilir(
        *m_satir, [&] { return kaydet(sonraGidilecek); }, [this] { satirVazgec(); }, kaydedildi);
}

bool TFormListeBr::satirdanCikilabilir()
{
    return satirSorusu({}, nullptr);
}

bool TFormListeBr::satirBirak(const QModelIndex& hedef)
{
    if (!m_satir || !m_satir->acik())
        return true;
    // Moving within the edited row needs no question.
    const int duzenlenen = m_duzenModel->duzenlenenSatir();
    if (hedef.isValid() && hedef.row() == duzenlenen)
        return true;
    bool kaydedildi = false;
    // The target's key is read before the save, because the save reads the list again and row
    // numbers can shift.
    if (!satirSorusu(hedef.isValid() ? satirAnahtari(hedef.row()) : QVariant(), &kaydedildi))
        return false;
    // After a save the list was read again and stands on the row asked for.
    return !kaydedildi;
}

// Returns false when the user keeps the window open to go on with an unsaved row.
bool TFormListeBr::kapanisSorusu()
{
    if (m_satir && m_satir->acik()) {
        // A cell still being typed counts as typed.
        if (QWidget* editor = acikHucre())
            QMetaObject::invokeMethod(dbgridbr, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        if (!satirdanCikilabilir())
            return false;
    }
    // The grid layout is saved only when the setting asks for it, and the list is closed last.
    if (IzgaraAyarSakla())
        SaveGridLayout(objectName(), dbgridbr);
    TableBr->close();
    return true;
}

} // namespace tornaly
