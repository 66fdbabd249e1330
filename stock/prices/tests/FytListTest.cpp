#include "guard/FormGuard.h"
#include "connection/DialogRunner.h"
#include "stock/StockSchema.h"
#include "stock/prices/FytList.h"
#include "stock/cards/StokKart.h"
#include "sql/RecordUpdate.h"
#include "controls/TarihEdit.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "help/Yardim.h"
#include "money/Money.h"
#include "testsupport/CalismaYili.h"

#include <QHeaderView>
#include <QApplication>
#include <QTest>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

class PriceListTest : public DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        const char* kodlar[] = {"A-1", "B-1", "B-2", "BA-3", "C-1", "D-1"};
        int no = 0;
        for (const char* k : kodlar) {
            ++no;
            db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, ALIS_FYT_DOVIZ, KAR_ORAN) "
                      "VALUES (:N, :K, 'PARÇA', 10, 5)"),
                    {{S("N"), no}, {S("K"), S(k)}});
        }
        db.exec(S("INSERT INTO STOKISKGRUP (ISKGRUP_KOD, ISKGRUP_ADI) VALUES ('G1', 'BİRİNCİ')"));
    }
    int sayi(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    QStringList gorunen(FytListModeli& m)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.data(m.index(r, 1)).toString();
        return out;
    }
};

TEST_F(PriceListTest, ParameterRecordsRefuseAnEmptyOrRepeatedDate)
{
    FytStokKaydi k;
    k.FYT_TARIH = QDate(2026, 4, 1);
    k.ALISFOB_KAR = 30;
    FytStokSakla(db, k, true);
    EXPECT_EQ(FytStokOku(db, k.FYT_TARIH).BAZKUR, S("U")); // a new record starts in dollars
    FytStokKaydi ikinci = k;
    ikinci.FYT_TARIH = QDate(2026, 5, 1);
    FytStokSakla(db, ikinci, true);

    struct Case {
        const char* ad;
        FytStokKaydi kayit;
        bool yeni;
        QDate eski;
        const char* mesaj;
    };
    FytStokKaydi bos;
    const Case cases[] = {
        {"empty date", bos, true, {}, "Tarih Vermeden Kayıt Saklanamaz."},
        {"same date again", k, true, {}, "Aynı Tarihli Kayıt Var."},
        {"moved onto another record's date", k, false, ikinci.FYT_TARIH, "Aynı Tarihli Kayıt Var."},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(Guard([&] { FytStokSakla(db, c.kayit, c.yeni, c.eski); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM FYTSTOK")), 2) << c.ad;
    }
    EXPECT_EQ(EnYakinListeTarihi(db, QDate(2026, 4, 15)), ikinci.FYT_TARIH);
    EXPECT_EQ(EnYakinListeTarihi(db, QDate(2027, 1, 1)), ikinci.FYT_TARIH);
}

TEST_F(PriceListTest, TheCardKeepsOpenOnARepeatedDate)
{
    FytStokKaydi k;
    k.FYT_TARIH = QDate(2026, 4, 1);
    FytStokSakla(db, k, true);
    TFormFytStokSakla f(ctx, true, {});
    f.EditTarih->setDate(k.FYT_TARIH);
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), S("Aynı Tarihli Kayıt Var."));
    ASSERT_FALSE(messages.entries().isEmpty());
    EXPECT_EQ(messages.entries().last().icon, MsgIcon::Warning);
    EXPECT_EQ(messages.entries().last().buttons, MsgButtons(MsgCancel));
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_FALSE(f.saklanan.isValid());
}

// The price list card's date field as a clerk types it: a new card starts
// blank and the blank card is not saved; a day that does not exist is not
// taken; a date typed gg.aa.yyyy, with or without its dots, is saved.
TEST_F(PriceListTest, TheCardsDateFieldTakesATypedDateAndRefusesBlankAndBadDays)
{
    TFormFytStokSakla f(ctx, true, {});
    f.show();
    auto* tarih = qobject_cast<TTarihEdit*>(f.EditTarih);
    ASSERT_NE(tarih, nullptr) << "the shared date field";
    EXPECT_TRUE(tarih->bos()) << "a new card starts blank";
    EXPECT_TRUE(tarih->text().trimmed().isEmpty());
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), S("Tarih Vermeden Kayıt Saklanamaz."));
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM FYTSTOK")), 0);

    tarih->setFocus();
    QTest::keyClicks(tarih, S("31.02.2026"));
    EXPECT_NE(tarih->text(), S("31.02.2026"));
    EXPECT_TRUE(tarih->bos() || tarih->tarih().isValid());

    for (const char* yazilan : {"15042026", "15.04.2026"}) {
        SCOPED_TRACE(yazilan);
        tarih->temizle();
        tarih->setFocus();
        QTest::keyClicks(tarih, S(yazilan));
        EXPECT_EQ(tarih->tarih(), QDate(2026, 4, 15));
        EXPECT_EQ(tarih->text(), S("15.04.2026"));
    }
    f.BtnSakla->click();
    EXPECT_EQ(f.saklanan, QDate(2026, 4, 15)) << messages.lastText().toStdString();
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM FYTSTOK")), 1);
}

