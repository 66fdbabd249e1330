/*
 * Builds the dialogs around placed orders: a back-order panel, a picker of customer orders, the
 * criteria of a stock-level order list, the receipt transfer that collects per-line quantities
 * delivered now, the list of placed orders, and a work order's parts check. Each dialog except the
 * parts check is opened by a free function that runs it modally and turns acceptance into a
 * result: a list, an optional value or an order number, with an empty, absent or zero result when
 * cancelled. The grids are filled through SiparisHucre from queries or order-reading helpers.
 * Handlers that may throw IslemReddi are connected through Guarded, while pure window actions are
 * connected directly. The parts check is shown without blocking and deletes itself on close.
 */
#include "invoicing/orders/forms/SiparisSecim.h"
#include "stock/central/MerkezStokFormlari.h"

#include "connection/DialogRunner.h"
#include "controls/FormKomutlari.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "history/ChLogBr.h"
#include "guard/IslemReddi.h"
#include "guard/WaitCursor.h"
#include "invoicing/orders/forms/SipVer.h"
#include "invoicing/orders/forms/SiparisTablo.h"
#include "stock/cards/StokBr.h"
#include "stock/catalog/Kodlar.h"
#include "accounts/cards/BrCari.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace tornaly::invoicing {

namespace {

using text::S;

// Appends a button row to v that starts with a stretch, so buttons added to the returned row
// afterwards sit at its right edge.
QHBoxLayout* ss_dugmeSatiri(QVBoxLayout* v)
{
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    v->addLayout(h);
    return h;
}

// The marks of a grid of many marks stay on their orders through a sort: taken
// when the header is pressed, given back by each row's order number (column
// 0's UserRole) once the rows are sorted.
std::function<void(const QList<int>&)> IsaretleriKoru(QTableWidget* t)
{
    // Shared so that the header-press slot and the returned restore function work on the same
    // list, which outlives this call.
    auto isaretli = std::make_shared<QList<double>>();
    // Reads a row's order number from column 0's UserRole; a row with no cell there gives -1.
    const auto no = [t](int r) { return t->item(r, 0) ? t->item(r, 0)->data(Qt::UserRole).toDouble() : -1; };
    // The marks are taken by order number, not by row index, because the sort that follows moves
    // the rows.
    QObject::connect(t->horizontalHeader(), &QHeaderView::sectionPressed, t, Guarded([t, isaretli, no] {
                         isaretli->clear();
                         for (const QModelIndex& i : t->selectionModel()->selectedRows())
                             *isaretli << no(i.row());
                     }));
    // The old-order list passed in is not used: rows are matched by number instead. For example,
    // with orders 12 and 40 marked on rows 0 and 3, a sort that moves them to rows 5 and 1 gets
    // rows 5 and 1 selected.
    return [t, isaretli, no](const QList<int>&) {
        QItemSelection secim;
        for (int r = 0; r < t->rowCount(); ++r)
            if (isaretli->contains(no(r)))
                secim.select(t->model()->index(r, 0), t->model()->index(r, t->columnCount() - 1));
        // ClearAndSelect replaces the whole selection, so rows the sort left unmarked lose any
        // selection they had, and each marked row is selected across every column.
        t->selectionModel()->select(secim, QItemSelectionModel::ClearAndSelect);
    };
}

} // namespace

// ---- the back-order panel --------------------------------------------------------

void BOKontrolGoster(const QList<BOSatir>& satirlar, QWidget* parent)
{
    // A stack dialog run modally: the function returns once it closes and gives back nothing.
    QDialog d(parent);
    d.setObjectName(S("PanelBO"));
    d.setWindowTitle(S("Sipariş Backorder Kontrolü (Bu Sipariş Detayda B.O. u Eski Siparişlerde Mevcut Olanlar)"));
    auto* v = new QVBoxLayout(&d);
    auto* t = SiparisTablosu(&d, "GridBO",
                             {S("Sipariş No"), S("Sipariş Kodu"), S("Tarih"), S("Sip. Miktar"), S("Gelen Miktar"),
                              S("Kalan"), S("Açıklama"), S("Parça Kod"), S("Parça  Adı")});
    // One grid row for each BOSatir, in the order the caller passed them.
    t->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const BOSatir& b = satirlar.at(r);
        // The order number is a double and is printed with no decimals, so 1234 shows as "1234",
        // not "1234.000000".
        SiparisHucre(t, r, 0, QString::number(b.SIPARIS_NO, 'f', 0));
        SiparisHucre(t, r, 1, b.SIP_NO_MAL);
        SiparisHucre(t, r, 2, b.SIPARIS_TRH);
        SiparisHucre(t, r, 3, b.SIP_MIK);
        SiparisHucre(t, r, 4, b.GELEN_MIK);
        SiparisHucre(t, r, 5, b.BACK_ORDER);
        SiparisHucre(t, r, 6, b.ACIKLAMA);
        SiparisHucre(t, r, 7, b.STOK_KODU);
        SiparisHucre(t, r, 8, b.STOK_ADI);
    }
    // Columns are fitted to the filled cells before sorting is offered.
    SiparisSutunlariSigdir(t);
    SiralanabilirYap(t);
    v->addWidget(t);
    auto* ok = KomutDugmesi(&d, ss_dugmeSatiri(v), "BtnOK", S("Tamam"));
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept); // unguarded: ui only
    d.resize(900, 400);
    RunModal(d);
}

