/*
 * The parts counter's window. It loads one work order into Belge (an IsDetayBelgesi) and shows its
 * parts lines in GridParca, with a stock search, equivalent codes and per-warehouse quantities
 * below. isemriypac replaces Belge and calls goster, which repaints the header, lines and totals
 * and then lets modAyarla switch the controls by Belge.duzenleme. Every add goes through the
 * services of IsDetay.h, each item wrapped in Kalemde with PencereMuhatabi, so a refused item is
 * shown while the others go on. A typed cell goes through hucreDuzenlendi and satirDuzenlendi,
 * which change a copy of the line and keep it only when ParcaSatirKontrol passes.
 */
#include "workshop/common/RowValues.h"
#include "connection/DialogRunner.h"
#include "controls/SayiAlani.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/packages/forms/IPaket.h"

#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "stock/search/SatirArama.h"
#include "workshop/common/IsEmriSatirlari.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoHrkForm.h"
#include "stock/movements/PartiSeriNoSec.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "controls/YazilanHucre.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/labour/forms/SecFrt.h"
#include "personnel/PersonBr.h"
#include "workshop/workorders/forms/IEBr.h"
#include "dm/LookupLists.h"
#include "util/DateCode.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "workshop/common/TeklifSatirlari.h"
#include "workshop/prints/YPTeslimYaz.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include "services/TeklifSecici.h"
#include "db/ConnectionProfile.h"
#include "db/Dialect.h"
#include "settings/GridLayout.h"
#include "util/WebPages.h"
#include "stock/movements/DepoSeridi.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>

#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QSplitter>
#include <QTableWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
// The target name of the order-suggestion window. "Sip.e Aktar F7" opens it, and modAyarla enables
// that button only while a target of this name is registered.
const QString kSipKontrol = QStringLiteral("IsemriSipKontrolGoster");
// What "Görünümü Sakla" keeps of the lines grid: shown columns, order, widths.
const RestoreFlags kDuzen{true, true, false, false, true};
// The stock list's columns: the search reads them all.
struct StokKolonu {
    // The query column the cell is read from. It is also stored as the header item's UserRole
    // data.
    const char* kolon;
    // The header text, read as UTF-8.
    const char* baslik;
    // True for a money value: it is shown through para() and aligned right.
    bool para;
    const char* bicim = nullptr; // a figure that is no money (the VAT rate, a stock level)
};
// The order here is GridStok's column order. stoklariGoster reads each row's value by `kolon`, and
// index 1 (the Turkish name) is the column that kurStokAlani stretches.
const StokKolonu kStokKolonlari[] = {
    {"STOK_KOD_NO", "Parça Kodu", false}, {"STOK_ADI_TR", "Parça Adı (TR)", false},
    {"STOK_ADI_ING", "Parça Adı (ING)", false}, {"BIRIMI", "Birimi", false},
    {"SAT_FYT_TL", "Sat.Fyt.TL", true}, {"SAT_FYT_DOVIZ", "Sat.Fyt.Dvz", true},
    {"FYT_KUR", "Döviz", false}, {"KDV", "KDV", false, ",0.##"},
    {"ESKI_PART_NO", "Eski Kod", false}, {"YENI_KOD", "Yeni Kod", false},
    {"BARKOD", "Barkod", false}, {"MODEL_NO", "Model No", false},
    {"KRITIK_SEV", "Kritik Seviye", false, rowvals::kSayiBicimi}, {"PAY", "Tip", false},
};
// Used both to size GridStok and to fill each of its rows, so adding an entry above widens the
// grid and its fill together.
constexpr int kStokKolonSayisi = int(std::size(kStokKolonlari));

// A line's warehouse and sales person are shown by their names; the code is
// what the cell holds and edits.
class KodAdiDelegesi : public QStyledItemDelegate {
public:
    // The code-to-name table is taken by value and moved into the delegate. The cell's own data
    // stays the code.
    KodAdiDelegesi(QHash<QString, QString> adlar, QObject* parent)
        : QStyledItemDelegate(parent), m_adlar(std::move(adlar))
    {
    }
    // The cell's text is trimmed and looked up. A code with no entry, or with an empty name, falls
    // back to the default text, so an unknown warehouse code shows as the code itself.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString ad = m_adlar.value(value.toString().trimmed());
        return ad.isEmpty() ? QStyledItemDelegate::displayText(value, locale) : ad;
    }

private:
    // Trimmed code mapped to display name.
    QHash<QString, QString> m_adlar;
};

// The warehouse cell is chosen from the warehouse list: the drop-down shows
// the names and writes the chosen warehouse's code into the cell.
class DepoDelegesi : public KodAdiDelegesi {
public:
    // The base is built first, so adlar() reads `depolar` before it is moved into m_depolar.
    DepoDelegesi(QList<QPair<QString, QString>> depolar, QObject* parent)
        : KodAdiDelegesi(adlar(depolar), parent), m_depolar(std::move(depolar))
    {
    }
    // One item per warehouse, in query order. The name is the text (the code when the name is
    // empty) and the code is the item data.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("DepoSecimi"));
        for (const auto& [kod, ad] : m_depolar)
            c->addItem(ad.isEmpty() ? kod : ad, kod);
        return c;
    }
    // findData looks up the cell's trimmed code. A code that is not in the list gives -1, so the
    // combo opens with no current item.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        c->setCurrentIndex(c->findData(index.data(Qt::EditRole).toString().trimmed()));
    }
    // With no item chosen the cell keeps what it had. Otherwise the chosen warehouse's code, not
    // its name, is written back.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        if (c->currentIndex() >= 0)
            model->setData(index, c->currentData().toString(), Qt::EditRole);
    }

private:
    // QHash::insert replaces, so a repeated code keeps the last name read.
    static QHash<QString, QString> adlar(const QList<QPair<QString, QString>>& depolar)
    {
        QHash<QString, QString> h;
        for (const auto& [kod, ad] : depolar)
            h.insert(kod, ad);
        return h;
    }
    // Kept as an ordered list so the drop-down follows the query's SIRA, DEPO_KODU order.
    QList<QPair<QString, QString>> m_depolar;
};

// Code -> name of a small code table.
QHash<QString, QString> KodAdlari(const Db& db, const QString& sql)
{
    // Column 0 of the query is the code and column 1 the name, both trimmed. A repeated code keeps
    // the last name read.
    QHash<QString, QString> adlar;
    Query q(db, sql);
    q.exec();
    while (q.next())
        adlar.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    return adlar;
}
} // namespace

namespace {
using rowvals::K;
using rowvals::para;

// Quantities and rates: two decimals in every working year; the rate of the
// line's currency four.
constexpr KolonKurali kDetaySayi{.bicim = rowvals::kSayiBicimi, .sifirGorunur = true};
// Like kDetaySayi but read only. It is used for VERILEN_MIKTAR, the total issued, which no one
// types.
constexpr KolonKurali kDetaySaltSayi{.salt = true, .bicim = rowvals::kSayiBicimi, .sifirGorunur = true};
// Four decimals for the currency rate column, shown even at zero.
constexpr KolonKurali kDetayKur{.bicim = ",0.0000", .sifirGorunur = true};

// The lines grid. The clerk's rights open the name and the price for typing.
const SatirKolonu<QVariantMap> kParcaKolonlari[] = {
    {TFormIsDetay::K_SIRANO, "S.No", KayitAlani{"SIRANO"}, {.salt = true}},
    {TFormIsDetay::K_STOK_KOD_NO, "Parça Kod", KayitAlani{"STOK_KOD_NO"}, {.salt = true}},
    {TFormIsDetay::K_YEDEK_P_ADI, "Parça Adı", KayitAlani{"YEDEK_P_ADI"}, {.salt = true, .enAzGenislik = 260}},
    {TFormIsDetay::K_STOK_FIYATI, "Fiyat", KayitAlani{"STOK_FIYATI", true}, {.salt = true, .sifirGorunur = true}},
    {TFormIsDetay::K_ISK_ORAN, "İsk%", KayitAlani{"ISK_ORAN", true}, kDetaySayi},
    {TFormIsDetay::K_DEPO_KODU, "Depo", KayitAlani{"DEPO_KODU"}},
    {TFormIsDetay::K_STOK_MIKTAR, "Miktar", KayitAlani{"STOK_MIKTAR", true}, kDetaySayi},
    {TFormIsDetay::K_TESLIM_MIKTAR, "SonÇıkan", KayitAlani{"TESLIM_MIKTAR", true}, kDetaySayi},
    {TFormIsDetay::K_VERILEN_MIKTAR, "T.Çıkan", KayitAlani{"VERILEN_MIKTAR", true}, kDetaySaltSayi},
    {TFormIsDetay::K_KALAN, "Kalan(BackOrder)",
     KayitAlani{"KALAN", true, [](const QVariantMap& s) -> QVariant { return ParcaTutarHesapla(s).KALAN; }}, kDetaySayi},
    {TFormIsDetay::K_TUTAR, "Top.Tut.",
     KayitAlani{"TUTAR", true, [](const QVariantMap& s) -> QVariant { return ParcaTutarHesapla(s).TUTAR; }}, {.sifirGorunur = true}},
    {TFormIsDetay::K_ISKLU_TUT, "İsk.luTut",
     KayitAlani{"IskluTut", true, [](const QVariantMap& s) -> QVariant { return ParcaTutarHesapla(s).NETTUT; }}, {.sifirGorunur = true}},
    {TFormIsDetay::K_KDV, "KDV", KayitAlani{"KDV", true}, kDetaySayi},
    {TFormIsDetay::K_ISKLU_KDVLI_TUTAR, "İsk.lu Kdv.li Tutar",
     KayitAlani{"IskluKdvliTutar", true,
                [](const QVariantMap& s) -> QVariant { return ParcaTutarHesapla(s).IskluKdvliTutar; }}, {.sifirGorunur = true}},
    {TFormIsDetay::K_EXP, "Exp/R.", KayitAlani{"EXP"}},
    {TFormIsDetay::K_FYT_DOVIZ, "Döviz Fiyat", KayitAlani{"FYT_DOVIZ", true}, {.sifirGorunur = true}},
    {TFormIsDetay::K_DOVIZ_KODU, "Döviz", KayitAlani{"DOVIZ_KODU"}},
    {TFormIsDetay::K_TL_KURDEGER, "Dvz.Kur", KayitAlani{"TL_KURDEGER", true}, kDetayKur},
    {TFormIsDetay::K_TESLIM_TRH, "Teslim Trh", KayitAlani{"TESLIM_TRH"}},
    {TFormIsDetay::K_ISLEM_ACIKLAMASI, "Açıklama", KayitAlani{"ISLEM_ACIKLAMASI"}},
    {TFormIsDetay::K_PER_KOD, "Personel", KayitAlani{"PER_KOD"}},
    {TFormIsDetay::K_SERINO, "Seri No@Parti No", KayitAlani{"SERINO"}},
};
} // namespace

