/*
 * Builds the workshop summary reports: per-model counts and amounts, labour and parts amounts
 * split by warranty type and category, and per-closing-day labour and parts cross-tabs. A
 * ServisIcmalKapsam (conditions, an optional FROM list and a caption) scopes each query;
 * TarihKapsami builds one from a date range and IsEmriKapsami from the work-order list's criteria.
 * ServisIcmalOku and TarihIcmalOku run the reads, inside RaporVerisiTopla when called from the
 * menu, and hand the results to TFormServisIcmalRapor or TFormServisIcmal2Rapor. Those forms fill
 * their grids from the results, print through CaprazRapor or ModelDagilimRaporu, and re-read only
 * the warranty cross-tabs when that button is pressed. TFormServTrh and ServisTarihSorgula ask for
 * the date range first.
 */
#include "reports/workshop/ServisIcmal.h"
#include "util/GunSiniri.h"

#include "controls/Siralama.h"
#include "connection/DialogRunner.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "progress/UzunIs.h"
#include "messages/Messages.h"
#include "money/MoneyFormat.h"
#include "report/ListePattern.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/workshop/IsEmriListe.h"
#include "reports/criteria/ServisOrtak.h"
#include "context/SessionContext.h"
#include "criteria/Sorgu.h"
#include "dm/DatMLis.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {

// Shown by both entry points when the form built from the read reports bos().
const QString kIcmalBos = QStringLiteral("Sorguya Ait Bilgi Yok");
const QString kIcmalGun = QStringLiteral("dd.MM.yyyy");
// Closed and not cancelled; a null IPTAL counts as not cancelled. The labour and parts amount
// queries use this filter.
const QString kIcmalKapali = QStringLiteral("ISEMRI.KAPANDI='E' AND COALESCE(ISEMRI.IPTAL,'H')<>'E'");
// Cancelled work orders only are left out, open ones included; used for the model and vehicle
// counts.
const QString kIcmalIptalDegil = QStringLiteral("COALESCE(ISEMRI.IPTAL,'H')<>'E'");
const QString kGrupsuzParcalar = QStringLiteral("Grupsuz parçalar");

// The returned text follows a fixed first condition after WHERE, so the condition SQL must carry
// its own leading AND, or be empty. When there is a FROM list, the conditions may name tables the
// summary query doesn't join. They are then tested in a subquery over that FROM list, and work
// orders are matched by number. The subquery's 1=1 gives the leading AND something to follow.
QString icmalKapsamSql(const ServisIcmalKapsam& k)
{
    if (k.from.isEmpty() || k.kosul.bos())
        return k.kosul.sql();
    return QStringLiteral(" AND ISEMRI.IS_EMRI_NO IN (SELECT ISEMRI.IS_EMRI_NO FROM %1 WHERE 1=1%2)").arg(k.from, k.kosul.sql());
}

// Formats a day key as dd.MM.yyyy whatever type the driver returns. Text is cut to its first 10
// characters before ISO parsing, so a trailing time is ignored. Anything that still doesn't parse
// is shown as it came.
QString icmalGunMetni(const QVariant& v)
{
    // SQLite hands the day back as text ("2026-03-05", perhaps with a time).
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
        : v.typeId() == QMetaType::QDate           ? v.toDate()
                                                   : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(kIcmalGun) : v.toString();
}

// Read-only grid with fixed 20-pixel rows, shared by every summary grid.
QTableView* icmalTablo(QWidget* parent, const QString& name)
{
    auto* t = new QTableView(parent);
    t->setObjectName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setDefaultSectionSize(20);
    return t;
}

// A figure of the summary grids: money by default; times and shares pass
// kSayiBicimi.
const QString kSayiBicimi = QStringLiteral(",0.00");
// The formatted text is for display; the raw double stays under Qt::UserRole beside it.
QStandardItem* icmalSayi(double v, const QString& format = MoneyDisplayFormat())
{
    auto* it = new QStandardItem(report::FormatValue(v, format));
    it->setData(v, Qt::UserRole);
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

// Empty heading when the menu environment has no datm.
QString icmalFirma(const ReportMenuEnv& env) { return env.datm ? env.datm->FirmaBaslik() : QString(); }

// The grouped rows read once, for the cross-tabs that share them (and the
// grids that show them: `satirlar`).
report::SourcePtr icmalBellekte(const Db& db, const QString& sql, const QVariantMap& binds,
                                QVector<QVector<QVariant>>* okunan = nullptr)
{
    // Reads every row into memory once, so several cross-tabs built over the returned source don't
    // run the query again.
    Query q(db, sql);
    q.bindAll(binds).exec();
    QStringList alanlar;
    const QSqlRecord rec = q.record();
    // Field names are upper-cased so the cross-tab field names used below (GARANTI, TUT, GUN…)
    // match whatever case the driver reports.
    for (int i = 0; i < rec.count(); ++i)
        alanlar << rec.fieldName(i).toUpper();
    QVector<QVector<QVariant>> satirlar;
    while (q.next()) {
        QVector<QVariant> r(alanlar.size());
        for (int i = 0; i < alanlar.size(); ++i)
            r[i] = q.value(i);
        satirlar << r;
    }
    // The copy for the caller is taken before satirlar is moved into the source.
    if (okunan)
        *okunan = satirlar;
    return report::RecordsSource(alanlar, std::move(satirlar));
}

// One row field against one column field, summing one value field. With gunler set, row keys are
// shown through icmalGunMetni as dd.MM.yyyy.
report::CrossTab icmalCapraz(const report::SourcePtr& src, const QString& baslik, const QString& satir,
                        const QString& satirBaslik, const QString& sutun, const QString& deger, bool gunler = false)
{
    report::CrossTabSpec s;
    s.caption = baslik;
    s.rowFields = {satir};
    s.rowCaptions = {satirBaslik};
    s.colFields = {sutun};
    s.valueField = deger;
    if (gunler)
        s.rowText = [](int, const QVariant& v) { return icmalGunMetni(v); };
    return report::CrossTab::build(s, src);
}

} // namespace

