/*
 * Implements the package list dialog, which can also act as a chooser. The filter boxes call
 * listele, which reads the packages, derives ARATOP, formats the date and number, fills the upper
 * grid and reselects the previous package by number and type. Moving in the upper grid calls
 * detayGoster, which loads that package's parts and labour into the lower grids and enables the
 * row commands. The commands open the editor through IPaketGir (new, copy, edit), delete, refresh
 * prices, or print through PaketRaporu. When a type letter is given, Seç stores the number in SEC
 * and the type in CRP and accepts; IPaketSec runs the dialog modally and returns that choice.
 * Every handler indexes m_rows through satir(), so m_rows must stay in the upper grid's row order.
 */
#include "workshop/packages/forms/IPaket.h"
#include "controls/Arayuz.h"

#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "workshop/common/RowValues.h"
#include "workshop/packages/forms/PaketListeleri.h"
#include "report/RaporCikti.h"
#include "workshop/packages/PaketRapor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using rowvals::K;

// Read-only amount columns that show a zero instead of leaving the cell blank.
constexpr KolonKurali kGorTutar{.salt = true, .sifirGorunur = true};
// Quantities, times and rates with their two decimals in every working year.
constexpr KolonKurali kGorSayi{.salt = true, .bicim = rowvals::kSayiBicimi, .sifirGorunur = true};
// Read-only plain text columns.
constexpr KolonKurali kGorMetin{.salt = true};

// Columns of the upper grid. The first number is the grid column, and KayitAlani names the map key
// shown in it.
const SatirKolonu<QVariantMap> kGorListeKolonlari[] = {
    {0, "Paket No", KayitAlani{"IPNO"}, kGorMetin},         {1, "P.Tipi", KayitAlani{"MERBAY"}, kGorMetin},
    {2, "Tarih", KayitAlani{"TARIH"}, kGorMetin},           {3, "Adı", KayitAlani{"ADI"}, kGorMetin},
    {4, "Marka", KayitAlani{"MARKA"}, kGorMetin},           {5, "Model", KayitAlani{"MODEL"}, kGorMetin},
    {6, "Motor Kodu", KayitAlani{"MOTOR"}, kGorMetin},      {7, "Yılı", KayitAlani{"YILI"}, kGorMetin},
    {8, "KM", KayitAlani{"KM"}, kGorMetin},                 {9, "Top.Tutar", KayitAlani{"TUTAR", true}, kGorTutar},
    {10, "İşç.Tutarı", KayitAlani{"ISCTUT", true}, kGorTutar},          {11, "Par.Tutarı", KayitAlani{"PARTUT", true}, kGorTutar},
    {12, "Kampanya Kodu", KayitAlani{"KAMP_KOD"}, kGorMetin}, {13, "Cari Grubu", KayitAlani{"CGRUP"}, kGorMetin},
    {14, "İsk.Tut.", KayitAlani{"ISK_TUT", true}, kGorTutar},           {15, "AraTop.", KayitAlani{"ARATOP", true}, kGorTutar},
    {16, "KDV Tut.", KayitAlani{"KDV_TUT", true}, kGorTutar},           {17, "GerçekTut.", KayitAlani{"GER_TUT", true}, kGorTutar}};
const SatirKolonu<QVariantMap> kGorParcaKolonlari[] = {
    {0, "Stok Kodu", KayitAlani{"STOK_KOD_NO"}, kGorMetin}, {1, "Stok Adı", KayitAlani{"STOK_ADI_TR"}, kGorMetin},
    {2, "Miktarı", KayitAlani{"MIKTAR", true}, kGorSayi},              {3, "Depo Mik", KayitAlani{"DEPO_MIK", true}, kGorSayi},
    {4, "Birim Fiyatı", KayitAlani{"BRFYT", true}, kGorTutar},          {5, "Top.Tutar", KayitAlani{"BRUT", true}, kGorTutar},
    {6, "İsk%", KayitAlani{"ISK_ORAN", true}, kGorSayi},               {7, "İsk.lu Tut.", KayitAlani{"TUTAR", true}, kGorTutar},
    {8, "KDV", KayitAlani{"KDV", true}, kGorSayi},                     {9, "GerçekTut.", KayitAlani{"GER_TUT", true}, kGorTutar}};
