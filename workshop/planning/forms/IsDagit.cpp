/*
 * Plans the jobs of one work order onto workshops, stalls, people and times in a modal dialog. The
 * constructor loads the plan with IsPlanAc and the service personnel's names, then builds a
 * read-only header, the line grid and the buttons. Every edit changes the in-memory Plan first,
 * and the row is then redrawn from it by satiriGoster. While the grid is being redrawn,
 * m_dolduruluyor is set so that the grid's cellChanged signal is ignored. An event filter catches
 * keys in the workshop and date columns. Only BtnSaklaClick writes to the database: it stores the
 * whole plan with IsPlanKaydet and sets Sonuc, which IsPlanGir returns.
 */
#include "workshop/planning/forms/IsDagit.h"
#include "controls/KolonUzunlugu.h"

#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "util/Utf8.h"
#include "controls/HucreDugmesi.h"
#include "workshop/planning/forms/BosSec.h"
#include "workshop/planning/forms/DlgDateTime.h"
#include "workshop/vehicles/RecordIo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using text::S;

// Reads a column, given by its Latin-1 name, from a row and trims it; a column the row lacks gives
// an empty text.
QString isDagitMetni(const QVariantMap& r, const char* kolon) { return r.value(QString::fromLatin1(kolon)).toString().trimmed(); }

// Builds a named read-only field. With click-only focus, Tab skips it and moves on to the editable
// controls.
QLineEdit* isDagitSaltOkunur(QWidget* parent, const QString& ad, const QString& deger)
{
    auto* e = new QLineEdit(deger, parent);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}
} // namespace

// Plan and m_kisiAdlari must be loaded before kurBilgiler and kurSatirlar run, because both read
// them. satirlariGoster can only run after kurSatirlar has created Grid.
TFormIsDagit::TFormIsDagit(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormIsDagit"));
    setWindowTitle(S("Atölye İş Planlama"));
    Plan = IsPlanAc(m_db, isEmriNo);
    // Gives the names for the person column. A code missing from this map is shown as the code
    // itself.
    m_kisiAdlari = ServisPersonelAdlari(m_db);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurBilgiler());
    lay->addWidget(kurSatirlar(), 1);
    lay->addLayout(kurDugmeler());
    satirlariGoster();
    resize(1100, 680);
}

