/*
 * Runs the line search of a document editor: a search box, an optional name box, a result grid and
 * the mode keys of its window. Enter in a box searches through KodAdAra, or through the editor's
 * own search when one is set, and fills the grid; Enter again on the same unchanged text moves to
 * the grid, and Enter or a double click there emits secildi with the chosen row. m_arandi,
 * m_arananKutu and m_arananMetin record the last search, and any typing, mode change or pick
 * clears m_arandi so the next Enter searches again. m_etkin is the box last used, which decides
 * the mode and the text. setKolonlar should come before the first search, since the table is
 * filled by its columns. SatirTuslari adds window keys for the lines and result grids, and
 * SatirBul finds a value in a list.
 */
#include "stock/search/SatirArama.h"
#include "db/Dialect.h"
#include "controls/DegisiklikSorusu.h"
#include "controls/Siralama.h"
#include "controls/TutarGenisligi.h"

#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace tornaly::stock {

namespace {

// The role under which a row of found rows keeps its index in the search's list.
constexpr int kBulunanSira = Qt::UserRole + 41;

// Keypad Enter counts too: KeypadModifier is not in the mask.
bool enterMi(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

// The action belongs to sahip but sits on pencere with a window context, so the key fires from
// anywhere in that window; its handler runs through Guarded.
QAction* tusEkle(QWidget* pencere, QObject* sahip, const QKeySequence& tus, std::function<void()> is)
{
    auto* a = new QAction(sahip);
    a->setShortcut(tus);
    a->setShortcutContext(Qt::WindowShortcut);
    pencere->addAction(a);
    QObject::connect(a, &QAction::triggered, sahip, Guarded(std::move(is)));
    return a;
}

// Zero while the view has no model.
int satirSayisi(const QTableView* g)
{
    return g->model() ? g->model()->rowCount() : 0;
}

// Brings the tab pages that hold `w` to the front, then gives it the focus.
void odakla(QWidget* w)
{
    // A tab page's parent is the tab widget's inner stack, so the tab widget is the page's
    // grandparent; climbing every ancestor selects each page of nested tabs along the way.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* tab = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tab->indexOf(p) >= 0)
                tab->setCurrentWidget(p);
    w->setFocus(Qt::ShortcutFocusReason);
}

// The mode keys of a search in every text field of its window: a field takes
// Ctrl+A for "select all" before the window's actions see it, so the key
// would search by name only in the search box. An action enabled for the key
// gets it from any line edit of the window but a grid's cell editor.
class AlanTuslari : public QObject {
public:
    // Filters every object's events in the application, for as long as sahip keeps this object.
    AlanTuslari(QWidget* pencere, std::function<QList<QAction*>()> tuslar, QObject* sahip)
        : QObject(sahip), m_pencere(pencere), m_tuslar(std::move(tuslar))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Once the window is gone, m_pencere is null and the filter stands aside.
        if (e->type() != QEvent::ShortcutOverride || !o->isWidgetType() || !m_pencere)
            return false;
        // A line edit, a date or number box, a note: every field that types.
        auto* alan = static_cast<QWidget*>(o);
        if (!(qobject_cast<QLineEdit*>(o) || qobject_cast<QAbstractSpinBox*>(o) || qobject_cast<QPlainTextEdit*>(o)
              || qobject_cast<QTextEdit*>(o))
            || alan->window() != m_pencere->window())
            return false;
        // A grid's cell being typed keeps its keys (Ctrl+A selects the cell's text).
        for (QWidget* p = alan->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p))
                return false;
        const QKeySequence tus(static_cast<QKeyEvent*>(e)->keyCombination());
        // The actions are fetched anew on each key, so the ones replaced by setModTuslari are the
        // ones seen; a disabled action leaves the key to the field.
        for (QAction* a : m_tuslar())
            if (a && a->isEnabled() && a->shortcut() == tus) {
                // An ignored ShortcutOverride lets the key go on as the window's shortcut instead
                // of the field's own editing key.
                e->ignore();
                return true;
            }
        return false;
    }

private:
    QPointer<QWidget> m_pencere;
    std::function<QList<QAction*>()> m_tuslar;
};

} // namespace

