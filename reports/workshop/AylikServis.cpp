/*
 * Builds two reports for the working year: closed work orders counted per vehicle model and month,
 * and monthly invoice totals of parts and labour split by sale and service invoice kind.
 * AylikIEYogunlugu and AylikFaturaToplamlari run grouped SQL statements, report a (done, total)
 * step after each one and return plain structs. The dialogs show those structs in grids, draw
 * charts on request and pass a Report from AylikYogunlukRaporu or AylikFaturaRaporu to RaporCikti.
 * The two Goster entry points collect the data first under a progress window and open the modal
 * dialog only if that collection succeeds.
 */
#include "reports/workshop/AylikServis.h"

#include "controls/Siralama.h"
#include "export/TableExport.h"

#include "context/SessionContext.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "connection/DialogRunner.h"
#include "progress/UzunIs.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
// Column aliases in the month-count SQL and also field names of the printed report, so both must
// keep the same spelling; month m uses index m - 1.
const QStringList kAyKolon{QStringLiteral("OCAK"), QStringLiteral("SUBAT"), QStringLiteral("MART"), QStringLiteral("NISAN"),
                           QStringLiteral("MAYIS"), QStringLiteral("HAZIRAN"), QStringLiteral("TEMMUZ"),
                           QStringLiteral("AGUSTOS"), QStringLiteral("EYLUL"), QStringLiteral("EKIM"),
                           QStringLiteral("KASIM"), QStringLiteral("ARALIK")};
// Headings of the printed report's month columns, in the same order as kAyKolon; July and August
// are abbreviated here, while AyAdlari spells July out.
const QStringList kAyBaslik{QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"), QStringLiteral("Nisan"),
                            QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Tem."), QStringLiteral("Ağus."),
                            QStringLiteral("Eylül"), QStringLiteral("Ekim"), QStringLiteral("Kasım"), QStringLiteral("Aralık")};

// Falls back to the current year when there is no session context or when CalismaYili is not a
// positive integer, because toInt returns 0 for text it cannot parse.
int calismaYili(const ReportMenuEnv& env)
{
    const int y = env.ctx ? env.ctx->CalismaYili.toInt() : 0;
    return y > 0 ? y : QDate::currentDate().year();
}

// Half-open range from the start of January 1 of yil to the start of January 1 of yil + 1; the
// queries use >= BTRH and < STRH, so orders timed late on the last day of the year still count.
QVariantMap yilAraligi(int yil)
{
    return {{QStringLiteral("BTRH"), QDate(yil, 1, 1).startOfDay()}, {QStringLiteral("STRH"), QDate(yil + 1, 1, 1).startOfDay()}};
}

// Reads twelve month counts starting at column ilk and the yearly count at ilk + 12. The model
// query passes 2 because code and name come first, and the total query passes 1 to skip its SELECT
// 0 column. A NULL sum reads as 0.
AylikSayim sayimOku(Query& q, int ilk)
{
    AylikSayim s;
    for (int m = 0; m < 12; ++m)
        s.ay[m] = q.value(ilk + m).toLongLong();
    s.yillik = q.value(ilk + 12).toLongLong();
    return s;
}

// Numeric cells in both grids use this right-aligned item.
QStandardItem* sagaDayali(const QString& text)
{
    auto* it = new QStandardItem(text);
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// Index 0 selects preview; the combo's current text is passed unchanged to RaporCikti as the
// output kind.
QComboBox* ciktiKutusu(QWidget* parent)
{
    auto* cb = new QComboBox(parent);
    cb->setObjectName(QStringLiteral("RGYazim"));
    cb->addItems({report::OutputPreview, report::OutputWord, report::OutputExcel, report::OutputText});
    cb->setCurrentIndex(0);
    cb->setToolTip(QStringLiteral("Yazım Seçenekleri"));
    return cb;
}
} // namespace

// Month names for the chart categories and the grid headers.
const QStringList& AyAdlari()
{
    static const QStringList a{QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"), QStringLiteral("Nisan"),
                               QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"),
                               QStringLiteral("Ağus."), QStringLiteral("Eylül"), QStringLiteral("Ekim"),
                               QStringLiteral("Kasım"), QStringLiteral("Aralık")};
    return a;
}