// The work order's details go on the left with stretch 5, and its ten customer requests on the
// right with stretch 4.
QWidget* TFormIsDagit::kurBilgiler()
{
    const QVariantMap& r = Plan.isEmri;
    auto* kutu = new QWidget(this);
    auto* yatay = new QHBoxLayout(kutu);
    yatay->setContentsMargins(0, 0, 0, 0);
    auto* bilgi = new QGroupBox(S("İş Emri Bilgileri"), kutu);
    auto* g = new QGridLayout(bilgi);
    int satir = 0;
    // Captures satir by reference, so each call lands on the row currently reached. kolon is the
    // label's column and the field goes one column to its right.
    auto alan = [&](const QString& baslik, const QString& ad, const QString& deger, int kolon) {
        g->addWidget(new QLabel(baslik, bilgi), satir, kolon);
        g->addWidget(isDagitSaltOkunur(bilgi, ad, deger), satir, kolon + 1);
    };
    // The work order number field is the only read-only field kept as a member; the others are
    // reached only through their object names.
    EdIsEmriNo = isDagitSaltOkunur(bilgi, QStringLiteral("EdIsEmriNo"), Plan.ISEMRINO);
    g->addWidget(new QLabel(S("İş Emri No"), bilgi), satir, 0);
    g->addWidget(EdIsEmriNo, satir, 1);
    // The entry date is shown as dd.MM.yyyy. An invalid date gives an empty field.
    alan(S("Giriş Tarihi"), QStringLiteral("EdGiris"),
         Query::toDateTime(r.value(QStringLiteral("ARAC_GIRIS_TRH"))).toString(QStringLiteral("dd.MM.yyyy")), 2);
    ++satir;
    alan(S("Cari Kod"), QStringLiteral("EdCariKod"), isDagitMetni(r, "CARI_KOD"), 0);
    alan(S("Cari Adı"), QStringLiteral("EdCariAdi"), isDagitMetni(r, "FIRMA_ADI"), 2);
    ++satir;
    alan(S("Model Kodu"), QStringLiteral("EdModelKod"), isDagitMetni(r, "ARAC_TIP"), 0);
    alan(S("Marka / Model"), QStringLiteral("EdModelAdi"),
         (isDagitMetni(r, "MARKA") + QLatin1Char(' ') + isDagitMetni(r, "ARC_MODEL_ADI")).trimmed(), 2);
    ++satir;
    alan(S("Plaka"), QStringLiteral("EdPlaka"), isDagitMetni(r, "PLAKA_NO"), 0);
    alan(S("Tip"), QStringLiteral("EdTip"), isDagitMetni(r, "IE_TIP"), 2);
    ++satir;
    alan(S("Şase No"), QStringLiteral("EdSase"), isDagitMetni(r, "SASI_NO"), 0);
    // This is the header's only editable value. Each change goes straight into Plan.IEBASTRH, so
    // it is saved together with the lines.
    EdIEBasTrh = new TDBDateTimeEdit(bilgi);
    EdIEBasTrh->setObjectName(QStringLiteral("EdIEBasTrh"));
    EdIEBasTrh->setDeger(Plan.IEBASTRH);
    g->addWidget(new QLabel(S("İE.Baş.Tarih"), bilgi), satir, 2);
    g->addWidget(EdIEBasTrh, satir, 3);
    connect(EdIEBasTrh, &TDBDateTimeEdit::degisti, this, Guarded([this](const QDateTime& t) { Plan.IEBASTRH = t; }));
    // Sets a common minimum width for every QLineEdit found anywhere under the details box.
    for (QLineEdit* e : bilgi->findChildren<QLineEdit*>())
        e->setMinimumWidth(170);
    yatay->addWidget(bilgi, 5);

    auto* istek = new QGroupBox(S("Müşteri İstekleri"), kutu);
    auto* ig = new QGridLayout(istek);
    // Lays out the ten requests in two blocks of five. For example, request 7 goes to row (7-1)%5
    // = 1, with its label in column ((7-1)/5)*2 = 2 and its field in column 3.
    for (int i = 1; i <= 10; ++i) {
        ig->addWidget(new QLabel(QString::number(i), istek), (i - 1) % 5, ((i - 1) / 5) * 2);
        ig->addWidget(isDagitSaltOkunur(istek, QStringLiteral("EdMusIstek%1").arg(i),
                                        r.value(QStringLiteral("MUSTALIM_%1").arg(i)).toString().trimmed()),
                      (i - 1) % 5, ((i - 1) / 5) * 2 + 1);
    }
    yatay->addWidget(istek, 4);
    return kutu;
}

