/*
 * A window for one sale document, whether stored or new, where the clerk edits its head, lines,
 * payments and shipping details. Widgets are built once in the constructor, and then satisAc loads
 * or creates the sale in m_satis. Each edit follows the same path: duzenlemeyeGec switches to edit
 * mode, basligiAl copies the head widgets into m_satis, a domain function changes the sale, and
 * basligiGoster, satirlariGoster and toplamlariGoster redraw from it. m_yukleniyor mutes the edit
 * handlers while widgets are being filled. m_kilitli, worked out from FIS_NO and EF_STATU, blocks
 * editing.
 */
#include "util/Utf8.h"
#include "controls/KolonUzunlugu.h"
#include "controls/KayitliKod.h"
#include "controls/SayiAlani.h"
#include "controls/TutarGenisligi.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "controls/KodAlani.h"
#include "controls/FormKomutlari.h"
#include "invoicing/common/KayitYardimcilari.h"
#include "invoicing/sales/forms/SatisA.h"
#include "controls/Arayuz.h"
#include "invoicing/orders/forms/SipAl.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "invoicing/sales/SatisYaz.h"

#include "accounts/bank/BankHrk.h"
#include "accounts/cards/BrCari.h"
#include "accounts/plans/OdePlanBr.h"
#include "accounts/vouchers/CariHark.h"
#include "company/Kilit.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "invoicing/dialogs/DepoSeridi.h"
#include "invoicing/dialogs/FiyatKontrol.h"
#include "invoicing/dialogs/YanFormlar.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "export/TableExport.h"
#include "services/CentralServices.h"
#include "services/TeklifSecici.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"
#include "sql/SqlHelpers.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoHrkForm.h"
#include "context/OzelFirma.h"
#include "db/Dialect.h"
#include "stock/search/SatirArama.h"
#include "workshop/vehicles/forms/PAracTip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {

using text::S;

// Counts the open sale windows. The constructor raises it, the destructor lowers it, and
// SatisPencereSayisi reports it.
int g_pencereSayisi = 0;
// Holds the number of the sale most recently opened (satisAc) or saved (BtnSAKLAClick).
// SetSonSatisNo can also set it from outside.
double g_sonSatisNo = 0;

// Formats an amount in the user's money display format. It is used for totals, payments and
// equivalent-code prices.
QString para(double v) { return FormatMoney(v, MoneyDisplayFormat()); }

// Builds a read-only lookup table: one column per header, whole-row single selection, no row
// numbers. Rows are added later by the search objects or by the fill methods.
QTableWidget* tablo(QWidget* parent, const char* ad, const QStringList& basliklar)
{
    auto* t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setObjectName(QString::fromLatin1(ad));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    TutarHucreleriniSigdir(t);
    return t;
}

// A date field that may be left blank. Its minimum date, 1900-01-01, stands for "no date", and
// tarihGoster and tarihOku rely on that.
QDateEdit* tarihAlani(QWidget* parent, const char* ad)
{
    auto* d = new TTarihEdit(parent);
    d->setObjectName(QString::fromLatin1(ad));
    d->setBosOlabilir(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    return d;
}

void tarihGoster(QDateEdit* e, const QVariant& v)
{
    const QDate d = Query::toDate(v);
    // A null or unreadable value shows the minimum date, which the field treats as blank.
    e->setDate(d.isValid() ? d : e->minimumDate());
}

QVariant tarihOku(const QDateEdit* e)
{
    // The reverse of tarihGoster: the minimum date reads back as a null QVariant, so a blanked
    // field stores no date.
    return e->date() == e->minimumDate() ? QVariant() : QVariant(gun(e->date()));
}

} // namespace

// Read-only access to the file's two counters for other modules. SetSonSatisNo lets a caller
// overwrite the last sale number.
int SatisPencereSayisi() { return g_pencereSayisi; }
double SonSatisNo() { return g_sonSatisNo; }
void SetSonSatisNo(double no) { g_sonSatisNo = no; }

// The lines' columns: the fields typed in a cell and their rules. Which cells
// of a line take typing depends on its kind and the user's rights (the form
// says so as it draws them); "KDV D/H" is the form's own.
const SatirKolonlari<SatisSatir>& TFormSatisA::kolonlar()
{
    // One entry per line column: its id, header, the SatisSatir member it shows and its options
    // (read-only, negative allowed, display format, length, trim rule). "KDV D/H" has no member:
    // satirlariGoster draws it with hucreKoy and hucreDuzenlendi writes it.
    static const SatirKolonu<SatisSatir> kolonTablosu[] = {
        {K_SIRANO, "Sıra", &SatisSatir::SIRANO, {.salt = true, .sifirGorunur = true}},
        {K_SAT_TIP, "Tip", &SatisSatir::SAT_TIP, {.salt = true}},
        {K_STOK_KODU, "Kod", &SatisSatir::STOK_KODU, {.salt = true}},
        {K_STOK_ADI, "Adı", &SatisSatir::STOK_ADI, {.uzunluk = 60, .kural = MetinKurali::Kirp}},
        {K_MIKTAR, "Miktar", &SatisSatir::MIKTAR, {.eksiOlur = true, .bicim = "0.##", .sifirGorunur = true}},
        {K_FIYAT, "Fiyat", &SatisSatir::FIYAT, {.eksiOlur = true, .sifirGorunur = true}},
        {K_KDV, "KDV", &SatisSatir::KDV, {.salt = true, .bicim = "0.##", .sifirGorunur = true}},
        {K_KDV_DAHIL, "KDV D/H"},
        {K_ISK_ORAN, "İsk%", &SatisSatir::ISK_ORAN, {.eksiOlur = true, .bicim = "0.##", .sifirGorunur = true}},
        {K_GER_TUT, "Tutar", &SatisSatir::GER_TUT, {.salt = true, .sifirGorunur = true}},
        {K_DEPO_KODU, "Depo", &SatisSatir::DEPO_KODU, {.kural = MetinKurali::Kirp}},
        {K_DOVIZ_KODU, "Döviz", &SatisSatir::DOVIZ_KODU, {.kural = MetinKurali::Kirp}},
        {K_FYT_DOVIZ, "Döviz Fiyat", &SatisSatir::FYT_DOVIZ, {.eksiOlur = true}},
        {K_IRS_NO, "İrs.No", &SatisSatir::IRS_NO, {.salt = true, .bicim = "0"}},
        {K_FAT_NO, "Fat.No", &SatisSatir::FAT_NO, {.salt = true, .bicim = "0"}},
    };
    // Built on the first call and then shared by every sale window, since the table never changes.
    static const SatirKolonlari<SatisSatir> k(kolonTablosu);
    return k;
}