// Scopes the summary by the estimated completion date (TAHMINI_TES_TRH) from bas to son. There is
// no FROM list, so icmalKapsamSql appends the conditions directly. The caption is the two days in
// dd.MM.yyyy joined by " - ".
ServisIcmalKapsam TarihKapsami(const QDate& bas, const QDate& son)
{
    ServisIcmalKapsam k;
    k.kosul.gunler(QStringLiteral("ISEMRI.TAHMINI_TES_TRH"), bas, son);
    k.baslik = bas.toString(kIcmalGun) + QStringLiteral(" - ") + son.toString(kIcmalGun);
    return k;
}

ServisIcmalKapsam IsEmriKapsami(const IsEmriKriter& k, const QString& baslik)
{
    // Every condition of the list, over the list's joins: the summary
    // covers exactly the listed work orders.
    ServisIcmalKapsam s;
    // Uses the same condition and join builders as the work-order list; its invoice-state option
    // decides which FROM text they return.
    s.kosul = IsEmriKosullari(k);
    s.from = IsEmriFrom(k.fatDurum != 0).trimmed();
    // icmalKapsamSql writes its own FROM, so a leading "FROM " is stripped, leaving only the table
    // list and its joins.
    if (s.from.startsWith(QStringLiteral("FROM ")))
        s.from = s.from.mid(5);
    s.baslik = baslik;
    return s;
}

// One row per fault code with its largest KBMY. Joining labour lines to it can't multiply a line
// when a code appears more than once in FRT.
QString Frt1Sql() { return QStringLiteral("(SELECT FRT_KODU, MAX(KBMY) AS KBMY FROM FRT GROUP BY FRT_KODU)"); }

// Maps the one-letter category to its Turkish name. Any other letter, or null, becomes an empty
// string and so forms its own empty column in the cross-tabs.
QString KbmyMetniSql(const QString& expr)
{
    return QStringLiteral("CASE %1 WHEN 'B' THEN 'Bakım' WHEN 'D' THEN 'Dolum' WHEN 'H' THEN 'Hasar'"
                          " WHEN 'K' THEN 'Kaporta' WHEN 'M' THEN 'Mekanik' ELSE '' END")
        .arg(expr);
}

QList<GarantiIscilik> GarantiIscilikleri(const Db& db, const ServisIcmalKapsam& k)
{
    // A category without factors still lists its warranty type, adding nothing.
    Query q(db, QStringLiteral("SELECT GARANTIP.GARANTI_TIP, GARANTIP.GARANTI_ADI, SUM(X.KTUT), SUM(X.KSURE), SUM(X.BTUT),"
                               " SUM(X.BSURE), SUM(X.MTUT), SUM(X.MSURE) FROM GARANTIP LEFT OUTER JOIN ("
                               "SELECT ISCILIK.GARANTI_TIPI AS GT,"
                               " ISMTRX.KAPORTA*ISCILIK.ISCILIK_B_FIYATI*ISCILIK.SURE AS KTUT, ISMTRX.KAP_SURE*ISCILIK.SURE AS KSURE,"
                               " ISMTRX.BOYA*ISCILIK.ISCILIK_B_FIYATI*ISCILIK.SURE AS BTUT, ISMTRX.BOY_SURE*ISCILIK.SURE AS BSURE,"
                               " ISMTRX.MEKANIK*ISCILIK.ISCILIK_B_FIYATI*ISCILIK.SURE AS MTUT, ISMTRX.MEK_SURE*ISCILIK.SURE AS MSURE"
                               " FROM ISCILIK INNER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=ISCILIK.ISEMRI_NO)"
                               " LEFT OUTER JOIN %1 FRT1 ON (FRT1.FRT_KODU=ISCILIK.ARIZA_KODU)"
                               " LEFT OUTER JOIN ISMTRX ON (ISMTRX.TUR=FRT1.KBMY)"
                               " WHERE %2%3) X ON (X.GT=GARANTIP.GARANTI_TIP)"
                               " GROUP BY GARANTIP.GARANTI_TIP, GARANTIP.GARANTI_ADI, GARANTIP.GARNATI_TIP_NO"
                               " ORDER BY GARANTIP.GARNATI_TIP_NO DESC")
                    .arg(Frt1Sql(), kIcmalKapali, icmalKapsamSql(k)));
    // The scope's bound values are bound here because its SQL text is inside the statement.
    q.bindAll(k.kosul.binds()).exec();
    QList<GarantiIscilik> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                    q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble()});
    return out;
}

