/*
 * Builds the spare-parts delivery list of a work order and shows it in the preview. YPTeslimRaporu
 * walks the document's parts lines and keeps either all of them or only those with a delivered
 * quantity. For each kept line it looks up the part's shelf, and it looks up the names of the
 * workers who handed over and received the parts. The rows feed a list report whose single group
 * carries the footer. YPTeslimYazdir builds that report and passes it to RaporCikti for the
 * preview.
 */
#include "workshop/prints/YPTeslimYaz.h"

#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "workshop/common/RowValues.h"

#include <QDate>

namespace tornaly::workshop {

namespace {
using rowvals::K;
using rowvals::num;
using rowvals::para;
using rowvals::str;

// An empty code returns an empty name without querying, and an unknown code also yields an empty
// name.
QString isciAdi(const Db& db, const QString& kod)
{
    if (kod.isEmpty())
        return {};
    Query q(db, QStringLiteral("SELECT ISCI_ADI FROM ISCIUSTA WHERE ISCI_KOD = :KOD"));
    q.bind(K("KOD"), kod).exec();
    return q.next() ? q.str(K("ISCI_ADI")).trimmed() : QString();
}

// The part's shelf in the first warehouse (in display order) that keeps one.
QString rafYeri(const Db& db, const QVariant& stokNo)
{
    // Grouping by warehouse gives one row per warehouse, with MAX choosing within it; ordering by
    // the warehouse's SIRA and then its code makes the single row read the first in display order.
    Query q(db, QStringLiteral("SELECT MAX(M.RAF_YERI) AS RAF_YERI FROM STOKMIK M LEFT OUTER JOIN DEPO D "
                               "ON M.DEPO_KOD = D.DEPO_KODU WHERE M.STOK_NO = :S GROUP BY M.DEPO_KOD "
                               "ORDER BY MAX(D.SIRA), M.DEPO_KOD"));
    q.bind(K("S"), stokNo).exec();
    return q.next() ? q.str(K("RAF_YERI")).trimmed() : QString();
}
} // namespace

report::Report YPTeslimRaporu(const Db& db, const IsEmriBelgesi& b, bool tumu)
{
    QVector<QVector<QVariant>> satirlar;
    double toplam = 0;
    for (const QVariantMap& s : b.parcalar) {
        // With tumu the shown quantity is the issued one and every line is kept, even at zero;
        // otherwise it is TESLIM_MIKTAR and zero lines are dropped.
        const double miktar = num(s, tumu ? "VERILEN_MIKTAR" : "TESLIM_MIKTAR");
        if (!tumu && miktar == 0)
            continue;
        // The total uses the asked quantity, not the shown one: price 12.5 with 4 asked adds 50.
        toplam += num(s, "STOK_FIYATI") * num(s, "STOK_MIKTAR");
        // SIRA counts only kept rows (1, 2, 3…), KALAN is asked minus issued (4 − 1 = 3), and the
        // constant 1 puts every row in one group.
        satirlar.push_back({int(satirlar.size()) + 1, str(s, "STOK_KOD_NO"), miktar, str(s, "YEDEK_P_ADI"),
                            rafYeri(db, s.value(K("STOK_NO"))), num(s, "STOK_FIYATI"), num(s, "STOK_MIKTAR"),
                            num(s, "STOK_MIKTAR") - num(s, "VERILEN_MIKTAR"), 1});
    }
    // Built after the loop so the footer carries the full total.
    const QString altBilgi = QStringLiteral("Teslim Eden : %1      Teslim Alan : %2      Toplam Tutar : %3")
                                 .arg(isciAdi(db, str(b.isemri, "YPTESLIMEDEN")),
                                      isciAdi(db, str(b.isemri, "YP_TESLIM_ALAN")), para(toplam));
    const QString baslik = QStringLiteral("İş Emri No : %1      %2      Şase No : %3      Plaka : %4      Kapı No %5")
                               .arg(b.no(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                                    str(b.isemri, "SASI_NO"), str(b.isemri, "PLAKA_NO"), str(b.isemri, "MOTOR_NO"));
    // The heading follows the quantity chosen above.
    const QString miktarBasligi = tumu ? QStringLiteral("Tp.Teslim") : QStringLiteral("S.Çıkan");
    return report::ListReportBuilder(tumu ? QStringLiteral("YEDEK PARÇA LİSTESİ") : QStringLiteral("YEDEK PARÇA TESLİM FORMU"))
        .name(QStringLiteral("YPTeslim"))
        .subtitle(baslik)
        .source(report::RecordsSource({K("SIRA"), K("STOK_KOD_NO"), K("MIKTAR"), K("YEDEK_P_ADI"), K("RAF_YERI"),
                                       K("STOK_FIYATI"), K("STOK_MIKTAR"), K("KALAN"), K("GRUP")},
                                      satirlar))
        .number(K("SIRA"), QStringLiteral("Sıra No"), 14)
        .text(K("STOK_KOD_NO"), QStringLiteral("Stok Kod No"), 30)
        .number(K("MIKTAR"), miktarBasligi, 16, QStringLiteral("#.##"))
        .text(K("YEDEK_P_ADI"), QStringLiteral("Stok Adı"), 50)
        .text(K("RAF_YERI"), QStringLiteral("Raf Yeri"), 18)
        .money(K("STOK_FIYATI"), QStringLiteral("Birim Fiyat"), 22, false)
        .number(K("STOK_MIKTAR"), QStringLiteral("Talep M."), 16, QStringLiteral("#.##"))
        .number(K("KALAN"), QStringLiteral("Kalan.M."), 16, QStringLiteral("#.##"))
        // One group over every line carries the footer with the names and the amount.
        .groupBy(K("GRUP"), [](const report::RenderContext&) { return QString(); },
                 [altBilgi](const report::RenderContext&) { return altBilgi; })
        .build();
}

void YPTeslimYazdir(const Db& db, const IsEmriBelgesi& b, bool tumu)
{
    // A page setup stored under the report's name is applied.
    report::Report r = YPTeslimRaporu(db, b, tumu);
    report::RaporCikti(db, r, r.name, report::OutputPreview);
}

} // namespace tornaly::workshop
