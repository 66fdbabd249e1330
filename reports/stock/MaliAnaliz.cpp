/*
 * Sets up the cost analysis dialog and the inventory valuation dialog, along with the report
 * layouts and the grid form they output to. TFormMaliAnaliz reads its boxes into a MaliyetKriter
 * in kriterOku and runs MaliyetAnalizi under a progress window on a connection of its own. It
 * keeps the rows in m_rows and the criteria in m_son, then sends them to a grid, a grid export or
 * a printed report. A monthly run enables storing that month until any criterion changes. Bulk
 * monthly runs and inflation-adjusted months go through TopluHesapla, DuzeltilmisAyHazirla and
 * DuzeltilmisAy. Settings are read in the constructor and written in the destructor. TFormEnvanter
 * works in two steps: preparing stores the criteria and enables listing, and listing computes,
 * prints, then disables itself again.
 */
#include "reports/stock/MaliAnaliz.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "dm/DatMLis.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListePattern.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "progress/UzunIs.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/stock/StokListeleri.h"
#include "stock/cards/StokBr.h"
#include "stock/catalog/Kodlar.h"
#include "settings/Settings.h"

#include <algorithm>
#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {

// The settings section that ayarlariOku and ayarlariYaz both use.
const QString kAyar = QStringLiteral("MaliyetAnaliz");

// Gives an empty company line when the env has no data module.
QString firmaAdi(const ReportMenuEnv& env) { return env.datm ? env.datm->FirmaBaslik() : QString(); }

