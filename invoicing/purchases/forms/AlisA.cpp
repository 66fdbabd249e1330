/*
 * Implements the non-modal window that enters and edits one purchase document, held in m_belge
 * with its header map and its lines. The constructor builds the header, the line grid with its
 * find boxes and the stock and labour search tabs in a splitter, then the totals and two command
 * rows. belgeAc loads or creates the document, and goster draws the header, the lines and the
 * totals, then enables or locks the editing widgets. Every edit follows the same path: read the
 * on-screen header back with basligiAl, change m_belge, mark it changed, recalculate through
 * toplamHesapla and redraw. m_yukleniyor is set while widgets are being filled, so that the cell
 * and field handlers ignore changes made by the form itself.
 */
#include "invoicing/purchases/forms/AlisA.h"
#include "controls/KolonUzunlugu.h"
#include "controls/DegisiklikSorusu.h"
#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "controls/SayiAlani.h"
#include "controls/TutarGenisligi.h"
#include "invoicing/orders/SipAlisaAktar.h"
#include "invoicing/orders/forms/SiparisSecim.h"

#include "accounts/bank/BankHrk.h"
#include "accounts/cards/BrCari.h"
#include "accounts/plans/OdePlanBr.h"
#include "accounts/vouchers/CariHark.h"
#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "controls/FormKomutlari.h"
#include "controls/KodAlani.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "stock/search/SatirArama.h"
#include "stock/slips/StkFisKK.h"
#include "guard/IslemReddi.h"
#include "invoicing/dialogs/DepoSeridi.h"
#include "invoicing/purchases/forms/AlisBak.h"
#include "invoicing/workorder/IEFatura.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/CentralServices.h"
#include "services/KurBul.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"
#include "sql/SqlHelpers.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoHrkForm.h"
#include "util/Utf8.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/workorders/WorkOrders.h"

#include <QApplication>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tornaly::invoicing {

namespace {

using text::S;

// Counts the open purchase windows. The constructor raises it, the destructor lowers it, and
// AlisPencereSayisi reports it.
int g_alisPencereSayisi = 0;

QString alisPara(double v) { return FormatMoney(v, MoneyDisplayFormat()); }
QString alisSayi(double v) { return FormatMoney(v, S(",0.##")); }
QString alisKur(double v) { return FormatMoney(v, S(",0.0000")); }

// Text that does not parse yields 0. An empty "Yuvarlanacak Tutar" field therefore sends 0 as the
// rounding target.
double alisOku(const QString& t)
{
    double v = 0;
    return ParseMoney(t, &v) ? v : 0.0;
}

// Each pair is the stored KDVTEV code followed by its caption. The code becomes the combo item's
// data, which basligiAl stores and KayitliKoduGoster uses to select the item again.
const char* const kAlisTevkifat[][2] = {{"0", "Tevkifat Yok"}, {"1", "1/2"},  {"2", "1/3"}, {"3", "2/3"},
                                    {"4", "3/3"},          {"5", "1/10"}, {"6", "9/10"}, {"7", "1/6"},
                                    {"8", "5/10"},         {"9", "7/10"}, {"a", "4/5"}};

} // namespace

int AlisPencereSayisi() { return g_alisPencereSayisi; }

