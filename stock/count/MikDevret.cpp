/*
 * Runs the quick stock count window: a paged grid of one warehouse's parts where the clerk types
 * counted quantities and shelves, and a second panel for counts read from a terminal file, a
 * spreadsheet or a mobile terminal. Typed cells become entries in m_bekleyen, keyed by stock
 * number, that hold the count the page showed and the new count. Kaydet writes their differences
 * for the warehouse the page was read for and folds them into m_sayfa. Every command that rereads
 * the page calls Kaydet first, because goster drops pending entries. m_yukleniyor keeps
 * hucreDegisti out while the code itself fills cells.
 */
#include "stock/count/MikDevret.h"
#include "controls/KolonUzunlugu.h"
#include "controls/DegisiklikSorusu.h"
#include "controls/Siralama.h"
#include "util/Utf8.h"

#include "connection/DialogRunner.h"
#include "export/SpreadsheetReader.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "guard/WaitCursor.h"
#include "mainwindow/EntryPoints.h"
#include "help/Yardim.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "sql/SqlHelpers.h"
#include "stock/slips/StokFisi.h"

#include <QButtonGroup>
#include <optional>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::stock {

namespace {
using text::S;

// The grid's columns in order. SKolonSayisi (13) sizes the grid, so the header captions and the
// row texts built in goster must keep this order and length.
enum SayimKolonu { SKod, SAd, SBarkod, SDBasMik, SDBasTut, SSayim, SRaf, SEski, SYeni, SAlis, SSatis, SMaliyet, SModel, SKolonSayisi };

QPushButton* sayimDugmesi(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QString::fromLatin1(ad));
    return b;
}

// The terminal file and the mobile terminal ask the same question.
QString terminalSorusu()
{
    return S("Sayım terminalinden okumak istiyor musunuz.\r\nAktarımdan önce mevcut sayım miktarları "
             "sıfırlanacaktır.\r\nSayım dosyasını seçmek için Evet e tıklayınız.");
}

// An import list; `tasindi` keeps the window's rows in the grid's order
// after a header click (see SiralanabilirYap).
QTableWidget* aktarimIzgarasi(QWidget* parent, const char* ad, const QStringList& basliklar,
                              std::function<void(const QList<int>&)> tasindi = {})
{
    // The grid starts with no rows and is read-only. A grid whose cells may be edited widens the
    // triggers afterwards, as kurAktarimPaneli does for GridDogru.
    auto* g = new QTableWidget(0, int(basliklar.size()), parent);
    g->setObjectName(QString::fromLatin1(ad));
    g->setHorizontalHeaderLabels(basliklar);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // GridHatali passes no callback: m_aktarim.hatali is only shown, so nothing else has to follow
    // its rows.
    SiralanabilirYap(g, std::move(tasindi));
    return g;
}

// The quantity column of "Doğru Okunan Stoklar": the one cell a clerk corrects.
constexpr int kDogruMiktar = 1;
} // namespace

