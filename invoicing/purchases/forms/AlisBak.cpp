/*
 * Lists stored purchase documents in a grid with filters and shows the current document's lines in
 * a second grid below it. The mode given to the constructor sets the role: mode 2 picks a purchase
 * for labels, mode 100 picks an unbilled delivery note of one supplier, and other modes browse,
 * with deletion allowed only in mode 0. listele() turns the filter fields into a query for the
 * list model, keeps the document that was current and refreshes the details, and each row change
 * refills the details. Purchase windows opened here are children of the list. A save in one is
 * reported through SonAlisNo(), which the list reads the next time it is activated, and the
 * windows still open are handed to the main window when the list is destroyed.
 */
#include "invoicing/purchases/forms/AlisBak.h"
#include "invoicing/common/KayitYardimcilari.h"
#include "db/Dialect.h"
#include "controls/Arayuz.h"
#include "stock/labels/BarKodForm.h"
#include "connection/DialogRunner.h"

#include "accounts/cards/BrCari.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "accounts/codes/CariKodlari.h"
#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "settings/GridLayout.h"
#include "history/ChLogBr.h"
#include "invoicing/purchases/Alis.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "invoicing/workorder/IEFatura.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "util/Utf8.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <optional>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {

using text::S;

// Makes one read-only detail cell; `sag` right-aligns it, which the detail grid uses for numbers.
QTableWidgetItem* listeHucresi(const QString& t, bool sag = false)
{
    auto* it = new QTableWidgetItem(t);
    if (sag)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// "Belge Tipi" choices and the kind each filters.
const std::pair<const char*, const char*> kBelgeTipleri[] = {
    {"Tümü", ""},          {"Alış Faturası", "F"},       {"Alış İrsaliyesi", "İ"},
    {"Alış İrs.Fatura", "R"}, {"Sat.Fat. İadesi", "A"},   {"Satış İrs.İadesi", "L"},
    {"Satış İade İrs.li Fat.", "E"}, {"Faturalanmamış İrs.", "*"}};

// The columns of "Aramak İstenilen", in its order.
const QList<AlisListeKolonu> kAramaKolonlari = {alkFirma, alkCari, alkFatNo, alkNo, alkIrsNo};

} // namespace