const SatirKolonu<QVariantMap> kGorIscilikKolonlari[] = {
    {0, "İşçilik Kodu", KayitAlani{"FRT_KODU"}, kGorMetin}, {1, "İşçilik Adı", KayitAlani{"FRT_ADI"}, kGorMetin},
    {2, "Süre", KayitAlani{"FRT_ZAMAN", true}, kGorSayi},              {3, "Birim Fiyat", KayitAlani{"BRFYT", true}, kGorTutar},
    {4, "Top.Tutar", KayitAlani{"BRUT", true}, kGorTutar},              {5, "İsk%", KayitAlani{"ISK_ORAN", true}, kGorSayi},
    {6, "İsk.lu Tut.", KayitAlani{"TUTAR", true}, kGorTutar},           {7, "KDV", KayitAlani{"KDV", true}, kGorSayi},
    {8, "Gerçek Tut.", KayitAlani{"GER_TUT", true}, kGorTutar}};
// The column sets are built once here and shared by paket::liste for headers and paket::doldur for
// filling.
const SatirKolonlari<QVariantMap> kGorListe(kGorListeKolonlari);
const SatirKolonlari<QVariantMap> kGorParca(kGorParcaKolonlari);
const SatirKolonlari<QVariantMap> kGorIscilik(kGorIscilikKolonlari);

// setAutoDefault(false) keeps Enter in the number and name boxes from also clicking a button of
// the dialog.
QPushButton* paketDugmesi(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// CRP starts as the caller's customer group and SEC as -1. Both are overwritten only when
// BtnSecClick accepts.
TFormIPaketGor::TFormIPaketGor(SessionContext& ctx, const QString& model, const QString& grup, const QString& tipi,
                               QWidget* parent)
    : QDialog(parent), CRP(grup.trimmed()), m_ctx(ctx), m_model(model.trimmed()), m_tipi(tipi.trimmed())
{
    setObjectName(QStringLiteral("FormIPaketGor"));
    setWindowTitle(QStringLiteral("Periyodik Bakım ve İşçilik Paketleri"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurFiltreler());
    auto* sp = new QSplitter(Qt::Vertical, this);
    // Sorting the upper grid reorders m_rows the same way, so satir() keeps pointing at the right
    // map. The lower grids get no such callback because their lines are not kept.
    Grid = paket::liste(sp, "Grid", kGorListe);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_rows, eskiSira); });
    sp->addWidget(Grid);
    auto* alt = new QSplitter(Qt::Horizontal, sp);
    GridParca = paket::liste(alt, "GridParca", kGorParca);
    GridIscilik = paket::liste(alt, "GridIscilik", kGorIscilik);
    for (QTableWidget* g : {GridParca, GridIscilik}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        SiralanabilirYap(g);
        alt->addWidget(g);
    }
    sp->addWidget(alt);
    lay->addWidget(sp, 1);
    auto* dugmeler = new QHBoxLayout;
    kurDugmeler(dugmeler);
    lay->addLayout(dugmeler);

    // The letter preselects the type; a list opened for a vehicle starts on its model.
    const int tip = CbTip->findData(m_tipi);
    // The explicit isEmpty test sends an empty letter (list mode) to "S". An unknown letter also
    // falls back to "S".
    CbTip->setCurrentIndex(tip >= 0 && !m_tipi.isEmpty() ? tip : CbTip->findData(K("S")));
    if (!m_model.isEmpty())
        CbModel->setCurrentText(m_model);
    // The filter signals are connected only after the initial values are set, so the list is read
    // once, at the explicit listele call below.
    connect(CbCariGrup, &QComboBox::currentIndexChanged, this, Guarded([this] { listele(); }));
    connect(CbModel, &QComboBox::currentTextChanged, this, Guarded([this] { listele(); }));
    connect(CbTip, &QComboBox::currentIndexChanged, this, Guarded([this] { listele(); }));
    connect(CbSira, &QComboBox::currentIndexChanged, this, Guarded([this] { listele(); }));
    connect(Grid, &QTableWidget::currentCellChanged, this, Guarded([this] { detayGoster(); }));
    // A double click or Enter on the package or on one of its lines picks the
    // package (opens it when the list does not pick).
    for (QTableWidget* g : {Grid, GridParca, GridIscilik}) {
        // In list mode a double click opens the package for editing. In chooser mode (a type
        // letter was given) it picks the package.
        connect(g, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                    if (m_tipi.isEmpty())
                        BtnDuzeltClick();
                    else
                        BtnSecClick();
                }));
        EnterIleCiftTikla(g);
    }
    // Jumps to the first package with that number, of any type. Text that is not a number becomes
    // 0.
    connect(EdPaketNo, &QLineEdit::returnPressed, this, Guarded([this] { git(EdPaketNo->text().trimmed().toDouble()); }));
    connect(EdAdi, &QLineEdit::returnPressed, this, Guarded([this] {
                // Both sides are upper-cased with Turkish rules, and the first row whose trimmed
                // name starts with the typed text is selected. An empty text matches the first
                // row, and no match leaves the selection as it was.
                const QString t = Dialect::turkishUpper(EdAdi->text().trimmed());
                for (int i = 0; i < m_rows.size(); ++i)
                    if (Dialect::turkishUpper(m_rows[i].value(K("ADI")).toString().trimmed()).startsWith(t)) {
                        Grid->selectRow(i);
                        return;
                    }
            }));
    listele();
    // A caller's campaign package is selected after the first listing. IPaketSec resets this
    // number only after a choice is made.
    if (KampanyaPaketNo > 0)
        git(KampanyaPaketNo);
    resize(1100, 680);
}

