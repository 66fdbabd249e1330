/*
 * Exercises the main window TAnaForm through GoogleTest. The tests cover its commands and
 * captions, the rights that enable or refuse them, and the registry that enables a command only
 * once its module registers. They also cover the reuse of windows, leaving the program, starting
 * companion programs, help and about, and the tile layout. The fixture installs a scripted message
 * service, empties the target registry and logs in a user with full rights; each test then builds
 * the window lazily from that context. Commands run through triggerCommand, and registerAll makes
 * every routine record its OpenRequest in calls and every form a counted SelfClosingDialog.
 */
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"
#include "controls/ColorButton.h"
#include "help/Yardim.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Commands.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/SeparatePrograms.h"
#include "mainwindow/TileControl.h"
#include "messages/ScriptedMessages.h"
#include "platform/Desktop.h"
#include "settings/Settings.h"
#include "testsupport/ProgramSupport.h"
#include "testsupport/QtPrinters.h"
#include "tools/AboutBox.h"
#include "util/Programs.h"
#include "util/WebPages.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <QScrollBar>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tornaly;

namespace {

// Sets Y on each listed right letter, plus diger15 O and diger16 R; R is a letter that opens the
// follow-up list when the window shows.
t_user FullRights()
{
    t_user u;
    u.login = QStringLiteral("YONETICI");
    u.name = QStringLiteral("Sistem Yöneticisi");
    u.u_type = QStringLiteral("A");
    for (QString* f : {&u.beyan, &u.alis, &u.satis, &u.stok, &u.cari, &u.isemri, &u.dispoz, &u.pdi, &u.personel,
                       &u.exper, &u.frtfct, &u.dov_kur, &u.diger05, &u.diger09, &u.diger10})
        *f = QStringLiteral("Y");
    u.diger15 = QStringLiteral("O");
    u.diger16 = QStringLiteral("R");
    return u;
}

// Only a login; every right and the user type stay as a default t_user has them.
t_user NoRights()
{
    t_user u;
    u.login = QStringLiteral("STAJYER");
    return u;
}

// A dialog that closes itself as soon as it is shown, so modal calls return.
class SelfClosingDialog : public QDialog {
public:
    using QDialog::QDialog;
    // Counts the forms made by registerAll's factories and the shows; SetUp puts both back to 0.
    static inline int made = 0;
    static inline int shown = 0;

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        ++shown;
        // Posted with delay 0, the reject runs inside the modal loop once that loop spins, so exec
        // returns instead of waiting.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Warnings and questions go to the scripted service, which records them and answers as it
        // is told.
        SetMessageService(&messages);
        // An empty registry, so no test sees the openers of another.
        Targets().clear();
        SelfClosingDialog::made = SelfClosingDialog::shown = 0;
        ctx.FirmaAdi = QStringLiteral("Anadolu Otomotiv A.Ş.");
        ctx.CalismaYili = QStringLiteral("2024");
        ctx.AktifKullanici = FullRights();
    }
    void TearDown() override
    {
        // The main window goes first and takes its own child windows with it; only parentless
        // windows are left for deleteOtherWindows.
        form.reset();
        deleteOtherWindows();
        Targets().clear();
        // Hooks set by a test are undone, so later tests start and open nothing for real.
        SetProgramStartHook({});
        SetOpenDocumentHook({});
        SetOpenUrlHook({});
        SetMessageService(nullptr);
    }

    void deleteOtherWindows()
    {
        // Only windows of their own: menus and forms of the main window go with it.
        QList<QPointer<QWidget>> windows;
        // Collected before any deletion, in guarded pointers: deleting one window can delete
        // others in the list, whose pointers then turn null.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget() && w != form.get())
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }

    // Every routine the window calls records its request; every form is a self-closing dialog.
    void registerAll()
    {
        for (const Command& c : MainCommands()) {
            // Skipped: commands with no target, separate programs (which are not openers), and
            // names the test has already registered itself.
            if (c.target.isEmpty() || c.way == Way::Program || Targets().isRegistered(c.target))
                continue;
            if (c.way == Way::Routine) {
                // Copies each request into calls for later checks.
                RegisterRoutine(c.target, [this](const OpenRequest& r) { calls << r; });
            } else {
                RegisterForm(c.target, [](const OpenRequest& r) {
                    ++SelfClosingDialog::made;
                    // Parented to the owner, so the dialog goes away with the main window.
                    return new SelfClosingDialog(r.owner);
                });
            }
        }
    }

    TAnaForm& window()
    {
        // Made on first use from ctx. Calling form.reset() before the next call builds a fresh
        // window from a changed context.
        if (!form)
            form = std::make_unique<TAnaForm>(ctx);
        return *form;
    }

    ScriptedMessages messages;
    SessionContext ctx;
    std::unique_ptr<TAnaForm> form;
    QList<OpenRequest> calls;
};

TEST_F(MainWindowTest, EveryCommandExistsWithItsCaption)
{
    TAnaForm& w = window();
    for (const Command& c : MainCommands()) {
        SCOPED_TRACE(c.id.toStdString());
        // Menu and menu-bar commands are QActions; all other commands are buttons or tiles.
        if (c.place == Place::Menu || c.place == Place::MenuBar) {
            QAction* a = w.menuAction(c.id);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(), c.caption);
        } else {
            QAbstractButton* b = w.commandButton(c.id);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), c.caption);
        }
    }
    EXPECT_EQ(w.windowTitle(), QStringLiteral("OTOMOTİV SERVİS YAZILIMI"));
    auto* tiles = w.findChild<TileControl*>(QStringLiteral("dxTileControl1"));
    ASSERT_NE(tiles, nullptr);
    // Four tile groups: the second is checked caption by caption, the others by count.
    ASSERT_EQ(tiles->groupCount(), 4);
    QStringList group1;
    for (TileItem* t : tiles->tiles(1))
        group1 << t->text();
    EXPECT_EQ(group1, (QStringList{"İşemirleri", "İşemri Aç", "İşemri Yedek Parça", "İşemri Kapat",
                                   "İşemri Fatura İşlemleri", "Hasar", "Araç Ruhsat", "İşçilik Kodları",
                                   "Bakım Paketleri", "Kampanya", "Teknik Kampanya", "Garanti Talepleri",
                                   "Gerçek Zamanlı Stall", "Stall Tanım"}));
    EXPECT_EQ(tiles->tiles(0).size(), 6);
    EXPECT_EQ(tiles->tiles(2).size(), 9);
    EXPECT_EQ(tiles->tiles(3).size(), 2);
    // Every tile has a colour of its own, never a grey that reads as the faded
    // look of a module that is not installed.
    for (int g = 0; g < tiles->groupCount(); ++g)
        for (TileItem* t : tiles->tiles(g))
            EXPECT_GE(t->colour().hsvSaturation(), 90) << t->text().toStdString();
}