TFormAlisBak::TFormAlisBak(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_mode(mode)
{
    setObjectName(S("FormAlisBak"));
    // Mode 100 is the unbilled delivery-note picker; every other mode shows the general title.
    setWindowTitle(mode == 100 ? S("Faturalanmamış İrsaliyeler") : S("Eski Alışlar"));
    // The mode is also stored as the "Tag" property, so code outside the class can read the role
    // from the widget.
    setProperty("Tag", mode);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(kurFiltre());

    GridBak = new QTableView(this);
    // Named as the list was, so that a layout stored for it still applies.
    GridBak->setObjectName(S("TableBak"));
    TableBak = new AlisListeModeli(GridBak);
    TableBak->setCaptions({S("Durum"), S("Ödeme Tipi"), S("Tip"), S("Alış No"), S("Cari Kod"), S("Firma Adı"),
                           S("Fatura Tarihi"), S("Saat"), S("Fatura No"), S("Muh.FişNo"), S("Vade Trh."), S("Brüt Tutar"),
                           S("Net Tutar"), S("KDV Tutar"), S("İsk%"), S("İskonto"), S("İrs.Tarihi"), S("İrsaliye No"),
                           S("Tes. Belge No"), S("E.F.Statü"), S("Döviz"), S("Kur"), S("Brüt Tutar Dvz"),
                           S("İskonto Dvz"), S("KDV Tutar Dvz"), S("Net Tutar Dvz")});
    // ALIS_NO is the model's order key, so two rows that tie on a clicked column still come back
    // in a fixed order.
    TableBak->setOrderKeys({S("ALIS_NO")});
    GridBak->setModel(TableBak);
    GridBak->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridBak->setSelectionMode(QAbstractItemView::SingleSelection);
    GridBak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridBak->verticalHeader()->hide();
    GridBak->setAlternatingRowColors(true);
    m_sayim = new TArkaOkuma(this);
    TableDetay = new QTableWidget(this);
    TableDetay->setObjectName(S("TableDetay"));
    const QStringList detayBasliklari = {S("S.No"),  S("Stok Kodu"), S("Stok Adı"), S("Miktar"),  S("Fiyat"),
                                         S("Fiyat Dvz"), S("KDV"),   S("İsk%"),     S("Depo"),    S("Raf"),
                                         S("Depo Mik"), S("Sip.No"), S("Sip.Mik"),  S("İş Emri"), S("Fat.Ref")};
    TableDetay->setColumnCount(int(detayBasliklari.size()));
    TableDetay->setHorizontalHeaderLabels(detayBasliklari);
    TableDetay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableDetay->verticalHeader()->hide();
    SiralanabilirYap(TableDetay);
    auto* bol = new QSplitter(Qt::Vertical, this);
    bol->addWidget(GridBak);
    bol->addWidget(TableDetay);
    bol->setStretchFactor(0, 3);
    bol->setStretchFactor(1, 1);
    lay->addWidget(bol, 1);
    lay->addLayout(kurDugmeler());
    // Each change of the current row refills the detail grid. listele() also calls detayGoster()
    // itself, because reopening the model may leave the row number unchanged.
    connect(GridBak->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this] { detayGoster(); }));
    // A double click, and through EnterIleCiftTikla also Enter, opens the document, or in picker
    // modes returns it.
    connect(GridBak, &QTableView::doubleClicked, this, Guarded(this, &TFormAlisBak::BtnDuzenleClick));
    // A click on a cell of a searchable column makes it the search's column.
    connect(GridBak, &QTableView::clicked, this, Guarded([this](const QModelIndex& i) {
                // Maps the grid column to the search combo's index through kAramaKolonlari. For
                // example, a click in the Fatura No column gives 2 and selects "Fatura No".
                // Columns not in the list give -1 and leave the combo alone. This relies on
                // kAramaKolonlari, the combo items and the switch in AraClick all keeping the same
                // order.
                const int alan = kAramaKolonlari.indexOf(AlisListeKolonu(i.column()));
                if (alan >= 0)
                    cbAramaAlani->setCurrentIndex(alan);
            }));
    EnterIleCiftTikla(GridBak);
    // A header click orders the list by that column, descending, in the database.
    connect(GridBak->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded([this](int c) {
                // The order is always descending. The label below the buttons names the sorted
                // column, because the grid header itself shows no sort indicator for this.
                TableBak->sort(c, Qt::DescendingOrder);
                lblSira->setText(S("Sıralanan Alan: ") + TableBak->headerData(c, Qt::Horizontal).toString());
            }));
    KendiSiralar(GridBak);
    resize(1280, 700);
    // "Görünümü Sakla": the list's columns as the user left them, for the next window.
    GridBak->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* sakla = new QAction(S("Görünümü Sakla"), GridBak);
    sakla->setObjectName(S("GorunumSakla"));
    connect(sakla, &QAction::triggered, this, Guarded([this] { SaveGridLayout(objectName(), GridBak); }));
    GridBak->addAction(sakla);
    // Mode 100 is not read here, because its supplier is set afterwards. EskiIrsaliyeSec calls
    // setIrsaliyeCarisi() and then listele() itself.
    if (mode != 100)
        listele();
}

