/*
 * Implements the editor for one package held in Paket, which carries a heading map plus a parts
 * list and a labour list. The constructor builds the heading, the two searches (stock on the left,
 * labour on the right) and the two line grids, then wires the commands and shows the package. Each
 * search fills m_stok or m_frt, and picking a found row calls ParcaEkle or FrtEkle, which add the
 * line to Paket and put the cursor on the cell to type next. A typed cell goes through
 * satirDegisti: it is written into a copy, checked, committed, the totals are recalculated and
 * both grids redrawn. Sakla reads the heading back, checks the model, stores the package and
 * returns its number through ARA_NO to IPaketGir.
 */
#include "workshop/packages/forms/IPaket.h"
#include "controls/DegisiklikSorusu.h"

#include "connection/DialogRunner.h"
#include "controls/FormKomutlari.h"
#include "controls/KayitliKod.h"
#include "controls/SatirKolonlari.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "stock/search/SatirArama.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "workshop/common/RowValues.h"
#include "workshop/packages/forms/PaketListeleri.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

// KampanyaPaketNo is read by the list's constructor. KopyaPaketTipi is set by the list's copy
// command and read by IPaketGir.
double KampanyaPaketNo = -1;
QString KopyaPaketTipi;

namespace {
using rowvals::K;

// A package's parts and labour lines stand in the same columns.
enum Kolon { K_KOD, K_AD, K_MIKTAR, K_BRFYT, K_ISK_ORAN, K_TUTAR, K_KDV, K_GER_TUT };

// Amounts in the session's money format (1.234,56; whole lira up to a 2004
// working year), a zero as 0,00.
constexpr KolonKurali kPaketYazilir{.eksiOlur = true, .sifirGorunur = true};
// Read-only derived amounts, with a zero shown.
constexpr KolonKurali kPaketGosterilir{.salt = true, .sifirGorunur = true};
// Quantities, times and rates with their two decimals in every working year.
constexpr KolonKurali kPaketSayiYazilir{.eksiOlur = true, .bicim = rowvals::kSayiBicimi, .sifirGorunur = true};
constexpr KolonKurali kPaketSayiGosterilir{.salt = true, .bicim = rowvals::kSayiBicimi, .sifirGorunur = true};

// The parts columns. Code and name are read-only; quantity, unit price, discount rate and VAT can
// be typed; the discounted amount and the amount with VAT are read-only.
const SatirKolonu<QVariantMap> kPaketParcaKolonlari[] = {
    {K_KOD, "Stok Kodu", KayitAlani{"STOK_KOD_NO"}, {.salt = true}},
    {K_AD, "Stok Adı", KayitAlani{"STOK_ADI_TR"}, {.salt = true}},
    {K_MIKTAR, "Miktarı", KayitAlani{"MIKTAR", true}, kPaketSayiYazilir},
    {K_BRFYT, "Birim Fiyatı", KayitAlani{"BRFYT", true}, kPaketYazilir},
    {K_ISK_ORAN, "İsk%", KayitAlani{"ISK_ORAN", true}, kPaketSayiYazilir},
    {K_TUTAR, "İsk.lu Tutar", KayitAlani{"TUTAR", true}, kPaketGosterilir},
    {K_KDV, "KDV", KayitAlani{"KDV", true}, kPaketSayiYazilir},
    {K_GER_TUT, "GerçekTut.", KayitAlani{"GER_TUT", true}, kPaketGosterilir},
};
// The labour columns use the same Kolon slots, with the time in K_MIKTAR. That lets satirDegisti
// and the cursor moves use one set of column numbers for both grids.
const SatirKolonu<QVariantMap> kPaketIscilikKolonlari[] = {
    {K_KOD, "İşçilik Kodu", KayitAlani{"FRT_KODU"}, {.salt = true}},
    {K_AD, "İşçilik Adı", KayitAlani{"FRT_ADI"}, {.salt = true}},
    {K_MIKTAR, "Süre", KayitAlani{"FRT_ZAMAN", true}, kPaketSayiYazilir},
    {K_BRFYT, "Birim Fiyat", KayitAlani{"BRFYT", true}, kPaketYazilir},
    {K_ISK_ORAN, "İsk%", KayitAlani{"ISK_ORAN", true}, kPaketSayiYazilir},
    {K_TUTAR, "İsk.lu Tutar", KayitAlani{"TUTAR", true}, kPaketGosterilir},
    {K_KDV, "KDV", KayitAlani{"KDV", true}, kPaketSayiYazilir},
    {K_GER_TUT, "Gerçek Tut.", KayitAlani{"GER_TUT", true}, kPaketGosterilir},
};
// The write rules of these tables decide in satirDegisti whether a typed text is taken.
const SatirKolonlari<QVariantMap> kPaketParcaTablosu(kPaketParcaKolonlari);
const SatirKolonlari<QVariantMap> kPaketIscilikTablosu(kPaketIscilikKolonlari);

// The searches' lists: what was found, shown as the package's lines are.
const SatirKolonu<QVariantMap> kPaketStokKolonlari[] = {
    {0, "Stok Kodu", KayitAlani{"STOK_KOD_NO"}, {.salt = true}},
    {1, "Stok Adı", KayitAlani{"STOK_ADI_TR"}, {.salt = true}},
    {2, "Birimi", KayitAlani{"BIRIMI"}, {.salt = true}},
    {3, "Satış Fiyatı", KayitAlani{"SAT_FYT_TL", true}, kPaketGosterilir},
    {4, "KDV", KayitAlani{"KDV", true}, kPaketSayiGosterilir},
};
// The labour search shows the model code and the unit price of each operation.
const SatirKolonu<QVariantMap> kPaketFrtKolonlari[] = {
    {0, "İşçilik Kodu", KayitAlani{"FRT_KODU"}, {.salt = true}},
    {1, "İşçilik Adı", KayitAlani{"FRT_ADI"}, {.salt = true}},
    {2, "Model", KayitAlani{"MODEL_KODU"}, {.salt = true}},
    {3, "Süre", KayitAlani{"FRT_ZAMAN", true}, kPaketSayiGosterilir},
    {4, "Birim Fiyat", KayitAlani{"BIRIM_FIYAT_TL", true}, kPaketGosterilir},
};
const SatirKolonlari<QVariantMap> kPaketStokTablosu(kPaketStokKolonlari);
const SatirKolonlari<QVariantMap> kPaketFrtTablosu(kPaketFrtKolonlari);

} // namespace

