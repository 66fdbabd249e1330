/*
 * Two dialogs for the attendance readings in PEROKU. TFormPdksGunlukBilgiList lists one day's
 * readings, for everybody or for one personnel code; when the database's entry mode is on, it also
 * opens TFormPdksEdit to add or change a reading and runs PdksHesapla, and each of these actions
 * ends with FiltreleClick so the grid shows what is stored. TFormPdksEdit builds one reading from
 * its fields or from cards scanned into EdGiris. It saves the reading as soon as person, type and
 * any needed code are known, then clears itself for the next scan. Its Timer1 checks the clock
 * m_saat and clears a reading left idle for IptalSuresiMs.
 */
#include "workshop/attendance/forms/PdksGunluk.h"
#include "connection/DialogRunner.h"
#include "connection/DonPara.h"
#include "context/SessionContext.h"
#include "controls/Arayuz.h"
#include "controls/FormKomutlari.h"
#include "controls/KayitliKod.h"
#include "controls/TarihEdit.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"
#include "personnel/PersonBr.h"
#include "sql/SqlHelpers.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "workshop/attendance/PdksRapor.h"
#include "workshop/attendance/forms/PdksIzgara.h"
#include "controls/Siralama.h"
#include "workshop/attendance/forms/WaitBox.h"
#include "workshop/workorders/forms/IEBr.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {


} // namespace

// ---- Daily list ----------------------------------------------------------------------

TFormPdksGunlukBilgiList::TFormPdksGunlukBilgiList(SessionContext& ctx, const QString& perKod, const QDate& gun,
                                                   QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormPdksGunlukBilgiList"));
    setWindowTitle(pdks::U("Pdks Dosya Bilgileri"));
    m_girisModu = PdksGirisModu(ctx.Database1);
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(pdks::U("Tarih"), this));
    EdTarih = new TTarihEdit(gun, this);
    EdTarih->setObjectName(QStringLiteral("EdTarih"));
    ust->addWidget(EdTarih);
    ust->addWidget(new QLabel(pdks::U("Pers. Kodu"), this));
    EdPerKod = new QLineEdit(perKod, this);
    EdPerKod->setObjectName(QStringLiteral("EdPerKod"));
    EdPerKod->installEventFilter(this);
    ust->addWidget(EdPerKod);
    auto* perSec = KomutDugmesi(this, "BtnPerSec", QStringLiteral("..."));
    perSec->setToolTip(pdks::U("Cari  Seç Ctrl-C"));
    PencereKisayolu(perSec, QKeySequence(Qt::CTRL | Qt::Key_C)); // from any field, as the hint says
    ust->addWidget(perSec);
    auto* filtrele = KomutDugmesi(this, "BtnFiltrele", pdks::U("Filtrele"));
    ust->addWidget(filtrele);
    ust->addStretch();
    lay->addLayout(ust);
    Grid = PdksIzgara(this, "Grid",
                      {pdks::U("Personel Kodu"), pdks::U("Personel Adı"), pdks::U("KartNo"), pdks::U("Tipi"), pdks::U("İE.No"), pdks::U("Tarih"),
                       pdks::U("Cihaz Okutma Saati"), pdks::U("Kayıt Sıra No")});
    SiralanabilirYap(Grid);
    lay->addWidget(Grid, 1);
    LblSayi = new QLabel(this);
    LblSayi->setObjectName(QStringLiteral("LblSayi"));
    lay->addWidget(LblSayi);
    auto* alt = new QHBoxLayout;
    BtnBarkod = KomutDugmesi(this, "BtnBarkod", pdks::U("Barkod Okut"));
    BtnYeni = KomutDugmesi(this, "BtnYeni", pdks::U("Yeni Kayıt"));
    BtnDegistir = KomutDugmesi(this, "BtnDegistir", pdks::U("Değiştir"));
    BtnHesapla = KomutDugmesi(this, "BtnHesapla", pdks::U("Hesapla"));
    auto* yazdir = KomutDugmesi(this, "BtnYazdir", pdks::U("Yazdır"));
    auto* excel = KomutDugmesi(this, "BtnExcel", pdks::U("Excel"));
    auto* kapat = KomutDugmesi(this, "BtnKapat", pdks::U("&Kapat"));
    // The entry buttons are shown only in entry mode. The slots check m_girisModu again, because
    // the F5 shortcut below reaches YeniKayitClick whether or not the buttons are visible.
    for (QPushButton* b : {BtnBarkod, BtnYeni, BtnDegistir, BtnHesapla}) {
        b->setVisible(m_girisModu);
        alt->addWidget(b);
    }
    alt->addStretch();
    alt->addWidget(yazdir);
    alt->addWidget(excel);
    alt->addWidget(kapat);
    lay->addLayout(alt);
    // F5 and the Barkod button both open a new reading through YeniKayitClick.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, Guarded(this, &TFormPdksGunlukBilgiList::YeniKayitClick));
    connect(filtrele, &QPushButton::clicked, this, Guarded(this, &TFormPdksGunlukBilgiList::FiltreleClick));
    // The picker fills the code box only when an employee was chosen, so a cancelled pick keeps
    // the earlier code. Filtering does not start by itself.
    connect(perSec, &QPushButton::clicked, this, Guarded([this] {
                TDonPara d;
                PersonelSec(m_ctx, 1, d, this);
                if (!d.KodStr.isEmpty())
                    EdPerKod->setText(d.KodStr);
            }));
    connect(BtnBarkod, &QPushButton::clicked, this, Guarded(this, &TFormPdksGunlukBilgiList::YeniKayitClick));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormPdksGunlukBilgiList::YeniKayitClick));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormPdksGunlukBilgiList::DegistirClick));
    connect(BtnHesapla, &QPushButton::clicked, this, Guarded(this, &TFormPdksGunlukBilgiList::HesaplaClick));
    connect(excel, &QPushButton::clicked, this, Guarded([this] { GridExport(QStringLiteral("E"), Grid, true); }));
    // The report is built from the date and code currently in the fields, not from the rows in the
    // grid, so edits not yet filtered still show in the printout.
    connect(yazdir, &QPushButton::clicked, this, Guarded([this] {
                report::ShowReportPreview(
                    report::Render(PdksGunlukRaporu(m_ctx.Database1, EdTarih->date(), EdPerKod->text().trimmed())), this);
            }));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    resize(900, 520);
}