QLayout* TFormAlisBak::kurFiltre()
{
    auto* g = new QGridLayout;
    // Each date filter may be blank and starts blank, so by default it puts no limit on the list.
    const auto tarihAlani = [this](const char* ad) {
        auto* d = new TTarihEdit(this);
        d->setObjectName(S(ad));
        d->setBosOlabilir(true);
        d->setTarih({});
        return d;
    };
    EditCariKod = new QLineEdit(this);
    EditCariKod->setObjectName(S("EditCariKod"));
    auto* cariSec = new QPushButton(S("..."), this);
    cariSec->setObjectName(S("SpeedCari"));
    connect(cariSec, &QPushButton::clicked, this, Guarded([this] {
                // An empty result from the supplier picker leaves the typed code as it was.
                const QString k = accounts::CariSec(m_ctx, 1, this);
                if (!k.isEmpty())
                    EditCariKod->setText(k);
            }));
    EditFatB = tarihAlani("EditFatB");
    EditFatS = tarihAlani("EditFatS");
    EditIrsB = tarihAlani("EditIrsB");
    EditIrsS = tarihAlani("EditIrsS");
    EditVadeB = tarihAlani("EditVadeB");
    EditVadeS = tarihAlani("EditVadeS");
    cbBelgeTipi = new QComboBox(this);
    cbBelgeTipi->setObjectName(S("cbBelgeTipi"));
    // Each entry carries its kind code as item data, and listele() passes that code. "Tümü"
    // carries an empty code.
    for (const auto& [metin, tip] : kBelgeTipleri)
        cbBelgeTipi->addItem(S(metin), S(tip));
    // In mode 100 the document type is fixed by the picker's purpose, so the user cannot change
    // it.
    cbBelgeTipi->setEnabled(m_mode != 100);
    cbMuhasebe = new QComboBox(this);
    cbMuhasebe->setObjectName(S("cbMuhasebe"));
    cbMuhasebe->addItems({S("Tümü"), S("Muhasebeleşmiş Faturalar"), S("Muhasebeleşmemiş Faturalar")});
    cbSipTuru = new QComboBox(this);
    cbSipTuru->setObjectName(S("cbSipTuru"));
    for (const char* t : {"", "Stok", "Acil", "Garanti", "Yeni Servis"})
        cbSipTuru->addItem(S(t), S(t).left(1));
    BtnFiltre = new QPushButton(S("Filtrele"), this);
    BtnFiltre->setObjectName(S("BtnFiltre"));
    BtnFiltreKaldir = new QPushButton(S("&Filtre Kaldır"), this);
    BtnFiltreKaldir->setObjectName(S("BtnFiltreKaldir"));
    connect(BtnFiltre, &QPushButton::clicked, this, Guarded(this, &TFormAlisBak::FiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormAlisBak::FiltreKaldirClick));
    cbAramaAlani = new QComboBox(this);
    cbAramaAlani->setObjectName(S("cbAramaAlani"));
    cbAramaAlani->addItems({S("Firma Adı"), S("Cari Kod"), S("Fatura No"), S("Alış No"), S("İrsaliye No")});
    EditAranan = new QLineEdit(this);
    EditAranan->setObjectName(S("EditAranan"));
    connect(EditAranan, &QLineEdit::returnPressed, this, Guarded(this, &TFormAlisBak::AraClick));
    const auto etiket = [this](const char* t) { return new QLabel(S(t), this); };
    g->addWidget(etiket("Cari Kodu"), 0, 0);
    auto* cari = new QHBoxLayout;
    cari->addWidget(EditCariKod);
    cari->addWidget(cariSec);
    g->addLayout(cari, 0, 1);
    g->addWidget(etiket("Fatura Tarihi"), 0, 2);
    g->addWidget(EditFatB, 0, 3);
    g->addWidget(EditFatS, 0, 4);
    g->addWidget(etiket("Belge Tipi"), 0, 5);
    g->addWidget(cbBelgeTipi, 0, 6);
    g->addWidget(BtnFiltre, 0, 7);
    g->addWidget(etiket("İrsaliye Tarihi"), 1, 2);
    g->addWidget(EditIrsB, 1, 3);
    g->addWidget(EditIrsS, 1, 4);
    g->addWidget(etiket("Muhasebe Durumu"), 1, 5);
    g->addWidget(cbMuhasebe, 1, 6);
    g->addWidget(BtnFiltreKaldir, 1, 7);
    g->addWidget(etiket("Sip.Türü"), 2, 5);
    g->addWidget(cbSipTuru, 2, 6);
    g->addWidget(etiket("Vade Tarihi"), 2, 2);
    g->addWidget(EditVadeB, 2, 3);
    g->addWidget(EditVadeS, 2, 4);
    g->addWidget(etiket("Aramak İstenilen"), 1, 0);
    g->addWidget(cbAramaAlani, 1, 1);
    g->addWidget(etiket("Aranan Değer"), 2, 0);
    g->addWidget(EditAranan, 2, 1);
    return g;
}

