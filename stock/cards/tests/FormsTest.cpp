#include "stock/StockDemo.h"
#include "stock/StockSchema.h"
#include "stock/cards/StokBr.h"
#include "stock/cards/StokKart.h"
#include "controls/TarihEdit.h"
#include "stock/cards/StokSakla.h"
#include "stock/catalog/KodListeleri.h"
#include "stock/catalog/Kodlar.h"
#include "stock/common/ListeGorunumu.h"
#include "stock/labour/ParcayaGoreAriza.h"
#include "stock/ledger/DepoHrk.h"
#include "stock/movements/DepoHrkForm.h"
#include "stock/pictures/Fotos.h"
#include "stock/pictures/StokResim.h"
#include "money/Money.h"
#include "currency/Takv.h"
#include <QCalendarWidget>
#include <QSplitter>
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "settings/Settings.h"
#include "services/MuhasebeHesapSec.h"
#include "stock/common/ListeGorunumu.h"
#include "stock/cards/tests/StokDemoFixture.h"
#include "stock/slips/StkFis.h"
#include "testsupport/AlanUzunlugu.h"
#include "util/Utf8.h"
#include "db/KayitSurumu.h"
#include "testsupport/HucreTiklama.h"
#include "browse/SatirDuzenleyici.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TestSupport.h"
#include "testsupport/LookSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QCheckBox>
#include <QApplication>
#include <QCollator>
#include <QContextMenuEvent>
#include <QMenu>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

class StockFormsTest : public test::StokDemoTest {
protected:
    void SetUp() override
    {
        StokDemoTest::SetUp();
        ctx.AktifKullanici.arac_al = QStringLiteral("Y");
        ctx.AktifKullanici.maliyet = QStringLiteral("H");
    }
    static void enter(QWidget* w)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static QStringList column(const QTableView* v, const QString& field)
    {
        auto* m = qobject_cast<BoundQueryModel*>(v->model());
        m->fetchAll();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, m->columnOf(field)).data(Qt::EditRole).toString();
        return out;
    }
    int count(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        q.next();
        return q.value(0).toInt();
    }
    // The card the next click opens: `once` looks at it, then `metin`
    // replaces the text of its box `kutu` and "Kaydet" saves it (a card
    // still open then is cancelled).
    static void acilanKartaYaz(const char* kutu, const QString& metin, std::function<void(QDialog*)> once = {})
    {
        QTimer::singleShot(0, [=] {
            auto* kart = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!kart)
                return;
            if (once)
                once(kart);
            auto* alan = kart->findChild<QLineEdit*>(QString::fromLatin1(kutu));
            alan->setFocus();
            alan->selectAll();
            QTest::keyClicks(alan, metin);
            QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("BtnKaydet")), Qt::LeftButton);
            if (kart->isVisible())
                kart->reject();
        });
    }
    // Accessories by {code, name}.
    void aksesuarlar(std::initializer_list<std::pair<const char*, const char*>> liste)
    {
        for (const auto& [kod, ad] : liste)
            db.exec(QStringLiteral("INSERT INTO AKSESUAR (AKSESUAR_KODU, AKSESUAR_ADI) VALUES (:K, :A)"),
                    {{QStringLiteral("K"), QString::fromLatin1(kod)}, {QStringLiteral("A"), QString::fromUtf8(ad)}});
    }
};

TEST_F(StockFormsTest, BrowseSearchesPicksAndSorts)
{
    TFormStokBr f(ctx, 1, true, nullptr);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("STOK KAYITLARI"));
    EXPECT_TRUE(f.BtnSec->isVisibleTo(&f));
    EXPECT_EQ(column(f.DBGrid1, QStringLiteral("STOK_KOD_NO")).size(), 22);

    // Enter in an empty box asks first; No leaves the list as it was.
    messages.answer(MsgNo);
    enter(f.EditAd);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tüm Stok Kayıtlarını Görmek İstiyor musunuz?"));
    EXPECT_EQ(column(f.DBGrid1, QStringLiteral("STOK_KOD_NO")).size(), 22);

    f.EditAd->setText(QStringLiteral("FİLTRE"));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(f.EditAd, &other); // any key clears the Enter-once flag
    enter(f.EditAd);
    const QStringList names = column(f.DBGrid1, QStringLiteral("STOK_ADI_TR"));
    EXPECT_EQ(names.size(), 5); // "Filtresi" in any case, Turkish İ folded
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // A click on the sale price header orders by it, a second click reverses.
    const int c = qobject_cast<BoundQueryModel*>(f.DBGrid1->model())->columnOf(QStringLiteral("SAT_FYT_TL"));
    f.DBGrid1->horizontalHeader()->sectionClicked(c);
    QStringList prices = column(f.DBGrid1, QStringLiteral("SAT_FYT_TL"));
    EXPECT_LE(prices.first().toDouble(), prices.last().toDouble());
    f.DBGrid1->horizontalHeader()->setSortIndicator(c, Qt::DescendingOrder);
    f.DBGrid1->horizontalHeader()->sectionClicked(c);
    prices = column(f.DBGrid1, QStringLiteral("SAT_FYT_TL"));
    EXPECT_GE(prices.first().toDouble(), prices.last().toDouble());

    // Group filter holds for the next search; the warehouse strip follows the row.
    f.CmbGrup->setCurrentIndex(f.CmbGrup->findData(QStringLiteral("FREN")));
    f.EditKod->setText(QStringLiteral("04465"));
    QApplication::sendEvent(f.EditKod, &other);
    enter(f.EditKod);
    EXPECT_EQ(column(f.DBGrid1, QStringLiteral("STOK_KOD_NO")), (QStringList{QStringLiteral("04465-0K240")}));
    EXPECT_GT(f.GridDepo->rowCount(), 0);
    f.BtnSecClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.secilen.StokKod, QStringLiteral("04465-0K240"));
    EXPECT_EQ(f.secilen.StokAd, QStringLiteral("Ön Fren Balatası Takımı"));
}

// Choosing a group (or main group, subgroup, model) lists the parts of the
// filters alone, whatever the boxes searched last, in the order the list had.
TEST_F(StockFormsTest, AFilterChosenAfterASearchListsTheFiltersAloneInTheSameOrder)
{
    Query q(db, QStringLiteral("SELECT STOK_ADI_TR FROM STOK WHERE GRUP_NO = 'FREN'"));
    q.exec();
    QStringList fren;
    while (q.next())
        fren << q.value(0).toString();
    ASSERT_GT(fren.size(), 1);
    TFormStokBr f(ctx, 0, true, nullptr);
    f.EditAd->setText(QStringLiteral("Yağ"));
    enter(f.EditAd);
    const QStringList yag = column(f.DBGrid1, QStringLiteral("STOK_ADI_TR"));
    ASSERT_FALSE(yag.isEmpty());
    for (const QString& ad : yag)
        ASSERT_FALSE(fren.contains(ad)) << ad.toStdString();
    const int i = f.CmbGrup->findData(QStringLiteral("FREN"));
    ASSERT_GE(i, 0);
    f.CmbGrup->setCurrentIndex(i);
    emit f.CmbGrup->activated(i);
    const QStringList liste = column(f.DBGrid1, QStringLiteral("STOK_ADI_TR"));
    EXPECT_EQ(QSet<QString>(liste.begin(), liste.end()), QSet<QString>(fren.begin(), fren.end()));
    QStringList adSirasi;
    Query s(db, QStringLiteral("SELECT STOK_ADI_TR FROM STOK WHERE GRUP_NO = 'FREN' ORDER BY STOK_ADI_TR, STOK_NO"));
    s.exec();
    while (s.next())
        adSirasi << s.value(0).toString();
    EXPECT_EQ(liste, adSirasi) << "the name search's order was not kept";
}

// The main group shows as its name: a click on its header orders the parts
// by the names in the Turkish alphabet, not by the stored letters.
TEST_F(StockFormsTest, TheMainGroupSortsByItsName)
{
    db.exec(QStringLiteral("UPDATE STOK SET PAY = CASE WHEN STOK_NO < 3 THEN 'Y' WHEN STOK_NO < 6 THEN 'T'"
                           " WHEN STOK_NO < 9 THEN 'A' WHEN STOK_NO < 12 THEN 'P' ELSE 'S' END"));
    TFormStokBr f(ctx, 0, true, nullptr);
    f.show();
    const int c = qobject_cast<BoundQueryModel*>(f.DBGrid1->model())->columnOf(QStringLiteral("PAY"));
    ASSERT_GE(c, 0);
    QCollator tr{QLocale(QLocale::Turkish, QLocale::Turkey)};
    for (const bool azalan : {false, true}) {
        f.DBGrid1->horizontalHeader()->setSortIndicator(c, azalan ? Qt::DescendingOrder : Qt::AscendingOrder);
        f.DBGrid1->horizontalHeader()->sectionClicked(c);
        QStringList adlar;
        for (const QString& harf : column(f.DBGrid1, QStringLiteral("PAY")))
            adlar << AnaGrupListeAdi(harf);
        ASSERT_EQ(adlar.size(), 22);
        QStringList beklenen = adlar;
        std::stable_sort(beklenen.begin(), beklenen.end(), [&](const QString& a, const QString& b) {
            return azalan ? tr.compare(b, a) < 0 : tr.compare(a, b) < 0;
        });
        EXPECT_EQ(adlar, beklenen) << azalan;
        EXPECT_EQ(adlar.first(), azalan ? QStringLiteral("Yağ") : QStringLiteral("Aksesuar"));
    }
}

// The list's money columns show 1.234,56 whatever the page holds: a page
// of whole prices once showed the computed price with VAT as "2610".
TEST_F(StockFormsTest, TheListsMoneyColumnsShowTheMoneyFormatOnAPageOfWholePrices)
{
    TFormStokBr f(ctx, 0, true, nullptr);
    f.show();
    f.EditKod->setText(QStringLiteral("04465-0K240"));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(f.EditKod, &other);
    enter(f.EditKod);
    auto* m = qobject_cast<BoundQueryModel*>(f.DBGrid1->model());
    ASSERT_EQ(m->rowCount(), 1);
    const auto gosterilen = [&](const char* alan) {
        const QModelIndex i = m->index(0, m->columnOf(QString::fromLatin1(alan)));
        auto* d = qobject_cast<TurkceBicim*>(f.DBGrid1->itemDelegateForIndex(i));
        if (!d)
            return QStringLiteral("<temsilci yok>");
        QStyleOptionViewItem o;
        d->initStyleOption(&o, i);
        return o.text;
    };
    const struct {
        const char* alan;
        const char* metin;
    } kolonlar[] = {
        {"SAT_FYT_TL", "2.175,00"},
        {"SATIS_KDVLI", "2.610,00"}, // computed by the list's statement
        {"KDV", "20"},
    };
    for (const auto& k : kolonlar)
        EXPECT_EQ(gosterilen(k.alan), QString::fromUtf8(k.metin)) << k.alan;
}

