/*
 * Builds and runs a work-order entry card: a Qt window whose fields mirror the columns of one row
 * held by Kart, with a reception tab, a customer-requests tab, a findings-and-estimates tab, and
 * two rows of command buttons. Each field is put into a map keyed by its column name (m_text,
 * m_checks, m_letters, m_sayilar) when it is created. toWidgets copies Kart.row into the fields,
 * and fromWidgets copies them back before any action that hands the row to Kart, such as save,
 * vehicle look-up or account choice. durumuGuncelle enables controls and sets them read-only from
 * three things: whether Kart is in entry mode, the user's work-order rights, and which entry
 * points the target registry holds. It runs after every state change and whenever the registry
 * changes. The free functions at the end find or create the shared card, show a work order in it
 * or in a card of its own, and open other areas' windows or the SMS window for a work order.
 */
#include "workshop/workorders/forms/IsEmri.h"
#include "controls/KolonUzunlugu.h"
#include "controls/KayitliKod.h"
#include "util/FormHelpers.h"
#include "controls/SayiAlani.h"
#include "controls/FormKomutlari.h"
#include "controls/TarihEdit.h"

#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariSakla.h"
#include "personnel/PersonBr.h"
#include "services/CentralServices.h"
#include "sql/SqlHelpers.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/planning/forms/StolPerson.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "help/Yardim.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/vehicles/forms/KaraListe.h"
#include "workshop/workorders/IsEmriHarfleri.h"
#include "workshop/workorders/forms/IEBr.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
// The printing entry point of the work-order forms; until it is installed the
// print button stays disabled, as the main window does with missing targets.
const QString kYazdir = QStringLiteral("IsEmriYazdir");
// SMS to the customer and the work order's attached documents belong to areas
// of their own.
const QString kSmsFormAc = QStringLiteral("SmsFormAc");
const QString kDokumanlarAc = QLatin1String(entry::DokumanlarAc);
// The A4 form, the authorised-service form and the opening form all go through this one entry
// point; digerForm tells them apart by the mode number it passes with the work order's number.
const QString kDigerForm = QString::fromLatin1(entry::IsEmriDigerForm);
// No report designer is built yet: the design command waits for it.
const QString kRaporTasarla = QString::fromLatin1(entry::RaporTasarla);

// A null or missing column converts to an empty string, so an absent value reads as blank wherever
// this is used.
QString trimmedText(const QVariant& v) { return v.toString().trimmed(); }

// Opens another area's window through the registry; nothing without a key or the window.
void hedefiAc(SessionContext& ctx, QWidget* owner, const QString& hedef, const QString& anahtar, int mode)
{
    // Nothing opens if no opener is registered under hedef or if the key is empty, so callers may
    // pass a blank work-order number without checking it first. The mode is passed on unchanged.
    const RoutineOpener ac = Targets().routine(hedef);
    if (!ac || anahtar.isEmpty())
        return;
    OpenRequest r;
    r.target = hedef;
    r.ctx = &ctx;
    r.owner = owner;
    r.mode = mode;
    r.key = anahtar;
    ac(r);
}

// Drops seconds and milliseconds so that a stored time compares equal to what an HH:mm time field
// shows; for example 14:35:27 becomes 14:35.
QTime dakikaya(const QTime& t) { return QTime(t.hour(), t.minute()); }

// A date (and time) field into its column: a value the user left as it was
// shown keeps its stored seconds; a blank field clears the column.
void tarihYaz(QVariantMap& r, const QString& kolon, const TTarihEdit* gun, const QTimeEdit* saat)
{
    // The column's old value is read before anything is written, because the comparison below
    // needs it. For example, if the stored value is 09:15:42 and the time field still shows 09:15
    // on the same day, the column is left alone and keeps its 42 seconds. Changing the field to
    // 09:20 writes that day at 09:20:00.
    const QDateTime eski = Query::toDateTime(r.value(kolon));
    const QDate d = gun->tarih();
    if (!d.isValid()) {
        r[kolon] = QVariant();
        return;
    }
    // With no time field the value is written at midnight, so the date-only columns get 00:00.
    const QTime t = saat ? saat->time() : QTime(0, 0);
    // When no time field is given, only the day is compared.
    if (eski.isValid() && eski.date() == d && (!saat || dakikaya(eski.time()) == t))
        return;
    r[kolon] = QDateTime(d, t);
}

// The first item is blank with empty data, so an empty column, or a code not in the list, can be
// shown as nothing. Every other item shows the name and carries its letter as item data, which
// fromWidgets reads back through currentData.
QComboBox* letterBox(QWidget* parent, const TLookupList& items)
{
    auto* c = new QComboBox(parent);
    c->addItem(QString(), QString());
    for (const auto& [letter, name] : items)
        c->addItem(name, letter);
    return c;
}
} // namespace

// The order of the steps below matters. The builders create the fields and fill the column maps.
// KomutlariKur creates the Btn members before kurKomutlar connects them and before tusBagla binds
// the keys. The company layouts look fields up by object name, so they come after everything
// exists. durumuGuncelle touches every button, so it runs last.
TFormIsEmri::TFormIsEmri(SessionContext& ctx, QWidget* parent)
    : tornaly::BelgeFormu("FormIsEmri", QStringLiteral("İş Emri Kayıt"), parent), Kart(ctx), m_ctx(ctx)
{
    // While a work order is being typed the card stays: save or cancel first.
    kapanisKurali(Kapanis::Uyarir, QStringLiteral("Değişikliği Saklayın yada İptal Edin!"));
    // Kart is given ways to open the vehicle-registration chooser and the account card owned by
    // this window, together with the message questions built by IsEmriKartSorulari.
    Kart.ruhsatSec = [this](const TypeIsEmri& start) { return AracRuhsatSec(m_ctx, start, 1, this); };
    Kart.cariKartAc = [this](const QString& kod) { return accounts::CariKartAc(m_ctx, kod, 0, this); };
    Kart.sorular = IsEmriKartSorulari();
    ust()->addLayout(kurBaslik());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    govde()->addWidget(PageControl1, 1);
    PageControl1->addTab(kurKabulSayfasi(), QStringLiteral("&Müşteri Kabul Bilgileri"));
    kurIstekSayfalari();
    kurDugmeler();
    kurKomutlar();
    // F2, F3 and F9 are bound here because the command table gives Sakla, Yeni and Yazdır no key
    // of their own.
    tusBagla(BelgeKomutu::Kaydet, BtnSakla, {QKeySequence(Qt::Key_F2)});
    tusBagla(BelgeKomutu::Yeni, BtnYeni, {QKeySequence(Qt::Key_F3)});
    tusBagla(BelgeKomutu::Yazdir, BtnYazdir, {QKeySequence(Qt::Key_F9)});
    // At most one of the two company layouts is applied, and the first check wins.
    if (OzelFirmaMi(m_ctx))
        ozelFirmaGorunumu();
    else if (IkinciOzelFirmaMi(m_ctx))
        ikinciOzelFirmaGorunumu();
    // Enter in the search, plate, chassis and engine fields runs their look-ups; keyPressEvent
    // stops the same key from going any further.
    connect(EdAra, &QLineEdit::returnPressed, this, Guarded(this, &TFormIsEmri::EdAraKeyPress));
    connect(EdPlaka, &QLineEdit::returnPressed, this, Guarded(this, &TFormIsEmri::EdPlakaKeyPress));
    connect(EdSase, &QLineEdit::returnPressed, this, Guarded(this, &TFormIsEmri::EdSaseKeyPress));
    connect(EdMotor, &QLineEdit::returnPressed, this, Guarded(this, &TFormIsEmri::EdMotorKeyPress));
    // When the registry changes, button enabling is worked out again, so an area that registers
    // its opener after the card opened gets its button enabled without reopening the card.
    connect(&Targets(), &TargetRegistry::changed, this, Guarded(this, &TFormIsEmri::durumuGuncelle));
    // A dialog makes its first auto-default button the default one when shown,
    // and Enter in the plate field would then open that button's window.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Fills the type box before any row is shown, so toWidgets can select the row's IE_TIP.
    loadTypes();
    resize(1180, 700);
    // Sets the controls for an empty card that is not in entry mode; showEvent runs it again after
    // it may have started a new work order.
    durumuGuncelle();
}

// The object name lets other code find the field by name, as the company layouts do. A length of
// zero or less leaves Qt's default maximum. An empty column means the field goes into no map, so
// toWidgets and fromWidgets never touch it; EdAra and EdKm are created this way.
QLineEdit* TFormIsEmri::alan(const char* ad, const QString& kolon, int uzunluk)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(ad));
    if (uzunluk > 0)
        e->setMaxLength(uzunluk);
    if (!kolon.isEmpty())
        m_text.insert(kolon, e);
    return e;
}

