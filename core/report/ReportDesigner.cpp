#include "report/ReportDesigner.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "report/RaporCikti.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::report {

namespace {

enum Kolon { kTur, kAd, kSol, kUst, kGen, kYuk, kMetin, kBicim, kPunto, kKalin, kKolonSayisi };

const QList<std::pair<ElementKind, QString>>& turler()
{
    static const QList<std::pair<ElementKind, QString>> t{
        {ElementKind::Label, QStringLiteral("Yazı")},       {ElementKind::Field, QStringLiteral("Alan")},
        {ElementKind::Expression, QStringLiteral("İfade")}, {ElementKind::Memo, QStringLiteral("Not")},
        {ElementKind::Line, QStringLiteral("Çizgi")},       {ElementKind::Box, QStringLiteral("Kutu")},
        {ElementKind::Image, QStringLiteral("Resim")},      {ElementKind::Barcode, QStringLiteral("Barkod")},
        {ElementKind::PageNumber, QStringLiteral("Sayfa No")}, {ElementKind::PrintDate, QStringLiteral("Tarih")},
        {ElementKind::RowNumber, QStringLiteral("Sıra No")}, {ElementKind::Total, QStringLiteral("Toplam")}};
    return t;
}

QString turAdi(ElementKind k)
{
    for (const auto& [kind, ad] : turler())
        if (kind == k)
            return ad;
    return {};
}

// What the text column of an item shows and edits.
QString &metinOf(Element& e)
{
    switch (e.kind) {
    case ElementKind::Field: return e.field;
    case ElementKind::Expression: return e.expression;
    case ElementKind::Total: return e.field;
    case ElementKind::Barcode: return e.field;
    default: return e.text;
    }
}

// A built-in layout's computed items cannot be stored: they become texts to fill in.
void storable(Band& b)
{
    for (Element& e : b.elements)
        if (e.kind == ElementKind::Expression && e.expression.isEmpty()) {
            e.kind = ElementKind::Label;
            e.expr = nullptr;
        }
}

} // namespace

TRaporTasarim::TRaporTasarim(const Db& db, const TemplateHolder& holder, QWidget* parent)
    : QDialog(parent), m_db(db), m_holder(holder)
{
    setObjectName(QStringLiteral("FormRaporTasarim"));
    setWindowTitle(holder.title.isEmpty() ? holder.name : holder.title);
    m_data = holder.data ? holder.data(db, {}) : PipelineSet{};
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* sol = new QVBoxLayout;
    sol->addWidget(new QLabel(QStringLiteral("Bantlar"), this));
    ListBantlar = new QListWidget(this);
    ListBantlar->setObjectName(QStringLiteral("ListBantlar"));
    ListBantlar->setMinimumWidth(ListBantlar->fontMetrics().horizontalAdvance(QStringLiteral("Kolon Başlıkları (100.0 mm)")) + 24);
    sol->addWidget(ListBantlar, 1);
    sol->addWidget(new QLabel(QStringLiteral("Bant Yüksekliği (mm)"), this));
    SEYukseklik = new QDoubleSpinBox(this);
    SEYukseklik->setObjectName(QStringLiteral("SEYukseklik"));
    SEYukseklik->setRange(0, 300);
    SEYukseklik->setDecimals(1);
    sol->addWidget(SEYukseklik);
    ust->addLayout(sol);
    auto* orta = new QVBoxLayout;
    GridOgeler = new QTableWidget(0, kKolonSayisi, this);
    GridOgeler->setObjectName(QStringLiteral("GridOgeler"));
    GridOgeler->setHorizontalHeaderLabels({QStringLiteral("Tür"), QStringLiteral("Ad"), QStringLiteral("Sol"),
                                           QStringLiteral("Üst"), QStringLiteral("Genişlik"), QStringLiteral("Yükseklik"),
                                           QStringLiteral("Yazı / Alan / İfade"), QStringLiteral("Biçim"),
                                           QStringLiteral("Punto"), QStringLiteral("Kalın")});
    GridOgeler->horizontalHeader()->setSectionResizeMode(kMetin, QHeaderView::Stretch);
    orta->addWidget(GridOgeler, 1);
    // The element buttons stand on two rows, so that the designer fits a 1366-px screen.
    auto* ekle = new QGridLayout;
    int sira = 0;
    const int satirBasina = int((turler().size() + 2) / 2);
    for (const auto& [kind, ad] : turler()) {
        auto* b = new QPushButton(ad, this);
        b->setObjectName(QStringLiteral("BtnEkle") + QString::number(int(kind)));
        b->setToolTip(QStringLiteral("%1 Ekle").arg(ad));
        b->setAutoDefault(false);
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
    BtnSil = new QPushButton(QStringLiteral("Sil"), this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TRaporTasarim::BtnSilClick));
    ekle->addWidget(BtnSil, sira / satirBasina, sira % satirBasina);
    orta->addLayout(ekle);
    ust->addLayout(orta, 3);
    auto* sag = new QVBoxLayout;
    sag->addWidget(new QLabel(QStringLiteral("Veri Alanları"), this));
    ListAlanlar = new QListWidget(this);
    ListAlanlar->setObjectName(QStringLiteral("ListAlanlar"));
    for (const Pipeline& p : m_data.pipelines)
        for (const QString& f : p.fields)
            ListAlanlar->addItem(p.name + QStringLiteral(" . ") + f);
    // Wide enough for "Pipeline . FIELD_NAME" without a scroll bar.
    ListAlanlar->setMinimumWidth(ListAlanlar->sizeHintForColumn(0) + 2 * ListAlanlar->frameWidth() + 8);
    sag->addWidget(ListAlanlar, 1);
    ust->addLayout(sag, 1);
    lay->addLayout(ust, 1);
    auto* alt = new QHBoxLayout;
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
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);

    connect(ListBantlar, &QListWidget::currentRowChanged, this, Guarded([this] { fillItems(); }));
    connect(SEYukseklik, &QDoubleSpinBox::valueChanged, this, Guarded([this](double h) {
        if (Band* b = currentBand(); b && !m_filling) {
            b->height = h;
            const int r = ListBantlar->currentRow();
            ListBantlar->item(r)->setText(bandNames().at(r));
        }
    }));
    connect(GridOgeler, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { cellChanged(r, c); }));
    load();
    resize(1100, 640);
}