TFormIPaketYaz::TFormIPaketYaz(SessionContext& ctx, IPaket paket, QWidget* parent)
    : tornaly::BelgeFormu("FormIPaketYaz", QString(), parent), Paket(std::move(paket)), m_ctx(ctx)
{
    // Unsaved lines are asked about; Enter on the question keeps them.
    kapanisKurali(Kapanis::Sorar, QStringLiteral("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"), MsgNo);
    // The package's kind, name, group, model and campaign are typed work too.
    basligiIzle();
    ust()->addWidget(kurBaslik());
    govde()->addWidget(kurAramalar(), 1);
    govde()->addWidget(kurSatirlar(), 1);
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    komutSatiri()->addWidget(LblToplam, 1);
    using F = TFormIPaketYaz;
    // KomutlariKur creates BtnSakla and BtnVazgec through these member pointers, so
    // tusBagla(Kaydet, BtnSakla) must come after it.
    const FormKomutu<F> komutlar[] = {
        {&F::BtnSakla, "BtnSakla", "&Sakla", {}, {}, &F::BtnSaklaClick},
        {&F::BtnVazgec, "BtnVazgec", "&Vazgeç", {}, {}, [](F* f) { f->reject(); }},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, komutSatiri());
    // baglan needs the search boxes and grids, so it runs after the layout is built.
    baglan();
    tusBagla(BelgeKomutu::Kaydet, BtnSakla);
    // A new line comes from the search on the side the cursor is on: the
    // labour's or the parts'; the delete key takes that side's current line.
    tusBagla(BelgeKomutu::SatirEkle, [this] {
        // The add key takes the current row of the labour search when focus is on the labour side,
        // otherwise the current row of the stock search.
        if (iscilikTarafinda())
            FrtEkle(GridFrt->currentRow());
        else
            ParcaEkle(GridStok->currentRow());
    });
    tusBagla(BelgeKomutu::SatirSil, [this] { satirSil(!iscilikTarafinda()); });
    // The heading is shown before the lines, and both after baglan, so the label and totals are
    // filled with the signals already connected.
    basligiGoster();
    satirlariGoster();
    resize(1000, 700);
}