// The constructor reads no page, so the count grid stays empty until a search, a page button or a
// change of warehouse or order calls listele.
TFormMikDevret::TFormMikDevret(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    Q_UNUSED(mode);
    setObjectName(QStringLiteral("FormMikDevret"));
    setWindowTitle(S("HIZLI SAYIM FİŞİ GİRİŞİ"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurUstPanel());
    // Every cell starts out editable. goster takes editing away from all columns except the count
    // and the shelf.
    GridSayim = new QTableWidget(0, SKolonSayisi, this);
    GridSayim->setObjectName(QStringLiteral("GridSayim"));
    GridSayim->setHorizontalHeaderLabels({S("Stok Kodu"), S("Stok Adı"), S("Barkod"), S("D.Başı(Mik)"),
                                          S("D.Başı(Maliyet)"), S("Sayım Mik."), S("Raf Yeri"), S("Eski ParçaNo"),
                                          S("Yeni ParçaNo"), S("Alış Fiyat (TL)"), S("Sat. Fiyat (TL)"), S("Maliyet(TL)"),
                                          S("Model No")});
    // The part-fit window reads the current part by these column names.
    GridSayim->horizontalHeaderItem(SKod)->setData(Qt::UserRole, QStringLiteral("STOK_KOD_NO"));
    GridSayim->horizontalHeaderItem(SAd)->setData(Qt::UserRole, QStringLiteral("STOK_ADI_TR"));
    GridSayim->verticalHeader()->hide();
    GridSayim->setWordWrap(false);
    // The shelf typed takes no more than its column holds.
    KolonaSigdir(GridSayim, SRaf, m_db, S("STOKMIK"), S("RAF_YERI"));
    // A page sorted by a header: its parts follow the rows; the pages turn
    // from the rows the page was read with.
    SiralanabilirYap(GridSayim, [this](const QList<int>& eskiSira) { SirayaKoy(m_sayfa, eskiSira); });
    // cellChanged also fires when the code itself sets a cell's text; hucreDegisti ignores those
    // changes while m_yukleniyor is set.
    connect(GridSayim, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { hucreDegisti(r, c); }));
    lay->addWidget(GridSayim, 1);
    // One row and no columns at first; the warehouse query below sets the columns.
    GridDepo = new QTableWidget(1, 0, this);
    GridDepo->setObjectName(QStringLiteral("GridDepo"));
    GridDepo->verticalHeader()->hide();
    GridDepo->setMaximumHeight(60);
    GridDepo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralamaYok(GridDepo, S("one row: the part's quantity in each warehouse"));
    {
        // The warehouses in their order, at most the ten the quantities view holds.
        QStringList basliklar;
        Query q(m_db, S("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
        q.exec();
        // Column c is later filled from the view's DEPOM<c+1> field in depoSeridiGoster, so the
        // number of columns set here also limits the fields read there. next() runs before the
        // size check, so the first ten warehouses in order are kept.
        while (q.next() && basliklar.size() < 10)
            basliklar << q.str(S("DEPO_ADI")) + S(" DK:") + q.str(S("DEPO_KODU")).trimmed();
        GridDepo->setColumnCount(int(basliklar.size()));
        GridDepo->setHorizontalHeaderLabels(basliklar);
        GridDepo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    lay->addWidget(GridDepo);
    // The strip follows the current row. goster also refreshes it after a refill, because the
    // current cell may not change then.
    connect(GridSayim, &QTableWidget::currentCellChanged, this, Guarded([this] { depoSeridiGoster(); }));
    // Enter in the list (not in a cell being typed) goes back to the search
    // box last used; entering the list puts the cursor on the count.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), GridSayim);
        enter->setContext(Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, Guarded(this, &TFormMikDevret::aramaKutusunaDon));
    }
    // See eventFilter: focus entering the grid lands on the count column.
    GridSayim->installEventFilter(this);
    // The import panel shares the grid's stretch. aktarimiGoster and the panel's Kapat button swap
    // it with the count grid and the strip.
    PanelAktarim = kurAktarimPaneli();
    PanelAktarim->hide();
    lay->addWidget(PanelAktarim, 1);
    lay->addWidget(kurAltPanel());
    resize(1200, 700);
}

QWidget* TFormMikDevret::kurUstPanel()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(S("Sayım Deposu"), w), 0, 0);
    CmbDepo = new QComboBox(w);
    CmbDepo->setObjectName(QStringLiteral("CmbDepo"));
    // The warehouse picks the parts listed; their counts are written on every way out.
    KayittanBagimsiz(CmbDepo);
    // The blank first item has empty data, so depo() returns "" while it is chosen. BtnExcelClick
    // and AktarimUygula refuse that case.
    CmbDepo->addItem(QString(), QString());
    for (const auto& [kod, ad] : FisDepolari(m_ctx, m_db))
        CmbDepo->addItem(ad, kod);
    // findData returns -1 when no warehouse has the code "1", and qMax turns that into 0, which is
    // the blank item.
    CmbDepo->setCurrentIndex(qMax(0, CmbDepo->findData(QStringLiteral("1"))));
    g->addWidget(CmbDepo, 0, 1);
    const struct {
        QLineEdit** e;
        const char* ad;
        const char* baslik;
    } kutular[] = {{&EditKod, "EditKod", "S&tok Kod"},
                   {&EditAd, "EditAd", "Stok &Adı"},
                   {&EditBarkod, "EditBarkod", "&Barkod"},
                   {&EditRaf, "EditRaf", "&Raf Yeri"}};
    // The labels go in row 0 and the boxes in row 1, starting at column 2 because columns 0 and 1
    // hold the warehouse label and combo. Each label's & mnemonic moves the focus to its buddy
    // box.
    int c = 2;
    for (const auto& k : kutular) {
        auto* l = new QLabel(S(k.baslik), w);
        *k.e = new QLineEdit(w);
        (*k.e)->setObjectName(QString::fromLatin1(k.ad));
        KayittanBagimsiz(*k.e);
        l->setBuddy(*k.e);
        g->addWidget(l, 0, c);
        g->addWidget(*k.e, 1, c++);
    }
    g->addWidget(new QLabel(S("Sayfa Sıralama"), w), 0, c);
    CmbSayfaSira = new QComboBox(w);
    CmbSayfaSira->setObjectName(QStringLiteral("CmbSayfaSira"));
    CmbSayfaSira->addItems({S("Koda Göre"), S("Ada Göre"), S("Rafa Göre")});
    g->addWidget(CmbSayfaSira, 1, c++);
    BtnOnceki = sayimDugmesi(w, "BtnOnceki", S("Ön&ceki Sayfa"));
    BtnSonraki = sayimDugmesi(w, "BtnSonraki", S("So&nraki Sayfa"));
    BtnSakla = sayimDugmesi(w, "BtnSakla", S("&Sakla"));
    ChkOtomatik = new QCheckBox(S("Otomatik Sakla"), w);
    ChkOtomatik->setObjectName(QStringLiteral("ChkOtomatik"));
    // While this is checked, Kaydet writes pending entries without asking.
    ChkOtomatik->setChecked(true);
    g->addWidget(BtnOnceki, 1, c++);
    g->addWidget(BtnSonraki, 1, c++);
    g->addWidget(BtnSakla, 1, c++);
    g->addWidget(ChkOtomatik, 1, c++);

    connect(EditKod, &QLineEdit::returnPressed, this, Guarded(this, &TFormMikDevret::AraKod));
    connect(EditAd, &QLineEdit::returnPressed, this, Guarded(this, &TFormMikDevret::AraAd));
    connect(EditRaf, &QLineEdit::returnPressed, this, Guarded(this, &TFormMikDevret::AraRaf));
    connect(EditBarkod, &QLineEdit::returnPressed, this, Guarded(this, &TFormMikDevret::AraBarkod));
    connect(BtnOnceki, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::OncekiSayfa));
    connect(BtnSonraki, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::SonrakiSayfa));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::Kaydet));
    // QComboBox::activated fires only on a user's choice, so the setCurrentIndex calls in the
    // searches do not land here. Kaydet first writes the pending entries for the old page's
    // warehouse. Clearing m_acik then makes SonrakiSayfa start from the first row.
    connect(CmbDepo, &QComboBox::activated, this, Guarded([this] {
                Kaydet();
                m_acik = false;
                SonrakiSayfa();
            }));
    connect(CmbSayfaSira, &QComboBox::activated, this, Guarded([this] {
                Kaydet();
                m_acik = false;
                SonrakiSayfa();
            }));
    return w;
}

