#include "connection/DialogRunner.h"
#include "db/udbconn.h"
#include "guard/FormGuard.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "services/CentralServices.h"
#include "accounts/AccountsSchema.h"
#include "stock/central/MerkezStok.h"
#include "stock/central/MerkezStokFormlari.h"
#include "testsupport/TestSupport.h"
#include "util/FormHelpers.h"
#include "util/Teshis.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// A dealer "B01" whose distributor's server is a stand-in database the test fills.
class CentralStockTest : public DbTest {
protected:
    // Registers the accounts schema for the dealer's database; SetUp writes BAYILER there.
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.UretBKod = S("B01");
        // MerkezProfile points at this database, so MerkezBaglan opens the same data the test
        // writes through merkez.
        central = std::make_unique<TestDatabase>(DatabaseKind::Central);
        merkez = central->db();
        DBConn().MerkezProfile = central->profile();
        // P-1 has 40 at the centre and P-10 none, so the centre answers "Var" and "Yok" for them;
        // the doubled quote stores O'RİNG.
        merkez.exec(S("INSERT INTO MRK_STOK (STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, MIKTAR) VALUES "
                      "('P-1', 'FREN BALATASI', 250, 40), ('P-10', 'O''RİNG', 12.5, 0), ('PX1', 'FİLTRE', 80, 3)"));
        // Dealer B02 holds 5 of P-1, B03 none, B04 offers 3 as idle stock at 20 % off.
        serstk("B02", "P-1", 5, "H", 0);
        // B03 holds 0 of P-1: the case expected as "Yok".
        serstk("B03", "P-1", 0, "", 0);
        serstk("B04", "P-1", 3, "E", 20);
        serstk("B02", "P-10", 2, "H", 0);
        serstk("B03", "PX1", 7, "H", 0);
        // Only B02 has a name, so only its rows show one in the form.
        db.exec(S("INSERT INTO BAYILER (BAYI_KOD, BAYI_KISA_AD) VALUES ('B02', 'KOMŞU BAYİ')"));
    }
    void TearDown() override
    {
        // Openers create parentless forms; deleting them here keeps a window from one test out of
        // the next.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(S("Form")))
                delete w;
        // The named central connection is closed before the profile and database it points at are
        // dropped.
        Db::close(TDBConn::MerkezName);
        DBConn().MerkezProfile = ConnectionProfile();
        merkez = Db();
        central.reset();
        DbTest::TearDown();
    }
    // One SERSTK row per call with a fixed update time; codes and numbers are bound as parameters.
    void serstk(const char* bayi, const char* kod, double mik, const char* atil, double isk)
    {
        merkez.exec(S("INSERT INTO SERSTK (SER_KOD, STOK_KOD, MIKTAR, ATIL, ATILSTK_ISK, UPTRH) "
                      "VALUES (:B, :K, :M, :A, :I, '2026-03-01 10:00:00')"),
                    {{S("B"), S(bayi)}, {S("K"), S(kod)}, {S("M"), mik}, {S("A"), S(atil)}, {S("I"), isk}});
    }
    // Dealer/part/shown quantity per row, in the order returned, so the expectations also check
    // the ordering.
    static QStringList satirlar(const QList<QVariantMap>& rows)
    {
        QStringList out;
        for (const QVariantMap& r : rows)
            out << r.value(S("SER_KOD")).toString() + QLatin1Char('/') + r.value(S("STOK_KOD")).toString() +
                       QLatin1Char('/') + BayiMiktarMetni(r.value(S("MIKTAR")));
        return out;
    }

    std::unique_ptr<TestDatabase> central;
    Db merkez;
};

