/*
 * Runs the dispositions window of one work order: the document `Belge` is loaded by `DispozYukle`
 * in `isemriniac`, its parts and labour lines are shown in two grids, and every typed cell goes
 * through `parcaDuzenlendi` or `iscilikDuzenlendi`, which apply the rule functions
 * (`DispozParcaKontrol`, `IscilikSatirKontrol`) before the document takes the line. Each change
 * calls `editmodayarla(true)` and then `goster`, which redraws the grids and totals and, through
 * `isemridurum`, enables the commands for the order's state. `m_frt` holds the labour search
 * results behind `GridFrt`, `m_personel` maps personnel codes to names for the mechanic column and
 * the person check, and `m_serNot`/`m_serNotSase` track the vehicle note. "Sakla" saves through
 * `DispozKaydet`, and "Vazgeç", the invoice, the claim and the parts issue all reload through
 * `isemriniac`, which is also the only place that leaves edit mode with the lines reread.
 */
#include "workshop/common/RowValues.h"
#include "controls/KolonUzunlugu.h"
#include "controls/DegisiklikSorusu.h"
#include "connection/DialogRunner.h"
#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "controls/SayiAlani.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "util/WebPages.h"
#include "context/OzelFirma.h"
#include "workshop/attendance/forms/BakCihazdanGelen.h"
#include "personnel/PersonBr.h"

#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "workshop/common/IsEmriSatirlari.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "stock/search/SatirArama.h"
#include "workshop/campaigns/forms/DispozKampanya.h"
#include "workshop/labour/Frt.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/labour/forms/SecFrt.h"
#include "stock/labour/ParcayaGoreAriza.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/prints/DispozYaz.h"
#include "workshop/prints/IsEmriSablon.h"
#include "workshop/prints/IsEmriYaz.h"
#include "workshop/workorders/forms/IEBr.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "dm/LookupLists.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportDesigner.h"
#include "services/TeklifSecici.h"
#include "workshop/workorders/WorkOrders.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>
#include <optional>

