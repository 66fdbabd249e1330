/*
 * Edits a vehicle's registration declaration and lists registered vehicles for searching and
 * picking. TFormBeyan loads a vehicle through openVehicle, which reads the vehicle row, its
 * declaration row, its model and its colour into the panels. The first change fills the model's
 * default rates, and Hesapla recomputes the totals. Saving writes through SaveBeyan or
 * SaveBeyanArac and then reopens the vehicle. TFrmBeyanList and TFrmBeyanList2 share their
 * search-field handling: the focused field chooses the column searched, and Enter runs the search.
 * AracRuhsatSec and BeyanListesiSec first close an open list of the same kind, then run one modal
 * list and return the pick in a TypeIsEmri.
 */
#include "workshop/vehicles/forms/Beyan.h"
#include "controls/SayiAlani.h"
#include "accounts/cards/CariSakla.h"
#include "workshop/vehicles/forms/AracGecmisi.h"
#include "connection/DialogRunner.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/VehicleRules.h"
#include "workshop/vehicles/Vehicles.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "guard/WaitCursor.h"
#include "workshop/workorders/forms/IEBr.h"
#include "context/SessionContext.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include "services/ProgramHooks.h"

namespace tornaly::workshop {

namespace {

// The export-registered tax as its field shows it: an amount in the session's money format.
QString num1Metni(const QVariant& v)
{
    // A null value shows as empty text, so an unset tax stays apart from zero. gather compares the
    // field's text with this same output to tell whether the user changed it.
    return v.isNull() ? QString() : FormatMoney(v.toDouble(), MoneyDisplayFormat());
}
// Until the account picker is installed: the code typed, if it exists.
QString yazilanCari(SessionContext& ctx)
{
    // askText gives an optional. A dismissed prompt or blank text returns an empty code, which
    // callers treat as nothing chosen.
    const auto typed = Messages().askText(QStringLiteral("&Cari Seç"), QStringLiteral("Cari Kodu"), QString());
    if (!typed || typed->trimmed().isEmpty())
        return {};
    // The typed code only counts if an account row exists. The returned code is read from that row
    // and trimmed.
    const QVariantMap r = ReadRow(ctx.Database1, QStringLiteral("SELECT CARI_KOD FROM CARI WHERE CARI_KOD = :K"),
                                  {{QStringLiteral("K"), typed->trimmed()}});
    if (r.isEmpty()) {
        ShowWarning(QStringLiteral("Cari kaydı bulunamadı: %1").arg(typed->trimmed()));
        return {};
    }
    return Trimmed(r, "CARI_KOD");
}
CariSecici& cariSecici()
{
    // There is one picker per process, created by the hook on the first call. SetCariSecici
    // assigns into this same object, and CariSecimi reads it on every call.
    static CariSecici& picker = NewProgramHook<CariSecici>();
    return picker;
}

// Wraps one widget in a titled group box with 4-pixel margins. The owner becomes the box's parent.
QGroupBox* group(QWidget* owner, const QString& title, QWidget* content)
{
    auto* g = new QGroupBox(title, owner);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(content);
    return g;
}

// Builds a right-aligned, sunken label for a computed total that is shown but never typed into.
// The object name lets the label be found by name.
QLabel* amountLabel(QWidget* owner, const char* name)
{
    auto* l = new QLabel(owner);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}
} // namespace

void SetCariSecici(CariSecici picker)
{
    // Replaces the picker for every later call of CariSecimi.
    cariSecici() = std::move(picker);
}

QString CariSecimi(SessionContext& ctx, QWidget* parent)
{
    // An unset picker falls back to asking for a typed code. Either way, an empty string means no
    // account was chosen.
    return cariSecici() ? cariSecici()(ctx, parent) : yazilanCari(ctx);
}

TFormBeyan::TFormBeyan(SessionContext& ctx, QWidget* parent) : DuzenlemeDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormBeyan"));
    setWindowTitle(QStringLiteral("Beyanname Formu"));
    auto* pencere = new QVBoxLayout(this);
    auto* sekmeler = new QTabWidget(this);
    sekmeler->setObjectName(QStringLiteral("PageControl"));
    auto* sayfa = new QWidget(sekmeler);
    sekmeler->addTab(sayfa, QStringLiteral(" &Beyanname "));
    pencere->addWidget(sekmeler, 1);
    auto* lay = new QVBoxLayout(sayfa);

