/*
 * Lists warranty claims so they can be filtered, edited, deleted and picked, and offers a small
 * choice between a work order's existing claims and a new one. TFormClaimBr keeps its filter in
 * m_sorgu. Each filter action first changes m_sorgu and then calls ac(), which re-runs the
 * statement on the BoundQueryModel, refreshes the count caption and puts a current row back.
 * modKur fixes the filters for a mode and runs from the constructor and again whenever a kept
 * window is reused. ClaimListeSec runs a fresh list modally; ClaimListeGoster keeps one static
 * window per SessionContext. TFormClaimTipSec answers a claim number, -1 for a new claim or -2
 * when cancelled.
 */
#include "aftersales/claims/forms/brClaim.h"
#include "controls/Arayuz.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"

#include "aftersales/claims/Claims.h"
#include "aftersales/claims/forms/Claimvarnek.h"
#include "workshop/workorders/forms/IEBr.h"

#include "connection/DialogRunner.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlRecord>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::aftersales {

namespace {
// The footer's display format: a caption, a blank and the count's number format.
QString sayiOzeti(const QString& bicim, double n)
{
    // The caption is split at its last blank: everything up to and including it stays literal, the
    // rest is the number format. With "Kayıt Sayısı= ,0" and 1000 rows, the literal part is "Kayıt
    // Sayısı= " and ",0" formats the count, giving "Kayıt Sayısı= 1.000". Without a blank,
    // lastIndexOf gives -1, the literal part is empty and the whole string becomes the format.
    const qsizetype bosluk = bicim.lastIndexOf(QLatin1Char(' '));
    return bicim.left(bosluk + 1) + FormatMoney(n, bicim.mid(bosluk + 1));
}
} // namespace
namespace {

using workshop::BosTarih;
using workshop::BosTarihEdit;

// A caption whose underlined letter moves to its field.
QLabel* buddyLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    // setBuddy makes the label's Alt mnemonic move focus to the given field, so "Du&rum" reaches
    // RgDurum and "&Talep No" reaches EdClaimNo.
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// It returns the same pointer so a widget can be created and named in one expression; callers and
// tests find children by these object names, as with findChild on "BtnIsemriSec".
template <typename T> T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// The object name "FormClaimBr" is what the main window's menu test sees on the dialog it opens.
TFormClaimBr::TFormClaimBr(SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormClaimBr"));
    setWindowTitle(QStringLiteral("GARANTİ TALEP LİSTESİ"));
    resize(1100, 600);
    // The order of these items is the order of ClaimListeFiltre::Durum: BtnFiltreleClick casts the
    // current index straight to the enum, and modKur selects index 1 and 0 by number. A new item
    // must therefore go where the enum expects it.
    RgDurum = named(new QComboBox(this), "RgDurum");
    RgDurum->addItems({QStringLiteral("Tümü"), QStringLiteral("Onaylandı"), QStringLiteral("Red"),
                       QStringLiteral("Onay Bekliyor"), QStringLiteral("Gönderilmedi")});
    // Like RgDurum, the index is cast to ClaimListeFiltre::Fatura, so index 1 is the uninvoiced
    // choice that modes 2 and 3 select.
    RgFatura = named(new QComboBox(this), "RgFatura");
    RgFatura->addItems({QStringLiteral("Tümü"), QStringLiteral("Faturalanmayanlar"), QStringLiteral("Faturalananlar")});
    // Only index 1 has a meaning in the code: it sets teslimTarihi, so the date range then applies
    // to the delivery date instead of the repair date.
    RgTarih = named(new QComboBox(this), "RgTarih");
    RgTarih->addItems({QStringLiteral("Tamir Trh"), QStringLiteral("Teslim Trh")});
    DtBas = BosTarihEdit(this, "DtBas");
    DtSon = BosTarihEdit(this, "DtSon");
    EdClaimNo = named(new QLineEdit(this), "EdClaimNo");
    EdIsemriNo = named(new QLineEdit(this), "EdIsemriNo");
    BtnIsemriSec = named(new QPushButton(QStringLiteral("..."), this), "BtnIsemriSec");
    BtnIsemriSec->setFixedWidth(28);
    BtnFiltrele = named(new QPushButton(QStringLiteral("Filtrele"), this), "BtnFiltrele");
    BtnFiltreKaldir = named(new QPushButton(QStringLiteral("&Filtre Kaldır"), this), "BtnFiltreKaldir");
    BtnDuzenle = named(new QPushButton(QStringLiteral("&Düzenle"), this), "BtnDuzenle");
    BtnSil = named(new QPushButton(QStringLiteral("Si&l"), this), "BtnSil");
    BtnSec = named(new QPushButton(QStringLiteral("&Seç"), this), "BtnSec");
    BtnKapat = named(new QPushButton(QStringLiteral("&Kapat"), this), "BtnKapat");
    // One whole row is current at a time and nothing is edited in place; currentNo and currentRow
    // read the current row through Grid->currentIndex().
    Grid = named(new QTableView(this), "Grid");
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LblSayi = named(new QLabel(this), "LblSayi");
    m_model = new BoundQueryModel(this);
    SetSayiAlanlari(*m_model, {QStringLiteral("CL_CLAIMNO"), QStringLiteral("CL_KM")});
    m_model->setCaptions(ClaimListeSorgu::captions());
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);

