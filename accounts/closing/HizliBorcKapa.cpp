/*
 * Runs the quick debt-closing dialog: a filter bar, the filtered account list, the current
 * account's movements and figures, the closing commands and the statement-print options, plus a
 * small dialog for typing default payment terms. Values are read from the filter widgets by
 * filtre(), but they reach m_filtre only through Filtrele, Filtre Kaldır or goster(). Every list
 * query, command and print uses m_filtre, so edits typed into the bar do nothing until one of
 * those runs. Loading always chains carileriAc → hareketleriAc → toplamlariGoster, with
 * hareketleriAc refreshing m_bugun before the day counts and the figures are computed. Each
 * command calls its closing function and then reloads the account list.
 */
#include "accounts/closing/HizliBorcKapa.h"
#include "controls/Arayuz.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "util/Utf8.h"

#include "accounts/cards/brcari2.h"
#include "accounts/ui/ListeModeli.h"
#include "controls/TarihEdit.h"
#include "export/SafeFile.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "messages/Messages.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tornaly::accounts {

using text::S;

namespace {

// Captions for the movement kind codes (CRHRK_TUR), used both by the movement grid and by the
// printed statement; callers fall back to the raw code when a kind is not in the table.
const QHash<QString, QString>& turBasliklari()
{
    static const QHash<QString, QString> h = {
        {S("A"), S("Al.Ft.")}, {S("D"), S("Dekont")}, {S("E"), S("Senet")},   {S("G"), S("Gel.Hvl")},
        {S("H"), S("Gön.Hvl")}, {S("I"), S("Dev.")},  {S("K"), S("K.Kart")},  {S("L"), S("Arç.Al.")},
        {S("M"), S("Fiş")},     {S("N"), S("Nak.")},  {S("S"), S("St.Ft.")},  {S("T"), S("Arç.St.")},
        {S("V"), S("Vir.")},    {S("Ç"), S("Çek")}};
    return h;
}

// Captions for the detail codes in ALT_TIP; an unknown code is shown as it stands by the caller's
// value() fallback.
const QHash<QString, QString>& detayBasliklari()
{
    static const QHash<QString, QString> h = {
        {S("A"), S("İade")},     {S("B"), S("Banko")},     {S("D"), S("Diğer")},
        {S("E"), S("Hasar")},    {S("G"), S("Garanti")},   {S("I"), S("İşEmri")},
        {S("K"), S("Kampanya")}, {S("M"), S("Prim.Srv.")}, {S("N"), S("Prim.St.")}};
    return h;
}

// The figures row: caption and text of each field, in the order shown.
QList<QPair<QString, QString>> toplamSatiri(const BorcKapamaToplami& t)
{
    const auto tutar = [](double v) { return TutarYazi(v); };
    // A missing day count shows as an empty cell; a real 0 shows as "0".
    const auto gun = [](const std::optional<int>& g) { return g ? QString::number(*g) : QString(); };
    // 22 pairs in all. toplamlariGoster splits them into two bands of 11 in this order, and the
    // Excel export writes them as one caption row and one value row, so a new pair moves every
    // later cell in both places.
    return {{S("Toplam Borç"), tutar(t.BORCTUT)},      {S("Borç Vade"), TarihYazi(t.BORCVTRH)},
            {S("Toplam Alacak"), tutar(t.ALATUT)},     {S("Alacak Vade"), TarihYazi(t.ALAVTRH)},
            {S("Kapanan Borç"), tutar(t.KBORCTUT)},    {S("Kap.BorçVd."), TarihYazi(t.KBORCVTRH)},
            {S("Kapanan Alacak"), tutar(t.KALATUT)},   {S("Kap.Ala.Vd."), TarihYazi(t.KALAVTRH)},
            {S("Açık Borç"), tutar(t.ABORCTUT)},       {S("AçıkBorçVd"), TarihYazi(t.ABORCVTRH)},
            {S("Açık Alacak"), tutar(t.AALATUT)},      {S("AçıkAla.Vd."), TarihYazi(t.AALAVTRH)},
            {S("Bakiye"), tutar(t.BAKIYE)},            {S("B/A"), t.BAKIYETIP},
            {S("Vade"), TarihYazi(t.BAKIYEVTRH)},      {S("Gün"), gun(t.GUN)},
            {S("Kapatan Vade"), TarihYazi(t.KAPATANVADE2)}, {S("Kapatan Gün"), gun(t.KGUN)},
            {S("Tahsilat Vade"), TarihYazi(t.KAPATANVADE)}, {S("Fark Gün"), gun(t.FGUN)},
            {S("Kap.Vade Borç"), TarihYazi(t.KAPATANVADEBORC)},
            {S("Kap.Vade Alacak"), TarihYazi(t.KAPATANVADEALACAK)}};
}

} // namespace

