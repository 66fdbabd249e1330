/*
 * Two read-only bank windows. TFormBHrkBak shows one account of one bank. Its first tab lists the
 * account's movements from BankaEkstreSorgusu, with totals per movement type and the balance up to
 * the end date. Its second tab sums the cheques and notes tied to the account and shows the
 * account's balance groups; it is filled when first shown or before it is printed. Filtrele and
 * Filtre Kaldır store the day range in m_bas and m_bit and call yukle. The general statement print
 * reads the same range. TFormAylikBank lists a bank's monthly debit and credit sums with a row
 * navigator. BankaHesapEkstre and BankaAylikTutar open these windows modally.
 */
#include "accounts/bank/Bnhrk.h"
#include "controls/Siralama.h"

#include "accounts/bank/BankaHrk.h"
#include "accounts/bank/BankaTablo.h"
#include "accounts/ui/ListeModeli.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "controls/FormKomutlari.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "sql/TutarAlanlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace tornaly::accounts {

namespace {

QString bankaPara(double v)
{
    return FormatMoney(v, MoneyDisplayFormat());
}

// The letter is compared case-insensitively. "T" gives the session's local currency name, and any
// other letter than D, U or T gives empty text.
QString paraBazMetni(const SessionContext& ctx, const QString& baz)
{
    const QString b = baz.toUpper();
    if (b == QLatin1String("D"))
        return QStringLiteral("DVZ");
    if (b == QLatin1String("U"))
        return QStringLiteral("USD");
    if (b == QLatin1String("T"))
        return ctx.YerelPara;
    return {};
}

// A group of the second tab: "---   " for zero, else the amount with " A" or " B".
QString grupBakiyesi(double v)
{
    // Zero is judged at whole cents. 0.004 rounds to 0 cents and shows the zero mark, while -0.006
    // rounds to -1 cent and is shown as 0.006 with " B".
    if (qRound64(v * 100) == 0)
        return QStringLiteral("---   ");
    return v > 0 ? FormatMoney(v, QStringLiteral("#,#.##")) + QStringLiteral(" A")
                 : FormatMoney(-v, QStringLiteral("#,#.##")) + QStringLiteral(" B");
}

} // namespace

TFormBHrkBak::TFormBHrkBak(const SessionContext& ctx, const QString& bankaAdi, const QString& bankaKod,
                           const QString& hesapNo, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_bankaKod(bankaKod), m_hesapNo(hesapNo)
{
    setObjectName(QStringLiteral("FormBHrkBak"));
    // The title reads bank name/bank code/account number, and the status print reuses it as its
    // heading.
    setWindowTitle(bankaAdi + QStringLiteral("/") + bankaKod + QStringLiteral("/") + hesapNo);
    auto* lay = new QVBoxLayout(this);
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    // The tabs are built before yukle runs, because yukle fills the models and grids that they
    // create.
    Sayfalar->addTab(kurHareketler(), QStringLiteral("Banka Hareketleri"));
    Sayfalar->addTab(kurDurum(), QStringLiteral("Çek Senet ve Hesap Durumu Toplamları"));
    lay->addWidget(Sayfalar, 1);
    auto* d = new QHBoxLayout;
    EditTarih1 = new TTarihEdit(this);
    EditTarih1->setObjectName(QStringLiteral("EditTarih1"));
    // Both fields may stay empty and start empty. They only affect the lists after Filtrele copies
    // them into m_bas and m_bit.
    static_cast<TTarihEdit*>(EditTarih1)->setBosOlabilir(true);
    static_cast<TTarihEdit*>(EditTarih1)->temizle();
    EditTarih2 = new TTarihEdit(this);
    EditTarih2->setObjectName(QStringLiteral("EditTarih2"));
    static_cast<TTarihEdit*>(EditTarih2)->setBosOlabilir(true);
    static_cast<TTarihEdit*>(EditTarih2)->temizle();
    BtnFiltrele = KomutDugmesi(this, "BtnFiltrele", QStringLiteral("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(this, "BtnFiltreKaldir", QStringLiteral("&Filtre Kaldır"));
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    d->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), this));
    d->addWidget(EditTarih1);
    d->addWidget(EditTarih2);
    d->addWidget(BtnFiltrele);
    d->addWidget(BtnFiltreKaldir);
    d->addStretch();
    d->addWidget(BtnKapat);
    lay->addLayout(kurYazim());
    lay->addLayout(d);
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormBHrkBak::BtnFiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormBHrkBak::BtnFiltreKaldirClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // The papers at the bank are summed when their tab is first shown.
    connect(Sayfalar, &QTabWidget::currentChanged, this, Guarded([this](int i) {
                if (i == 1 && !m_durumYuklu)
                    durumYukle();
            }));
    yukle();
    resize(1150, 680);
}

