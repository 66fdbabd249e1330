/*
 * The system management window. A menu bar and a button panel are built from one command table;
 * each command either opens a registered target (a routine or a form) or is handled locally by
 * yerel. A command needs both its own right and its menu's right. user_view recomputes the enabled
 * states whenever the target registry changes and on every show, and calistir tests the rights
 * again before it runs anything. The constructor runs kur (the widgets), then FormCreate (the
 * versions panel and the disk checks), then user_view, and finally restores the saved window
 * geometry.
 */
#include "maintenance/ekj.h"
#include "util/Utf8.h"
#include "context/SessionContext.h"
#include "dm/DATA1.h"
#include "mainwindow/EntryPoints.h"
#include "help/Yardim.h"
#include "mainwindow/SeparatePrograms.h"
#include "mainwindow/Targets.h"
#include "maintenance/Bakim.h"
#include "maintenance/CarKDegis.h"
#include "maintenance/VeriOnarim.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "parameters/Sirbilg.h"
#include "parameters/parametr.h"
#include "platform/Desktop.h"
#include "connection/DialogRunner.h"
#include "controls/ColorButton.h"
#include "tools/AboutBox.h"
#include "util/FormHelpers.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QShowEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tornaly {

namespace {

using text::S;
// Turns a target id into a QString, read as Latin-1.
QString E(const char* n) { return QString::fromLatin1(n); }

// A right flag counts only when it is exactly "Y"; an empty or lower-case value denies.
bool harfY(const QString& h) { return h == QLatin1String("Y"); }

// A menu's object name, its title, and the right it needs; an empty right opens the menu to every
// user.
struct MenuTanimi {
    const char* ad;
    const char* baslik;
    std::function<bool(const t_user&)> hak;
};

// The menu bar shows the menus in this order. `ad` is the key into m_menuler and the value a
// command's `menu` refers to.
const QList<MenuTanimi>& menuler()
{
    static const QList<MenuTanimi> m{
        {"IlkOnce", "İlk Ö&nce", [](const t_user& u) { return harfY(u.parametre); }},
        {"FaturaTasarim", "Fatura &Tasarım İşlemleri", [](const t_user& u) { return harfY(u.fat_tanim); }},
        {"FormTasarimi", "Form Tasarımı", {}},
        {"Fiyatlandirma", "Fiyatlandırma", {}},
        {"VeriDuzenleme", "Veri &Düzenleme", {}},
        {"Faydali", "Faydalı", {}},
        {"Yardim", "&Yardım", {}},
    };
    return m;
}

// A command needs its own right and its menu's: a panel button is as good
// as its entry.
bool izinli(const TBakimKomutu& k, const t_user& u)
{
    if (k.hak && !k.hak(u))
        return false;
    for (const MenuTanimi& m : menuler())
        if (k.menu == QLatin1String(m.ad))
            return !m.hak || m.hak(u);
    return true;
}

} // namespace