namespace tornaly::workshop {

namespace {
using rowvals::K;
// Makes a push button owned by `parent` and gives it the Latin-1 object name the form's other
// widgets also carry.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
using rowvals::para;
using rowvals::sayi;
// Quantities, times and rates: two decimals in every working year; the
// labour's count a whole number (its decimals when one is typed).
constexpr KolonKurali kDispozSayi{.bicim = rowvals::kSayiBicimi, .sifirGorunur = true};
// The same number format as `kDispozSayi`, but the column takes no typing; quantities and VAT are
// shown, never typed, on this form.
constexpr KolonKurali kDispozSaltSayi{.salt = true, .bicim = rowvals::kSayiBicimi, .sifirGorunur = true};
constexpr KolonKurali kDispozAdet{.bicim = ",0.##", .sifirGorunur = true};

// The parts grid. The clerk's rights open the name and the price for typing
// (kolonayarla).
const SatirKolonu<QVariantMap> kDispozParcaKolonlari[] = {
    {TFormDispoz::KP_SIRANO, "S.No", KayitAlani{"SIRANO"}, {.salt = true}},
    {TFormDispoz::KP_STOK_KOD_NO, "Parça Kod", KayitAlani{"STOK_KOD_NO"}, {.salt = true}},
    {TFormDispoz::KP_YEDEK_P_ADI, "Parça Adı", KayitAlani{"YEDEK_P_ADI"}, {.uzunluk = 60, .salt = true, .enAzGenislik = 260}},
    {TFormDispoz::KP_STOK_MIKTAR, "Miktar", KayitAlani{"STOK_MIKTAR", true}, kDispozSaltSayi},
    {TFormDispoz::KP_VERILEN_MIKTAR, "T.Çıkan", KayitAlani{"VERILEN_MIKTAR", true}, kDispozSaltSayi},
    {TFormDispoz::KP_STOK_FIYATI, "Fiyat", KayitAlani{"STOK_FIYATI", true}, {.salt = true, .sifirGorunur = true}},
    {TFormDispoz::KP_ISK_ORAN, "İsk%", KayitAlani{"ISK_ORAN", true}, kDispozSayi},
    {TFormDispoz::KP_TUTAR, "Tutar",
     KayitAlani{"TUTAR", true, [](const QVariantMap& s) -> QVariant { return ParcaTutarHesapla(s).TUTAR; }}, {.sifirGorunur = true}},
    {TFormDispoz::KP_KDV, "KDV", KayitAlani{"KDV", true}, kDispozSaltSayi},
    {TFormDispoz::KP_ISKLU_KDVLI_TUTAR, "İsk.lu Kdv.li Tutar",
     KayitAlani{"IskluKdvliTutar", true,
                [](const QVariantMap& s) -> QVariant { return ParcaTutarHesapla(s).IskluKdvliTutar; }}, {.sifirGorunur = true}},
    {TFormDispoz::KP_ARIZA_KODU, "İşçilik Kodu", KayitAlani{"ARIZA_KODU"}, {.salt = true}},
    {TFormDispoz::KP_EXP, "Exp/R.", KayitAlani{"EXP"}},
    {TFormDispoz::KP_PER_KOD, "Personel", KayitAlani{"PER_KOD"}},
    {TFormDispoz::KP_ISLEM_ACIKLAMASI, "Açıklama", KayitAlani{"ISLEM_ACIKLAMASI"}},
    {TFormDispoz::KP_GRUP_DEGER, "Grup Değer", KayitAlani{"GRUP_DEGER"}},
};

// The labour grid; the mechanic's name comes from the personnel list.
SatirKolonlari<QVariantMap> iscilikKolonlari(const QHash<QString, QString>& personel)
{
    // The labour columns are built per form, because the mechanic's name column reads the form's
    // personnel hash through a captured reference; the hash must outlive the columns, and any code
    // added to it later (picker, reload) shows at the next redraw.
    const SatirKolonu<QVariantMap> kolonlar[] = {
        {TFormDispoz::KI_SIRANO, "S.No", KayitAlani{"SIRANO"}, {.salt = true}},
        {TFormDispoz::KI_ARIZA_KODU, "İşçilik Kodu", KayitAlani{"ARIZA_KODU"}, {.salt = true}},
        {TFormDispoz::KI_ARIZA_ADI, "İşçilik Adı", KayitAlani{"ARIZA_ADI"}, {.uzunluk = 45, .salt = true, .enAzGenislik = 260}},
        {TFormDispoz::KI_SURE, "Süre", KayitAlani{"SURE", true}, kDispozSayi},
        {TFormDispoz::KI_QTY, "Adet", KayitAlani{"QTY", true}, kDispozAdet},
        {TFormDispoz::KI_ISCILIK_B_FIYATI, "Birim Fiyat", KayitAlani{"ISCILIK_B_FIYATI", true}, {.salt = true, .sifirGorunur = true}},
        {TFormDispoz::KI_TOPLAM, "Toplam", KayitAlani{"TOPLAM", true}, {.salt = true, .sifirGorunur = true}},
        {TFormDispoz::KI_ISK_ORAN, "İsk%", KayitAlani{"ISK_ORAN", true}, kDispozSayi},
        {TFormDispoz::KI_KDV, "KDV", KayitAlani{"KDV", true}, kDispozSaltSayi},
        {TFormDispoz::KI_ISKLU_KDVLI_TUTAR, "İsk.lu Kdv.li Tutar",
         KayitAlani{"IskluKdvliTutar", true,
                    [](const QVariantMap& s) -> QVariant { return IscilikTutarHesapla(s).IskluKdvliTutar; }}, {.sifirGorunur = true}},
        {TFormDispoz::KI_ONARAN_KISI, "Onaran", KayitAlani{"ONARAN_KISI"}, {.salt = true}},
        {TFormDispoz::KI_PERSONEL_ADI, "Personel Adı",
         KayitAlani{"PersonelAdi", false,
                    [&personel](const QVariantMap& s) -> QVariant {
                        // The code is trimmed before the lookup, so a padded stored code still
                        // finds its name; a code missing from the list shows an empty name.
                        return personel.value(s.value(K("ONARAN_KISI")).toString().trimmed());
                    }}},
        {TFormDispoz::KI_A_T, "A/T", KayitAlani{"A_T"}},
        {TFormDispoz::KI_EXP, "Exp/R.", KayitAlani{"EXP"}},
        {TFormDispoz::KI_ARIZA, "Açıklama", KayitAlani{"ARIZA"}},
    };
    return SatirKolonlari<QVariantMap>(kolonlar);
}
// Asks Yes/No under the normal cursor; once the answer is yes the wait
// cursor goes up in `bekle` for the work that follows it.
Soru EvetseBekle(std::optional<WaitCursor>& bekle)
{
    // The lambda holds `bekle` by reference, so the caller's optional must live at least as long
    // as the question is used; callers declare it in the same block as the call.
    return [&bekle](const QString& text) {
        if (!AskYesNo(text))
            return false;
        // Only a yes puts up the cursor, so the question itself is asked under the normal cursor;
        // the cursor object lives in the caller's optional and ends with the caller's block.
        bekle.emplace();
        return true;
    };
}

} // namespace

// Builds the window in order: header strip, campaign panel, vehicle note with quote and claim row,
// then a vertical splitter of parts grid, labour search and labour grid, then totals, notes panel
// and commands; no work order is loaded here, `isemriniac` does that.
TFormDispoz::TFormDispoz(SessionContext& ctx, QWidget* parent)
    : IsEmriBelgeFormu("FormDispoz", QStringLiteral("Müşteri Talimatları"), parent), m_ctx(ctx), m_db(ctx.Database1),
      m_parcaKolonlari(kDispozParcaKolonlari), m_iscilikKolonlari(iscilikKolonlari(m_personel))
{
    // While the work order is being edited the window stays: save or cancel first.
    kapanisKurali(Kapanis::Uyarir, QStringLiteral("Değişikliği Saklayın yada İptal Ediniz!"));
    isEmriSeridi({"Aranan İş &Emri", "Edit2", "BitBtn6", "Seç-F4", "Label10"}, Edit2, BitBtn6, LblBaslik, Label10);
    // `LabelFat` later shows the invoiced notice loaded from SERFAT in `isemriniac`; `LblTip`
    // shows the work order's type text from `DispozTipMetni`.
    LabelFat = toplamEtiketi("LabelFat");
    LabelFat->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LblTip = toplamEtiketi("LblTip");
    QVBoxLayout* lay = ust();
    PnlTeknikKampanya = new TeknikKampanyaPaneli(m_ctx, this);
    lay->addWidget(PnlTeknikKampanya);
    auto* ust2 = new QHBoxLayout;
    ust2->addWidget(kurServisNotu(), 1);
    ust2->addWidget(kurTeklifVeGaranti());
    lay->addLayout(ust2);

    auto* split = new QSplitter(Qt::Vertical, this);
    // The parts grid is tied to table ISEAYRIN and its three text columns, which are the typed
    // text fields of a parts line.
    GridParca = isEmriGridiKur("GridParca", m_parcaKolonlari, split, m_db, QStringLiteral("ISEAYRIN"),
                               {QStringLiteral("YEDEK_P_ADI"), QStringLiteral("PER_KOD"),
                                QStringLiteral("ISLEM_ACIKLAMASI")});
    auto* orta = new QWidget(split);
    auto* ol = new QHBoxLayout(orta);
    ol->setContentsMargins(0, 0, 0, 0);
    auto* arama = new QGroupBox(QStringLiteral("İşçilik Arama"), orta);
    auto* al = new QGridLayout(arama);
    al->addWidget(new QLabel(QStringLiteral("İşçilik Kod Ara"), arama), 0, 0);
    EditFRT = new QLineEdit(arama);
    EditFRT->setObjectName(QStringLiteral("EditFRT"));
    al->addWidget(EditFRT, 0, 1);
    al->addWidget(new QLabel(QStringLiteral("İşçilik Ad Ara"), arama), 0, 2);
    Edit1 = new QLineEdit(arama);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    KayittanBagimsiz(EditFRT);
    // Like the print tick box further down, the two labour search boxes are kept apart from the
    // record, so searching does not count as a change to the work order.
    KayittanBagimsiz(Edit1);
    al->addWidget(Edit1, 0, 3);
    BtnDisKatalog = button(arama, "BtnDisKatalog", QStringLiteral("Yeni İşçilik kartı"));
    al->addWidget(BtnDisKatalog, 0, 4);
    GridFrt = new QTableWidget(arama);
    GridFrt->setObjectName(QStringLiteral("GridFrt"));
    // The 13 headings match, in order, the 13 fields `iscilikListele` fills; index 3 is the time,
    // 4 and 5 the prices and the last the VAT, and the formatting there depends on this order.
    GridFrt->setColumnCount(13);
    GridFrt->setHorizontalHeaderLabels({QStringLiteral("RTT Kodu"), QStringLiteral("RTT Adı"), QStringLiteral("Model"),
                                        QStringLiteral("Süre"), QStringLiteral("Birim Fiyat"),
                                        QStringLiteral("Birim Fiyat Döviz"), QStringLiteral("Döviz Kodu"),
                                        QStringLiteral("Grup"), QStringLiteral("Alt Grup"), QStringLiteral("KBMY"),
                                        QStringLiteral("Önc.İşçilik"), QStringLiteral("Alternatif Kod"),
                                        QStringLiteral("KDV")});
    GridFrt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridFrt->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFrt->verticalHeader()->setVisible(false);
    // The headings fit before the first search fills the grid.
    GridFrt->resizeColumnsToContents();
    // The name column takes the spare width; the others keep the width of their contents.
    GridFrt->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // A sort on the grid reorders `m_frt` the same way, so grid row r stays `m_frt.at(r)`;
    // `FRTEkle`, the card button and the detail panel all index `m_frt` by the grid's current row.
    SiralanabilirYap(GridFrt, [this](const QList<int>& eskiSira) { SirayaKoy(m_frt, eskiSira); });
    al->addWidget(GridFrt, 1, 0, 1, 5);
    BtnIscilikKarti = button(arama, "BtnIscilikKarti", QStringLiteral("İşçilik Kartı"));
    al->addWidget(BtnIscilikKarti, 0, 5);
    al->addWidget(kurIscilikDetayi(), 1, 5);
    ol->addWidget(arama, 1);

    GridIscilik = isEmriGridiKur("GridIscilik", m_iscilikKolonlari, split, m_db, QStringLiteral("ISCILIK"),
                                 {QStringLiteral("ARIZA")});
    // The marks are read into their letters: the text typed is never cut.
    KodKolonunaBagla(GridParca, KP_EXP, QStringLiteral("ISEAYRIN"), QStringLiteral("EXP"), {QStringLiteral("E")});
    // The labour line's A/T column takes A or T; its keys are filtered in `expTusu` as well.
    KodKolonunaBagla(GridIscilik, KI_A_T, QStringLiteral("ISCILIK"), QStringLiteral("A_T"),
                     {QStringLiteral("A"), QStringLiteral("T")});
    // The labour line's EXP column takes E or R, while the parts line's above takes only E.
    KodKolonunaBagla(GridIscilik, KI_EXP, QStringLiteral("ISCILIK"), QStringLiteral("EXP"),
                     {QStringLiteral("E"), QStringLiteral("R")});
    // Start heights of the parts grid, the labour search and the labour grid.
    split->setSizes({260, 190, 300});
    govde()->addWidget(split, 1);

    LblToplam = new QLabel(this);
    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    auto* toplamSatiri = new QHBoxLayout;
    toplamSatiri->addWidget(LblToplam, 1);
    toplamSatiri->addWidget(new QLabel(QStringLiteral("Ana Depo Rafı :"), this));
    // Filled from the current parts line's stock number whenever the parts grid's current cell
    // moves.
    LblMerkezRafi = new QLabel(this);
    LblMerkezRafi->setObjectName(QStringLiteral("LblMerkezRafi"));
    toplamSatiri->addWidget(LblMerkezRafi);
    govde()->addLayout(toplamSatiri);
    govde()->addWidget(kurNotPaneli());
    kurKomutlar();

    // Every handler is wrapped in `Guarded`, which the rest of the form relies on to turn a
    // refusal thrown by the rule functions into a message instead of leaving the slot.
    connect(BitBtn6, &QPushButton::clicked, this, Guarded([this] { BitBtn6Click(); }));
    connect(BtnDisKatalog, &QPushButton::clicked, this, Guarded([this] { BtnDisKatalogClick(); }));
    connect(Edit2, &QLineEdit::returnPressed, this, Guarded([this] { Edit2KeyPress(); }));
    // The KM reset tick is kept as a pending header change (1 or 0), not written at once; `goster`
    // reads it back with the stored value as its fallback, and the save writes it.
    connect(cbKmReset, &QCheckBox::clicked, this, Guarded([this](bool on) {
        Belge.baslikDegisiklikleri.insert(K("KM_RESET"), on ? 1 : 0);
        editmodayarla(true);
    }));
    auto kisayol = [this](const QKeySequence& k, std::function<void()> f) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, Guarded(std::move(f)));
    };
    // F4 only works while the pick button is enabled; `editmodayarla` disables it during edits, so
    // another work order cannot be loaded over unsaved lines.
    kisayol(QKeySequence(Qt::Key_F4), [this] { if (BitBtn6->isEnabled()) BitBtn6Click(); });
    // "Vazgeç" (Ctrl+Z) while lines are being changed, also from a field that
    // would take the key to undo its typing; "Çıkış " (F10) closes the window.
    PencereKisayolu(BitBtn1, QKeySequence(Qt::CTRL | Qt::Key_Z));
    kisayol(QKeySequence(Qt::Key_F10), [this] { close(); });
    // Backspace on a part's labour code takes the part off its labour line;
    // the person of a parts line is picked with a double click, Enter or Space.
    GridParca->installEventFilter(this);
    // Only the person column opens the picker on a double click; other cells keep their normal
    // editing.
    connect(GridParca, &QTableWidget::cellDoubleClicked, this, Guarded([this](int r, int c) {
        if (c == KP_PER_KOD)
            ParcaPersonelSec(r);
    }));
    // The current row is checked against the document, since the grid can report -1 or a row from
    // before a redraw; outside the range the shelf label is cleared.
    connect(GridParca, &QTableWidget::currentCellChanged, this, Guarded([this](int r) {
        LblMerkezRafi->setText(r >= 0 && r < Belge.parcalar.size()
                                   ? AnaDepoRafi(m_db, Belge.parcalar.at(r).value(K("STOK_NO")))
                                   : QString());
    }));
    // Entering the search box clears it.
    Edit2->installEventFilter(this);
    // The mechanic: double click, Enter or Space picks him, Backspace or
    // Delete takes him off; Ctrl+Delete deletes the labour line.
    GridIscilik->installEventFilter(this);
    connect(GridIscilik, &QTableWidget::cellDoubleClicked, this, Guarded([this](int r, int c) {
        if (ustaKolonu(c))
            UstaSec(r);
    }));
    kurIscilikKomutlari();
    // F2 runs "Sakla"; `BtnSaklaClick` itself does nothing outside edit mode.
    tusBagla(BelgeKomutu::Kaydet, BtnSakla, {QKeySequence(Qt::Key_F2)});
    // Ctrl+P is this window's "Parça Listesine Odaklan"; printing keeps F3.
    kitTusunuBirak(BelgeKomutu::Yazdir);
    // The print key checks the print button first, so F3 does nothing while lines are being edited
    // (the button is disabled then).
    Yazdr1 = tusBagla(
        BelgeKomutu::Yazdir, [this] { if (BitBtn7->isEnabled()) BitBtn7Click(); }, {QKeySequence(Qt::Key_F3)});
    Yazdr1->setObjectName(QStringLiteral("Yazdr1"));
    // A new labour line is the operation chosen in the labour search; with
    // none chosen the code box takes the cursor.
    tusBagla(BelgeKomutu::SatirEkle, [this] {
        // The search grid's current row is checked against `m_frt`, the same check `FRTEkle`
        // repeats, so an empty search moves the cursor to the code box instead.
        if (GridFrt->currentRow() >= 0 && GridFrt->currentRow() < m_frt.size())
            FRTEkle();
        else
            EditFRT->setFocus();
    });
    // The user's rights are applied to the columns before the first `goster`, so the grids never
    // show a typable name or price the user may not change.
    kolonayarla();
    resize(1300, 700);
    goster();
}

