/*
 * Lists current-account movements in two steps: THarekSorDlg fills a TSorgu from its boxes, then
 * CariHrkListele checks that query, opens a paging CariHrkListesi reader and shows its first page
 * in TFormCHrkList. The form keeps the rows read so far in m_rows and rebuilds the grid model from
 * them, so grid row n is always m_rows[n]. Scrolling to the grid's end pulls the next page. A
 * header click re-sorts through the reader while one is held, or in memory otherwise. The
 * statement and totals buttons gather their data through RaporVerisiTopla before building and
 * sending a report.
 */
#include "reports/accounts/CHrkList.h"
#include "accounts/ledger/CariHrkTurleri.h"

#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "currency/DovizKodlari.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/RaporCikti.h"
#include "reports/criteria/RaporOrtak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {

// The mask's blank character is a space, so an untouched box holds only dots and spaces, which
// maskeliTarih reads as empty.
QLineEdit* tarihKutusu(const char* ad, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setInputMask(QStringLiteral("99.99.9999; "));
    return e;
}

// The text of a masked date box; empty when nothing was typed.
QString maskeliTarih(const QLineEdit* e)
{
    // remove() changes only the local copy, so the text returned below still has its dots. A box
    // holding only " .  .    " is empty after the dots go and the text is trimmed, and yields {}.
    // A half-typed date such as "12.  .    " is returned as typed, and KriterOku judges it.
    QString t = e->text();
    if (t.remove(QLatin1Char('.')).trimmed().isEmpty())
        return {};
    return e->text().trimmed();
}

// With auto-default off, a focused button does not become the dialog's default, so Enter in a box
// does not press it.
QPushButton* dugme(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    b->setAutoDefault(false);
    return b;
}

// Searches the letter/text pairs in order, and the first match wins. Keys are compared as UTF-8
// strings, so the two-byte "Ç" matches too. An unknown letter comes back as itself when
// harfiGoster is set and as an empty string otherwise. For example, an ALT_TIP of "X" shows "X",
// while an unknown CRHRK_TUR shows nothing.
QString harfMetni(const QString& harf, const char* const (*tablo)[2], int n, bool harfiGoster)
{
    for (int i = 0; i < n; ++i)
        if (harf == QString::fromUtf8(tablo[i][0]))
            return QString::fromUtf8(tablo[i][1]);
    return harfiGoster ? harf : QString();
}

// Movement-kind letters and the text shown in the "C.Hrk.Türü" column.
const char* const kTurler[][2] = {{"A", "Alış Ft."}, {"D", "Dekont"},     {"E", "Senet"},        {"G", "Gel.Hvl."},
                                  {"H", "Gönd.Hvl."}, {"I", "Devir"},     {"K", "Kredi Kartı"},  {"L", "Araç Al.Ft."},
                                  {"M", "Fiş"},       {"N", "Nakit"},     {"S", "Satış Ft."},    {"T", "Araç Sat.Ft."},
                                  {"V", "Virman"},    {"Ç", "Çek"}};
// Sub-type letters for the "Detay" column; letters missing here are shown raw.
const char* const kAltTipler[][2] = {{"A", "İade"},     {"B", "Banko"},    {"D", "Diğer"},
                                     {"E", "Hasar"},    {"G", "Garanti"},  {"I", "İşEmri"},
                                     {"K", "Kampanya"}, {"M", "Prim.Srv."}, {"N", "Prim.St."}};
// Account-group letters for the "Cari Grubu" column.
const char* const kGruplar[][2] = {{"D", "Distribütör"}, {"F", "Filo"},     {"K", "Son Kullanıcı"},
                                   {"R", "Şirket"},      {"T", "Tedarikçi"}, {"Z", "Diğer"}};

// Two boxes side by side: the ends of a range.
QHBoxLayout* ikili(QWidget* a, QWidget* b)
{
    auto* row = new QHBoxLayout;
    row->addWidget(a);
    row->addWidget(b);
    return row;
}

// An invalid or null value gives an empty cell, and the time of day is dropped.
QString tarih(const QDateTime& t)
{
    return t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString tutar(double v)
{
    return FormatMoney(v, MoneyDisplayFormat());
}

} // namespace

// ---------------------------------------------------------------------------

