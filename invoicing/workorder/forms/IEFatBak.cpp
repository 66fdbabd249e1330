/*
 * Lists saved work-order invoices, filtered by sale, invoice and work-order number, an
 * invoice-date range, kind, accounting state, print state, account and plate. The upper grid shows
 * the invoices read into m_liste and the lower grid shows the current invoice's lines, with that
 * invoice's account balance at the top right. m_liste is kept in the grid's row order, including
 * after a sort, so currentSatisNo can read the row's invoice by index. Showing the window or
 * bringing it back to the front lists again from the invoice saved last. In a pick mode, "Düzenle"
 * or a double-click stores the invoice in secilen and accepts instead of opening it.
 */
#include "util/Utf8.h"
#include "controls/Arayuz.h"
#include "connection/DialogRunner.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "invoicing/workorder/forms/IEFatBak.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "invoicing/workorder/IEFatura.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "invoicing/workorder/forms/BrIEFatura.h"
#include "accounts/cards/BrCari.h"
#include "accounts/ledger/CariHrk.h"
#include "history/ChLogBr.h"
#include "invoicing/print/IEFatListeYaz.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "workshop/workorders/forms/IEBr.h"
#include <QMenu>
#include <QAction>
#include <cmath>
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {
using text::S;

// Builds a right-aligned cell for figures; the table owns the item once setItem takes it.
QTableWidgetItem* sayi(const QString& t)
{
    auto* it = new QTableWidgetItem(t);
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}
} // namespace

TFormIEFatBak::TFormIEFatBak(SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormIEFatBak"));
    setWindowTitle(S("Eski İş Emri Faturaları"));
    // The mode is kept as the "Tag" property; BtnDuzenleClick reads it back to choose between
    // picking and opening an invoice.
    setProperty("Tag", mode);
    // Order matters: the filter builds the balance labels, kurListeler the grids and kurDugmeler
    // LabelKayit, and listele and the connections below use all of them.
    auto* filtre = kurFiltre();
    kurListeler();
    auto* b = kurDugmeler(mode);
    auto* bolum = new QSplitter(Qt::Vertical, this);
    bolum->addWidget(cxGrid1);
    bolum->addWidget(cxGridDetay);
    // Stretch 3 to 1 gives the invoices about three quarters of the splitter's height and the
    // lines the rest.
    bolum->setStretchFactor(0, 3);
    bolum->setStretchFactor(1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtre);
    l->addWidget(bolum, 1);
    l->addLayout(b);
    // The right-click commands attach to cxGrid1, so they come after kurListeler.
    kurSagTikKomutlari();
    connect(cxGrid1, &QTableWidget::cellDoubleClicked, this, Guarded([this] { BtnDuzenleClick(); }));
    EnterIleCiftTikla(cxGrid1);
    // Every change of current row, including the one listele makes, refreshes the lines below and
    // the balance.
    connect(cxGrid1, &QTableWidget::currentCellChanged, this, Guarded([this] { satirlariGoster(); }));
    resize(1180, 680);
}