QLayout* TFormBHrkBak::kurYazim()
{
    auto* h = new QHBoxLayout;
    BtnGenelYazdir = KomutDugmesi(this, "BtnGenelYazdir", QStringLiteral("Genel Ekstre Yazdır"));
    BtnDurumYazdir = KomutDugmesi(this, "BtnDurumYazdir", QStringLiteral("Hesap Durumu Yazdır"));
    BtnSayfaAyari = KomutDugmesi(this, "BtnSayfaAyari", QStringLiteral("Sayfa Ayarı"));
    CbYazim = new QComboBox(this);
    CbYazim->setObjectName(QStringLiteral("CbYazim"));
    // The chosen caption itself is passed on as the output kind to RaporCikti.
    CbYazim->addItems({report::OutputPreview, report::OutputWord, report::OutputExcel, report::OutputText});
    CbCekSenet = new QComboBox(this);
    CbCekSenet->setObjectName(QStringLiteral("CbCekSenet"));
    // genelEkstreYazdir converts the index to BankaEkstreFiltresi::CekSenet, so these entries must
    // stay in that enumeration's order.
    CbCekSenet->addItems({QStringLiteral("Tümü"), QStringLiteral("Ç/S.Hrk.Dışındakiler"),
                          QStringLiteral("Ç.S.Hareketleri")});
    CbAciklama = new QCheckBox(QStringLiteral("Açıklama Yazdır"), this);
    CbAciklama->setObjectName(QStringLiteral("CbAciklama"));
    CbDoviz = new QCheckBox(QStringLiteral("Döviz Tutarı Yazdır"), this);
    CbDoviz->setObjectName(QStringLiteral("CbDoviz"));
    // Currency amounts are printed unless unticked.
    CbDoviz->setChecked(true);
    h->addWidget(new QLabel(QStringLiteral("Yazım Seçenekleri"), this));
    h->addWidget(CbYazim);
    h->addWidget(new QLabel(QStringLiteral("Ç.S. Durumu"), this));
    h->addWidget(CbCekSenet);
    h->addWidget(CbAciklama);
    h->addWidget(CbDoviz);
    h->addWidget(BtnGenelYazdir);
    h->addWidget(BtnDurumYazdir);
    h->addWidget(BtnSayfaAyari);
    h->addStretch();
    connect(BtnGenelYazdir, &QPushButton::clicked, this,
            Guarded([this] { genelEkstreYazdir(CbYazim->currentText()); }));
    connect(BtnDurumYazdir, &QPushButton::clicked, this,
            Guarded([this] { hesapDurumuYazdir(CbYazim->currentText()); }));
    connect(BtnSayfaAyari, &QPushButton::clicked, this, Guarded(this, &TFormBHrkBak::BtnSayfaAyariClick));
    return h;
}

