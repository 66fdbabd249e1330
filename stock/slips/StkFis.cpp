/*
 * The stock slip editor: a window that loads a slip by its movement number, or starts a new one of
 * a given kind, and shows its head fields, its lines, a paged part list and a strip of the part's
 * quantity per warehouse. The head widgets and the line cells only mark the window changed;
 * basligiAl copies the head back into m_fis before each save, price update, print or line change,
 * and satirlariGoster redraws the line grid from m_fis.satirlar. While widgets are being filled
 * m_yukleniyor is set so their change signals are not taken as edits, and m_salt (a locked date)
 * turns each write into the lock warning. Lines come from the part list through the shared
 * SatirArama, or from a barcode reader whose keys the event filter collects into ARAKOD.
 */
#include "stock/slips/StkFis.h"
#include "controls/KolonUzunlugu.h"
#include "controls/HucreDugmesi.h"
#include "controls/DegisiklikSorusu.h"
#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "controls/Siralama.h"
#include "context/OzelFirma.h"
#include "util/Utf8.h"

#include "company/Kilit.h"
#include "connection/DialogRunner.h"
#include "controls/FormKomutlari.h"
#include "controls/SatirKolonlari.h"
#include "controls/TarihEdit.h"
#include "export/SpreadsheetReader.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "services/MuhasebeEntegre.h"
#include "sql/SqlHelpers.h"
#include "stock/cards/StokSakla.h"
#include "stock/common/ListeGorunumu.h"
#include "stock/movements/DepoHrkForm.h"
#include "stock/movements/PartiSeriNoSec.h"
#include "stock/slips/StkFisAktarim.h"
#include "stock/slips/StkFisIrsaliye.h"
#include "report/ReportDesigner.h"
#include "stock/slips/StkFisKK.h"
#include "stock/search/SatirArama.h"
#include "util/WebPages.h"
#include "db/Dialect.h"
#include "sql/TutarAlanlari.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::stock {

