/*
 * Builds the report menu dialog: a fixed tree of report groups whose leaf nodes are matched, by
 * their text, against the entries of ReportRegistry. A double-click on a leaf goes through
 * RunReportEntry, which checks the SMS right, then for a registered entry, then that its tables
 * exist in Database1. Each failed check ends with an info box and a false result; otherwise a copy
 * of the entry runs with a ReportMenuEnv. The form owns a TDatM made in its constructor, which
 * RunReportEntry borrows when the menu it is given is a TFormListe; otherwise it makes one for
 * that run only. The MARKA setting is read on the first show and written back by the destructor
 * only after that read.
 */
#include "reports/menu/listem.h"
#include "guard/FormGuard.h"

#include "context/SessionContext.h"
#include "controls/Arayuz.h"
#include "dm/DatMLis.h"
#include "reports/criteria/Kosullar.h"
#include "messages/Messages.h"
#include "settings/Settings.h"
#include "util/FormHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
// Settings file, section and key of the Marka value: read on the first show and written when the
// form is destroyed.
const QString kSettingsFile = QStringLiteral("KALVESA");
const QString kSection = QStringLiteral("STARTUP");
const QString kMarka = QStringLiteral("MARKA");
} // namespace

// A function-local static, built on the first call and shared by every menu form afterwards. The
// constructor stores each group's int in its node's Qt::UserRole data.
const QList<ReportMenuGroup>& ReportMenuTree()
{
    // Each group lists its reports of the stored menu first, then the reports
    // the menu knows by text that the stored menu had no node for.
    static const QList<ReportMenuGroup> tree{
        {QStringLiteral("Servis Raporları"), 1,
         {QStringLiteral("İş Emirleri Listesi"), QStringLiteral("Servis İşemri Faturaları"),
          QStringLiteral("Servisteki Araçlar Listesi"), QStringLiteral("Araçların Serviste Kalış Süreleri"),
          QStringLiteral("Hasar Listeleri"), QStringLiteral("Araç Sigorta Raporu"),
          QStringLiteral("Servis Rapor (Tarihe Göre)"), QStringLiteral("Satış Fat.Banko-İşemri"),
          QStringLiteral("Tahmini Geliş Zamanı/Ortalama Bakım Km"),
          QStringLiteral("Servise Gelen/Gelmeyen Araçlar"), QStringLiteral("Müşteri Bağlılık (Retention Rate) Raporu"),
          QStringLiteral("Garanti Talep Raporu"), QStringLiteral("Servis Rapor (Garanti)"),
          QStringLiteral("Servis Anket Raporu"), QStringLiteral("Müşteri Şikayetleri Raporu"),
          QStringLiteral("Personel - Tamir Listesi"), QStringLiteral("Yapılan İşçilikler Listesi"),
          QStringLiteral("Genel Servis Listeleri"), QStringLiteral("İşemri Dağılım Raporu"),
          QStringLiteral("Şaseye Göre Araç Girişleri"), QStringLiteral("Model Bazında Araç Girişleri")}},
        {QStringLiteral("Yedek Parça Raporları"), 2,
         {QStringLiteral("Yedek Parça Tüketim"), QStringLiteral("Yedek Parça Alış Faturaları Listesi"),
          QStringLiteral("Yedek Parça Stok Hareketleri"), QStringLiteral("Yedek Parça Stok Bilgileri"),
          QStringLiteral("En Çok Kullanılan Yedek Parçalar"), QStringLiteral("Bekleyen Parça (Backorder) Listesi"),
          QStringLiteral("Parça Bekleyen İşemirleri"), QStringLiteral("Maliyet Analiz"),
          QStringLiteral("Envanter Raporu"), QStringLiteral("Banko Satış Maliyet"),
          QStringLiteral("Verilen Siparişler Listesi"), QStringLiteral("Alınan Siparişler Listesi"),
          QStringLiteral("Çekirdek (Core) Stok")}},
        {QStringLiteral("Finans Raporları"), 3,
         {QStringLiteral("Cari Hesap Listesi"), QStringLiteral("Cari Hareketler Listesi"),
          QStringLiteral("Borç Kapama Rapor"), QStringLiteral("Kasa Raporu"), QStringLiteral("Kasa Ekstresi"),
          QStringLiteral("Kasa Fişleri Raporu"), QStringLiteral("Çek Senet Kartları Listesi"),
          QStringLiteral("Çek Senet Bordroları Listesi"), QStringLiteral("Banka Hareketleri Listesi"),
          QStringLiteral("Gelir-Gider Tablosu"), QStringLiteral("Ayrıntılı Finansal Rapor"),
          QStringLiteral("KDV Raporu"), QStringLiteral("BA-BS Formu"),
          QStringLiteral("Araç Alış Faturaları Listesi"), QStringLiteral("Araç Satış Fat.List/S.M.M. Raporu")}},
        {QStringLiteral("Personel Listesi"), 7,
         {QStringLiteral("Personel Bilgileri"), QStringLiteral("Günlük Çalışma Kontrol Listesi"),
          QStringLiteral("PDKS Dosya Bilgileri"), QStringLiteral("PDKS Aylık Personel Verimliliği"),
          QStringLiteral("Araç Satış Personeli Performansı")}},
        {QStringLiteral("Genel Değerlendirme Raporları"), 5,
         {QStringLiteral("Aylık Y.P. Fatura Toplamları"), QStringLiteral("Aylık İşemri Yoğunluğu"),
          QStringLiteral("Aylık Servis - Yedek Parça Raporu"), QStringLiteral("Aylık İşemri Çalışma Yoğunluğu"),
          QStringLiteral("Alınan Araç Siparişleri Listesi"), QStringLiteral("Araç Stok Listesi"),
          QStringLiteral("Araç Alış Raporu"), QStringLiteral("Araç Satış Raporu"),
          QStringLiteral("Müşteri Bilgileri"), QStringLiteral("Potansiyel Müşteri Bilgileri"),
          QStringLiteral("Yeni Müşteri Listesi"), QStringLiteral("Satış Telefon Raporları"), SmsNodeText,
          QStringLiteral("Quick Report"), QStringLiteral("Report Builder")}},
    };
    return tree;
}

