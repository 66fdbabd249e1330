/*
 * Edits a work control card: one employee's day, with a header of totals and a grid of lines, each
 * holding a work type, order number, sold hours and start and end time. The loaded card lives in
 * m_kart and its lines in m_satirlar, in the grid's row order. git reloads both from the database
 * and kartiGoster redraws them, while m_yukleniyor keeps the change signals from marking the form
 * changed. The flags m_kartDegisti and m_satirDegisti decide what a save, a move to another line,
 * the totals button or the closing question must store first. Search and navigation call
 * kapatilabilir first, so pending changes are dealt with before another card loads.
 */
#include "workshop/attendance/forms/WorkControl.h"
#include "controls/SayiAlani.h"
#include "connection/DonPara.h"
#include "context/SessionContext.h"
#include "controls/FormKomutlari.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "personnel/PersonBr.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"
#include "workshop/attendance/forms/PdksIzgara.h"
#include "controls/Siralama.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <optional>

namespace tornaly::workshop {

namespace {

// The card is laid out for a 1024 x 768 screen and grows with a larger one.
constexpr int kTasarimGenisligi = 1024;
constexpr int kTasarimYuksekligi = 768;

const QStringList& pdksCalismaTipleri()
{
    // Each entry starts with a type code and its name; satirDegerleri stores the whole caption as
    // the line's IS_TIP.
    static const QStringList t{pdks::U("M  Müşteri İşleri"), pdks::U("G  Garanti İşleri"), pdks::U("D  Dahili İşler"), pdks::U("P  PDI"),
                               pdks::U("W1 Atölye İşleri"),  pdks::U("W2 Boş Zaman"),      pdks::U("W3 Yardım"),      pdks::U("W4 İş Tekrarı"),
                               pdks::U("W5 İzin"),           pdks::U("W6 Eğitim"),         pdks::U("W7 Hastalık"),    pdks::U("W8 Diğer   ")};
    return t;
}

QString pdksPersonelAdi(const Db& db, const QString& kod)
{
    Query q(db, QStringLiteral("SELECT ISCI_ADI FROM ISCIUSTA WHERE ISCI_KOD = :K"));
    q.bind(QStringLiteral("K"), kod).exec();
    // An unknown code gives an empty name.
    return q.next() ? q.str(QStringLiteral("ISCI_ADI")) : QString();
}

} // namespace

TFormWorkControl::TFormWorkControl(SessionContext& ctx, QWidget* parent)
    : DuzenlemeDiyalogu(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormWorkControl"));
    setWindowTitle(pdks::U("Çalışma Kontrol Kartı"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurBaslik());
    lay->addWidget(kurSatirlar(), 1);
    lay->addLayout(kurDugmeler());
    const QDate bugun = ServerToday(ctx.Database1);
    EdTarihAra->setDate(bugun);
    // The first card shown is the one CalismaKartiIlkGun picks for today, and the search date is
    // set to today too.
    git(CalismaKartiIlkGun(ctx.Database1, bugun));
    // Change tracking is connected after the first load, whose kartiGoster has already cleared the
    // flags, so opening leaves the form unchanged.
    degisiklikleriIzle();
    resize(900, 600);
    // The size is set first and then scaled against the 1024 x 768 design size.
    ScaleFormToScreen(this, kTasarimGenisligi, kTasarimYuksekligi);
}

QWidget* TFormWorkControl::kurBaslik()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    auto* ara = new QHBoxLayout;
    EdTarihAra = new TTarihEdit(w);
    EdTarihAra->setObjectName(QStringLiteral("EdTarihAra"));
    EdPerAra = new QLineEdit(w);
    EdPerAra->setObjectName(QStringLiteral("EdPerAra"));
    auto* perAraSec = KomutDugmesi(w, "BtnPerAraSec", QStringLiteral("..."));
    auto* tarihEtiket = new QLabel(pdks::U("&Tarih Ara"), w);
    // The buddies let Alt+T and Alt+R move to the search fields.
    tarihEtiket->setBuddy(EdTarihAra);
    ara->addWidget(tarihEtiket);
    ara->addWidget(EdTarihAra);
    auto* perEtiket = new QLabel(pdks::U("Personel Kod A&ra"), w);
    perEtiket->setBuddy(EdPerAra);
    ara->addWidget(perEtiket);
    ara->addWidget(EdPerAra);
    ara->addWidget(perAraSec);
    ara->addStretch();
    lay->addLayout(ara);

    auto* kutu = new QGroupBox(w);
    auto* f = new QFormLayout(kutu);
    LblKartNo = new QLabel(kutu);
    LblKartNo->setObjectName(QStringLiteral("LblKartNo"));
    f->addRow(pdks::U("Kontrol Kart No"), LblKartNo);
    auto* per = new QHBoxLayout;
    EdPerKod = new QLineEdit(kutu);
    EdPerKod->setObjectName(QStringLiteral("EdPerKod"));
    // Up to 11 characters.
    EdPerKod->setMaxLength(11);
    BtnPersonelSec = KomutDugmesi(kutu, "BtnPersonelSec", pdks::U("&Personel Seç"));
    LblPerAdi = new QLabel(kutu);
    LblPerAdi->setObjectName(QStringLiteral("LblPerAdi"));
    per->addWidget(EdPerKod);
    per->addWidget(BtnPersonelSec);
    per->addWidget(new QLabel(pdks::U("Personel Adı"), kutu));
    per->addWidget(LblPerAdi, 1);
    f->addRow(pdks::U("Personel Kod"), per);
    EdTarih = new TTarihEdit(kutu);
    EdTarih->setObjectName(QStringLiteral("EdTarih"));
    f->addRow(pdks::U("Tarih"), EdTarih);
    auto* top = new QHBoxLayout;
    LblVerimli = new QLabel(kutu);
    LblVerimli->setObjectName(QStringLiteral("LblVerimli"));
    LblCalis = new QLabel(kutu);
    LblCalis->setObjectName(QStringLiteral("LblCalis"));
    LblSatilan = new QLabel(kutu);
    LblSatilan->setObjectName(QStringLiteral("LblSatilan"));
    CbMola = new QCheckBox(pdks::U("Ücretli Mola"), kutu);
    CbMola->setObjectName(QStringLiteral("CbMola"));
    top->addWidget(new QLabel(pdks::U("Verimli Saat"), kutu));
    top->addWidget(LblVerimli);
    top->addWidget(new QLabel(pdks::U("Çalışılan Saat"), kutu));
    top->addWidget(LblCalis);
    top->addWidget(new QLabel(pdks::U("Satılan Saat"), kutu));
    top->addWidget(LblSatilan);
    top->addWidget(CbMola);
    top->addStretch();
    f->addRow(top);
    lay->addWidget(kutu);

    // Leaving the date search box, or pressing Enter in it, searches at once.
    connect(EdTarihAra, &QDateEdit::editingFinished, this, Guarded(this, &TFormWorkControl::TarihAra));
    connect(EdPerAra, &QLineEdit::returnPressed, this, Guarded(this, &TFormWorkControl::PersonelAra));
    connect(perAraSec, &QPushButton::clicked, this, Guarded([this] {
                TDonPara d;
                PersonelSec(m_ctx, 1, d, this);
                // A cancelled pick changes nothing; a chosen one fills the code and searches right
                // away.
                if (!d.KodStr.isEmpty()) {
                    EdPerAra->setText(d.KodStr);
                    PersonelAra();
                }
            }));
    connect(BtnPersonelSec, &QPushButton::clicked, this, Guarded(this, &TFormWorkControl::PersonelSecClick));
    // The paid break changes the worked hours at once.
    connect(CbMola, &QCheckBox::clicked, this, Guarded([this] {
                // Only a stored card is recalculated; on a new card the box's state is read when
                // the card is saved.
                if (m_kart.KONT_KART_NO > 0)
                    BitBtn3Click();
            }));
    return w;
}

QWidget* TFormWorkControl::kurSatirlar()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    GridSatir = PdksIzgara(w, "GridSatir",
                           {pdks::U("SıraNO"), pdks::U("İş Tip"), pdks::U("İş Emri No"), pdks::U("Satılan Sa."), pdks::U("Baş. Saat"), pdks::U("Bit. Saat"),
                            pdks::U("Fiili Saat")});
    // After a sort, the callback reorders m_satirlar to match the grid, because every handler
    // reaches a line as m_satirlar[row].
    SiralanabilirYap(GridSatir, [this](const QList<int>& eskiSira) { SirayaKoy(m_satirlar, eskiSira); });
    lay->addWidget(GridSatir, 1);
    auto* duz = new QHBoxLayout;
    CmbIsTip = new QComboBox(w);
    CmbIsTip->setObjectName(QStringLiteral("CmbIsTip"));
    CmbIsTip->addItem(QString());
    CmbIsTip->addItems(pdksCalismaTipleri());
    EdIsEmri = new QLineEdit(w);
    EdIsEmri->setObjectName(QStringLiteral("EdIsEmri"));
    EdIsEmri->setMaxLength(7);
    EdSatilan = new QDoubleSpinBox(w);
    EdSatilan->setObjectName(QStringLiteral("EdSatilan"));
    EdSatilan->setDecimals(2);
    EdSatilan->setMaximum(99999);
    EdBas = new QTimeEdit(w);
    EdBas->setObjectName(QStringLiteral("EdBas"));
    EdBas->setDisplayFormat(QStringLiteral("HH:mm"));
    EdBit = new QTimeEdit(w);
    EdBit->setObjectName(QStringLiteral("EdBit"));
    EdBit->setDisplayFormat(QStringLiteral("HH:mm"));
    for (QWidget* x : std::initializer_list<QWidget*>{CmbIsTip, EdIsEmri, EdSatilan, EdBas, EdBit})
        duz->addWidget(x);
    auto* ekle = KomutDugmesi(w, "BtnSatirEkle", pdks::U("Satır Ekle"));
    auto* kaydet = KomutDugmesi(w, "BtnSatirKaydet", pdks::U("Satırı Kaydet"));
    auto* sil = KomutDugmesi(w, "BtnSatirSil", pdks::U("Satır Sil"));
    duz->addWidget(ekle);
    duz->addWidget(kaydet);
    duz->addWidget(sil);
    lay->addLayout(duz);
    connect(GridSatir, &QTableWidget::currentCellChanged, this, Guarded([this](int satir, int, int onceki, int) {
                // Moving to another line takes the line being typed first, as its save would.
                if (!m_yukleniyor && m_satirDegisti && satir != onceki && onceki >= 0 && onceki < m_satirlar.size()) {
                    // The target is remembered by SIRA_NO, because git rebuilds the grid and row
                    // numbers may change.
                    const int hedef = satir >= 0 && satir < m_satirlar.size() ? m_satirlar[satir].SIRA_NO : 0;
                    try {
                        CalismaSatiri s = satirDegerleri(m_satirlar[onceki]);
                        CalismaSatiriKaydet(m_ctx.Database1, m_kart.KONT_KART_NO, s);
                    } catch (...) {
                        // If the save fails, the cursor goes back to the line being typed and the
                        // error is passed on. Signals are blocked meanwhile so this handler does
                        // not run again.
                        const QSignalBlocker kilit(GridSatir);
                        GridSatir->setCurrentCell(onceki, 0);
                        throw;
                    }
                    // The reload clears the change flags, so the selection made by satiraGit
                    // reaches satiriSec and fills the editors with the target line.
                    git(m_kart.KONT_KART_NO);
                    satiraGit(hedef);
                    return;
                }
                // With no pending change, the newly current line is loaded into the editors.
                satiriSec();
            }));
    connect(ekle, &QPushButton::clicked, this, Guarded(this, &TFormWorkControl::SatirEkle));
    connect(kaydet, &QPushButton::clicked, this, Guarded(this, &TFormWorkControl::SatirKaydet));
    connect(sil, &QPushButton::clicked, this, Guarded(this, &TFormWorkControl::SatirSil));
    return w;
}