// Builds the whole window but loads no work order: callers do that through isemriypac. The grids
// (kurParcaGridi, kurStokAlani) are made before kurKomutlar, kurStokArama and kurTuslar connect to
// them. The rights below need the buttons that kurKomutlar created.
TFormIsDetay::TFormIsDetay(SessionContext& ctx, QWidget* parent)
    : IsEmriBelgeFormu("FormIsDetay", QStringLiteral("Yedek Parça Teslim"), parent), m_ctx(ctx), m_db(ctx.Database1),
      m_kolonlar(kParcaKolonlari)
{
    // While the lines are being edited the window stays: save or cancel first.
    kapanisKurali(Kapanis::Uyarir, QStringLiteral("Değişikliği Saklayın yada İptal Edin!"));
    // The shared work-order strip creates the search box, the picker button, the title and the
    // state label, and hands them back through the member references passed.
    isEmriSeridi({"Aranan I&E", "EdAra", "BtnIsEmriSec", "İş Emri Seç", "LblDurum"}, EdAra, BtnIsEmriSec, LblBaslik,
                 LblDurum);
    // The header fields, the receiver/issuer row and the hidden complaints panel are stacked above
    // the lines.
    QVBoxLayout* lay = ust();
    lay->addWidget(kurBaslikPaneli());
    lay->addWidget(kurTeslimSatiri());
    lay->addWidget(kurSikayetPaneli());

    // The lines take the upper pane and the stock search the lower one, starting at 430 and 260
    // pixels.
    auto* split = new QSplitter(Qt::Vertical, this);
    kurParcaGridi(split);
    kurStokAlani(split);
    split->setSizes({430, 260});
    govde()->addWidget(split, 1);

    // The problem panel starts hidden. BtnKaydetClick fills and shows it.
    govde()->addWidget(kurSorunPaneli());
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    govde()->addWidget(LblToplam);
    kurKomutlar();
    // Through this filter eventFilter takes Delete in the currency column and the expert mark keys
    // of GridParca.
    GridParca->installEventFilter(this);
    // Enter in the work-order box loads the work order typed there.
    connect(EdAra, &QLineEdit::returnPressed, this, Guarded([this] { EdAraKeyPress(); }));
    kurStokArama();
    kurTuslar();
    // The user's stock right letter. With H the movements button is hidden and the card button
    // disabled; with O only the card button is disabled.
    const QString sh = ctx.AktifKullanici.stok;
    BtnStokKarti->setEnabled(sh != QLatin1String("H") && sh != QLatin1String("O"));
    BtnStokHareket->setVisible(sh != QLatin1String("H"));
    // The name and price columns become typable only with the user's ie_yp_ad and ie_yp_fyt
    // rights.
    m_kolonlar.saltYap(K_YEDEK_P_ADI, !ctx.AktifKullanici.ie_yp_ad);
    m_kolonlar.saltYap(K_STOK_FIYATI, !ctx.AktifKullanici.ie_yp_fyt);
    // The lines fit their contents on every refresh; a kept layout is laid over them.
    if (RestoreGridLayout(objectName(), GridParca, kDuzen))
        m_satirDuzeni = CaptureGridLayout(GridParca);
    // goster paints the empty document, and its modAyarla sets every button for "no work order
    // loaded".
    resize(1340, 700);
    goster();
    EdAra->setFocus();
}

// The lines grid: warehouse and sales person shown by name.
void TFormIsDetay::kurParcaGridi(QSplitter* split)
{
    // The columns, their read-only rules and formats come from m_kolonlar (kParcaKolonlari).
    GridParca = isEmriGridiKur("GridParca", m_kolonlar, split);
    QList<QPair<QString, QString>> depolar;
    // Warehouses are read in SIRA, then code order, so the drop-down lists them in that order.
    Query q(m_db, QStringLiteral("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
    q.exec();
    while (q.next())
        depolar.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    // The delegate is parented to the grid and lives as long as it does.
    GridParca->setItemDelegateForColumn(K_DEPO_KODU, new DepoDelegesi(depolar, GridParca));
    // Kept in a member because satirDuzenlendi matches a typed sales person against it, by code or
    // by name.
    m_personelAdlari = KodAdlari(m_db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA"));
    GridParca->setItemDelegateForColumn(K_PER_KOD, new KodAdiDelegesi(m_personelAdlari, GridParca));
    // Batches and serial numbers are kept for the configured company only.
    GridParca->setColumnHidden(K_SERINO, !OzelFirmaMi(m_ctx));
}

// The stock search under the lines: its box, the results with the old and
// equivalent codes beside them, and the warehouse quantities.
void TFormIsDetay::kurStokAlani(QSplitter* split)
{
    // The stock area is created as the splitter's child, which makes it the splitter's second
    // pane.
    auto* stokAlan = new QWidget(split);
    auto* sl = new QVBoxLayout(stokAlan);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* ara = new QHBoxLayout;
    // The & in the label with setBuddy makes Alt+R focus the search box.
    auto* araStok = new QLabel(QStringLiteral("A&ranan Stok"), stokAlan);
    ara->addWidget(araStok);
    EdStokAra = new QLineEdit(stokAlan);
    EdStokAra->setObjectName(QStringLiteral("EdStokAra"));
    araStok->setBuddy(EdStokAra);
    ara->addWidget(EdStokAra);
    // The search rewrites this label's text when its mode changes (setModEtiketi).
    LblAramaMod = new QLabel(QStringLiteral("Kod a Göre Arama"), stokAlan);
    LblAramaMod->setObjectName(QStringLiteral("LblAramaMod"));
    ara->addWidget(LblAramaMod);
    ChkMuadil = new QCheckBox(QStringLiteral("Eski/Muadil K&odlar"), stokAlan);
    ChkMuadil->setObjectName(QStringLiteral("ChkMuadil"));
    // It only shows the stock row's other codes.
    KayittanBagimsiz(ChkMuadil);
    ara->addWidget(ChkMuadil);
    sl->addLayout(ara);
    // One column per entry of kStokKolonlari. Rows are filled only by stoklariGoster.
    GridStok = new QTableWidget(0, kStokKolonSayisi, stokAlan);
    GridStok->setObjectName(QStringLiteral("GridStok"));
    for (int c = 0; c < kStokKolonSayisi; ++c) {
        auto* h = new QTableWidgetItem(QString::fromUtf8(kStokKolonlari[c].baslik));
        // The part-fit window finds the code and name columns by these names.
        h->setData(Qt::UserRole, QString::fromLatin1(kStokKolonlari[c].kolon));
        GridStok->setHorizontalHeaderItem(c, h);
    }
    // This fits the headers only; stoklariGoster fits again after each fill.
    GridStok->resizeColumnsToContents();
    GridStok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridStok->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridStok->verticalHeader()->setVisible(false);
    // Column 1, the Turkish part name, takes the width left over.
    GridStok->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Sorting by a header reorders m_stok in the same way (SirayaKoy with the old order). Grid row
    // r and m_stok[r] must stay the same part, because odakStokNo, muadilGoster and
    // GridStokDblClick all index m_stok by the grid row.
    SiralanabilirYap(GridStok, [this](const QList<int>& eskiSira) { SirayaKoy(m_stok, eskiSira); });
    auto* stokYan = new QHBoxLayout;
    // The results take three parts of the width and the equivalent codes one.
    stokYan->addWidget(GridStok, 3);
    stokYan->addWidget(kurMuadilPaneli(), 1);
    sl->addLayout(stokYan);
    // The warehouse quantity strip sits under both the results and the equivalent codes.
    sl->addWidget(kurDepoMiktarlari());
}

// The last save's problems, until closed or a clean save.
QWidget* TFormIsDetay::kurSorunPaneli()
{
    // Hidden again by its Kapat button, by a save that lists no problems, and by loading a work
    // order (isemriypac).
    PanelSorun = new QWidget(this);
    PanelSorun->setObjectName(QStringLiteral("PanelSorun"));
    auto* pl = new QHBoxLayout(PanelSorun);
    MemoSorun = new QPlainTextEdit(PanelSorun);
    MemoSorun->setObjectName(QStringLiteral("MemoSorun"));
    MemoSorun->setReadOnly(true);
    // The panel stays at most 90 pixels high so the lines keep their room.
    MemoSorun->setMaximumHeight(90);
    pl->addWidget(MemoSorun, 1);
    auto* kapa = KomutDugmesi(PanelSorun, pl, "BtnSorunKapat", QStringLiteral("Kapa&t"));
    connect(kapa, &QPushButton::clicked, PanelSorun, &QWidget::hide); // unguarded: ui only
    PanelSorun->hide();
    return PanelSorun;
}

// The stock search: its modes and keys, and a chosen part added as a line.
void TFormIsDetay::kurStokArama()
{
    // SatirArama drives EdStokAra and GridStok. The form runs the query itself, so the results
    // land in m_stok, which this form indexes.
    m_stokArama = new stock::SatirArama(m_db, stock::AramaKaynagi::Parca, this, EdStokAra, GridStok);
    // The search gets the number of rows found back from stoklariGoster's refill of m_stok.
    m_stokArama->setKendiAramasi([this](stock::AramaModu mod, const QString& metin) {
        stoklariGoster(int(mod), metin);
        return int(m_stok.size());
    });
    // Asked before a search with an empty text lists every stock record.
    m_stokArama->setBosAramaSorusu(
        QStringLiteral("Tüm Stok Kayıtlarının Listelenmesi Uzun Sürebilir!, Devam Etmek İstiyor Musunuz!"));
    // The label texts follow the mode order Kod, Ad, Barkod (0, 1, 2), the same numbers that
    // setAramaModu and stoklariGoster use.
    m_stokArama->setModEtiketi(LblAramaMod, {QStringLiteral("Kod a Göre Arama"), QStringLiteral("Ada Göre Arama"),
                                             QStringLiteral("Barkod a Göre Arama")});
    // F5 is this window's barcode key; the quantity of an added part is typed next.
    m_stokArama->setModTuslari(QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_A), {});
    m_stokArama->setSecimSonrasiKutuya(false);
    new stock::SatirTuslari(this, GridParca, m_stokArama);
    // Installed after the search's own: it sees Enter on the results first.
    GridStok->installEventFilter(this);
    EdStokAra->installEventFilter(this);
    // The picked row's SIRA is its grid row. It is made current so GridStokDblClick adds that
    // part.
    connect(m_stokArama, &stock::SatirArama::secildi, this, Guarded([this](const QVariantMap& r) {
                // A scanned barcode is added at once when it finds one part and the user may issue.
                const bool tarama = m_stokArama->mod() == stock::AramaModu::Barkod && EdStokAra->hasFocus();
                // A scan adds at once only with exactly one result and the Y right. For example,
                // two matches, or one match for a D-right user, leave the list for a manual
                // choice.
                if (tarama && !(m_stok.size() == 1 && m_ctx.AktifKullanici.stok == QLatin1String("Y")))
                    return;
                GridStok->setCurrentCell(r.value(QStringLiteral("SIRA")).toInt(), 0);
                GridStokDblClick(tarama);
            }));
    // The quantity strip follows whichever of the two grids changed its current row.
    connect(GridStok, &QTableWidget::currentCellChanged, this, Guarded([this] { depoMiktarGoster(); }));
    connect(GridParca, &QTableWidget::currentCellChanged, this, Guarded([this] { depoMiktarGoster(); }));
}

// The window's own keys and the kit's.
void TFormIsDetay::kurTuslar()
{
    // The picker button opens the work-order list. Its F4 shortcut below checks the same enabled
    // state.
    connect(BtnIsEmriSec, &QPushButton::clicked, this, Guarded([this] { BtnIsEmriSecClick(); }));
    // Registered targets can change while the window is open, so modAyarla re-checks the
    // order-suggestion and SMS buttons.
    connect(&Targets(), &TargetRegistry::changed, this, Guarded([this] { modAyarla(); }));
    // Each shortcut lives as a child of the window, and its function runs through Guarded like the
    // buttons.
    auto kisayol = [this](const QKeySequence& k, std::function<void()> f) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, Guarded(std::move(f)));
    };
    // F4 does nothing while editing, because modAyarla disables the picker then.
    kisayol(QKeySequence(Qt::Key_F4), [this] { if (BtnIsEmriSec->isEnabled()) BtnIsEmriSecClick(); });
    kisayol(QKeySequence(Qt::Key_F9), [this] {
        // In the search box F9 takes the text as a barcode and adds its part.
        if (EdStokAra->hasFocus() && !EdStokAra->text().trimmed().isEmpty()) {
            // BarkodluParca runs outside Kalemde, so its refusal ends the key's handling before
            // anything is added.
            const double stokNo = BarkodluParca(m_db, m_ctx, EdStokAra->text());
            const YPMuhatap m = PencereMuhatabi();
            // A refusal from AlisEkle is shown and answered as -1, so the cursor does not move.
            const int i = Kalemde(m, -1, [&] { return AlisEkle(m_db, m_ctx, Belge, stokNo, m); });
            goster();
            // The cursor goes to the added or raised line's quantity, ready for typing.
            if (i >= 0)
                GridParca->setCurrentCell(i, K_STOK_MIKTAR);
            return;
        }
        // F9 anywhere else, or with an empty box, only moves the focus into the stock search.
        EdStokAra->setFocus();
    });
    kurAramaMenusu();
    // F2 stays the menu's own key of "Sakla".
    tusBagla(BelgeKomutu::Kaydet, ActSakla);
    // F8 stays the menu's own key of "Yazdır".
    tusBagla(BelgeKomutu::Yazdir, ActYazdir);
    // Lines come only from the adding steps: Insert adds none.
    tusBagla(BelgeKomutu::SatirSil, BtnSil);
}