// The filters: numbers, days, kinds, states, account and plate.
QGridLayout* TFormIEFatBak::kurFiltre()
{
    EditSATNO = new QLineEdit(this);
    EditSATNO->setObjectName(S("EditSATNO"));
    EditFATNO = new QLineEdit(this);
    EditFATNO->setObjectName(S("EditFATNO"));
    EditIENO = new QLineEdit(this);
    EditIENO->setObjectName(S("EditIENO"));
    EditCARIKOD = new QLineEdit(this);
    EditCARIKOD->setObjectName(S("EditCARIKOD"));
    EditPlaka = new QLineEdit(this);
    EditPlaka->setObjectName(S("EditPlaka"));
    auto* cariSec = new QPushButton(S("Cari Seç"), this);
    cariSec->setObjectName(S("BtnCariSec"));
    connect(cariSec, &QPushButton::clicked, this, Guarded([this] { BtnCariSecClick(); }));
    auto* isEmriSec = new QPushButton(S("İşEmri Seç"), this);
    isEmriSec->setObjectName(S("BtnIsEmriSec"));
    connect(isEmriSec, &QPushButton::clicked, this, Guarded(this, &TFormIEFatBak::BtnIsEmriSecClick));
    EditTrh1 = new TTarihEdit(this);
    EditTrh2 = new TTarihEdit(this);
    for (QDateEdit* d : {EditTrh1, EditTrh2}) {
        d->setDisplayFormat(S("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        // The minimum date shows as a blank and stands for "no bound"; listele leaves a date at
        // its minimum out of the filter, and "Filtre Kaldır" sets both back to it.
        d->setSpecialValueText(S(" "));
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setDate(d->minimumDate());
    }
    RadioGroup1 = new QComboBox(this);
    RadioGroup1->setObjectName(S("RadioGroup1"));
    // The index of each group is passed as it is to the list read (fatTur, muhasebe, dokum); index
    // 0 is "Hepsi" in all three.
    RadioGroup1->addItems({S("Hepsi"), S("İşemri"), S("Ekspertiz"), S("Garanti"), S("Diğer")});
    RGMUH = new QComboBox(this);
    RGMUH->setObjectName(S("RGMUH"));
    RGMUH->addItems({S("Hepsi"), S("Muhasebeleşmiş"), S("Muhasebeleşmemiş")});
    rgDokum = new QComboBox(this);
    rgDokum->setObjectName(S("rgDokum"));
    rgDokum->addItems({S("Hepsi"), S("Alındı"), S("Alınmadı")});
    auto* filtrele = new QPushButton(S("Filtrele"), this);
    filtrele->setObjectName(S("BtnFiltre"));
    auto* kaldir = new QPushButton(S("Filtre Kaldır"), this);
    kaldir->setObjectName(S("BtnFiltreKaldir"));
    connect(filtrele, &QPushButton::clicked, this, Guarded([this] { FiltreleClick(); }));
    connect(kaldir, &QPushButton::clicked, this, Guarded([this] { FiltreKaldirClick(); }));
    // Enter in any of the five text filters runs the filter, as "Filtrele" does.
    for (QLineEdit* e : {EditSATNO, EditFATNO, EditIENO, EditCARIKOD, EditPlaka})
        connect(e, &QLineEdit::returnPressed, this, Guarded([this] { FiltreleClick(); }));
    // The user's choice in one of the three groups filters at once ("Filtre
    // Kaldır" setting them back is no choice: activated is the user's only).
    for (QComboBox* g : {RadioGroup1, RGMUH, rgDokum})
        connect(g, &QComboBox::activated, this, Guarded([this] { FiltreleClick(); }));
    return filtreDuzeni(isEmriSec, filtrele, kaldir, cariSec);
}

// The filter boxes in their rows, the account's balance at the right.
QGridLayout* TFormIEFatBak::filtreDuzeni(QPushButton* isEmriSec, QPushButton* filtrele, QPushButton* kaldir,
                                         QPushButton* cariSec)
{
    auto* filtre = new QGridLayout;
    filtre->addWidget(new QLabel(S("Satış No"), this), 0, 0);
    filtre->addWidget(EditSATNO, 0, 1);
    filtre->addWidget(new QLabel(S("Fatura/İrs.No"), this), 0, 2);
    filtre->addWidget(EditFATNO, 0, 3);
    filtre->addWidget(new QLabel(S("İş Emri No"), this), 0, 4);
    filtre->addWidget(EditIENO, 0, 5);
    filtre->addWidget(isEmriSec, 0, 6);
    filtre->addWidget(new QLabel(S("Fatura Tarihi Filtresi"), this), 1, 0);
    filtre->addWidget(EditTrh1, 1, 1);
    filtre->addWidget(EditTrh2, 1, 3);
    filtre->addWidget(new QLabel(S("Faturalama Türü"), this), 2, 0);
    filtre->addWidget(RadioGroup1, 2, 1);
    filtre->addWidget(new QLabel(S("Muhasebe Durumu"), this), 2, 2);
    filtre->addWidget(RGMUH, 2, 3);
    filtre->addWidget(new QLabel(S("Döküm Durumu"), this), 2, 4);
    filtre->addWidget(rgDokum, 2, 5);
    filtre->addWidget(filtrele, 1, 4);
    filtre->addWidget(kaldir, 1, 5);
    filtre->addWidget(new QLabel(S("Cari Kod/Adı"), this), 3, 0);
    filtre->addWidget(EditCARIKOD, 3, 1);
    filtre->addWidget(cariSec, 3, 2);
    filtre->addWidget(new QLabel(S("Plaka"), this), 3, 3);
    filtre->addWidget(EditPlaka, 3, 4);
    // The balance of the current invoice's account.
    LabelKalanBaslik = new QLabel(S("KALAN"), this);
    LabelKalanBaslik->setObjectName(S("LabelKalanBaslik"));
    LabelKalan = new QLabel(this);
    LabelKalan->setObjectName(S("LabelKALAN"));
    filtre->addWidget(LabelKalanBaslik, 0, 7);
    filtre->addWidget(LabelKalan, 1, 7);
    // The balance keeps clear of the window's right edge.
    LabelKalan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Column 7 is kept as wide as the widest caption the balance can take, "KALAN (ALACAK)", plus
    // 8 pixels, so a caption change does not move the other filters; column 8 is an empty 16-pixel
    // margin.
    filtre->setColumnMinimumWidth(7, LabelKalanBaslik->fontMetrics().horizontalAdvance(S("KALAN (ALACAK)")) + 8);
    filtre->setColumnMinimumWidth(8, 16);
    return filtre;
}

// The invoices above, the current one's lines below.
void TFormIEFatBak::kurListeler()
{
    cxGrid1 = new QTableWidget(this);
    cxGrid1->setObjectName(S("cxGrid1"));
    // The 21 captions match the column indexes listele writes, 0 to 20.
    cxGrid1->setColumnCount(21);
    cxGrid1->setHorizontalHeaderLabels({S("Durum"), S("Satış No"), S("Fat. No"), S("Tür"), S("İş Emri No"),
                                        S("Tarih"), S("Cari Kodu"), S("Cari Adı"), S("Brüt T."), S("KDV T."),
                                        S("Net T."), S("Ödeme"), S("Belg.Tür"), S("İE Müş.Kod"), S("Grnt. Tut"),
                                        S("E-Fatura"), S("Döküm"), S("Muhasebe"), S("Saat"), S("Ödeme Kodu"),
                                        S("Per.Kod")});
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->setAlternatingRowColors(true);
    // The invoices behind the rows follow them when they are sorted.
    SiralanabilirYap(cxGrid1, [this](const QList<int>& eskiSira) { SirayaKoy(m_liste, eskiSira); });
    cxGridDetay = new QTableWidget(this);
    cxGridDetay->setObjectName(S("cxGrid2"));
    cxGridDetay->setColumnCount(10);
    cxGridDetay->setHorizontalHeaderLabels({S("Sıra"), S("Claim No"), S("P/I"), S("P/I Kodu"), S("P/I Adı"),
                                            S("Miktar"), S("Birim. Fiyatı"), S("İsk%"), S("KDV"), S("Grn.")});
    cxGridDetay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridDetay->verticalHeader()->hide();
    // The lines grid sorts without a callback: nothing reads its rows back by index.
    SiralanabilirYap(cxGridDetay);
}

QHBoxLayout* TFormIEFatBak::kurDugmeler(int mode)
{
    LabelKayit = new QLabel(S("Kayıt Sayısı: 0"), this);
    BtnYeni = new QPushButton(S("Yeni"), this);
    BtnYeni->setObjectName(S("BtnYeni"));
    BtnDuzenle = new QPushButton(S("Düzenle"), this);
    BtnDuzenle->setObjectName(S("BtnDuzenle"));
    BtnSil = new QPushButton(S("Satış Sil"), this);
    BtnSil->setObjectName(S("BtnSil"));
    BtnKapat = new QPushButton(S("Kapat"), this);
    BtnKapat->setObjectName(S("BtnKapat"));
    auto* yazici = new QPushButton(S("Yazıcı"), this);
    yazici->setObjectName(S("BtnYazici"));
    connect(yazici, &QPushButton::clicked, this, Guarded(this, &TFormIEFatBak::BtnYaziciClick));
    auto* gecmis = new QPushButton(S("Kayıt Geçmişi"), this);
    gecmis->setObjectName(S("BtnKayitGecmisi"));
    connect(gecmis, &QPushButton::clicked, this, Guarded([this] { KayitGecmisiClick(); }));
    // With the invoice right "D", "N" or "Y" "Yeni" is on; "Düzenle" is on with "D" or "Y", or in
    // any mode other than 0; "Satış Sil" only with "Y". The click handlers check isEnabled again,
    // so a double-click or a menu obeys the same rights.
    const QString hak = m_ctx.AktifKullanici.iefatura;
    BtnYeni->setEnabled(hak == QLatin1String("D") || hak == QLatin1String("N") || hak == QLatin1String("Y"));
    BtnDuzenle->setEnabled(mode != 0 || hak == QLatin1String("D") || hak == QLatin1String("Y"));
    BtnSil->setEnabled(hak == QLatin1String("Y"));

    auto* b = new QHBoxLayout;
    for (QPushButton* p : {BtnYeni, BtnDuzenle, BtnSil})
        b->addWidget(p);
    b->addWidget(LabelKayit);
    b->addStretch();
    b->addWidget(gecmis);
    b->addWidget(yazici);
    b->addWidget(BtnKapat);
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { BtnDuzenleClick(); }));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] { BtnYeniClick(); }));
    // Closing rejects, so SelectIEFatura returns 0 rather than secilen.
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    return b;
}