bool TFormPdksGunlukBilgiList::eventFilter(QObject* o, QEvent* e)
{
    // Backspace, Left or the space bar empties the person box at once.
    if (o == EdPerKod && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Backspace || k == Qt::Key_Left || k == Qt::Key_Space) {
            EdPerKod->clear();
            // Returning true swallows the key, so these three keys never reach the box. With
            // Backspace taken, the code changes only by typing other characters or through the
            // picker.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFormPdksGunlukBilgiList::FiltreleClick()
{
    // The LEFT OUTER JOIN keeps readings whose device id matches no employee; they show with empty
    // code and name. This holds only while no person filter is set, because the added condition on
    // ISCIUSTA.ISCI_KOD drops rows without a match.
    QString sql = QStringLiteral("SELECT ISCIUSTA.ISCI_KOD, ISCIUSTA.ISCI_ADI, PEROKU.CIHAZ_ID, PEROKU.IENO, "
                                 "PEROKU.TARIH, PEROKU.SAAT, PEROKU.TIPKOD, PEROKU.SIRANO FROM PEROKU LEFT OUTER JOIN "
                                 "ISCIUSTA ON (PEROKU.CIHAZ_ID = ISCIUSTA.CIHAZ_ID) WHERE PEROKU.TARIH = :trh");
    // The day is bound as a QDateTime at 00:00, so a reading matches only if its TARIH holds
    // exactly that midnight value.
    QVariantMap b{{pdks::U("trh"), QDateTime(EdTarih->date(), QTime(0, 0))}};
    if (!EdPerKod->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ISCIUSTA.ISCI_KOD = :kod");
        b.insert(pdks::U("kod"), EdPerKod->text().trimmed());
    }
    // Readings come in clock order, and SIRANO breaks ties between readings of the same time.
    sql += QStringLiteral(" ORDER BY PEROKU.SAAT, PEROKU.SIRANO");
    Query q(m_ctx.Database1, sql);
    q.bindAll(b).exec();
    SiralamayiBirak(Grid);
    Grid->setRowCount(0);

    int r = 0;
    while (q.next()) {
        Grid->insertRow(r);
        // Column 0 keeps the reading's SIRANO under Qt::UserRole. DegistirClick reads the key from
        // there, so it stays right after the grid is sorted by another column.
        PdksHucre(Grid, r, 0, q.str(pdks::U("ISCI_KOD")), int(q.integer(pdks::U("SIRANO"))));
        PdksHucre(Grid, r, 1, q.str(pdks::U("ISCI_ADI")));
        PdksHucre(Grid, r, 2, q.str(pdks::U("CIHAZ_ID")));
        PdksHucre(Grid, r, 3, pdks::OkumaTipiAdi(q.str(pdks::U("TIPKOD"))));
        PdksHucre(Grid, r, 4, q.str(pdks::U("IENO")));
        PdksHucre(Grid, r, 5, PdksTarih(q.dateTime(pdks::U("TARIH"))));
        PdksHucre(Grid, r, 6, PdksSaat(q.dateTime(pdks::U("SAAT")), false));
        PdksHucre(Grid, r, 7, QString::number(q.integer(pdks::U("SIRANO"))));
        ++r;
    }
    // r ends as the number of rows read; three rows give the count label "3".
    LblSayi->setText(PdksSayi(r));
    PdksIzgaraBoyutla(Grid);
    // Selecting the first row gives DegistirClick a current row at once.
    if (r > 0)
        Grid->selectRow(0);
}

void TFormPdksGunlukBilgiList::YeniKayitClick()
{
    if (!m_girisModu)
        return;
    // Sirano 0 opens the entry form on a new reading. The list is reloaded afterwards whether or
    // not anything was saved.
    ShowPdksEdit(m_ctx, 0, this);
    FiltreleClick();
}

void TFormPdksGunlukBilgiList::DegistirClick()
{
    // currentRow is -1 when the grid is empty or nothing is selected, and then nothing opens.
    const int r = Grid->currentRow();
    if (!m_girisModu || r < 0)
        return;
    ShowPdksEdit(m_ctx, Grid->item(r, 0)->data(Qt::UserRole).toInt(), this);
    FiltreleClick();
}

void TFormPdksGunlukBilgiList::HesaplaClick()
{
    if (!m_girisModu)
        return;
    QStringList hatalar;
    {
        // The wait cursor lives only for this block, so it is gone before any message box appears.
        WaitCursor bekle;
        hatalar = PdksHesapla(m_ctx.Database1);
    }
    // Each problem reported by PdksHesapla goes on its own line of a single error message. The
    // completion notice and the reload follow either way.
    if (!hatalar.isEmpty())
        ShowError(pdks::U("Hesaplanamayan gün ve kartlar:\n") + hatalar.join(QLatin1Char('\n')));
    ShowInfo(pdks::U("Hesaplama tamamlandı!"));
    FiltreleClick();
}

// ---- Entry form --------------------------------------------------------------------------

TFormPdksEdit::TFormPdksEdit(SessionContext& ctx, int sirano, QWidget* parent, Saat saat)
    : QDialog(parent), m_ctx(ctx), m_saat(std::move(saat))
{
    setObjectName(QStringLiteral("FormPdksEdit"));
    setWindowTitle(QStringLiteral("FormPdksEdit"));
    // Without an injected clock, a QElapsedTimer is started here. The lambda holds it through the
    // shared_ptr, so the timer lives as long as m_saat and any copy of it.
    if (!m_saat) {
        auto t = std::make_shared<QElapsedTimer>();
        t->start();
        m_saat = [t] { return t->elapsed(); };
    }
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    kurAlanlar(f);
    lay->addLayout(f);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    BtnSakla = KomutDugmesi(this, "BtnSakla", pdks::U("&Sakla"));
    BtnIptal = KomutDugmesi(this, "BtnIptal", pdks::U("İ&ptal"));
    alt->addWidget(BtnSakla);
    alt->addWidget(BtnIptal);
    lay->addLayout(alt);

    // A tick that looks at the clock, so that the 15 seconds follow the injected clock.
    Timer1 = new QTimer(this);
    // With a 250 ms tick, an idle reading is cleared at most about a quarter second after its 15
    // seconds have passed.
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, Guarded(this, &TFormPdksEdit::SureDenetle));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormPdksEdit::SaklaClick));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded(this, &TFormPdksEdit::IptalClick));
    connect(EdGiris, &QLineEdit::returnPressed, this, Guarded(this, &TFormPdksEdit::GirisEnter));
    // Changing the type shows the code row that belongs to it: the work order row for I, the
    // excuse row for M.
    connect(CmbTip, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormPdksEdit::alanlariGoster));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] {
                const TypeIsEmri t = IsemriSec(m_ctx, 1, QString(), this);
                if (!t.IsEmriNo.isEmpty())
                    EdIeNo->setText(t.IsEmriNo);
            }));
    // The F5 action belongs to the dialog itself, so it fires from any field. With
    // ActionsContextMenu it is also offered on a right click.
    auto* barkod = new QAction(pdks::U("Barkod Okut"), this);
    barkod->setObjectName(QStringLiteral("ActBarkodOkut"));
    barkod->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(barkod);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(barkod, &QAction::triggered, this, Guarded(this, &TFormPdksEdit::BarkodOkutClick));

    // A sirano that finds no stored reading yields SIRANO 0 and is treated as a new reading, the
    // same as sirano 0.
    const PdksOkumaGirisi g = sirano > 0 ? PdksOkumaOku(ctx.Database1, sirano) : PdksOkumaGirisi{};
    if (g.SIRANO > 0)
        kayitliOkuma(g);
    else
        yeniOkuma();
    alanlariGoster();
    EdGiris->setFocus();
    // The countdown runs from the moment the form opens, and m_sayiyor starts true. A form left
    // untouched, even one opened on a stored reading, is therefore cleared by SureDenetle after 15
    // seconds.
    m_sonTus = m_saat();
    Timer1->start();
}