TFormSatisA::TFormSatisA(SessionContext& ctx, double satisNo, QWidget* parent)
    : BelgeFormu("FormSatisA", S("Satış"), parent), m_ctx(ctx), m_db(ctx.Database1)
{
    // Raised here and lowered in the destructor. WA_DeleteOnClose below makes closing the window
    // run that destructor.
    ++g_pencereSayisi;
    pencereOlarak();
    setAttribute(Qt::WA_DeleteOnClose);
    kapanisKurali(Kapanis::Sorar, S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"));
    // The customer and discount pickers are kept as callables. SpeedBKRClick, SevkCariSecClick and
    // BtnVadeClick call them, and BtnVadeClick treats an empty iskontoSecici as a cancelled pick.
    cariSecici = [this] { return accounts::CariSec(m_ctx, 1, this); };
    iskontoSecici = [this] { return SelectIskonto(m_ctx, 1, this); };
    ust()->addWidget(kurTipSecici());
    ust()->addWidget(kurBaslik());
    govde()->addWidget(kurSatirlar(), 2);
    govde()->addWidget(kurToplamlar());
    govde()->addWidget(kurSayfalar(), 1);
    komutSatiri()->addLayout(kurDugmeler());
    // A window of its own: Enter in a field presses no button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // Binds the save, print and delete-line commands to their buttons. The delete action is found
    // by the object name "SatirSil" that kurSatirlar gives it, so kurSatirlar must already have
    // run.
    tusBagla(BelgeKomutu::Kaydet, BtnSAKLA);
    tusBagla(BelgeKomutu::Yazdir, BtnFATKES);
    tusBagla(BelgeKomutu::SatirSil, GridSatir->findChild<QAction*>(S("SatirSil")));
    // F9 works anywhere in the window (WindowShortcut), not only in the search field. F9Click
    // decides what a press does.
    auto* f9 = new QAction(S("Stok Arama"), this);
    f9->setObjectName(S("F9"));
    f9->setShortcut(QKeySequence(Qt::Key_F9));
    f9->setShortcutContext(Qt::WindowShortcut);
    addAction(f9);
    connect(f9, &QAction::triggered, this, Guarded(this, &TFormSatisA::F9Click));
    // The line-grid key helper needs m_stokArama. That object is made in stokListesiniBagla,
    // reached through kurSayfalar above, so this line must come after it.
    new stock::SatirTuslari(this, GridSatir, m_stokArama);
    resize(1280, 700);
    // The sale is loaded only after every widget exists, because it fills them. It can throw
    // IslemReddi when a new sale is asked for without the right to create one.
    satisAc(satisNo);
    // The kind decides which link columns show; the stored layout keeps the rest.
    RestoreGridLayout(objectName(), GridSatir, RestoreFlags{false, true, false, false, true});
    // True when a layout of this grid is stored in the settings. satirlariGoster then leaves
    // column widths alone instead of fitting them to the contents.
    m_duzenSakli =
        !ReadSetting(S("AYARLAR"), S("GRIDS"), objectName() + QLatin1Char('.') + GridSatir->objectName()).isEmpty();
}

TFormSatisA::~TFormSatisA() { --g_pencereSayisi; }

// The kind picker shown over a new sale: one radio button for each of the first seven SatisTipleri
// entries, so that list needs at least seven. "Tamam" runs cxButton1Click, which applies the
// checked kind.
QWidget* TFormSatisA::kurTipSecici()
{
    cxGbTip = new QGroupBox(S("Satış Tipleri"), this);
    cxGbTip->setObjectName(S("cxGbTip"));
    auto* h = new QHBoxLayout(cxGbTip);
    for (int i = 0; i < 7; ++i) {
        auto* r = new QRadioButton(SatisTipAdi(SatisTipleri().at(i)), cxGbTip);
        r->setObjectName(S("cxRgTip%1").arg(i));
        cxRgTip << r;
        h->addWidget(r);
    }
    using F = TFormSatisA;
    const FormKomutu<F> tamam[] = {{&F::cxButton1, "cxButton1", "Tamam", {}, {}, &F::cxButton1Click}};
    KomutlariKur(this, m_ctx.AktifKullanici, tamam, h);
    return cxGbTip;
}

// Grid rows 0 to 4 hold the head fields, and row 5 holds the stock-quantity panel across seven
// columns. baslikBagla runs last because it connects signals of fields made above.
QWidget* TFormSatisA::kurBaslik()
{
    auto* w = new QGroupBox(this);
    w->setObjectName(S("PanelBaslik"));
    auto* g = new QGridLayout(w);
    kurBelgeAlanlari(w, g);
    kurOdemeAlanlari(w, g);
    g->addWidget(kurStokMiktari(w), 5, 0, 1, 7);
    baslikBagla();
    return w;
}

// The head's first three rows: the number, the customer, the kind, and the
// invoice's, the dispatch note's and the due dates.
void TFormSatisA::kurBelgeAlanlari(QWidget* w, QGridLayout* g)
{
    const auto etiket = [&](const char* m, int r, int c) { g->addWidget(new QLabel(S(m), w), r, c); };
    LblSatisNo = new QLabel(w);
    LblSatisNo->setObjectName(S("LblSatisNo"));
    etiket("Satış No", 0, 0);
    g->addWidget(LblSatisNo, 0, 1);
    etiket("Cari Kodu", 0, 2);
    EditCARIKOD = new QLineEdit(w);
    EditCARIKOD->setObjectName(S("EditCARIKOD"));
    EditCARIKOD->setMaxLength(11);
    // Hooks the customer field so that a code typed and left is checked by cariKoduYazildi.
    cariKoduYazilir();
    g->addWidget(EditCARIKOD, 0, 3);
    using F = TFormSatisA;
    const FormKomutu<F> kurum[] = {{&F::SpeedBKR, "SpeedBKR", "Kurum Seç F5", Qt::Key_F5, {}, &F::SpeedBKRClick}};
    KomutlariKur(this, m_ctx.AktifKullanici, kurum);
    g->addWidget(SpeedBKR, 0, 4);
    LblFirma = new QLabel(w);
    LblFirma->setObjectName(S("LblFirma"));
    g->addWidget(LblFirma, 0, 5, 1, 3);
    etiket("Satış Tipi", 1, 0);
    cmbSatisTip = new QComboBox(w);
    cmbSatisTip->setObjectName(S("cmbSatisTip"));
    // Lists every kind in SatisTipleri order with the code as item data, so an index from
    // SatisTipleri().indexOf matches the combo row. Only "A" and "L" get their return names here.
    for (const QString& t : SatisTipleri())
        cmbSatisTip->addItem(t == QLatin1String("A")   ? S("Alış Fatura İadesi")
                             : t == QLatin1String("L") ? S("Alış İrsaliye İadesi")
                                                       : SatisTipAdi(t),
                             t);
    g->addWidget(cmbSatisTip, 1, 1);
    etiket("Fatura No", 1, 2);
    EditFATIRSNO = new QLineEdit(w);
    EditFATIRSNO->setObjectName(S("EditFATIRSNO"));
    EditFATIRSNO->setMaxLength(25);
    g->addWidget(EditFATIRSNO, 1, 3);
    etiket("Fatura Tarihi", 1, 4);
    EditFATARIH = tarihAlani(w, "EditFATARIH");
    g->addWidget(EditFATARIH, 1, 5);
    // Holds only the time. basligiAl joins it with the invoice date into SAAT.
    EditSAAT = new QTimeEdit(w);
    EditSAAT->setObjectName(S("EditSAAT"));
    EditSAAT->setDisplayFormat(S("hh:mm"));
    g->addWidget(EditSAAT, 1, 6);
    etiket("İrsaliye No", 2, 2);
    EditIRSNO = new QLineEdit(w);
    EditIRSNO->setObjectName(S("EditIRSNO"));
    EditIRSNO->setMaxLength(25);
    g->addWidget(EditIRSNO, 2, 3);
    etiket("İrsaliye Tarihi", 2, 4);
    EditIRSTARIH = tarihAlani(w, "EditIRSTARIH");
    g->addWidget(EditIRSTARIH, 2, 5);
    etiket("Vade Tarihi", 2, 0);
    // The due date sits beside "Vade". That button opens the discount picker through BtnVadeClick,
    // which applies the chosen option with SatisVadeUygula.
    auto* vade = new QHBoxLayout;
    EditVADETRH = tarihAlani(w, "EditVADETRH");
    vade->addWidget(EditVADETRH, 1);
    const FormKomutu<F> vadeKomutu[] = {{&F::BtnVade, "BtnVade", "Vade", {}, {}, &F::BtnVadeClick}};
    KomutlariKur(this, m_ctx.AktifKullanici, vadeKomutu, vade);
    g->addLayout(vade, 2, 1);
}

// The head's payment and currency rows, the discount, the withholding and
// the e-invoice state.
void TFormSatisA::kurOdemeAlanlari(QWidget* w, QGridLayout* g)
{
    const auto etiket = [&](const char* m, int r, int c) { g->addWidget(new QLabel(S(m), w), r, c); };
    using F = TFormSatisA;
    const FormKomutu<F> odeme[] = {{&F::SpeedBtnODE, "SpeedBtnODE", "Ödeme Planı", {}, {}, &F::SpeedBtnODEClick}};
    KomutlariKur(this, m_ctx.AktifKullanici, odeme);
    g->addWidget(SpeedBtnODE, 3, 0);
    auto* plan = new QHBoxLayout;
    cmbODEKOD = new QComboBox(w);
    cmbODEKOD->setObjectName(S("cmbODEKOD"));
    // A blank first item lets a sale without a plan show nothing. Each item's data is the bare
    // ODE_KOD, which KayitliKoduGoster and odemePlaniAta use.
    cmbODEKOD->addItem(QString(), QString());
    // Plans are read once, when the form is built. Plans added later do not appear in an open
    // window.
    Query q(m_db, S("SELECT ODE_KOD, ADI FROM ODEPLAN ORDER BY ODE_KOD"));
    q.exec();
    while (q.next())
        cmbODEKOD->addItem(q.str(S("ODE_KOD")) + S(" - ") + q.str(S("ADI")), q.str(S("ODE_KOD")));
    plan->addWidget(cmbODEKOD, 1);
    LblOdeme = new QLabel(w);
    LblOdeme->setObjectName(S("LblOdeme"));
    plan->addWidget(LblOdeme);
    g->addLayout(plan, 3, 1);
    etiket("Döviz", 3, 2);
    EditDOVIZ = new QLineEdit(w);
    EditDOVIZ->setObjectName(S("EditDOVIZ"));
    EditDOVIZ->setMaxLength(5);
    EditDOVIZ->setMaximumWidth(60);
    g->addWidget(EditDOVIZ, 3, 3);
    auto* kur = new QHBoxLayout;
    kur->addWidget(new QLabel(S("Kur"), w));
    EditKUR = new QLineEdit(w);
    EditKUR->setObjectName(S("EditKUR"));
    SayiOkur(EditKUR);
    kur->addWidget(EditKUR, 1);
    g->addLayout(kur, 3, 4);
    const FormKomutu<F> kurDegeri[] = {
        {&F::SpeedBCariDOV, "SpeedBCariDOV", "Kur Değeri Seç", {}, {}, &F::SpeedBCariDOVClick}};
    KomutlariKur(this, m_ctx.AktifKullanici, kurDegeri);
    g->addWidget(SpeedBCariDOV, 3, 5);
    etiket("İsk %", 4, 0);
    EditYUZDE = new QLineEdit(w);
    EditYUZDE->setObjectName(S("EditYUZDE"));
    SayiOkur(EditYUZDE);
    g->addWidget(EditYUZDE, 4, 1);
    etiket("KDV Tevkifat", 4, 2);
    // Withholding choices. Index 0 reads "Tevkifat Yok" and the rest take TevkifatBasliklari, with
    // the code as data. basligiAl stores currentData as KDVTEV, and an empty KDVTEV is shown and
    // defaulted as "0".
    cxDBComboBox1 = new QComboBox(w);
    cxDBComboBox1->setObjectName(S("cxDBComboBox1"));
    for (int i = 0; i < TevkifatKodlari().size(); ++i)
        cxDBComboBox1->addItem(i == 0 ? S("Tevkifat Yok") : TevkifatBasliklari().value(i), TevkifatKodlari().at(i));
    g->addWidget(cxDBComboBox1, 4, 3);
    // The e-invoice state is shown only, never picked: index 0 is blank and 1 to 6 are status
    // texts. basligiGoster bounds EF_STATU to 0..6 to pick the row.
    cxDBImageComboBox1 = new QComboBox(w);
    cxDBImageComboBox1->setObjectName(S("cxDBImageComboBox1"));
    cxDBImageComboBox1->addItem(QString());
    for (int i = 1; i <= 6; ++i)
        cxDBImageComboBox1->addItem(EfStatuMetni(i));
    cxDBImageComboBox1->setEnabled(false);
    auto* ef = new QHBoxLayout;
    ef->addWidget(new QLabel(S("E-Fatura"), w));
    ef->addWidget(cxDBImageComboBox1, 1);
    // The e-invoice identifier the exchange wrote, read-only.
    EditEF_GUID = new QLineEdit(w);
    EditEF_GUID->setObjectName(S("EditEF_GUID"));
    EditEF_GUID->setReadOnly(true);
    EditEF_GUID->setMaximumWidth(140);
    ef->addWidget(EditEF_GUID);
    g->addLayout(ef, 4, 4);
    // The customer's e-invoice mailboxes, refilled by basligiGoster on every redraw. It is visible
    // only when EF_STATU is above 0, and basligiAl stores its text only while it is visible.
    CmbPostaKutusu = new QComboBox(w);
    CmbPostaKutusu->setObjectName(S("CmbPostaKutusu"));
    CmbPostaKutusu->setToolTip(S("E-Fatura Posta Kutusu"));
    g->addWidget(CmbPostaKutusu, 4, 5);
    lblAktarildi = new QLabel(w);
    lblAktarildi->setObjectName(S("lblAktarildi"));
    g->addWidget(lblAktarildi, 4, 6);
    // Stored by basligiAl as ENT_KOD, 1 when checked and 0 when not. "Döküm Alındı" below is
    // stored the same way as STATU.
    ChkENT_KOD = new QCheckBox(S("Toplu Ent. Yapma"), w);
    ChkENT_KOD->setObjectName(S("ChkENT_KOD"));
    g->addWidget(ChkENT_KOD, 3, 6);
    ChkSTATU = new QCheckBox(S("Döküm Alındı"), w);
    ChkSTATU->setObjectName(S("ChkSTATU"));
    g->addWidget(ChkSTATU, 2, 6);
}

QWidget* TFormSatisA::kurStokMiktari(QWidget* w)
{
    // The availability of the current part (QStokMik).
    PanelStokMik = new QWidget(w);
    PanelStokMik->setObjectName(S("PanelStokMik"));
    auto* ph = new QHBoxLayout(PanelStokMik);
    ph->setContentsMargins(0, 0, 0, 0);
    // Adds a caption and a value label for each quantity. stokMikGoster later fills the three
    // value labels.
    const auto mik = [&](QLabel*& l, const char* ad, const char* baslik) {
        ph->addWidget(new QLabel(S(baslik), PanelStokMik));
        l = new QLabel(PanelStokMik);
        l->setObjectName(QString::fromLatin1(ad));
        l->setMinimumWidth(50);
        ph->addWidget(l);
    };
    mik(LblRezerv, "LblRezerv", "Rezerv Mik");
    mik(LblStokMik, "LblStokMik", "Stok Mik");
    mik(LblSatilabilir, "LblSatilabilir", "Satılabilir Mik");
    PanelStokMik->setVisible(OzelFirmaMi(m_ctx)); // the configured company's panel
    return PanelStokMik;
}

// Wires the head fields to their edits. User-only signals (activated) and the m_yukleniyor checks
// keep basligiGoster's own writes from counting as edits.
void TFormSatisA::baslikBagla()
{
    // QComboBox::activated fires only on a user's pick, not on setCurrentIndex. This lets
    // satisTipiDegisti and its own reset of the box run without looping.
    connect(cmbSatisTip, &QComboBox::activated, this, Guarded(this, &TFormSatisA::satisTipiDegisti));
    connect(cmbODEKOD, &QComboBox::activated, this,
            Guarded([this] { odemePlaniAta(cmbODEKOD->currentData().toString()); }));
    // editingFinished also fires on focus loss, so leaving "İsk %" applies a changed discount.
    // yuzdeyiAl ignores text that still matches the discount in force.
    connect(EditYUZDE, &QLineEdit::editingFinished, this, Guarded([this] {
                if (!m_yukleniyor)
                    yuzdeyiAl();
            }));
    // A new withholding code changes the VAT due, so totals are recomputed from the head just read
    // and then redrawn.
    connect(cxDBComboBox1, &QComboBox::activated, this, Guarded([this] {
                basligiAl();
                UpdateTotals(m_ctx, m_db, m_satis);
                toplamlariGoster();
            }));
    // A changed invoice or dispatch date moves the due date. SatisVadeHesapla recomputes it from
    // the head just read, and basligiGoster shows the result.
    for (QDateEdit* e : {EditFATARIH, EditIRSTARIH})
        connect(e, &QDateEdit::editingFinished, this, Guarded([this] {
                    if (m_yukleniyor)
                        return;
                    basligiAl();
                    SatisVadeHesapla(m_db, m_satis);
                    basligiGoster();
                }));
}

QWidget* TFormSatisA::kurSatirlar()
{
    GridSatir = satirGridiKur("GridSatir", kolonlar().basliklar());
    govde()->removeWidget(GridSatir); // it stands under its search box (below)
    GridSatir->verticalHeader()->setDefaultSectionSize(22);
    GridSatir->horizontalHeader()->setStretchLastSection(true);
    // Typing starts editing directly in a cell. The cell flags set by satirlariGoster still decide
    // which cells accept it.
    GridSatir->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // Single cells are selected so that currentColumn is meaningful, for example for the Delete
    // key on the currency column.
    GridSatir->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(GridSatir, m_db, S("SATISAYR"),
                 {{K_STOK_KODU, "STOK_KODU"}, {K_STOK_ADI, "STOK_ADI"}, {K_KDV_DAHIL, "KDV_DAHIL", true, false, {S("D"), S("H")}},
                  {K_DEPO_KODU, "DEPO_KODU"}, {K_DOVIZ_KODU, "DOVIZ_KODU"}});
    // m_odakListe 0 means the line grid was used last. BtnSTKClick and BtnSTKHRKClick then take
    // the part from the current line.
    connect(GridSatir, &QTableWidget::cellClicked, this, [this] { m_odakListe = 0; }); // unguarded: ui only
    auto* sil = new QAction(S("Satır Sil"), GridSatir);
    sil->setObjectName(S("SatirSil"));
    GridSatir->addAction(sil);
    connect(sil, &QAction::triggered, this, Guarded(this, &TFormSatisA::SatirSilClick));
    // Delete on a line's currency takes the currency away.
    auto* dovizSil = new QShortcut(QKeySequence(Qt::Key_Delete), GridSatir, nullptr, nullptr, Qt::WidgetShortcut); // unguarded: ui only
    connect(dovizSil, &QShortcut::activated, this, Guarded([this] {
                // Works only on an unlocked sale with a current line. The empty currency text goes
                // through hucreDuzenlendi like any typed edit, so rights, edit mode and totals
                // apply.
                if (!m_kilitli && GridSatir->currentColumn() == K_DOVIZ_KODU && GridSatir->currentRow() >= 0)
                    hucreDuzenlendi(GridSatir->currentRow(), K_DOVIZ_KODU, QString());
            }));
    auto* metin = new QAction(S("Açıklama Satırı Ekle"), GridSatir);
    metin->setObjectName(S("MetinSatiri"));
    GridSatir->addAction(metin);
    connect(metin, &QAction::triggered, this, Guarded(this, &TFormSatisA::MetinSatiriClick));
    // Context-menu commands of the line grid. Each one runs through Guarded like the form's other
    // handlers.
    const std::pair<const char*, void (TFormSatisA::*)()> komutlar[] = {
        {"Fiyatları Güncelle", &TFormSatisA::FiyatlariGuncelleClick},
        {"Kur Güncelle", &TFormSatisA::KurGuncelleClick},
        {"Fiyatları TL ye Sabitle", &TFormSatisA::TLyeSabitleClick},
        {"Seçilen Satırdaki Depoyu Tüm Satırlara Ata", &TFormSatisA::DepoAtaClick},
        {"Stok Kartı", &TFormSatisA::BtnSTKClick},
        {"Stok Hareketleri", &TFormSatisA::BtnSTKHRKClick},
        {"Kalemleri Excel'e Aktar", &TFormSatisA::KalemleriExceleAktarClick}};
    for (const auto& [metin, slot] : komutlar) {
        auto* a = new QAction(S(metin), GridSatir);
        GridSatir->addAction(a);
        connect(a, &QAction::triggered, this, Guarded(this, slot));
    }
    auto* gorunum = new QAction(S("Görünümü Sakla"), GridSatir);
    gorunum->setObjectName(S("GorunumuSakla"));
    GridSatir->addAction(gorunum);
    // Stores the current column layout and sets m_duzenSakli, so later redraws keep these widths.
    connect(gorunum, &QAction::triggered, this, Guarded([this] {
                SaveGridLayout(objectName(), GridSatir);
                m_duzenSakli = true;
            }));
    GridSatir->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The first argument is the new current row. The stock panel follows the part of that line,
    // and a row outside m_satis.satirlar is ignored.
    connect(GridSatir, &QTableWidget::currentCellChanged, this, Guarded([this](int r) {
                if (r >= 0 && r < m_satis.satirlar.size())
                    stokMikGoster(m_satis.satirlar[r].STOK_NO);
            }));
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* h = new QHBoxLayout;
    // "Aranan Stok Kodu" and "Aranan Stok Adı": Enter goes to the first line whose code or name begins with the text.
    for (const auto& [baslik, ad, alan] : {std::tuple{"Aranan Stok Kodu", "EditAranan", &SatisSatir::STOK_KODU},
                                          std::tuple{"Aranan Stok Adı", "EditArananAd", &SatisSatir::STOK_ADI}}) {
        h->addWidget(new QLabel(QString::fromUtf8(baslik), w));
        auto* e = new QLineEdit(w);
        e->setObjectName(S(ad));
        e->setMaximumWidth(200);
        h->addWidget(e);
        connect(e, &QLineEdit::returnPressed, this, Guarded([this, e, alan] { satirBul(e->text(), alan); }));
        if (!EditAranan)
            EditAranan = e;
    }
    h->addStretch();
    v->addLayout(h);
    v->addWidget(GridSatir);
    return w;
}

void TFormSatisA::satirBul(const QString& metin, QString SatisSatir::*alan)
{
    // Both sides are uppercased the same way, so the match ignores case. For example, "abc" finds
    // a line coded "ABC-12". Empty text matches the first line, and with no lines nothing moves.
    const QString t = Dialect::turkishUpper(metin.trimmed());
    for (int r = 0; r < m_satis.satirlar.size(); ++r)
        if (Dialect::turkishUpper(m_satis.satirlar[r].*alan).startsWith(t)) {
            GridSatir->setCurrentCell(r, K_STOK_KODU);
            GridSatir->setFocus();
            return;
        }
}

QWidget* TFormSatisA::kurToplamlar()
{
    auto* w = new QGroupBox(this);
    w->setObjectName(S("PanelToplam"));
    auto* h = new QHBoxLayout(w);
    const auto alan = [&](QLabel*& l, const char* ad, const char* baslik) {
        h->addWidget(new QLabel(S(baslik), w));
        l = new QLabel(w);
        l->setObjectName(QString::fromLatin1(ad));
        l->setMinimumWidth(90);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(l);
    };
    // Each label shows a figure of m_satis.toplamlar, drawn by toplamlariGoster.
    alan(LblBrut, "LblBrut", "Brüt");
    alan(LblIskonto, "LblIskonto", "İskonto");
    alan(LblAra, "LblAra", "Ara Toplam");
    alan(LblKdv, "LblKdv", "KDV");
    alan(LblTevkifat, "LblTevkifat", "Tevkifat");
    alan(LblNet, "LblNet", "Net Tutar");
    alan(LblNetDvz, "LblNetDvz", "Dvz.Tutar");
    h->addStretch();
    // The rounding target stands between its two commands.
    using F = TFormSatisA;
    // Lays out "Net Hesap Güncelle", then the ce1 target field, then "Yuvarla". btnYuvarlaClick
    // reads its target from ce1.
    const FormKomutu<F> netHesap[] = {{&F::BitBtn6, "BitBtn6", "Net &Hesap Güncelle", {}, {}, &F::BitBtn6Click}};
    const FormKomutu<F> yuvarla[] = {{&F::btnYuvarla, "btnYuvarla", "Yuvarla", {}, {}, &F::btnYuvarlaClick}};
    KomutlariKur(this, m_ctx.AktifKullanici, netHesap, h);
    ce1 = new QLineEdit(w);
    ce1->setObjectName(S("ce1"));
    SayiOkur(ce1);
    ce1->setMaximumWidth(100);
    h->addWidget(ce1);
    KomutlariKur(this, m_ctx.AktifKullanici, yuvarla, h);
    return w;
}

QWidget* TFormSatisA::kurSayfalar()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    PageControl1->addTab(kurStokSayfasi(), S(" STOK LİSTESİ "));
    PageControl1->addTab(kurIscilikSayfasi(), S(" İŞÇİLİK (HİZMET) LİSTESİ "));
    PageControl1->addTab(kurTahsilatSayfasi(), S(" Tahsilatlar - Açıklama"));
    PageControl1->addTab(kurSevkSayfasi(), S("Sevk Bilgileri"));
    // The shipping tab (index 3) exists only when the shipping module is on.
    PageControl1->setTabVisible(3, m_ctx.ModulSevk == 1);
    // Payments and shipping details are reloaded each time their tab is shown, so changes made in
    // other windows appear.
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this](int i) {
                if (i == 2)
                    tahsilatlariGoster();
                else if (i == 3)
                    sevkGoster();
            }));
    return PageControl1;
}