// Runs two statements and reports a step after each. The first groups closed, non-cancelled orders
// by model; because of the LEFT JOIN, orders whose type matches no model fall under a NULL code.
// The second counts all closed orders of the year, cancelled ones included, so its total can
// exceed the sum of the model rows.
AylikYogunluk AylikIEYogunlugu(const Db& db, int yil, const std::function<void(int, int)>& adim)
{
    // The dialect supplies the month expression, which yields 1 to 12, so the same CASE text runs
    // on each supported database.
    const QString ay = db.dialect().monthExpr(QStringLiteral("ISEMRI.TAHMINI_TES_TRH"));
    QString sayimlar;
    for (int m = 1; m <= 12; ++m)
        sayimlar += QStringLiteral(", SUM(CASE WHEN %1=%2 THEN 1 ELSE 0 END) AS %3").arg(ay).arg(m).arg(kAyKolon[m - 1]);
    sayimlar += QStringLiteral(", COUNT(*) AS TYILLIK");
    // The total row counts every closed work order of the year; a cancelled
    // one counts there and in no model row.
    const QString kapali = QStringLiteral(" FROM ISEMRI LEFT OUTER JOIN MODEL ON (ISEMRI.ARAC_TIP=MODEL.ARC_MODEL_KODU)"
                                          " WHERE ISEMRI.KAPANDI='E'"
                                          " AND ISEMRI.TAHMINI_TES_TRH>=:BTRH AND ISEMRI.TAHMINI_TES_TRH<:STRH");
    // COALESCE treats a NULL IPTAL as not cancelled, so only an explicit 'E' removes an order from
    // the model rows.
    const QString kosul = kapali + QStringLiteral(" AND COALESCE(ISEMRI.IPTAL,'H')<>'E'");
    AylikYogunluk y;
    // The grouping is by code only, so MIN picks one name per code. Rows are sorted by yearly
    // count ascending, then by code.
    Query q(db, QStringLiteral("SELECT MODEL.ARC_MODEL_KODU, MIN(MODEL.ARC_MODEL_ADI) AS MODEL_ADI") + sayimlar + kosul +
                    QStringLiteral(" GROUP BY MODEL.ARC_MODEL_KODU ORDER BY TYILLIK, MODEL.ARC_MODEL_KODU"));
    q.bindAll(yilAraligi(yil)).exec();
    while (q.next()) {
        // Column 0 is the code, column 1 the name, and the counts start at column 2.
        AylikSayim s = sayimOku(q, 2);
        s.kod = q.value(0).toString();
        s.ad = q.value(1).toString();
        y.modeller << s;
    }
    if (adim)
        adim(1, 2);
    // SELECT 0 is a placeholder so that the counts start at column 1. Without GROUP BY the
    // statement returns one row even when nothing matches; then COUNT is 0 and the NULL sums read
    // as 0.
    Query t(db, QStringLiteral("SELECT 0") + sayimlar + kapali);
    t.bindAll(yilAraligi(yil)).exec();
    if (t.next())
        y.toplam = sayimOku(t, 1);
    // The name is set after the read, so the total row is labelled even if no row came back.
    y.toplam.ad = QStringLiteral("Toplam");
    if (adim)
        adim(2, 2);
    return y;
}

// One bar series named "Aylar" with twelve values over the AyAdlari categories; both the printed
// summary chart and the on-screen chart start from this spec.
report::ChartSpec YogunlukGrafigi(const AylikSayim& s, const QString& baslik)
{
    report::ChartSpec c;
    c.kind = report::ChartSpec::Bar;
    c.title = baslik;
    c.categories = AyAdlari();
    QList<double> v;
    for (qint64 n : s.ay)
        v << double(n);
    c.series = {{QStringLiteral("Aylar"), v}};
    return c;
}

