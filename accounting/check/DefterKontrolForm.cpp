/*
 * Runs the books check (DefterleriKontrolEt) in a runner (TArkaIs) and shows what it finds in a
 * sortable, exportable grid. A click on Kontrol Et makes a fresh shared Is holding a copy of the
 * session. The runner's job opens a read-only connection under a unique name, points the copy's
 * Database1 at it, runs the check and drops the connection on any exit. The runner's progress
 * signal drives the bar and step label. Its finish signal hands the result to bitti, which fills
 * m_bulgular and the grid. While a run is active, durum keeps Kapat disabled and closeEvent and
 * reject refuse to close.
 */
#include "accounting/check/DefterKontrolForm.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "db/ReadOnlyOpen.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "progress/UzunIs.h"
#include "util/Utf8.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {
using text::S;
} // namespace

// What the check's thread shares with the window.
struct TFormDefterKontrol::Is {
    // A copy of the window's session: only this copy's Database1 is replaced by the worker, so the
    // window's own connection in m_ctx is left untouched.
    SessionContext ctx;
    // Written by the job at its end and read by bitti only after the runner reports it has
    // finished.
    DefterKontrolSonucu sonuc;
};

// m_ctx is stored as a reference, so the caller's context must outlive the dialog;
// DefterKontroluAc keeps both on its stack.
TFormDefterKontrol::TFormDefterKontrol(const SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormDefterKontrol"));
    setWindowTitle(S("Defterlerin Tutarlılık Kontrolü"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurUst());
    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({S("Kontrol"), S("Tablo"), S("Kayıt"), S("Beklenen"), S("Bulunan")});
    Grid = new QTableView(this);
    Grid->setObjectName(S("Grid"));
    Grid->setModel(m_model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Whenever the user sorts, the previous row order is passed to SirayaKoy so that m_bulgular is
    // kept in step with the rows the grid shows.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_bulgular, eskiSira); });
    lay->addWidget(Grid, 1);
    lay->addWidget(kurAlt());
    m_calisan = new TArkaIs(this);
    // Each report resets the range to toplam; an empty step name keeps the label on the last named
    // comparison.
    connect(m_calisan, &TArkaIs::ilerledi, this, [this](int bitti, int toplam, const QString& adim) { // unguarded: ui only
        ProgressBar1->setRange(0, toplam);
        ProgressBar1->setValue(bitti);
        if (!adim.isEmpty())
            LblAdim->setText(adim);
    });
    // bitti may rethrow the check's exception, so it is connected through Guarded, unlike the
    // progress lambda, which only touches widgets.
    connect(m_calisan, &TArkaIs::bitti, this, Guarded([this] { bitti(); }));
    // Starting state: Kontrol enabled, İptal disabled, and Excel disabled because no findings
    // exist yet.
    durum(false);
    resize(1100, 600);
}

// The runner, a child, stops and waits for the check as it goes.
TFormDefterKontrol::~TFormDefterKontrol() = default;

QWidget* TFormDefterKontrol::kurUst()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* aciklama = new QLabel(S("Stok miktarlarını depo hareketleriyle, cari, banka ve kasa toplamlarını "
                                  "satırlarıyla, muhasebeleşmiş belgeleri muhasebe fişleriyle karşılaştırır. "
                                  "Hiçbir kaydı değiştirmez."),
                                w);
    aciklama->setWordWrap(true);
    lay->addWidget(aciklama);
    auto* satir = new QHBoxLayout;
    BtnKontrol = new QPushButton(S("&Kontrol Et"), w);
    BtnKontrol->setObjectName(S("BtnKontrol"));
    BtnIptal = new QPushButton(S("İ&ptal"), w);
    BtnIptal->setObjectName(S("BtnIptal"));
    ProgressBar1 = new QProgressBar(w);
    ProgressBar1->setObjectName(S("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    LblAdim = new QLabel(w);
    LblAdim->setObjectName(S("LblAdim"));
    LblAdim->setMinimumWidth(260);
    satir->addWidget(BtnKontrol);
    satir->addWidget(BtnIptal);
    satir->addWidget(ProgressBar1, 1);
    satir->addWidget(LblAdim);
    lay->addLayout(satir);
    connect(BtnKontrol, &QPushButton::clicked, this, Guarded(this, &TFormDefterKontrol::BtnKontrolClick));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded(this, &TFormDefterKontrol::BtnIptalClick));
    return w;
}

QWidget* TFormDefterKontrol::kurAlt()
{
    auto* w = new QWidget(this);
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    LblSonuc = new QLabel(w);
    LblSonuc->setObjectName(S("LblSonuc"));
    BtnExcel = new QPushButton(S("&Excel'e Aktar"), w);
    BtnExcel->setObjectName(S("BtnExcel"));
    BtnKapat = new QPushButton(S("Kapat"), w);
    BtnKapat->setObjectName(S("BtnKapat"));
    lay->addWidget(LblSonuc, 1);
    lay->addWidget(BtnExcel);
    lay->addWidget(BtnKapat);
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormDefterKontrol::BtnExcelClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    return w;
}

bool TFormDefterKontrol::calisiyor() const { return m_calisan->calisiyor(); }

void TFormDefterKontrol::durum(bool calisiyor)
{
    BtnKontrol->setEnabled(!calisiyor);
    BtnIptal->setEnabled(calisiyor);
    BtnKapat->setEnabled(!calisiyor);
    // Export is offered only when idle and when there is at least one finding to write.
    BtnExcel->setEnabled(!calisiyor && !m_bulgular.isEmpty());
}

void TFormDefterKontrol::BtnKontrolClick()
{
    // A second start while a run is active is ignored; the disabled button normally prevents it
    // anyway.
    if (calisiyor())
        return;
    // A new Is for every run; the job's lambda holds its own shared_ptr, so the Is lives until the
    // job is done even if m_is is replaced.
    auto is = std::make_shared<Is>();
    is->ctx = m_ctx;
    m_is = is;
    // The previous findings are cleared before the run, so a failed run leaves an empty list
    // rather than stale rows.
    m_bulgular.clear();
    listele();
    LblSonuc->clear();
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    // Shared by every instance of the window, so each run gets its own connection name
    // (defterkontrol_0, defterkontrol_1, …) and two runs never share one.
    static QAtomicInt sayac;
    // The profile is read here, on the window's side, so the job never touches m_ctx.
    const ConnectionProfile profil = m_ctx.Database1.profile();
    const QString ad = S("defterkontrol_%1").arg(sayac.fetchAndAddRelaxed(1));
    m_calisan->baslat([is, profil, ad](IsIzleyici& iz) {
        // Kapat is declared before own, so its destructor runs after own is gone. It clears the
        // copy's Database1, dropping the last handle, and only then closes the named connection.
        // This also happens when OpenReadOnly or the check throws.
        struct Kapat {
            SessionContext& ctx;
            QString ad;
            ~Kapat()
            {
                ctx.Database1 = Db();
                Db::close(ad);
            }
        } kapat{is->ctx, ad};
        // The check only reads; a connection that may only read makes sure of it.
        const Db own = OpenReadOnly(profil, ad);
        is->ctx.Database1 = own;
        DefterKontrolIzleyici dk;
        // The runner's watcher is captured by reference; it is valid only for this call, which is
        // as long as the check runs.
        dk.iptalMi = [&iz] { return iz.iptalMi(); };
        dk.ilerleme = [&iz](int bitti, int toplam, const QString& adim) { iz.ilerleme(bitti, toplam, adim); };
        is->sonuc = DefterleriKontrolEt(is->ctx, own, dk);
    });
    durum(true);
}

void TFormDefterKontrol::BtnIptalClick() { m_calisan->iptal(); }

void TFormDefterKontrol::bekle() { m_calisan->bekle(); }

void TFormDefterKontrol::bitti()
{
    // Buttons are released first, so a rethrown error still leaves the window usable.
    durum(false);
    LblAdim->clear();
    // On failure the list stays empty, as cleared at start, and the error goes on to whatever
    // Guarded does with it.
    if (m_calisan->hata()) {
        LblSonuc->setText(S("Kontrol tamamlanamadı."));
        std::rethrow_exception(m_calisan->hata());
    }
    m_bulgular = m_is->sonuc.bulgular;
    listele();
    // Called again now that m_bulgular is filled, so Excel becomes enabled when something was
    // found; the first call still saw the empty list.
    durum(false);
    // The bar is filled even after a cancel, so it marks the end of the run rather than how far it
    // got.
    ProgressBar1->setValue(ProgressBar1->maximum());
    if (m_is->sonuc.iptal)
        LblSonuc->setText(S("Kontrol iptal edildi; iptale kadar %1 uyuşmazlık bulundu.").arg(m_bulgular.size()));
    else if (m_bulgular.isEmpty())
        LblSonuc->setText(S("Uyuşmazlık bulunmadı: defterler birbirini tutuyor."));
    else
        LblSonuc->setText(S("%1 uyuşmazlık bulundu.").arg(m_bulgular.size()));
}

void TFormDefterKontrol::listele()
{
    // Sorting is released before the rows are rebuilt, so they are appended in the order
    // m_bulgular holds.
    SiralamayiBirak(Grid);
    m_model->removeRows(0, m_model->rowCount());
    for (const DefterBulgusu& b : std::as_const(m_bulgular)) {
        QList<QStandardItem*> satir;
        for (const QString& s : {b.kontrol, b.tablo, b.anahtar, b.beklenen, b.bulunan})
            satir << new QStandardItem(s);
        m_model->appendRow(satir);
    }
    Grid->resizeColumnsToContents();
}

// Exports the grid as displayed, including any sort the user applied.
void TFormDefterKontrol::BtnExcelClick() { GridExport(S("E"), Grid, true); }

void TFormDefterKontrol::closeEvent(QCloseEvent* e)
{
    // The window stays while the check works; "İptal" stops it first.
    if (calisiyor()) {
        // Closing is refused while the job runs, so the runner and its connection are not torn
        // down mid-check.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFormDefterKontrol::reject()
{
    // Escape and Kapat do nothing while the check runs.
    if (!calisiyor())
        QDialog::reject();
}

void DefterKontroluAc(const SessionContext& ctx, QWidget* parent)
{
    // The dialog lives on this stack frame; RunModal returns only after it is closed, which cannot
    // happen while a run is active.
    TFormDefterKontrol f(ctx, parent);
    RunModal(f);
}

} // namespace tornaly::accounting
