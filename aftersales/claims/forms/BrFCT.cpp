/*
 * A list window for one claim code type that loads that type's CLKODTIP rows into a grid and
 * selects a row as the user types a code or name. A modal card, HasarKodKartGir, adds a code or
 * renames the current one. After a save or a delete, ac reloads the grid and makes the saved code
 * current. Each action runs through Guarded, so refusals and errors reach the window's guard.
 * HasarKodSec opens the list without blocking and frees it when it closes.
 */
#include "aftersales/claims/forms/BrFCT.h"
#include "db/Dialect.h"
#include "controls/Arayuz.h"
#include "controls/ColorButton.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"

#include "aftersales/claims/HasarKod.h"
#include "connection/DialogRunner.h"
#include "sql/SqlHelpers.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::aftersales {

TFormFctBr::TFormFctBr(SessionContext& ctx, int tip, QWidget* parent) : QDialog(parent), m_ctx(ctx), m_tip(tip)
{
    setObjectName(QStringLiteral("FormFctBr"));
    setWindowTitle(HasarKodCaption(tip));
    resize(560, 480);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new BoundQueryModel(this);
    m_model->setCaptions({QStringLiteral("Kodu"), QStringLiteral("Açıklama")});
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);
    EdKod = new QLineEdit(this);
    EdKod->setObjectName(QStringLiteral("EdKod"));
    EdAd = new QLineEdit(this);
    EdAd->setObjectName(QStringLiteral("EdAd"));
    const auto button = [this](QPushButton*& b, const QString& t, const char* n) {
        b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(n));
        // No button is auto-default, so Enter in a search box reaches that box's returnPressed
        // handler instead of pressing a button.
        b->setAutoDefault(false);
    };
    button(BtnYeni, QStringLiteral("Yeni Kayıt"), "BtnYeni");
    button(BtnDegistir, QStringLiteral("&Değiştir"), "BtnDegistir");
    button(BtnSil, QStringLiteral("Kayıt Sil"), "BtnSil");
    button(BtnKapat, QStringLiteral("Kapat"), "BtnKapat");
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Kodu"), this));
    search->addWidget(EdKod);
    search->addWidget(new QLabel(QStringLiteral("Adı"), this));
    search->addWidget(EdAd);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnYeni, BtnDegistir, BtnSil})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(search);
    lay->addWidget(Grid, 1);
    lay->addLayout(buttons);
    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormFctBr::BtnYeniClick));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormFctBr::BtnDegistirClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormFctBr::BtnSilClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    EnterIleCiftTikla(Grid);
    connect(Grid, &QTableView::doubleClicked, this, Guarded(this, &TFormFctBr::BtnDegistirClick));
    connect(EdKod, &QLineEdit::textEdited, this, Guarded(this, &TFormFctBr::EdKodChange));
    connect(EdAd, &QLineEdit::textEdited, this, Guarded(this, &TFormFctBr::EdAdChange));
    connect(EdKod, &QLineEdit::returnPressed, this, Guarded([this] { aramaEnter(0, EdKod); }));
    connect(EdAd, &QLineEdit::returnPressed, this, Guarded([this] { aramaEnter(1, EdAd); }));
    // The filter takes arrow keys in the two search boxes and Insert on "Yeni Kayıt"; see
    // eventFilter.
    for (QObject* o : {static_cast<QObject*>(EdKod), static_cast<QObject*>(EdAd), static_cast<QObject*>(BtnYeni)})
        o->installEventFilter(this);
    ac();
}

int TFormFctBr::rowCount() const
{
    return m_model->rowCount();
}

QString TFormFctBr::currentKod() const
{
    const QModelIndex i = Grid->currentIndex();
    // Column 0 is CC_KOD in ac's query; the result is empty when no row is current.
    return i.isValid() ? m_model->record(i.row()).value(0).toString() : QString();
}

void TFormFctBr::ac(const QString& gidilecek)
{
    // The grid is reloaded in full, sorted by code, each time a code is saved or deleted.
    m_model->setStatement(m_ctx.Database1,
                          QStringLiteral("SELECT CC_KOD, CC_AD FROM CLKODTIP WHERE CC_TIP = :TIP ORDER BY CC_KOD"),
                          {{QStringLiteral("TIP"), m_tip}});
    m_model->open();
    // Every row is fetched so that the row scans here and in the search handlers see the whole
    // list, not only the first batch.
    m_model->fetchAll();
    // The row whose code equals `gidilecek` becomes current, and otherwise the first row; an empty
    // list leaves no current row.
    int row = m_model->rowCount() ? 0 : -1;
    for (int r = 0; !gidilecek.isEmpty() && r < m_model->rowCount(); ++r)
        if (m_model->record(r).value(0).toString() == gidilecek)
            row = r;
    if (row >= 0)
        Grid->setCurrentIndex(m_model->index(row, 0));
}

// Enter in a search box changes the current row when its column `kolon`
// holds the typed text, else moves to the grid.
void TFormFctBr::aramaEnter(int kolon, const QLineEdit* kutu)
{
    const QModelIndex i = Grid->currentIndex();
    const QString deger = i.isValid() ? m_model->record(i.row()).value(kolon).toString() : QString();
    // Enter opens the card only when the current row already matches the box. If "C1" is typed and
    // EdKodChange has moved to "C10", the values differ, so focus moves to the grid instead.
    if (!deger.isEmpty() && deger.trimmed() == kutu->text().trimmed())
        BtnDegistirClick();
    else
        Grid->setFocus();
}

