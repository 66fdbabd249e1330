/*
 * Edits one expertise file held in m_d: header columns shown in fields registered by column name,
 * plus lists of parts, labour, pictures, calls and payments shown in table widgets. goster and
 * gridleriGoster copy m_d into the widgets while m_yukleniyor is set, so the change signals they
 * cause do not count as user edits. oku copies the widgets back and refuses numbers and dates it
 * cannot read. Each command that changes m_d calls oku first, so typing elsewhere survives the
 * grid rebuild, then marks the file changed and redraws. Part and labour cells are applied one at
 * a time, recomputing the line and the totals, and they stay locked once the work order is
 * invoiced.
 */
#include "aftersales/expertise/forms/expert.h"
#include "controls/KayitGezgini.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "controls/TutarGenisligi.h"
#include "controls/FormKomutlari.h"
#include "workshop/vehicles/forms/PAracTip.h"
#include "util/Utf8.h"
#include "util/DateCode.h"
#include "util/FormHelpers.h"

#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariArama.h"
#include "aftersales/expertise/ExpertListe.h"
#include "aftersales/sms/SmsForm.h"
#include "guard/FormGuard.h"
#include "stock/search/KodAdArama.h"
#include "stock/search/SatirArama.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ReportDesigner.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "services/CentralServices.h"
#include "services/TeklifSecici.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoSeridi.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/workorders/forms/IEBr.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QShortcut>
#include <QLabel>
#include <QMenu>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::aftersales {