void TFormPdksEdit::kayitliOkuma(const PdksOkumaGirisi& g)
{
    // In Durum::Degisiklik, GirisEnter ignores scans, so a stored reading is changed only through
    // the fields and Sakla.
    m_durum = Durum::Degisiklik;
    m_sirano = g.SIRANO;
    KayitliKoduGoster(CmbPersonel, g.CIHAZ_ID);
    EdTarih->setDate(g.TARIH);
    EdSaat->setTime(g.SAAT);
    setTip(g.TIPKOD);
    // For type M, IENO carries the excuse code, which is shown in the excuse list instead of the
    // work order box.
    if (g.TIPKOD == QLatin1String("M"))
        mazeretKodu(g.IENO);
    else
        EdIeNo->setText(g.IENO);
}

// An excuse code outside the list is taken as it is, added to the list.
void TFormPdksEdit::mazeretKodu(const QString& kod)
{
    if (!kod.isEmpty() && CmbMazeret->findData(kod) < 0)
        CmbMazeret->addItem(kod, kod);
    // The branch above makes a non-empty code present, so findData returns -1 only for an empty
    // code. std::max then falls back to index 0, the blank item.
    CmbMazeret->setCurrentIndex(std::max(0, CmbMazeret->findData(kod)));
}

void TFormPdksEdit::kurAlanlar(QFormLayout* f)
{
    CmbPersonel = new QComboBox(this);
    CmbPersonel->setObjectName(QStringLiteral("CmbPersonel"));
    // The blank first item has no data, so currentData() gives an empty CIHAZ_ID and GirisEnter
    // does not save until a person is chosen.
    CmbPersonel->addItem(QString());
    // Only employees with a device id are listed. Each item shows the name and carries CIHAZ_ID as
    // its data, which is the value stored with the reading.
    Query q(m_ctx.Database1, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI, ISCI_TIP, GOREVI, GRUBU, BOLUMU, CIHAZ_ID "
                                            "FROM ISCIUSTA WHERE CIHAZ_ID <> '' ORDER BY CIHAZ_ID"));
    q.exec();
    while (q.next())
        CmbPersonel->addItem(q.str(pdks::U("ISCI_ADI")), q.str(pdks::U("CIHAZ_ID")));
    f->addRow(pdks::U("Personel"), CmbPersonel);
    EdTarih = new TTarihEdit(this);
    EdTarih->setObjectName(QStringLiteral("EdTarih"));
    EdTarih->setBosOlabilir(true);
    EdTarih->temizle();
    f->addRow(pdks::U("Tarih"), EdTarih);
    EdSaat = new QTimeEdit(this);
    EdSaat->setObjectName(QStringLiteral("EdSaat"));
    EdSaat->setDisplayFormat(QStringLiteral("HH:mm"));
    f->addRow(pdks::U("Saat"), EdSaat);
    CmbTip = new QComboBox(this);
    CmbTip->setObjectName(QStringLiteral("CmbTip"));
    CmbTip->addItem(QString(), QString());
    // Each item's data is the one-letter type code that tip() returns and girisi() stores; index 0
    // has an empty code.
    for (const char* t : {"G", "C", "I", "M"})
        CmbTip->addItem(pdks::OkumaTipiAdi(QString::fromLatin1(t)), QString::fromLatin1(t));
    f->addRow(pdks::U("İş Tipi"), CmbTip);
    auto* ie = new QHBoxLayout;
    EdIeNo = new QLineEdit(this);
    EdIeNo->setObjectName(QStringLiteral("EdIeNo"));
    // A longer code set into the box, scanned or picked, is cut to its first seven characters.
    EdIeNo->setMaxLength(7);
    BtnSec = KomutDugmesi(this, "BtnSec", pdks::U("Seç"));
    ie->addWidget(EdIeNo);
    ie->addWidget(BtnSec);
    LblIeNo = new QLabel(pdks::U("İş Emri No"), this);
    f->addRow(LblIeNo, ie);
    CmbMazeret = new QComboBox(this);
    CmbMazeret->setObjectName(QStringLiteral("CmbMazeret"));
    CmbMazeret->addItem(QString(), QString());
    for (const auto& m : pdks::MazeretKodlari())
        CmbMazeret->addItem(m.first + QLatin1Char(' ') + m.second, m.first);
    LblMazeret = new QLabel(pdks::U("Mazeret"), this);
    f->addRow(LblMazeret, CmbMazeret);
    EdGiris = new QLineEdit(this);
    EdGiris->setObjectName(QStringLiteral("EdGiris"));
    // The filter watches key releases in this box to restart the idle countdown.
    EdGiris->installEventFilter(this);
    f->addRow(pdks::U("Giriş"), EdGiris);
}

