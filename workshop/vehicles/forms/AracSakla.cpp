/*
 * The vehicle card (TFormAracSakla), the vehicle list (TFormAracBr) and the functions that open
 * them. The card builds editable panels for the vehicle's columns, read-only panels and disabled
 * radio groups for its model's columns, and loadArac fills all of them from one row. collect
 * gathers the panels, the check marks, the warehouse and the picked model and colour codes back
 * into a row, and save passes that row with m_okunan to SaveArac. The model and colour codes live
 * only in m_row: their editors are read-only, and the pickers write m_row first and then copy the
 * value into the editor. The list keeps a statement and its binds in m_statement and m_binds;
 * tablo runs them, and each search or filter replaces them first.
 */
#include "workshop/vehicles/forms/AracSakla.h"
#include "connection/DialogRunner.h"
#include "workshop/vehicles/forms/SaseDegis.h"
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/vehicles/forms/CodeLists.h"
#include "workshop/vehicles/forms/ModelAlanlari.h"
#include "workshop/vehicles/forms/ModelSakla.h"
#include "controls/KayitliKod.h"
#include "guard/FormGuard.h"
#include "context/OzelFirma.h"
#include "context/SessionContext.h"
#include "messages/Messages.h"
#include "services/CentralServices.h"
#include "settings/Settings.h"
#include "sql/SqlHelpers.h"

#include <QTableView>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
// The configured company's vehicle status (STATU1) and availability (STATU2), by name.
QString statuAdi(const QString& kolon, const QString& kod)
{
    // STATU1 codes: G and C. A code with no entry is shown unchanged.
    static const QHash<QString, QString> statu1 = {{QStringLiteral("G"), QStringLiteral("Giriş")},
                                                   {QStringLiteral("C"), QStringLiteral("Çıkış")}};
    // STATU2 codes; G has a different meaning here than in STATU1, so the column decides which
    // table is used.
    static const QHash<QString, QString> statu2 = {{QStringLiteral("K"), QStringLiteral("Kullanılabilir")},
                                                   {QStringLiteral("G"), QStringLiteral("Bakım/Onarım Gerekli")},
                                                   {QStringLiteral("B"), QStringLiteral("Bakım/Onarımda")}};
    // Any column name other than STATU1 uses the STATU2 table, and an unknown code is returned as
    // it was given, e.g. "X" shows as "X".
    return (kolon == QLatin1String("STATU1") ? statu1 : statu2).value(kod, kod);
}
} // namespace

TFormAracSakla::TFormAracSakla(SessionContext& ctx, QWidget* parent)
    : VehicleCardBase(ctx, QStringLiteral("Araç Kayıt"), QStringLiteral("Araç Kartı"), parent)
{
    setObjectName(QStringLiteral("FormAracSakla"));
    kurKimlik();
    kurRenkler();
    kurOzelAlanlar();
    // These three hold picked codes; making them read-only means only the pickers change them, and
    // collect copies them from m_row rather than from the editors.
    Panel->setReadOnly(QStringLiteral("ARC_MODEL_KODU"), true);
    Panel->setReadOnly(QStringLiteral("ARC_RENK_KODU"), true);
    Panel->setReadOnly(QStringLiteral("IC_RENK"), true);
    Body->addWidget(kurModelBilgi());
    Body->addLayout(kurModelSecimleri());
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    Sayfalar->addTab(kurGaranti(), QStringLiteral("Garanti-Sigorta"));
    Sayfalar->addTab(modelleBirlikte(kurTeknik(), kurModelTeknik()), QStringLiteral("Teknik Bilgiler"));
    Sayfalar->addTab(modelleBirlikte(kurAlisSatis(), kurModelFiyat()), QStringLiteral("Alış-Satış Bilgileri"));
    // Must run after Sayfalar exists, because it may add the rental tab to it.
    kurKiralama();
    for (FieldPanel* p : {Panel, Garanti, Teknik, AlisSatis})
        p->fitToColumns(m_db, QStringLiteral("ARAC"));
    Body->addWidget(Sayfalar, 1);
    Body->addLayout(kurAltDugmeler());
    // On a new card in brand-dealer mode, leaving the chassis field pulls the vehicle's data from
    // the central server without the button being pressed.
    connect(Panel, &FieldPanel::left, this, Guarded([this](const QString& c) {
        if (c == QLatin1String("SASE_NO") && MarkaBayiModuAcik(m_ctx) && m_new)
            MerkezdenCekClick();
    }));
    resize(980, 700);
}