// Fields are MODEL_ADI, TYILLIK and the twelve kAyKolon names. The code stands in for an empty
// model name, and counts are passed as doubles so the money columns with the ",0" format print
// them as whole numbers.
report::Report AylikYogunlukRaporu(const AylikYogunluk& y, const ReportMenuEnv& env)
{
    QStringList alanlar{QStringLiteral("MODEL_ADI"), QStringLiteral("TYILLIK")};
    alanlar << kAyKolon;
    QVector<QVector<QVariant>> rows;
    for (const AylikSayim& s : y.modeller) {
        QVector<QVariant> r{s.ad.isEmpty() ? s.kod : s.ad, double(s.yillik)};
        for (qint64 n : s.ay)
            r << double(n);
        rows << r;
    }
    report::ListReportBuilder b(QStringLiteral("İş Emri Yoğunluğunun Aylık Dağılımı"));
    FirmaBasligi(env, b);
    b.source(report::RecordsSource(alanlar, rows))
        .name(QStringLiteral("QRAylikIEYog"))
        .landscape()
        .text(QStringLiteral("MODEL_ADI"), QStringLiteral("Model"), 48)
        .money(QStringLiteral("TYILLIK"), QStringLiteral("Toplam"), 16, true, QStringLiteral(",0"));
    for (int m = 0; m < 12; ++m)
        b.money(kAyKolon[m], kAyBaslik[m], 15, true, QStringLiteral(",0"));
    b.summary(QStringLiteral("Toplam"));
    report::Report r = b.build();
    // The chart is placed 2 units below the built summary band and is 90 tall, so the band grows
    // by 94 to keep 2 units of space under it.
    const double h = r.summary.height;
    r.summary.add(report::ChartEl(0, h + 2, 250, 90,
                                  YogunlukGrafigi(y.toplam, QStringLiteral("Aylara Göre Yıllık Toplam İ.E. Yoğunluğu Grafiği"))));
    r.summary.height = h + 94;
    return r;
}

// grup has eight triples of {amount, discount, net}. Even indices hold parts and odd ones labour,
// in pairs: 0-1 counter sales, 2-3 service type I, 4-5 type G, 6-7 type E. This sums the parts
// nets.
double AyFaturaSatiri::parcaTop() const
{
    return grup[0][2] + grup[2][2] + grup[4][2] + grup[6][2];
}
// Sums the labour nets, the odd indices of the same four pairs.
double AyFaturaSatiri::iscilikTop() const
{
    return grup[1][2] + grup[3][2] + grup[5][2] + grup[7][2];
}
// Sums the discount of all eight groups, parts and labour together.
double AyFaturaSatiri::indirimTut() const
{
    double t = 0;
    for (const auto& g : grup)
        t += g[1];
    return t;
}
// The net total adds the separately summed 'M' sales net to the parts and labour nets.
double AyFaturaSatiri::topTut() const { return parcaTop() + iscilikTop() + servPrimFatNet; }