// The list's right-click commands: e-invoice states and the record's history.
void TFormIEFatBak::kurSagTikKomutlari()
{
    // With ActionsContextMenu the grid's right-click menu is the list of actions added to it
    // below.
    cxGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each command becomes a guarded action owned by the grid; the lambda captures by reference
    // and is used only while this method runs.
    const auto komut = [&](const char* ad, const QString& metin, std::function<void()> f) {
        auto* a = new QAction(metin, cxGrid1);
        a->setObjectName(S(ad));
        connect(a, &QAction::triggered, this, Guarded(std::move(f)));
        cxGrid1->addAction(a);
    };
    komut("EFatHazir", S("2: Gönderilmeye Hazır"), [this] { EFaturaDurumClick(2); });
    komut("EFatHazirDegil", S("1: Hazır Değil (E-Faturaya Tabi)"), [this] { EFaturaDurumClick(1); });
    komut("EFatTopluHazir", S("Listedeki E-Faturaları Gönderilmeye Hazır Yap"), [this] { EFaturaTopluClick(2); });
    komut("EFatTopluHazirDegil", S("Listedeki E-Faturaları Hazır Değil Yap"), [this] { EFaturaTopluClick(1); });
    komut("KayitGecmisi", S("Kayıt Geçmişi"), [this] { KayitGecmisiClick(); });
}