namespace {
using text::S;
// The number of open slip windows: raised in the constructor, lowered in the destructor and read
// by AcikPencereSayisi.
int g_acikPencere = 0;

// Column indexes of the line grid, in the order of kFisKolonlari; the last three are kept in the
// grid but hidden in kurSatirlar.
enum FisKolonu { KSira, KKod, KAd, KMiktar, KFiyat, KKdv, KSeri, KAciklama, KFytUsd, KFytDvz, KKdvDahil };

// The lines' columns. The quantity goes through the dealer's quantity rule
// before it is taken.
const SatirKolonu<StokFisSatiri> kFisKolonlari[] = {
    {KSira, "SNo", &StokFisSatiri::SIRANO, {.salt = true}},
    {KKod, "Stok Kodu", &StokFisSatiri::STOK_KOD_NO, {.salt = true}},
    {KAd, "Stok Adı", &StokFisSatiri::STOK_ADI, {.salt = true}},
    {KMiktar, "Miktar", &StokFisSatiri::MIKTAR, {.eksiOlur = true, .bicim = ",0.00##", .sifirGorunur = true}},
    {KFiyat, "Fiyat TL", &StokFisSatiri::FIYAT, {.eksiOlur = true, .sifirGorunur = true}},
    {KKdv, "KDV", &StokFisSatiri::KDV, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
    {KSeri, "Seri/Parti No", &StokFisSatiri::SERINO, {.uzunluk = 30}},
    {KAciklama, "Açıklama", &StokFisSatiri::ACIKLAMA, {.uzunluk = 100}},
    {KFytUsd, "Fyt USD", &StokFisSatiri::FYT_USD, {.salt = true, .sifirGorunur = true}},
    {KFytDvz, "Fyt Dvz", &StokFisSatiri::FYT_DOVIZ, {.salt = true, .sifirGorunur = true}},
    {KKdvDahil, "Kdv dahilmi", &StokFisSatiri::KDV_DAHIL, {.salt = true}},
};

// The line table built from the column list; this file takes from it the captions, the writing of
// a typed cell into a line (yaz), the text of a cell (metin) and whether a column is an amount
// (tutarMi).
const SatirKolonlari<StokFisSatiri> kFisTablosu(kFisKolonlari);

// The first item is empty with empty data, so a slip without that warehouse shows a blank box;
// each warehouse after it shows its name and carries its code as data, which basligiAl reads back.
void depolariDoldur(const Db& db, const SessionContext& ctx, QComboBox* cmb)
{
    cmb->addItem(QString(), QString());
    for (const auto& [kod, ad] : FisDepolari(ctx, db))
        cmb->addItem(ad, kod);
}

} // namespace

int TFormStkFis::AcikPencereSayisi() { return g_acikPencere; }

TFormStkFis::TFormStkFis(SessionContext& ctx, double hrkno, QChar tip, QWidget* parent)
    : BelgeFormu("FormStkFis", S("Stok Fişi"), parent), HRKNOSU(hrkno), TIPSTK(tip), m_ctx(ctx), m_db(ctx.Database1)
{
    // Lowered again in the destructor, which runs when the window closes because of
    // WA_DeleteOnClose.
    ++g_acikPencere;
    // A window of its own beside the main window, freed when closed.
    pencereOlarak();
    setAttribute(Qt::WA_DeleteOnClose);
    kapanisKurali(Kapanis::Sorar, S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"));
    // The accounting transfer choice is read once when the window opens; BtnSaklaClick transfers
    // at once for Aktar and asks first for Sor.
    MuhKytVarmi = MuhasebeAktarimSecimi(m_db, u'H');
    ust()->addWidget(kurBaslik());
    auto* bol = new QSplitter(Qt::Vertical, this);
    bol->addWidget(kurSatirlar());
    bol->addWidget(kurStokListesi());
    govde()->addWidget(bol, 1);
    // The buttons are built before the keys, which bind to BtnSakla and BtnYazdir, and the menu
    // comes after the part list because it takes its mode actions from m_arama, made in
    // kurStokAramasi.
    kurDugmeler();
    kurTuslar();
    kurMenu();
    // The slip is loaded last, since it sets the visibility and enabled state of widgets built
    // above.
    fisiYukle(HRKNOSU, TIPSTK);
    resize(1100, 700);
}

TFormStkFis::~TFormStkFis() { --g_acikPencere; }

QWidget* TFormStkFis::kurBaslik()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    auto etiket = [&](const QString& t, int r, int c) { g->addWidget(new QLabel(t, w), r, c); };
    LblTip = BaslikYazisi(new QLabel(w));
    LblTip->setObjectName(QStringLiteral("LblTip"));
    g->addWidget(LblTip, 0, 0, 1, 2);
    etiket(S("Stok Fiş No"), 0, 2);
    EditHrkNo = new QLineEdit(w);
    EditHrkNo->setObjectName(QStringLiteral("EditHrkNo"));
    EditHrkNo->setReadOnly(true);
    g->addWidget(EditHrkNo, 0, 3);
    etiket(S("Tarihi"), 0, 4);
    EditTarih = new TTarihEdit(w);
    EditTarih->setObjectName(QStringLiteral("EditTarih"));
    g->addWidget(EditTarih, 0, 5);
    etiket(S("Özel Kod"), 0, 6);
    EditOzelKod = new QLineEdit(w);
    EditOzelKod->setObjectName(QStringLiteral("EditOzelKod"));
    EditOzelKod->setMaxLength(5);
    g->addWidget(EditOzelKod, 0, 7);

    const struct {
        QLineEdit** edit;
        const char* ad;
        const char* baslik;
    } aciklamalar[] = {{&EditAciklama1, "EditAciklama1", "Açıklama"},
                       {&EditAciklama2, "EditAciklama2", "Firma Adı"},
                       {&EditAciklama3, "EditAciklama3", "Sevk Adr."}};
    // Each description box takes a row of its own, rows 1 to 3, across columns 1 to 3, at most 65
    // characters.
    int r = 1;
    for (const auto& a : aciklamalar) {
        etiket(S(a.baslik), r, 0);
        *a.edit = new QLineEdit(w);
        (*a.edit)->setObjectName(QString::fromLatin1(a.ad));
        (*a.edit)->setMaxLength(65);
        g->addWidget(*a.edit, r, 1, 1, 3);
        ++r;
    }
    etiket(S("Sorumlusu"), 1, 4);
    EditPerson = new QLineEdit(w);
    EditPerson->setObjectName(QStringLiteral("EditPerson"));
    EditPerson->setReadOnly(true);
    g->addWidget(EditPerson, 1, 5);
    etiket(S("Stk.Çıkış Deposu"), 2, 4);
    CmbCikDepo = new QComboBox(w);
    CmbCikDepo->setObjectName(QStringLiteral("CmbCikDepo"));
    g->addWidget(CmbCikDepo, 2, 5);
    etiket(S("Stk.Giriş Deposu"), 3, 4);
    CmbGirDepo = new QComboBox(w);
    CmbGirDepo->setObjectName(QStringLiteral("CmbGirDepo"));
    g->addWidget(CmbGirDepo, 3, 5);
    // Both boxes hold the same warehouses; fisiYukle decides by the slip's kind which of them is
    // shown.
    depolariDoldur(m_db, m_ctx, CmbCikDepo);
    depolariDoldur(m_db, m_ctx, CmbGirDepo);
    LblOnay = new QLabel(S("Onay Durumu"), w);
    g->addWidget(LblOnay, 1, 6);
    ChkOnay = new QCheckBox(S("Onay Bekliyor"), w);
    ChkOnay->setObjectName(QStringLiteral("ChkOnay"));
    g->addWidget(ChkOnay, 1, 7);
    etiket(S("Muh Ref.No :"), 2, 6);
    EditFisNo = new QLineEdit(w);
    EditFisNo->setObjectName(QStringLiteral("EditFisNo"));
    EditFisNo->setReadOnly(true);
    g->addWidget(EditFisNo, 2, 7);
    LblToplam = new QLabel(w);
    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    g->addWidget(LblToplam, 3, 6, 1, 2);
    // Read-only transfer fields, shown only for the configured company (basligiGoster).
    PanelTransfer = new QWidget(w);
    PanelTransfer->setObjectName(QStringLiteral("PanelTransfer"));
    auto* tp = new QHBoxLayout(PanelTransfer);
    tp->setContentsMargins(0, 0, 0, 0);
    for (const auto& [edit, ad, baslik] : {std::tuple{&EditMbelNo, "EditMbelNo", "Sap Belge No"},
                                          std::tuple{&EditMbelNoTk, "EditMbelNoTk", "Ters Kayıt B.No"},
                                          std::tuple{&EditTxStatu, "EditTxStatu", "Transfer Statu"}}) {
        tp->addWidget(new QLabel(S(baslik), PanelTransfer));
        *edit = new QLineEdit(PanelTransfer);
        (*edit)->setObjectName(QString::fromLatin1(ad));
        (*edit)->setReadOnly(true);
        tp->addWidget(*edit);
    }
    PanelTransfer->hide();
    g->addWidget(PanelTransfer, 6, 0, 1, 8);
    auto* not_ = new QLabel(
        S("Dikkat: Aylık Env.e göre M.Analizi Tutanlar Fiş Trh.i Önceki Yılın Son Günü Olarak Yazmalıdırlar."), w);
    g->addWidget(not_, 4, 0, 1, 8);
    // Shown by onayNotunuGoster only while a transfer ('O') is not approved.
    LblOnayBekliyor = new QLabel(S("Bu transfer onay bekliyor: onaylanana kadar depolar arasında stok hareketi yapılmaz."), w);
    LblOnayBekliyor->setObjectName(QStringLiteral("LblOnayBekliyor"));
    LblOnayBekliyor->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    LblOnayBekliyor->hide();
    g->addWidget(LblOnayBekliyor, 5, 0, 1, 8);

    // The caption follows the box; when basligiGoster checks it while loading, m_yukleniyor keeps
    // that from marking the slip changed.
    connect(ChkOnay, &QCheckBox::toggled, this, [this](bool on) { // unguarded: ui only
        ChkOnay->setText(on ? S("Onaylandı") : S("Onay Bekliyor"));
        onayNotunuGoster();
        if (!m_yukleniyor)
            degistir();
    });
    // textEdited comes only from typing, not from setText, so loading the head needs no
    // m_yukleniyor check here.
    for (QLineEdit* e : {EditOzelKod, EditAciklama1, EditAciklama2, EditAciklama3})
        connect(e, &QLineEdit::textEdited, this, [this] { degistir(); }); // unguarded: ui only
    // activated comes only from a choice in the box, not from filling it in code.
    for (QComboBox* c : {CmbCikDepo, CmbGirDepo})
        connect(c, &QComboBox::activated, this, [this] { degistir(); }); // unguarded: ui only
    // The date may also change while basligiGoster fills it, which m_yukleniyor filters out.
    connect(EditTarih, &QDateEdit::dateChanged, this, [this] { // unguarded: ui only
        if (!m_yukleniyor)
            degistir();
    });
    // Leaving the date sets USDFYT back to 0.
    connect(EditTarih, &QDateEdit::editingFinished, this, [this] { // unguarded: ui only
        // A loaded, locked or saved slip is left alone, and the others are marked changed only
        // when StokFisiTarihBirakildi returns true.
        if (!m_yukleniyor && !m_salt && !m_kaydedildi && StokFisiTarihBirakildi(m_fis))
            degistir();
    });
    return w;
}

QWidget* TFormStkFis::kurSatirlar()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    // Each edited cell goes to satirDegisti with its row, column and text.
    GridSatir = satirGridiKur("GridSatir", kFisTablosu.basliklar(), w,
                              [this](int r, int c, const QString& t) { return satirDegisti(r, c, t); });
    // These columns stay in the grid so their values are kept per row, but are not shown.
    for (int c : {KFytUsd, KFytDvz, KKdvDahil})
        GridSatir->setColumnHidden(c, true);
    KolonaSigdir(GridSatir, m_db, S("FISTKAYR"), {{KSeri, "SERINO"}, {KAciklama, "ACIKLAMA"}});
    GridSatir->horizontalHeader()->setSectionResizeMode(KAd, QHeaderView::Stretch);
    // The line search: Enter goes to the first line whose code or name holds the text.
    auto* bul = new QHBoxLayout;
    EditBulKod = new QLineEdit(w);
    EditBulKod->setObjectName(QStringLiteral("EditBulKod"));
    EditBulAd = new QLineEdit(w);
    EditBulAd->setObjectName(QStringLiteral("EditBulAd"));
    KayittanBagimsiz(EditBulKod);
    KayittanBagimsiz(EditBulAd);
    bul->addWidget(new QLabel(S("Aranan Stok Kodu"), w));
    bul->addWidget(EditBulKod);
    bul->addWidget(new QLabel(S("Aranan Stok Adı"), w));
    bul->addWidget(EditBulAd);
    bul->addStretch(1);
    // The code box searches the lines' codes, the name box their names.
    connect(EditBulKod, &QLineEdit::returnPressed, this, Guarded([this] { satirBul(true); }));
    connect(EditBulAd, &QLineEdit::returnPressed, this, Guarded([this] { satirBul(false); }));
    lay->addLayout(bul);
    lay->addWidget(GridSatir);
    connect(GridSatir, &QTableWidget::currentCellChanged, this, Guarded([this](int r, int c) {
                // The line number and the part name are never typed: the cursor goes on to the quantity.
                if (r >= 0 && (c == KSira || c == KAd))
                    GridSatir->setCurrentCell(r, KMiktar);
                // The row check keeps a grid row beyond m_fis.satirlar from indexing it.
                if (r >= 0 && r < m_fis.satirlar.size())
                    depoSeridiGoster(m_fis.satirlar[r].STOK_NO);
            }));
    // The window's filter takes F9 and Insert on the lines and notes which grid last had the
    // focus.
    GridSatir->installEventFilter(this);
    // The serial is typed, or picked with the cell's ellipsis button.
    HucreDugmesiKur(GridSatir, {KSeri}, Guarded([this](int r, int) { SeriNoSec(r); }));
    return w;
}

