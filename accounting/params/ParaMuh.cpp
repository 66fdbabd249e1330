/*
 * Builds the modal window that edits the accounting link parameters held in the PARAMUH and
 * PARAFAT tables. The constructor makes four scrolling tab pages. Helper builders add one group
 * box at a time to a page's two-column grid and file each control in a hash keyed by column name.
 * FormShow reads both rows into two copies: m_okunan stays as read and m_kayit is the working
 * copy. ekranaYaz fills the controls from m_kayit and ekrandanOku copies them back. A save passes
 * both copies, so only the columns that differ are written, and then makes the saved record the
 * new baseline. The "Seç" pickers write straight into m_kayit and the read-only edit.
 */
#include "accounting/params/ParaMuh.h"
#include "controls/SayiAlani.h"
#include "controls/TarihEdit.h"

#include "accounting/chart/HesapSec.h"
#include "accounts/cash/KasaBr.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {

// The first of each pair is the letter stored in the column and the second is the radio label. A
// pair's position in the list becomes its button id in secenek.
const QList<QPair<QString, QString>> otomatikSorYok = {
    {QStringLiteral("O"), QStringLiteral("Otomatik")}, {QStringLiteral("S"), QStringLiteral("Sor")},
    {QStringLiteral("Y"), QStringLiteral("Yok")}};
const QList<QPair<QString, QString>> evetHayirSor = {
    {QStringLiteral("E"), QStringLiteral("Evet")}, {QStringLiteral("H"), QStringLiteral("Hayır")},
    {QStringLiteral("S"), QStringLiteral("Sor")}};
const QList<QPair<QString, QString>> faizTipi = {
    {QStringLiteral("B"), QStringLiteral("Basit Faiz")}, {QStringLiteral("L"), QStringLiteral("Bileşik Faiz")},
    {QStringLiteral("K"), QStringLiteral("Karma Faiz")}, {QStringLiteral("G"), QStringLiteral("Geri Faiz")}};
const QList<QPair<QString, QString>> sure = {{QStringLiteral("A"), QStringLiteral("Ay")},
                                             {QStringLiteral("G"), QStringLiteral("Gün")}};

// The cast holds because sayfa gives every page a QGridLayout, and ekle is only used on such
// pages.
QGridLayout* izgara(QWidget* sayfa) { return static_cast<QGridLayout*>(sayfa->layout()); }

// Places widgets in reading order, two to a row, using the page's dynamic property "adet" as a
// running cell count. For example, the fourth box has n = 3 and goes to row 1, column 1; a box
// with genislik 2 at n = 4 fills row 2 and leaves adet at 6.
void ekle(QWidget* sayfa, QWidget* w, int genislik = 1)
{
    auto* g = izgara(sayfa);
    // On a new page the property is unset, so toInt gives 0 and the first box lands at row 0,
    // column 0.
    const int n = sayfa->property("adet").toInt();
    const int kolonSayisi = 2;
    g->addWidget(w, n / kolonSayisi, n % kolonSayisi, 1, genislik);
    sayfa->setProperty("adet", n + genislik);
}

} // namespace