TEST_F(PriceListTest, RangeFilterAndPositioningKeepTheirCodes)
{
    struct Case {
        const char* ad;
        FytListeSuzgeci s;
        QStringList beklenen;
    };
    const Case cases[] = {
        {"no filter", {}, {S("A-1"), S("B-1"), S("B-2"), S("BA-3"), S("C-1"), S("D-1")}},
        {"both bounds together", {{}, S("B-2"), S("C")}, {S("B-2"), S("BA-3"), S("C-1")}},
        {"lower case bounds", {{}, S("b"), S("b")}, {S("B-1"), S("B-2"), S("BA-3")}},
        {"positioned on the nearest code", {S("BB"), {}, {}}, {S("C-1"), S("D-1")}},
    };
    for (const Case& c : cases) {
        FytListModeli m(db, true);
        const SqlText t = FytListeSorgusu(c.s);
        m.kaynak()->setStatement(db, t.text(), t.binds);
        m.kaynak()->open();
        EXPECT_EQ(gorunen(m), c.beklenen) << c.ad;
    }
}

TEST_F(PriceListTest, CurrencyPricesNeedTheRightAndEditsAreWrittenWhenTheRowIsLeft)
{
    for (const bool hak : {false, true}) {
        FytListModeli m(db, hak);
        const SqlText t = FytListeSorgusu({});
        m.kaynak()->setStatement(db, t.text(), t.binds);
        m.kaynak()->open();
        const int dvz = m.kaynak()->columnOf(S("ALIS_FYT_DOVIZ"));
        const int kar = m.kaynak()->columnOf(S("KAR_ORAN"));
        const int grup = m.kaynak()->columnOf(S("ISKGRUP"));
        EXPECT_EQ(bool(m.flags(m.index(0, dvz)) & Qt::ItemIsEditable), hak);
        EXPECT_EQ(bool(m.flags(m.index(0, grup)) & Qt::ItemIsEditable), hak);
        EXPECT_TRUE(m.flags(m.index(0, kar)) & Qt::ItemIsEditable);
        EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable); // the code
        EXPECT_FALSE(m.insertRows(0, 1));
        EXPECT_FALSE(m.removeRows(0, 1));
        EXPECT_EQ(m.setData(m.index(0, dvz), S("12,5")), hak);
        EXPECT_TRUE(m.setData(m.index(0, kar), S("7")));
        EXPECT_FALSE(m.setData(m.index(0, kar), S("yedi")));
        EXPECT_EQ(sayi(S("SELECT KAR_ORAN FROM STOK WHERE STOK_NO = 1")), 5); // still on the row
        m.satiriYaz();
        EXPECT_EQ(sayi(S("SELECT KAR_ORAN FROM STOK WHERE STOK_NO = 1")), 7);
        Query q(db, S("SELECT ALIS_FYT_DOVIZ FROM STOK WHERE STOK_NO = 1"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.num(S("ALIS_FYT_DOVIZ")), hak ? 12.5 : 10);
        db.exec(S("UPDATE STOK SET KAR_ORAN = 5, ALIS_FYT_DOVIZ = 10"));
    }
    // A column the list does not own is never written.
    EXPECT_FALSE(Guard([&] { FytListeSatiriYaz(db, 1, {{S("SAT_FYT_TL"), 1}}); }));
}

// The last row of typed prices is written on every way out of the list:
// Esc, "Kapat" and the close box alike.
TEST_F(PriceListTest, EveryWayOutWritesTheLastRowOfTypedPrices)
{
    ctx.AktifKullanici.stok_fiyat = 2;
    int kar = 41;
    for (const test::KapanisDenemesi& d : test::kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        TFormFytList f(ctx);
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.show();
        const int k = f.Model->kaynak()->columnOf(S("KAR_ORAN"));
        ASSERT_TRUE(f.Model->setData(f.Model->index(0, k), QString::number(kar)));
        test::Birak(&f, d.yol, f.BtnKapat);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE KAR_ORAN = %1").arg(kar)), 1);
        ++kar;
    }
}

