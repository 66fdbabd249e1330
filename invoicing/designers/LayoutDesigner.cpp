/*
 * Edits one print-layout row described by a DesignerSpec, and shows a scaled preview of it; a
 * second dialog lists designs so they can be created, renamed, deleted or chosen. The constructor
 * builds editors from the spec, opens a row into m_open and copies it into the working row m_work.
 * Editors write into m_work as they change, except while m_loading is set during DegerVer, which
 * pushes m_work into them. SayfaDuzenDegis sizes the paper and bounds the editors to it, and
 * SolUstVer places the preview labels. Saving goes through SaveLayoutRow; file export writes the
 * stored row, and import merges into m_work.
 */
#include "invoicing/designers/LayoutDesigner.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "invoicing/dialogs/YanFormlar.h"
#include "messages/Messages.h"
#include "report/PageSetup.h"
#include "report/ReportEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {

// An item's editor columns are its name plus a suffix, e.g. "ITEM" gives "ITEM_S" (left) and
// "ITEM_U" (top, or width for table columns).
QString sCol(const QString& item) { return item + QStringLiteral("_S"); }
QString uCol(const QString& item) { return item + QStringLiteral("_U"); }

// The exchange file's error box: "Hata:" and the reason.
void fileError(const std::exception& e)
{
    // An IslemReddi shows its own text; any other exception shows what().
    const auto* r = dynamic_cast<const IslemReddi*>(&e);
    ShowError(QStringLiteral("Hata:") + (r ? r->text() : QString::fromUtf8(e.what())));
}

// A millimetre editor: a number typed outside its range is taken while typing
// and set back to the range's nearer end when the editor is left.
class MmEditor : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& text, int& pos) const override
    {
        // The spin box's own verdict stands unless it rejects the text outright.
        const QValidator::State own = QSpinBox::validate(text, pos);
        if (own != QValidator::Invalid)
            return own;
        bool number = false;
        text.trimmed().toInt(&number);
        // Any integer is let through while typing, e.g. "2500" in a 0..2000 editor, so the user
        // can keep editing; non-numbers stay rejected.
        return number ? QValidator::Intermediate : QValidator::Invalid;
    }
    void fixup(QString& text) const override
    {
        bool number = false;
        const int n = text.trimmed().toInt(&number);
        // On leaving, "2500" with range 0..2000 becomes "2000", and "-5" becomes "0".
        if (number)
            text = QString::number(qBound(minimum(), n, maximum()));
        else
            QSpinBox::fixup(text);
    }
};

} // namespace

QString BoslukSil(const QString& text)
{
    QString out = text;
    // Only the plain space character goes; tabs and other whitespace stay.
    out.remove(QLatin1Char(' '));
    return out;
}

TLayoutDesigner::TLayoutDesigner(SessionContext& ctx, DesignerSpec spec, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.title);
    m_folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(kurEditorler());
    ust->addWidget(kurOnizleme(), 1);
    lay->addLayout(ust, 1);
    kurDugmeler(lay);
    // No id is passed, so OpenLayoutRow picks which row opens; editors already exist, so DegerVer
    // can fill them.
    m_open = report::OpenLayoutRow(m_ctx.Database1, *m_spec.table);
    m_work = m_open.row;
    // LCformadi exists only when designType is above 0.
    if (LCformadi) {
        reloadNames();
        // If the open id is not among the listed rows, findData gives -1 and the combo shows no
        // item.
        LCformadi->setCurrentIndex(LCformadi->findData(m_open.id));
    }
    // Ranges are bounded to the page before DegerVer loads values, so stored values outside the
    // page are clamped on load.
    SayfaDuzenDegis();
    DegerVer();
    resize(1180, 700);
}

QString TLayoutDesigner::usttenBasligi() const
{
    return m_spec.pixelOffsets ? QStringLiteral("Üstten  (mm)") : QStringLiteral("Üstten");
}

QSpinBox* TLayoutDesigner::spin(const QString& column, int lo, int hi)
{
    auto* s = new MmEditor(this);
    s->setObjectName(column);
    s->setRange(lo, hi);
    s->setMinimumWidth(62);
    m_editors.insert(column, s);
    // valueChanged also fires for DegerVer's setValue and for range changes; editorChanged drops
    // it while m_loading is set.
    connect(s, &QSpinBox::valueChanged, this, Guarded([this, column](int v) { editorChanged(column, v); }));
    return s;
}