// The command rows: the delivery's own commands, then its neighbours.
void TFormIsDetay::kurKomutlar()
{
    using F = TFormIsDetay;
    // The delivery's own commands, placed on their own row of the body. modAyarla enables most of
    // them only while editing.
    const FormKomutu<F> teslim[] = {
        {&F::BtnDuzenle, "BtnDuzenle", "&Düzenle", {}, {}, &F::BtnDuzenleClick},
        {&F::BtnKaydet, "BtnKaydet", "&Kaydet", {}, {}, &F::BtnKaydetClick},
        {&F::BtnVazgec, "BtnVazgec", "Vazgeç", {}, {}, &F::BtnVazgecClick},
        {&F::BtnSil, "BtnSil", "Sil", {}, {}, &F::BtnSilClick},
        {&F::BtnIscilikSec, "BtnIscilikSec", "&İşçilik Seç", {}, {}, &F::BtnIscilikSecClick},
        {&F::BtnPaketSec, "BtnPaketSec", "Paket Seç", {}, {}, &F::BtnPaketSecClick},
        {&F::BtnTekliftenAktar, "BtnTekliftenAktar", "Tekliften Aktar", {}, {}, &F::BtnTekliftenAktarClick},
        {&F::BtnDosyadanAktar, "BtnDosyadanAktar", "Dosyadan Aktar", {}, {}, &F::BtnDosyadanAktarClick},
        {&F::BtnMobilAktar, "BtnMobilAktar", "Mobil Terminalden Aktar", {}, {}, &F::BtnMobilAktarClick},
        {&F::BtnEksperdenAktar, "BtnEksperdenAktar", "Eksperden Aktar", {}, {}, [](F* f) {
             // Acts only while editing, and repaints only when at least one line was taken from
             // the expert list.
             if (f->Belge.duzenleme && EksperdenParcaAktar(f->m_db, f->m_ctx, f->Belge, PencereMuhatabi()) > 0)
                 f->goster();
         }},
        {&F::BtnFiyatGuncelle, "BtnFiyatGuncelle", "Fiyatları Güncelle", {}, {}, &F::BtnFiyatGuncelleClick},
        {&F::BtnFiyatSabitle, "BtnFiyatSabitle", "Fiyatları TL ye Sabitle", {}, {}, &F::BtnFiyatSabitleClick},
    };
    // Neighbouring windows and work-order actions, placed on the form's command row.
    const FormKomutu<F> komsular[] = {
        {&F::BtnStokKarti, "BtnStokKarti", "Stok Kartı F6", {}, {}, &F::BtnStokKartiClick},
        {&F::BtnStokHareket, "BtnStokHareket", "Stok Hareket", {}, {}, &F::BtnStokHareketClick},
        {&F::BtnYeniStokKarti, "BtnYeniStokKarti", "Yeni Stok Kartı", {}, {}, &F::BtnYeniStokKartiClick},
        {&F::BtnParcaModel, "BtnParcaModel", "Parca-Model List. [F11]", {}, {},
         [](F* f) { ParcaAracTipGoster(f->m_ctx, 1, f->GridStok); }},
        {&F::BtnSeriNo, "BtnSeriNo", "Parti/Seri No...", {}, {}, &F::BtnSeriNoClick},
        {&F::BtnYPGarKontrol, "BtnYPGarKontrol", "YP.Garanti Kontrol", {}, {}, [](F* f) {
             // The warranty check needs a loaded work order; with none the click does nothing.
             if (f->Belge.yuklu())
                 YPGarKontrolGoster(f->m_ctx, f->Belge.no(), f);
         }},
        {&F::BtnAracGecmisi, "BtnAracGecmisi", "Aracın Geçmişi", {}, {}, &F::BtnAracGecmisiClick},
        // The SMS form for the work order's customer, with "SAYIN " and the name.
        {&F::BtnSms, "BtnSms", "Sms &Gönder", {}, {}, [](F* f) {
             // Opens only for a loaded work order; modAyarla also requires the SMS target to be
             // registered.
             if (f->Belge.yuklu())
                 IsEmriSmsAc(f->m_ctx, f, f->Belge.no());
         }},
        {&F::BtnSipeAktar, "BtnSipeAktar", "Sip.e Aktar F7", {}, {},
         [](F* f) { IsEmriHedefiAc(f->m_ctx, f, kSipKontrol, f->Belge.no(), 0); }},
        {&F::BtnIsEmriIslemleri, "BtnIsEmriIslemleri", "İş Emiri İşlemleri"},
        {&F::BtnIsEmriKapama, "BtnIsEmriKapama", "İş Emri Ka&pama", {}, {}, &F::BtnIsEmriKapamaClick},
    };
    // The delivery row goes into the body, above the shared command row that takes the neighbours.
    auto* satir = new QHBoxLayout;
    KomutlariKur(this, m_ctx.AktifKullanici, teslim, satir);
    satir->addStretch();
    govde()->addLayout(satir);
    KomutlariKur(this, m_ctx.AktifKullanici, komsular, komutSatiri());
    komutSatiri()->addStretch();
    // "&Yazdır" prints every line; its drop-down holds the two receipts.
    BtnYazdir = new QToolButton(this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnYazdir->setText(QStringLiteral("&Yazdır"));
    BtnYazdir->setPopupMode(QToolButton::MenuButtonPopup);
    komutSatiri()->addWidget(BtnYazdir);
    // The button's own click prints every line. The drop-down's first entry and F8 print the last
    // delivery only.
    connect(BtnYazdir, &QToolButton::clicked, this, Guarded([this] { teslimYazdir(true); }));
    const FormKomutu<F> son[] = {
        {&F::BtnKapat, "BtnKapat", "K&apat", {}, {}, [](F* f) { f->close(); }},
    };
    // Kapat is placed last, after the print button.
    KomutlariKur(this, m_ctx.AktifKullanici, son, komutSatiri());
    // Shown for the configured company only, like the SERINO column.
    BtnSeriNo->setVisible(OzelFirmaMi(m_ctx));
    // The quote, terminal-file and terminal imports and the parts' warranty
    // check are not the parts counter's: they stay out of sight.
    for (QPushButton* b : {BtnTekliftenAktar, BtnDosyadanAktar, BtnMobilAktar, BtnYPGarKontrol})
        b->hide();
    // "İş Emiri İşlemleri" has no click of its own; its menu opens the work-order card or the
    // closing window.
    auto* ieMenu = new QMenu(BtnIsEmriIslemleri);
    ActIsEmriAcma = ieMenu->addAction(QStringLiteral("İş Emri &Açma"), this, Guarded([this] { IsEmriAcmaClick(); }));
    ActIsEmriAcma->setObjectName(QStringLiteral("ActIsEmriAcma"));
    ieMenu->addAction(QStringLiteral("İş Emri Ka&pama"), this, Guarded([this] { BtnIsEmriKapamaClick(); }))
        ->setObjectName(QStringLiteral("ActIsEmriKapama"));
    BtnIsEmriIslemleri->setMenu(ieMenu);
    // The print drop-down holds the same two printouts as F8 and the button's click.
    auto* yazMenu = new QMenu(BtnYazdir);
    yazMenu->addAction(QStringLiteral("Teslim Fişi Yazdır"), this, Guarded([this] { teslimYazdir(false); }))
        ->setObjectName(QStringLiteral("ActTeslimFisi"));
    yazMenu->addAction(QStringLiteral("Tümünü Yazdır"), this, Guarded([this] { teslimYazdir(true); }))
        ->setObjectName(QStringLiteral("ActTumunuYazdir"));
    BtnYazdir->setMenu(yazMenu);
}

// The form's pop-up menu: the search modes and central-source filters, and closing.
void TFormIsDetay::kurAramaMenusu()
{
    // Each action gets a window-wide shortcut, is added to the form's actions so it also appears
    // in the right-click menu, and runs through Guarded.
    auto eylem = [this](QAction*& a, const char* ad, const QString& baslik, const QKeySequence& k,
                        std::function<void()> f) {
        a = new QAction(baslik, this);
        a->setObjectName(QLatin1String(ad));
        a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, Guarded(std::move(f)));
    };
    // The code and name mode actions belong to the search itself and are only renamed here.
    ActKodaGore = m_stokArama->modEylemi(stock::AramaModu::Kod);
    ActKodaGore->setObjectName(QStringLiteral("ActKodaGore"));
    ActKodaGore->setText(QStringLiteral("Koda Göre Ara"));
    ActAdaGore = m_stokArama->modEylemi(stock::AramaModu::Ad);
    ActAdaGore->setObjectName(QStringLiteral("ActAdaGore"));
    ActAdaGore->setText(QStringLiteral("Ada Göre Ara"));
    // F5 switches the stock search to barcode mode (2), unless the focus is in the work-order box.
    eylem(ActBarkodaGore, "ActBarkodaGore", QStringLiteral("Barkoda Göre Arama"), QKeySequence(Qt::Key_F5), [this] {
        // In the work-order search box F5 only empties that box.
        if (EdAra->hasFocus())
            EdAra->clear();
        else
            setAramaModu(2);
    });
    // Each filter stores m_merkez and repeats the last search, so the list follows the new filter
    // at once.
    eylem(ActMerkez, "ActMerkez", QStringLiteral("Merkez Kaynaklı Stoklar"), QKeySequence(Qt::CTRL | Qt::Key_M),
          [this] { setMerkezFiltresi(u'M'); });
    eylem(ActMerkezOlmayan, "ActMerkezOlmayan", QStringLiteral("Merkez Kaynaklı Olmayan Stoklar"),
          QKeySequence(Qt::CTRL | Qt::Key_O), [this] { setMerkezFiltresi(u'O'); });
    eylem(ActTumStoklar, "ActTumStoklar", QStringLiteral("Tüm Stokları Göster"), QKeySequence(Qt::CTRL | Qt::Key_T),
          [this] { setMerkezFiltresi(u'T'); });
    // F6 follows the button's enabled state, so the O and H rights that disable the card also
    // disable the key.
    eylem(ActStokKarti, "ActStokKarti", QStringLiteral("Stok Kartı"), QKeySequence(Qt::Key_F6), [this] {
        if (BtnStokKarti->isEnabled())
            BtnStokKartiClick();
    });
    // Ctrl+H follows visibility, because the H right hides this button instead of disabling it.
    eylem(ActStokHareket, "ActStokHareket", QStringLiteral("Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_H), [this] {
        if (BtnStokHareket->isVisible())
            BtnStokHareketClick();
    });
    // F7 clicks the button, so the same "work order loaded and target registered" rule applies.
    eylem(ActSiparisOnerisi, "ActSiparisOnerisi", QStringLiteral("Sipariş Önerisi"), QKeySequence(Qt::Key_F7), [this] {
        if (BtnSipeAktar->isEnabled())
            BtnSipeAktar->click();
    });
    // The part-to-vehicle-model list for the stock grid's row, the same as the button.
    eylem(ActParcaModel, "ActParcaModel", QStringLiteral("Parça - Araç Model Listesi"), QKeySequence(Qt::Key_F11),
          [this] { ParcaAracTipGoster(m_ctx, 1, GridStok); });
    // "Değiştir" also on a closed work order or none loaded: it says so and goes to the work-order search.
    eylem(ActDegistir, "ActDegistir", QStringLiteral("Değiştir"), QKeySequence(Qt::Key_F3), [this] {
        // F3 is ignored while already editing. Otherwise it runs the same checks as "&Düzenle".
        if (!Belge.duzenleme)
            BtnDuzenleClick();
    });
    // F12 acts only while editing, because modAyarla disables Vazgeç otherwise.
    eylem(ActVazgec, "ActVazgec", QStringLiteral("Vazgeç"), QKeySequence(Qt::Key_F12), [this] {
        if (BtnVazgec->isEnabled())
            BtnVazgecClick();
    });
    eylem(ActSakla, "ActSakla", QStringLiteral("Sakla"), QKeySequence(Qt::Key_F2), [this] {
        // The cell being typed is taken first, as the button's click takes it.
        if (BtnKaydet->isEnabled() && YazilanHucreyiAl())
            BtnKaydetClick();
    });
    // F8 prints the last delivery only. modAyarla disables it while editing or with no work order.
    eylem(ActYazdir, "ActYazdir", QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8), [this] { teslimYazdir(false); });
    // A menu twin of the receiver's picker button, enabled only while editing.
    eylem(ActTeslimAlanSec, "ActTeslimAlanSec", QStringLiteral("Teslim Alan Seç"), {}, [this] {
        if (BtnTeslimAlanSec->isEnabled())
            TeslimKisiSec(K("YP_TESLIM_ALAN"));
    });
    // The layout is saved and also kept in m_satirDuzeni, so goster lays it over the fitted
    // columns after each refresh.
    eylem(ActGorunumSakla, "ActGorunumSakla", QStringLiteral("Görünümü Sakla"), {},
          [this] {
              SaveGridLayout(objectName(), GridParca);
              m_satirDuzeni = CaptureGridLayout(GridParca);
          });
    // Alt+F4 follows BtnKapat, which modAyarla disables while editing.
    eylem(ActKapat, "ActKapat", QStringLiteral("Kapat  Alt+F4"), QKeySequence(Qt::ALT | Qt::Key_F4), [this] {
        if (BtnKapat->isEnabled())
            close();
    });
    // Every action added to the form above shows in its right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// "Eski/Muadil K&odlar": the old and equivalent codes of the stock list's
