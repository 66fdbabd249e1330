// The list windows a user opens from the main window sort by the column whose
// header he clicks: amounts and days by value, read again by the database
// from the first row, and the other way round on a second click.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "mainwindow/A_Pro.h"
#include "money/Money.h"
#include "testsupport/TestSupport.h"
#include "reports/tests/DemoOturumu.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <functional>
#include <optional>

using namespace tornaly;

namespace siralama_testi {

// Builds a QString from a UTF-8 literal. The captions in kCases contain non-ASCII letters, as in
// Borç, which must match the header text.
QString U8(const char* s) { return QString::fromUtf8(s); }

enum class Tur { Para, Gun };

// One test parameter: a command, the object names of the window it opens and of that window's
// grid, and the caption of the column to sort.
struct SiralamaCase {
    const char* ad;
    const char* komut;   // the main window's command
    const char* pencere; // the list window it opens
    const char* grid;
    const char* baslik;  // the column's caption
    Tur tur;
};

// Each of the two windows is checked on one day column and one amount column. ad must be unique
// and valid as a test name, because it names the instance.
const SiralamaCase kCases[] = {
    {"account_movements_by_day", "TileCariHareketleri", "FormCariHrkBr", "dbgridbr", "Hrk.Tarihi", Tur::Gun},
    {"account_movements_by_debit", "TileCariHareketleri", "FormCariHrkBr", "dbgridbr", "Borç", Tur::Para},
    {"cheques_by_due_day", "TileCekSenetKarti", "FormCekSenBr", "Grid", "Vade", Tur::Gun},
    {"cheques_by_amount", "TileCekSenetKarti", "FormCekSenBr", "Grid", "Tutar", Tur::Para},
};

// A cell's value as the grid shows it.
std::optional<double> deger(const QString& yazi, Tur tur)
{
    // Blank cells give no value, so callers skip them instead of reading them as zero.
    if (yazi.trimmed().isEmpty())
        return std::nullopt;
    if (tur == Tur::Gun) {
        // Only the first ten characters are parsed, so a date followed by a time still reads as
        // its day.
        QDate d = QDate::fromString(yazi.left(10), U8("dd.MM.yyyy"));
        if (!d.isValid()) // a short year: this century
            d = QDate::fromString(yazi.left(8), U8("dd.MM.yy")).addYears(100);
        // Days compare as Julian day numbers, so a later day is a larger value.
        return d.isValid() ? std::optional<double>(double(d.toJulianDay())) : std::nullopt;
    }
    double v = 0;
    // A text that ParseMoney rejects gives nullopt, like a blank cell.
    return ParseMoney(yazi, &v) ? std::optional<double>(v) : std::nullopt;
}

// Runs `is` on the window named `ad` once it shows: inside its own loop when
// it is modal (then closes it), else once the command has returned.
class PencereBekcisi : public QObject {
public:
    PencereBekcisi(QString ad, std::function<void(QWidget*)> is) : m_ad(std::move(ad)), m_is(std::move(is))
    {
        // Filters every event of the application from construction to destruction, so the watcher
        // must exist before the command that opens the window.
        qApp->installEventFilter(this);
    }
    ~PencereBekcisi() override { qApp->removeEventFilter(this); }
    bool yapildi = false;

    // For a window that is not modal: once the command has returned, runs the callback on the
    // first visible top-level widget with the wanted name, then closes it. Does nothing when the
    // modal path already ran.
    void modelsizseYap()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!yapildi && w->isVisible() && w->objectName() == m_ad) {
                yapildi = true;
                m_is(w);
                w->close();
            }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // m_bekliyor limits the watcher to the first modal show; later Show events pass through
        // untouched.
        if (e->type() == QEvent::Show && o->isWidgetType() && !m_bekliyor) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && w->isModal() && w->objectName() == m_ad) {
                m_bekliyor = true;
                // The loop level is taken before the dialog's own exec loop starts, so a deeper
                // level later proves that loop is running.
                bekle(w, QThread::currentThread()->loopLevel());
            }
        }
        return false;
    }