namespace {

using text::S;

// Picture stage names; each combo item's data is its position counted from 1, and that number is
// stored as the picture's TIP.
const char* const kAsamalar[] = {"Araç Geliş", "Kaporta", "Boya", "Teslim"};

// Named button with autoDefault off, so Enter in a grid or a search box does not press it.
QPushButton* exDugme(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    return b;
}

// Table with one column per caption, the last column stretched and the row headers hidden.
QTableWidget* tablo(QWidget* parent, const char* ad, const QStringList& basliklar)
{
    auto* t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setObjectName(QString::fromLatin1(ad));
    t->setHorizontalHeaderLabels(basliklar);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    TutarHucreleriniSigdir(t);
    return t;
}

// A cell item; a cell that is not editable has its edit flag removed.
QTableWidgetItem* hucre(const QString& metin, bool duzenlenir)
{
    auto* i = new QTableWidgetItem(metin);
    if (!duzenlenir)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// Numbers are shown in the money display format unless another pattern is given.
QString sayi(double v, const QString& bicim = MoneyDisplayFormat()) { return FormatMoney(v, bicim); }

// The km shows whole, the spare-part percentage with two decimals, amounts as money.
QString gosterimBicimi(const QString& kolon)
{
    if (kolon == QLatin1String("KM"))
        return S(",0");
    return kolon == QLatin1String("YED_PAR_KYUZDE") ? S(",0.00") : MoneyDisplayFormat();
}


using X = TFormExpert;

// The estimate's part lines: the way the part comes is the form's own; the name and the price take typing only with the user's
// right to change them; a local part shows no currency price and rate.
const SatirKolonu<ExpertParca> kParcaKolonlari[] = {
    {X::PSira, "S.No", &ExpertParca::SIRANO, {.salt = true}},
    {X::PKod, "PARÇA NO", &ExpertParca::PARCA_NO, {.salt = true}},
    {X::PAd, "YEDEK PARÇA ADI", &ExpertParca::YP_AD, {.kural = MetinKurali::Kirp}},
    {X::PAdet, "Adet", &ExpertParca::ADET, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
    {X::PFiyat, "BIRIM FİYAT", &ExpertParca::BRFIYAT, {.eksiOlur = true, .sifirGorunur = true}},
    {X::PIskonto, "İskonto", &ExpertParca::ISK_ORAN, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
    {X::PKdv, "KDV", &ExpertParca::KDV, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
    {X::PToplam, "TOPLAM", &ExpertParca::TOPLAM, {.salt = true, .sifirGorunur = true}},
    {X::PTemin, "Temin"},
    {X::PDvzFiyat, "Döviz Fyt", &ExpertParca::FYT_DOVIZ, {.eksiOlur = true, .sifirGorunur = true}},
    {X::PDoviz, "Döviz Kodu", &ExpertParca::DOVIZ_KODU},
    {X::PKur, "Kur", &ExpertParca::TL_KURDEGER, {.bicim = ",0.0000", .sifirGorunur = true}},
    {X::PKdvTut, "KDV Tutarı"},
    {X::PRaf, "Raf Yeri"},
};

// The labour lines: a typed total is read as an amount and gives the time;
// the form writes the time, never the total.
const SatirKolonu<ExpertIscilik> kIscilikKolonlari[] = {
    {X::IKod, "İSÇILİK KODU", &ExpertIscilik::ISCILIK_KOD, {.salt = true}},
    {X::IAd, "İSÇILİK ADI", &ExpertIscilik::ISCILIK_AD, {.kural = MetinKurali::Kirp}},
    {X::ISure, "SÜRE", &ExpertIscilik::SURE, {.eksiOlur = true, .bicim = ",0.00", .sifirGorunur = true}},
    {X::IFiyat, "BİRİM FIYAT", &ExpertIscilik::BRFIYAT, {.eksiOlur = true, .sifirGorunur = true}},
    {X::IIskonto, "İskonto", &ExpertIscilik::ISK_ORAN, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
    {X::IKdv, "KDV", &ExpertIscilik::KDV, {.eksiOlur = true, .bicim = ",0.##", .sifirGorunur = true}},
    {X::IToplam, "Toplam", &ExpertIscilik::TOPLAM, {.eksiOlur = true, .sifirGorunur = true}},
    {X::IDvzFiyat, "Döviz Fiyat", &ExpertIscilik::FYT_DOVIZ, {.eksiOlur = true, .sifirGorunur = true}},
    {X::IDoviz, "Döviz Kodu", &ExpertIscilik::DOVIZ_KODU},
    {X::IKur, "Döviz Kuru", &ExpertIscilik::TL_KURDEGER, {.bicim = ",0.0000", .sifirGorunur = true}},
};

// The insurer's expected payments: the amount is read by its column, the
// dates and the mark received are the form's own.
enum OdemeKolon { OSira, OTutar, OAciklama, OTarih, OAlindi, OAlinmaTarihi };
// Payment columns, indexed by OdemeKolon. The date and received columns have no field, so
// gridleriGoster and oku handle them directly.
const SatirKolonu<ExpertOdeme> kOdemeKolonlari[] = {
    {OSira, "S.No", &ExpertOdeme::SIRANO, {.salt = true}},
    {OTutar, "Tutar", &ExpertOdeme::TUTAR_DOVIZ, {.eksiOlur = true, .sifirGorunur = true}},
    {OAciklama, "Açıklama", &ExpertOdeme::ACIKLAMA, {.kural = MetinKurali::Kirp}},
    {OTarih, "Ödeme Tarihi"},
    {OAlindi, "Alındı"},
    {OAlinmaTarihi, "Ödeme Alınma Tarihi"},
};

// The payment table's description. Its captions head GridOdeme and name the column in gunOku's
// refusal.
const SatirKolonlari<ExpertOdeme> kOdemeTablosu(kOdemeKolonlari);

const SatirKolonlari<ExpertParca> kParcaTablosu(kParcaKolonlari);

const SatirKolonlari<ExpertIscilik> kIscilikTablosu(kIscilikKolonlari);

// A cell whose typing waits for a right the user lacks stays as it is.
void yazilmaz(QTableWidget* t, int row, int kolon, bool yazilir)
{
    // Only removes typing; a writable cell keeps the flags alanlariGoster gave it.
    if (!yazilir)
        t->item(row, kolon)->setFlags(t->item(row, kolon)->flags() & ~Qt::ItemIsEditable);
}

// Day only, as dd.MM.yyyy; an invalid value shows as empty.
QString gunYazisi(const QDateTime& t) { return t.isValid() ? t.date().toString(S("dd.MM.yyyy")) : QString(); }
// A payment's date cell, read as the date fields read it: an emptied cell is
// no date; text that is no date is refused naming its column, not stored empty.
QDateTime gunOku(const QTableWidgetItem* i, int kolon)
{
    // A missing item is treated like an empty cell, so the result is no date.
    const QString t = i ? i->text().trimmed() : QString();
    if (t.isEmpty())
        return {};
    const QDate d = TypedDate(t);
    if (!d.isValid())
        throw IslemReddi(NotADateText(kOdemeTablosu.basliklar().at(kolon), t), MsgIcon::Warning);
    // A typed date is stored at midnight.
    return QDateTime(d, QTime(0, 0));
}

} // namespace

// Builds the six tabs, the search box in the title area, the command row and the key bindings,
// then starts on an empty file.
TFormExpert::TFormExpert(SessionContext& ctx, QWidget* parent)
    : BelgeFormu("FormExpert", S("Hasar/Expertiz Bilgileri"), parent), m_ctx(ctx), m_db(ctx.Database1)
{
    // While the file is being edited the window stays: save or cancel first.
    kapanisKurali(Kapanis::Uyarir, S("Değişikliği Saklayın yada İptal Ediniz!"));
    resize(1180, 700);
    // Sayfalar exists before the pages are built because kurIscilik connects to its currentChanged
    // signal.
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(S("Sayfalar"));
    // Tab order matters: aramaTuru selects the parts page as index 3 and the labour page as index
    // 4.
    Sayfalar->addTab(kurOzet(), S("&Expertiz Özet Bilgiler"));
    Sayfalar->addTab(kurAyrinti(), S("Ex&pertiz Ayrıntılı Bilgiler"));
    Sayfalar->addTab(kurResimler(), S("Resimler ve Evraklar"));
    // The parts and labour pages are kept so the add and delete keys can tell which page is
    // showing.
    SayfaParca = kurParcalar();
    Sayfalar->addTab(SayfaParca, S("Yedek Parça"));
    SayfaIscilik = kurIscilik();
    Sayfalar->addTab(SayfaIscilik, S("İşçilik"));
    Sayfalar->addTab(kurSigortaTakip(), S("Sigorta Takip"));
    EditAra = new QLineEdit(this);
    EditAra->setObjectName(S("EditAra"));
    baslikAlani(EditAra);
    BtnAra = exDugme(this, "BtnAra", S("İş E&mri Ara"));
    baslikAlani(BtnAra);
    govde()->addWidget(Sayfalar, 1);
    // The buttons come first, because baglantilar connects BtnDosyaEkle and BtnDosyaSil and the
    // key bindings below use BtnKaydet and BtnYazdir, all made here.
    kurDugmeler();
    baglantilar();
    tusBagla(BelgeKomutu::Kaydet, BtnKaydet);
    tusBagla(BelgeKomutu::Yazdir, BtnYazdir);
    // A new line is the part or the labour chosen in the search of the shown
    // page; the delete key takes the current line of that page.
    tusBagla(BelgeKomutu::SatirEkle, [this] {
        if (Sayfalar->currentWidget() == SayfaParca)
            GridStokSec();
        else if (Sayfalar->currentWidget() == SayfaIscilik)
            GridFrtSec();
    });
    tusBagla(BelgeKomutu::SatirSil, [this] {
        if (Sayfalar->currentWidget() == SayfaParca && BtnParcaSil->isEnabled())
            BtnParcaSilClick();
        else if (Sayfalar->currentWidget() == SayfaIscilik && BtnIscilikSil->isEnabled())
            BtnIscilikSilClick();
    });
    // Runs last, since goster touches widgets from every page and the command row.
    bosDosya();
}

// yeniDosya marks the file changed; an untouched empty file is then marked unchanged so that it
// does not block closing or switching.
void TFormExpert::bosDosya()
{
    yeniDosya();
    setDegisti(false);
}

// A line edit registered under its EXPER column in m_alanlar, which goster and oku walk. A
// positive `uzunluk` caps the typing. Only user typing (textEdited, not setText) marks the file
// changed.
QLineEdit* TFormExpert::metin(const char* kolon, int uzunluk)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(S("Ed") + QString::fromLatin1(kolon));
    if (uzunluk > 0)
        e->setMaxLength(uzunluk);
    KolonaSigdir(e, m_db, S("EXPER"), QString::fromLatin1(kolon));
    m_alanlar.insert(QString::fromLatin1(kolon), e);
    connect(e, &QLineEdit::textEdited, this, Guarded([this] { duzenle(); }));
    return e;
}

// A date field registered under its column. dateChanged also fires for dates set by code, which
// duzenle ignores while loading.
QDateEdit* TFormExpert::tarihAlani(const char* kolon)
{
    QDateEdit* d = workshop::BosTarihEdit(this, (std::string("Dt") + kolon).c_str());
    m_tarihler.insert(QString::fromLatin1(kolon), d);
    connect(d, &QDateEdit::dateChanged, this, Guarded([this] { duzenle(); }));
    return d;
}

// Each returns null for a column that was never registered.
QLineEdit* TFormExpert::alan(const QString& kolon) const { return m_alanlar.value(kolon); }
QDateEdit* TFormExpert::tarih(const QString& kolon) const { return m_tarihler.value(kolon); }
QCheckBox* TFormExpert::belge(const QString& kolon) const { return m_belgeler.value(kolon); }

QWidget* TFormExpert::kurOzet()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    auto* ie = new QHBoxLayout;
    EdIsEmriNo = new QLineEdit(w);
    EdIsEmriNo->setObjectName(S("EdIsEmriNo"));
    // Read-only: the number comes from choosing a work order; Enter in it is wired in baglantilar.
    EdIsEmriNo->setReadOnly(true);
    LblIeTip = new QLabel(w);
    LblIeTip->setObjectName(S("LblIeTip"));
    BtnIESec = exDugme(w, "BtnIESec", S("İE Seç/Bul"));
    ie->addWidget(EdIsEmriNo);
    ie->addWidget(LblIeTip);
    ie->addWidget(BtnIESec);
    auto* sol = new QFormLayout;
    auto* ieEtiket = new QLabel(S("İş Emri &No/Tip"), w);
    ieEtiket->setBuddy(EdIsEmriNo); // Alt+N goes to the work order number
    sol->addRow(ieEtiket, ie);
    LblCari = new QLabel(w);
    LblCari->setObjectName(S("LblCari"));
    sol->addRow(S("Cari"), LblCari);
    sol->addRow(S("Hasar Tarihi"), tarihAlani("HASAR_TRH"));
    sol->addRow(S("Şase No"), metin("SASE_NO", 25));
    sol->addRow(S("Plaka"), metin("PLAKA_NO", 15));
    sol->addRow(S("Motor No"), metin("MOTOR_NO", 25));
    // KM and the amount fields get no length cap; oku parses them as numbers through its own list
    // of columns.
    sol->addRow(S("Hasar KM"), metin("KM"));
    sol->addRow(S("Garanti Baş. Trh"), tarihAlani("GARANTI_BAS"));
    sol->addRow(S("Araç Sıfır Değeri"), metin("SATIS_FYT"));
    sol->addRow(S("Devir Masrafı"), metin("DEVIR_MASRAFI"));
    auto* ikinci = new QHBoxLayout;
    ikinci->addWidget(metin("IKI_EL_DEGERI"));
    BtnIkinciEl = exDugme(w, "BtnIkinciEl", S("2. El Degeri Hesapla"));
    ikinci->addWidget(BtnIkinciEl);
    // A row built from a layout gets no automatic label buddy, so one is set here for alanBasligi
    // to name this field when its number is refused.
    auto* ikinciEtiket = new QLabel(S("İkinci El Değeri"), w);
    ikinciEtiket->setBuddy(alan(S("IKI_EL_DEGERI")));
    sol->addRow(ikinciEtiket, ikinci);
    sol->addRow(S("Yedek Parça Yüzdesi"), metin("YED_PAR_KYUZDE"));
    g->addLayout(sol, 0, 0);

    auto* sag = new QFormLayout;
    auto* sig = new QHBoxLayout;
    sig->addWidget(metin("SIGORTA_ADI", 36));
    BtnSigortaSec = exDugme(w, "BtnSigortaSec", S("Cari Seç"));
    sig->addWidget(BtnSigortaSec);
    sag->addRow(S("Sigorta Şirketinin Adı"), sig);
    // Builds the two-field layout inline by calling the lambda at once.
    sag->addRow(S("Sigorta Tel / Fax"), [&] {
        auto* h = new QHBoxLayout;
        h->addWidget(metin("SIGORTA_TEL", 15));
        h->addWidget(metin("SIGORTA_FAX", 15));
        return h;
    }());
    sag->addRow(S("Sigorta Poliçe No"), metin("SIG_POLICE_NO", 15));
    sag->addRow(S("Sigorta Acente No"), metin("SIG_ACENTA_KOD", 11));
    sag->addRow(S("Sigorta Dosya No"), metin("SIG_DOSYA_NO", 25));
    auto* exp = new QHBoxLayout;
    exp->addWidget(metin("EXP_AD_SOYAD", 45));
    BtnEksperSec = exDugme(w, "BtnEksperSec", S("Cari Seç"));
    exp->addWidget(BtnEksperSec);
    sag->addRow(S("Eksper Adı"), exp);
    sag->addRow(S("Eksper Tel / Fax"), [&] {
        auto* h = new QHBoxLayout;
        h->addWidget(metin("EXP_TEL", 15));
        h->addWidget(metin("EXP_FAX", 15));
        return h;
    }());
    sag->addRow(S("Servis Eksper Adı"), metin("REVIZI_EXP_ADI", 30));
    sag->addRow(S("Garanti Kitapçığı No"), metin("GRKITAPNO", 10));
    sag->addRow(S("Kaza Şekli"), metin("KAZA_SEKLI", 50));
    g->addLayout(sag, 0, 1);

    auto* belgeler = new QGroupBox(S("Evraklar"), w);
    auto* bl = new QHBoxLayout(belgeler);
    // Document boxes keyed by EXPER column. goster ticks a box when the stored value starts with
    // 'X'; oku writes "X", "X " or "-".
    const std::pair<const char*, const char*> kutular[] = {{"KAZARAP", "Kaza Raporu"}, {"ALKOLRAP", "Alkol Raporu"},
                                                           {"EHLIYET", "Ehliyet"},     {"RUHSAT", "Ruhsat"},
                                                           {"POLICE", "Poliçe"},       {"RESIM", "Resim"}};
    for (const auto& [kolon, baslik] : kutular) {
        auto* c = new QCheckBox(S(baslik), belgeler);
        c->setObjectName(S("Chk") + QString::fromLatin1(kolon));
        m_belgeler.insert(QString::fromLatin1(kolon), c);
        connect(c, &QCheckBox::toggled, this, Guarded([this] { duzenle(); }));
        bl->addWidget(c);
    }
    bl->addWidget(new QLabel(S("Diğer"), belgeler));
    bl->addWidget(metin("DIGER", 30));
    g->addWidget(belgeler, 1, 0, 1, 2);

    auto* toplam = new QGroupBox(S("Toplamlar"), w);
    auto* tl = new QHBoxLayout(toplam);
    LblToplamlar = new QLabel(toplam);
    LblToplamlar->setObjectName(S("LblToplamlar"));
    tl->addWidget(LblToplamlar, 1);
    BtnHesapla = exDugme(toplam, "BtnHesapla", S("Tutarları &Hesapla"));
    tl->addWidget(BtnHesapla);
    g->addWidget(toplam, 2, 0, 1, 2);

    auto* notlar = new QTabWidget(w);
    Notlar1 = new QPlainTextEdit(w);
    Notlar1->setObjectName(S("Notlar1"));
    Notlar2 = new QPlainTextEdit(w);
    Notlar2->setObjectName(S("Notlar2"));
    notlar->addTab(Notlar1, S("Notlar-&1"));
    notlar->addTab(Notlar2, S("Notlar-&2"));
    // The notes are cut where their columns end.
    KolonaSigdir(Notlar1, m_db, S("EXPER"), S("NOTLAR"));
    KolonaSigdir(Notlar2, m_db, S("EXPER"), S("NOTLAR2"));
    for (QPlainTextEdit* n : {Notlar1, Notlar2})
        connect(n, &QPlainTextEdit::textChanged, this, Guarded([this] { duzenle(); }));
    g->addWidget(notlar, 3, 0, 1, 2);

    // Floats over the summary page, hidden until sikayetleriGoster fills it. Being a child of the
    // page, it is placed relative to the page.
    PanelSikayet = new QFrame(w);
    PanelSikayet->setObjectName(S("PanelSikayet"));
    PanelSikayet->setFrameShape(QFrame::Box);
    auto* pl = new QVBoxLayout(PanelSikayet);
    pl->addWidget(new QLabel(S("Müşteri İs&tekleri"), PanelSikayet));
    LblSikayetler = new QLabel(PanelSikayet);
    LblSikayetler->setObjectName(S("LblSikayetler"));
    pl->addWidget(LblSikayetler);
    auto* kapat = exDugme(PanelSikayet, "BtnSikayetKapat", S("Kapat"));
    connect(kapat, &QPushButton::clicked, PanelSikayet, &QWidget::hide); // unguarded: ui only
    pl->addWidget(kapat);
    PanelSikayet->hide();
    // Floats over the summary page, where the user drags it out of the way.
    DragPanelInParent(PanelSikayet);
    return w;
}

QWidget* TFormExpert::kurAyrinti()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    auto* uc = new QFormLayout;
    uc->addRow(S("3. Şahıs Sigorta"), metin("UC_SAH_SIG_ADI", 36));
    uc->addRow(S("3. Şahıs Acente"), metin("UC_SAH_ACENTA_KOD", 11));
    uc->addRow(S("3. Şahıs Poliçe"), metin("UC_SAH_POLICE_NO", 15));
    uc->addRow(S("3. Şahıs Plaka"), metin("UC_SAH_PLAKA", 15));
    uc->addRow(S("3. Şahıs Ehliyet"), metin("UC_SAH_EHLIYET", 15));
    uc->addRow(S("3. Şahıs Ruhsat No"), metin("UC_SAH_SASE_NO", 25));
    uc->addRow(S("Ehliyet No"), metin("EHLIYET_NO", 15));
    uc->addRow(S("Poliçe Başlangıç"), tarihAlani("SIG_BAS_TRH"));
    uc->addRow(S("Poliçe Bitiş"), tarihAlani("SIG_BIT_TRH"));
    g->addLayout(uc, 0, 0);
    auto* od = new QFormLayout;
    od->addRow(S("Vekaletname Tarihi"), tarihAlani("IBRA_TRH"));
    od->addRow(S("Mahkeme Evrak Tarihi"), tarihAlani("MAHKEME_MV_TRH"));
    od->addRow(S("Ödeme Banka"), metin("ODEME_BANKA1", 25));
    od->addRow(S("Ödeme Banka 2"), metin("ODEME_BANKA2", 25));
    od->addRow(S("Hesap No"), metin("HESAP_NO", 40));
    od->addRow(S("Sigortadan Alınacak"), metin("SIG_ALNCK_TUT"));
    od->addRow(S("Sigortadan Alınan"), metin("SIG_AL_TUT"));
    // The three insurer amounts are in oku's number list and are parsed as money.
    od->addRow(S("Kalan Hasar Tutarı"), metin("KALAN_HASAR_TUT"));
    od->addRow(S("Kalan Masraf Nereden"), metin("KAL_MASRAF_NEREDEN", 45));
    od->addRow(S("Kampanya"), metin("KAMPANYA", 15));
    g->addLayout(od, 0, 1);
    g->setRowStretch(1, 1);
    return w;
}

QWidget* TFormExpert::kurResimler()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    GridResim = tablo(w, "GridResim", {S("S.No"), S("Tip"), S("Resim "), S("Seçim")});
    // The row height and icon size are set for the picture thumbnails.
    GridResim->verticalHeader()->setDefaultSectionSize(64);
    GridResim->setIconSize(QSize(80, 60));
    // Each picture's kind is a pick list in its row.
    SiralamaYok(GridResim, QStringLiteral("pick lists in its cells"));
    l->addWidget(GridResim, 1);
    LblResimSayisi = new QLabel(w);
    LblResimSayisi->setObjectName(S("LblResimSayisi"));
    l->addWidget(LblResimSayisi);
    // A picture on the clipboard goes into the current row's photo.
    auto* yapistir = new QShortcut(GridResim);
    yapistir->setKey(QKeySequence::Paste);
    yapistir->setContext(Qt::WidgetWithChildrenShortcut);
    connect(yapistir, &QShortcut::activated, this, Guarded(this, &TFormExpert::resimYapistir));
    auto* h = new QHBoxLayout;
    BtnResimEkle = exDugme(w, "BtnResimEkle", S("Resim Ekle"));
    BtnResimSil = exDugme(w, "BtnResimSil", S("Resim Sil"));
    h->addWidget(BtnResimEkle);
    h->addWidget(BtnResimSil);
    h->addStretch();
    l->addLayout(h);
    return w;
}

// A search row (caption, box, the kind of search) and its result grid.
QHBoxLayout* TFormExpert::aramaSatiri(QWidget* w, const QString& baslik, const char* ad, QLineEdit*& kutu, QLabel*& tur)
{
    // Returns the row layout so the caller can append its own buttons; the box and the mode label
    // reach the caller through the reference arguments.
    auto* ara = new QHBoxLayout;
    auto* etiket = new QLabel(baslik, w);
    kutu = new QLineEdit(w);
    kutu->setObjectName(QString::fromLatin1(ad));
    etiket->setBuddy(kutu);
    ara->addWidget(etiket);
    ara->addWidget(kutu, 1);
    tur = new QLabel(S("Koda Göre"), w);
    tur->setObjectName(QString::fromLatin1(ad) + S("Tur"));
    ara->addWidget(tur);
    return ara;
}

QTableView* TFormExpert::sonucGridi(QWidget* w, const char* ad, BoundQueryModel*& model, const QStringList& basliklar)
{
    auto* g = new QTableView(w);
    g->setObjectName(QString::fromLatin1(ad));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model is owned by the form and is given its statement later by the list functions.
    model = new BoundQueryModel(this);
    model->setCaptions(basliklar);
    g->setModel(model);
    // Found rows sort in the database; a row chosen is read from the list where it stands.
    SiralanabilirYap(g);
    return g;
}

QWidget* TFormExpert::kurParcalar()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    QHBoxLayout* ara = aramaSatiri(w, S("&Ara"), "EdParcaAra", EdParcaAra, LblParcaAraTur);
    BtnTeklifAktar = exDugme(w, "BtnTeklifAktar", S("Teklif Aktar"));
    BtnFiyatGuncelle = exDugme(w, "BtnFiyatGuncelle", S("Parça Fiyatlarını Güncelle"));
    BtnFiyatSabitle = exDugme(w, "BtnFiyatSabitle", S("Fiyatları TL ye Sabitle"));
    BtnParcaSil = exDugme(w, "BtnParcaSil", S("Parça Sil"));
    BtnParcaModel = exDugme(w, "BtnParcaModel", S("Parça - Model  Listesi"));
    BtnYeniStok = exDugme(w, "BtnYeniStok", S("Yeni Stok"));
    for (QPushButton* b : {BtnTeklifAktar, BtnParcaModel, BtnFiyatGuncelle, BtnFiyatSabitle, BtnParcaSil, BtnYeniStok})
        ara->addWidget(b);
    l->addLayout(ara);
    GridStok = sonucGridi(w, "GridStok", m_stok,
                          {S("Stok No"), S("PARÇA NO"), S("YEDEK PARÇA ADI"), S("Barkod"), S("Birimi"),
                           S("Satış Fiyat (TL)"), S("KDV"), S("Döviz Fyt"), S("Döviz Kodu")});
    // The two sale price columns of the results are marked as amounts.
    SetTutarAlanlari(*m_stok, {S("SAT_FYT_TL"), S("SAT_FYT_DOVIZ")});
    l->addWidget(GridStok, 1);
    // The quantity of the current result's part in each warehouse, with its shelves.
    GridDepo = new stock::TDepoSeridi(m_db, w, S("Top.Mik"));
    GridDepo->setRafBasligi(true);
    l->addWidget(GridDepo);
    // Every typed part cell goes to parcaDegisti with its row, column and text.
    GridParca = satirGridiKur("GridParca", kParcaTablosu.basliklar(), w,
                              [this](int r, int c, const QString& t) { return parcaDegisti(r, c, t); });
    GridParca->horizontalHeader()->setStretchLastSection(true);
    // The foreign-currency columns are hidden as the window opens.
    for (int c : {PDvzFiyat, PDoviz, PKur})
        GridParca->setColumnHidden(c, true);
    KolonaSigdir(GridParca, m_db, S("EXPERPAR"), {{PDoviz, "DOVIZ_KODU", false, true}});
    // Right-click shows the grid's actions, here the stock card command.
    GridParca->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActStokKarti = new QAction(S("Stok Kartı"), GridParca);
    ActStokKarti->setObjectName(S("ActStokKarti"));
    GridParca->addAction(ActStokKarti);
    l->addWidget(GridParca, 1);
    return w;
}

