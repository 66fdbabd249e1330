/*
 * Builds the SQL and the report behind warehouse stock labels. The editable list query takes an
 * optional start-of-text condition and an order. Count operations clear counts, copy them from
 * stock quantity or from a purchase, and write a list's row edits. Print rows come from inserting
 * one ETIKETSIRA row per label under a fresh UUID key, joining them back to the stock data in the
 * chosen order, and deleting them before the transaction commits. The report side has a built-in
 * one-label-per-page layout, used when no stored design is loaded, and registers that design with
 * the designer using a one-row sample.
 */
#include "stock/labels/BarKod.h"
#include "stock/cards/StokArama.h"

#include "db/BatchInsert.h"
#include "report/TemplateStore.h"
#include "stock/central/MerkezStok.h"
#include "util/Utf8.h"

#include <QUuid>

namespace tornaly::stock {

using text::S;

namespace {

constexpr int Code39 = 8; // zint's number for Code 39

// The column order here is the order the form's grid reads by position. The LEFT OUTER JOIN keeps
// STOKMIK rows that have no STOK card; those rows show null card fields.
const char* const kListeSql =
    "SELECT STOKMIK.STOK_NO,STOK_KOD_NO,STOK_ADI_TR,BIRIMI,ETIKET,STOKMIK.MIKTAR,STOKMIK.RAF_YERI,BARKOD,DEPO_KOD "
    "FROM STOKMIK LEFT OUTER JOIN STOK ON(STOK.STOK_NO=STOKMIK.STOK_NO) WHERE STOKMIK.DEPO_KOD=:DEPO_KOD";

// The condition line; a typed prefix is bound: a "%" the user typed is a
// wildcard, a "_" is taken literally.
QString kosulSatiri(const Dialect& d, const EtiketKosulu& k, QVariantMap& b)
{
    // The typed text is trimmed first, so " ab " searches for "ab".
    const QString m = k.metin.trimmed();
    // Gives an empty line for an empty search, so the whole warehouse is listed. ARANAN is bound
    // only when a condition is actually added, and it gets a trailing "%" so only the start must
    // match.
    auto onEk = [&](const char* kolon) {
        if (m.isEmpty())
            return QString();
        b.insert(S("ARANAN"), KullaniciDeseni(m) + QLatin1Char('%'));
        return S("AND ") + d.ciLike(S(kolon), S(":ARANAN"));
    };
    switch (k.tur) {
    case EtiketKosulu::StokKod: return onEk("STOK_KOD_NO");
    case EtiketKosulu::StokAdi: return onEk("STOK_ADI_TR");
    case EtiketKosulu::RafYeri: return onEk("STOKMIK.RAF_YERI");
    // Pending labels ignore the typed text and list the rows whose card count is positive.
    case EtiketKosulu::Bekleyen: return S("AND ETIKET>0");
    case EtiketKosulu::Yok: break;
    }
    // Yok, and any value the switch does not list, adds no condition.
    return {};
}

} // namespace

// Every order except StokKod breaks ties by STOK_KOD_NO. Names sort with the TURKCE collation.
// RafYeri, and any unlisted value, falls through to shelf order.
QString EtiketSiraSatiri(EtiketSirasi sira)
{
    switch (sira) {
    case EtiketSirasi::StokKod: return S("ORDER BY STOK_KOD_NO");
    case EtiketSirasi::StokAdi: return S("ORDER BY STOK_ADI_TR COLLATE TURKCE,STOK_KOD_NO");
    case EtiketSirasi::Barkod: return S("ORDER BY BARKOD,STOK_KOD_NO");
    case EtiketSirasi::RafYeri: break;
    }
    return S("ORDER BY STOKMIK.RAF_YERI,STOK_KOD_NO");
}

// The statement is three lines: the base SELECT, the condition (which may add ARANAN next to
// DEPO_KOD in binds) and the ORDER BY.
SqlText EtiketListesiSorgusu(const Dialect& d, const QString& depo, const EtiketKosulu& kosul, EtiketSirasi sira)
{
    SqlText t;
    t.binds.insert(S("DEPO_KOD"), depo);
    t.lines << S(kListeSql) << kosulSatiri(d, kosul, t.binds) << EtiketSiraSatiri(sira);
    return t;
}

// An empty list returns before any transaction opens. Each row needs two updates: the shelf
// belongs to the part's STOKMIK row in this warehouse, while the barcode and count live on the
// STOK card shared by all warehouses. An empty shelf or barcode is stored as NULL. STOK_KOD_NO is
// carried but never written. The commit is reached only after every row's updates have run.
void EtiketDuzeltmeleriniYaz(const Db& db, const QString& depo, const QList<EtiketDuzeltmesi>& satirlar)
{
    if (satirlar.isEmpty())
        return;
    Transaction tr(db);
    for (const EtiketDuzeltmesi& s : satirlar) {
        db.exec(S("UPDATE STOKMIK SET RAF_YERI=:RAF_YERI WHERE STOK_NO=:STOK_NO AND DEPO_KOD=:DEPO_KOD"),
                {{S("RAF_YERI"), s.RAF_YERI.isEmpty() ? QVariant() : QVariant(s.RAF_YERI)},
                 {S("STOK_NO"), s.STOK_NO},
                 {S("DEPO_KOD"), depo}});
        db.exec(S("UPDATE STOK SET BARKOD=:BARKOD,ETIKET=:ETIKET WHERE STOK_NO=:STOK_NO"),
                {{S("BARKOD"), s.BARKOD.isEmpty() ? QVariant() : QVariant(s.BARKOD)},
                 {S("ETIKET"), s.ETIKET},
                 {S("STOK_NO"), s.STOK_NO}});
    }
    tr.commit();
}

// The condition comes from the same kosulSatiri as the list, so the subquery selects the same
// parts the list shows. The join to STOK is needed because the code, name and pending conditions
// name STOK columns. Returns whatever db.exec returns.
int EtiketAdetleriniSil(const Db& db, const QString& depo, const EtiketKosulu& kosul)
{
    QVariantMap b{{S("DEPO_KOD"), depo}};
    const QString k = kosulSatiri(db.dialect(), kosul, b);
    Transaction tr(db);
    const int n = db.exec(S("UPDATE STOK SET ETIKET=0 WHERE STOK_NO IN (SELECT STOKMIK.STOK_NO FROM STOKMIK "
                            "LEFT OUTER JOIN STOK ON(STOK.STOK_NO=STOKMIK.STOK_NO) "
                            "WHERE STOKMIK.DEPO_KOD=:DEPO_KOD ") + k + QLatin1Char(')'),
                          b);
    tr.commit();
    return n;
}

int EtiketleriStokMiktarinaEsitle(const Db& db, const QString& depo)
{
    Transaction tr(db);
    // Only cards with a STOKMIK row in this warehouse are updated. COALESCE makes a card with no
    // BIRIMI count as not "LT.", so that card is updated too. The quantity goes through the
    // dialect's rounding before the cast to INTEGER.
    const int n = db.exec(S("UPDATE STOK SET ETIKET=(SELECT CAST(") + db.dialect().roundExpr(S("M.MIKTAR")) + S(" AS INTEGER) FROM STOKMIK M "
                            "WHERE M.STOK_NO=STOK.STOK_NO AND M.DEPO_KOD=:DEPO_KOD) "
                            "WHERE STOK_NO IN (SELECT STOK_NO FROM STOKMIK WHERE DEPO_KOD=:DEPO_KOD) "
                            "AND COALESCE(BIRIMI,'')<>'LT.'"),
                          {{S("DEPO_KOD"), depo}});
    tr.commit();
    return n;
}

int EtiketleriAlistanAl(const Db& db, double alisNo)
{
    Transaction tr(db);
    // Only SAT_TIP 'P' lines count, and every such line of a part is summed. For example, lines of
    // 2 and 3.4 give SUM 5.4, which is then rounded and cast. Parts not on the purchase keep their
    // counts, and no warehouse limits this update.
    const int n = db.exec(
        S("UPDATE STOK SET ETIKET=(SELECT CAST(") + db.dialect().roundExpr(S("SUM(A.MIKTAR)")) + S(" AS INTEGER) FROM ALISAYR A "
          "WHERE A.ALIS_NO=:ALIS_NO AND A.SAT_TIP='P' AND A.STOK_NO=STOK.STOK_NO) "
          "WHERE STOK_NO IN (SELECT STOK_NO FROM ALISAYR WHERE ALIS_NO=:ALIS_NO AND SAT_TIP='P')"),
        {{S("ALIS_NO"), alisNo}});
    tr.commit();
    return n;
}

// The SELECT in EtiketSatirlari must list its columns in this order, because rows are copied by
// position. KDVLI is the sale price plus KDV percent.
QStringList EtiketAlanlari()
{
    return {S("STOK_NO"), S("STOK_ADI_TR"), S("STOK_KOD_NO"), S("MIKTAR"),        S("SAT_FYT_TL"),
            S("RAF_YERI"), S("ESKI_PART_NO"), S("BARKOD"),     S("KDV"),           S("KDVLI"),
            S("SAT_FYT_DOVIZ"), S("SAT_FYT_USD"), S("FYT_KUR")};
}

// Example: atla 2 and adetler {(7, 3)} gives two all-null rows, then three rows for part 7 in the
// print order. A part with no row in baski.depo yields nothing. A count of zero or less queues
// nothing.
QVector<QVector<QVariant>> EtiketSatirlari(const Db& db, const EtiketBaskisi& baski)
{
    QVector<QVector<QVariant>> out;
    const QStringList alanlar = EtiketAlanlari();
    for (int i = 0; i < baski.atla; ++i)
        out << QVector<QVariant>(alanlar.size());
    // A fresh key for each call is what keeps concurrent prints from reading each other's queue
    // rows.
    const QString anahtar = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The queue rows live only inside this transaction: nothing of one print
    // is left for the next, and no other print sees them.
    Transaction tr(db);
    {
        // The inserter sits in its own scope, and flush runs before the SELECT so the queued rows
        // are present when the join reads them.
        BatchInsert ins(db, S("ETIKETSIRA"), {S("STOK_NO"), S("OTURUM")});
        for (const auto& [stokNo, adet] : baski.adetler)
            for (int i = 0; i < adet; ++i)
                ins.value(stokNo).value(anahtar).endRow();
        ins.flush();
    }
    // The INNER JOIN repeats a stock row once per queue row, which is how a count of 3 becomes
    // three labels.
    Query q(db, S("SELECT STOK.STOK_NO,STOK_ADI_TR,STOK_KOD_NO,STOKMIK.MIKTAR,SAT_FYT_TL,STOKMIK.RAF_YERI,"
                  "ESKI_PART_NO,BARKOD,KDV,(SAT_FYT_TL+((SAT_FYT_TL*KDV)/100)) AS KDVLI,SAT_FYT_DOVIZ,"
                  "SAT_FYT_USD,FYT_KUR FROM STOKMIK LEFT OUTER JOIN STOK ON (STOK.STOK_NO=STOKMIK.STOK_NO) "
                  "INNER JOIN ETIKETSIRA ON (STOK.STOK_NO=ETIKETSIRA.STOK_NO) "
                  "WHERE DEPO_KOD=:DEPO_KOD AND ETIKETSIRA.OTURUM=:OTURUM ") +
                    EtiketSiraSatiri(baski.sira));
    q.bind(S("DEPO_KOD"), baski.depo).bind(S("OTURUM"), anahtar).exec();
    while (q.next()) {
        QVector<QVariant> r;
        r.reserve(alanlar.size());
        for (int i = 0; i < alanlar.size(); ++i)
            r << q.value(i);
        out << r;
    }
    // The queue rows are deleted before the commit, so they never outlive this call.
    db.exec(S("DELETE FROM ETIKETSIRA WHERE OTURUM=:OTURUM"), {{S("OTURUM"), anahtar}});
    tr.commit();
    return out;
}

// "05" gives 5; " 3 " gives 3. "-3", "abc" and empty text all give 0.
int AtlanacakEtiket(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

report::Report YerlesikEtiketRaporu()
{
    using namespace report;
    Report r;
    r.name = S("EtiketRapor");
    r.title = S("Ürün Barkod Etiketi");
    r.page.paperId = QPageSize::Custom;
    r.page.sizeMm = QSizeF(76.2, 50.8);
    r.page.marginsMm = QMarginsF(0, 0, 0, 0);
    // One label fills the page, so each row starts a page of its own.
    r.detail.height = 50.8;
    r.detail.add(Bold(Sized(Field(3, 2, 70, 7, S("STOK_KOD_NO")), 12)));
    r.detail.add(Field(3, 10, 70, 6, S("STOK_ADI_TR")));
    // The barcode encodes STOK_NO. printIf hides it on rows whose STOK_NO is null, so skipped
    // positions print blank.
    Element bar = BarcodeEl(3, 18, 70, 15.9, S("STOK_NO"), true, Code39);
    bar.format = S("#");
    bar.printIf = [](const RenderContext& c) { return !c.value(S("STOK_NO")).isNull(); };
    r.detail.add(bar);
    r.detail.add(Sized(Field(3, 37, 70, 6, S("RAF_YERI")), 10));
    return r;
}

// A single record source feeds both the pipeline (its rows lambda ignores the master record) and
// report.source. LoadReportTemplate gets the built-in layout as its fallback and fills note.
report::Report EtiketRaporu(const Db& db, const QVector<QVector<QVariant>>& satirlar, QString* note)
{
    using namespace report;
    const SourcePtr kaynak = RecordsSource(EtiketAlanlari(), satirlar);
    Pipeline p;
    p.name = S("Etiket");
    p.fields = EtiketAlanlari();
    p.rows = [kaynak](const Record*) { return kaynak; };
    Report r = LoadReportTemplate(db, EtiketSablonu, PipelineSet{{p}}, [] { return YerlesikEtiketRaporu(); }, note);
    r.source = kaynak;
    return r;
}

void RegisterEtiketSablonu()
{
    report::TemplateHolder h;
    h.name = EtiketSablonu;
    h.tip = S("T");
    h.title = S("Etiket Tasarla");
    h.builtIn = [] { return YerlesikEtiketRaporu(); };
    // The designer's sample: the first part with a quantity row.
    h.data = [](const Db& db, const QString&) {
        QVector<QVector<QVariant>> satirlar;
        Query q(db, S("SELECT STOK_NO, DEPO_KOD FROM STOKMIK ORDER BY STOK_NO LIMIT 1"));
        q.exec();
        if (q.next()) {
            EtiketBaskisi b;
            b.depo = q.str(S("DEPO_KOD"));
            b.adetler << qMakePair(q.num(S("STOK_NO")), 1);
            satirlar = EtiketSatirlari(db, b);
        }
        if (satirlar.isEmpty())
            satirlar << QVector<QVariant>(EtiketAlanlari().size());
        const report::SourcePtr kaynak = report::RecordsSource(EtiketAlanlari(), satirlar);
        report::Pipeline p;
        p.name = S("Etiket");
        p.fields = EtiketAlanlari();
        p.rows = [kaynak](const report::Record*) { return kaynak; };
        return report::PipelineSet{{p}};
    };
    report::RegisterTemplateHolder(h);
}

} // namespace tornaly::stock
