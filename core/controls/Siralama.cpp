/*
 * Sorts a table view's rows when its header is clicked. Depending on the grid, it uses a
 * BoundQueryModel's own sort, moves the rows of a QTableWidget or QStandardItemModel, or calls the
 * sort of a model marked to sort itself. SiralamaDizini decides the order: KolonSiralamaTuru
 * classes the column as numbers, days or text from its filled cells, and a stable sort of row
 * indexes compares them that way, blanks first. The resulting index list moves items, hidden flags
 * and the selection, and it is handed to the window's callback. Fixed bottom rows are appended to
 * that list unchanged. Each grid's sort state lives in a named Siralayici child of its header, and
 * simple marks are dynamic properties on grids and models.
 */
#include "controls/Siralama.h"

#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"

#include <QCollator>
#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableWidget>

#include <algorithm>
#include <optional>

namespace tornaly {

namespace {

// A number as a grid shows it: Turkish thousands and decimals, no leading
// zero (a code like "0012" is a text).
std::optional<double> sayisi(const QVariant& v)
{
    // Date and time values never count as numbers, even when a conversion would succeed.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QTime)
        return std::nullopt;
    // Values that are not text, such as ints and doubles, take QVariant's own conversion.
    if (v.typeId() != QMetaType::QString) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    // This accepts "1.234,56", "-12", "0,5" and "1234". It rejects "0012" and "1.23", because a
    // dot group needs exactly three digits.
    static const QRegularExpression bicim(QStringLiteral(R"(^-?(0|[1-9]\d{0,2}(\.\d{3})+|[1-9]\d*)(,\d+)?$)"));
    QString s = v.toString().trimmed();
    if (!bicim.match(s).hasMatch())
        return std::nullopt;
    s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<QDateTime> gunu(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString s = v.toString().trimmed();
    // The formats are tried in turn, and the first that parses wins.
    for (const char* f : {"dd.MM.yyyy", "dd.MM.yyyy HH:mm", "dd.MM.yyyy HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    // A short year is of this century.
    for (const char* f : {"dd.MM.yy", "dd.MM.yy HH:mm"}) {
        const QDateTime d = QDateTime::fromString(s, QLatin1String(f));
        if (d.isValid())
            return d.addYears(100);
    }
    // A day written out in Turkish ("5 Ocak 2026 Pazartesi"); only a text
    // with a letter in it can be one.
    if (std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.isLetter(); })) {
        static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        const QDate d = tr.toDate(s, QLocale::LongFormat);
        if (d.isValid())
            return d.startOfDay();
    }
    return std::nullopt;
}

// Null and whitespace-only values count as empty. They never decide a column's type, and they sort
// before every filled cell.
bool bos(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// What a cell is sorted by: the value it carries for sorting, else its text.
QVariant siralamaDegeri(const QModelIndex& i)
{
    const QVariant v = i.data(SiralamaDegeriRolu);
    return v.isValid() ? v : i.data(Qt::DisplayRole);
}

// The marks a grid carries on how its header answers.
constexpr const char* kKendiSiralar = "tornalyKendiSiralar";
constexpr const char* kSiralamaYok = "tornalySiralamaYok";
constexpr const char* kModelSiralar = "tornalyModelSiralar";

// The order a grid's header shows, kept on the header under its name.
class Siralayici : public QObject {
public:
    // The object name lets of() find this state among the header's direct children.
    // SiralanabilirYap returns early when one exists, so each header holds at most one.
    explicit Siralayici(QObject* parent) : QObject(parent) { setObjectName(ad()); }
    static QString ad() { return QStringLiteral("GridSiralamasi"); }
    static Siralayici* of(QHeaderView* h)
    {
        return static_cast<Siralayici*>(h->findChild<QObject*>(ad(), Qt::FindDirectChildrenOnly));
    }
    // A value of -1 means no column is sorted.
    int kolon = -1;
    Qt::SortOrder yon = Qt::AscendingOrder;
};

// The cells the user has chosen, before a sort.
QList<QPair<int, int>> seciliHucreler(const QTableView* v)
{
    QList<QPair<int, int>> hucreler;
    if (v->selectionModel())
        for (const QModelIndex& i : v->selectionModel()->selectedIndexes())
            hucreler << qMakePair(i.row(), i.column());
    return hucreler;
}

// The same cells chosen again where the sort put their rows (row r was row
// dizin[r]), the current cell current without choosing anything besides.
void secimiTasi(QTableView* v, const QList<int>& dizin, const QList<QPair<int, int>>& secili, int guncelSatir,
                int guncelKolon)
{
    QItemSelectionModel* sm = v->selectionModel();
    if (!sm)
        return;
    const QAbstractItemModel* m = v->model();
    // This inverts the permutation. With dizin [2,0,1], old row 2 is now row 0, so yeniYeri
    // becomes [1,2,0].
    QList<int> yeniYeri(dizin.size());
    for (int r = 0; r < dizin.size(); ++r)
        yeniYeri[dizin.at(r)] = r;
    QItemSelection secim;
    for (const auto& [satir, kolon] : secili)
        if (satir >= 0 && satir < yeniYeri.size()) {
            const QModelIndex i = m->index(yeniYeri.at(satir), kolon);
            secim.select(i, i);
        }
    if (guncelSatir >= 0 && guncelSatir < yeniYeri.size())
        sm->setCurrentIndex(m->index(yeniYeri.at(guncelSatir), std::max(0, guncelKolon)), QItemSelectionModel::NoUpdate);
    sm->select(secim, QItemSelectionModel::ClearAndSelect);
}

// The new order of the rows; empty when the grid keeps its order.
QList<int> tabloyuSirala(QTableWidget* t, int kolon, Qt::SortOrder yon, int altSabit)
{
    const int tumu = t->rowCount(), kolonSayisi = t->columnCount();
    const int satirSayisi = std::max(0, tumu - altSabit);
    QList<QVariant> hucreler;
    hucreler.reserve(satirSayisi);
    for (int r = 0; r < satirSayisi; ++r) {
        // A cell widget in any sortable row makes the grid keep its order, which the caller sees
        // as an empty result.
        for (int c = 0; c < kolonSayisi; ++c)
            if (t->cellWidget(r, c))
                return {};
        hucreler << siralamaDegeri(t->model()->index(r, kolon));
    }
    QList<int> dizin = SiralamaDizini(hucreler, yon);
    const QList<QPair<int, int>> secili = seciliHucreler(t);
    const int guncelSatir = t->currentRow(), guncelKolon = t->currentColumn();
    // Signals stay blocked while items are taken out and put back, so the table does not report
    // each step of the reshuffle.
    const QSignalBlocker sessiz(t);
    QList<QList<QTableWidgetItem*>> satirlar(satirSayisi);
    QList<bool> gizli(satirSayisi);
    for (int r = 0; r < satirSayisi; ++r) {
        gizli[r] = t->isRowHidden(r);
        for (int c = 0; c < kolonSayisi; ++c)
            satirlar[r] << t->takeItem(r, c);
    }
    for (int r = 0; r < satirSayisi; ++r) {
        const int eski = dizin.at(r);
        for (int c = 0; c < kolonSayisi; ++c)
            if (QTableWidgetItem* i = satirlar[eski].at(c))
                t->setItem(r, c, i);
        t->setRowHidden(r, gizli[eski]);
    }
    // Fixed bottom rows map to themselves, so the list covers every row and secimiTasi and the
    // callback can index all of them.
    for (int r = satirSayisi; r < tumu; ++r)
        dizin << r;
    secimiTasi(t, dizin, secili, guncelSatir, guncelKolon);
    return dizin;
}

QList<int> modeliSirala(QTableView* v, QStandardItemModel* m, int kolon, Qt::SortOrder yon, int altSabit)
{
    const int tumu = m->rowCount();
    const int satirSayisi = std::max(0, tumu - altSabit);
    QList<QVariant> hucreler;
    hucreler.reserve(satirSayisi);
    for (int r = 0; r < satirSayisi; ++r)
        hucreler << siralamaDegeri(m->index(r, kolon));
    QList<int> dizin = SiralamaDizini(hucreler, yon);
    for (int r = satirSayisi; r < tumu; ++r)
        dizin << r;
    // Where every row has its cell in the column, the model moves its rows
    // itself: the current row, the chosen rows and the hidden rows go with
    // their records and no row leaves the model on the way, so a window's
    // "current row changed" does not run in the middle of a sort.
    bool hucreliler = true;
    // Every row is checked, fixed rows included, because each row, fixed ones too, gets its target
    // position in this column's cell.
    for (int r = 0; r < tumu && hucreliler; ++r)
        hucreliler = m->item(r, kolon) != nullptr;
    if (hucreliler) {
        // This temporary role holds each row's target position and is cleared once the model has
        // sorted.
        constexpr int kSiraRolu = Qt::UserRole + 977;
        {
            const QSignalBlocker sessiz(m);
            for (int r = 0; r < tumu; ++r)
                m->item(dizin.at(r), kolon)->setData(r, kSiraRolu);
        }
        const int eskiRol = m->sortRole();
        m->setSortRole(kSiraRolu);
        m->sort(kolon, Qt::AscendingOrder);
        // The previous role is restored so later sorts of the model use its usual data.
        m->setSortRole(eskiRol);
        const QSignalBlocker sessiz(m);
        for (int r = 0; r < tumu; ++r)
            m->item(r, kolon)->setData(QVariant(), kSiraRolu);
        return dizin;
    }
    const QList<QPair<int, int>> secili = seciliHucreler(v);
    const int guncelSatir = v->currentIndex().row(), guncelKolon = v->currentIndex().column();
    QList<QList<QStandardItem*>> satirlar;
    QList<bool> gizli;
    for (int r = 0; r < satirSayisi; ++r)
        gizli << v->isRowHidden(r);
    // Rows are taken from the bottom up so the indexes above stay valid, and prepend keeps
    // satirlar in the original row order.
    for (int r = satirSayisi - 1; r >= 0; --r)
        satirlar.prepend(m->takeRow(r));
    for (int r = 0; r < satirSayisi; ++r) {
        // The fixed rows were never taken out, so they end up after the reinserted ones.
        m->insertRow(r, satirlar.at(dizin.at(r)));
        v->setRowHidden(r, gizli.at(dizin.at(r)));
    }
    secimiTasi(v, dizin, secili, guncelSatir, guncelKolon);
    return dizin;
}

} // namespace

SiralamaTuru KolonSiralamaTuru(const QList<QVariant>& hucreler)
{
    // Both sayi and tarih start true, and any filled cell that fails a test knocks one out. The
    // loop stops once neither can hold.
    bool sayi = true, tarih = true, dolu = false;
    for (const QVariant& h : hucreler) {
        if (bos(h))
            continue;
        dolu = true;
        sayi = sayi && sayisi(h).has_value();
        tarih = tarih && gunu(h).has_value();
        if (!sayi && !tarih)
            break;
    }
    if (!dolu)
        return SiralamaTuru::Metin;
    // Numbers win over days when every cell fits both, and a column with no filled cell sorts as
    // text.
    return sayi ? SiralamaTuru::Sayi : tarih ? SiralamaTuru::Tarih : SiralamaTuru::Metin;
}

QList<int> SiralamaDizini(const QList<QVariant>& hucreler, Qt::SortOrder yon)
{
    const SiralamaTuru tur = KolonSiralamaTuru(hucreler);
    QList<int> dizin(hucreler.size());
    for (int i = 0; i < dizin.size(); ++i)
        dizin[i] = i;
    QCollator harfler{QLocale(QLocale::Turkish, QLocale::Turkey)};
    harfler.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode puts "Kalem 2" before "Kalem 10" under case-insensitive Turkish collation.
    harfler.setNumericMode(true);
    // Below zero when a comes before b in the ascending order.
    const auto karsilastir = [&](const QVariant& a, const QVariant& b) -> int {
        const bool ba = bos(a), bb = bos(b);
        if (ba || bb)
            return ba == bb ? 0 : ba ? -1 : 1;
        switch (tur) {
        case SiralamaTuru::Sayi: {
            // The type was chosen only when every filled cell parsed, so these optionals hold
            // values.
            const double x = *sayisi(a), y = *sayisi(b);
            return x < y ? -1 : y < x ? 1 : 0;
        }
        case SiralamaTuru::Tarih: {
            const QDateTime x = *gunu(a), y = *gunu(b);
            return x < y ? -1 : y < x ? 1 : 0;
        }
        case SiralamaTuru::Metin: break;
        }
        return harfler.compare(a.toString().trimmed(), b.toString().trimmed());
    };
    // Descending flips the test on k instead of reversing the result, so under the stable sort
    // tied cells keep their current order in both directions.
    std::stable_sort(dizin.begin(), dizin.end(), [&](int a, int b) {
        const int k = karsilastir(hucreler.at(a), hucreler.at(b));
        return yon == Qt::AscendingOrder ? k < 0 : k > 0;
    });
    return dizin;
}

void SiralanabilirYap(QTableView* grid, std::function<void(const QList<int>& eskiSira)> tasindi, int altSabit)
{
    QHeaderView* baslik = grid->horizontalHeader();
    // A second call does nothing, so each header gets a single state object and a single
    // connection.
    if (Siralayici::of(baslik))
        return;
    auto* durum = new Siralayici(baslik);
    baslik->setSectionsClickable(true);
    baslik->setSortIndicatorShown(true);
    baslik->setSortIndicator(-1, Qt::AscendingOrder);
    QPointer<QTableView> g(grid);
    QObject::connect(baslik, &QHeaderView::sectionClicked, durum, Guarded([g, durum, baslik, tasindi, altSabit](int kolon) {
                         if (!g || kolon < 0)
                             return;
                         // For example, clicking column 2 from the start sorts it ascending, a
                         // second click sorts it descending, and a third sorts it ascending again.
                         // A click on another column always starts ascending.
                         const Qt::SortOrder yon = durum->kolon == kolon && durum->yon == Qt::AscendingOrder
                             ? Qt::DescendingOrder
                             : Qt::AscendingOrder;
                         if (auto* liste = qobject_cast<BoundQueryModel*>(g->model())) {
                             // Columns a list computes beside its statement's are no order of the database.
                             if (kolon >= liste->record().count()) {
                                 baslik->setSortIndicator(durum->kolon, durum->yon);
                                 return;
                             }
                             // A statement that limits itself is read in one go, in its own order.
                             liste->sort(kolon, yon);
                             // For an unpaged list, the sort setting is cleared again and the
                             // header shows no column, leaving the list in its statement's order.
                             if (!liste->isPaged()) {
                                 liste->setSort(-1);
                                 baslik->setSortIndicator(-1, Qt::AscendingOrder);
                                 return;
                             }
                         } else if (auto* tablo = qobject_cast<QTableWidget*>(g.data())) {
                             const QList<int> sira = tabloyuSirala(tablo, kolon, yon, altSabit);
                             // An empty order with rows present means cell widgets blocked the
                             // sort. With no rows, an empty order is normal and the indicator
                             // still moves.
                             if (sira.isEmpty() && tablo->rowCount() > 0) {
                                 baslik->setSortIndicator(durum->kolon, durum->yon);
                                 return;
                             }
                             if (tasindi)
                                 tasindi(sira);
                         } else if (auto* m = qobject_cast<QStandardItemModel*>(g->model())) {
                             const QList<int> sira = modeliSirala(g, m, kolon, yon, altSabit);
                             if (tasindi)
                                 tasindi(sira);
                         } else if (g->model()->property(kModelSiralar).toBool()) {
                             g->model()->sort(kolon, yon);
                         } else {
                             baslik->setSortIndicator(durum->kolon, durum->yon);
                             return;
                         }
                         // The state is updated only after a sort took place, so the next click's
                         // direction follows what the grid shows.
                         durum->kolon = kolon;
                         durum->yon = yon;
                         baslik->setSortIndicator(kolon, yon);
                     }));
}

void SiralamayiBirak(QTableView* grid)
{
    QHeaderView* baslik = grid->horizontalHeader();
    if (Siralayici* durum = Siralayici::of(baslik)) {
        // After the reset, the next click on any column sorts ascending.
        durum->kolon = -1;
        durum->yon = Qt::AscendingOrder;
        baslik->setSortIndicator(-1, Qt::AscendingOrder);
    }
    if (auto* liste = qobject_cast<BoundQueryModel*>(grid->model()))
        liste->setSort(-1);
}

void SiralamayiYinele(QTableView* grid, int kolon, Qt::SortOrder yon)
{
    QHeaderView* baslik = grid->horizontalHeader();
    Siralayici* durum = Siralayici::of(baslik);
    if (!durum || kolon < 0 || kolon >= baslik->count())
        return;
    // The click turns an ascending order of its column round, else sorts ascending.
    durum->kolon = yon == Qt::DescendingOrder ? kolon : -1;
    durum->yon = Qt::AscendingOrder;
    // Emitting the header's signal runs the same handler as a real click, including the window's
    // tasindi callback.
    emit baslik->sectionClicked(kolon);
}

void ModelSiralar(QAbstractItemModel* model) { model->setProperty(kModelSiralar, true); }

void SiralamaYok(QTableView* grid, const QString& neden) { grid->setProperty(kSiralamaYok, neden); }

void KendiSiralar(QTableView* grid) { grid->setProperty(kKendiSiralar, true); }

bool BaslikSiralar(const QTableView* grid)
{
    // A header counts as sorting if Qt's own sorting is on, if the grid is marked KendiSiralar, or
    // if SiralanabilirYap installed its state.
    return grid->isSortingEnabled() || grid->property(kKendiSiralar).toBool()
        || Siralayici::of(grid->horizontalHeader());
}

QString SiralamaYokNedeni(const QTableView* grid) { return grid->property(kSiralamaYok).toString(); }

} // namespace tornaly
