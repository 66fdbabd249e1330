/*
 * Runs a bulk posting of a chosen day's documents, class by class, on a background runner and
 * reports the outcome in the window. The constructor builds the date, class and option boxes.
 * BitBtn1Click gathers the choices into a shared Is record and hands a job to TArkaIs, which
 * supplies the run's own connection and a monitor for cancel and progress. Progress signals update
 * the label and the bar. The finished signal calls bitti, which unlocks the controls, writes the
 * report and rethrows any error the run raised. While a run works, closing is refused.
 */
#include "accounting/bulk/TekMuh.h"
#include "controls/TarihEdit.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::accounting {

// What the run's thread shares with the window.
struct TFormTekMuh::Is {
    // A copy taken at the start, so ticking boxes during the run does not change what it posts.
    TopluMuhSecenekleri secenekler;
    // A copy of the window's context, whose Database1 is replaced by the run's own connection for
    // the length of the run.
    SessionContext ctx;
    // Copied from IptalKancasi at the start; when it is empty, only İptal can stop the run.
    std::function<bool()> kanca;
    // Filled by TopluMuhasebelestir on the run's thread and read by bitti after the finished
    // signal.
    TopluMuhSonucu sonuc;
};

namespace {


} // namespace

TFormTekMuh::TFormTekMuh(const SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormTekMuh"));
    setWindowTitle(QStringLiteral("Toplu Muhsebeleştirme"));
    auto* lay = new QVBoxLayout(this);
    auto* tarih = new QHBoxLayout;
    tarih->addWidget(new QLabel(QStringLiteral("Tarih "), this));
    // Today by the company server's clock, not the workstation's.
    DateEdit1 = new TTarihEdit(ServerToday(ctx.Database1), this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    tarih->addWidget(DateEdit1);
    tarih->addStretch(1);
    lay->addLayout(tarih);
    auto* orta = new QHBoxLayout;
    // The class and option boxes, and BtnIptal from kurIlerleme, must exist before the connections
    // below, which dereference them.
    orta->addWidget(kurSiniflar());
    orta->addWidget(kurSecenekler(), 1);
    lay->addLayout(orta);
    BitBtn1 = new QPushButton(QStringLiteral("Seçili Hareketleri Sınıflarına Göre Topluca Muhasebeleştir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    lay->addWidget(BitBtn1);
    lay->addWidget(kurIlerleme());
    lay->addWidget(new QLabel(QStringLiteral("Rapor"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    lay->addWidget(Memo1, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BitBtn2 = new QPushButton(QStringLiteral("Kapat"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    alt->addWidget(BitBtn2);
    lay->addLayout(alt);

    connect(BitBtn1, &QPushButton::clicked, this, Guarded(this, &TFormTekMuh::BitBtn1Click));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded(this, &TFormTekMuh::BtnIptalClick));
    connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { close(); }));
    connect(CheckBox1, &QCheckBox::clicked, this, Guarded(this, &TFormTekMuh::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::clicked, this, Guarded(this, &TFormTekMuh::CheckBox2Click));
    connect(CheckBox3, &QCheckBox::clicked, this, Guarded(this, &TFormTekMuh::CheckBox3Click));
    connect(cbEntegreEtmeleriEntegreEt, &QCheckBox::clicked, this,
            Guarded(this, &TFormTekMuh::cbEntegreEtmeleriEntegreEtClick));
    m_calisan = new TArkaIs(this);
    // The range is reset on every signal because each class reports its own total; for example, 3
    // of 8 documents in one class shows the bar at 3/8 next to that class's name.
    connect(m_calisan, &TArkaIs::ilerledi, this, [this](int bitti, int toplam, const QString& sinif) { // unguarded: ui only
        LblSinif->setText(sinif);
        ProgressBar1->setRange(0, toplam);
        ProgressBar1->setValue(bitti);
    });
    connect(m_calisan, &TArkaIs::bitti, this, Guarded([this] { bitti(); }));
    // m_entKod follows the transfer box only through its click slot, so it is read once here from
    // the box's starting state.
    EntKodUpdate();
    // Starts idle, with the start and close buttons on and İptal off.
    durum(false);
    resize(640, 560);
}

QWidget* TFormTekMuh::kurSiniflar()
{
    auto* kutu = new QGroupBox(this);
    auto* v = new QVBoxLayout(kutu);
    const auto ekle = [&](QCheckBox*& cb, const char* ad, TopluSinif s) {
        cb = new QCheckBox(TopluSinifAdi(s), kutu);
        cb->setObjectName(QLatin1String(ad));
        // A class the run cannot post yet stays visible but cannot be ticked.
        if (!TopluSinifHazir(s)) {
            cb->setEnabled(false);
            cb->setToolTip(QStringLiteral("Bu sınıf toplu aktarımda henüz yok; belgeleri tek tek muhasebeleştirilir."));
        }
        v->addWidget(cb);
    };
    // The order of these calls is the order in which the boxes appear, top to bottom.
    ekle(CheckBoxAlis, "CheckBoxAlis", TopluSinif::Alis);
    ekle(CheckBoxSatis, "CheckBoxSatis", TopluSinif::Satis);
    ekle(CheckBoxAracAlislar, "CheckBoxAracAlislar", TopluSinif::AracAlis);
    ekle(CheckBoxAracSatis, "CheckBoxAracSatis", TopluSinif::AracSatis);
    ekle(CheckBoxIsEmri, "CheckBoxIsEmri", TopluSinif::IsEmri);
    ekle(CheckBoxCari, "CheckBoxCari", TopluSinif::Cari);
    ekle(CheckBoxBanka, "CheckBoxBanka", TopluSinif::Banka);
    ekle(CheckBoxKasa, "CheckBoxKasa", TopluSinif::Kasa);
    ekle(CheckBoxCekSenet, "CheckBoxCekSenet", TopluSinif::CekSenet);
    return kutu;
}

QWidget* TFormTekMuh::kurSecenekler()
{
    auto* kutu = new QGroupBox(this);
    auto* v = new QVBoxLayout(kutu);
    const auto ekle = [&](QCheckBox*& cb, const char* ad, const QString& baslik) {
        cb = new QCheckBox(baslik, kutu);
        cb->setObjectName(QLatin1String(ad));
        v->addWidget(cb);
    };
    ekle(CheckBox1, "CheckBox1", QStringLiteral("Aynı Muh.Hesap Kodlu Satırları Birleştir."));
    ekle(CheckBox2, "CheckBox2", QStringLiteral("Yalnız KDV Hesaplarını Birleştir."));
    ekle(CheckBox3, "CheckBox3", QStringLiteral("Fatura Bazında Hesapları Birleştir"));
    ekle(cbEntegreEtmeleriEntegreEt, "cbEntegreEtmeleriEntegreEt", QStringLiteral("Entegre Etme İşaretlileri Entegre Et"));
    v->addStretch(1);
    return kutu;
}

QWidget* TFormTekMuh::kurIlerleme()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    LblSinif = new QLabel(w);
    LblSinif->setObjectName(QStringLiteral("LblSinif"));
    LblSinif->setMinimumWidth(150);
    ProgressBar1 = new QProgressBar(w);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), w);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    h->addWidget(LblSinif);
    h->addWidget(ProgressBar1, 1);
    h->addWidget(BtnIptal);
    return w;
}

// The runner, a child, stops and waits for the run as it goes.
TFormTekMuh::~TFormTekMuh() = default;

TopluMuhSecenekleri TFormTekMuh::secenekler() const
{
    TopluMuhSecenekleri s;
    s.gun = DateEdit1->date();
    // The list is built in this fixed order whatever order the boxes were ticked in; ticking Kasa
    // and then Alis gives Alis, Kasa.
    const std::pair<QCheckBox*, TopluSinif> kutular[] = {
        {CheckBoxAlis, TopluSinif::Alis},         {CheckBoxSatis, TopluSinif::Satis},
        {CheckBoxAracAlislar, TopluSinif::AracAlis}, {CheckBoxAracSatis, TopluSinif::AracSatis},
        {CheckBoxIsEmri, TopluSinif::IsEmri},     {CheckBoxCari, TopluSinif::Cari},
        {CheckBoxBanka, TopluSinif::Banka},       {CheckBoxKasa, TopluSinif::Kasa},
        {CheckBoxCekSenet, TopluSinif::CekSenet}};
    for (const auto& [kutu, sinif] : kutular)
        if (kutu->isChecked())
            s.siniflar << sinif;
    s.birlestir = CheckBox1->isChecked();
    s.yalnizKdv = CheckBox2->isChecked();
    s.faturaBazinda = CheckBox3->isChecked();
    // Taken from m_entKod, which the click slot keeps in step with the box; setChecked alone does
    // not emit clicked and so leaves m_entKod unchanged.
    s.entegreEtmeler = m_entKod == 1;
    return s;
}

// Merging every line of the same account and merging only VAT accounts exclude each other. Ticking
// either one unticks the other, and unticking one leaves both off.
void TFormTekMuh::CheckBox1Click()
{
    if (CheckBox1->isChecked())
        CheckBox2->setChecked(false);
}

void TFormTekMuh::CheckBox2Click()
{
    if (CheckBox2->isChecked())
        CheckBox1->setChecked(false);
}

void TFormTekMuh::CheckBox3Click()
{
    // Ticking 1 from here acts as a click on it: 2 goes off.
    if (CheckBox3->isChecked() && !CheckBox1->isChecked()) {
        // setChecked does not emit clicked, so CheckBox1Click is called by hand next.
        CheckBox1->setChecked(true);
        CheckBox1Click();
    }
}

void TFormTekMuh::EntKodUpdate() { m_entKod = cbEntegreEtmeleriEntegreEt->isChecked() ? 1 : 0; }

void TFormTekMuh::cbEntegreEtmeleriEntegreEtClick() { EntKodUpdate(); }

bool TFormTekMuh::calisiyor() const { return m_calisan->calisiyor(); }

// Only these five widgets change: during a run the start, close, date and transfer controls are
// off and İptal is on. The class and merge boxes keep their state.
void TFormTekMuh::durum(bool calisiyor)
{
    BitBtn1->setEnabled(!calisiyor);
    cbEntegreEtmeleriEntegreEt->setEnabled(!calisiyor);
    DateEdit1->setEnabled(!calisiyor);
    BitBtn2->setEnabled(!calisiyor);
    BtnIptal->setEnabled(calisiyor);
}

void TFormTekMuh::BitBtn1Click()
{
    // A second click during a run does nothing.
    if (calisiyor())
        return;
    // The job lambda holds its own share of Is, so the record outlives the run even if m_is is
    // replaced; m_is keeps it for bitti.
    auto is = std::make_shared<Is>();
    is->secenekler = secenekler();
    is->ctx = m_ctx;
    is->kanca = IptalKancasi;
    m_is = is;
    // The bar is reset to 0 of 1 before the first progress signal arrives.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    // The runner hands the job a connection opened from the session's profile as own, together
    // with the monitor iz.
    m_calisan->baslat(m_ctx.Database1.profile(), [is](const Db& own, IsIzleyici& iz) {
        // Birak's destructor clears the copied context's connection whether the job returns or
        // throws, so is->ctx does not hold the run's connection afterwards.
        struct Birak {
            SessionContext& ctx;
            ~Birak() { ctx.Database1 = Db(); }
        } birak{is->ctx};
        is->ctx.Database1 = own;
        TopluMuhIzleyici tm;
        // The run stops when İptal was pressed or when the hook says so.
        tm.iptalMi = [is, &iz] { return iz.iptalMi() || (is->kanca && is->kanca()); };
        tm.ilerleme = [&iz](TopluSinif s, int bitti, int toplam) { iz.ilerleme(bitti, toplam, TopluSinifAdi(s)); };
        TopluMuhasebelestir(is->ctx, own, is->secenekler, tm, is->sonuc);
    });
    // The controls are locked only after baslat returns.
    durum(true);
}

void TFormTekMuh::BtnIptalClick() { m_calisan->iptal(); }

void TFormTekMuh::bekle() { m_calisan->bekle(); }

void TFormTekMuh::bitti()
{
    // The controls come back first, so they are usable even when an error is rethrown below.
    durum(false);
    const TopluMuhSonucu& r = m_is->sonuc;
    // A locked date ends with only this warning: there are no report lines and no rethrow of a run
    // error.
    if (r.kilitli) {
        ShowWarning(QStringLiteral("İlgili tarih için işlem yapılamaz!"));
        return;
    }
    // The classes committed before an error stay posted: their faults are
    // listed before the error is shown.
    raporla(r);
    // The error leaves this slot, so the completion message below is not shown.
    if (m_calisan->hata())
        std::rethrow_exception(m_calisan->hata());
    ProgressBar1->setValue(ProgressBar1->maximum());
    ShowInfo(QStringLiteral("Toplu muhasebeleştirme işlemi bitti!"));
}

void TFormTekMuh::raporla(const TopluMuhSonucu& r)
{
    for (const QString& h : r.hatalar)
        Memo1->appendPlainText(h);
    // Details are shown only when the program's first argument is exactly D; each unbalanced class
    // then also shows its debit and credit totals.
    const bool ayrinti = QCoreApplication::arguments().value(1) == QLatin1String("D");
    // Each unbalanced class gets its own warning, so two such classes show it twice.
    for (const TopluSinifSonucu& s : r.siniflar) {
        if (!s.dengesiz)
            continue;
        Messages().show(MsgIcon::Warning,
                        QStringLiteral("Fiş Borç-Alacak Tutarı Birbirine Eşit Değil.Dengesiz Fiş Kaydı Yapılamaz"),
                        MsgCancel, MsgCancel, {});
        if (ayrinti)
            ShowInfo(QStringLiteral("Borç : ") + QString::number(s.borc.toDouble()) + QStringLiteral("  Alacak : ") +
                     QString::number(s.alacak.toDouble()));
    }
    if (r.iptal)
        Memo1->appendPlainText(QStringLiteral("İşlem iptal edildi; iptalden önce biten sınıflar muhasebeleşti."));
    // With no class ticked, the summary lines are left out.
    if (!m_is->secenekler.siniflar.isEmpty())
        for (const QString& satir : TopluMuhOzeti(r))
            Memo1->appendPlainText(satir);
}

void TFormTekMuh::closeEvent(QCloseEvent* e)
{
    // The window stays while a run works; "İptal" stops it first.
    if (calisiyor()) {
        // Ignoring the event keeps the window open; the user must press İptal and wait for bitti.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFormTekMuh::reject()
{
    if (!calisiyor())
        QDialog::reject();
}

void TekMuhAc(const SessionContext& ctx, QWidget* parent)
{
    // The dialog lives on the stack until RunModal returns, and it refuses to close while a run
    // works.
    TFormTekMuh f(ctx, parent);
    RunModal(f);
}

} // namespace tornaly::accounting
