// A list grid sorted by a click on a column's header: amounts, days and
// numbers by value, texts alphabetically, each row kept whole.
#include "controls/Siralama.h"

#include <QApplication>
#include <QHeaderView>
#include <QAbstractTableModel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace tornaly;

namespace siralama_testi {

QString U8(const char* s) { return QString::fromUtf8(s); }

// The rows of a small list: a code, an amount, a day and a name.
const QList<QStringList> kSatirlar = {
    {U8("120.010"), U8("1.234,56"), U8("02.01.2027"), U8("Şahin")},
    {U8("120.002"), U8("99,00"), U8("31.12.2026"), U8("çelik")},
    {U8("120.100"), U8("-5,00"), U8("15.03.2026"), U8("Ali")},
    {U8("120.001"), U8("10.000,00"), U8(""), U8("Zeki")},
};

void basligaTikla(QTableView* v, int kolon)
{
    // The header laid out as a shown window has it.
    QApplication::processEvents();
    QHeaderView* h = v->horizontalHeader();
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

QStringList kolon(const QAbstractItemModel* m, int c)
{
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, c).data().toString();
    return l;
}

struct SiralamaCase {
    const char* ad;
    int kolon;
    QStringList artan;  // the column once clicked
};

const SiralamaCase kCases[] = {
    {"amounts by value", 1, {U8("-5,00"), U8("99,00"), U8("1.234,56"), U8("10.000,00")}},
    {"days by date, empty first", 2, {U8(""), U8("15.03.2026"), U8("31.12.2026"), U8("02.01.2027")}},
    {"names alphabetically", 3, {U8("Ali"), U8("çelik"), U8("Şahin"), U8("Zeki")}},
    {"codes", 0, {U8("120.001"), U8("120.002"), U8("120.010"), U8("120.100")}},
};

class GridSorting : public ::testing::TestWithParam<SiralamaCase> {};

// A table of items: the rows move whole, a second click turns the order round,
// the row the user stood on stays current, and the list the window keeps
// behind the rows follows them.
TEST_P(GridSorting, TableWidgetSortsByValueOnHeaderClicks)
{
    const SiralamaCase& c = GetParam();
    QTableWidget t(int(kSatirlar.size()), 4);
    for (int r = 0; r < kSatirlar.size(); ++r)
        for (int k = 0; k < 4; ++k) {
            auto* i = new QTableWidgetItem(kSatirlar[r][k]);
            i->setData(Qt::UserRole, r);
            t.setItem(r, k, i);
        }
    QStringList adlar; // the window's list behind the rows
    for (const QStringList& satir : kSatirlar)
        adlar << satir[3];
    SiralanabilirYap(&t, [&adlar](const QList<int>& eskiSira) { SirayaKoy(adlar, eskiSira); });
    t.setSelectionBehavior(QAbstractItemView::SelectRows);
    t.resize(600, 300);
    t.show();
    t.setCurrentCell(0, 3);
    basligaTikla(&t, c.kolon);
    EXPECT_EQ(kolon(t.model(), c.kolon), c.artan);
    for (int r = 0; r < t.rowCount(); ++r) {
        const int eski = t.item(r, 0)->data(Qt::UserRole).toInt();
        EXPECT_EQ(kolon(t.model(), 3).at(r), kSatirlar[eski][3]);
        EXPECT_EQ(t.item(r, 3)->data(Qt::UserRole).toInt(), eski);
    }
    EXPECT_EQ(t.item(t.currentRow(), 3)->text(), U8("Şahin"));
    EXPECT_EQ(adlar, kolon(t.model(), 3));
    EXPECT_EQ(t.horizontalHeader()->sortIndicatorSection(), c.kolon);
    basligaTikla(&t, c.kolon);
    QStringList azalan = c.artan;
    std::reverse(azalan.begin(), azalan.end());
    EXPECT_EQ(kolon(t.model(), c.kolon), azalan);
    EXPECT_EQ(t.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(adlar, kolon(t.model(), 3));
}

// The same on a list of a standard model, its hidden rows staying hidden.
TEST_P(GridSorting, StandardModelSortsByValueOnHeaderClicks)
{
    const SiralamaCase& c = GetParam();
    QStandardItemModel m;
    for (const QStringList& satir : kSatirlar) {
        QList<QStandardItem*> l;
        for (const QString& h : satir)
            l << new QStandardItem(h);
        m.appendRow(l);
    }
    QTableView v;
    v.setModel(&m);
    SiralanabilirYap(&v);
    v.setRowHidden(2, true); // "Ali"
    v.resize(600, 300);
    v.show();
    basligaTikla(&v, c.kolon);
    EXPECT_EQ(kolon(&m, c.kolon), c.artan);
    for (int r = 0; r < m.rowCount(); ++r)
        EXPECT_EQ(v.isRowHidden(r), m.index(r, 3).data().toString() == U8("Ali"));
}

INSTANTIATE_TEST_SUITE_P(Columns, GridSorting, ::testing::ValuesIn(kCases),
                         [](const auto& i) {
                             QString ad = QString::fromLatin1(i.param.ad);
                             ad.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
                             return ad.toStdString();
                         });

// What makes a column one of numbers, of days or of texts.
TEST(GridSortingKinds, AColumnIsNumbersOrDaysOnlyWhenEveryFilledCellIsOne)
{
    const struct {
        QList<QVariant> hucreler;
        SiralamaTuru tur;
    } cases[] = {
        {{U8("1.234,56"), U8("-0,50"), U8(""), 12, 3.5}, SiralamaTuru::Sayi},
        {{U8("31.12.2026"), U8("01.01.2027 14:05"), QVariant()}, SiralamaTuru::Tarih},
        {{U8("31.12.26"), U8("01.01.27 14:05")}, SiralamaTuru::Tarih},
        {{U8("5 Ocak 2026 Pazartesi"), U8("31 Aralık 2025 Çarşamba")}, SiralamaTuru::Tarih},
        {{U8("5 Ocak 2026 Pazartesi"), U8("Ocak")}, SiralamaTuru::Metin},
        {{U8("0012"), U8("13")}, SiralamaTuru::Metin},
        {{U8("12"), U8("12a")}, SiralamaTuru::Metin},
        {{U8("1.234,56 (A)"), U8("5,00")}, SiralamaTuru::Metin},
        {{U8(""), QVariant()}, SiralamaTuru::Metin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KolonSiralamaTuru(c.hucreler), c.tur) << QVariant(c.hucreler).toStringList().join(U8("|")).toStdString();
}

// Days written out in words and moments with a word between the day and the
// hour sort by the day and the moment, not alphabetically: by their text
// where the program writes days in words, by the value a cell carries for
// sorting otherwise; on a table of items and on a standard model alike.
TEST(GridSortingDays, DaysInWordsAndCellsWithASortValueSortChronologically)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QList<QDate> gunler{QDate(2026, 1, 5), QDate(2025, 12, 31), QDate(2026, 2, 1), QDate(2026, 1, 12)};
    const QList<QDateTime> anlar{QDateTime(QDate(2026, 3, 2), QTime(9, 0)), QDateTime(QDate(2026, 2, 28), QTime(17, 30)),
                                 QDateTime(QDate(2026, 3, 2), QTime(8, 15)), QDateTime(QDate(2026, 12, 1), QTime(8, 0))};
    QTableWidget t(int(gunler.size()), 2);
    QStandardItemModel m;
    for (int r = 0; r < gunler.size(); ++r) {
        t.setItem(r, 0, new QTableWidgetItem(tr.toString(gunler[r], QLocale::LongFormat)));
        auto* an = new QTableWidgetItem(anlar[r].toString(U8("dd.MM.yyyy 'Saati' HH:mm")));
        an->setData(SiralamaDegeriRolu, anlar[r]);
        t.setItem(r, 1, an);
        auto* ay = new QStandardItem(tr.toString(gunler[r], U8("MMMM.yyyy")));
        ay->setData(gunler[r], SiralamaDegeriRolu);
        m.appendRow({new QStandardItem(tr.toString(gunler[r], QLocale::LongFormat)), ay});
    }
    QTableView v;
    v.setModel(&m);
    SiralanabilirYap(&t);
    SiralanabilirYap(&v);
    const auto beklenen = [](const auto& degerler, const auto& yazi) {
        QList<int> sira(degerler.size());
        std::iota(sira.begin(), sira.end(), 0);
        std::sort(sira.begin(), sira.end(), [&](int a, int b) { return degerler[a] < degerler[b]; });
        QStringList l;
        for (int i : sira)
            l << yazi(i);
        return l;
    };
    const QStringList gunSirasi =
        beklenen(gunler, [&](int i) { return tr.toString(gunler[i], QLocale::LongFormat); });
    const QStringList anSirasi =
        beklenen(anlar, [&](int i) { return anlar[i].toString(U8("dd.MM.yyyy 'Saati' HH:mm")); });
    const QStringList aySirasi = beklenen(gunler, [&](int i) { return tr.toString(gunler[i], U8("MMMM.yyyy")); });
    for (QTableView* g : {static_cast<QTableView*>(&t), &v}) {
        g->resize(500, 300);
        g->show();
        basligaTikla(g, 0);
        EXPECT_EQ(kolon(g->model(), 0), gunSirasi);
        basligaTikla(g, 1);
        EXPECT_EQ(kolon(g->model(), 1), g == &t ? anSirasi : aySirasi);
        basligaTikla(g, 1);
        QStringList geri = g == &t ? anSirasi : aySirasi;
        std::reverse(geri.begin(), geri.end());
        EXPECT_EQ(kolon(g->model(), 1), geri);
    }
}

// A report's totals stay its last rows whatever column sorts it, on a table
// of items and on a standard model alike; the window's list follows.
TEST(GridSortingTotals, TheTotalsRowsStayAtTheBottom)
{
    const QStringList tutarlar = {U8("99,00"), U8("-5,00"), U8("1.234,56"), U8("1.328,56"), U8("3")};
    QTableWidget t(int(tutarlar.size()), 1);
    for (int r = 0; r < tutarlar.size(); ++r)
        t.setItem(r, 0, new QTableWidgetItem(tutarlar[r]));
    QStringList liste = tutarlar;
    SiralanabilirYap(&t, [&liste](const QList<int>& eskiSira) { SirayaKoy(liste, eskiSira); }, 2);
    QStandardItemModel m;
    for (const QString& h : tutarlar)
        m.appendRow(new QStandardItem(h));
    QTableView v;
    v.setModel(&m);
    SiralanabilirYap(&v, {}, 2);
    for (QTableView* g : {static_cast<QTableView*>(&t), &v}) {
        g->resize(400, 300);
        g->show();
        basligaTikla(g, 0);
        EXPECT_EQ(kolon(g->model(), 0), (QStringList{U8("-5,00"), U8("99,00"), U8("1.234,56"), U8("1.328,56"), U8("3")}));
        basligaTikla(g, 0);
        EXPECT_EQ(kolon(g->model(), 0), (QStringList{U8("1.234,56"), U8("99,00"), U8("-5,00"), U8("1.328,56"), U8("3")}));
        EXPECT_TRUE(BaslikSiralar(g));
    }
    EXPECT_EQ(liste, kolon(t.model(), 0));
}

// The rows a user has picked stay picked as they move, and the row the user
// stands on is not picked besides: a command on the picked rows takes the same
// records after a sort, in a table of items and in a standard model alike.
TEST(GridSortingSelection, PickedRowsMoveWithTheirRecords)
{
    QTableWidget t(int(kSatirlar.size()), 4);
    QStandardItemModel m;
    for (int r = 0; r < kSatirlar.size(); ++r) {
        QList<QStandardItem*> l;
        for (int k = 0; k < 4; ++k) {
            t.setItem(r, k, new QTableWidgetItem(kSatirlar[r][k]));
            l << new QStandardItem(kSatirlar[r][k]);
        }
        m.appendRow(l);
    }
    QTableView v;
    v.setModel(&m);
    for (QTableView* g : {static_cast<QTableView*>(&t), &v}) {
        SiralanabilirYap(g);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::MultiSelection);
        g->resize(600, 300);
        g->show();
        g->selectRow(0); // "Şahin"
        g->selectRow(2); // "Ali"
        g->selectionModel()->setCurrentIndex(g->model()->index(1, 0), QItemSelectionModel::NoUpdate); // "çelik"
        // The rows of a standard model move as the model's own: the window's
        // "current row changed" does not run in the middle of the sort.
        QStringList gecilen;
        QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g,
                         [&gecilen](const QModelIndex& i) { gecilen << i.siblingAtColumn(3).data().toString(); });
        basligaTikla(g, 1);
        if (g == &v) {
            EXPECT_TRUE(gecilen.isEmpty()) << gecilen.join(U8(",")).toStdString();
        }
        for (const QString& ad : gecilen)
            EXPECT_EQ(ad, U8("çelik"));
        QStringList secili;
        for (const QModelIndex& i : g->selectionModel()->selectedRows(3))
            secili << i.data().toString();
        secili.sort();
        EXPECT_EQ(secili, (QStringList{U8("Ali"), U8("Şahin")}));
        EXPECT_EQ(g->currentIndex().siblingAtColumn(3).data().toString(), U8("çelik"));
    }
}