QWidget* TFormExpert::kurIscilik()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    QHBoxLayout* ara = aramaSatiri(w, S("A&ranan"), "EdIscAra", EdIscAra, LblIscAraTur);
    BtnIscilikSil = exDugme(w, "BtnIscilikSil", S("İşçilik Sil"));
    ara->addWidget(BtnIscilikSil);
    BtnYeniIscilik = exDugme(w, "BtnYeniIscilik", S("Yeni İşçilik Kartı"));
    ara->addWidget(BtnYeniIscilik);
    l->addLayout(ara);
    GridFrt = sonucGridi(w, "GridFrt", m_frt,
                         {S("RTT KODU"), S("RTT ADI"), S("İngilizce Adı"), S("MODEL"), S("GRUP"), S("SÜRE"),
                          S("BİRİM FİYAT"), S("KDV"), S("KBMY"), S("Döviz Kodu"), S("Döviz Fiyat")});
    l->addWidget(GridFrt, 1);
    GridIscilik = satirGridiKur("GridIscilik", kIscilikTablosu.basliklar(), w,
                                [this](int r, int c, const QString& t) { return iscilikDegisti(r, c, t); });
    GridIscilik->horizontalHeader()->setStretchLastSection(true);
    // The currency code is hidden as the window opens.
    GridIscilik->setColumnHidden(IDoviz, true);
    KolonaSigdir(GridIscilik, m_db, S("EXPERISC"), {{IDoviz, "DOVIZ_KODU", false, true}});
    l->addWidget(GridIscilik, 1);
    // The labour model code the search limits the operations to, read when the tab is shown.
    LblIscModel = new QLabel(w);
    LblIscModel->setObjectName(S("LblIscModel"));
    l->addWidget(LblIscModel);
    // The model code is refreshed each time the labour tab becomes current. It uses the chassis
    // number stored in m_d, so a chassis typed but not yet read by oku is not used.
    connect(Sayfalar, &QTabWidget::currentChanged, this, Guarded([this, w](int) {
                if (Sayfalar->currentWidget() == w)
                    LblIscModel->setText(S("İşçilik Model Kodu : ") +
                                         IscilikModelKodu(m_db, m_d.deger("SASE_NO").toString()));
            }));
    return w;
}