QWidget* TFormBHrkBak::kurHareketler()
{
    auto* w = new QSplitter(Qt::Vertical, this);
    QHareket = new ListeModeli(this);
    QHareket->setCaptions({QStringLiteral("Tarih"), QStringLiteral("Hrk.Tipi"), QStringLiteral("Borç"),
                           QStringLiteral("Borç $"), QStringLiteral("Borç Dvz"), QStringLiteral("Alacak"),
                           QStringLiteral("Alacak$"), QStringLiteral("Alacak Dvz"), QStringLiteral("Döviz Kuru"), QStringLiteral("Usd Kuru"), QStringLiteral("Döviz"),
                           QStringLiteral("H.Bz"), QStringLiteral("İlgili Cari Kod"), QStringLiteral("Hrk.Rf.No"),
                           QStringLiteral("PörtföyNo"), QStringLiteral("Ç/Se"), QStringLiteral("Belge No"),
                           QStringLiteral("Açıklama"), QStringLiteral("Kasa Kodu"), QStringLiteral("Hrk.No"),
                           QStringLiteral("S.No")});
    // Dates show a two-digit year, and the two rate columns below show up to six decimals.
    QHareket->tarihBicimi({QStringLiteral("TARIH")}, QStringLiteral("dd.MM.yy"));
    QHareket->paraBicimi({QStringLiteral("BORC"), QStringLiteral("BORC_USD"), QStringLiteral("BORC_DVZ"),
                          QStringLiteral("ALACAK"), QStringLiteral("ALACAK_USD"), QStringLiteral("ALACAK_DVZ")});
    QHareket->paraBicimi({QStringLiteral("TL_KURDEGER"), QStringLiteral("TL_USDEGER")}, QStringLiteral(",0.######"));
    TutarAlanlariEkle(*QHareket, {QStringLiteral("BAKIYE")});
    SetSayiAlanlari(*QHareket, {QStringLiteral("HRK_NO"), QStringLiteral("PORTFOYNO"), QStringLiteral("REF_NO"),
                                QStringLiteral("SIRANO")});
    // Code columns are shown as text. TIP goes through BankaHrkTipMetni, PARA_BAZ through
    // paraBazMetni, and CS_TIP "Ç" becomes Çek and "E" becomes Senet, while other values show
    // empty.
    QHareket->setKodBasligi(QStringLiteral("TIP"), [](const QVariant& v) { return BankaHrkTipMetni(v.toString(), true); });
    QHareket->setKodBasligi(QStringLiteral("PARA_BAZ"), [this](const QVariant& v) { return paraBazMetni(m_ctx, v.toString()); });
    QHareket->setKodBasligi(QStringLiteral("CS_TIP"), [](const QVariant& v) {
        const QString cs = v.toString();
        return cs == QStringLiteral("Ç") ? QStringLiteral("Çek") : cs == QLatin1String("E") ? QStringLiteral("Senet")
                                                                                           : QString();
    });
    for (const char* k : {"REF_NO", "PORTFOYNO", "HRK_NO", "SIRANO"})
        QHareket->setBicim(QLatin1String(k), [](const QVariant& v, int) { return DisplayText(v, true); });
    GridHareket = new QTableView(w);
    GridHareket->setObjectName(QStringLiteral("GridHareket"));
    GridHareket->setModel(QHareket);
    SiralanabilirYap(GridHareket);
    // One whole row is selected at a time, and the view cannot be edited.
    GridHareket->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridHareket->setSelectionMode(QAbstractItemView::SingleSelection);
    GridHareket->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridHareket->verticalHeader()->hide();
    GridTurToplam = BankaTablosu(w, "GridTurToplam",
                                 {QStringLiteral("Banka Hrk.Türü"), QStringLiteral("Ç/S"),
                                  QStringLiteral("Toplam Borç(Yatırılan)"), QStringLiteral("Toplam Alacak(Çekilen)"),
                                  QStringLiteral("Toplam Borç $(Yatırılan)"),
                                  QStringLiteral("Toplam Alacak $(Çekilen)")});
    GridBakiye = BankaTablosu(w, "GridBakiye",
                              {QStringLiteral("Banka Bakiyesi (Rapor Filtre Bitiş Tarihine Göre)"),
                               QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak"), QStringLiteral("Bakiye"),
                               QStringLiteral("Toplam Borç $"), QStringLiteral("Toplam Alacak $"),
                               QStringLiteral("Bakiye $")});
    SiralanabilirYap(GridTurToplam);
    SiralamaYok(GridBakiye, QStringLiteral("a one-row summary of the account"));
    w->addWidget(GridHareket);
    auto* turBaslik = new QLabel(QStringLiteral("Banka Hrk.Türlerine Göre Toplamlar"), w);
    w->addWidget(turBaslik);
    w->addWidget(GridTurToplam);
    w->addWidget(GridBakiye);
    // The movement view takes most of the splitter's height against the three parts below it.
    w->setStretchFactor(0, 4);
    return w;
}

QWidget* TFormBHrkBak::kurDurum()
{
    GridDurum = BankaTablosu(this, "GridDurum",
                             {QStringLiteral("Grup"), QStringLiteral("Döviz"), QStringLiteral("Tutar Dvz"),
                              QStringLiteral("Tutar"), QStringLiteral("Tutar $"), QStringLiteral("Borç Dvz"),
                              QStringLiteral("Alacak Dvz"), QStringLiteral("Borç"), QStringLiteral("Alacak"),
                              QStringLiteral("Borç $"), QStringLiteral("Alacak $")});
    SiralamaYok(GridDurum, QStringLiteral("groups of a balance statement that build on one another in a set order"));
    return GridDurum;
}

