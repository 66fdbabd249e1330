/*
 * Builds two Qt dialogs for labour operations: a card that edits one operation for one labour
 * model, and a list that searches, picks, edits and deletes them. FrtSec runs the list. Its "Yeni"
 * and "Düzenle" buttons call FrtKarti, which runs the card modally and hands back the saved code
 * and model in Sonuc (KodStr, IlkStr) for the list's search fields. The card keeps the record in
 * m_row, fills one editor per column from it, and copies edited text back before FrtKaydet writes
 * it. Its parts grid is written row by row at once through TarizparYaz and TarizparSil and then
 * reread by parcalariOku, with m_parcaOkunuyor keeping that reread from triggering writes.
 */
#include "workshop/common/RowValues.h"
#include "controls/KolonUzunlugu.h"
#include "controls/MuhKodAlani.h"
#include "controls/YatayKaydirma.h"
#include "connection/DialogRunner.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "controls/SatirKolonlari.h"

#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "workshop/common/IsEmriSatirlari.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "stock/cards/StokBr.h"
#include "stock/labour/ParcayaGoreAriza.h"
#include "workshop/labour/Frt.h"
#include "workshop/labour/Tarizpar.h"

#include <QScrollBar>
#include <QScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Accepts a typed code of at most `uzunluk` characters, or the beginning of
// one of the drop-down's captions.
class KodVeyaBaslik : public QValidator {
public:
    // The validator is parented to the combo box it checks; a length of zero or less means the
    // column size is unknown and no limit applies.
    KodVeyaBaslik(QComboBox* kutu, int uzunluk) : QValidator(kutu), m_kutu(kutu), m_uzunluk(uzunluk) {}
    State validate(QString& metin, int&) const override
    {
        // Text within the column length always passes. For example, with a length of 4, "ZZ"
        // passes, while "AB12 -" passes only if some caption starts with it.
        if (m_uzunluk <= 0 || metin.size() <= m_uzunluk)
            return Acceptable;
        // Longer text passes only as the start of a caption, so a caption can still be typed one
        // character at a time, each prefix being checked in turn.
        for (int i = 0; i < m_kutu->count(); ++i)
            if (m_kutu->itemText(i).startsWith(metin))
                return Acceptable;
        // Invalid makes the line edit refuse the keystroke that produced this text.
        return Invalid;
    }

private:
    QComboBox* m_kutu;
    int m_uzunluk;
};

} // namespace


