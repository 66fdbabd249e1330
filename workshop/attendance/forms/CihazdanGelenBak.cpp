/*
 * Two attendance dialogs are built here: a list of intervals and a form that enters or edits one
 * interval. The list turns the filter held in m_filtre into a query through PdksAralikSorgusu,
 * fills a sortable grid and sums its durations. It keeps each row's SIRANO in column 0 so that
 * later actions can find the row again. Add and change open the entry form modally through
 * SelectEkCalismaIzin, then reload the list and reselect the saved SIRANO. The entry form loads
 * its interval with PdksAralikOku (0 means new), tracks an end time not yet given and saves
 * through PdksAralikKaydet. The daily follow-up button calls a hook that SetPdksGunlukAcici
 * installs, and does nothing while no hook is set.
 */
#include "workshop/attendance/forms/CihazdanGelenBak.h"
#include "connection/DialogRunner.h"
#include "connection/DonPara.h"
#include "context/SessionContext.h"
#include "controls/Arayuz.h"
#include "controls/FormKomutlari.h"
#include "controls/KayitliKod.h"
#include "controls/TarihEdit.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "personnel/PersonBr.h"
#include "sql/SqlHelpers.h"
#include "workshop/attendance/forms/PdksIzgara.h"
#include "controls/Siralama.h"
#include "workshop/workorders/forms/IEBr.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include "services/ProgramHooks.h"