TEST_F(CentralStockTest, DealersStockShowsVarYokOrTheIdleQuantity)
{
    struct Case {
        const char* ad;
        BayiStokSorgusu s;
        QStringList beklenen;
    };
    // A search by part code, sorted by dealer unless told otherwise.
    auto kod = [](const char* k, bool bayiSirasi = true) {
        BayiStokSorgusu s;
        s.parcaKod = S(k);
        s.bayiSirasi = bayiSirasi;
        return s;
    };
    BayiStokSorgusu atil = kod("P-1");
    atil.yalnizAtil = true;
    BayiStokSorgusu bayi = kod("");
    bayi.bayiKod = S("B03");
    BayiStokSorgusu ad;
    ad.adaGore = true;
    ad.parcaAdi = S("o'ri"); // a quote in the typed text, case folded the Turkish way
    BayiStokSorgusu alt = kod("P_1"); // "_" is a letter here, not a wildcard
    // "P-1" must not pick up P-10; "P-1%" sorted by part puts P-10 last and still leaves PX1 out;
    // B03 with an empty code gets all its parts; "P_1" would match P-1 if "_" were a wildcard, so
    // it must return nothing.
    const Case cases[] = {
        {"exact code only", kod("P-1"), {S("B02/P-1/Var"), S("B03/P-1/Yok"), S("B04/P-1/3")}},
        {"typed % is a wildcard", kod("P-1%", false),
         {S("B02/P-1/Var"), S("B03/P-1/Yok"), S("B04/P-1/3"), S("B02/P-10/Var")}},
        {"idle only", atil, {S("B04/P-1/3")}},
        {"one dealer", bayi, {S("B03/P-1/Yok"), S("B03/PX1/Var")}},
        {"by name", ad, {S("B02/P-10/Var")}},
        {"underscore literal", alt, {}},
    };
    auto kaynak = MerkezStokVeritabani(merkez);
    for (const Case& c : cases)
        EXPECT_EQ(satirlar(kaynak->bayiStoklari(c.s)), c.beklenen) << c.ad;
}