void TFormBHrkBak::yukle()
{
    // The screen list uses only the date range. The cheque and note choice of CbCekSenet is
    // applied only to the printed statement.
    const BankaEkstreFiltresi f{m_bas, m_bit};
    QVariantMap b;
    // BankaEkstreSorgusu fills b with the values its placeholders need, and the model binds those
    // values.
    QHareket->setStatement(m_db, BankaEkstreSorgusu(f, m_bankaKod, m_hesapNo, b), b);
    // Rows are ordered by SIRANO unless the user sorts the view.
    QHareket->setOrderKeys({QStringLiteral("SIRANO")});
    // A new filter lists in the date order again.
    SiralamayiBirak(GridHareket);
    QHareket->open();
    KolonlariAyarla(GridHareket);

    GridTurToplam->setRowCount(0);
    SiralamayiBirak(GridTurToplam);
    // One row per movement type and cheque or note kind, in the order in which the totals come
    // back.
    for (const BankaTurToplami& t : BankaEkstreTurToplamlari(m_db, f, m_bankaKod, m_hesapNo)) {
        const int r = GridTurToplam->rowCount();
        GridTurToplam->insertRow(r);
        BankaHucre(GridTurToplam, r, 0, BankaHrkTipMetni(t.tip, true));
        BankaHucre(GridTurToplam, r, 1, t.csTip);
        BankaHucre(GridTurToplam, r, 2, bankaPara(t.borc), true);
        BankaHucre(GridTurToplam, r, 3, bankaPara(t.alacak), true);
        BankaHucre(GridTurToplam, r, 4, bankaPara(t.borcUsd), true);
        BankaHucre(GridTurToplam, r, 5, bankaPara(t.alacakUsd), true);
    }
    KolonlariAyarla(GridTurToplam);

    // The balance is the one up to the end date, from the first row on.
    const BankaToplami n = BankaNakitToplami(m_db, m_bankaKod, m_hesapNo, m_bit);
    GridBakiye->setRowCount(1);
    BankaHucre(GridBakiye, 0, 0, m_hesapNo);
    BankaHucre(GridBakiye, 0, 1, bankaPara(n.borc), true);
    BankaHucre(GridBakiye, 0, 2, bankaPara(n.alacak), true);
    // The balance is shown with three decimals and the dollar balance with none.
    BankaHucre(GridBakiye, 0, 3, BankaBakiyeMetni(n.bakiye(), QStringLiteral(",0.000")), true);
    BankaHucre(GridBakiye, 0, 4, bankaPara(n.borcUsd), true);
    BankaHucre(GridBakiye, 0, 5, bankaPara(n.alacakUsd), true);
    BankaHucre(GridBakiye, 0, 6, BankaBakiyeMetni(n.bakiyeUsd(), QStringLiteral(",0")), true);
    KolonlariAyarla(GridBakiye);
}