// row; double click or Enter searches the chosen code.
QWidget* TFormIsDetay::kurMuadilPaneli()
{
    // Four columns: code, sales price, quantity and name. The grid is hidden until ChkMuadil is
    // checked.
    GridMuadil = new QTableWidget(0, 4, this);
    GridMuadil->setObjectName(QStringLiteral("GridMuadil"));
    GridMuadil->setHorizontalHeaderLabels({QStringLiteral("Muadil Kod"), QStringLiteral("Satış Fiyatı"),
                                           QStringLiteral("Miktar"), QStringLiteral("Parça Adı")});
    GridMuadil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridMuadil->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridMuadil->verticalHeader()->setVisible(false);
    GridMuadil->setVisible(false);
    // eventFilter takes Enter here to search the chosen code.
    GridMuadil->installEventFilter(this);
    SiralanabilirYap(GridMuadil);
    // Unchecking hides the grid. muadilGoster then only empties it, since it returns early when
    // the box is off.
    connect(ChkMuadil, &QCheckBox::toggled, this, Guarded([this](bool acik) {
                GridMuadil->setVisible(acik);
                muadilGoster();
            }));
    // The equivalents follow the stock grid's current row.
    connect(GridStok, &QTableWidget::currentCellChanged, this, Guarded([this] { muadilGoster(); }));
    connect(GridMuadil, &QTableWidget::cellDoubleClicked, this, Guarded([this] { muadilKoduAra(); }));
    return GridMuadil;
}

// Fills the equivalent codes of the stock grid's current row from MuadilKodSatirlari, or leaves
// the grid empty.
void TFormIsDetay::muadilGoster()
{
    // Sorting is released before the rows are rebuilt, so they go in as the list gives them.
    SiralamayiBirak(GridMuadil);
    GridMuadil->setRowCount(0);
    const int r = GridStok->currentRow();
    // The grid is left empty when the box is off, or when no stock row is current or the row is
    // beyond m_stok.
    if (!ChkMuadil->isChecked() || r < 0 || r >= m_stok.size())
        return;
    const QList<stock::MuadilKod> kodlar =
        stock::MuadilKodSatirlari(m_db, m_stok[r].value(K("STOK_KOD_NO")).toString());
    GridMuadil->setRowCount(int(kodlar.size()));
    for (int i = 0; i < kodlar.size(); ++i) {
        const stock::MuadilKod& m = kodlar[i];
        // Column order: code, price through para, quantity with at most two decimals, Turkish
        // name.
        const QStringList d{m.STOK_KOD, para(m.SAT_FYT_TL), FormatMoney(m.MIK, QStringLiteral("0.##")), m.STOK_ADI_TR};
        for (int c = 0; c < d.size(); ++c) {
            auto* it = new QTableWidgetItem(d[c]);
            // Only the price and quantity columns are aligned right.
            if (c == 1 || c == 2)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridMuadil->setItem(i, c, it);
        }
    }
    GridMuadil->resizeColumnsToContents();
}

// Copies the chosen equivalent code into the search box and runs the search in its current mode.
void TFormIsDetay::muadilKoduAra()
{
    const int r = GridMuadil->currentRow();
    // Nothing happens with no current row or an empty code cell.
    if (r < 0 || !GridMuadil->item(r, 0))
        return;
    EdStokAra->setText(GridMuadil->item(r, 0)->text());
    // The search runs through the helper, as Enter in the box would, so its mode and its
    // empty-text question apply.
    m_stokArama->enter();
    // The focus goes to the results so the found part can be picked.
    GridStok->setFocus();
}

// Key and focus rules for the search box and the three grids. Returning true swallows the event;
// everything else goes to the base form.
bool TFormIsDetay::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdStokAra && e->type() == QEvent::FocusIn) {
        // Entering the search box empties it (coming back to the window does not).
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(e)->reason();
        // Focus that comes back from window activation or from a closed popup keeps the text, so a
        // search in progress is not lost.
        if (neden != Qt::ActiveWindowFocusReason && neden != Qt::PopupFocusReason)
            EdStokAra->clear();
    }
    if (o == GridStok && e->type() == QEvent::KeyPress) {
        // Enter adds the stock row only for users who may issue freely; the
        // double click also for those of rights D and N.
        const auto* k = static_cast<QKeyEvent*>(e);
        // For users without the Y right, Enter is swallowed here and never reaches the search's
        // own handler.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier
            && m_ctx.AktifKullanici.stok != QLatin1String("Y"))
            return true;
    }
    if (o == GridParca && e->type() == QEvent::KeyPress) {
        // Delete in the currency column takes the line back to local currency.
        const auto* k = static_cast<QKeyEvent*>(e);
        // This applies only while editing, in the currency column, with a current line.
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier && Belge.duzenleme
            && GridParca->currentColumn() == K_DOVIZ_KODU && GridParca->currentRow() >= 0) {
            // Clearing the currency goes through satirDuzenlendi like a typed edit, so the line
            // checks run and a refused change is not kept.
            Guard([this] { satirDuzenlendi(GridParca->currentRow(), K("DOVIZ_KODU"), QString()); });
            return true;
        }
        // The expert mark takes E or R; any other character leaves it blank, with a beep.
        const QString t = k->text();
        if (Belge.duzenleme && GridParca->currentColumn() == K_EXP && GridParca->currentRow() >= 0
            && !t.isEmpty() && t != QLatin1String("\r") && t != QLatin1String("\t") && !(k->modifiers() & Qt::ControlModifier)) {
            // ExpIsareti answers the accepted letter, or an empty string for any other character.
            const QString harf = ExpIsareti(t, true);
            const bool gecerli = !harf.isEmpty();
            if (!gecerli)
                QApplication::beep();
            // An invalid character still goes through satirDuzenlendi with an empty value, which
            // clears the mark.
            Guard([&] { satirDuzenlendi(GridParca->currentRow(), K("EXP"), gecerli ? harf : QString()); });
            return true;
        }
    }
    // Enter in the equivalents grid searches the chosen code, as a double click does.
    if (o == GridMuadil && e->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(e)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            Guard([this] { muadilKoduAra(); });
            return true;
        }
    }
    // Every other event goes to the base form's filter.
    return IsEmriBelgeFormu::eventFilter(o, e);
}