void TRaporTasarim::load()
{
    const StoredTemplate t = ReadStoredTemplate(m_db, m_holder);
    m_version = t.version;
    m_report = Report();
    bool loaded = false;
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
    for (Band* b : bands())
        storable(*b);
    fillBands();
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
    QList<Band*> out{&m_report.titleBand, &m_report.pageHeader, &m_report.columnHeader, &m_report.detail};
    for (Group& g : m_report.groups)
        out << &g.header << &g.footer;
    for (SubDetail& s : m_report.subDetails)
        out << &s.header << &s.detail << &s.footer;
    out << &m_report.summary << &m_report.pageFooter;
    return out;
}

QStringList TRaporTasarim::bandNames() const
{
    QStringList out;
    for (Band* b : const_cast<TRaporTasarim*>(this)->bands())
        out.append(QStringLiteral("%1 (%2 mm)").arg(BandCaption(b->name)).arg(b->height));
    return out;
}

Band* TRaporTasarim::currentBand()
{
    const int r = ListBantlar->currentRow();
    const QList<Band*> b = bands();
    return r >= 0 && r < b.size() ? b.at(r) : nullptr;
}

void TRaporTasarim::fillBands()
{
    const int keep = qMax(0, ListBantlar->currentRow());
    ListBantlar->clear();
    ListBantlar->addItems(bandNames());
    ListBantlar->setCurrentRow(qMin(keep, ListBantlar->count() - 1));
    fillItems();
}

void TRaporTasarim::selectBand(int index) { ListBantlar->setCurrentRow(index); }