TEST_F(MainWindowTest, UnregisteredTargetsStayDisabledUntilTheirModuleRegisters)
{
    TAnaForm& w = window();
    // No module has registered CariSec yet, so its tile and menu item stay disabled.
    EXPECT_FALSE(w.isCommandEnabled(QStringLiteral("TileCariKayitlari")));
    EXPECT_FALSE(w.commandButton(QStringLiteral("TileCariKayitlari"))->isEnabled());
    // The voucher list comes with the accounting module.
    EXPECT_FALSE(w.isCommandEnabled(QStringLiteral("BtnMuhasebe")));
    EXPECT_FALSE(w.menuAction(QStringLiteral("Cari1"))->isEnabled());
    // Built into the core or not needing a module.
    for (const char* id : {"ProgramHakkinda1", "BtnHakkinda", "BtnYardim", "BtnCikis", "YeniOturum1",
                           "IzgaraKolonAyarlariniSakla1", "BtnRaporlar"})
        EXPECT_TRUE(w.isCommandEnabled(QString::fromUtf8(id))) << id;

    // Registering enables the tile, its twin and the menu item at once, through the registry's
    // changed signal.
    RegisterRoutine(QString::fromLatin1(entry::CariSec), [this](const OpenRequest& r) { calls << r; });
    EXPECT_TRUE(w.commandButton(QStringLiteral("TileCariKayitlari"))->isEnabled());
    EXPECT_TRUE(w.commandButton(QStringLiteral("TileCariKayitlari2"))->isEnabled());
    EXPECT_TRUE(w.menuAction(QStringLiteral("Cari1"))->isEnabled());
    w.triggerCommand(QStringLiteral("Cari1"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].target, QStringLiteral("CariSec"));

    // Unregistering disables the command again, and triggering a disabled command calls nothing,
    // so calls stays at 1.
    Targets().unregister(QString::fromLatin1(entry::CariSec));
    EXPECT_FALSE(w.menuAction(QStringLiteral("Cari1"))->isEnabled());
    w.triggerCommand(QStringLiteral("Cari1"));
    EXPECT_EQ(calls.size(), 1);
}

// The eleven buttons under the tiles are the program's own colour buttons,
// with their captions and accelerator letters, each in its own colour.
TEST_F(MainWindowTest, TheButtonsUnderTheTilesAreColourButtons)
{
    registerAll();
    TAnaForm& w = window();
    w.show();
    // Pairs of object name and caption; & marks the accelerator letter.
    const char* const dugmeler[][2] = {
        {"BtnDovizKurlari", "Dövi&z Kurları"}, {"BtnAlinanSiparis", "Alı&nan Sipariş"}, {"BtnHakkinda", "&Hakkında"},
        {"BtnCikis", "Çıkı&ş"},                {"BtnYardim", "&Yardım"},                {"BtnRandevu", "&Randevu"},
        {"BtnPDI", "&PDI"},                    {"BtnCalismaKarti", "Çalışma Kartı "},  {"BtnMuhasebe", "M&uhasebe"},
        {"BtnCekSenet", "Çek-Senet"},          {"BtnBarkodEtiketi", "Ürün Barkod Etiketi"},
    };
    QSet<QRgb> renkler;
    for (const auto& d : dugmeler) {
        SCOPED_TRACE(d[0]);
        auto* b = qobject_cast<TColorButton*>(w.commandButton(QString::fromUtf8(d[0])));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->text(), QString::fromUtf8(d[1]));
        // Each button is wide enough for its caption without the & mark.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(QString::fromUtf8(d[1]).remove(QLatin1Char('&'))));
        renkler.insert(b->color().rgb());
    }
    // As many distinct colours as buttons, so no two buttons share one.
    EXPECT_EQ(renkler.size(), int(std::size(dugmeler)));
}

// One case: a change made to a full-rights user, the command looked at, and whether it must be
// enabled.
struct RightCase {
    const char* what;
    std::function<void(t_user&)> change;
    const char* id;
    bool enabled;
};

TEST_F(MainWindowTest, EnabledItemsFollowTheRightLetters)
{
    registerAll();
    // Menu items with no right test, and all tiles, stay enabled whatever the letters; tiles
    // refuse at click instead.
    const RightCase cases[] = {
        {"full rights", [](t_user&) {}, "ModelTanimlari1", true},
        {"diger05 H", [](t_user& u) { u.diger05 = "H"; }, "ModelTanimlari1", false},
        {"diger05 empty", [](t_user& u) { u.diger05 = ""; }, "RenkTanimlari1", false},
        {"diger05 O", [](t_user& u) { u.diger05 = "O"; }, "AksesuarTanimlari1", true},
        {"diger05 H", [](t_user& u) { u.diger05 = "H"; }, "ModelSegmentTipTanimlari1", false},
        {"frtfct H", [](t_user& u) { u.frtfct = "H"; }, "IscilikHizmetMasraf1", false},
        {"dov_kur H", [](t_user& u) { u.dov_kur = "H"; }, "BtnDovizKurlari", false},
        {"dov_kur H, the menu item has no test", [](t_user& u) { u.dov_kur = "H"; }, "DovizKurlari1", true},
        {"pdi H", [](t_user& u) { u.pdi = "H"; }, "BtnPDI", false},
        {"pdi O", [](t_user& u) { u.pdi = "O"; }, "BtnPDI", true},
        {"exper H", [](t_user& u) { u.exper = "H"; }, "BtnHasar", false},
        {"diger09 H", [](t_user& u) { u.diger09 = "H"; }, "CekSenetBordrolari1", false},
        {"diger09 H", [](t_user& u) { u.diger09 = "H"; }, "CekSenetKarti1", false},
        {"diger09 H", [](t_user& u) { u.diger09 = "H"; }, "BtnCekSenet", false},
        {"diger09 H", [](t_user& u) { u.diger09 = "H"; }, "CariHareketGirisleri1", false},
        {"diger09 O", [](t_user& u) { u.diger09 = "O"; }, "CariHareketGirisleri1", true},
        {"diger10 H", [](t_user& u) { u.diger10 = "H"; }, "BtnMuhasebe", false},
        {"diger10 H", [](t_user& u) { u.diger10 = "H"; }, "Banka1", false},
        {"diger10 H", [](t_user& u) { u.diger10 = "H"; }, "KasaFisleri1", false},
        {"diger10 D", [](t_user& u) { u.diger10 = "D"; }, "KasaKarti1", true},
        {"diger15 O", [](t_user& u) { u.diger15 = "O"; }, "IsemriIzleme1", true},
        {"diger15 Y", [](t_user& u) { u.diger15 = "Y"; }, "IsemriIzleme1", false},
        {"diger16 T", [](t_user& u) { u.diger16 = "T"; }, "MusteriAramaSorgu1", true},
        {"diger16 Y", [](t_user& u) { u.diger16 = "Y"; }, "MusteriAramaSorgu1", false},
        {"stok H: menu items without a test still open", [](t_user& u) { u.stok = "H"; }, "StokGrup1", true},
        {"stok H: menu items without a test still open", [](t_user& u) { u.stok = "H"; }, "Depo1", true},
        {"stok H: tiles are never disabled", [](t_user& u) { u.stok = "H"; }, "TileStokKayitlari", true},
        {"no rights: tiles are never disabled", [](t_user& u) { u = NoRights(); }, "TileBankaKayitlari", true},
        {"no rights", [](t_user& u) { u = NoRights(); }, "MarkaTanimlari1", true},
    };
    for (const RightCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " / " + c.id);
        // Each case starts again from full rights, so changes never add up.
        ctx.AktifKullanici = FullRights();
        c.change(ctx.AktifKullanici);
        // A fresh window, so nothing from the earlier case is left in its enabling.
        form.reset();
        TAnaForm& w = window();
        w.user_view();
        const QString id = QString::fromUtf8(c.id);
        EXPECT_EQ(w.isCommandEnabled(id), c.enabled);
        // A menu item is checked through its action, and any other command through its button.
        if (QAction* a = w.menuAction(id))
            EXPECT_EQ(a->isEnabled(), c.enabled);
        else
            EXPECT_EQ(w.commandButton(id)->isEnabled(), c.enabled);
    }
}

