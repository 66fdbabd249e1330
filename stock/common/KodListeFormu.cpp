/*
 * Provides the shared frame of the stock code lists: a search line, a grid over a BoundQueryModel,
 * and a button row laid out as navigator buttons, stretch, extra buttons, then Seç and Kapat.
 * sorguAyarla stores the statement, key and order, and listeyiAc joins them with the condition
 * from aramaAyarla and reads the list. A header click rebuilds only the order before reading
 * again. In mode 1, double click, Enter and Seç store the current key in secim and accept;
 * otherwise they call duzenle.
 */
#include "stock/common/KodListeFormu.h"

#include "db/Dialect.h"
#include "messages/Messages.h"
#include "guard/FormGuard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tornaly::stock {

namespace {
// Locating in a list forgives the dotted and dotless i: codes are mostly
// typed in plain Latin letters, names in Turkish ones.
QString gevsek(const QString& s)
{
    return Dialect::turkishUpper(s.trimmed()).replace(QChar(0x0130), QLatin1Char('I'));
}
} // namespace

void DugmeTusu(QWidget* pencere, const QKeySequence& tus, QAbstractButton* dugme)
{
    auto* k = new QShortcut(tus, pencere);
    QObject::connect(k, &QShortcut::activated, dugme, [dugme] { // unguarded: ui only (the click runs guarded)
        if (dugme->isEnabled())
            dugme->click();
    });
}

KodListeFormu::KodListeFormu(const SessionContext& ctx, const QString& baslik, QWidget* parent)
    : DuzenlemeDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setWindowTitle(baslik);
    m_ana = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ArananEtiket = new QLabel(QStringLiteral("Aranan Değer"), this);
    Aranan = new QLineEdit(this);
    Aranan->setObjectName(QStringLiteral("Aranan"));
    ArananEtiket->setBuddy(Aranan);
    ust->addWidget(ArananEtiket);
    ust->addWidget(Aranan, 1);
    m_ana->addLayout(ust);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_ana->addWidget(DBGrid1, 1);
    Liste = new BoundQueryModel(this);
    m_dugmeler = new QHBoxLayout;
    m_dugmeler->addStretch(1);
    BtnSec = new QPushButton(QStringLiteral("&Seç"), this);
    BtnSec->setObjectName(QStringLiteral("BtnSec"));
    BtnSec->setVisible(false);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    m_dugmeler->addWidget(BtnSec);
    m_dugmeler->addWidget(BtnKapat);
    m_ana->addLayout(m_dugmeler);
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &KodListeFormu::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Double click acts like Enter on the grid: a pick in mode 1, otherwise the duzenle callback
    // when one is set.
    connect(DBGrid1, &QTableView::doubleClicked, this, Guarded([this] {
        if (m_mod == 1)
            BtnSecClick();
        else if (duzenle)
            Guard(duzenle);
    }));
    DBGrid1->installEventFilter(this);
    for (QPushButton* b : {BtnSec, BtnKapat})
        b->setAutoDefault(false);
    resize(640, 460);
}

void KodListeFormu::modAyarla(int mod)
{
    // Mode 2 is folded into 1, so both pick, and Seç is shown only while picking.
    m_mod = mod == 2 ? 1 : mod;
    BtnSec->setVisible(m_mod == 1);
}

QPushButton* KodListeFormu::dugme(const QString& ad, const QString& baslik, std::function<void()> tiklama)
{
    auto* b = new QPushButton(baslik, this);
    b->setObjectName(ad);
    b->setAutoDefault(false);
    // count() - 2 places the button just before Seç and Kapat, the last two items, so extra
    // buttons keep the order they were added in.
    m_dugmeler->insertWidget(m_dugmeler->count() - 2, b);
    connect(b, &QPushButton::clicked, this, Guarded([this, tiklama] { Guard(tiklama); }));
    return b;
}


void KodListeFormu::kayitGezgini()
{
    const struct {
        const char* ad;
        const char* metin;
        const char* ipucu;
        std::function<int(int, int)> satir; // of the current row and the row count
    } dugmeler[] = {
        {"NavIlk", "|<", "İlk Kayıt", [](int, int) { return 0; }},
        {"NavOnceki", "<", "Önceki Kayıt", [](int r, int) { return std::max(r - 1, 0); }},
        {"NavSonraki", ">", "Sonraki Kayıt", [](int r, int n) { return std::min(r + 1, n - 1); }},
        {"NavSon", ">|", "Son Kayıt", [](int, int n) { return n - 1; }},
    };
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(dugmeler[i].ad));
        b->setText(QString::fromLatin1(dugmeler[i].metin));
        b->setToolTip(QString::fromUtf8(dugmeler[i].ipucu));
        // Inserting at 0..3 keeps the four buttons in table order, to the left of everything
        // already in the row, including the stretch.
        m_dugmeler->insertWidget(i, b);
        // With no current row the row is -1: Önceki gives max(-2, 0) = 0 and Sonraki gives min(0,
        // n - 1) = 0, so both land on the first row.
        connect(b, &QToolButton::clicked, this, Guarded([this, git = dugmeler[i].satir] {
                    // Reading every row first makes n the whole list's count, so Son reaches the
                    // real last row.
                    Liste->fetchAll();
                    const int n = Liste->rowCount();
                    if (n > 0)
                        DBGrid1->setCurrentIndex(satir(git(DBGrid1->currentIndex().row(), n)));
                }));
    }
}

