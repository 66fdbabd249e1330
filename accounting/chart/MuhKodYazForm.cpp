/*
 * Window for bulk account codes. It has three tabs, one per rule type (stock, labour, model), and
 * each lists its MUHBAG rules. Choosing a row loads the rule into the group fields and account
 * fields. Any user edit switches on edit mode (m_duzen), which enables Sakla and İptal. Edit mode
 * holds the typed rule against row changes and asks before a tab change or closing, until the rule
 * is stored or cancelled. m_yukleniyor hides change signals while the code itself fills the
 * fields. BtnYaz builds the assignment from whatever is on screen and writes it.
 */
#include "accounting/chart/MuhKodYazForm.h"
#include "accounting/chart/HesapSec.h"

#include "connection/DialogRunner.h"
#include "controls/KayitliKod.h"
#include "controls/Siralama.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "stock/catalog/Kodlar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {

// deger is the code stored in BAG_GRUP1 or BAG_GRUP3; "0" is the "all" choice.
struct BagSecenegi {
    const char* deger;
    const char* ad;
};
const BagSecenegi BagStokTipleri[] = {{"0", "Tümü"}, {"P", "Yedek Parça"}, {"A", "Aksesuar"}, {"Y", "Yağ"},
                               {"S", "Sarf"}, {"L", "Alet"},        {"T", "Lastik"},   {"D", "Diğer"}};
const BagSecenegi BagIscilikGruplari[] = {{"0", "Tümü"}, {"K", "Kaporta"}, {"B", "Boya"},
                                   {"M", "Mekanik"}, {"D", "Diğer"}, {"H", "Hizmet-Masraf"}};
const BagSecenegi BagMotorSiniflari[] = {{"0", "Tümü"}, {"1", "1600 cc Altı"}, {"2", "1600 cc ve Üstü"}};

// The account fields with their captions, in the window's order.
const std::pair<const char*, const char*> BagHesapAlanlari[] = {
    {"MUH_S", "Satış "},        {"MUH_ISK_S", "Satış İskonto"}, {"MUH_IADE_S", "Satış İade "},
    {"MUH_A", "Alış"},          {"MUH_ISK_A", "Alış İsk."},     {"MUH_IADE_A", "Alış İade"},
    {"MUH_GRSAT", "Garanti Satış"}, {"MUH_GRSATISK", "Gar.Satış İsk."}, {"MUH_OTV_S", "ÖTV Satış"},
    {"MUH_KDV_A", "KDV Alış-Satış-İade Muh .Kodu"}};

void bagListesiDoldur(QComboBox* cb, const QList<std::pair<QString, QString>>& degerler)
{
    // The first item has empty text and empty data, so a rule with no group shows and stores as
    // empty. Other items show "code - name", or the code alone when there is no name, and carry
    // the code as data.
    cb->clear();
    cb->addItem(QString(), QString());
    for (const auto& [d, a] : degerler)
        cb->addItem(a.isEmpty() ? d : d + QStringLiteral(" - ") + a, d);
}

template <std::size_t N>
QList<std::pair<QString, QString>> bagSecenekleri(const BagSecenegi (&s)[N])
{
    QList<std::pair<QString, QString>> out;
    for (const BagSecenegi& x : s)
        out << std::pair{QString::fromUtf8(x.deger), QString::fromUtf8(x.ad)};
    return out;
}

// Reads the first two columns of each row as code and name.
QList<std::pair<QString, QString>> bagListesiOku(const Db& db, const QString& sql)
{
    QList<std::pair<QString, QString>> out;
    Query q(db, sql);
    q.exec();
    while (q.next())
        out << std::pair{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    return out;
}

QList<std::pair<QString, QString>> stokGruplari(const Db& db)
{
    QList<std::pair<QString, QString>> out;
    for (const stock::GrupKodu& g : stock::Gruplar(db, stock::GrupSirasi::Koda))
        out << std::pair{g.kod.trimmed(), g.ad.trimmed()};
    return out;
}

QString kaydetmedenCikilsinMi() { return QStringLiteral("Yapılan Değişiklikleri Kaydetmeden Çıkmak İstiyor Musunuz?"); }

} // namespace