QWidget* TFormIsDagit::kurSatirlar()
{
    auto* kutu = new QGroupBox(S("Atölyeler ve Planlamaları"), this);
    auto* lay = new QVBoxLayout(kutu);
    // The column count is KolonSayisi, the enum's last entry, which is 7.
    Grid = new QTableWidget(0, KolonSayisi, kutu);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({S("Atölye"), S("Yapılacak İş"), S("Stol"), S("Tah.Süre"), S("Personel"),
                                     S("Baş.Tarih ve Saati"), S("Bit.Tarih ve Saati")});
    Grid->horizontalHeader()->setSectionResizeMode(KIs, QHeaderView::Stretch);
    Grid->setColumnWidth(KAtolye, 70);
    Grid->setColumnWidth(KStol, 60);
    Grid->setColumnWidth(KSure, 70);
    Grid->setColumnWidth(KPersonel, 160);
    Grid->setColumnWidth(KBas, 140);
    Grid->setColumnWidth(KBit, 140);
    // Only one cell can be selected at a time, so currentColumn alone decides how eventFilter
    // treats a key.
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter sees the grid's key presses before the grid starts a text edit, which lets the
    // workshop and date columns take keys their own way.
    Grid->installEventFilter(this);
    SiralamaYok(Grid, QStringLiteral("a work plan's lines keep the order they were entered in"));
    // The typed cells take no more than the line's columns hold.
    KolonaSigdir(Grid, m_db, S("IEPMEK"), {{KAtolye, "ATOLYE"}, {KIs, "YAPILACAKIS"}, {KStol, "STOLKOD"}});
    // Redraws also emit cellChanged; hucreDegisti drops those calls through m_dolduruluyor.
    connect(Grid, &QTableWidget::cellChanged
, this, Guarded([this](int r, int c) { hucreDegisti(r, c); }));
    // A double-click opens the date dialog only in the two date columns; other columns keep the
    // grid's own editing.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this](int r, int c) {
                if (c == KBas || c == KBit)
                    tarihHucresiAc(r, c);
            }));
    // The cell buttons of the two date columns open the same dialog as a double-click does.
    HucreDugmesiKur(Grid, {KBas, KBit}, Guarded([this](int r, int c) { tarihHucresiAc(r, c); }));
    lay->addWidget(Grid);
    return kutu;
}

// Each button has autoDefault turned off, so Enter in the grid does not press one. Every slot runs
// through Guarded.
QLayout* TFormIsDagit::kurDugmeler()
{
    auto* row = new QHBoxLayout;
    auto btn = [&](QPushButton*& b, const char* ad, const QString& baslik, void (TFormIsDagit::*slot)()) {
        b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
    };
    btn(BtnSatirEkle, "BtnSatirEkle", S("Satır Ekle (Ins)"), &TFormIsDagit::BtnSatirEkleClick);
    btn(BtnSatirSil, "BtnSatirSil", S("Satır Sil (Ctrl+Del)"), &TFormIsDagit::BtnSatirSilClick);
    btn(BtnStolSec, "BtnStolSec", S("Seçili Satır İçin Uygun Stolu Seç"), &TFormIsDagit::BtnStolSecClick);
    btn(BtnPersonelSec, "BtnPersonelSec", S("Seçili Satır İçin En Ugun Personeli Seç"), &TFormIsDagit::BtnPersonelSecClick);
    row->addStretch(1);
    btn(BtnYazdir, "BtnYazdir", S("Yazdır"), &TFormIsDagit::BtnYazdirClick);
    btn(BtnSakla, "BtnSakla", S("Sakla F2"), &TFormIsDagit::BtnSaklaClick);
    btn(BtnVazgec, "BtnVazgec", S("Vazgeç F9"), &TFormIsDagit::BtnVazgecClick);
    BtnSatirEkle->setShortcut(QKeySequence(Qt::Key_Insert));
    BtnSatirSil->setShortcut(QKeySequence(QStringLiteral("Ctrl+Del")));
    BtnSakla->setShortcut(QKeySequence(Qt::Key_F2));
    BtnVazgec->setShortcut(QKeySequence(Qt::Key_F9));
    return row;
}

// The row count follows Plan.satirlar, so rows left over after a deletion are dropped. The flag
// covers the count change; each satiriGoster call then sets the flag itself.
void TFormIsDagit::satirlariGoster()
{
    m_dolduruluyor = true;
    Grid->setRowCount(int(Plan.satirlar.size()));
    m_dolduruluyor = false;
    for (int i = 0; i < Plan.satirlar.size(); ++i)
        satiriGoster(i);
}