    auto* top = new QHBoxLayout;
    // Chassis and account code are read only. The chassis is the record's key, and the account
    // changes only through BtnCariSecClick, which also writes it into this field.
    Arac = new FieldPanel(this, 1);
    Arac->add(QStringLiteral("SASE_NO"), QStringLiteral("Şase No"), FieldPanel::Text, 30);
    Arac->add(QStringLiteral("MOTOR_NO"), QStringLiteral("Motor No"), FieldPanel::Text, 25);
    Arac->add(QStringLiteral("PLAKA"), QStringLiteral("P&laka No"), FieldPanel::Text, 15);
    Arac->add(QStringLiteral("FAT_TRH"), QStringLiteral("Fatura Tarihi"), FieldPanel::Date);
    Arac->add(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), FieldPanel::Text, 11);
    Arac->add(QStringLiteral("NOTLAR"), QStringLiteral("Açıklama"), FieldPanel::Text, 80);
    Arac->setReadOnly(QStringLiteral("SASE_NO"), true);
    Arac->setReadOnly(QStringLiteral("CARI_KOD"), true);
    auto* aracBox = new QWidget(this);
    auto* av = new QVBoxLayout(aracBox);
    av->setContentsMargins(0, 0, 0, 0);
    av->addWidget(Arac);
    auto* ab = new QHBoxLayout;
    BtnAracSec = new QPushButton(QStringLiteral("&Araç Seç"), this);
    BtnAracSec->setObjectName(QStringLiteral("BtnAracSec"));
    BtnAracKarti = new QPushButton(QStringLiteral("A&raç Kartı"), this);
    BtnAracKarti->setObjectName(QStringLiteral("BtnAracKarti"));
    BtnAracKarti->setToolTip(QStringLiteral("Araç Bilgisini Değiştir"));
    BtnCariSec = new QPushButton(QStringLiteral("&Cari Seç"), this);
    BtnCariSec->setObjectName(QStringLiteral("BtnCariSec"));
    BtnCariKarti = new QPushButton(QStringLiteral("Cari Kartı"), this);
    BtnCariKarti->setObjectName(QStringLiteral("BtnCariKarti"));
    BtnCariKarti->setToolTip(QStringLiteral("Cari Kartı"));
    // The owner's card follows the current-account right, not the registration right.
    BtnCariKarti->setEnabled(ctx.AktifKullanici.cari == QLatin1String("Y"));
    // With autoDefault off, a focused button does not become the dialog's default, so Enter in a
    // field does not press it.
    for (QPushButton* b : {BtnAracSec, BtnAracKarti, BtnCariSec, BtnCariKarti}) {
        b->setAutoDefault(false);
        ab->addWidget(b);
    }
    av->addLayout(ab);
    top->addWidget(group(this, QStringLiteral("Araç"), aracBox), 1);

    Sahibi = new FieldPanel(this, 1);
    // Filled from the account row by column name. ADRES_2 has no caption, so it shows as the
    // address's second line. The whole panel is read only.
    for (const auto& [c, cap] : std::initializer_list<std::pair<const char*, QString>>{
             {"FIRMA_ADI", QStringLiteral("Adı")}, {"TEL1", QStringLiteral("Telefon")}, {"VD", QStringLiteral("Vergi Dairesi")},
             {"VN", QStringLiteral("Vergi No")}, {"ADRES_1", QStringLiteral("Adres")}, {"ADRES_2", QString()},
             {"ILI", QStringLiteral("İli")}, {"PK", QStringLiteral("Posta Kodu")}, {"SEMT", QStringLiteral("Semt/İlçe")}})
        Sahibi->add(QString::fromLatin1(c), cap);
    Sahibi->setAllReadOnly(true);
    top->addWidget(group(this, QStringLiteral("Araç Sahibi"), Sahibi), 1);

    ModelBilgi = new FieldPanel(this, 1);
    // ARC_MODEL_TRH and RENK_AD are not model columns: openVehicle adds the vehicle's model year
    // and colour name to the model row before loading it.
    for (const auto& [c, cap] : std::initializer_list<std::pair<const char*, QString>>{
             {"MARKA", QStringLiteral("Marka")}, {"ARC_MODEL_TRH", QStringLiteral("Modeli")},
             {"ARC_MODEL_KODU", QStringLiteral("Tip Kodu")}, {"ARC_MODEL_ADI", QStringLiteral("Tipi")},
             {"MOTOR_HACIM", QStringLiteral("Silindir Hacmi")}, {"MOTOR_GUC", QStringLiteral("Motor Gücü")},
             {"AGIRLIK", QStringLiteral("Ağırlık")}, {"OZEL2", QStringLiteral("İstiab Haddi")},
             {"RENK_AD", QStringLiteral("Renk")}, {"GOVDE_TIP", QStringLiteral("Kasa Tipi")}})
        ModelBilgi->add(QString::fromLatin1(c), cap);
    ModelBilgi->setAllReadOnly(true);
    top->addWidget(group(this, QStringLiteral("Model"), ModelBilgi), 1);
    lay->addLayout(top);

    // OTV_TUT, KDV_SIZ and ATF are read only; Hesapla fills them while a row is in edit. The three
    // labels show the net ÖTV, the KDV amount and the KDV-inclusive total, which are shown but
    // never stored.
    Vergi = new FieldPanel(this, 4);
    Vergi->add(QStringLiteral("ARAC_BEDEL"), QStringLiteral("Arac Bedel"), FieldPanel::Money);
    Vergi->add(QStringLiteral("OTV"), QStringLiteral("ÖTV %"), FieldPanel::Number);
    Vergi->add(QStringLiteral("OTV_TUT"), QStringLiteral("ÖTV"), FieldPanel::Money);
    Vergi->add(QStringLiteral("OTV_IST"), QStringLiteral("ÖTV İstisnası"), FieldPanel::Money);
    LblOtvNet = amountLabel(this, "LblOtvNet");
    Vergi->addWidget(QStringLiteral("ÖTV Tutarı"), LblOtvNet);
    Vergi->add(QStringLiteral("KDV_SIZ"), QStringLiteral("ÖTV li Tutar"), FieldPanel::Money);
    Vergi->add(QStringLiteral("KDV"), QStringLiteral("KDV %"), FieldPanel::Number);
    Vergi->setFormat(QStringLiteral("KDV"), QStringLiteral(",0"));
    LblKdvTut = amountLabel(this, "LblKdvTut");
    Vergi->addWidget(QStringLiteral("KDV"), LblKdvTut);
    LblKdvli = amountLabel(this, "LblKdvli");
    Vergi->addWidget(QStringLiteral("KDV Dahil"), LblKdvli);
    Vergi->add(QStringLiteral("MAS_TOP"), QStringLiteral("Vergiler"), FieldPanel::Money);
    Vergi->add(QStringLiteral("ATF"), QStringLiteral("AnahtarTes.Fyt"), FieldPanel::Money);
    // This field is not on the panel because its value belongs to the declaration row (NUM_1 in
    // m_beyan), not the vehicle row. gather converts and stores it separately.
    EdNum1 = new QLineEdit(this);
    EdNum1->setObjectName(QStringLiteral("EdNUM_1"));
    EdNum1->setAlignment(Qt::AlignRight);
    SayiOkur(EdNum1);
    Vergi->addWidget(QStringLiteral("İhraç Kayd. Tecil ÖTV"), EdNum1);
    for (const char* c : {"OTV_TUT", "KDV_SIZ", "ATF"})
        Vergi->setReadOnly(QString::fromLatin1(c), true);
    lay->addWidget(group(this, QStringLiteral("Vergiler"), Vergi));
    lay->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnKaydet = new QPushButton(QStringLiteral("&Kaydet"), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnIptal = new QPushButton(QStringLiteral("İ&ptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    for (QPushButton* b : {BtnKaydet, BtnIptal, BtnKapat}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    pencere->addLayout(buttons);

    // Any declaration right not starting with 'Y' opens the window read only. The vehicle-card and
    // owner-card buttons stay as their own rights set them.
    m_readOnly = !ctx.AktifKullanici.beyan.startsWith(QLatin1Char('Y'));
    if (m_readOnly) {
        Arac->setAllReadOnly(true);
        Vergi->setAllReadOnly(true);
        EdNum1->setReadOnly(true);
        BtnCariSec->setEnabled(false);
        BtnAracSec->setEnabled(false);
    }

    connect(BtnKaydet, &QPushButton::clicked, this, Guarded([this] { BtnKaydetClick(); }));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded([this] { BtnIptalClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { BtnKapatClick(); }));
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded([this] { BtnCariSecClick(); }));
    connect(BtnAracSec, &QPushButton::clicked, this, Guarded([this] { BtnAracSecClick(); }));
    connect(BtnCariKarti, &QPushButton::clicked, this, Guarded([this] { BtnCariKartiClick(); }));
    connect(BtnAracKarti, &QPushButton::clicked, this, Guarded([this] {
        // With no vehicle loaded, nothing happens. After the card closes, the vehicle is reread so
        // that changes made on the card show here.
        const QString sase = Trimmed(m_arac, "SASE_NO");
        if (sase.isEmpty())
            return;
        AracKartGir(m_ctx, sase, false, this);
        openVehicle(sase);
    }));
    // The first change puts the vehicle into edit: the model's rates and
    // price fill what is still empty (not the field being typed).
    auto beginEdit = [this](const QString& column) {
        if (m_editBegun)
            return;
        m_editBegun = true;
        // Defaults are applied to a copy. Only changed columns other than the one being typed are
        // written into the editors, so the user's keystroke is never overwritten. For example,
        // typing in KDV fills OTV and ARAC_BEDEL from the model but leaves KDV as typed.
        QVariantMap r = m_arac;
        ApplyBeyanDefaults(r, ReadAracModel(m_db, Trimmed(m_arac, "ARC_MODEL_KODU")));
        for (const char* c : {"KDV", "OTV", "ARAC_BEDEL"}) {
            const QString k = QString::fromLatin1(c);
            if (k != column && r.value(k) != m_arac.value(k))
                Vergi->editor(k)->setText(Vergi->numberText(k, r.value(k).toDouble()));
        }
        m_arac = r;
        Hesapla();
    };
    // A change on either panel begins the edit once. Leaving a tax field recomputes the totals.
    connect(Arac, &FieldPanel::edited, this, Guarded(beginEdit));
    connect(Vergi, &FieldPanel::edited, this, Guarded(beginEdit));
    connect(Vergi, &FieldPanel::left, this, Guarded([this] { Hesapla(); }));
    connect(EdNum1, &QLineEdit::textEdited, this, Guarded([this, beginEdit] {
        // EdNum1 is outside the panels, so marking Vergi as modified is what lets isEditing see
        // this change. The empty column name lets all three defaults fill.
        Vergi->setModified(true);
        beginEdit(QString());
    }));
    resize(1180, 560);
}

// The panels' fields lose the focus while the window's children are deleted,
// after this window's own members are gone: their signals must not reach it.
TFormBeyan::~TFormBeyan()
{
    for (FieldPanel* p : {Arac, Sahibi, ModelBilgi, Vergi})
        p->disconnect(this);
}

bool TFormBeyan::isEditing() const
{
    // Sahibi and ModelBilgi are read only and do not count. An owner picked with BtnCariSecClick
    // counts through m_ownerChanged.
    return Arac->isModified() || Vergi->isModified() || m_ownerChanged;
}

bool TFormBeyan::openVehicle(const QString& saseNo)
{
    // An unknown chassis returns false and leaves the window as it was. m_aracOkunan keeps the row
    // exactly as read, as the base that the save functions receive.
    const QVariantMap arac = ReadArac(m_db, saseNo);
    if (arac.isEmpty())
        return false;
    m_arac = arac;
    m_aracOkunan = arac;
    m_beyan = ReadBeyan(m_db, saseNo);
    m_previousPlate = Trimmed(arac, "PLAKA");
    // Both flags are reset, so the next change applies the model defaults again and Hesapla shows
    // the stored figures, not recomputed ones.
    m_ownerChanged = false;
    m_editBegun = false;
    Arac->load(arac);
    Vergi->load(arac);
    EdNum1->setText(num1Metni(m_beyan.value(QStringLiteral("NUM_1"))));
    // The model's own row does not carry the vehicle's model year or colour, so both are inserted
    // before ModelBilgi is loaded.
    QVariantMap model = ReadAracModel(m_db, Trimmed(arac, "ARC_MODEL_KODU"));
    model.insert(QStringLiteral("ARC_MODEL_TRH"), arac.value(QStringLiteral("ARC_MODEL_TRH")));
    model.insert(QStringLiteral("RENK_AD"), RenkAdi(m_db, Trimmed(arac, "ARC_RENK_KODU")));
    ModelBilgi->load(model);
    showOwner();
    // Because m_editBegun is false here, Hesapla only refreshes the three total labels.
    Hesapla();
    return true;
}

void TFormBeyan::showOwner()
{
    Sahibi->load(ReadRow(m_db, QStringLiteral("SELECT * FROM CARI WHERE CARI_KOD = :K"),
                         {{QStringLiteral("K"), Trimmed(m_arac, "CARI_KOD")}}));
}

bool TFormBeyan::gather(QVariantMap& arac)
{
    // The copy of m_arac keeps the columns that are not on the panels. A panel that fails to store
    // (invalid input) stops the gather with false.
    arac = m_arac;
    if (!Arac->store(arac) || !Vergi->store(arac))
        return false;
    // The account code comes from m_arac, where BtnCariSecClick puts it, not from the read-only
    // field.
    arac.insert(QStringLiteral("CARI_KOD"), m_arac.value(QStringLiteral("CARI_KOD")));
    double num1 = 0;
    // Left as it shows the stored figure, the field keeps that figure at full precision.
    if (EdNum1->text() == num1Metni(m_beyan.value(QStringLiteral("NUM_1"))))
        return true;
    // An emptied field stores a typed null double, so the column is cleared rather than set to
    // zero. Text that does not parse as money gives a warning and fails the gather.
    if (EdNum1->text().trimmed().isEmpty())
        m_beyan.insert(QStringLiteral("NUM_1"), QVariant(QMetaType(QMetaType::Double)));
    else if (ParseMoney(EdNum1->text(), &num1))
        m_beyan.insert(QStringLiteral("NUM_1"), num1);
    else {
        ShowWarning(QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(EdNum1->text()));
        return false;
    }
    return true;
}

void TFormBeyan::Hesapla()
{
    // The work is done on a copy, so m_arac is untouched. If any tax field fails to store, nothing
    // on screen changes.
    QVariantMap r = m_arac;
    if (!Vergi->store(r))
        return;
    // ApplyBeyanToplam writes the computed columns into r and returns the totals that the labels
    // show.
    const BeyanToplam t = ApplyBeyanToplam(r);
    // Only a row in edit gets new figures; an opened row shows its own.
    if (m_editBegun) {
        for (const char* c : {"OTV_TUT", "KDV_SIZ", "ATF"})
            Vergi->editor(QString::fromLatin1(c))->setText(Vergi->numberText(QString::fromLatin1(c), r.value(QString::fromLatin1(c)).toDouble()));
    }
    LblOtvNet->setText(FormatMoney(t.otvNet, MoneyDisplayFormat()));
    LblKdvTut->setText(FormatMoney(t.kdvTut, MoneyDisplayFormat()));
    LblKdvli->setText(FormatMoney(t.kdvliTut, MoneyDisplayFormat()));
}

void TFormBeyan::BtnKaydetClick()
{
    // A read-only window does nothing. A failed gather stops before anything is written.
    if (m_readOnly)
        return;
    QVariantMap arac;
    if (!gather(arac))
        return;
    // A vehicle left as read is not written: what another workstation saved meanwhile stays.
    if (!isEditing())
        arac = m_aracOkunan;
    // The date comes from the database server, not the workstation. The declaration row is always
    // passed, even when the vehicle row is the as-read copy. Reopening rereads the saved values
    // and clears the edit flags.
    SaveBeyan(m_db, arac, m_beyan, m_previousPlate, ServerToday(m_db), m_aracOkunan);
    ShowInfo(QStringLiteral("Kayıt Saklanmıştır..."));
    openVehicle(Trimmed(arac, "SASE_NO"));
}

void TFormBeyan::BtnIptalClick()
{
    // The flags are cleared before reopening, and openVehicle discards typed values by reloading
    // from the database. With no vehicle loaded, only the flags are cleared.
    const QString sase = Trimmed(m_arac, "SASE_NO");
    Arac->setModified(false);
    Vergi->setModified(false);
    m_ownerChanged = false;
    if (!sase.isEmpty())
        openVehicle(sase);
}

void TFormBeyan::BtnKapatClick()
{
    // Answering yes saves only the vehicle row through SaveBeyanArac; m_beyan is not passed here.
    // Answering no leaves isEditing true, so the warning below keeps the window open.
    if (isEditing() && !Trimmed(m_arac, "SASE_NO").isEmpty()) {
        if (AskYesNo(QStringLiteral("Bilgileri Saklamak İstiyor musunuz?"))) {
            QVariantMap arac;
            if (!gather(arac))
                return;
            SaveBeyanArac(m_db, arac, m_previousPlate, m_aracOkunan);
            openVehicle(Trimmed(arac, "SASE_NO"));
        }
    }
    // The result is set before the editing check, so it holds the current chassis whenever the
    // window is accepted.
    m_result = Trimmed(m_arac, "SASE_NO");
    if (isEditing()) {
        ShowWarning(QStringLiteral("Değişikliği Saklayın yada İptal Ediniz!"));
        return;
    }
    accept();
}

bool TFormBeyan::kapanisSorusu()
{
    // Refuses to close while there are unsaved changes, with the same warning that Kapat gives.
    if (!isEditing())
        return true;
    ShowWarning(QStringLiteral("Değişikliği Saklayın yada İptal Ediniz!"));
    return false;
}

void TFormBeyan::BtnCariSecClick()
{
    // An empty pick changes nothing.
    const QString code = CariSecimi(m_ctx, this);
    if (code.isEmpty())
        return;
    // Picking an owner also begins the edit: the model defaults fill the whole tax panel, which is
    // marked as modified so that saving treats the row as changed.
    if (!m_editBegun) {
        m_editBegun = true;
        QVariantMap r = m_arac;
        ApplyBeyanDefaults(r, ReadAracModel(m_db, Trimmed(m_arac, "ARC_MODEL_KODU")));
        m_arac = r;
        Vergi->load(r);
        Vergi->setModified(true);
    }
    m_arac.insert(QStringLiteral("CARI_KOD"), code);
    Arac->editor(QStringLiteral("CARI_KOD"))->setText(code);
    m_ownerChanged = true;
    showOwner();
}

void TFormBeyan::BtnCariKartiClick()
{
    const QString kod = Trimmed(m_arac, "CARI_KOD");
    if (kod.isEmpty())
        return;
    // The owner panel is reread afterwards, so changes made on the account card show here.
    accounts::CariKartAc(m_ctx, kod, 0, this);
    showOwner();
}

void TFormBeyan::BtnAracSecClick()
{
    // Picking is refused while editing, so a pick cannot drop unsaved changes.
    if (isEditing()) {
        ShowWarning(QStringLiteral("Değişikliği Saklayın yada İptal Edin!"));
        return;
    }
    // The picker starts filtered by the current chassis. An empty pick or an unreadable vehicle
    // keeps the current one, and a vehicle without an owner goes straight to the account picker.
    const TDonPara p = AracSaseSec(m_ctx, Trimmed(m_arac, "SASE_NO"), this);
    if (p.IlkStr.isEmpty() || !openVehicle(p.IlkStr))
        return;
    if (Trimmed(m_arac, "CARI_KOD").isEmpty())
        BtnCariSecClick();
}

QString BeyanAc(SessionContext& ctx, const QString& saseNo, const QString& presetSase, const QString& presetPlaka,
                QWidget* parent)
{
    TFormBeyan f(ctx, parent);
    QString sase = saseNo.trimmed();
    // An empty chassis means a new vehicle. The card opens with the preset chassis and plate, and
    // a cancelled card returns empty without showing the declaration.
    if (sase.isEmpty()) {
        sase = AracKartGirSasePlaka(ctx, {}, presetSase, presetPlaka, true, parent);
        if (sase.isEmpty())
            return {};
        f.openVehicle(sase);
        // A newly created vehicle with no owner gets the account picker before the window opens.
        if (Trimmed(ReadArac(ctx.Database1, sase), "CARI_KOD").isEmpty())
            f.BtnCariSecClick();
    } else if (!f.openVehicle(sase)) {
        return {};
    }
    // Only an accepted window returns its result; any other close returns an empty string.
    return f.exec() == QDialog::Accepted ? f.result() : QString();
}

QString BeyanAracAc(SessionContext& ctx, const QString& saseNo, QWidget* parent)
{
    return BeyanAc(ctx, saseNo, {}, {}, parent);
}

// --- Registration lists ----------------------------------------------------

namespace {
QLineEdit* activeField(QWidget* owner, QHBoxLayout* row, const char* name, const QString& caption)
{
    // The label's buddy link sends the caption's & shortcut to the field. The event filter on
    // owner routes the field's focus and key events to the list's eventFilter.
    auto* l = new QLabel(caption, owner);
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    l->setBuddy(e);
    row->addWidget(l);
    row->addWidget(e);
    e->installEventFilter(owner);
    return e;
}

RuhsatAramaAlani alanOf(QLineEdit* f, QLineEdit* plaka, QLineEdit* cari, QLineEdit* sase, QLineEdit* motor)
{
    // Maps the active field to the column searched. A null or unknown field gives Yok.
    if (f == plaka)
        return RuhsatAramaAlani::Plaka;
    if (f == cari)
        return RuhsatAramaAlani::CariAd;
    if (f == sase)
        return RuhsatAramaAlani::Sase;
    if (f == motor)
        return RuhsatAramaAlani::Motor;
    return RuhsatAramaAlani::Yok;
}

void paintActive(QLineEdit* active, std::initializer_list<QLineEdit*> all)
{
    // The searched field keeps the style's base colour and the others take the button colour, so
    // the field that a search will use stands out.
    for (QLineEdit* e : all) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, e == active ? e->style()->standardPalette().color(QPalette::Base)
                                               : e->style()->standardPalette().color(QPalette::Button));
        e->setPalette(p);
    }
}

