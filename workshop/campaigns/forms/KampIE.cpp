/*
 * Implements the service campaign dialogs and the functions that open them. TFormKampIEYaz edits
 * one campaign. A new service campaign runs its criteria as a query, shows the result and stores
 * it as the list, while a general one just saves its data. A stored campaign shows its criteria
 * read-only with its list and data panel. TFormKampIEBak browses, deletes or picks campaigns.
 * TFormKampSec offers the campaigns that fit a vehicle at reception. The three column tables drive
 * both grid headers and cell formatting through kieHucre, and the opener functions return the
 * chosen SNO, or -1 when the dialog is not accepted.
 */
#include "workshop/campaigns/forms/KampanyaForm.h"

#include "connection/DialogRunner.h"
#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "report/horLabelsr1.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "workshop/campaigns/KampanyaRapor.h"
#include "workshop/common/RowValues.h"
#include "workshop/vehicles/RecordIo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using rowvals::K;
using rowvals::num;
using rowvals::str;

// One grid column: the row key read for the cell and the header shown above it.
struct KieKolon {
    const char* ad;
    const char* baslik;
};

// Each table's order is the grid's column order, and kieHucre picks a format from each key name.
const KieKolon kKieListe[] = {{"CARI_KOD", "Cari Kodu"},   {"FIRMA_ADI", "Cari Adı"},   {"SASE_NO", "Şase No"},
                                 {"PLAKA", "Plaka"},          {"ARC_MODEL_ADI", "Model"},  {"ARC_MODEL_TRH", "Yılı"},
                                 {"TEL1", "Telefon"},         {"TEL3", "Cep Telefonu"},    {"ILI", "İli"},
                                 {"ISEMRINO", "İş Emri No"}};
const KieKolon kKieBak[] = {{"SNO", "SNo"},
                               {"ADI", "Kampanya Adı"},
                               {"MODEL", "Model"},
                               {"MODEL_YILI", "Yılı"},
                               {"GELMEBASTRH", "Servise Gelmediği B.Trh."},
                               {"GELMESONTRH", "Servise Gelmediği S.Trh"},
                               {"KAMPBASTRH", "Kmp.Baş.Trh"},
                               {"KAMPSONTRH", "Kmp.Bitiş Trh"},
                               {"ACIKLAMA", "Açıklama"},
                               {"TIP", "Tipi"},
                               {"ISK_YP", "YP.İsk"},
                               {"ISK_ISC", "İşç.İsk"}};
const KieKolon kKieSec[] = {{"SNO", "Kamp.S.No"},        {"TIP", "Tipi"},        {"ACIKLAMA", "Açıklama"},
                               {"KAMPSONTRH", "Kamp.Son.Trh"}, {"KAMPBASTRH", "Kamp.Baş.Trh"}, {"ISK_YP", "YP.İsk."},
                               {"ISK_ISC", "İşç.İsk."},     {"SASE_NO", "Şase No"}};

// Null values show empty. Names ending in TRH are dates, except ARC_MODEL_TRH, which is shown as
// plain text. SNO is shown with thousands grouping and no decimals, and ISK_ fields with two
// decimals (10 becomes 10 with two zero decimals). Anything else is trimmed text.
QString kieHucre(const QString& kolon, const QVariant& v)
{
    if (v.isNull())
        return {};
    if (kolon.endsWith(QLatin1String("TRH")) && kolon != QLatin1String("ARC_MODEL_TRH"))
        return rowvals::tarihMetni(v);
    if (kolon == QLatin1String("SNO"))
        return FormatMoney(v.toDouble(), QStringLiteral("#,#"));
    if (kolon.startsWith(QLatin1String("ISK_")))
        return FormatMoney(v.toDouble(), QStringLiteral(",0.00"));
    return v.toString().trimmed();
}

// N comes from the column table's array type, so the column count always matches the headers.
template <std::size_t N>
QTableWidget* kieTablo(QWidget* parent, const char* ad, const KieKolon (&k)[N])
{
    auto* g = new QTableWidget(0, int(N), parent);
    g->setObjectName(QLatin1String(ad));
    QStringList b;
    for (const KieKolon& c : k)
        b << QString::fromUtf8(c.baslik);
    g->setHorizontalHeaderLabels(b);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    return g;
}

// Each cell is formatted by its column key through kieHucre.
template <std::size_t N>
void kieDoldur(QTableWidget* g, const QList<QVariantMap>& rows, const KieKolon (&k)[N])
{
    // Rows read again come in the list's own order.
    SiralamayiBirak(g);
    g->setRowCount(int(rows.size()));

    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < int(N); ++c) {
            const QString kolon = QLatin1String(k[c].ad);
            g->setItem(r, c, new QTableWidgetItem(kieHucre(kolon, rows[r].value(kolon))));
        }
    g->resizeColumnsToContents();
}

