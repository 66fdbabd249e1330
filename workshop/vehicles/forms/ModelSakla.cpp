/*
 * Builds the vehicle model card and the model list. The card puts identity fields on the base
 * panel, adds three more field panels (technical, prices, accounting codes) and brand, segment and
 * labour-code drop-downs, and fills colour and accessory link grids and a picture. loadModel must
 * run before the dialog is shown: it hands the row to open, then fills the panels, drop-downs,
 * grids and picture. The pickers rewrite m_row through the rule helpers and mark the card
 * modified; collect gathers the panels and boxes back into the row, and save writes it with
 * SaveModel. Colours, accessories and the picture are written at once and only for a model already
 * saved. The list runs filtered SELECTs on MODEL and opens the card for new and edited rows.
 */
#include "workshop/vehicles/forms/ModelSakla.h"
#include "controls/KayitGezgini.h"
#include "controls/KayitliKod.h"
#include "controls/Siralama.h"
#include "controls/YatayKaydirma.h"

#include "stock/catalog/KodListeleri.h"
#include "workshop/labour/Frt.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/VehicleRules.h"
#include "workshop/vehicles/forms/CodeCards.h"
#include "workshop/vehicles/forms/CodeLists.h"
#include "workshop/vehicles/forms/ModelAlanlari.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "db/Dialect.h"
#include "context/SessionContext.h"
#include "currency/dovizk.h"
#include "messages/Messages.h"
#include "sql/TutarAlanlari.h"

#include <QScrollArea>
#include <QSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
// Read-only, row-selecting, sortable grid with one column per caption; the last column stretches
// and row numbers are hidden.
QTableWidget* linkGrid(QWidget* owner, const char* name, const QStringList& captions)
{
    auto* g = new QTableWidget(0, captions.size(), owner);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(captions);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    SiralanabilirYap(g);
    return g;
}

// A spin box whose large step (Page Up / Page Down) is twice its step.
class IkiKatSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override { QSpinBox::stepBy(std::abs(steps) >= 10 ? steps / 5 : steps); }
};

// Replaces all rows; each cell is the trimmed string of the named column, and a column missing
// from a row gives an empty cell, because QVariantMap::value returns an invalid QVariant.
void fillGrid(QTableWidget* g, const QList<QVariantMap>& rows, const QStringList& columns)
{
    // Rows read again come in the list's own order.
    SiralamayiBirak(g);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(rows[r].value(columns[c]).toString().trimmed()));
    g->resizeColumnsToContents();
}
} // namespace

// Built top to bottom: identity fields on the base panel, the row of picker buttons, the technical
// panel, then the four tab pages beside the picture inside one scroll area; nothing is read here,
// loadModel fills it all later.
TFormModelSakla::TFormModelSakla(SessionContext& ctx, QWidget* parent)
    : VehicleCardBase(ctx, QStringLiteral("Araç Model-Tip Kayıt"), QStringLiteral("Araç Model Kartı"), parent)
{
    setObjectName(QStringLiteral("FormModelSakla"));
    BtnSakla->setText(QStringLiteral("Kaydet"));
    kurKimlik();
    Body->addLayout(kurSecimDugmeleri());
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    Body->addWidget(kurTeknik());
    Sayfalar->addTab(kurFiyatSayfasi(), QStringLiteral("Fiyatlar  "));
    Sayfalar->addTab(kurRenkSayfasi(), QStringLiteral("Renkler "));
    Sayfalar->addTab(kurAksesuarSayfasi(), QStringLiteral("Aksesuarlar"));
    Sayfalar->addTab(kurMuhasebeKodlari(), QStringLiteral("Muhasebe Kodları"));
    auto* lower = new QHBoxLayout;
    lower->addWidget(Sayfalar, 3);
    lower->addLayout(kurResim(), 1);
    // The pages and the picture scroll where the screen is lower than they are.
    auto* altAlan = new QWidget;
    altAlan->setLayout(lower);
    Body->addWidget(DikeyKaydirma(altAlan, this), 1);
    resize(1100, 700);
}

// The model's code and name, its make, segment and labour code.
void TFormModelSakla::kurKimlik()
{
    Panel->add(QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("Model &Kodu"), FieldPanel::Text, 15);
    Panel->add(QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("Model Adı"), FieldPanel::Text, 60);
    CmbMarka = new QComboBox(this);
    CmbMarka->setObjectName(QStringLiteral("CmbMarka"));
    Panel->addWidget(QStringLiteral("Marka"), CmbMarka);
    CmbSegment = new QComboBox(this);
    CmbSegment->setObjectName(QStringLiteral("CmbSegment"));
    CmbSegment->setToolTip(QStringLiteral("Kasa Modelleri"));
    Panel->addWidget(QStringLiteral("Modelin Segment Kodu"), CmbSegment);
    CmbIscilik = new QComboBox(this);
    CmbIscilik->setObjectName(QStringLiteral("CmbIscilik"));
    CmbIscilik->setToolTip(QStringLiteral("Bu bilgi yok ise Tip tanımlamalardan düzeltiniz. Kasa seçildiğinde otomatik gelir"));
    // The labour code is never picked directly: choosing a segment fills OZEL1, and this box only
    // shows it.
    CmbIscilik->setEnabled(false);
    Panel->addWidget(QStringLiteral("Segmentin İşçilik Kodu"), CmbIscilik);
    Panel->add(QStringLiteral("CINS"), QStringLiteral("Araç Cinsi"), FieldPanel::Text, 15);
    Panel->add(QStringLiteral("ARC_SERI"), QStringLiteral("Araç Seri"), FieldPanel::Text, 10);
    SpinBakim = new IkiKatSpin(this);
    SpinBakim->setObjectName(QStringLiteral("SpinBakimPeriyodu"));
    // With a single step of 5000, Page Up and Page Down move 10000 through IkiKatSpin.
    SpinBakim->setRange(0, 50000);
    SpinBakim->setSingleStep(5000);
    Panel->addWidget(QStringLiteral("Bakım Periyodu"), SpinBakim);
    // Only user changes mark the card modified; loadModel raises m_bakimOkunuyor around its own
    // setValue, so loading a row leaves the card unmodified.
    connect(SpinBakim, &QSpinBox::valueChanged, this, Guarded([this] {
        if (!m_bakimOkunuyor)
            markModified();
    }));
    Panel->add(QStringLiteral("TAV_KOD"), QStringLiteral("TAV Kodu"), FieldPanel::Text, 11);
    Panel->add(QStringLiteral("CLAIM_ARCTIP"), QStringLiteral("G.Talep Kod"), FieldPanel::Text, 15);

    // activated fires only on a user pick, not on setCurrentIndex from code, so refilling the
    // boxes does not run these handlers again.
    connect(CmbSegment, &QComboBox::activated, this, Guarded([this] { SegmentSecildi(); }));
    connect(CmbMarka, &QComboBox::activated, this, Guarded([this] { MarkaDegisti(); }));
}