QWidget* TLayoutDesigner::kurEditorler()
{
    auto* sol = new QWidget(this);
    auto* lay = new QVBoxLayout(sol);
    lay->setContentsMargins(0, 0, 0, 0);
    if (m_spec.designType > 0) {
        auto* satir = new QHBoxLayout;
        // designType 2 is captioned as the invoice design, any other positive value as the
        // work-order form.
        satir->addWidget(new QLabel(m_spec.designType == 2 ? QStringLiteral("Fatura Tasarımı")
                                                           : QStringLiteral("İşemri Formu"),
                                    sol));
        LCformadi = new QComboBox(sol);
        LCformadi->setObjectName(QStringLiteral("LCformadi"));
        // Which design is open, not a value of it.
        kayittanBagimsiz(LCformadi);
        satir->addWidget(LCformadi, 1);
        connect(LCformadi, &QComboBox::activated, this,
                Guarded([this](int i) { baskaTasarimaGec(LCformadi->itemData(i).toInt()); }));
        BtnFormlar = new QPushButton(QStringLiteral("..."), sol);
        BtnFormlar->setObjectName(QStringLiteral("BtnFormlar"));
        BtnFormlar->setToolTip(QStringLiteral("Form Tasarımlarını  Aç"));
        BtnFormlar->setFixedWidth(30);
        connect(BtnFormlar, &QPushButton::clicked, this, Guarded(this, &TLayoutDesigner::BtnFormlarClick));
        satir->addWidget(BtnFormlar);
        lay->addLayout(satir);
    }
    if (m_spec.pageEditors) {
        auto* satir = new QHBoxLayout;
        satir->addWidget(new QLabel(QStringLiteral("Sayfa Boyutu"), sol));
        CBSayfa = new QComboBox(sol);
        CBSayfa->setObjectName(QStringLiteral("SAYFAISIM"));
        // CBSayfaChange picks the size from the first letter of the chosen name.
        CBSayfa->addItems({report::PageA4, report::PageB5, report::PageCustom, report::PageLegal, report::PageMektup});
        connect(CBSayfa, &QComboBox::activated, this, Guarded(this, &TLayoutDesigner::CBSayfaChange));
        satir->addWidget(CBSayfa, 1);
        satir->addWidget(new QLabel(QStringLiteral("Sayfa Genişlği"), sol));
        satir->addWidget(spin(QStringLiteral("SAYFAGEN"), 0, 2000));
        satir->addWidget(new QLabel(QStringLiteral("Sayfa Yüksekliği"), sol));
        satir->addWidget(spin(QStringLiteral("SAYFAYUK"), 0, 2000));
        lay->addLayout(satir);
    }
    auto* tabs = new QTabWidget(sol);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    QList<QGridLayout*> grids;
    // Each spec tab gets a scrollable grid with the "Soldan"/"Ustten" headers in row 0; grids
    // keeps tab order, which DesignerPair::tab and columnTab index.
    for (const QString& t : m_spec.tabs) {
        auto* scroll = new QScrollArea(tabs);
        auto* page = new QWidget(scroll);
        auto* g = new QGridLayout(page);
        auto* soldan = new QLabel(QStringLiteral("Soldan"), page);
        soldan->setObjectName(QStringLiteral("BaslikSoldan"));
        auto* ustten = new QLabel(usttenBasligi(), page);
        ustten->setObjectName(QStringLiteral("BaslikUstten"));
        g->addWidget(soldan, 0, 1);
        g->addWidget(ustten, 0, 2);
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        tabs->addTab(scroll, t);
        grids.append(g);
    }
    for (const DesignerPair& p : m_spec.pairs) {
        // p.tab must be a valid index into m_spec.tabs.
        QGridLayout* g = grids.at(p.tab);
        QWidget* page = g->parentWidget();
        // rowCount is the next free row, so pairs stack under the header in spec order.
        const int r = g->rowCount();
        auto* cap = new QLabel(p.caption, page);
        QSpinBox* s = spin(p.sColumn(), p.minS, p.maxS);
        QSpinBox* u = spin(p.uColumn(), p.minU, p.maxU);
        s->setToolTip(QStringLiteral("Soldan"));
        u->setToolTip(usttenBasligi());
        g->addWidget(cap, r, 0);
        g->addWidget(s, r, 1);
        g->addWidget(u, r, 2);
        // Hidden editors still load and save their columns.
        const bool sevk = p.item.startsWith(QLatin1String("SEVK")) && m_spec.table == &report::InvoiceLayoutTable() &&
                          p.item != QLatin1String("SEVKTRH");
        // On the invoice table, items starting with SEVK other than SEVKTRH are hidden unless
        // ModulSevk is 1.
        if (p.hidden || (sevk && m_ctx.ModulSevk != 1)) {
            cap->hide();
            s->hide();
            u->hide();
        }
    }
    if (!m_spec.columns.isEmpty()) {
        QGridLayout* g = grids.at(m_spec.columnTab);
        QWidget* page = g->parentWidget();
        int r = g->rowCount();
        // With widthsOnly no left editor is built, so sCol columns are then not in m_editors.
        g->addWidget(new QLabel(m_spec.widthsOnly ? QStringLiteral("Genişlik") : QStringLiteral("Sol / Genişlik"), page), r++, 1);
        for (const DesignerColumn& c : m_spec.columns) {
            g->addWidget(new QLabel(c.caption, page), r, 0);
            if (!m_spec.widthsOnly)
                g->addWidget(spin(sCol(c.item), -999, 999), r, 1);
            g->addWidget(spin(uCol(c.item), c.minW, c.maxW), r, 2);
            ++r;
        }
    }
    for (QGridLayout* g : grids)
        g->setRowStretch(g->rowCount(), 1); // the editors stay at the top of their page
    lay->addWidget(tabs, 1);
    // Texts are bound to m_work through textEdited, which fires only on user typing, not on
    // setText from DegerVer or BtnSecClick.
    for (int i = 0; i < m_spec.texts.size(); ++i) {
        const auto& [col, hint] = m_spec.texts.at(i);
        auto* e = new QLineEdit(sol);
        e->setObjectName(col);
        e->setToolTip(hint);
        // The invoice table allows 100 characters per fixed text, other tables 50.
        e->setMaxLength(m_spec.table == &report::InvoiceLayoutTable() ? 100 : 50);
        m_texts.insert(col, e);
        connect(e, &QLineEdit::textEdited, this, Guarded([this, col](const QString& t) {
            if (!m_loading)
                m_work.set(col, t);
            SolUstVer();
        }));
        auto* satir = new QHBoxLayout;
        auto* cap = new QLabel(QStringLiteral("Sabit Yazı"), sol);
        satir->addWidget(cap);
        satir->addWidget(e, 1);
        if (i == 0 && m_spec.readyText) {
            auto* sec = new QPushButton(QStringLiteral(" Seç"), sol);
            sec->setObjectName(QStringLiteral("BtnHazirMetin"));
            connect(sec, &QPushButton::clicked, this, Guarded(this, &TLayoutDesigner::BtnSecClick));
            satir->addWidget(sec);
        }
        // Only the first hiddenTexts texts are shown, e.g. 1 out of three leaves only the first
        // visible; hidden ones still load and save.
        if (i >= m_spec.hiddenTexts) {
            cap->hide();
            e->hide();
        }
        lay->addLayout(satir);
    }
    for (const auto& [col, caption] : m_spec.checks) {
        auto* c = new QCheckBox(caption, sol);
        c->setObjectName(col);
        m_checks.insert(col, c);
        // A check is stored as 1 or 0; DegerVer checks it only for exactly 1.
        connect(c, &QCheckBox::toggled, this, Guarded([this, col = col](bool on) {
            if (!m_loading)
                m_work.set(col, on ? 1 : 0);
        }));
        lay->addWidget(c);
    }
    sol->setMinimumWidth(440);
    return sol;
}

