// Every list of "Liste Ve Raporlar" exported as the grid shows it, over the
// demo company: each node of the report tree is opened the way a user opens
// it (criteria answered with their defaults), and every list window it shows
// is written to a text file. The file's header row must be the grid's
// visible captions in their order, and no caption may be a database field
// name left as it is (a name such as "YETKILI_ADI" where the user reads a
// caption). The list's print is laid out too: every value a line prints fits
// its column. Every amount a column shows has its two decimals.
#include "export/TableExport.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "report/ListePattern.h"
#include "report/ReportEngine.h"
#include "reports/ReportsEntry.h"
#include "reports/menu/listem.h"
#include "reports/tests/ListeVeRaporlar.h"
#include "sql/SqlHelpers.h"
#include "startup/EmbeddedDemo.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <algorithm>
#include <QRegularExpression>
#include <iostream>
#include <QFile>
#include <QSet>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// A caption that is the field's own database name left as it is: the list
// gave the column no caption of its own (the grid then shows the name, such
// as "YETKILI_ADI" or "NETTUT", where the user reads a caption). "KDV" is the
// one name the lists print as their caption.
bool hamAlanAdi(const QString& caption, const QString& field)
{
    if (caption.isEmpty() || caption != field || caption == QStringLiteral("KDV"))
        return false;
    for (const QChar c : caption)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isDigit() || c == QLatin1Char('_')))
            return false;
    return true;
}

// Answers the windows the tree opens: criteria with their defaults, every
// list window is exported and checked, everything else is closed.
class Yanitlayici : public QObject {
public:
    explicit Yanitlayici(const QString& dir) : m_dir(dir) { qApp->installEventFilter(this); }
    ~Yanitlayici() override { qApp->removeEventFilter(this); }
    QString dugum;
    QStringList listeler, hatalar;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* d = qobject_cast<QDialog*>(o);
        if (!d || e->type() != QEvent::Show || qobject_cast<TFormListe*>(d) || !d->isModal())
            return false;
        QPointer<QDialog> p(d);
        QTimer::singleShot(0, d, [this, p] {
            if (p)
                yanitla(p);
        });
        return false;
    }