namespace tornaly::workshop {

namespace {

// The footer's sums: thousands grouped, at most two decimals, none shown when zero.
const QString kToplamBicimi = QStringLiteral(",0.##");

// Storage for the daily-view hook, obtained once from NewProgramHook and returned by reference, so
// the assignment in SetPdksGunlukAcici is the value GunlukTakipClick later tests and calls. It
// stays empty until something sets it.
std::function<void(SessionContext&, const QString&, const QDate&, QWidget*)>& pdksGunlukAcici()
{
    using Acici = std::function<void(SessionContext&, const QString&, const QDate&, QWidget*)>;
    static Acici& f = NewProgramHook<Acici>();
    return f;
}

// Index 0, "Tümü", means no type filter. For the other items FiltreleClick keeps the text before
// the first space as the code, e.g. "W10 Ücretli İzin" gives "W10" and "I İş Emri" gives "I".
const QStringList& pdksFiltreTipleri()
{
    static const QStringList t{pdks::U("Tümü"),           pdks::U("W1 Atölye İşleri"),  pdks::U("W2 Boş Zaman"),
                               pdks::U("W3 Yardım(Stajyer İçin)"), pdks::U("W4 İş Tekrarı"), pdks::U("W5 İzin"),
                               pdks::U("W6 Eğitim"),      pdks::U("W7 Hastalık"),       pdks::U("W8 Vekalet"),
                               pdks::U("W9 Parça Bekleme"), pdks::U("W10 Ücretli İzin"), pdks::U("W11 PDI Çalışılan"),
                               pdks::U("W12 Dahili İşler"), pdks::U("W13 Yol Yardımı"), pdks::U("WW2 Fazla Mesai"),
                               pdks::U("I İş Emri")};
    return t;
}

// Labels the four known one-letter TIPKOD values. Any other value, empty included, is shown
// unchanged.
QString pdksIeTipAdi(const QString& t)
{
    if (t == QLatin1String("I"))
        return pdks::U("I:İşemri");
    if (t == QLatin1String("G"))
        return pdks::U("G:Giriş");
    if (t == QLatin1String("C"))
        return pdks::U("C:Çıkış");
    if (t == QLatin1String("M"))
        return pdks::U("M:Mazeret");
    return t;
}

} // namespace

// Replaces the whole hook; passing an empty function makes the daily follow-up button do nothing
// again.
void SetPdksGunlukAcici(std::function<void(SessionContext&, const QString&, const QDate&, QWidget*)> acici)
{
    pdksGunlukAcici() = std::move(acici);
}

// Builds the widgets only and loads no rows: the caller must call Listele, as
// CihazdanGelenBakGoster does before show.
TFormCihazdanGelenBak::TFormCihazdanGelenBak(SessionContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormCihazdanGelenBak"));
    setWindowTitle(pdks::U("Cihazdan Okunan Çalışma Saatleri"));
    auto* lay = new QVBoxLayout(this);
    kurFiltre(lay);
    // Column order matters to the rest of the class: 0 is the date and carries the SIRANO, 9 is
    // the person code that AraPerKod searches and GunlukTakipClick hands to the hook.
    Grid = PdksIzgara(this, "Grid",
                      {pdks::U("Tarih"), pdks::U("Baş.Saati"), pdks::U("Bit.Saati"), pdks::U("Top.Süre(Dakika)"), pdks::U("Fiili Süre"),
                       pdks::U("Satılan Süre"), pdks::U("İş Tipi"), pdks::U("İE.Tip"), pdks::U("İşemriNo"), pdks::U("Per.Kod"), pdks::U("Personel Adı"),
                       pdks::U("Pdks Baş.Sıra"), pdks::U("Pdks Son.Sıra"), pdks::U("Arıza Kod"), pdks::U("KartNo")});
    SiralanabilirYap(Grid);
    lay->addWidget(Grid, 1);
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    lay->addWidget(LblToplam);
    auto* lejant = new QLabel(pdks::U("Satılan Süre : İşçilik süresi (Birim Süre Cinsinden)\n"
                                "Fili Süre : Top. Süre (Dakika)  X 100 / 60\n"
                                "Top.Süre(Dakika) : Baş. Saati ile Bit.Saati arasındaki dakika"),
                              this);
    lay->addWidget(lejant);
    kurDugmeler(lay);
    kurMenu();
    resize(1150, 600);
}

void TFormCihazdanGelenBak::kurFiltre(QVBoxLayout* lay)
{
    auto* ust = new QHBoxLayout;
    auto* filtre = new QGroupBox(pdks::U("Filtre"), this);
    auto* f = new QFormLayout(filtre);
    CmbIsTipi = new QComboBox(filtre);
    CmbIsTipi->setObjectName(QStringLiteral("CmbIsTipi"));
    CmbIsTipi->addItems(pdksFiltreTipleri());
    f->addRow(pdks::U("İş Tipi"), CmbIsTipi);
    auto* tarihler = new QHBoxLayout;
    TarihBas = new TTarihEdit(filtre);
    TarihBas->setObjectName(QStringLiteral("TarihBas"));
    // Both range ends start cleared, and FiltreleClick copies whatever tarih() returns for each
    // into the filter.
    TarihBas->setBosOlabilir(true);
    TarihBas->temizle();
    TarihBit = new TTarihEdit(filtre);
    TarihBit->setObjectName(QStringLiteral("TarihBit"));
    TarihBit->setBosOlabilir(true);
    TarihBit->temizle();
    tarihler->addWidget(TarihBas);
    tarihler->addWidget(TarihBit);
    f->addRow(pdks::U("Hrk.Tarihleri"), tarihler);
    auto* per = new QHBoxLayout;
    EdPerKod = new QLineEdit(filtre);
    EdPerKod->setObjectName(QStringLiteral("EdPerKod"));
    auto* perSec = KomutDugmesi(filtre, "BtnPerSec", QStringLiteral("..."));
    perSec->setToolTip(pdks::U("Cari  Seç Ctrl-C"));
    PencereKisayolu(perSec, QKeySequence(Qt::CTRL | Qt::Key_C)); // from any field, as the hint says
    per->addWidget(EdPerKod);
    per->addWidget(perSec);
    f->addRow(pdks::U("Pers. Kodu"), per);
    auto* fd = new QHBoxLayout;
    auto* filtrele = KomutDugmesi(filtre, "BtnFiltrele", pdks::U("Filtrele"));
    auto* kaldir = KomutDugmesi(filtre, "BtnFiltreKaldir", pdks::U("Filtreyi Kaldır"));
    fd->addWidget(filtrele);
    fd->addWidget(kaldir);
    f->addRow(fd);
    ust->addWidget(filtre);

    auto* sag = new QVBoxLayout;
    auto* sira = new QGroupBox(pdks::U("Sıralama Değiş"), this);
    auto* sl = new QHBoxLayout(sira);
    RbTarih = new QRadioButton(pdks::U("Tarih"), sira);
    RbTarih->setObjectName(QStringLiteral("RbTarih"));
    RbTarih->setChecked(true);
    RbPerKod = new QRadioButton(pdks::U("Pers.Kod"), sira);
    RbPerKod->setObjectName(QStringLiteral("RbPerKod"));
    sl->addWidget(RbTarih);
    sl->addWidget(RbPerKod);
    sag->addWidget(sira);
    auto* ara = new QFormLayout;
    EdAraPerKod = new QLineEdit(this);
    EdAraPerKod->setObjectName(QStringLiteral("EdAraPerKod"));
    // The search date opens on the server's today, not the workstation's.
    EdAraTarih = new TTarihEdit(ServerToday(m_ctx.Database1), this);
    EdAraTarih->setObjectName(QStringLiteral("EdAraTarih"));
    ara->addRow(pdks::U("Aranan Prs.Kod"), EdAraPerKod);
    ara->addRow(pdks::U("Aranan Trh."), EdAraTarih);
    sag->addLayout(ara);
    ust->addLayout(sag);
    ust->addStretch();
    lay->addLayout(ust);

    connect(filtrele, &QPushButton::clicked, this, Guarded(this, &TFormCihazdanGelenBak::FiltreleClick));
    connect(kaldir, &QPushButton::clicked, this, Guarded(this, &TFormCihazdanGelenBak::FiltreyiKaldirClick));
    // PersonelSec fills d; an empty KodStr, as after a cancel, leaves the typed code alone.
    connect(perSec, &QPushButton::clicked, this, Guarded([this] {
                TDonPara d;
                PersonelSec(m_ctx, 1, d, this);
                if (!d.KodStr.isEmpty())
                    EdPerKod->setText(d.KodStr);
            }));
    // Only RbTarih is connected: toggled fires on it both when it turns on and when RbPerKod takes
    // the check from it, so either choice reloads once. Listele reads the choice from RbPerKod.
    connect(RbTarih, &QRadioButton::toggled, this, Guarded([this] { Listele(); }));
    connect(EdAraPerKod, &QLineEdit::returnPressed, this, Guarded(this, &TFormCihazdanGelenBak::AraPerKod));
    connect(EdAraTarih, &QDateEdit::editingFinished, this, Guarded(this, &TFormCihazdanGelenBak::AraTarih));
    // The filter lets eventFilter see arrow keys before the date editor steps its date.
    EdAraTarih->installEventFilter(this);
}

bool TFormCihazdanGelenBak::eventFilter(QObject* o, QEvent* e)
{
    // In the date search box Down and Up walk the list instead of the date.
    if (o == EdAraTarih && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Down || k == Qt::Key_Up) {
            // From row 3, Down gives 4 and Up gives 2; a target outside the grid selects nothing.
            // The key is consumed either way, so the date never steps. With no current row (-1),
            // Down lands on row 0.
            const int r = Grid->currentRow() + (k == Qt::Key_Down ? 1 : -1);
            if (r >= 0 && r < Grid->rowCount())
                Grid->selectRow(r);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFormCihazdanGelenBak::kurDugmeler(QVBoxLayout* lay)
{
    auto* alt = new QHBoxLayout;
    auto* ek = KomutDugmesi(this, "BtnEkCalisma", pdks::U("Ek Çalışma/İzin Girişi"));
    auto* gunluk = KomutDugmesi(this, "BtnGunlukTakip", pdks::U("Seçilen Personelin Günlük Takibi"));
    auto* excel = KomutDugmesi(this, "BtnExcel", pdks::U("EXCEL"));
    auto* kapat = KomutDugmesi(this, "BtnKapat", pdks::U("Kapat"));
    alt->addWidget(ek);
    alt->addWidget(gunluk);
    alt->addStretch();
    alt->addWidget(excel);
    alt->addWidget(kapat);
    lay->addLayout(alt);
    connect(ek, &QPushButton::clicked, this, Guarded(this, &TFormCihazdanGelenBak::YeniKayitClick));
    connect(gunluk, &QPushButton::clicked, this, Guarded(this, &TFormCihazdanGelenBak::GunlukTakipClick));
    connect(excel, &QPushButton::clicked, this, Guarded([this] { GridExport(QStringLiteral("E"), Grid, true); }));
    connect(kapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
}

void TFormCihazdanGelenBak::kurMenu()
{
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action is parented to Grid and added to it, so the ActionsContextMenu policy shows them
    // in the order added and each runs its slot through Guarded.
    const auto eylem = [this](const char* name, const QString& caption, void (TFormCihazdanGelenBak::*slot)()) {
        auto* a = new QAction(caption, Grid);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, Guarded(this, slot));
        Grid->addAction(a);
    };
    eylem("YeniKayitEkle1", pdks::U("Yeni Kayıt Ekle"), &TFormCihazdanGelenBak::YeniKayitClick);
    eylem("Degistir1", pdks::U("Değiştir"), &TFormCihazdanGelenBak::DegistirClick);
    eylem("Sil1", pdks::U("Sil"), &TFormCihazdanGelenBak::SilClick);
}

void TFormCihazdanGelenBak::Listele()
{
    // The sort choice is copied into the filter on every load, because FiltreleClick builds a
    // fresh filter and FiltreyiKaldirClick resets it, and neither sets this flag.
    m_filtre.perKodSirali = RbPerKod->isChecked();
    QVariantMap binds;
    // PdksAralikSorgusu returns the SQL text and fills binds with the values it needs; bindAll
    // applies them before exec.
    Query q(m_ctx.Database1, PdksAralikSorgusu(m_filtre, binds));
    q.bindAll(binds).exec();
    // Runs before the rows are cleared and rebuilt by index r.
    SiralamayiBirak(Grid);
    Grid->setRowCount(0);

    double fiili = 0, satilan = 0, dakika = 0;
    int r = 0;
    while (q.next()) {
        Grid->insertRow(r);
        const double fs = q.num(pdks::U("FIILISURE"));
        const double ss = q.num(pdks::U("SATILAN_SURE"));
        // Fiili süre is in hundredths of an hour, so minutes = fs × 60 / 100: fs 150 gives 90
        // minutes, matching the legend's inverse formula.
        const double dk = fs * 6 / 10;
        fiili += fs;
        satilan += ss;
        dakika += dk;
        // The SIRANO rides with the date cell; seciliSirano and satiraGit read it back from column
        // 0's UserRole.
        PdksHucre(Grid, r, 0, PdksTarih(q.dateTime(pdks::U("TARIH"))), int(q.integer(pdks::U("SIRANO"))));
        PdksHucre(Grid, r, 1, PdksSaat(q.dateTime(pdks::U("SAATBAS")), true));
        PdksHucre(Grid, r, 2, PdksSaat(q.dateTime(pdks::U("SAATBIT")), true));
        // A zero-minute interval shows a blank cell rather than 0; the totals still add it.
        PdksHucre(Grid, r, 3, dk == 0 ? QString() : PdksSayi(dk));
        PdksHucre(Grid, r, 4, PdksSayi(fs, 2));
        PdksHucre(Grid, r, 5, PdksSayi(ss, 2));
        PdksHucre(Grid, r, 6, pdks::IsTipiAdi(q.str(pdks::U("IS_TIP"))));
        PdksHucre(Grid, r, 7, pdksIeTipAdi(q.str(pdks::U("TIPKOD"))));
        PdksHucre(Grid, r, 8, q.str(pdks::U("IENO")));
        PdksHucre(Grid, r, 9, q.str(pdks::U("PER_KOD")), q.str(pdks::U("PER_KOD")));
        PdksHucre(Grid, r, 10, q.str(pdks::U("ISCI_ADI")));
        // A null device sequence shows blank, not 0.
        PdksHucre(Grid, r, 11, q.isNull(pdks::U("SIRANO_BAS")) ? QString() : QString::number(q.integer(pdks::U("SIRANO_BAS"))));
        PdksHucre(Grid, r, 12, q.isNull(pdks::U("SIRANO_SON")) ? QString() : QString::number(q.integer(pdks::U("SIRANO_SON"))));
        PdksHucre(Grid, r, 13, q.str(pdks::U("ARIZA_KODU")));
        PdksHucre(Grid, r, 14, q.str(pdks::U("CIHAZ_ID")));
        ++r;
    }
    LblToplam->setText(pdks::U("Kayıt: %1   Fiili Süre: %2   Satılan Süre: %3   Top.Süre(Dakika): %4")
                           .arg(PdksSayi(r), FormatMoney(fiili, kToplamBicimi), FormatMoney(satilan, kToplamBicimi),
                                FormatMoney(dakika, kToplamBicimi)));
    PdksIzgaraBoyutla(Grid);
    // Selecting the first row gives change, delete and daily follow-up a current row. An empty
    // result leaves none, and those actions then return early.
    if (r > 0)
        Grid->selectRow(0);
}

void TFormCihazdanGelenBak::FiltreleClick()
{
    PdksAralikFiltresi f;
    // "Tümü" at index 0 yields an empty string, whose first section is also empty, so no type is
    // filtered.
    const QString secim = CmbIsTipi->currentIndex() > 0 ? CmbIsTipi->currentText() : QString();
    f.isTip = secim.section(QLatin1Char(' '), 0, 0);
    f.bas = TarihBas->tarih();
    f.bit = TarihBit->tarih();
    f.perKod = EdPerKod->text().trimmed();
    // The new filter replaces the old one whole; Listele fills in the sort flag.
    m_filtre = f;
    Listele();
}

void TFormCihazdanGelenBak::FiltreyiKaldirClick()
{
    // Only the stored filter is reset; the filter widgets keep their values, so the next Filtrele
    // applies them again.
    m_filtre = {};
    Listele();
}

int TFormCihazdanGelenBak::seciliSirano() const
{
    const int r = Grid->currentRow();
    // 0 stands for no usable selection, and every caller returns on 0.
    return r < 0 || !Grid->item(r, 0) ? 0 : Grid->item(r, 0)->data(Qt::UserRole).toInt();
}

bool TFormCihazdanGelenBak::satiraGit(int sirano)
{
    // Linear scan; returns false when the SIRANO is not in the current filtered list, for example
    // a new interval that the filter excludes, and the selection then stays where Listele put it.
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 0)->data(Qt::UserRole).toInt() == sirano) {
            Grid->selectRow(r);
            return true;
        }
    return false;
}

void TFormCihazdanGelenBak::YeniKayitClick()
{
    // SIRANO 0 opens the form for a new interval; the result is the saved SIRANO, or 0 when
    // cancelled.
    const int no = SelectEkCalismaIzin(m_ctx, 0, this);
    if (no > 0) {
        Listele();
        satiraGit(no);
    }
}

void TFormCihazdanGelenBak::DegistirClick()
{
    const int no = seciliSirano();
    if (no == 0)
        return;
    // The lock is checked before the form opens, so a locked interval is never edited; the warning
    // ties it to an assigned fault code.
    if (AralikKilitli(m_ctx.Database1, no)) {
        ShowWarning(pdks::U("Arıza Kodu atanmış işlem üzerinde değişiklik yapılamaz!.."));
        return;
    }
    if (SelectEkCalismaIzin(m_ctx, no, this) > 0) {
        Listele();
        satiraGit(no);
    }
}

void TFormCihazdanGelenBak::SilClick()
{
    const int no = seciliSirano();
    if (no == 0)
        return;
    if (AralikKilitli(m_ctx.Database1, no)) {
        ShowWarning(pdks::U("Arıza Kodu atanmış işlem silinemez!.."));
        return;
    }
    // The question comes only after the lock check, so a locked row is refused without asking.
    if (!AskYesNo(pdks::U("Kaydı silmek istediğinizden emin misiniz?")))
        return;
    PdksAralikSil(m_ctx.Database1, no);
    ShowInfo(pdks::U("Kayıt Silindi!.."));
    // After reloading, the selection falls back to row 0.
    Listele();
}

void TFormCihazdanGelenBak::GunlukTakipClick()
{
    const int r = Grid->currentRow();
    // Returns with no current row or no hook installed.
    if (r < 0 || !pdksGunlukAcici())
        return;
    // The day is read back from the cell text as dd.MM.yyyy, the same format AraTarih compares
    // against.
    const QDate gun = QDate::fromString(Grid->item(r, 0)->text(), QStringLiteral("dd.MM.yyyy"));
    // Column 9 holds the person code.
    pdksGunlukAcici()(m_ctx, Grid->item(r, 9)->text(), gun, this);
}

void TFormCihazdanGelenBak::AraPerKod()
{
    // The match is exact after trimming, and the first match in the current sort order wins; no
    // match leaves the selection unchanged.
    const QString kod = EdAraPerKod->text().trimmed();
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 9)->text() == kod) {
            Grid->selectRow(r);
            return;
        }
}