// The strip above the pages: the numbers, the search and the card's warnings.
QLayout* TFormIsEmri::kurBaslik()
{
    auto* head = new QHBoxLayout;
    // The serial number and the entry number are shown from the row but never written back:
    // fromWidgets skips both columns, and durumuGuncelle keeps both read-only.
    EdIsEmriNo = alan("EdIsEmriNo", QStringLiteral("IS_EMRI_NO"));
    EdIsEmriNo->setReadOnly(true);
    EdIsEno = alan("EdIsEno", QStringLiteral("IS_ENO"));
    EdIsEno->setReadOnly(true);
    // Has no column: it holds only the search text that EdAraKeyPress reads.
    EdAra = alan("EdAra", {});
    EdAra->setPlaceholderText(QStringLiteral("[F4]"));
    LblKapali = new QLabel(QStringLiteral("KAPALI İŞEMRİ"), this);
    LblKapali->setObjectName(QStringLiteral("LblKapali"));
    LblKapali->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold; font-size: 14pt"));
    LblUyari = new QLabel(QStringLiteral("ARACIN UYARI NOTU VAR"), this);
    LblUyari->setObjectName(QStringLiteral("LblUyari"));
    LblUyari->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Hidden at first; toWidgets shows it when the vehicle's chassis has a service note.
    LblUyari->hide();
    auto* baslik = new QLabel(QStringLiteral("Müşteri Kabul Formu"), this);
    baslik->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt"));
    head->addWidget(baslik);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("İş Emri Seri No"), this));
    head->addWidget(EdIsEmriNo);
    head->addWidget(new QLabel(QStringLiteral("Giriş#"), this));
    head->addWidget(EdIsEno);
    head->addSpacing(20);
    auto* araLbl = new QLabel(QStringLiteral("İş &Emri Ara"), this);
    araLbl->setBuddy(EdAra);
    head->addWidget(araLbl);
    head->addWidget(EdAra);
    head->addStretch(1);
    head->addWidget(LblUyari);
    head->addWidget(LblKapali);
    return head;
}

// "Müşteri Kabul Bilgileri": the vehicle and customer, the work order's dates,
// what was left in the vehicle, and the service note. The page scrolls when
// the screen is lower than its fields.
QWidget* TFormIsEmri::kurKabulSayfasi()
{
    auto* kabul = new QWidget(PageControl1);
    auto* kg = new QGridLayout(kabul);
    // The vehicle-and-customer group spans two grid rows in the first column. The dates and the
    // items left in the vehicle stack in the second column, and the service note runs under both.
    kg->addWidget(kurAracMusteri(kabul), 0, 0, 2, 1);
    kg->addWidget(kurIsEmriTarihleri(kabul), 0, 1);
    kg->addWidget(kurEmanetler(kabul), 1, 1);
    kg->addWidget(kurServisNotu(), 2, 0, 1, 2);
    auto* kabulAlani = new QScrollArea(PageControl1);
    kabulAlani->setObjectName(QStringLiteral("KabulAlani"));
    kabulAlani->setFrameShape(QFrame::NoFrame);
    // widgetResizable lets the page stretch to fill the tab when there is room, and scroll bars
    // appear only when there is not.
    kabulAlani->setWidgetResizable(true);
    kabulAlani->setWidget(kabul);
    return kabulAlani;
}

QWidget* TFormIsEmri::kurAracMusteri(QWidget* kabul)
{
    auto* arac = new QGroupBox(QStringLiteral("Araç ve Müşteri"), kabul);
    auto* af = new QFormLayout(arac);
    // Filled by loadTypes. It is not in m_letters, because its column IE_TIP is read and written
    // separately.
    CbTip = new QComboBox(arac);
    CbTip->setObjectName(QStringLiteral("CbTip"));
    auto* tipRow = new QHBoxLayout;
    BtnTipler = new QPushButton(QStringLiteral("..."), arac);
    BtnTipler->setObjectName(QStringLiteral("BtnTipler"));
    BtnTipler->setToolTip(QStringLiteral("İşemri Tipi Tanımları"));
    tipRow->addWidget(CbTip, 1);
    tipRow->addWidget(BtnTipler);
    auto* tipEtiketi = new QLabel(QStringLiteral("İşemri T&ipi"), arac);
    tipEtiketi->setBuddy(CbTip);
    af->addRow(tipEtiketi, tipRow);
    // Read-only even in entry mode, as durumuGuncelle exempts it; the account changes only through
    // "Cari Seç" and Kart.cariSecildi.
    EdCariKod = alan("EdCariKod", QStringLiteral("CARI_KOD"), 11);
    EdCariKod->setReadOnly(true);
    BtnCariSec = new QPushButton(QStringLiteral("Cari Seç"), arac);
    BtnCariSec->setObjectName(QStringLiteral("BtnCariSec"));
    LblCariAdi = new QLabel(arac);
    LblCariAdi->setObjectName(QStringLiteral("LblCariAdi"));
    LblCariAdi->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* cariRow = new QHBoxLayout;
    cariRow->addWidget(EdCariKod);
    cariRow->addWidget(BtnCariSec);
    cariRow->addWidget(LblCariAdi, 1);
    BtnCariBilgi = new QPushButton(QStringLiteral("Cari Bilgi"), arac);
    BtnCariBilgi->setObjectName(QStringLiteral("BtnCariBilgi"));
    cariRow->addWidget(BtnCariBilgi);
    af->addRow(QStringLiteral("Cari Kod"), cariRow);
    LblOzelKod = new QLabel(arac);
    LblOzelKod->setObjectName(QStringLiteral("LblOzelKod"));
    af->addRow(QStringLiteral("Müş.Özel Kod"), LblOzelKod);
    // Both phones are registered under their columns, so fromWidgets writes them into the row.
    // After its generic loop, toWidgets clears them and refills them from the account's TEL1 and
    // TEL3.
    EdTel1 = alan("EdTel1", QStringLiteral("TEL1"), 17);
    EdTel3 = alan("EdTel3", QStringLiteral("TEL3"), 17);
    auto* telRow = new QHBoxLayout;
    telRow->addWidget(EdTel1);
    telRow->addWidget(EdTel3);
    af->addRow(QStringLiteral("Müş.Tel/Cep"), telRow);
    EdPlaka = alan("EdPlaka", QStringLiteral("PLAKA_NO"), 15);
    EdSase = alan("EdSase", QStringLiteral("SASI_NO"), 17);
    EdMotor = alan("EdMotor", QStringLiteral("MOTOR_NO"), 25);
    BtnAracSec = new QPushButton(QStringLiteral("Araç Seç"), arac);
    BtnAracSec->setObjectName(QStringLiteral("BtnAracSec"));
    BtnAracDegistir = new QPushButton(QStringLiteral("Araç Bilgisini Değiştir"), arac);
    BtnAracDegistir->setObjectName(QStringLiteral("BtnAracDegistir"));
    auto* plakaRow = new QHBoxLayout;
    plakaRow->addWidget(EdPlaka);
    plakaRow->addWidget(BtnAracSec);
    plakaRow->addWidget(BtnAracDegistir);
    // Each label gets its field as buddy, so the & mnemonic in its text moves focus to that field.
    // When a layout is given, the label heads the layout's row instead.
    const auto addBuddy = [&](const QString& text, QWidget* w, QLayout* l = nullptr) {
        auto* lbl = new QLabel(text, arac);
        lbl->setBuddy(w);
        if (l)
            af->addRow(lbl, l);
        else
            af->addRow(lbl, w);
    };
    addBuddy(QStringLiteral("&Plaka No"), EdPlaka, plakaRow);
    addBuddy(QStringLiteral("Şa&se No"), EdSase);
    addBuddy(QStringLiteral("M&otor No"), EdMotor);
    LblModel = new QLabel(arac);
    LblModel->setObjectName(QStringLiteral("LblModel"));
    af->addRow(QStringLiteral("Model"), LblModel);
    LblRenk = new QLabel(arac);
    LblRenk->setObjectName(QStringLiteral("LblRenk"));
    af->addRow(QStringLiteral("Renk"), LblRenk);
    // KM has no column in m_text: it is shown with its own format and parsed as a number
    // separately.
    EdKm = alan("EdKm", {});
    SayiOkur(EdKm);
    addBuddy(QStringLiteral("&KM"), EdKm);
    af->addRow(QStringLiteral("Teslim Eden"), alan("EdTeslimEden", QStringLiteral("TESLIM_EDEN"), 20));
    af->addRow(QStringLiteral("Teslim Ed.Tel."), alan("EdTeslimEdTel", QStringLiteral("TESLIM_ED_TEL"), 17));
    // The map key "S" is also the row's column name; fromWidgets treats this one key specially.
    m_letters.insert(QStringLiteral("S"), letterBox(arac, OdemeSekilleri()));
    af->addRow(QStringLiteral("Ödeme Şekli"), m_letters.value(QStringLiteral("S")));
    // The workshop box is created here but placed in the form later, under the insurance row and
    // the "Tekrar" check.
    m_letters.insert(QStringLiteral("ATOLYE"), letterBox(arac, RepAtolye(m_ctx)));
    m_letters.value(QStringLiteral("ATOLYE"))->setObjectName(QStringLiteral("CbAtolye"));
    m_letters.insert(QStringLiteral("KULLANIM_SEKLI"), letterBox(arac, KullanimSekilleri()));
    af->addRow(QStringLiteral("Araç Kullanım Şekli"), m_letters.value(QStringLiteral("KULLANIM_SEKLI")));
    EdSigorta = alan("EdSigorta", QStringLiteral("SIGORTA"), 36);
    BtnSigortaSec = new QPushButton(QStringLiteral("Cari Seç"), arac);
    BtnSigortaSec->setObjectName(QStringLiteral("BtnSigortaSec"));
    auto* sigortaRow = new QHBoxLayout;
    sigortaRow->addWidget(EdSigorta, 1);
    sigortaRow->addWidget(BtnSigortaSec);
    af->addRow(QStringLiteral("Sigorta Şirketi"), sigortaRow);
    // Kept out of m_checks because its column holds "E" or "H" rather than 1 or 0.
    ChkTekrar = new QCheckBox(QStringLiteral("Tekrar"), arac);
    ChkTekrar->setObjectName(QStringLiteral("ChkTekrar"));
    af->addRow(QString(), ChkTekrar);
    af->addRow(QStringLiteral("Atölye"), m_letters.value(QStringLiteral("ATOLYE")));
    m_letters.insert(QStringLiteral("DURUM"), letterBox(arac, RepIsemriDurum()));
    af->addRow(QStringLiteral("Durum"), m_letters.value(QStringLiteral("DURUM")));
    return arac;
}