// Built once on the first call and shared afterwards. Each entry gives its menu, name, title,
// panel button text, target, hidden flag and right. An empty target sends the command to yerel,
// empty button text gives it no panel button, and an empty menu gives it no menu entry.
const QList<TBakimKomutu>& BakimKomutlari()
{
    // Pricing commands need bit 2 of the right's value; a value of 1 alone does not grant them.
    const auto stokFiyat = [](const t_user& u) { return (u.stok_fiyat & 2) != 0; };
    const auto frtFiyat = [](const t_user& u) { return (u.frt_fiyat & 2) != 0; };
    const auto diger10 = [](const t_user& u) { return harfY(u.diger10); };
    // Needs stok = "Y" and diger06 anything but "H", so an empty diger06 passes.
    const auto stokVeDiger06 = [](const t_user& u) { return harfY(u.stok) && u.diger06 != QLatin1String("H"); };
    // Whole-database copies, repairs without a right of their own and the log belong to the administrator.
    const auto yonetici = [](const t_user& u) { return IsAdministrator(u); };
    static const QList<TBakimKomutu> k{
        {S("IlkOnce"), S("FirmaBilgileri"), S("Firma Bilgileri"), S("&Firma Bilgileri"), {}, false,
         [](const t_user& u) { return harfY(u.parametre); }},
        {S("IlkOnce"), S("Parametreler"), S("Parametreler"), S("&Parametreler"), {}, false, {}},
        // Shown: the ledger links and the income-expense codes have no other window.
        {S("IlkOnce"), S("MuhasebeParametreleri"), S("Muhasebe Parametreleri"), {}, E(entry::TFormParaMuh), false, diger10},
        {S("IlkOnce"), S("MuhKodAtama"), S("Otomatik Muhasebe Hesap Planı Kod Atama"), {}, E(entry::MuhKodYazAc), false, diger10},
        {S("IlkOnce"), S("GelirGider"), S("Gelir Gider Tablosu Muhasebe Kodları"), {}, E(entry::GGAtamaAc), false, diger10},
        {S("IlkOnce"), S("AramaPeriyotlari"), S("Müşteri Takip Arama Periyotları"), {}, E(entry::AraPeriyotGoster), false, {}},
        {S("IlkOnce"), S("TopluMuhasebe"), S("Toplu Muhasebeleştirme"), {}, E(entry::TekMuhAc), false, diger10},
        {S("IlkOnce"), S("KullaniciHaklari"), S("Kullanıcı Hakları"), S("KullanıcıHakları"), {}, false, {}},
        {S("FaturaTasarim"), S("FaturaSayfaDuzeni"), S("Fatura Sayfa Düzeni"), {}, E(entry::TSayfaDuzForm), false, {}},
        {S("FaturaTasarim"), S("FaturaTasarimi"), S("Fatura Tasarımı"), S("Fatura Tasarım"), E(entry::FaturaTasarimGoster), false, {}},
        {S("FaturaTasarim"), S("AracFaturasi"), S("Araç Faturası Tasarımı"), {}, E(entry::TFormAracFatDizayn), false, {}},
        {S("FaturaTasarim"), S("FaturaNoTanim"), S("Fatura No Tanım"), {}, E(entry::TFormFatTani), false, {}},
        {S("FormTasarimi"), S("IsEmriFormu"), S("İş Emri Formu Tasarım"), S("İşemri Form\nTasarımı"), E(entry::IEFormTasarimGoster), false, {}},
        {S("FormTasarimi"), S("IsEmriAciklama"), S("İş Emri Formu (A4) Sabit Açıklama"), {}, E(entry::TFrmIsemriAciklama), false, {}},
        {S("FormTasarimi"), S("TavBeyanname"), S("TAV Beyannamesi Tasarımı"), {}, E(entry::BeyannameTasarimGoster), false, {}},
        {S("FormTasarimi"), S("AracSiparis"), S("Araç Sipariş Formu"), {}, E(entry::TFormSipDizayn), true, {}},
        {S("FormTasarimi"), S("GarantiTalep"), S("Garanti Talep Formu Sayfa Ayarı"), {}, E(entry::GarantiFormTasarimGoster), false, {}},
        {S("FormTasarimi"), S("IsEmriAcilis"), S("İş Emri Açılış Formu Tasarımı"), {}, E(entry::IETasarimAc), false, {}},
        {S("FormTasarimi"), S("IsEmriKapanis"), S("İş Emri Kapanış Formu Tasarımı"), {}, E(entry::IETasarimAc), false, {}},
        {{}, S("IsEmriKapamaForm"), S("İşemri Kapa. Form Tasarımı"), S("İşemri Kapa. Form\nTasarımı"), E(entry::IEKapamaFormTasarimGoster), false, {}},
        // Shown, so that the list dates can be kept from the program's own windows.
        {S("Fiyatlandirma"), S("StokFiyatParametreleri"), S("Stok Fiyat Parametreleri"), {}, E(entry::FytStokSec), false, stokFiyat},
        {S("Fiyatlandirma"), S("StokFiyatlandirma"), S("Stok Fiyatlandırma"), S("Stok\nFiyatlandırma"), E(entry::TFormFytList), false, stokFiyat},
        {S("Fiyatlandirma"), S("IskontoKurallari"), S("İskonto Kuralları"), {}, E(entry::IskKuralListesi), false, stokFiyat},
        {S("Fiyatlandirma"), S("RTTGrubu"), S("RTT Grubu Birim Fiyat"), {}, E(entry::TFormFrtGrup), false, frtFiyat},
        {S("Fiyatlandirma"), S("RTTFiyatlandirma"), S("RTT Fiyatlandırma"), {}, E(entry::TFormFytListFRT), false, frtFiyat},
        {S("Fiyatlandirma"), S("BaslangicMaliyeti"), S("Başlangıç Maliyeti Olmayan Stoklara Alış Stok Fiyatını Yaz"), {}, E(entry::BaslangicMaliyetiYaz), false, stokFiyat},
        {S("Fiyatlandirma"), S("StokMaliyetiHesapla"), S("Stok Maliyeti Hesapla"), {}, E(entry::StokMaliyetiHesapla), false,
         [](const t_user& u) { return (u.stok_fiyat & 2) != 0 && harfY(u.maliyet); }},
        {S("VeriDuzenleme"), S("CariKodDegistirme"), S("Cari Kod Değiştirme"), {}, {}, false,
         [](const t_user& u) { return harfY(u.cari); }},
        {S("VeriDuzenleme"), S("SaseDegistirme"), S("Şase Değiştirme"), {}, E(entry::SaseDegistir), false,
         [](const t_user& u) { return harfY(u.diger04); }},
        {S("VeriDuzenleme"), S("SayimOncesiDokum"), S("Sayım Öncesi Döküm"), {}, E(entry::ShowQRListForm), false,
         [](const t_user& u) { return harfY(u.stok); }},
        {{}, S("StokFisleri"), S("Stok Fişleri"), S("Stok Fişleri"), E(entry::TFormStokFisBak), true, stokVeDiger06},
        {S("VeriDuzenleme"), S("HizliSayim"), S("Hızlı Sayım Girişi"), S("Hızlı Sayım Girişi"), E(entry::MikDevretAc), false, stokVeDiger06},
        {S("VeriDuzenleme"), S("BelgeStokHareketleri"), S("Belge/Stok Hareketlerini Güncelle "), {}, E(entry::ShowStokMiktarGuncelleForm), false, stokVeDiger06},
        {S("VeriDuzenleme"), S("BelgeReferansNolari"), S("Belge Referans Noları Güncelle"), {}, {}, false, yonetici},
        {S("VeriDuzenleme"), S("StokMiktariUyusmayan"), S("Stok Miktarı Depo Hareketi İle Uyuşmayan Ürünler"), {}, E(entry::ShowStkMikUyamanForm), false, {}},
        // Shown, so that a reader can be tried from the program.
        {S("VeriDuzenleme"), S("BarkodTesti"), S("Barkod Okuyucu Testi"), {}, E(entry::TBarTest), false, {}},
        {S("VeriDuzenleme"), S("FiyatDisketi"), S("Fiyat Disketinden Stokları Güncelle"), {}, E(entry::FiyatDisketiAktar), false, stokFiyat},
        {S("VeriDuzenleme"), S("StokAyParametre"), S("Stok/Ay Parametre Matrisi"), {}, E(entry::TFormStokAyPrm), false,
         [](const t_user& u) { return harfY(u.stok); }},
        {S("VeriDuzenleme"), S("StokYeniKodlari"), S("Stok Yeni Kodlarını Güncelle"), {}, E(entry::StokYeniKodlariniGuncelle), false, yonetici},
        {S("VeriDuzenleme"), S("AnagrupAta"), S("Anagrubu olmayan stoklara YP grubunu ata"), {}, E(entry::AnagrupAta), false, yonetici},
        // Writes stock and account cards from a file, and names no right of its own.
        {S("VeriDuzenleme"), S("DBFAktarim"), S("DBF ten Veri Aktarımı"), {}, E(entry::TFormFytXfer), false, yonetici},
        {S("Faydali"), S("VersionKontrol"), S("Version Kontrol Et"), {}, {}, false, {}},
        {S("Faydali"), S("KlasorAc"), S("Kalvesa Klasörünü Aç"), {}, {}, false, {}},
        {S("Faydali"), S("VeriTabaniGuncelle"), S("Veri Tabanı Güncelle"), {}, {}, false, {}},
        {S("Faydali"), S("YedekAl"), S("Yedek Al"), S("Yedek Al"), E(entry::ShowBackupForm), false, yonetici},
        {S("Faydali"), S("LogTemizle"), S("Veri Tabanı Log Dosyasını Temizle"), {}, {}, false, yonetici},
        {S("Yardim"), S("Icerik"), S("İçerik"), {}, {}, false, {}},
        {S("Yardim"), S("Hakkinda"), S("Program Hakkında"), S("Hakkında"), {}, false, {}},
    };
    return k;
}

