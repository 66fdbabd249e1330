/*
 * A dialog that lists a warehouse's parts with their label counts in an editable grid, writes the
 * edits back, runs the bulk count operations and prints labels. Edited rows are collected in
 * m_degisen from itemChanged; the m_dolduruluyor flag keeps the code's own cell writes out of it.
 * BtnKaydetClick saves or discards those edits, and it runs before every reload, bulk operation,
 * print and close, so the grid never drops unsaved edits silently. listele stores the condition
 * and refills the grid through doldur. Each bulk operation ends by listing the pending labels.
 */
#include "stock/labels/BarKodForm.h"
#include "controls/KolonUzunlugu.h"
#include "controls/DegisiklikSorusu.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"

#include "export/TableExport.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "report/RaporCikti.h"
#include "report/ReportDesigner.h"
#include "report/ReportEngine.h"
#include "util/FormHelpers.h"
#include "util/Utf8.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include "services/ProgramHooks.h"

namespace tornaly::stock {

using text::S;

namespace {

// The purchase-picker hook is fetched once into a static reference. It stays empty until
// SetAlisSecici fills it, and while it is empty BtnAlisFatSecClick refuses to run.
AlisSeciciFn& alisSecici()
{
    static AlisSeciciFn& f = NewProgramHook<AlisSeciciFn>();
    return f;
}

// Columns of the grid, in the list statement's order.
enum Kolon { KStokNo, KKod, KAd, KBirim, KEtiket, KMiktar, KRaf, KBarkod, KDepo, KSayi };

} // namespace

void SetAlisSecici(AlisSeciciFn secici) { alisSecici() = std::move(secici); }

TFormBarKod::TFormBarKod(SessionContext& ctx, QWidget* parent)
    : DuzenlemeDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormBarKod"));
    setWindowTitle(S("Ürün Barkod Etiketi Yazdır"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(kurUst());
    ana->addWidget(kurSiralar());
    Grid = new QTableWidget(this);
    Grid->setObjectName(S("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setColumnCount(KSayi);
    Grid->setHorizontalHeaderLabels({S("Stok No"), S("Stok Kodu"), S("Stok Adı"), S("Birimi"), S("Etiket Adet"),
                                     S("Miktar"), S("Raf Yeri"), S("Barkodu"), S("Depo")});
    Grid->setColumnHidden(KDepo, true);
    // The shelf typed takes no more than its column holds.
    KolonaSigdir(Grid, KRaf, m_db, S("STOKMIK"), S("RAF_YERI"));
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(KAd, QHeaderView::Stretch);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* excel = new QAction(S("Excele Aktar"), Grid);
    excel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Grid->addAction(excel);
    connect(excel, &QAction::triggered, this, Guarded([this] { GridExport(S("E"), Grid, true); }));
    // itemChanged also fires for text the code sets itself, so rows are recorded only when the
    // grid is not being filled or written back.
    connect(Grid, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* it) {
                if (!m_dolduruluyor)
                    m_degisen.insert(it->row());
            }));
    // The rows edited since the last write follow the rows a header sorts.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) {
        QSet<int> degisen;
        for (int r = 0; r < eskiSira.size(); ++r)
            if (m_degisen.contains(eskiSira.at(r)))
                degisen.insert(r);
        m_degisen = degisen;
    });
    ana->addWidget(Grid, 1);
    auto* dugmeler = new QHBoxLayout;
    kurDugmeler(dugmeler);
    ana->addLayout(dugmeler);
    resize(1150, 600);
    // The first list has no condition. Its save step returns at once because nothing has been
    // edited yet.
    Guard([this] { listele({}); });
}