QWidget* TFormIPaketYaz::kurBaslik()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    auto* f = new QFormLayout;
    CbTip = new QComboBox(w);
    CbTip->setObjectName(QStringLiteral("CbTip"));
    // The type letters are T, B and S, each captioned by PaketTipAdi.
    for (const char* t : {"T", "B", "S"})
        CbTip->addItem(PaketTipAdi(K(t)), K(t));
    CbTip->setToolTip(QStringLiteral("Paketi Hazırlayan"));
    f->addRow(QStringLiteral("Paket Tipi"), CbTip);
    EdNo = new QLineEdit(w);
    EdNo->setObjectName(QStringLiteral("EdNo"));
    EdNo->setReadOnly(true);
    f->addRow(QStringLiteral("Paket No"), EdNo);
    EdAdi = new QLineEdit(w);
    EdAdi->setObjectName(QStringLiteral("EdAdi"));
    EdAdi->setMaxLength(25);
    f->addRow(QStringLiteral("Adı"), EdAdi);
    CbCariGrup = new QComboBox(w);
    CbCariGrup->setObjectName(QStringLiteral("CbCariGrup"));
    // The first entry, with no code, stands for every customer group.
    const QList<QPair<QString, QString>> gruplar{
        {QStringLiteral("Tümü"), {}},          {QStringLiteral("Son Kullanıcı"), K("K")}, {QStringLiteral("Şirket"), K("R")},
        {QStringLiteral("Tedarikçi"), K("T")}, {QStringLiteral("Distribütör"), K("D")},   {QStringLiteral("Bayi"), K("B")},
        {QStringLiteral("Filo"), K("F")},      {QStringLiteral("Sigorta Şirketi"), K("S")}, {QStringLiteral("Diğer"), K("Z")}};
    for (const auto& g : gruplar)
        CbCariGrup->addItem(g.first, g.second);
    f->addRow(QStringLiteral("Cari Grubu"), CbCariGrup);
    h->addLayout(f);

    // PnlArac and PnlKampanya are shown one at a time, switched by the type in basligiGoster.
    PnlArac = new QGroupBox(w);
    PnlArac->setObjectName(QStringLiteral("PnlArac"));
    auto* fa = new QFormLayout(PnlArac);
    CbModel = new QComboBox(PnlArac);
    CbModel->setObjectName(QStringLiteral("CbModel"));
    // The empty first item lets the model be left blank.
    CbModel->addItem(QString());
    CbModel->addItems(PaketModelleri(m_ctx.Database1));
    // LblIscKod shows the selected model's labour code and follows every model change.
    LblIscKod = new QLabel(PnlArac);
    LblIscKod->setObjectName(QStringLiteral("LblIscKod"));
    auto* mh = new QHBoxLayout;
    mh->addWidget(CbModel, 1);
    mh->addWidget(LblIscKod);
    fa->addRow(QStringLiteral("Modeli"), mh);
    EdYil = new QLineEdit(PnlArac);
    EdYil->setObjectName(QStringLiteral("EdYil"));
    EdYil->setMaxLength(4);
    fa->addRow(QStringLiteral("Model Yılı"), EdYil);
    EdKm = new QLineEdit(PnlArac);
    EdKm->setObjectName(QStringLiteral("EdKm"));
    EdKm->setMaxLength(9);
    fa->addRow(QStringLiteral("KM"), EdKm);
    EdMotor = new QLineEdit(PnlArac);
    EdMotor->setObjectName(QStringLiteral("EdMotor"));
    EdMotor->setMaxLength(15);
    fa->addRow(QStringLiteral("Motor Kod"), EdMotor);
    h->addWidget(PnlArac);

    PnlKampanya = new QGroupBox(w);
    PnlKampanya->setObjectName(QStringLiteral("PnlKampanya"));
    auto* fk = new QFormLayout(PnlKampanya);
    EdKampKod = new QLineEdit(PnlKampanya);
    EdKampKod->setObjectName(QStringLiteral("EdKampKod"));
    EdKampKod->setMaxLength(15);
    fk->addRow(QStringLiteral("Kampanya Kodu"), EdKampKod);
    EdGarTip = new QLineEdit(PnlKampanya);
    EdGarTip->setObjectName(QStringLiteral("EdGarTip"));
    EdGarTip->setMaxLength(5);
    fk->addRow(QStringLiteral("Garanti Tipi"), EdGarTip);
    h->addWidget(PnlKampanya);
    return w;
}