QString TFormBHrkBak::genelEkstreYazdir(const QString& cikti)
{
    BankaEkstreFiltresi f{m_bas, m_bit};
    // With no current choice the index is -1, and qMax turns it into 0, the first entry.
    f.cekSenet = BankaEkstreFiltresi::CekSenet(qMax(0, CbCekSenet->currentIndex()));
    QVariantMap b;
    const QString sql = BankaEkstreSorgusu(f, m_bankaKod, m_hesapNo, b);
    const FirmaBasligi firma = FirmaBasligiOku(m_db);
    report::ListReportBuilder r(QStringLiteral("Banka Hareketleri Ekstresi"));
    r.source(report::QuerySource(m_db, sql, b))
        .landscape()
        .company(firma.EADI)
        .companyLines({firma.ADR1, firma.ADR2, firma.ADR3,
                       QStringLiteral("Tel: ") + firma.TLF + QStringLiteral(" Faks:") + firma.FAX})
        .subtitle(QStringLiteral("Banka Kodu : ") + m_bankaKod + QStringLiteral("   Hesap No : ") + m_hesapNo)
        .date(QStringLiteral("TARIH"), QStringLiteral("Tarih"))
        .money(QStringLiteral("BORC"), QStringLiteral("Borç"))
        .money(QStringLiteral("ALACAK"), QStringLiteral("Alacak"))
        .money(QStringLiteral("BORC_USD"), QStringLiteral("Borç $"), 20)
        .money(QStringLiteral("ALACAK_USD"), QStringLiteral("Alacak $"), 20);
    if (CbDoviz->isChecked())
        r.money(QStringLiteral("BORC_DVZ"), QStringLiteral("Borç Dvz"), 20, false)
            .money(QStringLiteral("ALACAK_DVZ"), QStringLiteral("Alck. Dvz"), 20, false)
            .text(QStringLiteral("DOVIZ_KODU"), QStringLiteral("Döviz"), 10);
    const SessionContext& ctx = m_ctx;
    // The print translates the base and type codes per row, the same way the grid's code captions
    // do.
    r.computed(QStringLiteral("HBAZ"), QStringLiteral("H.Baz"), 10,
               [&ctx](const report::RenderContext& c) { return QVariant(paraBazMetni(ctx, c.str(QStringLiteral("PARA_BAZ")))); })
        .computed(QStringLiteral("HRKTUR"), QStringLiteral("Banka Hrk.Türü"), 30,
                  [](const report::RenderContext& c) { return QVariant(BankaHrkTipMetni(c.str(QStringLiteral("TIP")), true)); })
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("İlgili Cari Kodu"), 26);
    if (CbAciklama->isChecked())
        r.text(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 50);
    r.pageTotals().summary(QStringLiteral("Genel Toplam"));
    report::Report rapor = r.build();
    // This name and the "Bnhrk" key are the same pair that BtnSayfaAyariClick passes to the page
    // setup.
    rapor.name = QStringLiteral("QuickRep1");
    // The closing lines: the balance up to the end day, as the balance grid shows it.
    const BankaToplami n = BankaNakitToplami(m_db, m_bankaKod, m_hesapNo, m_bit);
    report::Band& s = rapor.summary;
    // Value lines start one unit below the summary band. Each row holds two caption and value
    // pairs at x 0 and x 90, and the value is right-aligned from x+32. With a band height of 10,
    // the rows fall at 11, 16 and 21 and the band grows to 27.
    double y = s.height + 1;
    const auto satir = [&](double x, const QString& baslik, const QString& deger) {
        s.add(report::Label(x, y, 32, 5, baslik));
        s.add(report::Named(report::Label(x + 32, y, 42, 5, deger, Qt::AlignRight | Qt::AlignVCenter), baslik));
    };
    satir(0, QStringLiteral("Toplam Borç :"), FormatMoney(n.borc, MoneyDisplayFormat()));
    satir(90, QStringLiteral("Toplam $ Borç :"), FormatMoney(n.borcUsd, MoneyDisplayFormat()));
    y += 5;
    satir(0, QStringLiteral("Toplam Alacak :"), FormatMoney(n.alacak, MoneyDisplayFormat()));
    satir(90, QStringLiteral("Toplam $ Alacak :"), FormatMoney(n.alacakUsd, MoneyDisplayFormat()));
    y += 5;
    satir(0, QStringLiteral("Kalan :"), BankaBakiyeMetni(n.bakiye(), QStringLiteral(",0")));
    satir(90, QStringLiteral("$ Kalan :"), BankaBakiyeMetni(n.bakiyeUsd(), QStringLiteral(",0")));
    s.height = y + 6;
    return report::RaporCikti(m_db, rapor, QStringLiteral("Bnhrk"), cikti);
}

QString TFormBHrkBak::hesapDurumuYazdir(const QString& cikti)
{
    // Printing fills the second tab first when it has never been shown.
    if (!m_durumYuklu)
        durumYukle();
    // The print copies the grid, its columns and captions.
    QVector<QVector<QVariant>> satirlar;
    for (int r = 0; r < GridDurum->rowCount(); ++r) {
        QVector<QVariant> v;
        for (int c = 0; c < GridDurum->columnCount(); ++c)
            v << (GridDurum->item(r, c) ? GridDurum->item(r, c)->text() : QString());
        satirlar << v;
    }
    QStringList alanlar;
    // Fields are named K0, K1 and so on, one per grid column, and their headers are taken from the
    // grid.
    for (int c = 0; c < GridDurum->columnCount(); ++c)
        alanlar << QStringLiteral("K%1").arg(c);
    report::ListReportBuilder r(windowTitle() + QStringLiteral(" Çek/Sen. ve Hesap Durumu Toplamları"));
    r.source(report::RecordsSource(alanlar, satirlar)).landscape().company(FirmaBasligiOku(m_db).EADI);
    for (int c = 0; c < GridDurum->columnCount(); ++c)
        r.text(alanlar[c], GridDurum->horizontalHeaderItem(c)->text(), c == 0 ? 75 : c == 1 ? 12 : c < 5 ? 24 : 19);
    report::Report rapor = r.build();
    rapor.name = QStringLiteral("QuickRep1");
    return report::RaporCikti(m_db, rapor, QStringLiteral("Bnhrk"), cikti);
}

void TFormBHrkBak::BtnSayfaAyariClick()
{
    // The starting margins are the default margins of an empty report, passed in the order bottom,
    // top, left, right.
    report::Report r;
    const QMarginsF m = r.page.marginsMm;
    report::ShowPageSetup(m_db, QStringLiteral("Bnhrk"), QStringLiteral("QuickRep1"), windowTitle(),
                          qRound(m.bottom()), qRound(m.top()), qRound(m.left()), qRound(m.right()),
                          QStringLiteral("Y"), QStringLiteral("Banka Hrk.Ekstresi Listesi Sayfa Düzeni"));
}