bool TFormPdksEdit::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdGiris && e->type() == QEvent::KeyRelease)
        Guard([this] { GirisTusBirakildi(); });
    return QDialog::eventFilter(o, e);
}

QString TFormPdksEdit::tip() const { return CmbTip->currentData().toString(); }

void TFormPdksEdit::setTip(const QString& t) { KayitliKoduGoster(CmbTip, t); }

void TFormPdksEdit::alanlariGoster()
{
    // For G, C and the blank type, both code rows are hidden.
    const bool isEmri = tip() == QLatin1String("I");
    const bool mazeret = tip() == QLatin1String("M");
    LblIeNo->setVisible(isEmri);
    EdIeNo->setVisible(isEmri);
    BtnSec->setVisible(isEmri);
    LblMazeret->setVisible(mazeret);
    CmbMazeret->setVisible(mazeret);
}

void TFormPdksEdit::GirisTusBirakildi()
{
    // Each key release restarts the 15-second countdown. It also re-arms the countdown after an
    // earlier auto-cancel turned it off.
    m_sonTus = m_saat();
    m_sayiyor = true;
}

void TFormPdksEdit::BarkodOkutClick()
{
    // F5 empties the scan box and restarts the countdown, ready for a fresh card.
    EdGiris->clear();
    EdGiris->setFocus();
    GirisTusBirakildi();
}