// m_db is taken from ctx.Database1 here, so every read and save in the window uses the session's
// connection.
TFormParaMuh::TFormParaMuh(SessionContext& ctx, QWidget* parent)
    : DuzenlemeDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormParaMuh"));
    setWindowTitle(QStringLiteral("Muhasebe Bağlantı Parametreleri"));
    // The pickers default to the real selection dialogs. The three lambdas capture this, so they
    // are only valid while the window exists.
    hesapSecici = [this] { return HesapSec(m_ctx, 1, this); };
    kasaSecici = [this] { return accounts::KasaSec(m_ctx, 1, this); };
    kdvSetiSecici = [this] { return MuhKDVSec(m_ctx, 1, this); };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    QWidget* s1 = sayfa(QStringLiteral("Satış Alış Muhasebe Kodları"));
    // true sends the value to PARAMUH. A column name on this page can recur on the next page with
    // false, as C_MUH_KAY and S_MUH_KAY do; the two stay apart because the hash key carries the
    // table prefix.
    secenek(s1, true, QStringLiteral("A_MUH_KAY"), QStringLiteral("Alışta Muhasebe Kaydı"), otomatikSorYok);
    secenek(s1, true, QStringLiteral("AA_MUH_KAY"), QStringLiteral("Araç Alışta Muhasebe Kaydı"), otomatikSorYok);
    secenek(s1, true, QStringLiteral("S_MUH_KAY"), QStringLiteral("Satışta Muhasebe Kaydı"), otomatikSorYok);
    secenek(s1, true, QStringLiteral("SA_MUH_KAY"), QStringLiteral("Araç Satışta Muhasebe Kaydı"), otomatikSorYok);
    secenek(s1, true, QStringLiteral("C_MUH_KAY"), QStringLiteral("Cari Hareketlerde Muhasebe Kaydı"), otomatikSorYok);
    // The trailing 2 lays the radios out in two columns instead of the default three.
    secenek(s1, true, QStringLiteral("ISK_DUS"), QStringLiteral("Alış-Satışta İsk.Düşüp Yaz"),
            {{QStringLiteral("D"), QStringLiteral("Düş")}, {QStringLiteral("H"), QStringLiteral("Düşme")}}, 2);
    // The default cash box has its own handler because it picks a cash box code, not an account.
    kodAlani(s1, QStringLiteral("DEF_KASA"), QStringLiteral("Varsayılan Kasa Kodu"), QStringLiteral("SpeedBKasa"),
             [this] { SpeedBKasaClick(); });
    // false routes the button to SpeedBMUH_ELCEKClick and true to SpeedBMUH_CHESClick. Both end in
    // the same account picker.
    hesap(s1, QStringLiteral("MUH_KDVTEV_A"), QStringLiteral("Alış KDV Tev. Muh. Kodu"), false);
    hesap(s1, QStringLiteral("MUH_KDVTEV_S"), QStringLiteral("Satış KDV Tev. Muh. Kodu"), false);
    // This code comes from the VAT-set picker, not the account chart.
    kodAlani(s1, QStringLiteral("MUH_KDV_A"), QStringLiteral("KDV Alış-Satış-İade Muh .Kodu"),
             QStringLiteral("SpeedBMUH_KDV_A"), [this] { SpeedBMUH_KDV_AClick(); });

    QWidget* s2 = sayfa(QStringLiteral("Çek Senet Muhasebe Kodları"));
    // This switch and the next are stored in PARAFAT under the same names as the PARAMUH switches
    // on the first page. They are separate settings.
    secenek(s2, false, QStringLiteral("C_MUH_KAY"), QStringLiteral(" Çek Muhasebe Kaydı "), evetHayirSor);
    secenek(s2, false, QStringLiteral("S_MUH_KAY"), QStringLiteral(" Senet Muhasebe Kaydı "), evetHayirSor);
    secenek(s2, false, QStringLiteral("C_V_FARKSURE"), QStringLiteral(" Çek Vade Farkı Süresi "), sure, 2);
    secenek(s2, false, QStringLiteral("S_V_FARKSURE"), QStringLiteral(" Senet Vade Farkı Süresi "), sure, 2);
    secenek(s2, false, QStringLiteral("C_V_FARKTIP"), QStringLiteral(" Çek Vade Farkı Tipi "), faizTipi, 2);
    secenek(s2, false, QStringLiteral("S_V_FARKTIP"), QStringLiteral(" Senet Vade Farkı Tipi "), faizTipi, 2);
    oran(s2, QStringLiteral("C_VADEFARKO"), QStringLiteral("Çek Vade Farkı Oranı %"));
    oran(s2, QStringLiteral("S_VADEFARKO"), QStringLiteral("Senet Vade Farkı Oranı %"));
    oran(s2, QStringLiteral("PUL_ORAN"), QStringLiteral("Pul Oranı"));
    oran(s2, QStringLiteral("REEISKONFAIZ"), QStringLiteral("Reeskonto Faizi"));
    // true makes the follow-up period a whole-number spin box from 0 to 9999 instead of a
    // two-decimal rate.
    oran(s2, QStringLiteral("CIROTAKSURE"), QStringLiteral("Ciro Takip Süresi"), true);
    // Each pair becomes a picked account field on this page, stored in PARAFAT.
    for (const auto& [k, b] : QList<QPair<QString, QString>>{
             {QStringLiteral("MUH_ELCEK"), QStringLiteral("Eldeki Çekler Muh.Kodu")},
             {QStringLiteral("MUH_KESCEK"), QStringLiteral("Kesilen Çekler Muh.Kodu")},
             {QStringLiteral("MUH_KRSCEK"), QStringLiteral("Karşılıksız Çekler Muh.Kodu")},
             {QStringLiteral("MUH_TAHCEK"), QStringLiteral("Tahsildeki Çekler Muh.Kodu")},
             {QStringLiteral("MUH_ELSEN"), QStringLiteral("Eldeki Senetler Muh.Kodu")},
             {QStringLiteral("MUH_BORCSEN"), QStringLiteral("Borç Senetleri Muh.Kodu")},
             {QStringLiteral("MUH_PROSEN"), QStringLiteral("Protestolu Senetler Muh.Kodu")},
             {QStringLiteral("MUH_PROVIZMAS"), QStringLiteral("Provizyon Masrafları Muh.Kodu")},
             {QStringLiteral("MUH_PROTESMAS"), QStringLiteral("Protesto Masrafları Muh.Kodu")}})
        hesap(s2, k, b, false);

    QWidget* s3 = sayfa(QStringLiteral("Banka Parametereleri"));
    // The bank page's account fields use the bank group's handler, which asks the same account
    // picker.
    secenek(s3, false, QStringLiteral("MUH_KAY"), QStringLiteral("Banka Hareketleri Muhasebe Kaydı "), evetHayirSor);
    for (const auto& [k, b] : QList<QPair<QString, QString>>{
             {QStringLiteral("MUH_CHES"), QStringLiteral("Banka Cari Hesap Muh.Kodu")},
             {QStringLiteral("MUH_TAHSEN"), QStringLiteral("Tahsil Senetleri Muh.kodu")},
             {QStringLiteral("MUH_KESCEKB"), QStringLiteral("Kesilen Çekler Muh.Kodu")},
             {QStringLiteral("MUH_TAKCEK"), QStringLiteral("Takas Çekleri Muh.Kodu")},
             {QStringLiteral("MUH_TEMSEN"), QStringLiteral("Teminat Senetleri Muh.Kodu")},
             {QStringLiteral("MUH_TEMCEK"), QStringLiteral("Teminat Çekleri Muh.Kodu")},
             {QStringLiteral("MUH_SENKRED"), QStringLiteral("Senet Karşılığı Kredi MuhKodu")},
             {QStringLiteral("MUH_CEKREDI"), QStringLiteral("Çek Karşılığı Kredi Muh.Kodu")}})
        hesap(s3, k, b, true);

    QWidget* s4 = sayfa(QStringLiteral(" Diğer Parametreler  "));
    hesap(s4, QStringLiteral("MUH_OTVIND"), QStringLiteral("ÖTV Hurda İndirimi"), true);
    {
        // The lock date is built here, not through a helper, so it sits in no hash. ekranaYaz and
        // ekrandanOku handle it by name.
        auto* kutu = new QGroupBox(QStringLiteral("Kilit Tarihi"), s4);
        auto* l = new QHBoxLayout(kutu);
        DBDateEditKILIT_TRH = new TTarihEdit(kutu);
        DBDateEditKILIT_TRH->setObjectName(QStringLiteral("DBDateEditKILIT_TRH"));
        DBDateEditKILIT_TRH->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        DBDateEditKILIT_TRH->setCalendarPopup(true);
        // The first day stands for "no lock date" and shows empty.
        DBDateEditKILIT_TRH->setMinimumDate(QDate(1900, 1, 1));
        // The special text shows whenever the date equals the minimum, so 1900-01-01 appears as a
        // blank field.
        DBDateEditKILIT_TRH->setSpecialValueText(QStringLiteral(" "));
        l->addWidget(DBDateEditKILIT_TRH);
        ekle(s4, kutu);
    }
    // rowCount() is one past the last filled row here. Stretching that empty row keeps the boxes
    // packed at the top of each page.
    for (QWidget* s : {s1, s2, s3, s4})
        izgara(s)->setRowStretch(izgara(s)->rowCount(), 1);

    BitBtn1 = new QPushButton(QStringLiteral("Sakla"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // With autoDefault off, pressing Enter in a field of the dialog does not trigger Sakla.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    // The lambda takes and ignores the clicked signal's bool argument.
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this](auto&&...) { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, Guarded([this](auto&&...) { BitBtn2Click(); }));
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BitBtn1);
    alt->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1, 1);
    lay->addLayout(alt);
    // The controls are filled in the constructor, so the window shows the stored values before
    // exec starts.
    FormShow();
    resize(860, 620);
}