namespace tornaly::workshop {

namespace {
using rowvals::K;
// Type letter and caption pairs; an entry's index is its radio button id, and Ara uses the same
// table to turn a letter into its caption, so order matters.
const char* const kTurler[][2] = {{"K", "Kaporta"}, {"B", "Boya"}, {"M", "Mekanik"}, {"H", "Hizmet-Masraf"}, {"D", "Diğer"}};
// Columns whose text is parsed as a number on save and shown formatted; every other field is
// stored as trimmed text.
bool sayiAlan(const QString& c)
{
    return c == QLatin1String("FRT_ZAMAN") || c == QLatin1String("BIRIM_FIYAT_TL")
           || c == QLatin1String("BIRIM_FIYAT_DVZ") || c == QLatin1String("KDV");
}
} // namespace

TFormFRTSakla::TFormFRTSakla(SessionContext& ctx, const QString& kod, const QString& model, bool yeni, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_yeni(yeni), m_eskiKod(kod), m_eskiModel(model)
{
    setObjectName(QStringLiteral("FormFRTSakla"));
    setWindowTitle(QStringLiteral("RTT TANIM KARTI"));
    // m_row is the working record: either a fresh one, or the stored one read by code and model.
    m_row = yeni ? YeniFrtSatiri() : FrtOku(ctx.Database1, kod, model);
    auto* lay = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("RTT - Repair Time Table\n(İşçilik Süre Tablosu)"), this);
    baslik->setStyleSheet(QStringLiteral("font-weight: bold"));
    lay->addWidget(baslik);
    auto* form = new QFormLayout;
    CbModel = new QComboBox(this);
    CbModel->setObjectName(QStringLiteral("MODEL_KODU"));
    CbModel->setEditable(true);
    // Enter keeps a typed code in the box; it adds no item to the list.
    CbModel->setInsertPolicy(QComboBox::NoInsert);
    {
        // Each item's text is "code - name" and its data is the bare code; kutudakiModel relies on
        // this pair to turn a picked caption into a code.
        Query q(ctx.Database1, QStringLiteral("SELECT ISCILIK_KOD, MODEL_AD FROM MODELKOD ORDER BY ISCILIK_KOD"));
        q.exec();
        while (q.next())
            CbModel->addItem(q.str(K("ISCILIK_KOD")) + QStringLiteral(" - ") + q.str(K("MODEL_AD")), q.str(K("ISCILIK_KOD")));
    }
    // A stored model missing from the list gives -1, which clears the selection, so the raw code
    // is then written as the edit text.
    const int mi = CbModel->findData(m_row.value(K("MODEL_KODU")).toString());
    CbModel->setCurrentIndex(mi);
    if (mi < 0)
        CbModel->setEditText(m_row.value(K("MODEL_KODU")).toString());
    // A code typed here takes no more than its column; the beginning of a
    // caption of the list ("code - name") is let through, and the save takes
    // a whole caption for its code and refuses other text too long.
    CbModel->lineEdit()->setValidator(new KodVeyaBaslik(CbModel, ctx.Database1.columnSize(QStringLiteral("FRT"), QStringLiteral("MODEL_KODU"))));
    form->addRow(QStringLiteral("Segment İşçilik Kodu"), CbModel);
    // Column and caption pairs; each becomes a QLineEdit named after its column and kept in
    // Alanlar, which the save loop walks.
    const std::pair<const char*, const char*> alanlar[] = {
        {"FRT_KODU", "İşçilik Kodu"}, {"FRT_ADI", "İşçilik Adı TR"}, {"FRT_ING_ADI", "İşçilik Adı ING"},
        {"FRT_GRP_KODU", "İşçilik Grup Kodu"}, {"ALT_GRUP", "Alt Grup"}, {"FRT_ZAMAN", "İşçilik Süresi"},
        {"BIRIM_FIYAT_TL", "Birim Fiyatı"}, {"BIRIM_FIYAT_DVZ", "Döviz Birim Fiyatı"}, {"DOVIZ_KODU", "Döviz Kodu"},
        {"KDV", "KDV %"}, {"ALTER_KOD", "Alternatif Kod"}, {"PREW_KOD1", "Önceki İşçilik 1"},
        {"ACIKLAMA1", "Açıklama 1"}, {"ACIKLAMA2", "Açıklama 2"}, {"ACIKLAMA3", "Açıklama 3"}};
    for (auto [c, cap] : alanlar) {
        auto* e = new QLineEdit(this);
        e->setObjectName(K(c));
        const QVariant v = m_row.value(K(c));
        // Numbers are shown with at most four decimals, so the text can be rounded; a null number
        // shows empty. m_gosterilen later detects such untouched text.
        e->setText(sayiAlan(K(c)) && !v.isNull() ? FormatMoney(v.toDouble(), QStringLiteral("0.####")) : v.toString());
        KolonaSigdir(e, ctx.Database1, QStringLiteral("FRT"), K(c));
        Alanlar.insert(K(c), e);
        form->addRow(QString::fromUtf8(cap), e);
    }
    auto* ust = new QHBoxLayout;
    ust->addLayout(form, 1);
    ust->addWidget(kurMuhKodlari(), 1, Qt::AlignTop);
    // The fields scroll where the screen is lower than they are.
    auto* ustAlan = new QWidget;
    ustAlan->setLayout(ust);
    QScrollArea* kaydirma = DikeyKaydirma(ustAlan, this);
    // The minimum width adds the vertical scroll bar's width to the content width, so the fields
    // still fit when that bar appears.
    kaydirma->setMinimumWidth(ustAlan->minimumSizeHint().width() + kaydirma->verticalScrollBar()->sizeHint().width());
    lay->addWidget(kaydirma, 1);
    auto* tur = new QGroupBox(QStringLiteral(" Tür "), this);
    auto* tl = new QHBoxLayout(tur);
    RgTur = new QButtonGroup(this);
    // Five is the number of rows in kTurler.
    for (int i = 0; i < 5; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(kTurler[i][1]), tur);
        rb->setObjectName(QStringLiteral("RbTur") + K(kTurler[i][0]));
        // Only the button whose letter equals KBMY is checked; a KBMY value with no matching
        // letter leaves every button unchecked.
        rb->setChecked(m_row.value(K("KBMY")).toString() == K(kTurler[i][0]));
        RgTur->addButton(rb, i);
        tl->addWidget(rb);
    }
    // FrtTurSec adjusts m_row for the chosen type. When it leaves the general model code, the box
    // is made to show that code as well, because the save reads the model from the box and not
    // from m_row.
    connect(RgTur, &QButtonGroup::idClicked, this, Guarded([this](int id) {
        FrtTurSec(m_row, K(kTurler[id][0]));
        if (m_row.value(K("MODEL_KODU")).toString() == GenelModel()) {
            const int i = CbModel->findData(GenelModel());
            if (i >= 0)
                CbModel->setCurrentIndex(i);
            else
                CbModel->setEditText(GenelModel());
        }
    }));
    lay->addWidget(tur);
    // This must run after CbModel and RgTur exist, because it may disable both.
    kurAktiflik(lay);
    lay->addWidget(new QLabel(QStringLiteral("İşçilikte Kullanılabilecek Parçalar"), this));
    // The columns are part code, group and vehicle type; the vehicle type is made read only as
    // rows are loaded.
    GridParca = new QTableWidget(0, 3, this);
    GridParca->setObjectName(QStringLiteral("GridParca"));
    // "Parça Ekle" stores each part at once.
    kayittanBagimsiz(GridParca);
    GridParca->setHorizontalHeaderLabels({QStringLiteral("Parça Kodu"), QStringLiteral("Grup"), QStringLiteral("Araç Tipi")});
    GridParca->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GridParca->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    GridParca->setMaximumHeight(140);
    KolonaSigdir(GridParca, 0, ctx.Database1, QStringLiteral("TARIZPAR"), QStringLiteral("IZP_MALZEME"));
    KolonaSigdir(GridParca, 1, ctx.Database1, QStringLiteral("TARIZPAR"), QStringLiteral("IZP_GRUP"));
    // The filter catches Ctrl+Delete on the grid and Delete in the ledger-code fields.
    GridParca->installEventFilter(this);
    // Each cell edit writes its row to the database at once.
    connect(GridParca, &QTableWidget::cellChanged, this, Guarded([this](int r, int) { parcaDegisti(r); }));
    SiralanabilirYap(GridParca);
    lay->addWidget(GridParca);
    auto* alt = new QHBoxLayout;
    BtnParcaEkle = new QPushButton(QStringLiteral("Listeye Parça Ekle"), this);
    BtnParcaEkle->setObjectName(QStringLiteral("BtnParcaEkle"));
    BtnSakla = new QPushButton(QStringLiteral("&Sakla"), this);
    BtnSakla->setObjectName(QStringLiteral("BtnSakla"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    alt->addWidget(BtnParcaEkle);
    alt->addStretch();
    alt->addWidget(BtnSakla);
    alt->addWidget(BtnVazgec);
    lay->addLayout(alt);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded([this] { BtnSaklaClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded([this] { BtnVazgecClick(); }));
    connect(BtnParcaEkle, &QPushButton::clicked, this, Guarded([this] { BtnParcaEkleClick(); }));
    // Loads the parts for the FRT_KODU and MODEL_KODU in m_row.
    parcalariOku();
    // m_okunan stays empty for a new card, so the save writes every field instead of skipping
    // unchanged ones.
    if (!m_yeni)
        m_okunan = m_row;
    // The snapshot is taken after every editor, including the ledger codes, has been filled, so
    // the save can tell which fields were left as shown.
    for (auto it = Alanlar.cbegin(); it != Alanlar.cend(); ++it)
        m_gosterilen.insert(it.key(), it.value()->text().trimmed());
    resize(sizeHint().width(), 700);
}

// The ledger codes come from the chart of accounts (the VAT code from the VAT
// sets) through "Seç"; the fields are read only and Delete clears one.
QWidget* TFormFRTSakla::kurMuhKodlari()
{
    auto* kutu = new QGroupBox(QStringLiteral("Muhasebe Kodları"), this);
    auto* fl = new QFormLayout(kutu);
    // The flag passed to each ledger-code field is true only when the user's diger10 setting is
    // "Y".
    const bool hak = m_ctx.AktifKullanici.diger10 == QLatin1String("Y");
    for (const auto& [kolon, baslik] : FrtMuhKodlari()) {
        const MuhKodAlani a = MuhKodAlaniEkle(fl, kolon, baslik, hak, this);
        a.kutu->setText(m_row.value(kolon).toString());
        // Ledger-code fields also go into Alanlar, so the save writes them. Their key in MuhSec is
        // how eventFilter recognises them for Delete.
        Alanlar.insert(kolon, a.kutu);
        MuhSec.insert(kolon, a.dugme);
        // The column is captured by value because the loop binding does not outlive the iteration.
        connect(a.dugme, &QPushButton::clicked, this, Guarded([this, k = kolon] { MuhKodSec(k); }));
    }
    return kutu;
}

// The active flag is the distributor's: shown in brand-dealer mode only and
// never changed here; an active operation keeps its identity and price fields.
void TFormFRTSakla::kurAktiflik(QVBoxLayout* lay)
{
    ChkAktif = new QCheckBox(QStringLiteral("Aktiflik durumu  (Aktif değilse iş emrine işlenemez ve Aktiflik Merkez "
                                            "tarafından belirlenir)"),
                             this);
    ChkAktif->setObjectName(QStringLiteral("KLEIM_TURU"));
    // The operation counts as active only when KLEIM_TURU is exactly "A".
    const bool aktif = m_row.value(K("KLEIM_TURU")).toString() == QLatin1String("A");
    ChkAktif->setChecked(aktif);
    // Ignoring mouse and focus makes the box display only; the user cannot toggle it.
    ChkAktif->setAttribute(Qt::WA_TransparentForMouseEvents);
    ChkAktif->setFocusPolicy(Qt::NoFocus);
    ChkAktif->setVisible(m_ctx.MarkaBayiModu);
    lay->addWidget(ChkAktif);
    // Locking applies only to a stored, active card in brand-dealer mode; a new card or an
    // inactive one stays fully editable.
    if (!m_ctx.MarkaBayiModu || !aktif || m_yeni)
        return;
    for (const char* c : {"FRT_KODU", "FRT_ADI", "FRT_ING_ADI", "FRT_GRP_KODU", "FRT_ZAMAN", "BIRIM_FIYAT_TL",
                          "BIRIM_FIYAT_DVZ", "ACIKLAMA3"})
        Alanlar.value(K(c))->setReadOnly(true);
    CbModel->setEnabled(false);
    for (QAbstractButton* b : RgTur->buttons())
        b->setEnabled(false);
}

void TFormFRTSakla::MuhKodSec(const QString& kolon)
{
    // With no selector available the button does nothing.
    const MuhKodSecici& secici = FrtMuhKodSecici();
    if (!secici)
        return;
    // The second argument is true only for the VAT column MUH_KDV_A.
    const QString kod = secici(m_ctx, kolon == QLatin1String("MUH_KDV_A"), this);
    // An empty result, such as a cancelled pick, leaves the field as it was.
    if (!kod.isEmpty())
        Alanlar.value(kolon)->setText(kod);
}

bool TFormFRTSakla::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in a ledger-code field clears it and is consumed.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && MuhSec.contains(e->objectName())) {
            e->clear();
            return true;
        }
        // Ctrl+Delete on the parts grid deletes its row, after the question.
        if (watched == GridParca && static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier) {
            // The Guarded wrapper is called at once, so a failure in the delete is reported as it
            // is for the button handlers.
            Guarded([this] { parcaSil(); })();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the row as it would be stored, from the grid's trimmed, upper-cased text; for example, "
// ab12 " becomes "AB12". The operation code comes from m_row, not from the grid.
QVariantMap TFormFRTSakla::parcaSatiri(int row) const
{
    const auto metin = [&](int c) {
        const QTableWidgetItem* i = GridParca->item(row, c);
        return i ? i->text().trimmed().toUpper() : QString();
    };
    return {{K("IZP_KODU"), m_row.value(K("FRT_KODU"))},
            {K("IZP_ARAC_TIPI"), metin(2)},
            {K("IZP_MALZEME"), metin(0)},
            {K("IZP_GRUP"), metin(1)}};
}

void TFormFRTSakla::parcaDegisti(int row)
{
    // Changes raised while the grid is being refilled, or on rows that have no stored counterpart,
    // are not written.
    if (m_parcaOkunuyor || row < 0 || row >= m_parcalar.size())
        return;
    QVariantMap yeni = parcaSatiri(row);
    try {
        // The stored row, with its KAYIT_SURUM, goes in as the old state, and the version returned
        // is kept, so the next write of this row starts from it.
        yeni.insert(K("KAYIT_SURUM"), TarizparYaz(m_ctx.Database1, m_parcalar[row], yeni));
    } catch (...) {
        parcalariOku(); // the grid shows the rows as stored, then the guard says why
        throw;
    }
    // The stored copy is replaced only after a successful write; a failure leaves the old one and
    // rereads the grid.
    m_parcalar[row] = yeni;
}

void TFormFRTSakla::parcaSil()
{
    const int r = GridParca->currentRow();
    if (r < 0 || r >= m_parcalar.size())
        return;
    // Only an explicit Yes deletes; No and Cancel both leave the row.
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    TarizparSil(m_ctx.Database1, m_parcalar[r]);
    // Rereading renumbers the grid rows so they match m_parcalar again.
    parcalariOku();
}

void TFormFRTSakla::parcalariOku()
{
    // Parts are filtered by the code and model in m_row; BtnParcaEkleClick updates both before it
    // calls this.
    Query q(m_ctx.Database1, QStringLiteral("SELECT IZP_MALZEME, IZP_GRUP, IZP_ARAC_TIPI, KAYIT_SURUM FROM TARIZPAR WHERE IZP_KODU = :K AND "
                                            "IZP_ARAC_TIPI = :M ORDER BY IZP_MALZEME"));
    q.bind(K("K"), m_row.value(K("FRT_KODU"))).bind(K("M"), m_row.value(K("MODEL_KODU"))).exec();
    // Sorting is released before filling, so each item lands at row r and grid row r matches
    // m_parcalar[r].
    SiralamayiBirak(GridParca);
    // setItem below raises cellChanged; this flag makes parcaDegisti ignore those signals.
    m_parcaOkunuyor = true;
    GridParca->setRowCount(0);
    m_parcalar.clear();
    while (q.next()) {
        const int r = GridParca->rowCount();
        GridParca->insertRow(r);
        GridParca->setItem(r, 0, new QTableWidgetItem(q.str(K("IZP_MALZEME"))));
        GridParca->setItem(r, 1, new QTableWidgetItem(q.str(K("IZP_GRUP"))));
        auto* tip = new QTableWidgetItem(q.str(K("IZP_ARAC_TIPI")));
        tip->setFlags(tip->flags() & ~Qt::ItemIsEditable);
        GridParca->setItem(r, 2, tip);
        // The stored copy is built from the grid text (trimmed, upper-cased) plus the row's
        // version from the query.
        m_parcalar << parcaSatiri(r);
        m_parcalar.last().insert(K("KAYIT_SURUM"), q.value(K("KAYIT_SURUM")));
    }
    m_parcaOkunuyor = false;
}

QString TFormFRTSakla::kutudakiModel() const
{
    // An exact caption match yields the code in its item data. "AB - Model X" gives "AB"; typed
    // "AB" matches no caption and is taken as typed, then passes the list check through findData.
    const int secilen = CbModel->findText(CbModel->currentText());
    const QString kod = secilen >= 0 ? CbModel->itemData(secilen).toString() : QString();
    const QString model = kod.isEmpty() ? CbModel->currentText().trimmed() : kod;
    const int uzunluk = m_ctx.Database1.columnSize(QStringLiteral("FRT"), QStringLiteral("MODEL_KODU"));
    // A length of zero or less skips this check.
    if (uzunluk > 0 && model.size() > uzunluk)
        throw IslemReddi(QStringLiteral("Segment İşçilik Kodu en çok %1 karakter olabilir.").arg(uzunluk), MsgIcon::Warning);
    // The box offers the segment list: a code it does not hold (other than
    // the general "ZZ" and the card's own stored code) is refused.
    if (!model.isEmpty() && CbModel->findData(model) < 0 && model != GenelModel() &&
        (m_yeni || model != m_eskiModel))
        throw IslemReddi(QStringLiteral("Segment İşçilik Kodu listede yok: %1").arg(model), MsgIcon::Warning);
    return model;
}

void TFormFRTSakla::BtnSaklaClick()
{
    // A refused model throws before m_row changes, and the Guarded handler reports it.
    const QString model = kutudakiModel();
    m_row[K("MODEL_KODU")] = model;
    for (auto it = Alanlar.cbegin(); it != Alanlar.cend(); ++it) {
        const QString t = it.value()->text().trimmed();
        // A field left as it was shown keeps the stored value, at full precision.
        if (!m_okunan.isEmpty() && t == m_gosterilen.value(it.key()))
            continue;
        // When a number does not parse, focus goes to that field and saving stops. Fields copied
        // earlier stay in m_row, but nothing is written to the database.
        if (sayiAlan(it.key())) {
            QVariant v;
            if (!SayiOku(t, &v)) {
                it.value()->setFocus();
                return;
            }
            m_row[it.key()] = v;
        } else {
            m_row[it.key()] = t;
        }
    }
    // FrtKaydet gets the old code and model and the record as read; when it returns false the
    // dialog stays open.
    if (!FrtKaydet(m_ctx.Database1, m_row, m_yeni, m_eskiKod, m_eskiModel, m_okunan, EvetHayir()))
        return;
    // KodStr and IlkStr carry the code and model that the list puts back into its search fields.
    Sonuc.KodStr = m_row.value(K("FRT_KODU")).toString();
    Sonuc.IlkStr = model;
    accept();
}

void TFormFRTSakla::BtnVazgecClick() { reject(); }

void TFormFRTSakla::BtnParcaEkleClick()
{
    // The code is taken from the field's current text, so an unsaved code can be used to add
    // parts.
    const QString kod = Alanlar.value(K("FRT_KODU"))->text().trimmed();
    const QString model = kutudakiModel();
    if (kod.isEmpty() || model.isEmpty()) {
        ShowError(QStringLiteral("Arıza Kod ve Model Kod Doldurulmada Parça Seçemezsiniz!"));
        return;
    }
    stock::TypeStok kayit;
    stock::StokSecKayit(m_ctx, 1, kayit, this);
    // A StokNo of zero or less means no stock item was picked.
    if (kayit.StokNo <= 0)
        return;
    const QString stok = kayit.StokKod;
    // The part row is inserted with only code, model and part; no KAYIT_SURUM is set here.
    m_ctx.Database1.exec(QStringLiteral("INSERT INTO TARIZPAR (IZP_KODU, IZP_ARAC_TIPI, IZP_MALZEME) VALUES (:K, :M, :P)"),
                         {{K("K"), kod}, {K("M"), model}, {K("P"), stok}});
    // m_row takes the code and model so that parcalariOku lists the new part, even though the card
    // itself is not saved yet.
    m_row[K("FRT_KODU")] = kod;
    m_row[K("MODEL_KODU")] = model;
    parcalariOku();
}

TFormFRTBr1::TFormFRTBr1(SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_ctx(ctx), m_mode(mode)
{
    setObjectName(QStringLiteral("FormFRTBr1"));
    setWindowTitle(QStringLiteral("RTT"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    // A caption's Alt letter puts the cursor in its field; the code's Alt+K
    // stays with "&Kapat", and the code field has the cursor as the list opens.
    const auto edit = [&](const char* name, const QString& cap) {
        auto* l = new QLabel(cap, this);
        ust->addWidget(l);
        auto* e = new QLineEdit(this);
        e->setObjectName(K(name));
        // Only EdKod gets no buddy, so Alt+K still reaches "&Kapat".
        if (qstrcmp(name, "EdKod") != 0)
            l->setBuddy(e);
        ust->addWidget(e);
        return e;
    };
    EdKod = edit("EdKod", QStringLiteral("RTT &Kodu"));
    EdAd = edit("EdAd", QStringLiteral("RTT &Adı"));
    EdModel = edit("EdModel", QStringLiteral("&Model Kodu"));
    EdParca = edit("EdParca", QStringLiteral("Parça Kodu"));
    BtnParcaIscilik = new QPushButton(QStringLiteral("Parçayla İlgili İşçilikler"), this);
    BtnParcaIscilik->setObjectName(QStringLiteral("BtnParcaIscilik"));
    BtnParcaIscilik->setAutoDefault(false);
    ust->addWidget(BtnParcaIscilik);
    lay->addLayout(ust);
    Grid = new QTableWidget(0, 9, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Hizmet/Masraf Kodu"), QStringLiteral("Hizmet/Masraf Adı "),
                                     QStringLiteral("Grup"), QStringLiteral("Süre"), QStringLiteral("Birim Fiyatı"),
                                     QStringLiteral("İşçilik Adı ING"), QStringLiteral("KDV"), QStringLiteral("Tür"),
                                     QStringLiteral("Aktif")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The sort callback reorders m_rows the same way, so a grid row index still picks its record
    // in m_rows.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_rows, eskiSira); });
    lay->addWidget(Grid, 1);
    LblSayi = new QLabel(QStringLiteral("Kayıt Sayısı= 0"), this);
    lay->addWidget(LblSayi);
    auto* alt = new QHBoxLayout;
    const auto btn = [&](const char* name, const QString& cap) {
        auto* b = new QPushButton(cap, this);
        b->setObjectName(K(name));
        alt->addWidget(b);
        return b;
    };
    BtnYeni = btn("BtnYeni", QStringLiteral("&Yeni"));
    BtnDuzenle = btn("BtnDuzenle", QStringLiteral("&Düzenle"));
    BtnSil = btn("BtnSil", QStringLiteral("Si&l"));
    alt->addStretch();
    BtnSec = btn("BtnSec", QStringLiteral("&Seç"));
    BtnKapat = btn("BtnKapat", QStringLiteral("&Kapat"));
    // The pick button shows only in mode 1; satirSecildi checks its visibility to choose between
    // pick and edit.
    BtnSec->setVisible(mode == 1);
    lay->addLayout(alt);
    // Enter in a search field searches; a second Enter goes to the list; Up
    // and Down move the list (eventFilter).
    for (QLineEdit* e : {EdKod, EdAd, EdModel})
        e->installEventFilter(this);
    Grid->installEventFilter(this);
    BtnYeni->installEventFilter(this);
    connect(BtnParcaIscilik, &QPushButton::clicked, this, Guarded([this] { BtnParcaIscilikClick(); }));
    connect(EdParca, &QLineEdit::returnPressed, this, Guarded([this] { BtnParcaIscilikClick(); }));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] { BtnYeniClick(); }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { BtnDuzenleClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] { BtnSecClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { satirSecildi(); }));
    resize(1000, 560);
    EdKod->setFocus();
}

void TFormFRTBr1::satirSecildi()
{
    if (BtnSec->isVisible())
        BtnSecClick();
    else
        BtnDuzenleClick();
}

bool TFormFRTBr1::eventFilter(QObject* watched, QEvent* event)
{
    const bool basildi = event->type() == QEvent::KeyPress;
    const bool birakildi = event->type() == QEvent::KeyRelease;
    // Only key presses and releases are handled here.
    if (!basildi && !birakildi)
        return QDialog::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (watched == Grid) {
        // Enter released in the list picks or edits, as a double click does.
        if (enter && birakildi && !k->isAutoRepeat() && Grid->currentRow() >= 0)
            Guarded([this] { satirSecildi(); })();
        // Enter is consumed on both press and release, so it never reaches the dialog's default
        // button.
        return enter || QDialog::eventFilter(watched, event);
    }
    if (watched == BtnYeni) {
        // Insert on the "Yeni" button clicks it.
        if (basildi && k->key() == Qt::Key_Insert) {
            BtnYeni->click();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Maps the field to the search kind Ara expects: 0 code, 1 name, 2 model.
    const int alan = watched == EdKod ? 0 : watched == EdAd ? 1 : watched == EdModel ? 2 : -1;
    if (alan < 0 || !basildi)
        return QDialog::eventFilter(watched, event);
    if (enter) {
        // A second Enter, after a search that found rows, moves to the grid and selects the first
        // row if none is current.
        if (m_aramaYapildi && Grid->rowCount() > 0) {
            Grid->setFocus();
            if (Grid->currentRow() < 0)
                Grid->setCurrentCell(0, 0);
        } else {
            Guarded([this, alan] { Ara(alan); })();
            // The flag is set even when the search fails or is declined, so the next Enter with no
            // rows searches again.
            m_aramaYapildi = true;
        }
        return true;
    }
    // Any other key in a search field resets the flag, so the next Enter searches again.
    m_aramaYapildi = false;
    if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && Grid->rowCount() > 0) {
        // The new row is clamped to the grid. With three rows and row 2 current, Down gives 3,
        // clamped to 2; with no current row (-1), Down gives 0 and Up gives -2, clamped to 0.
        const int r = qBound(0, Grid->currentRow() + (k->key() == Qt::Key_Down ? 1 : -1), Grid->rowCount() - 1);
        Grid->setCurrentCell(r, qMax(0, Grid->currentColumn()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormFRTBr1::Ara(int alan)
{
    // The field is remembered so that BtnSilClick can repeat the same search.
    m_sonAlan = alan;
    const QLineEdit* e = alan == 0 ? EdKod : alan == 1 ? EdAd : EdModel;
    // An empty search field asks before listing every record.
    if (e->text().trimmed().isEmpty()
        && AskYesNoCancel(QStringLiteral("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?")) != MsgYes)
        return;
    FrtArama a;
    // Code is used only for search 0 and name only for search 1, but the model filter from EdModel
    // applies to every search.
    if (alan == 0)
        a.kod = EdKod->text().trimmed();
    else if (alan == 1)
        a.ad = EdAd->text().trimmed();
    a.model = EdModel->text().trimmed();
    QVariantMap binds;
    // FrtListeSorgusu returns the SQL text and fills binds with the values it needs.
    Query q(m_ctx.Database1, FrtListeSorgusu(a, m_ctx.Database1, binds));
    q.bindAll(binds).exec();
    m_rows.clear();
    while (q.next()) {
        m_rows << SatirOku(q);
    }
    // Sorting is released before refilling, so grid rows line up with m_rows.
    SiralamayiBirak(Grid);
    Grid->setRowCount(m_rows.size());
    const char* cols[] = {"FRT_KODU", "FRT_ADI", "FRT_GRP_KODU", "FRT_ZAMAN", "BIRIM_FIYAT_TL", "FRT_ING_ADI", "KDV", "KBMY", "KLEIM_TURU"};
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < 9; ++c) {
            QVariant v = m_rows[r].value(K(cols[c]));
            // The time keeps two decimals whatever the working year's money format.
            QString t = c == 4 || (c == 3 && !v.isNull())
                            ? FormatMoney(v.toDouble(), c == 4 ? QStringLiteral(",0.00##") : QStringLiteral(",0.00"))
                            : KayitHucreMetni(v);
            // A type letter is replaced by its caption from kTurler; an unknown letter keeps its
            // cell text.
            if (c == 7)
                for (const auto& k : kTurler)
                    if (v.toString() == K(k[0]))
                        t = QString::fromUtf8(k[1]);
            Grid->setItem(r, c, new QTableWidgetItem(t));
        }
    Grid->resizeColumnsToContents();
    LblSayi->setText(QStringLiteral("Kayıt Sayısı= %1").arg(m_rows.size()));
}

void TFormFRTBr1::BtnParcaIscilikClick()
{
    TDonPara d;
    stock::ParcayaGoreArizaSec(m_ctx, EdParca->text().trimmed(), d, this);
    // An empty code means nothing was picked.
    if (d.KodStr.isEmpty())
        return;
    // The fields are filled and the cursor put in the code field, but no search runs until Enter.
    EdModel->setText(d.IlkStr);
    EdKod->setText(d.KodStr);
    EdKod->setFocus();
}

void TFormFRTBr1::BtnYeniClick()
{
    // Empty code and model with the new flag set open a blank card.
    const TDonPara d = FrtKarti(m_ctx, {}, {}, true, this);
    if (!d.KodStr.isEmpty()) {
        EdModel->setText(d.IlkStr);
        EdKod->setText(d.KodStr);
        EdKod->setFocus();
    }
}

void TFormFRTBr1::BtnDuzenleClick()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    // The selected row's code and model are the key the card reads its record by.
    const TDonPara d = FrtKarti(m_ctx, m_rows[r].value(K("FRT_KODU")).toString(),
                                m_rows[r].value(K("MODEL_KODU")).toString(), false, this);
    if (!d.KodStr.isEmpty()) {
        EdModel->setText(d.IlkStr);
        EdKod->setText(d.KodStr);
        EdKod->setFocus();
    }
}

void TFormFRTBr1::BtnSilClick()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    FrtSil(m_ctx.Database1, m_rows[r].value(K("FRT_KODU")).toString(), m_rows[r].value(K("MODEL_KODU")).toString());
    // Repeats the last search with the fields' current text; if that field is now empty, Ara asks
    // again before listing everything.
    Ara(m_sonAlan);
}

void TFormFRTBr1::BtnSecClick()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    // Sonuc is filled from the chosen row before the dialog is accepted.
    Sonuc = FrtDonPara(m_rows[r]);
    accept();
}

TDonPara FrtKarti(SessionContext& ctx, const QString& kod, const QString& model, bool yeni, QWidget* parent)
{
    TFormFRTSakla f(ctx, kod, model, yeni, parent);
    // Sonuc is copied out only on Accepted; otherwise an empty TDonPara is returned, and callers
    // test its empty KodStr.
    return RunModal(f) == QDialog::Accepted ? f.Sonuc : TDonPara{};
}

TDonPara FrtSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormFRTBr1 f(ctx, mode, parent);
    // As in FrtKarti, a rejected list returns an empty TDonPara.
    return RunModal(f) == QDialog::Accepted ? f.Sonuc : TDonPara{};
}

} // namespace tornaly::workshop