void TFormStkFis::satirBul(bool kodla)
{
    QStringList degerler;
    // Values are collected in line order, so the index SatirBul returns is the grid row. Example:
    // lines FIL-10 and FIL-20 with "20" typed give row 1.
    for (const StokFisSatiri& s : std::as_const(m_fis.satirlar))
        degerler << (kodla ? s.STOK_KOD_NO : s.STOK_ADI);
    const int r = SatirBul(degerler, (kodla ? EditBulKod : EditBulAd)->text());
    // Nothing found, or an empty text, leaves the cursor where it was.
    if (r < 0)
        return;
    GridSatir->setCurrentCell(r, kodla ? KKod : KMiktar); // the name is never entered: its quantity is
    GridSatir->setFocus();
}

void TFormStkFis::SeriNoSec(int row)
{
    // A locked slip or a row outside the lines opens no picker.
    if (m_salt || row < 0 || row >= m_fis.satirlar.size())
        return;
    // The chosen number is written and the line shown; a closed picker changes nothing.
    const QString seri = PartiSeriNoSec(m_ctx, m_fis.satirlar[row].STOK_NO, this);
    if (seri.isEmpty())
        return;
    // Cut to 30 characters, the length the serial column takes.
    m_fis.satirlar[row].SERINO = seri.left(30);
    degistir();
    // Redrawn with the cursor kept on the same line.
    satirlariGoster(row);
}