// Returns the inner grid widget, not the scroll area, because the builders add their boxes to it.
QWidget* TFormParaMuh::sayfa(const QString& baslik)
{
    // Each page scrolls, so that the window fits the smallest screen.
    auto* kaydirma = new QScrollArea(PageControl1);
    // A resizable scroll widget lets the page stretch to the viewport's width and scroll only when
    // it is taller.
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* s = new QWidget(kaydirma);
    new QGridLayout(s);
    kaydirma->setWidget(s);
    PageControl1->addTab(kaydirma, baslik);
    return s;
}

void TFormParaMuh::secenek(QWidget* s, bool paramuh, const QString& kolon, const QString& baslik,
                           const QList<QPair<QString, QString>>& degerler, int kolonSayisi)
{
    // Both prefixes are eight characters long. ekranaYaz and ekrandanOku depend on that when they
    // strip the prefix with mid(8).
    const QString anahtar = (paramuh ? QStringLiteral("PARAMUH.") : QStringLiteral("PARAFAT.")) + kolon;
    auto* kutu = new QGroupBox(baslik, s);
    // The object name is "RG" plus the column for PARAMUH and "RGF" plus the column for PARAFAT.
    // The same column on both pages therefore gets distinct names.
    kutu->setObjectName(QStringLiteral("RG") + (paramuh ? QString() : QStringLiteral("F")) + kolon);
    auto* l = new QGridLayout(kutu);
    auto* grup = new QButtonGroup(kutu);
    QStringList harfler;
    // Each button's id is its index in degerler, so harfler.at(checkedId) gives back the stored
    // letter.
    for (int i = 0; i < degerler.size(); ++i) {
        auto* r = new QRadioButton(degerler.at(i).second, kutu);
        grup->addButton(r, i);
        l->addWidget(r, i / kolonSayisi, i % kolonSayisi);
        harfler << degerler.at(i).first;
    }
    m_secenekler.insert(anahtar, grup);
    m_secenekDegerleri.insert(anahtar, harfler);
    ekle(s, kutu);
}