QWidget* TFormIsEmri::kurIsEmriTarihleri(QWidget* kabul)
{
    auto* tarih = new QGroupBox(QStringLiteral("İş Emri"), kabul);
    auto* tf = new QFormLayout(tarih);
    // Read-only labels that only toWidgets fills.
    const auto etiket = [&](QLabel*& l, const char* ad, const char* baslik) {
        l = new QLabel(tarih);
        l->setObjectName(QString::fromLatin1(ad));
        tf->addRow(QString::fromUtf8(baslik), l);
    };
    // The reception day and time, the promised delivery and the fault report
    // are typed on the card; a time shows hours and minutes.
    const auto tarihAlani = [&](TTarihEdit*& d, const char* ad, bool bosOlabilir) {
        d = new TTarihEdit(tarih);
        d->setObjectName(QString::fromLatin1(ad));
        d->setBosOlabilir(bosOlabilir);
    };
    const auto saatAlani = [&](QTimeEdit*& t, const char* ad) {
        t = new QTimeEdit(tarih);
        t->setObjectName(QString::fromLatin1(ad));
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    };
    // The entry date is made with bosOlabilir false, and the delivery and fault dates with true.
    // tarihYaz clears a column whenever its field has no valid date.
    tarihAlani(DtGiris, "DtGiris", false);
    saatAlani(TmGiris, "TmGiris");
    tarihAlani(DtTtt, "DtTtt", true);
    saatAlani(TmTtt, "TmTtt");
    tarihAlani(DtAriza, "DtAriza", true);
    // Each date is paired with its time field on one form row; the fault-report date has none.
    for (const auto& [baslik, d, t] : {std::tuple<const char*, QWidget*, QWidget*>{"Araç Giriş Trh/Saat", DtGiris, TmGiris},
                                       {"Tah.Tes.Trh/Saat", DtTtt, TmTtt},
                                       {"Arıza Bildirim Tarihi", DtAriza, nullptr}}) {
        auto* satir = new QHBoxLayout;
        satir->addWidget(d);
        if (t)
            satir->addWidget(t);
        tf->addRow(QString::fromUtf8(baslik), satir);
    }
    // The customer's approval amount is kept in the column GARANTI_PUANI and uses the default
    // money format.
    tf->addRow(QStringLiteral("Müş. Onay Tutarı"), sayiAlani("EdOnayTutari", QStringLiteral("GARANTI_PUANI")));
    etiket(LblServisKod, "LblServisKod", "Servis Kodu");
    // A plain date edit whose minimum date stands for "no date" and shows as a single space.
    // toWidgets sets it to the minimum when TESLIM_TRH is empty, and fromWidgets writes null
    // unless the date is above the minimum.
    DtTrfCikis = new TTarihEdit(tarih);
    DtTrfCikis->setObjectName(QStringLiteral("DtTrfCikis"));
    DtTrfCikis->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DtTrfCikis->setCalendarPopup(true);
    DtTrfCikis->setSpecialValueText(QStringLiteral(" "));
    DtTrfCikis->setMinimumDate(QDate(1900, 1, 1));
    tf->addRow(QStringLiteral("Trf. Çıkış Trh"), DtTrfCikis);
    etiket(LblGarantiBitis, "LblGarantiBitis", "Garanti Bitiş Trh");
    // Not in m_text: toWidgets sets it from KAMPIE_NO, and it changes only through
    // BtnKampanyaSecClick.
    EdKampieNo = new QLineEdit(tarih);
    EdKampieNo->setObjectName(QStringLiteral("EdKampieNo"));
    EdKampieNo->setReadOnly(true);
    BtnKampanyaSec = new QPushButton(QStringLiteral("..."), tarih);
    BtnKampanyaSec->setObjectName(QStringLiteral("BtnKampanyaSec"));
    BtnKampanyaSec->setToolTip(QStringLiteral("Servis İş Emrine Göre Hazırlanmış Kampanya Seç"));
    auto* kampRow = new QHBoxLayout;
    kampRow->addWidget(EdKampieNo, 1);
    kampRow->addWidget(BtnKampanyaSec);
    tf->addRow(QStringLiteral("Kampanya No"), kampRow);
    // The F8 action TeslimAlanSecClick can also fill this field with a chosen person's code.
    tf->addRow(QStringLiteral("Servis Danışmanı"), alan("EdTeslimAlan", QStringLiteral("ARAC_TESLIM_ALAN"), 11));
    tf->addRow(QStringLiteral("Servis Personeli"), alan("EdTeslimAlan2", QStringLiteral("TESLIM_ALAN2"), 11));
    tf->addRow(kurAracBilgileri());
    tf->addRow(QStringLiteral("Notlar"), alan("EdAciklama", QStringLiteral("ACIKLAMA"), 250));
    return tarih;
}

// "Emanetler ve Aracın Durumu": what was left in the vehicle, its fuel and damage.
QWidget* TFormIsEmri::kurEmanetler(QWidget* kabul)
{
    auto* emanet = new QGroupBox(QStringLiteral("Emanetler ve &Aracın Durumu"), kabul);
    auto* eg = new QGridLayout(emanet);
    const struct {
        const char* kolon;
        const char* baslik;
    } emanetler[] = {{"RADYO_TEYP", "Radyo-Teyp"}, {"CAKMAK", "Çakmak"}, {"AVADANLIK", "Avadanlık"},
                     {"KRIKO", "Kriko"},           {"STEPNE", "Stepne"}, {"RUHSAT", "Ruhsat"},
                     {"VURUK", "Vuruk"},           {"CIZIK", "Çizik"},   {"PAS", "Pas"},
                     {"BOYA_HATA", "Boya Hata"}};
    int i = 0;
    // Ten checkboxes, five per grid column: row i % 5 and column i / 5. For example KRIKO (i = 3)
    // goes to row 3, column 0, and STEPNE (i = 5) to row 0, column 1. Each is named "Chk" plus its
    // column, such as ChkCIZIK.
    for (const auto& e : emanetler) {
        const QString kolon = QString::fromLatin1(e.kolon);
        auto* c = new QCheckBox(QString::fromUtf8(e.baslik), emanet);
        c->setObjectName(QStringLiteral("Chk") + kolon);
        m_checks.insert(kolon, c);
        eg->addWidget(c, i % 5, i / 5);
        ++i;
    }
    // The fuel levels are stored as the fraction text itself, with a blank first item. The box
    // goes into m_letters so that it is loaded and saved like the letter boxes.
    auto* yakit = new QComboBox(emanet);
    yakit->setObjectName(QStringLiteral("CbYakit"));
    yakit->addItem(QString(), QString());
    for (const char* y : {"0/4", "1/8", "1/4", "3/8", "2/4", "5/8", "3/4", "7/8", "4/4"})
        yakit->addItem(QString::fromLatin1(y), QString::fromLatin1(y));
    m_letters.insert(QStringLiteral("YAKIT_MIK"), yakit);
    // The items and condition besides the notes, which the configured company does without.
    const auto emanetAlani = [&](QWidget* w, int satir, int sutun, int genislik = 1) {
        eg->addWidget(w, satir, sutun, 1, genislik);
        m_emanetAlanlari << w;
    };
    emanetAlani(new QLabel(QStringLiteral("Yakıt Miktarı"), emanet), 0, 2);
    emanetAlani(yakit, 1, 2);
    m_letters.insert(QStringLiteral("HASAR"), letterBox(emanet, HasarDereceleri()));
    emanetAlani(new QLabel(QStringLiteral("Hasar"), emanet), 2, 2);
    emanetAlani(m_letters.value(QStringLiteral("HASAR")), 3, 2);
    emanetAlani(new QLabel(QStringLiteral("Diğer Emanetler"), emanet), 5, 0);
    emanetAlani(alan("EdDigerEmanet", QStringLiteral("DIGER_EMANET"), 250), 5, 1, 2);
    // ozelFirmaGorunumu finds this label by its exact text to rename it, so both places must use
    // the same caption.
    eg->addWidget(new QLabel(QStringLiteral("Açıklama/Notlar"), emanet), 6, 0);
    eg->addWidget(alan("EdGenelDur", QStringLiteral("GENEL_DUR"), 250), 6, 1, 1, 2);
    return emanet;
}

