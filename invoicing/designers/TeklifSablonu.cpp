/*
 * Registers the quote's form template, which has two parts: a built-in starting layout and a
 * function that builds the quote's data pipelines. teklifBaslangici lays out a centred title, the
 * quote number and customer, and two sub-detail bands for parts and labour. TeklifVeriHatlari
 * turns a quote number into named query pipelines: the header with customer and dealer, the parts
 * and labour lists, one combined line list, and the raw quote, customer and dealer records.
 * RegisterTeklifSablonu ties both to a TemplateHolder under SablonTeklif with tip "T". The
 * holder's data lambda turns its text key into that number.
 */
#include "invoicing/designers/TeklifSablonu.h"

#include "money/MoneyFormat.h"

namespace tornaly::invoicing {

namespace {

using namespace tornaly::report;

// The layout a new design starts from: its prices take the session's money
// format as it is made (as the designer's new total item does), and keep it
// once the design is stored.
Report teklifBaslangici()
{
    Report r;
    r.name = SablonTeklif;
    r.title = QStringLiteral("Teklif Formu");
    r.pageHeader.height = 12;
    // The title spans the full 190-wide row, bold at size 12, centred both ways, and carries the
    // name "BASLIK".
    r.pageHeader.add(Named(Sized(Bold(Label(0, 0, 190, 8, QStringLiteral("TEKLİF FORMU"), Qt::AlignHCenter | Qt::AlignVCenter)), 12),
                           QStringLiteral("BASLIK")));
    r.detail.height = 12;
    r.detail.add(Label(0, 0, 25, 5, QStringLiteral("Teklif No :")));
    r.detail.add(Field(25, 0, 40, 5, QStringLiteral("TEKNO"), QStringLiteral("#")));
    r.detail.add(Label(0, 6, 25, 5, QStringLiteral("Müşteri :")));
    r.detail.add(Field(25, 6, 100, 5, QStringLiteral("FIRMA_ADI")));
    SubDetail p;
    // Each sub-detail band takes its list's name, which is the same as the name of the pipeline
    // that feeds it.
    p.name = QStringLiteral("Parçalar");
    p.detail = Band(BandKind::SubDetail, p.name, 4.5);
    p.detail.add(Field(0, 0, 40, 4.5, QStringLiteral("STOK_KOD_NO")));
    p.detail.add(Field(42, 0, 90, 4.5, QStringLiteral("STOK_ADI_TR")));
    // The quantity shows thousands grouping and at most two decimals. The labour band has no
    // quantity column.
    p.detail.add(Field(134, 0, 20, 4.5, QStringLiteral("MIKTAR"), QStringLiteral(",0.##"), Qt::AlignRight | Qt::AlignVCenter));
    p.detail.add(Field(156, 0, 34, 4.5, QStringLiteral("BRFYT"), MoneyDisplayFormat(), Qt::AlignRight | Qt::AlignVCenter));
    SubDetail i;
    i.name = QStringLiteral("İşçilikler");
    i.detail = Band(BandKind::SubDetail, i.name, 4.5);
    i.detail.add(Field(0, 0, 40, 4.5, QStringLiteral("FRT_KODU")));
    i.detail.add(Field(42, 0, 90, 4.5, QStringLiteral("FRT_ADI")));
    // The labour price sits at the same left and width as the part price (156, 34), so the two
    // bands' price columns line up.
    i.detail.add(Field(156, 0, 34, 4.5, QStringLiteral("BRMFYT"), MoneyDisplayFormat(), Qt::AlignRight | Qt::AlignVCenter));
    // Parts come before labour.
    r.subDetails = {p, i};
    return r;
}

// The highest quote number, used as the sample when the caller gives none. It is 0 only when the
// query returns no row.
double sonTeklif(const Db& db)
{
    Query q(db, QStringLiteral("SELECT MAX(TEKNO) AS N FROM TEKLIF"));
    q.exec();
    return q.next() ? q.num(QStringLiteral("N")) : 0;
}

} // namespace

PipelineSet TeklifVeriHatlari(const Db& db, double tekno)
{
    // Any number of 0 or less, such as -1, falls back to the latest quote.
    const double no = tekno > 0 ? tekno : sonTeklif(db);
    PipelineSet s;
    // LEFT JOIN CARI keeps a quote whose customer code has no card, with empty customer columns.
    // Subquery B picks a single FIRKIM row, the first by EADI in Turkish collation, and ON 1 = 1
    // attaches it to the header row. An empty FIRKIM leaves the B columns null.
    s.pipelines.append(QueryPipeline(db, QStringLiteral("Teklif"),
                                     // The dealer's own name, address and phones come with the header,
                                     // so that a designed form can carry them as the built-in one does.
                                     QStringLiteral("SELECT T.*, C.FIRMA_ADI, C.ADRES_1, C.ADRES_2, C.ILI, C.TEL1, C.VD, C.VN, "
                                                    "B.EADI, B.OZEL1, B.ADR1, B.ADR2, B.ADR3, B.TLF, B.TLF2, B.FAX, "
                                                    "B.VERGINO, B.VERGIDAIRE, B.MAIL "
                                                    "FROM TEKLIF T LEFT JOIN CARI C ON C.CARI_KOD = T.CARI_KODU "
                                                    "LEFT JOIN (SELECT EADI, OZEL1, ADR1, ADR2, ADR3, TLF, TLF2, FAX, VERGINO, "
                                                    "VERGIDAIRE, MAIL FROM FIRKIM ORDER BY EADI COLLATE TURKCE LIMIT 1) B ON 1 = 1 "
                                                    "WHERE T.TEKNO = :NO"),
                                     {{QStringLiteral("NO"), no}}));
    // This pipeline and the next carry no bound values of their own. Each names TEKNO as its last
    // argument, the same name as its :TEKNO placeholder, and is sorted by its code column.
    s.pipelines.append(QueryPipeline(db, QStringLiteral("Parçalar"),
                                     QStringLiteral("SELECT * FROM TEKPARCA WHERE TEKNO = :TEKNO ORDER BY STOK_KOD_NO"), {},
                                     QStringLiteral("TEKNO")));
    s.pipelines.append(QueryPipeline(db, QStringLiteral("İşçilikler"),
                                     QStringLiteral("SELECT * FROM TEKISCI WHERE TEKNO = :TEKNO ORDER BY FRT_KODU"), {},
                                     QStringLiteral("TEKNO")));
    // One list of the parts (kind "P", with the part's shelf in warehouse 1 and its currency)
    // and then the labour (kind "I"), each line with its amount, its VAT
    // after the discount and its discounted amount with VAT.
    const auto tutarlar = [](const char* miktar, const char* fiyat, const char* isk, const char* kdv) {
        // Each missing value counts as 0. TUTAR is quantity × price before the discount. The
        // discounted amount is (100 − discount) / 100 × TUTAR, KDV_TUTAR is VAT / 100 × that
        // discounted amount, and IskluKdvliTutar is their sum.
        const QString tutar = QStringLiteral("(COALESCE(%1, 0) * COALESCE(%2, 0))").arg(QLatin1String(miktar), QLatin1String(fiyat));
        const QString indirimli = QStringLiteral("(100 - COALESCE(%1, 0)) / 100 * ").arg(QLatin1String(isk)) + tutar;
        const QString kdvTutar = QStringLiteral("COALESCE(%1, 0) / 100 * ").arg(QLatin1String(kdv)) + indirimli;
        return tutar + QStringLiteral(" AS TUTAR, ") + kdvTutar + QStringLiteral(" AS KDV_TUTAR, ") + indirimli +
               QStringLiteral(" + ") + kdvTutar + QStringLiteral(" AS IskluKdvliTutar");
    };
    // "Parcalar" without the cedilla is a separate pipeline from "Parçalar". SIRA is 1 for parts
    // and 2 for labour, so ORDER BY 1, 3 lists every part before any labour, each group by code.
    // The union's column names come from the first SELECT. Labour rows put FRT_ZAMAN in MIKTAR and
    // fill the part-only columns with NULL. A part with no STOK or STOKMIK row still appears, with
    // a null RAF_YERI.
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("Parcalar"),
        QStringLiteral("SELECT 1 AS SIRA, 'P' AS STOK_TIP, P.STOK_KOD_NO AS KOD, P.STOK_ADI_TR AS ADI, P.MIKTAR, P.BRFYT, "
                       "P.ISKONTO, P.KDV, P.BIRIMI, M.RAF_YERI, P.FYT_DOVIZ, P.DOVIZ_KODU, P.TL_KURDEGER, ") +
            tutarlar("P.MIKTAR", "P.BRFYT", "P.ISKONTO", "P.KDV") +
            QStringLiteral(" FROM TEKPARCA P LEFT JOIN STOK S ON S.STOK_KOD_NO = P.STOK_KOD_NO "
                           "LEFT JOIN STOKMIK M ON M.STOK_NO = S.STOK_NO AND M.DEPO_KOD = '1' WHERE P.TEKNO = :TEKNO "
                           "UNION ALL SELECT 2, 'I', I.FRT_KODU, I.FRT_ADI, I.FRT_ZAMAN, I.BRMFYT, I.ISKONTO, I.KDV, NULL, "
                           "NULL, NULL, NULL, NULL, ") +
            tutarlar("I.FRT_ZAMAN", "I.BRMFYT", "I.ISKONTO", "I.KDV") +
            QStringLiteral(" FROM TEKISCI I WHERE I.TEKNO = :TEKNO ORDER BY 1, 3"),
        {}, QStringLiteral("TEKNO")));
    // The quote's header alone, the customer's account card and the dealer's own record.
    s.pipelines.append(QueryPipeline(db, QStringLiteral("Table1"), QStringLiteral("SELECT * FROM TEKLIF WHERE TEKNO = :NO"),
                                     {{QStringLiteral("NO"), no}}));
    // The inner join gives no row when the quote's customer code matches no CARI record.
    s.pipelines.append(QueryPipeline(db, QStringLiteral("Cari"),
                                     QStringLiteral("SELECT C.* FROM CARI C JOIN TEKLIF T ON T.CARI_KODU = C.CARI_KOD "
                                                    "WHERE T.TEKNO = :NO"),
                                     {{QStringLiteral("NO"), no}}));
    // This is the same single dealer row the header's subquery picks, but it does not depend on
    // the quote.
    s.pipelines.append(QueryPipeline(db, QStringLiteral("Bayi"),
                                     QStringLiteral("SELECT * FROM FIRKIM ORDER BY EADI COLLATE TURKCE LIMIT 1")));
    return s;
}

void RegisterTeklifSablonu()
{
    TemplateHolder h;
    h.name = SablonTeklif;
    h.tip = QStringLiteral("T");
    h.title = QStringLiteral("Teklif Formu");
    h.builtIn = teklifBaslangici;
    // A key that is not a number converts to 0, so it prints the latest quote.
    h.data = [](const Db& db, const QString& key) { return TeklifVeriHatlari(db, key.toDouble()); };
    RegisterTemplateHolder(h);
}

} // namespace tornaly::invoicing
