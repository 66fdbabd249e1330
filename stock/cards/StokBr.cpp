/*
 * The stock browse dialog. The search boxes and filters at the top fill a StokAramaKriteri, which
 * listeyiAc turns into a bound statement with StokListeSorgusu and opens in the Liste model shown
 * by DBGrid1. Each change of the current row goes through satirDegisti, which refills the detail
 * panel beside the list: warehouse quantities, reserve, equivalent codes, models and picture. The
 * command buttons are enabled by the first letter of the user's stock right and open the card,
 * delete it, or show its movements and change log. In mode 1 the dialog is a picker: Seç, a double
 * click or Enter fill `secilen` and accept, and StokSec and StokSecKayit run it modally and return
 * that pick.
 */
#include "stock/cards/StokBr.h"
#include "stock/common/KodListeFormu.h"
#include "settings/GridLayout.h"
#include "export/GridKomutlari.h"
#include "stock/central/MerkezStokFormlari.h"
#include "connection/DialogRunner.h"
#include "context/OzelFirma.h"
#include "controls/Siralama.h"
#include "db/Dialect.h"
#include "sql/ListeKonum.h"

#include "history/ChLogBr.h"
#include "messages/Messages.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "stock/cards/StokKart.h"
#include "stock/cards/StokSakla.h"
#include "stock/catalog/Kodlar.h"
#include "controls/FormKomutlari.h"
#include "stock/common/ListeGorunumu.h"
#include "stock/movements/DepoHrkForm.h"
#include "stock/pictures/ResimKutusu.h"
#include "stock/pictures/StokResim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QFrame>
#include "controls/SurukleTasi.h"
#include "sql/TutarAlanlari.h"
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::stock {

namespace {
// An empty stock right gives an empty letter, which matches none of the letters tested below. So a
// user without a right gets New, Copy, Change and Delete disabled, but Movements enabled, because
// that test is only "not H".
QString hakHarfi(SessionContext& ctx) { return ctx.AktifKullanici.stok.left(1).toUpper(); }
} // namespace

namespace {

// F3: the two purchase-price columns shown or hidden.
void alisFiyatGosterGizle(TFormStokBr* f)
{
    // Each column flips its own hidden state, so the two columns do not necessarily move together.
    // A column the model does not have (columnOf gives -1) is skipped.
    for (const char* alan : {"ALIS_FYT_TL", "ALIS_FYT_DOVIZ"}) {
        const int c = f->Liste->columnOf(QString::fromLatin1(alan));
        if (c >= 0)
            f->DBGrid1->setColumnHidden(c, !f->DBGrid1->isColumnHidden(c));
    }
}

// F5/F6/F7: the current part's old, new or newest code searched by code.
void parcaKoduylaAra(TFormStokBr* f, const QString& alan)
{
    // With no current row, deger returns a null value, which gives an empty text, so nothing is
    // searched.
    const QString kod = f->deger(alan).toString().trimmed();
    if (kod.isEmpty())
        return;
    f->EditKod->setText(kod);
    // A code search clears any header sort, so the result comes back in the code box's own order.
    f->ara(StokAramaKutusu::Kod);
}

// The list's pop-up menu ("MenuListe"): the function keys' commands (the keys
// work on the list as before; the key after the tab is the menu's own hint,
// not a second shortcut), "Görünümü Sakla" and the grid export.
void listeMenusuKur(TFormStokBr* f)
{
    auto* menu = new QMenu(f);
    menu->setObjectName(QStringLiteral("MenuListe"));
    // The tab in the caption only makes the menu show the key as a hint. Each action's work is
    // wrapped in Guarded, as the list's own key handling is.
    const auto komut = [f, menu](const char* ad, const QString& baslik, const QString& tus, auto islem) {
        QAction* a = menu->addAction(tus.isEmpty() ? baslik : baslik + QLatin1Char('\t') + tus);
        a->setObjectName(QString::fromLatin1(ad));
        QObject::connect(a, &QAction::triggered, f, Guarded(islem));
    };
    komut("ActAlisFiyat", QStringLiteral("Alış Fiyat Göster/Gizle"), QStringLiteral("F3"),
          [f] { alisFiyatGosterGizle(f); });
    komut("ActEskiParca", QStringLiteral("Eski Parçayı Bul"), QStringLiteral("F5"),
          [f] { parcaKoduylaAra(f, QStringLiteral("ESKI_PART_NO")); });
    komut("ActYeniParca", QStringLiteral("Yeni Parçayı Bul"), QStringLiteral("F6"),
          [f] { parcaKoduylaAra(f, QStringLiteral("YENI_KOD")); });
    komut("ActEnYeniParca", QStringLiteral("En Yeni Parçayı Bul"), QStringLiteral("F7"),
          [f] { parcaKoduylaAra(f, QStringLiteral("YENI_KOD_SON")); });
    menu->addSeparator();
    // The layout is stored under the form's object name, the same key duzeniUygula restores it
    // from.
    komut("ActGorunumSakla", QStringLiteral("Görünümü Sakla"), {}, [f] { SaveGridLayout(f->objectName(), f->DBGrid1); });
    menu->addSeparator();
    GridAktarimKomutlari(menu, f->DBGrid1);
    f->DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's point is in viewport coordinates, so it is mapped from the viewport and not
    // from the view itself.
    QObject::connect(f->DBGrid1, &QWidget::customContextMenuRequested, menu, [f, menu](const QPoint& p) { // unguarded: ui only
        menu->popup(f->DBGrid1->viewport()->mapToGlobal(p));
    });
}

// The layout "Görünümü Sakla" stored: the columns' order and widths on every
// search; what is shown only when the window opens, and the local purchase
// price shown then whatever the stored layout says.
void duzeniUygula(TFormStokBr* f)
{
    // The flag is set only after a stored layout is restored. Visibility is therefore restored on
    // the first search that finds a layout, and only widths and order after that. With no stored
    // layout, every search just fits the columns.
    const bool ilk = !f->property("duzenUygulandi").toBool();
    RestoreFlags r;
    r.visibility = ilk;
    r.grouping = false;
    r.sorting = false;
    // Grouping and sorting are not restored, because the sort order is kept in m_kriter and
    // applied by the statement itself.
    if (!RestoreGridLayout(f->objectName(), f->DBGrid1, r)) {
        KolonlariSigdir(f->DBGrid1);
        return;
    }
    // On the first restore the local purchase price is made visible even if the saved layout hid
    // it.
    if (ilk) {
        const int c = f->Liste->columnOf(QStringLiteral("ALIS_FYT_TL"));
        if (c >= 0)
            f->DBGrid1->setColumnHidden(c, false);
    }
    f->setProperty("duzenUygulandi", true);
}

} // namespace

// Mode 2 is treated as mode 1, so both open the dialog as a picker that shows Seç.
TFormStokBr::TFormStokBr(SessionContext& ctx, int mode, bool listele, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mod(mode == 2 ? 1 : mode)
{
    setObjectName(QStringLiteral("FormStokBr"));
    setWindowTitle(QStringLiteral("STOK KAYITLARI"));
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(kurAramaKutulari());
    // The filters are filled after kurAramaKutulari has created the combo boxes they fill.
    Guard([this] { filtreleriDoldur(); });
    // The splitter is kept as a member so that the picture switch can resize it later.
    auto* bolme = Bolme = new QSplitter(this);
    kurListe(bolme);
    QWidget* sag = kurDetayPaneli(bolme);
    // DBGrid1 was created with the splitter as its parent; adding it here fixes it at index 0.
    // That way the stretch factors 4:1 apply to the list and the detail panel in that order.
    bolme->addWidget(DBGrid1);
    bolme->addWidget(sag);
    bolme->setStretchFactor(0, 4);
    bolme->setStretchFactor(1, 1);
    ana->addWidget(bolme, 1);
    LblKayitSayisi = new QLabel(this);
    LblKayitSayisi->setObjectName(QStringLiteral("LblKayitSayisi"));
    ana->addWidget(LblKayitSayisi);
    ana->addLayout(kurKomutlar());
    kurBaglantilar();

    // With listele false (StokSecKayit), the list stays empty until the first search. The first
    // listing is marked ilkAcilis, which limits it to at most 50 parts.
    if (listele) {
        m_kriter.ilkAcilis = true;
        Guard([this] { listeyiAc(); });
    }
    resize(1280, 700);
}

namespace {

// A search box or a filter with its caption, at its place in the grid of boxes.
struct AramaYeri {
    // A pointer to the member lets one loop create each box and store it in its own field.
    QLineEdit* TFormStokBr::*kutu;
    const char* ad;
    const char* etiket;
    int satir, sutun;
};
struct FiltreYeri {
    QComboBox* TFormStokBr::*kutu;
    const char* ad;
    const char* etiket;
    int satir, sutun;
};

// Each caption goes at column c and its box at c + 1, so columns 0, 2 and 4 hold captions and 1, 3
// and 5 hold boxes. The '&' marks the Alt key that the buddy link sends to the box.
const AramaYeri kAramaKutulari[] = {
    {&TFormStokBr::EditKod, "EditKod", "Aranan S&tok Kod", 0, 0},
    {&TFormStokBr::EditAd, "EditAd", "Aranan Stok &Adı", 0, 2},
    {&TFormStokBr::EditMuadil, "EditMuadil", "&Eski/Yeni/Muadil Kod", 0, 4},
    {&TFormStokBr::EditBarkod, "EditBarkod", "&Barkod", 1, 0},
    {&TFormStokBr::EditRaf, "EditRaf", "&Raf Yeri", 1, 2},
};
// The filters share the boxes' grid: Grup sits beside the barcode row, and the other three are on
// row 2.
const FiltreYeri kFiltreler[] = {
    {&TFormStokBr::CmbModel, "CmbModel", "Araç Model", 2, 0},
    {&TFormStokBr::CmbPay, "CmbPay", "Ana Grup", 2, 2},
    {&TFormStokBr::CmbGrup, "CmbGrup", "Grup", 1, 4},
    {&TFormStokBr::CmbAltGrup, "CmbAltGrup", "Alt Grup", 2, 4},
};

// The list's columns: field and caption, in the order shown.
const struct {
    // The captions are keyed by field name, so a field left out here keeps its own name as its
    // caption.
    const char* alan;
    const char* baslik;
} kStokListeKolonlari[] = {
    {"STOK_KOD_NO", "Stok Kodu"},       {"STOK_ADI_TR", "Stok Adı (TR)"},
    {"MARKAKOD", "Marka"},              {"ALIS_FYT_TL", "Alış Fyt. TL"},
    {"ALIS_FYT_DOVIZ", "Alış Fyt. Dvz"}, {"SAT_FYT_TL", "Sat.Fyt.TL"},
    {"KDV", "KDV"},                     {"SATIS_KDVLI", "KDVli Sat.TL"},
    {"FYT_KUR", "Döviz"},               {"SAT_FYT_DOVIZ", "Sat.Fyt.Dvz"},
    {"SATIS_KDVLI_DVZ", "Kdvli Dvz Sat.Fyt"}, {"ESKI_PART_NO", "Eski Kod"},
    {"YENI_KOD", "Yeni Kod"},           {"YENI_KOD_SON", "En Yeni Kod"},
    {"BARKOD", "Barkodu"},              {"ORJ", "Orj?"},
    {"PAY", "AnaGrup"},                 {"GRUP_NO", "Grup"},
    {"ALTGRUP_NO", "AltGrup"},          {"MODEL_NO", "Model No"},
    {"STOK_ADI_ING", "Stok Adı (ING)"},
};
// Read by the list but never shown.
const char* const kGizliKolonlar[] = {"STOK_NO", "ALIS_FYT_DOVIZ", "BARK_TIP", "FYT_TRH", "RESIM_NO", "KOORX", "KOORY"};

} // namespace

// The search boxes and the filters that hold for every search.
QGridLayout* TFormStokBr::kurAramaKutulari()
{
    // Builds the captions, search boxes and filter combos on one grid.
    auto* ust = new QGridLayout;
    const auto yerlestir = [&](QWidget* w, const char* ad, const char* etiket, int r, int c) {
        w->setObjectName(QString::fromLatin1(ad));
        auto* l = new QLabel(QString::fromUtf8(etiket), this);
        l->setBuddy(w);
        ust->addWidget(l, r, c);
        ust->addWidget(w, r, c + 1);
    };
    for (const AramaYeri& k : kAramaKutulari) {
        auto* e = new QLineEdit(this);
        yerlestir(e, k.ad, k.etiket, k.satir, k.sutun);
        // The filter routes Enter, Up and Down from each box through eventFilter.
        e->installEventFilter(this);
        this->*k.kutu = e;
    }
    EditKod->setMaxLength(25);
    for (const FiltreYeri& k : kFiltreler) {
        auto* cb = new QComboBox(this);
        yerlestir(cb, k.ad, k.etiket, k.satir, k.sutun);
        this->*k.kutu = cb;
        // The model filter can be typed into. Both the combo and its line edit are watched,
        // because focus may land on either one, and entering either opens the model panel.
        if (k.kutu == &TFormStokBr::CmbModel) {
            CmbModel->setEditable(true);
            CmbModel->lineEdit()->installEventFilter(this);
            CmbModel->installEventFilter(this); // the box takes the focus for its line
        }
    }
    auto* not_ = new QLabel(QStringLiteral("Üst filtreler tüm aramalarda geçerlidir"), this);
    not_->setObjectName(QStringLiteral("LblFiltreNotu"));
    QFont nf = not_->font();
    nf.setItalic(true);
    not_->setFont(nf);
    // The note spans row 3 across all six columns.
    ust->addWidget(not_, 3, 0, 1, 6);
    // Only the box columns stretch, so the captions keep their natural width.
    for (int c : {1, 3, 5})
        ust->setColumnStretch(c, 1);
    return ust;
}

// The filters' choices: main groups, groups and models; the subgroups are
// kept for the group chosen.
void TFormStokBr::filtreleriDoldur()
{
    // Each combo starts with an empty item whose data is an empty text, which ara passes on as "no
    // filter".
    CmbPay->addItem(QString(), QString());
    for (const AnaGrup& a : AnaGruplar())
        CmbPay->addItem(a.kartAdi, a.harf);
    CmbGrup->addItem(QString(), QString());
    CmbAltGrup->addItem(QString(), QString());
    for (const GrupKodu& g : Gruplar(m_db, GrupSirasi::Ada)) {
        // m_grupAdlari lets the GRUP_NO column show names. A group without a name is listed by its
        // code.
        m_grupAdlari.insert(g.kod, g.ad);
        CmbGrup->addItem(g.ad.isEmpty() ? g.kod : g.ad, g.kod);
    }
    for (const GrupKodu& a : AltGruplar(m_db, GrupSirasi::Ada))
        m_altGrupAdlari.insert(a.grup + QLatin1Char('\x1f') + a.kod, a.ad);
    // The empty first model item gives an empty trimmed text, which ara passes on as no model
    // filter.
    CmbModel->addItem(QString());
    CmbModel->addItems(ParcaModelleri(m_db));
}

// The list of parts, declared by its columns, with its pop-up menu and sorting by header.
void TFormStokBr::kurListe(QSplitter* bolme)
{
    DBGrid1 = new QTableView(bolme);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    // The menu needs DBGrid1 to exist already. Its actions reach Liste only when they are
    // triggered, after it is created below.
    listeMenusuKur(this);
    Liste = new BoundQueryModel(this);
    SetTutarAlanlari(*Liste, {QStringLiteral("ALIS_FYT_TL"), QStringLiteral("ALIS_FYT_DOVIZ"),
                              QStringLiteral("SAT_FYT_TL"), QStringLiteral("SAT_FYT_DOVIZ"),
                              QStringLiteral("SATIS_KDVLI"), QStringLiteral("SATIS_KDVLI_DVZ")});
    SetSayiAlanlari(*Liste, {QStringLiteral("STOK_NO")});
    ListeAyari ayar;
    for (const auto& k : kStokListeKolonlari)
        ayar.basliklar.insert(QString::fromLatin1(k.alan), QString::fromUtf8(k.baslik));
    for (const char* k : kGizliKolonlar)
        ayar.gizli.append(QString::fromLatin1(k));
    for (const char* k : {"ALIS_FYT_TL", "ALIS_FYT_DOVIZ", "SAT_FYT_TL", "SATIS_KDVLI", "SAT_FYT_DOVIZ", "SATIS_KDVLI_DVZ"})
        ayar.paralar.insert(QString::fromLatin1(k));
    ayar.bicimler.insert(QStringLiteral("KDV"), QStringLiteral(",0"));
    // The converters show codes as words: PAY through AnaGrupListeAdi, and GRUP_NO through the
    // name map, falling back to the code itself.
    ayar.cevirici.insert(QStringLiteral("PAY"), [](const QVariant& v) { return AnaGrupListeAdi(v.toString()); });
    ayar.cevirici.insert(QStringLiteral("GRUP_NO"), [this](const QVariant& v) {
        return m_grupAdlari.value(v.toString(), v.toString());
    });
    ayar.cevirici.insert(QStringLiteral("ALTGRUP_NO"), [this](const QVariant& v) {
        // Only the subgroup part of each key is compared, so the row's own group is not used. The
        // first entry in key order whose subgroup code matches gives the name; with no match, the
        // code is shown.
        for (auto it = m_altGrupAdlari.cbegin(); it != m_altGrupAdlari.cend(); ++it)
            if (it.key().section(QLatin1Char('\x1f'), 1) == v.toString())
                return it.value();
        return v.toString();
    });
    ListeHazirla(DBGrid1, Liste, ayar);
    // Each move of the current row refreshes the detail panel.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { satirDegisti(); }));
    // A header click does not sort in the view. It stores the field and, for columns shown as
    // words, the order of those words, then reopens the list so the statement sorts it.
    BaslikSiralama(DBGrid1, Liste, [this](const QString& alan, bool azalan) {
        m_kriter.siralama = alan;
        m_kriter.gosterilenSira = Liste->shownOrderExpr(alan);
        m_kriter.azalan = azalan;
        Guard([this] { listeyiAc(); });
    });
}

// The current part's details beside the list: warehouses, old and
// equivalent codes, models and picture.
QWidget* TFormStokBr::kurDetayPaneli(QSplitter* bolme)
{
    auto* sag = new QWidget(bolme);
    auto* sagv = new QVBoxLayout(sag);
    sagv->setContentsMargins(0, 0, 0, 0);
    // Every detail table can be sorted by its headers. satirDegisti drops that sort before
    // refilling a table, so new rows come in their own order.
    const auto tablo = [sag](const char* ad, const QStringList& basliklar, int yukseklik) {
        auto* t = new QTableWidget(0, int(basliklar.size()), sag);
        t->setObjectName(QString::fromLatin1(ad));
        t->setHorizontalHeaderLabels(basliklar);
        t->setMaximumHeight(yukseklik);
        SiralanabilirYap(t);
        return t;
    };
    // The warehouse table is always shown, at most 160 pixels high, and read-only.
    GridDepo = tablo("GridDepo", {QStringLiteral("Depo"), QStringLiteral("Miktar")}, 160);
    GridDepo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GridDepo->verticalHeader()->hide();
    GridDepo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sagv->addWidget(GridDepo);
    PanelRezerv = new QWidget(sag);
    PanelRezerv->setObjectName(QStringLiteral("PanelRezerv"));
    auto* rezerv = new QGridLayout(PanelRezerv);
    rezerv->setContentsMargins(0, 0, 0, 0);
    const auto miktar = [&](int sutun, const char* baslik, const char* ad) {
        rezerv->addWidget(new QLabel(QString::fromUtf8(baslik), PanelRezerv), 0, sutun);
        auto* l = new QLabel(PanelRezerv);
        l->setObjectName(QString::fromLatin1(ad));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rezerv->addWidget(l, 1, sutun);
        return l;
    };
    LblRezervMik = miktar(0, "Rezerv Mik", "LblRezervMik");
    LblStokMik = miktar(1, "Stok Mik", "LblStokMik");
    LblSatilabilirMik = miktar(2, "Satılabilir Mik", "LblSatilabilirMik");
    // The reserve panel is shown only for the configured company. The order tables are reported
    // present only when that holds and ALSIPDET exists; otherwise StokRezerviOku is told they are
    // missing.
    PanelRezerv->setVisible(OzelFirmaMi(m_ctx));
    m_siparisTablolari = OzelFirmaMi(m_ctx) && m_db.dialect().tableExists(m_db, QStringLiteral("ALSIPDET"));
    sagv->addWidget(PanelRezerv);
    ChkMuadil = new QCheckBox(QStringLiteral("Eski/Muadil K&odlar"), sag);
    ChkMuadil->setObjectName(QStringLiteral("ChkMuadil"));
    sagv->addWidget(ChkMuadil);
    // The equivalent and model panels are framed, and dragged with the
    // mouse by their frame over the window.
    auto* muadilCerceve = new QFrame(sag);
    muadilCerceve->setFrameShape(QFrame::StyledPanel);
    PanelMuadil = muadilCerceve;
    PanelMuadil->setObjectName(QStringLiteral("PanelMuadil"));
    auto* muadilv = new QVBoxLayout(PanelMuadil);
    muadilv->setContentsMargins(4, 4, 4, 4);
    GridMuadil = tablo("GridMuadil", {QStringLiteral("Parça Kod"), QStringLiteral("Eski/Muadil Parça Kodu")}, 140);
    GridMuadil->setParent(PanelMuadil);
    GridMuadil->horizontalHeader()->setStretchLastSection(true);
    GridMuadil->verticalHeader()->hide();
    GridMuadil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Watched so that Enter on an equivalent code searches it.
    GridMuadil->installEventFilter(this);
    muadilv->addWidget(GridMuadil);
    // Stays hidden until ChkMuadil is ticked or an equivalent-code search ticks it.
    PanelMuadil->setVisible(false);
    sagv->addWidget(PanelMuadil);
    SurukleTasinir(PanelMuadil);
    // The model panel: the part's models, hidden again by its "Kapat".
    auto* modelCerceve = new QFrame(sag);
    modelCerceve->setFrameShape(QFrame::StyledPanel);
    PanelModel = modelCerceve;
    PanelModel->setObjectName(QStringLiteral("PanelModel"));
    auto* modelv = new QVBoxLayout(PanelModel);
    modelv->setContentsMargins(4, 4, 4, 4);
    GridModel = tablo("GridModel",
                      {QStringLiteral("Marka"), QStringLiteral("Araç Model"), QStringLiteral("Araç Tip"),
                       QStringLiteral("Yıl Baş."), QStringLiteral("Yıl Bit.")},
                      140);
    GridModel->setParent(PanelModel);
    modelv->addWidget(GridModel);
    auto* modelKapat = new QPushButton(QStringLiteral("Kapat"), PanelModel);
    modelKapat->setObjectName(QStringLiteral("BtnModelKapat"));
    modelKapat->setAutoDefault(false);
    // Since satirDegisti fills GridModel only while the panel is visible, hiding it also stops the
    // per-row model reads.
    connect(modelKapat, &QPushButton::clicked, PanelModel, &QWidget::hide); // unguarded: ui only
    modelv->addWidget(modelKapat, 0, Qt::AlignRight);
    PanelModel->setVisible(false);
    sagv->addWidget(PanelModel);
    SurukleTasinir(PanelModel);
    auto* resimSatiri = new QHBoxLayout;
    ChkResim = new QCheckBox(QStringLiteral("Resmi &Göster"), sag);
    ChkResim->setObjectName(QStringLiteral("ChkResim"));
    ChkSigdir = new QCheckBox(QStringLiteral("Resm&i Sığdır"), sag);
    ChkSigdir->setObjectName(QStringLiteral("ChkSigdir"));
    // Fitting the picture is enabled only while the picture is shown; see the ChkResim handler.
    ChkSigdir->setEnabled(false);
    resimSatiri->addWidget(ChkResim);
    resimSatiri->addWidget(ChkSigdir);
    resimSatiri->addStretch(1);
    sagv->addLayout(resimSatiri);
    ImgResim = new ResimKutusu(sag);
    ImgResim->setObjectName(QStringLiteral("ImgResim"));
    ImgResim->setVisible(false);
    sagv->addWidget(ImgResim, 1);
    sagv->addStretch(0);
    return sag;
}

// The command row. The rights are the first letter of the user's stock right:
// adding and copying by N, D or Y, changing by D or Y, deleting by Y, the
// movements by any letter but H.
QHBoxLayout* TFormStokBr::kurKomutlar()
{
    using F = TFormStokBr;
    // Each entry gives the button's member, object name, caption and handler; KomutlariKur creates
    // the buttons in this order.
    const FormKomutu<F> komutlar[] = {
        {&F::BtnSec, "BtnSec", "&Seç", {}, {}, &F::BtnSecClick},
        {&F::BtnYeni, "BtnYeni", "&Yeni", {}, {}, &F::BtnYeniClick},
        {&F::BtnKopyala, "BtnKopyala", "Kopyala", {}, {}, &F::BtnKopyalaClick},
        {&F::BtnDuzenle, "BtnDuzenle", "&Düzenle", {}, {}, &F::BtnDuzenleClick},
        {&F::BtnSil, "BtnSil", "Si&l", {}, {}, &F::BtnSilClick},
        {&F::BtnHareket, "BtnHareket", "Hareketleri", {}, {}, &F::BtnHareketClick},
        {&F::BtnGecmis, "BtnGecmis", "Kayıt Geçmişi", {}, {}, &F::BtnGecmisClick},
        {&F::BtnModel, "BtnModel", "Parça Model Listesi", {}, {}, &F::BtnModelClick},
        {&F::BtnBackorder, "BtnBackorder", "&Merkezden Backorder Sorgulama", {}, {},
         [](F* f) { MerkezSiparisKalanListesi(f->m_ctx, f); }},
    };
    // Kapat is built apart so that the stretch between them pushes it to the right end.
    const FormKomutu<F> kapat[] = {{&F::BtnKapat, "BtnKapat", "&Kapat"}};
    auto* dugmeler = new QHBoxLayout;
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, dugmeler);
    dugmeler->addStretch(1);
    KomutlariKur(this, m_ctx.AktifKullanici, kapat, dugmeler);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only

    // Seç exists only for the picker; the list's double click and Enter also pick only in that
    // mode.
    BtnSec->setVisible(m_mod == 1);
    const QString hak = hakHarfi(m_ctx);
    BtnYeni->setEnabled(hak == QLatin1String("D") || hak == QLatin1String("N") || hak == QLatin1String("Y"));
    // Copy follows New's right, but BtnKopyalaClick itself refuses only O and H.
    BtnKopyala->setEnabled(BtnYeni->isEnabled());
    // Insert opens a new card as the New button does.
    DugmeTusu(this, QKeySequence(Qt::Key_Insert), BtnYeni);
    BtnDuzenle->setEnabled(hak == QLatin1String("D") || hak == QLatin1String("Y"));
    BtnSil->setEnabled(hak == QLatin1String("Y"));
    BtnHareket->setEnabled(hak != QLatin1String("H"));
    return dugmeler;
}

// The list's double click, the detail panels' switches and the filters.
void TFormStokBr::kurBaglantilar()
{
    // In picker mode a double click selects the row; otherwise it opens the card for changing.
    connect(DBGrid1, &QTableView::doubleClicked, this, Guarded([this] {
        if (m_mod == 1)
            BtnSecClick();
        else
            Guard([this] { BtnDuzenleClick(); });
    }));
    // Ticking fills the equivalents for the current part at once; unticking only hides them.
    connect(ChkMuadil, &QCheckBox::toggled, this, Guarded([this](bool on) {
        PanelMuadil->setVisible(on);
        Guard([this] { satirDegisti(); });
    }));
    connect(ChkResim, &QCheckBox::toggled, this, Guarded([this](bool on) {
        ImgResim->setVisible(on);
        ChkSigdir->setEnabled(on);
        // The picture narrows the list to 300 pixels and fills the rest;
        // hiding it gives the list its width back.
        if (on) {
            // The splitter sizes before the picture are saved so that hiding it restores them. For
            // example, sizes {1000, 250} give a total of 1250, which becomes {300, 950}; qMax
            // keeps the second part at 0 or above when the total is under 300.
            m_resimsizBoyutlar = Bolme->sizes();
            int toplam = 0;
            for (int b : m_resimsizBoyutlar)
                toplam += b;
            Bolme->setSizes({300, qMax(0, toplam - 300)});
        } else if (!m_resimsizBoyutlar.isEmpty()) {
            Bolme->setSizes(m_resimsizBoyutlar);
        }
        Guard([this] { satirDegisti(); });
    }));
    connect(ChkSigdir, &QCheckBox::toggled, ImgResim, Guarded(ImgResim, &ResimKutusu::sigdirAyarla));
    // The picture starts unfitted, matching the unticked ChkSigdir.
    ImgResim->sigdirAyarla(false);
    // Double-clicking an equivalent code puts it in the code box and searches it.
    connect(GridMuadil, &QTableWidget::cellDoubleClicked, this, Guarded([this](int r, int c) {
        if (auto* it = GridMuadil->item(r, c))
            kutuyaYazVeAra(it->text());
    }));
    for (QComboBox* cb : {CmbPay, CmbGrup, CmbAltGrup})
        connect(cb, qOverload<int>(&QComboBox::activated), this, Guarded([this, cb] {
            // Changing the group refills the subgroups first. That clears the old subgroup choice,
            // so ara reads an empty subgroup and does not filter by a subgroup of another group.
            if (cb == CmbGrup)
                altGruplariDoldur();
            ara(StokAramaKutusu::Yok);
        }));
    // Choosing a model also opens the model panel, so the parts listed show their models.
    connect(CmbModel, qOverload<int>(&QComboBox::activated), this, Guarded([this] {
        PanelModel->setVisible(true);
        ara(StokAramaKutusu::Yok);
    }));
}

// The subgroups of the group chosen.
void TFormStokBr::altGruplariDoldur()
{
    // The empty first item keeps "no subgroup" available. With no group chosen, only keys whose
    // group part is empty match.
    CmbAltGrup->clear();
    CmbAltGrup->addItem(QString(), QString());
    const QString g = CmbGrup->currentData().toString();
    for (auto it = m_altGrupAdlari.cbegin(); it != m_altGrupAdlari.cend(); ++it)
        if (it.key().section(QLatin1Char('\x1f'), 0, 0) == g)
            CmbAltGrup->addItem(it.value(), it.key().section(QLatin1Char('\x1f'), 1));
}

// Returns nullptr for Yok. Callers dereference the result only after ruling Yok out.
QLineEdit* TFormStokBr::kutu(StokAramaKutusu k) const
{
    switch (k) {
    case StokAramaKutusu::Kod: return EditKod;
    case StokAramaKutusu::Ad: return EditAd;
    case StokAramaKutusu::Muadil: return EditMuadil;
    case StokAramaKutusu::Barkod: return EditBarkod;
    case StokAramaKutusu::Raf: return EditRaf;
    case StokAramaKutusu::Yok: break;
    }
    return nullptr;
}

// Returns Yok for any object that is not one of the five search boxes, including the model box.
StokAramaKutusu TFormStokBr::kutuTuru(QObject* o) const
{
    for (StokAramaKutusu k : {StokAramaKutusu::Kod, StokAramaKutusu::Ad, StokAramaKutusu::Muadil, StokAramaKutusu::Barkod,
                              StokAramaKutusu::Raf})
        if (kutu(k) == o)
            return k;
    return StokAramaKutusu::Yok;
}

// The filters are read fresh on every search. A box search takes that box's text, drops any header
// sort and clears the header's sort indicator.
void TFormStokBr::ara(StokAramaKutusu k)
{
    m_kriter.ilkAcilis = false;
    m_kriter.model = CmbModel->currentText().trimmed();
    m_kriter.pay = CmbPay->currentData().toString();
    m_kriter.grup = CmbGrup->currentData().toString();
    m_kriter.altGrup = CmbAltGrup->currentData().toString();
    if (k == StokAramaKutusu::Yok) {
        // A filter chosen lists with the filters alone, in the order the list had.
        if (m_kriter.kutu != StokAramaKutusu::Yok)
            m_kriter.siraKutusu = m_kriter.kutu;
        m_kriter.kutu = StokAramaKutusu::Yok;
        m_kriter.metin.clear();
    } else {
        m_kriter.kutu = k;
        m_kriter.metin = kutu(k)->text();
        m_kriter.siralama.clear();
        m_kriter.gosterilenSira.clear();
        m_kriter.azalan = false;
        DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // Ticking ChkMuadil shows the equivalent panel through its toggled handler.
        if (k == StokAramaKutusu::Muadil)
            ChkMuadil->setChecked(true);
    }
    Guard([this] { listeyiAc(); });
}

void TFormStokBr::listeyiAc()
{
    // Every search and every header sort reopens the whole statement from m_kriter.
    const SqlText s = StokListeSorgusu(m_db.dialect(), m_kriter);
    Liste->setStatement(m_db, s.text(), s.binds);
    Liste->setOrderKeys({QStringLiteral("STOK_NO")});
    Liste->open();
    // The layout is applied after open, when the model's columns exist.
    duzeniUygula(this);
    const auto t = Liste->totals({});
    // The count is shown with thousands grouping, for example 12345 as "12.345" or "12,345" by
    // FormatMoney's locale.
    LblKayitSayisi->setText(QStringLiteral("Kayıt Sayısı = %1").arg(FormatMoney(double(t.count), QStringLiteral(",0"))));
    // The first row is made current on the code column. satirDegisti is called directly as well,
    // so an empty result still clears the detail panel.
    if (Liste->rowCount() > 0)
        DBGrid1->setCurrentIndex(Liste->index(0, Liste->columnOf(QStringLiteral("STOK_KOD_NO"))));
    satirDegisti();
}

// Returns a null value when there is no current row or the model has no such field. Callers use
// that null as "no part".
QVariant TFormStokBr::deger(const QString& alan) const
{
    const int r = DBGrid1->currentIndex().row();
    const int c = Liste->columnOf(alan);
    if (r < 0 || c < 0)
        return {};
    return Liste->index(r, c).data(Qt::EditRole);
}

void TFormStokBr::satirDegisti()
{
    const QVariant no = deger(QStringLiteral("STOK_NO"));
    // A panel read again for the part shows its rows in their own order.
    SiralamayiBirak(GridDepo);
    GridDepo->setRowCount(0);
    // isHidden tests the panel's own flag, so the reserve is read even before the window is shown,
    // as in the constructor's first listing.
    if (!PanelRezerv->isHidden()) {
        // With no part, all three figures show 0.
        const StokRezervi r = no.isNull() ? StokRezervi{} : StokRezerviOku(m_db, no.toDouble(), m_siparisTablolari);
        LblRezervMik->setText(FormatMoney(r.rezerv, QStringLiteral(",0.##")));
        LblStokMik->setText(FormatMoney(r.stok, QStringLiteral(",0.##")));
        LblSatilabilirMik->setText(FormatMoney(r.satilabilir(), QStringLiteral(",0.##")));
    }
    // With no part, the equivalents and picture are cleared; the model table is left as it was.
    if (no.isNull()) {
        SiralamayiBirak(GridMuadil);
        GridMuadil->setRowCount(0);
        ImgResim->temizle();
        return;
    }
    for (const StokDepoMiktari& m : StokDepoMiktarlari(m_db, no.toDouble())) {
        const int r = GridDepo->rowCount();
        GridDepo->insertRow(r);
        GridDepo->setItem(r, 0, new QTableWidgetItem(m.DEPO_ADI));
        // Quantities are shown with one decimal.
        auto* mik = new QTableWidgetItem(FormatMoney(m.DEPO_MIK, QStringLiteral("0.0")));
        mik->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridDepo->setItem(r, 1, mik);
    }
    const QString parcaNo = deger(QStringLiteral("STOK_KOD_NO")).toString();
    // The equivalents are read only while the switch is ticked; unticked, the old rows remain in
    // the hidden panel.
    if (ChkMuadil->isChecked()) {
        SiralamayiBirak(GridMuadil);
        GridMuadil->setRowCount(0);
        for (const auto& [a, b] : MuadilCiftleri(m_db, parcaNo)) {
            const int r = GridMuadil->rowCount();
            GridMuadil->insertRow(r);
            GridMuadil->setItem(r, 0, new QTableWidgetItem(a));
            GridMuadil->setItem(r, 1, new QTableWidgetItem(b));
        }
    }
    if (PanelModel->isVisible()) {
        SiralamayiBirak(GridModel);
        GridModel->setRowCount(0);
        for (const QStringList& m : ParcaModelSatirlari(m_db, parcaNo)) {
            const int r = GridModel->rowCount();
            GridModel->insertRow(r);
            for (int c = 0; c < m.size(); ++c)
                GridModel->setItem(r, c, new QTableWidgetItem(m.at(c)));
        }
    }
    if (ChkResim->isChecked()) {
        const int resim = deger(QStringLiteral("RESIM_NO")).toInt();
        // The point is set before the picture, and reset together with the picture when there is
        // none. A RESIM_NO of 0, null or negative means no picture.
        ImgResim->noktaAyarla({deger(QStringLiteral("KOORX")).toInt(), deger(QStringLiteral("KOORY")).toInt()});
        if (resim <= 0 || !ImgResim->resimGoster(ResimOku(m_db, resim))) {
            ImgResim->temizle();
            ImgResim->noktaAyarla({});
        }
    }
}

// Handles keys for the list, the equivalent grid, the search boxes and the model box; other
// objects fall through to QDialog.
bool TFormStokBr::eventFilter(QObject* o, QEvent* e)
{
    // Entering the model box opens the model panel when it is hidden.
    if (e->type() == QEvent::FocusIn && (o == CmbModel || o == CmbModel->lineEdit()) && PanelModel->isHidden()) {
        PanelModel->setVisible(true);
        Guard([this] { satirDegisti(); });
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == GridMuadil && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        if (auto* it = GridMuadil->currentItem())
            Guard([this, kod = it->text()] { kutuyaYazVeAra(kod); });
        // Enter is consumed on the equivalent grid even when no cell is current.
        return true;
    }
    if (o == DBGrid1) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (m_mod == 1)
                BtnSecClick();
            else
                Guard([this] { BtnDuzenleClick(); });
            return true;
        }
        // F9 on the list jumps to the barcode box.
        if (k->key() == Qt::Key_F9) {
            EditBarkod->setFocus();
            return true;
        }
        // The same keys and fields as the menu's F5, F6 and F7 commands.
        const QHash<int, const char*> kodlar = {{Qt::Key_F5, "ESKI_PART_NO"}, {Qt::Key_F6, "YENI_KOD"}, {Qt::Key_F7, "YENI_KOD_SON"}};
        if (kodlar.contains(k->key())) {
            parcaKoduylaAra(this, QString::fromLatin1(kodlar.value(k->key())));
            return true;
        }
        if (k->key() == Qt::Key_F3) {
            alisFiyatGosterGizle(this);
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    const bool modelKutusu = o == CmbModel->lineEdit();
    const StokAramaKutusu tur = kutuTuru(o);
    if (tur == StokAramaKutusu::Yok && !modelKutusu)
        return QDialog::eventFilter(o, e);
    // Any other key resets the Enter count. While typing, Up and Down move the list's current row
    // but keep focus in the box; at the list's ends they fall through to the box.
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
        m_enterBirKez = false;
        const int r = DBGrid1->currentIndex().row();
        if (k->key() == Qt::Key_Down && r + 1 < Liste->rowCount()) {
            DBGrid1->setCurrentIndex(Liste->index(r + 1, DBGrid1->currentIndex().column()));
            return true;
        }
        if (k->key() == Qt::Key_Up && r > 0) {
            DBGrid1->setCurrentIndex(Liste->index(r - 1, DBGrid1->currentIndex().column()));
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    // A second Enter with no other key between moves focus to the list. For example, typing "ABC"
    // and pressing Enter searches, and pressing Enter again goes to the list.
    if (m_enterBirKez) {
        DBGrid1->setFocus();
        return true;
    }
    // The count is set before the confirmation below, so if the user declines listing everything,
    // the next Enter still moves to the list.
    m_enterBirKez = true;
    if (modelKutusu) {
        PanelModel->setVisible(true);
        ara(StokAramaKutusu::Yok);
        return true;
    }
    // An empty box would list every part, so the user is asked first.
    if (kutu(tur)->text().trimmed().isEmpty()
        && AskYesNoCancel(QStringLiteral("Tüm Stok Kayıtlarını Görmek İstiyor musunuz?")) != MsgYes)
        return true;
    ara(tur);
    return true;
}

// Used for equivalent codes; the code box search also clears any header sort.
void TFormStokBr::kutuyaYazVeAra(const QString& kod)
{
    EditKod->setText(kod);
    ara(StokAramaKutusu::Kod);
}

// The current statement's binds are passed so the row can be found by its code in the same result.
// If the code is not found, the current row is left as it was.
void TFormStokBr::gitParcaNo(const QString& no)
{
    const int r = LocateRow(*Liste, StokListeSorgusu(m_db.dialect(), m_kriter).binds, QStringLiteral("STOK_KOD_NO"), no);
    if (r >= 0)
        DBGrid1->setCurrentIndex(Liste->index(r, Liste->columnOf(QStringLiteral("STOK_KOD_NO"))));
}

// Copies the three fields of the current row into `secilen`, which StokSec and StokSecKayit read
// after the dialog closes.
void TFormStokBr::BtnSecClick()
{
    if (m_mod != 1 || DBGrid1->currentIndex().row() < 0)
        return;
    secilen.StokNo = deger(QStringLiteral("STOK_NO")).toDouble();
    secilen.StokKod = deger(QStringLiteral("STOK_KOD_NO")).toString();
    secilen.StokAd = deger(QStringLiteral("STOK_ADI_TR")).toString();
    accept();
}

// Only right H is refused here; the button itself is enabled only for D, N and Y. The new card's
// code goes into the code box with focus, so the next Enter searches it. The list is not reopened.
void TFormStokBr::BtnYeniClick()
{
    if (hakHarfi(m_ctx) == QLatin1String("H"))
        return;
    QString no;
    StokKartiAc(m_ctx, true, no, -1, this);
    if (!no.isEmpty()) {
        EditKod->setText(no);
        EditKod->setFocus();
    }
}

// The current card is the source of the copy. The list is reopened even when the copy is
// cancelled, and moves to the new code when one is returned.
void TFormStokBr::BtnKopyalaClick()
{
    const QString hak = hakHarfi(m_ctx);
    if (hak == QLatin1String("O") || hak == QLatin1String("H") || deger(QStringLiteral("STOK_NO")).isNull())
        return;
    QString no;
    StokKartiAc(m_ctx, true, no, deger(QStringLiteral("STOK_NO")).toDouble(), this);
    listeyiAc();
    if (!no.isEmpty())
        gitParcaNo(no);
}

// The list is reopened and moved to the card only when the card returns a code.
void TFormStokBr::BtnDuzenleClick()
{
    const QString hak = hakHarfi(m_ctx);
    if (hak == QLatin1String("O") || hak == QLatin1String("H") || deger(QStringLiteral("STOK_NO")).isNull())
        return;
    QString no;
    StokKartiAc(m_ctx, false, no, deger(QStringLiteral("STOK_NO")).toDouble(), this);
    if (!no.isEmpty()) {
        EditKod->setText(no);
        EditKod->setFocus();
        listeyiAc();
        gitParcaNo(no);
    }
}

// Needs right Y and a current part. After the first confirmation, a part with any DEPOHRK row is
// refused before the second confirmation.
void TFormStokBr::BtnSilClick()
{
    if (hakHarfi(m_ctx) != QLatin1String("Y") || deger(QStringLiteral("STOK_NO")).isNull())
        return;
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    const double no = deger(QStringLiteral("STOK_NO")).toDouble();
    Query q(m_db, QStringLiteral("SELECT 1 FROM DEPOHRK WHERE STOK_NO = :StkNo"));
    q.bind(QStringLiteral("StkNo"), no).exec();
    if (q.next()) {
        ShowInfo(HareketliStokMesaji());
        return;
    }
    if (AskYesNoCancel(QStringLiteral("Stok Kartını Silmek İstediğinizden Emin misiniz!")) != MsgYes)
        return;
    // Checked again in the delete's own transaction: a movement posted meanwhile still refuses it.
    const QString m = StokKartiSil(m_ctx, m_db, no);
    // A non-empty text from StokKartiSil is shown to the user; the list is reopened either way.
    if (!m.isEmpty())
        ShowInfo(m);
    listeyiAc();
}

// Refused for right H or when there is no current part.
void TFormStokBr::BtnHareketClick()
{
    if (hakHarfi(m_ctx) == QLatin1String("H") || deger(QStringLiteral("STOK_NO")).isNull())
        return;
    DepoHareketleri(m_ctx, deger(QStringLiteral("STOK_ADI_TR")).toString(), deger(QStringLiteral("STOK_NO")).toDouble(), this);
}

// The change log of table STOK for the current STOK_NO, which is null when there is no current
// row.
void TFormStokBr::BtnGecmisClick()
{
    ShowChangeLog(m_ctx, QStringLiteral("STOK"), deger(QStringLiteral("STOK_NO")));
}

// Opens the model panel and fills it for the current part.
void TFormStokBr::BtnModelClick()
{
    PanelModel->setVisible(true);
    satirDegisti();
}

// Returns 0 when the user has no stock right or right H, -1 when the dialog is closed without a
// pick, and otherwise the picked STOK_NO. The dialog opens with the first listing already made.
double StokSec(SessionContext& ctx, int mode, QWidget* parent)
{
    if (hakHarfi(ctx) == QLatin1String("H") || ctx.AktifKullanici.stok.isEmpty())
        return 0;
    TFormStokBr f(ctx, mode, true, parent);
    if (f.exec() == QDialog::Accepted && f.secilen.StokNo > 0)
        return f.secilen.StokNo;
    return -1;
}

// Leaves `kayit` untouched without the right. Otherwise StokNo starts at -1 and the three fields
// are filled only on a pick. This dialog opens with an empty list.
void StokSecKayit(SessionContext& ctx, int mode, TypeStok& kayit, QWidget* parent)
{
    if (hakHarfi(ctx) == QLatin1String("H") || ctx.AktifKullanici.stok.isEmpty())
        return;
    kayit.StokNo = -1;
    TFormStokBr f(ctx, mode, false, parent);
    if (RunModal(f) == QDialog::Accepted && f.secilen.StokNo > 0) {
        kayit.StokNo = f.secilen.StokNo;
        kayit.StokKod = f.secilen.StokKod;
        kayit.StokAd = f.secilen.StokAd;
    }
}

} // namespace tornaly::stock