// The stock list: its search, the old and equivalent codes beside it and the
// current part per warehouse below.
QWidget* TFormSatisA::kurStokSayfasi()
{
    auto* stok = new QWidget(PageControl1);
    auto* sl = new QVBoxLayout(stok);
    auto* sh = new QHBoxLayout;
    auto* araEtiket = new QLabel(S("Kod a Göre Arama"), stok);
    araEtiket->setObjectName(S("LblAraMod"));
    sh->addWidget(araEtiket);
    EditARA = new QLineEdit(stok);
    EditARA->setObjectName(S("EditARA"));
    sh->addWidget(EditARA, 1);
    auto* araMod = new QComboBox(stok);
    araMod->setObjectName(S("CmbAraMod"));
    araMod->addItems({S("Stok Koda Göre Ara"), S("Stok Ada Göre Ara"), S("Barkod a Göre Arama")});
    sh->addWidget(araMod);
    // The caption follows the search mode picked: 0 for code, 1 for name, anything else for
    // barcode.
    connect(araMod, &QComboBox::currentIndexChanged, this, Guarded([araEtiket](int i) {
                araEtiket->setText(i == 0 ? S("Kod a Göre Arama") : i == 1 ? S("Ada Göre Arama") : S("Barkod a Göre Arama"));
            }));
    ChkMuadil = new QCheckBox(S("Eski/Muadil K&odlar"), stok);
    ChkMuadil->setObjectName(S("ChkMuadil"));
    sh->addWidget(ChkMuadil);
    // The models and types the current part fits, in a floating window that follows the stock list.
    using F = TFormSatisA;
    const FormKomutu<F> parcaModel[] = {{&F::BtnParcaModel, "BtnParcaModel", "Parça Model Listesi", {}, {},
                                         [](F* f) { workshop::ParcaAracTipGoster(f->m_ctx, 4, f->GridStok); }}};
    KomutlariKur(this, m_ctx.AktifKullanici, parcaModel, sh);
    sl->addLayout(sh);
    GridStok = tablo(stok, "GridStok",
                     {S("Stok No"), S("Stok Kodu"), S("Stok Adı"), S("Birim"), S("Satış Fyt"), S("KDV"), S("Miktar")});
    auto* stokYan = new QHBoxLayout;
    stokYan->addWidget(GridStok, 3);
    // Hidden until "Eski/Muadil Kodlar" is checked, and it then fills through muadilGoster.
    GridMuadil = tablo(stok, "GridMuadil", {S("Stok Kodu"), S("Stok Adı"), S("Satış Fyt"), S("Miktar")});
    GridMuadil->setVisible(false);
    SiralanabilirYap(GridMuadil);
    stokYan->addWidget(GridMuadil, 2);
    sl->addLayout(stokYan);
    // Quantities of the current part per warehouse. stokMikGoster refreshes it with every part
    // change.
    GridDepo = new TDepoSeridi(m_db, stok);
    sl->addWidget(GridDepo);
    stokListesiniBagla(araMod);
    return stok;
}