TBakimForm::TBakimForm(SessionContext& ctx, QWidget* parent) : QMainWindow(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("BakimForm"));
    setWindowTitle(S("Kalvesa Sistem Yönetimi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    kur();
    FormCreate();
    // A target registered or removed after the window opened changes which commands are enabled,
    // without reopening the window.
    connect(&Targets(), &TargetRegistry::changed, this, Guarded(this, &TBakimForm::user_view));
    user_view();
    // The geometry is stored in base64 under the window's object name; nothing is restored when no
    // position was ever saved.
    const QByteArray yer =
        QByteArray::fromBase64(ReadSetting(S("Kalvesa"), objectName(), S("Yer"), StoreFile).toLatin1());
    if (!yer.isEmpty())
        restoreGeometry(yer);
}

void TBakimForm::closeEvent(QCloseEvent* e)
{
    // The geometry is written on every close, including a close from the exit buttons.
    WriteSetting(S("Kalvesa"), objectName(), S("Yer"), QString::fromLatin1(saveGeometry().toBase64()), StoreFile);
    QMainWindow::closeEvent(e);
}

void TBakimForm::kur()
{
    QMenuBar* bar = menuBar();
    // Menus are created before the commands, because each command's entry is added to the menu
    // found by name here.
    for (const MenuTanimi& m : menuler()) {
        QMenu* menu = bar->addMenu(S(m.baslik));
        menu->setObjectName(S(m.ad));
        menu->menuAction()->setObjectName(S(m.ad));
        m_menuler.insert(S(m.ad), menu);
    }
    auto* versiyon = bar->addAction(S("Versiyonlara Bak"));
    versiyon->setObjectName(S("VersiyonlaraBak"));
    connect(versiyon, &QAction::triggered, this, Guarded(this, &TBakimForm::VersiyonlaraBakClick));
    auto* cikis = bar->addAction(S("Programdan Çı&kış!"));
    cikis->setObjectName(S("ProgramdanCikis"));
    connect(cikis, &QAction::triggered, this, &QWidget::close); // unguarded: ui only

    auto* merkez = new QWidget(this);
    auto* lay = new QHBoxLayout(merkez);
    auto* panel = new QWidget(merkez);
    panel->setObjectName(S("PanelButonlar"));
    m_panel = panel;
    auto* grid = new QGridLayout(panel);
    int n = 0;
    for (const TBakimKomutu& k : BakimKomutlari()) {
        auto* a = new QAction(k.baslik, this);
        a->setObjectName(k.ad);
        if (!k.menu.isEmpty()) {
            // k.menu must name a menu from menuler(); value() gives null for any other name.
            m_menuler.value(k.menu)->addAction(a);
            // A hidden command still gets a menu entry, only invisible, and its action stays
            // connected.
            a->setVisible(!k.gizli);
        }
        const QString ad = k.ad;
        // The name is copied into the lambda, so the handler does not refer to the table entry.
        connect(a, &QAction::triggered, this, Guarded([this, ad] { calistir(ad); }));
        m_komutlar.insert(k.ad, a);
        if (!k.buton.isEmpty()) {
            // The window's hidden buttons are colour buttons; the panel's are common buttons.
            QAbstractButton* b = nullptr;
            // Hidden commands get colour buttons, which stay hidden and take no cell of the grid.
            if (k.gizli) {
                auto* r = new TColorButton(panel);
                r->setText(k.buton);
                b = r;
            } else {
                b = new QPushButton(k.buton, panel);
            }
            b->setObjectName(S("Btn") + k.ad);
            b->setMinimumSize(150, 54);
            b->setHidden(k.gizli);
            connect(b, &QAbstractButton::clicked, this, Guarded([this, ad] { calistir(ad); }));
            m_butonlar.insert(k.ad, b);
            if (k.gizli)
                continue; // a hidden button of the window, it takes no place on the panel
            // Two columns: the n-th visible button goes to row n/2, column n%2, so the fifth (n =
            // 4) sits at row 2, column 0.
            grid->addWidget(b, n / 2, n % 2);
            ++n;
        }
    }
    // The version and exit buttons take the next two cells after the commands.
    auto* versiyonBtn = new QPushButton(S("Versiyonlara\nBak"), panel);
    versiyonBtn->setObjectName(S("BtnVersiyonlaraBak"));
    versiyonBtn->setMinimumSize(150, 54);
    connect(versiyonBtn, &QPushButton::clicked, this, Guarded(this, &TBakimForm::VersiyonlaraBakClick));
    grid->addWidget(versiyonBtn, n / 2, n % 2);
    ++n;
    auto* cikisBtn = new QPushButton(S("&Çıkış"), panel);
    cikisBtn->setObjectName(S("BtnCikis"));
    cikisBtn->setMinimumSize(150, 54);
    connect(cikisBtn, &QPushButton::clicked, this, &QWidget::close); // unguarded: ui only
    grid->addWidget(cikisBtn, n / 2, n % 2);
    // The stretch in the row after the last used one keeps the buttons at the top of the panel.
    grid->setRowStretch(n / 2 + 1, 1);
    lay->addWidget(panel);

    auto* sag = new QVBoxLayout;
    PanelVersiyon = new QWidget(merkez);
    PanelVersiyon->setObjectName(S("PanelVersiyon"));
    auto* pv = new QVBoxLayout(PanelVersiyon);
    MemoVersiyon = new QPlainTextEdit(PanelVersiyon);
    MemoVersiyon->setObjectName(S("MemoVersiyon"));
    MemoVersiyon->setReadOnly(true);
    auto* kapat = new QPushButton(S("Kapat"), PanelVersiyon);
    kapat->setObjectName(S("BtnVersiyonKapat"));
    connect(kapat, &QPushButton::clicked, PanelVersiyon, &QWidget::hide); // unguarded: ui only
    pv->addWidget(MemoVersiyon);
    pv->addWidget(kapat, 0, Qt::AlignRight);
    PanelVersiyon->hide();
    sag->addWidget(PanelVersiyon, 1);
    sag->addStretch();
    ProgressBar1 = new QProgressBar(merkez);
    ProgressBar1->setObjectName(S("ProgressBar1"));
    ProgressBar1->hide();
    sag->addWidget(ProgressBar1);
    lay->addLayout(sag, 1);
    setCentralWidget(merkez);
    statusBar()->setObjectName(S("StatusBar1"));
    // Panel 0 the company, panel 1 the working year.
    for (const char* ad : {"PanelFirma", "PanelYil"}) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(S(ad));
        statusBar()->addWidget(panel);
    }
    resize(1040, 540);
}