// Owned by the window; m_etkin starts on the code box.
SatirArama::SatirArama(const Db& db, AramaKaynagi kaynak, QWidget* pencere, QLineEdit* kutu, QTableView* sonuclar)
    : QObject(pencere), m_db(db), m_kaynak(kaynak), m_pencere(pencere), m_kutu(kutu), m_etkin(kutu), m_grid(sonuclar)
{
    // The box and the grid are filtered for Enter, the arrow keys and the mode keys (eventFilter
    // below).
    m_kutu->installEventFilter(this);
    // The box finds rows; what it holds is no part of the record typed.
    KayittanBagimsiz(m_kutu);
    m_grid->installEventFilter(this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TutarHucreleriniSigdir(m_grid);
    // One whole row at a time, and cells are never edited.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A table of found rows sorts by a click on a column's header: the found
    // rows (satirlar()) follow, and each row carries the index of its found
    // row (read by seciliSatir) whoever sorted it. A grid of the window's own
    // keeps the order its window gives it.
    if (!BaslikSiralar(m_grid))
        m_grid->setSortingEnabled(false);
    if (auto* tablo = qobject_cast<QTableWidget*>(m_grid))
        SiralanabilirYap(tablo, [this, tablo](const QList<int>& eskiSira) {
            // m_satirlar is put in the new order and each row is renumbered, so row r's item leads
            // to m_satirlar[r]; the signals are blocked while the items are rewritten.
            SirayaKoy(m_satirlar, eskiSira);
            const QSignalBlocker sessiz(tablo);
            for (int r = 0; r < tablo->rowCount(); ++r)
                if (QTableWidgetItem* it = tablo->item(r, 0))
                    it->setData(kBulunanSira, r);
        });
    // Typing drops the last search, so the next Enter searches again instead of moving to the
    // grid.
    connect(m_kutu, &QLineEdit::textEdited, this, [this] { m_arandi = false; }); // unguarded: ui only
    // A Return the box reports without a key press of its own (an input method).
    connect(m_kutu, &QLineEdit::returnPressed, this, Guarded([this] {
                m_etkin = m_kutu;
                enter();
            }));
    // A QTableWidget reports a double click through cellDoubleClicked; any other view through
    // doubleClicked.
    if (auto* tablo = qobject_cast<QTableWidget*>(m_grid))
        connect(tablo, &QTableWidget::cellDoubleClicked, this, Guarded([this] { seciliyiEkle(); }));
    else
        connect(m_grid, &QTableView::doubleClicked, this, Guarded([this] { seciliyiEkle(); }));
    // Default keys: Ctrl+K for code, Ctrl+A for name, Ctrl+B for barcode.
    setModTuslari(QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_A),
                  QKeySequence(Qt::CTRL | Qt::Key_B));
}

// The expressions go out as ekKolonlar on every search; only a QTableWidget gets its column count
// and headers from the columns, and other views keep their own model.
void SatirArama::setKolonlar(const QList<Kolon>& kolonlar, const QStringList& ekIfadeler)
{
    m_kolonlar = kolonlar;
    m_ekIfadeler = ekIfadeler;
    auto* tablo = qobject_cast<QTableWidget*>(m_grid);
    if (!tablo)
        return;
    tablo->setColumnCount(int(kolonlar.size()));
    QStringList basliklar;
    for (const Kolon& k : kolonlar)
        basliklar << k.baslik;
    tablo->setHorizontalHeaderLabels(basliklar);
}

void SatirArama::setEkKosul(std::function<QPair<QString, QVariantMap>()> kosul)
{
    m_ekKosul = std::move(kosul);
}

void SatirArama::setKendiAramasi(std::function<int(AramaModu, const QString&)> ara)
{
    m_kendiAramasi = std::move(ara);
}

bool SatirArama::kutuMu(const QObject* o) const
{
    return o == m_kutu || (m_adKutu && o == m_adKutu.data());
}

// The mode of the box last used: the name box searches by name.
AramaModu SatirArama::kutuModu() const
{
    // The name box always searches by name, whatever m_mod holds.
    return m_adKutu && m_etkin == m_adKutu.data() ? AramaModu::Ad : m_mod;
}

// Wired like the code box: typing clears the last search and Return searches from this box.
void SatirArama::setAdKutusu(QLineEdit* kutu)
{
    m_adKutu = kutu;
    kutu->installEventFilter(this);
    connect(kutu, &QLineEdit::textEdited, this, [this] { m_arandi = false; }); // unguarded: ui only
    connect(kutu, &QLineEdit::returnPressed, this, Guarded([this, kutu] {
                m_etkin = kutu;
                enter();
            }));
}