// The search fields' events: a field taking the focus becomes the one
// searched (and is painted so); Enter in it searches at once.
bool aramaAlaniOlayi(QObject* o, QEvent* e, QLineEdit*& aktif, std::initializer_list<QLineEdit*> alanlar,
                     const std::function<void()>& ara)
{
    auto* f = qobject_cast<QLineEdit*>(o);
    // Objects that are not among these fields are left to the caller. FocusIn is not consumed,
    // while Enter is consumed so that it does not also press the dialog's default button.
    if (!f || std::find(alanlar.begin(), alanlar.end(), f) == alanlar.end())
        return false;
    if (e->type() == QEvent::FocusIn) {
        aktif = f;
        paintActive(f, alanlar);
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            aktif = f;
            ara();
            return true;
        }
    }
    return false;
}

// The last column (the father's name, "Baba Adı") is read but not shown.
// Plates, chassis and engine numbers are typed in capitals: showing a list
// switches Caps Lock on.
void capsLockAc(const QShowEvent* e)
{
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only the program's own show switches Caps Lock on.
    if (!e->spontaneous())
        SetCapsLock(true);
}

// There are 16 captions, so tablo hides column 15, "Baba Adı".
const QStringList kRuhsatCaptions = {
    QStringLiteral("Şase No"),   QStringLiteral("Motor No"),  QStringLiteral("Plaka"),     QStringLiteral("Ana Model"),
    QStringLiteral("Model Yılı"), QStringLiteral("Model Adı"), QStringLiteral("Cari Kod"),  QStringLiteral("Cari Adı"),
    QStringLiteral("Semt/İlçe"), QStringLiteral("İli"),       QStringLiteral("Telefon"),   QStringLiteral("Telefon 2"),
    QStringLiteral("Cep 1"),     QStringLiteral("Cep 2"),     QStringLiteral("Trafiğe Çıkış Trh."), QStringLiteral("Baba Adı")};
} // namespace