// Only builds the widgets; no query runs until goster() or a filter button fills the lists. The
// mode is kept for goster(), BtnBorcKapaClick and HizliBorcKapaAc.
TFormHizliBorcKapa::TFormHizliBorcKapa(const SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode)
{
    setObjectName(S("FormHizliBorcKapa"));
    setWindowTitle(S("Borc Kapama"));
    auto* lay = new QVBoxLayout(this);
    // The sections stack top to bottom; only the lists take the spare height (stretch 1).
    lay->addWidget(kurFiltre());
    lay->addWidget(kurListeler(), 1);
    lay->addWidget(kurKomutlar());
    lay->addWidget(kurYazdirma());
    resize(1180, 700);
}

QWidget* TFormHizliBorcKapa::kurFiltre()
{
    auto* kutu = new QGroupBox(this);
    auto* g = new QGridLayout(kutu);
    EditIlkKod = new QLineEdit(kutu);
    EditIlkKod->setObjectName(S("EditIlkKod"));
    // Both ends of the code range are capped at 11 characters.
    EditIlkKod->setMaxLength(11);
    EditSonKod = new QLineEdit(kutu);
    EditSonKod->setObjectName(S("EditSonKod"));
    EditSonKod->setMaxLength(11);
    BtnCariSec1 = KomutDugmesi(kutu, "BtnCariSec1", S("..."));
    BtnCariSec2 = KomutDugmesi(kutu, "BtnCariSec2", S("..."));
    for (QPushButton* b : {BtnCariSec1, BtnCariSec2}) {
        b->setToolTip(S("Cari  Seç Ctrl-C"));
        b->setFixedWidth(28);
    }
    // Ctrl+C picks from any field of the window, as the hint says: from the
    // last code for it alone, as its own button does; elsewhere for both.
    PencereKisayolu(BtnCariSec1, QKeySequence(Qt::CTRL | Qt::Key_C));
    // The shortcut is looked up by its object name; when it is not found, Ctrl+C keeps whatever
    // reaction it already had.
    if (auto* k = BtnCariSec1->findChild<QShortcut*>(S("BtnCariSec1Tusu"))) {
        // Every receiver of activated is dropped first, so the lambda connected next is the only
        // reaction left.
        disconnect(k, &QShortcut::activated, nullptr, nullptr);
        connect(k, &QShortcut::activated, this, Guarded([this] { cariSec(focusWidget() != EditSonKod); }));
    }
    CbCariGrup = new QComboBox(kutu);
    CbCariGrup->setObjectName(S("CbCariGrup"));
    // Each item carries its group letter as data, and filtre() reads currentData(); the first
    // item's empty data therefore means no group limit.
    for (const auto& grp : BorcKapamaGruplari())
        CbCariGrup->addItem(grp.first, grp.second);
    EditTarih = new TTarihEdit(kutu);
    EditTarih->setObjectName(S("EditTarih"));
    // The date may stay blank and starts cleared, so filtre() sets no date limit until a valid day
    // is typed.
    EditTarih->setBosOlabilir(true);
    EditTarih->temizle();
    auto* sira = new QGroupBox(S("Kapatma Tarih Sırası"), kutu);
    auto* sl = new QHBoxLayout(sira);
    RbIslemTarihi = new QRadioButton(S("İşlem Tarihi"), sira);
    RbIslemTarihi->setObjectName(S("RbIslemTarihi"));
    RbVadeTarihi = new QRadioButton(S("Vade Tarihi"), sira);
    RbVadeTarihi->setObjectName(S("RbVadeTarihi"));
    // Transaction-date order is the default, so vadeSirasi starts false.
    RbIslemTarihi->setChecked(true);
    sl->addWidget(RbIslemTarihi);
    sl->addWidget(RbVadeTarihi);
    BtnFiltrele = KomutDugmesi(kutu, "BtnFiltrele", S("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(kutu, "BtnFiltreKaldir", S("&Filtre Kaldır"));

    g->addWidget(new QLabel(S("Cari Kod"), kutu), 0, 0);
    g->addWidget(EditIlkKod, 0, 1);
    g->addWidget(BtnCariSec1, 0, 2);
    g->addWidget(EditSonKod, 0, 3);
    g->addWidget(BtnCariSec2, 0, 4);
    g->addWidget(new QLabel(S("Cari Grup"), kutu), 0, 5);
    g->addWidget(CbCariGrup, 0, 6);
    g->addWidget(new QLabel(S("Tarihine Göre"), kutu), 0, 7);
    g->addWidget(EditTarih, 0, 8);
    g->addWidget(sira, 0, 9);
    g->addWidget(BtnFiltrele, 0, 10);
    g->addWidget(BtnFiltreKaldir, 0, 11);
    // The stretch on the empty column after the buttons keeps every control packed to the left.
    g->setColumnStretch(12, 1);

    // The first picker fills both codes (a one-account range); the second fills only the last
    // code.
    connect(BtnCariSec1, &QPushButton::clicked, this, Guarded([this] { cariSec(true); }));
    connect(BtnCariSec2, &QPushButton::clicked, this, Guarded([this] { cariSec(false); }));
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormHizliBorcKapa::BtnFiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormHizliBorcKapa::BtnFiltreKaldirClick));
    return kutu;
}