// The brand, segment and tax-tariff pickers.
QHBoxLayout* TFormModelSakla::kurSecimDugmeleri()
{
    auto* markaBtn = new QPushButton(QStringLiteral("Marka..."), this);
    markaBtn->setObjectName(QStringLiteral("BtnMarkaSec"));
    markaBtn->setToolTip(QStringLiteral("Kasa Modelleri"));
    connect(markaBtn, &QPushButton::clicked, this, Guarded([this] { MarkaSecClick(); }));
    auto* segBtn = new QPushButton(QStringLiteral("..."), this);
    segBtn->setObjectName(QStringLiteral("BtnSegmentSec"));
    segBtn->setToolTip(QStringLiteral("Kasa Modelleri"));
    // Users whose diger05 begins with 'H' cannot open the segment picker.
    segBtn->setEnabled(!m_ctx.AktifKullanici.diger05.startsWith(QLatin1Char('H')));
    auto* tavBtn = new QPushButton(QStringLiteral("Vergi Tarife Seç"), this);
    tavBtn->setObjectName(QStringLiteral("BtnTavSec"));
    auto* hb = new QHBoxLayout;
    hb->addWidget(markaBtn);
    hb->addWidget(segBtn);
    hb->addWidget(tavBtn);
    hb->addStretch(1);
    // A segment already in this brand's list is selected as if the user had picked it; any other
    // segment is read from MODELKOD and applied together with its brand, if the brand may change
    // and is offered.
    connect(segBtn, &QPushButton::clicked, this, Guarded([this] {
        const QString s = ModelSegmentSec(m_ctx, 1, this);
        if (s.isEmpty())
            return;
        // Refilled before the lookup, so the list reflects any change made while the picker was
        // open.
        fillSegments();
        const int i = CmbSegment->findData(s);
        if (i >= 0) {
            CmbSegment->setCurrentIndex(i);
            SegmentSecildi();
            return;
        }
        // A segment of another brand moves the model to that brand, as far
        // as the brand drop-down offers the brand; a locked brand stays.
        Query q(m_db, QStringLiteral("SELECT ISCILIK_KOD, MODEL_KOD, MODEL_AD, MARKA FROM MODELKOD WHERE MODEL_KOD = :K"));
        q.bind(QStringLiteral("K"), s).exec();
        if (!q.next())
            return;
        if (!CmbMarka->isEnabled()) {
            Messages().show(MsgIcon::Warning,
                            QStringLiteral("Bu modelin markası değiştirilemez; başka markanın segmenti seçilemez."),
                            MsgOk, MsgOk, QStringLiteral("Uyarı"));
            return;
        }
        const QString marka = q.str(QStringLiteral("MARKA")).trimmed();
        if (CmbMarka->findText(marka) < 0) {
            Messages().show(MsgIcon::Warning,
                            QStringLiteral("Seçilen segmentin markası (%1) bu modele verilemez; segment alınmadı.").arg(marka),
                            MsgOk, MsgOk, QStringLiteral("Uyarı"));
            return;
        }
        QVariantMap segment;
        for (const char* c : {"ISCILIK_KOD", "MODEL_KOD", "MODEL_AD", "MARKA"})
            segment.insert(QString::fromLatin1(c), q.value(QString::fromLatin1(c)));
        // ModelSegmentChosen writes the segment into m_row; the brand box then follows the row's
        // brand and the segments are refilled for it.
        ModelSegmentChosen(m_row, segment);
        markModified();
        KayitliMetniGoster(CmbMarka, Trimmed(m_row, "MARKA"));
        fillSegments();
    }));
    // An empty result, such as leaving the picker, keeps TAV_KOD as it is.
    connect(tavBtn, &QPushButton::clicked, this, Guarded([this] {
        const QString t = TAVSec(m_ctx, 1, this);
        if (!t.isEmpty()) {
            Panel->editor(QStringLiteral("TAV_KOD"))->setText(t);
            markModified();
        }
    }));
    return hb;
}