    auto* filt = new QGridLayout;
    filt->addWidget(buddyLabel(this, QStringLiteral(" Du&rum "), RgDurum), 0, 0);
    filt->addWidget(RgDurum, 0, 1);
    filt->addWidget(new QLabel(QStringLiteral("Fatura Durumu"), this), 0, 2);
    filt->addWidget(RgFatura, 0, 3);
    filt->addWidget(new QLabel(QStringLiteral("Tarih Filtre"), this), 0, 4);
    filt->addWidget(RgTarih, 0, 5);
    filt->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), this), 0, 6);
    filt->addWidget(DtBas, 0, 7);
    filt->addWidget(DtSon, 0, 8);
    filt->addWidget(BtnFiltrele, 0, 9);
    filt->addWidget(BtnFiltreKaldir, 0, 10);
    filt->addWidget(buddyLabel(this, QStringLiteral("&Talep No"), EdClaimNo), 1, 0);
    filt->addWidget(EdClaimNo, 1, 1);
    filt->addWidget(buddyLabel(this, QStringLiteral("İş&emri No"), EdIsemriNo), 1, 2);
    filt->addWidget(EdIsemriNo, 1, 3);
    filt->addWidget(BtnIsemriSec, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LblSayi);
    buttons->addStretch();
    for (QPushButton* b : {BtnDuzenle, BtnSil, BtnSec, BtnKapat})
        buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filt);
    lay->addWidget(Grid, 1);
    lay->addLayout(buttons);

    // Every action except closing goes through Guarded; closing needs no guard because it only
    // rejects the dialog.
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormClaimBr::BtnFiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormClaimBr::BtnFiltreKaldirClick));
    connect(EdClaimNo, &QLineEdit::returnPressed, this, Guarded(this, &TFormClaimBr::EdClaimNoReturn));
    connect(EdIsemriNo, &QLineEdit::returnPressed, this, Guarded(this, &TFormClaimBr::EdIsemriNoReturn));
    connect(BtnIsemriSec, &QPushButton::clicked, this, Guarded(this, &TFormClaimBr::BtnIsemriSecClick));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded(this, &TFormClaimBr::BtnDuzenleClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormClaimBr::BtnSilClick));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormClaimBr::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // With this, Enter on a row works like a double click, and the double click is connected to
    // BtnSecClick below, so Enter picks the claim.
    EnterIleCiftTikla(Grid);
    connect(Grid, &QTableView::doubleClicked, this, Guarded(this, &TFormClaimBr::BtnSecClick));

    // modKur already sets the statement and opens the model through ac() or BtnFiltreleClick, so
    // the columns named here are known when they are hidden.
    modKur(mode);
    Grid->setColumnHidden(m_model->columnOf(QStringLiteral("CL_DISSNO")), true);
    Grid->setColumnHidden(m_model->columnOf(QStringLiteral("CL_SAYFA")), true);
}