TFormMuhKodYaz::TFormMuhKodYaz(SessionContext& ctx, QWidget* parent) : DuzenlemeDiyalogu(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormMuhKodYaz"));
    setWindowTitle(QStringLiteral("Topluca Muhasebe Kodları Atama"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurSayfalar(), 1);
    auto* orta = new QHBoxLayout;
    orta->addWidget(kurKural());
    orta->addWidget(kurHesaplar(), 1);
    lay->addLayout(orta);
    lay->addLayout(kurDugmeler());
    // currentChanged does not fire for the first tab, so sayfaDegisti is also called once directly
    // to fill the lists and rules.
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this](int) { sayfaDegisti(); }));
    sayfaDegisti();
    resize(900, 640);
}

QWidget* TFormMuhKodYaz::kurSayfalar()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The column order of each page must match the order kurallariGoster writes its cells in.
    const QStringList basliklar[3] = {
        {QStringLiteral("No"), QStringLiteral("Stok Tipi"), QStringLiteral("Stok Grubu"), QStringLiteral("KDV"),
         QStringLiteral("Tanım")},
        {QStringLiteral("No"), QStringLiteral("İşçilik Grubu"), QStringLiteral("KDV"), QStringLiteral("Tanım")},
        {QStringLiteral("No"), QStringLiteral("Marka"), QStringLiteral("Model"), QStringLiteral("Motor"),
         QStringLiteral("ÖTV"), QStringLiteral("KDV"), QStringLiteral("Tanım")}};
    const QString adlar[3] = {QStringLiteral("Stok Muhasebe Kodları"), QStringLiteral("İşçilik Muhasebe Kodları"),
                              QStringLiteral("Model Göre Muhasebe Kodları")};
    for (int i = 0; i < 3; ++i) {
        Grid[i] = new QTableWidget(0, int(basliklar[i].size()), PageControl1);
        Grid[i]->setObjectName(QStringLiteral("Grid%1").arg(i + 1));
        Grid[i]->setHorizontalHeaderLabels(basliklar[i]);
        Grid[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grid[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        Grid[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        Grid[i]->horizontalHeader()->setStretchLastSection(true);
        Grid[i]->verticalHeader()->hide();
        // The rules of the page shown follow their rows.
        SiralanabilirYap(Grid[i], [this, i](const QList<int>& eskiSira) {
            if (sayfa() - 1 == i)
                SirayaKoy(m_kurallar, eskiSira);
        });
        PageControl1->addTab(Grid[i], adlar[i]);
        // A row change loads that rule, unless a rule is being edited.
        connect(Grid[i], &QTableWidget::currentCellChanged, this, Guarded([this](int, int, int, int) { kuralSecildi(); }));
    }
    return PageControl1;
}

QWidget* TFormMuhKodYaz::kurKural()
{
    auto* kutu = new QGroupBox(this);
    auto* f = new QFormLayout(kutu);
    EdTanim = new QLineEdit(kutu);
    EdTanim->setObjectName(QStringLiteral("EdTanim"));
    EdTanim->setMaxLength(50);
    CbGrup1 = new QComboBox(kutu);
    CbGrup1->setObjectName(QStringLiteral("CbGrup1"));
    CbGrup2 = new QComboBox(kutu);
    CbGrup2->setObjectName(QStringLiteral("CbGrup2"));
    CbGrup3 = new QComboBox(kutu);
    CbGrup3->setObjectName(QStringLiteral("CbGrup3"));
    SpKdv = new QSpinBox(kutu);
    SpKdv->setObjectName(QStringLiteral("SpKdv"));
    SpOtv = new QSpinBox(kutu);
    SpOtv->setObjectName(QStringLiteral("SpOtv"));
    // SpKdv keeps the default spin box range of 0 to 99.
    SpOtv->setRange(0, 999);
    f->addRow(QStringLiteral("Tanım"), EdTanim);
    f->addRow(QStringLiteral("Grup"), CbGrup1);
    f->addRow(QStringLiteral("Alt Grup / Model"), CbGrup2);
    f->addRow(QStringLiteral("Motor"), CbGrup3);
    f->addRow(QStringLiteral("KDV"), SpKdv);
    f->addRow(QStringLiteral("ÖTV"), SpOtv);
    // The two buttons exclude each other and neither starts checked. Only RadioButton2 narrows the
    // write to cards whose codes are empty, so with neither checked every matching card is
    // written.
    RadioButton1 = new QRadioButton(QStringLiteral("Seçilenlerde Muhasebe Kodu Olan/Olmayanlara "), kutu);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Sadece Muhasebe Kodları Olmayanlara"), kutu);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    f->addRow(RadioButton1);
    f->addRow(RadioButton2);
    // setValue also emits valueChanged, so without the flag, loading a rule would count as an
    // edit. The combos use activated, which only user choices emit.
    const auto degisti = [this] {
        if (!m_yukleniyor)
            duzen(true);
    };
    connect(EdTanim, &QLineEdit::textEdited, this, Guarded(degisti));
    for (QComboBox* cb : {CbGrup1, CbGrup2, CbGrup3})
        connect(cb, &QComboBox::activated, this, Guarded([degisti](int) { degisti(); }));
    for (QSpinBox* sp : {SpKdv, SpOtv})
        connect(sp, &QSpinBox::valueChanged, this, Guarded([degisti](int) { degisti(); }));
    return kutu;
}

QWidget* TFormMuhKodYaz::kurHesaplar()
{
    auto* kutu = new QGroupBox(this);
    auto* g = new QGridLayout(kutu);
    int satir = 0;
    for (const auto& [kolonC, baslikC] : BagHesapAlanlari) {
        const QString kolon = QLatin1String(kolonC);
        auto* ed = new QLineEdit(kutu);
        ed->setObjectName(QStringLiteral("Ed") + kolon);
        // Read-only: a code comes in only through Seç and is removed only with Delete, through
        // eventFilter.
        ed->setReadOnly(true);
        ed->installEventFilter(this);
        auto* b = new QPushButton(QStringLiteral("Seç"), kutu);
        b->setObjectName(QStringLiteral("Sec") + kolon);
        g->addWidget(new QLabel(QString::fromUtf8(baslikC), kutu), satir, 0);
        g->addWidget(ed, satir, 1);
        g->addWidget(b, satir, 2);
        Hesap.insert(kolon, ed);
        HesapSecDugmesi.insert(kolon, b);
        connect(b, &QPushButton::clicked, this, Guarded([this, kolon] { hesapSec(kolon); }));
        ++satir;
    }
    return kutu;
}

QLayout* TFormMuhKodYaz::kurDugmeler()
{
    auto* h = new QHBoxLayout;
    // Each entry holds the member to fill, the object name, the caption and the slot to connect.
    const std::tuple<QPushButton**, const char*, QString, void (TFormMuhKodYaz::*)()> dugmeler[] = {
        {&BtnYaz, "BtnYaz", QStringLiteral("Muhasebe Kodlarını Kartlara Yaz"), &TFormMuhKodYaz::BtnYazClick},
        {&BtnYeni, "BtnYeni", QStringLiteral("Yeni"), &TFormMuhKodYaz::BtnYeniClick},
        {&BtnSakla, "BtnSakla", QStringLiteral("Sakla"), &TFormMuhKodYaz::BtnSaklaClick},
        {&BtnIptal, "BtnIptal", QStringLiteral("İptal"), &TFormMuhKodYaz::BtnIptalClick},
        {&BtnKopyala, "BtnKopyala", QStringLiteral("Kopyala"), &TFormMuhKodYaz::BtnKopyalaClick}};
    for (const auto& [hedef, ad, baslik, slot] : dugmeler) {
        *hedef = new QPushButton(baslik, this);
        (*hedef)->setObjectName(QLatin1String(ad));
        h->addWidget(*hedef);
        connect(*hedef, &QPushButton::clicked, this, Guarded(this, slot));
    }
    h->addStretch(1);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    h->addWidget(BtnKapat);
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { close(); }));
    return h;
}

