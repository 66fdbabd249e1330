/*
 * Builds the general service reports: the work-order distribution by type, the vehicle-entry cross
 * tables by model, type and engine per day or month, and the model-year table by chassis pattern.
 * Dialogs collect dates and options into a TSorgu or a GenelTarihler, and the criteria readers
 * check them. The SQL builders write each statement and its binds through Kosullar.
 * RaporVerisiTopla reads the data on the connection it passes in, under a progress window, and the
 * finished report goes to preview. TFormServisGenel is the entry window, and ServisGenelGoster
 * keeps only one of it open.
 */
#include "reports/workshop/ServisGenel.h"

#include "controls/Siralama.h"
#include "connection/DialogRunner.h"
#include "db/Dialect.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "progress/UzunIs.h"
#include "messages/Messages.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "report/ReportChart.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ServisOrtak.h"
#include "reports/workshop/SaseDesen.h"

#include <QApplication>
#include <cmath>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {

// The day format used for the default texts of the date edits and for every criteria label printed
// on the reports.
const QString kGenelGun = QStringLiteral("dd.MM.yyyy");
// Shown by IsEmriDagilimListe when the distribution counts no work order at all.
const QString kGenelDagilimBos = QStringLiteral("Verilen kriterler dahilinde bilgi yok");
// Indexed by the id of the "İş Emri Tipi" radio button, which is its position, so the two lists
// must keep the same order. For example, "Hasar" has id 4 and maps to "H". Index 0, "Tümü", is
// empty, and AracGirisSql adds no type condition for it.
const QStringList kGenelTipHarfleri{QString(), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("H"),
                               QStringLiteral("P"), QStringLiteral("Y"), QStringLiteral("K"), QStringLiteral("M")};

// An invalid (unset) date gives an empty text, so a label can read "Giriş:-" when no opening range
// was given.
QString genelGunMetni(const QDate& d) { return d.isValid() ? d.toString(kGenelGun) : QString(); }

// The opening range filters ARAC_GIRIS_TRH and the closing range filters TAHMINI_TES_TRH. Every
// report in this file treats that column as the work order's closing date.
void genelTarihKosullari(Kosullar& c, const QDate& acBas, const QDate& acSon, const QDate& kapBas, const QDate& kapSon)
{
    c.gunler(QStringLiteral("ISEMRI.ARAC_GIRIS_TRH"), acBas, acSon);
    c.gunler(QStringLiteral("ISEMRI.TAHMINI_TES_TRH"), kapBas, kapSon);
}

// Each button's id is its position in `items` and its object name is `name` plus that index.
// `varsayilan` must be a valid index, because the group's button() is dereferenced at once. The
// group belongs to `parent`, not to the box.
QButtonGroup* genelSecenekler(QWidget* parent, QVBoxLayout* lay, const QString& baslik, const QString& name,
                         const QStringList& items, int varsayilan)
{
    auto* box = new QGroupBox(baslik, parent);
    auto* bl = new QVBoxLayout(box);
    auto* g = new QButtonGroup(parent);
    g->setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(items[i], box);
        rb->setObjectName(name + QString::number(i));
        g->addButton(rb, i);
        bl->addWidget(rb);
    }
    g->button(varsayilan)->setChecked(true);
    lay->addWidget(box);
    return g;
}

// The one statement of a run is read: the progress window hears of it and
// "İptal" pressed meanwhile stops the run here.
void genelAdim(IsIzleyici& iz)
{
    // Each run reads a single statement, so progress is reported as step 1 of 1.
    iz.ilerleme(1, 1);
    iz.iptalDenetle();
}