TEST_F(PriceListTest, TheGridFormFiltersAndClearsItsFilter)
{
    ctx.AktifKullanici.stok_fiyat = 2;
    TFormFytList f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(f.Model->rowCount(), 6);
    f.EditAlt->setText(S("B"));
    f.EditUst->setText(S("B"));
    f.BtnFiltrele->click();
    EXPECT_EQ(f.Model->rowCount(), 3);
    f.BtnFiltreKaldir->click();
    EXPECT_EQ(f.Model->rowCount(), 6);
    EXPECT_TRUE(f.EditAlt->text().isEmpty());
}

// "Aranan Stok Kodu" moves to the nearest code, the first at or after the
// text, inside the open list: the codes before it stay listed; a text past
// the last code goes to the last row.
TEST_F(PriceListTest, TheSearchedCodePositionsTheOpenList)
{
    ctx.AktifKullanici.stok_fiyat = 2;
    TFormFytList f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    struct Case {
        const char* yazilan;
        const char* kod;
    };
    for (const Case& c : {Case{"b-2", "B-2"}, Case{"BA", "BA-3"}, Case{"BB", "C-1"}, Case{"ZZ", "D-1"},
                          Case{"A", "A-1"}, Case{"0", "A-1"}}) {
        f.EditAranan->clear();
        QTest::keyClicks(f.EditAranan, S(c.yazilan));
        EXPECT_EQ(f.Model->rowCount(), 6) << c.yazilan;
        const QModelIndex i = f.Grid->currentIndex();
        EXPECT_EQ(f.Model->index(i.row(), f.Model->kaynak()->columnOf(S("STOK_KOD_NO"))).data().toString(), S(c.kod))
            << c.yazilan;
    }
}

// A code that is not in the list goes to the nearest one without reading the
// rest of the stock: the list reads no page past the one that holds it. A key
// in a range field positions on the searched code as well.
TEST_F(PriceListTest, ASearchedCodeReadsNoPagePastTheNearestCode)
{
    for (int n = 0; n < 200; ++n)
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR) VALUES (:N, :K, 'PARÇA')"),
                {{S("N"), 100 + n}, {S("K"), S("K-%1").arg(n, 3, 10, QLatin1Char('0'))}});
    TFormFytList f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    const int kol = f.Model->kaynak()->columnOf(S("STOK_KOD_NO"));
    QTest::keyClicks(f.EditAranan, S("K-0015"));
    EXPECT_EQ(f.Model->index(f.Grid->currentIndex().row(), kol).data().toString(), S("K-002"));
    EXPECT_EQ(f.Model->kaynak()->pagesRead(), 1);
    f.EditAranan->setText(S("C"));
    QTest::keyClicks(f.EditAlt, S("x"));
    EXPECT_EQ(f.Model->index(f.Grid->currentIndex().row(), kol).data().toString(), S("C-1"));
}

// The Turkish lira prices show whole, their thousands grouped; the dollar
// and currency prices keep their two decimals.
TEST_F(PriceListTest, TheLiraPricesShowWholeWithTheirThousands)
{
    db.exec(S("UPDATE STOK SET ALIS_FYT_TL = 1234.56, SAT_FYT_TL = 2500.4, ALIS_FYT_USD = 12.5 WHERE STOK_NO = 1"));
    TFormFytList f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    const auto goster = [&](const char* alan) {
        return f.Model->index(0, f.Model->kaynak()->columnOf(S(alan))).data().toString();
    };
    EXPECT_EQ(goster("ALIS_FYT_TL"), S("1.235"));
    EXPECT_EQ(goster("SAT_FYT_TL"), S("2.500"));
    EXPECT_EQ(goster("ALIS_FYT_USD"), S("12,50"));
    EXPECT_EQ(goster("ALIS_FYT_DOVIZ"), S("10,00"));
}

// A profit rate typed in the list shows with its decimals until its row is
// written, as the stored rates beside it do, in a 2004 working year too.
TEST_F(PriceListTest, ATypedProfitRateShowsItsDecimalsInEveryWorkingYear)
{
    db.exec(S("UPDATE STOK SET KAR_ORAN = 12.5 WHERE STOK_NO = 1"));
    for (const char* yil : {"2004", "2026"}) {
        SCOPED_TRACE(yil);
        const test::CalismaYiliAyari ayar(ctx, yil);
        TFormFytList f(ctx);
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        const int kar = f.Model->kaynak()->columnOf(S("KAR_ORAN"));
        EXPECT_EQ(f.Model->index(0, kar).data().toString(), S("12,50"));
        ASSERT_TRUE(f.Model->setData(f.Model->index(1, kar), S("7,5")));
        EXPECT_EQ(f.Model->index(1, kar).data().toString(), S("7,50"));
    }
}