// Like the labour version, but with PARMTRX factors on quantity times price. The inner joins drop
// parts whose stock card is missing or whose PAY has no PARMTRX row. Rows are ordered by the type
// number, ascending.
QList<GarantiParca> GarantiParcalari(const Db& db, const ServisIcmalKapsam& k)
{
    Query q(db, QStringLiteral("SELECT GARANTIP.GARANTI_TIP, GARANTIP.GARANTI_ADI, SUM(X.PTUT), SUM(X.YTUT), SUM(X.ATUT)"
                               " FROM GARANTIP LEFT OUTER JOIN ("
                               "SELECT ISEAYRIN.GARANTI_TIPI AS GT,"
                               " PARMTRX.YEDEK_PARCA*ISEAYRIN.STOK_MIKTAR*ISEAYRIN.STOK_FIYATI AS PTUT,"
                               " PARMTRX.YAG*ISEAYRIN.STOK_MIKTAR*ISEAYRIN.STOK_FIYATI AS YTUT,"
                               " PARMTRX.AKSESUAR*ISEAYRIN.STOK_MIKTAR*ISEAYRIN.STOK_FIYATI AS ATUT"
                               " FROM ISEAYRIN INNER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=ISEAYRIN.ISEMRI_NO)"
                               " INNER JOIN STOK ON (STOK.STOK_KOD_NO=ISEAYRIN.STOK_KOD_NO)"
                               " INNER JOIN PARMTRX ON (PARMTRX.TUR=STOK.PAY)"
                               " WHERE %1%2) X ON (X.GT=GARANTIP.GARANTI_TIP)"
                               " GROUP BY GARANTIP.GARANTI_TIP, GARANTIP.GARANTI_ADI, GARANTIP.GARNATI_TIP_NO"
                               " ORDER BY GARANTIP.GARNATI_TIP_NO")
                    .arg(kIcmalKapali, icmalKapsamSql(k)));
    q.bindAll(k.kosul.binds()).exec();
    QList<GarantiParca> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                    q.value(4).toDouble()});
    return out;
}

// Counts non-cancelled work orders per brand and model, open ones included. The left join keeps
// work orders whose ARAC_TIP matches no model, grouped under null brand and model. Sorting uses
// the server collation named TURKCE.
QList<ModelDagilim> ModelDagilimi(const Db& db, const ServisIcmalKapsam& k)
{
    Query q(db, QStringLiteral("SELECT MODEL.MARKA, MODEL.MODEL, COUNT(*), SUM(ISEMRI.PAR_TOP_TUTAR), SUM(ISEMRI.IS_TOP_TUTAR),"
                               " SUM(ISEMRI.TOP_TUTAR) FROM ISEMRI LEFT OUTER JOIN MODEL ON (ISEMRI.ARAC_TIP=MODEL.ARC_MODEL_KODU)"
                               " WHERE %1%2 GROUP BY MODEL.MARKA, MODEL.MODEL ORDER BY MODEL.MARKA COLLATE TURKCE, MODEL.MODEL COLLATE TURKCE")
                    .arg(kIcmalIptalDegil, icmalKapsamSql(k)));
    q.bindAll(k.kosul.binds()).exec();
    QList<ModelDagilim> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toDouble(),
                    q.value(4).toDouble(), q.value(5).toDouble()});
    return out;
}

// Same filter and scope as ModelDagilimi, without the model join. The form divides model counts by
// this figure for its percentage column. It returns 0 when the query yields no row.
qint64 AracSayisi(const Db& db, const ServisIcmalKapsam& k)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE %1%2").arg(kIcmalIptalDegil, icmalKapsamSql(k)));
    q.bindAll(k.kosul.binds()).exec();
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Warranty name falls back to the raw type code when GARANTIP has no matching row. GROUP BY 1, 2
// groups by the first two select expressions, so the CASE text need not be repeated.
QString IscilikDagilimSql(const Db&, const ServisIcmalKapsam& k)
{
    // Labour whose code has no category is left out here (it shows by closing day).
    return QStringLiteral("SELECT COALESCE(GARANTIP.GARANTI_ADI, ISCILIK.GARANTI_TIPI) AS GARANTI, %1 AS KATEGORI,"
                          " SUM(ISCILIK.ISCILIK_B_FIYATI*ISCILIK.SURE) AS TUT, SUM(ISCILIK.SURE) AS STUT"
                          " FROM ISCILIK INNER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=ISCILIK.ISEMRI_NO)"
                          " INNER JOIN %2 FRT1 ON (FRT1.FRT_KODU=ISCILIK.ARIZA_KODU)"
                          " LEFT OUTER JOIN GARANTIP ON (GARANTIP.GARANTI_TIP=ISCILIK.GARANTI_TIPI)"
                          " WHERE %3%4 GROUP BY 1, 2")
        .arg(KbmyMetniSql(QStringLiteral("FRT1.KBMY")), Frt1Sql(), kIcmalKapali, icmalKapsamSql(k));
}