// Without a work order there is no vehicle whose past could be shown.
void TFormIsDetay::BtnAracGecmisiClick()
{
    // With no work order, or a work order without a chassis number, the warning is shown instead.
    const QString sase = Belge.yuklu() ? Belge.isemri.value(K("SASI_NO")).toString().trimmed() : QString();
    if (sase.isEmpty()) {
        ShowWarning(QStringLiteral("Lütfen İşemri Seçiniz"));
        return;
    }
    // The shared history window, opened for the work order's trimmed chassis number.
    ShowIEGecmisPaylasilan(m_ctx, sase, this, false);
}

// The delivery receipt, in view mode only: the last delivery or every line.
void TFormIsDetay::teslimYazdir(bool tumu)
{
    // BtnYazdir is enabled only out of editing with a work order loaded, so the menu entries
    // follow that rule too.
    if (BtnYazdir->isEnabled())
        YPTeslimYazdir(m_db, Belge, tumu);
}

// m_merkez is read by stoklariGoster and by BtnIscilikSecClick. yenile repeats the last search
// with the new filter.
void TFormIsDetay::setMerkezFiltresi(QChar filtre)
{
    m_merkez = filtre;
    m_stokArama->yenile();
}

// One row of quantities per warehouse (the first ten, titled "name DK:code")
// and "Top.Mik", following the part that has the focus.
QWidget* TFormIsDetay::kurDepoMiktarlari()
{
    {
        // Only the first ten warehouses get a column. Column c shows V_DEPO's field DEPOM<c+1>, so
        // the c-th warehouse read here is matched to that field.
        Query q(m_db, QStringLiteral("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
        q.exec();
        while (q.next() && m_depoKodlari.size() < 10) {
            m_depoKodlari << q.str(K("DEPO_KODU")).trimmed();
            m_depoAdlari << q.str(K("DEPO_ADI")).trimmed();
        }
    }
    // One row, and one column more than the warehouses for the total.
    GridDepoMik = new QTableWidget(1, int(m_depoKodlari.size()) + 1, this);
    GridDepoMik->setObjectName(QStringLiteral("GridDepoMik"));
    GridDepoMik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDepoMik->verticalHeader()->setVisible(false);
    SiralamaYok(GridDepoMik, QStringLiteral("one row of the part's quantities per warehouse"));
    GridDepoMik->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The height is fixed to the header, one row and 4 pixels.
    GridDepoMik->setFixedHeight(GridDepoMik->horizontalHeader()->sizeHint().height()
                                + GridDepoMik->verticalHeader()->defaultSectionSize() + 4);
    // The total's header is set once; depoMiktarGoster rewrites the warehouse headers for each
    // part.
    GridDepoMik->setHorizontalHeaderItem(int(m_depoKodlari.size()), new QTableWidgetItem(QStringLiteral("Top.Mik")));
    depoMiktarGoster();
    return GridDepoMik;
}

// Shows the quantities of odakStokNo's part in each warehouse column and the total, and puts its
// shelf in the headers.
void TFormIsDetay::depoMiktarGoster()
{
    const double stokNo = odakStokNo();
    QHash<QString, QString> raflar;
    QVariantMap mik;
    if (stokNo > 0) {
        // One shelf per warehouse. MAX picks one when a warehouse has several rows for the part.
        Query r(m_db, QStringLiteral("SELECT DEPO_KOD, MAX(RAF_YERI) AS RAF_YERI FROM STOKMIK WHERE STOK_NO = :S "
                                     "GROUP BY DEPO_KOD"));
        r.bind(K("S"), stokNo).exec();
        while (r.next())
            raflar.insert(r.str(K("DEPO_KOD")).trimmed(), r.str(K("RAF_YERI")).trimmed());
        r.finish();
        // Only the first V_DEPO row of the part is used.
        Query q(m_db, QStringLiteral("SELECT * FROM V_DEPO WHERE STOK_NO = :S"));
        q.bind(K("S"), stokNo).exec();
        if (q.next())
            mik = SatirOku(q);
    }
    for (int i = 0; i < m_depoKodlari.size(); ++i) {
        // The shelf of the part in each warehouse, matched by the warehouse's
        // code; a part without a shelf there leaves the name alone.
        const QString raf = raflar.value(m_depoKodlari.at(i));
        // There are three header forms. With no part: the name, " DK:" and the code. With a shelf:
        // the name's first ten characters, '>' and the shelf, so shelf A3 gives "<name>>A3".
        // Without a shelf: the name alone.
        const QString baslik = stokNo <= 0  ? m_depoAdlari.at(i) + QStringLiteral(" DK:") + m_depoKodlari.at(i)
                               : raf.isEmpty() ? m_depoAdlari.at(i)
                                               : m_depoAdlari.at(i).left(10) + QLatin1Char('>') + raf;
        GridDepoMik->setHorizontalHeaderItem(i, new QTableWidgetItem(baslik));
    }
    for (int c = 0; c < GridDepoMik->columnCount(); ++c) {
        const bool toplam = c == m_depoKodlari.size();
        // The last column takes MIK; the others take DEPOM1, DEPOM2, and so on by position.
        const QVariant v = mik.value(toplam ? K("MIK") : QStringLiteral("DEPOM%1").arg(c + 1));
        auto* it = new QTableWidgetItem(stokNo > 0 ? FormatMoney(v.toDouble(), QStringLiteral(",0.##")) : QString());
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridDepoMik->setItem(0, c, it);
    }
}

// Adds a chosen quote's parts while editing, after a Yes.
void TFormIsDetay::BtnTekliftenAktarClick()
{
    if (!Belge.duzenleme)
        return;
    // A result of zero or less means no quote was chosen.
    const double tekNo = TeklifSecimi(m_ctx, QStringLiteral("aaaa"), this);
    if (tekNo <= 0 || !AskYesNo(QStringLiteral("Seçtiğiniz Teklifteki Yedek Parçalar Aktarılsın mı?")))
        return;
    const QList<QVariantMap> parcalar = TeklifParcalari(m_db, tekNo);
    if (parcalar.isEmpty()) {
        ShowInfo(QStringLiteral("Teklifte aktarılacak yedek parça yok!"));
        return;
    }
    // The quote's lines are taken as a package's: its quantity, price, discount and VAT.
    const YPMuhatap m = PencereMuhatabi();
    // Each quote line goes through PaketEkle inside Kalemde, so a refused line is shown and the
    // rest are still added.
    for (const QVariantMap& p : parcalar)
        Kalemde(m, -1, [&] { return PaketEkle(m_db, m_ctx, Belge, p, m); });
    // The grid is repainted once, after all the lines.
    goster();
    GridParca->setFocus();
}

// Adds what the terminal read, then tells how many lines were added and which items could not be
// taken.
void TFormIsDetay::sayimAktar(const SayimTablolari& okunan)
{
    const SayimAktarimi r = SayimdanEkle(m_db, m_ctx, Belge, okunan, PencereMuhatabi());
    goster();
    ShowInfo(SayimAktarimMesaji(r));
}

// Reads a CKS terminal file while editing and adds its items.
void TFormIsDetay::BtnDosyadanAktarClick()
{
    if (!Belge.duzenleme)
        return;
    // An empty path means the file picker was cancelled.
    const QString yol = SayimDosyasiSor(QStringLiteral("CKS"));
    if (yol.isEmpty())
        return;
    SayimTablolari okunan;
    // A cancelled read gives no answer, and value_or(false) then adds nothing. The reader here
    // always answers true, so a finished read always goes on to the import.
    if (terminaldenOku([&](const Db& own, IsIzleyici& iz) {
            SayimDosyasiOkuIzle(own, yol, QStringLiteral("CKS"), okunan, iz);
            return true;
        }).value_or(false))
        sayimAktar(okunan);
}

// The terminal's file or database is read off the window's thread under the
// progress window; "İptal" adds nothing to the work order (no answer).
std::optional<bool> TFormIsDetay::terminaldenOku(const std::function<bool(const Db&, IsIzleyici&)>& okuyucu)
{
    // Written by the reader inside the progress run and read once the run has returned.
    bool var = false;
    // A false answer from the progress run means "İptal": that is told, and no answer is returned.
    if (!IlerlemeyleCalistir(this, QStringLiteral("Terminal okunuyor..."), m_db.profile(),
                             [&](const Db& own, IsIzleyici& iz) { var = okuyucu(own, iz); })) {
        ShowInfo(IptalEdildiMetni());
        return std::nullopt;
    }
    // Whatever the reader answered: true when there is something to add.
    return var;
}

// The hand-held terminal leaves what it scanned in its database MOBILE on the
// company's server (table ISLEMLER); where there is none the user picks the
// terminal's database file. The rows of kind IE for this work order are taken.
void TFormIsDetay::BtnMobilAktarClick()
{
    // Nothing is read unless the lines are being edited.
    if (!Belge.duzenleme)
        return;
    // The terminal database's connection is derived from the current connection's profile.
    ConnectionProfile p = MobilVeritabani(m_db.profile());
    // Without that database the user picks a file; an empty choice stops.
    if (!MobilVeritabaniVar(p)) {
        const QString yol = Messages().askOpenFile(QStringLiteral("Mobil Terminal Dosyası"),
                                                   QStringLiteral("Mobil Terminal (*.db *.sdf *.sqlite);;Tümü (*.*)"));
        if (yol.isEmpty())
            return;
        // The picked file is opened as SQLite and must already exist.
        p = ConnectionProfile::sqlite(yol);
        p.mustExist = true;
    }
    SayimTablolari okunan;
    // The work-order number is copied before the reader runs off the window's thread.
    const QString belge = Belge.no();
    const std::optional<bool> var = terminaldenOku([&](const Db& own, IsIzleyici& iz) {
        return MobilSayimOku(own, p, QStringLiteral("IE"), belge, okunan, &iz);
    });
    // A cancelled read adds nothing and tells nothing more.
    if (!var)
        return;
    // A finished read with no rows for this work order is told and adds nothing.
    if (!*var) {
        ShowInfo(QStringLiteral("Mobil terminalde bu iş emrine ait okuma yok!"));
        return;
    }
    sayimAktar(okunan);
}

// The parts receiver and issuer with their pickers, and "M.Şikayeti Göster".
QWidget* TFormIsDetay::kurTeslimSatiri()
{
    // Each person is a label, a bold name label and a picker. The column name captured in the
    // button's connection decides which header field TeslimKisiSec sets.
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto kisi = [&](QPushButton*& b, QLabel*& l, const char* ad, const QString& baslik, const QString& kolon) {
        h->addWidget(new QLabel(baslik, w));
        l = new QLabel(w);
        l->setObjectName(QLatin1String(ad) + QStringLiteral("Adi"));
        l->setMinimumWidth(160);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        h->addWidget(l);
        // Both buttons carry the text "Teslim Alan Seç"; they differ only by object name and
        // column.
        b = new QPushButton(QStringLiteral("Teslim Alan Seç"), w);
        b->setObjectName(QLatin1String(ad));
        b->setAutoDefault(false);
        h->addWidget(b);
        connect(b, &QPushButton::clicked, this, Guarded([this, kolon] { TeslimKisiSec(kolon); }));
        h->addSpacing(16);
    };
    // Receiver and issuer columns; goster shows their names through IsciAdi.
    kisi(BtnTeslimAlanSec, LblTeslimAlan, "BtnTeslimAlanSec", QStringLiteral("YP Teslim Alan"), K("YP_TESLIM_ALAN"));
    kisi(BtnTeslimEdenSec, LblTeslimEden, "BtnTeslimEdenSec", QStringLiteral("YP Teslim Eden"), K("YPTESLIMEDEN"));
    h->addStretch(1);
    // Opens the complaints panel for a loaded work order.
    BtnSikayetGoster = new QPushButton(QStringLiteral("M.Şikayeti Göster"), w);
    BtnSikayetGoster->setObjectName(QStringLiteral("BtnSikayetGoster"));
    BtnSikayetGoster->setAutoDefault(false);
    h->addWidget(BtnSikayetGoster);
    connect(BtnSikayetGoster, &QPushButton::clicked, this, Guarded([this] { SikayetGosterClick(); }));
    return w;
}

// Ten read-only boxes in two columns of five: box i goes to row (i-1)%5 and column pair (i-1)/5,
// so box 7 is row 1 of the second pair.
QWidget* TFormIsDetay::kurSikayetPaneli()
{
    auto* g = new QGroupBox(QStringLiteral("Müşteri İs&tekleri"), this);
    g->setObjectName(QStringLiteral("PanelSikayet"));
    auto* gl = new QGridLayout(g);
    for (int i = 1; i <= 10; ++i) {
        auto* e = new QLineEdit(g);
        e->setObjectName(QStringLiteral("EdMustAlim%1").arg(i));
        e->setReadOnly(true);
        gl->addWidget(new QLabel(QStringLiteral("%1.").arg(i), g), (i - 1) % 5, ((i - 1) / 5) * 2);
        gl->addWidget(e, (i - 1) % 5, ((i - 1) / 5) * 2 + 1);
    }
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), g);
    kapat->setObjectName(QStringLiteral("BtnSikayetKapat"));
    kapat->setAutoDefault(false);
    // The close button sits under the second column, right aligned.
    gl->addWidget(kapat, 5, 3, Qt::AlignRight);
    connect(kapat, &QPushButton::clicked, g, &QWidget::hide); // unguarded: ui only
    g->hide();
    // Kept so SikayetGosterClick can find the boxes by their names.
    PanelSikayet = g;
    return g;
}