QLayout* TFormAlisBak::kurDugmeler()
{
    auto* h = new QHBoxLayout;
    const auto dugme = [&](QPushButton*& b, const char* ad, const char* metin) {
        b = new QPushButton(S(metin), this);
        b->setObjectName(S(ad));
        // Without autoDefault, pressing Enter in a filter or search field does not press the
        // focused button. Enter in EditAranan therefore runs only the search.
        b->setAutoDefault(false);
        h->addWidget(b);
    };
    dugme(BtnYeni, "BtnYeni", "&Yeni");
    dugme(BtnDuzenle, "BtnDuzenle", "&Düzenle");
    dugme(BtnSil, "BtnSil", "&Sil");
    dugme(BtnMuhasebe, "BtnMuhasebe", "Muhasebe");
    dugme(BtnYazdir, "BtnYazdir", "Ya&zdır");
    dugme(BtnKayitGecmisi, "BtnKayitGecmisi", "Kayıt Geçmişi");
    dugme(BtnBarkod, "BtnBarkod", "Barkod Etiketi Bas");
    h->addStretch(1);
    lblSira = new QLabel(this);
    lblSira->setObjectName(S("lblSira"));
    h->addWidget(lblSira);
    LabelKayitSayisi = new QLabel(this);
    LabelKayitSayisi->setObjectName(S("LabelKayitSayisi"));
    h->addWidget(LabelKayitSayisi);
    dugme(BtnSec, "BtnSec", "&Seç");
    auto* kapat = new QPushButton(S("&Kapat"), this);
    kapat->setObjectName(S("BtnKapat"));
    kapat->setAutoDefault(false);
    h->addWidget(kapat);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // "&Seç" is offered only in the two picker modes, where accepting returns the chosen number.
    BtnSec->setVisible(m_mode == 100 || m_mode == 2);
    // A picker deletes nothing: "&Seç" has Alt+S there.
    BtnSil->setVisible(!BtnSec->isVisibleTo(this));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormAlisBak::BtnDuzenleClick));

    PopupYeni = new QMenu(BtnYeni);
    PopupYeni->setObjectName(S("PopupYeni"));
    const char* yeni[] = {"Alış Faturası", "Alış İrsaliye", "Alış İrsaliyeli Fatura", "Satış Fatura İadesi",
                          "Satış İrsaliye İadesi", "Satış İrsaliyeli Fatura İadesi"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = PopupYeni->addAction(S(yeni[i]));
        a->setObjectName(S("Yeni%1").arg(i + 1));
        // Menu entry i opens a new document of type i+1, so the six entries match belgeAc's type
        // numbers 1 to 6 in order.
        connect(a, &QAction::triggered, this, Guarded([this, i] { BtnYeniClick(i + 1); }));
    }
    BtnYeni->setMenu(PopupYeni);
    PopupYazdir = new QMenu(BtnYazdir);
    PopupYazdir->setObjectName(S("PopupYazdir"));
    QAction* tl = PopupYazdir->addAction(S("TL Yazdır"));
    tl->setObjectName(S("TLYazdir"));
    QAction* dvz = PopupYazdir->addAction(S("Dövizli Yazdır"));
    dvz->setObjectName(S("DovizliYazdir"));
    connect(tl, &QAction::triggered, this, Guarded([this] { YazdirClick(false); }));
    connect(dvz, &QAction::triggered, this, Guarded([this] { YazdirClick(true); }));
    BtnYazdir->setMenu(PopupYazdir);
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded(this, &TFormAlisBak::BtnDuzenleClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormAlisBak::BtnSilClick));
    connect(BtnKayitGecmisi, &QPushButton::clicked, this, Guarded(this, &TFormAlisBak::KayitGecmisiClick));

    const QString alis = m_ctx.AktifKullanici.alis;
    BtnYeni->setEnabled(RightAdds(alis));
    // Deletion needs both mode 0 and the user's delete right on purchases. BtnSilClick checks this
    // state again before deleting.
    BtnSil->setEnabled(m_mode == 0 && RightDeletes(alis));
    // The ledger is this program's own: "Muhasebe" opens its voucher list on the document's voucher.
    BtnMuhasebe->setEnabled(accounts::MuhasebeAcilabilir(m_ctx));
    connect(BtnMuhasebe, &QPushButton::clicked, this, Guarded([this] {
                // The voucher number is read with the current ALIS_NO, which is 0 when no row is
                // current.
                accounts::BelgeninMuhasebeFisiniAc(m_ctx, m_ctx.Database1, this,
                                                   S("SELECT FIS_NO FROM ALIS WHERE ALIS_NO=:N"), seciliAlisNo());
            }));
    // The label form belongs to the stock side; without it the command stays off.
    const bool etiket = Targets().isRegistered(S(entry::TFormBarKod));
    BtnBarkod->setEnabled(etiket);
    if (!etiket)
        BtnBarkod->setToolTip(S("Barkod etiketi formu bu kurulumda yok."));
    connect(BtnBarkod, &QPushButton::clicked, this, Guarded(this, &TFormAlisBak::BarkodEtiketiClick));
    // The change history needs the CLOG_ALIS table, so the button stays disabled in databases that
    // do not have it.
    BtnKayitGecmisi->setEnabled(m_ctx.Database1.dialect().tableExists(m_ctx.Database1, S("CLOG_ALIS")));
    return h;
}