QWidget* TFormMikDevret::kurAltPanel()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(S("Fiş Açıklaması"), w), 0, 0);
    EditFisAciklama = new QLineEdit(w);
    EditFisAciklama->setObjectName(QStringLiteral("EditFisAciklama"));
    EditFisAciklama->setMaxLength(65);
    g->addWidget(EditFisAciklama, 0, 1, 1, 3);
    g->addWidget(new QLabel(S("Fişte Satış Fiyatının %"), w), 1, 0);
    SpinYuzde = new QDoubleSpinBox(w);
    SpinYuzde->setObjectName(QStringLiteral("SpinYuzde"));
    // The percentage goes to both the difference summary and the slips in BtnFisOlusturClick.
    SpinYuzde->setRange(0, 100);
    g->addWidget(SpinYuzde, 1, 1);
    g->addWidget(new QLabel(S("Eksiğini Fiyat olarak Yaz"), w), 1, 2);
    auto* secenek = new QGroupBox(S("Sayım Farkı Oluşturma Seçeneği"), w);
    auto* sl = new QVBoxLayout(secenek);
    // Neither radio button starts checked, so karsilastirma() returns Secilmedi and no slip can be
    // made until the user picks one.
    RadioBaslangic = new QRadioButton(S("Sayım Başlangıcındaki Miktara göre"), secenek);
    RadioBaslangic->setObjectName(QStringLiteral("RadioBaslangic"));
    RadioSimdiki = new QRadioButton(S("Şuandaki Miktara Göre"), secenek);
    RadioSimdiki->setObjectName(QStringLiteral("RadioSimdiki"));
    sl->addWidget(RadioBaslangic);
    sl->addWidget(RadioSimdiki);
    g->addWidget(secenek, 0, 4, 2, 1);
    ChkYalnizFarkli = new QCheckBox(S("Yalnız Sayım Farklı Olanlar Listelensin"), w);
    ChkYalnizFarkli->setObjectName(QStringLiteral("ChkYalnizFarkli"));
    ChkYalnizFarkli->setChecked(true);
    g->addWidget(ChkYalnizFarkli, 2, 0, 1, 3);

    auto* d = new QHBoxLayout;
    BtnFarkListesi = sayimDugmesi(w, "BtnFarkListesi", S("Sayım Farkı Listesi"));
    BtnSifirla = sayimDugmesi(w, "BtnSifirla", S("Sayım Mik.nı Sıfırla"));
    BtnFisOlustur = sayimDugmesi(w, "BtnFisOlustur", S("Sakla ve Sayım Farkı Fişi Oluştur"));
    BtnTerminal = sayimDugmesi(w, "BtnTerminal", S("Dos Term.den Oku"));
    BtnExcel = sayimDugmesi(w, "BtnExcel", S("Excelden Oku"));
    BtnExcel->setToolTip(S("FORMAT : BARKOD, MIKTAR, STOKKODU, RAFYERİ"));
    BtnMobil = sayimDugmesi(w, "BtnMobil", S("Mobil CE den Oku"));
    BtnModel = sayimDugmesi(w, "BtnModel", S("P.-Model List."));
    BtnKapat = sayimDugmesi(w, "BtnKapat", S("&Kapat"));
    BtnYardim = sayimDugmesi(w, "BtnYardim", S("Yardım"));
    for (QPushButton* b : {BtnFarkListesi, BtnSifirla, BtnFisOlustur, BtnTerminal, BtnExcel, BtnMobil, BtnModel})
        d->addWidget(b);
    d->addStretch();
    d->addWidget(BtnYardim);
    d->addWidget(BtnKapat);
    g->addLayout(d, 3, 0, 1, 5);
    // The vehicle models the current part fits (a window of the workshop).
    BtnModel->setEnabled(Targets().isRegistered(QLatin1String(entry::ParcaAracTipGoster)));
    connect(BtnModel, &QPushButton::clicked, this, Guarded([this] {
                if (const RoutineOpener ac = Targets().routine(QLatin1String(entry::ParcaAracTipGoster))) {
                    OpenRequest r;
                    r.target = QLatin1String(entry::ParcaAracTipGoster);
                    r.ctx = &m_ctx;
                    r.owner = GridSayim;
                    r.mode = 2;
                    ac(r);
                }
            }));
    // The slips and the reset are the stock slips' right, as the reset's button is.
    for (QPushButton* b : {BtnSifirla, BtnFisOlustur})
        b->setEnabled(m_ctx.AktifKullanici.diger06 == QLatin1String("Y"));

    connect(BtnFarkListesi, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::BtnFarkListesiClick));
    // Insert on the button runs it as a click does.
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Insert), BtnFarkListesi);
    insert->setContext(Qt::WidgetShortcut);
    connect(insert, &QShortcut::activated, BtnFarkListesi, &QPushButton::click); // unguarded: ui only
    connect(BtnSifirla, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::BtnSifirlaClick));
    connect(BtnFisOlustur, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::BtnFisOlusturClick));
    connect(BtnTerminal, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::BtnTerminalClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::BtnExcelClick));
    connect(BtnMobil, &QPushButton::clicked, this, Guarded(this, &TFormMikDevret::BtnMobilClick));
    // Kapat goes through the overridden reject, so it saves the way Escape does.
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(BtnYardim, &QPushButton::clicked, this, Guarded([this] { YardimAc(this); }));
    return w;
}