QPushButton* kieDugme(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* kieAlan(QWidget* parent, const char* ad)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    return e;
}

// Date fields here may be left empty, which stores a null date.
TTarihEdit* kieTarihAlani(QWidget* parent, const char* ad)
{
    auto* e = new TTarihEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setBosOlabilir(true);
    return e;
}

QDate kieTarih(const QVariant& v) { return Query::toDate(v); }
// An empty field gives a null QVariant; a day gives its midnight timestamp.
QVariant kieTarihVerisi(const QDateEdit* e)
{
    const QDate d = static_cast<const TTarihEdit*>(e)->tarih();
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}
} // namespace

// ---------------------------------------------------------------------------
// The campaign form.

TFormKampIEYaz::TFormKampIEYaz(SessionContext& ctx, double sno, QWidget* parent) : KartDiyalogu(parent), m_ctx(ctx)
{
    // An SNO that reads nothing, such as the -1 from "Yeni", starts a new campaign from
    // KampIEYeni, and Yeni records which case applies.
    setObjectName(QStringLiteral("FormKampIEYaz"));
    setWindowTitle(QStringLiteral("Servise Gelmeyen Araçlara Göre Kampanya"));
    Kampanya = KampIEOku(ctx.Database1, sno);
    Yeni = Kampanya.isEmpty();
    if (Yeni)
        Kampanya = KampIEYeni(ctx.Database1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurKriterler());
    LblSayi = new QLabel(this);
    LblSayi->setObjectName(QStringLiteral("LblSayi"));
    lay->addWidget(LblSayi);
    Grid = kieTablo(this, "Grid", kKieListe);
    // Column 1 is the customer name, which takes the spare width.
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_rows, eskiSira); });
    lay->addWidget(Grid, 1);
    lay->addWidget(kurKampanyaPaneli());
    // The list is a query's result or stored by its own commands; the filter
    // and the output choice only show it.
    for (QWidget* w : std::initializer_list<QWidget*>{Grid, CbKatilimci, CbCikti})
        kayittanBagimsiz(w);
    // The Delete key works only while the grid has focus.
    auto* sil = new QShortcut(QKeySequence(Qt::Key_Delete), Grid);
    sil->setContext(Qt::WidgetShortcut);
    connect(sil, &QShortcut::activated, this, Guarded([this] { listeSatiriSil(); }));

    // A new campaign hides "Listeyi Sakla" until a query has run. tipDegisti then decides between
    // the data panel and the list for the current type.
    if (Yeni) {
        BtnListeSakla->hide();
        PnlKampanya->hide();
        tipDegisti();
    } else {
        kayitliGoster();
    }
    resize(1000, 680);
}