// Typed prices stay shown once the row is left and they are written, and
// the list read again shows them from the store.
TEST_F(PriceListTest, ATypedFigureStaysShownOnceItsRowIsWritten)
{
    ctx.AktifKullanici.stok_fiyat = 2;
    TFormFytList f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    const struct {
        const char* kolon;
        const char* yazilan;
        const char* gorunen;
    } hucreler[] = {{"KAR_ORAN", "7", "7,00"}, {"ALIS_FYT_DOVIZ", "12,5", "12,50"}, {"SAT_FYT_DOVIZ", "33", "33,00"}};
    const auto hucre = [&](int r, const char* kolon) { return f.Model->index(r, f.Model->kaynak()->columnOf(S(kolon))); };
    for (const auto& h : hucreler)
        ASSERT_TRUE(f.Model->setData(hucre(0, h.kolon), S(h.yazilan))) << h.kolon;
    ASSERT_TRUE(f.Model->setData(hucre(1, "KAR_ORAN"), S("8"))); // the next row: the first is written
    EXPECT_EQ(sayi(S("SELECT KAR_ORAN FROM STOK WHERE STOK_NO = 1")), 7);
    for (const auto& h : hucreler)
        EXPECT_EQ(hucre(0, h.kolon).data().toString(), S(h.gorunen)) << h.kolon;
    f.BtnFiltreKaldir->click();
    for (const auto& h : hucreler)
        EXPECT_DOUBLE_EQ(hucre(0, h.kolon).data(Qt::EditRole).toDouble(), QLocale(QLocale::Turkish).toDouble(S(h.yazilan)))
            << "read again: " << h.kolon;
    EXPECT_DOUBLE_EQ(hucre(1, "KAR_ORAN").data(Qt::EditRole).toDouble(), 8);
}

// A row whose card another user deleted while the list stood open is not
// written for nothing: the edit is refused in words.
TEST_F(PriceListTest, ARowWhoseCardWasDeletedIsNotWrittenForNothing)
{
    ctx.AktifKullanici.stok = S("Y");
    ASSERT_TRUE(StokKartiSil(ctx, db, 6).isEmpty());
    messages.clear();
    EXPECT_FALSE(Guard([&] { FytListeSatiriYaz(db, 6, {{S("KAR_ORAN"), 12.0}}); }));
    EXPECT_EQ(messages.texts(), QStringList{RecordGoneText(S("Stok kartı"))});
    FytListeSatiriYaz(db, 5, {{S("KAR_ORAN"), 12.0}});
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE KAR_ORAN = 12")), 1);
}

// A header click sorts the price list in the database: the price typed on the
// row before it is written to that part, the part stays current and the next
// edit goes to the part shown.
TEST_F(PriceListTest, ASortedPriceListWritesTheTypedPriceToThePartShown)
{
    ctx.AktifKullanici.stok_fiyat = 2;
    TFormFytList f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.resize(1260, 640);
    f.show();
    const int kar = f.Model->kaynak()->columnOf(S("KAR_ORAN"));
    const int kod = f.Model->kaynak()->columnOf(S("STOK_KOD_NO"));
    f.Grid->setCurrentIndex(f.Model->index(0, kar));
    ASSERT_TRUE(f.Model->setData(f.Model->index(0, kar), S("33")));
    QApplication::processEvents();
    QHeaderView* h = f.Grid->horizontalHeader();
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(kod) + h->sectionSize(kod) / 2, h->height() / 2));
    EXPECT_EQ(gorunen(*f.Model), (QStringList{S("D-1"), S("C-1"), S("BA-3"), S("B-2"), S("B-1"), S("A-1")}));
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE STOK_KOD_NO = 'A-1' AND KAR_ORAN = 33")), 1);
    EXPECT_EQ(f.Grid->currentIndex().row(), 5);
    f.Grid->setCurrentIndex(f.Model->index(0, kar));
    ASSERT_TRUE(f.Model->setData(f.Model->index(0, kar), S("44")));
    f.Model->satiriYaz();
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE STOK_KOD_NO = 'D-1' AND KAR_ORAN = 44")), 1);
    EXPECT_EQ(sayi(S("SELECT COUNT(*) FROM STOK WHERE KAR_ORAN = 5")), 4);
}

} // namespace