TFrmBeyanList::TFrmBeyanList(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FrmBeyanList"));
    setWindowTitle(QStringLiteral("Araç Ruhsat Listesi"));
    // The record-count caption is set here. The New button needs a declaration right starting with
    // 'Y', and Delete needs arac_beyan_sil starting with 'E'.
    m_sayiBasligi = QStringLiteral("Kayıt Sayısı: ");
    m_sayiBinlik = true;
    EdPlaka = activeField(this, SearchRow, "EdPlaka", QStringLiteral("&Plaka"));
    EdCariAd = activeField(this, SearchRow, "EdCariAd", QStringLiteral("&Cari Ad"));
    EdSase = activeField(this, SearchRow, "EdSase", QStringLiteral("Şas&e No"));
    EdMotor = activeField(this, SearchRow, "EdMotor", QStringLiteral("&Motor No"));
    auto* filtre = new QPushButton(QStringLiteral("Filtrele"), this);
    filtre->setObjectName(QStringLiteral("BtnFiltrele"));
    auto* kaldir = new QPushButton(QStringLiteral("&Filtre Kaldır"), this);
    kaldir->setObjectName(QStringLiteral("BtnFiltreKaldir"));
    auto* gecmis = new QPushButton(QStringLiteral("Aracın Önceki İşemrileri"), this);
    gecmis->setObjectName(QStringLiteral("BtnGecmis"));
    // Brand dealers ask the distributor's server for the vehicle's history.
    auto* merkez = new QPushButton(QStringLiteral("Merkezden Araç Geçmişi"), this);
    merkez->setObjectName(QStringLiteral("BtnMerkezGecmis"));
    // The button is visible only in brand-dealer mode and enabled unless the user's right is "H".
    // The current row's chassis is passed as it is, even when empty.
    merkez->setVisible(ctx.MarkaBayiModu);
    merkez->setEnabled(ctx.AktifKullanici.arac_gecmis != QLatin1String("H"));
    SearchRow->addWidget(filtre);
    SearchRow->addWidget(kaldir);
    SearchRow->addWidget(gecmis);
    SearchRow->addWidget(merkez);
    connect(merkez, &QPushButton::clicked, this, Guarded([this] {
                AracGecmisiSorgula(m_ctx, currentRow().value(QStringLiteral("SASE_NO")).toString(), this);
            }));
    connect(filtre, &QPushButton::clicked, this, Guarded([this] { FiltreleClick(); }));
    connect(kaldir, &QPushButton::clicked, this, Guarded([this] { FiltreKaldirClick(); }));
    // The vehicle's past work orders, to look at (no pick button).
    connect(gecmis, &QPushButton::clicked, this, Guarded([this] {
                // With no row selected, the click is refused with a warning instead of opening an
                // empty history.
                const QString sase = currentRow().value(QStringLiteral("SASE_NO")).toString().trimmed();
                if (sase.isEmpty())
                    throw IslemReddi(QStringLiteral("Lütfen Şase No Seçin"), MsgIcon::Warning);
                ShowIEGecmis(m_ctx, sase, QString(), false, this);
            }));
    BtnYeni->setEnabled(ctx.AktifKullanici.beyan.startsWith(QLatin1Char('Y')));
    BtnSil->setEnabled(ctx.AktifKullanici.arac_beyan_sil.startsWith(QLatin1Char('E')));
    gezginEkle();
    // The list is filled as soon as it is built, with tablo(true).
    tablo(true);
}