QWidget* TFormIPaketYaz::kurAramalar()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    auto* sol = new QVBoxLayout;
    auto* sa = new QHBoxLayout;
    auto* l = new QLabel(QStringLiteral("A&ranan"), w);
    EdAranan = new QLineEdit(w);
    EdAranan->setObjectName(QStringLiteral("EdAranan"));
    l->setBuddy(EdAranan);
    CbAramaTuru = new QComboBox(w);
    CbAramaTuru->setObjectName(QStringLiteral("CbAramaTuru"));
    CbAramaTuru->addItems({QStringLiteral("Koda Göre Ara"), QStringLiteral("Ada Göre Ara")});
    sa->addWidget(l);
    sa->addWidget(EdAranan, 1);
    sa->addWidget(CbAramaTuru);
    sol->addLayout(sa);
    GridStok = paket::liste(w, "GridStok", kPaketStokTablosu);
    GridStok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting the found stock reorders m_stok too, so ParcaEkle's row index still names the shown
    // part.
    SiralanabilirYap(GridStok, [this](const QList<int>& eskiSira) { SirayaKoy(m_stok, eskiSira); });
    sol->addWidget(GridStok, 1);
    h->addLayout(sol, 1);

    auto* sag = new QVBoxLayout;
    auto* ia = new QHBoxLayout;
    EdIscKodAra = new QLineEdit(w);
    EdIscKodAra->setObjectName(QStringLiteral("EdIscKodAra"));
    EdIscKodAra->setPlaceholderText(QStringLiteral("İşçilik Kod Ara"));
    EdIscAdAra = new QLineEdit(w);
    EdIscAdAra->setObjectName(QStringLiteral("EdIscAdAra"));
    EdIscAdAra->setPlaceholderText(QStringLiteral("İşçilik Ad Ara"));
    KayittanBagimsiz(EdIscKodAra);
    KayittanBagimsiz(EdIscAdAra);
    ia->addWidget(EdIscKodAra);
    ia->addWidget(EdIscAdAra);
    sag->addLayout(ia);
    GridFrt = paket::liste(w, "GridFrt", kPaketFrtTablosu);
    GridFrt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting the found labour keeps m_frt in the grid's order for FrtEkle.
    SiralanabilirYap(GridFrt, [this](const QList<int>& eskiSira) { SirayaKoy(m_frt, eskiSira); });
    sag->addWidget(GridFrt, 1);
    h->addLayout(sag, 1);
    return w;
}

QWidget* TFormIPaketYaz::kurSatirlar()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    // GridParca's typed cells reach satirDegisti as parts through the hucreDuzenlendi override,
    // while GridIscilik gets its own handler with parca false.
    GridParca = satirGridiKur("GridParca", kPaketParcaTablosu.basliklar());
    BtnParcaSil = KomutDugmesi(w, "BtnParcaSil", QStringLiteral("Parça Sil"));
    GridIscilik = satirGridiEkle("GridIscilik", kPaketIscilikTablosu.basliklar(),
                                 [this](int r, int c, const QString& t) { return satirDegisti(false, r, c, t); });
    BtnIscilikSil = KomutDugmesi(w, "BtnIscilikSil", QStringLiteral("İşçilik Sil"));
    // The parts' lines at the left and the labour's at the right, each over its delete command.
    for (auto [grid, sil] : {std::pair{GridParca, BtnParcaSil}, std::pair{GridIscilik, BtnIscilikSil}}) {
        govde()->removeWidget(grid);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* taraf = new QVBoxLayout;
        taraf->addWidget(grid, 1);
        taraf->addWidget(sil);
        h->addLayout(taraf, 1);
    }
    return w;
}

