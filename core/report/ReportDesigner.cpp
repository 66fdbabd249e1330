/*
 * Runs the end-user designer over one stored report template, held whole in m_report and shown two
 * ways: a drawn page with a live preview, and a table tab listing bands, the chosen band's
 * elements and the data fields. Every edit, whether from the drawn page through step(), the band
 * height box, or a grid cell through cellChanged(), ends as a RaporAdimi on the undo stack
 * carrying full copies of the template before and after. Undo and redo copy one of them back and
 * call afterStep() to redraw both views. m_filling stops refills from counting as edits, and
 * m_fromTable stops a table edit from rebuilding the table under the cursor. load() and save()
 * read and write the template with a version check.
 */
#include "report/ReportDesigner.h"

#include "connection/DialogRunner.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/MoneyFormat.h"
#include "report/PageDesigner.h"
#include "report/RaporCikti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

namespace tornaly::report {

namespace {

// Grid column order; cellChanged tests kSol..kYuk as one range, so the four measure columns must
// stay next to each other, and kKolonSayisi must stay last as the column count.
enum Kolon { kTur, kAd, kSol, kUst, kGen, kYuk, kMetin, kBicim, kPunto, kKalin, kKolonSayisi };
// The index in its band of the element a row of the table shows (on the
// row's first cell): the rows may stand in another order than the band's.
constexpr int kOgeRol = Qt::UserRole + 1;

// A built-in layout's computed items cannot be stored: they become texts to fill in.
void storable(Band& b)
{
    // Only Expression elements with an empty expression string change; clearing expr drops the
    // computed function, so the element keeps just its text.
    for (Element& e : b.elements)
        if (e.kind == ElementKind::Expression && e.expression.isEmpty()) {
            e.kind = ElementKind::Label;
            e.expr = nullptr;
        }
}

// A step that leaves the template as it was (a text confirmed unchanged, an
// alignment chosen again) is no step: nothing is left unsaved by it.
bool sameDesign(const Report& a, const Report& b)
{
    // Two designs count as equal when they serialize to the same bytes, so anything the save does
    // not write is not compared.
    return SaveReportTemplate(a) == SaveReportTemplate(b);
}

} // namespace

// One change of the template: the whole template before and after it.
class RaporAdimi : public QUndoCommand {
public:
    // Copies owner.m_report as the "after" state, so the command must be built only once the
    // change is already in m_report.
    RaporAdimi(TRaporTasarim& owner, Report before, const QString& what)
        : QUndoCommand(what), m_owner(owner), m_before(std::move(before)), m_after(owner.m_report)
    {
    }
    // QUndoStack::push calls redo at once; m_done makes that first call only refresh, and every
    // later redo (after an undo) copies m_after back.
    void redo() override
    {
        // The first time the change is already made.
        if (!m_done)
            m_owner.m_report = m_after;
        m_done = false;
        m_owner.afterStep();
    }
    // Restores the whole template, not a single field, so any mix of changes made in one step is
    // undone together.
    void undo() override
    {
        m_owner.m_report = m_before;
        m_owner.afterStep();
    }

private:
    // The command refers back to the dialog; the stack is a child of the dialog, so commands go
    // away with it.
    TRaporTasarim& m_owner;
    Report m_before;
    Report m_after;
    bool m_done = true;
};

TRaporTasarim::TRaporTasarim(const Db& db, const TemplateHolder& holder, QWidget* parent)
    : DuzenlemeDiyalogu(parent), m_db(db), m_holder(holder)
{
    setObjectName(QStringLiteral("FormRaporTasarim"));
    setWindowTitle(holder.title.isEmpty() ? holder.name : holder.title);
    // The holder's sample data feeds the field list, the live preview, the full preview and the
    // field check on save; a holder without a data function gives an empty set.
    m_data = holder.data ? holder.data(db, {}) : PipelineSet{};
    m_undo = new QUndoStack(this);
    auto* lay = new QVBoxLayout(this);
    SekmeGorunum = new QTabWidget(this);
    SekmeGorunum->setObjectName(QStringLiteral("SekmeGorunum"));
    SekmeGorunum->addTab(kurSayfa(), QStringLiteral("Sayfa"));
    // Both tabs are built before the column fitting below, which reaches into SayfaTasarim and
    // GridOgeler, and load() runs last because it fills those widgets.
    SekmeGorunum->addTab(kurTablo(), QStringLiteral("Tablo"));
    // An element's text, name, format and size are kept in the design, held
    // whole in the template's column.
    const auto [tablo, kolon] = TemplateColumn(m_holder);
    KolonaSigdir(SayfaTasarim->EditMetin, m_db, tablo, kolon);
    for (int c : {kAd, kMetin, kBicim, kPunto})
        KolonaSigdir(GridOgeler, c, m_db, tablo, kolon);
    lay->addWidget(SekmeGorunum, 1);
    kurDugmeler(lay);
    load();
    // Fits a 1366 x 768 screen with the desktop's panel.
    resize(1300, 680);
}

QWidget* TRaporTasarim::kurSayfa()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    auto* ekle = new QHBoxLayout;
    ekle->addWidget(new QLabel(QStringLiteral("Öğe"), w));
    CmbOgeTuru = new QComboBox(w);
    CmbOgeTuru->setObjectName(QStringLiteral("CmbOgeTuru"));
    for (const auto& [kind, ad] : DesignKinds())
        CmbOgeTuru->addItem(ad, int(kind));
    ekle->addWidget(CmbOgeTuru);
    BtnOgeEkle = new QPushButton(QStringLiteral("Ekle"), w);
    BtnOgeEkle->setObjectName(QStringLiteral("BtnOgeEkle"));
    BtnOgeEkle->setToolTip(QStringLiteral("Seçili türde bir öğeyi son tıklanan banda ekler"));
    BtnOgeEkle->setAutoDefault(false);
    // An image needs a file chosen first, so that kind goes through addImage; the other kinds are
    // added straight to the current band.
    connect(BtnOgeEkle, &QPushButton::clicked, this, Guarded([this] {
        const auto k = ElementKind(CmbOgeTuru->currentData().toInt());
        if (k == ElementKind::Image)
            addImage();
        else
            addItem(k);
    }));
    ekle->addWidget(BtnOgeEkle);
    BtnOgeSil = new QPushButton(QStringLiteral("Seçileni Sil"), w);
    BtnOgeSil->setObjectName(QStringLiteral("BtnOgeSil"));
    BtnOgeSil->setAutoDefault(false);
    ekle->addWidget(BtnOgeSil);
    ekle->addStretch(1);
    lay->addLayout(ekle);
    auto* bolme = new QSplitter(Qt::Horizontal, w);
    // Edits made on the drawn page come back through step(), so they become undo steps exactly
    // like table edits and refresh the same views.
    SayfaTasarim = new TSayfaTasarim(m_report, *m_undo,
                                     [this](const QString& what, const std::function<void(Report&)>& change) { step(what, change); },
                                     bolme);
    CanliOnizleme = new TCanliOnizleme(m_data, bolme);
    bolme->addWidget(SayfaTasarim);
    bolme->addWidget(CanliOnizleme);
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 1);
    lay->addWidget(bolme, 1);
    connect(BtnOgeSil, &QPushButton::clicked, this, Guarded([this] { SayfaTasarim->deleteSelection(); }));
    // Selecting the row reruns fillItems; the previous flag value is put back rather than cleared,
    // so a selection made while a table step runs leaves that step's flag as it was.
    connect(SayfaTasarim, &TSayfaTasarim::bandChosen, this, [this](int b) { // unguarded: ui only
        const bool was = m_fromTable;
        m_fromTable = true;
        ListBantlar->setCurrentRow(b);
        m_fromTable = was;
    });
    // Turning the live view on draws the current template at once instead of waiting for the next
    // step.
    connect(CanliOnizleme->CBCanli, &QCheckBox::toggled, this, Guarded([this](bool on) {
        if (on)
            CanliOnizleme->draw(m_report, master());
    }));
    return w;
}