void TFrmBeyanList::showEvent(QShowEvent* e)
{
    VehicleListBase::showEvent(e);
    capsLockAc(e);
}

void TFrmBeyanList::tablo(bool ilk50)
{
    WaitCursor bekle;
    // With no active field, the search column is Yok and the text is empty. The last column is
    // read but then hidden.
    const RuhsatAramaAlani alan = alanOf(m_active, EdPlaka, EdCariAd, EdSase, EdMotor);
    const RuhsatSorgusu s = RuhsatListeSorgu(m_db, alan, m_active ? m_active->text() : QString(), ilk50);
    runList(s.statement, s.binds, kRuhsatCaptions);
    Grid->setColumnHidden(int(kRuhsatCaptions.size()) - 1, true);
}

void TFrmBeyanList::FiltreleClick() { tablo(false); }

void TFrmBeyanList::FiltreKaldirClick()
{
    // Clearing the active field makes the next query use no search column, although the field's
    // colour stays as painted.
    m_active = nullptr;
    tablo(false);
}

bool TFrmBeyanList::eventFilter(QObject* o, QEvent* e)
{
    // Search-field events are handled first; everything else goes to the base class.
    if (aramaAlaniOlayi(o, e, m_active, {EdPlaka, EdCariAd, EdSase, EdMotor}, [this] { FiltreleClick(); }))
        return true;
    return VehicleListBase::eventFilter(o, e);
}

