/*
 * Loads monthly figures for a chosen year and month, shows them in a grid with a one-row totals
 * footer, prints them as landscape list pages and exports the grid. BtnGosterClick reads the two
 * boxes, fetches the rows and totals into m_satirlar and m_toplam, and refills both models.
 * Printing works from m_satirlar, so it shows nothing until Göster has run. The printed document
 * splits the columns after year and month into page-wide blocks, renders each block as its own
 * list and appends their pages. The footer grid follows the main grid's column widths and
 * horizontal scroll.
 */
#include "reports/stock/srAylikRapList.h"

#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "dm/DatMLis.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/stock/Maliyet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
namespace srap2liste {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// YIL and AY come from the row's own fields; every other column is looked up by its field name in
// the row's value map.
QVariant deger(const AylikRakamlar& r, const QString& alan)
{
    if (alan == QLatin1String("YIL"))
        return r.yil;
    if (alan == QLatin1String("AY"))
        return r.ay;
    return r.deger.value(alan);
}

// Every figure cell is right-aligned and read-only, and the footer cells are built the same way.
QStandardItem* hucre(const QString& text)
{
    auto* i = new QStandardItem(text);
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i->setEditable(false);
    return i;
}

// A year or month box: empty, or a whole number in its range.
bool kutuOku(const QComboBox* c, bool yil, std::optional<int>* out)
{
    const QString t = c->currentText().trimmed();
    // An empty box clears the optional and counts as valid input.
    if (t.isEmpty()) {
        out->reset();
        return true;
    }
    QString hata;
    int v = 0;
    // The year check and its message come from YilOku. A month must be a whole number from 1 to
    // 12, so "13" or "x" warns and returns false, and the caller stops before querying.
    if (yil) {
        if (!YilOku(t, &v, &hata)) {
            ShowWarning(hata);
            return false;
        }
    } else {
        bool ok = false;
        v = t.toInt(&ok);
        if (!ok || v < 1 || v > 12) {
            ShowWarning(S("Ay 1 ile 12 arasında olmalıdır!"));
            return false;
        }
    }
    *out = v;
    return true;
}

} // namespace srap2liste
} // namespace

// Each row is flattened into values in the column list's order, so the record source's field names
// line up with the columns' fields.
report::Document AylikListeBelgesi(const QVector<AylikRakamlar>& satirlar, const QString& firma)
{
    using namespace srap2liste;
    const QList<AylikListeKolonu>& kolonlar = AylikListeKolonlari();
    QStringList alanlar;
    for (const AylikListeKolonu& k : kolonlar)
        alanlar << k.alan;
    QVector<QVector<QVariant>> veri;
    for (const AylikRakamlar& r : satirlar) {
        QVector<QVariant> v;
        for (const QString& a : alanlar)
            v << deger(r, a);
        veri << v;
    }
    // Year and month, then as many columns as a landscape page takes.
    const double genislik = 26, sayfa = 277 - 22;
    // Worked number: sayfa is 255, and 255 / 26 gives 9 columns per block. The loop starts at
    // index 2 and repeats year and month in every block. With 20 columns it builds two blocks,
    // covering columns 2–10 and 11–19. With two or fewer columns it builds no block and returns an
    // empty document.
    const int blokta = int(sayfa / genislik);
    report::Document doc;
    for (int ilk = 2; ilk < kolonlar.size(); ilk += blokta) {
        report::ListReportBuilder b(S("Aylık Rapor Listesi"));
        b.company(firma).landscape().fontSize(7).name(QStringLiteral("AylikRapList"));
        b.source(report::RecordsSource(alanlar, veri));
        b.number(QStringLiteral("YIL"), S("Yıl"), 12).number(QStringLiteral("AY"), S("Ay"), 10);
        for (int c = ilk; c < std::min<int>(ilk + blokta, int(kolonlar.size())); ++c) {
            const AylikListeKolonu& k = kolonlar[c];
            // A column whose format starts with '%' is laid out with a fixed two-decimal format.
            // Its printed text then comes from AylikRakamMetni with the column's own format, which
            // the lambda captures by value.
            const bool oran = k.bicim.startsWith(QLatin1Char('%'));
            b.money(k.alan, k.baslik, genislik, true, oran ? QStringLiteral(",0.00") : KolonBicimi(k.bicim));
            if (oran) {
                const QString bicim = k.bicim;
                b.display([bicim](const QVariant& v) { return AylikRakamMetni(v.toDouble(), bicim); });
            }
        }
        b.summary(QStringLiteral("Toplam"));
        const report::Document blok = report::Render(b.build());
        // Title and page setup are taken from the first block only; later blocks only add their
        // pages.
        if (doc.pages.isEmpty()) {
            doc.title = blok.title;
            doc.page = blok.page;
        }
        doc.pages << blok.pages;
    }
    return doc;
}

