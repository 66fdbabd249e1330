/*
 * The program's main window: it builds its menus, tiles, colour buttons and status strip from the
 * shared command table, and sends every click to triggerCommand by command id. triggerCommand
 * checks the command is enabled, runs it inside Guard, tests the user's run right in dispatch, and
 * then either handles the way itself (relogin, grid switch, help, exit, separate program) or has
 * openTarget open the registered module. applyStates sets each widget's enabled, visible and
 * tooltip state from the user's rights and the target registry, and runs again whenever the
 * registry changes. Forms kept for the run (m_kept) and the last modal form per target (m_owned)
 * are tracked with QPointer, so a deleted form reads as null and is made again on next use.
 * Closing the window or changing the login first closes every other top-level window, deepest
 * first.
 */
#include "mainwindow/A_Pro.h"
#include "CoreEntry.h"
#include "backup/UBackup.h"
#include "connection/DialogRunner.h"
#include "controls/ColorButton.h"
#include "currency/dovizk.h"
#include "context/SessionContext.h"
#include "mainwindow/EntryPoints.h"
#include "help/Yardim.h"
#include "guard/FormGuard.h"
#include "mainwindow/SeparatePrograms.h"
#include "mainwindow/TileControl.h"
#include "messages/Messages.h"
#include "settings/Settings.h"
#include "startup/Session.h"
#include "tools/AboutBox.h"
#include "util/FormHelpers.h"

#include <algorithm>
#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tornaly {

namespace {

// Settings file, section and key under which the grid-column switch is stored as "1" or "0".
const QString kSettingsFile = QStringLiteral("Kalvesa");
const QString kStartupSection = QStringLiteral("STARTUP");
const QString kGridSwitchKey = QStringLiteral("IzgaraKolonAyarlariniSakla1.Checked");

// The face of each tile: colour and symbol.
struct TileLook {
    const char* id;
    QRgb colour;
    const char* glyph;
};
// Looked up by command id in buildTiles; a tile whose id is not listed here gets kYedekKutuRengi
// and no symbol.
const TileLook kTileLooks[] = {
    {"TileStokKayitlari", 0x00897b, "▤"},      {"TileStokFisleri", 0x2e7d32, "⇄"},
    {"TileCariKayitlari", 0x0277bd, "☰"},      {"TileAlisIslemleri", 0x6a1b9a, "↓"},
    {"TileSatisIslemleri", 0xad1457, "↑"},     {"TileIsemirleri", 0xd84315, "☷"},
    {"TileIsemriAc", 0xef6c00, "✚"},          {"TileIsemriYedekParca", 0xf9a825, "⚙"},
    {"TileIsemriKapat", 0xc62828, "✔"},       {"TileIsemriFatura", 0x8e24aa, "₺"},
    {"TileHasar", 0xb71c1c, "⚠"},             {"TileAracRuhsat", 0x5d4037, "✎"},
    {"TileIscilikKodlari", 0x00838f, "⚒"},    {"TileBakimPaketleri", 0x558b2f, "❖"},
    {"TileCariKayitlari2", 0x1565c0, "☰"},     {"TileCariHareketleri", 0x283593, "⇅"},
    {"TileBankaKayitlari", 0x00695c, "⌂"},    {"TileBankaHareketleri", 0x00796b, "⇆"},
    {"TileKasaIslemleri", 0x2e7d32, "▣"},     {"TileFisGirisleri", 0x4527a0, "✍"},
    {"TileCekSenetKarti", 0x6d4c41, "✉"},     {"TileCekSenetBordrolari", 0x795548, "☲"},
    {"TileDovizKurlari", 0xc49000, "€"},      {"TileListeVeRaporlar", 0x303f9f, "▥"},
    {"TileSistemYonetimi", 0x4e342e, "⚙"},
    {"TileTeklif", 0x00838f, "✎"},            {"TileKampanya", 0x7cb342, "★"},
    {"TileTeknikKampanya", 0x0288d1, "⚑"},    {"TileGarantiTalepleri", 0xc2185b, "☑"},
    {"TileGercekZamanliStall", 0x00796b, "⏱"}, {"TileStallTanim", 0x5d4037, "▦"},
};
// A tile's own colour is never the faded grey-blue the window draws for a
// module that is not installed (the help says so of faded tiles).
constexpr QRgb kYedekKutuRengi = 0x1e88e5;

// The face colour of a colour button, found by command id in buildButtons.
struct ButtonLook {
    const char* id;
    QRgb colour;
};
const ButtonLook kButtonLooks[] = {
    {"BtnDovizKurlari", 0xc49000}, {"BtnAlinanSiparis", 0x6a1b9a}, {"BtnHakkinda", 0x546e7a},
    {"BtnCikis", 0xb71c1c},        {"BtnYardim", 0x0277bd},        {"BtnRandevu", 0x00897b},
    {"BtnPDI", 0x2e7d32},          {"BtnCalismaKarti", 0xef6c00},  {"BtnMuhasebe", 0x283593},
    {"BtnCekSenet", 0x6d4c41},     {"BtnBarkodEtiketi", 0x37474f},
};

// Linear search of a fixed look table, with N taken from the array's type; it returns the first
// entry whose id equals `id`, or null when none does, so callers must supply a fallback.
template <class Look, size_t N>
const Look* findLook(const Look (&looks)[N], const QString& id)
{
    for (const Look& l : looks)
        if (id == QLatin1String(l.id))
            return &l;
    return nullptr;
}

// Ways that open a registered target: for these, a command counts as available only when its
// target is registered. Every other way is handled by dispatch itself and needs no registration.
bool needsTarget(Way way)
{
    switch (way) {
    case Way::Routine:
    case Way::Single:
    case Way::ModalOwned:
    case Way::Kept:
    case Way::CreatedOnce:
    case Way::NewModeless: return true;
    default: return false;
    }
}

} // namespace