void TFrmBeyanList::BtnDuzenleClick()
{
    const QString cur = currentRow().value(QStringLiteral("SASE_NO")).toString().trimmed();
    if (cur.isEmpty())
        return;
    // The chassis the declaration returns, empty on cancel, goes into the chassis field. Focusing
    // that field makes it the searched one through the FocusIn the filter sees, so Enter lists
    // that vehicle.
    const QString sase = BeyanAracAc(m_ctx, cur, this);
    EdSase->setText(sase);
    EdSase->setFocus();
}

void TFrmBeyanList::BtnYeniClick()
{
    // The typed chassis and plate become the new card's presets.
    const QString sase = BeyanAc(m_ctx, {}, EdSase->text(), EdPlaka->text(), this);
    EdSase->setText(sase);
    EdSase->setFocus();
}

void TFrmBeyanList::BtnSilClick()
{
    const QString sase = currentRow().value(QStringLiteral("SASE_NO")).toString().trimmed();
    if (sase.isEmpty())
        return;
    // After a confirmed delete, the list reruns with the current filter.
    if (aracSil(sase, sase + QStringLiteral("  ") + QStringLiteral("Şase No lu Araç Ruhsat kaydını silmek istiyor musunuz?"),
                MsgIcon::Warning, MsgYes | MsgNo))
        FiltreleClick();
}

