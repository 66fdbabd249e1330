/*
 * Builds five workshop vehicle reports: vehicle stock, vehicle sales, vehicle purchases against
 * orders, received vehicle orders and salesperson performance. Most of them follow one chain. A
 * criteria dialog's readControls writes control values into TSorgu fields, a *KriterOku function
 * turns those fields into a typed criteria struct, and a *Sql function turns that struct into
 * SELECT text plus bind values through Kosullar. A list form then runs that SQL on screen, while a
 * *Raporu function builds the printable report from the same SQL with an ORDER BY added. The
 * purchase report differs: AracAlRapSonuc merges three queries in memory, and its rows feed both a
 * QStandardItemModel grid and a RecordsSource report. For each report the *Sorgula, *Listesi and
 * *Listele functions are the entry points, and the TSorgu slot each value uses must be the same in
 * readControls and in the matching reader.
 */
#include "sql/TutarAlanlari.h"
#include "reports/workshop/AracRaporlari.h"
#include "util/GunSiniri.h"

#include "controls/Siralama.h"
#include "context/SessionContext.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "sql/SqlHelpers.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/criteria/ServisOrtak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <initializer_list>

namespace tornaly::reports {

namespace {
// Day format used for every date printed or put into a date edit here: two-digit day and month and
// a four-digit year, joined by dots.
const QString kAracGun = QStringLiteral("dd.MM.yyyy");
// Empty-result message shared by the stock, sales and purchase lists; the order and performance
// lists pass their own texts.
const QString kAracBos = QStringLiteral("Verilen Sınırlara Dahil Bilgi Yok");

// Adds a labelled "Marka" combo row named "leMARKA" through KodKutusuSatiri and returns the combo.
// It is filled from brand codes only, in code order.
QComboBox* AracMarkaKutusu(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env)
{
    return KodKutusuSatiri(dlg, form, env, QStringLiteral("Marka"), QStringLiteral("leMARKA"),
                     QStringLiteral("SELECT MARKA_KOD FROM MARKALAR ORDER BY MARKA_KOD"));
}

// Colour row. The caption parameter lets the order dialog label it "Araç Renk". Its query returns
// code and name, unlike the code-only brand query.
QComboBox* AracRenkKutusu(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, const QString& caption = QStringLiteral("Renk"))
{
    return KodKutusuSatiri(dlg, form, env, caption, QStringLiteral("leRENK"),
                     QStringLiteral("SELECT ARC_RENK_KODU, ARC_RENK_ADI FROM RENK ORDER BY ARC_RENK_KODU"));
}

// Type row labelled "Model" but filled from ARC_MODEL_KODU. Its code is what the sales and
// purchase reports compare with ARCPRTFY.MODEL_KOD, whereas the stock and order dialogs use
// AnaModelKutusu for the MODEL.MODEL column.
QComboBox* AracTipKutusu(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env)
{
    return KodKutusuSatiri(dlg, form, env, QStringLiteral("Model"), QStringLiteral("leMODEL"),
                     QStringLiteral("SELECT ARC_MODEL_KODU, ARC_MODEL_ADI FROM MODEL ORDER BY ARC_MODEL_KODU"));
}

// Joins the two days with a bare hyphen and no spaces; AracSipAlRaporu builds its own range text
// with " - " instead.
QString AracAralik(const QDate& bas, const QDate& son) { return bas.toString(kAracGun) + QLatin1Char('-') + son.toString(kAracGun); }

// Appends the print date to the summary band at vertical position y, 120 units from the left edge.
void AracRaporTarihi(report::Report& r, double y)
{
    r.summary.add(report::Expr(120, y, 70, 5, [](const report::RenderContext& c) {
        return QVariant(QStringLiteral("Rapor Tarihi : ") + c.printTime().toString(kAracGun));
    }));
    // The expression is 5 high, so y + 6 leaves a gap of 1 below it; std::max keeps the band's
    // height when it is already taller.
    r.summary.height = std::max(r.summary.height, y + 6);
}

// One count column of a quantity report: the source field, its header and its width.
struct MiktarKolonu {
    QString alan, baslik;
    double genislik;
};

// The numbered list of types and colours with their counts, its total and the
// day it was printed.
report::Report AracMiktarRaporu(report::ListReportBuilder& b, const QString& ad,
                                const std::array<QString, 3>& modelAdRenk, std::initializer_list<MiktarKolonu> miktarlar)
{
    // The three text columns take their field names from modelAdRenk in the order code, name,
    // colour. The sales report passes MODEL_KOD/MODADI/RENK_KOD, and the purchase report passes
    // MODEL/MODEL_ADI/RENK.
    b.name(ad)
        .computed(QStringLiteral("SIRA"), QStringLiteral("No"), 8, &SiraNo, QStringLiteral("#"), Qt::AlignRight)
        .text(modelAdRenk[0], QStringLiteral("Model Kodu"), 20)
        .text(modelAdRenk[1], QStringLiteral("Model Adı"), 40)
        .text(modelAdRenk[2], QStringLiteral("Rengi"), 16);
    // Each count goes in as a money column with the ",0" format, which shows whole numbers, so
    // counts print without decimals.
    for (const MiktarKolonu& m : miktarlar)
        b.money(m.alan, m.baslik, m.genislik, true, QStringLiteral(",0"));
    b.summary(QStringLiteral("Toplam :"));
    // The date is placed at the summary's height after build(), so it lands below whatever the
    // builder put into the summary band.
    report::Report r = b.build();
    AracRaporTarihi(r, r.summary.height);
    return r;
}

// Puts the fixed text and the print date in the page footer at the top left. The footer is raised
// to at least 6 so the 4.5-high expression fits. The lambda holds its own copy of metin, so the
// caller's string need not outlive the report.
void AracDokumTarihi(report::Report& r, const QString& metin)
{
    r.pageFooter.height = std::max(r.pageFooter.height, 6.0);
    r.pageFooter.add(report::Expr(0, 0, 80, 4.5, [metin](const report::RenderContext& c) {
        return QVariant(metin + c.printTime().toString(kAracGun));
    }));
}
} // namespace

// ---------------------------------------------------------------------------

bool AracStokKriterOku(const TSorgu& s, AracStokKriter* k, QString* hata)
{
    *k = AracStokKriter();
    // When the TSorgu is not accepted, no field is read: the criteria stay default-constructed and
    // the function still reports success.
    if (!s.accepted())
        return true;
    // Slot mapping, which must match TFormAracStokSor::readControls: str1 is the brand, SorguStrP
    // the model, SorguStrQ the colour, sec1 == 1 the "sold on the day included" box, and SorguStrA
    // the day.
    k->marka = s.str1;
    k->model = s.SorguStrP;
    k->renk = s.SorguStrQ;
    k->satilanDahil = s.sec1 == 1;
    // Success now depends only on whether the day text parses; on failure TarihOku's message is
    // left in hata for the caller.
    return TarihOku(s.SorguStrA, &k->tarih, hata);
}

QString AracStokSql(const AracStokKriter& k, QVariantMap* binds)
{
    // The "AS" prefix matches the bind names this function uses (ASALIS, ASSATIS). Each report's
    // Kosullar gets its own prefix.
    Kosullar c(QStringLiteral("AS"));
    if (k.tarih.isValid()) {
        // Bought by the end of the day; not sold before it, or (unless the
        // day's sales are asked for) not sold on the day either.
        c.satir(QStringLiteral("ARAC1.ALIS_TRH<:ASALIS"), {{QStringLiteral("ASALIS"), GunSonuSiniri(k.tarih)}});
        // Worked case for day D. With satilanDahil set, the bound is the start of D, so a vehicle
        // sold during D passes >= and is listed. Without it, the bound is GunSonuSiniri(D), so
        // only vehicles sold after D, or never sold, count as still in stock.
        c.satir(QStringLiteral("ARAC1.SATIS_TRH>=:ASSATIS OR ARAC1.SATIS_TRH IS NULL"),
                {{QStringLiteral("ASSATIS"), k.satilanDahil ? k.tarih.startOfDay() : GunSonuSiniri(k.tarih)}});
    }
    // Without a day ("&Hepsi": "Tüm Listeyi Ver") the list is the whole portfolio, sold vehicles included.
    c.esit(QStringLiteral("MODEL.MODEL"), k.model);
    // The model filter above uses MODEL.MODEL, the grouping column of the printed report, not the
    // vehicle's own ARCPRTFY.MODEL_KOD.
    c.esit(QStringLiteral("ARAC1.RENK_KOD"), k.renk);
    c.esit(QStringLiteral("MODEL.MARKA"), k.marka);
    *binds = c.binds();
    // Left joins keep vehicles whose model, purchase or colour row is missing, with NULLs in those
    // columns. GER_TUT is the net purchase amount minus VAT. NULLIF turns a zero exchange rate
    // into NULL, so GERTUT_DVZ is NULL rather than a division error. No ORDER BY is added, so the
    // text can be nested as a derived table by the totals and accessory queries. The 17 columns
    // line up one for one with the 17 captions in TFormAracStokLis.
    return QStringLiteral("SELECT ARAC1.SASE_NO, ARAC1.MOTOR_NO, MODEL.MARKA, ARAC1.MODEL_KOD AS MODELKOD, MODEL.MODEL,"
                          " MODEL.ARC_MODEL_ADI, ARAC1.RENK_KOD AS RENK, RENK.ARC_RENK_ADI, ARAC1.ALIS_TRH,"
                          " AALIS.FATIRSNO, (AALIS.NETTUT-AALIS.KDVTUT) AS GER_TUT,"
                          " (AALIS.NETTUT-AALIS.KDVTUT)/NULLIF(AALIS.IND_KUR,0) AS GERTUT_DVZ, ARAC1.SATIS_TRH,"
                          " MODEL.MALIYET_FYT_DOVIZ, MODEL.SATIS_FIYAT_DOVIZ, MODEL.ALISFIYAT_DOVIZ, MODEL.FYT_KUR"
                          " FROM ARCPRTFY ARAC1 LEFT OUTER JOIN MODEL ON (ARAC1.MODEL_KOD=MODEL.ARC_MODEL_KODU)"
                          " LEFT OUTER JOIN AALIS ON (AALIS.ALIS_NO=ARAC1.ALIS_NO)"
                          " LEFT OUTER JOIN RENK ON (RENK.ARC_RENK_KODU=ARAC1.RENK_KOD)"
                          " WHERE ARAC1.SASE_NO IS NOT NULL") +
           c.sql();
}

// The printed stock report groups on MODEL, so rows of one model must arrive together; sorting on
// MODEL.MODEL first provides that. COLLATE TURKCE orders those names by Turkish collation, and
// type code and chassis break ties.
QString AracStokSiralama() { return QStringLiteral("ORDER BY MODEL.MODEL COLLATE TURKCE, ARAC1.MODEL_KOD, ARAC1.SASE_NO"); }

// Runs the stock SQL as derived table T and returns its row count and the sums of GER_TUT and
// SATIS_FIYAT_DOVIZ under the same binds.
AracStokToplam AracStokToplami(const Db& db, const AracStokKriter& k)
{
    QVariantMap binds;
    Query q(db, QStringLiteral("SELECT COUNT(*), SUM(GER_TUT), SUM(SATIS_FIYAT_DOVIZ) FROM (") + AracStokSql(k, &binds) +
                    QStringLiteral(") T"));
    q.bindAll(binds).exec();
    AracStokToplam t;
    if (q.next()) {
        t.adet = q.value(0).toLongLong();
        t.gerTut = q.value(1).toDouble();
        t.satisFiyat = q.value(2).toDouble();
    }
    return t;
}

// Collects accessory codes for exactly the chassis numbers the stock SQL selects, passed in
// through an IN subquery with the same binds. The result is keyed by chassis number.
QHash<QString, QString> AracAksesuarlari(const Db& db, const AracStokKriter& k)
{
    QVariantMap binds;
    Query q(db, QStringLiteral("SELECT ARCAKS.SASE_NO, ARCAKS.AKS_KOD FROM ARCAKS WHERE ARCAKS.SASE_NO IN"
                               " (SELECT SASE_NO FROM (") +
                    AracStokSql(k, &binds) + QStringLiteral(") T) ORDER BY ARCAKS.SASE_NO, ARCAKS.AKS_KOD"));
    q.bindAll(binds).exec();
    QHash<QString, QString> out;
    while (q.next()) {
        // operator[] inserts an empty string for a chassis seen for the first time, so appending
        // needs no separate first case.
        QString& s = out[q.str(QStringLiteral("SASE_NO"))];
        // Codes are appended in AKS_KOD order, and the text is cut to its first 100 characters
        // after every append, so a long list stops growing there.
        s = (s + QStringLiteral(", ") + q.str(QStringLiteral("AKS_KOD"))).left(100);
    }
    return out;
}

// With maliyet false this builds the plain stock list. With maliyet true it builds the cost
// variant instead, which differs in title, report name, colour code instead of colour name,
// purchase amount instead of motor number, and its totals.
report::Report AracStokRaporu(const Db& db, const AracStokKriter& k, bool maliyet, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = AracStokSql(k, &binds) + QLatin1Char(' ') + AracStokSiralama();
    report::ListReportBuilder b(maliyet ? QStringLiteral("ARAÇ STOK MALİYET RAPORU") : QStringLiteral("ARAÇ STOK RAPORU"));
    FirmaBasligi(env, b);
    // The subtitle shows the stock day only when one was given; the "&Hepsi" list has none.
    if (k.tarih.isValid())
        b.subtitle(k.tarih.toString(kAracGun));
    b.source(report::QuerySource(db, sql, binds)).name(maliyet ? QStringLiteral("QRAracStokMal") : QStringLiteral("QRAracStok"));
    // Groups rows by the MODEL field. The header shows model and brand. In the cost variant the
    // footer is only a label beside the money sums. In the plain variant it also shows the group's
    // row counter with ",0".
    b.groupBy(
        QStringLiteral("MODEL"),
        [](const report::RenderContext& c) {
            return QStringLiteral("Model : ") + c.str(QStringLiteral("MODEL")) + QStringLiteral("    Marka : ") +
                   c.str(QStringLiteral("MARKA"));
        },
        [maliyet](const report::RenderContext& c) {
            return maliyet ? QStringLiteral("Toplam :")
                           : QStringLiteral("Toplam : ") + FormatMoney(c.groupRowNumber(), QStringLiteral(",0"));
        });
    b.computed(QStringLiteral("SIRA"), QStringLiteral("No"), 8, &SiraNo, QStringLiteral("#"), Qt::AlignRight)
        .text(QStringLiteral("MODELKOD"), QStringLiteral("Tip Kod"), 18)
        .text(QStringLiteral("ARC_MODEL_ADI"), QStringLiteral("Tip Adı"), 30)
        .text(maliyet ? QStringLiteral("RENK") : QStringLiteral("ARC_RENK_ADI"), QStringLiteral("Rengi"), 18)
        .text(QStringLiteral("SASE_NO"), QStringLiteral("Şasi"), 30);
    // Only the cost variant carries the purchase amount (GER_TUT) as a money column; the plain one
    // shows the motor number in its place.
    if (maliyet)
        b.money(QStringLiteral("GER_TUT"), QStringLiteral("Alış Fiyatı"), 22, true, QStringLiteral(",0"));
    else
        b.text(QStringLiteral("MOTOR_NO"), QStringLiteral("Motor"), 20);
    b.date(QStringLiteral("ALIS_TRH"), QStringLiteral("Alış.Trh"), 18)
        .text(QStringLiteral("FATIRSNO"), QStringLiteral("Alış.Fat.No"), 18);
    // The currency sale price column appears in both variants; the cost variant passes true where
    // the plain one passes false.
    if (maliyet)
        b.money(QStringLiteral("SATIS_FIYAT_DOVIZ"), QStringLiteral("Sat.Fyt.Dvz"), 22, true);
    else
        b.money(QStringLiteral("SATIS_FIYAT_DOVIZ"), QStringLiteral("Sat.Fyt.Dvz "), 22, false);
    if (maliyet)
        b.summary(QStringLiteral("Toplam :"));
    report::Report r = b.build();
    if (maliyet) {
        // The lines show whole liras; their group and closing sums keep the kuruş.
        const auto kurusla = [](report::Band& band) {
            // Only Total elements of the GER_TUT field are changed; the detail line element keeps
            // ",0".
            for (report::Element& e : band.elements)
                if (e.kind == report::ElementKind::Total && e.name == QLatin1String("GER_TUT"))
                    e.format = QStringLiteral(",0.00");
        };
        // Each group footer and then the summary band get the same change.
        for (report::Group& g : r.groups)
            kurusla(g.footer);
        kurusla(r.summary);
    }
    // The plain variant has no builder summary, so it adds its own closing line. The label sits at
    // the left, and an expression named "AracSayisi" uses the same SiraNo function that numbers
    // the rows. It is placed at the current summary height, which is then raised by 6 to fit the
    // 5-high line.
    if (!maliyet) {
        const double y = r.summary.height;
        r.summary.add(report::Bold(report::Label(0, y, 30, 5, QStringLiteral("Toplam :"))));
        r.summary.add(report::Named(report::Expr(32, y, 25, 5, &SiraNo, QStringLiteral(",0")), QStringLiteral("AracSayisi")));
        r.summary.height = y + 6;
    }
    return r;
}

TFormAracStokSor::TFormAracStokSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Araç Stok Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormAracStokSor"));
    // The list button is relabelled "&Hepsi"; AracStokSql then gives the whole portfolio when no
    // day is set.
    LISTEBtn->setText(QStringLiteral("&Hepsi"));
    LISTEBtn->setToolTip(QStringLiteral("Tüm Listeyi Ver"));
    auto* form = new QFormLayout(body());
    leMARKA = AracMarkaKutusu(this, form, env);
    leMODEL = AnaModelKutusu(this, form, env);
    leRENK = AracRenkKutusu(this, form, env);
    DateEdit1 = report::MakeDateEdit(this, QStringLiteral("DateEdit1"));
    // The day defaults to the database server's date when a session context exists, and otherwise
    // to the local machine's date.
    DateEdit1->setText((env.ctx ? ServerToday(env.ctx->Database1) : QDate::currentDate()).toString(kAracGun));
    form->addRow(QStringLiteral("Tarih"), DateEdit1);
    CheckSatilan = new QCheckBox(QStringLiteral("Belirtilen Tarihte Satılanlar Dahil"), this);
    CheckSatilan->setObjectName(QStringLiteral("CheckSatilan"));
    form->addRow(CheckSatilan);
}