QWidget* TFormMikDevret::kurAktarimPaneli()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("PanelAktarim"));
    auto* lay = new QGridLayout(w);
    lay->addWidget(new QLabel(S("Doğru Okunan Stoklar"), w), 0, 0);
    lay->addWidget(new QLabel(S("Hatalı Okunan Stoklar"), w), 0, 1);
    // The callback keeps m_aktarim.dogru in the grid's row order, because dogruMiktariDegisti
    // edits m_aktarim.dogru[row] and AktarimUygula writes that list.
    GridDogru = aktarimIzgarasi(w, "GridDogru", {S("Barkod"), S("Miktar"), S("StokKod"), S("SayımRaf"), S("SistemRaf"), S("RafHata")},
                                [this](const QList<int>& eskiSira) { SirayaKoy(m_aktarim.dogru, eskiSira); });
    // Editing is widened for the whole grid here; aktarimiGoster then takes it away from every
    // column except kDogruMiktar.
    GridDogru->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    connect(GridDogru, &QTableWidget::cellChanged, this,
            Guarded([this](int r, int c) { dogruMiktariDegisti(r, c); }));
    GridHatali = aktarimIzgarasi(w, "GridHatali", {S("Barkod"), S("Miktar"), S("StokKod"), S("Hata")});
    lay->addWidget(GridDogru, 1, 0);
    lay->addWidget(GridHatali, 1, 1);
    auto* dogruExcel = sayimDugmesi(w, "BtnDogruExcel", S("Excel e Aktar"));
    auto* hataliExcel = sayimDugmesi(w, "BtnHataliExcel", S("Excel e Aktar"));
    lay->addWidget(dogruExcel, 2, 0);
    lay->addWidget(hataliExcel, 2, 1);
    auto* d = new QHBoxLayout;
    ChkRafGuncelle = new QCheckBox(S("Raf Yerini Güncelle"), w);
    ChkRafGuncelle->setObjectName(QStringLiteral("ChkRafGuncelle"));
    BtnAktar = sayimDugmesi(w, "BtnAktar", S("Aktar"));
    BtnIlave = sayimDugmesi(w, "BtnIlave", S("Sayıma İlave Et"));
    BtnPanelKapat = sayimDugmesi(w, "BtnPanelKapat", S("Kapat"));
    d->addWidget(ChkRafGuncelle);
    d->addStretch();
    for (QPushButton* b : {BtnAktar, BtnIlave, BtnPanelKapat})
        d->addWidget(b);
    lay->addLayout(d, 3, 0, 1, 2);
    // Aktar replaces the stored counts with the imported ones; Sayıma İlave Et adds them, as the
    // questions in AktarimUygula say.
    connect(BtnAktar, &QPushButton::clicked, this, Guarded([this] { AktarimUygula(false); }));
    connect(BtnIlave, &QPushButton::clicked, this, Guarded([this] { AktarimUygula(true); }));
    // Closing the panel keeps m_aktarim, so a later Aktar still has the rows read.
    connect(BtnPanelKapat, &QPushButton::clicked, this, [this] { // unguarded: ui only
        PanelAktarim->hide();
        GridSayim->show();
        GridDepo->show();
    });
    auto disari = [this](QTableWidget* g) {
        // An empty file name means the user cancelled, and nothing is written.
        const QString dosya = Messages().askSaveFile(S("Excele Aktar"), S("Excel (*.xlsx)"), QString(), S("xlsx"));
        if (!dosya.isEmpty())
            ExportModel(*g->model(), ExportFormat::Xlsx, dosya);
    };
    connect(dogruExcel, &QPushButton::clicked, this, Guarded([this, disari] { disari(GridDogru); }));
    connect(hataliExcel, &QPushButton::clicked, this, Guarded([this, disari] { disari(GridHatali); }));
    return w;
}

QString TFormMikDevret::depo() const { return CmbDepo->currentData().toString(); }

// The two radio buttons share one group box, so at most one is checked. With none checked the
// result is Secilmedi.
SayimKarsilastirma TFormMikDevret::karsilastirma() const
{
    if (RadioSimdiki->isChecked())
        return SayimKarsilastirma::Simdiki;
    if (RadioBaslangic->isChecked())
        return SayimKarsilastirma::Baslangic;
    return SayimKarsilastirma::Secilmedi;
}

bool TFormMikDevret::bekleyenVar() const
{
    // An entry counts only if its count moved or a shelf was typed. For example, a count typed
    // from 3 to 5 and back to 3 with no shelf leaves nothing pending, and Kaydet clears the map
    // without asking or writing. Any edit of the shelf sets raf, even one that types the same
    // text.
    for (const Bekleyen& b : m_bekleyen)
        if (b.yeni != b.okunan || b.raf)
            return true;
    return false;
}

void TFormMikDevret::Kaydet()
{
    {
        // Moving off the current cell posts one still being edited.
        const QModelIndex i = GridSayim->currentIndex();
        GridSayim->setCurrentIndex(QModelIndex());
        GridSayim->setCurrentIndex(i);
    }
    if (!bekleyenVar()) {
        m_bekleyen.clear();
        return;
    }
    // Cancel counts as a refusal here: the entries are dropped, and the caller that asked for the
    // save goes on.
    if (!ChkOtomatik->isChecked() && AskYesNoCancel(S("Girişleri Saklamak İstiyor musunuz?")) != MsgYes) {
        // The discarded entries leave the list: it shows the page as stored.
        goster(m_sayfa);
        return;
    }
    QList<SayimDegisikligi> d;
    for (auto it = m_bekleyen.cbegin(); it != m_bekleyen.cend(); ++it)
        d << SayimDegisikligi{it.key(), it->yeni - it->okunan, it->raf};
    // The entries belong to the warehouse the page was read for, even when
    // another one has been chosen since.
    SayimDegisiklikleriniYaz(m_db, m_sayfaDepo, d);
    // What was written is the page's figure now, the base of the next entry.
    for (SayimSatiri& s : m_sayfa) {
        const auto b = m_bekleyen.constFind(s.STOK_NO);
        if (b == m_bekleyen.cend())
            continue;
        // Continuing the example, SAYIM_MIK becomes 3 + 4 = 7. The next edit of this part then
        // starts from 7.
        s.SAYIM_MIK += b->yeni - b->okunan;
        if (b->raf)
            s.RAF_YERI = b->raf->trimmed().left(15);
    }
    m_bekleyen.clear();
}