void TFormSatisA::stokListesiniBagla(QComboBox* araMod)
{
    connect(ChkMuadil, &QCheckBox::toggled, this, Guarded([this](bool acik) {
                GridMuadil->setVisible(acik);
                muadilGoster();
            }));
    // Searches parts from EditARA into GridStok. The same object is passed to the line-grid key
    // helper and to F9Click.
    m_stokArama = new stock::SatirArama(m_db, stock::AramaKaynagi::Parca, this, EditARA, GridStok);
    // Column 0 is STOK_NO, which the row handlers and BtnSTKClick parse back. MIK sums the part's
    // STOKMIK quantities and gives 0 when it has none.
    m_stokArama->setKolonlar({{S("STOK_NO"), S("Stok No"), stock::SatirArama::Bicim::Miktar},
                              {S("STOK_KOD_NO"), S("Stok Kodu")},
                              {S("STOK_ADI_TR"), S("Stok Adı")},
                              {S("BIRIMI"), S("Birim")},
                              {S("SAT_FYT_TL"), S("Satış Fyt"), stock::SatirArama::Bicim::Para},
                              {S("KDV"), S("KDV"), stock::SatirArama::Bicim::Miktar},
                              {S("MIK"), S("Miktar"), stock::SatirArama::Bicim::Miktar}},
                             {S("BIRIMI"), S("SAT_FYT_TL"), S("KDV"),
                              S("(SELECT COALESCE(SUM(MIKTAR), 0) FROM STOKMIK M WHERE M.STOK_NO = STOK.STOK_NO) AS MIK")});
    m_stokArama->setBosAramaSorusu(
        S("Tüm Stok Kayıtlarının Listelenmesi Uzun Sürebilir!, Devam Etmek İstiyor Musunuz!"));
    m_stokArama->setModKutusu(araMod);
    m_stokArama->setKodIcinde(true);
    // A chosen part brings the stock tab forward and is added as a line with AlisEkle.
    connect(m_stokArama, &stock::SatirArama::secildi, this, Guarded([this](const QVariantMap& r) {
                PageControl1->setCurrentIndex(0);
                AlisEkle(r.value(S("STOK_NO")).toDouble());
            }));
    // m_odakListe 1 marks the stock list as last used, so the card and movement buttons take its
    // row.
    connect(m_stokArama, &stock::SatirArama::arandi, this, [this] { m_odakListe = 1; }); // unguarded: ui only
    connect(GridStok, &QTableWidget::cellClicked, this, [this] { m_odakListe = 1; }); // unguarded: ui only
    connect(GridStok, &QTableWidget::currentCellChanged, this, Guarded([this](int r) {
                double no = 0;
                // Reads the stock number from column 0 of the new row. An empty or unreadable cell
                // leaves the panel as it is.
                if (r >= 0 && GridStok->item(r, 0) && ParseMoney(GridStok->item(r, 0)->text(), &no))
                    stokMikGoster(no);
            }));
}

QWidget* TFormSatisA::kurIscilikSayfasi()
{
    auto* frt = new QWidget(PageControl1);
    auto* fl = new QVBoxLayout(frt);
    auto* fh = new QHBoxLayout;
    auto* bulEtiket = new QLabel(S("Kod a Göre Arama"), frt);
    fh->addWidget(bulEtiket);
    EditBUL = new QLineEdit(frt);
    EditBUL->setObjectName(S("EditBUL"));
    fh->addWidget(EditBUL, 1);
    CmbBulMod = new QComboBox(frt);
    CmbBulMod->setObjectName(S("CmbBulMod"));
    CmbBulMod->addItems({S("İşçilik- Kod Ara"), S("İşçilik - Ad Ara")});
    fh->addWidget(CmbBulMod);
    connect(CmbBulMod, &QComboBox::currentIndexChanged, this, Guarded([bulEtiket](int i) {
                bulEtiket->setText(i == 0 ? S("Kod a Göre Arama") : S("Ad a Göre Arama"));
            }));
    ChkGenel = new QCheckBox(S("Yalnız Genel İşçilikleri Ara"), frt);
    ChkGenel->setObjectName(S("ChkGenel"));
    ChkGenel->setChecked(true);
    fh->addWidget(ChkGenel);
    ChkAciklama = new QCheckBox(S("Açıklama Satırlarını Ekle"), frt);
    ChkAciklama->setObjectName(S("ChkAciklama"));
    fh->addWidget(ChkAciklama);
    fl->addLayout(fh);
    GridFrt = tablo(frt, "GridFrt", {S("İşçilik Kodu"), S("İşçilik Adı"), S("Model"), S("Süre"), S("Birim Fiyat"), S("KDV")});
    fl->addWidget(GridFrt);
    // Searches labour records from EditBUL into GridFrt, with its own mode keys so both searches
    // can live in one window.
    m_frtArama = new stock::SatirArama(m_db, stock::AramaKaynagi::Iscilik, this, EditBUL, GridFrt);
    // Its own keys turn to the labour page; the stock search keeps Ctrl+K and Ctrl+A.
    m_frtArama->setModTuslari(QKeySequence(S("Ctrl+Alt+K")), QKeySequence(S("Ctrl+Alt+A")), {});
    m_frtArama->setKolonlar({{S("FRT_KODU"), S("İşçilik Kodu")},
                             {S("FRT_ADI"), S("İşçilik Adı")},
                             {S("MODEL_KODU"), S("Model")},
                             {S("FRT_ZAMAN"), S("Süre"), stock::SatirArama::Bicim::Miktar},
                             {S("BIRIM_FIYAT_TL"), S("Birim Fiyat"), stock::SatirArama::Bicim::Para},
                             {S("KDV"), S("KDV"), stock::SatirArama::Bicim::Miktar}},
                            {S("MODEL_KODU"), S("FRT_ZAMAN"), S("BIRIM_FIYAT_TL"), S("KDV")});
    m_frtArama->setBosAramaSorusu(S("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?"));
    m_frtArama->setModKutusu(CmbBulMod);
    // Adds SQL conditions without binds. For kind M or N only rows with KBMY 'H' show, and "Yalnız
    // Genel İşçilikleri Ara" limits rows to MODEL_KODU 'ZZ'. For example, kind M with the box
    // checked gives " AND KBMY = 'H' AND MODEL_KODU = 'ZZ'".
    m_frtArama->setEkKosul([this] {
        QString kosul;
        if (m_satis.tip() == QLatin1String("M") || m_satis.tip() == QLatin1String("N"))
            kosul += S(" AND KBMY = 'H'");
        if (ChkGenel->isChecked())
            kosul += S(" AND MODEL_KODU = 'ZZ'");
        return qMakePair(kosul, QVariantMap());
    });
    // The picked row's code and model go to FrtEkle, which may also add description lines when
    // "Açıklama Satırlarını Ekle" is checked.
    connect(m_frtArama, &stock::SatirArama::secildi, this,
            Guarded([this](const QVariantMap& r) {
                FrtEkle(r.value(S("FRT_KODU")).toString(), r.value(S("MODEL_KODU")).toString());
            }));
    return frt;
}

// The payments taken and the note.
QWidget* TFormSatisA::kurTahsilatSayfasi()
{
    auto* th = new QWidget(PageControl1);
    auto* tl = new QVBoxLayout(th);
    // Type, date and amount of each payment on this sale, filled by tahsilatlariGoster.
    QTahsilat = tablo(th, "QTahsilat", {S("Tür"), S("Tarih"), S("Tutar")});
    SiralanabilirYap(QTahsilat);
    tl->addWidget(QTahsilat, 1);
    tl->addWidget(new QLabel(S("Açıklama"), th));
    EditACIKLAMA = new QLineEdit(th);
    EditACIKLAMA->setObjectName(S("EditACIKLAMA"));
    EditACIKLAMA->setMaxLength(250);
    tl->addWidget(EditACIKLAMA);
    return th;
}

QWidget* TFormSatisA::kurSevkSayfasi()
{
    auto* sevk = new QWidget(PageControl1);
    auto* sv = new QVBoxLayout(sevk);
    auto* svh = new QHBoxLayout;
    svh->addWidget(new QLabel(S("Sevk Cari"), sevk));
    EditSEVK_CARI = new QLineEdit(sevk);
    EditSEVK_CARI->setObjectName(S("EditSEVK_CARI"));
    // Read-only, so only "Sevk Cari Seç" (SevkCariSecClick) can change the shipping account.
    EditSEVK_CARI->setReadOnly(true);
    svh->addWidget(EditSEVK_CARI);
    using F = TFormSatisA;
    // A null member pointer: this button is not kept in a field of the form.
    const FormKomutu<F> sevkCari[] = {{nullptr, "BtnSevkCari", "Sevk Cari Seç", {}, {}, &F::SevkCariSecClick}};
    KomutlariKur(this, m_ctx.AktifKullanici, sevkCari, svh);
    svh->addStretch();
    sv->addLayout(svh);
    LblSevk = new QLabel(sevk);
    LblSevk->setObjectName(S("TabCari"));
    sv->addWidget(LblSevk);
    sv->addStretch();
    return sevk;
}

QLayout* TFormSatisA::kurDugmeler()
{
    auto* h = new QHBoxLayout;
    using F = TFormSatisA;
    const FormKomutu<F> komutlar[] = {
        {&F::BtnSAKLA, "BtnSAKLA", "&Kaydet", {}, {}, &F::BtnSAKLAClick},
        {&F::Btnvaz, "Btnvaz", "&İptal", {}, {}, &F::BtnvazClick},
        {&F::BitBtn3, "BitBtn3", "Ö&deme Al", {}, {}, &F::BitBtn3Click},
        {&F::BtnIrsaliye, "BtnIrsaliye", "İrsaliye Ekle", {}, {}, &F::BtnIrsaliyeClick},
        {&F::btnSip, "btnSip", "Sipariş Aktar", {}, {}, &F::btnSipClick},
        {&F::BtnTeklif, "BtnTeklif", "Teklif Aktar", {}, {}, &F::BtnTeklifClick},
        {&F::BtnFATKES, "BtnFATKES", "Fatura Kes", {}, {}, &F::BtnFATKESClick},
        {&F::BtnSTK, "BtnSTK", "Stok Kartı", {}, {}, &F::BtnSTKClick},
        {&F::BtnSTKHRK, "BtnSTKHRK", "Stok Hrk.leri", {}, {}, &F::BtnSTKHRKClick},
    };
    // "Kapat" goes after the stretch, at the far right, apart from the document commands.
    const FormKomutu<F> kapat[] = {{&F::BitBtn1, "BitBtn1", "K&apat", {}, {}, [](F* f) { f->close(); }}};
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, h);
    h->addStretch();
    KomutlariKur(this, m_ctx.AktifKullanici, kapat, h);

    // The manual choice of payment kind. BitBtn3Click pops it up when the sale's plan type is none
    // of N, B or Ç.
    auto* odemeMenu = new QMenu(BitBtn3);
    odemeMenu->setObjectName(S("PopupOdeme"));
    const auto eylem = [&](const char* ad, const char* metin, void (TFormSatisA::*slot)()) {
        QAction* a = odemeMenu->addAction(S(metin));
        a->setObjectName(QString::fromLatin1(ad));
        connect(a, &QAction::triggered, this, Guarded(this, slot));
    };
    eylem("BankaHareketleri", "POS ile Ödeme", &TFormSatisA::PosOdemeClick);
    eylem("CekSenetBordrosu", "Çek-Senet Bordrosu", &TFormSatisA::CekSenetOdemeClick);
    eylem("NakitOdeme", "Nakit Ödeme", &TFormSatisA::NakitOdemeClick);
    m_odemeMenu = odemeMenu;
    // The designs of the pre-printed paper under "Fatura Kes".
    auto* desenler = new QMenu(BtnFATKES);
    desenler->setObjectName(S("PopupFatKes"));
    for (const auto& [id, ad] : FaturaTasarimlari(m_db)) {
        QAction* a = desenler->addAction(ad);
        const int desen = id;
        connect(a, &QAction::triggered, this, Guarded([this, desen] {
                    m_desenId = desen;
                    BtnFATKESClick();
                }));
    }
    // The drop-down button is added only when at least one design exists. It goes right after
    // "Fatura Kes".
    if (!desenler->isEmpty()) {
        const FormKomutu<F> desenKomutu[] = {{&F::BtnFATKESMenu, "BtnFATKESMenu", "▾"}};
        KomutlariKur(this, m_ctx.AktifKullanici, desenKomutu);
        BtnFATKESMenu->setMaximumWidth(24);
        BtnFATKESMenu->setMenu(desenler);
        h->insertWidget(h->indexOf(BtnFATKES) + 1, BtnFATKESMenu);
    }
    return h;
}