// The focus part restores the caller's model. The key part makes Delete clear the model box and
// consumes the key; the text change then lists again with no model filter.
bool TFormIPaketGor::eventFilter(QObject* o, QEvent* e)
{
    // Entering the model box puts back the model of the window that opened the
    // list; the focus coming back from the box's own list keeps the choice.
    if (CbModel && !m_model.isEmpty() && e->type() == QEvent::FocusIn &&
        (o == CbModel || o == CbModel->lineEdit())) {
        // Only focus arriving by Tab, Backtab, mouse or shortcut restores the model. Focus
        // returning from the box's popup list has another reason, so the user's pick survives.
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(e)->reason();
        if (neden == Qt::TabFocusReason || neden == Qt::BacktabFocusReason || neden == Qt::MouseFocusReason ||
            neden == Qt::ShortcutFocusReason)
            CbModel->setCurrentText(m_model);
    }
    if (CbModel && o == CbModel->lineEdit()) {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // Only a bare Delete is taken; Shift+Delete and similar combinations still reach the
            // box.
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
                CbModel->setCurrentText(QString());
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

QWidget* TFormIPaketGor::kurFiltreler()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    // The lambda captures w and h by reference; it is used only within this function while they
    // are alive.
    auto etiketli = [&](const QString& baslik, QWidget* c) {
        // The caption's letter (Alt+P, Alt+A) reaches its field.
        auto* etiket = new QLabel(baslik, w);
        etiket->setBuddy(c);
        h->addWidget(etiket);
        h->addWidget(c);
    };
    CbCariGrup = new QComboBox(w);
    CbCariGrup->setObjectName(QStringLiteral("CbCariGrup"));
    // The first entry, with no code, means no customer-group filter.
    const QList<QPair<QString, QString>> gruplar{
        {QStringLiteral("Tümü"), {}},          {QStringLiteral("Son Kull."), K("K")},   {QStringLiteral("Şirket"), K("R")},
        {QStringLiteral("Tedarikçi"), K("T")}, {QStringLiteral("Distribütör"), K("D")}, {QStringLiteral("Bayi"), K("B")},
        {QStringLiteral("Filo"), K("F")},      {QStringLiteral("Sigorta Şirketi"), K("S")}, {QStringLiteral("Diğer"), K("Z")}};
    for (const auto& g : gruplar)
        CbCariGrup->addItem(g.first, g.second);
    etiketli(QStringLiteral("Cari Gruba Göre Filtre"), CbCariGrup);
    CbModel = new QComboBox(w);
    CbModel->setObjectName(QStringLiteral("CbModel"));
    CbModel->setEditable(true);
    // The empty first item lets the model filter be blank.
    CbModel->addItem(QString());
    CbModel->addItems(PaketModelleri(m_ctx.Database1));
    CbModel->installEventFilter(this);
    CbModel->lineEdit()->installEventFilter(this);
    etiketli(QStringLiteral("Modele Göre Filtre"), CbModel);
    CbTip = new QComboBox(w);
    CbTip->setObjectName(QStringLiteral("CbTip"));
    CbTip->addItem(QStringLiteral("Teknik Kampanya"), K("T"));
    CbTip->addItem(QStringLiteral("Bakım Paketi"), K("B"));
    CbTip->addItem(QStringLiteral("Servis Paketi"), K("S"));
    CbTip->addItem(QStringLiteral("Tümü"), QString());
    etiketli(QStringLiteral("Paket Tipi"), CbTip);
    CbSira = new QComboBox(w);
    CbSira->setObjectName(QStringLiteral("CbSira"));
    // listele casts the item index straight to PaketSirasi, so the items must stay in that enum's
    // order.
    CbSira->addItems({QStringLiteral("No"), QStringLiteral("Adı"), QStringLiteral("Tarih"), QStringLiteral("Model,Yıl")});
    etiketli(QStringLiteral("Sıralama Değiş"), CbSira);
    EdPaketNo = new QLineEdit(w);
    EdPaketNo->setObjectName(QStringLiteral("EdPaketNo"));
    etiketli(QStringLiteral("&PaketNo"), EdPaketNo);
    EdAdi = new QLineEdit(w);
    EdAdi->setObjectName(QStringLiteral("EdAdi"));
    etiketli(QStringLiteral("İşçilik Paketleri &Adı"), EdAdi);
    return w;
}

void TFormIPaketGor::kurDugmeler(QBoxLayout* alt)
{
    BtnYeni = paketDugmesi(this, "BtnYeni", QStringLiteral("&Yeni"));
    BtnKopya = paketDugmesi(this, "BtnKopya", QStringLiteral("Seçili Paketten Yeni"));
    BtnDuzelt = paketDugmesi(this, "BtnDuzelt", QStringLiteral("Gör/Düzelt"));
    BtnSil = paketDugmesi(this, "BtnSil", QStringLiteral("Si&l"));
    BtnFiyat = paketDugmesi(this, "BtnFiyat", QStringLiteral("Seçili Kaydın Parça ve İşçilik Fyt.larını Güncelle"));
    BtnTumFiyat = paketDugmesi(this, "BtnTumFiyat", QStringLiteral("Tüm Kayıtların Parça ve İşçilik Fyt.larını Güncelle"));
    CbYazim = new QComboBox(this);
    CbYazim->setObjectName(QStringLiteral("CbYazim"));
    CbYazim->setToolTip(QStringLiteral("Yazım Seçenekleri"));
    CbYazim->addItems({report::OutputPreview, report::OutputWord, report::OutputExcel, report::OutputText});
    BtnYazdir = paketDugmesi(this, "BtnYazdir", QStringLiteral("Ya&zdır"));
    BtnSec = paketDugmesi(this, "BtnSec", QStringLiteral("&Seç"));
    BtnKapat = paketDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    for (QPushButton* b : {BtnYeni, BtnKopya, BtnDuzelt, BtnSil, BtnFiyat, BtnTumFiyat})
        alt->addWidget(b);
    alt->addWidget(CbYazim);
    alt->addWidget(BtnYazdir);
    alt->addStretch(1);
    alt->addWidget(BtnSec);
    alt->addWidget(BtnKapat);
    // Seç shows only in chooser mode, that is, when a type letter was given.
    BtnSec->setVisible(!m_tipi.isEmpty());
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] { BtnYeniClick(); }));
    connect(BtnKopya, &QPushButton::clicked, this, Guarded([this] { BtnKopyaClick(); }));
    connect(BtnDuzelt, &QPushButton::clicked, this, Guarded([this] { BtnDuzeltClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnFiyat, &QPushButton::clicked, this, Guarded([this] { BtnFiyatClick(); }));
    connect(BtnTumFiyat, &QPushButton::clicked, this, Guarded([this] { BtnTumFiyatClick(); }));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] { BtnSecClick(); }));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded([this] { BtnYazdirClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

void TFormIPaketGor::listele()
{
    // The current package's number and type are taken before m_rows is replaced, so the same
    // package can be reselected afterwards.
    const int eski = satir();
    const double eskiNo = eski >= 0 ? m_rows[eski].value(K("IPNO")).toDouble() : -1;
    const QString eskiTip = eski >= 0 ? m_rows[eski].value(K("MERBAY")).toString() : QString();
    PaketFiltresi f{CbCariGrup->currentData().toString(), CbModel->currentText().trimmed(), CbTip->currentData().toString()};
    m_rows = PaketListesi(m_ctx.Database1, f, static_cast<PaketSirasi>(CbSira->currentIndex()));
    for (QVariantMap& r : m_rows) {
        // ARATOP is the amount less the discount: for example, TUTAR 1000 and ISK_TUT 100 give
        // 900.
        r[K("ARATOP")] = r.value(K("TUTAR")).toDouble() - r.value(K("ISK_TUT")).toDouble();
        r[K("TARIH")] = r.value(K("TARIH")).toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
        r[K("IPNO")] = QVariant(qint64(r.value(K("IPNO")).toDouble()));
    }
    // Signals are blocked while the grid refills, so currentCellChanged does not call detayGoster
    // for each step; it is called once at the end.
    Grid->blockSignals(true);
    // Read again in the order the window chose.
    SiralamayiBirak(Grid);
    paket::doldur(Grid, m_rows, kGorListe);
    Grid->blockSignals(false);
    // If the previous package is gone, the first row is selected. With an empty list no row is
    // selected, and detayGoster clears the lower grids and disables the row commands.
    if (!git(eskiNo, eskiTip) && !m_rows.isEmpty())
        Grid->selectRow(0);
    detayGoster();
}

// The number is compared exactly as a double, which holds because IPNO was stored as a whole
// number. An empty type takes the first row with that number.
bool TFormIPaketGor::git(double no, const QString& tip)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].value(K("IPNO")).toDouble() == no
            && (tip.isEmpty() || m_rows[i].value(K("MERBAY")).toString() == tip)) {
            Grid->selectRow(i);
            return true;
        }
    return false;
}