void TFormMikDevret::listele(SayimSayfaIstegi is)
{
    // The combo's index is cast to the order value, so its items' order has to be the order of
    // SayimSirasi's values. m_sayfaDepo is set only after the page is shown, and Kaydet writes to
    // that warehouse.
    is.depo = depo();
    is.sira = static_cast<SayimSirasi>(CmbSayfaSira->currentIndex());
    is.merkezHaric = m_ctx.MarkaBayiModu;
    goster(SayimSayfasi(m_db, is));
    m_sayfaDepo = is.depo;
    m_acik = true;
}

void TFormMikDevret::goster(const QList<SayimSatiri>& satirlar)
{
    // The first and last rows are kept as the points the previous and next pages start from. The
    // fill below puts satirlar[r] in row r, which hucreDegisti and depoSeridiGoster rely on.
    // Header sorting is released before that.
    m_sayfa = satirlar;
    m_sayfaBasi = satirlar.isEmpty() ? SayimSatiri{} : satirlar.first();
    m_sayfaSonu = satirlar.isEmpty() ? SayimSatiri{} : satirlar.last();
    SiralamayiBirak(GridSayim);
    // Entries for the page shown before are dropped here, which is why callers save first.
    m_bekleyen.clear();
    m_yukleniyor = true;
    GridSayim->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const SayimSatiri& s = satirlar[r];
        const QStringList d{s.STOK_KOD_NO,
                            s.STOK_ADI_TR,
                            s.BARKOD,
                            FormatMoney(s.D_BAS_SRK_MIK, S(",0.##")),
                            FormatMoney(s.D_BAS_STK_TUT, MoneyDisplayFormat()),
                            FormatMoney(s.SAYIM_MIK, S(",0.##")),
                            s.RAF_YERI,
                            s.ESKI_PART_NO,
                            s.YENI_KOD,
                            FormatMoney(s.ALIS_FYT_TL, MoneyDisplayFormat()),
                            FormatMoney(s.SAT_FYT_TL, MoneyDisplayFormat()),
                            FormatMoney(s.MALIYET_FYT_TL, MoneyDisplayFormat()),
                            s.MODEL_NO};
        for (int c = 0; c < SKolonSayisi; ++c) {
            auto* i = new QTableWidgetItem(d[c]);
            if (c != SSayim && c != SRaf)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            // Quantities use ",0.##", while cost and prices use the session's money format. All of
            // these numbers are right-aligned.
            if (c == SDBasMik || c == SDBasTut || c == SSayim || (c >= SAlis && c <= SMaliyet))
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridSayim->setItem(r, c, i);
        }
    }
    GridSayim->resizeColumnsToContents();
    m_yukleniyor = false;
    depoSeridiGoster();
}

void TFormMikDevret::depoSeridiGoster()
{
    // With no current row, or a row beyond m_sayfa, stokNo stays 0 and every cell in the strip is
    // blank.
    const int r = GridSayim->currentRow();
    const double stokNo = r >= 0 && r < m_sayfa.size() ? m_sayfa[r].STOK_NO : 0;
    QList<double> miktarlar(GridDepo->columnCount(), 0);
    if (stokNo > 0) {
        Query q(m_db, S("SELECT * FROM V_DEPO WHERE STOK_NO = :N"));
        q.bind(S("N"), stokNo).exec();
        // When the view has no row for the part, every warehouse shows 0.
        if (q.next())
            for (int c = 0; c < miktarlar.size(); ++c)
                miktarlar[c] = q.num(S("DEPOM%1").arg(c + 1));
    }
    for (int c = 0; c < miktarlar.size(); ++c) {
        auto* i = new QTableWidgetItem(stokNo > 0 ? FormatMoney(miktarlar[c], S(",0.##")) : QString());
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridDepo->setItem(0, c, i);
    }
}

void TFormMikDevret::hucreDegisti(int row, int col)
{
    // The row must exist in m_sayfa, because the part is found by its row.
    if (m_yukleniyor || row < 0 || row >= m_sayfa.size())
        return;
    const SayimSatiri& s = m_sayfa[row];
    // The first edit of a part records the page's count as both the read and the new value. Later
    // edits change only the new value.
    if (!m_bekleyen.contains(s.STOK_NO))
        m_bekleyen.insert(s.STOK_NO, Bekleyen{s.SAYIM_MIK, s.SAYIM_MIK, std::nullopt});
    Bekleyen& b = m_bekleyen[s.STOK_NO];
    const QString metin = GridSayim->item(row, col)->text();
    if (col == SSayim) {
        double v = 0;
        // Text that is neither a number nor blank leaves the count as it was. A blank cell is
        // accepted. Either way the cell is rewritten with the figure kept, and m_yukleniyor keeps
        // that rewrite from coming back here.
        if (ParseMoney(metin, &v) || metin.trimmed().isEmpty())
            b.yeni = v;
        m_yukleniyor = true;
        GridSayim->item(row, col)->setText(FormatMoney(b.yeni, S(",0.##")));
        m_yukleniyor = false;
    } else if (col == SRaf) {
        b.raf = metin.trimmed().left(15);
        // The cell shows the shelf as it is stored, its blanks and the letters
        // beyond the column's 15 left out.
        m_yukleniyor = true;
        GridSayim->item(row, col)->setText(*b.raf);
        m_yukleniyor = false;
    }
}

void TFormMikDevret::aramaKutusunaDon()
{
    // EditFocus is 2 after a name search and 4 after a shelf search; any other value returns to
    // the code box. AraBarkod does not change EditFocus, and it puts the focus back on the barcode
    // box itself.
    QLineEdit* kutu = EditFocus == 2 ? EditAd : EditFocus == 4 ? EditRaf : EditKod;
    kutu->setFocus();
    kutu->selectAll();
}