void TFormIEFatBak::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Lists after the base class has shown the window.
    sonKaydedilendenListele();
}

// Back from an invoice opened from the list (not modal): the list starts again
// with the invoice saved last.
void TFormIEFatBak::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Reacts each time this window becomes the active one, which is when focus comes back from a
    // non-modal invoice form.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        sonKaydedilendenListele();
}

void TFormIEFatBak::sonKaydedilendenListele()
{
    // Only a number above 0 lists; the number goes into the "Satış No" filter, so the list narrows
    // to that invoice while the other filters stay. Guard keeps a failed read from leaving the
    // event handler.
    if (SonIEFatSatisNo() > 0) {
        // With no decimals, e.g. 1234 becomes "1234", which the sale-number check below accepts.
        EditSATNO->setText(QString::number(SonIEFatSatisNo(), 'f', 0));
        Guard([&] { listele(); });
    }
}

void TFormIEFatBak::listele()
{
    // A sale number that is no number is told, not searched.
    if (!SayiAlanlariGecerli({}, {EditSATNO}))
        return;
    IEFatListeFiltre f;
    f.satisNo = EditSATNO->text();
    f.fatNo = EditFATNO->text();
    f.isEmriNo = EditIENO->text();
    f.cariKodAdi = EditCARIKOD->text();
    f.plaka = EditPlaka->text();
    f.fatTur = RadioGroup1->currentIndex();
    f.muhasebe = RGMUH->currentIndex();
    f.dokum = rgDokum->currentIndex();
    // A date left at its minimum sets no bound; e.g. a start left at 01.01.1900 lists from the
    // first invoice.
    if (EditTrh1->date() != EditTrh1->minimumDate())
        f.ilkTarih = EditTrh1->date();
    if (EditTrh2->date() != EditTrh2->minimumDate())
        f.sonTarih = EditTrh2->date();
    // The read replaces m_liste whole; the grid is rebuilt from it below.
    m_liste = IEFatListe(m_ctx, m_ctx.Database1, f);
    // Called before the rows are written by index, so the grid's rows stay in m_liste's order
    // while they are filled.
    SiralamayiBirak(cxGrid1);
    cxGrid1->setRowCount(int(m_liste.size()));
    for (int i = 0; i < m_liste.size(); ++i) {
        const IEFatListeSatiri& s = m_liste[i];
        cxGrid1->setItem(i, 0, new QTableWidgetItem(s.ODEMEDRM));
        cxGrid1->setItem(i, 1, sayi(QString::number(s.SATIS_NO, 'f', 0)));
        cxGrid1->setItem(i, 2, new QTableWidgetItem(s.FAT_NO));
        cxGrid1->setItem(i, 3, new QTableWidgetItem(FatTurMetni(s.FAT_TUR)));
        cxGrid1->setItem(i, 4, new QTableWidgetItem(s.IS_EMRI_NO));
        cxGrid1->setItem(i, 5, new QTableWidgetItem(s.TARIH.toString(S("dd.MM.yyyy"))));
        cxGrid1->setItem(i, 6, new QTableWidgetItem(s.CARI_KOD));
        cxGrid1->setItem(i, 7, new QTableWidgetItem(s.CARI_AD));
        cxGrid1->setItem(i, 8, sayi(FormatMoney(s.TOPLAM_TUTAR, MoneyDisplayFormat())));
        cxGrid1->setItem(i, 9, sayi(FormatMoney(s.KDV_TUTARI, MoneyDisplayFormat())));
        cxGrid1->setItem(i, 10, sayi(FormatMoney(s.NET_TUTAR, MoneyDisplayFormat())));
        cxGrid1->setItem(i, 11, new QTableWidgetItem(OdemeTipiMetni(s.ODE_TIP)));
        cxGrid1->setItem(i, 12, new QTableWidgetItem(s.TURU));
        cxGrid1->setItem(i, 13, new QTableWidgetItem(s.MUSTERI_KOD));
        cxGrid1->setItem(i, 14, sayi(FormatMoney(s.GARANTI_TUTAR, MoneyDisplayFormat())));
        cxGrid1->setItem(i, 15, new QTableWidgetItem(EfStatuMetni(s.EF_STATU)));
        // STATU 1 shows "Alındı"; any other value shows "Alınmadı".
        cxGrid1->setItem(i, 16, new QTableWidgetItem(s.STATU == 1 ? S("Alındı") : S("Alınmadı")));
        cxGrid1->setItem(i, 17, new QTableWidgetItem(s.muhasebelesmis ? S("Muhasebeleşmiş") : S("Muhasebeleşmemiş")));
        // An invoice without a stored time shows an empty cell.
        cxGrid1->setItem(i, 18, new QTableWidgetItem(s.SAAT.isValid() ? s.SAAT.toString(S("HH:mm")) : QString()));
        cxGrid1->setItem(i, 19, new QTableWidgetItem(s.ODE_KOD));
        cxGrid1->setItem(i, 20, new QTableWidgetItem(s.PER_KOD));
    }
    // Fitted to the first rows shown, then kept: a filter keeps the user's widths.
    if (!m_kolonlarAyarli && !m_liste.isEmpty()) {
        cxGrid1->resizeColumnsToContents();
        cxGrid1->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
        m_kolonlarAyarli = true;
    }
    LabelKayit->setText(S("Kayıt Sayısı: ") + QString::number(m_liste.size()));
    // The explicit call below also covers an empty list and a current cell already at (0, 0),
    // where no row-change signal fires, so the lines and balance never show a previous invoice.
    if (!m_liste.isEmpty())
        cxGrid1->setCurrentCell(0, 0);
    satirlariGoster();
}