// Delete on the read-only part number empties it and the part's name beside it.
class StokNoSilici : public QObject {
public:
    // Parenting the filter to the edit ties its lifetime to the edit's.
    StokNoSilici(QLineEdit* edit, QLabel* ad) : QObject(edit), m_edit(edit), m_ad(ad) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only Delete on the watched edit is consumed, and returning true keeps the key from the
        // edit. Every other event goes on as usual.
        if (o == m_edit && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            m_edit->clear();
            m_ad->clear();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QLineEdit* m_edit;
    QLabel* m_ad;
};

// "Stok No" takes the part's internal number and is not typed: "Stok Seç"
// writes the picked part's number there and names the part beside it, and
// Delete empties it.
QHBoxLayout* stokNoSatiri(QWidget* dlg, const ReportMenuEnv& env, QLineEdit* edit, QPushButton** button)
{
    // Read-only, so the number can only come from the picker or be cleared with Delete.
    edit->setReadOnly(true);
    *button = new QPushButton(QStringLiteral("Stok Seç"), dlg);
    (*button)->setObjectName(QStringLiteral("BtnStokSec"));
    auto* ad = new QLabel(dlg);
    ad->setObjectName(QStringLiteral("LblStokAdi"));
    SessionContext* ctx = env.ctx;
    QObject::connect(*button, &QPushButton::clicked, dlg, Guarded([ctx, dlg, edit, ad] {
                         stock::TypeStok t;
                         stock::StokSecKayit(*ctx, 1, t, dlg);
                         // A non-positive number means nothing was picked, and the part shown
                         // before stays.
                         if (t.StokNo <= 0)
                             return;
                         // Converting to qint64 writes the number without a decimal part.
                         edit->setText(QString::number(qint64(t.StokNo)));
                         ad->setText(t.StokKod + QStringLiteral("  ") + t.StokAd);
                     }));
    edit->installEventFilter(new StokNoSilici(edit, ad));
    auto* h = YanYana(edit, *button);
    h->addWidget(ad, 1);
    return h;
}

// Main-group letters and their texts.
const QList<QPair<QString, QString>>& anaGruplar()
{
    // The letter is stored as the item's data and the text is what the box shows.
    static const QList<QPair<QString, QString>> g{
        {QStringLiteral("P"), QStringLiteral("Yedek Parça")}, {QStringLiteral("A"), QStringLiteral("Aksesuar")},
        {QStringLiteral("Y"), QStringLiteral("Yağ")},         {QStringLiteral("S"), QStringLiteral("Sarf Malzemesi")},
        {QStringLiteral("2"), QStringLiteral("2.El")},        {QStringLiteral("L"), QStringLiteral("Alet")},
        {QStringLiteral("T"), QStringLiteral("Lastik")},      {QStringLiteral("D"), QStringLiteral("Diğer")}};
    return g;
}

// A caption that points at its box.
QLabel* etiket(QWidget* owner, const QString& yazi, QWidget* kutu)
{
    auto* l = new QLabel(yazi, owner);
    l->setBuddy(kutu);
    return l;
}

QComboBox* kutu(QWidget* owner, const char* name)
{
    auto* c = new QComboBox(owner);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// A box with an empty first item and (value, text) items.
void seceneklerDoldur(QComboBox* c, const QList<QPair<QString, QString>>& items)
{
    // The empty first item carries empty data, which secilen returns as "no filter".
    c->addItem(QString(), QString());
    for (const auto& [v, t] : items)
        c->addItem(t, v);
}

QList<QPair<QString, QString>> sorgudan(const Db& db, const QString& sql, const QVariantMap& b = {})
{
    QList<QPair<QString, QString>> out;
    Query q(db, sql);
    q.bindAll(b).exec();
    // Column 0 becomes the item's value and column 1 its text. The origin query selects KAYNAK
    // twice, so value and text are the same.
    while (q.next())
        out << qMakePair(q.text(0), q.text(1));
    return out;
}

// Returns the chosen item's data, not its text. The empty first item gives an empty string.
QString secilen(const QComboBox* c) { return c->currentData().toString(); }

// The warehouses a cost is worked out for: every one but the service warehouse.
QComboBox* depoKutusu(QWidget* owner, const SessionContext& ctx)
{
    QComboBox* c = kutu(owner, "cmbDepo");
    // The service warehouse code is bound as a parameter and left out of the list.
    seceneklerDoldur(c, sorgudan(ctx.Database1,
                                 QStringLiteral("SELECT DEPO_KODU, DEPO_ADI FROM DEPO WHERE DEPO_KODU <> :S "
                                                "ORDER BY SIRA, DEPO_KODU"),
                                 {{QStringLiteral("S"), ctx.ServisDepoKodu}}));
    return c;
}

QComboBox* grupKutusu(QWidget* owner, const Db& db)
{
    QComboBox* c = kutu(owner, "cmbGrup");
    QList<QPair<QString, QString>> gruplar;
    // Groups are listed in name order.
    for (const stock::GrupKodu& g : stock::Gruplar(db, stock::GrupSirasi::Ada))
        gruplar << qMakePair(g.kod, g.ad);
    seceneklerDoldur(c, gruplar);
    return c;
}

QVector<QVector<QVariant>> maliyetVerisi(const QVector<MaliyetSatiri>& rows, bool sifirlariYazma)
{
    QVector<QVector<QVariant>> data;
    data.reserve(rows.size());
    for (const MaliyetSatiri& r : rows) {
        // With the filter on, a row whose remaining quantity is below 0.0001 is dropped, and that
        // includes negative remainders: a quantity of 0.00005 or of -3 is left out.
        if (sifirlariYazma && r.KAL_MIK < 0.0001)
            continue;
        // These nineteen values line up with the nineteen names in maliyetAlanlari, so a new
        // column has to go into both at the same place.
        data.append({r.STOK_KOD, r.STOK_AD, r.BIRIMI, r.DB_MIK, r.DB_MAL, r.DB_TUT, r.T_GIRMIK, r.KART_GIRTUT,
                     r.T_CIKMIK, r.SATMALIYET, r.T_CIKTUT, r.KAL_MIK, r.KALANTUT, r.ORTMALIYET, r.KAR, r.KARTUT,
                     r.DUZ_MAL, r.DUZ_TUT, r.DOVIZ_KODU});
    }
    return data;
}

const QStringList& maliyetAlanlari()
{
    static const QStringList f{"STOK_KOD", "STOK_AD",   "BIRIMI",     "DB_MIK",   "DB_MAL",  "DB_TUT",
                               "T_GIRMIK", "KART_GIRTUT", "T_CIKMIK", "SATMALIYET", "T_CIKTUT", "KAL_MIK",
                               "KALANTUT", "ORTMALIYET", "KAR",      "KARTUT",   "DUZ_MAL", "DUZ_TUT",
                               "DOVIZ_KODU"};
    return f;
}

// A coefficient typed as a number shows with six decimals; other text stays
// as typed for the run to refuse.
void katsayiGoster(QLineEdit* e)
{
    double v = 0;
    QString hata;
    // An empty box, text that does not parse, or a NaN leaves the text untouched.
    if (!e->text().trimmed().isEmpty() && SayiOku(e->text(), &v, &hata) && !std::isnan(v))
        e->setText(FormatMoney(v, QStringLiteral(",0.000000")));
}

// The analysis rows in the grid form, written out as its "Excel" button does.
void gridExcel(const QVector<MaliyetSatiri>& rows, QWidget* parent)
{
    // A form made on the stack only for this export. It is shown, exported through its own button
    // handler, and closed before the call returns.
    TFormMaliyetList f(rows, parent);
    f.show();
    f.BtnExcelClick();
    f.close();
}

QString donemMetni(const MaliyetKriter& k)
{
    const QString f = QStringLiteral("dd.MM.yyyy");
    // A monthly run covers the 1st to the last day of k.ay in k.yil, which
    // addMonths(1).addDays(-1) finds. February of a leap year, for example, ends on the 29th.
    if (k.yontem == MaliyetYontemi::Aylik) {
        const QDate b(k.yil, k.ay, 1);
        return b.toString(f) + QStringLiteral(" - ") + b.addMonths(1).addDays(-1).toString(f);
    }
    // Yearly and FIFO runs use the entered start and end dates.
    return k.bas.toString(f) + QStringLiteral(" - ") + k.son.toString(f);
}

} // namespace

report::Report MaliyetRaporu(const QVector<MaliyetSatiri>& rows, const QString& donem, bool dar, const QString& firma)
{
    const QString mik = QStringLiteral(",0.#");
    // The narrow form scales every column width by 0.8 and prints portrait, so a 26-wide name
    // column becomes 20.8.
    const double w = dar ? 0.8 : 1.0;
    report::ListReportBuilder b(QStringLiteral("MALİYET ANALİZİ"));
    // Fifteen columns with their full headings fit a landscape page at 7 points.
    b.landscape(!dar)
        .fontSize(7)
        .company(firma)
        .subtitle(QStringLiteral("Tarih Aralığı : ") + donem)
        .source(report::RecordsSource(maliyetAlanlari(), maliyetVerisi(rows, false)))
        .computed(QStringLiteral("SIRA"), QString(), 8 * w, &SiraNo, QStringLiteral("#"), Qt::AlignRight)
        .text(QStringLiteral("STOK_KOD"), QStringLiteral("Stok Kodu"), 22 * w)
        .text(QStringLiteral("STOK_AD"), QStringLiteral("Stok Adı"), 26 * w)
        .money(QStringLiteral("DB_MIK"), QStringLiteral("DBMik"), 11 * w, true, mik)
        .money(QStringLiteral("DB_MAL"), QStringLiteral("DB Br. Mlyt"), 18 * w, false)
        .money(QStringLiteral("DB_TUT"), QStringLiteral("DB Tutar"), 17 * w)
        .money(QStringLiteral("T_GIRMIK"), QStringLiteral("Gir Mik"), 11 * w, true, mik)
        .money(QStringLiteral("KART_GIRTUT"), QStringLiteral("Giriş Tutarı"), 18 * w)
        .money(QStringLiteral("T_CIKMIK"), QStringLiteral("Çık.Mik"), 12 * w, true, mik)
        .money(QStringLiteral("SATMALIYET"), QStringLiteral("Çık.Maliyet Tut."), 25 * w)
        .money(QStringLiteral("T_CIKTUT"), QStringLiteral("Satış Tutarı"), 18 * w)
        .money(QStringLiteral("KAL_MIK"), QStringLiteral("Kalan"), 11 * w, true, mik)
        .money(QStringLiteral("KALANTUT"), QStringLiteral("Kalan Tut."), 18 * w)
        .money(QStringLiteral("ORTMALIYET"), QStringLiteral("D.Sonu Br.Mlyt"), 22 * w, false)
        .money(QStringLiteral("KAR"), QStringLiteral("Kar%"), 10 * w, false, QStringLiteral(",0.00"))
        .money(QStringLiteral("KARTUT"), QStringLiteral("Kar Tutar"), 18 * w);
    // The currency run's column; the narrow page has none.
    if (!dar && std::any_of(rows.cbegin(), rows.cend(), [](const MaliyetSatiri& r) { return !r.DOVIZ_KODU.isEmpty(); }))
        b.text(QStringLiteral("DOVIZ_KODU"), QStringLiteral("Döviz"), 10 * w);
    // A summary row headed "Toplam :" closes the report.
    b.summary(QStringLiteral("Toplam :"));
    report::Report r = b.build();
    // The name tells the narrow layout from the wide one and is the name handed to RaporCikti.
    r.name = dar ? QStringLiteral("QuickRep3") : QStringLiteral("QuickRep1");
    return r;
}

report::Report EnvanterListesiRaporu(const QVector<MaliyetSatiri>& rows, const QString& donem, bool sifirlariYazma,
                                     const QString& firma)
{
    // Inventory list: remaining quantity with the adjusted average cost and total. Rows with
    // nothing left are dropped when sifirlariYazma is set.
    report::ListReportBuilder b(QStringLiteral("ENVANTER LİSTESİ"));
    b.company(firma)
        .subtitle(QStringLiteral("Tarih Aralığı : ") + donem)
        .source(report::RecordsSource(maliyetAlanlari(), maliyetVerisi(rows, sifirlariYazma)))
        .computed(QStringLiteral("SIRA"), QString(), 10, &SiraNo, QStringLiteral("#"), Qt::AlignRight)
        .text(QStringLiteral("STOK_KOD"), QStringLiteral("Parça No"), 30)
        .text(QStringLiteral("STOK_AD"), QStringLiteral("Parça Adı"), 42)
        .text(QStringLiteral("BIRIMI"), QStringLiteral("Birimi"), 12)
        .money(QStringLiteral("KAL_MIK"), QStringLiteral("Miktar"), 18, true, QStringLiteral(",0.#"))
        .money(QStringLiteral("DUZ_MAL"), QStringLiteral("Ortalama Değer TL"), 34, false)
        .money(QStringLiteral("DUZ_TUT"), QStringLiteral("Tutar TL"), 30)
        .summary(QStringLiteral("Toplam :"));
    report::Report r = b.build();
    r.name = QStringLiteral("QuickRep2");
    return r;
}

// ---------------------------------------------------------------------------

TFormMaliyetList::TFormMaliyetList(const QVector<MaliyetSatiri>& rows, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMaliyetList"));
    setWindowTitle(QStringLiteral("FormMaliyetList"));
    resize(1000, 560);
    // These twenty-three names line up with the values built per row below. This grid shows
    // T_GIRTUT, whereas the printed reports use KART_GIRTUT.
    static const QStringList kolonlar{"PAY",      "STOK_NO",    "STOK_KOD",  "STOK_AD", "DB_MIK",  "DB_MAL",
                                      "DB_TUT",   "T_GIRMIK",   "T_GIRTUT",  "T_CIKMIK", "T_CIKTUT", "SATMALIYET",
                                      "KAL_MIK",  "ORTMALIYET", "KALANTUT",  "KAR",     "KARTUT",  "ELMIK",
                                      "ORTCIKTUT", "ORTGIRTUT", "BIRIMI",    "DUZ_MAL", "DUZ_TUT"};
    static const QHash<QString, QString> etiketler{
        {"STOK_NO", "Stok No"},        {"STOK_KOD", "Stok Kod"},      {"STOK_AD", "Stok Adı"},
        {"BIRIMI", "Birim"},           {"PAY", "AnaGrup"},            {"DB_MIK", "DBMik"},
        {"DB_TUT", "DBTut"},           {"T_GIRMIK", "GirMik"},        {"T_GIRTUT", "GirTut"},
        {"T_CIKMIK", "CikMik"},        {"T_CIKTUT", "CikTut"},        {"ELMIK", "DepoMik"},
        {"DB_MAL", "DBMlyt"},          {"KAL_MIK", "Kalan"},          {"ORTMALIYET", "Maliyet"},
        {"SATMALIYET", "SatilanMlyt"}, {"KALANTUT", "KalanTut"},      {"ORTGIRTUT", "OrtGirTut"},
        {"ORTCIKTUT", "OrtCikTut"},    {"KAR", "KarOran"},            {"KARTUT", "Kar"},
        {"DUZ_MAL", "DuzeltilmisMlyt"}, {"DUZ_TUT", "DuzeltilmisTut"}};
    auto* model = new QStandardItemModel(0, int(kolonlar.size()), this);
    QStringList basliklar;
    for (const QString& k : kolonlar)
        basliklar << etiketler.value(k, k);
    model->setHorizontalHeaderLabels(basliklar);
    for (const MaliyetSatiri& r : rows) {
        const QVariantList v{r.PAY,      r.STOK_NO,    r.STOK_KOD,  r.STOK_AD,  r.DB_MIK,    r.DB_MAL,
                             r.DB_TUT,   r.T_GIRMIK,   r.T_GIRTUT,  r.T_CIKMIK, r.T_CIKTUT,  r.SATMALIYET,
                             r.KAL_MIK,  r.ORTMALIYET, r.KALANTUT,  r.KAR,      r.KARTUT,    r.ELMIK,
                             r.ORTCIKTUT, r.ORTGIRTUT, r.BIRIMI,    r.DUZ_MAL,  r.DUZ_TUT};
        QList<QStandardItem*> items;
        for (int c = 0; c < v.size(); ++c) {
            auto* it = new QStandardItem;
            const QVariant& x = v[c];
            // Only values of type double get number formatting. Any other value is shown through
            // toString.
            if (x.typeId() == QMetaType::Double) {
                // Quantities and the part number as counted, the profit rate
                // with two decimals, amounts in the money format; the value
                // stays for sorting.
                const QString& k = kolonlar[c];
                // Quantity columns are STOK_NO and every name ending in MIK (DB_MIK, T_GIRMIK,
                // T_CIKMIK, KAL_MIK, ELMIK). For example, 1234.5 shows with the ",0.##" pattern.
                const bool miktar = k == QLatin1String("STOK_NO") || k.endsWith(QLatin1String("MIK"));
                const QString bicim = miktar                       ? QStringLiteral(",0.##")
                                      : k == QLatin1String("KAR") ? QStringLiteral(",0.00")
                                                                   : MoneyDisplayFormat();
                it->setText(FormatMoney(x.toDouble(), bicim));
                it->setData(x, Qt::UserRole);
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                it->setText(x.toString());
            }
            it->setEditable(false);
            items << it;
        }
        model->appendRow(items);
    }
    auto* lay = new QVBoxLayout(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(model);
    SiralanabilirYap(Grid);
    Grid->setWordWrap(false);
    Grid->verticalHeader()->hide();
    // Row height is the font's line height plus 6 pixels.
    Grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Grid->resizeColumnsToContents();
    lay->addWidget(Grid, 1);
    auto* bar = new QHBoxLayout;
    BtnExcel = new QPushButton(QStringLiteral("Excel"), this);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    bar->addStretch();
    bar->addWidget(BtnExcel);
    bar->addWidget(BtnKapat);
    lay->addLayout(bar);
    // The export's returned text is discarded when the button is clicked.
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormMaliyetList::BtnExcelClick));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
}