void TFormCihazdanGelenBak::AraTarih()
{
    // The whole cell text must equal the formatted date; the first matching row wins.
    const QString t = EdAraTarih->date().toString(QStringLiteral("dd.MM.yyyy"));
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (Grid->item(r, 0)->text() == t) {
            Grid->selectRow(r);
            return;
        }
}

// ---- Entry form -------------------------------------------------------------------

TFormPerEkCalisizin::TFormPerEkCalisizin(SessionContext& ctx, int sirano, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx)
{
    // SIRANO 0 opens a new interval; any other value loads that interval for editing.
    setObjectName(QStringLiteral("FormPerEkCalisizin"));
    setWindowTitle(pdks::U("Ek Çalışma / İzin Girişi"));
    const Db& db = ctx.Database1;
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    LblSiraNo = new QLabel(this);
    LblSiraNo->setObjectName(QStringLiteral("LblSiraNo"));
    f->addRow(pdks::U("Sıra No"), LblSiraNo);
    CmbPersonel = new QComboBox(this);
    CmbPersonel->setObjectName(QStringLiteral("CmbPersonel"));
    {
        // Persons are listed by name in the dialect's Turkish order. Each item's data is [code,
        // device id], and the blank first item means no person.
        Query q(db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI, CIHAZ_ID FROM ISCIUSTA ORDER BY ") + db.dialect().turkishOrderExpr(QStringLiteral("ISCI_ADI")));
        q.exec();
        CmbPersonel->addItem(QString());
        while (q.next())
            CmbPersonel->addItem(q.str(pdks::U("ISCI_ADI")), QStringList{q.str(pdks::U("ISCI_KOD")), q.str(pdks::U("CIHAZ_ID"))});
    }
    f->addRow(pdks::U("Personel Kodu"), CmbPersonel);
    LblCihazId = new QLabel(this);
    LblCihazId->setObjectName(QStringLiteral("LblCihazId"));
    f->addRow(pdks::U("Cihaz ID"), LblCihazId);
    EdTarih = new TTarihEdit(this);
    EdTarih->setObjectName(QStringLiteral("EdTarih"));
    f->addRow(pdks::U("Tarih"), EdTarih);
    auto* saatler = new QHBoxLayout;
    EdBas = new QTimeEdit(this);
    EdBas->setObjectName(QStringLiteral("EdBas"));
    EdBas->setDisplayFormat(QStringLiteral("HH:mm"));
    EdBit = new QTimeEdit(this);
    EdBit->setObjectName(QStringLiteral("EdBit"));
    EdBit->setDisplayFormat(QStringLiteral("HH:mm"));
    saatler->addWidget(EdBas);
    saatler->addWidget(EdBit);
    f->addRow(pdks::U("Başlama/Bitiş Saati"), saatler);
    CmbIsTipi = new QComboBox(this);
    CmbIsTipi->setObjectName(QStringLiteral("CmbIsTipi"));
    CmbIsTipi->addItem(QString());
    // Each item's data is the code before the colon, e.g. "WW2:Ek Mesai" gives "WW2" and "I:İş
    // Emri" gives "I". The blank first item has no data, so the saved type is empty.
    for (const char* t : {"WW2:Ek Mesai", "001:Atölye İşleri", "002:Boş Zaman", "003:Yardım(Stajyer için)",
                          "005:İzin", "006:Eğitim", "007:Hastalık", "008:Vekalet", "009:Parça Bekliyor",
                          "013:Yol Yardımı", "I:İş Emri"})
        CmbIsTipi->addItem(pdks::U(t), pdks::U(t).section(QLatin1Char(':'), 0, 0));
    f->addRow(pdks::U("İş Tipi"), CmbIsTipi);
    auto* ie = new QHBoxLayout;
    EdIeNo = new QLineEdit(this);
    EdIeNo->setObjectName(QStringLiteral("EdIeNo"));
    EdIeNo->setMaxLength(7);
    BtnSec = KomutDugmesi(this, "BtnSec", pdks::U("SEÇ"));
    ie->addWidget(EdIeNo);
    ie->addWidget(BtnSec);
    LblIeNo = new QLabel(pdks::U("İş Emri No"), this);
    f->addRow(LblIeNo, ie);
    LblFiili = new QLabel(this);
    LblFiili->setObjectName(QStringLiteral("LblFiili"));
    f->addRow(pdks::U("Fiili Süre(Birim Zaman)"), LblFiili);
    LblTopSure = new QLabel(this);
    LblTopSure->setObjectName(QStringLiteral("LblTopSure"));
    f->addRow(pdks::U("Top Süre(Dakika)"), LblTopSure);
    lay->addLayout(f);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    BtnKaydet = KomutDugmesi(this, "BtnKaydet", pdks::U("&Kaydet"));
    BtnIptal = KomutDugmesi(this, "BtnIptal", pdks::U("&İptal"));
    alt->addWidget(BtnKaydet);
    alt->addWidget(BtnIptal);
    lay->addLayout(alt);

    // m_sirano is taken from the loaded record, not the argument; 0 marks a new interval.
    const PdksAralikGirisi g = PdksAralikOku(db, sirano);
    m_sirano = g.SIRANO;
    if (g.SIRANO == 0) {
        const QDateTime an = ServerNow(db);
        EdTarih->setDate(an.date());
        // Seconds are dropped from the server's time.
        EdBas->setTime(QTime(an.time().hour(), an.time().minute()));
        // A new interval opens without its end: blank until the clerk gives one.
        EdBit->setMinimumTime(QTime(0, 0));
        // QTimeEdit shows the special value text instead of the time while the value equals the
        // minimum, so a single space makes the field look blank at 00:00.
        EdBit->setSpecialValueText(QStringLiteral(" "));
        EdBit->setTime(EdBit->minimumTime());
        // Given once the clerk edits the box: a typed key (see eventFilter) or
        // a step to another time; the blank box alone shows 00:00 underneath.
        connect(EdBit, &QTimeEdit::timeChanged, this, [this](const QTime& t) { // unguarded: ui only
            // Moving away from 00:00 clears the marker for good; stepping back to 00:00 later then
            // shows 00:00 and counts as a given end.
            if (t != EdBit->minimumTime())
                EdBit->setSpecialValueText(QString());
        });
        EdBit->installEventFilter(this);
    } else {
        LblSiraNo->setText(QString::number(g.SIRANO));
        // The search runs over every item, so if codes repeat the last match wins.
        int kisi = -1;
        for (int i = 0; i < CmbPersonel->count(); ++i)
            if (CmbPersonel->itemData(i).toStringList().value(0) == g.PER_KOD)
                kisi = i;
        if (kisi < 0 && !g.PER_KOD.isEmpty()) { // a person gone from the list is kept
            CmbPersonel->addItem(g.PER_KOD, QStringList{g.PER_KOD, QString()});
            kisi = CmbPersonel->count() - 1;
        }
        CmbPersonel->setCurrentIndex(qMax(0, kisi));
        EdTarih->setDate(g.TARIH);
        EdBas->setTime(g.SAATBAS);
        EdBit->setTime(g.SAATBIT);
        KayitliKoduGoster(CmbIsTipi, g.IS_TIP);
        EdIeNo->setText(g.IENO);
    }
    // Both run once by hand: the connections below are made after the loaded values are set, so
    // loading fires no slots.
    tipDegisti();
    sureleriGoster();
    connect(CmbIsTipi, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormPerEkCalisizin::tipDegisti));
    connect(CmbPersonel, &QComboBox::currentIndexChanged, this, Guarded([this] {
                LblCihazId->setText(CmbPersonel->currentData().toStringList().value(1));
            }));
    connect(EdBas, &QTimeEdit::timeChanged, this, Guarded(this, &TFormPerEkCalisizin::sureleriGoster));
    connect(EdBit, &QTimeEdit::timeChanged, this, Guarded(this, &TFormPerEkCalisizin::sureleriGoster));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormPerEkCalisizin::SecClick));
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded(this, &TFormPerEkCalisizin::KaydetClick));
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Set by hand for the same reason, since setCurrentIndex above ran before the label's
    // connection.
    LblCihazId->setText(CmbPersonel->currentData().toStringList().value(1));
}