void TFormAlisBak::setIrsaliyeCarisi(const QString& cariKod) { m_irsaliyeCarisi = cariKod; }

void TFormAlisBak::listele()
{
    // The document current before the new query, so it can be found again afterwards.
    const double once = seciliAlisNo();
    AlisListeFiltresi f;
    f.cariKod = EditCariKod->text().trimmed();
    f.fatBas = EditFatB->tarih();
    f.fatSon = EditFatS->tarih();
    f.irsBas = EditIrsB->tarih();
    f.irsSon = EditIrsS->tarih();
    f.vadeBas = EditVadeB->tarih();
    f.vadeSon = EditVadeS->tarih();
    f.belgeTipi = cbBelgeTipi->currentData().toString();
    f.muhasebe = cbMuhasebe->currentIndex();
    f.siparisTuru = cbSipTuru->currentData().toString();
    if (m_mode == 100)
        f.irsaliyeCarisi = m_irsaliyeCarisi.isEmpty() ? S("\x01") : m_irsaliyeCarisi;
    // Unless the user's diger27 setting is "H", the list is limited to documents with the user's
    // own personnel code.
    if (m_ctx.AktifKullanici.diger27 != QLatin1String("H"))
        f.perKod = m_ctx.AktifKullanici.per_kod;
    // The groups hidden from this user go into the query, so their documents are kept out of the
    // list.
    f.gizliGruplar = accounts::KullaniciGizliGruplari(m_ctx.Database1, m_ctx.AktifKullanici.login);
    const AlisListeSorgusu sorgu = AlisListeSorgusunuKur(f);
    // True only before the model is opened for the first time, so the saved layout is restored
    // once and not on every filter.
    const bool ilk = !TableBak->isOpen();
    TableBak->setStatement(m_ctx.Database1, sorgu.sql, sorgu.binds);
    TableBak->open();
    // Columns from alkGosterilen onward are hidden after every open, since reopening the model may
    // show them again.
    for (int c = alkGosterilen; c < TableBak->columnCount(); ++c)
        GridBak->setColumnHidden(c, true);
    // A layout the user saved keeps its widths; the columns come with the
    // first reading of the list.
    if (ilk)
        m_duzenKayitli = RestoreGridLayout(objectName(), GridBak, RestoreFlags{});
    // Without a saved layout, the columns are sized to fit the rows read so far, each time the
    // list is read.
    if (!m_duzenKayitli)
        GridBak->resizeColumnsToContents();
    // A list read whole counts its rows; a longer one is counted by the
    // database once its first page shows.
    ListeSayisiniOku(*m_sayim, m_ctx.Database1, *TableBak, [this](std::optional<qint64> n) {
        // When no count comes back, the label shows only its prefix and no number.
        LabelKayitSayisi->setText(S("Kayıt Sayısı = ") + (n ? FormatMoney(double(*n), S(",0")) : QString()));
    });
    // The document stood on stays current when the pages read hold it.
    const int r = satirOf(once);
    // For example, if the earlier document is at row 7, row 7 becomes current. If it is gone, row
    // 0 becomes current. If the list is empty, no row is current and the details stay empty.
    if (r >= 0 || TableBak->rowCount() > 0)
        GridBak->setCurrentIndex(TableBak->index(qMax(r, 0), alkNo));
    detayGoster();
}

void TFormAlisBak::sayimiBekle()
{
    // Blocks until the background row count started by listele() has finished.
    m_sayim->bekle();
}

