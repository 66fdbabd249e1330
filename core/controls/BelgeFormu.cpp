/*
 * Implements the shared document editor: a head, a body and a command row stacked in that order,
 * kit keys held as actions on a zero-size child widget, line grids whose typed cells pass through
 * one guarded handler, a dirty flag plus a head snapshot, and the closing question. Several pieces
 * of state are shared across the methods. m_kal is held by reference in every grid, and hucredeKal
 * sets it for the grid's closeEditor to consume. m_yukleniyor, set by Yukleme, tells the form's
 * own drawing apart from typing. m_degisti and m_baslikOkundu together decide degisti(). Two calls
 * depend on order: kitTusunuBirak must come before tusBagla, and satirTusuBagla after both
 * tusBagla and the grid.
 */
#include "controls/BelgeFormu.h"
#include "controls/Siralama.h"
#include "controls/TutarGenisligi.h"
#include "controls/YazilanHucre.h"

#include "controls/TarihEdit.h"
#include "messages/Messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly {

namespace {

// The line grid. A cell whose typing was refused keeps the cursor: the key
// that left it closes the editor without moving on.
class SatirTablosu : public QTableWidget {
public:
    // The flag is a reference to the form's m_kal, so every grid that gridKur makes reads and
    // clears the same flag, and the form must outlive the grid.
    SatirTablosu(int kolonlar, QWidget* parent, bool& kal) : QTableWidget(0, kolonlar, parent), m_kal(kal) {}
    // gridKur uses this to tell a cell left through its editor from an item changed any other way.
    bool duzenleniyor() const { return state() == EditingState; }

protected:
    // Qt commits an editor's data before closing it, so itemChanged, and with it hucredeKal, has
    // already run by the time this is called.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (!m_kal) {
            QTableWidget::closeEditor(editor, hint);
            return;
        }
        // The flag is consumed here, so only this one close keeps the cursor. NoHint drops the Tab
        // or Enter move, and the saved index plus focus put the cursor back on the refused cell.
        m_kal = false;
        const QModelIndex hucre = currentIndex();
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        setCurrentIndex(hucre);
        setFocus();
    }

private:
    bool& m_kal;
};

} // namespace

// Each meaning has one fixed key. An enum value outside the listed cases falls out of the switch
// and gets an empty sequence.
QKeySequence KitTusu(BelgeKomutu anlam)
{
    switch (anlam) {
    case BelgeKomutu::Kaydet:
        return QKeySequence(Qt::CTRL | Qt::Key_S);
    case BelgeKomutu::Yeni:
        return QKeySequence(Qt::CTRL | Qt::Key_N);
    case BelgeKomutu::Yazdir:
        return QKeySequence(Qt::CTRL | Qt::Key_P);
    case BelgeKomutu::SatirEkle:
        return QKeySequence(Qt::Key_Insert);
    case BelgeKomutu::SatirSil:
        return QKeySequence(Qt::CTRL | Qt::Key_Delete);
    }
    return {};
}

// Only the body is added with stretch 1, so it alone takes the spare height. The head and command
// row keep their natural sizes.
BelgeFormu::BelgeFormu(const char* ad, const QString& baslik, QWidget* parent) : DuzenlemeDiyalogu(parent)
{
    setObjectName(QString::fromLatin1(ad));
    setWindowTitle(baslik);
    auto* lay = new QVBoxLayout(this);
    m_ust = new QVBoxLayout;
    m_ust->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(m_ust);
    m_govde = new QVBoxLayout;
    m_govde->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(m_govde, 1);
    m_komutlar = new QHBoxLayout;
    lay->addLayout(m_komutlar);
}