void TFormPerEkCalisizin::tipDegisti()
{
    // Only visibility changes: a hidden job-order number is still read and saved by KaydetClick.
    const bool goster = pdks::IsEmriGerekir(CmbIsTipi->currentData().toString());
    LblIeNo->setVisible(goster);
    EdIeNo->setVisible(goster);
    BtnSec->setVisible(goster);
}

bool TFormPerEkCalisizin::eventFilter(QObject* o, QEvent* e)
{
    // Acts only while the blank marker is set. A printable key or a step key clears it, so even a
    // typed 00:00 becomes a given end. The event is still passed on, so the editor handles the key
    // as usual.
    if (o == EdBit && e->type() == QEvent::KeyPress && !EdBit->specialValueText().isEmpty()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool duzenler = (!k->text().isEmpty() && k->text().at(0).isPrint()) || k->key() == Qt::Key_Up
                              || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown;
        if (duzenler) {
            EdBit->setSpecialValueText(QString());
            sureleriGoster();
        }
    }
    return KartDiyalogu::eventFilter(o, e);
}

bool TFormPerEkCalisizin::bitisBos() const
{
    // Blank needs both the marker and the minimum value; after the marker is cleared, 00:00 is a
    // real end.
    return !EdBit->specialValueText().isEmpty() && EdBit->time() == EdBit->minimumTime();
}