// Writes the same slots that AracStokKriterOku reads, so the two must change together.
bool TFormAracStokSor::readControls(TSorgu& s)
{
    s.str1 = KutuKodu(leMARKA);
    s.SorguStrP = KutuKodu(leMODEL);
    s.SorguStrQ = KutuKodu(leRENK);
    s.SorguStrA = TarihMetni(DateEdit1);
    s.sec1 = CheckSatilan->isChecked() ? 1 : 0;
    // SorguStrX is not used by this report and is emptied, so no earlier value in that slot
    // travels with the query.
    s.SorguStrX = QString();
    // Parses the slots with AracStokKriterOku through DenetleTamam, whose result becomes the
    // dialog's answer.
    return DenetleTamam<AracStokKriter>(s, &AracStokKriterOku);
}

// Adds a computed "Aksesuarlar" column that looks up each row's SASE_NO in m_aksesuar. A chassis
// without accessories gets an empty string from value().
TFormAracStokLis::TFormAracStokLis(const ReportMenuEnv& env, const AracStokKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Araç Stok Raporu"),
                         {{QStringLiteral("Aksesuarlar"),
                           [this](const QSqlRecord& row) {
                               return QVariant(m_aksesuar.value(row.value(QStringLiteral("SASE_NO")).toString()));
                           }}},
                         parent),
      m_env(env), m_k(k)
{
    setObjectName(QStringLiteral("FormAracStokLis"));
    const Db& db = env.ctx->Database1;
    QVariantMap binds;
    // The list runs the same unordered stock SQL and binds as the printed report; the sort order
    // comes separately through setQuery.
    report::ListQuery q(QStringList{AracStokSql(k, &binds)});
    q.conditions({}, binds);
    // One sort option, "Model", which uses the printed report's ordering.
    setQuery(q, {{QStringLiteral("Model"), AracStokSiralama()}}, 0);
    // Marks the five amount columns as money fields in the model.
    SetTutarAlanlari(*model(), {QStringLiteral("GERTUT_DVZ"), QStringLiteral("GER_TUT"),
                                QStringLiteral("ALISFIYAT_DOVIZ"), QStringLiteral("MALIYET_FYT_DOVIZ"),
                                QStringLiteral("SATIS_FIYAT_DOVIZ")});
    setCaptions({QStringLiteral("Şasi No"), QStringLiteral("Motor No"), QStringLiteral("Marka"), QStringLiteral("Tip Kodu"),
                 QStringLiteral("Model"), QStringLiteral("Tip Adı"), QStringLiteral("Renk"), QStringLiteral("Renk Adı"),
                 QStringLiteral("Alış Trh."), QStringLiteral("Alış Fat.No"), QStringLiteral("Alış Tutarı"),
                 QStringLiteral("Alış Tutarı Dvz"), QStringLiteral("Satış Trh."), QStringLiteral("Maliyet Fyt.Dvz"),
                 QStringLiteral("Satış Fyt.Dvz"), QStringLiteral("Alış Fyt.Dvz"), QStringLiteral("Fyt.Kur")});
    // Runs the accessory query once with the same criteria, after the main query has been set.
    m_aksesuar = AracAksesuarlari(db, k);
    // The footer lambda holds its own copy of the criteria instead of reading members through
    // this. It runs the totals query on the Db that FooterRead supplies, and shows the vehicle
    // count with ",0" and the purchase sum in the money display format.
    footer = [k = m_k] {
        return FooterRead([k](const Db& own) {
            const AracStokToplam t = AracStokToplami(own, k);
            return QStringLiteral("Araç Sayısı : %1    Alış Tutarı : %2")
                .arg(FormatMoney(double(t.adet), QStringLiteral(",0")), FormatMoney(t.gerTut, MoneyDisplayFormat()));
        });
    };
    // The standard report button prints the plain variant; the cost variant is only reachable
    // through BtnMaliyet.
    reportBuilder = [this] { return AracStokRaporu(m_env.ctx->Database1, m_k, false, m_env); };
    BtnExcel->setText(QStringLiteral("Excel e Aktar"));
    BtnMaliyet = KomutDugmesi(this, "BtnMaliyet", QStringLiteral("Stok Maliyet Dökümü"));
    // Inserting at index 0 puts the cost button first in the command row.
    commandRow()->insertWidget(0, BtnMaliyet);
    // The click goes through Guarded, and the QString that BtnMaliyetClick returns is dropped.
    connect(BtnMaliyet, &QPushButton::clicked, this, Guarded([this] { BtnMaliyetClick(); }));
}

