/*
 * Edits the stall table (code, section, lift flag) directly in a grid and writes a row back as
 * soon as one of its cells changes. m_kayitli runs parallel to the grid rows and holds each row's
 * stored code, empty for a row that was added but not yet written. The code cell carries the
 * version the row was read at, and both follow the rows when the user sorts. m_dolduruluyor is
 * raised while the code itself fills cells, so those edits are not written. Each write or delete
 * reloads the whole list from the table and reselects the stall just written.
 */
#include "workshop/planning/forms/StolBr.h"

#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "util/Utf8.h"
#include "db/Dialect.h"
#include "workshop/planning/Planlama.h"
#include "workshop/vehicles/RecordIo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using text::S;
// The code cell's role that holds the version (KAYIT_SURUM) the stall was read at.
constexpr int SurumRolu = Qt::UserRole + 1;
}

TFormStolBr::TFormStolBr(SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormStolBr"));
    setWindowTitle(QStringLiteral("STALL KAYIT"));
    // The mode is kept only as the window's tag property.
    setProperty("tag", mode);
    EdAranan = new QLineEdit(this);
    EdAranan->setObjectName(QStringLiteral("EdAranan"));
    EdAranan->setMaxLength(4);
    EdAranan->installEventFilter(this);
    Grid = new QTableWidget(0, 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({S("Stall Kodu"), S("Bölümü"), S("Lifti Var mı?")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->installEventFilter(this);
    // When the user sorts, the callback reorders m_kayitli by the previous order, so its entries
    // stay aligned with the visible rows.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_kayitli, eskiSira); });
    BtnYeni = new QPushButton(S("Yeni Kayıt"), this);
    BtnYeni->setObjectName(QStringLiteral("BtnYeni"));
    BtnSil = new QPushButton(S("Kayıt Sil"), this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnKapat = new QPushButton(S("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    // No button is an auto-default, so Enter in the grid or the search box presses none of them.
    for (QPushButton* b : {BtnYeni, BtnSil, BtnKapat})
        b->setAutoDefault(false);

    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* lbl = new QLabel(S("&Aranan Kod"), this);
    lbl->setBuddy(EdAranan);
    ust->addWidget(lbl);
    ust->addWidget(EdAranan);
    ust->addStretch(1);
    lay->addLayout(ust);
    lay->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    alt->addWidget(BtnYeni);
    alt->addWidget(BtnSil);
    alt->addStretch(1);
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);

    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormStolBr::BtnYeniClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormStolBr::BtnSilClick));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    connect(EdAranan, &QLineEdit::textEdited, this, Guarded(this, &TFormStolBr::EdArananChange));
    connect(Grid, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { hucreDegisti(r, c); }));
    auto* sil = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Del")), this);
    connect(sil, &QShortcut::activated, this, Guarded(this, &TFormStolBr::BtnSilClick));
    yenile();
    resize(460, 480);
}

void TFormStolBr::yenile(const QString& git)
{
    const QList<QVariantMap> rows = ReadRows(m_db, QStringLiteral("SELECT STOLKOD, BOLUMU, LIFTVARMI, KAYIT_SURUM FROM STOL ORDER BY STOLKOD"));
    // Raised before the cells are replaced, so the cellChanged signals they raise write nothing.
    m_dolduruluyor = true;
    SiralamayiBirak(Grid);
    Grid->setRowCount(int(rows.size()));
    m_kayitli.clear();
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap& r = rows.at(i);
        m_kayitli << Trimmed(r, "STOLKOD");
        auto* kod = new QTableWidgetItem(Trimmed(r, "STOLKOD"));
        kod->setData(SurumRolu, KayitSurumuOku(r.value(QStringLiteral("KAYIT_SURUM"))));
        // A stored stall's code cell is read-only, so a stored code is never renamed; only new
        // rows get an editable code.
        kod->setFlags(kod->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(i, KKod, kod);
        Grid->setItem(i, KBolum, new QTableWidgetItem(Trimmed(r, "BOLUMU")));
        auto* lift = new QTableWidgetItem(Trimmed(r, "LIFTVARMI"));
        // The lift cell is never edited in place; eventFilter turns a typed key into its value
        // through liftTusu.
        lift->setFlags(lift->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(i, KLift, lift);
        // The row whose code matches git becomes current, so after a save the cursor stays on the
        // stall just written.
        if (!git.isEmpty() && m_kayitli.last() == git)
            Grid->setCurrentCell(i, KKod);
    }
    // Opened (or read again without a stall to go to) on the first row, so "Kayıt Sil" has its row.
    if (Grid->currentRow() < 0 && Grid->rowCount() > 0)
        Grid->setCurrentCell(0, KKod);
    m_dolduruluyor = false;
}

void TFormStolBr::satiriYaz(int satir)
{
    // The code goes through StolKodu; a row whose code is missing or comes out empty, such as a
    // new row not yet typed, is not written.
    const QString kod = Grid->item(satir, KKod) ? StolKodu(Grid->item(satir, KKod)->text()) : QString();
    if (kod.isEmpty())
        return;
    const QString bolum = Grid->item(satir, KBolum) ? Grid->item(satir, KBolum)->text() : QString();
    const QString lift = Grid->item(satir, KLift) ? Grid->item(satir, KLift)->text() : QString();
    // A row counts as new when it has no stored code; m_kayitli.value also gives an empty string
    // for an index past its end.
    const bool yeni = m_kayitli.value(satir).isEmpty();
    // The version the row was read at travels with its code cell when the list is sorted.
    StolKaydet(m_db, kod, bolum, lift, yeni,
               yeni ? YeniKayitSurumu : KayitSurumuOku(Grid->item(satir, KKod)->data(SurumRolu)));
    // Reloading after the save reads the row's stored version into its code cell, so the next
    // change to the same row is sent with that version.
    yenile(kod);
}

void TFormStolBr::hucreDegisti(int satir, int kolon)
{
    if (m_dolduruluyor)
        return;
    // An edit in any column writes the whole row.
    Q_UNUSED(kolon);
    satiriYaz(satir);
}

void TFormStolBr::liftTusu(int satir, const QString& tus)
{
    if (satir < 0 || satir >= Grid->rowCount() || tus.isEmpty())
        return;
    // The flag keeps setText from writing through cellChanged, so the row is written only once, by
    // the explicit call below.
    m_dolduruluyor = true;
    if (!Grid->item(satir, KLift))
        Grid->setItem(satir, KLift, new QTableWidgetItem);
    Grid->item(satir, KLift)->setText(LiftHarfi(tus));
    m_dolduruluyor = false;
    satiriYaz(satir);
}

bool TFormStolBr::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // In the lift column, any key with visible text except Backspace sets the lift through
        // liftTusu and is consumed, so no editor opens.
        if (Grid->currentColumn() == KLift && k->key() != Qt::Key_Backspace && !k->text().trimmed().isEmpty()) {
            const int satir = Grid->currentRow();
            Guard([&] { liftTusu(satir, k->text()); });
            return true;
        }
    }
    if (o == EdAranan && e->type() == QEvent::KeyPress) {
        // The arrows in the search box walk the list.
        const int tus = static_cast<QKeyEvent*>(e)->key();
        if ((tus == Qt::Key_Down || tus == Qt::Key_Up) && Grid->rowCount() > 0) {
            // The current row moves one step and is clamped to the list; with no current row (-1),
            // Up gives qBound(0, -2, n-1) = 0, and the column is kept, or 0 when there is none.
            const int r = qBound(0, Grid->currentRow() + (tus == Qt::Key_Down ? 1 : -1), Grid->rowCount() - 1);
            Grid->setCurrentCell(r, qMax(0, Grid->currentColumn()));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFormStolBr::BtnYeniClick()
{
    // The appended row's cells are set under the fill flag, so nothing is written until a code is
    // typed into the opened editor; its lift starts as E and its empty m_kayitli entry marks it
    // new.
    m_dolduruluyor = true;
    const int i = Grid->rowCount();
    Grid->insertRow(i);
    m_kayitli << QString();
    Grid->setItem(i, KKod, new QTableWidgetItem);
    Grid->setItem(i, KBolum, new QTableWidgetItem);
    auto* lift = new QTableWidgetItem(QStringLiteral("E"));
    lift->setFlags(lift->flags() & ~Qt::ItemIsEditable);
    Grid->setItem(i, KLift, lift);
    m_dolduruluyor = false;
    Grid->setCurrentCell(i, KKod);
    Grid->editItem(Grid->item(i, KKod));
}

void TFormStolBr::BtnSilClick()
{
    const int i = Grid->currentRow();
    if (Grid->rowCount() == 0 || i < 0)
        return;
    // Only an explicit Yes deletes; No, Cancel and closing the box leave the stall alone, and No
    // is the default button.
    if (Messages().show(MsgIcon::Confirmation, S("Kayıt Silinsin mi?"), MsgYes | MsgNo | MsgCancel, MsgNo, QString())
        != MsgYes)
        return;
    const QString kod = m_kayitli.value(i);
    // A row that was never written has nothing to delete, so reloading simply drops it from the
    // grid.
    if (kod.isEmpty()) {
        yenile();
        return;
    }
    StolSil(m_db, kod);
    yenile();
}

void TFormStolBr::EdArananChange()
{
    // The first code at or after the typed one, in whatever order the list is shown.
    const auto ilk = [this](const QString& aranan) {
        // Picks the smallest stored code not below the typed text by scanning m_kayitli rather
        // than the grid, so sorting does not change the result; with A1, B2 and B5 and B3 typed,
        // B5 is found. Rows not yet written are skipped.
        int hedef = -1;
        for (int i = 0; i < m_kayitli.size(); ++i)
            if (!m_kayitli.at(i).isEmpty() && m_kayitli.at(i) >= aranan
                && (hedef < 0 || m_kayitli.at(i) < m_kayitli.at(hedef)))
                hedef = i;
        return hedef;
    };
    // Turkish upper-casing turns a typed i into İ, while the plain toUpper below turns it into I.
    const QString aranan = Dialect::turkishUpper(EdAranan->text().trimmed());
    int hedef = ilk(aranan);
    // Codes kept from before hold a plain "I": a code beginning with the
    // plain upper-case spelling is found when none begins with the Turkish one.
    const QString duz = EdAranan->text().trimmed().toUpper();
    if (duz != aranan) {
        const int d = ilk(duz);
        // The plain match replaces the Turkish one only when it really begins with the plain text
        // and the Turkish match is missing or does not begin with the Turkish text; a stored IS1
        // is found for typed is even though İS sorts after every ASCII code.
        if (d >= 0 && m_kayitli.at(d).startsWith(duz) && (hedef < 0 || !m_kayitli.at(hedef).startsWith(aranan)))
            hedef = d;
    }
    // When no code is at or after the typed one, the current row stays where it was.
    if (hedef >= 0)
        Grid->setCurrentCell(hedef, KKod);

}

void StolSec(SessionContext& ctx, int mode, QWidget* owner)
{
    TFormStolBr f(ctx, mode, owner);
    RunModal(f);
}

} // namespace tornaly::workshop
