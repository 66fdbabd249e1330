/*
 * Builds the printable list report of one package. Each part and labour line becomes a row over
 * one shared set of columns, tagged with block "1" for parts or "2" for labour. The rows are
 * grouped by that block, each group with a title and a total, and the report ends with a grand
 * total. After the builder lays out the report, the shared column header is replaced by
 * block-specific caption copies inside the group header. Detail cells that do not apply to a block
 * are hidden, and the page header gains the package's name, number and type. The database overload
 * reads the heading and lines and hands them to the map overload.
 */
#include "workshop/packages/PaketRapor.h"

#include "report/ListReport.h"
#include "workshop/common/RowValues.h"
#include "workshop/vehicles/RecordIo.h"

namespace tornaly::workshop {

namespace {
using rowvals::K;
using rowvals::num;
using rowvals::str;

// Each block's captions over the shared columns, in column order.
// A part's quantity stands in MIKTAR, a labour line's time in SURE, after
// its amount: left to right, the parts read code, name, quantity, unit price,
// VAT, amount, amount with VAT, and the labour code, name, amount, time,
// amount with VAT.
const char* const kPrKolonlar[] = {"KOD", "ADI", "MIKTAR", "BRFYT", "KDV", "TUTAR", "SURE", "GER_TUT"};
// An empty caption makes the header loop skip that column for this block, so the parts block gets
// no SURE caption.
const char* const kPrParca[] = {"Stok Kodu", "Stok Adı", "Miktarı", "Birim Fiyatı", "KDV", "Tutar", "", "Kdv'li Tutar"};
// The labour block shows no quantity, unit price or VAT rate (empty captions).
const char* const kPrIscilik[] = {"İşçilik Kodu", "İşçilik Adı", "", "", "", "Tutarı", "Süre", "Kdv'li Tutar"};

// Builds one row in the order BLOK, then kPrKolonlar. The quantity field lands in MIKTAR for parts
// and in SURE for labour, and the other slot stays null. Example: a part with MIKTAR 2 and BRFYT
// 150 gives TUTAR 300 and a null SURE. A labour line with FRT_ZAMAN 1.5 and BRFYT 400 gives a null
// MIKTAR, SURE 1.5 and TUTAR 600.
QVector<QVariant> prSatir(const char* blok, const QVariantMap& r, const char* kod, const char* ad, const char* miktar)
{
    const double m = num(r, miktar);
    // Only a block whose first character is '1' counts as parts; anything else is treated as
    // labour.
    const bool parca = blok[0] == '1';
    // "Tutar" is quantity x price, so the block's sum is the package's PARTUT / ISCTUT.
    return {K(blok),       str(r, kod),      str(r, ad),
            parca ? QVariant(m) : QVariant(), num(r, "BRFYT"),  num(r, "KDV"),
            m * num(r, "BRFYT"), parca ? QVariant() : QVariant(m), num(r, "GER_TUT")};
}
} // namespace

report::Report PaketRaporu(const QVariantMap& baslik, const QList<QVariantMap>& parcalar,
                           const QList<QVariantMap>& iscilikler)
{
    // Parts are appended before labour, so the rows reach groupBy already ordered by block.
    QVector<QVector<QVariant>> rows;
    for (const QVariantMap& p : parcalar)
        rows << prSatir("1", p, "STOK_KOD_NO", "STOK_ADI_TR", "MIKTAR");
    for (const QVariantMap& i : iscilikler)
        rows << prSatir("2", i, "FRT_KODU", "FRT_ADI", "FRT_ZAMAN");
    // The field names must follow prSatir's value order: BLOK first, then the shared columns.
    QStringList alanlar{K("BLOK")};
    for (const char* c : kPrKolonlar)
        alanlar << K(c);
    // Reads the current row's block. The same test drives the group titles, the caption copies and
    // the hidden detail cells.
    const auto parcaMi = [](const report::RenderContext& c) { return c.str(K("BLOK")) == QLatin1String("1"); };
    report::Report r =
        report::ListReportBuilder(QStringLiteral("Periyodik Bakım ve İşçilik Paketleri"))
            .name(QStringLiteral("PaketRaporu"))
            .source(report::RecordsSource(alanlar, std::move(rows)))
            .text(K("KOD"), QString(), 30)
            .text(K("ADI"), QString(), 48)
            .number(K("MIKTAR"), QString(), 16, QStringLiteral("0.00"))
            .money(K("BRFYT"), QString(), 24, false)
            .number(K("KDV"), QString(), 12, QStringLiteral("0.##"))
            .money(K("TUTAR"), QString(), 24)
            .number(K("SURE"), QString(), 14, QStringLiteral("0.00"))
            .money(K("GER_TUT"), QString(), 26)
            .groupBy(K("BLOK"),
                     [parcaMi](const report::RenderContext& c) {
                         // The group title and the footer title below are both chosen from the
                         // first-block test of the row being rendered.
                         return parcaMi(c) ? QStringLiteral("Parçalar") : QStringLiteral("İşçilikler");
                     },
                     [parcaMi](const report::RenderContext& c) {
                         return parcaMi(c) ? QStringLiteral("Toplam Parça Tutarı") : QStringLiteral("Toplam İşçilik Tutarı");
                     })
            .summary(QStringLiteral("Toplam  Tutarı"))
            .build();

    // The column captions differ by block: they move under each block's title.
    report::Group& g = r.groups.first();
    // The caption line is placed 0.5 below the builder's group header, which grows by 6 to hold
    // it.
    const double y = g.header.height;
    g.header.height = y + 6;
    // Each column-header element is matched to its index in kPrKolonlar. Then one copy per block
    // with a non-empty caption is added, suffixed _P or _I, and printed only when the group's
    // block matches. std::as_const keeps the range-for on the const overloads of the container.
    for (const report::Element& e : std::as_const(r.columnHeader.elements)) {
        for (int i = 0; i < int(std::size(kPrKolonlar)); ++i) {
            if (e.name != K(kPrKolonlar[i]))
                continue;
            for (const bool parca : {true, false}) {
                // Skips empty captions. For example, labour has no MIKTAR, BRFYT or KDV caption,
                // and parts have no SURE caption.
                if (!*(parca ? kPrParca[i] : kPrIscilik[i]))
                    continue;
                report::Element l = e;
                l.name = e.name + (parca ? QStringLiteral("_P") : QStringLiteral("_I"));
                l.text = QString::fromUtf8(parca ? kPrParca[i] : kPrIscilik[i]);
                l.rect.moveTop(y + 0.5);
                l.printIf = [parcaMi, parca](const report::RenderContext& c) { return parcaMi(c) == parca; };
                g.header.add(l);
            }
        }
    }
    // The original header is emptied and given zero height so the captions are not printed twice.
    r.columnHeader.elements.clear();
    r.columnHeader.height = 0;
    // On labour rows BRFYT still carries the unit price and TUTAR is still computed from it, but
    // the price cell is hidden there.
    for (report::Element& e : r.detail.elements)
        if (e.name == K("MIKTAR") || e.name == K("BRFYT") || e.name == K("KDV"))
            e.printIf = parcaMi;
        else if (e.name == K("SURE"))
            e.printIf = [parcaMi](const report::RenderContext& c) { return !parcaMi(c); };
    for (report::Element& e : r.pageHeader.elements)
        if (e.kind == report::ElementKind::PrintDate)
            e.text = QStringLiteral("Döküm Trh.: {DATE} {TIME}");
        else if (e.kind == report::ElementKind::PageNumber)
            e.text = QStringLiteral("Sayfa No {PAGE}");
    // The heading label is added at the old bottom edge h, and the page header grows by 6 for the
    // 5-high label. IPNO is printed through qint64, so 12.0 appears as "12".
    const double h = r.pageHeader.height;
    r.pageHeader.height = h + 6;
    r.pageHeader.add(report::Label(0, h, 190, 5,
                                   QStringLiteral("Adı : ") + str(baslik, "ADI") + QStringLiteral("     Paket No : ") +
                                       QString::number(qint64(num(baslik, "IPNO"))) + QStringLiteral("     ") +
                                       PaketTipAdi(str(baslik, "MERBAY"))));
    return r;
}

// The heading row is read by number and type together, and the lines are read with the same pair,
// because packages of different types may share a number.
report::Report PaketRaporu(const Db& db, double no, const QString& merbay)
{
    const QVariantMap baslik = ReadRow(db, QStringLiteral("SELECT * FROM IPAKET WHERE IPNO = :N AND MERBAY = :T"),
                                       {{K("N"), no}, {K("T"), merbay}});
    return PaketRaporu(baslik, PaketParcalari(db, no, merbay), PaketIscilikleri(db, no, merbay));
}

} // namespace tornaly::workshop