// The list's pop-up menu (a right click) names the function keys' commands
// and does what the keys do; "Görünümü Sakla" keeps the columns' widths for
// the next window, which shows the local purchase price again.
TEST_F(StockFormsTest, TheListsMenuRunsTheKeysCommandsAndKeepsTheLayout)
{
    const QString anahtar = QStringLiteral("FormStokBr.DBGrid1");
    WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), anahtar, QString());
    db.exec(QStringLiteral("UPDATE STOK SET YENI_KOD = '04465-0K240' WHERE STOK_KOD_NO <> '04465-0K240'"));
    TFormStokBr f(ctx, 0, true, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* menu = f.findChild<QMenu*>(QStringLiteral("MenuListe"));
    ASSERT_NE(menu, nullptr);
    QStringList basliklar;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            basliklar << a->text();
    EXPECT_EQ(basliklar, (QStringList{QStringLiteral("Alış Fiyat Göster/Gizle\tF3"), QStringLiteral("Eski Parçayı Bul\tF5"),
                                      QStringLiteral("Yeni Parçayı Bul\tF6"), QStringLiteral("En Yeni Parçayı Bul\tF7"),
                                      QStringLiteral("Görünümü Sakla"), QStringLiteral("Excel'e Aktar"),
                                      QStringLiteral("PDF'e Aktar")}));
    const QPoint yer = f.DBGrid1->visualRect(f.DBGrid1->currentIndex()).center();
    QContextMenuEvent sag(QContextMenuEvent::Mouse, yer, f.DBGrid1->viewport()->mapToGlobal(yer));
    QApplication::sendEvent(f.DBGrid1->viewport(), &sag);
    EXPECT_TRUE(menu->isVisible());
    test::LookSupport().sakla(&f, "stok-listesi.png");
    test::LookSupport().sakla(menu, "stok-listesi-menusu.png");
    menu->close();

    const int alis = f.Liste->columnOf(QStringLiteral("ALIS_FYT_TL"));
    ASSERT_GE(alis, 0);
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(alis));
    menu->findChild<QAction*>(QStringLiteral("ActAlisFiyat"))->trigger();
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(alis));
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(f.DBGrid1, &f3);
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(alis));

    f.DBGrid1->setCurrentIndex(f.Liste->index(1, f.Liste->columnOf(QStringLiteral("STOK_KOD_NO"))));
    menu->findChild<QAction*>(QStringLiteral("ActYeniParca"))->trigger();
    EXPECT_EQ(f.EditKod->text(), QStringLiteral("04465-0K240"));
    EXPECT_EQ(column(f.DBGrid1, QStringLiteral("STOK_KOD_NO")), (QStringList{QStringLiteral("04465-0K240")}));

    const int ad = f.Liste->columnOf(QStringLiteral("STOK_ADI_TR"));
    f.DBGrid1->setColumnWidth(ad, 333);
    menu->findChild<QAction*>(QStringLiteral("ActAlisFiyat"))->trigger();
    menu->findChild<QAction*>(QStringLiteral("ActGorunumSakla"))->trigger();
    TFormStokBr g(ctx, 0, true, nullptr);
    g.show();
    EXPECT_EQ(g.DBGrid1->columnWidth(ad), 333);
    EXPECT_FALSE(g.DBGrid1->isColumnHidden(alis)) << "the local purchase price shows when the window opens";
    WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), anahtar, QString());
}

TEST_F(StockFormsTest, BrowseRightsAndDeleteOfAPartWithMovements)
{
    ctx.AktifKullanici.stok = QStringLiteral("N");
    {
        TFormStokBr f(ctx, 0, true, nullptr);
        EXPECT_FALSE(f.BtnSec->isVisibleTo(&f));
        EXPECT_TRUE(f.BtnYeni->isEnabled());
        EXPECT_TRUE(f.BtnKopyala->isEnabled());
        EXPECT_FALSE(f.BtnDuzenle->isEnabled());
        EXPECT_FALSE(f.BtnSil->isEnabled());
    }
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    TFormStokBr f(ctx, 0, true, nullptr);
    messages.answer(MsgYes);
    f.BtnSilClick(); // the first part has opening stock
    EXPECT_EQ(messages.lastText(), QStringLiteral("Bu Stokğun Hareket Kaydı var. Silinemez!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOK")), 22);
    ctx.AktifKullanici.stok = QStringLiteral("H");
    EXPECT_EQ(StokSec(ctx, 1), 0);
}

// A new card typed and not saved: Esc refuses as the close box does and the
// card stays with what was typed; "İptal" lets it go.
TEST_F(StockFormsTest, EveryWayOutOfAnUnsavedCardRefuses)
{
    TFormStokSakla f(ctx, YeniStokKarti(db, ctx, QDate(2026, 12, 11)));
    f.show();
    QTest::keyClicks(f.EditParcaNo, QStringLiteral("YENI-002"));
    test::HerYoldaSorar(&f, nullptr, messages, QStringLiteral("Değişikliği Saklayınız yada İptal Ediniz!"), std::nullopt);
    EXPECT_EQ(f.EditParcaNo->text(), QStringLiteral("YENI-002"));
    messages.clear();
    QTest::mouseClick(f.BtnIptal, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOK_KOD_NO = 'YENI-002'")), 0);
}

// A card opened and left as it was, new or stored, is being changed all the
// same: Esc and the close box refuse ("Değişikliği Saklayınız yada İptal
// Ediniz!") and keep it; "İptal" lets it go, and nothing is written.
TEST_F(StockFormsTest, AnUntouchedCardLeavesByItsCancelOnly)
{
    for (const bool yeni : {true, false}) {
        for (const test::KapanisDenemesi& d : test::kKapanisYollari) {
            if (d.yol == test::KapanisYolu::Kapat)
                continue; // "İptal" lets any card go
            SCOPED_TRACE(std::string(d.ad) + (yeni ? ", new card" : ", stored card"));
            TFormStokSakla f(ctx, yeni ? YeniStokKarti(db, ctx, QDate(2026, 12, 11)) : StokKartiOku(db, 1));
            f.show();
            const QStringList once = test::DatabaseSnapshot(db);
            messages.clear();
            test::Birak(&f, d.yol, nullptr);
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Değişikliği Saklayınız yada İptal Ediniz!")});
            EXPECT_TRUE(f.isVisible());
            messages.clear();
            QTest::mouseClick(f.BtnIptal, Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_EQ(test::DatabaseSnapshot(db), once);
        }
    }
}

TEST_F(StockFormsTest, CardRefusesBadInputAndWritesNothing)
{
    TFormStokSakla f(ctx, YeniStokKarti(db, ctx, QDate(2026, 12, 11)));
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stok Kayıt"));
    EXPECT_FALSE(f.EditParcaNo->isReadOnly());
    EXPECT_TRUE(f.fiyatKutulari.value(QStringLiteral("MALIYET_FYT_TL"))->isReadOnly()); // no cost right

    f.EditStokAdiTr->setText(QStringLiteral("Kopya"));
    f.EditParcaNo->setText(QStringLiteral("   "));
    f.BtnKaydet->click();
    ASSERT_FALSE(messages.entries().isEmpty());
    EXPECT_EQ(messages.entries().last().text, QStringLiteral("Parça No Bilgisini Vermeden Kayıt Saklanamaz."));
    EXPECT_EQ(messages.entries().last().icon, MsgIcon::Information);

    f.EditParcaNo->setText(QStringLiteral(" 04465-0K240 "));
    f.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), ParcaNoVarMesaji());

    f.EditParcaNo->setText(QStringLiteral("YENI-001"));
    f.fiyatKutulari.value(QStringLiteral("SAT_FYT_TL"))->setText(QStringLiteral("12,5x"));
    f.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("\"12,5x\" geçerli bir sayı değil."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOK_KOD_NO = 'YENI-001'")), 0);

    f.close(); // neither saved nor cancelled
    EXPECT_EQ(messages.lastText(), QStringLiteral("Değişikliği Saklayınız yada İptal Ediniz!"));

    f.fiyatKutulari.value(QStringLiteral("SAT_FYT_TL"))->setText(QStringLiteral("1.234,50"));
    f.EditKdv->setText(QStringLiteral("20"));
    f.BtnKaydet->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.donenParcaNo, QStringLiteral("YENI-001"));
    Query q(db, QStringLiteral("SELECT SAT_FYT_TL, KDV FROM STOK WHERE STOK_KOD_NO = 'YENI-001'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1234.5);
    EXPECT_EQ(q.value(1).toInt(), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLOG_STOK WHERE STOK_KOD_NO = 'YENI-001' AND LOG_STATE = 0")), 1);
}

// A stored price finer than its box shows stays as stored when the clerk
// passes through the box and saves another change.
TEST_F(StockFormsTest, APriceFinerThanItsBoxKeepsItsPrecisionThroughASave)
{
    StokKarti k = StokKartiOku(db, 1);
    k.alan.insert(QStringLiteral("SAT_FYT_TL"), 1234.5678);
    ASSERT_TRUE(StokKartiKaydet(db, k).isEmpty());
    TFormStokSakla f(ctx, StokKartiOku(db, 1));
    f.show();
    QApplication::setActiveWindow(&f);
    QLineEdit* fiyat = f.fiyatKutulari.value(QStringLiteral("SAT_FYT_TL"));
    EXPECT_EQ(fiyat->text(), QStringLiteral("1.234,57"));
    fiyat->setFocus();
    f.EditStokAdiTr->setFocus();
    QTest::keyClicks(f.EditStokAdiTr, QStringLiteral(" X"));
    f.BtnKaydet->click();
    Query q(db, QStringLiteral("SELECT SAT_FYT_TL, STOK_ADI_TR FROM STOK WHERE STOK_NO = 1"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(1).toString().endsWith(QStringLiteral(" X"))) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(q.value(0).toDouble(), 1234.5678);
}

// A card without an opening or price date (carried over from older data)
// keeps it empty when only its name is changed and saved; a date typed into
// the blank box is stored.
TEST_F(StockFormsTest, AnEmptyDateStaysEmptyWhenOnlyTheNameIsChanged)
{
    const struct {
        const char* kolon;
        const char* kutu;
    } tarihler[] = {{"ACILIS_TRH", "EditTarih"}, {"FYT_TRH", "EditFiyatTarihi"}};
    for (const auto& t : tarihler) {
        SCOPED_TRACE(t.kolon);
        const QString kolon = QString::fromLatin1(t.kolon);
        db.exec(QStringLiteral("UPDATE STOK SET ACILIS_TRH = :G, FYT_TRH = :G WHERE STOK_NO = 1"),
                {{QStringLiteral("G"), QDateTime(QDate(2026, 1, 2), QTime(0, 0))}});
        db.exec(QStringLiteral("UPDATE STOK SET %1 = NULL WHERE STOK_NO = 1").arg(kolon));
        const auto okunan = [&] {
            return SqlLookup(db, QStringLiteral("SELECT %1 FROM STOK WHERE STOK_NO = 1").arg(kolon));
        };
        {
            TFormStokSakla f(ctx, StokKartiOku(db, 1));
            f.show();
            auto* kutu = f.findChild<TTarihEdit*>(QString::fromLatin1(t.kutu));
            ASSERT_TRUE(kutu);
            EXPECT_TRUE(kutu->bos());
            f.EditStokAdiTr->setText(f.EditStokAdiTr->text() + QStringLiteral(" X"));
            f.BtnKaydet->click();
        }
        EXPECT_TRUE(SqlLookup(db, QStringLiteral("SELECT STOK_ADI_TR FROM STOK WHERE STOK_NO = 1")).toString().endsWith(
            QStringLiteral(" X")))
            << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(okunan().isNull()) << okunan().toString().toStdString();
        {
            TFormStokSakla f(ctx, StokKartiOku(db, 1));
            f.show();
            f.findChild<TTarihEdit*>(QString::fromLatin1(t.kutu))->setTarih(QDate(2026, 3, 4));
            f.BtnKaydet->click();
        }
        EXPECT_EQ(Query::toDate(okunan()), QDate(2026, 3, 4));
    }
}

// The unit and the origin are typed into drop-downs whose line takes no
// more than the column holds, the same length on every engine: what the card
// shows is what is stored, nothing cut at the save.
TEST_F(StockFormsTest, TheUnitAndTheOriginTakeWhatTheirColumnsHold)
{
    EXPECT_EQ(db.columnSize(QStringLiteral("STOK"), QStringLiteral("KAYNAK")), 15);
    const struct {
        QComboBox* TFormStokSakla::*kutu;
        const char* kolon;
        const char* yazilan;
        const char* gorunen;
    } durumlar[] = {{&TFormStokSakla::CmbBirim, "BIRIMI", "PAKET KUTUSU", "PAKET"},
                    {&TFormStokSakla::CmbKaynak, "KAYNAK", "ALMANYA FEDERAL CUMHURIYETI", "ALMANYA FEDERAL"}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.kolon);
        {
            TFormStokSakla f(ctx, StokKartiOku(db, 1));
            f.show();
            QLineEdit* satir = (f.*d.kutu)->lineEdit();
            satir->setFocus();
            satir->selectAll();
            QTest::keyClicks(satir, QString::fromUtf8(d.yazilan));
            EXPECT_EQ((f.*d.kutu)->currentText(), QString::fromUtf8(d.gorunen));
            f.BtnKaydet->click();
            EXPECT_FALSE(f.isVisible()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT %1 FROM STOK WHERE STOK_NO = 1").arg(QLatin1String(d.kolon))).toString(),
                  QString::fromUtf8(d.gorunen));
    }
}

// The card hands its pickers the session it was opened with, not a copy: the
// chart picker's account card reads the VAT codes and the default rate into
// the session it is handed, and the program's session must see them.
TEST_F(StockFormsTest, TheCardsPickersWorkOnTheSessionTheCardWasOpenedWith)
{
    const auto geri = qScopeGuard([] { SetKartMuhKodSecici({}); });
    SetKartMuhKodSecici([](SessionContext& c, bool, QWidget*) {
        c.HspKdvKod = QStringLiteral("391.77"); // as the account card's reload does
        c.DfKdv = 77;
        return QString();
    });
    ctx.AktifKullanici.diger10 = QStringLiteral("Y");
    ctx.HspKdvKod = QStringLiteral("391");
    ctx.DfKdv = 18;
    TFormStokSakla f(ctx, StokKartiOku(db, 1));
    f.show();
    auto* dugme = f.findChild<QPushButton*>(QStringLiteral("BtnSecMUH_A"));
    ASSERT_TRUE(dugme && dugme->isEnabled());
    QTest::mouseClick(dugme, Qt::LeftButton);
    EXPECT_EQ(ctx.HspKdvKod, QStringLiteral("391.77"));
    EXPECT_DOUBLE_EQ(ctx.DfKdv, 77);
}

// The card's ledger codes, as the labour card's: read only, picked from the
// chart (the VAT code from the VAT code sets) through "Seç", the sales,
// purchase, discount and return pickers for a user with the accounting-code
// right only; a picker closed without a choice keeps the code, Delete empties
// one; a changed code is unsaved work, and the save writes the codes changed.
TEST_F(StockFormsTest, TheCardsLedgerCodesArePickedThroughTheirPickersAndStored)
{
    auto geri = qScopeGuard([] { SetKartMuhKodSecici({}); });
    StokKarti k = StokKartiOku(db, 1);
    k.alan.insert(QStringLiteral("MUH_A"), QStringLiteral("153.01"));
    k.alan.insert(QStringLiteral("MUH_KDV_A"), QStringLiteral("ESKI"));
    ASSERT_EQ(StokKartiKaydet(db, k), QString());
    const qint64 surum = StokKartiOku(db, 1).KAYIT_SURUM;

    struct Case {
        bool secici; // accounting installed its picker
        const char* diger10;
        int acik;    // enabled pickers
    };
    for (const Case& c : {Case{false, "Y", 0}, Case{true, "H", 3}, Case{true, "Y", 9}}) {
        SCOPED_TRACE(testing::Message() << c.secici << c.diger10);
        SetKartMuhKodSecici(c.secici ? KartMuhKodSeciciFn([](SessionContext&, bool, QWidget*) { return QString(); })
                                     : KartMuhKodSeciciFn());
        ctx.AktifKullanici.diger10 = QString::fromLatin1(c.diger10);
        TFormStokSakla f(ctx, StokKartiOku(db, 1));
        int acik = 0;
        for (const auto& [kolon, baslik] : KartMuhKodlari()) {
            QLineEdit* kutu = f.findChild<QLineEdit*>(kolon);
            QPushButton* dugme = f.findChild<QPushButton*>(QStringLiteral("BtnSec") + kolon);
            ASSERT_TRUE(kutu && dugme) << kolon.toStdString();
            EXPECT_TRUE(kutu->isReadOnly()) << kolon.toStdString();
            EXPECT_EQ(dugme->text(), QStringLiteral("Seç"));
            acik += dugme->isEnabled() ? 1 : 0;
            auto* form = qobject_cast<QFormLayout*>(kutu->parentWidget()->layout());
            ASSERT_TRUE(form);
            int satir = -1;
            for (int r = 0; r < form->rowCount(); ++r)
                if (auto* h = form->itemAt(r, QFormLayout::FieldRole); h && h->layout() && h->layout()->indexOf(kutu) >= 0)
                    satir = r;
            ASSERT_GE(satir, 0);
            auto* etiket = qobject_cast<QLabel*>(form->itemAt(satir, QFormLayout::LabelRole)->widget());
            EXPECT_EQ(etiket ? etiket->text() : QString(), baslik);
        }
        EXPECT_EQ(acik, c.acik);
    }

    QStringList istenen;
    QString donen;
    SetKartMuhKodSecici([&](SessionContext&, bool kdv, QWidget*) {
        istenen << (kdv ? QStringLiteral("KDV") : QStringLiteral("HESAP"));
        return donen;
    });
    TFormStokSakla f(ctx, StokKartiOku(db, 1));
    f.show();
    const auto kutu = [&](const char* kolon) { return f.findChild<QLineEdit*>(QString::fromLatin1(kolon)); };
    const auto sec = [&](const char* kolon, const QString& kod) {
        donen = kod;
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("BtnSec") + QLatin1String(kolon)), Qt::LeftButton);
    };
    EXPECT_EQ(kutu("MUH_KDV_A")->text(), QStringLiteral("ESKI"));
    EXPECT_EQ(kutu("MUH_A")->text(), QStringLiteral("153.01"));
    sec("MUH_KDV_A", QString());
    EXPECT_EQ(kutu("MUH_KDV_A")->text(), QStringLiteral("ESKI")) << "nothing chosen";
    EXPECT_FALSE(f.alanlarDegisti()) << "a picker closed without a choice changes nothing";
    sec("MUH_KDV_A", QStringLiteral("KDV20"));
    sec("MUH_S", QStringLiteral("600.01"));
    EXPECT_EQ(istenen, (QStringList{QStringLiteral("KDV"), QStringLiteral("KDV"), QStringLiteral("HESAP")}));
    EXPECT_EQ(kutu("MUH_KDV_A")->text(), QStringLiteral("KDV20"));
    kutu("MUH_A")->setFocus();
    QTest::keyClick(kutu("MUH_A"), Qt::Key_Delete);
    EXPECT_TRUE(kutu("MUH_A")->text().isEmpty());
    test::HerYoldaSorar(&f, nullptr, messages, QStringLiteral("Değişikliği Saklayınız yada İptal Ediniz!"), std::nullopt);
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted) << messages.texts().join(QLatin1Char('|')).toStdString();
    const StokKarti kayitli = StokKartiOku(db, 1);
    EXPECT_EQ(kayitli.alan.value(QStringLiteral("MUH_KDV_A")).toString().trimmed(), QStringLiteral("KDV20"));
    EXPECT_EQ(kayitli.alan.value(QStringLiteral("MUH_S")).toString().trimmed(), QStringLiteral("600.01"));
    EXPECT_TRUE(kayitli.alan.value(QStringLiteral("MUH_A")).isNull());
    EXPECT_EQ(kayitli.alan.value(QStringLiteral("STOK_ADI_TR")), k.alan.value(QStringLiteral("STOK_ADI_TR")));
    EXPECT_EQ(kayitli.KAYIT_SURUM, surum + 1);
}

TEST_F(StockFormsTest, OnlyTheConfiguredCompanySwitchesSerialTrackingOnTheCard)
{
    struct Geri {
        ~Geri() { WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString()); }
    } geri;
    const auto seriTakip = [this] {
        Query q(db, QStringLiteral("SELECT SERITAKIP FROM STOK WHERE STOK_NO = 1"));
        q.exec();
        q.next();
        return q.value(0).toString();
    };
    const QString once = seriTakip();
    struct Adim {
        bool ozel;
        bool tikla;
        QString beklenen; // the stored mark after saving
    };
    const Adim adimlar[] = {
        {false, false, once},                 // another company: hidden, stored as it was
        {true, true, QStringLiteral("E")},    // the configured company ticks it
        {false, false, QStringLiteral("E")},  // another company keeps the mark it cannot see
        {true, false, QStringLiteral("E")},   // shown ticked, left alone
        {true, true, QStringLiteral("H")},    // and switched off
    };
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(testing::Message() << a.ozel << a.tikla << a.beklenen.toStdString());
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"),
                     a.ozel ? QString::number(ctx.FirmaId) : QString());
        TFormStokSakla f(ctx, StokKartiOku(db, 1));
        f.show();
        auto* kutu = f.findChild<QCheckBox*>(QStringLiteral("ChkSeriTakip"));
        ASSERT_NE(kutu, nullptr);
        EXPECT_EQ(kutu->text(), QStringLiteral("Seri Takibi Yapılacak"));
        EXPECT_EQ(kutu->isVisible(), a.ozel);
        EXPECT_EQ(kutu->isChecked(), seriTakip() == QLatin1String("E"));
        if (a.tikla)
            QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(4, kutu->height() / 2));
        f.EditStokAdiIng->setText(f.EditStokAdiIng->text() + QStringLiteral("x"));
        QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(seriTakip(), a.beklenen);
    }
}