// Does nothing without a work order. Otherwise box i takes MUSTALIM_i of the work order, trimmed.
void TFormIsDetay::SikayetGosterClick()
{
    if (!Belge.yuklu())
        return;
    for (int i = 1; i <= 10; ++i)
        if (auto* e = PanelSikayet->findChild<QLineEdit*>(QStringLiteral("EdMustAlim%1").arg(i)))
            e->setText(Belge.isemri.value(QStringLiteral("MUSTALIM_%1").arg(i)).toString().trimmed());
    PanelSikayet->show();
}

// The person picker, while editing only.
void TFormIsDetay::TeslimKisiSec(const QString& kolon)
{
    if (!Belge.duzenleme)
        return;
    TDonPara p;
    PersonelSec(m_ctx, 1, p, this);
    // An empty code means the picker was cancelled, and nothing changes.
    if (p.KodStr.isEmpty())
        return;
    // The change is recorded for the save in baslikDegisiklikleri and also written into isemri, so
    // goster shows the new name at once.
    Belge.baslikDegisiklikleri.insert(kolon, p.KodStr);
    Belge.isemri.insert(kolon, p.KodStr);
    goster();
}

// The shared work-order card: on this work order, or on a new one.
void TFormIsDetay::IsEmriAcmaClick()
{
    // Opens the shared work-order card, on this work order when one is loaded.
    bool yeni = false;
    TFormIsEmri* kart = PaylasilanIsEmriKarti(m_ctx, this, &yeni);
    if (Belge.yuklu()) {
        // The new work order the fresh card started holds nothing typed yet.
        if (yeni)
            kart->Kart.iptal();
        // With a work order loaded, the card opens it. With none, the card is only brought
        // forward.
        kart->isemriac(Belge.no());
    }
    kart->raise();
    kart->activateWindow();
}

// The work order's header, read only: the vehicle, the customer, the model's
// labour code and name, the chassis's technical-campaign package, and the
// vehicle's state and the workshop in words.
QWidget* TFormIsDetay::kurBaslikPaneli()
{
    // Read-only header boxes, six per row: field i sits at row i/6 with its label in column
    // (i%6)*2, so the fourteen fields take three rows and DURUM and ATOLYE end up on the third.
    struct Alan {
        const char* kolon;
        const char* baslik;
    };
    static const Alan alanlar[] = {
        {"PLAKA_NO", "Plaka"},       {"ARAC_GIRIS_TRH", "Giriş Tarihi"}, {"IE_TIP", "İE Tipi"},
        {"SASI_NO", "Şase No"},      {"ARAC_TIP", "Araç Tipi"},        {"ARAC_MODEL", "Model Yılı"},
        {"KM", "KM"},                {"MOTOR_NO", "Motor No"},         {"OZEL1", "İşçilik Kodu"},
        {"MODEL", "Model"},          {"FIRMA_ADI", "Firma Adı"},       {"PAKETKOD", "Kampanya Paketi"},
        {"DURUM", "Durum"},          {"ATOLYE", "Atölye"},
    };
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("PanelBaslik"));
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    constexpr int kSatirda = 6;
    for (int i = 0; i < int(std::size(alanlar)); ++i) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QStringLiteral("Ed") + QLatin1String(alanlar[i].kolon));
        e->setReadOnly(true);
        // The boxes take no focus, so Tab skips the header.
        e->setFocusPolicy(Qt::NoFocus);
        g->addWidget(new QLabel(QString::fromUtf8(alanlar[i].baslik), w), i / kSatirda, (i % kSatirda) * 2);
        g->addWidget(e, i / kSatirda, (i % kSatirda) * 2 + 1);
        // Keyed by column name; baslikGoster walks this map to fill each box.
        m_baslikAlanlari.insert(QLatin1String(alanlar[i].kolon), e);
    }
    return w;
}

// Fills each header box from its source: most from isemri, OZEL1 and the model from the document,
// the company from musteri, and the package from m_paketKodu.
void TFormIsDetay::baslikGoster()
{
    for (auto it = m_baslikAlanlari.cbegin(); it != m_baslikAlanlari.cend(); ++it) {
        QVariant v;
        // With no work order loaded, every box gets an empty value.
        if (!Belge.yuklu())
            v = QVariant();
        else if (it.key() == QLatin1String("OZEL1"))
            v = Belge.ozel1;
        else if (it.key() == QLatin1String("MODEL"))
            v = Belge.modelAdi;
        else if (it.key() == QLatin1String("FIRMA_ADI"))
            v = Belge.musteri.value(it.key());
        else if (it.key() == QLatin1String("PAKETKOD"))
            v = m_paketKodu > 0 ? QVariant(m_paketKodu) : QVariant();
        else if (it.key() == QLatin1String("DURUM"))
            v = LookupCaption(RepIsemriDurum(), Belge.isemri.value(it.key()).toString().trimmed());
        else if (it.key() == QLatin1String("ATOLYE"))
            v = LookupCaption(RepAtolye(m_ctx), Belge.isemri.value(it.key()).toString().trimmed());
        else
            v = Belge.isemri.value(it.key());
        // A valid entry date is shown as day, month, year and time. Every other value goes through
        // DisplayText.
        const bool tarih = it.key() == QLatin1String("ARAC_GIRIS_TRH");
        it.value()->setText(tarih && Query::toDateTime(v).isValid()
                                ? Query::toDateTime(v).toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                                : DisplayText(v, it.key() == QLatin1String("PAKETKOD") || it.key() == QLatin1String("KM")));
    }
}

// Loads a work order and resets the window around it.
void TFormIsDetay::isemriypac(const QString& no)
{
    // Belge is replaced entirely, which drops anything typed and not saved.
    Belge = IsDetayYukle(m_db, m_ctx, no);
    // The document's notices are told in message boxes.
    Belge.bildirim = MesajKutusu();
    // The campaign package is looked up once per load; it is -1 when no work order is loaded.
    m_paketKodu = Belge.yuklu() ? KampanyaPaketKodu(m_db, Belge.isemri.value(K("SASI_NO")).toString().trimmed()) : -1;
    // The earlier work order's stock results are cleared.
    m_stok.clear();
    SiralamayiBirak(GridStok);
    GridStok->setRowCount(0);
    // The previous work order's problems and complaints are hidden.
    PanelSorun->hide();
    PanelSikayet->hide();
    goster();
}

// Repaints everything from Belge, then sets the controls through modAyarla.
void TFormIsDetay::goster()
{
    // The title line shows the number, plate, chassis, company and model, spaced apart.
    if (Belge.yuklu())
        LblBaslik->setText(QStringLiteral("%1   %2   %3   %4   %5")
                               .arg(Belge.no(), Belge.isemri.value(K("PLAKA_NO")).toString(),
                                    Belge.isemri.value(K("SASI_NO")).toString(),
                                    Belge.musteri.value(K("FIRMA_ADI")).toString(), Belge.modelAdi));
    else
        LblBaslik->clear();
    baslikGoster();
    // IsciAdi answers empty for an unknown code, so an unset person shows blank.
    LblTeslimAlan->setText(IsciAdi(m_db, Belge.isemri.value(K("YP_TESLIM_ALAN")).toString()));
    LblTeslimEden->setText(IsciAdi(m_db, Belge.isemri.value(K("YPTESLIMEDEN")).toString()));
    LblDurum->setText(!Belge.yuklu() ? QString() : Belge.kapali() ? QStringLiteral("KAPALI İŞEMRİ") : QStringLiteral("AÇIK İŞEMRİ"));
    // While the issue is being changed, a line's amounts and the totals count
    // the quantity typed for issue, as its save will book it.
    const QList<QVariantMap> gorunen = Belge.duzenleme ? IsDetayTeslimOnizleme(m_db, m_ctx, Belge) : Belge.parcalar;
    // While editing, the grid shows the preview rows that IsDetayTeslimOnizleme builds, not
    // Belge.parcalar itself.
    satirlariGoster(GridParca, m_kolonlar, gorunen);
    // A layout kept by "Görünümü Sakla" or restored in the constructor is laid over the fitted
    // columns.
    if (!m_satirDuzeni.isEmpty())
        ApplyGridLayout(GridParca, m_satirDuzeni, kDuzen);
    // The totals come from the same list as the grid, so they always match what is shown.
    const IsEmriToplamlari t = BelgeToplamlari(gorunen, {});
    LblToplam->setText(QStringLiteral("Parça Toplamı: %1   İskonto: %2   KDV: %3   Net: %4")
                           .arg(para(t.PAR_TOP_TUTAR), para(t.PAR_ISK), para(t.KDV_TUT), para(t.NET_TUT)));
    // Called after every repaint, so the controls always match the current state.
    modAyarla();
}

