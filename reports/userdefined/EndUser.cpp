/*
 * Implements the windows for user-defined SQL reports: a workshop window whose launch button opens
 * an explorer of report folders, a report editor and a data dictionary editor. KullaniciRaporAc
 * keeps one workshop and presses its launch button. The workshop caches the explorer, which opens
 * editors and the dictionary as modal children and rebuilds its tree when they close. A report's
 * statement runs on a worker thread through ArkadaCalistir, while a nested event loop keeps the
 * window responsive. During a run, m_iptal points at that run's SorguIptal: cancel commands signal
 * it, and other commands are dropped.
 */
#include "reports/userdefined/EndUser.h"
#include "controls/KolonUzunlugu.h"

#include "controls/Siralama.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/MoneyFormat.h"
#include "report/RaporCikti.h"
#include "report/ReportDesigner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace tornaly::reports {

namespace {

// Item data roles in the explorer tree. kRolRapor is set only on report items. kRolKlasor is set
// on folder items and also on report items, where it holds the containing folder, so seciliKlasor
// works whether a folder or a report is selected.
constexpr int kRolRapor = Qt::UserRole + 1;
constexpr int kRolKlasor = Qt::UserRole + 2;

// autoDefault is turned off so that pressing Enter in a dialog does not press whichever of these
// buttons has focus.
QPushButton* rbDugme(QWidget* parent, QLayout* lay, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    b->setAutoDefault(false);
    lay->addWidget(b);
    return b;
}

// Formats a result cell for display. Doubles use the money format and dates or date-times show as
// dd.MM.yyyy. Everything else, integers included, goes through toString.
QString hucreMetni(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        return report::FormatValue(v, MoneyDisplayFormat());
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return report::FormatValue(v, QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

} // namespace

// Runs RbRaporVerisi on a new thread and waits in a nested QEventLoop, so clicks and Esc still
// reach the window and can signal iptal. The lambda captures locals by reference; this holds
// because the function does not return until wait() has joined the thread. An exception thrown on
// the worker is carried back through an exception_ptr and rethrown here on the caller's thread.
KullaniciSorguSonucu ArkadaCalistir(const Db& db, const RbRapor& r, SorguIptal& iptal)
{
    KullaniciSorguSonucu sonuc;
    std::exception_ptr hata;
    QThread* is = QThread::create([&] {
        try {
            sonuc = RbRaporVerisi(db, r, &iptal);
        } catch (...) {
            hata = std::current_exception();
        }
    });
    QEventLoop bekle;
    QObject::connect(is, &QThread::finished, &bekle, &QEventLoop::quit); // unguarded: ui only
    is->start();
    // No write is open here: the statement reads on its own connection.
    if (!is->isFinished())
        bekle.exec();
    // wait() makes sure the thread has fully stopped before it is deleted and before sonuc is
    // read.
    is->wait();
    delete is;
    if (hata)
        std::rethrow_exception(hata);
    return sonuc;
}

// ---------------------------------------------------------------------------
// One report.

TKullaniciRaporDuzen::TKullaniciRaporDuzen(SessionContext& ctx, const RbRapor& rapor, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_rapor(rapor)
{
    setObjectName(QStringLiteral("FormKullaniciRapor"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Rapor"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurSorgu(), 1);
    lay->addWidget(kurDugmeler());
    resize(1000, 680);
}

QWidget* TKullaniciRaporDuzen::kurSorgu()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Rapor Adı"), w));
    EdAd = new QLineEdit(m_rapor.ad, w);
    EdAd->setObjectName(QStringLiteral("EdAd"));
    EdAd->setMaxLength(60);
    ust->addWidget(EdAd, 1);
    ust->addWidget(new QLabel(QStringLiteral("En Çok Satır"), w));
    SESinir = new QSpinBox(w);
    SESinir->setObjectName(QStringLiteral("SESinir"));
    SESinir->setRange(1, 1000000);
    SESinir->setGroupSeparatorShown(true);
    // QSpinBox clamps to the range set above, so a stored limit of 0 shows, and is saved back, as
    // 1.
    SESinir->setValue(m_rapor.satirSiniri);
    ust->addWidget(SESinir);
    lay->addLayout(ust);

    auto* bol = new QSplitter(Qt::Horizontal, w);
    MemoSql = new QPlainTextEdit(m_rapor.sorgu, bol);
    MemoSql->setObjectName(QStringLiteral("MemoSql"));
    // The statement is kept in the report's template, which holds any length.
    KolonaSigdir(MemoSql, m_ctx.Database1, QStringLiteral("RB_ITEM"), QStringLiteral("TEMPLATE"));
    MemoSql->setPlaceholderText(QStringLiteral("SELECT ... FROM ..."));
    MemoSql->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    ListTablolar = new QListWidget(bol);
    ListTablolar->setObjectName(QStringLiteral("ListTablolar"));
    ListTablolar->setToolTip(QStringLiteral("Veri sözlüğünün tabloları: çift tıklayınca sorguya eklenir."));
    // A table with an alias is listed as "alias (name)", for example "A (T1)". Qt::UserRole keeps
    // only the bare name, so a double-click inserts "T1" and not the caption.
    for (const RbTablo& t : RbTablolar(m_ctx.Database1)) {
        auto* it = new QListWidgetItem(t.takmaAd.isEmpty() ? t.ad : QStringLiteral("%1 (%2)").arg(t.takmaAd, t.ad),
                                       ListTablolar);
        it->setData(Qt::UserRole, t.ad);
    }
    connect(ListTablolar, &QListWidget::itemDoubleClicked, this, Guarded([this](QListWidgetItem* it) {
        MemoSql->insertPlainText(it->data(Qt::UserRole).toString());
    }));
    bol->setStretchFactor(0, 4);
    bol->setStretchFactor(1, 1);
    lay->addWidget(bol, 2);

    // The grid starts with no rows or columns; sonucGoster sizes it from each result.
    Grid = new QTableWidget(0, 0, w);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralanabilirYap(Grid);
    // A run's result, not a part of the report.
    kayittanBagimsiz(Grid);
    lay->addWidget(Grid, 3);
    LblDurum = new QLabel(w);
    LblDurum->setObjectName(QStringLiteral("LblDurum"));
    lay->addWidget(LblDurum);
    return w;
}

QWidget* TKullaniciRaporDuzen::kurDugmeler()
{
    auto* w = new QWidget(this);
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    BtnCalistir = rbDugme(w, lay, "BtnCalistir", QStringLiteral("Sorguyu Çalıştır"));
    BtnIptal = rbDugme(w, lay, "BtnIptal", QStringLiteral("İptal"));
    // The cancel button starts disabled; komutlariAyarla enables it only while a run is going.
    BtnIptal->setEnabled(false);
    BtnTasarla = rbDugme(w, lay, "BtnTasarla", QStringLiteral("Tasarla"));
    BtnOnizleme = rbDugme(w, lay, "BtnOnizleme", QStringLiteral("Önizleme"));
    BtnSakla = rbDugme(w, lay, "BtnSakla", QStringLiteral("Sakla"));
    lay->addStretch(1);
    BtnKapat = rbDugme(w, lay, "BtnKapat", QStringLiteral("Kapat"));
    connect(BtnCalistir, &QPushButton::clicked, this, Guarded(this, &TKullaniciRaporDuzen::BtnCalistirClick));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded(this, &TKullaniciRaporDuzen::BtnIptalClick));
    connect(BtnTasarla, &QPushButton::clicked, this, Guarded(this, &TKullaniciRaporDuzen::BtnTasarlaClick));
    connect(BtnOnizleme, &QPushButton::clicked, this, Guarded(this, &TKullaniciRaporDuzen::BtnOnizlemeClick));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TKullaniciRaporDuzen::BtnSaklaClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    return w;
}

// Copies the on-screen fields into m_rapor. Only the name is trimmed; the statement is kept
// exactly as typed. Running and saving both call this first, so each uses what the user sees.
void TKullaniciRaporDuzen::formdanAl()
{
    m_rapor.ad = EdAd->text().trimmed();
    m_rapor.sorgu = MemoSql->toPlainText();
    m_rapor.satirSiniri = SESinir->value();
}

void TKullaniciRaporDuzen::komutlariAyarla(bool calisiyor)
{
    // Every other command button is set opposite to the cancel button, so exactly one of the two
    // groups is usable at a time.
    for (QPushButton* b : {BtnCalistir, BtnTasarla, BtnOnizleme, BtnSakla, BtnKapat})
        b->setEnabled(!calisiyor);
    BtnIptal->setEnabled(calisiyor);
}

// While a run is going, a close request cancels the run and answers false without asking
// KartDiyalogu.
bool TKullaniciRaporDuzen::kapanisSorusu()
{
    if (m_iptal) {
        m_iptal->iptal();
        return false;
    }
    return KartDiyalogu::kapanisSorusu();
}

void TKullaniciRaporDuzen::calistir()
{
    // A command that reached the window while a run was going (a key, a
    // queued click) waits for nothing: it is dropped.
    if (m_iptal)
        return;
    // The form is read and the statement checked before m_iptal is set, so if
    // KullaniciSorguDenetle throws, the window is still idle.
    formdanAl();
    KullaniciSorguDenetle(m_rapor.sorgu);
    SorguIptal iptal;
    // The hook receives the token before the run starts.
    if (m_kanca)
        m_kanca(iptal);
    m_iptal = &iptal;
    komutlariAyarla(true);
    LblDurum->setText(QStringLiteral("Sorgu çalışıyor..."));
    // Geri's destructor clears m_iptal and re-enables the buttons on every exit, whether normal or
    // by exception. It is declared after iptal, so it is destroyed first: m_iptal is cleared
    // before the token it points to goes out of scope.
    struct Geri {
        TKullaniciRaporDuzen* f;
        ~Geri()
        {
            f->m_iptal = nullptr;
            f->komutlariAyarla(false);
        }
    } geri{this};
    try {
        m_sonuc = ArkadaCalistir(m_ctx.Database1, m_rapor, iptal);
    } catch (const IslemReddi& e) {
        m_sonuc = {};
        sonucGoster();
        LblDurum->setText(e.text());
        throw;
    }
    sonucGoster();
}

void TKullaniciRaporDuzen::sonucGoster()
{
    SiralamayiBirak(Grid);
    Grid->clear();
    // The column count comes from the field names, while the inner loop uses
    // satirlar.kolonSayisi().
    Grid->setColumnCount(int(m_sonuc.alanlar.size()));
    Grid->setHorizontalHeaderLabels(m_sonuc.alanlar);
    Grid->setRowCount(int(m_sonuc.satirlar.size()));
    for (int r = 0; r < m_sonuc.satirlar.size(); ++r)
        for (int c = 0; c < m_sonuc.satirlar.kolonSayisi(); ++c)
        {
            const QVariant v = m_sonuc.satirlar.deger(r, c);
            auto* it = new QTableWidgetItem(hucreMetni(v));
            // Numbers read from the right, as in every list.
            const int tur = v.typeId();
            if (tur == QMetaType::Double || tur == QMetaType::LongLong || tur == QMetaType::Int)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(r, c, it);
        }
    Grid->resizeColumnsToContents();
    // When kesildi is set, the status line reports that the list was cut and gives the row count,
    // so a truncated result can be told apart from a complete one.
    LblDurum->setText(m_sonuc.kesildi ? QStringLiteral("İlk %1 satır gösteriliyor; liste kesildi.")
                                            .arg(m_sonuc.satirlar.size())
                                      : QStringLiteral("%1 satır").arg(m_sonuc.satirlar.size()));
}

void TKullaniciRaporDuzen::BtnCalistirClick() { calistir(); }

// Only signals the token. The run ends when the worker stops, and calistir then restores the
// buttons.
void TKullaniciRaporDuzen::BtnIptalClick()
{
    if (m_iptal)
        m_iptal->iptal();
}

void TKullaniciRaporDuzen::BtnSaklaClick()
{
    // Saving is dropped during a run, like the other commands.
    if (m_iptal)
        return;
    formdanAl();
    RbRaporSakla(m_ctx.Database1, m_rapor);
    kaydedildi();
    LblDurum->setText(QStringLiteral("Rapor saklandı."));
}

void TKullaniciRaporDuzen::BtnTasarlaClick()
{
    if (m_iptal)
        return;
    // The designer keeps its layout with the saved report.
    BtnSaklaClick();
    // The design owner is looked up by m_rapor.id after the save, so a new report has a stored
    // record to attach the design to.
    report::TRaporTasarim f(m_ctx.Database1, RbTasarimSahibi(m_ctx.Database1, m_rapor.id), this);
    f.setObjectName(QStringLiteral("ppDesigner1"));
    f.setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Rapor"));
    f.setWindowState(Qt::WindowMaximized);
    RunModal(f);
    // Only the design is read back from the database, so unsaved edits to the other on-screen
    // fields are kept.
    m_rapor.tasarim = RbRaporOku(m_ctx.Database1, m_rapor.id).tasarim;
}

void TKullaniciRaporDuzen::BtnOnizlemeClick()
{
    if (m_iptal)
        return;
    // The preview always uses a fresh run of the current screen contents. If the run throws, no
    // preview is shown.
    calistir();
    report::Report r = RbRaporBaski(m_rapor, m_sonuc);
    report::RaporCikti(m_ctx.Database1, r, {}, report::OutputPreview);
}

// ---------------------------------------------------------------------------
// The explorer.

TRaporGezgini::TRaporGezgini(SessionContext& ctx, bool veriAyarlari, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_veriAyarlari(veriAyarlari)
{
    setObjectName(QStringLiteral("ppReportExplorer1"));
    setWindowTitle(QStringLiteral("Report Explorer"));
    auto* lay = new QVBoxLayout(this);
    Agac = new QTreeWidget(this);
    Agac->setObjectName(QStringLiteral("Agac"));
    Agac->setHeaderLabels({QStringLiteral("Rapor"), QStringLiteral("Değişiklik")});
    Agac->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lay->addWidget(Agac, 1);
    auto* alt = new QHBoxLayout;
    BtnYeniKlasor = rbDugme(this, alt, "BtnYeniKlasor", QStringLiteral("Yeni Klasör"));
    BtnYeniRapor = rbDugme(this, alt, "BtnYeniRapor", QStringLiteral("Yeni Rapor"));
    BtnAc = rbDugme(this, alt, "BtnAc", QStringLiteral("Aç"));
    BtnOnizleme = rbDugme(this, alt, "BtnOnizleme", QStringLiteral("Önizleme"));
    BtnSil = rbDugme(this, alt, "BtnSil", QStringLiteral("Sil"));
    BtnSozluk = rbDugme(this, alt, "BtnSozluk", QStringLiteral("Veri Sözlüğü"));
    alt->addStretch(1);
    BtnKapat = rbDugme(this, alt, "BtnKapat", QStringLiteral("Kapat"));
    lay->addLayout(alt);
    connect(BtnYeniKlasor, &QPushButton::clicked, this, Guarded(this, &TRaporGezgini::BtnYeniKlasorClick));
    connect(BtnYeniRapor, &QPushButton::clicked, this, Guarded(this, &TRaporGezgini::BtnYeniRaporClick));
    connect(BtnAc, &QPushButton::clicked, this, Guarded(this, &TRaporGezgini::BtnAcClick));
    connect(BtnOnizleme, &QPushButton::clicked, this, Guarded(this, &TRaporGezgini::BtnOnizlemeClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TRaporGezgini::BtnSilClick));
    connect(BtnSozluk, &QPushButton::clicked, this, Guarded(this, &TRaporGezgini::BtnSozlukClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // A double-click on a folder does nothing, because folders carry no report id and seciliRapor
    // returns 0 for them.
    connect(Agac, &QTreeWidget::itemDoubleClicked, this, Guarded([this] {
        if (seciliRapor() > 0)
            BtnAcClick();
    }));
    yenile();
    resize(640, 480);
}

// Rebuilds the tree in two passes. The first pass creates one item per folder, keyed by id. The
// second pass attaches each folder to its parent and adds its reports, so a child listed before
// its parent still lands in the right place. Example: folders {id 2, ust 1} and {id 1, ust 0}: 1
// becomes top-level and 2 goes under it. A folder whose parent is not found, or is itself, becomes
// top-level.
void TRaporGezgini::yenile()
{
    Agac->clear();
    QHash<int, QTreeWidgetItem*> klasorler;
    const QList<RbKlasor> liste = RbKlasorler(m_ctx.Database1);
    for (const RbKlasor& k : liste) {
        auto* it = new QTreeWidgetItem({k.ad});
        it->setData(0, kRolKlasor, k.id);
        it->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        klasorler.insert(k.id, it);
    }
    for (const RbKlasor& k : liste) {
        QTreeWidgetItem* ust = klasorler.value(k.ust);
        if (ust && ust != klasorler.value(k.id))
            ust->addChild(klasorler.value(k.id));
        else
            Agac->addTopLevelItem(klasorler.value(k.id));
        for (const RbRapor& r : RbRaporlar(m_ctx.Database1, k.id)) {
            auto* it = new QTreeWidgetItem(klasorler.value(k.id), {r.ad});
            it->setData(0, kRolRapor, r.id);
            it->setData(0, kRolKlasor, k.id);
            it->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        }
    }
    Agac->expandAll();
}

int TRaporGezgini::seciliRapor() const
{
    const QTreeWidgetItem* it = Agac->currentItem();
    // Returns 0 when nothing is selected or when the item is a folder.
    return it ? it->data(0, kRolRapor).toInt() : 0;
}

int TRaporGezgini::seciliKlasor() const
{
    const QTreeWidgetItem* it = Agac->currentItem();
    return it ? it->data(0, kRolKlasor).toInt() : 0;
}

// Selects the first item whose column-0 text equals raporAdi anywhere in the tree; folder names
// can match too. Returns false when nothing matches.
bool TRaporGezgini::sec(const QString& raporAdi)
{
    const QList<QTreeWidgetItem*> bulunan = Agac->findItems(raporAdi, Qt::MatchExactly | Qt::MatchRecursive);
    if (bulunan.isEmpty())
        return false;
    Agac->setCurrentItem(bulunan.first());
    return true;
}

void TRaporGezgini::BtnYeniKlasorClick()
{
    // A cancelled prompt returns nullopt and adds nothing. Otherwise the folder is created under
    // the selected folder, or under the selected report's folder; with no selection, 0 is passed.
    const std::optional<QString> ad = Messages().askText(QStringLiteral("Yeni Klasör"), QStringLiteral("Klasör adı"), {});
    if (!ad)
        return;
    RbKlasorEkle(m_ctx.Database1, *ad, seciliKlasor());
    yenile();
}

void TRaporGezgini::BtnYeniRaporClick()
{
    RbRapor r;
    // With no selection, the new report goes into folder 1.
    r.klasor = seciliKlasor() > 0 ? seciliKlasor() : 1;
    TKullaniciRaporDuzen f(m_ctx, r, this);
    RunModal(f);
    yenile();
}

void TRaporGezgini::BtnAcClick()
{
    const int id = seciliRapor();
    // Opening with no report selected is refused with an informational message. Deleting, by
    // contrast, returns silently.
    if (id <= 0)
        throw IslemReddi(QStringLiteral("Bir rapor seçiniz."), MsgIcon::Information);
    TKullaniciRaporDuzen f(m_ctx, RbRaporOku(m_ctx.Database1, id), this);
    RunModal(f);
    yenile();
}

// Esc and the Kapat button go through reject. During a preview run they cancel the run and leave
// the window open.
void TRaporGezgini::reject()
{
    if (m_iptal) {
        m_iptal->iptal();
        return;
    }
    QDialog::reject();
}

// The close box is handled the same way: the event is ignored so the window stays open while the
// run stops.
void TRaporGezgini::closeEvent(QCloseEvent* e)
{
    if (m_iptal) {
        m_iptal->iptal();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TRaporGezgini::BtnOnizlemeClick()
{
    // A command that reached the window while a preview was running is
    // dropped: no second run starts inside the first.
    if (m_iptal)
        return;
    const int id = seciliRapor();
    if (id <= 0)
        throw IslemReddi(QStringLiteral("Bir rapor seçiniz."), MsgIcon::Information);
    const RbRapor r = RbRaporOku(m_ctx.Database1, id);
    // The statement runs first, then its result is laid out with RbRaporBaski.
    report::Report rep = RbRaporBaski(r, calistir(r));
    report::RaporCikti(m_ctx.Database1, rep, {}, report::OutputPreview);
}

// Disables every command widget for the run and records each one's previous state. Restoring that
// state, rather than enabling everything, keeps disabled widgets disabled. Geri holds references
// to komutlar and acik; both are declared before it, so they outlive it. It restores the widgets
// and clears m_iptal whether ArkadaCalistir returns or throws.
KullaniciSorguSonucu TRaporGezgini::calistir(const RbRapor& r)
{
    SorguIptal iptal;
    if (m_kanca)
        m_kanca(iptal);
    // While it runs nothing in the window answers but Esc and the close
    // box, which cancel the run.
    const QList<QWidget*> komutlar{Agac, BtnYeniKlasor, BtnYeniRapor, BtnAc, BtnOnizleme, BtnSil, BtnSozluk, BtnKapat};
    QList<bool> acik;
    for (QWidget* w : komutlar) {
        acik << w->isEnabled();
        w->setEnabled(false);
    }
    m_iptal = &iptal;
    struct Geri {
        TRaporGezgini* f;
        const QList<QWidget*>& komutlar;
        const QList<bool>& acik;
        ~Geri()
        {
            f->m_iptal = nullptr;
            for (int i = 0; i < komutlar.size(); ++i)
                komutlar[i]->setEnabled(acik[i]);
        }
    } geri{this, komutlar, acik};
    return ArkadaCalistir(m_ctx.Database1, r, iptal);
}

void TRaporGezgini::BtnSilClick()
{
    const int id = seciliRapor();
    if (id <= 0)
        return;
    // The question defaults to No.
    if (!AskYesNo(QStringLiteral("Rapor silinsin mi?"), MsgNo))
        return;
    RbRaporSil(m_ctx.Database1, id);
    yenile();
}

void TRaporGezgini::BtnSozlukClick()
{
    TVeriSozlugu f(m_ctx, m_veriAyarlari, this);
    RunModal(f);
}

// ---------------------------------------------------------------------------
// The data dictionary.

TVeriSozlugu::TVeriSozlugu(SessionContext& ctx, bool veriAyarlari, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_veriAyarlari(veriAyarlari)
{
    setObjectName(QStringLiteral("ppDataDictionary1"));
    setWindowTitle(QStringLiteral("Veri Sözlüğü"));
    auto* lay = new QVBoxLayout(this);
    GridTablolar = new QTableWidget(0, 2, this);
    GridTablolar->setObjectName(QStringLiteral("GridTablolar"));
    GridTablolar->setHorizontalHeaderLabels({QStringLiteral("Tablo"), QStringLiteral("Takma Ad")});
    GridAlanlar = new QTableWidget(0, 6, this);
    GridAlanlar->setObjectName(QStringLiteral("GridAlanlar"));
    GridAlanlar->setHorizontalHeaderLabels({QStringLiteral("Tablo"), QStringLiteral("Alan"), QStringLiteral("Takma Ad"),
                                            QStringLiteral("Seçilebilir"), QStringLiteral("Aranabilir"),
                                            QStringLiteral("Sıralanabilir")});
    const QList<RbTablo> tablolar = RbTablolar(ctx.Database1);
    // Saved whatever their order: a header click sorts them.
    SiralanabilirYap(GridTablolar);
    SiralanabilirYap(GridAlanlar);
    // The grid gets 20 blank rows beyond the stored tables, and the field grid below gets 50, so
    // new entries can be typed in. BtnSaklaClick skips rows whose first column is blank.
    GridTablolar->setRowCount(int(tablolar.size()) + 20);
    for (int r = 0; r < tablolar.size(); ++r) {
        GridTablolar->setItem(r, 0, new QTableWidgetItem(tablolar.at(r).ad));
        GridTablolar->setItem(r, 1, new QTableWidgetItem(tablolar.at(r).takmaAd));
    }
    const QList<RbAlan> alanlar = RbAlanlar(ctx.Database1);
    GridAlanlar->setRowCount(int(alanlar.size()) + 50);
    // Flags show as T or F. On save, any text other than exactly F, including a blank cell, counts
    // as true.
    const auto bayrak = [](bool b) { return new QTableWidgetItem(b ? QStringLiteral("T") : QStringLiteral("F")); };
    for (int r = 0; r < alanlar.size(); ++r) {
        const RbAlan& a = alanlar.at(r);
        GridAlanlar->setItem(r, 0, new QTableWidgetItem(a.tablo));
        GridAlanlar->setItem(r, 1, new QTableWidgetItem(a.ad));
        GridAlanlar->setItem(r, 2, new QTableWidgetItem(a.takmaAd));
        GridAlanlar->setItem(r, 3, bayrak(a.secilebilir));
        GridAlanlar->setItem(r, 4, bayrak(a.aranabilir));
        GridAlanlar->setItem(r, 5, bayrak(a.siralanabilir));
    }
    // Without veriAyarlari both grids are read-only and BtnSakla is disabled below.
    if (!veriAyarlari) {
        GridTablolar->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GridAlanlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    lay->addWidget(GridTablolar, 1);
    lay->addWidget(GridAlanlar, 2);
    auto* alt = new QHBoxLayout;
    BtnSakla = rbDugme(this, alt, "BtnSakla", QStringLiteral("Sakla"));
    BtnSakla->setEnabled(veriAyarlari);
    alt->addStretch(1);
    QPushButton* kapat = rbDugme(this, alt, "BtnKapat", QStringLiteral("Kapat"));
    lay->addLayout(alt);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TVeriSozlugu::BtnSaklaClick));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(760, 560);
}

void TVeriSozlugu::BtnSaklaClick()
{
    const auto metin = [](QTableWidget* g, int r, int c) {
        const QTableWidgetItem* it = g->item(r, c);
        return it ? it->text().trimmed() : QString();
    };
    QList<RbTablo> tablolar;
    for (int r = 0; r < GridTablolar->rowCount(); ++r)
        if (!metin(GridTablolar, r, 0).isEmpty())
            tablolar.append({metin(GridTablolar, r, 0), metin(GridTablolar, r, 1)});
    QList<RbAlan> alanlar;
    for (int r = 0; r < GridAlanlar->rowCount(); ++r)
        if (!metin(GridAlanlar, r, 0).isEmpty())
            alanlar.append({metin(GridAlanlar, r, 0), metin(GridAlanlar, r, 1), metin(GridAlanlar, r, 2),
                            metin(GridAlanlar, r, 3) != QLatin1String("F"), metin(GridAlanlar, r, 4) != QLatin1String("F"),
                            metin(GridAlanlar, r, 5) != QLatin1String("F")});
    // The dialog closes only after the save returns; if RbSozlukSakla throws, it stays open with
    // the user's edits.
    RbSozlukSakla(m_ctx.Database1, m_veriAyarlari, tablolar, alanlar);
    accept();
}

// ---------------------------------------------------------------------------
// The workshop.

TmyEndUserSolution::TmyEndUserSolution(SessionContext& ctx, bool veriAyarlari, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_veriAyarlari(veriAyarlari)
{
    setObjectName(QStringLiteral("myEndUserSolution"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Rapor"));
    auto* lay = new QVBoxLayout(this);
    btnLaunch = new QPushButton(QStringLiteral("Launch"), this);
    btnLaunch->setObjectName(QStringLiteral("btnLaunch"));
    lay->addWidget(btnLaunch);
    connect(btnLaunch, &QPushButton::clicked, this, Guarded(this, &TmyEndUserSolution::btnLaunchClick));
}

// A change of the flag drops the cached explorer, so the next launch builds one with the new
// setting. An unchanged flag keeps the cache.
void TmyEndUserSolution::setVeriAyarlari(bool on)
{
    if (on == m_veriAyarlari)
        return;
    m_veriAyarlari = on;
    if (ppReportExplorer1)
        ppReportExplorer1->deleteLater();
    ppReportExplorer1 = nullptr;
}

// The explorer is built on the first launch. Later launches reuse it and only rebuild its tree. If
// building fails, ppReportExplorer1 stays null and the next launch tries again. If a refresh
// fails, the cached explorer is kept.
void TmyEndUserSolution::btnLaunchClick()
{
    try {
        if (!ppReportExplorer1)
            ppReportExplorer1 = new TRaporGezgini(m_ctx, m_veriAyarlari, this);
        else
            ppReportExplorer1->yenile();
    } catch (const DbError&) {
        // The explorer cannot run (its tables are not there): the program beeps.
        QApplication::beep();
        return;
    }
    RunModal(*ppReportExplorer1);
}

// Keeps one workshop across calls. It is recreated when the call brings a different
// SessionContext, or when the previous one was destroyed, which nulls the QPointer. owner is used
// only when a new workshop is created. Every call applies veriAyarlari and then presses btnLaunch.
TmyEndUserSolution* KullaniciRaporAc(SessionContext& ctx, QWidget* owner, bool veriAyarlari)
{
    static QPointer<TmyEndUserSolution> form;
    static SessionContext* formunOturumu = nullptr;
    if (form && formunOturumu != &ctx)
        delete form.data();
    if (!form) {
        form = new TmyEndUserSolution(ctx, veriAyarlari, owner);
        formunOturumu = &ctx;
    }
    form->setVeriAyarlari(veriAyarlari);
    form->btnLaunch->click();
    return form;
}

} // namespace tornaly::reports