double TFormIEFatBak::currentSatisNo() const
{
    const int r = cxGrid1->currentRow();
    // 0 when no row is current; callers treat 0 or less as no invoice.
    return r >= 0 && r < m_liste.size() ? m_liste[r].SATIS_NO : 0;
}

void TFormIEFatBak::bakiyeGoster()
{
    const int r = cxGrid1->currentRow();
    // With no row or an empty account code the balance is the default one, so nothing is read from
    // the database.
    const QString kod = r >= 0 && r < m_liste.size() ? m_liste[r].CARI_KOD : QString();
    const accounts::CariBakiye b = kod.isEmpty() ? accounts::CariBakiye{} : accounts::CariBakiyeOku(m_ctx.Database1, kod);
    // Rounded to cents before the sign is tested: 12.345 becomes 12.35, shown under "KALAN
    // (BORÇ)", and -0.004 becomes zero and shows under a plain "KALAN".
    const double kalan = std::round(b.bakiye() * 100.0) / 100.0;
    LabelKalanBaslik->setText(kalan > 0 ? S("KALAN (BORÇ)") : kalan < 0 ? S("KALAN (ALACAK)") : S("KALAN"));
    LabelKalan->setText(FormatMoney(std::abs(kalan), MoneyDisplayFormat()));
}