QWidget* TFormKampIEYaz::kurKriterler()
{
    PnlKriter = new QGroupBox(QStringLiteral("Sorgu Kriterleri"), this);
    PnlKriter->setObjectName(QStringLiteral("PnlKriter"));
    auto* h = new QHBoxLayout(PnlKriter);
    auto* f = new QFormLayout;
    EdSNO = kieAlan(PnlKriter, "EdSNO");
    EdSNO->setReadOnly(true);
    EdSNO->setText(QString::number(qint64(num(Kampanya, "SNO"))));
    f->addRow(QStringLiteral("Kamp.Sıra No"), EdSNO);
    CbModel = new QComboBox(PnlKriter);
    CbModel->setObjectName(QStringLiteral("CbModel"));
    // The empty first item means "any model": its data is "", so kriter gives an empty model and
    // panelden stores null.
    CbModel->addItem(QString(), QString());
    for (const QVariantMap& m : ReadRows(m_ctx.Database1, QStringLiteral("SELECT MODEL_KOD, MODEL_AD FROM MODELKOD ORDER BY MODEL_AD COLLATE TURKCE")))
        CbModel->addItem(str(m, "MODEL_AD").isEmpty() ? str(m, "MODEL_KOD") : str(m, "MODEL_AD"), str(m, "MODEL_KOD"));
    KayitliKoduGoster(CbModel, str(Kampanya, "MODEL"));
    // Backspace clears the model.
    auto* temizle = new QShortcut(QKeySequence(Qt::Key_Backspace), CbModel);
    temizle->setContext(Qt::WidgetShortcut);
    // Backspace selects the empty first item.
    connect(temizle, &QShortcut::activated, CbModel, [this] { CbModel->setCurrentIndex(0); }); // unguarded: ui only
    f->addRow(QStringLiteral("Modeli"), CbModel);
    auto* yillar = new QHBoxLayout;
    EdYil = kieAlan(PnlKriter, "EdYil");
    EdYil2 = kieAlan(PnlKriter, "EdYil2");
    for (QLineEdit* e : {EdYil, EdYil2})
        e->setMaximumWidth(70);
    // Years are shown only when positive, so a missing or zero year leaves the field empty.
    if (num(Kampanya, "MODEL_YILI") > 0)
        EdYil->setText(QString::number(Kampanya.value(K("MODEL_YILI")).toInt()));
    if (num(Kampanya, "MODEL_YILI2") > 0)
        EdYil2->setText(QString::number(Kampanya.value(K("MODEL_YILI2")).toInt()));
    yillar->addWidget(EdYil);
    yillar->addWidget(EdYil2);
    yillar->addStretch();
    f->addRow(QStringLiteral("Model Yılı"), yillar);
    CbTip = new QComboBox(PnlKriter);
    CbTip->setObjectName(QStringLiteral("CbTip"));
    // The item data is the TIP code stored with the campaign: G for general, S for vehicles not
    // serviced.
    CbTip->addItem(QStringLiteral("Genel"), K("G"));
    CbTip->addItem(QStringLiteral("Servise Gelmeyenler"), K("S"));
    KayitliKoduGoster(CbTip, str(Kampanya, "TIP"));
    f->addRow(QStringLiteral("Kampanya Tipi"), CbTip);
    auto* tarihler = new QHBoxLayout;
    EdGelmeBas = kieTarihAlani(PnlKriter, "EdGelmeBas");
    EdGelmeSon = kieTarihAlani(PnlKriter, "EdGelmeSon");
    static_cast<TTarihEdit*>(EdGelmeBas)->setTarih(kieTarih(Kampanya.value(K("GELMEBASTRH"))));
    static_cast<TTarihEdit*>(EdGelmeSon)->setTarih(kieTarih(Kampanya.value(K("GELMESONTRH"))));
    tarihler->addWidget(EdGelmeBas);
    tarihler->addWidget(EdGelmeSon);
    tarihler->addStretch();
    f->addRow(QStringLiteral("Servise Gelmediği Tarih Aralığı"), tarihler);
    h->addLayout(f);

    PnlCariGrup = new QGroupBox(QStringLiteral("Cari Grubu"), PnlKriter);
    PnlCariGrup->setObjectName(QStringLiteral("PnlCariGrup"));
    auto* g = new QVBoxLayout(PnlCariGrup);
    RgCariGrup = new QButtonGroup(PnlCariGrup);
    int i = 0;
    // Each radio button's id is its index in KampanyaCariGruplari(), which kriter uses to look up
    // the group's letter.
    for (const CariGrupSecenegi& s : KampanyaCariGruplari()) {
        auto* r = new QRadioButton(QString::fromUtf8(s.baslik), PnlCariGrup);
        r->setObjectName(QStringLiteral("RbCariGrup%1").arg(i));
        RgCariGrup->addButton(r, i++);
        g->addWidget(r);
    }
    // Id 0 is checked first, and kriter treats id 0 as no group filter.
    RgCariGrup->button(0)->setChecked(true);
    h->addWidget(PnlCariGrup);

    auto* d = new QVBoxLayout;
    BtnSorgu = kieDugme(PnlKriter, "BtnSorgu", QStringLiteral("Sorguya Göre Yeni Listeyi Aç"));
    BtnListeSakla = kieDugme(PnlKriter, "BtnListeSakla", QStringLiteral("Listeyi Sakla"));
    BtnExcelSase = kieDugme(PnlKriter, "BtnExcelSase", QStringLiteral("&Excelden Şase Al"));
    for (QPushButton* b : {BtnSorgu, BtnListeSakla, BtnExcelSase})
        d->addWidget(b);
    d->addStretch();
    h->addLayout(d);
    connect(CbTip, &QComboBox::currentIndexChanged, this, Guarded([this] { tipDegisti(); }));
    connect(BtnSorgu, &QPushButton::clicked, this, Guarded([this] { BtnSorguClick(); }));
    connect(BtnListeSakla, &QPushButton::clicked, this, Guarded([this] { BtnListeSaklaClick(); }));
    connect(BtnExcelSase, &QPushButton::clicked, this, Guarded([this] { BtnExcelSaseClick(); }));
    return PnlKriter;
}