// The chassis (with its length), engine, plate, model and model year.
void TFormAracSakla::kurKimlik()
{
    // In brand-dealer mode the chassis takes at most 17 characters, the exact length
    // MerkezdenCekClick requires; otherwise up to 30.
    Panel->add(QStringLiteral("SASE_NO"), QStringLiteral("Şase No"), FieldPanel::Text, MarkaBayiModuAcik(m_ctx) ? 17 : 30);
    LblSaseSayac = new QLabel(QStringLiteral("0"), this);
    LblSaseSayac->setObjectName(QStringLiteral("LblSaseSayac"));
    Panel->addWidget(QStringLiteral("Hane"), LblSaseSayac);
    Panel->add(QStringLiteral("MOTOR_NO"), MotorNoBasligi(m_ctx), FieldPanel::Text, 25);
    Panel->add(QStringLiteral("PLAKA"), QStringLiteral("Plaka No"), FieldPanel::Text, 15);
    Panel->add(QStringLiteral("ARC_MODEL_KODU"), QStringLiteral("Araç Model Kod"), FieldPanel::Text, 15);
    auto* modelBtn = new QPushButton(QStringLiteral("&Araç Modeli Seç"), this);
    modelBtn->setObjectName(QStringLiteral("BtnModelSec"));
    Panel->addWidget(QString(), modelBtn);
    LblModelAdi = new QLabel(this);
    LblModelAdi->setObjectName(QStringLiteral("LblModelAdi"));
    Panel->addWidget(QStringLiteral("Araç Model Adı"), LblModelAdi);
    Panel->add(QStringLiteral("ARC_MODEL_TRH"), QStringLiteral("Araç Model Yılı"), FieldPanel::Integer, 4);
    // The counter next to the field shows the typed length, e.g. 17 characters show "17".
    connect(Panel->editor(QStringLiteral("SASE_NO")), &QLineEdit::textChanged, this,
            Guarded([this](const QString& t) { LblSaseSayac->setText(QString::number(t.size())); }));
    // The filter set here is handled in eventFilter, which moves the caret on focus.
    Panel->editor(QStringLiteral("SASE_NO"))->installEventFilter(this);
    connect(modelBtn, &QPushButton::clicked, this, Guarded([this] { ModelSecClick(); }));
}

// The outer and inner colours, each with its list.
void TFormAracSakla::kurRenkler()
{
    Panel->add(QStringLiteral("ARC_RENK_KODU"), QStringLiteral("Dış Renk"), FieldPanel::Text, 11);
    auto* disBtn = new QPushButton(QStringLiteral("..."), this);
    disBtn->setObjectName(QStringLiteral("BtnDisRenk"));
    disBtn->setToolTip(QStringLiteral("Renk Listesi"));
    LblDisRenkAdi = new QLabel(this);
    auto* disRow = new QWidget(this);
    auto* dh = new QHBoxLayout(disRow);
    dh->setContentsMargins(0, 0, 0, 0);
    dh->addWidget(disBtn);
    dh->addWidget(LblDisRenkAdi, 1);
    Panel->addWidget(QString(), disRow);
    Panel->add(QStringLiteral("IC_RENK"), QStringLiteral("İç Renk"), FieldPanel::Text, 11);
    auto* icBtn = new QPushButton(QStringLiteral("..."), this);
    icBtn->setObjectName(QStringLiteral("BtnIcRenk"));
    icBtn->setToolTip(QStringLiteral("Renk Listesi"));
    LblIcRenkAdi = new QLabel(this);
    auto* icRow = new QWidget(this);
    auto* ih = new QHBoxLayout(icRow);
    ih->setContentsMargins(0, 0, 0, 0);
    ih->addWidget(icBtn);
    ih->addWidget(LblIcRenkAdi, 1);
    Panel->addWidget(QString(), icRow);
    connect(disBtn, &QPushButton::clicked, this, Guarded([this] { DisRenkClick(); }));
    connect(icBtn, &QPushButton::clicked, this, Guarded([this] { IcRenkClick(); }));
}

// The operation (or tender) number; the configured company's spare-car
// mark and the statuses the vehicle-status log writes.
void TFormAracSakla::kurOzelAlanlar()
{
    // Outside the configured company ChkYedekArac, LblStatu1 and LblStatu2 stay null; loadArac and
    // collect test ChkYedekArac before touching any of the three.
    const bool ozel = OzelFirmaMi(m_ctx);
    Panel->add(QStringLiteral("OTPA"), ozel ? QStringLiteral("İhale No") : QStringLiteral("Operasyon No"), FieldPanel::Text, 25);
    if (ozel) {
        ChkYedekArac = new QCheckBox(QStringLiteral("Yedek Araç"), this);
        ChkYedekArac->setObjectName(QStringLiteral("ChkYedekArac"));
        Panel->addWidget(QString(), ChkYedekArac);
        // Only marks the card changed; the box's state is read in collect.
        connect(ChkYedekArac, &QCheckBox::clicked, this, [this] { markModified(); }); // unguarded: ui only
        // The status is written by the vehicle-status log; the card only shows it.
        auto* statu = new QGroupBox(this);
        statu->setObjectName(QStringLiteral("PanelStatu"));
        auto* sh = new QHBoxLayout(statu);
        LblStatu1 = new QLabel(statu);
        LblStatu1->setObjectName(QStringLiteral("LblStatu1"));
        LblStatu2 = new QLabel(statu);
        LblStatu2->setObjectName(QStringLiteral("LblStatu2"));
        // Each caption label is paired with its value label, and both value labels get the same
        // frame and minimum width.
        for (auto [baslik, deger] : {std::pair{QStringLiteral("Statü 1"), LblStatu1}, std::pair{QStringLiteral("Statü 2"), LblStatu2}}) {
            sh->addWidget(new QLabel(baslik, statu));
            deger->setFrameShape(QFrame::StyledPanel);
            deger->setMinimumWidth(150);
            sh->addWidget(deger);
        }
        sh->addStretch(1);
        Panel->addWidget(QString(), statu);
    }
}