double TFormAlisBak::seciliAlisNo() const
{
    const QModelIndex i = GridBak->currentIndex();
    // Gives 0 when no row is current. Callers treat any number of 0 or below as "no document".
    return i.isValid() ? TableBak->data(TableBak->index(i.row(), alkNo), Qt::EditRole).toDouble() : 0;
}

int TFormAlisBak::satirOf(double alisNo) const
{
    // A number of 0 or below is never searched for. Only the rows read so far are compared, and
    // the numbers must match exactly.
    for (int r = 0; alisNo > 0 && r < TableBak->rowCount(); ++r)
        if (TableBak->data(TableBak->index(r, alkNo), Qt::EditRole).toDouble() == alisNo)
            return r;
    return -1;
}

bool TFormAlisBak::seciliSatiraGit(double alisNo)
{
    if (alisNo <= 0)
        return false;
    int r = satirOf(alisNo);
    // Beyond the pages read: the rest of the list is read to find it.
    if (r < 0 && TableBak->canFetchMore()) {
        TableBak->fetchAll();
        r = satirOf(alisNo);
    }
    if (r < 0)
        return false;
    GridBak->setCurrentIndex(TableBak->index(r, alkNo));
    return true;
}

void TFormAlisBak::detayGoster()
{
    const double no = seciliAlisNo();
    // Sorting is released before the rows are cleared and refilled.
    SiralamayiBirak(TableDetay);
    TableDetay->setRowCount(0);
    if (no <= 0)
        return;
    const QList<AlisBakSatiri> satirlar = AlisBakSatirlari(m_ctx.Database1, no);
    TableDetay->setRowCount(int(satirlar.size()));
    // A positive number is shown rounded, so 1234.0 becomes "1234". A zero or negative number
    // gives an empty cell.
    const auto numara = [](double n) { return n > 0 ? QString::number(qRound64(n)) : QString(); };
    for (int r = 0; r < satirlar.size(); ++r) {
        const AlisBakSatiri& s = satirlar.at(r);
        // Holds one pair per column: the text and whether it is right-aligned. There are fifteen
        // pairs, in the order of detayBasliklari.
        const std::pair<QString, bool> hucreler[] = {
            {QString::number(s.SIRANO), true},
            {s.STOK_KODU, false},
            {s.STOK_ADI, false},
            {FormatMoney(s.MIKTAR, S(",0.##")), true},
            {FormatMoney(s.FIYAT_TL, MoneyDisplayFormat()), true},
            {FormatMoney(s.FIYAT_DOVIZ, MoneyDisplayFormat()), true},
            {FormatMoney(s.KDV, S(",0.##")), true},
            {FormatMoney(s.ISK_ORAN, S(",0.##")), true},
            {s.DEPO_KODU, false},
            {s.RAF_YERI, false},
            {FormatMoney(s.DEPO_MIK, S(",0.##")), true},
            {numara(s.SIP_NO), true},
            {s.SIP_NO > 0 ? FormatMoney(s.SIP_MIK, S(",0.##")) : QString(), true},
            {s.IS_EMRI_NO, false},
            {numara(s.FAT_NO), true}};
        for (int c = 0; c < int(std::size(hucreler)); ++c)
            TableDetay->setItem(r, c, listeHucresi(hucreler[c].first, hucreler[c].second));
    }
    TableDetay->resizeColumnsToContents();
}

void TFormAlisBak::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // A purchase window opened from here saved a document: show it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && SonAlisNo() > 0) {
        const double no = SonAlisNo();
        // SonAlisNo is cleared before the list is read again, so a later activation does not
        // repeat the jump.
        SetSonAlisNo(0);
        Guard([&] {
            listele();
            // seciliSatiraGit reads the rest of the list if needed, so the saved document is found
            // even beyond the pages already shown.
            seciliSatiraGit(no);
        });
    }
}

bool TFormAlisBak::pencereAcilabilir()
{
    // The count includes every purchase window open now. With three open, a fourth is refused.
    if (AlisPencereSayisi() > 2) {
        ShowWarning(S("3 ten fazla Alış Penceresi ile Çalışılmaz.Lütfen Alış Pencerelerinden Birini Kapatıp Bu Kaydı "
                      "yeniden Çağırmayo Deneyin."));
        return false;
    }
    return true;
}