QWidget* TFormStkFis::kurStokListesi()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* ust = new QHBoxLayout;
    LblAraAlan = new QLabel(S("Kod a Göre"), w);
    LblAraAlan->setObjectName(QStringLiteral("LblAraAlan"));
    EditAra = new QLineEdit(w);
    EditAra->setObjectName(QStringLiteral("EditAra"));
    BtnStokKarti = KomutDugmesi(w, "BtnStokKarti", S("Stok Kartı"));
    BtnStokHareket = KomutDugmesi(w, "BtnStokHareket", S("Stok Hareketleri"));
    BtnBarkod = KomutDugmesi(w, "BtnBarkod", S("Barkod Okuyucu F5"));
    LblMod = new QLabel(S("Klavye Aktif"), w);
    LblMod->setObjectName(QStringLiteral("LblMod"));
    BtnMerkez = KomutDugmesi(w, "BtnMerkez", S("Merkez Kaynaklıları Göster"));
    ust->addWidget(LblAraAlan);
    ust->addWidget(EditAra, 1);
    for (QWidget* x : {static_cast<QWidget*>(BtnStokKarti), static_cast<QWidget*>(BtnStokHareket),
                       static_cast<QWidget*>(BtnBarkod), static_cast<QWidget*>(LblMod), static_cast<QWidget*>(BtnMerkez)})
        ust->addWidget(x);
    lay->addLayout(ust);
    GridStok = new QTableView(w);
    GridStok->setObjectName(QStringLiteral("GridStok"));
    GridStok->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridStok->setSelectionMode(QAbstractItemView::SingleSelection);
    GridStok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStok = new BoundQueryModel(this);
    SetTutarAlanlari(*QStok, {S("ALIS_FYT_TL"), S("MALIYET_FYT_TL"), S("SAT_FYT_TL")});
    SetSayiAlanlari(*QStok, {S("STOK_NO")});
    ListeHazirla(GridStok, QStok,
                 {{{S("STOK_KOD_NO"), S("Stok Kodu")}, {S("STOK_ADI_TR"), S("Stok Adı")}, {S("STOK_ADI_ING"), S("İngilizce Adı")},
                   {S("BARKOD"), S("Barkod")}, {S("GRUP_NO"), S("Grup")}, {S("BIRIMI"), S("Birimi")},
                   {S("ALIS_FYT_TL"), S("Alış Fyt")}, {S("SAT_FYT_TL"), S("Satış Fyt")}, {S("MALIYET_FYT_TL"), S("Maliyet")},
                   {S("KDV"), S("KDV")}, {S("ESKI_PART_NO"), S("Eski Parça No")}, {S("KAYNAK"), S("Menşei")},
                   {S("PAY"), S("PAY")}, {S("ORJ"), S("ORJ")},
                   {S("SERITAKIP"), S("Seri Takip")}},
                  {S("STOK_NO")},
                  {{S("KDV"), S(",0")}},
                  {},
                  {},
                  {S("ALIS_FYT_TL"), S("SAT_FYT_TL"), S("MALIYET_FYT_TL")}});
    SiralanabilirListe(GridStok);
    // The warehouse strip follows the part the list stands on, as it follows the line.
    connect(GridStok->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this](const QModelIndex& i) {
                if (i.isValid() && GridStok->hasFocus())
                    depoSeridiGoster(QStok->record(i.row()).value(S("STOK_NO")).toDouble());
            }));
    kurStokAramasi();
    lay->addWidget(GridStok, 1);
    // One row: column 0 is the total, each further column a warehouse.
    GridDepo = new QTableWidget(1, 11, w);
    GridDepo->setObjectName(QStringLiteral("GridDepo"));
    GridDepo->verticalHeader()->hide();
    GridDepo->setMaximumHeight(60);
    GridDepo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralamaYok(GridDepo, S("one row: the part's quantity in each warehouse"));
    lay->addWidget(GridDepo);
    {
        QStringList basliklar{S("Toplam")};
        Query q(m_db, S("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
        q.exec();
        // At most 11 captions, the total and ten warehouses; warehouses past the tenth get no
        // column. The order (SIRA, code) is the one depoSeridiGoster reads them in, so column c
        // stays the same warehouse there. Example: three warehouses give four columns.
        while (q.next() && basliklar.size() < 11)
            basliklar << q.str(S("DEPO_ADI")) + S(" DK:") + q.str(S("DEPO_KODU")).trimmed();
        GridDepo->setColumnCount(int(basliklar.size()));
        GridDepo->setHorizontalHeaderLabels(basliklar);
        GridDepo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }

    connect(BtnBarkod, &QPushButton::clicked, this, Guarded(this, &TFormStkFis::BtnBarkodClick));
    connect(BtnMerkez, &QPushButton::clicked, this, Guarded(this, &TFormStkFis::BtnMerkezClick));
    connect(BtnStokKarti, &QPushButton::clicked, this, Guarded([this] {
                QString kod;
                const double no = seciliStokNo();
                // Nothing opens when no part is found (number 0).
                if (no > 0)
                    StokKartiAc(m_ctx, false, kod, no, this);
            }));
    connect(BtnStokHareket, &QPushButton::clicked, this, Guarded([this] {
                const double no = seciliStokNo();
                if (no > 0)
                    DepoHareketleri(m_ctx, QString(), no, this);
            }));
    return w;
}

void TFormStkFis::kurStokAramasi()
{
    // The shared part search and its keys; the list is this window's own paged
    // grid, searched by stokListesiAc.
    m_arama = new SatirArama(m_db, AramaKaynagi::Parca, this, EditAra, GridStok);
    // The list is this window's own model, so the search runs stokListesiAc and returns the rows
    // it shows; StokEkle then reads the part from the grid's current row.
    m_arama->setKendiAramasi([this](AramaModu mod, const QString& metin) {
        stokListesiAc(mod, metin);
        return QStok->rowCount();
    });
    m_arama->setBosAramaSorusu(
        S("Tüm Stok Kayıtlarının Listelenmesi Uzun Sürebilir!, Devam Etmek İstiyor Musunuz!"));
    m_arama->setModEtiketi(LblAraAlan, {S("Kod a Göre"), S("Ada Göre"), S("Barkod a Göre Arama")});
    // A part taken from the list waits for its quantity: the focus goes to the lines.
    m_arama->setSecimSonrasiKutuya(false);
    // A row handed over by the search is added as a line.
    connect(m_arama, &SatirArama::secildi, this, Guarded([this] { StokEkle(); }));
    // Gives Ctrl+L, Ctrl+U and Ctrl+Del over the line grid; the deletion itself is bound in
    // kurTuslar.
    new SatirTuslari(this, GridSatir, m_arama);
    // This window's keys come first: the barcode reader's Enter, F-keys, typing in the list.
    GridStok->installEventFilter(this);
    EditAra->installEventFilter(this);
}

void TFormStkFis::kurMenu()
{
    MenuAra = new QMenu(this);
    MenuAra->setObjectName(QStringLiteral("PopupMenu"));
    for (const auto& [mod, ad, baslik] : {std::tuple{AramaModu::Ad, "AdaGoreAra", "Ada Göre Ara"},
                                          std::tuple{AramaModu::Kod, "KodaGoreAra", "Koda Göre Ara"},
                                          std::tuple{AramaModu::Barkod, "BarkodaGoreAra", "Barkod a Göre Arama"}}) {
        // With the default mode keys each of the three modes has an action, so the menu entry and
        // the key are one action, renamed and relabelled here.
        QAction* a = m_arama->modEylemi(mod);
        a->setObjectName(QString::fromLatin1(ad));
        a->setText(S(baslik));
        MenuAra->addAction(a);
    }
    QAction* merkez = MenuAra->addAction(S("Merkez Kaynaklıları Göster"));
    merkez->setObjectName(QStringLiteral("MerkezKaynaklilariGoster"));
    connect(merkez, &QAction::triggered, this, Guarded(this, &TFormStkFis::BtnMerkezClick));
    QAction* disari = MenuAra->addAction(S("Excele Aktar"));
    disari->setObjectName(QStringLiteral("ExceleAktar"));
    connect(disari, &QAction::triggered, this, Guarded([this] {
                // The grid the menu was opened on is exported; with none noted yet, the line grid.
                GridExport(QStringLiteral("E"), MenuGrid ? MenuGrid : static_cast<QTableView*>(GridSatir), true);
            }));
    // A hidden action that pencereTusu can trigger, since it matches any window action by its
    // shortcut.
    QAction* gizli = MenuAra->addAction(QStringLiteral("EXCEL"));
    gizli->setObjectName(QStringLiteral("EXCEL"));
    gizli->setVisible(false);
    gizli->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    addAction(gizli);
    // A brand dealer's slips take no lines from Excel.
    connect(gizli, &QAction::triggered, this, [this] { BtnExcel->setVisible(!m_ctx.MarkaBayiModu); }); // unguarded: ui only
    for (QTableView* w : {GridStok, static_cast<QTableView*>(GridSatir)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, // unguarded: ui only
                [this, w](const QPoint& p) {
                    // Noted so the export knows which grid the menu belongs to.
                    MenuGrid = w;
                    MenuAra->popup(w->mapToGlobal(p));
                });
    }
}

void TFormStkFis::kurDugmeler()
{
    using F = TFormStkFis;
    QHBoxLayout* d = komutSatiri();
    CmbYazdir = new QComboBox(this);
    CmbYazdir->setObjectName(QStringLiteral("CmbYazdir"));
    CmbYazdir->addItems({report::OutputPreview, report::OutputWord, report::OutputExcel, report::OutputText});
    // The configured company's waybill ("İrsaliye Bas") and its design.
    const FormKomutu<F> kKomutlar[] = {
        {&F::BtnYazdir, "BtnYazdir", "Yazdır", {}, {}, &F::BtnYazdirClick},
        {&F::BtnIrsaliyeBas, "BtnIrsaliyeBas", "İrsaliye Bas", {}, {}, &F::BtnIrsaliyeBasClick},
        {&F::BtnIrsaliyeTasarim, "BtnIrsaliyeTasarim", "İrsaliye Tasarım", {}, {},
         [](F* f) { report::RaporTasarla(f->m_db, SablonStokFisi, f); }},
        {&F::BtnExcel, "BtnExcel", "Excelden Aktar", {}, {}, &F::BtnExcelClick},
        {&F::BtnFiyat, "BtnFiyat", "Fiyatları Güncelle", {}, {}, &F::BtnFiyatClick},
        {&F::BtnHesap, "BtnHesap", "Hesap Güncelle", {}, {}, &F::BtnHesapClick},
        {&F::BtnIptal, "BtnIptal", "İptal", {}, {}, &F::BtnIptalClick},
        {&F::BtnSakla, "BtnSakla", "Sakla", {}, {}, &F::BtnSaklaClick},
        {&F::BtnKapat, "BtnKapat", "Kapat"},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, kKomutlar);
    // Hidden until Ctrl+Alt+E shows it.
    BtnExcel->setVisible(false);
    const bool ozel = OzelFirmaMi(m_ctx);
    BtnIrsaliyeBas->setVisible(ozel);
    // The waybill button only for the configured company, its design further only for users of
    // type A or S.
    BtnIrsaliyeTasarim->setVisible(ozel && (m_ctx.AktifKullanici.u_type == QLatin1String("A") ||
                                            m_ctx.AktifKullanici.u_type == QLatin1String("S")));
    CmbFiyat = new QComboBox(this);
    CmbFiyat->setObjectName(QStringLiteral("CmbFiyat"));
    CmbFiyat->setToolTip(S("Fiyat Güncelle"));
    // The item order must follow FiyatKaynagi, since BtnFiyatClick casts the current index to it.
    CmbFiyat->addItems({S("Alışların Ortalaması"), S("Aylık Maliyet Analizi "), S("Satış Fiyattan"), S("Alış Fiyattan")});
    for (QWidget* x : {static_cast<QWidget*>(CmbYazdir), static_cast<QWidget*>(BtnYazdir),
                       static_cast<QWidget*>(BtnIrsaliyeBas), static_cast<QWidget*>(BtnIrsaliyeTasarim),
                       static_cast<QWidget*>(BtnExcel), static_cast<QWidget*>(CmbFiyat), static_cast<QWidget*>(BtnFiyat),
                       static_cast<QWidget*>(BtnHesap)})
        d->addWidget(x);
    d->addStretch();
    for (QPushButton* b : {BtnIptal, BtnSakla, BtnKapat})
        d->addWidget(b);
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::close); // unguarded: ui only
}

// The window's keys, wherever the focus is: F2 saves, F6 prints (beside the
// kit's Ctrl+S and Ctrl+P), F5 turns the barcode reader on and off, F7
// updates the totals, F11 the part's movements, F12 its card.
void TFormStkFis::kurTuslar()
{
    // Saving and printing keep the kit's own keys and take F2 and F6 beside them.
    tusBagla(BelgeKomutu::Kaydet, BtnSakla, {QKeySequence(Qt::Key_F2)});
    tusBagla(BelgeKomutu::Yazdir, BtnYazdir, {QKeySequence(Qt::Key_F6)});
    tusBagla(BelgeKomutu::SatirSil, [this] { satirSil(); });
    const struct {
        const char* ad;
        Qt::Key tus;
        std::function<void()> is;
    } kPencereTuslari[] = {
        {"TusBarkod", Qt::Key_F5, [this] { barkodModuAyarla(!m_barkod); }},
        {"TusHesap", Qt::Key_F7, [this] { BtnHesapClick(); }},
        {"TusStokHareket", Qt::Key_F11, [this] { BtnStokHareket->click(); }},
        {"TusStokKarti", Qt::Key_F12, [this] { BtnStokKarti->click(); }},
    };
    // Each key becomes a window-wide action, which pencereTusu also finds from the grids and the
    // search box.
    for (const auto& t : kPencereTuslari) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(t.ad));
        a->setShortcut(QKeySequence(t.tus));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, Guarded(t.is));
    }
}