TEST_F(StockFormsTest, CardShowsWarehousesAndKeepsTheShelf)
{
    TFormStokSakla f(ctx, StokKartiOku(db, 1));
    EXPECT_TRUE(f.EditParcaNo->isReadOnly());
    // Warehouses in display order and a total line.
    EXPECT_EQ(f.GridDepo->rowCount(), 5);
    EXPECT_EQ(f.GridDepo->item(0, 5)->text(), QStringLiteral("A-01-1"));
    EXPECT_EQ(f.GridDepo->item(4, 1)->text(), QStringLiteral("Toplam"));
    f.GridDepo->item(0, 5)->setText(QStringLiteral("Z-9"));
    f.GridDepo->item(1, 5)->setText(QStringLiteral("NO-ROW"));
    f.show();
    // The part has no quantity row in that warehouse: the shelf would be lost,
    // so the save is refused with the message and the window stays open.
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messages.lastText(), RafYeriYokMesaji(f.GridDepo->item(1, 0)->text()));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOKMIK WHERE STOK_NO = 1 AND RAF_YERI = 'Z-9'")), 0);
    f.GridDepo->item(1, 5)->setText(QString());
    f.BtnKaydet->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOKMIK WHERE STOK_NO = 1 AND RAF_YERI = 'Z-9'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOKMIK WHERE RAF_YERI = 'NO-ROW'")), 0);
}

TEST_F(StockFormsTest, CodeListsFollowRights)
{
    ctx.AktifKullanici.stok = QStringLiteral("O");
    TFormGrupBr g(ctx, 1, nullptr);
    // The field choice of the search carries its caption.
    const QList<QLabel*> etiketler = g.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(etiketler.begin(), etiketler.end(), [&](QLabel* l) {
        return l->text() == QStringLiteral("Aramak İstenilen") && l->buddy() == g.AramaAlani;
    }));
    EXPECT_FALSE(g.BtnYeni->isEnabled());
    EXPECT_FALSE(g.BtnSil->isEnabled());
    g.Aranan->setText(QStringLiteral("fi"));
    g.AramaAlani->setCurrentIndex(0);
    emit g.Aranan->returnPressed();
    g.BtnSecClick();
    EXPECT_EQ(g.secim.toString(), QStringLiteral("FILTRE"));

    EXPECT_EQ(DepoGuncelle(db, ctx, QStringLiteral("2"), {QStringLiteral("Değişmiş"), {}}),
              QStringLiteral("2: Kodlu Depo Servis Depodur. Değiştirilemez."));
}

// "DEPO KAYITLARI" gives the rest of its width to the names, not to the short
// codes whose caption is wider than their values.
TEST_F(StockFormsTest, TheWarehouseListGivesItsWidthToTheNames)
{
    TFormDepoBr d(ctx, 0, nullptr);
    d.show();
    const auto genislik = [&d](const char* alan) {
        return d.DBGrid1->horizontalHeader()->sectionSize(d.Liste->columnOf(QLatin1String(alan)));
    };
    EXPECT_EQ(d.DBGrid1->horizontalHeader()->sectionResizeMode(d.Liste->columnOf(QStringLiteral("DEPO_ADI"))),
              QHeaderView::Stretch);
    EXPECT_GT(genislik("DEPO_ADI"), genislik("DEPO_KODU"));
}