// 1-based, so it equals BAG_TIP and the Grid index plus one.
int TFormMuhKodYaz::sayfa() const { return PageControl1->currentIndex() + 1; }

void TFormMuhKodYaz::grupListeleri()
{
    const Db& db = m_ctx.Database1;
    switch (sayfa()) {
    case 1:
        bagListesiDoldur(CbGrup1, bagSecenekleri(BagStokTipleri));
        bagListesiDoldur(CbGrup2, stokGruplari(db));
        bagListesiDoldur(CbGrup3, {});
        break;
    case 2:
        bagListesiDoldur(CbGrup1, bagSecenekleri(BagIscilikGruplari));
        bagListesiDoldur(CbGrup2, {});
        bagListesiDoldur(CbGrup3, {});
        break;
    default:
        bagListesiDoldur(CbGrup1, bagListesiOku(db, QStringLiteral("SELECT MARKA_KOD, '' FROM MARKALAR ORDER BY MARKA_KOD")));
        bagListesiDoldur(CbGrup2, bagListesiOku(db, QStringLiteral("SELECT MODEL_KOD, MODEL_AD FROM MODELKOD ORDER BY MODEL_KOD")));
        bagListesiDoldur(CbGrup3, bagSecenekleri(BagMotorSiniflari));
        break;
    }
    // The sub-group is unused for labour rules; engine class and ÖTV apply only to models.
    CbGrup2->setEnabled(sayfa() != 2);
    CbGrup3->setEnabled(sayfa() == 3);
    SpOtv->setEnabled(sayfa() == 3);
}