// m_relogin starts as ChangeCompany; setReloginRoutine can replace it after construction.
TAnaForm::TAnaForm(SessionContext& ctx, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_relogin(ChangeCompany)
{
    setObjectName(QStringLiteral("AnaForm"));
    setWindowTitle(QStringLiteral("OTOMOTİV SERVİS YAZILIMI"));
    // Each registration is made only when none exists, so one already in place is not overwritten.
    if (!Targets().isRegistered(QString::fromLatin1(entry::TAboutBox)))
        RegisterForm(QString::fromLatin1(entry::TAboutBox),
                     [](const OpenRequest& r) { return new TAboutBox(r.owner); });
    if (!Targets().isRegistered(QString::fromLatin1(entry::TFormDoviz)))
        RegisterForm(QString::fromLatin1(entry::TFormDoviz),
                     [](const OpenRequest& r) { return new TFormDoviz(*r.ctx, r.owner); });
    if (!Targets().isRegistered(QString::fromLatin1(entry::ShowBackupForm)))
        RegisterBackupEntryPoints();
    core::RegisterEntryPoints();

    // Order matters: FormCreate below looks up the grid-switch action and writes to lblKullanici,
    // so the menus and the status strip must already exist.
    buildMenus();
    buildTiles();
    buildButtons();
    buildStatusStrip();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tile area takes every spare pixel (stretch 1); the colour-button strip keeps its natural
    // height below it.
    layout->addWidget(dxTileControl1, 1);
    layout->addWidget(m_buttonStrip);
    setCentralWidget(central);
    resize(1280, 700);

    // A module registered after start-up fires `changed`; re-applying states then enables its
    // commands and clears the tooltip saying it is not installed.
    connect(&Targets(), &TargetRegistry::changed, this, Guarded(this, &TAnaForm::applyStates));
    FormCreate();
    applyStates();
}

// Forms whose parent is this window are deleted by Qt along with it; the loop deletes only the
// kept forms with another parent or none, and skips entries whose QPointer has already gone null.
TAnaForm::~TAnaForm()
{
    // Single-instance forms belong to the program, not to this window.
    for (auto& form : m_kept)
        if (form && form->parent() != this)
            delete form.data();
}

// Each MenuDef becomes a menu bar entry keyed by its id in m_menus. Each Menu or MenuBar command
// then becomes an action; commands placed anywhere else are skipped here and built by buildTiles
// or buildButtons.
void TAnaForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuDef& m : MainMenus()) {
        QMenu* menu = bar->addMenu(m.caption);
        menu->setObjectName(m.id);
        menu->menuAction()->setObjectName(m.id);
        // A hidden menu stays in the bar but its bar action is invisible, so its items cannot be
        // reached.
        menu->menuAction()->setVisible(!m.hidden);
        m_menus.insert(m.id, menu);
    }
    for (const Command& c : MainCommands()) {
        QAction* action = nullptr;
        if (c.place == Place::Menu) {
            // Assumes the command's menu id is one of MainMenus; an unknown id would give a null
            // menu here.
            action = m_menus.value(c.menu)->addAction(c.caption);
        } else if (c.place == Place::MenuBar) {
            action = bar->addAction(c.caption);
        } else {
            continue;
        }
        action->setObjectName(c.id);
        if (!c.shortcut.isEmpty())
            action->setShortcut(QKeySequence(c.shortcut));
        // The grid switch is the one checkable action: it starts checked, FormCreate then loads
        // the stored state, and each toggle stores the new state.
        if (c.way == Way::GridSwitch) {
            action->setCheckable(true);
            action->setChecked(true);
            connect(action, &QAction::toggled, this, Guarded(this, &TAnaForm::IzgaraKolonAyarlariniSakla1Click));
        } else {
            const QString id = c.id;
            // The id is copied into the lambda, so the action looks its command up again on every
            // click and always sees its current enabled state.
            connect(action, &QAction::triggered, this, Guarded([this, id] { triggerCommand(id); }));
        }
        m_actions.insert(c.id, action);
    }
}