TEST_F(MainWindowTest, MenusAndSqlItemFollowTheUser)
{
    registerAll();
    TAnaForm& w = window();
    EXPECT_TRUE(w.menuAction(QStringLiteral("SQL1"))->isVisible());
    EXPECT_TRUE(w.isMenuEnabled(QStringLiteral("PDKS1")));
    // Any user type other than A, including a lowercase a and an empty one, hides the SQL item;
    // personnel right D closes attendance.
    for (const char* type : {"K", "", "a", "B"}) {
        ctx.AktifKullanici.u_type = QString::fromUtf8(type);
        ctx.AktifKullanici.personel = QStringLiteral("D");
        w.user_view();
        EXPECT_FALSE(w.menuAction(QStringLiteral("SQL1"))->isVisible()) << type;
        EXPECT_FALSE(w.isCommandVisible(QStringLiteral("SQL1")));
        EXPECT_FALSE(w.isMenuEnabled(QStringLiteral("PDKS1")));
    }
    // Shown, so the menus' visibility can be read.
    w.show();
    EXPECT_EQ(w.menu(QStringLiteral("FinansIslemleri1"))->title(), QStringLiteral("Ön Muhasebe"));
    // Packages and planning have tiles; attendance, the reports and the survey have their menus.
    for (const char* hidden : {"BakimPaketleri1", "Planlama1", "Ayarlar1", "Upgrade1"})
        EXPECT_FALSE(w.menu(QString::fromUtf8(hidden))->menuAction()->isVisible()) << hidden;
    for (const char* shown : {"PDKS1", "CRM1", "Raporlar1"})
        EXPECT_TRUE(w.menu(QString::fromUtf8(shown))->menuAction()->isVisible()) << shown;
    // Attendance is for the personnel right Y.
    EXPECT_FALSE(w.menu(QStringLiteral("PDKS1"))->menuAction()->isEnabled());
    EXPECT_TRUE(w.isCommandVisible(QStringLiteral("PdksOku1")));
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
    // Every code table of the claims is offered.
    for (int tag = 1; tag <= 8; ++tag)
        EXPECT_TRUE(w.menuAction(QStringLiteral("HasarKod%1").arg(tag))->isVisible()) << tag;
    // The distributor's look-ups show for a brand dealer only.
    for (const char* id : {"AtilStokSorgu1", "MerkezYPStok1"}) {
        EXPECT_FALSE(w.isCommandVisible(QString::fromUtf8(id))) << id;
        EXPECT_FALSE(w.menuAction(QString::fromUtf8(id))->isVisible()) << id;
    }
    // The dealer's look-ups appear only after user_view runs again with MarkaBayiModu set.
    ctx.MarkaBayiModu = true;
    w.user_view();
    for (const char* id : {"AtilStokSorgu1", "MerkezYPStok1"}) {
        EXPECT_TRUE(w.isCommandVisible(QString::fromUtf8(id))) << id;
        EXPECT_TRUE(w.menuAction(QString::fromUtf8(id))->isVisible()) << id;
    }
}

// One click: the change to a full-rights user, the command, whether anything opens, and whether
// exactly one no-right warning comes.
struct ClickCase {
    const char* what;
    std::function<void(t_user&)> change;
    const char* id;
    bool opens;
    bool warns;
};