TEST_F(CentralStockTest, CentresStockAnswersVarOrYokAndBackOrdersKeepOnlyRemainders)
{
    auto kaynak = MerkezStokVeritabani(merkez);
    const struct {
        const char* kod;
        const char* aciklama;
        QVariant ad;
    } cases[] = {{"P-1", "Var", S("FREN BALATASI")}, {"P-10", "Yok", S("O'RİNG")}, {"NOPE", "Yok", QVariant()}};
    for (const auto& c : cases) {
        const QList<QVariantMap> r = kaynak->merkezStoku(S(c.kod));
        ASSERT_EQ(r.size(), 1) << c.kod;
        EXPECT_EQ(r[0].value(S("ACIKLAMA")).toString(), S(c.aciklama)) << c.kod;
        EXPECT_EQ(r[0].value(S("STOK_ADI")).toString(), c.ad.toString()) << c.kod;
    }

    merkez.exec(S("INSERT INTO MRK_YPBO (BAYI_KOD, MSIP_NO, MSIRA_NO, STOK_KOD, SIP_MIK, SIP_FIYAT, SEV_MIK) VALUES "
                  "('B01', 7, 1, 'P-1', 10, 25, 4), ('B01', 7, 2, 'P-10', 2, 5, 2), ('B02', 8, 1, 'P-1', 9, 1, 0)"));
    const QList<QVariantMap> bo = kaynak->siparisKalanlari(S("B01"));
    ASSERT_EQ(bo.size(), 1); // the fully shipped line and the other dealer's order stay out
    EXPECT_DOUBLE_EQ(bo[0].value(S("SIP_KALAN")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(bo[0].value(S("SIP_TUTAR")).toDouble(), 250);
}

TEST_F(CentralStockTest, ConnectingOpensTheProfileOnceAndKeepsAnOpenConnection)
{
    const ConnectionProfile p = DBConn().MerkezProfile;
    // An empty profile means no central server is configured.
    DBConn().MerkezProfile = ConnectionProfile();
    EXPECT_FALSE(MerkezBaglan(ctx)); // no central server configured
    EXPECT_FALSE(DBConn().dbMerkez().isValid());

    DBConn().MerkezProfile = p;
    ASSERT_TRUE(MerkezBaglan(ctx));
    const Db ilk = DBConn().dbMerkez();
    ASSERT_TRUE(ilk.isOpen());
    // A temporary table lives only as long as its session: still there means reused, not reopened.
    ilk.exec(S("CREATE TEMP TABLE T_OTURUM (X INTEGER)"));
    EXPECT_TRUE(MerkezBaglan(ctx));
    EXPECT_NO_THROW(DBConn().dbMerkez().exec(S("INSERT INTO T_OTURUM (X) VALUES (1)")));
    EXPECT_TRUE(MerkezBaglantisi(ctx).isOpen());

    // A configured server that cannot be reached answers false without a message.
    Db::close(TDBConn::MerkezName);
    // A profile whose file and database do not exist, with mustExist set, so opening it has to
    // fail.
    ConnectionProfile yok = p;
    yok.filePath = p.filePath + S(".yok");
    yok.mustExist = true;
    yok.database = S("tornaly_yok_boyle_bir_veritabani");
    DBConn().MerkezProfile = yok;
    EXPECT_FALSE(MerkezBaglan(ctx));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(CentralStockTest, DealersStockFormOpensOnceAndSearchesThePartItIsGiven)
{
    // Not connected, and the user declines to connect: nothing opens.
    messages.answer(MsgNo);
    BayiStokSorgula(ctx, 1, S("P-1"));
    EXPECT_EQ(FindFormByName(S("FormAtilSorgula")), nullptr);
    EXPECT_TRUE(messages.contains(S("Merkez servera bağlanılsın mı?")));

    messages.answer(MsgYes);
    BayiStokSorgula(ctx, 1, S("P-1"));
    auto* f = qobject_cast<TFormAtilSorgula*>(FindFormByName(S("FormAtilSorgula")));
    ASSERT_NE(f, nullptr);
    // Rows come sorted by dealer: B02 (named, "Var"), B03 ("Yok"), B04.
    ASSERT_EQ(f->Grid->rowCount(), 3);
    EXPECT_EQ(f->Grid->item(0, 1)->text(), S("KOMŞU BAYİ"));
    EXPECT_EQ(f->Grid->item(0, 4)->text(), S("Var"));
    EXPECT_EQ(f->Grid->item(1, 4)->text(), S("Yok"));

    // Ticking "Yalnız Atıl Göster" reruns the open list.
    f->ChkAtil->setChecked(true);
    EXPECT_EQ(f->Grid->rowCount(), 1);
    f->ChkAtil->setChecked(false);

    // A second call brings the same window forward and runs the new search.
    BayiStokSorgula(ctx, 1, S("PX1"));
    int adet = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        adet += w->objectName() == S("FormAtilSorgula");
    EXPECT_EQ(adet, 1);
    ASSERT_EQ(f->Grid->rowCount(), 1);
    EXPECT_EQ(f->Grid->item(0, 2)->text(), S("PX1"));

    // Started with "D", the query shows with its values before it runs.
    struct Geri {
        ~Geri() { BaslangicParametreleri().clear(); }
    } geri;
    // Started with "X" nothing is shown; with "D" the first message must be the SELECT with 'P-1'
    // in place and no :PARCA placeholder left.
    for (const QString& ilk : {S("X"), S("D")}) {
        BaslangicParametreleri() = {S("tornaly"), ilk};
        messages.clear();
        BayiStokSorgula(ctx, 1, S("P-1"));
        ASSERT_EQ(f->Grid->rowCount(), 3);
        const bool gosterildi = !messages.texts().isEmpty() && messages.texts().first().startsWith(S("SELECT ")) &&
                                messages.texts().first().contains(S("'P-1'")) &&
                                !messages.texts().first().contains(S(":PARCA"));
        EXPECT_EQ(gosterildi, ilk == S("D")) << messages.texts().join(S(" | ")).toStdString();
    }
}

// Enter in the part or the name box searches; a second Enter goes to the
// grid without searching again; any other key between them makes the next
// Enter search again.
TEST_F(CentralStockTest, ASecondEnterInTheSearchBoxGoesToTheGrid)
{
    ASSERT_TRUE(MerkezBaglan(ctx));
    struct Case {
        const char* ad;
        QLineEdit* TFormAtilSorgula::*kutu;
        const char* yazilan;
        bool araTus;
    };
    const Case cases[] = {
        {"part box, Enter twice", &TFormAtilSorgula::EditParcaKod, "P-1", false},
        {"part box, a key between", &TFormAtilSorgula::EditParcaKod, "P-1", true},
        {"name box, Enter twice", &TFormAtilSorgula::EditParcaAdi, "FREN", false},
        {"name box, a key between", &TFormAtilSorgula::EditParcaAdi, "FREN", true},
    };
    // Each case adds P-1 at a new dealer (B06, B07, …) between the two Enters, so only a second
    // search can show one more row.
    int bayi = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        TFormAtilSorgula f(ctx);
        // The form lives on the stack, so deleting on close is switched off.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.show();
        // The window is made active so focus and the key clicks reach the box.
        QApplication::setActiveWindow(&f);
        QLineEdit* kutu = f.*c.kutu;
        kutu->setFocus();
        QTest::keyClicks(kutu, S(c.yazilan));
        QTest::keyClick(kutu, Qt::Key_Return);
        const int ilk = f.Grid->rowCount();
        ASSERT_GT(ilk, 0);
        serstk(qPrintable(S("B%1").arg(++bayi, 2, 10, QLatin1Char('0'))), "P-1", 1, "H", 0);
        if (c.araTus)
            QTest::keyClick(kutu, Qt::Key_End);
        QTest::keyClick(kutu, Qt::Key_Return);
        EXPECT_EQ(f.Grid->hasFocus(), !c.araTus);
        EXPECT_EQ(f.Grid->rowCount(), c.araTus ? ilk + 1 : ilk) << "searched again";
    }
}

TEST_F(CentralStockTest, ClosingTheCentresStockFormLeavesTheSharedConnectionOpen)
{
    // The opener connects on its own; column 3 holds the centre's Var/Yok answer.
    MerkezStokSorgula(ctx, S("P-1"));
    auto* f = qobject_cast<TFormMerkezYPStok*>(FindFormByName(S("FormMerkezYPStok")));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Grid->rowCount(), 1);
    EXPECT_EQ(f->Grid->item(0, 3)->text(), S("Var"));
    f->BtnKapat->click();
    // Runs the deletion WA_DeleteOnClose posted, so the check below follows the form's actual
    // destruction.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(DBConn().dbMerkez().isOpen());
}

TEST_F(CentralStockTest, WithoutACentreTheLookUpsSayTheyCouldNotConnect)
{
    // With no server configured, the two look-ups warn with different messages.
    DBConn().MerkezProfile = ConnectionProfile();
    MerkezSiparisKalanListesi(ctx);
    EXPECT_EQ(messages.lastText(), S("Merkeze Bağlanılamadı!"));

    messages.clear();
    TFormMerkezYPStok f(ctx);
    f.EditParcaKodu->setText(S("P-1"));
    f.BtnSorgula->click();
    EXPECT_EQ(messages.lastText(), S("Merkez Bağlantısı Kurulamadı!"));
}

TEST_F(CentralStockTest, BackOrderListShowsTheDealersOpenLinesWithTotals)
{
    // Order 7 contributes 250 and order 9 contributes 80, so the totals line must show Sipariş 2
    // and 330,00.
    merkez.exec(S("INSERT INTO MRK_YPBO (BAYI_KOD, MSIP_NO, MSIRA_NO, STOK_KOD, STOK_ADI, SIP_MIK, SIP_FIYAT, SEV_MIK) "
                  "VALUES ('B01', 7, 1, 'P-1', 'FREN', 10, 25, 4), ('B01', 9, 1, 'PX1', 'FİLTRE', 1, 80, 0)"));
    ASSERT_TRUE(MerkezBaglan(ctx));
    QStringList acilan;
    // The runner stands in for the modal loop: it reads the filled form without showing it and
    // reports Accepted; the previous runner is restored afterwards.
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        auto* f = qobject_cast<TFormMerSipBOList*>(&d);
        EXPECT_NE(f, nullptr);
        if (f) {
            acilan << QString::number(f->Grid->rowCount()) << f->LblToplam->text();
        }
        return int(QDialog::Accepted);
    });
    MerkezSiparisKalanListesi(ctx);
    SetModalRunner(onceki);
    ASSERT_EQ(acilan.size(), 2);
    EXPECT_EQ(acilan[0], S("2"));
    EXPECT_TRUE(acilan[1].startsWith(S("Sipariş: 2"))) << acilan[1].toStdString();
    EXPECT_TRUE(acilan[1].contains(S("330,00"))) << acilan[1].toStdString();
}

