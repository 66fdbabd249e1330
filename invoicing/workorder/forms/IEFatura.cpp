/*
 * Edits one work-order invoice on a BelgeFormu: its head (work order, account, dates, currency,
 * VAT withholding, payment plan), its lines in a grid, its totals, the line tools and two rows of
 * commands. The invoice lives in m_fatura: basligiGoster writes it to the widgets with
 * m_yukleniyor set, so change handlers stay quiet, and basligiAl reads the editable head fields
 * back. Each command reads the head, calls an invoicing routine on m_fatura and redraws the lines
 * and totals. yenikayit is the edit mode; duzenle switches it, and durumuGuncelle enables widgets
 * from it, from the user's rights and from the stored posting and e-invoice marks. A save reopens
 * the invoice from the database.
 */
#include "util/Utf8.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/TutarGenisligi.h"
#include "controls/KodAlani.h"
#include "accounts/cards/CariArama.h"
#include "controls/SayiAlani.h"
#include "controls/TarihEdit.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "connection/DialogRunner.h"
#include "invoicing/common/KayitYardimcilari.h"
#include "controls/Arayuz.h"
#include "aftersales/calls/forms/ServisAramaPer.h"
#include "aftersales/claims/forms/brClaim.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/workorders/forms/IEBr.h"
#include "stock/cards/StokSakla.h"
#include "services/CentralServices.h"
#include "services/KurBul.h"
#include "invoicing/dialogs/YanFormlar.h"
#include "accounts/cards/BrCari.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/vouchers/CariHark.h"
#include "accounts/plans/OdePlanBr.h"
#include "accounts/cards/CariSakla.h"
#include "mainwindow/EntryPoints.h"
#include "invoicing/workorder/forms/IEFatBak.h"
#include "context/SessionContext.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "company/Kilit.h"
#include "db/Dialect.h"
#include "invoicing/dialogs/FatTur.h"
#include "invoicing/dialogs/FiyatKontrol.h"
#include "invoicing/print/IEFatYaz.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QKeyEvent>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tornaly::invoicing {