// The command rows: the work order's own, those of its labour lines and its
// vehicle, then the prints; no row wider than a 1366-px screen.
void TFormDispoz::kurKomutlar()
{
    using F = TFormDispoz;
    // The work order's commands; "İş Emri İşlemleri" has no handler of its own, its menu is
    // attached at the end of this method.
    const FormKomutu<F> isEmri[] = {
        {&F::BtnSakla, "BtnSakla", "Sakla - F2", {}, {}, &F::BtnSaklaClick},
        {&F::BitBtn1, "BitBtn1", "Vazgeç - Ctrl+Z", {}, {}, &F::BitBtn1Click},
        {&F::btnIsemriKapat, "btnIsemriKapat", "İş Emrini &Kapat", {}, {}, &F::btnIsemriKapatClick},
        {&F::btnIsemriAc, "btnIsemriAc", "İş Emrini &Aç", {}, {}, &F::btnIsemriAcClick},
        {&F::BtnFaturaKes, "BtnFaturaKes", "İş Emri &İşlemleri"},
        {&F::btnFiyatGuncelle, "btnFiyatGuncelle", "Fiyatları Güncelle", {}, {}, &F::btnFiyatGuncelleClick},
        {&F::BtnFiyatSabitle, "BtnFiyatSabitle", "Fiyatları TL ye Sabitle", {}, {}, &F::BtnFiyatSabitleClick},
    };
    const FormKomutu<F> kapat[] = {
        {&F::BitBtn15, "BitBtn15", "Kapat - Alt+F4", {}, {}, &F::BitBtn15Click},
    };
    const FormKomutu<F> satirlar[] = {
        {&F::BtnParcayaIscilikAta, "BtnParcayaIscilikAta", "Parçaya İşçilik Ata", {}, {}, &F::ParcayaIscilikAta1Click},
        {&F::BtnParcalaraIscilikSec, "BtnParcalaraIscilikSec", "Parçalara İşçilik Seç", {}, {},
         &F::ParcalaraIscilikSec1Click},
        {&F::BitBtn19, "BitBtn19", "Aracın Geçmişi", {}, {}, [](F* f) {
             // The chassis number is the key of the vehicle's history; an empty one (no work order
             // loaded) gets the warning instead.
             const QString sase = f->Belge.isemri.value(K("SASI_NO")).toString().trimmed();
             if (sase.isEmpty())
                 ShowWarning(QStringLiteral("Lütfen İşemri Seçiniz"));
             else
                 ShowIEGecmis(f->m_ctx, sase, QString(), false, f);
         }},
        {&F::btnFoto, "btnFoto", "Resim/Döküman Ekle", {}, {},
         [](F* f) { IsEmriHedefiAc(f->m_ctx, f, QLatin1String(entry::DokumanlarAc), f->Belge.no(), 2); }},
        {&F::btnMusteriSikayet, "btnMusteriSikayet", "Müş.Şikayeti/K.Notu Gör", {}, {}, &F::notPaneliGoster},
    };
    const FormKomutu<F> yazdir[] = {
        {&F::BitBtn7, "BitBtn7", "Yazdır - F3", {}, {}, &F::BitBtn7Click},
        {&F::BitBtn2, "BitBtn2", "Yazdır 2 ", {}, {}, &F::BitBtn2Click},
        {&F::BitBtn10, "BitBtn10", "Kapanış Formu", {}, {}, &F::BitBtn10Click},
        {&F::BtnKapanisForm, "BtnKapanisForm", "Kapanış Formu(Tasarımlı)", {}, {}, &F::BtnKapanisFormClick},
    };
    // The work order's commands go left and "Kapat" is pushed to the right end of the same row by
    // the stretch.
    auto* alt = new QHBoxLayout;
    KomutlariKur(this, m_ctx.AktifKullanici, isEmri, alt);
    alt->addStretch();
    KomutlariKur(this, m_ctx.AktifKullanici, kapat, alt);
    govde()->addLayout(alt);
    auto* satir = new QHBoxLayout;
    KomutlariKur(this, m_ctx.AktifKullanici, satirlar, satir);
    // The KM reset tick sits on the line commands' row; its click handler is connected in the
    // constructor.
    cbKmReset = new QCheckBox(QStringLiteral("Km Saati Değişti"), this);
    cbKmReset->setObjectName(QStringLiteral("cbKmReset"));
    satir->addWidget(cbKmReset);
    satir->addStretch();
    govde()->addLayout(satir);
    KomutlariKur(this, m_ctx.AktifKullanici, yazdir, komutSatiri());
    cbKdvfyt = new QCheckBox(QStringLiteral("İsk.luKdv.li Fiyat Yazdır"), this);
    cbKdvfyt->setObjectName(QStringLiteral("cbKdvfyt"));
    // Read by the prints only: ticking it is no change to the work order.
    KayittanBagimsiz(cbKdvfyt);
    komutSatiri()->addWidget(cbKdvfyt);
    komutSatiri()->addStretch();

    // The menu belongs to the button, so it opens from the button only.
    auto* menu = new QMenu(BtnFaturaKes);
    menu->setObjectName(QStringLiteral("PopupIsEmriIslemleri"));
    // The invoice lives in a later subsystem: it is reached through its registered opener.
    QAction* fatura = menu->addAction(QStringLiteral("İş Emri Fatura"), this, Guarded([this] {
        // The same conditions `editmodayarla` uses for the button (visible only for the invoice
        // rights D, N or Y, enabled only outside edit mode with a loaded order) are checked again
        // when the action runs.
        if (!BtnFaturaKes->isEnabled() || !BtnFaturaKes->isVisible() || !Belge.yuklu())
            return;
        // With no opener registered for the invoice target, the action does nothing and the form
        // is not reloaded.
        if (const RoutineOpener ac = Targets().routine(QLatin1String(entry::IsEmriFaturaKes))) {
            OpenRequest r;
            r.target = QLatin1String(entry::IsEmriFaturaKes);
            r.ctx = &m_ctx;
            r.owner = this;
            // The request carries the work order number as its key and the fiscal year as its
            // mode.
            r.key = Belge.no();
            r.mode = Belge.fyili();
            ac(r);
            // The invoice closes the work order: the form shows it as it is now.
            isemriniac(r.key);
        }
    }));
    fatura->setObjectName(QStringLiteral("IsEmriFatura"));
    menu->addAction(QStringLiteral("Yedek Parça"), this, Guarded([this] { YedekParcaClick(); }));
    BtnFaturaKes->setMenu(menu);
}

// "Servise Özel Uyarı Notları Ve Dip Notlar": the vehicle's note, kept per chassis.
QWidget* TFormDispoz::kurServisNotu()
{
    auto* g = new QGroupBox(QStringLiteral("Servise Özel Uyarı Notları Ve Dip Notlar"), this);
    auto* l = new QHBoxLayout(g);
    MemoSerOzel = new QPlainTextEdit(g);
    MemoSerOzel->setObjectName(QStringLiteral("MemoSerOzel"));
    // The note is fitted to the SERNOT.SER_NOT column it is stored in.
    KolonaSigdir(MemoSerOzel, m_db, QStringLiteral("SERNOT"), QStringLiteral("SER_NOT"));
    MemoSerOzel->setMaximumHeight(48);
    // Tab leaves the note instead of typing a tab into it.
    MemoSerOzel->setTabChangesFocus(true);
    l->addWidget(MemoSerOzel);
    return g;
}

// The quote taken over into the labour lines, and the work order's warranty claims.
QWidget* TFormDispoz::kurTeklifVeGaranti()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* teklif = new QHBoxLayout;
    teklif->addWidget(new QLabel(QStringLiteral("Teklif No"), w));
    EdTeklifNo = new QLineEdit(w);
    EdTeklifNo->setObjectName(QStringLiteral("EdTeklifNo"));
    EdTeklifNo->setReadOnly(true);
    EdTeklifNo->setMaximumWidth(90);
    teklif->addWidget(EdTeklifNo);
    BtnTeklifAktar = button(w, "BtnTeklifAktar", QStringLiteral("Teklif Aktar"));
    teklif->addWidget(BtnTeklifAktar);
    BtnEksperdenAktar = button(w, "BtnEksperdenAktar", QStringLiteral("Eksperden Aktar"));
    teklif->addWidget(BtnEksperdenAktar);
    teklif->addStretch(1);
    BtnParcaDegisim = button(w, "BtnParcaDegisim", QStringLiteral("Parça Değişim Formu"));
    BtnParcaDegisimTasarim = button(w, "BtnParcaDegisimTasarim", QStringLiteral("Parça Değişim Formu Tasarımı"));
    teklif->addWidget(BtnParcaDegisim);
    teklif->addWidget(BtnParcaDegisimTasarim);
    v->addLayout(teklif);
    auto* garanti = new QHBoxLayout;
    LblGrnTalep = new QLabel(QStringLiteral("Grn.Talep:"), w);
    LblGrnTalep->setObjectName(QStringLiteral("LblGrnTalep"));
    garanti->addWidget(LblGrnTalep);
    garanti->addStretch(1);
    BtnGrnTalep = button(w, "BtnGrnTalep", QStringLiteral("Grn.Talep Hazırla/Gör"));
    garanti->addWidget(BtnGrnTalep);
    v->addLayout(garanti);
    // The three buttons keep the width their text needs when the row is squeezed.
    for (QPushButton* b : {BtnTeklifAktar, BtnEksperdenAktar, BtnGrnTalep})
        b->setMinimumWidth(b->sizeHint().width());
    w->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    connect(BtnTeklifAktar, &QPushButton::clicked, this, Guarded([this] { BtnTeklifAktarClick(); }));
    connect(BtnEksperdenAktar, &QPushButton::clicked, this, Guarded([this] { BtnEksperdenAktarClick(); }));
    connect(BtnParcaDegisim, &QPushButton::clicked, this, Guarded([this] { BtnParcaDegisimClick(); }));
    connect(BtnParcaDegisimTasarim, &QPushButton::clicked, this,
            Guarded([this] { report::RaporTasarla(m_db, SablonParcaDegisim, this); }));
    connect(BtnGrnTalep, &QPushButton::clicked, this, Guarded([this] { BtnGrnTalepClick(); }));
    return w;
}

// Stores or drops the vehicle note: nothing happens with no chassis or an unchanged text; `sor`
// false writes without asking, and a No puts the stored note back into the box.
void TFormDispoz::serNotuBirak(bool sor)
{
    // `m_serNotSase` is the chassis of the work order loaded when the note was read, so the note
    // is written for that vehicle even when called just before another order loads.
    if (m_serNotSase.isEmpty() || MemoSerOzel->toPlainText() == m_serNot)
        return;
    if (!sor || AskYesNo(QStringLiteral("Uyarı Notunda Yapılan Değişiklikler Saklansın mı?"))) {
        SerNotYaz(m_db, m_serNotSase, MemoSerOzel->toPlainText());
        m_serNot = MemoSerOzel->toPlainText();
    } else {
        MemoSerOzel->setPlainText(m_serNot);
    }
}

// Lists the warranty claims of the loaded work order, each number without decimals padded to five
// digits (claim 42 shows as "00042"); with no claim table, no order or no claims the label reads
// just "Grn.Talep:" after trimming.
void TFormDispoz::claimlariGoster()
{
    QStringList nolar;
    if (Belge.yuklu() && m_db.dialect().tableExists(m_db, K("CLAIMM"))) {
        Query q(m_db, QStringLiteral("SELECT CL_CLAIMNO FROM CLAIMM WHERE CL_ISEMRI = :NO ORDER BY CL_CLAIMNO"));
        q.bind(K("NO"), Belge.no()).exec();
        while (q.next())
            nolar << QString::number(q.num(K("CL_CLAIMNO")), 'f', 0).rightJustified(5, QLatin1Char('0'));
    }
    LblGrnTalep->setText(QStringLiteral("Grn.Talep: %1").arg(nolar.join(QStringLiteral(", "))).trimmed());
}