QWidget* TFormExpert::kurSigortaTakip()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->addWidget(new QLabel(S("Aramalar - Ödeme Takibi"), w));
    // Only the called person and the description are editable (see gridleriGoster); the number,
    // date and time come from BtnAramaEkleClick.
    GridArama = tablo(w, "GridArama", {S("S.no"), S("Aranan Kişi"), S("Giriş Tarihi"), S("Giriş Saat"), S("Açıklama")});
    SiralamaYok(GridArama, QStringLiteral("a file's calls keep the order they were entered in"));
    KolonaSigdir(GridArama, m_db, S("SIGORTAARAMALARD"), {{1, "ARANAN_KISI"}, {4, "ACIKLAMA"}});
    l->addWidget(GridArama, 1);
    BtnAramaEkle = exDugme(w, "BtnAramaEkle", S("Arama Ekle"));
    l->addWidget(BtnAramaEkle, 0, Qt::AlignLeft);
    GridOdeme = tablo(w, "GridOdeme", kOdemeTablosu.basliklar());
    SiralamaYok(GridOdeme, QStringLiteral("a file's payments keep the order they were entered in"));
    KolonaSigdir(GridOdeme, m_db, S("SIGORTAALODEMELERD"), {{OAciklama, "ACIKLAMA"}, {OTarih, "ODEME_TARIHI"}});
    l->addWidget(GridOdeme, 1);
    BtnOdemeEkle = exDugme(w, "BtnOdemeEkle", S("Ödeme Ekle"));
    l->addWidget(BtnOdemeEkle, 0, Qt::AlignLeft);
    return w;
}

void TFormExpert::kurDugmeler()
{
    using F = TFormExpert;
    // Print commands on the left of the command row. Yaz&dır 2 has no click handler of its own
    // because its menu is attached below.
    const FormKomutu<F> belge[] = {
        {&F::BtnSms, "BtnSms", "SMS", {}, {}, &F::BtnSmsClick},
        {&F::BtnSikayet, "BtnSikayet", "M.Şikayeti Göster", {}, {}, &F::sikayetleriGoster},
        {&F::BtnYazdir, "BtnYazdir", "&Yazdır", {}, {}, &F::BtnYazdirClick},
        {&F::BtnOnExpertiz, "BtnOnExpertiz", "Ön Experti&z Formu", {}, {}, &F::BtnOnExpertizClick},
        {&F::BtnYazdir2, "BtnYazdir2", "Yaz&dır 2", {}, {}, {}},
        {&F::BtnParcaYazdir, "BtnParcaYazdir", "Parça Yazdır", {}, {}, &F::BtnParcaYazdirClick},
    };
    // Save, cancel and close go to the right of the stretch. Close goes through close(), so the
    // closing rule set in the constructor applies.
    const FormKomutu<F> kayit[] = {
        {&F::BtnKaydet, "BtnKaydet", "&Kaydet", {}, {}, &F::BtnKaydetClick},
        {&F::BtnIptal, "BtnIptal", "&İptal", {}, {}, &F::BtnIptalClick},
        {&F::BtnKapat, "BtnKapat", "Kapa&t", {}, {}, [](F* f) { f->close(); }},
    };
    // The file's navigator: a new file and the deletion of the file shown.
    BtnDosyaEkle = GezginDugmesi(this, "BtnDosyaEkle", S("+"), S("Yeni"));
    BtnDosyaSil = GezginDugmesi(this, "BtnDosyaSil", S("-"), S("Sil"));
    for (QPushButton* b : {BtnDosyaEkle, BtnDosyaSil})
        komutSatiri()->addWidget(b);
    KomutlariKur(this, m_ctx.AktifKullanici, belge, komutSatiri());
    // "Yaz&dır 2" opens its menu: the print of the file (saved first) and
    // the design of its form.
    auto* yazdir2 = new QMenu(BtnYazdir2);
    ActYazdir2 = yazdir2->addAction(S("Yazdır"));
    ActFormDizayn = yazdir2->addAction(S("Form Dizaynı"));
    connect(ActYazdir2, &QAction::triggered, this, Guarded(this, &TFormExpert::BtnYazdir2Click));
    connect(ActFormDizayn, &QAction::triggered, this, Guarded(this, &TFormExpert::BtnFormDizaynClick));
    BtnYazdir2->setMenu(yazdir2);
    komutSatiri()->addStretch();
    KomutlariKur(this, m_ctx.AktifKullanici, kayit, komutSatiri());
}

void TFormExpert::baglantilar()
{
    const std::pair<QPushButton*, void (TFormExpert::*)()> komutlar[] = {
        {BtnAra, &TFormExpert::BtnAraClick},               {BtnIESec, &TFormExpert::BtnIESecClick},
        {BtnHesapla, &TFormExpert::BtnHesaplaClick},       {BtnIkinciEl, &TFormExpert::BtnIkinciElClick},
        {BtnSigortaSec, &TFormExpert::BtnSigortaSecClick}, {BtnEksperSec, &TFormExpert::BtnEksperSecClick},
        {BtnTeklifAktar, &TFormExpert::BtnTeklifAktarClick}, {BtnFiyatGuncelle, &TFormExpert::BtnFiyatGuncelleClick},
        {BtnFiyatSabitle, &TFormExpert::BtnFiyatSabitleClick}, {BtnParcaSil, &TFormExpert::BtnParcaSilClick},
        {BtnIscilikSil, &TFormExpert::BtnIscilikSilClick}, {BtnResimEkle, &TFormExpert::BtnResimEkleClick},
        {BtnAramaEkle, &TFormExpert::BtnAramaEkleClick},   {BtnOdemeEkle, &TFormExpert::BtnOdemeEkleClick},
        {BtnDosyaEkle, &TFormExpert::BtnDosyaEkleClick},   {BtnDosyaSil, &TFormExpert::BtnDosyaSilClick},
    };
    for (const auto& [b, slot] : komutlar)
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
    // Removes the current picture. oku comes first so that the stages and marks of the other rows
    // survive the rebuild. The row index equals the list index because the picture grid is built
    // in list order and never sorted.
    connect(BtnResimSil, &QPushButton::clicked, this, Guarded([this] {
                const int r = GridResim->currentRow();
                if (r < 0)
                    return;
                oku();
                m_d.resimler.removeAt(r);
                duzenle();
                gridleriGoster();
            }));
    // Enter in the title search box runs the same search as its button.
    connect(EditAra, &QLineEdit::returnPressed, this, Guarded(this, &TFormExpert::BtnAraClick));
    EditAra->installEventFilter(this); // entering the box empties it
    // Enter in the work-order box takes that number when it is not blank.
    connect(EdIsEmriNo, &QLineEdit::returnPressed, this, Guarded([this] {
                if (!EdIsEmriNo->text().trimmed().isEmpty())
                    isEmriSec(EdIsEmriNo->text().trimmed());
            }));
    // The part search: the shared keys, this window's grid over its own query.
    m_stokArama = new stock::SatirArama(m_db, stock::AramaKaynagi::Parca, this, EdParcaAra, GridStok);
    m_stokArama->setModTuslari(QKeySequence(S("Ctrl+K")), QKeySequence(S("Ctrl+A")), {});
    m_stokArama->modEylemi(stock::AramaModu::Kod)->setText(S("Parça Kod Gir"));
    m_stokArama->modEylemi(stock::AramaModu::Ad)->setText(S("Parça Ad Gir"));
    m_stokArama->setModEtiketi(LblParcaAraTur, {S("Koda Göre"), S("Ada Göre")});
    m_stokArama->setBosAramaSorusu(
        S("Tüm Stok Kayıtlarının Listelenmesi Uzun Sürebilir!, Devam Etmek İstiyor Musunuz!"));
    // The search fills GridStok through parcalariListele and reports the result count back to
    // SatirArama.
    m_stokArama->setKendiAramasi([this](stock::AramaModu mod, const QString& metin) {
        parcalariListele(mod == stock::AramaModu::Ad, metin);
        return int(m_stok->rowCount());
    });
    new stock::SatirTuslari(this, GridParca, m_stokArama);
    // The chosen result's SIRA is its row in GridStok's model; it becomes current and is added as
    // a part line.
    connect(m_stokArama, &stock::SatirArama::secildi, this, Guarded([this](const QVariantMap& r) {
                GridStok->setCurrentIndex(m_stok->index(r.value(S("SIRA")).toInt(), 0));
                GridStokSec();
            }));
    // The labour search: the same keys, one box with a code and a name mode.
    m_iscArama = new stock::SatirArama(m_db, stock::AramaKaynagi::Iscilik, this, EdIscAra, GridFrt);
    m_iscArama->setModTuslari(QKeySequence(S("Ctrl+Alt+K")), QKeySequence(S("Ctrl+Alt+A")), {});
    m_iscArama->modEylemi(stock::AramaModu::Kod)->setText(S("İşçilik Kod Gir"));
    m_iscArama->modEylemi(stock::AramaModu::Ad)->setText(S("İşçilik Ad Gir"));
    m_iscArama->setModEtiketi(LblIscAraTur, {S("Koda Göre"), S("Ada Göre")});
    m_iscArama->setBosAramaSorusu(S("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?"));
    m_iscArama->setKendiAramasi([this](stock::AramaModu mod, const QString& metin) {
        return iscilikListele(mod == stock::AramaModu::Ad, metin);
    });
    // The new line's time is typed next.
    m_iscArama->setSecimSonrasiKutuya(false);
    connect(m_iscArama, &stock::SatirArama::secildi, this, Guarded([this](const QVariantMap& r) {
                GridFrt->setCurrentIndex(m_frt->index(r.value(S("SIRA")).toInt(), 0));
                GridFrtSec();
            }));
    // The models the current stock row's part fits, following the row.
    connect(BtnParcaModel, &QPushButton::clicked, this,
            Guarded([this] { workshop::ParcaAracTipGoster(m_ctx, 5, GridStok); }));
    // The warehouse strip follows the current result row, showing stock number 0 when none is
    // current.
    connect(GridStok->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this](const QModelIndex& i) {
                GridDepo->goster(i.isValid() ? m_stok->record(i.row()).value(S("STOK_NO")).toDouble() : 0);
            }));
    // The current part row's quantities while the parts grid has the focus.
    connect(GridParca, &QTableWidget::currentCellChanged, this, Guarded([this] {
                if (GridParca->hasFocus())
                    parcaDepoGoster();
            }));
    connect(qApp, &QApplication::focusChanged, this, Guarded([this](QWidget*, QWidget* simdi) {
                if (simdi == GridParca)
                    parcaDepoGoster();
            }));
    connect(BtnYeniStok, &QPushButton::clicked, this, Guarded(this, &TFormExpert::BtnYeniStokClick));
    connect(BtnYeniIscilik, &QPushButton::clicked, this, Guarded(this, &TFormExpert::BtnYeniIscilikClick));
    connect(ActStokKarti, &QAction::triggered, this, Guarded(this, &TFormExpert::StokKartiClick));
    // Typing in these three grids marks the file changed. gridleriGoster also blocks their signals
    // while it rebuilds them.
    for (QTableWidget* t : {GridResim, GridArama, GridOdeme})
        connect(t, &QTableWidget::cellChanged, this, Guarded([this] {
                    if (!m_yukleniyor)
                        duzenle();
                }));
}