QWidget* TRaporTasarim::kurTablo()
{
    auto* w = new QWidget(this);
    auto* ust = new QHBoxLayout(w);
    auto* sol = new QVBoxLayout;
    sol->addWidget(new QLabel(QStringLiteral("Bantlar"), w));
    ListBantlar = new QListWidget(w);
    ListBantlar->setObjectName(QStringLiteral("ListBantlar"));
    // The list is made wide enough for a long band caption with its height, plus some room for the
    // frame and scroll bar.
    ListBantlar->setMinimumWidth(ListBantlar->fontMetrics().horizontalAdvance(QStringLiteral("Kolon Başlıkları (100.0 mm)")) + 24);
    sol->addWidget(ListBantlar, 1);
    sol->addWidget(new QLabel(QStringLiteral("Bant Yüksekliği (mm)"), w));
    SEYukseklik = new QDoubleSpinBox(w);
    SEYukseklik->setObjectName(QStringLiteral("SEYukseklik"));
    SEYukseklik->setRange(0, 300);
    SEYukseklik->setDecimals(1);
    sol->addWidget(SEYukseklik);
    ust->addLayout(sol);
    auto* orta = new QVBoxLayout;
    GridOgeler = new QTableWidget(0, kKolonSayisi, w);
    GridOgeler->setObjectName(QStringLiteral("GridOgeler"));
    GridOgeler->setHorizontalHeaderLabels({QStringLiteral("Tür"), QStringLiteral("Ad"), QStringLiteral("Sol"),
                                           QStringLiteral("Üst"), QStringLiteral("Genişlik"), QStringLiteral("Yükseklik"),
                                           QStringLiteral("Yazı / Alan / İfade"), QStringLiteral("Biçim"),
                                           QStringLiteral("Punto"), QStringLiteral("Kalın")});
    GridOgeler->horizontalHeader()->setSectionResizeMode(kMetin, QHeaderView::Stretch);
    // A header click sorts the items; the table keeps that order as it is
    // filled again after each change.
    SiralanabilirYap(GridOgeler);
    orta->addWidget(GridOgeler, 1);
    // The element buttons stand on two rows, so that the designer fits a 1366-px screen.
    auto* ekle = new QGridLayout;
    int sira = 0;
    // Buttons per row for the kinds plus the Sil button split over two rows: for example 10 kinds
    // give (10+2)/2 = 6, so 11 buttons lie as 6 and 5.
    const int satirBasina = int((DesignKinds().size() + 2) / 2);
    for (const auto& [kind, ad] : DesignKinds()) {
        auto* b = new QPushButton(ad, w);
        b->setObjectName(QStringLiteral("BtnEkle") + QString::number(int(kind)));
        b->setToolTip(QStringLiteral("%1 Ekle").arg(ad));
        b->setAutoDefault(false);
        // The kind is copied to a plain variable so the lambda can capture it by value.
        const ElementKind k = kind;
        connect(b, &QPushButton::clicked, this, Guarded([this, k] {
            if (k == ElementKind::Image)
                addImage();
            else
                addItem(k);
        }));
        ekle->addWidget(b, sira / satirBasina, sira % satirBasina);
        ++sira;
    }
    BtnSil = new QPushButton(QStringLiteral("Sil"), w);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TRaporTasarim::BtnSilClick));
    ekle->addWidget(BtnSil, sira / satirBasina, sira % satirBasina);
    orta->addLayout(ekle);
    ust->addLayout(orta, 3);
    auto* sag = new QVBoxLayout;
    sag->addWidget(new QLabel(QStringLiteral("Veri Alanları"), w));
    ListAlanlar = new QListWidget(w);
    ListAlanlar->setObjectName(QStringLiteral("ListAlanlar"));
    // One entry per field of every pipeline, written as "pipeline . field".
    for (const Pipeline& p : m_data.pipelines)
        for (const QString& f : p.fields)
            ListAlanlar->addItem(p.name + QStringLiteral(" . ") + f);
    // Wide enough for "Pipeline . FIELD_NAME" without a scroll bar.
    ListAlanlar->setMinimumWidth(ListAlanlar->sizeHintForColumn(0) + 2 * ListAlanlar->frameWidth() + 8);
    sag->addWidget(ListAlanlar, 1);
    ust->addLayout(sag, 1);

    connect(ListBantlar, &QListWidget::currentRowChanged, this, Guarded([this] { fillItems(); }));
    connect(SEYukseklik, &QDoubleSpinBox::valueChanged, this, Guarded([this](double h) {
        // Ignored while fillItems sets the box for a newly chosen band, and when no band is
        // chosen.
        const int r = ListBantlar->currentRow();
        if (!currentBand() || m_filling)
            return;
        // With m_fromTable set, afterStep skips rebuilding the band list, which would otherwise
        // reset this box while the user is still typing; only this band's caption is rewritten
        // afterwards to show the new height.
        m_fromTable = true;
        step(QStringLiteral("Bant Yüksekliği"), [this, r, h](Report&) { bands().at(r)->height = h; });
        m_fromTable = false;
        ListBantlar->item(r)->setText(bandNames().at(r));
    }));
    connect(GridOgeler, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { cellChanged(r, c); }));
    return w;
}