// The technical data, the one-letter columns by their names.
FieldPanel* TFormModelSakla::kurTeknik()
{
    // Three columns: first the technical fields, then the one-letter choices, then the vehicle
    // group, which is declared here and not in the shared tables.
    Teknik = new FieldPanel(this, 3);
    for (const ModelAlani& a : ModelTeknikAlanlari())
        Teknik->add(QString::fromLatin1(a.kolon), a.baslik, a.tur, a.uzunluk);
    for (const ModelSecimi& s : ModelSecimleri())
        Teknik->addChoice(QString::fromLatin1(s.kolon), s.baslik, s.secenekler);
    using Secenek = std::pair<QString, QString>;
    // "-" is a choice of its own, shown as "-".
    Teknik->addChoice(QStringLiteral("ARAC_GRUP"), QStringLiteral("Araç Grubu"),
                      {Secenek{QStringLiteral("-"), QStringLiteral("-")}, {QStringLiteral("T"), QStringLiteral("Ticari")},
                       {QStringLiteral("H"), QStringLiteral("Hususi")}});
    return Teknik;
}

QWidget* TFormModelSakla::kurFiyatSayfasi()
{
    Fiyatlar = new FieldPanel(this, 3);
    for (const ModelAlani& a : ModelFiyatAlanlari())
        Fiyatlar->add(QString::fromLatin1(a.kolon), a.baslik, a.tur, a.uzunluk);
    auto* fiyatPage = new QWidget(this);
    auto* fv = new QVBoxLayout(fiyatPage);
    fv->addWidget(Fiyatlar);
    auto* kurBtn = new QPushButton(QStringLiteral("Döviz Kuru Trh. Seç"), fiyatPage);
    kurBtn->setObjectName(QStringLiteral("BtnKurSec"));
    fv->addWidget(kurBtn, 0, Qt::AlignLeft);
    fv->addStretch(1);
    // left reports the column whose editor lost focus; only leaving the USD cost runs
    // UsdMaliyetCikis.
    connect(Fiyatlar, &FieldPanel::left, this, Guarded([this](const QString& c) {
        if (c == QLatin1String("MALIYET_FYT_USD"))
            UsdMaliyetCikis();
    }));
    connect(kurBtn, &QPushButton::clicked, this, Guarded([this] {
        // The rates window in pick mode, on the price currency as typed.
        QVariantMap r = m_row;
        // The typed prices go into a copy of m_row, so an unsaved FYT_KUR counts; if a field fails
        // to store, the rate window is not opened.
        if (!Fiyatlar->store(r))
            return;
        const double rate = DovizKuruSec(m_ctx, Trimmed(r, "FYT_KUR"));
        // A rate of zero or below is taken as no pick.
        if (rate > 0)
            KurSecClick(rate);
    }));
    return fiyatPage;
}

// The outer colours of the model and, for the one chosen, its inner colours.
QWidget* TFormModelSakla::kurRenkSayfasi()
{
    auto* renkPage = new QWidget(this);
    auto* rv = new QHBoxLayout(renkPage);
    GridDisRenk = linkGrid(renkPage, "GridDisRenk", {QStringLiteral("Dış Renk"), QStringLiteral("Renk Adı")});
    GridIcRenk = linkGrid(renkPage, "GridIcRenk", {QStringLiteral("İç Renk"), QStringLiteral("Renk Adı")});
    auto* dv = new QVBoxLayout;
    dv->addWidget(GridDisRenk);
    auto* disBtn = new QPushButton(QStringLiteral("Dış &Renk Seç"), renkPage);
    disBtn->setObjectName(QStringLiteral("BtnDisRenkSec"));
    dv->addWidget(disBtn);
    auto* iv = new QVBoxLayout;
    iv->addWidget(GridIcRenk);
    auto* icBtn = new QPushButton(QStringLiteral("İç Renk Seç"), renkPage);
    icBtn->setObjectName(QStringLiteral("BtnIcRenkSec"));
    iv->addWidget(icBtn);
    rv->addLayout(dv);
    rv->addLayout(iv);
    connect(disBtn, &QPushButton::clicked, this, Guarded([this] { DisRenkSecClick(); }));
    // A double click on an outer colour does the same as the İç Renk Seç button.
    connect(GridDisRenk, &QTableWidget::doubleClicked, this, Guarded([this] { IcRenkSecClick(); }));
    connect(icBtn, &QPushButton::clicked, this, Guarded([this] { IcRenkSecClick(); }));
    // Each move of the current outer colour reloads the inner grid for the model and the code in
    // column 0; with no current row the inner grid is emptied.
    connect(GridDisRenk, &QTableWidget::currentCellChanged, this, Guarded([this] {
        const int r = GridDisRenk->currentRow();
        if (r < 0) {
            GridIcRenk->setRowCount(0);
            return;
        }
        fillGrid(GridIcRenk,
                 ReadRows(m_db, QStringLiteral("SELECT L.IC_RENK, R.ARC_RENK_ADI FROM MODELICRENK L LEFT JOIN RENK R "
                                               "ON R.ARC_RENK_KODU = L.IC_RENK WHERE L.MODEL_KOD = :M AND L.RENK_KOD = :R "
                                               "ORDER BY L.IC_RENK COLLATE TURKCE"),
                          {{QStringLiteral("M"), m_row.value(QStringLiteral("ARC_MODEL_KODU"))},
                           {QStringLiteral("R"), GridDisRenk->item(r, 0)->text()}}),
                 {QStringLiteral("IC_RENK"), QStringLiteral("ARC_RENK_ADI")});
    }));
    return renkPage;
}