// The edit is read-only, so only the "Seç" button changes the value. The handler writes m_kayit
// itself, which is why ekrandanOku never reads these edits back.
void TFormParaMuh::kodAlani(QWidget* s, const QString& kolon, const QString& baslik, const QString& dugmeAdi,
                            const std::function<void()>& sec)
{
    auto* kutu = new QGroupBox(baslik, s);
    auto* l = new QHBoxLayout(kutu);
    auto* e = new QLineEdit(kutu);
    e->setObjectName(QStringLiteral("DBEdit") + kolon);
    e->setReadOnly(true);
    auto* b = new QToolButton(kutu);
    b->setObjectName(dugmeAdi);
    b->setText(QStringLiteral("Seç"));
    connect(b, &QToolButton::clicked, this, Guarded([sec](auto&&...) { sec(); }));
    l->addWidget(e, 1);
    l->addWidget(b);
    // Keys here are bare column names, and ekranaYaz reads all of them from PARAFAT.
    m_kodlar.insert(kolon, e);
    ekle(s, kutu);
}

void TFormParaMuh::hesap(QWidget* s, const QString& kolon, const QString& baslik, bool bankaGrubu)
{
    // kolon and bankaGrubu are captured by value because the lambda runs long after this call
    // returns.
    kodAlani(s, kolon, baslik, QStringLiteral("SpeedB") + kolon, [this, kolon, bankaGrubu] {
        bankaGrubu ? SpeedBMUH_CHESClick(kolon) : SpeedBMUH_ELCEKClick(kolon);
    });
}