// "Yazdır" on the back-order list prints the columns the grid shows, and
// none it hides.
TEST_F(CentralStockTest, BackOrderPrintShowsTheGridsColumns)
{
    merkez.exec(S("INSERT INTO MRK_YPBO (BAYI_KOD, MSIP_NO, MSIRA_NO, STOK_KOD, STOK_ADI, SIP_MIK, SIP_FIYAT, SEV_MIK) "
                  "VALUES ('B01', 7, 1, 'P-1', 'FREN', 10, 25, 4)"));
    ASSERT_TRUE(MerkezBaglan(ctx));
    QStringList basilan, gorunen, gizli;
    // Collects each rendered page's texts instead of opening a preview.
    report::SetPreviewHook([&](const report::Document& d) {
        for (int p = 1; p <= d.pageCount(); ++p)
            basilan << d.texts(p);
    });
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        if (auto* f = qobject_cast<TFormMerSipBOList*>(&d)) {
            for (int c = 0; c < f->Grid->columnCount(); ++c)
                (f->Grid->isColumnHidden(c) ? gizli : gorunen) << f->Grid->horizontalHeaderItem(c)->text();
            // Prints while the dialog is "open", after Yenile has filled and hidden the columns.
            f->BtnYazdir->click();
        }
        return int(QDialog::Accepted);
    });
    MerkezSiparisKalanListesi(ctx);
    SetModalRunner(onceki);
    report::SetPreviewHook({});
    // Without hidden columns the second loop would check nothing.
    ASSERT_FALSE(gizli.isEmpty());
    for (const QString& k : gorunen)
        EXPECT_TRUE(basilan.contains(k)) << k.toStdString();
    for (const QString& k : gizli)
        EXPECT_FALSE(basilan.contains(k)) << k.toStdString();
}