// "Teklif Aktar": a quote is picked, the transfer is confirmed, and the labour lines change
// through `TeklifIscilikAktar`; a cancelled pick (a number of 0 or less) stops before the
// question.
void TFormDispoz::BtnTeklifAktarClick()
{
    if (Belge.kapali() || !Belge.yuklu())
        return;
    const double tekNo = TeklifSecimi(m_ctx, QStringLiteral("aaaa"), this);
    if (tekNo <= 0 || !AskYesNo(QStringLiteral("Seçtiğiniz Teklifteki İşçilikler Aktarılsın mı?")))
        return;
    // Zero lines changed leaves the document and edit mode as they were and only tells the user.
    if (TeklifIscilikAktar(m_db, m_ctx, Belge, tekNo) == 0) {
        ShowInfo(QStringLiteral("Teklifte aktarılacak işçilik yok!"));
        return;
    }
    // The number is shown without decimals (a quote 1234 shows "1234"); it reaches TEKLIF_NO only
    // with the next save.
    EdTeklifNo->setText(QString::number(tekNo, 'f', 0));
    editmodayarla(true);
    goster();
}

// "Eksperden Aktar": after the user confirms, the expertise file's labour rows are appended; when
// none were added the form stays out of edit mode and is not redrawn.
void TFormDispoz::BtnEksperdenAktarClick()
{
    if (Belge.kapali() || !Belge.yuklu())
        return;
    if (!AskYesNo(QStringLiteral("İşemri Kapama İşleminiz Bittiğinde Expertiz Listesini Aktarabilirsiniz\r\n"
                                 "Devam Etmek İstiyor musunuz?")))
        return;
    if (EksperIscilikAktar(m_db, m_ctx, Belge) == 0)
        return;
    editmodayarla(true);
    goster();
}

// Shows the parts change form in preview; a reason given by `ParcaDegisimFormu` is shown as a
// warning first, and the preview still follows.
void TFormDispoz::BtnParcaDegisimClick()
{
    if (!Belge.yuklu())
        return;
    QString neden;
    const report::Report r = ParcaDegisimFormu(m_db, Belge.no(), &neden);
    if (!neden.isEmpty())
        ShowWarning(neden);
    report::OutputDocument(report::Render(r), report::OutputPreview);
}

// Opens the warranty claim page for the loaded order, only outside edit mode so that the claim
// reads the saved lines.
void TFormDispoz::BtnGrnTalepClick()
{
    if (!Belge.yuklu() || edit_mod)
        return;
    // The chassis number must be exactly 17 characters after trimming before a claim can be
    // prepared.
    if (Belge.isemri.value(K("SASI_NO")).toString().trimmed().size() != 17) {
        ShowWarning(QStringLiteral("Sase No 17 hane olmalı!"));
        return;
    }
    IsEmriHedefiAc(m_ctx, this, QLatin1String(entry::ClaimIsemriAc), Belge.no(), Belge.fyili());
    // The claim stamps the lines it took: the form shows them as they are now.
    isemriniac(Belge.no());
}

QWidget* TFormDispoz::kurIscilikDetayi()
{
    PnlIscilikDetay = new QGroupBox(QStringLiteral("Seçili İşçilik Detayı"), this);
    PnlIscilikDetay->setObjectName(QStringLiteral("PnlIscilikDetay"));
    auto* f = new QFormLayout(PnlIscilikDetay);
    LblOncIscilik = new QLabel(PnlIscilikDetay);
    LblOncIscilik->setObjectName(QStringLiteral("LblOncIscilik"));
    LblIscilikNotlari = new QLabel(PnlIscilikDetay);
    LblIscilikNotlari->setObjectName(QStringLiteral("LblIscilikNotlari"));
    LblIscilikNotlari->setWordWrap(true);
    LblIscilikNotlari->setMinimumWidth(180);
    f->addRow(QStringLiteral("Önc.İşçilik"), LblOncIscilik);
    f->addRow(QStringLiteral("Notlar"), LblIscilikNotlari);
    return PnlIscilikDetay;
}

// The labour commands of the form's menu, with their keys.
void TFormDispoz::kurIscilikKomutlari()
{
    // Each labour command is an action of the window with a window-wide shortcut, so its key works
    // from any child; added to the window's actions, it also appears in the context menu set
    // below.
    auto eylem = [this](QAction*& a, const char* ad, const QString& baslik, const QKeySequence& k) {
        a = new QAction(baslik, this);
        a->setObjectName(QLatin1String(ad));
        a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    };
    eylem(ParcayaIscilikSec1, "ParcayaIscilikSec1", QStringLiteral("Parçaya İşçilik Seç"), QKeySequence(Qt::Key_F6));
    eylem(ParcalaraIscilikSec1, "ParcalaraIscilikSec1", QStringLiteral("Parçalara İşçilik Seç"),
          QKeySequence(Qt::CTRL | Qt::Key_F6));
    eylem(IscilikParcaSec1, "IscilikParcaSec1", QStringLiteral("İşçiliğe Parça Seç"), QKeySequence(Qt::Key_F7));
    eylem(BarkodlaAra1, "BarkodlaAra1", QStringLiteral("Barkodla Ara"), QKeySequence(Qt::Key_F5));
    // The labour search: the shared keys over the code box and the name box,
    // whose keys (Ctrl+K, Ctrl+A) reach the window from the boxes too.
    m_iscArama = new stock::SatirArama(m_db, stock::AramaKaynagi::Iscilik, this, EditFRT, GridFrt);
    m_iscArama->setAdKutusu(Edit1);
    m_iscArama->setModTuslari(QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_A), {});
    m_iscArama->setBosAramaSorusu(QStringLiteral("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?"));
    // The form runs the query itself: code mode searches by code, any other mode by name, and the
    // count of rows found is handed back to the search.
    m_iscArama->setKendiAramasi(
        [this](stock::AramaModu mod, const QString& metin) { return iscilikListele(mod == stock::AramaModu::Kod, metin); });
    // FRTEkle puts the focus on the new line.
    m_iscArama->setSecimSonrasiKutuya(false);
    // A choice in the search (Enter or double click on a result) adds the chosen card as a labour
    // line.
    connect(m_iscArama, &stock::SatirArama::secildi, this, Guarded([this] { FRTEkle(); }));
    IscilikKoduGir1 = m_iscArama->modEylemi(stock::AramaModu::Kod);
    IscilikKoduGir1->setObjectName(QStringLiteral("IscilikKoduGir1"));
    IscilikKoduGir1->setText(QStringLiteral("İşçilik Kodu Gir"));
    IscilikAdiGir1 = m_iscArama->modEylemi(stock::AramaModu::Ad);
    IscilikAdiGir1->setObjectName(QStringLiteral("IscilikAdiGir1"));
    IscilikAdiGir1->setText(QStringLiteral("İşçilik Adı Gir"));
    eylem(ParcaListesineOdaklan1, "ParcaListesineOdaklan1", QStringLiteral("Parça Listesine Odaklan"),
          QKeySequence(Qt::CTRL | Qt::Key_P));
    eylem(ParcayaIscilikAta1, "ParcayaIscilikAta1", QStringLiteral("Parçaya İşçilik Ata"), QKeySequence(Qt::Key_F9));
    eylem(ParcaIscilikAtamaSil1, "ParcaIscilikAtamaSil1", QStringLiteral("Parça İşçilik Atama Sil"),
          QKeySequence(Qt::CTRL | Qt::Key_F9));
    // Right-clicking anywhere in the window lists the actions added above.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ParcayaIscilikSec1, &QAction::triggered, this, Guarded([this] { ParcayaIscilikSec1Click(); }));
    connect(ParcalaraIscilikSec1, &QAction::triggered, this, Guarded([this] { ParcalaraIscilikSec1Click(); }));
    connect(IscilikParcaSec1, &QAction::triggered, this, Guarded([this] { IscilikParcaSec1Click(); }));
    connect(BarkodlaAra1, &QAction::triggered, this, Guarded([this] { BarkodlaAra1Click(); }));
    connect(ParcaListesineOdaklan1, &QAction::triggered, this, Guarded([this] { GridParca->setFocus(); }));
    connect(ParcayaIscilikAta1, &QAction::triggered, this, Guarded([this] { ParcayaIscilikAta1Click(); }));
    connect(ParcaIscilikAtamaSil1, &QAction::triggered, this, Guarded([this] { ParcaIscilikAtamaSil1Click(); }));
    connect(BtnIscilikKarti, &QPushButton::clicked, this, Guarded([this] { BtnIscilikKartiClick(); }));
    connect(GridFrt, &QTableWidget::currentCellChanged, this, Guarded([this] { iscilikDetayiGoster(); }));
    // The menu item "RTT- Stok. Seç" is kept off the menu; its key still opens the editor.
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this,
            Guarded([this] { ShowFRTSTK(m_ctx, this); }));
    // The first call empties the detail panel and disables the card button, since no search has
    // run yet.
    iscilikDetayiGoster();
}

// Shows the previous labour code and the non-empty notes of the search row under the cursor;
// outside `m_frt` the map is empty, so both labels clear and the card button is disabled.
void TFormDispoz::iscilikDetayiGoster()
{
    const int r = GridFrt->currentRow();
    const QVariantMap frt = r >= 0 && r < m_frt.size() ? m_frt.at(r) : QVariantMap{};
    LblOncIscilik->setText(frt.value(K("PREW_KOD1")).toString().trimmed());
    QStringList notlar;
    for (const char* c : {"ACIKLAMA1", "ACIKLAMA2", "ACIKLAMA3"})
        if (const QString n = frt.value(K(c)).toString().trimmed(); !n.isEmpty())
            notlar << n;
    LblIscilikNotlari->setText(notlar.join(QLatin1Char('\n')));
    BtnIscilikKarti->setEnabled(!frt.isEmpty());
}

// Lets the user choose the labour tied to a part code; the picker's code comes back, or an empty
// text when it was cancelled.
QString TFormDispoz::parcayaGoreAriza(const QString& parcaKodu)
{
    TDonPara d;
    stock::ParcayaGoreArizaSec(m_ctx, parcaKodu, d, this);
    return d.KodStr;
}

// Common tail after labour was added: edit mode and a redraw always, then the cursor on the time
// of line `idx`, so the time can be typed next; with `idx` -1 the focus stays where it was.
void TFormDispoz::iscilikEklendi(int idx)
{
    editmodayarla(true);
    goster();
    if (idx >= 0) {
        GridIscilik->setCurrentCell(idx, KI_SURE);
        GridIscilik->setFocus();
    }
}

// F6: the current parts line chooses the labour, and every selected parts line is tied to the new
// labour line.
void TFormDispoz::ParcayaIscilikSec1Click()
{
    if (Belge.kapali() || GridParca->currentRow() < 0)
        return;
    const int i = ParcayaIscilikSec(m_db, m_ctx, Belge, GridParca->currentRow(), seciliSatirlar(GridParca),
                                    [this](const QString& p) { return parcayaGoreAriza(p); });
    if (i >= 0)
        iscilikEklendi(i);
}