namespace {
// The parameter list's commands carry their keys as hints, and "Yardım"
// opens the program's help at the list's section.
TEST_F(PriceListTest, TheParameterListsCommandsCarryTheirKeysAndHelpOpens)
{
    TFormStkFytBr f(ctx, 0);
    f.show();
    const struct {
        const char* dugme;
        const char* ipucu;
    } ipuclari[] = {{"BtnYeni", "Insert Tuşu"}, {"BtnSil", "Ctrl Delete Tuşu"}, {"BtnKapat", "Alt-F4 Tuşu"},
                    {"BtnYardim", "F1 Tuşu"}};
    for (const auto& c : ipuclari) {
        auto* b = f.findChild<QPushButton*>(S(c.dugme));
        ASSERT_NE(b, nullptr) << c.dugme;
        EXPECT_EQ(b->toolTip(), S(c.ipucu)) << c.dugme;
    }
    f.findChild<QPushButton*>(S("BtnYardim"))->click();
    ASSERT_TRUE(FormYardim);
    EXPECT_TRUE(FormYardim->isVisible());
    EXPECT_EQ(FormYardim->bolum(), S("TFormStkFytBr"));
    delete FormYardim.data();
}

class PriceParameterListTest : public PriceListTest {
protected:
    void SetUp() override
    {
        PriceListTest::SetUp();
        for (const QDate& d : {QDate(2026, 1, 1), QDate(2026, 2, 1), QDate(2026, 3, 1)}) {
            FytStokKaydi k;
            k.FYT_TARIH = d;
            FytStokSakla(db, k, true);
        }
    }
    static QString satirTarihi(TFormStkFytBr& f) { return f.gecerli().toString(Qt::ISODate); }
};

// Up and Down in "Aranan Liste Tarihi" move the list; the navigator goes to
// the first, prior, next and last date and reads the list again.
TEST_F(PriceParameterListTest, TheSearchBoxArrowsAndTheNavigatorMoveTheList)
{
    TFormStkFytBr f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditAranan->setFocus();
    ASSERT_EQ(satirTarihi(f), S("2026-01-01"));
    struct Adim {
        const char* ad;
        std::function<void()> yap;
        const char* tarih;
    };
    const auto tus = [&](Qt::Key k) { return [&f, k] { QTest::keyClick(f.EditAranan, k); }; };
    const auto dugme = [&](const char* ad) {
        return [&f, ad] {
            auto* b = f.findChild<QPushButton*>(S(ad));
            ASSERT_NE(b, nullptr) << ad;
            b->click();
        };
    };
    const Adim adimlar[] = {
        {"Down", tus(Qt::Key_Down), "2026-02-01"},  {"Down again", tus(Qt::Key_Down), "2026-03-01"},
        {"Down at the end", tus(Qt::Key_Down), "2026-03-01"}, {"Up", tus(Qt::Key_Up), "2026-02-01"},
        {"first", dugme("BtnIlk"), "2026-01-01"},       {"next", dugme("BtnSonraki"), "2026-02-01"},
        {"last", dugme("BtnSon"), "2026-03-01"},        {"prior", dugme("BtnOnceki"), "2026-02-01"},
    };
    for (const Adim& a : adimlar) {
        a.yap();
        EXPECT_EQ(satirTarihi(f), S(a.tarih)) << a.ad;
    }
    FytStokKaydi k;
    k.FYT_TARIH = QDate(2026, 4, 1);
    FytStokSakla(db, k, true);
    dugme("BtnYenile")();
    EXPECT_EQ(f.Liste->rowCount(), 4);
    EXPECT_EQ(satirTarihi(f), S("2026-02-01")) << "the refresh keeps the date it stood on";
}

// In pick mode Enter on the list picks its current date, as "&Seç" does.
TEST_F(PriceParameterListTest, EnterPicksTheCurrentDateInPickMode)
{
    TFormStkFytBr f(ctx, 1);
    f.show();
    QApplication::setActiveWindow(&f);
    f.Grid->setFocus();
    f.Grid->selectRow(1);
    QTest::keyClick(f.Grid, Qt::Key_Return);
    EXPECT_EQ(f.secilen, QDate(2026, 2, 1));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// A date saved on the card comes back to a focused list, positioned on it.
TEST_F(PriceParameterListTest, ASavedCardFocusesTheListOnItsDate)
{
    TFormStkFytBr f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditAranan->setFocus();
    const ModalRunner onceki = SetModalRunner([](QDialog& d) {
        auto& kart = dynamic_cast<TFormFytStokSakla&>(d);
        kart.EditTarih->setDate(QDate(2026, 2, 15));
        kart.BtnSakla->click();
        return d.result();
    });
    f.BtnYeni->click();
    SetModalRunner(onceki);
    EXPECT_TRUE(f.Grid->hasFocus());
    EXPECT_EQ(satirTarihi(f), S("2026-02-15"));
}
} // namespace