TFormServisAylikRapList::TFormServisAylikRapList(const ReportMenuEnv& env, QWidget* parent)
    : QDialog(parent), m_env(env)
{
    using namespace srap2liste;
    setObjectName(QStringLiteral("FormServisAylikRapList"));
    setWindowTitle(S("Aylık Rapor Listesi"));
    // Closing does not delete the dialog, so its rows and models outlive a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    cbYil = new QComboBox(this);
    cbYil->setObjectName(QStringLiteral("cbYil"));
    cbYil->setEditable(true);
    cbAy = new QComboBox(this);
    cbAy->setObjectName(QStringLiteral("cbAy"));
    cbAy->setEditable(true);
    const QDate bugun = QDate::currentDate();
    // The empty first item lets either box be left blank. Years run from ten years back to next
    // year, and both boxes start on today's year and month.
    cbYil->addItem(QString());
    for (int y = bugun.year() - 10; y <= bugun.year() + 1; ++y)
        cbYil->addItem(QString::number(y));
    cbAy->addItem(QString());
    for (int a = 1; a <= 12; ++a)
        cbAy->addItem(QString::number(a));
    cbYil->setCurrentText(QString::number(bugun.year()));
    cbAy->setCurrentText(QString::number(bugun.month()));
    const auto dugme = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, no button becomes the dialog's default when it takes focus.
        b->setAutoDefault(false);
        return b;
    };
    BtnGoster = dugme(S("Göster"), "BtnGoster");
    BtnYazdir = dugme(S("Yazdır"), "BtnYazdir");
    BtnExcel = dugme(S(" Excel"), "BtnExcel");
    BtnKapat = dugme(S("Kapat"), "BtnKapat");
    bar->addWidget(new QLabel(S("Yıl"), this));
    bar->addWidget(cbYil);
    bar->addWidget(new QLabel(S("Ay"), this));
    bar->addWidget(cbAy);
    for (QPushButton* b : {BtnGoster, BtnYazdir, BtnExcel})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(BtnKapat);
    top->addLayout(bar);

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    m_model = new QStandardItemModel(0, int(AylikListeKolonlari().size()), this);
    QStringList basliklar;
    for (const AylikListeKolonu& k : AylikListeKolonlari())
        basliklar << k.baslik;
    m_model->setHorizontalHeaderLabels(basliklar);
    Grid->setModel(m_model);
    Grid->verticalHeader()->hide();
    top->addWidget(Grid, 1);
    GridToplam = new QTableView(this);
    GridToplam->setObjectName(QStringLiteral("GridToplam"));
    // The footer model has the same column count as the grid, so widths are copied column by
    // column by index.
    m_toplamModel = new QStandardItemModel(0, int(AylikListeKolonlari().size()), this);
    GridToplam->setModel(m_toplamModel);
    GridToplam->horizontalHeader()->hide();
    GridToplam->verticalHeader()->hide();
    GridToplam->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridToplam->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The footer's height holds exactly one row plus a small margin.
    GridToplam->setFixedHeight(GridToplam->verticalHeader()->defaultSectionSize() + 4);
    top->addWidget(GridToplam);
    // The months sort by a header click; the printed list follows the order shown.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_satirlar, eskiSira); });
    SiralamaYok(GridToplam, QStringLiteral("one-row totals footer"));
    // The footer follows the grid's columns and scrolling.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            Guarded([this](int c, int, int w) { GridToplam->setColumnWidth(c, w); }));
    connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            Guarded([this](int v) { GridToplam->horizontalScrollBar()->setValue(v); }));

    connect(BtnGoster, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapList::BtnGosterClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapList::BtnYazdirClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormServisAylikRapList::BtnExcelClick));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
    resize(1180, 520);
}

// On an invalid box this returns false before the query, and the previous rows and models stay as
// they were.
bool TFormServisAylikRapList::BtnGosterClick()
{
    using namespace srap2liste;
    AylikListeKriteri k;
    if (!kutuOku(cbYil, true, &k.yil) || !kutuOku(cbAy, false, &k.ay))
        return false;
    m_satirlar = AylikRaporListesi(m_env.ctx->Database1, k, &m_toplam);
    // The grid's sort is dropped before the refill, so the new rows appear in fetched order,
    // matching m_satirlar.
    SiralamayiBirak(Grid);
    m_model->removeRows(0, m_model->rowCount());
    m_toplamModel->removeRows(0, m_toplamModel->rowCount());
    const QList<AylikListeKolonu>& kolonlar = AylikListeKolonlari();
    for (const AylikRakamlar& r : std::as_const(m_satirlar)) {
        QList<QStandardItem*> row;
        for (const AylikListeKolonu& c : kolonlar)
            row << hucre(AylikRakamMetni(deger(r, c.alan).toDouble(), c.bicim));
        m_model->appendRow(row);
    }
    QList<QStandardItem*> t;
    for (const AylikListeKolonu& c : kolonlar) {
        // Year and month are left blank in the footer; every other column shows its total from
        // m_toplam.
        const bool anahtar = c.alan == QLatin1String("YIL") || c.alan == QLatin1String("AY");
        t << hucre(anahtar ? QString() : AylikRakamMetni(m_toplam.deger.value(c.alan), c.bicim));
    }
    // The footer row is added only when there are rows, so an empty result leaves both grids
    // empty.
    if (!m_satirlar.isEmpty())
        m_toplamModel->appendRow(t);
    Grid->resizeColumnsToContents();
    // The footer takes the widths the grid gets after fitting its contents.
    for (int c = 0; c < m_model->columnCount(); ++c)
        GridToplam->setColumnWidth(c, Grid->columnWidth(c));
    return true;
}

void TFormServisAylikRapList::BtnYazdirClick()
{
    // The print follows m_satirlar, which the sort callback keeps in the order shown. The company
    // heading is empty when there is no datm.
    const report::Document doc =
        AylikListeBelgesi(m_satirlar, m_env.datm ? m_env.datm->FirmaBaslik() : QString());
    report::OutputDocument(doc, report::OutputPreview);
}

// Export works from the grid's displayed cells, in their current order.
QString TFormServisAylikRapList::BtnExcelClick() { return GridExport(QStringLiteral("E"), Grid, false); }

} // namespace tornaly::reports