QWidget* TFormKampIEYaz::kurKampanyaPaneli()
{
    PnlKampanya = new QGroupBox(QStringLiteral("Kampanya Bilgileri"), this);
    PnlKampanya->setObjectName(QStringLiteral("PnlKampanya"));
    auto* h = new QHBoxLayout(PnlKampanya);
    auto* f = new QFormLayout;
    EdAdi = kieAlan(PnlKampanya, "EdAdi");
    // Field lengths bound the typed name, description and warning text.
    EdAdi->setMaxLength(25);
    EdAdi->setText(str(Kampanya, "ADI"));
    f->addRow(QStringLiteral("Kampanya Adı"), EdAdi);
    EdKampBas = kieTarihAlani(PnlKampanya, "EdKampBas");
    EdKampSon = kieTarihAlani(PnlKampanya, "EdKampSon");
    static_cast<TTarihEdit*>(EdKampBas)->setTarih(kieTarih(Kampanya.value(K("KAMPBASTRH"))));
    static_cast<TTarihEdit*>(EdKampSon)->setTarih(kieTarih(Kampanya.value(K("KAMPSONTRH"))));
    f->addRow(QStringLiteral("Kampanya Başlangıç Tarihi"), EdKampBas);
    f->addRow(QStringLiteral("Kampanya Bitiş Tarihi"), EdKampSon);
    EdAciklama = kieAlan(PnlKampanya, "EdAciklama");
    EdAciklama->setMaxLength(65);
    EdAciklama->setText(str(Kampanya, "ACIKLAMA"));
    EdAciklama->setCursorPosition(0);
    EdAciklama->setMinimumWidth(320);
    f->addRow(QStringLiteral("Açıklama"), EdAciklama);
    h->addLayout(f, 1);
    auto* f2 = new QFormLayout;
    EdIskYp = kieAlan(PnlKampanya, "EdIskYp");
    EdIskIsc = kieAlan(PnlKampanya, "EdIskIsc");
    // SayiGoster is given both the value and its two-decimal text.
    SayiGoster(EdIskYp, num(Kampanya, "ISK_YP"), FormatMoney(num(Kampanya, "ISK_YP"), QStringLiteral("0.00")));
    SayiGoster(EdIskIsc, num(Kampanya, "ISK_ISC"), FormatMoney(num(Kampanya, "ISK_ISC"), QStringLiteral("0.00")));
    f2->addRow(QStringLiteral("Parça İskontosu"), EdIskYp);
    f2->addRow(QStringLiteral("İşçilik İskontosu"), EdIskIsc);
    EdUyari = kieAlan(PnlKampanya, "EdUyari");
    EdUyari->setMaxLength(255);
    EdUyari->setText(str(Kampanya, "UYARI"));
    EdUyari->setCursorPosition(0);
    EdUyari->setMinimumWidth(320);
    f2->addRow(QStringLiteral("Uyarı"), EdUyari);
    CbDetayli = new QCheckBox(QStringLiteral("Şase Bazında"), PnlKampanya);
    CbDetayli->setObjectName(QStringLiteral("CbDetayli"));
    // DETAYLI 1 means checked; any other value leaves the box clear.
    CbDetayli->setChecked(Kampanya.value(K("DETAYLI")).toInt() == 1);
    f2->addRow(QString(), CbDetayli);
    h->addLayout(f2, 1);
    auto* d = new QGridLayout;
    BtnKaydet = kieDugme(PnlKampanya, "BtnKaydet", QStringLiteral("&Kaydet"));
    BtnVazgec = kieDugme(PnlKampanya, "BtnVazgec", QStringLiteral("&Vazgeç"));
    CbKatilimci = new QCheckBox(QStringLiteral("Sadece Katılımcı Müşterileri Göster"), PnlKampanya);
    CbKatilimci->setObjectName(QStringLiteral("CbKatilimci"));
    BtnEtiket = kieDugme(PnlKampanya, "BtnEtiket", QStringLiteral("Adr.Etiketi"));
    CbCikti = new QComboBox(PnlKampanya);
    CbCikti->setObjectName(QStringLiteral("CbCikti"));
    // The chosen text is what BtnYazdirClick passes to RaporCikti as the output kind.
    CbCikti->addItems({report::OutputPreview, report::OutputWord, report::OutputExcel, report::OutputText});
    BtnYazdir = kieDugme(PnlKampanya, "BtnYazdir", QStringLiteral("Listeyi Yazdır"));
    BtnGridExcel = kieDugme(PnlKampanya, "BtnGridExcel", QStringLiteral("Excel"));
    d->addWidget(BtnKaydet, 0, 0);
    d->addWidget(BtnVazgec, 0, 1);
    d->addWidget(CbKatilimci, 1, 0, 1, 2);
    d->addWidget(BtnEtiket, 2, 0);
    d->addWidget(BtnGridExcel, 2, 1);
    d->addWidget(CbCikti, 3, 0);
    d->addWidget(BtnYazdir, 3, 1);
    h->addLayout(d);
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded([this] { BtnKaydetClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Re-reads the campaign's stored list with or without the participating-customers filter.
    connect(CbKatilimci, &QCheckBox::toggled, this, Guarded([this] {
                listeGoster(KampIEAraclari(m_ctx.Database1, num(Kampanya, "SNO"), CbKatilimci->isChecked()));
            }));
    connect(BtnEtiket, &QPushButton::clicked, this, Guarded([this] { BtnEtiketClick(); }));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded([this] { BtnYazdirClick(); }));
    // Exports the grid as shown to Excel.
    connect(BtnGridExcel, &QPushButton::clicked, this, Guarded([this] { GridExport(K("E"), Grid, true); }));
    return PnlKampanya;
}

// Only a new campaign switches layout with its type; kayitliGoster fixes the layout of a stored
// one.
void TFormKampIEYaz::tipDegisti()
{
    if (!Yeni)
        return;
    // A general campaign has no list: its data is typed at once.
    const bool genel = CbTip->currentData().toString() == QLatin1String("G");
    PnlKampanya->setVisible(genel);
    Grid->setVisible(!genel);
    LblSayi->setVisible(!genel);
}

// A stored campaign's criteria are shown but cannot be edited or run again, and the date range and
// customer group are hidden. For a centre campaign the user is warned and the data panel, list and
// import are disabled.
void TFormKampIEYaz::kayitliGoster()
{
    for (QWidget* w : std::initializer_list<QWidget*>{BtnSorgu, BtnListeSakla, PnlCariGrup, EdGelmeBas, EdGelmeSon})
        w->hide();
    PnlKriter->setEnabled(false);
    PnlKampanya->show();
    Grid->show();
    LblSayi->show();
    listeGoster(KampIEAraclari(m_ctx.Database1, num(Kampanya, "SNO"), CbKatilimci->isChecked()));
    if (KampanyaMerkezden(Kampanya)) {
        ShowWarning(MerkezKampanyaMesaji());
        PnlKampanya->setEnabled(false);
        Grid->setEnabled(false);
        BtnExcelSase->setEnabled(false);
    }
}

// Clears m_sorgu, so a list shown here that did not come straight from a query (a re-read, or the
// participants filter) cannot be stored as a query's list. BtnSorguClick sets m_sorgu again after
// calling this.
void TFormKampIEYaz::listeGoster(const QList<QVariantMap>& rows)
{
    m_rows = rows;
    m_sorgu.reset();
    kieDoldur(Grid, m_rows, kKieListe);
    // The count is shown with thousands grouping.
    LblSayi->setText(QStringLiteral("Listedeki Kayıt Sayısı : ") + FormatMoney(double(m_rows.size()), QStringLiteral("#,#")));
}

// Collects the criteria fields. A year that is not a number gives 0, which later counts as no
// year. Customer group 0 gives an empty group, and any other id gives that option's letter.
KampanyaKriteri TFormKampIEYaz::kriter() const
{
    KampanyaKriteri k;
    k.model = CbModel->currentData().toString();
    k.yil = EdYil->text().trimmed().toInt();
    k.yil2 = EdYil2->text().trimmed().toInt();
    const int grup = RgCariGrup->checkedId();
    k.cariGrup = grup > 0 ? QString::fromLatin1(KampanyaCariGruplari().at(grup).harf) : QString();
    k.gelmeBas = static_cast<TTarihEdit*>(EdGelmeBas)->tarih();
    k.gelmeSon = static_cast<TTarihEdit*>(EdGelmeSon)->tarih();
    return k;
}

void TFormKampIEYaz::BtnSorguClick()
{
    // Only the two year fields are checked here; the discount fields matter only when saving.
    if (!SayiAlanlariGecerli({}, {EdYil, EdYil2}))
        return;
    const KampanyaKriteri k = kriter();
    listeGoster(KampanyaAracListesi(m_ctx.Database1, k));
    // "Listeyi Sakla" keeps the list shown: the criteria of this query.
    m_sorgu = k;
    BtnListeSakla->show();
}

// Starts from the loaded campaign and writes the panel's values over it. A new campaign also takes
// its criteria from the last query, or from the current fields when no query has run, as for a
// general campaign.
QVariantMap TFormKampIEYaz::panelden() const
{
    QVariantMap k = Kampanya;
    k[K("TIP")] = CbTip->currentData().toString();
    k[K("ADI")] = EdAdi->text().trimmed();
    // A date still showing its stored day keeps the stored date and time.
    for (const auto& [ad, e] : {std::pair{"KAMPBASTRH", EdKampBas}, std::pair{"KAMPSONTRH", EdKampSon}}) {
        const QVariant v = kieTarihVerisi(e);
        if (!v.isValid() || Query::toDate(v) != kieTarih(Kampanya.value(K(ad))))
            k[K(ad)] = v;
    }
    k[K("ACIKLAMA")] = EdAciklama->text().trimmed();
    k[K("ISK_YP")] = SayiDegeri(EdIskYp);
    k[K("ISK_ISC")] = SayiDegeri(EdIskIsc);
    k[K("UYARI")] = EdUyari->text().trimmed();
    k[K("DETAYLI")] = CbDetayli->isChecked() ? 1 : 0;
    if (Yeni) {
        // A general campaign never runs a query, so its criteria come from the fields as they
        // stand.
        const KampanyaKriteri kr = m_sorgu.value_or(kriter());
        const auto tarih = [](const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
        k[K("MODEL")] = kr.model.isEmpty() ? QVariant() : QVariant(kr.model);
        k[K("MODEL_YILI")] = kr.yil > 0 ? QVariant(kr.yil) : QVariant();
        k[K("MODEL_YILI2")] = kr.yil2 > 0 ? QVariant(kr.yil2) : QVariant();
        k[K("GELMEBASTRH")] = tarih(kr.gelmeBas);
        k[K("GELMESONTRH")] = tarih(kr.gelmeSon);
    }
    return k;
}

void TFormKampIEYaz::BtnListeSaklaClick()
{
    if (!SayiAlanlariGecerli({EdIskYp, EdIskIsc}, {EdYil, EdYil2}))
        return;
    // Storing needs a non-empty list that came from a query, and a Yes answer.
    if (m_rows.isEmpty() || !m_sorgu || !AskYesNo(QStringLiteral("Liste Saklansın mı?")))
        return;
    const QVariantMap k = panelden();
    // A result of 0 stops here, leaving the form as it was.
    if (KampanyaListeSakla(m_ctx.Database1, k, *m_sorgu) == 0)
        return;
    // The stored campaign is read back by the number panelden carried over from Kampanya, the one
    // EdSNO shows, and the form switches to its stored view.
    Kampanya = KampIEOku(m_ctx.Database1, num(k, "SNO"));
    Yeni = false;
    kayitliGoster();
    kaydedildi();
}

void TFormKampIEYaz::BtnExcelSaseClick()
{
    if (!SayiAlanlariGecerli({EdIskYp, EdIskIsc}, {EdYil, EdYil2}))
        return;
    const QString yol = Messages().askOpenFile(QStringLiteral("&Excelden Şase Al"), QStringLiteral("Excel (*.xls *.xlsx)"));
    if (yol.isEmpty())
        return;
    // The data is collected before the import and captured by reference. The background job
    // finishes inside ExceldenSaseAl, while the map still exists.
    const QVariantMap kampanya = panelden();
    if (!ExceldenSaseAl(this, m_ctx.Database1, yol,
                        [&kampanya](const Db& own, const QStringList& saseler, IsIzleyici& iz) {
                            KampIEExcelSase(own, kampanya, saseler, &iz);
                        }))
        return;
    ShowInfo(QStringLiteral("Aktarım tamamlandı"));
    // Read back by SNO, so a new campaign becomes a stored one once its chassis are in.
    Kampanya = KampIEOku(m_ctx.Database1, num(Kampanya, "SNO"));
    Yeni = false;
    kayitliGoster();
    kaydedildi();
}

void TFormKampIEYaz::BtnKaydetClick()
{
    if (!SayiAlanlariGecerli({EdIskYp, EdIskIsc}, {EdYil, EdYil2}))
        return;
    QVariantMap k = panelden();
    // Kampanya takes the saved map before the dialog closes.
    KampIEKaydet(m_ctx.Database1, k);
    Kampanya = k;
    accept();
}

void TFormKampIEYaz::listeSatiriSil()
{
    const int r = Grid->currentRow();
    // A centre campaign's list stays as it came.
    if (r < 0 || r >= m_rows.size() || Yeni || KampanyaMerkezden(Kampanya))
        return;
    if (!AskYesNo(QStringLiteral("Kayıt Silinsin mi?"), MsgNo))
        return;
    KampIEAracSil(m_ctx.Database1, num(Kampanya, "SNO"), str(m_rows[r], "SASE_NO"));
    // The list is read again with the current participants filter.
    listeGoster(KampIEAraclari(m_ctx.Database1, num(Kampanya, "SNO"), CbKatilimci->isChecked()));
}

void TFormKampIEYaz::BtnEtiketClick()
{
    // The labels use the same flattened source as the printed list, over the rows as shown.
    report::AdresEtiketDokum(m_ctx.Database1, KampanyaListeKaynagi(m_rows), this);
}

void TFormKampIEYaz::BtnYazdirClick()
{
    // The heading uses panelden, so it shows the typed name and dates even before they are saved.
    report::Report rep = KampanyaListeRaporu(panelden(), m_rows);
    report::RaporCikti(m_ctx.Database1, rep, QString(), CbCikti->currentText());
}

// ---------------------------------------------------------------------------
// The browser.

TFormKampIEBak::TFormKampIEBak(SessionContext& ctx, bool secim, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_secim(secim)
{
    setObjectName(QStringLiteral("FormKampIEBak"));
    setWindowTitle(QStringLiteral("Servise Gelmeyen Araçlara Göre Kampanya"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    EdNo = kieAlan(this, "EdNo");
    EdAdi = kieAlan(this, "EdAdi");
    CbSira = new QComboBox(this);
    CbSira->setObjectName(QStringLiteral("CbSira"));
    // The item data is the KampIESirasi value passed to KampIEListesi.
    CbSira->addItem(QStringLiteral("Adı"), int(KampIESirasi::Adi));
    CbSira->addItem(QStringLiteral("No"), int(KampIESirasi::No));
    CbSira->addItem(QStringLiteral("Başlangıç Tarihi"), int(KampIESirasi::Baslangic));
    const auto etiket = [&](const QString& metin, QLineEdit* alan) {
        auto* l = new QLabel(metin, this);
        l->setBuddy(alan);
        ust->addWidget(l);
    };
    etiket(QStringLiteral("&Kamp.No"), EdNo);
    ust->addWidget(EdNo);
    etiket(QStringLiteral("Kampanya &Adı"), EdAdi);
    ust->addWidget(EdAdi, 1);
    ust->addWidget(new QLabel(QStringLiteral("Sıralama Değiş"), this));
    ust->addWidget(CbSira);
    lay->addLayout(ust);
    Grid = kieTablo(this, "Grid", kKieBak);
    // Column 8 is the description, which takes the spare width.
    Grid->horizontalHeader()->setSectionResizeMode(8, QHeaderView::Stretch);
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_rows, eskiSira); });
    lay->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    BtnYeni = kieDugme(this, "BtnYeni", QStringLiteral("Yeni Sorgu / Kampanya"));
    BtnDuzenle = kieDugme(this, "BtnDuzenle", QStringLiteral("&Düzenle"));
    BtnSil = kieDugme(this, "BtnSil", QStringLiteral("&Sil"));
    BtnSec = kieDugme(this, "BtnSec", QStringLiteral("Seç"));
    BtnKapat = kieDugme(this, "BtnKapat", QStringLiteral("Kapat"));
    for (QPushButton* b : {BtnYeni, BtnDuzenle, BtnSil})
        alt->addWidget(b);
    alt->addStretch();
    alt->addWidget(BtnSec);
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);
    // "Seç" is shown only in selection mode, where a double-click or Enter picks the row instead
    // of opening it for editing.
    BtnSec->setVisible(m_secim);
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] { BtnYeniClick(); }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { BtnDuzenleClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] { BtnSecClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(CbSira, &QComboBox::currentIndexChanged, this, Guarded([this] { listele(); }));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                if (m_secim)
                    BtnSecClick();
                else
                    BtnDuzenleClick();
            }));
    EnterIleCiftTikla(Grid);
    // Enter in either search field selects the first row that starts with the typed text.
    connect(EdNo, &QLineEdit::returnPressed, this, Guarded([this] { bul(K("SNO"), EdNo->text()); }));
    connect(EdAdi, &QLineEdit::returnPressed, this, Guarded([this] { bul(K("ADI"), EdAdi->text()); }));
    listele();
    resize(1100, 560);
}