QPushButton* genelDugme(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Only the ends that were given are written, each with a leading blank. With only the opening
// start set, the label is " Giriş>=" followed by that day.
QString GenelTarihler::etiket() const
{
    QString s;
    const QList<QPair<QString, QDate>> uclar{{QStringLiteral(" Giriş>="), acBas},
                                            {QStringLiteral(" Giriş<="), acSon},
                                            {QStringLiteral(" Çıkış>="), kapBas},
                                            {QStringLiteral(" Çıkış<="), kapSon}};
    for (const auto& [ad, d] : uclar)
        if (d.isValid())
            s += ad + d.toString(kGenelGun);
    return s;
}

// The result is parsed into a local and written to `t` only when both ranges parse, so a failed
// read leaves the caller's dates untouched.
bool GenelTarihOku(const QString& acBas, const QString& acSon, const QString& kapBas, const QString& kapSon,
                   GenelTarihler* t, QString* hata)
{
    GenelTarihler r;
    if (!TarihAraligiOku(acBas, acSon, &r.acBas, &r.acSon, hata) || !TarihAraligiOku(kapBas, kapSon, &r.kapBas, &r.kapSon, hata))
        return false;
    *t = r;
    return true;
}

// Each work order is joined to the IEMTRX row of its IE_TIP and that row's columns are summed.
// When no row matches, every column is null: the SUMs skip it, but COALESCE makes DIGER count 1.
// COUNT(*) counts every joined row, and the "GD" prefix keeps these bind names apart.
QString IsEmriDagilimSorgusu(const GenelTarihler& t, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("GD"));
    genelTarihKosullari(c, t.acBas, t.acSon, t.kapBas, t.kapSon);
    *binds = c.binds();
    return QStringLiteral("SELECT SUM(IEMTRX.MEK), SUM(IEMTRX.BAK), SUM(IEMTRX.KAP), SUM(IEMTRX.PDI), SUM(IEMTRX.GAR),"
                          " SUM(COALESCE(IEMTRX.DIGER,1)), COUNT(*) FROM ISEMRI"
                          " LEFT OUTER JOIN IEMTRX ON (ISEMRI.IE_TIP=IEMTRX.TIP)"
                          " WHERE ISEMRI.IS_EMRI_NO IS NOT NULL") +
           c.sql();
}

// The seven columns are taken in the order mek, bak, kap, pdi, gar, diger, toplam, which must
// match the field order of IsEmriDagilimi. Without a row, all values stay at their defaults.
IsEmriDagilimi IsEmriDagilimHesapla(const Db& db, const GenelTarihler& t)
{
    QVariantMap binds;
    Query q(db, IsEmriDagilimSorgusu(t, &binds));
    q.bindAll(binds).exec();
    IsEmriDagilimi d;
    if (q.next())
        d = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
             q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toLongLong()};
    return d;
}

// The categories follow the on-screen order (Kap+Boya before PDI and P.Bakım), and the values are
// listed in that same order so each bar gets its own label. The "Toplam" bar is the row count, not
// a sum of the bars.
report::ChartSpec DagilimGrafigi(const IsEmriDagilimi& d, const QString& baslik)
{
    report::ChartSpec c;
    c.kind = report::ChartSpec::Bar;
    c.title = baslik;
    c.categories = {QStringLiteral("Mekanik"), QStringLiteral("Kap+Boya"), QStringLiteral("PDI"), QStringLiteral("P.Bakım"),
                    QStringLiteral("Garanti"), QStringLiteral("Diğer"), QStringLiteral("Toplam")};
    c.series = {{QStringLiteral("İş Emri"), {d.mek, d.kap, d.pdi, d.bak, d.gar, d.diger, double(d.toplam)}}};
    return c;
}

namespace {
struct GenelFirma {
    QString serKod, serAdi, eadi;
};
// Only the first FIRKIM row is read. serAdi falls back to EADI when SER_ADI is null, and all three
// texts stay empty when the table has no row.
GenelFirma genelFirmaOku(const Db& db)
{
    Query q(db, QStringLiteral("SELECT SER_KOD, COALESCE(SER_ADI, EADI), EADI FROM FIRKIM"));
    q.exec();
    GenelFirma f;
    if (q.next())
        f = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return f;
}
} // namespace

// The one-record source makes the detail band print once. Its printed "Toplam" line is the sum of
// the six type sums, while the chart's "Toplam" bar shows the counted rows.
report::Report DagilimRaporu(const Db& db, const IsEmriDagilimi& d, const GenelTarihler& t)
{
    const GenelFirma f = genelFirmaOku(db);
    report::Report r;
    r.name = QStringLiteral("QRDagilim");
    r.title = QStringLiteral("İşemri Dağılım Raporu");
    r.source = report::RecordsSource({QStringLiteral("X")}, {{1}});
    // The printable width is the page width less 20 mm, shared by the title, the page number and
    // the chart.
    const double w = r.page.pageSizeMm().width() - 20;
    r.titleBand.height = 22;
    r.titleBand.add(report::Sized(report::Bold(report::Label(0, 0, w, 8, r.title, Qt::AlignCenter)), 12));
    r.titleBand.add(report::Named(report::Label(0, 9, w, 5, t.etiket(), Qt::AlignCenter), QStringLiteral("QRLKriter")));
    r.titleBand.add(report::Label(0, 15, w, 5, f.serKod + QStringLiteral("  ") + f.eadi));
    r.pageHeader.height = 5;
    r.pageHeader.add(report::PageNo(0, 0, w, 5));
    const QList<QPair<QString, double>> satirlar{{QStringLiteral("Mekanik"), d.mek},  {QStringLiteral("P.Bakım"), d.bak},
                                                 {QStringLiteral("Kap+Boya"), d.kap}, {QStringLiteral("PDI"), d.pdi},
                                                 {QStringLiteral("Garanti"), d.gar},  {QStringLiteral("Diğer"), d.diger},
                                                 {QStringLiteral("Toplam"), d.gar + d.mek + d.kap + d.bak + d.pdi + d.diger}};
    // The seven lines step 5.5 mm from y = 2, so y ends at 40.5. The 100 mm chart then starts at
    // 43.5, and the band height of 146.5 holds it.
    double y = 2;
    for (const auto& [ad, v] : satirlar) {
        r.detail.add(report::Bold(report::Label(0, y, 40, 5, ad)));
        // Each value label is named after its line's caption.
        r.detail.add(report::Named(report::Label(40, y, 30, 5, report::FormatValue(v, QStringLiteral("#,0;-#,0")),
                                                 Qt::AlignRight | Qt::AlignVCenter),
                                   ad));
        y += 5.5;
    }
    r.detail.add(report::ChartEl(0, y + 3, w, 100, DagilimGrafigi(d, f.serAdi)));
    r.detail.height = y + 106;
    return r;
}