void TFormPdksEdit::yeniOkuma()
{
    // Date and minute come from the server's clock and the seconds are dropped, so 14:05:37
    // becomes 14:05.
    const QDateTime an = ServerNow(m_ctx.Database1);
    m_durum = Durum::Yeni;
    m_sirano = 0;
    EdTarih->setDate(an.date());
    EdSaat->setTime(QTime(an.time().hour(), an.time().minute()));
}

void TFormPdksEdit::temizle()
{
    // Durum::Yok means no reading is in progress, so the next scan starts a new one through
    // yeniOkuma.
    m_durum = Durum::Yok;
    m_sirano = 0;
    CmbPersonel->setCurrentIndex(0);
    EdTarih->temizle();
    EdSaat->setTime(QTime(0, 0));
    setTip({});
    EdIeNo->clear();
    CmbMazeret->setCurrentIndex(0);
    alanlariGoster();
}

void TFormPdksEdit::GirisEnter()
{
    const QString metin = EdGiris->text().trimmed();
    if (metin.isEmpty())
        return;
    // A stored reading opened for change takes no scans.
    if (m_durum == Durum::Degisiklik)
        return;
    // The first scan after a save or a clear starts a new reading, stamped with the current server
    // time.
    if (m_durum == Durum::Yok)
        yeniOkuma();
    const QChar ilk = metin.at(0).toUpper();
    if (ilk == QLatin1Char('G') || ilk == QLatin1Char('C')) {
        setTip(QString(ilk));
    } else if (ilk == QLatin1Char('I') || ilk == QLatin1Char('M')) {
        setTip(QString(ilk));
        // Up to ten characters after the letter, trimmed: "I 1234567" gives "1234567".
        const QString kod = metin.mid(1, 10).trimmed();
        if (ilk == QLatin1Char('I')) {
            EdIeNo->setText(kod);
        } else {
            mazeretKodu(kod);
        }
    } else {
        KayitliKoduGoster(CmbPersonel, metin);
    }
    EdGiris->clear();
    alanlariGoster();
    const PdksOkumaGirisi g = girisi();
    const bool kodlu = g.TIPKOD == QLatin1String("I") || g.TIPKOD == QLatin1String("M");
    if (!g.CIHAZ_ID.isEmpty() && !g.TIPKOD.isEmpty() && (!kodlu || !g.IENO.isEmpty()))
        kaydet();
}

