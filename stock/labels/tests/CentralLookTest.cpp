/*
 * Drives the demo company through the main window in one long test: the system window's price grid
 * and its three modal windows, the label window with a print and its designer, and then the three
 * central look-ups. The fixture seeds a local demo database and a separate central one, points the
 * session and the global connection's central profile at them, and TearDown undoes both. Modal
 * dialogs are caught by SetModalRunner callbacks that check the dialog and then reject it, and
 * printed documents are caught by a preview hook rather than shown. resim always shows and raises
 * a window, but saves a picture only when TORNALY_LOOK_DIR is set.
 */
#include "connection/DialogRunner.h"
#include "db/udbconn.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/InvoicingSchema.h"
#include "mainwindow/A_Pro.h"
#include "maintenance/ekj.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "startup/EmbeddedDemo.h"
#include "stock/central/MerkezStokFormlari.h"
#include "stock/import/FytXferForm.h"
#include "stock/labels/BarKodForm.h"
#include "stock/prices/FytList.h"
#include "stock/prices/IskKural.h"
#include "testsupport/TestSupport.h"
#include "util/FormHelpers.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <shapefil.h>

using namespace tornaly;
using namespace tornaly::stock;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// The demo company and the demo's stand-in of the distributor's server,
// reached the way the parts manager reaches them: the system window from the
// main window's "Sistem Yönetimi" tile (price grid, list dates, rules, card
// import), the label window from its colour button, and the central look-ups
// from the report menu. With TORNALY_LOOK_DIR set each window is saved as a
// picture; on a real display the whole screen is saved beside it.
class CentralLookTest : public DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }
    void SetUp() override
    {
        Targets().clear();
        invoicing::RegisterEntryPoints();
        DbTest::SetUp();
        SeedDemoCompany(db, QString::number(QDate::currentDate().year()));
        messages.clear();
        ctx.Database1 = db;
        ctx.CalismaYili = QString::number(QDate::currentDate().year());
        ctx.UretBKod = S("DEMO01");
        ctx.AktifKullanici.u_type = S("A");
        ctx.AktifKullanici.stok_fiyat = 2;
        central = std::make_unique<TestDatabase>(DatabaseKind::Central);
        RunCentralDemoSeeds(central->db());
        // The central profile lives on the global connection object, so TearDown must close the
        // central connection by name and reset this profile before the central test database is
        // destroyed.
        DBConn().MerkezProfile = central->profile();
    }
    void TearDown() override
    {
        // The runner and preview hook are cleared here as well because the test's lambdas capture
        // its locals by reference; an ASSERT that returns early would otherwise leave them
        // installed for the next test.
        SetModalRunner({});
        // Windows opened from the main window are top-level and outlive the test body, so any
        // whose object name starts with "Form" is deleted here so that none carries into the next
        // test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(S("Form")))
                delete w;
        report::SetPreviewHook({});
        Db::close(TDBConn::MerkezName);
        DBConn().MerkezProfile = ConnectionProfile();
        central.reset();
        DbTest::TearDown();
    }
    void resim(QWidget* w, const char* ad)
    {
        // The window is shown, raised and given an event pass even when no picture is taken, so it
        // is laid out the same way in both cases.
        w->show();
        w->raise();
        QCoreApplication::processEvents();
        const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(QString::fromLatin1(ad))));
        // The offscreen platform has no real screen to grab, so only the widget's own picture is
        // saved there; on a real display the whole screen is saved too, with "-screen" before the
        // extension, e.g. "labels.png" gives "labels-screen.png".
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(dir).filePath(QString::fromLatin1(ad).replace(S(".png"), S("-screen.png"))));
    }
    std::unique_ptr<TestDatabase> central;
};