bool TFormMikDevret::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridSayim && e->type() == QEvent::FocusIn && GridSayim->rowCount() > 0) {
        // With no current row, currentRow() is -1 and the cursor goes to row 0. The event is still
        // passed on, not consumed.
        const int satir = qMax(0, GridSayim->currentRow());
        if (GridSayim->currentColumn() != SSayim)
            GridSayim->setCurrentCell(satir, SSayim);
    }
    return QDialog::eventFilter(o, e);
}

void TFormMikDevret::SonrakiSayfa()
{
    Kaydet();
    SayimSayfaIstegi is;
    // Only the start row is carried over: the text of an earlier search is not, so the next page
    // goes on in the chosen order from the last row shown. With no open page, or an empty one, the
    // list starts from the beginning.
    if (m_acik && !m_sayfa.isEmpty())
        is.baslangic = m_sayfaSonu;
    listele(is);
}

void TFormMikDevret::OncekiSayfa()
{
    Kaydet();
    SayimSayfaIstegi is;
    // Back from the first row shown, so that the pages share one row either way.
    if (m_acik && !m_sayfa.isEmpty()) {
        is.baslangic = m_sayfaBasi;
        is.geri = true;
    }
    listele(is);
}

void TFormMikDevret::AraKod()
{
    Kaydet();
    EditFocus = 1;
    // Setting the index from code does not emit activated, so this does not start a second reload.
    CmbSayfaSira->setCurrentIndex(0);
    SayimSayfaIstegi is;
    is.kod = EditKod->text().trimmed();
    listele(is);
}

void TFormMikDevret::AraAd()
{
    Kaydet();
    EditFocus = 2;
    CmbSayfaSira->setCurrentIndex(1);
    SayimSayfaIstegi is;
    is.ad = EditAd->text().trimmed();
    listele(is);
}

void TFormMikDevret::AraRaf()
{
    Kaydet();
    EditFocus = 4;
    CmbSayfaSira->setCurrentIndex(0);
    SayimSayfaIstegi is;
    is.raf = EditRaf->text().trimmed();
    listele(is);
}

void TFormMikDevret::AraBarkod()
{
    Kaydet();
    SayimSayfaIstegi is;
    is.barkod = EditBarkod->text().trimmed();
    listele(is);
    // Each scan counts one piece; the next scan writes it.
    if (!is.barkod.isEmpty() && !m_sayfa.isEmpty()) {
        const SayimSatiri& s = m_sayfa.first();
        m_bekleyen.insert(s.STOK_NO, Bekleyen{s.SAYIM_MIK, s.SAYIM_MIK + 1, std::nullopt});
        const Bekleyen& b = m_bekleyen[s.STOK_NO];
        m_yukleniyor = true;
        GridSayim->item(0, SSayim)->setText(FormatMoney(b.yeni, S(",0.##")));
        m_yukleniyor = false;
    }
    // The box is emptied and keeps the focus, ready for the next scan.
    EditBarkod->clear();
    EditBarkod->setFocus();
}

void TFormMikDevret::BtnSifirlaClick()
{
    // The right is checked again here, not only through the button's enabled state.
    if (m_ctx.AktifKullanici.diger06 != QLatin1String("Y"))
        return;
    if (AskYesNoCancel(S("Sayım Miktarları Sıfırlanacak! Devam Etmek İstiyor musunuz?")) != MsgYes)
        return;
    // Typed entries are written before the reset, so the reset also clears them. Clearing m_acik
    // then rereads the list from its first page.
    Kaydet();
    SayimSifirla(m_db, depo());
    m_acik = false;
    SonrakiSayfa();
}

void TFormMikDevret::BtnFarkListesiClick()
{
    // Without auto-save, pending entries are neither written nor asked about here, so the list
    // shows the stored counts.
    if (ChkOtomatik->isChecked())
        Kaydet();
    const QList<SayimFarkSatiri> satirlar =
        SayimFarkListesi(m_db, depo(), ChkYalnizFarkli->isChecked(), karsilastirma());
    QVector<QVector<QVariant>> rows;
    double fark = 0;
    for (const SayimFarkSatiri& s : satirlar) {
        rows.append({s.STOK_KOD_NO, s.STOK_ADI_TR, s.MIKTAR, s.DONEMBASMIK, s.DBAS_TUT_TL, s.SAT_FYT_TL, s.SAYIM_MIK,
                     s.SAYIM_MIK - s.MIKTAR, s.RAF_YERI});
        // The total weighs each difference by the sale price. For example, a count of 8 against a
        // quantity of 10 at a price of 5 adds -10.
        fark += (s.SAYIM_MIK - s.MIKTAR) * s.SAT_FYT_TL;
    }
    report::Report r =
        report::ListReportBuilder(S("SAYIM LİSTESİ"))
            .source(report::RecordsSource({S("STOK_KOD_NO"), S("STOK_ADI_TR"), S("MIKTAR"), S("DONEMBASMIK"),
                                           S("DBAS_TUT_TL"), S("SAT_FYT_TL"), S("SAYIM_MIK"), S("FARK"), S("RAF_YERI")},
                                          rows))
            .company(m_ctx.FirmaAdi)
            .landscape()
            .subtitle(S("Fark Tutarı : ") + FormatMoney(fark, S(",0")))
            .text(S("STOK_KOD_NO"), S("Stok Kod"), 32)
            .text(S("STOK_ADI_TR"), S("Stok Adı"), 60)
            .money(S("MIKTAR"), S("Miktar"), 18, false, S(",0.##"))
            .money(S("DONEMBASMIK"), S("D.Başı"), 18, false, S(",0.##"))
            .money(S("DBAS_TUT_TL"), S("D.Başı Maliyet"), 24, false)
            .money(S("SAT_FYT_TL"), S("Satış TL"), 22, false)
            .money(S("SAYIM_MIK"), S("Sayım M."), 18, false, S(",0.##"))
            .money(S("FARK"), S("Fark"), 18, false, S(",0.0"))
            .text(S("RAF_YERI"), S("Raf Yeri"), 22)
            .build();
    report::RaporCikti(m_db, r, S("SAYIMLISTESI"), report::OutputPreview);
}