void TFrmBeyanList::BtnSecClick()
{
    // When Sec is hidden (the list opened only to browse), the pick action opens the vehicle
    // instead.
    if (!!BtnSec->isHidden()) {
        BtnDuzenleClick();
        return;
    }
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    RuhsatSecilebilir(mode(), row);
    // The values are cut to the same lengths as the declaration panel's fields: chassis 30, plate
    // 15, engine 25.
    m_secim.SasiNo = Trimmed(row, "SASE_NO").left(30);
    m_secim.PlakaNo = Trimmed(row, "PLAKA").left(15);
    m_secim.MotorNo = Trimmed(row, "MOTOR_NO").left(25);
    m_result = m_secim.SasiNo;
    accept();
}

// This list only searches and picks: New, Edit and Delete are hidden, and nothing is listed until
// Ara is pressed.
TFrmBeyanList2::TFrmBeyanList2(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FrmBeyanList2"));
    setWindowTitle(QStringLiteral("Beyan Listesi"));
    EdPlaka = activeField(this, SearchRow, "EdPlaka", QStringLiteral("&Plaka"));
    EdCariAd = activeField(this, SearchRow, "EdCariAd", QStringLiteral("&Cari Ad"));
    EdSase = activeField(this, SearchRow, "EdSase", QStringLiteral("Şas&e No"));
    EdMotor = activeField(this, SearchRow, "EdMotor", QStringLiteral("&Motor No"));
    auto* ara = new QPushButton(QStringLiteral("&Ara"), this);
    ara->setObjectName(QStringLiteral("BtnAra"));
    SearchRow->addWidget(ara);
    connect(ara, &QPushButton::clicked, this, Guarded([this] { AraClick(); }));
    BtnYeni->hide();
    BtnDuzenle->hide();
    BtnSil->hide();
}