void SatirArama::setModTuslari(const QKeySequence& kod, const QKeySequence& ad, const QKeySequence& barkod)
{
    // Old actions are deleted before new ones are made, so a key never fires twice; deleting a
    // null one does nothing.
    for (QAction* a : {m_tusKod, m_tusAd, m_tusBarkod})
        delete a;
    m_tusKod = m_tusAd = m_tusBarkod = nullptr;
    auto ekle = [this](const QKeySequence& tus, AramaModu mod) -> QAction* {
        // An empty sequence makes no action, so modEylemi may return null for that mode.
        return tus.isEmpty() ? nullptr : tusEkle(m_pencere, this, tus, [this, mod] {
            // With a name box, the name key only moves the focus there and keeps m_mod; every
            // other key sets the mode and goes to the code box.
            if (m_adKutu && mod == AramaModu::Ad) {
                m_etkin = m_adKutu;
            } else {
                setMod(mod);
                m_etkin = m_kutu;
            }
            odakla(m_etkin);
        });
    };
    m_tusKod = ekle(kod, AramaModu::Kod);
    m_tusAd = ekle(ad, AramaModu::Ad);
    m_tusBarkod = ekle(barkod, AramaModu::Barkod);
    // The field filter is made once; its lambda reads whatever actions are current.
    if (!m_alanTuslari)
        m_alanTuslari = new AlanTuslari(m_pencere, [this] { return QList<QAction*>{m_tusKod, m_tusAd, m_tusBarkod}; },
                                        this);
}

QAction* SatirArama::modEylemi(AramaModu mod) const
{
    switch (mod) {
    case AramaModu::Kod: return m_tusKod;
    case AramaModu::Ad: return m_tusAd;
    case AramaModu::Barkod: return m_tusBarkod;
    }
    return nullptr;
}

void SatirArama::setModKutusu(QComboBox* kutu)
{
    m_modKutusu = kutu;
    if (!kutu)
        return;
    // The combo's indexes follow the enum order: 0 code, 1 name, 2 barcode.
    kutu->setCurrentIndex(int(m_mod));
    connect(kutu, &QComboBox::currentIndexChanged, this, [this](int i) { // unguarded: ui only
        // -1 (a cleared combo) and out-of-range indexes are ignored, and so is the current mode,
        // which gosterMod itself sets back into the combo.
        if (i >= 0 && i <= 2 && i != int(m_mod))
            setMod(AramaModu(i));
    });
}

void SatirArama::setModEtiketi(QLabel* etiket, const QStringList& metinler)
{
    m_modEtiketi = etiket;
    m_modMetinleri = metinler;
    gosterMod();
}

void SatirArama::setMod(AramaModu mod)
{
    // The last search is dropped even when the mode stays the same, but modDegisti is emitted only
    // on a change.
    const bool degisti = mod != m_mod;
    m_mod = mod;
    m_arandi = false;
    gosterMod();
    if (degisti)
        emit modDegisti(mod);
}

void SatirArama::gosterMod()
{
    if (m_modKutusu && m_modKutusu->currentIndex() != int(m_mod))
        m_modKutusu->setCurrentIndex(int(m_mod));
    // A text list shorter than the modes leaves the label as it is for the missing ones.
    if (m_modEtiketi && int(m_mod) < m_modMetinleri.size())
        m_modEtiketi->setText(m_modMetinleri.at(int(m_mod)));
}

void SatirArama::enter()
{
    // Searched already, in this box, with exactly this text and rows found: Enter goes to the grid
    // and picks its first row if none is current.
    if (m_arandi && m_arananKutu == m_etkin && m_etkin->text() == m_arananMetin && satirSayisi(m_grid) > 0) {
        if (m_grid->currentIndex().row() < 0)
            m_grid->selectRow(0);
        m_grid->setFocus(Qt::OtherFocusReason);
    } else {
        ara();
    }
}

void SatirArama::ara()
{
    araModla(kutuModu());
}