// "Müşteri İstekleri" (ten lines) and "Servis Bulguları ve Tahmini Fiyatlar" (seven).
void TFormIsEmri::kurIstekSayfalari()
{
    const struct {
        const char* ad;
        const char* kolon;
        int satir, uzunluk;
        const char* baslik;
    } sayfalar[] = {{"EdMustAlim%1", "MUSTALIM_%1", 10, 80, "Müşteri İs&tekleri"},
                    {"EdTahminiIsler%1", "TAHMINI_ISLER_%1", 7, 200, "Servis Bulguları ve Tahmini Fiyatlar"}};
    // Field names and columns are built from the %1 patterns. The first page gets EdMustAlim1 to
    // EdMustAlim10 on columns MUSTALIM_1 to MUSTALIM_10, each at most 80 characters; the second
    // gets seven lines of 200.
    for (const auto& s : sayfalar) {
        auto* sayfa = new QWidget(PageControl1);
        auto* f = new QFormLayout(sayfa);
        // The temporary from toLatin1 lives until the end of the full expression, and alan copies
        // the name with fromLatin1 before it returns.
        for (int i = 1; i <= s.satir; ++i)
            f->addRow(QStringLiteral("%1.").arg(i), alan(QString::fromLatin1(s.ad).arg(i).toLatin1().constData(),
                                                         QString::fromLatin1(s.kolon).arg(i), s.uzunluk));
        // Seven lines identifies the findings page, which alone gets the estimate amounts.
        if (s.satir == 7) {
            // The estimated amounts under the findings.
            const struct {
                const char* ad;
                const char* kolon;
                const char* baslik;
            } tutarlar[] = {{"EdTahminiYp", "TAHMINI_YP_TUT", "Tahmini Yedek Parça"},
                            {"EdTahminiIsc", "TAHMINI_ISC_TUT", "Tahmini İşçilik"},
                            {"EdTahminiKdvsiz", "TAHMINI_KDVSIZ_TUT", "KDV'siz Tutar"},
                            {"EdTahminiKdvli", "TAHMINI_KDVLI_TUT", "KDV'li Tutar"}};
            for (const auto& t : tutarlar)
                f->addRow(QString::fromUtf8(t.baslik), sayiAlani(t.ad, QLatin1String(t.kolon)));
        }
        PageControl1->addTab(sayfa, QString::fromUtf8(s.baslik));
    }
}

// The commands: the record's on the first row, the vehicle's and the prints
// on a second, so that the card fits a 1366-px screen.
void TFormIsEmri::kurDugmeler()
{
    using F = TFormIsEmri;
    // Each entry gives the member to set, the object name, the caption, an optional key and the
    // handler. F7, F6 and F4 are bound through this table.
    const FormKomutu<F> kayitKomutlari[] = {
        {&F::BtnSakla, "BtnSakla", "Sakla - F2", {}, {}, &F::BtnSaklaClick},
        {&F::BtnYeni, "BtnYeni", "Yeni Kayıt - F3", {}, {}, &F::BtnYeniClick},
        {&F::BtnDegistir, "BtnDegistir", "Değiştir - F7", Qt::Key_F7, {}, &F::BtnDegistirClick},
        {&F::BtnIptal, "BtnIptal", "İptal - F6", Qt::Key_F6, {}, &F::BtnIptalClick},
        {&F::BtnIsEmriSec, "BtnIsEmriSec", "İş Emri Seç", Qt::Key_F4, {}, &F::BtnIsEmriSecClick},
    };
    const FormKomutu<F> aracKomutlari[] = {
        {&F::BtnGecmis, "BtnGecmis", "Ara&cın Önceki İş Emirleri", {}, {}, &F::BtnGecmisClick},
        {&F::BtnYedekParca, "BtnYedekParca", "Yedek Parça", {}, {}, &F::BtnYedekParcaClick},
        {&F::BtnSms, "BtnSms", "SMS", {}, {},
         [](F* f) {
             // The customer and plate the card holds: a work order being entered is not stored yet.
             IsEmriSmsAc(f->m_ctx, f, trimmedText(f->Kart.row.value(QStringLiteral("CARI_KOD"))),
                         trimmedText(f->Kart.row.value(QStringLiteral("PLAKA_NO"))), SmsMetni::IsEmriAcildi);
         }},
        {&F::BtnDokuman, "BtnDokuman", "Resim/Döküman Ekle", {}, {}, [](F* f) { f->hedefAc(kDokumanlarAc); }},
        {&F::BtnKaraListe, "BtnKaraListe", "Kara Liste", {}, {}, &F::BtnKaraListeClick},
        {&F::BtnCalismaPlani, "BtnCalismaPlani", "Çalışma Planı", {}, {},
         [](F* f) { PerCalisGrafikGoster(f->m_ctx, f); }},
    };
    const FormKomutu<F> formKomutlari[] = {
        // "Diğer Formlar" prints the A4 form; its drop-down (the arrow alone) offers both forms.
        {&F::BtnDigerFormlar, "BtnDigerFormlar", "Diğer Formlar", {}, {}, [](F* f) { f->digerForm(1); }},
        {nullptr, "BtnDigerFormlarMenu", ""},
        {&F::BtnAcilisFormu, "BtnAcilisFormu", "Açılış Formu", {}, {}, [](F* f) { f->digerForm(3); }},
        {&F::BtnYetkiliDizayn, "BtnYetkiliDizayn", "Dizayn", {}, {},
         [](F* f) { IsEmriHedefiAc(f->m_ctx, f, kRaporTasarla, QStringLiteral("Yetkili Servis Formu"), 0); }},
        {&F::BtnYazdir, "BtnYazdir", "Yazdır - F9", {}, {}, &F::isEmriYazdir},
        {&F::BtnKapat, "BtnKapat", "Kapat - F10", Qt::Key_F10, {}, &F::BtnKapatClick},
        // The card's help page, as F1 anywhere.
        {nullptr, "BtnYardim", "Yardım - F1", Qt::Key_F1, {}, [](F* f) { YardimAc(f); }},
    };
    auto* satir = new QHBoxLayout;
    // The record commands form the first row; the stretch after them keeps them on the left.
    KomutlariKur(this, m_ctx.AktifKullanici, kayitKomutlari, satir);
    satir->addStretch(1);
    govde()->addLayout(satir);
    satir = komutSatiri();
    KomutlariKur(this, m_ctx.AktifKullanici, aracKomutlari, satir);
    // The blacklist command is only shown in EkKontrolModu.
    BtnKaraListe->setVisible(m_ctx.EkKontrolModu);
    satir->addStretch(1);
    // Goes on the same second row after the stretch, so the print and close commands sit on the
    // right.
    KomutlariKur(this, m_ctx.AktifKullanici, formKomutlari, satir);
    // The button made by the table above; 24 px leaves room for the menu arrow alone.
    findChild<QPushButton*>(QStringLiteral("BtnDigerFormlarMenu"))->setMaximumWidth(24);
    BtnYetkiliDizayn->setToolTip(QStringLiteral("Yetkili Servis Formu Dizayn Et"));
}

// The prints are a unit of their own; the card hands them the work order's number.
void TFormIsEmri::isEmriYazdir()
{
    // When the print area has not registered its opener, nothing happens; durumuGuncelle keeps the
    // button disabled in that case anyway. The opener's call is run inside Guard.
    if (const RoutineOpener ac = Targets().routine(kYazdir)) {
        OpenRequest r;
        r.target = kYazdir;
        r.ctx = &m_ctx;
        r.owner = this;
        r.key = Kart.row.value(QStringLiteral("IS_EMRI_NO")).toString();
        Guard([&] { ac(r); });
    }
}

// A null value gives empty text; any other value is formatted with the field's own format, or with
// the default money format when it has none. fromWidgets formats the row's value the same way to
// tell whether the user changed the field.
QString TFormIsEmri::sayiMetni(const QVariant& v, const QString& bicim)
{
    return v.isNull() ? QString() : FormatMoney(v.toDouble(), bicim.isEmpty() ? MoneyDisplayFormat() : bicim);
}

// Stores the field together with its format under the column, so that showing and reading back use
// the same format.
QLineEdit* TFormIsEmri::sayiAlani(const char* ad, const QString& kolon, const QString& bicim)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(ad));
    e->setAlignment(Qt::AlignRight);
    SayiOkur(e);
    m_sayilar.insert(kolon, {e, bicim});
    return e;
}

// "Araç Bilgileri": the readings per wheel.
QWidget* TFormIsEmri::kurAracBilgileri()
{
    auto* g = new QGroupBox(QStringLiteral("Araç Bilgileri"), this);
    auto* l = new QGridLayout(g);
    // The wheel readings use this format string instead of the default money format.
    const QString b = QStringLiteral(",0.000");
    const struct {
        const char* ad;
        const char* kolon;
        const char* baslik;
        int satir, sutun;
    } tekerler[] = {{"EdSolOn", "LD_SOL_ON", "Sol Ön", 0, 0},
                    {"EdSagOn", "LD_SAG_ON", "Sağ Ön", 0, 2},
                    {"EdSolArka", "LD_SOL_ARKA", "Sol Arka", 1, 0},
                    {"EdSagArka", "LD_SAG_ARKA", "Sağ Arka", 1, 2}};
    for (const auto& t : tekerler) {
        l->addWidget(new QLabel(QString::fromUtf8(t.baslik), g), t.satir, t.sutun);
        l->addWidget(sayiAlani(t.ad, QLatin1String(t.kolon), b), t.satir, t.sutun + 1);
    }
    return g;
}