void TFormStkFis::fisiYukle(double hrkno, QChar tip)
{
    // A number of 0 or below, or one StokFisiOku returns nothing for, starts a new slip of kind
    // tip.
    std::optional<StokFisi> okunan = hrkno > 0 ? StokFisiOku(m_db, hrkno) : std::nullopt;
    if (okunan) {
        m_fis = *okunan;
        m_salt = IsDateLocked(m_ctx, true, m_fis.TARIH.date());
        m_yeniFis = false;
    } else {
        m_fis = YeniStokFisi(m_ctx, m_db, tip);
        // A new slip is marked changed at once, so closing it unsaved asks first.
        setDegisti();
        m_yeniFis = true;
    }
    const StokFisTipi* t = StokFisTipiBul(m_fis.TIP);
    // An unknown kind (no type entry) hides the out-warehouse box.
    CmbCikDepo->setVisible(t && t->cikis);
    CmbGirDepo->setVisible(StokFisGirisDepoGoster(m_fis.TIP, OzelFirmaMi(m_ctx)));
    ChkOnay->setVisible(m_fis.TIP == u'O');
    LblOnay->setVisible(m_fis.TIP == u'O');
    // Only a user with transfer approval may tick it; a locked date takes that away again below.
    ChkOnay->setEnabled(m_ctx.AktifKullanici.DepoTransferOnayi);
    basligiGoster();
    satirlariGoster();
    const bool yazilir = !m_salt;
    for (QWidget* w : {static_cast<QWidget*>(BtnSakla), static_cast<QWidget*>(BtnFiyat),
                       static_cast<QWidget*>(BtnExcel), static_cast<QWidget*>(EditTarih)})
        w->setEnabled(yazilir);
    // A slip whose date is locked is only shown: its head takes no typing either.
    for (QLineEdit* e : {EditOzelKod, EditAciklama1, EditAciklama2, EditAciklama3})
        e->setReadOnly(m_salt);
    for (QWidget* w : {static_cast<QWidget*>(CmbCikDepo), static_cast<QWidget*>(CmbGirDepo)})
        w->setEnabled(yazilir);
    if (m_salt)
        ChkOnay->setEnabled(false);
    if (m_salt)
        GridSatir->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TFormStkFis::basligiGoster()
{
    // Set for the whole fill: setChecked and setTarih below raise signals that must not mark the
    // slip changed.
    m_yukleniyor = true;
    const QString baslik = StokFisTipBasligi(m_fis.TIP, OzelFirmaMi(m_ctx));
    LblTip->setText(baslik);
    setWindowTitle(S("Stok Fişi - ") + baslik);
    EditHrkNo->setText(QString::number(qint64(m_fis.HRKNO)));
    EditTarih->setTarih(m_fis.TARIH.date());
    EditOzelKod->setText(m_fis.OZELKOD);
    EditAciklama1->setText(m_fis.ACIKLAMA1);
    EditAciklama2->setText(m_fis.ACIKLAMA2);
    EditAciklama3->setText(m_fis.ACIKLAMA3);
    EditPerson->setText(m_fis.PERSON_KOD);
    KayitliKoduGoster(CmbCikDepo, m_fis.CIKDEPO.trimmed());
    KayitliKoduGoster(CmbGirDepo, m_fis.GIRDEPO.trimmed());
    ChkOnay->setChecked(m_fis.ONAY);
    ChkOnay->setText(m_fis.ONAY ? S("Onaylandı") : S("Onay Bekliyor"));
    onayNotunuGoster();
    // A slip without an accounting number (null FIS_NO) shows an empty box.
    EditFisNo->setText(m_fis.FIS_NO.isValid() ? QString::number(m_fis.FIS_NO.toLongLong()) : QString());
    PanelTransfer->setVisible(OzelFirmaMi(m_ctx));
    EditMbelNo->setText(m_fis.MBEL_NO);
    EditMbelNoTk->setText(m_fis.MBEL_NO_TK);
    EditTxStatu->setText(StokFisTransferDurumu(m_fis.TX_STATU));
    toplamlariGoster();
    m_yukleniyor = false;
}

void TFormStkFis::onayNotunuGoster()
{
    LblOnayBekliyor->setVisible(m_fis.TIP == u'O' && !ChkOnay->isChecked());
}

void TFormStkFis::basligiAl()
{
    // Leaving the date empty puts today back.
    const QDate tarih = EditTarih->tarih().isValid() ? EditTarih->tarih() : ServerToday(m_db);
    // The stored time of day is kept when the day is the same; a new day is stored at midnight.
    if (tarih != m_fis.TARIH.date())
        m_fis.TARIH = QDateTime(tarih, QTime(0, 0));
    m_fis.OZELKOD = EditOzelKod->text();
    m_fis.ACIKLAMA1 = EditAciklama1->text();
    m_fis.ACIKLAMA2 = EditAciklama2->text();
    m_fis.ACIKLAMA3 = EditAciklama3->text();
    // A warehouse box the slip's kind hides keeps what is stored.
    if (CmbCikDepo->isVisibleTo(this))
        m_fis.CIKDEPO = CmbCikDepo->currentData().toString();
    if (CmbGirDepo->isVisibleTo(this))
        m_fis.GIRDEPO = CmbGirDepo->currentData().toString();
    // Only a transfer shows its approval; any other slip keeps what is stored.
    if (m_fis.TIP == u'O')
        m_fis.ONAY = ChkOnay->isChecked();
}

void TFormStkFis::satirlariGoster(int secili)
{
    m_yukleniyor = true;
    // Setting the cells comes back through satirDegisti, which m_yukleniyor turns away.
    GridSatir->setRowCount(int(m_fis.satirlar.size()));
    for (int r = 0; r < m_fis.satirlar.size(); ++r) {
        alanlariGoster(GridSatir, r, kFisTablosu, m_fis.satirlar[r]);
    }
    GridSatir->resizeColumnsToContents();
    GridSatir->horizontalHeader()->setSectionResizeMode(KAd, QHeaderView::Stretch);
    // An index outside the lines, such as -1 after the last line is deleted, leaves no current
    // cell.
    if (secili >= 0 && secili < GridSatir->rowCount())
        GridSatir->setCurrentCell(secili, KMiktar);
    m_yukleniyor = false;
    toplamlariGoster();
}

bool TFormStkFis::satirDegisti(int row, int col, const QString& metin)
{
    // Cells written by satirlariGoster or below arrive here too and are ignored while m_yukleniyor
    // is set.
    if (m_yukleniyor || row < 0 || row >= m_fis.satirlar.size())
        return false;
    if (m_salt) {
        IsDateLocked(m_ctx, true, m_fis.TARIH.date());
        // The redraw puts the stored value back over what was typed.
        satirlariGoster(row);
        return false;
    }
    StokFisSatiri& s = m_fis.satirlar[row];
    const SatirKolonlari<StokFisSatiri>& k = kFisTablosu;
    // A figure that does not read leaves the cell's value as it was.
    StokFisSatiri yeni = s;
    // The copy takes the typed text; s changes only as decided below.
    const bool yazildi = k.yaz(yeni, col, metin) == HucreSonucu::Yazildi;
    if (yazildi && col == KMiktar) {
        // The dealer's quantity rule compares the new quantity with the line as it was.
        if (const QString hata = BayiMiktarHatasi(m_ctx, m_db, m_fis, s, yeni.MIKTAR); !hata.isEmpty()) {
            // A brand dealer's quantity is refused; a transfer above the stock goes back to 1.
            ShowWarning(hata);
            if (hata == kBayiFazlaTransfer)
                s.MIKTAR = 1;
        } else {
            s.MIKTAR = yeni.MIKTAR;
        }
    } else if (yazildi) {
        s = yeni;
    }
    degistir();
    m_yukleniyor = true;
    // An amount cell is rewritten in its formatted text, with m_yukleniyor set so that write does
    // not return here.
    if (k.tutarMi(col))
        GridSatir->item(row, col)->setText(k.metin(s, col));
    m_yukleniyor = false;
    toplamlariGoster();
    // The slip's own rule (degistir) has marked it changed where it may be.
    return false;
}

void TFormStkFis::toplamlariGoster()
{
    // The totals are recomputed into m_fis first, then shown.
    StokFisiToplamlari(m_fis);
    LblToplam->setText(S("Tutar: %1   KDV: %2   Net Tutar: %3")
                           .arg(FormatMoney(m_fis.BRUTTUT, m_ctx.ParaFormat), FormatMoney(m_fis.KDVTUT, m_ctx.ParaFormat),
                                FormatMoney(m_fis.NETTUT, m_ctx.ParaFormat)));
}

void TFormStkFis::BtnHesapClick()
{
    const int r = GridSatir->currentRow();
    toplamlariGoster();
    if (r >= 0)
        GridSatir->setCurrentCell(r, GridSatir->currentColumn());
}

void TFormStkFis::BtnSaklaClick()
{
    // A slip already saved, or one whose date is locked, is not written.
    if (m_salt || m_kaydedildi)
        return;
    // A stored slip only opened, not changed, has nothing to save.
    if (!m_yeniFis && !degisti())
        return;
    basligiAl();
    StokFisiKaydet(m_ctx, m_db, m_fis);
    // Set before closing so the close question (Kapanis::Sorar) is not asked.
    m_kaydedildi = true;
    setDegisti(false);
    // Accounting and the web page only once the slip is in.
    if (StokFisiMuhasebeyeGider(m_fis.TIP)) {
        if (MuhKytVarmi == MuhasebeAktarimi::Aktar ||
            (MuhKytVarmi == MuhasebeAktarimi::Sor && AskYesNo(S("Muhasebe Kaydı Yapılsın mı?"))))
            Guard([&] { MuhasebeEntegre(m_ctx, m_db, {u'H', false, m_fis.FIS_NO, m_fis.HRKNO}); });
    }
    // The configured company reports a new slip of these kinds to its own page.
    if (m_yeniFis && OzelFirmaMi(m_ctx) && QStringLiteral("FORTZ").contains(m_fis.TIP))
        OpenDefinedWebPage(m_db, S("stok_fisi"), QString::number(m_fis.HRKNO, 'f', 0), S("get"));
    close();
}

void TFormStkFis::BtnIptalClick()
{
    // The slip is not written; clearing the mark and setting m_kaydedildi lets the window close
    // without asking and keeps degistir from marking it again.
    setDegisti(false);
    m_kaydedildi = true; // nothing to ask about
    close();
}

void TFormStkFis::degistir()
{
    // A saved slip, or one whose date is locked, has nothing left to save.
    if (!m_kaydedildi && !m_salt)
        setDegisti();
}

void TFormStkFis::BtnFiyatClick()
{
    if (!AskYesNo(S("Fiyatları güncellemek istiyor musunuz?")))
        return;
    // Example: the second item maps to AylikMaliyetAnalizi, which asks a second question.
    const auto kaynak = static_cast<FiyatKaynagi>(CmbFiyat->currentIndex());
    if (kaynak == FiyatKaynagi::AylikMaliyetAnalizi &&
        !AskYesNo(S("Liste Raporlardan Maliyet Analizinden İlgili Tarihteki Maliyet Çalıştırdınızmı?")))
        return;
    // The head is copied first so the update works on the slip as it is shown.
    basligiAl();
    StokFisiFiyatlariniGuncelle(m_ctx, m_db, m_fis, kaynak);
    degistir();
    satirlariGoster(GridSatir->currentRow());
    ShowInfo(S("Fiyatlar güncellendi!"));
}

void TFormStkFis::BtnExcelClick()
{
    if (!AskYesNo(S("Excelden Stok Listesini Aktarmak istiyor musunuz.\r\nExcel Sütunları (Stok Kodu, Miktar, Birim "
                    "Maliyet) Olmalı.\r\nDevam Etmek için Evet e tıklayınız.")))
        return;
    const QString dosya = Messages().askOpenFile(S("Excelden Aktar"), S("Excel (*.xlsx *.xls)"));
    if (dosya.isEmpty())
        return;
    QList<QVariantList> satirlar;
    // Each cell is taken as text; a file that does not read becomes an IslemReddi carrying the
    // reader's message.
    try {
        const SheetTable d = ReadSpreadsheet(dosya);
        for (const QStringList& r : d.rows) {
            QVariantList v;
            for (const QString& h : r)
                v << h;
            satirlar << v;
        }
    } catch (const SpreadsheetError& e) {
        throw IslemReddi(S("Hata:") + e.text());
    }
    const FisAktarimi a = StokFisiExcelOku(m_db, satirlar);
    if (!a.hatali.isEmpty())
        ShowWarning(S("Hatalı okunan stoklar mevcut!"));
    // Both lists are shown before anything is added; the cost only when asked.
    TFormStkFisAktarim panel(a, this);
    // Closing the panel without accepting adds nothing.
    if (RunModal(panel) != QDialog::Accepted)
        return;
    const bool maliyet = panel.maliyetiAktar();
    // A row whose code yields no card summary is skipped; the cost goes with a line only when the
    // panel asked for it.
    for (const FisAktarimSatiri& s : a.dogru)
        if (const auto k = StokKoduOzeti(m_db, s.stokKod))
            StokFisineEkle(m_ctx, m_fis, *k, {s.miktar, maliyet ? std::optional<double>(s.maliyet) : std::nullopt, true});
    degistir();
    // The cursor goes to the last line; with no lines, -1 leaves none.
    satirlariGoster(int(m_fis.satirlar.size()) - 1);
    ShowInfo(QString::number(a.dogru.size()) + S(" adet sayım aktarımı tamamlandı"));
    EditAra->setFocus();
}

void TFormStkFis::BtnIrsaliyeBasClick()
{
    // The head as shown is copied in before the waybill is built.
    basligiAl();
    QString not_;
    const report::Document doc = IrsaliyeBelgesi(m_db, m_fis, OzelFirmaMi(m_ctx), &not_);
    if (!not_.isEmpty())
        ShowWarning(not_);
    // The waybill always opens as a preview, whatever CmbYazdir shows.
    report::OutputDocument(doc, report::OutputPreview);
}

void TFormStkFis::BtnYazdirClick()
{
    basligiAl();
    StokFisiToplamlari(m_fis);
    QVector<QVector<QVariant>> rows;
    // One query reused per line: the line's shelf in the slip's in-warehouse, empty when it has
    // none there.
    Query raf(m_db, S("SELECT RAF_YERI FROM STOKMIK WHERE STOK_NO = :N AND DEPO_KOD = :D"));
    for (const StokFisSatiri& s : m_fis.satirlar) {
        raf.bind(S("N"), s.STOK_NO).bind(S("D"), m_fis.GIRDEPO).exec();
        const QString r = raf.next() ? raf.str(S("RAF_YERI")) : QString();
        // Finished before it is bound for the next line.
        raf.finish();
        // The order matches the report's source columns: code, name, quantity, unit price, amount
        // without VAT, shelf.
        rows.append({s.STOK_KOD_NO, s.STOK_ADI, s.MIKTAR, s.FIYAT, s.KDVSIZTUT(), r});
    }
    const StokFisTipi* t = StokFisTipiBul(m_fis.TIP);
    QString alt = S("Stok Fişi No ") + QString::number(qint64(m_fis.HRKNO)) + S("   Hareket Trh :") +
                  m_fis.TARIH.date().toString(S("dd.MM.yyyy")) + S("   Stok Fişi Tipi ") + (t ? t->fisBasligi : QString());
    // A transfer also prints both warehouses, read from the boxes.
    if (m_fis.TIP == u'O')
        alt += S("\nStokların Çıktığı Depo ") + CmbCikDepo->currentText() + S("   Stokların Gireceği Depo ") +
               CmbGirDepo->currentText();
    alt += S("\nToplam Tutarı : ") + FormatMoney(m_fis.BRUTTUT, m_ctx.ParaFormat) + S("   Kdv Tutarı : ") +
           FormatMoney(m_fis.KDVTUT, m_ctx.ParaFormat) + S("   Genel Toplam :") +
           FormatMoney(m_fis.NETTUT, m_ctx.ParaFormat) + S("\nAçıklama ") + m_fis.ACIKLAMA1;
    if (!m_fis.PERSON_KOD.isEmpty()) {
        // The responsible person by name; a code no card names prints as it is.
        const QString ad =
            SqlLookup(m_db, S("SELECT ISCI_ADI FROM ISCIUSTA WHERE ISCI_KOD = :K"), m_fis.PERSON_KOD).toString().trimmed();
        alt += S("   Sorumlu ") + (ad.isEmpty() ? m_fis.PERSON_KOD : ad);
    }
    alt += S("   Kalem Sayısı :") + QString::number(m_fis.satirlar.size());
    report::Report rapor =
        report::ListReportBuilder(S("STOK FİŞİ"))
            .source(report::RecordsSource({S("STOK_KOD_NO"), S("STOK_ADI"), S("MIKTAR"), S("KDVSIZFYT"), S("KDVSIZTUT"),
                                           S("RAF_YERI")},
                                          rows))
            .company(m_ctx.FirmaAdi)
            .subtitle(S("Döküman Tarihi ") + ServerToday(m_db).toString(S("dd.MM.yyyy")) + S("\n") + alt)
            .text(S("STOK_KOD_NO"), S("Stok Kodu"), 35)
            .text(S("STOK_ADI"), S("Stok Adı"), 65)
            .number(S("MIKTAR"), S("Miktar"), 20, S(",0.00"))
            .money(S("KDVSIZFYT"), S("Birim Maliyet"), 25, false)
            .money(S("KDVSIZTUT"), S("Tutar"), 25, true)
            .text(S("RAF_YERI"), S("Raf"), 20)
            .build();
    report::RaporCikti(m_db, rapor, S("STOKFISI"), CmbYazdir->currentText());
}

void TFormStkFis::BtnMerkezClick()
{
    // Once it returns true, distributor-sourced cards show in the part list and the barcode reader
    // for the rest of this window's life.
    if (StkFisKarsiKod(m_ctx, 20, qint64(m_fis.HRKNO), m_fis.TIP, this))
        m_merkezAcik = true;
}

void TFormStkFis::stokListesiAc(AramaModu mod, const QString& metin)
{
    QVariantMap b;
    QString sql = S("SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, STOK_ADI_ING, BARKOD, GRUP_NO, BIRIMI, ALIS_FYT_TL, "
                    "SAT_FYT_TL, MALIYET_FYT_TL, KDV, ESKI_PART_NO, KAYNAK, PAY, ORJ, SERITAKIP FROM STOK WHERE 1 = 1");
    QString sira = S("STOK_KOD_NO");
    // Barcode: an exact match. An empty text in any mode adds no filter, which lists every card in
    // code order.
    if (mod == AramaModu::Barkod && !metin.isEmpty()) {
        sql += S(" AND BARKOD = :BARKOD");
        b[S("BARKOD")] = metin;
    } else if (mod == AramaModu::Ad && !metin.isEmpty()) {
        // The name contains the text, in any case.
        sql += S(" AND ") + m_db.dialect().ciLike(S("STOK_ADI_TR"), S("AD"));
        // The text is escaped, so a typed % or _ matches itself.
        b[S("AD")] = S("%") + Dialect::escapeLike(metin) + S("%");
        sira = S("STOK_ADI_TR");
    } else if (!metin.isEmpty()) {
        // The code starts with the text: the code's index serves the paged list.
        sql += S(" AND ") + PrefixCondition(m_db, S("STOK_KOD_NO"), metin, S("KOD"), b);
    }
    // Distributor-sourced cards stay hidden in brand-dealer mode until released.
    if (m_ctx.MarkaBayiModu && !m_merkezAcik)
        sql += S(" AND (MERKEZ IS NULL OR MERKEZ <> 1)");
    // STOK_NO breaks ties, so equal codes or names still come in a fixed order.
    sql += S(" ORDER BY ") + sira + S(", STOK_NO");
    // A new search reads in its own order.
    SiralamayiBirak(GridStok);
    QStok->setStatement(m_db, sql, b);
    QStok->setOrderKeys({S("STOK_NO")});
    QStok->open();
    KolonlariSigdir(GridStok);
    // The first row becomes current, so Enter in the list can take it without a move.
    if (QStok->rowCount() > 0)
        GridStok->setCurrentIndex(QStok->index(0, 1));
}

void TFormStkFis::EditAraEnter()
{
    m_arama->enter();
}

double TFormStkFis::seciliStokNo() const
{
    // The grid that had the focus last: a click on the command has taken it since.
    if (m_sonOdak == GridStok && QStok->isOpen() && GridStok->currentIndex().isValid())
        return QStok->record(GridStok->currentIndex().row()).value(S("STOK_NO")).toDouble();
    const int r = GridSatir->currentRow();
    if (r >= 0 && r < m_fis.satirlar.size())
        return m_fis.satirlar[r].STOK_NO;
    if (QStok->isOpen() && GridStok->currentIndex().isValid())
        return QStok->record(GridStok->currentIndex().row()).value(S("STOK_NO")).toDouble();
    return 0;
}

void TFormStkFis::StokEkle()
{
    // Nothing is added before the list has been opened or while it has no current row.
    if (!QStok->isOpen() || !GridStok->currentIndex().isValid())
        return;
    stokKaydiEkle(QStok->record(GridStok->currentIndex().row()).value(S("STOK_NO")).toDouble());
}

// Ctrl+Delete on the lines takes the current line off the slip (in the part
// list it does nothing); a slip whose date is locked keeps its lines.
void TFormStkFis::satirSil()
{
    const int r = GridSatir->currentRow();
    // Only with the focus on the line grid, so Ctrl+Del in the part list deletes nothing.
    if (!GridSatir->hasFocus() || r < 0 || r >= m_fis.satirlar.size())
        return;
    if (m_salt) {
        IsDateLocked(m_ctx, true, m_fis.TARIH.date());
        return;
    }
    basligiAl();
    m_fis.satirlar.removeAt(r);
    degistir();
    satirlariGoster(std::min(r, int(m_fis.satirlar.size()) - 1));
}

void TFormStkFis::stokKaydiEkle(double stokNo, const StokEkleme& e)
{
    if (m_salt) {
        IsDateLocked(m_ctx, true, m_fis.TARIH.date());
        return;
    }
    const auto kart = StokKartiOzeti(m_db, stokNo);
    // A number with no card summary adds nothing.
    if (!kart)
        return;
    // The head is copied before the dealer check, which is given m_fis.
    basligiAl();
    if (const QString hata = BayiStokEklemeHatasi(m_ctx, m_db, m_fis, stokNo); !hata.isEmpty()) {
        ShowWarning(hata);
        return;
    }
    // The index returned is the line the grid is put on.
    const int i = StokFisineEkle(m_ctx, m_fis, *kart, e);
    degistir();
    satirlariGoster(i);
    GridSatir->setFocus();
    depoSeridiGoster(stokNo);
}

void TFormStkFis::depoSeridiGoster(double stokNo)
{
    // Each warehouse column shows the part's shelf there, when it has one.
    {
        // LEFT JOIN gives each warehouse a row even where the part has no STOKMIK record, in the
        // order the constructor made the columns; MAX keeps one shelf per warehouse. Example:
        // shelf A3 in warehouse X gives "Raf:[A3] / [X]".
        Query r(m_db, S("SELECT D.DEPO_KODU, D.DEPO_ADI, MAX(M.RAF_YERI) AS RAF FROM DEPO D LEFT JOIN STOKMIK M "
                        "ON M.DEPO_KOD = D.DEPO_KODU AND M.STOK_NO = :N GROUP BY D.SIRA, D.DEPO_KODU, D.DEPO_ADI "
                        "ORDER BY D.SIRA, D.DEPO_KODU"));
        r.bind(S("N"), stokNo).exec();
        for (int c = 1; r.next() && c < GridDepo->columnCount(); ++c) {
            const QString raf = r.str(S("RAF")).trimmed();
            GridDepo->setHorizontalHeaderItem(
                c, new QTableWidgetItem(raf.isEmpty() ? r.str(S("DEPO_ADI")) + S(" DK:") + r.str(S("DEPO_KODU")).trimmed()
                                                      : S("Raf:[") + raf + S("] / [") + r.str(S("DEPO_ADI")) + S("]")));
        }
    }
    Query q(m_db, S("SELECT * FROM V_DEPO WHERE STOK_NO = :N"));
    q.bind(S("N"), stokNo).exec();
    const bool var = q.next();
    // Column 0 shows MIK, column c shows DEPOMc (column 2 reads DEPOM2); a part with no V_DEPO row
    // shows zeros.
    GridDepo->setItem(0, 0, new QTableWidgetItem(FormatMoney(var ? q.num(S("MIK")) : 0, S(",0.##"))));
    for (int c = 1; c < GridDepo->columnCount(); ++c)
        GridDepo->setItem(0, c,
                          new QTableWidgetItem(FormatMoney(var ? q.num(S("DEPOM%1").arg(c)) : 0, S(",0.##"))));
}

void TFormStkFis::barkodModuAyarla(bool acik)
{
    m_barkod = acik;
    BtnBarkod->setText(acik ? S("Klavye F5") : S("Barkod Okuyucu F5"));
    LblMod->setText(acik ? S("Barkod Aktif") : S("Klavye Aktif"));
    // setMod shows the mode through the label texts given to the search; the reader's own caption
    // is then written over it.
    m_arama->setMod(acik ? AramaModu::Barkod : AramaModu::Kod);
    if (acik)
        LblAraAlan->setText(S("Barkod a Göre")); // the reader's caption, not the menu's
    ARAKOD.clear();
    // Starting or leaving the reader drops any half-collected code and the F9 state.
    IlkF2Geldi = SonF2Geldi = false;
    if (acik && !QStok->isOpen())
        stokListesiAc(AramaModu::Kod, QString());
    // The focus goes to the list, where the event filter collects the reader's keys.
    GridStok->setFocus();
}

void TFormStkFis::BtnBarkodClick() { barkodModuAyarla(!m_barkod); }

void TFormStkFis::barkodBitti()
{
    const QString kod = ARAKOD;
    const bool ikinci = SonF2Geldi;
    // The state is cleared before acting, so the next scan starts empty whatever follows.
    ARAKOD.clear();
    IlkF2Geldi = SonF2Geldi = false;
    if (kod.isEmpty()) {
        // An end with nothing collected takes the list's current row instead.
        StokEkle();
        return;
    }
    // The reader finds only what the part list may show: a brand dealer's
    // distributor parts wait for the counter code.
    QString sql = S("SELECT STOK_NO, BARKOD FROM STOK WHERE (BARKOD = :B OR UPPER(BARKOD) = UPPER(:B))");
    if (m_ctx.MarkaBayiModu && !m_merkezAcik)
        sql += S(" AND (MERKEZ IS NULL OR MERKEZ <> 1)");
    Query q(m_db, sql);
    q.bind(S("B"), kod).exec();
    if (q.next() && q.str(S("BARKOD")).compare(kod, Qt::CaseInsensitive) == 0) {
        const double no = q.num(S("STOK_NO"));
        q.finish();
        stokKaydiEkle(no);
        // The focus returns to the list, ready for the next scan.
        GridStok->setFocus();
        return;
    }
    QApplication::beep();
    // A code that ends with the second F9 and finds nothing also turns the reader off.
    if (ikinci)
        barkodModuAyarla(false);
}

bool TFormStkFis::eventFilter(QObject* o, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn && (o == GridStok || o == GridSatir)) {
        // The strip follows the grid that takes the focus.
        m_sonOdak = static_cast<QWidget*>(o);
        const double no = seciliStokNo();
        if (no > 0)
            Guard([&] { depoSeridiGoster(no); });
    }
    if (ev->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, ev);
    auto* e = static_cast<QKeyEvent*>(ev);
    // Window keys come first, so they work from the grids and the search box even where the widget
    // would take the key itself.
    if (pencereTusu(e))
        return true;
    bool islendi = false;
    Guard([&] {
        if (o == GridSatir) {
            // F9 on the quantity column jumps to the part list; Insert on the lines is swallowed.
            if (e->key() == Qt::Key_F9 && GridSatir->currentColumn() == KMiktar) {
                GridStok->setFocus();
                islendi = true;
            } else if (e->key() == Qt::Key_Insert) {
                islendi = true; // lines come only from the part list
            }
            return;
        }
        // The search box gets only the window keys above.
        if (o != GridStok)
            return;
        switch (e->key()) {
        case Qt::Key_F9:
            // The first F9 starts the reader and an empty code; the second ends the code and looks
            // it up.
            if (!IlkF2Geldi) {
                if (!m_barkod)
                    barkodModuAyarla(true);
                IlkF2Geldi = true;
                ARAKOD.clear();
            } else {
                SonF2Geldi = true;
                barkodBitti();
            }
            islendi = true;
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The keyboard's Enter adds through the shared search.
            if (m_barkod) {
                barkodBitti();
                islendi = true;
            }
            return;
        case Qt::Key_Backspace:
            if (m_barkod) {
                ARAKOD.chop(1);
                islendi = true;
            }
            return;
        case Qt::Key_Insert:
            // Plain Insert opens a new part card (number 0).
            if (e->modifiers() == Qt::NoModifier) {
                QString kod;
                StokKartiAc(m_ctx, false, kod, 0, this);
                islendi = true;
            }
            return;
        case Qt::Key_Delete:
            // Ctrl+Delete is swallowed in the list, so no deletion runs there; a plain Delete
            // passes on.
            islendi = e->modifiers() & Qt::ControlModifier;
            return;
        default:
            break;
        }
        const QString t = e->text();
        if (t.isEmpty() || !t.at(0).isPrint())
            return;
        // With the reader on the character is collected; otherwise typing in the list moves into
        // the search box and goes on there.
        if (m_barkod) {
            ARAKOD += t;
        } else {
            EditAra->setFocus();
            EditAra->setText(EditAra->text() + t);
        }
        islendi = true;
    });
    return islendi || QWidget::eventFilter(o, ev);
}

bool TFormStkFis::pencereTusu(QKeyEvent* e)
{
    const QKeySequence tus(e->keyCombination());
    // The kit's own command keys come before the window's actions.
    if (kitTusunuCalistir(tus))
        return true;
    // Any window action with a shortcut equal to the whole key combination is triggered; the first
    // match consumes the key.
    for (QAction* a : actions())
        if (a->shortcuts().contains(tus)) {
            a->trigger();
            return true;
        }
    return false;
}

} // namespace tornaly::stock