// An older program's stock file: codes, names, prices, a group and a brand.
QString eskiStokDosyasi(const QString& yol)
{
    // Builds a dBase file through shapelib: four fields and five rows, then returns the path it
    // was given.
    DBFHandle h = DBFCreate(QFile::encodeName(yol).constData());
    DBFAddField(h, "STOK_KOD", FTString, 25, 0);
    DBFAddField(h, "ADI", FTString, 45, 0);
    DBFAddField(h, "FIYAT", FTDouble, 12, 2);
    DBFAddField(h, "GRUP", FTString, 30, 0);
    // The repeated "YENI-0001" code and the row with an empty code are part of the input; from
    // these five rows the card import below expects three in its list.
    const char* satirlar[][4] = {{"04465-0K240", "ÖN FREN BALATASI", "1850", "FRENLER"},
                                 {"90915-YZZD4", "YAĞ FİLTRESİ", "240", "FİLTRELER"},
                                 {"YENI-0001", "SİLECEK SÜPÜRGESİ", "310", "AKSESUAR"},
                                 {"YENI-0001", "SİLECEK (TEKRAR)", "300", "AKSESUAR"},
                                 {"", "KODSUZ SATIR", "1", ""}};
    int r = 0;
    for (const auto& s : satirlar) {
        for (int f = 0; f < 4; ++f) {
            // Field 2 is FIYAT, declared FTDouble, so its text is parsed and written as a number;
            // the other fields are written as strings.
            if (f == 2)
                DBFWriteDoubleAttribute(h, r, f, QString::fromUtf8(s[f]).toDouble());
            else
                DBFWriteStringAttribute(h, r, f, s[f]);
        }
        ++r;
    }
    DBFClose(h);
    return yol;
}