THarekSorDlg::THarekSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent) : QDialog(parent), m_sorgu(sorgu)
{
    setObjectName(QStringLiteral("HarekSorDlg"));
    setWindowTitle(QStringLiteral("Cari Hareket Listesi Sorgusu"));
    // Preset to '0' so that closing the window without a button leaves the query marked as
    // cancelled.
    m_sorgu.GeriDon = QLatin1Char('0');
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LCGrup = CariGrupKutusu(this, form, env);
    // Boxes 1 to 3 are built for special-code numbers 1 to 3, in that order.
    for (int i = 0; i < 3; ++i)
        LCOzel[i] = OzelKodKutusu(this, form, env.ctx->Database1, i + 1);
    CariAraligi(this, form, env, QStringLiteral("Kod"), &EditKod1, &EditKod2);
    EditTrh1 = tarihKutusu("EditTrh1", this);
    EditTrh2 = tarihKutusu("EditTrh2", this);
    form->addRow(QStringLiteral("Hareket Tarihi"), ikili(EditTrh1, EditTrh2));
    EditVade1 = tarihKutusu("EditVade1", this);
    EditVade2 = tarihKutusu("EditVade2", this);
    form->addRow(QStringLiteral("Vade Tarihi"), ikili(EditVade1, EditVade2));
    RGOdeme = new QComboBox(this);
    RGOdeme->setObjectName(QStringLiteral("RGOdeme"));
    RGOdeme->addItems({QStringLiteral("Ödenenler"), QStringLiteral("Ödenmiyenler"), QStringLiteral("İkisi de")});
    // Index 2 "İkisi de" is the default, and BtnTamamClick turns it into -1.
    RGOdeme->setCurrentIndex(2);
    form->addRow(QStringLiteral("Ödeme Durumu"), RGOdeme);
    RGBorcAlacak = new QComboBox(this);
    RGBorcAlacak->setObjectName(QStringLiteral("RGBorcAlacak"));
    RGBorcAlacak->addItems({QStringLiteral("Borç"), QStringLiteral("Alacak"), QStringLiteral("İkisi de")});
    RGBorcAlacak->setCurrentIndex(2);
    form->addRow(QStringLiteral("Borç/Alacak"), RGBorcAlacak);
    CBHrkTuru = new QComboBox(this);
    CBHrkTuru->setObjectName(QStringLiteral("CBHrkTuru"));
    CBHrkTuru->addItems({QStringLiteral("Tümü"), QStringLiteral("İlk Açılış"), QStringLiteral("Virman"),
                         QStringLiteral("Alış Fat.sı"), QStringLiteral("Satış Fat.sı"), QStringLiteral("Nakit"),
                         QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Dekont"),
                         QStringLiteral("Gelen Havaleler"), QStringLiteral("Gönderilen Havaleler"), QStringLiteral("Fiş")});
    form->addRow(QStringLiteral("Cari Hrk Türü"), CBHrkTuru);
    top->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnTamam = dugme(this, "BtnTamam", QStringLiteral(" &Tamam"));
    BtnVazgec = dugme(this, "BtnVazgec", QStringLiteral(" &Vazgeç"));
    BtnTumu = dugme(this, "BtnTumu", QStringLiteral("T&ümü"));
    buttons->addStretch();
    buttons->addWidget(BtnTamam);
    buttons->addWidget(BtnTumu);
    buttons->addWidget(BtnVazgec);
    top->addLayout(buttons);
    connect(BtnTamam, &QPushButton::clicked, this, Guarded([this] { BtnTamamClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded([this] { BtnVazgecClick(); }));
    connect(BtnTumu, &QPushButton::clicked, this, Guarded([this] { BtnTumuClick(); }));
}

// Clears every query field, fills it again from the boxes and checks it with KriterOku. GeriDon
// becomes 'T' and the dialog closes only when that check passes; otherwise a warning is shown, the
// dialog stays open and GeriDon keeps its earlier value.
void THarekSorDlg::BtnTamamClick()
{
    TSorgu& s = m_sorgu;
    s.SorguStrA = QString();
    s.SorguStrB = QString();
    s.SorguStrX = QString();
    s.SorguStrY = QString();
    s.SorguSecStr = QString();
    s.ozelkod1.clear();
    s.ozelkod2.clear();
    s.ozelkod3.clear();
    s.SorguSecLInt = s.SorguSecLInt1 = s.SorguInt = -1;
    // The group box's item data is stored here, not its visible text.
    s.SorguSec1 = LCGrup->currentData().toString();
    s.ozelkod1 = LCOzel[0]->currentText().trimmed();
    s.ozelkod2 = LCOzel[1]->currentText().trimmed();
    s.ozelkod3 = LCOzel[2]->currentText().trimmed();
    s.str1 = EditKod1->text().trimmed();
    s.str2 = EditKod2->text().trimmed();
    s.SorguStrA = maskeliTarih(EditTrh1);
    s.SorguStrB = maskeliTarih(EditTrh2);
    s.SorguStrX = maskeliTarih(EditVade1);
    s.SorguStrY = maskeliTarih(EditVade2);
    // Indexes 0 "Ödenenler" and 1 "Ödenmiyenler" are kept as they are; 2 "İkisi de" becomes -1.
    s.SorguInt = RGOdeme->currentIndex() < 2 ? RGOdeme->currentIndex() : -1;
    // Same mapping: 0 "Borç", 1 "Alacak", 2 "İkisi de" gives -1.
    s.SorguSecLInt = RGBorcAlacak->currentIndex() < 2 ? RGBorcAlacak->currentIndex() : -1;
    // "Tümü" (index 0) becomes -1; any other kind keeps its index, so "Nakit" gives 5.
    s.SorguSecLInt1 = CBHrkTuru->currentIndex() > 0 ? CBHrkTuru->currentIndex() : -1;
    // The criteria read here are thrown away; only the success of the read and its message are
    // used.
    CariHrkKriter k;
    QString hata;
    if (!KriterOku(s, &k, &hata)) {
        ShowWarning(hata);
        return;
    }
    s.GeriDon = QLatin1Char('T');
    accept();
}

void THarekSorDlg::BtnVazgecClick()
{
    m_sorgu.GeriDon = QLatin1Char('0');
    reject();
}

// Returns 'H' without reading the boxes, so the query's fields keep whatever they held before.
void THarekSorDlg::BtnTumuClick()
{
    m_sorgu.GeriDon = QLatin1Char('H');
    accept();
}

// ---------------------------------------------------------------------------

namespace {

// The field each column of the grid shows.
const char* const kBaslikAlanlari[] = {
    "CARI_KOD", "FIRMA_ADI",  "CRHRK_TUR",  "ALT_TIP",    "TARIH",      "VADE_TRH",     "BORC",     "ALACAK",
    "ACIKLAMA", "REF_NO",     "CARI_NO",    "CARI_GRP_KOD", "KTARIH",   "OZEL_KOD_1",   "OZEL_KOD_2", "OZEL_KOD_3",
    "DOVIZ_KODU", "BORC_USD", "ALACAK_USD", "BORC_DVZ",   "ALACAK_DVZ", "PARA_BAZ",     "ODENDI_MI"};

} // namespace

// The grid model is built from `rows`. `kalan` becomes the paging reader; when it is empty, the
// form holds the whole list and sorts it in memory.
TFormCHrkList::TFormCHrkList(SessionContext& ctx, const CariHrkKriter& kriter, QVector<CariHrkListeSatiri> rows,
                             std::unique_ptr<CariHrkListesi> kalan, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_kriter(kriter), m_rows(std::move(rows)), m_kalan(std::move(kalan))
{
    setObjectName(QStringLiteral("FormCHrkList"));
    setWindowTitle(QStringLiteral("Cari Hrk.Listesi"));
    resize(1300, 700);
    auto* top = new QVBoxLayout(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    m_model = new QStandardItemModel(this);
    Grid->setModel(m_model);
    // Called before the header is made clickable and before the sort indicator is set below.
    KendiSiralar(Grid);
    Grid->horizontalHeader()->setSectionsClickable(true);
    Grid->horizontalHeader()->setSortIndicatorShown(true);
    // Column -1 means no indicator is shown until an order is chosen by a header click.
    Grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    top->addWidget(Grid, 1);
    LabelKumulatif = new QLabel(this);
    LabelKumulatif->setObjectName(QStringLiteral("LabelKumulatif"));
    top->addWidget(LabelKumulatif);

    auto* opts = new QGridLayout;
    CBSiralama = new QComboBox(this);
    CBSiralama->setObjectName(QStringLiteral("CBSiralama"));
    CBSiralama->addItems(SiralamaSecenekleri());
    // The order the form starts from. CBSiralamaChange builds a new reader with whichever text is
    // chosen here.
    CBSiralama->setCurrentText(QStringLiteral("Cari Kod"));
    CBUsd = new QCheckBox(QStringLiteral("Usd Yazdır"), this);
    CBUsd->setObjectName(QStringLiteral("CBUsd"));
    CBDovizli = new QCheckBox(QStringLiteral("Dövizli Döküm"), this);
    CBDovizli->setObjectName(QStringLiteral("CBDovizli"));
    LCDoviz = new QComboBox(this);
    LCDoviz->setObjectName(QStringLiteral("LCDoviz"));
    // The empty first item means no currency is chosen; BtnListeClick refuses that when "Dövizli
    // Döküm" is checked.
    LCDoviz->addItem(QString());
    LCDoviz->addItems(DovizKodlari(ctx.Database1));
    CBToplamSira = new QComboBox(this);
    CBToplamSira->setObjectName(QStringLiteral("CBToplamSira"));
    CBToplamSira->addItems(ToplamSiralamaSecenekleri());
    CBToplamFiltre = new QComboBox(this);
    CBToplamFiltre->setObjectName(QStringLiteral("CBToplamFiltre"));
    CBToplamFiltre->addItems(ToplamFiltreSecenekleri());
    EditMinBakiye = new QDoubleSpinBox(this);
    EditMinBakiye->setObjectName(QStringLiteral("EditMinBakiye"));
    EditMinBakiye->setRange(0, 1e12);
    EditMinBakiye->setDecimals(2);
    CBCikti = new QComboBox(this);
    CBCikti->setObjectName(QStringLiteral("CBCikti"));
    CBCikti->addItems(report::ListOutputNames());
    BtnListe = dugme(this, "BtnListe", QStringLiteral("Liste Dökümü"));
    BtnToplam = dugme(this, "BtnToplam", QStringLiteral("Toplamlar Dökümü"));
    BtnKapat = dugme(this, "BtnKapat", QStringLiteral("&Kapat"));
    opts->addWidget(new QLabel(QStringLiteral("Sıralama Değiş"), this), 0, 0);
    opts->addWidget(CBSiralama, 0, 1);
    opts->addWidget(CBUsd, 0, 2);
    opts->addWidget(CBDovizli, 0, 3);
    opts->addWidget(new QLabel(QStringLiteral("Döviz Kodu"), this), 0, 4);
    opts->addWidget(LCDoviz, 0, 5);
    opts->addWidget(new QLabel(QStringLiteral("Toplamlar Döküm Sıralaması"), this), 1, 0);
    opts->addWidget(CBToplamSira, 1, 1);
    opts->addWidget(new QLabel(QStringLiteral("Toplamlar Dökümü Filtresi"), this), 1, 2);
    opts->addWidget(CBToplamFiltre, 1, 3);
    opts->addWidget(new QLabel(QStringLiteral("Minimum Bakiye"), this), 1, 4);
    opts->addWidget(EditMinBakiye, 1, 5);
    opts->addWidget(CBCikti, 2, 0);
    opts->addWidget(BtnListe, 2, 1);
    opts->addWidget(BtnToplam, 2, 2);
    opts->addWidget(BtnKapat, 2, 5);
    top->addLayout(opts);

    connect(CBSiralama, &QComboBox::activated, this, Guarded([this] { CBSiralamaChange(); }));
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Guarded([this](int kolon) { BaslikTiklandi(kolon); }));
    connect(BtnListe, &QPushButton::clicked, this, Guarded([this] { BtnListeClick(); }));
    connect(BtnToplam, &QPushButton::clicked, this, Guarded([this] { BtnToplamClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    // doldur calls kumulatifGoster itself at its end, so the first row's balance shows even though
    // the row-change connection below is not made yet.
    doldur();
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this] { kumulatifGoster(); }));
    // The next page comes when the grid shows its last row.
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, Guarded([this](int deger) {
                // Appending a page raises the scroll bar's maximum, so the following page waits
                // until the user reaches the new end.
                if (deger >= Grid->verticalScrollBar()->maximum())
                    sonrakiSayfa();
            }));
}

TFormCHrkList::~TFormCHrkList() = default;

// Does nothing when no reader is held or the reader has finished. A page is added to both m_rows
// and the model, which keeps them row for row in step. The new rows are not re-sorted, and the
// columns are not resized.
bool TFormCHrkList::sonrakiSayfa()
{
    if (!m_kalan || m_kalan->bitti())
        return false;
    const QVector<CariHrkListeSatiri> rows = m_kalan->sonrakiSayfa();
    m_rows += rows;
    satirlariEkle(rows);
    return !rows.isEmpty();
}

// clear() also drops the header labels, so they are set again. The 23 labels follow the same
// column order as kBaslikAlanlari and the cell list in satirlariEkle; BaslikTiklandi relies on
// that match.
void TFormCHrkList::doldur()
{
    m_model->clear();
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Cari Kodu"),   QStringLiteral("Firma/Cari Adı"), QStringLiteral("C.Hrk.Türü"),
         QStringLiteral("Detay"),       QStringLiteral("Hrk.Trh."),       QStringLiteral("Vade"),
         QStringLiteral("Borç"),        QStringLiteral("Alacak"),         QStringLiteral("Açıklama"),
         QStringLiteral("Refrans No"),  QStringLiteral("Cari Hrk No"),    QStringLiteral("Cari Grubu"),
         QStringLiteral("Kapatma Trh."), QStringLiteral("Özel Kod 1"),    QStringLiteral("Özel Kod 2"),
         QStringLiteral("Özel Kod 3"),  QStringLiteral("Dvz.Kod"),        QStringLiteral("Borç $"),
         QStringLiteral("Alacak $"),    QStringLiteral("Borç Dvz"),       QStringLiteral("Alacak Dvz"),
         QStringLiteral("H.Bazı"),      QStringLiteral("Ödedimi")});
    satirlariEkle(m_rows);
    Grid->resizeColumnsToContents();
    // Shows the stored header order; column -1 shows no indicator.
    Grid->horizontalHeader()->setSortIndicator(m_baslikKolon, m_baslikYon);
    // Putting the current index on the first row gives kumulatifGoster a row to read.
    if (!m_rows.isEmpty())
        Grid->setCurrentIndex(m_model->index(0, 0));
    kumulatifGoster();
}