// Re-reads in the chosen order and stays on the previously selected SNO if it is still listed,
// otherwise goes to the first row. With an empty list, the edit, delete and pick buttons are
// disabled.
void TFormKampIEBak::listele()
{
    const int r = satir();
    const double eski = r >= 0 ? num(m_rows[r], "SNO") : -1;
    m_rows = KampIEListesi(m_ctx.Database1, static_cast<KampIESirasi>(CbSira->currentData().toInt()));
    kieDoldur(Grid, m_rows, kKieBak);
    int git = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (num(m_rows[i], "SNO") == eski)
            git = i;
    if (git >= 0)
        Grid->selectRow(git);
    for (QPushButton* b : {BtnDuzenle, BtnSil, BtnSec})
        b->setEnabled(!m_rows.isEmpty());
}

// Each later return to this window reads the list again, so changes made meanwhile in other
// windows show up.
void TFormKampIEBak::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // The first activation follows the opening, which has just read the list.
    if (m_etkinOldu)
        Guard([this] { listele(); });
    m_etkinOldu = true;
}

int TFormKampIEBak::satir() const
{
    const int r = Grid->currentRow();
    return r >= 0 && r < m_rows.size() ? r : -1;
}

// Selects the first row, in the order shown, whose value starts with the text, comparing both in
// Turkish uppercase. SNO is compared as integer text, so "12" can match 12, 120 or 1234, whichever
// comes first. Returns whether a row was found.
bool TFormKampIEBak::bul(const QString& kolon, const QString& metin)
{
    const QString aranan = Dialect::turkishUpper(metin.trimmed());
    if (aranan.isEmpty())
        return false;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariant v = m_rows[i].value(kolon);
        const QString t = kolon == QLatin1String("SNO") ? QString::number(qint64(v.toDouble())) : v.toString();
        if (Dialect::turkishUpper(t.trimmed()).startsWith(aranan)) {
            Grid->selectRow(i);
            return true;
        }
    }
    return false;
}