// Shows the warehouses of the current part line, found by the smallest STOK_NO carrying its part
// number. With no match the lookup is null and the strip shows stock number 0.
void TFormExpert::parcaDepoGoster()
{
    const int r = GridParca->currentRow();
    if (r < 0 || r >= m_d.parcalar.size())
        return;
    const QVariant stokNo = SqlLookup(m_db, S("SELECT MIN(STOK_NO) FROM STOK WHERE STOK_KOD_NO = :K"),
                                      m_d.parcalar[r].PARCA_NO);
    GridDepo->goster(stokNo.toDouble());
}

// The single place user edits mark the file changed; anything done during a load is ignored.
void TFormExpert::duzenle()
{
    if (!m_yukleniyor)
        setDegisti(true);
}

void TFormExpert::yeniDosya()
{
    // Starts a fresh file marked changed; callers that want it clean reset the flag after the
    // call.
    m_d = YeniExpert();
    setDegisti(true);
    goster();
}

// Loads the file for the number. When none exists, m_d and the form are left untouched and false
// is returned.
bool TFormExpert::dosyaAc(const QString& isEmriNo)
{
    auto d = ExpertYukle(m_db, isEmriNo);
    if (!d)
        return false;
    m_d = *d;
    setDegisti(false);
    goster();
    return true;
}

// The display text of a header value. Doubles and KM go through gosterimBicimi, and null shows as
// empty. oku compares against this exact text to detect an untouched number, so both must format
// alike.
QString TFormExpert::gosterilen(const QString& kolon, const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || kolon == QLatin1String("KM"))
        return v.isNull() ? QString() : sayi(v.toDouble(), gosterimBicimi(kolon));
    return v.toString().trimmed();
}