// Qt hides a widget whose window flags change, so this call belongs before the editor is shown.
void BelgeFormu::pencereOlarak()
{
    setModal(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
}

// The kit key comes first unless it was released, followed by the window's keys without repeats.
// For example, Kaydet with {F2, Ctrl+S} binds {Ctrl+S, F2}, and m_tuslar gains two entries.
QAction* BelgeFormu::tusBagla(BelgeKomutu anlam, std::function<void()> is, const QList<QKeySequence>& pencereninTuslari)
{
    QList<QKeySequence> tuslar;
    if (!m_birakilan.contains(anlam))
        tuslar << KitTusu(anlam);
    for (const QKeySequence& t : pencereninTuslari)
        if (!tuslar.contains(t))
            tuslar << t;
    auto* a = new QAction(this);
    a->setShortcuts(tuslar);
    a->setShortcutContext(Qt::WindowShortcut);
    // The keys live on a child of no size, not on the window itself: a window
    // whose pop-up menu lists its own actions shows no captionless items.
    if (!m_tusTasiyici) {
        m_tusTasiyici = new QWidget(this);
        m_tusTasiyici->setObjectName(QStringLiteral("BelgeTuslari"));
        m_tusTasiyici->setFixedSize(0, 0);
    }
    m_tusTasiyici->addAction(a);
    // A command run by a key the editor passed on takes the cell being typed first too.
    connect(a, &QAction::triggered, this, Guarded([is = std::move(is)] {
                if (YazilanHucreyiAl())
                    is();
            }));
    // The meaning stored here is how satirTusuBagla and kitTusunuCalistir find this action again.
    a->setData(int(anlam));
    for (const QKeySequence& t : tuslar)
        m_tuslar.append({t, anlam});
    return a;
}

// The loop does not stop at a match, so a meaning bound twice resolves to the later action. With
// no grid or no bound action the call does nothing, which is why it must come after both.
// WidgetShortcut fires only while the grid itself has focus, so an open cell editor keeps the key.
void BelgeFormu::satirTusuBagla(BelgeKomutu anlam, const QKeySequence& tus)
{
    QAction* komut = nullptr;
    if (m_tusTasiyici)
        for (QAction* a : m_tusTasiyici->actions())
            if (a->data() == int(anlam))
                komut = a;
    if (!m_grid || !komut)
        return;
    // The key only presses the kit's action, which runs its work in the guard.
    auto* k = new QShortcut(tus, m_grid, nullptr, nullptr, Qt::WidgetShortcut); // unguarded: ui only
    connect(k, &QShortcut::activated, komut, &QAction::trigger);                 // unguarded: ui only
    m_tuslar.append({tus, anlam});
}

// Null buttons are skipped. Only satirGridi() stops taking typing; other grids the form made stay
// editable.
void BelgeFormu::satirlariKilitle(std::initializer_list<QAbstractButton*> satirKomutlari)
{
    for (QAbstractButton* b : satirKomutlari)
        if (b)
            b->setEnabled(false);
    if (m_grid)
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// The first action whose key list holds `tus` is triggered, through the same guarded handler the
// shortcut itself would use.
bool BelgeFormu::kitTusunuCalistir(const QKeySequence& tus)
{
    if (!m_tusTasiyici)
        return false;
    for (QAction* a : m_tusTasiyici->actions())
        if (a->shortcuts().contains(tus)) {
            a->trigger();
            return true;
        }
    return false;
}

// Enabled and visible are checked at press time, so a button disabled or hidden later also
// silences its keys.
QAction* BelgeFormu::tusBagla(BelgeKomutu anlam, QAbstractButton* dugme, const QList<QKeySequence>& pencereninTuslari)
{
    return tusBagla(
        anlam,
        [dugme] {
            if (dugme->isEnabled() && dugme->isVisible())
                dugme->click();
        },
        pencereninTuslari);
}

QAction* BelgeFormu::tusBagla(BelgeKomutu anlam, QAction* komut, const QList<QKeySequence>& pencereninTuslari)
{
    return tusBagla(
        anlam,
        [komut] {
            if (komut->isEnabled())
                komut->trigger();
        },
        pencereninTuslari);
}

// Passing false re-reads the head as saved. If the editor is hidden, clearing m_baslikOkundu
// leaves that read to showEvent, and until then baslikIziDegisti() stays false.
void BelgeFormu::setDegisti(bool degisti)
{
    m_degisti = degisti;
    if (!degisti && m_baslikIzlenir) {
        // A head drawn while the editor is hidden is read when it shows.
        if (isVisible())
            baslikIziniAl();
        else
            m_baslikOkundu = false;
    }
    durumuGuncelle();
}

namespace {

// Widgets are collected in layout order, descending into nested layouts but not into a collected
// widget's own children.
void alanlariTopla(QLayout* l, QList<QWidget*>& alanlar)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* o = l->itemAt(i);
        if (o->widget())
            alanlar << o->widget();
        else if (o->layout())
            alanlariTopla(o->layout(), alanlar);
    }
}

} // namespace

void BelgeFormu::baslikIziniAl()
{
    QList<QWidget*> alanlar;
    alanlariTopla(m_ust, alanlar);
    m_baslikIzi.al(alanlar);
    m_baslikOkundu = true;
}

// Spontaneous shows, such as a restore by the window system, neither read the head again nor
// repeat the first-show update.
void BelgeFormu::showEvent(QShowEvent* e)
{
    DuzenlemeDiyalogu::showEvent(e);
    if (e->spontaneous())
        return;
    if (m_baslikIzlenir && !m_baslikOkundu)
        baslikIziniAl();
    // durumuGuncelle runs once here, on the first non-spontaneous show. Later shows leave the
    // state alone.
    if (!m_gosterildi) {
        m_gosterildi = true;
        durumuGuncelle();
    }
}