void TFormMikDevret::BtnFisOlusturClick()
{
    const SayimKarsilastirma k = karsilastirma();
    if (k == SayimKarsilastirma::Secilmedi) {
        ShowWarning(S("Sayım fişini oluşturmadan önce SAYIM FARKI OLUŞTURMA SEÇENEĞİ ni belirlemeniz gerekmektedir."));
        return;
    }
    if (!AskYesNo(S("Girişleri Saklayıp Stok Sayım Fişi Oluşturmak İstiyor musunuz?")))
        return;
    Kaydet();
    const SayimFarkOzeti o = SayimFarkiOzeti(m_db, depo(), k, SpinYuzde->value());
    // When the summary finds no surplus and no shortage, the method returns without a message and
    // without reloading the list.
    if (o.fazla + o.eksik == 0)
        return;
    // Uncounted parts become shortages of all they hold: say how many and
    // what they are worth, and let the user book the counted parts alone.
    bool yalnizSayilanlar = false;
    if (o.sayilmamis > 0) {
        const MsgButton cevap = AskYesNoCancel(
            S("%1 adet stok sayılmamış (sayım miktarı 0); fişteki fiyatla tutarı %2 TL.\n\n"
              "Evet: Sayılmayan stoklar da miktarlarının tamamı kadar eksik olarak fişe yazılsın.\n"
              "Hayır: Yalnız sayılan stokların farkları fişe yazılsın.\n"
              "İptal: Fiş oluşturulmasın.")
                .arg(o.sayilmamis)
                .arg(FormatMoney(o.sayilmamisTutar, m_ctx.ParaFormat)));
        if (cevap != MsgYes && cevap != MsgNo) {
            ShowInfo(S("Sayım farkı fişi oluşturulmadı."));
            return;
        }
        yalnizSayilanlar = cevap == MsgNo;
        // Each difference here is a counted part. If every differing part is an uncounted one, a
        // slip for the counted parts alone would be empty. For example, with fazla 0, eksik 4 and
        // sayilmamis 4, a No ends here.
        if (yalnizSayilanlar && o.fazla + o.eksik == o.sayilmamis) {
            ShowInfo(S("Sayılan stoklarda fark yok; sayım farkı fişi oluşturulmadı."));
            return;
        }
    }
    const SayimFisleri fisler =
        SayimFarkiFisleriOlustur(m_ctx, m_db, depo(), k, SpinYuzde->value(), EditFisAciklama->text(), yalnizSayilanlar);
    // The list is reread from its first page, so it shows the counts after the slips.
    m_acik = false;
    SonrakiSayfa();
    // The slips made are named, so the clerk finds them among the stock slips.
    ShowInfo(SayimFisleriMesaji(fisler));
}

void TFormMikDevret::aktarimiGoster(const SayimAktarimi& a, const QString& hataMesaji)
{
    m_aktarim = a;
    SiralamayiBirak(GridDogru);
    SiralamayiBirak(GridHatali);
    {
        // The blocker keeps dogruMiktariDegisti from running for the cells the code fills.
        // GridHatali has no cellChanged handler, so it needs no blocker.
        const QSignalBlocker sessiz(GridDogru);
        GridDogru->setRowCount(int(a.dogru.size()));
        for (int r = 0; r < a.dogru.size(); ++r) {
            const SayimOkunan& s = a.dogru[r];
            const QStringList d{s.BARKOD, FormatMoney(s.MIKTAR, S(",0.##")), s.STOK_KOD, s.SRAF, s.RAF, s.DIKKAT};
            for (int c = 0; c < d.size(); ++c) {
                auto* i = new QTableWidgetItem(d[c]);
                if (c != kDogruMiktar)
                    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
                GridDogru->setItem(r, c, i);
            }
        }
    }
    GridHatali->setRowCount(int(a.hatali.size()));
    for (int r = 0; r < a.hatali.size(); ++r) {
        const SayimOkunan& s = a.hatali[r];
        const QStringList d{s.BARKOD, FormatMoney(s.MIKTAR, S(",0.##")), s.STOK_KOD, s.HATA};
        for (int c = 0; c < d.size(); ++c)
            GridHatali->setItem(r, c, new QTableWidgetItem(d[c]));
    }
    GridDogru->resizeColumnsToContents();
    GridHatali->resizeColumnsToContents();
    // The warning is given only when some rows were refused; it uses the text that the caller
    // chose for its reader.
    if (!a.hatali.isEmpty())
        ShowWarning(hataMesaji);
    // The count grid and the strip give their place to the import panel until its Kapat button is
    // pressed.
    GridSayim->hide();
    GridDepo->hide();
    PanelAktarim->show();
}