// All twelve rows are created first, so months without invoices still appear with zeros; the month
// names come from the Turkish locale's full month format.
QList<AyFaturaSatiri> AylikFaturaToplamlari(const Db& db, int yil, const std::function<void(int, int)>& adim)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QList<AyFaturaSatiri> rows;
    for (int m = 1; m <= 12; ++m) {
        AyFaturaSatiri s;
        s.ayNo = m;
        s.ay = tr.toString(QDate(yil, m, 1), QStringLiteral("MMMM"));
        rows << s;
    }
    // Maps a month number to its row. Any value outside 1 to 12, such as 0 read from a NULL month,
    // gives null, and that result row is skipped.
    const auto satir = [&](int ay) -> AyFaturaSatiri* { return ay >= 1 && ay <= 12 ? &rows[ay - 1] : nullptr; };
    // Counter sales: TIP 'M' is kept apart and every other listed type collapses to 'R', so each
    // month has one row per SAT_TIP. Lines of SAT_TIP 'A' are left out, and GROUP BY uses column
    // positions.
    Query b(db, QStringLiteral("SELECT ") + db.dialect().monthExpr(QStringLiteral("SATIS.FATARIH")) +
                    QStringLiteral(" AS AYI, CASE WHEN SATIS.TIP='M' THEN 'M' ELSE 'R' END AS TIP, SATISAYR.SAT_TIP,"
                                   " SUM(SATISAYR.GER_TUT), SUM(SATISAYR.FIYAT*SATISAYR.MIKTAR), SUM(SATISAYR.ISK_TUT)"
                                   " FROM SATIS INNER JOIN SATISAYR ON (SATIS.SATIS_NO=SATISAYR.SATIS_NO)"
                                   " WHERE SATIS.FATARIH>=:BTRH AND SATIS.FATARIH<:STRH"
                                   " AND SATIS.TIP IN ('F','R','A','E','M') AND SATISAYR.SAT_TIP<>'A'"
                                   " GROUP BY 1, 2, 3"));
    b.bindAll(yilAraligi(yil)).exec();
    while (b.next()) {
        AyFaturaSatiri* s = satir(b.value(0).toInt());
        if (!s)
            continue;
        const QString tip = b.value(1).toString(), sat = b.value(2).toString();
        const double net = b.value(3).toDouble(), tutar = b.value(4).toDouble(), isk = b.value(5).toDouble();
        // 'M' nets are added to servPrimFatNet across all of their SAT_TIP values and never reach
        // the parts and labour groups.
        if (tip == QLatin1String("M")) {
            s->servPrimFatNet += net;
            continue;
        }
        // 'P' goes to group 0 and 'I' to group 1; any other SAT_TIP is dropped. Plain assignment
        // is enough because the grouping gives one row per month and SAT_TIP.
        const int g = sat == QLatin1String("P") ? 0 : sat == QLatin1String("I") ? 1 : -1;
        if (g >= 0)
            s->grup[g] = {tutar, isk, net};
    }
    if (adim)
        adim(1, 2);
    // Service invoices of types I, G and E; lines with GARANTI_TIP 'G' are left out, and a NULL
    // GARANTI_TIP counts as not 'G'.
    Query f(db, QStringLiteral("SELECT ") + db.dialect().monthExpr(QStringLiteral("SERFAT.TARIH")) +
                    QStringLiteral(" AS AYI, SERFAT.FAT_TUR, SERFATDT.PARCA_ISCILIK, SUM(SERFATDT.GER_TUT),"
                                   " SUM(SERFATDT.BIRIM_FIYAT*SERFATDT.MIKTAR), SUM(SERFATDT.ISK_TUT)"
                                   " FROM SERFATDT INNER JOIN SERFAT ON (SERFAT.SATIS_NO=SERFATDT.SATIS_NO)"
                                   " WHERE SERFAT.TARIH>=:BTRH AND SERFAT.TARIH<:STRH AND SERFAT.FAT_TUR IN ('I','G','E')"
                                   " AND COALESCE(SERFATDT.GARANTI_TIP,'')<>'G' GROUP BY 1, 2, 3"));
    f.bindAll(yilAraligi(yil)).exec();
    while (f.next()) {
        AyFaturaSatiri* s = satir(f.value(0).toInt());
        if (!s)
            continue;
        const QString tur = f.value(1).toString(), pi = f.value(2).toString();
        const int taban = tur == QLatin1String("I") ? 2 : tur == QLatin1String("G") ? 4 : 6;
        const int g = pi == QLatin1String("P") ? taban : pi == QLatin1String("I") ? taban + 1 : -1;
        if (g >= 0)
            s->grup[g] = {f.value(4).toDouble(), f.value(5).toDouble(), f.value(3).toDouble()};
    }
    if (adim)
        adim(2, 2);
    return rows;
}