// ---- customer orders for a placed order ---------------------------------------------

TFormSipAktarSat::TFormSipAktarSat(SessionContext& ctx, QWidget* parent) : QDialog(parent)
{
    setObjectName(S("FormSipAktarSat"));
    setWindowTitle(S("Sipariş Aktar"));
    auto* v = new QVBoxLayout(this);
    Grid = SiparisTablosu(this, "Grid", {S("Sip.No"), S("Tarih"), S("Cari Kod"), S("Cari Adı"), S("Toplam"), S("KDV"),
                                          S("Genel Toplam")});
    // With MultiSelection each click toggles its row, so several orders can be marked without
    // holding a modifier key.
    Grid->setSelectionMode(QAbstractItemView::MultiSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every order in ALSIPMAS, in ascending number. The outer join keeps orders whose account code
    // has no CARI row.
    Query q(ctx.Database1, S("SELECT A.SIPARIS_NO, A.SIPARIS_TRH, A.CARI_KODU, C.FIRMA_ADI, A.TOPLAM_TUTAR, A.KDV_TUTAR, "
                             "A.GENEL_TOPLAM FROM ALSIPMAS A LEFT OUTER JOIN CARI C ON (C.CARI_KOD = A.CARI_KODU) "
                             "ORDER BY A.SIPARIS_NO"));
    q.exec();
    while (q.next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        // m_nolar keeps the numbers in load order, so secilenler can answer in that order whatever
        // column the grid is later sorted by.
        m_nolar << q.num(S("SIPARIS_NO"));
        SiparisHucre(Grid, r, 0, QString::number(m_nolar.last(), 'f', 0));
        SiparisHucre(Grid, r, 1, q.dateTime(S("SIPARIS_TRH")).date());
        SiparisHucre(Grid, r, 2, q.str(S("CARI_KODU")));
        SiparisHucre(Grid, r, 3, q.str(S("FIRMA_ADI")));
        SiparisHucre(Grid, r, 4, FormatMoney(q.num(S("TOPLAM_TUTAR")), MoneyDisplayFormat()));
        SiparisHucre(Grid, r, 5, FormatMoney(q.num(S("KDV_TUTAR")), MoneyDisplayFormat()));
        SiparisHucre(Grid, r, 6, FormatMoney(q.num(S("GENEL_TOPLAM")), MoneyDisplayFormat()));
        // The number rides on column 0 through sorts. IsaretleriKoru and secilenler both read it
        // from there.
        Grid->item(r, 0)->setData(Qt::UserRole, m_nolar.last());
    }
    // The marks stay on the orders the user marked, wherever a sort moves their rows.
    SiralanabilirYap(Grid, IsaretleriKoru(Grid));
    v->addWidget(Grid);
    auto* h = ss_dugmeSatiri(v);
    BtnAktar = KomutDugmesi(this, h, "BtnAktar", S("Akta&r"));
    BtnVazgec = KomutDugmesi(this, h, "BtnVazgec", S("Vazgeç"));
    connect(BtnAktar, &QPushButton::clicked, this, &QDialog::accept);  // unguarded: ui only
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(800, 450);
}

// Two passes. The first gathers the numbers of the selected rows in their current display order.
// The second keeps m_nolar's load order. For example, if the grid is sorted by total and shows 30
// above 7, both marked, the result is 7, 30.
QList<double> TFormSipAktarSat::secilenler() const
{
    QList<double> secili;
    for (int i = 0; i < Grid->rowCount(); ++i)
        if (Grid->item(i, 0) && Grid->item(i, 0)->isSelected())
            secili << Grid->item(i, 0)->data(Qt::UserRole).toDouble();
    QList<double> r;
    for (double no : m_nolar)
        if (secili.contains(no))
            r << no;
    return r;
}

// Cancelling gives an empty list, and so does accepting with nothing marked, so a caller cannot
// tell the two apart.
QList<double> AlinanSipAktarSec(SessionContext& ctx, QWidget* parent)
{
    TFormSipAktarSat f(ctx, parent);
    if (RunModal(f) != QDialog::Accepted)
        return {};
    return f.secilenler();
}

// ---- stock-level criteria -------------------------------------------------------

TSipSorDlg::TSipSorDlg(SessionContext& ctx, QWidget* parent) : QDialog(parent)
{
    setObjectName(S("SipSorDlg"));
    setWindowTitle(S("Sipariş Listesi Hazırlama Sorgusu"));
    auto* v = new QVBoxLayout(this);
    CmbGrup = new QComboBox(this);
    CmbGrup->setObjectName(S("CmbGrup"));
    // The blank first item carries an empty string as data, and kriter reports that as no group.
    CmbGrup->addItem(QString(), QString());
    // Groups are listed by code, each shown as "code - name" and carrying the bare code as data.
    for (const stock::GrupKodu& g : stock::Gruplar(ctx.Database1, stock::GrupSirasi::Koda))
        CmbGrup->addItem(g.kod + S(" - ") + g.ad, g.kod);
    CmbMarka = new QComboBox(this);
    CmbMarka->setObjectName(S("CmbMarka"));
    CmbMarka->addItem(QString(), QString());
    {
        // Brands are listed by code. The code is both the text and the data, so kriter returns the
        // brand code.
        Query q(ctx.Database1, S("SELECT MARKA_KOD FROM MARKALAR ORDER BY MARKA_KOD"));
        q.exec();
        while (q.next())
            CmbMarka->addItem(q.str(S("MARKA_KOD")), q.str(S("MARKA_KOD")));
    }
    auto* h1 = new QHBoxLayout;
    // Captures h1 by reference. It is used only while the constructor runs, so it does not outlive
    // the layout variable.
    const auto etiket = [&](const char* metin, QComboBox* kutu) {
        auto* l = new QLabel(S(metin), this);
        l->setBuddy(kutu); // Alt and the underlined letter go to the box
        h1->addWidget(l);
        h1->addWidget(kutu, 1);
    };
    etiket("Stok &Grubu", CmbGrup);
    etiket("Stok &Marka", CmbMarka);
    // Backspace in the group takes the group off.
    auto* grupSil = new QAction(CmbGrup);
    // WidgetShortcut limits Backspace to the moment the group box has focus. Elsewhere Backspace
    // keeps its usual meaning.
    grupSil->setShortcut(QKeySequence(Qt::Key_Backspace));
    grupSil->setShortcutContext(Qt::WidgetShortcut);
    CmbGrup->addAction(grupSil);
    // Index 0 is the blank item, so the group reads as empty afterwards.
    connect(grupSil, &QAction::triggered, CmbGrup, [this] { CmbGrup->setCurrentIndex(0); }); // unguarded: ui only
    v->addLayout(h1);
    auto* g = new QGroupBox(S("Miktar Kriterleri"), this);
    auto* gl = new QVBoxLayout(g);
    // A button's position in Kriterler is the value kriter reports as miktar: 0 critical level, 1
    // order level, 2 target level, 3 all.
    for (const char* k : {"&Kritik (Minimum) Seviye Altına Düşmüş Tüm Ürünleri", "&Sipariş Seviye Altına Düşmüş Tüm Ürünleri",
                          "&Hedef Seviye Altına Düşmüş Ürünleri", "Hepsi"}) {
        auto* r = new QRadioButton(S(k), g);
        // The name is taken from the size before the button is appended, giving Kriter0 to
        // Kriter3.
        r->setObjectName(S("Kriter%1").arg(Kriterler.size()));
        gl->addWidget(r);
        Kriterler << r;
    }
    // "Hepsi" (miktar 3) starts checked. Radio buttons sharing a parent are auto-exclusive, so
    // exactly one stays checked.
    Kriterler.last()->setChecked(true);
    v->addWidget(g);
    auto* h = ss_dugmeSatiri(v);
    BtnOK = KomutDugmesi(this, h, "BtnOK", S("Tamam"));
    BtnVazgec = KomutDugmesi(this, h, "BtnVazgec", S("&Vazgeç"));
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);      // unguarded: ui only
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);  // unguarded: ui only
}