namespace {

// The window that owns the whole chain above `w` (the main window): a
// picker's owner may be a purchase window that closes before what the
// picker opened.
QWidget* anaSahip(const QWidget* w)
{
    // Follows the parents up to the top one. For a list inside the main window this is the main
    // window. For a list with no parent it is nullptr, and the purchase windows then become
    // separate top-level windows.
    QWidget* p = w->parentWidget();
    while (p && p->parentWidget())
        p = p->parentWidget();
    return p;
}

} // namespace

TFormAlisBak::~TFormAlisBak()
{
    // Freed with the list, a purchase being typed would go unasked and
    // unsaved: each open one is handed to the main window instead.
    // (An owner being taken down itself takes them down with it.)
    QWidget* sahip = anaSahip(this);
    // Only direct children are handed over, that is, the purchase windows created here with `this`
    // as their parent.
    for (TFormAlisA* f : findChildren<TFormAlisA*>(Qt::FindDirectChildrenOnly)) {
        const bool gorunur = f->isVisible();
        // The window flags are passed on, because setParent without them would turn the window
        // into an embedded child. A reparented widget is also hidden, so it is shown again below.
        f->setParent(sahip, f->windowFlags());
        // A window the user had hidden stays hidden. It is shown again only if it was visible and
        // its new owner is visible or it has no owner.
        if (gorunur && (!sahip || sahip->isVisible()))
            f->show();
    }
}

void TFormAlisBak::BtnYeniClick(int tipNo)
{
    // The right and the window limit are checked again, since the menu actions call this without
    // going through the button's state.
    if (!BtnYeni->isEnabled() || !pencereAcilabilir())
        return;
    auto* f = new TFormAlisA(m_ctx, this);
    // The purchase window deletes itself on close, and as a child of the list it also goes when
    // the list goes, unless the destructor has handed it over first.
    f->setAttribute(Qt::WA_DeleteOnClose);
    // Cleared so that the next activation reacts only to a save made in the window opened here.
    SetSonAlisNo(0);
    f->belgeAc(0, tipNo);
    f->show();
    // The supplier comes first on a new document.
    f->SpeedCariClick();
}