void TFormBHrkBak::durumYukle()
{
    // The flag is set before any query runs, so a failing query leaves the tab partly filled, and
    // later switches do not retry it.
    m_durumYuklu = true;
    GridDurum->setRowCount(0);
    // ekle fills only the group, currency and three balance columns. The card rows below leave
    // columns 5 to 10 empty, and bakiyeler fills them for the balance groups.
    const auto ekle = [this](const QString& grup, const QString& doviz, double dvz, double tl, double usd) {
        const int r = GridDurum->rowCount();
        GridDurum->insertRow(r);
        BankaHucre(GridDurum, r, 0, grup);
        BankaHucre(GridDurum, r, 1, doviz);
        BankaHucre(GridDurum, r, 2, grupBakiyesi(dvz), true);
        BankaHucre(GridDurum, r, 3, grupBakiyesi(tl), true);
        BankaHucre(GridDurum, r, 4, grupBakiyesi(usd), true);
    };
    struct Kart {
        QString baslik, kosul;
    };
    // Cards at or drawn on this account, summed per currency.
    const QList<Kart> kartlar{
        {QStringLiteral("Firmamızın Kesilen Tahsil Olunmamış Çekleri "),
         QStringLiteral("BANKA_KOD=:B1 AND HESAP_NO=:H AND SON_DURUMU='P' AND CS_TIP=:CEK AND SAHIP='F'")},
        {QStringLiteral("Takastaki  Çekleri"),
         QStringLiteral("(CIRO_CKOD=:B1 OR BANKA_KOD=:B2) AND TEMTAHSP_NO=:H AND SON_DURUMU='V' AND CS_TIP=:CEK "
                        "AND SAHIP='M'")},
        {QStringLiteral("Teminattaki Çekler"),
         QStringLiteral("CIRO_CKOD=:B1 AND TEMTAHSP_NO=:H AND SON_DURUMU='B' AND CS_TIP=:CEK")},
        {QStringLiteral("Teminattaki Senetler"),
         QStringLiteral("CIRO_CKOD=:B1 AND TEMTAHSP_NO=:H AND SON_DURUMU='B' AND CS_TIP='E'")},
        {QStringLiteral("Tahsildeki Senetler"),
         QStringLiteral("CIRO_CKOD=:B1 AND TEMTAHSP_NO=:H AND SON_DURUMU='V' AND CS_TIP='E' AND SAHIP='M'")},
    };
    for (const Kart& k : kartlar) {
        QVariantMap b{{QStringLiteral("B1"), m_bankaKod}, {QStringLiteral("H"), m_hesapNo}};
        // B2 and CEK are bound only for the conditions that name them.
        if (k.kosul.contains(QLatin1String(":B2")))
            b.insert(QStringLiteral("B2"), m_bankaKod);
        if (k.kosul.contains(QLatin1String(":CEK")))
            b.insert(QStringLiteral("CEK"), QStringLiteral("Ç"));
        // One row per currency. A missing currency is grouped as empty text, and rows are sorted
        // by currency.
        Query q(m_db, QStringLiteral("SELECT COALESCE(DOVIZ_KOD, '') AS D, SUM(TUTAR) AS T, SUM(TUTAR_USD) AS U, "
                                     "SUM(TUTAR_DOVIZ) AS V FROM CSKART WHERE ") +
                          k.kosul + QStringLiteral(" GROUP BY COALESCE(DOVIZ_KOD, '') ORDER BY 1"));
        q.bindAll(b).exec();
        while (q.next())
            ekle(k.baslik, q.str(QStringLiteral("D")), q.num(QStringLiteral("V")), q.num(QStringLiteral("T")),
                 q.num(QStringLiteral("U")));
    }
    // Papers already collected through this account, summed from their bank rows.
    struct Tahsil {
        QString baslik;
        const char* csTip;
        const char* sahip;
    };
    const QList<Tahsil> tahsiller{{QStringLiteral("Firmamızın Kesilmiş Tahsil Edilen Çekleri "), "Ç", "F"},
                                  {QStringLiteral("Tahsil Edilen Takas  Çekleri"), "Ç", "M"},
                                  {QStringLiteral("Tahsil Edilen Tahsil Senetleri"), "E", "M"}};
    for (const Tahsil& t : tahsiller) {
        Query q(m_db, QStringLiteral("SELECT COALESCE(A.DOVIZ_KODU, '') AS D, SUM(A.ALACAK) - SUM(A.BORC) AS T, "
                                     "SUM(A.ALACAK_USD) - SUM(A.BORC_USD) AS U, SUM(A.ALACAK_DVZ) - SUM(A.BORC_DVZ) AS V "
                                     "FROM BANKHRKA A WHERE A.BANKA_KOD=:B AND A.HESAP_NO=:H AND A.TIP='I' AND "
                                     "A.CS_TIP=:C AND EXISTS (SELECT 1 FROM CSKART K WHERE K.PORTFOYNO=A.PORTFOYNO AND "
                                     "K.SON_DURUMU='T' AND K.CS_TIP=:C2 AND K.SAHIP=:S) "
                                     "GROUP BY COALESCE(A.DOVIZ_KODU, '') ORDER BY 1"));
        q.bind(QStringLiteral("B"), m_bankaKod)
            .bind(QStringLiteral("H"), m_hesapNo)
            .bind(QStringLiteral("C"), QString::fromUtf8(t.csTip))
            .bind(QStringLiteral("C2"), QString::fromUtf8(t.csTip))
            .bind(QStringLiteral("S"), QLatin1String(t.sahip))
            .exec();
        while (q.next())
            ekle(t.baslik, q.str(QStringLiteral("D")), q.num(QStringLiteral("V")), q.num(QStringLiteral("T")),
                 q.num(QStringLiteral("U")));
    }
    const BankaBakiyeleri bk = BankaBakiyeleriOku(m_db, m_bankaKod, m_hesapNo);
    // The account groups show their debit and credit sums beside the balances:
    // local amounts whole, dollar and currency amounts with kuruş.
    const auto bakiyeler = [&](const QString& baslik, const QList<BankaToplami>& l) {
        for (const auto& t : l) {
            ekle(baslik, t.doviz, t.bakiyeDvz(), t.bakiye(), t.bakiyeUsd());
            // r is the row that ekle has just added for this balance.
            const int r = GridDurum->rowCount() - 1;
            const QString para = MoneyDisplayFormat(), tam = QStringLiteral("#,#");
            // The six sums follow the captions from column 5: currency debit and credit, then
            // local, then dollar.
            const QList<QPair<double, QString>> toplamlar{{t.borcDvz, para}, {t.alacakDvz, para}, {t.borc, tam},
                                                          {t.alacak, tam},   {t.borcUsd, para},   {t.alacakUsd, para}};
            for (int i = 0; i < toplamlar.size(); ++i)
                BankaHucre(GridDurum, r, 5 + i, FormatMoney(toplamlar[i].first, toplamlar[i].second), true);
        }
    };
    // The three balance groups come after the paper groups in this fixed order.
    bakiyeler(QStringLiteral("C.Hesap Toplamı"), bk.cariHesap);
    bakiyeler(QStringLiteral("Nakit Hesap Toplamı (C.Hesap+Tahsil Olunmuşlar)"), bk.nakit);
    bakiyeler(QStringLiteral("Genel Hesap Toplamı (Nakit.Hesap+Tahsil Olunmamış Takas Ç.S.leri)"), bk.genel);
    KolonlariAyarla(GridDurum);
}