QLayout* TFormWorkControl::kurDugmeler()
{
    auto* alt = new QHBoxLayout;
    // Each button is connected to one slot of the form.
    const auto ekle = [&](const char* name, const QString& caption, void (TFormWorkControl::*slot)()) {
        auto* b = KomutDugmesi(this, name, caption);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
        alt->addWidget(b);
    };
    ekle("BtnOnceki", pdks::U("< Önceki"), &TFormWorkControl::Onceki);
    ekle("BtnSonraki", pdks::U("Sonraki >"), &TFormWorkControl::Sonraki);
    ekle("BtnYeni", pdks::U("Yeni Kart"), &TFormWorkControl::YeniKart);
    ekle("BtnKaydet", pdks::U("Kartı Kaydet"), &TFormWorkControl::KartKaydet);
    ekle("BtnSil", pdks::U("Kartı Sil"), &TFormWorkControl::KartSil);
    ekle("BitBtn3", pdks::U("Toplam Saatleri Hesapla"), &TFormWorkControl::BitBtn3Click);
    alt->addStretch();
    auto* kapat = KomutDugmesi(this, "BtnKapat", pdks::U("&Kapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    alt->addWidget(kapat);
    return alt;
}

void TFormWorkControl::kilitle(bool yeni)
{
    // The employee is chosen only on a new card.
    EdPerKod->setReadOnly(!yeni);
    BtnPersonelSec->setEnabled(yeni);
}

void TFormWorkControl::git(double kartNo)
{
    const Db& db = m_ctx.Database1;
    // A kartNo of zero or below, or one that finds no card, gives an empty card with no lines.
    m_kart = kartNo > 0 ? CalismaKartiOku(db, kartNo) : CalismaKarti{};
    m_satirlar = m_kart.KONT_KART_NO > 0 ? CalismaSatirlari(db, m_kart.KONT_KART_NO) : QList<CalismaSatiri>{};
    kartiGoster();
    // Every load locks the employee fields; only YeniKart unlocks them.
    kilitle(false);
}

void TFormWorkControl::degisiklikleriIzle()
{
    const auto kart = [this] {
        // Changes made while kartiGoster or satiriSec fill the fields do not count as the user's.
        if (!m_yukleniyor)
            m_kartDegisti = true;
    };
    const auto satir = [this] {
        if (!m_yukleniyor)
            m_satirDegisti = true;
    };
    connect(EdPerKod, &QLineEdit::textChanged, this, kart);  // unguarded: ui only
    connect(EdTarih, &QDateEdit::dateChanged, this, kart);   // unguarded: ui only
    connect(CbMola, &QCheckBox::toggled, this, kart);        // unguarded: ui only
    connect(CmbIsTip, &QComboBox::currentIndexChanged, this, satir); // unguarded: ui only
    connect(EdIsEmri, &QLineEdit::textChanged, this, satir); // unguarded: ui only
    connect(EdBas, &QTimeEdit::timeChanged, this, satir);    // unguarded: ui only
    connect(EdBit, &QTimeEdit::timeChanged, this, satir);    // unguarded: ui only
    // Changing the sold hours marks the line changed and also lets satirDegerleri overwrite the
    // stored hours.
    connect(EdSatilan, &QDoubleSpinBox::valueChanged, this, [this] { // unguarded: ui only
        if (!m_yukleniyor)
            m_satirDegisti = m_satilanDegisti = true;
    });
}

bool TFormWorkControl::kapanisSorusu()
{
    // If nothing changed, closing needs no question.
    if (!degisti())
        return true;
    switch (AskYesNoCancel(pdks::U("Girişleri Saklamak İstiyor musunuz?"))) {
    case MsgYes: {
        // The card's save takes the typed line with it.
        if (m_kartDegisti || m_kart.KONT_KART_NO <= 0) {
            // If the card fields changed or the card is not stored, KartKaydet stores the card,
            // and the typed line with it when m_satirDegisti is set.
            KartKaydet();
        } else {
            const int r = GridSatir->currentRow();
            // If only the line changed, the selected line is updated; with no valid selection, the
            // typed values are stored as a new line.
            CalismaSatiri s = satirDegerleri(r >= 0 && r < m_satirlar.size() ? m_satirlar[r] : CalismaSatiri{});
            CalismaSatiriKaydet(m_ctx.Database1, m_kart.KONT_KART_NO, s);
        }
        // The flags are cleared so the question is not asked twice.
        m_kartDegisti = m_satirDegisti = false;
        return true;
    }
    case MsgNo:
        m_kartDegisti = m_satirDegisti = false;
        return true;
    default:
        // Any other answer, such as cancel, keeps the form open and stores nothing.
        return false;
    }
}

void TFormWorkControl::kartiGoster()
{
    // m_yukleniyor stays on for the whole redraw, and all three flags are cleared at its end, so a
    // freshly shown card counts as unchanged.
    m_yukleniyor = true;
    // The card number is a double shown without decimals; 0 shows an empty label.
    LblKartNo->setText(m_kart.KONT_KART_NO > 0 ? QString::number(m_kart.KONT_KART_NO, 'f', 0) : QString());
    EdPerKod->setText(m_kart.PER_KOD);
    LblPerAdi->setText(m_kart.PER_KOD.isEmpty() ? QString() : pdksPersonelAdi(m_ctx.Database1, m_kart.PER_KOD));
    // A card without a date shows today's server date.
    EdTarih->setDate(m_kart.TARIH.isValid() ? m_kart.TARIH : ServerToday(m_ctx.Database1));
    LblVerimli->setText(PdksSayi(m_kart.VERIMLI_SAAT, 2));
    LblCalis->setText(PdksSayi(m_kart.CALIS_SAAT, 2));
    LblSatilan->setText(PdksSayi(m_kart.SATILAN_SAAT, 2));
    CbMola->setChecked(m_kart.UCRETLI_MOLA);
    SiralamayiBirak(GridSatir);
    GridSatir->setRowCount(0);

    for (int r = 0; r < m_satirlar.size(); ++r) {
        const CalismaSatiri& s = m_satirlar[r];
        GridSatir->insertRow(r);
        // Column 0 keeps SIRA_NO under Qt::UserRole.
        PdksHucre(GridSatir, r, 0, QString::number(s.SIRA_NO), s.SIRA_NO);
        PdksHucre(GridSatir, r, 1, s.IS_TIP);
        PdksHucre(GridSatir, r, 2, s.IS_EMRI_NO);
        PdksHucre(GridSatir, r, 3, PdksSayi(s.SATILAN_SAAT, 2));
        PdksHucre(GridSatir, r, 4, s.BAS_SAAT.isValid() ? s.BAS_SAAT.toString(QStringLiteral("HH:mm")) : QString());
        PdksHucre(GridSatir, r, 5, s.BIT_SAAT.isValid() ? s.BIT_SAAT.toString(QStringLiteral("HH:mm")) : QString());
        PdksHucre(GridSatir, r, 6, PdksSayi(s.FIILI_SAAT, 2));
    }
    PdksIzgaraBoyutla(GridSatir);
    m_yukleniyor = false;
    m_kartDegisti = m_satirDegisti = m_satilanDegisti = false;
}

void TFormWorkControl::satiriSec()
{
    const int r = GridSatir->currentRow();
    if (r < 0 || r >= m_satirlar.size())
        return;
    const CalismaSatiri& s = m_satirlar[r];
    m_yukleniyor = true;
    int i = 0;
    // Index 0, the blank item, is kept when no type caption maps to the line's IS_TIP.
    for (int k = 1; k < CmbIsTip->count(); ++k)
        if (CalismaSatirTipi(CmbIsTip->itemText(k)) == s.IS_TIP)
            i = k;
    CmbIsTip->setCurrentIndex(i);
    EdIsEmri->setText(s.IS_EMRI_NO);
    SayiGoster(EdSatilan, s.SATILAN_SAAT);
    // An empty time shows as 00:00.
    EdBas->setTime(s.BAS_SAAT.isValid() ? s.BAS_SAAT : QTime(0, 0));
    EdBit->setTime(s.BIT_SAAT.isValid() ? s.BIT_SAAT : QTime(0, 0));
    m_yukleniyor = false;
    // Editors just loaded hold no change.
    m_satirDegisti = m_satilanDegisti = false;
}

void TFormWorkControl::TarihAra() { ara(true); }

void TFormWorkControl::PersonelAra() { ara(false); }

void TFormWorkControl::ara(bool tarihten)
{
    // Pending changes are asked about first, and a cancel stops the search.
    if (!kapatilabilir())
        return;
    // An empty search date means today.
    const QDate gun = EdTarihAra->date().isValid() ? EdTarihAra->date() : ServerToday(m_ctx.Database1);
    // The card is looked up by the day and the typed personnel code.
    const double no = CalismaKartiBul(m_ctx.Database1, gun, EdPerAra->text().trimmed());
    if (no > 0) {
        git(no);
        GridSatir->setFocus();
        return;
    }
    // When no card is found there is a beep, and after a date search the cursor moves to the
    // personnel search box.
    QApplication::beep();
    if (tarihten)
        EdPerAra->setFocus();
}

void TFormWorkControl::YeniKart()
{
    if (!kapatilabilir())
        return;
    // The new card exists only in the form until KartKaydet. Its number is 0, which stops line
    // saving and totals from running.
    m_kart = CalismaKarti{};
    m_kart.TARIH = ServerToday(m_ctx.Database1);
    m_satirlar.clear();
    kartiGoster();
    kilitle(true);
    EdPerKod->setFocus();
}

void TFormWorkControl::KartKaydet()
{
    // The fields are written into a copy, so m_kart stays as it was if a store throws.
    CalismaKarti k = m_kart;
    k.PER_KOD = EdPerKod->text().trimmed();
    k.TARIH = EdTarih->date();
    k.UCRETLI_MOLA = CbMola->isChecked();
    // The line being typed is saved with the card, as "Toplam Saatleri Hesapla"
    // saves it: the selected line, or a new one when no stored line is selected.
    if (m_satirDegisti) {
        const int r = GridSatir->currentRow();
        CalismaSatiri satir = satirDegerleri(r >= 0 && r < m_satirlar.size() ? m_satirlar[r] : CalismaSatiri{});
        // With a typed line, CalismaKartiHesapla stores the card and the line and recomputes the
        // totals. The returned card gives the number to reload, and the line is selected again by
        // its SIRA_NO.
        m_kart = CalismaKartiHesapla(m_ctx.Database1, k, &satir);
        git(m_kart.KONT_KART_NO);
        satiraGit(satir.SIRA_NO);
        return;
    }
    // Without a typed line, only the card is stored; the reload then clears the change flags.
    CalismaKartiKaydet(m_ctx.Database1, k);
    m_kart = k;
    git(m_kart.KONT_KART_NO);
}

void TFormWorkControl::KartSil()
{
    if (m_kart.KONT_KART_NO <= 0 || !AskYesNo(pdks::U("Kaydı silmek istediğinizden emin misiniz?")))
        return;
    // The position is taken before the delete, so the card in the same place can be shown
    // afterwards.
    const QList<double> nolar = CalismaKartNolari(m_ctx.Database1);
    const qsizetype i = nolar.indexOf(m_kart.KONT_KART_NO);
    CalismaKartiSil(m_ctx.Database1, m_kart.KONT_KART_NO);
    const QList<double> kalan = CalismaKartNolari(m_ctx.Database1);
    // Trace: cards 3, 5 and 8, and 8 is deleted (index 2). 3 and 5 remain, and min(2, 1) picks 5;
    // deleting 3 also shows 5. With no card left, or the card not in the list (index -1, where
    // value gives 0), an empty card is shown.
    git(kalan.isEmpty() ? 0 : kalan.value(std::min<qsizetype>(i, kalan.size() - 1)));
}

void TFormWorkControl::Onceki()
{
    if (!kapatilabilir())
        return;
    const QList<double> nolar = CalismaKartNolari(m_ctx.Database1);
    const qsizetype i = nolar.indexOf(m_kart.KONT_KART_NO);
    // On the first card nothing happens. A card not in the list, such as a new unsaved one, jumps
    // to the last.
    if (i > 0)
        git(nolar[i - 1]);
    else if (i < 0 && !nolar.isEmpty())
        git(nolar.last());
}

void TFormWorkControl::Sonraki()
{
    if (!kapatilabilir())
        return;
    const QList<double> nolar = CalismaKartNolari(m_ctx.Database1);
    const qsizetype i = nolar.indexOf(m_kart.KONT_KART_NO);
    // On the last card nothing happens; a card not in the list jumps to the first.
    if (i >= 0 && i + 1 < nolar.size())
        git(nolar[i + 1]);
    else if (i < 0 && !nolar.isEmpty())
        git(nolar.first());
}

void TFormWorkControl::PersonelSecClick()
{
    TDonPara d;
    PersonelSec(m_ctx, 1, d, this);
    if (!d.KodStr.isEmpty()) {
        // Setting the code fires textChanged and marks the card changed. The name comes from the
        // picker, not from the database.
        EdPerKod->setText(d.KodStr);
        LblPerAdi->setText(d.IlkStr);
    }
}

CalismaSatiri TFormWorkControl::satirDegerleri(CalismaSatiri s) const
{
    // Index 0 is the blank item and stores an empty type.
    s.IS_TIP = CmbIsTip->currentIndex() > 0 ? CmbIsTip->currentText() : QString();
    s.IS_EMRI_NO = EdIsEmri->text().trimmed();
    if (m_satilanDegisti || s.SIRA_NO <= 0) // else the stored hours stay unrounded
        s.SATILAN_SAAT = SayiDegeri(EdSatilan);
    // The times are taken as shown, 00:00 included.
    s.BAS_SAAT = EdBas->time();
    s.BIT_SAAT = EdBit->time();
    return s;
}

void TFormWorkControl::SatirEkle()
{
    // The typed values are taken before KartKaydet, whose reload can move the current row and so
    // refill the editors.
    CalismaSatiri s = satirDegerleri({});
    if (m_kart.KONT_KART_NO <= 0) {
        // The new card's save takes the line typed with it: it is not stored twice.
        const bool satirla = m_satirDegisti;
        KartKaydet();
        // The line was already stored with the new card.
        if (satirla)
            return;
    }
    CalismaSatiriKaydet(m_ctx.Database1, m_kart.KONT_KART_NO, s);
    git(m_kart.KONT_KART_NO);
}

void TFormWorkControl::SatirKaydet()
{
    const int r = GridSatir->currentRow();
    // This needs a stored card and a selected line; otherwise nothing happens.
    if (m_kart.KONT_KART_NO <= 0 || r < 0 || r >= m_satirlar.size())
        return;
    CalismaSatiri s = satirDegerleri(m_satirlar[r]);
    CalismaSatiriKaydet(m_ctx.Database1, m_kart.KONT_KART_NO, s);
    git(m_kart.KONT_KART_NO);
    // The line is selected again by SIRA_NO, because the reload rebuilds the grid.
    satiraGit(s.SIRA_NO);
}

void TFormWorkControl::satiraGit(int siraNo)
{
    // If no line has that SIRA_NO, the selection stays as the reload left it.
    for (int i = 0; i < m_satirlar.size(); ++i)
        if (m_satirlar[i].SIRA_NO == siraNo) {
            GridSatir->selectRow(i);
            return;
        }
}

void TFormWorkControl::SatirSil()
{
    const int r = GridSatir->currentRow();
    if (m_kart.KONT_KART_NO <= 0 || r < 0 || r >= m_satirlar.size())
        return;
    // The line is deleted by SIRA_NO without confirmation, then the card is reloaded.
    CalismaSatiriSil(m_ctx.Database1, m_kart.KONT_KART_NO, m_satirlar[r].SIRA_NO);
    git(m_kart.KONT_KART_NO);
}

void TFormWorkControl::BitBtn3Click()
{
    const int r = GridSatir->currentRow();
    // The box's state is kept in m_kart even on an unstored card, where nothing else happens.
    m_kart.UCRETLI_MOLA = CbMola->isChecked();
    if (m_kart.KONT_KART_NO <= 0)
        return;
    m_kart.PER_KOD = EdPerKod->text().trimmed();
    m_kart.TARIH = EdTarih->date();
    // The line being typed is saved with the card first, as a move to another line
    // would: the selected line, or a new one when no stored line is selected.
    const bool secim = r >= 0 && r < m_satirlar.size();
    std::optional<CalismaSatiri> satir;
    if (m_satirDegisti)
        satir = satirDegerleri(secim ? m_satirlar[r] : CalismaSatiri{});
    // The selected line's number is noted before the reload, because git rebuilds the grid.
    const int secili = secim ? m_satirlar[r].SIRA_NO : 0;
    // With no typed line, nullptr is passed, so only the card's totals are recomputed.
    m_kart = CalismaKartiHesapla(m_ctx.Database1, m_kart, satir ? &*satir : nullptr);
    git(m_kart.KONT_KART_NO);
    // This reselects the typed line, or else the line selected before.
    satiraGit(satir ? satir->SIRA_NO : secili);
}

} // namespace tornaly::workshop