void SatirArama::araModla(AramaModu mod)
{
    // With a name box of its own, the mode says which box is searched.
    if (m_adKutu)
        m_etkin = mod == AramaModu::Ad ? m_adKutu.data() : m_kutu;
    const QString metin = m_etkin->text().trimmed();
    // An empty barcode does nothing.
    if (mod == AramaModu::Barkod && metin.isEmpty())
        return;
    // An empty text asks m_bosSoru first unless it is a refresh; No or Cancel stops the search.
    if (metin.isEmpty() && !m_yenileniyor && !m_bosSoru.isEmpty() && AskYesNoCancel(m_bosSoru) != MsgYes)
        return;
    if (m_kendiAramasi) {
        // The editor fills its own grid and returns how many rows it holds; m_satirlar keeps only
        // their positions as SIRA, and doldur is not called.
        const int n = m_kendiAramasi(mod, metin);
        m_satirlar.clear();
        for (int i = 0; i < n; ++i)
            m_satirlar << QVariantMap{{QStringLiteral("SIRA"), i}};
        if (n > 0 && m_grid->currentIndex().row() < 0)
            m_grid->selectRow(0);
        bulundu(mod);
        return;
    }
    AramaIstegi istek;
    istek.kaynak = m_kaynak;
    istek.mod = mod;
    istek.metin = metin;
    istek.ekKolonlar = m_ekIfadeler;
    istek.sinir = m_sinir;
    istek.kodIcinde = m_kodIcinde;
    if (m_ekKosul) {
        // The extra condition is asked for on each search, so it follows the editor's current
        // state.
        const auto k = m_ekKosul();
        istek.ekKosul = k.first;
        istek.ekDegerler = k.second;
    }
    m_satirlar = KodAdAra(m_db, istek);
    doldur();
    bulundu(mod);
}

void SatirArama::yenile()
{
    // A barcode search clears the box and emits a pick, so a refresh has nothing to redo.
    if (m_mod == AramaModu::Barkod)
        return;
    m_yenileniyor = true;
    // m_yenileniyor is reset even when the search throws, and while it is set the empty-text
    // question is skipped.
    const auto geri = qScopeGuard([this] { m_yenileniyor = false; });
    ara();
}

void SatirArama::bulundu(AramaModu mod)
{
    m_arandi = true;
    m_arananKutu = m_etkin;
    // The text is kept untrimmed, since enter compares it to the box as it stands.
    m_arananMetin = m_etkin->text();
    emit arandi();
    if (mod == AramaModu::Barkod) {
        // Barcode mode picks at once: the box is cleared for the next scan, the first row is
        // emitted, or m_barkodYok is shown when nothing was found and it is set.
        m_etkin->clear();
        m_arandi = false;
        if (!m_satirlar.isEmpty())
            emit secildi(m_satirlar.first());
        else if (!m_barkodYok.isEmpty())
            ShowWarning(m_barkodYok);
    }
}

QString SatirArama::hucre(const QVariantMap& satir, const Kolon& k) const
{
    const QVariant v = satir.value(k.alan);
    switch (k.bicim) {
    case Bicim::Para:
        return FormatMoney(v.toDouble(), MoneyDisplayFormat());
    case Bicim::Miktar:
        // Quantities show at most two decimals, without the money display format.
        return FormatMoney(v.toDouble(), QStringLiteral("0.##"));
    case Bicim::Metin:
        break;
    }
    return v.toString();
}

void SatirArama::doldur()
{
    auto* tablo = qobject_cast<QTableWidget*>(m_grid);
    if (!tablo)
        return;
    // New results come in the search's order.
    SiralamayiBirak(tablo);
    // Going through zero rows first drops every old item before the new count is set.
    tablo->setRowCount(0);
    tablo->setRowCount(int(m_satirlar.size()));
    for (int r = 0; r < m_satirlar.size(); ++r)
        for (int c = 0; c < m_kolonlar.size(); ++c) {
            auto* it = new QTableWidgetItem(hucre(m_satirlar[r], m_kolonlar[c]));
            if (c == 0)
                it->setData(kBulunanSira, r);
            // Money and quantity cells are aligned right.
            if (m_kolonlar[c].bicim != Bicim::Metin)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tablo->setItem(r, c, it);
        }
    m_grid->resizeColumnsToContents();
    if (!m_satirlar.isEmpty())
        m_grid->selectRow(0);
}

QVariantMap SatirArama::seciliSatir() const
{
    int r = m_grid->currentIndex().row();
    // A sorted table: the row shown stands for the found row it carries.
    if (auto* tablo = qobject_cast<const QTableWidget*>(m_grid); tablo && !m_kendiAramasi && r >= 0) {
        const QTableWidgetItem* it = tablo->item(r, 0);
        bool ok = false;
        const int bulunan = it ? it->data(kBulunanSira).toInt(&ok) : -1;
        r = ok ? bulunan : -1;
    }
    if (r >= 0 && r < m_satirlar.size())
        return m_satirlar.at(r);
    // An editor's own grid may hold more rows than its search first read (a paged list).
    if (m_kendiAramasi && r >= 0 && r < satirSayisi(m_grid))
        return {{QStringLiteral("SIRA"), r}};
    return {};
}