void TFormKampIEBak::BtnYeniClick()
{
    // -1 opens the edit form for a new campaign; the list is read again after it closes.
    KampanyaGoster(m_ctx, -1, this);
    listele();
}

void TFormKampIEBak::BtnDuzenleClick()
{
    const int r = satir();
    if (r < 0)
        return;
    KampanyaGoster(m_ctx, num(m_rows[r], "SNO"), this);
    listele();
}

void TFormKampIEBak::BtnSilClick()
{
    const int r = satir();
    if (r < 0 || !AskYesNo(QStringLiteral("Kayıt Silinsin mi?"), MsgNo))
        return;
    // The campaign is deleted by its SNO after a Yes, whose default is No.
    KampIESil(m_ctx.Database1, num(m_rows[r], "SNO"));
    listele();
}

void TFormKampIEBak::BtnSecClick()
{
    const int r = satir();
    if (r < 0)
        return;
    // The SNO is kept in SEC for KampanyaListeSec to return.
    SEC = num(m_rows[r], "SNO");
    accept();
}

// ---------------------------------------------------------------------------
// The picker at reception.

TFormKampSec::TFormKampSec(SessionContext& ctx, const QString& sase, const QString& model, int yil, const QDate& tarih,
                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormKampSec"));
    setWindowTitle(QStringLiteral("Servis İş Emrine Göre Hazırlanmış Kampanya Seç"));
    auto* lay = new QVBoxLayout(this);
    Grid = kieTablo(this, "Grid", kKieSec);
    Grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_rows, eskiSira); });
    lay->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    BtnSec = kieDugme(this, "BtnSec", QStringLiteral("&Seç"));
    BtnIptal = kieDugme(this, "BtnIptal", QStringLiteral("İ&ptal"));
    alt->addStretch();
    alt->addWidget(BtnSec);
    alt->addWidget(BtnIptal);
    lay->addLayout(alt);
    // The campaigns on offer come from KampanyaSecListesi for this chassis, model, model year and
    // date. The first one is preselected, and "Seç" is disabled when there are none.
    m_rows = KampanyaSecListesi(ctx.Database1, sase, model, yil, tarih);
    kieDoldur(Grid, m_rows, kKieSec);
    if (!m_rows.isEmpty())
        Grid->selectRow(0);
    BtnSec->setEnabled(!m_rows.isEmpty());
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] { BtnSecClick(); }));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { BtnSecClick(); }));
    EnterIleCiftTikla(Grid);
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(900, 400);
}