QWidget* TLayoutDesigner::kurOnizleme()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Onizleme"));
    auto* tuval = new QWidget(scroll);
    tuval->setObjectName(QStringLiteral("Tuval"));
    m_paper = new QWidget(tuval);
    m_paper->setObjectName(QStringLiteral("PanelKagit"));
    m_paper->setAutoFillBackground(true);
    m_paper->setStyleSheet(QStringLiteral("#PanelKagit { background: #d8d8d8; border: 1px solid #808080; }"));
    m_form = new QWidget(m_paper);
    m_form->setObjectName(QStringLiteral("PanelForm"));
    m_form->setStyleSheet(QStringLiteral("#PanelForm { background: white; border: 1px dashed #a0a0a0; }"));
    // Declaration labels are grey fixed 60x15 boxes; other tables get navy 6-point text.
    const bool beyan = m_spec.table == &report::DeclarationLayoutTable();
    auto etiket = [&](const QString& item, const QString& text) {
        auto* l = new QLabel(text, m_form);
        l->setObjectName(QStringLiteral("L") + item);
        l->setAutoFillBackground(beyan);
        l->setStyleSheet(beyan ? QStringLiteral("background: rgb(192,192,192); color: black;")
                               : QStringLiteral("color: navy;"));
        if (beyan) {
            l->setFixedSize(60, 15);
        } else {
            // Small labels on the scaled page, unless the invoice page setup gives its font.
            QFont kucuk = l->font();
            kucuk.setPointSize(6);
            l->setFont(kucuk);
        }
        m_labels.insert(item, l);
    };
    for (const DesignerPair& p : m_spec.pairs)
        if (!p.label.isEmpty())
            // A declaration's label is captioned "L" and its left editor's name.
            etiket(p.item, beyan ? QStringLiteral("L") + (p.colS.isEmpty() ? p.item + QStringLiteral("_S") : p.colS)
                                 : p.label);
    for (const DesignerColumn& c : m_spec.columns)
        etiket(c.item, c.label);
    scroll->setWidget(tuval);
    return scroll;
}

