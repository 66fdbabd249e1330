/*
 * Stores user-defined reports, their folders and the data dictionary in database tables, and turns
 * a saved report into rows and a printable report. A report's statement, row limit and layout are
 * kept together as one JSON template in rb_item's template column. RbSablonYaz writes that
 * template and RbSablonOku reads it back, refusing JSON without the format marker or with a
 * version above 1. Saving a report and saving the designer's layout both lock the row and rewrite
 * the template: a statement save keeps the stored layout, and a layout save keeps the stored
 * statement. A "rev" counter in the JSON lets the designer's save notice a change made since it
 * last read. New folder and report numbers are MAX+1, taken inside the inserting transaction and
 * retried on a key clash. Each run reads through a read-only connection that is opened for that
 * run and closed when it returns.
 */
#include "reports/userdefined/KullaniciRapor.h"
#include "reports/criteria/Kosullar.h"

#include "guard/IslemReddi.h"
#include "report/ListReport.h"
#include "sql/SqlHelpers.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <cmath>

namespace tornaly::reports {

namespace {

// The marker every stored template carries under "format". rbNesne refuses any JSON without it, so
// bytes written by some other tool are never read as a report.
const QString kRbBicim = QStringLiteral("tornaly-kullanici-rapor");

// Parses a stored template and returns its top-level object. Throws IslemReddi when the bytes are
// not valid JSON, are not an object, or lack the format marker.
QJsonObject rbNesne(const QByteArray& bytes)
{
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(bytes, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject() || d.object().value(QStringLiteral("format")).toString() != kRbBicim)
        throw IslemReddi(QStringLiteral("Rapor şablonu okunamadı: bu programın kullanıcı tanımlı rapor biçiminde değil."));
    return d.object();
}

// Builds a report from the current row of a query that selects item_id, folder_id, item_name and
// template. An empty template leaves the statement, limit and layout at the struct's defaults
// (limit 1000, no layout). A non-empty template that is not ours throws.
RbRapor rbSatiri(const Query& q)
{
    RbRapor r;
    r.id = int(q.integer(QStringLiteral("item_id")));
    r.klasor = int(q.integer(QStringLiteral("folder_id")));
    r.ad = q.str(QStringLiteral("item_name"));
    const QByteArray t = q.value(QStringLiteral("template")).toByteArray();
    if (!t.isEmpty())
        RbSablonOku(t, r);
    return r;
}

// The next free number of a table's key, taken in the saving transaction; a
// second workstation that took the same number fails on the key and retries.
template <typename F>
int yeniNumarayla(const Db& db, const QString& tablo, const QString& kolon, F&& yaz)
{
    // At most six attempts. A unique-key violation with deneme 0 to 4 loops again in a fresh
    // transaction; the sixth violation is rethrown, and any other DbError is rethrown at once.
    for (int deneme = 0;; ++deneme) {
        try {
            Transaction tr(db);
            // kolon and tablo are spliced into the text, not bound, so only fixed names may be
            // passed here. COALESCE turns the NULL of an empty table into 0, so the first number
            // is 1. With ids 1, 2 and 7 the next is 8; gaps are never reused.
            Query q(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(kolon, tablo));
            q.exec();
            const int id = q.next() ? q.value(0).toInt() : 1;
            // yaz writes the row inside this same transaction, so the number is read and used
            // before the commit that makes it visible to others.
            yaz(id);
            tr.commit();
            return id;
        } catch (const DbError& e) {
            if (!e.isUniqueViolation() || deneme >= 5)
                throw;
        }
    }
}

// A template that is empty, or one without "rev", counts as revision 0. A non-empty template that
// is not ours throws through rbNesne.
int rbRevizyon(const QByteArray& t)
{
    return t.isEmpty() ? 0 : rbNesne(t).value(QStringLiteral("rev")).toInt();
}

} // namespace

// Writes the compact JSON kept in rb_item. An empty layout becomes JSON null, and layout bytes
// that do not parse as a JSON object are stored as {}. "rev" is never written here; the callers
// that save add it themselves.
QByteArray RbSablonYaz(const RbRapor& r)
{
    QJsonObject o;
    o.insert(QStringLiteral("format"), kRbBicim);
    o.insert(QStringLiteral("version"), 1);
    o.insert(QStringLiteral("sql"), r.sorgu);
    o.insert(QStringLiteral("limit"), r.satirSiniri);
    o.insert(QStringLiteral("layout"), r.tasarim.isEmpty() ? QJsonValue() : QJsonDocument::fromJson(r.tasarim).object());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Fills only the statement, limit and layout of r; its id, folder and name are left as they were.
void RbSablonOku(const QByteArray& bytes, RbRapor& r)
{
    const QJsonObject o = rbNesne(bytes);
    // A missing version reads as 0 and is accepted.
    if (o.value(QStringLiteral("version")).toInt() > 1)
        throw IslemReddi(QStringLiteral("Rapor şablonu bu programdan yeni bir sürümle saklanmış."));
    r.sorgu = o.value(QStringLiteral("sql")).toString();
    // A missing limit reads as 1000, and zero or a negative value reads as 1. For example, a
    // stored -5 comes back as 1.
    r.satirSiniri = qMax(1, o.value(QStringLiteral("limit")).toInt(1000));
    const QJsonValue l = o.value(QStringLiteral("layout"));
    // A null or non-object layout leaves the report without a layout, so it prints as the
    // automatic list.
    r.tasarim = l.isObject() ? QJsonDocument(l.toObject()).toJson(QJsonDocument::Compact) : QByteArray();
}

QList<RbKlasor> RbKlasorler(const Db& db)
{
    QList<RbKlasor> out;
    // Sorted by name in the TURKCE collation; the id breaks ties between folders of equal name.
    Query q(db, QStringLiteral("SELECT folder_id, folder_name, parent_id FROM rb_folder ORDER BY folder_name COLLATE TURKCE, folder_id"));
    q.exec();
    while (q.next())
        out.append({int(q.integer(QStringLiteral("folder_id"))), q.str(QStringLiteral("folder_name")),
                    int(q.integer(QStringLiteral("parent_id")))});
    return out;
}

// Blank names are refused, and the name is stored trimmed. A ust of 0 or less is stored as a NULL
// parent.
int RbKlasorEkle(const Db& db, const QString& ad, int ust)
{
    if (ad.trimmed().isEmpty())
        throw IslemReddi(QStringLiteral("Klasör adı yazınız."));
    return yeniNumarayla(db, QStringLiteral("rb_folder"), QStringLiteral("folder_id"), [&](int id) {
        db.exec(QStringLiteral("INSERT INTO rb_folder (folder_id, folder_name, parent_id) VALUES (:I, :A, :U)"),
                {{QStringLiteral("I"), id},
                 {QStringLiteral("A"), ad.trimmed()},
                 {QStringLiteral("U"), ust > 0 ? QVariant(ust) : QVariant()}});
    });
}

// Lists only rows whose deleted column is NULL, which are the rows RbRaporSil has not marked.
QList<RbRapor> RbRaporlar(const Db& db, int klasor)
{
    QList<RbRapor> out;
    Query q(db, QStringLiteral("SELECT item_id, folder_id, item_name, template FROM rb_item "
                               "WHERE folder_id = :K AND deleted IS NULL ORDER BY item_name COLLATE TURKCE, item_id"));
    q.bind(QStringLiteral("K"), klasor).exec();
    while (q.next())
        out.append(rbSatiri(q));
    return out;
}

// Has no deleted filter, so a report marked deleted can still be read by its number. Only a
// missing row throws.
RbRapor RbRaporOku(const Db& db, int id)
{
    Query q(db, QStringLiteral("SELECT item_id, folder_id, item_name, template FROM rb_item WHERE item_id = :I"));
    q.bind(QStringLiteral("I"), id).exec();
    if (!q.next())
        throw IslemReddi(QStringLiteral("Rapor bulunamadı (silinmiş olabilir)."));
    return rbSatiri(q);
}

// Every check runs before anything is written, and the statement check can throw on its own. The
// server's clock supplies the modified time.
void RbRaporSakla(const Db& db, RbRapor& r)
{
    if (r.ad.trimmed().isEmpty())
        throw IslemReddi(QStringLiteral("Rapor adı yazınız."));
    KullaniciSorguDenetle(r.sorgu);
    if (r.satirSiniri < 1)
        throw IslemReddi(QStringLiteral("Satır sınırı en az 1 olmalıdır."));
    const QDateTime simdi = ServerNow(db);
    // A new report stores r exactly as given, layout included. The number it receives is written
    // back into r.id.
    if (r.id == 0) {
        const QByteArray t = RbSablonYaz(r);
        r.id = yeniNumarayla(db, QStringLiteral("rb_item"), QStringLiteral("item_id"), [&](int id) {
            db.exec(QStringLiteral("INSERT INTO rb_item (item_id, folder_id, item_name, item_size, item_type, template, "
                                   "modified) VALUES (:I, :K, :A, :S, 1, :T, :M)"),
                    {{QStringLiteral("I"), id},
                     {QStringLiteral("K"), r.klasor},
                     {QStringLiteral("A"), r.ad.trimmed()},
                     {QStringLiteral("S"), int(t.size())},
                     {QStringLiteral("T"), t},
                     {QStringLiteral("M"), simdi}});
        });
        return;
    }
    // The statement and the name are this save's; the layout is the designer's.
    Transaction tr(db);
    Query q(db, QStringLiteral("SELECT template FROM rb_item WHERE item_id = :I") + db.dialect().rowLockSuffix());
    q.bind(QStringLiteral("I"), r.id).exec();
    if (!q.next())
        throw IslemReddi(QStringLiteral("Rapor bulunamadı (silinmiş olabilir)."));
    const QByteArray eski = q.value(0).toByteArray();
    // Ends the read before the UPDATE runs on the same connection.
    q.finish();
    RbRapor saklanan = r;
    QJsonObject o;
    // Keeps the stored layout and replaces only the statement and the limit. The old "rev" is
    // copied unchanged, so a designer that read this revision can still save over it.
    if (!eski.isEmpty()) {
        RbSablonOku(eski, saklanan);
        saklanan.sorgu = r.sorgu;
        saklanan.satirSiniri = r.satirSiniri;
        o = QJsonDocument::fromJson(RbSablonYaz(saklanan)).object();
        o.insert(QStringLiteral("rev"), rbRevizyon(eski));
    } else {
        o = QJsonDocument::fromJson(RbSablonYaz(saklanan)).object();
    }
    const QByteArray t = QJsonDocument(o).toJson(QJsonDocument::Compact);
    db.exec(QStringLiteral("UPDATE rb_item SET item_name = :A, folder_id = :K, template = :T, item_size = :S, "
                           "modified = :M WHERE item_id = :I"),
            {{QStringLiteral("A"), r.ad.trimmed()},
             {QStringLiteral("K"), r.klasor},
             {QStringLiteral("T"), t},
             {QStringLiteral("S"), int(t.size())},
             {QStringLiteral("M"), simdi},
             {QStringLiteral("I"), r.id}});
    tr.commit();
    // Brings the caller's copy in line with the layout that was actually written.
    r.tasarim = saklanan.tasarim;
}

void RbRaporSil(const Db& db, int id)
{
    // The deleted IS NULL condition means a second delete changes nothing and the first deletion
    // time is kept.
    db.exec(QStringLiteral("UPDATE rb_item SET deleted = :D WHERE item_id = :I AND deleted IS NULL"),
            {{QStringLiteral("D"), ServerNow(db)}, {QStringLiteral("I"), id}});
}

QList<RbTablo> RbTablolar(const Db& db)
{
    QList<RbTablo> out;
    Query q(db, QStringLiteral("SELECT table_name, table_alias FROM rb_table ORDER BY table_name COLLATE TURKCE"));
    q.exec();
    while (q.next())
        out.append({q.str(QStringLiteral("table_name")), q.str(QStringLiteral("table_alias"))});
    return out;
}

// An empty tablo returns the fields of every table. The same value is bound twice, as T1 and T2.
QList<RbAlan> RbAlanlar(const Db& db, const QString& tablo)
{
    QList<RbAlan> out;
    Query q(db, QStringLiteral("SELECT table_name, field_name, field_alias, selectable, searchable, sortable FROM rb_field "
                               "WHERE (:T1 = '' OR table_name = :T2) ORDER BY table_name COLLATE TURKCE, field_name COLLATE TURKCE"));
    q.bind(QStringLiteral("T1"), tablo).bind(QStringLiteral("T2"), tablo).exec();
    while (q.next())
        out.append({q.str(QStringLiteral("table_name")), q.str(QStringLiteral("field_name")),
                    q.str(QStringLiteral("field_alias")), q.str(QStringLiteral("selectable")) != QLatin1String("F"),
                    q.str(QStringLiteral("searchable")) != QLatin1String("F"),
                    q.str(QStringLiteral("sortable")) != QLatin1String("F")});
    return out;
}

// Refused unless veriAyarlari is set. Otherwise the whole dictionary is replaced in one
// transaction: fields are deleted first, then tables, and rows with a blank table or field name
// are skipped.
void RbSozlukSakla(const Db& db, bool veriAyarlari, const QList<RbTablo>& tablolar, const QList<RbAlan>& alanlar)
{
    if (!veriAyarlari)
        throw IslemReddi(QStringLiteral("Veri sözlüğü yalnızca program \"D\" parametresiyle başlatıldığında "
                                        "değiştirilebilir."));
    const auto bayrak = [](bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); };
    Transaction tr(db);
    db.exec(QStringLiteral("DELETE FROM rb_field"));
    db.exec(QStringLiteral("DELETE FROM rb_table"));
    for (const RbTablo& t : tablolar)
        if (!t.ad.trimmed().isEmpty())
            db.exec(QStringLiteral("INSERT INTO rb_table (table_name, table_alias) VALUES (:A, :T)"),
                    {{QStringLiteral("A"), t.ad.trimmed()}, {QStringLiteral("T"), t.takmaAd}});
    for (const RbAlan& a : alanlar)
        if (!a.tablo.trimmed().isEmpty() && !a.ad.trimmed().isEmpty())
            db.exec(QStringLiteral("INSERT INTO rb_field (table_name, field_name, field_alias, selectable, searchable, "
                                   "sortable) VALUES (:T, :A, :K, :S1, :S2, :S3)"),
                    {{QStringLiteral("T"), a.tablo.trimmed()},
                     {QStringLiteral("A"), a.ad.trimmed()},
                     {QStringLiteral("K"), a.takmaAd},
                     {QStringLiteral("S1"), bayrak(a.secilebilir)},
                     {QStringLiteral("S2"), bayrak(a.aranabilir)},
                     {QStringLiteral("S3"), bayrak(a.siralanabilir)}});
    tr.commit();
}

bool VeriAyarlariAcik()
{
    // Uses BaslangicParametreleri when it is non-empty, else the process arguments. Index 0 is the
    // program itself, so only a first parameter of exactly "D" (case-sensitive) counts.
    const QStringList a = BaslangicParametreleri().isEmpty() ? QCoreApplication::arguments() : BaslangicParametreleri();
    return a.size() > 1 && a.at(1) == QLatin1String("D");
}

KullaniciSorguSonucu RbRaporVerisi(const Db& db, const RbRapor& r, SorguIptal* iptal)
{
    // A fresh UUID gives each run its own connection name, so runs on different threads never
    // share a connection.
    const QString ad = QStringLiteral("KullaniciRapor-") + QUuid::createUuid().toString(QUuid::Id128);
    // Kapat is declared before okuyucu, so it is destroyed after it: the Db copy is released
    // before the named connection is closed. This holds on a throw as well as on return.
    struct Kapat {
        QString ad;
        ~Kapat() { Db::close(ad); }
    } kapat{ad};
    const Db okuyucu = SaltOkunurBaglanti(db, ad);
    return KullaniciSorguCalistir(okuyucu, r.sorgu, r.satirSiniri, iptal);
}

report::Report RbRaporBaski(const RbRapor& r, const KullaniciSorguSonucu& veri)
{
    const report::SourcePtr kaynak = report::RecordsSource(veri.alanlar, veri.satirlar.degerler());
    // When the list was cut, the note gives the number of rows that were printed.
    const QString alt = veri.kesildi ? QStringLiteral("İlk %1 satır basıldı; liste kesildi.").arg(veri.satirlar.size())
                                     : QString();
    // A stored layout is fed one pipeline named "Sorgu", whose source returns the same rows
    // whatever record is passed. The cut note goes into the title, because this path has no
    // subtitle.
    if (!r.tasarim.isEmpty()) {
        report::PipelineSet p;
        p.pipelines.append({QStringLiteral("Sorgu"), veri.alanlar, [kaynak](const report::Record*) { return kaynak; }});
        report::Report rep = report::LoadReportTemplateText(r.tasarim, p);
        rep.name = QStringLiteral("ppReport1");
        if (!alt.isEmpty())
            rep.title = r.ad + QStringLiteral(" - ") + alt;
        return rep;
    }
    // More than 6 columns print landscape, and the width is split evenly: 8 columns get 277/8 =
    // 34.625 each, 4 columns get 190/4 = 47.5 each. qMax keeps a result with no columns from
    // dividing by zero.
    const bool yatay = veri.alanlar.size() > 6;
    const double genislik = (yatay ? 277.0 : 190.0) / qMax<qsizetype>(1, veri.alanlar.size());
    report::ListReportBuilder b(r.ad);
    b.source(kaynak).landscape(yatay);
    if (!alt.isEmpty())
        b.subtitle(alt);
    // Each column prints as what it holds: amounts with their decimals and
    // whole numbers with thousands, both from the right; dates as days.
    for (int k = 0; k < veri.alanlar.size(); ++k) {
        // Nulls are ignored, and the scan of a column stops at its first value of any type other
        // than number or date.
        bool sayi = false, kesirli = false, tarih = false, metin = false;
        for (qsizetype r = 0; r < veri.satirlar.size() && !metin; ++r) {
            const QVariant v = veri.satirlar.deger(r, k);
            switch (v.typeId()) {
            case QMetaType::UnknownType: break;
            case QMetaType::Double:
                sayi = true;
                kesirli = kesirli || v.toDouble() != std::floor(v.toDouble());
                break;
            case QMetaType::LongLong:
            case QMetaType::Int: sayi = true; break;
            case QMetaType::QDateTime:
            case QMetaType::QDate: tarih = true; break;
            default: metin = true; break;
            }
        }
        const QString& a = veri.alanlar.at(k);
        // Mixed numbers and dates, any other type, or a column of nulls only print as text. A
        // column holding 3 and 2.5 prints as money; whole numbers only print with the "#,0"
        // format.
        if (metin || (sayi && tarih) || (!sayi && !tarih))
            b.text(a, a, genislik);
        else if (tarih)
            b.date(a, a, genislik);
        else if (kesirli)
            b.money(a, a, genislik, false);
        else
            b.number(a, a, genislik, QStringLiteral("#,0"));
    }
    b.name(QStringLiteral("ppReport1"));
    return b.build();
}

report::TemplateHolder RbTasarimSahibi(const Db& db, int raporId)
{
    // The report is read now, so a missing report throws before any holder is returned.
    const RbRapor r = RbRaporOku(db, raporId);
    report::TemplateHolder h;
    h.name = QStringLiteral("rb_item:%1").arg(raporId);
    h.title = QStringLiteral("Kullanıcı Tanımlı Rapor - ") + r.ad;
    // Runs the statement with a limit of 1 only to learn its column names, then drops the row. The
    // automatic list therefore shows the columns and no data.
    h.builtIn = [db, r] {
        // The automatic list over the statement's columns.
        RbRapor duz = r;
        duz.tasarim.clear();
        duz.satirSiniri = 1;
        KullaniciSorguSonucu v = RbRaporVerisi(db, duz);
        v.satirlar.clear();
        v.kesildi = false;
        return RbRaporBaski(duz, v);
    };
    h.data = [r](const Db& d, const QString&) {
        // The designer shows the statement's columns over its first rows.
        RbRapor ornek = r;
        // Shows at most 50 rows, or fewer when the report's own limit is smaller.
        ornek.satirSiniri = qMin(r.satirSiniri, 50);
        const KullaniciSorguSonucu v = RbRaporVerisi(d, ornek);
        report::PipelineSet p;
        const report::SourcePtr kaynak = report::RecordsSource(v.alanlar, v.satirlar.degerler());
        p.pipelines.append({QStringLiteral("Sorgu"), v.alanlar, [kaynak](const report::Record*) { return kaynak; }});
        return p;
    };
    h.table = QStringLiteral("rb_item");
    h.column = QStringLiteral("template");
    // A missing row returns exists = false. Otherwise version is the stored "rev", and bytes holds
    // only the layout part of the template, not the whole JSON.
    h.read = [raporId](const Db& d) {
        report::StoredTemplate t;
        Query q(d, QStringLiteral("SELECT template FROM rb_item WHERE item_id = :I"));
        q.bind(QStringLiteral("I"), raporId).exec();
        if (!q.next())
            return t;
        t.exists = true;
        const QByteArray b = q.value(0).toByteArray();
        RbRapor x;
        if (!b.isEmpty()) {
            RbSablonOku(b, x);
            t.version = rbRevizyon(b);
        }
        t.bytes = x.tasarim;
        return t;
    };
    // Locks the row, then compares revisions. Without overwrite, a stored rev different from the
    // caller's version throws TemplateChanged: if the designer read rev 3 and another save made it
    // 4, the save is refused. With overwrite it writes rev 5. The stored statement and limit are
    // kept; a row with no template gets an empty statement and limit 1000 next to the layout.
    h.save = [raporId](const Db& d, const QByteArray& bytes, int& version, bool overwrite) {
        Transaction tr(d);
        Query q(d, QStringLiteral("SELECT template FROM rb_item WHERE item_id = :I") + d.dialect().rowLockSuffix());
        q.bind(QStringLiteral("I"), raporId).exec();
        if (!q.next())
            throw IslemReddi(QStringLiteral("Rapor bulunamadı (silinmiş olabilir)."));
        const QByteArray eski = q.value(0).toByteArray();
        q.finish();
        const int rev = rbRevizyon(eski);
        if (!overwrite && rev != version)
            throw report::TemplateChanged();
        RbRapor x;
        if (!eski.isEmpty())
            RbSablonOku(eski, x);
        x.tasarim = bytes;
        QJsonObject o = QJsonDocument::fromJson(RbSablonYaz(x)).object();
        o.insert(QStringLiteral("rev"), rev + 1);
        const QByteArray t = QJsonDocument(o).toJson(QJsonDocument::Compact);
        d.exec(QStringLiteral("UPDATE rb_item SET template = :T, item_size = :S, modified = :M WHERE item_id = :I"),
               {{QStringLiteral("T"), t}, {QStringLiteral("S"), int(t.size())}, {QStringLiteral("M"), ServerNow(d)},
                {QStringLiteral("I"), raporId}});
        tr.commit();
        // Updated only after the commit, so a failed save leaves the caller's version unchanged.
        version = rev + 1;
    };
    return h;
}

} // namespace tornaly::reports