// A 'T' return reads the typed ranges and options. Any other value (the "Hepsi" path sends 'H')
// leaves every date invalid, tip 0 and kapanisa false. The column layout and the one-entry option
// are read in both cases, and the layout is clamped to the six choices 0 to 5.
bool AracGirisKriterOku(const TSorgu& s, AracGirisKriter* k, QString* hata)
{
    AracGirisKriter r;
    if (s.GeriDon == QLatin1Char('T')) {
        if (!TarihAraligiOku(s.SorguStrP, s.SorguStrQ, &r.acBas, &r.acSon, hata)
            || !TarihAraligiOku(s.SorguStrA, s.SorguStrB, &r.kapBas, &r.kapSon, hata))
            return false;
        r.tip = s.SorguSecLInt;
        r.yabanci = s.sec1;
        r.kapanisa = s.sec2 != 0;
    } else {
        // "Hepsi": every work order, whatever was typed before.
        r.yabanci = 1;
    }
    r.sutunlar = std::clamp(s.SorguSecLInt1, 0, 5);
    r.birGiris = s.sec3 == 1;
    // The label is built even when the dates are empty, so it always names both ranges.
    r.etiket = QStringLiteral("Giriş:") + genelGunMetni(r.acBas) + QLatin1Char('-') + genelGunMetni(r.acSon) + QStringLiteral(" Çıkış: ")
        + genelGunMetni(r.kapBas) + QLatin1Char('-') + genelGunMetni(r.kapSon);
    *k = r;
    return true;
}

QString AracGirisSql(const Db& db, const AracGirisKriter& k, QVariantMap* binds)
{
    const Dialect& d = db.dialect();
    // The year, month and day columns come from the closing date when "Kapanış Tarihine Göre" was
    // chosen, otherwise from the entry date.
    const QString tarih = k.kapanisa ? QStringLiteral("ISEMRI.TAHMINI_TES_TRH") : QStringLiteral("ISEMRI.ARAC_GIRIS_TRH");
    Kosullar c(QStringLiteral("AG"));
    genelTarihKosullari(c, k.acBas, k.acSon, k.kapBas, k.kapSon);
    // Type 0 ("Tümü") and any id outside the table add no type condition.
    if (k.tip >= 1 && k.tip < kGenelTipHarfleri.size())
        c.esit(QStringLiteral("ISEMRI.IE_TIP"), kGenelTipHarfleri[k.tip]);
    // The distributor's own vehicles carry its manufacturer code first.
    if (k.yabanci == 0)
        c.satir(QStringLiteral("ISEMRI.SASI_NO LIKE 'VRN%'"));
    else if (k.yabanci == 2)
        c.satir(QStringLiteral("ISEMRI.SASI_NO NOT LIKE 'VRN%'"));
    *binds = c.binds();
    // Layouts 0 to 2 are daily and 3 to 5 monthly, and the remainder by 3 picks the rows. For
    // example, 4 is monthly with 4 % 3 = 1, so the keys are YIL, AY, MODEL and MOTOR, with no TIP,
    // matching "Aylık - Model,Motor".
    const bool gunluk = k.sutunlar < 3;
    QStringList anahtar{QStringLiteral("YIL"), QStringLiteral("AY")};
    if (gunluk)
        anahtar << QStringLiteral("GUN");
    anahtar << QStringLiteral("MODEL");
    if (k.sutunlar % 3 == 0)
        anahtar << QStringLiteral("TIP");
    if (k.sutunlar % 3 != 2)
        anahtar << QStringLiteral("MOTOR");
    // Entries are made distinct per day first, then counted by the server.
    const QString ic = QStringLiteral("SELECT %1 %2 AS YIL, %3 AS AY, %4 AS GUN, ISEMRI.SASI_NO,"
                                      " COALESCE(SASE2MOD.MODEL,'.Diger') AS MODEL, COALESCE(SASE2MOD.TIP,'Diger') AS TIP,"
                                      " COALESCE(SASE2MOD.MOTOR,'Diger') AS MOTOR%5 FROM ISEMRI"
                                      " LEFT OUTER JOIN SASE2MOD ON %6 WHERE 1=1%7")
                           .arg(k.birGiris ? QStringLiteral("DISTINCT") : QString(), d.yearExpr(tarih), d.monthExpr(tarih),
                                d.dayExpr(tarih), k.birGiris ? QString() : QStringLiteral(", ISEMRI.IS_EMRI_NO"),
                                DesenEslesirSql(db, QStringLiteral("ISEMRI.SASI_NO"), QStringLiteral("SASE2MOD.DESEN")), c.sql());
    const QString alanlar = anahtar.join(QStringLiteral(", "));
    // The outer query groups by exactly the chosen keys, and AracGirisTablosu must ask for the
    // same fields.
    return QStringLiteral("SELECT %1, COUNT(*) AS ADET FROM (%2) X GROUP BY %1").arg(alanlar, ic);
}