// Builds the cost variant from the stored criteria and sends it to whichever output is selected in
// CmbCikti. It returns RaporCikti's result.
QString TFormAracStokLis::BtnMaliyetClick()
{
    report::Report r = AracStokRaporu(m_env.ctx->Database1, m_k, true, m_env);
    return report::RaporCikti(m_env.ctx->Database1, r, r.name, CmbCikti->currentText());
}

void AracStokSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // A function-local static, so each report keeps one TSorgu of its own for the whole run of the
    // program.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormAracStokSor(env, r, env.menu); });
}

std::unique_ptr<TFormAracStokLis> AracStokListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // Reads the criteria with AracStokKriterOku and builds the list form through KriterliForm; a
    // null pointer means no form.
    return KriterliForm<TFormAracStokLis, AracStokKriter>(env, sorgu, &AracStokKriterOku);
}

void AracStokListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // Shows the list only when a form was built, with the shared empty-result message.
    if (auto f = AracStokListesi(env, sorgu))
        report::RunList(*f, kAracBos);
}

// ---------------------------------------------------------------------------

bool AracSatRapKriterOku(const TSorgu& s, AracSatRapKriter* k, QString* hata)
{
    *k = AracSatRapKriter();
    // As in the stock reader, an unaccepted query leaves default criteria and returns success.
    if (!s.accepted())
        return true;
    // Slots: SorguStrP is the type code, SorguStrQ the colour, str1 the brand, SorguStrA/B the
    // sales range and SorguStrX/Y the order range, as written by aralikOku and
    // TFormAracSatRapSor::readControls.
    k->model = s.SorguStrP;
    k->renk = s.SorguStrQ;
    k->marka = s.str1;
    // && stops at the first failure, so when the sales range is bad the order range is not read
    // and hata holds the first error.
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->satBas, &k->satSon, hata) &&
           TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->sipBas, &k->sipSon, hata);
}