QWidget* TFormBarKod::kurUst()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(S("Depo"), w));
    CmbDepo = new QComboBox(w);
    CmbDepo->setObjectName(S("CmbDepo"));
    // The warehouse picks the parts listed; their counts are written on every way out.
    KayittanBagimsiz(CmbDepo);
    Query q(m_db, S("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
    q.exec();
    while (q.next())
        CmbDepo->addItem(q.str(S("DEPO_KODU")) + S(" - ") + q.str(S("DEPO_ADI")), q.str(S("DEPO_KODU")));
    h->addWidget(CmbDepo);
    // Enter in an empty box lists the whole warehouse. Otherwise it lists by that box's kind of
    // start-of-text condition. The box pointer is copied into kutu because e refers to the member
    // that is being assigned.
    auto arama = [&](QLineEdit*& e, const char* ad, const char* baslik, EtiketKosulu::Tur tur) {
        h->addWidget(new QLabel(S(baslik), w));
        e = new QLineEdit(w);
        e->setObjectName(S(ad));
        KayittanBagimsiz(e);
        h->addWidget(e);
        QLineEdit* kutu = e;
        connect(e, &QLineEdit::returnPressed, this, Guarded([this, kutu, tur] {
                    const QString t = kutu->text().trimmed();
                    listele(t.isEmpty() ? EtiketKosulu{} : EtiketKosulu{tur, t});
                }));
    };
    arama(EditStokKod, "EditStokKod", "Stok Kod", EtiketKosulu::StokKod);
    arama(EditStokAdi, "EditStokAdi", "Stok Adı", EtiketKosulu::StokAdi);
    arama(EditRafYeri, "EditRafYeri", "Raf Yeri", EtiketKosulu::RafYeri);
    ChkOtomatikSakla = new QCheckBox(S("Otomatik Sakla"), w);
    ChkOtomatikSakla->setObjectName(S("ChkOtomatikSakla"));
    ChkOtomatikSakla->setChecked(true);
    h->addWidget(ChkOtomatikSakla);
    // A new warehouse re-lists the rows under the current condition.
    connect(CmbDepo, &QComboBox::currentIndexChanged, this, Guarded([this](int) { listele(m_kosul); }));
    return w;
}

QWidget* TFormBarKod::kurSiralar()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // Button ids 0 to 3 follow the EtiketSirasi order, which lets sira() cast the checked id
    // directly. Both groups start at "Raf Yeri", and a click in either group re-lists the rows.
    auto grup = [&](QButtonGroup*& g, const char* ad, const char* baslik) {
        auto* kutu = new QGroupBox(S(baslik), w);
        kutu->setObjectName(S(ad));
        auto* l = new QHBoxLayout(kutu);
        g = new QButtonGroup(kutu);
        const char* secenekler[] = {"Raf Yeri", "Stok Kod", "Stok Adı", "Barkodu"};
        for (int i = 0; i < 4; ++i) {
            auto* r = new QRadioButton(S(secenekler[i]), kutu);
            g->addButton(r, i);
            l->addWidget(r);
        }
        g->button(0)->setChecked(true);
        h->addWidget(kutu);
        connect(g, &QButtonGroup::idClicked, this, Guarded([this](int) { listele(m_kosul); }));
    };
    grup(RgListeSira, "RgListeSira", "  Arama Liste Sıralaması  ");
    grup(RgBaskiSira, "RgBaskiSira", "  Baskı Etiket Döküm Sıralaması  ");
    h->addStretch(1);
    return w;
}