PdksOkumaGirisi TFormPdksEdit::girisi() const
{
    PdksOkumaGirisi g;
    g.SIRANO = m_sirano;
    g.CIHAZ_ID = CmbPersonel->currentData().toString();
    g.TARIH = EdTarih->tarih();
    g.SAAT = EdSaat->time();
    g.TIPKOD = tip();
    // For M, the excuse code from the list goes into IENO. For any other type the work order box's
    // text does, even while that box is hidden.
    g.IENO = g.TIPKOD == QLatin1String("M") ? CmbMazeret->currentData().toString() : EdIeNo->text().trimmed();
    return g;
}

void TFormPdksEdit::kaydet()
{
    // After the save the form is cleared, not closed, so the next person can scan at once. The
    // notice closes itself after 3 seconds.
    PdksOkumaKaydet(m_ctx.Database1, m_ctx, girisi());
    temizle();
    QApplication::beep();
    ShowWaitMessage(pdks::U("Giriş Kaydedildi!"), this, 16, 3);
    EdGiris->clear();
}

void TFormPdksEdit::SaklaClick() { kaydet(); }

void TFormPdksEdit::IptalClick()
{
    // Only a reading in progress needs confirmation; an empty form closes straight away.
    if (m_durum != Durum::Yok && !AskYesNo(pdks::U("İptal etmek istiyor musunuz?")))
        return;
    temizle();
    reject();
}

void TFormPdksEdit::SureDenetle()
{
    // Trace: last key at 10 000 ms. A tick at 24 990 gives 14 990 and waits; the tick at 25 240
    // gives 15 240, which is not below 15 000, so it cancels.
    if (!m_sayiyor || m_saat() - m_sonTus < IptalSuresiMs)
        return;
    // m_sayiyor goes false so the cancel fires only once; the next key release re-arms it.
    m_sayiyor = false;
    temizle();
    ShowWaitMessage(pdks::U("Kayıt İptal Edildi!"), this, 16, 3);
    // A cancel is marked by two beeps, the second 500 ms after the first; a save beeps once.
    QApplication::beep();
    QTimer::singleShot(500, this, [] { QApplication::beep(); }); // unguarded: ui only
}

void PdksGunlukListeGoster(SessionContext& ctx, const QString& perKod, const QDate& gun, QWidget* parent)
{
    // An invalid date means today by the server's clock. The grid is filled under a wait cursor
    // before the dialog is shown.
    TFormPdksGunlukBilgiList f(ctx, perKod, gun.isValid() ? gun : ServerToday(ctx.Database1), parent);
    {
        WaitCursor bekle;
        f.FiltreleClick();
    }
    RunModal(f);
}

void ShowPdksEdit(SessionContext& ctx, int sirano, QWidget* parent)
{
    // A sirano of 0 opens the form on a new reading.
    TFormPdksEdit f(ctx, sirano, parent);
    RunModal(f);
}

} // namespace tornaly::workshop