void TLayoutDesigner::kurDugmeler(QBoxLayout* lay)
{
    auto* satir = new QHBoxLayout;
    auto dugme = [&](QPushButton*& b, const char* ad, const QString& baslik, void (TLayoutDesigner::*slot)()) {
        b = new QPushButton(baslik, this);
        b->setObjectName(QLatin1String(ad));
        // None of these buttons becomes the default button, so Enter in an editor does not press
        // one.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
        satir->addWidget(b);
    };
    dugme(BtnSakla, "BtnSakla", QStringLiteral("Sakla"), &TLayoutDesigner::BtnSaklaClick);
    // İlk Tanım appears only when the spec has initialCommand; the file buttons only when the
    // table has a fileName.
    if (m_spec.initialCommand)
        dugme(BtnIlkTanim, "BtnIlkTanim", QStringLiteral("İlk Tanım"), &TLayoutDesigner::BtnIlkTanimClick);
    if (!m_spec.table->fileName.isEmpty()) {
        dugme(BtnDosyayaYaz, "BtnDosyayaYaz", QStringLiteral("Dosyaya Yaz"), &TLayoutDesigner::BtnDosyayaYazClick);
        dugme(BtnDosyadanAl, "BtnDosyadanAl", QStringLiteral("Dosyadan Al"), &TLayoutDesigner::BtnDosyadanAlClick);
    }
    satir->addStretch(1);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    satir->addWidget(BtnKapat);
    lay->addLayout(satir);
}

void TLayoutDesigner::showEvent(QShowEvent* e)
{
    // The preview follows the screen the window is shown on.
    Guard([&] {
        SayfaDuzenDegis();
        SolUstVer();
    });
    // The values as shown (the editors clamped to the page) are the saved design.
    KartDiyalogu::showEvent(e);
}

void TLayoutDesigner::reloadNames()
{
    // Names come from the table's nameColumn under alias AD, in ID order; the item data holds the
    // ID that findData matches.
    const QString sql = QStringLiteral("SELECT ID, %1 AS AD FROM %2 ORDER BY ID").arg(m_spec.table->nameColumn, m_spec.table->table);
    Query q(m_ctx.Database1, sql);
    q.exec();
    LCformadi->clear();
    while (q.next())
        LCformadi->addItem(q.str(QStringLiteral("AD")).trimmed(), int(q.integer(QStringLiteral("ID"))));
}

void TLayoutDesigner::SayfaDuzenDegis()
{
    // The preview scale follows the logical DPI, kept at least 1.
    m_scale.ppi = qMax(1, logicalDpiX());
    // The page size comes from the invoice page setup, from SAYFAGEN/SAYFAYUK, or otherwise keeps
    // its last value.
    if (m_spec.pageFromSayfa) {
        const report::InvoicePage sayfa = report::ReadInvoicePage(m_ctx.Database1);
        const QSizeF sz = sayfa.page.pageSizeMm();
        // Millimetres are truncated, e.g. 210.6 gives 210.
        m_pageW = int(sz.width());
        m_pageH = int(sz.height());
        // The preview shows the items in the printout's font, style and size.
        if (sayfa.found)
            for (QLabel* l : std::as_const(m_labels))
                l->setFont(report::ToQFont(sayfa.font));
    } else if (m_spec.pageEditors) {
        m_pageW = m_work.mm(QStringLiteral("SAYFAGEN"));
        m_pageH = m_work.mm(QStringLiteral("SAYFAYUK"));
        // A missing or tiny size falls back to A4, e.g. SAYFAGEN 0 gives 210 x 297.
        if (m_pageW < 15 || m_pageH < 15) {
            m_pageW = 210;
            m_pageH = 297;
        }
    }
    // A negative slack leaves the editor's range alone; otherwise the maximum is the page minus
    // the slack, e.g. width 210 and slack 10 allow 200, and the minimum is minS or 0, whichever is
    // lower.
    for (const DesignerPair& p : m_spec.pairs) {
        if (p.pageSlackS >= 0)
            editor(p.sColumn())->setRange(qMin(p.minS, 0), m_pageW - p.pageSlackS);
        if (p.pageSlackU >= 0)
            editor(p.uColumn())->setRange(qMin(p.minU, 0), m_pageH - p.pageSlackU);
    }
    const int w = m_scale.x(m_pageW), h = m_scale.y(m_pageH);
    m_paper->setGeometry(20, 20, w, h);
    m_form->resize(w, h);
    // The canvas is the paper plus 40 pixels and the scaled width of 80 mm, so the scroll area
    // shows a margin around it.
    m_paper->parentWidget()->setMinimumSize(w + 40 + m_scale.x(80), h + 40 + m_scale.y(80));
}