QWidget* TFormHizliBorcKapa::kurListeler()
{
    auto* bolme = new QSplitter(Qt::Vertical, this);
    // The account list. Its rows come from BorcKapamaCariSql, so only accounts with ledger rows
    // appear.
    QCari = new ListeModeli(this);
    QCari->setCaptions({S("Cari Kod"), S("Cari Adı"), S("Yetkili 1"), S("Yetkili 2"), S("Adres"), S("Adres 2"),
                        S("Semt"), S("İl"), S("Tel1"), S("Tel2"), S("Gsm"), S("Faks"), S("E-mail"), S("Web"),
                        S("Grup"), S("VadeGün")});
    GridCari = new QTableView(bolme);
    GridCari->setObjectName(S("GridCari"));
    GridCari->setModel(QCari);
    SiralanabilirYap(GridCari);
    GridCari->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCari->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCari->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCari->verticalHeader()->hide();

    QHrk = new ListeModeli(this);
    QHrk->setCaptions({S("Cari No"), S("Sıra"), S("Tarih"), S("Vade"), S("Tür"), S("Detay"), S("Belge No"),
                       S("Açıklama"), S("Borç"), S("Alacak"), S("Kapanan Borç"), S("Kapanan Alacak"),
                       S("Açık Borç"), S("Açık Alacak"), S("Tutar"), S("Kalan"), S("Kapatan Vade"), S("Kasa"),
                       S("Portföy"), S("Tip"), S("Gün")});
    // Amount columns get money formatting, the two number columns plain numbers, and the three
    // date columns date formatting.
    QHrk->paraBicimi({S("BORC"), S("ALACAK"), S("KAPANANB"), S("KAPANANA"), S("ACIKBORC"), S("ACIKALACAK"),
                      S("TUTAR"), S("KALAN")});
    SetSayiAlanlari(*QHrk, {S("CARI_NO"), S("PORTFOYNO")});
    QHrk->tarihBicimi({S("TARIH"), S("VADE_TRH"), S("KAPATAN_VADE")});
    // Kind and detail columns show their captions; unknown codes show their raw text.
    QHrk->setKodBasligi(S("CRHRK_TUR"), [](const QVariant& v) {
        return turBasliklari().value(v.toString().trimmed(), v.toString());
    });
    QHrk->setKodBasligi(S("ALT_TIP"), [](const QVariant& v) {
        return detayBasliklari().value(v.toString().trimmed(), v.toString());
    });
    // The account number is shown with no decimals; a null portfolio number shows as an empty
    // cell.
    QHrk->setBicim(S("CARI_NO"), [](const QVariant& v, int) { return QString::number(v.toDouble(), 'f', 0); });
    QHrk->setBicim(S("PORTFOYNO"), [](const QVariant& v, int) {
        return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
    });
    // TIP ignores its own value and is worked out per row: "B" when BORC is positive, else "A"
    // when ALACAK is positive, else "-".
    QHrk->setBicim(S("TIP"), [this](const QVariant&, int row) {
        return QHrk->deger(row, S("BORC")).toDouble() > 0     ? S("B")
               : QHrk->deger(row, S("ALACAK")).toDouble() > 0 ? S("A")
                                                              : S("-");
    });
    // GUN counts the days from the due date to m_bugun, so a row due 10 days before today shows 10
    // and one due 5 days ahead shows -5. It is blank once nothing is left (KALAN ≤ 0) or when
    // there is no due date.
    QHrk->setBicim(S("GUN"), [this](const QVariant&, int row) {
        const QDate vade = Query::toDate(QHrk->deger(row, S("VADE_TRH")));
        if (QHrk->deger(row, S("KALAN")).toDouble() <= 0 || !vade.isValid())
            return QString();
        return QString::number(vade.daysTo(m_bugun));
    });
    GridHrk = new QTableView(bolme);
    GridHrk->setObjectName(S("GridHrk"));
    GridHrk->setModel(QHrk);
    SiralanabilirYap(GridHrk);
    GridHrk->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridHrk->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridHrk->verticalHeader()->hide();

    // Movements get three fifths of the split height and accounts two fifths.
    bolme->setStretchFactor(0, 2);
    bolme->setStretchFactor(1, 3);
    // The figures in two bands of caption and value rows, so that they fit without scrolling.
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(bolme, 1);
    // Four rows: caption and value for the first band, then caption and value for the second;
    // toplamlariGoster sets the column count.
    GridToplam = new QTableWidget(4, 0, w);
    GridToplam->setObjectName(S("GridToplam"));
    GridToplam->horizontalHeader()->hide();
    SiralamaYok(GridToplam, QStringLiteral("caption and value rows of the account's figures"));
    GridToplam->verticalHeader()->hide();
    GridToplam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridToplam->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridToplam->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is fixed to exactly four default rows plus a small margin, matching the scroll
    // bars turned off above.
    GridToplam->setFixedHeight(4 * GridToplam->verticalHeader()->defaultSectionSize() + 4);
    v->addWidget(GridToplam);
    // Each move of the current account reruns the movement query and the figures query, and reads
    // the server date again.
    connect(GridCari->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { hareketleriAc(); }));
    return w;
}