void TFormCHrkList::satirlariEkle(const QVector<CariHrkListeSatiri>& rows)
{
    for (const CariHrkListeSatiri& r : rows) {
        // REF_NO 0 gives an empty cell. Numbers use 'f' with 0 decimals, so a large number prints
        // as whole digits rather than in exponent form.
        const QStringList metin{r.CARI_KOD,
                                r.FIRMA_ADI,
                                harfMetni(r.CRHRK_TUR, kTurler, int(std::size(kTurler)), false),
                                harfMetni(r.ALT_TIP, kAltTipler, int(std::size(kAltTipler)), true),
                                tarih(r.TARIH),
                                tarih(r.VADE_TRH),
                                tutar(r.BORC),
                                tutar(r.ALACAK),
                                r.ACIKLAMA,
                                r.REF_NO == 0 ? QString() : QString::number(r.REF_NO, 'f', 0),
                                QString::number(r.CARI_NO, 'f', 0),
                                harfMetni(r.CARI_GRP_KOD, kGruplar, int(std::size(kGruplar)), false),
                                tarih(r.KTARIH),
                                r.OZEL_KOD_1,
                                r.OZEL_KOD_2,
                                r.OZEL_KOD_3,
                                r.DOVIZ_KODU,
                                tutar(r.BORC_USD),
                                tutar(r.ALACAK_USD),
                                tutar(r.BORC_DVZ),
                                tutar(r.ALACAK_DVZ),
                                accounts::ParaBazBasligi(r.PARA_BAZ),
                                accounts::OdendiBasligi(r.ODENDI_MI)};
        QList<QStandardItem*> items;
        for (int c = 0; c < metin.size(); ++c) {
            auto* it = new QStandardItem(metin.at(c));
            // Right-aligns columns 6–7 (Borç, Alacak) and 17–20 (the USD and currency amounts).
            if ((c >= 6 && c <= 7) || (c >= 17 && c <= 20))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items.append(it);
        }
        m_model->appendRow(items);
    }
}