private:
    // Queues a check that re-queues itself until the loop level exceeds seviye. It then runs the
    // callback and ends the window, so the modal call returns to the test.
    void bekle(QPointer<QWidget> w, int seviye)
    {
        QMetaObject::invokeMethod(
            this,
            [this, w, seviye] {
                // If the window was destroyed or hidden first, nothing runs and yapildi stays
                // false.
                if (!w || !w->isVisible())
                    return;
                if (QThread::currentThread()->loopLevel() <= seviye) {
                    bekle(w, seviye); // its loop has not started yet
                    return;
                }
                yapildi = true;
                m_is(w);
                if (auto* d = qobject_cast<QDialog*>(w.data()))
                    d->reject();
                else
                    w->close();
            },
            Qt::QueuedConnection);
    }

    QString m_ad;
    std::function<void(QWidget*)> m_is;
    bool m_bekliyor = false;
};

class GridSortingTest : public test::DbTest, public ::testing::WithParamInterface<SiralamaCase> {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        ASSERT_TRUE(DemoSirketiAc(ctx, db, QDate::currentDate()));
        // Messages from opening the demo are cleared, so a failure report shows only what the
        // command produced.
        messages.clear();
    }
};

void basligaTikla(QTableView* v, int kolon)
{
    QHeaderView* h = v->horizontalHeader();
    // Brings the column into the viewport first, because sectionViewportPosition is measured from
    // the visible area.
    v->scrollTo(v->model()->index(0, kolon));
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

TEST_P(GridSortingTest, AHeaderClickSortsTheListByValue)
{
    const SiralamaCase& c = GetParam();
    QStringList artan, azalan, once;
    QString hata;
    // The callback reads the column three times: unsorted, after one header click and after a
    // second one. Problems are stored in hata and checked once the window is gone.
    PencereBekcisi bekci(U8(c.pencere), [&](QWidget* w) {
        auto* v = w->findChild<QTableView*>(U8(c.grid));
        if (!v) {
            hata = U8("no grid");
            return;
        }
        QAbstractItemModel* m = v->model();
        int kolon = -1;
        // If several headers match the caption, the last one is used, since the loop does not stop
        // at the first.
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString().trimmed() == U8(c.baslik))
                kolon = i;
        if (kolon < 0) {
            hata = U8("no column");
            return;
        }
        const auto oku = [&] {
            QStringList l;
            // Drains lazy fetching so every row is read, not just the first loaded batch.
            while (m->canFetchMore({}))
                m->fetchMore({});
            for (int r = 0; r < m->rowCount(); ++r)
                l << m->index(r, kolon).data().toString();
            return l;
        };
        once = oku();
        basligaTikla(v, kolon);
        artan = oku();
        basligaTikla(v, kolon);
        azalan = oku();
    });
    TAnaForm ana(ctx);
    ana.user_view();
    ana.triggerCommand(U8(c.komut));
    // Covers a window that opened without a modal loop. After a modal one, yapildi is already set
    // and nothing more runs.
    bekci.modelsizseYap();
    ASSERT_TRUE(bekci.yapildi) << messages.texts().join(U8(" | ")).toStdString();
    ASSERT_TRUE(hata.isEmpty()) << hata.toStdString();

    // The demo gives the column different values.
    QList<double> degerler;
    for (const QString& y : once)
        if (const auto d = deger(y, c.tur))
            degerler << *d;
    // With fewer than two distinct values any order would pass, so the column must first be shown
    // to have something to sort.
    ASSERT_GE(QSet<double>(degerler.begin(), degerler.end()).size(), 2) << once.join(U8(" | ")).toStdString();

    EXPECT_EQ(artan.size(), once.size());
    EXPECT_EQ(azalan.size(), once.size());
    // Empty cells aside (each database puts them at an end of its own).
    const auto sirali = [&](const QStringList& l, bool yukselen) {
        std::optional<double> onceki;
        for (const QString& y : l) {
            const auto d = deger(y, c.tur);
            if (!d)
                continue;
            if (onceki && (yukselen ? *d < *onceki : *d > *onceki))
                return false;
            onceki = d;
        }
        return true;
    };
    EXPECT_TRUE(sirali(artan, true)) << artan.join(U8(" | ")).toStdString();
    EXPECT_TRUE(sirali(azalan, false)) << azalan.join(U8(" | ")).toStdString();
    // Sorting both copies compares them as multisets: a click may reorder rows but must not add,
    // drop or change any.
    QStringList a = artan, b = once;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b) << "the rows are the same rows";
}

INSTANTIATE_TEST_SUITE_P(Lists, GridSortingTest, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.ad); });

} // namespace siralama_testi