void TRaporTasarim::kurDugmeler(QLayout* lay)
{
    auto* alt = new QHBoxLayout;
    // Creates one bottom-row button with its object name and connects it to its slot through
    // Guarded.
    auto dugme = [&](QPushButton*& b, const char* ad, const QString& baslik, void (TRaporTasarim::*slot)()) {
        b = new QPushButton(baslik, this);
        b->setObjectName(QLatin1String(ad));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
        alt->addWidget(b);
    };
    dugme(BtnOnizleme, "BtnOnizleme", QStringLiteral("Önizleme"), &TRaporTasarim::BtnOnizlemeClick);
    dugme(BtnSakla, "BtnSakla", QStringLiteral("Sakla"), &TRaporTasarim::BtnSaklaClick);
    dugme(BtnStandart, "BtnStandart", QStringLiteral("Standart Form"), &TRaporTasarim::BtnStandartClick);
    alt->addStretch(1);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    BtnKapat->setAutoDefault(false);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    alt->addWidget(BtnKapat);
    // The cast assumes the caller passes a box layout; the constructor passes its QVBoxLayout.
    static_cast<QBoxLayout*>(lay)->addLayout(alt);
}

void TRaporTasarim::step(const QString& what, const std::function<void(Report&)>& change)
{
    // The change is applied to m_report in place and compared with a copy; a step that changes
    // nothing still refreshes the views but adds no undo entry, so the stack's clean state is
    // kept.
    Report before = m_report;
    change(m_report);
    if (sameDesign(before, m_report)) {
        afterStep();
        return;
    }
    // The new command copies the already changed m_report as its "after" state.
    m_undo->push(new RaporAdimi(*this, std::move(before), what));
}