void TAnaForm::buildTiles()
{
    // Groups are added in TileGroupCaptions order, so a command's group number is an index into
    // that list (0 to 3).
    dxTileControl1 = new TileControl(QStringLiteral("Otomotiv Servis Yazılımı"), this);
    dxTileControl1->setObjectName(QStringLiteral("dxTileControl1"));
    for (const QString& caption : TileGroupCaptions())
        dxTileControl1->addGroup(caption);
    for (const Command& c : MainCommands()) {
        if (c.place != Place::Tile)
            continue;
        const TileLook* look = findLook(kTileLooks, c.id);
        TileItem* tile = dxTileControl1->addTile(c.group, c.id, c.caption,
                                                 QColor(look ? look->colour : kYedekKutuRengi),
                                                 look ? QString::fromUtf8(look->glyph) : QString());
        const QString id = c.id;
        connect(tile, &QAbstractButton::clicked, this, Guarded([this, id] { triggerCommand(id); }));
        // Tiles share m_buttons with the colour and panel buttons; applyStates tells them apart by
        // the command's place.
        m_buttons.insert(c.id, tile);
    }
}

void TAnaForm::buildButtons()
{
    m_buttonStrip = new QWidget(this);
    m_buttonStrip->setObjectName(QStringLiteral("ColourButtons"));
    // WA_StyledBackground lets the ID-selector style sheet paint the plain QWidget's background
    // and top border.
    m_buttonStrip->setAttribute(Qt::WA_StyledBackground, true);
    m_buttonStrip->setStyleSheet(QStringLiteral(
        "#ColourButtons { background: #e9edf2; border-top: 1px solid #c9d1da; }"));
    auto* row = new QHBoxLayout(m_buttonStrip);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* column = new QVBoxLayout(Panel2);
    // The panel and its buttons are built but never shown; isCommandVisible reports every
    // LeftPanel command as hidden.
    Panel2->hide();

    for (const Command& c : MainCommands()) {
        if (c.place != Place::ColourButton && c.place != Place::LeftPanel)
            continue;
        QAbstractButton* button = nullptr;
        if (c.place == Place::ColourButton) {
            // The program's own colour button: its face in the button's colour,
            // the caption in white and bold, wide enough for the caption.
            auto* r = new TColorButton(m_buttonStrip);
            r->setText(c.caption);
            const ButtonLook* look = findLook(kButtonLooks, c.id);
            r->setColor(QColor(look ? look->colour : kYedekKutuRengi));
            QPalette p = r->palette();
            p.setColor(QPalette::ButtonText, Qt::white);
            r->setPalette(p);
            QFont f = r->font();
            f.setBold(true);
            r->setFont(f);
            // The '&' only marks the mnemonic and is not drawn, so it is removed before measuring:
            // "Dövi&z Kurları" is measured as "Döviz Kurları", plus 24 px of padding, with a 34 px
            // minimum height.
            QString metin = c.caption;
            metin.remove(QLatin1Char('&'));
            r->setMinimumSize(QFontMetrics(f).horizontalAdvance(metin) + 24, 34);
            r->setCursor(Qt::PointingHandCursor);
            row->addWidget(r);
            button = r;
        } else {
            button = new QPushButton(c.caption, Panel2);
            column->addWidget(button);
        }
        button->setObjectName(c.id);
        // Tab focus only, so a mouse click on a button does not take focus from the window in use.
        button->setFocusPolicy(Qt::TabFocus);
        const QString id = c.id;
        connect(button, &QAbstractButton::clicked, this, Guarded([this, id] { triggerCommand(id); }));
        m_buttons.insert(c.id, button);
    }
    // The trailing stretch keeps the buttons packed on the left rather than spread across the
    // strip.
    row->addStretch();
}