// "DEPO KAYITLARI": the name and location are typed in their cells (no more
// than their columns hold) and stored as each cell is left; the other columns
// stay; the service warehouse's row opens no cell; a record navigator moves
// through the list; Insert and Ctrl+Delete neither add nor delete.
TEST_F(StockFormsTest, TheWarehouseListChangesNameAndLocationInTheirCells)
{
    const auto hucre = [](TFormDepoBr& d, const char* kod, const char* alan) {
        d.Liste->fetchAll();
        for (int r = 0; r < d.Liste->rowCount(); ++r)
            if (d.Liste->index(r, d.Liste->columnOf(QStringLiteral("DEPO_KODU"))).data(Qt::EditRole).toString()
                == QLatin1String(kod))
                return d.DBGrid1->model()->index(r, d.Liste->columnOf(QLatin1String(alan)));
        return QModelIndex();
    };
    const auto editor = [](TFormDepoBr& d) -> QLineEdit* {
        for (QLineEdit* e : d.DBGrid1->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    };
    const auto depo = [this](const char* alan) {
        Query q(db, QStringLiteral("SELECT %1 FROM DEPO WHERE DEPO_KODU = '1'").arg(QLatin1String(alan)));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    };
    TFormDepoBr d(ctx, 0, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("BtnDuzenle")));
    for (const char* alan : {"SIRA", "DEPO_KODU", "DEPO_TIP"})
        EXPECT_FALSE(d.DBGrid1->model()->flags(hucre(d, "1", alan)) & Qt::ItemIsEditable) << alan;

    struct Yazim { const char* alan; bool ciftTik; const char* yazilan; const char* kalan; };
    for (const Yazim& y : {Yazim{"DEPO_ADI", true, "Merkez Depo", "Merkez Depo"},
                           Yazim{"DEPO_YERI", false, "A-BLOK-1234567", "A-BLOK-123"},
                           Yazim{"DEPO_ADI", false, "Çok uzun bir depo adı sütuna sığmayacak kadar uzun",
                                  "Çok uzun bir depo adı sütuna sığmaya"}}) {
        SCOPED_TRACE(y.yazilan);
        const QModelIndex i = hucre(d, "1", y.alan);
        d.DBGrid1->setFocus();
        d.DBGrid1->setCurrentIndex(i);
        if (y.ciftTik) {
            QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, d.DBGrid1->visualRect(i).center());
            QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, d.DBGrid1->visualRect(i).center());
        } else
            QTest::keyClick(d.DBGrid1, Qt::Key_F2);
        QLineEdit* e = editor(d);
        ASSERT_TRUE(e) << "the cell opens no editor";
        e->selectAll();
        test::HarfHarfYaz(e, QString::fromUtf8(y.yazilan));
        QTest::keyClick(e, Qt::Key_Return);
        // The list reads itself again after the save, as the event loop runs.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(depo(y.alan), QString::fromUtf8(y.kalan));
        EXPECT_EQ(d.DBGrid1->currentIndex().row(), i.row()) << "the list stays on the warehouse";
    }
    EXPECT_EQ(depo("DEPO_KODU"), QStringLiteral("1"));

    messages.clear();
    const QModelIndex servis = hucre(d, "2", "DEPO_ADI");
    d.DBGrid1->setCurrentIndex(servis);
    QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, d.DBGrid1->visualRect(servis).center());
    QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, d.DBGrid1->visualRect(servis).center());
    QTest::keyClick(d.DBGrid1, Qt::Key_X);
    EXPECT_EQ(messages.texts(), QStringList(2, QStringLiteral("2: Kodlu Depo Servis Depodur. Değiştirilemez.")));
    EXPECT_FALSE(editor(d));

    messages.clear();
    const int depolar = int(count(QStringLiteral("SELECT COUNT(*) FROM DEPO")));
    QTest::keyClick(d.DBGrid1, Qt::Key_Insert);
    QTest::keyClick(d.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEPO")), depolar);
    EXPECT_EQ(d.Liste->rowCount(), depolar);
    EXPECT_EQ(messages.texts(), QStringList{});

    d.findChild<QToolButton*>(QStringLiteral("NavSon"))->click();
    EXPECT_EQ(d.DBGrid1->currentIndex().row(), depolar - 1);
    d.findChild<QToolButton*>(QStringLiteral("NavIlk"))->click();
    EXPECT_EQ(d.DBGrid1->currentIndex().row(), 0);

    // A warehouse gone meanwhile is no save.
    EXPECT_EQ(DepoGuncelle(db, ctx, QStringLiteral("YOK"), {QStringLiteral("Ad"), {}}), KayitSilinmisMesaji());
}

namespace {

// Opens the cell `alan` of warehouse `kod` in the warehouse list and types
// `metin` over it; the cell's editor stays open (none when it did not open).
QLineEdit* DepoHucresineYaz(TFormDepoBr& d, const char* kod, const char* alan, const QString& metin)
{
    d.Liste->fetchAll();
    int r = 0;
    while (r < d.Liste->rowCount()
           && d.Liste->index(r, d.Liste->columnOf(QStringLiteral("DEPO_KODU"))).data().toString().trimmed()
                  != QLatin1String(kod))
        ++r;
    d.DBGrid1->setFocus();
    d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(r, d.Liste->columnOf(QLatin1String(alan))));
    QTest::keyClick(d.DBGrid1, Qt::Key_F2);
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!e)
        return nullptr;
    e->selectAll();
    QTest::keyClicks(e, metin);
    return e;
}

} // namespace

// Every way out of the warehouse list with a cell being typed (Esc in the
// cell, "Kapat", the close box) asks the question of a row typed in a grid:
// "Vazgeç" stays with the typing, "Hayır" closes and stores nothing, "Evet"
// stores the cell and closes.
TEST_F(StockFormsTest, ClosingTheWarehouseListWithATypedCellAsks)
{
    const struct {
        MsgButton cevap;
        bool kapanir;
        const char* kalan;
    } cevaplar[] = {
        {MsgCancel, false, "Ana Depo"},
        {MsgNo, true, "Ana Depo"},
        {MsgYes, true, "Yeni Ad"},
    };
    for (const test::KapanisDenemesi& k : test::kKapanisYollari)
        for (const auto& c : cevaplar) {
            SCOPED_TRACE(testing::Message() << k.ad << " " << c.kalan << " " << c.kapanir);
            db.exec(QStringLiteral("UPDATE DEPO SET DEPO_ADI = 'Ana Depo' WHERE DEPO_KODU = '1'"));
            TFormDepoBr d(ctx, 0, nullptr);
            d.show();
            QApplication::setActiveWindow(&d);
            QLineEdit* e = DepoHucresineYaz(d, "1", "DEPO_ADI", QStringLiteral("Yeni Ad"));
            ASSERT_TRUE(e);
            messages.clear();
            messages.answer(c.cevap);
            test::Birak(k.yol == test::KapanisYolu::Esc ? static_cast<QWidget*>(e) : &d, k.yol, d.BtnKapat);
            EXPECT_EQ(messages.texts(), QStringList{SatirDegisiklikSorusu()});
            EXPECT_EQ(d.isVisible(), !c.kapanir);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE DEPO_KODU = '1' AND DEPO_ADI = '%1'")
                                .arg(QLatin1String(c.kalan))),
                      1);
        }
}

// Picking a warehouse closes the list too: a typed cell is asked about
// first; "Vazgeç" stays with the typing, "Evet" stores it and picks.
TEST_F(StockFormsTest, PickingAWarehouseWithATypedCellAsks)
{
    for (const MsgButton cevap : {MsgCancel, MsgYes}) {
        db.exec(QStringLiteral("UPDATE DEPO SET DEPO_ADI = 'Ana Depo' WHERE DEPO_KODU = '1'"));
        TFormDepoBr d(ctx, 1, nullptr);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(DepoHucresineYaz(d, "1", "DEPO_ADI", QStringLiteral("Yeni Ad")));
        ASSERT_TRUE(d.BtnSec->isVisible());
        messages.clear();
        messages.answer(cevap);
        QTest::mouseClick(d.BtnSec, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{SatirDegisiklikSorusu()});
        EXPECT_EQ(d.isVisible(), cevap == MsgCancel);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE DEPO_KODU = '1' AND DEPO_ADI = '%1'")
                            .arg(cevap == MsgYes ? QStringLiteral("Yeni Ad") : QStringLiteral("Ana Depo"))),
                  1);
    }
}

// A cell typed and stored writes its own column only: what another
// workstation stored in the other column after the list was read stays.
TEST_F(StockFormsTest, ATypedWarehouseCellWritesOnlyItsColumn)
{
    const struct {
        const char* yazilan;
        const char* baska; // the column the other workstation changes
        const char* baskaDeger;
    } cases[] = {
        {"DEPO_ADI", "DEPO_YERI", "B-2"},
        {"DEPO_YERI", "DEPO_ADI", "Başka Ad"},
    };
    const auto depo = [this](const char* alan) {
        Query q(db, QStringLiteral("SELECT %1 FROM DEPO WHERE DEPO_KODU = '1'").arg(QLatin1String(alan)));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yazilan);
        db.exec(QStringLiteral("UPDATE DEPO SET DEPO_ADI = 'Ana Depo', DEPO_YERI = 'A-1' WHERE DEPO_KODU = '1'"));
        TFormDepoBr d(ctx, 0, nullptr);
        d.show();
        QApplication::setActiveWindow(&d);
        db.exec(QStringLiteral("UPDATE DEPO SET %1 = :V WHERE DEPO_KODU = '1'").arg(QLatin1String(c.baska)),
                {{QStringLiteral("V"), QString::fromUtf8(c.baskaDeger)}});
        QLineEdit* e = DepoHucresineYaz(d, "1", c.yazilan, QStringLiteral("X-9"));
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(depo(c.yazilan), QStringLiteral("X-9"));
        EXPECT_EQ(depo(c.baska), QString::fromUtf8(c.baskaDeger)) << "the other workstation's value was set back";
    }
}

TEST_F(StockFormsTest, PicturesFormRefusesAFileThatIsNoPicture)
{
    TFormFotos f(ctx, true);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("this is text");
    file.close();
    f.dosyaEkle(file.fileName());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Dosya Hatası !!!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STOKRESM")), 0);
    f.BtnSecClick();
    EXPECT_EQ(f.secilen, -1); // an empty library
}

// Enter on the list picks the picture of the row, as a double click does,
// whether "Seç" is shown or not.
TEST_F(StockFormsTest, EnterOnThePictureListPicksTheRowsPicture)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    ResimEkle(db, QStringLiteral("Ön Takım"), png);
    const int ikinci = ResimEkle(db, QStringLiteral("Arka Takım"), png);
    for (const bool sec : {true, false}) {
        SCOPED_TRACE(sec);
        TFormFotos f(ctx, sec);
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.BtnSec->isVisible(), sec);
        f.GridResim->setFocus();
        f.GridResim->setCurrentIndex(f.GridResim->model()->index(1, 0));
        ASSERT_EQ(f.mevcutNo(), ikinci);
        QTest::keyClick(f.GridResim, Qt::Key_Return);
        EXPECT_EQ(f.secilen, ikinci);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
}

TEST_F(StockFormsTest, MovementListAndFaultCodePicker)
{
    TFormDepoHrk f(ctx, QString(), 3);
    f.show();
    EXPECT_EQ(f.LblBaslik->text(), QStringLiteral("43512-0K150 -  Ön Fren Diski"));
    EXPECT_EQ(f.QHareket->rowCount(), 3); // opening, and both rows of its transfer
    EXPECT_EQ(f.QDepoToplam->rowCount(), 2);
    // Every movement shows its date, and its price as money, in the grid as
    // drawn (the model's own text would show neither).
    const auto gorunen = [&f](int r, const char* alan) {
        const QModelIndex i = f.QHareket->index(r, f.QHareket->columnOf(QString::fromLatin1(alan)));
        auto* d = qobject_cast<TurkceBicim*>(f.GridHareket->itemDelegateForIndex(i));
        if (!d)
            return QStringLiteral("<temsilci yok>");
        QStyleOptionViewItem o;
        d->initStyleOption(&o, i);
        return o.text;
    };
    for (int r = 0; r < f.QHareket->rowCount(); ++r) {
        const auto deger = [&](const char* alan) {
            return f.QHareket->index(r, f.QHareket->columnOf(QString::fromLatin1(alan))).data(Qt::EditRole);
        };
        const QDate gun = Query::toDate(deger("TARIH"));
        ASSERT_TRUE(gun.isValid()) << r;
        EXPECT_EQ(gorunen(r, "TARIH"), gun.toString(QStringLiteral("dd.MM.yyyy"))) << r;
        EXPECT_EQ(gorunen(r, "FIYAT"), FormatMoney(deger("FIYAT").toDouble(), QStringLiteral(",0.00"))) << r;
    }

    db.exec(QStringLiteral("INSERT INTO TARIZPAR (IZP_KODU, IZP_ARAC_TIPI, IZP_GRUP, IZP_MALZEME) VALUES ('F100', 'COROLLA', 'FREN', '43512-0K150')"));
    TFormParcayaGoreAriza p(ctx);
    p.listele(QStringLiteral("43512-0K"));
    EXPECT_EQ(p.secilen().KodStr, QString()); // matched exactly
    p.listele(QStringLiteral("43512-0K150"));
    EXPECT_EQ(p.secilen().KodStr, QStringLiteral("F100"));
    EXPECT_EQ(p.secilen().IlkStr, QStringLiteral("COROLLA"));
}