// Returns GridExport's result. gridExcel also ignores it.
QString TFormMaliyetList::BtnExcelClick() { return GridExport(QStringLiteral("E"), Grid, false); }

// ---------------------------------------------------------------------------

TFormMaliAnaliz::TFormMaliAnaliz(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormMaliAnaliz"));
    setWindowTitle(QStringLiteral("Maliyet Analizi"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    // The criteria box takes the spare width and the method box sits beside it.
    ust->addWidget(kurKriterler(), 1);
    ust->addWidget(kurYontem());
    lay->addLayout(ust);
    lay->addWidget(kurEnflasyon());
    lay->addLayout(kurDugmeler());
    // Settings are read first so the stored method and month are in place. YontemDegisti then sets
    // the enabled boxes whether or not reading the settings toggled a button, and AyDegisti leaves
    // month saving off.
    ayarlariOku();
    YontemDegisti();
    AyDegisti();
    // A month's result is stored only for the part it was run for.
    connect(Edit1, &QLineEdit::textChanged, this, Guarded(this, &TFormMaliAnaliz::AyDegisti));
}

// Writing in the destructor stores the settings however the dialog is closed.
TFormMaliAnaliz::~TFormMaliAnaliz() { ayarlariYaz(); }

QWidget* TFormMaliAnaliz::kurKriterler()
{
    const Db& db = m_env.ctx->Database1;
    auto* box = new QGroupBox(this);
    auto* f = new QFormLayout(box);
    Edit1 = new QLineEdit(box);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    f->addRow(QStringLiteral("Stok No"), stokNoSatiri(box, m_env, Edit1, &BtnStokSec));
    cmbAnaGrup = kutu(box, "cmbAnaGrup");
    seceneklerDoldur(cmbAnaGrup, anaGruplar());
    f->addRow(QStringLiteral("Ana Grup"), cmbAnaGrup);
    cmbGrup = grupKutusu(box, db);
    f->addRow(QStringLiteral("Grup"), cmbGrup);
    cmbOrjinalYerli = kutu(box, "cmbOrjinalYerli");
    seceneklerDoldur(cmbOrjinalYerli, {{QStringLiteral("O"), QStringLiteral("Orjinal")},
                                       {QStringLiteral("Y"), QStringLiteral("Yerli")},
                                       {QStringLiteral("R"), QStringLiteral("Orjinal Yan Sanayi")},
                                       {QStringLiteral("I"), QStringLiteral("İthal Yan Sanayi")}});
    f->addRow(QStringLiteral("Orjinal - Yerli"), cmbOrjinalYerli);
    cmbMensei = kutu(box, "cmbMensei");
    // The origin choices are the distinct non-null KAYNAK values of the stock table.
    seceneklerDoldur(cmbMensei, sorgudan(db, QStringLiteral("SELECT DISTINCT KAYNAK, KAYNAK FROM STOK WHERE KAYNAK "
                                                            "IS NOT NULL ORDER BY KAYNAK")));
    f->addRow(QStringLiteral("Menşei"), cmbMensei);
    DateEdit1 = new QLineEdit(box);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new QLineEdit(box);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    auto* tarih = new QHBoxLayout;
    tarih->addWidget(DateEdit1);
    tarih->addWidget(DateEdit2);
    f->addRow(QStringLiteral("Tarih Aralığı"), tarih);
    cmbDepo = depoKutusu(box, *m_env.ctx);
    f->addRow(QStringLiteral("Depo Kodu"), cmbDepo);
    // Choosing a warehouse resets the service-warehouse box through DepoDegisti.
    connect(cmbDepo, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormMaliAnaliz::DepoDegisti));
    // Backspace empties the warehouse (which ticks the service box again) and the part's look-ups.
    BackspaceBosaltir(this, {cmbDepo, cmbAnaGrup, cmbOrjinalYerli, cmbMensei});
    return box;
}

QWidget* TFormMaliAnaliz::kurYontem()
{
    auto* box = new QGroupBox(this);
    auto* f = new QFormLayout(box);
    auto onay = [&](const char* name, const QString& text, bool on) {
        auto* c = new QCheckBox(text, box);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(on);
        f->addRow(c);
        return c;
    };
    cbServisHesapla = onay("cbServisHesapla", QStringLiteral("Servis depoyu hesaba kat"), true);
    // A click on the box is followed by DepoDegisti, which sets the box again from the chosen
    // warehouse.
    connect(cbServisHesapla, &QCheckBox::clicked, this, Guarded(this, &TFormMaliAnaliz::DepoDegisti));
    cbFtrszirs = onay("cbFtrszirs", QStringLiteral("Faturalanmamış İrsaliyeleri Hesaba Kat"), false);
    cbNegatif = onay("cbNegatif", QStringLiteral("Negatif Stok Maliyetlerini Hesaplama"), true);
    cxDovizli = onay("cxDovizli", QStringLiteral("Dövizli"), false);
    CheckBox1 = onay("CheckBox1", QStringLiteral("Envanterde O Miktarlı Stokları Yazdırma"), false);
    auto* yontemKutusu = new QGroupBox(QStringLiteral("Hesaplama Yöntemi"), box);
    yontemKutusu->setObjectName(QStringLiteral("rgYontem"));
    // kriterOku casts the button ids straight to MaliyetYontemi, so 0 yearly, 1 monthly and 2 FIFO
    // must follow that enum's order.
    rgYontem = report::SecenekDugmeleri(
        yontemKutusu, {QStringLiteral("Yıllık Envantere Göre"), QStringLiteral("Aylık Envantere Göre"), QStringLiteral("FİFO")},
        0);
    f->addRow(yontemKutusu);
    // idToggled fires for both the button that was unchecked and the one that was checked. Acting
    // only on the checked one runs YontemDegisti once per change.
    connect(rgYontem, &QButtonGroup::idToggled, this, Guarded([this](int, bool secili) {
                if (secili)
                    YontemDegisti();
            }));
    auto* siralamaKutusu = new QGroupBox(QStringLiteral("Sıralama Kriteri"), box);
    siralamaKutusu->setObjectName(QStringLiteral("rgSiralama"));
    rgSiralama = report::SecenekDugmeleri(
        siralamaKutusu, {QStringLiteral("Stok Koda a Göre Sıralı"), QStringLiteral("Stok Adına Göre Sıralı")}, 0);
    f->addRow(siralamaKutusu);
    cbYil = kutu(box, "cbYil");
    cbYil->setEditable(true);
    // A span around the working year, not a fixed list that runs out.
    const int yil = m_env.ctx->CalismaYiliNo > 0 ? m_env.ctx->CalismaYiliNo : QDate::currentDate().year();
    // A working year Y lists Y-10 through Y+2, thirteen entries. The box is editable, so any other
    // year can be typed in.
    for (int y = yil - 10; y <= yil + 2; ++y)
        cbYil->addItem(QString::number(y));
    cbAy = kutu(box, "cbAy");
    ComboBox2 = kutu(box, "ComboBox2");
    ComboBox3 = kutu(box, "ComboBox3");
    // Each month box lists 1..12, so index i is month i+1 and index 11 makes the range end at
    // month 12.
    for (int a = 1; a <= 12; ++a)
        for (QComboBox* c : {cbAy, ComboBox2, ComboBox3})
            c->addItem(QString::number(a));
    ComboBox3->setCurrentIndex(11);
    auto* ay = new QHBoxLayout;
    ay->addWidget(cbYil);
    ay->addWidget(etiket(box, QStringLiteral("Ay"), cbAy));
    ay->addWidget(cbAy);
    f->addRow(etiket(box, QStringLiteral("Yıl"), cbYil), ay);
    auto* aralik = new QHBoxLayout;
    aralik->addWidget(ComboBox2);
    aralik->addWidget(ComboBox3);
    f->addRow(QStringLiteral("Hesaplanacak Ay Aralığı"), aralik);
    // Any change of year, month or range turns off storing the month that is shown.
    for (QComboBox* c : {cbYil, cbAy, ComboBox2, ComboBox3})
        connect(c, &QComboBox::currentTextChanged, this, Guarded(this, &TFormMaliAnaliz::AyDegisti));
    ComboBox1 = kutu(box, "ComboBox1");
    // cikti handles "Izgara" and "Excel" itself, sends "Dar Sürekli Form" to a narrow preview, and
    // passes every other text to RaporCikti.
    ComboBox1->addItems({QStringLiteral("Ön İzleme"), QStringLiteral("Word"), QStringLiteral("Excel"),
                         QStringLiteral("Text"), QStringLiteral("Izgara"), QStringLiteral("Yazıcı"),
                         QStringLiteral("Dar Sürekli Form")});
    f->addRow(QStringLiteral("Yazım Seçenekleri"), ComboBox1);
    return box;
}

QWidget* TFormMaliAnaliz::kurEnflasyon()
{
    auto* box = new QGroupBox(QStringLiteral("Enflasyon Düzeltmesi"), this);
    auto* h = new QHBoxLayout(box);
    CurrencyEdit1 = new QLineEdit(box);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = new QLineEdit(box);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    // The coefficients show six decimals once typed.
    for (QLineEdit* e : {CurrencyEdit1, CurrencyEdit2})
        connect(e, &QLineEdit::editingFinished, e, [e] { katsayiGoster(e); }); // unguarded: ui only
    h->addWidget(new QLabel(QStringLiteral("Dönem Başı Düzeltme Katsayısı"), box));
    h->addWidget(CurrencyEdit1);
    h->addWidget(new QLabel(QStringLiteral("Dönem İçi Düzeltme Katsayısı"), box));
    h->addWidget(CurrencyEdit2);
    auto dugme = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, box);
        b->setObjectName(QString::fromLatin1(name));
        h->addWidget(b);
    };
    dugme(Button1, "Button1", QStringLiteral("Hazırla"));
    dugme(Button2, "Button2", QStringLiteral("Excele Aktar"));
    dugme(Button3, "Button3", QStringLiteral("Yazdır"));
    dugme(Button4, "Button4", QStringLiteral("Envanter Yazdır"));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TFormMaliAnaliz::Button1Click));
    // Buttons 2–4 share DuzeltilmisCikti, which gets a code: 2 exports, 3 prints the cost report,
    // 4 prints the inventory list.
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { DuzeltilmisCikti(2); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { DuzeltilmisCikti(3); }));
    connect(Button4, &QPushButton::clicked, this, Guarded([this] { DuzeltilmisCikti(4); }));
    return box;
}