// Also serves as the tool tip of a node without an entry, so the hover text and the message shown
// on a double-click read the same.
QString RaporHazirDegilMesaji(const QString& text)
{
    return QStringLiteral("\"%1\" henüz kullanıma hazır değil.").arg(text);
}

QString RaporTablolariYokMesaji(const QString& text)
{
    return QStringLiteral("\"%1\" için gereken tablolar bu veritabanında yok; rapor henüz kullanılamaz.").arg(text);
}

// The checks run in a fixed order, and each failure stops with one info box. For example, the SMS
// text with diger12 "H" or empty gets NoRightText even when an entry is registered, and the
// registry is never consulted.
bool RunReportEntry(SessionContext& ctx, QWidget* menu, const QString& text)
{
    if (text == SmsNodeText && ctx.AktifKullanici.diger12 != QLatin1String("E")) {
        ShowInfo(NoRightText());
        return false;
    }
    const ReportEntry* entry = ReportRegistry::find(text);
    if (!entry) {
        ShowInfo(RaporHazirDegilMesaji(text));
        return false;
    }
    const Db& db = ctx.Database1;
    // An empty table list skips the loop, so such an entry runs even without a valid database.
    // With a non-empty list, an invalid database fails on the first table.
    for (const QString& table : ReportRegistry::tables(text))
        if (!db.isValid() || !db.dialect().tableExists(db, table)) {
            ShowInfo(RaporTablolariYokMesaji(text));
            return false;
        }
    // The menu's data module, or one of its own for a caller without the menu.
    auto* form = qobject_cast<TFormListe*>(menu);
    // Holds a data module made for this run alone; it is destroyed when this function returns,
    // after the entry has finished.
    std::unique_ptr<TDatM> own;
    TDatM* datm = form ? form->DatM.get() : nullptr;
    if (!datm) {
        own = std::make_unique<TDatM>(ctx);
        // DatMCreate is called only with a valid database, so a session without one still gets a
        // data module object to pass on.
        if (db.isValid())
            own->DatMCreate();
        datm = own.get();
    }
    // The account groups this user may not see leave every list of the run.
    OturumGizliGruplari() = KullaniciGizliGruplari(db, ctx.AktifKullanici.login);
    ReportMenuEnv env{&ctx, menu, datm};
    // A copy: an entry may register or remove entries while it runs.
    ReportEntry run = *entry;
    run(env);
    return true;
}