int TFormIPaketGor::satir() const
{
    const int r = Grid->currentRow();
    // Answers -1 when the grid has no current row or its row lies beyond m_rows.
    return r >= 0 && r < m_rows.size() ? r : -1;
}

void TFormIPaketGor::detayGoster()
{
    // BRUT is quantity (or, for labour, time) times unit price: for example, 4 × 25 gives 100.
    const int r = satir();
    QList<QVariantMap> parca, iscilik;
    if (r >= 0) {
        const double no = m_rows[r].value(K("IPNO")).toDouble();
        const QString tip = m_rows[r].value(K("MERBAY")).toString();
        parca = PaketParcalari(m_ctx.Database1, no, tip);
        iscilik = PaketIscilikleri(m_ctx.Database1, no, tip);
    }
    for (QVariantMap& p : parca)
        p[K("BRUT")] = p.value(K("MIKTAR")).toDouble() * p.value(K("BRFYT")).toDouble();
    for (QVariantMap& p : iscilik)
        p[K("BRUT")] = p.value(K("FRT_ZAMAN")).toDouble() * p.value(K("BRFYT")).toDouble();
    SiralamayiBirak(GridParca);
    SiralamayiBirak(GridIscilik);
    paket::doldur(GridParca, parca, kGorParca);
    paket::doldur(GridIscilik, iscilik, kGorIscilik);

    // Copy, edit, delete, price refresh, choose and print all need a selected package.
    const bool var = r >= 0;
    for (QPushButton* b : {BtnKopya, BtnDuzelt, BtnSil, BtnFiyat, BtnSec, BtnYazdir})
        b->setEnabled(var);
}