// "Aylık Giriş-Çıkış Mik." moves through its months with its navigator.
TEST_F(StockFormsTest, TheMonthlyFiguresHaveANavigator)
{
    for (int ay : {1, 2, 3})
        DepoHrkYaz(db, DepoHrkBelge::Belge(9000 + ay, u'A'),
                   {DepoHrkHareket(u'A', 1, {}, 3, QStringLiteral("1"), QDateTime(QDate(2025, ay, 10), QTime(9, 0)), 1, 2.0)});
    TFormAylik f(ctx, 3);
    f.show();
    const int son = f.GridAylik->model()->rowCount() - 1;
    ASSERT_GE(son, 2);
    const struct {
        const char* dugme;
        int satir;
    } adimlar[] = {{"BtnSon", son}, {"BtnOnceki", son - 1}, {"BtnIlk", 0}, {"BtnSonraki", 1}};
    for (const auto& a : adimlar) {
        auto* b = f.findChild<QPushButton*>(QString::fromLatin1(a.dugme));
        ASSERT_NE(b, nullptr) << a.dugme;
        b->click();
        EXPECT_EQ(f.GridAylik->currentIndex().row(), a.satir) << a.dugme;
    }
}

// The fault-code picker picks the row Enter is pressed on, as a double click
// does; cancelling clears only the code and keeps the caller's other fields.
TEST_F(StockFormsTest, TheFaultCodePickerPicksOnEnterAndCancelKeepsTheRest)
{
    for (const char* tip : {"COROLLA", "YARIS"})
        db.exec(QStringLiteral("INSERT INTO TARIZPAR (IZP_KODU, IZP_ARAC_TIPI, IZP_GRUP, IZP_MALZEME) "
                               "VALUES (:K, :T, 'FREN', '43512-0K150')"),
                {{QStringLiteral("K"), QStringLiteral("F-") + QLatin1String(tip)}, {QStringLiteral("T"), QLatin1String(tip)}});
    const auto sec = [&](bool enter) {
        QTimer::singleShot(0, [enter] {
            auto* f = qobject_cast<TFormParcayaGoreAriza*>(QApplication::activeModalWidget());
            if (!f)
                return;
            if (!enter) {
                f->BtnIptal->click();
                return;
            }
            f->GridAriza->setFocus();
            f->GridAriza->setCurrentIndex(f->QAriza->index(1, 0));
            QTest::keyClick(f->GridAriza, Qt::Key_Return);
            if (f->isVisible()) // Enter did not pick: fail, never hang
                f->reject();
        });
        TDonPara d;
        d.KodStr = QStringLiteral("ESKI");
        d.IlkStr = QStringLiteral("KALAN");
        ParcayaGoreArizaSec(ctx, QStringLiteral("43512-0K150"), d);
        return d;
    };
    const TDonPara secilen = sec(true);
    EXPECT_EQ(secilen.KodStr, QStringLiteral("F-YARIS"));
    EXPECT_EQ(secilen.IlkStr, QStringLiteral("YARIS"));
    const TDonPara iptal = sec(false);
    EXPECT_EQ(iptal.KodStr, QString());
    EXPECT_EQ(iptal.IlkStr, QStringLiteral("KALAN"));
}

// "&Yazdır" previews "STOK HAREKET RAPORU": the part, the per-warehouse sums
// with their total, the per-account sums and every movement; with the
// warehouse filter on, only that warehouse's movements.
TEST_F(StockFormsTest, TheMovementReportPrintsTheSumsAndTheMovements)
{
    TFormDepoHrk f(ctx, QString(), 3);
    f.show();
    ASSERT_EQ(f.QDepoToplam->rowCount(), 2);
    const auto yazdir = [&] {
        QStringList metin;
        report::SetPreviewHook([&](const report::Document& d) {
            for (int p = 1; p <= d.pageCount(); ++p)
                metin << d.texts(p);
        });
        f.BtnYazdir->click();
        report::SetPreviewHook({});
        return metin;
    };
    const QStringList hepsi = yazdir();
    for (const char* t : {"STOK HAREKET RAPORU", "Depo Kodu:", "Giren", "Çıkan", "Gir.Tutar", "Çık.Tutar", "Fark",
                          "Toplam :", "Cari Koda Göre Dağılım", "Gir.Mik.", "Çık.Mik"})
        EXPECT_TRUE(hepsi.contains(QString::fromUtf8(t))) << t << " in " << hepsi.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hepsi.join(QLatin1Char('|')).contains(QStringLiteral("Stok Kodu: 43512-0K150")));
    EXPECT_TRUE(hepsi.join(QLatin1Char('|')).contains(QStringLiteral("Stok Adı : Ön Fren Diski")));
    // The movements as the list shows them: each one's warehouse once.
    QStringList depolar;
    for (int r = 0; r < f.QHareket->rowCount(); ++r)
        depolar << f.QHareket->index(r, f.QHareket->columnOf(QStringLiteral("DEPO"))).data().toString();
    for (const QString& d : depolar)
        EXPECT_TRUE(hepsi.contains(d)) << d.toStdString();

    f.GridDepo->setCurrentIndex(f.QDepoToplam->index(0, 0));
    f.ChkDepoFiltre->setChecked(true);
    const int filtreli = f.QHareket->rowCount();
    ASSERT_LT(filtreli, depolar.size());
    const QStringList tekDepo = yazdir();
    QStringList kalan;
    for (int r = 0; r < filtreli; ++r)
        kalan << f.QHareket->index(r, f.QHareket->columnOf(QStringLiteral("DEPO"))).data().toString();
    for (const QString& d : depolar)
        EXPECT_EQ(tekDepo.contains(d), kalan.contains(d)) << d.toStdString();
}

// With the warehouse filter on, a date range keeps the list, its sums and
// the print on the warehouse chosen.
TEST_F(StockFormsTest, TheWarehouseFilterStaysOnAfterADateRange)
{
    TFormDepoHrk f(ctx, QString(), 3);
    f.show();
    ASSERT_EQ(f.QDepoToplam->rowCount(), 2);
    const int kolon = f.QDepoToplam->columnOf(QStringLiteral("DEPO_KODU"));
    const QString depo = f.QDepoToplam->index(1, kolon).data(Qt::EditRole).toString();
    f.GridDepo->setCurrentIndex(f.QDepoToplam->index(1, 0));
    f.ChkDepoFiltre->setChecked(true);
    const int filtreli = f.QHareket->rowCount();
    ASSERT_LT(filtreli, 3);
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<TTarihQueryDlg*>(QApplication::activeModalWidget())) {
            d->EditBas->setText(QStringLiteral("01.01.2000"));
            d->EditSon->setText(QStringLiteral("31.12.2099"));
            d->BtnTamam->click();
        }
    });
    f.BtnTarihClick();
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("01.01.2000")));
    EXPECT_TRUE(f.ChkDepoFiltre->isChecked());
    EXPECT_EQ(f.filtre.depo, depo);
    EXPECT_EQ(f.QHareket->rowCount(), filtreli);
    ASSERT_GE(f.GridDepo->currentIndex().row(), 0);
    EXPECT_EQ(f.QDepoToplam->index(f.GridDepo->currentIndex().row(), kolon).data(Qt::EditRole).toString(), depo);
}

// Leaving a date box with a text that is no date, whole or typed only in
// part, keeps the cursor there; a date, or an empty box, lets it go.
TEST(StockDateDialog, LeavingABoxWithANonDateKeepsTheFocus)
{
    ScriptedMessages m;
    SetMessageService(&m);
    const struct {
        const char* yazilan;
        bool kalir;
    } cases[] = {{"31022026", true}, {"120", true}, {"1", true}, {"05012026", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yazilan);
        TTarihQueryDlg d({QDateTime(QDate(2026, 1, 5), QTime()), QDateTime(QDate(2026, 1, 5), QTime()), 0},
                         QStringLiteral("x"));
        d.show();
        QApplication::setActiveWindow(&d);
        d.EditBas->setFocus();
        d.EditBas->selectAll();
        QTest::keyClick(d.EditBas, Qt::Key_Delete);
        d.EditBas->setCursorPosition(0);
        QTest::keyClicks(d.EditBas, QString::fromLatin1(c.yazilan));
        QTest::keyClick(d.EditBas, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(d.EditBas->hasFocus(), c.kalir) << d.EditBas->text().toStdString();
    }
    SetMessageService(nullptr);
}

TEST(StockDateDialog, RefusesEmptyAndReversedRanges)
{
    ScriptedMessages m;
    SetMessageService(&m);
    TTarihQueryDlg d({QDateTime(QDate(2026, 1, 5), QTime()), QDateTime(QDate(2026, 1, 5), QTime()), 0}, QStringLiteral("x"));
    d.EditBas->clear();
    d.BtnTamamClick();
    EXPECT_EQ(m.lastText(), QStringLiteral("Geçersiz Bir Tarih Belirlendi"));
    d.EditBas->setText(QStringLiteral("06.01.2026"));
    d.BtnTamamClick();
    EXPECT_EQ(d.sonuc.Sonuc, 0);
    d.EditBas->setText(QStringLiteral("05.01.2026"));
    d.BtnTamamClick();
    EXPECT_EQ(d.sonuc.Sonuc, 1);
    EXPECT_EQ(d.sonuc.SonZaman.date(), QDate(2026, 1, 5));
    SetMessageService(nullptr);
}

// "Takvime Bak" beside a box writes the date picked on the calendar into that
// box only; a cancelled calendar leaves the box as it was.
TEST(StockDateDialog, TheCalendarButtonFillsItsOwnBox)
{
    ScriptedMessages m;
    SetMessageService(&m);
    TTarihQueryDlg d({QDateTime(QDate(2026, 1, 5), QTime()), QDateTime(QDate(2026, 1, 6), QTime()), 0}, QStringLiteral("x"));
    d.show();
    auto takvim = [](bool tamam) {
        QTimer::singleShot(0, [tamam] {
            auto* f = qobject_cast<TTkvmForm*>(QApplication::activeModalWidget());
            if (!f)
                return;
            f->Takvim->setSelectedDate(QDate(2026, 3, 17));
            tamam ? f->accept() : f->reject();
        });
    };
    auto* bas = d.findChild<QPushButton*>(QStringLiteral("BtnTakvimBas"));
    auto* son = d.findChild<QPushButton*>(QStringLiteral("BtnTakvimSon"));
    ASSERT_NE(bas, nullptr);
    ASSERT_NE(son, nullptr);
    EXPECT_EQ(bas->text(), QStringLiteral("Takvime Bak"));
    takvim(false);
    QTest::mouseClick(son, Qt::LeftButton);
    EXPECT_EQ(d.EditSon->text(), QStringLiteral("06.01.2026"));
    takvim(true);
    QTest::mouseClick(son, Qt::LeftButton);
    EXPECT_EQ(d.EditSon->text(), QStringLiteral("17.03.2026"));
    EXPECT_EQ(d.EditBas->text(), QStringLiteral("05.01.2026"));
    QTest::mouseClick(d.BtnTamam, Qt::LeftButton);
    EXPECT_EQ(d.sonuc.Sonuc, 1);
    EXPECT_EQ(d.sonuc.SonZaman.date(), QDate(2026, 3, 17));
    SetMessageService(nullptr);
}

} // namespace

// Opened to pick, the brand list's search finds as the user types and Enter
// there picks the brand found.
TEST_F(StockFormsTest, BrandPickerEnterInTheSearchPicks)
{
    for (const char* m : {"QMARKA1", "QMARKA2"})
        db.exec(QStringLiteral("INSERT INTO MARKALAR (MARKA_KOD) VALUES ('%1')").arg(QLatin1String(m)));
    TFormMarkaBr liste(ctx, 1);
    liste.show();
    auto* aranan = liste.findChild<QLineEdit*>(QStringLiteral("Aranan"));
    ASSERT_NE(aranan, nullptr);
    aranan->setFocus();
    QTest::keyClicks(aranan, QStringLiteral("QMARKA2"));
    QTest::keyClick(aranan, Qt::Key_Return);
    EXPECT_EQ(liste.result(), int(QDialog::Accepted));
    EXPECT_EQ(liste.secim.toString(), QStringLiteral("QMARKA2"));
}