namespace {
// A tool box named only by the grey text it shows empty is wide enough to
// show it whole: the text with its letters' overhang, the box's two-pixel
// margins and its frame either side.
void GriAdiSigsin(QLineEdit* e)
{
    // Measures with the box's own font and style, so the width holds for any font size.
    const QFontMetricsF fm(e->font());
    const int cerceve = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    // Negative bearings are how far letters reach past their advance; only those count. Example:
    // an 80.3-pixel text with no overhang and a 1-pixel frame gives ceil 81 + 1 + 4 + 2 = 88
    // pixels.
    const double metin = fm.horizontalAdvance(e->placeholderText()) + std::max(0.0, -fm.minLeftBearing()) +
                         std::max(0.0, -fm.minRightBearing());
    e->setMinimumWidth(int(std::ceil(metin)) + 1 + 4 + 2 * cerceve);
}


using text::S;

QString para(double v)
{
    // Every amount on the form uses the program's money display format.
    return FormatMoney(v, MoneyDisplayFormat());
}

// The grid's column indexes, in the order of kIEFatKolonlari below; hucreYazilir, tabloyuDoldur
// and the delegates refer to columns by these names.
enum Kolon {
    cSira, cPI, cKod, cAd, cMiktar, cBirim, cFiyat, cDvzFiyat, cDoviz, cIsk, cKdv, cTutar, cKdvTutar, cGaranti,
    cAciklama, cIeno, cExper
};

// The lines' columns: the fields a line shows and takes. The line number,
// the stock unit, the amounts the line works out, who pays (a letter shown as
// a word) and the explanation are the form's own; which cells take typing follows the line's kind and the
// user's rights (hucreYazilir), and a text line shows no figures.
const SatirKolonu<IEFatSatir> kIEFatKolonlari[] = {
    {cSira, "Sıra"},
    {cPI, "P/İ", &IEFatSatir::PARCA_ISCILIK, {.salt = true}},
    {cKod, "Kod", &IEFatSatir::PI_KOD, {.salt = true}},
    {cAd, "Parça / İşçilik Adı", &IEFatSatir::PI_AD, {.uzunluk = 45}},
    {cMiktar, "Miktar", &IEFatSatir::MIKTAR, {.salt = true, .bicim = ",0.##", .sifirGorunur = true}},
    {cBirim, "Birim"},
    {cFiyat, "Birim Fiyat", &IEFatSatir::BIRIM_FIYAT, {.eksiOlur = true, .sifirGorunur = true}},
    {cDvzFiyat, "Döviz Fiyat", &IEFatSatir::FYT_DOVIZ, {.eksiOlur = true}},
    {cDoviz, "Döviz", &IEFatSatir::DOVIZ_KODU, {.salt = true}},
    {cIsk, "İsk %", &IEFatSatir::ISKONTO, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
    {cKdv, "KDV %", &IEFatSatir::KDV, {.salt = true, .bicim = ",0.##", .sifirGorunur = true}},
    {cTutar, "Tutar"},
    {cKdvTutar, "KDV Tutar"},
    {cGaranti, "Ödeyen"},
    {cAciklama, "Açıklama"},
    {cIeno, "İş Emri", &IEFatSatir::IENO, {.salt = true}},
    {cExper, "Exp", &IEFatSatir::EXPER, {.kural = MetinKurali::Kirp}},
};

// Built once, on the first call, from the table above and shared by every form.
const SatirKolonlari<IEFatSatir>& ieFatKolonlari()
{
    static const SatirKolonlari<IEFatSatir> k(kIEFatKolonlari);
    return k;
}

// The "Ödeyen" and "Exp" cells take one key each, by the lines' key rules
// (the letter itself is kept under Qt::UserRole); a key the rule does not
// accept gives the rule's letter and a beep.
class TusKurali : public QStyledItemDelegate {
public:
    using Kural = QString (*)(const QString&, bool*);
    // kural maps a typed key to the letter to keep and clears its bool when the key is not one the
    // rule takes; metinle shows the letter as its word.
    TusKurali(Kural kural, bool metinle, QObject* parent) : QStyledItemDelegate(parent), m_kural(kural), m_metinle(metinle) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        // One character: the cell holds a single letter.
        e->setMaxLength(1);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        // The editor starts from the stored letter, not from the word the cell shows.
        static_cast<QLineEdit*>(editor)->setText(i.data(Qt::UserRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        const QString h = static_cast<QLineEdit*>(editor)->text();
        // The letter goes under Qt::UserRole, where hucreDuzenlendi reads it, and the cell shows
        // its word for "Ödeyen" or the letter itself for "Exp".
        m->setItemData(i, {{Qt::UserRole, h}, {Qt::DisplayRole, m_metinle ? GarantiTipMetni(h) : h}});
    }

protected:
    // Printable keys are taken over: the editor's text becomes the rule's letter and the key is
    // swallowed (true), so QLineEdit never inserts it. Enter, Tab and Backspace reach the base
    // class, which commits or closes the editor.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* ed = qobject_cast<QLineEdit*>(o);
        if (ed && e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(e)->text();
            if (!t.isEmpty() && t.at(0).isPrint()) {
                bool kabul = true;
                ed->setText(m_kural(t, &kabul));
                // A refused key still leaves the rule's letter in the editor; the beep tells the
                // clerk the key was not taken.
                if (!kabul)
                    QApplication::beep();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    Kural m_kural;
    bool m_metinle;
};

// Enter on a focused command presses it, as in every dialog.
template <class F, std::size_t N>
void EnterlaBasilir(F* form, const FormKomutu<F> (&komutlar)[N])
{
    // An entry with no button member is skipped; the rest must already exist, so this runs after
    // KomutlariKur.
    for (const FormKomutu<F>& k : komutlar)
        if (k.nesne)
            (form->*k.nesne)->setAutoDefault(true);
}

// The codes and captions are parallel lists: entry i of one belongs to entry i of the other.
const QStringList& tevkifatKodlari() { return TevkifatKodlari(); }
const QStringList& tevkifatBasliklari() { return TevkifatBasliklari(); }

QLabel* tutarEtiketi(QWidget* parent, const QString& ad)
{
    auto* l = new QLabel(parent);
    l->setObjectName(ad);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 110 pixels keeps a column of totals aligned at the right whatever the amount.
    l->setMinimumWidth(110);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// A field whose old text is no use once the clerk comes back to it (the work
// order to invoice next): it is emptied whenever it gets the focus.
class OdaktaBosalt : public QObject {
public:
    // Parented to the field, so it is deleted with it.
    explicit OdaktaBosalt(QLineEdit* alan) : QObject(alan) { alan->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            static_cast<QLineEdit*>(o)->clear();
        // false lets the focus event reach the field as usual; only the text is cleared first.
        return false;
    }
};

} // namespace

TFormIEFatura::TFormIEFatura(SessionContext& ctx, QWidget* parent)
    : BelgeFormu("FormIEFatura", S("Is Emri Faturalama"), parent), m_ctx(ctx)
{
    // Clears the number TFormIEFatBak lists from on show; it lists only while that number is above
    // 0.
    SetSonIEFatSatisNo(0);
    // Closing with unsaved work asks this question, No being the default answer.
    kapanisKurali(Kapanis::Sorar, S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"), MsgNo);

    // The builders create the members the later steps use: kurAraclar needs the search boxes
    // satirAramaKur makes, kurKomutlar makes cbEk and BtnFATKES, and kurTuslar finds the
    // line-delete action kurSatirlar added.
    QWidget* baslikPanel = kurBaslikPaneli();
    QWidget* fatBasligi = kurFaturaBasligi();
    QWidget* bakiye = kurBakiye();
    kurSatirlar();
    QWidget* toplam = kurToplamlar();
    QLayout* araclar = kurAraclar();
    auto* komutlar = new QHBoxLayout;
    auto* komutlar2 = new QHBoxLayout;
    kurKomutlar(komutlar, komutlar2);

    auto* orta = new QHBoxLayout;
    orta->addWidget(fatBasligi, 4);
    orta->addWidget(bakiye, 1);
    auto* alt = new QHBoxLayout;
    auto* solAlt = new QVBoxLayout;
    // The grid starts in govde(); it is moved into the left column so the totals sit at its right,
    // 4 to 1.
    govde()->removeWidget(cxGrid1);
    solAlt->addWidget(cxGrid1, 1);
    alt->addLayout(solAlt, 4);
    alt->addWidget(toplam, 1);
    ust()->addWidget(baslikPanel);
    ust()->addLayout(orta);
    // kurEkBilgiler runs after kurKomutlar because it connects to cbEk, which kurKomutlar creates.
    ust()->addWidget(kurEkBilgiler());
    govde()->addLayout(alt, 1);
    // The line tools take the window's whole width, under the lines and the totals.
    govde()->addLayout(araclar);
    auto* satirlar = new QVBoxLayout;
    satirlar->addLayout(komutlar);
    satirlar->addLayout(komutlar2);
    komutSatiri()->addLayout(satirlar);

    kurBaglantilar();
    kurTuslar();
    kurMenuler();
    // The complaint panel floats over the form at a fixed place, so it is in no layout and its
    // return value is not needed.
    kurSikayetPaneli();

    resize(1280, 700);
    // Sets the first enabled states for the empty invoice and for yenikayit's starting value.
    durumuGuncelle();
}

QWidget* TFormIEFatura::kurBaslikPaneli()
{
    auto* baslikPanel = new QLabel(S("İş Emri Fatura"), this);
    baslikPanel->setObjectName(S("Panel1"));
    QFont bf = baslikPanel->font();
    // The title is 4 points above the form's font, in bold.
    bf.setPointSize(bf.pointSize() + 4);
    bf.setBold(true);
    baslikPanel->setFont(bf);
    return baslikPanel;
}

// The invoice's head: the work order, the account, the dates, currency,
// VAT withholding and payment.
QWidget* TFormIEFatura::kurFaturaBasligi()
{
    auto* ust = new QGroupBox(this);
    auto* g = new QGridLayout(ust);
    // A head field with its object name; read-only fields are filled only by code, never by
    // basligiAl.
    auto edit = [&](const char* ad, bool salt = false) {
        auto* e = new QLineEdit(ust);
        e->setObjectName(S(ad));
        e->setReadOnly(salt);
        return e;
    };
    Edit1 = edit("Edit1");
    Edit1->setPlaceholderText(S("İş emri no"));
    // The work order to invoice next: Enter builds a new invoice from it.
    KayittanBagimsiz(Edit1);
    // Emptied each time it gets the focus, so Enter always works on a newly typed number.
    new OdaktaBosalt(Edit1);
    EditIsEmri = edit("DBEditIS_EMRI_NO", true);
    EditFatNo = edit("DBEditFAT_NO");
    EditCariKod = edit("DBEditCARI_KOD");
    // A code typed and left with Tab or Enter is taken as the picker's choice.
    KodAramasiBagla(EditCariKod, [this](const QString& kod) { return cariKoduYazildi(kod); });
    EditCariAd = edit("DBEditCARI_AD", true);
    EditDoviz = edit("DBEditDOVIZ_KODU", true);
    EditKur = edit("DBEditTL_KURDEGER", true);
    EditOdeKod = edit("DBEditODE_KOD", true);
    EditOdemeSekli = edit("DBMemoODEME_SEKLI");
    KolonaSigdir(m_ctx.Database1, S("SERFAT"),
                 {{EditFatNo, "FAT_NO"}, {EditCariKod, "CARI_KOD"}, {EditOdemeSekli, "ODEME_SEKLI"}});
    EditTarih = new TTarihEdit(ust);
    EditTarih->setObjectName(S("DBDateTARIH"));
    EditTarih->setDisplayFormat(S("dd.MM.yyyy"));
    EditTarih->setCalendarPopup(true);
    EditVade = new TTarihEdit(ust);
    EditVade->setObjectName(S("DBDateVADE_TRH"));
    EditVade->setDisplayFormat(S("dd.MM.yyyy"));
    EditVade->setCalendarPopup(true);
    cbKDVTEV = new QComboBox(ust);
    cbKDVTEV->setObjectName(S("cbKDVTEV"));
    // Each caption carries its code as item data: basligiAl stores currentData and
    // KayitliKoduGoster selects by the stored code.
    for (int i = 0; i < tevkifatKodlari().size(); ++i)
        cbKDVTEV->addItem(tevkifatBasliklari().at(i), tevkifatKodlari().at(i));
    LabelTur = new QLabel(ust);
    LabelTur->setObjectName(S("DBTextFAT_TUR"));
    QFont tf = LabelTur->font();
    tf.setBold(true);
    LabelTur->setFont(tf);
    // The head's commands. F4 on the window stays a command of its own
    // (kurMenuler): it starts a new invoice also while this button is off.
    using F = TFormIEFatura;
    const FormKomutu<F> basKomutlari[] = {
        {&F::SpeedOdePlan, "SpeedOdePlan", "Ödeme Planı", {}, {}, &F::SpeedOdePlanClick},
        {&F::SpeedBKR, "SpeedBKR", "Cari Seç", {}, {}, &F::SpeedBKRClick},
        {&F::SpeedButton1, "SpeedButton1", "Yeni Fatura F4", {}, {}, &F::SpeedButton1Click},
    };
    // KomutlariKur creates the three buttons into the members named and connects their handlers
    // under the user's rights; EnterlaBasilir comes after because it reads those members.
    KomutlariKur(this, m_ctx.AktifKullanici, basKomutlari);
    EnterlaBasilir(this, basKomutlari);
    // Tab goes from the plan's code to its button.
    setTabOrder(EditOdeKod, SpeedOdePlan);

    // Five columns: label, field and button on the left, label and field on the right, one row at
    // a time.
    int r = 0;
    g->addWidget(new QLabel(S("İş Emri No"), ust), r, 0);
    g->addWidget(Edit1, r, 1);
    g->addWidget(SpeedButton1, r, 2);
    g->addWidget(new QLabel(S("Fatura Türü"), ust), r, 3);
    g->addWidget(LabelTur, r, 4);
    ++r;
    g->addWidget(new QLabel(S("Faturalanan İş Emri"), ust), r, 0);
    g->addWidget(EditIsEmri, r, 1);
    g->addWidget(new QLabel(S("Fatura No"), ust), r, 3);
    g->addWidget(EditFatNo, r, 4);
    ++r;
    g->addWidget(new QLabel(S("Cari Kod"), ust), r, 0);
    g->addWidget(EditCariKod, r, 1);
    g->addWidget(SpeedBKR, r, 2);
    g->addWidget(new QLabel(S("Fatura Tarihi"), ust), r, 3);
    g->addWidget(EditTarih, r, 4);
    ++r;
    g->addWidget(new QLabel(S("Cari Adı"), ust), r, 0);
    g->addWidget(EditCariAd, r, 1, 1, 2);
    g->addWidget(new QLabel(S("Vade Tarihi"), ust), r, 3);
    g->addWidget(EditVade, r, 4);
    ++r;
    g->addWidget(new QLabel(S("Döviz / Kur"), ust), r, 0);
    auto* dk = new QHBoxLayout;
    dk->addWidget(EditDoviz);
    dk->addWidget(EditKur);
    g->addLayout(dk, r, 1, 1, 2);
    g->addWidget(new QLabel(S("KDV Tev.Oranı"), ust), r, 3);
    g->addWidget(cbKDVTEV, r, 4);
    ++r;
    g->addWidget(new QLabel(S("Ödeme Şekli"), ust), r, 0);
    g->addWidget(EditOdemeSekli, r, 1, 1, 2);
    g->addWidget(new QLabel(S("Ödeme Planı"), ust), r, 3);
    auto* plan = new QHBoxLayout;
    plan->addWidget(EditOdeKod);
    plan->addWidget(SpeedOdePlan);
    g->addLayout(plan, r, 4);
    // The left field column takes twice the spare width of the right one.
    g->setColumnStretch(1, 2);
    g->setColumnStretch(4, 1);
    return ust;
}

// "Müsteri Bakiyesi": the account's balance beside the head.
QWidget* TFormIEFatura::kurBakiye()
{
    auto* bakiye = new QGroupBox(S("Müsteri Bakiyesi"), this);
    auto* bl = new QVBoxLayout(bakiye);
    LabelBakiyeBaslik = new QLabel(S("KALAN"), bakiye);
    // The caption above the amount is set by bakiyeGoster from the balance's sign.
    LabelBakiye = tutarEtiketi(bakiye, S("LabelKALAN"));
    bl->addWidget(LabelBakiyeBaslik);
    bl->addWidget(LabelBakiye);
    bl->addStretch();
    return bakiye;
}

// The lines.
void TFormIEFatura::kurSatirlar()
{
    // The captions come from the column table, in column order.
    cxGrid1 = satirGridiKur("cxGrid1", ieFatKolonlari().basliklar());
    // Only "Ödeyen" and "Exp" take a key rule: the payer's cell shows a word, the expert's cell
    // its letter.
    cxGrid1->setItemDelegateForColumn(cGaranti, new TusKurali(GarantiTipTusu, true, cxGrid1));
    cxGrid1->setItemDelegateForColumn(cExper, new TusKurali(ExperTusu, false, cxGrid1));
    cxGrid1->verticalHeader()->hide();
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setAlternatingRowColors(true);
    // The grid's pop-up deletes the current line; its key is the window's (kurTuslar).
    auto* satirSil = new QAction(S("Satırı Sil"), cxGrid1);
    satirSil->setObjectName(S("SatirSil"));
    cxGrid1->addAction(satirSil);
    // The grid's pop-up lists its own actions; kurMenuler adds "Stok Kartı" to the same list.
    cxGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(satirSil, &QAction::triggered, this, Guarded(this, &TFormIEFatura::SatirSilClick));
}

// "Toplamlar": one amount label per total, in the order shown.
QWidget* TFormIEFatura::kurToplamlar()
{
    auto* toplam = new QGroupBox(S("Toplamlar"), this);
    auto* tl = new QFormLayout(toplam);
    // A pointer to the label member, its object name and its caption, so one table drives both
    // loops below.
    const struct {
        QLabel* TFormIEFatura::*etiket;
        const char* ad;
        const char* baslik;
    } toplamlar[] = {
        {&TFormIEFatura::lblParca, "DBTextIND_TUT_PAR", "Parça Tutarı"},
        {&TFormIEFatura::lblIscilik, "DBTextIND_TUT_ISCI", "İşçilik Tutarı"},
        {&TFormIEFatura::lblIndTop, "DBTextIND_TOP", "Parça + İşçilik"},
        {&TFormIEFatura::lblBrut, "DBTextBRUT_TUTAR", "Brüt Tutar"},
        {&TFormIEFatura::lblIndirim, "DBTextINDIRIM", "İndirim"},
        {&TFormIEFatura::lblToplam, "DBTextTOPLAM_TUTAR", "Ara Toplam"},
        {&TFormIEFatura::lblKdv, "DBTextKDV_TUTARI", "KDV"},
        {&TFormIEFatura::lblTevsiz, "DBTextTEVSIZ_TUTAR", "Tev.a Dahil Tutar"},
        {&TFormIEFatura::lblTevkifat, "DBTextKDVTEV_TUT", "KDV Tevkifatı"},
        {&TFormIEFatura::lblGaranti, "DBTextGARANTI_TUTAR", "Garanti Tutarı"},
        {&TFormIEFatura::lblUcret, "DBTextUCR_TUT", "Ücret Tutarı"},
        {&TFormIEFatura::lblNet, "DBTextNET_TUTAR", "Net Tutar"},
        {&TFormIEFatura::lblTevsizDvz, "DBTextTEVSIZ_TUTAR_DVZ", "Tev.a Dahil Tutar (Döviz)"},
    };
    // All labels are created first; the net amount's label is then made bold and 2 points larger
    // before the rows are laid out.
    for (const auto& t : toplamlar)
        this->*t.etiket = tutarEtiketi(toplam, QString::fromLatin1(t.ad));
    QFont nf = lblNet->font();
    nf.setBold(true);
    nf.setPointSize(nf.pointSize() + 2);
    lblNet->setFont(nf);
    for (const auto& t : toplamlar)
        tl->addRow(QString::fromUtf8(t.baslik), this->*t.etiket);
    return toplam;
}

// The tools under the grid: a discount for every line, rounding, the
// account's discounts, the prices, the warranty claim and the net sums.
QLayout* TFormIEFatura::kurAraclar()
{
    auto* araclar = new QHBoxLayout;
    EditIskonto = new QLineEdit(this);
    EditIskonto->setObjectName(S("EditIskonto"));
    EditIskonto->setPlaceholderText(S("Kalemlere Iskonto Atama %"));
    // Runs after the placeholder is set, since the width is measured from it.
    GriAdiSigsin(EditIskonto);
    EditYuvarla = new QLineEdit(this);
    EditYuvarla->setObjectName(S("EditYuvarla"));
    EditYuvarla->setPlaceholderText(S("Yuvarlanacak Tutar"));
    GriAdiSigsin(EditYuvarla);
    using F = TFormIEFatura;
    const FormKomutu<F> aracKomutlari[] = {
        {&F::BtnSatirIsk, "BtnSatirIsk", "Satir.Isk.Uygula", {}, {}, &F::BtnSatirIskClick},
        {&F::BtnYuvarla, "BtnYuvarla", "Yuvarla", {}, {}, &F::BtnYuvarlaClick},
        {&F::BtnCariIsk, "BtnCariIsk", "Cari Karttan Isk% Güncelle", {}, {}, &F::BtnCariIskClick},
        {&F::BtnNetHesap, "BtnNetHesap", "Net &Hesap Güncelle", {}, {}, &F::BtnNetHesapClick},
        {&F::BitBtn3, "BitBtn3", "&Fiyatlari Güncelle", {}, {}, &F::BitBtn3Click},
        {&F::ClaimEkle, "ClaimEkle", "&Garanti Talep Ekle", {}, {}, &F::ClaimEkleClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, aracKomutlari);
    EnterlaBasilir(this, aracKomutlari);
    // What a tool applies when its button is pressed; the lines hold the result.
    KayittanBagimsiz(EditIskonto);
    KayittanBagimsiz(EditYuvarla);
    araclar->addWidget(EditIskonto);
    araclar->addWidget(BtnSatirIsk);
    araclar->addWidget(BtnCariIsk);
    araclar->addSpacing(16);
    araclar->addWidget(EditYuvarla);
    araclar->addWidget(BtnYuvarla);
    // Adds the code and name search boxes to this row, after the rounding tool and before the
    // stretch.
    satirAramaKur(araclar);
    araclar->addStretch();
    // Hidden at the start; durumuGuncelle shows it for FAT_TUR 2 only.
    ClaimEkle->hide();
    araclar->addWidget(ClaimEkle);
    araclar->addWidget(BitBtn3);
    araclar->addWidget(BtnNetHesap);
    // Tab goes from each box to the command that applies it, then on along the strip.
    QWidget* const sira[] = {EditIskonto, BtnSatirIsk, EditYuvarla, BtnYuvarla, BtnCariIsk,
                             BtnNetHesap, BitBtn3,     EditKOD,     EditAD,     ClaimEkle};
    // Links each widget to the next in the array, so Tab follows this order across the strip.
    for (std::size_t i = 1; i < std::size(sira); ++i)
        setTabOrder(sira[i - 1], sira[i]);
    return araclar;
}

// The commands on two rows, so that the window fits a 1280-pixel screen: the
// record's own commands and the print options above, its account, look-ups
// and prints below.
void TFormIEFatura::kurKomutlar(QHBoxLayout* komutlar, QHBoxLayout* komutlar2)
{
    using F = TFormIEFatura;
    // "Kapat" has no handler in the table; it is connected below.
    const FormKomutu<F> kayitKomutlari[] = {
        {&F::BtnEdit, "BtnEdit", "Değiştir", {}, {}, &F::BtnEditClick},
        {&F::BtnSAKLA, "BtnSAKLA", "&Sakla", {}, {}, &F::BtnSAKLAClick},
        {&F::BtnIptal, "BtnIptal", "&İptal", {}, {}, &F::BtnIptalClick},
        {&F::BtnOdeme, "BtnOdeme", "Ö&deme Sekli", {}, {}, &F::BtnOdemeClick},
        {&F::BtnKapat, "BtnKapat", "&Kapat"},
        {&F::BtnMusteriArama, "BtnMusteriArama", "Müsteri &Arama", {}, {}, &F::BtnMusteriAramaClick},
        {&F::BtnOnceki, "BtnOnceki", "Önceki Kayıt", {}, {}, &F::OncekiKayitClick},
        {&F::BtnSonraki, "BtnSonraki", "Sonraki Kayıt", {}, {}, &F::SonrakiKayitClick},
        {&F::BitBtnEski, "BitBtnEski", "&Eski Fatura", {}, {}, &F::BitBtnEskiClick},
        {&F::SpeedKur, "SpeedKur", "Kur Değeri Seç", {}, {}, &F::KurDegeriSecClick},
        {&F::cariedit, "cariedit", "Cari Kart Gör/Degistir", {}, {}, &F::carieditClick},
        {&F::BtnCariHareketler, "BtnCariHareketler", "Cari Hareketler", {}, {}, &F::CariHareketlerClick},
        {&F::BtnSikayet, "BtnSikayet", "Müşteri Şikayeti Göster", {}, {}, &F::SikayetGosterClick},
        {&F::BtnSms, "BtnSms", "Sms Gö&nder", {}, {}, &F::SmsGonderClick},
        {&F::BtnIsEmriKapama, "BtnIsEmriKapama", "İş Emri Ka&pama", {}, {}, &F::IsEmriKapamaClick},
        // Kept for the account's bank and cash entries; the form hides it when shown.
        {&F::BtnCariHesapIslemleri, "BtnCariHesapIslemleri", "Cari Hesap Islemleri"},
    };
    const FormKomutu<F> baskiKomutlari[] = {
        {&F::btnFatA4, "btnFatA4", "Fatura A4", {}, {}, &F::btnFatA4Click},
        {&F::BtnDispozisyon, "BtnDispozisyon", "Dispozisyon Formu Yazdır", {}, {}, &F::BtnDispozisyonClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, kayitKomutlari);
    // Runs after KomutlariKur, since the menu is owned by BtnOdeme.
    kurOdemeMenusu();
    // The account card button shows only with the account right "Y".
    cariedit->setVisible(m_ctx.AktifKullanici.cari == QLatin1String("Y"));
    // Off when no routine is registered for the account movements.
    BtnCariHareketler->setEnabled(Targets().isRegistered(QLatin1String(entry::CariHareketGoster)));
    BtnCariHesapIslemleri->hide();
    // close() goes through the form's closing question, as a close from the title bar does.
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    // Creates BtnFATKES, which the second row adds below.
    kurTasarimMenusu();
    KomutlariKur(this, m_ctx.AktifKullanici, baskiKomutlari);
    EnterlaBasilir(this, kayitKomutlari);
    EnterlaBasilir(this, baskiKomutlari);
    chcboxdvz = new QCheckBox(S("Dövizli Döküm"), this);
    chcboxdvz->setObjectName(S("chcboxdvz"));
    cbplaka = new QCheckBox(S("Faturada Plaka Göster"), this);
    cbplaka->setObjectName(S("cbplaka"));
    // The plate is printed by default; the other two options start off.
    cbplaka->setChecked(true);
    cbEk = new QCheckBox(S("Faturada Açiklamayi Göste&r"), this);
    cbEk->setObjectName(S("cbEk"));
    // How the invoice prints, not what it holds.
    for (QCheckBox* c : {chcboxdvz, cbplaka, cbEk})
        KayittanBagimsiz(c);

    // The first row: the record's commands, then the print options at the right.
    for (QPushButton* b : {BtnEdit, BtnSAKLA, BtnIptal, BtnOdeme, BtnOnceki, BtnSonraki, BitBtnEski, SpeedKur})
        komutlar->addWidget(b);
    komutlar->addStretch();
    // The print options sit beside the record's commands.
    komutlar->addWidget(chcboxdvz);
    komutlar->addWidget(cbplaka);
    komutlar->addWidget(cbEk);
    // The second row: the account's and the work order's commands, the prints, and "Kapat" at the
    // far right.
    for (QPushButton* b : {cariedit, BtnCariHareketler, BtnMusteriArama, BtnSikayet, BtnSms, BtnIsEmriKapama,
                           BtnCariHesapIslemleri})
        komutlar2->addWidget(b);
    komutlar2->addSpacing(16);
    komutlar2->addWidget(BtnFATKES);
    komutlar2->addWidget(btnFatA4);
    komutlar2->addWidget(BtnDispozisyon);
    komutlar2->addStretch();
    komutlar2->addWidget(BtnKapat);
}

// "Ödeme Sekli": cash, card (the bank voucher) or cheques, each offered once
// its window is part of the program.
void TFormIEFatura::kurOdemeMenusu()
{
    // The menu is not the button's own; BtnOdemeClick triggers one of its actions or pops it up.
    auto* odemeMenu = new QMenu(BtnOdeme);
    odemeMenu->setObjectName(S("PopupOdeme"));
    QAction* nakit = odemeMenu->addAction(S("Nakit Ödeme"));
    nakit->setObjectName(S("NakitOdeme"));
    QAction* pos = odemeMenu->addAction(S("POS ile Ödeme"));
    pos->setObjectName(S("BankaHareketleri"));
    QAction* cek = odemeMenu->addAction(S("Çek-Senet Bordrosu"));
    cek->setObjectName(S("CekSenetBordrosu"));
    // An action whose routine is not registered stays in the menu but disabled; BtnOdemeClick then
    // shows the menu instead of triggering it.
    pos->setEnabled(Targets().isRegistered(QLatin1String(entry::BankaHrkFaturaOdeme)));
    cek->setEnabled(Targets().isRegistered(S("TFormCSBordroHrk")));
    m_odemeMenu = odemeMenu;
    connect(nakit, &QAction::triggered, this, Guarded(this, &TFormIEFatura::NakitOdemeClick));
    connect(pos, &QAction::triggered, this, Guarded(this, &TFormIEFatura::BankaOdemeClick));
    connect(cek, &QAction::triggered, this, Guarded(this, &TFormIEFatura::CekSenetOdemeClick));
}

// "Fatura Kes" with the invoice designs on its drop-down, read when it opens
// so that a design saved meanwhile is offered.
void TFormIEFatura::kurTasarimMenusu()
{
    BtnFATKES = new QToolButton(this);
    BtnFATKES->setObjectName(S("BtnFATKES"));
    BtnFATKES->setText(S("Fa&tura Kes"));
    // MenuButtonPopup splits the button: the main part prints with the design chosen last
    // (popuptag), the arrow opens the list of designs.
    BtnFATKES->setPopupMode(QToolButton::MenuButtonPopup);
    auto* tasarimMenu = new QMenu(BtnFATKES);
    tasarimMenu->setObjectName(S("PopupTasarim"));
    BtnFATKES->setMenu(tasarimMenu);
    // The list is rebuilt each time it opens; the inner Guard keeps a failed read from leaving the
    // menu half built without a message.
    connect(tasarimMenu, &QMenu::aboutToShow, this, Guarded([this, tasarimMenu] {
        Guard([&] {
            tasarimMenu->clear();
            for (const auto& [id, ad] : FaturaTasarimlari(m_ctx.Database1)) {
                // A design without a name is listed by its number.
                QAction* a = tasarimMenu->addAction(ad.isEmpty() ? QString::number(id) : ad);
                a->setObjectName(S("Tasarim%1").arg(id));
                connect(a, &QAction::triggered, this, Guarded([this, id] {
                    // The chosen design stays in popuptag, so later clicks on the button's main
                    // part print with it too.
                    popuptag = id;
                    Guard([&] { BtnFATKESClick(); });
                }));
            }
        });
    }));
    connect(BtnFATKES, &QToolButton::clicked, this, Guarded([this] { BtnFATKESClick(); }));
}

// The fields that act on Enter or a change.
void TFormIEFatura::kurBaglantilar()
{
    connect(Edit1, &QLineEdit::returnPressed, this, Guarded([this] { Edit1Enter(); }));
    // Leaving the invoice date or the due date dates the invoice as its save would.
    for (QDateEdit* e : {EditTarih, EditVade})
        connect(e, &QDateEdit::editingFinished, this, Guarded([this] { tarihtenCikildi(); }));
    // A new withholding rate recomputes the totals only in edit mode, and not while basligiGoster
    // fills the combo.
    connect(cbKDVTEV, &QComboBox::currentIndexChanged, this, Guarded([this](int) {
        if (m_yukleniyor || !yenikayit)
            return;
        Guard([&] { BtnNetHesapClick(); });
    }));
}

void TFormIEFatura::tarihtenCikildi()
{
    // Same guard as the rate: only in edit mode, and never while the form is loading.
    if (m_yukleniyor || !yenikayit)
        return;
    basligiAl();
    // The head is read first so the due date is computed from the dates and plan on screen; the
    // result is shown from m_fatura.
    IEFatVadeHesapla(m_ctx.Database1, m_fatura);
    EditVade->setDate(Query::toDate(m_fatura.deger(S("VADE_TRH"))));
}

void TFormIEFatura::basligiGoster()
{
    // Raised while the widgets are filled, so the rate and date handlers ignore the values set
    // here; lowered before the lines and totals are drawn.
    m_yukleniyor = true;
    const IEFatura& f = m_fatura;
    EditIsEmri->setText(f.isEmriNo());
    EditFatNo->setText(f.deger(S("FAT_NO")).toString());
    EditCariKod->setText(f.deger(S("CARI_KOD")).toString());
    EditCariAd->setText(f.deger(S("CARI_AD")).toString());
    EditDoviz->setText(f.deger(S("DOVIZ_KODU")).toString());
    // The exchange rate shows with four decimals.
    EditKur->setText(FormatMoney(f.deger(S("TL_KURDEGER")).toDouble(), S(",0.0000")));
    EditOdemeSekli->setText(f.deger(S("ODEME_SEKLI")).toString());
    EditOdeKod->setText(f.deger(S("ODE_KOD")).toString());
    // An invoice without a date shows today; an invoice without a due date shows the invoice date.
    EditTarih->setDate(f.tarih().isValid() ? f.tarih() : QDate::currentDate());
    const QDate vade = Query::toDate(f.deger(S("VADE_TRH")));
    EditVade->setDate(vade.isValid() ? vade : EditTarih->date());
    KayitliKoduGoster(cbKDVTEV, f.deger(S("KDVTEV")).toString());
    // An empty head shows no kind at all.
    LabelTur->setText(f.baslik.isEmpty() ? QString() : FatTurMetni(f.fatTur()));
    EditPerKod->setText(f.deger(S("PER_KOD")).toString());
    EditGarantiBelgeNo->setText(f.deger(S("GARANTI_BELGENO")).toString());
    EditEK1->setText(f.deger(S("EK1")).toString());
    // Stored 1 ticks the box; any other value leaves it clear.
    cbEntKod->setChecked(f.deger(S("ENT_KOD")).toInt() == 1);
    cbStatu->setChecked(f.deger(S("STATU")).toInt() == 1);
    LabelEfStatu->setText(EfStatuMetni(f.deger(S("EF_STATU")).toInt()));
    // The mailbox list depends on the account, so it is filled after the account fields.
    postaKutulariniDoldur();
    m_yukleniyor = false;
    tabloyuDoldur();
    toplamGoster();
    bakiyeGoster();
    durumuGuncelle();
}

void TFormIEFatura::basligiAl()
{
    // Only the editable head fields are read; the account, currency, rate and payment plan reach
    // m_fatura through their own commands. The number, staff code and warranty number are trimmed.
    m_fatura.set(S("FAT_NO"), EditFatNo->text().trimmed());
    // The dates are stored at midnight.
    m_fatura.set(S("TARIH"), QDateTime(EditTarih->date(), QTime(0, 0)));
    m_fatura.set(S("VADE_TRH"), QDateTime(EditVade->date(), QTime(0, 0)));
    m_fatura.set(S("ODEME_SEKLI"), EditOdemeSekli->text());
    m_fatura.set(S("KDVTEV"), cbKDVTEV->currentData().toString());
    m_fatura.set(S("PER_KOD"), EditPerKod->text().trimmed());
    m_fatura.set(S("GARANTI_BELGENO"), EditGarantiBelgeNo->text().trimmed());
    m_fatura.set(S("EK1"), EditEK1->text());
    m_fatura.set(S("ENT_KOD"), cbEntKod->isChecked() ? 1 : 0);
    m_fatura.set(S("STATU"), cbStatu->isChecked() ? 1 : 0);
    // A disabled mailbox combo leaves the stored mailbox as it was.
    if (cbPostaKutusu->isEnabled())
        m_fatura.set(S("EF_POSTAKUTUSU"), cbPostaKutusu->currentText());
}

QWidget* TFormIEFatura::kurEkBilgiler()
{
    auto* kutu = new QWidget(this);
    auto* h = new QHBoxLayout(kutu);
    h->setContentsMargins(0, 0, 0, 0);
    const auto edit = [&](const char* ad) {
        auto* e = new QLineEdit(kutu);
        e->setObjectName(S(ad));
        return e;
    };
    EditPerKod = edit("DBEditPER_KOD");
    EditGarantiBelgeNo = edit("DBEditGARANTI_BELGENO");
    EditEK1 = edit("DBEditEK1");
    // The three fields are sized to their columns in SERFAT, as the head's fields are.
    KolonaSigdir(m_ctx.Database1, S("SERFAT"),
                 {{EditPerKod, "PER_KOD"}, {EditGarantiBelgeNo, "GARANTI_BELGENO"}, {EditEK1, "EK1"}});
    using F = TFormIEFatura;
    const FormKomutu<F> ekKomutlari[] = {
        {&F::BtnEK1Sec, "BtnEK1Sec", "S&eç", {}, {}, &F::EK1SecClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, ekKomutlari);
    EnterlaBasilir(this, ekKomutlari);
    cbPostaKutusu = new QComboBox(kutu);
    cbPostaKutusu->setObjectName(S("DBLookupEF_POSTAKUTUSU"));
    cbPostaKutusu->setMinimumWidth(200);
    LabelEfStatu = new QLabel(kutu);
    LabelEfStatu->setObjectName(S("DBTextEF_STATU"));
    cbEntKod = new QCheckBox(S("Toplu Ent.Yapma"), kutu);
    cbEntKod->setObjectName(S("DBCheckENT_KOD"));
    cbStatu = new QCheckBox(S("Döküm Alindi"), kutu);
    cbStatu->setObjectName(S("DBCheckSTATU"));
    h->addWidget(new QLabel(S("Temsilci"), kutu));
    h->addWidget(EditPerKod);
    h->addWidget(new QLabel(S("Garanti Belge No"), kutu));
    h->addWidget(EditGarantiBelgeNo);
    h->addWidget(new QLabel(S("E.F.Posta Kodu"), kutu));
    h->addWidget(cbPostaKutusu);
    h->addWidget(LabelEfStatu);
    h->addWidget(cbEntKod);
    h->addWidget(cbStatu);
    h->addWidget(EditEK1, 1);
    h->addWidget(BtnEK1Sec);
    // The explanation shows with "Faturada Açiklamayi Göste&r"; an empty one takes the layout's first text.
    const auto ekGoster = [this](bool acik) {
        EditEK1->setVisible(acik);
        BtnEK1Sec->setVisible(acik);
        // Only an invoice being edited, whose explanation is still empty, takes the fixed text; a
        // saved text is never overwritten.
        if (acik && yenikayit && EditEK1->text().isEmpty())
            EditEK1->setText(FaturaSabitMetni(m_ctx.Database1));
    };
    // Hidden at the start because "Faturada Açiklamayi Göste&r" starts unticked.
    EditEK1->setVisible(false);
    BtnEK1Sec->setVisible(false);
    connect(cbEk, &QCheckBox::toggled, this, Guarded([this, ekGoster](bool acik) { Guard([&] { ekGoster(acik); }); }));
    return kutu;
}

QWidget* TFormIEFatura::kurSikayetPaneli()
{
    PanelSikayet = new QGroupBox(S("Müşteri Şikayeti"), this);
    PanelSikayet->setObjectName(S("PanelSikayet"));
    auto* v = new QVBoxLayout(PanelSikayet);
    LabelSikayet = new QLabel(PanelSikayet);
    LabelSikayet->setObjectName(S("LabelSikayet"));
    LabelSikayet->setWordWrap(true);
    auto* kapat = new QPushButton(S("Kapat"), PanelSikayet);
    kapat->setObjectName(S("BtnSikayetKapat"));
    v->addWidget(LabelSikayet, 1);
    v->addWidget(kapat, 0, Qt::AlignRight);
    connect(kapat, &QPushButton::clicked, PanelSikayet, &QWidget::hide); // unguarded: ui only
    // Fills its own background so the widgets behind it do not show through.
    PanelSikayet->setAutoFillBackground(true);
    // A fixed place over the head and lines, raised above them when shown.
    PanelSikayet->setGeometry(373, 59, 520, 300);
    PanelSikayet->hide();
    return PanelSikayet;
}

void TFormIEFatura::kurTuslar()
{
    // The form's pop-up lists its actions: each key shows there with its command.
    QAction* yeni = tusBagla(BelgeKomutu::Yeni, [this] { YeniIsemriFaturaClick(); }, {QKeySequence(Qt::Key_F3)});
    yeni->setObjectName(S("YeniIsemriFatura"));
    yeni->setText(S("Yeni Isemri Fatura"));
    // The action answers F3 and the kit's new-document key; F3 is listed first, so the pop-up
    // shows it.
    yeni->setShortcuts({QKeySequence(Qt::Key_F3), KitTusu(BelgeKomutu::Yeni)}); // the pop-up shows F3, as before
    tusBagla(BelgeKomutu::Kaydet, BtnSAKLA)->setText(S("Sakla"));
    tusBagla(BelgeKomutu::Yazdir, BtnFATKES)->setText(S("Fatura Kes"));
    // The action is found by the object name kurSatirlar gave it.
    tusBagla(BelgeKomutu::SatirSil, cxGrid1->findChild<QAction*>(S("SatirSil")))->setText(S("Satırı Sil"));
}

void TFormIEFatura::kurMenuler()
{
    // The form's pop-up menu carries the function keys ("Yeni Isemri Fatura"
    // is the kit's new-document key, bound first in kurTuslar).
    using F = TFormIEFatura;
    // An entry without a member has no stored pointer; "CariBilgi" has no handler. F4 runs
    // SpeedButton1Click even while the head's button is disabled.
    const FormEylemi<F> komutlar[] = {
        {nullptr, "YeniKayitIsEmriSec", "Yeni Kayit / Is Emri Seç", Qt::Key_F4, {}, &F::SpeedButton1Click},
        {&F::CariSec1, "CariSec1", "Cari Seç", Qt::Key_F5, {}, &F::SpeedBKRClick},
        {nullptr, "CariBilgi", "Cari Bilgi Gör/Degistir", Qt::Key_F6},
        {&F::Degistir1, "Degistir1", "Degistir", Qt::Key_F7, {}, &F::BtnEditClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar);
    // The form's own pop-up lists the form's actions, with their keys.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* stokKarti = new QAction(S("Stok Kartı"), cxGrid1);
    stokKarti->setObjectName(S("StokKarti"));
    cxGrid1->addAction(stokKarti);
    // Opens the stock card of a part line only; StokKartiClick ignores other lines.
    connect(stokKarti, &QAction::triggered, this, Guarded(this, &TFormIEFatura::StokKartiClick));
}

void TFormIEFatura::postaKutulariniDoldur()
{
    const QString secili = m_fatura.deger(S("EF_POSTAKUTUSU")).toString();
    const QString kod = m_fatura.deger(S("CARI_KOD")).toString();
    // Without an account there are no mailboxes to offer.
    QStringList kutular = kod.isEmpty() ? QStringList() : CariPostaKutulari(m_ctx.Database1, kod);
    // A saved mailbox the account no longer lists is put first, so it still shows and is not lost
    // on save.
    if (!secili.isEmpty() && !kutular.contains(secili))
        kutular.prepend(secili);
    cbPostaKutusu->clear();
    cbPostaKutusu->addItem(QString());
    cbPostaKutusu->addItems(kutular);
    // findText gives -1 for an empty or missing mailbox, and max turns that into the blank first
    // item.
    cbPostaKutusu->setCurrentIndex(std::max(0, int(cbPostaKutusu->findText(secili))));
}

void TFormIEFatura::tabloyuDoldur()
{
    // Held for the whole fill, while the cells are written.
    const Yukleme yukleme(this);
    const QList<IEFatSatir>& satirlar = m_fatura.satirlar;
    cxGrid1->setRowCount(int(satirlar.size()));
    // The stock units are read once for all lines rather than line by line.
    const QHash<QString, QString> birimler = StokBirimleri(m_ctx.Database1, satirlar);
    for (int i = 0; i < satirlar.size(); ++i) {
        const IEFatSatir& s = satirlar[i];
        const bool metin = MetinSatiri(s);
        alanlariGoster(i, ieFatKolonlari(), s);
        hucreKoy(i, cSira, QString::number(s.SIRA), true, true);
        hucreKoy(i, cBirim, SatirBirimi(s, birimler), true);
        hucreKoy(i, cTutar, metin ? QString() : para(SatirTutar(s)), true, true);
        hucreKoy(i, cKdvTutar, metin ? QString() : para(SatirKdvTutar(s)), true, true);
        hucreKoy(i, cGaranti, GarantiTipMetni(s.GARANTI_TIP));
        hucreKoy(i, cAciklama, SatirAciklama(s), true);
        // The payer's and the expert's cells keep their letter beside the text they show.
        cxGrid1->item(i, cGaranti)->setData(Qt::UserRole, s.GARANTI_TIP);
        cxGrid1->item(i, cExper)->setData(Qt::UserRole, s.EXPER);
        // A cell takes typing only in edit mode and where hucreYazilir allows it; every other cell
        // is made read-only.
        for (int c = 0; c < cxGrid1->columnCount(); ++c) {
            QTableWidgetItem* it = cxGrid1->item(i, c);
            if (!yenikayit || !hucreYazilir(s, c))
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // A text line shows no figures: its amount columns are emptied even where
            // alanlariGoster wrote them.
            if (metin && ieFatKolonlari().tutarMi(c))
                it->setText(QString());
        }
    }
    cxGrid1->resizeColumnsToContents();
    // The name column takes the spare width.
    cxGrid1->horizontalHeader()->setSectionResizeMode(cAd, QHeaderView::Stretch);
}

bool TFormIEFatura::hucreYazilir(const IEFatSatir& s, int kolon) const
{
    const t_user& u = m_ctx.AktifKullanici;
    // "P" marks a part line and "I" a labour line; a text line is neither for the name rights.
    const bool parca = s.PARCA_ISCILIK == QLatin1String("P"), iscilik = s.PARCA_ISCILIK == QLatin1String("I");
    const bool metin = MetinSatiri(s);
    switch (kolon) {
    // A text line's name is always typed; a part or labour name only with the matching name right.
    case cAd: return metin || (parca && u.ief_yp_ad) || (iscilik && u.ief_is_ad);
    case cFiyat: return (parca && u.ief_yp_fyt) || (iscilik && u.ief_is_fyt);
    // A currency price is typed only where the line has a foreign currency to price in.
    case cDvzFiyat:
        // Example: a part line with the parts price right and an empty currency code takes a lira
        // price but no currency price.
        return hucreYazilir(s, cFiyat) && !s.DOVIZ_KODU.trimmed().isEmpty() && !YerelParaMi(m_ctx, s.DOVIZ_KODU);
    case cIsk:
    case cGaranti:
    case cExper: return !metin;
    // Every other column, the line number and the amounts included, is never typed.
    default: return false;
    }
}

bool TFormIEFatura::hucreDuzenlendi(int row, int kolon, const QString& text)
{
    // Outside edit mode a cell change is ignored; false means the line did not change.
    if (!yenikayit)
        return false;
    if (m_ctx.AktifKullanici.iefatura == QLatin1String("K")) {
        // The grid is redrawn before the refusal so the typed text is taken back; the slot's guard
        // shows the refusal.
        tabloyuDoldur();
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz var!"), MsgIcon::Warning);
    }
    // A row outside the lines (the grid and m_fatura out of step) changes nothing.
    if (row < 0 || row >= m_fatura.satirlar.size())
        return false;
    IEFatSatir& s = m_fatura.satirlar[row];
    const QTableWidgetItem* item = cxGrid1->item(row, kolon);
    if (kolon == cGaranti) {
        // Who pays decides what the line bills: G and S lines are listed at 0.
        // An emptied cell names no payer: the line keeps its own and shows it.
        const QString h = item->data(Qt::UserRole).toString();
        // The letter comes from Qt::UserRole, where TusKurali put it; the redraw shows the line's
        // own payer again.
        if (h.isEmpty()) {
            tabloyuDoldur();
            return false;
        }
        // The same letter again changes nothing and skips the recompute.
        if (h == s.GARANTI_TIP)
            return false;
        s.GARANTI_TIP = h;
    } else {
        // The expert's cell is read by its letter; the same letter changes nothing.
        const QString yazilan = kolon == cExper ? item->data(Qt::UserRole).toString() : text;
        if (kolon == cExper && yazilan.trimmed() == s.EXPER.trimmed())
            return false;
        switch (ieFatKolonlari().yaz(s, kolon, yazilan)) {
        case HucreSonucu::Yazildi: break;
        // A column that is not a field of the line changes nothing.
        case HucreSonucu::Yabanci: return false;
        case HucreSonucu::Reddedildi:
            // A price or discount that is no number is refused and the line shows what it had.
            if (!ieFatKolonlari().saltMi(kolon))
                ShowError(SayiDegilMesaji(text));
            tabloyuDoldur();
            return false;
        }
        if (kolon == cIsk) {
            // The typed rate is held to the user's limits for parts and labour; a message says
            // when it was cut, and the line keeps the capped rate.
            const IskontoSonucu r =
                IskontoSiniri(s, s.ISKONTO, m_ctx.AktifKullanici.max_isk_prc, m_ctx.AktifKullanici.max_isk_isc);
            if (!r.mesaj.isEmpty())
                ShowInfo(r.mesaj);
            s.ISKONTO = r.oran;
        } else if (kolon == cFiyat) {
            // A lira price typed makes the line a lira line.
            s.FYT_DOVIZ = 0;
            s.DOVIZ_KODU.clear();
            s.TL_KURDEGER = 0;
        }
    }
    // The lira price of a foreign line follows its currency price at its rate.
    IEFatSatirYaz(m_ctx, m_ctx.Database1, m_fatura, row);
    BtnNetHesapClick();
    return true;
}

void TFormIEFatura::satirAramaKur(QBoxLayout* satir)
{
    // Takes a reference to the member pointer so the box it builds is stored into EditKOD or
    // EditAD.
    const auto kutu = [&](QLineEdit*& e, const char* ad, const QString& ipucu, bool kodla) {
        e = new QLineEdit(this);
        e->setObjectName(S(ad));
        e->setPlaceholderText(ipucu);
        // The maximum is set first; GriAdiSigsin then asks the minimum the grey text needs.
        e->setMaximumWidth(56); // the tool row keeps the window narrow
        GriAdiSigsin(e);
        KayittanBagimsiz(e);
        satir->addWidget(e);
        // Enter in the code box searches codes; Enter in the name box searches names.
        connect(e, &QLineEdit::returnPressed, this, Guarded([this, kodla] { satirBul(kodla); }));
    };
    kutu(EditKOD, "EditKOD", S("Kod Ara"), true);
    kutu(EditAD, "EditAD", S("Ad Ara"), false);
}

void TFormIEFatura::satirBul(bool kodla)
{
    // Both sides are upper-cased the Turkish way, so "fren" finds a line named "FREN BALATASI".
    const QString aranan = Dialect::turkishUpper((kodla ? EditKOD : EditAD)->text().trimmed());
    if (aranan.isEmpty())
        return;
    for (int i = 0; i < m_fatura.satirlar.size(); ++i) {
        const IEFatSatir& s = m_fatura.satirlar[i];
        // The first line whose code or name starts with the text wins; the cursor goes to the
        // column searched.
        if (Dialect::turkishUpper(kodla ? s.PI_KOD : s.PI_AD).startsWith(aranan)) {
            cxGrid1->setCurrentCell(i, kodla ? cKod : cAd);
            cxGrid1->setFocus();
            return;
        }
    }
}

void TFormIEFatura::toplamGoster()
{
    const IEFatura& f = m_fatura;
    // Stored totals are read from the invoice's fields; the four below are worked out by hesapli.
    const auto d = [&](const char* k) { return para(f.deger(S(k)).toDouble()); };
    lblParca->setText(d("IND_TUT_PAR"));
    lblIscilik->setText(d("IND_TUT_ISCI"));
    lblBrut->setText(d("BRUT_TUTAR"));
    lblIndirim->setText(d("INDIRIM"));
    lblToplam->setText(d("TOPLAM_TUTAR"));
    lblKdv->setText(d("KDV_TUTARI"));
    lblTevkifat->setText(d("KDVTEV_TUT"));
    lblGaranti->setText(d("GARANTI_TUTAR"));
    lblNet->setText(d("NET_TUTAR"));
    const auto h = [&](const char* k) { return para(f.hesapli(S(k))); };
    lblIndTop->setText(h("IND_TOP"));
    lblTevsiz->setText(h("TEVSIZ_TUTAR"));
    lblUcret->setText(h("UCR_TUT"));
    lblTevsizDvz->setText(h("TEVSIZ_TUTAR_DVZ"));
}

void TFormIEFatura::bakiyeGoster()
{
    const QString kod = m_fatura.deger(S("CARI_KOD")).toString();
    const accounts::CariBakiye b = kod.isEmpty() ? accounts::CariBakiye{} : accounts::CariBakiyeOku(m_ctx.Database1, kod);
    // The caption follows the balance's sign; the amount shows without it.
    LabelBakiyeBaslik->setText(accounts::BakiyeBasligi(b.bakiye()));
    LabelBakiye->setText(para(std::abs(b.bakiye())));
}

void TFormIEFatura::durumuGuncelle()
{
    const bool duzenle = yenikayit;
    // A positive FIS_NO or an EF_STATU of 3 or 4 locks the invoice; the branch at the end
    // overrides the enables set before it.
    const bool kilitli = m_fatura.deger(S("FIS_NO")).toDouble() > 0 || m_fatura.deger(S("EF_STATU")).toInt() == 3 ||
                         m_fatura.deger(S("EF_STATU")).toInt() == 4;
    for (QWidget* w : {static_cast<QWidget*>(BtnSAKLA), static_cast<QWidget*>(BtnIptal), static_cast<QWidget*>(BtnNetHesap),
                       static_cast<QWidget*>(BtnYuvarla), static_cast<QWidget*>(BtnSatirIsk), static_cast<QWidget*>(BtnCariIsk), static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(SpeedBKR),
                       static_cast<QWidget*>(EditYuvarla), static_cast<QWidget*>(EditIskonto),
                       static_cast<QWidget*>(EditFatNo), static_cast<QWidget*>(EditTarih), static_cast<QWidget*>(EditVade),
                       static_cast<QWidget*>(cbKDVTEV), static_cast<QWidget*>(EditOdemeSekli),
                       static_cast<QWidget*>(EditPerKod), static_cast<QWidget*>(EditGarantiBelgeNo),
                       static_cast<QWidget*>(EditEK1), static_cast<QWidget*>(BtnEK1Sec), static_cast<QWidget*>(cbEntKod),
                       static_cast<QWidget*>(cbStatu)})
        w->setEnabled(duzenle);
    // The account code is only typed in edit mode; outside it the field stays read-only.
    EditCariKod->setReadOnly(!duzenle);
    // The mailbox is chosen only for an e-invoice still being prepared.
    cbPostaKutusu->setEnabled(duzenle && m_fatura.deger(S("EF_STATU")).toInt() >= 1 &&
                              m_fatura.deger(S("EF_STATU")).toInt() < 3);
    BtnSikayet->setEnabled(!m_fatura.isEmriNo().isEmpty());
    BtnIsEmriKapama->setEnabled(!duzenle && !m_fatura.isEmriNo().isEmpty());
    BtnSms->setEnabled(Targets().isRegistered(QLatin1String(entry::SmsFormAc))
                       && !m_fatura.deger(S("CARI_KOD")).toString().isEmpty());
    // A new invoice is started from another work order only in edit mode, on a new invoice, and
    // not for FAT_TUR 2.
    SpeedButton1->setEnabled(duzenle && FAT_TUR != 2 && m_fatura.yeni);
    // Claims come onto warranty invoices only, while they are being edited.
    ClaimEkle->setVisible(FAT_TUR == 2);
    ClaimEkle->setEnabled(duzenle && FAT_TUR == 2);
    // Browsing to other invoices is off while one is being edited.
    for (QPushButton* b : {BtnOnceki, BtnSonraki, BitBtnEski})
        b->setEnabled(!duzenle);
    SpeedKur->setEnabled(duzenle);
    cariedit->setEnabled(duzenle);
    // "Değiştir" needs an invoice loaded and no edit in progress.
    BtnEdit->setEnabled(!duzenle && !m_fatura.baslik.isEmpty());
    // The account is chosen only while editing; "Degistir" starts an edit,
    // run during one it would read the stored header over the typed one.
    if (CariSec1)
        CariSec1->setEnabled(duzenle);
    if (Degistir1)
        Degistir1->setEnabled(!duzenle && !m_fatura.baslik.isEmpty());
    // Payments need an invoice that has been saved and is not being edited.
    BtnOdeme->setEnabled(!duzenle && !m_fatura.baslik.isEmpty() && !m_fatura.yeni);
    // Open while editing too: the print commands then say why they wait for the save.
    const bool basilir = !m_fatura.baslik.isEmpty();
    BtnFATKES->setEnabled(basilir);
    btnFatA4->setEnabled(basilir);
    BtnDispozisyon->setEnabled(basilir);
    // The call-back dates exist once the invoice has been saved, and a
    // warranty invoice sets none.
    BtnMusteriArama->setEnabled(!duzenle && !m_fatura.baslik.isEmpty() && !m_fatura.yeni && FAT_TUR != 2);
    if (kilitli) {
        // A posted or sent invoice is neither changed nor printed again.
        BtnSAKLA->setEnabled(false);
        BtnEdit->setEnabled(false);
        if (Degistir1)
            Degistir1->setEnabled(false);
        BtnFATKES->setEnabled(false);
        btnFatA4->setEnabled(false);
        // A locked invoice's lines cannot even be selected; every other state turns the grid back
        // on.
        cxGrid1->setEnabled(false);
    } else {
        cxGrid1->setEnabled(true);
    }
}

namespace {

IEFatBaskiSecenekleri baskiSecenekleri(const QCheckBox* dvz, const QCheckBox* plaka, const QCheckBox* ek)
{
    IEFatBaskiSecenekleri s;
    s.dovizli = dvz->isChecked();
    s.plaka = plaka->isChecked();
    s.aciklama = ek->isChecked();
    return s;
}

} // namespace

void TFormIEFatura::BtnFATKESClick()
{
    // A saved invoice's stored marks are checked first, since another workstation may have posted
    // it.
    if (!m_fatura.baslik.isEmpty() && !m_fatura.yeni)
        IEFatKilitKontrol(m_ctx.Database1, m_fatura.satisNo());
    // IEFatYazdirilabilir decides from the invoice and the edit mode whether printing goes on.
    if (!IEFatYazdirilabilir(m_fatura, yenikayit))
        return;
    // popuptag is the design last chosen from the drop-down.
    IEFaturaMatbuYazdir(m_ctx, m_ctx.Database1, m_fatura.satisNo(), popuptag,
                        baskiSecenekleri(chcboxdvz, cbplaka, cbEk));
}

void TFormIEFatura::btnFatA4Click()
{
    if (!m_fatura.baslik.isEmpty() && !m_fatura.yeni)
        IEFatKilitKontrol(m_ctx.Database1, m_fatura.satisNo());
    if (!IEFatYazdirilabilir(m_fatura, yenikayit))
        return;
    IEFaturaA4Yazdir(m_ctx, m_ctx.Database1, m_fatura.satisNo(), baskiSecenekleri(chcboxdvz, cbplaka, cbEk));
}

void TFormIEFatura::BtnDispozisyonClick()
{
    // Refused for an empty form, an invoice not yet saved and any edit in progress.
    if (m_fatura.baslik.isEmpty() || m_fatura.yeni || yenikayit) {
        ShowWarning(S("Faturayı kaydettikten sonra kesiniz!"));
        return;
    }
    IEFatDispozisyonYazdir(m_ctx, m_ctx.Database1, m_fatura.satisNo());
}

void TFormIEFatura::faturaAc(double satisNo)
{
    SATISNOSU = satisNo;
    // The stored invoice replaces m_fatura; the form leaves edit mode before showing it.
    m_fatura = IEFaturaOku(m_ctx.Database1, satisNo);
    duzenle(false);
    // FAT_TUR is the kind's index, which durumuGuncelle and ClaimEkleClick test.
    FAT_TUR = FatTurIndex(m_fatura.fatTur());
    basligiGoster();
}

bool TFormIEFatura::yeniFatura(int turIndex)
{
    const QString hak = m_ctx.AktifKullanici.iefatura;
    // Without the right "D", "N" or "Y" nothing starts, and false tells the caller.
    if (hak != QLatin1String("D") && hak != QLatin1String("N") && hak != QLatin1String("Y"))
        return false;
    FAT_TUR = turIndex;
    // The new invoice is built for the kind's letter and opened in edit mode.
    m_fatura = YeniIEFatura(m_ctx, m_ctx.Database1, FatTurHarf(turIndex));
    duzenle(true);
    basligiGoster();
    return true;
}

bool TFormIEFatura::isEmrindenOlustur(const QString& isEmriNo, int fyili)
{
    // The head is read first so what the clerk typed survives the build.
    basligiAl();
    bool ok = false;
    try {
        ok = IsEmriFaturaOlustur(m_ctx, m_ctx.Database1, m_fatura, isEmriNo, fyili);
    } catch (...) {
        // On a failure the screen shows whatever the build left in m_fatura before the error goes
        // on to the guard.
        basligiGoster();
        throw;
    }
    basligiGoster();
    // The account's message is shown only after a successful build.
    if (ok)
        cariMesaji();
    return ok;
}

void TFormIEFatura::isEmriIcinAc()
{
    // A saved invoice of kind "I" for this work order is opened and reported instead of building a
    // second one.
    const double var = IsEmriFaturasi(m_ctx.Database1, ieno, S("I"));
    if (var > 0) {
        faturaAc(var);
        ShowInfo(S("[") + ieno + S("] Bu İşEmrine Fatura Kesilmiş!!!"));
        return;
    }
    // Only Yes builds; No and Cancel leave the form as it is.
    if (AskYesNoCancel(S("Bu işemrinin faturası mevcut değil oluşturmak ister misiniz?")) != MsgYes)
        return;
    // Kind index 0, then the build from the work order in its financial year.
    if (yeniFatura(0))
        isEmrindenOlustur(ieno, ieFYili);
}

void TFormIEFatura::BtnSAKLAClick()
{
    // Ignored unless the button is on and shown and the form is in edit mode, so keys and menus
    // cannot save a locked invoice.
    if (!BtnSAKLA->isEnabled() || !BtnSAKLA->isVisible() || !yenikayit)
        return;
    // The account saved is the one the field shows: a code refused where it
    // was typed, or the field emptied, is refused again.
    KodAlaniniAl(EditCariKod, m_fatura.deger(S("CARI_KOD")).toString(), S("Cari Kodu Verilmeden Satış Saklanmaz."),
                 [this](const QString& kod) { return cariKoduYazildi(kod); });
    basligiAl();
    IEFatKayitSecenekleri sec;
    // The save shows the price check for this sale through this callback.
    sec.fiyatKontrolGoster = [this](double no) { FiyatKontrol(m_ctx.Database1, QLatin1Char('I'), no, this); };
    try {
        // A refused check puts the clerk on the field it names.
        RetteOdaklan([&] { IEFaturaKaydet(m_ctx, m_ctx.Database1, m_fatura, sec); },
                     {{S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"), EditTarih},
                      {S("Lütfen E-Fatura Posta Kutusunu Seçiniz!"), cbPostaKutusu},
                      {S("Fatura No Yazılmadan Kayıt Saklanamaz."), EditFatNo}});
    } catch (...) {
        // The refusal is shown by the slot's guard; the screen shows the totals the checks computed.
        toplamGoster();
        durumuGuncelle();
        throw;
    }
    duzenle(false);
    // Reopened from the database by its number, so the screen shows what was saved.
    faturaAc(m_fatura.satisNo());
}

void TFormIEFatura::BtnIptalClick()
{
    duzenle(false);
    // A saved invoice goes back to its stored state; a new one leaves an empty form.
    if (IEFaturaVar(m_ctx.Database1, m_fatura.satisNo()))
        faturaAc(m_fatura.satisNo());
    else {
        m_fatura = {};
        basligiGoster();
    }
}

void TFormIEFatura::duzenle(bool acik)
{
    yenikayit = acik;
    // The opening copy belongs to one edit only; each switch drops it.
    m_acilisKopyasi.reset();
    // The changed flag follows the edit mode, which is what the closing question reads.
    setDegisti(acik);
}

bool TFormIEFatura::kapanisSorusu()
{
    // Only an edit started by BtnEditClick has a copy; a new invoice always asks.
    if (yenikayit && m_acilisKopyasi) {
        // A cell still being typed is work the clerk has not let go.
        bool hucreYaziliyor = false;
        for (QWidget* w = QApplication::focusWidget(); w && !hucreYaziliyor; w = w->parentWidget())
            hucreYaziliyor = w->parentWidget() == cxGrid1->viewport();
        if (!hucreYaziliyor) {
            basligiAl();
            // Unchanged head and lines leave edit mode, so the base class closes without asking.
            if (m_fatura.baslik == m_acilisKopyasi->baslik && m_fatura.satirlar == m_acilisKopyasi->satirlar)
                duzenle(false);
        }
    }
    return BelgeFormu::kapanisSorusu();
}

void TFormIEFatura::BtnEditClick()
{
    if (yenikayit || m_fatura.baslik.isEmpty())
        return;
    const QDate tarih = m_fatura.tarih();
    // The date lock message comes first and stops the edit.
    if (const QString kilit = FaturaKilitMesaji(m_ctx, m_ctx.Database1, tarih); !kilit.isEmpty()) {
        ShowError(kilit);
        return;
    }
    const QString hak = m_ctx.AktifKullanici.iefatura;
    // Editing needs the right "D", "K" or "Y".
    if (hak != QLatin1String("D") && hak != QLatin1String("K") && hak != QLatin1String("Y"))
        return;
    if (IsDateLocked(m_ctx, true, tarih))
        return;
    // The stored marks decide: another workstation may have posted it meanwhile.
    IEFatKilitKontrol(m_ctx.Database1, m_fatura.satisNo());
    duzenle(true);
    FAT_TUR = FatTurIndex(m_fatura.fatTur());
    basligiGoster();
    basligiAl();
    // The copy is taken after basligiAl, so it holds the head as the widgets give it back and the
    // closing comparison sees no change where none was typed.
    m_acilisKopyasi = m_fatura;
    // The invoice follows its account's currency; a change is work to save.
    if (IEFatDovizKontrol(m_ctx, m_ctx.Database1, m_fatura)) {
        basligiGoster();
        BtnNetHesapClick();
    }
}

void TFormIEFatura::BtnNetHesapClick()
{
    // Only in edit mode; a saved invoice's totals are never recomputed here.
    if (!yenikayit)
        return;
    basligiAl();
    IEFatToplamGuncelle(m_ctx, m_ctx.Database1, m_fatura);
    tabloyuDoldur();
    toplamGoster();
}

void TFormIEFatura::BtnYuvarlaClick()
{
    if (m_ctx.AktifKullanici.iefatura == QLatin1String("K"))
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz var!"), MsgIcon::Warning);
    double hedef = 0;
    // Text that is not a number, or a target of 0 or less, does nothing.
    if (!SayiOku(EditYuvarla->text(), &hedef) || !(hedef > 0))
        return;
    // Recomputed first so NET_TUTAR is current; the lines are recomputed again only when Yuvarla
    // reports it changed them.
    BtnNetHesapClick();
    if (Yuvarla(m_fatura.satirlar, hedef, m_fatura.deger(S("NET_TUTAR")).toDouble()))
        BtnNetHesapClick();
}

void TFormIEFatura::BtnSatirIskClick()
{
    if (m_ctx.AktifKullanici.iefatura == QLatin1String("K"))
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz var!"), MsgIcon::Warning);
    double oran = 0;
    if (!SayiOku(EditIskonto->text(), &oran))
        return;
    // A negative rate is refused and the box set back to "0".
    if (oran < 0) {
        ShowInfo(S("İskonto oranı \"0\" dan küçük olamaz."));
        EditIskonto->setText(S("0"));
        return;
    }
    for (IEFatSatir& s : m_fatura.satirlar) {
        // Text lines take no discount.
        if (MetinSatiri(s))
            continue;
        // Each line's rate is held to the user's part or labour limit; each cut shows its message.
        const IskontoSonucu r = IskontoSiniri(s, oran, m_ctx.AktifKullanici.max_isk_prc, m_ctx.AktifKullanici.max_isk_isc);
        if (!r.mesaj.isEmpty())
            ShowInfo(r.mesaj);
        s.ISKONTO = r.oran;
        // The line's amounts follow the new rate before the totals are worked out.
        SatirTutarlariniHesapla(s);
    }
    BtnNetHesapClick();
}

void TFormIEFatura::BtnCariIskClick()
{
    if (m_ctx.AktifKullanici.iefatura == QLatin1String("K"))
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz var!"), MsgIcon::Warning);
    // Only Yes applies the account card's rates.
    if (AskYesNoCancel(S("Cari Kartta Tanımlı iskonto oranlarını ugulamak istiyor musunuz?")) != MsgYes)
        return;
    basligiAl();
    const QStringList uyarilar = IEFatCariIskontolari(m_ctx, m_ctx.Database1, m_fatura);
    tabloyuDoldur();
    toplamGoster();
    // The warnings show after the lines and totals are redrawn.
    for (const QString& u : uyarilar)
        ShowWarning(u);
}

void TFormIEFatura::ClaimEkleClick()
{
    // Only in edit mode and only for FAT_TUR 2.
    if (!yenikayit || FAT_TUR != 2)
        return;
    const double claim = aftersales::ClaimListeSec(m_ctx, 2, this);
    // A value below 0 means the claim list was closed without a choice.
    if (claim < 0)
        return;
    basligiAl();
    IEFatClaimEkle(m_ctx, m_ctx.Database1, m_fatura, claim);
    tabloyuDoldur();
    toplamGoster();
    durumuGuncelle();
}

QString TFormIEFatura::cariDegisemezse() const
{
    // An empty string means the account may change; otherwise it is the refusal to show.
    if (m_ctx.AktifKullanici.iefatura == QLatin1String("K"))
        return S("Yalnız fatura kesme yetkiniz vardır!");
    // EF_STATU 3 and above refuse a change of account.
    if (m_fatura.deger(S("EF_STATU")).toInt() >= 3)
        return S("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz.");
    return {};
}

void TFormIEFatura::SpeedBKRClick()
{
    // A saved invoice changes its account only through an edit.
    if (!yenikayit)
        return;
    if (const QString red = cariDegisemezse(); !red.isEmpty()) {
        ShowWarning(red);
        return;
    }
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (!kod.isEmpty())
        cariAta(kod);
}

QString TFormIEFatura::cariKoduYazildi(const QString& kod)
{
    const QString simdiki = m_fatura.deger(S("CARI_KOD")).toString();
    // The same code as now, after trimming, changes nothing and is accepted.
    if (kod == simdiki.trimmed())
        return QString();
    QString red = cariDegisemezse();
    // The code itself is checked only when the invoice allows a change.
    if (red.isEmpty())
        red = accounts::CariKoduRed(m_ctx.Database1, kod);
    if (!red.isEmpty())
        return red;
    try {
        cariAta(kod);
    } catch (...) {
        // A failed assignment puts the old code back in the field before the error goes on.
        EditCariKod->setText(simdiki);
        throw;
    }
    return QString();
}

void TFormIEFatura::cariAta(const QString& kod)
{
    // The head is read first so typed fields survive; the account change ends with a full
    // recompute.
    basligiAl();
    IEFatCariAta(m_ctx, m_ctx.Database1, m_fatura, kod);
    basligiGoster();
    cariMesaji();
    BtnNetHesapClick();
}

void TFormIEFatura::cariMesaji()
{
    CariMesajKontrol(m_ctx, m_ctx.Database1, m_fatura.deger(S("CARI_KOD")).toString(),
                     m_fatura.deger(S("CARI_AD")).toString());
}

void TFormIEFatura::YeniIsemriFaturaClick()
{
    if (!yenikayit) {
        // SONRAKI_FAT, when 0 or above, gives the kind without asking; a cancelled chooser or a
        // refused right starts nothing.
        const int tur = SONRAKI_FAT >= 0 ? SONRAKI_FAT : SelectFatTur(this);
        if (tur < 0 || !yeniFatura(tur))
            return;
    }
    // In edit mode this only puts the cursor on the work-order field.
    Edit1->setFocus();
}

void TFormIEFatura::SikayetGosterClick()
{
    const QStringList sikayetler = IsEmriSikayetleri(m_ctx.Database1, m_fatura.isEmriNo());
    QStringList satirlar;
    // Complaints keep their place in the work order's list, so blanks leave gaps: "A", "", "C"
    // show as "1. A" and "3. C".
    for (int i = 0; i < sikayetler.size(); ++i)
        if (!sikayetler[i].trimmed().isEmpty())
            satirlar << S("%1. ").arg(i + 1) + sikayetler[i];
    LabelSikayet->setText(satirlar.join(QLatin1Char('\n')));
    PanelSikayet->raise();
    // Raised so it covers the grid and head beneath it.
    PanelSikayet->show();
}

void TFormIEFatura::EK1SecClick()
{
    const QString metin = SelectHazirMetin(m_ctx, 1, this);
    // The chosen text is cut to its first 100 characters.
    if (!metin.isEmpty())
        EditEK1->setText(metin.left(100));
}

void TFormIEFatura::StokKartiClick()
{
    const int row = cxGrid1->currentRow();
    // Only a part line has a stock card; other lines and no row do nothing.
    if (row < 0 || row >= m_fatura.satirlar.size() || m_fatura.satirlar[row].PARCA_ISCILIK != QLatin1String("P"))
        return;
    QString parcaNo = m_fatura.satirlar[row].PI_KOD;
    stock::StokKartiAc(m_ctx, false, parcaNo, 0, this);
}

void TFormIEFatura::SpeedButton1Click()
{
    if (!yenikayit) {
        const int tur = SONRAKI_FAT >= 0 ? SONRAKI_FAT : SelectFatTur(this);
        if (tur < 0 || !yeniFatura(tur))
            return;
    } else if (!m_fatura.yeni) {
        // Only a new invoice is built from a work order.
        return; // a saved invoice being changed is not built again from another work order
    }
    if (m_ctx.AktifKullanici.iefatura == QLatin1String("K"))
        throw IslemReddi(S("Yalnız fatura kesme yetkiniz vardır!"), MsgIcon::Warning);
    // The invoicing chooser: closed work orders with lines left to invoice.
    const workshop::TypeIsEmri t = workshop::IsemriSec(m_ctx, 10, QString(), this);
    if (t.IsEmriNo.isEmpty())
        return;
    // The invoice is built from the chosen work order in that order's financial year.
    isEmrindenOlustur(t.IsEmriNo, t.FYili);
}

void TFormIEFatura::BitBtn3Click()
{
    // Prices are updated only in edit mode.
    if (!yenikayit)
        return;
    basligiAl();
    IEFatFiyatlariGuncelle(m_ctx, m_ctx.Database1, m_fatura);
    tabloyuDoldur();
    toplamGoster();
}

void TFormIEFatura::SatirSilClick()
{
    const int row = cxGrid1->currentRow();
    if (row < 0 || row >= m_fatura.satirlar.size())
        return;
    // Deleting a line puts the invoice into edit, as changing it does.
    if (!yenikayit && m_ctx.AktifKullanici.iefatura != QLatin1String("K"))
        BtnEditClick();
    basligiAl();
    // The last argument is true only in edit mode with the save button on.
    IEFatSatirSil(m_ctx, m_ctx.Database1, m_fatura, row, yenikayit && BtnSAKLA->isEnabled());
    tabloyuDoldur();
    toplamGoster();
}

void TFormIEFatura::Edit1Enter()
{
    // A work order builds a new invoice only: a saved one being changed keeps its own.
    if (!yenikayit || !m_fatura.yeni || Edit1->text().trimmed().isEmpty())
        return;
    // At most the first 15 characters, in financial year 0.
    isEmrindenOlustur(Edit1->text().trimmed().left(15), 0);
}

void TFormIEFatura::BtnMusteriAramaClick()
{
    aftersales::ShowServisAramaPer(m_ctx, {m_fatura.isEmriNo(), m_fatura.tarih(), m_fatura.deger(S("CARI_KOD")).toString(),
                                           m_fatura.satisNo()}, this);
}

void TFormIEFatura::NakitOdemeClick()
{
    // A payment needs a payment plan on the invoice.
    const QString odeKod = m_fatura.deger(S("ODE_KOD")).toString();
    if (odeKod.isEmpty()) {
        ShowInfo(S("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));
        return;
    }
    const QString hesap = OdemePlaniHesabi(m_ctx.Database1, odeKod);
    // The payment is for the invoice's net amount, into the plan's account; the balance is read
    // again after it.
    accounts::CariHrkFaturaOdeme(m_ctx, S("I"), S("N"), S("B"), m_fatura.deger(S("NET_TUTAR")).toDouble(),
                                 m_fatura.deger(S("CARI_AD")).toString(), hesap,
                                 m_fatura.deger(S("CARI_KOD")).toString(), m_fatura.deger(S("FAT_NO")).toString(),
                                 m_fatura.satisNo(), this);
    bakiyeGoster();
}

void TFormIEFatura::BankaOdemeClick()
{
    const QString odeKod = m_fatura.deger(S("ODE_KOD")).toString();
    if (odeKod.isEmpty()) {
        ShowInfo(S("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));
        return;
    }
    const RoutineOpener ac = Targets().routine(QLatin1String(entry::BankaHrkFaturaOdeme));
    // Nothing opens without a registered routine or a saved invoice (a sale number above 0).
    if (!ac || m_fatura.satisNo() <= 0)
        return;
    OpenRequest r;
    r.target = QLatin1String(entry::BankaHrkFaturaOdeme);
    r.ctx = &m_ctx;
    r.owner = this;
    r.key = IEFatBankaOdemeAnahtari(m_fatura, OdemePlaniBanka(m_ctx.Database1, odeKod));
    ac(r);
    bakiyeGoster();
}

void TFormIEFatura::CekSenetOdemeClick()
{
    const RoutineOpener ac = Targets().routine(S("TFormCSBordroHrk"));
    if (!ac || m_fatura.satisNo() <= 0)
        return;
    OpenRequest r;
    r.target = S("TFormCSBordroHrk");
    r.ctx = &m_ctx;
    r.owner = this;
    // The key is "I", the sale number without decimals and the account code, separated by tabs:
    // e.g. sale 1234 for account C01 gives "I\t1234\tC01".
    r.key = S("I\t") + QString::number(m_fatura.satisNo(), 'f', 0) + S("\t") + m_fatura.deger(S("CARI_KOD")).toString();
    ac(r);
    bakiyeGoster();
    cxGrid1->setFocus(); // back on the lines once the voucher closes
}

void TFormIEFatura::SpeedOdePlanClick()
{
    // Outside edit mode the plan is chosen only if an edit can start.
    if (!yenikayit) {
        BtnEditClick();
        if (!yenikayit)
            return;
    }
    const accounts::TOdeParam p = accounts::OdePlanSec(m_ctx, 1, this);
    // An empty code means the chooser was cancelled.
    if (p.Kodu.isEmpty())
        return;
    basligiAl();
    // The plan's code and type are stored; the screen then shows them.
    m_fatura.set(S("ODE_KOD"), p.Kodu);
    m_fatura.set(S("ODE_TIP"), p.odetip);
    basligiGoster();
}

void TFormIEFatura::OncekiKayitClick()
{
    // A number of 0 or less means there is no neighbour, and the form stays on its invoice.
    if (const double no = KomsuIEFatura(m_ctx.Database1, m_fatura.satisNo(), false); no > 0)
        faturaAc(no);
}

void TFormIEFatura::SonrakiKayitClick()
{
    if (const double no = KomsuIEFatura(m_ctx.Database1, m_fatura.satisNo(), true); no > 0)
        faturaAc(no);
}

void TFormIEFatura::eskiFaturaGizle()
{
    // Hidden on forms opened from the invoice list.
    BitBtnEski->hide();
}

void TFormIEFatura::BitBtnEskiClick()
{
    // The old invoice list in pick mode 1; 0 means nothing was picked.
    if (const double no = SelectIEFatura(m_ctx, 1, this); no > 0)
        faturaAc(no);
}

void TFormIEFatura::KurDegeriSecClick()
{
    // The rate is chosen only in edit mode and ends with a full recompute.
    if (!yenikayit)
        return;
    basligiAl();
    IEFatKurDegeriSec(m_ctx, m_ctx.Database1, m_fatura);
    basligiGoster();
    BtnNetHesapClick();
}

void TFormIEFatura::carieditClick()
{
    const QString kod = m_fatura.deger(S("CARI_KOD")).toString();
    if (kod.isEmpty())
        return;
    accounts::CariKartAc(m_ctx, kod, 1, this);
    if (yenikayit) {
        // The card may have changed the account's currency, name or discounts.
        basligiAl();
        IEFatCariAta(m_ctx, m_ctx.Database1, m_fatura, kod, false);
        basligiGoster();
        BtnNetHesapClick();
    } else {
        // Outside edit mode only the balance is read again.
        bakiyeGoster();
    }
}

void TFormIEFatura::SmsGonderClick()
{
    const RoutineOpener ac = Targets().routine(QLatin1String(entry::SmsFormAc));
    const QString kod = m_fatura.deger(S("CARI_KOD")).toString();
    // Nothing opens without the routine or an account.
    if (!ac || kod.isEmpty())
        return;
    OpenRequest r;
    r.target = QLatin1String(entry::SmsFormAc);
    r.ctx = &m_ctx;
    r.owner = this;
    r.key = kod; // the form greets the account with "SAYIN " and its name
    ac(r);
}

void TFormIEFatura::IsEmriKapamaClick()
{
    if (m_fatura.isEmriNo().isEmpty())
        return;
    // Shows the disposition of the invoice's work order.
    workshop::DispozGoster(m_ctx, m_fatura.isEmriNo(), this);
}

void TFormIEFatura::CariHareketlerClick()
{
    const RoutineOpener ac = Targets().routine(QLatin1String(entry::CariHareketGoster));
    // Nothing opens without the routine or an account.
    if (!ac || m_fatura.deger(S("CARI_KOD")).toString().isEmpty())
        return;
    OpenRequest r;
    r.target = QLatin1String(entry::CariHareketGoster);
    r.ctx = &m_ctx;
    r.owner = this;
    r.key = m_fatura.deger(S("CARI_KOD")).toString();
    ac(r);
    bakiyeGoster();
}

void TFormIEFatura::BtnOdemeClick()
{
    const QString odeKod = m_fatura.deger(S("ODE_KOD")).toString();
    if (odeKod.isEmpty()) {
        ShowInfo(S("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));
        return;
    }
    // The plan's type letter chooses the payment: "N" cash, "B" the bank voucher, "Ç" the cheque
    // voucher.
    const QString tip = OdemePlaniTipi(m_ctx.Database1, odeKod);
    const auto eylem = [&](const char* ad) { return m_odemeMenu->findChild<QAction*>(S(ad)); };
    QAction* a = tip == QLatin1String("N")   ? eylem("NakitOdeme")
                 : tip == QLatin1String("B") ? eylem("BankaHareketleri")
                 : tip == QStringLiteral("Ç") ? eylem("CekSenetBordrosu")
                                              : nullptr;
    // A type whose action is disabled, e.g. "B" without the bank routine registered, falls through
    // to the menu.
    if (a && a->isEnabled()) {
        a->trigger();
        return;
    }
    // Any other plan (or a voucher kind not built yet): the user chooses from the menu.
    m_odemeMenu->popup(BtnOdeme->mapToGlobal(QPoint(0, BtnOdeme->height())));
}

void IEFaturaGoster(SessionContext& ctx, int mode, double satisNo, QWidget* parent)
{
    auto* f = new TFormIEFatura(ctx, parent);
    // Deleted when closed; the caller keeps no pointer to it.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->eskiFaturaGizle();
    f->setModal(false);
    f->setProperty("Tag", mode);
    // Mode 1 with a negative sale number starts a new invoice; the window is shown before the kind
    // chooser, which is owned by it.
    if (mode == 1 && satisNo < 0) {
        f->show();
        // A cancelled chooser starts no invoice; the window stays open, and
        // F3 or F4 starts one there.
        if (const int tur = SelectFatTur(f); tur >= 0)
            f->yeniFatura(tur);
    } else {
        // Otherwise the given invoice is opened first and then shown.
        f->faturaAc(satisNo);
        f->show();
    }
}

void IsEmriFaturaKes(SessionContext& ctx, const QString& isEmriNo, const QString& kapandi, int fyili,
                     QWidget* parent)
{
    // A form on the stack run modally, so the call returns only when the form closes.
    TFormIEFatura f(ctx, parent);
    // Tag 1: the form is used to invoice.
    f.setProperty("Tag", 1);
    f.ieno = isEmriNo;
    f.ieDurum = kapandi;
    f.ieFYili = fyili;
    if (isEmriNo.trimmed().isEmpty()) {
        // No work order: a new invoice of the kind the user chooses.
        if (const int tur = SelectFatTur(&f); tur >= 0)
            f.yeniFatura(tur);
    } else {
        // An existing invoice of the work order opens; otherwise a new one is offered.
        f.isEmriIcinAc();
    }
    RunModal(f);
}

} // namespace tornaly::invoicing