QWidget* TFormIsEmri::kurServisNotu()
{
    auto* g = new QGroupBox(QStringLiteral("Servise Özel Uyarı Notları Ve Dip Notlar"), this);
    auto* l = new QHBoxLayout(g);
    MemoSerNot = new QPlainTextEdit(g);
    MemoSerNot->setObjectName(QStringLiteral("MemoSerNot"));
    KolonaSigdir(MemoSerNot, m_ctx.Database1, QStringLiteral("SERNOT"), QStringLiteral("SER_NOT"));
    MemoSerNot->setMaximumHeight(60);
    BtnNotuSakla = new QPushButton(QStringLiteral("Notu Sakla"), g);
    BtnNotuSakla->setObjectName(QStringLiteral("BtnNotuSakla"));
    l->addWidget(MemoSerNot, 1);
    l->addWidget(BtnNotuSakla);
    return g;
}

// The configured company's card: its own words for the engine number and
// three fields, a shorter first request line, and none of the controls it
// does not use (payment, usage, the deliverer's phone, the approval amount,
// the campaign, the items and condition of the vehicle but the notes, which
// it calls "Yapılan İşler").
void TFormIsEmri::ozelFirmaGorunumu()
{
    // Searches every form layout for the label standing beside the widget. It finds nothing for a
    // widget placed in a grid, or for one nested inside a row layout.
    const auto etiket = [this](QWidget* alan) -> QLabel* {
        for (QFormLayout* f : findChildren<QFormLayout*>())
            if (auto* l = qobject_cast<QLabel*>(f->labelForField(alan)))
                return l;
        return nullptr;
    };
    const auto yeniAd = [&](const char* alan, const QString& ad) {
        if (QLabel* l = etiket(findChild<QWidget*>(QLatin1String(alan))))
            l->setText(ad);
    };
    yeniAd("EdMotor", QStringLiteral("Kapı No"));
    yeniAd("EdTeslimAlan", QStringLiteral("Vardiya Amiri"));
    yeniAd("EdTeslimAlan2", QStringLiteral("Yapan Usta"));
    // The notes label in the grid has no form row, so it is matched by its text.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Açıklama/Notlar"))
            l->setText(QStringLiteral("Yapılan İşler"));
    // The shorter first request line; the other request lines keep their 80 characters.
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("EdMustAlim1")))
        e->setMaxLength(36);
    QList<QWidget*> gizli{findChild<QWidget*>(QStringLiteral("EdTeslimEdTel")),
                          findChild<QWidget*>(QStringLiteral("EdOnayTutari")), m_letters.value(QStringLiteral("S")),
                          m_letters.value(QStringLiteral("KULLANIM_SEKLI")), EdSigorta, BtnSigortaSec, ChkTekrar,
                          EdKampieNo, BtnKampanyaSec};
    // The grid widgets collected in kurEmanetler, with their own captions among them, since the
    // label search cannot find grid labels.
    gizli << m_emanetAlanlari;
    for (const char* ad : {"EdTahminiYp", "EdTahminiIsc", "EdTahminiKdvsiz", "EdTahminiKdvli"})
        gizli << findChild<QWidget*>(QLatin1String(ad));
    // findChild returns null when no child has the name, so missing names are skipped rather than
    // dereferenced.
    for (QWidget* w : std::as_const(gizli))
        if (w) {
            w->hide();
            if (QLabel* l = etiket(w))
                l->hide();
        }
    // All ten item-and-condition checkboxes are hidden, not just the six that
    // ikinciOzelFirmaGorunumu hides.
    for (QCheckBox* c : std::as_const(m_checks))
        c->hide();
    // The campaign row's field is a layout, so its label is found by its text rather than through
    // the field.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Kampanya No"))
            l->hide();
}

// The second configured company's card: no items left in the vehicle.
void TFormIsEmri::ikinciOzelFirmaGorunumu()
{
    // Only the six items left in the vehicle are hidden; the damage checks stay. value returns
    // null for a column kurEmanetler did not create, so these names must match its table.
    for (const char* kolon : {"RADYO_TEYP", "CAKMAK", "AVADANLIK", "KRIKO", "STEPNE", "RUHSAT"})
        m_checks.value(QLatin1String(kolon))->hide();
}

// The card's pop-up menu and keys, and the commands that open other areas'
// windows: those stay disabled until the area registers its opener.
void TFormIsEmri::kurKomutlar()
{
    ActTeslimAlanSec = new QAction(QStringLiteral("Teslim Alan Seç"), this);
    ActTeslimAlanSec->setObjectName(QStringLiteral("ActTeslimAlanSec"));
    ActTeslimAlanSec->setShortcut(QKeySequence(Qt::Key_F8));
    ActBarkodIleAra = new QAction(QStringLiteral("Barkod ile ara"), this);
    ActBarkodIleAra->setObjectName(QStringLiteral("ActBarkodIleAra"));
    ActBarkodIleAra->setShortcut(QKeySequence(Qt::Key_F5));
    for (QAction* a : {ActTeslimAlanSec, ActBarkodIleAra}) {
        // A window shortcut makes F8 and F5 work from any field of the card, and
        // ActionsContextMenu also lists both actions in the right-click menu.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ActTeslimAlanSec, &QAction::triggered, this, Guarded(this, &TFormIsEmri::TeslimAlanSecClick));
    connect(ActBarkodIleAra, &QAction::triggered, this, Guarded(this, &TFormIsEmri::BarkodIleAraClick));
    // The buttons beside the fields.
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded(this, &TFormIsEmri::BtnCariSecClick));
    connect(BtnAracSec, &QPushButton::clicked, this, Guarded(this, &TFormIsEmri::BtnAracSecClick));
    connect(BtnAracDegistir, &QPushButton::clicked, this, Guarded(this, &TFormIsEmri::BtnAracDegistirClick));
    connect(BtnSigortaSec, &QPushButton::clicked, this, Guarded(this, &TFormIsEmri::BtnSigortaSecClick));
    connect(BtnTipler, &QPushButton::clicked, this, Guarded(this, &TFormIsEmri::BtnTiplerClick));
    connect(BtnCariBilgi, &QPushButton::clicked, this, Guarded(this, &TFormIsEmri::BtnCariBilgiClick));
    connect(BtnNotuSakla, &QPushButton::clicked, this, Guarded(this, &TFormIsEmri::BtnNotuSaklaClick));
    connect(BtnKampanyaSec, &QPushButton::clicked, this, Guarded(this, &TFormIsEmri::BtnKampanyaSecClick));
    // The drop-down of "Diğer Formlar".
    auto* formlar = new QMenu(BtnDigerFormlar);
    formlar->setObjectName(QStringLiteral("PopupDigerFormlar"));
    // The A4 form is mode 1 and the authorised-service form mode 2; the opening-form button uses
    // 3.
    formlar->addAction(QStringLiteral("A4 Standart Form"), this, Guarded([this] { digerForm(1); }))
        ->setObjectName(QStringLiteral("ActA4StandartForm"));
    formlar->addAction(QStringLiteral("Yetkili Servis Formu"), this, Guarded([this] { digerForm(2); }))
        ->setObjectName(QStringLiteral("ActYetkiliServisFormu"));
    findChild<QPushButton*>(QStringLiteral("BtnDigerFormlarMenu"))->setMenu(formlar);
}

void TFormIsEmri::digerForm(int form)
{
    // Only outside entry mode, because the forms are opened for a stored number. An empty number
    // opens nothing, since hedefiAc gives up on an empty key.
    if (!Kart.giriste())
        IsEmriHedefiAc(m_ctx, this, kDigerForm, trimmedText(Kart.row.value(QStringLiteral("IS_EMRI_NO"))), form);
}

void TFormIsEmri::hedefAc(const QString& hedef)
{
    // Opens the area under the card's trimmed work-order number with mode 2; with no number,
    // nothing opens.
    IsEmriHedefiAc(m_ctx, this, hedef, trimmedText(Kart.row.value(QStringLiteral("IS_EMRI_NO"))), 2);
}

void IsEmriHedefiAc(SessionContext& ctx, QWidget* owner, const QString& hedef, const QString& isEmriNo, int mode)
{
    // Exposes the file-local opener to other units under this name.
    hedefiAc(ctx, owner, hedef, isEmriNo, mode);
}

void IsEmriSmsAc(SessionContext& ctx, QWidget* owner, const QString& isEmriNo, SmsMetni metin)
{
    // The SMS window takes an account code: the stored work order's customer;
    // a text of the caller's follows a tab.
    const QVariantMap ie = ReadRow(ctx.Database1, QStringLiteral("SELECT CARI_KOD, PLAKA_NO FROM ISEMRI WHERE IS_EMRI_NO = :N"),
                                   {{QStringLiteral("N"), isEmriNo}});
    IsEmriSmsAc(ctx, owner, trimmedText(ie.value(QStringLiteral("CARI_KOD"))),
                trimmedText(ie.value(QStringLiteral("PLAKA_NO"))), metin);
}