void TFormClaimBr::modKur(int mode)
{
    // Modes 2 and 3 lock the status and invoice filters. Filter removal stays possible in mode 3
    // and is disabled only in mode 2, where the list must keep showing approved, uninvoiced
    // claims.
    const bool kilitli = mode == 2 || mode == 3;
    RgDurum->setEnabled(!kilitli);
    RgFatura->setEnabled(!kilitli);
    BtnFiltreKaldir->setEnabled(mode != 2);
    // The previous pick is cleared, so a window reused by ClaimListeGoster never reports the claim
    // chosen in an earlier call.
    m_secilen = -1;
    // Mode 2 applies "Onaylandı" with "Faturalanmayanlar"; mode 3 applies "Tümü" with
    // "Faturalanmayanlar". Any other mode runs ac() on whatever m_sorgu already holds, which for a
    // new window is its initial state.
    if (mode == 2) {
        RgDurum->setCurrentIndex(1);
        RgFatura->setCurrentIndex(1);
        BtnFiltreleClick();
    } else if (mode == 3) {
        RgDurum->setCurrentIndex(0);
        RgFatura->setCurrentIndex(1);
        BtnFiltreleClick();
    } else {
        ac();
    }
}

// It returns an empty map when no row is current; ClaimListeGoster treats an empty map as no pick.
// The three values are read by column name from the model's record for the current row.
QVariantMap TFormClaimBr::currentRow() const
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return {};
    const QSqlRecord r = m_model->record(i.row());
    return {{QStringLiteral("CL_CLAIMNO"), r.value(QStringLiteral("CL_CLAIMNO"))},
            {QStringLiteral("CL_ISEMRI"), r.value(QStringLiteral("CL_ISEMRI"))},
            {QStringLiteral("CL_SASE"), r.value(QStringLiteral("CL_SASE"))}};
}

int TFormClaimBr::rowCount() const
{
    return m_model->rowCount();
}

// The -1 sentinel is safe because callers test `no < 0`, and ClaimListeGoster also requires a
// chosen number above 0.
double TFormClaimBr::currentNo() const
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return -1;
    return m_model->record(i.row()).value(QStringLiteral("CL_CLAIMNO")).toDouble();
}

// The statement is rebuilt from m_sorgu each time, so any filter change reaches the list only
// through this call.
void TFormClaimBr::ac(double gidilecek)
{
    m_model->setStatement(m_ctx.Database1, m_sorgu.sql(), m_sorgu.binds());
    m_model->open();
    // All rows are fetched before the count caption and the search loop below read rowCount.
    m_model->fetchAll();
    LblSayi->setText(sayiOzeti(QStringLiteral("Kayıt Sayısı= ,0"), m_model->rowCount()));
    Grid->resizeColumnsToContents();
    // The default is the first row, or -1 when the list is empty. The loop searches only when
    // gidilecek is positive, and the last matching row wins. For example, ac(42) after editing
    // claim 42 puts the cursor back on 42's row; if 42 is no longer listed, row 0 stays current.
    int row = m_model->rowCount() ? 0 : -1;
    for (int r = 0; gidilecek > 0 && r < m_model->rowCount(); ++r)
        if (m_model->record(r).value(QStringLiteral("CL_CLAIMNO")).toDouble() == gidilecek)
            row = r;
    if (row >= 0)
        Grid->setCurrentIndex(m_model->index(row, 0));
}

void TFormClaimBr::BtnFiltreleClick()
{
    ClaimListeFiltre f;
    // The combo indexes become enum values directly, so the combo item order must match
    // ClaimListeFiltre's enums.
    f.durum = ClaimListeFiltre::Durum(RgDurum->currentIndex());
    f.fatura = ClaimListeFiltre::Fatura(RgFatura->currentIndex());
    f.teslimTarihi = RgTarih->currentIndex() == 1;
    f.trh1 = BosTarih(DtBas);
    f.trh2 = BosTarih(DtSon);
    m_sorgu.filtrele(f);
    ac();
}