// Replaces all seven items of the row with fresh ones. The workshop, person and date cells are
// read-only because they change only through keys, buttons or the date dialog.
void TFormIsDagit::satiriGoster(int satir)
{
    const PlanSatiri& s = Plan.satirlar.at(satir);
    m_dolduruluyor = true;
    auto hucre = [&](int kolon, const QString& metin, bool duzenlenir) {
        auto* it = new QTableWidgetItem(metin);
        if (!duzenlenir)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(satir, kolon, it);
    };
    hucre(KAtolye, s.ATOLYE, false);
    hucre(KIs, s.YAPILACAKIS, true);
    hucre(KStol, s.STOLKOD, true);
    // A null duration shows an empty cell; any other value is formatted with the ",0.0#" pattern.
    hucre(KSure, s.TAHSURE.isNull() ? QString() : FormatMoney(s.TAHSURE.toDouble(), QStringLiteral(",0.0#")), true);
    // Shows the person's name, or the stored code when no name is known for it.
    hucre(KPersonel, m_kisiAdlari.value(s.PERSON_KOD, s.PERSON_KOD), false);
    hucre(KBas, PlanZamanMetni(s.BASTRH), false);
    hucre(KBit, PlanZamanMetni(s.BITRH), false);
    m_dolduruluyor = false;
}

// Takes the trimmed cell text into the plan line for its column, then redraws the row so the cell
// shows the stored form. For example, a stall typed in is replaced by whatever StolKoduBul returns
// for it.
void TFormIsDagit::hucreDegisti(int satir, int kolon)
{
    if (m_dolduruluyor || satir < 0 || satir >= Plan.satirlar.size())
        return;
    PlanSatiri& s = Plan.satirlar[satir];
    // A cell without an item counts as empty text.
    const QString metin = Grid->item(satir, kolon) ? Grid->item(satir, kolon)->text().trimmed() : QString();
    if (kolon == KIs) {
        // The job text is cut to 100 characters.
        s.YAPILACAKIS = metin.left(100);
    } else if (kolon == KStol) {
        s.STOLKOD = StolKoduBul(m_db, metin);
    } else if (kolon == KSure) {
        double v = 0;
        // An empty duration clears the value to null. A text that does not parse first has the
        // stored value shown again, so the refused text does not stay in the cell, and then the
        // edit is refused.
        if (metin.isEmpty())
            s.TAHSURE = QVariant();
        else if (ParseMoney(metin, &v))
            s.TAHSURE = v;
        else {
            satiriGoster(satir);
            throw IslemReddi(S("Tahmini süre sayı olmalı!"), MsgIcon::Warning);
        }
    }
    satiriGoster(satir);
}

// Returns -1 when no row is current.
int TFormIsDagit::secili() const { return Grid->currentRow(); }

// Turns a typed key into the line's workshop letter through AtolyeHarfi. A row out of range or an
// empty key changes nothing.
void TFormIsDagit::atolyeTusu(int satir, const QString& tus)
{
    if (satir < 0 || satir >= Plan.satirlar.size() || tus.isEmpty())
        return;
    Plan.satirlar[satir].ATOLYE = AtolyeHarfi(tus);
    satiriGoster(satir);
}

// With no lines at all, this first adds one and then edits row 0. alan refers into Plan, so the
// dialog's result is written into the plan directly. The row is redrawn only when the value
// changed.
void TFormIsDagit::tarihHucresiAc(int satir, int kolon)
{
    if (Plan.satirlar.isEmpty()) {
        BtnSatirEkleClick();
        satir = 0;
    }
    if (satir < 0 || satir >= Plan.satirlar.size())
        return;
    PlanSatiri& s = Plan.satirlar[satir];
    // KBit selects the end time; any other column, which means KBas here, selects the start time.
    QDateTime& alan = kolon == KBit ? s.BITRH : s.BASTRH;
    TDlgDateTime dlg(this);
    const QDateTime t = dlg.Execute(false, alan);
    if (t != alan) {
        alan = t;
        satiriGoster(satir);
    }
}