namespace {
// Pairs a report field name with its heading; the strings are Latin-1 and UTF-8 literals,
// converted in faturaKolonlari.
struct FaturaKolonu {
    const char* alan;
    const char* baslik;
};
// The groups' columns in the order of the grid: amount, discount, net.
const FaturaKolonu kGrupKolonlari[8][3] = {
    {{"BankoParcaTut", "Banko Prç.Tut"}, {"BankoParcaIndirim", "Banko Prç.İndr."}, {"BankoParcaNet", "Banko Prç.Net Tut."}},
    {{"BankoIscilkTut", "Banko İşç.Tut."}, {"BankoIscilkIndirim", "Banko İşç.İndr."}, {"BankoIscilkNet", "Banko İşç.Net Tut."}},
    {{"IEParcaTut", "İ.E.Parça Tut."}, {"IEParcaIndirim", "İ.E.Parça İndr."}, {"IEParcaNet", "İ.E.Parça Net Tut."}},
    {{"IEIscilikTut", "İ.E.İşç. Tut."}, {"IEIscilikIndirm", "İ.E.İşç. İndir."}, {"IEIscilikNet", "İ.E.İşç. Net Tut."}},
    {{"GRParcaTut", "Gr.Parça Tut."}, {"GRParcaIndirim", "Gr.Parça İndirim"}, {"GRParcaNet", "Gr.Parça Net"}},
    {{"GRIscilikTut", "Gr.İşç. Tut."}, {"GRIscilikIndirim", "Gr.İşç. İndirim"}, {"GRIscilikNet", "Gr.İşç. Net"}},
    {{"ExpParcaTut", "Exp.ParcaTut"}, {"ExpParcaIndirim", "Exp.ParcaIndirim"}, {"ExpParcaNet", "Exp.ParcaNet"}},
    {{"ExpIscilikTut", "Exp.IscilikTut"}, {"ExpIscilikIndirim", "Exp.IscilikIndirim"}, {"ExpIscilikNet", "Exp.IscilikNet"}}};

// Returns 29 columns: four totals, the 24 group columns in grup order, then servPrimFatNet. The
// order must match faturaDegerleri value for value, because grids and reports pair them by
// position.
QList<QPair<QString, QString>> faturaKolonlari()
{
    QList<QPair<QString, QString>> k{{QStringLiteral("ParcaTop"), QStringLiteral("Top.Parça Net Tutarı")},
                                     {QStringLiteral("IscilikTop"), QStringLiteral("Top.İşçilik Net Tutarı")},
                                     {QStringLiteral("IndirimTut"), QStringLiteral("Top.İndirim Tut.")},
                                     {QStringLiteral("TopTut"), QStringLiteral("Toplam Net Tut.")}};
    for (const auto& g : kGrupKolonlari)
        for (const auto& c : g)
            k << qMakePair(QString::fromLatin1(c.alan), QString::fromUtf8(c.baslik));
    k << qMakePair(QStringLiteral("ServPrimFatNet"), QStringLiteral("Serv.PrimFatNet"));
    return k;
}

// Values in exactly the order of faturaKolonlari: four totals, then each group's amount, discount
// and net, then servPrimFatNet.
QVector<double> faturaDegerleri(const AyFaturaSatiri& s)
{
    QVector<double> v{s.parcaTop(), s.iscilikTop(), s.indirimTut(), s.topTut()};
    for (const auto& g : s.grup)
        for (double d : g)
            v << d;
    v << s.servPrimFatNet;
    return v;
}
} // namespace

// The record source holds all 29 values, but only the 13 fields in the list below are printed.
// Each one is matched to its heading by field name, so a name missing from faturaKolonlari prints
// nothing.
report::Report AylikFaturaRaporu(const QList<AyFaturaSatiri>& rows, int yil, const ReportMenuEnv& env)
{
    const auto kolonlar = faturaKolonlari();
    QStringList alanlar{QStringLiteral("Aylar")};
    for (const auto& k : kolonlar)
        alanlar << k.first;
    QVector<QVector<QVariant>> veri;
    for (const AyFaturaSatiri& s : rows) {
        QVector<QVariant> r{s.ay};
        for (double d : faturaDegerleri(s))
            r << d;
        veri << r;
    }
    report::ListReportBuilder b(QString::number(yil) + QStringLiteral(" Yılı Aylık Yedek Parça, İşçilik Fatura Toplamları"));
    FirmaBasligi(env, b);
    b.source(report::RecordsSource(alanlar, veri)).name(QStringLiteral("QRAylikFatTop")).landscape().fontSize(6)
        .text(QStringLiteral("Aylar"), QStringLiteral("Ay"), 16);
    // The totals and the parts and labour nets fit one landscape page.
    for (const char* a : {"ParcaTop", "IscilikTop", "IndirimTut", "TopTut", "BankoParcaNet", "BankoIscilkNet", "IEParcaNet",
                          "IEIscilikNet", "GRParcaNet", "GRIscilikNet", "ExpParcaNet", "ExpIscilikNet", "ServPrimFatNet"}) {
        const QString alan = QString::fromLatin1(a);
        for (const auto& k : kolonlar)
            if (k.first == alan)
                b.money(alan, k.second, 19);
    }
    b.summary(QStringLiteral("Toplam"));
    return b.build();
}