// The grid row is used directly as an index into m_rows, which holds because both are filled in
// the same order. With no current row the label is cleared. Each change of row reads the balances
// from the database again, using the row's account code, date and movement number.
void TFormCHrkList::kumulatifGoster()
{
    const int row = Grid->currentIndex().row();
    if (row < 0 || row >= m_rows.size()) {
        LabelKumulatif->clear();
        return;
    }
    const CariHrkListeSatiri& r = m_rows.at(row);
    const KumulatifBakiye k = KumulatifBakiyeOku(m_ctx.Database1, r.CARI_KOD, r.TARIH, r.CARI_NO);
    LabelKumulatif->setText(QStringLiteral("Küm.Bakiye : %1    Küm.bakiyeusd : %2    Küm.bakiye Döviz : %3")
                                .arg(ListeBakiye(k.bakiye), ListeBakiye(k.usd), ListeBakiye(k.doviz)));
}

// A click on the column already sorted ascending sorts it descending; any other click sorts
// ascending. For example, clicking column 6 three times gives ascending, descending, then
// ascending again. The stored column and direction change only when the re-sort succeeds.
void TFormCHrkList::BaslikTiklandi(int kolon)
{
    if (kolon < 0 || kolon >= int(std::size(kBaslikAlanlari)))
        return;
    const Qt::SortOrder yon =
        m_baslikKolon == kolon && m_baslikYon == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_kalan) {
        // If the reader cannot apply the order, the grid and the stored order stay as they were.
        if (!m_kalan->sirala(QString::fromLatin1(kBaslikAlanlari[kolon]), yon))
            return;
        // Only the first page in the new order is kept, so pages scrolled in earlier are dropped
        // and are read again as the user scrolls.
        m_rows = m_kalan->sonrakiSayfa();
    } else {
        // The whole list is held: in the order of the cells shown.
        QList<QVariant> hucreler;
        // The values passed on are the cells' displayed text (DisplayRole), so formatted amounts
        // and dd.MM.yyyy dates are what SiralamaDizini receives.
        for (int r = 0; r < m_model->rowCount(); ++r)
            hucreler << m_model->index(r, kolon).data();
        SirayaKoy(m_rows, SiralamaDizini(hucreler, yon));
    }
    m_baslikKolon = kolon;
    m_baslikYon = yon;
    doldur();
}