void TFormIPaketYaz::baglan()
{
    // The stock search's own fill runs PaketStokAra by code or by name, fills GridStok and answers
    // the count found.
    m_stokArama = new stock::SatirArama(m_ctx.Database1, stock::AramaKaynagi::Parca, this, EdAranan, GridStok);
    m_stokArama->setKendiAramasi([this](stock::AramaModu mod, const QString& metin) {
        m_stok = PaketStokAra(m_ctx.Database1, mod == stock::AramaModu::Ad, metin);
        SiralamayiBirak(GridStok);
        paket::doldur(GridStok, m_stok, kPaketStokTablosu);
        return int(m_stok.size());
    });
    // The stock search uses Ctrl+K and Ctrl+A, and the labour search uses the Ctrl+Alt variants,
    // so the two sets of keys do not overlap.
    m_stokArama->setModTuslari(QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_A), {});
    m_stokArama->setModKutusu(CbAramaTuru);
    m_stokArama->setBosAramaSorusu(
        QStringLiteral("Tüm Stok Kayıtlarının Listelenmesi Uzun Sürebilir!, Devam Etmek İstiyor Musunuz!"));
    // The quantity of the added part is typed next.
    m_stokArama->setSecimSonrasiKutuya(false);
    // The chosen map's SIRA is used as a row index into m_stok.
    connect(m_stokArama, &stock::SatirArama::secildi, this,
            Guarded([this](const QVariantMap& r) { ParcaEkle(r.value(QStringLiteral("SIRA")).toInt()); }));
    new stock::SatirTuslari(this, GridParca, m_stokArama);
    // The labour search: the shared keys over the code box and the name box.
    m_iscArama = new stock::SatirArama(m_ctx.Database1, stock::AramaKaynagi::Iscilik, this, EdIscKodAra, GridFrt);
    // The labour search reads its code from EdIscKodAra and its name from EdIscAdAra.
    m_iscArama->setAdKutusu(EdIscAdAra);
    m_iscArama->setModTuslari(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A),
                              {});
    m_iscArama->setBosAramaSorusu(QStringLiteral("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?"));
    m_iscArama->setKendiAramasi(
        [this](stock::AramaModu mod, const QString& metin) { return iscilikListele(mod == stock::AramaModu::Ad, metin); });
    // The line's discounted amount is typed next.
    m_iscArama->setSecimSonrasiKutuya(false);
    connect(m_iscArama, &stock::SatirArama::secildi, this,
            Guarded([this](const QVariantMap& r) { FrtEkle(r.value(QStringLiteral("SIRA")).toInt()); }));
    connect(BtnParcaSil, &QPushButton::clicked, this, Guarded([this] { satirSil(true); }));
    connect(BtnIscilikSil, &QPushButton::clicked, this, Guarded([this] { satirSil(false); }));
    connect(CbModel, &QComboBox::currentTextChanged, this, Guarded([this] {
                LblIscKod->setText(ModelIscilikKodu(m_ctx.Database1, CbModel->currentText()));
            }));
    // The flag skips the change that basligiGoster makes itself. On a user change, basligiAl first
    // saves the typed heading, because basligiGoster rewrites every field from Paket. Then the new
    // type letter is stored and the panels and title switch.
    connect(CbTip, &QComboBox::currentIndexChanged, this, Guarded([this] {
                if (m_dolduruluyor)
                    return;
                basligiAl();
                Paket.baslik[K("MERBAY")] = CbTip->currentData().toString();
                basligiGoster();
            }));
    // The search menu: which field the typed text goes to, with its short-cuts.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_stokArama->modEylemi(stock::AramaModu::Kod)->setText(QStringLiteral("Koda Göre Ara"));
    m_stokArama->modEylemi(stock::AramaModu::Ad)->setText(QStringLiteral("Ada Göre Ara"));
    m_iscArama->modEylemi(stock::AramaModu::Kod)->setText(QStringLiteral("İşçilik- Kod Ara"));
    m_iscArama->modEylemi(stock::AramaModu::Ad)->setText(QStringLiteral("İşçilik - Ad Ara"));
}

void TFormIPaketYaz::basligiGoster()
{
    // The flag stays set while the boxes are filled, so CbTip's change handler does not re-enter.
    m_dolduruluyor = true;
    const QString tip = Paket.tip();
    setWindowTitle(PaketBasligi(tip));
    KayitliKoduGoster(CbTip, tip, -1);
    // The type letter is fixed once the package is stored.
    CbTip->setEnabled(Paket.yeni);
    // The number is shown without decimals.
    EdNo->setText(QString::number(Paket.no(), 'f', 0));
    EdAdi->setText(Paket.baslik.value(K("ADI")).toString().trimmed());
    KayitliKoduGoster(CbCariGrup, Paket.baslik.value(K("CGRUP")).toString().trimmed());
    const bool teknik = tip == QLatin1String("T");
    PnlArac->setVisible(!teknik);
    PnlKampanya->setVisible(teknik);
    KayitliMetniGoster(CbModel, Paket.baslik.value(K("MODEL")).toString().trimmed());
    LblIscKod->setText(ModelIscilikKodu(m_ctx.Database1, CbModel->currentText()));
    // A null field gives an empty box, and any other value is shown as a whole number, for example
    // 2015.
    auto sayi = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); };
    EdYil->setText(sayi(Paket.baslik.value(K("YILI"))));
    EdKm->setText(sayi(Paket.baslik.value(K("KM"))));
    EdMotor->setText(Paket.baslik.value(K("MOTOR")).toString().trimmed());
    EdKampKod->setText(Paket.baslik.value(K("KAMP_KOD")).toString().trimmed());
    EdGarTip->setText(Paket.baslik.value(K("GAR_TIP")).toString().trimmed());
    m_dolduruluyor = false;
}

