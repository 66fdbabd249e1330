#include "accounting/check/DefterKontrolForm.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "db/ReadOnlyOpen.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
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
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <exception>

namespace tornaly::accounting {

namespace {
using text::S;
} // namespace

// What the check's thread shares with the window.
struct TFormDefterKontrol::Is {
    SessionContext ctx;
    std::atomic<bool> iptal{false};
    DefterKontrolSonucu sonuc;
    std::exception_ptr hata;
    bool islendi = false;
};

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
    lay->addWidget(Grid, 1);
    lay->addWidget(kurAlt());
    durum(false);
    resize(1100, 600);
}

TFormDefterKontrol::~TFormDefterKontrol()
{
    if (m_is)
        m_is->iptal = true;
    if (m_isci) {
        m_isci->wait();
        delete m_isci;
    }
}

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

bool TFormDefterKontrol::calisiyor() const { return m_is && !m_is->islendi; }

void TFormDefterKontrol::durum(bool calisiyor)
{
    BtnKontrol->setEnabled(!calisiyor);
    BtnIptal->setEnabled(calisiyor);
    BtnKapat->setEnabled(!calisiyor);
    BtnExcel->setEnabled(!calisiyor && !m_bulgular.isEmpty());
}

void TFormDefterKontrol::BtnKontrolClick()
{
    if (calisiyor())
        return;
    if (m_isci) {
        m_isci->wait();
        delete m_isci;
        m_isci = nullptr;
    }
    auto is = std::make_shared<Is>();
    is->ctx = m_ctx;
    m_is = is;
    m_bulgular.clear();
    listele();
    LblSonuc->clear();
    durum(true);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    static QAtomicInt sayac;
    const ConnectionProfile profil = m_ctx.Database1.profile();
    const QString ad = S("defterkontrol_%1").arg(sayac.fetchAndAddRelaxed(1));
    QPointer<TFormDefterKontrol> form(this);
    m_isci = QThread::create([is, profil, ad, form] {
        try {
            // The check only reads; a connection that may only read makes sure of it.
            const Db own = OpenReadOnly(profil, ad);
            is->ctx.Database1 = own;
            DefterKontrolIzleyici iz;
            iz.iptalMi = [is] { return is->iptal.load(); };
            iz.ilerleme = [form](int bitti, int toplam, const QString& adim) {
                QMetaObject::invokeMethod(
                    form.data(),
                    [form, bitti, toplam, adim] {
                        if (!form || !form->calisiyor())
                            return;
                        form->ProgressBar1->setRange(0, toplam);
                        form->ProgressBar1->setValue(bitti);
                        if (!adim.isEmpty())
                            form->LblAdim->setText(adim);
                    },
                    Qt::QueuedConnection);
            };
            is->sonuc = DefterleriKontrolEt(is->ctx, own, iz);
            is->ctx.Database1 = Db();
        } catch (...) {
            is->hata = std::current_exception();
            is->ctx.Database1 = Db();
        }
        Db::close(ad);
    });
    connect(m_isci, &QThread::finished, this, Guarded([this] { bitti(); }));
    m_isci->start();
}

void TFormDefterKontrol::BtnIptalClick()
{
    if (m_is)
        m_is->iptal = true;
}

void TFormDefterKontrol::bekle()
{
    if (!m_isci)
        return;
    m_isci->wait();
    bitti();
}

void TFormDefterKontrol::bitti()
{
    if (!m_is || m_is->islendi || !m_isci || !m_isci->isFinished())
        return;
    m_is->islendi = true;
    durum(false);
    LblAdim->clear();
    if (m_is->hata) {
        LblSonuc->setText(S("Kontrol tamamlanamadı."));
        std::rethrow_exception(m_is->hata);
    }
    m_bulgular = m_is->sonuc.bulgular;
    listele();
    durum(false);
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
    m_model->removeRows(0, m_model->rowCount());
    for (const DefterBulgusu& b : std::as_const(m_bulgular)) {
        QList<QStandardItem*> satir;
        for (const QString& s : {b.kontrol, b.tablo, b.anahtar, b.beklenen, b.bulunan})
            satir << new QStandardItem(s);
        m_model->appendRow(satir);
    }
    Grid->resizeColumnsToContents();
}

void TFormDefterKontrol::BtnExcelClick() { GridExport(S("E"), Grid, true); }

void TFormDefterKontrol::closeEvent(QCloseEvent* e)
{
    // The window stays while the check works; "İptal" stops it first.
    if (calisiyor()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFormDefterKontrol::reject()
{
    if (!calisiyor())
        QDialog::reject();
}

void DefterKontroluAc(const SessionContext& ctx, QWidget* parent)
{
    TFormDefterKontrol f(ctx, parent);
    RunModal(f);
}

} // namespace tornaly::accounting