void TFormBarKod::kurDugmeler(QBoxLayout* lay)
{
    using F = TFormBarKod;
    const FormKomutu<F> komutlar[] = {
        {&F::BtnKaydet, "BtnKaydet", "&Kaydet", {}, {}, &F::BtnKaydetClick},
        {&F::BtnAdetleriSil, "BtnAdetleriSil", "Adetleri Sil", {}, {}, &F::BtnAdetleriSilClick},
        {&F::BtnAlisFatSec, "BtnAlisFatSec", "Alış Fat. Seç", {}, {}, &F::BtnAlisFatSecClick},
        {&F::BtnEtiketlenecek, "BtnEtiketlenecek", "Etiketlenecek Stokları Göster", {}, {}, &F::BtnEtiketlenecekClick},
        {&F::BtnStokMiktarina, "BtnStokMiktarina", "Stok Miktarına Eşitle", {}, {}, &F::BtnStokMiktarinaClick},
        {&F::BtnTumunuBas, "BtnTumunuBas", "Tüm Etiketleri Bas", {}, {}, &F::BtnTumunuBasClick},
        {&F::BtnSecilenleriBas, "BtnSecilenleriBas", "Seçilen Etiketleri Bas", {}, {}, &F::BtnSecilenleriBasClick},
        {&F::BtnEtiketTasarla, "BtnEtiketTasarla", "Etiket Tasarla", {}, {}, &F::BtnEtiketTasarlaClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, lay);
    const QString ipucu = S("Basılacak bütün etiketleri görmek için \"Etiketlenecek Stokları Göster\" düğmesini kullanınız.");
    BtnTumunuBas->setToolTip(ipucu);
    BtnSecilenleriBas->setToolTip(ipucu);
    lay->addStretch(1);
    // Close is added outside the command table, after the stretch.
    BtnKapat = KomutDugmesi(this, lay, "BtnKapat", S("K&apat"));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
}

QString TFormBarKod::depo() const { return CmbDepo->currentData().toString(); }

// checkedId is -1 when no button is checked; qMax turns that into 0, which is RafYeri.
EtiketSirasi TFormBarKod::sira(const QButtonGroup* g) const
{
    return static_cast<EtiketSirasi>(qMax(0, g->checkedId()));
}

// Edits are saved before the rows are replaced; otherwise m_degisen would point at rows of the new
// list.
void TFormBarKod::listele(const EtiketKosulu& kosul)
{
    BtnKaydetClick();
    m_kosul = kosul;
    doldur();
}

// Only the count, shelf and barcode cells stay editable. Each item keeps its raw value under
// UserRole, which the discard path restores and from which STOK_NO is read.
void TFormBarKod::doldur()
{
    m_dolduruluyor = true;
    SiralamayiBirak(Grid);
    Grid->setRowCount(0);
    m_degisen.clear();
    const SqlText t = EtiketListesiSorgusu(m_db.dialect(), depo(), m_kosul, sira(RgListeSira));
    Query q(m_db, t.text());
    q.bindAll(t.binds).exec();
    int r = 0;
    while (q.next()) {
        Grid->insertRow(r);
        for (int c = 0; c < KSayi; ++c) {
            const QVariant v = q.value(c);
            auto* it = new QTableWidgetItem(c == KMiktar || c == KStokNo ? DisplayText(v, true) : v.toString());
            if (c != KEtiket && c != KRaf && c != KBarkod)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            it->setData(Qt::UserRole, v);
            if (c == KStokNo || c == KEtiket || c == KMiktar)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, it);
        }
        ++r;
    }
    Grid->resizeColumnsToContents();
    m_dolduruluyor = false;
}

void TFormBarKod::BtnKaydetClick()
{
    if (m_degisen.isEmpty())
        return;
    // When saving is off, anything but "Yes" discards the edits.
    if (!ChkOtomatikSakla->isChecked() && AskYesNoCancel(S("Girişleri Saklamak İstiyor musunuz?")) != MsgYes) {
        // The discarded entries leave the list: its rows show what is stored.
        m_dolduruluyor = true;
        for (const int r : std::as_const(m_degisen))
            for (const int c : {int(KEtiket), int(KRaf), int(KBarkod)})
                Grid->item(r, c)->setText(Grid->item(r, c)->data(Qt::UserRole).toString());
        m_dolduruluyor = false;
        m_degisen.clear();
        return;
    }
    QList<EtiketDuzeltmesi> satirlar;
    for (const int r : std::as_const(m_degisen)) {
        EtiketDuzeltmesi d;
        d.STOK_NO = Grid->item(r, KStokNo)->data(Qt::UserRole).toDouble();
        d.STOK_KOD_NO = Grid->item(r, KKod)->text();
        d.RAF_YERI = Grid->item(r, KRaf)->text().trimmed();
        d.BARKOD = Grid->item(r, KBarkod)->text().trimmed();
        bool ok = false;
        // Empty text gives 0 and is allowed. " 05 " gives 5. Any other non-number stops the save
        // before anything is written.
        d.ETIKET = Grid->item(r, KEtiket)->text().trimmed().toInt(&ok);
        if (!ok && !Grid->item(r, KEtiket)->text().trimmed().isEmpty())
            throw IslemReddi(S("Etiket Adet bir tam sayı olmalıdır: %1").arg(Grid->item(r, KEtiket)->text()));
        satirlar << d;
    }
    EtiketDuzeltmeleriniYaz(m_db, depo(), satirlar);
    // What was written is what the rows stand for now.
    m_dolduruluyor = true;
    int i = 0;
    // This loop walks the unchanged set in the same order as the loop that built satirlar, so
    // index i matches row r.
    for (const int r : std::as_const(m_degisen)) {
        const EtiketDuzeltmesi& d = satirlar.at(i++);
        const std::pair<int, QVariant> yazilan[] = {
            {KEtiket, d.ETIKET}, {KRaf, d.RAF_YERI}, {KBarkod, d.BARKOD}};
        for (const auto& [c, v] : yazilan) {
            // The row shows the figure stored, not the text typed (" 05 ", "A-9 ").
            Grid->item(r, c)->setData(Qt::UserRole, v);
            Grid->item(r, c)->setText(v.toString());
        }
    }
    m_dolduruluyor = false;
    m_degisen.clear();
}