void TFormDispoz::ParcalaraIscilikSec1Click()
{
    if (Belge.kapali())
        return;
    // A part without labour is told in a message box while the next part is handled; the cursor
    // goes to the last labour line, the one appended last.
    if (ParcalaraIscilikSec(m_db, m_ctx, Belge, [this](const QString& p) { return parcayaGoreAriza(p); }, MesajKutusu()) > 0)
        iscilikEklendi(Belge.iscilikler.size() - 1);
}

// Shows the parts allowed for the current labour line; the choice is not used here.
void TFormDispoz::IscilikParcaSec1Click()
{
    if (Belge.kapali())
        return;
    const int r = GridIscilik->currentRow();
    // With no current labour line an empty code is passed, and the picker is still shown.
    const QString kod = r >= 0 && r < Belge.iscilikler.size() ? Belge.iscilikler.at(r).value(K("ARIZA_KODU")).toString() : QString();
    TDonPara d;
    ArizaParcaSec(m_ctx, kod, Belge.ozel1, d, this);
}

// Opens the labour card of the search row for its code and model; a code handed back is put into
// the code box.
void TFormDispoz::BtnIscilikKartiClick()
{
    const int r = GridFrt->currentRow();
    if (r < 0 || r >= m_frt.size())
        return;
    const TDonPara d = FrtKarti(m_ctx, m_frt.at(r).value(K("FRT_KODU")).toString(), m_frt.at(r).value(K("MODEL_KODU")).toString(),
                                false, this);
    if (!d.KodStr.isEmpty())
        EditFRT->setText(d.KodStr);
}

// The barcode search only clears and focuses the search box, and only outside edit mode, where
// that box is enabled.
void TFormDispoz::BarkodlaAra1Click()
{
    if (edit_mod)
        return;
    Edit2->clear();
    Edit2->setFocus();
}

// Each right opens its column for typing; without the labour price right both the unit price and
// the total stay read-only, which is why a typed total only comes from users with that right.
void TFormDispoz::kolonayarla()
{
    const auto& u = m_ctx.AktifKullanici;
    m_parcaKolonlari.saltYap(KP_YEDEK_P_ADI, !u.ie_yp_ad);
    m_parcaKolonlari.saltYap(KP_STOK_FIYATI, !u.ie_yp_fyt);
    m_iscilikKolonlari.saltYap(KI_ARIZA_ADI, !u.ie_is_ad);
    m_iscilikKolonlari.saltYap(KI_ISCILIK_B_FIYATI, !u.ie_is_fyt);
    m_iscilikKolonlari.saltYap(KI_TOPLAM, !u.ie_is_fyt);
}

bool TFormDispoz::ustaKolonu(int c) const
{
    return c == KI_ONARAN_KISI || c == KI_PERSONEL_ADI;
}

// Person picker in mode 1; a picked code is trimmed and added to `m_personel` with its name, so
// the mechanic's name and the parts line's person check know it even when the list loaded from
// ISCIUSTA did not.
TDonPara TFormDispoz::personelSec()
{
    TDonPara d;
    PersonelSec(m_ctx, 1, d, this);
    d.KodStr = d.KodStr.trimmed();
    if (!d.KodStr.isEmpty())
        m_personel.insert(d.KodStr, d.IlkStr);
    return d;
}

// The picked person goes through `parcaDuzenlendi`, so the claim check and `DispozParcaKontrol`
// apply as if the code had been typed.
void TFormDispoz::ParcaPersonelSec(int row)
{
    if (Belge.kapali() || row < 0 || row >= Belge.parcalar.size())
        return;
    const TDonPara d = personelSec();
    if (d.KodStr.isEmpty())
        return;
    parcaDuzenlendi(row, K("PER_KOD"), d.KodStr);
    GridParca->setCurrentCell(row, KP_PER_KOD);
}

// The picker's last field is handed on as the department of the mechanic.
void TFormDispoz::UstaSec(int row)
{
    if (Belge.kapali() || row < 0 || row >= Belge.iscilikler.size())
        return;
    const TDonPara d = personelSec();
    if (d.KodStr.isEmpty())
        return;
    IscilikUstaAta(Belge, row, d.KodStr, d.SonStr);
    editmodayarla(true);
    goster();
    GridIscilik->setCurrentCell(row, KI_ONARAN_KISI);
}

// "Müş.Şikayeti/K.Notu Gör": the requests, the closing note, status and
// workshop of an open work order. Typing in it enters edit mode; its changes
// join the save ("Sakla - F2" takes what the panel shows).
QWidget* TFormDispoz::kurNotPaneli()
{
    // Ten request fields (MUSTALIM_1 to MUSTALIM_10) in two columns of five: field 7 goes to row
    // (7-1)%5 = 1, label at column (6/5)*2 = 2 and field at column 3.
    PnlNotlar = new QGroupBox(QStringLiteral("Müş.Şikayeti/K.Notu Gör"), this);
    PnlNotlar->setObjectName(QStringLiteral("PnlNotlar"));
    auto* g = new QGridLayout(PnlNotlar);
    for (int i = 1; i <= 10; ++i) {
        auto* e = new QLineEdit(PnlNotlar);
        e->setObjectName(QStringLiteral("EdMustAlim%1").arg(i));
        e->setMaxLength(80);
        m_notAlanlari.insert(QStringLiteral("MUSTALIM_%1").arg(i), e);
        // `textEdited` fires only on typing, not on `setText`, so filling the panel from the
        // document does not put the form into edit mode.
        connect(e, &QLineEdit::textEdited, this, Guarded([this] { notDuzenlendi(); }));
        g->addWidget(new QLabel(QStringLiteral("%1.").arg(i), PnlNotlar), (i - 1) % 5, ((i - 1) / 5) * 2);
        g->addWidget(e, (i - 1) % 5, ((i - 1) / 5) * 2 + 1);
    }
    auto* kapanis = new QLineEdit(PnlNotlar);
    kapanis->setObjectName(QStringLiteral("EdKapanisNotu"));
    kapanis->setMaxLength(255);
    m_notAlanlari.insert(QStringLiteral("KAPANIS_NOTU"), kapanis);
    connect(kapanis, &QLineEdit::textEdited, this, Guarded([this] { notDuzenlendi(); }));
    g->addWidget(new QLabel(QStringLiteral("Kapanış Notu   (Max. 255 Karakter)"), PnlNotlar), 5, 0, 1, 2);
    g->addWidget(kapanis, 5, 2, 1, 2);
    // Each drop-down starts with an empty entry holding an empty code, so an empty stored value
    // has something to show; the item data is the stored code and the text its title.
    auto secim = [&](const char* ad, const QString& kolon, const TLookupList& liste, int sutun) {
        auto* c = new QComboBox(PnlNotlar);
        c->setObjectName(QLatin1String(ad));
        c->addItem(QString(), QString());
        for (const auto& [deger, baslik] : liste)
            c->addItem(baslik, deger);
        m_notSecimleri.insert(kolon, c);
        // `activated` fires only on the user's choice, not when the panel selects the stored code.
        connect(c, &QComboBox::activated, this, Guarded([this] { notDuzenlendi(); }));
        g->addWidget(c, 6, sutun);
    };
    g->addWidget(new QLabel(QStringLiteral("Durum"), PnlNotlar), 6, 0);
    secim("CbNotDurum", K("DURUM"), RepIsemriDurum(), 1);
    g->addWidget(new QLabel(QStringLiteral("Atölye"), PnlNotlar), 6, 2);
    secim("CbNotAtolye", K("ATOLYE"), RepAtolye(m_ctx), 3);
    auto* sakla = new QPushButton(QStringLiteral("Sakla"), PnlNotlar);
    sakla->setObjectName(QStringLiteral("BtnNotSakla"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), PnlNotlar);
    kapat->setObjectName(QStringLiteral("BtnNotKapat"));
    for (QPushButton* b : {sakla, kapat})
        b->setAutoDefault(false);
    g->addWidget(sakla, 7, 2);
    g->addWidget(kapat, 7, 3);
    // The panel's "Sakla" writes the changed note columns at once in their own transaction and
    // hides the panel; the lines and other edits still wait for the form's "Sakla".
    connect(sakla, &QPushButton::clicked, this, Guarded([this] {
        notlariYaz();
        PnlNotlar->hide();
    }));
    // Closing the panel asks only in edit mode with a change; otherwise, or on No, the changes are
    // dropped, and edit mode ends if the notes alone had started it.
    connect(kapat, &QPushButton::clicked, this, Guarded([this] {
        if (edit_mod && notlarDegisti() && AskYesNo(QStringLiteral("Kapanış Notunu saklamak istiyor musunuz?")))
            notlariYaz();
        else
            notlarBirakildi();
        PnlNotlar->hide();
    }));
    PnlNotlar->hide();
    return PnlNotlar;
}

// Column name to value for every note field and drop-down: trimmed text for the fields, the
// selected code for the drop-downs.
QVariantMap TFormDispoz::panelNotlari() const
{
    QVariantMap m;
    for (auto it = m_notAlanlari.cbegin(); it != m_notAlanlari.cend(); ++it)
        m.insert(it.key(), it.value()->text().trimmed());
    for (auto it = m_notSecimleri.cbegin(); it != m_notSecimleri.cend(); ++it)
        m.insert(it.key(), it.value()->currentData().toString());
    return m;
}

// True when any panel value differs from the trimmed stored column; a column missing from the work
// order counts as empty, so a filled field is a change.
bool TFormDispoz::notlarDegisti() const
{
    const QVariantMap m = panelNotlari();
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (Belge.isemri.value(it.key()).toString().trimmed() != it.value().toString())
            return true;
    return false;
}

// Only in edit mode; each changed value goes into the pending header changes for the save and into
// the document's header, so `notlarDegisti` sees no change afterwards.
void TFormDispoz::notlariAl()
{
    if (!edit_mod)
        return;
    const QVariantMap m = panelNotlari();
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        if (Belge.isemri.value(it.key()).toString().trimmed() == it.value().toString())
            continue;
        Belge.baslikDegisiklikleri.insert(it.key(), it.value());
        Belge.isemri.insert(it.key(), it.value());
    }
}

// Writes only in edit mode, the only mode in which the panel's changes can exist;
// `DispozNotlariYaz` refuses a closed or missing work order by throwing, in which case edit mode
// is not left.
void TFormDispoz::notlariYaz()
{
    if (!edit_mod)
        return;
    DispozNotlariYaz(m_db, Belge, panelNotlari());
    notlarBirakildi();
}

void TFormDispoz::notlarBirakildi()
{
    // Notes alone put the form into edit: with them written or dropped, nothing is pending.
    if (m_yalnizNotlar)
        editmodayarla(false);
}