// filtreKaldir resets the query, and ac() then lists without the filter. The button is disabled in
// mode 2.
void TFormClaimBr::BtnFiltreKaldirClick()
{
    m_sorgu.filtreKaldir();
    ac();
}

void TFormClaimBr::EdClaimNoReturn()
{
    // Empty or blank input is ignored and the list stays as it is; otherwise the untrimmed text
    // goes to araClaimNo.
    if (EdClaimNo->text().trimmed().isEmpty())
        return;
    m_sorgu.araClaimNo(EdClaimNo->text());
    ac();
}

void TFormClaimBr::EdIsemriNoReturn()
{
    if (EdIsemriNo->text().trimmed().isEmpty())
        return;
    m_sorgu.araIsemri(EdIsemriNo->text());
    ac();
}

void TFormClaimBr::BtnIsemriSecClick()
{
    // An empty work-order number means the picker was closed without a choice, and the field and
    // the list stay unchanged.
    const QString no = workshop::IsemriSec(m_ctx, 2, QString(), this).IsEmriNo;
    if (no.isEmpty())
        return;
    // The picked number is written into the field first, and the Enter handler is reused so a
    // picked number and a typed one are searched the same way.
    EdIsemriNo->setText(no);
    EdIsemriNoReturn();
}

void TFormClaimBr::BtnDuzenleClick()
{
    const double no = currentNo();
    if (no < 0)
        return;
    // ClaimAc gets the list as parent. The list is reloaded afterwards, and ac(no) reselects the
    // edited claim if it still carries that number, otherwise the first row.
    ClaimAc(m_ctx, no, this);
    ac(no);
}

void TFormClaimBr::BtnSilClick()
{
    const double no = currentNo();
    if (no < 0)
        return;
    // ClaimSil receives the refusal text for an invoiced claim, and the list is reloaded only when
    // ClaimSil reports success.
    if (ClaimSil(m_ctx.Database1, no, QStringLiteral("Faturalanmış Garanti Talep Silinemez!")))
        ac();
}

void TFormClaimBr::BtnSecClick()
{
    const double no = currentNo();
    if (no < 0)
        return;
    // The number is stored before accept(), so secilen() already holds it when the modal run
    // returns.
    m_secilen = no;
    accept();
}

double ClaimListeSec(SessionContext& ctx, int mode, QWidget* parent)
{
    // A fresh dialog lives on the stack for this one call; when it is rejected, -1 is returned.
    TFormClaimBr f(ctx, mode, parent);
    if (RunModal(f) != QDialog::Accepted)
        return -1;
    return f.secilen();
}

bool ClaimListeGoster(SessionContext& ctx, int mode, TypeClaim& result, QWidget* parent)
{
    // One list window serves every call; it goes with its owner.
    static QPointer<TFormClaimBr> kept;
    // The kept window belongs to one SessionContext, so a call with another context deletes it and
    // builds a new one. QPointer becomes null once the window is deleted, including through its
    // parent, which is only the parent given on the first call.
    if (kept && kept->context() != &ctx)
        delete kept.data();
    if (!kept)
        kept = new TFormClaimBr(ctx, mode, parent);
    else
        kept->modKur(mode);
    // A reused window may have been minimised by the user; it is restored before the modal run.
    if (kept->isMinimized())
        kept->showNormal();
    // The choice counts only when the dialog is accepted with a positive number. The row is read
    // before hiding, and kept is checked again because the window may be gone after the modal run.
    const bool secildi = RunModal(*kept) == QDialog::Accepted && kept->secilen() > 0;
    QVariantMap row;
    if (secildi)
        row = kept->currentRow();
    if (kept)
        kept->hide();
    if (!secildi || row.isEmpty())
        return false;
    // result is written only on this path, so on a cancel the caller's values stay as they were.
    // The work order and chassis are trimmed and the number is converted to double.
    result.ClaimNo = row.value(QStringLiteral("CL_CLAIMNO")).toDouble();
    result.IENO = row.value(QStringLiteral("CL_ISEMRI")).toString().trimmed();
    result.SaseNo = row.value(QStringLiteral("CL_SASE")).toString().trimmed();
    return true;
}