// Reads the data of both combo boxes and the index of the checked radio button. A blank combo box
// gives an empty string.
SipListeKriteri TSipSorDlg::kriter() const
{
    SipListeKriteri k;
    k.grup = CmbGrup->currentData().toString();
    k.marka = CmbMarka->currentData().toString();
    for (int i = 0; i < Kriterler.size(); ++i)
        if (Kriterler.at(i)->isChecked())
            k.miktar = i;
    return k;
}

// Absent when cancelled; otherwise the criteria as they stand at closing.
std::optional<SipListeKriteri> SipListeSorgu(SessionContext& ctx, QWidget* parent)
{
    TSipSorDlg d(ctx, parent);
    if (RunModal(d) != QDialog::Accepted)
        return std::nullopt;
    return d.kriter();
}

// ---- the receipt transfer ----------------------------------------------------------

namespace {
// Column indices of GridDetay in the header order given below. Adding or moving a column needs
// both changed in step. dSonGelen is the column whose edits are taken.
enum DetaySutun { dSira, dKod, dAd, dStokNo, dTeslim, dSipMik, dFiyat, dTutar, dKdv, dBO, dSonGelen, dGelen, dIsEmri, dAciklama };
} // namespace

// m_ctx is kept by reference, so the context must outlive the dialog. m_cari limits the order
// picker to one supplier.
TFormSipAktar::TFormSipAktar(SessionContext& ctx, const QString& cariKod, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_cari(cariKod)
{
    setObjectName(S("FormSipAktar"));
    setWindowTitle(S("Alışa Sipariş Aktar"));
    auto* v = new QVBoxLayout(this);
    // A vertical splitter puts the chosen orders above the lines of the current one, and the user
    // can resize the two.
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* ust = new QGroupBox(S("Alışa Aktarılacak Siparişler"), split);
    auto* ul = new QVBoxLayout(ust);
    GridSiparis = SiparisTablosu(ust, "GridSiparis", {S("Sipariş No"), S("Sipariş Kodu"), S("Tarih"), S("Cari Kodu")});
    GridSiparis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralanabilirYap(GridSiparis);
    ul->addWidget(GridSiparis);
    auto* alt = new QGroupBox(S("Sipariş Detay"), split);
    auto* al = new QVBoxLayout(alt);
    GridDetay = SiparisTablosu(alt, "GridDetay",
                               {S("Sıra"), S("Parça Kod"), S("Parça Adı"), S("Stok No"), S("Teslim Tarihi"), S("Sip. Miktar"),
                                S("Birim Fiyatı"), S("Tutar"), S("KDV"), S("Back Or."), S("Son Gelen"), S("Tpl.Gelen"),
                                S("İş Emri No"), S("Açıklama")});
    // The detail rows must stay in line order, because sonGelenDegisti uses a grid row index as
    // the index into the order's line list.
    SiralamaYok(GridDetay, QStringLiteral("an order's lines in line order, each taking the quantity delivered now"));
    al->addWidget(GridDetay);
    split->addWidget(ust);
    split->addWidget(alt);
    v->addWidget(split, 1);
    auto* h = new QHBoxLayout;
    BtnSiparisSec = KomutDugmesi(this, h, "BtnSiparisSec", S("Sipariş Seç"));
    h->addStretch(1);
    BtnAktar = KomutDugmesi(this, h, "BtnAktar", S("Aktar"));
    BtnVazgec = KomutDugmesi(this, h, "BtnVazgec", S("Vazgeç"));
    v->addLayout(h);
    connect(BtnSiparisSec, &QPushButton::clicked, this, Guarded(this, &TFormSipAktar::BtnSiparisSecClick));
    connect(BtnAktar, &QPushButton::clicked, this, Guarded(this, &TFormSipAktar::BtnAktarClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Moving to another order redraws the details from that order's stored lines.
    connect(GridSiparis, &QTableWidget::currentCellChanged, this, Guarded([this] { detayiGoster(); }));
    // cellChanged also fires while detayiGoster writes cells. sonGelenDegisti ignores those
    // through m_gosteriliyor.
    connect(GridDetay, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { sonGelenDegisti(r, c); }));
    resize(1100, 650);
}

// Ignores zero and negative numbers (EskiSipVerSec returns 0 when cancelled), orders already
// added, and numbers VerSipOku cannot read. An order's lines are read once, here, and kept in
// m_satirlar, so quantities typed in survive switching between orders.
void TFormSipAktar::siparisEkle(double siparisNo)
{
    if (siparisNo <= 0 || m_siparisler.contains(siparisNo))
        return;
    const auto s = VerSipOku(m_db, siparisNo);
    if (!s)
        return;
    m_siparisler << siparisNo;
    m_satirlar.insert(siparisNo, SipAktarSatirlari(m_db, siparisNo));
    // The order added stands last: the list claims no column's order any more.
    SiralamayiBirak(GridSiparis);
    const int r = GridSiparis->rowCount();
    GridSiparis->insertRow(r);
    SiparisHucre(GridSiparis, r, 0, QString::number(siparisNo, 'f', 0));
    SiparisHucre(GridSiparis, r, 1, s->SIP_NO_MAL);
    SiparisHucre(GridSiparis, r, 2, s->SIPARIS_TRH);
    SiparisHucre(GridSiparis, r, 3, s->CARI_KODU);
    GridSiparis->item(r, 0)->setData(Qt::UserRole, siparisNo);
    // Makes the new order current so its lines are the ones shown and edited.
    GridSiparis->setCurrentCell(r, 0);
    detayiGoster();
}

// With no current row, currentRow is -1 and the item is null, so -1 is returned. m_satirlar has no
// entry for -1, so the details clear.
double TFormSipAktar::gosterilenSiparis() const
{
    const QTableWidgetItem* i = GridSiparis->item(GridSiparis->currentRow(), 0);
    return i ? i->data(Qt::UserRole).toDouble() : -1;
}

void TFormSipAktar::BtnSiparisSecClick()
{
    siparisEkle(EskiSipVerSec(m_ctx, m_cari, this));
}

// The flag brackets the filling, so the cellChanged signals raised by writing cells are not taken
// as user edits.
void TFormSipAktar::detayiGoster()
{
    m_gosteriliyor = true;
    const QList<SipAktarSatir> satirlar = m_satirlar.value(gosterilenSiparis());
    GridDetay->setRowCount(int(satirlar.size()));
    for (int i = 0; i < satirlar.size(); ++i) {
        const SipAktarSatir& s = satirlar.at(i);
        SiparisHucre(GridDetay, i, dSira, s.SIRA_NO);
        SiparisHucre(GridDetay, i, dKod, s.STOK_KODU);
        SiparisHucre(GridDetay, i, dAd, s.STOK_ADI);
        SiparisHucre(GridDetay, i, dStokNo, qlonglong(s.STOK_NO));
        SiparisHucre(GridDetay, i, dTeslim, s.TESLIM_TRH);
        SiparisHucre(GridDetay, i, dSipMik, s.SIP_MIK);
        SiparisHucre(GridDetay, i, dFiyat, FormatMoney(s.BRM_FYT, MoneyDisplayFormat()));
        SiparisHucre(GridDetay, i, dTutar, FormatMoney(s.SIP_TUTAR, MoneyDisplayFormat()));
        SiparisHucre(GridDetay, i, dKdv, s.KDV);
        SiparisHucre(GridDetay, i, dBO, s.BACK_ORDER);
        // The only cell written with the extra true argument: the quantity delivered now.
        SiparisHucre(GridDetay, i, dSonGelen, s.SON_GELEN, true);
        SiparisHucre(GridDetay, i, dGelen, s.GELEN_MIK);
        SiparisHucre(GridDetay, i, dIsEmri, s.IS_EMRI_NO);
        SiparisHucre(GridDetay, i, dAciklama, s.ACIKLAMA);
    }
    m_gosteriliyor = false;
    SiparisSutunlariSigdir(GridDetay);
}

void TFormSipAktar::sonGelenDegisti(int satir, int sutun)
{
    // Only edits to the delivered-now column are taken, and only those the user made, not those
    // from redrawing.
    if (m_gosteriliyor || sutun != dSonGelen)
        return;
    const double no = gosterilenSiparis();
    if (!m_satirlar.contains(no))
        return;
    QList<SipAktarSatir>& satirlar = m_satirlar[no];
    // satir can index the stored lines directly because the detail grid is never sorted.
    if (satir < 0 || satir >= satirlar.size())
        return;
    double v = 0;
    // An empty cell counts as 0, meaning nothing delivered now for that line.
    const QString metin = GridDetay->item(satir, sutun)->text().trimmed();
    // On text that does not parse, the redraw puts the stored value back before the refusal is
    // thrown, so the grid never keeps a value that was not stored.
    if (!metin.isEmpty() && !ParseMoney(metin, &v)) {
        detayiGoster();
        throw IslemReddi(S("Miktar sayı olmalıdır."), MsgIcon::Warning);
    }
    // The stored line is updated first, then SonGelenKontrol is applied to it, and the redraw
    // shows whatever value it leaves. For example, typing "5" stores 5 unless SonGelenKontrol
    // changes it.
    satirlar[satir].SON_GELEN = v;
    SonGelenKontrol(satirlar[satir]);
    detayiGoster();
}

// SipAktarEngel receives the number of orders added and the lines to take. A non-empty message
// becomes a warning, and the dialog stays open.
void TFormSipAktar::BtnAktarClick()
{
    // A transfer that would take nothing says why and keeps the window.
    if (const QString engel = SipAktarEngel(int(m_siparisler.size()), aktarilacaklar()); !engel.isEmpty())
        throw IslemReddi(engel, MsgIcon::Warning);
    accept();
}

// Orders in the order they were added, each order's lines in stored order, keeping only lines with
// a positive quantity delivered now. A line left at 0 or empty is skipped.
QList<SipAktarSatir> TFormSipAktar::aktarilacaklar() const
{
    QList<SipAktarSatir> r;
    for (double no : m_siparisler)
        for (const SipAktarSatir& s : m_satirlar.value(no))
            if (s.SON_GELEN > 0)
                r << s;
    return r;
}

// Absent when cancelled. An accepted result has passed SipAktarEngel in BtnAktarClick.
std::optional<QList<SipAktarSatir>> SelectSipAktar(SessionContext& ctx, const QString& cariKod, QWidget* parent)
{
    TFormSipAktar f(ctx, cariKod, parent);
    if (RunModal(f) != QDialog::Accepted)
        return std::nullopt;
    return f.aktarilacaklar();
}

// ---- the placed orders list ----------------------------------------------------------

namespace {

// Built once and shared by the list grid's headers and rows. "Durum" is column 7, which the
// constructor hides outside brand-dealer mode.
const QList<SiparisSutunu<VerSipListeSatir>>& verSipListeKolonlari()
{
    using L = VerSipListeSatir;
    static const QList<SiparisSutunu<L>> kolonlar = {
        {"Sipariş No", [](const L& s) -> QVariant { return QString::number(s.SIPARIS_NO, 'f', 0); }},
        {"Sipariş Kodu", [](const L& s) -> QVariant { return s.SIP_NO_MAL; }},
        {"Tarih", [](const L& s) -> QVariant { return s.SIPARIS_TRH; }},
        {"Tür", [](const L& s) -> QVariant { return s.SIPARIS_TURU; }},
        {"Cari Kodu", [](const L& s) -> QVariant { return s.CARI_KODU; }},
        {"Cari Adı", [](const L& s) -> QVariant { return s.FIRMA_ADI; }},
        {"Genel Toplam", [](const L& s) -> QVariant { return s.GENEL_TOPLAM; }},
        {"Durum",
         [](const L& s) -> QVariant { return s.TED_AKTAR == SipGonderildi ? S("GÖNDERİLDİ") : S("GÖNDERİLMEDİ"); }},
    };
    return kolonlar;
}

// The lines of an order with the header discount `iskonto`.
QList<SiparisSutunu<SipAktarSatir>> verSipDetayKolonlari(double iskonto)
{
    using L = SipAktarSatir;
    const auto doviz = [](const L& s) { return !s.DOVIZ_KODU.trimmed().isEmpty(); };
    return {
        {"Sıra", [](const L& s) -> QVariant { return s.SIRA_NO; }},
        {"Parça Kod", [](const L& s) -> QVariant { return s.STOK_KODU; }},
        {"Parça Adı", [](const L& s) -> QVariant { return s.STOK_ADI; }},
        {"Sip. Miktar", [](const L& s) -> QVariant { return s.SIP_MIK; }},
        {"Gelen Miktar", [](const L& s) -> QVariant { return s.GELEN_MIK; }},
        {"Kalan", [](const L& s) -> QVariant { return s.BACK_ORDER; }},
        {"Birim Fiyatı", [](const L& s) -> QVariant { return s.BRM_FYT; }},
        {"İskontolu F.", [iskonto](const L& s) -> QVariant { return s.BRM_FYT * (100 - iskonto) / 100; }},
        {"Tutar", [](const L& s) -> QVariant { return s.SIP_TUTAR; }},
        {"İş Emri No", [](const L& s) -> QVariant { return s.IS_EMRI_NO; }},
        {"Teslim Tarihi", [](const L& s) -> QVariant { return s.TESLIM_TRH; }},
        {"Açıklama", [](const L& s) -> QVariant { return s.ACIKLAMA; }},
        {"Döviz Fiyat", [doviz](const L& s) { return doviz(s) ? QVariant(s.FYT_DOVIZ) : QVariant(QString()); }},
        {"Döviz", [](const L& s) -> QVariant { return s.DOVIZ_KODU; }},
        {"Dvz.Kur",
         [doviz](const L& s) {
             return doviz(s) ? QVariant(FormatMoney(s.TL_KURDEGER, S("0.0####"))) : QVariant(QString());
         }},
    };
}

} // namespace


TFormSipVerBak::TFormSipVerBak(SessionContext& ctx, const QString& cariKod, QWidget* parent)
    : SiparisListesiFormu("FormSipVerBak", S("Eski Verilen Siparişler"), parent), m_ctx(ctx), m_db(ctx.Database1),
      m_cari(cariKod)
{
    // The hourglass while the list is built and read.
    const WaitCursor bekle;
    auto* v = new QVBoxLayout(this);
    // The search fields on one row, the lists that narrow the orders on the
    // next: on one row together they left the fields a few pixels wide.
    auto* f = new QHBoxLayout;
    // Enter in a field rebuilds the one search condition from that field alone.
    const auto alan = [&](const QString& etiket, const char* ad, VerSipArama arama) {
        f->addWidget(new QLabel(etiket, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(S(ad));
        // Wide enough for sixteen zero digits, so the fields do not shrink to nothing on the
        // crowded row.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
        f->addWidget(e, 1);
        // Enter replaces the single stored search with this field's kind and text. Text left in
        // the other fields is not combined with it.
        connect(e, &QLineEdit::returnPressed, this, Guarded([this, e, arama] { ara(arama, e->text()); }));
        return e;
    };
    // The speed buttons beside the account and part fields fill them from their pickers and search.
    const auto secici = [&](QLineEdit* e, const char* ad, VerSipArama arama, std::function<QString()> sec) {
        auto* b = new QPushButton(S("..."), this);
        b->setObjectName(S(ad));
        f->addWidget(b);
        connect(b, &QPushButton::clicked, this, Guarded([this, e, arama, sec] {
                    const QString kod = sec();
                    if (kod.isEmpty())
                        return;
                    e->setText(kod);
                    ara(arama, kod);
                }));
        return b;
    };
    EditSipNo = alan(S("Sipariş No"), "EditSipNo", VerSipArama::SiparisNo);
    EditCari = alan(S("Cari Kod"), "EditCari", VerSipArama::Cari);
    BtnCariSec = secici(EditCari, "BtnCariSec", VerSipArama::Cari, [this] { return accounts::CariSec(m_ctx, 1, this); });
    EditStok = alan(S("Stok Kodu"), "EditStok", VerSipArama::Stok);
    // Returns the code stock::StokSecKayit leaves in k.
    BtnStokSec = secici(EditStok, "BtnStokSec", VerSipArama::Stok, [this] {
        stock::TypeStok k;
        stock::StokSecKayit(m_ctx, 1, k, this);
        return k.StokKod;
    });
    CmbTur = new QComboBox(this);
    CmbTur->setObjectName(S("CmbTur"));
    // The blank first item lets the type search be given an empty text.
    CmbTur->addItems({QString(), S("Stok"), S("Acil"), S("Garanti"), S("Yeni Servis")});
    CmbGonderim = new QComboBox(this);
    CmbGonderim->setObjectName(S("CmbGonderim"));
    CmbGonderim->addItems({S("Tümü"), S("Gönderildi"), S("Gönderilmedi")});
    CmbBackOrder = new QComboBox(this);
    CmbBackOrder->setObjectName(S("CmbBackOrder"));
    CmbBackOrder->addItems({S("Hepsi"), S("Parça Bekleyen Sipariş")});
    // Starts on "Parça Bekleyen Sipariş", so filtre asks for waiting orders from the first listing
    // on.
    CmbBackOrder->setCurrentIndex(1);
    f->addStretch(1);
    auto* listeler = new QHBoxLayout;
    listeler->addWidget(CmbTur);
    listeler->addWidget(new QLabel(S("Gönderme Durumu"), this));
    listeler->addWidget(CmbGonderim);
    listeler->addWidget(new QLabel(S("Back Order Filtre"), this));
    listeler->addWidget(CmbBackOrder);
    listeler->addStretch(1);
    // The order-type list writes the same search condition as the fields.
    connect(CmbTur, &QComboBox::activated, this,
            Guarded([this] { ara(VerSipArama::Tur, CmbTur->currentText().left(1)); }));
    // These two lists feed filtre directly, so they re-list without touching the stored search.
    for (QComboBox* c : {CmbGonderim, CmbBackOrder})
        connect(c, &QComboBox::activated, this, Guarded([this] { listeyiAc(); }));
    v->addLayout(f);
    v->addLayout(listeler);
    // The detail headers come from the column set with a zero discount. Only their titles are used
    // here.
    kurListeler(v, SiparisBasliklari(verSipListeKolonlari()), SiparisBasliklari(verSipDetayKolonlari(0)));
    // Whether an order went to the centre shows where orders are sent: in brand-dealer mode.
    GridSiparis->setColumnHidden(7, !m_ctx.MarkaBayiModu);
    GridSiparis->horizontalHeader()->setStretchLastSection(false);
    // "Cari Adı" (column 5) takes the spare width instead of the last column.
    GridSiparis->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    kurKomutlar(v, m_ctx.AktifKullanici, &t_user::ver_sip, "&Kapat", [this](QHBoxLayout* h) {
        BtnGecmis = KomutDugmesi(this, h, "BtnGecmis", S("Kayıt Geçmişi"));
        BtnCariFiltre = KomutDugmesi(this, h, "BtnCariFiltre", S("Cari &Filtresini Kaldır"));
        BtnMerkezBO = KomutDugmesi(this, h, "BtnMerkezBO", S("&Merkezden Backorder Sorgulama"));
    });
    BtnMerkezBO->setVisible(m_ctx.MarkaBayiModu);
    connect(BtnMerkezBO, &QPushButton::clicked, this, Guarded([this] { stock::MerkezSiparisKalanListesi(m_ctx, this); }));
    connect(BtnGecmis, &QPushButton::clicked, this, Guarded([this] {
                // Shows the change log only when a current order exists.
                if (const double no = currentNo(); no > 0)
                    ShowChangeLog(m_ctx, S("VERSIPMA"), no);
            }));
    connect(BtnCariFiltre, &QPushButton::clicked, this, Guarded([this] {
                // Other suppliers' orders may be looked at, never picked for this supplier.
                m_cariKaldirildi = !m_cariKaldirildi;
                BtnCariFiltre->setText(m_cariKaldirildi ? S("Cari &Filtrele") : S("Cari &Filtresini Kaldır"));
                BtnSec->setEnabled(!m_cariKaldirildi);
                listeyiAc();
            }));
    // Picking is offered, and the account limit can be lifted, only when the form was opened for a
    // supplier.
    secimGoster(!m_cari.isEmpty());
    BtnCariFiltre->setVisible(!m_cari.isEmpty());
    resize(1100, 650);
    listeyiAc();
}

// cariSabit is empty when no supplier was given or when its limit is lifted. gonderim is the list
// index: 0 all, 1 sent, 2 not sent.
VerSipFiltre TFormSipVerBak::filtre() const
{
    VerSipFiltre f;
    f.cariSabit = m_cariKaldirildi ? QString() : m_cari;
    f.arama = m_arama;
    f.aranan = m_aranan;
    f.gonderim = CmbGonderim->currentIndex();
    f.bekleyen = CmbBackOrder->currentIndex() == 1;
    return f;
}

// The text is trimmed before storing, so surrounding spaces do not change the search.
void TFormSipVerBak::ara(VerSipArama arama, const QString& metin)
{
    m_arama = arama;
    m_aranan = metin.trimmed();
    listeyiAc();
}

// The rows are kept in m_liste, because satirlariGoster takes the current order's header discount
// from them.
void TFormSipVerBak::listeyiAc(double siparisNo)
{
    m_liste = VerSipListesi(m_db, filtre());
    siparisleriYaz(m_liste, verSipListeKolonlari(), siparisNo);
}

// The discount comes from the current order's list row and stays 0 when no row matches. The lines
// are re-read from the database on each call, and with no current order the details clear.
void TFormSipVerBak::satirlariGoster()
{
    const double no = currentNo();
    double iskonto = 0;
    for (const VerSipListeSatir& s : std::as_const(m_liste))
        if (s.SIPARIS_NO == no)
            iskonto = s.ISKONTO;
    // Sorting is dropped because the new lines arrive in their own order.
    SiralamayiBirak(GridDetay);
    const QList<SipAktarSatir> satirlar = no > 0 ? SipAktarSatirlari(m_db, no) : QList<SipAktarSatir>{};
    SiparisSatirlariYaz(GridDetay, satirlar, verSipDetayKolonlari(iskonto));
    SiparisSutunlariSigdir(GridDetay);
}

void TFormSipVerBak::siparisAc(double siparisNo) { SipVerGir(m_ctx, {}, siparisNo, this); }

void TFormSipVerBak::siparisSil(double siparisNo) { VerSipSil(m_ctx, m_db, siparisNo); }

// Returns 0 when cancelled, which siparisEkle ignores.
double EskiSipVerSec(SessionContext& ctx, const QString& cariKod, QWidget* parent)
{
    TFormSipVerBak f(ctx, cariKod, parent);
    if (RunModal(f) != QDialog::Accepted)
        return 0;
    return f.secilen();
}

// ---- a work order's waiting parts ------------------------------------------------------

TFormSiparisKontrol::TFormSiparisKontrol(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_ie(isEmriNo)
{
    setObjectName(S("FormSiparisKontrol"));
    setWindowTitle(S("Sipariş Kontrol"));
    auto* v = new QVBoxLayout(this);
    Grid = SiparisTablosu(this, "Grid", {S("Sıra"), S("Parça Kod"), S("Parça Adı"), S("İşemri Kalan"), S("Sipariş No"),
                                          S("Sip. Miktar"), S("Gelen Miktar")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // SirayaKoy reorders m_satirlar along with the grid, so a grid row index still indexes
    // m_satirlar after a sort.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_satirlar, eskiSira); });
    v->addWidget(Grid);
    auto* h = ss_dugmeSatiri(v);
    BtnDetay = KomutDugmesi(this, h, "BtnDetay", S("&Sipariş Detayı"));
    BtnHazirla = KomutDugmesi(this, h, "BtnHazirla", S("Sipariş &Hazırla"));
    BtnKapat = KomutDugmesi(this, h, "BtnKapat", S("&Kapat"));
    connect(BtnDetay, &QPushButton::clicked, this, Guarded(this, &TFormSiparisKontrol::BtnDetayClick));
    connect(BtnHazirla, &QPushButton::clicked, this, Guarded(this, &TFormSiparisKontrol::BtnHazirlaClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // The lambda takes only the new current row. The detail button is enabled only when that row
    // has an order line.
    connect(Grid, &QTableWidget::currentCellChanged, this, Guarded([this](int r) {
                BtnDetay->setEnabled(r >= 0 && r < m_satirlar.size() && m_satirlar.at(r).siparisVar);
            }));
    resize(850, 450);
    // The grid is filled before the dialog is first shown.
    oku();
}

void TFormSiparisKontrol::oku()
{
    // Sorting is dropped because the rows are re-read in query order.
    SiralamayiBirak(Grid);
    m_satirlar.clear();
    // One row for each work-order part and each order line that carries this work order and the
    // same part code. A part ordered twice appears twice. A part never ordered appears once with a
    // null SIP_NO. The remainder treats nulls as 0, so 5 needed with 2 issued gives 3.
    Query q(m_db, S("SELECT A.SIRANO, A.STOK_KOD_NO, A.YEDEK_P_ADI, "
                    "COALESCE(A.STOK_MIKTAR, 0) - COALESCE(A.VERILEN_MIKTAR, 0) AS ISEMRI_KALAN, "
                    "D.SIP_NO, D.SIP_MIK, D.GELEN_MIK FROM ISEAYRIN A LEFT OUTER JOIN VERSIPDE D "
                    "ON (D.IS_EMRI_NO = A.ISEMRI_NO AND D.STOK_KODU = A.STOK_KOD_NO) "
                    "WHERE A.ISEMRI_NO = :IE ORDER BY A.SIRANO, D.SIP_NO"));
    q.bind(S("IE"), m_ie).exec();
    while (q.next()) {
        Satir s;
        s.SIRANO = int(q.integer(S("SIRANO")));
        s.STOK_KOD_NO = q.str(S("STOK_KOD_NO"));
        s.YEDEK_P_ADI = q.str(S("YEDEK_P_ADI"));
        s.kalan = q.num(S("ISEMRI_KALAN"));
        // Taken from the null check, because the number itself cannot show whether an order line
        // exists.
        s.siparisVar = !q.isNull(S("SIP_NO"));
        s.SIP_NO = q.num(S("SIP_NO"));
        s.SIP_MIK = q.num(S("SIP_MIK"));
        s.GELEN_MIK = q.num(S("GELEN_MIK"));
        m_satirlar << s;
    }
    Grid->setRowCount(int(m_satirlar.size()));
    for (int r = 0; r < m_satirlar.size(); ++r) {
        const Satir& s = m_satirlar.at(r);
        SiparisHucre(Grid, r, 0, s.SIRANO);
        SiparisHucre(Grid, r, 1, s.STOK_KOD_NO);
        SiparisHucre(Grid, r, 2, s.YEDEK_P_ADI);
        SiparisHucre(Grid, r, 3, s.kalan);
        // Parts with no order line show blank order cells, not zeros.
        SiparisHucre(Grid, r, 4, s.siparisVar ? QString::number(s.SIP_NO, 'f', 0) : QString());
        SiparisHucre(Grid, r, 5, s.siparisVar ? QVariant(s.SIP_MIK) : QVariant());
        SiparisHucre(Grid, r, 6, s.siparisVar ? QVariant(s.GELEN_MIK) : QVariant());
        // Parts with nothing left to issue are greyed. Only an exact 0 counts.
        if (s.kalan == 0)
            for (int c = 0; c < Grid->columnCount(); ++c)
                if (Grid->item(r, c))
                    Grid->item(r, c)->setForeground(Qt::gray);
    }
    // Set here as well because the first row's current-cell change may not arrive when the grid is
    // refilled.
    BtnDetay->setEnabled(!m_satirlar.isEmpty() && m_satirlar.first().siparisVar);
    if (!m_satirlar.isEmpty())
        Grid->setCurrentCell(0, 0);
    SiparisSutunlariSigdir(Grid);
}

// Opens the order of the current row's line, then re-reads, since the order may have changed.
void TFormSiparisKontrol::BtnDetayClick()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= m_satirlar.size() || !m_satirlar.at(r).siparisVar)
        return;
    SipVerGir(m_ctx, {}, m_satirlar.at(r).SIP_NO, this);
    oku();
}

void TFormSiparisKontrol::BtnHazirlaClick()
{
    // Re-read first so that the check below works on current quantities.
    oku();
    bool bekleyen = false;
    for (const Satir& s : std::as_const(m_satirlar))
        bekleyen = bekleyen || (!s.siparisVar && s.kalan > 0.01);
    if (!bekleyen)
        throw IslemReddi(S("İş emrininde bekleyen kalem/veya sipariş edilmemiş kalem mevcut değil!"), MsgIcon::Warning);
    // Called with the work order and -1 in place of an order number. The grid is re-read
    // afterwards to show what was ordered.
    SipVerGir(m_ctx, m_ie, -1, this);
    oku();
}

void IsemriSipKontrolGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
{
    // Heap-allocated and deleted on close; the function returns at once and keeps no pointer.
    auto* f = new TFormSiparisKontrol(ctx, isEmriNo, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setModal(false);
    f->show();
}

} // namespace tornaly::invoicing