void TFormMuhKodYaz::sayfaDegisti()
{
    // A rule being typed goes only when the user lets it: "Hayır" puts the page back.
    if (m_duzen) {
        if (!AskYesNo(kaydetmedenCikilsinMi())) {
            // Blocked, so putting the old tab back does not re-enter sayfaDegisti. m_sayfa is the
            // last accepted tab.
            const QSignalBlocker sessiz(PageControl1);
            PageControl1->setCurrentIndex(m_sayfa);
            return;
        }
        duzen(false);
    }
    m_sayfa = PageControl1->currentIndex();
    // Refilling the combos must not count as an edit.
    m_yukleniyor = true;
    grupListeleri();
    m_yukleniyor = false;
    // Enabled to match MuhKodYazKolonlari: the model page writes MUH_OTV_S instead of the warranty
    // columns.
    HesapSecDugmesi.value(QStringLiteral("MUH_GRSAT"))->setEnabled(sayfa() != 3);
    HesapSecDugmesi.value(QStringLiteral("MUH_GRSATISK"))->setEnabled(sayfa() != 3);
    HesapSecDugmesi.value(QStringLiteral("MUH_OTV_S"))->setEnabled(sayfa() == 3);
    kurallariGoster();
}

void TFormMuhKodYaz::kurallariGoster(int secili)
{
    // Reloads from the database each time, so the grid shows what is stored. The grid's signals
    // are blocked while rows are rebuilt, so kuralSecildi runs once at the end.
    m_kurallar = MuhBaglari(m_ctx.Database1, sayfa());
    QTableWidget* t = Grid[sayfa() - 1];
    const QSignalBlocker blok(t);
    SiralamayiBirak(t);
    t->setRowCount(int(m_kurallar.size()));

    int secilecek = 0;
    for (int r = 0; r < m_kurallar.size(); ++r) {
        const MuhBag& b = m_kurallar[r];
        QStringList h{QString::number(b.BAG_NO)};
        if (sayfa() == 1)
            h << b.BAG_GRUP1 << b.BAG_GRUP2 << QString::number(b.BAG_KDV);
        else if (sayfa() == 2)
            h << b.BAG_GRUP1 << QString::number(b.BAG_KDV);
        else
            h << b.BAG_GRUP1 << b.BAG_GRUP2 << b.BAG_GRUP3 << QString::number(b.BAG_OTV) << QString::number(b.BAG_KDV);
        h << b.BAG_TANIM;
        for (int c = 0; c < h.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(h[c]));
        // Reselects the row with BAG_NO equal to secili, else the first row. After a new rule is
        // stored as number 7, its row is selected.
        if (b.BAG_NO == secili)
            secilecek = r;
    }
    if (!m_kurallar.isEmpty())
        t->setCurrentCell(secilecek, 0);
    kuralSecildi();
}

void TFormMuhKodYaz::kuralSecildi()
{
    // While editing, a row change leaves the typed rule on screen.
    if (m_duzen)
        return;
    const int r = Grid[sayfa() - 1]->currentRow();
    MuhBag b;
    b.BAG_TIP = sayfa();
    // With no rule selected, an empty rule of this page's type is shown.
    if (r >= 0 && r < m_kurallar.size())
        b = m_kurallar[r];
    kuraliGoster(b);
}

void TFormMuhKodYaz::kuraliGoster(const MuhBag& b)
{
    m_bag = b;
    m_yukleniyor = true;
    EdTanim->setText(b.BAG_TANIM);
    KayitliKoduGoster(CbGrup1, b.BAG_GRUP1);
    KayitliKoduGoster(CbGrup2, b.BAG_GRUP2);
    KayitliKoduGoster(CbGrup3, b.BAG_GRUP3);
    SpKdv->setValue(b.BAG_KDV);
    SpOtv->setValue(b.BAG_OTV);
    for (auto it = Hesap.cbegin(); it != Hesap.cend(); ++it)
        it.value()->setText(b.hesap.value(it.key()));
    m_yukleniyor = false;
}