// Values go to m_tamSayilar or m_oranlar depending on tamSayi. Both are read from and written to
// PARAFAT.
void TFormParaMuh::oran(QWidget* s, const QString& kolon, const QString& baslik, bool tamSayi)
{
    auto* kutu = new QGroupBox(baslik, s);
    auto* l = new QHBoxLayout(kutu);
    if (tamSayi) {
        auto* e = new QSpinBox(kutu);
        e->setObjectName(QStringLiteral("DBEdit") + kolon);
        e->setRange(0, 9999);
        l->addWidget(e);
        m_tamSayilar.insert(kolon, e);
    } else {
        auto* e = new QDoubleSpinBox(kutu);
        e->setObjectName(QStringLiteral("DBEdit") + kolon);
        // The Turkish locale makes the spin box show and accept a comma as the decimal separator.
        e->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        e->setDecimals(2);
        e->setRange(0, 1000000);
        l->addWidget(e);
        m_oranlar.insert(kolon, e);
    }
    ekle(s, kutu);
}

void TFormParaMuh::FormShow()
{
    // Two copies are kept: m_okunan is the baseline that later saves and close checks compare
    // against.
    m_kayit = ParaMuhOku(m_db);
    m_okunan = m_kayit;
    ekranaYaz();
}

// For each switch, the stored letter is looked up in its list. A letter that is missing, NULL or
// not in the list gives -1 and leaves every radio unchecked. For example, a stored "S " trims to
// "S", which is index 1 in otomatikSorYok, so "Sor" is checked.
void TFormParaMuh::ekranaYaz()
{
    for (auto it = m_secenekler.cbegin(); it != m_secenekler.cend(); ++it) {
        const bool paramuh = it.key().startsWith(QLatin1String("PARAMUH."));
        const QString kolon = it.key().mid(8);
        const QString deger = (paramuh ? m_kayit.PARAMUH : m_kayit.PARAFAT).value(kolon).toString().trimmed();
        const int i = int(m_secenekDegerleri.value(it.key()).indexOf(deger));
        // An exclusive group keeps one button checked, so exclusivity is lifted while all buttons
        // are cleared and then restored.
        it.value()->setExclusive(false);
        for (auto* b : it.value()->buttons())
            b->setChecked(false);
        it.value()->setExclusive(true);
        if (i >= 0)
            it.value()->button(i)->setChecked(true);
    }
    for (auto it = m_kodlar.cbegin(); it != m_kodlar.cend(); ++it)
        it.value()->setText(m_kayit.PARAFAT.value(it.key()).toString().trimmed());
    for (auto it = m_oranlar.cbegin(); it != m_oranlar.cend(); ++it)
        SayiGoster(it.value(), m_kayit.PARAFAT.value(it.key()).toDouble());
    for (auto it = m_tamSayilar.cbegin(); it != m_tamSayilar.cend(); ++it)
        it.value()->setValue(m_kayit.PARAFAT.value(it.key()).toInt());
    // A NULL or unreadable lock date is shown as the minimum date, which displays blank.
    const QDate kilit = Query::toDate(m_kayit.PARAMUH.value(QStringLiteral("KILIT_TRH")));
    DBDateEditKILIT_TRH->setDate(kilit.isValid() ? kilit : DBDateEditKILIT_TRH->minimumDate());
}