void TBakimForm::FormCreate()
{
    MemoVersiyon->clear();
    QString tarih;
    // The disk and size check never stops the window.
    try {
        // The date of the last readable program file becomes the version text passed to
        // DiskKontrolu's log entries.
        for (const QString& satir : ProgramSurumleri(m_ctx, QCoreApplication::applicationFilePath(),
                                                     QCoreApplication::applicationDirPath(), tarih))
            MemoVersiyon->appendPlainText(satir);
        MemoVersiyon->appendPlainText(VeriTabaniBoyutu(m_db));
        const TDiskDurumu d = MeasureStorage(m_db);
        for (const QString& satir : DiskKontrolu(m_ctx, d, tarih))
            MemoVersiyon->appendPlainText(satir);
        // Can show a warning while the window is still being constructed.
        BakimDiskUyarisi(d, m_ctx.SunucuTamAdi);
    } catch (const DbError&) {
    }
}

void TBakimForm::showEvent(QShowEvent* e)
{
    user_view();
    // Caps Lock is set only for a show the program asks for, not for one the window system causes,
    // such as restoring from minimized.
    if (!e->spontaneous())
        SetCapsLock(true);
    // The company and year are read again on every show, so a change in the session shows up the
    // next time the window appears.
    statusBar()->findChild<QLabel*>(S("PanelFirma"))->setText(m_ctx.FirmaAdi);
    statusBar()->findChild<QLabel*>(S("PanelYil"))->setText(m_ctx.CalismaYili);
    QMainWindow::showEvent(e);
    if (!e->spontaneous())
        for (QPushButton* b : m_panel->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (b->isEnabled() && !b->isHidden()) {
                b->setFocus();
                break;
            }
}

// Menus are enabled by their own right; every action and button by the presence of its target and
// by izinli, with a tooltip that says why it is disabled.
void TBakimForm::user_view()
{
    const t_user& u = m_ctx.AktifKullanici;
    for (const MenuTanimi& m : menuler())
        m_menuler.value(S(m.ad))->setEnabled(!m.hak || m.hak(u));
    for (const TBakimKomutu& k : BakimKomutlari()) {
        // A command of a module that is not in this program stays disabled.
        const bool var = k.hedef.isEmpty() || Targets().isRegistered(k.hedef);
        const bool izin = izinli(k, u);
        QString ipucu;
        // A missing module takes precedence over a missing right in the tooltip; an enabled
        // command gets an empty tooltip.
        if (!var)
            ipucu = S("Bu modül programda yok.");
        else if (!izin)
            ipucu = NoRightText();
        if (QAction* a = m_komutlar.value(k.ad)) {
            a->setEnabled(var && izin);
            a->setToolTip(ipucu);
        }
        if (QAbstractButton* b = m_butonlar.value(k.ad)) {
            b->setEnabled(var && izin);
            b->setToolTip(ipucu);
        }
    }
}

void TBakimForm::VersiyonlaraBakClick() { PanelVersiyon->show(); }

// Cancel counts the same as No.
bool TBakimForm::evetMi(const QString& soru) { return AskYesNoCancel(soru) == MsgYes; }

// Shows only the completion text when the summary is empty.
void TBakimForm::sonucGoster(const QString& tamam, const TOnarimSonucu& sonuc)
{
    const QString ozet = sonuc.ozet();
    ShowInfo(ozet.isEmpty() ? tamam : tamam + S("\n\n") + ozet);
}

// Looked up by name; the last entry with that name wins, and an unknown name does nothing.
void TBakimForm::calistir(const QString& ad)
{
    const TBakimKomutu* k = nullptr;
    for (const TBakimKomutu& c : BakimKomutlari())
        if (c.ad == ad)
            k = &c;
    if (!k)
        return;
    // The rights are tested again here: a button is as good as its entry.
    if (!izinli(*k, m_ctx.AktifKullanici)) {
        ShowWarning(NoRightText());
        return;
    }
    if (k->hedef.isEmpty()) {
        yerel(ad);
        return;
    }
    OpenRequest r;
    r.target = k->hedef;
    r.ctx = &m_ctx;
    r.owner = this;
    // Both work order forms use the same target; mode 1 opens the opening form's design and mode 2
    // the closing form's.
    if (ad == QLatin1String("IsEmriAcilis"))
        r.mode = 1;
    else if (ad == QLatin1String("IsEmriKapanis"))
        r.mode = 2;
    Guard([&] {
        // A routine is preferred over a form for the same target; when neither is registered,
        // nothing happens.
        if (const RoutineOpener ac = Targets().routine(k->hedef)) {
            ac(r);
        } else if (const FormFactory yap = Targets().form(k->hedef)) {
            if (QWidget* w = yap(r)) {
                // The form is shown without blocking and deletes itself when closed.
                w->setAttribute(Qt::WA_DeleteOnClose);
                w->show();
                w->raise();
            }
        }
    });
}

// Dispatches by command name; a name not listed here does nothing.
void TBakimForm::yerel(const QString& ad)
{
    if (ad == QLatin1String("FirmaBilgileri")) {
        Guard([&] {
            TEczBilgiForm f(m_ctx, this);
            RunModal(f);
        });
    } else if (ad == QLatin1String("Parametreler")) {
        Guard([&] {
            TFormParam f(m_ctx, this);
            RunModal(f);
        });
    } else if (ad == QLatin1String("CariKodDegistirme")) {
        Guard([&] {
            TFormCarKDegis f(m_ctx, this);
            RunModal(f);
        });
    } else if (ad == QLatin1String("BelgeReferansNolari")) {
        if (!evetMi(S("Belge Referans Noları Güncellensin mi?")))
            return;
        std::optional<TOnarimSonucu> s;
        // A database failure during the run becomes a refusal saying nothing changed. The result
        // is shown only when the guard succeeded and the run was not cancelled; OnarimIlerlemeyle
        // has already told the user about a cancellation.
        if (Guard([&] {
                try {
                    s = OnarimIlerlemeyle(this, S("Belge Referans Noları Güncelleniyor..."), m_db,
                                          [&](const Db& own, IsIzleyici&) { return BelgeReferansNolariGuncelle(m_ctx, own); });
                } catch (const DbError& e) {
                    throw IslemReddi(OnarimHataMetni(e));
                }
            }) &&
            s)
            sonucGoster(S("Güncelleme Tamamlandı."), *s);
    } else if (ad == QLatin1String("LogTemizle")) {
        // A server database manages its own write-ahead log, so only the explanatory text is shown
        // and nothing is changed.
        if (m_db.backend() != Backend::SQLite) {
            ShowInfo(LogTemizlemeMetni(m_db));
            return;
        }
        ShowWarning(S("Dikkat : Log Temizleme İşlemini Başlatmadan Önce Mutlaka Veri Tabanınızın Yedeğini Alınız.\n"
                      "Diğer Kullanıcıların Kalvesa ve Muhasebe Programlarını Kullanmadığından emin olunuz.!"));
        if (!AskYesNo(S("İşleme Devam Etmek İstiyor musunuz?")))
            return;
        Guard([&] {
            // The file name in the message comes from the profile's database path, and the size is
            // the one measured after the truncation.
            const qint64 kb = GunlukDosyasiniTemizle(m_db);
            ShowInfo(QFileInfo(m_db.profile().filePath).fileName() + S("-wal dosyasını temizleme işlemi tamamlanmıştır."));
            ShowInfo(S("LOG Dosyasının şimdiki boyutu = %1 KB").arg(FormatMoney(double(kb), S(",0"))));
        });
    } else if (ad == QLatin1String("KullaniciHaklari")) {
        // User rights are edited in a separate program, not in this window.
        StartSeparateProgram(m_ctx, S("sifre.exe"));
    } else if (ad == QLatin1String("VersionKontrol")) {
        StartOutsideProgram(S("GuncelTornaly.exe"));
    } else if (ad == QLatin1String("VeriTabaniGuncelle")) {
        StartOutsideProgram(S("Pelinorkav.exe"));
    } else if (ad == QLatin1String("KlasorAc")) {
        OpenDocument(QCoreApplication::applicationDirPath());
    } else if (ad == QLatin1String("Icerik")) {
        YardimBolumunuAc(QString());
    } else if (ad == QLatin1String("Hakkinda")) {
        ShowAboutBox(this);
    }
}

// The window deletes itself when closed, so the caller does not own the returned pointer once it
// is shown.
TBakimForm* BakimFormAc(SessionContext& ctx, QWidget* owner) { return new TBakimForm(ctx, owner); }

} // namespace tornaly