// Drops any header order and replaces the reader, or creates one if the form had none, with a
// reader in the chosen order. Only its first page is shown.
void TFormCHrkList::CBSiralamaChange()
{
    m_baslikKolon = -1;
    m_baslikYon = Qt::AscendingOrder;
    m_kalan = std::make_unique<CariHrkListesi>(m_ctx.Database1, m_kriter, CBSiralama->currentText());
    m_rows = m_kalan->sonrakiSayfa();
    doldur();
}

// Returns an empty string when no currency is chosen for "Dövizli Döküm", or when data gathering
// is cancelled or fails. In both cases the grid is left untouched.
QString TFormCHrkList::BtnListeClick()
{
    QString doviz;
    if (CBDovizli->isChecked()) {
        doviz = LCDoviz->currentText().trimmed();
        if (doviz.isEmpty()) {
            ShowWarning(QStringLiteral("Herhangi bir döviz kodu seçiniz"));
            return {};
        }
    }
    // The statement prints the whole list: what the grid has not read yet and
    // the opening balances are read off the window's thread, on a connection
    // of the run's own. "İptal" prints nothing and leaves the grid as it was.
    const bool eksik = m_kalan && !m_kalan->bitti();
    // The work function uses only these local copies and never the form's members.
    const CariHrkKriter kriter = m_kriter;
    const QString siralama = CBSiralama->currentText();
    const QString baslikAlani = m_baslikKolon < 0 ? QString() : QString::fromLatin1(kBaslikAlanlari[m_baslikKolon]);
    const Qt::SortOrder baslikYon = m_baslikYon;
    QVector<CariHrkListeSatiri> rows = m_rows;
    QHash<QString, AcilisBakiyesi> acilis;
    if (!RaporVerisiTopla(this, m_ctx.Database1, [&](const Db& own, IsIzleyici& iz) {
            if (eksik) {
                // Reads the whole list again with both the chosen order and the header order, so
                // the statement follows the grid's order.
                rows = CariHrkListesiOku(own, kriter, siralama, baslikAlani, baslikYon);
                iz.ilerleme(1, 2, QStringLiteral("Hareketler okundu."));
                iz.iptalDenetle();
            }
            QStringList hesaplar;
            for (const CariHrkListeSatiri& r : rows)
                hesaplar.append(r.CARI_KOD);
            // Each row adds its account code here, so an account with several movements appears
            // once per movement.
            acilis = AcilisBakiyeleri(own, hesaplar, kriter.trhBas, doviz);
            iz.ilerleme(2, 2, QStringLiteral("Açılış bakiyeleri okundu."));
            iz.iptalDenetle();
        }))
        return {};
    // The full list replaces the pages. Dropping the reader stops paging and makes later header
    // clicks sort in memory. The current cell is put back at the same row and column.
    if (eksik) {
        const QModelIndex yer = Grid->currentIndex();
        m_rows = std::move(rows);
        m_kalan.reset();
        doldur();
        if (yer.isValid())
            Grid->setCurrentIndex(m_model->index(yer.row(), yer.column()));
    }
    const QString cikti = CBCikti->currentText();
    // Word, text and the spreadsheet copy write the local-currency statement.
    report::Report r = CariHrkListeRaporu(m_rows, acilis, m_kriter, CBUsd->isChecked(),
                                          cikti == report::OutputPreview ? doviz : QString());
    // Takes the currency box's text even when "Dövizli Döküm" is unchecked.
    DovizKoduDipte(r, LCDoviz->currentText().trimmed());
    // Excel output also exports the grid itself, before the report is sent.
    if (cikti == report::OutputExcel)
        GridExport(QStringLiteral("E"), Grid, true);
    return report::RaporCikti(m_ctx.Database1, r, QString(), cikti);
}