void SatirArama::seciliyiEkle()
{
    const QVariantMap satir = seciliSatir();
    if (satir.isEmpty())
        return;
    // With m_kutuya set, the focus goes back to the box with its text selected and the last search
    // dropped, ready for the next entry.
    if (m_kutuya) {
        m_etkin->setFocus(Qt::OtherFocusReason);
        m_etkin->selectAll();
        m_arandi = false;
    }
    emit secildi(satir);
}

bool SatirArama::eventFilter(QObject* o, QEvent* e)
{
    // Mode keys in a box are claimed for the window even when disabled, unlike the field filter,
    // which leaves disabled ones to the field.
    if (kutuMu(o) && e->type() == QEvent::ShortcutOverride) {
        // The box would take the mode keys for itself (Ctrl+A selects all):
        // they go to the window's actions.
        const auto* k = static_cast<QKeyEvent*>(e);
        const QKeySequence tus(k->keyCombination());
        for (QAction* a : {m_tusKod, m_tusAd, m_tusBarkod})
            if (a && a->shortcut() == tus) {
                e->ignore();
                return true;
            }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (kutuMu(o)) {
        if (enterMi(k)) {
            m_etkin = static_cast<QLineEdit*>(o);
            // The key press is consumed, so the line edit never emits returnPressed for it and the
            // search runs once.
            Guard([this] { enter(); });
            return true;
        }
        int adim = 0;
        switch (k->key()) {
        case Qt::Key_Up: adim = -1; break;
        case Qt::Key_Down: adim = 1; break;
        case Qt::Key_PageUp: adim = -10; break;
        case Qt::Key_PageDown: adim = 10; break;
        default: break;
        }
        if (adim != 0 && k->modifiers() == Qt::NoModifier) {
            if (satirSayisi(m_grid) > 0) {
                // The selection is clamped to the rows: with none current (-1), Down selects row
                // 0; PageDown from row 5 of 8 stops at 7.
                const int r = std::clamp(m_grid->currentIndex().row() + adim, 0, satirSayisi(m_grid) - 1);
                m_grid->selectRow(r);
            }
            // Plain arrow and page keys are consumed even with an empty grid; with a modifier they
            // go on to the box.
            return true;
        }
        return false;
    }
    if (o == m_grid && enterMi(k)) {
        Guard([this] { seciliyiEkle(); });
        return true;
    }
    return false;
}

SatirTuslari::SatirTuslari(QWidget* pencere, QAbstractItemView* satirlar, SatirArama* arama)
    : QObject(pencere), m_satirlar(satirlar), m_arama(arama)
{
    // Ctrl+L goes to the document's lines, only while they are enabled, and makes the first cell
    // current if none is.
    tusEkle(pencere, this, QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
        if (m_satirlar && m_satirlar->isEnabled()) {
            odakla(m_satirlar);
            if (!m_satirlar->currentIndex().isValid() && m_satirlar->model() && m_satirlar->model()->rowCount() > 0)
                m_satirlar->setCurrentIndex(m_satirlar->model()->index(0, 0));
        }
    });
    // Ctrl+U goes to the search results, selecting the first row if none is current.
    tusEkle(pencere, this, QKeySequence(Qt::CTRL | Qt::Key_U), [this] {
        if (!m_arama)
            return;
        QTableView* g = m_arama->sonuclar();
        if (satirSayisi(g) > 0 && !g->currentIndex().isValid())
            g->selectRow(0);
        odakla(g);
    });
}

void SatirTuslari::setSatirSil(std::function<void()> sil)
{
    m_silFonk = std::move(sil);
    // The Ctrl+Delete action is made once; later calls only replace the function it calls.
    if (!m_sil)
        m_sil = tusEkle(qobject_cast<QWidget*>(parent()), this, QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
            if (m_silFonk)
                m_silFonk();
        });
}

// Index of the first value that contains the text, both compared in Turkish upper case; " kod " is
// trimmed to "KOD" and matches "Eski kod". Empty text, or no match, gives -1.
int SatirBul(const QStringList& degerler, const QString& aranan)
{
    const QString a = Dialect::turkishUpper(aranan.trimmed());
    if (a.isEmpty())
        return -1;
    for (int i = 0; i < degerler.size(); ++i)
        if (Dialect::turkishUpper(degerler.at(i)).contains(a))
            return i;
    return -1;
}

} // namespace tornaly::stock
