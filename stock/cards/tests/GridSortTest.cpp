// The stock windows' lists sort by the column whose header the user clicks,
// a second click turning the order round; the commands that act on the
// current row act on the record shown in it.
#include "stock/cards/StokBr.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoHrkForm.h"
#include "stock/pictures/Fotos.h"
#include "stock/pictures/StokResim.h"
#include "stock/slips/StkFis.h"
#include "stock/slips/StokFisBak.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "stock/cards/tests/StokDemoFixture.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace tornaly;
using namespace tornaly::stock;

namespace stok_siralama {

QString U8(const char* s) { return QString::fromUtf8(s); }

// The column of a grid under its caption, -1 when none shows it.
int kolonu(const QTableView* v, const QString& baslik)
{
    for (int c = 0; c < v->model()->columnCount(); ++c)
        if (!v->isColumnHidden(c) && v->model()->headerData(c, Qt::Horizontal).toString() == baslik)
            return c;
    return -1;
}

// A click on the caption's header section, where the shown window has it.
void basligaTikla(QTableView* v, const QString& baslik)
{
    const int c = kolonu(v, baslik);
    ASSERT_GE(c, 0) << baslik.toStdString();
    QApplication::processEvents();
    QHeaderView* h = v->horizontalHeader();
    h->setOffsetToSectionPosition(h->visualIndex(c));
    const QPoint nokta(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

// A database list's row as it stands (its stored values).
QVariantList kayit(const QTableView* v, int r)
{
    QVariantList l;
    for (int c = 0; c < v->model()->columnCount(); ++c)
        l << v->model()->index(r, c).data(Qt::EditRole);
    return l;
}

QVariant alan(const QTableView* v, int r, const QString& ad)
{
    auto* m = qobject_cast<const BoundQueryModel*>(v->model());
    return m ? m->index(r, m->columnOf(ad)).data(Qt::EditRole) : QVariant();
}

// Whether the field's values run in the order asked for (days and numbers by
// value, texts as the database orders them).
bool sirali(const QTableView* v, const QString& ad, bool azalan)
{
    for (int r = 1; r < v->model()->rowCount(); ++r) {
        const QVariant a = alan(v, r - 1, ad), b = alan(v, r, ad);
        const QDate ga = Query::toDate(a), gb = Query::toDate(b);
        int k = 0;
        if (ga.isValid() && gb.isValid())
            k = ga < gb ? -1 : gb < ga ? 1 : 0;
        else if (a.typeId() == QMetaType::QString)
            k = a.toString().compare(b.toString());
        else
            k = a.toDouble() < b.toDouble() ? -1 : b.toDouble() < a.toDouble() ? 1 : 0;
        if (azalan ? k < 0 : k > 0)
            return false;
    }
    return true;
}

// A small picture as a file holds it.
QByteArray resim(Qt::GlobalColor renk)
{
    QImage i(8, 8, QImage::Format_RGB32);
    i.fill(renk);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "JPG");
    return b;
}

class StockGridSortTest : public test::StokDemoTest {
protected:
    void SetUp() override
    {
        StokDemoTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.diger06 = U8("Y");
        ctx.AktifKullanici.per_kod = U8("01");
    }
};

// One list of a window: the field its column shows, and the command that acts
// on the current row, checked against the record shown there.
struct ListeCase {
    const char* ad;
    std::function<std::unique_ptr<QWidget>(test::DbTest&, SessionContext&)> ac;
    const char* grid;
    const char* baslik;
    const char* alan;
    std::function<void(QWidget*, QTableView*, const Db&)> komut;
};

std::unique_ptr<QWidget> fisListesi(test::DbTest&, SessionContext& ctx)
{
    return std::make_unique<TFormStokFisBak>(ctx);
}

std::unique_ptr<QWidget> hareketler(test::DbTest&, SessionContext& ctx)
{
    return std::make_unique<TFormDepoHrk>(ctx, QString(), 3);
}

// A new slip whose part list holds every part.
std::unique_ptr<QWidget> yeniFis(test::DbTest&, SessionContext& ctx)
{
    auto f = std::make_unique<TFormStkFis>(ctx, 0, u'F');
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->EditAra->setText(U8("0"));
    f->EditAraEnter();
    return f;
}

std::unique_ptr<QWidget> resimler(test::DbTest&, SessionContext& ctx)
{
    for (const auto& [ad, renk] : {std::pair{"Kaput", Qt::red}, std::pair{"Amortisör", Qt::green},
                                   std::pair{"Ayna", Qt::blue}, std::pair{"Zincir", Qt::gray}})
        EXPECT_GT(ResimEkle(ctx.Database1, U8(ad), resim(renk)), 0);
    return std::make_unique<TFormFotos>(ctx, true);
}

// "Düzelt/Gör" opens the slip of the current row.
void fisiAc(QWidget* w, QTableView* v, const Db&)
{
    auto* b = static_cast<TFormStokFisBak*>(w);
    const double no = alan(v, v->currentIndex().row(), U8("HRKNO")).toDouble();
    b->BtnDuzelt->click();
    ASSERT_NE(b->sonPencere(), nullptr);
    EXPECT_DOUBLE_EQ(b->sonPencere()->fis().HRKNO, no);
    delete b->sonPencere();
}

// With the warehouse filter on, the movements are the current warehouse's.
void depoyaGore(QWidget* w, QTableView* v, const Db&)
{
    auto* f = static_cast<TFormDepoHrk*>(w);
    const QString depo = alan(v, v->currentIndex().row(), U8("DEPO_KODU")).toString();
    f->ChkDepoFiltre->setChecked(true);
    ASSERT_GT(f->QHareket->rowCount(), 0);
    for (int r = 0; r < f->QHareket->rowCount(); ++r)
        EXPECT_EQ(f->QHareket->index(r, f->QHareket->columnOf(U8("DEPO_KOD"))).data(Qt::EditRole).toString(), depo);
}

// Enter on the part list adds the current row's part as the slip's line.
void parcayiEkle(QWidget* w, QTableView* v, const Db&)
{
    auto* f = static_cast<TFormStkFis*>(w);
    const double no = alan(v, v->currentIndex().row(), U8("STOK_NO")).toDouble();
    f->StokEkle();
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    EXPECT_DOUBLE_EQ(f->fis().satirlar.first().STOK_NO, no);
}

// "Seç" returns the current row's picture; its name is the one shown.
void resmiSec(QWidget* w, QTableView* v, const Db&)
{
    auto* f = static_cast<TFormFotos*>(w);
    const int r = v->currentIndex().row();
    EXPECT_EQ(f->EditResimAdi->text(), alan(v, r, U8("RESIM_ADI")).toString());
    f->BtnSec->click();
    EXPECT_EQ(f->secilen, alan(v, r, U8("RESIM_NO")).toInt());
}

const ListeCase kListeler[] = {
    {"slips_by_net_amount", fisListesi, "GridFis", "Net Tutar", "NETTUT", fisiAc},
    {"slips_by_day", fisListesi, "GridFis", "Tarih", "TARIH", fisiAc},
    {"movements_by_quantity_in", hareketler, "GridHareket", "Gir.Mik.", "GIRMIK", {}},
    {"warehouse_sums_by_difference", hareketler, "GridDepo", "Fark", "FARK", depoyaGore},
    {"parts_of_a_slip_by_sale_price", yeniFis, "GridStok", "Satış Fyt", "SAT_FYT_TL", parcayiEkle},
    {"pictures_by_name", resimler, "GridResim", "Adı", "RESIM_ADI", resmiSec},
};

class StockListSorting : public StockGridSortTest, public ::testing::WithParamInterface<ListeCase> {};

// The database reads the list again in the clicked column's order; the record
// the user stood on stays current, and the window's command acts on it.
TEST_P(StockListSorting, AHeaderClickSortsInTheDatabaseAndTheCurrentRecordStays)
{
    const ListeCase& c = GetParam();
    std::unique_ptr<QWidget> w = c.ac(*this, ctx);
    w->resize(1300, 700);
    w->show();
    auto* v = w->findChild<QTableView*>(U8(c.grid));
    ASSERT_TRUE(v);
    ASSERT_GE(v->model()->rowCount(), 2);
    const int ilk = v->model()->rowCount() - 1;
    v->setCurrentIndex(v->model()->index(ilk, kolonu(v, U8(c.baslik))));
    const QVariantList duran = kayit(v, ilk);

    basligaTikla(v, U8(c.baslik));
    EXPECT_TRUE(sirali(v, U8(c.alan), false));
    EXPECT_EQ(v->horizontalHeader()->sortIndicatorSection(), kolonu(v, U8(c.baslik)));
    ASSERT_TRUE(v->currentIndex().isValid());
    EXPECT_EQ(kayit(v, v->currentIndex().row()), duran);

    basligaTikla(v, U8(c.baslik));
    EXPECT_TRUE(sirali(v, U8(c.alan), true));
    EXPECT_EQ(v->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    ASSERT_TRUE(v->currentIndex().isValid());
    EXPECT_EQ(kayit(v, v->currentIndex().row()), duran);

    // Another row chosen in the sorted list: the command takes that one.
    v->setCurrentIndex(v->model()->index(0, kolonu(v, U8(c.baslik))));
    if (c.komut)
        c.komut(w.get(), v, db);
}

INSTANTIATE_TEST_SUITE_P(Lists, StockListSorting, ::testing::ValuesIn(kListeler),
                         [](const auto& i) { return std::string(i.param.ad); });

// A list read again in an order the window chooses (a new search, the slip
// list's own order) shows no header as sorted.
TEST_F(StockGridSortTest, AnOrderTheWindowChoosesReleasesTheHeader)
{
    TFormStokFisBak b(ctx);
    b.show();
    basligaTikla(b.GridFis, U8("Net Tutar"));
    ASSERT_TRUE(sirali(b.GridFis, U8("NETTUT"), false));
    b.CmbSiralama->setCurrentIndex(b.CmbSiralama->findText(U8("Tarih")));
    emit b.CmbSiralama->activated(b.CmbSiralama->currentIndex());
    EXPECT_EQ(b.GridFis->horizontalHeader()->sortIndicatorSection(), -1);
    EXPECT_TRUE(sirali(b.GridFis, U8("TARIH"), false));

    std::unique_ptr<QWidget> f = yeniFis(*this, ctx);
    auto* fis = static_cast<TFormStkFis*>(f.get());
    f->show();
    basligaTikla(fis->GridStok, U8("Satış Fyt"));
    fis->EditAra->setText(U8("9"));
    fis->EditAraEnter();
    EXPECT_EQ(fis->GridStok->horizontalHeader()->sortIndicatorSection(), -1);
    EXPECT_TRUE(sirali(fis->GridStok, U8("STOK_KOD_NO"), false));
}

// A card's tables move whole rows: the warehouses' total stays last and the
// shelf typed on a sorted row is that warehouse's; the browse's equivalent
// codes searched by a double click are the code shown.
TEST_F(StockGridSortTest, ACardsTablesSortWholeRows)
{
    {
        TFormStokSakla f(ctx, StokKartiOku(db, 3)); // in the main and the spare warehouse
        f.show();
        QTableWidget* g = f.GridDepo;
        f.PageControl1->setCurrentIndex(f.PageControl1->indexOf(g->parentWidget()));
        ASSERT_EQ(g->rowCount(), 5);
        ASSERT_EQ(g->item(4, 1)->text(), U8("Toplam"));
        const auto sutun = [g](int kolon) {
            QStringList l;
            for (int r = 0; r < g->rowCount(); ++r)
                l << g->item(r, kolon)->text().trimmed();
            return l;
        };
        basligaTikla(g, U8("Miktarı"));
        QList<double> miktarlar;
        for (const QString& m : sutun(2).mid(0, 4)) {
            double d = 0;
            EXPECT_TRUE(ParseMoney(m, &d)) << m.toStdString();
            miktarlar << d;
        }
        EXPECT_TRUE(std::is_sorted(miktarlar.begin(), miktarlar.end()));
        EXPECT_GT(miktarlar.last(), 0);
        EXPECT_EQ(g->item(4, 1)->text(), U8("Toplam"));
        basligaTikla(g, U8("Depo Kodu"));
        basligaTikla(g, U8("Depo Kodu"));
        EXPECT_EQ(sutun(0), (QStringList{U8("4"), U8("3"), U8("2"), U8("1"), QString()}));
        // The shelf typed on the spare warehouse's row is that warehouse's.
        test::HucreyeYaz(g, 1, 5, U8("S-42"));
        f.BtnKaydet->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        Query q(db, U8("SELECT DEPO_KOD FROM STOKMIK WHERE STOK_NO = 3 AND RAF_YERI = 'S-42'"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), U8("3"));
        EXPECT_FALSE(q.next());
    }
    {
        TFormStokBr f(ctx, 0, false, nullptr);
        f.show();
        f.EditKod->setText(U8("90915-YZZD4"));
        f.ara(StokAramaKutusu::Kod);
        f.ChkMuadil->setChecked(true);
        QTableWidget* g = f.GridMuadil;
        ASSERT_EQ(g->rowCount(), 2);
        basligaTikla(g, U8("Eski/Muadil Parça Kodu"));
        basligaTikla(g, U8("Eski/Muadil Parça Kodu"));
        EXPECT_EQ(g->item(0, 1)->text(), U8("90915-YZZE1"));
        EXPECT_EQ(g->item(1, 1)->text(), U8("90915-10003"));
        test::HucreyeCiftTikla(g, 0, 1);
        EXPECT_EQ(f.EditKod->text(), U8("90915-YZZE1"));
    }
}

} // namespace stok_siralama