void TFormBHrkBak::BtnFiltreleClick()
{
    // An empty field stores an invalid date, which leaves that end of the range open.
    m_bas = static_cast<TTarihEdit*>(EditTarih1)->tarih();
    m_bit = static_cast<TTarihEdit*>(EditTarih2)->tarih();
    yukle();
}

void TFormBHrkBak::BtnFiltreKaldirClick()
{
    static_cast<TTarihEdit*>(EditTarih1)->temizle();
    static_cast<TTarihEdit*>(EditTarih2)->temizle();
    // The stored range is cleared as well as the fields, so yukle lists without bounds on the
    // dates.
    m_bas = m_bit = QDate();
    yukle();
}

void BankaHesapEkstre(const SessionContext& ctx, const QString& bankaAdi, const QString& bankaKod,
                      const QString& hesapNo, QWidget* parent)
{
    // The wait cursor covers only the construction, which already runs yukle's queries. It is
    // reset before the modal loop, so the open window shows the normal cursor.
    std::optional<WaitCursor> bekle(std::in_place);
    TFormBHrkBak f(ctx, bankaAdi, bankaKod, hesapNo, parent);
    bekle.reset();
    f.exec();
}

TFormAylikBank::TFormAylikBank(const SessionContext& ctx, const QString& bankaKod, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAylikBank"));
    setWindowTitle(QStringLiteral("Aylık Borç-Alacak Tutarı"));
    auto* lay = new QVBoxLayout(this);
    // The list is read once here and is not refreshed while the window stays open.
    Grid = BankaTablosu(this, "Grid",
                        {QStringLiteral("Adı"), QStringLiteral("Yıl"), QStringLiteral("Toplam Borç"),
                         QStringLiteral("Toplam Alacak"), QStringLiteral("Tpl.Borç $"), QStringLiteral("Tpl.Alacak $"),
                         QStringLiteral("Bakiye (TL)"), QStringLiteral("Durum")});
    SiralanabilirYap(Grid);
    lay->addWidget(Grid, 1);
    // The navigator: first, previous, next and last month of the list.
    auto* alt = new QHBoxLayout;
    const struct {
        const char* ad;
        const char* metin;
        const char* ipucu;
        int adim; // 0 first, -1 previous, 1 next, 2 last
    } gezgin[] = {{"BtnIlk", "|<", "İlk Kayıt", 0},
                  {"BtnOnceki", "<", "Önceki Kayıt", -1},
                  {"BtnSonraki", ">", "Sonraki Kayıt", 1},
                  {"BtnSon", ">|", "Son Kayıt", 2}};
    for (const auto& g : gezgin) {
        QPushButton* b = KomutDugmesi(this, alt, g.ad, QString::fromUtf8(g.metin));
        b->setToolTip(QString::fromUtf8(g.ipucu));
        connect(b, &QPushButton::clicked, this, [this, adim = g.adim] { // unguarded: ui only
            // An empty grid ignores the navigator.
            const int son = Grid->rowCount() - 1;
            if (son < 0)
                return;
            // First and last jump to the ends, and the other two steps are clamped to the list.
            // With 5 rows, next on row 4 stays on 4, and previous with no current row (-1) goes to
            // row 0.
            const int r = adim == 0 ? 0 : adim == 2 ? son : qBound(0, Grid->currentRow() + adim, son);
            // The current column is kept, or column 0 when there is none.
            Grid->setCurrentCell(r, qMax(0, Grid->currentColumn()));
        });
    }
    alt->addStretch();
    auto* kapat = KomutDugmesi(this, alt, "BtnKapat", QStringLiteral("&Kapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    lay->addLayout(alt);
    // Months without rows do not appear; ordered by month, then year.
    Query q(ctx.Database1, QStringLiteral("SELECT A.AY, A.YIL, SUM(A.BORC) AS T_BORC, SUM(A.ALACAK) AS T_ALACAK, "
                                          "SUM(A.BORC_USD) AS T_BORCUSD, SUM(A.ALACAK_USD) AS T_ALACAK_USD, "
                                          "MIN(M.AYADI) AS ADI FROM BANKHRKA A LEFT JOIN AYLAR M ON M.AYNO=A.AY "
                                          "WHERE A.BANKA_KOD=:bkodu GROUP BY A.AY, A.YIL ORDER BY A.AY, A.YIL"));
    q.bind(QStringLiteral("bkodu"), bankaKod).exec();
    while (q.next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        const double b = q.num(QStringLiteral("T_BORC")), a = q.num(QStringLiteral("T_ALACAK"));
        BankaHucre(Grid, r, 0, q.str(QStringLiteral("ADI")));
        BankaHucre(Grid, r, 1, QString::number(q.integer(QStringLiteral("YIL"))));
        BankaHucre(Grid, r, 2, FormatMoney(b, QStringLiteral(",0")), true);
        BankaHucre(Grid, r, 3, FormatMoney(a, QStringLiteral(",0")), true);
        BankaHucre(Grid, r, 4, bankaPara(q.num(QStringLiteral("T_BORCUSD"))), true);
        BankaHucre(Grid, r, 5, bankaPara(q.num(QStringLiteral("T_ALACAK_USD"))), true);
        // The balance is shown without sign, and its side goes to the Durum column.
        BankaHucre(Grid, r, 6, FormatMoney(qAbs(b - a), QStringLiteral(",0")), true);
        // The side is decided at whole cents. Debit 100.004 against credit 100 gives 10000 - 10000
        // = 0 and an empty Durum.
        const qint64 fark = qRound64(b * 100) - qRound64(a * 100);
        BankaHucre(Grid, r, 7, fark > 0 ? QStringLiteral("Borç") : fark < 0 ? QStringLiteral("Alacak") : QString());
    }
    KolonlariAyarla(Grid);
    resize(760, 420);
}

void BankaAylikTutar(const SessionContext& ctx, const QString& bankaKod, QWidget* parent)
{
    TFormAylikBank f(ctx, bankaKod, parent);
    f.exec();
}

} // namespace tornaly::accounts