void TLayoutDesigner::DegerVer()
{
    // While set, the editor, text and check handlers leave m_work untouched.
    m_loading = true;
    for (auto it = m_editors.constBegin(); it != m_editors.constEnd(); ++it)
        it.value()->setValue(m_work.mm(it.key()));
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it)
        it.value()->setText(m_work.text(it.key()));
    for (auto it = m_checks.constBegin(); it != m_checks.constEnd(); ++it)
        it.value()->setChecked(m_work.mm(it.key()) == 1);
    if (CBSayfa)
        KayitliMetniGoster(CBSayfa, m_work.text(QStringLiteral("SAYFAISIM")));
    m_loading = false;
    // The editors clamp what lies outside their range; the working row keeps what they show.
    for (auto it = m_editors.constBegin(); it != m_editors.constEnd(); ++it)
        if (m_work.mm(it.key()) != it.value()->value())
            m_work.set(it.key(), it.value()->value());
    // The new values may carry another page size, so the paper and ranges are laid out again.
    SayfaDuzenDegis();
    SolUstVer();
}

void TLayoutDesigner::SolUstVer()
{
    // With pixelOffsets the form panel moves by the first pair's position, unscaled, so pairs must
    // not be empty; otherwise by the scaled page start.
    const QPointF start = m_spec.pixelOffsets ? m_work.at(m_spec.pairs.first().item) : m_work.pageStart();
    if (m_spec.pixelOffsets)
        m_form->move(int(start.x()), int(start.y()));
    else
        m_form->move(m_scale.x(int(start.x())), m_scale.y(int(start.y())));
    for (const DesignerPair& p : m_spec.pairs) {
        QLabel* l = m_labels.value(p.item);
        // Pairs with an empty label have no preview label.
        if (!l)
            continue;
        const QPointF at = m_work.at(p.item);
        l->move(m_scale.x(int(at.x())), m_scale.y(int(at.y())));
        if (m_texts.contains(p.item)) {
            const QString t = m_work.text(p.item);
            // An item that also has a fixed-text editor shows its text, or the pair's label when
            // the text is empty.
            l->setText(t.isEmpty() ? p.label : t);
        }
        l->adjustSize();
        const QSpinBox* s = m_editors.value(p.sColumn());
        // A label is hidden exactly when its left editor exists and is hidden.
        l->setVisible(!(s && s->isHidden()));
    }
    if (m_spec.placeColumns) {
        const int top = m_work.mm(QStringLiteral("SUTB_U"));
        // Labels placed as columns last time are hidden first, so columns no longer returned stay
        // hidden.
        for (QLabel* l : std::as_const(m_labels))
            if (l->property("sutun").toBool())
                l->hide();
        for (const report::PlacedColumn& c : m_spec.placeColumns(m_work)) {
            QLabel* l = m_labels.value(c.item);
            if (!l)
                continue;
            l->setProperty("sutun", true);
            l->move(m_scale.x(int(c.left)), m_scale.y(top));
            // Columns sit at the SUTB_U top, at least 2 pixels wide, and show only when their
            // width is above 0.
            l->resize(qMax(2, m_scale.x(int(c.width))), l->sizeHint().height());
            l->setVisible(c.width > 0);
        }
    }
}

void TLayoutDesigner::editorChanged(const QString& column, int value)
{
    if (m_loading)
        return;
    m_work.set(column, value);
    // Only the page size editors re-lay the paper and re-bound the ranges; any other editor only
    // moves labels.
    if (column == QLatin1String("SAYFAGEN") || column == QLatin1String("SAYFAYUK"))
        SayfaDuzenDegis();
    SolUstVer();
}