void IsEmriSmsAc(SessionContext& ctx, QWidget* owner, const QString& cariKod, const QString& plaka, SmsMetni metin)
{
    // The key starts with the account code. For IsEmriAcildi, a tab and the message text built
    // from the account's name and the plate are added; for example, code C1 gives "C1", a tab, and
    // the text.
    QString anahtar = cariKod;
    if (metin == SmsMetni::IsEmriAcildi) {
        const QVariant ad = ReadRow(ctx.Database1, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"),
                                    {{QStringLiteral("K"), cariKod}})
                                .value(QStringLiteral("FIRMA_ADI"));
        anahtar += QLatin1Char('\t') + IsEmriAcildiSmsMetni(trimmedText(ad), plaka);
    }
    hedefiAc(ctx, owner, kSmsFormAc, anahtar, 0);
}

void TFormIsEmri::showEvent(QShowEvent* e)
{
    tornaly::BelgeFormu::showEvent(e);
    // Plates, chassis numbers and complaints are typed in capitals.
    if (!e->spontaneous())
        SetCapsLock(true);
    // Everything below happens once per card.
    if (m_shown)
        return;
    m_shown = true;
    // A new work order is started when the card is first shown, unless the
    // card was made to show one.
    if (m_yeniBaslat && Kart.row.isEmpty() && Kart.yeniKayit())
        toWidgets();
    durumuGuncelle();
    EdPlaka->setFocus();
}

void TFormIsEmri::keyPressEvent(QKeyEvent* e)
{
    // Enter belongs to the field it was typed in (the look-ups); it never
    // presses a button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    tornaly::BelgeFormu::keyPressEvent(e);
}

void TFormIsEmri::loadTypes()
{
    // The selected code is remembered before the list is rebuilt and shown again afterwards, so
    // reloading after the type definitions change keeps the choice. Items read "code - name" and
    // carry the code as data.
    const QString current = CbTip->currentData().toString();
    CbTip->clear();
    CbTip->addItem(QString(), QString());
    Query q(m_ctx.Database1, QStringLiteral("SELECT ISEMRI_TIP, ISEMRI_TIP_ADI FROM ISEMRITIP ORDER BY ISEMRI_TIP"));
    q.exec();
    while (q.next())
        CbTip->addItem(q.str(QStringLiteral("ISEMRI_TIP")) + QStringLiteral(" - ") + q.str(QStringLiteral("ISEMRI_TIP_ADI")),
                       q.str(QStringLiteral("ISEMRI_TIP")));
    KayitliKoduGoster(CbTip, current);
}

void TFormIsEmri::toWidgets()
{
    // The mapped fields are filled first, then the fields with their own formats or their own
    // sources. EdTel1 and EdTel3 are among the mapped fields and are overwritten below.
    const QVariantMap& r = Kart.row;
    for (auto it = m_text.cbegin(); it != m_text.cend(); ++it)
        it.value()->setText(trimmedText(r.value(it.key())));
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        it.value()->setChecked(r.value(it.key()).toInt() != 0);
    for (auto it = m_letters.cbegin(); it != m_letters.cend(); ++it)
        KayitliKoduGoster(it.value(), trimmedText(r.value(it.key())));
    KayitliKoduGoster(CbTip, trimmedText(r.value(QStringLiteral("IE_TIP"))));
    ChkTekrar->setChecked(trimmedText(r.value(QStringLiteral("TEKRAR"))) == QLatin1String("E"));
    for (auto it = m_sayilar.cbegin(); it != m_sayilar.cend(); ++it)
        it.value().first->setText(sayiMetni(r.value(it.key()), it.value().second));
    // KM is shown with the format ",0"; a null column shows blank.
    EdKm->setText(r.value(QStringLiteral("KM")).isNull() ? QString()
                                                          : FormatMoney(r.value(QStringLiteral("KM")).toDouble(), QStringLiteral(",0")));
    const QDate trf = Query::toDate(r.value(QStringLiteral("TESLIM_TRH")));
    // An empty delivery date shows the minimum date, which appears as a blank.
    DtTrfCikis->setDate(trf.isValid() ? trf : DtTrfCikis->minimumDate());
    DtGiris->setTarih(Query::toDate(r.value(QStringLiteral("ARAC_GIRIS_TRH"))));
    const QDateTime saat = Query::toDateTime(r.value(QStringLiteral("ARAC_GIRIS_SAAT")));
    // A missing time shows 00:00; otherwise the stored seconds are dropped for display.
    TmGiris->setTime(saat.isValid() ? dakikaya(saat.time()) : QTime(0, 0));
    const QDateTime ttt = Query::toDateTime(r.value(QStringLiteral("TTT")));
    DtTtt->setTarih(ttt.date());
    TmTtt->setTime(ttt.isValid() ? dakikaya(ttt.time()) : QTime(0, 0));
    DtAriza->setTarih(Query::toDate(r.value(QStringLiteral("ARIZA_BTRH"))));
    LblServisKod->setText(trimmedText(r.value(QStringLiteral("SERVIS_KOD"))));
    const QDate gb = Query::toDate(r.value(QStringLiteral("GARANTI_BITIS")));
    LblGarantiBitis->setText(gb.isValid() ? gb.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    const double kampanya = r.value(QStringLiteral("KAMPIE_NO")).toDouble();
    // KAMPIE_NO is numeric and shown as a whole number only when positive: 1234.0 gives "1234",
    // while 0 or null give blank.
    EdKampieNo->setText(kampanya > 0 ? QString::number(qint64(kampanya)) : QString());
    // Cleared first so that the previous work order's account does not stay on screen when the new
    // row has no account or the account is not found.
    LblCariAdi->clear();
    LblOzelKod->clear();
    EdTel1->clear();
    EdTel3->clear();
    if (!trimmedText(r.value(QStringLiteral("CARI_KOD"))).isEmpty()) {
        Query q(m_ctx.Database1, QStringLiteral("SELECT FIRMA_ADI, TEL1, TEL3, OZEL_KOD_1, OZEL_KOD_2, OZEL_KOD_3 FROM CARI "
                                                "WHERE CARI_KOD = :K"));
        q.bind(QStringLiteral("K"), trimmedText(r.value(QStringLiteral("CARI_KOD")))).exec();
        if (q.next()) {
            LblCariAdi->setText(q.str(QStringLiteral("FIRMA_ADI")));
            EdTel1->setText(q.str(QStringLiteral("TEL1")).trimmed());
            EdTel3->setText(q.str(QStringLiteral("TEL3")).trimmed());
            QStringList ozel;
            // Blank special codes are dropped before joining: "A", "" and "C" give "A / C".
            for (const char* k : {"OZEL_KOD_1", "OZEL_KOD_2", "OZEL_KOD_3"})
                if (const QString v = q.str(QLatin1String(k)).trimmed(); !v.isEmpty())
                    ozel << v;
            LblOzelKod->setText(ozel.join(QStringLiteral(" / ")));
        }
    }
    const QString sase = trimmedText(r.value(QStringLiteral("SASI_NO")));
    MemoSerNot->setPlainText(sase.isEmpty() ? QString() : SerNotOku(m_ctx.Database1, sase));
    const bool notVar = SerNotVar(m_ctx.Database1, sase);
    // Beeps only when the warning label is about to change from hidden to shown, so showing the
    // same vehicle again does not beep twice. isVisibleTo(this) judges the label against the card,
    // even while the card itself is not on screen.
    if (notVar && !LblUyari->isVisibleTo(this))
        QApplication::beep();
    LblUyari->setVisible(notVar);
    LblModel->clear();
    if (!trimmedText(r.value(QStringLiteral("ARAC_TIP"))).isEmpty()) {
        Query q(m_ctx.Database1, QStringLiteral("SELECT ARC_MODEL_ADI, MARKA FROM MODEL WHERE ARC_MODEL_KODU = :M"));
        q.bind(QStringLiteral("M"), trimmedText(r.value(QStringLiteral("ARAC_TIP")))).exec();
        // The type and model from the row come first, followed by the model's name and brand when
        // MODEL has that code; for example "X1 2019" plus the name.
        LblModel->setText(trimmedText(r.value(QStringLiteral("ARAC_TIP"))) + QLatin1Char(' ')
                          + trimmedText(r.value(QStringLiteral("ARAC_MODEL")))
                          + (q.next() ? QStringLiteral("  ") + q.str(QStringLiteral("ARC_MODEL_ADI")) + QStringLiteral(" / ")
                                            + q.str(QStringLiteral("MARKA"))
                                      : QString()));
    }
    const QString renk = trimmedText(r.value(QStringLiteral("RENK_KOD")));
    LblRenk->setText(renk.isEmpty() ? QString()
                                    : renk + QStringLiteral("  ")
                                          + SqlLookup(m_ctx.Database1,
                                                      QStringLiteral("SELECT ARC_RENK_ADI FROM RENK WHERE ARC_RENK_KODU=:KOD"), renk)
                                                .toString()
                                                .trimmed());
    // The closed-order banner shows only when KAPANDI is "E".
    LblKapali->setVisible(trimmedText(r.value(QStringLiteral("KAPANDI"))) == QLatin1String("E"));
}

bool TFormIsEmri::fromWidgets()
{
    // Writes straight into Kart.row. If a number fails to parse, the columns handled before it
    // have already been updated when false is returned.
    QVariantMap& r = Kart.row;
    for (auto it = m_text.cbegin(); it != m_text.cend(); ++it) {
        // These two are display-only, so the row keeps its own numbers.
        if (it.key() == QLatin1String("IS_EMRI_NO") || it.key() == QLatin1String("IS_ENO"))
            continue;
        r[it.key()] = it.value()->text().trimmed();
    }
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it)
        r[it.key()] = it.value()->isChecked() ? 1 : 0;
    for (auto it = m_letters.cbegin(); it != m_letters.cend(); ++it) {
        // Any other box with no choice writes an empty code into its column.
        const QString v = it.value()->currentData().toString();
        // A new row's payment method "H" shows as blank and is kept as it was.
        if (!(it.key() == QLatin1String("S") && v.isEmpty()))
            r[it.key()] = v;
    }
    r[QStringLiteral("IE_TIP")] = CbTip->currentData().toString();
    r[QStringLiteral("TEKRAR")] = ChkTekrar->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    for (auto it = m_sayilar.cbegin(); it != m_sayilar.cend(); ++it) {
        double v = 0;
        // A field left as it shows the row's value keeps that value at full precision.
        if (it.value().first->text() == sayiMetni(r.value(it.key()), it.value().second))
            continue;
        if (it.value().first->text().trimmed().isEmpty()) {
            r[it.key()] = QVariant();
        } else if (!SayiOku(it.value().first->text(), &v)) {
            it.value().first->setFocus();
            return false;
        } else {
            r[it.key()] = v;
        }
    }
    double km = 0;
    // Unlike the amount fields, KM has no null case here: whatever SayiOku yields is written.
    if (!SayiOku(EdKm->text(), &km))
        return false;
    r[QStringLiteral("KM")] = km;
    r[QStringLiteral("TESLIM_TRH")] =
        DtTrfCikis->date() > DtTrfCikis->minimumDate() ? QVariant(QDateTime(DtTrfCikis->date(), QTime(0, 0))) : QVariant();
    // The same day field feeds both the date column and the date-and-time column; only the second
    // takes the time field.
    tarihYaz(r, QStringLiteral("ARAC_GIRIS_TRH"), DtGiris, nullptr);
    tarihYaz(r, QStringLiteral("ARAC_GIRIS_SAAT"), DtGiris, TmGiris);
    tarihYaz(r, QStringLiteral("TTT"), DtTtt, TmTtt);
    tarihYaz(r, QStringLiteral("ARIZA_BTRH"), DtAriza, nullptr);
    return true;
}