TFormListe::TFormListe(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    // Each opening of the menu starts a fresh data module: the company record may have changed.
    DatM = std::make_unique<TDatM>(ctx);
    // The same rule as in RunReportEntry: without a valid database the data module exists but
    // DatMCreate is not called.
    if (ctx.Database1.isValid())
        DatM->DatMCreate();
    setObjectName(QStringLiteral("FormListe"));
    setWindowTitle(QStringLiteral("Listeler  (Versiyon 7.0 - 20.07.2009) "));
    resize(480, 620);
    auto* top = new QVBoxLayout(this);
    tvListe = new QTreeWidget(this);
    tvListe->setObjectName(QStringLiteral("tvListe"));
    tvListe->header()->hide();
    tvListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvListe->setMouseTracking(true);
    tvListe->setCursor(Qt::PointingHandCursor);
    tvListe->setExpandsOnDoubleClick(true);
    QFont f = tvListe->font();
    f.setBold(true);
    tvListe->setFont(f);
    // Groups follow ReportMenuTree's order. Report nodes carry 0 in Qt::UserRole, and every group
    // starts collapsed.
    for (const ReportMenuGroup& g : ReportMenuTree()) {
        auto* group = new QTreeWidgetItem(tvListe, QStringList{g.text});
        group->setData(0, Qt::UserRole, g.image);
        for (const QString& r : g.reports) {
            auto* item = new QTreeWidgetItem(group, QStringList{r});
            item->setData(0, Qt::UserRole, 0);
        }
        group->setExpanded(false);
    }
    top->addWidget(tvListe, 1);
    auto* bottom = new QHBoxLayout;
    bbtnKapat = new QPushButton(QStringLiteral("&ÇIKIŞ"), this);
    bbtnKapat->setObjectName(QStringLiteral("bbtnKapat"));
    bottom->addStretch();
    bottom->addWidget(bbtnKapat);
    top->addLayout(bottom);
    // Sets the tool tips before the first show. showEvent repeats this so that entries registered
    // or removed later show up.
    refreshNodes();
    connect(tvListe, &QTreeWidget::itemDoubleClicked, this, Guarded(this, &TFormListe::tvListeDblClick));
    // Enter on a report's node opens it as a double click does.
    EnterIleCiftTikla(tvListe);
    connect(bbtnKapat, &QPushButton::clicked, this, Guarded(this, &TFormListe::bbtnKapatClick));
}

TFormListe::~TFormListe()
{
    // Writes only when m_loaded is set, so a form that was never shown does not overwrite the
    // stored MARKA with its empty Marka.
    if (m_loaded)
        WriteSetting(kSettingsFile, kSection, kMarka, Marka, StoreFile);
}

void TFormListe::refreshNodes()
{
    // Every node stays enabled: one that has no report yet answers its double-click with a message.
    for (int g = 0; g < tvListe->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tvListe->topLevelItem(g);
        for (int r = 0; r < group->childCount(); ++r) {
            QTreeWidgetItem* item = group->child(r);
            // Only the tool tip depends on the registry. A registered node gets an empty tool tip,
            // which clears a message left by an earlier refresh.
            const bool present = ReportRegistry::find(item->text(0)) != nullptr;
            item->setDisabled(false);
            item->setToolTip(0, present ? QString() : RaporHazirDegilMesaji(item->text(0)));
        }
    }
}

void TFormListe::showEvent(QShowEvent* e)
{
    refreshNodes();
    // Read on the first show only, so a Marka changed while the form lives survives a hide and a
    // later show.
    if (!m_loaded)
        Marka = ReadSetting(kSettingsFile, kSection, kMarka, StoreFile);
    m_loaded = true;
    // Requested on every show, not just the first, so each reopening asks for Caps Lock again.
    SetCapsLock(true);
    QDialog::showEvent(e);
    // The menu opens in the middle of the screen, wherever its owner stands.
    if (QScreen* s = screen()) {
        // frameGeometry includes the window frame, so the whole window, not just its client area,
        // is centred on the available area.
        QRect g = frameGeometry();
        g.moveCenter(s->availableGeometry().center());
        move(g.topLeft());
    }
}

void TFormListe::tvListeDblClick()
{
    // Works from the current item rather than a clicked one, so any caller that sets the current
    // item and calls this slot gets the same dispatch.
    QTreeWidgetItem* item = tvListe->currentItem();
    // A group node only opens or closes.
    if (!item || !item->parent())
        return;
    // The bool result is dropped: on failure RunReportEntry has already shown its message.
    Guard([&] { RunReportEntry(m_ctx, this, item->text(0)); });
}

void TFormListe::bbtnKapatClick()
{
    close();
}

TFormListe* ListeVeRaporlarGoster(SessionContext& ctx, QWidget* mainWindow)
{
    auto* f = new TFormListe(ctx, mainWindow);
    // Closing the form, as the exit button does, deletes it and so runs the destructor that saves
    // MARKA. The returned pointer is valid only until then.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setModal(false);
    f->show();
    return f;
}

} // namespace tornaly::reports