void BelgeFormu::kapanisKurali(Kapanis kural, const QString& metin, MsgButton onde)
{
    m_kural = kural;
    m_metin = metin;
    m_onde = onde;
}

// The stretch is added before anything else. Labels and fields are inserted at m_sol, ahead of it,
// while totals are appended after it. For example, baslikTarihi moves m_sol from 0 to 2, leaving
// the stretch at index 2 with the totals to its right.
QHBoxLayout* BelgeFormu::baslikSeridi()
{
    if (!m_baslik) {
        auto* serit = new QWidget(this);
        m_baslik = new QHBoxLayout(serit);
        m_baslik->setContentsMargins(0, 0, 0, 0);
        m_baslik->addStretch();
        m_ust->addWidget(serit);
    }
    return m_baslik;
}

QLabel* BelgeFormu::baslikEtiketi(const char* ad, const QString& metin)
{
    auto* l = new QLabel(metin, baslikSeridi()->parentWidget());
    if (ad)
        l->setObjectName(QString::fromLatin1(ad));
    m_baslik->insertWidget(m_sol++, l);
    return l;
}

void BelgeFormu::baslikAlani(QWidget* alan)
{
    alan->setParent(baslikSeridi()->parentWidget());
    m_baslik->insertWidget(m_sol++, alan);
}

QDateEdit* BelgeFormu::baslikTarihi(const QString& etiket, const QDate& tarih)
{
    baslikEtiketi(nullptr, etiket);
    auto* t = new TTarihEdit(tarih, baslikSeridi()->parentWidget());
    t->setObjectName(QStringLiteral("EditTarih"));
    m_baslik->insertWidget(m_sol++, t);
    return t;
}

QLabel* BelgeFormu::toplamEtiketi(const char* ad)
{
    auto* l = new QLabel(baslikSeridi()->parentWidget());
    l->setObjectName(QString::fromLatin1(ad));
    m_baslik->addWidget(l);
    return l;
}

// This overload always replaces m_grid and places the grid in the body. The overload that takes
// `yer` sets m_grid only when none exists yet.
QTableWidget* BelgeFormu::satirGridiKur(const char* ad, const QStringList& basliklar)
{
    m_grid = gridKur(ad, basliklar, this, [this](QTableWidget* g, int row, int kolon, const QString& text) {
        return hucreDuzenlendi(g, row, kolon, text);
    });
    m_govde->addWidget(m_grid, 1);
    return m_grid;
}

QTableWidget* BelgeFormu::satirGridiKur(const char* ad, const QStringList& basliklar, QWidget* yer,
                                        std::function<bool(int, int, const QString&)> duzenlendi)
{
    QTableWidget* g = gridKur(ad, basliklar, yer,
                              [duzenlendi = std::move(duzenlendi)](QTableWidget*, int row, int kolon,
                                                                   const QString& text) {
                                  return duzenlendi(row, kolon, text);
                              });
    if (!m_grid)
        m_grid = g;
    return g;
}

// m_grid is left unchanged, so the first grid keeps satirGridi() and its hucreDuzenlendi routing.
QTableWidget* BelgeFormu::satirGridiEkle(const char* ad, const QStringList& basliklar,
                                         std::function<bool(int, int, const QString&)> duzenlendi)
{
    QTableWidget* g = gridKur(ad, basliklar, this,
                              [duzenlendi = std::move(duzenlendi)](QTableWidget*, int row, int kolon,
                                                                   const QString& text) {
                                  return duzenlendi(row, kolon, text);
                              });
    m_govde->addWidget(g, 1);
    return g;
}

// The grid is neither placed nor made satirGridi(). Its cells reach the grid-naming
// hucreDuzenlendi.
QTableWidget* BelgeFormu::satirGridiKur(const char* ad, const QStringList& basliklar, QWidget* yer)
{
    return gridKur(ad, basliklar, yer, [this](QTableWidget* g, int row, int kolon, const QString& text) {
        return hucreDuzenlendi(g, row, kolon, text);
    });
}