QWidget* TFormModelSakla::kurAksesuarSayfasi()
{
    auto* aksPage = new QWidget(this);
    auto* av = new QVBoxLayout(aksPage);
    GridAksesuar = linkGrid(aksPage, "GridAksesuar", {QStringLiteral("Aksesuar Kodu"), QStringLiteral("Aksesuar Adı"),
                                                      QStringLiteral("Siparişte Gizle")});
    av->addWidget(GridAksesuar);
    LblAksesuarSayi = new QLabel(QStringLiteral("Kayıt Sayısı : 0"), aksPage);
    LblAksesuarSayi->setObjectName(QStringLiteral("LblAksesuarSayi"));
    av->addWidget(LblAksesuarSayi);
    auto* aksBtn = new QPushButton(QStringLiteral("&Aksesuar Seç"), aksPage);
    aksBtn->setObjectName(QStringLiteral("BtnAksesuarSec"));
    av->addWidget(aksBtn, 0, Qt::AlignLeft);
    connect(aksBtn, &QPushButton::clicked, this, Guarded([this] { AksesuarSecClick(); }));
    return aksPage;
}

// The codes come from the chart of accounts (the VAT code from the VAT sets)
// through "Seç", for a user with the accounting-code right only; the fields
// are read only and Delete clears one.
QWidget* TFormModelSakla::kurMuhasebeKodlari()
{
    MuhKodlari = new FieldPanel(this, 2);
    // The Seç buttons need both a diger10 beginning with 'Y' and a picker from FrtMuhKodSecici; if
    // either is missing, they stay disabled.
    const bool hak = m_ctx.AktifKullanici.diger10.startsWith(QLatin1Char('Y')) && FrtMuhKodSecici();
    for (const auto& [col, cap] : std::initializer_list<std::pair<const char*, QString>>{
             {"MUH_S", QStringLiteral("Satış Muhasebe Kodu")}, {"MUH_A", QStringLiteral("Alış Muh Kodu")},
             {"MUH_ISK_S", QStringLiteral("Satış İsk.Muhasebe Kodu")}, {"MUH_ISK_A", QStringLiteral("Alış İsk Muh Kodu")},
             {"MUH_IADE_S", QStringLiteral("Satış İade Muh. Kodu")}, {"MUH_IADE_A", QStringLiteral("Alış İade Muh. Kodu")},
             {"MUH_KDV_A", QStringLiteral("KDV Alış-Satış-İade Muh Kodu")}, {"MUH_OTV_S", QStringLiteral("Satış ÖTV Muh.Kodu")},
             {"MUH_OTV_A", QStringLiteral("Alış ÖTV Muh.Kodu")}}) {
        const QString kolon = QString::fromLatin1(col);
        // The editor is filtered by this card so that Delete can clear it; see eventFilter.
        MuhKodlari->add(kolon, cap, FieldPanel::Text, 30)->installEventFilter(this);
        auto* b = new QPushButton(QStringLiteral("Seç"), MuhKodlari);
        b->setObjectName(QStringLiteral("BtnSec") + kolon);
        // Not auto-default, so Enter in the panel does not press a Seç button.
        b->setAutoDefault(false);
        b->setEnabled(hak);
        MuhKodlari->addBeside(kolon, b);
        // kolon is captured by value, so each button passes its own column.
        connect(b, &QPushButton::clicked, this, Guarded([this, kolon] { MuhKodSecClick(kolon); }));
    }
    // Set after every editor is added, so all codes are read only and change only through Seç or
    // Delete.
    MuhKodlari->setAllReadOnly(true);
    return MuhKodlari;
}

void TFormModelSakla::MuhKodSecClick(const QString& kolon)
{
    const MuhKodSecici& secici = FrtMuhKodSecici();
    // With no picker, or an empty pick, the field is left as it is.
    const QString kod = secici ? secici(m_ctx, kolon == QLatin1String("MUH_KDV_A"), this) : QString();
    if (kod.isEmpty())
        return;
    MuhKodlari->editor(kolon)->setText(kod);
    markModified();
}

// Delete in an accounting-code editor empties it and marks the card modified; the key is consumed.
// Other keys and objects go to the base filter.
bool TFormModelSakla::eventFilter(QObject* o, QEvent* e)
{
    auto* kod = qobject_cast<QLineEdit*>(o);
    if (kod && kod->parentWidget() == MuhKodlari && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        kod->clear();
        markModified();
        return true;
    }
    return VehicleCardBase::eventFilter(o, e);
}

// The model's picture, loaded and fitted on request.
QVBoxLayout* TFormModelSakla::kurResim()
{
    auto* pv = new QVBoxLayout;
    Resim = new QLabel(this);
    Resim->setObjectName(QStringLiteral("Resim"));
    Resim->setMinimumSize(220, 160);
    Resim->setFrameShape(QFrame::Box);
    Resim->setAlignment(Qt::AlignCenter);
    pv->addWidget(Resim);
    auto* resimBtn = new QPushButton(QStringLiteral("R&esim Yükle"), this);
    resimBtn->setObjectName(QStringLiteral("BtnResimYukle"));
    ChkSigdir = new QCheckBox(QStringLiteral("Sığdır"), this);
    ChkSigdir->setObjectName(QStringLiteral("ChkSigdir"));
    pv->addWidget(resimBtn);
    pv->addWidget(ChkSigdir);
    pv->addStretch(1);
    connect(resimBtn, &QPushButton::clicked, this, Guarded([this] { ResimYukleClick(); }));
    // Toggling reads the picture from the database again and shows it scaled or at full size.
    connect(ChkSigdir, &QCheckBox::toggled, this, Guarded([this] { showPicture(); }));
    return pv;
}