// The dealers' stock sorts by the column whose header is clicked, the rows
// moving whole; a new search comes in the order it asked for.
TEST_F(CentralStockTest, DealersStockSortsByAHeaderClickUntilTheNextSearch)
{
    ASSERT_TRUE(MerkezBaglan(ctx));
    TFormAtilSorgula f(ctx);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.show();
    f.parcaKoduIleSorgula(S("P-1"));
    const auto satirlar = [&f] {
        QStringList l;
        for (int r = 0; r < f.Grid->rowCount(); ++r)
            l << f.Grid->item(r, 0)->text() + QLatin1Char('/') + f.Grid->item(r, 4)->text();
        return l;
    };
    ASSERT_EQ(satirlar(), (QStringList{S("B02/Var"), S("B03/Yok"), S("B04/3")}));
    // Events are processed first so the header is laid out, then the click lands in the middle of
    // the section.
    const auto tikla = [&f](int kolon) {
        QApplication::processEvents();
        QHeaderView* h = f.Grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2));
    };
    // Two clicks on the dealer column end in descending order: B04, B03, B02.
    tikla(0);
    tikla(0);
    EXPECT_EQ(satirlar(), (QStringList{S("B04/3"), S("B03/Yok"), S("B02/Var")}));
    EXPECT_EQ(f.Grid->item(2, 1)->text(), S("KOMŞU BAYİ")); // the dealer's name moved with its row
    EXPECT_EQ(f.Grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // A new search drops the header sort, so the rows come back in dealer order and no section
    // shows a sort indicator.
    f.parcaKoduIleSorgula(S("P-1"));
    EXPECT_EQ(satirlar(), (QStringList{S("B02/Var"), S("B03/Yok"), S("B04/3")}));
    EXPECT_EQ(f.Grid->horizontalHeader()->sortIndicatorSection(), -1);
}

} // namespace