TEST_F(CentralLookTest, TheDemoFillsEveryWindowReachedFromTheMainWindow)
{
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    resim(&main, "main-window.png");

    main.triggerCommand(S("TileSistemYonetimi"));
    TBakimForm* sistem = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<TBakimForm*>(w))
            sistem = b;
    ASSERT_NE(sistem, nullptr);
    resim(sistem, "system-window.png");

    // "Stok Fiyatlandırma" opens beside the system window.
    sistem->komut(S("StokFiyatlandirma"))->trigger();
    auto* grid = qobject_cast<TFormFytList*>(FindFormByName(S("FormFytList")));
    ASSERT_NE(grid, nullptr);
    EXPECT_GE(grid->Model->rowCount(), 20);
    resim(grid, "price-grid.png");
    grid->close();

    // The modal windows of the system window, each looked at while it is up.
    QTemporaryDir dosyalar;
    const QString dbf = eskiStokDosyasi(dosyalar.filePath(S("eskistok.dbf")));
    QStringList acilan;
    // Each modal window the system window opens passes through here: its name is recorded, its
    // rows are checked and it may be pictured. Returning Rejected lets trigger() return without
    // waiting for input.
    SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        if (auto* l = qobject_cast<TFormStkFytBr*>(&d)) {
            EXPECT_EQ(l->Liste->rowCount(), 2);
            resim(l, "price-list-dates.png");
        } else if (auto* k = qobject_cast<TFormIskKuralBr*>(&d)) {
            EXPECT_EQ(k->Liste->rowCount(), 3);
            resim(k, "discount-rules.png");
        } else if (auto* x = qobject_cast<TFormFytXfer*>(&d)) {
            x->resize(1280, 860);
            // The file question is answered with the DBF path before Btn1 is clicked. Each source
            // field is then mapped to a STOK column before Btn3 is clicked.
            messages.answerFile(dbf);
            x->Btn1->click();
            x->hedefVer(S("STOK_KOD"), S("STOK_KOD_NO"));
            x->hedefVer(S("ADI"), S("STOK_ADI_TR"));
            x->hedefVer(S("FIYAT"), S("SAT_FYT_TL"));
            x->hedefVer(S("GRUP"), S("GRUP_NO"));
            x->Btn3->click();
            EXPECT_EQ(x->Liste->rowCount(), 3);
            resim(x, "card-import.png");
        }
        return int(QDialog::Rejected);
    });
    // The three commands run in this order, and the next check expects exactly one modal window
    // from each, in the same order.
    for (const char* k : {"StokFiyatParametreleri", "IskontoKurallari", "DBFAktarim"})
        sistem->komut(S(k))->trigger();
    EXPECT_EQ(acilan, (QStringList{S("FormStkFytBr"), S("FormIskKuralBr"), S("FormFytXfer")}));
    SetModalRunner({});
    sistem->close();

    // The label window from the main window's colour button, with the demo's pending labels.
    main.triggerCommand(S("BtnBarkodEtiketi"));
    auto* etiket = qobject_cast<TFormBarKod*>(FindFormByName(S("FormBarKod")));
    ASSERT_NE(etiket, nullptr);
    etiket->BtnEtiketlenecekClick();
    // BtnEtiketlenecekClick lists only the parts with pending label counts, and the demo has four
    // of these in the main warehouse.
    EXPECT_EQ(etiket->Grid->rowCount(), 4); // the demo's pending labels in the main warehouse
    resim(etiket, "labels.png");
    QList<report::Document> basilan;
    report::SetPreviewHook([&](const report::Document& d) { basilan << d; });
    // "2" answers the skip question that printing asks, so the document starts with two blank
    // positions, then 12 labels at one label a page, which makes 14 pages.
    messages.answerText(S("2"));
    etiket->BtnTumunuBas->click();
    ASSERT_EQ(basilan.size(), 1);
    EXPECT_EQ(basilan[0].pageCount(), 14); // two skipped positions, then 12 labels
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (!dir.isEmpty())
        for (int p : {0, 2})
            report::PageImage(basilan[0], p, 300).save(QDir(dir).filePath(S("label-page-%1.png").arg(p + 1)));
    // "Etiket Tasarla": the designer on the label, its fields and barcode listed.
    int tasarim = 0;
    SetModalRunner([&](QDialog& d) {
        if (d.objectName() == S("FormRaporTasarim")) {
            ++tasarim;
            d.resize(1100, 700);
            resim(&d, "label-designer.png");
        }
        return int(QDialog::Rejected);
    });
    etiket->BtnEtiketTasarla->click();
    EXPECT_EQ(tasarim, 1);
    SetModalRunner({});
    etiket->close();

    // The central look-ups from the report menu.
    messages.answer(MsgYes);
    main.triggerCommand(S("AtilStokSorgu1"));
    auto* bayi = qobject_cast<TFormAtilSorgula*>(FindFormByName(S("FormAtilSorgula")));
    ASSERT_NE(bayi, nullptr);
    bayi->parcaKoduIleSorgula(S("04465-0K240"));
    EXPECT_EQ(bayi->Grid->rowCount(), 2);
    resim(bayi, "dealers-stock.png");
    // "%" matches every part code, so the list grows from the 2 rows for one code to 6.
    bayi->EditParcaKod->setText(S("%"));
    bayi->Sorgula();
    EXPECT_EQ(bayi->Grid->rowCount(), 6);
    resim(bayi, "dealers-stock-all.png");
    bayi->close();

    main.triggerCommand(S("MerkezYPStok1"));
    auto* merkez = qobject_cast<TFormMerkezYPStok*>(FindFormByName(S("FormMerkezYPStok")));
    ASSERT_NE(merkez, nullptr);
    merkez->EditParcaKodu->setText(S("90915-YZZD4"));
    merkez->BtnSorgulaClick();
    EXPECT_EQ(merkez->Grid->rowCount(), 1);
    resim(merkez, "centre-stock.png");
    merkez->close();

    int listeler = 0;
    SetModalRunner([&](QDialog& d) {
        if (auto* bo = qobject_cast<TFormMerSipBOList*>(&d)) {
            ++listeler;
            EXPECT_EQ(bo->Grid->rowCount(), 3);
            resim(bo, "back-orders.png");
        }
        return int(QDialog::Rejected);
    });
    // The back-order list opens modally, so the runner above catches it, and it is expected
    // exactly once.
    MerkezSiparisKalanListesi(ctx, &main);
    EXPECT_EQ(listeler, 1);
}

} // namespace