// For a new model the defaults from NewModelRow are merged in; QMap::insert of a map overwrites
// shared keys, so on a shared key the default wins.
void TFormModelSakla::loadModel(const QVariantMap& row, bool isNew)
{
    QVariantMap r = row;
    if (isNew)
        r.insert(NewModelRow());
    open(r, isNew);
    Teknik->load(r);
    Fiyatlar->load(r);
    MuhKodlari->load(r);
    // The flag keeps this setValue from marking the card modified; the stored double is truncated,
    // e.g. 15000.0 gives 15000, and a null value gives 0.
    m_bakimOkunuyor = true;
    SpinBakim->setValue(int(r.value(QStringLiteral("MBAK_PER_KM")).toDouble()));
    m_bakimOkunuyor = false;
    // Brands before segments, because fillSegments lists the segments of the brand box's current
    // text, which markalariOku sets from the row.
    markalariOku();
    fillSegments();
    refreshLinks();
    showPicture();
    Sayfalar->setCurrentIndex(0);
    // In brand-dealer mode an existing model of the brand named here keeps its brand, code, name
    // and kind: the brand box and the Marka... button are disabled and those fields become read
    // only.
    if (MarkaBayiModuAcik(m_ctx) && !isNew && Trimmed(r, "MARKA") == QLatin1String("VARNEK")) {
        CmbMarka->setEnabled(false);
        // Found by the object name set in kurSecimDugmeleri.
        findChild<QPushButton*>(QStringLiteral("BtnMarkaSec"))->setEnabled(false);
        for (const char* c : {"ARC_MODEL_KODU", "ARC_MODEL_ADI", "CINS"})
            Panel->setReadOnly(QString::fromLatin1(c), true);
    }
}

// Every brand; in brand-dealer mode a model of another brand, and a new one,
// are offered no distributor's brand.
void TFormModelSakla::markalariOku()
{
    const QString marka = Trimmed(m_row, "MARKA");
    // In brand-dealer mode, a new model or a model of any other brand leaves that brand out of the
    // list; an existing model of that brand still gets it offered. Outside the mode every brand is
    // listed.
    const bool haric = MarkaBayiModuAcik(m_ctx) && (m_new || marka != QLatin1String("VARNEK"));
    CmbMarka->clear();
    CmbMarka->addItem(QString());
    CmbMarka->addItems(BrandCodes(m_db, haric ? QStringLiteral("VARNEK") : QString()));
    KayitliMetniGoster(CmbMarka, marka);
}

void TFormModelSakla::MarkaSecClick()
{
    // The brand list is read again after every pick; an empty pick, or a brand not in the list,
    // changes nothing else.
    const QString marka = stock::MarkaSec(m_ctx, 1, this);
    markalariOku();
    const int i = marka.isEmpty() ? -1 : CmbMarka->findText(marka);
    if (i < 0)
        return;
    CmbMarka->setCurrentIndex(i);
    MarkaDegisti();
}

void TFormModelSakla::fillSegments()
{
    // Kept in m_segments so that SegmentSecildi can find the chosen segment's full row.
    m_segments = SegmentsOfBrand(m_db, CmbMarka->currentText());
    CmbSegment->clear();
    CmbIscilik->clear();
    CmbSegment->addItem(QString(), QString());
    CmbIscilik->addItem(QString(), QString());
    for (const QVariantMap& s : std::as_const(m_segments)) {
        // Both boxes get a leading empty entry and one entry per segment in the same order; the
        // data is MODEL_KOD for segments and ISCILIK_KOD for labour codes, and the row's MODEL and
        // OZEL1 pick the entries shown.
        CmbSegment->addItem(QStringLiteral("%1 - %2").arg(Trimmed(s, "MODEL_KOD"), Trimmed(s, "MODEL_AD")), Trimmed(s, "MODEL_KOD"));
        CmbIscilik->addItem(QStringLiteral("%1 - %2").arg(Trimmed(s, "ISCILIK_KOD"), Trimmed(s, "MODEL_AD")),
                            Trimmed(s, "ISCILIK_KOD"));
    }
    KayitliKoduGoster(CmbSegment, Trimmed(m_row, "MODEL"));
    KayitliKoduGoster(CmbIscilik, Trimmed(m_row, "OZEL1"));
}

void TFormModelSakla::SegmentSecildi()
{
    // The chosen code is looked up in m_segments; if no segment matches, the row is left unchanged
    // but is still marked modified.
    const QString code = CmbSegment->currentData().toString();
    for (const QVariantMap& s : std::as_const(m_segments))
        if (Trimmed(s, "MODEL_KOD") == code) {
            ModelSegmentChosen(m_row, s);
            break;
        }
    markModified();
    // If the segment rule changed the row's brand, the brand box follows and the segments are
    // refilled before the row's codes are shown again.
    if (CmbMarka->currentText() != Trimmed(m_row, "MARKA")) {
        KayitliMetniGoster(CmbMarka, Trimmed(m_row, "MARKA"));
        fillSegments();
    }
    KayitliKoduGoster(CmbSegment, Trimmed(m_row, "MODEL"));
    KayitliKoduGoster(CmbIscilik, Trimmed(m_row, "OZEL1"));
}

void TFormModelSakla::MarkaDegisti()
{
    // The row takes the brand from the box first; ModelBrandChanged then gets that brand's
    // segments, and the boxes are refilled afterwards.
    m_row.insert(QStringLiteral("MARKA"), CmbMarka->currentText());
    ModelBrandChanged(m_row, SegmentsOfBrand(m_db, CmbMarka->currentText()));
    markModified();
    fillSegments();
}