// In the workshop column, any printable key other than Backspace sets the workshop letter. In the
// two date columns, any printable key opens the date dialog. Returning true consumes the key so
// the grid does not begin a text edit. Keys from other sources or columns go to QDialog.
bool TFormIsDagit::eventFilter(QObject* o, QEvent* e)
{
    if (o == Grid && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int satir = Grid->currentRow();
        const int kolon = Grid->currentColumn();
        if (kolon == KAtolye && k->key() != Qt::Key_Backspace && !k->text().trimmed().isEmpty()) {
            // A filter is not a Guarded slot, so Guard wraps the call just as Guarded wraps the
            // slots.
            Guard([&] { atolyeTusu(satir, k->text()); });
            return true;
        }
        if ((kolon == KBas || kolon == KBit) && !k->text().trimmed().isEmpty()) {
            Guard([&] { tarihHucresiAc(satir, kolon); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// SatirEkle returns the new line's index. After a full redraw, focus moves to that line's job
// cell.
void TFormIsDagit::BtnSatirEkleClick()
{
    const int i = SatirEkle(Plan);
    satirlariGoster();
    Grid->setCurrentCell(i, KIs);
}

// With no valid current row, nothing is deleted.
void TFormIsDagit::BtnSatirSilClick()
{
    const int i = secili();
    if (i < 0 || i >= Plan.satirlar.size())
        return;
    SatirSil(Plan, i);
    satirlariGoster();
}

// The stall picked through BosStolSec goes to the current line. Its date fills the start only when
// the line has no start yet. Cancelling the picker, which gives an empty KodNo, changes nothing.
void TFormIsDagit::BtnStolSecClick()
{
    if (Plan.satirlar.isEmpty())
        return;
    const stock::TypeSec sec = BosStolSec(m_ctx, this);
    // With no current row (-1), this falls back to the first line.
    const int i = std::max(0, secili());
    if (sec.KodNo.isEmpty() || i >= Plan.satirlar.size())
        return;
    PlanSatiri& s = Plan.satirlar[i];
    s.STOLKOD = sec.KodNo;
    if (!s.BASTRH.isValid() && sec.d1.isValid())
        s.BASTRH = sec.d1;
    satiriGoster(i);
}

// Works the same way as the stall picker, for the person. The picked person's name is also added
// to m_kisiAdlari so the cell shows the name instead of the code.
void TFormIsDagit::BtnPersonelSecClick()
{
    if (Plan.satirlar.isEmpty())
        return;
    const stock::TypeSec sec = BosPersonelSec(m_ctx, this);
    const int i = std::max(0, secili());
    if (sec.KodNo.isEmpty() || i >= Plan.satirlar.size())
        return;
    PlanSatiri& s = Plan.satirlar[i];
    s.PERSON_KOD = sec.KodNo;
    if (!s.BASTRH.isValid() && sec.d1.isValid())
        s.BASTRH = sec.d1;
    if (!m_kisiAdlari.contains(sec.KodNo))
        m_kisiAdlari.insert(sec.KodNo, sec.Ad);
    satiriGoster(i);
}

void TFormIsDagit::BtnYazdirClick()
{
    // A plan can only be printed once it has a work order number; without one, a warning is shown
    // instead.
    if (Plan.ISEMRINO.isEmpty()) {
        Messages().show(MsgIcon::Warning, PlanYazdirUyarisi(), MsgCancel, MsgCancel, QString());
        return;
    }
    report::OutputDocument(report::Render(IsPlanFisi(m_db, Plan)), report::OutputPreview);
}

// Stores the whole plan. Sonuc is set before accept, so IsPlanGir can read it after the dialog
// closes.
void TFormIsDagit::BtnSaklaClick()
{
    IsPlanKaydet(m_db, Plan);
    Sonuc = Plan.ISEMRINO;
    accept();
}

void TFormIsDagit::BtnVazgecClick() { reject(); }

// The mode argument is ignored. Closing by any way other than "Sakla F2" gives an empty text.
QString IsPlanGir(SessionContext& ctx, const QString& isEmriNo, int, QWidget* owner)
{
    TFormIsDagit f(ctx, isEmriNo, owner);
    if (RunModal(f) != QDialog::Accepted)
        return {};
    return f.Sonuc;
}

} // namespace tornaly::workshop