TFormClaimTipSec::TFormClaimTipSec(SessionContext& ctx, const QString& isemri, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormClaimTipSec"));
    setWindowTitle(QStringLiteral("Garanti Talebi Seç"));
    Grid = named(new QTableView(this), "Grid");
    LblVar = named(new QLabel(this), "LblVar");
    BtnSec = named(new QPushButton(QStringLiteral("&Seç"), this), "BtnSec");
    BtnYeni = named(new QPushButton(QStringLiteral("&Yeni "), this), "BtnYeni");
    BtnIptal = named(new QPushButton(QStringLiteral("İptal"), this), "BtnIptal");
    // The single-column model is filled from IsemriClaimleri. m_claimler keeps the loaded order,
    // while the view may show the rows in another order.
    auto* model = new QStandardItemModel(this);
    model->setHorizontalHeaderLabels({QStringLiteral("Claim No")});
    m_claimler = IsemriClaimleri(ctx.Database1, isemri);
    for (double no : m_claimler) {
        // The row keeps its claim: the list sorts by its header.
        auto* oge = new QStandardItem(QString::number(no, 'f', 0));
        // The number is stored under Qt::UserRole, so after a header click reorders the rows,
        // BtnSecClick still reads the claim of the row shown, not of m_claimler at that index.
        oge->setData(no, Qt::UserRole);
        model->appendRow(oge);
    }
    Grid->setModel(model);
    SiralanabilirYap(Grid);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The first claim is made current, so "&Seç" or Enter works without a click first.
    if (!m_claimler.empty())
        Grid->setCurrentIndex(model->index(0, 0));
    // "&Yeni " is enabled only when BostakiKalemSayisi reports at least one line for the work
    // order.
    const bool var = BostakiKalemSayisi(ctx.Database1, isemri) > 0;
    // Without a free warranty line the window says why "&Yeni " stays disabled,
    // in the words the claim form uses for the same case.
    LblVar->setText(var ? QStringLiteral("Claim yapılmamış kalemler var!")
                        : isemri + QLatin1Char(' ') + QStringLiteral("Garantiye ait işçilik/parça bulunamadı!"));
    BtnYeni->setEnabled(var);
    // Without any claim, "&Seç" stays disabled; BtnSecClick checks this again because Enter and a
    // double click reach it directly.
    BtnSec->setEnabled(!m_claimler.empty());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSec);
    buttons->addWidget(BtnYeni);
    buttons->addWidget(BtnIptal);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Grid, 1);
    lay->addWidget(LblVar);
    lay->addLayout(buttons);
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormClaimTipSec::BtnSecClick));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormClaimTipSec::BtnYeniClick));
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    EnterIleCiftTikla(Grid);
    connect(Grid, &QTableView::doubleClicked, this, Guarded(this, &TFormClaimTipSec::BtnSecClick));
}

// The row comes from the view's current index, and m_claimler.size() only bounds it. A row of -1
// (nothing current) or a disabled button leaves m_sonuc unchanged and the dialog open.
void TFormClaimTipSec::BtnSecClick()
{
    const int row = Grid->currentIndex().row();
    if (!BtnSec->isEnabled() || row < 0 || row >= int(m_claimler.size()))
        return;
    m_sonuc = Grid->model()->index(row, 0).data(Qt::UserRole).toDouble();
    accept();

}

// -1 tells the caller to create a new claim; the check on isEnabled keeps a programmatic call from
// bypassing the missing free lines.
void TFormClaimTipSec::BtnYeniClick()
{
    if (!BtnYeni->isEnabled())
        return;
    m_sonuc = -1;
    accept();
}

// m_sonuc starts at -2, but a rejection returns -2 here without reading it.
double ClaimTipSec(SessionContext& ctx, const QString& isemri, QWidget* parent)
{
    TFormClaimTipSec f(ctx, isemri, parent);
    if (RunModal(f) != QDialog::Accepted)
        return -2;
    return f.sonuc();
}

} // namespace tornaly::aftersales