void TFormSatisA::satisAc(double satisNo)
{
    // Mutes the edit handlers for the whole load. Both exits, normal and refused, set it back.
    m_yukleniyor = true;
    const QString sat = m_ctx.AktifKullanici.satis.left(1);
    const QString stok = m_ctx.AktifKullanici.stok;
    // A stock right of "H" disables both stock buttons. "O" disables only the card.
    BtnSTK->setEnabled(stok != QLatin1String("H") && stok != QLatin1String("O"));
    BtnSTKHRK->setEnabled(stok != QLatin1String("H"));
    // A number that is zero or no longer stored opens a new sale instead.
    if (satisNo > 0 && SatisVar(m_db, satisNo)) {
        m_satis = SatisOku(m_db, satisNo);
        // A stored sale opens out of edit mode with the kind picker hidden. The head's kind combo
        // is then the way to change the kind.
        duzenlemeyiAyarla(false);
        m_tipBekliyor = false;
        cxGbTip->hide();
        cmbSatisTip->setEnabled(true);
        IsDocDateLocked(m_ctx, m_satis.tip(), true, InvoiceDate{m_satis.faturaTarihi()},
                        DeliveryNoteDate{m_satis.irsaliyeTarihi()});
    } else {
        // A new sale needs D, N or Y as the first letter of the user's sale right. The flag is
        // cleared before the refusal so the window's handlers are not left muted.
        if (!QStringList{S("D"), S("N"), S("Y")}.contains(sat)) {
            m_yukleniyor = false;
            throw IslemReddi(S("Yeni kayıt yetkiniz yok!"), MsgIcon::Warning);
        }
        m_satis = YeniSatis(m_ctx, m_db);
        duzenlemeyiAyarla(true);
        m_tipBekliyor = true;
        cxGbTip->show();
        // A new sale waits for "Tamam" on the kind picker. Until then the kind combo, saving and
        // the head stay disabled (see durumuGuncelle).
        cmbSatisTip->setEnabled(false);
    }
    g_sonSatisNo = m_satis.satisNo();
    const int ef = m_satis.deger(S("EF_STATU")).toInt();
    // Locked once posted (FIS_NO > 0) or in most e-invoice states. For example, EF_STATU 3, 4 or 7
    // lock the sale, while 0 to 2, 5 and 6 do not.
    m_kilitli = m_satis.deger(S("FIS_NO")).toDouble() > 0 || (ef > 2 && ef != 5 && ef != 6);
    basligiGoster();
    satirlariGoster();
    // Snapshot of the head as drawn. BtnSAKLAClick compares the widgets against it to skip saving
    // an unchanged stored sale.
    m_gosterilenBaslik = ekrandakiBaslik();
    m_yukleniyor = false;
    durumuGuncelle();
}

QVariantMap TFormSatisA::ekrandakiBaslik()
{
    // Reads the widgets into a copy without touching m_satis. The copy is swapped in, basligiAl
    // writes to it, and it is swapped back out. The sale in use keeps its values, and any change
    // basligiAl makes lands only in the copy.
    Satis okunan = m_satis;
    std::swap(okunan, m_satis);
    basligiAl();
    std::swap(okunan, m_satis);
    return okunan.baslik;
}

void TFormSatisA::durumuGuncelle()
{
    // Saving needs D, K, N or Y as the first letter of the sale right and an unlocked sale. The
    // grid stays enabled on a locked sale because satirlariGoster makes its cells read-only.
    const QString sat = m_ctx.AktifKullanici.satis.left(1);
    const bool yeniBekliyor = m_tipBekliyor;
    const bool yazabilir = QStringList{S("D"), S("K"), S("N"), S("Y")}.contains(sat) && !m_kilitli;
    BtnSAKLA->setEnabled(yazabilir && !yeniBekliyor);
    for (QPushButton* b : {BtnIrsaliye, BtnFATKES})
        b->setEnabled(!m_kilitli && !yeniBekliyor);
    btnSip->setEnabled(!m_kilitli);
    BtnTeklif->setEnabled(!m_kilitli && !yeniBekliyor && TeklifSeciciVar());
    findChild<QGroupBox*>(S("PanelBaslik"))->setEnabled(!m_kilitli && !yeniBekliyor);
    PageControl1->setEnabled(!m_kilitli && !yeniBekliyor);
    GridSatir->setEnabled(!yeniBekliyor);
    // Invoice number, date and time apply only to invoice kinds. The Fat.No link column shows only
    // for dispatch-note kinds, and İrs.No only for kinds A and F.
    const bool fatura = SatisFaturaTipi(m_satis.tip());
    for (QWidget* w : std::initializer_list<QWidget*>{EditFATIRSNO, EditFATARIH, EditSAAT})
        w->setEnabled(fatura);
    GridSatir->setColumnHidden(K_FAT_NO, !SatisIrsaliyeTipi(m_satis.tip()));
    GridSatir->setColumnHidden(K_IRS_NO, m_satis.tip() != QLatin1String("A") && m_satis.tip() != QLatin1String("F"));
    // Kinds M and N hide the stock list, and cxButton1Click opens the labour tab for them.
    if (m_satis.tip() == QLatin1String("M") || m_satis.tip() == QLatin1String("N"))
        PageControl1->setTabVisible(0, false);
    else
        PageControl1->setTabVisible(0, true);
}