// Reads the data synchronously, with no progress window or step callback, and dereferences
// env.ctx, so a session context is required here even though calismaYili accepts a missing one.
TFormAylikIEYog::TFormAylikIEYog(const ReportMenuEnv& env, QWidget* parent)
    : TFormAylikIEYog(env, AylikIEYogunlugu(env.ctx->Database1, calismaYili(env)), parent)
{
}

// Builds the dialog around data that has already been read; the Goster entry points use this
// constructor after collecting the data under a progress window.
TFormAylikIEYog::TFormAylikIEYog(const ReportMenuEnv& env, AylikYogunluk veri, QWidget* parent)
    : QDialog(parent), m_env(env), m_veri(std::move(veri))
{
    setObjectName(QStringLiteral("FormAylikIEYog"));
    setWindowTitle(QStringLiteral("İş Emri Yoğunluğunun Aylık Dağılımı"));
    auto* top = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("AYLARA GÖRE TOPLAM İŞ EMRİ SAYISI"), this);
    top->addWidget(baslik);
    top->addWidget(new QLabel(QStringLiteral("(* Kapanmış İş Emirleri Sorguya Dahil Edilmiştir. Ve İ.E.Kapanış Tarihine "
                                             "Göre Aylık Toplam Alınmıştır.)"),
                              this));
    // Both grids use this filler: a 14-column model with Model, Toplam and the months, owned by
    // the grid. Zero counts show as blank cells.
    auto doldur = [](QTableView* grid, const QList<AylikSayim>& satirlar) {
        auto* m = new QStandardItemModel(0, 14, grid);
        QStringList h{QStringLiteral("Model"), QStringLiteral("Toplam")};
        h << AyAdlari();
        m->setHorizontalHeaderLabels(h);
        for (const AylikSayim& s : satirlar) {
            QList<QStandardItem*> r{new QStandardItem(s.ad.isEmpty() ? s.kod : s.ad),
                                    sagaDayali(s.yillik ? QString::number(s.yillik) : QString())};
            for (qint64 n : s.ay)
                r << sagaDayali(n ? QString::number(n) : QString());
            m->appendRow(r);
        }
        grid->setModel(m);
    };
    GridModel = new QTableView(this);
    GridModel->setObjectName(QStringLiteral("GridModel"));
    GridModel->setSelectionBehavior(QAbstractItemView::SelectRows);
    doldur(GridModel, m_veri.modeller);
    // The models sort; the chart reads the model shown.
    SiralanabilirYap(GridModel, [this](const QList<int>& eskiSira) { SirayaKoy(m_veri.modeller, eskiSira); });
    top->addWidget(GridModel, 1);
    GridToplam = new QTableView(this);
    GridToplam->setObjectName(QStringLiteral("GridToplam"));
    GridToplam->setMaximumHeight(70);
    // The totals grid holds only the single total row, the one that includes cancelled orders.
    doldur(GridToplam, {m_veri.toplam});
    SiralamaYok(GridToplam, QStringLiteral("one-row totals footer"));
    top->addWidget(GridToplam);
    PanelGrafik = new QWidget(this);
    PanelGrafik->setObjectName(QStringLiteral("PanelGrafik"));
    auto* pl = new QVBoxLayout(PanelGrafik);
    Grafik = new QChartView(PanelGrafik);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    Grafik->setMinimumHeight(280);
    pl->addWidget(Grafik);
    // The chart panel stays hidden until one of the chart buttons draws into it.
    PanelGrafik->hide();
    top->addWidget(PanelGrafik, 2);
    auto* bar = new QHBoxLayout;
    BtnModelGrafik = new QPushButton(QStringLiteral("Seçili Modelin Grafiğini Çizdir"), this);
    BtnModelGrafik->setObjectName(QStringLiteral("BtnModelGrafik"));
    BtnToplamGrafik = new QPushButton(QStringLiteral("Toplam Grafiğini Çizdir"), this);
    BtnToplamGrafik->setObjectName(QStringLiteral("BtnToplamGrafik"));
    BtnGrafikCik = new QPushButton(QStringLiteral("Grafikten Çık"), this);
    BtnGrafikCik->setObjectName(QStringLiteral("BtnGrafikCik"));
    CmbCikti = ciktiKutusu(this);
    BtnYazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    for (QWidget* w : {static_cast<QWidget*>(BtnModelGrafik), static_cast<QWidget*>(BtnToplamGrafik),
                       static_cast<QWidget*>(BtnGrafikCik), static_cast<QWidget*>(CmbCikti),
                       static_cast<QWidget*>(BtnYazdir), static_cast<QWidget*>(kapat)})
        bar->addWidget(w);
    top->addLayout(bar);
    connect(BtnModelGrafik, &QPushButton::clicked, this, Guarded(this, &TFormAylikIEYog::BtnModelGrafikClick));
    connect(BtnToplamGrafik, &QPushButton::clicked, this, Guarded(this, &TFormAylikIEYog::BtnToplamGrafikClick));
    connect(BtnGrafikCik, &QPushButton::clicked, this, Guarded(this, &TFormAylikIEYog::BtnGrafikCikClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded([this] { BtnYazdirClick(); }));
    connect(kapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
    resize(1000, 640);
}

// Builds a QChart from the same spec as the printed chart. After setChart the view no longer owns
// the previous chart, so it is deleted here to avoid a leak.
void TFormAylikIEYog::ciz(const AylikSayim& s, const QString& baslik)
{
    m_baslik = baslik;
    const report::ChartSpec spec = YogunlukGrafigi(s, baslik);
    auto* set = new QBarSet(spec.series.first().first);
    for (double v : spec.series.first().second)
        *set << v;
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(baslik);
    auto* x = new QBarCategoryAxis;
    x->append(spec.categories);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Counts step by whole numbers, so every tick reads true.
    double enBuyuk = 0;
    for (double v : spec.series.first().second)
        enBuyuk = std::max(enBuyuk, v);
    TamSayiEkseni(y, enBuyuk);
    chart->legend()->hide();
    QChart* eski = Grafik->chart();
    Grafik->setChart(chart);
    delete eski;
    PanelGrafik->show();
}

// Without a current row, or with a row outside the list, nothing is drawn and nothing is reported
// to the user.
void TFormAylikIEYog::BtnModelGrafikClick()
{
    const int r = GridModel->currentIndex().isValid() ? GridModel->currentIndex().row() : -1;
    if (r < 0 || r >= m_veri.modeller.size())
        return;
    const AylikSayim& s = m_veri.modeller[r];
    ciz(s, QStringLiteral("Aylara Göre ") + (s.ad.isEmpty() ? s.kod : s.ad) + QStringLiteral(" İ.E. Yoğunluğu Grafiği"));
}

void TFormAylikIEYog::BtnToplamGrafikClick()
{
    ciz(m_veri.toplam, QStringLiteral("Aylara Göre Yıllık Toplam İ.E. Yoğunluğu Grafiği"));
}

void TFormAylikIEYog::BtnGrafikCikClick() { PanelGrafik->hide(); }

// Prints from m_veri, so the model rows follow the grid's current sort order; the result string
// comes from RaporCikti.
QString TFormAylikIEYog::BtnYazdirClick()
{
    report::Report r = AylikYogunlukRaporu(m_veri, m_env);
    return report::RaporCikti(m_env.ctx->Database1, r, r.name, CmbCikti->currentText());
}

// Like the other short constructor, this reads synchronously and needs env.ctx; the year is
// computed twice, once for the title and once for the query.
TFormAylikFatTopList::TFormAylikFatTopList(const ReportMenuEnv& env, QWidget* parent)
    : TFormAylikFatTopList(env, calismaYili(env), AylikFaturaToplamlari(env.ctx->Database1, calismaYili(env)), parent)
{
}

// One text column plus the 29 value columns; zeros show as blank, and other values use the
// session's money display format.
TFormAylikFatTopList::TFormAylikFatTopList(const ReportMenuEnv& env, int yil, QList<AyFaturaSatiri> rows, QWidget* parent)
    : QDialog(parent), m_env(env), m_rows(std::move(rows)), m_yil(yil)
{
    setObjectName(QStringLiteral("FormAylikFatTopList"));
    setWindowTitle(QStringLiteral("Aylık Yedek Parça, İşçilik Fatura Toplamları"));
    auto* top = new QVBoxLayout(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    const auto kolonlar = faturaKolonlari();
    auto* m = new QStandardItemModel(0, int(kolonlar.size()) + 1, Grid);
    QStringList h{QStringLiteral("Aylar")};
    for (const auto& k : kolonlar)
        h << k.second;
    m->setHorizontalHeaderLabels(h);
    for (const AyFaturaSatiri& s : m_rows) {
        QList<QStandardItem*> r{new QStandardItem(s.ay)};
        for (double d : faturaDegerleri(s))
            r << sagaDayali(d != 0 ? FormatMoney(d, MoneyDisplayFormat()) : QString());
        m->appendRow(r);
    }
    Grid->setModel(m);
    SiralamaYok(Grid, QStringLiteral("the months of a year in calendar order"));
    // Every heading read in full.
    Grid->resizeColumnsToContents();
    top->addWidget(Grid, 1);
    auto* bar = new QHBoxLayout;
    CmbCikti = ciktiKutusu(this);
    BtnYazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnExcel = new QPushButton(QStringLiteral("Excel"), this);
    BtnExcel->setObjectName(QStringLiteral("BtnExcel"));
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    bar->addWidget(BtnExcel);
    bar->addStretch();
    bar->addWidget(CmbCikti);
    bar->addWidget(BtnYazdir);
    bar->addWidget(kapat);
    top->addLayout(bar);
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { BtnExcelClick(); }));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded([this] { BtnYazdirClick(); }));
    connect(kapat, &QPushButton::clicked, this, Guarded(this, &QDialog::close));
    resize(1100, 500);
}