// The group-name constant is pasted into the SQL text as a string literal through %3, not bound.
// Unlike GarantiParcalari, no factor matrix is used here, so each part counts at full quantity
// times price.
QString ParcaDagilimSql(const Db&, const ServisIcmalKapsam& k)
{
    // Every part of the covered work orders, under its card's group; parts
    // without a card or group stand together, so the table's total is the
    // parts total of the work orders it covers.
    return QStringLiteral("SELECT COALESCE(GARANTIP.GARANTI_ADI, ISEAYRIN.GARANTI_TIPI) AS GARANTI,"
                          " CASE WHEN COALESCE(STOK.PAY,'')='' THEN '%3' ELSE STOK.PAY END AS GRUP,"
                          " SUM(ISEAYRIN.STOK_MIKTAR*ISEAYRIN.STOK_FIYATI) AS TUT"
                          " FROM ISEAYRIN INNER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=ISEAYRIN.ISEMRI_NO)"
                          " LEFT OUTER JOIN STOK ON (STOK.STOK_KOD_NO=ISEAYRIN.STOK_KOD_NO)"
                          " LEFT OUTER JOIN GARANTIP ON (GARANTIP.GARANTI_TIP=ISEAYRIN.GARANTI_TIPI)"
                          " WHERE %1%2 GROUP BY 1, 2")
        .arg(kIcmalKapali, icmalKapsamSql(k), kGrupsuzParcalar);
}

// The labour rows are read once and feed two tables (amount TUT and time STUT); the parts rows
// come from a second read. The result is always three tables, in the order labour amount, labour
// time, parts amount.
QList<report::CrossTab> GarantiCaprazTablolari(const Db& db, const ServisIcmalKapsam& k)
{
    const report::SourcePtr isc = icmalBellekte(db, IscilikDagilimSql(db, k), k.kosul.binds());
    const QString garanti = QStringLiteral("Garanti Tipi");
    return {icmalCapraz(isc, QStringLiteral("İşçilik Tutar Garanti Dağılımı"), QStringLiteral("GARANTI"), garanti,
                   QStringLiteral("KATEGORI"), QStringLiteral("TUT")),
            icmalCapraz(isc, QStringLiteral("İşçilik TU(Time Unit) Garanti Dağılımı"), QStringLiteral("GARANTI"), garanti,
                   QStringLiteral("KATEGORI"), QStringLiteral("STUT")),
            icmalCapraz(icmalBellekte(db, ParcaDagilimSql(db, k), k.kosul.binds()), QStringLiteral("Parça Tutar Garanti Dağılımı"),
                   QStringLiteral("GARANTI"), garanti, QStringLiteral("GRUP"), QStringLiteral("TUT"))};
}

// dateOnlyExpr cuts the completion time to its day for grouping. Labour with an unknown code still
// appears, thanks to the left join, with an empty category. The range is half-open: from :BAS_TRH
// inclusive to :SON_TRH exclusive. Both come from TarihBinds.
QString TarihIscilikSql(const Db& db)
{
    // Lines whose code has no category form their own (empty) column.
    return QStringLiteral("SELECT %1 AS GUN, %2 AS KATEGORI, SUM(ISCILIK.ISCILIK_B_FIYATI*ISCILIK.SURE) AS TUT,"
                          " SUM(ISCILIK.SURE) AS STUT FROM ISCILIK INNER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=ISCILIK.ISEMRI_NO)"
                          " LEFT OUTER JOIN %3 FRT1 ON (FRT1.FRT_KODU=ISCILIK.ARIZA_KODU)"
                          " WHERE %4 AND ISEMRI.TAHMINI_TES_TRH>=:BAS_TRH AND ISEMRI.TAHMINI_TES_TRH<:SON_TRH GROUP BY 1, 2 ORDER BY 1, 2")
        .arg(db.dialect().dateOnlyExpr(QStringLiteral("ISEMRI.TAHMINI_TES_TRH")),
             KbmyMetniSql(QStringLiteral("FRT1.KBMY")), Frt1Sql(), kIcmalKapali);
}

// Parts amount here is VERILEN_MIKTAR times price, and parts without a card or group fall under an
// empty group.
QString TarihParcaSql(const Db& db)
{
    return QStringLiteral("SELECT %1 AS GUN, COALESCE(STOK.PAY,'') AS GRUP, SUM(ISEAYRIN.VERILEN_MIKTAR*ISEAYRIN.STOK_FIYATI)"
                          " AS TUT FROM ISEAYRIN INNER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=ISEAYRIN.ISEMRI_NO)"
                          " LEFT OUTER JOIN STOK ON (STOK.STOK_KOD_NO=ISEAYRIN.STOK_KOD_NO)"
                          " WHERE %2 AND ISEMRI.TAHMINI_TES_TRH>=:BAS_TRH AND ISEMRI.TAHMINI_TES_TRH<:SON_TRH GROUP BY 1, 2 ORDER BY 1, 2")
        .arg(db.dialect().dateOnlyExpr(QStringLiteral("ISEMRI.TAHMINI_TES_TRH")), kIcmalKapali);
}

// Start is midnight of bas; the end bound is whatever GunSonuSiniri gives for son, compared with <
// in both day queries.
QVariantMap TarihBinds(const QDate& bas, const QDate& son)
{
    return {{QStringLiteral("BAS_TRH"), bas.startOfDay()}, {QStringLiteral("SON_TRH"), GunSonuSiniri(son)}};
}

QList<report::CrossTab> TarihCaprazTablolari(const Db& db, const QDate& bas, const QDate& son)
{
    return TarihIcmalOku(db, bas, son).tablolar;
}