void TFormPerEkCalisizin::sureleriGoster()
{
    if (bitisBos()) {
        LblFiili->clear();
        LblTopSure->clear();
        return;
    }
    const QDateTime bas(EdTarih->date(), EdBas->time());
    const QDateTime bit = pdks::ElleBitis(bas, EdBit->time());
    LblFiili->setText(PdksSayi(pdks::ElleFiiliSure(bas, bit), 2));
    // Total minutes come from the two full date-times: 08:00 to 09:30 is 5400 s, which is 90.
    LblTopSure->setText(PdksSayi(double(bas.secsTo(bit)) / 60.0));
}

void TFormPerEkCalisizin::SecClick()
{
    const TypeIsEmri t = IsemriSec(m_ctx, 2, QString(), this);
    if (!t.IsEmriNo.isEmpty())
        EdIeNo->setText(t.IsEmriNo);
}

void TFormPerEkCalisizin::KaydetClick()
{
    PdksAralikGirisi g;
    g.SIRANO = m_sirano;
    g.PER_KOD = CmbPersonel->currentData().toStringList().value(0);
    g.TARIH = EdTarih->tarih();
    g.SAATBAS = EdBas->time();
    // An end not given is saved as a null QTime.
    g.SAATBIT = bitisBos() ? QTime() : EdBit->time();
    g.IS_TIP = CmbIsTipi->currentData().toString();
    g.IENO = EdIeNo->text();
    // A refused save leaves the cursor on the field its warning names.
    QWidget* odak = g.PER_KOD.trimmed().isEmpty() ? static_cast<QWidget*>(CmbPersonel)
                    : g.IS_TIP.trimmed().isEmpty() ? static_cast<QWidget*>(CmbIsTipi)
                    : !g.TARIH.isValid()           ? static_cast<QWidget*>(EdTarih)
                    : !g.SAATBIT.isValid()         ? static_cast<QWidget*>(EdBit)
                                                   : static_cast<QWidget*>(EdIeNo);
    try {
        // The saved SIRANO is stored so that sirano() returns it, which gives a new interval's
        // number to SelectEkCalismaIzin.
        m_sirano = PdksAralikKaydet(m_ctx.Database1, g);
    } catch (const IslemReddi&) {
        odak->setFocus();
        throw;
    }
    accept();
}

void CihazdanGelenBakGoster(SessionContext& ctx, QWidget* parent)
{
    // A modeless window that deletes itself on close; its rows are loaded before it is shown.
    auto* f = new TFormCihazdanGelenBak(ctx, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setModal(false);
    f->Listele();
    f->show();
}

int SelectEkCalismaIzin(SessionContext& ctx, int sirano, QWidget* parent)
{
    TFormPerEkCalisizin f(ctx, sirano, parent);
    // Returns 0 on cancel, else the SIRANO set by KaydetClick.
    return RunModal(f) == QDialog::Accepted ? f.sirano() : 0;
}

} // namespace tornaly::workshop