// The panel is filled from the document each time it opens, so values typed and dropped earlier
// are not shown again.
void TFormDispoz::notPaneliGoster()
{
    if (!Belge.yuklu())
        return;
    notPaneliniDoldur();
    PnlNotlar->show();
}

// On a closed work order the fields become read-only and the drop-downs disabled, so nothing on
// the panel can start an edit.
void TFormDispoz::notPaneliniDoldur()
{
    const bool acik = !Belge.kapali();
    for (auto it = m_notAlanlari.cbegin(); it != m_notAlanlari.cend(); ++it) {
        it.value()->setText(Belge.isemri.value(it.key()).toString().trimmed());
        it.value()->setReadOnly(!acik);
    }
    for (auto it = m_notSecimleri.cbegin(); it != m_notSecimleri.cend(); ++it) {
        KayitliKoduGoster(it.value(), Belge.isemri.value(it.key()).toString().trimmed());
        it.value()->setEnabled(acik);
    }
}

// The first note edit starts edit mode; the flag must be set after `editmodayarla`, which always
// resets it, and any later line edit resets it again so closing the panel then keeps edit mode.
void TFormDispoz::notDuzenlendi()
{
    if (!edit_mod && Belge.yuklu() && !Belge.kapali()) {
        editmodayarla(true);
        m_yalnizNotlar = true;
    }
}

// Loads work order `no` and resets the form: the note of the previous vehicle is stored without
// asking, the personnel list and the document are reread, the search is emptied, the invoiced
// notice checked, and edit mode left.
void TFormDispoz::isemriniac(const QString& no)
{
    // Called before `Belge` is replaced, while `m_serNotSase` still names the previous vehicle.
    serNotuBirak(false);
    WaitCursor bekle;
    // The list is rebuilt per load, keyed by trimmed code; without an ISCIUSTA table it stays
    // empty, and then only picked persons are known.
    m_personel.clear();
    if (m_db.dialect().tableExists(m_db, K("ISCIUSTA"))) {
        Query p(m_db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA"));
        p.exec();
        while (p.next())
            m_personel.insert(p.str(K("ISCI_KOD")).trimmed(), p.str(K("ISCI_ADI")).trimmed());
    }
    Belge = DispozYukle(m_db, no);
    // Notices raised by the rule functions on this document go to a message box.
    Belge.bildirim = MesajKutusu();
    m_serNotSase = Belge.yuklu() ? Belge.isemri.value(K("SASI_NO")).toString().trimmed() : QString();
    m_serNot = m_serNotSase.isEmpty() ? QString() : SerNotOku(m_db, m_serNotSase);
    MemoSerOzel->setPlainText(m_serNot);
    MemoSerOzel->setEnabled(!m_serNotSase.isEmpty());
    // A TEKLIF_NO of 0 or less means no quote and leaves the box empty.
    const double teklif = Belge.isemri.value(K("TEKLIF_NO")).toDouble();
    EdTeklifNo->setText(teklif > 0 ? QString::number(teklif, 'f', 0) : QString());
    claimlariGoster();
    m_frt.clear();
    // The previous search's results and sort are dropped, so no search row of the last work order
    // can be added to this one.
    SiralamayiBirak(GridFrt);
    GridFrt->setRowCount(0);
    iscilikDetayiGoster();
    LabelFat->clear();
    if (Belge.yuklu() && m_db.dialect().tableExists(m_db, K("SERFAT"))) {
        Query q(m_db, QStringLiteral("SELECT COUNT(*) FROM SERFAT WHERE IS_EMRI_NO = :NO"));
        q.bind(K("NO"), no).exec();
        // Any SERFAT row for the work order marks it as invoiced.
        if (q.next() && q.value(0).toInt() > 0)
            LabelFat->setText(QStringLiteral("FATURASI KESİLMİŞ"));
    }
    // Leaving edit mode here is what drops unsaved changes on "Vazgeç" and after a save.
    editmodayarla(false);
    // The panel left open shows the work order now loaded, never the one before.
    if (PnlNotlar->isVisible()) {
        if (Belge.yuklu())
            notPaneliniDoldur();
        else
            PnlNotlar->hide();
    }
    // The campaign panel gets an empty number when nothing was loaded.
    PnlTeknikKampanya->isEmriAc(Belge.yuklu() ? Belge.no() : QString(), Belge.isemri.value(K("SASI_NO")).toString());
    goster();
}

// Redraws everything from the document: header, type, KM tick, both grids and the totals; it never
// changes the document.
void TFormDispoz::goster()
{
    const auto& ie = Belge.isemri;
    if (Belge.yuklu())
        LblBaslik->setText(QStringLiteral("%1   %2   %3   %4   İşçilik Model Kodu: %5")
                               .arg(Belge.no(), ie.value(K("PLAKA_NO")).toString(),
                                    Belge.musteri.value(K("FIRMA_ADI")).toString(), Belge.modelAdi, Belge.ozel1));
    else
        LblBaslik->clear();
    LblTip->setText(DispozTipMetni(Belge));
    // A pending KM change wins over the stored KM_RESET; only the value 1 ticks the box.
    cbKmReset->setChecked(Belge.baslikDegisiklikleri.value(K("KM_RESET"), ie.value(K("KM_RESET"))).toInt() == 1);
    satirlariGoster(GridParca, m_parcaKolonlari, Belge.parcalar);
    satirlariGoster(GridIscilik, m_iscilikKolonlari, Belge.iscilikler);
    const IsEmriToplamlari t = BelgeToplamlari(Belge.parcalar, Belge.iscilikler);
    // "Ücret Tpl" is the net less the warranty part, e.g. net 1000 with warranty 300 shows 700.
    LblToplam->setText(QStringLiteral("Parça: %1   İşçilik: %2   İsk Tpl: %3   Ara Toplam: %4   KDV: %5   Net: %6   "
                                      "Garanti: %7   Ücret Tpl: %8")
                           .arg(para(t.PAR_TOP_TUTAR), para(t.IS_TOP_TUTAR), para(t.PAR_ISK + t.ISC_ISK),
                                para(t.ARA_TUT), para(t.KDV_TUT), para(t.NET_TUT), para(t.GAR_TUT),
                                para(t.NET_TUT - t.GAR_TUT)));
    isemridurum();
}

// Enables commands by the order's state: grids typable only on a loaded open order, and close or
// reopen only for users whose ie_ackapat is not "H", outside edit mode, on an open or a closed
// order respectively.
void TFormDispoz::isemridurum()
{
    const bool acik = Belge.yuklu() && !Belge.kapali();
    const auto tetik = acik ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers);
    GridParca->setEditTriggers(tetik);
    GridIscilik->setEditTriggers(tetik);
    Label10->setText(!Belge.yuklu() ? QString() : acik ? QStringLiteral("Açık İş Emri") : QStringLiteral("Kapalı İş Emri"));
    const bool hak = m_ctx.AktifKullanici.ie_ackapat != QLatin1String("H");
    btnIsemriKapat->setEnabled(hak && acik && !edit_mod);
    btnIsemriAc->setEnabled(hak && Belge.yuklu() && !acik && !edit_mod);
    EditFRT->setEnabled(acik);
    Edit1->setEnabled(acik);
    BtnDisKatalog->setEnabled(acik);
    // The mark is the work order's: with none loaded there is nothing to tick.
    cbKmReset->setEnabled(Belge.yuklu());
    BtnFiyatSabitle->setEnabled(acik);
    BtnParcayaIscilikAta->setEnabled(acik);
    BtnParcalaraIscilikSec->setEnabled(acik);
    for (QAction* a : {ParcayaIscilikSec1, ParcalaraIscilikSec1, IscilikParcaSec1, ParcayaIscilikAta1, ParcaIscilikAtamaSil1})
        if (a)
            a->setEnabled(acik);
    // The warranty closing form prints only for a closed order and outside edit mode.
    BitBtn10->setEnabled(Belge.kapali() && !edit_mod);
    btnFoto->setEnabled(Belge.yuklu() && Targets().isRegistered(QLatin1String(entry::DokumanlarAc)));
    // The transfer buttons also need their source to be available: the quote picker or the
    // expertise list.
    BtnTeklifAktar->setEnabled(acik && TeklifSeciciVar());
    BtnEksperdenAktar->setEnabled(acik && EksperListesiVar());
    BtnParcaDegisim->setEnabled(Belge.yuklu());
    // The claim page needs a registered target and no unsaved lines, as in `BtnGrnTalepClick`.
    BtnGrnTalep->setEnabled(Belge.yuklu() && !edit_mod && Targets().isRegistered(QLatin1String(entry::ClaimIsemriAc)));
}

// Switches edit mode: saving, cancelling and price update go on with it, while loading, printing
// and the barcode search go off, so no other order can be loaded over unsaved lines.
void TFormDispoz::editmodayarla(bool on)
{
    edit_mod = on;
    // Any switch ends "notes only" mode; `notDuzenlendi` sets it again right after when it is the
    // notes that start the edit.
    m_yalnizNotlar = false;
    // Edited lines are unsaved work until "Sakla" or "Vazgeç".
    setDegisti(on);
    BtnSakla->setEnabled(on);
    BitBtn1->setEnabled(on);
    btnFiyatGuncelle->setEnabled(on);
    Edit2->setEnabled(!on);
    BitBtn6->setEnabled(!on);
    BitBtn7->setEnabled(!on);
    Yazdr1->setEnabled(!on);
    if (BarkodlaAra1)
        BarkodlaAra1->setEnabled(!on);
    BitBtn2->setEnabled(!on);
    const QString f = m_ctx.AktifKullanici.iefatura;
    // The invoice button is shown only for the invoice rights D, N or Y, and usable only outside
    // edit mode with an order loaded.
    const bool fat = f == QLatin1String("D") || f == QLatin1String("N") || f == QLatin1String("Y");
    BtnFaturaKes->setVisible(fat);
    BtnFaturaKes->setEnabled(fat && !on && Belge.yuklu());
    isemridurum();
}

// Loads the order found for the typed text; the box is cleared either way, so the next search
// starts empty.
void TFormDispoz::Edit2KeyPress()
{
    isemriniac(IsEmriNoFromSearch(Edit2->text().trimmed()));
    Edit2->clear();
}

void TFormDispoz::BitBtn6Click()
{
    // The vehicle note is asked about before the picker, while it still belongs to the order on
    // screen.
    serNotuBirak(true);
    const TypeIsEmri t = IsemriSec(m_ctx, 1, {}, this);
    if (!t.IsEmriNo.isEmpty())
        isemriniac(t.IsEmriNo);
}

// "Sakla": saves the document with a message box for pending parts and a Yes/No warning for
// warranty parts without labour, then reloads; a refusal leaves the document and edit mode as they
// were.
void TFormDispoz::BtnSaklaClick()
{
    if (!edit_mod)
        return;
    // What the notes panel shows is the work order's, as its own "Sakla" would take it.
    if (PnlNotlar->isVisible())
        notlariAl();
    if (DispozKaydet(m_db, m_ctx, Belge, {MesajKutusu(), UyariEvetHayir()}))
        isemriniac(Belge.no());
}