void TRaporTasarim::fillItems()
{
    m_filling = true;
    GridOgeler->setRowCount(0);
    Band* b = currentBand();
    SEYukseklik->setValue(b ? b->height : 0);
    if (b) {
        for (Element& e : b->elements) {
            const int r = GridOgeler->rowCount();
            GridOgeler->insertRow(r);
            auto* tur = new QTableWidgetItem(turAdi(e.kind));
            tur->setFlags(tur->flags() & ~Qt::ItemIsEditable);
            GridOgeler->setItem(r, kTur, tur);
            GridOgeler->setItem(r, kAd, new QTableWidgetItem(e.name));
            GridOgeler->setItem(r, kSol, new QTableWidgetItem(QString::number(e.rect.x())));
            GridOgeler->setItem(r, kUst, new QTableWidgetItem(QString::number(e.rect.y())));
            GridOgeler->setItem(r, kGen, new QTableWidgetItem(QString::number(e.rect.width())));
            GridOgeler->setItem(r, kYuk, new QTableWidgetItem(QString::number(e.rect.height())));
            GridOgeler->setItem(r, kMetin, new QTableWidgetItem(metinOf(e)));
            GridOgeler->setItem(r, kBicim, new QTableWidgetItem(e.format));
            // An empty size is the report's own; a text takes its size and weight from here.
            GridOgeler->setItem(r, kPunto,
                                new QTableWidgetItem(e.font.pointSize > 0 ? QString::number(e.font.pointSize) : QString()));
            auto* kalin = new QTableWidgetItem;
            kalin->setFlags((kalin->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            kalin->setCheckState(e.font.bold ? Qt::Checked : Qt::Unchecked);
            GridOgeler->setItem(r, kKalin, kalin);
        }
    }
    m_filling = false;
}

void TRaporTasarim::cellChanged(int row, int column)
{
    Band* b = currentBand();
    if (m_filling || !b || row < 0 || row >= b->elements.size())
        return;
    Element& e = b->elements[row];
    const QString t = GridOgeler->item(row, column)->text();
    bool ok = true;
    const double mm = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    switch (column) {
    case kAd: e.name = t; break;
    case kSol: if (ok) e.rect.moveLeft(mm); break;
    case kUst: if (ok) e.rect.moveTop(mm); break;
    case kGen: if (ok) e.rect.setWidth(mm); break;
    case kYuk: if (ok) e.rect.setHeight(mm); break;
    case kMetin:
        metinOf(e) = t;
        if (e.kind == ElementKind::Barcode)
            e.text = t;
        break;
    case kBicim: e.format = t; break;
    case kPunto:
        if (t.trimmed().isEmpty())
            e.font.pointSize = 0;
        else if (ok && mm >= 4 && mm <= 72)
            e.font.pointSize = mm;
        else {
            ShowWarning(QStringLiteral("\"%1\" bir punto değil (4 ile 72 arası).").arg(t));
            fillItems();
        }
        break;
    case kKalin: e.font.bold = GridOgeler->item(row, column)->checkState() == Qt::Checked; break;
    default: break;
    }
    if (!ok && column >= kSol && column <= kYuk) {
        ShowWarning(QStringLiteral("\"%1\" bir ölçü değil (mm).").arg(t));
        fillItems();
    }
}

int TRaporTasarim::addItem(ElementKind kind, const QString& textOrField)
{
    Band* b = currentBand();
    if (!b)
        return -1;
    Element e;
    e.kind = kind;
    e.rect = QRectF(0, 0, kind == ElementKind::Line ? 50 : 40, kind == ElementKind::Line ? 0 : 5);
    e.name = QStringLiteral("%1%2").arg(turAdi(kind)).arg(b->elements.size() + 1);
    metinOf(e) = textOrField;
    if (kind == ElementKind::PageNumber)
        e.text = QStringLiteral("Sayfa No : {PAGE}");
    if (kind == ElementKind::PrintDate)
        e.text = QStringLiteral("{DATE}");
    if (kind == ElementKind::Total)
        e.format = QStringLiteral(",0.00");
    if (b->height < e.rect.bottom())
        b->height = e.rect.bottom();
    b->add(e);
    fillBands();
    return int(b->elements.size()) - 1;
}

void TRaporTasarim::addImage()
{
    const QString path = Messages().askOpenFile(QStringLiteral("Resim"), QStringLiteral("Resimler (*.png *.jpg *.bmp)"));
    if (path.isEmpty())
        return;
    QImage img(path);
    if (img.isNull())
        throw IslemReddi(QStringLiteral("Resim okunamadı: %1").arg(path));
    const int r = addItem(ElementKind::Image);
    if (Band* b = currentBand(); b && r >= 0)
        b->elements[r].image = img;
}

void TRaporTasarim::BtnSilClick()
{
    Band* b = currentBand();
    const int r = GridOgeler->currentRow();
    if (!b || r < 0 || r >= b->elements.size())
        return;
    b->elements.removeAt(r);
    fillItems();
}

void TRaporTasarim::BtnStandartClick()
{
    if (!m_holder.builtIn)
        return;
    m_report = m_holder.builtIn();
    for (Band* b : bands())
        storable(*b);
    fillBands();
}

void TRaporTasarim::BtnOnizlemeClick()
{
    const QString master = m_data.pipelines.isEmpty() ? QString() : m_data.pipelines.first().name;
    const Report r = LoadReportTemplateText(SaveReportTemplate(m_report, master), m_data);
    OutputDocument(Render(r), OutputPreview);
}

void TRaporTasarim::save(bool overwrite)
{
    const QStringList unknown = UnknownTemplateFields(m_report, m_data);
    if (!unknown.isEmpty())
        throw IslemReddi(QStringLiteral("Tasarımda bu formun verisinde olmayan alanlar var:\n") +
                         unknown.join(QLatin1Char('\n')));
    const QString master = m_data.pipelines.isEmpty() ? QString() : m_data.pipelines.first().name;
    const QByteArray bytes = SaveReportTemplate(m_report, master);
    LoadReportTemplateText(bytes, m_data); // what is stored must load again
    EnsureTemplateRow(m_db, m_holder);
    SaveStoredTemplate(m_db, m_holder, bytes, m_version, overwrite);
}

void TRaporTasarim::BtnSaklaClick()
{
    try {
        save(false);
    } catch (const TemplateChanged& e) {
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
    EnsureTemplateRow(db, *h);
    TRaporTasarim f(db, *h, parent);
    RunModal(f);
}

} // namespace tornaly::report