MuhBag TFormMuhKodYaz::ekrandanKural() const
{
    // Starting from m_bag keeps BAG_NO and the account columns that have no field.
    MuhBag b = m_bag;
    b.BAG_TIP = sayfa();
    b.BAG_TANIM = EdTanim->text().trimmed();
    b.BAG_GRUP1 = CbGrup1->currentData().toString();
    b.BAG_GRUP2 = CbGrup2->currentData().toString();
    b.BAG_GRUP3 = CbGrup3->currentData().toString();
    b.BAG_KDV = SpKdv->value();
    b.BAG_OTV = SpOtv->value();
    for (auto it = Hesap.cbegin(); it != Hesap.cend(); ++it)
        b.hesap.insert(it.key(), it.value()->text().trimmed());
    return b;
}

void TFormMuhKodYaz::duzen(bool d)
{
    m_duzen = d;
    BtnSakla->setEnabled(d);
    BtnIptal->setEnabled(d);
}

void TFormMuhKodYaz::hesapSec(const QString& kolon)
{
    // MUH_KDV_A takes a VAT set code from MuhKDVSec; every other field takes a chart account from
    // HesapSec. An empty result means nothing was picked, and nothing changes.
    const QString kod = kolon == QLatin1String("MUH_KDV_A") ? MuhKDVSec(m_ctx, 1, this) : HesapSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    Hesap.value(kolon)->setText(kod);
    duzen(true);
}

bool TFormMuhKodYaz::eventFilter(QObject* o, QEvent* e)
{
    // Delete empties an account field and puts the rule into edit.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete)
        for (QLineEdit* ed : std::as_const(Hesap))
            if (ed == o) {
                ed->clear();
                duzen(true);
                // Returning true consumes the Delete key so it goes no further.
                return true;
            }
    return QDialog::eventFilter(o, e);
}

void TFormMuhKodYaz::BtnYeniClick()
{
    // Refused while editing, so a rule being typed is not lost.
    if (m_duzen) {
        ShowWarning(QStringLiteral("Saklayın yada iptal edin!"));
        return;
    }
    // BAG_NO 0 makes Sakla insert it as a new rule.
    MuhBag b;
    b.BAG_TIP = sayfa();
    kuraliGoster(b);
    duzen(true);
}

void TFormMuhKodYaz::BtnSaklaClick()
{
    if (!m_duzen)
        return;
    MuhBag b = ekrandanKural();
    // A new rule gets its number back from MuhBagSakla, and the reload selects it. If the store
    // throws, edit mode stays on.
    MuhBagSakla(m_ctx.Database1, b);
    duzen(false);
    kurallariGoster(b.BAG_NO);
}

void TFormMuhKodYaz::BtnIptalClick()
{
    duzen(false);
    // Discards the edits by reloading. A new rule's BAG_NO of 0 matches no stored rule, so the
    // first row is selected.
    kurallariGoster(m_bag.BAG_NO);
}

void TFormMuhKodYaz::BtnKopyalaClick()
{
    // A pending edit is stored first. The copy then takes BAG_NO 0, so Sakla inserts it as a new
    // rule.
    if (m_duzen)
        BtnSaklaClick();
    MuhBag b = ekrandanKural();
    b.BAG_NO = 0;
    kuraliGoster(b);
    duzen(true);
}

void TFormMuhKodYaz::BtnYazClick()
{
    // Uses the rule on screen even if it is unsaved. A rule without codes is refused by
    // MuhKodYazSorgusu.
    const MuhBag b = ekrandanKural();
    const MuhKodYazimi y = MuhKodYazSorgusu(m_ctx.Database1, b, RadioButton2->isChecked());
    // With "D" as the first argument, the statement is shown and nothing is written.
    if (QCoreApplication::arguments().value(1) == QLatin1String("D")) {
        ShowInfo(MuhKodYazMetni(y));
        return;
    }
    // Written at once: the rule on screen is what the user asked for.
    MuhKodYaz(m_ctx.Database1, y);
    ShowInfo(QStringLiteral("Muhasebe kodları kartlara aktarıldı."));
}

bool TFormMuhKodYaz::kapanisSorusu()
{
    // Closing goes ahead when not editing, or when the user confirms leaving without saving.
    return !m_duzen || AskYesNo(kaydetmedenCikilsinMi());
}

void MuhKodYazAc(SessionContext& ctx, QWidget* parent)
{
    // The dialog lives on the stack for the length of the modal run.
    TFormMuhKodYaz f(ctx, parent);
    RunModal(f);
}

} // namespace tornaly::accounting