void TFormIEFatBak::BtnCariSecClick()
{
    // An empty code means the picker was cancelled. The code only fills the filter box; focus goes
    // there so Enter then filters.
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    EditCARIKOD->setText(kod);
    EditCARIKOD->setFocus();
}

void TFormIEFatBak::BtnIsEmriSecClick()
{
    // Mode 1 of the work-order chooser; the number it returns only fills the filter box, and focus
    // goes there so Enter searches.
    const workshop::TypeIsEmri t = workshop::IsemriSec(m_ctx, 1, QString(), this);
    if (t.IsEmriNo.isEmpty())
        return;
    EditIENO->setText(t.IsEmriNo);
    EditIENO->setFocus();
}

void TFormIEFatBak::BtnYaziciClick()
{
    // Prints the invoices in m_liste, so in the grid's current sort order, to a preview.
    report::OutputDocument(report::Render(AyrintiliIEFatListesi(m_ctx.Database1, m_liste)), report::OutputPreview);
}

void TFormIEFatBak::KayitGecmisiClick()
{
    const double no = currentSatisNo();
    // The change log of the SERFAT record with this sale number.
    if (no > 0)
        ShowChangeLog(m_ctx, S("SERFAT"), no);
}

void TFormIEFatBak::EFaturaDurumClick(int yeniDurum)
{
    const double no = currentSatisNo();
    if (no <= 0)
        return;
    // The state change asks its own yes/no questions through this callback; a non-empty result is
    // the refusal to show.
    const QString red = EFaturaDurumDegistir(m_ctx.Database1, no, yeniDurum, [](const QString& soru) {
        return AskYesNo(soru);
    });
    if (!red.isEmpty())
        ShowWarning(red);
    // The list is read again whether or not the change went through, and the same invoice is made
    // current again if it is still listed.
    listele();
    satiraGit(no);
}

void TFormIEFatBak::satiraGit(double satisNo)
{
    // Sale numbers are compared exactly; an invoice no longer listed leaves row 0 current, as
    // listele set it.
    for (int i = 0; i < m_liste.size(); ++i)
        if (m_liste[i].SATIS_NO == satisNo) {
            cxGrid1->setCurrentCell(i, 0);
            return;
        }
}

void TFormIEFatBak::EFaturaTopluClick(int yeniDurum)
{
    if (!AskYesNo(EFaturaTopluSorusu(yeniDurum)))
        return;
    QList<double> nolar;
    // Every listed invoice, not only the current one, gets the new state; n is the count reported
    // back.
    for (const IEFatListeSatiri& s : m_liste)
        nolar << s.SATIS_NO;
    // Taken before listele, which moves the current row to 0.
    const double no = currentSatisNo();
    const int n = EFaturaTopluDurum(m_ctx.Database1, nolar, yeniDurum);
    listele();
    satiraGit(no);
    ShowInfo(EFaturaTopluSonucu(yeniDurum, n));
}