namespace {

// A key of the vehicle-entry tables as its heading shows it: whole numbers
// without decimals, a one-character heading ("3", the month) after a blank.
QString girisBasligi(int, const QVariant& key)
{
    if (key.isNull() || !key.isValid())
        return {};
    // A whole double such as 2024.0 prints as "2024" and 3.0 as "3". The 1e15 bound keeps the
    // qint64 conversion in range, and any other value keeps its own text.
    const bool tam = (key.typeId() == QMetaType::Double || key.typeId() == QMetaType::Float)
                     && key.toDouble() == std::floor(key.toDouble()) && std::fabs(key.toDouble()) < 1e15;
    return CaprazBaslik(tam ? QString::number(qint64(key.toDouble())) : key.toString());
}

} // namespace

// The row and column fields repeat the key choice of AracGirisSql for the same layout value. The
// two must change together, or the cross table asks for fields the statement does not return.
report::CrossTab AracGirisTablosu(const Db& db, const AracGirisKriter& k)
{
    QVariantMap b;
    const QString sql = AracGirisSql(db, k, &b);
    report::CrossTabSpec s;
    s.caption = k.sutunlar < 3 ? QStringLiteral("Günlük Araç Girişleri") : QStringLiteral("Aylık Araç Girişleri");
    s.colFields = {QStringLiteral("YIL"), QStringLiteral("AY")};
    if (k.sutunlar < 3)
        s.colFields << QStringLiteral("GUN");
    s.rowFields = {QStringLiteral("MODEL")};
    s.rowCaptions = {QStringLiteral("Model")};
    if (k.sutunlar % 3 == 0) {
        s.rowFields << QStringLiteral("TIP");
        s.rowCaptions << QStringLiteral("Tip");
    }
    if (k.sutunlar % 3 != 2) {
        s.rowFields << QStringLiteral("MOTOR");
        s.rowCaptions << QStringLiteral("Motor");
    }
    s.valueField = QStringLiteral("ADET");
    s.rowText = girisBasligi;
    s.colText = girisBasligi;
    return report::CrossTab::build(s, report::QuerySource(db, sql, b));
}

report::Report AracGirisRaporu(const Db& db, const AracGirisKriter& k)
{
    return AracGirisRaporu(AracGirisTablosu(db, k), k);
}

report::Report AracGirisRaporu(const report::CrossTab& tablo, const AracGirisKriter& k)
{
    report::CrossTabPrint p;
    p.title = k.sutunlar < 3 ? QStringLiteral("GÜNLÜK ARAÇ GİRİŞ FORMU") : QStringLiteral("AYLIK ARAÇ GİRİŞ FORMU");
    p.criteria = k.etiket;
    p.rowHeadingMm = 26;
    // Daily tables have many more columns, so their cells are narrower (12 mm against 16 mm).
    p.cellMm = k.sutunlar < 3 ? 12 : 16;
    report::Report r = report::CrossTabReport(p, {tablo});
    r.name = QStringLiteral("QRAracGiris");
    return r;
}