void TFormIsEmri::durumuGuncelle()
{
    // Entry mode means a new or changed work order is being typed.
    const bool giris = Kart.giriste();
    const QString hak = m_ctx.AktifKullanici.isemri;
    // Searching, choosing another order and closing are blocked during entry, so the user has to
    // save or cancel first.
    for (QWidget* w : {static_cast<QWidget*>(EdAra), static_cast<QWidget*>(BtnIsEmriSec), static_cast<QWidget*>(BtnKapat)})
        w->setEnabled(!giris);
    BtnYeni->setEnabled(!giris && IsEmriYeniHakki(hak));
    BtnDegistir->setEnabled(!giris && IsEmriDegistirHakki(hak) && !Kart.row.isEmpty());
    // Printing and the other forms need their area registered, entry mode off and a row loaded.
    BtnYazdir->setEnabled(!giris && Targets().isRegistered(kYazdir) && !Kart.row.isEmpty());
    BtnDigerFormlar->setEnabled(!giris && Targets().isRegistered(kDigerForm) && !Kart.row.isEmpty());
    if (auto* m = findChild<QPushButton*>(QStringLiteral("BtnDigerFormlarMenu")))
        m->setEnabled(BtnDigerFormlar->isEnabled());
    // The design command depends only on the design area being registered.
    BtnYetkiliDizayn->setEnabled(Targets().isRegistered(kRaporTasarla));
    BtnAcilisFormu->setEnabled(!giris && Targets().isRegistered(kDigerForm) && !Kart.row.isEmpty());
    BtnSakla->setEnabled(giris);
    BtnIptal->setEnabled(giris);
    BtnAracSec->setEnabled(giris);
    BtnKampanyaSec->setEnabled(giris);
    ActTeslimAlanSec->setEnabled(giris);
    ActBarkodIleAra->setEnabled(!giris);
    // Parts issue needs a stored work-order number as well as a loaded row.
    BtnYedekParca->setEnabled(!giris && !Kart.row.isEmpty() && !trimmedText(Kart.row.value(QStringLiteral("IS_EMRI_NO"))).isEmpty());
    BtnSms->setEnabled(Targets().isRegistered(kSmsFormAc) && !Kart.row.isEmpty());
    // Documents are filed under the stored number: a work order being entered has none yet.
    BtnDokuman->setEnabled(Targets().isRegistered(kDokumanlarAc) && !Kart.row.isEmpty() && !(giris && Kart.yeni()));
    // The note is the workshop manager's: only the full work-order right edits it.
    MemoSerNot->setReadOnly(m_ctx.AktifKullanici.isemri != QLatin1String("Y"));
    // Text fields can be written only during entry. The two numbers and the account code stay
    // read-only in every mode.
    for (QLineEdit* e : m_text)
        if (e != EdIsEmriNo && e != EdIsEno && e != EdCariKod)
            e->setReadOnly(!giris);
    EdKm->setReadOnly(!giris);
    for (const auto& [alan, bicim] : m_sayilar)
        alan->setReadOnly(!giris);
    for (QWidget* w : std::initializer_list<QWidget*>{CbTip, DtTrfCikis, ChkTekrar, DtGiris, TmGiris, DtTtt, TmTtt, DtAriza})
        w->setEnabled(giris);
    for (auto* c : m_checks)
        c->setEnabled(giris);
    for (auto* c : m_letters)
        c->setEnabled(giris);
}

void TFormIsEmri::isemriac(const QString& isEmriNo)
{
    // The fields are reloaded only if Kart opens the number, but the controls are updated either
    // way.
    if (Kart.ac(isEmriNo))
        toWidgets();
    durumuGuncelle();
}

void TFormIsEmri::BtnSaklaClick()
{
    // Any field that fails to parse sends the focus to KM.
    if (!fromWidgets()) {
        EdKm->setFocus();
        EdKm->selectAll();
        return;
    }
    KayitSonucu r = KayitSonucu::Reddedildi;
    try {
        r = Kart.sakla();
    } catch (const TipSecilmedi& red) {
        Messages().show(red.icon(), red.text(), MsgOk, MsgOk, {});
        PageControl1->setCurrentIndex(0);
        CbTip->setFocus();
        return;
    }
    // KmSor leaves the card in entry mode with the KM field selected for retyping. Results other
    // than Kaydedildi leave the typed fields as they are.
    if (r == KayitSonucu::KmSor) {
        EdKm->setFocus();
        EdKm->selectAll();
    } else if (r == KayitSonucu::Kaydedildi) {
        // Reloads what was saved, including the number it got, and announces that number through
        // kaydedildi.
        toWidgets();
        emit kaydedildi(trimmedText(Kart.row.value(QStringLiteral("IS_EMRI_NO"))));
    }
    durumuGuncelle();
}

void TFormIsEmri::BtnYeniClick()
{
    // Ignored during entry; the user saves or cancels first.
    if (Kart.giriste())
        return;
    // If Kart refuses a new record, the fields keep the current row.
    if (Kart.yeniKayit())
        toWidgets();
    durumuGuncelle();
    PageControl1->setCurrentIndex(0);
    EdPlaka->setFocus();
}

void TFormIsEmri::BtnDegistirClick()
{
    // If Kart refuses the change, durumuGuncelle still shows the card out of entry mode.
    Kart.degistir();
    durumuGuncelle();
}

void TFormIsEmri::BtnIptalClick()
{
    // Redisplays the row Kart holds after cancelling, which can be the stored work order or an
    // empty one.
    Kart.iptal();
    toWidgets();
    durumuGuncelle();
}

void TFormIsEmri::BtnKapatClick() { close(); }

bool TFormIsEmri::kapanisSorusu()
{
    // Marks the card as changed only during entry, so the closing rule set in the constructor
    // applies only then.
    setDegisti(Kart.giriste());
    return tornaly::BelgeFormu::kapanisSorusu();
}

void TFormIsEmri::BtnIsEmriSecClick()
{
    // An empty number means the chooser was cancelled.
    const TypeIsEmri t = IsemriSec(m_ctx, 2, QString(), this);
    if (!t.IsEmriNo.isEmpty())
        isemriac(t.IsEmriNo);
}

void TFormIsEmri::BtnCariSecClick()
{
    if (!Kart.giriste())
        return;
    // The typed fields are copied into the row first, because toWidgets after cariSecildi redraws
    // every field from the row. A failed parse here does not stop the choice.
    fromWidgets();
    const QString kod = CariSecimi(m_ctx, this);
    if (kod.isEmpty())
        return;
    Kart.cariSecildi(kod);
    toWidgets();
}

void TFormIsEmri::BtnAracSecClick()
{
    if (!Kart.giriste())
        return;
    fromWidgets();
    // The chooser starts from Kart.baslangic. An empty chassis number means it was cancelled.
    const TypeIsEmri t = AracRuhsatSec(m_ctx, Kart.baslangic, 1, this);
    if (t.SasiNo.isEmpty())
        return;
    // The chosen chassis goes into the row before the look-up, so Kart.aracAra finds it there as
    // well as in its argument.
    Kart.row[QStringLiteral("SASI_NO")] = t.SasiNo;
    Kart.aracAra(AracAlani::Sase, t.SasiNo);
    toWidgets();
}