void TFormParaMuh::ekrandanOku()
{
    for (auto it = m_secenekler.cbegin(); it != m_secenekler.cend(); ++it) {
        const bool paramuh = it.key().startsWith(QLatin1String("PARAMUH."));
        const QString kolon = it.key().mid(8);
        // checkedId is -1 when no radio in the group is checked.
        const int i = it.value()->checkedId();
        QVariantMap& hedef = paramuh ? m_kayit.PARAMUH : m_kayit.PARAFAT;
        // A switch the user left unset keeps what it held.
        if (i >= 0)
            hedef.insert(kolon, m_secenekDegerleri.value(it.key()).at(i));
    }
    // A rate left as shown keeps every decimal it was read with.
    for (auto it = m_oranlar.cbegin(); it != m_oranlar.cend(); ++it)
        m_kayit.PARAFAT.insert(it.key(), SayiDegeri(it.value()));
    for (auto it = m_tamSayilar.cbegin(); it != m_tamSayilar.cend(); ++it)
        m_kayit.PARAFAT.insert(it.key(), it.value()->value());
    // The minimum date is written as a null QDateTime, meaning no lock date. Any other day is
    // stored at midnight.
    const QDate d = DBDateEditKILIT_TRH->date();
    m_kayit.PARAMUH.insert(QStringLiteral("KILIT_TRH"), d == DBDateEditKILIT_TRH->minimumDate()
                                                            ? QVariant(QMetaType(QMetaType::QDateTime))
                                                            : QVariant(QDateTime(d, QTime(0, 0))));
}

// The save writes only the changed columns and then resets the baseline, so closing afterwards
// asks nothing. It always returns true.
bool TFormParaMuh::BitBtn1Click()
{
    ekrandanOku();
    ParaMuhKaydet(m_db, m_okunan, m_kayit);
    m_okunan = m_kayit;
    accept();
    return true;
}

// "Vazgeç" drops the changes without a question.
void TFormParaMuh::BitBtn2Click() { QDialog::reject(); }

// Runs when the window is closed with Esc or the close box. true lets it close and false keeps it
// open.
bool TFormParaMuh::kapanisSorusu()
{
    // The screen is read into m_kayit first. If nothing differs from what was read, the window
    // closes without a question.
    ekrandanOku();
    if (!ParaMuhDegisti(m_okunan, m_kayit))
        return true;
    // Yes saves and closes, No closes without saving, and Cancel or any other answer keeps the
    // window open.
    switch (AskYesNoCancel(QStringLiteral("Değişiklikler saklansın mı?"))) {
    case MsgYes: {
        ParaMuhKaydet(m_db, m_okunan, m_kayit);
        m_okunan = m_kayit;
        return true;
    }
    case MsgNo: return true;
    default: return false;
    }
}

// An empty code, from a cancelled picker or a missing one, leaves both m_kayit and the field
// unchanged.
void TFormParaMuh::SpeedBMUH_ELCEKClick(const QString& kolon)
{
    const QString kod = hesapSecici ? hesapSecici() : QString();
    if (kod.isEmpty())
        return;
    m_kayit.PARAFAT.insert(kolon, kod);
    m_kodlar.value(kolon)->setText(kod);
}

// Bank-group fields share the plain account handler, and the column name says where the code goes.
void TFormParaMuh::SpeedBMUH_CHESClick(const QString& kolon) { SpeedBMUH_ELCEKClick(kolon); }

// Same as the account handler, but fixed to DEF_KASA and fed by the cash box picker.
void TFormParaMuh::SpeedBKasaClick()
{
    const QString kod = kasaSecici ? kasaSecici() : QString();
    if (kod.isEmpty())
        return;
    m_kayit.PARAFAT.insert(QStringLiteral("DEF_KASA"), kod);
    m_kodlar.value(QStringLiteral("DEF_KASA"))->setText(kod);
}

// Fixed to MUH_KDV_A and fed by the VAT-set picker.
void TFormParaMuh::SpeedBMUH_KDV_AClick()
{
    const QString kod = kdvSetiSecici ? kdvSetiSecici() : QString();
    if (kod.isEmpty())
        return;
    m_kayit.PARAFAT.insert(QStringLiteral("MUH_KDV_A"), kod);
    m_kodlar.value(QStringLiteral("MUH_KDV_A"))->setText(kod);
}

// The window lives on the stack, and exec blocks until it is accepted or rejected.
void ParaMuhAc(SessionContext& ctx, QWidget* owner)
{
    TFormParaMuh f(ctx, owner);
    f.exec();
}

} // namespace tornaly::accounting
