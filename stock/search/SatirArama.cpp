#include "stock/search/SatirArama.h"

#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace tornaly::stock {

namespace {

bool enterMi(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

QAction* tusEkle(QWidget* pencere, QObject* sahip, const QKeySequence& tus, std::function<void()> is)
{
    auto* a = new QAction(sahip);
    a->setShortcut(tus);
    a->setShortcutContext(Qt::WindowShortcut);
    pencere->addAction(a);
    QObject::connect(a, &QAction::triggered, sahip, Guarded(std::move(is)));
    return a;
}

// Brings the tab pages that hold `w` to the front, then gives it the focus.
void odakla(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* tab = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tab->indexOf(p) >= 0)
                tab->setCurrentWidget(p);
    w->setFocus(Qt::ShortcutFocusReason);
}

} // namespace

SatirArama::SatirArama(const Db& db, AramaKaynagi kaynak, QWidget* pencere, QLineEdit* kutu, QTableWidget* sonuclar)
    : QObject(pencere), m_db(db), m_kaynak(kaynak), m_pencere(pencere), m_kutu(kutu), m_grid(sonuclar)
{
    m_kutu->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSortingEnabled(false);
    connect(m_kutu, &QLineEdit::textEdited, this, [this] { m_arandi = false; }); // unguarded: ui only
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { seciliyiEkle(); }));
    setModTuslari(QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_A),
                  QKeySequence(Qt::CTRL | Qt::Key_B));
}

void SatirArama::setKolonlar(const QList<Kolon>& kolonlar, const QStringList& ekIfadeler)
{
    m_kolonlar = kolonlar;
    m_ekIfadeler = ekIfadeler;
    m_grid->setColumnCount(int(kolonlar.size()));
    QStringList basliklar;
    for (const Kolon& k : kolonlar)
        basliklar << k.baslik;
    m_grid->setHorizontalHeaderLabels(basliklar);
}

void SatirArama::setEkKosul(std::function<QPair<QString, QVariantMap>()> kosul)
{
    m_ekKosul = std::move(kosul);
}

void SatirArama::setModTuslari(const QKeySequence& kod, const QKeySequence& ad, const QKeySequence& barkod)
{
    for (QAction* a : {m_tusKod, m_tusAd, m_tusBarkod})
        delete a;
    m_tusKod = m_tusAd = m_tusBarkod = nullptr;
    auto ekle = [this](const QKeySequence& tus, AramaModu mod) -> QAction* {
        return tus.isEmpty() ? nullptr : tusEkle(m_pencere, this, tus, [this, mod] {
            setMod(mod);
            odakla(m_kutu);
        });
    };
    m_tusKod = ekle(kod, AramaModu::Kod);
    m_tusAd = ekle(ad, AramaModu::Ad);
    m_tusBarkod = ekle(barkod, AramaModu::Barkod);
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
    kutu->setCurrentIndex(int(m_mod));
    connect(kutu, &QComboBox::currentIndexChanged, this, [this](int i) { // unguarded: ui only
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
    if (m_modEtiketi && int(m_mod) < m_modMetinleri.size())
        m_modEtiketi->setText(m_modMetinleri.at(int(m_mod)));
}

void SatirArama::ara()
{
    araModla(m_mod);
}

void SatirArama::araModla(AramaModu mod)
{
    const QString metin = m_kutu->text().trimmed();
    if (mod == AramaModu::Barkod && metin.isEmpty())
        return;
    if (metin.isEmpty() && !m_bosSoru.isEmpty() && AskYesNoCancel(m_bosSoru) != MsgYes)
        return;
    AramaIstegi istek;
    istek.kaynak = m_kaynak;
    istek.mod = mod;
    istek.metin = metin;
    istek.ekKolonlar = m_ekIfadeler;
    istek.sinir = m_sinir;
    if (m_ekKosul) {
        const auto k = m_ekKosul();
        istek.ekKosul = k.first;
        istek.ekDegerler = k.second;
    }
    m_satirlar = KodAdAra(m_db, istek);
    doldur();
    m_arandi = true;
    emit arandi();
    if (mod == AramaModu::Barkod) {
        m_kutu->clear();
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
        return FormatMoney(v.toDouble(), QStringLiteral(",0.00"));
    case Bicim::Miktar:
        return FormatMoney(v.toDouble(), QStringLiteral("0.##"));
    case Bicim::Metin:
        break;
    }
    return v.toString();
}

void SatirArama::doldur()
{
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_satirlar.size()));
    for (int r = 0; r < m_satirlar.size(); ++r)
        for (int c = 0; c < m_kolonlar.size(); ++c) {
            auto* it = new QTableWidgetItem(hucre(m_satirlar[r], m_kolonlar[c]));
            if (m_kolonlar[c].bicim != Bicim::Metin)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, it);
        }
    m_grid->resizeColumnsToContents();
    if (!m_satirlar.isEmpty())
        m_grid->selectRow(0);
}

QVariantMap SatirArama::seciliSatir() const
{
    const int r = m_grid->currentRow();
    return r >= 0 && r < m_satirlar.size() ? m_satirlar.at(r) : QVariantMap();
}

void SatirArama::seciliyiEkle()
{
    const QVariantMap satir = seciliSatir();
    if (satir.isEmpty())
        return;
    if (m_kutuya) {
        m_kutu->setFocus(Qt::OtherFocusReason);
        m_kutu->selectAll();
        m_arandi = false;
    }
    emit secildi(satir);
}

bool SatirArama::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_kutu && e->type() == QEvent::ShortcutOverride) {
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
    if (o == m_kutu) {
        if (enterMi(k)) {
            Guard([this] {
                if (m_arandi && m_grid->rowCount() > 0) {
                    if (m_grid->currentRow() < 0)
                        m_grid->selectRow(0);
                    m_grid->setFocus(Qt::OtherFocusReason);
                } else {
                    ara();
                }
            });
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
            if (m_grid->rowCount() > 0) {
                const int r = std::clamp(m_grid->currentRow() + adim, 0, m_grid->rowCount() - 1);
                m_grid->selectRow(r);
            }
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
    tusEkle(pencere, this, QKeySequence(Qt::CTRL | Qt::Key_L), [this] {
        if (m_satirlar && m_satirlar->isEnabled()) {
            odakla(m_satirlar);
            if (!m_satirlar->currentIndex().isValid() && m_satirlar->model() && m_satirlar->model()->rowCount() > 0)
                m_satirlar->setCurrentIndex(m_satirlar->model()->index(0, 0));
        }
    });
    tusEkle(pencere, this, QKeySequence(Qt::CTRL | Qt::Key_U), [this] {
        if (!m_arama)
            return;
        QTableWidget* g = m_arama->sonuclar();
        if (g->rowCount() > 0 && g->currentRow() < 0)
            g->selectRow(0);
        odakla(g);
    });
}

void SatirTuslari::setSatirSil(std::function<void()> sil)
{
    m_silFonk = std::move(sil);
    if (!m_sil)
        m_sil = tusEkle(qobject_cast<QWidget*>(parent()), this, QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
            if (m_silFonk)
                m_silFonk();
        });
}

} // namespace tornaly::stock