// A quantity corrected in "Doğru Okunan Stoklar" is the one "Aktar" counts;
// a text that is no quantity is refused and the cell shows the row's figure.
void TFormMikDevret::dogruMiktariDegisti(int row, int col)
{
    // Only the quantity column of an existing row is handled. The other columns are not editable.
    if (col != kDogruMiktar || row < 0 || row >= m_aktarim.dogru.size())
        return;
    SayimOkunan& s = m_aktarim.dogru[row];
    double v = 0;
    const bool sayi = ParseMoney(GridDogru->item(row, col)->text(), &v);
    if (sayi && v >= 0)
        s.MIKTAR = v;
    {
        const QSignalBlocker sessiz(GridDogru);
        GridDogru->item(row, col)->setText(FormatMoney(s.MIKTAR, S(",0.##")));
    }
    if (!sayi)
        throw IslemReddi(S("Miktar sayı olmalıdır."), MsgIcon::Warning);
    if (v < 0)
        throw IslemReddi(S("Miktar sıfır ya da pozitif bir sayı olmalıdır."), MsgIcon::Warning);
}

void TFormMikDevret::BtnTerminalClick()
{
    if (!AskYesNo(terminalSorusu()))
        return;
    const QString yol = Messages().askOpenFile(S("Dos Term.den Oku"), S("Text (*.txt)"));
    if (yol.isEmpty())
        return;
    // The flag is read here on the window's thread; the reader uses only the local copy.
    const bool merkezHaric = m_ctx.MarkaBayiModu;
    oku([&](const Db& own, IsIzleyici& iz) { return SayimTerminalDosyasiOku(own, yol, merkezHaric, &iz); },
        S("Hatalı okunan stoklar mevcut!"));
}

// A reader runs off the window's thread under the progress window; "İptal"
// leaves the list shown before.
void TFormMikDevret::oku(const std::function<SayimAktarimi(const Db&, IsIzleyici&)>& okuyucu, const QString& hataMesaji)
{
    SayimAktarimi a;
    // The job fills the local with its own database handle made from the session's profile. A
    // false result means the user cancelled, and the list shown before stays.
    if (!IlerlemeyleCalistir(this, S("Sayım okunuyor..."), m_db.profile(),
                             [&](const Db& own, IsIzleyici& iz) { a = okuyucu(own, iz); })) {
        ShowInfo(IptalEdildiMetni());
        return;
    }
    aktarimiGoster(a, hataMesaji);
}

void TFormMikDevret::BtnExcelClick()
{
    if (depo().isEmpty()) {
        ShowWarning(S("Lütfen Sayım yapacağınız depoyu seçiniz."));
        CmbDepo->setFocus();
        return;
    }
    if (!AskYesNo(S("Excelden Sayım Listesini Aktarmak istiyor musunuz.")))
        return;
    const QString yol = Messages().askOpenFile(S("Excelden Oku"), S("Excel (*.xlsx *.xls)"));
    if (yol.isEmpty())
        return;
    // The spreadsheet is read on the window's thread before the progress window opens. A read
    // error becomes a refusal that shows the reader's text.
    SheetTable t;
    try {
        t = ReadSpreadsheet(yol);
    } catch (const SpreadsheetError& e) {
        throw IslemReddi(S("Hata:") + e.text());
    }
    oku([&](const Db& own, IsIzleyici& iz) { return SayimExcelOku(own, t.rows, &iz); },
        S("Hatalı okunan veya Merkez kaynaklı stoklar mevcut!"));
}

void TFormMikDevret::BtnMobilClick()
{
    if (!AskYesNo(terminalSorusu()))
        return;
    const bool merkezHaric = m_ctx.MarkaBayiModu;
    oku([&](const Db& own, IsIzleyici& iz) { return SayimMobilOku(own, merkezHaric, &iz); },
        S("Hatalı okunan stoklar mevcut!"));
}

void TFormMikDevret::AktarimUygula(bool ilaveEt)
{
    if (depo().isEmpty())
        throw IslemReddi(S("Lütfen Sayım yapacağınız depoyu seçiniz."), MsgIcon::Warning);
    // Both refusals are thrown before the final reload, so a refused import leaves the page as it
    // was.
    if (m_aktarim.dogru.isEmpty())
        throw IslemReddi(S("Aktarılacak sayım mevcut değil!"), MsgIcon::Warning);
    const QString soru =
        ilaveEt ? S("Mevcut Sayım miktarlarına aktarılacak sayım miktarları ilave edilecektir. Devam etmek istiyor musunuz?")
                : S("Sayım miktarları sıfırlanacak ve yeni sayım miktarları geçerli olacaktır. Devam etmek istiyor "
                    "musunuz?");
    if (AskYesNo(soru)) {
        // Entries typed on the list go in before the reset, never after it.
        Kaydet();
        // Written off the window's thread in one transaction: "İptal" writes nothing.
        int n = 0;
        const QString d = depo();
        const bool raf = ChkRafGuncelle->isChecked();
        // The warehouse, the shelf choice and the rows are copied before the job starts, and the
        // job uses only these copies.
        const QList<SayimOkunan> satirlar = m_aktarim.dogru;
        if (IlerlemeyleCalistir(this, S("Sayım aktarılıyor..."), m_db.profile(), [&](const Db& own, IsIzleyici& iz) {
                n = SayimAktar(own, d, satirlar, ilaveEt, raf, &iz);
            }))
            ShowInfo(QString::number(n) + S(" adet sayım aktarımı tamamlandı"));
        else
            ShowInfo(IptalEdildiMetni());
    }
    // The list is reread from its first page whether or not the user went on.
    m_acik = false;
    SonrakiSayfa();
}

void TFormMikDevret::reject()
{
    // The dialog closes only when Guard returns true for the save; otherwise it stays open with
    // its entries. Escape also ends up here.
    if (Guard([this] { Kaydet(); }))
        QDialog::reject();
}

void MikDevretAc(SessionContext& ctx, int mode, QWidget* parent)
{
    // The dialog is built under the wait cursor, since its constructor queries the database. The
    // optional lets the cursor end before the modal run starts.
    std::optional<TFormMikDevret> f;
    {
        WaitCursor bekle;
        f.emplace(ctx, mode, parent);
    }
    RunModal(*f);
}

} // namespace tornaly::stock