void TFormIPaketYaz::basligiAl()
{
    QVariantMap& b = Paket.baslik;
    b[K("ADI")] = EdAdi->text().trimmed();
    b[K("CGRUP")] = CbCariGrup->currentData().toString();
    b[K("MODEL")] = CbModel->currentText().trimmed();
    // A text that SayiOku does not take, or that reads as null, is stored as null. Otherwise the
    // value is rounded: 12345.6 becomes 12346.
    auto sayi = [](const QLineEdit* e) {
        QVariant v;
        return SayiOku(e->text(), &v) && !v.isNull() ? QVariant(qRound64(v.toDouble())) : QVariant();
    };
    b[K("YILI")] = sayi(EdYil);
    b[K("KM")] = sayi(EdKm);
    b[K("MOTOR")] = EdMotor->text().trimmed();
    b[K("KAMP_KOD")] = EdKampKod->text().trimmed();
    b[K("GAR_TIP")] = EdGarTip->text().trimmed();
}

void TFormIPaketYaz::satirlariGoster()
{
    const Yukleme y(this);
    const auto ciz = [](QTableWidget* g, const QList<QVariantMap>& satirlar, const SatirKolonlari<QVariantMap>& kolonlar) {
        g->setRowCount(int(satirlar.size()));
        for (int r = 0; r < satirlar.size(); ++r)
            alanlariGoster(g, r, kolonlar, satirlar[r]);
        g->resizeColumnsToContents();
    };
    ciz(GridParca, Paket.parcalar, kPaketParcaTablosu);
    ciz(GridIscilik, Paket.iscilikler, kPaketIscilikTablosu);
    const QVariantMap& b = Paket.baslik;
    // Every amount is printed with rowvals::para. The subtotal is TUTAR less ISK_TUT, for example
    // 1000 − 100 = 900.
    auto t = [&b](const char* k) { return rowvals::para(b.value(K(k)).toDouble()); };
    LblToplam->setText(QStringLiteral("Par.Tutarı: %1   İşç.Tutarı: %2   Top.Tutar: %3   İsk.Tut.: %4   Ara Toplam: %5"
                                      "   KDV Tut.: %6   GerçekTut.: %7")
                           .arg(t("PARTUT"), t("ISCTUT"), t("TUTAR"), t("ISK_TUT"),
                                rowvals::para(b.value(K("TUTAR")).toDouble() - b.value(K("ISK_TUT")).toDouble()),
                                t("KDV_TUT"), t("GER_TUT")));
}

bool TFormIPaketYaz::hucreDuzenlendi(int row, int kolon, const QString& text) { return satirDegisti(true, row, kolon, text); }

// The value is written into a copy of the line first, so the stored line changes only when both
// the column rule and PaketSatirKontrol accept it.
bool TFormIPaketYaz::satirDegisti(bool parca, int row, int col, const QString& metin)
{
    QList<QVariantMap>& satirlar = parca ? Paket.parcalar : Paket.iscilikler;
    if (row < 0 || row >= satirlar.size())
        return false;
    // The line takes the typed value only when it may stand so.
    QVariantMap satir = satirlar[row];
    // When the column rule refuses the text, the redraw puts the old value back in the cell before
    // the refusal is thrown.
    if ((parca ? kPaketParcaTablosu : kPaketIscilikTablosu).yaz(satir, col, metin) != HucreSonucu::Yazildi) {
        satirlariGoster();
        throw IslemReddi(QStringLiteral("Geçerli bir sayı giriniz."));
    }
    try {
        // The line's 1-based position is passed to the check. A refused line is redrawn from the
        // unchanged list and the refusal passed on.
        PaketSatirKontrol(satir, parca, row + 1);
    } catch (const IslemReddi&) {
        satirlariGoster();
        throw;
    }
    // Once the line is committed, the heading's totals are recalculated from both lists and the
    // grids redrawn.
    satirlar[row] = satir;
    Paket.toplamlariYenile();
    satirlariGoster();
    return true;
}