void TFormIEFatBak::satirlariGoster()
{
    // The balance follows the same current row as the lines.
    bakiyeGoster();
    const double no = currentSatisNo();
    // The whole invoice is read only for its lines; with no invoice the lines grid is emptied.
    const QList<IEFatSatir> satirlar = no > 0 ? IEFaturaOku(m_ctx.Database1, no).satirlar : QList<IEFatSatir>();
    SiralamayiBirak(cxGridDetay);
    cxGridDetay->setRowCount(int(satirlar.size()));
    for (int i = 0; i < satirlar.size(); ++i) {
        const IEFatSatir& s = satirlar[i];
        cxGridDetay->setItem(i, 0, sayi(QString::number(s.SIRA)));
        // A claim number above 0 shows without decimals; 0 leaves the cell empty.
        cxGridDetay->setItem(i, 1, sayi(s.CLAIM_NO > 0 ? FormatMoney(s.CLAIM_NO, S("0")) : QString()));
        cxGridDetay->setItem(i, 2, new QTableWidgetItem(s.PARCA_ISCILIK));
        cxGridDetay->setItem(i, 3, new QTableWidgetItem(s.PI_KOD));
        cxGridDetay->setItem(i, 4, new QTableWidgetItem(s.PI_AD));
        cxGridDetay->setItem(i, 5, sayi(FormatMoney(s.MIKTAR, S(",0.##"))));
        cxGridDetay->setItem(i, 6, sayi(FormatMoney(s.BIRIM_FIYAT, MoneyDisplayFormat())));
        cxGridDetay->setItem(i, 7, sayi(FormatMoney(s.ISKONTO, S(",0.##"))));
        cxGridDetay->setItem(i, 8, sayi(FormatMoney(s.KDV, S(",0.##"))));
        cxGridDetay->setItem(i, 9, new QTableWidgetItem(s.GARANTI_TIP));
    }
    cxGridDetay->resizeColumnsToContents();
    // Column 4, the part or labour name, takes the spare width.
    cxGridDetay->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
}

void TFormIEFatBak::FiltreleClick()
{
    listele();
}

void TFormIEFatBak::FiltreKaldirClick()
{
    // Setting the groups here fires no activated signal, so the list is read once, at the end.
    RadioGroup1->setCurrentIndex(0);
    RGMUH->setCurrentIndex(0);
    rgDokum->setCurrentIndex(0);
    EditSATNO->clear();
    EditFATNO->clear();
    EditIENO->clear();
    EditCARIKOD->clear();
    EditPlaka->clear();
    EditTrh1->setDate(EditTrh1->minimumDate());
    EditTrh2->setDate(EditTrh2->minimumDate());
    listele();
}

void TFormIEFatBak::BtnSilClick()
{
    const double no = currentSatisNo();
    // The rights check repeats here because this slot can be reached without the button.
    if (no <= 0 || !BtnSil->isEnabled())
        return;
    // The counter-code dialog runs before the delete; the list is read again only when IEFaturaSil
    // reports it deleted something.
    if (IEFaturaSil(m_ctx, m_ctx.Database1, no, {}, GarantiSilmeKarsiKoduSor(m_ctx, this)))
        listele();
}

void TFormIEFatBak::BtnDuzenleClick()
{
    if (!BtnDuzenle->isEnabled())
        return;
    const double no = currentSatisNo();
    if (no <= 0)
        return;
    // Any mode other than 0 is a pick: the sale number goes to secilen and the dialog closes
    // accepted.
    if (property("Tag").toInt() != 0) {
        secilen = no;
        accept();
        return;
    }
    // Opens the invoice non-modally in mode 0; changeEvent lists again when this window comes back
    // to the front.
    IEFaturaGoster(m_ctx, 0, no, this);
}

void TFormIEFatBak::BtnYeniClick()
{
    // Mode 1 with no sale number starts a new invoice after the kind chooser.
    IEFaturaGoster(m_ctx, 1, -1, this);
}

double SelectIEFatura(SessionContext& ctx, int mode, QWidget* parent)
{
    // The right "H" opens nothing and returns 0.
    if (ctx.AktifKullanici.iefatura == QLatin1String("H")) {
        ShowWarning(S("Yetkiniz yok!"));
        return 0;
    }
    TFormIEFatBak f(ctx, mode, parent);
    // secilen only when the dialog was accepted, else 0.
    return f.exec() == QDialog::Accepted ? f.secilen : 0;
}

double IEFaturaListeSec(SessionContext& ctx, int mode, QWidget* parent)
{
    // Both lists delete through the one invoice delete, so a warranty invoice
    // deleted from either releases its claims the same way.
    TFormBrIEFatura f(ctx, mode, parent);
    // This list does not fill itself on show, so it is read before the modal run; -1 comes back
    // when it is not accepted.
    f.listele();
    return RunModal(f) == QDialog::Accepted ? f.secilen : -1;
}

} // namespace tornaly::invoicing