// Totals are always read from the database in the CBToplamSira order, never from the grid. A
// currency code is required only for the preview with "Dövizli Döküm" checked; for every other
// output it stays empty. The filter index and minimum balance are applied by CariHrkToplamRaporu.
QString TFormCHrkList::BtnToplamClick()
{
    const QString cikti = CBCikti->currentText();
    QString doviz;
    if (cikti == report::OutputPreview && CBDovizli->isChecked()) {
        doviz = LCDoviz->currentText().trimmed();
        if (doviz.isEmpty()) {
            ShowWarning(QStringLiteral("Herhangi bir döviz kodu seçiniz"));
            return {};
        }
    }
    const CariHrkKriter kriter = m_kriter;
    const QString siralama = CBToplamSira->currentText();
    QVector<CariHrkToplamSatiri> rows;
    if (!RaporVerisiTopla(this, m_ctx.Database1, [&](const Db& own, IsIzleyici& iz) {
            rows = CariHrkToplamlariOku(own, kriter, siralama, doviz);
            iz.ilerleme(1, 1, QStringLiteral("Toplamlar okundu."));
            iz.iptalDenetle();
        }))
        return {};
    report::Report r = CariHrkToplamRaporu(rows, m_kriter, CBUsd->isChecked(), doviz, CBToplamFiltre->currentIndex(),
                                           EditMinBakiye->value());
    DovizKoduDipte(r, LCDoviz->currentText().trimmed());
    return report::RaporCikti(m_ctx.Database1, r, QString(), cikti);
}

// Runs the dialog modally; the caller learns the result only through sorgu.GeriDon and the fields
// it filled.
void CariHrkSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    THarekSorDlg dlg(env, sorgu, env.menu);
    dlg.exec();
}

// Criteria that fail to read give a warning and no form. An empty first page gives "Hareket
// Bilgisi Yok" and no form. Otherwise the reader, opened in its default order, passes to the form
// together with that first page.
void CariHrkListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    CariHrkKriter k;
    QString hata;
    if (!KriterOku(sorgu, &k, &hata)) {
        ShowWarning(hata);
        return;
    }
    auto liste = std::make_unique<CariHrkListesi>(env.ctx->Database1, k);
    QVector<CariHrkListeSatiri> rows = liste->sonrakiSayfa();
    if (rows.isEmpty()) {
        ShowInfo(QStringLiteral("Hareket Bilgisi Yok"));
        return;
    }
    TFormCHrkList f(*env.ctx, k, std::move(rows), std::move(liste), env.menu);
    f.exec();
}

} // namespace tornaly::reports