void TFormIPaketYaz::satirSil(bool parca)
{
    QTableWidget* g = parca ? GridParca : GridIscilik;
    QList<QVariantMap>& satirlar = parca ? Paket.parcalar : Paket.iscilikler;
    // Does nothing when the grid has no current row or the row lies beyond the list.
    const int r = g->currentRow();
    if (r < 0 || r >= satirlar.size())
        return;
    satirlar.removeAt(r);
    setDegisti();
    Paket.toplamlariYenile();
    satirlariGoster();
}

void TFormIPaketYaz::StokAra()
{
    m_stokArama->ara();
}

void TFormIPaketYaz::IscilikAra(bool adaGore)
{
    // The first found operation is selected when the search finds any.
    if (iscilikListele(adaGore, (adaGore ? EdIscAdAra : EdIscKodAra)->text().trimmed()) > 0)
        GridFrt->selectRow(0);
}

int TFormIPaketYaz::iscilikListele(bool adaGore, const QString& metin)
{
    // A technical-campaign package searches labour without a model's labour code; other types
    // search with the labour code of the chosen model.
    const QString iscKod = Paket.tip() == QLatin1String("T") ? QString()
                                                             : ModelIscilikKodu(m_ctx.Database1, CbModel->currentText());
    m_frt = PaketIscilikAra(m_ctx.Database1, adaGore, metin, iscKod);
    SiralamayiBirak(GridFrt);
    paket::doldur(GridFrt, m_frt, kPaketFrtTablosu);

    return int(m_frt.size());
}

void TFormIPaketYaz::ParcaEkle(int row)
{
    if (row < 0 || row >= m_stok.size())
        return;
    // The cursor goes to the quantity cell of the row that PaketParcaEkle answers.
    const int i = PaketParcaEkle(Paket, m_stok[row]);
    setDegisti();
    satirlariGoster();
    GridParca->setCurrentCell(i, K_MIKTAR);
    GridParca->setFocus();
}

void TFormIPaketYaz::FrtEkle(int row)
{
    if (row < 0 || row >= m_frt.size())
        return;
    // Both labour search boxes are emptied, and the cursor goes to the new line's discounted
    // amount.
    EdIscKodAra->clear();
    EdIscAdAra->clear();
    const int i = PaketIscilikEkle(Paket, m_frt[row]);
    setDegisti();
    satirlariGoster();
    GridIscilik->setCurrentCell(i, K_TUTAR);
    GridIscilik->setFocus();
}

// The order matters. The whole-number check comes before basligiAl, which would store unreadable
// text as null. Then the model is checked, and the package is saved before its number is read.
// setDegisti(false) lets accept close without the unsaved-work question.
void TFormIPaketYaz::BtnSaklaClick()
{
    // A model year or kilometre that is no whole number is told, not dropped.
    if (!SayiAlanlariGecerli({}, {EdYil, EdKm}))
        return;
    basligiAl();
    if (PaketModelEksik(Paket)) {
        ShowWarning(PaketModelMesaji());
        CbModel->setFocus();
        return;
    }
    IPaketKaydet(m_ctx.Database1, Paket);
    ARA_NO = Paket.no();
    setDegisti(false);
    accept();
}

bool TFormIPaketYaz::iscilikTarafinda() const
{
    // Focus on either labour search box, the found labour list or the labour lines counts as the
    // labour side.
    for (const QWidget* w : {static_cast<QWidget*>(EdIscKodAra), static_cast<QWidget*>(EdIscAdAra),
                             static_cast<QWidget*>(GridFrt), static_cast<QWidget*>(GridIscilik)})
        if (w->hasFocus())
            return true;
    return false;
}

// Letter "Y" copies package `no` of type KopyaPaketTipi; any other letter opens that type, and an
// empty letter opens "S". The answer is ARA_NO after Sakla, or -1 when the editor is closed
// another way.
double IPaketGir(SessionContext& ctx, const QString& harf, double no, QWidget* owner)
{
    IPaket p = harf == QLatin1String("Y") ? IPaketKopyala(ctx.Database1, no, KopyaPaketTipi)
                                          : IPaketAc(ctx.Database1, no, harf.isEmpty() ? K("S") : harf);
    TFormIPaketYaz f(ctx, std::move(p), owner);
    return RunModal(f) == QDialog::Accepted ? f.ARA_NO : -1;
}

} // namespace tornaly::workshop