TEST_F(MainWindowTest, ClickedCommandsTestTheirRights)
{
    registerAll();
    // Some commands refuse without a word, so opens and warns are both false.
    const ClickCase cases[] = {
        {"stok H", [](t_user& u) { u.stok = "H"; }, "TileStokKayitlari", false, true},
        {"stok H", [](t_user& u) { u.stok = "H"; }, "TileIsemriYedekParca", false, true},
        {"stok H", [](t_user& u) { u.stok = "H"; }, "StokGrup1", true, false},
        {"stok empty", [](t_user& u) { u.stok = ""; }, "TileStokKayitlari", false, true},
        {"stok O", [](t_user& u) { u.stok = "O"; }, "TileStokKayitlari", true, false},
        {"diger15 Y", [](t_user& u) { u.diger15 = "Y"; }, "TileIsemirleri", false, true},
        {"diger15 O", [](t_user& u) { u.diger15 = "O"; }, "TileIsemirleri", true, false},
        {"cari H", [](t_user& u) { u.cari = "H"; }, "TileCariKayitlari2", false, true},
        {"cari H: the menu item has no test", [](t_user& u) { u.cari = "H"; }, "Cari1", true, false},
        {"alis H", [](t_user& u) { u.alis = "H"; }, "TileAlisIslemleri", false, true},
        {"satis H", [](t_user& u) { u.satis = "H"; }, "TileIsemriFatura", false, true},
        {"isemri H", [](t_user& u) { u.isemri = "H"; }, "TileIsemriAc", false, true},
        {"dispoz H", [](t_user& u) { u.dispoz = "H"; }, "TileIsemriKapat", false, true},
        {"beyan H", [](t_user& u) { u.beyan = "H"; }, "TileAracRuhsat", false, true},
        {"diger10 H", [](t_user& u) { u.diger10 = "H"; }, "TileKasaIslemleri", false, true},
        {"diger09 H", [](t_user& u) { u.diger09 = "H"; }, "TileCekSenetKarti", false, true},
        {"diger09 H: the voucher browse is closed", [](t_user& u) { u.diger09 = "H"; }, "TileCariHareketleri", false, true},
        {"diger09 empty", [](t_user& u) { u.diger09 = ""; }, "TileCariHareketleri", false, true},
        {"diger09 O: browse only", [](t_user& u) { u.diger09 = "O"; }, "TileCariHareketleri", true, false},
        // The system window opens for everyone; each of its tools tests its own right.
        {"clerk", [](t_user& u) { u.u_type = "K"; }, "TileSistemYonetimi", true, false},
        {"supervisor", [](t_user& u) { u.u_type = "S"; }, "TileSistemYonetimi", true, false},
        {"administrator", [](t_user& u) { u.u_type = "A"; }, "TileSistemYonetimi", true, false},
        {"no test", [](t_user& u) { u = NoRights(); }, "TileSistemYonetimi", true, false},
        {"no test", [](t_user& u) { u = NoRights(); }, "TileHasar", true, false},
        {"no test", [](t_user& u) { u = NoRights(); }, "TileDovizKurlari", true, false},
        {"frtfct H: code tables refuse silently", [](t_user& u) { u.frtfct = "H"; }, "HasarKod8", false, false},
        {"diger16 Y: follow-up list refuses silently", [](t_user& u) { u.diger16 = "Y"; }, "ServisSonrasiArama1", false, false},
        {"diger16 T", [](t_user& u) { u.diger16 = "T"; }, "ServisSonrasiArama1", true, false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " / " + c.id);
        ctx.AktifKullanici = FullRights();
        ctx.AktifKullanici.diger16 = QStringLiteral("Y"); // no follow-up list at show
        c.change(ctx.AktifKullanici);
        form.reset();
        // Windows left from the earlier case are freed, so a kept or single-instance window cannot
        // answer for a new one.
        deleteOtherWindows();
        window().user_view();
        // Counters are cleared after user_view, so only the triggered command is counted.
        calls.clear();
        messages.clear();
        SelfClosingDialog::made = 0;
        window().triggerCommand(QString::fromUtf8(c.id));
        // A command counts as opened when a routine recorded a call or a form factory made a
        // dialog.
        EXPECT_EQ(calls.size() + SelfClosingDialog::made > 0, c.opens);
        if (c.warns) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.entries()[0].icon, MsgIcon::Warning);
            EXPECT_EQ(messages.lastText(), NoRightText());
        } else {
            EXPECT_EQ(messages.count(), 0);
        }
    }
}

// What one command must hand its routine: target, mode, key, code type, and whether the day is
// today. An empty target marks a form.
struct ArgCase {
    const char* id;
    const char* target;
    int mode;
    const char* key;
    int codeType;
    bool today;
};

TEST_F(MainWindowTest, RegisteredOpenersGetTheirArguments)
{
    registerAll();
    // T lets the follow-up list commands open.
    ctx.AktifKullanici.diger16 = QStringLiteral("T");
    const ArgCase cases[] = {
        {"TileStokKayitlari", "StokSec", 0, "", 0, false},
        {"TileIsemirleri", "IsemriSec", 5, "", 0, false},
        {"IsPlanlama1", "IsemriSec", 5, "", 0, false},
        {"BtnIsEmirleri", "IsemriSec", 5, "", 0, false},
        {"TileIsemriFatura", "IEFaturaListeSec", 0, "", 0, false},
        {"TileHasar", "ExpertSec", 0, "", 0, false},
        {"TileBakimPaketleri", "IPaketSec", 0, "", 0, false},
        {"TileKampanya", "KampanyaBak", 0, "", 0, false},
        {"TileTeknikKampanya", "TeknikKampanyaGoster", 0, "", 0, false},
        {"TileCariHareketleri", "CariHrkSec", 0, "", 0, false},
        {"TileFisGirisleri", "MFisSec", 0, "", 0, false},
        {"KasaFisleri1", "MFisSec", 0, "", 0, false},
        {"HasarKod8", "HasarKodSec", 0, "", 8, false},
        {"HasarKod3", "HasarKodSec", 0, "", 3, false},
        {"MusteriAramaSorgu1", "AramaSorguGoster", 0, "S", 0, false},
        {"ServisSonrasiArama1", "AramaSorguGoster", 0, "S", 0, false},
        {"AtilStokSorgu1", "BayiStokSorgula", 1, "", 0, false},
        {"MerkezYPStok1", "MerkezStokSorgula", 0, "", 0, false},
        {"PdksGunluk1", "PdksGunlukListeGoster", 0, "", 0, true},
        {"ServisAnketRaporu1", "ServisTelRapGoster", 0, "", 0, false},
        {"SikayetOrani1", "SikayetAracTipiGoster", 0, "", 0, false},
        {"SikayetAracTip1", "SikayetModelGoster", 0, "", 0, false},
        {"BtnTeklif", "TeklifSec", 0, "", 0, false},
        {"BtnCekSenet", "BordroSec", 0, "", 0, false},
        {"Personel1", "PersonelSec", 0, "", 0, false},
        {"Personel2", "PersonelSec", 0, "", 0, false},
        {"TelefonRaporlari1", "", 0, "", 0, false}, // a form, not a routine
        {"CariGrupTanimlari1", "CariGrupSec", 0, "", 0, false},
        {"CariOzelKodTanimlari1", "CariOzelGrupAc", 1, "", 0, false},
        {"IlIlceTanimlari1", "IlIlceSec", 1, "", 0, false},
        {"TopluMuhasebe1", "TekMuhAc", 0, "", 0, false},
        {"PdksOku1", "CihazdanOkutGoster", 0, "", 0, false},
    };
    TAnaForm& w = window();
    for (const ArgCase& c : cases) {
        SCOPED_TRACE(c.id);
        calls.clear();
        w.triggerCommand(QString::fromUtf8(c.id));
        // Forms record nothing in calls; only routines do.
        if (!*c.target) {
            EXPECT_TRUE(calls.isEmpty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1);
        const OpenRequest& r = calls[0];
        EXPECT_EQ(r.target, QString::fromUtf8(c.target));
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.key, QString::fromUtf8(c.key));
        EXPECT_EQ(r.codeType, c.codeType);
        // Only the attendance day list gets today's date; every other command gets a null QDate.
        EXPECT_EQ(r.day, c.today ? QDate::currentDate() : QDate());
        // Every request carries the fixture's context, with the main window as owner.
        EXPECT_EQ(r.ctx, &ctx);
        EXPECT_EQ(r.owner, &w);
    }
}