QString AracSatRapSql(const AracSatRapKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("SR"));
    // The sales range filters SATIS_TRH and the order range filters SIP_TRH.
    c.gunler(QStringLiteral("ARCPRTFY.SATIS_TRH"), k.satBas, k.satSon);
    c.gunler(QStringLiteral("ARCPRTFY.SIP_TRH"), k.sipBas, k.sipSon);
    // Filters on the vehicle's own type code, the value the AracTipKutusu combo supplies.
    c.esit(QStringLiteral("ARCPRTFY.MODEL_KOD"), k.model);
    c.esit(QStringLiteral("ARCPRTFY.RENK_KOD"), k.renk);
    c.esit(QStringLiteral("MODEL.MARKA"), k.marka);
    *binds = c.binds();
    // The stock column counts every vehicle of the type and colour, whatever the dates.
    return QStringLiteral("SELECT ARCPRTFY.MODEL_KOD, ARCPRTFY.RENK_KOD, MIN(MODEL.ARC_MODEL_ADI) AS MODADI,"
                          " MIN(MODEL.MARKA) AS MARKA, COUNT(ARCPRTFY.ALIS_NO) AS ALMIK,"
                          " COUNT(ARCPRTFY.SATIS_NO) AS SATMIK, COUNT(ARCPRTFY.SIP_NO) AS SIPMIK,"
                          " (SELECT COUNT(P.ALIS_NO)-COUNT(P.SATIS_NO) FROM ARCPRTFY P"
                          " WHERE P.MODEL_KOD=ARCPRTFY.MODEL_KOD AND COALESCE(P.RENK_KOD,'')=COALESCE(ARCPRTFY.RENK_KOD,''))"
                          " AS STOKMIK"
                          " FROM ARCPRTFY INNER JOIN MODEL ON (ARCPRTFY.MODEL_KOD=MODEL.ARC_MODEL_KODU)"
                          " WHERE ARCPRTFY.SASE_NO IS NOT NULL") +
           c.sql() + QStringLiteral(" GROUP BY ARCPRTFY.MODEL_KOD, ARCPRTFY.RENK_KOD");
}

report::Report AracSatRapRaporu(const Db& db, const AracSatRapKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    // The ORDER BY follows the GROUP BY that AracSatRapSql already ends with.
    const QString sql = AracSatRapSql(k, &binds) + QStringLiteral(" ORDER BY ARCPRTFY.MODEL_KOD, ARCPRTFY.RENK_KOD");
    report::ListReportBuilder b(QStringLiteral("ARAÇ SATIŞ RAPORU"));
    FirmaBasligi(env, b);
    // Each range given names its own dates; the second one is of order dates, and says so.
    const QString aralik = AralikBasliklari({{QStringLiteral("Fatura Trh.Aralığı:"), k.satBas, k.satSon},
                                             {QStringLiteral("Sipariş Trh.Aralığı:"), k.sipBas, k.sipSon}});
    // A subtitle is added only when at least one range produced text.
    if (!aralik.isEmpty())
        b.subtitle(aralik);
    b.source(report::QuerySource(db, sql, binds));
    // The sales report uses its own field names; the stock count column is made wider than the
    // other three.
    return AracMiktarRaporu(b, QStringLiteral("QRAracSatRap"),
                            {QStringLiteral("MODEL_KOD"), QStringLiteral("MODADI"), QStringLiteral("RENK_KOD")},
                            {{QStringLiteral("ALMIK"), QStringLiteral("Alınan Mik."), 18},
                             {QStringLiteral("SATMIK"), QStringLiteral("Satılan.Mik."), 18},
                             {QStringLiteral("SIPMIK"), QStringLiteral("Müş.Sip.Mik."), 18},
                             {QStringLiteral("STOKMIK"), QStringLiteral("Stoktaki Miktar"), 22}});
}

// Dialog shared by the sales and purchase queries. It has two date ranges (the first labelled
// ilkAralik, the second for order dates) and type and colour rows. form is kept as a member so a
// subclass can add rows after these.
AracAralikSorDlg::AracAralikSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, const QString& baslik, const QString& ad,
                                   const QString& ilkAralik, QWidget* parent)
    : report::TSorguDlg(sorgu, baslik, parent)
{
    setObjectName(ad);
    LISTEBtn->setText(QStringLiteral("&Hepsi"));
    LISTEBtn->setToolTip(QStringLiteral("Tüm Listeyi Ver"));
    form = new QFormLayout(body());
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", ilkAralik);
    TarihAraligi(this, form, &DateEdit3, &DateEdit4, "DateEdit3", "DateEdit4", QStringLiteral("Sipariş Tarihi"));
    leMODEL = AracTipKutusu(this, form, env);
    leRENK = AracRenkKutusu(this, form, env);
}