QTableWidget* BelgeFormu::gridKur(const char* ad, const QStringList& basliklar, QWidget* yer,
                                  std::function<bool(QTableWidget*, int, int, const QString&)> duzenlendi)
{
    auto* g = new SatirTablosu(int(basliklar.size()), yer, m_kal);
    g->setObjectName(QString::fromLatin1(ad));
    TutarHucreleriniSigdir(g);
    SiralamaYok(g, QStringLiteral("a document's lines keep the order they were entered in"));
    g->setHorizontalHeaderLabels(basliklar);
    g->verticalHeader()->hide();
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every grid goes into m_gridler, which kapanisSorusu walks to take the cell being typed
    // before asking.
    m_gridler << g;
    connect(g, &QTableWidget::itemChanged, this,
            Guarded([this, g, duzenlendi = std::move(duzenlendi)](QTableWidgetItem* i) {
                // Changes made under a Yukleme are the form's own drawing and are never treated as
                // typing.
                if (m_yukleniyor || !i)
                    return;
                // The flag is cleared before the handler, so a stale value cannot hold the cursor.
                // Only hucredeKal during this call sets it again.
                m_kal = false;
                if (duzenlendi(g, i->row(), i->column(), i->text()))
                    setDegisti(true);
                // Only a cell left through its editor has a cursor to keep.
                if (!g->duzenleniyor())
                    m_kal = false;
            }));
    return g;
}

// Cells of any grid other than m_grid are refused here unless a form overrides this overload.
bool BelgeFormu::hucreDuzenlendi(QTableWidget* grid, int row, int kolon, const QString& text)
{
    return grid == m_grid && hucreDuzenlendi(row, kolon, text);
}

bool BelgeFormu::hucreDuzenlendi(int, int, const QString&) { return false; }

// Both codes are compared trimmed, so "  A12 " against "A12" returns false. An empty code runs
// `temizle` and returns true. A non-empty text from `bul` is a refusal: the cell keeps the cursor,
// the text is shown, and the result is false.
bool BelgeFormu::kodYazildi(const QString& yazilan, const QString& onceki, const std::function<void()>& temizle,
                            const std::function<QString(const QString&)>& bul)
{
    const QString kod = yazilan.trimmed();
    if (kod == onceki.trimmed())
        return false;
    if (kod.isEmpty()) {
        temizle();
        return true;
    }
    if (const QString red = bul(kod); !red.isEmpty()) {
        hucredeKal();
        ShowWarning(red);
        return false;
    }
    return true;
}

// The Yukleme keeps this drawing from reaching hucreDuzenlendi or setting the dirty flag.
void BelgeFormu::hucreKoy(int row, int kolon, const QString& text, bool salt, bool sag)
{
    const Yukleme y(this);
    tabloHucresi(m_grid, row, kolon, text, salt, sag);
}

// A new item is made on every call, and setItem replaces whatever item the cell held. The length
// role is set only for a positive `uzunluk`, so 0 leaves the cell unlimited.
void BelgeFormu::tabloHucresi(QTableWidget* grid, int row, int kolon, const QString& text, bool salt, bool sag,
                              int uzunluk)
{
    auto* i = new QTableWidgetItem(text);
    if (salt)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (sag)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (uzunluk > 0)
        i->setData(HucreUzunluguRolu, uzunluk);
    grid->setItem(row, kolon, i);
}

void BelgeFormu::gridSatirSayisi(QTableWidget* grid, int sayi) { grid->setRowCount(sayi); }

// Columns fit their contents first and are then only widened, never narrowed. For example, a
// column fitted to 40 with a minimum of 80 becomes 80, while one fitted to 120 stays 120.
void BelgeFormu::gridiSigdir(QTableWidget* grid, const QList<std::pair<int, int>>& enAzGenislikler)
{
    grid->resizeColumnsToContents();
    for (const auto& [kolon, genislik] : enAzGenislikler)
        if (grid->horizontalHeader()->sectionSize(kolon) < genislik)
            grid->setColumnWidth(kolon, genislik);
}

// Row count changes made here are drawing, so any itemChanged they cause is ignored.
void BelgeFormu::satirSayisi(int sayi)
{
    const Yukleme y(this);
    m_grid->setRowCount(sayi);
}

void BelgeFormu::satirAc(int row)
{
    const Yukleme y(this);
    m_grid->insertRow(row);
}

bool BelgeFormu::kapanisSorusu()
{
    // The close box reaches here with no click the application sees: the
    // cell being typed is taken first, so that it counts as typed work. A
    // cell refused keeps the window open with its message.
    for (QTableWidget* g : std::as_const(m_gridler))
        if (!YazilanHucreyiAl(g))
            return false;
    if (!degisti())
        return true;
    // Uyarir keeps the window open after the message. Sormadan closes with the work unsaved.
    switch (m_kural) {
    case Kapanis::Sormadan:
        return true;
    case Kapanis::Uyarir:
        ShowWarning(m_metin);
        return false;
    case Kapanis::Sorar:
        if (!AskYesNo(m_metin, m_onde))
            return false;
        // The work is let go: a second way out does not ask again.
        m_degisti = false;
        // Clearing the head read as well as the dirty flag makes degisti() false, whatever the
        // head now holds.
        m_baslikOkundu = false;
        return true;
    }
    return true;
}

} // namespace tornaly