void TFormExpert::goster()
{
    // Loading starts: the toggled, dateChanged and textChanged signals raised by filling the
    // widgets do not mark the file changed.
    m_yukleniyor = true;
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        it.value()->setText(gosterilen(it.key(), m_d.bas.value(it.key())));
    }
    for (auto it = m_tarihler.cbegin(); it != m_tarihler.cend(); ++it) {
        // An empty or unreadable stored date clears the field rather than leaving the previous
        // file's date.
        const QDate d = Query::toDate(m_d.bas.value(it.key()));
        if (d.isValid())
            it.value()->setDate(d);
        else
            workshop::BosTarihSil(it.value());
    }
    for (auto it = m_belgeler.cbegin(); it != m_belgeler.cend(); ++it)
        it.value()->setChecked(m_d.bas.value(it.key()).toString().startsWith(QLatin1Char('X')));
    Notlar1->setPlainText(m_d.deger("NOTLAR").toString());
    Notlar2->setPlainText(m_d.deger("NOTLAR2").toString());
    EdIsEmriNo->setText(m_d.isEmriNo());
    // The work-order type is looked up each time the file is shown; there is no label for a file
    // without a work order.
    const QString tip = SqlLookup(m_db, S("SELECT IE_TIP FROM ISEMRI WHERE IS_EMRI_NO = :IE"), m_d.isEmriNo()).toString();
    LblIeTip->setText(m_d.isEmriNo().isEmpty() ? QString() : IeTipYazisi(tip));
    const QString cari = m_d.deger("SERVIS_KODU").toString();
    LblCari->setText(cari.isEmpty() ? QString()
                                    : cari + S(" ") +
                                          SqlLookup(m_db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"), cari).toString());
    gridleriGoster();
    m_yukleniyor = false;
    // Rights by the user's letter: save for D or Y, or for N only while the file is new; new file
    // for D, N or Y; delete only for Y on a saved file.
    const QString r = m_ctx.AktifKullanici.exper;
    BtnKaydet->setEnabled(r == QLatin1String("D") || r == QLatin1String("Y") ||
                          (m_d.yeni && r == QLatin1String("N")));
    BtnDosyaEkle->setEnabled(r == QLatin1String("D") || r == QLatin1String("N") || r == QLatin1String("Y"));
    BtnDosyaSil->setEnabled(r == QLatin1String("Y") && !m_d.yeni);
    BtnTeklifAktar->setEnabled(TeklifSeciciVar());
}

void TFormExpert::gridleriGoster()
{
    // The previous flag is restored at the end, so this can run inside goster without ending its
    // load early.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    // Blocking signals keeps the rebuilt cells from reaching parcaDegisti, iscilikDegisti or the
    // changed handlers.
    const QSignalBlocker b1(GridParca), b2(GridIscilik), b3(GridResim), b4(GridArama), b5(GridOdeme);
    const auto& u = m_ctx.AktifKullanici;
    GridParca->setRowCount(int(m_d.parcalar.size()));
    for (int i = 0; i < m_d.parcalar.size(); ++i) {
        const ExpertParca& p = m_d.parcalar[i];
        alanlariGoster(GridParca, i, kParcaTablosu, p);
        // Bit 128 of the user's stock-name, stock-price, labour-name and labour-price rights
        // allows typing in those cells.
        yazilmaz(GridParca, i, PAd, (u.stok_adi & 128) != 0);
        yazilmaz(GridParca, i, PFiyat, (u.stok_fiyat & 128) != 0);
        yazilmaz(GridParca, i, PDvzFiyat, (u.stok_fiyat & 128) != 0);
        GridParca->setItem(i, PTemin, hucre(TeminAdi(p.TEMIN), false));
        // The line's VAT amount is its VAT rate times its total over 100; e.g. rate 20 on a total
        // of 500 gives 100.
        QTableWidgetItem* kdv = hucre(sayi(p.KDV * p.TOPLAM / 100), false);
        kdv->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridParca->setItem(i, PKdvTut, kdv);
        // Shelf places are cached per part number for the window's life, so each part is looked up
        // once.
        if (!m_raflar.contains(p.PARCA_NO))
            m_raflar.insert(p.PARCA_NO, AnaDepoRafYeri(m_db, p.PARCA_NO));
        GridParca->setItem(i, PRaf, hucre(m_raflar.value(p.PARCA_NO), false));
        // A foreign part shows its currency price, currency and rate; a local one nothing there.
        if (p.DOVIZ_KODU.isEmpty())
            for (int c : {PDvzFiyat, PKur})
                GridParca->item(i, c)->setText(QString());
    }
    GridIscilik->setRowCount(int(m_d.iscilikler.size()));
    for (int i = 0; i < m_d.iscilikler.size(); ++i) {
        const ExpertIscilik& r = m_d.iscilikler[i];
        alanlariGoster(GridIscilik, i, kIscilikTablosu, r);
        yazilmaz(GridIscilik, i, IAd, (u.frt_adi & 128) != 0);
        yazilmaz(GridIscilik, i, IFiyat, (u.frt_fiyat & 128) != 0);
        yazilmaz(GridIscilik, i, IDvzFiyat, (u.frt_fiyat & 128) != 0);
        // A labour line with no currency code shows no currency price or rate.
        if (r.DOVIZ_KODU.isEmpty())
            for (int c : {IDvzFiyat, IKur})
                GridIscilik->item(i, c)->setText(QString());
    }
    GridResim->setRowCount(int(m_d.resimler.size()));
    LblResimSayisi->setText(S("Kayıt Sayısı: %1").arg(m_d.resimler.size()));
    for (int i = 0; i < m_d.resimler.size(); ++i) {
        const ExpertResim& r = m_d.resimler[i];
        GridResim->setItem(i, 0, hucre(QString::number(r.SIRANO), false));
        // A stage combo per row, built anew on each redraw; any stage change marks the file
        // changed.
        auto* tip = new QComboBox(GridResim);
        int asama = 0;
        for (const char* a : kAsamalar)
            tip->addItem(S(a), ++asama);
        KayitliKoduGoster(tip, r.TIP);
        connect(tip, &QComboBox::currentIndexChanged, this, Guarded([this] { duzenle(); }));
        GridResim->setCellWidget(i, 1, tip);
        auto* resim = hucre(QString(), false);
        // The stored bytes become the thumbnail, and the bytes themselves ride in UserRole.
        resim->setIcon(QIcon(QPixmap::fromImage(QImage::fromData(r.FOTO))));
        resim->setData(Qt::UserRole, r.FOTO);
        GridResim->setItem(i, 2, resim);
        auto* sec = hucre(QString(), false);
        sec->setFlags(sec->flags() | Qt::ItemIsUserCheckable);
        // CSELECT "1" shows as ticked, and oku writes the tick back as "1" or "0".
        sec->setCheckState(r.CSELECT == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
        GridResim->setItem(i, 3, sec);
    }
    GridArama->setRowCount(int(m_d.aramalar.size()));
    for (int i = 0; i < m_d.aramalar.size(); ++i) {
        const ExpertArama& a = m_d.aramalar[i];
        GridArama->setItem(i, 0, hucre(QString::number(a.SIRANO), false));
        GridArama->setItem(i, 1, hucre(a.ARANAN_KISI, true));
        GridArama->setItem(i, 2, hucre(gunYazisi(a.TARIH), false));
        // The call's time shows as hours and minutes only.
        GridArama->setItem(i, 3, hucre(a.SAAT.isValid() ? a.SAAT.time().toString(S("HH:mm")) : QString(), false));
        GridArama->setItem(i, 4, hucre(a.ACIKLAMA, true));
    }
    GridOdeme->setRowCount(int(m_d.odemeler.size()));
    for (int i = 0; i < m_d.odemeler.size(); ++i) {
        const ExpertOdeme& o = m_d.odemeler[i];
        // Number, amount and description use the table description; a cell is editable unless its
        // column is read-only.
        for (int k : {OSira, OTutar, OAciklama})
            GridOdeme->setItem(i, k, hucre(kOdemeTablosu.metin(o, k), !kOdemeTablosu.saltMi(k)));
        GridOdeme->setItem(i, OTarih, hucre(gunYazisi(o.ODEME_TARIHI), true));
        auto* al = hucre(QString(), false);
        al->setFlags(al->flags() | Qt::ItemIsUserCheckable);
        al->setCheckState(o.ODEME_ALINDI == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
        GridOdeme->setItem(i, OAlindi, al);
        GridOdeme->setItem(i, OAlinmaTarihi, hucre(gunYazisi(o.ODEME_ALINMA_TARIHI), true));
    }
    // The totals label is computed from the current lines, not from stored header totals.
    const ExpertToplam t = ExpertTutarHesapla(m_d.parcalar, m_d.iscilikler);
    LblToplamlar->setText(S("Yedek Parça: ") + sayi(t.parca) + S("   İşçilik: ") + sayi(t.iscilik) +
                          S("   Toplam KDV Tutarı: ") + sayi(t.kdv) + S("   Toplam Hasar Tutarı: ") + sayi(t.hasar()) +
                          S("\nToplam Ydk Prç İskonto Tutarı: ") + sayi(t.parcaIskonto) +
                          S("   Toplam İşçilik İskonto Tutarı: ") + sayi(t.iscilikIskonto));
    GridParca->resizeColumnsToContents();
    GridIscilik->resizeColumnsToContents();
    m_yukleniyor = eski;
}

// The caption of a field: the text of the label that names it.
QString TFormExpert::alanBasligi(const QWidget* alan) const
{
    // Walks every label in the form for the one whose buddy is this field, dropping the mnemonic
    // ampersand.
    for (const QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == alan)
            return l->text().remove(QLatin1Char('&')).trimmed();
    // With no such label, the field's object name is used, e.g. "EdKM".
    return alan->objectName();
}

// Copies every widget back into m_d. A refusal throws after earlier values have already been
// written, focusing the field concerned.
void TFormExpert::oku()
{
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        const QString t = it.value()->text().trimmed();
        const QVariant eski = m_d.bas.value(it.key());
        // Header columns read as numbers; every other text field is stored as trimmed text.
        static const QStringList sayilar = {S("KM"), S("SATIS_FYT"), S("DEVIR_MASRAFI"), S("IKI_EL_DEGERI"),
                                            S("YED_PAR_KYUZDE"), S("SIG_ALNCK_TUT"), S("SIG_AL_TUT"),
                                            S("KALAN_HASAR_TUT")};
        if (sayilar.contains(it.key())) {
            // A figure that still shows the stored value keeps it at its full
            // precision (an amount is shown in the money format, the km with none).
            if (t == gosterilen(it.key(), eski))
                continue;
            // Amounts are shown and typed the Turkish way ("1.250.000,50").
            double v = 0;
            // An emptied number field is accepted and stored as null.
            const bool ok = t.isEmpty() || ParseMoney(t, &v);
            // The refusal names the field by its caption, the text left in
            // it for correcting.
            if (!ok) {
                it.value()->setFocus(Qt::OtherFocusReason);
                throw IslemReddi(alanBasligi(it.value()) + S(": sayı bekleniyor: ") + t, MsgIcon::Warning);
            }
            // A parsed number replaces the stored value.
            m_d.bas[it.key()] = t.isEmpty() ? QVariant() : QVariant(v);
        } else {
            m_d.bas[it.key()] = t;
        }
    }
    for (auto it = m_tarihler.cbegin(); it != m_tarihler.cend(); ++it) {
        const QDate d = workshop::BosTarih(it.value());
        // A date still showing the stored day keeps the stored time (the
        // damage day is the work order's arrival, hour and all).
        if (d.isValid() && d == Query::toDate(m_d.bas.value(it.key())))
            continue;
        // A new or cleared date is stored at midnight or as null.
        m_d.bas[it.key()] = d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    }
    for (auto it = m_belgeler.cbegin(); it != m_belgeler.cend(); ++it) {
        // Every box is written, so the stored mark always becomes one of "X", "X " or "-".
        const bool x = it.value()->isChecked();
        // The policy box keeps its mark with a trailing blank, as it always stored it.
        m_d.bas[it.key()] = x ? (it.key() == QLatin1String("POLICE") ? S("X ") : S("X")) : S("-");
    }
    m_d.bas[S("NOTLAR")] = Notlar1->toPlainText();
    m_d.bas[S("NOTLAR2")] = Notlar2->toPlainText();
    // Rows and list entries are paired by index, bounded by the shorter of the two.
    for (int i = 0; i < m_d.resimler.size() && i < GridResim->rowCount(); ++i) {
        if (auto* c = qobject_cast<QComboBox*>(GridResim->cellWidget(i, 1)))
            m_d.resimler[i].TIP = c->currentData().toInt();
        m_d.resimler[i].CSELECT = GridResim->item(i, 3)->checkState() == Qt::Checked ? S("1") : S("0");
    }
    for (int i = 0; i < m_d.aramalar.size() && i < GridArama->rowCount(); ++i) {
        m_d.aramalar[i].ARANAN_KISI = GridArama->item(i, 1)->text().trimmed();
        m_d.aramalar[i].ACIKLAMA = GridArama->item(i, 4)->text().trimmed();
    }
    for (int i = 0; i < m_d.odemeler.size() && i < GridOdeme->rowCount(); ++i) {
        ExpertOdeme& o = m_d.odemeler[i];
        // An amount still showing its stored value keeps it at full
        // precision; one typed is read the Turkish way, or refused.
        for (int k : {OTutar, OAciklama})
            if (const QString t = GridOdeme->item(i, k)->text(); t != kOdemeTablosu.metin(o, k))
                hucreyiYaz(kOdemeTablosu, o, k, t);
        // A payment date that is no date throws here, naming its column.
        o.ODEME_TARIHI = gunOku(GridOdeme->item(i, OTarih), OTarih);
        o.ODEME_ALINDI = GridOdeme->item(i, OAlindi)->checkState() == Qt::Checked ? S("1") : S("0");
        o.ODEME_ALINMA_TARIHI = gunOku(GridOdeme->item(i, OAlinmaTarihi), OAlinmaTarihi);
    }
}

// Once the work order has an invoice, the estimate lines are locked; this tells the user and
// returns true. A file without a work order is never locked.
bool TFormExpert::tahminKilitli()
{
    if (m_d.isEmriNo().isEmpty() || !ExpertFaturaVar(m_db, m_d.isEmriNo()))
        return false;
    ShowInfo(kFaturaKesilmis);
    return true;
}

void TFormExpert::BtnKaydetClick()
{
    // The enabled check repeats the save right for the key binding.
    if (!BtnKaydet->isEnabled())
        return;
    // A refusal in oku stops the save with nothing written to the database.
    oku();
    // The messages returned by the save are shown after the saved file is redrawn.
    const QStringList notlar = ExpertKaydet(m_ctx, m_db, m_d);
    setDegisti(false);
    goster();
    for (const QString& n : notlar)
        ShowInfo(n);
}

void TFormExpert::BtnDosyaEkleClick()
{
    if (!BtnDosyaEkle->isEnabled())
        return;
    // A new file is refused while the shown one has unsaved changes.
    if (degisti()) {
        ShowInfo(S("Değişikliği Saklayın yada İptal Ediniz!"));
        return;
    }
    bosDosya();
}

// Deletes the file shown after the list's question; the window goes on with an empty new file.
void TFormExpert::BtnDosyaSilClick()
{
    // Only a saved file can be deleted, after a question whose default answer is No.
    if (!BtnDosyaSil->isEnabled() || m_d.yeni || !AskYesNo(S("Silmek İstediğinizden Emin misiniz?"), MsgNo))
        return;
    ExpertSil(m_db, m_d.isEmriNo());
    bosDosya();
}

void TFormExpert::BtnIptalClick()
{
    // Cancel on a new file starts a clean empty one; on a saved file it reloads it from the
    // database, dropping the typing.
    if (m_d.yeni) {
        yeniDosya();
        setDegisti(false);
        return;
    }
    dosyaAc(m_d.isEmriNo());
}

bool TFormExpert::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the box starts a new search; coming back to the window or from
    // a popup or message keeps what was typed.
    if (watched == EditAra && event->type() == QEvent::FocusIn)
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason: EditAra->clear(); break;
        default: break;
        }
    // The base filter still sees every event.
    return BelgeFormu::eventFilter(watched, event);
}

// Typed text opens the file with the smallest number not below it, in the database's string order,
// or the last file when none is that high. An empty box picks a work order of type "H" instead.
// The unsaved check comes after the lookup, and the box is cleared either way.
void TFormExpert::BtnAraClick()
{
    const QString t = EditAra->text().trimmed();
    EditAra->clear();
    QString ie;
    if (!t.isEmpty()) {
        ie = SqlLookup(m_db, S("SELECT MIN(IS_EMRI_NO) FROM EXPER WHERE IS_EMRI_NO >= :T"), t).toString();
        if (ie.isEmpty())
            ie = SqlLookup(m_db, S("SELECT MAX(IS_EMRI_NO) FROM EXPER")).toString();
    } else {
        ie = workshop::IsemriSec(m_ctx, 1, S("H"), this).IsEmriNo;
        if (ie.isEmpty())
            return;
    }
    if (degisti()) {
        ShowInfo(S("Değişikliği Saklayın yada İptal Ediniz!"));
        return;
    }
    if (ie.isEmpty() || !dosyaAc(ie))
        ShowWarning(S("Eksper Kaydı Bulunamadı!"));
}

void TFormExpert::BtnIESecClick()
{
    const QString ie = workshop::IsemriSec(m_ctx, 1, S("H"), this).IsEmriNo;
    if (!ie.isEmpty())
        isEmriSec(ie);
}

void TFormExpert::isEmriSec(const QString& isEmriNo)
{
    // A new form given a work order that already has a file opens that file instead of starting a
    // second one.
    if (m_d.yeni && ExpertVar(m_db, isEmriNo)) {
        dosyaAc(isEmriNo);
        return;
    }
    // Typing is read first, so the plate check below sees what is on screen.
    oku();
    if (!m_d.deger("PLAKA_NO").toString().isEmpty() &&
        !AskYesNo(S("Önceki Kaydın üzerine yazmayı onaylıyor musunuz?")))
        return;
    // Fills the file from the work order, then works out the second-hand value from the filled
    // header.
    ExpertIsEmriAl(m_db, m_d, isEmriNo);
    const double ikinciEl = IkinciElDegerHesapla(m_db, m_d.bas);
    m_d.bas[S("IKI_EL_DEGERI")] = ikinciEl;
    // The result is unsaved until Kaydet is pressed.
    setDegisti(true);
    goster();
    // As "2. El Degeri Hesapla" does, a value that comes out 0 is announced.
    if (ikinciEl == 0)
        ShowWarning(kEksikBilgi);
}