// "Vazgeç": reloading the stored work order drops every change on the form.
void TFormDispoz::BitBtn1Click()
{
    isemriniac(Belge.no());
}

// Handles the marking keys in the two grids and answers true when the key was used; off those
// columns, or on a closed order, the key goes on to the grid.
bool TFormDispoz::expTusu(QTableWidget* grid, const QKeyEvent* k)
{
    const bool parca = grid == GridParca;
    const int r = grid->currentRow();
    const QString t = k->text();
    // The labour line's "A/T" takes A, T and Backspace; any other letter is
    // dropped with a beep.
    if (!parca && !Belge.kapali() && r >= 0 && grid->currentColumn() == int(KI_A_T)
        && !(k->modifiers() & Qt::ControlModifier)) {
        const QString harf = t.toUpper();
        // The letter is posted in upper case (a typed "t" stores "T"); Backspace posts an empty
        // mark.
        if (k->key() == Qt::Key_Backspace || harf == QLatin1String("A") || harf == QLatin1String("T")) {
            Guard([&] { iscilikDuzenlendi(r, K("A_T"), k->key() == Qt::Key_Backspace ? QString() : harf); });
            return true;
        }
        // Non-printing keys such as arrows and Tab are left to the grid, so the cursor can still
        // leave the column.
        if (t.size() == 1 && t.at(0).isPrint()) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    // EXP takes one printable character without Ctrl on an open order's current line; everything
    // else goes on to the grid.
    if (Belge.kapali() || r < 0 || grid->currentColumn() != (parca ? int(KP_EXP) : int(KI_EXP)) || t.size() != 1
        || !t.at(0).isPrint() || (k->modifiers() & Qt::ControlModifier))
        return false;
    // A space, or any character `ExpIsareti` does not take, gives an empty mark and clears the
    // line's EXP; only the latter beeps.
    const QString harf = ExpIsareti(t, !parca);
    if (harf.isEmpty() && t != QLatin1String(" "))
        QApplication::beep();
    Guard([&] {
        if (parca)
            parcaDuzenlendi(r, K("EXP"), harf);
        else
            iscilikDuzenlendi(r, K("EXP"), harf);
    });
    return true;
}

// Routes key and focus events: the marking columns first, then the person picker and the labour
// tie in the parts grid, then the mechanic keys and line delete in the labour grid; all else goes
// to the base form.
bool TFormDispoz::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit2 && e->type() == QEvent::FocusIn)
        Edit2->clear();
    if ((o == GridParca || o == GridIscilik) && e->type() == QEvent::KeyPress
        && expTusu(static_cast<QTableWidget*>(o), static_cast<QKeyEvent*>(e)))
        return true;
    // (An Enter that takes a typed cell comes up to the grid from its editor.)
    const QWidget* odak = QApplication::focusWidget();
    // Enter or Space opens the picker only while the grid itself has focus; when the cell's editor
    // has it, the key finishes the typing instead.
    if (o == GridParca && e->type() == QEvent::KeyPress && GridParca->currentColumn() == KP_PER_KOD
        && !(odak && odak != GridParca && GridParca->isAncestorOf(odak))) {
        const int tus = static_cast<QKeyEvent*>(e)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter || tus == Qt::Key_Space) {
            Guard([this] { ParcaPersonelSec(GridParca->currentRow()); });
            return true;
        }
    }
    // Backspace on a part's labour code unties the part; on a closed order
    // `ParcaIscilikAtamaSil1Click` does nothing, but the key is still used up.
    if (o == GridParca && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace
        && GridParca->currentColumn() == KP_ARIZA_KODU && GridParca->currentRow() >= 0) {
        Guard([this] { ParcaIscilikAtamaSil1Click(); });
        return true;
    }
    if (o == GridIscilik && e->type() == QEvent::KeyPress && !Belge.kapali()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int r = GridIscilik->currentRow();
        const bool usta = ustaKolonu(GridIscilik->currentColumn());
        // Only Ctrl alone deletes; the line goes only after the confirmation and the claim check
        // in `IscilikSil`.
        if (r >= 0 && k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
            Guard([this, r] {
                if (IscilikSil(Belge, r, [] { return AskYesNo(QStringLiteral("Satır silinsin mi?")); })) {
                    editmodayarla(true);
                    goster();
                }
            });
            return true;
        }
        // Taking the mechanic off keeps the cursor on the same line's mechanic column after the
        // redraw.
        if (r >= 0 && usta && k->modifiers() == Qt::NoModifier
            && (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)) {
            Guard([this, r] {
                IscilikUstaSil(Belge, r);
                editmodayarla(true);
                goster();
                GridIscilik->setCurrentCell(r, KI_ONARAN_KISI);
            });
            return true;
        }
        if (r >= 0 && usta && k->modifiers() == Qt::NoModifier
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space)) {
            Guard([this, r] { UstaSec(r); });
            return true;
        }
    }
    return IsEmriBelgeFormu::eventFilter(o, e);
}

void TFormDispoz::BitBtn15Click()
{
    close();
}

// The base question about unsaved lines comes first; only when the window may close is the user
// asked about the vehicle note.
bool TFormDispoz::kapanisSorusu()
{
    if (!IsEmriBelgeFormu::kapanisSorusu())
        return false;
    serNotuBirak(true);
    return true;
}

// Closes the work order; the wait cursor's optional lives inside the `try`, so it is gone before
// the error about the unprocessed log is shown.
void TFormDispoz::btnIsemriKapatClick()
{
    const QString no = Belge.no();
    if (edit_mod)
        return;
    try {
        std::optional<WaitCursor> bekle;
        // False means the question was answered No: nothing changed, so no reload.
        if (!IsEmriKapat(m_db, m_ctx, no, EvetseBekle(bekle)))
            return;
    } catch (const LogdaIslenmemisKayit& r) {
        // Told first, then the log's page of the work order opens.
        ShowError(r.text());
        OpenDefinedWebPage(m_db, QStringLiteral("isemri_hareket"), no);
        return;
    }
    // The form reloads to show the order as closed before the configured company's page opens.
    isemriniac(no);
    // The configured company goes on to its web application's closing page.
    if (OzelFirmaMi(m_ctx)) {
        OpenDefinedWebPage(m_db, QStringLiteral("isemri_kapat"), no);
        close();
    }
}

// Reopens the work order; for most companies the reopening happens here and the form reloads, and
// for the configured company the page does it and the window closes.
void TFormDispoz::btnIsemriAcClick()
{
    if (edit_mod)
        return;
    bool sayfada = false;
    {
        // The configured company's reopening asks its reason next and goes on
        // on its page: no work here to wait for.
        std::optional<WaitCursor> bekle;
        // The configured company is asked without the wait cursor; the inner block ends the cursor
        // before the window closes.
        if (IsEmriTekrarAc(m_db, m_ctx, Belge.no(), OzelFirmaMi(m_ctx) ? EvetHayir() : EvetseBekle(bekle), &sayfada)) {
            isemriniac(Belge.no());
            return;
        }
    }
    // The configured company reopens on its page: the window closes and,
    // shown or activated again once the page has reopened the work order,
    // loads it again.
    if (sayfada) {
        // Marks that the page is reopening the order, so `sayfadaAcildiysaYenile` reloads it when
        // the window comes back.
        m_sayfadaAciliyor = true;
        close();
    }
}

// Reloads once the stored order is open again; while it is still closed, or while lines are being
// edited, the mark stays for the next show or activation.
void TFormDispoz::sayfadaAcildiysaYenile()
{
    if (!m_sayfadaAciliyor || !Belge.yuklu() || edit_mod || IsEmriKapaliMi(m_db, Belge.no()))
        return;
    m_sayfadaAciliyor = false;
    isemriniac(Belge.no());
}

// Each activation of the window checks whether the page has reopened the order meanwhile.
void TFormDispoz::changeEvent(QEvent* e)
{
    IsEmriBelgeFormu::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Guard([this] { sayfadaAcildiysaYenile(); });
}

// Only reachable in edit mode (its button is on only then), so a redraw is enough; false means
// nothing was changed.
void TFormDispoz::btnFiyatGuncelleClick()
{
    if (DispozFiyatGuncelle(m_db, Belge))
        goster();
}

void TFormDispoz::BtnFiyatSabitleClick()
{
    // Asked with Yes/No/Cancel; only a true answer marks the document changed.
    if (FiyatlariTLyeSabitle(Belge, EvetHayirIptal())) {
        editmodayarla(true);
        goster();
    }
}

void TFormDispoz::BtnDisKatalogClick()
{
    // Opens an empty labour card in its new-card mode; a saved code is searched at once by code,
    // so the new card shows in the search grid.
    const TDonPara d = FrtKarti(m_ctx, {}, {}, true, this);
    if (d.KodStr.isEmpty())
        return;
    EditFRT->setText(d.KodStr);
    m_iscArama->araModla(stock::AramaModu::Kod);
}

// Opens the parts issue for the loaded order and reloads after it, since the issue changes the
// parts lines and their quantities.
void TFormDispoz::YedekParcaClick()
{
    if (!Belge.yuklu())
        return;
    YPTeslimAc(m_ctx, Belge.no(), this);
    // What the parts issue changed shows at once.
    isemriniac(Belge.no());
}

// Enter in the code box searches by code, Enter in the name box searches by name.
void TFormDispoz::EditFRTKeyPress() { m_iscArama->araModla(stock::AramaModu::Kod); }
void TFormDispoz::Edit1KeyPress() { m_iscArama->araModla(stock::AramaModu::Ad); }