QString SaseGirisSql(const Db& db, const GenelTarihler& t, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("SG"));
    // Unlike the vehicle-entry table, this one always groups by model, type and engine. A chassis
    // number matching no SASE2YIL pattern falls under model year 0.
    genelTarihKosullari(c, t.acBas, t.acSon, t.kapBas, t.kapSon);
    *binds = c.binds();
    // A chassis number matching two patterns counts under both.
    return QStringLiteral("SELECT COALESCE(SASE2MOD.MODEL,'.Diger') AS MODEL, COALESCE(SASE2MOD.TIP,'Diger') AS TIP,"
                          " COALESCE(SASE2MOD.MOTOR,'Diger') AS MOTOR, COALESCE(SASE2YIL.MODYIL,0) AS MYILI, COUNT(*) AS ADET"
                          " FROM ISEMRI LEFT OUTER JOIN SASE2MOD ON %1 LEFT OUTER JOIN SASE2YIL ON %2 WHERE 1=1%3"
                          " GROUP BY COALESCE(SASE2MOD.MODEL,'.Diger'), COALESCE(SASE2MOD.TIP,'Diger'),"
                          " COALESCE(SASE2MOD.MOTOR,'Diger'), COALESCE(SASE2YIL.MODYIL,0)")
        .arg(DesenEslesirSql(db, QStringLiteral("ISEMRI.SASI_NO"), QStringLiteral("SASE2MOD.DESEN")),
             DesenEslesirSql(db, QStringLiteral("ISEMRI.SASI_NO"), QStringLiteral("SASE2YIL.DESEN")), c.sql());
}

// One column per model year, with the model, type and engine nesting on the rows.
report::CrossTab SaseGirisTablosu(const Db& db, const GenelTarihler& t)
{
    QVariantMap b;
    const QString sql = SaseGirisSql(db, t, &b);
    report::CrossTabSpec s;
    s.caption = QStringLiteral("Model Yılı");
    s.rowFields = {QStringLiteral("MODEL"), QStringLiteral("TIP"), QStringLiteral("MOTOR")};
    s.rowCaptions = {QStringLiteral("Model"), QStringLiteral("Tip"), QStringLiteral("Motor")};
    s.colFields = {QStringLiteral("MYILI")};
    s.valueField = QStringLiteral("ADET");
    s.rowText = girisBasligi;
    s.colText = girisBasligi;
    return report::CrossTab::build(s, report::QuerySource(db, sql, b));
}

report::Report SaseGirisRaporu(const Db& db, const GenelTarihler& t)
{
    return SaseGirisRaporu(SaseGirisTablosu(db, t), t);
}

report::Report SaseGirisRaporu(const report::CrossTab& tablo, const GenelTarihler& t)
{
    report::CrossTabPrint p;
    p.title = QStringLiteral("Model Bazında Araç Giriş Raporu");
    p.criteria = t.etiket();
    p.rowHeadingMm = 26;
    p.cellMm = 16;
    report::Report r = report::CrossTabReport(p, {tablo});
    r.name = QStringLiteral("QRSaseGiris");
    return r;
}

// ---------------------------------------------------------------------------