void TLayoutDesigner::CBSayfaChange()
{
    const QString name = CBSayfa->currentText();
    m_work.set(QStringLiteral("SAYFAISIM"), name);
    const QChar first = name.isEmpty() ? QChar() : name.at(0);
    int w = 0, h = 0;
    // A gives 210 x 297, B 182 x 257, L 203 x 355 and M 230 x 274 mm; any other first letter or an
    // empty name leaves the size to the user.
    if (first == QLatin1Char('A'))
        w = 210, h = 297;
    else if (first == QLatin1Char('B'))
        w = 182, h = 257;
    else if (first == QLatin1Char('L'))
        w = 203, h = 355;
    else if (first == QLatin1Char('M'))
        w = 230, h = 274;
    if (w == 0) {
        // "Kullanıcı Tanımlasın": the user types the size.
        editor(QStringLiteral("SAYFAGEN"))->setFocus();
        return;
    }
    // Each setValue goes through editorChanged, which lays the paper out again.
    editor(QStringLiteral("SAYFAGEN"))->setValue(w);
    editor(QStringLiteral("SAYFAYUK"))->setValue(h);
}

void TLayoutDesigner::chooseDesign(int id)
{
    // An id of 0 lets OpenLayoutRow choose the row, as the constructor does.
    m_open = report::OpenLayoutRow(m_ctx.Database1, *m_spec.table, id);
    m_work = m_open.row;
    if (LCformadi)
        LCformadi->setCurrentIndex(LCformadi->findData(m_open.id));
    DegerVer();
    kaydedildi();
}

void TLayoutDesigner::baskaTasarimaGec(int id)
{
    // Another design replaces the values on screen: typed ones not saved are
    // let go only when the user says so, as on the way out.
    if (id != m_open.id && !kapanisSorusu()) {
        LCformadi->setCurrentIndex(LCformadi->findData(m_open.id));
        return;
    }
    chooseDesign(id);
}

void TLayoutDesigner::OzetSakla(bool overwrite)
{
    report::SaveLayoutRow(m_ctx.Database1, *m_spec.table, m_open, m_work, overwrite);
    // After the save the working row is taken from m_open.row, and the names are reread since the
    // name may have changed.
    m_work = m_open.row;
    if (LCformadi) {
        reloadNames();
        LCformadi->setCurrentIndex(LCformadi->findData(m_open.id));
    }
    kaydedildi();
}

void TLayoutDesigner::BtnSaklaClick()
{
    // The number being typed is taken first, set back into its range.
    if (auto* s = qobject_cast<QAbstractSpinBox*>(focusWidget()))
        s->interpretText();
    try {
        OzetSakla(false);
    } catch (const report::LayoutChanged& e) {
        // The transaction is over; ask now whose values stay.
        const MsgButton b = AskYesNoCancel(e.text() + QStringLiteral("\nSizin değerleriniz yazılsın mı?"
                                                                     "\n(Hayır: saklanmış tasarım yüklenir.)"));
        // Yes saves over the stored design, No reloads it (row 0's choice when none was chosen),
        // and Cancel keeps the screen as it is.
        if (b == MsgYes)
            OzetSakla(true);
        else if (b == MsgNo)
            chooseDesign(m_open.chosen ? m_open.id : 0);
    }
}

void TLayoutDesigner::BtnIlkTanimClick()
{
    const report::LayoutRow initial = report::InitialLayoutValues(m_ctx.Database1, *m_spec.table, m_open);
    // Only the columns an editor shows come over (hidden editors too); the
    // columns no editor shows, the open row's key and version stay.
    QStringList columns = m_editors.keys() + m_texts.keys() + m_checks.keys();
    if (CBSayfa)
        columns.append(QStringLiteral("SAYFAISIM"));
    for (const QString& c : std::as_const(columns))
        m_work.set(c, initial.text(c).isEmpty() ? QVariant() : QVariant(initial.text(c)));
    DegerVer();
}

QString TLayoutDesigner::fileFilter() const { return QStringLiteral("Metin Dosyası (*.txt)"); }