void TFormFctBr::satiraGit(int adim)
{
    // A move past either end is ignored. With no current row, the row is -1, so Down goes to row
    // 0.
    const int row = Grid->currentIndex().row() + adim;
    if (row >= 0 && row < m_model->rowCount())
        Grid->setCurrentIndex(m_model->index(row, 0));
}

// The arrows in a search box move to the previous and next row; Insert on
// "Yeni Kayıt" opens the card for a new code.
bool TFormFctBr::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (o == BtnYeni && key == Qt::Key_Insert) {
        Guarded(this, &TFormFctBr::BtnYeniClick)();
        return true;
    }
    if (o != BtnYeni && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // Returning true keeps the arrow key from reaching the line edit.
        satiraGit(key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Moves to the nearest code (or the first name that starts with the text, ignoring case).
void TFormFctBr::EdKodChange()
{
    const QString t = EdKod->text();
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->record(r).value(0).toString() >= t) {
            Grid->setCurrentIndex(m_model->index(r, 0));
            return;
        }
}

void TFormFctBr::EdAdChange()
{
    // Both sides are upper-cased with Turkish rules, so "ışık" finds "IŞIK" as a prefix; empty
    // text selects the first row.
    const QString t = Dialect::turkishUpper(EdAd->text());
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (Dialect::turkishUpper(m_model->record(r).value(1).toString()).startsWith(t)) {
            Grid->setCurrentIndex(m_model->index(r, 0));
            return;
        }
}

bool TFormFctBr::kart(bool yeni)
{
    const QModelIndex i = Grid->currentIndex();
    // Changing needs a current row; with none, kod is empty and nothing opens.
    const QString kod = yeni || !i.isValid() ? QString() : m_model->record(i.row()).value(0).toString();
    const QString ad = yeni || !i.isValid() ? QString() : m_model->record(i.row()).value(1).toString();
    if (!yeni && kod.isEmpty())
        return false;
    const QString saved = HasarKodKartGir(m_ctx, m_tip, kod, ad, yeni, this);
    // An empty result means the card was cancelled, and the grid keeps its rows and position.
    if (saved.isEmpty())
        return false;
    ac(saved);
    Grid->setFocus();
    return true;
}

void TFormFctBr::BtnYeniClick() { kart(true); }
void TFormFctBr::BtnDegistirClick() { kart(false); }

void TFormFctBr::BtnSilClick()
{
    const QString kod = currentKod();
    // HasarKodSil asks first, and the grid is reloaded only after a delete, which leaves the first
    // row current.
    if (!kod.isEmpty() && HasarKodSil(m_ctx.Database1, m_tip, kod))
        ac();
}

QString HasarKodKartGir(SessionContext& ctx, int tip, const QString& kod, const QString& ad, bool yeni, QWidget* parent)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("FormFCTSakla"));
    d.setWindowTitle(QStringLiteral("Hasar Kodları"));
    auto* edKod = new QLineEdit(kod, &d);
    edKod->setObjectName(QStringLiteral("EdKod"));
    // A changed code cannot be edited because HasarKodSakla updates the row keyed by its code and
    // changes only the name.
    edKod->setReadOnly(!yeni);
    edKod->setMaxLength(15); // CLKODTIP.CC_KOD
    auto* edAd = new QLineEdit(ad, &d);
    edAd->setObjectName(QStringLiteral("EdAd"));
    edAd->setMaxLength(50); // CLKODTIP.CC_AD
    // The card's commands are colour buttons.
    auto* sakla = new TColorButton(&d);
    sakla->setText(QStringLiteral("&Sakla"));
    sakla->setObjectName(QStringLiteral("BtnSakla"));
    auto* vazgec = new TColorButton(&d);
    vazgec->setText(QStringLiteral("&Vazgeç"));
    vazgec->setObjectName(QStringLiteral("BtnVazgec"));
    auto* fl = new QFormLayout(&d);
    fl->addRow(QStringLiteral("Kodu"), edKod);
    fl->addRow(QStringLiteral("Adı"), edAd);
    auto* b = new QHBoxLayout;
    b->addWidget(sakla);
    b->addWidget(vazgec);
    fl->addRow(b);
    QString sonuc;
    QObject::connect(vazgec, &QAbstractButton::clicked, &d, &QDialog::reject); // unguarded: ui only
    // `sonuc` is captured by reference and read after the modal loop ends.
    QObject::connect(sakla, &QAbstractButton::clicked, &d, Guarded([&] {
        try {
            sonuc = HasarKodSakla(ctx.Database1, tip, edKod->text(), edAd->text(), yeni);
        } catch (const IslemReddi& e) {
            // The duplicate refusal is shown here and the card stays open so the code can be
            // changed. Other refusals, such as an empty code, are rethrown to the Guarded wrapper.
            if (e.text() != AyniKodluKayitVar())
                throw;
            Messages().show(MsgIcon::Warning, e.text(), MsgCancel, MsgCancel, QString());
            return;
        }
        // HasarKodSakla returns a trimmed, non-empty code or throws, so a normal return always
        // closes the card as accepted.
        if (!sonuc.isEmpty())
            d.accept();
    }));
    if (RunModal(d) != QDialog::Accepted)
        return {};
    return sonuc;
}

void HasarKodSec(SessionContext& ctx, int tip, QWidget* parent)
{
    auto* f = new TFormFctBr(ctx, tip, parent);
    // The list is not modal; it is freed when it closes, and its parent owns it until then.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

} // namespace tornaly::aftersales