void TFormSatisA::basligiGoster()
{
    // Keeps the caller's m_yukleniyor and restores it at the end, so this works inside satisAc's
    // load and alone.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    const Satis& s = m_satis;
    LblSatisNo->setText(FormatMoney(s.satisNo(), S("0")));
    EditCARIKOD->setText(s.cariKod());
    {
        // The customer's name, or blank when the code matches no CARI row.
        Query q(m_db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"));
        q.bind(S("K"), s.cariKod()).exec();
        LblFirma->setText(q.next() ? q.str(S("FIRMA_ADI")) : QString());
    }
    // A kind missing from SatisTipleri gives index -1, which leaves the combo empty.
    cmbSatisTip->setCurrentIndex(int(SatisTipleri().indexOf(s.tip())));
    for (int i = 0; i < cxRgTip.size(); ++i)
        cxRgTip[i]->setChecked(SatisTipleri().at(i) == s.tip() && !s.yeni);
    EditFATIRSNO->setText(s.deger(S("FATIRSNO")).toString());
    tarihGoster(EditFATARIH, s.deger(S("FATARIH")));
    EditSAAT->setTime(Query::toDateTime(s.deger(S("SAAT"))).time());
    // Remembered so basligiAl can tell whether the clerk changed the time.
    m_gosterilenSaat = EditSAAT->time();
    EditIRSNO->setText(s.deger(S("IRS_NO")).toString());
    tarihGoster(EditIRSTARIH, s.deger(S("IRSTARIH")));
    tarihGoster(EditVADETRH, s.deger(S("VADETRH")));
    KayitliKoduGoster(cmbODEKOD, s.deger(S("ODE_KOD")).toString());
    LblOdeme->setText(OdeTipMetni(s.deger(S("ODE_TIP")).toString()));
    EditDOVIZ->setText(s.deger(S("DOVIZ_KODU")).toString());
    // Shows the rate with four decimals and also gives SayiGoster the exact value.
    SayiGoster(EditKUR, s.deger(S("TL_KURDEGER")).toDouble(),
               FormatMoney(s.deger(S("TL_KURDEGER")).toDouble(), S(",0.0000")));
    EditYUZDE->setText(FormatMoney(s.deger(S("YUZDE")).toDouble(), S("0.##")));
    const QString tev = s.deger(S("KDVTEV")).toString();
    KayitliKoduGoster(cxDBComboBox1, tev.isEmpty() ? S("0") : tev);
    cxDBImageComboBox1->setCurrentIndex(qBound(0, s.deger(S("EF_STATU")).toInt(), 6));
    EditEF_GUID->setText(s.deger(S("EF_GUID")).toString());
    EditEF_GUID->setToolTip(EditEF_GUID->text());
    ChkENT_KOD->setChecked(s.deger(S("ENT_KOD")).toInt() == 1);
    ChkSTATU->setChecked(s.deger(S("STATU")).toInt() == 1);
    EditSEVK_CARI->setText(s.deger(S("SEVK_CARI")).toString());
    CmbPostaKutusu->clear();
    const QStringList kutular = CariPostaKutulari(m_db, s.cariKod());
    CmbPostaKutusu->addItem(QString());
    CmbPostaKutusu->addItems(kutular);
    KayitliMetniGoster(CmbPostaKutusu, s.deger(S("EF_POSTAKUTUSU")).toString());
    CmbPostaKutusu->setVisible(s.deger(S("EF_STATU")).toInt() > 0);
    const int akt = s.deger(S("AKTARILDI")).toInt();
    // 0 reads "not transferred" in navy. 1 reads "transferred", and any other value reads
    // "transferred, changed", both in red.
    lblAktarildi->setText(akt == 0 ? S("Aktarılmadı") : akt == 1 ? S("Aktarıldı") : S("Aktarıldı,Değişti"));
    lblAktarildi->setStyleSheet(akt == 0 ? S("color: navy") : S("color: red"));
    EditACIKLAMA->setText(s.deger(S("ACIKLAMA")).toString());
    toplamlariGoster();
    m_yukleniyor = eski;
}

void TFormSatisA::basligiAl()
{
    // Copies only what the head widgets edit. The customer, kind, payment plan and discount are
    // changed only through their own functions (SatisCariAta, SatisTipSec, SatisOdemePlaniAta,
    // SatisYuzdeAta).
    Satis& s = m_satis;
    s.set(S("FATIRSNO"), EditFATIRSNO->text().trimmed());
    // The date before this read, kept so a changed date can be detected.
    const QDate eskiTarih = Query::toDate(s.deger(S("FATARIH")));
    s.set(S("FATARIH"), tarihOku(EditFATARIH));
    const QDate f = Query::toDate(s.deger(S("FATARIH")));
    // The stored time stays as it is until the date or the time is changed.
    const QDateTime saat = Query::toDateTime(s.deger(S("SAAT")));
    // SAAT is rebuilt when the sale is new, has no valid time, has a new invoice date or shows a
    // changed time. It is built from the invoice date, or today when the date is blank, plus the
    // shown time.
    if (s.yeni || !saat.isValid() || f != eskiTarih || EditSAAT->time() != m_gosterilenSaat)
        s.set(S("SAAT"), QDateTime(f.isValid() ? f : QDate::currentDate(), EditSAAT->time()));
    // The dispatch number goes through SatisIrsaliyeNoAta rather than a plain set.
    SatisIrsaliyeNoAta(m_db, s, EditIRSNO->text().trimmed());
    s.set(S("IRSTARIH"), tarihOku(EditIRSTARIH));
    s.set(S("VADETRH"), tarihOku(EditVADETRH));
    s.set(S("DOVIZ_KODU"), EditDOVIZ->text().trimmed());
    double kur = 0;
    // A rate left as shown keeps every decimal it was read with.
    if (ParseMoney(EditKUR->text(), &kur))
        s.set(S("TL_KURDEGER"), SayiDegeri(EditKUR));
    s.set(S("KDVTEV"), cxDBComboBox1->currentData().toString());
    if (CmbPostaKutusu->isVisible())
        s.set(S("EF_POSTAKUTUSU"), CmbPostaKutusu->currentText());
    s.set(S("ACIKLAMA"), EditACIKLAMA->text());
    s.set(S("ENT_KOD"), ChkENT_KOD->isChecked() ? 1 : 0);
    s.set(S("STATU"), ChkSTATU->isChecked() ? 1 : 0);
    s.set(S("SEVK_CARI"), EditSEVK_CARI->text().trimmed());
}

void TFormSatisA::satirlariGoster()
{
    const Yukleme yukleme(this);
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    // Mutes hucreDuzenlendi while cells are filled. Without it each filled cell would count as a
    // user edit.
    satirSayisi(int(m_satis.satirlar.size()));
    for (int r = 0; r < m_satis.satirlar.size(); ++r) {
        const SatisSatir& l = m_satis.satirlar[r];
        alanlariGoster(r, kolonlar(), l);
        hucreKoy(r, K_KDV_DAHIL, l.KDV_DAHIL);
        // Every cell of a locked sale, and each cell that hucreYazilir refuses, loses
        // ItemIsEditable. Typing is therefore stopped at the grid itself.
        for (int c = 0; c < K_KOLON_SAYISI; ++c)
            if (m_kilitli || !hucreYazilir(l, c))
                GridSatir->item(r, c)->setFlags(GridSatir->item(r, c)->flags() & ~Qt::ItemIsEditable);
    }
    if (!m_duzenSakli) // a stored layout keeps its widths
        GridSatir->resizeColumnsToContents();
    m_yukleniyor = eski;
}

// Which cells of a line take typing: by its kind and the user's rights.
bool TFormSatisA::hucreYazilir(const SatisSatir& l, int kolon) const
{
    const bool metin = SatisMetinSatiri(l);
    const t_user& u = m_ctx.AktifKullanici;
    // Bit 2 of the user's price right opens prices: stok_fiyat for part lines (P) and frt_fiyat
    // for labour lines (I). For example, stok_fiyat 3 gives 3 & 2 = 2, so P prices are open, while
    // 1 keeps them closed.
    const bool fiyatYazilir = (l.SAT_TIP == QLatin1String("P") && (u.stok_fiyat & 2) != 0) ||
                              (l.SAT_TIP == QLatin1String("I") && (u.frt_fiyat & 2) != 0);
    switch (kolon) {
    case K_MIKTAR: case K_ISK_ORAN: case K_KDV_DAHIL: return !metin;
    case K_FIYAT: case K_FYT_DOVIZ: return !metin && fiyatYazilir;
    // A description line may always be renamed. Other lines follow stok_adi for P and frt_adi for
    // any other kind.
    case K_STOK_ADI: return metin || (l.SAT_TIP == QLatin1String("P") ? (u.stok_adi & 2) != 0 : (u.frt_adi & 2) != 0);
    // The warehouse is open only to a user whose depo right is "99", whatever the line's kind.
    case K_DEPO_KODU: return u.depo == QLatin1String("99");
    default: return false;
    }
}

void TFormSatisA::toplamlariGoster()
{
    // Shows the totals stored in m_satis.toplamlar without recomputing them. Callers run
    // UpdateTotals first when lines have changed.
    const SatisToplamlar& t = m_satis.toplamlar;
    LblBrut->setText(para(t.BRUTTUT));
    LblIskonto->setText(para(t.INR_YUZD));
    LblAra->setText(para(t.ARA_TOPLAM()));
    LblKdv->setText(para(t.KDVTUT));
    LblTevkifat->setText(para(t.KDVTEV_TUT));
    LblNet->setText(para(t.NETTUT));
    LblNetDvz->setText(para(t.NETTUT_DVZ));
}

// The header discount typed in "İsk %" takes effect on every line at once, or
// is refused with a message and the field shows the discount in force again:
// a figure that does not read, or a sale that may not be changed.
bool TFormSatisA::yuzdeyiAl()
{
    // The field shows the percentage in force to two decimals ("Yuvarla"
    // finds finer ones): only a text other than that one is a new discount.
    const double eski = m_satis.deger(S("YUZDE")).toDouble();
    // For example, a stored 12.345 shows as "12.35". Leaving "12.35" keeps 12.345, while "12.3" is
    // taken as a new discount.
    const QString gosterilen = FormatMoney(eski, S("0.##"));
    const QString metin = EditYUZDE->text().trimmed();
    // Emptying the field of a non-zero discount is a change, and y stays 0, so the discount is
    // removed.
    if (metin == gosterilen || (metin.isEmpty() && eski == 0))
        return false;
    double y = 0;
    try {
        if (!metin.isEmpty() && !ParseMoney(metin, &y))
            throw IslemReddi(S("'%1' geçerli bir sayı değil.").arg(metin), MsgIcon::Warning);
        SatisYuzdeVeTipYetkisi(m_ctx);
        duzenlemeyeGec();
    } catch (...) {
        EditYUZDE->setText(gosterilen);
        throw;
    }
    // Reads the other head fields first so their unsaved edits are not lost when the lines are
    // reworked.
    basligiAl();
    QString bilgi;
    SatisYuzdeAta(m_ctx, m_db, m_satis, y, bilgi);
    // Shows the percentage SatisYuzdeAta stored, which need not equal the figure typed.
    EditYUZDE->setText(FormatMoney(m_satis.deger(S("YUZDE")).toDouble(), S("0.##")));
    satirlariGoster();
    toplamlariGoster();
    if (!bilgi.isEmpty())
        ShowInfo(bilgi);
    // Returns true only when a new discount was applied. BtnSAKLAClick calls this first so a
    // discount still in the field is not saved unapplied.
    return true;
}

// "Satış Tipi" on a saved sale: an edit like any other, refused as the head's
// edits are (the box then shows the kind in force again); the invoice fields
// and the lines' link columns follow the new kind.
void TFormSatisA::satisTipiDegisti()
{
    const QString tip = cmbSatisTip->currentData().toString();
    // The user re-picked the kind in force, which is not an edit.
    if (tip == m_satis.tip())
        return;
    try {
        SatisYuzdeVeTipYetkisi(m_ctx);
        duzenlemeyeGec();
    } catch (...) {
        cmbSatisTip->setCurrentIndex(int(SatisTipleri().indexOf(m_satis.tip())));
        throw;
    }
    basligiAl();
    // Applies the new kind with the head just read. durumuGuncelle then shows or hides the invoice
    // fields and link columns for it.
    SatisTipSec(m_ctx, m_db, m_satis, tip);
    basligiGoster();
    durumuGuncelle();
}

void TFormSatisA::duzenlemeyeGec()
{
    // The checks run once per edit session. After the first edit they are skipped until
    // duzenlemeyiAyarla(false).
    if (m_duzenleme)
        return;
    if (m_kilitli)
        throw IslemReddi(S("Muhasebeleşmiş kayıt değiştirilemez!"));
    if (IsDocDateLocked(m_ctx, m_satis.tip(), false, InvoiceDate{m_satis.faturaTarihi()},
                        DeliveryNoteDate{m_satis.irsaliyeTarihi()}))
        throw IslemReddi(SatisIrsaliyeTipi(m_satis.tip()) ? S("İlgili irsaliye tarihi için işlem yapılamaz!")
                                                          : S("İlgili fatura tarihi için işlem yapılamaz!"),
                         MsgIcon::Warning);
    const QString sat = m_ctx.AktifKullanici.satis.left(1);
    // Editing needs D, K or Y as the first letter. N may create a sale, as satisAc allows, but not
    // change a stored one.
    if (!QStringList{S("D"), S("K"), S("Y")}.contains(sat))
        throw IslemReddi(QString());
    duzenlemeyiAyarla(true);
    // Gives a sale opened for editing a zero discount and the "0" withholding code when it has
    // none. SatisBosDovizDoldur may fill an empty currency, and the fields show it when it does.
    if (m_satis.deger(S("YUZDE")).isNull())
        m_satis.set(S("YUZDE"), 0.0);
    if (m_satis.deger(S("KDVTEV")).toString().isEmpty())
        m_satis.set(S("KDVTEV"), S("0"));
    if (SatisBosDovizDoldur(m_ctx, m_db, m_satis)) {
        EditDOVIZ->setText(m_satis.deger(S("DOVIZ_KODU")).toString());
        SayiGoster(EditKUR, m_satis.deger(S("TL_KURDEGER")).toDouble(),
                   FormatMoney(m_satis.deger(S("TL_KURDEGER")).toDouble(), S(",0.0000")));
    }
}

bool TFormSatisA::hucreDuzenlendi(int row, int col, const QString& text)
{
    // Returns false during a redraw or for a row with no line, so filling cells never counts as an
    // edit.
    if (m_yukleniyor || row < 0 || row >= m_satis.satirlar.size())
        return false;
    // A user whose sale right starts with K may only print. The grid is redrawn first so the typed
    // text disappears.
    if (m_ctx.AktifKullanici.satis.startsWith(QLatin1Char('K'))) {
        satirlariGoster();
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz var!"), MsgIcon::Warning);
    }
    duzenlemeyeGec();
    // Reads the head first so unsaved head edits go into the recomputation below.
    basligiAl();
    SatisSatir& l = m_satis.satirlar[row];
    const QString t = text.trimmed();
    try {
        // An emptied figure leaves the line as it was.
        if (col == K_KDV_DAHIL)
            l.KDV_DAHIL = t.startsWith(QLatin1Char('D'), Qt::CaseInsensitive) ? S("D") : S("H");
        else if (col == K_DEPO_KODU)
            SatisSatirDeposu(m_ctx, m_db, m_satis, row, t);
        else if (!(t.isEmpty() && kolonlar().tutarMi(col)))
            hucreyiYaz(kolonlar(), l, col, text);
    } catch (...) {
        satirlariGoster(); // the line keeps what it had
        throw;
    }
    // Caps a line discount at the user's limit, using max_isk_prc for parts and max_isk_isc for
    // other lines. A limit of 0 means no cap. For example, limit 10 and typed 15 stores 10 and
    // says so.
    if (col == K_ISK_ORAN) {
        const bool parca = l.SAT_TIP == QLatin1String("P");
        const double sinir = parca ? m_ctx.AktifKullanici.max_isk_prc : m_ctx.AktifKullanici.max_isk_isc;
        if (sinir != 0 && l.ISK_ORAN > sinir) {
            l.ISK_ORAN = sinir;
            ShowInfo((parca ? S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %")
                            : S("Yetkiniz dahilinde uygulayabileceğiniz Max. İşçilik/Masraf İskontosu %")) +
                     FormatMoney(sinir, S("0.##")) + S(" olarak belirlenmiştir."));
        }
    }
    // Every accepted cell edit recomputes the totals and redraws the lines.
    UpdateTotals(m_ctx, m_db, m_satis);
    satirlariGoster();
    toplamlariGoster();
    return true;
}

void TFormSatisA::tahsilatlariGoster()
{
    // Payments recorded against this sale number. The table is rebuilt each time the tab is shown
    // and after each payment command.
    const QList<SatisTahsilat> t = SatisTahsilatlari(m_db, m_satis.satisNo());
    SiralamayiBirak(QTahsilat);
    QTahsilat->setRowCount(int(t.size()));
    for (int r = 0; r < t.size(); ++r) {
        QTahsilat->setItem(r, 0, new QTableWidgetItem(t[r].tur));
        QTahsilat->setItem(r, 1, new QTableWidgetItem(t[r].tarih.toString(S("dd.MM.yyyy"))));
        QTahsilat->setItem(r, 2, new QTableWidgetItem(para(t[r].tutar)));
    }
}

// ---- commands --------------------------------------------------------------------

void TFormSatisA::cxButton1Click()
{
    // "Tamam" on the kind picker. With no button checked nothing happens. Otherwise the kind is
    // applied, the picker closes and the customer picker opens when no customer is set yet.
    int secilen = -1;
    for (int i = 0; i < cxRgTip.size(); ++i)
        if (cxRgTip[i]->isChecked())
            secilen = i;
    if (secilen < 0)
        return;
    basligiAl();
    SatisTipSec(m_ctx, m_db, m_satis, SatisTipleri().at(secilen));
    m_tipBekliyor = false;
    cxGbTip->hide();
    // The kind combo stays disabled until the first save, which re-enables it (see BtnSAKLAClick).
    cmbSatisTip->setEnabled(false);
    const QString t = m_satis.tip();
    // Kinds M and N open the labour tab, since durumuGuncelle hides the stock list for them.
    PageControl1->setCurrentIndex(t == QLatin1String("M") || t == QLatin1String("N") ? 1 : 0);
    basligiGoster();
    durumuGuncelle();
    if (m_satis.cariKod().isEmpty())
        SpeedBKRClick();
}

void TFormSatisA::SpeedBKRClick()
{
    // Print-only users may not change the customer, and neither may anyone once EF_STATU is 3 or
    // more.
    if (m_ctx.AktifKullanici.satis.startsWith(QLatin1Char('K')))
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz var!"), MsgIcon::Warning);
    if (m_satis.deger(S("EF_STATU")).toInt() >= 3)
        throw IslemReddi(S("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz."), MsgIcon::Warning);
    // An empty code means the picker was cancelled.
    const QString kod = cariSecici();
    if (!kod.isEmpty())
        cariAta(kod);
}

void TFormSatisA::cariKoduYazilir()
{
    // A code typed and left with Tab or Enter is taken as the picker's choice.
    KodAramasiBagla(EditCARIKOD, [this](const QString& kod) { return cariKoduYazildi(kod); });
}

QString TFormSatisA::cariKoduYazildi(const QString& kod)
{
    // Returns an empty string when the code is accepted or unchanged. Otherwise it returns the
    // text of the problem, here an unknown code, for the field's caller to show.
    if (kod == m_satis.cariKod())
        return QString();
    if (SqlLookup(m_db, S("SELECT CARI_KOD FROM CARI WHERE CARI_KOD=:K"), kod).isNull())
        return S("Cari Kodu Bulunamadı: ") + kod;
    try {
        if (m_ctx.AktifKullanici.satis.startsWith(QLatin1Char('K')))
            throw IslemReddi(S("Yalnız fatura kesme yetkiniz var!"), MsgIcon::Warning);
        cariAta(kod);
    } catch (...) {
        // A refused code puts the sale's customer back in the field before the refusal goes up.
        EditCARIKOD->setText(m_satis.cariKod());
        throw;
    }
    return QString();
}

void TFormSatisA::cariAta(const QString& kod)
{
    duzenlemeyeGec();
    basligiAl();
    // SatisCariAta works on the head just read. It may refuse, and basligiGoster then shows the
    // head as that call left it.
    try {
        SatisCariAta(m_ctx, m_db, m_satis, kod);
    } catch (...) {
        basligiGoster(); // a refused account leaves the header as it now is (its code emptied)
        throw;
    }
    UpdateTotals(m_ctx, m_db, m_satis);
    basligiGoster();
    satirlariGoster();
    // Shows any message kept for the customer, then offers to reprice the lines for the new
    // customer.
    CariMesajKontrol(m_ctx, m_db, kod, LblFirma->text());
    fiyatSorusu(true);
}

void TFormSatisA::SpeedBtnODEClick()
{
    const accounts::TOdeParam p = accounts::OdePlanSec(m_ctx, 1, this);
    // A cancelled picker returns an empty code and changes nothing.
    if (!p.Kodu.isEmpty())
        odemePlaniAta(p.Kodu);
}

// A plan chosen by the button or in the plan's drop-down: an edit of the
// head, with the price question of a changed plan.
void TFormSatisA::odemePlaniAta(const QString& kod)
{
    try {
        duzenlemeyeGec();
    } catch (...) {
        // A refused edit puts the combo back on the sale's stored plan.
        KayitliKoduGoster(cmbODEKOD, m_satis.deger(S("ODE_KOD")).toString());
        throw;
    }
    basligiAl();
    SatisOdemePlaniAta(m_db, m_satis, kod);
    basligiGoster();
    fiyatSorusu(true);
}

void TFormSatisA::SpeedBCariDOVClick()
{
    // Works only during an edit. It does not start one, so a click before any change does nothing.
    if (!m_duzenleme)
        return;
    basligiAl();
    SatisKurDegeriSec(m_ctx, m_db, m_satis);
    UpdateTotals(m_ctx, m_db, m_satis);
    basligiGoster();
}

void TFormSatisA::BitBtn6Click()
{
    // Recomputes and redraws the totals from the head on screen without entering edit mode.
    basligiAl();
    UpdateTotals(m_ctx, m_db, m_satis);
    satirlariGoster();
    toplamlariGoster();
}

void TFormSatisA::btnYuvarlaClick()
{
    double hedef = 0;
    // An unreadable target or one that is not above zero does nothing, and NaN fails the "> 0"
    // test too.
    if (!ParseMoney(ce1->text(), &hedef) || !(hedef > 0))
        return;
    SatisYuzdeVeTipYetkisi(m_ctx);
    duzenlemeyeGec();
    basligiAl();
    SatisYuvarla(m_ctx, m_db, m_satis, hedef);
    basligiGoster();
    satirlariGoster();
}

void TFormSatisA::stokAra(const QString& metin, int mod)
{
    // Search entry points for other code: the text goes into the field and the search runs in the
    // given mode.
    EditARA->setText(metin);
    m_stokArama->araModla(stock::AramaModu(mod));
}

void TFormSatisA::iscilikAra(const QString& metin)
{
    EditBUL->setText(metin);
    m_frtArama->ara();
}

void TFormSatisA::AlisEkle()
{
    // Adds the stock list's current row through its search object. AlisEkle(double) adds a part by
    // its number.
    m_stokArama->seciliyiEkle();
}

void TFormSatisA::FrtEkle()
{
    m_frtArama->seciliyiEkle();
}

void TFormSatisA::AlisEkle(double stokNo)
{
    // A stock number of zero or less, or NaN, adds nothing.
    if (!(stokNo > 0))
        return;
    duzenlemeyeGec();
    basligiAl();
    const QString uyari = SatisParcaEkle(m_ctx, m_db, m_satis, stokNo);
    satirlariGoster();
    toplamlariGoster();
    // Any warning from adding the part comes after the redraw, so the line is already visible.
    if (!uyari.isEmpty())
        ShowWarning(uyari);
}

void TFormSatisA::FrtEkle(const QString& kod, const QString& model)
{
    if (kod.isEmpty())
        return;
    // Asks once for each line carrying the same labour code. Any "No" cancels the addition.
    for (const SatisSatir& l : m_satis.satirlar)
        if (l.SAT_TIP == QLatin1String("I") && l.STOK_KODU == kod &&
            !AskYesNo(S("Aynı kodlu işçilik var! Yeni satır açılsın mı?")))
            return;
    duzenlemeyeGec();
    basligiAl();
    SatisIscilikEkle(m_ctx, m_db, m_satis, kod, model, ChkAciklama->isChecked());
    satirlariGoster();
    toplamlariGoster();
}

void TFormSatisA::SatirSilClick()
{
    // With no current line nothing happens. Otherwise the line's index in m_satis.satirlar goes to
    // SatisSatirSil.
    const int r = GridSatir->currentRow();
    if (r < 0)
        return;
    duzenlemeyeGec();
    basligiAl();
    SatisSatirSil(m_ctx, m_db, m_satis, r);
    satirlariGoster();
    toplamlariGoster();
}

void TFormSatisA::MetinSatiriClick()
{
    const std::optional<QString> t = Messages().askText(S("Açıklama"), S("Açıklama Satırı"), QString());
    // A cancelled or blank answer adds nothing. The text is stored as typed, not trimmed.
    if (!t || t->trimmed().isEmpty())
        return;
    duzenlemeyeGec();
    basligiAl();
    SatisMetinEkle(m_satis, *t);
    satirlariGoster();
}

void TFormSatisA::BtnSAKLAClick()
{
    // The save key is bound to this button, so the key must not save when the button is disabled
    // or hidden.
    if (!BtnSAKLA->isEnabled() || !BtnSAKLA->isVisible())
        return;
    yuzdeyiAl();
    // The account saved is the one "Cari Kodu" shows: a code refused where it
    // was typed, or the field emptied, is refused again.
    KodAlaniniAl(EditCARIKOD, m_satis.cariKod(), S("Lütfen bir Cari seçiniz!.."),
                 [this](const QString& kod) { return cariKoduYazildi(kod); });
    // A stored invoice with nothing changed is not written again.
    if (!m_satis.yeni && !m_duzenleme && ekrandakiBaslik() == m_gosterilenBaslik)
        return;
    // Here the sale is new, already being edited, or has a changed head, so edit mode is entered
    // before the final read.
    duzenlemeyeGec();
    basligiAl();
    SatisKayitSecenekleri sec;
    // The price check runs with this window as parent for the number SatisKaydet passes.
    sec.fiyatKontrolGoster = [this](double no) { FiyatKontrol(m_db, QLatin1Char('B'), no, this); };
    SatisKayitSonucu r;
    // A refused check puts the clerk on the field it names.
    RetteOdaklan([&] { r = SatisKaydet(m_ctx, m_db, m_satis, sec); },
                 {{S("Lütfen E-Fatura Posta Kutusunu Seçiniz!"), CmbPostaKutusu},
                  {S("İrs.No/İrs.Trh Yazılmadan Saklanamaz."), EditIRSNO},
                  {S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"), EditFATARIH}});
    // A save that did not complete leaves the form as it is, still in edit mode.
    if (!r.kaydedildi)
        return;
    duzenlemeyiAyarla(false);
    g_sonSatisNo = m_satis.satisNo();
    const int ef = m_satis.deger(S("EF_STATU")).toInt();
    // The save may have posted the sale or changed its e-invoice state, so the lock is worked out
    // again.
    m_kilitli = m_satis.deger(S("FIS_NO")).toDouble() > 0 || (ef > 2 && ef != 5 && ef != 6);
    cmbSatisTip->setEnabled(true);
    basligiGoster();
    satirlariGoster();
    // Takes a new snapshot so the next save can tell whether anything changed since this one.
    m_gosterilenBaslik = ekrandakiBaslik();
    durumuGuncelle();
    // The heading belongs to shortages and zero prices only.
    QString uyari = r.uyari.isEmpty()
        ? QString()
        : S("Aşağıdaki stokların miktarları yeterli değil veya Fiyatları \"0\" girilmiş.\r\n") + r.uyari;
    uyari += r.bilgi;
    if (!uyari.isEmpty())
        ShowWarning(uyari);
}

void TFormSatisA::BtnvazClick()
{
    // A new sale is dropped: edit mode is cleared first, then the window closes.
    if (m_satis.yeni) {
        duzenlemeyiAyarla(false);
        close();
        return;
    }
    // A stored sale is reloaded from the database, dropping every unsaved edit.
    satisAc(m_satis.satisNo());
}

void TFormSatisA::duzenlemeyiAyarla(bool acik)
{
    // Keeps the form's edit flag and the window's changed flag together.
    m_duzenleme = acik;
    setDegisti(acik);
}

void TFormSatisA::BitBtn3Click()
{
    const QString odeKod = m_satis.deger(S("ODE_KOD")).toString();
    // A payment needs a plan, because the plan decides both the payment kind and the account used.
    if (odeKod.isEmpty()) {
        ShowInfo(S("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));
        return;
    }
    const QString tip = OdemePlaniTipi(m_db, odeKod);
    // Plan type N takes cash, B takes POS and Ç takes a cheque or bill. Any other type lets the
    // clerk choose from the menu under the button.
    if (tip == QLatin1String("N"))
        NakitOdemeClick();
    else if (tip == QLatin1String("B"))
        PosOdemeClick();
    else if (tip == S("Ç"))
        CekSenetOdemeClick();
    else
        m_odemeMenu->popup(BitBtn3->mapToGlobal(QPoint(0, BitBtn3->height())));
}

void TFormSatisA::NakitOdemeClick()
{
    // Payments attach to a stored sale number, so a new sale is refused.
    if (m_satis.yeni)
        throw IslemReddi(S("Sakladıktan Sonra Ödeme Alınız!"), MsgIcon::Information);
    const QString odeKod = m_satis.deger(S("ODE_KOD")).toString();
    // Records the cash payment for the sale's NETTUT against the plan's account, with the
    // customer, invoice number and sale number. The payments table is then refreshed.
    accounts::CariHrkFaturaOdeme(m_ctx, S("S"), S("N"), S("B"), m_satis.deger(S("NETTUT")).toDouble(),
                                 LblFirma->text(), OdemePlaniHesabi(m_db, odeKod), m_satis.cariKod(),
                                 m_satis.deger(S("FATIRSNO")).toString(), m_satis.satisNo(), this);
    tahsilatlariGoster();
}

void TFormSatisA::PosOdemeClick()
{
    if (m_satis.yeni)
        throw IslemReddi(S("Sakladıktan Sonra Ödeme Alınız!"), MsgIcon::Information);
    // The bank code comes only from a plan of bank type (ODE_TIP 'B'). The code is empty when the
    // sale's plan is of another type.
    Query q(m_db, S("SELECT HESAP_KOD, HESAP_NO FROM ODEPLAN WHERE ODE_KOD = :K AND ODE_TIP = 'B'"));
    q.bind(S("K"), m_satis.deger(S("ODE_KOD")).toString()).exec();
    const QString hesapKod = q.next() ? q.str(S("HESAP_KOD")).trimmed() : QString();
    const QString hesapNo = q.str(S("HESAP_NO")).trimmed();
    q.finish();
    accounts::BankaHrkFaturaOdeme(m_ctx, S("S"), S("B"), S("K"), m_satis.deger(S("NETTUT")).toDouble(), hesapNo,
                                  hesapKod, m_satis.cariKod(), m_satis.deger(S("FATIRSNO")).toString(),
                                  m_satis.satisNo(), this);
    tahsilatlariGoster();
}

void TFormSatisA::CekSenetOdemeClick()
{
    if (m_satis.yeni)
        throw IslemReddi(S("Sakladıktan Sonra Ödeme Alınız!"), MsgIcon::Information);
    // Does nothing when no cheque/bill routine is registered under that name.
    const RoutineOpener ac = Targets().routine(S("TFormCSBordroHrk"));
    if (!ac)
        return;
    OpenRequest r;
    r.target = S("TFormCSBordroHrk");
    r.ctx = &m_ctx;
    r.owner = this;
    // The key passes "S", the sale number without decimals and the customer, separated by tabs.
    // For example, sale 1234 for customer C01 gives "S\t1234\tC01".
    r.key = S("S\t") + QString::number(m_satis.satisNo(), 'f', 0) + S("\t") + m_satis.cariKod();
    ac(r);
    tahsilatlariGoster();
}

void TFormSatisA::fiyatSorusu(bool firmaDegisti)
{
    // With no lines there is nothing to reprice. Any answer other than Yes leaves the prices as
    // they are.
    if (m_satis.satirlar.isEmpty())
        return;
    if (AskYesNoCancel(firmaDegisti ? S("Firma/Ödeme seçeneği değiştirildi. Fiyat ve Oranlar güncellensin mi?")
                                    : S("Fiyat ve Oranlar güncellensin mi?")) != MsgYes)
        return;
    // parcaiskguncelle reprices the lines and rates for the current head, and the grid and totals
    // are redrawn after it.
    parcaiskguncelle(m_ctx, m_db, m_satis);
    satirlariGoster();
    toplamlariGoster();
}

void TFormSatisA::FiyatlariGuncelleClick()
{
    duzenlemeyeGec();
    basligiAl();
    fiyatSorusu(false);
}

void TFormSatisA::KurGuncelleClick()
{
    duzenlemeyeGec();
    basligiAl();
    // SatisKurGuncelle reworks the lines for the rate, with the head just read.
    SatisKurGuncelle(m_ctx, m_db, m_satis);
    satirlariGoster();
    toplamlariGoster();
}

void TFormSatisA::TLyeSabitleClick()
{
    if (AskYesNoCancel(S("Fiyatları TL ye dönüştürmek istiyor musunuz?")) != MsgYes)
        return;
    duzenlemeyeGec();
    basligiAl();
    // Converts the lines' prices to TL only after the clerk confirms.
    SatisTLyeSabitle(m_ctx, m_db, m_satis);
    satirlariGoster();
    toplamlariGoster();
}

void TFormSatisA::DepoAtaClick()
{
    const int r = GridSatir->currentRow();
    if (r < 0 || r >= m_satis.satirlar.size())
        return;
    if (!AskYesNo(S("Tüm kalemlere seçilen depo kodu atansın mı?")))
        return;
    duzenlemeyeGec();
    basligiAl();
    // The current line's warehouse code goes to DepoAta for every line of the sale.
    DepoAta(m_ctx, m_db, m_satis, m_satis.satirlar[r].DEPO_KODU);
    satirlariGoster();
}

void TFormSatisA::KalemleriExceleAktarClick()
{
    // Exports the line grid as it is shown.
    GridExport(S("E"), GridSatir, true);
}

void TFormSatisA::SevkCariSecClick()
{
    const QString kod = cariSecici();
    if (kod.isEmpty())
        return;
    // Edit mode comes before the field is written, so a refusal leaves the shipping account as it
    // was.
    duzenlemeyeGec();
    EditSEVK_CARI->setText(kod);
    basligiAl();
    sevkGoster();
}

void TFormSatisA::sevkGoster()
{
    const QStringList b = SevkBilgileri(m_db, EditSEVK_CARI->text().trimmed());
    // Three details of the shipping account on three lines, the third one after "Tel:". An empty
    // list blanks the label.
    LblSevk->setText(b.isEmpty() ? QString() : b.value(0) + S("\n") + b.value(1) + S("\nTel: ") + b.value(2));
}

void TFormSatisA::stokMikGoster(double stokNo)
{
    // The warehouse strip and the equivalent codes refresh even for a zero number. Only the three
    // quantity labels are cleared then.
    GridDepo->goster(stokNo);
    muadilGoster();
    if (!(stokNo > 0)) {
        for (QLabel* l : {LblRezerv, LblStokMik, LblSatilabilir})
            l->clear();
        return;
    }
    const SatisStokMik m = QStokMik(m_db, stokNo);
    LblRezerv->setText(FormatMoney(m.BO_MIK, S("0.##")));
    LblStokMik->setText(FormatMoney(m.MIKTAR, S("0.##")));
    // The sellable quantity comes from SatilabilirMik, not from the two figures shown beside it.
    LblSatilabilir->setText(FormatMoney(m.SatilabilirMik(), S("0.##")));
}

void TFormSatisA::btnSipClick()
{
    // Starts editing only if not already editing. The order picker then lists orders of the sale's
    // customer, and a result of 0 or less means none was chosen.
    if (!m_duzenleme)
        duzenlemeyeGec();
    basligiAl();
    const double no = SelectSipAl(m_ctx, 1, m_satis.cariKod(), this);
    if (no <= 0)
        return;
    SatisSiparisAktar(m_ctx, m_db, m_satis, no);
    basligiGoster();
    satirlariGoster();
}

void TFormSatisA::irsaliyeyifaturalastir(double irsaliyeNo)
{
    // The dispatch note chosen in BtnIrsaliyeClick is added to this invoice, and both head and
    // lines are redrawn.
    duzenlemeyeGec();
    basligiAl();
    SatisIrsaliyeEkle(m_ctx, m_db, m_satis, irsaliyeNo);
    basligiGoster();
    satirlariGoster();
}

void TFormSatisA::BtnIrsaliyeClick()
{
    // Only a sale of kind F may take dispatch notes.
    if (m_satis.tip() != QLatin1String("F"))
        throw IslemReddi(S("İrsaliye ekleyebilmeniz için Satış Tipinin Fatura olması gerekmektedir!"),
                         MsgIcon::Warning);
    const double no = SelectIrsaliye(m_ctx, m_satis.cariKod(), this);
    if (no > 0)
        irsaliyeyifaturalastir(no);
}

void TFormSatisA::BtnTeklifClick()
{
    // Edit mode starts before the offer picker opens, so a cancelled pick still leaves the sale in
    // edit mode.
    SatisYuzdeVeTipYetkisi(m_ctx);
    if (!m_duzenleme)
        duzenlemeyeGec();
    const double no = TeklifSecimi(m_ctx, S("0"), this);
    if (no <= 0)
        return;
    if (!AskYesNo(S("Seçtiğiniz Teklifteki Bilgiler, Y.Parçalar ve İşçilikler Aktarılsın mı?")))
        return;
    basligiAl();
    SatisTeklifAktar(m_ctx, m_db, m_satis, no);
    basligiGoster();
    satirlariGoster();
}

void TFormSatisA::BtnFATKESClick()
{
    // E-invoice customers (EF_STATU above 0) get no pre-printed invoice. A new sale, or one with
    // unsaved edits, must be saved first.
    if (m_satis.deger(S("EF_STATU")).toInt() > 0)
        throw IslemReddi(S("E-Fatura Müşterisine Matbu Fatura Kesilemez."), MsgIcon::Warning);
    if (m_duzenleme || m_satis.yeni)
        throw IslemReddi(S("Sakladıktan Sonra Fatura Kesiniz!"), MsgIcon::Information);
    // Prints with the design last chosen from the drop-down menu.
    SatisMatbuYazdir(m_ctx, m_db, m_satis.satisNo(), m_desenId);
}

void TFormSatisA::BtnSTKClick()
{
    double stokNo = 0;
    QString kod;
    // The source follows the list used last. With m_odakListe 1 the stock list row gives the
    // number (column 0) and code (column 1), otherwise the current line does.
    if (m_odakListe == 1 && GridStok->currentRow() >= 0) {
        ParseMoney(GridStok->item(GridStok->currentRow(), 0)->text(), &stokNo);
        kod = GridStok->item(GridStok->currentRow(), 1)->text();
    } else if (const int r = GridSatir->currentRow(); r >= 0 && r < m_satis.satirlar.size()) {
        stokNo = m_satis.satirlar[r].STOK_NO;
        kod = m_satis.satirlar[r].STOK_KODU;
    }
    // No stock number, or one of 0, opens nothing.
    if (stokNo > 0)
        stock::StokKartiAc(m_ctx, false, kod, stokNo, this);
}

void TFormSatisA::BtnSTKHRKClick()
{
    double stokNo = 0;
    QString ad;
    // Same choice of source as BtnSTKClick, but the name comes from column 2 of the stock list.
    if (m_odakListe == 1 && GridStok->currentRow() >= 0) {
        ParseMoney(GridStok->item(GridStok->currentRow(), 0)->text(), &stokNo);
        ad = GridStok->item(GridStok->currentRow(), 2)->text();
    } else if (const int r = GridSatir->currentRow(); r >= 0 && r < m_satis.satirlar.size()) {
        stokNo = m_satis.satirlar[r].STOK_NO;
        ad = m_satis.satirlar[r].STOK_ADI;
    }
    if (stokNo > 0)
        stock::DepoHareketleri(m_ctx, ad, stokNo, this);
}

void SatisGoster(SessionContext& ctx, double satisNo, QWidget* parent)
{
    // The window frees itself on close. If the constructor throws (no right to create a sale), no
    // window is shown.
    auto* f = new TFormSatisA(ctx, satisNo, parent);
    f->show();
}

// The old and equivalent codes of the current stock-list row.
void TFormSatisA::muadilGoster()
{
    // Emptied first, so an unchecked box or a missing row leaves the table blank.
    SiralamayiBirak(GridMuadil);
    GridMuadil->setRowCount(0);
    if (!ChkMuadil->isChecked())
        return;
    const int r = GridStok->currentRow();
    if (r < 0 || !GridStok->item(r, 1))
        return;
    // Looks up the old and equivalent codes by the code in column 1 of the current stock-list row,
    // one table row per result.
    for (const MuadilKod& m : MuadilKodlar(m_db, GridStok->item(r, 1)->text())) {
        const int i = GridMuadil->rowCount();
        GridMuadil->insertRow(i);
        const QStringList d{m.STOK_KOD, m.STOK_ADI_TR, para(m.SAT_FYT_TL), FormatMoney(m.MIK, S("0.##"))};
        for (int c = 0; c < d.size(); ++c)
            GridMuadil->setItem(i, c, new QTableWidgetItem(d[c]));
    }
    GridMuadil->resizeColumnsToContents();
}

void TFormSatisA::BtnVadeClick()
{
    // Checks the right first. A result below 0, from a cancelled pick or a missing picker, does
    // nothing.
    SatisYuzdeVeTipYetkisi(m_ctx);
    const int iskNo = iskontoSecici ? iskontoSecici() : -1;
    if (iskNo < 0)
        return;
    duzenlemeyeGec();
    if (!m_duzenleme)
        return;
    basligiAl();
    QString bilgi;
    // When SatisVadeUygula returns false nothing is redrawn and no message is shown.
    if (!SatisVadeUygula(m_ctx, m_db, m_satis, iskNo, bilgi))
        return;
    basligiGoster();
    satirlariGoster();
    toplamlariGoster();
    if (!bilgi.isEmpty())
        ShowInfo(bilgi);
}

void TFormSatisA::F9Click()
{
    const QString t = EditARA->text().trimmed();
    // The window's focus widget, not hasFocus(): the key reaches the window
    // only while it is active, and so does the search field.
    if (focusWidget() != EditARA || t.isEmpty()) {
        PageControl1->setCurrentIndex(0);
        EditARA->setFocus();
        return;
    }
    // With text in the field, F9 reads it as a barcode. If the text finds no part, a warning is
    // shown. Otherwise the search runs in barcode mode, and its chosen row is added through
    // secildi.
    const double stokNo = BarkodluStok(m_db, t);
    if (!(stokNo > 0)) {
        ShowWarning(S("Aranan Barkod Bir Ürüne Atanmamış."));
        return;
    }
    m_stokArama->araModla(stock::AramaModu::Barkod);
}

} // namespace tornaly::invoicing