// "Araç Bilgisini Değiştir": the vehicle card of the work order's chassis.
void TFormIsEmri::BtnAracDegistirClick()
{
    // kartSasesi gives the typed chassis during entry and the stored one otherwise; with none,
    // nothing opens.
    const QString sase = kartSasesi();
    if (!sase.isEmpty())
        AracKartGir(m_ctx, sase, false, this);
}

// The insurance company: an account of group "S"; its name goes into the
// work order, which starts a change when it is not being typed.
void TFormIsEmri::BtnSigortaSecClick()
{
    // Outside entry, choosing an insurer starts a change, and nothing happens if Kart refuses it.
    if (!Kart.giriste()) {
        if (!Kart.degistir())
            return;
        durumuGuncelle();
    } else {
        fromWidgets();
    }
    // The chooser is limited to accounts of group "S". An empty result means it was cancelled.
    const accounts::TypeCari c = accounts::CariSecKayit(m_ctx, 1, QStringLiteral("S"), this);
    if (c.bos())
        return;
    // Only the field is set, cut to its 36 characters; the row gets the name at the next
    // fromWidgets.
    EdSigorta->setText(c.CariAd.trimmed().left(36));
}

void TFormIsEmri::BtnGecmisClick()
{
    // Uses the field's text in every mode, so it also works for a vehicle that is being typed and
    // not yet stored.
    const QString sase = EdSase->text().trimmed();
    if (sase.isEmpty()) {
        ShowWarning(QStringLiteral("Lütfen Şase No Yazın"));
        return;
    }
    ShowIEGecmis(m_ctx, sase, QString(), true, this);
}

void TFormIsEmri::BtnTiplerClick()
{
    // The definitions window may add or change types, so the box is rebuilt afterwards with the
    // selection kept.
    IsemriTipSec(m_ctx, QString(), 0, this);
    loadTypes();
}

void TFormIsEmri::BtnCariBilgiClick()
{
    // Works from the row's account code, so an account must already have been chosen.
    const QString kod = trimmedText(Kart.row.value(QStringLiteral("CARI_KOD")));
    if (kod.isEmpty())
        return;
    if (Kart.giriste())
        fromWidgets();
    // A non-empty result from the account card means it changed or confirmed the account. The
    // fields are redrawn from the row and the account's message check is run with the name shown.
    if (!accounts::CariKartAc(m_ctx, kod, 0, this).isEmpty()) {
        toWidgets();
        CariMesajKontrol(m_ctx, m_ctx.Database1, kod, LblCariAdi->text());
    }
}

void TFormIsEmri::BtnNotuSaklaClick()
{
    const QString sase = kartSasesi();
    // A read-only memo means the user does not hold the full right, so nothing is written.
    if (sase.isEmpty() || MemoSerNot->isReadOnly())
        return;
    SerNotYaz(m_ctx.Database1, sase, MemoSerNot->toPlainText());
    // The warning label follows the note as stored, including clearing it.
    LblUyari->setVisible(SerNotVar(m_ctx.Database1, sase));
}

void TFormIsEmri::BtnYedekParcaClick()
{
    const QString no = trimmedText(Kart.row.value(QStringLiteral("IS_EMRI_NO")));
    // Parts are issued against a stored work order, never during entry.
    if (!Kart.giriste() && !no.isEmpty())
        YPTeslimAc(m_ctx, no, this);
}

QString TFormIsEmri::kartSasesi() const
{
    // During entry the typed chassis counts, even before it reaches the row; otherwise the stored
    // chassis does.
    return Kart.giriste() ? EdSase->text().trimmed() : trimmedText(Kart.row.value(QStringLiteral("SASI_NO")));
}

void TFormIsEmri::BtnKaraListeClick()
{
    KaraListeBak(m_ctx, LblCariAdi->text(), kartSasesi(), this);
}

// The service campaigns open for the vehicle on its reception day; the one
// chosen goes into the work order with its save.
void TFormIsEmri::BtnKampanyaSecClick()
{
    // The fields must parse, because the row's chassis, type, model and entry date are what the
    // chooser filters on.
    if (!Kart.giriste() || !fromWidgets())
        return;
    const QVariantMap& r = Kart.row;
    const QDate giris = Query::toDate(r.value(QStringLiteral("ARAC_GIRIS_TRH")));
    const double sno = KampanyaSec(m_ctx, trimmedText(r.value(QStringLiteral("SASI_NO"))),
                                   trimmedText(r.value(QStringLiteral("ARAC_TIP"))),
                                   r.value(QStringLiteral("ARAC_MODEL")).toInt(),
                                   giris.isValid() ? giris : ServerNow(m_ctx.Database1).date(), this);
    // Zero or less means nothing was chosen.
    if (sno <= 0)
        return;
    Kart.row[QStringLiteral("KAMPIE_NO")] = sno;
    toWidgets();
}

void TFormIsEmri::TeslimAlanSecClick()
{
    // Users whose personnel right is "H" cannot pick the receiver.
    if (!Kart.giriste() || m_ctx.AktifKullanici.personel == QLatin1String("H"))
        return;
    TDonPara p;
    // Only people who have not left are offered.
    PersonelSec(m_ctx, 1, p, this, true); // only people who have not left
    if (!p.KodStr.isEmpty())
        m_text.value(QStringLiteral("ARAC_TESLIM_ALAN"))->setText(p.KodStr);
}

void TFormIsEmri::BarkodIleAraClick()
{
    // Outside entry, F5 empties the search field and focuses it, ready for a barcode to be read
    // in.
    if (Kart.giriste())
        return;
    EdAra->clear();
    EdAra->setFocus();
}

void TFormIsEmri::EdAraKeyPress()
{
    // IsEmriNoFromSearch turns the search text into a work-order number; an empty result leaves
    // the card as it is.
    const QString no = IsEmriNoFromSearch(EdAra->text());
    if (!no.isEmpty())
        isemriac(no);
}

void TFormIsEmri::aracAra(AracAlani alan, QLineEdit* field)
{
    // Look-ups run only during entry. The fields are copied into the row first, and Kart's result
    // is shown afterwards.
    if (!Kart.giriste())
        return;
    fromWidgets();
    Kart.aracAra(alan, field->text());
    toWidgets();
}

void TFormIsEmri::EdPlakaKeyPress() { aracAra(AracAlani::Plaka, EdPlaka); }
void TFormIsEmri::EdSaseKeyPress() { aracAra(AracAlani::Sase, EdSase); }
void TFormIsEmri::EdMotorKeyPress() { aracAra(AracAlani::Motor, EdMotor); }

namespace {
TFormIsEmri* acikPaylasilanKart()
{
    // Only a visible card named "FormIsEmri" counts as shared. IsemriKartAc renames its card, so
    // that card is never reused here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormIsEmri*>(w); f && f->objectName() == QLatin1String("FormIsEmri") && f->isVisible())
            return f;
    return nullptr;
}
} // namespace

TFormIsEmri* PaylasilanIsEmriKarti(SessionContext& ctx, QWidget* parent, bool* yeniAcildi)
{
    // yeniAcildi may be null; otherwise it tells the caller whether a new card was made.
    if (yeniAcildi)
        *yeniAcildi = false;
    if (TFormIsEmri* f = acikPaylasilanKart())
        return f;
    if (yeniAcildi)
        *yeniAcildi = true;
    auto* f = new TFormIsEmri(ctx, parent);
    // The card deletes itself when closed, so callers must not keep the returned pointer past
    // that.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    return f;
}

TFormIsEmri* IsEmriKartindaGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
{
    TFormIsEmri* f = acikPaylasilanKart();
    if (!f) {
        f = new TFormIsEmri(ctx, parent);
        f->setAttribute(Qt::WA_DeleteOnClose);
        // Must come before show, so that showEvent does not start a new work order over the one
        // being opened.
        f->yeniBaslatma();
    }
    // A card that is already open is switched to this number. If it is in entry mode, the switch
    // is still left to isemriac and Kart.ac.
    f->isemriac(isEmriNo);
    f->show();
    // Brings a card that is already open to the front and gives it the focus.
    f->raise();
    f->activateWindow();
    return f;
}

IsEmriSorulari IsEmriKartSorulari()
{
    IsEmriSorulari s;
    s.bildir = MesajKutusu();
    // The same-KM question offers Yes, No and Cancel, with Yes as the default.
    s.kmAyni = [](const QString& text) {
        return Messages().show(MsgIcon::Information, text, MsgYes | MsgNo | MsgCancel, MsgYes, {});
    };
    s.yeniNo = EvetHayirIptal();
    // The declaration question is a warning with Yes and No, defaulting to Yes.
    s.beyan = Sor(MsgIcon::Warning, MsgYes | MsgNo, MsgYes);
    s.kimlik = EvetHayir();
    return s;
}

TFormIsEmri* IsemriKartAc(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
{
    auto* f = new TFormIsEmri(ctx, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // A card of its own: the main window's "İşemri Aç" and the other
    // openers of the shared card do not take it for theirs.
    f->setObjectName(QStringLiteral("FormIsEmriKart"));
    // With no number, the card starts a new work order when it is first shown; with a number, it
    // shows that order instead.
    if (!isEmriNo.isEmpty()) {
        f->yeniBaslatma();
        f->isemriac(isEmriNo);
    }
    f->show();
    return f;
}

} // namespace tornaly::workshop