void TLayoutDesigner::BtnDosyayaYazClick()
{
    // The suggested path is the last used folder joined with the table's file name.
    const QString path = Messages().askSaveFile(QStringLiteral("Dosyaya Yaz"), fileFilter(),
                                                QDir(m_folder).filePath(m_spec.table->fileName), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    try {
        // The file carries the stored design, not unsaved editor values.
        const report::LayoutRow stored = report::ReadLayout(m_ctx.Database1, m_spec.table->table, m_open.id);
        report::WriteLayoutFile(path, report::LayoutFileText(*m_spec.table, stored));
    } catch (const std::exception& e) {
        // On failure the last used folder stays as it was.
        fileError(e);
        return;
    }
    m_folder = QFileInfo(path).absolutePath();
    ShowInfo(QStringLiteral("Dosyaya Yazma İşlemi Tamamlandı"));
}

void TLayoutDesigner::BtnDosyadanAlClick()
{
    const QString path = Messages().askOpenFile(QStringLiteral("Dosyadan Al"), fileFilter());
    if (path.isEmpty())
        return;
    try {
        // m_work is replaced only when reading and applying both succeed; a throw leaves it
        // unchanged.
        m_work = report::ApplyLayoutFile(*m_spec.table, m_work, report::ReadLayoutFile(path),
                                         QDir::toNativeSeparators(path));
    } catch (const std::exception& e) {
        fileError(e);
        return;
    }
    m_folder = QFileInfo(path).absolutePath();
    // The imported values are shown but not saved until Sakla.
    DegerVer();
    ShowInfo(QStringLiteral("Dosyadan Yazma İşlemi Tamamlandı"));
}

void TLayoutDesigner::BtnFormlarClick()
{
    const int id = SelectFormTasarim(m_ctx, m_spec.designType, this, m_open.id);
    // The list dialog may have added, renamed or deleted designs, so the names are reread whatever
    // was chosen.
    reloadNames();
    if (id > 0)
        baskaTasarimaGec(id);
    else
        LCformadi->setCurrentIndex(LCformadi->findData(m_open.id));
}

void TLayoutDesigner::BtnSecClick()
{
    // A cancelled pick gives an empty string and changes nothing; the text is cut to 100
    // characters.
    const QString t = SelectHazirMetin(m_ctx, 1, this).left(100);
    if (t.isEmpty())
        return;
    m_work.set(QStringLiteral("SABIT1"), t);
    m_loading = true;
    m_texts.value(QStringLiteral("SABIT1"))->setText(t);
    m_loading = false;
    SolUstVer();
}

// ---------------------------------------------------------------------------
// Design list

namespace {

const report::LayoutTable& tableOf(int type)
{
    // Type 2 is the invoice table; any other value is the work-order table.
    return type == 2 ? report::InvoiceLayoutTable() : report::WorkOrderLayoutTable();
}

QString cleanName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        throw IslemReddi(QStringLiteral("Tasarım Adı boş olamaz."), MsgIcon::Warning);
    // E.g. "  Ana  " becomes "Ana"; names longer than 50 characters are cut.
    return n.left(50);
}

} // namespace

int YeniFormTasarimi(const Db& db, const report::LayoutTable& t, const QString& name)
{
    Transaction tr(db);
    db.exec(QStringLiteral("INSERT INTO %1 (%2, SURUM) VALUES (:AD, 1)").arg(t.table, t.nameColumn),
            {{QStringLiteral("AD"), cleanName(name)}});
    // The new ID is read as MAX(ID) inside the same transaction; with no row it is 0.
    Query q(db, QStringLiteral("SELECT MAX(ID) AS ID FROM %1").arg(t.table));
    q.exec();
    const int id = q.next() ? int(q.integer(QStringLiteral("ID"))) : 0;
    q.finish();
    tr.commit();
    return id;
}

void FormTasarimiAdlandir(const Db& db, const report::LayoutTable& t, int id, const QString& name)
{
    // Each rename raises SURUM by one, a NULL SURUM counting as 0.
    db.exec(QStringLiteral("UPDATE %1 SET %2=:AD, SURUM=COALESCE(SURUM,0)+1 WHERE ID=:ID").arg(t.table, t.nameColumn),
            {{QStringLiteral("AD"), cleanName(name)}, {QStringLiteral("ID"), id}});
}

void FormTasarimiSil(const Db& db, const report::LayoutTable& t, int id, int openId)
{
    // Ids of 0 or below are ignored; the design open in the designer is refused with a warning.
    if (id <= 0)
        return;
    if (id == openId)
        throw IslemReddi(QStringLiteral("Bu tasarım tasarım penceresinde açık; silinemez."), MsgIcon::Warning);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ID=:ID").arg(t.table), {{QStringLiteral("ID"), id}});
}