TEST_F(MainWindowTest, FollowUpListOpensAtShowForItsUsers)
{
    registerAll();
    // R and T open the follow-up list at show, with mode 1 and key S; Y and H do not.
    for (const char* letter : {"R", "T", "Y", "H"}) {
        ctx.AktifKullanici.diger16 = QString::fromUtf8(letter);
        // A fresh window for each letter, since the list opens when the window shows.
        form.reset();
        calls.clear();
        window().show();
        // Lets anything the show queued run before calls is counted.
        QCoreApplication::processEvents();
        const bool due = QByteArray(letter) == "R" || QByteArray(letter) == "T";
        ASSERT_EQ(calls.size(), due ? 1 : 0) << letter;
        if (due) {
            EXPECT_EQ(calls[0].target, QStringLiteral("AramaSorguGoster"));
            EXPECT_EQ(calls[0].mode, 1);
            EXPECT_EQ(calls[0].key, QStringLiteral("S"));
        }
    }
}

TEST_F(MainWindowTest, SingleInstanceWindowsOpenOnce)
{
    int made = 0;
    // Counts how many windows the factory makes; each widget gets the main window as parent and no
    // object name.
    RegisterForm(QString::fromLatin1(entry::TFormIsEmri), [&](const OpenRequest& r) {
        ++made;
        auto* f = new QWidget(r.owner);
        f->setWindowTitle(QStringLiteral("İş Emri"));
        return f;
    });
    TAnaForm& w = window();
    w.triggerCommand(QStringLiteral("TileIsemriAc"));
    w.triggerCommand(QStringLiteral("TileIsemriAc"));
    w.triggerCommand(QStringLiteral("BtnIsemriAc")); // the hidden panel's twin finds the same window
    EXPECT_EQ(made, 1);
    int found = 0;
    QWidget* instance = nullptr;
    // The test expects exactly one top-level window named FormIsEmri, although the factory sets
    // neither the name nor the window flag.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("FormIsEmri")) {
            ++found;
            instance = t;
        }
    ASSERT_EQ(found, 1);
    EXPECT_TRUE(instance->isVisible());
    EXPECT_TRUE(instance->isWindow());

    // Once the user closed and freed it, the next click makes a new one.
    delete instance;
    // The tracked window is gone, so this click makes a second one.
    w.triggerCommand(QStringLiteral("TileIsemriAc"));
    EXPECT_EQ(made, 2);
}

TEST_F(MainWindowTest, KeptAndCreatedOnceFormsAreReused)
{
    registerAll();
    TAnaForm& w = window();
    w.triggerCommand(QStringLiteral("TileDovizKurlari"));
    w.triggerCommand(QStringLiteral("DovizKurlari1"));
    w.triggerCommand(QStringLiteral("BtnDovizKurlari"));
    // Three commands share one kept form: it is made once and shown at each trigger.
    EXPECT_EQ(SelfClosingDialog::made, 1);
    EXPECT_EQ(SelfClosingDialog::shown, 3);

    SelfClosingDialog::made = 0;
    w.triggerCommand(QStringLiteral("TileStokFisleri"));
    w.triggerCommand(QStringLiteral("StokFisleri1"));
    EXPECT_EQ(SelfClosingDialog::made, 1);

    // Purchase list: a new modal instance each time.
    SelfClosingDialog::made = 0;
    w.triggerCommand(QStringLiteral("TileAlisIslemleri"));
    w.triggerCommand(QStringLiteral("BtnAlisFatura"));
    // Purchase list: two triggers make two dialogs.
    EXPECT_EQ(SelfClosingDialog::made, 2);
}

// An editor with its one field, asking before typed work is lost.
class YaziliBelge : public BelgeFormu {
public:
    // An editor form that asks the given question on close; its one line field is where the tests
    // type.
    explicit YaziliBelge(QWidget* parent = nullptr) : BelgeFormu("FormYazili", QStringLiteral("Yazılı Belge"), parent)
    {
        kapanisKurali(Kapanis::Sorar, QStringLiteral("Değişikliği iptal etmek istiyor musunuz?"));
        basligiIzle();
        Edit = new QLineEdit(this);
        ust()->addWidget(Edit);
        baslikAlani(Edit);
    }
    QLineEdit* Edit = nullptr;
};

// "Çıkış" and the close box of the main window let every open window ask
// about its typed work first: an answer that keeps the work keeps the program
// running with it; an editor without typed work goes without a question.
TEST_F(MainWindowTest, LeavingTheProgramLetsEachWindowAskAboutItsTypedWork)
{
    // One way of leaving: typed work or not, the scripted answer, and whether the program closes.
    struct Case {
        const char* how;
        bool typed;
        MsgButton answer;
        bool programCloses;
    };
    const Case cases[] = {
        {"typed, Hayır on Çıkış", true, MsgNo, false},
        {"typed, Evet on Çıkış", true, MsgYes, true},
        {"nothing typed", false, MsgNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        form.reset();
        TAnaForm& w = window();
        w.show();
        auto* editor = new YaziliBelge;
        // Kept alive after closing, so the guarded pointer can still be read.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        QPointer<YaziliBelge> kept(editor);
        editor->show();
        // Made active so the typed keys reach its field.
        QApplication::setActiveWindow(editor);
        if (c.typed) {
            editor->Edit->setFocus();
            QTest::keyClicks(editor->Edit, QStringLiteral("34 ABC 12"));
        }
        messages.clear();
        // The answer the scripted service gives to the next question.
        messages.answer(c.answer);
        w.triggerCommand(QStringLiteral("BtnCikis"));
        // The question comes only when something was typed.
        EXPECT_EQ(messages.count(), c.typed ? 1 : 0);
        if (c.typed) {
            EXPECT_EQ(messages.lastText(), QStringLiteral("Değişikliği iptal etmek istiyor musunuz?"));
        }
        EXPECT_EQ(w.isVisible(), !c.programCloses);
        ASSERT_TRUE(kept);
        // An editor kept by its answer stays on screen with the program; otherwise it closes along
        // with it.
        EXPECT_EQ(kept->isVisible(), !c.programCloses);
        if (!c.programCloses) {
            EXPECT_EQ(kept->Edit->text(), QStringLiteral("34 ABC 12"));
        }
        // The close box of the main window asks alike.
        if (!c.programCloses) {
            messages.clear();
            // Cancel on the close box: close() refuses, and the editor stays.
            messages.answer(MsgCancel);
            EXPECT_FALSE(w.close());
            EXPECT_EQ(messages.count(), 1);
            EXPECT_TRUE(kept->isVisible());
        }
        // Deleted by hand, since it does not delete itself on close.
        delete kept.data();
    }
}

// A window that hides itself when closed (a list kept for the run) refuses
// the close but is gone from the screen: "Çıkış" goes on and the program
// closes at the first press.
TEST_F(MainWindowTest, LeavingTheProgramPassesAWindowThatHidesItselfOnClose)
{
    // A window that refuses its close but hides itself.
    class GizlenenListe : public QWidget {
    protected:
        void closeEvent(QCloseEvent* e) override
        {
            e->ignore();
            hide();
        }
    };
    form.reset();
    TAnaForm& w = window();
    w.show();
    auto* liste = new GizlenenListe;
    QPointer<QWidget> kept(liste);
    liste->show();
    messages.clear();
    w.triggerCommand(QStringLiteral("BtnCikis"));
    // One press closes the main window without a question, even though the list refused its close.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(messages.count(), 0);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isVisible());
    delete kept.data();
}

// Which windows were closed, in order.
class Kapananlar : public QObject {
public:
    // Records every Close event, in order, for any object.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            sira << o;
        // Returning false lets each event go on to its target unchanged.
        return false;
    }
    QList<QObject*> sira;
};