void TFormModelSakla::UsdMaliyetCikis()
{
    // Runs only when a price was edited; the rule works on a copy, m_row is replaced only after
    // store succeeds, and the panel is reloaded to show what the rule wrote.
    if (!Fiyatlar->isModified())
        return;
    QVariantMap r = m_row;
    if (!Fiyatlar->store(r))
        return;
    ModelUsdCostChanged(r);
    m_row = r;
    Fiyatlar->load(r);
    markModified();
}

void TFormModelSakla::KurSecClick(double tlRate)
{
    // Same pattern as UsdMaliyetCikis: the rate is applied to a stored copy, which then replaces
    // m_row and is shown again.
    QVariantMap r = m_row;
    if (!Fiyatlar->store(r))
        return;
    ModelRatePicked(r, tlRate);
    m_row = r;
    Fiyatlar->load(r);
    markModified();
}

bool TFormModelSakla::collect(QVariantMap& row)
{
    // Stops at the first panel whose store fails, leaving the later panels unread and the row
    // partly filled.
    for (FieldPanel* p : {Teknik, Fiyatlar, MuhKodlari})
        if (!p->store(row))
            return false;
    // An empty period stays empty until the box is turned.
    if (!row.value(QStringLiteral("MBAK_PER_KM")).isNull() || SpinBakim->value() != 0)
        row.insert(QStringLiteral("MBAK_PER_KM"), double(SpinBakim->value()));
    // Brand, segment and labour code come from the boxes, the codes from item data, so the empty
    // first entry stores an empty string.
    row.insert(QStringLiteral("MARKA"), CmbMarka->currentText());
    row.insert(QStringLiteral("MODEL"), CmbSegment->currentData().toString());
    row.insert(QStringLiteral("OZEL1"), CmbIscilik->currentData().toString());
    // Edits in the three panels count as modifications of the card only once collected here.
    if (Teknik->isModified() || Fiyatlar->isModified() || MuhKodlari->isModified())
        markModified();
    return true;
}

bool TFormModelSakla::save(QVariantMap& row)
{
    // KAYIT_SURUM takes the value returned by SaveModel, which also gets the new flag and
    // m_okunan.
    row.insert(QStringLiteral("KAYIT_SURUM"), SaveModel(m_db, row, m_new, m_okunan));
    return true;
}

void TFormModelSakla::refreshLinks()
{
    // Both link grids are read for the row's trimmed model code.
    const QVariantMap m{{QStringLiteral("M"), Trimmed(m_row, "ARC_MODEL_KODU")}};
    fillGrid(GridDisRenk,
             ReadRows(m_db, QStringLiteral("SELECT L.RENK_KOD, R.ARC_RENK_ADI FROM MODELRNK L LEFT JOIN RENK R "
                                           "ON R.ARC_RENK_KODU = L.RENK_KOD WHERE L.MODEL_KOD = :M ORDER BY L.RENK_KOD"),
                      m),
             {QStringLiteral("RENK_KOD"), QStringLiteral("ARC_RENK_ADI")});
    fillGrid(GridAksesuar,
             ReadRows(m_db, QStringLiteral("SELECT L.AKS_KOD, A.AKSESUAR_ADI, L.SIP_GIZLE FROM MODELAKS L LEFT JOIN "
                                           "AKSESUAR A ON A.AKSESUAR_KODU = L.AKS_KOD WHERE L.MODEL_KOD = :M "
                                           "ORDER BY L.AKS_KOD"),
                      m),
             {QStringLiteral("AKS_KOD"), QStringLiteral("AKSESUAR_ADI"), QStringLiteral("SIP_GIZLE")});
    // Counts the accessory rows just loaded.
    LblAksesuarSayi->setText(QStringLiteral("Kayıt Sayısı : %1").arg(GridAksesuar->rowCount()));
    // Making the first outer colour current lets the currentCellChanged handler load its inner
    // colours; with no outer colours the inner grid is emptied directly.
    if (GridDisRenk->rowCount() > 0)
        GridDisRenk->setCurrentCell(0, 0);
    else
        GridIcRenk->setRowCount(0);
}

void TFormModelSakla::showPicture()
{
    // Read from the database every time; no bytes, or bytes that QPixmap cannot decode, clear the
    // label.
    const QByteArray bytes = ModelPicture(m_db, Trimmed(m_row, "ARC_MODEL_KODU"));
    QPixmap p;
    if (bytes.isEmpty() || !p.loadFromData(bytes)) {
        Resim->clear();
        return;
    }
    // With Sığdır checked the picture is scaled to the label's current size, keeping its aspect
    // ratio.
    Resim->setPixmap(ChkSigdir->isChecked() ? p.scaled(Resim->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : p);
}

void TFormModelSakla::ResimYukleClick()
{
    // A picture needs a model already saved, because it is stored under the model code.
    if (Trimmed(m_row, "ARC_MODEL_KODU").isEmpty() || m_new) {
        ShowInfo(QStringLiteral("Resim yüklemeden önce modeli saklayınız."));
        return;
    }
    const QString file = Messages().askOpenFile(QStringLiteral("R&esim Yükle"),
                                                QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowWarning(QStringLiteral("Dosya açılamadı: %1").arg(file));
        return;
    }
    // The file's bytes are stored as read, and the label is then reloaded from the database.
    SaveModelPicture(m_db, Trimmed(m_row, "ARC_MODEL_KODU"), f.readAll());
    showPicture();
}

// Modal check list over the items. On Sakla each item's checked flag is written back by position
// and true is returned; on Vazgeç the items are left untouched and false is returned.
bool TFormModelSakla::runCheckList(const QString& caption, const QString& label, QList<CheckItem>& items)
{
    QDialog d(this);
    d.setObjectName(QStringLiteral("FormAksSec"));
    d.setWindowTitle(caption);
    auto* lay = new QVBoxLayout(&d);
    lay->addWidget(new QLabel(label, &d));
    auto* clb = new QListWidget(&d);
    clb->setObjectName(QStringLiteral("clb"));
    for (const CheckItem& it : items) {
        auto* w = new QListWidgetItem(it.text, clb);
        w->setFlags(w->flags() | Qt::ItemIsUserCheckable);
        w->setCheckState(it.checked ? Qt::Checked : Qt::Unchecked);
    }
    lay->addWidget(clb);
    auto* box = new QDialogButtonBox(&d);
    auto* ok = box->addButton(QStringLiteral("&Sakla"), QDialogButtonBox::AcceptRole);
    auto* no = box->addButton(QStringLiteral("&Vazgeç"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("BtnSakla"));
    no->setObjectName(QStringLiteral("BtnVazgec"));
    connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept); // unguarded: ui only
    connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject); // unguarded: ui only
    lay->addWidget(box);
    d.resize(460, 420);
    if (d.exec() != QDialog::Accepted)
        return false;
    // Row i is items[i], because the list widget is filled in order and never sorted.
    for (int i = 0; i < items.size(); ++i)
        items[i].checked = clb->item(i)->checkState() == Qt::Checked;
    return true;
}