void TFormIPaketGor::BtnYeniClick()
{
    // A new package is always a dealer ("S") package. If the editor is cancelled it answers -1,
    // which git matches to no row, so listele's own selection stays.
    const double no = IPaketGir(m_ctx, K("S"), -1, this);
    listele();
    git(no, K("S"));
}

void TFormIPaketGor::BtnKopyaClick()
{
    const int r = satir();
    if (r < 0)
        return;
    const QString tip = m_rows[r].value(K("MERBAY")).toString();
    // A technical-campaign package cannot be copied.
    if (tip == QLatin1String("T")) {
        ShowWarning(QStringLiteral("Teknik Kampanya Kopyalanamaz"));
        return;
    }
    // KopyaPaketTipi passes the source type to IPaketGir's "Y" path. It is cleared on return and
    // also when the editor throws, so a later open does not copy by accident.
    KopyaPaketTipi = tip;
    double no = -1;
    try {
        no = IPaketGir(m_ctx, K("Y"), m_rows[r].value(K("IPNO")).toDouble(), this);
    } catch (...) {
        KopyaPaketTipi.clear();
        throw;
    }
    KopyaPaketTipi.clear();
    listele();
    git(no, K("S")); // a copy is the dealer's own package
}

void TFormIPaketGor::BtnDuzeltClick()
{
    const int r = satir();
    if (r < 0)
        return;
    const double no = m_rows[r].value(K("IPNO")).toDouble();
    const QString tip = m_rows[r].value(K("MERBAY")).toString();
    // The list is read again and the same package reselected even when the editor is cancelled.
    IPaketGir(m_ctx, tip, no, this);
    listele();
    git(no, tip);
}