// Leaving the program closes an editor opened from another window (a list of
// "Liste Ve Raporlar", a window the menu opens on its own) before that window:
// a list that deletes itself on close no longer takes its editor, typed work
// and all, with it before the editor asks. Several pairs, as the program's
// windows come in no set order.
TEST_F(MainWindowTest, LeavingTheProgramClosesAWindowsEditorsBeforeTheWindow)
{
    form.reset();
    TAnaForm& w = window();
    w.show();
    const auto listeAc = [&] {
        // A separate window, owned by the main window, that deletes itself on close.
        auto* liste = new QWidget(&w, Qt::Window);
        liste->setAttribute(Qt::WA_DeleteOnClose, true);
        liste->show();
        auto* editor = new YaziliBelge(liste);
        // The editor outlives its close, so its guarded pointer stays readable.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->show();
        return std::pair{QPointer<QWidget>(liste), QPointer<YaziliBelge>(editor)};
    };
    {
        SCOPED_TRACE("typed, Hayır on Çıkış");
        // One pair with typed work and the answer No.
        const auto [liste, editor] = listeAc();
        QApplication::setActiveWindow(editor);
        editor->Edit->setFocus();
        QTest::keyClicks(editor->Edit, QStringLiteral("34 ABC 12"));
        messages.clear();
        messages.answer(MsgNo);
        w.triggerCommand(QStringLiteral("BtnCikis"));
        ASSERT_TRUE(liste);
        EXPECT_TRUE(liste->isVisible()) << "the list stays open with its editor";
        EXPECT_TRUE(w.isVisible());
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->Edit->text(), QStringLiteral("34 ABC 12"));
        EXPECT_EQ(messages.count(), 1);
        // Deleting the list takes its child editor with it.
        delete liste.data();
    }
    {
        SCOPED_TRACE("nothing typed: each editor goes before its list");
        QList<std::pair<QObject*, QObject*>> ciftler;
        // Eight pairs, since the program closes windows in no set order and a single pair could
        // pass by chance.
        for (int i = 0; i < 8; ++i) {
            const auto [liste, editor] = listeAc();
            ciftler << std::pair<QObject*, QObject*>{liste.data(), editor.data()};
        }
        Kapananlar kapananlar;
        // Installed on the application, so the close of every object passes through the filter.
        qApp->installEventFilter(&kapananlar);
        messages.clear();
        w.triggerCommand(QStringLiteral("BtnCikis"));
        qApp->removeEventFilter(&kapananlar);
        EXPECT_EQ(messages.count(), 0);
        for (const auto& [liste, editor] : std::as_const(ciftler)) {
            const qsizetype e = kapananlar.sira.indexOf(editor), l = kapananlar.sira.indexOf(liste);
            EXPECT_GE(e, 0);
            // Each editor was closed, and before its list; a list that was never closed gives -1
            // and fails this check too.
            EXPECT_LT(e, l);
        }
        // The lists delete themselves later; their deferred deletions are carried out before the
        // test ends.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainWindowTest, ReloginWithAnotherUserChangesTheEnabledItems)
{
    registerAll();
    ctx.AktifKullanici.diger16 = QStringLiteral("Y");
    TAnaForm& w = window();
    w.show();
    // A parentless window of the kind the relogin must close.
    auto* other = new QWidget;
    other->setObjectName(QStringLiteral("FormIsEmri"));
    other->show();
    EXPECT_TRUE(w.menuAction(QStringLiteral("Banka1"))->isEnabled());
    EXPECT_TRUE(w.menuAction(QStringLiteral("SQL1"))->isVisible());

    // Cancelled: nothing changes.
    int asked = 0;
    // A refused relogin: the routine returns false, and the main window changes nothing.
    w.setReloginRoutine([&](SessionContext&, const std::function<bool()>&) {
        ++asked;
        return false;
    });
    w.triggerCommand(QStringLiteral("YeniOturum1"));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(w.menuAction(QStringLiteral("Banka1"))->isEnabled());

    // Confirmed with a clerk of another company.
    w.setReloginRoutine([](SessionContext& c, const std::function<bool()>& closeOthers) {
        // A confirmed relogin first lets the other windows close; if they refuse, nothing changes.
        if (!closeOthers())
            return false;
        t_user clerk = NoRights();
        clerk.login = QStringLiteral("KASIYER");
        clerk.diger10 = QStringLiteral("O");
        clerk.diger05 = QStringLiteral("H");
        c.AktifKullanici = clerk;
        c.FirmaAdi = QStringLiteral("Ege Oto Servis");
        c.CalismaYili = QStringLiteral("2025");
        return true;
    });
    // Goes through the menu action's own trigger rather than triggerCommand.
    w.menuAction(QStringLiteral("YeniOturum1"))->trigger();
    // The other window was closed, and the main window stays.
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.menuAction(QStringLiteral("Banka1"))->isEnabled());
    // The clerk's letters now rule: diger10 O keeps Banka1, diger05 H disables model definitions,
    // and a type other than A hides SQL.
    EXPECT_FALSE(w.menuAction(QStringLiteral("ModelTanimlari1"))->isEnabled());
    EXPECT_FALSE(w.menuAction(QStringLiteral("SQL1"))->isVisible());
    EXPECT_FALSE(w.commandButton(QStringLiteral("BtnPDI"))->isEnabled());
    EXPECT_FALSE(w.commandButton(QStringLiteral("BtnDovizKurlari"))->isEnabled());
    // The status labels show the new user, and the new company with its year.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblKullanici"))->text(), QStringLiteral("Kullanıcı : KASIYER"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LabelF"))->text(), QStringLiteral("Ege Oto Servis - 2025"));
    // The tile refuses the clerk when clicked.
    messages.clear();
    w.triggerCommand(QStringLiteral("TileStokKayitlari"));
    EXPECT_EQ(messages.lastText(), NoRightText());
}

