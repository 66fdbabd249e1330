/*
 * Turns a service campaign's vehicle rows into a printable list. KampanyaListeKaynagi flattens
 * each row into a fixed set of trimmed text fields. KampanyaListeRaporu builds a numbered list
 * report over that source and widens its page header by two label lines: one for the campaign
 * number and name, and one for its two date ranges.
 */
#include "workshop/campaigns/KampanyaRapor.h"

#include "report/ListReport.h"
#include "workshop/common/RowValues.h"

namespace tornaly::workshop {

namespace {
using rowvals::K;
using rowvals::tarihMetni;

// These fields, in this order, make up the source. The address, postcode and district fields are
// not printed by the list report, but they are available to any other consumer of the source.
const char* const kKrKaynak[] = {"CARI_KOD", "SASE_NO", "PLAKA", "FIRMA_ADI", "YETKILI_ADI", "YETKILI_SOYAD",
                                        "ADRES_1",  "ADRES_2", "PK",    "SEMT",      "ILI",         "TEL1",
                                        "TEL3",     "ISEMRINO"};

// Gives "start - end" using the two named date fields, each formatted by tarihMetni.
QString krAralik(const QVariantMap& k, const char* bas, const char* son)
{
    return tarihMetni(k.value(K(bas))) + QStringLiteral(" - ") + tarihMetni(k.value(K(son)));
}
} // namespace

report::SourcePtr KampanyaListeKaynagi(const QList<QVariantMap>& rows)
{
    // Every row is read through the same field list, so a key missing from a row becomes an empty
    // string rather than shifting the later columns.
    QStringList alanlar;
    for (const char* c : kKrKaynak)
        alanlar << K(c);
    QVector<QVector<QVariant>> veriler;
    veriler.reserve(rows.size());
    for (const QVariantMap& r : rows) {
        QVector<QVariant> v;
        for (const QString& a : std::as_const(alanlar))
            v << QVariant(r.value(a).toString().trimmed());
        veriler << v;
    }
    return report::RecordsSource(alanlar, std::move(veriler));
}

// Besides the fixed columns, the SIRA column prints each row's position in the report, computed
// from the render context.
report::Report KampanyaListeRaporu(const QVariantMap& kampanya, const QList<QVariantMap>& rows)
{
    report::Report r = report::ListReportBuilder(QStringLiteral("Servise Gelmeyen Araçlara Göre Kampanya"))
                           .name(QStringLiteral("KampanyaListesi"))
                           .source(KampanyaListeKaynagi(rows))
                           .computed(QStringLiteral("SIRA"), QStringLiteral("#"), 10,
                                     [](const report::RenderContext& c) { return c.rowNumber(); }, {}, Qt::AlignRight)
                           .text(K("CARI_KOD"), QStringLiteral("CARİ KODU"), 22)
                           .text(K("FIRMA_ADI"), QStringLiteral("CARİ ADI"), 58)
                           .text(K("TEL1"), QStringLiteral("TELEFONU"), 26)
                           .text(K("TEL3"), QStringLiteral("CEP TELEFONU"), 26)
                           .text(K("ILI"), QStringLiteral("İLİ"), 24)
                           .text(K("ISEMRINO"), QStringLiteral("İŞ EMRİ NO"), 20)
                           .build();
    // Two heading lines under the title: the campaign and its two periods.
    const double y = r.pageHeader.height;
    // The header gets 11 units more for the two 5-unit labels placed at y and y+5, leaving one
    // unit below them.
    r.pageHeader.height = y + 11;
    // SNO is read as a number and truncated to an integer, so it prints without decimals or an
    // exponent.
    const QString no = QString::number(qint64(kampanya.value(K("SNO")).toDouble()));
    r.pageHeader.add(report::Label(0, y, 190, 5,
                                   QStringLiteral("Kamp. No : ") + no + QStringLiteral("     Kampanya Adı : ") +
                                       kampanya.value(K("ADI")).toString().trimmed()));
    // Both ranges come from the campaign map. An empty date field prints as whatever tarihMetni
    // gives for it, on either side of the " - ".
    r.pageHeader.add(report::Label(0, y + 5, 190, 5,
                                   QStringLiteral("Servise Gelmediği Tarih Aralığı : ") +
                                       krAralik(kampanya, "GELMEBASTRH", "GELMESONTRH") +
                                       QStringLiteral("     Kampanya Tarih Aralığı : ") +
                                       krAralik(kampanya, "KAMPBASTRH", "KAMPSONTRH")));
    return r;
}

} // namespace tornaly::workshop