void TFormBarKod::BtnEtiketlenecekClick() { listele({EtiketKosulu::Bekleyen, {}}); }

// Counts are cleared for the rows of the current condition. The pending list shown afterwards no
// longer contains them.
void TFormBarKod::BtnAdetleriSilClick()
{
    BtnKaydetClick();
    if (!AskYesNo(S("Listedeki Etiket Adetleri Silinsin mi?")))
        return;
    EtiketAdetleriniSil(m_db, depo(), m_kosul);
    BtnEtiketlenecekClick();
}

void TFormBarKod::BtnStokMiktarinaClick()
{
    // This operation needs a warehouse.
    if (depo().isEmpty()) {
        ShowInfo(S("Lütfen bir depo seçiniz."));
        return;
    }
    BtnKaydetClick();
    if (!AskYesNo(S("Listedeki Etiket Adetleri Stok Miktarına Eşitlensin mi?")))
        return;
    EtiketleriStokMiktarinaEsitle(m_db, depo());
    BtnEtiketlenecekClick();
}

void TFormBarKod::BtnAlisFatSecClick()
{
    if (!alisSecici())
        throw IslemReddi(S("Alış faturası seçilemiyor: alış faturaları bu programda kurulu değil."));
    // The picker's number is used only when it is positive; zero or less means no purchase was
    // chosen.
    const double no = alisSecici()(m_ctx, this);
    if (no > 0)
        alisFaturasindan(no);
}

void TFormBarKod::alisFaturasindan(double alisNo)
{
    BtnKaydetClick();
    EtiketleriAlistanAl(m_db, alisNo);
    BtnEtiketlenecekClick();
}

void TFormBarKod::BtnTumunuBasClick() { bas(false); }
void TFormBarKod::BtnSecilenleriBasClick() { bas(true); }

void TFormBarKod::bas(bool secilenler)
{
    // The skip count is asked first. Cancel or a non-number gives 0 skipped positions.
    const std::optional<QString> yazilan = Messages().askText(
        S("Atlanacak etiket sayısı"), S("İlk sayfa başından atlanacak etiket sayısını giriniz."), QString());
    EtiketBaskisi b;
    b.depo = depo();
    b.atla = AtlanacakEtiket(yazilan.value_or(QString()));
    b.sira = sira(RgBaskiSira);
    // Printing all re-lists the pending labels, after saving, so "all rows" means every pending
    // label. Printing selected rows keeps the current list and only saves.
    if (!secilenler)
        BtnEtiketlenecekClick();
    else
        BtnKaydetClick();
    QList<int> satirlar;
    if (secilenler) {
        for (const QModelIndex& i : Grid->selectionModel()->selectedRows())
            satirlar << i.row();
        std::sort(satirlar.begin(), satirlar.end());
    } else {
        for (int r = 0; r < Grid->rowCount(); ++r)
            satirlar << r;
    }
    for (const int r : satirlar) {
        // A count cell that is no number reads as 0. A selected row with count 0 still prints one
        // label.
        const int adet = Grid->item(r, KEtiket)->text().toInt();
        b.adetler << qMakePair(Grid->item(r, KStokNo)->data(Qt::UserRole).toDouble(),
                               secilenler && adet == 0 ? 1 : adet);
    }
    QString neden;
    // neden is set when a stored design was passed over. The warning is shown, and the preview
    // still opens.
    report::Report rapor = EtiketRaporu(m_db, EtiketSatirlari(m_db, b), &neden);
    if (!neden.isEmpty())
        ShowWarning(neden);
    report::OutputDocument(report::Render(rapor), report::OutputPreview);
}

void TFormBarKod::BtnEtiketTasarlaClick() { report::RaporTasarla(m_db, EtiketSablonu, this); }

// Pending edits are saved or discarded before close, and closing is always allowed.
bool TFormBarKod::kapanisSorusu()
{
    BtnKaydetClick();
    return true;
}

// Keeps one instance: an open form named FormBarKod is brought forward and reused. owner is used
// only when a new form is created.
TFormBarKod* BarKodFormuAc(SessionContext& ctx, QWidget* owner)
{
    auto* f = qobject_cast<TFormBarKod*>(FindFormByName(S("FormBarKod")));
    if (!f)
        f = new TFormBarKod(ctx, owner);
    BringForward(f);
    return f;
}

} // namespace tornaly::stock