void KodListeFormu::sorguAyarla(const QString& sql, const QString& anahtar, const QString& siralama,
                                const ListeAyari& ayar)
{
    m_sql = sql;
    m_anahtar = anahtar;
    m_siralama = siralama;
    ListeHazirla(DBGrid1, Liste, ayar);
    BaslikSiralama(DBGrid1, Liste, [this](const QString& alan, bool azalan) {
        // mid(9) drops the leading "ORDER BY ", because listeyiAc adds that keyword itself; the
        // search condition is kept, so a sort re-reads the same filtered list.
        m_siralama = SiralamaIfadesi(Liste, alan, azalan, m_anahtar).mid(9);
        Guard([this] { listeyiAc(); });
    });
}

void KodListeFormu::aramaAyarla(const QString& kosul, const QVariantMap& degerler)
{
    m_arama = kosul;
    m_aramaDegerleri = degerler;
}

void KodListeFormu::listeyiAc()
{
    // The search text is appended straight after the statement and before ORDER BY, so it has to
    // fit there, as the " AND " condition aramaAyarla expects.
    Liste->setStatement(m_db, m_sql + m_arama + QStringLiteral(" ORDER BY ") + m_siralama, m_aramaDegerleri);
    Liste->setOrderKeys({m_anahtar});
    Liste->open();
    KolonlariSigdir(DBGrid1);
    if (Liste->rowCount() > 0)
        DBGrid1->setCurrentIndex(satir(0));
}

void KodListeFormu::yenileVeGit(const QString& deger, const QVariantMap& ayrica)
{
    listeyiAc();
    Liste->fetchAll();
    const auto tutar = [this](int r, const QString& alan, const QVariant& v) {
        return gevsek(Liste->index(r, Liste->columnOf(alan)).data(Qt::EditRole).toString()) == gevsek(v.toString());
    };
    // ilk keeps the first key match as a fallback. A later match that also holds every ayrica
    // field wins and ends the scan; with an empty ayrica, all_of is true, so the first key match
    // is taken.
    int ilk = -1;
    for (int r = 0; r < Liste->rowCount(); ++r) {
        if (!tutar(r, m_anahtar, deger))
            continue;
        if (ilk < 0)
            ilk = r;
        if (std::all_of(ayrica.keyValueBegin(), ayrica.keyValueEnd(),
                        [&](const auto& a) { return tutar(r, a.first, a.second); })) {
            ilk = r;
            break;
        }
    }
    if (ilk >= 0)
        DBGrid1->setCurrentIndex(satir(ilk));
}

bool KodListeFormu::basiylaBul(const QString& alan, const QString& metin)
{
    const int c = Liste->columnOf(alan);
    // A field the list lacks finds nothing rather than reading column -1.
    if (c < 0)
        return false;
    Liste->fetchAll();
    const QString aranan = gevsek(metin);
    for (int r = 0; r < Liste->rowCount(); ++r)
        if (gevsek(Liste->index(r, c).data(Qt::EditRole).toString()).startsWith(aranan)) {
            DBGrid1->setCurrentIndex(satir(r, c));
            return true;
        }
    return false;
}

QModelIndex KodListeFormu::satir(int row, int column) const
{
    // The grid may show the list through a model of its own (cells typed in
    // place); its rows are the list's.
    return DBGrid1->model()->index(row, column);
}

QVariant KodListeFormu::deger(const QString& alan) const
{
    const int r = DBGrid1->currentIndex().row();
    const int c = Liste->columnOf(alan);
    if (r < 0 || c < 0)
        return {};
    // The grid's current row is read from Liste directly, which holds because the grid's rows are
    // the list's.
    return Liste->index(r, c).data(Qt::EditRole);
}

void KodListeFormu::BtnSecClick()
{
    if (m_mod != 1 || DBGrid1->currentIndex().row() < 0)
        return;
    // A pick closes the list: a row being typed is asked about first.
    if (!kapanisSorusu())
        return;
    secim = deger(m_anahtar);
    accept();
}

bool KodListeFormu::yaziTusu(QKeyEvent* k)
{
    static constexpr int kEnUzun = 36;
    switch (k->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
        m_yazi.clear();
        // Returning false lets the grid still move with these keys.
        return false;
    case Qt::Key_Escape:
        // With nothing typed, Esc is left to the dialog's own Esc handling.
        if (m_yazi.isEmpty())
            return false;
        m_yazi.clear();
        return true;
    case Qt::Key_Backspace:
        m_yazi.chop(1);
        break;
    default: {
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // Past 36 characters the text restarts with the new keystroke instead of growing.
        if (m_yazi.size() + t.size() > kEnUzun)
            m_yazi.clear();
        m_yazi += t;
    }
    }
    // Each failing last character is dropped and the shorter text searched again: if "AB" found a
    // row and "ABX" finds none, the text goes back to "AB" and that row is found again.
    while (!m_yazi.isEmpty() && !basiylaBul(m_yaziAlani, m_yazi))
        m_yazi.chop(1);
    return true;
}

bool KodListeFormu::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid1 && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        m_yazi.clear();
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Return and Enter never go to the typed search, so they keep picking or editing below.
        if (!m_yaziAlani.isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
            bool islendi = false;
            Guard([&] { islendi = yaziTusu(k); });
            if (islendi)
                return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (m_mod == 1)
                BtnSecClick();
            else if (duzenle)
                Guard(duzenle);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tornaly::stock