// Runs the labour search for the vehicle's labour model and fills `m_frt` and `GridFrt` in the
// same order; `kod` decides whether `t` is matched as code or as name.
int TFormDispoz::iscilikListele(bool kod, const QString& t)
{
    QVariantMap binds;
    FrtAramaDispoz a;
    (kod ? a.kod : a.ad) = t;
    // `DispozFrtSorgusu` builds the statement and fills `binds` with its parameters, so both must
    // come from the same call.
    Query q(m_db, DispozFrtSorgusu(m_db, a, Belge.ozel1, binds));
    q.bindAll(binds).exec();
    m_frt.clear();
    while (q.next()) {
        // Each row is kept whole, since `FRTEkle` hands it to `IscilikEkle` and the detail panel
        // reads its notes.
        m_frt << SatirOku(q);
    }
    // The old sort is dropped before the rows are refilled, so grid rows and `m_frt` start in the
    // same order.
    SiralamayiBirak(GridFrt);
    GridFrt->setRowCount(m_frt.size());

    const char* cols[] = {"FRT_KODU", "FRT_ADI",      "MODEL_KODU", "FRT_ZAMAN", "BIRIM_FIYAT_TL",
                          "BIRIM_FIYAT_DVZ", "DOVIZ_KODU", "FRT_GRP_KODU", "ALT_GRUP", "KBMY",
                          "PREW_KOD1", "ALTER_KOD", "KDV"};
    const int kolonSayisi = int(std::size(cols));
    for (int r = 0; r < m_frt.size(); ++r)
        for (int c = 0; c < kolonSayisi; ++c) {
            // Columns 4 and 5 (the prices) are shown as money, 3 (the time) and the last one (the
            // VAT rate) as numbers with their decimals, and all others as plain text.
            const QVariant v = m_frt[r].value(K(cols[c]));
            // The time and the VAT rate with their decimals, the prices as money.
            auto* it = new QTableWidgetItem(c == 4 || c == 5                ? para(v.toDouble())
                                            : c == 3 || c == kolonSayisi - 1 ? sayi(v)
                                                                             : DisplayText(v));
            // The number columns are right-aligned.
            if ((c >= 3 && c <= 5) || c == kolonSayisi - 1)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridFrt->setItem(r, c, it);
        }
    GridFrt->resizeColumnsToContents();
    // The first row is selected so the detail panel and the add key work at once; with no rows the
    // detail call below still clears the panel.
    if (!m_frt.isEmpty())
        GridFrt->selectRow(0);
    iscilikDetayiGoster();
    return int(m_frt.size());
}

// Adds the search row under the cursor as a labour line; the search boxes are cleared first, and a
// duplicate code is asked about with Yes/No.
void TFormDispoz::FRTEkle()
{
    const int r = GridFrt->currentRow();
    if (r < 0 || r >= m_frt.size() || Belge.kapali())
        return;
    EditFRT->clear();
    Edit1->clear();
    const int i = IscilikEkle(m_db, m_ctx, Belge, m_frt.at(r), false, EvetHayir());
    // -1 means nothing was added (refused, duplicate declined or closed), and the form stays as it
    // was.
    if (i < 0)
        return;
    editmodayarla(true);
    goster();
    GridIscilik->setCurrentCell(i, KI_SURE);
    GridIscilik->setFocus();
    // A card with a previous labour code puts that code into the code box and tells the user, so
    // the previous labour can be searched for next; the focus moves there from the new line.
    const QString onceki = m_frt.at(r).value(K("PREW_KOD1")).toString().trimmed();
    if (!onceki.isEmpty()) {
        EditFRT->setText(onceki);
        EditFRT->setFocus();
        ShowInfo(QStringLiteral("Bu işçiliğin Ön İşçiliği var!"));
    }
}

// F9: every selected parts line is tied to the current labour line.
void TFormDispoz::ParcayaIscilikAta1Click()
{
    if (Belge.kapali() || GridIscilik->currentRow() < 0)
        return;
    ParcayaIscilikAta(Belge, seciliSatirlar(GridParca), GridIscilik->currentRow());
    editmodayarla(true);
    goster();
}

void TFormDispoz::ParcaIscilikAtamaSil1Click()
{
    if (Belge.kapali())
        return;
    // The current parts line loses its tie; a current row of -1 is passed on as it is.
    ParcaIscilikAtamaSil(Belge, GridParca->currentRow());
    editmodayarla(true);
    goster();
}

// Printing uses only saved lines: it does nothing while editing.
void TFormDispoz::BitBtn7Click()
{
    if (!edit_mod)
        DispozYazdir(m_db, Belge, cbKdvfyt->isChecked(), MesajKutusu());
}

// The warranty copy prints only for a closed order and outside edit mode.
void TFormDispoz::BitBtn10Click()
{
    if (!edit_mod && Belge.kapali())
        GarNushaYazdir(m_db, Belge, cbKdvfyt->isChecked());
}

void TFormDispoz::BtnKapanisFormClick()
{
    // The designed closing form is printed in mode 2 from the stored order, so unsaved changes are
    // not in it.
    if (Belge.yuklu())
        IsEmriKapaYazdir(m_db, 2, Belge.no());
}

void TFormDispoz::BitBtn2Click()
{
    if (edit_mod)
        return;
    if (!Belge.yuklu())
        ShowWarning(QStringLiteral("Lütfen İşemri Seçiniz"));
    else
        IsEmriKapanisYazdir(m_db, Belge.no());
}

// Posts a typed parts cell: a line held by a warranty claim is refused and redrawn from the
// document, each field is converted, and `DispozParcaKontrol` decides whether the document takes
// the line.
void TFormDispoz::parcaDuzenlendi(int row, const QString& alan, const QString& text)
{
    if (row < 0 || row >= Belge.parcalar.size())
        return;
    QVariantMap s = Belge.parcalar.at(row);
    if (s.value(K("CLAIMNO")).toDouble() != 0) {
        ShowInfo(QStringLiteral("Bu kalemin Garanti Talebi var!"));
        satirGoster(GridParca, row, m_parcaKolonlari, s);
        return;
    }
    // An empty group value is stored as null rather than as an empty text or zero.
    if (alan == QLatin1String("GRUP_DEGER") && text.trimmed().isEmpty()) {
        s[alan] = QVariant();
    } else if (alan == QLatin1String("PER_KOD") && !text.trimmed().isEmpty()
               && !m_personel.contains(text.trimmed()) && !m_personel.contains(text.trimmed().toUpper())) {
        // The person is one of the personnel list.
        ShowWarning(QStringLiteral("Personel Kodu Bulunamadı : ") + text.trimmed());
        satirGoster(GridParca, row, m_parcaKolonlari, s);
        return;
    } else if (alan == QLatin1String("ISK_ORAN") || alan == QLatin1String("STOK_FIYATI") || alan == QLatin1String("GRUP_DEGER")) {
        double v = 0;
        if (text.trimmed().isEmpty() || !SayiOku(text, &v)) {
            satirGoster(GridParca, row, m_parcaKolonlari, s);
            return;
        }
        s[alan] = v;
    } else if (alan == QLatin1String("EXP")) {
        // Only "E" is typed on this form's parts lines.
        const QString e = ExpIsareti(text, false);
        s[alan] = e.isEmpty() ? QVariant() : QVariant(e);
    } else {
        s[alan] = text;
    }
    // The discount cap is checked only when the discount itself was typed; a refused line leaves
    // the stored one, yet edit mode is still entered and the redraw shows the stored values.
    if (DispozParcaKontrol(m_ctx, Belge, s, alan == QLatin1String("ISK_ORAN")))
        Belge.parcalar[row] = s;
    editmodayarla(true);
    goster();
}

// Maps a typed cell to its field name and hands it to the grid's own post method.
bool TFormDispoz::hucreDuzenlendi(QTableWidget* grid, int row, int kolon, const QString& text)
{
    if (grid == GridParca)
        parcaDuzenlendi(row, m_parcaKolonlari.alanAdi(kolon), text);
    else if (grid == GridIscilik)
        iscilikDuzenlendi(row, m_iscilikKolonlari.alanAdi(kolon), text);
    return false;
}

// Lets the user choose device readings for the current labour line; only a total actual time above
// zero counts as a change.
void TFormDispoz::FiiliSureSec()
{
    const int row = GridIscilik->currentRow();
    if (Belge.kapali() || row < 0 || row >= Belge.iscilikler.size())
        return;
    if (ShowCihazdanGelen(m_ctx, Belge, row, this).zaman > 0) {
        editmodayarla(true);
        goster();
    }
}

// Posts a typed labour cell: a claimed line is refused, numbers are read, marks checked, text
// normalised, and `IscilikSatirKontrol` decides whether the document takes the line.
void TFormDispoz::iscilikDuzenlendi(int row, const QString& alan, const QString& text)
{
    if (row < 0 || row >= Belge.iscilikler.size())
        return;
    // The line before the edit is kept to restore the cell on a bad number and to hand the check
    // its old state.
    const QVariantMap onceki = Belge.iscilikler.at(row);
    if (onceki.value(K("CLAIMNO")).toDouble() != 0) {
        ShowInfo(QStringLiteral("Bu kalemin Garanti Talebi var!"));
        satirGoster(GridIscilik, row, m_iscilikKolonlari, onceki);
        return;
    }
    QVariantMap s = onceki;
    if (alan == QLatin1String("SURE") || alan == QLatin1String("QTY") || alan == QLatin1String("ISK_ORAN")
        || alan == QLatin1String("ISCILIK_B_FIYATI") || alan == QLatin1String("TOPLAM")) {
        double v = 0;
        if (text.trimmed().isEmpty() || !SayiOku(text, &v)) {
            satirGoster(GridIscilik, row, m_iscilikKolonlari, onceki);
            return;
        }
        // A typed total changes the time rather than the total: `IscilikToplamdanSure` turns it
        // into time at the line's price, and the total is recomputed from that.
        if (alan == QLatin1String("TOPLAM"))
            IscilikToplamdanSure(s, v);
        else if (alan == QLatin1String("ISK_ORAN"))
            s[alan] = IscilikIskontoSiniri(v, m_ctx, Belge.kampanyaVar, Belge.bildirim);
        else
            s[alan] = v;
    } else if (alan == QLatin1String("EXP")) {
        const QString e = ExpIsareti(text, true);
        s[alan] = e.isEmpty() ? QVariant() : QVariant(e);
    } else if (alan == QLatin1String("A_T") && !text.trimmed().isEmpty()
               && text.trimmed().toUpper() != QLatin1String("A") && text.trimmed().toUpper() != QLatin1String("T")) {
        // Through the cell's editor as by a key: any other text is dropped
        // with a beep and the mark the line held stays.
        QApplication::beep();
        satirGoster(GridIscilik, row, m_iscilikKolonlari, onceki);
        return;
    } else {
        // Other text fields are trimmed and upper-cased, and an empty one becomes null; the
        // description (ARIZA) alone keeps the text as typed.
        s[alan] = text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed().toUpper());
        if (alan == QLatin1String("ARIZA"))
            s[alan] = text;
    }
    // The kind the line had before the edit is passed as its last kind, so the check can see a
    // change of kind.
    if (IscilikSatirKontrol(m_db, m_ctx, Belge, s, onceki.value(K("GARANTI_TIPI")).toString(), onceki))
        Belge.iscilikler[row] = s;
    editmodayarla(true);
    goster();
}

// A window shown again after the page's reopening reloads the order the same way as on activation.
void TFormDispoz::showEvent(QShowEvent* e)
{
    IsEmriBelgeFormu::showEvent(e);
    Guard([this] { sayfadaAcildiysaYenile(); });
}

// Shows the window modally with the given work order already loaded; the form lives on the stack
// and ends when the dialog returns.
void DispozGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
{
    TFormDispoz f(ctx, parent);
    f.isemriniac(isEmriNo);
    RunModal(f);
}

} // namespace tornaly::workshop