FieldPanel* TFormAracSakla::kurModelBilgi()
{
    ModelBilgi = new FieldPanel(this, 4);
    for (const auto& [c, cap] : std::initializer_list<std::pair<const char*, QString>>{
             {"MARKA", QStringLiteral("Marka")}, {"MODEL", QStringLiteral("Modelin Segment Kodu")},
             {"OZEL1", QStringLiteral("Segment İşç. Kodu")}, {"CINS", QStringLiteral("Araç Cinsi")}})
        ModelBilgi->add(QString::fromLatin1(c), cap);
    ModelBilgi->setAllReadOnly(true);
    return ModelBilgi;
}

FieldPanel* TFormAracSakla::kurGaranti()
{
    Garanti = new FieldPanel(this, 2);
    Garanti->add(QStringLiteral("EK_GARANTIGUN"), QStringLiteral("Ek Garanti Gün"), FieldPanel::Integer, 5);
    Garanti->add(QStringLiteral("TRF_CIKIS_TRH"), QStringLiteral("Trafiğe Çıkış Trh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("GARANTI_BAS"), QStringLiteral("Garanti Baş.Trh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("GARANTI_BIT"), QStringLiteral("Garanti Bit.Trh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("SGBASTRH"), QStringLiteral("Sigorta Baş.Trh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("SGBITRH"), QStringLiteral("Sigorta Bit.Trh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("MUAYENE_TRH"), QStringLiteral("Muayene Trh BaşlamaTrh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("MUAYENE_BITTRH"), QStringLiteral("Muayene Trh BitişTrh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("EKSOZ_TRH"), QStringLiteral("Eksoz Muayn.Trh BaşlamaTrh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("EKSOZ_BITTRH"), QStringLiteral("Eksoz Muayn.Trh BitişTrh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("KASKA_TRH"), QStringLiteral("Kasko Trh BaşlamaTrh"), FieldPanel::Date);
    Garanti->add(QStringLiteral("KASKO_BITTRH"), QStringLiteral("Kasko Trh BitişTrh"), FieldPanel::Date);
    return Garanti;
}

FieldPanel* TFormAracSakla::kurTeknik()
{
    Teknik = new FieldPanel(this, 3);
    Teknik->add(QStringLiteral("BARKODU"), QStringLiteral("Barkod No"), FieldPanel::Text, 27);
    Teknik->add(QStringLiteral("ANAHTAR_NO"), QStringLiteral("Anahtar No"), FieldPanel::Text, 15);
    // The warehouse is picked by its name.
    CmbDepo = new QComboBox(this);
    CmbDepo->setObjectName(QStringLiteral("CmbDepo"));
    CmbDepo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // An empty first entry with empty data: picking it makes collect write a null DEPO_KODU.
    CmbDepo->addItem(QString(), QString());
    Query q(m_db, QStringLiteral("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
    q.exec();
    while (q.next())
        CmbDepo->addItem(q.str(QStringLiteral("DEPO_ADI")).trimmed(), q.str(QStringLiteral("DEPO_KODU")).trimmed());
    Teknik->addWidget(QStringLiteral("Depo Kodu"), CmbDepo);
    connect(CmbDepo, &QComboBox::activated, this, [this] { markModified(); }); // unguarded: ui only
    return Teknik;
}

FieldPanel* TFormAracSakla::kurAlisSatis()
{
    AlisSatis = new FieldPanel(this, 2);
    AlisSatis->add(QStringLiteral("ALIS_FAT_NO"), QStringLiteral("Alış Fat.No."), FieldPanel::Text, 17);
    AlisSatis->add(QStringLiteral("AL_FAT_TRH"), QStringLiteral("Alış Fat.Trh."), FieldPanel::Date);
    AlisSatis->add(QStringLiteral("FATURA_NO"), QStringLiteral("Sat Fat.No."), FieldPanel::Text, 17);
    AlisSatis->add(QStringLiteral("FAT_TRH"), QStringLiteral("Sat Fat.Trh."), FieldPanel::Date);
    AlisSatis->add(QStringLiteral("SIP_NO"), QStringLiteral("Sipariş No"), FieldPanel::Text, 17);
    AlisSatis->add(QStringLiteral("SIP_TRH"), QStringLiteral("Sipariş Trh."), FieldPanel::Date);
    AlisSatis->add(QStringLiteral("BAYI_KOD"), QStringLiteral("Bayi Kodu"), FieldPanel::Text, 11);
    AlisSatis->add(QStringLiteral("MALIYET_FYT_TL"), QStringLiteral("FOB Maliyet TL"), FieldPanel::Money);
    return AlisSatis;
}

// The model's gear shift, fuel and drive, shown, never changed here.
QHBoxLayout* TFormAracSakla::kurModelSecimleri()
{
    auto* satir = new QHBoxLayout;
    // Each group's radio buttons carry their letter in the "harf" property and are disabled;
    // m_modelSecimleri keys each group by its column name, which showModel reads from the model
    // row.
    for (const ModelSecimi& s : ModelSecimleri()) {
        auto* kutu = new QGroupBox(s.baslik, this);
        kutu->setObjectName(QStringLiteral("Grp") + QString::fromLatin1(s.kolon));
        auto* kl = new QHBoxLayout(kutu);
        for (const auto& [harf, ad] : s.secenekler) {
            auto* r = new QRadioButton(ad, kutu);
            r->setProperty("harf", harf);
            r->setEnabled(false);
            kl->addWidget(r);
        }
        satir->addWidget(kutu);
        m_modelSecimleri.insert(QString::fromLatin1(s.kolon), kutu);
    }
    satir->addStretch(1);
    return satir;
}

namespace {
// The model's columns named, in the model card's words, read only.
FieldPanel* modelPaneli(QWidget* parent, const char* ad, const QList<ModelAlani>& alanlar, const QStringList& kolonlar)
{
    auto* panel = new FieldPanel(parent, 3);
    panel->setObjectName(QString::fromLatin1(ad));
    // Fields appear in the order of `kolonlar`; a column that `alanlar` does not describe gets no
    // field.
    for (const QString& k : kolonlar)
        for (const ModelAlani& a : alanlar)
            if (k == QLatin1String(a.kolon))
                panel->add(k, a.baslik, a.tur, a.uzunluk);
    panel->setAllReadOnly(true);
    return panel;
}
} // namespace

// Series, trim, body, engine, gearbox, cylinders, valves, seats, tax tariff,
// weight and sizes, fuel use, tank and boot.
FieldPanel* TFormAracSakla::kurModelTeknik()
{
    // Two identity columns not found in ModelTeknikAlanlari are described here so the panel can
    // show them.
    static const QList<ModelAlani> kimlik = {{"ARC_SERI", QStringLiteral("Araç Seri"), FieldPanel::Text, 10},
                                             {"TAV_KOD", QStringLiteral("TAV Kodu"), FieldPanel::Text, 11}};
    ModelTeknik = modelPaneli(this, "PanelModelTeknik", kimlik + ModelTeknikAlanlari(),
                              {QStringLiteral("ARC_SERI"), QStringLiteral("TRIM_TIP"), QStringLiteral("GOVDE_TIP"),
                               QStringLiteral("MOTOR_TIP"), QStringLiteral("MOTOR_HACIM"), QStringLiteral("SANZIMAN_TIPI"),
                               QStringLiteral("MOTOR_SILIN_SAY"), QStringLiteral("SUBAP_ADET"), QStringLiteral("OTURMA_YERI"),
                               QStringLiteral("TAV_KOD"), QStringLiteral("AGIRLIK"), QStringLiteral("BOY"), QStringLiteral("EN"),
                               QStringLiteral("YUKSEKLIK"), QStringLiteral("YAKIT_TUK1"), QStringLiteral("YAKIT_TUK2"),
                               QStringLiteral("DEPO_HACIM"), QStringLiteral("BAGAJ_HACIM")});
    return ModelTeknik;
}

// The model's sale, purchase and cost prices, its price currency and VAT.
FieldPanel* TFormAracSakla::kurModelFiyat()
{
    ModelFiyat = modelPaneli(this, "PanelModelFiyat", ModelFiyatAlanlari() + ModelTeknikAlanlari(),
                             {QStringLiteral("SATIS_FIYAT_TL"), QStringLiteral("SATIS_FIYAT_USD"),
                              QStringLiteral("SATIS_FIYAT_DOVIZ"), QStringLiteral("ALISFIYAT_TL"), QStringLiteral("ALISFIYAT_USD"),
                              QStringLiteral("ALISFIYAT_DOVIZ"), QStringLiteral("MALIYET_FYT_TL"),
                              QStringLiteral("MALIYET_FYT_USD"), QStringLiteral("MALIYET_FYT_DOVIZ"),
                              QStringLiteral("FYT_KUR"), QStringLiteral("KDV")});
    return ModelFiyat;
}

// A page of the vehicle's fields with the model's under them, a line between.
QWidget* TFormAracSakla::modelleBirlikte(FieldPanel* arac, FieldPanel* model)
{
    // The vehicle's panel goes on top, a horizontal line below it and the model's panel under
    // that, with stretch below pushing the rest to the top.
    auto* sayfa = new QWidget(this);
    auto* v = new QVBoxLayout(sayfa);
    v->addWidget(arac);
    auto* cizgi = new QFrame(sayfa);
    cizgi->setFrameShape(QFrame::HLine);
    v->addWidget(cizgi);
    v->addWidget(model);
    v->addStretch(1);
    return sayfa;
}

// The rental prices and late-payment rates.
void TFormAracSakla::kurKiralama()
{
    Kiralama = new QWidget(this);
    auto* kiraSayfa = new QVBoxLayout(Kiralama);
    ChkAktif = new QCheckBox(QStringLiteral("Aktif"), Kiralama);
    ChkAktif->setObjectName(QStringLiteral("ChkAktif"));
    connect(ChkAktif, &QCheckBox::clicked, this, [this] { markModified(); }); // unguarded: ui only
    kiraSayfa->addWidget(ChkAktif);
    // Builds a titled group holding a three-column panel whose fields all share one kind, adds it
    // to the rental page and returns the panel so loadArac and collect can load and store it.
    const auto grup = [&](const QString& baslik, FieldPanel::Kind tur,
                          std::initializer_list<std::pair<const char*, QString>> alanlar) {
        auto* kutu = new QGroupBox(baslik, Kiralama);
        auto* kl = new QVBoxLayout(kutu);
        auto* panel = new FieldPanel(kutu, 3);
        for (const auto& [c, cap] : alanlar)
            panel->add(QString::fromLatin1(c), cap, tur);
        kl->addWidget(panel);
        kiraSayfa->addWidget(kutu);
        return panel;
    };
    KiraFiyat = grup(QStringLiteral("Ücretlendirme"), FieldPanel::Money,
                     {{"KIRA_FYT_SAAT", QStringLiteral("Saatlik Fiyatı")}, {"KIRA_FYT_GUN", QStringLiteral("Günlük Fiyatı")},
                      {"KIRA_FYT_HAFTA", QStringLiteral("Haftalık Fiyatı")}, {"KIRA_FYT_AY", QStringLiteral("Aylık Fiyatı")},
                      {"KIRA_FYT_YIL", QStringLiteral("Yıllık Fiyatı")}});
    KiraGecikme = grup(QStringLiteral("Gecikme Faiz Oranları %"), FieldPanel::Number,
                       {{"GEC_FAIZ_SAAT", QStringLiteral("Saatlik Gecikme %")}, {"GEC_FAIZ_GUN", QStringLiteral("Günlük Gecikme %")},
                        {"GEC_FAIZ_HAFTA", QStringLiteral("Haftalık Gecikme %")}, {"GEC_FAIZ_AY", QStringLiteral("Aylık Gecikme %")}});
    kiraSayfa->addStretch(1);
    // The rental page belongs to the rental company's own database only.
    const QString rentalDb = ReadSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("KiralamaVeritabani"));
    if (!rentalDb.isEmpty() && rentalDb == m_ctx.FirmaVeritabani)
        Sayfalar->addTab(Kiralama, QStringLiteral("Kiralama Bilgileri"));
    else
        Kiralama->hide();
}

QHBoxLayout* TFormAracSakla::kurAltDugmeler()
{
    auto* bottom = new QHBoxLayout;
    BtnSaseDegis = new QPushButton(QStringLiteral("Şase Değiş."), this);
    BtnSaseDegis->setObjectName(QStringLiteral("BtnSaseDegis"));
    // Disabled until loadArac opens a stored vehicle; a new card has no number yet to change.
    BtnSaseDegis->setEnabled(false);
    BtnMerkezdenCek = new QPushButton(QStringLiteral("Araç Bilgisini Merkezden Çek"), this);
    BtnMerkezdenCek->setObjectName(QStringLiteral("BtnMerkezdenCek"));
    // Shown only in brand-dealer mode, where chassis numbers can be looked up centrally.
    BtnMerkezdenCek->setVisible(MarkaBayiModuAcik(m_ctx));
    bottom->addWidget(BtnSaseDegis);
    bottom->addWidget(BtnMerkezdenCek);
    bottom->addStretch(1);
    connect(BtnMerkezdenCek, &QPushButton::clicked, this, Guarded([this] { MerkezdenCekClick(); }));
    connect(BtnSaseDegis, &QPushButton::clicked, this, Guarded([this] { BtnSaseDegisClick(); }));
    return bottom;
}

// Entering the chassis field puts the caret at its end, nothing selected
// (after the line edit's own selecting on Tab).
bool TFormAracSakla::eventFilter(QObject* o, QEvent* e)
{
    // The move is queued so that it runs after QLineEdit's own focus handling, which selects all
    // text when the field is entered by Tab; end(false) moves the caret without selecting.
    QLineEdit* sase = Panel->editor(QStringLiteral("SASE_NO"));
    if (o == sase && e->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(
            sase, [sase] { sase->end(false); }, Qt::QueuedConnection);
    return VehicleCardBase::eventFilter(o, e);
}

TFormAracSakla::~TFormAracSakla()
{
    // Clears the presets when the card closes, so the next new card starts without them.
    YeniArac().clear();
}

void TFormAracSakla::loadArac(const QVariantMap& row, bool isNew)
{
    QVariantMap r = row;
    if (isNew) {
        // A new card ignores the row it was given and starts from NewAracRow's presets; in
        // brand-dealer mode a card with no preset chassis starts with a fixed starting text in
        // that field.
        r = NewAracRow();
        if (MarkaBayiModuAcik(m_ctx) && !r.contains(QStringLiteral("SASE_NO")))
            r.insert(QStringLiteral("SASE_NO"), QStringLiteral("VRN"));
    }
    open(r, isNew);
    for (FieldPanel* p : {Garanti, Teknik, AlisSatis, KiraFiyat, KiraGecikme})
        p->load(r);
    // Only "E" checks the box; any other value, empty included, leaves it unchecked.
    ChkAktif->setChecked(Trimmed(r, "AKTIF") == QLatin1String("E"));
    if (ChkYedekArac) {
        ChkYedekArac->setChecked(Trimmed(r, "OZEL") == QLatin1String("X"));
        LblStatu1->setText(statuAdi(QStringLiteral("STATU1"), Trimmed(r, "STATU1")));
        LblStatu2->setText(statuAdi(QStringLiteral("STATU2"), Trimmed(r, "STATU2")));
    }
    // The warehouse combo is set from the stored code, so the matching name is shown.
    KayitliKoduGoster(CmbDepo, Trimmed(r, "DEPO_KODU"));
    // The plate can be typed only on a new card; a stored vehicle's plate is changed from the
    // declaration, as the tooltip says.
    Panel->setReadOnly(QStringLiteral("PLAKA"), !isNew);
    Panel->editor(QStringLiteral("PLAKA"))
        ->setToolTip(isNew ? QString() : QStringLiteral("PLAKA yı Beyannameden Değiştirebilirsiniz"));
    BtnSaseDegis->setEnabled(!isNew);
    // The card always reopens on its first page.
    Sayfalar->setCurrentIndex(0);
    showModel();
    showColours();
    // A new card counts its presets as typed: "&Sakla" saves them.
    if (isNew && !r.isEmpty())
        markModified();
    Panel->editor(QStringLiteral("ARC_MODEL_TRH"))->setFocus();
}

void TFormAracSakla::showModel()
{
    // The model is read by the code held in the card's row, not by the editor, which is only a
    // copy of it.
    const QVariantMap m = ReadAracModel(m_db, Trimmed(m_row, "ARC_MODEL_KODU"));
    LblModelAdi->setText(Trimmed(m, "ARC_MODEL_ADI"));
    for (FieldPanel* p : {ModelBilgi, ModelTeknik, ModelFiyat})
        p->load(m);
    for (auto it = m_modelSecimleri.cbegin(); it != m_modelSecimleri.cend(); ++it) {
        // The group's key is the model column whose one-letter value chooses the radio button.
        const QString harf = Trimmed(m, it.key().toLatin1().constData());
        for (QRadioButton* r : it.value()->findChildren<QRadioButton*>()) {
            // With exclusivity off, every button can end up unchecked when the model's letter
            // matches none of them, e.g. an empty letter; it is turned back on afterwards.
            r->setAutoExclusive(false); // none checked for a letter the group does not name
            r->setChecked(r->property("harf").toString() == harf);
            r->setAutoExclusive(true);
        }
    }
}

void TFormAracSakla::showColours()
{
    LblDisRenkAdi->setText(RenkAdi(m_db, Trimmed(m_row, "ARC_RENK_KODU")));
    LblIcRenkAdi->setText(RenkAdi(m_db, Trimmed(m_row, "IC_RENK")));
}

bool TFormAracSakla::collect(QVariantMap& row)
{
    // A panel whose values cannot be stored stops collecting, and false goes back to the caller. A
    // panel changed by the user marks the card, so edits on any tab count as changes.
    for (FieldPanel* p : {Garanti, Teknik, AlisSatis, KiraFiyat, KiraGecikme}) {
        if (!p->store(row))
            return false;
        if (p->isModified())
            markModified();
    }
    // The marks are written only when the user changed them.
    const auto isaret = [&](QCheckBox* kutu, const char* kolon, const QVariant& acik, const QVariant& kapali) {
        // The column is written only when the box differs from the stored value: with AKTIF stored
        // as "E", a still-checked box writes nothing and an unchecked one writes "H". An unchecked
        // OZEL writes a null string.
        if (kutu && kutu->isChecked() != (Trimmed(m_row, kolon) == acik.toString()))
            row.insert(QString::fromLatin1(kolon), kutu->isChecked() ? acik : kapali);
    };
    isaret(ChkYedekArac, "OZEL", QStringLiteral("X"), QVariant(QMetaType(QMetaType::QString)));
    isaret(ChkAktif, "AKTIF", QStringLiteral("E"), QStringLiteral("H"));
    const QString depo = CmbDepo->currentData().toString();
    // The warehouse is always written, as a null string when the empty entry is picked.
    row.insert(QStringLiteral("DEPO_KODU"), depo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(depo));
    // The picked codes live in the card's row, not in editable fields.
    for (const char* c : {"ARC_MODEL_KODU", "ARC_RENK_KODU", "IC_RENK"})
        row.insert(QString::fromLatin1(c), m_row.value(QString::fromLatin1(c)));
    return true;
}

bool TFormAracSakla::save(QVariantMap& row)
{
    // A failed check or write leaves through the IslemReddi that SaveArac throws, so reaching the
    // return means the row was written.
    SaveArac(m_db, m_ctx, row, m_new, m_okunan);
    return true;
}

void TFormAracSakla::BtnSaseDegisClick()
{
    const QString eski = Trimmed(m_row, "SASE_NO");
    // SaseDegistir answers the new number, or empty when nothing was changed; an unchanged number
    // is ignored too.
    const QString yeni = SaseDegistir(m_ctx, eski, this);
    if (yeni.isEmpty() || yeni == eski)
        return;
    // The vehicle now stands under its new number: the card goes on there,
    // keeping what was typed on it, so that "&Sakla" writes onto that row.
    m_row.insert(QStringLiteral("SASE_NO"), yeni);
    m_row.insert(QStringLiteral("ESKI_KOD"), yeni);
    Panel->editor(QStringLiteral("SASE_NO"))->setText(yeni);
    markModified();
}

void TFormAracSakla::ModelSecClick()
{
    // An empty answer means nothing was picked and the code is kept, but the model panels are
    // refreshed either way.
    const QString m = ModelSec(m_ctx, 1, this);
    if (!m.isEmpty()) {
        m_row.insert(QStringLiteral("ARC_MODEL_KODU"), m);
        Panel->editor(QStringLiteral("ARC_MODEL_KODU"))->setText(m);
        markModified();
    }
    showModel();
}

void TFormAracSakla::DisRenkClick()
{
    // In brand-dealer mode the list offers only the exterior colours of the card's model;
    // otherwise the general colour list is used.
    const QString r = MarkaBayiModuAcik(m_ctx) ? DisRenkSec(m_ctx, Trimmed(m_row, "ARC_MODEL_KODU"), this)
                                               : RenkSec(m_ctx, 1, this);
    if (r.isEmpty())
        return;
    // AracExteriorPicked clears the interior colour when a different exterior is picked, so both
    // editors are refreshed from m_row.
    AracExteriorPicked(m_row, r);
    Panel->editor(QStringLiteral("ARC_RENK_KODU"))->setText(Trimmed(m_row, "ARC_RENK_KODU"));
    Panel->editor(QStringLiteral("IC_RENK"))->setText(Trimmed(m_row, "IC_RENK"));
    markModified();
    showColours();
}

void TFormAracSakla::IcRenkClick()
{
    // In brand-dealer mode the interior list is narrowed by both the model and the current
    // exterior colour.
    const QString r = MarkaBayiModuAcik(m_ctx)
                          ? IcRenkSec(m_ctx, Trimmed(m_row, "ARC_MODEL_KODU"), Trimmed(m_row, "ARC_RENK_KODU"), this)
                          : RenkSec(m_ctx, 1, this);
    if (r.isEmpty())
        return;
    m_row.insert(QStringLiteral("IC_RENK"), r);
    Panel->editor(QStringLiteral("IC_RENK"))->setText(r);
    markModified();
    showColours();
}

void TFormAracSakla::MerkezdenCekClick()
{
    // Works on a copy that also holds the typed fields, so a chassis number that was typed but not
    // saved is used, and m_row changes only when the pull succeeds.
    QVariantMap r = m_row;
    Panel->store(r);
    // The trimmed chassis must be exactly 17 characters, e.g. a 16-character number is refused
    // before anything connects.
    if (Trimmed(r, "SASE_NO").size() != 17) {
        ShowWarning(QStringLiteral("Şase 17 hane olmalı!"));
        return;
    }
    if (!AskYesNo(QStringLiteral("Merkeze bağlanmak istiyor musunuz?")))
        return;
    // The distributor's server is reached through the central connection
    // when it is open (the core opens it on demand where it can).
    const Db central = MerkezBaglantisi(m_ctx);
    if (!central.isValid()) {
        ShowWarning(QStringLiteral("Merkezden Araç Bilgisi Çekilemedi. VPN inizin Çalıştığından Emin Olunuz."));
        return;
    }
    if (!AracBilgisiMerkezdenCek(central, r)) {
        ShowInfo(QStringLiteral("Araç bilgisi bulunamadı!"));
        return;
    }
    // Only on success does the fetched row replace the card's row and reload the identity and
    // warranty panels, the model and the colours.
    m_row = r;
    Panel->load(r);
    Garanti->load(r);
    markModified();
    showModel();
    showColours();
}

// --- List ------------------------------------------------------------------

TFormAracBr::TFormAracBr(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FormAracBr"));
    setWindowTitle(QStringLiteral("ARAÇ  KAYITLARI"));
    // Each search field gets a label whose mnemonic focuses it, a maximum length only when `max`
    // is positive, and this list's event filter for Enter.
    auto field = [&](const char* name, const QString& caption, int max) {
        auto* l = new QLabel(caption, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (max > 0)
            e->setMaxLength(max);
        l->setBuddy(e);
        SearchRow->addWidget(l);
        SearchRow->addWidget(e);
        e->installEventFilter(this);
        return e;
    };
    EdSase = field("EdSase", QStringLiteral("Aranan Ş&asi No"), 17);
    EdMotor = field("EdMotor", OzelFirmaMi(ctx) ? QStringLiteral("Kapı No") : QStringLiteral("Aranan &Motor No"), 0);
    EdPlaka = field("EdPlaka", QStringLiteral("Aranan &Plaka"), 0);
    SearchRow->addStretch(1);
    gezginEkle();
    // The list starts on the first-50 query, but nothing runs until tablo is called, which AracSec
    // does before showing the list.
    const AracListeSorgusu s = AracListeSorgu(m_db, true);
    m_statement = s.statement;
    m_binds = s.binds;
}

namespace {
const QStringList kAracCaptions = {QStringLiteral("Şase No"),        QStringLiteral("Motor No"),
                                   QStringLiteral("Plaka"),          QStringLiteral("Araç Model Kodu"),
                                   QStringLiteral("Model"),          QStringLiteral("Marka"),
                                   QStringLiteral("Araç Model Trh"), QStringLiteral("Cari Kodu"),
                                   QStringLiteral("İlk Tescil"),     QStringLiteral("Araç Model Adı")};
}

void TFormAracBr::tablo()
{
    // The engine caption at index 1 follows the session's wording; the other captions stay as
    // listed.
    QStringList basliklar = kAracCaptions;
    basliklar[1] = MotorNoBasligi(m_ctx);
    runList(m_statement, m_binds, basliklar);
    // The first-registration date column is hidden from the grid.
    Grid->setColumnHidden(Liste->columnOf(QStringLiteral("TRF_CIKIS_TRH")), true);
}

void TFormAracBr::tabloSorgu(const QString& statement, const QVariantMap& binds)
{
    m_statement = statement;
    m_binds = binds;
    tablo();
}

void TFormAracBr::search(QLineEdit* field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        // With an empty field, Yes lists every vehicle with no binds; No or Cancel empties the
        // list and sets the count to 0.
        if (AskYesNoCancel(QStringLiteral("Tüm Kayıtları Görmek İstiyor Musunuz?")) == MsgYes) {
            tabloSorgu(AracListeSorgu(m_db, false).statement, {});
        } else {
            Liste->clear();
            LblSayi->setText(QStringLiteral("Kayıt Sayısı : 0"));
        }
        return;
    }
    // The field decides where to search; any field other than the chassis and engine ones searches
    // the plate.
    const AracAramaAlani alan = field == EdSase ? AracAramaAlani::Sase
                                : field == EdMotor ? AracAramaAlani::Motor
                                                   : AracAramaAlani::Plaka;
    const AracListeSorgusu s = AracAramaSorgu(m_db, alan, text);
    tabloSorgu(s.statement, s.binds);
}

bool TFormAracBr::eventFilter(QObject* o, QEvent* e)
{
    if ((o == EdSase || o == EdMotor || o == EdPlaka) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter is swallowed (return true), so it never reaches the dialog's default button.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // A second Enter in the field just searched goes to the grid,
            // where Enter picks.
            if (m_searched && m_searchedField == o)
                Grid->setFocus();
            else
                search(static_cast<QLineEdit*>(o));
            // The flag alternates: the first Enter searches and sets it, the second in the same
            // field moves to the grid and clears it, and a third searches again. Enter in another
            // field always searches.
            m_searched = !(m_searched && m_searchedField == o);
            m_searchedField = o;
            return true;
        }
        // Any other key typed in a search field means the next Enter searches again.
        m_searched = false;
    }
    return VehicleListBase::eventFilter(o, e);
}

void TFormAracBr::BtnYeniClick()
{
    // A new card opens with no chassis; when it is saved, the list is narrowed to the chassis the
    // card answers, which is also typed into the chassis field.
    const QString sase = AracKartGir(m_ctx, {}, true, this);
    if (sase.isEmpty())
        return;
    EdSase->setText(sase);
    EdSase->setFocus();
    const AracListeSorgusu s = AracAramaSorgu(m_db, AracAramaAlani::Sase, sase);
    tabloSorgu(s.statement, s.binds);
}

void TFormAracBr::BtnDuzenleClick()
{
    // With no current row the chassis is empty and nothing opens.
    const QString cur = currentRow().value(QStringLiteral("SASE_NO")).toString();
    if (cur.isEmpty())
        return;
    // The list is read again only when the card was accepted, so the edited values show.
    if (!AracKartGir(m_ctx, cur, false, this).isEmpty()) {
        Grid->setFocus();
        tablo();
    }
}

void TFormAracBr::BtnSilClick()
{
    // Asks with Yes, No and Cancel; the list is rerun only when the vehicle was deleted.
    if (aracSil(currentRow().value(QStringLiteral("SASE_NO")).toString(), QStringLiteral("Kayıt Silinsin mi?"),
                MsgIcon::Confirmation, MsgYes | MsgNo | MsgCancel))
        tablo();
}

void TFormAracBr::BtnSecClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // The list's answer for callers that want only text is the first string of the pick.
    m_secim = AracSecimi(row);
    m_result = m_secim.IlkStr;
    accept();
}

// --- Openers ---------------------------------------------------------------

QString AracKartGir(SessionContext& ctx, const QString& saseNo, bool isNew, QWidget* parent)
{
    // The card lives on the stack for the modal run. A stored vehicle is read from the session's
    // first database; a new one gets an empty map, since loadArac uses its presets anyway.
    TFormAracSakla card(ctx, parent);
    card.loadArac(isNew ? QVariantMap() : ReadArac(ctx.Database1, saseNo), isNew);
    // The card's result is returned only when it was accepted; otherwise the answer is empty.
    return RunModal(card) == QDialog::Accepted ? card.result() : QString();
}

QString AracKartGirSasePlaka(SessionContext& ctx, const QString& saseNo, const QString& presetSase,
                             const QString& presetPlaka, bool isNew, QWidget* parent)
{
    // Presets are set only for new cards and only from non-empty trimmed values, so an empty
    // argument keeps any preset already set; the card's destructor clears them.
    if (isNew) {
        if (!presetSase.trimmed().isEmpty())
            YeniArac().YeniAracSaseNo = presetSase.trimmed();
        if (!presetPlaka.trimmed().isEmpty())
            YeniArac().YeniAracPlaka = presetPlaka.trimmed();
    }
    return AracKartGir(ctx, saseNo, isNew, parent);
}

QString AracSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormAracBr f(ctx, mode, parent);
    // Runs the first-50 query before the list is shown.
    f.tablo();
    return f.exec() == QDialog::Accepted ? f.result() : QString();
}

TDonPara AracSaseSec(SessionContext& ctx, const QString& saseNo, QWidget* parent)
{
    TFormAracBr f(ctx, 1, parent);
    // The list opens on the chassis number it was handed, so the user sees
    // the vehicle at once instead of an empty list.
    f.EdSase->setText(saseNo.trimmed());
    // The chassis filter replaces the constructor's first-50 query before the list is shown, so
    // the list opens already narrowed.
    const AracListeSorgusu s = AracSaseFiltreSorgu(ctx.Database1, saseNo);
    f.tabloSorgu(s.statement, s.binds);
    // The whole pick is returned on accept; otherwise an empty TDonPara.
    return f.exec() == QDialog::Accepted ? f.secim() : TDonPara();
}

} // namespace tornaly::workshop