// Fills slots SorguStrA/B, X/Y, P and Q, which both AracSatRapKriterOku and AracAlRapKriterOku
// read in the same meaning.
void AracAralikSorDlg::aralikOku(TSorgu& s) const
{
    s.SorguStrA = TarihMetni(DateEdit1);
    s.SorguStrB = TarihMetni(DateEdit2);
    s.SorguStrX = TarihMetni(DateEdit3);
    s.SorguStrY = TarihMetni(DateEdit4);
    s.SorguStrP = KutuKodu(leMODEL);
    s.SorguStrQ = KutuKodu(leRENK);
}

TFormAracSatRapSor::TFormAracSatRapSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : AracAralikSorDlg(env, sorgu, QStringLiteral("Araç Satış Raporu Sorgusu"), QStringLiteral("FormAracSatRapSor"),
                       QStringLiteral("Satış Tarihi"), parent)
{
    // The sales dialog alone adds a brand row, placed after the colour row.
    leMARKA = AracMarkaKutusu(this, form, env);
}

bool TFormAracSatRapSor::readControls(TSorgu& s)
{
    // Writes the shared range and type/colour slots first, then the brand into str1.
    aralikOku(s);
    s.str1 = KutuKodu(leMARKA);
    return DenetleTamam<AracSatRapKriter>(s, &AracSatRapKriterOku);
}

TFormAracSatRapLis::TFormAracSatRapLis(const ReportMenuEnv& env, const AracSatRapKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Araç Satış Raporu"), parent)
{
    setObjectName(QStringLiteral("FormAracSatRapLis"));
    QVariantMap binds;
    report::ListQuery q(QStringList{AracSatRapSql(k, &binds)});
    q.conditions({}, binds);
    // The list offers one sort, by type code and colour, the same order the printed report uses.
    setQuery(q, {{QStringLiteral("Model"), QStringLiteral("ORDER BY ARCPRTFY.MODEL_KOD, ARCPRTFY.RENK_KOD")}}, 0);
    setCaptions({QStringLiteral("Model Kodu"), QStringLiteral("Renk"), QStringLiteral("Model Adı"), QStringLiteral("Marka"),
                 QStringLiteral("Alınan Mik."), QStringLiteral("Satılan Mik."), QStringLiteral("Müş.Sip.Mik."),
                 QStringLiteral("Stoktaki Miktar")});
    // Sums the three count fields; sums.value(0..2) follow the order of the field list. The stock
    // count is neither summed nor shown here.
    setTotalsFooter({QStringLiteral("ALMIK"), QStringLiteral("SATMIK"), QStringLiteral("SIPMIK")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Alınan : %1   Satılan : %2   Sipariş : %3")
            .arg(t.sums.value(0)).arg(t.sums.value(1)).arg(t.sums.value(2));
    });
    const ReportMenuEnv e = env;
    // The lambda captures copies of env and the criteria, so it stays valid after the
    // constructor's parameters are gone.
    reportBuilder = [e, k] { return AracSatRapRaporu(e.ctx->Database1, k, e); };
}

void AracSatRapSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormAracSatRapSor(env, r, env.menu); });
}

std::unique_ptr<TFormAracSatRapLis> AracSatRapListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    return KriterliForm<TFormAracSatRapLis, AracSatRapKriter>(env, sorgu, &AracSatRapKriterOku);
}

void AracSatRapListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    if (auto f = AracSatRapListesi(env, sorgu))
        report::RunList(*f, kAracBos);
}

// ---------------------------------------------------------------------------

double SonucSatiri::sapma() const
{
    // Percentage gap between central orders and purchased vehicles. With almik 8 and sipmik 10 it
    // is |10 − 8| × 100 / 8 = 25. With no purchases it is 100, even when sipmik is also zero,
    // which avoids a division by zero.
    if (almik == 0)
        return 100;
    return std::abs(double(sipmik - almik)) * 100.0 / double(almik);
}

bool AracAlRapKriterOku(const TSorgu& s, AracAlRapKriter* k, QString* hata)
{
    *k = AracAlRapKriter();
    // An unaccepted query leaves default criteria and returns success, as in the other readers.
    if (!s.accepted())
        return true;
    // The purchase criteria have no brand. Their slots are P/Q for type and colour, A/B for the
    // purchase range and X/Y for the order range.
    k->model = s.SorguStrP;
    k->renk = s.SorguStrQ;
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->alBas, &k->alSon, hata) &&
           TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->sipBas, &k->sipSon, hata);
}

QList<SonucSatiri> AracAlRapSonuc(const Db& db, const AracAlRapKriter& k)
{
    // Rows are merged by key (type code, colour), with a missing colour as '' on both sides so the
    // two queries meet on the same key. QMap keeps keys sorted, so the output comes out ordered by
    // type code and then colour.
    QMap<QPair<QString, QString>, SonucSatiri> sonuc;
    Kosullar al(QStringLiteral("AL"));
    al.gunler(QStringLiteral("ARCPRTFY.ALIS_TRH"), k.alBas, k.alSon);
    al.esit(QStringLiteral("ARCPRTFY.MODEL_KOD"), k.model);
    al.esit(QStringLiteral("ARCPRTFY.RENK_KOD"), k.renk);
    // Counts purchased vehicles and, among them, those with a customer order number, for each type
    // and colour in the purchase range. Vehicles without a purchase number or type code are left
    // out.
    Query q(db, QStringLiteral("SELECT ARCPRTFY.MODEL_KOD, COALESCE(ARCPRTFY.RENK_KOD,'') AS RENK,"
                               " COUNT(ARCPRTFY.ALIS_NO) AS ALMIK, COUNT(ARCPRTFY.SIP_NO) AS MUS_SIPMIK"
                               " FROM ARCPRTFY WHERE ARCPRTFY.ALIS_NO IS NOT NULL AND ARCPRTFY.MODEL_KOD IS NOT NULL") +
                    al.sql() + QStringLiteral(" GROUP BY ARCPRTFY.MODEL_KOD, COALESCE(ARCPRTFY.RENK_KOD,'')"));
    q.bindAll(al.binds()).exec();
    while (q.next()) {
        // operator[] creates the entry on first sight of a key.
        SonucSatiri& s = sonuc[{q.str(QStringLiteral("MODEL_KOD")), q.str(QStringLiteral("RENK"))}];
        s.almik = q.integer(QStringLiteral("ALMIK"));
        s.musSipmik = q.integer(QStringLiteral("MUS_SIPMIK"));
    }
    // Order periods compare year and month together, so a period across a
    // year's end keeps its orders.
    Kosullar sip(QStringLiteral("SP"));
    // Worked case: an order period from November of year Y to February of Y+1 binds Y*100+11 and
    // (Y+1)*100+2; the second is larger, so the range holds. Only year and month are used, and the
    // day part of either date is ignored.
    if (k.sipBas.isValid())
        sip.satir(QStringLiteral("POQDET.YIL*100+POQDET.AY>=:SPBAS"),
                  {{QStringLiteral("SPBAS"), k.sipBas.year() * 100 + k.sipBas.month()}});
    if (k.sipSon.isValid())
        sip.satir(QStringLiteral("POQDET.YIL*100+POQDET.AY<=:SPSON"),
                  {{QStringLiteral("SPSON"), k.sipSon.year() * 100 + k.sipSon.month()}});
    sip.esit(QStringLiteral("POQDET.MODEL"), k.model);
    sip.esit(QStringLiteral("POQDET.RENK"), k.renk);
    Query p(db, QStringLiteral("SELECT POQDET.MODEL, COALESCE(POQDET.RENK,'') AS RENK, COUNT(*) AS SIPMIK FROM POQDET"
                               " WHERE POQDET.MODEL IS NOT NULL AND POQDET.MODEL<>''") +
                    sip.sql() + QStringLiteral(" GROUP BY POQDET.MODEL, COALESCE(POQDET.RENK,'')"));
    p.bindAll(sip.binds()).exec();
    // A type and colour with central orders but no purchases gets a new entry here with only
    // sipmik set by this loop.
    while (p.next())
        sonuc[{p.str(QStringLiteral("MODEL")), p.str(QStringLiteral("RENK"))}].sipmik = p.integer(QStringLiteral("SIPMIK"));
    // All model names are loaded once and looked up per row; an unknown code gets an empty name.
    QHash<QString, QString> adlar;
    Query m(db, QStringLiteral("SELECT ARC_MODEL_KODU, ARC_MODEL_ADI FROM MODEL"));
    m.exec();
    while (m.next())
        adlar.insert(m.str(QStringLiteral("ARC_MODEL_KODU")), m.str(QStringLiteral("ARC_MODEL_ADI")));
    QList<SonucSatiri> out;
    // Copies each key back into its row and adds the name; the list keeps the map's sorted order.
    for (auto it = sonuc.begin(); it != sonuc.end(); ++it) {
        it->model = it.key().first;
        it->renk = it.key().second;
        it->modelAdi = adlar.value(it->model);
        out << *it;
    }
    return out;
}