TFormTasarimFormBr::TFormTasarimFormBr(SessionContext& ctx, int type, int openId, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_table(tableOf(type)), m_openId(openId)
{
    setObjectName(QStringLiteral("FormTasarimFormBr"));
    setWindowTitle(QStringLiteral("Form Tasarımları"));
    auto* lay = new QVBoxLayout(this);
    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Tasarım ID"), QStringLiteral("Tasarım Adı")});
    // Cells are read-only and one whole row is selected at a time.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    SiralanabilirYap(Grid);
    lay->addWidget(Grid, 1);
    auto* satir = new QHBoxLayout;
    auto dugme = [&](QPushButton*& b, const char* ad, const QString& baslik, void (TFormTasarimFormBr::*slot)()) {
        b = new QPushButton(baslik, this);
        b->setObjectName(QLatin1String(ad));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
        satir->addWidget(b);
    };
    dugme(BtnYeni, "BtnYeni", QStringLiteral("&Yeni"), &TFormTasarimFormBr::BtnYeniClick);
    dugme(BtnDuzenle, "BtnDuzenle", QStringLiteral("&Düzenle"), &TFormTasarimFormBr::BtnDuzenleClick);
    dugme(BtnSil, "BtnSil", QStringLiteral("Si&l"), &TFormTasarimFormBr::BtnSilClick);
    satir->addStretch(1);
    dugme(BtnSec, "BtnSec", QStringLiteral("&Seç"), &TFormTasarimFormBr::BtnSecClick);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    satir->addWidget(BtnKapat);
    lay->addLayout(satir);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded(this, &TFormTasarimFormBr::BtnSecClick));
    EnterIleCiftTikla(Grid); // Enter on a layout picks it as a double click does
    reload();
    resize(460, 360);
}

void TFormTasarimFormBr::reload()
{
    // The selection is kept across a reload by ID; on first load (ID 0) the design open in the
    // designer is selected, otherwise the first row.
    const int keep = currentId();
    Query q(m_ctx.Database1, QStringLiteral("SELECT ID, %1 AS AD FROM %2 ORDER BY ID").arg(m_table.nameColumn, m_table.table));
    q.exec();
    SiralamayiBirak(Grid);
    Grid->setRowCount(0);
    while (q.next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        const int id = int(q.integer(QStringLiteral("ID")));
        auto* idItem = new QTableWidgetItem(QString::number(id));
        idItem->setData(Qt::UserRole, id);
        Grid->setItem(r, 0, idItem);
        Grid->setItem(r, 1, new QTableWidgetItem(q.str(QStringLiteral("AD")).trimmed()));
        if (id == keep || (keep == 0 && id == m_openId))
            Grid->selectRow(r);
    }
    if (Grid->currentRow() < 0 && Grid->rowCount() > 0)
        Grid->selectRow(0);
}

int TFormTasarimFormBr::currentId() const
{
    const int r = Grid ? Grid->currentRow() : -1;
    // The ID is read from column 0's UserRole data; no current row gives 0.
    return r >= 0 && Grid->item(r, 0) ? Grid->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

void TFormTasarimFormBr::BtnYeniClick()
{
    const std::optional<QString> name = Messages().askText(QStringLiteral("Form Tasarımları"), QStringLiteral("Tasarım Adı"), {});
    if (!name)
        return;
    const int id = YeniFormTasarimi(m_ctx.Database1, m_table, *name);
    reload();
    // The new design is selected by the ID YeniFormTasarimi returned.
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 0)->data(Qt::UserRole).toInt() == id)
            Grid->selectRow(r);
}

void TFormTasarimFormBr::BtnDuzenleClick()
{
    const int id = currentId();
    if (id <= 0)
        return;
    const std::optional<QString> name = Messages().askText(QStringLiteral("Form Tasarımları"), QStringLiteral("Tasarım Adı"),
                                                           Grid->item(Grid->currentRow(), 1)->text());
    if (!name)
        return;
    FormTasarimiAdlandir(m_ctx.Database1, m_table, id, *name);
    reload();
}

void TFormTasarimFormBr::BtnSilClick()
{
    const int id = currentId();
    if (id <= 0)
        return;
    // The default answer is No.
    if (!AskYesNo(QStringLiteral("Kaydı Silmek İstiyormunuz?"), MsgNo))
        return;
    FormTasarimiSil(m_ctx.Database1, m_table, id, m_openId);
    reload();
}

void TFormTasarimFormBr::BtnSecClick()
{
    m_chosen = currentId();
    // The dialog closes only when a row is chosen; m_chosen is set either way.
    if (m_chosen > 0)
        accept();
}

int SelectFormTasarim(SessionContext& ctx, int type, QWidget* parent, int openId)
{
    TFormTasarimFormBr f(ctx, type, openId, parent);
    // Any close other than accept gives 0.
    return RunModal(f) == QDialog::Accepted ? f.chosenId() : 0;
}

} // namespace tornaly::invoicing