void TRaporTasarim::afterStep()
{
    // After a table edit the band list and the grid stay as they are; the drawn page and the
    // preview are always redrawn.
    if (!m_fromTable)
        fillBands();
    SayfaTasarim->refresh();
    CanliOnizleme->draw(m_report, master());
}

QString TRaporTasarim::master() const
{
    // The first pipeline's name, or an empty string when the holder offers no data.
    return m_data.pipelines.isEmpty() ? QString() : m_data.pipelines.first().name;
}

bool TRaporTasarim::kapanisSorusu()
{
    // Closing goes ahead without asking when the stack is clean, that is unchanged since load() or
    // the last save().
    return m_undo->isClean() ||
           AskYesNo(QStringLiteral("Tasarımdaki değişiklikler saklanmadı. Değişiklikler bırakılsın mı?"), MsgNo);
}

void TRaporTasarim::load()
{
    const StoredTemplate t = ReadStoredTemplate(m_db, m_holder);
    // The version read now is the one save() hands to the store for its conflict check.
    m_version = t.version;
    m_report = Report();
    bool loaded = false;
    // Empty bytes or a TemplateError fall back to the built-in layout when the holder has one, and
    // otherwise to an empty Report.
    if (!t.bytes.isEmpty()) {
        // A missing or unreadable template opens the built-in layout, as the print does.
        try {
            m_report = LoadReportTemplateText(t.bytes, m_data);
            loaded = true;
        } catch (const TemplateError&) {
        }
    }
    if (!loaded && m_holder.builtIn)
        m_report = m_holder.builtIn();
    // Pipeline bands are added and built-in computed items turned into texts, so what is edited is
    // what can be stored.
    AddPipelineBands(m_report, m_data);
    for (Band* b : bands())
        storable(*b);
    // Clearing the stack also marks it clean, so the freshly loaded design counts as saved.
    m_undo->clear();
    fillBands();
    SayfaTasarim->refresh();
    CanliOnizleme->draw(m_report, master());
    // Open where the layout has its items (a label's detail band, say).
    const QList<Band*> b = bands();
    for (int i = 0; i < b.size(); ++i)
        if (!b.at(i)->elements.isEmpty()) {
            selectBand(i);
            break;
        }
}

QList<Band*> TRaporTasarim::bands()
{
    // This order is the one shared by the band list rows, the band indices of the drawn page and
    // the band index kept in each undo lambda.
    return DesignBands(m_report);
}