QString TFormAylikFatTopList::BtnExcelClick()
{
    // Exports the grid as shown on screen, with its formatted text, not the raw values.
    return GridExport(QStringLiteral("E"), Grid, false);
}

QString TFormAylikFatTopList::BtnYazdirClick()
{
    report::Report r = AylikFaturaRaporu(m_rows, m_yil, m_env);
    return report::RaporCikti(m_env.ctx->Database1, r, r.name, CmbCikti->currentText());
}

namespace {
// Hands each statement read to the progress window; "İptal" stops the read there.
std::function<void(int, int)> adimlar(IsIzleyici& iz)
{
    // The lambda holds iz by reference, so it may be called only while the RaporVerisiTopla
    // callback that created it is still running.
    return [&iz](int bitti, int toplam) {
        iz.ilerleme(bitti, toplam);
        iz.iptalDenetle();
    };
}
} // namespace

// The year is read once and the data is read on the connection that RaporVerisiTopla hands in. On
// a false result, from cancel or failure, no dialog opens.
void AylikIEYogGoster(ReportMenuEnv& env)
{
    const int yil = calismaYili(env);
    AylikYogunluk veri;
    if (!RaporVerisiTopla(env.menu, env.ctx->Database1,
                          [&](const Db& own, IsIzleyici& iz) { veri = AylikIEYogunlugu(own, yil, adimlar(iz)); }))
        return;
    // The dialog gets the collected data and does not query again; it is modal and parented to the
    // menu window.
    TFormAylikIEYog f(env, std::move(veri), env.menu);
    RunModal(f);
}

// The same year value goes to both the query and the dialog, so the report title always matches
// the data shown.
void AylikFatToplamGoster(ReportMenuEnv& env)
{
    const int yil = calismaYili(env);
    QList<AyFaturaSatiri> rows;
    if (!RaporVerisiTopla(env.menu, env.ctx->Database1,
                          [&](const Db& own, IsIzleyici& iz) { rows = AylikFaturaToplamlari(own, yil, adimlar(iz)); }))
        return;
    TFormAylikFatTopList f(env, yil, std::move(rows), env.menu);
    RunModal(f);
}

} // namespace tornaly::reports