// The status strip "Panel1" carries its caption "Kalvesa " beside the user,
// the company with its year, and the version.
TEST_F(MainWindowTest, StatusStripShowsItsCaptionUserCompanyAndVersion)
{
    ctx.AktifKullanici.login = QStringLiteral("ALI");
    TAnaForm& w = window();
    w.show();
    QWidget* strip = w.findChild<QWidget*>(QStringLiteral("Panel1"));
    ASSERT_NE(strip, nullptr);
    QStringList shown;
    for (QLabel* l : strip->findChildren<QLabel*>())
        if (l->isVisible() && l->text() != QStringLiteral("|"))
            shown << l->text();
    // Sorted, so the order of the labels on the strip does not matter; separators are left out.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Anadolu Otomotiv A.Ş. - 2024"), QStringLiteral("Kalvesa "),
                                  QStringLiteral("Kullanıcı : ALI"), QStringLiteral("Versiyon 7.2.2 - 15.12.2010")}));
}

TEST_F(MainWindowTest, GridLayoutSwitchIsKeptAcrossRuns)
{
    {
        TAnaForm& w = window();
        QAction* a = w.menuAction(QStringLiteral("IzgaraKolonAyarlariniSakla1"));
        EXPECT_TRUE(a->isCheckable());
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(IzgaraAyarSakla());
        // Unchecking turns the stored choice off at once.
        a->trigger();
        EXPECT_FALSE(IzgaraAyarSakla());
    }
    form.reset();
    // The in-memory value is set back to true; the new window is expected to take the stored
    // choice instead and return it to false.
    SetIzgaraAyarSakla(true);
    TAnaForm& again = window();
    EXPECT_FALSE(again.menuAction(QStringLiteral("IzgaraKolonAyarlariniSakla1"))->isChecked());
    EXPECT_FALSE(IzgaraAyarSakla());
    // Checking again turns the stored choice back on.
    again.menuAction(QStringLiteral("IzgaraKolonAyarlariniSakla1"))->trigger();
    EXPECT_TRUE(IzgaraAyarSakla());
}

TEST_F(MainWindowTest, SeparateProgramsGetNoPasswordOnTheCommandLine)
{
    ctx.AktifKullanici.password = QStringLiteral("Gizli123");
    QList<ProgramStart> started;
    // Nothing really starts: each start is recorded and reported as successful.
    SetProgramStartHook([&](const ProgramStart& s) {
        started << s;
        return true;
    });
    TAnaForm& w = window();

    // Missing: a clear message, nothing started.
    WriteSetting(QStringLiteral("Kalvesa"), ProgramSettingsSection(), QStringLiteral("Sarvelo.exe"),
                 QStringLiteral("/olmayan/Sarvelo"));
    // The settings point at a file that does not exist, giving one not-found message and no start.
    w.triggerCommand(QStringLiteral("MuhasebeFirmaTanim1"));
    EXPECT_TRUE(started.isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("\"Sarvelo.exe\" programı bulunamadı")));

    // Small programs made in a temporary folder by YerTutucuProgram and entered in the settings,
    // so both commands find their file.
    QTemporaryDir dir;
    for (const char* name : {"Sarvelo.exe", "Liste.exe"})
        WriteSetting(QStringLiteral("Kalvesa"), ProgramSettingsSection(), QString::fromUtf8(name),
                     test::YerTutucuProgram(dir.path(), QString::fromUtf8(name)));
    // The report list gets the nine-entry login text; the other command gets the login name alone.
    w.triggerCommand(QStringLiteral("BtnRaporlar"));
    w.triggerCommand(QStringLiteral("MuhasebeFirmaTanim1"));
    ASSERT_EQ(started.size(), 2);
    const QStringList loginText = started[0].arguments;
    ASSERT_EQ(loginText.size(), 9);
    // Entry 1 is the login, 2 the password mark, 5 the working year and 7 the company name.
    EXPECT_EQ(loginText[1], QStringLiteral("YONETICI"));
    EXPECT_EQ(loginText[2], QStringLiteral("¢"));
    EXPECT_EQ(loginText[5], QStringLiteral("2024"));
    EXPECT_EQ(loginText[7], QStringLiteral("Anadolu Otomotiv A.Ş."));
    EXPECT_EQ(started[1].arguments, QStringList{QStringLiteral("YONETICI")});
    // The password appears in no argument, only in its environment variable.
    for (const ProgramStart& s : started) {
        EXPECT_FALSE(s.arguments.join(' ').contains(QStringLiteral("Gizli123")));
        EXPECT_EQ(s.environment.value(QString::fromLatin1(kLoginPasswordVariable)), QStringLiteral("Gizli123"));
    }
}

// A separate program already running is brought forward by its window's
// title instead of being started again; one not running is started.
TEST_F(MainWindowTest, ARunningSeparateProgramIsBroughtForwardNotStartedAgain)
{
    // Records the desktop calls: acik holds the titles taken as running, sorulan the titles asked
    // for, and baslatilan the starts.
    test::ProgramBaslatmalari programlar;
    QTemporaryDir dir;
    for (const char* name : {"Liste.exe", "Onarvik.exe"})
        WriteSetting(QStringLiteral("Kalvesa"), ProgramSettingsSection(), QString::fromUtf8(name),
                     test::YerTutucuProgram(dir.path(), QString::fromUtf8(name)));
    // The left panel's buttons test no right: a clerk starts them too.
    ctx.AktifKullanici.u_type = QStringLiteral("K");
    TAnaForm& w = window();
    struct Case {
        const char* command;
        const char* title;
        bool running;
    };
    // Each program, once running and once not.
    for (const Case& c : {Case{"BtnRaporlar", "List", true}, Case{"BtnRaporlar", "List", false},
                          Case{"BtnSistemYonetim", "Sistem Yönetimi", true},
                          Case{"BtnSistemYonetim", "Sistem Yönetimi", false}}) {
        SCOPED_TRACE(std::string(c.command) + (c.running ? " running" : " not running"));
        programlar.acik = c.running ? QSet<QString>{QString::fromUtf8(c.title)} : QSet<QString>{};
        programlar.sorulan.clear();
        programlar.baslatilan.clear();
        messages.clear();
        w.triggerCommand(QString::fromUtf8(c.command));
        // Each press asks for its window title exactly once.
        EXPECT_EQ(programlar.sorulan, QStringList{QString::fromUtf8(c.title)});
        // A program is started only when no running copy was found, and never with a message.
        EXPECT_EQ(programlar.baslatilan.size(), c.running ? 0 : 1);
        EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
    }
    EXPECT_EQ(SeparateProgramWindowTitle(QStringLiteral("Kestrani.exe")), QStringLiteral("Muhasebe"));
    EXPECT_EQ(SeparateProgramWindowTitle(QStringLiteral("sifre.exe")), QStringLiteral("Kullanıcı Hakları"));
    // Programs outside the title table get an empty title.
    EXPECT_TRUE(SeparateProgramWindowTitle(QStringLiteral("Sarvelo.exe")).isEmpty());
}