TFormAracGiris::TFormAracGiris(TSorgu& sorgu, QWidget* parent) : QDialog(parent), m_sorgu(sorgu)
{
    // GeriDon starts at '0', so closing the window in any way other than the two accepting buttons
    // reads as cancelled.
    setObjectName(QStringLiteral("FormAracGiris"));
    setWindowTitle(QStringLiteral("Araç Giriş Raporu"));
    m_sorgu.GeriDon = QLatin1Char('0');
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    TarihAraligi(this, form, &MaskEdit1, &MaskEdit2, "MaskEdit1", "MaskEdit2", QStringLiteral("İş Emri Açılış Tarihi"));
    TarihAraligi(this, form, &MaskEdFB, &MaskEdFS, "MaskEdFB", "MaskEdFS", QStringLiteral("İş Emri Kapama Tarihi"));
    const QDate bugun = QDate::currentDate();
    // The default is the last 30 days of opening dates, with no closing range.
    MaskEdit1->setText(bugun.addDays(-30).toString(kGenelGun));
    MaskEdit2->setText(bugun.toString(kGenelGun));
    lay->addLayout(form);
    auto* secim = new QHBoxLayout;
    auto* sol = new QVBoxLayout;
    auto* sag = new QVBoxLayout;
    RadioGroup1 = genelSecenekler(this, sol, QStringLiteral("İş Emri Tipi"), QStringLiteral("RadioGroup1"),
                             {QStringLiteral("Tümü"), QStringLiteral("P.Bakım"), QStringLiteral("Arıza"),
                              QStringLiteral("P.Bakım/Arıza"), QStringLiteral("Hasar"), QStringLiteral("PDI"),
                              QStringLiteral("Yol Yardımı"), QStringLiteral("Kontrol"), QStringLiteral("Muhtelif")},
                             0);
    // The default layout is 5, "Aylık - Model".
    RadioGroup4 = genelSecenekler(this, sag, QStringLiteral("Sütunlar"), QStringLiteral("RadioGroup4"),
                             {QStringLiteral("Günlük - Model,Tip,Motor"), QStringLiteral("Günlük - Model,Motor"),
                              QStringLiteral("Günlük - Model"), QStringLiteral("Aylık - Model,Tip,Motor"),
                              QStringLiteral("Aylık - Model,Motor"), QStringLiteral("Aylık - Model")},
                             5);
    // The ids become AracGirisKriter::yabanci. "Hariç" (0) keeps only the 'VRN%' chassis numbers,
    // "Dahil" (1) adds no condition, and "Yalnızca Y.Araçlar" (2) keeps only the others.
    rgYA = genelSecenekler(this, sag, QStringLiteral("Yabancı Araç"), QStringLiteral("rgYA"),
                      {QStringLiteral("Hariç"), QStringLiteral("Dahil"), QStringLiteral("Yalnızca Y.Araçlar")}, 0);
    rgTrh = genelSecenekler(this, sol, QStringLiteral("Rapor Sonuc Kriteri"), QStringLiteral("rgTrh"),
                       {QStringLiteral("Açılış Tarihine Göre Göster"), QStringLiteral("Kapanış Tarihine Göre Göster")}, 0);
    secim->addLayout(sol);
    secim->addLayout(sag);
    lay->addLayout(secim);
    // Checked by default, which makes the vehicle-entry statement use DISTINCT per day.
    cbgiris = new QCheckBox(QStringLiteral("Aynı Aracın Birden Fazla Girişlerini  Bir (1)  Giriş Olarak Kabul Et"), this);
    cbgiris->setObjectName(QStringLiteral("cbgiris"));
    cbgiris->setChecked(true);
    lay->addWidget(cbgiris);
    OKBtn = genelDugme(this, QStringLiteral("Tamam"), QStringLiteral("OKBtn"));
    HepsiBtn = genelDugme(this, QStringLiteral("&Hepsi"), QStringLiteral("HepsiBtn"));
    CancelBtn = genelDugme(this, QStringLiteral("Vazgeç"), QStringLiteral("CancelBtn"));
    auto* row = new QHBoxLayout;
    row->addWidget(OKBtn);
    row->addWidget(HepsiBtn);
    row->addWidget(CancelBtn);
    lay->addLayout(row);
    connect(OKBtn, &QPushButton::clicked, this, Guarded([this] { OKBtnClick(); }));
    connect(HepsiBtn, &QPushButton::clicked, this, Guarded([this] { HepsiBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, Guarded([this] {
                m_sorgu.GeriDon = QLatin1Char('0');
                reject();
            }));
}

// Maps the controls onto the TSorgu fields that AracGirisKriterOku reads: P/Q are the opening
// range, A/B the closing range, SorguSecLInt the type, SorguSecLInt1 the layout, and sec1, sec2,
// sec3 the options.
void TFormAracGiris::oku(TSorgu& s) const
{
    s.SorguStrP = TarihMetni(MaskEdit1);
    s.SorguStrQ = TarihMetni(MaskEdit2);
    s.SorguStrA = TarihMetni(MaskEdFB);
    s.SorguStrB = TarihMetni(MaskEdFS);
    s.SorguSecLInt = RadioGroup1->checkedId();
    s.SorguSecLInt1 = RadioGroup4->checkedId();
    s.sec1 = rgYA->checkedId();
    s.sec2 = rgTrh->checkedId();
    s.sec3 = cbgiris->isChecked() ? 1 : 0;
}

// The dialog works on a copy, so a criteria error leaves m_sorgu as it was and keeps the dialog
// open.
bool TFormAracGiris::OKBtnClick()
{
    TSorgu s = m_sorgu;
    oku(s);
    s.GeriDon = QLatin1Char('T');
    AracGirisKriter k;
    QString hata;
    if (KriterHatasi(AracGirisKriterOku(s, &k, &hata), hata))
        return false;
    m_sorgu = s;
    accept();
    return true;
}

// Nothing is checked here, since the 'H' return makes AracGirisKriterOku ignore every date.
void TFormAracGiris::HepsiBtnClick()
{
    TSorgu s = m_sorgu;
    oku(s);
    s.GeriDon = QLatin1Char('H');
    m_sorgu = s;
    accept();
}

// The dialog writes its result straight into `sorgu`, and a GeriDon of '0' afterwards means it was
// cancelled.
void AracGirisSorgu(ReportMenuEnv& env, TSorgu& sorgu)
{
    // Each run starts from a clean record.
    sorgu = TSorgu{};
    TFormAracGiris dlg(sorgu, env.menu);
    RunModal(dlg);
}

// ---------------------------------------------------------------------------

TFormServisMusSay::TFormServisMusSay(const Db& db, const IsEmriDagilimi& d, const GenelTarihler& t, QWidget* parent)
    : QDialog(parent), m_db(db), m_d(d), m_t(t)
{
    setObjectName(QStringLiteral("FormServisMusSay"));
    setWindowTitle(QStringLiteral("İşemri Dağılım Raporu"));
    m_baslik = genelFirmaOku(db).serAdi;
    auto* lay = new QVBoxLayout(this);
    auto* m = new QStandardItemModel(1, 7, this);
    m->setHorizontalHeaderLabels({QStringLiteral("Mekanik"), QStringLiteral("P.Bakım"), QStringLiteral("Kap+Boya"),
                                  QStringLiteral("PDI"), QStringLiteral("Garanti"), QStringLiteral("Diğer"),
                                  QStringLiteral("Toplam")});
    // The values follow the header order above, which differs from the chart's category order.
    const QList<double> v{d.mek, d.bak, d.kap, d.pdi, d.gar, d.diger, double(d.toplam)};
    for (int i = 0; i < v.size(); ++i) {
        auto* it = new QStandardItem(report::FormatValue(v[i], QStringLiteral("#,0;-#,0")));
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m->setItem(0, i, it);
    }
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setModel(m);
    SiralamaYok(Grid, QStringLiteral("one-row summary"));
    Grid->setMaximumHeight(60);
    lay->addWidget(Grid);

    // The chart is built from the same spec as the printed report, so the bars and their labels
    // agree with it.
    const report::ChartSpec spec = DagilimGrafigi(d, m_baslik);
    auto* set = new QBarSet(spec.series[0].first);
    for (double x : spec.series[0].second)
        *set << x;
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(m_baslik);
    auto* ax = new QBarCategoryAxis;
    ax->append(spec.categories);
    chart->addAxis(ax, Qt::AlignBottom);
    series->attachAxis(ax);
    auto* ay = new QValueAxis;
    // The counts are whole numbers, so the axis shows them without decimals.
    ay->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(ay, Qt::AlignLeft);
    series->attachAxis(ay);
    chart->legend()->hide();
    Grafik = new QChartView(chart, this);
    Grafik->setObjectName(QStringLiteral("DBChart1"));
    Grafik->setMinimumHeight(320);
    lay->addWidget(Grafik);

    BtnListe = genelDugme(this, QStringLiteral("Liste Dökümü"), QStringLiteral("BtnListe"));
    BtnKapat = genelDugme(this, QStringLiteral("Kapat"), QStringLiteral("BtnKapat"));
    auto* row = new QHBoxLayout;
    row->addWidget(BtnListe);
    row->addStretch();
    row->addWidget(BtnKapat);
    lay->addLayout(row);
    connect(BtnListe, &QPushButton::clicked, this, Guarded([this] { BtnListeClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { accept(); }));
    resize(760, 520);
}

// Rebuilds the printed report from the stored distribution and dates, with no new query.
QString TFormServisMusSay::BtnListeClick()
{
    report::Report r = DagilimRaporu(m_db, m_d, m_t);
    return report::RaporCikti(m_db, r, r.name, report::OutputPreview);
}

// ---------------------------------------------------------------------------

TFormServisGenel::TFormServisGenel(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormServisGenel"));
    setWindowTitle(QStringLiteral("Genel Servis Listeleri"));
    auto* form = new QFormLayout;
    // DateEdit3/4 hold the opening range and DateEdit1/2 the closing range. The 30-day default
    // goes on the closing range.
    TarihAraligi(this, form, &DateEdit3, &DateEdit4, "DateEdit3", "DateEdit4", QStringLiteral("İşemri Açılış Tarihi"));
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("İşemri Kapanış Tarihi"));
    const QDate bugun = QDate::currentDate();
    DateEdit1->setText(bugun.addDays(-30).toString(kGenelGun));
    DateEdit2->setText(bugun.toString(kGenelGun));
    BitBtn3 = genelDugme(this, QStringLiteral("İşemri Dağılım Raporu"), QStringLiteral("BitBtn3"));
    BitBtn1 = genelDugme(this, QStringLiteral("Model Bazında Araç Girişleri"), QStringLiteral("BitBtn1"));
    BitBtn6 = genelDugme(this, QStringLiteral("Şaseye Göre Araç Girişleri"), QStringLiteral("BitBtn6"));
    BtnKapat = genelDugme(this, QStringLiteral("Kapat"), QStringLiteral("BtnKapat"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    for (QPushButton* b : {BitBtn3, BitBtn1, BitBtn6, BtnKapat})
        lay->addWidget(b);
    connect(BitBtn3, &QPushButton::clicked, this, Guarded([this] { BitBtn3Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
    connect(BitBtn6, &QPushButton::clicked, this, Guarded([this] { BitBtn6Click(); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { close(); }));
}

// Passes the edits in the order opening start, opening end, closing start, closing end. An error
// is shown by KriterHatasi.
bool TFormServisGenel::tarihler(GenelTarihler* t) const
{
    QString hata;
    return !KriterHatasi(GenelTarihOku(TarihMetni(DateEdit3), TarihMetni(DateEdit4), TarihMetni(DateEdit1),
                                       TarihMetni(DateEdit2), t, &hata),
                         hata);
}

// The dates travel in a TSorgu: P/Q carry the opening range and X/Y the closing range, which is
// how IsEmriDagilimListe reads them.
bool TFormServisGenel::BitBtn3Click()
{
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    s.SorguStrX = TarihMetni(DateEdit1);
    s.SorguStrY = TarihMetni(DateEdit2);
    s.SorguStrP = TarihMetni(DateEdit3);
    s.SorguStrQ = TarihMetni(DateEdit4);
    return IsEmriDagilimListe(m_env, s, this);
}

// This report has its own criteria dialog, so the dates typed in this window are not used. The
// criteria are read again because the "Hepsi" path skipped validation in the dialog.
bool TFormServisGenel::BitBtn1Click()
{
    TSorgu s;
    AracGirisSorgu(m_env, s);
    if (s.GeriDon == QLatin1Char('0'))
        return false;
    AracGirisKriter k;
    QString hata;
    if (KriterHatasi(AracGirisKriterOku(s, &k, &hata), hata))
        return false;
    report::CrossTab tablo;
    // The table is built inside the progress run on the connection that RaporVerisiTopla hands in.
    // When that call returns false, nothing is printed.
    if (!RaporVerisiTopla(this, m_env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            tablo = AracGirisTablosu(own, k);
            genelAdim(iz);
        }))
        return false;
    report::Report r = AracGirisRaporu(tablo, k);
    report::RaporCikti(m_env.ctx->Database1, r, r.name, report::OutputPreview);
    return true;
}

bool TFormServisGenel::BitBtn6Click()
{
    GenelTarihler t;
    if (!tarihler(&t))
        return false;
    report::CrossTab tablo;
    if (!RaporVerisiTopla(this, m_env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            tablo = SaseGirisTablosu(own, t);
            genelAdim(iz);
        }))
        return false;
    // The model-year table uses this window's two date ranges directly.
    report::Report r = SaseGirisRaporu(tablo, t);
    report::RaporCikti(m_env.ctx->Database1, r, r.name, report::OutputPreview);
    return true;
}

// The dates are read only for a 'T' return. Otherwise `t` keeps invalid ends and no date condition
// is added.
bool IsEmriDagilimListe(ReportMenuEnv& env, const TSorgu& s, QWidget* parent)
{
    GenelTarihler t;
    QString hata;
    if (s.GeriDon == QLatin1Char('T')
        && KriterHatasi(GenelTarihOku(s.SorguStrP, s.SorguStrQ, s.SorguStrX, s.SorguStrY, &t, &hata), hata))
        return false;
    QVariantMap binds;
    SorguMetniniGoster(1, IsEmriDagilimSorgusu(t, &binds), binds); // the "D" start parameter
    IsEmriDagilimi d;
    if (!RaporVerisiTopla(parent ? parent : env.menu, env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            d = IsEmriDagilimHesapla(own, t);
            genelAdim(iz);
        }))
        return false;
    // The aggregate always gives a row: an empty result is a total of 0.
    if (d.toplam == 0) {
        ShowInfo(kGenelDagilimBos);
        return false;
    }
    // The result window receives the distribution and dates it shows, and reuses them for its
    // printed list.
    TFormServisMusSay f(env.ctx->Database1, d, t, parent);
    RunModal(f);
    return true;
}

// An open window of this class with this object name is brought to the front instead of opening a
// second one. A new window has no parent, is not modal and deletes itself on close.
TFormServisGenel* ServisGenelGoster(ReportMenuEnv& env)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormServisGenel*>(w); f && f->objectName() == QLatin1String("FormServisGenel")) {
            f->show();
            f->raise();
            return f;
        }
    auto* f = new TFormServisGenel(env, nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setModal(false);
    f->show();
    return f;
}

} // namespace tornaly::reports