void TFormAlisBak::BtnDuzenleClick()
{
    const QModelIndex i = GridBak->currentIndex();
    if (!i.isValid())
        return;
    const AlisListeSatiri s = TableBak->satir(i.row());
    // Picking a purchase for its labels changes nothing: the lock date does
    // not apply; the right to open a purchase does.
    if (m_mode == 2) {
        // In label mode only the right to change purchases counts. The chosen number is returned
        // through secilen().
        if (!RightChanges(m_ctx.AktifKullanici.alis))
            return;
        m_secilen = s.ALIS_NO;
        accept();
        return;
    }
    // The lock date applies only to the types A, F and R. Delivery-note types open whatever their
    // date is.
    const bool fatura = s.TIP == QLatin1String("A") || s.TIP == QLatin1String("F") || s.TIP == QLatin1String("R");
    // FaturaKilitMesaji gives a non-empty message when the invoice date falls within the locked
    // period. The message is shown and nothing opens.
    if (const QString kilit = fatura ? FaturaKilitMesaji(m_ctx, m_ctx.Database1, s.FATARIH) : QString();
        !kilit.isEmpty()) {
        ShowWarning(kilit);
        return;
    }
    // The delivery-note picker returns the document only after it has passed the lock check.
    if (m_mode == 100) {
        m_secilen = s.ALIS_NO;
        accept();
        return;
    }
    if (!RightChanges(m_ctx.AktifKullanici.alis) || !pencereAcilabilir())
        return;
    auto* f = new TFormAlisA(m_ctx, this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    SetSonAlisNo(0);
    f->belgeAc(s.ALIS_NO);
    f->show();
}

void TFormAlisBak::BtnSilClick()
{
    const double no = seciliAlisNo();
    // The button state is checked again, so only mode 0 with the delete right ever reaches
    // AlisSil.
    if (no <= 0 || !BtnSil->isEnabled())
        return;
    // The list is read again only after a successful delete. listele() then falls back to row 0,
    // because the deleted document can no longer be found.
    if (AlisSil(m_ctx, m_ctx.Database1, no))
        listele();
}

void TFormAlisBak::YazdirClick(bool dovizli)
{
    const double no = seciliAlisNo();
    if (no <= 0)
        return;
    // The detail report of the current document opens in preview. `dovizli` chooses the currency
    // amounts rather than the TL amounts.
    report::OutputDocument(report::Render(AlisAyrintiRaporu(m_ctx, m_ctx.Database1, no, dovizli)),
                           report::OutputPreview);
}

void TFormAlisBak::KayitGecmisiClick()
{
    const double no = seciliAlisNo();
    if (no > 0)
        ShowChangeLog(m_ctx, S("ALIS"), no);
}

void TFormAlisBak::BarkodEtiketiClick()
{
    const FormFactory yap = Targets().form(S(entry::TFormBarKod));
    // The factory is null when the label form is not registered, so the click does nothing.
    if (!yap)
        return;
    const double no = seciliAlisNo();
    OpenRequest istek;
    istek.target = S(entry::TFormBarKod);
    istek.ctx = &m_ctx;
    // The label window outlives the list: it belongs to the main window.
    QWidget* ana = anaSahip(this);
    istek.owner = ana ? ana : this;
    QWidget* w = yap(istek);
    if (!w)
        return;
    // The label window keeps what was typed in it, then takes this
    // document's part quantities as the counts and lists what is to print.
    if (auto* f = qobject_cast<stock::TFormBarKod*>(w); f && no > 0)
        f->alisFaturasindan(no);
    w->show();
}

void TFormAlisBak::FiltreleClick() { listele(); }

void TFormAlisBak::FiltreKaldirClick()
{
    for (TTarihEdit* d : {EditFatB, EditFatS, EditIrsB, EditIrsS, EditVadeB, EditVadeS})
        d->setTarih({});
    EditCariKod->clear();
    cbBelgeTipi->setCurrentIndex(0);
    cbMuhasebe->setCurrentIndex(0);
    // The order type stays as chosen.
    listele();
}

void TFormAlisBak::AraClick()
{
    const QString t = EditAranan->text().trimmed();
    if (t.isEmpty())
        return;
    // Turkish letters fold as Turkish: "izmir" finds "İZMİR", "ışık" "IŞIK".
    const QString aranan = Dialect::turkishUpper(t);
    // The search goes on through the whole list beyond the pages read.
    for (int r = 0; r < TableBak->rowCount() || TableBak->canFetchMore(); ++r) {
        if (r == TableBak->rowCount())
            TableBak->fetchAll();
        const AlisListeSatiri s = TableBak->satir(r);
        QString deger;
        switch (cbAramaAlani->currentIndex()) {
        case 0: deger = s.FIRMA_ADI; break;
        case 1: deger = s.CARIKOD; break;
        case 2: deger = s.FATIRSNO; break;
        // The purchase number is compared as a whole number, so "12" matches 123.0 through its
        // text "123".
        case 3: deger = QString::number(qRound64(s.ALIS_NO)); break;
        default: deger = s.IRS_NO; break;
        }
        // Only prefixes match. For example, with "Firma Adı" chosen, "ali" becomes "ALİ" and finds
        // "ALİ KAYA", but not "VELİ ALİ".
        if (Dialect::turkishUpper(deger).startsWith(aranan)) {
            GridBak->setCurrentIndex(TableBak->index(r, alkNo));
            GridBak->setFocus();
            return;
        }
    }
}

double AlisSec(SessionContext& ctx, QWidget* parent)
{
    // Label mode: the constructor already reads the list, then it is read once more before the
    // modal run. Cancelling returns 0.
    TFormAlisBak f(ctx, 2, parent);
    f.listele();
    return RunModal(f) == QDialog::Accepted ? f.secilen() : 0;
}

double EskiIrsaliyeSec(SessionContext& ctx, const QString& cariKod, QWidget* parent)
{
    // The wait cursor is released just before the modal run, so the picker itself shows the normal
    // cursor.
    std::optional<WaitCursor> bekle(std::in_place); // while the picker is made and read
    TFormAlisBak f(ctx, 100, parent);
    // The supplier has to be set before listele(), because mode 100 filters the unbilled delivery
    // notes by it.
    f.setIrsaliyeCarisi(cariKod);
    f.listele();
    bekle.reset();
    return RunModal(f) == QDialog::Accepted ? f.secilen() : 0;
}

} // namespace tornaly::invoicing
