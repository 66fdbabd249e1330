/*
 * Produces the two-copy waybill of a stock slip and registers its template for the designer. The
 * slip becomes two in-memory record sources: a one-row head (warehouse names, kind caption,
 * number, day, first description) and one row per line. These are wrapped as the pipelines
 * "Irsaliye" and "IrsaliyeSatir". IrsaliyeBelgesi loads the stored template against those
 * pipelines, falls back to the built-in layout, renders it upright and appends a second copy of
 * the pages. The field-name lists must keep the same order as the values built in
 * IrsaliyeVeriHatlari.
 */
#include "stock/slips/StkFisIrsaliye.h"
#include "report/ReportEngine.h"
#include "report/TemplateStore.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

namespace tornaly::stock {

using text::S;

namespace {

// A blank code gives an empty name without a query; otherwise the name comes from the DEPO row
// with that code.
QString depoAdi(const Db& db, const QString& kod)
{
    if (kod.trimmed().isEmpty())
        return {};
    return SqlLookup(db, S("SELECT DEPO_ADI FROM DEPO WHERE DEPO_KODU = :K"), kod).toString();
}

// The layout the designer starts from and that prints while no template is stored.
report::Report irsaliyeDuzeni()
{
    using namespace report;
    Report r;
    r.name = SablonStokFisi;
    r.title = S("İrsaliye");
    Band& d = r.detail;
    // The head band is 34 high: the title spans 0–7, three rows of caption/value pairs sit at 9,
    // 14 and 19 (each 5 high), and the rule is at 27.
    d.height = 34;
    d.add(Bold(Sized(Label(0, 0, 190, 7, S("İRSALİYE"), Qt::AlignHCenter | Qt::AlignVCenter), 12)));
    // Each pair is a 32-wide caption with a 63-wide field right after it, so a pair spans 95. The
    // left column starts at 0 and the right one at 95, which ends at 190, the width of the title
    // and the rule.
    const auto satir = [&](double x, double y, const char* baslik, const char* alan, const QString& bicim = {}) {
        d.add(Label(x, y, 32, 5, S(baslik)));
        d.add(Field(x + 32, y, 63, 5, S(alan), bicim));
    };
    satir(0, 9, "Fiş No :", "HRKNO", S("0"));
    satir(0, 14, "Tarih :", "TARIH", S("dd.MM.yyyy"));
    satir(0, 19, "Fiş Tipi :", "FIS_TIPI");
    satir(95, 9, "Çıkış Deposu :", "CIK_DEPO_ADI");
    satir(95, 14, "Giriş Deposu :", "GIR_DEPO_ADI");
    satir(95, 19, "Açıklama :", "ACIKLAMA1");
    d.add(HLine(0, 27, 190));

    SubDetail s;
    s.name = S("IrsaliyeSatir");
    s.header = Band(BandKind::SubDetail, S("IrsaliyeSatirBaslik"), 6);
    s.detail = Band(BandKind::SubDetail, S("IrsaliyeSatirDetay"), 5);
    struct Kolon {
        const char* baslik;
        const char* alan;
        double x, w;
        const char* bicim;
        bool sag;
    };
    // Columns with 2-unit gaps: code 0–40, name 42–132, quantity 134–156, serial 158–190. Quantity
    // is right aligned in both the header and the detail, so the digits line up under the caption.
    for (const Kolon& k : {Kolon{"Stok Kodu", "STOK_KOD_NO", 0, 40, "", false}, Kolon{"Stok Adı", "STOK_ADI", 42, 90, "", false},
                           Kolon{"Miktar", "MIKTAR", 134, 22, ",0.##", true}, Kolon{"Seri/Parti No", "SERINO", 158, 32, "", false}}) {
        const Qt::Alignment hiza = (k.sag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        s.header.add(Bold(Label(k.x, 0, k.w, 5, S(k.baslik), hiza)));
        s.detail.add(Field(k.x, 0, k.w, 5, S(k.alan), S(k.bicim), hiza));
    }
    r.subDetails << s;
    return r;
}

} // namespace

QStringList IrsaliyeBasAlanlari()
{
    // Must match, one by one, the order of the values in bas inside IrsaliyeVeriHatlari;
    // reordering one without the other shifts every field.
    return {S("GIR_DEPO_ADI"), S("CIK_DEPO_ADI"), S("FIS_TIPI"), S("HRKNO"), S("TARIH"), S("ACIKLAMA1")};
}

QStringList IrsaliyeSatirAlanlari()
{
    return {S("STOK_KOD_NO"), S("STOK_ADI"), S("MIKTAR"), S("SERINO")};
}

report::PipelineSet IrsaliyeVeriHatlari(const Db& db, const StokFisi& fis, bool ozelFirma)
{
    // The in-warehouse comes first, as in the field list. The slip number is rounded to a whole
    // number so "Fiş No" prints without decimals, and the date-time is cut to its date.
    const QVector<QVector<QVariant>> bas{{depoAdi(db, fis.GIRDEPO), depoAdi(db, fis.CIKDEPO),
                                          StokFisTipBasligi(fis.TIP, ozelFirma), qRound64(fis.HRKNO), fis.TARIH.date(),
                                          fis.ACIKLAMA1}};
    QVector<QVector<QVariant>> satirlar;
    for (const StokFisSatiri& s : fis.satirlar)
        satirlar.append({s.STOK_KOD_NO, s.STOK_ADI, s.MIKTAR, s.SERINO});
    const report::SourcePtr basKaynak = report::RecordsSource(IrsaliyeBasAlanlari(), bas);
    const report::SourcePtr satirKaynak = report::RecordsSource(IrsaliyeSatirAlanlari(), satirlar);
    // Both pipelines ignore the master record they are given and return the same source, so every
    // head row sees all the lines; with a single head row that is the whole slip.
    report::Pipeline m{S("Irsaliye"), IrsaliyeBasAlanlari(), [basKaynak](const report::Record*) { return basKaynak; }};
    report::Pipeline d{S("IrsaliyeSatir"), IrsaliyeSatirAlanlari(),
                       [satirKaynak](const report::Record*) { return satirKaynak; }};
    return {{m, d}};
}

report::Document IrsaliyeBelgesi(const Db& db, const StokFisi& fis, bool ozelFirma, QString* note)
{
    const report::PipelineSet veri = IrsaliyeVeriHatlari(db, fis, ozelFirma);
    // The fallback builds the built-in layout and hooks it to the same pipelines: head rows from
    // pipeline 0, and line rows from pipeline 1 for each head record.
    report::Report r = report::LoadReportTemplate(
        db, SablonStokFisi, veri,
        [&] {
            report::Report y = irsaliyeDuzeni();
            y.source = veri.pipelines.at(0).rows(nullptr);
            const report::Pipeline satirlar = veri.pipelines.at(1);
            y.subDetails[0].source = [satirlar](const report::Record& m) { return satirlar.rows(&m); };
            return y;
        },
        note);
    // Set after loading, so the page is upright even when a stored template says otherwise.
    r.page.landscape = false; // A4, upright
    report::Document doc = report::Render(r);
    // Copying first and then appending doubles the pages: a 3-page waybill becomes 6 pages, pages
    // 1–3 followed by 1–3 again.
    const QList<report::RenderedPage> kopya = doc.pages;
    doc.pages.append(kopya); // two copies
    return doc;
}

void RegisterIrsaliyeSablonu()
{
    report::TemplateHolder h;
    h.name = SablonStokFisi;
    h.tip = S("T");
    h.title = S("İrsaliye Tasarım");
    h.builtIn = irsaliyeDuzeni;
    // The designer's sample: the slip of the key, else the latest slip.
    h.data = [](const Db& db, const QString& key) {
        double no = key.toDouble();
        if (no <= 0)
            no = SqlLookup(db, S("SELECT MAX(HRKNO) FROM FISTK")).toDouble();
        const std::optional<StokFisi> fis = no > 0 ? StokFisiOku(db, no) : std::nullopt;
        return IrsaliyeVeriHatlari(db, fis.value_or(StokFisi{}), true);
    };
    report::RegisterTemplateHolder(h);
}

} // namespace tornaly::stock