TEST_F(MainWindowTest, HelpAndAboutBox)
{
    QStringList documents;
    // Documents given to the desktop are recorded here instead of being opened.
    SetOpenDocumentHook([&](const QString& p) { documents << p; });
    TAnaForm& w = window();
    w.triggerCommand(QStringLiteral("BtnYardim"));
    // The program's own help window, at its contents; no file is written or opened.
    EXPECT_TRUE(documents.isEmpty());
    ASSERT_TRUE(FormYardim);
    EXPECT_TRUE(FormYardim->isVisible());
    EXPECT_TRUE(FormYardim->bolum().isEmpty()) << FormYardim->bolum().toStdString();
    // Freed by hand; the guarded pointer turns null.
    delete FormYardim.data();

    QList<QUrl> urls;
    // Web addresses are recorded, not opened.
    SetOpenUrlHook([&](const QUrl& u) { urls << u; });
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Program Hakkında"));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("ProductName"))->text(), QStringLiteral("Otomotiv Otomasyon Yazılımı"));
    EXPECT_NE(box.findChild<QAbstractButton*>(QStringLiteral("BtnKapat")), nullptr);
    auto* web1 = box.findChild<QLabel*>(QStringLiteral("WebAddress1"));
    // Before a click, the link text lacks that colour code; after the clicks it carries it, and
    // both addresses reached the hook.
    EXPECT_FALSE(web1->text().contains(QStringLiteral("#800080")));
    box.WebAddress1Click();
    box.WebAddress2Click();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0], QUrl(TAboutBox::firstWebAddress()));
    EXPECT_EQ(urls[1], QUrl(TAboutBox::secondWebAddress()));
    EXPECT_TRUE(web1->text().contains(QStringLiteral("#800080")));
}

// With no other window open, exit closes the main window at once.
TEST_F(MainWindowTest, ExitClosesTheWindow)
{
    TAnaForm& w = window();
    w.show();
    w.triggerCommand(QStringLiteral("BtnCikis"));
    EXPECT_FALSE(w.isVisible());
}

// Renders the window as a full-rights user sees it; with TORNALY_LOOK_DIR set
// the picture is kept there for a look.
// The start screen fits the smallest common screen and the window's own
// first size: no sideways scrolling, every group's heading whole in view.
TEST_F(MainWindowTest, TheTilesFitWithoutSidewaysScrolling)
{
    TAnaForm& w = window();
    w.show();
    // The window's own first size, then 1366 by 768.
    for (const QSize boyut : {w.size(), QSize(1366, 768)}) {
        SCOPED_TRACE(boyut.width());
        w.resize(boyut);
        // Lets the resize reach the tile control and its relayout.
        QCoreApplication::processEvents();
        auto* t = w.findChild<TileControl*>();
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->horizontalScrollBar()->isVisible());
        // The canvas is never narrower than the viewport, so equal widths mean the groups fit.
        EXPECT_LE(t->widget()->width(), t->viewport()->width());
        const QRect gorunen = t->viewport()->rect();
        const QList<QLabel*> basliklar = t->widget()->findChildren<QLabel*>();
        int bulunan = 0;
        for (QLabel* l : basliklar) {
            // Only group headings count; the title and any other labels are skipped.
            if (!TileGroupCaptions().contains(l->text()))
                continue;
            ++bulunan;
            const QRect r(l->mapTo(t->viewport(), QPoint(0, 0)), l->size());
            EXPECT_TRUE(gorunen.contains(r)) << l->text().toStdString();
            // Each heading shows its whole text.
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        }
        EXPECT_EQ(bulunan, TileGroupCaptions().size());
    }
}

TEST_F(MainWindowTest, RendersTheMainWindow)
{
    // With Y, no follow-up list opens when the window shows.
    ctx.AktifKullanici.diger16 = QStringLiteral("Y");
    ctx.AktifKullanici.login = QStringLiteral("SERVİS");
    // A few modules as an installed system has them; the rest show faded.
    for (const char* t : {"StokSec", "CariSec", "CariHrkSec", "BankaSec", "BankaHrkSec", "KasaHrkSec", "MFisSec",
                          "CekSenetSec", "BordroSec", "IsemriSec", "IEFaturaListeSec", "ExpertSec", "FrtSec"})
        RegisterRoutine(QString::fromUtf8(t), [](const OpenRequest&) {});
    // These forms open as real dialogs; modules left unregistered show faded.
    for (const char* t : {"TFormDoviz", "TFormIsEmri", "TFormIsDetay", "TFormDispoz", "TFormAlisBak",
                          "TFormSatisBak", "TFormListe", "TBakimForm", "TFormStokFisBak"})
        RegisterForm(QString::fromUtf8(t), [](const OpenRequest& r) { return new QDialog(r.owner); });
    TAnaForm& w = window();
    w.resize(1366, 768);
    w.show();
    QCoreApplication::processEvents();
    const QPixmap picture = w.grab();
    // At the smallest common screen every command is on screen, none cut off.
    const QRect inside = w.rect();
    // Every visible named button lies inside the window and keeps at least half its minimum width.
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->objectName().isEmpty())
            continue;
        const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(inside.contains(r)) << b->objectName().toStdString();
        EXPECT_GE(r.width(), b->minimumSizeHint().width() / 2) << b->objectName().toStdString();
    }
    // The picture shows something: more than a handful of colours.
    const QImage image = picture.toImage();
    QSet<QRgb> colours;
    // Samples every seventh pixel each way, stopping at 50 colours.
    for (int y = 0; y < image.height() && colours.size() < 50; y += 7)
        for (int x = 0; x < image.width() && colours.size() < 50; x += 7)
            colours.insert(image.pixel(x, y));
    EXPECT_GE(colours.size(), 50);
    // With the variable set, both pictures are saved in that folder.
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QStringLiteral("main.png"))));
        TAboutBox box;
        box.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(box.grab().save(QDir(dir).filePath(QStringLiteral("about.png"))));
    }
}

} // namespace