// A model of a window's own sorts itself when it says so; one that does not
// leaves its rows and the header shows no order. A grid that keeps its order
// says why.
class KendiModeli : public QAbstractTableModel {
public:
    QStringList satirlar{U8("b"), U8("a")};
    int rowCount(const QModelIndex& = {}) const override { return int(satirlar.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        return rol == Qt::DisplayRole ? QVariant(satirlar.at(i.row())) : QVariant();
    }
    void sort(int, Qt::SortOrder yon) override
    {
        beginResetModel();
        std::sort(satirlar.begin(), satirlar.end());
        if (yon == Qt::DescendingOrder)
            std::reverse(satirlar.begin(), satirlar.end());
        endResetModel();
    }
};

TEST(GridSortingModels, AModelOfItsOwnSortsOnlyWhenItSaysSo)
{
    for (const bool siralar : {true, false}) {
        KendiModeli m;
        if (siralar)
            ModelSiralar(&m);
        QTableView v;
        v.setModel(&m);
        SiralanabilirYap(&v);
        v.resize(300, 200);
        v.show();
        basligaTikla(&v, 0);
        EXPECT_EQ(v.horizontalHeader()->sortIndicatorSection(), siralar ? 0 : -1) << siralar;
        EXPECT_EQ(m.satirlar, siralar ? (QStringList{U8("a"), U8("b")}) : (QStringList{U8("b"), U8("a")}));
    }
    QTableWidget satirlar(1, 1);
    EXPECT_FALSE(BaslikSiralar(&satirlar));
    SiralamaYok(&satirlar, U8("lines"));
    EXPECT_EQ(SiralamaYokNedeni(&satirlar), U8("lines"));
}

} // namespace siralama_testi