QLayout* TFormMaliAnaliz::kurDugmeler()
{
    auto* h = new QHBoxLayout;
    auto dugme = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        h->addWidget(b);
    };
    dugme(BtnOZYAZ, "BtnOZYAZ", QStringLiteral("  Liste Dökümü"));
    dugme(BtnEnv, "BtnEnv", QStringLiteral("Envanter Listesi Yazdır"));
    dugme(BitBtn1, "BitBtn1", QStringLiteral("Aylık Envanter Sonucunu Kaydet"));
    dugme(btnToplu, "btnToplu", QStringLiteral("Hesapla Sakla"));
    dugme(BitBtn3, "BitBtn3", QStringLiteral("&Kapat"));
    // Only a monthly listing enables this button.
    BitBtn1->setEnabled(false);
    connect(BtnOZYAZ, &QPushButton::clicked, this, Guarded(this, &TFormMaliAnaliz::BtnOZYAZClick));
    connect(BtnEnv, &QPushButton::clicked, this, Guarded(this, &TFormMaliAnaliz::BtnEnvClick));
    connect(BitBtn1, &QPushButton::clicked, this, Guarded(this, &TFormMaliAnaliz::BitBtn1Click));
    connect(btnToplu, &QPushButton::clicked, this, Guarded(this, &TFormMaliAnaliz::btnTopluClick));
    connect(BitBtn3, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
    return h;
}