void TFrmBeyanList2::showEvent(QShowEvent* e)
{
    VehicleListBase::showEvent(e);
    capsLockAc(e);
}

void TFrmBeyanList2::AraClick()
{
    WaitCursor bekle;
    const RuhsatSorgusu s = BeyanListe2Sorgu(m_db, alanOf(m_active, EdPlaka, EdCariAd, EdSase, EdMotor),
                                             m_active ? m_active->text() : QString());
    runList(s.statement, s.binds,
            {QStringLiteral("ŞASE NO"), QStringLiteral("MOTOR NO"), QStringLiteral("PLAKA"), QStringLiteral("CARİ KOD"),
             QStringLiteral("CARİ AD"), QStringLiteral("İL"), QStringLiteral("TELEFON"), QStringLiteral("BABA ADI")});
}

bool TFrmBeyanList2::eventFilter(QObject* o, QEvent* e)
{
    if (aramaAlaniOlayi(o, e, m_active, {EdPlaka, EdCariAd, EdSase, EdMotor}, [this] { AraClick(); }))
        return true;
    return VehicleListBase::eventFilter(o, e);
}

void TFrmBeyanList2::BtnSecClick()
{
    // A hidden Sec does nothing. The check always uses mode 1, whatever the form's mode, and only
    // the chassis is returned.
    if (!!BtnSec->isHidden())
        return;
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    RuhsatSecilebilir(1, row);
    m_secim.SasiNo = Trimmed(row, "SASE_NO").left(30);
    m_result = m_secim.SasiNo;
    accept();
}

namespace {

// Each list exists once: a pick closes the list of its kind already open (the
// main window's), unless the pick is asked from within it.
template <typename Liste>
void acikListeyiKapat(const QWidget* cagiran)
{
    // Walks the caller's parent chain, so a list is not closed when the pick is asked from a
    // window inside it. A top-level widget of another type casts to null and is skipped.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* liste = qobject_cast<Liste*>(w);
        bool icinden = false;
        for (const QObject* o = cagiran; o && !icinden; o = o->parent())
            icinden = o == liste;
        if (liste && liste->isVisible() && !icinden)
            liste->close();
    }
}

} // namespace

TypeIsEmri AracRuhsatSec(SessionContext& ctx, const TypeIsEmri& start, int mode, QWidget* parent)
{
    acikListeyiKapat<TFrmBeyanList>(parent);
    TFrmBeyanList f(ctx, mode, parent);
    // The plate is preset only when picking (mode other than 0). In mode 0, Sec is hidden and the
    // pick action opens the vehicle.
    if (mode != 0 && !start.PlakaNo.isEmpty())
        f.EdPlaka->setText(start.PlakaNo);
    f.BtnSec->setVisible(mode >= 1);
    TypeIsEmri result = start;
    // On accept, the chassis, plate and engine are replaced. On cancel, only the chassis is
    // cleared, so the caller's plate and engine stay.
    if (RunModal(f) == QDialog::Accepted) {
        result.SasiNo = f.secim().SasiNo;
        result.PlakaNo = f.secim().PlakaNo;
        result.MotorNo = f.secim().MotorNo;
    } else {
        result.SasiNo.clear();
    }
    return result;
}

TypeIsEmri BeyanListesiSec(SessionContext& ctx, int mode, QWidget* parent)
{
    acikListeyiKapat<TFrmBeyanList2>(parent);
    TFrmBeyanList2 f(ctx, mode, parent);
    // Sec is shown only in mode 1. The result carries only the chassis, which is empty on cancel.
    f.BtnSec->setVisible(mode == 1);
    TypeIsEmri result;
    if (RunModal(f) == QDialog::Accepted)
        result.SasiNo = f.secim().SasiNo;
    return result;
}

} // namespace tornaly::workshop