QStringList TRaporTasarim::bandNames() const
{
    QStringList out;
    // bands() is non-const only because it hands out pointers into m_report, so it is called
    // through const_cast.
    for (Band* b : const_cast<TRaporTasarim*>(this)->bands())
        out.append(QStringLiteral("%1 (%2 mm)").arg(BandCaption(b->name)).arg(b->height));
    return out;
}

Band* TRaporTasarim::currentBand()
{
    const int r = ListBantlar->currentRow();
    const QList<Band*> b = bands();
    // Null when no row is selected (-1) or the row no longer matches a band.
    return r >= 0 && r < b.size() ? b.at(r) : nullptr;
}

void TRaporTasarim::fillBands()
{
    // The selected row is kept across the rebuild and clamped to the new list: row 5 of a list now
    // 4 long becomes row 3, and an empty list gets -1.
    const int keep = qMax(0, ListBantlar->currentRow());
    ListBantlar->clear();
    ListBantlar->addItems(bandNames());
    ListBantlar->setCurrentRow(qMin(keep, ListBantlar->count() - 1));
    fillItems();
}

void TRaporTasarim::selectBand(int index) { ListBantlar->setCurrentRow(index); }

void TRaporTasarim::fillItems()
{
    // Set for the whole refill, so the spin box's valueChanged and the grid's cellChanged, both
    // raised by filling, do not count as edits.
    m_filling = true;
    GridOgeler->setRowCount(0);
    Band* b = currentBand();
    SEYukseklik->setValue(b ? b->height : 0);
    // All rows are built first in band order so they can be sorted before they go into the grid.
    QList<QList<QTableWidgetItem*>> satirlar;
    if (b) {
        for (Element& e : b->elements) {
            auto* tur = new QTableWidgetItem(DesignKindCaption(e.kind));
            tur->setFlags(tur->flags() & ~Qt::ItemIsEditable);
            // Each row's first cell remembers the element's index in the band (satirlar.size()
            // equals the loop index), since sorting can move the row elsewhere.
            tur->setData(kOgeRol, int(satirlar.size()));
            auto* kalin = new QTableWidgetItem;
            // The bold column is a check box only; its text is not editable.
            kalin->setFlags((kalin->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            kalin->setCheckState(e.font.bold ? Qt::Checked : Qt::Unchecked);
            satirlar.append({tur, new QTableWidgetItem(e.name), new QTableWidgetItem(QString::number(e.rect.x())),
                             new QTableWidgetItem(QString::number(e.rect.y())),
                             new QTableWidgetItem(QString::number(e.rect.width())),
                             new QTableWidgetItem(QString::number(e.rect.height())), new QTableWidgetItem(DesignText(e)),
                             new QTableWidgetItem(e.format),
                             // An empty size is the report's own; a text takes its size and weight from here.
                             new QTableWidgetItem(e.font.pointSize > 0 ? QString::number(e.font.pointSize) : QString()),
                             kalin});
        }
    }
    // In the order the header shows, else the band's.
    QList<int> sira;
    // With a valid sort column the rows follow SiralamaDizini's order over that column's shown
    // values; a section outside the columns keeps band order.
    const int kolon = GridOgeler->horizontalHeader()->sortIndicatorSection();
    if (kolon >= 0 && kolon < kKolonSayisi) {
        QList<QVariant> hucreler;
        for (const auto& satir : satirlar)
            hucreler << satir.at(kolon)->data(Qt::DisplayRole);
        sira = SiralamaDizini(hucreler, GridOgeler->horizontalHeader()->sortIndicatorOrder());
    } else {
        for (int i = 0; i < satirlar.size(); ++i)
            sira << i;
    }
    GridOgeler->setRowCount(int(satirlar.size()));
    for (int r = 0; r < sira.size(); ++r)
        for (int c = 0; c < kKolonSayisi; ++c)
            GridOgeler->setItem(r, c, satirlar.at(sira.at(r)).at(c));
    m_filling = false;
}

int TRaporTasarim::ogeSirasi(int row) const
{
    // Reads the index from the row's first cell; a negative row or a missing cell gives -1.
    const QTableWidgetItem* i = row >= 0 ? GridOgeler->item(row, kTur) : nullptr;
    return i ? i->data(kOgeRol).toInt() : -1;
}

void TRaporTasarim::cellChanged(int row, int column)
{
    Band* b = currentBand();
    const int oge = ogeSirasi(row);
    // Ignored during refills, with no band, and for a row whose stored index no longer fits the
    // band.
    if (m_filling || !b || oge < 0 || oge >= b->elements.size())
        return;
    Report before = m_report;
    Element& e = b->elements[oge];
    const QString t = GridOgeler->item(row, column)->text();
    bool ok = true;
    // A comma is read as a decimal point, so "12,5" gives 12.5; ok only matters for the measure
    // and size columns.
    const double mm = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    switch (column) {
    case kAd: e.name = t; break;
    case kSol: if (ok) e.rect.moveLeft(mm); break;
    case kUst: if (ok) e.rect.moveTop(mm); break;
    case kGen: if (ok) e.rect.setWidth(mm); break;
    case kYuk: if (ok) e.rect.setHeight(mm); break;
    case kMetin:
        // DesignText gives the element's editable text, field or expression; a barcode also keeps
        // the same value as its printed text.
        DesignText(e) = t;
        if (e.kind == ElementKind::Barcode)
            e.text = t;
        break;
    case kBicim: e.format = t; break;
    case kPunto:
        // An empty size means the report's own size (0); values from 4 to 72 are taken, and
        // anything else warns and refills the grid, which puts the old value back, without any
        // step.
        if (t.trimmed().isEmpty())
            e.font.pointSize = 0;
        else if (ok && mm >= 4 && mm <= 72)
            e.font.pointSize = mm;
        else {
            ShowWarning(QStringLiteral("\"%1\" bir punto değil (4 ile 72 arası).").arg(t));
            fillItems();
            return;
        }
        break;
    case kKalin: e.font.bold = GridOgeler->item(row, column)->checkState() == Qt::Checked; break;
    default: break;
    }
    // A measure that does not parse leaves the element unchanged; the refill shows the kept value
    // again.
    if (!ok && column >= kSol && column <= kYuk) {
        ShowWarning(QStringLiteral("\"%1\" bir ölçü değil (mm).").arg(t));
        fillItems();
        return;
    }
    if (sameDesign(before, m_report))
        return;
    // The undo entry is named after the column header; m_fromTable keeps the grid and its current
    // cell in place while redo refreshes the other views.
    m_fromTable = true;
    m_undo->push(new RaporAdimi(*this, std::move(before), GridOgeler->horizontalHeaderItem(column)->text()));
    m_fromTable = false;
    // A measure shows as it is kept, as the design opened anew shows it.
    Band* simdi = currentBand();
    if (!simdi || oge >= simdi->elements.size())
        return;
    const Element& k = simdi->elements.at(oge);
    QString gosterilen = t;
    switch (column) {
    case kSol: gosterilen = QString::number(k.rect.x()); break;
    case kUst: gosterilen = QString::number(k.rect.y()); break;
    case kGen: gosterilen = QString::number(k.rect.width()); break;
    case kYuk: gosterilen = QString::number(k.rect.height()); break;
    case kPunto: gosterilen = k.font.pointSize > 0 ? QString::number(k.font.pointSize) : QString(); break;
    default: break;
    }
    // The cell is rewritten only when its text differs, with m_filling set so the rewrite does not
    // re-enter this method; typing "12,50" ends showing "12.5".
    if (QTableWidgetItem* hucre = GridOgeler->item(row, column); hucre && hucre->text() != gosterilen) {
        m_filling = true;
        hucre->setText(gosterilen);
        m_filling = false;
    }
}

int TRaporTasarim::addItem(ElementKind kind, const QString& textOrField, const QImage& image)
{
    const int band = ListBantlar->currentRow();
    Band* b = currentBand();
    // No chosen band: nothing is added and -1 is returned.
    if (!b)
        return -1;
    Element e;
    e.kind = kind;
    // Where the band was last clicked on the drawn page, else its corner.
    const QPointF at = SayfaTasarim->currentBand() == band ? SayfaTasarim->insertPoint() : QPointF();
    e.rect = QRectF(at.x(), at.y(), kind == ElementKind::Line ? 50 : 40, kind == ElementKind::Line ? 0 : 5);
    // The name is the kind's caption followed by the band's element count plus one, so a band
    // holding two elements names the new one caption3.
    e.name = QStringLiteral("%1%2").arg(DesignKindCaption(kind)).arg(b->elements.size() + 1);
    e.image = image;
    DesignText(e) = textOrField;
    if (kind == ElementKind::PageNumber)
        e.text = QStringLiteral("Sayfa No : {PAGE}");
    if (kind == ElementKind::PrintDate)
        e.text = QStringLiteral("{DATE}");
    if (kind == ElementKind::Total)
        e.format = MoneyDisplayFormat();
    // The index the new element is expected to take at the end of the band; it is used to select
    // it on the page and to find its grid row.
    const int oge = int(b->elements.size());
    step(QStringLiteral("Ekle"), [this, band, e](Report&) {
        Band* in = bands().at(band);
        // The band grows to hold the element: a 4 mm band receiving an element at y 2 and 5 mm
        // high becomes 7 mm.
        in->height = std::max(in->height, e.rect.bottom());
        in->add(e);
    });
    SayfaTasarim->select({{band, oge}});
    // The grid may be sorted, so the new row is found by its stored band index; -1 if no row
    // carries it.
    for (int r = 0; r < GridOgeler->rowCount(); ++r)
        if (ogeSirasi(r) == oge)
            return r;
    return -1;
}

void TRaporTasarim::addImage()
{
    const QString path = Messages().askOpenFile(QStringLiteral("Resim"), QStringLiteral("Resimler (*.png *.jpg *.bmp)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    QImage img(path);
    if (img.isNull())
        throw IslemReddi(QStringLiteral("Resim okunamadı: %1").arg(path));
    addItem(ElementKind::Image, {}, img);
}

void TRaporTasarim::BtnSilClick()
{
    Band* b = currentBand();
    const int oge = ogeSirasi(GridOgeler->currentRow());
    if (!b || oge < 0 || oge >= b->elements.size())
        return;
    // The element is removed by its index in the band, taken from the current row's first cell,
    // not by the grid row.
    step(QStringLiteral("Sil"), [b, oge](Report&) { b->elements.removeAt(oge); });
}

void TRaporTasarim::BtnStandartClick()
{
    // Only holders with a built-in layout can reset; the reset goes through the same preparation
    // as load() and is one undoable step.
    if (!m_holder.builtIn)
        return;
    step(QStringLiteral("Standart Form"), [this](Report& r) {
        r = m_holder.builtIn();
        AddPipelineBands(r, m_data);
        for (Band* b : DesignBands(r))
            storable(*b);
    });
}

void TRaporTasarim::BtnOnizlemeClick()
{
    // The template is saved to text and loaded again, so the preview shows what the stored
    // template would print, not the in-memory one.
    const Report r = LoadReportTemplateText(SaveReportTemplate(m_report, master()), m_data);
    OutputDocument(Render(r), OutputPreview);
}

void TRaporTasarim::save(bool overwrite)
{
    // Fields missing from the holder's data stop the save, and every missing name is listed in the
    // message.
    const QStringList unknown = UnknownTemplateFields(m_report, m_data);
    if (!unknown.isEmpty())
        throw IslemReddi(QStringLiteral("Tasarımda bu formun verisinde olmayan alanlar var:\n") +
                         unknown.join(QLatin1Char('\n')));
    const QByteArray bytes = SaveReportTemplate(m_report, master());
    // The result is thrown away; if the saved bytes do not load, the exception ends save() before
    // anything is written.
    LoadReportTemplateText(bytes, m_data); // what is stored must load again
    EnsureTemplateRow(m_db, m_holder);
    SaveStoredTemplate(m_db, m_holder, bytes, m_version, overwrite);
    // Marks the current state as saved, so closing no longer asks.
    m_undo->setClean();
}

void TRaporTasarim::BtnSaklaClick()
{
    try {
        save(false);
    } catch (const TemplateChanged& e) {
        // On a version conflict, Yes writes this design over the stored one, No loads the stored
        // one (dropping the changes and the undo history), and Cancel leaves both as they are.
        const MsgButton b = AskYesNoCancel(e.text() + QStringLiteral("\nSizin tasarımınız yazılsın mı?"
                                                                     "\n(Hayır: saklanmış tasarım yüklenir.)"));
        if (b == MsgYes)
            save(true);
        else if (b == MsgNo)
            load();
    }
}

void RaporTasarla(const Db& db, const QString& holderName, QWidget* parent)
{
    const TemplateHolder* h = FindTemplateHolder(holderName);
    if (!h)
        throw IslemReddi(QStringLiteral("\"%1\" için tasarlanabilir bir form yok.").arg(holderName));
    // The stored row is made sure to exist before the dialog reads from it.
    EnsureTemplateRow(db, *h);
    TRaporTasarim f(db, *h, parent);
    RunModal(f);
}

} // namespace tornaly::report