void TFormKampSec::BtnSecClick()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    // Any campaign warning is shown to the user before the choice is accepted.
    if (!str(m_rows[r], "UYARI").isEmpty())
        ShowInfo(str(m_rows[r], "UYARI"));
    SEC = num(m_rows[r], "SNO");
    accept();
}

// ---------------------------------------------------------------------------

void KampanyaGoster(SessionContext& ctx, double sno, QWidget* owner)
{
    // The dialog is built on the stack and closes with the call.
    TFormKampIEYaz f(ctx, sno, owner);
    RunModal(f);
}

void KampanyaBak(SessionContext& ctx, QWidget* owner)
{
    TFormKampIEBak f(ctx, false, owner);
    RunModal(f);
}

// Mode 1 opens the browser in selection mode. Returns the picked SNO when accepted, otherwise -1.
double KampanyaListeSec(SessionContext& ctx, int mode, QWidget* owner)
{
    TFormKampIEBak f(ctx, mode == 1, owner);
    return RunModal(f) == QDialog::Accepted ? f.SEC : -1;
}

// Returns the picked campaign's SNO, or -1 when the picker is cancelled.
double KampanyaSec(SessionContext& ctx, const QString& sase, const QString& model, int yil, const QDate& tarih,
                   QWidget* owner)
{
    TFormKampSec f(ctx, sase, model, yil, tarih, owner);
    return RunModal(f) == QDialog::Accepted ? f.SEC : -1;
}

} // namespace tornaly::workshop