// Enables each control by three states: editing (d), work order loaded, and closed work order.
void TFormIsDetay::modAyarla()
{
    const bool d = Belge.duzenleme;
    // While editing, a cell opens on double click, F2 or any key. Otherwise nothing is typable.
    GridParca->setEditTriggers(d ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                       | QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    // "&Düzenle" needs view mode, a loaded work order and an open one.
    BtnDuzenle->setEnabled(!d && Belge.yuklu() && !Belge.kapali());
    BtnIsEmriSec->setEnabled(!d);
    EdAra->setEnabled(!d);
    BtnKapat->setEnabled(!d);
    BtnIsEmriKapama->setEnabled(!d && Belge.yuklu());
    BtnIsEmriIslemleri->setEnabled(!d);
    BtnTeslimAlanSec->setEnabled(d);
    BtnTeslimEdenSec->setEnabled(d);
    ActTeslimAlanSec->setEnabled(d);
    BtnSikayetGoster->setEnabled(Belge.yuklu());
    // The delivery commands act only while editing.
    for (QPushButton* b : {BtnKaydet, BtnVazgec, BtnSil, BtnIscilikSec, BtnFiyatGuncelle, BtnFiyatSabitle})
        b->setEnabled(d);
    for (QPushButton* b : {BtnPaketSec, BtnTekliftenAktar, BtnDosyadanAktar, BtnMobilAktar})
        b->setEnabled(d);
    // This overrides the line above for the quote button: it also needs the quote picker.
    BtnTekliftenAktar->setEnabled(d && TeklifSeciciVar());
    ActKapat->setEnabled(!d);
    BtnYazdir->setEnabled(!d && Belge.yuklu());
    ActYazdir->setEnabled(BtnYazdir->isEnabled());
    ActSakla->setEnabled(BtnKaydet->isEnabled());
    ActDegistir->setEnabled(!d);
    ActVazgec->setEnabled(BtnVazgec->isEnabled());
    // The order suggestion needs view mode, a loaded work order and a registered target.
    BtnSipeAktar->setEnabled(!d && Belge.yuklu() && Targets().isRegistered(kSipKontrol));
    ActSiparisOnerisi->setEnabled(BtnSipeAktar->isEnabled());
    ActStokKarti->setEnabled(BtnStokKarti->isEnabled());
    ActStokHareket->setEnabled(BtnStokHareket->isVisible());
    BtnSms->setEnabled(Belge.yuklu() && Targets().isRegistered(QString::fromLatin1(entry::SmsFormAc)));
    // "Eksperden Aktar" needs editing and the expert list.
    BtnEksperdenAktar->setEnabled(d && EksperListesiVar());
}

// Loads the work order that IsEmriNoFromSearch finds for the typed text.
void TFormIsDetay::EdAraKeyPress()
{
    isemriypac(IsEmriNoFromSearch(EdAra->text().trimmed()));
}

// An empty number means the picker was cancelled.
void TFormIsDetay::BtnIsEmriSecClick()
{
    const TypeIsEmri t = IsemriSec(m_ctx, 1, {}, this);
    if (!t.IsEmriNo.isEmpty())
        isemriypac(t.IsEmriNo);
}

// 0 is code, 1 is name and 2 is barcode, cast directly to AramaModu.
void TFormIsDetay::setAramaModu(int mod)
{
    // A new mode starts a new search: the next Enter searches again.
    m_stokArama->setMod(stock::AramaModu(mod));
    // The focus goes to the box so the search text can be typed.
    EdStokAra->setFocus();
}

// Runs the search as Enter in the box would, with the current mode.
void TFormIsDetay::EdStokAraKeyPress()
{
    m_stokArama->enter();
}

// Runs the stock query for mode `mod` and text `t` under the m_merkez filter, and refills m_stok
// and GridStok together.
void TFormIsDetay::stoklariGoster(int mod, const QString& t)
{
    QVariantMap binds;
    // StokAramaSorgusu fills `binds` with the values the query's placeholders take.
    Query q(m_db, StokAramaSorgusu(m_db.dialect(), mod, t, m_merkez, binds));
    q.bindAll(binds).exec();
    // m_stok is refilled in query order; GridStok row r shows m_stok[r].
    m_stok.clear();
    while (q.next())
        m_stok << SatirOku(q);
    q.finish();
    // Sorting is released before the fill, so row r is set from m_stok[r].
    SiralamayiBirak(GridStok);
    GridStok->setRowCount(m_stok.size());

    for (int r = 0; r < m_stok.size(); ++r)
        for (int c = 0; c < kStokKolonSayisi; ++c) {
            const StokKolonu& k = kStokKolonlari[c];
            const QVariant v = m_stok[r].value(K(k.kolon));
            // Money goes through para, a column with its own format through rowvals::sayi, and
            // anything else through DisplayText.
            auto* it = new QTableWidgetItem(k.para    ? para(v.toDouble())
                                            : k.bicim ? rowvals::sayi(v, k.bicim)
                                                      : DisplayText(v));
            // Money columns and numeric values are aligned right.
            if (k.para || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
                || v.typeId() == QMetaType::LongLong)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridStok->setItem(r, c, it);
        }
    GridStok->resizeColumnsToContents();
    // The first result is selected, so the equivalents and the quantity strip follow it.
    if (!m_stok.isEmpty())
        GridStok->selectRow(0);
    muadilGoster();
}

// Adds the stock grid's current part. `tarama` tells a barcode scan from a chosen row.
void TFormIsDetay::GridStokDblClick(bool tarama)
{
    const QString sh = m_ctx.AktifKullanici.stok;
    // Only the D, N and Y stock rights may add a part.
    if (sh != QLatin1String("D") && sh != QLatin1String("N") && sh != QLatin1String("Y"))
        return;
    const int r = GridStok->currentRow();
    // Does nothing with no current row, or a row beyond m_stok.
    if (r < 0 || r >= m_stok.size())
        return;
    const double stokNo = m_stok[r].value(K("STOK_NO")).toDouble();
    const YPMuhatap m = PencereMuhatabi();
    // A refusal is shown and answered as -1.
    const int i = Kalemde(m, -1, [&] { return AlisEkle(m_db, m_ctx, Belge, stokNo, m); });
    goster();
    // Nothing was added or changed, so the focus stays where it was.
    if (i < 0)
        return;
    // The cursor goes to the line's quantity.
    GridParca->setCurrentCell(i, K_STOK_MIKTAR);
    // After a scan the box stays ready for the next one; a typed search goes on to the quantity.
    if (tarama) {
        EdStokAra->clear();
        EdStokAra->setFocus();
    } else {
        GridParca->setFocus();
    }
}

// Runs YPDuzenle with the window's question. A refusal is shown and counts as false, and so does a
// declined question.
void TFormIsDetay::BtnDuzenleClick()
{
    const YPMuhatap m = PencereMuhatabi();
    // Only a started edit repaints, and goster's modAyarla switches to edit mode.
    if (Kalemde(m, false, [&] { return YPDuzenle(m_ctx, Belge, m.sor); }))
        goster();
    else if (!Belge.yuklu() || Belge.kapali())
        EdAra->setFocus();
}

// Saves, shows the result, and shows or clears the problem panel.
void TFormIsDetay::BtnKaydetClick()
{
    // Runs the whole save. The document takes the saved lines only after the commit.
    const YPKayitSonucu r = IsDetayKaydet(m_db, m_ctx, Belge);
    // An error is shown first. The waiting-parts warning comes only after a real save.
    if (!r.hata.isEmpty())
        ShowError(r.hata);
    else if (r.kaydedildi && r.bekleyenVar)
        ShowWarning(BekleyenParcaMetni());
    // Always repaints: after a commit the saved lines, after a rollback the typing as it was.
    goster();
    depoMiktarGoster(); // the issue moved the quantities the strip shows
    // A save that lists problems stops here, so the web page below is not opened for it.
    if (!r.sorun.isEmpty()) {
        MemoSorun->setPlainText(SorunPaneliMetni(m_ctx, r.sorun));
        PanelSorun->show();
        return;
    }
    // A save without problems clears an earlier save's list.
    if (r.kaydedildi) {
        MemoSorun->clear();
        PanelSorun->hide();
    }
    // After a save without problems, the configured company's web page for the work order is
    // opened.
    if (r.kaydedildi && OzelFirmaMi(m_ctx)) {
        // The configured company's web application takes the work order's parts movements.
        OpenDefinedWebPage(m_db, QStringLiteral("isemri_hareket"), Belge.no(), QStringLiteral("get"));
    }
}

// Reloads the work order from the database, dropping everything typed since "&Düzenle".
void TFormIsDetay::BtnVazgecClick() { isemriypac(Belge.no()); }

// Picks a labour operation for the work order's labour code and adds the parts it may use.
void TFormIsDetay::BtnIscilikSecClick()
{
    // An empty KodStr means the picker was cancelled.
    TDonPara d;
    ArizaParcaSec(m_ctx, {}, Belge.ozel1, d, this);
    if (d.KodStr.isEmpty())
        return;
    // The parts the labour uses join this form's lines, saved with "&Kaydet";
    // the labour line itself is the dispositions'.
    setAramaModu(0);
    // The stock list's central-source filter (m_merkez) limits the parts added. IlkStr is passed
    // as the model.
    IscilikParcalariEkle(m_db, m_ctx, Belge, d.KodStr, d.IlkStr, PencereMuhatabi(), m_merkez);
    goster();
}

// Picks a package for the work order's model and customer group, and adds its parts after a Yes.
void TFormIsDetay::BtnPaketSecClick()
{
    const Db& db = m_ctx.Database1;
    const QString sase = Belge.isemri.value(QStringLiteral("SASI_NO")).toString().trimmed();
    // The chassis's campaign package is looked up again for each pick.
    KampanyaPaketNo = KampanyaPaketKodu(db, sase);
    QString grup;
    {
        // The customer's group is read; a customer with no row leaves it empty.
        Query q(db, QStringLiteral("SELECT CARI_GRP_KOD FROM CARI WHERE CARI_KOD = :CARI_KOD"));
        if (q.bind(QStringLiteral("CARI_KOD"), Belge.isemri.value(QStringLiteral("CARI_KOD"))).exec().next())
            grup = q.str(QStringLiteral("CARI_GRP_KOD")).trimmed();
    }
    // "T" is passed when the chassis has a campaign package, otherwise "S".
    const TypeAracSip sec = IPaketSec(m_ctx, Belge.modelAdi, grup, KampanyaPaketNo > 0 ? QStringLiteral("T") : QStringLiteral("S"), this);
    // A number of zero or less means no package was chosen; a No also stops.
    if (sec.SipNo <= 0 || !AskYesNo(QStringLiteral("Seçtiğiniz Paketteki Yedek Parçalar Aktarılsın mı?")))
        return;
    const YPMuhatap m = PencereMuhatabi();
    // Each package line goes through Kalemde, so a refused part is shown and the rest are still
    // added.
    for (const QVariantMap& p : PaketParcalari(db, sec.SipNo, sec.SipCari))
        Kalemde(m, -1, [&] { return PaketEkle(db, m_ctx, Belge, p, m); });
    goster();
    GridParca->setFocus();
}

// Repaints only when the prices service answers true.
void TFormIsDetay::BtnFiyatGuncelleClick()
{
    if (YPFiyatGuncelle(m_db, m_ctx, Belge, PencereMuhatabi()))
        goster();
}

// Only while editing and after a Yes; No and Cancel both stop.
void TFormIsDetay::BtnFiyatSabitleClick()
{
    if (!Belge.duzenleme
        || AskYesNoCancel(QStringLiteral("Fiyatları TL ye dönüştürmek istiyor musunuz?")) != MsgYes)
        return;
    // The three currency fields of every line are cleared and the price kept. No line checks run.
    for (auto& r : Belge.parcalar)
        for (const char* c : {"DOVIZ_KODU", "TL_KURDEGER", "FYT_DOVIZ"})
            r[K(c)] = QVariant();
    goster();
}

// ParcaSatirSil asks its own Yes/No question. The grid is repainted only when a line was deleted.
void TFormIsDetay::BtnSilClick()
{
    if (ParcaSatirSil(m_db, m_ctx, Belge, GridParca->currentRow(), EvetHayir()))
        goster();
}

// The part the strip and the stock buttons act on, in this order: the stock grid's row while that
// grid has the focus, then the lines grid's current line, then the stock grid's current row, else
// 0. With the focus in the lines on row 2, row 2's part wins even if a stock row is current.
double TFormIsDetay::odakStokNo() const
{
    if (GridStok->hasFocus() && GridStok->currentRow() >= 0 && GridStok->currentRow() < m_stok.size())
        return m_stok[GridStok->currentRow()].value(K("STOK_NO")).toDouble();
    const int r = GridParca->currentRow();
    if (r >= 0 && r < Belge.parcalar.size())
        return Belge.parcalar[r].value(K("STOK_NO")).toDouble();
    if (GridStok->currentRow() >= 0 && GridStok->currentRow() < m_stok.size())
        return m_stok[GridStok->currentRow()].value(K("STOK_NO")).toDouble();
    return 0;
}

// Opens the focused part's card (false: an existing one); 0 opens nothing.
void TFormIsDetay::BtnStokKartiClick()
{
    const double no = odakStokNo();
    if (no <= 0)
        return;
    QString parcaNo;
    // parcaNo is filled by the card; here it is not used.
    stock::StokKartiAc(m_ctx, false, parcaNo, no, this);
}

void TFormIsDetay::BtnStokHareketClick()
{
    const double no = odakStokNo();
    if (no > 0)
        stock::DepoHareketleri(m_ctx, {}, no, this);
}

// The dispositions window, for the loaded work order.
void TFormIsDetay::BtnIsEmriKapamaClick()
{
    if (Belge.yuklu())
        DispozGoster(m_ctx, Belge.no(), this);
}

// Only GridParca's cells go on. The column is turned into its field name through m_kolonlar. The
// answer is false in every case.
bool TFormIsDetay::hucreDuzenlendi(QTableWidget* grid, int row, int kolon, const QString& text)
{
    if (grid == GridParca)
        satirDuzenlendi(row, m_kolonlar.alanAdi(kolon), text);
    return false;
}

// Applies a typed value to one line. The line is changed as a copy `s` and written back only when
// the checks pass; goster always repaints, so a refused value goes back to the old one.
void TFormIsDetay::satirDuzenlendi(int row, const QString& alan, const QString& text)
{
    // Ignored out of editing, or for a row beyond the lines.
    if (!Belge.duzenleme || row < 0 || row >= Belge.parcalar.size())
        return;
    // Belge is untouched until the check below passes.
    QVariantMap s = Belge.parcalar.at(row);
    // A line with a warranty claim cannot be changed.
    if (s.value(K("CLAIMNO")).toDouble() != 0) {
        ShowInfo(QStringLiteral("Bu kalemin Garanti Talepi var!"));
        goster();
        return;
    }
    // Numeric fields must parse through SayiOku. Unreadable text is dropped, and the repaint shows
    // the old value.
    static const QStringList sayilar{K("STOK_FIYATI"), K("ISK_ORAN"), K("STOK_MIKTAR"), K("TESLIM_MIKTAR"), K("KDV"),
                                     K("FYT_DOVIZ"), K("TL_KURDEGER")};
    if (sayilar.contains(alan)) {
        QVariant v;
        if (!SayiOku(text, &v)) {
            goster();
            return;
        }
        s[alan] = v;
    } else if (alan == QLatin1String("EXP")) {
        const QString e = text.trimmed().toUpper();
        s[alan] = e == QLatin1String("E") || e == QLatin1String("R") ? QVariant(e) : QVariant();
    } else if (alan == QLatin1String("SERINO")) {
        // Throws for a line with delivered quantity, so the new number is never written.
        SeriNoDegisebilir(Belge, s);
        s[alan] = text.trimmed();
    } else if (alan == QLatin1String("PER_KOD")) {
        // The sales person is typed by code or by name; the line keeps the code.
        const QString t = text.trimmed();
        // An exact code is taken first. Then the names are compared in Turkish upper case, so
        // "işçi" matches "İŞÇİ".
        QString kod = m_personelAdlari.contains(t) ? t : QString();
        for (auto it = m_personelAdlari.cbegin(); kod.isEmpty() && it != m_personelAdlari.cend(); ++it)
            if (Dialect::turkishUpper(it.value()) == Dialect::turkishUpper(t))
                kod = it.key();
        // A name that is not in the list is refused. An empty entry clears the person.
        if (!t.isEmpty() && kod.isEmpty()) {
            ShowWarning(QStringLiteral("Personel listesinde böyle bir personel yok!"));
            goster();
            return;
        }
        s[alan] = kod.isEmpty() ? QVariant() : QVariant(kod);
    } else if (alan == QLatin1String("TESLIM_TRH")) {
        // An unreadable date is refused with a warning. A valid one is stored at midnight.
        const QDate gun = TypedDate(text);
        if (!gun.isValid()) {
            ShowWarning(NotADateText(QStringLiteral("Teslim Trh"), text));
            goster();
            return;
        }
        s[alan] = QDateTime(gun, QTime(0, 0));
    } else if (alan == QLatin1String("DOVIZ_KODU") || alan == QLatin1String("DEPO_KODU")) {
        // Currency and warehouse codes are stored trimmed and upper-cased.
        s[alan] = text.trimmed().toUpper();
    } else {
        // Other text fields are stored as typed.
        s[alan] = text;
    }
    // The quantity check is on. The discount counts as typed by the user only when the discount
    // column was the one edited, which is what cuts it to the user's limit.
    if (Kalemde(PencereMuhatabi(), false,
                [&] { return ParcaSatirKontrol(m_db, m_ctx, Belge, s, true, alan == K("ISK_ORAN")); }))
        Belge.parcalar[row] = s;
    goster();
}

// Opens a new stock card and, when it was saved, searches its code.
void TFormIsDetay::BtnYeniStokKartiClick()
{
    QString parcaNo;
    // true opens the card as a new one; parcaNo comes back empty when nothing was saved.
    stock::StokKartiAc(m_ctx, true, parcaNo, 0, this);
    if (parcaNo.isEmpty())
        return;
    // The new code is searched in code mode, as if typed and Enter pressed.
    setAramaModu(0);
    EdStokAra->setText(parcaNo);
    EdStokAraKeyPress();
}

// Picks a batch or serial number for the current line while editing.
void TFormIsDetay::BtnSeriNoClick()
{
    const int row = GridParca->currentRow();
    if (!Belge.duzenleme || row < 0 || row >= Belge.parcalar.size())
        return;
    QVariantMap s = Belge.parcalar.at(row);
    // A delivered line, or a part without batch tracking, is refused before the picker opens.
    SeriNoSecilebilir(m_db, Belge, s);
    const QString seri = PartiSeriNoSec(m_ctx, Belge.no(), s.value(K("STOK_NO")).toDouble(), this);
    // An empty answer means the picker was cancelled.
    if (seri.isEmpty())
        return;
    s[K("SERINO")] = seri;
    // The line checks run with their defaults. A refused number is not kept.
    if (Kalemde(PencereMuhatabi(), false, [&] { return ParcaSatirKontrol(m_db, m_ctx, Belge, s); }))
        Belge.parcalar[row] = s;
    goster();
}

// The picker lists the part's own batches; the work-order number is not used.
QString PartiSeriNoSec(SessionContext& ctx, const QString& isEmriNo, double stokNo, QWidget* parent)
{
    Q_UNUSED(isEmriNo); // held by the picker, the list is the part's own
    return stock::PartiSeriNoSec(ctx, stokNo, parent);
}

// While editing, the form counts as changed, so the base's closing rule warns instead of closing.
bool TFormIsDetay::kapanisSorusu()
{
    // setDegisti reflects only edit mode, not whether anything was actually typed.
    setDegisti(Belge.duzenleme);
    return IsEmriBelgeFormu::kapanisSorusu();
}

// Opens the parts window: refused for the H right, modeless with no work order, modal with one.
void YPTeslimAc(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
{
    // Users with the H stock right get only the refusal.
    if (ctx.AktifKullanici.stok == QLatin1String("H")) {
        ShowInfo(QStringLiteral("Yetkiniz yok"));
        return;
    }
    auto* f = new TFormIsDetay(ctx, parent);
    // The work order is loaded before showing, so the window opens on it.
    f->isemriypac(isEmriNo);
    // With no number, the window stays open beside others and deletes itself when closed.
    if (isEmriNo.isEmpty()) {
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        return;
    }
    // With a number, the window runs modally and is deleted once it closes.
    RunModal(*f);
    delete f;
}

} // namespace tornaly::workshop