// The brand card opened by the brand list's "Yeni Kayıt" carries its caption
// and, over its fields, the panel title.
TEST_F(StockFormsTest, TheBrandCardCarriesItsCaptionAndPanelTitle)
{
    TFormMarkaBr liste(ctx, 0);
    liste.show();
    QString baslik, panel;
    QTimer::singleShot(0, [&] {
        QWidget* kart = QApplication::activeModalWidget();
        if (!kart)
            return;
        baslik = kart->windowTitle();
        if (auto* l = kart->findChild<QLabel*>(QStringLiteral("PanelBaslik")))
            panel = l->text();
        kart->close();
    });
    QPushButton* yeni = liste.findChild<QPushButton*>(QStringLiteral("BtnYeni"));
    ASSERT_NE(yeni, nullptr);
    QTest::mouseClick(yeni, Qt::LeftButton);
    EXPECT_EQ(baslik, QStringLiteral("Marka Kayıt"));
    EXPECT_EQ(panel, QStringLiteral("Araç Marka Kartı"));
}

namespace {

// The packaging and accessory cards write a number the user did not touch
// exactly as it was stored, though they show it with two decimals; an
// accessory card saved without a change writes nothing and stays open.
TEST_F(StockFormsTest, CodeCardsKeepUntouchedNumbersAtFullPrecision)
{
    db.exec(QStringLiteral("INSERT INTO AMBALAJ (AMBALAJ_KOD, AMBALAJ_ADET, AMBALAJ_BOY, AMBALAJ_AGIR, BIRIM_AGIR) "
                           "VALUES ('KUTU9', 12, 1.2345, 3.14159, 0.125)"));
    db.exec(QStringLiteral("INSERT INTO AKSESUAR (AKSESUAR_KODU, AKSESUAR_ADI, ALIS_TL, SATIS_TL, KDV, SEC) "
                           "VALUES ('PAS09', 'Paspas', 10.125, 20.3333, 18, 1)"));
    auto sayi = [&](const QString& sql) {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toDouble() : -1.0;
    };
    auto kartta = [](const std::function<void(QWidget*)>& yap) {
        QTimer::singleShot(0, [yap] {
            auto* kart = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!kart)
                return;
            yap(kart);
            if (kart->isVisible()) // left open by a refused save: fail, never hang
                kart->reject();
        });
    };
    auto yaz = [](QWidget* kart, const char* kutu, const QString& metin) {
        auto* e = kart->findChild<QLineEdit*>(QString::fromLatin1(kutu));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, metin);
    };

    kartta([&](QWidget* kart) {
        yaz(kart, "EditAmbalajAdet", QStringLiteral("24"));
        QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("BtnKaydet")), Qt::LeftButton);
    });
    EXPECT_EQ(EditAmbalaj(ctx, QStringLiteral("KUTU9"), false), QStringLiteral("KUTU9"));
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("SELECT AMBALAJ_ADET FROM AMBALAJ WHERE AMBALAJ_KOD = 'KUTU9'")), 24);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("SELECT AMBALAJ_BOY FROM AMBALAJ WHERE AMBALAJ_KOD = 'KUTU9'")), 1.2345);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("SELECT AMBALAJ_AGIR FROM AMBALAJ WHERE AMBALAJ_KOD = 'KUTU9'")), 3.14159);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("SELECT BIRIM_AGIR FROM AMBALAJ WHERE AMBALAJ_KOD = 'KUTU9'")), 0.125);

    // Untouched: "&Kaydet" does nothing, the card stays open until "&Vazgeç".
    bool acikKaldi = false;
    kartta([&](QWidget* kart) {
        QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("BtnKaydet")), Qt::LeftButton);
        acikKaldi = kart->isVisible();
        QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("BtnVazgec")), Qt::LeftButton);
    });
    EXPECT_EQ(EditAksesuar(ctx, QStringLiteral("PAS09"), false), QString());
    EXPECT_TRUE(acikKaldi);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("SELECT SEC FROM AKSESUAR WHERE AKSESUAR_KODU = 'PAS09'")), 1);

    kartta([&](QWidget* kart) {
        yaz(kart, "EditAksesuarAdi", QStringLiteral("Paspas Seti"));
        QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("BtnKaydet")), Qt::LeftButton);
    });
    EXPECT_EQ(EditAksesuar(ctx, QStringLiteral("PAS09"), false), QStringLiteral("PAS09"));
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("SELECT ALIS_TL FROM AKSESUAR WHERE AKSESUAR_KODU = 'PAS09'")), 10.125);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("SELECT SATIS_TL FROM AKSESUAR WHERE AKSESUAR_KODU = 'PAS09'")), 20.3333);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("SELECT SEC FROM AKSESUAR WHERE AKSESUAR_KODU = 'PAS09'")), 0);
    Query ad(db, QStringLiteral("SELECT AKSESUAR_ADI FROM AKSESUAR WHERE AKSESUAR_KODU = 'PAS09'"));
    ad.exec();
    ASSERT_TRUE(ad.next());
    EXPECT_EQ(ad.value(0).toString(), QStringLiteral("Paspas Seti"));
}

} // namespace

namespace {

// The accessory list's search finds the text in the code or the name; a "%"
// the user types is a wildcard, a "_" a plain character.
TEST_F(StockFormsTest, TheAccessorySearchTakesATypedWildcard)
{
    aksesuarlar({{"PAS91", "Paspas"}, {"PAS92", "Paspas Lüks"}, {"KOL91", "Kol_Dayama"}});
    TFormAksesuarBr f(ctx, 0);
    f.show();
    struct Case {
        const char* aranan;
        QStringList kodlar;
    };
    const Case cases[] = {{"pas%lüks", {QStringLiteral("PAS92")}},
                          {"s91", {QStringLiteral("PAS91")}},
                          {"pa_pas", {}},
                          {"l_d", {QStringLiteral("KOL91")}},
                          {"Kol_", {QStringLiteral("KOL91")}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aranan);
        f.Aranan->setText(QString::fromUtf8(c.aranan));
        f.Aranan->setFocus();
        QTest::keyClick(f.Aranan, Qt::Key_Return);
        QStringList bulunan;
        for (const QString& k : column(f.DBGrid1, QStringLiteral("AKSESUAR_KODU")))
            if (k.endsWith(QLatin1String("91")) || k.endsWith(QLatin1String("92")))
                bulunan << k.trimmed();
        EXPECT_EQ(bulunan, c.kodlar);
    }
}

} // namespace

namespace {

// The accessory list keeps its search while it is sorted by a header and
// read again after a card is saved; each header click reads the list once,
// however often the user searched before.
TEST_F(StockFormsTest, TheAccessoryListKeepsItsSearchThroughSortingAndSaving)
{
    aksesuarlar({{"PAS81", "Paspas"}, {"PAS82", "Paspas Lüks"}, {"KOL81", "Kol Dayama"}});
    TFormAksesuarBr f(ctx, 0);
    f.show();
    for (int i = 0; i < 3; ++i) {
        f.Aranan->setFocus();
        f.Aranan->selectAll();
        QTest::keyClicks(f.Aranan, QStringLiteral("pas8"));
        QTest::keyClick(f.Aranan, Qt::Key_Return);
    }
    const auto kodlar = [&] {
        QStringList l;
        for (const QString& k : column(f.DBGrid1, QStringLiteral("AKSESUAR_KODU")))
            l << k.trimmed();
        return l;
    };
    ASSERT_EQ(kodlar(), (QStringList{QStringLiteral("PAS81"), QStringLiteral("PAS82")}));
    QHeaderView* h = f.DBGrid1->horizontalHeader();
    const int adKolonu = f.Liste->columnOf(QStringLiteral("AKSESUAR_ADI"));
    QSignalSpy okuma(f.Liste, &QAbstractItemModel::modelReset);
    for (const QStringList& beklenen : {QStringList{QStringLiteral("PAS81"), QStringLiteral("PAS82")},
                                        QStringList{QStringLiteral("PAS82"), QStringLiteral("PAS81")}}) {
        okuma.clear();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(adKolonu) + h->sectionSize(adKolonu) / 2, h->height() / 2));
        EXPECT_EQ(kodlar(), beklenen);
        EXPECT_EQ(okuma.count(), 1) << "one read per header click";
    }
    acilanKartaYaz("EditAksesuarAdi", QStringLiteral("Paspas Extra"));
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("BtnDegistir")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(kodlar(), (QStringList{QStringLiteral("PAS82"), QStringLiteral("PAS81")}));
    EXPECT_EQ(f.deger(QStringLiteral("AKSESUAR_KODU")).toString().trimmed(), QStringLiteral("PAS82"));
}

// Insert in the packaging list opens a new card, as "&Yeni" does; a card
// saved without a code says so as information and stays open.
TEST_F(StockFormsTest, InsertInThePackagingListOpensANewCard)
{
    TFormAmbalajBr f(ctx, 0);
    f.show();
    QList<ScriptedMessages::Entry> kodsuz;
    QString baslik;
    QTimer::singleShot(0, [&] {
        auto* kart = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!kart)
            return;
        baslik = kart->objectName();
        messages.clear();
        auto* kaydet = kart->findChild<QPushButton*>(QStringLiteral("BtnKaydet"));
        QTest::mouseClick(kaydet, Qt::LeftButton);
        kodsuz = messages.entries();
        QTest::keyClicks(kart->findChild<QLineEdit*>(QStringLiteral("EditAmbalajKod")), QStringLiteral("KOLI7"));
        QTest::mouseClick(kaydet, Qt::LeftButton);
        if (kart->isVisible())
            kart->reject();
    });
    QApplication::setActiveWindow(&f);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    QApplication::processEvents(); // no card: the step above runs now, on nothing
    EXPECT_EQ(baslik, QStringLiteral("FormAmbSakla"));
    ASSERT_EQ(kodsuz.size(), 1);
    EXPECT_EQ(kodsuz[0].text, QStringLiteral("Ambalaj Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    EXPECT_EQ(kodsuz[0].icon, MsgIcon::Information);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AMBALAJ WHERE AMBALAJ_KOD = 'KOLI7'")), 1);
    EXPECT_EQ(f.deger(QStringLiteral("AMBALAJ_KOD")).toString().trimmed(), QStringLiteral("KOLI7"));
}