void TFormExpert::BtnHesaplaClick()
{
    // Totals are written into the header from the current lines, and the file is marked changed.
    oku();
    ExpertToplamlariYaz(m_d);
    duzenle();
    gridleriGoster();
}

void TFormExpert::BtnIkinciElClick()
{
    oku();
    // The value is computed from the header just read; a result of 0 is stored as well as
    // announced.
    const double v = IkinciElDegerHesapla(m_db, m_d.bas);
    m_d.bas[S("IKI_EL_DEGERI")] = v;
    alan(S("IKI_EL_DEGERI"))->setText(sayi(v));
    duzenle();
    if (v == 0)
        ShowWarning(kEksikBilgi);
}

// Fills the name, phone and fax fields from a chosen account of the group. A cancelled pick
// changes nothing. The name is cut to its field's length, and the phone and fax to 15, the length
// their fields allow.
void TFormExpert::cariSec(const QString& grup, const char* ad, const char* tel, const char* fax)
{
    const accounts::TypeCari c = accounts::CariSecKayit(m_ctx, 1, grup, this);
    if (c.bos())
        return;
    if (grup == S("S")) // the insurer's note first, where the company asks for the notes
        CariMesajKontrol(m_ctx, m_db, c.CariKod, c.CariAd);
    alan(S(ad))->setText(c.CariAd.left(alan(S(ad))->maxLength()));
    alan(S(tel))->setText(c.CariTel.left(15));
    alan(S(fax))->setText(c.CariFax.left(15));
    duzenle();
}

void TFormExpert::BtnSigortaSecClick() { cariSec(S("S"), "SIGORTA_ADI", "SIGORTA_TEL", "SIGORTA_FAX"); }
void TFormExpert::BtnEksperSecClick() { cariSec(S("R"), "EXP_AD_SOYAD", "EXP_TEL", "EXP_FAX"); }

void TFormExpert::BtnSmsClick()
{
    // The customer is the file's SERVIS_KODU; with no such account no SMS window opens.
    Query q(m_db, S("SELECT FIRMA_ADI, TEL1, TEL2, TEL3, TEL4 FROM CARI WHERE CARI_KOD = :K"));
    q.bind(S("K"), m_d.deger("SERVIS_KODU")).exec();
    if (!q.next())
        return;
    const QString ad = q.str(S("FIRMA_ADI"));
    SmsFormAc(m_ctx, ad, q.str(S("TEL1")), q.str(S("TEL2")), q.str(S("TEL3")), q.str(S("TEL4")), S("SAYIN ") + ad, this);
}

void TFormExpert::BtnYazdirClick()
{
    // Prints read the saved file from the database, so unsaved changes are refused.
    if (degisti()) {
        ShowInfo(S("Lütfen sakladıktan sonra döküm alınız."));
        return;
    }
    report::OutputDocument(report::Render(ExpertBandFormu(m_db, m_d.isEmriNo(), false)), report::OutputPreview);
}

void TFormExpert::BtnOnExpertizClick()
{
    if (degisti()) {
        ShowInfo(S("Lütfen sakladıktan sonra döküm alınız."));
        return;
    }
    report::OutputDocument(report::Render(ExpertBandFormu(m_db, m_d.isEmriNo(), true)), report::OutputPreview);
}

void TFormExpert::BtnYazdir2Click()
{
    // Saves first when changed; a refused save throws and nothing is printed.
    if (degisti())
        BtnKaydetClick();
    // Only a file that exists in the database is printed.
    if (!m_d.yeni)
        ExpertFormYazdir(m_db, m_d.isEmriNo());
}

void TFormExpert::BtnFormDizaynClick() { ExpertFormTasarla(m_db, this); }

void ExpertFormYazdir(const Db& db, const QString& isEmriNo)
{
    QString neden;
    // A note from ExpertFormRaporu is shown as a warning before the preview opens.
    const report::Report r = ExpertFormRaporu(db, isEmriNo, &neden);
    if (!neden.isEmpty())
        ShowWarning(neden);
    report::OutputDocument(report::Render(r), report::OutputPreview);
}

void ExpertFormTasarla(const Db& db, QWidget* parent) { report::RaporTasarla(db, SablonEkspertiz, parent); }

void TFormExpert::BtnParcaYazdirClick()
{
    report::OutputDocument(report::Render(ExpertParcaListesi(m_db, m_d.isEmriNo())), report::OutputPreview);
}

void TFormExpert::aramaTuru(bool iscilik, bool adaGore)
{
    // Indexes 3 and 4 are the parts and labour tabs, as added in the constructor.
    Sayfalar->setCurrentIndex(iscilik ? 4 : 3);
    if (!iscilik) {
        m_stokArama->setMod(adaGore ? stock::AramaModu::Ad : stock::AramaModu::Kod);
        EdParcaAra->setFocus();
        return;
    }
    m_iscArama->setMod(adaGore ? stock::AramaModu::Ad : stock::AramaModu::Kod);
    EdIscAra->setFocus();
}

void TFormExpert::EdParcaAraReturn()
{
    m_stokArama->ara();
}

// Runs the stock search for the text into GridStok with the extra price and unit columns, then
// selects the first result, which moves the warehouse strip to it.
void TFormExpert::parcalariListele(bool adaGore, const QString& t)
{
    stock::AramaIstegi istek;
    istek.mod = adaGore ? stock::AramaModu::Ad : stock::AramaModu::Kod;
    istek.metin = t;
    istek.sinir = 0;
    istek.ekKolonlar = {S("BARKOD"), S("BIRIMI"), S("SAT_FYT_TL"), S("KDV"), S("SAT_FYT_DOVIZ"), S("FYT_KUR")};
    const SqlText sorgu = stock::AramaSorgusu(m_db.dialect(), istek);
    // New results come in the search's order.
    SiralamayiBirak(GridStok);
    m_stok->setStatement(m_db, sorgu.text(), sorgu.binds);
    m_stok->open();
    m_stok->fetchAll();
    GridStok->resizeColumnsToContents();
    if (m_stok->rowCount() > 0)
        GridStok->setCurrentIndex(m_stok->index(0, 0));
}

void TFormExpert::GridStokSec()
{
    const QModelIndex i = GridStok->currentIndex();
    // The lock is checked before the selection, so an invoiced file reports the lock and not a
    // missing row.
    if (tahminKilitli())
        return;
    if (!i.isValid())
        throw IslemReddi(kIsemriParcaYok, MsgIcon::Warning);
    // Typing is read before the line is added because gridleriGoster rebuilds every grid from m_d.
    oku();
    ExpertParcaEkle(m_ctx, m_db, m_d, m_stok->record(i.row()).value(S("STOK_NO")).toLongLong());
    duzenle();
    gridleriGoster();
}

void TFormExpert::BtnYeniStokClick()
{
    QString kod;
    // The new card's code comes back through `kod`; empty means no card was made.
    stock::StokKartiAc(m_ctx, true, kod, 0, this);
    if (kod.isEmpty())
        return;
    // The new card is searched at once, by its code.
    aramaTuru(false, false);
    EdParcaAra->setText(kod);
    EdParcaAraReturn();
}