// The lines' columns: the fields typed in a cell and their rules. A text
// line ("A") takes its name only, a part line its warehouse too (the form
// says so as it draws them). "Dahil" shows the letter as a word; the
// discounted amount and price are worked out: the form's own.
const SatirKolonlari<AlisSatir>& TFormAlisA::kolonlar()
{
    // Entries without a member pointer ("Dahil", "İsk.lu Tutar", "İskontolu Fyt") are not bound to
    // a field. satirlariGoster fills them, and hucreDuzenlendi handles "Dahil" itself. ".salt"
    // columns are display-only.
    static const SatirKolonu<AlisSatir> kolonTablosu[] = {
        {K_SIRANO, "S.No", &AlisSatir::SIRANO, {.salt = true, .sifirGorunur = true}},
        {K_SAT_TIP, "Par/Isc", &AlisSatir::SAT_TIP, {.salt = true}},
        {K_STOK_KODU, "Stok Kodu", &AlisSatir::STOK_KODU, {.salt = true}},
        {K_STOK_ADI, "Stok Adı", &AlisSatir::STOK_ADI, {.uzunluk = 60, .kural = MetinKurali::Kirp}},
        {K_MIKTAR, "Miktarı", &AlisSatir::MIKTAR, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
        {K_FIYAT_TL, "Fiyatı", &AlisSatir::FIYAT_TL, {.eksiOlur = true, .sifirGorunur = true}},
        {K_KDV, "KDV", &AlisSatir::KDV, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
        {K_KDV_DAHIL, "Dahil"},
        {K_ISK_ORAN, "İsk%", &AlisSatir::ISK_ORAN, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
        {K_MASRAF_TL, "Masraf", &AlisSatir::MASRAF_TL, {.salt = true, .sifirGorunur = true}},
        {K_DOVIZ_KODU, "Döviz", &AlisSatir::DOVIZ_KODU, {.kural = MetinKurali::Buyuk}},
        {K_FIYAT_DOVIZ, "Fiyat Döviz", &AlisSatir::FIYAT_DOVIZ, {.eksiOlur = true}},
        {K_TL_KURDEGER, "Kur", &AlisSatir::TL_KURDEGER, {.eksiOlur = true, .bicim = ",0.0000"}},
        {K_DEPO_KODU, "Depo", &AlisSatir::DEPO_KODU, {.kural = MetinKurali::Kirp}},
        {K_ISKLU_TUTAR, "İsk.lu Tutar"},
        {K_GER_TUT, "Gerçek Tutar", &AlisSatir::GER_TUT, {.salt = true, .sifirGorunur = true}},
        {K_IRS_NO, "İrs.Ref", &AlisSatir::IRS_NO, {.salt = true, .bicim = "0"}},
        {K_IRS_SIRA, "İrs.Sıra", &AlisSatir::IRS_SIRA, {.salt = true}},
        {K_FAT_NO, "Fat.Ref", &AlisSatir::FAT_NO, {.salt = true, .bicim = "0"}},
        {K_ISK_FIYAT, "İskontolu Fyt"},
        {K_FIYAT_USD, "Fiyatı (USD)", &AlisSatir::FIYAT_USD, {.salt = true}},
        {K_SIP_NO, "Sip.No", &AlisSatir::SIP_NO, {.salt = true, .bicim = "0"}},
        {K_SIP_SIRA, "Sip.SıraNo", &AlisSatir::SIP_SIRA, {.salt = true}},
        {K_SERINO, "Seri No", &AlisSatir::SERINO, {.kural = MetinKurali::Kirp}},
    };
    // Built once and shared by every window, since the column rules do not depend on the document.
    static const SatirKolonlari<AlisSatir> k(kolonTablosu);
    return k;
}

TFormAlisA::TFormAlisA(SessionContext& ctx, QWidget* parent)
    : BelgeFormu("FormAlisA", S("Alış Kayıt"), parent), m_ctx(ctx)
{
    // Raised first, so the count includes this window even while it is still being built.
    ++g_alisPencereSayisi;
    setModal(false);
    // Closing an unsaved document asks for confirmation, with No as the default answer.
    kapanisKurali(Kapanis::Sorar, S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"), MsgNo);
    ust()->addWidget(kurBaslik());
    auto* orta = new QSplitter(Qt::Vertical, this);
    orta->addWidget(kurSatirlar());
    orta->addWidget(kurSayfalar());
    orta->setStretchFactor(0, 3);
    orta->setStretchFactor(1, 2);
    govde()->addWidget(orta, 1);
    govde()->addWidget(kurToplamlar());
    komutSatiri()->addLayout(kurDugmeler());
    tusBagla(BelgeKomutu::Kaydet, BtnSakla);
    tusBagla(BelgeKomutu::SatirSil, BtnSatirSil);
    // The F9 shortcut is scoped to the window; F9Click decides between jumping to the search field
    // and running a barcode search.
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    f9->setObjectName(S("F9"));
    connect(f9, &QShortcut::activated, this, Guarded(this, &TFormAlisA::F9Click));
    new stock::SatirTuslari(this, cxGrid1, m_stokArama);
    // Insert in the stock list opens a new stock card, in the labour list a
    // new labour card, as their buttons do (and only while those are enabled).
    for (const auto& [liste, dugme] : {std::pair<QWidget*, QPushButton*>{GridStok, BtnYeniStok},
                                       std::pair<QWidget*, QPushButton*>{GridIscilik, BtnYeniIscilik}}) {
        // Scoped to each list widget, so Insert in the line grid or elsewhere does not open a
        // card.
        auto* ins = new QShortcut(QKeySequence(Qt::Key_Insert), liste, nullptr, nullptr, Qt::WidgetShortcut); // unguarded: ui only
        connect(ins, &QShortcut::activated, dugme, &QPushButton::click); // unguarded: ui only
    }
    // Delete on a line's currency takes the currency away, as emptying the cell does.
    auto* dovizSil = new QShortcut(QKeySequence(Qt::Key_Delete), cxGrid1, nullptr, nullptr, Qt::WidgetShortcut); // unguarded: ui only
    // Acts only when the currency column is current and its cell is editable. It sends an empty
    // text through hucreDuzenlendi so the line is re-posted and the totals recalculated, exactly
    // as when the cell is emptied by typing.
    connect(dovizSil, &QShortcut::activated, this, Guarded([this] {
                const int r = cxGrid1->currentRow();
                const QTableWidgetItem* it = r >= 0 ? cxGrid1->item(r, K_DOVIZ_KODU) : nullptr;
                if (cxGrid1->currentColumn() == K_DOVIZ_KODU && it && (it->flags() & Qt::ItemIsEditable))
                    hucreDuzenlendi(r, K_DOVIZ_KODU, QString());
            }));
    resize(1280, 700);
    // The kind decides which link columns show; the stored layout keeps the rest.
    RestoreGridLayout(S("FormAlisA"), cxGrid1, RestoreFlags{false, true, false, false, true});
    // Remembers whether a stored layout exists. When one does, satirlariGoster keeps the stored
    // widths instead of sizing columns to their contents.
    m_duzenSakli =
        !ReadSetting(S("AYARLAR"), S("GRIDS"), S("FormAlisA") + QLatin1Char('.') + cxGrid1->objectName()).isEmpty();
}

TFormAlisA::~TFormAlisA() { --g_alisPencereSayisi; }

// The header fields are created first, then placed in the grid, then wired. baslikBagla needs
// EditFATIRSNO to exist, and baslikDiz needs every field and command button.
QWidget* TFormAlisA::kurBaslik()
{
    auto* kutu = new QWidget(this);
    kutu->setObjectName(S("PanelBaslik"));
    auto* g = new QGridLayout(kutu);
    g->setContentsMargins(0, 0, 0, 0);
    // The type box spans rows 0 to 3 of column 0. The fields fill columns 1 to 8, and the supplier
    // panel takes row 6.
    g->addWidget(kurAlisTipi(kutu), 0, 0, 4, 1);
    kurBaslikAlanlari(kutu);
    baslikDiz(kutu, g);
    g->addWidget(kurTedarikciPaneli(kutu), 6, 1, 1, 6);
    baslikBagla();
    return kutu;
}

// Radio button ids 1 to 6 are the type numbers that AlisTipHarfi turns into letters. They are laid
// out as three rows of two, and idClicked hands the id to tipDegisti.
QWidget* TFormAlisA::kurAlisTipi(QWidget* kutu)
{
    auto* tipKutu = new QGroupBox(S("Alış Tipi"), kutu);
    tipKutu->setObjectName(S("RGTIP"));
    auto* tl = new QGridLayout(tipKutu);
    RGTIP = new QButtonGroup(this);
    for (int i = 1; i <= 6; ++i) {
        auto* r = new QRadioButton(AlisTipBasligi(AlisTipHarfi(i)), tipKutu);
        r->setObjectName(S("RGTIP%1").arg(i));
        RGTIP->addButton(r, i);
        tl->addWidget(r, (i - 1) / 2, (i - 1) % 2);
    }
    connect(RGTIP, &QButtonGroup::idClicked, this, Guarded(this, &TFormAlisA::tipDegisti));
    return tipKutu;
}

// The edit helper sets a length limit only when a length above 0 is given. The date helper allows
// an empty date, which basligiAl stores as null.
void TFormAlisA::kurBaslikAlanlari(QWidget* kutu)
{
    // A text field holds no more than its column takes.
    const auto edit = [&](const char* ad, int uzunluk = 0) {
        auto* e = new QLineEdit(kutu);
        e->setObjectName(S(ad));
        if (uzunluk > 0)
            e->setMaxLength(uzunluk);
        return e;
    };
    const auto tarih = [&](const char* ad) {
        auto* d = new TTarihEdit(kutu);
        d->setObjectName(S(ad));
        d->setBosOlabilir(true);
        return d;
    };
    // Each command stands after its field, in the order the keyboard visits them.
    using F = TFormAlisA;
    const FormKomutu<F> cariKomutu[] = {{&F::SpeedCari, "SpeedCari", "...", Qt::Key_F5, {}, &F::SpeedCariClick}};
    const FormKomutu<F> kurKomutu[] = {{&F::SpeedKur, "SpeedKur", "Kur Değeri Seç", {}, {}, &F::KurDegeriSecClick}};
    const FormKomutu<F> odemeKomutu[] = {
        {&F::SpeedOdePlan, "SpeedOdePlan", "Ödeme Planı", {}, {}, &F::SpeedOdePlanClick}};
    EditCARIKOD = edit("EditCARIKOD", 11);
    // The typed-code lookup is wired before the picker command is created, so that leaving the
    // field resolves the code as soon as the form is used.
    cariKoduYazilir();
    KomutlariKur(this, m_ctx.AktifKullanici, cariKomutu);
    SpeedCari->setToolTip(S("Cari Seç F5"));
    LabelFirma = new QLabel(kutu);
    LabelFirma->setObjectName(S("LabelFirma"));
    LabelVDVN = new QLabel(kutu);
    LabelVDVN->setObjectName(S("LabelVDVN"));
    EditFATIRSNO = edit("EditFATIRSNO", 25);
    EditFATARIH = tarih("EditFATARIH");
    LabelSaat = new QLabel(kutu);
    LabelSaat->setObjectName(S("LabelSaat"));
    EditVADETRH = tarih("EditVADETRH");
    EditIRS_NO = edit("EditIRS_NO", 25);
    EditIRSTARIH = tarih("EditIRSTARIH");
    EditYUZDE = edit("EditYUZDE");
    EditMASRAF = edit("EditMASRAFTUT_TL");
    // These fields hold a number alongside their text. basligiAl reads them with SayiDegeri, and
    // basligiGoster fills them with SayiGoster.
    SayiOkur(EditYUZDE);
    SayiOkur(EditMASRAF);
    cbKDVTEV = new QComboBox(kutu);
    cbKDVTEV->setObjectName(S("cbKDVTEV"));
    for (const auto& t : kAlisTevkifat)
        cbKDVTEV->addItem(S(t[1]), S(t[0]));
    EditDOVIZ = edit("EditDOVIZ_KODU", 5);
    EditKUR = edit("EditTL_KURDEGER");
    SayiOkur(EditKUR);
    KomutlariKur(this, m_ctx.AktifKullanici, kurKomutu);
    EditODE_KOD = edit("EditODE_KOD");
    // The payment code can be set only through the payment-plan picker (SpeedOdePlanClick), never
    // typed.
    EditODE_KOD->setReadOnly(true);
    KomutlariKur(this, m_ctx.AktifKullanici, odemeKomutu);
    EditPER_KOD = edit("EditPER_KOD", 11);
    cbENT_KOD = new QCheckBox(S("Toplu Ent. Yapma"), kutu);
    cbENT_KOD->setObjectName(S("cbENT_KOD"));
    LabelEfStatu = new QLabel(kutu);
    LabelEfStatu->setObjectName(S("LabelEfStatu"));
    LabelFisNo = new QLabel(kutu);
    LabelFisNo->setObjectName(S("LabelFisNo"));
    EditACIKLAMA = edit("EditACIKLAMA", 250);
}

// The head's fields in their rows, each after its caption.
void TFormAlisA::baslikDiz(QWidget* kutu, QGridLayout* g)
{
    // The captions go in the odd columns and the fields after them. The row counter r moves down
    // one header row at a time, from 0 to 5.
    const auto etiket = [&](const QString& t) { return new QLabel(t, kutu); };
    int r = 0;
    g->addWidget(etiket(S("Cari Kod")), r, 1);
    auto* cari = new QHBoxLayout;
    cari->addWidget(EditCARIKOD);
    cari->addWidget(SpeedCari);
    g->addLayout(cari, r, 2);
    g->addWidget(etiket(S("Firma Adı")), r, 3);
    g->addWidget(LabelFirma, r, 4, 1, 3);
    g->addWidget(etiket(S("VD/VN")), r, 7);
    g->addWidget(LabelVDVN, r, 8, 1, 2);
    ++r;
    g->addWidget(etiket(S("Fatura No")), r, 1);
    g->addWidget(EditFATIRSNO, r, 2);
    g->addWidget(etiket(S("Fatura Trh.")), r, 3);
    g->addWidget(EditFATARIH, r, 4);
    g->addWidget(etiket(S("Düz. Saati")), r, 5);
    g->addWidget(LabelSaat, r, 6);
    g->addWidget(etiket(S("Vade Trh.")), r, 7);
    g->addWidget(EditVADETRH, r, 8);
    ++r;
    g->addWidget(etiket(S("İrsaliye No")), r, 1);
    g->addWidget(EditIRS_NO, r, 2);
    g->addWidget(etiket(S("İrs. Trh.")), r, 3);
    g->addWidget(EditIRSTARIH, r, 4);
    g->addWidget(etiket(S("İskonto%")), r, 5);
    g->addWidget(EditYUZDE, r, 6);
    g->addWidget(etiket(S("MasrafTut.")), r, 7);
    g->addWidget(EditMASRAF, r, 8);
    ++r;
    g->addWidget(etiket(S("KDV Tev.Oranı")), r, 1);
    g->addWidget(cbKDVTEV, r, 2);
    g->addWidget(etiket(S("B/A Döviz Türü")), r, 3);
    g->addWidget(EditDOVIZ, r, 4);
    g->addWidget(etiket(S("Kur ")), r, 5);
    g->addWidget(EditKUR, r, 6);
    g->addWidget(SpeedKur, r, 7);
    ++r;
    g->addWidget(etiket(S("Ödeme Tipi")), r, 1);
    auto* ode = new QHBoxLayout;
    ode->addWidget(EditODE_KOD);
    ode->addWidget(SpeedOdePlan);
    g->addLayout(ode, r, 2);
    g->addWidget(etiket(S("Müş.Temsilcisi")), r, 3);
    g->addWidget(EditPER_KOD, r, 4);
    g->addWidget(cbENT_KOD, r, 5, 1, 2);
    g->addWidget(etiket(S("E.F.Statü")), r, 7);
    g->addWidget(LabelEfStatu, r, 8);
    ++r;
    g->addWidget(etiket(S("AÇIKLAMA")), r, 1);
    g->addWidget(EditACIKLAMA, r, 2, 1, 5);
    g->addWidget(etiket(S("Muh.FişNo")), r, 7);
    g->addWidget(LabelFisNo, r, 8);
}

// The supplier's delivery and acceptance numbers (the configured company's).
QWidget* TFormAlisA::kurTedarikciPaneli(QWidget* kutu)
{
    // Shown only for the configured company. basligiAl checks whether it is hidden before writing
    // MBEL_NO and MBEL_NO_OK.
    PanelTedarikci = new QGroupBox(kutu);
    PanelTedarikci->setObjectName(S("PanelTedarikci"));
    auto* ted = new QHBoxLayout(PanelTedarikci);
    ted->setContentsMargins(4, 2, 4, 2);
    EditMBEL_NO = new QLineEdit(PanelTedarikci);
    EditMBEL_NO->setObjectName(S("EditMBEL_NO"));
    EditMBEL_NO->setMaxLength(10);
    EditMBEL_NO->setToolTip(S("Ted. Teslimat Belge No"));
    EditMBEL_NO_OK = new QLineEdit(PanelTedarikci);
    EditMBEL_NO_OK->setObjectName(S("EditMBEL_NO_OK"));
    EditMBEL_NO_OK->setMaxLength(15);
    EditMBEL_NO_OK->setToolTip(S("Ted. Kabul Belge No"));
    ted->addWidget(new QLabel(S("Tes. Belge No"), PanelTedarikci));
    ted->addWidget(EditMBEL_NO);
    ted->addWidget(new QLabel(S("Kabul Belge No"), PanelTedarikci));
    ted->addWidget(EditMBEL_NO_OK);
    PanelTedarikci->setVisible(workshop::OzelFirmaMi(m_ctx));
    return PanelTedarikci;
}

void TFormAlisA::baslikBagla()
{
    // The invoice number is checked when the clerk leaves it; nothing stops there.
    connect(EditFATIRSNO, &QLineEdit::editingFinished, this, Guarded([this] {
                // This check is skipped while the form is filling its fields, and for an empty
                // number.
                if (m_yukleniyor || EditFATIRSNO->text().trimmed().isEmpty())
                    return;
                // Counts other documents (ALIS_NO <> this one) of the same type and account that
                // carry the same invoice number. The account is taken from m_belge, that is, the
                // last code accepted, not the text being typed.
                Query q(m_ctx.Database1, S("SELECT COUNT(*) AS ADET FROM ALIS WHERE TIP = :TIP AND FATIRSNO = :F "
                                           "AND CARIKOD = :C AND ALIS_NO <> :N"));
                q.bind(S("TIP"), m_belge.tip()).bind(S("F"), EditFATIRSNO->text().trimmed());
                q.bind(S("C"), m_belge.deger(S("CARIKOD"))).bind(S("N"), m_belge.alisNo()).exec();
                // Only a message is shown; the focus stays where the clerk moved it and the save
                // is not blocked here.
                if (q.next() && q.integer(S("ADET")) > 0)
                    ShowError(S("Aynı Fatura Nolu Kayıt Mevcut!"));
            }));
}

QWidget* TFormAlisA::kurSatirlar()
{
    // satirGridiKur places the grid in the body layout, so it is taken out again before the
    // splitter receives it.
    cxGrid1 = satirGridiKur("cxGrid1", kolonlar().basliklar());
    govde()->removeWidget(cxGrid1); // it stands in the splitter, under its search boxes
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setWordWrap(false);
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(cxGrid1, m_ctx.Database1, QStringLiteral("ALISAYR"),
                 {{K_STOK_KODU, "STOK_KODU"},
                  {K_STOK_ADI, "STOK_ADI"},
                  {K_KDV_DAHIL, "KDV_DAHIL", true, false, {QStringLiteral("D"), QStringLiteral("H")}},
                  {K_DOVIZ_KODU, "DOVIZ_KODU"}, {K_DEPO_KODU, "DEPO_KODU"}, {K_SERINO, "SERINO"}});
    // The warehouse strip follows the current line's part. The guard skips redraws and rows beyond
    // m_belge.satirlar, since during a refill the grid's rows may not yet match the lines.
    connect(cxGrid1, &QTableWidget::currentCellChanged, this, Guarded([this](int satir) {
                if (!m_yukleniyor && satir >= 0 && satir < m_belge.satirlar.size())
                    GridDepo->goster(m_belge.satirlar.at(satir).STOK_NO);
            }));
    cxGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each context-menu action is guarded like the buttons, and two of them share their slots with
    // "Stok Hareketleri" and "Stok Kartı".
    const std::pair<const char*, void (TFormAlisA::*)()> menu[] = {
        {"Stok Hareketleri", &TFormAlisA::StokHrkClick},
        {"Stok Kartı", &TFormAlisA::StokKartiClick},
        {"Seçilen Satırdaki Depoyu Tüm Satırlara Ata", &TFormAlisA::DepoAta},
        {"Stok Bilgilerini Güncelle", &TFormAlisA::StokBilgGuncelleClick}};
    for (const auto& [metin, slot] : menu) {
        auto* a = new QAction(S(metin), cxGrid1);
        connect(a, &QAction::triggered, this, Guarded(this, slot));
        cxGrid1->addAction(a);
    }
    // Storing the layout also sets m_duzenSakli, so later redraws in this window keep the widths
    // just saved.
    auto* gorunum = new QAction(S("Görünümü Sakla"), cxGrid1);
    gorunum->setObjectName(S("GorunumuSakla"));
    connect(gorunum, &QAction::triggered, this, Guarded([this] {
                SaveGridLayout(S("FormAlisA"), cxGrid1);
                m_duzenSakli = true;
            }));
    cxGrid1->addAction(gorunum);
    auto* kutu = new QWidget(this);
    auto* v = new QVBoxLayout(kutu);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bul = new QHBoxLayout;
    EditBulKod = new QLineEdit(kutu);
    EditBulKod->setObjectName(S("EditBulKod"));
    EditBulAd = new QLineEdit(kutu);
    EditBulAd->setObjectName(S("EditBulAd"));
    KayittanBagimsiz(EditBulKod);
    KayittanBagimsiz(EditBulAd);
    bul->addWidget(new QLabel(S("Aranan Stok Kodu"), kutu));
    bul->addWidget(EditBulKod);
    bul->addWidget(new QLabel(S("Aranan Stok Adı"), kutu));
    bul->addWidget(EditBulAd);
    bul->addStretch(1);
    // Enter in the code box searches the line codes; Enter in the name box searches the line
    // names.
    connect(EditBulKod, &QLineEdit::returnPressed, this, Guarded([this] { satirBul(true); }));
    connect(EditBulAd, &QLineEdit::returnPressed, this, Guarded([this] { satirBul(false); }));
    v->addLayout(bul);
    v->addWidget(cxGrid1, 1);
    return kutu;
}

QWidget* TFormAlisA::kurSayfalar()
{
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(S("PageControl"));
    auto* stok = new QWidget(Sayfalar);
    auto* sl = new QVBoxLayout(stok);
    auto* ara = new QHBoxLayout;
    auto* mod = new QLabel(S("Kod a Göre Arama"), stok);
    mod->setObjectName(S("LabelAramaModu"));
    EditAranan = new QLineEdit(stok);
    EditAranan->setObjectName(S("EditAranan"));
    EditAranan->setPlaceholderText(S("Aranan Stok"));
    auto* modMenu = new QMenu(this);
    using F = TFormAlisA;
    // The search-mode command gets no object name because it only carries a menu and has no slot.
    const FormKomutu<F> stokKomutlari[] = {
        {&F::BtnStokAra, "BtnStokAra", "Ara", {}, {}, &F::StokAraClick},
        {&F::BtnStokAramaSekli, nullptr, "Arama Şekli"}, // a menu, unnamed
        {&F::BtnMerkez, "BtnMerkez", "Merkez Kaynaklıları Göster", {}, {}, &F::MerkezKaynakliClick},
    };
    ara->addWidget(mod);
    ara->addWidget(EditAranan, 1);
    KomutlariKur(this, m_ctx.AktifKullanici, stokKomutlari, ara);
    BtnStokAramaSekli->setMenu(modMenu);
    sl->addLayout(ara);
    GridStok = new QTableWidget(stok);
    GridStok->setObjectName(S("GridStok"));
    GridStok->verticalHeader()->hide();
    // The parts search fills GridStok from what is typed in EditAranan.
    m_stokArama = new stock::SatirArama(m_ctx.Database1, stock::AramaKaynagi::Parca, this, EditAranan, GridStok);
    using B = stock::SatirArama::Bicim;
    m_stokArama->setKolonlar({{S("STOK_KOD_NO"), S("Stok Kodu")},
                              {S("STOK_ADI_TR"), S("Stok Adı")},
                              {S("BIRIMI"), S("Birimi")},
                              {S("SAT_FYT_TL"), S("Satış Fiyatı"), B::Para},
                              {S("ALIS_FYT_TL"), S("Alış Fiyatı"), B::Para},
                              {S("MALIYET_FYT_TL"), S("Maliyet"), B::Para},
                              {S("KDV"), S("KDV"), B::Miktar},
                              {S("BARKOD"), S("Barkod")},
                              {S("MODEL_NO"), S("Model")},
                              {S("GRUP_NO"), S("Grup")},
                              {S("KAYNAK"), S("Menşei")},
                              {S("PAY"), S("Ana Grup")},
                              {S("ORJ"), S("Orjinal-Yerli")},
                              {S("KAR_ORAN"), S("Kar Oranı"), B::Miktar},
                              {S("KRITIK_SEV"), S("Kritik Seviye"), B::Miktar}},
                             {S("BIRIMI"), S("SAT_FYT_TL"), S("ALIS_FYT_TL"), S("MALIYET_FYT_TL"), S("KDV"), S("BARKOD"),
                              S("MODEL_NO"), S("GRUP_NO"), S("KAYNAK"), S("PAY"), S("ORJ"), S("KAR_ORAN"),
                              S("KRITIK_SEV")});
    m_stokArama->setSinir(1000);
    m_stokArama->setKodIcinde(true);
    m_stokArama->setBosAramaSorusu(
        S("Tüm Stok Kayıtlarının Listelenmesi Uzun Sürebilir!, Devam Etmek İstiyor Musunuz!"));
    m_stokArama->setBarkodYokMesaji(S("Aranan Barkod Bir Ürüne Atanmamış."));
    m_stokArama->setModEtiketi(mod, {S("Kod a Göre Arama"), S("Ada Göre Arama"), S("Barkod a Göre Arama")});
    const std::pair<stock::AramaModu, const char*> modlar[] = {{stock::AramaModu::Kod, "Koda Göre Ara"},
                                                               {stock::AramaModu::Ad, "Ada Göre Ara"},
                                                               {stock::AramaModu::Barkod, "Barkod a Göre Arama"}};
    for (const auto& [m, metin] : modlar) {
        QAction* a = m_stokArama->modEylemi(m);
        a->setText(S(metin));
        modMenu->addAction(a);
    }
    modMenu->addSeparator();
    QAction* merkezEylemi = modMenu->addAction(S("Merkez Kaynaklıları Göster"));
    merkezEylemi->setObjectName(S("MerkezKaynakliEylemi"));
    connect(merkezEylemi, &QAction::triggered, this, Guarded(this, &TFormAlisA::MerkezKaynakliClick));
    // Choosing a part adds it through stokEkle, using the STOK_NO of the chosen row.
    connect(m_stokArama, &stock::SatirArama::secildi, this,
            Guarded([this](const QVariantMap& r) { stokEkle(r.value(S("STOK_NO")).toDouble()); }));
    GridStok->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    sl->addWidget(GridStok, 1);
    GridDepo = new TDepoSeridi(m_ctx.Database1, stok);
    sl->addWidget(GridDepo);
    // QList::value gives an empty map for an out-of-range row, so the strip is asked for part 0
    // when no row is current.
    connect(GridStok, &QTableWidget::currentCellChanged, this, Guarded([this](int satir) {
                GridDepo->goster(m_stokArama->satirlar().value(satir).value(S("STOK_NO")).toDouble());
            }));
    // Which of the two lists had the focus last ("Stok Kartı", "Stok Hrk.leri").
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* simdi) { // unguarded: ui only
        if (simdi && (simdi == cxGrid1 || cxGrid1->isAncestorOf(simdi)))
            m_stokListesiSonOdak = false;
        else if (simdi && (simdi == GridStok || GridStok->isAncestorOf(simdi)))
            m_stokListesiSonOdak = true;
    });
    Sayfalar->addTab(stok, S("&STOK LİSTESİ"));

    auto* isc = new QWidget(Sayfalar);
    auto* il = new QVBoxLayout(isc);
    auto* iara = new QHBoxLayout;
    auto* iscMod = new QLabel(S("İşçilik Kod Ara"), isc);
    iscMod->setObjectName(S("LabelIscilikAramaModu"));
    EditArananIscilik = new QLineEdit(isc);
    EditArananIscilik->setObjectName(S("EditArananIscilik"));
    EditArananIscilik->setPlaceholderText(S("Aranan İşçilik"));
    auto* iscModMenu = new QMenu(this);
    const FormKomutu<F> iscilikKomutlari[] = {
        {&F::BtnIscilikAra, "BtnIscilikAra", "Ara", {}, {}, &F::IscilikAraClick},
        {&F::BtnIscilikAramaSekli, "BtnIscilikAramaSekli", "Arama Şekli"},
    };
    // Placed without a layout, because the buttons are added to iara by hand below, between the
    // field and the check boxes.
    KomutlariKur(this, m_ctx.AktifKullanici, iscilikKomutlari);
    BtnIscilikAramaSekli->setMenu(iscModMenu);
    cbGenelIscilik = new QCheckBox(S("Yalnız Genel İşçilikleri Ara"), isc);
    cbGenelIscilik->setObjectName(S("cbGenelIscilik"));
    cbGenelIscilik->setChecked(true);
    cbAciklamaEkle = new QCheckBox(S("Açıklama Satırlarını Ekle"), isc);
    cbAciklamaEkle->setObjectName(S("cbAciklamaEkle"));
    iara->addWidget(iscMod);
    iara->addWidget(EditArananIscilik, 1);
    iara->addWidget(BtnIscilikAra);
    iara->addWidget(BtnIscilikAramaSekli);
    iara->addWidget(cbGenelIscilik);
    iara->addWidget(cbAciklamaEkle);
    il->addLayout(iara);
    GridIscilik = new QTableWidget(isc);
    GridIscilik->setObjectName(S("GridIscilik"));
    GridIscilik->verticalHeader()->hide();
    m_iscilikArama =
        new stock::SatirArama(m_ctx.Database1, stock::AramaKaynagi::Iscilik, this, EditArananIscilik, GridIscilik);
    m_iscilikArama->setKolonlar({{S("FRT_KODU"), S("İşçilik Kodu")},
                                 {S("FRT_ADI"), S("İşçilik Adı")},
                                 {S("MODEL_KODU"), S("Model")},
                                 {S("FRT_ZAMAN"), S("Zaman"), B::Miktar},
                                 {S("BIRIM_FIYAT_TL"), S("Fiyat"), B::Para}},
                                {S("MODEL_KODU"), S("FRT_ZAMAN"), S("BIRIM_FIYAT_TL"), S("KDV"), S("ACIKLAMA1"),
                                 S("ACIKLAMA2"), S("ACIKLAMA3")});
    m_iscilikArama->setSinir(1000);
    m_iscilikArama->setBosAramaSorusu(S("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?"));
    // The labour modes have keys of their own; the stock search keeps Ctrl+K, Ctrl+A and F5.
    m_iscilikArama->setModTuslari(QKeySequence(S("Ctrl+Alt+K")), QKeySequence(S("Ctrl+Alt+A")), {});
    m_iscilikArama->setModEtiketi(iscMod, {S("İşçilik Kod Ara"), S("İşçilik Ad Ara"), QString()});
    // The extra condition is asked for at each search, so ticking or clearing "Yalnız Genel
    // İşçilikleri Ara" takes effect at the next search. The condition keeps only MODEL_KODU 'ZZ'.
    m_iscilikArama->setEkKosul([this] {
        return qMakePair(cbGenelIscilik->isChecked() ? S(" AND MODEL_KODU = 'ZZ'") : QString(), QVariantMap());
    });
    for (const auto& [m, metin] : {std::pair{stock::AramaModu::Kod, "İşçilik Kod Ara"},
                                   std::pair{stock::AramaModu::Ad, "İşçilik Ad Ara"}}) {
        QAction* a = m_iscilikArama->modEylemi(m);
        a->setText(S(metin));
        iscModMenu->addAction(a);
    }
    GridIscilik->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    il->addWidget(GridIscilik, 1);
    LabelAciklamalar = new QLabel(isc);
    LabelAciklamalar->setObjectName(S("LabelAciklamalar"));
    il->addWidget(new QLabel(S("Açıklamalar"), isc));
    il->addWidget(LabelAciklamalar);
    // Shows the three description fields of the current labour row, one per line. Row -1 clears
    // the label.
    connect(GridIscilik, &QTableWidget::currentCellChanged, this, Guarded([this](int satir) {
                const QVariantMap r = m_iscilikArama->satirlar().value(satir);
                QStringList aciklamalar;
                for (const char* k : {"ACIKLAMA1", "ACIKLAMA2", "ACIKLAMA3"})
                    aciklamalar << r.value(S(k)).toString();
                LabelAciklamalar->setText(satir >= 0 ? aciklamalar.join(QLatin1Char('\n')) : QString());
            }));
    Sayfalar->addTab(isc, S("İŞÇİLİK ve &HİZMETLER "));
    // Choosing a labour row adds it through IscilikSecildi.
    connect(m_iscilikArama, &stock::SatirArama::secildi, this,
            Guarded([this](const QVariantMap& r) { IscilikSecildi(r); }));
    return Sayfalar;
}

QWidget* TFormAlisA::kurToplamlar()
{
    auto* kutu = new QWidget(this);
    auto* g = new QGridLayout(kutu);
    g->setContentsMargins(0, 0, 0, 0);
    // Each value's caption goes in column sutun*2 and the right-aligned value in column sutun*2+1.
    // Value column 4 therefore takes grid columns 8 and 9.
    const auto deger = [&](const char* ad, const char* baslik, int sira, int sutun) {
        auto* l = new QLabel(kutu);
        l->setObjectName(S(ad));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(90);
        g->addWidget(new QLabel(S(baslik), kutu), sira, sutun * 2);
        g->addWidget(l, sira, sutun * 2 + 1);
        return l;
    };
    lblKalem = deger("lblKalem", "Kalem Sayısı", 0, 0);
    lblMiktar = deger("lblMiktar", "Miktar Toplam", 1, 0);
    lblBrut = deger("lblBrut", "Brüt Tutar", 0, 1);
    lblIskonto = deger("lblIskonto", "İskonto", 1, 1);
    lblAraToplam = deger("lblAraToplam", "Net Tutar", 0, 2);
    lblKdv = deger("lblKdv", "KDV Tutar", 1, 2);
    lblTevkifat = deger("lblTevkifat", "KDV Tev.Tut", 0, 3);
    lblNet = deger("lblNet", "G.Toplam", 1, 3);
    lblNetDvz = deger("lblNetDvz", "G.Toplam Dvz", 0, 4);
    EditYuvarla = new QLineEdit(kutu);
    EditYuvarla->setObjectName(S("EditYuvarla"));
    SayiOkur(EditYuvarla);
    // The rounding target sits under "G.Toplam Dvz", in grid row 1, columns 8 and 9.
    g->addWidget(new QLabel(S("Yuvarlanacak Tutar"), kutu), 1, 8);
    g->addWidget(EditYuvarla, 1, 9);
    return kutu;
}

QLayout* TFormAlisA::kurDugmeler()
{
    auto* v = new QVBoxLayout;
    auto* ust = new QHBoxLayout;
    auto* alt = new QHBoxLayout;
    using F = TFormAlisA;
    const FormKomutu<F> ustKomutlar[] = {
        {&F::BtnNetHesap, "BtnNetHesap", "&Net Hesap Güncelle", {}, {}, &F::BtnNetHesapClick},
        {&F::BtnYuvarla, "BtnYuvarla", "Yuvarla", {}, {}, &F::BtnYuvarlaClick},
        {&F::BtnDagit, "BtnDagit", "Dağıt", {}, {}, &F::BtnDagitClick},
        {&F::BtnFiyat, "BtnFiyat", "Fiyatları Güncelle", {}, {}, &F::FiyatlariGuncelleClick},
        {&F::BtnStokBilg, "BtnStokBilg", "Stok Bilg.Guncelle", {}, {}, &F::StokBilgGuncelleClick},
        {&F::BtnSirala, "BtnSirala", "Stok Kod a Göre Sırala", {}, {}, &F::SiralaClick},
        {&F::BtnSatirSil, "BtnSatirSil", "Satır Sil", {}, {}, &F::SatirSilClick},
        {&F::BtnStokKarti, "BtnStokKarti", "Stok Kartı", {}, {}, &F::StokKartiClick},
        {&F::BtnStokHrk, "BtnStokHrk", "Stok Hrk.leri", {}, {}, &F::StokHrkClick},
        {&F::BtnYeniStok, "BtnYeniStok", "Yeni Stok Kartı", {}, {}, &F::YeniStokClick},
        {&F::BtnYeniIscilik, "BtnYeniIscilik", "Yeni İşçilik Kartı", {}, {}, &F::YeniIscilikClick},
    };
    const FormKomutu<F> altKomutlar[] = {
        {&F::BtnSakla, "BtnSakla", "&Kaydet", {}, {}, &F::BtnSaklaClick},
        {&F::BtnIptal, "BtnIptal", "&İptal", {}, {}, &F::BtnIptalClick},
        {&F::BtnIrsaliye, "BtnIrsaliye", "İrsaliye Ekle", {}, {}, &F::BtnIrsaliyeClick},
        {&F::BtnSiP, "BtnSiP", "Sipariş Aktar", {}, {}, &F::BtnSiPClick},
        {&F::BtnOdeme, "BtnOdeme", "Ö&deme Al", {}, {}, &F::BtnOdemeClick},
        {&F::BtnKapat, "BtnKapat", "K&apat", {}, {}, [](F* f) { f->close(); }},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, ustKomutlar, ust);
    KomutlariKur(this, m_ctx.AktifKullanici, altKomutlar, alt);
    ust->addStretch(1);
    alt->addStretch(1);
    // Deliveries of placed orders come through the orders' receipt transfer.
    BtnSiP->setEnabled(Targets().isRegistered(S("SelectSipAktar")));
    // Offered when the payment plan's type does not pick one route by itself. The cheque item is
    // enabled only when its target form is registered.
    PopupOdeme = new QMenu(BtnOdeme);
    PopupOdeme->setObjectName(S("PopupOdeme"));
    QAction* banka = PopupOdeme->addAction(S("Banka Hareketleri"));
    banka->setObjectName(S("BankaHareketleri"));
    QAction* cari = PopupOdeme->addAction(S("Cari Hesap İşlemleri"));
    cari->setObjectName(S("CariHesapIslemleri"));
    QAction* cek = PopupOdeme->addAction(S("Çek-Senet Bordrosu"));
    cek->setObjectName(S("CekSenetBordrosu"));
    cek->setEnabled(Targets().isRegistered(S("TFormCSBordroHrk")));
    QAction* nakit = PopupOdeme->addAction(S("Nakit Ödeme"));
    nakit->setObjectName(S("NakitOdeme"));
    connect(banka, &QAction::triggered, this, Guarded(this, &TFormAlisA::BankaOdemeClick));
    connect(cek, &QAction::triggered, this, Guarded(this, &TFormAlisA::CekSenetClick));
    connect(nakit, &QAction::triggered, this, Guarded(this, &TFormAlisA::NakitOdemeClick));
    // A stock right of "H" disables the card, movements and new-card buttons. "O" disables only
    // the card button.
    const QString stok = m_ctx.AktifKullanici.stok;
    BtnStokKarti->setEnabled(stok != QLatin1String("H") && stok != QLatin1String("O"));
    BtnStokHrk->setEnabled(stok != QLatin1String("H"));
    BtnYeniStok->setEnabled(stok != QLatin1String("H"));
    BtnYeniIscilik->setEnabled(m_ctx.AktifKullanici.frtfct != QLatin1String("H"));
    // Saving needs the add right. kilitDurumu applies this again after it has unlocked the
    // widgets.
    BtnSakla->setEnabled(RightAdds(m_ctx.AktifKullanici.alis));
    v->addLayout(ust);
    v->addLayout(alt);
    return v;
}

// ---- opening and showing ----------------------------------------------------------

void TFormAlisA::belgeAc(double alisNo, int tipNo)
{
    const Db& db = m_ctx.Database1;
    // A number of 0 or less, or a read whose header comes back empty, falls through to a new
    // document.
    AlisBelge b = alisNo > 0 ? AlisOku(db, alisNo) : AlisBelge();
    if (b.baslik.isEmpty()) {
        // A new document needs the add right; without it the open is refused before anything is
        // shown.
        if (!RightAdds(m_ctx.AktifKullanici.alis))
            throw IslemReddi(S("Yetkiniz yok!"));
        b = YeniAlis(m_ctx, db, tipNo);
    }
    m_belge = b;
    setDegisti(false);
    goster();
    // A snapshot of the header as the screen would store it. BtnSaklaClick compares against it to
    // notice field edits that setDegisti never flagged.
    m_gosterilenBaslik = ekrandakiBaslik();
}

void TFormAlisA::goster()
{
    // The header, lines and totals are drawn first, and the lock state applied last, so
    // kilitDurumu acts on the widgets as they finally stand.
    basligiGoster();
    satirlariGoster();
    toplamGoster();
    kilitDurumu();
}

void TFormAlisA::kilitDurumu()
{
    // Any widgets not disabled below stay enabled even on a locked document.
    const double fisNo = m_belge.deger(S("FIS_NO")).toDouble();
    const int ef = m_belge.deger(S("EF_STATU")).toInt();
    const bool tarihKilitli =
        !m_belge.yeni && IsDocDateLocked(m_ctx, m_belge.tip(), false, InvoiceDate{m_belge.fatTarih()},
                                          DeliveryNoteDate{m_belge.irsTarih()});
    // A document "to be checked" (3) stays open: its save marks it checked.
    m_kilitli = (fisNo > 0 && m_ctx.AktifKullanici.diger10 != QLatin1String("Y")) ||
                (ef >= 1 && ef != 3 && ef != 5 && ef != 6) || tarihKilitli ||
                (!m_belge.yeni && !RightChanges(m_ctx.AktifKullanici.alis));
    // Also closed when EditMode is -1 and the document is posted. For example, with FIS_NO 12 and
    // diger10 "Y": in mode 0 the document stays open, in mode -1 it is closed.
    const bool acik = !m_kilitli && !(EditMode == -1 && fisNo > 0);
    // The commands that change the lines (and so their keys, Ctrl+Delete among them) rest with the lines.
    for (QWidget* w : {static_cast<QWidget*>(BtnSakla), static_cast<QWidget*>(BtnIrsaliye), findChild<QWidget*>(S("PanelBaslik")),
                       static_cast<QWidget*>(cxGrid1), static_cast<QWidget*>(Sayfalar), static_cast<QWidget*>(BtnSatirSil),
                       static_cast<QWidget*>(BtnNetHesap), static_cast<QWidget*>(BtnYuvarla), static_cast<QWidget*>(BtnDagit),
                       static_cast<QWidget*>(BtnFiyat), static_cast<QWidget*>(BtnStokBilg), static_cast<QWidget*>(BtnSirala)})
        w->setEnabled(acik);
    // Unlocking re-enables every widget, so the save button is disabled again here for users
    // without the add right.
    if (acik)
        BtnSakla->setEnabled(RightAdds(m_ctx.AktifKullanici.alis));
    // Order transfer needs both an open document and a registered target.
    BtnSiP->setEnabled(acik && Targets().isRegistered(S("SelectSipAktar")));
}

void TFormAlisA::basligiGoster()
{
    // Raised while fields are filled, so that the editingFinished and cell handlers ignore these
    // programmatic changes.
    m_yukleniyor = true;
    const AlisBelge& b = m_belge;
    const QString tip = b.tip();
    // A type letter outside the six checks no button anew, and the exclusive group keeps the
    // earlier choice checked.
    for (int i = 1; i <= 6; ++i)
        if (AlisTipHarfi(i) == tip)
            RGTIP->button(i)->setChecked(true);
    EditCARIKOD->setText(b.deger(S("CARIKOD")).toString());
    {
        // An account with no CARI row blanks the firm name and the tax office and number.
        Query q(m_ctx.Database1, S("SELECT FIRMA_ADI, VD, VN FROM CARI WHERE CARI_KOD = :K"));
        q.bind(S("K"), b.deger(S("CARIKOD"))).exec();
        const bool var = q.next();
        LabelFirma->setText(var ? q.str(S("FIRMA_ADI")) : QString());
        LabelVDVN->setText(var ? q.str(S("VD")) + S(" / ") + q.str(S("VN")) : QString());
    }
    EditFATIRSNO->setText(b.deger(S("FATIRSNO")).toString());
    EditFATARIH->setTarih(b.fatTarih());
    LabelSaat->setText(b.deger(S("SAAT")).toDateTime().toString(S("hh:mm")));
    EditVADETRH->setTarih(Query::toDate(b.deger(S("VADETRH"))));
    EditIRS_NO->setText(b.deger(S("IRS_NO")).toString());
    EditIRSTARIH->setTarih(b.irsTarih());
    SayiGoster(EditYUZDE, b.deger(S("YUZDE")).toDouble(), alisSayi(b.deger(S("YUZDE")).toDouble()));
    SayiGoster(EditMASRAF, b.deger(S("MASRAFTUT_TL")).toDouble(), alisPara(b.deger(S("MASRAFTUT_TL")).toDouble()));
    KayitliKoduGoster(cbKDVTEV, b.deger(S("KDVTEV")).toString());
    EditDOVIZ->setText(b.deger(S("DOVIZ_KODU")).toString());
    SayiGoster(EditKUR, b.deger(S("TL_KURDEGER")).toDouble(), alisKur(b.deger(S("TL_KURDEGER")).toDouble()));
    EditODE_KOD->setText(b.deger(S("ODE_KOD")).toString());
    EditPER_KOD->setText(b.deger(S("PER_KOD")).toString());
    cbENT_KOD->setChecked(b.deger(S("ENT_KOD")).toInt() == 1);
    LabelEfStatu->setText(AlisEfStatuMetni(b.deger(S("EF_STATU")).toInt()));
    const double fis = b.deger(S("FIS_NO")).toDouble();
    LabelFisNo->setText(fis > 0 ? QString::number(qRound64(fis)) : QString());
    EditACIKLAMA->setText(b.deger(S("ACIKLAMA")).toString());
    EditMBEL_NO->setText(b.deger(S("MBEL_NO")).toString());
    EditMBEL_NO_OK->setText(b.deger(S("MBEL_NO_OK")).toString());
    setWindowTitle(S("Alış Kayıt - ") + QString::number(qRound64(b.alisNo())));
    // "Fat.Ref" belongs to waybills, "İrs.Ref" to invoices that take them.
    const bool irsaliye = tip == S("İ") || tip == QLatin1String("L");
    const bool faturaAlan = tip == QLatin1String("F") || tip == QLatin1String("A");
    cxGrid1->setColumnHidden(K_FAT_NO, !irsaliye);
    cxGrid1->setColumnHidden(K_IRS_NO, !faturaAlan);
    cxGrid1->setColumnHidden(K_IRS_SIRA, !faturaAlan);
    // The serial or lot number is the configured company's column.
    cxGrid1->setColumnHidden(K_SERINO, !workshop::OzelFirmaMi(m_ctx));
    m_yukleniyor = false;
}

void TFormAlisA::basligiAl()
{
    AlisBelge& b = m_belge;
    // A valid date is stored as midnight of that day; an empty date is stored as null.
    const auto tarih = [](const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    b.set(S("FATIRSNO"), EditFATIRSNO->text().trimmed());
    b.set(S("FATARIH"), tarih(EditFATARIH->tarih()));
    b.set(S("VADETRH"), tarih(EditVADETRH->tarih()));
    // An invoice without a dispatch note keeps its empty number empty.
    const QString irsNo = EditIRS_NO->text().trimmed();
    // An empty field keeps a null number null. A stored number cleared by the clerk becomes an
    // empty string rather than null.
    b.set(S("IRS_NO"), irsNo.isEmpty() && b.deger(S("IRS_NO")).isNull() ? QVariant() : QVariant(irsNo));
    b.set(S("IRSTARIH"), tarih(EditIRSTARIH->tarih()));
    // Figures left as shown keep every decimal they were read with.
    b.set(S("YUZDE"), SayiDegeri(EditYUZDE));
    b.set(S("MASRAFTUT_TL"), SayiDegeri(EditMASRAF));
    b.set(S("KDVTEV"), cbKDVTEV->currentData().toString());
    b.set(S("DOVIZ_KODU"), EditDOVIZ->text().trimmed().toUpper());
    b.set(S("TL_KURDEGER"), SayiDegeri(EditKUR));
    b.set(S("PER_KOD"), EditPER_KOD->text().trimmed());
    b.set(S("ENT_KOD"), cbENT_KOD->isChecked() ? 1 : 0);
    b.set(S("ACIKLAMA"), EditACIKLAMA->text());
    // The panel is the configured company's; elsewhere the numbers stay as read.
    if (!PanelTedarikci->isHidden()) {
        b.set(S("MBEL_NO"), EditMBEL_NO->text().trimmed());
        b.set(S("MBEL_NO_OK"), EditMBEL_NO_OK->text().trimmed());
    }
}

QVariantMap TFormAlisA::ekrandakiBaslik()
{
    // The copy is swapped in, filled from the screen with basligiAl and swapped back. The result
    // is the on-screen header while m_belge itself is left unchanged.
    AlisBelge okunan = m_belge;
    std::swap(okunan, m_belge);
    basligiAl();
    std::swap(okunan, m_belge);
    return okunan.baslik;
}

void TFormAlisA::satirlariGoster()
{
    const Yukleme yukleme(this);
    m_yukleniyor = true;
    const double yuzde = m_belge.deger(S("YUZDE")).toDouble();
    satirSayisi(int(m_belge.satirlar.size()));
    for (int r = 0; r < m_belge.satirlar.size(); ++r) {
        const AlisSatir& s = m_belge.satirlar.at(r);
        // The computed values use the header discount as stored in m_belge, not the one currently
        // typed.
        const AlisSatirDegerleri d = AlisSatirHesapla(s, yuzde);
        alanlariGoster(r, kolonlar(), s);
        hucreKoy(r, K_KDV_DAHIL, s.KDV_DAHIL == QLatin1String("D") ? S("Dahil") : S("Hariç"));
        // The discounted amount and price are computed values written into read-only cells.
        hucreKoy(r, K_ISKLU_TUTAR, alisPara(d.ISKLU_TUTAR), true, true);
        hucreKoy(r, K_ISK_FIYAT, alisPara(d.ISK_FIYAT), true, true);
        // A text line takes its name only; a warehouse belongs to a part.
        const bool metin = s.SAT_TIP == QLatin1String("A");
        // A text line ("A") keeps only its name editable. A labour line ("I") loses only its
        // warehouse cell. A part line keeps the editability that alanlariGoster gave it.
        for (int c = 0; c < cxGrid1->columnCount(); ++c)
            if ((metin && c != K_STOK_ADI && c != K_DEPO_KODU) || (c == K_DEPO_KODU && s.SAT_TIP != QLatin1String("P")))
                cxGrid1->item(r, c)->setFlags(cxGrid1->item(r, c)->flags() & ~Qt::ItemIsEditable);
    }
    if (!m_duzenSakli) // a stored layout keeps its widths
        cxGrid1->resizeColumnsToContents();
    // The name column is kept at least 220 pixels wide, even under a stored layout.
    cxGrid1->setColumnWidth(K_STOK_ADI, qMax(cxGrid1->columnWidth(K_STOK_ADI), 220));
    m_yukleniyor = false;
}

void TFormAlisA::toplamGoster()
{
    // Works on copies with yaz false, so only the item count and the quantity sum are computed.
    // The money figures shown are the ones the header already holds, passed in through
    // toplamGirdisi.
    AlisBaslikToplam t = m_belge.toplamGirdisi();
    QList<AlisSatir> kopya = m_belge.satirlar;
    AlisToplamHesapla(kopya, t, m_ctx.YerelPara, {}, false);
    lblKalem->setText(QString::number(t.kalemSayisi));
    lblMiktar->setText(alisSayi(t.miktarToplam));
    lblBrut->setText(alisPara(t.BRUTTUT));
    lblIskonto->setText(alisPara(t.INR_YUZD));
    lblAraToplam->setText(alisPara(t.ARA_TOPLAM()));
    lblKdv->setText(alisPara(t.KDVTUT));
    lblTevkifat->setText(alisPara(t.KDVTEV_TUT));
    lblNet->setText(alisPara(t.NETTUT));
    // The foreign grand total is read straight from the header.
    lblNetDvz->setText(alisPara(m_belge.deger(S("NETTUT_DVZ")).toDouble()));
}

void TFormAlisA::toplamHesapla()
{
    // The header is read first so that values just typed reach the recalculation. The lines and
    // totals are then redrawn from the result.
    basligiAl();
    AlisToplamGuncelle(m_ctx, m_ctx.Database1, m_belge);
    satirlariGoster();
    toplamGoster();
}

bool TFormAlisA::hucreDuzenlendi(int row, int kolon, const QString& text)
{
    // Returns false, meaning the cell was not taken, while the form is filling itself or when the
    // row lies beyond the lines.
    if (m_yukleniyor || row >= m_belge.satirlar.size())
        return false;
    AlisSatir& s = m_belge.satirlar[row];
    const QString t = text.trimmed();
    if (kolon == K_KDV_DAHIL) {
        // Any text starting with D or d counts as included. "dahil" gives D, while "Hariç" or an
        // empty cell gives H.
        s.KDV_DAHIL = t.startsWith(QLatin1Char('D'), Qt::CaseInsensitive) ? S("D") : S("H");
    } else {
        try {
            if (kolon == K_DEPO_KODU)
                AlisSatirDeposu(m_ctx, m_ctx.Database1, m_belge, row, t);
            else if (!hucreyiYaz(kolonlar(), s, kolon, text))
                return false;
        } catch (...) {
            // On a refusal the grid is redrawn from m_belge before the error is passed on, so the
            // cell shows the line's previous value again.
            satirlariGoster(); // the line keeps what it had
            throw;
        }
    }
    setDegisti();
    // Every accepted cell edit triggers a full recalculation, so the line's derived cells and the
    // document totals follow at once.
    toplamHesapla();
    return true;
}

void TFormAlisA::tipDegisti(int tipNo)
{
    // The header is read before the type is set, because basligiGoster redraws every field from
    // m_belge and would otherwise drop typed values.
    basligiAl();
    m_belge.set(S("TIP"), AlisTipHarfi(tipNo));
    setDegisti();
    basligiGoster();
}

int TFormAlisA::seciliSatir() const
{
    // Returns -1 when no row is current or when the current grid row has no line behind it.
    const int r = cxGrid1->currentRow();
    return r >= 0 && r < m_belge.satirlar.size() ? r : -1;
}

// ---- header commands ----------------------------------------------------------------

void TFormAlisA::cariAta(const QString& cariKod, bool satirlariBirak)
{
    // Typed header values are kept before the account's defaults are applied.
    basligiAl();
    AlisCariAta(m_ctx, m_ctx.Database1, m_belge, cariKod);
    // Lines typed for another supplier and not saved are dropped.
    if (satirlariBirak)
        m_belge.satirlar = m_belge.yeni ? QList<AlisSatir>() : AlisOku(m_ctx.Database1, m_belge.alisNo()).satirlar;
    // When lines are dropped, a new document loses all of them, while a stored one returns to its
    // stored lines.
    setDegisti();
    goster();
    // Runs after goster, so LabelFirma already shows the new account's name.
    CariMesajKontrol(m_ctx, m_ctx.Database1, cariKod, LabelFirma->text());
}

void TFormAlisA::cariKoduYazilir()
{
    // A code typed and left with Tab or Enter is taken as the picker's choice.
    KodAramasiBagla(EditCARIKOD, [this](const QString& kod) { return cariKoduYazildi(kod); });
}

QString TFormAlisA::cariKoduYazildi(const QString& kod)
{
    // The same code as the stored one is accepted without reassigning. An empty return means
    // accepted; a non-empty return is the refusal text.
    if (kod == m_belge.deger(S("CARIKOD")).toString())
        return QString();
    if (SqlLookup(m_ctx.Database1, S("SELECT CARI_KOD FROM CARI WHERE CARI_KOD=:K"), kod).isNull())
        return S("Cari Kodu Bulunamadı: ") + kod;
    // The lines typed stay: the code is taken as the field is left, which a
    // click on "&Kaydet" or Ctrl+S does, and the save then stores them.
    cariAta(kod, false);
    return QString();
}

void TFormAlisA::SpeedCariClick()
{
    // An empty code means the picker was cancelled.
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (!kod.isEmpty())
        cariAta(kod);
}

void TFormAlisA::SpeedOdePlanClick()
{
    // An empty plan code means nothing was chosen, and nothing changes.
    const accounts::TOdeParam p = accounts::OdePlanSec(m_ctx, 1, this);
    if (p.Kodu.isEmpty())
        return;
    basligiAl();
    AlisOdemePlaniAta(m_ctx.Database1, m_belge, p.Kodu);
    setDegisti();
    basligiGoster();
}

void TFormAlisA::KurDegeriSecClick()
{
    // The typed header is read first so that the rate choice does not overwrite other fields still
    // on screen.
    basligiAl();
    AlisKurDegeriSec(m_ctx, m_ctx.Database1, m_belge);
    basligiGoster();
}

void TFormAlisA::BtnNetHesapClick() { toplamHesapla(); }

void TFormAlisA::BtnYuvarlaClick()
{
    basligiAl();
    // The target comes from the rounding field, and empty or invalid text gives 0. The header is
    // redrawn as well, so its fields show what AlisYuvarla left in m_belge.
    AlisYuvarla(m_ctx, m_ctx.Database1, m_belge, alisOku(EditYuvarla->text()));
    setDegisti();
    basligiGoster();
    satirlariGoster();
    toplamGoster();
}

void TFormAlisA::BtnDagitClick()
{
    // After the distribution only the lines and totals are redrawn, since the share of the
    // expenses is held in the lines' MASRAF_TL.
    basligiAl();
    AlisDagit(m_ctx, m_ctx.Database1, m_belge);
    setDegisti();
    satirlariGoster();
    toplamGoster();
}

// ---- saving, cancelling, closing ------------------------------------------------------

void TFormAlisA::BtnSaklaClick()
{
    // The account saved is the one "Cari Kodu" shows: a code refused where it
    // was typed, or the field emptied, is refused again.
    KodAlaniniAl(EditCARIKOD, m_belge.deger(S("CARIKOD")).toString(),
                 S("Lütfen Cari ,Alış Tipini ve Fat.No Belirleyin"),
                 [this](const QString& kod) { return cariKoduYazildi(kod); });
    // A stored document with nothing changed is not saved again, unless it is
    // an e-invoice awaiting its check: its save marks it checked.
    if (!m_belge.yeni && !degisti() && ekrandakiBaslik() == m_gosterilenBaslik &&
        m_belge.deger(S("EF_STATU")).toInt() != 3)
        return;
    // The save works on a copy. If AlisKaydet refuses, m_belge and the screen stay as they were,
    // and the clerk is moved to the field named in the message.
    basligiAl();
    AlisBelge b = m_belge;
    // A refused check puts the clerk on the field it names.
    RetteOdaklan([&] { AlisKaydet(m_ctx, m_ctx.Database1, b); },
                 {{S("İrs.No/İrs.Trh Yazılmadan Saklanamaz."), EditIRS_NO},
                  {S("Fat.No,Fat.Trh .Yazılmadan Saklanamaz."), EditFATIRSNO},
                  {S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"), EditFATARIH}});
    // The stored document, as another window would see it.
    m_belge = AlisOku(m_ctx.Database1, b.alisNo());
    // The form is drawn from the reread document, and a new snapshot is taken so that the next
    // save can detect further edits.
    setDegisti(false);
    goster();
    m_gosterilenBaslik = ekrandakiBaslik();
}

void TFormAlisA::BtnIptalClick()
{
    // Clearing the changed flag first lets the close go through without the unsaved-work question.
    setDegisti(false);
    close();
}

// ---- lines --------------------------------------------------------------------------

void TFormAlisA::stokEkle(double stokNo)
{
    basligiAl();
    const int r = AlisStokEkle(m_ctx, m_ctx.Database1, m_belge, stokNo);
    // A negative row means AlisStokEkle added nothing, so the document stays unchanged.
    if (r < 0)
        return;
    setDegisti();
    toplamHesapla();
    // Places the cursor on the new line's quantity cell, ready for typing.
    cxGrid1->setCurrentCell(r, K_MIKTAR);
}

void TFormAlisA::StokAraClick()
{
    m_stokArama->ara();
    // The search rebuilds the columns, so the name column is set to stretch again.
    GridStok->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void TFormAlisA::F9Click()
{
    // The first F9 moves to the stock tab and its search field. A second F9 with text there
    // searches by barcode.
    if (focusWidget() != EditAranan || EditAranan->text().trimmed().isEmpty()) {
        Sayfalar->setCurrentIndex(0);
        EditAranan->setFocus();
        return;
    }
    m_stokArama->araModla(stock::AramaModu::Barkod);
}

void TFormAlisA::MerkezKaynakliClick()
{
    // The searches of this system never leave the centre's parts out, so the
    // granted authorisation is only kept.
    const QString tip = m_belge.tip();
    // The type's first letter is passed, or a null QChar when the type is empty.
    if (stock::StkFisKarsiKod(m_ctx, 30, qRound64(m_belge.alisNo()), tip.isEmpty() ? QChar() : tip.at(0), this))
        m_merkezYetkisi = true;
}

void TFormAlisA::StokListesiSecildi()
{
    m_stokArama->seciliyiEkle();
}

void TFormAlisA::IscilikAraClick()
{
    m_iscilikArama->ara();
}

void TFormAlisA::IscilikSecildi(const QVariantMap& r)
{
    const QString kod = r.value(S("FRT_KODU")).toString();
    if (kod.isEmpty())
        return;
    // Each existing line with the same code asks once, and any No cancels the addition.
    for (const AlisSatir& s : m_belge.satirlar)
        if (s.STOK_KODU == kod && !AskYesNo(S("Aynı kodlu işçilik var! Yeni satır açılsın mı?")))
            return;
    basligiAl();
    AlisSatir s;
    s.SIRANO = m_belge.yeniSiraNo();
    s.SAT_TIP = S("I");
    s.STOK_KODU = kod;
    s.STOK_ADI = r.value(S("FRT_ADI")).toString();
    const double zaman = r.value(S("FRT_ZAMAN")).toDouble();
    // A labour time of 0 or less becomes a quantity of 1. A time of 2.5 stays 2.5.
    s.MIKTAR = zaman > 0 ? zaman : 1;
    s.FIYAT_TL = r.value(S("BIRIM_FIYAT_TL")).toDouble();
    s.KDV = r.value(S("KDV")).toDouble();
    m_belge.satirlar << s;
    // The three description lines are added as text lines, even when some of those descriptions
    // are empty.
    if (cbAciklamaEkle->isChecked())
        for (const char* k : {"ACIKLAMA1", "ACIKLAMA2", "ACIKLAMA3"}) {
            AlisSatir m;
            m.SIRANO = m_belge.yeniSiraNo();
            m.SAT_TIP = S("A");
            m.STOK_ADI = r.value(S(k)).toString();
            m_belge.satirlar << m;
        }
    setDegisti();
    toplamHesapla();
}

void TFormAlisA::satirBul(bool kodla)
{
    const QString t = (kodla ? EditBulKod : EditBulAd)->text().trimmed();
    if (t.isEmpty())
        return;
    QStringList degerler;
    for (const AlisSatir& s : std::as_const(m_belge.satirlar))
        degerler << (kodla ? s.STOK_KODU : s.STOK_ADI);
    // A result of -1 means no line matched, and the cursor stays where it is.
    const int r = stock::SatirBul(degerler, t);
    if (r >= 0)
        cxGrid1->setCurrentCell(r, K_STOK_KODU);
}

void TFormAlisA::DepoAta()
{
    const int r = seciliSatir();
    if (r < 0 || !AskYesNo(S("Tüm kalemlere seçilen depo kodu atansın mı?")))
        return;
    // Only part lines take the warehouse; labour and text lines keep theirs. The lines are only
    // redrawn, because the warehouse does not enter the amounts.
    const QString depo = m_belge.satirlar[r].DEPO_KODU;
    for (AlisSatir& s : m_belge.satirlar)
        if (s.SAT_TIP == QLatin1String("P") && s.DEPO_KODU != depo)
            s.DEPO_KODU = depo;
    setDegisti();
    satirlariGoster();
}

void TFormAlisA::SatirSilClick()
{
    const int r = seciliSatir();
    if (r < 0)
        return;
    basligiAl();
    // The remaining lines keep their SIRANO numbers, so a gap is left where the removed line was.
    m_belge.satirlar.removeAt(r);
    setDegisti();
    toplamHesapla();
}

void TFormAlisA::FiyatlariGuncelleClick()
{
    // One statement is prepared and bound again for each line, with finish() releasing its result
    // before the next run.
    Query q(m_ctx.Database1, S("SELECT ALIS_FYT_TL FROM STOK WHERE STOK_KOD_NO = :PI_KOD"));
    for (AlisSatir& s : m_belge.satirlar) {
        if (s.STOK_KODU.isEmpty())
            continue;
        q.bind(S("PI_KOD"), s.STOK_KODU).exec();
        // A line with a code but no stock row, or with a null purchase price, is left as it was.
        // Labour lines are included too, matched by code.
        if (q.next() && !q.isNull(S("ALIS_FYT_TL"))) {
            s.FIYAT_TL = q.num(S("ALIS_FYT_TL"));
            // Clearing the currency makes the next post treat the line as local, so the new price
            // is not recomputed from an old foreign price.
            s.DOVIZ_KODU.clear();
            s.FIYAT_DOVIZ = 0;
            s.TL_KURDEGER = 0;
        }
        q.finish();
    }
    setDegisti();
    toplamHesapla();
}

void TFormAlisA::StokBilgGuncelleClick()
{
    Query q(m_ctx.Database1, S("SELECT STOK_NO, STOK_ADI_TR, KDV FROM STOK WHERE STOK_KOD_NO = :PI_KOD"));
    for (AlisSatir& s : m_belge.satirlar) {
        // Only part lines with a code are refreshed. A code that no stock row has leaves the line
        // unchanged.
        if (s.SAT_TIP != QLatin1String("P") || s.STOK_KODU.isEmpty())
            continue;
        q.bind(S("PI_KOD"), s.STOK_KODU).exec();
        if (q.next()) {
            s.STOK_NO = q.num(S("STOK_NO"));
            s.STOK_ADI = q.str(S("STOK_ADI_TR"));
            s.KDV = q.num(S("KDV"));
        }
        q.finish();
    }
    setDegisti();
    toplamHesapla();
}

void TFormAlisA::SiralaClick()
{
    // The order changes in memory and is written with the save, so the
    // links of stored lines (waybill rows, stock rows) never point astray.
    for (const AlisSatir& s : m_belge.satirlar)
        if (s.FAT_NO != 0)
            throw IslemReddi(S("Faturalaşmış irsaliye satırlarının sırası değiştirilemez."), MsgIcon::Warning);
    // The stable sort keeps lines with equal codes in their current order. Codes B, A, B become
    // A(1), B(2), B(3), and the two B lines keep their order.
    std::stable_sort(m_belge.satirlar.begin(), m_belge.satirlar.end(),
                     [](const AlisSatir& a, const AlisSatir& b) { return a.STOK_KODU < b.STOK_KODU; });
    int n = 0;
    for (AlisSatir& s : m_belge.satirlar)
        s.SIRANO = ++n;
    setDegisti();
    satirlariGoster();
}

// The part "Stok Kartı" and "Stok Hrk.leri" act on: the current line when the
// lines had the focus last, else the stock list's current row.
std::pair<double, QString> TFormAlisA::komutStogu() const
{
    // When the lines had the focus last, the current line's part is used. With no current line the
    // part is 0, so the commands do nothing.
    if (!m_stokListesiSonOdak) {
        const int r = seciliSatir();
        return r < 0 ? std::pair<double, QString>{0, QString()}
                     : std::pair{m_belge.satirlar[r].STOK_NO, m_belge.satirlar[r].STOK_ADI};
    }
    // An out-of-range row gives an empty map, and so part 0.
    const QVariantMap row = m_stokArama->satirlar().value(GridStok->currentRow());
    return {row.value(S("STOK_NO")).toDouble(), row.value(S("STOK_ADI_TR")).toString()};
}

void TFormAlisA::StokKartiClick()
{
    const double stokNo = komutStogu().first;
    // Only a part number above 0 opens a card.
    if (stokNo <= 0)
        return;
    QString kod;
    stock::StokKartiAc(m_ctx, false, kod, stokNo, this);
}

void TFormAlisA::StokHrkClick()
{
    const auto [stokNo, ad] = komutStogu();
    if (stokNo > 0)
        stock::DepoHareketleri(m_ctx, ad, stokNo, this);
}

void TFormAlisA::YeniStokClick()
{
    // The code of a newly created card is put into the search field, ready for a search.
    QString kod;
    stock::StokKartiAc(m_ctx, false, kod, 0, this);
    if (!kod.isEmpty())
        EditAranan->setText(kod);
}

void TFormAlisA::YeniIscilikClick()
{
    // The new labour card's code, if any, is put into the labour search field.
    const TDonPara p = workshop::FrtKarti(m_ctx, {}, {}, true, this);
    if (!p.KodStr.isEmpty())
        EditArananIscilik->setText(p.KodStr);
}

// ---- waybills and payments --------------------------------------------------------------

void TFormAlisA::BtnIrsaliyeClick()
{
    // The typed header is read first, so that the type and account checked here are the ones on
    // screen.
    basligiAl();
    const QString tip = m_belge.tip();
    // Waybills can be added only to invoice types A and F.
    if (tip != QLatin1String("A") && tip != QLatin1String("F"))
        throw IslemReddi(S("İrsaliye ekleyebilmeniz için Alış Tipinin Fatura olması gerekmektedir!"), MsgIcon::Warning);
    // A result of 0 or less means no waybill was chosen.
    const double no = EskiIrsaliyeSec(m_ctx, m_belge.deger(S("CARIKOD")).toString(), this);
    if (no <= 0)
        return;
    IrsaliyeEkle(m_ctx, m_ctx.Database1, m_belge, no);
    setDegisti();
    basligiGoster();
    toplamHesapla();
}

void TFormAlisA::BtnSiPClick()
{
    // The order picker is limited to the account currently in m_belge.
    basligiAl();
    const auto secilen = SelectSipAktar(m_ctx, m_belge.deger(S("CARIKOD")).toString(), this);
    // A cancelled choice and an empty choice both leave the document unchanged.
    if (!secilen || secilen->isEmpty())
        return;
    // The lines come in under the wait cursor, the grid taking no typing meanwhile.
    const WaitCursor bekle;
    cxGrid1->setEnabled(false);
    // The scope guard re-enables the grid even when SiparisiAlisaEkle throws.
    const auto ac = qScopeGuard([this] { cxGrid1->setEnabled(true); });
    SiparisiAlisaEkle(m_ctx, m_ctx.Database1, m_belge, *secilen);
    setDegisti();
    basligiGoster(); // the order kind's discount
    toplamHesapla();
}

void TFormAlisA::BtnOdemeClick()
{
    // Without a payment plan the clerk is asked to choose one first.
    const QString odeKod = m_belge.deger(S("ODE_KOD")).toString();
    if (odeKod.isEmpty()) {
        ShowInfo(S("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));
        return;
    }
    const QString tip = OdemePlaniTipi(m_ctx.Database1, odeKod);
    // Plan type N goes to cash, B to bank, Ç to cheque. Any other type, an unknown code included,
    // opens the menu under the button.
    if (tip == QLatin1String("N"))
        NakitOdemeClick();
    else if (tip == QLatin1String("B"))
        BankaOdemeClick();
    else if (tip == S("Ç"))
        CekSenetClick();
    else
        PopupOdeme->popup(BtnOdeme->mapToGlobal(QPoint(0, BtnOdeme->height())));
}

namespace {
// A payment references the stored document.
void alisKayitliOlmali(const AlisBelge& b)
{
    // A new document has no stored number for a payment movement to reference, so payment is
    // refused until it is saved.
    if (b.yeni)
        throw IslemReddi(S("Ödeme almadan önce belgeyi kaydediniz."), MsgIcon::Warning);
}
} // namespace

void TFormAlisA::NakitOdemeClick()
{
    alisKayitliOlmali(m_belge);
    const QString kasa = OdemePlaniHesabi(m_ctx.Database1, m_belge.deger(S("ODE_KOD")).toString());
    // Pays the grand total as held in m_belge, under the firm name currently shown on screen.
    accounts::CariHrkFaturaOdeme(m_ctx, S("A"), S("N"), S("A"), m_belge.deger(S("NETTUT")).toDouble(),
                                 LabelFirma->text(), kasa, m_belge.deger(S("CARIKOD")).toString(),
                                 m_belge.deger(S("FATIRSNO")).toString(), m_belge.alisNo(), this);
}

void TFormAlisA::BankaOdemeClick()
{
    alisKayitliOlmali(m_belge);
    // Only a plan of type 'B' supplies the bank and account. Without one, both are passed as empty
    // strings.
    Query q(m_ctx.Database1, S("SELECT HESAP_KOD, HESAP_NO FROM ODEPLAN WHERE ODE_KOD = :ODE_KOD AND ODE_TIP = 'B'"));
    q.bind(S("ODE_KOD"), m_belge.deger(S("ODE_KOD"))).exec();
    const bool var = q.next();
    const QString banka = var ? q.str(S("HESAP_KOD")) : QString();
    const QString hesapNo = var ? q.str(S("HESAP_NO")) : QString();
    q.finish();
    accounts::BankaHrkFaturaOdeme(m_ctx, S("A"), S("A"), S("H"), m_belge.deger(S("NETTUT")).toDouble(), hesapNo, banka,
                                  m_belge.deger(S("CARIKOD")).toString(), m_belge.deger(S("FATIRSNO")).toString(),
                                  m_belge.alisNo(), this);
}

void TFormAlisA::CekSenetClick()
{
    alisKayitliOlmali(m_belge);
    // If the target form is not registered, nothing opens.
    const RoutineOpener ac = Targets().routine(S("TFormCSBordroHrk"));
    if (!ac)
        return;
    OpenRequest r;
    r.target = S("TFormCSBordroHrk");
    r.ctx = &m_ctx;
    r.owner = this;
    // The key is "A", the document number without decimals and the account, separated by tabs.
    // Number 1523 and account "120.01" give "A\t1523\t120.01".
    r.key = S("A\t") + QString::number(m_belge.alisNo(), 'f', 0) + S("\t") + m_belge.deger(S("CARIKOD")).toString();
    ac(r);
    cxGrid1->setFocus();
}

void AlisAc(SessionContext& ctx, int mode, double alisNo, QWidget* parent)
{
    // The window deletes itself when closed.
    auto* f = new TFormAlisA(ctx, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // EditMode is set before belgeAc, because kilitDurumu reads it when the document is first
    // shown.
    f->EditMode = mode;
    f->belgeAc(alisNo);
    f->show();
}

} // namespace tornaly::invoicing