TarihIcmalVerisi TarihIcmalOku(const Db& db, const QDate& bas, const QDate& son)
{
    const QVariantMap b = TarihBinds(bas, son);
    TarihIcmalVerisi v;
    const report::SourcePtr isc = icmalBellekte(db, TarihIscilikSql(db), b, &v.iscilik);
    const report::SourcePtr par = icmalBellekte(db, TarihParcaSql(db), b, &v.parca);
    const QString gun = QStringLiteral("Kapanış Tarihi");
    v.tablolar = {icmalCapraz(isc, QStringLiteral("İşçilik Tutar"), QStringLiteral("GUN"), gun, QStringLiteral("KATEGORI"),
                              QStringLiteral("TUT"), true),
                  icmalCapraz(isc, QStringLiteral("İşçilik TU(Time Unit)"), QStringLiteral("GUN"), gun,
                              QStringLiteral("KATEGORI"), QStringLiteral("STUT"), true),
                  icmalCapraz(par, QStringLiteral("Parça Tutar"), QStringLiteral("GUN"), gun, QStringLiteral("GRUP"),
                              QStringLiteral("TUT"), true)};
    return v;
}

report::Report ModelDagilimRaporu(const QList<ModelDagilim>& rows, const QString& aralik, const ReportMenuEnv& env)
{
    QVector<QVector<QVariant>> recs;
    for (const ModelDagilim& m : rows)
        recs.append({m.marka, m.model, double(m.adet), m.parca, m.iscilik, m.toplam});
    report::ListReportBuilder b(QStringLiteral("ARAÇ MODEL DAĞILIMI"));
    FirmaBasligi(env, b);
    b.source(report::RecordsSource({QStringLiteral("MARKA"), QStringLiteral("MODEL"), QStringLiteral("MODEL_CNT"),
                                    QStringLiteral("PAR_TUTAR"), QStringLiteral("ISC_TUTAR"), QStringLiteral("TOP_TUTAR")},
                                   recs))
        .subtitle(QStringLiteral("Tarih Aralığı: ") + aralik)
        .text(QStringLiteral("MARKA"), QStringLiteral("Marka"), 30)
        .text(QStringLiteral("MODEL"), QStringLiteral("Model"), 40)
        .money(QStringLiteral("MODEL_CNT"), QStringLiteral("Giren Adet"), 20, true, QStringLiteral(",0"))
        .money(QStringLiteral("PAR_TUTAR"), QStringLiteral("Parça"), 30)
        .money(QStringLiteral("ISC_TUTAR"), QStringLiteral("İşçilik"), 30)
        .money(QStringLiteral("TOP_TUTAR"), QStringLiteral("Toplam"), 30)
        .summary(QStringLiteral("Genel Toplam :"));
    report::Report r = b.build();
    qint64 arac = 0;
    for (const ModelDagilim& m : rows)
        arac += m.adet;
    // An extra bold line is placed 1 unit below the summary band's current content, 5 units high.
    // The band then grows by 7 so the line fits. For example, a band of height 10 gets the label
    // at 11 and becomes 17 high.
    const double y = r.summary.height;
    r.summary.add(report::Bold(report::Label(0, y + 1, 100, 5, QStringLiteral("Toplam Araç Sayısı : %1").arg(arac))));
    r.summary.height = y + 7;
    return r;
}

report::Report CaprazRapor(const QString& baslik, const QString& kriter, const QList<report::CrossTab>& tablolar,
                           const ReportMenuEnv& env)
{
    report::CrossTabPrint p;
    p.title = baslik;
    p.criteria = kriter;
    p.company = icmalFirma(env);
    // Every cross-tab print from this file goes out under the one report name set next, whatever
    // its title.
    report::Report r = report::CrossTabReport(p, tablolar);
    r.name = QStringLiteral("QRCaprazServis");
    return r;
}

// ---------------------------------------------------------------------------