void TFormModelSakla::AksesuarSecClick()
{
    const QString m = Trimmed(m_row, "ARC_MODEL_KODU");
    if (m.isEmpty() || m_new) {
        ShowInfo(QStringLiteral("Aksesuar seçmeden önce modeli saklayınız."));
        return;
    }
    // The checked set is saved only on Sakla, and the grids are then reloaded.
    QList<CheckItem> items = ModelAccessoryItems(m_db, m);
    if (runCheckList(QStringLiteral("Araç Modeli Aksesualarını Seç"), QStringLiteral("Aksesuar Listesi"), items)) {
        SaveModelAccessories(m_db, m, items);
        refreshLinks();
    }
}

void TFormModelSakla::DisRenkSecClick()
{
    const QString m = Trimmed(m_row, "ARC_MODEL_KODU");
    if (m.isEmpty() || m_new) {
        ShowInfo(QStringLiteral("Renk seçmeden önce modeli saklayınız."));
        return;
    }
    // ModelExteriorItems also gets the brand-dealer flag.
    QList<CheckItem> items = ModelExteriorItems(m_db, m, MarkaBayiModuAcik(m_ctx));
    if (runCheckList(QStringLiteral("Araç Dış Renk Seçimi"), QStringLiteral("Renkler"), items)) {
        SaveModelExteriors(m_db, m, items);
        refreshLinks();
    }
}

void TFormModelSakla::IcRenkSecClick()
{
    const QString m = Trimmed(m_row, "ARC_MODEL_KODU");
    const int r = GridDisRenk->currentRow();
    // Works on the current outer colour; with no model code or no current outer colour it returns
    // without a message.
    if (m.isEmpty() || r < 0)
        return;
    const QString dis = GridDisRenk->item(r, 0)->text();
    // The name cell may be missing; the title then ends with the colon.
    const QString disAd = GridDisRenk->item(r, 1) ? GridDisRenk->item(r, 1)->text() : QString();
    QList<CheckItem> items = ModelInteriorItems(m_db, m, dis);
    if (runCheckList(QStringLiteral("İç Renk Seç / %1:%2").arg(dis, disAd), QStringLiteral("Renkler"), items)) {
        SaveModelInteriors(m_db, m, dis, items);
        refreshLinks();
    }
}

// --- List ------------------------------------------------------------------