QWidget* TFormHizliBorcKapa::kurKomutlar()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    BtnBorcKapa = KomutDugmesi(w, "BtnBorcKapa", S("Borç Kapama Çalıştır"));
    auto* vadeli = new QVBoxLayout;
    auto* aciklama = new QLabel(S("Vadeli Kapatma Tarih Sınırlamasız ve Vade Sıralı Kapatır ve Kapanan Borç/Alacağın "
                                  "Hangi Vade ile Kapatıldığını Hesaplar. "), w);
    aciklama->setWordWrap(true);
    aciklama->setMaximumWidth(460);
    BtnVadeliKapat = KomutDugmesi(w, "BtnVadeliKapat", S("Vadeli Kapat"));
    vadeli->addWidget(aciklama);
    vadeli->addWidget(BtnVadeliKapat);
    BtnVadeAta = KomutDugmesi(w, "BtnVadeAta", S("Vadesi Olmayan Faturalara Vade Ata"));
    auto* suzgec = new QGroupBox(S(" Hareketleri  Filtrele "), w);
    auto* sl = new QHBoxLayout(suzgec);
    RbTumu = new QRadioButton(S("Tümü"), suzgec);
    RbTumu->setObjectName(S("RbTumu"));
    RbKapanmis = new QRadioButton(S("Kapanmış"), suzgec);
    RbKapanmis->setObjectName(S("RbKapanmis"));
    RbAciklar = new QRadioButton(S("Açıklar"), suzgec);
    RbAciklar->setObjectName(S("RbAciklar"));
    RbTumu->setChecked(true);
    // Buttons in a QButtonGroup are exclusive by default, which keeps exactly one movement filter
    // on; suzgec() reads which one.
    auto* grup = new QButtonGroup(this);
    for (QRadioButton* r : {RbTumu, RbKapanmis, RbAciklar}) {
        sl->addWidget(r);
        grup->addButton(r);
    }
    BtnExcel = KomutDugmesi(w, "BtnExcel", S("Seçilen Cariyi Excele Aktar"));
    BtnYazdir = KomutDugmesi(w, "BtnYazdir", S("&Yazdır"));
    BtnKapat = KomutDugmesi(w, "BtnKapat", S("&Kapat"));
    LblDurum = new QLabel(w);
    LblDurum->setObjectName(S("LblDurum"));
    h->addWidget(BtnBorcKapa);
    h->addLayout(vadeli);
    h->addWidget(BtnVadeAta);
    h->addWidget(suzgec);
    h->addWidget(BtnExcel);
    h->addWidget(BtnYazdir);
    h->addWidget(LblDurum, 1);
    h->addWidget(BtnKapat);

    connect(BtnBorcKapa, &QPushButton::clicked, this, Guarded(this, &TFormHizliBorcKapa::BtnBorcKapaClick));
    connect(BtnVadeliKapat, &QPushButton::clicked, this, Guarded(this, &TFormHizliBorcKapa::BtnVadeliKapatClick));
    connect(BtnVadeAta, &QPushButton::clicked, this, Guarded(this, &TFormHizliBorcKapa::BtnVadeAtaClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormHizliBorcKapa::BtnExcelClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormHizliBorcKapa::BtnYazdirClick));
    // buttonClicked fires only on user clicks, so setChecked in BtnBorcKapaClick does not trigger
    // an extra reload.
    connect(grup, &QButtonGroup::buttonClicked, this, Guarded([this] { hareketleriAc(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    return w;
}

QWidget* TFormHizliBorcKapa::kurYazdirma()
{
    auto* w = new QGroupBox(this);
    auto* h = new QHBoxLayout(w);
    CbYazBakiye = new QComboBox(w);
    CbYazBakiye->setObjectName(S("CbYazBakiye"));
    // The item order must match BorcKapamaYazdirma::Bakiye, because yazdirmaSecenekleri casts the
    // index straight to it.
    CbYazBakiye->addItems({S("Tümünü Yaz"), S("Seçileni Yaz"), S("Borç Bakiyesi Olanlar"), S("Alacak Bakiyesi Olanlar")});
    EditMinBakiye = new QLineEdit(w);
    EditMinBakiye->setObjectName(S("EditMinBakiye"));
    EditMinBakiye->setMaximumWidth(100);
    CbYazHareket = new QComboBox(w);
    CbYazHareket->setObjectName(S("CbYazHareket"));
    // The item order must match BorcKapamaYazdirma::Hareket, for the same cast.
    CbYazHareket->addItems({S("Tümü"), S("Hiçbiri"), S("Kapanmışlar"), S("Açıklar")});
    CbIleriVade = new QCheckBox(S("İleri Vade Gün Filtresi"), w);
    CbIleriVade->setObjectName(S("CbIleriVade"));
    SpinGun1 = new QSpinBox(w);
    SpinGun1->setObjectName(S("SpinGun1"));
    SpinGun2 = new QSpinBox(w);
    SpinGun2->setObjectName(S("SpinGun2"));
    for (QSpinBox* sp : {SpinGun1, SpinGun2})
        sp->setRange(-9999, 9999);
    // With the first spin left at 0, the default window is [0, 30] days overdue.
    SpinGun2->setValue(30);
    h->addWidget(new QLabel(S("Yazdırma Bakiye Filtresi"), w));
    h->addWidget(CbYazBakiye);
    h->addWidget(new QLabel(S("Min.Bakiye"), w));
    h->addWidget(EditMinBakiye);
    h->addWidget(new QLabel(S(" Hareket Filtresi "), w));
    h->addWidget(CbYazHareket);
    h->addWidget(CbIleriVade);
    h->addWidget(SpinGun1);
    h->addWidget(SpinGun2);
    h->addStretch();
    return w;
}

BorcKapamaYazdirma TFormHizliBorcKapa::yazdirmaSecenekleri() const
{
    BorcKapamaYazdirma y;
    // The combo index is cast to the enum unchecked; see the item order above.
    y.bakiye = BorcKapamaYazdirma::Bakiye(CbYazBakiye->currentIndex());
    const QString min = EditMinBakiye->text().trimmed();
    // Blank leaves minBakiye at 0, which means no balance limit. Text that does not parse as money
    // raises a warning, and the print is abandoned before anything is read.
    if (!min.isEmpty() && !ParseMoney(min, &y.minBakiye))
        throw IslemReddi(min + S(" geçerli bir sayı değil."), MsgIcon::Warning);
    y.hareket = BorcKapamaYazdirma::Hareket(CbYazHareket->currentIndex());
    y.ileriVade = CbIleriVade->isChecked();
    y.gun1 = SpinGun1->value();
    y.gun2 = SpinGun2->value();
    return y;
}

BorcKapamaFiltresi TFormHizliBorcKapa::filtre() const
{
    BorcKapamaFiltresi f;
    f.ilkKod = EditIlkKod->text().trimmed();
    f.sonKod = EditSonKod->text().trimmed();
    f.grup = CbCariGrup->currentData().toString();
    // An invalid or blank date leaves tarih unset, meaning no date limit.
    if (EditTarih->tarih().isValid())
        f.tarih = EditTarih->tarih();
    f.vadeSirasi = RbVadeTarihi->isChecked();
    return f;
}

HareketSuzgeci TFormHizliBorcKapa::suzgec() const
{
    return RbKapanmis->isChecked() ? HareketSuzgeci::Kapanmis
           : RbAciklar->isChecked() ? HareketSuzgeci::Aciklar
                                    : HareketSuzgeci::Tumu;
}

QString TFormHizliBorcKapa::seciliCari() const
{
    return QCari->deger(GridCari->currentIndex().row(), S("CARI_KOD")).toString();
}

void TFormHizliBorcKapa::goster()
{
    // The filter is taken from the widgets only when a first code was preset (as HizliBorcKapaAc
    // does); otherwise the stored filter is used as it stands.
    if (!EditIlkKod->text().trimmed().isEmpty())
        m_filtre = filtre();
    carileriAc();
    if (m_mode == 1)
        BtnBorcKapaClick();
}

void TFormHizliBorcKapa::cariSec(bool ikisi)
{
    // An empty answer means the picker was cancelled, and neither code changes.
    const QString kod = CariSec2(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    // With ikisi true both ends get the code, so the range holds that one account.
    if (ikisi)
        EditIlkKod->setText(kod);
    EditSonKod->setText(kod);
}

void TFormHizliBorcKapa::carileriAc(const QString& konum)
{
    QVariantMap b;
    QCari->setStatement(m_db, BorcKapamaCariSql(m_filtre, b), b);
    QCari->open();
    QCari->fetchAll();
    // The first row is the default. When konum is given, the row with that code wins, and the last
    // such row if the code repeats; -1 means the list is empty.
    int satir = QCari->rowCount() > 0 ? 0 : -1;
    for (int r = 0; !konum.isEmpty() && r < QCari->rowCount(); ++r)
        if (QCari->deger(r, S("CARI_KOD")).toString() == konum)
            satir = r;
    KolonlariAyarla(GridCari);
    if (satir >= 0)
        GridCari->setCurrentIndex(QCari->index(satir, 0));
    // Called explicitly, because setting the same current row again, or none at all, emits no
    // currentRowChanged, and the movements and figures would otherwise stay stale.
    hareketleriAc();
}

void TFormHizliBorcKapa::hareketleriAc()
{
    // Today's date comes from the server and is stored before the grid formats GUN and before
    // toplamlariGoster passes it on.
    m_bugun = ServerToday(m_db);
    const QString kod = seciliCari();
    // The selected account's code is bound as :CARI_KOD; BorcKapamaHareketSql adds its own filter
    // values to the same map.
    QVariantMap b{{S("CARI_KOD"), kod}};
    // The computed columns TIP and GUN ride on columns of the row.
    const QString sql = BorcKapamaHareketSql(m_filtre, suzgec(), b)
                            .replace(S(" FROM CARIHRK"), S(", CRHRK_TUR TIP, VADE_TRH GUN FROM CARIHRK"));
    // The SQL was widened by a replace that targets the text " FROM CARIHRK", adding TIP and GUN
    // as copies of CRHRK_TUR and VADE_TRH so the model has columns for the two computed formats.
    QHrk->setStatement(m_db, sql, b);
    QHrk->open();
    QHrk->fetchAll();
    KolonlariAyarla(GridHrk);
    // The figures are read last, after m_bugun has been refreshed.
    toplamlariGoster();
}

void TFormHizliBorcKapa::toplamlariGoster()
{
    const QString kod = seciliCari();
    // With no selected account, the figures are zero defaults and the value cells are left blank
    // below, while the captions still show.
    m_toplam = kod.isEmpty() ? BorcKapamaToplami{} : BorcKapamaToplamiOku(m_db, kod, m_filtre, m_bugun);
    const auto satir = toplamSatiri(m_toplam);
    // With 22 pairs, yari = 23/2 = 11 columns per band.
    const int yari = int(satir.size() + 1) / 2;
    GridToplam->setColumnCount(yari);
    for (int i = 0; i < satir.size(); ++i) {
        // Items before yari go to rows 0–1 and the rest to rows 2–3; for example i = 13 lands in
        // row 2, column 13 % 11 = 2.
        const int r = i < yari ? 0 : 2, c = i % yari;
        auto* baslik = new QTableWidgetItem(satir[i].first);
        baslik->setBackground(palette().window());
        GridToplam->setItem(r, c, baslik);
        auto* deger = new QTableWidgetItem(kod.isEmpty() ? QString() : satir[i].second);
        deger->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridToplam->setItem(r + 1, c, deger);
    }
    // Columns share the full width, since horizontal scrolling is off.
    GridToplam->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void TFormHizliBorcKapa::BtnFiltreleClick()
{
    // The widgets' values become the working filter only here, in BtnFiltreKaldirClick and in
    // goster().
    m_filtre = filtre();
    carileriAc();
}

void TFormHizliBorcKapa::BtnFiltreKaldirClick()
{
    // Only the code range and the group are cleared; the date limit and the closing order stay as
    // typed.
    BorcKapamaFiltresi f = filtre();
    f.ilkKod.clear();
    f.sonKod.clear();
    f.grup.clear();
    m_filtre = f;
    carileriAc();
}

// "n/N" painted at once for each account: the run holds the event loop.
BorcKapamaIlerleme TFormHizliBorcKapa::ilerleme()
{
    // The lambda captures the form, so it is only meant to be called during the synchronous run it
    // is handed to.
    return [this](int n, int N) {
        LblDurum->setText(QStringLiteral("%1/%2").arg(n).arg(N));
        LblDurum->repaint();
    };
}

void TFormHizliBorcKapa::BtnBorcKapaClick()
{
    QElapsedTimer sure;
    sure.start();
    // After a run all movements are shown; this reset emits no reload of its own, and carileriAc
    // below reloads.
    RbTumu->setChecked(true);
    BorcKapamaCalistir(m_db, m_filtre, ilerleme());
    carileriAc();
    // The timing message appears only when the dialog is shown (mode 0); mode 1 runs silently from
    // goster().
    if (m_mode == 0)
        ShowInfo(S("Hesaplama süresi (ms) : ") + QString::number(sure.elapsed()));
}

void TFormHizliBorcKapa::BtnVadeliKapatClick()
{
    VadeliKapat(m_db, m_filtre, ilerleme());
    carileriAc();
    ShowInfo(S("Vadeli Kapatma Tamamlandı"));
}

void TFormHizliBorcKapa::BtnVadeAtaClick()
{
    // This is a two-step command. While any listed account has no payment term, the terms are
    // asked for and saved, and nothing else happens; the due dates are assigned only on a later
    // click, once the list comes back empty.
    QList<VadesizCari> vadesiz = VadesizCariler(m_db, m_filtre);
    const QString konum = seciliCari();
    if (!vadesiz.isEmpty()) {
        // A copy taken before the dialog, compared index by index afterwards; TFormDefVadeGir
        // writes values back by original index, so the two lists stay aligned.
        const QList<VadesizCari> once = vadesiz;
        if (VarsayilanVadeGir(vadesiz, this)) {
            // Only the terms the clerk changed are written.
            QList<VadesizCari> degisen;
            for (qsizetype i = 0; i < vadesiz.size(); ++i)
                if (vadesiz[i].VADEGUN != once[i].VADEGUN)
                    degisen << vadesiz[i];
            VadeGunleriYaz(m_db, degisen);
        }
        // The reload keeps the previously selected account current.
        carileriAc(konum);
        return;
    }
    VadesizFaturalaraVadeAta(m_db, m_filtre);
    carileriAc(konum);
    ShowInfo(S("Vade Atama Tamamlandı!"));
}

void TFormHizliBorcKapa::BtnExcelClick()
{
    // Nothing is exported when no account is selected.
    const int row = GridCari->currentIndex().row();
    if (row < 0)
        return;
    // The account, its movements from the current one on, and its figures, one block under the other.
    QStandardItemModel m;
    // Each call appends one row of text cells; an empty list appends an empty row used as a
    // spacer.
    const auto satirEkle = [&m](const QStringList& l) {
        QList<QStandardItem*> items;
        for (const QString& s : l)
            items << new QStandardItem(s);
        m.appendRow(items);
    };
    // Writes a header row, then the source rows ilk..son inclusive; when son < ilk only the header
    // is written.
    const auto blok = [&](const QAbstractItemModel& kaynak, int ilk, int son) {
        QStringList basliklar;
        for (int c = 0; c < kaynak.columnCount(); ++c)
            basliklar << kaynak.headerData(c, Qt::Horizontal).toString();
        satirEkle(basliklar);
        for (int r = ilk; r <= son; ++r) {
            QStringList l;
            for (int c = 0; c < kaynak.columnCount(); ++c)
                l << kaynak.data(kaynak.index(r, c)).toString();
            satirEkle(l);
        }
    };
    blok(*QCari, row, row);
    satirEkle({});
    // Movements are written from the current one to the end, or from the first when none is
    // current; with no movements this block is only a header.
    blok(*QHrk, qMax(0, GridHrk->currentIndex().row()), QHrk->rowCount() - 1);
    satirEkle({});
    QStringList basliklar, degerler;
    for (const auto& p : toplamSatiri(m_toplam)) {
        basliklar << p.first;
        degerler << p.second;
    }
    satirEkle(basliklar);
    satirEkle(degerler);
    // The file is asked for after the model is built; cancelling drops it without writing.
    const QString yol = AskExportFile(S("Seçilen Cariyi Excele Aktar"), S("Excel (*.xlsx)"), S("xlsx"));
    if (yol.isEmpty())
        return;
    ExportModel(m, ExportFormat::Xlsx, yol);
    // The written file is opened with the system's handler for .xlsx.
    QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
}

void TFormHizliBorcKapa::BtnYazdirClick()
{
    // An invalid minimum balance throws here, before any query.
    const BorcKapamaYazdirma y = yazdirmaSecenekleri();
    // The selected account matters only when the balance option is Seçileni Yaz; the server date
    // drives the overdue days.
    BorcKapamaEkstresi e = BorcKapamaEkstresiOku(m_db, m_filtre, y, seciliCari(), ServerToday(m_db));
    const auto gun = [](const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); };
    const auto tarih = [](const QVariant& v) { return TarihYazi(Query::toDate(v)); };
    // Group header built from each account's figure fields in the statement rows; empty days print
    // as blank.
    const auto baslik = [=](const report::RenderContext& c) {
        return S("Cari Kod: ") + c.str(S("CARI_KOD")) + S("   Cari Adı: ") + c.str(S("FIRMA_ADI"))
               + S("\nBorç: ") + TutarYazi(c.num(S("BORCTUT"))) + S(" Vade: ") + tarih(c.value(S("BORCVTRH")))
               + S("   Alacak: ") + TutarYazi(c.num(S("ALATUT"))) + S(" Vade: ") + tarih(c.value(S("ALAVTRH")))
               + S("   Bakiye: ") + TutarYazi(c.num(S("BAKIYE"))) + QLatin1Char(' ') + c.str(S("BAKIYETIP"))
               + S("   Vade: ") + tarih(c.value(S("BAKIYEVTRH"))) + S("\nKapatan Vade: ")
               + tarih(c.value(S("KAPATANVADE2"))) + S("   Kpt.Gün: ") + gun(c.value(S("KGUN")))
               + S("   Tahsilat Vade: ") + tarih(c.value(S("KAPATANVADE"))) + S("   Fark G.: ") + gun(c.value(S("FGUN")));
    };
    // Group footer: the balance side and BAKIYEGUN.
    const auto dip = [=](const report::RenderContext& c) {
        return S("Toplam :  ") + c.str(S("BAKIYETIP")) + S("   ") + gun(c.value(S("BAKIYEGUN")));
    };
    report::ListReportBuilder b(S("CARİ HESAP EKSTRESİ"));
    // Rows are grouped by CARI_KOD. The rowCondition skips BOS placeholder rows, so an account
    // printed without movements shows only its header and footer.
    b.source(report::RecordsSource(e.alanlar, std::move(e.satirlar)))
        .company(m_ctx.FirmaAdi)
        .landscape()
        .groupBy(S("CARI_KOD"), baslik, dip)
        .rowCondition([](const report::RenderContext& c) { return !c.value(S("BOS")).toBool(); })
        .date(S("TARIH"), S("Tarih"))
        .date(S("VADE_TRH"), S("Vade"))
        .text(S("CRHRK_TUR"), S("Tür"), 16)
        .display([](const QVariant& v) { return turBasliklari().value(v.toString().trimmed(), v.toString()); })
        .text(S("ACIKLAMA"), S("Açıklama"), 70)
        .text(S("BELGE_NO"), S("Belge No"), 25)
        .number(S("GUN"), S("Gün"), 12)
        .money(S("TUTAR"), S("Tutar"), 26, false)
        .money(S("KALAN"), S("Kalan Tutar"), 26)
        .runningBalance(
            S("BAKIYE_Y"), S("Bakiye"), 32, [](const report::RenderContext& c) { return c.num(S("FARK")); }, {},
            S("CARI_KOD"),
            [](const QVariant& v) {
                // The running sum of FARK is rounded half up to two places and printed as a
                // magnitude with its side, so -125.5 gives the money text of 125.50 followed by "
                // (A)", and an exact 0 gives "0.00".
                const double d = RoundHalfUp2(v.toDouble());
                if (d == 0)
                    return S("0.00");
                return TutarYazi(std::abs(d)) + (d > 0 ? S(" (B)") : S(" (A)"));
            })
        .hidden(y.ileriVade)
        .summary(S("Toplam :"));
    report::Report rapor = b.build();
    // Sent to preview under the BORCKAPAMA report name.
    report::RaporCikti(m_db, rapor, S("BORCKAPAMA"), report::OutputPreview);
}

void HizliBorcKapaAc(const SessionContext& ctx, const QString& cariKod, int mode, QWidget* parent)
{
    // The form lives on the stack, so it is destroyed when this returns, whether or not it was
    // shown.
    TFormHizliBorcKapa f(ctx, mode, parent);
    // Both ends get the same code, so goster() narrows the list to that one account; an empty code
    // leaves the stored filter in use.
    f.EditIlkKod->setText(cariKod);
    f.EditSonKod->setText(cariKod);
    f.goster();
    // Only mode 0 shows the dialog; other modes just load it, and mode 1 also runs the closing
    // inside goster().
    if (mode == 0)
        f.exec();
}

// Works on the caller's list by reference; m_cariler is changed only when OK succeeds.
TFormDefVadeGir::TFormDefVadeGir(QList<VadesizCari>& cariler, QWidget* parent) : QDialog(parent), m_cariler(cariler)
{
    setObjectName(S("FormDefVadeGir"));
    setWindowTitle(S("Varsayılan Vade Gün Girişi"));
    auto* lay = new QVBoxLayout(this);
    // One row per account, and three columns: code, name and editable days.
    GridVade = new QTableWidget(int(cariler.size()), 3, this);
    GridVade->setObjectName(S("GridVade"));
    GridVade->setHorizontalHeaderLabels({S("Cari Kod"), S("Cari Adı"), S("Vade Gün")});
    GridVade->verticalHeader()->hide();
    for (int r = 0; r < cariler.size(); ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* i = new QTableWidgetItem(c == 0 ? cariler[r].CARI_KOD : cariler[r].FIRMA_ADI);
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            // Each row knows its account whatever order the header puts the rows in.
            i->setData(Qt::UserRole, r);
            GridVade->setItem(r, c, i);
        }
        // A term of 0 shows as an empty cell, and an empty cell is read back as 0.
        GridVade->setItem(r, 2, new QTableWidgetItem(cariler[r].VADEGUN ? QString::number(cariler[r].VADEGUN) : QString()));
    }
    GridVade->resizeColumnsToContents();
    GridVade->horizontalHeader()->setStretchLastSection(true);
    // Sorting is turned on after the rows are filled, so the UserRole index in columns 0–1 is what
    // ties a visible row to its account.
    SiralanabilirYap(GridVade);
    lay->addWidget(GridVade);
    auto* dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    lay->addWidget(dugmeler);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject); // unguarded: ui only
    connect(dugmeler, &QDialogButtonBox::accepted, this, Guarded(this, &TFormDefVadeGir::BtnOkClick));
    resize(520, 400);
}

void TFormDefVadeGir::BtnOkClick()
{
    // A pending edit is posted first.
    if (QWidget* editor = GridVade->focusWidget(); editor && editor != GridVade)
        GridVade->setFocus();
    // Clearing the current item ends any open editor, so the last typed value reaches the item
    // before it is read.
    GridVade->setCurrentItem(nullptr);
    // Days are gathered by original index first; any bad value throws before m_cariler is touched.
    QList<int> gunler(m_cariler.size());
    for (int r = 0; r < m_cariler.size(); ++r) {
        const QString t = GridVade->item(r, 2)->text().trimmed();
        bool ok = true;
        const int g = t.isEmpty() ? 0 : t.toInt(&ok);
        // Only whole numbers from 0 to 32767 are accepted, and any other text stops the OK with a
        // warning.
        if (!ok || g < 0 || g > 32767)
            throw IslemReddi(t + S(" geçerli bir sayı değil."), MsgIcon::Warning);
        // The visible row may be sorted; its code cell's UserRole gives the original index, so if
        // visible row 0 holds the account first listed at index 3, the value lands in gunler[3].
        gunler[GridVade->item(r, 0)->data(Qt::UserRole).toInt()] = g;
    }
    for (int i = 0; i < m_cariler.size(); ++i)
        m_cariler[i].VADEGUN = gunler[i];
    accept();
}

// Answers true only when OK succeeded; in that case cariler holds the typed terms in their
// original order.
bool VarsayilanVadeGir(QList<VadesizCari>& cariler, QWidget* parent)
{
    TFormDefVadeGir d(cariler, parent);
    return d.exec() == QDialog::Accepted;
}

} // namespace tornaly::accounts