private:
    void yanitla(QDialog* d)
    {
        if (auto* s = qobject_cast<report::TSorguDlg*>(d)) {
            s->OKBtn->click();
            return;
        }
        if (auto* f = qobject_cast<report::TListeForm*>(d); f && f->Grid && f->model())
            denetle(f);
        d->reject();
    }
    void denetle(report::TListeForm* f)
    {
        const QString ad = dugum + QStringLiteral(" / ") + f->windowTitle();
        listeler << ad;
        const QTableView* grid = f->Grid;
        const QHeaderView* h = grid->horizontalHeader();
        QStringList gorunen;
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (h->isSectionHidden(c))
                continue;
            const QString caption = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            gorunen << caption;
            if (grid->model() == f->model() && hamAlanAdi(caption, f->model()->fieldName(c)))
                hatalar << ad + QStringLiteral(": column caption is the field name ") + caption;
        }
        parayiDenetle(ad, f);
        const QString yol = m_dir + QStringLiteral("/liste%1.txt").arg(listeler.size());
        try {
            ExportModel(*grid->model(), ExportFormat::Text, yol, grid);
        } catch (const std::exception& e) {
            hatalar << ad + QStringLiteral(": export failed: ") + QString::fromUtf8(e.what());
            return;
        }
        QFile file(yol);
        if (!file.open(QIODevice::ReadOnly)) {
            hatalar << ad + QStringLiteral(": no export file");
            return;
        }
        const QString ilk = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        const QStringList basliklar = ilk.split(QLatin1Char('\t'));
        if (basliklar != gorunen)
            hatalar << ad + QStringLiteral(": export header [") + basliklar.join(QLatin1Char('|')) +
                           QStringLiteral("] is not the grid's [") + gorunen.join(QLatin1Char('|')) + QLatin1Char(']');
        if (f->reportBuilder)
            baskiyiDenetle(ad, f->reportBuilder());
    }
    // Every figure a column of an amount, a discount or a rate shows (by its
    // name: TUTAR, FIYAT, BORC, ISK, _DVZ, ORAN, KUR...) has its two decimals
    // and its thousands grouped, "475,00" and "1.234,56", as every list showed
    // them before each list said which of its columns hold money: a list
    // that does not say so of such a column shows "475".
    void parayiDenetle(const QString& ad, report::TListeForm* f)
    {
        static const QStringList parcalar{
            QStringLiteral("TUT"),    QStringLiteral("FYT"),    QStringLiteral("FIYAT"),   QStringLiteral("BORC"),
            QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"), QStringLiteral("MALIYET"), QStringLiteral("MATRAH"),
            QStringLiteral("TOPLAM"), QStringLiteral("NET"),    QStringLiteral("BRUT"),    QStringLiteral("KAR"),
            QStringLiteral("INDIR"),  QStringLiteral("ISK"),    QStringLiteral("IND_"),    QStringLiteral("_USD"),
            QStringLiteral("_DVZ"),   QStringLiteral("BEDEL"),  QStringLiteral("ODEME"),   QStringLiteral("TAHSIL"),
            QStringLiteral("MASRAF"), QStringLiteral("INR_YUZD")};
        static const QRegularExpression para(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*,\d\d$)"));
        const BoundQueryModel* m = f->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString alan = m->fieldName(c).toUpper();
            if (f->Grid->isColumnHidden(c) ||
                std::none_of(parcalar.begin(), parcalar.end(), [&](const QString& p) { return alan.contains(p); }))
                continue;
            for (int r = 0; r < m->rowCount() && r < 30; ++r) {
                const QVariant v = m->index(r, c).data(Qt::EditRole);
                if (v.isNull() || v.typeId() != QMetaType::Double)
                    continue;
                const QString metin = m->index(r, c).data(Qt::DisplayRole).toString();
                if (!para.match(metin).hasMatch()) {
                    hatalar << ad + QStringLiteral(": ") + alan + QStringLiteral(" shows ") + metin;
                    break;
                }
            }
        }
    }
    // Every value the list's print writes on a line of its own fits its column.
    void baskiyiDenetle(const QString& ad, const report::Report& r)
    {
        ++baskilar;
        const report::Document doc = report::Render(r);
        QSet<QString> kesik;
        for (const report::RenderedPage& p : doc.pages)
            for (const report::LayoutItem& i : p.items) {
                if (i.bandKind != report::BandKind::Detail || i.wordWrap || i.text.isEmpty() ||
                    (i.kind != report::ElementKind::Field && i.kind != report::ElementKind::Expression))
                    continue;
                const double gerek = report::TextWidthMm(i.text, i.font);
                if (gerek > i.rect.width() + 0.05 && !kesik.contains(i.element)) {
                    kesik << i.element;
                    hatalar << ad + QStringLiteral(": the print cuts ") + i.element + QStringLiteral(" \"") + i.text +
                                   QStringLiteral("\" (%1 mm in %2 mm)").arg(gerek, 0, 'f', 1).arg(i.rect.width(), 0, 'f', 1);
                }
            }
    }
public:
    int baskilar = 0;
private:
    QString m_dir;
};

class ListeBasliklari : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void TearDown() override
    {
        Targets().clear();
        DbTest::TearDown();
    }
};

} // namespace

TEST_F(ListeBasliklari, EveryListOfTheReportTreeExportsTheGridsCaptions)
{
    Targets().clear();
    RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.CalismaYiliNo = QDate::currentDate().year();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Yanitlayici y(dir.path());
    TAnaForm ana(ctx);
    ana.resize(1400, 860);
    TFormListe* menu = test::ListeVeRaporlarAc(ana);
    ASSERT_NE(menu, nullptr);
    menu->tvListe->expandAll();
    QStringList dugumler;
    for (QTreeWidgetItemIterator it(menu->tvListe, QTreeWidgetItemIterator::NoChildren); *it; ++it)
        dugumler << (*it)->text(0);
    ASSERT_FALSE(dugumler.isEmpty());
    for (const QString& d : dugumler) {
        const auto found = menu->tvListe->findItems(d, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            continue;
        y.dugum = d;
        menu->tvListe->setCurrentItem(found.first());
        menu->tvListeDblClick();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // Windows the node left open beside the tree.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &ana && w != menu && w->isVisible() && w->isWindow())
                w->close();
        QApplication::processEvents();
    }
    EXPECT_GE(y.listeler.size(), 10) << y.listeler.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(y.hatalar.isEmpty()) << y.hatalar.join(QLatin1Char('\n')).toStdString();
    RecordProperty("lists", int(y.listeler.size()));
    RecordProperty("prints", y.baskilar);
    std::cout << "lists walked: " << y.listeler.size() << ", prints: " << y.baskilar << "\n" << y.listeler.join(QLatin1Char('\n')).toStdString()
              << std::endl;
    menu->close();
}