TFormModelBr::TFormModelBr(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FormModelBr"));
    SetSayiAlanlari(*Liste, {QStringLiteral("MBAK_PER_KM")});
    setWindowTitle(QStringLiteral("ARAÇ MODEL KAYITLARI"));
    // Each search box gets a label with a buddy and is filtered by this list, so Enter runs the
    // search; see eventFilter.
    auto field = [&](const char* name, const QString& caption, const QString& hint) {
        auto* l = new QLabel(caption, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setToolTip(hint);
        l->setBuddy(e);
        SearchRow->addWidget(l);
        SearchRow->addWidget(e);
        e->installEventFilter(this);
        return e;
    };
    EdModelKod = field("EdModelKod", QStringLiteral("Model K&od"), QStringLiteral("Model Kodu yazıp Enter tuşuna basınız..."));
    EdModelAdi = field("EdModelAdi", QStringLiteral("&Model Adı"), QStringLiteral("Model Adı   yazıp Enter tuşuna basınız..."));
    SearchRow->addStretch(1);
    // New, edit and delete need a diger05 beginning with 'Y'.
    const bool full = ctx.AktifKullanici.diger05.startsWith(QLatin1Char('Y'));
    BtnYeni->setEnabled(full);
    BtnDuzenle->setEnabled(full);
    BtnSil->setEnabled(full);
    QHBoxLayout* gezgin = gezginEkle();
    QPushButton* yenile = GezginDugmesi(this, "BtnYenile", QStringLiteral("↻"), QStringLiteral("Yenile"));
    // Refresh goes just before the navigator's last widget and repeats the last search.
    gezgin->insertWidget(gezgin->count() - 1, yenile);
    connect(yenile, &QPushButton::clicked, this, Guarded([this] { tablo(m_field, m_text); }));
    // Opens on the unfiltered list.
    tablo();
}

void TFormModelBr::tablo(const QString& field, const QString& text)
{
    // Kept so that refresh, new, edit and delete can repeat the same search.
    m_field = field;
    m_text = text;
    QString sql = QStringLiteral("SELECT MARKA, MODEL, ARC_MODEL_KODU, ARC_MODEL_ADI, MBAK_PER_KM FROM MODEL WHERE 1=1");
    QVariantMap binds;
    if (field == QLatin1String("ARC_MODEL_KODU")) {
        // Model code matches as a case-insensitive prefix and the model name as a substring: text
        // " ab " gives "ab%" for the code and "%ab%" for the name, with LIKE characters escaped.
        // Any other field adds no filter.
        sql += QStringLiteral(" AND ") + m_db.dialect().ciLike(QStringLiteral("ARC_MODEL_KODU"), QStringLiteral(":ARANAN"));
        binds.insert(QStringLiteral("ARANAN"), Dialect::escapeLike(text.trimmed()) + QLatin1Char('%'));
    } else if (field == QLatin1String("ARC_MODEL_ADI")) {
        sql += QStringLiteral(" AND ") + m_db.dialect().ciLike(QStringLiteral("ARC_MODEL_ADI"), QStringLiteral(":ARANAN"));
        binds.insert(QStringLiteral("ARANAN"), QLatin1Char('%') + Dialect::escapeLike(text.trimmed()) + QLatin1Char('%'));
    }
    // In brand-dealer mode a filtered search keeps every other brand and, of the brand named here,
    // only rows with a non-blank CINS and an 11-character code.
    if (MarkaBayiModuAcik(m_ctx) && !field.isEmpty())
        sql += QStringLiteral(" AND ((LTRIM(CINS) <> '' AND CINS IS NOT NULL AND MARKA = 'VARNEK' AND "
                              "LENGTH(ARC_MODEL_KODU) = 11) OR MARKA <> 'VARNEK')");
    sql += QStringLiteral(" ORDER BY MARKA COLLATE TURKCE, MODEL COLLATE TURKCE, ARC_MODEL_KODU");
    // The whole list opens on its first 500 models; the footer says when
    // there are more.
    m_sayiEki.clear();
    // Only the unfiltered list outside brand-dealer mode is capped; a separate COUNT(*) sets the
    // footer note, so 620 models show 500 rows with the note.
    if (field.isEmpty() && !MarkaBayiModuAcik(m_ctx)) {
        sql += QStringLiteral(" LIMIT 500");
        Query q(m_db, QStringLiteral("SELECT COUNT(*) FROM MODEL"));
        q.exec();
        if (q.next() && q.value(0).toLongLong() > 500)
            m_sayiEki = QStringLiteral(" (İlk 500 satır gösteriliyor; liste kesildi.)");
    }
    runList(sql, binds, {QStringLiteral("Marka"), QStringLiteral("Segment Kodu"), QStringLiteral("Model Kodu"),
                         QStringLiteral("Model Tanım"), QStringLiteral("Bakım Periyodu")});
}

void TFormModelBr::BtnYeniClick()
{
    // The list is read again only when the card returns a non-empty result.
    if (!ModelKartGir(m_ctx, {}, true, this).isEmpty()) {
        Grid->setFocus();
        tablo(m_field, m_text);
    }
}

void TFormModelBr::BtnDuzenleClick()
{
    const QString cur = currentRow().value(QStringLiteral("ARC_MODEL_KODU")).toString();
    if (cur.isEmpty())
        return;
    if (!ModelKartGir(m_ctx, cur, false, this).isEmpty()) {
        Grid->setFocus();
        tablo(m_field, m_text);
    }
}

void TFormModelBr::BtnSilClick()
{
    const QString kod = currentRow().value(QStringLiteral("ARC_MODEL_KODU")).toString();
    // A blank code, or any answer other than Yes, deletes nothing; the list reloads only when
    // silindi accepts the result of DeleteModel.
    if (kod.trimmed().isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    if (silindi(DeleteModel(m_db, kod)))
        tablo(m_field, m_text);
}

bool TFormModelBr::eventFilter(QObject* o, QEvent* e)
{
    // Enter alternates, and both boxes share m_searched: the first Enter searches on that box's
    // field, the next moves focus to the grid, and any other key resets it so the next Enter
    // searches again.
    if ((o == EdModelKod || o == EdModelAdi) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (m_searched)
                Grid->setFocus();
            else
                tablo(o == EdModelKod ? QStringLiteral("ARC_MODEL_KODU") : QStringLiteral("ARC_MODEL_ADI"),
                      static_cast<QLineEdit*>(o)->text());
            m_searched = !m_searched;
            return true;
        }
        m_searched = false;
    }
    return VehicleListBase::eventFilter(o, e);
}

QString ModelKartGir(SessionContext& ctx, const QString& code, bool isNew, QWidget* parent)
{
    TFormModelSakla card(ctx, parent);
    QVariantMap row;
    // The code is trimmed before the lookup; a new card starts from an empty row.
    if (!isNew)
        row = ReadRow(ctx.Database1, QStringLiteral("SELECT * FROM MODEL WHERE ARC_MODEL_KODU = :K"),
                      {{QStringLiteral("K"), code.trimmed()}});
    card.loadModel(row, isNew);
    // card.result() is returned only when the card is accepted; otherwise the result is empty.
    return card.exec() == QDialog::Accepted ? card.result() : QString();
}

QString ModelSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormModelBr f(ctx, mode, parent);
    // The list's result is returned only when it is accepted; otherwise the result is empty.
    return f.exec() == QDialog::Accepted ? f.result() : QString();
}

} // namespace tornaly::workshop