void TFormMaliAnaliz::ayarlariOku()
{
    // Every key is read from the kAyar section of the registry store.
    auto oku = [](const char* key) { return ReadSetting(QString(), kAyar, QString::fromLatin1(key), StoreRegistry); };
    DateEdit1->setText(oku("Tarih1"));
    DateEdit2->setText(oku("Tarih2"));
    // qBound keeps a missing or out-of-range stored index on a real button: an empty value gives
    // 0, and a stored "7" for the method gives 2.
    rgSiralama->button(qBound(0, oku("Siralama").toInt(), 1))->setChecked(true);
    rgYontem->button(qBound(0, oku("Yontem").toInt(), 2))->setChecked(true);
    const QString yil = oku("Yil");
    // With no stored year, the session's working-year text is used.
    cbYil->setCurrentText(yil.isEmpty() ? m_env.ctx->CalismaYili : yil);
    const QString ay = oku("Ay");
    cbAy->setCurrentText(ay.isEmpty() ? QStringLiteral("1") : ay);
    // "-1"/"0"; "True"/"False" read the same, an empty value is true.
    const QString negatif = oku("Negatif");
    cbNegatif->setChecked(negatif.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0 &&
                          negatif != QLatin1String("0"));
    CurrencyEdit1->setText(oku("DonBasKatSayi"));
    CurrencyEdit2->setText(oku("DoniciKatSayi"));
    katsayiGoster(CurrencyEdit1);
    katsayiGoster(CurrencyEdit2);
    // Every opening starts on "Ön İzleme": a stored output choice does not
    // survive it (the choice is still written on close).
    ComboBox1->setCurrentIndex(0);
}