void TFormExpert::StokKartiClick()
{
    const int r = GridParca->currentRow();
    if (r < 0 || r >= m_d.parcalar.size())
        return;
    const QVariant stokNo = SqlLookup(m_db, S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :K"), m_d.parcalar.at(r).PARCA_NO);
    // A new card, prefilled as a copy of the part's card.
    QString kod;
    stock::StokKartiAc(m_ctx, true, kod, stokNo.toDouble(), this);
}

void TFormExpert::BtnYeniIscilikClick()
{
    // The card is opened with the model code of the stored chassis.
    const TDonPara d =
        workshop::FrtKarti(m_ctx, {}, IscilikModelKodu(m_db, m_d.deger("SASE_NO").toString()), true, this);
    if (d.KodStr.isEmpty())
        return;
    // The new card is searched at once, by its code.
    aramaTuru(true, false);
    EdIscAra->setText(d.KodStr);
    m_iscArama->ara();
}

int TFormExpert::iscilikListele(bool adaGore, const QString& t)
{
    // The model code comes from the stored chassis number and limits the results to that model's
    // operations plus those of model "ZZ".
    const QString model = IscilikModelKodu(m_db, m_d.deger("SASE_NO").toString());
    // The one part and labour search: code from its start, name anywhere in it.
    stock::AramaIstegi istek;
    istek.kaynak = stock::AramaKaynagi::Iscilik;
    istek.mod = adaGore ? stock::AramaModu::Ad : stock::AramaModu::Kod;
    istek.metin = t;
    istek.ekKolonlar = {S("FRT_ING_ADI"), S("MODEL_KODU"), S("FRT_GRP_KODU"), S("FRT_ZAMAN"), S("BIRIM_FIYAT_TL"),
                        S("KDV"), S("KBMY"), S("DOVIZ_KODU"), S("BIRIM_FIYAT_DVZ")};
    istek.sinir = 0;
    // Operations of model "ZZ" apply to every model.
    if (model == QLatin1String("ZZ")) {
        // Here the model itself is "ZZ", so only "ZZ" rows match.
        istek.ekKosul = S("AND MODEL_KODU = 'ZZ'");
    } else {
        istek.ekKosul = S("AND MODEL_KODU IN (:M, 'ZZ')");
        istek.ekDegerler.insert(S("M"), model);
    }
    const SqlText sorgu = stock::AramaSorgusu(m_db.dialect(), istek);
    SiralamayiBirak(GridFrt);
    m_frt->setStatement(m_db, sorgu.text(), sorgu.binds);
    m_frt->open();
    m_frt->fetchAll();
    GridFrt->resizeColumnsToContents();
    if (m_frt->rowCount() > 0)
        GridFrt->setCurrentIndex(m_frt->index(0, 0));
    // The result count goes back to SatirArama.
    return int(m_frt->rowCount());
}

void TFormExpert::GridFrtSec()
{
    const QModelIndex i = GridFrt->currentIndex();
    if (tahminKilitli())
        return;
    if (!i.isValid())
        throw IslemReddi(kIsemriParcaYok, MsgIcon::Warning);
    oku();
    const QSqlRecord r = m_frt->record(i.row());
    const QString kod = r.value(S("FRT_KODU")).toString();
    // The line is added with the code and model of the chosen operation row.
    ExpertIscilikEkle(m_ctx, m_db, m_d, kod, r.value(S("MODEL_KODU")).toString());
    EdIscAra->clear();
    duzenle();
    gridleriGoster();
    // The time of the operation's line is typed next.
    for (int k = 0; k < m_d.iscilikler.size(); ++k)
        if (m_d.iscilikler.at(k).ISCILIK_KOD.trimmed() == kod.trimmed()) {
            // The first line with the added code gets the focus on its time cell.
            GridIscilik->setCurrentCell(k, ISure);
            GridIscilik->setFocus();
            break;
        }
}

// Applies one typed part cell. It returns false without changes while loading, for a row outside
// the list, or when the estimate is locked; in that last case the redraw puts back the old text.
bool TFormExpert::parcaDegisti(int row, int column, const QString& metin)
{
    if (m_yukleniyor || row < 0 || row >= m_d.parcalar.size())
        return false;
    if (tahminKilitli()) {
        gridleriGoster();
        return false;
    }
    ExpertParca& p = m_d.parcalar[row];
    // The old discount tells ExpertParcaHesapla whether the discount itself was typed in this
    // edit.
    const double oncekiIskonto = p.ISK_ORAN;
    try {
        hucreyiYaz(kParcaTablosu, p, column, metin);
    } catch (...) {
        gridleriGoster(); // the line keeps what it had
        throw;
    }
    // Works the line out again as of the damage date; a non-empty result is a message shown after
    // the redraw.
    const QString sinir = ExpertParcaHesapla(m_ctx, m_db, Query::toDate(m_d.deger("HASAR_TRH")), p,
                                             p.ISK_ORAN != oncekiIskonto);
    // Marks the estimate as changed, which BtnFiyatGuncelleClick checks before updating prices.
    m_d.tahminDegisti = true;
    ExpertToplamlariYaz(m_d);
    duzenle();
    gridleriGoster();
    if (!sinir.isEmpty())
        ShowInfo(sinir);
    return true;
}

bool TFormExpert::iscilikDegisti(int row, int column, const QString& metin)
{
    if (m_yukleniyor || row < 0 || row >= m_d.iscilikler.size())
        return false;
    if (tahminKilitli()) {
        gridleriGoster();
        return false;
    }
    ExpertIscilik& r = m_d.iscilikler[row];
    // A typed total is read by its column into a copy: it gives the time,
    // and the line keeps its own total until worked out again.
    ExpertIscilik yazilan = r;
    const double oncekiIskonto = r.ISK_ORAN;
    try {
        // A typed total is written into the copy; any other column goes into the line itself.
        hucreyiYaz(kIscilikTablosu, column == IToplam ? yazilan : r, column, metin);
    } catch (...) {
        gridleriGoster(); // the line keeps what it had
        throw;
    }
    if (column == IToplam) {
        // Without a divisor the row keeps its time.
        const auto sure = IscilikSuresi(yazilan.TOPLAM, r.BRFIYAT, r.ISK_ORAN);
        // When IscilikSuresi gives a time, it replaces the line's time; otherwise the warning
        // explains why and the time stays.
        if (sure)
            r.SURE = *sure;
        else
            ShowWarning(S("Birim fiyat sıfır yada iskonto %100 iken süre tutardan hesaplanamaz."));
    }
    // Works the line out again as of the damage date, passing whether the discount changed.
    const QString sinir = ExpertIscilikHesapla(m_ctx, m_db, Query::toDate(m_d.deger("HASAR_TRH")), r,
                                               r.ISK_ORAN != oncekiIskonto);
    m_d.tahminDegisti = true;
    ExpertToplamlariYaz(m_d);
    duzenle();
    gridleriGoster();
    if (!sinir.isEmpty())
        ShowInfo(sinir);
    return true;
}

void TFormExpert::BtnTeklifAktarClick()
{
    oku();
    // Importing an offer needs a work order on the file.
    if (m_d.isEmriNo().isEmpty()) {
        ShowWarning(kIsEmriSecilmeli);
        return;
    }
    // A number of 0 or less means no offer was chosen.
    const double tekNo = TeklifSecimi(m_ctx, S("1"), this);
    if (tekNo <= 0 || !AskYesNo(S("Seçtiğiniz Teklifte yeralan Parça ve işçilikler aktarılsın mı?")))
        return;
    ExpertTekliftenAktar(m_ctx, m_db, m_d, tekNo);
    duzenle();
    gridleriGoster();
}

void TFormExpert::BtnFiyatGuncelleClick()
{
    if (m_d.isEmriNo().isEmpty())
        return;
    // Refused only when the unsaved changes include estimate lines; other unsaved header typing
    // does not block the update.
    if (degisti() && m_d.tahminDegisti) {
        ShowInfo(S("Parça fiyatlarını güncellemek için önce yapılan değişiklikleri saklamanız gerekmektedir."));
        return;
    }
    if (!AskYesNo(S("Parça fiyatlarını güncellemek istiyor musunuz?")))
        return;
    oku();
    ExpertParcaFiyatGuncelle(m_ctx, m_db, m_d);
    duzenle();
    gridleriGoster();
}

void TFormExpert::BtnFiyatSabitleClick()
{
    // Only Yes converts; No and Cancel both leave the prices as they are.
    if (AskYesNoCancel(S("Fiyatları TL ye dönüştürmek istiyor musunuz?")) != MsgYes)
        return;
    oku();
    ExpertFiyatSabitle(m_ctx, m_db, m_d);
    duzenle();
    gridleriGoster();
}

void TFormExpert::BtnParcaSilClick() { kalemSil(GridParca, true); }

void TFormExpert::BtnIscilikSilClick() { kalemSil(GridIscilik, false); }

// Deletes the current part or labour line. The row index equals the list index because the grid is
// built in list order. Nothing happens without a current line or while the estimate is locked.
void TFormExpert::kalemSil(QTableWidget* grid, bool parca)
{
    const int r = grid->currentRow();
    const qsizetype n = parca ? m_d.parcalar.size() : m_d.iscilikler.size();
    if (r < 0 || r >= n || tahminKilitli())
        return;
    oku();
    if (parca)
        m_d.parcalar.removeAt(r);
    else
        m_d.iscilikler.removeAt(r);
    m_d.tahminDegisti = true;
    ExpertToplamlariYaz(m_d);
    duzenle();
    gridleriGoster();
}

void TFormExpert::BtnResimEkleClick()
{
    // A cancelled file dialog returns an empty name and nothing is added.
    const QString dosya = Messages().askOpenFile(S("Resim"), S("Resimler (*.jpg *.jpeg *.png *.bmp)"));
    if (dosya.isEmpty())
        return;
    QFile f(dosya);
    // A file that cannot be opened or does not decode as an image is refused.
    const QImage img = f.open(QIODevice::ReadOnly) ? QImage::fromData(f.readAll()) : QImage();
    if (img.isNull())
        throw IslemReddi(kResimDegil);
    resimKoy(img, -1);
}

void TFormExpert::resimYapistir()
{
    // A clipboard image replaces the current row's photo, or becomes a new row when no row is
    // current.
    const QImage img = QApplication::clipboard()->image();
    if (!img.isNull())
        resimKoy(img, GridResim->currentRow());
}

// The picture as JPEG into row `satir` of the photos, or a new row when it is not one.
void TFormExpert::resimKoy(const QImage& img, int satir)
{
    // Typing is read first because the grids are rebuilt at the end.
    oku();
    if (satir < 0 || satir >= m_d.resimler.size()) {
        ExpertResim r;
        // A new row takes the next number in the list.
        r.SIRANO = SonrakiSiraNo(m_d.resimler);
        m_d.resimler << r;
        satir = int(m_d.resimler.size()) - 1;
    }
    QByteArray& foto = m_d.resimler[satir].FOTO;
    foto.clear();
    QBuffer buf(&foto);
    buf.open(QIODevice::WriteOnly);
    // Whatever the source format, the photo is stored as JPEG.
    img.save(&buf, "JPEG");
    duzenle();
    gridleriGoster();
}

void TFormExpert::BtnAramaEkleClick()
{
    oku();
    ExpertArama a;
    a.SIRANO = SonrakiSiraNo(m_d.aramalar);
    a.STATU = m_d.deger("STATU").toString();
    // The call's date and time come from the database server's clock; the date is kept at midnight
    // and the time separately.
    const QDateTime simdi = ServerNow(m_db);
    a.TARIH = QDateTime(simdi.date(), QTime(0, 0));
    a.SAAT = simdi;
    m_d.aramalar << a;
    duzenle();
    gridleriGoster();
}

void TFormExpert::BtnOdemeEkleClick()
{
    oku();
    ExpertOdeme o;
    o.SIRANO = SonrakiSiraNo(m_d.odemeler);
    const QDateTime simdi = ServerNow(m_db);
    o.TARIH = QDateTime(simdi.date(), QTime(0, 0));
    o.SAAT = simdi;
    // The received date starts as today's date, and the payment date is left empty.
    o.ODEME_ALINMA_TARIHI = o.TARIH;
    // The first payment expects the whole damage.
    if (m_d.odemeler.isEmpty())
        o.TUTAR_DOVIZ = m_d.sayi("HASAR_TUT");
    // A first payment starts at the file's HASAR_TUT, while later ones start empty.
    m_d.odemeler << o;
    duzenle();
    gridleriGoster();
}

void TFormExpert::sikayetleriGoster()
{
    QStringList istekler;
    // The customer requests are the work order's ten MUSTALIM columns.
    Query q(m_db, S("SELECT MUSTALIM_1, MUSTALIM_2, MUSTALIM_3, MUSTALIM_4, MUSTALIM_5, MUSTALIM_6, "
                    "MUSTALIM_7, MUSTALIM_8, MUSTALIM_9, MUSTALIM_10 FROM ISEMRI WHERE IS_EMRI_NO = :IE"));
    q.bind(S("IE"), m_d.isEmriNo()).exec();
    if (q.next())
        for (int i = 0; i < 10; ++i)
            if (!q.value(i).toString().trimmed().isEmpty())
                istekler << q.value(i).toString().trimmed();
    LblSikayetler->setText(istekler.join(QLatin1Char('\n')));
    PanelSikayet->adjustSize();
    const QWidget* sayfa = PanelSikayet->parentWidget();
    // The panel sits at the top right of its page; std::max keeps it at the left edge when it is
    // wider than the page.
    PanelSikayet->move(std::max(0, sayfa->width() - PanelSikayet->width()), 0);
    PanelSikayet->show();
    PanelSikayet->raise();
}

} // namespace tornaly::aftersales