void TAnaForm::buildStatusStrip()
{
    QStatusBar* strip = statusBar();
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setSizeGripEnabled(false);
    strip->setStyleSheet(QStringLiteral("QStatusBar { background: #16324f; color: #e6edf4; }"
                                        "QStatusBar QLabel { color: #e6edf4; padding: 2px 10px; }"
                                        "QStatusBar::item { border: none; }"));
    // The user label and the company label stay on the left, with the company label taking the
    // spare width; the caption and version labels are permanent widgets on the right, so status
    // messages do not cover them.
    lblKullanici = new QLabel(strip);
    lblKullanici->setObjectName(QStringLiteral("lblKullanici"));
    LabelF = new QLabel(strip);
    LabelF->setObjectName(QStringLiteral("LabelF"));
    Label5 = new QLabel(QStringLiteral("Versiyon 7.2.2 - 15.12.2010"), strip);
    Label5->setObjectName(QStringLiteral("Label5"));
    auto* separator = new QLabel(QStringLiteral("|"), strip);
    // The strip's own caption.
    auto* caption = new QLabel(QStringLiteral("Kalvesa "), strip);
    caption->setObjectName(QStringLiteral("Panel1Caption"));
    strip->addWidget(lblKullanici);
    strip->addWidget(separator);
    strip->addWidget(LabelF, 1);
    strip->addPermanentWidget(caption);
    strip->addPermanentWidget(Label5);
}

void TAnaForm::FormCreate()
{
    // An empty value (never written) counts as on, as does "1"; any other stored value turns the
    // switch off.
    const QString stored = ReadSetting(kSettingsFile, kStartupSection, kGridSwitchKey);
    const bool gridSwitch = stored.isEmpty() || stored == QLatin1String("1");
    if (QAction* a = m_actions.value(QStringLiteral("IzgaraKolonAyarlariniSakla1"))) {
        // The blocker stops setChecked from emitting toggled, which would write the setting
        // straight back while it is only being loaded.
        const QSignalBlocker block(a);
        a->setChecked(gridSwitch);
    }
    SetIzgaraAyarSakla(gridSwitch);
    // FormCreate runs again after every change of login, so this label always names the current
    // user.
    lblKullanici->setText(QStringLiteral("Kullanıcı : ") + m_ctx.AktifKullanici.login);
}

void TAnaForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimised;
    // FormShow runs only for shows the program itself asks for.
    if (!event->spontaneous())
        FormShow();
}

void TAnaForm::closeEvent(QCloseEvent* event)
{
    // If any other window stays open, the close is ignored and the program keeps running.
    if (!closeOtherWindows()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TAnaForm::FormShow()
{
    // The finance menu is given a new caption each time the window is shown, replacing the one in
    // MainMenus.
    if (QMenu* finance = m_menus.value(QStringLiteral("FinansIslemleri1")))
        finance->setTitle(QStringLiteral("Ön Muhasebe"));
    user_view();
    SetCapsLock(true);
    const t_user& u = m_ctx.AktifKullanici;
    // The search list opens by itself only for users whose diger16 is "R" or "T", and only through
    // a registered routine; when no routine is registered under the target, nothing opens.
    if ((u.diger16 == QLatin1String("R") || u.diger16 == QLatin1String("T"))
        && Targets().isRegistered(QString::fromLatin1(entry::AramaSorguGoster))) {
        // After the window is on screen: the list may open a modal window of its own.
        QTimer::singleShot(0, this, Guarded([this] {
            OpenRequest r;
            r.target = QString::fromLatin1(entry::AramaSorguGoster);
            r.ctx = &m_ctx;
            r.owner = this;
            // Mode 1 and key "S" are the same mode and key that the menu's search commands pass.
            r.mode = 1;
            r.key = QStringLiteral("S");
            if (RoutineOpener open = Targets().routine(r.target))
                open(r);
        }));
    }
    // Company name and working year, for example "X - Y"; refreshed on every FormShow, including
    // the one after a relogin.
    LabelF->setText(m_ctx.FirmaAdi + QStringLiteral(" - ") + m_ctx.CalismaYili);
}

void TAnaForm::user_view() { applyStates(); }

bool TAnaForm::targetAvailable(const Command& c) const
{
    // Ways that dispatch handles itself always count as available.
    return !needsTarget(c.way) || Targets().isRegistered(c.target);
}

bool TAnaForm::isCommandEnabled(const QString& id) const
{
    // Unknown ids and commands whose module is not registered are disabled. The run right is not
    // tested here: dispatch tests it at click time.
    const Command* c = FindCommand(id);
    if (!c || !targetAvailable(*c))
        return false;
    // Tiles are never disabled by rights: they test them when clicked.
    return c->place == Place::Tile || c->enable.passes(m_ctx.AktifKullanici);
}

bool TAnaForm::isCommandVisible(const QString& id) const
{
    const Command* c = FindCommand(id);
    // Left-panel commands are always reported hidden, as are brand-dealer commands when the
    // session is not in brand-dealer mode.
    if (!c || c->hidden || c->place == Place::LeftPanel || (c->brandDealer && !m_ctx.MarkaBayiModu))
        return false;
    if (!c->visible.passes(m_ctx.AktifKullanici))
        return false;
    // An item inside a hidden menu counts as hidden even though its own action may be set visible.
    if (c->place == Place::Menu) {
        for (const MenuDef& m : MainMenus())
            if (m.id == c->menu && m.hidden)
                return false;
    }
    return true;
}

bool TAnaForm::isMenuEnabled(const QString& id) const
{
    // Unknown menu ids read as disabled.
    for (const MenuDef& m : MainMenus())
        if (m.id == id)
            return m.enable.passes(m_ctx.AktifKullanici);
    return false;
}

void TAnaForm::applyStates()
{
    const t_user& u = m_ctx.AktifKullanici;
    for (const Command& c : MainCommands()) {
        const bool enabled = isCommandEnabled(c.id);
        // This test does not look at left-panel placement or hidden menus: those are covered by
        // Panel2 staying hidden and by the hidden menus' bar actions.
        const bool shown = !c.hidden && c.visible.passes(u) && (!c.brandDealer || m_ctx.MarkaBayiModu);
        // A command has either an action or a button: menu and menu-bar commands are in m_actions,
        // every other placement in m_buttons.
        if (QAction* a = m_actions.value(c.id)) {
            a->setEnabled(enabled);
            a->setVisible(shown);
        } else if (QAbstractButton* b = m_buttons.value(c.id)) {
            b->setEnabled(enabled);
            // A tile is never hidden here, and is enabled whenever its module is installed; a
            // missing module leaves it disabled with the tooltip below.
            if (c.place != Place::Tile)
                b->setVisible(shown);
            b->setToolTip(targetAvailable(c) ? QString()
                                             : QStringLiteral("Bu modül bu kurulumda yüklü değil."));
        }
    }
    for (const MenuDef& m : MainMenus())
        if (QMenu* menu = m_menus.value(m.id))
            menu->menuAction()->setEnabled(m.enable.passes(u));
}

void TAnaForm::triggerCommand(const QString& id)
{
    const Command* c = FindCommand(id);
    // Re-checks the enabled state, so a call from code obeys the same rule as the disabled widget
    // would.
    if (!c || !isCommandEnabled(id))
        return;
    runCommand(*c);
}

void TAnaForm::runCommand(const Command& c)
{
    // A module that fails while opening reports it; the main window stays.
    Guard([&] { dispatch(c); });
}

void TAnaForm::dispatch(const Command& c)
{
    // The run right is tested at click time; commands made with silentIf fail without the no-right
    // warning.
    if (!c.run.passes(m_ctx.AktifKullanici)) {
        if (!c.silent)
            ShowWarning(NoRightText());
        return;
    }
    switch (c.way) {
    case Way::Relogin: YeniOturum1Click(); return;
    case Way::GridSwitch:
        // Toggling the action emits toggled, which reaches IzgaraKolonAyarlariniSakla1Click and
        // stores the new state.
        if (QAction* a = m_actions.value(c.id))
            a->toggle();
        return;
    case Way::Help: YardimBolumunuAc(QString()); return; // the contents
    case Way::Exit: close(); return;
    case Way::Program: StartSeparateProgram(m_ctx, c.target); return;
    // Routine, Single, ModalOwned, Kept, CreatedOnce and NewModeless all open a registered target.
    default: openTarget(c); return;
    }
}

OpenRequest TAnaForm::requestFor(const Command& c)
{
    OpenRequest r;
    r.target = c.target;
    r.ctx = &m_ctx;
    r.owner = this;
    r.mode = c.mode;
    r.key = c.key;
    r.codeType = c.codeType;
    // Without the today flag, day stays a default-constructed QDate.
    if (c.today)
        r.day = QDate::currentDate();
    return r;
}

QWidget* TAnaForm::createForm(const Command& c, QWidget* parent)
{
    // No registered form factory means no form; callers test for null.
    FormFactory factory = Targets().form(c.target);
    if (!factory)
        return nullptr;
    OpenRequest r = requestFor(c);
    // The owner passed to the factory is the given parent, not the main window that requestFor
    // puts in.
    r.owner = parent;
    QWidget* form = factory(r);
    // A widget created with a parent would otherwise be drawn inside that parent; the Window flag
    // makes it a separate top-level window that keeps the parent only for ownership.
    if (form && !form->isWindow())
        form->setWindowFlag(Qt::Window, true);
    return form;
}

void TAnaForm::showModal(QWidget* form)
{
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        RunModal(*dialog); // through the modal runner, so that tests can answer it
        return;
    }
    // A widget that is not a QDialog is made application-modal and brought forward instead of
    // being run by RunModal.
    form->setWindowModality(Qt::ApplicationModal);
    BringForward(form);
}

void TAnaForm::openTarget(const Command& c)
{
    // A module that registered a routine opens itself in its own way.
    if (RoutineOpener routine = Targets().routine(c.target)) {
        // A registered routine takes priority over every way in the command table.
        routine(requestFor(c));
        return;
    }
    switch (c.way) {
    case Way::Routine: {
        // A form registered in place of a routine: shown modally and freed, as unit routines do.
        std::unique_ptr<QWidget> form(createForm(c, this));
        if (form)
            showModal(form.get());
        return;
    }
    case Way::Single: {
        // Single forms are stored in m_kept under formName, not under the target, so commands
        // sharing a formName share one window.
        QWidget* form = EnsureForm(c.formName, [&] { return createForm(c, this); });
        if (form)
            m_kept.insert(c.formName, form);
        BringForward(form);
        return;
    }
    case Way::ModalOwned: {
        // Only one instance per target is kept: the one from the previous open is deleted later
        // and the new one takes its place.
        if (QPointer<QWidget> previous = m_owned.value(c.target))
            previous->deleteLater();
        QWidget* form = createForm(c, this);
        m_owned.insert(c.target, form);
        if (form)
            showModal(form);
        return;
    }
    case Way::Kept: {
        // The form is made once and reused, and shown modally each time; after it is deleted its
        // QPointer reads null and the next open makes a new one.
        QPointer<QWidget> form = m_kept.value(c.target);
        if (!form) {
            form = createForm(c, this);
            m_kept.insert(c.target, form);
        }
        if (form)
            showModal(form);
        return;
    }
    case Way::CreatedOnce: {
        // Like Kept, but shown modelessly, with its object name set to the command's formName.
        QPointer<QWidget> form = m_kept.value(c.target);
        if (!form) {
            form = createForm(c, this);
            if (form)
                form->setObjectName(c.formName);
            m_kept.insert(c.target, form);
        }
        BringForward(form);
        return;
    }
    case Way::NewModeless: {
        QWidget* form = createForm(c, this);
        if (form) {
            // A new window on every click, freed when it is closed.
            form->setAttribute(Qt::WA_DeleteOnClose, true);
            BringForward(form);
        }
        return;
    }
    default: return;
    }
}

bool TAnaForm::closeOtherWindows()
{
    // A window may ask its question, and others may go, while one closes.
    // Windows opened from another window close before it: a parent that
    // deletes itself on close would take an editor of its own with it before
    // the editor could ask about its typed work.
    const auto depth = [](const QWidget* w) {
        int d = 0;
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            ++d;
        return d;
    };
    QList<QWidget*> order;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this)
            order << w;
    // Stable sort: windows of equal depth keep the order topLevelWidgets gave them.
    std::stable_sort(order.begin(), order.end(),
                     [&](const QWidget* a, const QWidget* b) { return depth(a) > depth(b); });
    // QPointers, because closing one window can delete others; a deleted window reads null and is
    // skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : std::as_const(order))
        windows << w;
    // A window that hides itself instead of closing (a kept list) has gone
    // all the same; one still shown after its close kept its typed work.
    for (const QPointer<QWidget>& w : std::as_const(windows))
        if (w && w->isVisible() && !w->close() && w && w->isVisible())
            return false;
    // Every other window was closed, hidden, or deleted on the way.
    return true;
}

void TAnaForm::YeniOturum1Click()
{
    // With no routine set, or when the routine reports failure, nothing changes; the routine
    // receives closeOtherWindows to use before the old company closes.
    if (!m_relogin || !m_relogin(m_ctx, [this] { return closeOtherWindows(); }))
        return;
    // Forms kept for the run belong to the old company: the next use makes them anew.
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if (it.value())
            it.value()->deleteLater();
    // Kept forms are deleted later, not at once, since one of them may be the sender of the
    // current event.
    m_kept.clear();
    // Reloads the grid switch, user label, menus' states and company label for the new session.
    FormCreate();
    FormShow();
}

void TAnaForm::IzgaraKolonAyarlariniSakla1Click(bool checked)
{
    SetIzgaraAyarSakla(checked);
    // Writes "1" or "0", the two values FormCreate reads.
    WriteSetting(kSettingsFile, kStartupSection, kGridSwitchKey, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace tornaly