void TFormMaliAnaliz::ayarlariYaz()
{
    auto yaz = [](const char* key, const QString& v) { WriteSetting(QString(), kAyar, QString::fromLatin1(key), v, StoreRegistry); };
    yaz("YazimSecenek", ComboBox1->currentText());
    yaz("Tarih1", DateEdit1->text());
    yaz("Tarih2", DateEdit2->text());
    yaz("Siralama", QString::number(rgSiralama->checkedId()));
    yaz("Yontem", QString::number(rgYontem->checkedId()));
    yaz("Yil", cbYil->currentText());
    yaz("Ay", cbAy->currentText());
    // Written as "-1" or "0", which ayarlariOku reads back as checked or unchecked.
    yaz("Negatif", cbNegatif->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    yaz("DonBasKatSayi", CurrencyEdit1->text());
    yaz("DoniciKatSayi", CurrencyEdit2->text());
}

void TFormMaliAnaliz::YontemDegisti()
{
    // A new method turns off storing the month that is shown.
    BitBtn1->setEnabled(false);
    const int y = rgYontem->checkedId();
    const bool aylik = y == 1;
    // The year, month, range boxes and the bulk button work only for the monthly method.
    for (QWidget* w : {static_cast<QWidget*>(cbYil), static_cast<QWidget*>(cbAy), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(btnToplu)})
        w->setEnabled(aylik);
    // The start date is used only by the yearly method. The end date is used by yearly and FIFO,
    // so FIFO (id 2) has DateEdit1 off and DateEdit2 on.
    DateEdit1->setEnabled(y == 0);
    DateEdit2->setEnabled(!aylik);
    // The currency run is a yearly one.
    cxDovizli->setEnabled(y == 0);
}

void TFormMaliAnaliz::AyDegisti() { BitBtn1->setEnabled(false); }

void TFormMaliAnaliz::DepoDegisti()
{
    // The main warehouse's own list leaves the service warehouse out; any other choice takes it in.
    const QString depo = secilen(cmbDepo);
    // The main warehouse code is looked up on each change. An empty choice or any non-main
    // warehouse ticks the box, and the main warehouse clears it.
    cbServisHesapla->setChecked(depo.isEmpty() || depo != MerkezDepoKodu(m_env.ctx->Database1, *m_env.ctx));
}

bool TFormMaliAnaliz::kriterOku(MaliyetKriter* k)
{
    *k = MaliyetKriter();
    QString hata;
    k->yontem = static_cast<MaliyetYontemi>(rgYontem->checkedId());
    // An empty part number leaves stokNo at its default. A number that cannot be read shows
    // SayiOku's message.
    if (!Edit1->text().trimmed().isEmpty()) {
        double no = 0;
        if (!SayiOku(Edit1->text(), &no, &hata)) {
            ShowError(hata);
            return false;
        }
        k->stokNo = no;
    }
    // Only the chosen method's inputs are parsed: both dates for yearly, the end date for FIFO,
    // the year for monthly. The first failing parse's message is shown.
    if ((k->yontem == MaliyetYontemi::Yillik && !TarihAraligiOku(DateEdit1->text(), DateEdit2->text(), &k->bas, &k->son, &hata)) ||
        (k->yontem == MaliyetYontemi::Fifo && !TarihOku(DateEdit2->text(), &k->son, &hata)) ||
        (k->yontem == MaliyetYontemi::Aylik && !YilOku(cbYil->currentText(), &k->yil, &hata))) {
        ShowError(hata);
        return false;
    }
    // FIFO always uses the session's working year, not cbYil.
    if (k->yontem == MaliyetYontemi::Fifo)
        k->yil = m_env.ctx->CalismaYiliNo;
    // The month is read for every method. Text that is not a number gives 0.
    k->ay = cbAy->currentText().toInt();
    k->depo = secilen(cmbDepo);
    k->servisHesapla = cbServisHesapla->isChecked();
    k->irsaliyeler = cbFtrszirs->isChecked();
    k->negatifSifir = cbNegatif->isChecked();
    // The currency run counts only for yearly, even if the box stays ticked from earlier.
    k->dovizli = k->yontem == MaliyetYontemi::Yillik && cxDovizli->isChecked();
    k->adaGore = rgSiralama->checkedId() == 1;
    k->anaGrup = secilen(cmbAnaGrup);
    k->grup = secilen(cmbGrup);
    k->orjinal = secilen(cmbOrjinalYerli);
    k->mensei = secilen(cmbMensei);
    return true;
}

void TFormMaliAnaliz::listele(bool envanter)
{
    MaliyetKriter k;
    if (!kriterOku(&k))
        return;
    // Kept from the last listing. Button1Click passes it to DuzeltilmisAyHazirla, so preparing an
    // adjustment uses the negative-stock choice of the last run rather than the box's current
    // state.
    NoNegStok = k.negatifSifir;
    // Cleared before the run, so a cancelled or failed run leaves month storing off.
    m_aylikGosterildi = false;
    BitBtn1->setEnabled(false);
    // Read off the window's thread on a connection of the run's own, in one
    // transaction: "İptal" keeps even the FIFO run's stored year as it was,
    // and shows no report.
    const SessionContext& ctx = *m_env.ctx;
    QVector<MaliyetSatiri> rows;
    // When RaporVerisiTopla returns false, the method returns, and m_rows and m_son keep the
    // previous run's results.
    if (!RaporVerisiTopla(this, ctx.Database1, [&](const Db& own, IsIzleyici& iz) {
            Transaction tr(own);
            // Each progress step reports and then checks for cancellation, so "İptal" can stop the
            // run in the middle.
            rows = MaliyetAnalizi(own, ctx, k, [&](int bitti, int toplam) {
                iz.ilerleme(bitti, toplam, QStringLiteral("Maliyetler hesaplanıyor..."));
                iz.iptalDenetle();
            });
            iz.ilerleme(1, 1, QStringLiteral("Liste okundu."));
            iz.iptalDenetle();
            tr.commit();
        }))
        return;
    // Rows and criteria are replaced only after a completed run. m_son is what BitBtn1Click
    // stores.
    m_rows = rows;
    m_son = k;
    // A FIFO run leaves the period caption as the last average run set it.
    if (k.yontem != MaliyetYontemi::Fifo)
        m_donem = donemMetni(k);
    cikti(envanter, m_donem);
    // Only a monthly result can be stored, and the button turns on only after its output.
    if (k.yontem == MaliyetYontemi::Aylik) {
        m_aylikGosterildi = true;
        BitBtn1->setEnabled(true);
    }
}

void TFormMaliAnaliz::cikti(bool envanter, const QString& donem)
{
    const QString secim = ComboBox1->currentText();
    const Db& db = m_env.ctx->Database1;
    // "Izgara" opens the analysis grid modally instead of printing.
    if (secim == QLatin1String("Izgara")) {
        TFormMaliyetList f(m_rows, this);
        RunModal(f);
        return;
    }
    // "Excel" is the grid's own export: every analysis column, not the print's.
    if (secim == QLatin1String("Excel")) {
        gridExcel(m_rows, this);
        return;
    }
    // The narrow form is always previewed. Any other choice goes to RaporCikti by its text.
    const bool dar = secim == QLatin1String("Dar Sürekli Form");
    report::Report r = envanter ? EnvanterListesiRaporu(m_rows, donem, CheckBox1->isChecked(), firmaAdi(m_env))
                                : MaliyetRaporu(m_rows, donem, dar, firmaAdi(m_env));
    report::RaporCikti(db, r, r.name, dar ? report::OutputPreview : secim);
}

void TFormMaliAnaliz::BtnOZYAZClick() { listele(false); }
void TFormMaliAnaliz::BtnEnvClick() { listele(true); }

void TFormMaliAnaliz::BitBtn1Click()
{
    // Nothing is stored unless the last listing was a monthly one.
    if (!m_aylikGosterildi)
        return;
    if (AskYesNoCancel(QStringLiteral("Sonucu kaydetmek ister misiniz?")) != MsgYes)
        return;
    // Stores m_son, the criteria of the run that was shown, not the current boxes. Changing those
    // boxes has already turned this button off.
    AyiSakla(m_env.ctx->Database1, *m_env.ctx, m_son);
    ShowInfo(QStringLiteral("Hesaplanan Maliyet %1 Yılı, %2. Ayı Maliyeti Olarak Kaydedildi.")
                 .arg(m_son.yil)
                 .arg(m_son.ay));
}

void TFormMaliAnaliz::btnTopluClick()
{
    MaliyetKriter k;
    if (!kriterOku(&k))
        return;
    // A bulk run needs the monthly method, no part or group filter, and a range that does not run
    // backwards.
    if (k.yontem != MaliyetYontemi::Aylik)
        throw IslemReddi(QStringLiteral("Aylık yöntemi seçmelisiniz!"));
    if (k.filtreli())
        throw IslemReddi(QStringLiteral("Lütfen stok ve grup kriteri vermeden çalıştırınız!"));
    // A range from 3 to 1 is refused. A range from 3 to 6 computes months 3, 4, 5 and 6.
    const int ilk = ComboBox2->currentText().toInt(), son = ComboBox3->currentText().toInt();
    if (son < ilk)
        throw IslemReddi(QStringLiteral("Son ay ilk aydan önce olamaz!"));
    if (!AskYesNo(QStringLiteral("Toplu hesaplama yaptığınızda tüm aylık hesaplar kaydedilecektir. Devam etmek "
                                 "istiyor musunuz?")))
        return;
    // Under the progress window, on a connection of the run's own: "İptal" stores no month.
    const SessionContext& ctx = *m_env.ctx;
    if (!RaporVerisiTopla(this, ctx.Database1, [&](const Db& own, IsIzleyici& iz) {
            TopluHesapla(own, ctx, k, ilk, son, [&](int bitti, int toplam) {
                iz.ilerleme(bitti, toplam, QStringLiteral("Maliyetler hesaplanıyor..."));
                iz.iptalDenetle();
            });
        }))
        return;
    ShowInfo(QStringLiteral("Toplu hesaplama tamamlandı!"));
    // After a bulk run the month box moves to the last month computed, and listele shows that
    // month, which enables storing it.
    cbAy->setCurrentText(QString::number(son));
    listele(false);
}

// Reads the criteria, then always reads the year and month from cbYil and cbAy, whatever the
// method. The coefficient box is read only when the month equals katsayiAyi. Button1Click passes
// month 1 with CurrencyEdit1, so month 5 gives a factor of 1 without reading the box.
bool TFormMaliAnaliz::duzeltmeKriteri(MaliyetKriter* k, int katsayiAyi, const QLineEdit* katsayi, double* kats)
{
    if (!kriterOku(k))
        return false;
    QString hata;
    if (!YilOku(cbYil->currentText(), &k->yil, &hata)) {
        ShowError(hata);
        return false;
    }
    k->ay = cbAy->currentText().toInt();
    *kats = 1.0;
    // The coefficient counts in its own month only; an empty box is 1.
    if (k->ay == katsayiAyi) {
        if (!SayiOku(katsayi->text(), kats, &hata)) {
            ShowError(hata);
            return false;
        }
        if (std::isnan(*kats))
            *kats = 1.0;
    }
    return true;
}

void TFormMaliAnaliz::Button1Click()
{
    MaliyetKriter k;
    double kats = 1.0;
    if (!duzeltmeKriteri(&k, 1, CurrencyEdit1, &kats))
        return;
    if (AskYesNoCancel(QStringLiteral("Hazırlamak istiyormusunuz?")) != MsgYes)
        return;
    // Uses NoNegStok from the last listing, not cbNegatif.
    DuzeltilmisAyHazirla(m_env.ctx->Database1, *m_env.ctx, k.yil, k.ay, kats, NoNegStok);
    ShowInfo(QStringLiteral("Hesaplanan Düzeltilmiş Maliyet %1 Yılı, %2. Ayı Olarak Kaydedildi.").arg(k.yil).arg(k.ay));
    ShowInfo(QStringLiteral("Enflasyon Düzeltmesi Tamamlandı."));
}

void TFormMaliAnaliz::DuzeltilmisCikti(int hangisi)
{
    MaliyetKriter k;
    double kats = 1.0;
    // The outputs take their coefficient from CurrencyEdit2, which counts only in month 12.
    if (!duzeltmeKriteri(&k, 12, CurrencyEdit2, &kats))
        return;
    // Replaces m_rows with the adjusted month, but m_son stays as the last listing left it.
    m_rows = DuzeltilmisAy(m_env.ctx->Database1, *m_env.ctx, k, kats);
    // Set to monthly so the period caption spans k.yil's month k.ay.
    k.yontem = MaliyetYontemi::Aylik;
    const QString donem = donemMetni(k);
    const Db& db = m_env.ctx->Database1;
    // The adjusted rows with every column of the analysis.
    if (hangisi == 2) {
        gridExcel(m_rows, this);
        return;
    }
    report::Report r = hangisi == 4 ? EnvanterListesiRaporu(m_rows, donem, CheckBox1->isChecked(), firmaAdi(m_env))
                                    : MaliyetRaporu(m_rows, donem, false, firmaAdi(m_env));
    // Printing always previews, whatever ComboBox1 holds.
    report::RaporCikti(db, r, r.name, report::OutputPreview);
}

void MaliAnalizGoster(ReportMenuEnv& env)
{
    // The dialog runs modally over the menu, and its destructor writes the settings when it
    // returns.
    TFormMaliAnaliz f(env, env.menu);
    RunModal(f);
}

// ---------------------------------------------------------------------------

TFormEnvanter::TFormEnvanter(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormEnvanter"));
    setWindowTitle(QStringLiteral("Envanter Raporu"));
    const Db& db = env.ctx->Database1;
    auto* lay = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Envanter Raporu Sorgusu"), this);
    auto* f = new QFormLayout(box);
    // The box's index is cast to EnvanterYontemi, so the item order must follow that enum.
    RadioGroup1 = kutu(box, "RadioGroup1");
    RadioGroup1->addItems({QStringLiteral("Girişlerin Ortalaması"), QStringLiteral("Ortalama Maliyet"),
                           QStringLiteral("FİFO"), QStringLiteral("LİFO")});
    f->addRow(QStringLiteral("Uygulanacak Yöntem"), RadioGroup1);
    auto satir = [&](QLineEdit*& e, const char* name, const QString& label) {
        e = new QLineEdit(box);
        e->setObjectName(QString::fromLatin1(name));
        f->addRow(label, e);
    };
    Edit1 = new QLineEdit(box);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    f->addRow(QStringLiteral("Stok No"), stokNoSatiri(box, env, Edit1, &BtnStokSec));
    satir(DateEdit1, "DateEdit1", QStringLiteral("Tarih Aralığı"));
    satir(DateEdit2, "DateEdit2", QString());
    cmbDepo = depoKutusu(box, *env.ctx);
    f->addRow(QStringLiteral("Depo Kodu"), cmbDepo);
    // Backspace empties the warehouse choice.
    BackspaceBosaltir(this, {cmbDepo});
    cmbAnaGrup = kutu(box, "cmbAnaGrup");
    seceneklerDoldur(cmbAnaGrup, anaGruplar());
    f->addRow(QStringLiteral("Dökümde Ana Grup Filtresi"), cmbAnaGrup);
    cmbGrup = grupKutusu(box, db);
    f->addRow(QStringLiteral("Dökümde Grup Filtresi"), cmbGrup);
    satir(EditStok, "EditStok", QStringLiteral("Miktar>="));
    MarkaSatiri(box, env, &EditMarka, &BtnMarka);
    f->addRow(QStringLiteral("Marka Kodu"), YanYana(EditMarka, BtnMarka));
    ComboBox1 = kutu(box, "ComboBox1");
    ComboBox1->addItems({QStringLiteral("Ön İzleme"), QStringLiteral("Word"), QStringLiteral("Excel"),
                         QStringLiteral("PDF")});
    f->addRow(QStringLiteral("Yazım Seçenekleri"), ComboBox1);
    lay->addWidget(box);
    Label5 = new QLabel(this);
    lay->addWidget(Label5);
    auto* h = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Yeni Envanter Hazırla"), this);
    BtnOZYAZ = new QPushButton(QStringLiteral("Liste Dökümü"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Kapat"), this);
    // Listing stays off until BitBtn1Click has stored the criteria.
    BtnOZYAZ->setEnabled(false);
    for (QPushButton* b : {BitBtn1, BtnOZYAZ, BitBtn3})
        h->addWidget(b);
    lay->addLayout(h);
    connect(BitBtn1, &QPushButton::clicked, this, Guarded(this, &TFormEnvanter::BitBtn1Click));
    connect(BtnOZYAZ, &QPushButton::clicked, this, Guarded(this, &TFormEnvanter::BtnOZYAZClick));
    connect(BitBtn3, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
}

void TFormEnvanter::BitBtn1Click()
{
    EnvanterKriter k;
    QString hata;
    k.yontem = static_cast<EnvanterYontemi>(RadioGroup1->currentIndex());
    double no = std::nan("");
    // If the part number fails, the dates are not read. Either failure shows its message and
    // stores nothing.
    if (!SayiOku(Edit1->text(), &no, &hata) || !TarihAraligiOku(DateEdit1->text(), DateEdit2->text(), &k.bas, &k.son, &hata)) {
        ShowError(hata);
        return;
    }
    // A part number still NaN after reading becomes 0.
    k.stokNo = std::isnan(no) ? 0 : no;
    k.depo = secilen(cmbDepo);
    k.bugun = QDate::currentDate();
    // Nothing is computed here. The stored criteria are prepared when the list is run.
    m_hazirlik = k;
    BtnOZYAZ->setEnabled(true);
    Label5->clear();
}

QString TFormEnvanter::BtnOZYAZClick()
{
    EnvanterBaskiKriteri k;
    QString hata;
    // The minimum quantity for listing. A value that cannot be read stops the listing before any
    // work.
    if (!SayiOku(EditStok->text(), &k.enAzMiktar, &hata)) {
        ShowError(hata);
        return {};
    }
    k.depo = secilen(cmbDepo);
    k.anaGrup = secilen(cmbAnaGrup);
    k.grup = secilen(cmbGrup);
    k.marka = EditMarka->text().trimmed();
    const Db& db = m_env.ctx->Database1;
    // The valuation's working table lives on the run's own connection and
    // goes with it: "İptal" leaves nothing behind and prints nothing.
    const SessionContext& ctx = *m_env.ctx;
    // A copy, so the run works on the criteria as they were when listing started.
    const EnvanterKriter hazirlik = m_hazirlik;
    QVector<EnvanterSatiri> rows;
    // Preparation and listing run on the same connection of the run's own, inside one progress
    // window, so the list reads the working table the preparation filled.
    if (!RaporVerisiTopla(this, db, [&](const Db& own, IsIzleyici& iz) {
            EnvanterHazirla(own, ctx, hazirlik, [&](int bitti, int toplam) {
                iz.ilerleme(bitti, toplam, QStringLiteral("Envanter hazırlanıyor..."));
                iz.iptalDenetle();
            });
            rows = EnvanterListesi(own, ctx, k);
            iz.ilerleme(1, 1, QStringLiteral("Liste okundu."));
            iz.iptalDenetle();
        }))
        return {};
    report::Report r = EnvanterRaporu(rows, static_cast<EnvanterYontemi>(RadioGroup1->currentIndex()),
                                      firmaAdi(m_env));
    // After a listing, the next one needs preparing again.
    BtnOZYAZ->setEnabled(false);
    const QString yazim = ComboBox1->currentText();
    // Every output other than PDF returns RaporCikti's result.
    if (yazim != report::OutputPdf)
        return report::RaporCikti(db, r, r.name, yazim);
    // The valuation names its PDF a picture of the report.
    report::RaporCikti(db, r, r.name, report::OutputPageSetupOnly);
    report::SaveChoice pdf;
    report::SaveChoiceFor(yazim, &pdf);
    pdf.title = QStringLiteral("Resim(PDF) Olarak Sakla");
    return report::SaveDocumentAs(report::Render(r), pdf);
}

void EnvanterGoster(ReportMenuEnv& env)
{
    TFormEnvanter f(env, env.menu);
    RunModal(f);
}

} // namespace tornaly::reports