// A new card and a copy open on the server's day, never the workstation's.
TEST_F(StockFormsTest, ANewOrCopiedCardOpensOnTheServersDay)
{
    const QDate sunucuGunu(2031, 7, 9);
    test::FixedServerClock saat(QDateTime(sunucuGunu, QTime(8, 0)));
    const double mevcut = SqlLookup(db, QStringLiteral("SELECT MIN(STOK_NO) FROM STOK")).toDouble();
    for (const double stokNo : {0.0, mevcut}) {
        QDate gosterilen;
        QTimer::singleShot(0, [&] {
            if (auto* kart = qobject_cast<TFormStokSakla*>(QApplication::activeModalWidget())) {
                gosterilen = kart->EditTarih->date();
                kart->BtnIptal->click();
            }
        });
        QString parcaNo;
        StokKartiAc(ctx, true, parcaNo, stokNo, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(gosterilen, sunucuGunu) << stokNo;
    }
}

// The model panel: entering the model box opens it, it lists each model with
// its brand (from the vehicle models, where the workshop keeps them) and its
// "Kapat" hides it again.
TEST_F(StockFormsTest, TheModelPanelOpensOnTheModelBoxShowsTheBrandAndCloses)
{
    if (!db.dialect().tableExists(db, QStringLiteral("MODELKOD")))
        db.exec(QStringLiteral("CREATE TABLE MODELKOD (MODEL_KOD VARCHAR(15) NOT NULL PRIMARY KEY, MARKA VARCHAR(15))"));
    TFormStokBr f(ctx, 0, true, nullptr);
    const QString no = f.deger(QStringLiteral("STOK_KOD_NO")).toString();
    ASSERT_FALSE(no.isEmpty());
    db.exec(QStringLiteral("INSERT INTO MODELKOD (MODEL_KOD, MARKA) VALUES ('PRBM', 'PRBMARKA')"));
    db.exec(QStringLiteral("INSERT INTO PARACTIP (PA_STOK, PA_MODEL, PA_TIP, MODEL_YIL1, MODEL_YIL2) "
                           "VALUES (:S, 'PRBM', 'T1', 2018, 2022)"),
            {{QStringLiteral("S"), no}});
    f.show();
    QApplication::setActiveWindow(&f);
    auto* panel = f.findChild<QWidget*>(QStringLiteral("PanelModel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    f.CmbModel->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(panel->isVisible()) << "entering the model box leaves the panel hidden";
    ASSERT_EQ(f.GridModel->rowCount(), 1);
    QStringList satir;
    for (int c = 0; c < f.GridModel->columnCount(); ++c)
        satir << (f.GridModel->item(0, c) ? f.GridModel->item(0, c)->text() : QString());
    EXPECT_EQ(satir, (QStringList{QStringLiteral("PRBMARKA"), QStringLiteral("PRBM"), QStringLiteral("T1"),
                                  QStringLiteral("2018"), QStringLiteral("2022")}));
    auto* kapat = panel->findChild<QPushButton*>(QStringLiteral("BtnModelKapat"));
    ASSERT_NE(kapat, nullptr);
    EXPECT_EQ(kapat->text(), QStringLiteral("Kapat"));
    QTest::mouseClick(kapat, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(f.isVisible());
    f.BtnModel->click();
    EXPECT_TRUE(panel->isVisible());
}

// The model panel and the equivalent-code panel are dragged with the mouse
// by their frame, over the window.
TEST_F(StockFormsTest, TheModelAndEquivalentPanelsAreDraggedWithTheMouse)
{
    TFormStokBr f(ctx, 0, true, nullptr);
    f.resize(1200, 700);
    f.show();
    QApplication::setActiveWindow(&f);
    f.BtnModel->click();
    f.ChkMuadil->setChecked(true);
    QApplication::processEvents();
    for (QWidget* panel : {f.PanelModel, f.PanelMuadil}) {
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
        const QPoint once = panel->mapTo(&f, QPoint(0, 0));
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(panel, QPoint(1 - 200, 1 + 30));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(1 - 200, 1 + 30));
        EXPECT_EQ(panel->mapTo(&f, QPoint(0, 0)), once + QPoint(-200, 30)) << panel->objectName().toStdString();
        EXPECT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
    }
    // Still closed by its "Kapat" and opened again by the command.
    QTest::mouseClick(f.PanelModel->findChild<QPushButton*>(QStringLiteral("BtnModelKapat")), Qt::LeftButton);
    EXPECT_FALSE(f.PanelModel->isVisible());
    f.BtnModel->click();
    EXPECT_TRUE(f.PanelModel->isVisible());
}

// "Resmi &Göster" narrows the list to 300 pixels and gives the picture the
// rest of the width; unticking it gives the list its width back.
TEST_F(StockFormsTest, ShowingThePictureNarrowsTheListTo300Pixels)
{
    TFormStokBr f(ctx, 0, true, nullptr);
    f.resize(1200, 700);
    f.show();
    QApplication::processEvents();
    ASSERT_NE(f.Bolme, nullptr);
    const QList<int> once = f.Bolme->sizes();
    ASSERT_EQ(once.size(), 2);
    ASSERT_GT(once[0], 300);
    QTest::mouseClick(f.ChkResim, Qt::LeftButton, {}, QPoint(5, f.ChkResim->height() / 2));
    ASSERT_TRUE(f.ChkResim->isChecked());
    QApplication::processEvents();
    EXPECT_EQ(f.Bolme->sizes().value(0), 300);
    EXPECT_EQ(f.Bolme->sizes().value(1), once[0] + once[1] - 300);
    EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("ImgResim"))->isVisible());
    QTest::mouseClick(f.ChkResim, Qt::LeftButton, {}, QPoint(5, f.ChkResim->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(f.Bolme->sizes(), once);
}

// Enter on an equivalent pair, as a double click, puts the code of the
// column into "Aranan Stok Kod" and searches by it.
TEST_F(StockFormsTest, EnterOrADoubleClickOnAnEquivalentPairSearchesItsCode)
{
    const QString no = TFormStokBr(ctx, 0, true, nullptr).deger(QStringLiteral("STOK_KOD_NO")).toString();
    db.exec(QStringLiteral("INSERT INTO STOKKOD (STOK_KOD, ESKI_KOD) VALUES (:S, 'PRB-ESKI')"), {{QStringLiteral("S"), no}});
    for (const bool enter : {true, false}) {
        TFormStokBr f(ctx, 0, true, nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        f.ChkMuadil->setChecked(true);
        int r = -1;
        for (int i = 0; i < f.GridMuadil->rowCount(); ++i)
            if (f.GridMuadil->item(i, 1) && f.GridMuadil->item(i, 1)->text() == QStringLiteral("PRB-ESKI"))
                r = i;
        ASSERT_GE(r, 0) << enter;
        f.GridMuadil->setFocus();
        f.GridMuadil->setCurrentCell(r, 1);
        if (enter)
            QTest::keyClick(f.GridMuadil, Qt::Key_Return);
        else
            emit f.GridMuadil->cellDoubleClicked(r, 1);
        EXPECT_EQ(f.EditKod->text(), QStringLiteral("PRB-ESKI")) << enter;
    }
}

// Each equivalent code on the card has its "..." button: it picks a part
// and puts that part's number in the row's place (the other rows stay).
TEST_F(StockFormsTest, AnEquivalentRowsButtonReplacesItsCodeWithThePartPicked)
{
    const QString no = QStringLiteral("04465-0K240");
    ASSERT_TRUE(MuadilKoduYaz(db, no, QStringLiteral("YANLIS-1")));
    ASSERT_TRUE(MuadilKoduYaz(db, no, QStringLiteral("DOGRU-2")));
    QStringList beklenen = MuadilKodlar(db, no);
    beklenen.replace(beklenen.indexOf(QStringLiteral("YANLIS-1")), QStringLiteral("04466-0K090"));
    beklenen.sort();
    const double stokNo = SqlLookup(db, QStringLiteral("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :N"), no).toDouble();
    TFormStokSakla f(ctx, StokKartiOku(db, stokNo));
    f.show();
    int satir = -1;
    for (int r = 0; r < f.GridMuadil->rowCount(); ++r)
        if (f.GridMuadil->item(r, 0)->text() == QStringLiteral("YANLIS-1"))
            satir = r;
    ASSERT_GE(satir, 0);
    auto* dugme = f.GridMuadil->cellWidget(satir, 0) ? f.GridMuadil->cellWidget(satir, 0)->findChild<QAbstractButton*>(
                                                           QStringLiteral("BtnMuadilSec"))
                                                     : nullptr;
    ASSERT_NE(dugme, nullptr) << "the row has no ellipsis button";
    EXPECT_EQ(dugme->text(), QStringLiteral("..."));
    QTimer::singleShot(0, [&] {
        auto* secici = qobject_cast<TFormStokBr*>(QApplication::activeModalWidget());
        if (!secici)
            return;
        secici->EditKod->setText(QStringLiteral("04466-0K090"));
        enter(secici->EditKod);
        secici->BtnSecClick();
    });
    QTest::mouseClick(dugme, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(MuadilKodlar(db, no), beklenen);
    QStringList gorunen;
    for (int r = 0; r < f.GridMuadil->rowCount(); ++r)
        gorunen << f.GridMuadil->item(r, 0)->text();
    EXPECT_EQ(gorunen, MuadilKodlar(db, no));
}

// A model link's type and years are changed in their cells and written at
// once; the model stays as it is, and a year that is no year is refused.
TEST_F(StockFormsTest, AModelLinksTypeAndYearsAreChangedInPlace)
{
    if (!db.dialect().tableExists(db, QStringLiteral("MODELKOD")))
        db.exec(QStringLiteral("CREATE TABLE MODELKOD (MODEL_KOD VARCHAR(15) NOT NULL PRIMARY KEY, MARKA VARCHAR(15))"));
    const QString no = QStringLiteral("04465-0K240");
    ASSERT_EQ(ParcaModeliEkle(db, no, {QStringLiteral("COROLLA"), QStringLiteral("1.6"), QStringLiteral("2015"), {}}), QString());
    ASSERT_EQ(ParcaModeliEkle(db, no, {QStringLiteral("AURIS"), QStringLiteral("1.4"), QStringLiteral("2012"), QStringLiteral("2018")}),
              QString());
    const double stokNo = SqlLookup(db, QStringLiteral("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :N"), no).toDouble();
    TFormStokSakla f(ctx, StokKartiOku(db, stokNo));
    f.show();
    QApplication::setActiveWindow(&f);
    int satir = -1;
    for (int r = 0; r < f.GridModel->rowCount(); ++r)
        if (f.GridModel->item(r, 0)->text() == QStringLiteral("COROLLA"))
            satir = r;
    ASSERT_GE(satir, 0);
    EXPECT_FALSE(f.GridModel->item(satir, 0)->flags() & Qt::ItemIsEditable) << "the model itself is not typed over";
    for (int i = 0; i < f.PageControl1->count(); ++i)
        if (f.PageControl1->widget(i)->isAncestorOf(f.GridModel))
            f.PageControl1->setCurrentIndex(i);
    test::HucreyeYaz(f.GridModel, satir, 1, QStringLiteral("1.8 Hybrid"));
    test::HucreyeYaz(f.GridModel, satir, 3, QStringLiteral("2021"));
    QApplication::processEvents();
    EXPECT_EQ(messages.lastText(), QString());
    const auto link = [&](const char* model) {
        Query q(db, QStringLiteral("SELECT PA_TIP, MODEL_YIL1, MODEL_YIL2 FROM PARACTIP WHERE PA_STOK = :S AND PA_MODEL = :M"));
        q.bind(QStringLiteral("S"), no).bind(QStringLiteral("M"), QString::fromLatin1(model)).exec();
        QStringList out;
        if (q.next())
            for (int c = 0; c < 3; ++c)
                out << (q.value(c).isNull() ? QString() : q.value(c).toString());
        return out;
    };
    EXPECT_EQ(link("COROLLA"), (QStringList{QStringLiteral("1.8 Hybrid"), QStringLiteral("2015"), QStringLiteral("2021")}));
    EXPECT_EQ(link("AURIS"), (QStringList{QStringLiteral("1.4"), QStringLiteral("2012"), QStringLiteral("2018")}));

    for (int r = 0; r < f.GridModel->rowCount(); ++r)
        if (f.GridModel->item(r, 0)->text() == QStringLiteral("COROLLA"))
            satir = r;
    messages.clear();
    test::HucreyeYaz(f.GridModel, satir, 2, QStringLiteral("iki bin"));
    QApplication::processEvents();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Yıl Baş. geçerli bir yıl değil."));
    EXPECT_EQ(link("COROLLA"), (QStringList{QStringLiteral("1.8 Hybrid"), QStringLiteral("2015"), QStringLiteral("2021")}));
    for (int r = 0; r < f.GridModel->rowCount(); ++r) {
        if (f.GridModel->item(r, 0)->text() == QStringLiteral("COROLLA")) {
            EXPECT_EQ(f.GridModel->item(r, 2)->text(), QStringLiteral("2015"));
        }
    }
}

// The group and brand lists carry a record navigator: first, previous,
// next and last row.
TEST_F(StockFormsTest, TheGroupAndBrandListsNavigateByTheirRecordNavigator)
{
    const std::function<QDialog*()> listeler[] = {[&] { return new TFormGrupBr(ctx, 0, nullptr); },
                                                  [&] { return new TFormMarkaBr(ctx, 0, nullptr); }};
    for (const auto& ac : listeler) {
        std::unique_ptr<QDialog> f(ac());
        f->show();
        auto* grid = f->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        const int son = grid->model()->rowCount() - 1;
        ASSERT_GT(son, 1) << f->objectName().toStdString();
        const struct {
            const char* dugme;
            int satir;
        } adimlar[] = {{"NavSon", son}, {"NavOnceki", son - 1}, {"NavIlk", 0}, {"NavSonraki", 1}, {"NavOnceki", 0},
                       {"NavOnceki", 0}};
        for (const auto& a : adimlar) {
            auto* b = f->findChild<QAbstractButton*>(QString::fromLatin1(a.dugme));
            ASSERT_NE(b, nullptr) << f->objectName().toStdString() << " " << a.dugme;
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(grid->currentIndex().row(), a.satir) << f->objectName().toStdString() << " " << a.dugme;
        }
    }
}

// The lists' keys press their buttons: Insert "&Yeni" (the subgroup list's
// "&Yeni Kayıt"), the subgroup list's Ctrl+Delete "Si&l", on the grid as on
// the button; a button the user's rights disable leaves its key dead too.
TEST_F(StockFormsTest, InsertAndCtrlDeletePressTheListsButtons)
{
    ASSERT_EQ(AltGrupKaydet(db, true, QStringLiteral("FREN"), QStringLiteral("ZZ"), QStringLiteral("Deneme"), false), QString());
    struct Case {
        const char* ne;
        QString hak;
        std::function<QDialog*()> ac;
        Qt::Key tus;
        Qt::KeyboardModifiers ek;
        QString kart;  // the card the key opens (objectName), or empty
        QString soru;  // the question it asks, or empty
    };
    const QList<Case> cases{
        {"stock list Insert", QStringLiteral("Y"), [&] { return new TFormStokBr(ctx, 0, true, nullptr); }, Qt::Key_Insert,
         Qt::NoModifier, QStringLiteral("FormStokSakla"), {}},
        {"stock list Insert without the right", QStringLiteral("H"), [&] { return new TFormStokBr(ctx, 0, true, nullptr); },
         Qt::Key_Insert, Qt::NoModifier, {}, {}},
        {"group list Insert", QStringLiteral("Y"), [&] { return new TFormGrupBr(ctx, 0, nullptr); }, Qt::Key_Insert,
         Qt::NoModifier, QStringLiteral("GrupForm"), {}},
        {"group list Insert without the right", QStringLiteral("O"), [&] { return new TFormGrupBr(ctx, 0, nullptr); },
         Qt::Key_Insert, Qt::NoModifier, {}, {}},
        {"subgroup list Insert", QStringLiteral("Y"), [&] { return new TFormAltGrupBr(ctx, 0, nullptr); }, Qt::Key_Insert,
         Qt::NoModifier, QStringLiteral("AltGrupForm"), {}},
        {"subgroup list Ctrl+Delete", QStringLiteral("Y"), [&] { return new TFormAltGrupBr(ctx, 0, nullptr); },
         Qt::Key_Delete, Qt::ControlModifier, {}, QStringLiteral("Kayıt Silinsin mi?")},
    };
    for (const Case& c : cases) {
        ctx.AktifKullanici.stok = c.hak;
        std::unique_ptr<QDialog> f(c.ac());
        f->show();
        QApplication::setActiveWindow(f.get());
        auto* grid = f->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        grid->setFocus();
        QString kart;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != f.get()) {
                kart = d->objectName();
                d->done(QDialog::Rejected);
            }
        });
        messages.clear();
        messages.answer(MsgNo);
        QTest::keyClick(grid, c.tus, c.ek);
        QApplication::processEvents();
        EXPECT_EQ(kart, c.kart) << c.ne;
        EXPECT_EQ(messages.lastText(), c.soru) << c.ne;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ALTGRUP WHERE ALT_GRUP_KODU = 'ZZ'")), 1);
}

// The subgroup list's delete reads "&Sil" (Alt+S) where no "&Seç" is shown,
// and "Si&l" only beside "&Seç" in the pick mode.
TEST_F(StockFormsTest, TheSubgroupListsDeleteTakesAltSWithoutAPick)
{
    for (const int mod : {0, 1}) {
        TFormAltGrupBr f(ctx, mod, nullptr);
        auto* sil = f.findChild<QPushButton*>(QStringLiteral("BtnSil"));
        ASSERT_NE(sil, nullptr);
        EXPECT_EQ(sil->text(), mod == 1 ? QStringLiteral("Si&l") : QStringLiteral("&Sil")) << mod;
    }
    // Alt+S is the delete's and no other button's.
    TFormAltGrupBr f(ctx, 0, nullptr);
    QStringList altS;
    for (const QAbstractButton* b : f.findChildren<QAbstractButton*>())
        if (b->shortcut() == QKeySequence(Qt::ALT | Qt::Key_S) && !b->isHidden())
            altS << b->objectName();
    EXPECT_EQ(altS, QStringList{QStringLiteral("BtnSil")});
}

// Typing on the subgroup grid finds the subgroup by name as it is typed: a
// letter that finds nothing is dropped, Backspace takes one back, Esc clears
// the text (the list stays open) and so do the arrows.
TEST_F(StockFormsTest, TypingOnTheSubgroupGridFindsTheSubgroupByName)
{
    TFormAltGrupBr f(ctx, 0, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.DBGrid1->setFocus();
    const auto ad = [&] { return f.deger(QStringLiteral("GRUP_ADI")).toString(); };
    const struct {
        const char* ne;
        std::function<void()> yap;
        const char* beklenen;
    } adimlar[] = {
        {"h", [&] { QTest::keyClicks(f.DBGrid1, QStringLiteral("h")); }, "Hava Filtreleri"},
        {"hx drops the x", [&] { QTest::keyClicks(f.DBGrid1, QStringLiteral("x")); }, "Hava Filtreleri"},
        {"Esc clears", [&] { QTest::keyClick(f.DBGrid1, Qt::Key_Escape); }, "Hava Filtreleri"},
        {"d after Esc", [&] { QTest::keyClicks(f.DBGrid1, QStringLiteral("d")); }, "Diskler"},
        {"Backspace", [&] { QTest::keyClick(f.DBGrid1, Qt::Key_Backspace); }, "Diskler"},
        {"y after Backspace", [&] {
             QTest::keyClicks(f.DBGrid1, QStringLiteral("ya"));
             QKeyEvent g(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ğ"));
             QApplication::sendEvent(f.DBGrid1, &g);
         },
         "Yağ Filtreleri"},
        {"an arrow clears", [&] { QTest::keyClick(f.DBGrid1, Qt::Key_Up); }, nullptr},
        {"b after the arrow", [&] { QTest::keyClicks(f.DBGrid1, QStringLiteral("b")); }, "Balatalar"},
    };
    for (const auto& a : adimlar) {
        a.yap();
        if (a.beklenen) {
            EXPECT_EQ(ad(), QString::fromUtf8(a.beklenen)) << a.ne;
        }
    }
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape); // clears the "b"
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape); // nothing typed: Esc closes as ever
    EXPECT_FALSE(f.isVisible());
}

// The subgroup list's "&Düzenle" opens the card on the row's own group and
// code, where another group holds the same code, and saves that row alone.
TEST_F(StockFormsTest, TheSubgroupCardEditsTheRowOfItsOwnGroup)
{
    for (const char* g : {"PGA", "PGB"})
        ASSERT_EQ(GrupKaydet(db, {}, QString::fromLatin1(g), QString::fromLatin1(g)), QString());
    ASSERT_EQ(AltGrupKaydet(db, true, QStringLiteral("PGA"), QStringLiteral("01"), QStringLiteral("Ön"), false), QString());
    ASSERT_EQ(AltGrupKaydet(db, true, QStringLiteral("PGB"), QStringLiteral("01"), QStringLiteral("Arka"), true), QString());
    TFormAltGrupBr f(ctx, 0, nullptr);
    f.show();
    f.Liste->fetchAll();
    int satir = -1;
    for (int r = 0; r < f.Liste->rowCount(); ++r)
        if (f.Liste->index(r, f.Liste->columnOf(QStringLiteral("GRUP_KODU"))).data(Qt::EditRole).toString() ==
                QStringLiteral("PGB") &&
            f.Liste->index(r, f.Liste->columnOf(QStringLiteral("ALT_GRUP_KODU"))).data(Qt::EditRole).toString() ==
                QStringLiteral("01"))
            satir = r;
    ASSERT_GE(satir, 0);
    f.DBGrid1->setCurrentIndex(f.Liste->index(satir, 0));
    QString gosterilen;
    bool ozel = false;
    acilanKartaYaz("EditAltGrupAdi", QStringLiteral("Arka Yeni"), [&](QDialog* kart) {
        gosterilen = kart->findChild<QLineEdit*>(QStringLiteral("EditAltGrupAdi"))->text();
        ozel = kart->findChild<QCheckBox*>(QStringLiteral("ChkOzelGrup"))->isChecked();
    });
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("BtnDuzenle")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(gosterilen, QStringLiteral("Arka"));
    EXPECT_TRUE(ozel);
    EXPECT_EQ(messages.lastText(), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ALTGRUP WHERE GRUP_KODU = 'PGB' AND GRUP_ADI = 'Arka Yeni'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ALTGRUP WHERE GRUP_KODU = 'PGA' AND GRUP_ADI = 'Ön'")), 1);
    EXPECT_EQ(f.deger(QStringLiteral("GRUP_KODU")).toString(), QStringLiteral("PGB"));
}

// The accessory card saved without a code says so as information.
TEST_F(StockFormsTest, AnAccessoryCardWithoutACodeSaysSoAsInformation)
{
    QList<ScriptedMessages::Entry> kodsuz;
    QTimer::singleShot(0, [&] {
        auto* kart = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!kart)
            return;
        messages.clear();
        QTest::keyClicks(kart->findChild<QLineEdit*>(QStringLiteral("EditAksesuarAdi")), QStringLiteral("Paspas"));
        QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("BtnKaydet")), Qt::LeftButton);
        kodsuz = messages.entries();
        kart->reject();
    });
    EXPECT_EQ(EditAksesuar(ctx, {}, true), QString());
    QApplication::processEvents();
    ASSERT_EQ(kodsuz.size(), 1);
    EXPECT_EQ(kodsuz[0].text, QStringLiteral("Aksesuar Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
    EXPECT_EQ(kodsuz[0].icon, MsgIcon::Information);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AKSESUAR WHERE AKSESUAR_ADI = 'Paspas'")), 0);
}

// A key typed on the stock slip's part list starts the part search: the
// search box takes it as its first character and the rest typed after it.
TEST_F(StockFormsTest, AKeyTypedOnTheSlipsPartListStartsTheSearch)
{
    TFormStkFis f(ctx, 0, u'F');
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditAra->clear();
    f.GridStok->setFocus();
    QTest::keyClicks(f.GridStok, QStringLiteral("F"));
    QWidget* odak = QApplication::focusWidget();
    ASSERT_EQ(odak, f.EditAra) << "the clerk types on in the search box";
    QTest::keyClicks(odak, QStringLiteral("IL"));
    EXPECT_EQ(f.EditAra->text(), QStringLiteral("FIL"));
}

// The stock card and the stock slip take no more in a text field than its
// column holds.
TEST_F(StockFormsTest, TheEditorsFieldsTakeNoMoreThanTheirColumns)
{
    using text::S;
    const test::UzunlukPenceresi pencereler[] = {
        {"stock card", [this] { return std::make_unique<TFormStokSakla>(ctx, StokKartiOku(db, 1)); },
         {{S("EditParcaNo"), S("STOK.STOK_KOD_NO")}, {S("EditStokAdiTr"), S("STOK.STOK_ADI_TR")},
          {S("EditStokAdiIng"), S("STOK.STOK_ADI_ING")}, {S("EditMarka"), S("STOK.MARKAKOD")},
          {S("EditModelNo"), S("STOK.MODEL_NO")}, {S("EditEskiPN"), S("STOK.ESKI_PART_NO")},
          {S("EditYeniPN"), S("STOK.YENI_KOD")}, {S("EditEnYeniPN"), S("STOK.YENI_KOD_SON")},
          {S("EditBarkod"), S("STOK.BARKOD")}, {S("EditKdv"), {}}, {S("EditKRITIK_SEV"), {}},
          {S("EditSIPARIS_SEV"), {}}, {S("EditHEDEF_SEV"), {}}, {S("EditALIS_FYT_TL"), {}}, {S("EditALIS_FYT_USD"), {}},
          {S("EditALIS_FYT_DOVIZ"), {}}, {S("EditSAT_FYT_TL"), {}}, {S("EditSAT_FYT_USD"), {}},
          {S("EditSAT_FYT_DOVIZ"), {}}}},
        {"stock slip", [this] { return std::make_unique<TFormStkFis>(ctx, 0, u'F'); },
         {{S("EditOzelKod"), S("FISTK.OZELKOD")}, {S("EditAciklama1"), S("FISTK.ACIKLAMA1")},
          {S("EditAciklama2"), S("FISTK.ACIKLAMA2")}, {S("EditAciklama3"), S("FISTK.ACIKLAMA3")}, {S("EditAra"), {}},
          {S("EditBulKod"), {}}, {S("EditBulAd"), {}}}},
    };
    const QStringList farklar = test::UzunlukFarklari(db, pencereler);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(QLatin1Char('\n')).toStdString();
}

} // namespace