void TFormIPaketGor::BtnSilClick()
{
    const int r = satir();
    if (r < 0)
        return;
    const QString tip = m_rows[r].value(K("MERBAY")).toString();
    // Only the dealer's own packages may be deleted; any other type gets the central-package
    // warning.
    if (tip != QLatin1String("S")) {
        ShowWarning(MerkezPaketMesaji());
        return;
    }
    // The confirmation's default answer is No.
    if (!AskYesNo(QStringLiteral("Kayıt Silinsin mi?"), MsgNo))
        return;
    IPaketSil(m_ctx.Database1, m_rows[r].value(K("IPNO")).toDouble(), tip);
    listele();
}

void TFormIPaketGor::BtnFiyatClick()
{
    const int r = satir();
    if (r < 0)
        return;
    const double no = m_rows[r].value(K("IPNO")).toDouble();
    const QString tip = m_rows[r].value(K("MERBAY")).toString();
    IPaketFiyatGuncelle(m_ctx.Database1, no, tip);
    // The number box shows the refreshed package's number as a whole number.
    EdPaketNo->setText(QString::number(no, 'f', 0));
    listele();
    git(no, tip);
}

void TFormIPaketGor::BtnTumFiyatClick()
{
    if (!AskYesNo(QStringLiteral("Tüm kayıtların fiyatları stok ve işçilik kartlarına göre güncellenecektir. Devam etmek "
                                 "istiyor musunuz?"),
                  MsgNo))
        return;
    // Each package is refreshed in its own transaction; the list is read again even after a failure.
    const QList<QVariantMap> rows = m_rows;
    // The destructor re-reads the list when the function leaves by any path, including an
    // exception that escapes the loop. Guard wraps that re-read.
    struct Yenile {
        TFormIPaketGor* f;
        ~Yenile() { Guard([this] { f->listele(); }); }
    } yenile{this};
    // A package that cannot be refreshed does not stop the others; the skipped ones are named at the end.
    QStringList atlanan;
    for (const QVariantMap& r : rows) {
        const double no = r.value(K("IPNO")).toDouble();
        try {
            IPaketFiyatGuncelle(m_ctx.Database1, no, r.value(K("MERBAY")).toString());
        } catch (const IslemReddi& e) {
            atlanan << QStringLiteral("%1: %2").arg(QString::number(no, 'f', 0), e.text());
        } catch (const std::exception&) {
            atlanan << QStringLiteral("%1: %2").arg(QString::number(no, 'f', 0), FailureText(std::current_exception()));
        }
    }
    if (!atlanan.isEmpty())
        ShowWarning(QStringLiteral("Fiyatları güncellenemeyen paketler:\n") + atlanan.join(QLatin1Char('\n')));
}

void TFormIPaketGor::BtnSecClick()
{
    const int r = satir();
    if (r < 0)
        return;
    // The chosen number and type are kept in SEC and CRP for IPaketSec to read after the dialog
    // closes.
    SEC = m_rows[r].value(K("IPNO")).toDouble();
    CRP = m_rows[r].value(K("MERBAY")).toString();
    accept();
}

void TFormIPaketGor::BtnYazdirClick()
{
    const int r = satir();
    if (r < 0)
        return;
    report::Report rep = PaketRaporu(m_ctx.Database1, m_rows[r].value(K("IPNO")).toDouble(), m_rows[r].value(K("MERBAY")).toString());
    // The output kind is the text currently chosen in CbYazim.
    report::RaporCikti(m_ctx.Database1, rep, QString(), CbYazim->currentText());
}

// SipNo stays -1 and SipCari empty unless the dialog is accepted. SaseNo is left empty, and
// KampanyaPaketNo is reset only on a choice.
TypeAracSip IPaketSec(SessionContext& ctx, const QString& model, const QString& grup, const QString& harf, QWidget* owner)
{
    TypeAracSip s;
    TFormIPaketGor f(ctx, model, grup, harf, owner);
    if (RunModal(f) == QDialog::Accepted) {
        s.SipNo = f.SEC;
        s.SipCari = f.CRP;
        KampanyaPaketNo = -1;
    }
    return s;
}

} // namespace tornaly::workshop