report::Report AracAlRapRaporu(const QList<SonucSatiri>& rows, const AracAlRapKriter& k, const ReportMenuEnv& env)
{
    QVector<QVector<QVariant>> data;
    // The values in each row must follow the field-name order given to RecordsSource below.
    for (const SonucSatiri& s : rows)
        data.append({s.model, s.modelAdi, s.renk, s.almik, s.sipmik, s.musSipmik});
    report::ListReportBuilder b(QStringLiteral("ARAÇ ALIŞ RAPORU"));
    FirmaBasligi(env, b);
    // The subtitle appears only when a purchase end date exists, and the order range is never
    // printed.
    if (k.alSon.isValid())
        b.subtitle(QStringLiteral("Fatura Trh.Aralığı:") + AracAralik(k.alBas, k.alSon));
    b.source(report::RecordsSource({QStringLiteral("MODEL"), QStringLiteral("MODEL_ADI"), QStringLiteral("RENK"),
                                    QStringLiteral("ALMIK"), QStringLiteral("SIPMIK"), QStringLiteral("MUS_SIPMIK")},
                                   data));
    // Prints counts in the order purchased, central orders, customer orders, while the on-screen
    // grid shows customer orders before central orders.
    return AracMiktarRaporu(b, QStringLiteral("QRAracAlRap"),
                            {QStringLiteral("MODEL"), QStringLiteral("MODEL_ADI"), QStringLiteral("RENK")},
                            {{QStringLiteral("ALMIK"), QStringLiteral("Aln.Arç.Mik."), 20},
                             {QStringLiteral("SIPMIK"), QStringLiteral("Mrkz.V.Sip Mik."), 22},
                             {QStringLiteral("MUS_SIPMIK"), QStringLiteral("Müş.Sip.Mik"), 20}});
}

TFormAracAlRapSor::TFormAracAlRapSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : AracAralikSorDlg(env, sorgu, QStringLiteral("Araç Alış Raporu Sorgusu"), QStringLiteral("FormAracAlRapSor"),
                       QStringLiteral("Alış Tarihi"), parent)
{
}

// Only the shared slots are written; the purchase reader never reads str1.
bool TFormAracAlRapSor::readControls(TSorgu& s)
{
    aralikOku(s);
    return DenetleTamam<AracAlRapKriter>(s, &AracAlRapKriterOku);
}

TFormAracAlRapLis::TFormAracAlRapLis(const ReportMenuEnv& env, const AracAlRapKriter& k, QList<SonucSatiri> rows,
                                     QWidget* parent)
    : QDialog(parent), m_env(env), m_k(k), m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("FormAracAlRapLis"));
    setWindowTitle(QStringLiteral("Araç Alış Raporu"));
    auto* lay = new QVBoxLayout(this);
    // Seven columns: three text columns, then the purchased, customer-order and central-order
    // counts and the gap percentage.
    Model = new QStandardItemModel(0, 7, this);
    Model->setHorizontalHeaderLabels({QStringLiteral("Model Kodu"), QStringLiteral("Model Adı"), QStringLiteral("Renk"),
                                      QStringLiteral("Alınan Mik."), QStringLiteral("Müş.Sip.Mik."),
                                      QStringLiteral("Mrkz.V.Sip Mik."), QStringLiteral("%Sapma")});
    for (const SonucSatiri& s : m_rows) {
        QList<QStandardItem*> row;
        row << new QStandardItem(s.model) << new QStandardItem(s.modelAdi) << new QStandardItem(s.renk);
        // Counts are stored as numeric variants, and the gap as formatted text with two decimals.
        for (const QVariant& v : {QVariant(s.almik), QVariant(s.musSipmik), QVariant(s.sipmik),
                                  QVariant(FormatMoney(s.sapma(), QStringLiteral(",0.00")))}) {
            auto* it = new QStandardItem;
            it->setData(v, Qt::DisplayRole);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row << it;
        }
        Model->appendRow(row);
    }
    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setModel(Model);
    // The grid is read-only; the rows are fixed when the form is built.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralanabilirYap(grid);
    lay->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    BtnListe = KomutDugmesi(this, "BtnListe", QStringLiteral("Liste Dökümü"));
    row->addStretch();
    row->addWidget(BtnListe);
    lay->addLayout(row);
    connect(BtnListe, &QPushButton::clicked, this, Guarded([this] { BtnListeClick(); }));
}

// Prints from the rows held in the form without querying again, and always as a preview.
QString TFormAracAlRapLis::BtnListeClick()
{
    report::Report r = AracAlRapRaporu(m_rows, m_k, m_env);
    return report::RaporCikti(m_env.ctx->Database1, r, r.name, report::OutputPreview);
}

void AracAlRapSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormAracAlRapSor(env, r, env.menu); });
}

std::unique_ptr<TFormAracAlRapLis> AracAlRapListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    AracAlRapKriter k;
    QString hata;
    if (KriterHatasi(AracAlRapKriterOku(sorgu, &k, &hata), hata))
        return {};
    // Unlike the other reports, the rows are fetched before the form exists, so an empty result
    // stops here with a message and no form.
    QList<SonucSatiri> rows = AracAlRapSonuc(env.ctx->Database1, k);
    if (rows.isEmpty()) {
        Messages().show(MsgIcon::Information, kAracBos, MsgOk, MsgOk, {});
        return {};
    }
    // The rows are moved into the form, which keeps them for both the grid and the report.
    return std::make_unique<TFormAracAlRapLis>(env, k, std::move(rows), env.menu);
}

void AracAlRapListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // Shown modally with exec(), not through RunList.
    if (auto f = AracAlRapListesi(env, sorgu))
        f->exec();
}

// ---------------------------------------------------------------------------

bool AracSipAlKriterOku(const TSorgu& s, AracSipAlKriter* k, QString* hata)
{
    *k = AracSipAlKriter();
    if (!s.accepted())
        return true;
    // Slots: SorguStrA is the salesperson, SorguStrB the model, SorguStrP the colour, SorguStrX/Y
    // the order date range, and sec1 == 1 the "waiting orders" box.
    k->per = s.SorguStrA;
    k->model = s.SorguStrB;
    k->renk = s.SorguStrP;
    k->bekleyen = s.sec1 == 1;
    return TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->bas, &k->son, hata);
}

QString AracSipAlSql(const AracSipAlKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("AO"));
    c.esit(QStringLiteral("Arcalsip.SATIS_PER"), k.per);
    // The model filter uses Model.MODEL, reached through the order's first model choice MOD_KOD1.
    c.esit(QStringLiteral("Model.MODEL"), k.model);
    c.esit(QStringLiteral("Arcalsip.RENK1"), k.renk);
    c.gunler(QStringLiteral("Arcalsip.SIP_TARIH"), k.bas, k.son);
    // Waiting orders are those with no sale number yet.
    if (k.bekleyen)
        c.satir(QStringLiteral("Arcalsip.SATIS_NO IS NULL"));
    *binds = c.binds();
    // The 15 columns line up one for one with the 15 captions in TFormAracSipAlRapor. MOD_KOD2 and
    // RENK2 are the second-choice model and colour shown as "Op.Model" and "Op.Renk".
    return QStringLiteral("SELECT Arcalsip.SIP_NO, Arcalsip.SATIS_PER, ISCIUSTA.ISCI_ADI, Arcalsip.SIP_TARIH,"
                          " Arcalsip.CARI_KOD, Arcalsip.CARI_AD, Arcalsip.MOD_KOD1, Arcalsip.MOD_KOD2, Arcalsip.RENK1,"
                          " Arcalsip.RENK2, Arcalsip.SASE_NO, Arcalsip.SAT_TARIH, Model.ARC_MODEL_KODU,"
                          " Model.ARC_MODEL_ADI, MODELKOD.MODEL_AD"
                          " FROM ARCALSIP Arcalsip LEFT OUTER JOIN MODEL Model ON (Arcalsip.MOD_KOD1=Model.ARC_MODEL_KODU)"
                          " LEFT OUTER JOIN MODELKOD ON (Model.MODEL=MODELKOD.MODEL_KOD)"
                          " LEFT OUTER JOIN ISCIUSTA ON (Arcalsip.SATIS_PER=ISCIUSTA.ISCI_KOD)"
                          " WHERE Arcalsip.SIP_NO IS NOT NULL") +
           c.sql();
}

report::Report AracSipAlRaporu(const Db& db, const AracSipAlKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = AracSipAlSql(k, &binds) + QStringLiteral(" ORDER BY Arcalsip.SIP_NO");
    report::ListReportBuilder b(QStringLiteral("Alınan Araç Siparişleri Listesi"));
    FirmaBasligi(env, b);
    // The subtitle is added even without dates; an invalid QDate gives an empty string, so only
    // the label and separator remain.
    b.subtitle(QStringLiteral("Tarih Aralığı:") + k.bas.toString(kAracGun) + QStringLiteral(" - ") + k.son.toString(kAracGun));
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRAracSipAl"))
        .landscape()
        .computed(QStringLiteral("SIRA"), QStringLiteral("No"), 8, &SiraNo, QStringLiteral("#"), Qt::AlignRight)
        .text(QStringLiteral("SATIS_PER"), QStringLiteral("Satış Per."), 20)
        .text(QStringLiteral("CARI_AD"), QStringLiteral("Müşteri"), 55)
        .date(QStringLiteral("SIP_TARIH"), QStringLiteral("Tarih"), 20)
        .text(QStringLiteral("MOD_KOD1"), QStringLiteral("Model Kodu"), 20)
        .text(QStringLiteral("RENK1"), QStringLiteral("Renk"), 16)
        .text(QStringLiteral("MOD_KOD2"), QStringLiteral("Op.Model"), 20)
        .date(QStringLiteral("SAT_TARIH"), QStringLiteral("Satış Tarihi"), 20)
        .text(QStringLiteral("MODEL_AD"), QStringLiteral("Model"), 30);
    report::Report r = b.build();
    const double y = r.summary.height;
    // Closing line: a bold label and a SiraNo expression named "SiparisSayisi", placed at the
    // summary's current height, which is then raised by 6.
    r.summary.add(report::Bold(report::Label(0, y, 40, 5, QStringLiteral("Sipariş Sayısı"))));
    r.summary.add(report::Named(report::Expr(42, y, 20, 5, &SiraNo, QStringLiteral("#")), QStringLiteral("SiparisSayisi")));
    r.summary.height = y + 6;
    AracDokumTarihi(r, QStringLiteral("Döküm Trh.: "));
    return r;
}

TFormAracSipAlSorgu::TFormAracSipAlSorgu(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Alınan Araç Siparişi Sorgu Kriterleri"), parent)
{
    setObjectName(QStringLiteral("FormAracSipAlSorgu"));
    LISTEBtn->setText(QStringLiteral("&Hepsi"));
    LISTEBtn->setToolTip(QString()); // this dialog's "&Hepsi" has no hint
    auto* form = new QFormLayout(body());
    lePER = KodKutusuSatiri(this, form, env, QStringLiteral("Satış Personeli"), QStringLiteral("lePER"),
                      QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD"));
    leMODEL = AnaModelKutusu(this, form, env, QStringLiteral("Araç Model"));
    leRENK = AracRenkKutusu(this, form, env, QStringLiteral("Araç Renk"));
    DateEdit1 = report::MakeDateEdit(this, QStringLiteral("DateEdit1"));
    // The two order date edits get no default value, unlike the stock dialog's date.
    form->addRow(QStringLiteral("Sipariş Tarih   >="), DateEdit1);
    DateEdit2 = report::MakeDateEdit(this, QStringLiteral("DateEdit2"));
    form->addRow(QStringLiteral("Sipariş tarih    <="), DateEdit2);
    CheckBekleyen = new QCheckBox(QStringLiteral("Araç Bekleyen Siparişler"), this);
    CheckBekleyen->setObjectName(QStringLiteral("CheckBekleyen"));
    form->addRow(CheckBekleyen);
}

bool TFormAracSipAlSorgu::readControls(TSorgu& s)
{
    s.SorguStrA = KutuKodu(lePER);
    s.SorguStrB = KutuKodu(leMODEL);
    s.SorguStrP = KutuKodu(leRENK);
    s.SorguStrX = TarihMetni(DateEdit1);
    s.SorguStrY = TarihMetni(DateEdit2);
    // Only a checked box writes 1; the reader treats every other value as "all orders".
    s.sec1 = CheckBekleyen->isChecked() ? 1 : 0;
    return DenetleTamam<AracSipAlKriter>(s, &AracSipAlKriterOku);
}

TFormAracSipAlRapor::TFormAracSipAlRapor(const ReportMenuEnv& env, const AracSipAlKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Alınan Araç Siparişi Raporu"), parent)
{
    setObjectName(QStringLiteral("FormAracSipAlRapor"));
    QVariantMap binds;
    report::ListQuery q(QStringList{AracSipAlSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, {{QStringLiteral("Sipariş No"), QStringLiteral("ORDER BY Arcalsip.SIP_NO")}}, 0);
    // SIP_NO is marked as a number field.
    SetSayiAlanlari(*model(), {QStringLiteral("SIP_NO")});
    setCaptions({QStringLiteral("Sipariş No"), QStringLiteral("Satış Per."), QStringLiteral("Personel Adı"),
                 QStringLiteral("Sipariş Tarihi"), QStringLiteral("Cari Kodu"), QStringLiteral("Müşteri"),
                 QStringLiteral("Model Kodu"), QStringLiteral("Op.Model"), QStringLiteral("Renk"), QStringLiteral("Op.Renk"),
                 QStringLiteral("Şasi No"), QStringLiteral("Satış Tarihi"), QStringLiteral("Tip Kodu"),
                 QStringLiteral("Tip Adı"), QStringLiteral("Model")});
    // With no fields to sum, the footer shows only the row count.
    setTotalsFooter({}, [](const BoundQueryModel::Totals& t) { return QStringLiteral("Sipariş Sayısı : %1").arg(t.count); });
    const ReportMenuEnv e = env;
    reportBuilder = [e, k] { return AracSipAlRaporu(e.ctx->Database1, k, e); };
}

void AracSipAlSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormAracSipAlSorgu(env, r, env.menu); });
}

std::unique_ptr<TFormAracSipAlRapor> AracSipAlListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    return KriterliForm<TFormAracSipAlRapor, AracSipAlKriter>(env, sorgu, &AracSipAlKriterOku);
}

void AracSipAlListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    if (auto f = AracSipAlListesi(env, sorgu))
        report::RunList(*f, QStringLiteral("Sorguya Ait Bilgi Yok"));
}

// ---------------------------------------------------------------------------

bool PerSipKriterOku(const TSorgu& s, PerSipKriter* k, QString* hata)
{
    *k = PerSipKriter();
    if (!s.accepted())
        return true;
    // Slots: SorguSecStr is the salesperson, SorguStrX the model and SorguStrA/B the order date
    // range, as written by TFormPerSipSor::readControls.
    k->per = s.SorguSecStr;
    k->model = s.SorguStrX;
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->bas, &k->son, hata);
}

// Counts only orders that turned into a sale (SATIS_NO set), grouped by salesperson and
// first-choice model. The model filter goes through MODEL.MODEL to MODELKOD.MODEL_KOD.
QString PerSipSql(const PerSipKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("PS"));
    c.esit(QStringLiteral("ARCALSIP.SATIS_PER"), k.per);
    c.gunler(QStringLiteral("ARCALSIP.SIP_TARIH"), k.bas, k.son);
    c.esit(QStringLiteral("MODELKOD.MODEL_KOD"), k.model);
    *binds = c.binds();
    return QStringLiteral("SELECT ARCALSIP.SATIS_PER, ARCALSIP.MOD_KOD1, MIN(MODEL.ARC_MODEL_ADI) AS MODADI,"
                          " COUNT(*) AS MIK"
                          " FROM ARCALSIP LEFT OUTER JOIN MODEL ON (ARCALSIP.MOD_KOD1=MODEL.ARC_MODEL_KODU)"
                          " LEFT OUTER JOIN MODELKOD ON (MODEL.MODEL=MODELKOD.MODEL_KOD)"
                          " WHERE ARCALSIP.SATIS_NO IS NOT NULL") +
           c.sql() + QStringLiteral(" GROUP BY ARCALSIP.SATIS_PER, ARCALSIP.MOD_KOD1");
}

report::Report PerSipRaporu(const Db& db, const PerSipKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = PerSipSql(k, &binds) + QStringLiteral(" ORDER BY ARCALSIP.SATIS_PER, ARCALSIP.MOD_KOD1");
    report::ListReportBuilder b(QStringLiteral("Araç Satış Personeli Performans Raporu"));
    FirmaBasligi(env, b);
    // The range is printed only when an end date exists.
    if (k.son.isValid())
        b.subtitle(QStringLiteral("Sipariş Trh.Aralığı:") + AracAralik(k.bas, k.son));
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRPerSip"))
        .computed(QStringLiteral("SIRA"), QStringLiteral("S.No "), 10, &SiraNo, QStringLiteral("#"), Qt::AlignRight)
        .text(QStringLiteral("SATIS_PER"), QStringLiteral("Personel Kodu"), 25)
        .text(QStringLiteral("MOD_KOD1"), QStringLiteral("Model Kodu"), 25)
        .text(QStringLiteral("MODADI"), QStringLiteral("Model Adı"), 50)
        .number(QStringLiteral("MIK"), QStringLiteral("Miktarı"), 18);
    report::Report r = b.build();
    AracDokumTarihi(r, QStringLiteral("Döküm Trh. "));
    return r;
}

TFormPerSipSor::TFormPerSipSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Araç Satış Personeli Performans Raporu"), parent)
{
    setObjectName(QStringLiteral("FormPerSipSor"));
    LISTEBtn->setText(QStringLiteral("&Hepsi"));
    LISTEBtn->setToolTip(QStringLiteral("Tüm Listeyi Ver"));
    auto* form = new QFormLayout(body());
    EditPer = PersonelAlani(this, form, env);
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("SiparişTarihi"));
    leMODEL = AnaModelKutusu(this, form, env, QStringLiteral("Model Kodu"));
}

bool TFormPerSipSor::readControls(TSorgu& s)
{
    // The salesperson code is taken from a free-text field and trimmed of surrounding spaces.
    s.SorguSecStr = EditPer->text().trimmed();
    s.SorguStrA = TarihMetni(DateEdit1);
    s.SorguStrB = TarihMetni(DateEdit2);
    s.SorguStrX = KutuKodu(leMODEL);
    return DenetleTamam<PerSipKriter>(s, &PerSipKriterOku);
}

TFormPerSipList::TFormPerSipList(const ReportMenuEnv& env, const PerSipKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Araç Satış Personeli Performans Raporu"), parent)
{
    setObjectName(QStringLiteral("FormPerSipList"));
    QVariantMap binds;
    report::ListQuery q(QStringList{PerSipSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, {{QStringLiteral("Personel"), QStringLiteral("ORDER BY ARCALSIP.SATIS_PER, ARCALSIP.MOD_KOD1")}}, 0);
    // Four captions for the four columns of PerSipSql, in the same order.
    setCaptions({QStringLiteral("Personel Kodu"), QStringLiteral("Model Kodu"), QStringLiteral("Model Adı"),
                 QStringLiteral("Miktarı")});
    const ReportMenuEnv e = env;
    reportBuilder = [e, k] { return PerSipRaporu(e.ctx->Database1, k, e); };
}

void PerSipSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormPerSipSor(env, r, env.menu); });
}

std::unique_ptr<TFormPerSipList> PerSipListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    return KriterliForm<TFormPerSipList, PerSipKriter>(env, sorgu, &PerSipKriterOku);
}

void PerSipListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    if (auto f = PerSipListesi(env, sorgu))
        report::RunList(*f, QStringLiteral("Verilen Sorguya Ait Bilgisi Yok"));
}

} // namespace tornaly::reports