TFormServTrh::TFormServTrh(TQtrhDlg& rec, QWidget* parent) : QDialog(parent), m_rec(rec)
{
    // Both date fields start at today's date.
    setObjectName(QStringLiteral("FormServTrh"));
    setWindowTitle(QStringLiteral("Tarihler Arası Servis Raporu"));
    auto* form = new QFormLayout;
    DateEdit1 = report::MakeDateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = report::MakeDateEdit(this, QStringLiteral("DateEdit2"));
    const QString bugun = QDate::currentDate().toString(kIcmalGun);
    DateEdit1->setText(bugun);
    DateEdit2->setText(bugun);
    form->addRow(QStringLiteral("Başlangıç Tarihi"), DateEdit1);
    form->addRow(QStringLiteral("Bitiş Tarihi"), DateEdit2);
    BtnRapor = new QPushButton(QStringLiteral(" Servis Raporu Al"), this);
    BtnRapor->setObjectName(QStringLiteral("BtnRapor"));
    BtnVazgec = new QPushButton(QStringLiteral("  &Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    auto* row = new QHBoxLayout;
    row->addWidget(BtnRapor);
    row->addWidget(BtnVazgec);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(row);
    connect(BtnRapor, &QPushButton::clicked, this, Guarded([this] { BtnRaporClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded([this] { BtnVazgecClick(); }));
}

// The start is read alone first, so an empty start gives its own warning before the range is
// checked. An empty end is replaced by today before TarihAraligiOku sees it. The stored times are
// both midnight; the day queries later take their end bound from the end day's date. Sonuc = 1
// marks the record as accepted for the caller.
bool TFormServTrh::BtnRaporClick()
{
    QDate bas, son;
    QString hata;
    const QString t1 = TarihMetni(DateEdit1), t2 = TarihMetni(DateEdit2);
    if (KriterHatasi(TarihOku(t1, &bas, &hata), hata))
        return false;
    if (!bas.isValid()) {
        ShowWarning(QStringLiteral("Başlangıç tarihini giriniz."));
        return false;
    }
    // An empty end is today.
    if (KriterHatasi(TarihAraligiOku(t1, t2.isEmpty() ? QDate::currentDate().toString(kIcmalGun) : t2, &bas, &son, &hata), hata))
        return false;
    m_rec.BasZaman = bas.startOfDay();
    m_rec.SonZaman = son.startOfDay();
    m_rec.Sonuc = 1;
    accept();
    return true;
}

void TFormServTrh::BtnVazgecClick()
{
    // Closing the window without either button also leaves Sonuc at 0, because ServisTarihSorgula
    // resets it before showing the form.
    m_rec.Sonuc = 0;
    reject();
}

// The dialog writes into a function-static record, which is then copied out. Dates entered in one
// call stay in that record for the next, while Sonuc is reset to 0 each time so a cancelled dialog
// reads as not accepted.
void ServisTarihSorgula(ReportMenuEnv& env, TQtrhDlg& rec)
{
    static TQtrhDlg birim;
    birim.Sonuc = 0;
    TFormServTrh dlg(birim, env.menu);
    RunModal(dlg);
    rec = birim;
}

// ---------------------------------------------------------------------------

ServisIcmalVerisi ServisIcmalOku(const Db& db, const ServisIcmalKapsam& k, const std::function<void(int, int)>& adim)
{
    // Progress is optional. Four reads are reported as 1 to 4 of 4, each after its query finishes,
    // so a cancel check in the callback runs between queries.
    const auto bildir = [&](int n) {
        if (adim)
            adim(n, 4);
    };
    ServisIcmalVerisi v;
    v.modeller = ModelDagilimi(db, k);
    bildir(1);
    v.aracSayisi = AracSayisi(db, k);
    bildir(2);
    v.iscilikler = GarantiIscilikleri(db, k);
    bildir(3);
    v.parcalar = GarantiParcalari(db, k);
    bildir(4);
    return v;
}

// Reads the summary on the calling thread before the other constructor builds the grids.
TFormServisIcmalRapor::TFormServisIcmalRapor(const Db& db, const ReportMenuEnv& env, ServisIcmalKapsam k, QWidget* parent)
    : TFormServisIcmalRapor(db, env, k, ServisIcmalOku(db, k), parent)
{
}

TFormServisIcmalRapor::TFormServisIcmalRapor(const Db& db, const ReportMenuEnv& env, ServisIcmalKapsam k,
                                             const ServisIcmalVerisi& v, QWidget* parent)
    : QDialog(parent), m_db(db), m_env(env), m_k(std::move(k))
{
    setObjectName(QStringLiteral("FormServisIcmalRapor"));
    setWindowTitle(QStringLiteral("Servis Raporu"));
    m_modeller = v.modeller;
    // The percentage base is AracSayisi's count for the same scope. With 200 work orders and a
    // model at 50, the row shows 25.00; a zero count gives 0 rather than a division.
    const qint64 toplam = v.aracSayisi;
    auto* lay = new QVBoxLayout(this);

    auto* mm = new QStandardItemModel(0, 6, this);
    mm->setHorizontalHeaderLabels({QStringLiteral("Marka"), QStringLiteral("Model"), QStringLiteral("Adet"),
                                   QStringLiteral("Yüzde"), QStringLiteral("Parça"), QStringLiteral("İşçilik")});
    for (const ModelDagilim& m : m_modeller)
        mm->appendRow({new QStandardItem(m.marka), new QStandardItem(m.model), icmalSayi(double(m.adet), QStringLiteral(",0")),
                       icmalSayi(toplam > 0 ? 100.0 * double(m.adet) / double(toplam) : 0.0, kSayiBicimi), icmalSayi(m.parca), icmalSayi(m.iscilik)});
    GridModel = icmalTablo(this, QStringLiteral("DBGrid1"));
    GridModel->setModel(mm);
    SiralanabilirYap(GridModel);
    lay->addWidget(new QLabel(QStringLiteral("Servise Giren Araç Tipleri Sayı ve Yüzdesi"), this));
    lay->addWidget(GridModel);

    auto* im = new QStandardItemModel(0, 10, this);
    im->setHorizontalHeaderLabels({QStringLiteral("Garanti"), QStringLiteral("Kaporta"), QStringLiteral("Kap. TU"),
                                   QStringLiteral("Boya"), QStringLiteral("Boya TU"), QStringLiteral("Mekanik"),
                                   QStringLiteral("Mek. TU"), QStringLiteral("Toplam"), QStringLiteral("Toplam TU"),
                                   QStringLiteral("Kod")});
    // One row per warranty type, including types with nothing charged. The type code goes in the
    // last column, after the totals.
    for (const GarantiIscilik& g : v.iscilikler)
        im->appendRow({new QStandardItem(g.ad), icmalSayi(g.ktut), icmalSayi(g.ksure, kSayiBicimi), icmalSayi(g.btut), icmalSayi(g.bsure, kSayiBicimi), icmalSayi(g.mtut),
                       icmalSayi(g.msure, kSayiBicimi), icmalSayi(g.ttut()), icmalSayi(g.tsure(), kSayiBicimi), new QStandardItem(g.tip)});
    GridIscilik = icmalTablo(this, QStringLiteral("DBGrid2"));
    GridIscilik->setModel(im);
    SiralanabilirYap(GridIscilik);
    lay->addWidget(new QLabel(QStringLiteral("İşçiliklerin Garanti Dağılımı"), this));
    lay->addWidget(GridIscilik);

    auto* pm = new QStandardItemModel(0, 6, this);
    pm->setHorizontalHeaderLabels({QStringLiteral("Garanti"), QStringLiteral("Yedek Parça"), QStringLiteral("Yağ"),
                                   QStringLiteral("Aksesuar"), QStringLiteral("Toplam"), QStringLiteral("Kod")});
    for (const GarantiParca& g : v.parcalar)
        pm->appendRow({new QStandardItem(g.ad), icmalSayi(g.ptut), icmalSayi(g.ytut), icmalSayi(g.atut), icmalSayi(g.ttut()),
                       new QStandardItem(g.tip)});
    GridParca = icmalTablo(this, QStringLiteral("DBGrid3"));
    GridParca->setModel(pm);
    SiralanabilirYap(GridParca);
    lay->addWidget(new QLabel(QStringLiteral("Toplam Parça Tutarları"), this));
    lay->addWidget(GridParca);

    BtnAracTip = new QPushButton(QStringLiteral(" Araç Tip Dağılımı"), this);
    BtnAracTip->setObjectName(QStringLiteral("BtnAracTip"));
    BtnDagilim = new QPushButton(QStringLiteral(" Parça/İşçilik Dağılım"), this);
    BtnDagilim->setObjectName(QStringLiteral("BtnDagilim"));
    BtnKapat = new QPushButton(QStringLiteral("  &Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    auto* row = new QHBoxLayout;
    row->addWidget(BtnAracTip);
    row->addWidget(BtnDagilim);
    row->addStretch();
    row->addWidget(BtnKapat);
    lay->addLayout(row);
    connect(BtnAracTip, &QPushButton::clicked, this, Guarded([this] { BtnAracTipClick(); }));
    connect(BtnDagilim, &QPushButton::clicked, this, Guarded([this] { BtnDagilimClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { accept(); }));
    resize(900, 700);
}

report::Report TFormServisIcmalRapor::aracTipRaporu() const { return ModelDagilimRaporu(m_modeller, m_k.baslik, m_env); }

// Unlike the model report, which uses the rows kept from construction, this overload queries the
// warranty cross-tabs again at the moment it is called.
report::Report TFormServisIcmalRapor::dagilimRaporu() const { return dagilimRaporu(GarantiCaprazTablolari(m_db, m_k)); }

report::Report TFormServisIcmalRapor::dagilimRaporu(const QList<report::CrossTab>& tablolar) const
{
    return CaprazRapor(QStringLiteral("SERVİS RAPORU (GARANTİ)"), m_k.baslik, tablolar, m_env);
}

// Returns whatever RaporCikti returns for the preview of the model list.
QString TFormServisIcmalRapor::BtnAracTipClick()
{
    report::Report r = aracTipRaporu();
    return report::RaporCikti(m_db, r, r.name, report::OutputPreview);
}

// The warranty cross-tabs are read inside RaporVerisiTopla with the Db it hands over, not m_db.
// When it returns false, nothing is printed and the method returns an empty string. The single
// step is reported as 1 of 1, then checked for cancel.
QString TFormServisIcmalRapor::BtnDagilimClick()
{
    QList<report::CrossTab> tablolar;
    const ServisIcmalKapsam& k = m_k;
    if (!RaporVerisiTopla(this, m_db, [&](const Db& own, IsIzleyici& iz) {
            tablolar = GarantiCaprazTablolari(own, k);
            iz.ilerleme(1, 1);
            iz.iptalDenetle();
        }))
        return {};
    report::Report r = dagilimRaporu(tablolar);
    return report::RaporCikti(m_db, r, r.name, report::OutputPreview);
}

// Reads the day tables on the calling thread, then delegates.
TFormServisIcmal2Rapor::TFormServisIcmal2Rapor(const Db& db, const ReportMenuEnv& env, const QDate& bas, const QDate& son,
                                               QWidget* parent)
    : TFormServisIcmal2Rapor(db, env, bas, son, TarihIcmalOku(db, bas, son), parent)
{
}

TFormServisIcmal2Rapor::TFormServisIcmal2Rapor(const Db& db, const ReportMenuEnv& env, const QDate& bas, const QDate& son,
                                               TarihIcmalVerisi veri, QWidget* parent)
    : QDialog(parent), m_db(db), m_env(env), m_veri(std::move(veri))
{
    setObjectName(QStringLiteral("FormServisIcmal2Rapor"));
    setWindowTitle(QStringLiteral("Servis Raporu"));
    // The caption is the range in dd.MM.yyyy; it labels the screen and is the criteria text of the
    // printed cross-tabs.
    m_kriter = bas.toString(kIcmalGun) + QStringLiteral(" - ") + son.toString(kIcmalGun);
    auto* lay = new QVBoxLayout(this);
    auto* baslik = new QLabel(m_kriter, this);
    baslik->setObjectName(QStringLiteral("QRLabelKriter"));
    lay->addWidget(baslik);
    // Each grid shows its query's rows: one per closing day and category
    // (labour) or parts group, as read.
    const auto gunHucresi = [](const QVariant& v) {
        auto* it = new QStandardItem(icmalGunMetni(v));
        const QDate d = QDate::fromString(it->text(), kIcmalGun);
        if (d.isValid())
            it->setData(d, SiralamaDegeriRolu);
        return it;
    };
    auto* isc = new QStandardItemModel(this);
    isc->setHorizontalHeaderLabels({QStringLiteral("Kapanış Tarihi"), QStringLiteral("Kategori"), QStringLiteral("Tutar"),
                                    QStringLiteral("TU(Time Unit)")});
    // QVector::value returns an empty QVariant for a missing column, so a short row shows blanks
    // instead of failing.
    for (const QVector<QVariant>& r : std::as_const(m_veri.iscilik))
        isc->appendRow({gunHucresi(r.value(0)), new QStandardItem(r.value(1).toString()), icmalSayi(r.value(2).toDouble()),
                        icmalSayi(r.value(3).toDouble(), kSayiBicimi)});
    GridIscilik = icmalTablo(this, QStringLiteral("DBGrid1"));
    GridIscilik->setModel(isc);
    SiralanabilirYap(GridIscilik);
    lay->addWidget(GridIscilik);
    auto* par = new QStandardItemModel(this);
    par->setHorizontalHeaderLabels({QStringLiteral("Kapanış Tarihi"), QStringLiteral("Parça Grubu"), QStringLiteral("Tutar")});
    for (const QVector<QVariant>& r : std::as_const(m_veri.parca))
        par->appendRow({gunHucresi(r.value(0)), new QStandardItem(r.value(1).toString()), icmalSayi(r.value(2).toDouble())});
    GridParca = icmalTablo(this, QStringLiteral("DBGrid2"));
    GridParca->setModel(par);
    SiralanabilirYap(GridParca);
    lay->addWidget(GridParca);
    BtnListe = new QPushButton(QStringLiteral("  Liste Dökümü"), this);
    BtnListe->setObjectName(QStringLiteral("BtnListe"));
    BtnKapat = new QPushButton(QStringLiteral("  &Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    auto* row = new QHBoxLayout;
    row->addWidget(BtnListe);
    row->addStretch();
    row->addWidget(BtnKapat);
    lay->addLayout(row);
    connect(BtnListe, &QPushButton::clicked, this, Guarded([this] { BtnListeClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { accept(); }));
    resize(900, 650);
}

// Prints the cross-tabs read at construction; nothing is queried again.
report::Report TFormServisIcmal2Rapor::rapor() const
{
    return CaprazRapor(QStringLiteral("SERVİS PARÇA VE İŞÇİLİK İCMAL RAPORU"), m_kriter, m_veri.tablolar, m_env);
}

QString TFormServisIcmal2Rapor::BtnListeClick()
{
    report::Report r = rapor();
    return report::RaporCikti(m_db, r, r.name, report::OutputPreview);
}

std::unique_ptr<TFormServisIcmalRapor> ServisIcmalListe(const Db& db, const ReportMenuEnv& env, const IsEmriKriter& k,
                                                        const QString& baslik)
{
    // The wait cursor covers the synchronous read in the delegating constructor. The caller owns
    // the returned form, parented to the menu window.
    WaitCursor wait;
    return std::make_unique<TFormServisIcmalRapor>(db, env, IsEmriKapsami(k, baslik), env.menu);
}

void ServisIcmalGoster(ReportMenuEnv& env, const TQtrhDlg& rec)
{
    // Only the date parts of the record's times are used, so the scope runs over whole days.
    const ServisIcmalKapsam k = TarihKapsami(rec.BasZaman.date(), rec.SonZaman.date());
    ServisIcmalVerisi v;
    // If the read is cancelled or fails, RaporVerisiTopla returns false and no form is built. The
    // progress callback reports each of the four steps and checks for cancel.
    if (!RaporVerisiTopla(env.menu, env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            v = ServisIcmalOku(own, k, [&](int bitti, int toplam) {
                iz.ilerleme(bitti, toplam);
                iz.iptalDenetle();
            });
        }))
        return;
    // The form is built on the shared connection from already-read data, so its constructor runs
    // no queries. Its later warranty-button read goes through RaporVerisiTopla again.
    auto f = std::make_unique<TFormServisIcmalRapor>(env.ctx->Database1, env, k, v, env.menu);
    if (f->bos()) {
        ShowInfo(kIcmalBos);
        return;
    }
    RunModal(*f);
}

void ServisIcmalRaporu(ReportMenuEnv& env, const TQtrhDlg& rec)
{
    const QDate bas = rec.BasZaman.date();
    // An invalid end time means the range runs to today.
    const QDate son = rec.SonZaman.isValid() ? rec.SonZaman.date() : QDate::currentDate();
    TarihIcmalVerisi veri;
    if (!RaporVerisiTopla(env.menu, env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            veri = TarihIcmalOku(own, bas, son);
            iz.ilerleme(1, 1);
            iz.iptalDenetle();
        }))
        return;
    // The read result is moved into the form, which keeps the rows for its grids and the tables
    // for printing.
    auto f = std::make_unique<TFormServisIcmal2Rapor>(env.ctx->Database1, env, bas, son, std::move(veri), env.menu);
    if (f->bos()) {
        ShowInfo(kIcmalBos);
        return;
    }
    RunModal(*f);
}

} // namespace tornaly::reports
